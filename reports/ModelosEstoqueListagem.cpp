/*
 * Builds the stock listings from tables of columns and registers a builder for each listing type
 * that has a layout here. The type number picks the columns, and their weights are scaled to the
 * page. One layout prints a flat list with an optional line of totals; the other groups the rows
 * by a key and sums some columns per group and overall. Registration walks types 1 to 45, takes
 * the template name and route from estimp::RoteiroDoTipo and chooses the layout by them. Builders
 * run later with the context of a run, which supplies the datasets, titles and price names.
 */
#include "reports/ModelosEstoqueListagem.h"

#include <vector>

#include "platform/KvBancoDataSource.h"
#include "reports/EstImpressaoRegras.h"
#include "reports/LayoutRelatorio.h"
#include "reports/ModelosRelatorio.h"

namespace {

using namespace prgen;
using kv::rel::Alinhamento;

// A column of a stock listing: its title (a run value's name when it starts
// with "Nome"), its field or formula, its relative width and kind.
enum class TipoColEst { Texto, Numero, Dinheiro, Espaco, Memo, Imagem };
// The kind decides the element, alignment and mask. The weight has meaning only against the other
// columns of the same listing, so changing one resizes them all.
struct ColunaEst {
  const char* titulo;
  const char* campo;  // a field of estoque or a formula over them
  double peso;
  TipoColEst tipo = TipoColEst::Texto;
};

// These columns are shared between types, so a change to one shows in each listing that names it.
const ColunaEst cCod{"Código", "codigo", 1.2};
const ColunaEst cFab{"Cód Fab", "codigofornecedor", 1.2};
const ColunaEst cDesc{"Descrição", "descricao", 3.6};
const ColunaEst cUnd{"Und", "unidade", 0.6};
const ColunaEst cUnidade{"Unidade", "unidade", 0.8};
const ColunaEst cSaldo{"Saldo", "saldo", 0.9, TipoColEst::Numero};
const ColunaEst cPeso{"Peso", "peso", 0.9, TipoColEst::Numero};
// A '*' or '/' in the field text marks it as a formula for the flat layout; the grouped layout
// binds plain field names.
const ColunaEst cPesoQtd{"Peso x Qtde", "peso*saldo", 1.0, TipoColEst::Numero};
const ColunaEst cMin{"Estoque Mínimo", "minimo", 1.0, TipoColEst::Numero};
// Titles of this form are keys of run values: "NomeV" prints the value the run gives under that
// name, or "V" when it gives none.
const ColunaEst cV{"NomeV", "precovenda", 1.0, TipoColEst::Dinheiro};
const ColunaEst cP{"NomeP", "precopromocao", 1.0, TipoColEst::Dinheiro};
const ColunaEst cR{"NomeR", "precorevenda", 1.0, TipoColEst::Dinheiro};
const ColunaEst cPR{"NomePR", "precopromocaorevenda", 1.0, TipoColEst::Dinheiro};
const ColunaEst cCP{"NomeCP", "precocompra", 1.0, TipoColEst::Dinheiro};
const ColunaEst cCU{"NomeCU", "precocusto", 1.0, TipoColEst::Dinheiro};
const ColunaEst cCM{"Custo Médio", "customedio", 1.0, TipoColEst::Dinheiro};
const ColunaEst cCMNome{"NomeCM", "customedio", 1.0, TipoColEst::Dinheiro};
const ColunaEst cCMSaldo{"Custo Médio x Saldo", "customedio*saldo", 1.2, TipoColEst::Dinheiro};
// The difference is taken as a share of the sale price, not of the cost: a price of 200 and a cost
// of 150 give 50 / 200 * 100 = 25.
const ColunaEst cMargem{"Margem %", "(precovenda-precocusto)/precovenda*100", 0.8, TipoColEst::Numero};
const ColunaEst cLucro{"% Lucro", "(precovenda-precocusto)/precovenda*100", 0.8, TipoColEst::Numero};
const ColunaEst cE1{"NomeE1", "estoqueextra1", 1.0};
const ColunaEst cE2{"NomeE2", "estoqueextra2", 1.0};
const ColunaEst cE3{"NomeE3", "estoqueextra3", 1.0};
const ColunaEst cGrupo{"Grupo", "grupo", 1.2};
const ColunaEst cSub{"Sub Grupo", "subgrupo", 1.2};
const ColunaEst cLoc{"Localização", "localizacao", 1.0};
const ColunaEst cForn{"Fornecedor", "fornecedor", 1.6};
const ColunaEst cIcms{"% Icms", "icms", 0.6, TipoColEst::Numero};
// Has no field: the flat layout prints a row of underscores, to be filled in by hand.
const ColunaEst cContagem{"Contagem", "", 1.4, TipoColEst::Espaco};

// The order in the list is the print order from left to right. A type without a case gets an empty
// list.
std::vector<ColunaEst> colunasDoTipoEst(int t) {
  switch (t) {
    case 2: return {cCod, cFab, cDesc, cUnd, cCU, cV, cR, cMargem};
    case 3: return {cCod, cFab, cDesc, cUnd, cSaldo, cPesoQtd, cPeso};
    case 4: return {cGrupo, cCod, cFab, cDesc, cContagem};
    case 5: return {cCod, cFab, cDesc, cUnd, cSaldo, cMin, cV, cP};
    case 6: return {cCod, cFab, cDesc, cUnd, cSaldo, cCU, cCM, cCMSaldo};
    case 7: return {cCod, cFab, cDesc, cE1, cUnd, cGrupo, cV};
    case 8: return {cCod, cFab, cDesc, cP, cV, cSaldo, cE1, cE2, cE3};
    case 9: return {cCod, cFab, cDesc, cE1, cE2, cE3, cLoc, cUnd, cSaldo, cV};
    case 10: return {cCod, cFab, cDesc, cUnd, cSaldo, cMin, cR, cPR};
    case 13: return {cCod, cFab, cDesc, cUnd, cV, cP, cR, cPR};
    case 14: return {cCod, cFab, cDesc, cGrupo, cSub, cE1, cV};
    case 15: return {cCod, cFab, cDesc, cSub, cE1, cV};
    case 16: return {cCod, cFab, cDesc, cGrupo, cSub, cE1, cP};
    case 17: return {cCod, cFab, cDesc, cSub, cE1, cP};
    case 18: return {cCod, cFab, cDesc, cGrupo, cSub, cE1, cR};
    case 19: return {cCod, cFab, cDesc, cSub, cE1, cR};
    case 20: return {cCod, cFab, cDesc, cGrupo, cSub, cE1, cPR};
    case 21: return {cCod, cFab, cDesc, cSub, cE1, cPR};
    case 26: return {cCod, cFab, cDesc, cUnd, cSaldo};
    case 27: return {cCod, cDesc, cV, cR, cCU, cCMNome};
    case 28: return {cCod, cDesc, cUnd, cSaldo, cContagem};
    case 32: return {cCod, cFab, cDesc, cUnd, cSaldo, cCP, cCU, cV};
    case 34: return {cCod, cDesc, cForn, cE1, cUnidade, cV};
    case 35: return {cCod, cDesc, cE1, cE2, cE3, cSaldo, cV};
    case 36: return {cCod, cDesc, cForn, cE1, cUnidade, cSaldo, cCU, cV};
    case 38: return {cCod, cFab, cDesc, cSaldo, cMin, cCP, cE1};
    case 39: return {cCod, cFab, cDesc, cUnd, cSaldo, cCP, cCU, cV, cLucro};
    case 42: return {cCod, cFab, cDesc, cUnd, cV, cIcms};
    // Over the work tables.
    case 29:
      // Work tables carry values under field names that do not match the captions: here the ICMS
      // rate is read from totalvenda and the NCM from inscricaoestadual. Go by the caption when
      // changing these columns.
      return {cCod, cDesc, {"% Icms", "totalvenda", 0.6, TipoColEst::Numero}, {"Código Tributário", "sittrib", 1.0},
              {"Classificação Fiscal", "grupo", 1.2}, {"NCM", "inscricaoestadual", 1.0}};
    case 40:
      return {cCod, cDesc, {"NomeCP", "precovenda", 1.0, TipoColEst::Dinheiro},
              {"Saldo", "qtde", 0.9, TipoColEst::Numero}, {"Total", "total", 1.0, TipoColEst::Dinheiro}};
    case 25:
      return {cCod, cDesc, {"% Icms", "totalvenda", 0.6, TipoColEst::Numero},
              {"Cód Fisc na Imp Fiscal", "unidade", 1.5}, {"NomeV", "precovenda", 1.0, TipoColEst::Dinheiro}};
    case 31:
      // The description is narrower than in the shared column to leave width for the serial
      // numbers, which wrap over as many lines as they need.
      return {cCod, {"Descrição", "descricao", 2.6}, {"Preço Compra", "precovenda", 1.0, TipoColEst::Dinheiro},
              {"Seriais Disponíveis", "detalhada", 4.0, TipoColEst::Memo}};
    case 41:
      return {cCod, cFab, {"Descrição", "descricao", 2.8}, cUnd, {"Saldo", "total", 0.9, TipoColEst::Numero},
              {"NomeV", "precovenda", 1.0, TipoColEst::Dinheiro}, {"Imagem Produto", "fotoproduto", 1.6, TipoColEst::Imagem}};
    case 44:
      return {cCod, cFab, cDesc, {"NomeGrade1", "descricao1", 1.4}, {"NomeGrade2", "descricao2", 1.4}, cSaldo};
    default: return {};
  }
}

// The totals line of the value products (types 32, 36, 39: summed over the
// printed rows, the same products as the value query) and of the count sheet's
// totals work table (type 28: its one row, the pool's third dataset).
struct TotalEst {
  const char* titulo;
  // A formula summed over the rows, except in type 28, where it is a plain field of the third
  // dataset.
  const char* campo;
};
// An empty result means no totals line, and the footer then keeps just the record count.
std::vector<TotalEst> totaisDoTipoEst(int t) {
  switch (t) {
    case 32:
      // Each product is worked out per row and then summed: rows of 10 x 2 and 20 x 3 give 80, not
      // 30 x 5 = 150.
      return {{"Total Compra", "precocompra*saldo"}, {"Total Custo", "precocusto*saldo"},
              {"Total Venda", "precovenda*saldo"}};
    case 36: return {{"Total Custo", "precocusto*saldo"}, {"Total Venda", "precovenda*saldo"}};
    case 39:
      return {{"Margem", "(precovenda-precocusto)/precovenda*saldo"},
              {"Total Compra", "precocompra*saldo"},
              {"Total Custo", "precocusto*saldo"},
              {"Total Venda", "precovenda*saldo"}};
    case 44: return {{"Saldo Total", "saldo"}};
    case 28:
      // These fields already hold totals, so they are shown as read and not summed again.
      return {{"Saldo", "saldo"},
              {"Qtde Entrada", "qtdeentrada"},
              {"Qtde Saída", "qtdesaida"},
              {"Valor Entrada", "valorentrada"},
              {"Valor Saída", "valorsaida"}};
    default: return {};
  }
}

QString tituloColunaEst(const ContextoModelo& c, const ColunaEst& k) {
  const QString t = QString::fromUtf8(k.titulo);
  // The prefix alone decides, so a fixed title must not begin with "Nome". When the run's value is
  // empty the four letters are cut off: "NomeE1" prints as "E1".
  if (!t.startsWith(QStringLiteral("Nome"))) return t;
  const QString v = c.Variavel(t);
  return v.isEmpty() ? t.mid(4) : v;
}

std::unique_ptr<TRLReport> relatorioEstoqueEst(const ContextoModelo& c, const QString& Nome) {
  auto r = std::make_unique<TRLReport>(Nome);
  r->Font = fonte(7);
  r->Title = c.Variavel(QStringLiteral("TituloPrincipal"));
  return r;
}

// The columns share the page's width by their weights, 4 units apart.
double escalaEst(const std::vector<ColunaEst>& cols) {
  // Type 26 has weights 1.2 + 1.2 + 3.6 + 0.6 + 0.9 = 7.5 and five gaps of 4, so on a width of 718
  // one unit of weight is 698 / 7.5, about 93.
  double soma = 0;
  for (const ColunaEst& k : cols) soma += k.peso;
  // A gap is counted after the last column too, so a row ends 4 short of the right edge. The list
  // needs at least one column, as the sum is the divisor.
  return (LarguraA4 - 4.0 * double(cols.size())) / soma;
}

// The header band with the run's two titles centred.
TRLBand* titulosEst(TRLReport* r, const ContextoModelo& c) {
  // The height is left to the caller, because the flat layout adds column titles to this band and
  // the grouped one does not.
  auto* cab = new TRLBand(r, btHeader, QStringLiteral("Cabecalho"));
  auto* t1 = rotulo(cab, QStringLiteral("TituloPrincipal"), c.Variavel(QStringLiteral("TituloPrincipal")), 0, 0,
                    LarguraA4, 12, true);
  auto* t2 = rotulo(cab, QStringLiteral("TituloSecundario"), c.Variavel(QStringLiteral("TituloSecundario")), 0, 18,
                    LarguraA4, 8);
  for (TRLLabel* l : {t1, t2}) l->Alignment = Alinhamento::Centro;
  t1->Height = 18;
  return cab;
}

// Fills the header and the detail band in one pass over the columns, so title and value share x
// and width. The footer follows with the count and, for some types, the totals.
std::unique_ptr<TRLReport> listagemEstoqueDireta(const ContextoModelo& c, int Tipo) {
  // The number is padded to two digits: type 7 becomes ListagemEstoque07.
  auto r = relatorioEstoqueEst(c, QStringLiteral("ListagemEstoque%1").arg(Tipo, 2, 10, QLatin1Char('0')));
  TDataSource* itens = c.Dados(1);
  const std::vector<ColunaEst> cols = colunasDoTipoEst(Tipo);
  const double escala = escalaEst(cols);
  TRLBand* cab = titulosEst(r.get(), c);
  auto* pagina = poe(new TRLSystemInfo(cab, QStringLiteral("Pagina")), LarguraA4 - 120, 0, 120, 12);
  pagina->Text = QStringLiteral("Página: ");
  pagina->Alignment = Alinhamento::Direita;
  pagina->SetFont(fonte(7));
  const double yTit = 34;
  auto* det = new TRLBand(r.get(), btDetail, QStringLiteral("Linhas"));
  det->Height = 12;
  double x = 0;
  int i = 0;
  for (const ColunaEst& k : cols) {
    const double w = k.peso * escala;
    const bool direita = k.tipo == TipoColEst::Numero || k.tipo == TipoColEst::Dinheiro;
    // The counter rises here, so names start at 1 and the title Tit3 belongs to the value Col3.
    auto* l = rotulo(cab, nome2("Tit", ++i), tituloColunaEst(c, k), x, yTit, w, 7, true);
    if (direita) l->Alignment = Alinhamento::Direita;
    if (k.tipo == TipoColEst::Espaco) {
      rotulo(det, nome2("Col", i), QStringLiteral("____________"), x, 0, w, 7);
    } else if (k.tipo == TipoColEst::Imagem) {
      // A picture column raises the detail band from 12 to 64, which leaves 4 below the 60 of the
      // picture; each row of that listing takes this height.
      auto* f = poe(new TRLDBImage(det, nome2("Col", i)), x, 0, w, 60);
      f->DataSource = itens;
      f->DataField = QString::fromLatin1(k.campo);
      // A picture of any size fits its box whole.
      f->Stretch = true;
      f->Proportional = true;
      f->Center = true;
      det->Height = 64;
    } else {
      // Created with an empty field name, since the next step decides whether the text is bound to
      // a field or to a formula.
      auto* f = campo(det, nome2("Col", i), itens, QString(), x, 0, w, 7);
      const QString cp = QString::fromLatin1(k.campo);
      // Only '*' and '/' are looked for, so a formula made of '+' or '-' alone would be bound as a
      // field name.
      if (cp.contains(QLatin1Char('*')) || cp.contains(QLatin1Char('/'))) f->DataFormula = cp;
      else f->DataField = cp;
      if (k.tipo == TipoColEst::Memo) {
        f->WordWrap = true;
        f->AutoSize = true;
      }
      if (direita) {
        f->Alignment = Alinhamento::Direita;
        // Money keeps two fixed decimals; a quantity shows up to three and drops trailing zeros.
        f->DisplayMask = k.tipo == TipoColEst::Dinheiro ? QStringLiteral("#,##0.00") : QStringLiteral("#,##0.###");
      }
    }
    x += w + 4;
  }
  linha(cab, QStringLiteral("Traco"), yTit + 13);
  // The rule lies at 34 + 13 = 47 and the band ends at 50, just below it.
  cab->Height = yTit + 16;
  r->DataSource = itens;

  auto* rod = new TRLBand(r.get(), btSummary, QStringLiteral("Rodape"));
  linha(rod, QStringLiteral("TracoFim"), 0);
  auto* conta = poe(new TRLDBResult(rod, QStringLiteral("Quantidade")), 0, 3, 200, 12);
  conta->DataSource = itens;
  conta->DataField = QStringLiteral("codigo");
  conta->Info = riCount;
  conta->Text = QStringLiteral("Registros: ");
  rod->Height = 18;
  // The sums of the value products or of the totals work table.
  const std::vector<TotalEst> tot = totaisDoTipoEst(Tipo);
  if (!tot.empty()) {
    // The totals share the width equally whatever columns stand above them; each box gives up 4
    // units as a gap.
    const double w = LarguraA4 / double(tot.size());
    for (size_t j = 0; j < tot.size(); ++j) {
      rotulo(rod, nome2("TotTit", int(j + 1)), QString::fromUtf8(tot[j].titulo), w * double(j), 18, w - 4, 7, true)
          ->Alignment = Alinhamento::Direita;
      const QString nome = nome2("Tot", int(j + 1));
      TRLDBText* s = nullptr;
      if (Tipo == 28) {
        s = poe(new TRLDBText(rod, nome), w * double(j), 30, w - 4, 12);
        s->DataSource = c.Dados(3);
        s->DataField = QString::fromLatin1(tot[j].campo);
      } else {
        auto* soma = poe(new TRLDBResult(rod, nome), w * double(j), 30, w - 4, 12);
        soma->DataSource = itens;
        // Bound as a formula even for type 44, whose expression is the single field saldo, so one
        // path serves all the summed types.
        soma->DataFormula = QString::fromLatin1(tot[j].campo);
        soma->Info = riSum;
        s = soma;
      }
      // The grid's balance is a quantity.
      s->DisplayMask = Tipo == 44 ? QStringLiteral("#,##0.###") : QStringLiteral("#,##0.00");
      s->Alignment = Alinhamento::Direita;
    }
    // The captions at 18 and values at 30, 12 high, end at 42, so the footer grows from 18 to 46.
    rod->Height = 46;
  }
  return r;
}

// The break listings' columns over the detail work table.
std::vector<ColunaEst> colunasQuebraEst(int t) {
  // These local columns stand in for the shared ones because the detail work table names its
  // fields differently: the average cost is precocustomedio here and customedio there.
  const ColunaEst saldo{"Saldo", "saldo", 0.9, TipoColEst::Numero};
  const ColunaEst v{"NomeV", "precovenda", 1.0, TipoColEst::Dinheiro};
  const ColunaEst cm{"NomeCM", "precocustomedio", 1.0, TipoColEst::Dinheiro};
  const ColunaEst cu{"NomeCU", "precocusto", 1.0, TipoColEst::Dinheiro};
  const ColunaEst inv{"Inventário", "totalvenda", 1.1, TipoColEst::Dinheiro};
  switch (t) {
    case 22: return {cCod, cDesc, saldo, {"Unidade", "unidade", 0.8}, cu, v};
    case 23:
    case 24: return {cCod, cDesc, v};
    // The last column shows totalvenda under the cost price's name; being totalvenda, it is also
    // summed.
    case 33: return {cCod, cDesc, saldo, v, cm, cu, {"NomeCU", "totalvenda", 1.1, TipoColEst::Dinheiro}};
    case 37:
      // Weight and resale price are read from qtdesaida and valorsaida, so the field names do not
      // describe what is printed.
      return {cCod, cDesc, {"Peso", "qtdesaida", 0.9, TipoColEst::Numero}, cu,
              {"NomeR", "valorsaida", 1.0, TipoColEst::Dinheiro}, v, saldo};
    case 45: return {cCod, cDesc, saldo, {"Meno Preço", "precovenda", 1.0, TipoColEst::Dinheiro}, cm, cu, inv};
    // Serves types 11, 12 and 43, and also a type number without a case of its own.
    default: return {cCod, cDesc, saldo, v, cm, cu, inv};
  }
}

// Nests a group in the report: the group holds the key's heading, the rows and the group's total,
// while the report's own summary band holds the grand total. One pass over the columns fills all
// four bands at the same x.
std::unique_ptr<TRLReport> listagemEstoqueQuebra(const ContextoModelo& c, int Tipo) {
  auto r = relatorioEstoqueEst(c, QStringLiteral("ListagemEstoque%1").arg(Tipo));
  TDataSource* itens = c.Dados(1);
  r->DataSource = itens;
  const std::vector<ColunaEst> cols = colunasQuebraEst(Tipo);
  const double escala = escalaEst(cols);
  TRLBand* cab = titulosEst(r.get(), c);
  // A new group starts when the key's value changes, so the rows must arrive ordered by it, or one
  // key would be printed as several groups. Apart from type 22 the key is grupo, and the caption
  // below says what it holds for each type.
  const QString chave = Tipo == 22 ? QStringLiteral("codigofornecedor") : QStringLiteral("grupo");
  auto* g = new TRLGroup(r.get(), QStringLiteral("Quebra"));
  g->DataFields = chave;
  auto* gc = new TRLBand(g, btHeader, QStringLiteral("QuebraCabecalho"));
  gc->Height = 30;
  auto* nomeGrupo = campo(gc, QStringLiteral("Chave"), itens, chave, 0, 2, LarguraA4, 9, true);
  nomeGrupo->Text = Tipo == 22 ? QStringLiteral("Fornecedor: ")
                    : (Tipo == 12 || Tipo == 33 || Tipo == 37) ? QStringLiteral("Sub Grupo: ")
                    : Tipo == 43 ? QStringLiteral("Unidade: ")
                                 : QStringLiteral("Grupo: ");
  auto* det = new TRLBand(g, btDetail, QStringLiteral("Linhas"));
  det->Height = 12;
  auto* gr = new TRLBand(g, btSummary, QStringLiteral("QuebraTotal"));
  gr->Height = 16;
  auto* rod = new TRLBand(r.get(), btSummary, QStringLiteral("Rodape"));
  rod->Height = 18;
  linha(rod, QStringLiteral("TracoFim"), 0);
  double x = 0;
  int i = 0;
  for (const ColunaEst& k : cols) {
    const double w = k.peso * escala;
    const bool direita = k.tipo != TipoColEst::Texto;
    ++i;
    // Type 45 takes the captions of its minimum price and costs from the
    // captions' dataset the run hands it.
    const char* legenda = Tipo != 45 ? nullptr : i == 4 ? "MenorPreco" : i == 5 ? "CustoMedio" : i == 6 ? "Custo" : nullptr;
    // Counting from 1, positions 4 to 6 are the minimum price, average cost and cost in type 45's
    // list, so reordering that list means changing these numbers. Without the fifth dataset the
    // columns' own titles are used.
    if (legenda && c.Dados(5)) {
      auto* l = campo(gc, nome2("Tit", i), c.Dados(5), QString::fromLatin1(legenda), x, 16, w, 7, true);
      l->Alignment = Alinhamento::Direita;
    } else {
      auto* l = rotulo(gc, nome2("Tit", i), tituloColunaEst(c, k), x, 16, w, 7, true);
      if (direita) l->Alignment = Alinhamento::Direita;
    }
    auto* f = campo(det, nome2("Col", i), itens, QString::fromLatin1(k.campo), x, 0, w, 7);
    if (direita) {
      f->Alignment = Alinhamento::Direita;
      f->DisplayMask = k.tipo == TipoColEst::Dinheiro ? QStringLiteral("#,##0.00") : QStringLiteral("#,##0.###");
    }
    // The group's and the listing's sums of balance and inventory.
    const QString cp = QString::fromLatin1(k.campo);
    // The field name decides, not the title. Types 23 and 24 have neither field, so their total
    // lines show captions without sums.
    if (cp == u"saldo" || cp == u"totalvenda") {
      // The same sum is placed twice, and its band sets its reach: the rows of one group in gr,
      // the whole listing in rod.
      for (auto [banda, nome] : {std::pair{gr, nome2("SomaGrupo", i)}, std::pair{rod, nome2("SomaGeral", i)}}) {
        auto* s = poe(new TRLDBResult(banda, nome), x, 3, w, 12);
        s->DataSource = itens;
        s->DataField = cp;
        s->Info = riSum;
        s->Alignment = Alinhamento::Direita;
        s->DisplayMask = k.tipo == TipoColEst::Dinheiro ? QStringLiteral("#,##0.00") : QStringLiteral("#,##0.###");
      }
    }
    x += w + 4;
  }
  rotulo(gr, QStringLiteral("TotalGrupoTit"), QStringLiteral("Total do grupo"), 0, 3, 150, 7, true);
  rotulo(rod, QStringLiteral("TotalGeralTit"), QStringLiteral("Total geral"), 0, 3, 150, 7, true);
  // Room for the two run titles alone; the column titles sit in the group's heading and are
  // repeated with each group.
  cab->Height = 34;
  return r;
}

}  // namespace

