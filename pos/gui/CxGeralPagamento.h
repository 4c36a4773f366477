#pragma once
// The payment screen "Pagamento" (TCxPagamento): how the sale entered at the
// till is paid: the discount, cash and up to three other forms with their due
// dates and instalments, bank, cheque and card numbers, the day entries of the
// second form; F2 completes the payment and posts the sale, Esc leaves without
// paying. The rules are in pos/CxGeralPagamentoRegras.h, the posting in
// pos/CxGeralPagamentoLancamento.h.
#include "platform/gui/KvForm.h"
#include "pos/CxGeralPagamentoRegras.h"
#include "pos/gui/ui_CxGeralPagamento.h"

class TCxPagamento : public TForm, public Ui::TCxPagamento {
  Q_OBJECT
public:
  explicit TCxPagamento(QWidget* owner = nullptr);

  // Fills the screen for the sale and shows it modally; returns when it closed
  // (the outcome is ResultadoPagamentoCaixa()). The form frees itself.
  void Executar(const ArgumentosPagamento& Argumentos);

  void ComoPagarProdutos();
  void ExecutarPagamentoNormalClick(QObject* Sender);
  void SaidaFormaClick(QObject* Sender);
  void NewLimpaClick(QObject* Sender);
  void SigaPreviaCaixaClick(QObject* Sender);
  void MaquinaClick(QObject* Sender);
  // Builds the instalments and shows the change.
  void PagarAVistaClick();
  void PagamentoCorEntrada(QObject* Sender);
  void PagamentoCorSaida(QObject* Sender);
  void PagamentoKeyPress(QObject* Sender, QChar& Key);
  void PagamentoKeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void FormClose(QObject* Sender);

  ArgumentosPagamento Args;
  double TotalVenda = 0, CreditoTroca = 0, ValorTroco = 0;
  double ValorLiquido = 0;  // the amount to pay
  QString ObservacaoDigitada;
  bool MostrarJanela = true;

private:
  ValoresPagamento leTela() const;
  void mostraValores(const ValoresPagamento& v);
  void totaliza();
  QWidget* campo(CampoPagamento c);
  void recusa(const RecusaPagamento& r);
};
