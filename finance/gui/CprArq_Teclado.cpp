// The accounts screen's keyboard: the Alt letters of each panel act as their
// buttons, F1 shows the help, Ctrl+Delete never deletes a row, Delete clears a
// filter list's choice, the history of a saved entry is only complemented when
// the network option asks for it, F3 to F6 open the lookups of the focused
// column with the company check, Tab leaves a grid from its last column, "."
// typed in an amount becomes ",", Enter moves on (saving from the entry's last
// field) and Esc leaves the panels or the screen.
#include "finance/gui/CprArq.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QRadioButton>

#include "common/gui/DireitosDoPrograma.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/F3Sql.h"
#include "common/gui/KvComplementarMemo.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "customers/gui/VidaCliente.h"
#include "finance/CprLancamentoRegras.h"
#include "finance/CprTecladoRegras.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvGrade.h"
#include "platform/gui/KvImageGen.h"

namespace {

// Null counts as not released, so the result of a findChild that found nothing can be passed
// straight in.
bool liberadoTeclado(QWidget* b) { return b && kv::Visivel(b) && b->isEnabled(); }

// A click on the button as the mouse gives it.
void clicaTeclado(QWidget* b) {
  // A hidden or disabled button ignores its Alt letter, as it would ignore the mouse; the caller
  // has already used the key up by then.
  if (!liberadoTeclado(b)) return;
  if (auto* e = kv::Eventos(b); e->OnClick) e->OnClick(b);
}

// Counts visible columns only, from 0: with 5 of them, index 4 is the last. With none visible the
// limit is -1, so index 0 also counts as the last column.
bool ultimaColunaTeclado(TDBGrid* g) { return g->SelectedIndex() >= int(g->ColunasVisiveis().size()) - 1; }

// Gives an empty name when the selected column has no field; the comparisons made with it then
// match no column.
QString campoTeclado(TDBGrid* g) {
  TField* f = g->SelectedField();
  return f ? f->FieldName() : QString();
}

// The Alt letters of the screen reach its key handler before a button's own
// mnemonic ("&Filtrar", "&Limpar") clicks it later, from a timer. The check
// comes up from the focused control to the screen itself (no control takes an
// Alt letter), so it watches the screen alone: a watcher added to the whole
// program while the click that opens the screen is still being handed out
// makes Qt hand that click out again, and a second screen opened.
class AtalhosDaTelaCpr : public QObject {
public:
  // The screen is also the parent, so the filter is destroyed with it and tela_ does not outlive
  // its target.
  AtalhosDaTelaCpr(TCprContas* Tela) : QObject(Tela), tela_(Tela) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    // Qt sends ShortcutOverride ahead of the key press. Accepting it makes Qt deliver the key as
    // an ordinary press instead of running a shortcut, which is how the letter gets to AtalhoDown.
    if (e->type() != QEvent::ShortcutOverride) return false;
    auto* w = qobject_cast<QWidget*>(o);
    const auto* k = static_cast<QKeyEvent*>(e);
    // The modifiers must be Alt alone, so Ctrl+Alt combinations, which some keyboard layouts use
    // to type characters, are not claimed.
    if (!w || w->window() != tela_ || k->modifiers() != Qt::AltModifier) return false;
    // The same order of panels as in AtalhoDown: the distribution panel wins over the filter, and
    // the list is what remains. Both places must agree, or a letter would be claimed here for one
    // panel and looked up there for another.
    const PainelTeclado painel = tela_->PnDistribuir->isVisible() ? PainelTeclado::Distribuir
                                 : tela_->PnFiltro->isVisible()   ? PainelTeclado::Filtro
                                                                  : PainelTeclado::Lista;
    // A letter without a button in the current panel is left unclaimed, so Qt's own mnemonics
    // still work for it.
    if (BotaoDoAtalho(painel, k->key()).isEmpty()) return false;
    e->accept();
    return true;
  }

private:
  TCprContas* tela_;
};

}  // namespace

// Read by AtalhoDown, which opens the complement window, and by AtalhoPress, which drops the typed
// character; the two must follow the same option to keep a saved history unchanged.
bool TCprContas::HistoricoSoComplementa() const {
  return ConfigRedeAtiva(QStringLiteral("financeirohistoricoincremental"), QString(), Sessao.Rede);
}

