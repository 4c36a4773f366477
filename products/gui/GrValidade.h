#pragma once
// The batch and expiry-date window "Controle de validade" (TGeralValidade): the
// batch of a movement item with its expiry date and balance, the till's pick of
// the batch an item is sold from, and the filter of the batches.
#include <QString>

#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvForm.h"
#include "products/GrValidadeRegras.h"
#include "products/gui/ui_GrValidade.h"

// The controls come from GrValidade.ui (PnValidade, DbgValidade, the buttons and
// the filter panel PnFiltroValidade); the rules are in products/GrValidadeRegras.h.
class TGeralValidade : public TForm, public Ui::TGeralValidade {
  Q_OBJECT
public:
  explicit TGeralValidade(QWidget* owner = nullptr);
  // Scales the window to the screen.
  void FormCreate(QObject* Sender);
  ~TGeralValidade() override;

  // The batch of a movement item: "LT" in Resultado (told) when the batch is
  // empty; otherwise the batch row, in editing unless TipoDocumento is "Venda".
  void ExecutarValidade(const QString& Codigo, const QString& Empresa, const QString& Lote,
                        const QString& TipoDocumento, QString& Resultado);
  // The batches of the product; in Modo "caixa" the cashier picks the batch the
  // quantity is sold from. Resultado: empty after a pick, "0" when left.
  void AbrirCamposLote(const QString& Codigo, const QString& Empresa, double Qtde, const QString& Modo,
                       QString& Resultado);
  // Takes the current row as the till's batch (false, told, when it cannot).
  bool EfetivaTransferencia();

  TZQuery Validade;
  TDataSource DsValidade{&Validade};
  // The batch the till user picked.
  QString LoteValidadeEscolhido;

  void FormKeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void IncluirClick(QObject* Sender);
  void SalvarClick(QObject* Sender);
  void ExcluirClick(QObject* Sender);
  void SairClick(QObject* Sender);
  void BuscaClick(QObject* Sender);

private:
  void abre(const QString& Sql);
  // Stores the row being inserted or edited (GravaLoteValidade) and reads the list again on it.
  [[noreturn]] void gravaLote();
  bool caixa() const { return modo_ == u"caixa"; }
  QString codigo_, empresa_, lote_, modo_, resultado_, condicao_;
  QString ordem_ = QStringLiteral("Codigo");
  QString sql_;     // the statement the list shows
  int destaque_ = 1;  // the highlighted sort column
  double qtde_ = 0;
};

// Installs the window as the till's batch choice.
void InstalaJanelaLote();
