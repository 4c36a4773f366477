#include "finance/CprLancarComissao.h"

#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "common/core/Dinheiro.h"
#include "finance/CprDB.h"
#include "finance/SessaoFinanceiro.h"
#include "finance/SituacaoLancamento.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"

OrigemComissao LeOrigemComissao(const SessaoFinanceiro& S, qint64 Recno, bool Arquivo) {
  OrigemComissao o;
  o.Arquivo = Arquivo;
  TZQuery q(S.Rede);
  if (!AbreConsultaParametros(&q, S.Rede,
                              QStringLiteral("select recno,empresa,documento,datapagamento,valorprevisto from ") +
                                  (Arquivo ? QStringLiteral("hstconta") : QStringLiteral("recpag")) +
                                  QStringLiteral(" where recno=:recno"),
                              {{QStringLiteral("recno"), Recno}}) ||
      q.IsEmpty())
    return o;
  o.Recno = q.Fields(0)->AsLargeInt();
  o.Empresa = q.Fields(1)->AsString();
  o.Documento = q.Fields(2)->AsString();
  if (!q.Fields(3)->IsNull()) o.Pagamento = q.Fields(3)->Value().toDate();
  o.Base = q.Fields(4)->IsNull() ? 0.0 : q.Fields(4)->AsFloat();
  return o;
}

ComissaoNova PreparaComissao(const SessaoFinanceiro& S, const OrigemComissao& O, const QDate& Hoje) {
  const PadroesFinanceiro p = LePadroesFinanceiro(S.Rede);
  ComissaoNova c;
  c.CustoSecundario = p.ComissaoSecundario;
  c.CustoPrincipal = p.ComissaoPrincipal;
  c.ClienteConta = p.ComissaoConta;
  c.FormaPagamento = p.ComissaoForma;
  // The settings' launch type is not taken: a commission starts "NORMAL".
  c.TipoLancamento = QStringLiteral("NORMAL");
  if (O.Pagamento.isValid()) c.Conciliado = QStringLiteral("NÃO");
  c.Empresa = O.Empresa;
  c.Documento = O.Documento;
  c.Origem = O.Recno;
  c.OrigemArquivo = O.Arquivo;
  c.Emissao = c.Vencimento = c.Pagamento = Hoje;
  return c;
}

namespace {

// " já existe comissão para ..." when the seller has a commission on the
// document already (empty when not); with Trava, read under lock inside the
// caller's posting.
QString comissaoExistente(const SessaoFinanceiro& S, const QString& Vendedor, const QString& Empresa,
                          const QString& Documento, bool Trava) {
  if (Vendedor.trimmed().isEmpty()) return {};
  TZQuery q(S.Rede);
  // The document's own company: another company numbers its documents alike.
  if (!AbreConsultaParametros(&q, S.Rede,
                              QStringLiteral("select recno,cliente from recpag where cliente=:cliente and "
                                             "documento=:documento and coalesce(empresa,'')=coalesce(:empresa,'') "
                                             "limit 0,1") +
                                  (Trava ? QStringLiteral(" for update") : QString()),
                              {{QStringLiteral("cliente"), Vendedor},
                               {QStringLiteral("documento"), Documento},
                               {QStringLiteral("empresa"), Empresa}}) ||
      q.IsEmpty())
    return {};
  return QStringLiteral(" já existe comissão para ") + q.Fields(1)->AsString() + QStringLiteral(" no registro [") +
         q.Fields(0)->AsString() + QStringLiteral("] com este número de documento. Impossível realizar tarefa !!!");
}

}  // namespace

QString ComissaoJaExiste(const SessaoFinanceiro& S, const QString& Vendedor, const QString& Empresa,
                         const QString& Documento) {
  const QString m = comissaoExistente(S, Vendedor, Empresa, Documento, false);
  return m.isEmpty() ? m : S.Apelido() + m;
}

