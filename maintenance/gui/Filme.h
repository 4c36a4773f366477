#pragma once
// The idle-film and picture window (TMktFilme), borderless and on top.
//
// The idle film: the idle timer creates the window and calls ExibirFilme, which
// plays one of the films "\quastro1.avi" to "\quastro18.avi" of the program
// folder, drawn at random, at a random place; when it ends another one plays at
// another place. Any key or mouse movement over it stops it and closes the
// window. A film that cannot be opened or played gives the driver message and
// closes the window. Creating and closing the window read the server's clock.
//
// The picture viewer: a caller creates the window, puts the picture into ImFoto
// (PoeFoto) and calls DisplayFoto with the caption; the picture shows at its
// natural size in a sizeable window centred on the screen, scrolling where it is
// larger than the screen. Moving the mouse over it does not close it.
//
// Either way the window frees itself when it closes.
#include <QImage>

#include "maintenance/FilmeRegras.h"
#include "maintenance/gui/ui_Filme.h"
#include "platform/gui/KvForm.h"

class QMediaPlayer;
class QVideoWidget;

class TMktFilme : public TForm, public Ui::TMktFilme {
  Q_OBJECT
public:
  explicit TMktFilme(QWidget* owner = nullptr);

  // The player (no window of its own) and the film's picture inside PnVeravovo.
  QMediaPlayer* Media;
  QVideoWidget* VideoFilme;
  // The random source of the film's choice and place.
  kv::filme::Sorteio Sorteia = kv::filme::SorteioDoSistema();

  void ExibirFilme();
  void PoeFoto(const QImage& Foto);
  void DisplayFoto(const QString& Titulo);

private:
  void CreateMidia();
  void FormKeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void PedeSenha(QObject* Sender, TShiftState Shift, int X, int Y);
  void MediaNotifyVeravovo();
  void FormClose(QObject* Sender, TCloseAction& Acao);
  void FormCloseFoto(QObject* Sender, TCloseAction& Acao);
  // Draws the place and the film and opens it; the player's notice goes on.
  void sorteiaFilme();
  // The film is open: fits the window to it, plays it and shows the window.
  void tocaFilme();
  void falhaFilme(const QString& Erro);
  void paraFilme();

  kv::filme::LugarFilme lugar_;
  qint64 duracao_ = 0;     // the length of the film being played (ms)
  bool filme_ = false;     // ExibirFilme runs the window
  bool encerrado_ = false; // the film failed or the window is closing: notices are ignored
};

// Shows the picture enlarged, captioned by Titulo (the product register's viewer).
void MostraFotoAmpliada(const QImage& Foto, const QString& Titulo);

// The idle timer's film: creates the window and plays a film in it.
void ExibeFilmeOcioso();
