// The accounts screen's operations on several entries: the apportionment and
// distribution panel with its execution, the clone panel with the tagging of
// the listed histories, and the commands that open the bulk settlement, the
// commission posting and the upload of an entry's PDF. The rules and the
// writes are the data module's (finance/CprDB.h) and the units beside it.
#include <QTabWidget>

#include "common/core/NumeroDigitado.h"
#include "tables/gui/KvAcessoMod.h"
#include "common/UntFuncoesGenericas_Organizador.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "finance/CprArqRegras.h"
#include "finance/CprDocumento.h"
#include "finance/CprRecibo.h"
#include "finance/gui/BaixaMultipla.h"
#include "finance/gui/ReciboNovo.h"
#include "finance/gui/CprArq.h"
#include "finance/gui/CprLancarComissao.h"
#include "platform/KvAbort.h"
#include "platform/KvDialogo.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvGrade.h"
#include "platform/gui/KvImageGen.h"
#include "tables/gui/KvAcessoMod.h"

namespace {
// A row being inserted counts as being edited, so the same test guards both the posting of a new
// row and that of a changed one.
bool emEdicaoOperCpr(const TDataSet& d) { return d.State() == dsEdit || d.State() == dsInsert; }
}  // namespace

// Sender is passed on only where the handler tells its callers apart: RateioClick and
// DistribuirClick compare it with their own button before undoing, and the exit buttons hand
// themselves to SaidaObjetos. The other commands ignore it, which lets teclaOperacoes and
// NChequeExit call them directly.
void TCprContas::ligaOperacoes() {
  const std::pair<QWidget*, kv::NotifyEvent> cliques[] = {
      {BtRateio, [this](QObject* s) { RateioClick(s); }},
      {BtDistribuir, [this](QObject* s) { DistribuirClick(s); }},
      {BtIncluirDistribuir, [this](QObject*) { BtIncluirDistribuirClick(); }},
      {BtExcluirDistribuir, [this](QObject*) { BtExcluirDistribuirClick(); }},
      {BtGravarDistribuir, [this](QObject*) { BtGravarDistribuirClick(); }},
      {BtCancelarDistribuir, [this](QObject*) { CancelarDistribuirClick(); }},
      {BtExecutaDistribuicao, [this](QObject*) { BtExecutaDistribuicaoClick(); }},
      {BtSairDistribuir, [this](QObject* s) { SaidaObjetos(s); }},
      {BtClonar, [this](QObject*) { ClonarClick(); }},
      {SigaClonar, [this](QObject*) { SigaClonarClick(); }},
      {SaidaClonar, [this](QObject* s) { SaidaObjetos(s); }},
      {BtBaixaMultipla, [this](QObject*) { BtBaixaMultiplaClick(); }},
      {BtRecibo, [this](QObject*) { BtReciboClick(); }},
      {BtComissao, [this](QObject*) { ComissaoClick(); }},
      {NewUpload, [this](QObject*) { NewUploadClick(); }},
      {BtOrvanta, [this](QObject*) { OrvantaClick(); }},
      {BtVinculado, [this](QObject*) { BtVinculadoClick(); }},
  };
  for (const auto& [controle, acao] : cliques) kv::Eventos(controle)->OnClick = acao;
  // The cheque number closes a row: leaving it posts the row and asks for the next one, see
  // NChequeExit.
  kv::Eventos(NCheque)->OnExit = [this](QObject*) { NChequeExit(); };
  // Typing a number of days chooses the day step.
  QObject::connect(EdDias, &QLineEdit::textEdited, this, [this](const QString&) { CkClonarDias->setChecked(true); });
  DbgDistribuir->SetOptions(DbgDistribuir->Options() | dgEditing);
  // Only the keyboard opens a cell for editing, by typing or by the edit key; a mouse click just
  // selects.
  DbgDistribuir->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
  // Each control names its field in the "campo" property. Only the field name is set here; the
  // data source is attached later, in abrePainelDistribuicao. A control that is not a
  // TLigacaoControle is passed over silently.
  for (QWidget* w : {static_cast<QWidget*>(DistribuirPrincipal), static_cast<QWidget*>(DistribuirSecundario),
                     static_cast<QWidget*>(HistoricoDistribuir), static_cast<QWidget*>(DistribuirConta),
                     static_cast<QWidget*>(NCheque)})
    if (auto* l = dynamic_cast<TLigacaoControle*>(w)) l->SetDataField(w->property("campo").toString());
}