// Handles a key going down. A branch that uses the key sets Key to 0 and returns true; false
// leaves it to be handled elsewhere. The order matters: the keys that hold for the whole screen
// come first, then those that depend on the focused control.
bool TCprContas::AtalhoDown(QObject*, int& Key, TShiftState Shift) {
  // The modifiers alone (the mouse buttons and the keypad flag do not count).
  const TShiftState mods = Shift & (ssAlt | ssCtrl | ssShift);
  // Each test asks for that modifier and no other: Ctrl+Shift+Delete is neither soCtrl nor soAlt.
  const bool soAlt = mods == TShiftState(ssAlt), soCtrl = mods == TShiftState(ssCtrl);
  if (soCtrl && Key == VK_DELETE) {
    Key = 0;
    return true;
  }
  if (soAlt && Key >= 'A' && Key <= 'Z') {
    const PainelTeclado painel = PnDistribuir->isVisible() ? PainelTeclado::Distribuir
                                 : PnFiltro->isVisible()   ? PainelTeclado::Filtro
                                                           : PainelTeclado::Lista;
    // While the PnClonar or Pndiferenca panel is open, the list's letters must not act on the
    // list; the key is returned unused.
    if (painel == PainelTeclado::Lista && (PnClonar->isVisible() || Pndiferenca->isVisible())) return false;
    const QString nome = BotaoDoAtalho(painel, Key);
    if (nome.isEmpty()) return false;
    // Cleared before the button's action runs, and true is returned even when the button is hidden
    // or disabled, so the letter is not passed on to do something else.
    Key = 0;
    QWidget* b = findChild<QWidget*>(nome);
    if (nome == u"BtDistribuir") {
      if (liberadoTeclado(b)) DistribuirClick(BtDistribuir);
    } else if (nome == u"BtCancelarDistribuir") {
      if (liberadoTeclado(b)) CancelarDistribuirClick();
    } else if (nome == u"BtFiltroSiga") {
      FiltroSigaClick(nullptr);
    } else if (nome == u"BtCancelarFiltro") {
      if (liberadoTeclado(b)) CancelaFiltroEstoqueClick();
    } else {
      clicaTeclado(b);
    }
    return true;
  }
  if (Key == VK_F1 && !(Shift & ssAlt)) {
    Key = 0;
    ChamaAjuda(QString(), QStringLiteral("COMOUSAR"));
    return true;
  }
  // Reached by keys that no branch above has taken, whether or not one below takes them.
  MostraEstadoTeclado(StatusPainel1, StatusPainel2);
  QWidget* foco = QApplication::focusWidget();
  if (Key == VK_DELETE && mods == TShiftState()) {
    // An editable combo gives the focus to its inner edit box, so a descendant having the focus
    // counts as the combo having it.
    for (QComboBox* c : {EdPrincipal, EdSecundario, EdConta})
      if (foco == c || (foco && c->isAncestorOf(foco))) {
        Key = 0;
        // Both are reset: the index drops the chosen item, and the edit text drops anything typed
        // that matches no item.
        c->setCurrentIndex(-1);
        c->setEditText(QString());
        return true;
      }
  }
  // The history of a saved entry: a key that is no navigation opens the complement window.
  if (foco == EHistorico && HistoricoSoComplementa() && Arquivos->RecPag.State() != dsInsert) {
    // Delete is used up without opening the window, since there is nothing to add and the saved
    // text must stay.
    if (Key == VK_DELETE) {
      Key = 0;
      return true;
    }
    // Ctrl, Alt or Shift alone with a key passes, so Ctrl+C can still copy. A plain "a" opens the
    // window here; "A" typed with Shift passes here, and AtalhoPress then drops its character.
    if (mods != TShiftState(ssShift) && !soCtrl && !soAlt && !TeclaDeNavegacao(Key) && Key != 0) {
      Key = 0;
      ComplementaHistorico();
      return true;
    }
  }
  if (Key == VK_F3 && mods == TShiftState() && (foco == ECustoPrincipal || foco == ECustoSecundario))
    return ConsultaDetalhe(Key, foco == ECustoPrincipal ? QStringLiteral("CustoPrincipal")
                                                        : QStringLiteral("CustoSecundario"));
  // The distribution grid is considered only while its panel shows. Focus on a cell's editor
  // counts as focus on the grid, so the lookups also work in the middle of typing.
  if (Key >= VK_F3 && Key <= VK_F6 && mods == TShiftState()) {
    if (PnDistribuir->isVisible() && (foco == DbgDistribuir || DbgDistribuir->isAncestorOf(foco)))
      return ConsultaDistribuicao(Key);
    if (foco == DbgRecPag || (foco && DbgRecPag->isAncestorOf(foco))) return ConsultaLista(Key);
  }
  // Only the grid itself is tested, not a cell editor inside it. With 6 visible columns, Tab at
  // index 5 moves to the next control; at index 4 the key goes through and is not handled here.
  if (Key == VK_TAB && mods == TShiftState()) {
    TDBGrid* g = PnDistribuir->isVisible() && foco == DbgDistribuir ? DbgDistribuir
                 : foco == DbgRecPag                               ? DbgRecPag
                                                                   : nullptr;
    if (g && ultimaColunaTeclado(g)) {
      Key = 0;
      focusNextChild();
      return true;
    }
  }
  return false;
}

