// The accounts screen's commands on an entry: include, change, save, undo and
// delete, the detail panel's fields and lookup labels, "Realizado",
// "Conciliado", the write-off and its return, the grid's double click and the
// difference panel. The rules are the data module's (finance/CprDB.h).
#include <QRadioButton>

#include "common/SessaoPrograma.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/gui/F3Combo.h"
#include "common/gui/KvCalendario.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "customers/gui/CadCliente.h"
#include "customers/gui/CadFornecedor.h"
#include "db/UntFuncoesSql.h"
#include "finance/gui/CprArq.h"
#include "platform/KvAbort.h"
#include "platform/KvSysUtils.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvGrade.h"
#include "platform/gui/KvImageGen.h"
#include "tables/gui/UntFuncoesTabelas.h"

namespace {

// The function's static is built on the first call, so a handler can be registered from another
// unit's start-up code whatever the order of initialisation. It starts empty, and
// CadastraFuncionario tests it before calling.
AberturaFuncionarioFinanceiro& aberturaFuncionarioCpr() {
  static AberturaFuncionarioFinanceiro a;
  return a;
}

// Both editing states count. The methods below use it to accept an empty list while a first row is
// being typed, to avoid a second Edit on a row already open, and to keep a refresh away from
// pending changes.
bool emEdicaoTelaCpr(const TDataSet& d) { return d.State() == dsEdit || d.State() == dsInsert; }

}  // namespace

// The last registration wins, since it replaces the handler held before; an empty one turns
// CadastraFuncionario into a call that does nothing.
void DefineAbreFuncionarioFinanceiro(AberturaFuncionarioFinanceiro Abertura) {
  aberturaFuncionarioCpr() = std::move(Abertura);
}

// The control pointers are read and used while this runs, so the screen's widgets must already
// exist when it is called.
void TCprContas::ligaLancamento() {
  // Only SaidaDiferenca passes its sender on, because SaidaObjetos takes the control that asked to
  // leave: Esc hands it the same button, while SigaDiferencaClick hands it null.
  const std::pair<QWidget*, kv::NotifyEvent> cliques[] = {
      {BtIncluir, [this](QObject*) { IncluirClick(); }},
      {BtAlterar, [this](QObject*) { BtAlterarClick(); }},
      {BtGravar, [this](QObject*) { GravarClick(); }},
      {BtCancelar, [this](QObject*) { CancelarClick(); }},
      {BtExcluir, [this](QObject*) { ExcluirClick(); }},
      {BtRealizado, [this](QObject*) { BtRealizarClick(); }},
      {BtConciliado, [this](QObject*) { ConciliarClick(); }},
      {BtPerdido, [this](QObject*) { PerdidoClick(); }},
      {BtAtivarPerdido, [this](QObject*) { AtivarPerdidoClick(); }},
      {LbCustoPrincipal, [this](QObject*) { LbCustoPrincipalClick(); }},
      {LbCustoSecundario, [this](QObject*) { ImCustoSecundarioClick(); }},
      {LbForma, [this](QObject*) { LbFormaClick(); }},
      {LbDeposito, [this](QObject*) { LbDepositoClick(); }},
      {SigaDiferenca, [this](QObject*) { SigaDiferencaClick(); }},
      {SaidaDiferenca, [this](QObject* s) { SaidaObjetos(s); }},
      {DfPagar, [this](QObject*) { DfAberto(); }},
      {DfReceber, [this](QObject*) { DfAberto(); }},
      {DfComPagar, [this](QObject*) { DfAberto(); }},
      {DfComPaga, [this](QObject*) { DfAberto(); }},
      {DfPago, [this](QObject*) { DfFechado(); }},
      {DfRecebido, [this](QObject*) { DfFechado(); }},
  };
  for (const auto& [controle, acao] : cliques) kv::Eventos(controle)->OnClick = acao;
  for (QLabel* l : {LbCustoPrincipal, LbCustoSecundario, LbForma, LbDeposito}) l->setCursor(Qt::PointingHandCursor);
  kv::Eventos(ECustoPrincipal)->OnEnter = [this](QObject*) { ListaDoDetalhe(ECustoPrincipal); };
  // SecundarioEntrada goes first: it may put the row in edit and fill the history, so the list
  // opens on a row that already has its defaults.
  kv::Eventos(ECustoSecundario)->OnEnter = [this](QObject*) {
    SecundarioEntrada();
    ListaDoDetalhe(ECustoSecundario);
  };
  kv::Eventos(EformaPagamento)->OnEnter = [this](QObject*) { ListaDoDetalhe(EformaPagamento); };
  kv::Eventos(EContaCorrente)->OnEnter = [this](QObject*) { ListaDoDetalhe(EContaCorrente); };
  kv::Eventos(DistribuirPrincipal)->OnEnter = [this](QObject*) { ListaDaDistribuicao(DistribuirPrincipal); };
  kv::Eventos(DistribuirSecundario)->OnEnter = [this](QObject*) { ListaDaDistribuicao(DistribuirSecundario); };
  // Qt raises activated only for a choice made by the user. Moving to another row, which changes
  // the combo from code, does not reach ELancamentoChange.
  QObject::connect(ELancamento, &QComboBox::activated, this, [this](int) { kv::guarded([this] { ELancamentoChange(); }); });
  QObject::connect(DbgRecPag, &QAbstractItemView::doubleClicked, this,
                   [this](const QModelIndex&) { kv::guarded([this] { DuploClick(); }); });
  kv::Eventos(Image18)->OnClick = [this](QObject*) {
    // The calendar is placed by screen coordinates, from the icon's top right corner; the call
    // takes y before x.
    const QPoint p = Image18->mapToGlobal(Image18->rect().topRight());
    MostraCalendario(DfDataVencimento, nullptr, p.y(), p.x());
  };
}

