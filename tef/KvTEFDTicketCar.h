#pragma once
// The TicketCar fuel-card network: exchange files with a field set of its own. A card
// payment sends the sale item's data the host supplies; an administrative request
// prints its receipt at once. There is no confirmation exchange.
#include <functional>

#include "tef/KvTEFDClass.h"

class TKvTEFDRespTicketCar : public TKvTEFDResp {
public:
  // The gateway gives its verdict before this answer is read and nothing can undo
  // it: a field that is no number does not make the transaction unapproved; the
  // payment is registered and the field named (see RegistraPagamentoSemConfirmacao).
  bool TransacaoAprovada() const override { return true; }
  void LerConteudo() override;
  std::unique_ptr<TKvTEFDResp> Copia() const override;
};

// The sale item of a card payment, as the host gives it.
struct DadosVendaTicketCar {
  int NumGNF = 0, NumCOO = 0, NumCNF = 0, CodProduto = 0, IndProdServ = 0, IndISS = 0, PosTotalizador = 0;
  QString CodTCS, DescricaoProduto;
  double QuantProduto = 0, VlrDesconto = 0, VlrUnitario = 0;
};

class TKvTEFDTicketCar : public TKvTEFDClass {
public:
  TKvTEFDTicketCar(TKvTEFD* Dono, const QString& Raiz);
  int NumLoja = 0;
  int NumCaixa = 0;
  bool AtualizaPrecos = false;
  std::function<void(DadosVendaTicketCar& Dados)> OnObtemDadosVenda;
  std::function<void(QStringList& ListaProdutos)> OnObtemListaProdutos;
  TKvTEFArquivo Status, Resposta;

  bool TransacaoTicketCar(const QString& Operacao, const QString& Documento, Currency Valor);
  bool EnviarRequisicaoTicketCar(const QString& Operacao, Currency Valor);
  bool AguardarRespostaTicketCar();
  void ImprimirComprovanteTicketCar(const QStringList& Linhas);

  bool ProcessarRespostaPagamento(const QString& IndiceECF, Currency Valor) override;
  void AtivarGP() override;
  void VerificarAtivo() override {}
  bool ADM() override;
  bool CRT(Currency Valor, const QString& IndiceECF, const QString& DocumentoVinculado = {}, int Moeda = 0) override;
  bool CHQ(Currency, const QString&, const QString& = {}, const QString& = {}, QChar = QLatin1Char(' '),
           const QString& = {}, const QDate& = {}, const QString& = {}, const QString& = {}, const QString& = {},
           const QString& = {}, const QString& = {}, const QString& = {}, const QString& = {},
           const QString& = {}) override {
    return false;
  }
  void NCN(const QString&, const QString&, const QString&, Currency = {}, const QString& = {}) override {}
  void CNF(const QString&, const QString&, const QString&, const QString& = {}) override {}
  bool CNC(const QString&, const QString&, const QDateTime&, Currency, const QString& = {}) override { return true; }
  std::unique_ptr<TKvTEFDResp> CriarResposta() const override;
};

// The pieces shared by the TicketCar and Banese clients.
namespace kvtefcomum {
// The pending payment of a client that has no confirmation exchange (always true).
// The gateway has completed the transaction and it cannot be undone from here, so an
// answer with a field that had to be a number and is not is still registered, with
// that field at 0, never dropped (that would leave the customer charged with no
// sale); the operator is told which field could not be read, and it is logged.
bool RegistraPagamentoSemConfirmacao(TKvTEFDClass& Cliente, const QString& IndiceECF, Currency Valor);
// Prints an administrative receipt in a management report, asking again on failures.
void ImprimeComprovanteAdministrativo(TKvTEFDClass& Cliente, const QStringList& Linhas, bool MostraImprimindo);
// The receipt lines as the response field 121 (escaped, CR LF after each).
QString LinhasEscapadas(const QStringList& Linhas);
// The field table both networks read their response with (Banese also reads the
// instalments' count 505 and the post-dated date 506).
void LeConteudoRespostaPropria(TKvTEFDResp& Resp, bool Banese);
}  // namespace kvtefcomum