// Handles a typed character through the reference: an empty QChar swallows it, and another value
// replaces what is typed. ligaTeclado connects it to the screen.
void TCprContas::AtalhoPress(QObject*, QChar& Key) {
  QWidget* foco = QApplication::focusWidget();
  // Character 3 is what Ctrl+C produces; it is let through so that a saved history can still be
  // copied.
  if (foco == EHistorico && HistoricoSoComplementa() && Arquivos->RecPag.State() != dsInsert && Key != QChar(3)) {
    Key = QChar();
    return;
  }
  if (Key == QChar(27)) {
    escTeclado(Key);
    return;
  }
  if (Key == QChar(13)) {
    enterTeclado(Key);
    return;
  }
  if (Key != u'.') return;
  // Field names are compared without regard to case, as their spelling may differ between the grid
  // and the query.
  const auto campoValor = [](const QString& c) {
    return c.compare(QLatin1String("ValorPrevisto"), Qt::CaseInsensitive) == 0 ||
           c.compare(QLatin1String("ValorReal"), Qt::CaseInsensitive) == 0;
  };
  // While an amount is being typed the focus is in the cell's editor, so the grid's descendants
  // count too, and the selected column decides whether the cell is an amount.
  const bool naGrade = (foco == DbgRecPag || (foco && DbgRecPag->isAncestorOf(foco))) && campoValor(campoTeclado(DbgRecPag));
  const bool naDistribuicao = (foco == DbgDistribuir || (foco && DbgDistribuir->isAncestorOf(foco))) &&
                              campoValor(campoTeclado(DbgDistribuir));
  if (foco == FtMenorValor || foco == FtMaiorValor || naGrade || naDistribuicao) Key = u',';
}

// Esc with no panel of its own open: the list's pending edit is the grid's to
// undo; else, with nothing pending, the screen closes; else back to the list.
void TCprContas::escTeclado(QChar& Key) {
  QWidget* foco = QApplication::focusWidget();
  const TZQuery& r = Arquivos->RecPag;
  const bool naGrade = foco == DbgRecPag || (foco && DbgRecPag->isAncestorOf(foco));
  // Focus on something inside the grid, but not on the grid itself, means a cell is open for
  // editing, even if the query is not yet in an edit state.
  const bool celulaAberta = foco && foco != DbgRecPag && DbgRecPag->isAncestorOf(foco);
  const bool pendente = r.State() == dsEdit || r.State() == dsInsert;
  // The three facts are: a panel is open, nothing is pending, and the grid has something of its
  // own to undo. For a cell open in DbgRecPag with both panels closed they are false, false and
  // true.
  const AcaoDoEsc acao =
      EscNaTela(PnDistribuir->isVisible() || PnFiltro->isVisible(), !pendente && !celulaAberta, naGrade && (pendente || celulaAberta));
  // Key stays as it is, so the grid receives the Esc and undoes its own edit. For the other
  // outcomes the key is used up below.
  if (acao == AcaoDoEsc::DaGrade) return;
  Key = QChar();
  switch (acao) {
    case AcaoDoEsc::FechaPaineis:
      SaidaObjetos(BtSairDistribuir);
      break;
    case AcaoDoEsc::FechaTela:
      SairClick();
      break;
    default:
      SaidaObjetos(SaidaDiferenca);
      break;
  }
}