// The keys the buttons' hints name: Insert includes, Alt+R settles, Alt+C
// reconciles, Alt+E deletes, Alt+L undoes; Esc leaves the difference panel.
bool TCprContas::teclaLancamento(int& Key, TShiftState Shift) {
  auto liberado = [](QWidget* b) { return kv::Visivel(b) && b->isEnabled(); };
  // The open difference panel comes before everything else: apart from Esc, its keys go back
  // unhandled, so no shortcut can include, settle or delete an entry behind it.
  if (Pndiferenca->isVisible()) {
    if (Key == VK_ESCAPE) {
      Key = 0;
      SaidaObjetos(SaidaDiferenca);
      return true;
    }
    return false;
  }
  // The filter panel keeps its keys as well, Insert included.
  if (PnFiltro->isVisible()) return false;
  // Only the bare key includes an entry; Ctrl+Insert and Shift+Insert are the usual copy and paste
  // in the edits.
  if (Key == VK_INSERT && !(Shift & (ssAlt | ssCtrl | ssShift))) {
    Key = 0;
    if (liberado(BtIncluir)) IncluirClick();
    return true;
  }
  if (!(Shift & ssAlt)) return false;
  // Letter keys arrive as the code of the capital letter, whether or not Caps Lock is on, so one
  // comparison for each command is enough.
  const std::pair<int, std::pair<QWidget*, void (TCprContas::*)()>> teclas[] = {
      {'R', {BtRealizado, &TCprContas::BtRealizarClick}},
      {'C', {BtConciliado, &TCprContas::ConciliarClick}},
      {'E', {BtExcluir, &TCprContas::ExcluirClick}},
      {'L', {BtCancelar, &TCprContas::CancelarClick}},
  };
  for (const auto& [tecla, botao] : teclas) {
    if (Key != tecla) continue;
    Key = 0;
    // The key is consumed even when its button is hidden or disabled: the shortcut obeys the same
    // permission as the button, and a refused Alt+E does not go on to mean something else.
    if (liberado(botao.first)) (this->*botao.second)();
    return true;
  }
  return false;
}

// ---- Entering and changing

void TCprContas::IncluirClick() {
  // A set Estado.Arquivo stops the inclusion here, and in the same way the change, the deletion,
  // the drop-down lists of the detail panel and the double click.
  if (!kv::Visivel(BtIncluir) || Estado.Arquivo) return;
  Arquivos->Inclui();
  // The column is chosen after Inclui, so that typing starts at the first column of the new row.
  DbgRecPag->SetSelectedIndex(0);
  DbgRecPag->setFocus();
}

