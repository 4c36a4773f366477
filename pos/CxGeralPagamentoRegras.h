#pragma once
// The rules of the payment screen (TCxPagamento, pos/gui/CxGeralPagamento.h):
// the values the till hands it, the amounts and forms the cashier types, the
// lists of forms, the rebalancing of the four amounts, the checks of the
// completion with their messages, and the instalment schedule written to the
// workstation's instalment work table. No widgets: a refusal names the field
// the screen puts the focus in.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "app/core/FrmVariaveis_Venda.h"
#include "app/core/SessaoCaixa.h"
#include "platform/KvCurrency.h"

class QWidget;

// The largest amount the till holds: an item's or the sale's total, and an
// amount typed at the payment (what the till's item and sale columns hold; the
// server would cut a larger one to it without a word).
inline constexpr double TotalMaximoCaixa = 999999999999.99;

// The kind of document captured into the sale at the till.
enum class CapturaVenda { Nenhuma, OrdemServico, Orcamento, NotaBalcao, OrdemProducao };

// What the till hands the payment screen (Executar), in the till's order.
struct ArgumentosPagamento {
  QString Cliente, Vendedor;
  Currency Total;  // the till's total (the items less the goods given back)
  CapturaVenda Captura = CapturaVenda::Nenhuma;
  QString NumeroPainel, NumeroDocumento, DataCaptura;
  // The header row the quotation captured into the sale stood in (0: none).
  qint64 RecnoCapturado = 0;
  bool FarmaciaPopular = false, NumeroVisivel = false, PagamentoDesconto = false, CaixaDescontoTotalVisivel = false,
       CaixaNumeroEnvelopeObriga = false, Delivery = false, RestricaoPreco = false, RecebeVendaFutura = false,
       CalculadoraVisivel = false, PromocaoDesconto = false, CaixaEmitirOrcamento = false,
       FormaPagamentoObrigatorio = false, LancarAutomatico = false, PerguntaImprimeSimples = false,
       ImprimirDelivery = false, EnviarPagamentosAvista = false;
  QString FormasPrazo, FormasDias, FormasSenha, FormasPessoaFisica, PagamentoExcessao, ClientePadrao;
  double PerLiberacaoLimiteCredito = 0;  // % of the limit tolerated above it
  // The sale's client's usual form of payment, as the till read it with the
  // client (empty: none, or a captured counter note brought its own payment):
  // the screen proposes it and, when the till demands it, only it is accepted.
  QString FormaPagamentoCliente;
  // The client and seller the workstation's next sale starts with, written by
  // the clearing of the sale stored (unset: the screen writes its own after).
  std::optional<TVendaEmCurso::CabecalhoSeguinte> ProximoCabecalho;
  // The till's session: the user, company, workstation and connections the
  // payment's rules and the posting work with.
  SessaoCaixa Sessao;
};

// What the payment screen gives back: whether the sale was stored, and its number.
struct DesfechoPagamento {
  bool Pago = false;
  QString Numero;
  // The screen closed with the sale's terms not posted (the document reversed,
  // or paid at another till, while they were typed): nothing was paid here.
  bool SemPrazos = false;
};

// The amounts and forms on the screen: index 1 is cash, 2 to 4 the chosen forms.
struct ValoresPagamento {
  Currency Pagamento[5] = {0, 0, 0, 0, 0};
  Currency Desconto = 0;
  QString Forma[5];     // [2]..[4]
  QString Contagem[5];  // first due dates, dd/mm/yyyy ([2]..[4])
  int Parcelas[5] = {1, 1, 1, 1, 1};
  int P[11] = {0};  // day entries P1..P10 of the second form
  bool DiasVisiveis = false;
  QString Doc, Banco, Agencia, NumeroCartao;
  // What the counter sent with the note: its observation (the envelope number)
  // and the payment it described; read from the header, never written back here.
  QString ObservacaoBalcao, PagamentoBalcao;
  // The kind of the captured document the sale came from; empty when none was.
  QString TipoVenda;
  // The forms whose amount beyond the customer's credit a supervisor released
  // at the completion ([2]..[4]); the posting lets only those pass it, and only
  // while the credit left is no less than the one the release was given over.
  bool CreditoLiberado[5] = {false, false, false, false, false};
  Currency CreditoLiberadoSobre[5] = {0, 0, 0, 0, 0};
};

// The fields a refusal sends the focus to.
enum class CampoPagamento {
  Nenhum,
  Valor1,
  Valor2,
  DbDesconto,
  DescontoPercentual,
  Forma2,
  Forma3,
  Forma4,
  Contagem2,
  Contagem3,
  Contagem4,
  Parcelas2,
  Parcelas3,
  Parcelas4,
  P1,
  ObservaBalcao,
  ObservacaoCupom
};
struct RecusaPagamento {
  QString Texto, Titulo = QStringLiteral("Atenção"), Tipo = QStringLiteral("OK");
  CampoPagamento Campo = CampoPagamento::Nenhum;
  bool Recusou() const { return !Texto.isEmpty() || Campo != CampoPagamento::Nenhum; }
};

