#pragma once
// The register's label panel "Geração de Código de Barras" (PnCodigoBarra): how the
// batch is counted, which code it carries, whether the counts go back to zero.
// "Siga" builds the batch over the register's list and opens the label generator.
#include "products/EstGradeAutoRegras.h"
#include "platform/gui/KvForm.h"
#include "products/EstEtiquetaRegras.h"
#include "products/gui/ui_EstCodigoBarra.h"

class TEstoqueCodigoBarra : public TForm, public Ui::TEstoqueCodigoBarra {
  Q_OBJECT
public:
  // Condicao: the register's filter; ColunaOrdem: its list's order.
  TEstoqueCodigoBarra(const QString& Condicao, const QString& ColunaOrdem, QWidget* owner = nullptr);
  void FormCreate(QObject* Sender);
  // The panel's choices.
  etqcad::OpcoesLote Opcoes() const;
  // Whether a batch was built (the register then lists the labelled products).
  bool Gerado = false;
  // "company - code - description" of the register's product in focus, and
  // whether the grid combination rebuilt the listed products' cells.
  QString ProdutoEmFoco;
  bool GradeCriada = false;
  // The products the register lists, which the grid combination rebuilds.
  QList<ProdutoGradeAuto> Listados;

  void SigaCodigoBarraClick(QObject* Sender);
  // The group " Criação de códigos para grade ": the grid combination panel.
  void SpeedButton1Click(QObject* Sender);
  // Refuses related units when no product has any.
  void CkUnidadeRelacionadaClick(QObject* Sender);

private:
  QString condicao_, ordem_;
};
