#pragma once
// The stock routine unit: the routines of products, balances and the items of the
// documents that the till, the counter, the payment posting and the movement
// documents share. They keep no state of their own (but the number of the
// cancelled items' document, drawn once a run): callers pass table names, keys
// and options as texts and quantities, amounts and rates as numbers, and the
// routines act on the shared database through the SQL access layer, read the
// settings and the logged user from the global state and talk to the user
// through the shared dialog.
//
// Numbers travel as numbers (Currency for money); values reach SQL bound, or
// through EntreAspas, NumeroSql and DataSql, and table or column names taken
// from arguments through NomeSqlSeguro.
//
// Balances only ever change by relative updates of the row (saldo=saldo+q), so
// the movements of several tills at the same moment add up. A routine that writes
// several rows runs as one posting (db/UntFuncoesSql_Lancamento.h): inside a
// caller's posting it joins it, alone it is one posting of its own.
#include <QList>
#include <QMap>
#include <QPair>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

#include "app/core/SessaoCaixa.h"
#include "common/UntFuncoesGenericas_Reservas.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "platform/KvCurrency.h"

class TZConnection;
class LeituraFiscal;
struct SaldoLido;
struct SessaoCaixa;
struct ConfiguracaoCaixa;

// A table or column name taken from an argument, for SQL text: letters, digits
// and "_" only (and the dot of a "base.tabela"); any other name raises EKvErro,
// since a name cannot be quoted as a value can.
QString NomeSqlSeguro(const QString& Nome);

// ---------------------------------------------------------------------------
// Balances, batches, grids and serials
// ---------------------------------------------------------------------------

// The direction a movement of Tipo gives for Operacao ("" the type's own,
// "excluir" the reverse, "+"/"-" forced): "+", "-" or empty (no stock change).
QString DirecaoMovimento(const QString& Tipo, const QString& Operacao);
// Moves the balance of the product (by Recno, else by Campo=Codigo and Empresa;
// services only move when named by Recno) by Qtde in Tipo's direction.
void MovimentaSaldoEstoque(const QString& Recno, const QString& Empresa, const QString& Campo, const QString& Codigo,
                           double Qtde, const QString& Tipo, const QString& Operacao);
// Moves the balances of many products (by recno, with their quantities) in
// Tipo's direction in one statement. The rows are locked in ascending recno, the
// one order every posting keeps, so that postings of the same products wait for
// each other instead of locking each other out.
void MovimentaSaldosEstoque(const QList<QPair<qint64, double>>& Quantidades, const QString& Tipo);
// Where a negative balance is refused, a posting checks what leaves against the
// balances read under lock, inside its transaction on Conexao (the shared
// connection when null), before it moves them: the products (by recno, with
// the quantities that leave; the same product may come more than once) are
// locked in ascending recno, the order of MovimentaSaldosEstoque. A balance
// that does not cover them raises EDatabaseError with
// TextoSaldoTravadoInsuficiente, so the posting is undone whole and its caller
// tells the user. Quais: every product but a service (the movement screen),
// or only the kinds the till counts, "Produto" and "Matéria Prima".
enum class SaldosConferidos { Estocaveis, ProdutosEMateriasPrimas };
void ConfereSaldosTravados(const QList<QPair<qint64, double>>& Saidas, SaldosConferidos Quais,
                           TZConnection* Conexao = nullptr);
QString TextoSaldoTravadoInsuficiente(const QString& Codigo, const QString& Descricao, double Saldo, double Pedido);
// The units of the products of those rows (by recno), read under lock in
// ascending recno, as the balances' check and update take them.
QMap<qint64, QString> UnidadesTravadas(const QList<qint64>& Recnos, TZConnection* Conexao = nullptr);
// A move of a product's balance a posting is about to make as
// MovimentaSaldoEstoque makes it: the product by its code in the company, the
// quantity, the document's type and the operation ("+", "-", "excluir"; empty:
// the type's own direction).
struct MovimentoPrevisto {
  QString Empresa, Codigo;
  double Qtde = 0;
  QString Tipo, Operacao;
};
// The check of ConfereSaldosTravados (every product but a service) on what
// Movimentos take out of each product's row once what they give back to it is
// counted, each row found by its code in its company (a code missing there
// moves nothing and is not checked).
// A shortage raises ERecusaLancamento with Recusa, the shortage's text and
// " !!!", so the caller's posting is undone whole and its message names the
// product and its balance.
void ConfereSaidasTravadas(const QList<MovimentoPrevisto>& Movimentos, const QString& Recusa,
                           TZConnection* Conexao = nullptr);
// Adds ("+") or takes ("-") Qtde from the batch Lote of the product; false when
// the batch is blank, the type is "Locação", the batch table is empty, or the
// batch is not registered (told).
bool AtualizaSaldoValidade(const QString& Operacao, const QString& Empresa, const QString& Codigo, const QString& Lote,
                           const QString& Ignorado, const QString& TipoNome, double Qtde);
// The balance of one grid combination (grade.recno): entries minus exits.
double SaldoGrade(const QString& IdGrade);
// The grid movement of a till item is written before the item: it waits as the
// workstation's item in progress without a row (IdGradePendente, the line of
// db/GradeMovimentoLinha.h) until the item is in, then takes the item's own
// work row (its recno, read after the item's insert); DescartaGradePendente
// drops a waiting movement whose item was not written. Both act for the
// session's workstation on its shared connection.
QString IdGradePendente();
void LigaGradeAoItem(const SessaoPrograma& Sessao, const QString& RecnoItem);
void DescartaGradePendente(const SessaoPrograma& Sessao);
// The same in a till's session: its workstation, on its connection, as
// GravaGradeMovimento(Sessao, ...) writes the waiting movement.
void LigaGradeAoItem(const SessaoCaixa& Sessao, const QString& RecnoItem);
// Whether the item in progress of the session's workstation (its work row, or
// IdGradePendente) has grid rows.
bool TemGradeItemCaixa(const SessaoCaixa& Sessao, const QString& RecnoItem);
// Deletes the grid rows of one of the workstation's till work rows (a stored
// line or another workstation's row with the same number keeps its own).
void ExcluiGradeItemCaixa(const SessaoCaixa& Sessao, const QString& RecnoItem);
// Deletes the grid rows of every item in progress of the session's workstation
// (a sale or note left without being stored); other workstations' rows and the
// stored lines' rows stay.
void ExcluiGradesEmCurso(const SessaoCaixa& Sessao);
void DescartaGradePendente(const SessaoCaixa& Sessao);
// Records the grid movement of a till item (Origem "caixa" a sale, "troca" an
// exchange) for the combination coded CodigoGrade; false when the combination
// does not exist or, for what leaves the cell (not a return), its balance is
// short (told, with negative stock off).
bool GravaGradeMovimento(const QString& CodigoGrade, const QString& Empresa, double Qtde, const QString& Origem);
// The same in a till's session (its connection, workstation, user and negative
// stock setting), answering the product's code behind the grid's barcode (none
// when nothing was recorded); it leaves no program-wide value. RecnoSubstituido
// names a work row whose own exits of the same cell this movement replaces (a
// product read again on the row): their units count as available to it.
std::optional<QString> GravaGradeMovimento(const SessaoCaixa& Sessao, const QString& CodigoGrade,
                                           const QString& Empresa, double Qtde, const QString& Origem,
                                           const QString& RecnoSubstituido = QString());