// Turns the focused control into a place, lets EnterNaTela choose the action for that place, then
// carries it out. With no focus the place remains Outro.
void TCprContas::enterTeclado(QChar& Key) {
  QWidget* foco = QApplication::focusWidget();
  // Controls such as date boxes and grids hold the focus in an inner editor, so being inside the
  // control counts; a null focus is in none.
  const auto em = [foco](QWidget* w) { return foco && (foco == w || w->isAncestorOf(foco)); };
  LugarDoEnter lugar = LugarDoEnter::Outro;
  TDBGrid* grade = nullptr;
  if (em(DfDataVencimento)) {
    lugar = LugarDoEnter::DataDiferenca;
  } else if (em(DbgRecPag)) {
    lugar = LugarDoEnter::GradeLista;
    grade = DbgRecPag;
  } else if (em(DbgDistribuir)) {
    lugar = LugarDoEnter::GradeDistribuir;
    grade = DbgDistribuir;
  } else if (em(ELancamento)) {
    lugar = LugarDoEnter::Lancamento;
  } else if (em(ECheque)) {
    lugar = LugarDoEnter::Cheque;
  } else if (em(HistoricoDistribuir)) {
    // Buttons keep their own Enter. Check boxes and radio buttons are also QAbstractButton but are
    // excluded here, so they get the place Outro, like plain fields.
    lugar = LugarDoEnter::HistoricoDistribuir;
  } else if (em(PnImprimir) || (qobject_cast<QAbstractButton*>(foco) && !qobject_cast<QCheckBox*>(foco) &&
                                  !qobject_cast<QRadioButton*>(foco))) {
    lugar = LugarDoEnter::Proprio;
  }
  const AcaoDoEnter acao =
      EnterNaTela(lugar, grade && ultimaColunaTeclado(grade), ELancamento->isEnabled(), kv::Visivel(NCheque));
  // The control deals with Enter itself, so Key must reach it unchanged.
  if (acao == AcaoDoEnter::DoControle) return;
  Key = QChar();
  switch (acao) {
    case AcaoDoEnter::SigaDiferenca:
      SigaDiferencaClick();
      break;
    case AcaoDoEnter::ProximaColuna:
      // grade is set only for the two grids, so EnterNaTela may answer ProximaColuna only for
      // those places; for any other this would go through a null pointer.
      grade->SetSelectedIndex(grade->SelectedIndex() + 1);
      break;
    case AcaoDoEnter::Grava:
      GravarClick();
      // Indexes start at 0, so after saving the focus goes to the second visible column of the
      // list.
      DbgRecPag->SetSelectedIndex(1);
      DbgRecPag->setFocus();
      break;
    case AcaoDoEnter::NovaLinhaDistribuir:
      NChequeExit();
      break;
    default:
      if (foco) kv::FocaProximo(kv::ControleDe(foco));
      break;
  }
}

