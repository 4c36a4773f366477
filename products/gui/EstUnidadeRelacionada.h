#pragma once
// The related-unit chooser "Estoque Unidade Relacionada"
// (TEstoqueUnidadeRelacionada): the related unit of a read barcode, or one of a
// product's related units and one of its prices picked by the user.
#include <QString>

#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvForm.h"
#include "products/EstUnidadeRelacionadaRegras.h"
#include "products/gui/ui_EstUnidadeRelacionada.h"

// The controls come from EstUnidadeRelacionada.ui (PnEstoqueUnidade,
// LbCabecalho, DbgEstoqueUnidade, LbAviso, BtSaida); the rules are in
// products/EstUnidadeRelacionadaRegras.h.
class TEstoqueUnidadeRelacionada : public TForm, public Ui::TEstoqueUnidadeRelacionada {
  Q_OBJECT
public:
  explicit TEstoqueUnidadeRelacionada(QWidget* owner = nullptr);
  ~TEstoqueUnidadeRelacionada() override;

  // Fills Resultado: with a barcode, its unit without showing anything; without,
  // the window over the product's units when it has any.
  void Executar(const QString& Recno, const QString& CodigoFornecedor, const QString& TipoPreco,
                const QString& Empresa);

  ResultadoUnidadeRelacionada Resultado;
  TZQuery EstoqueUnidade;
  TDataSource DsEstoqueUnidade{&EstoqueUnidade};

  void FormCreate(QObject* Sender);
  void FormKeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void BtSaidaClick(QObject* Sender);

private:
  void escolhe();
  QString tipo_ = QStringLiteral("1");
};

// Installs the chooser behind the stock routines' related-unit choice
// (EscolheUnidadeRelacionada).
void InstalaEscolhaUnidadeRelacionada();
