#pragma once
// The alternative references of a product "Estoque Referência"
// (TEstoqueReferencia): the other barcodes and codes the product is found by.
#include <QString>

#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvForm.h"
#include "products/EstReferenciaRegras.h"
#include "products/gui/ui_EstReferencia.h"

// The controls come from EstReferencia.ui (PnReferencia, Dbg, EdtQtde and the
// buttons); the rules are in products/EstReferenciaRegras.h.
class TEstoqueReferencia : public TForm, public Ui::TEstoqueReferencia {
  Q_OBJECT
public:
  explicit TEstoqueReferencia(QWidget* owner = nullptr);
  ~TEstoqueReferencia() override;

  // Lists and edits the references of the product (its recno), modally.
  void Executar(const QString& Recno, const QString& Descricao);

  TZQuery Referencia;
  TDataSource DsReferencia{&Referencia};

  void FormCreate(QObject* Sender);
  void FormKeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void BtIncluirClick(QObject* Sender);
  void BtSalvarClick(QObject* Sender);
  void BtExcluirClick(QObject* Sender);
  void BtSaidaClick(QObject* Sender);

private:
  void antesDeGravar();
  void mostraQtde();
  QString recno_;
  bool incluindo_ = false;
};

// Opens the references of the product (its recno and description).
void AbreReferenciasEstoque(const QString& Recno, const QString& Descricao);
