/*
 * Gathers the account, period and kind of a bank statement and has it generated. GeraExtrato
 * prepares and shows the dialog; GerarExtrato, run by button or key, checks the dates, takes the
 * request from Pedido() and calls the free function of the other name, ::GeraExtrato, which does
 * the work and reports progress. A finished statement goes to the print hook set through
 * DefineImpressaoExtrato, so this dialog does not need to know how it is printed.
 */
#include "finance/gui/CprExtrato.h"

#include <QApplication>

#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/Calculo.h"
#include "common/gui/KvCalendario.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/UntFuncoesSql.h"
#include "finance/gui/CprSaldo.h"
#include "platform/KvBancoErro.h"
#include "platform/KvSysUtils.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvCorGui.h"
#include "tables/gui/UntFuncoesTabelas.h"

namespace {
// A static inside the function is built on first use, so the hook can be set from any start-up
// code whatever the initialisation order. It starts empty, and GerarExtrato tests it before
// calling.
ImpressaoExtrato& impressaoExtrato() {
  static ImpressaoExtrato i;
  return i;
}
}  // namespace

// One hook serves the whole program: a later call replaces the earlier one for dialogs already
// open too.
void DefineImpressaoExtrato(ImpressaoExtrato Impressao) { impressaoExtrato() = std::move(Impressao); }

TExtratoBancario::TExtratoBancario(QWidget* owner, const SessaoFinanceiro* S)
    : TForm(owner, QStringLiteral("ExtratoBancario")), Sessao(S ? *S : SessaoFinanceiroDoPrograma(SessaoDoPrograma())) {
  setupUi(this);
  PreparaJanelaSaldo(this);
  for (TMaskEdit* e : {Inicio, Fim}) e->SetEditMask(QStringLiteral("!99/99/9999;1;_"));
  OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { tecla(s, k, sh); };
  kv::Eventos(BtSiga)->OnClick = [this](QObject*) { GerarExtrato(); };
  kv::Eventos(BtSaida)->OnClick = [this](QObject*) { Close(); };
  kv::Eventos(BtCalculadora)->OnClick = [](QObject*) { AbreCalculadora(QStringLiteral("N")); };
  kv::Eventos(BtMouseHelp)->OnClick = [](QObject*) { ChamaAjuda(QString(), QStringLiteral("COMOUSAR")); };
  const std::pair<QLabel*, TMaskEdit*> calendarios[] = {{LbPeriodoInicio, Inicio}, {LbPeriodoFim, Fim}};
  for (const auto& [rotulo, data] : calendarios)
    kv::Eventos(rotulo)->OnClick = [rotulo = rotulo, data = data](QObject*) {
      const QPoint p = rotulo->mapToGlobal(QPoint(0, rotulo->height()));
      MostraCalendario(data, nullptr, p.y(), p.x());
    };
  kv::Eventos(LbConta)->OnClick = [this](QObject*) {
    AbreTabelaPeloNome(QStringLiteral("Conta"), QString(), QStringLiteral("cprverconta"), ComboConta);
  };
  // A change of kind toggles two buttons, so the handler runs twice; it reads the state afresh and
  // sets the same texts.
  for (QRadioButton* r : {Conciliado, Realizado, Futuro})
    connect(r, &QRadioButton::toggled, this, [this](bool) { rotulosDoTipo(); });
  // A right click on the panel, the labels, the buttons, the kind or the dates opens the help menu.
  for (QWidget* w : std::initializer_list<QWidget*>{PnExtrato, LbPeriodoInicio, LbPeriodoFim, BtSiga, BtSaida,
                                                    BtCalculadora, BtMouseHelp, GroupBox1, Conciliado, Realizado,
                                                    Futuro, Inicio, Fim})
    kv::Eventos(w)->OnMouseDown = [this, w](QObject*, TMouseButton b, TShiftState, int, int) {
      if (b == mbRight) AbreMenuAjuda(w, this, b, QStringLiteral("help_kelvor_operacional"));
    };
  PintaRotulosSaldo(Sessao, {LbPeriodoInicio, LbPeriodoFim, LbConta});
}

TExtratoBancario::~TExtratoBancario() = default;