void TCprContas::BtAlterarClick() {
  if (Estado.Arquivo || !Arquivos->RecPag.Active()) return;
  DbgRecPag->SetSelectedIndex(0);
  Arquivos->RecPag.Edit();
  DbgRecPag->setFocus();
}

void TCprContas::GravarClick() {
  Arquivos->Grava();
}

// Outside an edit or insert this does nothing, a closed table included, so Alt+L and CancelaEdicao
// may call it at any moment without testing the state first.
void TCprContas::CancelarClick() {
  TZQuery& r = Arquivos->RecPag;
  if (emEdicaoTelaCpr(r)) r.Cancel();
}

void TCprContas::ExcluirClick() {
  TZQuery& r = Arquivos->RecPag;
  // Active is tested before IsEmpty, so the row count is asked only of an open table.
  if (!r.Active() || r.IsEmpty() || !kv::Visivel(BtExcluir) || Estado.Arquivo) return;
  // No result is read from this check, so only an exception raised inside it can stop the
  // deletion. It must stay ahead of the question and of Delete.
  Arquivos->ConfereExclusao();
  // The question is asked only when the network's setting is on; with it off the row goes at once.
  // Any answer other than SIM keeps the row.
  if (Sessao.ConfigRedeAtiva(QStringLiteral("confirmaexclusao")) &&
      MostraMensagem(Sessao.Apelido() + QStringLiteral(", Deseja excluir este registro ?"), QStringLiteral("Responda-me"),
                     QStringLiteral("?"), 0, clRed, 0, 0) != u"SIM")
    return;
  r.Delete();
  DbgRecPag->setFocus();
}

// Entering an edit of the detail panel drops its table's list under it: the
// result centres of the kind's nature and of the row's company or of none (a
// centre without company, blank or never set, serves them all), the plan items of
// the centre (its own list in prisec when it has one), the active forms of
// payment and accounts. A choice writes the entry's field and goes on to the next
// edit.
void TCprContas::ListaDoDetalhe(QLineEdit* Edit) {
  TZQuery& r = Arquivos->RecPag;
  if (!r.Active() || Estado.Arquivo || Edit->isReadOnly() || !Edit->isVisible()) return;
  // An empty list has no row to write to, except while one is being inserted: that row can already
  // take a choice.
  if (r.IsEmpty() && !emEdicaoTelaCpr(r)) return;
  // Serves both the centres and the plans. With nature D and company 01 it asks for tipox D or A,
  // and for company 01, blank or null. The null tests are needed because in SQL a comparison with
  // null is never true, so a centre whose ativo was never set would otherwise vanish.
  const QString centros = QStringLiteral(" where (ativo<>'N' or ativo is null) and (tipox=") +
                          EntreAspas(Estado.NaturezaConta) +
                          QStringLiteral(" or tipox='A') and (ativo<>'N' or ativo is null) and (empresa=") +
                          EntreAspas(r.FieldByName(QStringLiteral("Empresa"))->AsString()) +
                          QStringLiteral(" or empresa='' or empresa is null)");
  QString tabela, coluna, filtro, campo;
  QWidget* proximo = nullptr;
  if (Edit == ECustoPrincipal) {
    tabela = QStringLiteral("ccustop"), coluna = QStringLiteral("descricao"), filtro = centros;
    campo = QStringLiteral("CustoPrincipal"), proximo = ECustoSecundario;
  } else if (Edit == ECustoSecundario) {
    // A row without a centre skips the prisec lookup and gets the general list of plans under the
    // common filter. So does a centre for which the lookup brings back no plan.
    const QString centro = r.FieldByName(QStringLiteral("CustoPrincipal"))->AsString();
    if (!centro.isEmpty() &&
        !LocalizaCampo(QStringLiteral("prisec"), Sessao.Rede, QStringLiteral("principal"), centro,
                       QStringLiteral("secundario"))
             .isEmpty()) {
      tabela = QStringLiteral("prisec"), coluna = QStringLiteral("secundario");
      filtro = QStringLiteral(" where principal=") + EntreAspas(centro);
    } else {
      tabela = QStringLiteral("ccustos"), coluna = QStringLiteral("descricao"), filtro = centros;
    }
    campo = QStringLiteral("CustoSecundario"), proximo = EformaPagamento;
  } else if (Edit == EformaPagamento) {
    tabela = QStringLiteral("formapag"), coluna = QStringLiteral("descricao");
    filtro = QStringLiteral(" where ativo<>'N'");
    campo = QStringLiteral("Formapagamento"), proximo = EContaCorrente;
  } else if (Edit == EContaCorrente) {
    tabela = QStringLiteral("conta"), coluna = QStringLiteral("clienteconta");
    filtro = QStringLiteral(" where ativa<>'N'");
    campo = QStringLiteral("Clienteconta"), proximo = EHistorico;
  } else {
    return;
  }
  // The list opens against the edit's lower edge with the same width, eight edits high: an edit of
  // 24 pixels gives a list of 192.
  const QPoint p = Edit->mapToGlobal(QPoint(0, Edit->height()));
  MostraComboF3(tabela, QStringLiteral("rede"), coluna, filtro, Edit->width(), p.x(), p.y(), Edit->height() * 8,
                nullptr, false, r.FieldByName(campo), Edit->font().pointSize(), proximo);
}