// The sale's totals from the item work table: items not removed and not given
// back, and the goods given back (the exchange credit).
struct TotaisVenda {
  Currency Total = 0, Troca = 0, DescontoItens = 0;
};
// The session's (the till's road); without one, the program's (the counter).
TotaisVenda SomaPagamento(const SessaoCaixa& Sessao);
TotaisVenda SomaPagamento();

// The forms offered in the three lists (a blank entry first).
QStringList ListaFormas(const SessaoCaixa& Sessao);
// The amount due placed on the first form, or on the second for a customer whose
// usual form is not cash.
void DefinePrimeiroPagamento(ValoresPagamento& v, Currency TotalVenda, Currency CreditoTroca, const QString& FormaCliente);
// The amounts after the cashier left Valor1, Valor2 or Valor3 (Campo 1 to 3).
void RebalanceiaValores(ValoresPagamento& v, int Campo, Currency TotalVenda, Currency CreditoTroca);
// Whether the day entries of the second form are shown.
bool MostraDias(const ValoresPagamento& v, const QString& FormasDias);

// The row of a form of payment (by description and company, else by description).
struct FormaPagamentoDados {
  bool Existe = false;
  QString Conta, DebitaLimite;
  int Dias = 0;
  double Administracao = 0, Per[13] = {0};
  QString Avista, Promocao, Revenda, PromocaoRevenda;
};
FormaPagamentoDados LeFormaPagamento(const SessaoCaixa& Sessao, const QString& Descricao);

// One instalment row of the work table.
struct Parcela {
  QDate Vencimento, Pagamento;
  Currency ValorPrevisto = 0, ValorReal = 0, TaxaCartao = 0, ValorOriginal = 0;
  QString Forma, Documento, Conta, NumeroDocumento, Historico;
  // The payment line it comes from (1: cash; 2 to 4: the other forms; 0: not
  // known, a row read back from the work table): two card lines of one form
  // are two card transactions, each with its own number.
  int LinhaPagamento = 0;
};
struct Cronograma {
  QList<Parcela> Parcelas;
  Currency Troco = 0;  // 0: no change
};
// The instalments of the four amounts (pure: the forms are read through Forma;
// the settings give the instalment days and the default account).
Cronograma MontaParcelas(const ConfiguracaoCaixa& Config, const ValoresPagamento& v, Currency TotalVenda,
                         Currency CreditoTroca, const QDate& Hoje,
                         const std::function<FormaPagamentoDados(const QString&)>& Forma);
// The change of the amounts paid over what is due (0 when they do not pass it).
Currency TrocoDoPagamento(const ValoresPagamento& v, Currency TotalVenda, Currency CreditoTroca);
// The change of the completion checked before it is given: refused beyond what
// the till's columns hold, and above the setting caixatrococonfirmar (0: never)
// only when the cashier confirms it (the question opens on "Não"). The refusal
// focuses the cash amount.
RecusaPagamento ConfereTroco(const SessaoCaixa& Sessao, Currency Troco);
// What the posting refuses whatever screen called it: a negative amount or
// discount, or amounts that do not cover what is due (the items less the goods
// given back and the discount), at the cent. Empty when the set may be posted;
// else the message after the user's name.
QString RecusaValoresLancamento(const ValoresPagamento& v, const TotaisVenda& Totais);

// Empties the session's instalment work table and writes the rows.
void GravaParcelas(const SessaoCaixa& Sessao, const QList<Parcela>& Parcelas);
// The instalment work table of the session's workstation ("temppagar" + machine);
// without a session, the program's (the counter).
QString TabelaParcelas(const SessaoCaixa& Sessao);
QString TabelaParcelas();

// The condition (on a row of "envelope") of an envelope a stored document
// already took: the sale, or the service order paid at the till, its
// numerovenda names. An envelope whose sale was reversed is free again.
QString EnvelopeTomadoSql();

// The checks of the completion before the instalments, in their order; the first
// refusal (a supervisor release is asked where the rules allow one). Adjusts the
// sale's exchange voucher (ValorValeTroco, FormaValeTroco) and the exchange credit.
RecusaPagamento ConferePagamento(TVendaEmCurso& Venda, ValoresPagamento& v, const ArgumentosPagamento& a,
                                 Currency TotalVenda, Currency& CreditoTroca, const QString& EnvelopeNumero);
// Whether the form may pay the items' price types and forms.
RecusaPagamento PermiteForma(const SessaoCaixa& Sessao, const QString& Forma, CampoPagamento Campo,
                             bool RestricaoPreco);
// Whether the amount fits the customer's credit (a release may be asked, and
// one given is kept in v.CreditoLiberado); none is checked while the sale's
// client is the default client.
RecusaPagamento LiberaCredito(ValoresPagamento& v, int Indice, Currency Valor, const ArgumentosPagamento& a,
                              const QString& Cliente);