// The same, answering the code of the product behind the grid's barcode (none
// when nothing was recorded) instead of leaving it in CodigoProdutoEscolhido.
std::optional<QString> GravaGradeMovimentoProduto(const QString& CodigoGrade, const QString& Empresa, double Qtde,
                                                  const QString& Origem);
// Gives back to stock the serials of a document (Tabela and Numero) or one serial.
// On the program's connection.
void EstornaSeriaisVenda(const QString& Empresa, const QString& Ignorado, const QString& CodigoBarra,
                         const QString& Tabela, const QString& Numero);
// Gives back the serials and the balance of one item row: what its posting
// moved, in its stock company and base units, the other way round (a removed
// item gives back nothing, its stock went back when it was removed).
void EstornaItemVendido(const QString& Tabela, const QString& Recno);
// What giving back a stored item row moves: the item's stock company (its
// EmpresaBaixa, else its Empresa), its quantity in base units (Qtde times its
// related quantity when that is above 0) and the sign that undoes the type's
// direction ("+" for a type that takes from stock, "-" for one that adds, empty
// for a type without stock, a removed item or no type).
struct EstornoEstoqueItem {
  QString Empresa;
  double Qtde = 0;
  QString Sinal;
};
EstornoEstoqueItem EstornoDoItem(const QString& Tipo, const QString& Empresa, const QString& EmpresaBaixa,
                                 double Qtde, double QtdeRelacionada);
// Gives the item's batch (Lote, blank for none) what its posting took from it or
// takes back what it brought: Estorno's units, sign and stock company, as the
// stock's own undo. A batch without its row is left alone.
void EstornaLoteDoItem(const EstornoEstoqueItem& Estorno, const QString& Codigo, const QString& Lote,
                       TZConnection* Conexao = nullptr);
// Whether the document whose header is the row Recno of Cabecalho (venda, os
// or their history), of Empresa, holds its fiscal note: an NF-e or NFC-e its
// company issued under its number, or a sale's or order's fiscal number. The
// header is read locked, so a note another workstation is storing is waited for.
bool MovimentoComNotaEmitida(TZConnection* Conexao, const QString& Cabecalho, const QVariant& Recno,
                             const QString& Empresa);
// Whether the document Numero of Empresa, whose header is the row Recno of
// Cabecalho (venda, os or their history), has financial entries as the
// movement screen lists them (its receivables or payables, its freight
// payable) or till rows, read with locking reads inside the caller's posting, so a payment
// another workstation is posting is waited for and then seen. Nuvem: the cloud
// edition, whose open and archived entries are read together.
bool MovimentoComPagamentos(TZConnection* Conexao, const QString& Cabecalho, const QVariant& Recno,
                            const QString& Numero, const QString& Empresa, bool Nuvem);
// The serials an entry document being deleted whole (Numero of Empresa: a
// customer return) brought in leave the stock with its goods: those still on
// hand (under it, or under a sale's number its deleted item gave it back
// under) lose their stock row and their entry record. One sold since keeps its
// entry record, by which its sale's undoing gives it back.
void TiraSeriaisDaEntradaExcluida(TZConnection* Conexao, const QString& Empresa, const QString& Numero);
// Whether the serial CodigoBarra of product Codigo that the entry Numero of
// Empresa brought in is on hand by it (read locked): under its number, or
// under a sale's number its deleted item gave it back under, no later entry
// having brought it in again.
bool SerialEmEstoquePelaEntrada(TZConnection* Conexao, const QString& Empresa, const QString& Numero,
                                const QString& Codigo, const QString& CodigoBarra);
// The serials an entry document (Numero of Empresa: a customer return, a
// purchase) brought in, as its note is cancelled and the document undone
// under the cancelled number Cancelado: they leave the stock with its goods,
// their entry record going with its items to Cancelado, with those a sale's
// removed item gave back under the sale's number. Only those it brought in:
// another entry's serial on hand under a sale's number stays.
void PassaSeriaisDaEntradaAoCancelado(TZConnection* Conexao, const QString& Empresa, const QString& Numero,
                                      const QString& Cancelado);
// False (told) when taking Qtde would leave the product negative.
bool TestaSaldoNegativo(const QString& Empresa, const QString& Codigo, double Qtde);
// TestaSaldoNegativo over the rows of Sql (tipo, qtde, codigo, empresa); rows of
// type "R" are skipped; stops at the first failure.
bool TestaSaldoItens(const QString& Sql);
// Whether Qtde may be sold (told when not; offers the recount).
bool TestaSaldoVenda(const QString& Recno, const QString& Empresa, const QString& Codigo, double Qtde,
                     int Ignorado = 0);
// Warns when the product's balance is below its minimum.
void AvisaEstoqueMinimo(const QString& Codigo, const QString& Empresa, const QString& Ignorado = QString());
// The till's form from the row's type, balance and minimum: the session's
// option AlertaSaldoNegativo turns it off, its user is named.
void AvisaEstoqueMinimoLido(const SessaoCaixa& Sessao, const QString& TipoProduto, double Saldo, double Minimo);
// False (told) when the product's unit only takes whole quantities and Qtde has a
// fraction.
bool TestaQtdeInteira(const QString& Empresa, const QString& Codigo, double Qtde);
// The same in a till's session: its whole units (Config.UnidadeInteira), its
// connection, and its user named in the message.
bool TestaQtdeInteira(const SessaoCaixa& Sessao, const QString& Empresa, const QString& Codigo, double Qtde);
// False when a raw material of the product's technical sheet (of Empresa, the
// company the item is written under) is short for Unidades units of the product
// (each told). Travadas: the posting it is made in consumes those raw materials
// (a till's sale), so their balances are read on their rows locked, as
// committed now.
bool TestaSaldoMateriaPrima(const QString& Empresa, const QString& Codigo, double Unidades = 1,
                            bool Travadas = false);
// The fee products of the restaurant modules, joined by commas.
const QString& CodigosTaxaServico();

// ---------------------------------------------------------------------------
// Document headers and items
// ---------------------------------------------------------------------------

