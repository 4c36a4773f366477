#pragma once
// The memo-column editor "Complementar observação livre": adds a dated, signed
// entry on top of a memo column of one row of a table.
#include "common/gui/ui_KvComplementarMemo.h"
#include "platform/gui/KvForm.h"

class TFrmComplementarMemo : public TForm, public Ui::TFrmComplementarMemo {
  Q_OBJECT
public:
  explicit TFrmComplementarMemo(QWidget* owner = nullptr);

  // Shows the editor for the column of the record; true when the column was written.
  bool Ativar(const QString& Tabela, const QString& Campo, const QString& Recno, const QString& Titulo);

  void FormCreate(QObject* Sender);
  void KeyPress(QObject* Sender, QChar& Key);
  void MemoKeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void BtSigaClick(QObject* Sender);
  void BtSaidaClick(QObject* Sender);

  bool Salvou = false;
  // Free text: "Siga" gives what was typed (Texto) and writes nothing.
  bool Livre = false;
  QString Texto;

private:
  QString tabela_, campo_, recno_;
};

// Opens the editor for one call and frees it; true when the column was written.
bool ComplementarMemo(const QString& Tabela, const QString& Campo, const QString& Recno, const QString& Titulo);

// The editor as a window to type a free text in: what was typed and confirmed
// with "Siga", empty when the user left.
QString DigitaTextoLivre(const QString& Titulo);
