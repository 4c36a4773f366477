/*
 * Turns a column request from the customer register into a previewed portrait list: it creates a
 * TGenerico01, copies titles, logo, data source and column settings into it and runs the report.
 * The register reaches this function only through the hook that InstalaListagemClientes sets.
 */
#include "reports/gui/ListagemClientes.h"

#include <QPointer>

#include "app/core/FrmVariaveis.h"
#include "customers/gui/CadClienteImpressao.h"
#include "platform/KvBancoDataSource.h"
#include "reports/LayoutRelatorio.h"
#include "reports/gui/PrGen01.h"
#include "reports/gui/PreImpNw.h"

void ImprimeColunasCliente(const PedidoColunasCliente& Pedido) {
  // No pointer is kept for deletion, because the form frees itself when it closes.
  auto* g = new TGenerico01();
  g->Relatorio->Font = prgen::fonte(8);
  g->TituloPrincipal->Caption = Pedido.Layout.Titulo;
  g->TituloSecundario->Caption = Pedido.Secundario;
  g->TituloTerciario->Caption = Pedido.Terciario;
  if (Variaveis) g->Imagem->Picture = Variaveis->LogoEmpresa.Picture();
  g->PrGenerico01()->DataSource = Pedido.Dados;
  using A = kv::rel::Alinhamento;
  int n = 0;
  for (const ColunaListagemCliente& c : Pedido.Layout.Colunas) {
    // Columns beyond the form's 14 are left out; a fifteenth in the request ends the loop.
    if (++n > g->Colunas()) break;
    g->Lb(n)->Caption = c.Titulo;
    g->Lb(n)->Width = c.Largura;
    // Text columns, such as 8, carry the field name in Hint and are filled row by row in
    // PreencheColunas; the others, such as 6, are bound to the dataset directly.
    if (g->ColunaDeTexto(n)) {
      g->DbTexto(n)->Hint = c.Campo;
    } else {
      g->DbCampo(n)->DataSource = Pedido.Dados;
      g->DbCampo(n)->DataField = c.Campo;
    }
    g->Db(n)->SetFont(prgen::fonte(8));
    g->Db(n)->AutoSize = c.AutoAjuste;
    g->Db(n)->Alignment = c.Alinhamento == AlinhamentoColunaCliente::Direita ? A::Direita
                          : c.Alinhamento == AlinhamentoColunaCliente::Centro ? A::Centro
                                                                              : A::Esquerda;
  }
  // Blank captions keep these labels hidden. The fourth still has its own name as caption, which
  // hides it as well.
  for (int k = 1; k <= 3; ++k) g->SomaLabel(k)->Caption.clear();
  FocoAposRelatorio = Pedido.Foco;
  ExecutaRelatorioFortes(g, g->PrGenerico01(), {}, {}, {}, {}, QStringLiteral("N"), true, QStringLiteral("V"), 1);
  // The register is the active window again, its grid focused, once the
  // preview closes.
  VoltaAposPrevia(Pedido.Foco);
}

void InstalaListagemClientes() { DefineImpressaoColunasCliente(ImprimeColunasCliente); }
