#pragma once
// The rules of the F3 lookup dialog (common/gui/F3Sql, TF3AjudaSql) and of the
// F3 drop-down list (common/gui/F3Combo, TF3ComboSql) without widgets: the
// statements they open, the database a name picks, the layout of the lookup and
// its messages.
//
// What the user types is a search text: it is matched literally at the start
// of the column (its apostrophes, percent signs and underscores are only
// characters), so "D'Ávila" finds D'Ávila and nothing the user types changes
// the statement.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// The value of a "like" literal that matches texts beginning with Texto, without
// the apostrophes around it: Texto's own wildcard characters are escaped and
// "%" is appended; the result is escaped for SQL text as EscapaSql does.
QString InicioLikeSql(const QString& Texto);

// The title of a lookup or a drop-down list that was given none: what it lists,
// named by its table ("Cidades", "Formas de Pagamento"; the workstation's table
// of visible companies "Empresas"), else by the readable caption of the table's
// name (of the column when no table is named).
QString TituloListaF3(const QString& Tabela, const QString& Coluna);

// ---- The lookup dialog

enum class BancoF3 { Rede, Tmp, Local };
// "tmp" the temporary database; "rede" or "kelvorrede" the shared one; "local"
// or "kelvorlocal" the workstation's; any other name the shared one (any case).
BancoF3 BancoDaAjudaF3(const QString& Banco);

struct ConsultaAjudaF3 {
  QString Tabela;                  // lower case
  std::array<QString, 4> Colunas;  // search columns 1 to 4; 2 to 4 optional
  QString Oculta;                  // "tabela.coluna" selected and hidden, or empty
  QString Filtro;                  // " where ..." (may hold "order by" or "group by"), or empty
  QString Retorno;                 // the column transferred (an id under a list of names)

  // Column 1, then the other columns and the hidden one that are given, then the
  // return column when it is none of them (selected to be transferred, and hidden).
  QString ListaSelect() const;
  // The return column when ListaSelect adds it for the transfer alone; else empty.
  QString RetornoOculto() const;
  // The statement the dialog opens with (at most 50 rows).
  QString Principal() const;
  // The statement entering search box n (2 to 4) opens: every row.
  QString DaColuna(int n) const;
  // The statement of box n (1 to 4) when the box is empty and back-space is
  // pressed: the column's first 50 rows.
  QString Recarga(int n) const;
  // The statement of box n (1 to 4) searching Texto: at most 50 rows. In the
  // code of the tax situations three digits also find the code of origin 0
  // before them ("102" finds "0102"), the CSOSN as it is typed at the sale,
  // listed after the codes that begin with the digits as typed.
  QString Busca(int n, const QString& Texto) const;
  // The statement of the rows whose return column holds Valor exactly (the row
  // a target's value names), within the filter.
  QString DoRetorno(const QString& Valor) const;
};

// The text a search box holds once the typed character takes the place of its
// selection, or goes in at its cursor.
QString TextoAposTecla(const QString& Texto, int Cursor, int InicioSelecao, int TamanhoSelecao, QChar Tecla);

// The layout of the lookup for a base width (pixels) and the percentages of the
// columns.
struct LayoutAjudaF3 {
  int LarguraGrade = 0, LarguraPainel = 0, EsquerdaGrade = 0, LarguraBotao = 0;
};
LayoutAjudaF3 CalculaLayoutAjudaF3(int LarguraBase);
// The width of a grid column of a search column at Percentual of the base.
int LarguraColunaF3(int Percentual, int LarguraBase);
// The base the window is laid out on: the caller's, widened to hold the columns
// shown side by side (their percentages may add to more than the base) and never
// narrower than its title and four buttons need.
int LarguraJanelaAjudaF3(int LarguraBase, const QList<int>& PercentuaisMostrados);

// The notice of an empty table and of a target field that may not change.
QString TextoAjudaF3Vazia();
QString TextoCampoSomenteLeitura(const QString& Apelido, const QString& Rotulo);

// ---- The drop-down list

enum class BancoCombo { Rede, Tmp, Local, Nenhum };
// Equal to "tmp" the temporary database; containing "rede" the shared one;
// containing "local" the workstation's; otherwise none of its own (lower-cased).
BancoCombo BancoDoCombo(const QString& Banco);

struct ConsultaCombo {
  QString Tabela;       // lower case
  QString Coluna;       // listed, searched and located
  QString ColunaValor;  // optional: what a target field receives
  QString Filtro;       // " where ...", or a whole statement holding "union" with two "%" marks
  bool Distinto = false;

  // "select [distinct] coluna[,valor]"
  QString Select() const;
  // The opening list, at most 100 rows.
  QString Abertura() const;
  // Back-space in an empty edit line: the first 50 rows.
  QString Recarga() const;
  // The rows beginning with Texto: at most 50 (the union statement as it is,
  // with Texto at its two marks).
  QString Busca(const QString& Texto) const;
};
