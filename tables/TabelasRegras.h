#pragma once
// The rules of the lookup-table screen (TTabelasAdmin, tables/gui/Tabelas.h)
// without widgets: the catalogue of its openers (table, order, title, window mode,
// the rights of the editing buttons), what the opener's mode does, the caption,
// the window width, and the names the opening by table name knows.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "tables/TabDbRegrasPostagem.h"

// What the opener hands to the set-up as its mode: its own argument, "M", or
// empty text.
enum class ModoAbridor { Argumento, M, Vazio };

// One toolbar button's state from an opener: taken from a right key, on, off, or
// left as the reset made it.
struct EstadoBotao {
  enum Tipo { Manter, Direito, Ligado, Desligado, Supervisor } tipo = Manter;
  QString Chave;
};

struct Abridor {
  QString Nome;      // "EditarSetor"
  QString Tabela;    // table of the generic dataset; empty for a dedicated one
  QString Ordem;     // "descricao" ("select * from " + Tabela + " order by " + Ordem)
  QString Sql;       // a statement of its own (when not table and order)
  QString Dedicado;  // the dedicated dataset (Departamento, ccustop ...)
  QString Titulo;
  ModoAbridor Modo = ModoAbridor::Argumento;
  // BtExcluir, BtIncluir, BtEditar, BtImprimir.
  EstadoBotao Excluir, Incluir, Alterar, Imprimir;
  bool Filtro = false;          // BtFiltro on
  bool Janela = false;          // window mode "max"
  bool MaximizaDepois = false;  // maximised after the set-up
  bool SemReset = false;        // does not reset the screen first
  bool SomenteLeitura = false;  // save and cancel off as well
  bool ConexaoLocal = false;    // the workstation's database (the shared one in cloud mode)
  QString NomeTabela() const { return Dedicado.isEmpty() ? Tabela : QString(); }
  // The statement the opener gives the generic dataset.
  QString Statement() const;
};

const std::vector<Abridor>& Abridores();
const Abridor* AbridorDe(const QString& Nome);

// ---- The set-up (DefineTabela)

// Whether the mode opens the data: empty text, "M", or a whole number above 0.
bool ModoAbreDados(const QString& Modo);
// Whether the screen is shown non-modally: empty text or a number above 0.
bool ModoNaoModal(const QString& Modo);
// " Titulo - N Registro(s)", or " Titulo" when the data is not opened.
QString LegendaTabela(const QString& Titulo, int Registros, bool Aberta);
// A caption that counts its rows ("... - 2 Registro(s)") with the count Registros;
// any other caption as it is.
QString RecontaLegenda(const QString& Legenda, int Registros);
// The window width: 40 + the widths of the visible columns + 40, at most the
// screen width less 30.
int LarguraTabela(const QList<int>& LargurasColunas, int LarguraTela);

// ---- Rows of one transport document (MDF-e, CT-e)

// What the opener of a document's child rows shows: its table, the statement
// limited to the owner (Dono: the parent row's id, the kind "MDFe" or "CTe", the
// loading/unloading flag or the destination) with the newest rows first, and the
// title. The id is written as a whole number and the texts as escaped literals,
// so no caller's text can change the statement. Empty Sql for a name that is not
// one of the nine openers.
struct AberturaVinculada {
  QString Tabela;
  QString Sql;
  QString Titulo;
};
AberturaVinculada AbridorVinculado(const QString& Nome, const DonoDocumento& Dono);

// ---- Opening by table name

// Whether the lower-cased name occurs in the text of the known-names list (a
// piece of a name or of two neighbouring names passes too; an empty name does not).
bool TabelaConhecida(const QString& Nome);
// The opener of a known table name ("setor" gives "EditarSetor"); empty for the
// names whose screen is not the lookup-table screen.
QString AbridorDaTabela(const QString& Nome);
// The union's record kinds of a document's history ("sindicatodocumento",
// "sindicatodespesa", "sindicatoprocesso", "sindicatojuridico",
// "sindicatolicitacao", "sindicatocomunicacao"): the record opener and its table.
struct RegistroSindicato {
  QString Abridor;
  QString Tabela;
};
std::optional<RegistroSindicato> RegistroDoHistorico(const QString& Tipo);
// The refusal of the right to see a table.
QString TextoSemDireitoTabela();