// The same check made again inside the posting, on the customer's row locked
// before the posting's first read (TravaClienteNoLancamento): each form must
// still fit the credit as LiberaCredito let it pass, within the credit left or
// released by the supervisor over a credit left no greater than now, never
// beyond the tolerance. Empty when it does;
// else the refusal's message (the credit left now named).
QString ConfereCreditoNoLancamento(const ValoresPagamento& v, const ArgumentosPagamento& a);

// The sale number of the payment: the panel's number or a new "VN" one.
QString NumeroDaVenda(const ArgumentosPagamento& a);
// The panel's number the payment keeps (a visible number, a service order's, a
// sale's or a production order's); empty when the sale takes a new "VN" one.
QString NumeroDoPainelVenda(const ArgumentosPagamento& a);

// The reset of the session's header work row: the payment columns only (Esc),
// or all of the sale's columns (after a stored sale).
void LimpaPagamentoCabecalho(const SessaoCaixa& Sessao);
// The payment split the counter sent (the header's kind "Balcão", on the till
// systems) is changed only after the question; a "SIM" makes the payment the
// till's own (the header's kind emptied).
bool PerguntaPagamentoBalcao(const QString& TipoVenda, const QString& SistemaAtivo);
QString TextoPerguntaPagamentoBalcao();
void LiberaPagamentoBalcao(const SessaoCaixa& Sessao);
void LimpaCabecalhoCompleto(const SessaoCaixa& Sessao,
                            const TVendaEmCurso::CabecalhoSeguinte* Proximo = nullptr);

// The session's header work row's payment columns, read and written; without a
// session, the program's (the counter).
ValoresPagamento LeValoresCabecalho(const SessaoCaixa& Sessao);
void GravaValoresCabecalho(const SessaoCaixa& Sessao, const ValoresPagamento& v);
// The header work row's payment columns set to v, as the assignments of an
// update ("pagamento1=...,desconto=...,forma2=...").
QString AtribuicoesValoresCabecalho(const ValoresPagamento& v);
ValoresPagamento LeValoresCabecalho();
void GravaValoresCabecalho(const ValoresPagamento& v);
// True when the amounts the header row holds already cover the amount due (cash
// above it, for change, included): the amounts of a payment window that was open
// when the program stopped (every other way out of the window clears them),
// which the window shows again as they were instead of the whole amount in cash.
// Amounts short of the due (items added to the sale since) are not kept.
bool PagamentoRetomado(const ValoresPagamento& v, Currency Devido);

// The discount in money given on the whole sale, checked when the cashier leaves
// the field: refused when above the sale or 100 %, a supervisor release when
// beyond the allowed maximum (refused: Campo set and the discount to be cleared).
RecusaPagamento ConfereDesconto(const SessaoCaixa& Sessao, Currency Desconto, Currency ValorLiquido,
                                double DescontoConcedido, Currency TotalVenda, const QString& Cliente,
                                const QString& TotalTexto);
// Spreads a discount in money over the counted items and leaves the header's at 0.
void RateiaDescontoCabecalho(const SessaoCaixa& Sessao, Currency Desconto);
// "Limpa Desc": the items back to their undiscounted totals and the payment reset.
void LimpaDescontos(const SessaoCaixa& Sessao);

// What cancels at their networks the card transactions a payment approved,
// when the sale is not stored after them: true when each was cancelled (those
// left are told for the TEF's administrative functions).
using DesfazPagamentoTef = std::function<bool()>;
// The card payments of the sale through TEF (the TEF layer installs it), in the
// till's session: true when every card form was approved. Unset, the payment is
// abandoned. The calling screen leaves stay-on-top while the TEF window works, so
// that window and its dialogs are not hidden behind it. Desfaz, when given, gets
// what cancels the transactions approved in this call.
using PagamentoTef =
    std::function<bool(const SessaoCaixa& Sessao, const QString& Numero, const QString& Origem,
                       const QString& Documento, double Valor, QWidget* Chamador, DesfazPagamentoTef* Desfaz)>;
void DefinePagamentoTef(PagamentoTef p);
bool EfetuarPagamentoTef(const SessaoCaixa& Sessao, const QString& Numero, const QString& Origem,
                         const QString& Documento, double Valor, QWidget* Chamador = nullptr,
                         DesfazPagamentoTef* Desfaz = nullptr);

// The delivery client's reference (the observation of a delivery sale). The
// save writes it only when it is not the one the screen read (Lida), so a
// reference left as shown keeps what another workstation stored meanwhile
// (and its characters the screen does not show); a reference the register
// cannot take (longer than its column) is refused on the observation field,
// nothing written.
QString ReferenciaCliente(const SessaoCaixa& Sessao, const QString& Cliente);
RecusaPagamento GravaReferenciaCliente(const SessaoCaixa& Sessao, const QString& Cliente, const QString& Lida,
                                       const QString& Referencia);
