// The screen's print command and its print panel: the listing of the table shown,
// its rows packed or gathered into the print scratch table first where the
// listing needs it, handed to the listing printer the program installs.
#include <QListWidget>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvCorGui.h"
#include "tables/TabListagemDados.h"
#include "tables/TabListagemRegras.h"
#include "tables/gui/Tabelas.h"

using namespace Qt::StringLiterals;

namespace {

// The grid's dataset with its controls enabled again, on its first row.
void liberaGradeListagem(TDataSet* d) {
  // Disabling nests, so the controls come back only after as many enables as disables. The loop
  // undoes them all, however often the print command was started.
  if (!d) return;
  while (d->ControlsDisabled()) d->EnableControls();
}

}  // namespace

void TTabelasAdmin::ImprimirClick(QObject*) {
  tablist::LimpaRascunho(SessaoDoPrograma());
  TDataSet* d = DadosDaGrade();
  // The grid is frozen while rows are walked. Paths that end in imprimeListagem are released
  // there; those that stop earlier have to call liberaGradeListagem themselves.
  if (d) d->DisableControls();
  if (CbTipoListagem->count() > 0) {
    // The tables that offer more than one listing: the user picks one on the panel.
    centralizaPainel(PnImprimir, CbTipoListagem);
    PnImprimir->raise();
    // A first choice is preselected so that SigaImprimirClick finds a current item.
    if (!CbTipoListagem->currentItem()) CbTipoListagem->setCurrentRow(0);
    return;
  }
  if (!d || !d->Active()) {
    liberaGradeListagem(d);
    return;
  }
  const tablist::DespachoListagem desp = tablist::DespachoDaImpressao(dedicadoMostrado(), tabelaMostrada());
  switch (desp.Como) {
    // The type list is empty here, so SigaImprimirClick gets an empty type and decides by the
    // table names alone.
    case tablist::Preparo::Painel:
      SigaImprimirClick(this);
      return;
    case tablist::Preparo::Direta:
      imprimeListagem(tablist::LayoutDaListagem(desp.Chave), d, nullptr);
      return;
    case tablist::Preparo::Certificado:
      imprimeCertificado();
      return;
    case tablist::Preparo::Vacinas: {
      auto geral = tablist::PreencheGeralVacinas(SessaoDoPrograma(), *d);
      // The query is passed twice: the plain pointer as the rows to print, the shared pointer to
      // keep it alive while they are printed.
      imprimeListagem(tablist::LayoutDaListagem(desp.Chave), geral.get(), geral);
      return;
    }
    case tablist::Preparo::FiltroExigido: {
      // An empty JuncaoTabela means no filter is active. The grid is released before the message,
      // so the user returns to a working one.
      if (JuncaoTabela.isEmpty()) {
        liberaGradeListagem(d);
        MostraMensagem(ApelidoLogado + u", necessário ativar o filtro antes de imprimir !!"_s, u"Informativo"_s,
                       u"OK"_s, 0, clBlack, 0, 0, Grid1);
        FocaCampo(Grid1, u"N"_s);
        return;
      }
      tablist::LayoutListagem l = tablist::LayoutDaListagem(desp.Chave);
      // The file name is read now, from the selected row, because imprimeListagem moves to the
      // first one. A value of "a.txt" gives "Arquivo (a.txt)", which is printed only if the layout
      // has TerciarioProprio set and is not landscape.
      const TField* arquivo = d->FindField(u"nomearquivo"_s);
      l.TituloTerciario = u"Arquivo ("_s + (arquivo ? arquivo->AsString() : QString()) + u")"_s;
      imprimeListagem(l, d, nullptr);
      return;
    }
    case tablist::Preparo::PorQuatro:
    case tablist::Preparo::PorDois:
      imprimeEmpacotada(desp.Chave, desp.Como == tablist::Preparo::PorDois ? 2 : 4);
      return;
    case tablist::Preparo::Kit: {
      const TField* produto = d->FindField(u"codigoproduto"_s);
      // Procedure kits print straight from the grid's rows; product kits are first gathered into
      // the scratch table.
      const bool procedimento = produto && produto->DisplayLabel() == u"Código do Procedimento [ F3 ]";
      if (procedimento) {
        imprimeListagem(tablist::LayoutDaListagem(desp.Chave, true), d, nullptr);
        return;
      }
      tablist::PreencheRascunhoKit(SessaoDoPrograma(), *d);
      auto rascunho = tablist::AbreRascunho(SessaoDoPrograma(), true);
      imprimeListagem(tablist::LayoutDaListagem(desp.Chave), rascunho.get(), rascunho);
      return;
    }
    case tablist::Preparo::Nenhum:
      break;
  }
  // Reached when no listing is assigned to the table: nothing is printed and the grid is simply
  // released.
  liberaGradeListagem(d);
}