struct DadosMovimento {
  QString Tabela, Empresa, Maquina, Placa, Cliente, Operador, Tipo, TipoContador, Vendedor, Serie, Modelo, Observacao,
      Natureza, Nf, Numero, Abertura, Destinatario, DefeitoReclamado;
  // The company of the document Placa names, on an internal entry or exit
  // written for another company's document (stored null when empty).
  QString EmpresaPar;
  Currency DescontoTotal, AcrescimoTotal, Total, Frete;
  double Comissao = 0;  // percent of the total
  // The connection the header is written on and whom its log row names (a
  // session's; none: the program's), and who draws its number (needed when no
  // Numero is given).
  TZConnection* Conexao = nullptr;
  std::optional<SorteioNumero> Sorteio;
  AutorLog Log;
};
// Writes a document header; the number written in NumeroGerado (empty when not).
// A number to draw (no Numero given) that cannot be drawn raises EDatabaseError
// with the reason, nothing written: a header is never stored numberless.
void IncluiMovimento(const DadosMovimento& D, QString& NumeroGerado);
// The observation of the internal entry or exit (Movimento: "entrada interna",
// "saída interna") the till writes for the items of its sale Numero of Empresa
// taken from another company's stock.
QString ObservacaoTransferenciaDaVenda(const QString& Movimento, const QString& Numero, const QString& Empresa);
// The company an internal entry's or exit's observation names as the one of
// the document Numero it was written for or paired with (the till's text
// above, or a transfer's "Transferido de [COMPANY Numero]" or "Transferido Para
// [COMPANY Numero]"); empty when it names none.
QString EmpresaDoDocumentoNaObservacao(const QString& Observacao, const QString& Numero);
// The other document of an internal exit and entry pair, as the movement
// documents find it: the document Numero of Empresa names it in its object
// (Objeto) and it names Numero back, in the company the pair's column names,
// else (a pair written before) the company the observation names, else the
// one of Empresa or the only other company's. Its recno, 0 when none.
struct DocumentoParInterno {
  qint64 Recno = 0;
  QString Numero, Empresa;
};
DocumentoParInterno ParInternoDoMovimento(TZConnection* Conexao, const QString& Empresa, const QString& Numero,
                                          const QString& Objeto);
// The internal exits and entries written for the document Numero of Empresa
// (each names Numero in its object), in whichever company: a transfer's, or
// the ones the till writes for a sale's items taken from another company's
// stock. Each is the document's when it names Empresa as its pair's company
// (written before that: when its observation names Empresa for Numero, else
// when it is Empresa's own), so another company's document of the same number
// keeps its own. In the order written.
QList<DocumentoParInterno> InternosDoDocumento(TZConnection* Conexao, const QString& Empresa, const QString& Numero);
// Removes those documents, each item giving back to its own company's stock
// what it moved (no cancelled copy), their serials with them (an exit's sold
// ones back on hand, an entry's out of stock), then its header. Joins the open
// posting on Conexao.
void ExcluiInternosDoDocumento(TZConnection* Conexao, const QList<DocumentoParInterno>& Internos);
// The raw-material consumption made for the item RecnoItem of the sale Numero,
// under whichever company holds it: its raw materials back where they were
// taken and its internal exit gone. Joins the open posting on Conexao.
void ExcluiConsumoDoItemVendido(TZConnection* Conexao, const QString& Numero, qint64 RecnoItem);
// The rows the NF-e or NFC-e of the movement Numero of Empresa in Tabela
// ("venda" or "os") keeps beside it, gone with the movement: its pickup and
// delivery places (under its header's recno and table) and, unless a movement
// of that number and company stays in the other table, the documents it
// refers to (under its number and company). Left, a later movement given the
// number or the row would send them as its own. Called before the header is
// deleted, joining the deletion's open posting on Conexao.
void ExcluiDadosDaNotaDoMovimento(TZConnection* Conexao, const QString& Tabela, const QString& Empresa,
                                  const QString& Numero);
// The pickup and delivery places the note of the header rows Antigos of Tabela
// kept, passed to its row Novo: a movement stored again under its number in a
// new row (a quotation stored anew) keeps them. Joins the open posting on
// Conexao.
void PassaLocaisDaNotaAoCabecalho(TZConnection* Conexao, const QString& Tabela, const QList<qint64>& Antigos,
                                  qint64 Novo);
// The serials sold on the document Numero of Empresa (its items in Tabela) back
// on hand, each once, and their sale rows gone. Joins the open posting on
// Conexao.
void DevolveSeriaisVendidosDoDocumento(TZConnection* Conexao, const QString& Empresa, const QString& Tabela,
                                       const QString& Numero);
// The number of the first of those documents whose items still hold serials
// (read on their lines held, as the serial window holds them), empty when none:
// removed, they would leave those serials under a number no document holds.
QString InternoComSeriais(TZConnection* Conexao, const QList<DocumentoParInterno>& Internos);
// The number of the first of those documents that holds its fiscal note (an
// NF-e its company issued for it, read on its header locked), empty when none:
// removed, they would take a document whose note the authority holds.
QString InternoComNota(TZConnection* Conexao, const QList<DocumentoParInterno>& Internos);
// Makes those documents name the document Numero of Empresa instead (the
// same business kept under a new number), so they are still found for it.
// Joins the open posting on Conexao.
void PassaInternosAoDocumento(TZConnection* Conexao, const QList<DocumentoParInterno>& Internos, const QString& Empresa,
                              const QString& Numero);

