#pragma once
// The stock adjustment list of a workstation (ajuste + machine) and what is done
// with it: rows typed, scanned, captured from the register or read from a data
// collector's count file; the posting that brings every balance, and the grid
// cells counted, to the count.
//
// The list and the grid cells captured for it (grademovimento + machine in the
// temporary database) are the list's durable store: they outlive the window and
// are emptied only by clearing, by a capture of all products and by a posting
// that committed.
//
// The routines take the session they work in: its workstation names the list
// and its cells, its connections hold the list, its user begins the messages and
// is the documents' operator. The products and the posting are on the stock
// routines' shared connection.
#include <QList>
#include <QString>
#include <functional>

#include "db/UntFuncoesSql_Lancamento.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "platform/KvCurrency.h"

class TZConnection;
struct SessaoPrograma;

// A message of the adjustment rules for the window to show: text, title, kind
// ("OK", "ERRO", or "?" for a question), and the control to focus afterwards
// (object name; empty: the list grid). No text: nothing to show.
struct AvisoAjuste {
  QString Texto;
  QString Titulo = QStringLiteral("Atenção");
  QString Tipo = QStringLiteral("OK");
  QString Foco = QString();
  bool Vazio() const { return Texto.isEmpty(); }
};

// The list of the session's workstation, its connection (Local; Rede in cloud mode), and
// the grid cells captured for it (on Rede, with the temporary database's
// prefix), made when missing.
QString TabelaAjuste(const SessaoPrograma& Sessao);
TZConnection* ConexaoAjuste(const SessaoPrograma& Sessao);
QString TabelaGradeAjuste(const SessaoPrograma& Sessao);
void PreparaTabelasAjuste(const SessaoPrograma& Sessao);

// One row of the list.
struct LinhaAjuste {
  qint64 Recno = 0;
  QString Codigo, Descricao, CodigoFornecedor, Unidade, Empresa;
  double SaldoDesejado = 0, SaldoAtual = 0;
  bool TemDiferenca = false;  // false: captured and never counted (empty difference)
  double SaldoDiferenca = 0;
  Currency Valor;
};
QList<LinhaAjuste> LinhasAjuste(const SessaoPrograma& Sessao, const QString& Ordem = QStringLiteral("Codigo"));
// Rows whose Recno lies between De and Ate (an empty bound is open).
QList<LinhaAjuste> LinhasAjusteFaixa(const SessaoPrograma& Sessao, const QString& De, const QString& Ate);
// The company of the list (of its first row), empty when the list is empty.
QString EmpresaAjuste(const SessaoPrograma& Sessao);

// The columns a title click may order by (the grid's fields); any other name
// keeps the list in code order.
QString OrdemAjuste(const QString& Campo);

// ---------------------------------------------------------------------------
// Rows typed in the grid
// ---------------------------------------------------------------------------

// The product a typed code names: its data, or the refusal (unknown, inactive).
struct ProdutoAjuste {
  QString Recno, Codigo, Descricao, CodigoFornecedor, Unidade;
  double Saldo = 0;
  Currency PrecoVenda;
  AvisoAjuste Aviso;  // a refusal: the row is not changed
  bool Achou() const { return Aviso.Vazio() && !Codigo.isEmpty(); }
};
ProdutoAjuste ProdutoPorCodigoAjuste(const SessaoPrograma& Sessao, const QString& Codigo, const QString& Empresa);
// A typed factory code: the product of that factory code, else the alternative
// reference's product (only when active).
ProdutoAjuste ProdutoPorFabricaAjuste(const SessaoPrograma& Sessao, const QString& Texto, const QString& Empresa);

// The refusals of a row before it is stored (no company, typed grey column,
// duplicate, unknown or inactive product); empty when it may be stored.
AvisoAjuste SemEmpresaAjuste(const SessaoPrograma& Sessao, const QString& Empresa);
AvisoAjuste ColunaCinzaAjuste(const SessaoPrograma& Sessao);
AvisoAjuste ColunaEmpresaAjuste(const SessaoPrograma& Sessao);
// Checks and stores the row (Recno 0: a new row, numbered after the highest);
// an empty description drops the row quietly (Descartada). On success the row's
// difference and value are filled in Linha. A product with grid cells and a
// desired balance above 0 calls AbreGrade first (the grid window, which writes
// the cells under the product code): false keeps the row unstored (in edit);
// true stores it with its cells moved to the list's grid work table.
struct GravacaoAjuste {
  AvisoAjuste Aviso;
  bool Descartada = false;
  bool Gravada = false;
  bool TemGrade = false;  // the product has grid cells and the desired balance is above 0
  QString RecnoProduto;
};
GravacaoAjuste GravaLinhaAjuste(const SessaoPrograma& Sessao, LinhaAjuste& Linha, const QString& EmpresaTela,
                                const std::function<bool(const LinhaAjuste&)>& AbreGrade = {});
