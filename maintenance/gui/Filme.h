#pragma once
// The picture viewer of the idle-film window (TMktFilme): a caller creates the
// window, puts the picture into ImFoto (PoeFoto) and calls DisplayFoto with the
// caption; the picture shows at its natural size in a sizeable window centred
// on the screen, scrolling where it is larger than the screen. The window frees
// itself when it closes; moving the mouse over it does not close it. The idle
// film itself (a player of the assistant's videos) is not part of this program.
#include <QImage>

#include "maintenance/gui/ui_Filme.h"
#include "platform/gui/KvForm.h"

class TMktFilme : public TForm, public Ui::TMktFilme {
  Q_OBJECT
public:
  explicit TMktFilme(QWidget* owner = nullptr);

  void PoeFoto(const QImage& Foto);
  void DisplayFoto(const QString& Titulo);
};

// Shows the picture enlarged, captioned by Titulo (the product register's viewer).
void MostraFotoAmpliada(const QImage& Foto, const QString& Titulo);