struct DadosItemMovimento {
  QString Tabela, MovimentaEstoque, Empresa, Numero, Maquina, Codigo, Tipo, Descricao, CodigoFornecedor, Detalhada,
      ClassificacaoFiscal, SitTrib, Unidade, Vendedor, Totalizador, IndicadorCancelado, IndicArrendTruc, IndicProducao,
      Converte, Natureza, Data, InicioServico, EmpresaBaixa;
  // The amounts of the row.
  Currency PrecoVenda, Total, VlDesconto, VlAcrescimo, ValorCancelado, CancAcresItem, VlComissao, VlIpi;
  // The quantity and the rates (percent; the MVA as a fraction, 0,4 for 40 %).
  double Qtde = 0, Icms = 0, ReducaoBase = 0, Desconto = 0, Acrescimo = 0, QtdCancelado = 0, Iss = 0, Ipi = 0,
         IcmsSubstituicao = 0, Mva = 0;
  // The ST base reduction (percent), stored only when above 0.
  double ReducaoIcmsSubstituicao = 0;
  // The seller's commission (percent); none: the product's, else the seller's
  // own, when the item has a seller.
  std::optional<double> Comissao;
  // The stock units each unit of the item holds (a box of 12, half a kilo:
  // 0,5); none: the item is in the stock unit (stored null).
  std::optional<double> QtdeRelacionada;
  // The price the item was already charged at (a sale made on a terminal and
  // imported): it stands, and the time-of-day price does not replace it.
  bool PrecoCobrado = false;
  // The posting consumes the raw materials of the item's sheet (a till's sale):
  // their balances are checked on their rows locked. Any other posting reads
  // them without holding them, so it never waits for a till consuming them nor
  // holds them against one (a deadlock with the sale's product rows).
  bool ConsomeMateriasPrimas = false;
};
// What the items of one document read alike from tables their posting does not
// change (whether raw materials exist, the tax codes' ST base modes), kept by the
// caller for the document's items.
struct LeiturasDoDocumento {
  QHash<QString, QString> Valores;
};
// Writes one item with its taxes, commission and stock effect; the new recno in
// Recno (empty when refused or not stored). Leituras: the document's reads kept
// across its items (none: each item reads its own).
void IncluiItemMovimento(const DadosItemMovimento& D, QString& Recno, LeiturasDoDocumento* Leituras = nullptr);
// Writes the items of one document as IncluiItemMovimento called for each in
// turn leaves them (the rows a hundred to a statement, their taxes and balances
// for the document together), in one posting. An item refused (told as it is
// met) ends the writing: the items before it are written and its place is
// returned (-1 when every item was written). Recnos: the new rows, in order.
int IncluiItensMovimento(const QList<DadosItemMovimento>& Itens, QStringList& Recnos,
                          LeiturasDoDocumento* Leituras = nullptr);
// Removes an item and restores what it moved (Modo "matprima" or "N": no
// cancelled copy, GravaItemCancelado), in one posting on Conexao (the session's
// shared connection when null). The line is read under lock: a line another
// workstation removed meanwhile moves nothing.
void ExcluiItemMovimento(const SessaoCaixa& Sessao, const QString& Tabela, const QString& Recno, const QString& Modo,
                         TZConnection* Conexao = nullptr);
// A document's item line as its grid rows are told apart: its recno and product.
struct LinhaDocumento {
  qint64 Recno = 0;
  QString Codigo;
};
// The line a grid row of a document belongs to: the one its id_vendadet names;
// a row that names no line of the document goes with the document's first line
// (lowest recno) of its product, as rows written before the lines had their ids
// do. 0 when no line holds the product.
qint64 LinhaDaGrade(const QString& IdVendadet, const QString& Codigo, const QList<LinhaDocumento>& Linhas);
// The id a grid row gives LinhaDaGrade for the lines of TabelaItens: its
// id_vendadet when the row names a line of that table (its tabela), else none
// (a row naming a line of another table names no line of the document).
QString IdNaTabela(const QString& Tabela, const QString& IdVendadet, const QString& TabelaItens);
// The recnos of the grid rows of one item line of a document (TabelaItens and
// the line's recno), by LinhaDaGrade.
QList<qint64> GradeDaLinha(TZConnection* Conexao, const QString& TabelaItens, const QString& Numero,
                           const QString& Empresa, const QString& Codigo, const QString& RecnoLinha);
// Deletes those rows; another line of the same product keeps its own. Joins the
// open posting on Conexao.
void ExcluiGradeDaLinha(TZConnection* Conexao, const QString& TabelaItens, const QString& Numero,
                        const QString& Empresa, const QString& Codigo, const QString& RecnoLinha);
// Copies an item into the document of cancelled items (on Conexao, the
// session's shared connection when null), numbered as the session; an item of
// no company goes to the session's. A number that cannot be drawn raises
// EDatabaseError with the reason, undoing the caller's posting.
void GravaItemCancelado(const SessaoCaixa& Sessao, const QString& Tabela, const QString& Recno,
                        TZConnection* Conexao = nullptr);
// Gives back the stock of every item of a cancelled document (Recno -1 only).
bool EstornaSaldoItem(const QString& Tabela, const QString& Numero, const QString& Empresa, int Recno);
// Deletes a customer return with its items, taking their quantities out again.
void ExcluiDevolucaoVenda(const QString& NumeroDevolucao, const QString& Empresa, const QString& NumeroVenda);
// The same on Conexao, joining its open posting: the return NumeroDevolucao of
// Empresa the till's exchange wrote for the sale NumeroVenda, its items'
// quantities taken back out of the stock they went into, its grid rows, items,
// header and till row; logged by Autor.
void ExcluiDevolucaoDaVenda(TZConnection* Conexao, const QString& NumeroDevolucao, const QString& Empresa,
                            const QString& NumeroVenda, const AutorLog& Autor);
// The number of the return NumeroDevolucao of Empresa when it holds its fiscal
// note (an NF-e its company issued for it, read on its header locked), empty
// when not or when there is none: deleted with its sale, it would take a
// document whose note the authority holds.
QString DevolucaoComNota(TZConnection* Conexao, const QString& Empresa, const QString& NumeroDevolucao);
// The same of the return of the sale NumeroVenda of Empresa (as below).
QString DevolucaoDaTrocaComNota(TZConnection* Conexao, const QString& Empresa, const QString& NumeroVenda);
// The number of the document deleted with the sale Numero of Empresa (its
// internal entries and exits, its exchange's return; a service order's number,
// with "OS-": the return its exchange wrote) that holds an NF-e of its own,
// read on its header locked; empty when none does.
QString LigadoDaVendaComNota(TZConnection* Conexao, const QString& Empresa, const QString& Numero);
// The refusal, told to Apelido, of cancelling the note of the sale Numero of
// Empresa and deleting the sale while a document deleted with it (its
// internal entries and exits, its exchange's return) holds an NF-e of its
// own; empty when none does. PodeManter: the user may keep the sale instead.
// A service order's number (with "OS-"): the return its exchange wrote.
QString RecusaNotaDosLigadosDaVenda(TZConnection* Conexao, const QString& Empresa, const QString& Numero,
                                    const QString& Apelido, bool PodeManter);
// The refusal, told to Apelido, of undoing (Acao: "excluir", "cancelar") the
// company's document Numero while a delivery is scheduled for it; empty when
// none is. With Trava read on the delivery's row held. Its goods would go back
// to stock while the driver still has them to deliver, under a number no
// movement holds: as the delivery waits for its assembly, the document waits
// for its delivery.
QString RecusaEntregaDoDocumento(TZConnection* Conexao, const QString& Apelido, const QString& Acao,
                                 const QString& Empresa, const QString& Numero, bool Trava);
// The return of the sale NumeroVenda of Empresa (the "7" document of Empresa
// the sale's object names), when it has one, as ExcluiDevolucaoDaVenda.
void ExcluiTrocaDaVenda(TZConnection* Conexao, const QString& Empresa, const QString& NumeroVenda,
                        const AutorLog& Autor);