// The distribution row's result centre and plan: any active centre; the plan
// only once the row has a centre (the focus goes back to it otherwise), from the
// centre's own list in prisec when it has one.
void TCprContas::ListaDaDistribuicao(QLineEdit* Edit) {
  // The target is whatever field the edit is bound to, not a field looked up by name as in the
  // detail panel. An edit with no binding yields null and the method leaves without opening
  // anything.
  auto* ligado = dynamic_cast<TLigacaoControle*>(Edit);
  TField* destino = ligado ? ligado->Field() : nullptr;
  if (!destino || !PnDistribuir->isVisible() || Edit->isReadOnly()) return;
  const QString ativos = QStringLiteral(" where (ativo<>'N' or ativo is null) ");
  // These defaults are the centre's case; the plan's branch changes only what differs. Neither the
  // kind's nature nor the company restricts the list here, unlike ListaDoDetalhe.
  QString tabela = QStringLiteral("ccustop"), coluna = QStringLiteral("descricao"), filtro = ativos;
  QWidget* proximo = DistribuirSecundario;
  if (Edit == DistribuirSecundario) {
    auto* principal = dynamic_cast<TLigacaoControle*>(static_cast<QWidget*>(DistribuirPrincipal));
    // The centre comes from the bound field, trimmed, so one made only of spaces counts as
    // missing.
    const QString centro = principal && principal->Field() ? principal->Field()->AsString().trimmed() : QString();
    if (centro.isEmpty()) {
      DistribuirPrincipal->setFocus();
      return;
    }
    if (!LocalizaCampo(QStringLiteral("prisec"), Sessao.Rede, QStringLiteral("principal"), centro,
                       QStringLiteral("secundario"))
             .isEmpty()) {
      tabela = QStringLiteral("prisec"), coluna = QStringLiteral("secundario");
      filtro = QStringLiteral(" where principal=") + EntreAspas(centro);
    } else {
      tabela = QStringLiteral("ccustos");
    }
    // The account edit may be hidden; the focus then goes straight to the history, since a hidden
    // control cannot take it.
    proximo = kv::Visivel(DistribuirConta) ? static_cast<QWidget*>(DistribuirConta)
                                           : static_cast<QWidget*>(HistoricoDistribuir);
  }
  const QPoint p = Edit->mapToGlobal(QPoint(0, Edit->height()));
  MostraComboF3(tabela, QStringLiteral("rede"), coluna, filtro, Edit->width(), p.x(), p.y(), Edit->height() * 5,
                nullptr, false, destino, Edit->font().pointSize(), proximo);
}

