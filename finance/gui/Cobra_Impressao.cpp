// The print panel of the collection screen: the synthetic and analytic
// listings of what the filter selected, the debit notice of the current
// customer, the five collection letters and the receipt of the current debt.
#include <QListWidget>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Figuras.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "finance/CobraImpressao.h"
#include "finance/gui/CobListagens.h"
#include "finance/gui/Cobra.h"
#include "finance/gui/UntFuncoesFinanceiro_Impressao.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvGrade.h"
#include "reports/DbFastReport.h"

namespace {

// The headings shared by both listings; the third line is the filter's own description, so Filtro
// must be the one the rows were selected with. Without Variaveis the logo stays empty.
TitulosCobranca titulosCobranca(ImpressaoCobranca Tipo, const FiltroCobranca& Filtro) {
  TitulosCobranca t;
  if (Variaveis) t.Logo = Variaveis->LogoEmpresa.Picture();
  t.Principal = TituloListagemCobranca(Tipo);
  t.Secundario = NomeEmpresa;
  t.Terciario = Filtro.Titulo();
  return t;
}

}  // namespace

void TCobranca::EscolheImpressao() {
  // Proposes the current debt's company as sender, overwriting what was typed before; when the
  // company isn't found the earlier text stays.
  const EmpresaCobranca e = LeEmpresaCobranca(Sessao.Rede, Arquivos->CampoAtual("empresa"));
  if (e.Encontrado) EdRemetente->setText(e.RazaoSocial);
  PnPagamento->hide();
  mostraPainel(PnImprimir, CbTipoListagem, PnImprimir->sizeHint().width(), PnImprimir->sizeHint().height());
}

void TCobranca::SaidaImprimirClick() {
  PnImprimir->hide();
  DbgCobranca->setFocus();
}

