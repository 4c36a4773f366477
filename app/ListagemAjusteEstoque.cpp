/*
 * Turns a listing description (SQL, parameters, titles, columns) into a generic report form and
 * previews it. The query is opened first, then the form's fixed text columns, titles and sum are
 * filled from the description. Widths and the sum's position are settled in BeforePrint. The rows
 * live in an object shared with the form's destroyed signal, so they outlast this call.
 */
#include "app/ListagemAjusteEstoque.h"

#include <QObject>
#include <algorithm>
#include <memory>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "reports/gui/PrGen01.h"
#include "reports/gui/PreImpNw.h"
#include "stock/EstoqueAjusteRegras.h"
#include "stock/gui/EstoqueAjuste.h"

namespace {

// The text columns of the generic list form, in order.
constexpr int colunasListagemAjuste[] = {1, 2, 3, 4, 5, 8, 10, 12};

// The rows of a listing, alive as long as the report form that prints them.
struct DadosListagemAjuste {
  explicit DadosListagemAjuste(TZConnection* Conexao) : Consulta(Conexao) {}
  TZQuery Consulta;
  // Declared after Consulta because it takes its address; members are destroyed in reverse order,
  // so the source goes before the query.
  TDataSource Fonte{&Consulta};
};

}  // namespace

void ImprimeListagemAjuste(const RelatorioAjuste& Relatorio, QWidget* Foco) {
  auto dados =
      std::make_shared<DadosListagemAjuste>(Relatorio.Conexao ? Relatorio.Conexao : ConexaoAjuste(SessaoDoPrograma()));
  dados->Consulta.SQL.SetText(Relatorio.Sql);
  // A parameter the SQL does not name is skipped.
  for (const ParametroSql& v : Relatorio.Parametros)
    if (TParam* p = dados->Consulta.FindParam(v.Nome)) p->SetValue(v.Valor);
  dados->Consulta.Open();
  auto* g = new TGenerico01();
  // The report holds only a raw pointer to Fonte, so the lambda's copy of dados keeps it valid;
  // destroyed is emitted from the QObject destructor, after the form's own parts are gone.
  QObject::connect(g, &QObject::destroyed, [dados]() mutable { dados.reset(); });
  g->TituloPrincipal->Caption = Relatorio.Titulo;
  if (Variaveis) {
    g->TituloSecundario->Caption = Variaveis->EmpresaRazaoSocial;
    g->Imagem->Picture = Variaveis->LogoEmpresa.Picture();
  }
  // Runs after the company name is set, so a listing's own second title replaces it.
  if (!Relatorio.TituloSecundario.isEmpty()) g->TituloSecundario->Caption = Relatorio.TituloSecundario;
  g->TituloTerciario->Caption = Relatorio.TituloTerciario;
  g->PrGenerico01()->DataSource = &dados->Fonte;
  int ultima = 0;
  // The listing's sixth column, for example, lands in form column 8; columns past the eighth are
  // dropped, and ultima stays 0 when there are none.
  for (int i = 0; i < Relatorio.Colunas.size() && i < int(std::size(colunasListagemAjuste)); ++i) {
    const ColunaListagemAjuste& c = Relatorio.Colunas[i];
    const int n = ultima = colunasListagemAjuste[i];
    g->Lb(n)->Caption = c.Titulo;
    g->Lb(n)->Width = c.Largura;
    g->DbTexto(n)->Hint = c.Campo;
    if (c.Quebra) {
      g->DbTexto(n)->WordWrap = true;
      g->DbTexto(n)->AutoSize = true;
    }
    if (c.Direita) {
      g->DbTexto(n)->HelpKeyword = c.Formato;
      g->DbTexto(n)->Alignment = kv::rel::Alinhamento::Direita;
    }
  }
  // The sum of the value under the last column, its caption ending where it begins.
  g->Soma(1)->DataField = Relatorio.CampoSoma;
  if (Relatorio.ContaLinhas) {
    g->Soma(1)->Info = riCount;
    g->Soma(1)->DisplayMask = QStringLiteral("0");
  }
  g->SomaLabel(1)->Caption = Relatorio.RotuloSoma;
  g->SomaLabel(1)->Alignment = kv::rel::Alinhamento::Direita;
  TRLReport* r = g->PrGenerico01();
  const auto antes = r->BeforePrint;
  const int usadas = int(std::min(Relatorio.Colunas.size(), qsizetype(std::size(colunasListagemAjuste))));
  r->BeforePrint = [g, antes, ultima, usadas](TRLReport* s, bool& p) {
    // The description gives up what the columns and their separators take
    // beyond the paper's printable width.
    double ocupado = 4.0 * (usadas - 1);
    // With 8 columns the separators take 28; if the widths add up to 740 and the paper offers 718,
    // the excess is 50 and a first column of 200 shrinks to 150. It is not cut below 60, so a very
    // wide listing can still overflow.
    for (int i = 0; i < usadas; ++i) ocupado += g->Lb(colunasListagemAjuste[i])->Width;
    if (usadas > 0 && ocupado > s->LarguraUtil())
      g->Lb(colunasListagemAjuste[0])->Width =
          std::max(60.0, g->Lb(colunasListagemAjuste[0])->Width - (ocupado - s->LarguraUtil()));
    if (antes) antes(s, p);
    if (ultima == 0) return;
    // Read after the earlier handler has run, so the sum follows the last column's final place;
    // the caption then ends 4 units to its left.
    g->Soma(1)->Left = g->Lb(ultima)->Left;
    g->Soma(1)->Width = g->Lb(ultima)->Width;
    g->SomaLabel(1)->Left = g->Soma(1)->Left - g->SomaLabel(1)->Width - 4;
  };
  FocoAposRelatorio = Foco;
  ExecutaRelatorioFortes(g, r, {}, {}, {}, {}, QStringLiteral("N"), true, QStringLiteral("V"), 1);
}

void InstalaListagemAjusteEstoque() { DefineImpressaoListagemAjuste(ImprimeListagemAjuste); }
