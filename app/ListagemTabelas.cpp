#include "app/ListagemTabelas.h"

#include <QObject>
#include <QWidget>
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
    default:
      return kv::rel::Alinhamento::Esquerda;
  }
}

// The listed rows' data source and the scratch rows, alive as long as the form.
struct DadosListagemTabela {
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
  QObject::connect(g, &QObject::destroyed, [dados]() mutable { dados.reset(); });
  g->TituloPrincipal->Caption = Pedido.TituloPrincipal;
  if (Variaveis) {
    g->TituloSecundario->Caption = Variaveis->EmpresaRazaoSocial;
    g->Imagem->Picture = Variaveis->LogoEmpresa.Picture();
  }
  g->TituloTerciario->Caption = Pedido.TituloTerciario;
  if (l.FonteTerciario > 0) {
    kv::rel::Fonte f = g->TituloTerciario->FonteEfetiva();
    f.Tamanho = l.FonteTerciario;
    g->TituloTerciario->SetFont(f);
  }
  g->Relatorio->DataSource = &dados->Fonte;
  for (const tablist::ColunaListagem& c : l.Colunas) {
    if (c.Slot < 1 || c.Slot > g->Colunas()) continue;
    g->Lb(c.Slot)->Caption = c.Titulo;
    g->Lb(c.Slot)->Width = c.Largura;
    TRLCustomText* cel = g->Db(c.Slot);
    if (TRLMemo* m = g->DbTexto(c.Slot)) {
      m->Hint = c.Campo;
      m->HelpKeyword = c.Formato;
    } else if (TRLDBText* t = g->DbCampo(c.Slot)) {
      t->DataField = c.Campo;
      t->DisplayMask = c.Formato;
    }
    cel->Alignment = alinhamentoTabela(c.Alinha);
    if (c.Fonte > 0) {
      kv::rel::Fonte f = cel->FonteEfetiva();
      f.Tamanho = c.Fonte;
      cel->SetFont(f);
    }
    if (c.Altura > 0) cel->Height = c.Altura;
  }
  if (!l.Detalhe.isEmpty()) g->MbDetalhada->DataField = l.Detalhe;
  if (!l.Rodape.isEmpty() && g->QrMemo1) {
    g->QrMemo1->Lines = {l.Rodape};
    g->QrMemo1->Align = faNone;
    g->QrMemo1->Left = l.RodapeEsquerda;
    g->QrMemo1->Width = g->Relatorio->LarguraUtil() - l.RodapeEsquerda;
    if (l.FonteRodape > 0) {
      kv::rel::Fonte f = g->QrMemo1->FonteEfetiva();
      f.Tamanho = l.FonteRodape;
      g->QrMemo1->SetFont(f);
      g->QrRodape->Height = l.FonteRodape * 2;
      g->QrMemo1->Height = l.FonteRodape * 2 - 1;
    }
  }
  FocoAposRelatorio = qobject_cast<QWidget*>(Pedido.Foco);
  ExecutaRelatorioFortes(g, g->Relatorio.get(), {}, {}, {}, {}, QStringLiteral("N"), true, QStringLiteral("V"), 1);
}

void InstalaListagemTabelas() { tablist::DefineImpressoraListagem(ImprimeListagemTabela); }