namespace kv::teste {
// Forgets the number of the cancelled items' document (a new run of the program).
void esqueceNumeroCancelados();
}  // namespace kv::teste

// ---------------------------------------------------------------------------
// Raw materials and kits
// ---------------------------------------------------------------------------

// Writes the raw-material consumption (internal exit "SI") of the items of a
// document whose products have a technical sheet, in the session: on its
// connection, in its workstation's and user's name, numbered in it, by its
// settings.
void BaixaMateriaPrima(const SessaoCaixa& S, const QString& Tabela, const QString& RecnoCabecalho,
                       const QString& RecnoItem, const QString& Empresa, const QString& Numero);
// Undoes the consumption of one sold item.
void ExcluiMovimentoMateriaPrima(const SessaoCaixa& S, const QString& Tabela, const QString& RecnoItem);
// Brings the sheets' cost of a raw material in step with its unit cost.
bool AtualizaCustoKitPrima(const QString& EmpresaBaixa, const QString& Codigo, double Custo);
// Enters the components of a sales kit into the till's items of the session,
// priced by the column ColunaPrecoAtual; the form without a session works in the
// program's (its settings and the global ColunaPrecoAtual).
bool PrecoKit(const SessaoCaixa& Sessao, const QString& ColunaPrecoAtual, const QString& Origem,
              const QString& KitCodigo, const QString& Empresa, double Qtde, const QString& Vendedor, bool Agrupar);
bool PrecoKit(const QString& Origem, const QString& KitCodigo, const QString& Empresa, double Qtde,
              const QString& Vendedor, bool Agrupar);

// ---------------------------------------------------------------------------
// Item entry at the till
// ---------------------------------------------------------------------------

// The till's items table of this workstation ("itbalcao" + machine) and, of the
// session's connections, the one it is on (Local, Rede in cloud mode).
QString TabelaItensCaixa();
TZConnection* ConexaoItensCaixa(const SessaoPrograma& Programa);
// The till's session made from the program session Programa (its user,
// company, workstation and settings table, system, module, connections, rights,
// the workstation's options and the look) with the settings as loaded
// (ConfiguracaoCaixaDoPrograma) and the program's module key, network address and
// e-mail signature, which the program session does not carry. The till screens
// make theirs with SessaoCaixaDoPrograma (pos/), which starts from it.
SessaoCaixa SessaoCaixaDosGlobais(const SessaoPrograma& Programa);
// A document's number drawn in the session: on its shared connection, by its
// numbering option, ending in its workstation's number, a failure told to its
// user.
SorteioNumero SorteioDaSessao(const SessaoCaixa& S);
// The log rows written in the session name its user, company and module, on its
// shared connection.
AutorLog AutorLogDaSessao(const SessaoCaixa& S);
// The till's session as a program session (its user, company, workstation and
// settings table, system, module, connections, rights and the workstation's
// options; the rest as the program holds it), for the routines of another road
// it calls.
SessaoPrograma SessaoProgramaDoCaixa(const SessaoCaixa& S);
// The till's settings as loaded, the workstation's options (the legal-name
// heading among them) and the rights being those of the program session given.
ConfiguracaoCaixa ConfiguracaoCaixaDoPrograma(const SessaoPrograma& Programa);

struct DadosItemLocal {
  QString Origem, Tipo;
  bool Agrupar = false;
  double Qtde = 0, Total = 0, VlDesconto = 0, VlAcrescimo = 0;
  // The item's numbers (a price of 0: the product's; an ICMS or base reduction
  // of 0: the product's or its tax code's).
  double QtdeRelacionada = 0, Icms = 0, Desconto = 0, Acrescimo = 0, Comissao = 0, VlComissao = 0, ReducaoBase = 0,
         Altura = 0, Largura = 0, PrecoVenda = 0, PrecoUnitario = 0, MetroQuadrado = 0;
  QString Codigo, CodigoFornecedor, Descricao, Detalhada, Unidade, ClassificacaoFiscal, Lote, Vendedor, EmpresaBaixa,
      SitTrib, TipoLinha, TipoProduto, Imprimiu, Numero, Empresa, Cliente, TipoPreco;
  // A captured item's document line (its table and recno), whose size/colour
  // grid rows the item takes when it is stored; none for any other item.
  QString TabelaOrigem;
  qint64 LinhaOrigem = 0;
};
// A till line's total at the cent: its quantity times its price, less its
// discount, plus its surcharge, on the exact product, as the till's settings take
// it: cut when they say "T", else rounded once half a cent away from zero
// (1,5 × 0,15 is 0,23, where the product in double, 0,22499…, would come to 0,22;
// 0,1504 × 99,90 is 15,02496 and so 15,02, where taken to the money's fourth
// place first, 15,0250, it went up to 15,03).
Currency TotalDaLinhaCaixa(const ConfiguracaoCaixa& Config, Currency Preco, double Qtde, Currency Desconto = Currency(),
                           Currency Acrescimo = Currency());
// Writes again, in the session's work table Tabela, the total of the line Recno
// (every line when Recno is empty) from its quantity, price, discount and
// surcharge, as TotalDaLinhaCaixa takes it, and the commission of a line that
// earns one (a percentage of its new total).
void TotalizaLinhasCaixa(const SessaoCaixa& Sessao, const QString& Tabela, const QString& Recno = QString());
// Puts a product into the till's items of the session (or adds to its line),
// priced by the column ColunaPrecoAtual; Mensagem receives the reasons it was
// refused, empty when stored. The form without a session works in the program's.
void IncluiItemLocal(const SessaoCaixa& Sessao, const QString& ColunaPrecoAtual, DadosItemLocal D, QString& Mensagem);
void IncluiItemLocal(DadosItemLocal D, QString& Mensagem);
// Whether Qtde (units of the product) may be taken counting what the session's
// till already holds (its lines' quantities times their related units; its
// settings of negative stock); the form without a session works in the program's.
bool TestaSaldoBalcao(const SessaoCaixa& Sessao, const QString& Origem, const QString& Empresa, const QString& Codigo,
                      double Qtde, int RecnoIgnorar = 0);
// The price of a line in a related unit: the unit's own price for the price
// kind when it has one; else the product's price (of one of its own units) for
// each of them the line's unit holds, at the cent: a box of 12 without a price
// of its own at 10,00 a unit is 120,00, 500 g of a product at 30,00 a kilo 15,00.
double PrecoDaUnidadeRelacionada(double PrecoUnidade, double PrecoProduto, double QtdeRelacionada);
// The units of product a till line's row stocks, as SQL over its columns:
// its quantity times its related unit's, when it has one.
const QString& QtdeEstocadaSql();
bool TestaSaldoBalcao(const QString& Origem, const QString& Empresa, const QString& Codigo, double Qtde,
                      int RecnoIgnorar = 0);
