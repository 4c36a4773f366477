#pragma once
// The form of every screen: a window with the life cycle the system's screens
// rely on, and the policies every data-entry form gets.
//
// Life cycle: the screen's constructor builds the controls and ends by running
// its own create handler (FormCreate); Show()/ShowModal()
// run OnShow; activation runs OnActivate (every time; a handler may clear itself
// to run once); every paint runs OnPaint; resizing runs OnResize. Close() asks
// OnCloseQuery (CanClose false vetoes), then OnClose with the action caHide
// (caFree frees the form once pending messages ran, caNone keeps it open,
// caMinimize minimises it). ShowModal() returns the modal result: a button with a
// modal result or SetModalResult() ends the loop after the running handler,
// through the same close query and close events; Close() on a modal form is
// mrCancel. OnDestroy runs when a freed form is destroyed (Release() and
// caFree, or Free()).
//
// Policies (each can be switched off per form): Enter moves to the next control
// (not in buttons, memos and grids); the focused edit takes the colour
// CorCampoFocado with its text selected (a read-only one CorFocoSoLeitura, and
// it leaves CorSaidaSoLeitura, silver unless the form says otherwise; an
// editable rich-text editor CorFocoTextoRico) and gets
// its colour back on exit; with KeyPreview the form's OnKeyDown/OnKeyPress see
// every key first; Esc presses the cancel button, or closes a modal form; a
// right click opens the control's help (kv::DefineGanchoAjuda).
//
// Every handler runs through kv::guarded. Every form is in the open forms list
// (Screen) from creation until it is freed.
#include <QDialog>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <functional>

#include "platform/KvCor.h"
#include "platform/gui/KvControles.h"

class QEventLoop;
class QAbstractButton;
class QPushButton;

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TPosition { poDesigned, poScreenCenter, poMainFormCenter, poOwnerFormCenter };
enum TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TFormStyle { fsNormal, fsStayOnTop };

constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrAbort = 3;
constexpr int mrRetry = 4;
constexpr int mrIgnore = 5;
constexpr int mrYes = 6;
constexpr int mrNo = 7;
constexpr int mrClose = 8;
constexpr int mrHelp = 9;
constexpr int mrTryAgain = 10;
constexpr int mrContinue = 11;
constexpr int mrAll = 12;
constexpr int mrNoToAll = 13;
constexpr int mrYesToAll = 14;

namespace kv {
using CloseEvent = std::function<void(QObject* Sender, TCloseAction& Action)>;
using CloseQueryEvent = std::function<void(QObject* Sender, bool& CanClose)>;
}  // namespace kv

class TForm : public QDialog {
  Q_OBJECT
public:
  explicit TForm(QWidget* owner = nullptr, const QString& nome = QString());
  ~TForm() override;

  // ---- Events
  kv::NotifyEvent OnShow;
  kv::NotifyEvent OnHide;
  kv::NotifyEvent OnActivate;
  kv::NotifyEvent OnDeactivate;
  kv::NotifyEvent OnPaint;
  kv::NotifyEvent OnResize;
  kv::NotifyEvent OnDestroy;
  kv::CloseQueryEvent OnCloseQuery;
  kv::CloseEvent OnClose;
  kv::KeyEvent OnKeyDown;  // with KeyPreview: every key of the form first
  kv::KeyEvent OnKeyUp;
  kv::KeyPressEvent OnKeyPress;  // with KeyPreview: every typed character first

  // ---- Policies
  bool KeyPreview = false;
  bool EnterMudaCampo = true;
  bool CorFoco = true;
  // The colours of a read-only edit: while it has the focus, and after it.
  TColor CorFocoSoLeitura = CorCampoFocado;
  TColor CorSaidaSoLeitura = clSilver;
  // The colour an editable rich-text editor (a QTextEdit) takes while it has the focus.
  TColor CorFocoTextoRico = CorCampoFocado;
  bool EscFechaModal = true;

