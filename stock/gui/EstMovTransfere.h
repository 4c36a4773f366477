#pragma once
// The transfer of a movement to another company (TEstoqueMovimentoTransferencia,
// "Transferência de Produtos"): the destination company, customer, CFOP and,
// for goods that came in, the entry company and supplier; "Siga" transfers.
// The rules are in stock/EstMovTransfereRegras.h.
#include "platform/gui/KvForm.h"
#include "stock/EstMovSessao.h"
#include "stock/EstMovTransfereRegras.h"
#include "stock/gui/ui_EstMovTransfere.h"

class TEstoqueMovimentoTransferencia : public TForm, public Ui::TEstoqueMovimentoTransferencia {
  Q_OBJECT
public:
  explicit TEstoqueMovimentoTransferencia(const SessaoMovimento& Sessao, QWidget* owner = nullptr);

  // Prepares the window for the source (its type's text, company and header
  // recno) and shows it modally.
  void MostraTransferencia(const QString& Tipo, const QString& Empresa, const QString& Recno);
  void CbEmpresaTransfereChange();
  void TransfereSigaClick();
  // The transfer made, when one was.
  transfmov::ResultadoTransferencia Resultado;

private:
  void prepara(const QString& Tipo, const QString& Empresa, const QString& Recno);
  void saidaLookup(QLineEdit* Campo, const char* Tabela);
  transfmov::PedidoTransferencia pedido() const;
  SessaoMovimento sessao_;
  QList<transfmov::ParCfop> pares_;
  QString tipo_, empresa_, recno_;
};