// The panel's keys: Insert a new row, Alt+E, Alt+S and Alt+L on the row, Esc
// leaves; the clone panel: Esc leaves.
bool TCprContas::teclaOperacoes(int& Key, TShiftState Shift) {
  // While a panel is open its branch ends the method, so the list's own shortcuts further down
  // cannot act behind it. A key the panel does not use returns false with Key untouched.
  if (PnDistribuir->isVisible()) {
    if (Key == VK_ESCAPE) {
      Key = 0;
      // Esc goes out as the exit button, the Sender for which fechaDistribuicao asks the abandon
      // question.
      SaidaObjetos(BtSairDistribuir);
      return true;
    }
    // With a modifier held this is not the row command; Ctrl+Insert and Shift+Insert are customary
    // clipboard keys.
    if (Key == VK_INSERT && !(Shift & (ssAlt | ssCtrl | ssShift))) {
      Key = 0;
      BtIncluirDistribuirClick();
      return true;
    }
    if (Shift & ssAlt) {
      // E deletes the row, S posts it and L cancels its edit; the commands themselves check the
      // dataset's state, so no check is needed here.
      const std::pair<int, void (TCprContas::*)()> teclas[] = {{'E', &TCprContas::BtExcluirDistribuirClick},
                                                               {'S', &TCprContas::BtGravarDistribuirClick},
                                                               {'L', &TCprContas::CancelarDistribuirClick}};
      for (const auto& [tecla, acao] : teclas)
        if (Key == tecla) {
          Key = 0;
          (this->*acao)();
          return true;
        }
    }
    return false;
  }
  if (PnClonar->isVisible()) {
    if (Key == VK_ESCAPE) {
      Key = 0;
      SaidaObjetos(SaidaClonar);
      return true;
    }
    return false;
  }
  // From here on the keys belong to the list. They all need Alt, and they rest while the filter or
  // the Pndiferenca panel is on show.
  if (!(Shift & ssAlt) || PnFiltro->isVisible() || Pndiferenca->isVisible()) return false;
  // A shortcut follows its button: when the button is hidden or disabled, the shortcut does not
  // run the command either.
  auto liberado = [](QWidget* b) { return kv::Visivel(b) && b->isEnabled(); };
  // Kept out of the table below because DistribuirClick takes a Sender. Passing BtDistribuir lets
  // Alt+U undo a distribution too, when the button is in its undo state.
  if (Key == 'U') {
    Key = 0;
    if (liberado(BtDistribuir)) DistribuirClick(BtDistribuir);
    return true;
  }
  const std::pair<int, std::pair<QWidget*, void (TCprContas::*)()>> teclas[] = {
      {'N', {BtClonar, &TCprContas::ClonarClick}},
      {'X', {BtBaixaMultipla, &TCprContas::BtBaixaMultiplaClick}},
      {'M', {BtComissao, &TCprContas::ComissaoClick}},
      {'K', {BtOrvanta, &TCprContas::OrvantaClick}},
      {'V', {BtVinculado, &TCprContas::BtVinculadoClick}},
  };
  for (const auto& [tecla, botao] : teclas) {
    if (Key != tecla) continue;
    // The key is consumed even when its button is not available: Alt+N with BtClonar disabled
    // returns true and does nothing.
    Key = 0;
    if (liberado(botao.first)) (this->*botao.second)();
    return true;
  }
  return false;
}

// ---- The apportionment and distribution panel

void TCprContas::ContadoresDistribuicao(const QString& Distribuir, const QString& Distribuido, const QString& Restante,
                                        bool Liberado) {
  LBDistribuir->setText(Distribuir);
  LBDistribuido->setText(Distribuido);
  LBRestante->setText(Restante);
  // This enabled state is read as a flag elsewhere: BtIncluirDistribuirClick adds no row while it
  // is on, and BtExecutaDistribuicaoClick does nothing while it is off.
  BtExecutaDistribuicao->setEnabled(Liberado);
}

