#pragma once
// The consumer identification window "Nota Fiscal Paulista"
// (TCaixaGeralNotaPaulista): the consumer's CPF or CNPJ and name, and with the
// argument "cpf" also the address, for the fiscal document and the receipt. The
// rules are in pos/CxGeralNotaPaulistaRegras.h.
#include <optional>

#include "app/core/SessaoCaixa.h"
#include "platform/gui/KvForm.h"
#include "pos/CxGeralNotaPaulistaRegras.h"
#include "pos/gui/ui_CxGeralNotaPaulista.h"

class TCaixaGeralNotaPaulista : public TForm, public Ui::TCaixaGeralNotaPaulista {
  Q_OBJECT
public:
  // In the program's session, or in the till's given.
  explicit TCaixaGeralNotaPaulista(QWidget* owner = nullptr);
  explicit TCaixaGeralNotaPaulista(const SessaoCaixa& Sessao, QWidget* owner = nullptr);

  // Prepares the window for the client (or "cpf") and shows it modally; the
  // consumer saved, none when left without saving.
  std::optional<ConsumidorVenda> Executar(const QString& Texto);

  // Checks and stores; false when a check stopped it (told, focus on the field).
  bool BtSalvarClick(QObject* Sender);
  void BtSairClick(QObject* Sender);
  void KeyPress(QObject* Sender, QChar& Key);
  void DbCpfExit(QObject* Sender);

private:
  SessaoCaixa sessao_;
  std::optional<ConsumidorVenda> gravado_;
  bool conferindoCpf_ = false;
};

// Installs the payment screen, the change window and this window behind the
// openers of the till's payment (pos/CxCaixaPagamento.h) and of the till's NFC-e
// dialog (fiscal/nfce/CxGeralNotaFiscalRegras.h).
void InstalaTelasPagamento();
