#pragma once
// The messenger's user window: a narrow panel kept at the right edge of the screen
// with the user's picture and name and the other users, on line first. Every 30
// seconds it turns stale users off line, rebuilds the list and marks the sender
// of an unread message, bringing that conversation up or raising the alert pop-up.
// A double click opens a conversation. Its close button does nothing; the program
// hides it and the sub-menu brings it back.
#include <QList>
#include <QPixmap>
#include <functional>

#include "organizer/gui/ui_QsUsuario.h"
#include "platform/gui/KvForm.h"

class QTimer;

// What the shortcut buttons open; an opener not installed leaves its button disabled.
struct AtalhosQuastro {
  std::function<void()> Organizador;        // the activity organizer on the user's follow-up
  std::function<void()> AtividadeRapida;    // the quick activity form
  std::function<void()> Responsabilidades;  // the user's own responsibilities
  std::function<void()> ResumoPessoal;      // the personal summary of the activities
};

class TQuastroUsuario : public TForm, public Ui::TQuastroUsuario {
  Q_OBJECT
public:
  explicit TQuastroUsuario(AtalhosQuastro Atalhos = {}, QWidget* owner = nullptr);

  QTimer* TempoMensagem;  // 30000 ms: the poll
  QList<QPixmap> Imagens; // the list's pictures: six fixed, then one per user

  // The poll: presence, pictures, list, the first unread message.
  void MontaX();
  void MontaImagens();
  // Opens (or brings up) the conversation with the user at that position.
  void AbreConversaDaPosicao(int Posicao);
  // The user window's place: top 180, the screen's height less 240, right edge.
  void Posiciona();

protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  // The window's own commands: minimise and restore are taken; maximise gives
  // the normal state back; a move or a resize returns it to where it was placed.
  void voltaAoLugar();
  AtalhosQuastro atalhos_;
  QPoint lugar_;
  QSize tamanho_;
  bool colocando_ = false;
  int voltas_ = 0;  // returns since the placing: a window manager that insists wins
};

// The user's picture (vendedor.foto of that nickname), else the messenger's picture.
QPixmap FotoUsuarioQuastro(const QString& Apelido);

// The user window of the program, null before the login created it.
TQuastroUsuario* UsuarioQuastroAberto();
// Opens the user window after the login (once), or shows it again.
void AbreUsuarioQuastro(const AtalhosQuastro& Atalhos);
// The sub-menu's messenger button: a minimised or hidden window comes back;
// without the window (the messenger is off here) the user is told so.
void RestauraUsuarioQuastro();
// Closes the user window and every conversation window (the switch of user).
void EncerraUsuarioQuastro();
