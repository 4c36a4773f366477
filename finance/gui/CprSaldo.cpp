/*
 * Takes a period, a company and an account, has the balances computed and opens the result in a
 * table viewer. DadosEntradaSaldo fills the fields and shows the window; SigaSaldoClick checks the
 * dates and passes the account to ProcessaSaldoNovo, which reads the other choices through Pedido
 * and moves the progress bar while the computation runs. The free functions paint labels, prepare
 * a window and route its keys from the form or session they are given, so they hold no state of
 * this screen.
 */
#include "finance/gui/CprSaldo.h"

#include <QApplication>

#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/Calculo.h"
#include "common/gui/KvCalendario.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoErro.h"
#include "platform/KvSysUtils.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvCorGui.h"
#include "tables/gui/Tabelas.h"
#include "tables/gui/UntFuncoesTabelas.h"

namespace {
// The lookup-table screens open now.
QList<TTabelasAdmin*> registrosAbertosSaldo() {
  QList<TTabelasAdmin*> l;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* t = qobject_cast<TTabelasAdmin*>(w)) l << t;
  return l;
}
}  // namespace

// The session is copied into the form, so later changes to the caller's object are not seen here;
// a null S takes the program's own session.
TFrmCprSaldo::TFrmCprSaldo(QWidget* owner, const SessaoFinanceiro* S)
    : TForm(owner, QStringLiteral("FrmCprSaldo")), Sessao(S ? *S : SessaoFinanceiroDoPrograma(SessaoDoPrograma())) {
  setupUi(this);
  PreparaJanelaSaldo(this);
  for (TMaskEdit* e : {InicioSaldo, FimSaldo}) e->SetEditMask(QStringLiteral("!99/99/9999;1;_"));
  OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { tecla(s, k, sh); };
  kv::Eventos(BtSiga)->OnClick = [this](QObject*) { SigaSaldoClick(); };
  kv::Eventos(BtSaida)->OnClick = [this](QObject*) { Close(); };
  const std::pair<QLabel*, TMaskEdit*> calendarios[] = {{LbPeriodoInicio, InicioSaldo}, {LbPeriodoFim, FimSaldo}};
  for (const auto& [rotulo, data] : calendarios)
    kv::Eventos(rotulo)->OnClick = [rotulo = rotulo, data = data](QObject*) {
      // The point is the label's bottom left corner in screen coordinates, so the calendar opens
      // just below it; the call takes y before x.
      const QPoint p = rotulo->mapToGlobal(QPoint(0, rotulo->height()));
      MostraCalendario(data, nullptr, p.y(), p.x());
    };
  // "Conta Corrente" opens the account register; once it closes the list offers
  // its accounts. The right button on "Data Início" opens the help menu.
  kv::Eventos(LbConta)->OnClick = [this](QObject*) {
    // Comparing the open screens before and after the call singles out the one just opened. Only
    // that one is connected, so a screen already open does not gain a second refill. With this
    // form as the context, the connection ends if the form is destroyed first.
    const QList<TTabelasAdmin*> antes = registrosAbertosSaldo();
    AbreTabelaPeloNome(QStringLiteral("Conta"), QString(), QStringLiteral("cprverconta"), DblConta);
    for (TTabelasAdmin* t : registrosAbertosSaldo())
      if (!antes.contains(t)) connect(t, &QObject::destroyed, this, [this] { preencheContas(); });
  };
  kv::Eventos(LbPeriodoInicio)->OnMouseDown = [this](QObject*, TMouseButton b, TShiftState, int, int) {
    if (b == mbRight) AbreMenuAjuda(LbPeriodoInicio, this, b, QStringLiteral("help_kelvor_operacional"));
  };
  PintaRotulosSaldo(Sessao, {LbPeriodoInicio, LbPeriodoFim, LbEmpresa, LbConta});
}

void PintaRotulosSaldo(const SessaoFinanceiro& Sessao, std::initializer_list<QLabel*> Rotulos) {
  for (QLabel* l : Rotulos) {
    QPalette p = l->palette();
    p.setColor(QPalette::Window, kv::CorQt(Sessao.CorSolida));
    p.setColor(QPalette::WindowText, kv::CorQt(Sessao.CorFonteSolida));
    // A label does not paint its own background by default, so the Window colour would not show
    // without this.
    l->setAutoFillBackground(true);
    l->setPalette(p);
  }
}

// Setting Key to zero marks the key as taken. Alt is required for T, while F1 is accepted with any
// modifier; any other key is left untouched for the caller.
bool TeclaCalculadoraAjuda(int& Key, TShiftState Shift) {
  if ((Shift & ssAlt) && Key == 'T') {
    Key = 0;
    AbreCalculadora(QStringLiteral("N"));
    return true;
  }
  if (Key == VK_F1) {
    Key = 0;
    ChamaAjuda(QString(), QStringLiteral("COMOUSAR"));
    return true;
  }
  return false;
}

TFrmCprSaldo::~TFrmCprSaldo() = default;

void TFrmCprSaldo::DadosEntradaSaldo() {
  const bool investimento = Sessao.TemDireito(QStringLiteral("cpracessoinvestimento"));
  CkInvestimento->setChecked(false);
  CkInvestimento->setEnabled(investimento);
  // The date comes from the server, not the workstation clock. On 17/05/2024 the period becomes
  // 01/05/2024 to 17/05/2024.
  const QDate hoje = DateToQDate(AgoraServidor(Sessao.Rede).Data);
  InicioSaldo->SetText(QDate(hoje.year(), hoje.month(), 1).toString(QStringLiteral("dd/MM/yyyy")));
  FimSaldo->SetText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
  preencheContas();
  DbEmpresa->clear();
  DbEmpresa->addItem(QString());
  DbEmpresa->addItems(Sessao.EmpresasVisiveis);
  Show();
  InicioSaldo->setFocus();
}

