// The apportionment and distribution panel of the accounts screen: the scratch
// rows of the workstation (tempdistr<machine>) with their defaults, checks and
// counters, the panel's opening in each mode, the undo of an apportionment and
// of a distribution, and the execution of an apportionment, a distribution or
// a custody, each write one transaction.
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/core/Dinheiro.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "finance/CprDB.h"
#include "finance/CprRecibo.h"
#include "platform/KvAbort.h"
#include "platform/KvSysUtils.h"

namespace {

QString textoDistr(const TDataSet& d, const char* Campo) {
  const TField* f = d.FindField(QLatin1String(Campo));
  return f ? f->AsString() : QString();
}
double valorDistr(const TDataSet& d, const char* Campo) {
  const TField* f = d.FindField(QLatin1String(Campo));
  return f && !f->IsNull() ? f->AsFloat() : 0.0;
}
QDate dataDistr(const TDataSet& d, const char* Campo) {
  const TField* f = d.FindField(QLatin1String(Campo));
  if (!f || f->IsNull()) return {};
  const QVariant v = f->Value();
  if (v.typeId() == QMetaType::QDate) return v.toDate();
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
  return QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}
QVariant dataOuNulo(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }
// The side of an entry's kind, by its open code (an old row's letter read as its
// kind): "1" payables, "2" receivables, "5" commissions.
QString ladoDistr(const QString& Tipo) {
  const TipoConta t = TipoDoCodigo(Tipo);
  return TipoEmAberto(t == TipoConta::Nenhum ? Tipo.trimmed() : QString::number(CodigoTipo(t)));
}
// The number a query of one value answers (0 when none).
double somaDistr(TZConnection* Conexao, const QString& Sql) {
  TZQuery q(Conexao);
  if (!AbreConsulta(&q, Conexao, Sql) || q.IsEmpty() || q.Fields(0)->IsNull()) return 0;
  return q.Fields(0)->AsFloat();
}

// One scratch row as the execution writes it.
struct LinhaDistr {
  QString Empresa, Cliente, Secundario, Principal, Forma, Conta, Numero, Historico;
  QDate Emissao, Vencimento, Pagamento;
  double Previsto = 0, Real = 0;
  qint64 Recno = 0;
};
// One custody row: the entry it stands for and its custody values.
struct LinhaCustodia {
  qint64 Entrada = 0;
  QDate Data;
  double Valor = 0;
  QDate Vencimento;   // the due date the discount was counted from
  QString Documento;
};

}  // namespace

QString TCprArquivos::TabelaDistribuicao() const { return sessao_.TabelaMaquina(QStringLiteral("tempdistr")); }
QString TCprArquivos::TabelaMarcas() const { return sessao_.TabelaMaquina(QStringLiteral("marca")); }

// ---- The scratch rows

// The distribution consumes the marks: the grouping mark in front of a
// marked entry's stamps goes, the stamps (a difference posted, "D") stay, and
// so does the whole anexado of an entry in the work table whose mark another
// workstation took off meanwhile.
static QString LevaMarcaAgrupamentoSql() {
  return QStringLiteral("anexado=if(") + ComMarcaAgrupamentoSql() + QStringLiteral(",substring(anexado,2),anexado)");
}

