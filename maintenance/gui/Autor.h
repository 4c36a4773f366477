#pragma once
// The data tools window (TAutoria): here its proverbs panel, shown after the
// login with one message of the table biblia, and its credits panel, shown by
// F2 on the main form. A caller creates the window and calls one entry; the
// entry sizes the window to its panel and shows it modally; the window frees
// itself when it closes. Esc or Enter closes it.
#include "maintenance/gui/ui_Autor.h"
#include "platform/gui/KvForm.h"

class TAutoria : public TForm, public Ui::TAutoria {
  Q_OBJECT
public:
  explicit TAutoria(QWidget* owner = nullptr);

  // The proverbs panel, placed in the screen below the main window's top bar of
  // that height.
  void DefineProverbios(int AlturaBarra);
  // The credits panel; the modal result.
  int Lob();

  void FormShow(QObject* Sender);
  void KeyPress(QObject* Sender, QChar& Key);
  void SigaProverbiosClick(QObject* Sender);
};

// The credits as the main form's F2 and the icon bar's credits button open
// them: the window made under the hourglass, then its credits panel.
void AbreCreditos();
