// Cloning the current entry of the accounts screen into copies a number of days
// or a month apart, and appending a text to the histories of the listed rows;
// each run one transaction.
#include "common/core/Dinheiro.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "finance/CprDB.h"
#include "platform/KvSysUtils.h"

bool TCprArquivos::ConfereClone() {
  if (!RecPag.Active() || RecPag.IsEmpty()) {
    MostraMensagem(sessao_.Apelido() + QStringLiteral(", não existem registros para clonar !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    if (tela_) tela_->FocaGrade();
    return false;
  }
  if (textoCampo("Tipolancamento").trimmed().toUpper() == u"DISTRIBUIDOR" &&
      !sessao_.TemDireito(QStringLiteral("cprclonardistribuidor"))) {
    MostraMensagem(sessao_.Apelido() + QStringLiteral(", você não tem direito a clonar lançamento do tipo DISTRIBUIDOR !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return false;
  }
  const QString documento = textoCampo("Documento");
  if (documento.contains(QLatin1String("-C"))) {
    MostraMensagem(sessao_.Apelido() + QStringLiteral(", não é possível fazer clone de um clone !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return false;
  }
  if (DocumentoCloneLongo(documento) &&
      perguntaCpr(QStringLiteral(", Documento maior que 18 caracteres, a informação da numeração do clone não ficará "
                                 "registrada confirma ?"),
                  QStringLiteral("Atenção")) != u"SIM") {
    if (tela_) tela_->FocaGrade();
    return false;
  }
  return true;
}

int TCprArquivos::Clona(const PedidoClone& P) {
  if (!RecPag.Active() || RecPag.IsEmpty()) return 0;
  OrigemClone o;
  o.Documento = textoCampo("Documento");
  o.NumeroDocumento = textoCampo("Numerodocumento");
  o.Historico = textoCampo("historico");
  o.Tipo = textoCampo("Tipo");
  o.Emissao = dataCampo("DATADOCUMENTO");
  o.Vencimento = dataCampo("DATAVENCIMENTO");
  o.Previsto = valorCampo("VALORPREVISTO");
  const QList<CopiaClone> copias = CopiasClone(o, P);
  if (copias.isEmpty()) return 0;
  const QString empresa = textoCampo("Empresa"), cliente = textoCampo("Cliente"),
                secundario = textoCampo("Custosecundario"), principal = textoCampo("Custoprincipal"),
                forma = textoCampo("Formapagamento"), conta = textoCampo("Clienteconta"),
                nf = textoCampo("nf");
  // A DISTRIBUIDOR (the origin of an apportionment or a distribution under its
  // group code, a cheque that paid several entries, the origin of a posted
  // difference) is copied as a normal entry: the copies take neither the code
  // nor the rows that count for it in the income statement, which leaves a
  // DISTRIBUIDOR out. So is a DISTRIBUIDO (a share of an apportionment, an
  // entry a distribution or one cheque paid, a difference's line): a copy is
  // paid by nothing of the group, and as DISTRIBUIDO it would stay out of the
  // account balances and statements even once paid from the account.
  const QString tipoLancamento = textoCampo("Tipolancamento");
  const QString palavra = tipoLancamento.trimmed().toUpper();
  const QString lancamento =
      palavra == u"DISTRIBUIDOR" || palavra == u"DISTRIBUIDO" ? QStringLiteral("NORMAL") : tipoLancamento;
  const qint64 origem = textoCampo("recno").toLongLong();
  try {
    ExecutaLancamento(
        [&] {
          // The entry as stored now (the archive's in the archive view), under
          // its lock: the copies take its company, person, centre, plan, form
          // and account, its document, amount, due and issue dates, number,
          // invoice, history, kind (as an open one of its family) and entry
          // kind as the list read them, so one another workstation deleted or
          // changed since (a register row renamed there is renamed on its
          // entries too) is not copied under names no register holds, nor at
          // an amount, from a date, under a kind or with texts it no longer
          // has.
          TZQuery gravado(sessao_.Rede);
          if (!AbreConsultaParametros(&gravado, sessao_.Rede,
                                      QStringLiteral("select empresa,cliente,custosecundario,custoprincipal,"
                                                     "formapagamento,clienteconta,documento,valorprevisto,"
                                                     "datavencimento,datadocumento,numerodocumento,nf,historico,tipo,"
                                                     "tipolancamento from ") +
                                          TabelaDaVista(estado_.Arquivo) +
                                          QStringLiteral(" where recno=:recno for update"),
                                      {{QStringLiteral("recno"), origem}}) ||
              gravado.IsEmpty())
            throw EDatabaseError(QStringLiteral("o lançamento [") + o.Documento +
                                 QStringLiteral("] foi excluído em outra estação; nada foi gravado !!!"));
          const auto dia = [](const QDate& D) { return D.isValid() ? D.toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
          const auto diaGravado = [&gravado, &dia](int Coluna) {
            const TField* f = gravado.Fields(Coluna);
            return dia(f->IsNull() ? QDate() : f->Value().toDate());
          };
          const std::pair<const char*, QString> lidos[] = {
              {"a empresa", empresa},
              {"o cliente / fornecedor", cliente},
              {"o plano de contas", secundario},
              {"o centro de resultado", principal},
              {"a forma de pagamento", forma},
              {"a conta corrente", conta},
              {"o documento", o.Documento},
              {"o valor previsto", TextoDinheiro(ArredondaDinheiro(o.Previsto))},
              {"o vencimento", dia(o.Vencimento)},
              {"a emissão", dia(o.Emissao)},
              {"o número do documento", o.NumeroDocumento},
              {"a nota fiscal", nf},
              {"o histórico", o.Historico},
              {"o tipo", TipoEmAberto(o.Tipo)},
              {"o tipo de lançamento", tipoLancamento}};
          const QString gravados[] = {
              gravado.Fields(0)->AsString(),
              gravado.Fields(1)->AsString(),
              gravado.Fields(2)->AsString(),
              gravado.Fields(3)->AsString(),
              gravado.Fields(4)->AsString(),
              gravado.Fields(5)->AsString(),
              gravado.Fields(6)->AsString(),
              TextoDinheiro(ArredondaDinheiro(Currency(gravado.Fields(7)->IsNull() ? 0.0 : gravado.Fields(7)->AsFloat()))),
              diaGravado(8),
              diaGravado(9),
              gravado.Fields(10)->AsString(),
              gravado.Fields(11)->AsString(),
              gravado.Fields(12)->AsString(),
              TipoEmAberto(gravado.Fields(13)->AsString()),
              gravado.Fields(14)->AsString()};
          for (int i = 0; i < int(std::size(lidos)); ++i) {
            const QString& gravada = gravados[i];
            if (gravada != lidos[i].second)
              throw EDatabaseError(
                  TextoColunaMudadaDoLancamento(o.Documento, lidos[i].first, lidos[i].second, gravada));
          }
          const QDateTime agora = DateTimeToQDateTime(AgoraServidor(sessao_.Rede).DataHora);
          for (const CopiaClone& c : copias)
            insereComId(
                QStringLiteral("insert into recpag (empresa,cliente,documento,datadocumento,datavencimento,"
                               "valorprevisto,datacompetencia,datahoraatualizado,operador,valororiginal,conciliado,tipo,"
                               "custosecundario,custoprincipal,historico,formapagamento,clienteconta,tipolancamento,nf,"
                               "numerodocumento) values (:empresa,:cliente,:documento,:emissao,:vencimento,:valor,"
                               ":vencimento,:agora,:operador,:valor,'NÃO',:tipo,:secundario,:principal,:historico,"
                               ":forma,:conta,:lancamento,:nf,:numero)"),
                {{QStringLiteral("empresa"), empresa},
                 {QStringLiteral("cliente"), cliente},
                 {QStringLiteral("documento"), c.Documento},
                 {QStringLiteral("emissao"), c.Emissao.isValid() ? QVariant(c.Emissao) : QVariant()},
                 {QStringLiteral("vencimento"), c.Vencimento.isValid() ? QVariant(c.Vencimento) : QVariant()},
                 {QStringLiteral("valor"), double(c.Previsto)},
                 {QStringLiteral("agora"), agora},
                 {QStringLiteral("operador"), sessao_.Apelido()},
                 {QStringLiteral("tipo"), c.Tipo},
                 {QStringLiteral("secundario"), secundario},
                 {QStringLiteral("principal"), principal},
                 {QStringLiteral("historico"), c.Historico},
                 {QStringLiteral("forma"), forma},
                 {QStringLiteral("conta"), conta},
                 {QStringLiteral("lancamento"), lancamento},
                 {QStringLiteral("nf"), nf},
                 {QStringLiteral("numero"), c.NumeroDocumento}});
        },
        sessao_.Rede);
  } catch (const EDatabaseError& e) {
    MostraMensagem(sessao_.Apelido() + QStringLiteral(", não foi possível gravar os clones, nada foi gravado !!!\r\n\r\n") +
                       e.Message(),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return -1;
  }
  return int(copias.size());
}

bool TCprArquivos::MarcaHistoricos(const QString& Texto) {
  const PedidoLista p = estado_.Pedido(estado_.OrdemLista);
  ParametrosSql parametros = p.Parametros;
  parametros.append({QStringLiteral("cprTexto"), Texto});
  const QString tabela = p.Arquivo ? QStringLiteral("hstconta") : QStringLiteral("recpag");
  try {
    ExecutaLancamento(
        [&] {
          ExecutaSqlLancamento(QStringLiteral("update ") + tabela +
                                   QStringLiteral(" set historico=case when coalesce(historico,'')='' then :cprTexto "
                                                  "else concat(historico,'\\r\\n',:cprTexto) end where ") +
                                   CondicaoDasLinhas(p),
                               parametros, sessao_.Rede);
        },
        sessao_.Rede);
  } catch (const EDatabaseError& e) {
    MostraMensagem(sessao_.Apelido() + QStringLiteral(", não foi possível marcar os históricos !!!\r\n\r\n") + e.Message(),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return false;
  }
  return true;
}
