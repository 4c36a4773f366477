#pragma once
// The size/colour grid distribution of a movement item "Grade"
// (TGradeLancamento): the user picks cells of the product's grid and types
// quantities until the item's quantity is spread, then the rows are written.
#include <QString>
#include <memory>

#include "platform/gui/KvForm.h"
#include "products/gui/ui_GradeLancamento.h"
#include "stock/GradeLancamentoRegras.h"

// The controls come from GradeLancamento.ui (PnGrade, DbgGrade, the panel
// "Distribuir" with EdtQtdeSolicitadaMovimento, the buttons and the cell list
// PnItensGrade with DbgGradeNovo); the rules are in stock/GradeLancamentoRegras.h.
class TGradeLancamento : public TForm, public Ui::TGradeLancamento {
  Q_OBJECT
public:
  explicit TGradeLancamento(QWidget* owner = nullptr);
  // Scales the window to the screen.
  void FormCreate(QObject* Sender);
  ~TGradeLancamento() override;

  // Shows the window for the item and answers the item id the rows were written
  // under, or "0" when the user left without finishing (the id for "estoque").
  QString AbrirCamposGrade(const ChamadaGrade& Chamada);
  // Asks and writes the distribution; false when the user did not confirm.
  bool EfetivaTransferencia();
  double TotalDistribuido() const { return d_ ? d_->Distribuido() : 0; }
  // The rows distributed (what a deferred call hands back to be written).
  QList<LinhaGrade> Linhas() const { return d_ ? d_->Linhas() : QList<LinhaGrade>(); }
  // Opens the cell list for row Linha (-1: a new row).
  void MontaSelecao(int Linha);

  void FormKeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void EscolheCelulaAtual();
  void BtSairClick(QObject* Sender);
  void BtExcluirItenClick(QObject* Sender);
  void BtSaldoClick(QObject* Sender);

private:
  void mostraLinhas();
  void qtdeMudou(int Linha, int Coluna);
  void depoisDeMudar();
  void recusa(const QString& Texto);
  std::unique_ptr<DistribuicaoGrade> d_;
  int linhaEscolha_ = -1;
  bool confirmado_ = false, cancelado_ = false, mostrando_ = false;
  QString resultado_;
};

// Installs the window as the grid distribution of the till's items.
void InstalaJanelaGrade();
