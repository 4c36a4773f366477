// The posting rules of an entry and the save's transaction.
#include <algorithm>

#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/core/Dinheiro.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "app/core/FrmVariaveis.h"
#include "db/ConflitoAlteracao.h"
#include "db/EstruturaTabelas.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "finance/CprDB.h"
#include "finance/CprTecladoRegras.h"
#include "platform/KvAbort.h"
#include "platform/KvSysUtils.h"

namespace {

// A value of a column as the change log shows it.
QString textoAlteracaoCpr(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return {};
  switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case QMetaType::Double: return FormatFloat(QStringLiteral("0.00##"), v.toDouble());
    default: return v.toString();
  }
}

// The mandatory setting of a subject on the list's side: "P" on lists 1 and 3,
// "R" on lists 2 and 4, none elsewhere.
bool obrigatorioLancCpr(const SessaoFinanceiro& S, TipoConta Lista, const char* Pagar, const char* Receber) {
  if (ListaPagar(Lista)) return S.ConfigRedeAtiva(QLatin1String(Pagar));
  if (ListaReceber(Lista)) return S.ConfigRedeAtiva(QLatin1String(Receber));
  return false;
}

}  // namespace

// ---- The list's dataset

qint64 TConsultaRecPag::InternalWrite(const RowChange& c) {
  if (gravado_) {
    const qint64 k = *gravado_;
    gravado_.reset();
    return c.insert ? k : 0;
  }
  if (NaGravacao) {
    qint64 id = 0;
    ExecutaLancamento(
        [&] {
          id = TZQuery::InternalWrite(c);
          NaGravacao(c.insert ? id : 0);
        },
        Connection());
    return id;
  }
  return TZQuery::InternalWrite(c);
}

void TConsultaRecPag::InternalDeleteRow(const RowChange& c) {
  if (apagado_) {
    apagado_ = false;
    return;
  }
  TZQuery::InternalDeleteRow(c);
}

// ---- Helpers

void TCprArquivos::LigaRegras() {
  RecPag.BeforePost = [this](TDataSet* d) { RecPagBeforePost(d); };
  RecPag.BeforeEdit = [this](TDataSet* d) { RecPagBeforeEdit(d); };
  RecPag.BeforeDelete = [this](TDataSet* d) { RecPagBeforeDelete(d); };
  RecPag.AfterDelete = [this](TDataSet* d) { RecPagAfterDelete(d); };
}

QString TCprArquivos::textoCampo(const char* Campo) const {
  const TField* f = RecPag.FindField(QLatin1String(Campo));
  return f ? f->AsString() : QString();
}

double TCprArquivos::valorCampo(const char* Campo) const {
  const TField* f = RecPag.FindField(QLatin1String(Campo));
  return f && !f->IsNull() ? f->AsFloat() : 0;
}

QDate TCprArquivos::dataCampo(const char* Campo) const {
  const TField* f = RecPag.FindField(QLatin1String(Campo));
  return f && !f->IsNull() ? f->Value().toDate() : QDate();
}

void TCprArquivos::poeSemEventos(const char* Campo, const QVariant& Valor) {
  TField* f = RecPag.FieldByName(QLatin1String(Campo));
  const TFieldNotifyEvent validacao = f->OnValidate, mudanca = f->OnChange;
  f->OnValidate = nullptr;
  f->OnChange = nullptr;
  try {
    if (!Valor.isValid() || Valor.isNull()) f->Clear();
    else f->SetValue(Valor);
  } catch (...) {
    f->OnValidate = validacao;
    f->OnChange = mudanca;
    throw;
  }
  f->OnValidate = validacao;
  f->OnChange = mudanca;
}

QList<QVariant> TCprArquivos::copiaRegistro() const {
  QList<QVariant> r;
  for (const TField* f : RecPag.FieldList()) r << (f->Calculated() ? QVariant() : f->Value());
  return r;
}

void TCprArquivos::restauraRegistro(const QList<QVariant>& Valores) {
  const auto& campos = RecPag.FieldList();
  for (qsizetype i = 0; i < Valores.size() && i < qsizetype(campos.size()); ++i) {
    TField* f = campos[size_t(i)];
    if (f->Calculated() || f->ReadOnly()) continue;
    if (f->Value() == Valores[i]) continue;
    const QByteArray nome = f->FieldName().toLatin1();
    poeSemEventos(nome.constData(), Valores[i]);
  }
}

ResumoLancamento TCprArquivos::resumo() const {
  ResumoLancamento r;
  r.Cliente = textoCampo("Cliente");
  r.Documento = textoCampo("Documento");
  r.Historico = textoCampo("historico");
  r.ClienteConta = textoCampo("Clienteconta");
  r.Vencimento = dataCampo("DATAVENCIMENTO");
  r.Pagamento = dataCampo("DATAPAGAMENTO");
  r.Previsto = valorCampo("VALORPREVISTO");
  r.Real = valorCampo("VALORREAL");
  return r;
}

void TCprArquivos::recusaCpr(const QString& Texto, const QString& Foco, const QString& Titulo, const QString& Tipo) {
  MostraMensagem(sessao_.Apelido() + Texto, Titulo, Tipo, 0, clRed, 0, 0);
  if (tela_ && !Foco.isEmpty()) tela_->Foca(Foco);
  Abort();
}

