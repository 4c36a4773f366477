#pragma once
// The login frame: the user's name and password, the change of one's own
// password and the reply e-mail address, three panels on the same spot. The main
// window puts a fresh one on itself at start, on a switch of user and on every
// attempt to close it. The rules are in app/FrSenhaEnRegras.h; this frame only
// wires them.
#include <QImage>
#include <QStringList>
#include <functional>

#include "app/FrameTransparent.h"
#include "app/ui_FrSenhaEn.h"

class TFrameSenhaEntrada : public TFrameTransparent, public Ui::TFrameSenhaEntrada {
  Q_OBJECT
public:
  explicit TFrameSenhaEntrada(QWidget* owner = nullptr);

  // Run after a successful login (the main window builds its module list) and
  // when the user leaves the program from the login.
  std::function<void()> OnEntrou;
  std::function<void(bool PeloUsuario)> OnSair;
  // Run the first time the user field takes the focus in the module "CALIMO":
  // the main window then starts the countdown of the automatic login.
  std::function<void()> OnEntradaAutomatica;

  // Prepares a new login; ComImagem false (the search mode) leaves at once.
  void EditarSenha(bool ComImagem, int Numero);
  void MontaMenu();
  // The login; JaVerificada is the automatic login of the configured user.
  void EntradaSenhaSiga(bool JaVerificada = false);
  void SaidaClick(QObject* Sender);
  void MudarSenhaClick(QObject* Sender);
  void GravarNovaClick(QObject* Sender);
  void ConfigurarClick(QObject* Sender);
  void GravarEmailClick(QObject* Sender);
  void SairNovaClick(QObject* Sender);
  void TeclaPrecionada(QObject* Sender, QChar& Key);
  // A keypad button: the touch keypad (forced) for its password field.
  void BtSenhaClick(QObject* Sender);

  // The parameter the proverbs window takes (the number given plus 25).
  int ParametroProverbios() const { return parametroProverbios_; }
  QString ServidorLoginRede() const { return servidorLoginRede_; }

private:
  void mostraPainel(QWidget* painel, QWidget* foco);
  void recusa(const struct RecusaLogin& r);
  QStringList usuarios_;
  QString servidorLoginRede_;
  int parametroProverbios_ = 0;
  bool entradaAutomaticaIniciada_ = false;
};
