#pragma once
// The payment preview of the counter sale (the panel PnPrevia of TCaixaBalcao)
// without widgets: what the counter adds to the sale in progress (price kind,
// the preview's amounts, forms, dates and counts, the instalment plan, the note
// in hand), the settings the preview and the postings read, the preview's
// opening, cash proposal, distribution of the amount due, total discounts, the
// checks of the confirmation in their fixed order (special forms, natural
// persons, instalment days, dates, counts, amount covered, discount on special
// prices, credit limit and forms allowed for the items' price types) and the
// instalment plan written to the workstation's instalment work table.
//
// The counter sale in progress is the screen's TVendaEmCurso (client, seller,
// captured document) with a TPreviaBalcao beside it, both passed by reference;
// the header work row (cfbalcao + machine) and the instalment work table
// (temppagar + machine) stay the durable store. Messages and supervisor
// releases go through the dialog service (MostraMensagem, LiberacaoSupervisor);
// a refusal answers the control the screen puts the focus in (CampoBalcao).
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "app/core/FrmVariaveis_Venda.h"
#include "app/core/SessaoCaixa.h"
#include "platform/KvCurrency.h"
#include "pos/CxGeralPagamentoRegras.h"

// The controls of the counter screen a rule sends the focus to (their object
// names, NomeCampoBalcao).
enum class CampoBalcao {
  Nenhum,
  DEntrada,
  NumeroBalcao,
  PreviaValor1,
  PreviaValor2,
  PreviaValor3,
  PreviaValor4,
  PreviaDescontoPercentual,
  PreviaDescontoReal,
  PreviaForma2,
  PreviaForma3,
  PreviaForma4,
  PreviaData2,
  PreviaData3,
  PreviaData4,
  PreviaQ2,
  PreviaQ3,
  PreviaQ4,
  Pb1,
  PreviaObserva,
  SigaPrevia,
  EnviarCaixa,
  BtOrcamento,
};
// "PreviaValor1" for CampoBalcao::PreviaValor1; empty for Nenhum.
QString NomeCampoBalcao(CampoBalcao Campo);

// The settings the preview and the counter's postings read (once per opening of
// the screen, LeConfigPreviaBalcao; tests fill it by hand).
struct ConfigPreviaBalcao {
  // Workstation columns: forms needing a release, forms needing a release for a
  // natural person, forms asking for the days P1..P10 (a form belongs to a list
  // when it is one of the names the list holds between commas).
  QString FormaPagamentoSenha, FormaPagamentoPessoaFisica, FormaPagamentoDias;
  double PerLiberacaoLimiteCredito = 0;  // % of the limit tolerated above it
  QString CaixaForma[5];                 // [2]..[4]: default forms of the three combos
  QString Parcela[8];                    // [1]..[7]: network days of instalments 1..7
  double DescontoMaximo = 0;             // configgeral; 0 = no limit
  bool RestricaoPreco = false;           // some form of payment restricts price types
  bool PromocaoDesconto = false, EnviarCaixa = false, BalcaoSenhaLimite = false, PagamentoPrecoPercentual = false,
       CaixaDescontoTotalVisivel = false, VendaPedirSenhaLucroAbaixo = false, RecebeVendaFutura = false,
       ConvOrcSemApagar = false, ComissaoProduto = false, EnviarPagamentosAvista = false,
       CaixaNumeroEnvelopeObriga = false, EstoqueNegativoOrcamento = false, CaixaVendaSemSerial = false,
       BalcaoVerOrcamentoCapturar = false;
  // The popular-pharmacy buttons are shown (module and company with the service).
  bool FarmaciaPopular = false;
  QString EnviarCaixaPapel, BalcaoPapel, TituloBalcao;
  QString OrdemProdutos;  // the item order column ("codigo", "descricao", "codigofornecedor" or empty)
  QString VendaCustoPrincipal, VendaCustoSecundario;
  // The counter's session: its user, company, workstation, connections and
  // settings, made when the screen opened; the preview and the postings work in it.
  SessaoCaixa Sessao;
};
// Reads them from the session's workstation row, its options and settings, and
// the network options on its connection.
ConfigPreviaBalcao LeConfigPreviaBalcao(const SessaoCaixa& Sessao);