// ---- F3 pickers of the main grid on the generic dataset

// What F3 on a column of a table opens: the lookup table (on Banco), its listed
// columns, the condition (values of the row written as '<coluna>'), the column
// copied (into Destino, or into the selected column when empty), the title, the
// right handed to the lookup and whether the selection moves on afterwards.
struct SeletorF3 {
  QString Tabela;
  QStringList Colunas;  // the grid columns it serves (any case)
  QString TabelaBusca;
  QString Banco;
  QStringList Lista;
  QString Condicao;
  QString Copiada;
  QString Destino;
  QString Titulo;
  QString Direito;
  bool Proxima = false;
};
// The picker of a table's column (nullptr when F3 picks nothing there).
const SeletorF3* SeletorDaColuna(const QString& Tabela, const QString& Coluna);
// The condition with the row's values in place of '<coluna>' (each escaped and
// quoted; Valor gives a column's value).
QString CondicaoSeletor(const QString& Condicao, const std::function<QString(const QString&)>& Valor);

// ---- F3 pickers of the dedicated datasets and of the detail grid

// The picker of a column of a dedicated dataset (Intervencao, ccustop ...), looked
// up before the pickers of the generic dataset; nullptr when F3 picks nothing there.
const SeletorF3* SeletorDoDedicado(const QString& Dados, const QString& Coluna);
// The destination account of a rateio: the accounts tied to the destination
// centre in "prisec" when it has any, else the whole chart "ccustos".
SeletorF3 SeletorSecundarioRatiar(bool PrincipalTemPrisec);
// The picker of a column of the detail grid: Tabela is the detail's table
// (kitprima, estoquepreco ...) or "AuxPrisec" for the accounts of a result centre.
const SeletorF3* SeletorDoDetalhe(const QString& Tabela, const QString& Coluna);

// ---- The complementary page ("Dados Complementares")

// 52 slots in five rows: 0-10, 11-20, 21-30, 31-40, 41-51.
constexpr int SlotsComplementares = 52;
// The row (1 to 5) of a slot.
int LinhaComplementar(int Slot);
// The height of the page control: the row height times the lowest shown row plus
// one (a row for the tabs); with no row shown, 30 % of the window's height.
int AlturaPaginaComplementar(int UltimaLinha, int AlturaLinha, int AlturaJanela);
// The widths of one row's fields (Espaco pixels between two) fitted into
// Disponivel: unchanged when the row fits, else each narrowed in proportion,
// never below Minimo, so that the row does not widen the window past the screen.
QList<int> LargurasLinhaComplementar(const QList<int>& Larguras, int Espaco, int Disponivel, int Minimo);

// ---- Ordering by a grid title

struct OrdemTitulo {
  enum Acao {
    Reabre,   // open Sql (and keep the row)
    Nada,     // a calculated column that orders nothing
    SoCampo,  // only the order column changes (CampoOrdem)
    Recusa    // the column cannot order (Mensagem)
  } acao = Nada;
  QString Sql;
  QString Juncao;        // the join the statement needs (JuncaoTabela)
  QString CampoOrdem;    // empty: unchanged
  bool Destaca = false;  // the clicked title becomes the highlighted one
  QString Mensagem;
};
// What a click on the title of Campo does. Tabela is the shown table (of the
// generic dataset's statement, or the lower-cased name of a dedicated dataset),
// Sql the shown statement, Calculado whether the column is a lookup or computed
// one, TemId whether the dataset has a field "id_" + Campo, Juncao the current
// join or filter. A column name is checked as an identifier (EKvErro otherwise).
OrdemTitulo OrdemPeloTitulo(const QString& Tabela, const QString& Sql, const QString& Campo, bool Calculado, bool TemId,
                            const QString& Juncao, bool Generico);
// The statement text before its first "order by" (any case); whole without one.
QString SemOrdem(const QString& Sql);
// The question asked when a title is clicked while a row is being edited.
QString PerguntaOrdemEmEdicao(const QString& Campo, const QString& Modo);

// ---- Grid painters

