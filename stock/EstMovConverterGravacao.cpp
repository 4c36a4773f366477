// Writing a conversion: the numbers drawn first, then one posting that writes
// the new document with every effect of its items and what becomes of the
// source, then the notices and the success message. A failure anywhere in the
// posting (or "nenhum ítem atendeu") leaves every table as it was.
#include <algorithm>
#include <functional>

#include <QHash>
#include <QMap>
#include <QSet>

#include "common/core/CasasDecimais.h"
#include "common/core/Dinheiro.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/UntFuncoesGenericas_Reservas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoErro.h"
#include "platform/KvSysUtils.h"
#include "platform/KvCor.h"
#include "stock/EstMovConverterRegras.h"
#include "stock/EstMovConverter_Interno.h"
#include "stock/EstMovRegras.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/UntFuncoesEstoque_Custo.h"
#include "common/core/EntradasDoDocumento.h"

namespace {
bool& passoAPassoConversao() {
  static bool p = false;
  return p;
}
}  // namespace

namespace kv::teste {
void definePassoAPassoConversao(bool PassoAPasso) { passoAPassoConversao() = PassoAPasso; }
}  // namespace kv::teste

namespace convgrava {

using convmov::Insere;
using convmov::InsereLinhas;
using convmov::LeLinha;
using convmov::LeLinhas;
using convmov::LinhaLida;
using convmov::Valores;

// Raised inside the posting when no item was converted: everything goes back.
struct NenhumItem {};

// What one run of a conversion's posting gathers for after the commit.
struct Apurado {
  QStringList SemSaldo;    // the items left out for lack of stock (their messages)
  QStringList SemCusto;    // the items of a unit not registered: no cost update
  QStringList Logs;        // the log entries of the items left out
  void limpa() { *this = Apurado(); }
};

struct Contexto {
  const SessaoMovimento& S;
  const PedidoConversao& P;
  const ConversaoCatalogo& C;
  const OpcoesConversao& O;
  QString Numero, Empresa;  // the source's
  QString Marcas;           // the source's lines as the window opened (MarcasDosItens)
  // Draws the new document's numbers on the posting's connection. Each
  // writing calls it once the source is held and found still convertible:
  // a refusal before gives back nothing because nothing was drawn, and one
  // after (nothing attended) or a failure undoes the draw with the posting.
  std::function<void()> Numera;
  QString Texto() const { return QString::fromUtf8(C.Texto); }
  TZConnection* Rede() const { return S.Rede(); }
};

QString dataBr(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
QString textoFormatado(double v) { return FormatFloat(QStringLiteral("#,##0.00"), v); }

bool origemOrcamento(const Contexto& x) { return x.P.TipoOrigem == u"Orçamento"; }

// The success message of a conversion (none for a pre-order's).
QString mensagemSucesso(const Contexto& x, const QString& Novo) {
  const QString t = x.Texto();
  QString inicio;
  if (t == u"Pedido Cliente -> Venda") inicio = QStringLiteral("Pedido cliente (");
  else if (t.startsWith(QLatin1String("Reserva ->"))) inicio = QStringLiteral("Reserva (");
  else if (t == u"Pedido Cliente -> Simples Remessa") inicio = QStringLiteral("Pedido Cliente (");
  else if (t == u"Venda -> Simples Remessa") inicio = QStringLiteral("Venda (");
  else if (t.startsWith(QLatin1String("Pedido Fornecedor -"))) inicio = QStringLiteral("Pedido para Fornecedor (");
  else if (x.P.TipoOrigem == u"Orçamento") inicio = QStringLiteral("Orçamento (");
  else if (x.P.TipoOrigem == u"Nova Versão") inicio = QStringLiteral("Nova versão (");
  if (inicio.isEmpty()) return {};
  return inicio + x.Numero + QStringLiteral(") convertido para (") + Novo + u')';
}

// The stock company of an item: its Empresabaixa when filled, else its company.
QString empresaEstoque(const LinhaLida& i) {
  const QString b = i.Texto("empresabaixa").trimmed();
  return b.isEmpty() ? i.Texto("empresa") : b;
}

void movimentaSaldo(TZConnection* Rede, const QString& Empresa, const QString& Codigo, double Qtde,
                    const QString& Tipo) {
  const int dir = itensmov::direcaoDoCodigo(Tipo);
  if (dir == 0 || Qtde == 0) return;
  ExecutaSqlLancamento(QStringLiteral("update estoque set saldo=saldo+:q,atualizadodatahora=now() where codigo=:c and "
                                      "empresa=:e and coalesce(tipoproduto,'')<>'Serviço'"),
                       {{QStringLiteral("q"), dir * Qtde}, {QStringLiteral("c"), Codigo}, {QStringLiteral("e"), Empresa}},
                       Rede);
}

// The total of a new document (the conversion's formula) with its taxes
// computed by the movement tax routine over all its lines.
Currency totalConversao(const Contexto& x, const QString& TabelaDetalhe, const QString& Numero,
                        const QString& Cliente, Currency Acrescimo, Currency Desconto) {
  TZConnection* rede = x.Rede();
  QList<ItemTotalConversao> itens;
  for (const LinhaLida& l :
       LeLinhas(rede,
                QStringLiteral("select * from ") + NomeSqlSeguro(TabelaDetalhe) +
                    QStringLiteral(" where empresa=:e and numero=:n"),
                {{QStringLiteral("e"), x.Empresa}, {QStringLiteral("n"), Numero}})) {
    ItemTotalConversao i;
    i.Tipo = l.Texto("tipo");
    i.Total = l.Numero("total");
    i.ValorFrete = l.Numero("valorfrete");
    i.VlIpi = l.Numero("vlipi");
    i.IcmsSubstituicao = l.Numero("icmssubstituicao");
    i.Mva = l.Numero("mva");
    i.Detalhada = l.Texto("detalhada");
    itens << i;
  }
  const TotaisImpostos t =
      CalculaIcmsMovimento(TabelaDetalhe, Cliente, x.Empresa, Numero, double(Acrescimo), 0, QString(),
                           rede);
  const bool retido = ConfigRedeAtiva(QStringLiteral("CalcularIcmsRetido"), x.Empresa, rede);
  return TotalDaConversao(itens, Acrescimo, Desconto, Currency(), t.TotalIcmsST, retido);
}

// A purchase's cost and product data from one converted item (the item as
// written: its company, code, unit, quantity and price).
void atualizaCompra(const Contexto& x, const LinhaLida& Cab, const LinhaLida& Item, qint64 RecnoNovo,
                    const QString& Fornecedor, Apurado& A) {
  TZConnection* rede = x.Rede();
  const ConfiguracaoMovimento& cfg = x.S.Config;
  const QDate hoje = convmov::AgoraNoServidor(rede).date();
  if (cfg.CustoMudaValor && Item.Numero("precovenda") > 0) {
    const LinhaLida p =
        LeLinha(rede,
                QStringLiteral("select recno,empresa,codigo,unidade,tipoproduto,pis,cofins,customedio,precocusto,"
                               "saldo,precocustoantigo,atualizado from estoque where codigo=:c and empresa=:e and "
                               "coalesce(tipoproduto,'')<>'Serviço' for update"),
                {{QStringLiteral("c"), Item.Texto("codigo")}, {QStringLiteral("e"), Item.Texto("empresa")}});
    if (p.Achou) {
      bool temCusto = Item.Texto("unidade") == p.Texto("unidade");
      if (!temCusto)
        temCusto = LeLinha(rede, QStringLiteral("select recno from unidade where descricao=:d"),
                           {{QStringLiteral("d"), Item.Texto("unidade")}})
                       .Achou;
      if (!temCusto) {
        A.SemCusto << Item.Texto("codigo");
      } else {
        CabecalhoCusto cab;
        cab.Numero = Cab.Texto("numero");
        cab.Empresa = Cab.Texto("empresa");
        cab.Tipo = QString::fromLatin1(x.C.Tipo);
        cab.Data = dataBr(hoje);
        cab.Frete = Currency(Cab.Numero("frete"));
        cab.AcrescimoTotal = Currency(Cab.Numero("acrescimototal"));
        cab.Importacao = Currency(Cab.Numero("importacao"));
        cab.DescontoTotal = Currency(Cab.Numero("descontototal"));
        ItemCusto it;
        it.Tabela = QStringLiteral("vendadet");
        it.Tipo = QString::fromLatin1(x.C.Tipo);
        it.Data = cab.Data;
        it.Numero = Cab.Texto("numero");
        it.Codigo = Item.Texto("codigo");
        it.Empresa = Item.Texto("empresa");
        it.Recno = QString::number(RecnoNovo);
        it.Qtde = Item.Numero("qtde");
        it.QtdeRelacionada = Item.Numero("qtderelacionada");
        it.PrecoVenda = Currency(Item.Numero("precovenda"));
        it.Total = Currency(Item.Numero("total"));
        it.VlIpi = Currency(Item.Numero("vlipi"));
        it.VlDesconto = Currency(Item.Numero("vldesconto"));
        it.VlAcrescimo = Currency(Item.Numero("vlacrescimo"));
        it.Ipi = Item.Numero("ipi");
        it.Icms = Item.Numero("icms");
        it.IcmsSubstituicao = Item.Numero("icmssubstituicao");
        it.Mva = Item.Numero("mva");
        it.ItensDocumento = 1;
        const double unitario = double(
            TotalizaImpostosMovimento(cab, it, false, it.Qtde, it.Mva, p.Numero("pis"), p.Numero("cofins")));
        // The cost is per unit of the product: the average weighs the units
        // that came in (2 boxes of 12 bring 24).
        const double precocusto = p.Numero("precocusto"), customedio = p.Numero("customedio"),
                     saldo = p.Numero("saldo"),
                     qtde = Item.Numero("qtde") * itensmov::fatorEstoque(Item.Numero("qtderelacionada"));
        std::optional<double> medio;
        if (cfg.metodocalculocustomedio && saldo > 0)
          medio = (precocusto * (saldo - qtde) + qtde * unitario) / saldo;
        else if (precocusto == unitario) {
          if (customedio == 0) medio = unitario;
        } else if (customedio == 0 || precocusto <= 0)
          medio = unitario;
        else
          medio = Item.Valor("data").toDate() != hoje ? (customedio + unitario) / 2 : unitario;
        const QVariant recno = p.Valor("recno");
        if (medio)
          ExecutaSqlLancamento(QStringLiteral("update estoque set customedio=:c where recno=:r"),
                               {{QStringLiteral("c"), ArredondaQuatroCasas(*medio)}, {QStringLiteral("r"), recno}}, rede);
        AtualizaCustoKitPrima(p.Texto("empresa"), p.Texto("codigo"), unitario);
        if (!(p.Numero("precocustoantigo") != 0 && precocusto == unitario) &&
            p.Valor("atualizado").toDate() != hoje)
          ExecutaSqlLancamento(QStringLiteral("update estoque set precocustoantigo=precocusto,atualizado=curdate() "
                                              "where recno=:r"),
                               {{QStringLiteral("r"), recno}}, rede);
        ExecutaSqlLancamento(QStringLiteral("update estoque set precocusto=:c where recno=:r"),
                             {{QStringLiteral("c"), ArredondaQuatroCasas(unitario)}, {QStringLiteral("r"), recno}}, rede);
      }
    }
  }
  // The product data of a purchase.
  const LinhaLida p = LeLinha(rede, QStringLiteral("select recno from estoque where empresa=:e and codigo=:c"),
                              {{QStringLiteral("e"), empresaEstoque(Item)}, {QStringLiteral("c"), Item.Texto("codigo")}});
  if (!p.Achou) return;
  if (cfg.compraalteraestoquefornecedor && !Fornecedor.isEmpty())
    ExecutaSqlLancamento(QStringLiteral("update estoque set fornecedor=:f where recno=:r"),
                         {{QStringLiteral("f"), Fornecedor}, {QStringLiteral("r"), p.Valor("recno")}}, rede);
  // The purchase price per unit of the product, as the movement screen's
  // purchase writes it: a box of 12 at 96 costs 8 a unit.
  const double relacionada = Item.Numero("qtderelacionada");
  if (cfg.compramudavalor)
    ExecutaSqlLancamento(QStringLiteral("update estoque set precocompra=:p,atualizado=curdate(),validade=curdate() "
                                        "where recno=:r"),
                         {{QStringLiteral("p"), relacionada > 0 ? ArredondaDuasCasas(Item.Numero("precovenda") / relacionada)
                                                                : Item.Numero("precovenda")},
                          {QStringLiteral("r"), p.Valor("recno")}},
                         rede);
  else
    ExecutaSqlLancamento(QStringLiteral("update estoque set atualizado=curdate(),validade=curdate() where recno=:r"),
                         {{QStringLiteral("r"), p.Valor("recno")}}, rede);
}

// An entry of the document renamed in place whose whole name passes the
// column: the new number and its instalment suffix from the 15th character.
QString sufixoNoLugar(const QString& Novo, const QString& Documento) { return Novo + SufixoDaEntradaEm(Documento, 14); }

// The financial entries of the source moved to the new number: read locked,
// as stored now (a plain read inside the posting sees the snapshot, and an
// entry another workstation posted to the source since would stay under its
// number, the source gone).
void moveFinanceiro(const Contexto& x, const QString& Novo, const QString& NfOrigem) {
  TZConnection* rede = x.Rede();
  const bool pf = x.Numero.contains(QLatin1String("PF-"));
  const QString tipos = pf ? QStringLiteral(" and (tipo=1 or tipo=3)") : QStringLiteral(" and (tipo=0 or tipo=2 or tipo=4)");
  const QList<LinhaLida> entradas =
      LeLinhas(rede,
               QStringLiteral("select recno,documento from recpag where ") +
                   CondicaoEntradasDoDocumento(QStringLiteral("documento"), QStringLiteral("d")) +
                   QStringLiteral(" and empresa=:e") + tipos + QStringLiteral(" order by recno for update"),
               {{QStringLiteral("d"), x.Numero}, {QStringLiteral("e"), x.Empresa}});
  QStringList documentos;
  for (const LinhaLida& e : entradas) documentos << e.Texto("documento");
  const QStringList nomes = DocumentosNoNovoNumero(rede, x.Empresa, x.Numero, Novo, documentos, [&](const QString& velho) {
    if (pf) return Novo + SufixoDaEntradaEm(velho, 14);
    return Novo + (velho.contains(QLatin1String("-F")) ? SufixoDaEntrada(velho) : velho.left(4));
  });
  for (qsizetype i = 0; i < entradas.size(); ++i)
    ExecutaSqlLancamento(
        QStringLiteral("update recpag set nf=if(:limpa,'',nf),maquina=:m,documento=:d,operador=:o,"
                       "datahoraatualizado=now() where recno=:r"),
        {{QStringLiteral("limpa"), NfOrigem.trimmed().isEmpty() ? 1 : 0},
         {QStringLiteral("m"), x.S.Base.Maquina},
         {QStringLiteral("d"), nomes[i]},
         {QStringLiteral("o"), x.S.Apelido()},
         {QStringLiteral("r"), entradas[i].Valor("recno")}},
        rede);
}

// The item columns a copying conversion carries over as they stand.
const char* const kColunasItemCopia[] = {
    "icms", "qtderelacionada", "desconto", "vldesconto", "acrescimo", "vlacrescimo", "codigo", "sittrib",
    "natureza", "classificacaofiscal", "empresa", "empresabaixa", "ipi", "precovenda", "vlipi", "reducaobase",
    "descricao", "codigofornecedor", "icmssubstituicao", "mva", "unidade", "detalhada", "comissao", "vendedor",
    "vlcomissao", "piscst", "tipodecalculopis", "pisvbc", "pisppis", "pisvpis", "pisvaliqprod",
    "tipodecalculopisst", "pisstvbc", "pisstppis", "pisstvaliqprod", "pisstvpis", "tipodecalculocofins", "cofcst",
    "cofvbc", "cofpcofins", "cofvcofins", "cofvaliqprod", "tipodecalculocofinsst", "cofstvbc", "cofstpcofins",
    "cofstvcofins", "cofstvaliqprod", "vl_pis_ret", "vl_cofins_ret", "nat_bc_cred", "pis_nat_retencao",
    "cofins_nat_retencao"};

// The amounts of a line that belong to its whole quantity (its discount and
// surcharge, its IPI, its commission, and the bases and values of its PIS and
// COFINS, which a line with its codes filled keeps as stored and its note
// states): a part of the line converted takes its share of them, and the line
// left in the source the rest. Rates and values per unit stay as they are.
const char* const kValoresDaLinhaInteira[] = {"vldesconto", "vlacrescimo", "vlipi",        "vlcomissao",
                                              "pisvbc",     "pisvpis",     "pisstvbc",     "pisstvpis",
                                              "cofvbc",     "cofvcofins",  "cofstvbc",     "cofstvcofins",
                                              "vl_pis_ret", "vl_cofins_ret"};

// The share of the amount Coluna of the source line I that Qtde of its
// quantity takes, at the cent; the whole amount for the whole line.
double parteDaLinha(const LinhaLida& I, double Qtde, const char* Coluna) {
  return ParteDoValorDaQuantidade(I.Numero(Coluna), Qtde, I.Numero("qtde"));
}

// The discount value a line of Qtde units made of the source line I holds in a
// document of type Tipo. A consigned sale and a rental take theirs from each
// unit (and day), every other type from the whole line: 2,00 off each of 5
// consigned units is 10,00 off the sale's line, and 10,00 off 5 units of a
// quotation is 2,00 off each consigned unit.
double descontoNoTipo(const LinhaLida& I, double Qtde, const QString& Tipo) {
  const QString origem = I.Texto("tipo").trimmed().toUpper();
  const bool daOrigem = itensmov::descontoDeCadaUnidade(origem), noNovo = itensmov::descontoDeCadaUnidade(Tipo);
  const double valor = I.Numero("vldesconto");
  if (daOrigem == noNovo) return daOrigem ? valor : parteDaLinha(I, Qtde, "vldesconto");
  if (daOrigem) {
    const double dias = origem == u"L" ? std::max(1.0, I.Numero("dias")) : 1;
    return double(DinheiroVezes(Currency(valor), Qtde * dias));
  }
  return I.Numero("qtde") != 0 ? ArredondaQuatroCasas(valor / I.Numero("qtde")) : 0;
}

// The total of Qtde units of the source line I, its discount and surcharge
// shared as the line's total counts them.
double totalDaParte(const LinhaLida& I, double Qtde) {
  return double(TotalDaParte(Qtde, I.Numero("qtde"), I.Numero("precovenda"), I.Numero("total"),
                             I.Numero("vldesconto"), I.Numero("vlacrescimo")));
}

// The source's header (Colunas of it) locked by its row, number and company as
// the window read them: one another workstation switched to another company,
// or whose company it renamed (its items taking the new name), is no longer
// the document the window converts; its items, grid rows and entries would be
// looked for under the old name and left behind.
LinhaLida origemTravada(const Contexto& x, const QString& Colunas) {
  TZConnection* rede = x.Rede();
  const LinhaLida cab = LeLinha(rede,
                                QStringLiteral("select ") + Colunas + QStringLiteral(" from ") +
                                    NomeSqlSeguro(x.P.Tabela) +
                                    QStringLiteral(" where recno=:r and numero=:n and empresa=:e for update"),
                                {{QStringLiteral("r"), x.P.Recno}, {QStringLiteral("n"), x.Numero},
                                 {QStringLiteral("e"), x.Empresa}});
  if (cab.Achou) return cab;
  const LinhaLida agora = LeLinha(rede,
                                  QStringLiteral("select empresa from ") + NomeSqlSeguro(x.P.Tabela) +
                                      QStringLiteral(" where recno=:r and numero=:n for update"),
                                  {{QStringLiteral("r"), x.P.Recno}, {QStringLiteral("n"), x.Numero}});
  if (!agora.Achou) throw EDatabaseError(QStringLiteral("o movimento ") + x.Numero + QStringLiteral(" não existe mais"));
  throw EDatabaseError(QStringLiteral("o movimento ") + x.Numero + QStringLiteral(" não está mais na empresa [") +
                       x.Empresa + QStringLiteral("] (agora na empresa [") + agora.Texto("empresa") +
                       QStringLiteral("]): foi trocado de empresa em outra estação, feche a janela e converta de novo"));
}

// The nature of operation chosen for the new document (blank: the source's),
// held inside the posting: one deleted at another workstation since the window
// listed the natures is no code the document and its note may carry.
QString naturezaEscolhida(const Contexto& x) {
  const std::optional<QString> n = estmovdb::NaturezaDaTabela(x.Rede(), x.O.Cfop, true);
  if (!n)
    throw ERecusaLancamento(QStringLiteral("a Natureza da Operação [") + x.O.Cfop.trimmed() +
                            QStringLiteral("] não existe mais (excluída em outra estação), escolha outra"));
  return *n;
}

// ---------------------------------------------------------------------------
// A copying conversion
// ---------------------------------------------------------------------------

void escreveCopia(const Contexto& x, const QString& Novo, Apurado& A, qint64& RecnoNovo) {
  A.limpa();
  TZConnection* rede = x.Rede();
  const ConfiguracaoMovimento& cfg = x.S.Config;
  const QString tipo = QString::fromLatin1(x.C.Tipo);
  const QString tabCab = x.C.TabelasOs ? QStringLiteral("os") : QStringLiteral("venda");
  const QString tabDet = x.C.TabelasOs ? QStringLiteral("osdet") : QStringLiteral("vendadet");
  const QString detOrigem = x.P.Tabela.compare(QLatin1String("os"), Qt::CaseInsensitive) == 0
                                ? QStringLiteral("osdet")
                                : QStringLiteral("vendadet");
  const bool orcamento = origemOrcamento(x);
  const LinhaLida cab = origemTravada(x, QStringLiteral("*"));
  // A pre-order makes one single sale: the one made of it already (at another
  // workstation since the window's check too) is named in its nf, read on its
  // row locked here.
  const bool vendaUnica = x.Texto() == u"Pré-Pedido -> Venda Única";
  if (vendaUnica && cab.Texto("nf").startsWith(QLatin1String("VN")))
    throw ERecusaLancamento(QStringLiteral("o Pré-Pedido [") + x.Numero + QStringLiteral("] já foi convertido na venda [") +
                            cab.Texto("nf").trimmed() + QStringLiteral("]"));
  // 3. The items chosen.
  const QList<LinhaLida> itens = convmov::itensDaOrigem(rede, x.P.Itens);
  // Read after the header's lock, as stored now: lines another workstation
  // converted, marked or changed since the window opened (their marks cleared
  // by its conversion, the rest of a supplier's order left unmarked) are not
  // what this user chose to convert, and taken as they are now they would
  // convert the whole rest.
  if (convmov::MarcasDosItens(itens, x.Numero) != x.Marcas)
    throw EDatabaseError(QStringLiteral("os itens do movimento ") + x.Numero +
                         QStringLiteral(" foram alterados em outra estação depois que a janela os leu, feche a janela "
                                        "e converta de novo"));
  // A quotation's line converts at most what it holds: a quantity to convert
  // left above a quantity lowered since would sell more than was quoted and
  // leave the quotation with a negative line.
  if (orcamento)
    for (const LinhaLida& i : itens)
      if (i.Texto("numero") == x.Numero && !convmov::LinhaSemValor(i) &&
          ComparaNasCasas(i.Numero("altura"), i.Numero("qtde"), CasasQuantidade) > 0)
        throw ERecusaLancamento(QStringLiteral("a quantidade a ser convertida [") + FloatToStr(i.Numero("altura")) +
                                QStringLiteral("] do ítem [") + i.Texto("codigo") +
                                QStringLiteral("] é maior que a quantidade orçada [") + FloatToStr(i.Numero("qtde")) +
                                u']');
  const QString cfop = naturezaEscolhida(x);
  x.Numera();
  // The sale named there is no note of the new document nor of its entries.
  const QString nfOrigem = NfQueSegueOMovimento(cab.Texto("tipo"), cab.Texto("nf"));
  const QDateTime agora = convmov::AgoraNoServidor(rede);
  const QDate hoje = agora.date();
  // 2. The header.
  Valores h;
  if (x.C.TabelasOs)
    h << qMakePair(QStringLiteral("numeropaf"), QVariant(cab.Texto("numeropaf").trimmed()))
      << qMakePair(QStringLiteral("defeitoreclamado"), cab.Valor("defeitoreclamado"))
      << qMakePair(QStringLiteral("previsaoservico"), cab.Valor("previsaoservico"))
      << qMakePair(QStringLiteral("tiposervico"), cab.Valor("tiposervico"))
      << qMakePair(QStringLiteral("destinatario"), cab.Valor("destinatario"))
      << qMakePair(QStringLiteral("km"), cab.Valor("km"));
  for (const char* c : {"empresa", "cliente", "id_cliente", "id_empresa", "id_vendedor", "id_fornecedor", "vendedor",
                        "comissao", "vlcomissao", "comissaobase", "descontototal", "acrescimototal"})
    h << qMakePair(QString::fromLatin1(c), cab.Valor(c));
  h << qMakePair(QStringLiteral("data"), QVariant(hoje))
    << qMakePair(QStringLiteral("nf"), QVariant(x.O.ManterPrePedido ? QString() : nfOrigem))
    << qMakePair(QStringLiteral("tipo"), QVariant(tipo)) << qMakePair(QStringLiteral("operador"), QVariant(x.S.Apelido()))
    << qMakePair(QStringLiteral("maquina"), QVariant(x.S.Base.Maquina))
    << qMakePair(QStringLiteral("observacao"),
                 QVariant(cab.Texto("observacao") + QStringLiteral("\r\nconvertido de [") + x.Numero +
                          QStringLiteral("] em ") + agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) +
                          QStringLiteral("\r\n data orcamento original [") + dataBr(cab.Valor("data").toDate()) +
                          u']'))
    << qMakePair(QStringLiteral("placa"),
                 QVariant(x.Texto() == u"Pré-Pedido -> Venda" ? x.Numero : cab.Texto("placa")))
    << qMakePair(QStringLiteral("natureza"), QVariant(cfop.isEmpty() ? cab.Texto("natureza") : cfop))
    << qMakePair(QStringLiteral("numero"), QVariant(Novo)) << qMakePair(QStringLiteral("total"), QVariant(0));
  if (tipo == u"H")
    h << qMakePair(QStringLiteral("pedidofim"), QVariant(hoje.addDays(cfg.DiasReservaCancelar)));
  RecnoNovo = Insere(rede, tabCab, h);

  // The source's lines, by which its grid rows are told apart.
  QList<LinhaDocumento> linhasOrigem;
  for (const LinhaLida& i : itens)
    if (i.Texto("numero") == x.Numero) linhasOrigem.append({i.Valor("recno").toLongLong(), i.Texto("codigo")});
  bool parcial = false;
  Currency somaOrigem;  // the totals of the source's lines that count, before any leaves
  for (const LinhaLida& i : itens) {
    if (!convmov::LinhaSemValor(i) && (i.Numero("qtd_cancelado") != 0 || i.Texto("converte") == u"*" ||
                                    (orcamento && i.Numero("altura") > 0)))
      parcial = true;
    if (!convmov::LinhaSemValor(i) && i.Texto("numero") == x.Numero) somaOrigem += Currency(i.Numero("total"));
  }
  const bool fonteFica = x.C.FonteFica || (orcamento && x.O.ManterOrcamento) ||
                         (x.P.TipoOrigem == u"Pré-Pedido" && x.O.ManterPrePedido) ||
                         (x.P.TipoOrigem == u"Pedido para Fornecedor" && x.O.ManterPedidoFornecedor);
  const bool temSerie = LeLinha(rede, QStringLiteral("select recno from serie limit 1")).Achou;
  const LinhaLida cabCusto = tipo == u"2" ? cab : LinhaLida();
  int convertidos = 0;
  QHash<qint64, qint64> copiaDaLinha;  // each source line's recno, its new line's
  QString pedidoFornecedor;
  double faltaTotal = 0;
  QList<QPair<QString, QString>> reservar;  // the company and code of each reserved line's stock
  // Whether the choice made converts the item, and the quantity and total it is
  // written with.
  const auto escolhido = [&](const LinhaLida& i, double& qtde, double& total) {
    if (convmov::LinhaSemValor(i) || i.Texto("numero") != x.Numero) return false;
    const double altura = i.Numero("altura"), cancelado = i.Numero("qtd_cancelado");
    bool converte;
    if (orcamento && altura > 0) converte = true;
    else if (cancelado != 0) converte = true;
    else if (i.Texto("converte") == u"*") converte = true;
    else converte = !parcial;
    if (!converte) return false;
    qtde = i.Numero("qtde");
    total = i.Numero("total");
    if (!orcamento && cancelado != 0) {
      qtde = cancelado;
      total = totalDaParte(i, cancelado);
    } else if (orcamento && altura > 0) {
      qtde = altura;
      total = totalDaParte(i, altura);
    }
    return true;
  };
  // 4. Stock for the types that take it out.
  const bool checaSaldo = QStringLiteral("160A").contains(tipo) && !cfg.EstoqueNegativo;
  const auto semSaldo = [&](const LinhaLida& i) {
    A.Logs << QStringLiteral("[") + Novo + QStringLiteral("] Ítem ") + i.Texto("codigo") +
                  QStringLiteral(" não foi convertido por falta de saldo !!!");
    A.SemSaldo << x.S.Apelido() + QStringLiteral(" não existe saldo para  [") + i.Texto("descricao") +
                      QStringLiteral("] nao será feita conversão desse ítem foi gerado log da ocorrência !!!");
  };
  // 5. The new item.
  const auto valoresDoItem = [&](const LinhaLida& i, double qtde, double total) {
    Valores v;
    v << qMakePair(QStringLiteral("numero"), QVariant(Novo)) << qMakePair(QStringLiteral("data"), QVariant(hoje));
    for (const char* c : kColunasItemCopia) v << qMakePair(QString::fromLatin1(c), i.Valor(c));
    v << qMakePair(QStringLiteral("maquina"), QVariant(x.S.Base.Maquina))
      << qMakePair(QStringLiteral("tipo"), QVariant(tipo))
      << qMakePair(QStringLiteral("lucropresumido"), QVariant(0))  // the new item is numbered afresh
      << qMakePair(QStringLiteral("converte"), QVariant(i.Texto("converte") == u"*" ? QString() : i.Texto("converte")))
      << qMakePair(QStringLiteral("qtde"), QVariant(qtde)) << qMakePair(QStringLiteral("total"), QVariant(total));
    for (auto& c : v)
      for (const char* parte : kValoresDaLinhaInteira)
        if (c.first == QLatin1String(parte)) c.second = parteDaLinha(i, qtde, parte);
    for (auto& c : v)
      if (c.first == u"vldesconto") c.second = descontoNoTipo(i, qtde, tipo);
    return v;
  };
  // 8. The serial sold.
  const auto serialVendido = [&](const LinhaLida& i) {
    const QString empresaItem = i.Texto("empresa");
    const QString serial = i.Texto("codigofornecedor").trimmed();
    if (!serial.isEmpty() && !QStringLiteral("429").contains(i.Texto("tipo")) && temSerie) {
      // The serial of this product and company only (an item without a company
      // is the source's); one that came in for them and is no longer in stock
      // left with another document meanwhile, and the conversion is refused.
      const ParametrosSql chave{{QStringLiteral("e"), empresaItem.trimmed().isEmpty() ? x.Empresa : empresaItem},
                                {QStringLiteral("c"), i.Texto("codigo")},
                                {QStringLiteral("s"), serial}};
      if (ExecutaSqlLancamentoContando(QStringLiteral("delete from serie where empresa=:e and codigo=:c and "
                                                      "codigobarra=:s"),
                                       chave, rede) == 0 &&
          LeLinha(rede,
                  QStringLiteral("select recno from seriecp where empresa=:e and codigo=:c and codigobarra=:s limit 1"),
                  chave)
              .Achou)
        throw ERecusaLancamento(QStringLiteral("o serial [") + serial + QStringLiteral("] do produto [") +
                                i.Texto("codigo") + QStringLiteral("] não está mais no estoque"));
    }
  };
  // 9. The source item reduced by what was converted (its total recomputed).
  const auto reduzOrigem = [&](const LinhaLida& i) {
    const double altura = i.Numero("altura"), cancelado = i.Numero("qtd_cancelado");
    if (tipo != u"9") {
      const double convertido = orcamento ? altura : cancelado;
      const double resto = i.Numero("qtde") - convertido;
      // The IPI, PIS, COFINS and commission amounts the converted part took
      // leave the line.
      QString restoDosValores;
      ParametrosSql p;
      for (const char* c : kValoresDaLinhaInteira) {
        const QString col = QString::fromLatin1(c);
        restoDosValores += u',' + col + QStringLiteral("=:") + col;
        p.append({col, i.Numero(c) - parteDaLinha(i, convertido, c)});
      }
      p.append({QStringLiteral("q"), resto});
      p.append({QStringLiteral("r"), i.Valor("recno")});
      // What the converted part took leaves the line's total: together the two
      // lines keep it once.
      p.append({QStringLiteral("t"), double(Currency(i.Numero("total")) - Currency(totalDaParte(i, convertido)))});
      if (!orcamento && cancelado != 0) {
        ExecutaSqlLancamento(QStringLiteral("update ") + detOrigem +
                                 QStringLiteral(" set qtde=:q,qtd_cancelado=0,total=:t") + restoDosValores +
                                 QStringLiteral(" where recno=:r"),
                             p, rede);
      } else if (orcamento && altura > 0 && i.Numero("qtde") != altura) {
        ExecutaSqlLancamento(QStringLiteral("update ") + detOrigem +
                                 QStringLiteral(" set qtde=:q,altura='0',total=:t") + restoDosValores +
                                 QStringLiteral(" where recno=:r"),
                             p, rede);
      }
    }
  };
  // 10. The item's grid rows: copied while the source stays, else moved. A line
  // converted in part takes only the cells of its part (2 of 5 units take 2,
  // from the rows in their order, a row split where the part ends); the rest
  // stays with the source's line, which keeps those units.
  const auto gradesDoItem = [&](const QList<LinhaLida>& Grades, qint64 recnoItem, const LinhaLida& Item,
                                double Convertido) {
    const double fator = itensmov::fatorEstoque(Item.Numero("qtderelacionada"));
    const bool parte = ComparaNasCasas(Convertido, Item.Numero("qtde"), CasasQuantidade) < 0;
    // The source's line keeps its units when it is not reduced by the part.
    const bool origemReduzida = tipo != u"9";
    double falta = Convertido * fator;
    for (const LinhaLida& g : Grades) {
      double qtde = g.Numero("qtde");
      if (parte) {
        if (ComparaNasCasas(falta, 0, CasasQuantidade) <= 0) break;
        qtde = std::min(qtde, falta);
        falta -= qtde;
      }
      const bool inteira = ComparaNasCasas(qtde, g.Numero("qtde"), CasasQuantidade) == 0;
      ParametrosSql pg = {{QStringLiteral("l"), tabDet},
                          {QStringLiteral("e"), g.Valor("empresa")},
                          {QStringLiteral("n"), Novo},
                          {QStringLiteral("m"), x.S.Base.Maquina},
                          {QStringLiteral("c"), g.Valor("codigo")},
                          {QStringLiteral("v"), QString::number(recnoItem)},
                          {QStringLiteral("g"), g.Valor("id_grade")},
                          {QStringLiteral("t"), tipo},
                          {QStringLiteral("q"), qtde}};
      if (parte ? !origemReduzida || !inteira : fonteFica) {
        ExecutaSqlLancamento(QStringLiteral("insert into grademovimento (tabela,empresa,numero,maquina,codigo,"
                                            "id_vendadet,id_grade,tipo,qtde) values (:l,:e,:n,:m,:c,:v,:g,:t,:q)"),
                             pg, rede);
        if (parte && origemReduzida)
          ExecutaSqlLancamento(QStringLiteral("update grademovimento set qtde=:q where recno=:r"),
                               {{QStringLiteral("q"), g.Numero("qtde") - qtde}, {QStringLiteral("r"), g.Valor("recno")}},
                               rede);
      } else {
        pg.append({QStringLiteral("r"), g.Valor("recno")});
        ExecutaSqlLancamento(QStringLiteral("update grademovimento set tabela=:l,empresa=:e,numero=:n,maquina=:m,"
                                            "codigo=:c,id_vendadet=:v,id_grade=:g,tipo=:t,qtde=:q where recno=:r"),
                             pg, rede);
      }
    }
  };
  // The products of the items (every company's rows of their codes) read once:
  // the items are then written together, unless what one item leaves decides
  // the next one's writing (a purchase's costs, a service order's supplier
  // order, a service's taxes on the header).
  QStringList codigosItens;
  for (const LinhaLida& i : itens) codigosItens << i.Texto("codigo");
  // Under lock where the balances guard the writing: what another workstation
  // took meanwhile counts.
  const QList<LinhaLida> produtos = convmov::ProdutosDosCodigos(
      rede, codigosItens, QStringLiteral("recno,empresa,codigo,saldo,tipoproduto"), checaSaldo);
  const auto chaveDoProduto = convmov::ChaveDoProduto;
  QHash<QString, QList<int>> linhasDoProduto;  // by company and code, in recno order
  for (int k = 0; k < produtos.size(); ++k)
    linhasDoProduto[chaveDoProduto(produtos[k].Texto("empresa"), produtos[k].Texto("codigo"))] << k;
  const auto servico = [](const QString& TipoProduto) { return TipoProduto.toUpper() == QStringLiteral("SERVIÇO"); };
  // Whether a line of the source is of a service.
  const auto linhaDeServico = [&](const LinhaLida& i) {
    const QList<int> l = linhasDoProduto.value(chaveDoProduto(i.Texto("empresa"), i.Texto("codigo")));
    return !l.isEmpty() && servico(produtos[l.first()].Texto("tipoproduto"));
  };
  // The companies with a service line in the new document: the header's
  // service taxes are those of all the lines, summed once the last is written
  // (a line written after a service's would be left out; a service copied with
  // its PIS and COFINS counts too, the new header taking none of the source's).
  QSet<QString> comServico;
  bool juntos = tipo != u"2" && !(x.Texto() == u"Orçamento -> Ordem de Serviço" && cfg.converterorcamentopedidofornecedor) &&
                !passoAPassoConversao();
  for (const LinhaLida& i : itens) {
    double qtde = 0, total = 0;
    if (!juntos || !escolhido(i, qtde, total) || !i.Texto("piscst").trimmed().isEmpty()) continue;
    if (linhaDeServico(i)) juntos = false;
  }
  if (juntos) {
    QHash<qint64, QList<LinhaLida>> grades;  // the source's grid rows, by the line they belong to
    for (const LinhaLida& g :
         LeLinhas(rede,
                  QStringLiteral("select recno,empresa,codigo,id_grade,qtde,tabela,id_vendadet from grademovimento "
                                 "where numero=:n and empresa=:e order by recno"),
                  {{QStringLiteral("n"), x.Numero}, {QStringLiteral("e"), x.Empresa}}))
      grades[LinhaDaGrade(IdNaTabela(g.Texto("tabela"), g.Texto("id_vendadet"), detOrigem), g.Texto("codigo"),
                          linhasOrigem)]
          << g;
    QHash<int, double> saldos;    // the balance of a product's row as the items before leave it
    QMap<qint64, double> movido;  // by recno, what the items move
    QList<Valores> linhas;
    QList<const LinhaLida*> escritos;
    const int dir = itensmov::direcaoDoCodigo(tipo);
    for (const LinhaLida& i : itens) {
      double qtde = 0, total = 0;
      if (!escolhido(i, qtde, total)) continue;
      const QString codigo = i.Texto("codigo");
      // What the line takes from the balance, in its product's units: the
      // quantity converted (a part of a quotation's line takes only its part).
      const double fator = itensmov::fatorEstoque(i.Numero("qtderelacionada"));
      if (checaSaldo) {
        const QList<int> l = linhasDoProduto.value(chaveDoProduto(empresaEstoque(i), codigo));
        if (!l.isEmpty()) {
          const LinhaLida& p = produtos[l.first()];
          const double saldo = saldos.contains(l.first()) ? saldos[l.first()] : p.Numero("saldo");
          // On the places quantities keep: 0,1 and 0,2 of a balance of 0,3
          // both pass (0,3 - 0,1 is 0,19999... in double).
          if (p.Texto("tipoproduto") != QStringLiteral("Serviço") &&
              ComparaNasCasas(saldo, qtde * fator, CasasQuantidade) < 0) {
            semSaldo(i);
            continue;
          }
        }
      }
      linhas << valoresDoItem(i, qtde, total);
      escritos << &i;
      // 6. Its stock, as the statement below moves it.
      if (dir == 0 || qtde == 0) continue;
      for (int k : linhasDoProduto.value(chaveDoProduto(empresaEstoque(i), codigo))) {
        if (servico(produtos[k].Texto("tipoproduto"))) continue;
        saldos[k] = (saldos.contains(k) ? saldos[k] : produtos[k].Numero("saldo")) + dir * qtde * fator;
        movido[produtos[k].Valor("recno").toLongLong()] += dir * qtde * fator;
      }
    }
    const QList<qint64> recnos = InsereLinhas(rede, tabDet, linhas, Novo);
    convertidos = int(recnos.size());
    if (!movido.isEmpty()) {
      // The rows in ascending recno, by the key only.
      ParametrosSql pm;
      QString caso = QStringLiteral("case recno");
      QStringList chaves;
      int k = 0;
      for (auto m = movido.cbegin(); m != movido.cend(); ++m, ++k) {
        caso += QStringLiteral(" when :r%1 then :q%1").arg(k);
        chaves << QStringLiteral(":k%1").arg(k);
        pm.append({QStringLiteral("r%1").arg(k), m.key()});
        pm.append({QStringLiteral("q%1").arg(k), m.value()});
        pm.append({QStringLiteral("k%1").arg(k), m.key()});
      }
      ExecutaSqlLancamento(QStringLiteral("update estoque set saldo=saldo+") + caso +
                               QStringLiteral(" end,atualizadodatahora=now() where recno in (") + chaves.join(u',') +
                               QStringLiteral(") order by recno"),
                           pm, rede);
    }
    QStringList semPisCofins;
    for (qsizetype k = 0; k < escritos.size(); ++k) {
      const LinhaLida& i = *escritos[k];
      if (tipo == u"H") reservar << qMakePair(empresaEstoque(i), i.Texto("codigo"));
      if (tipo != u"4") serialVendido(i);
      reduzOrigem(i);
      double convertido = 0, totalConvertido = 0;
      escolhido(i, convertido, totalConvertido);
      gradesDoItem(grades.value(i.Valor("recno").toLongLong()), recnos[k], i, convertido);
      copiaDaLinha.insert(i.Valor("recno").toLongLong(), recnos[k]);
      // 11. PIS/COFINS of an item without them, for the items together.
      if (i.Texto("piscst").trimmed().isEmpty()) semPisCofins << QString::number(recnos[k]);
      if (linhaDeServico(i)) comServico.insert(i.Texto("empresa"));
    }
    CalculaPisCofinsMovimentos(semPisCofins, tipo);
  } else {
    for (const LinhaLida& i : itens) {
      double qtde = 0, total = 0;
      if (!escolhido(i, qtde, total)) continue;
      const QString codigo = i.Texto("codigo"), empresaItem = i.Texto("empresa");
      // What the line takes from the balance, in its product's units.
      const double fator = itensmov::fatorEstoque(i.Numero("qtderelacionada"));
      if (checaSaldo) {
        const LinhaLida p =
            LeLinha(rede,
                    QStringLiteral("select saldo,tipoproduto from estoque where empresa=:e and codigo=:c for update"),
                    {{QStringLiteral("e"), empresaEstoque(i)}, {QStringLiteral("c"), codigo}});
        if (p.Achou && p.Texto("tipoproduto") != QStringLiteral("Serviço") &&
            ComparaNasCasas(p.Numero("saldo"), qtde * fator, CasasQuantidade) < 0) {
          semSaldo(i);
          continue;
        }
      }
      const qint64 recnoItem = Insere(rede, tabDet, valoresDoItem(i, qtde, total));
      ++convertidos;
      copiaDaLinha.insert(i.Valor("recno").toLongLong(), recnoItem);
      // 6. Its stock.
      movimentaSaldo(rede, empresaEstoque(i), codigo, qtde * fator, tipo);
      if (tipo == u"H") reservar << qMakePair(empresaEstoque(i), codigo);
      // 7. What a service order lacks, ordered from the supplier.
      if (x.Texto() == u"Orçamento -> Ordem de Serviço" && cfg.converterorcamentopedidofornecedor) {
        const LinhaLida p = LeLinha(rede,
                                    QStringLiteral("select recno,precocompra,saldo,tipoproduto,unidade from estoque "
                                                   "where empresa=:e and codigo=:c"),
                                    {{QStringLiteral("e"), empresaEstoque(i)}, {QStringLiteral("c"), codigo}});
        if (p.Achou) {
          // The units the line takes (2 boxes of 12 take 24) against the
          // balance the product had before it left: the balance read has
          // already lost them (a service's moves nothing). What it lacked is
          // ordered, the whole line when it already had none.
          const double precisa = qtde * fator;
          const double saldo = p.Numero("saldo") - (p.Texto("tipoproduto") == u"Serviço"
                                                        ? 0
                                                        : itensmov::direcaoDoCodigo(tipo) * precisa);
          const double faltando = saldo >= 0 ? precisa - saldo : precisa;
          if (faltando > 0) {
            // The exact product rounded once: 0,21 at 22,50 is 4,73.
            const double valor = double(DinheiroVezes(Currency(p.Numero("precocompra")), faltando));
            faltaTotal += valor;
            if (!p.Texto("tipoproduto").startsWith(u'S')) {
              if (pedidoFornecedor.isEmpty()) {
                QString erro;
                pedidoFornecedor = ProximoNumero(SorteioDaSessao(x.S.Base), x.Empresa, QStringLiteral("PF"),
                                                 QStringLiteral("Venda"), &erro);
                if (pedidoFornecedor.isEmpty())
                  throw EDatabaseError(QStringLiteral("sem número de pedido de fornecedor: ") + erro);
                Insere(rede, QStringLiteral("venda"),
                       {{QStringLiteral("numero"), pedidoFornecedor},
                        {QStringLiteral("data"), hoje},
                        {QStringLiteral("empresa"), x.Empresa},
                        {QStringLiteral("maquina"), x.S.Base.Maquina},
                        {QStringLiteral("placa"), Novo},
                        {QStringLiteral("cliente"), QStringLiteral("Defina nome do Fornecedor")},
                        {QStringLiteral("operador"), x.S.Apelido()},
                        {QStringLiteral("vendedor"), x.S.Apelido()},
                        {QStringLiteral("tipo"), QStringLiteral("9")},
                        {QStringLiteral("descontototal"), 0},
                        {QStringLiteral("acrescimototal"), 0},
                        {QStringLiteral("total"), 0},
                        {QStringLiteral("comissao"), 0},
                        {QStringLiteral("observacao"),
                         QString(QStringLiteral("Lançamento automático Pedido de Fornecedor para atender a O.S. [") +
                                 Novo + QStringLiteral("] Empresa:") + x.Empresa)}});
              }
              Insere(rede, QStringLiteral("vendadet"),
                     {{QStringLiteral("numero"), pedidoFornecedor},
                      {QStringLiteral("data"), hoje},
                      {QStringLiteral("empresa"), empresaItem},
                      {QStringLiteral("maquina"), x.S.Base.Maquina},
                      {QStringLiteral("codigo"), codigo},
                      {QStringLiteral("descricao"), i.Valor("descricao")},
                      {QStringLiteral("codigofornecedor"), i.Valor("codigofornecedor")},
                      {QStringLiteral("detalhada"), i.Valor("detalhada")},
                      // Ordered in the product's own units when the line's are boxes.
                      {QStringLiteral("unidade"), fator == 1 ? i.Valor("unidade") : p.Valor("unidade")},
                      {QStringLiteral("converte"), p.Texto("tipoproduto").left(1)},
                      {QStringLiteral("tipo"), QStringLiteral("9")},
                      {QStringLiteral("qtde"), faltando},
                      {QStringLiteral("precovenda"), p.Numero("precocompra")},
                      {QStringLiteral("total"), valor}});
            }
          }
        }
      }
      if (tipo != u"2" && tipo != u"4") {
        serialVendido(i);
      } else if (tipo == u"2") {
        LinhaLida escrito = i;
        escrito.Valores.insert(QStringLiteral("qtde"), qtde);
        escrito.Valores.insert(QStringLiteral("total"), total);
        for (const char* parte : kValoresDaLinhaInteira)
          escrito.Valores.insert(QString::fromLatin1(parte), parteDaLinha(i, qtde, parte));
        atualizaCompra(x, cabCusto, escrito, recnoItem, cab.Texto("cliente"), A);
      }
      reduzOrigem(i);
      // This line's grid rows only: another line of the same product keeps its own.
      QList<LinhaLida> daLinha;
      for (const LinhaLida& g :
           LeLinhas(rede,
                    QStringLiteral("select recno,empresa,codigo,id_grade,qtde,tabela,id_vendadet from grademovimento "
                                   "where numero=:n and empresa=:e and codigo=:c order by recno"),
                    {{QStringLiteral("n"), x.Numero}, {QStringLiteral("e"), x.Empresa}, {QStringLiteral("c"), codigo}}))
        if (LinhaDaGrade(IdNaTabela(g.Texto("tabela"), g.Texto("id_vendadet"), detOrigem), g.Texto("codigo"),
                         linhasOrigem) == i.Valor("recno").toLongLong())
          daLinha << g;
      gradesDoItem(daLinha, recnoItem, i, qtde);
      // 11. PIS/COFINS of an item without them.
      if (i.Texto("piscst").trimmed().isEmpty()) CalculaPisCofinsMovimento(QString::number(recnoItem), tipo, true);
      if (linhaDeServico(i)) comServico.insert(empresaItem);
    }
  }
  for (const QString& empresa : std::as_const(comServico)) ImpostosServicoCabecalho(tabDet, tabCab, empresa, Novo);
  // 12. Nothing converted: nothing stays.
  if (!itens.isEmpty() && convertidos == 0) throw NenhumItem();
  // 13. The reservation raised: its products' reserved quantities counted
  // again with the new lines, in the units they took from the balance.
  QList<qint64> reservados;
  for (const auto& [empresa, codigo] : reservar)
    for (int k : linhasDoProduto.value(chaveDoProduto(empresa, codigo)))
      reservados << produtos[k].Valor("recno").toLongLong();
  RecalculaReservadoDosProdutos(reservados, rede);
  // 14. The entries follow the new document.
  moveFinanceiro(x, Novo, nfOrigem);
  // 15 and 18. The source: removed when wholly converted and not kept,
  // its emptied items removed otherwise (pre-orders and supplier orders).
  const bool doPedidoFornecedor = x.Texto().contains(QLatin1String("Pedido Fornecedor -"));
  const bool doPrePedido = x.Texto().contains(QStringLiteral("Pré-Pedido -"));
  const ParametrosSql chaveOrigem = {{QStringLiteral("e"), x.Empresa}, {QStringLiteral("n"), x.Numero}};
  const auto apaga = [&](const QString& Cab, const QString& Det) {
    ExecutaSqlLancamento(QStringLiteral("delete from ") + Det + QStringLiteral(" where empresa=:e and numero=:n"),
                         chaveOrigem, rede);
    ExcluiDadosDaNotaDoMovimento(rede, Cab, x.Empresa, x.Numero);
    ExecutaSqlLancamento(QStringLiteral("delete from ") + Cab + QStringLiteral(" where empresa=:e and numero=:n"),
                         chaveOrigem, rede);
  };
  if (!parcial) {
    if (orcamento && x.Texto().contains(QStringLiteral("Orçamento -")) && !x.O.ManterOrcamento)
      apaga(QStringLiteral("os"), QStringLiteral("osdet"));
    else if (doPedidoFornecedor && !x.O.ManterPedidoFornecedor)
      apaga(QStringLiteral("venda"), QStringLiteral("vendadet"));
    else if (x.P.TipoOrigem == u"Pré-Pedido" && !x.O.ManterPrePedido) {
      // Its delivery goes on with the sale made of it, each assembly row naming
      // the new line of its own: left on the deleted number and lines, no
      // document held it and the driver's list showed it with no customer.
      if (!x.C.TabelasOs) {
        PassaEntregaAoDocumento(rede, x.Empresa, x.Numero, Novo);
        for (auto c = copiaDaLinha.cbegin(); c != copiaDaLinha.cend(); ++c)
          ExecutaSqlLancamento(QStringLiteral("update etmontagem set id_vendadet=:c where id_vendadet=:o"),
                               {{QStringLiteral("c"), c.value()}, {QStringLiteral("o"), c.key()}}, rede);
      }
      apaga(QStringLiteral("venda"), QStringLiteral("vendadet"));
    }
  }
  Currency acrescimo(cab.Numero("acrescimototal")), desconto(cab.Numero("descontototal"));
  if (parcial) {
    if (doPedidoFornecedor || doPrePedido)
      ExecutaSqlLancamento(QStringLiteral("delete from vendadet where empresa=:e and numero=:n and qtde=0"), chaveOrigem,
                           rede);
    // The header's discount and surcharge shared by the lines' totals: the new
    // document takes its lines' share, the reduced source the rest, so what
    // the source converts later does not take them a second time. The lines
    // that count share them: neither removed ones nor those given back ("X",
    // or their detail marked "[Troca]").
    const auto somaLinhas = [&](const QString& Det, const QString& Numero) {
      return Currency(LeLinha(rede,
                              QStringLiteral("select coalesce(sum(total),0) t from ") + Det +
                                  QStringLiteral(" where empresa=:e and numero=:n and coalesce(tipo,'') not in ('R','X')"
                                                 " and locate('[Troca]',coalesce(detalhada,''))=0"),
                              {{QStringLiteral("e"), x.Empresa}, {QStringLiteral("n"), Numero}})
                          .Numero("t"));
    };
    const Currency novo = somaLinhas(tabDet, Novo), resto = somaLinhas(detOrigem, x.Numero);
    const RepartoCabecalho a = RepartoDoCabecalho(acrescimo, somaOrigem, novo, resto);
    const RepartoCabecalho d = RepartoDoCabecalho(desconto, somaOrigem, novo, resto);
    acrescimo = a.Novo;
    desconto = d.Novo;
    // A reduced source's total follows its remaining items.
    if (LeLinha(rede,
                QStringLiteral("select recno from ") + NomeSqlSeguro(x.P.Tabela) + QStringLiteral(" where recno=:r"),
                {{QStringLiteral("r"), x.P.Recno}})
            .Achou)
      ExecutaSqlLancamento(
          QStringLiteral("update ") + NomeSqlSeguro(x.P.Tabela) +
              QStringLiteral(" set total=:t,acrescimototal=:a,descontototal=:d where recno=:r"),
          {{QStringLiteral("t"), double(totalConversao(x, detOrigem, x.Numero, cab.Texto("cliente"),
                                                       a.Resto, d.Resto))},
           {QStringLiteral("a"), double(a.Resto)},
           {QStringLiteral("d"), double(d.Resto)},
           {QStringLiteral("r"), x.P.Recno}},
          rede);
  }
  // 16. The totals.
  const Currency total = totalConversao(x, tabDet, Novo, cab.Texto("cliente"), acrescimo, desconto);
  ExecutaSqlLancamento(QStringLiteral("update ") + tabCab +
                           QStringLiteral(" set total=:t,acrescimototal=:a,descontototal=:d where recno=:r"),
                       {{QStringLiteral("t"), double(total)},
                        {QStringLiteral("a"), double(acrescimo)},
                        {QStringLiteral("d"), double(desconto)},
                        {QStringLiteral("r"), RecnoNovo}},
                       rede);
  if (!pedidoFornecedor.isEmpty())
    ExecutaSqlLancamento(QStringLiteral("update venda set total=:t where numero=:n and empresa=:e"),
                         {{QStringLiteral("t"), ArredondaDuasCasas(faltaTotal)},
                          {QStringLiteral("n"), pedidoFornecedor},
                          {QStringLiteral("e"), x.Empresa}},
                         rede);
  // The pre-order kept (or reduced) after its single sale names the sale, so
  // no second one is made of it; a fiscal number it holds stays.
  if (vendaUnica)
    ExecutaSqlLancamento(QStringLiteral("update venda set nf=:n where recno=:r and coalesce(nf,'')=''"),
                         {{QStringLiteral("n"), Novo}, {QStringLiteral("r"), x.P.Recno}}, rede);
}

// ---------------------------------------------------------------------------
// The conversions in place
// ---------------------------------------------------------------------------

void escreveNoLugar(const Contexto& x, const QString& Novo) {
  TZConnection* rede = x.Rede();
  const QString tipo = QString::fromLatin1(x.C.Tipo);
  const bool reserva = x.P.TipoOrigem == u"Reserva";
  const auto par = [&](std::initializer_list<const char*> Nomes) {
    ParametrosSql p;
    for (const char* n : Nomes) {
      const QString k = QString::fromLatin1(n);
      if (k == u"novo") p.append({k, Novo});
      else if (k == u"velho") p.append({k, x.Numero});
      else if (k == u"e") p.append({k, x.Empresa});
      else if (k == u"t") p.append({k, tipo});
      else if (k == u"r") p.append({k, x.P.Recno});
    }
    return p;
  };
  origemTravada(x, QStringLiteral("recno"));
  x.Numera();
  ExecutaSqlLancamento(QStringLiteral("update venda set numero=:novo,tipo=:t,placa=:velho") +
                           (reserva ? QStringLiteral(",data=curdate()") : QString()) + QStringLiteral(" where recno=:r"),
                       par({"novo", "t", "velho", "r"}), rede);
  ExecutaSqlLancamento(QStringLiteral("update vendadet set numero=:novo,tipo=:t where numero=:velho and empresa=:e and "
                                      "tipo<>'R'"),
                       par({"novo", "t", "velho", "e"}), rede);
  ExecutaSqlLancamento(QStringLiteral("update vendadet set numero=:novo where numero=:velho and empresa=:e and tipo='R'"),
                       par({"novo", "velho", "e"}), rede);
  // The grid rows and sold serials stay with the document under its new number.
  ExecutaSqlLancamento(QStringLiteral("update grademovimento set numero=:novo,tipo=:t where numero=:velho and empresa=:e"),
                       par({"novo", "t", "velho", "e"}), rede);
  ExecutaSqlLancamento(QStringLiteral("update serievn set numero=:novo where numero=:velho and empresa=:e"),
                       par({"novo", "velho", "e"}), rede);
  // So does its delivery (its assembly rows name the same item rows): left
  // under the old number, no movement held it and the driver's list showed it
  // with no customer.
  PassaEntregaAoDocumento(rede, x.Empresa, x.Numero, Novo);
  if (!reserva)
    RenomeiaEntradasNoNovoNumero(rede, x.Empresa, x.Numero, Novo,
                                 [&](const QString& d) { return sufixoNoLugar(Novo, d); });
}

// ---------------------------------------------------------------------------
// The consignment conversions
// ---------------------------------------------------------------------------

const char* const kColunasCabecalhoConsignacao[] = {"nf",          "empresa",  "cliente",  "id_cliente",
                                                     "id_clipot",   "id_empresa", "id_vendedor", "id_fornecedor",
                                                     "vendedor",    "natureza", "observacao", "comissao",
                                                     "vlcomissao"};

// A plain item of an internal entry or exit (or of the new document), in the
// line's own unit and related quantity, and of the company whose stock the line
// takes (what undoes the document later gives its units back there).
void itemSimples(TZConnection* Rede, const QString& Numero, const QString& Tipo, const LinhaLida& i, const QDate& Hoje,
                 bool Completo) {
  Valores v = {{QStringLiteral("numero"), Numero},           {QStringLiteral("data"), Hoje},
               {QStringLiteral("total"), i.Valor("total")},  {QStringLiteral("codigo"), i.Valor("codigo")},
               {QStringLiteral("qtde"), i.Valor("qtde")},    {QStringLiteral("empresa"), i.Valor("empresa")},
               {QStringLiteral("tipo"), Tipo},               {QStringLiteral("descricao"), i.Valor("descricao")},
               {QStringLiteral("codigofornecedor"), i.Valor("codigofornecedor")},
               {QStringLiteral("unidade"), i.Valor("unidade")},
               {QStringLiteral("qtderelacionada"), i.Valor("qtderelacionada")},
               {QStringLiteral("empresabaixa"), i.Valor("empresabaixa")},
               {QStringLiteral("detalhada"), i.Valor("detalhada")},
               {QStringLiteral("precovenda"), i.Valor("precovenda")}, {QStringLiteral("desconto"), i.Valor("desconto")},
               {QStringLiteral("vldesconto"), descontoNoTipo(i, i.Numero("qtde"), Tipo)},
               {QStringLiteral("acrescimo"), i.Valor("acrescimo")},
               {QStringLiteral("vlacrescimo"), i.Valor("vlacrescimo")}};
  if (Completo)
    v << qMakePair(QStringLiteral("icms"), i.Valor("icms")) << qMakePair(QStringLiteral("sittrib"), i.Valor("sittrib"))
      << qMakePair(QStringLiteral("vendedor"), i.Valor("vendedor"))
      << qMakePair(QStringLiteral("comissao"), i.Valor("comissao"))
      << qMakePair(QStringLiteral("vlcomissao"), i.Valor("vlcomissao"));
  Insere(Rede, QStringLiteral("vendadet"), v);
}

// The total of a document's lines that count: a removed line (or one given
// back in an exchange) is worth nothing to the document it stays on.
Currency somaItens(TZConnection* Rede, const QString& Empresa, const QString& Numero) {
  return Currency(LeLinha(Rede,
                          QStringLiteral("select coalesce(sum(total),0) t from vendadet where empresa=:e and numero=:n "
                                         "and ") +
                              QLatin1String(estmovdb::kLinhaQueConta),
                          {{QStringLiteral("e"), Empresa}, {QStringLiteral("n"), Numero}})
                      .Numero("t"));
}

// The sale or order already made of the consigned sale Numero (by its return
// or by the sale itself): it names the consignment. Read under lock, inside the
// posting, after the consigned sale's row was locked: a conversion another
// workstation committed meanwhile counts. Empty when there is none.
QString vendaDaConsignacao(TZConnection* Rede, const QString& Empresa, const QString& Numero) {
  return LeLinha(Rede,
                 QStringLiteral("select numero from venda where empresa=:e and placa=:p and (tipo='1' or tipo='6') "
                                "order by recno limit 1 for update"),
                 {{QStringLiteral("e"), Empresa}, {QStringLiteral("p"), Numero}})
      .Texto("numero");
}

struct NumerosConsignacao {
  QString E, S, N;
};

// A return of a consignment settled: E (the consigned goods come in), S (the
// returned ones go out) and N (what the customer kept).
void escreveDevolucao(const Contexto& x, const NumerosConsignacao& Nu, QString& Log) {
  TZConnection* rede = x.Rede();
  const QDate hoje = convmov::AgoraNoServidor(rede).date();
  const LinhaLida r = origemTravada(x, QStringLiteral("numero,total,placa,empresa"));
  const QString empresa = r.Texto("empresa"), numeroC = r.Texto("placa");
  const LinhaLida c = LeLinha(rede, QStringLiteral("select * from venda where empresa=:e and numero=:n for update"),
                              {{QStringLiteral("e"), empresa}, {QStringLiteral("n"), numeroC}});
  // The consigned sale gone from the return's company (switched to another or
  // deleted at another workstation since the window read it): there is
  // nothing to settle, and the documents would be written of no sale's lines.
  if (!c.Achou)
    throw EDatabaseError(QStringLiteral("a venda consignada [") + numeroC + QStringLiteral("] não está mais na empresa [") +
                         empresa + QStringLiteral("]: foi excluída ou trocada de empresa em outra estação"));
  // The consigned sale settled since the screen's check (another workstation
  // converted this return or another of the sale meanwhile): the sale or order
  // it made names the consignment, and the customer is not charged twice.
  const QString efetivada = vendaDaConsignacao(rede, empresa, numeroC);
  if (!efetivada.isEmpty())
    throw ERecusaLancamento(QStringLiteral("a venda consignada [") + numeroC +
                            QStringLiteral("] já foi efetivada em outra estação, na venda [") + efetivada +
                            QStringLiteral("]"));
  const QString cfop = naturezaEscolhida(x);
  x.Numera();
  const auto cabecalho = [&](const QString& Numero, const QString& Placa, const QString& Tipo, const QVariant& Total) {
    Valores h = {{QStringLiteral("numero"), Numero}, {QStringLiteral("operador"), x.S.Apelido()}};
    for (const char* col : kColunasCabecalhoConsignacao) h << qMakePair(QString::fromLatin1(col), c.Valor(col));
    h << qMakePair(QStringLiteral("empresa"), QVariant(empresa))
      << qMakePair(QStringLiteral("natureza"), QVariant(cfop.isEmpty() ? c.Texto("natureza") : cfop))
      << qMakePair(QStringLiteral("descontototal"), QVariant(0)) << qMakePair(QStringLiteral("data"), QVariant(hoje))
      << qMakePair(QStringLiteral("maquina"), QVariant(x.S.Base.Maquina))
      << qMakePair(QStringLiteral("placa"), QVariant(Placa)) << qMakePair(QStringLiteral("tipo"), QVariant(Tipo));
    if (Total.isValid()) h << qMakePair(QStringLiteral("total"), Total);
    Insere(rede, QStringLiteral("venda"), h);
  };
  const ParametrosSql deC = {{QStringLiteral("e"), empresa}, {QStringLiteral("n"), numeroC}};
  // A removed line (of the sale or of the return) is neither consigned nor
  // given back: it enters none of the documents, and the customer is not
  // charged for it.
  const QList<LinhaLida> itensC = LeLinhas(
      rede, QStringLiteral("select * from vendadet where empresa=:e and numero=:n and tipo<>'R' order by recno"), deC);
  // E.
  cabecalho(Nu.E, numeroC, QStringLiteral("4"), c.Valor("total"));
  for (const LinhaLida& i : itensC) itemSimples(rede, Nu.E, QStringLiteral("4"), i, hoje, false);
  // S.
  cabecalho(Nu.S, numeroC, QStringLiteral("5"), r.Valor("total"));
  for (const LinhaLida& i :
       LeLinhas(rede, QStringLiteral("select * from vendadet where empresa=:e and numero=:n and tipo<>'R' order by recno"),
                {{QStringLiteral("e"), empresa}, {QStringLiteral("n"), x.Numero}}))
    itemSimples(rede, Nu.S, QStringLiteral("5"), i, hoje, false);
  // N: what was not brought back.
  const QString tipo = QString::fromLatin1(x.C.Tipo);
  cabecalho(Nu.N, c.Texto("placa"), tipo, QVariant());
  double soma = 0;
  for (const LinhaLida& i : itensC) {
    // What came back of this consigned item: the items of the company's
    // consignment returns that name it, all of them (a customer may bring the
    // goods back in several returns, as the consignment's own relation counts).
    // In the consigned line's units: 6 units back of 2 boxes of 12 leave 1,5 box.
    const LinhaLida d = LeLinha(rede,
                                QStringLiteral("select sum(qtde*if(qtderelacionada>0,qtderelacionada,1)) unidades from "
                                               "vendadet where empresa=:e and tipo='B' and classificacaofiscal=:r "
                                               "having count(*)>0"),
                                {{QStringLiteral("e"), empresa}, {QStringLiteral("r"), i.Texto("recno")}});
    const double devolvida =
        d.Numero("unidades") / itensmov::fatorEstoque(i.Numero("qtderelacionada"));
    if (!d.Achou) {
      itemSimples(rede, Nu.N, tipo, i, hoje, true);
      soma += i.Numero("total");
    } else if (ComparaNasCasas(devolvida, i.Numero("qtde"), CasasQuantidade) != 0) {
      const double qtde = std::abs(i.Numero("qtde") - devolvida);
      // The units kept at the net price, the exact product rounded once: 0,21
      // kept of 1 at 22,50 is 4,73.
      const double total =
          double(DinheiroVezes(Currency(i.Numero("precovenda")) - Currency(i.Numero("vldesconto")), qtde));
      LinhaLida n = i;
      n.Valores.insert(QStringLiteral("qtde"), qtde);
      n.Valores.insert(QStringLiteral("total"), total);
      // The commission of the units kept, not of all the units consigned.
      n.Valores.insert(QStringLiteral("vlcomissao"), parteDaLinha(i, qtde, "vlcomissao"));
      itemSimples(rede, Nu.N, tipo, n, hoje, true);
      soma += total;
    }
  }
  ExecutaSqlLancamento(QStringLiteral("update venda set total=:t,placa=:p where numero=:n and empresa=:e"),
                       {{QStringLiteral("t"), ArredondaDuasCasas(soma)},
                        {QStringLiteral("p"), numeroC},
                        {QStringLiteral("n"), Nu.N},
                        {QStringLiteral("e"), empresa}},
                       rede);
  ExecutaSqlLancamento(QStringLiteral("update venda set total=:t,placa=:p where numero=:n and empresa=:e"),
                       {{QStringLiteral("t"), double(somaItens(rede, empresa, numeroC))},
                        {QStringLiteral("p"), Nu.N},
                        {QStringLiteral("n"), numeroC},
                        {QStringLiteral("e"), empresa}},
                       rede);
  if (!LeLinha(rede, QStringLiteral("select recno from vendadet where empresa=:e and numero=:n limit 1"), deC).Achou) {
    ExcluiDadosDaNotaDoMovimento(rede, QStringLiteral("venda"), empresa, numeroC);
    ExecutaSqlLancamento(QStringLiteral("delete from venda where empresa=:e and numero=:n"), deC, rede);
  }
  RenomeiaEntradasNoNovoNumero(rede, empresa, numeroC, Nu.N,
                               [&](const QString& d) { return sufixoNoLugar(Nu.N, d); });
  Log = QStringLiteral("Convertido ") + numeroC + QStringLiteral("  R$ ") + textoFormatado(c.Numero("total")) +
        QStringLiteral("\r\nDevolução Associada ") + x.Numero + QStringLiteral("  R$ ") +
        textoFormatado(r.Numero("total"));
}

// A consigned sale made a sale or an order (N) with the entry of its goods (E).
void escreveConsignacaoVenda(const Contexto& x, const NumerosConsignacao& Nu) {
  TZConnection* rede = x.Rede();
  const QDate hoje = convmov::AgoraNoServidor(rede).date();
  const LinhaLida c = origemTravada(x, QStringLiteral("*"));
  const QString tipo = QString::fromLatin1(x.C.Tipo), empresa = c.Texto("empresa");
  // Converted already (here or at another workstation since the window opened,
  // or settled by one of its returns): the customer is not charged twice nor
  // the goods brought in twice.
  const QString efetivada = vendaDaConsignacao(rede, empresa, x.Numero);
  if (!efetivada.isEmpty())
    throw ERecusaLancamento(QStringLiteral("a venda consignada [") + x.Numero +
                            QStringLiteral("] já foi efetivada na venda [") + efetivada + QStringLiteral("]"));
  x.Numera();
  const QList<LinhaLida> itens = convmov::itensDaOrigem(rede, x.P.Itens);
  bool parcial = false;
  for (const LinhaLida& i : itens)
    if (i.Texto("tipo") != u"R" && i.Texto("converte") == u"*") parcial = true;
  Valores n;
  for (const char* col : kColunasCabecalhoConsignacao) n << qMakePair(QString::fromLatin1(col), c.Valor(col));
  n << qMakePair(QStringLiteral("descontototal"), c.Valor("descontototal"))
    << qMakePair(QStringLiteral("acrescimototal"), c.Valor("acrescimototal"))
    << qMakePair(QStringLiteral("tipo"), QVariant(tipo)) << qMakePair(QStringLiteral("maquina"), QVariant(x.S.Base.Maquina))
    << qMakePair(QStringLiteral("placa"), QVariant(x.Numero)) << qMakePair(QStringLiteral("numero"), QVariant(Nu.N))
    << qMakePair(QStringLiteral("data"), QVariant(hoje));
  Insere(rede, QStringLiteral("venda"), n);
  Valores e = {{QStringLiteral("numero"), Nu.E}, {QStringLiteral("operador"), x.S.Apelido()}};
  for (const char* col : kColunasCabecalhoConsignacao) e << qMakePair(QString::fromLatin1(col), c.Valor(col));
  e << qMakePair(QStringLiteral("descontototal"), c.Valor("descontototal"))
    << qMakePair(QStringLiteral("placa"), QVariant(x.Numero)) << qMakePair(QStringLiteral("data"), QVariant(hoje))
    << qMakePair(QStringLiteral("maquina"), QVariant(x.S.Base.Maquina))
    << qMakePair(QStringLiteral("tipo"), QVariant(QStringLiteral("4")));
  Insere(rede, QStringLiteral("venda"), e);
  double soma = 0;
  QList<itensmov::LinhaCopiada> copias;
  for (const LinhaLida& i : itens) {
    // A removed line stays with the consigned sale: the sale made of it would
    // charge it and the entry bring it back to stock.
    if (i.Texto("tipo") == u"R") continue;
    Valores v = {{QStringLiteral("numero"), Nu.N}, {QStringLiteral("data"), hoje},
                 {QStringLiteral("tipo"), tipo},   {QStringLiteral("maquina"), x.S.Base.Maquina},
                 {QStringLiteral("lucropresumido"), 0}, {QStringLiteral("converte"), QString()}};
    for (const char* col : kColunasItemCopia)
      v << qMakePair(QString::fromLatin1(col),
                     col == QLatin1String("vldesconto") ? QVariant(descontoNoTipo(i, i.Numero("qtde"), tipo)) : i.Valor(col));
    v << qMakePair(QStringLiteral("qtde"), i.Valor("qtde")) << qMakePair(QStringLiteral("total"), i.Valor("total"));
    copias.append({i.Valor("recno").toLongLong(), i.Valor("recnokit").toLongLong(),
                   Insere(rede, QStringLiteral("vendadet"), v)});
    itemSimples(rede, Nu.E, QStringLiteral("4"), i, hoje, false);
    soma += i.Numero("total");
    if (parcial && i.Texto("convertido").trimmed().isEmpty())
      ExecutaSqlLancamento(QStringLiteral("update vendadet set convertido='*' where recno=:r"),
                           {{QStringLiteral("r"), i.Valor("recno")}}, rede);
  }
  itensmov::LigaComponentesCopiados(rede, QStringLiteral("vendadet"), copias);
  for (const QString& num : {Nu.E, Nu.N})
    ExecutaSqlLancamento(QStringLiteral("update venda set total=:t where empresa=:e and numero=:n"),
                         {{QStringLiteral("t"), ArredondaDuasCasas(soma)},
                          {QStringLiteral("e"), empresa},
                          {QStringLiteral("n"), num}},
                         rede);
  ExecutaSqlLancamento(QStringLiteral("update venda set placa=:p where recno=:r"),
                       {{QStringLiteral("p"), Nu.N}, {QStringLiteral("r"), x.P.Recno}}, rede);
}

}  // namespace convgrava