// Runs on each entry into the plan's edit and does two separate things: it warns when the centre
// is still blank, then offers the kind's default history. The warning does not prevent the second
// step.
void TCprContas::SecundarioEntrada() {
  TZQuery& r = Arquivos->RecPag;
  if (!r.Active() || Estado.Arquivo) return;
  // The warning is removed only if the status panel still shows that very text, so another message
  // written there in the meantime survives.
  if (r.FieldByName(QStringLiteral("CustoPrincipal"))->AsString().isEmpty())
    EscreveStatus(3, AvisoCentroAntesDoPlano());
  else if (Status(3) == AvisoCentroAntesDoPlano())
    EscreveStatus(3, QString());
  // A history already filled is never overwritten. The default is for a blank one, on an existing
  // row or on one being inserted.
  if (!r.FieldByName(QStringLiteral("historico"))->AsString().isEmpty() || (r.IsEmpty() && !emEdicaoTelaCpr(r))) return;
  const PadroesFinanceiro& p = Sessao.Padroes;
  QString padrao;
  // The open and the settled kind of each pair share one default; a kind outside these three pairs
  // gets none.
  switch (Estado.Tipo) {
    case TipoConta::Receber:
    case TipoConta::Recebido: padrao = p.HistoricoDefaultR; break;
    case TipoConta::Pagar:
    case TipoConta::Pagas: padrao = p.HistoricoDefaultP; break;
    case TipoConta::ComissaoPagar:
    case TipoConta::ComissaoPaga: padrao = p.HistoricoDefaultC; break;
    default: return;
  }
  if (padrao.isEmpty()) return;
  // The row must be in edit before the field is written. A row being inserted already is, so it is
  // left in that state.
  if (!emEdicaoTelaCpr(r)) r.Edit();
  // The setting may hold a keyword instead of a text, compared without outer spaces or case. With
  // " Principal " and a row whose centre is VENDAS, the history becomes VENDAS; a setting of
  // Mensalidade is copied exactly as written. If the field named by the keyword is blank, the
  // history stays blank and is tried again at the next entry.
  const QString chave = padrao.trimmed().toUpper();
  QString historico = padrao;
  if (chave == u"PRINCIPAL") historico = r.FieldByName(QStringLiteral("CustoPrincipal"))->AsString();
  else if (chave == u"SECUNDARIO") historico = r.FieldByName(QStringLiteral("Custosecundario"))->AsString();
  r.FieldByName(QStringLiteral("historico"))->SetAsString(historico);
}

void TCprContas::ELancamentoChange() {
  TZQuery& r = Arquivos->RecPag;
  // A row being inserted is let through, because it has no saved type or group that the choice
  // could contradict.
  if (!r.Active() || r.IsEmpty() || !emEdicaoTelaCpr(r) || r.State() == dsInsert) return;
  const TField* lancamento = r.FieldByName(QStringLiteral("Tipolancamento"));
  // Both tests read the value from before the edit, since the combo may already have changed the
  // current one. A row saved as distribuidor with group RT15 is refused; the same type with a
  // group that does not start with RT in capitals is free to change.
  const QString grupo = r.FieldByName(QStringLiteral("Documentoauxiliar"))->OldValue().toString();
  if (lancamento->OldValue().toString().trimmed().toUpper() != u"DISTRIBUIDOR" || !grupo.startsWith(QLatin1String("RT")))
    return;
  // Cancel throws away every pending change of the row, not just the type. The group was copied
  // beforehand and can still be named in the message.
  r.Cancel();
  MostraMensagem(Sessao.Apelido() + QStringLiteral(", não é permitido alterar o tipo de ") +
                     QStringLiteral("lançamento pois existe raterio [") + grupo + QStringLiteral("] relacionado !!!"),
                 QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0, ELancamento);
}

void TCprContas::abreTabelaDoRotulo(const QString& Tabela, const QString& Direito) {
  ::AbreTabelaPeloNome(Tabela, QStringLiteral("M"), Direito, DbgRecPag);
  // Lookup entries edited there show in the list.
  TZQuery& r = Arquivos->RecPag;
  // A row still being typed holds the refresh back, so its pending values are not disturbed.
  if (r.Active() && !emEdicaoTelaCpr(r)) r.Refresh();
}

