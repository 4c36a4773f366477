#pragma once
// The medicine price import "RelImportarFarmacia", opened by the cashier till's
// "Atualizar preço de medicamentos": an empty window closed by its close box. The
// import itself is not part of this program; its two methods do nothing.
#include "organizer/gui/ui_RelImportarFarmacia.h"
#include "platform/gui/KvForm.h"

class TRelImportFarmacia : public TForm, public Ui::TRelImportFarmacia {
  Q_OBJECT
public:
  explicit TRelImportFarmacia(QWidget* owner = nullptr);
  void MostrarNotaFiscal(const QString&, const QString&, const QString&, const QString&, const QString&, double,
                         double, double, double, double, double, double, double, double, double, double, double) {}
  void NotaEletronicaCompra() {}
};

// The pharmacy and optical entries of the tills, the counter and the payment
// (pos/EntradasFarmaciaOtica.h): each creates its window and calls it.
void InstalaEntradasFarmaciaOtica();
