#pragma once
// The cash-in window "Outros Recebimentos no Caixa" (TCaixaGeralEntradaDinheiro):
// money put into the till without a sale, and the till's opening balance asked
// on an operator's first opening of the day (SaldoInicial). The rules are in
// pos/CxGeralEntradaDinheiroCaixaRegras.h.
//
// Made over a till's session, the window records and prints for its user,
// company, workstation and connection; made without one, for the program's
// (read when the window acts).
#include <initializer_list>
#include <optional>

#include "app/core/SessaoCaixa.h"
#include "platform/gui/KvForm.h"
#include "pos/gui/ui_CxGeralEntradaDinheiroCaixa.h"

// A right click on any of the controls (the labels and edits of the till's
// cash windows) opens the help topic named after it.
void AjudaPeloNomeDoControle(std::initializer_list<QWidget*> Controles);

class TCaixaGeralEntradaDinheiro : public TForm, public Ui::TCaixaGeralEntradaDinheiro {
  Q_OBJECT
public:
  explicit TCaixaGeralEntradaDinheiro(QWidget* owner = nullptr);
  explicit TCaixaGeralEntradaDinheiro(const SessaoCaixa& Sessao, QWidget* owner = nullptr);

  // The cash-in window, shown modally; its modal result.
  int Executar();
  // The opening-balance check of a till opening: asks the balance on the first
  // opening of the day (or of a new shift) and records it; the window closes in
  // every case.
  void SaldoInicial();

  // Confirms the entry; without a Sender (the operator declined the opening
  // balance) it writes the opening balance of 0 at once.
  void BtSigaClick(QObject* Sender);
  void BtSairClick(QObject* Sender);
  void KeyPress(QObject* Sender, QChar& Key);
  void FormKeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void CorEntrada(QObject* Sender);
  void CorSaida(QObject* Sender);
  void FormCreate(QObject* Sender);

private:
  // The session the window works in: the one it was made over, else the program's.
  SessaoCaixa sessao() const;
  std::optional<SessaoCaixa> sessao_;
};
