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
// The window width: 40 + the widths of the visible columns + 40, at most the
// screen width less 30.
int LarguraTabela(const QList<int>& LargurasColunas, int LarguraTela);

// ---- Opening by table name

// Whether the lower-cased name occurs in the text of the known-names list (a
// piece of a name or of two neighbouring names passes too; an empty name does not).
bool TabelaConhecida(const QString& Nome);
// The opener of a known table name ("setor" gives "EditarSetor"); empty for the
// names whose screen is not the lookup-table screen.
QString AbridorDaTabela(const QString& Nome);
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
