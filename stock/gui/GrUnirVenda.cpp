/*
 * Merges the captured sales or production orders of a customer into one pre-order. The window
 * alternates between two states: the filter open for editing, and the filter locked with the merge
 * button enabled once a capture has found documents. The captured rows are kept through the
 * session's base and not in the window; linhas_ is a copy that recarrega reads again after each
 * change. AbreUnirMovimentacao opens the window and, for a production session, replaces the sales
 * mode the constructor sets.
 */
#include "stock/gui/GrUnirVenda.h"

#include <QApplication>
#include <QHeaderView>

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/F3Combo.h"
#include "common/gui/KvCalendario.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "common/SessaoPrograma.h"
#include "platform/KvAbort.h"
#include "platform/KvCor.h"
#include "platform/KvSysUtils.h"
#include "platform/gui/KvOciosoTela.h"
#include "stock/EstMovDb_Interno.h"
#include "stock/EstMovTipos.h"

// Starts with the filter open and no captured rows: LimpaUniao drops what an earlier use left in
// the session, which matches the still empty linhas_ and grid.
TNotaFiscalUnica::TNotaFiscalUnica(const SessaoMovimento& Sessao, QWidget* owner)
    : TForm(owner, QStringLiteral("NotaFiscalUnica")), sessao_(Sessao) {
  setupUi(this);
  DbgUnirVenda->setColumnCount(7);
  DbgUnirVenda->setHorizontalHeaderLabels({QStringLiteral("Empresa"), QStringLiteral("Número"), QStringLiteral("Data"),
                                           QStringLiteral("Desc"), QStringLiteral("Total"), QStringLiteral("Nota Fiscal"),
                                           QStringLiteral("Cupom")});
  DbgUnirVenda->verticalHeader()->setVisible(false);
  DbgUnirVenda->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  DbgUnirVenda->setStyleSheet(QStringLiteral("QTableWidget { background: white; color: black; } "
                                             "QTableWidget::item:selected { background: yellow; color: black; }"));
  BtUnirVendaCaptura->OnClick = [this](QObject*) { BtUnirVendaCapturaClick(); };
  BtUnirVendaSiga->OnClick = [this](QObject*) { BtUnirVendaSigaClick(); };
  BtUnirVendaExcluir->OnClick = [this](QObject*) { BtUnirVendaExcluirClick(); };
  BtCancelar->OnClick = [this](QObject*) { BtCancelarClick(); };
  BtUnirVendaSaida->OnClick = [this](QObject*) { Close(); };
  BtUnirVendaSaida->SetCancel(true);  // Esc closes the window
  // Entering the customer drops the list of the customers' names under it;
  // a choice goes on to the start date.
  kv::Eventos(EdUnirVendaCliente)->OnEnter = [this](QObject*) {
    // The field is entered again when focus comes back from the list, so a visible list is not
    // opened a second time.
    if (!EdUnirVendaCliente->isEnabled() || (F3ComboSql && F3ComboSql->isVisible())) return;
    // The list opens at the field's lower left corner, in screen coordinates. It is at least 260
    // wide and eight field heights tall: a field of 200 by 24 gives a list of 260 by 192.
    const QPoint p = EdUnirVendaCliente->mapToGlobal(QPoint(0, EdUnirVendaCliente->height()));
    MostraComboF3(QStringLiteral("cliente"), QStringLiteral("rede"), QStringLiteral("fantasia"), QString(),
                  qMax(EdUnirVendaCliente->width(), 260), p.x(), p.y(), EdUnirVendaCliente->height() * 8,
                  EdUnirVendaCliente, false, nullptr, 0, EdUnirVendaInicio);
  };
  kv::Eventos(LbUnirVendaInicio)->OnClick = [this](QObject*) { MostraCalendario(EdUnirVendaInicio, nullptr, 0, 0); };
  kv::Eventos(LbUnirVendaFim)->OnClick = [this](QObject*) { MostraCalendario(EdUnirVendaFim, nullptr, 0, 0); };
  for (const estmovdb::LinhaLida& l :
       estmovdb::LeLinhas(sessao_.Rede(), QStringLiteral("select descricao from empresa order by descricao")))
    CbUniaoEmpresa->addItem(l.Texto("descricao"));
  // findText gives -1 for a company that is not in the list; the first one is then chosen.
  CbUniaoEmpresa->setCurrentIndex(std::max(0, CbUniaoEmpresa->findText(sessao_.Base.Empresa)));
  // The setting forces the merging of equal products: the box is ticked and the user cannot change
  // it.
  if (sessao_.Config.estoqueunirvendajuntaritensiguais) {
    CkJuntarProdutoIgual->setChecked(true);
    CkJuntarProdutoIgual->setEnabled(false);
  }
  PnProgresso->setVisible(false);
  DefineModo(unirvenda::ModoUniao::Venda);
  unirvenda::LimpaUniao(sessao_.Base);
  selecionando(true);
  AjustaResolucao(this);
  kv::ReiniciaOciosoNaTela(this);
}

