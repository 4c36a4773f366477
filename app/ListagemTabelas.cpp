/*
 * Turns a listing request into a filled generic list report and previews it. ImprimeListagemTabela
 * creates the landscape or portrait form, copies titles, columns, detail, picture and footer from
 * the layout into its controls, and leaves the totals' line to totaisListagemTabela. That helper
 * works in two steps: fields and captions are set at once, positions in a handler that runs as
 * printing starts. Font sizes, heights and the picture's width apply when above zero; otherwise
 * the form's own values stay. InstalaListagemTabelas hands the printing function to the
 * lookup-table screen.
 */
#include "app/ListagemTabelas.h"

#include <QObject>
#include <QWidget>
#include <algorithm>
#include <memory>

#include "app/core/FrmVariaveis.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "reports/gui/PrGen01.h"
#include "reports/gui/PreImpNw.h"
#include "tables/TabListagemRegras.h"

namespace {

kv::rel::Alinhamento alinhamentoTabela(tablist::Alinhamento a) {
  switch (a) {
    case tablist::Alinhamento::Centro:
      return kv::rel::Alinhamento::Centro;
    case tablist::Alinhamento::Direita:
      return kv::rel::Alinhamento::Direita;
    // Any value other than Centro and Direita prints flush left, so a new enumerator lands here
    // without a compile error.
    default:
      return kv::rel::Alinhamento::Esquerda;
  }
}

// Changes the size in a copy of the font in effect, so its other attributes carry over into the
// font the text then holds itself.
void fonteListagemTabela(TRLCustomText* t, double Tamanho) {
  kv::rel::Fonte f = t->FonteEfetiva();
  f.Tamanho = Tamanho;
  t->SetFont(f);
}

// The totals' line: the sums under their columns, the caption ending just left of
// the first one, and the texts placed at their columns. The columns are packed
// when the report starts, so the places are taken then.
void totaisListagemTabela(TGenericoLista* g, const tablist::LayoutListagem& l) {
  // A caption without sums or texts is not enough to touch the totals' line.
  if (l.Somas.isEmpty() && l.Textos.isEmpty()) return;
  // Sums go to the controls numbered from 1, five at most: a layout with seven fills Soma(1) to
  // Soma(5) and the last two are not printed.
  const int somas = int(std::min<qsizetype>(l.Somas.size(), 5));
  for (int k = 0; k < somas; ++k) {
    g->Soma(k + 1)->DataField = l.Somas.at(k).Campo;
    g->Soma(k + 1)->DisplayMask = QStringLiteral("#,##0.00");
    g->Soma(k + 1)->Alignment = kv::rel::Alinhamento::Direita;
  }
  if (!l.RotuloSomas.isEmpty()) {
    g->SomaLabel(1)->Caption = l.RotuloSomas;
    g->SomaLabel(1)->Alignment = kv::rel::Alinhamento::Direita;
  }
  // The texts take the labels left after the sums' caption.
  const int primeiroTexto = l.RotuloSomas.isEmpty() ? 1 : 2;
  // With a caption the texts take labels 2 to 4, so three fit; without one they take 1 to 4.
  // Further texts are left out.
  for (int i = 0; i < l.Textos.size() && primeiroTexto + i <= 4; ++i) {
    TRLLabel* r = g->SomaLabel(primeiroTexto + i);
    r->Caption = l.Textos.at(i).Texto;
    r->Alignment = alinhamentoTabela(l.Textos.at(i).Alinha);
  }
  TRLReport* rel = g->Relatorio.get();
  // Assigning BeforePrint replaces the handler already there, so it is saved here and the new one
  // calls it first.
  const auto antes = rel->BeforePrint;
  // The layout is captured by value because the handler runs at printing time and must not depend
  // on the caller's request.
  rel->BeforePrint = [g, l, somas, primeiroTexto, antes](TRLReport* s, bool& p) {
    if (antes) antes(s, p);
    for (int k = 0; k < somas; ++k) {
      const tablist::SomaListagem& sm = l.Somas.at(k);
      // The shift widens the sum to the left and keeps its right edge: a column at 300, 80 wide,
      // with Desloca 20 gives 280 and 100, both ending at 380.
      g->Soma(k + 1)->Left = g->Lb(sm.Slot)->Left - sm.Desloca;
      g->Soma(k + 1)->Width = g->Lb(sm.Slot)->Width + sm.Desloca;
    }
    if (somas > 0 && !l.RotuloSomas.isEmpty())
      g->SomaLabel(1)->Left = g->Soma(1)->Left - g->SomaLabel(1)->Width - 4;
    for (int i = 0; i < l.Textos.size() && primeiroTexto + i <= 4; ++i) {
      const tablist::TextoTotal& t = l.Textos.at(i);
      TRLLabel* r = g->SomaLabel(primeiroTexto + i);
      r->Left = g->Lb(t.Slot)->Left;
      // A right-aligned text ends at its column's edge. Others may run on to the end of the usable
      // width: from 300 in a width of 700 they get 400.
      r->Width = t.Alinha == tablist::Alinhamento::Direita ? g->Lb(t.Slot)->Width : s->LarguraUtil() - r->Left;
      if (t.Alinha == tablist::Alinhamento::Direita) r->SetFont(g->Db(t.Slot)->FonteEfetiva());
      r->Visible = true;
    }
    // A line of texts without sums shows too.
    g->Totalizador->Visible = g->Totalizador->Visible || !l.Textos.isEmpty();
  };
}

// The listed rows' data source and the scratch rows, alive as long as the form.
struct DadosListagemTabela {
  // Shares ownership of the request's scratch query. Fonte takes its data set from a separate
  // pointer, so this member is what keeps these rows alive.
  std::shared_ptr<TZQuery> Proprios;
  TDataSource Fonte;
};

}  // namespace