// The column is looked up by field name because its index changes with the mode, which hides
// different fields. When no visible column has that name the selection stays as it was, and the
// grid still takes the focus.
void TCprContas::SelecionaColunaDistribuir(const QString& Campo) {
  const QList<TColumn*> c = DbgDistribuir->ColunasVisiveis();
  for (int i = 0; i < c.size(); ++i)
    if (c[i]->FieldName().compare(Campo, Qt::CaseInsensitive) == 0) DbgDistribuir->SetSelectedIndex(i);
  DbgDistribuir->setFocus();
}

void TCprContas::EscreveStatusDistribuir(const QString& Texto) { StatusDistribuir->setText(Texto); }

// Dresses one panel for two uses; the callers open the rows first, with AbreRateio or
// AbreDistribuicao. The order matters: field visibility and labels are set first, then the columns
// are rebuilt from them, and only then are the widths worked out.
void TCprContas::abrePainelDistribuicao(bool Rateio) {
  TZQuery& d = Arquivos->ArqDistr;
  PnCustodia->setVisible(false);
  PnRateio->setVisible(true);
  // A custody before hid the row commands.
  for (QWidget* w : {static_cast<QWidget*>(BtIncluirDistribuir), static_cast<QWidget*>(BtExcluirDistribuir),
                     static_cast<QWidget*>(BtGravarDistribuir), static_cast<QWidget*>(BtCancelarDistribuir)})
    w->setVisible(true);
  // The title is also read back as state: fechaDistribuicao looks for "Ratiar" in it to choose its
  // question, so a new wording has to be changed there as well.
  PnLbDistribuir->setText(Rateio ? QStringLiteral(" Ratiar por Centro de Resultado")
                                 : QStringLiteral(" Distribuir Valores Financeiros"));
  // An apportionment shows neither the cheque number nor the account, and the loop below hides the
  // payment form, the dates and the real amount from its grid as well.
  for (QWidget* w : {static_cast<QWidget*>(LbNcheque), static_cast<QWidget*>(NCheque),
                     static_cast<QWidget*>(LbDistribuirConta), static_cast<QWidget*>(DistribuirConta)})
    w->setVisible(!Rateio);
  for (const char* c : {"formapagamento", "DATAVENCIMENTO", "DATAPAGAMENTO", "VALORREAL"})
    if (TField* f = d.FindField(QLatin1String(c))) f->SetVisible(!Rateio);
  if (TField* f = d.FindField(QStringLiteral("DATADOCUMENTO"))) f->SetVisible(false);
  const TField* empresaLista = Arquivos->RecPag.FindField(QStringLiteral("Empresa"));
  // The company column appears here only when the list itself is showing it.
  if (TField* f = d.FindField(QStringLiteral("empresa"))) f->SetVisible(empresaLista && empresaLista->Visible());
  // The customer column reads as the list's, so the same lookups apply.
  if (TField* f = d.FindField(QStringLiteral("cliente")))
    if (const TField* c = Arquivos->RecPag.FindField(QStringLiteral("Cliente"))) f->SetDisplayLabel(c->DisplayLabel());
  // The account names are read again at each opening, so the choices follow the table. A null
  // "ativa" does not satisfy the comparison in SQL, so such an account is not offered.
  QStringList contas;
  {
    TZQuery q(Sessao.Rede);
    AbreConsulta(&q, Sessao.Rede, QStringLiteral("select clienteconta from conta where ativa<>'N' order by clienteconta"));
    for (q.First(); !q.Eof(); q.Next()) contas << q.Fields(0)->AsString();
  }
  DistribuirConta->SetItems(contas);
  DbgDistribuir->SetDataSource(&Arquivos->DSArqDistr);
  for (QWidget* w : {static_cast<QWidget*>(DistribuirPrincipal), static_cast<QWidget*>(DistribuirSecundario),
                     static_cast<QWidget*>(HistoricoDistribuir), static_cast<QWidget*>(DistribuirConta),
                     static_cast<QWidget*>(NCheque)})
    if (auto* l = dynamic_cast<TLigacaoControle*>(w)) l->SetDataSource(&Arquivos->DSArqDistr);
  DbgDistribuir->Columns().RebuildColumns();
  DbgDistribuir->camposMudaram();
  FormataTituloGrade(DbgDistribuir, DadosDoTipoConta(Estado.Tipo).CorMarcador, clWhite, 1);
  const QList<TColumn*> colunas = DbgDistribuir->ColunasVisiveis();
  // Each title is measured in the grid's font plus 8 pixels, so a title 60 pixels wide asks for
  // 68; a column without a field asks for 8. LargurasDistribuicao shares out the room, the company
  // column counting only when visible.
  QList<int> titulos;
  for (TColumn* c : colunas)
    titulos << DbgDistribuir->fontMetrics().horizontalAdvance(c->Field() ? c->Field()->DisplayLabel() : QString()) + 8;
  const TField* empresaDistr = d.FindField(QStringLiteral("empresa"));
  const QList<int> larguras = LargurasDistribuicao(Rateio, empresaDistr && empresaDistr->Visible(),
                                                   PnDistribuir->minimumWidth() - 40, titulos);
  // value(i) gives 0 past the end of the list, so a shorter list of widths does not read out of
  // range.
  for (int i = 0; i < colunas.size(); ++i) colunas[i]->SetWidth(larguras.value(i));
  // The list's before-edit rule stays off while the panel is open.
  Arquivos->RecPag.BeforeEdit = nullptr;
  // The list cannot be moved or edited by the user while the panel is open.
  PnDbgRecPag->setEnabled(false);
  PnDistribuir->adjustSize();
  // adjustSize comes first because the centring reads the new size. The lower bound of 0 keeps the
  // panel's top left corner in sight: a panel of 1000 in a window of 800 would otherwise start at
  // -100.
  PnDistribuir->move(std::max(0, (width() - PnDistribuir->width()) / 2), std::max(0, (height() - PnDistribuir->height()) / 2));
  PnDistribuir->setVisible(true);
  PnDistribuir->raise();
  DbgDistribuir->SetSelectedIndex(1);
  DbgDistribuir->setFocus();
}