void TTabelasAdmin::SigaImprimirClick(QObject*) {
  TDataSet* d = DadosDaGrade();
  if (!d || !d->Active()) return;
  const QListWidgetItem* item = CbTipoListagem->currentItem();
  // No selected item gives an empty type, which EscolhaDoPainel receives along with the table
  // names.
  const QString tipo = item ? item->text() : QString();
  const tablist::EscolhaPainel e = tablist::EscolhaDoPainel(tipo, dedicadoMostrado(), tabelaMostrada());
  switch (e.Qual) {
    case tablist::Painel::Receitas: {
      // ImprimirClick has already emptied the scratch table, but the panel can print again without
      // passing through it, and rows of the previous listing would then be printed too.
      tablist::LimpaRascunho(SessaoDoPrograma());
      tablist::PreencheRascunhoReceitas(SessaoDoPrograma(), *d, e.SoAtual);
      auto rascunho = tablist::AbreRascunho(SessaoDoPrograma());
      tablist::LayoutListagem l = tablist::LayoutDaListagem(e.Chave);
      // The title and footer of a single recipe are taken from the scratch rows, so they can only
      // be set after the fill and the opening.
      if (e.SoAtual) {
        l.TituloTerciario = tablist::TerciarioReceitaUnica(*rascunho);
        l.Rodape = tablist::RodapeReceitaUnica(SessaoDoPrograma(), *rascunho);
      }
      imprimeListagem(l, rascunho.get(), rascunho);
      return;
    }
    case tablist::Painel::CodOrigFornec:
      imprimeListagem(tablist::LayoutDaListagem(e.Chave), d, nullptr);
      return;
    case tablist::Painel::CentroSintetico:
    case tablist::Painel::PlanoSintetico:
      tablist::LimpaRascunho(SessaoDoPrograma());
      imprimeEmpacotada(e.Chave, 4);
      return;
    case tablist::Painel::PrecoModelo2: {
      tablist::LimpaRascunho(SessaoDoPrograma());
      if (Tabela->AuxGen.Active()) {
        // The fill works on the screen's own item query, so its row number is kept and set again
        // afterwards. A number of zero or less is no row to return to.
        const int linha = Tabela->AuxGen.RecNo();
        tablist::PreencheRascunhoTabelaPreco(SessaoDoPrograma(), Tabela->AuxGen);
        if (linha > 0) Tabela->AuxGen.SetRecNo(linha);
      }
      auto rascunho = tablist::AbreRascunho(SessaoDoPrograma());
      imprimeListagem(tablist::LayoutDaListagem(e.Chave), rascunho.get(), rascunho);
      return;
    }
    case tablist::Painel::PapelTimbrado:
      imprimePapelTimbrado();
      return;
    case tablist::Painel::Sindicato: {
      imprimeListagem(tablist::LayoutDaListagem(e.Chave), d, nullptr);
      return;
    }
    case tablist::Painel::Modulos:
      imprimeModulos(e.Chave);
      return;
    case tablist::Painel::PrecoModelo1:
      imprimePrecoModelo1();
      return;
    case tablist::Painel::CentroAnalitico:
    case tablist::Painel::PlanoAnalitico:
      // One method serves both analytic reports: the flag selects result centres or chart of
      // accounts, and the chosen type's text goes along as the report's subtitle.
      imprimeAnalitica(e.Qual == tablist::Painel::CentroAnalitico, tipo);
      return;
    case tablist::Painel::Nenhum:
      break;
  }
}

// Works on the grid's dataset without testing it, so callers must have checked that it is there
// and active. The scratch table must be empty as well, which both callers see to.
void TTabelasAdmin::imprimeEmpacotada(const QString& Chave, int Por) {
  TDataSet* d = DadosDaGrade();
  QList<QStringList> linhas;
  // A dedicated dataset takes precedence and its name is lower-cased; otherwise the generic
  // table's name selects the texts.
  const QString tabela = dedicadoMostrado().isEmpty() ? tabelaMostrada() : dedicadoMostrado().toLower();
  // The whole table is walked, not just the selected row, and the grid ends on its first row. An
  // empty table leaves linhas empty.
  for (d->First(); !d->Eof(); d->Next()) linhas << tablist::TextosDaLinha(tabela, *d, SimboloMoeda);
  d->First();
  tablist::GravaLinhasEmpacotadas(SessaoDoPrograma(), tablist::Empacota(linhas, Por));
  auto rascunho = tablist::AbreRascunho(SessaoDoPrograma());
  imprimeListagem(tablist::LayoutDaListagem(Chave), rascunho.get(), rascunho);
}

void TTabelasAdmin::imprimeListagem(const tablist::LayoutListagem& Pedida, TDataSet* Dados,
                                    std::shared_ptr<TZQuery> Proprios) {
  tablist::PedidoListagem p;
  // The layout is copied because completaListagem changes titles, totals and footer; the caller's
  // layout stays as it was. From here on the completed copy is read, not Pedida.
  p.Layout = Pedida;
  completaListagem(p.Layout, Dados);
  const tablist::LayoutListagem& Layout = p.Layout;
  // A layout without a main title takes the title of the screen's table.
  p.TituloPrincipal = Layout.TituloPrincipal.isEmpty() ? TituloTabela : Layout.TituloPrincipal;
  // Landscape wins over the rest and has no third title. Otherwise a layout with its own third
  // title keeps it, and the others show the active filter's text.
  p.TituloTerciario = Layout.Paisagem           ? QString()
                      : Layout.TerciarioProprio ? Layout.TituloTerciario
                                                : SubtituloFiltro;
  p.Dados = Dados;
  // The request now shares ownership of the scratch query, so the rows stay valid while the
  // printer uses p. It is null when the grid's own rows are printed.
  p.Proprios = std::move(Proprios);
  // The focus goes back to where the command was given: the type list if the panel is open,
  // otherwise the grid. The casts give both branches one pointer type.
  p.Foco = PnImprimir->isVisible() ? static_cast<QObject*>(CbTipoListagem) : static_cast<QObject*>(Grid1);
  TDataSet* grade = DadosDaGrade();
  // Done for the grid even when Dados is a scratch query, because ImprimirClick disabled the
  // grid's controls in either case.
  liberaGradeListagem(grade);
  // The screen's rows print from the first; the grid stays where a scratch
  // listing left it.
  if (Dados) Dados->First();
  tablist::ImprimeListagem(p);
}
