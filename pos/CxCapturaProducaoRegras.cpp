#include "pos/CxCapturaProducaoRegras.h"

#include <QCoreApplication>

#include "app/core/FrmVariaveis_Venda.h"
#include "app/core/SessaoCaixa.h"
#include "common/core/EntradasDoDocumento.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "pos/CxArq.h"
#include "pos/CxCaixaCapturaComum.h"
#include "pos/CxCaixaCapturaRegras.h"
#include "pos/CxCaixaImpComum.h"
#include "pos/CxOrdemCapturadaRegras.h"

namespace {

using captura::q;

void atencaoProducao(const SessaoCaixa& S, const QString& Texto, const QString& Titulo = QStringLiteral("Atenção")) {
  captura::Atencao(S, Texto, Titulo);
}

// A line in a related unit comes with the units one of it holds (a box of 12).
const char* const kCopiadosProducao[] = {"codigo",  "codigofornecedor", "descricao",  "detalhada",   "unidade",
                                         "TOTAL",   "PRECOVENDA",       "VLDESCONTO", "VLACRESCIMO", "QTDE",
                                         "qtderelacionada", "sittrib",  "DESCONTO",   "ACRESCIMO",   "numero"};

// The condition of a date field, added to Sql; false (told) when the date is wrong.
bool dataProducao(const QString& Apelido, const QString& Texto, const QString& Rotulo, const QString& Operador,
                  QString& Condicao) {
  if (InteiroDoTexto(SoNumeros(Texto.left(2))).value_or(0) <= 0) return true;
  try {
    ValidaData(Apelido, Texto, Rotulo);
  } catch (const EAbort&) {
    return false;
  }
  Condicao += (Condicao.isEmpty() ? QString() : QStringLiteral(" and ")) + QStringLiteral(" data") + Operador +
              DataSql(Texto);
  return true;
}

// Only the window's company's production orders: a row of another company or of
// another kind (a stock count keeps its rows in the same table) is never copied.
QString DaEmpresaProducao(const QString& Empresa) {
  return QStringLiteral("empresa=") + q(Empresa) + QStringLiteral(" and tipo=") + q(QStringLiteral("Z"));
}

}  // namespace

QString SemRecebimentoProducao() {
  // A receivable or till movement of another order whose number begins with
  // this one's is not this order's. An order paid in cash while the till sends
  // no cash to the receivables has only its till movements.
  QString r;
  for (const char* tabela : {"recpag", "caixa"}) {
    const QString t = QString::fromLatin1(tabela);
    r += QStringLiteral(" and not exists (select 1 from ") + t + QStringLiteral(" where ") + t +
         QStringLiteral(".Empresa=producao.empresa and ") +
         CondicaoEntradasDaExpressao(t + QStringLiteral(".Documento"), QStringLiteral("producao.numero")) + u')';
  }
  return r;
}

QString SqlListaProducao(const QString& Empresa) {
  return QStringLiteral("select * from producao where ") + DaEmpresaProducao(Empresa) + SemRecebimentoProducao() +
         QStringLiteral(" order by recno");
}

bool ExisteProducaoPendente(const SessaoCaixa& S) {
  if (!PegaValorSql(QStringLiteral("select recno from producao where Empresa=") + q(S.Empresa) +
                        QStringLiteral(" and Tipo=") + q(QStringLiteral("z")) + QStringLiteral(" limit 0,1"),
                    S.Rede)
           .isEmpty())
    return true;
  atencaoProducao(
      S, QStringLiteral(", Não existe Nenhum Ordem de produção pendente de gerar pagamento para capturar !!!"));
  return false;
}

bool CaixaVazioParaProducao(const SessaoCaixa& S, bool ItensNaTela) {
  if (!ItensNaTela) return true;
  atencaoProducao(
      S,
      QStringLiteral(", não é possivel capturar ordem de Produção pois existem itens pendentes na tela. Conclua "
                     "primeiro a venda ou exclua os itens pendentes e então volte a capturar a Ordem de "
                     "Produção."),
      QStringLiteral("Operação Incorreta !!!"));
  return false;
}