void ImprimeListagemTabela(const tablist::PedidoListagem& Pedido) {
  const tablist::LayoutListagem& l = Pedido.Layout;
  TGenericoLista* g = nullptr;
  if (l.Paisagem)
    g = new TGenerico05();
  else
    g = new TGenerico01();
  auto dados = std::make_shared<DadosListagemTabela>();
  dados->Proprios = Pedido.Proprios;
  dados->Fonte.SetDataSet(Pedido.Dados);
  // The connection's copy of the pointer outlives this function; the form's destruction releases
  // it.
  QObject::connect(g, &QObject::destroyed, [dados]() mutable { dados.reset(); });
  g->TituloPrincipal->Caption = Pedido.TituloPrincipal;
  if (Variaveis) {
    g->TituloSecundario->Caption = Variaveis->EmpresaRazaoSocial;
    g->Imagem->Picture = Variaveis->LogoEmpresa.Picture();
  }
  // Comes after the company's name so that the layout's own title wins, even an empty one.
  if (l.SecundarioProprio) g->TituloSecundario->Caption = l.TituloSecundario;
  g->TituloTerciario->Caption = Pedido.TituloTerciario;
  if (l.FonteTerciario > 0) fonteListagemTabela(g->TituloTerciario, l.FonteTerciario);
  if (l.FonteRelatorio > 0) {
    kv::rel::Fonte f = g->Relatorio->Font;
    f.Tamanho = l.FonteRelatorio;
    g->Relatorio->Font = f;
  }
  g->Relatorio->DataSource = &dados->Fonte;
  for (const tablist::ColunaListagem& c : l.Colunas) {
    // Slots count from 1; a column naming a slot the chosen form lacks is skipped.
    if (c.Slot < 1 || c.Slot > g->Colunas()) continue;
    g->Lb(c.Slot)->Caption = c.Titulo;
    g->Lb(c.Slot)->Width = c.Largura;
    TRLCustomText* cel = g->Db(c.Slot);
    // A memo cell carries its field name in Hint and its format in HelpKeyword, where a field cell
    // uses DataField and DisplayMask; it gets no formula.
    if (TRLMemo* m = g->DbTexto(c.Slot)) {
      m->Hint = c.Campo;
      m->HelpKeyword = c.Formato;
    } else if (TRLDBText* t = g->DbCampo(c.Slot)) {
      t->DataField = c.Campo;
      t->DataFormula = c.Formula;
      t->DisplayMask = c.Formato;
    }
    cel->Alignment = alinhamentoTabela(c.Alinha);
    // The report's own size reaches the cells that name none.
    if (c.Fonte > 0 || l.FonteRelatorio > 0) fonteListagemTabela(cel, c.Fonte > 0 ? c.Fonte : l.FonteRelatorio);
    if (c.Altura > 0) cel->Height = c.Altura;
  }
  if (!l.Detalhe.isEmpty()) {
    if (l.DetalheRico && g->MbRich)
      g->MbRich->DataField = l.Detalhe;
    else
      g->MbDetalhada->DataField = l.Detalhe;
  }
  if (!l.Imagem.isEmpty() && g->DbImagem) {
    g->DbImagem->DataSource = &dados->Fonte;
    g->DbImagem->DataField = l.Imagem;
    if (l.LarguraImagem > 0) {
      g->DbImagem->Width = l.LarguraImagem;
      // Keeps the picture flush right: 120 wide in a usable width of 700 starts at 580.
      g->DbImagem->Left = g->Relatorio->LarguraUtil() - l.LarguraImagem;
    }
  }
  if (l.AlturaLinha > 0) {
    g->BandaDados->Height = l.AlturaLinha;
    if (g->DbImagem) g->DbImagem->Height = l.AlturaLinha - 2;
  }
  if (!l.Rodape.isEmpty() && g->QrMemo1) {
    g->QrMemo1->Lines = {l.Rodape};
    // The alignment is turned off before Left and Width are given, so that it does not govern the
    // memo's place.
    g->QrMemo1->Align = faNone;
    g->QrMemo1->Left = l.RodapeEsquerda;
    g->QrMemo1->Width = g->Relatorio->LarguraUtil() - l.RodapeEsquerda;
    if (l.FonteRodape > 0) {
      fonteListagemTabela(g->QrMemo1, l.FonteRodape);
      // Band and memo follow the font: size 8 gives a band of 16 and a memo of 15.
      g->QrRodape->Height = l.FonteRodape * 2;
      g->QrMemo1->Height = l.FonteRodape * 2 - 1;
    }
  }
  totaisListagemTabela(g, l);
  // The cast gives null when Foco is null or not a widget. It is set before the preview runs.
  FocoAposRelatorio = qobject_cast<QWidget*>(Pedido.Foco);
  ExecutaRelatorioFortes(g, g->Relatorio.get(), {}, {}, {}, {}, QStringLiteral("N"), true, QStringLiteral("V"), 1);
}

void InstalaListagemTabelas() {
  tablist::DefineImpressoraListagem(ImprimeListagemTabela);
  InstalaFormulariosListagemTabelas();
}
