#pragma once
// The training course: the course window (TProfessor) offers the catalogue of
// the videos the program folder's "curso" folders hold as its menu; the player
// (TProfessorDisplay) plays one video with its elapsed and total time, a
// progress bar and "&Ouvir" and "&Parar". A missing video is told and nothing
// plays.
#include <QString>

#include "maintenance/gui/ui_Teacher.h"
#include "maintenance/gui/ui_TeacherDisplay.h"
#include "platform/gui/KvForm.h"

class QMediaPlayer;
class QVideoWidget;
class TTimer;

class TProfessorDisplay : public TForm, public Ui::TProfessorDisplay {
  Q_OBJECT
public:
  TProfessorDisplay(const QString& Legenda, const QString& Arquivo, QWidget* owner = nullptr);
  // Opens the video and shows the player modally.
  int TocarClick();
  // The times and the bar from the player's position; at the end it stops.
  void Atualiza();

  QMediaPlayer* Media;
  QVideoWidget* Video;
  TTimer* Relogio;

private:
  QString arquivo_;
};

class TProfessor : public TForm, public Ui::TProfessor {
  Q_OBJECT
public:
  explicit TProfessor(QWidget* owner = nullptr);
  ~TProfessor() override;
  // Opens the course window; with a base name it plays that video ("wmv" from
  // the wmv folder) and closes.
  void Mostrar(const QString& Area, int Numero, const QString& Titulo, const QString& Base, const QString& Tipo);
  // Plays the video an entry's text names; false after the notice when its file
  // is missing.
  bool TocaCurso(const QString& TextoMenu, bool Wmv = false);
  void TocarGenericoClick(QAction* Entrada);

private:
  void montaCatalogo();
  QString titulo_, base_;
};

// The course window as the sub-menu's course button opens it, on the catalogue.
void AbreCurso();
// Installs the course window as the player of a named training video (the
// download timer's and the help menu's): unless one is open, it plays the
// course's WMV and closes.
void InstalaCurso();
