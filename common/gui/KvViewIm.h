#pragma once
// The picture and page viewer: shows a page (a product's page, a picture) large,
// modally, in 80% of the screen. It frees itself when it closes.
#include <QString>

#include "common/gui/ui_KvViewIm.h"
#include "platform/gui/KvForm.h"

class TKvView : public TForm, public Ui::TKvView {
  Q_OBJECT
public:
  explicit TKvView(QWidget* owner = nullptr);
  ~TKvView() override;

  // Modo "web" (exactly) shows the page at Endereco modally: a local file or a
  // file URL, or an http/https page or picture brought in first; an address that
  // cannot be read is told and shows no window. Any other mode shows nothing.
  void Executar(const QString& Modo, const QString& Endereco);

  void FormCreate(QObject* Sender);
  void FormClose(QObject* Sender, TCloseAction& Action);
  void KeyPress(QObject* Sender, QChar& Key);
  void BtZoomMenosClick(QObject* Sender);
  void BtSaidaClick(QObject* Sender);
};

// The viewer being shown (the global form variable); nullptr when none.
extern TKvView* KvView;