// May be called again at any time, as AbreUnirMovimentacao does after the constructor: the list is
// emptied first, so it holds one item.
void TNotaFiscalUnica::DefineModo(unirvenda::ModoUniao Modo) {
  CkUniaoVendaTipo->clear();
  // modo() recognises production by this very text, so "Produção" must be changed in both places
  // or in neither.
  auto* it = new QListWidgetItem(Modo == unirvenda::ModoUniao::Producao ? QStringLiteral("Produção") : QStringLiteral("Venda"),
                                 CkUniaoVendaTipo);
  // Ticked and locked: the mode shows, the user cannot untick it.
  it->setCheckState(Qt::Checked);
  it->setFlags(Qt::ItemIsEnabled);
  CkUniaoVendaTipo->setFocusPolicy(Qt::NoFocus);
  CkUniaoVendaTipo->setStyleSheet(QStringLiteral("background-color: silver; color: black"));
  CkSocomcupom->setVisible(true);
}

// The mode has no field of its own: it is read back from the ticked item, and whatever is not
// "Produção" counts as a sale.
unirvenda::ModoUniao TNotaFiscalUnica::modo() const {
  for (int i = 0; i < CkUniaoVendaTipo->count(); ++i)
    if (CkUniaoVendaTipo->item(i)->checkState() == Qt::Checked && CkUniaoVendaTipo->item(i)->text() == u"Produção")
      return unirvenda::ModoUniao::Producao;
  return unirvenda::ModoUniao::Venda;
}

// The filter fields and the merge button are enabled in opposition. BtUnirVendaSigaClick reads the
// customer and the company from the fields again, so they must stay as they were at the capture
// until the merge is done.
void TNotaFiscalUnica::selecionando(bool Sim) {
  // The list's type is spelled out because the fields are of different widget classes and no
  // common type could be deduced.
  for (QWidget* w : std::initializer_list<QWidget*>{EdUnirVendaCliente, EdUnirVendaInicio, EdUnirVendaFim, CbUniaoEmpresa})
    w->setEnabled(Sim);
  BtUnirVendaSiga->setEnabled(!Sim);
}

// Grid row i shows linhas_[i]; BtUnirVendaExcluirClick relies on this to find the record to
// remove, so the grid must not be sorted or filled apart from the list.
void TNotaFiscalUnica::recarrega() {
  linhas_ = unirvenda::Capturados(sessao_.Base);
  DbgUnirVenda->setRowCount(int(linhas_.size()));
  for (int i = 0; i < linhas_.size(); ++i) {
    const unirvenda::Capturado& c = linhas_[i];
    const QStringList t{c.Empresa, c.Numero, c.Data.toString(QStringLiteral("dd/MM/yyyy")),
                        FormatFloat(QStringLiteral("#,##0.00"), double(c.Desconto)),
                        FormatFloat(QStringLiteral("#,##0.00"), double(c.Total)), c.Nf, c.Cupom};
    // The table takes ownership of each new item and deletes the one it replaces.
    for (int k = 0; k < t.size(); ++k) DbgUnirVenda->setItem(i, k, new QTableWidgetItem(t[k]));
  }
  // Makes the first row current, so the removal button has a row to work on straight after a
  // reload.
  if (!linhas_.isEmpty()) DbgUnirVenda->setCurrentCell(0, 0);
}