void TCprContas::RateioClick(QObject* Sender) {
  TZQuery& r = Arquivos->RecPag;
  if (!r.Active()) return;
  // The button is a toggle and its tooltip holds the state: with "Desfazer" in it the click undoes
  // and no panel opens. The match is case-sensitive, so the tooltip's wording is part of the
  // logic.
  if (Sender == BtRateio && BtRateio->toolTip().contains(QLatin1String("Desfazer"))) {
    Arquivos->DesfazRateio();
    TituloFormulario();
    return;
  }
  // A pending edit is saved before the data module is asked to open the rows, so that they start
  // from the saved entry.
  if (emEdicaoOperCpr(r)) GravarClick();
  if (Arquivos->AbreRateio()) abrePainelDistribuicao(true);
  else DbgRecPag->setFocus();
}

void TCprContas::DistribuirClick(QObject* Sender) {
  TZQuery& r = Arquivos->RecPag;
  if (!r.Active()) return;
  // The same tooltip toggle as in RateioClick; Alt+U arrives here as well, with the button as
  // Sender.
  if (Sender == BtDistribuir && BtDistribuir->toolTip().contains(QLatin1String("Desfazer"))) {
    Arquivos->DesfazDistribuicao();
    TituloFormulario();
    DbgRecPag->setFocus();
    return;
  }
  if (emEdicaoOperCpr(r)) GravarClick();
  if (Arquivos->AbreDistribuicao()) abrePainelDistribuicao(false);
  else DbgRecPag->setFocus();
}

void TCprContas::BtIncluirDistribuirClick() {
  TZQuery& d = Arquivos->ArqDistr;
  if (!d.Active()) return;
  // An enabled execute button means the rows are already released for execution, so the command
  // only reads them again and adds no further row.
  if (BtExecutaDistribuicao->isEnabled()) {
    d.Refresh();
    return;
  }
  if (emEdicaoOperCpr(d)) d.Post();
  d.Append();
  DbgDistribuir->SetSelectedIndex(1);
  DbgDistribuir->setFocus();
}