void TCprArquivos::ligaDistribuicao() {
  ArqDistr.AfterInsert = [this](TDataSet* d) { ArqDistrAfterInsert(d); };
  ArqDistr.BeforeEdit = [this](TDataSet* d) { ArqDistrBeforeEdit(d); };
  ArqDistr.BeforePost = [this](TDataSet* d) { ArqDistrBeforePost(d); };
  ArqDistr.AfterPost = [this](TDataSet* d) { ArqDistrAfterPost(d); };
  ArqDistr.AfterDelete = [this](TDataSet* d) { ArqDistrAfterDelete(d); };
  if (TField* f = ArqDistr.FindField(QStringLiteral("VALORPREVISTO")))
    f->OnSetText = [this](TField* c, const QString& t) { ArqDistrValorPrevistoSetText(c, t); };
  if (TField* f = ArqDistr.FindField(QStringLiteral("DATAPAGAMENTO")))
    f->OnSetText = [this](TField* c, const QString& t) { ArqDistrDataPagamentoSetText(c, t); };
  const std::pair<const char*, const char*> rotulos[] = {
      {"empresa", "Empresa [ F3 ]"}, {"cliente", "Cliente"},         {"documento", "Documento"},
      {"DATADOCUMENTO", "Emissão"},  {"DATAVENCIMENTO", "Vencimento"}, {"DATAPAGAMENTO", "Pagamento"},
      {"formapagamento", "Forma Pag [ F3 ]"}, {"recno", "Reg"}};
  for (const auto& [campo, rotulo] : rotulos)
    if (TField* f = ArqDistr.FindField(QLatin1String(campo))) f->SetDisplayLabel(QString::fromUtf8(rotulo));
  // The amounts carry the installation's currency symbol, as in the list.
  const QString simbolo = sessao_.SimboloMoeda.trimmed().isEmpty() ? QStringLiteral("R$") : sessao_.SimboloMoeda;
  if (TField* f = ArqDistr.FindField(QStringLiteral("VALORPREVISTO"))) f->SetDisplayLabel(simbolo + QStringLiteral(" Previsto"));
  if (TField* f = ArqDistr.FindField(QStringLiteral("VALORREAL"))) f->SetDisplayLabel(simbolo + QStringLiteral(" Pago"));
  for (const char* valor : {"VALORPREVISTO", "VALORREAL"})
    if (TField* f = ArqDistr.FindField(QLatin1String(valor))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
  for (const char* data : {"DATADOCUMENTO", "DATAVENCIMENTO", "DATAPAGAMENTO"})
    if (TField* f = ArqDistr.FindField(QLatin1String(data))) {
      f->SetDisplayFormat(QStringLiteral("dd/mm/yyyy"));
      f->SetEditMask(QStringLiteral("99/99/9999;1;_"));
    }
  for (const char* oculto : {"documento", "conciliado", "tipo", "custosecundario", "custoprincipal", "historico",
                             "clienteconta", "tipolancamento", "numerodocumento", "recno"})
    if (TField* f = ArqDistr.FindField(QLatin1String(oculto))) f->SetVisible(false);
}

void TCprArquivos::recusaDistribuir(const QString& Texto, const QString& Campo, bool ComNome) {
  MostraMensagem((ComNome ? sessao_.Apelido() : QString()) + Texto, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0,
                 clRed, 0, 0);
  if (tela_) {
    if (Campo.startsWith(QLatin1String("Distribuir"))) tela_->Foca(Campo);
    else tela_->SelecionaColunaDistribuir(Campo);
  }
  Abort();
}

void TCprArquivos::ArqDistrAfterInsert(TDataSet* d) {
  auto poe = [d](const char* Campo, const QVariant& Valor) {
    if (TField* f = d->FindField(QLatin1String(Campo))) f->SetValue(Valor);
  };
  const Currency restante = Currency::deBruto(ValorDistribuir.bruto() - ValorDistribuido.bruto());
  if (RecPag.Active() && !RecPag.IsEmpty()) {
    poe("formapagamento", textoCampo("Formapagamento"));
    poe("custoprincipal", textoCampo("Custoprincipal"));
    poe("empresa", textoCampo("Empresa"));
    poe("clienteconta", textoCampo("Clienteconta"));
    poe("conciliado", textoCampo("Conciliado"));
    poe("cliente", textoCampo("Cliente"));
    poe("numerodocumento", textoCampo("Numerodocumento"));
    if (dataCampo("DATADOCUMENTO").isValid()) poe("DATADOCUMENTO", dataCampo("DATADOCUMENTO"));
    if (dataCampo("DATAVENCIMENTO").isValid()) poe("DATAVENCIMENTO", dataCampo("DATAVENCIMENTO"));
    if (dataCampo("DATAPAGAMENTO").isValid()) {
      poe("DATAPAGAMENTO", dataCampo("DATAPAGAMENTO"));
      poe("VALORREAL", double(restante));
    }
  }
  poe("tipolancamento", QStringLiteral("DISTRIBUIDO"));
  poe("tipo", QString::number(CodigoTipo(estado_.Tipo)));
  poe("VALORPREVISTO", double(restante));
  if (tela_) tela_->EscreveStatusDistribuir(QStringLiteral("Inclusão"));
  CalculaRestanteDistribuir();
}

void TCprArquivos::ArqDistrBeforeEdit(TDataSet*) {
  if (tela_) tela_->ContadoresDistribuicao(MilharesCpr(ValorDistribuir), MilharesCpr(ValorDistribuido),
                                           MilharesCpr(double(ValorDistribuir) - double(ValorDistribuido)), false);
}

void TCprArquivos::ArqDistrBeforePost(TDataSet* d) {
  const int lista = CodigoTipo(estado_.Tipo);
  const bool pagar = lista == 1 || lista == 3;
  auto opcao = [this, pagar](const char* P, const char* R) {
    return sessao_.ConfigRedeAtiva(QLatin1String(pagar ? P : R));
  };
  if (TField* f = d->FindField(QStringLiteral("empresa"))) f->SetAsString(f->AsString().toUpper().remove(u'\''));
  const double real = valorDistr(*d, "VALORREAL"), previsto = valorDistr(*d, "VALORPREVISTO");
  if (real == 0 && dataDistr(*d, "DATAPAGAMENTO").isValid())
    recusaDistribuir(QStringLiteral(" Valor Realizado em Branco !!!"), QStringLiteral("VALORREAL"));
  if (previsto == 0) recusaDistribuir(QStringLiteral(" Valor Previsto zerado !!!"), QStringLiteral("VALORPREVISTO"));
  if (previsto < 0)
    recusaDistribuir(QStringLiteral(" Valor Previsto não pode ser negativo !!!"), QStringLiteral("VALORPREVISTO"));
  if (textoDistr(*d, "custoprincipal").trimmed().isEmpty() && opcao("principalobrigap", "PrincipalObrigaR"))
    recusaDistribuir(QStringLiteral(" Centro de Resultado em Branco você pode definir na Configuração se este campo "
                                    "deve ser Obrigatório !!!"),
                     QStringLiteral("DistribuirPrincipal"));
  if (textoDistr(*d, "custosecundario").trimmed().isEmpty() && opcao("secundarioobrigap", "SecundarioObrigaR"))
    recusaDistribuir(QStringLiteral(" Plano de Contas em Branco você pode definir na Configuração se este campo "
                                    "deve ser Obrigatório !!!"),
                     QStringLiteral("DistribuirSecundario"));
  // The rows are written without the entries' rules: a centre or plan typed
  // into the grid that is not registered for the list's side is refused.
  const bool receita = lista == 2 || lista == 4;
  for (const bool plano : {false, true}) {
    const QString r = RecusaCentroForaDaLista(sessao_.Rede, plano,
                                              textoDistr(*d, plano ? "custosecundario" : "custoprincipal"), receita);
    if (!r.isEmpty())
      recusaDistribuir(u' ' + r + QStringLiteral(", escolha um da lista !!!"),
                       plano ? QStringLiteral("DistribuirSecundario") : QStringLiteral("DistribuirPrincipal"));
  }
  if (TField* f = d->FindField(QStringLiteral("tipo"))) f->SetAsString(TipoLinhaDistribuicao(lista, real));
  if (textoDistr(*d, "documento").trimmed().isEmpty() && opcao("documentoobrigatoriop", "DocumentoObrigatorioR"))
    recusaDistribuir(QStringLiteral(", Documento em Branco !!!"), QStringLiteral("documento"));
  if (!dataDistr(*d, "DATADOCUMENTO").isValid() && opcao("datadocumentoobrigatoriop", "DataDocumentoObrigatorioR"))
    recusaDistribuir(QStringLiteral(", Data do Documento em Branco !!!"), QStringLiteral("DATADOCUMENTO"));
  if (Modo == ModoDistribuicao::Distribuicao &&
      !existeCpr(QStringLiteral("select descricao from formapag where descricao=:forma limit 0,1"),
                 {{QStringLiteral("forma"), textoDistr(*d, "formapagamento")}}))
    recusaDistribuir(QStringLiteral(", Forma de Pagamento não Cadastrada !!!"), QStringLiteral("formapagamento"));
}

void TCprArquivos::ArqDistrAfterPost(TDataSet*) {
  CalculaRestanteDistribuir();
  if (tela_) tela_->EscreveStatusDistribuir(QStringLiteral("Gravado"));
  // More than the amount to the cent the labels show.
  if (ArredondaDinheiro(ValorDistribuir).bruto() < ArredondaDinheiro(ValorDistribuido).bruto()) {
    MostraMensagem(QStringLiteral("Valor distribuído maior que o a distribuir !!!"), QStringLiteral("Atenção"),
                   QStringLiteral("OK"), 0, clRed, 0, 0);
    if (tela_) tela_->SelecionaColunaDistribuir(QStringLiteral("VALORPREVISTO"));
  }
}

void TCprArquivos::ArqDistrAfterDelete(TDataSet*) { CalculaRestanteDistribuir(); }

void TCprArquivos::ArqDistrValorPrevistoSetText(TField* Campo, const QString& Texto) {
  // Read as the shop writes it ("12,50", "1.234,50"); "12.50" is refused naming
  // the column, never taken as 1.250.
  const NumeroDigitado n = LeNumeroDigitado(Texto.trimmed().isEmpty() ? QStringLiteral("0") : Texto);
  if (!n.Valido) recusaCpr(TextoNumeroRecusado(QString(), Campo->DisplayName(), n), QString());
  const double v = n.Valor;
  TDataSet* d = Campo->DataSet();
  TField* real = d->FindField(QStringLiteral("VALORREAL"));
  if (real && !real->IsNull() && real->AsFloat() > 0 && real->AsFloat() != v) real->SetAsFloat(v);
  Campo->SetAsFloat(v);
}

void TCprArquivos::ArqDistrDataPagamentoSetText(TField* Campo, const QString& Texto) {
  TDataSet* d = Campo->DataSet();
  TField* real = d->FindField(QStringLiteral("VALORREAL"));
  // Only the empty mask clears the date and the amount paid: a date typed in part
  // ("_5/03/2026", "  /03/2026") is no date, told below; " 5/03/2026" is the 5th.
  if (DataNaoDigitada(Texto)) {
    Campo->Clear();
    if (real) real->Clear();
    return;
  }
  const QDate data = DataDigitadaDiaMesAno(Texto);
  if (!data.isValid()) {
    MostraMensagem(sessao_.Apelido() + QStringLiteral(", Data Invalida !!!"), QStringLiteral("Atenção"),
                   QStringLiteral("OK"), 0, clRed, 0, 0);
    Campo->Clear();
    return;
  }
  Campo->SetValue(data);
  if (real && (real->IsNull() || real->AsFloat() == 0)) real->SetAsFloat(valorDistr(*d, "VALORPREVISTO"));
}

void TCprArquivos::CustodiaOnly(TField* Campo, const QString&) {
  MostraMensagem(sessao_.Apelido() + QStringLiteral(", os Resigtros de Custódia só podem ser alterados na Origem dos "
                                                    "Dados !!!"),
                 QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  // Nothing was assigned: the row leaves the edit the typing began.
  if (TDataSet* d = Campo ? Campo->DataSet() : nullptr; d && d->State() == dsEdit) d->Cancel();
}

void TCprArquivos::LigaCustodia() {
  for (int i = 0; i < Custodia.FieldCount(); ++i) {
    TField* f = Custodia.Fields(i);
    if (f->Visible()) f->OnSetText = [this](TField* c, const QString& t) { CustodiaOnly(c, t); };
  }
  Custodia.BeforeInsert = [](TDataSet*) { Abort(); };
}

void TCprArquivos::CalculaRestanteDistribuir() {
  ValorDistribuido =
      somaDistr(sessao_.Tmp, QStringLiteral("select coalesce(sum(valorprevisto),0) from ") + TabelaDistribuicao());
  if (tela_)
    tela_->ContadoresDistribuicao(MilharesCpr(ValorDistribuir), MilharesCpr(ValorDistribuido),
                                  MilharesCpr(double(ValorDistribuir) - double(ValorDistribuido)),
                                  DistribuicaoLiberada());
}

// ---- Opening the panel

bool TCprArquivos::preparaDistribuicao() {
  ArqDistr.Close();
  ArqDistr.ClearEvents();
  const QString t = TabelaDistribuicao();
  ExecutaSqlLancamento(QStringLiteral("drop table if exists ") + t, {}, sessao_.Tmp);
  ExecutaSqlLancamento(
      QStringLiteral("create table ") + t +
          QStringLiteral(" (recno int not null auto_increment primary key, Empresa varchar(15), Tipo varchar(1), "
                         "CustoSecundario varchar(40), CustoPrincipal varchar(40), Historico blob, "
                         "FormaPagamento varchar(30), Documento varchar(20), DataDocumento date, Cliente varchar(60), "
                         "DaTaVencimento date, ValorPrevisto double(14,4), DataPagamento date, ValorReal double(14,4), "
                         "ClienteConta varchar(20), NumeroDocumento varchar(30), TipoLancamento varchar(15), "
                         "Conciliado varchar(3)) engine=InnoDB default charset=utf8mb4"),
      {}, sessao_.Tmp);
  ValorDistribuido = 0;
  // The columns in the grid's order.
  ArqDistr.SQL.SetText(QStringLiteral("select empresa,cliente,documento,DATADOCUMENTO,DATAVENCIMENTO,VALORPREVISTO,"
                                      "DATAPAGAMENTO,VALORREAL,conciliado,tipo,custosecundario,custoprincipal,historico,"
                                      "clienteconta,tipolancamento,numerodocumento,formapagamento,recno from ") +
                       t);
  ArqDistr.Open();
  ligaDistribuicao();
  CalculaRestanteDistribuir();
  ArqDistr.Append();
  return true;
}

bool TCprArquivos::AbreRateio() {
  if (!RecPag.Active() || RecPag.IsEmpty()) return false;
  if (textoCampo("Tipolancamento").trimmed().toUpper() != u"NORMAL") {
    MostraMensagem(sessao_.Apelido() + QStringLiteral("Só é possível ratiar lançamentos do tipo Normal !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    if (tela_) tela_->FocaGrade();
    return false;
  }
  Modo = ModoDistribuicao::Rateio;
  ValorDistribuir = valorCampo("VALORREAL") > 0 ? valorCampo("VALORREAL") : valorCampo("VALORPREVISTO");
  LidasDistribuicao = {SituacaoDoRegistro(RecPag)};
  return preparaDistribuicao();
}

bool TCprArquivos::AbreDistribuicao() {
  if (PegaValorSql(QStringLiteral("select marca from ") + TabelaMarcas() + QStringLiteral(" limit 0,1"), sessao_.Tmp)
          .isEmpty()) {
    MostraMensagem(QStringLiteral("selecione os eventos a serem distribuidos com duplo click !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    if (tela_) tela_->FocaGrade();
    return false;
  }
  if (!RecPag.Active() || RecPag.IsEmpty()) return false;
  if (textoCampo("Documentoauxiliar").trimmed().startsWith(QLatin1String("DT"))) {
    MostraMensagem(QStringLiteral("esse documento já foi distribuído !!!"), QStringLiteral("Atenção"),
                   QStringLiteral("OK"), 0, clRed, 0, 0);
    if (tela_) tela_->FocaGrade();
    return false;
  }
  if (textoCampo("Tipolancamento").trimmed().toUpper() != u"NORMAL") {
    MostraMensagem(sessao_.Apelido() + QStringLiteral("Só é possível Distribuir lançamentos do tipo Normal !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    if (tela_) tela_->FocaGrade();
    return false;
  }
  Modo = ModoDistribuicao::Distribuicao;
  // The marked entries still present, each by its paid amount or else its
  // expected one (the sum at the cent, as the rows hold them).
  QStringList recnos;
  {
    TZQuery m(sessao_.Tmp);
    AbreConsulta(&m, sessao_.Tmp, QStringLiteral("select marca from ") + TabelaMarcas());
    for (m.First(); !m.Eof(); m.Next()) {
      bool ok = false;
      const qint64 n = m.Fields(0)->AsString().trimmed().toLongLong(&ok);
      if (ok) recnos << QString::number(n);
    }
  }
  LidasDistribuicao.clear();
  ValorDistribuir = 0;
  for (const QString& r : recnos)
    if (const SituacaoLancamento l = LeSituacaoLancamento(sessao_.Rede, r.toLongLong()); l.Recno != 0) {
      // Every marked entry, as the current one: one settled in a distribution or
      // by one cheque (DISTRIBUIDO), or such a payment itself (DISTRIBUIDOR), has
      // its payment already, and a new distribution would pay it again. And one
      // of the current entry's side: the payments are of that side (the marks
      // stay when the list changes kind), so a receivable marked on its list
      // would be settled by payments out of the bank.
      const QString tipo = l.TipoLancamento.trimmed().toUpper();
      QString recusa;
      if (tipo == u"DISTRIBUIDO" || tipo == u"DISTRIBUIDOR")
        recusa = QStringLiteral("] é do tipo ") + tipo +
                 QStringLiteral(": só é possível Distribuir lançamentos do tipo Normal !!!");
      else if (ladoDistr(l.Tipo) != ladoDistr(textoCampo("Tipo")))
        recusa = QStringLiteral("] é de outro tipo de conta que o lançamento atual: desmarque-o para distribuir !!!");
      if (!recusa.isEmpty()) {
        LidasDistribuicao.clear();
        ValorDistribuir = 0;
        MostraMensagem(sessao_.Apelido() + QStringLiteral(", o lançamento marcado [") + l.Documento + recusa,
                       QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
        if (tela_) tela_->FocaGrade();
        return false;
      }
      LidasDistribuicao.append(l);
      ValorDistribuir = ValorDistribuir + (l.Real > Currency() ? l.Real : l.Previsto);
    }
  return preparaDistribuicao();
}

void TCprArquivos::FechaDistribuicao() {
  if (ArqDistr.State() == dsEdit || ArqDistr.State() == dsInsert) ArqDistr.Cancel();
  ArqDistr.Close();
  ArqDistr.ClearEvents();
  Custodia.Close();
  ExecutaSql(QStringLiteral("delete from ") + TabelaDistribuicao(), sessao_.Tmp, false);
}

// ---- Undo

void TCprArquivos::DesfazRateio() {
  if (!RecPag.Active() || RecPag.IsEmpty()) return;
  if (perguntaCpr(QStringLiteral(", Deseja desfazer rateio ?")) != u"SIM") return;
  const qint64 recno = textoCampo("recno").toLongLong();
  const QString grupo = textoCampo("Documentoauxiliar");
  try {
    ExecutaLancamento(
        [&] {
          const QDateTime agora = DateTimeToQDateTime(AgoraServidor(sessao_.Rede).DataHora);
          // Only the apportionment this screen showed: one another workstation
          // undid (and perhaps made again) since is not undone from here.
          if (ExecutaSqlLancamento(QStringLiteral("update recpag set tipolancamento='NORMAL',operador=:operador,"
                                                  "documentoauxiliar='',DataHoraAtualizado=:agora where recno=:recno "
                                                  "and tipolancamento='DISTRIBUIDOR' and "
                                                  "coalesce(documentoauxiliar,'')=:grupo"),
                                   {{QStringLiteral("operador"), sessao_.Apelido()},
                                    {QStringLiteral("agora"), agora},
                                    {QStringLiteral("recno"), recno},
                                    {QStringLiteral("grupo"), grupo}},
                                   sessao_.Rede) == 0)
            throw EDatabaseError(QStringLiteral("o rateio do lançamento [") + textoCampo("Documento") +
                                 QStringLiteral("] já foi desfeito ou refeito em outra estação"));
          if (!grupo.trimmed().isEmpty())
            ExecutaSqlLancamento(QStringLiteral("delete from recpag where documentoauxiliar=:grupo and "
                                                "tipolancamento='DISTRIBUIDO'"),
                                 {{QStringLiteral("grupo"), grupo}}, sessao_.Rede);
        },
        sessao_.Rede);
  } catch (const EDatabaseError& e) {
    MostraMensagem(sessao_.Apelido() + QStringLiteral(", não foi possível desfazer o rateio, nada foi alterado !!!\r\n\r\n") + e.Message(),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  Reabre();
}

void TCprArquivos::DesfazDistribuicao() {
  if (!RecPag.Active() || RecPag.IsEmpty()) return;
  const QString resposta = perguntaCpr(QStringLiteral(", Deseja desfazer distribuição ?"));
  const QString auxiliar = textoCampo("Documentoauxiliar");
  const QString grupo = GrupoDistribuicao(auxiliar);
  if (tela_) tela_->FocaGrade();
  if (resposta != u"SIM" || auxiliar.trimmed().isEmpty() || grupo.isEmpty()) return;
  try {
    ExecutaLancamento(
        [&] {
          const QDateTime agora = DateTimeToQDateTime(AgoraServidor(sessao_.Rede).DataHora);
          // A payment the bank statement was reconciled with (here or at another
          // workstation since the list was read) is not deleted: the
          // reconciliation would be lost with it. Commission payments are
          // written reconciled by the distribution itself.
          {
            TZQuery c(sessao_.Rede);
            AbreConsultaParametros(&c, sessao_.Rede,
                                   QStringLiteral("select numerodocumento,valorprevisto,valorreal,conciliado,tipo "
                                                  "from recpag where documentoauxiliar=:grupo order by recno for update"),
                                   {{QStringLiteral("grupo"), grupo}});
            for (c.First(); !c.Eof(); c.Next()) {
              const QString tipo = c.Fields(4)->AsString().trimmed();
              if (c.Fields(3)->AsString().trimmed().toUpper() != u"SIM" || tipo == u"5" || tipo == u"6") continue;
              const double real = c.Fields(2)->IsNull() ? 0 : c.Fields(2)->AsFloat();
              const Currency valor(real > 0 ? real : c.Fields(1)->AsFloat());
              const QString numero = c.Fields(0)->AsString().trimmed();
              throw EDatabaseError(QStringLiteral("o pagamento de R$ ") + TextoDinheiro(ArredondaDinheiro(valor)) +
                                   (numero.isEmpty() ? QString() : QStringLiteral(" [") + numero + u']') +
                                   QStringLiteral(" da distribuição ") + grupo +
                                   QStringLiteral(" está conciliado com o banco: desfaça a conciliação dele antes "
                                                  "de desfazer a distribuição"));
            }
          }
          const qint64 pagamentos = ExecutaSqlLancamento(QStringLiteral("delete from recpag where documentoauxiliar=:grupo"),
                                                         {{QStringLiteral("grupo"), grupo}}, sessao_.Rede);
          TZQuery q(sessao_.Rede);
          AbreConsultaParametros(&q, sessao_.Rede,
                                 // The prefix as a "like" too, so the locked read goes by the
                                 // group's index and holds only the distribution's rows.
                                 QStringLiteral("select recno,tipo,documentoauxiliar from recpag where "
                                                "documentoauxiliar like concat(replace(replace(replace(:grupo,'!',"
                                                "'!!'),'%','!%'),'_','!_'),'%') escape '!' and "
                                                "left(documentoauxiliar,char_length(:grupo))=:grupo for update"),
                                 {{QStringLiteral("grupo"), grupo}});
          // Nothing left of the distribution: another workstation undid it.
          if (pagamentos == 0 && q.IsEmpty())
            throw EDatabaseError(QStringLiteral("a distribuição ") + grupo +
                                 QStringLiteral(" já foi desfeita em outra estação"));
          for (q.First(); !q.Eof(); q.Next()) {
            const qint64 recno = q.Fields(0)->AsLargeInt();
            const bool pagoAntes = q.Fields(2)->AsString().contains(u'$');
            ParametrosSql p = {{QStringLiteral("agora"), agora},
                               {QStringLiteral("operador"), sessao_.Apelido()},
                               {QStringLiteral("recno"), recno}};
            if (pagoAntes) {
              ExecutaSqlLancamento(QStringLiteral("update recpag set tipolancamento='NORMAL',conciliado='NÃO',"
                                                  "DataHoraAtualizado=:agora,operador=:operador,"
                                                  "documentoauxiliar=null where recno=:recno"),
                                   p, sessao_.Rede);
            } else {
              p.append({QStringLiteral("tipo"), TipoEmAberto(q.Fields(1)->AsString())});
              ExecutaSqlLancamento(QStringLiteral("update recpag set tipolancamento='NORMAL',conciliado='NÃO',"
                                                  "tipo=:tipo,DataHoraAtualizado=:agora,operador=:operador,"
                                                  "documentoauxiliar=null,datapagamento=null,valorreal=null "
                                                  "where recno=:recno"),
                                   p, sessao_.Rede);
            }
          }
        },
        sessao_.Rede);
  } catch (const EDatabaseError& e) {
    MostraMensagem(sessao_.Apelido() + QStringLiteral(", não foi possível desfazer a distribuição, nada foi alterado !!!\r\n\r\n") +
                       e.Message(),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  Reabre();
}

// ---- Execution

bool TCprArquivos::ExecutaDistribuicao(const QString& ContaCustodia, const QString& FormaCustodia) {
  if (ArqDistr.Active() && (ArqDistr.State() == dsEdit || ArqDistr.State() == dsInsert)) ArqDistr.Post();
  const ModoDistribuicao modo = Modo;
  // The current entry (the origin of an apportionment, the kind of a distribution).
  const qint64 origem = RecPag.Active() && !RecPag.IsEmpty() ? textoCampo("recno").toLongLong() : 0;
  const QString nf = textoCampo("nf"), documento = textoCampo("Documento"), tipoEntrada = textoCampo("Tipo"),
                empresa = textoCampo("Empresa"), cliente = textoCampo("Cliente");
  // What the transaction writes, read before it (the scratch and mark tables
  // live on the work connection).
  QList<LinhaDistr> linhas;
  QList<LinhaCustodia> custodias;
  // Each entry as the panel read it; one the panel did not read (a custody row
  // of an older preparation) as stored when the posting runs.
  const auto lida = [this](qint64 Recno) {
    for (const SituacaoLancamento& l : LidasDistribuicao)
      if (l.Recno == Recno) return std::optional<SituacaoLancamento>(l);
    return std::optional<SituacaoLancamento>();
  };
  {
    TZQuery s(sessao_.Tmp);
    AbreConsulta(&s, sessao_.Tmp, QStringLiteral("select * from ") + TabelaDistribuicao() + QStringLiteral(" order by recno"));
    for (s.First(); !s.Eof(); s.Next()) {
      if (modo == ModoDistribuicao::Custodia) {
        custodias.append({textoDistr(s, "empresa").trimmed().toLongLong(), dataDistr(s, "datapagamento"),
                          valorDistr(s, "valorreal"), dataDistr(s, "datavencimento"), textoDistr(s, "documento")});
        continue;
      }
      LinhaDistr l;
      l.Empresa = textoDistr(s, "empresa");
      l.Cliente = textoDistr(s, "cliente");
      l.Secundario = textoDistr(s, "custosecundario");
      l.Principal = textoDistr(s, "custoprincipal");
      l.Forma = textoDistr(s, "formapagamento");
      l.Conta = textoDistr(s, "clienteconta");
      l.Numero = textoDistr(s, "numerodocumento");
      l.Historico = textoDistr(s, "historico");
      l.Emissao = dataDistr(s, "DATADOCUMENTO");
      l.Vencimento = dataDistr(s, "DATAVENCIMENTO");
      l.Pagamento = dataDistr(s, "DATAPAGAMENTO");
      l.Previsto = valorDistr(s, "VALORPREVISTO");
      l.Real = valorDistr(s, "VALORREAL");
      l.Recno = textoDistr(s, "recno").toLongLong();
      linhas.append(l);
    }
  }
  // A payment form as stored now, read under lock inside the posting.
  const auto confereForma = [this](const QString& Forma) {
    if (!existeCpr(QStringLiteral("select descricao from formapag where descricao=:forma limit 0,1 lock in share mode"),
                   {{QStringLiteral("forma"), Forma}}))
      throw EDatabaseError(QStringLiteral("a forma de pagamento [") + Forma +
                           QStringLiteral("] foi excluída ou alterada em outra estação: nada foi gravado !!!"));
  };
  // An account as stored now (with Ativa, still active), read under lock
  // inside the posting.
  const auto confereConta = [this](const QString& Conta, bool Ativa) {
    if (!existeCpr(QStringLiteral("select clienteconta from conta where clienteconta=:conta") +
                       (Ativa ? QStringLiteral(" and coalesce(ativa,'')<>'N'") : QString()) +
                       QStringLiteral(" limit 0,1 lock in share mode"),
                   {{QStringLiteral("conta"), Conta}}))
      throw EDatabaseError(QStringLiteral("a conta [") + Conta +
                           QStringLiteral("] foi excluída ou alterada em outra estação: nada foi gravado !!!"));
  };
  // A custody or an apportionment consumes the marks too: the marked rows
  // lose the grouping mark with their table (the distribution takes it off
  // each entry it settles).
  const auto tiraMarcas = [this] {
    ParametrosSql agrupadas;
    if (const QString tira = ComandoLimpaAgrupamento(RecnosMarcados(sessao_), agrupadas); !tira.isEmpty())
      ExecutaSqlLancamento(tira, agrupadas, sessao_.Rede);
  };
  QString numero;
  try {
    ExecutaLancamento(
        [&] {
          numero.clear();
          const MomentoServidor momento = AgoraServidor(sessao_.Rede);
          const QDateTime agora = DateTimeToQDateTime(momento.DataHora);
          const QDate hoje = DateToQDate(momento.Data);
          if (modo == ModoDistribuicao::Custodia) {
            // The account and form picked from the lists the panel read when
            // it opened (active accounts only), as stored now: one another
            // workstation deleted, renamed or disabled since would take the
            // custody's entries into an account no balance shows.
            confereConta(ContaCustodia, true);
            confereForma(FormaCustodia);
            for (const LinhaCustodia& c : custodias) {
              // The simulation was made of the entry as taken: one another
              // workstation took into custody, settled or changed since is
              // not written over with this one's bank, rate and amounts.
              if (const std::optional<SituacaoLancamento> l = lida(c.Entrada))
                TravaLancamentoComoLido(sessao_.Rede, *l);
              else if (LeSituacaoLancamento(sessao_.Rede, c.Entrada, true).Recno == 0)
                continue;
              // The discount is a thirtieth of the rate for each day from the
              // custody to the due date the simulation read: one another
              // workstation moved since is not given the old due date's amount.
              TZQuery v(sessao_.Rede);
              AbreConsultaParametros(&v, sessao_.Rede,
                                     QStringLiteral("select datavencimento from recpag where recno=:recno for update"),
                                     {{QStringLiteral("recno"), c.Entrada}});
              const QDate vencimento = dataDistr(v, "datavencimento");
              if (!v.IsEmpty() && vencimento != c.Vencimento) {
                const auto texto = [](const QDate& d) {
                  return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("(sem data)");
                };
                throw EDatabaseError(QStringLiteral("o vencimento do lançamento [") + c.Documento +
                                     QStringLiteral("] foi alterado em outra estação de ") + texto(c.Vencimento) +
                                     QStringLiteral(" para ") + texto(vencimento) +
                                     QStringLiteral("; feche a custódia, atualize a lista e faça-a de novo com o "
                                                    "vencimento atual, nada foi gravado !!!"));
              }
              ExecutaSqlLancamento(
                  QStringLiteral(
                      "update recpag set tipo='4',datapagamento=:data,valorreal=:valor,clienteconta=:conta,"
                      "formapagamento=:forma,operador=:operador,datahoraatualizado=:agora where recno=:recno"),
                  {{QStringLiteral("data"), dataOuNulo(c.Data)},
                   {QStringLiteral("valor"), c.Valor},
                   {QStringLiteral("conta"), ContaCustodia},
                   {QStringLiteral("forma"), FormaCustodia},
                   {QStringLiteral("operador"), sessao_.Apelido()},
                   {QStringLiteral("agora"), agora},
                   {QStringLiteral("recno"), c.Entrada}},
                  sessao_.Rede);
            }
            tiraMarcas();
            return;
          }
          const bool rateio = modo == ModoDistribuicao::Rateio;
          // Every entry checked under its lock before the operation's number
          // is drawn and anything written.
          QList<SituacaoLancamento> marcadas;
          if (rateio) {
            // The shares split the origin as read: another workstation that
            // apportioned, settled or changed it since refuses this one.
            if (const std::optional<SituacaoLancamento> l = lida(origem)) {
              TravaLancamentoComoLido(sessao_.Rede, *l);
              // Its company and person too, which the shares take as read, and
              // its document and invoice, which they carry: one another
              // workstation changed since (a register row renamed there is
              // renamed on its entries) is not split under the old names.
              if (const QString mudou = ColunasMudadasDoLancamento(sessao_.Rede, origem, documento,
                                                                   {{"empresa", "a empresa", empresa},
                                                                    {"cliente", "o cliente / fornecedor", cliente},
                                                                    {"documento", "o documento", documento},
                                                                    {"nf", "a nota fiscal", nf}});
                  !mudou.isEmpty())
                throw EDatabaseError(mudou);
            }
          } else {
            // The marked entries the amount to split was made of, each still
            // as read (not distributed, paid or changed by another workstation).
            for (const SituacaoLancamento& l : LidasDistribuicao)
              marcadas.append(TravaLancamentoComoLido(sessao_.Rede, l));
            // Then the current entry, which gives the payments their kind and invoice: one
            // another workstation deleted, gave another kind or invoice since
            // the list read it is not paid under the old ones.
            if (LeSituacaoLancamento(sessao_.Rede, origem, true).Recno == 0) {
              SituacaoLancamento atual;
              atual.Recno = origem;
              atual.Documento = documento;
              throw EDatabaseError(MudancaDoLancamento(atual, SituacaoLancamento()));
            }
            // Its company too, whose counter gives the operation its number.
            if (const QString mudou = ColunasMudadasDoLancamento(
                    sessao_.Rede, origem, documento,
                    {{"tipo", "o tipo", tipoEntrada}, {"nf", "a nota fiscal", nf}, {"empresa", "a empresa", empresa}});
                !mudou.isEmpty())
              throw EDatabaseError(mudou);
          }
          const int lista = CodigoTipo(estado_.Tipo);
          for (const LinhaDistr& l : linhas) {
            // The row's company as the group's register holds it now (a rename
            // takes the company's row before the entries naming it): renamed
            // or deleted at another workstation since the row was typed, the
            // share or payment would stand under no company.
            if (!l.Empresa.trimmed().isEmpty() && !EmpresaDoGrupoNoLancamento(sessao_.Rede, l.Empresa))
              throw EDatabaseError(TextoEmpresaSumidaNoLancamento(l.Empresa));
            // The row's centre and plan as stored now: the grid checked them
            // when the row was typed, and another workstation may have deleted
            // one or moved it to the other side since.
            if (const QString r =
                    CentroSumidoNoLancamento(sessao_.Rede, lista == 2 || lista == 4, l.Principal, l.Secundario);
                !r.isEmpty())
              throw EDatabaseError(r);
            // A distribution's payment form and account likewise: one another
            // workstation deleted or renamed since the row was typed is no
            // payment form, or an account no balance shows.
            if (!rateio) {
              confereForma(l.Forma);
              if (!l.Conta.trimmed().isEmpty()) confereConta(l.Conta, false);
            }
          }
          QString erro;
          numero = ProximoNumeroConexao(SorteioFinanceiro(sessao_), empresa,
                                        rateio ? QStringLiteral("RT") : QStringLiteral("DT"), QStringLiteral("recpag"),
                                        &erro);
          if (numero.isEmpty()) throw EDatabaseError((rateio ? QStringLiteral("RT: ") : QStringLiteral("DT: ")) + erro);
          for (const SituacaoLancamento& e : marcadas) {
            const qint64 marca = e.Recno;
            ParametrosSql p = {{QStringLiteral("tipo"), TipoQuitado(e.Tipo)},
                               {QStringLiteral("operador"), sessao_.Apelido()},
                               {QStringLiteral("agora"), agora},
                               {QStringLiteral("recno"), marca}};
            if (e.Real > Currency()) {
              p.append({QStringLiteral("auxiliar"), QString(numero + QStringLiteral("{M}$"))});
              ExecutaSqlLancamento(QStringLiteral("update recpag set tipolancamento='DISTRIBUIDO',tipo=:tipo,"
                                                  "conciliado='SIM',documentoauxiliar=:auxiliar,operador=:operador,"
                                                  "DataHoraAtualizado=:agora,") +
                                       LevaMarcaAgrupamentoSql() + QStringLiteral(" where recno=:recno"),
                                   p, sessao_.Rede);
            } else {
              p.append({QStringLiteral("auxiliar"), QString(numero + QStringLiteral("{M}"))});
              p.append({QStringLiteral("real"), double(e.Previsto)});
              p.append({QStringLiteral("hoje"), hoje});
              ExecutaSqlLancamento(QStringLiteral("update recpag set tipolancamento='DISTRIBUIDO',tipo=:tipo,"
                                                  "conciliado='SIM',documentoauxiliar=:auxiliar,operador=:operador,"
                                                  "DataHoraAtualizado=:agora,valorreal=:real,datapagamento=:hoje,") +
                                       LevaMarcaAgrupamentoSql() + QStringLiteral(" where recno=:recno"),
                                   p, sessao_.Rede);
            }
          }
          const bool comissao = TipoComissao(tipoEntrada);
          for (const LinhaDistr& l : linhas) {
            double real = l.Real;
            if (rateio || comissao) real = real > 0 ? real : l.Previsto;
            const QString tipo = rateio ? TipoQuitado(tipoEntrada) : TipoPagamentoDistribuicao(tipoEntrada, real);
            insereComId(
                QStringLiteral(
                    "insert into recpag (Empresa,cliente,Documento,DataDocumento,DataVencimento,ValorPrevisto,"
                    "DataPagamento,ValorReal,Conciliado,Tipo,CustoSecundario,CustoPrincipal,FormaPagamento,"
                    "operador,datahoraatualizado,ClienteConta,TipoLancamento,NumeroDocumento,anexado,"
                    "DocumentoAuxiliar,nf,Historico,valororiginal) values (:empresa,:cliente,:numero,:emissao,"
                    ":vencimento,:previsto,:pagamento,:real,:conciliado,:tipo,:secundario,:principal,:forma,"
                    ":operador,:agora,:conta,:lancamento,:numerodocumento,'',:numero,:nf,:historico,"
                    ":previsto)"),
                {{QStringLiteral("empresa"), l.Empresa},
                 {QStringLiteral("cliente"), l.Cliente},
                 {QStringLiteral("numero"), numero},
                 {QStringLiteral("emissao"), dataOuNulo(l.Emissao)},
                 {QStringLiteral("vencimento"), dataOuNulo(l.Vencimento)},
                 {QStringLiteral("previsto"), l.Previsto},
                 {QStringLiteral("pagamento"), dataOuNulo(rateio ? l.Vencimento : l.Pagamento)},
                 {QStringLiteral("real"), real},
                 {QStringLiteral("conciliado"), rateio || comissao ? QStringLiteral("SIM") : QStringLiteral("NÃO")},
                 {QStringLiteral("tipo"), tipo},
                 {QStringLiteral("secundario"), l.Secundario},
                 {QStringLiteral("principal"), l.Principal},
                 {QStringLiteral("forma"), l.Forma},
                 {QStringLiteral("operador"), sessao_.Apelido()},
                 {QStringLiteral("agora"), agora},
                 {QStringLiteral("conta"), l.Conta},
                 {QStringLiteral("lancamento"),
                  rateio ? QStringLiteral("DISTRIBUIDO") : QStringLiteral("DISTRIBUIDOR")},
                 {QStringLiteral("numerodocumento"),
                  rateio ? QString(QStringLiteral("Ref:[") + documento + u']') : l.Numero},
                 {QStringLiteral("nf"), nf},
                 {QStringLiteral("historico"), l.Historico}});
          }
          if (rateio)
            ExecutaSqlLancamento(QStringLiteral("update recpag set tipolancamento='DISTRIBUIDOR',operador=:operador,"
                                                "documentoauxiliar=:numero,DataHoraAtualizado=:agora where recno=:recno"),
                                 {{QStringLiteral("operador"), sessao_.Apelido()},
                                  {QStringLiteral("numero"), numero},
                                  {QStringLiteral("agora"), agora},
                                  {QStringLiteral("recno"), origem}},
                                 sessao_.Rede);
          if (rateio) tiraMarcas();
        },
        sessao_.Rede);
  } catch (const EDatabaseError& e) {
    const QString o = modo == ModoDistribuicao::Rateio         ? QStringLiteral("o rateio")
                      : modo == ModoDistribuicao::Distribuicao ? QStringLiteral("a distribuição")
                                                               : QStringLiteral("a custódia");
    MostraMensagem(sessao_.Apelido() + QStringLiteral(", não foi possível gravar ") + o +
                       QStringLiteral(", nada foi alterado, Verifique !!!\r\n\r\n") + e.Message(),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return false;
  }
  // Committed: the marks go (the settled entries' marks went with them).
  // The entries are settled: a failure here is shown and leaves only the marks.
  ExecutaSql(QStringLiteral("delete from ") + TabelaMarcas(), sessao_.Tmp, true);
  estado_.MarcasVazias = true;
  RemoveMarca(QStringLiteral("e"));
  const QString texto = modo == ModoDistribuicao::Rateio
                            ? QStringLiteral("Todos os valores foram ratiados. Número ") + numero
                        : modo == ModoDistribuicao::Distribuicao
                            ? QStringLiteral("Todos os Valores Foram Distribuidos. Número ") + numero
                            : QStringLiteral("Todos os valores foram custódiados.");
  MostraMensagem(texto, QStringLiteral("Sucesso"), QStringLiteral("OK"), 0, clGreen, 0, 0);
  return true;
}