// What the counter adds to the sale in progress.
struct TPreviaBalcao {
  // The totals of the item work table as SomaBalcao leaves them: the sale lines
  // (not given back, not removed), the lines given back (the exchange credit) and
  // the item discounts.
  TotaisVenda Totais;
  // Price kind of the note ("0" all, "1" sale ... "4" promotion resale) and the
  // text of CbTipoPreco written with the note.
  QString TipoPrecoAtual, TipoPrecoTexto;
  // The preview: Pagamento[1] cash, [2]..[4] with Forma, Contagem (first date,
  // dd/mm/yyyy as typed), Parcelas (count; 0 when not a number), P[1..10] (days;
  // 0 when not a number), DiasVisiveis (Pb1..Pb10 shown), Desconto (the total
  // discount in money), Banco, Agencia, NumeroCartao.
  ValoresPagamento Valores;
  QString Cheque;            // PreviaCheque as typed
  QString Observacoes;       // PreviaObserva: the note for the till (or the envelope number)
  double DescontoPercentual = 0;  // PreviaDescontoPercentual
  QString TipoVenda;         // the header's tipovenda (filled: the header holds a preview)
  QStringList Plano;         // the lines of the memo PreviaPagamento
  bool Confirmada = false;   // "&Enviar Caixa" enabled (a confirmation passed since the last entry)
  QString NumeroEmMaos;      // the note brought back from the till queue (PnNumeroVenda)
  QString NumeroDigitado;    // NumeroBalcao as typed
  QString NumeroCaixa;       // caption of NumCaixa (the workstation's till number)
  // The client's credit as stored and the credit left (0 without a limit),
  // read when the note's client is chosen.
  Currency LimiteCredito, CreditoDisponivel;
  // Natural persons: the user may authorise them (right AutorizaPagamentoPessoaFisica,
  // withdrawn when a client is chosen while FormaPagamentoPessoaFisica is set);
  // the chosen client is one (the first three characters of cgc read as 0).
  bool AutorizaPessoaFisica = false, ClientePessoaFisica = false;

  // TotalDisplay: sale lines less lines given back.
  Currency TotalDisplay() const;
  // PreviaTotal: TotalDisplay plus the item discounts (before item discounts).
  Currency PreviaTotal() const;
  // DescontoBalcaoConcedido: item discounts x 100 / (sale lines + item discounts), to cents.
  double DescontoConcedido() const;
  // The amount left to pay: sale lines - total discount - exchange credit.
  Currency Devido() const;
  // PreviaLiquido after a total discount: PreviaTotal less the discount.
  Currency Liquido() const;
  // Empties the preview (a new note); the totals and price kind stay.
  void Limpa();
};

// The header work row's preview columns, read into Previa (forms, amounts,
// dates as dd/mm/yyyy, counts, days, bank data, observations, tipovenda) and
// written from it.
void LePreviaCabecalho(const SessaoCaixa& Sessao, TPreviaBalcao& Previa);
void GravaPreviaCabecalho(const SessaoCaixa& Sessao, const TPreviaBalcao& Previa);

// The preview's opening (PreviaClick after SomaBalcao): a zero total without an
// exchange item is refused (told; DEntrada). With the header's tipovenda filled
// the preview takes the header's forms (the defaults where empty), dates (today
// where empty), counts (at least 1) and observations; otherwise the whole amount
// is proposed in cash, forms 2..4 get the defaults, dates today, P1..P6 the
// network Parcela1..6, no discount, and the header is written. Counts show 1 and
// the bank fields are emptied in both cases; the plan is emptied. Nenhum: opened.
CampoBalcao AbrePrevia(TPreviaBalcao& Previa, const ConfigPreviaBalcao& Config, const QDate& Hoje);
// The same with the low-profit check first (vendapedirsenhalucroabaixo) for the
// client; a refused release ends silently (EAbort).
CampoBalcao AbrePrevia(TPreviaBalcao& Previa, const ConfigPreviaBalcao& Config, const QDate& Hoje,
                       const QString& Cliente);

// The low-profit check of the preparation (vendapedirsenhalucroabaixo), run
// before the item being edited is posted and the opening checks it again: a
// refused release raises EAbort (silent).
void TestaLucroPrevia(const ConfigPreviaBalcao& Config, const QString& Cliente);

