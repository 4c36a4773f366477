#pragma once
// The kit window " Tabela de Kits" (TKitTmpForm): the kits of a company with
// their prices; picks a kit and a number of kits for the till and the counter,
// or launches the kit's components into an open document.
#include <QString>

#include "common/SessaoPrograma.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvForm.h"
#include "products/gui/ui_Kit.h"
#include "stock/KitRegras.h"

// The kit picked: its code (empty when nothing was picked) and the number of
// kits typed.
struct EscolhaKit {
  QString Codigo;
  double Qtde = 1;
};

// The controls come from Kit.ui (PnKit, DbgKit, EdQtde, DescricaoProduto, BtSiga,
// BtSaida); the rules are in stock/KitRegras.h.
class TKitTmpForm : public TForm, public Ui::TKitTmpForm {
  Q_OBJECT
public:
  explicit TKitTmpForm(QWidget* owner = nullptr);
  // Scales the window to the screen.
  void FormCreate(QObject* Sender);
  ~TKitTmpForm() override;

  // Prepares the company's kits and, with a kit code, launches it at once into
  // the document (Numero), otherwise shows the window. True when kit items were
  // launched.
  bool MontarKit(const QString& Empresa, const QString& Numero, const QString& KitCodigo, const QString& Maquina,
                 const QString& Tipo);

  TZQuery KitTmp;
  TDataSource DsKit{&KitTmp};
  // The choice handed back to a caller without a document.
  EscolhaKit Escolha;

  void FormKeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void KitSigaClick(QObject* Sender);
  void FiltroChange(QObject* Sender);

private:
  void abreLista();
  // The program's session the window opened in: its user, workstation and connections.
  const SessaoPrograma sessao_ = SessaoDoPrograma();
  DocumentoKit documento_;
  bool lancado_ = false;
};

// The till's and the counter's kit choice for the company.
EscolhaKit EscolheKit(const QString& Empresa);
// Launches a kit into an open document (the window when KitCodigo is empty).
bool LancaKitNoDocumento(const DocumentoKit& Documento, const QString& KitCodigo);
