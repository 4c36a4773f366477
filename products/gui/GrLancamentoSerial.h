#pragma once
// The serial numbers of one item of a document "Lançamento de número de série"
// (TLancSeriais), and the serials on hand of a product "Serial"
// (TEstoqueSerial).
#include <QString>
#include <memory>

#include "common/SessaoPrograma.h"
#include "platform/gui/KvForm.h"
#include "products/gui/ui_EstSerial.h"
#include "products/gui/ui_GrLancamentoSerial.h"
#include "stock/GrLancamentoSerialRegras.h"

class TDataSet;

// The controls come from GrLancamentoSerial.ui (PnLancamento, EdProduto, the
// counters, the run of serials, DbgSerie and the buttons); the rules are in
// stock/GrLancamentoSerialRegras.h.
class TLancSeriais : public TForm, public Ui::TLancSeriais {
  Q_OBJECT
public:
  explicit TLancSeriais(QWidget* owner = nullptr);
  // Scales the window to the screen.
  void FormCreate(QObject* Sender);
  ~TLancSeriais() override;

  // Launches the serials of the item; Itens is the caller's item dataset, stored
  // or cancelled on close (may be null).
  void LancamentoSerial(const ItemSerial& Item, TDataSet* Itens);
  // Stores the serial being typed (the new row); false when refused (told).
  bool GravaAtual();

  void FormKeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void BtIncluirClick(QObject* Sender);
  void BtExcluirClick(QObject* Sender);
  void SigaGeraBarraClick(QObject* Sender);
  void BtSugestaoClick(QObject* Sender);

private:
  void mostra();
  bool podeFechar();
  // The program's session the window opened in: its shared database.
  const SessaoPrograma sessao_ = SessaoDoPrograma();
  std::unique_ptr<::LancamentoSerial> l_;
  TDataSet* itens_ = nullptr;
  bool novaLinha_ = false;
};

// The controls come from EstSerial.ui (PnSerie, DbgSerie, BtSaida).
class TEstoqueSerial : public TForm, public Ui::TEstoqueSerial {
  Q_OBJECT
public:
  explicit TEstoqueSerial(QWidget* owner = nullptr);
  // Scales the window to the screen.
  void FormCreate(QObject* Sender);
  void Executar(const QString& Empresa, const QString& Codigo);
};
