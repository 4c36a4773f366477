#pragma once
// The cashier till's side of the payment (F5, "Efetivar pagamento"): the checks
// before the payment screen, the consumer's CPF question, the payment screen
// itself, then for a paid sale its fiscal document and the till cleared for the
// next customer. Without widgets: the till passes its state in, and the screens
// and the fiscal documents are reached through openers their layers install.
#include <QString>
#include <functional>

#include <optional>

#include "app/core/FrmVariaveis_Venda.h"
#include "platform/KvCurrency.h"
#include "pos/CxGeralNotaPaulistaRegras.h"
#include "pos/CxGeralPagamentoRegras.h"

// The payment screen (pos/gui installs it): shows it for the sale and returns
// its outcome when it closed.
using AberturaPagamento = std::function<DesfechoPagamento(TVendaEmCurso& Venda, const ArgumentosPagamento&)>;
void DefineAberturaPagamento(AberturaPagamento a);
// The consumer identification window, in the till's session for the client
// given: the consumer saved, none when the window was left without saving.
using AberturaNotaPaulista =
    std::function<std::optional<ConsumidorVenda>(const SessaoCaixa& Sessao, const QString& Cliente)>;
void DefineAberturaNotaPaulista(AberturaNotaPaulista a);
// The fiscal documents of a paid sale (company, sale number): the NFC-e and the
// CF-e SAT installed by their layers; unset, nothing is issued.
using EmissaoFiscal = std::function<void(const QString& Empresa, const QString& Numero)>;
// What the NFC-e takes of the paid sale besides its stored rows: the change
// given, the consumer's CPF and name typed at the payment, the till's client.
struct ConsumidorNfce {
  Currency Troco;
  QString Cpf;
  QString Nome;
  QString Cliente;
};
// The NFC-e is issued for the session's company, as the session's user and
// system, on its connections.
using EmissaoNfce =
    std::function<void(const SessaoCaixa& Sessao, const QString& Numero, const ConsumidorNfce& Consumidor)>;
void DefineGeradorNfce(EmissaoNfce e);
// The CF-e SAT of a paid sale (company, sale number, the consumer's CPF typed).
using EmissaoCfe = std::function<void(const QString& Empresa, const QString& Numero, const QString& CpfConsumidor)>;
void DefineEmissorCfe(EmissaoCfe e);

enum class ResultadoComoPagar { Recusado, NaoPago, Pago };
// What a till screen does differently around the same payment (the cashier
// till's by default): whether the sale needs a client, whether the consumer's
// CPF is asked for the CF-e SAT too, and the fiscal document of a paid sale with
// the NFC-e option on, in place of generating it at once (a failure told with
// the sale's number).
struct OpcoesComoPagar {
  bool ExigeCliente = true;
  bool CpfComSat = true;
  EmissaoFiscal DocumentoFiscal;
};
// What the till says after a paid sale that got no fiscal document at a shop
// whose fiscal model is NFC-e, while the sale-end NFC-e is off. With the
// company's certificate and CSC stored: the status line with the sale's number
// and the button that issues its NFC-e. Without them: the status line with the
// sale's number and a notice naming what is missing (the certificate, the CSC)
// and where it is defined. Both empty otherwise (a document was issued, a
// quotation, a shop without NFC-e).
struct AvisoSemNfce {
  QString Linha;
  QString Mensagem;
};
AvisoSemNfce AvisoVendaSemNfce(const SessaoCaixa& S, const QString& Numero);
// Shows it: the line through MostraLinha, the notice as a message to answer.
void MostraAvisoVendaSemNfce(const AvisoSemNfce& A, const std::function<void(const QString&)>& MostraLinha);

// F5 of a till for its sale Venda: a (a.Cliente, a.Vendedor and the till's
// flags) is what the till hands the payment screen; LimparDados clears the
// till's screen after a paid sale.
ResultadoComoPagar ComoPagar(TVendaEmCurso& Venda, const ArgumentosPagamento& a,
                             const std::function<void()>& LimparDados, const OpcoesComoPagar& Opcoes = {});