// Checks what a letter needs, runs an open filter panel, then prints the chosen kind for the
// current row. Early returns are refusals; the other paths end by giving the focus back to the
// grid.
void TCobranca::imprimirClick(QObject* Sender) {
  const QListWidgetItem* item = CbTipoListagem->currentItem();
  const QString entrada = item ? item->text() : QString();
  int carta = 0;
  // With nothing selected the text is empty. The call also fills carta, which later forms the
  // letter's name: 2 gives "Carta2".
  const ImpressaoCobranca tipo = TipoImpressaoCobranca(entrada, &carta);
  if (tipo == ImpressaoCobranca::Carta) {
    if (EdRemetente->text().trimmed().isEmpty())
      return recusa(Sessao.Apelido() + QStringLiteral(", para emissão de Carta é necessário definir qual o nome do "
                                                      "Remetente !!!"),
                    QStringLiteral("EdRemetente"));
    // An open filter panel is enough here, because its filter is run further down before anything
    // prints.
    if (!filtroAtivo_ && !PnFiltro->isVisible())
      return recusa(Sessao.Apelido() + QStringLiteral(", para emissão de carta é necessário filtrar os dados a serem "
                                                      "impressos na carta !!!"),
                    QStringLiteral("CbTipoListagem"));
  }
  PnImprimir->hide();
  if (PnFiltro->isVisible()) {
    // The filter runs first; a refusal stops the print.
    const FiltroCobranca f = Arquivos->Filtra(valoresFiltro());
    // The print panel is already hidden at this point, so after a refusal the user corrects the
    // filter and opens the print panel again.
    if (f.Recusado()) return recusa(f.Recusa, f.CampoRecusado);
    filtroAtivo_ = true;
    BtFiltro->setToolTip(QStringLiteral("Filtro ativo"));
    // Shows the values the filter settled on, which may differ from what was typed, before totals,
    // grid and lower page are rebuilt from the new list.
    DiasFilter->setText(QString::number(f.Dias));
    CkVencido->setChecked(f.Vencido);
    mostraTotais();
    MontaDbg();
    Scroll();
    PnFiltro->hide();
  }
  // Only the Imprime button sends "P"; any other sender gives "V".
  const QString modo = Sender == Imprime ? QStringLiteral("P") : QStringLiteral("V");
  // Read after the filter has run, since a new list can change the current row and so the
  // customer.
  const QString cliente = Arquivos->CampoAtual("cliente");
  switch (tipo) {
    case ImpressaoCobranca::Sintetica: {
      if (PreencheListagemSintetica(*Arquivos) < 0) {
        AvisoCobranca(Sessao.Apelido() + QStringLiteral(" não existem dados para serem impressos !!!"),
                      QStringLiteral("Atenção"), DbgCobranca, QStringLiteral("OK"));
        break;
      }
      // Reads the table in Sessao.Tmp that PreencheListagemSintetica has just filled, so the
      // filling must come first.
      auto f = std::make_shared<TListagemSinteticaCobranca>(Sessao.Tmp, TabelaListagemCobranca(Sessao),
                                                            titulosCobranca(tipo, Arquivos->Filtro),
                                                            Sessao.SimboloMoeda);
      ExecutaFormularioFortes(f, QStringLiteral("N"), modo, 1);
      break;
    }
    // Needs no working table: it queries Sessao.Rede with the same filter, order and parameters as
    // the screen's list.
    case ImpressaoCobranca::Analitica: {
      auto f = std::make_shared<TListagemAnaliticaCobranca>(
          Sessao.Rede, SqlListaCobranca(Arquivos->Filtro, Arquivos->Ordem), Arquivos->Filtro.Parametros,
          titulosCobranca(tipo, Arquivos->Filtro));
      ExecutaFormularioFortes(f, QStringLiteral("N"), modo, 1);
      break;
    }
    case ImpressaoCobranca::AvisoDebito: {
      // Fills the working table with this customer's debts; a result of 0 ends the case before the
      // report module is activated.
      if (PreencheAvisoDebito(*Arquivos, cliente) == 0) {
        AvisoCobranca(Sessao.Apelido() + QStringLiteral(" não existem dados para serem impressos !!!"),
                      QStringLiteral("Atenção"), DbgCobranca, QStringLiteral("OK"));
        break;
      }
      RegistraModeloAvisoDebito();
      // Must precede the use of the DbFrp queries, and is paired with the "0" call on both the
      // normal and the exception path.
      AtivaModuloFastReport(QStringLiteral("1"));
      try {
        TZQuery* itens = DbFrp->Zq(1);
        itens->Close();
        // The items live in the temporary database, so query 1 is closed and moved to that
        // connection, while queries 2 and 3 read the seller and the company from Sessao.Rede.
        itens->SetConnection(Sessao.Tmp);
        AbreConsulta(itens, Sessao.Tmp,
                     QStringLiteral("select * from ") + TabelaListagemCobranca(Sessao) +
                         QStringLiteral(" order by datavencimento,recno"));
        DbFrp->Zq(2)->SetConnection(Sessao.Rede);
        AbreConsultaParametros(DbFrp->Zq(2), Sessao.Rede, QStringLiteral("select * from vendedor where apelido=:a"),
                               {{QStringLiteral("a"), Sessao.Apelido()}});
        DbFrp->Zq(3)->SetConnection(Sessao.Rede);
        AbreConsultaParametros(DbFrp->Zq(3), Sessao.Rede, QStringLiteral("select * from empresa where descricao=:e"),
                               {{QStringLiteral("e"), Arquivos->CampoAtual("empresa")}});
        ExecutaRelatorioFast(Sessao.Apelido(), ModeloAvisoDebito(), NomeEmpresa, Sessao.EnderecoEmpresa2,
                             Sessao.EnderecoEmpresa1, 1, QString(), QString(), DbgCobranca);
      } catch (...) {
        // Deactivates the report module before passing the exception on, so a failed query or
        // report doesn't leave it active.
        AtivaModuloFastReport(QStringLiteral("0"));
        throw;
      }
      AtivaModuloFastReport(QStringLiteral("0"));
      break;
    }
    case ImpressaoCobranca::Carta:
      // The letter takes its debts from a query on this customer, not from the working table the
      // listing and the notice use.
      ImprimeCartaCobranca(cliente, QStringLiteral("Carta%1").arg(carta), SqlDebitosDoCliente(*Arquivos, cliente),
                           CkRemetente->isChecked());
      break;
    case ImpressaoCobranca::Recibo: {
      // An empty text means the receipt may be issued; otherwise the text is the reason shown to
      // the user.
      const QString r = RecusaReciboCobranca(Sessao, cliente);
      if (!r.isEmpty()) {
        AvisoCobranca(r, QStringLiteral("Erro"), DbgCobranca, QStringLiteral("OK"));
        break;
      }
      const ReciboCobranca recibo =
          MontaReciboCobranca(Sessao, cliente, Arquivos->CampoAtual("empresa"), Arquivos->VencimentoAtual(), Arquivos->CampoAtual("historico"),
                              Arquivos->ValorAtual());
      auto f = std::make_shared<TReciboCobranca>(recibo, Variaveis ? Variaveis->LogoEmpresa.Picture() : QImage(),
                                                 NomeEmpresa, Sessao.EnderecoEmpresa1, Sessao.EnderecoEmpresa2);
      // The mode is fixed at "V", so the receipt ignores which button was pressed.
      ExecutaFormularioFortes(f, QStringLiteral("N"), QStringLiteral("V"), 1);
      break;
    }
    case ImpressaoCobranca::Nenhuma:
      break;
  }
  // Reached by each case that breaks out of the switch, including the notices of no data and the
  // choice of no kind.
  PnImprimir->hide();
  DbgCobranca->setFocus();
}
