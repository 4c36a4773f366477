#pragma once
// The product confirmation "Confirmação de Produto" (TConfirmaProduto) of the
// cashier till's item entry.
#include <QString>

#include "platform/gui/KvForm.h"
#include "pos/gui/ui_ConfProd.h"

class TConfirmaProduto : public TForm, public Ui::TConfirmaProduto {
  Q_OBJECT
public:
  explicit TConfirmaProduto(QWidget* owner = nullptr);
  bool Aceito = false;
  void FormCreate(QObject* Sender);
  void BtAceitoClick(QObject* Sender);
  void BtRejeitadoClick(QObject* Sender);
};

// Shows the product about to be entered; true when the user accepted it.
bool ConfirmaProduto(const QString& Empresa, const QString& Descricao, const QString& Codigo,
                     const QString& CodigoFabrica, double Preco);