// Entering PreviaValor1: cash := max(T - discount - X - P2 - P3 - P4, 0).
void PropoeDinheiro(TPreviaBalcao& Previa);
// Leaving PreviaValor1, 2 or 3 (Campo 1..3): the rest of the amount due moves
// to the following fields; nothing for 4.
void DistribuiPagamento(TPreviaBalcao& Previa, int Campo);
// Leaving PreviaForma2: whether P1..P10 are shown (form 2 in FormaPagamentoDias
// with an amount above 0).
bool MostraDiasPrevia(const TPreviaBalcao& Previa, const ConfigPreviaBalcao& Config);

// Leaving PreviaDescontoPercentual with Percentual: the discount in money, a
// release beyond DescontoMaximo (item discounts + percentage). Answers the next
// focus: Nenhum (stays), PreviaDescontoPercentual (refused, percentage back to
// 0, plan emptied) or PreviaDescontoReal (released).
CampoBalcao DescontoPercentualPrevia(TPreviaBalcao& Previa, const ConfigPreviaBalcao& Config, double Percentual,
                                     const QString& Cliente);
// Leaving PreviaDescontoReal with Desconto (money): the percentage shown, a
// release beyond DescontoMaximo, a discount leaving nothing to pay refused.
// Answers PreviaDescontoReal (refused release), PreviaDescontoPercentual
// (too large, told), PreviaValor1 (released) or Nenhum.
CampoBalcao DescontoRealPrevia(TPreviaBalcao& Previa, const ConfigPreviaBalcao& Config, Currency Desconto,
                               const QString& Cliente);

// The form against the items' price types and forms of payment (PermiteForma;
// "DINHEIRO" for cash): Nenhum when allowed, else told and PreviaValor1.
CampoBalcao PermiteFormaBalcao(const QString& Forma, const ConfigPreviaBalcao& Config);
// The client's credit limit for payment Indice (2..4) of Valor in Forma
// (LiberaCredito), with the release: Nenhum when within or released, else the
// form's combo. Reads the client's credit of the note (Previa.Credito); Hoje is
// the server's date.
CampoBalcao LiberaCreditoBalcao(const TPreviaBalcao& Previa, const ConfigPreviaBalcao& Config, int Indice,
                                const QString& Forma, Currency Valor, const QString& NomeCliente, const QDate& Hoje);

// The days of a form of payment (formapag.dias; 0 when not found).
using DiasDaForma = std::function<int(const QString& Forma)>;
// The instalment plan of the preview (pure): the cash row, then form 2 (by the
// P fields when shown, else by its count with the remainder on the last), form
// 3 and form 4 (no remainder). Documents "F" + two digits.
// The change of the preview: what the cash and the forms filled in pay beyond
// what is due after the discount and the goods given back (0 when none).
Currency TrocoPrevia(const TPreviaBalcao& Previa);
QList<Parcela> MontaPlanoBalcao(const TPreviaBalcao& Previa, const ConfigPreviaBalcao& Config, const QDate& Hoje,
                                const DiasDaForma& Dias);
// The memo's lines: "R$ 20,00 -  14/12/2026 - F01 - DINHEIRO" (Moeda the symbol).
QStringList LinhasPlanoBalcao(const QString& Moeda, const QList<Parcela>& Plano);

// "&Fazer Prévia" (SigaPreviaClick): the checks in their order, the header
// stored, the plan written to the instalment work table (a row refused by the
// table's term rule stops there, told) and listed in Previa.Plano.
struct DesfechoPrevia {
  bool Confirmada = false;
  // Refused: the field to correct; confirmed: EnviarCaixa (enabled) or
  // BtOrcamento (option enviarcaixa).
  CampoBalcao Foco = CampoBalcao::Nenhum;
};
DesfechoPrevia ConfirmaPrevia(TVendaEmCurso& Venda, TPreviaBalcao& Previa, const ConfigPreviaBalcao& Config,
                              const QDate& Hoje);

// The client chosen in the customer account centre (VerClienteClick, after the
// centre closed): the header's client and seller (the client's own seller), the
// sale's client, and its seller too with the option caixausarvendedorcliente.
// An empty choice changes nothing. The screen then shows them and applies the
// client's price (DefinirPrecoBalcao).
void ClienteEscolhidoBalcao(const SessaoCaixa& Sessao, TVendaEmCurso& Venda, const QString& Cliente,
                            const QString& VendedorCliente, bool UsarVendedorCliente);

// The instalment work table of this workstation, read back (tests, the postings).
QList<Parcela> LePlanoBalcao(const SessaoCaixa& Sessao);