void RegistraModelosEstoqueListagem() {
  static bool registrados = false;
  if (registrados) return;
  registrados = true;
  for (int t = 1; t <= 45; ++t) {
    const estimp::Roteiro r = estimp::RoteiroDoTipo(t);
    // Both the route and the type number must match for the grouped layout.
    if (r.caminho == estimp::Caminho::TabelasTrabalho && (t == 11 || t == 12 || t == 22 || t == 23 || t == 24 ||
                                                          t == 37 || t == 43 || t == 45)) {
      RegistraModeloRelatorio(r.modelo, [t](const ContextoModelo& c) {
        // Type 33 shares type 12's template name; the run names the type.
        const int tipo = c.Variavel(QStringLiteral("TipoListagem")).toInt();
        // An empty or non-numeric run value converts to 0, and the registered type is used. With
        // type 12's template, a run value of 33 gives type 33's columns.
        return listagemEstoqueQuebra(c, tipo > 0 ? tipo : t);
      });
      continue;
    }
    // The flat layout takes the two direct routes plus six types named one by one; what is left
    // gets no builder from this function.
    if (r.caminho != estimp::Caminho::Direto && r.caminho != estimp::Caminho::DiretoComTotais && t != 25 && t != 29 &&
        t != 31 && t != 40 && t != 41 && t != 44)
      continue;
    // The type is fixed at registration here; the run's TipoListagem is not consulted.
    RegistraModeloRelatorio(r.modelo, [t](const ContextoModelo& c) { return listagemEstoqueDireta(c, t); });
  }
}