void TCprContas::LbCustoPrincipalClick() {
  abreTabelaDoRotulo(QStringLiteral("CentroResultados"), QStringLiteral("cprvercprincipal"));
}
void TCprContas::ImCustoSecundarioClick() {
  abreTabelaDoRotulo(QStringLiteral("ccustos"), QStringLiteral("cprvercsecundario"));
}
void TCprContas::LbFormaClick() { abreTabelaDoRotulo(QStringLiteral("FormaPag"), QStringLiteral("formapagamentover")); }
void TCprContas::LbDepositoClick() { abreTabelaDoRotulo(QStringLiteral("Conta"), QStringLiteral("cprverconta")); }

// ---- Settling, reconciling, writing off, marking

void TCprContas::BtRealizarClick() {
  Arquivos->Realiza();
}

void TCprContas::ConciliarClick() {
  Arquivos->Concilia();
}

void TCprContas::PerdidoClick() { Arquivos->EnviaPerdido(); }
void TCprContas::AtivarPerdidoClick() { Arquivos->AtivaPerdido(); }

void TCprContas::DuploClick() {
  if (Estado.Arquivo) return;
  // The clicked column's field decides what the double click means; with no column selected the
  // data module receives an empty name.
  TColumn* c = DbgRecPag->SelectedColumn();
  Arquivos->DuploClique(c ? c->FieldName() : QString());
  DbgRecPag->viewport()->update();
}

// ---- The difference panel

void TCprContas::preencheCentrosDiferenca() {
  // Whatever is not a receipt, commissions and no choice at all included, is treated as an
  // expense. Entries of type A fit both natures.
  const bool receita = DfReceber->isChecked() || DfRecebido->isChecked();
  const QString condicao = receita ? QStringLiteral("(TipoX='R' or TipoX='A')") : QStringLiteral("(TipoX='D' or TipoX='A')");
  for (QComboBox* c : {DfPrincipal, DfSecundario}) {
    // Filling the combo replaces its items, so the text is kept aside and put back. It may
    // therefore show a centre that is not in the new list. DfFechado relies on this by clearing
    // the texts first.
    const QString texto = c->currentText();
    PreencheComboSql(c, Sessao.Rede, c == DfPrincipal ? QStringLiteral("ccustop") : QStringLiteral("ccustos"),
                     QStringLiteral("descricao"), condicao, QString(), true, true);
    c->setEditText(texto);
  }
}

// Expects DfDiferenca to hold its amount already, as AbreDiferenca does before calling it; this
// method only prepares the options and shows the panel.
void TCprContas::Diferenca() {
  // From here ListaLiberada answers false, until PnDbgRecPag is enabled again.
  PnDbgRecPag->setEnabled(false);
  // An earlier DfFechado may have left the due date hidden, so each opening shows it again.
  for (QWidget* w : {static_cast<QWidget*>(DfDataVencimento), static_cast<QWidget*>(LbDfDataVencimento),
                     static_cast<QWidget*>(Image18)})
    w->setVisible(true);
  DfTipoLancamento->setCurrentText(QStringLiteral("NORMAL"));
  const EntradaDiferenca e = Arquivos->EntradaAtual();
  // The options of the previous opening go in and the new ones come out in the same member, so the
  // result may depend on what the panel last offered.
  OpcoesPainel = OpcoesDoPainelDiferenca(Estado.Tipo, e.Previsto, e.Real, OpcoesPainel);
  const std::pair<QRadioButton*, std::pair<bool, OpcaoDiferenca>> opcoes[] = {
      {DfPagar, {OpcoesPainel.Pagar, OpcaoDiferenca::Pagar}},
      {DfPago, {OpcoesPainel.Pago, OpcaoDiferenca::Pago}},
      {DfReceber, {OpcoesPainel.Receber, OpcaoDiferenca::Receber}},
      {DfRecebido, {OpcoesPainel.Recebido, OpcaoDiferenca::Recebido}},
      {DfComPagar, {OpcoesPainel.ComissaoPagar, OpcaoDiferenca::ComissaoPagar}},
      {DfComPaga, {OpcoesPainel.ComissaoPaga, OpcaoDiferenca::ComissaoPaga}}};
  for (const auto& [botao, estado] : opcoes) {
    // Qt does not let the checked button of an exclusive group be unchecked by code. With the
    // exclusivity off for a moment, each button takes exactly its own state, and the old choice
    // cannot linger beside or instead of the new one.
    botao->setAutoExclusive(false);
    botao->setEnabled(estado.first);
    botao->setChecked(OpcoesPainel.Escolhida == estado.second);
    botao->setAutoExclusive(true);
  }
  if (OpcoesPainel.LimpaVencimento) DfDataVencimento->SetText(QString());
  // Has to follow the loop above, because the nature of the centres is read from the radio
  // buttons.
  preencheCentrosDiferenca();
  // The size is settled before the position that depends on it: a panel 400 wide on a screen 1000
  // wide goes to x = 300.
  Pndiferenca->adjustSize();
  Pndiferenca->move((width() - Pndiferenca->width()) / 2, (height() - Pndiferenca->height()) / 2);
  Pndiferenca->setVisible(true);
  Pndiferenca->raise();
  SigaDiferenca->setEnabled(true);
  DfPrincipal->setFocus();
}