void TCprArquivos::recusaColunaCpr(const QString& Texto, const QString& Campo) {
  MostraMensagem(sessao_.Apelido() + Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  if (tela_) tela_->SelecionaColuna(Campo);
  Abort();
}

QString TCprArquivos::perguntaCpr(const QString& Texto, const QString& Titulo) {
  return MostraMensagem(sessao_.Apelido() + Texto, Titulo, QStringLiteral("?"), 0, clRed, 0, 0);
}

bool TCprArquivos::existeCpr(const QString& Sql, const ParametrosSql& Parametros) {
  TZQuery q(sessao_.Rede);
  return AbreConsultaParametros(&q, sessao_.Rede, Sql, Parametros) && !q.IsEmpty();
}

QString TCprArquivos::primeiroCpr(const QString& Sql, const ParametrosSql& Parametros) {
  TZQuery q(sessao_.Rede);
  if (!AbreConsultaParametros(&q, sessao_.Rede, Sql, Parametros) || q.IsEmpty()) return {};
  return q.Fields(0)->AsString();
}

// The dataset refuses, when it writes, a text longer than its column holds
// (the server would cut it): the rules write the row themselves, so they
// refuse it first, before anything is written.
QString TCprArquivos::recusaTamanho() const {
  for (const TField* f : RecPag.FieldList()) {
    if (f->Calculated() || f->IsNull()) continue;
    for (const TFieldDef& d : RecPag.FieldDefs()) {
      if (d.Name.compare(f->FieldName(), Qt::CaseInsensitive) != 0 || d.MaxBytes <= 0) continue;
      const qint64 bytes = f->AsString().toUtf8().size();
      if (bytes > d.MaxBytes)
        return QStringLiteral("O texto do campo %1 tem %2 bytes e o campo guarda no máximo %3: encurte o texto antes "
                              "de gravar")
            .arg(f->DisplayName())
            .arg(bytes)
            .arg(d.MaxBytes);
    }
  }
  return {};
}

// ---- The posting rules

namespace {
// The entry's cheque or slip number found, under the account's lock inside the
// posting, on another entry of the account the user was not asked about.
struct ENumeroDaContaTomado {
  QString Outro;
};
}  // namespace

void TCprArquivos::RecPagBeforePost(TDataSet*) {
  RecPag.Esquece();
  ultima_ = UltimaGravacao();
  const bool nova = RecPag.State() == dsInsert;
  hoje_ = DateToQDate(AgoraServidor(sessao_.Rede).Data);
  // The values as typed: a failing transaction gives them back.
  const QList<QVariant> digitados = copiaRegistro();
  PlanoGravacao plano;
  plano.Inclusao = nova;
  plano.Recno = nova ? QString() : textoCampo("recno");
  plano.Logs = logsPedidos_;
  if (!semRegras_) aplicaRegras(plano, nova);
  const QString tamanho = recusaTamanho();
  if (!tamanho.isEmpty()) recusaCpr(u' ' + tamanho + QStringLiteral(" !!!"), QString());
  const QList<QVariant> regrados = copiaRegistro();
  try {
    for (;;) {
      try {
        gravaLancamento(plano);
        break;
      } catch (const ENumeroDaContaTomado& t) {
        // Undone: another save stored the number on the account meanwhile,
        // asked about now with nothing written; "SIM" posts again.
        restauraRegistro(regrados);
        aceitaNumeroDuplicado(plano, t.Outro);
      }
    }
  } catch (const EDatabaseError& e) {
    restauraRegistro(digitados);
    MostraAlerta(QString());
    GravaLog(AutorFinanceiro(sessao_), QStringLiteral("Financeiro não gravado"), e.Message());
    MostraMensagem(sessao_.Apelido() +
                       QStringLiteral(", não foi possível gravar o lançamento, nada foi gravado !!!\r\n\r\n") +
                       e.Message(),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    Abort();
  }
  // The entry is stored: the dataset takes the row as it stands, writing nothing.
  RecPag.JaGravado(plano.Recno.toLongLong());
  ultima_.PelasRegras = true;
  ultima_.Inclusao = nova;
  if (nova) {
    ++estado_.QuantidadeLista;
    if (tela_) tela_->DefineLegenda(LegendaComContagem(tela_->Legenda(), estado_.QuantidadeLista));
  }
}

void TCprArquivos::aplicaRegras(PlanoGravacao& P, bool Nova) {
  const QString tipoLinha = textoCampo("Tipo");
  const TipoConta tipoDaLinha = TipoDoCodigo(tipoLinha);
  const QString grupo = textoCampo("Documentoauxiliar");
  const bool doc = grupo.startsWith(QLatin1String("DOC"));

  // 1. The years of the dates.
  const std::pair<const char*, const char*> datas[] = {
      {"DATADOCUMENTO", "emissão"}, {"DATAVENCIMENTO", "vencimento"}, {"DATAPAGAMENTO", "pagamento"}};
  for (const auto& [campo, qual] : datas) {
    const QDate d = dataCampo(campo);
    if (d.isValid() && d.year() < 1950) recusaColunaCpr(TextoAnoIncorreto(d.year(), QString::fromUtf8(qual)), QLatin1String(campo));
  }

  // 2. A payment more than five days back needs the kind's right or a release.
  const QDate pagamento = dataCampo("DATAPAGAMENTO");
  if (PagamentoRetroativo(pagamento, hoje_, 5) && !DireitoRetroativoConta(tipoDaLinha).isEmpty()) {
    bool permitido = false;
    switch (tipoDaLinha) {
      case TipoConta::Pagar: permitido = estado_.RetroativoPagar; break;
      case TipoConta::Pagas: permitido = estado_.RetroativoPago; break;
      case TipoConta::Receber: permitido = estado_.RetroativoReceber; break;
      case TipoConta::Recebido: permitido = estado_.RetroativoRecebido; break;
      case TipoConta::ComissaoPagar: permitido = estado_.RetroativoComissaoPagar; break;
      case TipoConta::ComissaoPaga: permitido = estado_.RetroativoComissaoPaga; break;
      default: break;
    }
    if (!permitido) {
      const QString descricao = DescricaoRetroativo(tipoDaLinha, resumo());
      if (!LiberacaoSupervisor(QStringLiteral("Data Retroativa"), DireitoRetroativoConta(tipoDaLinha), descricao, 0,
                               int(sessao_.CorSolida), 0, descricao))
        Abort();
    }
  }

  // 3. The transfer pair takes the paid amount, with the entry, in the transaction:
  // only when this edit typed an amount, so that saving the row's account or
  // mark does not write back over the pair the amount read before another
  // workstation changed it.
  if (doc && valorDigitado()) {
    P.ParDoc = grupo;
    P.ConfereParDoc = confereParDoc();
  }

  // 4 to 27 only for an entry edited in the list.
  if (!tela_ || tela_->ListaLiberada()) regrasDaLista(P, Nova, grupo);

  // 28. A cheque or slip number already used on the same account.
  const QString numero = textoCampo("Numerodocumento");
  if ((tipoLinha == u"2" || tipoLinha == u"4") && sessao_.ConfigRedeAtiva(QStringLiteral("recebermensagemexisteboleto")) &&
      !numero.trimmed().isEmpty()) {
    P.Numero = PlanoGravacao::NumeroDaConta{numero, textoCampo("Clienteconta"), QString()};
    const QString outro = outroComONumero(*P.Numero, P.Recno);
    if (!outro.isEmpty()) aceitaNumeroDuplicado(P, outro);
  }

  // 29. A new entry keeps its first amount and accrual date; a receivable may
  // lose the payment form's administration fee.
  if (Nova) {
    RecPag.FieldByName(QStringLiteral("valororiginal"))->SetAsFloat(valorCampo("VALORPREVISTO"));
    RecPag.FieldByName(QStringLiteral("datacompetencia"))->SetValue(dataCampo("DATAVENCIMENTO"));
    if (textoCampo("Tipo") == u"2") {
      TZQuery taxa(sessao_.Rede);
      const double administracao =
          AbreConsultaParametros(
              &taxa, sessao_.Rede,
              QStringLiteral("select administracao from formapag where descricao=:forma") + LinhaDaEmpresaSql(),
              {{QStringLiteral("forma"), textoCampo("Formapagamento")}, {QStringLiteral("empresa"), textoCampo("Empresa")}}) &&
                  !taxa.IsEmpty()
              ? taxa.Fields(0)->AsFloat()
              : 0;
      if (administracao > 0 && perguntaCpr(QStringLiteral(", Deseja abater o percentual de ") +
                                           QStringLiteral("Administração da Forma de Pagamento ?"),
                                           QStringLiteral("Atenção")) == u"SIM") {
        const double previsto = valorCampo("VALORPREVISTO");
        RecPag.FieldByName(QStringLiteral("VALORPREVISTO"))
            ->SetAsFloat(double(ArredondaDinheiro(previsto - ParteDoValor(administracao, previsto))));
      }
    }
  }

  // 30. A due date on a weekend moves to the Monday, the next working day, when
  // the setting says so: without a question, and only a date entered now (a new
  // entry, or a due date changed in this edit), so that saving a row again does
  // not move nor ask about a date the user kept.
  if (sessao_.ConfigRedeAtiva(QStringLiteral("mudadiautil"))) {
    TField* vencimento = RecPag.FieldByName(QStringLiteral("DATAVENCIMENTO"));
    const QVariant antes = vencimento->OldValue();
    const bool digitado =
        Nova || !antes.isValid() || antes.isNull() || antes.toDate() != dataCampo("DATAVENCIMENTO");
    const int fimDeSemana = FimDeSemana(dataCampo("DATAVENCIMENTO"));
    if (digitado && (fimDeSemana == 1 || fimDeSemana == 2))
      vencimento->SetValue(dataCampo("DATAVENCIMENTO").addDays(fimDeSemana == 1 ? 1 : 2));
  }

  // 31. The kind follows the payment.
  const QString tipoNovo = TipoPeloPagamento(textoCampo("Tipo"), valorCampo("VALORREAL"));
  if (tipoNovo != textoCampo("Tipo")) RecPag.FieldByName(QStringLiteral("Tipo"))->SetAsString(tipoNovo);

  // 32. A payment more than ten days back is logged.
  if (PagamentoRetroativo(dataCampo("DATAPAGAMENTO"), hoje_, 10))
    P.Logs.append({QStringLiteral("Retroativo"), TextoLogRetroativo(resumo(), hoje_)});

  // 33. An edited entry of an automatic apportionment loses its shares; without
  // rules that still apply it becomes a normal entry again. So does one
  // apportioned under a code it already had (its shares under that code): it
  // keeps the code, its link to a service order or a distribution, and only an
  // order's entry becomes normal again (a distribution's payment stays its
  // DISTRIBUIDOR).
  const QString grupoAtual = textoCampo("Documentoauxiliar");
  const bool proprioGrupo =
      sessao_.RateioExiste && !Nova && !grupoAtual.trimmed().isEmpty() && !grupoAtual.startsWith(QLatin1String("RT")) &&
      RecPag.FieldByName(QStringLiteral("Tipolancamento"))->OldValue().toString().trimmed().toUpper() ==
          u"DISTRIBUIDOR" &&
      ExistemParcelasDoGrupo(sessao_.Rede, grupoAtual,
                             RecPag.FieldByName(QStringLiteral("Tipo"))->OldValue().toString());
  if (sessao_.RateioExiste && !Nova && (grupoAtual.startsWith(QLatin1String("RTA")) || proprioGrupo)) {
    P.DesfazRateio = grupoAtual;
    const QString item = textoCampo("Custosecundario");
    const QString primeira =
        primeiroCpr(QStringLiteral("select coalesce(empresarateio,'') from rateio where secundario=:item order by recno "
                                   "limit 0,1"),
                    {{QStringLiteral("item"), item}});
    const bool semRegra =
        !existeCpr(QStringLiteral("select recno from rateio where secundario=:item limit 0,1"),
                   {{QStringLiteral("item"), item}}) ||
        (!primeira.trimmed().isEmpty() &&
         !existeCpr(QStringLiteral("select recno from rateio where secundario=:item and empresarateio=:empresa limit 0,1"),
                    {{QStringLiteral("item"), item}, {QStringLiteral("empresa"), textoCampo("Empresa")}}));
    if (semRegra && !proprioGrupo) {
      poeSemEventos("Documentoauxiliar", QString());
      poeSemEventos("Tipolancamento", QStringLiteral("NORMAL"));
    } else if (semRegra && grupoAtual.startsWith(QLatin1String("OS"))) {
      poeSemEventos("Tipolancamento", QStringLiteral("NORMAL"));
    }
  }
}

QString TCprArquivos::outroComONumero(const PlanoGravacao::NumeroDaConta& N, const QString& Recno) {
  return primeiroCpr(QStringLiteral("select recno from recpag where numerodocumento=:numero and clienteconta=:conta and "
                                    "recno<>:recno order by recno limit 0,1"),
                     {{QStringLiteral("numero"), N.Numero},
                      {QStringLiteral("conta"), N.Conta},
                      {QStringLiteral("recno"), Recno.isEmpty() ? QVariant(0) : QVariant(Recno.toLongLong())}});
}

void TCprArquivos::aceitaNumeroDuplicado(PlanoGravacao& P, const QString& Outro) {
  const QString rotulo = tela_ ? tela_->RotuloDocumento() : QString();
  if (perguntaCpr(QStringLiteral(", ") + rotulo + QStringLiteral(" já existe no registro [") + Outro +
                  QStringLiteral("] deseja duplicar ?")) != u"SIM") {
    if (tela_) tela_->Foca(QStringLiteral("ECheque"));
    Abort();
  }
  P.Numero->Aceito = Outro;
  P.Logs.append({QStringLiteral("Duplicação Autorizada"),
                 QStringLiteral("Número de Documento:") + P.Numero->Numero +
                     QStringLiteral(", foi autorizado pelo operador duplicação com o documento ") +
                     QStringLiteral("registro número:") + Outro});
}

void TCprArquivos::regrasDaLista(PlanoGravacao& P, bool Nova, const QString& Grupo) {
  const TipoConta lista = estado_.Tipo;
  const bool doc = Grupo.startsWith(QLatin1String("DOC"));
  const QString dica = DicaConfiguracaoCpr();
  const SessaoFinanceiro& s = sessao_;

  // 4. The launch word.
  if (textoCampo("Tipolancamento").trimmed().isEmpty())
    recusaCpr(QStringLiteral(", o tipo de Lançamento não pode ficar em Branco !!!"), QStringLiteral("ELancamento"));

  // 5. An entry taken out of circulation by a distribution of its payment.
  if (textoCampo("Clienteconta") == u"XXX-XXX-XXX-XXX") {
    MostraMensagem(s.Apelido() + QStringLiteral(", Esse evento foi alterado para Conta Corrente Inexistente por motivo "
                                                "de Distribuição de Pagamento, não é possível alterar este tipo de "
                                                "lançamento !!! "),
                   QStringLiteral("Atençao"), QStringLiteral("OK"), 0, clRed, 0, 0);
    RecPag.Cancel();
    Abort();
  }

  // 6. The cheque, card or bank number. On a receivable by slip on a collection
  // account the field is the slip's own number, which the slip draws from the
  // account's counter when left blank (as the field's hint says): not required.
  const bool boletoDaConta =
      ListaReceber(lista) &&
      existeCpr(QStringLiteral("select c.recno from conta c where c.clienteconta=:conta and "
                               "coalesce(c.layoutboleto,'')<>'' and ") +
                    FormaDaEmpresaSql(QStringLiteral("coalesce(fe.usarboleto,'S')"), QStringLiteral(":forma"),
                                      QStringLiteral(":empresa")) +
                    QStringLiteral("<>'N' limit 0,1"),
                {{QStringLiteral("forma"), textoCampo("Formapagamento")},
                 {QStringLiteral("conta"), textoCampo("Clienteconta")},
                 {QStringLiteral("empresa"), textoCampo("Empresa")}});
  if (textoCampo("Numerodocumento").trimmed().isEmpty() && !boletoDaConta &&
      obrigatorioLancCpr(s, lista, "numerochequeobrigatoriop", "numerochequeobrigatorior"))
    recusaCpr(QStringLiteral(", número do Cheque / Cartão / Banco em Branco !!! ") + dica, QStringLiteral("ECheque"));

  // 7. The history.
  if (textoCampo("historico").trimmed().isEmpty() &&
      obrigatorioLancCpr(s, lista, "historicoobrigatoriop", "historicoobrigatorior"))
    recusaCpr(QStringLiteral(", Histórico em Branco !!! ") + dica, QStringLiteral("EHistorico"));

  // 8. The account.
  const QString conta = textoCampo("Clienteconta").trimmed();
  if (dataCampo("DATAPAGAMENTO").isValid() && conta.isEmpty())
    recusaCpr(QStringLiteral(", Conta Corrente de um evento concluído não pode ficar em Branco !!!"),
              QStringLiteral("EContaCorrente"));
  const bool contaObrigatoria =
      ((lista == TipoConta::Pagar || lista == TipoConta::ComissaoPagar) && s.ConfigRedeAtiva(QStringLiteral("contaobrigatoriop"))) ||
      (lista == TipoConta::Receber && s.ConfigRedeAtiva(QStringLiteral("contaobrigatorior")));
  if (!conta.isEmpty() || contaObrigatoria) {
    if (conta.isEmpty())
      recusaCpr(QStringLiteral(", Conta Corrente em Branco !!! ") + dica, QStringLiteral("EContaCorrente"));
    const QString sqlConta = QStringLiteral("select recno from conta where ClienteConta=:conta limit 0,1");
    const ParametrosSql daConta = {{QStringLiteral("conta"), textoCampo("Clienteconta")}};
    if (existeCpr(sqlConta, daConta))
      P.Referencias.append({sqlConta, QStringLiteral("a conta corrente [") + conta + u']', daConta, {QStringLiteral("Clienteconta")}});
    else
      recusaCpr(QStringLiteral(", Conta Corrente não Cadastrada !!! ") +
                    QStringLiteral("você pode definir em [Utilitários + Config] se esse campo deve continuar ") +
                    QStringLiteral("sendo obrigatório, ou dar um click na pasta ao lado do título da conta e acessar") +
                    QStringLiteral("a tabela e fazer sua inclusão."),
                QStringLiteral("EContaCorrente"));
  }

  // 9. The payment form, registered on request.
  const QString forma = textoCampo("Formapagamento");
  auto formaExiste = [&] {
    return existeCpr(QStringLiteral("select recno from formapag where Descricao=:forma limit 0,1"),
                     {{QStringLiteral("forma"), forma}});
  };
  bool formaCadastrada = !forma.trimmed().isEmpty() && formaExiste();
  if (!forma.trimmed().isEmpty() && !formaCadastrada) {
    if (s.TemDireito(QStringLiteral("CprIncluirFPagamento"))) {
      if (perguntaCpr(QStringLiteral(" Forma Pagamento (") + forma + QStringLiteral(") não Encontrada. Deseja cadastrar ?")) ==
          u"SIM") {
        if (tela_) tela_->AbreTabela(QStringLiteral("FormaPag"), QStringLiteral("M"), QStringLiteral("formapagamentover"));
        formaCadastrada = formaExiste();
        if (!formaCadastrada)
          recusaCpr(QStringLiteral(", Forma de Pagamento não Cadastrada !!! ") + dica, QStringLiteral("EformaPagamento"));
      }
    } else {
      recusaCpr(QStringLiteral(", Forma de Pagamento não Cadastrada !!! ") + dica, QStringLiteral("EformaPagamento"));
    }
  }
  if (formaCadastrada)
    P.Referencias.append({QStringLiteral("select recno from formapag where Descricao=:forma limit 0,1"),
                          QStringLiteral("a forma de pagamento [") + forma + u']',
                          {{QStringLiteral("forma"), forma}},
                          {QStringLiteral("Formapagamento")}});
  if (forma.trimmed().isEmpty() && obrigatorioLancCpr(s, lista, "formaobrigatoriop", "formaobrigatorior"))
    recusaCpr(QStringLiteral(", Forma de Pagamento em Branco !!! ") + dica, QStringLiteral("EformaPagamento"));

  const QString contexto = LetraContexto(lista);
  const QString item = textoCampo("Custosecundario");
  const QString centro = textoCampo("CustoPrincipal");
  // 10. The plan-of-accounts item: of the list's context, paired with the
  // cost centre when the centre has pairs.
  if (!doc) {
    if (!item.trimmed().isEmpty()) {
      if (existeCpr(QStringLiteral("select recno from ccustos where Descricao=:item limit 0,1"),
                    {{QStringLiteral("item"), item}})) {
        const QString sqlItem = QStringLiteral("select recno from ccustos where Descricao=:item and (TipoX=:contexto or "
                                               "TipoX='A') limit 0,1");
        const ParametrosSql doItem = {{QStringLiteral("item"), item}, {QStringLiteral("contexto"), contexto}};
        if (existeCpr(sqlItem, doItem))
          P.Referencias.append(
              {sqlItem, QStringLiteral("o plano de contas [") + item + u']', doItem, {QStringLiteral("Custosecundario"), QStringLiteral("Tipo")}});
        else
          recusaCpr(QStringLiteral(", Plano de Contas ( ") + item +
                        QStringLiteral(" ) esta cadastrado, porém para outro ") +
                        QStringLiteral("Contexto, isto significa que ele já está definido como (Crédito) ") +
                        QStringLiteral("e você está digitando (Débitos) ou ao Contrário."),
                    QStringLiteral("ECustoSecundario"), QStringLiteral("Leia com Atenção..."), QStringLiteral("ERRO"));
        if (!centro.trimmed().isEmpty() &&
            existeCpr(QStringLiteral("select recno from prisec where principal=:centro limit 0,1"),
                      {{QStringLiteral("centro"), centro}}) &&
            !existeCpr(QStringLiteral("select recno from prisec where Principal=:centro and Secundario=:item limit 0,1"),
                       {{QStringLiteral("centro"), centro}, {QStringLiteral("item"), item}})) {
          if (s.TemDireito(QStringLiteral("CprIncluirPriSec"))) {
            if (tela_) tela_->Foca(QStringLiteral("ECustoSecundario"));
            Abort();
          }
          recusaCpr(QStringLiteral(". Centro de Resultado x Plano de Contas não Cadastrado !!! "),
                    QStringLiteral("ECustoSecundario"));
        }
      } else {
        recusaCpr(QStringLiteral(", Plano de Contas não Cadastrado !!! ") + dica, QStringLiteral("ECustoSecundario"));
      }
    } else if (obrigatorioLancCpr(s, lista, "secundarioobrigap", "secundarioobrigar")) {
      recusaCpr(QStringLiteral(", Plano de Contas em Branco !!! ") + dica, QStringLiteral("ECustoSecundario"));
    }

    // 11. The cost centre, of the list's context.
    if (!centro.trimmed().isEmpty()) {
      if (existeCpr(QStringLiteral("select recno from ccustop where descricao=:centro limit 0,1"),
                    {{QStringLiteral("centro"), centro}})) {
        const QString sqlCentro = QStringLiteral("select recno from ccustop where Descricao=:centro and (TipoX=:contexto "
                                                 "or TipoX='A') limit 0,1");
        const ParametrosSql doCentro = {{QStringLiteral("centro"), centro}, {QStringLiteral("contexto"), contexto}};
        if (existeCpr(sqlCentro, doCentro))
          P.Referencias.append({sqlCentro, QStringLiteral("o centro de resultado [") + centro + u']', doCentro,
                                {QStringLiteral("CustoPrincipal"), QStringLiteral("Tipo")}});
        else
          recusaCpr(QStringLiteral(". Centro de Resultado ( ") + centro +
                        QStringLiteral(" ) esta cadastrado, porém para outro ") +
                        QStringLiteral("Contexto, isto significa que ele já está definido como ") +
                        QStringLiteral("(Crédito) e você está digitando (Débitos) ou ao Contrário."),
                    QStringLiteral("ECustoPrincipal"), QStringLiteral("Leia com Atenção..."), QStringLiteral("ERRO"));
      } else {
        recusaCpr(QStringLiteral(". Centro de Resultado ( ") + centro + QStringLiteral(" ) não Encontrado, você pode ") +
                      QStringLiteral("definir na configuração se este campo deve ser obrigatório."),
                  QStringLiteral("ECustoPrincipal"), QStringLiteral("Atenção"), QStringLiteral("ERRO"));
      }
    } else if (obrigatorioLancCpr(s, lista, "principalobrigap", "principalobrigar")) {
      recusaCpr(QStringLiteral(". Centro de Resultado em Branco !!! ") + dica, QStringLiteral("ECustoPrincipal"));
    }
  }

  // 12. The reconciliation word.
  const QString conciliado = textoCampo("Conciliado");
  if (conciliado != u"SIM" && conciliado != u"NÃO") RecPag.FieldByName(QStringLiteral("Conciliado"))->SetAsString(QStringLiteral("NÃO"));
  // 13. A pay date without a paid amount.
  if (valorCampo("VALORREAL") == 0 && dataCampo("DATAPAGAMENTO").isValid())
    recusaColunaCpr(QStringLiteral(", Data Pagamento sem Valor Pago !!! "), QStringLiteral("VALORREAL"));
  // 14. Reconciled without a paid amount is not reconciled.
  if (textoCampo("Conciliado") == u"SIM" && valorCampo("VALORREAL") == 0)
    RecPag.FieldByName(QStringLiteral("Conciliado"))->SetAsString(QStringLiteral("NÃO"));
  // 15. The issue date.
  if (!dataCampo("DATADOCUMENTO").isValid()) RecPag.FieldByName(QStringLiteral("DATADOCUMENTO"))->SetValue(hoje_);
  // 16. A due date of another year, outside January and December.
  const bool mesDaVirada = hoje_.month() == 1 || hoje_.month() == 12;
  if (dataCampo("DATAVENCIMENTO").isValid() && dataCampo("DATAVENCIMENTO").year() != hoje_.year() && !mesDaVirada &&
      perguntaCpr(QStringLiteral(", O Ano da data de vencimento está diferente do ano atual. Confirma ?")) != u"SIM")
    RecPag.FieldByName(QStringLiteral("DATAVENCIMENTO"))->Clear();
  // 17. The due date.
  if (!dataCampo("DATAVENCIMENTO").isValid())
    recusaColunaCpr(QStringLiteral(", Data Vencimento em Branco !!! "), QStringLiteral("DATAVENCIMENTO"));
  // 18. The document number.
  if (textoCampo("Documento").trimmed().isEmpty() &&
      obrigatorioLancCpr(s, lista, "documentoobrigatoriop", "documentoobrigatorior"))
    recusaColunaCpr(QStringLiteral(", Documento em Branco !!! ") + dica, QStringLiteral("Documento"));
  // 19. The expected amount.
  if (valorCampo("VALORPREVISTO") <= 0)
    recusaColunaCpr(QStringLiteral(", Valor Previsto Menor ou Igual a 0 !!! "), QStringLiteral("VALORPREVISTO"));
  // 20. Reconciled without a pay date: paid today.
  if (textoCampo("Conciliado") == u"SIM" && !dataCampo("DATAPAGAMENTO").isValid())
    RecPag.FieldByName(QStringLiteral("DATAPAGAMENTO"))->SetValue(hoje_);
  // 21. A pay date of another year, outside January and December.
  if (dataCampo("DATAPAGAMENTO").isValid() && dataCampo("DATAPAGAMENTO").year() != hoje_.year() && !mesDaVirada &&
      perguntaCpr(QStringLiteral(", O Ano da data do Pagamento está diferente do ano atual. Confirma ?")) != u"SIM")
    RecPag.FieldByName(QStringLiteral("DATAPAGAMENTO"))->Clear();
  // 22. A pay date after today.
  if (dataCampo("DATAPAGAMENTO").isValid() && dataCampo("DATAPAGAMENTO") > hoje_ &&
      perguntaCpr(QStringLiteral(", a Data do Pagamento está maior que a data de hoje, isto está correto ?"),
                  QStringLiteral("Alerta")) != u"SIM") {
    if (tela_) tela_->SelecionaColuna(QStringLiteral("DATAPAGAMENTO"));
    Abort();
  }
  // 23. A paid amount without a pay date.
  if (valorCampo("VALORREAL") != 0 && !dataCampo("DATAPAGAMENTO").isValid())
    recusaColunaCpr(QStringLiteral(", Valor Pago sem Data Pagamento !!! "), QStringLiteral("DATAPAGAMENTO"));
  // 24. A negative paid amount.
  if (valorCampo("VALORREAL") < 0)
    recusaColunaCpr(QStringLiteral(", Valores Negativos não são Permitidos !!! "), QStringLiteral("VALORREAL"));

  // 25. The counterparty of the list.
  if (!doc) regraContraparte(P, Nova, Grupo);

  // 26. A company the user sees.
  if (!s.EmpresasVisiveis.contains(textoCampo("Empresa")))
    recusaColunaCpr(QStringLiteral(", nome da empresa não cadastrado na tabela de grupo de empresas !!! "),
                    QStringLiteral("Empresa"));
  // The list is the one the program read at start: the company as the group's
  // register holds it, read again under lock first in the save's posting (a
  // rename takes the company's row before the entries and the registers they
  // name), so one another workstation renamed or deleted since leaves no entry
  // under a name no company bears.
  P.Referencias.prepend({QStringLiteral("select recno from empresa where descricao=:empresa limit 0,1"),
                         QStringLiteral("a empresa [") + textoCampo("Empresa") + u']',
                         {{QStringLiteral("empresa"), textoCampo("Empresa")}},
                         {QStringLiteral("Empresa")}});

  // 27. A paid amount other than the expected one: posted to another account
  // through the difference panel, or marked as dealt with.
  const double real = valorCampo("VALORREAL"), previsto = valorCampo("VALORPREVISTO");
  const bool mudou =
      Nova || ValorPrevistoAntes != ArredondaDinheiro(previsto) || ValorRealAntes != ArredondaDinheiro(real);
  if (real != 0 && !(tela_ && tela_->DiferencaVisivel()) && !doc &&
      ArredondaDinheiro(real) != ArredondaDinheiro(previsto) && mudou) {
    const double diferenca = std::abs(real - previsto);
    const QString simbolo = s.SimboloMoeda;
    const bool obrigatorio = s.ConfigRedeAtiva(QStringLiteral("obrigatoriolancardiferenca"));
    if (!obrigatorio &&
        perguntaCpr(QStringLiteral(", Existe uma diferença de ( ") + DuasCasasCpr(diferenca) + QStringLiteral(" )") +
                    QStringLiteral(" entre o valor ( ") + simbolo + QStringLiteral(" previsto ) e ( ") + simbolo +
                    QStringLiteral(" pago ). Deseja lançar esta diferença ") + QStringLiteral(" para outra conta ?")) !=
            u"SIM") {
      // The entry's stamp becomes "D", written by the posting from the row as
      // stored: a grouping mark another workstation put or took off since
      // the read stays as it is there.
      P.CarimboDiferenca = true;
    } else {
      if (tela_) tela_->AbreDiferenca(simbolo + u' ' + MilharesCpr(diferenca));
      Abort();
    }
  }
}

void TCprArquivos::regraContraparte(PlanoGravacao& P, bool Nova, const QString& Grupo) {
  (void)Grupo;
  const TipoConta lista = estado_.Tipo;
  const SessaoFinanceiro& s = sessao_;
  const QString dica = DicaConfiguracaoCpr();
  const QString nome = textoCampo("Cliente");
  const bool vazio = nome.trimmed().isEmpty();
  const bool distribuidor = textoCampo("Tipolancamento").trimmed().toUpper() == u"DISTRIBUIDOR";
  // A register that holds the name: the entry names its row, read again under
  // lock in the posting (another workstation may delete or rename it meanwhile).
  auto em = [&](const char* Tabela, const char* Coluna) {
    const QString sql = QStringLiteral("select recno from %1 where %2=:nome limit 0,1")
                            .arg(QString::fromLatin1(Tabela).toLower(), QLatin1String(Coluna));
    const ParametrosSql doNome = {{QStringLiteral("nome"), nome}};
    if (!existeCpr(sql, doNome)) return false;
    const QString tabela = QString::fromLatin1(Tabela).toLower();
    const QString quem = tabela == u"vendedor"  ? QStringLiteral("o funcionário")
                         : tabela == u"revenda" ? QStringLiteral("o revendedor")
                         : tabela == u"fornec"  ? QStringLiteral("o fornecedor")
                         : tabela == u"indica"  ? QStringLiteral("o indicador")
                                                : QStringLiteral("o cliente");
    P.Referencias.append({sql, quem + QStringLiteral(" [") + nome + u']', doNome, {QStringLiteral("Cliente")}});
    return true;
  };
  // An employee of another company: the entry's company corrected on request.
  auto empresaDoFuncionario = [&] {
    if (!Nova) return;
    const QString empresa = textoCampo("Empresa");
    const QString dele =
        EmpresaDaContraparte(sessao_.Rede, QStringLiteral("vendedor"), QStringLiteral("nome"), nome, empresa);
    if (dele.isEmpty() || dele.toUpper() == empresa.toUpper()) return;
    if (perguntaCpr(QStringLiteral(" a Empresa [") + empresa + QStringLiteral("] está diferente do que a do Funcionário(a) [") +
                    dele + QStringLiteral("] Deseja que eu corrija isso ?")) == u"SIM")
      RecPag.FieldByName(QStringLiteral("Empresa"))->SetAsString(dele);
  };

  if (lista == TipoConta::ComissaoPagar || lista == TipoConta::ComissaoPaga) {
    if (vazio) recusaColunaCpr(QStringLiteral(", Nome do Funcionário em Branco !!! "), QStringLiteral("Cliente"));
    if (em("vendedor", "Nome")) {
      empresaDoFuncionario();
      return;
    }
    if (em("revenda", "fantasia")) return;
    if (s.TemDireito(QStringLiteral("VendedorIncluir"))) {
      if (perguntaCpr(QStringLiteral(" Funcionário(a) ( ") + nome + QStringLiteral(" ) não Encontrado(a). Deseja Criar ?"),
                      QStringLiteral("Atenção")) == u"SIM") {
        if (tela_) tela_->CadastraFuncionario(nome);
        return;
      }
      if (!em("vendedor", "Nome"))
        recusaColunaCpr(QStringLiteral(", Funcionário não Cadastrado, ") + QStringLiteral("use F3 para Pesquisar Funcionários. "),
                        QStringLiteral("Cliente"));
    }
    return;
  }

  if (ListaPagar(lista)) {
    if (!s.ConfigRedeAtiva(QStringLiteral("clienteobrigatoriop")) && vazio) return;
    if (vazio) {
      if (distribuidor) return;
      recusaColunaCpr(QStringLiteral(", Nome do Fornecedor em Branco !!! ") + dica, QStringLiteral("Cliente"));
    }
    if (em("Indica", "indicacao") || em("Fornec", "fantasia")) return;
    if (em("Vendedor", "nome")) {
      empresaDoFuncionario();
      return;
    }
    if (!em("revenda", "fantasia") && s.TemDireito(QStringLiteral("AeiIncluirFornec")) &&
        perguntaCpr(QStringLiteral(" Fornecedor ( ") + nome + QStringLiteral(" ) não Encontrado. Deseja Criar ?"),
                    QStringLiteral("Atenção")) == u"SIM" &&
        tela_)
      tela_->CadastraFornecedor(textoCampo("Empresa"), nome);
    if (!em("fornec", "fantasia") && !em("Indica", "indicacao") && !em("revenda", "fantasia") && !em("Vendedor", "nome"))
      recusaColunaCpr(QStringLiteral(", Fornecedor / Funcionário / Indicador / Revenda não Cadastrado, use F3/F4/F5 para "
                                     "Pesquisar. "),
                      QStringLiteral("Cliente"));
    return;
  }

  if (lista == TipoConta::Receber || lista == TipoConta::Recebido || lista == TipoConta::Perdido) {
    if (!s.ConfigRedeAtiva(QStringLiteral("clienteobrigatorior")) && vazio) return;
    if (vazio) {
      if (distribuidor) return;
      recusaColunaCpr(QStringLiteral(", Nome do Cliente em Branco !!! ") + dica, QStringLiteral("Cliente"));
    }
    if (em("Vendedor", "nome") || em("revenda", "fantasia") || em("Cliente", "fantasia")) return;
    if (s.TemDireito(QStringLiteral("AeiIncluirCliente")) &&
        perguntaCpr(QStringLiteral(" Cliente ( ") + nome + QStringLiteral(" ) não Encontrado. Deseja Criar ?"),
                    QStringLiteral("Atenção")) == u"SIM") {
      if (tela_) tela_->CadastraCliente(nome, textoCampo("Empresa"));
      if (!em("cliente", "fantasia")) {
        MostraMensagem(QStringLiteral("Cliente [") + nome + QStringLiteral("] não Cadastrado, Operacao Abortada !!!"),
                       QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
        if (tela_) tela_->SelecionaColuna(QStringLiteral("Cliente"));
        Abort();
      }
    }
    if (!em("cliente", "fantasia"))
      recusaColunaCpr(QStringLiteral(", Cliente [") + nome + QStringLiteral("] ") +
                          QStringLiteral("não Cadastrado, use F3 para Pesquisar Clientes. você pode definir em ") +
                          QStringLiteral("[Utilitários + Config] se esse campo deve continuar sendo obrigatório."),
                      QStringLiteral("Cliente"));
  }
}

// ---- The save's transaction

qint64 TCprArquivos::insereComId(const QString& Sql, const ParametrosSql& Parametros, qint64* Id) {
  return InsereRecPagComId(sessao_.Rede, Sql, Parametros, Id);
}

qint64 InsereRecPagComId(TZConnection* Rede, const QString& Sql, const ParametrosSql& Parametros, qint64* Id) {
  ExecutaSqlLancamento(Sql, Parametros, Rede);
  const qint64 recno = PegaValorSql(QStringLiteral("select last_insert_id()"), Rede).toLongLong();
  if (recno <= 0) throw EDatabaseError(QStringLiteral("o registro incluído em recpag não devolveu seu número"));
  const qint64 id = NumeraIdRecPag(Rede, recno);
  if (Id) *Id = id;
  return recno;
}

qint64 NumeraIdRecPag(TZConnection* Rede, qint64 Recno) {
  // The entry's number is its own record number, which no other row of recpag
  // can take, unless a row of recpag or of the archive holds it already (rows
  // numbered the old way, or a number another workstation is drawing right
  // now, which the locking reads wait for); then one above every number held,
  // drawn on the counter row, which workstations take one at a time.
  qint64 id = Recno;
  TZQuery q(Rede);
  const bool tomado =
      (AbreConsultaParametros(&q, Rede,
                              QStringLiteral("select recno from recpag where id_recpag=:id and recno<>:recno limit 0,1 "
                                             "lock in share mode"),
                              {{QStringLiteral("id"), id}, {QStringLiteral("recno"), Recno}}) &&
       !q.IsEmpty()) ||
      (AbreConsultaParametros(&q, Rede,
                              QStringLiteral("select recno from hstconta where id_recpag=:id limit 0,1 lock in share mode"),
                              {{QStringLiteral("id"), id}}) &&
       !q.IsEmpty());
  if (tomado) {
    QString erro;
    id = ProximoCodigo(Rede, QStringLiteral("recpag"), QStringLiteral("id_recpag"), &erro,
                       {QStringLiteral("hstconta.id_recpag"), QStringLiteral("recpag.recno")});
    if (id <= 0) throw EDatabaseError(QStringLiteral("id_recpag: ") + erro);
  }
  ExecutaSqlLancamento(QStringLiteral("update recpag set id_recpag=:id where recno=:recno"),
                       {{QStringLiteral("id"), id}, {QStringLiteral("recno"), Recno}}, Rede);
  return id;
}

// The columns this edit changed, against the row as it was read: logged as an
// "Alteração Arquivo" and written. A column another workstation changed
// meanwhile (a mark, the other row of a transfer) and this edit left alone
// keeps that change; one this edit changed too keeps what the user typed, and
// he is told once the posting ends.
void TCprArquivos::gravaAlteracoes(const QString& Recno) {
  QStringList linhas, atribuicoes;
  ParametrosSql valores;
  ColunasAlteradas alteradas;
  for (const TField* f : RecPag.FieldList()) {
    if (f->Calculated() || f->FieldName().compare(QLatin1String("recno"), Qt::CaseInsensitive) == 0) continue;
    bool coluna = false;
    for (const TFieldDef& d : RecPag.FieldDefs()) coluna = coluna || d.Name.compare(f->FieldName(), Qt::CaseInsensitive) == 0;
    if (!coluna) continue;
    const QVariant antes = f->OldValue(), agora = f->Value();
    const bool nuloAntes = !antes.isValid() || antes.isNull(), nuloAgora = !agora.isValid() || agora.isNull();
    if (nuloAntes == nuloAgora && (nuloAntes || antes == agora)) continue;
    const QString nome = QStringLiteral("a%1").arg(atribuicoes.size());
    atribuicoes << f->FieldName() + QStringLiteral("=:") + nome;
    valores.append({nome, agora});
    alteradas.append({f->FieldName(), antes, agora});
    linhas << QStringLiteral("Campo [") + f->FieldName() + QStringLiteral("] (") + textoAlteracaoCpr(antes) +
                  QStringLiteral(") ==> ") + QStringLiteral(" (") + textoAlteracaoCpr(agora) + u')';
  }
  if (atribuicoes.isEmpty()) return;
  // The row as stored now, held until the commit: what another workstation
  // wrote since the read in a column this edit changed too. One another
  // workstation deleted meanwhile has nothing to write to: the edit is refused,
  // not reported as saved.
  TZQuery gravado(sessao_.Rede);
  releLancamento(gravado, QStringLiteral("*"), Recno);
  const ConflitosColunas conflitos = ConflitosDasAlteracoes(alteradas, ValoresAtuaisDoDataSet(gravado));
  // An edit that settles an entry read open ("Realizado", "Conciliado", a pay
  // date typed) settles it only while it is still open: one another
  // workstation paid meanwhile is not paid a second time over its payment.
  const auto semPagamento = [](const QVariant& Data, const QVariant& Valor) {
    return (!Data.isValid() || Data.isNull()) && Valor.toDouble() == 0;
  };
  // So does one that moves it to another kind ("Fundos Perdidos"): a received
  // entry is not filed as lost over its receipt.
  const TField* data = RecPag.FindField(QStringLiteral("DATAPAGAMENTO"));
  const TField* real = RecPag.FindField(QStringLiteral("VALORREAL"));
  const TField* tipo = RecPag.FindField(QStringLiteral("TIPO"));
  // The payment as stored now, as the refusals name it ("pago R$ 80,00 em 14/06/2026").
  const auto pagoGravado = [&gravado]() -> QString {
    const TField* dataGravada = gravado.FindField(QStringLiteral("DATAPAGAMENTO"));
    const TField* realGravado = gravado.FindField(QStringLiteral("VALORREAL"));
    const QDate pago = !dataGravada || dataGravada->IsNull() ? QDate() : dataGravada->Value().toDate();
    return QStringLiteral("pago R$ ") +
           TextoDinheiro(ArredondaDinheiro(Currency(realGravado && !realGravado->IsNull() ? realGravado->AsFloat() : 0.0))) +
           (pago.isValid() ? QStringLiteral(" em ") + pago.toString(QStringLiteral("dd/MM/yyyy")) : QString());
  };
  const bool mudaTipo = tipo && tipo->OldValue().toString().trimmed() != tipo->Value().toString().trimmed();
  // And one that changes the expected amount of an entry read open: under a
  // payment another workstation made meanwhile the new amount would stand
  // apart from the paid one, its difference never asked about.
  const TField* previstoDigitado = RecPag.FindField(QStringLiteral("VALORPREVISTO"));
  const bool mudaPrevisto =
      previstoDigitado && ArredondaDinheiro(Currency(previstoDigitado->OldValue().toDouble())) !=
                              ArredondaDinheiro(Currency(previstoDigitado->Value().toDouble()));
  if (data && real && semPagamento(data->OldValue(), real->OldValue()) &&
      (mudaTipo || mudaPrevisto || !semPagamento(data->Value(), real->Value()))) {
    const TField* dataGravada = gravado.FindField(QStringLiteral("DATAPAGAMENTO"));
    const TField* realGravado = gravado.FindField(QStringLiteral("VALORREAL"));
    if (dataGravada && realGravado && !semPagamento(dataGravada->Value(), realGravado->Value()))
      throw EDatabaseError(QStringLiteral("o lançamento [") + textoCampo("documento") +
                           QStringLiteral("] foi baixado em outra estação (") + pagoGravado() +
                           QStringLiteral("); nada foi gravado !!!"));
    // A settlement of the expected amount as read ("Realizado", "Conciliado",
    // the pay date's double click, the difference asked on it): one another
    // workstation changed since is not settled at the old amount, the rest
    // left open with no difference posted.
    const TField* previsto = previstoDigitado;
    const TField* previstoGravado = gravado.FindField(QStringLiteral("VALORPREVISTO"));
    const auto centavos = [](const QVariant& V) {
      return ArredondaDinheiro(Currency(V.isValid() && !V.isNull() ? V.toDouble() : 0.0));
    };
    if (previsto && previstoGravado && !semPagamento(data->Value(), real->Value()) &&
        centavos(previsto->OldValue()) == centavos(previsto->Value()) &&
        centavos(previstoGravado->Value()) != centavos(previsto->OldValue()))
      throw EDatabaseError(QStringLiteral("o valor previsto do lançamento [") + textoCampo("documento") +
                           QStringLiteral("] foi alterado em outra estação de R$ ") +
                           TextoDinheiro(centavos(previsto->OldValue())) + QStringLiteral(" para R$ ") +
                           TextoDinheiro(centavos(previstoGravado->Value())) + QStringLiteral("; nada foi gravado !!!"));
  }
  // A kind picked from the payment as read, a reconciliation of it, or a
  // change of it that leaves the entry paid ("Ativar Fundos Perdidos" brings a
  // paid entry back as received, "Conciliado" on a paid entry, a paid amount,
  // pay date or expected amount typed, the difference weighed on the payment
  // read): one whose payment another workstation undid meanwhile is neither
  // filed as received, nor reconciled with nothing paid, nor left open with a
  // paid amount and no date or a date and nothing paid.
  const TField* conciliado = RecPag.FindField(QStringLiteral("CONCILIADO"));
  const bool concilia = conciliado && conciliado->OldValue().toString() != u"SIM" && conciliado->Value().toString() == u"SIM";
  if (data && real && (mudaTipo || concilia || mudaPrevisto || data->OldValue() != data->Value() ||
                       real->OldValue() != real->Value()) &&
      !semPagamento(data->OldValue(), real->OldValue()) && !semPagamento(data->Value(), real->Value())) {
    const TField* dataGravada = gravado.FindField(QStringLiteral("DATAPAGAMENTO"));
    const TField* realGravado = gravado.FindField(QStringLiteral("VALORREAL"));
    if (dataGravada && realGravado && semPagamento(dataGravada->Value(), realGravado->Value()))
      throw EDatabaseError(QStringLiteral("o pagamento do lançamento [") + textoCampo("documento") +
                           QStringLiteral("] foi desfeito em outra estação; nada foi gravado !!!"));
  }
  // An expected amount typed on an entry read as paid, its paid amount left as
  // read: the difference was asked against that payment, so one whose paid
  // amount another workstation changed meanwhile is not stored beside a
  // difference weighed on the old one.
  if (data && real && mudaPrevisto && !semPagamento(data->OldValue(), real->OldValue()) &&
      ArredondaDinheiro(Currency(real->OldValue().toDouble())) == ArredondaDinheiro(Currency(real->Value().toDouble()))) {
    const TField* realGravado = gravado.FindField(QStringLiteral("VALORREAL"));
    const Currency lido = ArredondaDinheiro(Currency(real->OldValue().toDouble()));
    const Currency agora = ArredondaDinheiro(Currency(realGravado && !realGravado->IsNull() ? realGravado->AsFloat() : 0.0));
    if (realGravado && agora != lido)
      throw EDatabaseError(QStringLiteral("o valor pago do lançamento [") + textoCampo("documento") +
                           QStringLiteral("] foi alterado em outra estação de R$ ") + TextoDinheiro(lido) +
                           QStringLiteral(" para R$ ") + TextoDinheiro(agora) + QStringLiteral("; nada foi gravado !!!"));
  }
  // The account or the form of payment changed on an entry as read, open or
  // paid: one another workstation received (or paid) meanwhile would have that
  // payment moved to the account (or filed under the form) this user chose for
  // an open entry, the balances of both accounts moved with it; one whose
  // payment was undone there would be moved as if still paid. A payment only
  // corrected there (its amount, its date) keeps that correction beside this
  // user's account, as any column the two edits share; edits of other columns
  // (the history, the notes) still go through.
  const auto mudou = [this](const char* Campo) {
    const TField* f = RecPag.FindField(QLatin1String(Campo));
    return f && f->OldValue().toString().trimmed() != f->Value().toString().trimmed();
  };
  if (data && real && (mudou("CLIENTECONTA") || mudou("FORMAPAGAMENTO"))) {
    const TField* dataGravada = gravado.FindField(QStringLiteral("DATAPAGAMENTO"));
    const TField* realGravado = gravado.FindField(QStringLiteral("VALORREAL"));
    if (dataGravada && realGravado) {
      const bool lidoAberto = semPagamento(data->OldValue(), real->OldValue());
      const bool abertoAgora = semPagamento(dataGravada->Value(), realGravado->Value());
      if (lidoAberto && !abertoAgora)
        throw EDatabaseError(QStringLiteral("o lançamento [") + textoCampo("documento") +
                             QStringLiteral("] foi baixado em outra estação (") + pagoGravado() +
                             QStringLiteral("); nada foi gravado !!!"));
      if (!lidoAberto && abertoAgora)
        throw EDatabaseError(QStringLiteral("o pagamento do lançamento [") + textoCampo("documento") +
                             QStringLiteral("] foi desfeito em outra estação; nada foi gravado !!!"));
    }
  }
  // An entry read as not reconciled and left so by this edit: one another
  // workstation reconciled meanwhile is not changed under the bank's
  // reconciliation, by a user whose right to change reconciled entries (and
  // the question it asks) was weighed on the entry as read.
  if (conciliado && conciliado->OldValue().toString() != u"SIM" && conciliado->Value().toString() != u"SIM") {
    const TField* conciliadoGravado = gravado.FindField(QStringLiteral("CONCILIADO"));
    if (conciliadoGravado && conciliadoGravado->AsString() == u"SIM")
      throw EDatabaseError(QStringLiteral("o lançamento [") + textoCampo("documento") +
                           QStringLiteral("] foi conciliado em outra estação; nada foi gravado !!!"));
  }
  linhas << QStringLiteral("Alteração Recpag (Registro=") + Recno + u')';
  const AutorLog autor = AutorFinanceiro(sessao_);
  GravaLog(autor, QStringLiteral("Alteração Arquivo"), linhas.join(QStringLiteral("\r\n")));
  valores.append({QStringLiteral("recno"), Recno.toLongLong()});
  ExecutaSqlLancamento(QStringLiteral("update recpag set ") + atribuicoes.join(u',') + QStringLiteral(" where recno=:recno"),
                       valores, sessao_.Rede);
  AvisaConflitosAlteracao(&autor, sessao_.Apelido(), QStringLiteral("o lançamento ") + textoCampo("documento") +
                                                         QStringLiteral(" (Registro=") + Recno + u')',
                          conflitos);
}

bool TCprArquivos::valorDigitado() const {
  if (RecPag.State() == dsInsert) return true;
  for (const char* c : {"VALORPREVISTO", "VALORREAL"}) {
    const TField* f = RecPag.FindField(QLatin1String(c));
    if (!f) continue;
    const QVariant antes = f->OldValue(), agora = f->Value();
    const bool nuloAntes = !antes.isValid() || antes.isNull(), nuloAgora = !agora.isValid() || agora.isNull();
    if (nuloAntes != nuloAgora || (!nuloAntes && antes != agora)) return true;
  }
  return false;
}

bool TCprArquivos::confereParDoc() const {
  const TField* f = RecPag.FindField(QStringLiteral("Conciliado"));
  const QVariant lido = f ? f->OldValue() : QVariant();
  return conciliarLiberado() && !(RecPag.State() == dsEdit && lido.isValid() && lido.toString() == u"SIM");
}

void TCprArquivos::releLancamento(TZQuery& Q, const QString& Colunas, const QString& Recno) {
  if (!AbreConsultaParametros(&Q, sessao_.Rede,
                              QStringLiteral("select ") + Colunas + QStringLiteral(" from recpag where recno=:recno for update"),
                              {{QStringLiteral("recno"), Recno.toLongLong()}}) ||
      Q.IsEmpty())
    throw EDatabaseError(QStringLiteral("o lançamento (Registro=") + Recno +
                         QStringLiteral(") foi excluído em outra estação; nada foi gravado !!!"));
}

void TCprArquivos::igualaParDoc(const QString& Grupo, const QString& Recno, bool Confere) {
  TZQuery gravado(sessao_.Rede);
  releLancamento(gravado, QStringLiteral("valorreal,tipo"), Recno);
  const QVariant valor = gravado.Fields(0)->IsNull() ? QVariant(0) : gravado.Fields(0)->Value();
  if (Confere) {
    TZQuery outro(sessao_.Rede);
    if (AbreConsultaParametros(&outro, sessao_.Rede,
                               QStringLiteral("select conciliado from recpag where ") + CondicaoLadosDoPar() +
                                   QStringLiteral(" and tipo=:tipo and recno<>:recno for update"),
                               {{QStringLiteral("grupo"), Grupo},
                                {QStringLiteral("tipo"), TipoOutroDoPar(gravado.Fields(1)->AsString())},
                                {QStringLiteral("recno"), Recno.toLongLong()}}))
      for (outro.First(); !outro.Eof(); outro.Next())
        if (outro.Fields(0)->AsString() == u"SIM")
          throw EDatabaseError(QStringLiteral("o documento associado a esse doc foi conciliado em outra estação; "
                                              "nada foi gravado !!!"));
  }
  ExecutaSqlLancamento(
      QStringLiteral("update recpag set valorprevisto=:valor,valorreal=:valor where ") + CondicaoLadosDoPar(),
      {{QStringLiteral("valor"), valor}, {QStringLiteral("grupo"), Grupo}}, sessao_.Rede);
  // The other side apportioned under the pair's code: while its item's rules
  // apply, its shares are made again for the amount it took, as its own post
  // would, so that the income statement does not count the amount it had.
  if (!sessao_.RateioExiste) return;
  QList<std::pair<QString, QString>> rateados;
  {
    TZQuery outro(sessao_.Rede);
    AbreConsultaParametros(&outro, sessao_.Rede,
                           QStringLiteral("select recno,tipo from recpag where ") + CondicaoLadosDoPar() +
                               QStringLiteral(" and tipolancamento='DISTRIBUIDOR' and recno<>:recno for update"),
                           {{QStringLiteral("grupo"), Grupo}, {QStringLiteral("recno"), Recno.toLongLong()}});
    for (outro.First(); !outro.Eof(); outro.Next())
      rateados.append({outro.Fields(0)->AsString(), outro.Fields(1)->AsString()});
  }
  // Its shares read locked: ones another workstation made since this posting
  // began are made again too.
  for (const auto& [outroRecno, outroTipo] : rateados)
    if (existeCpr(QStringLiteral("select recno from recpag where documentoauxiliar=:grupo and "
                                 "tipolancamento='DISTRIBUIDO' and tipo=:tipo limit 0,1 lock in share mode"),
                  {{QStringLiteral("grupo"), Grupo}, {QStringLiteral("tipo"), TipoDasParcelas(outroTipo)}}))
      ratAutomatico(outroRecno, false);
}

// The month's activity log exists before a transaction writes to it: making
// it inside would commit the transaction's statements half-way.
void TCprArquivos::preparaLog() {
  if (NomeTabelaLog(AgoraServidor(sessao_.Rede)) != TabelaLogAtual) CriaTabelaLog(QString(), sessao_.Rede);
}

void TCprArquivos::gravaLancamento(PlanoGravacao& P) {
  preparaLog();
  const QString operador = sessao_.Apelido();
  const QList<QVariant> antes = copiaRegistro();
  bool rateou = false;
  qint64 id = 0;
  QString recno = P.Recno;
  ExecutaLancamento(
      [&] {
        // A run repeated after a conflict starts from the same entry.
        restauraRegistro(antes);
        rateou = false;
        recno = P.Recno;
        // The account's row first, held until the commit (the lock the slip's
        // own-number draw takes): the number is checked again on the account's
        // entries as stored now, and a draw made meanwhile sees this one.
        if (P.Numero) {
          primeiroCpr(QStringLiteral("select recno from conta where clienteconta=:conta for update"),
                      {{QStringLiteral("conta"), P.Numero->Conta}});
          const QString outro = outroComONumero(*P.Numero, recno);
          if (!outro.isEmpty() && outro != P.Numero->Aceito) throw ENumeroDaContaTomado{outro};
        }
        // The registers' rows the entry names, as stored now; an edit, those of
        // the columns its user changed.
        const auto alterada = [&](const QString& Campo) {
          const TField* f = RecPag.FindField(Campo);
          if (!f) return true;
          const QVariant antes = f->OldValue(), agora = f->Value();
          const bool nuloAntes = !antes.isValid() || antes.isNull(), nuloAgora = !agora.isValid() || agora.isNull();
          return nuloAntes != nuloAgora || (!nuloAntes && antes != agora);
        };
        for (const PlanoGravacao::Referencia& r : P.Referencias)
          if ((P.Inclusao || r.Campos.isEmpty() || std::any_of(r.Campos.begin(), r.Campos.end(), alterada)) &&
              !existeCpr(r.Sql + QStringLiteral(" lock in share mode"), r.Parametros))
            throw EDatabaseError(r.Nome + (r.Nome.startsWith(QLatin1String("a "))
                                               ? QStringLiteral(" foi excluída ou alterada em outra estação !!!")
                                               : QStringLiteral(" foi excluído ou alterado em outra estação !!!")));
        const QDateTime agora = DateTimeToQDateTime(AgoraServidor(sessao_.Rede).DataHora);
        anexadoGravado_.reset();
        // The difference's rows, when the save closes a difference.
        if (extra_) extra_();
        // The shares of the automatic apportionment the entry is leaving.
        if (!P.DesfazRateio.isEmpty())
          ExcluiParcelasDoGrupo(sessao_.Rede, P.DesfazRateio, textoCampo("Tipo"), recno.toLongLong());
        // The entry.
        if (P.Inclusao) {
          poeSemEventos("Operador", operador);
          poeSemEventos("datahoraatualizado", agora);
          QStringList colunas, marcas;
          ParametrosSql valores;
          for (const TField* f : RecPag.FieldList()) {
            if (f->Calculated() || f->IsNull() || f->FieldName().compare(QLatin1String("recno"), Qt::CaseInsensitive) == 0)
              continue;
            bool coluna = false;
            for (const TFieldDef& d : RecPag.FieldDefs()) coluna = coluna || d.Name.compare(f->FieldName(), Qt::CaseInsensitive) == 0;
            if (!coluna) continue;
            const QString nome = QStringLiteral("c%1").arg(colunas.size());
            colunas << f->FieldName();
            marcas << u':' + nome;
            valores.append({nome, f->Value()});
          }
          recno = QString::number(insereComId(QStringLiteral("insert into recpag (") + colunas.join(u',') +
                                                  QStringLiteral(") values (") + marcas.join(u',') + u')',
                                              valores, &id));
        } else {
          gravaAlteracoes(recno);
          ExecutaSqlLancamento(
              QStringLiteral("update recpag set operador=:operador,datahoraatualizado=:agora where recno=:recno"),
              {{QStringLiteral("operador"), operador}, {QStringLiteral("agora"), agora},
               {QStringLiteral("recno"), recno.toLongLong()}},
              sessao_.Rede);
          poeSemEventos("Operador", operador);
          poeSemEventos("datahoraatualizado", agora);
        }
        if (P.CarimboDiferenca) {
          ExecutaSqlLancamento(QStringLiteral("update recpag set ") + CarimboDiferencaRecusadaSql() +
                                   QStringLiteral(" where recno=:recno"),
                               {{QStringLiteral("recno"), recno.toLongLong()}}, sessao_.Rede);
          anexadoGravado_ = primeiroCpr(QStringLiteral("select anexado from recpag where recno=:recno"),
                                        {{QStringLiteral("recno"), recno.toLongLong()}});
        }
        // The list shows the stamp as stored.
        if (anexadoGravado_) poeSemEventos("Anexado", *anexadoGravado_);
        // Both rows of a transfer carry the amount paid.
        if (!P.ParDoc.isEmpty()) igualaParDoc(P.ParDoc, recno, P.ConfereParDoc);
        // The shares of the entry's plan-of-accounts item.
        if (sessao_.RateioExiste) rateou = ratAutomatico(recno);
        const AutorLog autor = AutorFinanceiro(sessao_);
        if (P.Inclusao) GravaLog(autor, QStringLiteral("Inclusão de Financeiro"), TextoLogLancamento(resumo()));
        for (const auto& [operacao, detalhe] : P.Logs) GravaLog(autor, operacao, detalhe);
      },
      sessao_.Rede);
  P.Recno = recno;
  if (P.Inclusao) poeSemEventos("id_recpag", id);
  ultima_.Par = !P.ParDoc.isEmpty();
  ultima_.Rateio = rateou;
}
