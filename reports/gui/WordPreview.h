#pragma once
// The print preview of a rich-text document (the lookup-table screen's document
// pages, the operational procedures): several pages at once with their numbers,
// zoom, page steps, and printing every page on the program's current printer.
// The document is Qt's rich text, shown through Qt's own print preview.
#include <QPointer>

#include "platform/gui/KvForm.h"
#include "reports/gui/ui_WordPreview.h"

class QPrinter;
class QTextDocument;

class TPreviewGenWord : public TForm, public Ui::TPreviewGenWord {
  Q_OBJECT
public:
  explicit TPreviewGenWord(QWidget* owner = nullptr);
  ~TPreviewGenWord() override;

  // The document shown (owned by the caller's editor).
  void DefineDocumento(QTextDocument* documento);
  QTextDocument* Documento() const { return documento_; }

  void FormClose(QObject* Sender, TCloseAction& Action);
  void WPToolButton1Click(QObject* Sender);
  void SpeedButton1Click(QObject* Sender);
  void SpeedButton2Click(QObject* Sender);

private:
  QPointer<QTextDocument> documento_;
};

// The rich-text preview open now (callers test it before creating another).
extern TPreviewGenWord* PreviewGenWord;