void TExtratoBancario::GeraExtrato() {
  const QDate hoje = DateToQDate(AgoraServidor(Sessao.Rede).Data);
  // The period proposed runs from the first of the month to today: on 15/08/2024, 01/08/2024 to
  // 15/08/2024.
  Inicio->SetText(QDate(hoje.year(), hoje.month(), 1).toString(QStringLiteral("dd/MM/yyyy")));
  Fim->SetText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
  setWindowTitle(QStringLiteral("Extrato Bancário"));
  ComboConta->clear();
  // A blank entry comes first, so no account is preselected; Pedido trims it to an empty Conta.
  ComboConta->addItem(QStringLiteral(" "));
  // If the accounts cannot be read, the dialog still opens, with just the blank entry.
  try {
    for (const QString& c : ContasExtrato(Sessao))
      if (ComboConta->findText(c, Qt::MatchExactly) < 0) ComboConta->addItem(c);
  } catch (const EDatabaseError& erro) {
    MostraMensagem(Sessao.Apelido() + QStringLiteral(", não foi possível ler as contas !!!\r\n\r\n") + erro.Message(),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  }
  // Called directly because toggled fires only on a change, and the kind may not have changed
  // since the form was built.
  rotulosDoTipo();
  Show();
  ComboConta->setFocus();
}

PedidoExtrato TExtratoBancario::Pedido() const {
  PedidoExtrato p;
  p.Conta = ComboConta->currentText().trimmed();
  // Read as the check before it reads them: a two-digit year is 20yy.
  p.Inicio = DataDoCampo(Inicio);
  p.Fim = DataDoCampo(Fim);
  // Conciliado is the fallback when neither of the other two is checked.
  p.Tipo = Futuro->isChecked() ? TipoExtrato::Futuro
                               : (Realizado->isChecked() ? TipoExtrato::Realizado : TipoExtrato::Conciliado);
  p.PorCheque = Cheque->isChecked();
  p.SaldoConciliado = CkSaldoConciliado->isChecked();
  return p;
}

void TExtratoBancario::GerarExtrato() {
  // Checked before the button and cursor change, so an exception for a bad date leaves nothing to
  // restore.
  ValidaDataDigitada(SessaoDoPrograma().Apelido(), Inicio->Text(), QStringLiteral("a data Início"), Inicio);
  ValidaDataDigitada(SessaoDoPrograma().Apelido(), Fim->Text(), QStringLiteral("a data Fim"), Fim);
  const PedidoExtrato p = Pedido();
  BtSiga->setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ExtratoBancario e;
  try {
    // The :: is needed: the member GeraExtrato, which takes no arguments, would otherwise hide the
    // free function.
    e = ::GeraExtrato(Sessao, p, [this](int Linha, int Total) {
      // At least 1, because a progress bar whose range is 0 to 0 shows a busy indicator instead of
      // a position.
      ProgressoExtrato->setMaximum(qMax(Total, 1));
      ProgressoExtrato->setValue(Linha);
    });
  } catch (const EDatabaseError& erro) {
    QApplication::restoreOverrideCursor();
    ProgressoExtrato->setValue(0);
    BtSiga->setEnabled(true);
    MostraMensagem(Sessao.Apelido() + QStringLiteral(", não foi possível gerar o extrato !!!\r\n\r\n") + erro.Message(),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  QApplication::restoreOverrideCursor();
  ProgressoExtrato->setValue(0);
  BtSiga->setEnabled(true);
  // Failures come in two ways: database errors as exceptions above, refusals of the request in
  // Recusa, with Foco naming the widget concerned.
  if (!e.Recusa.isEmpty()) {
    MostraMensagem(e.Recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0,
                   findChild<QWidget*>(e.Foco));
    return;
  }
  // The radio button of the requested kind goes to the hook as its focus widget. It is chosen from
  // p, the request as it was sent, not from the buttons' present state.
  QWidget* foco = p.Tipo == TipoExtrato::Futuro ? static_cast<QWidget*>(Futuro)
                  : p.Tipo == TipoExtrato::Realizado ? static_cast<QWidget*>(Realizado)
                                                      : static_cast<QWidget*>(Conciliado);
  if (impressaoExtrato()) impressaoExtrato()(p, e, Sessao, foco);
}

void TExtratoBancario::rotulosDoTipo() {
  // The future kind works on due dates, the other two on payment dates, and the labels say which.
  const bool futuro = Futuro->isChecked();
  LbPeriodoInicio->setText(futuro ? QStringLiteral("Vencimento início") : QStringLiteral("Pagamento início"));
  LbPeriodoFim->setText(futuro ? QStringLiteral("Vencimento fim") : QStringLiteral("Pagamento fim"));
}

void TExtratoBancario::tecla(QObject*, int& Key, TShiftState Shift) {
  // The calculator and help keys are tried first; what remains goes to TeclaJanelaSaldo with the
  // actions for generating and for moving on.
  if (TeclaCalculadoraAjuda(Key, Shift)) return;
  TeclaJanelaSaldo(this, Key, Shift, [this] { GerarExtrato(); }, [this] { focusNextChild(); });
}