  // ---- Properties
  QString Name() const { return objectName(); }
  void SetName(const QString& n) { setObjectName(n); }
  QString Caption() const { return windowTitle(); }
  void SetCaption(const QString& c) { setWindowTitle(c); }
  int Tag() const;
  void SetTag(int t);
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int mr);
  bool Modal() const { return modal_; }
  TFormStyle FormStyle() const { return estilo_; }
  void SetFormStyle(TFormStyle s);
  TBorderStyle BorderStyle() const { return borda_; }
  void SetBorderStyle(TBorderStyle b);
  TPosition Position() const { return posicao_; }
  void SetPosition(TPosition p) { posicao_ = p; }
  TWindowState WindowState() const;
  void SetWindowState(TWindowState w);
  bool Visible() const { return isVisible(); }
  void SetVisible(bool v);
  QWidget* ActiveControl() const;
  void SetActiveControl(QWidget* w);
  // The background colour of the form (Windows value).
  void SetColor(int cor);

  // ---- Life cycle
  void Show();
  int ShowModal();
  void Close();
  void Hide() { SetVisible(false); }
  void Release();
  void Free();
  bool CloseQuery();
  void BringToFront();
  // Closing this form ends the program (the main form).
  void DefinePrincipal(bool p = true) { principal_ = p; }
  bool Principal() const { return principal_; }
  // True once Release() or caFree freed it (it no longer counts as open).
  bool Liberado() const { return liberado_; }

  // Gives a button a modal result and, optionally, makes it the default (Enter)
  // or cancel (Esc) button. Call before connecting the button's own handlers,
  // so that the result is set before they run (TButton does this itself).
  void DefineBotao(QAbstractButton* b, int modalResult, bool padrao = false, bool cancela = false);
  // The default button Enter presses now (visible and enabled), if any.
  QPushButton* BotaoPadraoAtivo() const;
  QAbstractButton* BotaoCancelaAtivo() const;

  // The form of a control (nullptr when it is on no form).
  static TForm* FormDe(const QWidget* w);

  // The window that opens a form now: the modal window waiting for an answer,
  // else the active window (never the form itself, a hidden window, or a minimised one that waits for nothing).
  static QWidget* JanelaAbridora(const QWidget* nova);

protected:
  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void done(int r) override;
  void accept() override;
  void reject() override;

private:
  void fechaModal();
  void disparaDestroy();
  void centraliza();
  void encaixaNaTela();
  void ligaAbridora();
  void religaAbridora();
  void devolveNoTopo();
  void aplicaFlags();
  void chama(const kv::NotifyEvent& h);

  int modalResult_ = 0;
  bool modal_ = false;
  bool verificacaoPendente_ = false;
  bool liberado_ = false;
  bool destroyDisparado_ = false;
  bool principal_ = false;
  bool noTopoPorModal_ = false;
  int encaixesAposMostrar_ = 0;
  TCloseAction acaoModal_ = caHide;
  TFormStyle estilo_ = fsNormal;
  TBorderStyle borda_ = bsSizeable;
  TPosition posicao_ = poDesigned;
  QEventLoop* laco_ = nullptr;
  QPointer<QWidget> abridora_;  // the window this one was opened from, while shown
};

namespace kv {
// Where a window of client rectangle `janela` and frame `moldura` goes so that
// its frame lies inside `area` (the screen's free area): shrunk to fit, then
// moved inside; a window that fits already keeps its place.
QRect EncaixaNaArea(const QRect& janela, const QMargins& moldura, const QRect& area);
}  // namespace kv

// The cursor of the whole screen.
enum TCursor {
  crDefault = 0,
  crArrow = -2,
  crCross = -3,
  crIBeam = -4,
  crHourGlass = -11,
  crNo = -12,
  crSQLWait = -17,
  crHandPoint = -21
};

// The open forms and the screen: every TForm from its creation until it is
// freed, in creation order.
class TScreen {
public:
  int FormCount() const;
  TForm* Forms(int i) const;
  QList<TForm*> ListaForms() const;
  TForm* ActiveForm() const;
  TCursor Cursor() const;
  void SetCursor(TCursor c);
  int Width() const;
  int Height() const;
};
extern TScreen* const Screen;