// Unlike DfFechado, this keeps the date and the centre texts already typed; only the lists behind
// them are refilled for the chosen nature.
void TCprContas::DfAberto() {
  for (QWidget* w : {static_cast<QWidget*>(DfDataVencimento), static_cast<QWidget*>(LbDfDataVencimento),
                     static_cast<QWidget*>(Image18)})
    w->setVisible(true);
  preencheCentrosDiferenca();
}

void TCprContas::DfFechado() {
  // The due date is emptied as well as hidden, so no date typed for another option remains in a
  // field the user cannot see.
  DfDataVencimento->SetText(QString());
  // Both texts are cleared before the lists are refilled, since preencheCentrosDiferenca puts back
  // the text it finds.
  DfPrincipal->setEditText(QString());
  DfSecundario->setEditText(QString());
  for (QWidget* w : {static_cast<QWidget*>(DfDataVencimento), static_cast<QWidget*>(LbDfDataVencimento),
                     static_cast<QWidget*>(Image18)})
    w->setVisible(false);
  preencheCentrosDiferenca();
}

void TCprContas::SigaDiferencaClick() {
  if (!Pndiferenca->isVisible()) return;
  PainelDiferenca p;
  const std::pair<QRadioButton*, OpcaoDiferenca> opcoes[] = {
      {DfPagar, OpcaoDiferenca::Pagar},       {DfPago, OpcaoDiferenca::Pago},
      {DfReceber, OpcaoDiferenca::Receber},   {DfRecebido, OpcaoDiferenca::Recebido},
      {DfComPagar, OpcaoDiferenca::ComissaoPagar}, {DfComPaga, OpcaoDiferenca::ComissaoPaga}};
  // A button that is checked but disabled does not count. If no button qualifies, Opcao keeps the
  // initial value of PainelDiferenca.
  for (const auto& [botao, opcao] : opcoes)
    if (botao->isChecked() && botao->isEnabled()) p.Opcao = opcao;
  p.Principal = DfPrincipal->currentText().trimmed();
  p.Secundario = DfSecundario->currentText().trimmed();
  p.TipoLancamento = DfTipoLancamento->currentText();
  const RecusaDiferenca r = RecusaPainelDiferenca(
      Estado.Tipo, p, Sessao.Apelido(), Sessao.ConfigRedeAtiva(QStringLiteral("principalobrigap")),
      Sessao.ConfigRedeAtiva(QStringLiteral("secundarioobrigap")), Sessao.ConfigRedeAtiva(QStringLiteral("principalobrigar")),
      Sessao.ConfigRedeAtiva(QStringLiteral("secundarioobrigar")));
  if (!r.Texto.isEmpty())
    MostraMensagem(r.Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, findChild<QWidget*>(r.Controle));
  // Only these three options take a due date from the panel; for the others Vencimento keeps its
  // initial value and the date's edit is not read.
  if (p.Opcao == OpcaoDiferenca::Pagar || p.Opcao == OpcaoDiferenca::Receber || p.Opcao == OpcaoDiferenca::ComissaoPagar) {
    p.Vencimento = ValidaDataDigitada(SessaoDoPrograma().Apelido(), DfDataVencimento->Text(),
                                      QStringLiteral("a data de Vencimento"), DfDataVencimento);
  }
  // The amounts are read again from the entry, not taken from the panel's label. Only the size of
  // the gap is shown: 100 expected and 80 real give 20, as do 80 expected and 100 real.
  const EntradaDiferenca e = Arquivos->EntradaAtual();
  DfDiferenca->setText(Sessao.SimboloMoeda + u' ' + MilharesCpr(std::abs(e.Real - e.Previsto)));
  // An empty result means there is nothing to tell the user, not that something went wrong.
  const QString mensagem = Arquivos->LancaDiferenca(p);
  if (!mensagem.isEmpty()) MostraMensagem(mensagem, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clGreen, 0, 0);
  // The panel is left before the list is reloaded, so the refresh finds the screen back in its
  // normal state.
  SaidaObjetos(nullptr);
  RefreshClick();
}

