#pragma once
// The receipts of a customer's settlement: the payment receipt ("Recibo de
// Pagamento de Faturas") and the extension receipts ("Recibo de Prorrogacao de
// Pagamento"), plain text lines composed from the receipt work table
// ("temprecpag" + workstation number) and printed on the workstation's receipt
// printer (VidaImpressoraComprovante) through ConfiguraMemoImpressora.
//
// A receipt prints after its settlement was stored: a print that fails is told
// and offered again, and never touches what was stored. Amounts print with two
// decimals at any size.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

#include "customers/VidaBaixaRegras.h"

// The receipt work table of the session's workstation, and its rows (on its
// work database).
QString TabelaReciboVida(const SessaoPrograma& Sessao);
void LimpaReciboVida(const SessaoPrograma& Sessao);
void MontaRecPagTp(const SessaoPrograma& Sessao, const QString& Documento, const QDate& Emissao,
                   const QDate& Vencimento, Currency Valor, const QString& TipoLancamento);

// What a receipt prints of the settlement: the customer, the marked total of a
// distribution (zero otherwise) and the customer's debtor balance, read again
// each time the receipt asks for it; the session whose user and workstation
// the receipt names and whose work table and printer it uses.
struct DadosRecibo {
  ClienteBaixa Cliente;
  Currency TotalMarcado;
  std::function<Currency()> SaldoDevedor;  // empty: the customer's open receivables
  SessaoPrograma Sessao;
};
DadosRecibo DadosReciboDe(const BaixaVida& B);
// The customer's open balance as the account centre's header shows it, read on
// Rede, by the terms of the customer of Empresa (else the first of the name).
Currency SaldoDevedorCliente(TZConnection* Rede, const QString& Fantasia, const QString& Empresa = QString());

// The lines of the receipts at the moment Agora. The extension receipt has two
// copies (Via 1 the customer's, 2 the till's); Distribuido prints only the
// blocks that have rows.
QStringList LinhasReciboTotal(const DadosRecibo& D, Currency Pago, const MomentoServidor& Agora);
QStringList LinhasReciboProrrogacao(const DadosRecibo& D, int Via, bool Distribuido, const MomentoServidor& Agora);

// The printer kind and size of the payment receipt for the till paper setting.
struct TipoReciboVida {
  QString Tipo;
  int Tamanho = 10;
};
TipoReciboVida TipoImpressaoRecibo(const QString& CaixaPapel);

// Composes and prints a receipt, then empties the receipt work table and the
// marks list. A print that failed is told through Pergunta and offered again
// ("SIM" reprints). True when it printed.
bool ImprimirReciboTotal(const DadosRecibo& D, Currency Pago, const PerguntaBaixa& Pergunta);
bool ImprimirReciboProrrogacaoUnico(const DadosRecibo& D, const PerguntaBaixa& Pergunta);
bool ImprimirReciboProrrogacaoDistribuido(const DadosRecibo& D, const PerguntaBaixa& Pergunta);
