#pragma once
// The cash report dialog "Relatório caixa" (TCaixaGeralRelatorio): the period,
// till, user and company of a report on the till's movement, the choice among
// the six cash reports and their options. A supervisor's release with a reason
// is asked before it shows, whoever is logged. The rules are in
// pos/CxGeralRelatorioCaixaRegras.h.
#include "platform/gui/KvForm.h"
#include "pos/CxGeralRelatorioCaixaRegras.h"
#include "pos/gui/ui_CxGeralRelatorioCaixa.h"

class TCaixaGeralRelatorio : public TForm, public Ui::TCaixaGeralRelatorio {
  Q_OBJECT
public:
  explicit TCaixaGeralRelatorio(QWidget* owner = nullptr);

  // The release; true when granted.
  bool Libera();
  // Sizes the window to its panel and shows it modally; its modal result.
  int executar();

  void SangriaSigaClick(QObject* Sender);
  void BtDefineImpressoraClick(QObject* Sender);
  void SangriaSaidaClick(QObject* Sender);
  // Entering a report's radio button sets up its fields.
  void ArrumaRelatorio(RelatorioCaixa Relatorio);
  void CkOperadorClick(QObject* Sender);
  void CbOperadorChange(QObject* Sender);
  void KeyPress(QObject* Sender, QChar& Key);
  void FormKeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void CorEntrada(QObject* Sender);
  void CorSaida(QObject* Sender);
  void FormCreate(QObject* Sender);

  // The report chosen now (the first selected radio button).
  RelatorioCaixa Escolhido() const;
  // The filters of the fields as they stand.
  FiltroRelatorioCaixa Filtro() const;
};

// Opens the dialog (after the release) over Pai; the utilities menu's
// "Gerar relatório de movimento" calls it.
void AbreRelatorioCaixa(QWidget* Pai = nullptr);
