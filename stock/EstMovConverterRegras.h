#pragma once
// Converting a movement document into one of another type, without widgets:
// the catalogue of the conversions (what each one makes, how it is numbered,
// where its rows go, which way its items move stock, what becomes of the
// source), what the conversion window offers for a source type, the checks
// made before anything is written (credit, balance, a pre-order already made a
// single sale), and the writing itself: a copying conversion (header, items
// with their stock, serial, grid, PIS/COFINS and reservation effects, the
// supplier order of a service order, a purchase's costs, the entries moved to
// the new number, the source removed or reduced, the totals), the three
// conversions in place, the return of a consignment and the consigned sale
// made a sale or an order.
//
// Every conversion is one posting: its numbers are drawn just before by the
// counters' own statements, then everything it writes commits together or not
// at all. The notices it collects on the way (items left out for lack of
// stock) are shown after the commit. Values reach SQL as bound parameters; the
// source's item list comes as the movement screen's own statement with its
// values.
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/KvCurrency.h"
#include "stock/EstMovRegras.h"

// ---------------------------------------------------------------------------
// The catalogue
// ---------------------------------------------------------------------------

struct ConversaoCatalogo {
  enum Forma {
    Copia,                // new header and items copied from the source
    NoLugar,              // the source itself becomes the new document
    DevolucaoConsignada,  // a consignment return settled (entry, exit and what was kept)
    ConsignacaoVenda      // a consigned sale made a sale or an order
  };
  const char* Texto;   // the list text ("Orçamento -> Venda")
  const char* Origem;  // the source type's name
  const char* Tipo;    // the new type code
  const char* Prefixo; // the number prefix ("OS" under the service-order rule)
  const char* Contador;
  Forma Modo = Copia;
  bool TabelasOs = false;   // the new rows go into os/osdet
  bool RegraOs = false;     // numbered by the service-order rule (NumeracaoSimilar)
  bool Credito = false;     // the credit check runs
  bool Saldo = false;       // the balance pre-check runs
  bool FonteFica = false;   // the source is kept whatever the keep boxes say
};
const QList<ConversaoCatalogo>& CatalogoConversoes();
// The entry of a list text; nullptr when none.
const ConversaoCatalogo* ConversaoDoTexto(const QString& Texto);
// The catalogue's entries as the global settings list them ("[Orçamento]
// Orçamento -> Venda"), sorted.
QStringList TotalConversoes();

// What the window offers for a source type: its list and which keep boxes show.
struct OfertaConversao {
  QStringList Itens;
  bool ManterOrcamento = false, ManterPrePedido = false, ManterPedidoFornecedor = false;
};
// Habilitadas: the entries the settings enable ("[source] text"; empty: every
// entry of the catalogue). Fixa: a conversion given by the caller, offered alone.
OfertaConversao ConversoesOferecidas(const QString& TipoOrigem, const QString& Fixa, const QStringList& Habilitadas);

// The service-order number of a quotation made a service order: "OS-" and the
// quotation's number from its fourth character (11 characters) when the option
// NumeracaoSimilar is on and no service order of the company has it; empty when
// the next number of the counter is to be drawn instead.
QString NumeroOsSimilar(const QString& NumeroOrigem, bool NumeracaoSimilar, bool Existe);

// The total of a new document (the same formula for every type): import value
// + the items' totals with their freight + their IPI + surcharge − discount +
// ICMS-ST. The ICMS-ST is the estimate from the items' rates and MVA, or the
// retained total the tax routine left when the company's option gives one.
struct ItemTotalConversao {
  QString Tipo;
  double Total = 0, ValorFrete = 0, VlIpi = 0, IcmsSubstituicao = 0, Mva = 0;
  QString Detalhada;
};
Currency TotalDaConversao(const QList<ItemTotalConversao>& Itens, Currency Acrescimo, Currency Desconto,
                          Currency Importacao, double IcmsRetido, bool UsaRetido);

// The share of Valor, an amount of a whole line of Inteira units, that Parte of
// its units take, at the cent; the whole amount for the whole line.
double ParteDoValorDaQuantidade(double Valor, double Parte, double Inteira);

// The total of Parte units of a line of Qtde units at PrecoVenda, whose total is
// Total with the discount VlDesconto and the surcharge VlAcrescimo of the whole
// line: the line's own total for the whole line, else the part's price at the
// cent less its share of the discount plus its share of the surcharge, as the
// line's total counts them.
Currency TotalDaParte(double Parte, double Qtde, double PrecoVenda, double Total, double VlDesconto,
                      double VlAcrescimo);

// A header amount (its discount or surcharge) Valor of a document whose lines
// that count summed Inteira, after a partial conversion: the new document takes
// the share of its lines (summing Novo) and the source keeps the share of the
// lines left to it (summing Resto). Where the lines were split between the two
// the source keeps the rest, so together they hold the amount once; a source
// whose lines were not reduced keeps it whole. Nothing to share by (Inteira 0
// or less): each keeps the whole amount.
struct RepartoCabecalho {
  Currency Novo, Resto;
};
RepartoCabecalho RepartoDoCabecalho(Currency Valor, Currency Inteira, Currency Novo, Currency Resto);

// ---------------------------------------------------------------------------
// The conversion
// ---------------------------------------------------------------------------

// What the movement screen hands the window.
struct PedidoConversao {
  qint64 Recno = 0;
  QString Tabela = QStringLiteral("venda");  // the source's header table
  QString TipoOrigem;                        // the source type's name
  ConsultaMovimento Itens;                   // the screen's statement of the source's items
  QString Fixa;                              // a conversion given (empty: the list)
  QString Cliente;                           // the source's customer name
};

// The choices of the window.
struct OpcoesConversao {
  QString Conversao;  // the list text
  QString Cfop;       // the nature chosen (blank: the source's)
  bool ManterOrcamento = false, ManterPrePedido = false, ManterPedidoFornecedor = false;
};

struct ResultadoConversao {
  bool Feita = false;
  QString Numero;    // the new document's number
  QString Mensagem;  // the success message ("" none)
};

class ConversaoMovimento {
public:
  ConversaoMovimento(const SessaoMovimento& Sessao, const PedidoConversao& Pedido);
  ~ConversaoMovimento();

  // The source's number and company, read by recno when the window opened.
  const QString& Numero() const { return numero_; }
  const QString& Empresa() const { return empresa_; }
  const PedidoConversao& Pedido() const { return pedido_; }

  // Runs the conversion chosen: its checks (each refusal told, nothing
  // written), then the numbers, then the posting, then the notices. Not made:
  // Feita false (a refusal, "nenhum ítem atendeu", a failure told).
  ResultadoConversao Executa(const OpcoesConversao& Opcoes);

  // The checks, each told when it refuses.
  bool ChecaCredito();
  bool ChecaSaldo();
  bool ChecaVendaUnica();

private:
  struct Dados;
  const SessaoMovimento& sessao_;
  PedidoConversao pedido_;
  QString numero_, empresa_;
  QString marcas_;  // the source's lines as the window opened (MarcasDosItens)
};


namespace kv::teste {
// The items of a conversion written one at a time (each item, its stock and
// its taxes in statements of their own), as the conversions that cannot write
// them together do: for a benchmark's check that both roads write the same
// rows. Off unless set.
void definePassoAPassoConversao(bool PassoAPasso);
}  // namespace kv::teste
