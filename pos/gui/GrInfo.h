#pragma once
// The system information panel (TGeralInfoSistema): who and where the till is
// (user, seller, client, workstation, addresses, versions, date and time), and
// the price column and the company of the sale, chosen before its first item.
// The rules are in pos/GrInfoRegras.h.
#include <functional>

#include "app/core/SessaoCaixa.h"
#include "platform/gui/KvForm.h"
#include "pos/GrInfoRegras.h"
#include "pos/gui/ui_GrInfo.h"

class TGeralInfoSistema : public TForm, public Ui::TGeralInfoSistema {
  Q_OBJECT
public:
  // Sessao: the till's session, whose user, workstation, company, currency,
  // price columns to apply and client's price column the panel shows; without
  // one, the program's.
  TGeralInfoSistema(const SessaoCaixa& Sessao, QWidget* owner = nullptr);
  explicit TGeralInfoSistema(QWidget* owner = nullptr);

  // Shows the panel for the sale's client and seller. ColunaPreco is the sale's
  // price-column index ("0" all, "1" to "4"), written when the cashier changes
  // it; ComItens tells whether the sale already holds items (then it cannot).
  void MostrarInfo(const QString& Cliente, const QString& Vendedor, QString& ColunaPreco,
                   std::function<bool()> ComItens);

  void FormCreate(QObject* Sender);
  void CbTipoPrecoChange(QObject* Sender);
  void CbEmpresaChange(QObject* Sender);

private:
  SessaoCaixa sessao_;
  QString* coluna_ = nullptr;
  std::function<bool()> comItens_;
  int indice_ = 0;
  bool carregando_ = false;
};

// The till's information button: the panel for the sale in progress in the
// till's session.
void MostraInfoCaixa(const SessaoCaixa& Sessao, const QString& Cliente, const QString& Vendedor, QString& ColunaPreco);
// The same in the program's session (the main menu).
void MostraInfoCaixa(const QString& Cliente, const QString& Vendedor, QString& ColunaPreco);
