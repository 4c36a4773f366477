#pragma once
// The receipt window "Emitir Recibo" (TReciboNovo): the receipt of the marked
// entries, for a customer or signed by a supplier or employee, with fine and
// daily interest of the overdue rows, extra amounts, the amount in words, and
// on preview or print the cheque number stored on the open rows (and their
// settlement, "Dar Baixa Automaticamente") in one transaction before the
// receipt template runs (finance/CprRecibo.h).
#include <QString>

#include "finance/CprRecibo.h"
#include "finance/SessaoFinanceiro.h"
#include "finance/gui/ui_ReciboNovo.h"
#include "platform/gui/KvForm.h"

class TReciboNovo : public TForm, public Ui::TReciboNovo {
  Q_OBJECT
public:
  explicit TReciboNovo(QWidget* owner = nullptr, const SessaoFinanceiro* Sessao = nullptr);
  ~TReciboNovo() override;

  SessaoFinanceiro Sessao;
  // The rows the receipt is for (the marked rows of the list on show); empty:
  // every marked row.
  QList<qint64> Recnos;

  // Prepares the receipt of the marked rows for the party (a customer, a
  // supplier or an employee by the kind Tipo) and shows it modally; a party
  // not registered is told and nothing shows.
  void MontaRecibo(const QString& Parte, const QString& Tipo);
  // The total and the body; the printout adds the customer's data its own way
  // (ComDados false).
  void RecalcularClick(bool ComDados = true);
  // Preview (Imprime false) or print: stores, fills the template, runs it,
  // empties the marks and closes.
  void BtReciboPreviewClick(bool Imprime);
  void EdMultaExit();
  void EdJurosExit();

private:
  // The customer's data the printed receipt adds to the body.
  QString dadosClienteImpressos() const;
  // The company of the receipt's entries (the last read): the party of that
  // company is taken where several shops' parties bear its name.
  QString empresaDasLinhas() const;
  // Whether the amount or rate field e (every one without e) holds a number;
  // the first that does not is told, naming its caption, and takes the focus.
  bool confereDigitado(QLineEdit* e);
  Currency le(QLineEdit* e) const;
  void poe(QLineEdit* e, Currency Valor);
  void bloqueia();
  QString parte_, tipo_, documentoParte_;
  bool fornecedor_ = false;
  QList<qint64> marcas_;
  QList<LinhaRecibo> lidas_;  // the rows as read when the receipt opened
  ContaRecibo conta_;
  QDate hoje_;
};

// Registers the receipt's template ("recibofinanceirofast-17012017.fr3").
void RegistraModeloRecibo();

class QWidget;
class TZQuery;
// The movement screen's receipt: with nothing marked, the message and the focus
// on its financial grid; otherwise the receipt of the marked entries for the
// header's customer and the current entry's kind, then the entries refreshed.
void ReciboDoMovimento(QWidget* Tela, TZQuery& Cabecalho, TZQuery& Financeiro, QWidget* Grade);
