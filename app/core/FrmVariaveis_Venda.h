#pragma once
// The sale in progress: one value, owned by the till screen that makes it (one per
// open till screen, as the screen owns its data module) and passed by reference
// along its road: item entry and the item routines it calls, the payment screen,
// the posting of the paid sale and the clearing. Client and seller, the
// multiplier of the next item, the totals, the consumer and the change for the
// fiscal document, the exchange voucher, the sale's number, the captured
// document and the results of the product and price choosers. The rows of the
// sale live in the workstation's work tables (its durable store, read again
// when the till opens); these are the values around them.
//
// The product chosen by the product windows is CodigoProdutoEscolhido
// (app/core/FrmVariaveis.h); the price windows give back the chosen price
// (EscolhePreco, common/core/UntFuncoesGenericas_Aberturas.h).
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <optional>

#include "platform/KvCurrency.h"

struct TVendaEmCurso {
  QString Cliente;             // the client, by trade name (cliente.fantasia)
  QString Vendedor;            // the seller
  double QtdeMultiplicar = 1;  // quantity of the next item
  QString NumeroUltimaVenda;   // number of the workstation's last sale
  QString NumeroVenda;         // "VN-..." fixed by the payment, then of the sale just stored
  Currency SomaVendaCaixa = 0;  // sum of the sale lines
  Currency SomaTrocaCaixa = 0;  // sum of the lines given back in an exchange
  Currency CreditoTroca = 0;    // the exchange credit the payment takes off the amount to pay
  Currency ValorValeTroco = 0;  // credit left to the customer by an exchange (a voucher)
  QString FormaValeTroco;       // form of payment of that credit
  Currency TrocoVenda = 0;      // the change handed back, for the fiscal document
  QString CpfConsumidor;        // the consumer's CPF or CNPJ for the fiscal document
  QString ObservacaoVenda;      // the receipt observation typed at the payment
  // The till's total: the sale lines less the lines given back.
  Currency TotalCaixa() const { return Currency::deBruto(SomaVendaCaixa.bruto() - SomaTrocaCaixa.bruto()); }
  std::optional<Currency> SaldoCliente;  // the client's remaining credit, at the cent (none: not shown)
  Currency TotalNoSaldo = 0;             // the till's total SaldoCliente has taken off
  // The document captured into the sale.
  QString NumeroCapturado, PagamentoCapturado, MaquinaCapturada, DataCapturada, TipoPrecoCapturado;
  // The captured service or production order or counter note as its items were
  // copied (its total and its items' count, total and quantity): its payment
  // finds it unchanged before it takes the money, else refuses it (empty: not
  // read).
  QString VersaoCapturada;
  // The row of the captured counter note's header ("transito".recno): the
  // payment closes that row only, never a note the counter posted again under
  // the same number after the capture (0: not read). At the counter, the header
  // a note taken in part left in the queue with the lines refused, which the
  // note sent again replaces (0: taken whole).
  qint64 RecnoNotaCapturada = 0;
  // At the till, the captured counter note's lines the sale took
  // ("ittrans".recno), as the capture copied them: the payment takes these
  // out of the queue and leaves the lines refused there (short of balance)
  // under their header; a line the cashier removes afterwards was taken all
  // the same. Unset: not read (every line of the note is closed).
  std::optional<QList<qint64>> LinhasNotaLevadas;
  // At the till, the counter notes of the same client captured into this sale
  // before the last one (which the four fields above hold): the payment closes
  // each of them as it closes that one.
  struct NotaAnterior {
    QString Numero;
    qint64 Recno = 0;
    QString Versao;
    std::optional<QList<qint64>> Linhas;
  };
  QList<NotaAnterior> NotasAnteriores;
  // The quotation the counter or the till took out of "os"/"osdet" when it
  // captured it, its rows as they were deleted (every column): put back under
  // its own number when the counter is left or cleared without saving it again
  // or sending it to the till, or the till's sale is dropped unpaid (unset:
  // none held).
  struct OrcamentoTomado {
    QMap<QString, QVariant> Cabecalho;
    QList<QMap<QString, QVariant>> Itens;
    // Taken in part (the till kept the lines it refused in the queue): the
    // total the capture left on the header, its discount then DescontoFicou.
    // Unset: the quotation was taken whole.
    std::optional<Currency> Deixado;
    // Taken in part by the counter (a line refused stays in the queue with its
    // header): Itens are the lines taken, Cabecalho the header as it stood
    // before the capture, Mantidas the lines it kept (osdet.recno).
    bool CabecalhoFicou = false;
    QList<qint64> Mantidas;
    // Taken in part (by the counter or the till): the part of the header's
    // discount the lines taken could not take (more than their value), left on
    // the header.
    Currency DescontoFicou;
    // The header's row (its recno as the capture read it; 0: none).
    qint64 RecnoCabecalho() const;
  };
  std::optional<OrcamentoTomado> OrcamentoCapturado;
  // The product chooser's other results.
  QString CodigoFabricaEscolhido, EmpresaCaptura, FormaPrecoEscolhida;
  std::optional<double> PrecoListaEscolhido;  // the price the list's price panel chose, as the number it is
  QString PagamentoDetalhadoLancado = QStringLiteral("N");  // "S" once the detailed payment was posted
  // The client and seller the workstation's next sale starts with, as the till
  // gives them to its payment: the clearing of the stored sale writes them on
  // the header work row with the rest of its clearing, in its transaction, and
  // marks them Gravado, so that the till's own clearing after it writes nothing
  // again. Unset: the clearing blanks the client and leaves the seller.
  struct CabecalhoSeguinte {
    QString Cliente, Vendedor;
    bool Gravado = false;
  };
  std::optional<CabecalhoSeguinte> ProximoCabecalho;

  // Forgets the captured document (a new sale).
  void LimpaCaptura();
};

// The login as the till screens see it: the main form that logs the user in
// holds it for the run and passes it to every till screen it opens.
struct TLoginCaixa {
  // False until a till screen of this run closes: the first till opening keeps
  // the sale the work tables hold (one cut short by a crash).
  bool CaixaFechado = false;
};