void TCprContas::BtExcluirDistribuirClick() {
  TZQuery& d = Arquivos->ArqDistr;
  if (!d.Active()) return;
  // A row not yet posted is just dropped, with no question, since there is nothing stored to
  // delete.
  if (d.State() == dsInsert) {
    d.Cancel();
    return;
  }
  if (d.IsEmpty()) return;
  // Without "confirmaexclusao" the row goes at once, as in the list.
  if (Sessao.ConfigRedeAtiva(QStringLiteral("confirmaexclusao")) &&
      MostraMensagem(Sessao.Apelido() + QStringLiteral(", deseja excluir este registro ?"), QStringLiteral("Responda-me"),
                     QStringLiteral("?"), 0, clRed, 0, 0) != u"SIM")
    return;
  // Reached when the confirmation is switched off or the answer was exactly "SIM"; any other
  // answer keeps the row.
  d.Delete();
}

void TCprContas::BtGravarDistribuirClick() {
  TZQuery& d = Arquivos->ArqDistr;
  // The state test makes the button and Alt+S harmless when no row is being edited, as Post is
  // valid only in edit or insert.
  if (d.Active() && emEdicaoOperCpr(d)) d.Post();
}

void TCprContas::CancelarDistribuirClick() {
  TZQuery& d = Arquivos->ArqDistr;
  if (d.Active() && emEdicaoOperCpr(d)) d.Cancel();
}

void TCprContas::NChequeExit() {
  TZQuery& d = Arquivos->ArqDistr;
  // Hiding the panel can also take the focus from the field; the visibility test keeps that exit
  // from posting or appending anything.
  if (!PnDistribuir->isVisible() || !d.Active()) return;
  // Posted here and not left to BtIncluirDistribuirClick, which refreshes and returns before its
  // own Post when the execute button is enabled.
  if (emEdicaoOperCpr(d)) d.Post();
  BtIncluirDistribuirClick();
  DbgDistribuir->SetSelectedIndex(1);
  DbgDistribuir->setFocus();
}

void TCprContas::BtExecutaDistribuicaoClick() {
  // Repeats the button's own condition, so that a call not coming from a click obeys it too.
  if (!BtExecutaDistribuicao->isEnabled()) return;
  // A custody posts to the account and with the form chosen in its strip.
  const bool custodia = Arquivos->Modo == ModoDistribuicao::Custodia;
  if (custodia) {
    // The amounts to write are the simulation's: a custody date or rate typed
    // since would settle the cheques at figures other than the panel shows.
    const QDate data = DataDigitadaDiaMesAno(DataCustodia->displayText());
    const NumeroDigitado taxa = LeNumeroDigitado(TaxaCustodia->text().trimmed());
    // Refuses when there is no simulated date, when the date or the rate differs from the
    // simulated one, or when the rate cannot be read. Simulated at 2 and retyped as 3, the custody
    // stops here with nothing written.
    if (!custodiaData_.isValid() || data != custodiaData_ || !taxa.Valido || taxa.Valor != custodiaTaxa_) {
      MostraMensagem(Sessao.Apelido() + QStringLiteral(", a data ou a taxa da custódia foi alterada depois da "
                                                       "simulação: clique em Siga para simular de novo, nada foi "
                                                       "gravado !!!"),
                     QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, SigaCustodia);
      return;
    }
  }
  // Only a custody passes an account and a payment form; the other two modes send both blank. On
  // failure the panel stays open with its rows.
  if (!Arquivos->ExecutaDistribuicao(custodia ? ContaCustodia->currentText() : QString(),
                                     custodia ? FormaCustodia->currentText() : QString())) {
    DbgDistribuir->setFocus();
    return;
  }
  RefreshClick();
  // The Sender is the execute button, not the exit button, so fechaDistribuicao does not ask about
  // abandoning work already done.
  SaidaObjetos(BtExecutaDistribuicao);
}

