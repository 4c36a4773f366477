#include "app/ListagemAjusteEstoque.h"

#include <QObject>
#include <memory>

#include "app/core/FrmVariaveis.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "reports/gui/PrGen01.h"
#include "reports/gui/PreImpNw.h"
#include "stock/EstoqueAjusteRegras.h"
#include "stock/gui/EstoqueAjuste.h"

namespace {

// The rows of a listing, alive as long as the report form that prints them.
struct DadosListagemAjuste {
  explicit DadosListagemAjuste(TZConnection* Conexao) : Consulta(Conexao) {}
  TZQuery Consulta;
  TDataSource Fonte{&Consulta};
};

}  // namespace

void ImprimeListagemAjuste(const RelatorioAjuste& Relatorio, QWidget* Foco) {
  auto dados = std::make_shared<DadosListagemAjuste>(ConexaoAjuste());
  dados->Consulta.SQL.SetText(Relatorio.Sql);
  dados->Consulta.Open();
  auto* g = new TGenerico01();
  QObject::connect(g, &QObject::destroyed, [dados]() mutable { dados.reset(); });
  g->TituloPrincipal->Caption = Relatorio.Titulo;
  if (Variaveis) {
    g->TituloSecundario->Caption = Variaveis->EmpresaRazaoSocial;
    g->Imagem->Picture = Variaveis->LogoEmpresa.Picture();
  }
  g->TituloTerciario->Caption = QString();
  g->PrGenerico01()->DataSource = &dados->Fonte;
  // The form's text columns, in order.
  static constexpr int colunas[] = {1, 2, 3, 4, 5, 8, 10, 12};
  int ultima = 0;
  for (int i = 0; i < Relatorio.Colunas.size() && i < int(std::size(colunas)); ++i) {
    const ColunaListagemAjuste& c = Relatorio.Colunas[i];
    const int n = ultima = colunas[i];
    g->Lb(n)->Caption = c.Titulo;
    g->Lb(n)->Width = c.Largura;
    g->DbTexto(n)->Hint = c.Campo;
    if (c.Direita) {
      g->DbTexto(n)->HelpKeyword = QStringLiteral("#,##0.00");
      g->DbTexto(n)->Alignment = kv::rel::Alinhamento::Direita;
    }
  }
  // The sum of the value under the last column, its caption ending where it begins.
  g->Soma(1)->DataField = Relatorio.CampoSoma;
  g->SomaLabel(1)->Caption = QStringLiteral("Total...:");
  g->SomaLabel(1)->Alignment = kv::rel::Alinhamento::Direita;
  TRLReport* r = g->PrGenerico01();
  const auto antes = r->BeforePrint;
  r->BeforePrint = [g, antes, ultima](TRLReport* s, bool& p) {
    if (antes) antes(s, p);
    if (ultima == 0) return;
    g->Soma(1)->Left = g->Lb(ultima)->Left;
    g->Soma(1)->Width = g->Lb(ultima)->Width;
    g->SomaLabel(1)->Left = g->Soma(1)->Left - g->SomaLabel(1)->Width - 4;
  };
  FocoAposRelatorio = Foco;
  ExecutaRelatorioFortes(g, r, {}, {}, {}, {}, QStringLiteral("N"), true, QStringLiteral("V"), 1);
}

void InstalaListagemAjusteEstoque() { DefineImpressaoListagemAjuste(ImprimeListagemAjuste); }
