#pragma once
// The text viewer: shows a text report (a cash closing, an X reading, a
// statement, a receipt text) in a read-only memo and prints it on the
// workstation's receipt or page printer, or through a report template.
#include <QStringList>
#include <functional>

#include "platform/gui/KvForm.h"
#include "reports/FrmShowMemoRegras.h"
#include "reports/gui/ui_FrmShowMemo.h"

class TShowMemoForm : public TForm, public Ui::TShowMemoForm {
  Q_OBJECT
public:
  explicit TShowMemoForm(QWidget* owner = nullptr);

  // Shows the text (the memo's lines, or the file under the program folder's
  // "\txt\" when Memo is none) modally. Alinhamento "C" centred, "E" left;
  // Titulo empty hides the printer bar and disables printing; TipoImpressora the
  // workstation's printer kind; Modelo a template (".fr3") to print through;
  // SoConfirma "S": the print button only closes (the caller prints).
  void ExecutarShowMemo(const QStringList* Memo, const QString& Arquivo, const QString& Alinhamento,
                        const QString& Titulo, const QString& TipoImpressora, const QString& Modelo,
                        const QString& NaoUsado, const QString& SoConfirma);

  void BtImprimeClick(QObject* Sender);
  void MemoKeyPress(QObject* Sender, QChar& Key);

private:
  QString tipo_, modelo_, soConfirma_;
};

// How the receipt printing prints the viewer's lines by the printer kind (the
// printer driver or the raw text printer). Installed by the receipt printing;
// without it the viewer prints nothing and writes a log line.
using ImpressaoTextoViewer =
    std::function<void(showmemo::Caminho caminho, const QString& tipo, const QStringList& linhas)>;
void DefineImpressaoTextoViewer(ImpressaoTextoViewer f);