void TNotaFiscalUnica::BtUnirVendaCapturaClick() {
  unirvenda::FiltroUniao f;
  f.Cliente = EdUnirVendaCliente->text().trimmed();
  f.Empresa = CbUniaoEmpresa->currentText();
  // As typed: a two-digit year is 20yy.
  f.Inicio = DataDoCampo(EdUnirVendaInicio);
  f.Fim = DataDoCampo(EdUnirVendaFim);
  f.SoComCupom = CkSocomcupom->isChecked();
  f.Modo = modo();
  const unirvenda::RecusaUniao r = unirvenda::ChecaFiltro(sessao_.Base, f);
  if (!r.Vazia()) {
    // The refusal names the field to correct by its object name; findChild gives null when no
    // widget has that name.
    MostraMensagem(r.Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, findChild<QWidget*>(r.Foco));
    return;
  }
  PnProgresso->setVisible(true);
  const int n = unirvenda::CapturaUniao(sessao_.Base, f, [this](int i, int total) {
    GProgresso->SetMaxValue(total);
    GProgresso->SetProgress(i);
  });
  PnProgresso->setVisible(false);
  if (n == 0) {
    // Cancelling comes first because it enables the filter again: after an earlier capture the
    // start date is still disabled and could not take the focus below.
    BtCancelarClick();
    MostraMensagem(QStringLiteral("Não foi encontrado nenhum registro com suas especificações, verifique !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    EdUnirVendaInicio->setFocus();
    return;
  }
  selecionando(false);
  recarrega();
  DbgUnirVenda->setFocus();
}

void TNotaFiscalUnica::BtUnirVendaExcluirClick() {
  const int r = DbgUnirVenda->currentRow();
  // currentRow is -1 when the grid has no current cell, as with an empty list.
  if (r < 0 || r >= linhas_.size()) return;
  // Anything but an explicit "SIM" keeps the row.
  if (MostraMensagem(sessao_.Apelido() + QStringLiteral(", Deseja Excluir este Registro ?"), QStringLiteral("Responda-me"),
                     QStringLiteral("?"), 0, clYellow, 0, 0) != u"SIM")
    return;
  unirvenda::ExcluiCapturado(sessao_.Base, linhas_[r].Recno);
  recarrega();
  DbgUnirVenda->setFocus();
}

// Drops the whole capture without asking and opens the filter again; a capture that finds nothing
// ends here too.
void TNotaFiscalUnica::BtCancelarClick() {
  unirvenda::LimpaUniao(sessao_.Base);
  recarrega();
  selecionando(true);
}

void TNotaFiscalUnica::BtUnirVendaSigaClick() {
  const unirvenda::ModoUniao m = modo();
  const unirvenda::ResultadoUniao r = unirvenda::Une(sessao_.Base, m, CbUniaoEmpresa->currentText(),
                                                     EdUnirVendaCliente->text().trimmed(), CkJuntarProdutoIgual->isChecked());
  // An empty number means the merge was refused: the captured rows, the locked filter and
  // UltimoPrePedido stay as they were.
  if (r.Numero.isEmpty()) {
    MostraMensagem(r.Erro, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    return;
  }
  UltimoPrePedido = r.Numero;
  MostraMensagem(sessao_.Apelido() +
                     (m == unirvenda::ModoUniao::Producao ? QStringLiteral(", União das Ops gerada com Sucesso Pré-Pedido número [")
                                                          : QStringLiteral(", União das Vendas gerada com Sucesso Pré-Pedido número [")) +
                     r.Numero + QStringLiteral("] !!!"),
                 QStringLiteral("Atenção"), QStringLiteral("OK"), 0, 32768, 0, 0);
  recarrega();
  // After a sales merge the filter opens for the next one. After a production merge it stays
  // locked with the merge button off, until the user cancels or captures again.
  if (m == unirvenda::ModoUniao::Producao) BtUnirVendaSiga->setEnabled(false);
  else selecionando(true);
}

// The window returned frees itself when closed, so the pointer must not be kept beyond that.
TNotaFiscalUnica* AbreUnirMovimentacao(QWidget*) {
  // One merge window at a time: an open one comes back to the front.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* aberta = dynamic_cast<TNotaFiscalUnica*>(w); aberta && aberta->isVisible()) {
      // A minimized window still counts as visible in Qt, so it is found by the loop and has to be
      // restored before it is raised.
      aberta->showNormal();
      aberta->raise();
      aberta->activateWindow();
      return aberta;
    }
  SessaoMovimento s = SessaoMovimentoDoPrograma(SessaoDoPrograma());
  // The pre-order it makes is numbered under the workstation: the till number is
  // required, as for the movements (the cloud module has none).
  if (s.Modulo() != QLatin1String(kModuloNuvem)) ExigeNumeroCaixaDoPrograma();
  // Created without an owner, which makes it a top-level window that the loop above can find at
  // the next opening.
  auto* f = new TNotaFiscalUnica(s);
  if (s.Sistema() == u"Producao") f->DefineModo(unirvenda::ModoUniao::Producao);
  f->OnClose = [](QObject*, TCloseAction& a) { a = caFree; };
  f->Show();
  return f;
}
