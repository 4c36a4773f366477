#pragma once
// The cheque layout designer "Configuração de Impressão de Cheque"
// (TDefineCheque): a sample cheque on which the eight printed items are
// dragged to their places (or narrowed at their right edge), stored for the
// chosen bank (table banco), and a preview of the sample on the cheque print
// form; F1 and the help button open the usage help, a right click on the sample
// or on that button its own topic.
#include <QPoint>
#include <array>

#include "finance/ChequeRegras.h"
#include "finance/SessaoFinanceiro.h"
#include "finance/gui/ui_DefineCheque.h"
#include "platform/gui/KvForm.h"

class TDefineCheque : public TForm, public Ui::TDefineCheque {
  Q_OBJECT
public:
  explicit TDefineCheque(QWidget* owner = nullptr, const SessaoFinanceiro* Sessao = nullptr);
  ~TDefineCheque() override;

  SessaoFinanceiro Sessao;

  // Shows the designer for the bank of an account (none: the first bank).
  void MostraConfiguracaoCheque(const QString& Conta);
  // The current bank's positions (defaults stored at once) on the sample.
  void AssimilaBanco();
  void GravaBanco();
  void ImprimirClick();
  // The sample label of an item.
  QLabel* Item(ItemCheque I) const;
  // Moves an item as a drag by (Dx, Dy) would.
  void Arrasta(ItemCheque I, int Dx, int Dy);
  bool Alterado() const { return alterado_; }

protected:
  bool eventFilter(QObject* Objeto, QEvent* Evento) override;

private:
  void fecha(QObject* Sender, TCloseAction& Acao);
  bool eventoDoItem(QLabel* Item, int Indice, QMouseEvent* Evento);
  bool eventoDoModelo(QMouseEvent* Evento);
  LayoutCheque layout_;
  bool alterado_ = false;
  QPoint pega_;
  // The label being dragged is narrowed at its right edge instead of moved.
  bool estreitando_ = false;
};