// ---- TelaContas

bool TCprContas::ListaLiberada() const { return PnDbgRecPag->isEnabled(); }
bool TCprContas::ConciliarLiberado() const { return BtConciliado->isEnabled(); }
bool TCprContas::AlterarLiberado() const { return BtAlterar->isEnabled(); }
bool TCprContas::ExcluirLiberado() const { return BtExcluir->isEnabled(); }
// False also while the screen itself is hidden, because Qt counts a widget as visible only
// together with its parents.
bool TCprContas::DiferencaVisivel() const { return Pndiferenca->isVisible(); }

// The control is found by its Qt object name, which must match exactly; an unknown name is ignored
// without notice. Renaming a widget therefore breaks its callers silently.
void TCprContas::Foca(const QString& Controle) {
  if (QWidget* w = findChild<QWidget*>(Controle)) FocaCampo(w, QStringLiteral("N"));
}

// The index counts visible columns only. A field that is hidden or absent leaves the selection as
// it was, and the grid still takes the focus.
void TCprContas::SelecionaColuna(const QString& Campo) {
  const QList<TColumn*> c = DbgRecPag->ColunasVisiveis();
  for (int i = 0; i < c.size(); ++i)
    if (c[i]->FieldName().compare(Campo, Qt::CaseInsensitive) == 0) DbgRecPag->SetSelectedIndex(i);
  FocaCampo(DbgRecPag, QStringLiteral("N"));
}

void TCprContas::CancelaEdicao() { CancelarClick(); }
QString TCprContas::Legenda() const { return Caption(); }
void TCprContas::DefineLegenda(const QString& Texto) { SetCaption(Texto); }
QString TCprContas::RotuloDocumento() const { return LbDocumento->text(); }

// The text is shown exactly as given until SigaDiferencaClick replaces it with the amount worked
// out from the entry.
void TCprContas::AbreDiferenca(const QString& Valor) {
  DfDiferenca->setText(Valor);
  Diferenca();
}

void TCprContas::AbreTabela(const QString& Tabela, const QString& Modo, const QString& Direito) {
  ::AbreTabelaPeloNome(Tabela, Modo, Direito, DbgRecPag);
}

// Without a handler registered through DefineAbreFuncionarioFinanceiro the request is dropped
// quietly.
void TCprContas::CadastraFuncionario(const QString& Nome) {
  if (aberturaFuncionarioCpr()) aberturaFuncionarioCpr()(Nome);
}

// The answer is true whatever the user did in the supplier's screen, so it does not prove that a
// supplier was saved.
bool TCprContas::CadastraFornecedor(const QString& Empresa, const QString& Nome) {
  AbreCadastroFornecedor(Empresa, Nome, QStringLiteral("M"));
  return true;
}

// Takes the name before the company, the reverse of CadastraFornecedor; both are strings, so a
// swap would compile unnoticed.
void TCprContas::CadastraCliente(const QString& Nome, const QString& Empresa) {
  SetWindowState(wsMinimized);
  AbreCadastroCliente(Nome, Empresa, QStringLiteral("M"));
  // The screen comes back maximized, whatever its state was before the call.
  SetWindowState(wsMaximized);
  BringToFront();
}

void TCprContas::Refresca() { RefreshClick(); }
