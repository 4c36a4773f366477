#pragma once
// The single settlement panel of the account centre ("Baixa de Pagamento"):
// settles the first marked instalment in full, in part, with a discount, or
// extends its due date. It edits the settlement in progress (BaixaVida) that
// the account centre passes in; the rules are customers/VidaBaixaRegras.
#include "customers/VidaBaixaRegras.h"
#include "customers/gui/ui_VidaBaixa.h"
#include "platform/gui/KvForm.h"

class TVidaBaixa : public TForm, public Ui::TVidaBaixa {
  Q_OBJECT
public:
  TVidaBaixa(BaixaVida& Baixa, QWidget* owner = nullptr);

  // The user chose "Distribuir valores": the caller opens the distribution.
  static constexpr int mrDistribuir = 4;

  void FormCreate(QObject* Sender);
  void FormShow(QObject* Sender);
  void SigaBaixaClick(QObject* Sender);
  void SaidaBaixaClick(QObject* Sender);
  void DistribuirClick(QObject* Sender);
  void EdDataVencimentoChange(QObject* Sender);
  void BaixaKeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void BaixaKeyPress(QObject* Sender, QChar& Key);
  void EdValorRealExit(QObject* Sender);
  void EdBaixaDescontoExit(QObject* Sender);
  void EdFormaExit(QObject* Sender);
  void DataClick(QLineEdit* Edicao, QWidget* Rotulo);

private:
  void mostraBaixa();
  void leTela();
  void focaNome(const QString& nome);
  QString pergunta(const AvisoBaixa& a);
  BaixaVida& b_;
  bool vigiaVencimento_ = true;
};

// Opens the settlement of the marked instalments of B: the single panel for
// one, the distribution for several (and from the single panel's
// "Distribuir valores"). True when a settlement was stored, so the caller
// reads the account again.
bool AbreBaixaVida(BaixaVida& B, QWidget* Pai = nullptr);