RecusaComissao GravaComissao(const SessaoFinanceiro& S, const ComissaoNova& C, Currency Base, const QDate& Hoje) {
  const bool pago = C.Pagamento.isValid();
  ComissaoDigitada d;
  d.Conciliado = C.Conciliado;
  d.ClienteConta = C.ClienteConta;
  d.Cliente = C.Cliente;
  d.TipoLancamento = C.TipoLancamento;
  d.FormaPagamento = C.FormaPagamento;
  d.CustoSecundario = C.CustoSecundario;
  d.CustoPrincipal = C.CustoPrincipal;
  d.Documento = C.Emissao;
  d.Vencimento = C.Vencimento;
  d.Pagamento = C.Pagamento;
  d.Previsto = C.Previsto;
  d.Real = pago ? C.Previsto : Currency(0.0);
  d.Base = Base;
  const RecusaComissao r = ConfereComissao(d, Hoje);
  if (!r.Texto.isEmpty()) return r;
  QString existe, mudanca, sumido, focoSumido;
  ExecutaLancamento(
      [&] {
        existe.clear();
        mudanca.clear();
        sumido.clear();
        // The centre, plan, form and account picked from the lists the dialog
        // read when it opened, as stored now: another workstation may have
        // deleted, renamed, disabled or moved one to the revenue side since,
        // and the commission would be stored under a name no register holds.
        sumido = CentroSumidoNoLancamento(S.Rede, false, C.CustoPrincipal, C.CustoSecundario);
        focoSumido = sumido.startsWith(QLatin1String("Plano")) ? QStringLiteral("DblSecundario")
                                                               : QStringLiteral("DblPrincipal");
        if (sumido.isEmpty() &&
            !CadastroNoLancamento(S.Rede, QStringLiteral("select 1 from formapag where descricao=:valor"),
                                  C.FormaPagamento)) {
          sumido = QStringLiteral("a forma de pagamento [") + C.FormaPagamento +
                   QStringLiteral("] foi excluída ou alterada em outra estação: nada foi gravado !!!");
          focoSumido = QStringLiteral("DblForma");
        }
        if (sumido.isEmpty() &&
            !CadastroNoLancamento(
                S.Rede, QStringLiteral("select 1 from conta where clienteconta=:valor and coalesce(ativa,'')<>'N'"),
                C.ClienteConta)) {
          sumido = QStringLiteral("a conta [") + C.ClienteConta +
                   QStringLiteral("] foi excluída ou desativada em outra estação: nada foi gravado !!!");
          focoSumido = QStringLiteral("DBlConta");
        }
        // The dialog offers the common accounts only: one another workstation
        // made an investment or confidential account since the list was read (or
        // a settings default of such an account) would have the commission drawn
        // from an account the list never shows.
        if (sumido.isEmpty() &&
            !CadastroNoLancamento(
                S.Rede,
                QStringLiteral("select 1 from conta where clienteconta=:valor and coalesce(nullif(tipo,''),'C')='C'"),
                C.ClienteConta)) {
          sumido =
              QStringLiteral("a conta [") + C.ClienteConta +
              QStringLiteral("] não é uma conta comum, a única de onde se saca uma comissão: nada foi gravado !!!");
          focoSumido = QStringLiteral("DBlConta");
        }
        if (!sumido.isEmpty()) return;
        // The rate was applied to the source's expected amount as the dialog
        // read it: a source deleted or changed at another workstation since
        // is not given a commission on the old amount.
        if (C.Origem != 0) {
          SituacaoLancamento agora = LeSituacaoLancamento(S.Rede, C.Origem, true, C.OrigemArquivo);
          SituacaoLancamento lida = agora;
          lida.Recno = C.Origem;
          lida.Documento = C.Documento;
          lida.Previsto = ArredondaDinheiro(Base);
          agora.Previsto = ArredondaDinheiro(agora.Previsto);
          mudanca = MudancaDoLancamento(lida, agora);
          // Its document too, the link of the account and its commissions, and
          // its company, whose the commission is: one another workstation
          // changed since would leave the commission tied to no account.
          if (mudanca.isEmpty())
            mudanca = ColunasMudadasDoLancamento(
                S.Rede, C.Origem, C.Documento,
                {{"documento", "o documento", C.Documento}, {"empresa", "a empresa", C.Empresa}}, C.OrigemArquivo);
          if (!mudanca.isEmpty()) return;
        }
        // Checked again under lock: another workstation may have posted the
        // seller's commission on this document since the dialog checked it.
        existe = comissaoExistente(S, C.Cliente, C.Empresa, C.Documento, true);
        if (!existe.isEmpty()) return;
        const QDateTime agora = DateTimeToQDateTime(AgoraServidor(S.Rede).DataHora);
        InsereRecPagComId(
            S.Rede,
            QStringLiteral("insert into recpag (empresa,tipo,custosecundario,custoprincipal,tipolancamento,clienteconta,"
                           "formapagamento,documento,datadocumento,cliente,datavencimento,valorprevisto,datapagamento,"
                           "valorreal,conciliado,historico,numerodocumento,datahoraatualizado,operador,valororiginal) "
                           "values (:empresa,:tipo,:secundario,:principal,:lancamento,:conta,:forma,:documento,:emissao,"
                           ":cliente,:vencimento,:previsto,:pagamento,:real,:conciliado,:historico,:numero,:agora,"
                           ":operador,:previsto)"),
            {{QStringLiteral("empresa"), C.Empresa},
             {QStringLiteral("tipo"), pago ? QStringLiteral("6") : QStringLiteral("5")},
             {QStringLiteral("secundario"), C.CustoSecundario},
             {QStringLiteral("principal"), C.CustoPrincipal},
             {QStringLiteral("lancamento"), C.TipoLancamento},
             {QStringLiteral("conta"), C.ClienteConta},
             {QStringLiteral("forma"), C.FormaPagamento},
             {QStringLiteral("documento"), C.Documento},
             {QStringLiteral("emissao"), C.Emissao},
             {QStringLiteral("cliente"), C.Cliente},
             {QStringLiteral("vencimento"), C.Vencimento},
             {QStringLiteral("previsto"), double(C.Previsto)},
             {QStringLiteral("pagamento"), pago ? QVariant(C.Pagamento) : QVariant()},
             {QStringLiteral("real"), pago ? double(C.Previsto) : 0.0},
             // Reconciled or not, as every entry the accounts list saves: a blank
             // word would leave an open commission out of the account balances.
             {QStringLiteral("conciliado"), C.Conciliado.trimmed() == u"SIM" ? QStringLiteral("SIM") : QStringLiteral("NÃO")},
             {QStringLiteral("historico"), C.Historico},
             {QStringLiteral("numero"), C.NumeroDocumento},
             {QStringLiteral("agora"), agora},
             {QStringLiteral("operador"), S.Apelido()}});
      },
      S.Rede);
  if (!sumido.isEmpty()) return {QStringLiteral(", ") + sumido, focoSumido};
  if (!mudanca.isEmpty()) return {QStringLiteral(", ") + mudanca, QStringLiteral("Percentual")};
  if (!existe.isEmpty()) return {existe, QStringLiteral("CbVendedor")};
  return {};
}