// The same check with the product's type and balance already read with its row
// (stock/UntFuncoesEstoque_CaixaLido.h).
bool TestaSaldoBalcaoLido(const SessaoCaixa& Sessao, const QString& Origem, const QString& Empresa,
                          const QString& Codigo, double Qtde, const SaldoLido& Lido);
// The scale reading of the item entry: the till's weighing (LePesoBalanca, pos/)
// that the till installs: the weight in kg, none when there is no valid weight
// or no reader.
using LeitorPesoBalanca = std::function<std::optional<double>(const SessaoCaixa& Sessao, const QString& Descricao)>;
void DefineLePesoBalanca(LeitorPesoBalanca l);
std::optional<double> PesoDaBalanca(const SessaoCaixa& Sessao, const QString& Descricao);
// The related-unit choice of the related-unit window (the product register
// installs it; until then nothing is chosen: the product's own unit).
struct EscolhaUnidadeRelacionada {
  QString Unidade;
  double QtdeRelacionada = 0;  // the stock units the chosen unit holds
  double Preco = 0;            // the chosen unit's price of the column
  QString Recno, Detalhada;
  // Whether a unit was chosen (its price then counts, 0 included).
  bool Escolhida() const { return !Unidade.isEmpty() || !Recno.isEmpty(); }
};
extern bool UsaUnidadeRelacionada;
// Related units are in use when their table holds rows or the network option says
// so (computed with the configuration at start), or when a caller switched them on.
bool UnidadesRelacionadasEmUso();
using AberturaUnidadeRelacionada = std::function<EscolhaUnidadeRelacionada(
    const QString& Recno, const QString& Codigo, const QString& Coluna, const QString& Empresa)>;
void DefineEscolheUnidadeRelacionada(AberturaUnidadeRelacionada a);
// The choice of the window for a product (Recno) or a related unit's barcode
// (Codigo), the price of column Coluna ("1" when none): nothing chosen when the
// window is not installed or the user gave up.
EscolhaUnidadeRelacionada EscolheUnidade(const QString& Recno, const QString& Codigo, const QString& Coluna,
                                         const QString& Empresa);
// The stock-item price window of the movement documents: the chosen price
// (PrecoVendaEscolhido), none when none was chosen or the window is not installed.
using AberturaEscolhePrecoVenda = std::function<std::optional<double>(const QString& Recno, const QString& Data)>;
void DefineEscolhePrecoVenda(AberturaEscolhePrecoVenda a);
std::optional<double> EscolhePrecoVenda(const QString& Recno, const QString& Ignorado, const QString& Data);
// The fee products of the restaurant modules and the counter's pseudo-table,
// for the session's module, on its shared database.
void CriaProdutosServico(const SessaoPrograma& Sessao, const QString& Empresa);
// The till's notice of NFC-e in contingency or waiting for authorisation.
void MensagemNfcePendente(const QString& Empresa, QString& Texto);
// Whether Cliente stands for no customer at all: the till's default client of
// the workstation (its "Cliente Padrão", a new database's sample customer), which
// a sale carries when the cashier chose none. Such a sale's fiscal document names
// no recipient from it. Local: the workstation's connection; TabelaConfig: its
// settings table.
bool ClienteSemIdentificacao(TZConnection* Local, const QString& TabelaConfig, const QString& Cliente);

// The values of the till that the item entry reads: the current price column
// ("1" to "4") and the option "Permita vender produto sem informar o Serial".
extern QString ColunaPrecoAtual;
extern bool caixavendasemserial;

// ---------------------------------------------------------------------------
// Discounts and minimum profit
// ---------------------------------------------------------------------------

// A movement item's discount above the session's maximum told to its user and
// released by a supervisor (in the session's colour); 0 when refused.
double LiberaDesconto(const SessaoCaixa& Sessao, const QString& Cliente, const QString& Numero, const QString& Empresa,
                      double Percentual, double Valor, double Preco, double Qtde, const QString& Produto);
// Spreads the header's discount of a stored document (Numero of Empresa) over its
// items, on Conexao (Rede when null); with Empresa naming the item work table
// (itbalcao...), the header work row's discount over the work items.
void RateiaDesconto(const QString& Empresa, const QString& Numero, TZConnection* Conexao = nullptr);
// The same in a session: the stored document on its shared connection, the work
// tables of its workstation on its local one.
void RateiaDesconto(const SessaoCaixa& Sessao, const QString& Empresa, const QString& Numero);
// Raises EAbort (silent) when the markup is below the session's minimum and no
// release. Numero "itbalcao" reads the item work table, any other the stored
// sale; the session's connections and work tables, its release.
void TestaLucroBaixo(const SessaoCaixa& Sessao, const QString& Cliente, const QString& Numero, const QString& Empresa);

// ---------------------------------------------------------------------------
// Recount of one product and further routines
// ---------------------------------------------------------------------------

// Rebuilds one product's balance from its movements, in the session's name and
// on its shared database (the posting's open on this thread when there is one);
// the balance after.
double RecontaProduto(const SessaoPrograma& Sessao, const QString& Codigo, const QString& Empresa, bool Perguntar,
                      bool Informar);
// The same for several products of one company in one rebuild, without asking or
// telling (a service product as RecontaProduto treats it): each product's
// balance, reserved quantity and log entry as its own recount leaves them, in
// time that follows those products' movements. False when some product was not
// recounted: another recount held the lock (the user is told) or a statement
// failed (logged); its balance stays as it was.
bool RecontaProdutos(const SessaoPrograma& Sessao, const QStringList& Codigos, const QString& Empresa);
// True while a stock count of another workstation (or of another link of this
// one) holds the recount's lock of the shared database.
bool ContagemEstoqueEmAndamento();
// The recount's rebuild (stock/EstContagem.h) of Tabela's balances from the
// movements up to DataLimite, for one product and a condition when given, the
// fiscal documents only with Modo "FISCAL"; steps to the shared progress window.
void ExecutaContagemSaldo(const SessaoPrograma& Sessao, const QString& Tabela, const QString& DataLimite,
                          const QString& Codigo, const QString& Condicao, const QString& Modo);
void CalculaPartilhaIcms(const QString& Tabela, const QString& RecnoCabecalho, const QString& RecnoItem,
                         LeituraFiscal* Leitura = nullptr);
// True when a document of Empresa for Cliente shares the ICMS between the states
// (a final consumer of another state): CalculaPartilhaIcms writes nothing else.
bool PartilhaIcmsSeAplica(const QString& Empresa, const QString& Cliente, LeituraFiscal* Leitura = nullptr);
void TributoPisCofinsItem(const QString& Empresa, const QString& Codigo, QString& Recno,
                          LeituraFiscal* Leitura = nullptr);