void TFrmCprSaldo::preencheContas() {
  const QString atual = DblConta->currentText();
  // Users with the investment right get all accounts not marked inactive; the others get two more
  // conditions that drop investment and confidential accounts. The coalesce lets an account with a
  // null "ativa" count as active.
  PreencheComboSql(DblConta, Sessao.Rede, QStringLiteral("conta"), QStringLiteral("clienteconta"),
                   Sessao.TemDireito(QStringLiteral("cpracessoinvestimento"))
                       ? QStringLiteral("coalesce(ativa,'')<>'N'")
                       : SqlContaSemInvestimento() + QStringLiteral(" and ") + SqlContaNaoSigilosa() +
                             QStringLiteral(" and coalesce(ativa,'')<>'N'"),
                   QString(), true, true);
  DblConta->setCurrentText(atual);
}

// Takes the fields as they stand and checks nothing, so the dates must have been validated first.
PedidoSaldo TFrmCprSaldo::Pedido() const {
  PedidoSaldo p;
  // Read as the check before it reads them: a two-digit year is 20yy.
  p.Inicio = DataDoCampo(InicioSaldo);
  p.Fim = DataDoCampo(FimSaldo);
  p.Empresa = DbEmpresa->currentText().toUpper();
  p.Conta = DblConta->currentText().toUpper().trimmed();
  p.Investimento = CkInvestimento->isChecked();
  p.ContasZeradas = CkContaZerada->isChecked();
  return p;
}

// No result of the checks is tested, so a rejected date can stop the run only by an exception.
void TFrmCprSaldo::SigaSaldoClick() {
  ValidaDataDigitada(SessaoDoPrograma().Apelido(), InicioSaldo->Text(), QStringLiteral("a data Início"), InicioSaldo);
  ValidaDataDigitada(SessaoDoPrograma().Apelido(), FimSaldo->Text(), QStringLiteral("a data Fim"), FimSaldo);
  ProcessaSaldoNovo(DblConta->currentText().toUpper().trimmed());
}

void TFrmCprSaldo::ProcessaSaldoNovo(const QString& Conta) {
  PedidoSaldo p = Pedido();
  // The parameter replaces the account Pedido read from the screen, so a caller can ask for
  // another one.
  p.Conta = Conta;
  Etapa->setMaximum(EtapasSaldo);
  Etapa->setValue(0);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    ProcessaSaldo(Sessao, p, DateToQDate(AgoraServidor(Sessao.Rede).Data), [this](int n) { Etapa->setValue(n); });
  } catch (const EDatabaseError& e) {
    // The wait cursor is removed before the message, so the user answers it with a normal pointer;
    // the success path below removes it as well, keeping one restore for each set.
    QApplication::restoreOverrideCursor();
    Etapa->setValue(0);
    MostraMensagem(Sessao.Apelido() + QStringLiteral(", não foi possível calcular os saldos !!!\r\n\r\n") + e.Message(),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  QApplication::restoreOverrideCursor();
  Etapa->setValue(0);
  auto* viewer = new TTabelasAdmin();
  // This form stays on top and would cover the viewer, so it is minimised while EditarSaldo runs
  // and then brought back.
  SetWindowState(wsMinimized);
  viewer->EditarSaldo(PeriodoSaldo(p));
  SetWindowState(wsNormal);
  activateWindow();
}

// Enter in the end date returns to the start date, so the pair forms a loop; from other fields it
// goes to the next one in tab order.
void TFrmCprSaldo::tecla(QObject*, int& Key, TShiftState Shift) {
  TeclaJanelaSaldo(this, Key, Shift, [this] { SigaSaldoClick(); }, [this] { focusNextChild(); }, FimSaldo, InicioSaldo);
}

void PreparaJanelaSaldo(TForm* Form) {
  Form->OnClose = [](QObject*, TCloseAction& Acao) {
    // Clears a wait cursor still set when the window closes; Qt ignores the call when there is
    // none.
    QApplication::restoreOverrideCursor();
    // The form is freed on closing, so no pointer to it may be used afterwards.
    Acao = caFree;
  };
  Form->KeyPreview = true;
  // Escape is left to TeclaJanelaSaldo, which closes the form itself.
  Form->EscFechaModal = false;
  Form->SetFormStyle(fsStayOnTop);
  AjustaResolucao(Form);
}

bool TeclaJanelaSaldo(TForm* Form, int& Key, TShiftState Shift, const std::function<void()>& Siga,
                      const std::function<void()>& Proximo, QWidget* Volta, QWidget* Inicio) {
  if (Key == VK_ESCAPE) {
    Key = 0;
    Form->Close();
    return true;
  }
  if ((Shift & ssAlt) && Key == 'S') {
    Key = 0;
    Siga();
    return true;
  }
  QWidget* w = QApplication::focusWidget();
  // Enter on a push button is left alone so that the button receives it, as is Enter with Alt or
  // Ctrl. Shift+Enter still moves the focus.
  if (Key != VK_RETURN || (Shift & (ssAlt | ssCtrl)) || !w || qobject_cast<QPushButton*>(w)) return false;
  Key = 0;
  if (Volta && w == Volta && Inicio)
    Inicio->setFocus();
  else
    Proximo();
  return true;
}
