#pragma once
// The payment screen "Pagamento" (TCxPagamento): how the sale entered at the
// till is paid: the discount, cash and up to three other forms with their due
// dates and instalments, bank, cheque and card numbers, the day entries of the
// second form; F2 completes the payment and posts the sale, Esc leaves without
// paying. The rules are in pos/CxGeralPagamentoRegras.h, the posting in
// pos/CxGeralPagamentoLancamento.h.
#include <QHash>
#include <optional>

#include "platform/gui/KvForm.h"
#include "pos/CxGeralPagamentoRegras.h"
#include "pos/gui/ui_CxGeralPagamento.h"

class QLineEdit;

class TCxPagamento : public TForm, public Ui::TCxPagamento {
  Q_OBJECT
public:
  explicit TCxPagamento(QWidget* owner = nullptr);

  // Fills the screen for the sale Venda and shows it modally; returns when it
  // closed, with its outcome in Desfecho. The form frees itself; the sale stays
  // the caller's.
  void Executar(TVendaEmCurso& Venda, const ArgumentosPagamento& Argumentos, DesfechoPagamento& Desfecho);

  void ComoPagarProdutos();
  void ExecutarPagamentoNormalClick(QObject* Sender);
  void SaidaFormaClick(QObject* Sender);
  void NewLimpaClick(QObject* Sender);
  void SigaPreviaCaixaClick(QObject* Sender);
  void MaquinaClick(QObject* Sender);
  // The payment forms' table (a click on ImForma), the form out of the way
  // meanwhile; the lists of forms read again after.
  void ImFormaClick(QObject* Sender);
  // The sale stored as a quotation instead of paid (the button; F3 passes no sender).
  void BtEmitirOrcamentoClick(QObject* Sender);
  // Builds the instalments and shows the change; the instalments go to the
  // workstation's table unless only the posting that follows takes them.
  // The activity log's entry of the run is written at once, unless the posting
  // that follows takes it (RegistraLog off).
  QList<Parcela> PagarAVistaClick(bool GravaTabela = true, bool RegistraLog = true);
  void PagamentoCorEntrada(QObject* Sender);
  void PagamentoCorSaida(QObject* Sender);
  void PagamentoKeyPress(QObject* Sender, QChar& Key);
  void PagamentoKeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void FormClose(QObject* Sender);

  ArgumentosPagamento Args;
  Currency TotalVenda = 0, CreditoTroca = 0, ValorTroco = 0;
  Currency ValorLiquido = 0;  // the amount to pay
  QString ObservacaoDigitada;
  bool MostrarJanela = true;

private:
  ValoresPagamento leTela() const;
  // The forms of payment as the session's company has them.
  std::function<FormaPagamentoDados(const QString&)> formaDaSessao() const {
    return [this](const QString& Forma) { return LeFormaPagamento(Args.Sessao, Forma); };
  }
  void mostraValores(const ValoresPagamento& v);
  void totaliza();
  // Checks a header discount against the limits (with the supervisor's release)
  // and spreads it over the items; the discount field then shows none.
  void rateiaDesconto(Currency Desconto);
  QWidget* campo(CampoPagamento c);
  // A refusal, told; the header row first takes F2's values still pending.
  void recusa(const RecusaPagamento& r);
  // The payment values F2 took, written to the header row by the posting with
  // the sale, or here before a refusal or a card payment (whose window reads
  // them) when no posting follows first.
  std::optional<ValoresPagamento> cabecalhoPendente_;
  void gravaCabecalhoPendente();
  // The amount typed in a money field, refused with a message naming the field
  // (the field back to its last value) when it is no amount the till holds.
  bool confereDigitado(QLineEdit* Campo);
  // Both, and a negative amount refused too, however the field is left (Tab, the
  // mouse, F2, the button): the field back to its last value.
  bool confereValor(QLineEdit* Campo);
  // The counts typed (the instalments of forms 2 to 4, the days P1 to P10): a
  // whole number written the Brazilian way; anything else refused with a
  // message naming the field, the field back to its default.
  bool confereContagens();
  // The money fields (the amounts and the discount in money) and their captions.
  QLineEdit* campoDinheiro(QObject* Sender) const;
  QString legenda(const QLineEdit* Campo) const;
  double descontoConcedido_ = 0;  // the items' discount, % of the sale
  DesfechoPagamento* desfecho_ = nullptr;
  TVendaEmCurso* venda_ = nullptr;  // the sale being paid (Executar)
  bool pago_ = false;
  bool descontoFixo_ = false;  // a captured sale's discount, not to be changed here
  QString referenciaLida_;     // the delivery client's reference as the screen read it
  bool pagamentoBalcao_ = false;  // the counter's payment split, changed only after the question
  // A changed amount of the counter's payment split asks first; refused, the
  // field goes back to what it showed.
  bool confirmaMudancaBalcao(QLineEdit* Campo);
  // The last amounts shown in the money fields: a refused entry goes back to them.
  QHash<const QLineEdit*, QString> mostrados_;
};