// The cells the grid window wrote under the product code in grademovimento
// move to the list's grid work table (they are no movement until posted).
void GuardaGradeLinhaAjuste(const SessaoPrograma& Sessao, const QString& Codigo, const QString& Empresa);
// Deletes a row with its grid cells; clears the list with its cells.
void ExcluiLinhaAjuste(const SessaoPrograma& Sessao, const LinhaAjuste& Linha);
void LimpaAjuste(const SessaoPrograma& Sessao);
// The company box may change only while the list is empty.
AvisoAjuste MudaEmpresaAjuste(const SessaoPrograma& Sessao);

// ---------------------------------------------------------------------------
// Scanning one unit at a time
// ---------------------------------------------------------------------------

struct LeituraAjuste {
  AvisoAjuste Aviso;
  QString Codigo;  // the product whose row the screen shows
};
LeituraAjuste LeCodigoAjuste(const SessaoPrograma& Sessao, const QString& Texto, const QString& Empresa);

// ---------------------------------------------------------------------------
// Capture from the register
// ---------------------------------------------------------------------------

struct FiltroCapturaAjuste {
  QString Grupo, SubGrupo, Fornecedor, Descricao;
};
// " fornecedor='x' and grupo='y' ..." with the typed values escaped; empty when
// nothing was typed.
QString CondicaoCapturaAjuste(const FiltroCapturaAjuste& F);
// The question before a capture.
AvisoAjuste PerguntaCapturaAjuste(const SessaoPrograma& Sessao, const FiltroCapturaAjuste& F, const QString& Empresa);
// Adds the active products of the company (matching the filter; all of them
// after emptying the list when there is none) with desired balance 0 and an
// empty difference; the rows added. Progresso(done, total) as it goes.
int CapturaAjuste(const SessaoPrograma& Sessao, const FiltroCapturaAjuste& F, const QString& Empresa,
                  const std::function<void(int, int)>& Progresso = {});

// ---------------------------------------------------------------------------
// Search
// ---------------------------------------------------------------------------

struct BuscaAjuste {
  QString Numero, Codigo, Descricao, ItemInicial, ItemFinal;
};
// The row of the first filled criterion among Linhas (the grid's view), or the
// refusal; -1 with an empty refusal for an item range (the view is reopened).
struct ResultadoBuscaAjuste {
  int Linha = -1;
  AvisoAjuste Aviso;
  bool Faixa = false;
};
ResultadoBuscaAjuste BuscaLinhaAjuste(const SessaoPrograma& Sessao, const BuscaAjuste& B,
                                      const QList<LinhaAjuste>& Linhas);

// ---------------------------------------------------------------------------
// The count file
// ---------------------------------------------------------------------------

struct LayoutContagem {
  int CodigoPosicao = 1, CodigoComprimento = 14, QtdePosicao = 15, QtdeComprimento = 6;
};
// The layout of configgeral (a value not above 0 takes its default) and its
// save: of the texts typed, only the values that differ from the layout the
// panel showed (Lido) are written; a text that is no whole number from 1 to
// 999 is refused (the message, focused on its edit) with nothing written.
LayoutContagem LeLayoutContagem();
AvisoAjuste GravaLayoutContagem(const SessaoPrograma& Sessao, const LayoutContagem& Lido,
                                const QString& CodigoPosicao, const QString& CodigoComprimento,
                                const QString& QtdePosicao, const QString& QtdeComprimento);
// "txt/contagem.txt" under Pasta, found without regard to case; empty when none.
QString ArquivoContagem(const QString& Pasta);
// The fields of one line by the layout: the code as it stands and the quantity;
// QtdeValida false when the quantity field is not a whole number (blank, a
// fraction, a letter), as a data collector's misread would leave it.
struct LinhaContagem {
  QString Codigo;
  qint64 Qtde = 0;
  QString CampoQtde;
  bool QtdeValida = false;
};
LinhaContagem LeLinhaContagem(const QString& Linha, const LayoutContagem& L);
// Imports the count file into the list of Empresa; the messages of the lines
// skipped (codes not found, no code, a quantity that is not a whole number) in
// Avisos, each naming its line. Blank lines are no records. A missing file, or
// one above the ceiling of a text from outside (kv::kLimiteArquivoTexto, told
// with its size, nothing read): its message alone.
AvisoAjuste ImportaContagem(const SessaoPrograma& Sessao, const QString& Pasta, const QString& Empresa,
                            QStringList* Avisos = nullptr);

