#pragma once
// Rules of the movement screen's print chooser ("Preview Geral"): which print
// choices the list offers for the document type (the shop's enabled lines, else
// the whole catalogue, plus the active user print forms), which routine a choice
// runs, the shop's default choice for the print button, the person the note is
// addressed to, and the checks of the receipt and of the custody note. Plain
// values in and out; the statements bind every value they carry.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "platform/KvCurrency.h"
#include "stock/EstMovRegras.h"
#include "stock/EstMovSessao.h"
#include "stock/EstMovTipos.h"

class TZConnection;

namespace impmov {

// What a choice of the list runs, in the order the texts are tested.
enum class Escolha {
  ListagemProdutos,
  CompromissoDeposito,
  NotaProdutoServico,
  NotaSimplesFr3,
  NotaCaixasFr3,
  OrcamentoFr3,
  NotaExpedicao,
  NotaCustodia,
  NotaLocacao,
  Contrato,
  NotaUnidadeRelacionada,
  NotaA5,
  NotaA5Letter,
  ModeloNovo,
  NotaA4,
  CartaRapidaComprimida,
  FaturaPreImpressa,
  FaturaCompleta,
  Recibo,
  Etiqueta,
  Bobina12,
  Bobina10,
  NotaVendaRecibo,  // the receipt service's sale note in the layout named by the choice
  Termica48,
  Termica41,
  ComprovanteServico,
  CartaRapido,
  NotaA4Foto,
  BoletoBancario,
  FormularioUsuario,
};

// The routine of a choice's text (texts compared whole and with case).
Escolha EscolhaDoTexto(const QString& Texto);
// Whether this program prints the choice now: the bank slip only where slips are
// issued (EmiteBoleto: the slip button has its work), the deposit commitment only
// where its print is installed (ImprimeCompromisso).
bool EscolhaDisponivel(Escolha E, bool EmiteBoleto = false, bool ImprimeCompromisso = false);

// The choices of the type's group: the lines of Gravadas (the shop's list) that
// hold "[" + Chave + "]", or of Catalogo when the shop's list is empty, each
// from two characters after its first "]" (at most 200 characters), then the
// user print forms, then, under the cloud module for its sale-like types, the
// deposit commitment, the firm's contract entries (Contratos) and "Nota Simples
// fr3"; sorted.
QStringList MontaListaImpressao(const QString& Chave, const QStringList& Gravadas, const QStringList& Catalogo,
                                const QStringList& Formularios, const QString& Modulo, const QString& TextoTipo,
                                const QStringList& Contratos = {});
// The titles of the active user print forms of the movements.
QStringList FormulariosUsuario(TZConnection* Conexao);

// The print button's choice: the index of the default in Lista, or a notice
// (no default configured, or not among the type's choices) and -1.
struct EscolhaPadraoImpressao {
  int Indice = -1;
  AvisoMovimento Aviso;
};
EscolhaPadraoImpressao EscolhaPadrao(const QString& Padrao, const QStringList& Lista, const QString& TextoTipo,
                                     const QString& Apelido);

// The supplier-side types (their counterpart is a supplier).
bool TipoDeFornecedor(TipoMovimento Tipo);
// The person the note is addressed to: the supplier's contact for the supplier-
// side types, else the nickname of the customer, prospect or reseller of that
// trade name (of Empresa, the document's company, else the first entered).
QString AtencaoDoDocumento(TZConnection* Conexao, TipoMovimento Tipo, const QString& Cliente, const QString& Empresa);

// The receipt needs a registered counterpart: a supplier for "Compra
// Consignada", a customer otherwise. Empty when it is registered.
AvisoMovimento TestaRecibo(TZConnection* Conexao, TipoMovimento Tipo, const QString& Cliente, const QString& Apelido);

// The sale whose object column holds this document's number (empty: none).
QString VendaLigada(TZConnection* Conexao, const QString& Empresa, const QString& Numero);
// The quantity of the dispatch note: the document's items that are not removed.
double QuantidadeExpedicao(TZConnection* Conexao, const QString& TabelaDetalhe, const QString& Empresa,
                           const QString& Numero);
// The items the dispatch and custody notes list: the document's own, but the
// lines removed from it ("R"), which neither note's quantity counts and the
// customer no longer takes (a literal statement, as the notes open it).
QString SqlItensNotaExpedicao(const QString& TabelaDetalhe, const QString& Empresa, const QString& Numero);
// Whether a line of the document's items was removed from it ("R").
bool LinhaRetiradaExpedicao(const QString& Tipo);
// Whether a line holds goods the customer gave back in an exchange ("X", or
// "[Troca]" in its text): the notes list it, but count it in no quantity.
bool LinhaTrocaExpedicao(const QString& Tipo, const QString& Detalhada);
// The custody note: the quantity still in custody (ordered less delivered), or
// the refusal when everything was delivered.
struct CustodiaDocumento {
  double Quantidade = 0, Entregue = 0;
  AvisoMovimento Aviso;
};
CustodiaDocumento Custodia(double Quantidade, double Entregue, const QString& Apelido);

// The chooser panel's height for that many entries and the height of its
// "attention" row; the list box's height is what is left.
int AlturaPainelImpressao(int Entradas, int AlturaAtencao);

// The financial entries of a document: the rows whose document equals its
// number or continues it with "-" (an instalment), never another document whose
// number merely begins with this one. Condition over the column Coluna with the
// parameter :numero_doc.
QString CondicaoDocumentoFinanceiro(const QString& Coluna);

// ---- The A5 notes ---------------------------------------------------------

// The question before a note of a sale, customer order or development without
// financial entries ("?" kind, title "Responda-me"); empty for the other types
// or when entries exist. Letter: the A5 Letter note's wording.
AvisoMovimento PerguntaSemPagamento(TipoMovimento Tipo, bool SemEntradas, const QString& Apelido, bool Letter);

// The footer totals: the note's total before the discounts, the other discounts
// (or the surcharges, captioned "Acréscimo:", when there is no discount) and the
// amount to pay.
struct TotaisNota {
  Currency Soma, Outros, Liquido;
  bool OutrosVisivel = false;
  bool Acrescimo = false;  // Outros holds the surcharges
};
TotaisNota TotaisNotaA5(Currency Total, Currency DescontoTotal, Currency AcrescimoTotal, Currency DescontosItens,
                        Currency AcrescimosItens);

// A financial entry as the note prints it (amounts already grossed up by the
// form's administration fee: Previsto of the expected amount, Pago of the paid
// one, or of the expected one for a card).
struct EntradaNota {
  QString Empresa, Documento, Vencimento, Pagamento, Forma, NumeroDocumento;
  int Tipo = 0;  // 1 payable, 2 receivable, 3 paid, 4 received
  Currency Previsto, Pago, Real;
  Currency RealBruto;  // the paid amount grossed up (a card's too)
};
// The payment lines of the A5 notes: walks the entries from the first, stops
// at another company's entry or one that is not the document's, takes the
// entries of the kinds the document type pays with. Contador ends at the lines
// taken plus one.
QStringList LinhasPagamentoA5(const QList<EntradaNota>& Entradas, const QString& Empresa, const QString& Numero,
                              const QString& Nf, const QString& CodigoTipo, const QString& Simbolo, int& Contador);
// The payment lines of the A4 rental and related-unit notes: every entry, its
// expected part and, when paid, its paid part on the same line.
QStringList LinhasPagamentoA4(const QList<EntradaNota>& Entradas, const QString& Simbolo);
// Whole days between two moments (a rental's start and return); -1 when one is
// missing.
int DiasLocacao(const QDateTime& Inicio, const QDateTime& Termino);
// The memo height for n payment lines (the counter) and m observation lines.
int AlturaMemoA5(int Contador, int LinhasObservacao);
// The printed title of the type; empty keeps the form's own caption.
QString TituloNotaA5(const QString& TextoTipo, bool Letter, const ConfiguracaoMovimento& Config);
// Whether the type's counterpart is a customer (else a supplier) on the notes.
bool LadoClienteNota(const QString& TextoTipo);

// An amount as the notes print it: "." thousands, "," decimals, two places.
QString NumeroNota(double Valor);
inline QString NumeroNota(Currency Valor) { return NumeroNota(double(Valor)); }

}  // namespace impmov