// Closes the distribution panel (after the abandon question when the exit
// button asks); false when the user kept it open.
bool TCprContas::fechaDistribuicao(QObject* Sender) {
  // With no panel open there is nothing to keep, so the answer is the same as after a successful
  // close.
  if (!PnDistribuir->isVisible()) return true;
  if (Sender == BtSairDistribuir) {
    const QString t = PnLbDistribuir->text();
    // The mode is recognised by a piece of the title: "Ratiar", then "Custód", and anything else
    // is taken as a distribution.
    const QString pergunta = t.contains(QLatin1String("Ratiar"))  ? QStringLiteral(", Deseja Abandonar o Rateio ?")
                             : t.contains(QLatin1String("Custód")) ? QStringLiteral(", Deseja Abandonar a Custódia ?")
                                                                   : QStringLiteral(", Deseja Abandonar a Distribuição de Valores ?");
    // Only an explicit "NAO" keeps the panel open; any other answer closes it.
    if (MostraMensagem(Sessao.Apelido() + pergunta, QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clRed, 0, 0) ==
        u"NAO")
      return false;
  }
  PnDistribuir->setVisible(false);
  PnCustodia->setVisible(false);
  // Switched off at closing so that the next opening does not inherit the release;
  // ContadoresDistribuicao has to grant it again.
  BtExecutaDistribuicao->setEnabled(false);
  Arquivos->FechaDistribuicao();
  return true;
}

// ---- Cloning and tagging

void TCprContas::ClonarClick() {
  TZQuery& r = Arquivos->RecPag;
  if (!r.Active()) return;
  if (emEdicaoOperCpr(r)) GravarClick();
  // The data module decides whether cloning may start; on refusal the panel stays hidden and the
  // focus returns to the list.
  if (!Arquivos->ConfereClone()) {
    DbgRecPag->setFocus();
    return;
  }
  PnDbgRecPag->setEnabled(false);
  PnClonar->adjustSize();
  PnClonar->move((width() - PnClonar->width()) / 2, (height() - PnClonar->height()) / 2);
  PnClonar->setVisible(true);
  PnClonar->raise();
  SigaClonar->setEnabled(true);
  // The panel reopens on the tab last used, so the focus goes to that tab's first entry: the
  // quantity for cloning, the text for tagging.
  if (PgClone->currentWidget() == PgClonar) EdQtde->setFocus();
  else EdCloneHistorico->setFocus();
}

void TCprContas::SigaClonarClick() {
  TZQuery& r = Arquivos->RecPag;
  if (emEdicaoOperCpr(r)) GravarClick();
  auto recusa = [this](const QString& Texto, QWidget* Campo) {
    MostraMensagem(Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, Campo);
  };
  // One button serves both tabs. The tagging tab finishes inside this block; everything after it
  // is the cloning.
  if (PgClone->currentWidget() == PgMarcar) {
    if (EdCloneHistorico->text().isEmpty()) {
      recusa(QStringLiteral("Você deve definir qual o texto que deve ser adicionado ao histórico !!!"), EdCloneHistorico);
      return;
    }
    // When the tagging fails the panel stays open and the typed text is kept.
    if (!Arquivos->MarcaHistoricos(EdCloneHistorico->text())) return;
    RefreshClick();
    SaidaObjetos(SigaClonar);
    return;
  }
  // No decimals are accepted in the quantity or in the days; both go through the lambda below with
  // these limits.
  LimitesNumero inteiro;
  inteiro.Casas = 0;
  // A whole number above zero, or the field's message.
  auto positivo = [this, &inteiro](QLineEdit* Campo, const QString& Rotulo, int& Valor) {
    NumeroDigitado n = LeNumeroDigitado(Campo->text(), inteiro);
    // A number that reads well but is not above zero is turned into a refused one with its own
    // reason, so a typed 0 gets its message by the same path as unreadable text.
    if (n.Valido && n.Valor <= 0) {
      n.Valido = false;
      n.Motivo = QStringLiteral("deve ser maior que zero");
    }
    if (!n.Valido) {
      MostraMensagem(TextoNumeroRecusado(Sessao.Apelido(), Rotulo, n), QStringLiteral("Atenção"), QStringLiteral("OK"), 0,
                     clRed, 0, 0, Campo);
      return false;
    }
    // With decimals already refused, the conversion has no fraction to cut.
    Valor = int(n.Valor);
    return true;
  };
  // The request is filled completely before Clona is called, so a refused field returns without
  // any copy made.
  PedidoClone p;
  if (!positivo(EdQtde, QStringLiteral("O Valor da quantidade a Clonar"), p.Quantidade)) return;
  // Interest is optional: a blank field skips the block, and a filled one may have up to four
  // decimals.
  if (!EdJuros->text().trimmed().isEmpty()) {
    LimitesNumero juros;
    juros.Casas = 4;
    const NumeroDigitado j = LeNumeroDigitado(EdJuros->text(), juros);
    if (!j.Valido) {
      recusa(TextoNumeroRecusado(Sessao.Apelido(), QStringLiteral("O Valor do Juros"), j), EdJuros);
      return;
    }
    // The flag tells a typed interest of 0 from a field left blank.
    p.TemJuros = true;
    p.Juros = j.Valor;
  }
  // The days are checked only when the day step is chosen; typing in EdDias chooses it, through
  // the connection made in ligaOperacoes.
  if (CkClonarDias->isChecked() && !positivo(EdDias, QStringLiteral("O Quantidade de Dias"), p.Dias)) return;
  p.IncrementarDocumento = IncrementarDocumento->isChecked();
  p.IncrementarEmissao = IncrementarEmissao->isChecked();
  p.Numerar = Sessao.ConfigRedeAtiva(QStringLiteral("financeironumerarclone"));
  // A negative result means the cloning did not go through: the panel stays open with its figures
  // for another try. Zero or more counts as done.
  if (Arquivos->Clona(p) < 0) return;
  RefreshClick();
  SaidaObjetos(SigaClonar);
}

