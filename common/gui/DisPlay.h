#pragma once
// The message dialog: every notice and question of MostraMensagem on the screen.
// A new dialog is made for each message and frees itself when it closes.
#include <QString>

#include "common/gui/ui_DisPlay.h"
#include "platform/KvCor.h"
#include "platform/gui/KvForm.h"

class TTimer;
namespace kv {
struct PedidoMensagem;
}

// The controls come from DisPlay.ui under the names callers and tests know
// (PnMensagem, MemoMensagem, BtSim, BtNao, BtOk ...); this class only wires their
// events and applies the rules of common/DisPlayRegras.
class TDisplayKelvor : public TForm, public Ui::TDisplayKelvor {
  Q_OBJECT
public:
  explicit TDisplayKelvor(QWidget* owner = nullptr);
  ~TDisplayKelvor() override;

  TTimer* TempoResposta;

  // Lays the dialog out for one message and shows it modally; the answer is left
  // in Resposta.
  void Pergunta(const QString& Texto, const QString& Titulo, const QString& Tipo, int Linhas, TColor CorFonte,
                int Tempo, int Largura, int Topo);
  static int MaiorInteiro(int A, int B) { return A > B ? A : B; }
  // Seconds left in the answer countdown.
  int Contagem() const { return contagem_; }
  // Whether it was answered (it leaves the screen then).
  bool Respondida() const { return respondida_; }

  void FormCreate(QObject* Sender);
  void FormShow(QObject* Sender);
  void FormClose(QObject* Sender, TCloseAction& Action);
  void BtSimClick(QObject* Sender);
  void BtNaoClick(QObject* Sender);
  void BtOkClick(QObject* Sender);
  void TempoRespostaTimer(QObject* Sender);

private:
  int contagem_ = 0;
  bool focaSim_ = false;
  bool respondida_ = false;
};

// The dialog of the message being shown (the global form variable).
extern TDisplayKelvor* DisplayKelvor;

// The presenter of the dialog service that shows TDisplayKelvor.
QString ApresentaDisplayKelvor(const kv::PedidoMensagem& Pedido);

// Installs the real screens of the dialog service: the message dialog, the notice
// box, the alert banner and the standard dialogs; and the application error
// handler, which shows every unexpected error through the message dialog.
void InstalaTelasDeMensagem();