void LerCsrtEstado(const QString& Uf, QString& IdCsrt, QString& Csrt, bool Ignorado, QString& Validade,
                   QString& Modelos);
void SugereCodigoProduto(const QString& Empresa, QString& Codigo);
// The customer's form of payment and price column, read on the session's
// connection; the form without a session sets FormaPagamentoCliente and
// ColunaPrecoAtual from them.
struct PagamentoCliente {
  QString FormaPagamentoCliente, ColunaPrecoAtual;
};
PagamentoCliente CarregaPagamentoCliente(const SessaoCaixa& Sessao, const QString& Cliente);
void CarregaPagamentoCliente(const QString& Cliente);
extern QString FormaPagamentoCliente;
// Whether the form of payment, as the company has it (its own row, else the
// row of no company), may be used in sales; tells why not.
bool TestaFormaPagamento(const QString& Descricao, const QString& Empresa);

// ---------------------------------------------------------------------------
// Prices and commission
// ---------------------------------------------------------------------------

// The time-of-day price of the product now; 0 when none applies.
double PrecoHoraItem(const QString& Codigo, const QString& Empresa);
double PrecoVendaItem(const QString& Cliente, const QString& Codigo, const QString& Empresa, double Preco,
                      const QString& Coluna, const QString& Restricao = QString());
// The price the rules give without the chooser (0 for a product not found).
double DefinePrecoItem(const QString& Preco, const QString& Cliente, const QString& Codigo, const QString& Empresa,
                       const QString& Coluna);
// A seller's commission on an item: none found, excluded ("0"), a percentage
// ("[" + the percentage) or a value per unit ("(" + the value); Texto is that
// text, Valor the number it carries.
struct ComissaoDoItem {
  enum Tipo { NaoAchada, Nenhuma, Percentual, PorUnidade } Tipo = NaoAchada;
  double Valor = 0;
  QString Texto;
};
ComissaoDoItem ComissaoItemLida(const QString& Vendedor, const QString& Codigo, const QString& Empresa);
QString ComissaoItem(const QString& Vendedor, const QString& Codigo, const QString& Empresa);
void MontaListaVendedores(const QString& Condicao);

// ---------------------------------------------------------------------------
// Taxes
// ---------------------------------------------------------------------------

// What a posting reads once: the rows that do not change while it runs (the
// company and its settings, its fiscal settings, the customer, the states, the
// tax codes, the products of the document), each read the first time a routine
// asks for it and kept for the following items. Built at the start of a
// posting (each run of it) and passed by reference to the tax routines below;
// never kept beyond the posting.
class LeituraFiscal {
public:
  LeituraFiscal();
  ~LeituraFiscal();
  LeituraFiscal(const LeituraFiscal&) = delete;
  LeituraFiscal& operator=(const LeituraFiscal&) = delete;
  // Reads the products of these codes, of every company, in one statement.
  void LeProdutos(const QStringList& Codigos);
  // Reads the tax codes (tributo) of these codes, of every company, in one statement.
  void LeTributos(const QStringList& Codigos);
  // The freight of the header a posting has just written itself, so that the
  // tax calculation need not read it back.
  void DefineFreteDoCabecalho(double Frete);
  // A product of those read (or read now): whether it exists, a column of it, and
  // a number column's number (null and no product are 0).
  bool ExisteProduto(const QString& Empresa, const QString& Codigo);
  QString Produto(const QString& Empresa, const QString& Codigo, const QString& Coluna);
  double NumeroProduto(const QString& Empresa, const QString& Codigo, const QString& Coluna);
  struct Dados;
  Dados& dados() const { return *d_; }

private:
  std::unique_ptr<Dados> d_;
};

// "[reducao](icms)" of a tax code, "[-](-)" when not registered.
QString DescricaoTributo(const QString& Empresa, const QString& Codigo);
// Whether tributo holds the tax code as DescricaoTributo finds it (any
// company's row of the code, or a Simples code typed without its origin, "102",
// as "0102"), read on Rede under a shared lock: inside a posting, a code another
// workstation deleted since the check is not found, one being deleted is waited
// for, and none is deleted until the posting ends.
bool TributoCadastradoNoLancamento(TZConnection* Rede, const QString& Codigo);
// The kind of tax ("tipotributo") of an item's ICMS code, of the company's own
// code row or else of any company's.
QString TipoTributoItem(const QString& Empresa, const QString& SitTrib, LeituraFiscal* Leitura = nullptr);
// The substitution base modality ("modbcst") of an item's ICMS code: the
// company's own code row's, else the first of any company's that has one.
QString ModBcStItem(const QString& Empresa, const QString& SitTrib, LeituraFiscal* Leitura = nullptr);
// The ICMS values of a product sold to (or bought from) Cliente under the movement
// type's name ("Venda", "Compra" ...), with the notices when Aviso; each value a
// number, none where the registers give none (LucroPresumido always none for
// "Orçamento"). The movement data module writes them into its item;
// CalculaIcmsItem into a sale item row.
struct IcmsItem {
  std::optional<double> IcmsSubstituicao, LucroPresumido, Icms, Mva, ReducaoBase;
};
IcmsItem ValoresIcmsItem(const QString& Empresa, const QString& Codigo, const QString& Cliente,
                         const QString& TipoMovimento, bool Aviso, LeituraFiscal* Leitura = nullptr);
void CalculaIcmsItem(const QString& Recno, const QString& Empresa, const QString& Codigo, const QString& Cliente,
                     const QString& TipoMovimento, bool Calcula, bool Aviso);
bool TemServicoBahia(const QString& Empresa, const QString& Numero);
// The customer's price column that CalculaIcmsItem read last.
extern QString ColunaPrecoCliente;

// Repairs the products' CEST codes: a filled code shorter than 7 digits gets
// leading zeros (in estoque and in tabcest); a product with an NCM and no valid
// CEST takes the 7-digit CEST that tabcest gives for its NCM, or loses a
// malformed one. Each change is logged ("Atualizado CEST"). Empresa and Codigo,
// when given, limit it to one company and product. It works on the session's
// shared database, its log rows naming the session's user and company.
void PreencheCest(const SessaoPrograma& Sessao, const QString& Empresa, const QString& Codigo);

