#pragma once
// The cheque screen "Cheque" (TFrmCprCheque): fills in a cheque for a payment
// and prints it on the bank's form at the positions stored for the bank of the
// paying account, the history on its back and a copy listing what it pays.
#include <QDate>

#include "finance/SessaoFinanceiro.h"
#include "finance/gui/ui_CprCheque.h"
#include "platform/KvCurrency.h"
#include "platform/gui/KvForm.h"

class TFrmCprCheque : public TForm, public Ui::TFrmCprCheque {
  Q_OBJECT
public:
  explicit TFrmCprCheque(QWidget* owner = nullptr, const SessaoFinanceiro* Sessao = nullptr);
  ~TFrmCprCheque() override;

  SessaoFinanceiro Sessao;
  // The entries this cheque pays, as its caller took them (the marked rows of
  // its list, the documents of one cheque for several): the copy lists those of
  // them still marked, or the cheque itself when none.
  QList<qint64> Pagos;

  // Fills the screen and shows it modally; true when the cheque itself printed.
  bool Executar(const QString& Conta, const QDate& Data, Currency Valor, const QString& Favorecido,
                const QString& Documento, const QString& Numero, const QString& CustoPrincipal,
                const QString& CustoSecundario, const QString& Historico);
  void SigaImprimirChequeClick();
  void ConfigurarChequeClick();
  void CkChequeNominalClick();
  // The words lines the cheque prints.
  QStringList LinhasExtenso() const;

private:
  QString conta_, favorecido_, documento_, numero_, principal_, secundario_, historico_;
  QDate data_;
  Currency valor_;
  bool impresso_ = false;
};