QString CompletaNumeroProducao(const QString& Texto) {
  const int barra = Texto.indexOf(u'/');
  if (Texto.contains(QLatin1String("OP")) || barra < 0) return Texto;
  return QStringLiteral("OP-") + CompletaZeros(InteiroDoTexto(Texto.left(barra)).value_or(0), 8) + Texto.mid(barra, 3);
}

QString SqlBuscaNumeroProducao(const QString& Empresa, const QString& Numero) {
  return QStringLiteral("select * from producao where ") + DaEmpresaProducao(Empresa) + QStringLiteral(" and numero=") +
         q(Numero) + SemRecebimentoProducao();
}

bool SqlBuscaClienteProducao(const SessaoCaixa& S, const QString& Numero, const QString& Cliente, const QString& Inicio,
                             const QString& Fim, QString& Sql, int& Campo) {
  Campo = 1;
  if (Numero.trimmed().isEmpty() && Cliente.trimmed().isEmpty()) {
    atencaoProducao(S, QStringLiteral(", é necessário definir um Número ou o Nome do Cliente !!!"));
    return false;
  }
  QString condicao;
  if (!Cliente.trimmed().isEmpty())
    condicao = QStringLiteral("cliente like ") + q(Cliente.trimmed() + u'%');
  Campo = 3;
  if (!dataProducao(S.Apelido(), Inicio, QStringLiteral("a data Início"), QStringLiteral(">="), condicao)) return false;
  Campo = 4;
  if (!dataProducao(S.Apelido(), Fim, QStringLiteral("a data Fim"), QStringLiteral("<="), condicao)) return false;
  if (condicao.isEmpty()) {
    // A number alone is searched with Enter in its own field.
    Campo = 1;
    atencaoProducao(
        S, QStringLiteral(", para pesquisar por Cliente e datas defina o Cliente ou as datas; para o Número tecle "
                          "Enter sobre ele !!!"));
    return false;
  }
  Sql = QStringLiteral("select * from producao where ") + DaEmpresaProducao(S.Empresa) + QStringLiteral(" and ") +
        condicao + SemRecebimentoProducao() +
        QStringLiteral(" order by numero");
  Campo = 0;
  return true;
}

OrdemProducao LeOrdemProducao(TDataSet& VendaX) {
  OrdemProducao o;
  if (!VendaX.Active() || VendaX.IsEmpty()) return o;
  o.Numero = captura::Txt(VendaX, QStringLiteral("numero"));
  o.Empresa = captura::Txt(VendaX, QStringLiteral("empresa"));
  o.Cliente = captura::Txt(VendaX, QStringLiteral("cliente"));
  o.Vendedor = captura::Txt(VendaX, QStringLiteral("vendedor"));
  o.Data = captura::Data(VendaX, QStringLiteral("data"));
  o.Observacao = captura::Txt(VendaX, QStringLiteral("observacao"));
  o.Total = captura::Num(VendaX, QStringLiteral("total"));
  o.DescontoTotal = captura::Num(VendaX, QStringLiteral("descontototal"));
  return o;
}

void AvisaProducaoNaoEncontrada(const SessaoCaixa& S, const QString& Numero) {
  atencaoProducao(S,
                  QStringLiteral(", Número: ") + S.Empresa + u' ' + Numero + QStringLiteral(" não foi Encontrado !!!"));
}

bool ConfirmaProducao(const SessaoCaixa& S, const OrdemProducao& Op) {
  return MostraMensagem(S.Apelido() + QStringLiteral(", a Ordem de Produção a ser capturada pertence a [") +
                            Op.Cliente + QStringLiteral("] no valor de [") +
                            FloatToStrF(Op.Total, TFloatFormat::ffNumber, 15, 2) + QStringLiteral("] ?"),
                        QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) == u"SIM";
}

