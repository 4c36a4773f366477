#include "finance/CprBaixaUnica.h"

#include <algorithm>
#include <iterator>

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "finance/CprDB.h"
#include "finance/CprRecibo.h"
#include "finance/SessaoFinanceiro.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"

namespace {
// The registers a cheque's destination is picked from: the suppliers, the
// sellers still employed and the referrers.
struct ListaDestino {
  const char *Tabela, *Coluna, *Condicao;
};
constexpr ListaDestino kDestinos[] = {{"fornec", "fantasia", "1=1"},
                                      {"vendedor", "nome", "(demissao='' or demissao is null)"},
                                      {"indica", "indicacao", "1=1"}};
}  // namespace

QStringList DestinosBaixaUnica(const SessaoFinanceiro& S) {
  QStringList r{QString()};
  for (const ListaDestino& d : kDestinos) {
    TZQuery q(S.Rede);
    if (!AbreConsulta(&q, S.Rede,
                      QStringLiteral("select %1 from %2 where %3 order by %1")
                          .arg(QLatin1String(d.Coluna), QLatin1String(d.Tabela), QLatin1String(d.Condicao))))
      continue;
    for (q.First(); !q.Eof(); q.Next()) {
      const QString n = q.Fields(0)->AsString();
      if (!n.trimmed().isEmpty()) r << n;
    }
  }
  return r;
}

QString TipoBaixaUnica(const QString& TipoConta) {
  const QString t = TipoConta.trimmed();
  return t == u"5" || t == u"6" ? QStringLiteral("6") : QStringLiteral("3");
}

namespace {
// The accounts the dialog's list offers: active, not investments.
// (A kind of two letters holding "I" is an investment too, as SqlContaSemInvestimento reads it.)
constexpr const char* kContaDoCheque = "coalesce(ativa,'')<>'N' and coalesce(tipo,'') not like '%I%'";

// Whether Valor is a row of the lookup the dialog offers for its field (the
// table's Coluna under the list's own Condicao): the fields take typed text,
// and what the list does not hold is no account, form or centre of the shop.
// With Trava, read under a shared lock inside the posting.
bool naListaBaixaUnica(const SessaoFinanceiro& S, const char* Tabela, const char* Coluna, const char* Condicao,
                       const QString& Valor, bool Trava = false) {
  TZQuery q(S.Rede);
  return AbreConsultaParametros(&q, S.Rede,
                                QStringLiteral("select 1 from %1 where %2=:valor and %3 limit 1")
                                        .arg(QLatin1String(Tabela), QLatin1String(Coluna), QLatin1String(Condicao)) +
                                    (Trava ? QStringLiteral(" lock in share mode") : QString()),
                                {{QStringLiteral("valor"), Valor}}) &&
         !q.IsEmpty();
}
}  // namespace

RecusaBaixaUnica ConfereBaixaUnica(const SessaoFinanceiro& S, const PedidoBaixaUnica& P, const QStringList& Destinos) {
  if (!P.Pagamento.isValid())
    return {S.Apelido() + QStringLiteral(" a data do pagamento está Incorreta, por favor Verifique."),
            QStringLiteral("ChequeDataPagamento")};
  if (P.Fornecedor.trimmed().isEmpty() || !Destinos.contains(P.Fornecedor))
    return {QStringLiteral("Nome destino do cheque não encontrado !!!"), QStringLiteral("ChequeFornecedor")};
  if (P.Cheque.trimmed().isEmpty())
    return {QStringLiteral("Número do Cheque / Cartão não pode Ficar em Branco. !!!"), QStringLiteral("ChequeCartao")};
  if (P.Forma.trimmed().isEmpty())
    return {QStringLiteral("A Forma de Pagamento do Cheque tem que ser Preenchida !!!"),
            QStringLiteral("ChequeFormaPagamento")};
  // The payment bypasses the entries' posting rules: a form, centre, plan or
  // account typed that the lists do not offer would be stored on the payment
  // and on every row it settles (an account no balance shows, a centre or
  // plan no register holds, a line of its own in the income statement), and
  // a company the user does not see would hold the cheque.
  if (!naListaBaixaUnica(S, "formapag", "descricao", "1=1", P.Forma))
    return {QStringLiteral("A Forma de Pagamento do Cheque [") + P.Forma +
                QStringLiteral("] não está cadastrada, escolha uma da lista !!!"),
            QStringLiteral("ChequeFormaPagamento")};
  if (P.CustoPrincipal.trimmed().isEmpty() && S.ConfigRedeAtiva(QStringLiteral("principalobrigap")))
    return {QStringLiteral("Centro de Resultado não pode Ficar em Branco !!!"), QStringLiteral("ChequeCustoPrincipal")};
  if (const QString r = RecusaCentroForaDaLista(S.Rede, false, P.CustoPrincipal, false); !r.isEmpty())
    return {r + QStringLiteral(", escolha um da lista !!!"), QStringLiteral("ChequeCustoPrincipal")};
  if (P.CustoSecundario.trimmed().isEmpty() && S.ConfigRedeAtiva(QStringLiteral("secundarioobrigap")))
    return {QStringLiteral("Plano de Contas não pode Ficar em Branco !!!"), QStringLiteral("ChequeCustoSecundario")};
  if (const QString r = RecusaCentroForaDaLista(S.Rede, true, P.CustoSecundario, false); !r.isEmpty())
    return {r + QStringLiteral(", escolha um da lista !!!"), QStringLiteral("ChequeCustoSecundario")};
  if (P.Conta.trimmed().isEmpty())
    return {QStringLiteral("A conta do Cheque tem que ser Preenchida !!!"), QStringLiteral("ChequeConta")};
  if (!naListaBaixaUnica(S, "conta", "clienteconta", kContaDoCheque, P.Conta))
    return {QStringLiteral("A conta do Cheque [") + P.Conta +
                QStringLiteral("] não está cadastrada ou não está ativa, escolha uma da lista !!!"),
            QStringLiteral("ChequeConta")};
  if (P.Empresa.trimmed().isEmpty())
    return {QStringLiteral("Empresa do cheque deve ser preenchida !!!"), QStringLiteral("EmpresaChequeCb")};
  if (!S.EmpresasVisiveis.contains(P.Empresa))
    return {QStringLiteral("Empresa do cheque [") + P.Empresa +
                QStringLiteral("] não é uma das empresas que você pode ver, escolha uma da lista !!!"),
            QStringLiteral("EmpresaChequeCb")};
  return {};
}

