#pragma once
// The picture button of the screens: an image that shows Picture1, Picture2
// while the mouse is over it, and, while it is disabled, Picture3 drawn over it
// at Picture3Pos. Clicks reach it through the control events (kv::Eventos).
#include <QLabel>
#include <QPixmap>
#include <QPoint>
#include <QSize>

// The corner of the face where the disabled overlay sits.
enum class TPicture3Pos { TopLeft, TopRight, BottomLeft, BottomRight };

// Where an overlay of that size goes on a face of that size, at that corner.
QPoint PosicaoPicture3(QSize Face, QSize Sobreposicao, TPicture3Pos Canto);

class TImageGen : public QLabel {
  Q_OBJECT
public:
  explicit TImageGen(QWidget* parent = nullptr);

  QPixmap Picture1;
  QPixmap Picture2;
  QPixmap Picture3;
  TPicture3Pos Picture3Pos = TPicture3Pos::TopLeft;

  // Shows the picture of the current state again (after a picture changed).
  void Atualiza();
  // Whether the mouse is over the button now.
  bool SobOMouse() const { return sobMouse_; }

protected:
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void changeEvent(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

private:
  bool sobMouse_ = false;
};