// Saves the pending entry first, then finds it again by its recno and opens the window that adds
// text to the stored history. Does nothing on a closed or empty list.
void TCprContas::ComplementaHistorico() {
  TZQuery& r = Arquivos->RecPag;
  if (!r.Active() || r.IsEmpty()) return;
  // Read before saving, because the current row can be a different one afterwards and this is what
  // it is found by.
  const QString recno = r.FieldByName(QStringLiteral("recno"))->AsString();
  GravarClick();
  // A saved change can take the entry out of the list's current filter. It is then no longer
  // current, so the window is not opened for it.
  if (!r.Locate(QStringLiteral("Recno"), recno)) {
    MostraMensagem(QStringLiteral("Atenção. O registro saiu da faixa de edição favor fazer novo filtro !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, EHistorico);
    return;
  }
  // Only a complement that was really made reloads the list; the reload can lose the current row,
  // hence the second Locate.
  if (ComplementarMemo(QStringLiteral("recpag"), QStringLiteral("historico"), recno,
                       QStringLiteral("Complementar histórico do financeiro"))) {
    RefreshClick();
    r.Locate(QStringLiteral("Recno"), recno);
  }
}

// Opens the lookup that ConsultaDaLista assigns to this key and column, then checks the chosen
// party against the row's company. False means no lookup exists and the key is untouched; true
// means the key was used, even if nothing was chosen.
bool TCprContas::ConsultaLista(int& Key) {
  TZQuery& r = Arquivos->RecPag;
  const QString campo = campoTeclado(DbgRecPag);
  TColumn* coluna = nullptr;
  for (TColumn* c : DbgRecPag->ColunasVisiveis())
    if (c->FieldName().compare(QLatin1String("Cliente"), Qt::CaseInsensitive) == 0) coluna = c;
  const QString rotulo = coluna && coluna->Field() ? coluna->Field()->DisplayLabel() : QString();
  if (!r.Active()) return false;
  const QString empresa = r.IsEmpty() ? QString() : r.FieldByName(QStringLiteral("Empresa"))->AsString();
  const ConsultaTeclado c = ConsultaDaLista(Sessao, Key, campo, rotulo, empresa);
  if (!c.Existe) return false;
  Key = 0;
  // With no rows and the BtIncluir button hidden the key is used up but no window opens, so a
  // lookup cannot start a new row.
  if (r.IsEmpty() && !kv::Visivel(BtIncluir)) return true;
  QString escolhido;
  if (c.CentroCliente) {
    escolhido = VerClienteClick();
    // The list is tested again because another screen was open in between; writing to a closed
    // query would fail.
    if (escolhido.trimmed().isEmpty() || !r.Active()) return true;
    // Only a browsing row needs Edit; one already in insert or edit accepts the value as it is.
    if (r.State() == dsBrowse) r.Edit();
    r.FieldByName(campo)->SetAsString(escolhido);
  } else {
    TField* destino = r.FieldByName(campo);
    // Done before the window opens, because the window is given the destination field itself.
    if (r.State() == dsBrowse) r.Edit();
    TF3AjudaSql janela;
    for (const ParametroSql& p : c.Parametros) janela.Parametros.append({p.Nome, p.Valor});
    escolhido = janela.VerTabelaNovoSql(c.Tabela, c.Banco, c.Coluna, c.Extra1, c.Extra2, c.Titulo, c.Largura1,
                                        c.Largura2, c.Largura3, c.Base, destino, c.Copia, c.Filtro, nullptr, QString(),
                                        true, QString(), c.Direito, QString(), 0);
  }
  // Nothing chosen, or a column without a company check, leaves the row's company alone.
  if (c.Verifica.isEmpty() || escolhido.trimmed().isEmpty()) return true;
  const ChecagemEmpresa e = ChecaEmpresaContraparte(Sessao, c.Verifica, escolhido, r.FieldByName(QStringLiteral("Empresa"))->AsString());
  // Three outcomes: Troca changes the company without asking; a question changes it only on the
  // answer "SIM"; neither leaves it as it is.
  if (e.Troca ||
      (!e.Pergunta.isEmpty() &&
       MostraMensagem(e.Pergunta, QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clBlue, 0, 0) == u"SIM")) {
    if (r.State() == dsBrowse) r.Edit();
    r.FieldByName(QStringLiteral("Empresa"))->SetAsString(e.Empresa);
  }
  return true;
}

// F3 on the two cost fields of the detail. An empty list is accepted only during an insert, when
// the new row already has fields to fill. Afterwards the focus returns to the field it came from.
bool TCprContas::ConsultaDetalhe(int& Key, const QString& Campo) {
  TZQuery& r = Arquivos->RecPag;
  if (!r.Active() || Estado.Arquivo || (r.IsEmpty() && r.State() != dsInsert)) return false;
  // The row's CustoPrincipal is passed for either field, so the lookup for CustoSecundario has the
  // main cost at hand.
  const ConsultaTeclado c = ConsultaDoDetalhe(Campo, LetraContexto(Estado.Tipo),
                                              r.FieldByName(QStringLiteral("CustoPrincipal"))->AsString());
  if (!c.Existe) return false;
  Key = 0;
  if (r.State() == dsBrowse) r.Edit();
  TF3AjudaSql janela;
  for (const ParametroSql& p : c.Parametros) janela.Parametros.append({p.Nome, p.Valor});
  janela.VerTabelaNovoSql(c.Tabela, c.Banco, c.Coluna, c.Extra1, c.Extra2, c.Titulo, c.Largura1, c.Largura2,
                          c.Largura3, c.Base, r.FieldByName(Campo), c.Copia, c.Filtro, nullptr, QString(), true,
                          QString(), c.Direito, QString(), 0);
  (Campo == u"CustoPrincipal" ? static_cast<QWidget*>(ECustoPrincipal) : ECustoSecundario)->setFocus();
  return true;
}

// Shows the customer's account, starting at the current row's customer and company or at none when
// there is no row. Returns the trimmed name, empty when none was chosen, which ConsultaLista
// treats as no choice.
QString TCprContas::VerClienteClick() {
  TZQuery& r = Arquivos->RecPag;
  const bool linha = r.Active() && !r.IsEmpty();
  const QString cliente = linha ? r.FieldByName(QStringLiteral("Cliente"))->AsString() : QString();
  const QString empresa = linha ? r.FieldByName(QStringLiteral("Empresa"))->AsString() : QString();
  // The accounts step aside while the customer's account shows.
  SetWindowState(wsMinimized);
  TClienteEscolhido e;
  // An error must not leave the accounts minimized, so the window is restored before the exception
  // goes on.
  try {
    e = VidaMostrar(cliente, empresa, QString(), QString(), QStringLiteral("C"), QString(), nullptr);
  } catch (...) {
    SetWindowState(wsMaximized);
    throw;
  }
  SetWindowState(wsMaximized);
  activateWindow();
  DbgRecPag->setFocus();
  return e.Nome.trimmed();
}

// The lookup keys in the distribution grid. Unlike ConsultaLista it makes no company check, and it
// moves on to a later column when the window closes.
bool TCprContas::ConsultaDistribuicao(int& Key) {
  TZQuery& d = Arquivos->ArqDistr;
  const QString campo = campoTeclado(DbgDistribuir);
  // FindField gives null for a missing field where FieldByName raises an error, so the label is
  // simply empty then.
  TField* cliente = d.Active() ? d.FindField(QStringLiteral("cliente")) : nullptr;
  const ConsultaTeclado c =
      ConsultaDaDistribuicao(Sessao, Key, campo, cliente ? cliente->DisplayLabel() : QString());
  if (!c.Existe || !d.Active()) return false;
  Key = 0;
  if (d.State() == dsBrowse) d.Edit();
  TF3AjudaSql janela;
  janela.VerTabelaNovoSql(c.Tabela, c.Banco, c.Coluna, c.Extra1, c.Extra2, c.Titulo, c.Largura1, c.Largura2, c.Largura3,
                          c.Base, d.FieldByName(campo), c.Copia, c.Filtro, nullptr, QString(), true, QString(),
                          c.Direito, QString(), 0);
  // Moves one column on, or two from empresa, and never past the last. With 6 visible columns and
  // empresa at index 4, 4 + 2 = 6 is cut to 5.
  const int proxima = DbgDistribuir->SelectedIndex() + (campo.compare(QLatin1String("empresa"), Qt::CaseInsensitive) == 0 ? 2 : 1);
  DbgDistribuir->SetSelectedIndex(qMin(proxima, int(DbgDistribuir->ColunasVisiveis().size()) - 1));
  return true;
}

// Each call installs one more filter on the screen, so one call per screen is enough.
void TCprContas::ligaTeclado() {
  BtBoleto->setToolTip(QStringLiteral("Boleto Bancário (Alt + B)"));
  OnKeyPress = [this](QObject* s, QChar& k) { AtalhoPress(s, k); };
  installEventFilter(new AtalhosDaTelaCpr(this));
}