QString LidasMudadasBaixaUnica(const SessaoFinanceiro& S, const PedidoBaixaUnica& P) {
  for (const SituacaoLancamento& lida : P.Lidas)
    if (const QString mudou = MudancaDoLancamento(lida, LeSituacaoLancamento(S.Rede, lida.Recno)); !mudou.isEmpty())
      return mudou;
  return {};
}

ResultadoBaixaUnica GravaBaixaUnica(const SessaoFinanceiro& S, const PedidoBaixaUnica& P, QString& Condicoes) {
  ResultadoBaixaUnica r;
  const QString marcas = S.TabelaMaquina(QStringLiteral("marca"));
  const QList<qint64> marcadas = RecnosMarcados(S);
  QList<SituacaoLancamento> lidas = P.Lidas;
  if (lidas.isEmpty())
    for (const qint64 recno : marcadas) {
      SituacaoLancamento l = LeSituacaoLancamento(S.Rede, recno);
      if (l.Recno != 0) lidas.append(l);
    }
  const QString conciliado = P.Conciliado ? QStringLiteral("SIM") : QStringLiteral("NÃO");
  const QString tipo = TipoBaixaUnica(P.TipoConta);
  try {
    ExecutaLancamento(
        [&] {
          r.Baixados.clear();
          // The cheque's company first, as the group's register holds it now (a
          // rename takes the company's row before the entries and forms of
          // payment naming it): renamed or deleted at another workstation since
          // the dialog listed it, the cheque would stand under no company.
          ExigeEmpresaDoGrupoNoLancamento(S.Rede, P.Empresa);
          // Its destination likewise, in the registers the dialog listed.
          if (std::none_of(std::begin(kDestinos), std::end(kDestinos), [&](const ListaDestino& d) {
                return naListaBaixaUnica(S, d.Tabela, d.Coluna, d.Condicao, P.Fornecedor, true);
              }))
            throw EDatabaseError(QStringLiteral("o destino do cheque [") + P.Fornecedor +
                                 QStringLiteral("] foi excluído ou alterado em outra estação: nada foi gravado !!!"));
          // The form, account, centre and plan the dialog's check found, read
          // again under lock: another workstation may have deleted, disabled
          // or moved one to the other side while the cheque was printed.
          if (!naListaBaixaUnica(S, "formapag", "descricao", "1=1", P.Forma, true))
            throw EDatabaseError(QStringLiteral("a forma de pagamento [") + P.Forma +
                                 QStringLiteral("] foi excluída ou alterada em outra estação: nada foi gravado !!!"));
          if (!naListaBaixaUnica(S, "conta", "clienteconta", kContaDoCheque, P.Conta, true))
            throw EDatabaseError(QStringLiteral("a conta [") + P.Conta +
                                 QStringLiteral("] foi excluída ou desativada em outra estação: nada foi gravado !!!"));
          if (const QString r = CentroSumidoNoLancamento(S.Rede, false, P.CustoPrincipal, P.CustoSecundario);
              !r.isEmpty())
            throw EDatabaseError(r);
          const QDateTime agora = DateTimeToQDateTime(AgoraServidor(S.Rede).DataHora);
          QString erro;
          const QString numero =
              ProximoNumeroConexao(SorteioFinanceiro(S), P.Empresa, QStringLiteral("DC"), QStringLiteral("recpag"), &erro);
          if (numero.isEmpty()) throw EDatabaseError(QStringLiteral("DC: ") + erro);
          r.Documento = numero + QStringLiteral("-D");
          r.Recno = InsereRecPagComId(
              S.Rede,
              QStringLiteral("insert into recpag (Empresa,cliente,DataPagamento,DataDocumento,Documento,DataVencimento,"
                             "ValorPrevisto,ValorReal,Conciliado,Tipo,CustoSecundario,CustoPrincipal,FormaPagamento,"
                             "NumeroDocumento,ClienteConta,TipoLancamento,Operador,DataHoraAtualizado,Historico) values "
                             "(:empresa,:cliente,:pagamento,:hoje,:documento,:pagamento,:valor,:valor,:conciliado,:tipo,"
                             ":secundario,:principal,:forma,:cheque,:conta,'DISTRIBUIDOR',:operador,:agora,:historico)"),
              {{QStringLiteral("empresa"), P.Empresa},
               {QStringLiteral("cliente"), P.Fornecedor},
               {QStringLiteral("pagamento"), P.Pagamento},
               {QStringLiteral("hoje"), agora.date()},
               {QStringLiteral("documento"), r.Documento},
               {QStringLiteral("valor"), double(P.Valor)},
               {QStringLiteral("conciliado"), conciliado},
               {QStringLiteral("tipo"), tipo},
               {QStringLiteral("secundario"), P.CustoSecundario},
               {QStringLiteral("principal"), P.CustoPrincipal},
               {QStringLiteral("forma"), P.Forma},
               {QStringLiteral("cheque"), P.Cheque},
               {QStringLiteral("conta"), P.Conta},
               {QStringLiteral("operador"), S.Apelido()},
               {QStringLiteral("agora"), agora},
               {QStringLiteral("historico"), QString(QStringLiteral("Ref: ") + P.Documentos)}});
          for (const SituacaoLancamento& lida : lidas) {
            // The row as the total was made of it: another workstation that
            // paid it (with another cheque, a settlement) or changed it since
            // leaves this payment to be made again on what it holds now.
            const SituacaoLancamento e = TravaLancamentoComoLido(S.Rede, lida);
            const qint64 recno = e.Recno;
            const bool pago = e.Real != Currency();
            ParametrosSql p = {{QStringLiteral("conta"), P.Conta},
                               {QStringLiteral("ref"), QString(QStringLiteral("Ref.") + r.Documento)},
                               {QStringLiteral("operador"), S.Apelido()},
                               {QStringLiteral("agora"), agora},
                               {QStringLiteral("tipo"), tipo},
                               {QStringLiteral("conciliado"), conciliado},
                               {QStringLiteral("recno"), recno}};
            QString sql = QStringLiteral("update recpag set clienteconta=:conta,TipoLancamento='DISTRIBUIDO',"
                                         "NumeroDocumento=:ref,operador=:operador,DataHoraAtualizado=:agora,tipo=:tipo,"
                                         "conciliado=:conciliado");
            if (!pago) {
              sql += QStringLiteral(",datapagamento=:pagamento,valorreal=valorprevisto");
              p.append({QStringLiteral("pagamento"), P.Pagamento});
            }
            ExecutaSqlLancamento(sql + QStringLiteral(" where recno=:recno"), p, S.Rede);
            r.Baixados.append(recno);
          }
          // The payment consumes the marks: the rows lose their grouping mark
          // with it (the table emptied below would leave it for good).
          ParametrosSql agrupadas;
          if (const QString tira = ComandoLimpaAgrupamento(marcadas, agrupadas); !tira.isEmpty())
            ExecutaSqlLancamento(tira, agrupadas, S.Rede);
          // In cloud mode the marks live on the shared database: emptied in the
          // same transaction; else on the workstation's own, right after it.
          if (S.Tmp == S.Rede) ExecutaSqlLancamento(QStringLiteral("delete from ") + marcas, {}, S.Rede);
        },
        S.Rede);
  } catch (const EDatabaseError& e) {
    r = {};
    r.Erro = e.Message();
    return r;
  }
  if (S.Tmp != S.Rede) ExecutaSql(QStringLiteral("delete from ") + marcas, S.Tmp, true);
  Condicoes += QStringLiteral(" or recno='") + QString::number(r.Recno) + u'\'';
  for (const qint64 n : r.Baixados) Condicoes += QStringLiteral(" or recno='") + QString::number(n) + u'\'';
  GravaLog(AutorFinanceiro(S), QStringLiteral("Cheque Multiplo"),
           QStringLiteral("Documento=") + r.Documento + QStringLiteral(" Cheque:") + P.Cheque +
               QStringLiteral(" Histórico ") + P.Documentos);
  return r;
}