// ---------------------------------------------------------------------------
// Listings
// ---------------------------------------------------------------------------

enum class ListagemAjuste { Padrao, Falta, Sobra };
// One printed column: caption, field of the list, width, aligned right (with
// the number format Formato, none when empty).
struct ColunaListagemAjuste {
  QString Titulo, Campo;
  int Largura = 0;
  bool Direita = false;
  QString Formato = QStringLiteral("#,##0.00");
  bool Quebra = false;  // a long text wraps within the column
};
// A listing of the list for the generic list report: its title, the second title
// (the company's name when empty), the statement of its rows (on Conexao, the
// program's list connection when none; the list's own listings give theirs), the
// columns and the field summed at the foot.
// "Falta" lists the rows counted above their stock balance (difference > 0),
// "sobra" those below it; rows with no difference are in neither.
// Other listings of the stock screens use it too: the third title under the
// others, the statement's bound values, and the caption at the foot (with no
// field summed, nothing at the foot; ContaLinhas: the rows counted instead).
struct RelatorioAjuste {
  QString Titulo, TituloSecundario, TituloTerciario;
  QString Sql;
  ParametrosSql Parametros;
  TZConnection* Conexao = nullptr;
  QList<ColunaListagemAjuste> Colunas;
  QString CampoSoma = QStringLiteral("valor");
  QString RotuloSoma = QStringLiteral("Total...:");
  bool ContaLinhas = false;
};
// ItemInicial/ItemFinal: the item numbers typed in the search panel (a bound
// that is not a whole number is open). Encontrado: the scanning page is shown
// (the count column reads "Saldo Encontrado"). Moeda: the currency symbol.
// LinhasDaGrade: the item numbers of the rows the list grid shows, in its
// order; the standard listing with item numbers typed prints those rows so.
RelatorioAjuste MontaListagemAjuste(const SessaoPrograma& Sessao, ListagemAjuste Tipo,
                                    const QString& ItemInicial = QString(), const QString& ItemFinal = QString(),
                                    bool Encontrado = false, const QString& Moeda = QStringLiteral("R$"),
                                    const QList<qint64>& LinhasDaGrade = {});

// ---------------------------------------------------------------------------
// Posting
// ---------------------------------------------------------------------------

// Posts the list of Empresa as one posting on the shared database: the
// auxiliary customer, supplier and seller when missing; the internal entry
// ("EI", type 4, at purchase price) and exit ("SI", type 5, at sale price)
// documents with their balance changes; the grid documents ("GE" type I, "GS"
// type M) that bring to zero the cells of the products counted as zero and the
// captured cells to their count; the totals and the log lines. The entry and
// exit numbers are drawn just before; the grid cells are taken inside the
// posting and brought from their balance as stored then (a grid sale of
// another workstation meanwhile counted), and the grid documents numbered
// there. After the commit the list is emptied; a failure leaves the
// list and every table as they were (the numbers drawn are used up) and gives
// its message. The success message otherwise. Progresso(step, steps).
AvisoAjuste PostaAjuste(const SessaoPrograma& Sessao, const QString& Empresa,
                        const std::function<void(int, int)>& Progresso = {});
// The success message.
QString SucessoAjusteTexto(const QString& Usuario);
// Inside a posting of a captured list: the company's products of the codes,
// held to its end. One another workstation deleted since the capture (its line
// would be written with no balance moved) refuses the posting naming each.
void TravaProdutosCapturados(const QStringList& Codigos, const QString& Empresa);
// Inside a posting of a captured list: the next number of kind Tipo for
// Empresa, drawn on the posting's connection as Quem says. None to be had
// undoes the posting with the reason, told once it is undone: no window waits
// on the user while the posting holds the products.
QString NumeroNoLancamentoCapturado(const SorteioNumero& Quem, const QString& Empresa, const char* Tipo);
// Inside a posting: the company's products of the codes, held to its end; the
// codes it no longer has (deleted at another workstation), in their order.
QStringList TravaProdutosDaEmpresa(QStringList Codigos, const QString& Empresa, TZConnection* Conexao = nullptr);