enum class Pintor { Basico, Saldo, Modulo, SysInt, PerfilBancoStr, Dental, Sindicato };
// The painter of a table (its name, or the dedicated dataset "Saldo").
Pintor PintorDaTabela(const QString& Tabela);

namespace cores {
constexpr unsigned Faixa = 0x00FFEFDF;
constexpr unsigned Selecao = 0x0000FFFF;
constexpr unsigned SoLeitura = 0x00C8C8C8;
constexpr unsigned ModuloOculto = 0x0000BBBB;
constexpr unsigned ModuloDesktop = 0x009DFF9D;
constexpr unsigned ModuloNuvem = 0x00FFFFB7;
constexpr unsigned ModuloWeb = 0x0059ACFF;
constexpr unsigned ModuloInativo = 0x006464FF;
constexpr unsigned Preto = 0x00000000;
constexpr unsigned Verde = 0x00008000;
constexpr unsigned Vermelho = 0x000000FF;
}  // namespace cores

// One cell of a painted grid: what a painter reads, and the brush and font colours
// it chooses (TColor values). -1 keeps the grid's own colour.
struct CelulaPintada {
  int Registro = 1;        // the row's record number
  bool Focada = false;     // selected and focused
  bool SoLeitura = false;  // the column's field is read-only
  QString Campo;           // the column's field name
  // The row's value of a field (any case).
  std::function<QString(const QString&)> Valor;
  std::function<double(const QString&)> Numero;
  qint64 Fundo = -1;
  qint64 Fonte = -1;
  int Margem = 0;           // pixels left free at the left of the text
  bool SemDesenho = false;  // nothing is drawn in the cell
};
// Applies the painter to the cell: stripes, selection and read-only, then the
// painter's own colours.
void PintaCelula(Pintor P, CelulaPintada& C);

// ---- The pages an opener asks for

struct PaginaMemo {
  QString Editor;  // DbMemo, DBMemo1 .. DBMemo5, DbWord1
  QString Coluna;
  QString Legenda;  // the page's caption (empty: the column's display label)
};
struct PaginasAbridor {
  QString Nome;
  std::vector<PaginaMemo> Memos;
  // The complementary slots, row by row (row 1 from slot 0, row 2 from 11 ...).
  std::vector<QStringList> Linhas;
  bool Complementar = false;   // builds the complementary page
  bool Direita = false;        // the pages stand at the right of the grid
  int Parte = 0;               // the pages' share of the window, in percent
  bool MemoAtiva = false;      // PgMemo the active page
  bool PrimeiraAtiva = false;  // the first page the active one
  bool WordAtiva = false;      // PgWord1 the active page
  int FonteComplemento = 0;    // the complementary rows' type size (0: as designed)
  bool ComplementoAtivo = false;  // PgComplemento the active page
  // The listing choice, in its sorted order, and the entry selected (-1: none).
  QStringList Listagens;
  int ListagemEscolhida = 0;
  // The organizer button shown, enabled by this right (empty: outright).
  bool Organizador = false;
  QString DireitoOrganizador;
  // A record opener: a mode other than empty opens only the row of the record
  // number it receives; SemModoNoFim hands the set-up empty text then.
  bool Registro = false;
  bool SemModoNoFim = false;
  // The union's DSST: its programmes below and its picture kept by path.
  bool ProgramasEFigura = false;
  // The pages' height in percent of the screen's (0: as the share gives it).
  int AlturaTela = 0;
  // The place among the pages the first rich-text page moves to (-1: where it stands).
  int PosicaoWord1 = -1;
};
const PaginasAbridor* PaginasDe(const QString& Abridor);

// The statement of a record opener on its table: the one row of the record
// number the database gave back for it (ExisteRegistro), none when it gave none.
// The number reaches the database only as a bound value (see the screen).
QString StatementDoRegistro(const QString& Tabela, const QString& RecnoEncontrado);
// The 52 complementary slots of the rows.
QStringList SlotsDasLinhas(const std::vector<QStringList>& Linhas);

// The picker of a kit's product column: the dental procedures when the column is
// not the product code (Procedimento), otherwise the products of the kinds the
// workstation's options list (Opcao tells whether an option is on), of the kit's
// company.
SeletorF3 SeletorDoKit(bool Procedimento, const std::function<bool(const QString&)>& Opcao, const QString& Empresa);