// ---- Other windows

void TCprContas::BtBaixaMultiplaClick() {
  TZQuery& r = Arquivos->RecPag;
  if (!r.Active()) return;
  if (emEdicaoOperCpr(r)) GravarClick();
  // Taken before the window opens, since the refresh afterwards loses the position. On an empty
  // list it stays invalid, and the Locate at the end is skipped.
  const QVariant recno = r.IsEmpty() ? QVariant() : r.FieldByName(QStringLiteral("recno"))->Value();
  // The window waits under its dialog, in sight: minimised, it left the dialog
  // alone over the main form.
  {
    // The block ends the window's life before the list is read again.
    TBaixaMultipla b(this, &Sessao);
    b.MontaBaixaMultipla(QString::number(CodigoTipo(Estado.Tipo)));
  }
  // The window may have settled entries (by period or by the bank's return): the
  // list is read again, so that it shows no settled entry as still open.
  RefreshClick();
  // An entry just settled may have left the list; Locate then simply finds no row.
  if (recno.isValid()) r.Locate(QStringLiteral("recno"), recno);
}

void TCprContas::BtReciboClick() {
  TZQuery& r = Arquivos->RecPag;
  if (!r.Active()) return;
  if (emEdicaoOperCpr(r)) GravarClick();
  // The receipt's party is the filter's company name when CkRazao is checked and the customer
  // filter has text; otherwise it is the customer of the current row.
  const QString parte = CkRazao->isChecked() && !ClienteFilter->text().trimmed().isEmpty() ? Estado.RazaoSocialFiltro
                                                                                           : r.FieldByName(QStringLiteral("cliente"))->AsString();
  // The party and the type come from the current row, while the entries come from the marks, so
  // the row under the cursor need not be a marked one.
  const QString tipo = r.FieldByName(QStringLiteral("tipo"))->AsString();
  // The receipt is for the marked rows of the list on show: a mark left from
  // another kind of account is not received here.
  const QList<qint64> daLista = marcadosDaLista();
  if (daLista.isEmpty()) {
    MostraMensagem(Sessao.Apelido() +
                       QStringLiteral(", você tem que dar duplo click sobre o Evento que quer emitir Recibo !!!,"
                                      " só é possível emitir um recibo por vez !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    FocaGrade();
    return;
  }
  {
    TReciboNovo j(this, &Sessao);
    // The records are handed over before MontaRecibo, which receives only the party and the type.
    j.Recnos = daLista;
    j.MontaRecibo(parte, tipo);
  }
  RefreshClick();
  FocaGrade();
}

// The key joins the document and the record number: document 123 on record 45 gives "Fin=123[45]".
// The record number keeps apart entries that share a document.
void TCprContas::OrvantaClick() {
  TZQuery& r = Arquivos->RecPag;
  if (!r.Active() || r.IsEmpty()) return;
  // A cell still being typed in is handed to its field first, as leaving it would.
  if (!DbgRecPag->EntregaEdicao()) return;
  // The organizer's activity of the entry, by its document and record.
  AbreAtividadeVinculada(QStringLiteral("Fin=") + r.FieldByName(QStringLiteral("Documento"))->AsString() + u'[' +
                             r.FieldByName(QStringLiteral("recno"))->AsString() + u']',
                         r.FieldByName(QStringLiteral("Cliente"))->AsString());
}

void TCprContas::BtVinculadoClick() {
  TZQuery& r = Arquivos->RecPag;
  if (!r.Active() || r.IsEmpty()) return;
  // The grid hands over the cell being typed first, so the document read next includes it; if that
  // is refused, the command stops.
  if (!DbgRecPag->EntregaEdicao()) return;
  const QString documento = r.FieldByName(QStringLiteral("Documento"))->AsString();
  // Blanks are trimmed only for this test; the search receives the document as the field holds it.
  if (documento.trimmed().isEmpty()) {
    MostraMensagem(Sessao.Apelido() +
                       QStringLiteral(" o documento que você selecionou para procurar relacionamentos está em branco !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, DbgRecPag);
    return;
  }
  AbreDocumentosVinculados(documento, r.FieldByName(QStringLiteral("Empresa"))->AsString(), this);
  DbgRecPag->setFocus();
}

void TCprContas::ComissaoClick() {
  TZQuery& r = Arquivos->RecPag;
  if (!r.Active() || r.IsEmpty()) return;
  // Saved first because the document and the expected amount are read from the row below, and both
  // may have just been changed.
  if (emEdicaoOperCpr(r)) GravarClick();
  const QVariant recno = r.FieldByName(QStringLiteral("recno"))->Value();
  if (r.FieldByName(QStringLiteral("Documento"))->AsString().trimmed().isEmpty()) {
    MostraMensagem(QStringLiteral("É necessário ter o Documento Preenchido, pois é o vínculo entre a Conta e a Comissão"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, DbgRecPag);
    return;
  }
  {
    // The commission window gets the amount as formatted text and the entry's record number, so it
    // does not depend on the list's cursor for them.
    TFrmCprLancarComissao c(this, &Sessao);
    // In the archive view the row is the archive's, under the archive's number.
    c.Executar(MilharesCpr(r.FieldByName(QStringLiteral("VALORPREVISTO"))->AsFloat()), recno.toString(),
               Estado.Arquivo);
  }
  // The list is not read again here; the cursor is only put back on the entry.
  r.Locate(QStringLiteral("recno"), recno);
}

void TCprContas::NewUploadClick() {
  TZQuery& r = Arquivos->RecPag;
  if (!r.Active() || r.IsEmpty()) return;
  // An empty text means the upload is allowed. It is asked before the file dialog, so the user
  // does not pick a file in vain.
  const QString recusa = RecusaDocumentoFinanceiro(Sessao, QStringLiteral("doc"));
  if (!recusa.isEmpty()) {
    MostraMensagem(recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, DbgRecPag);
    return;
  }
  // The row is posted before its record number is read, so the PDF is attached to a saved entry.
  if (emEdicaoOperCpr(r)) r.Post();
  const qint64 recno = r.FieldByName(QStringLiteral("recno"))->AsLargeInt();
  // The screen is minimised only while the file is chosen and sent.
  SetWindowState(wsMinimized);
  const QString pdf = kv::DialogoAbrirArquivo(QStringLiteral("Documento do lançamento"), QStringLiteral("Pdf (*.pdf)|*.pdf"));
  QString falha;
  // A failure is kept in the text and not shown yet, because the screen is still minimised; the
  // message comes at the end.
  if (!pdf.isEmpty()) falha = EnviaDocumentoFinanceiro(Sessao, recno, pdf);
  // The screen comes back in every case.
  SetWindowState(wsMaximized);
  BringToFront();
  // With no file chosen nothing was sent, so the list is left as it is.
  if (pdf.isEmpty()) return;
  // Reopening loses the position, hence the Locate by the number saved above. It happens after a
  // failed upload too, before the message.
  Arquivos->Reabre();
  r.Locate(QStringLiteral("recno"), recno);
  if (!falha.isEmpty()) MostraMensagem(falha, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, DbgRecPag);
}