ResultadoConversao ConversaoMovimento::Executa(const OpcoesConversao& Opcoes) {
  using namespace convgrava;
  ResultadoConversao r;
  const ConversaoCatalogo* c = ConversaoDoTexto(Opcoes.Conversao);
  if (!c || numero_.isEmpty()) return r;
  // The checks, before anything is written.
  if (c->Credito && !ChecaCredito()) return r;
  if (c->Saldo && !ChecaSaldo()) return r;
  if (Opcoes.Conversao == u"Pré-Pedido -> Venda Única" && !ChecaVendaUnica()) return r;
  TZConnection* rede = sessao_.Rede();
  const SorteioNumero sorteio = SorteioDaSessao(sessao_.Base);
  // Drawn on the posting's connection, inside it: the counter's row is held
  // from the draw to the commit, and a conversion refused there (nothing
  // attended, the consignment settled at another workstation) or failed
  // leaves the counter where it stood, with no gap in the series. A number
  // that cannot be drawn undoes the posting and is told once it is undone
  // (no window waits on the user while the posting is open).
  const auto sorteia = [&](const QString& Prefixo, const QString& Contador) {
    QString erro;
    const QString n = ProximoNumeroConexao(sorteio, empresa_, Prefixo, Contador, &erro);
    if (n.isEmpty())
      throw EKvErro(QStringLiteral("não foi possível gerar o número [") + Prefixo + QStringLiteral("]: ") + erro);
    return n;
  };
  NumerosConsignacao nu;
  QString log;
  Apurado apurado;
  const auto numera = [&] {
    nu = {};
    if (c->Modo == ConversaoCatalogo::DevolucaoConsignada) {
      nu.E = sorteia(QStringLiteral("EI"), QStringLiteral("Venda"));
      nu.S = sorteia(QStringLiteral("SI"), QStringLiteral("Venda"));
      nu.N = sorteia(QString::fromLatin1(c->Prefixo), QString::fromLatin1(c->Contador));
    } else if (c->Modo == ConversaoCatalogo::ConsignacaoVenda) {
      nu.N = sorteia(QString::fromLatin1(c->Prefixo), QString::fromLatin1(c->Contador));
      nu.E = sorteia(QStringLiteral("EI"), QStringLiteral("Venda"));
    } else {
      if (c->RegraOs && sessao_.Config.NumeracaoSimilar) {
        const QString similar = NumeroOsSimilar(numero_, true, false);
        nu.N = NumeroOsSimilar(
            numero_, true,
            convmov::LeLinha(rede, QStringLiteral("select recno from os where empresa=:e and numero=:n limit 1"),
                             {{QStringLiteral("e"), empresa_}, {QStringLiteral("n"), similar}})
                .Achou);
      }
      if (nu.N.isEmpty()) nu.N = sorteia(QString::fromLatin1(c->Prefixo), QString::fromLatin1(c->Contador));
    }
  };
  const Contexto x{sessao_, pedido_, *c, Opcoes, numero_, empresa_, marcas_, numera};
  // The posting.
  try {
    ExecutaLancamento(
        [&] {
          switch (c->Modo) {
            case ConversaoCatalogo::Copia: {
              qint64 recno = 0;
              escreveCopia(x, nu.N, apurado, recno);
              break;
            }
            case ConversaoCatalogo::NoLugar:
              escreveNoLugar(x, nu.N);
              break;
            case ConversaoCatalogo::DevolucaoConsignada:
              escreveDevolucao(x, nu, log);
              break;
            case ConversaoCatalogo::ConsignacaoVenda:
              escreveConsignacaoVenda(x, nu);
              break;
          }
        },
        rede);
  } catch (const NenhumItem&) {
    MostraMensagem(sessao_.Apelido() + QStringLiteral(" nenhum ítem atendeu ao processo de conversão, operação não foi "
                                                      "executada !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return r;
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception& e) {
    MostraMensagem(sessao_.Apelido() + QStringLiteral(", a conversão não foi feita, nada foi alterado: ") +
                       QString::fromUtf8(e.what()),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    return r;
  }
  r.Feita = true;
  r.Numero = nu.N;
  // After the commit: the log, the items left out, the reserved quantities.
  const AutorLog autor = AutorLogDaSessao(sessao_.Base);
  for (const QString& l : apurado.Logs) GravaLog(autor, QStringLiteral("Conversão ") + Opcoes.Conversao, l);
  // Each item left out for want of stock told by itself, in the items' order
  // (after the commit: no window waits on the user while the posting holds rows).
  for (const QString& semSaldo : apurado.SemSaldo)
    MostraMensagem(semSaldo, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  if (!apurado.SemCusto.isEmpty())
    GravaLog(autor, QStringLiteral("Conversão ") + Opcoes.Conversao,
             QStringLiteral("[") + nu.N + QStringLiteral("] custo não atualizado, unidade não cadastrada: ") +
                 apurado.SemCusto.join(u','));
  if (QString::fromLatin1(c->Tipo) == u"H" || pedido_.TipoOrigem == u"Reserva") RecalculaReservado();
  switch (c->Modo) {
    case ConversaoCatalogo::DevolucaoConsignada:
      GravaLog(autor, QStringLiteral("Conversão Dev Consignação"), log);
      r.Mensagem = QStringLiteral("Gerado movimento número (") + nu.N + QStringLiteral(") ");
      break;
    case ConversaoCatalogo::ConsignacaoVenda:
      r.Mensagem = (QString::fromLatin1(c->Tipo) == u"1" ? QStringLiteral("Gerado Venda Número (")
                                                         : QStringLiteral("Gerado Pedido Número (")) +
                   nu.N + QStringLiteral(") ");
      break;
    default:
      r.Mensagem = mensagemSucesso(x, nu.N);
  }
  if (!r.Mensagem.isEmpty())
    MostraMensagem(r.Mensagem, QStringLiteral("Sucesso !!!"), QStringLiteral("OK"), 0, clGreen, 0, 0);
  return r;
}
