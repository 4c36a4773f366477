#pragma once
// The payment terms window "Lançar Recebimentos" / "Lançar Pagamento"
// (TPagamentoVenda): the terms of one document (a sale, an order, a purchase or
// a ticket) split by page (cash, pre-dated instalments, card, the client's
// running account) into rows of the workstation's instalment scratch table
// (F7), edited in the grid and posted to payables and receivables (F8). The
// caller passes the document, its party and the mode; the window says whether
// the terms were posted. The rules are in pos/PagarRegras.h.
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvForm.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "pos/PagarRegras.h"
#include "pos/gui/ui_Pagar.h"

class QLineEdit;

class TPagamentoVenda : public TForm, public Ui::TPagamentoVenda {
  Q_OBJECT
public:
  explicit TPagamentoVenda(QWidget* owner = nullptr);
  ~TPagamentoVenda() override;

  // Prepares the window for the document and shows it modally; true when the
  // terms were posted (F8) before it closed.
  bool PagamentoMostrar(const AberturaPagar& Abertura);

  void SigaPagamentoClick(QObject* Sender);
  void EnviarParaContasClick(QObject* Sender);
  void IncluirClick(QObject* Sender);
  void ExcluirPagarClick(QObject* Sender);
  void GravarPagarClick(QObject* Sender);
  void RealizarPagarClick(QObject* Sender);
  void TSFormaChange();
  void PagamentoKeyDown(QObject* Sender, int& Key, TShiftState Shift);
  QObject* origemDaTecla(QObject* Sender) const;
  void focaInicioDaPagina();
  void PagamentoKeyPress(QObject* Sender, QChar& Key);

  TZQuery PagarTmp;
  TDataSource DsPagarTmp{&PagarTmp};

  AberturaPagar Abertura;
  DocumentoPagar Documento;
  Currency Bruto = 0;  // the document's total before the window's discount

private:
  // The session the window was opened in (AberturaPagar::Sessao).
  const SessaoCaixa& sessao() const { return Abertura.Sessao; }
  // The forms of payment read in that session, for the company the rows go to.
  std::function<FormaPagar(const QString&)> formaDaSessao() const {
    return [this](const QString& Forma) {
      return LeFormaPagar(sessao(), Forma,
                          PrimeiroPreenchido(Abertura.EmpresaLancamento, Documento.Empresa, Abertura.Empresa));
    };
  }
  PaginaPagar pagina() const;
  void mostraPagina(PaginaPagar p);
  void reabreGrade();
  void acrescenta(const QList<LinhaPagar>& Linhas);
  LinhaPagar linhaAtual() const;
  void antesDeGravar();
  void depoisDeGravar();
  void recusa(const RecusaPagar& r);
  void mostraTotais();
  bool descontoLiberado(double Desconto);
  bool gravaDesconto(double Valor);
  void saiDesconto();
  void saiPercentual();
  // A number typed in Campo; blank is 0; refused (false) with a message naming
  // the field when it is not written the shop's way, the field then showing
  // Reposto when one is given (else the text as typed).
  bool leDigitado(QLineEdit* Campo, const QString& Legenda, const LimitesNumero& Limites, double& Valor,
                  const QString& Reposto = QString());
  ComumPagar comum() const;
  QWidget* paginaWidget(PaginaPagar p) const;
  QString ultimoDocumento_;
  bool lancado_ = false;
  bool aberto_ = false;
  bool incluindo_ = false;
  // The client's running-account balance and credit limit the window shows.
  Currency saldoConta_ = 0, limiteConta_ = 0;  // a row appended by the window (F7, Ins)
};