bool CopiaOrdemProducao(TCaixaDb& Db, TVendaEmCurso& Venda, const OrdemProducao& Op, const QString& OrdemItens) {
  const SessaoCaixa& S = Db.Sessao();
  // What the payment will find unchanged, read before the items it copies: an
  // item the office adds in between makes the payment refuse the order read,
  // never pass it short of that item.
  const QString versao = VersaoOrdemProducao(S.Rede, Op.Empresa, Op.Numero);
  TZQuery itens(S.Rede);
  AbreConsulta(&itens, S.Rede,
               QStringLiteral("select * from produtos where Numero=") + q(Op.Numero) + QStringLiteral(" and Empresa=") +
                   q(Op.Empresa) + QStringLiteral(" order by recno"));
  if (itens.IsEmpty()) {
    atencaoProducao(
        S, QStringLiteral(", não existem itens na Ordem de Produção Número = [") + Op.Numero + QStringLiteral("] !!!"),
        QStringLiteral("Atenção !!!"));
    return false;
  }
  Venda.NumeroCapturado = Op.Numero;
  Venda.DataCapturada = Op.Data;
  Venda.Cliente = Op.Cliente;
  Venda.Vendedor = Op.Vendedor;
  // With its header as the list showed it (what the sale carries).
  Venda.VersaoCapturada =
      versao.isEmpty() ? versao
                       : versao + u'#' + CabecalhoOrdemCapturada(Op.Cliente, Op.Vendedor, QString(), Op.Observacao,
                                                                 Op.DescontoTotal);
  captura::Registra(S, QStringLiteral("CAPTURA OP"), QStringLiteral("ORDEM DE PRODUÇÃO NÚMERO = ") + Op.Numero);
  captura::GravaCabecalho(S, QStringLiteral("desconto=") + q(NumeroSql(Op.DescontoTotal)) +
                                 QStringLiteral(",observacoes=") + q(Op.Observacao));
  captura::CopiaItens c;
  c.Preenche = [&S](TDataSet& Item, TDataSet& Linha) {
    const QString tipo =
        PegaValorSql(QStringLiteral("select tipoproduto from estoque where codigo=") +
                         q(recibo::Txt(Item, QStringLiteral("codigo"))) + QStringLiteral(" and empresa=") +
                         q(recibo::Txt(Item, QStringLiteral("empresa"))) + QStringLiteral(" limit 0,1"),
                     S.Rede);
    captura::CopiaColunas(Item, Linha, kCopiadosProducao);
    Linha.FieldByName(QStringLiteral("tipo"))->SetAsString(QStringLiteral("C"));
    Linha.FieldByName(QStringLiteral("tipoproduto"))
        ->SetAsString(tipo.isEmpty() ? QStringLiteral("P") : tipo.left(1).toUpper());
  };
  try {
    captura::CopiaItensParaCaixa(Db, itens, OrdemItens, c);
  } catch (...) {
    // Stopped at an item by the item rules: the lines copied before it stay on
    // the till, and the sale gives the order's discount only up to their value,
    // never owing less than nothing.
    TZQuery copiadas(S.Local);
    AbreConsultaParametros(&copiadas, S.Local,
                           QStringLiteral("select coalesce(sum(total),0) from ") +
                               S.TabelaMaquina(QStringLiteral("itbalcao")) +
                               QStringLiteral(" where numero=:n and coalesce(imprimiu,'')<>'E'"),
                           {{QStringLiteral("n"), Op.Numero}});
    const Currency fica = DescontoQueFica(Currency(Op.DescontoTotal), Currency(copiadas.Fields(0)->AsFloat()));
    if (fica != Currency())
      ExecutaSqlLancamento(QStringLiteral("update ") + recibo::TabelaBalcao(S) + QStringLiteral(" set desconto=:d"),
                           {{QStringLiteral("d"), double(Currency(Op.DescontoTotal) - fica)}}, S.Local);
    throw;
  }
  return true;
}
