#pragma once
// The notice box of MostraAviso: a large borderless box with a picture and a text
// area; a running status list during long operations (each call adds a line) or
// a modal notice with an OK button.
#include <QString>

#include "common/gui/ui_GrAviso.h"
#include "platform/KvCor.h"
#include "platform/gui/KvForm.h"

class TTimer;
namespace kv {
struct PedidoAviso;
}

// The controls come from GrAviso.ui under the names callers and tests know
// (PnMensagem, MemoMensagem, PnResposta, BtOk, ProDisplay ...); this class only
// wires their events and applies the rules of common/GrAvisoRegras.
class TFrmAviso : public TForm, public Ui::TFrmAviso {
  Q_OBJECT
public:
  explicit TFrmAviso(QWidget* owner = nullptr);
  ~TFrmAviso() override;

  TTimer* TempoResposta;

  // Lays the box out for one more line and shows it (modally unless Tipo is "+").
  void Pergunta(const QString& Texto, const QString& Titulo, const QString& Tipo, int SemEfeito, TColor CorFundo,
                TColor CorFonte, int Extra, int Tempo);
  static int MaiorInteiro(int A, int B) { return A > B ? A : B; }
  int Contagem() const { return contagem_; }

  void FormCreate(QObject* Sender);
  void FormShow(QObject* Sender);
  void FormClose(QObject* Sender, TCloseAction& Action);
  void BtSimClick(QObject* Sender);
  void BtNaoClick(QObject* Sender);
  void BtOkClick(QObject* Sender);
  void Btx1Click(QObject* Sender);
  void TempoRespostaTimer(QObject* Sender);
  void MouseMove(QObject* Sender, TShiftState Shift, int X, int Y);

private:
  int contagem_ = 0;
};

// The open notice box (the global form variable); nullptr when none.
extern TFrmAviso* FrmAviso;

// The presenter of the dialog service that runs MostraAviso on the screen.
QString ApresentaAviso(const kv::PedidoAviso& Pedido);