// The classes of an item's ICMS code (sittrib): up to three characters a CST
// (its last two), more an origin and CSOSN (its last three); any other code is
// in no class. CstSomaIcms: its base and value count into the ICMS totals (CST
// 00 10 20 40 41 50 51 70 90, CSOSN 101 201 202 900); CstTemSubstituicao: it
// carries substitution (10 30 70 90; 201 202 203 900); CstIcmsCobradoAnteriormente:
// charged earlier by substitution (60; 500).
bool CstSomaIcms(const QString& Codigo);
bool CstTemSubstituicao(const QString& Codigo);
bool CstIcmsCobradoAnteriormente(const QString& Codigo);
// An item's tax code as the notes read it: the CSOSN of a company in the Simples
// Nacional typed without its origin ("201") gets origin 0 ("0201"), as does the
// CST of a company of the normal regime ("60" is "060"); every other code is
// kept as stored. The classes above take a code read so.
QString CodigoTributarioDoRegime(const QString& Codigo, bool SimplesNacional);
// Whether a company's codes are read as CSOSN: the CRT its notes issue with is 1
// (saved in its fiscal settings, or its "Simples Nacional" box while none is).
bool RegimeDeCsosn(const QString& Empresa, TZConnection* Conexao, LeituraFiscal* Leitura = nullptr);

// The tax totals of a movement, as CalculaIcmsMovimento computed them.
struct TotaisImpostos {
  double TotalBaseIcms = 0, TotalIcms = 0, TotalBaseIcmsST = 0, TotalIcmsST = 0, TotalIpi = 0, TotalPis = 0,
         TotalCofins = 0, TotalPisST = 0, TotalCofinsST = 0;
  // A foreign supplier's purchase under the alternative import computation: the
  // sum of its items' import bases (their values with every import tax, the
  // ICMS included), the document's total in that computation; 0 otherwise.
  double TotalImportacaoAlternativa = 0;
};
// Computes and writes the ICMS of the movement's items and its header's totals;
// gives back the totals. Acrescimo and Importacao: the header's surcharge and
// import amounts.
TotaisImpostos CalculaIcmsMovimento(const QString& TabelaItens, const QString& Cliente, const QString& Empresa,
                                    const QString& Numero, double Acrescimo, double Importacao, const QString& Recno,
                                    TZConnection* Conexao = nullptr, LeituraFiscal* Leitura = nullptr);
// The same by the till's settings (the rounding method, metodoaproximacao, and the
// activities whose IPI enters the ICMS base); the form above reads the program's.
TotaisImpostos CalculaIcmsMovimento(const ConfiguracaoCaixa& Config, const QString& TabelaItens, const QString& Cliente,
                                    const QString& Empresa, const QString& Numero, double Acrescimo, double Importacao,
                                    const QString& Recno, TZConnection* Conexao = nullptr,
                                    LeituraFiscal* Leitura = nullptr);
// The columns of an item not yet written that its ICMS depends on, as the row
// will hold them (a row whose base the user set is not computed here).
struct ItemIcms {
  QString Codigo, Empresa, SitTrib, Tipo;
  double Total = 0, Icms = 0, IcmsSubstituicao = 0, ReducaoBase = 0, Mva = 0, VlIpi = 0;
};
// The ICMS of a movement's items computed before they are written, as
// CalculaIcmsMovimento computes it once they are (no freight of an item, the
// header's Frete, no surcharge nor import): each item's ValorBCIcms, ValorIcms,
// ValorBCIcmsST and ValorIcmsST, the header's, and the totals; so the rows and
// the header are written once with their final values.
struct IcmsDosItens {
  QList<QVariantList> Itens;
  QVariantList Cabecalho;
  TotaisImpostos Totais;
};
IcmsDosItens CalculaIcmsItens(const ConfiguracaoCaixa& Config, const QList<ItemIcms>& Itens, const QString& Cliente,
                              const QString& Empresa, double Frete, TZConnection* Conexao = nullptr,
                              LeituraFiscal* Leitura = nullptr);
void CalculaPisCofinsMovimento(const QString& Recno, const QString& Tipo, bool Recalcula);
// CalculaPisCofinsMovimento(Recno, Tipo, true) for many items of a movement, in
// their order, with the reads of the tax codes and products kept in Leitura (none:
// read for these items) and the rows written a hundred to a statement.
void CalculaPisCofinsMovimentos(const QStringList& Recnos, const QString& Tipo, LeituraFiscal* Leitura = nullptr);
// The PIS and COFINS columns of an item of product Codigo (sale codes, or the
// purchase codes when Compra) with its quantity and total, as the column and
// value pairs to write in this order (a later pair of a column replaces an
// earlier one); none when the product has no code registered.
QList<QPair<QString, QVariant>> ValoresPisCofinsItem(const QString& Empresa, const QString& Codigo, double Qtde,
                                                     double Total, bool Compra, LeituraFiscal* Leitura = nullptr);
// The service taxes of a header from its items (PIS, COFINS, IR and CSLL), after
// an item of a service is written.
void ImpostosServicoCabecalho(const QString& Itens, const QString& Cabecalho, const QString& Empresa,
                              const QString& Numero);
// The PIS and COFINS of lines whose total changed and nothing else (a discount
// spread over them), given with their totals before: a base by rate that was
// the line's total is its new total and its value that total's share, as a
// discount given on the line makes them; a base typed apart and a value per
// unit stay. The service taxes of their headers follow too.
void PisCofinsDoNovoTotal(const QString& Itens, const QString& Cabecalho,
                          const QList<std::pair<qint64, double>>& TotaisAntes, TZConnection* Conexao);
// The same for the document of a movement's type code (its tables chosen as
// CalculaPisCofinsMovimento chooses them): once every item of a posting is in.
void ImpostosServicoDoMovimento(const QString& Tipo, const QString& Empresa, const QString& Numero);
// Whether the company's product is a service (its taxes then go to the header).
bool ProdutoDeServico(const QString& Codigo, const QString& Empresa);
// After a document's item lines (Itens, its company and Numero) were copied
// whole under Novo, each line in its order: the copies' kit components name
// the copy of their kit line, and the grid rows of the lines (under either
// number), a sale's assembly rows and the lines' raw-material consumption the
// copy of their own line, so the document kept under Novo goes on with them.
void LigaLinhasCopiadas(TZConnection* Rede, const QString& Itens, const QString& Empresa, const QString& Numero,
                        const QString& Novo);
// The raw-material consumption of the line Linha of a document (Itens, Numero),
// an internal exit whose object is the number and the line, goes on with the
// line LinhaNova of the document Novo that carries the business on.
void PassaConsumoDaLinha(TZConnection* Rede, const QString& Itens, const QString& Numero, qint64 Linha,
                         const QString& Novo, qint64 LinhaNova);
// The delivery of a document (with its assembly) goes on with the business
// kept under Novo when the document's note is cancelled.
void PassaEntregaAoDocumento(TZConnection* Rede, const QString& Empresa, const QString& Numero, const QString& Novo);
// Whether a line that counts of the document (items table, company and number)
// is of a service: its header's service taxes are then those of all its lines.
bool DocumentoComServico(const QString& Itens, const QString& Empresa, const QString& Numero);
