#pragma once
// The text-file import of products, customers and suppliers without widgets:
// the layout a shop defines per register in the global settings (table
// migratxt: an optional "descartar[...]" line of prefixes to skip, then one
// line per column with its start and length), the settings page's entries,
// and the import of one fixed-column file into its table.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TZConnection;

namespace kv::importatxt {

// The three registers, by the name the lists show.
struct RegistroTxt {
  QString Nome;      // "Cliente", "Estoque", "Fornecedor"
  QString Tabela;    // cliente, estoque, fornec
  QString Coluna;    // the column of migratxt holding its layout
  QString Arquivo;   // the file under the program folder's txt folder
  QString Chave;     // the key column a record is found by
};
const QList<RegistroTxt>& RegistrosTxt();
// The register of that name (case ignored); nullptr when none.
const RegistroTxt* RegistroTxtDe(const QString& Nome);

// One column of a layout: its name in lower case, its 1-based start and its
// length in characters.
struct CampoTxt {
  QString Nome;
  int Inicio = 0;
  int Tamanho = 0;
};

// The entry of the settings page's list (and of a layout): "(" + name in lower
// case + ")", blanks up to 25 characters, "[Ini=" + three-digit start + " Fim="
// + three-digit length + "]".
QString EntradaCampo(const QString& Nome, int Inicio, int Tamanho);
// A layout line read back: the name between the first character and the first
// ")", the start from the three characters 5 past the "[", the length from the
// three 13 past it (0 when they are no number).
CampoTxt LeEntradaCampo(const QString& Linha);
// The prefixes' text of a layout ("" when it has no "descartar" line): what
// stands between the first "[" and the first "]", trimmed.
QString DescarteDoLayout(const QString& Layout);
// The layout text: the "descartar[...]" line when the prefixes are not empty,
// then the ticked entries as they read.
QString MontaLayout(const QString& Descarte, const QStringList& EntradasMarcadas);

// The settings page's list for a table's columns and its stored layout: each
// column but recno, in the table's order, its entry rebuilt from the layout and
// ticked when the layout names it, else the unset entry unticked.
struct EntradaPagina {
  QString Texto;
  bool Marcada = false;
};
QList<EntradaPagina> EntradasDaPagina(const QString& Layout, const QStringList& Colunas);
// The refusal of a start and a length typed on the settings page ("" when both
// may be stored), the user's name in front: not above zero, or above 999 (the
// entry holds three digits). Campo tells which one was refused (1 start,
// 2 length).
QString RecusaPosicoes(const QString& Usuario, qint64 Inicio, qint64 Tamanho, int* Campo = nullptr);

// The settings page's data: a table's column names in the table's order, the
// register's stored layout ("" when none) and its store (the single row of
// migratxt, made when the table has none; the other registers' layouts stay).
QStringList ColunasDaTabela(TZConnection* Conexao, const QString& Tabela);
QString LayoutGravado(TZConnection* Conexao, const RegistroTxt& Registro);
// Given Lido, the layout the screen read, only the fields the screen changed
// since (and its discard text, when changed) are written over the layout as
// stored; gives the layout as written.
QString GravaLayout(TZConnection* Conexao, const RegistroTxt& Registro, const QString& Layout,
                    const QString* Lido = nullptr);
// The stored layout Gravado with the changes Novo makes to Lido.
QString MesclaLayout(const QString& Lido, const QString& Novo, const QString& Gravado);

// A layout as the import reads it: the prefixes to skip, the columns in order
// and which of them holds the key (the first one when the layout names no key
// column). Erro is set for a layout the import refuses (more than 101 lines or
// prefixes, or no column line).
struct LayoutTxt {
  QStringList Descarte;
  QList<CampoTxt> Campos;
  int Chave = 0;
  QString Erro;
};
LayoutTxt LeLayout(const QString& Texto, const QString& ColunaChave);

// The file's text, its encoding told by the file: a byte-order mark (UTF-8,
// UTF-16 little or big endian), else UTF-8 when its bytes read as UTF-8, else
// Windows-1252 when no line of it reads as UTF-8 beyond plain ASCII. A file
// that mixes UTF-8 with bytes that are not, a UTF-16 file without its mark, and
// a line holding a control character (NUL and the like; a tab is kept) or a
// character that shows nothing or is no text (a format character, a
// default-ignorable code point such as the Hangul filler, a noncharacter, the
// line and paragraph separators) are refused, Erro naming the line and column.
// A DOS end-of-file mark (Ctrl+Z) at the very end is dropped.
struct TextoTxt {
  QString Texto;
  QString Erro;
};
TextoTxt TextoDoArquivo(const QByteArray& Bytes);
// The largest file the import reads (a register of another system's products,
// customers or suppliers is far smaller): a larger one is refused unread.
constexpr qint64 TamanhoMaximoTxt = qint64(128) << 20;
// The characters of a record from a 1-based start, no trimming ("" past its end).
QString Fatia(const QString& Registro, int Inicio, int Tamanho);
// A product's key: the first 11 characters with every blank turned to "0".
QString ChaveProduto(const QString& Fatia);

// The result of one file's import: the records read (skipped ones included),
// and the refusal (the whole file rolled back) naming the line.
struct ResultadoTxt {
  int Lidos = 0;
  QString Erro;
};
// Imports the file's text into the register's table on Conexao in one
// transaction: every non-blank line is a record; a record that begins with a
// prefix is skipped; the key finds the row to update (the first one), else a
// row with the register's defaults is added; each column of the layout takes
// its slice by its type (decimal and date numbers read as the shop types them,
// integers as whole numbers, the rest as text), as bound values; a number or a
// text that does not fit its column refuses the file, naming the line. After the
// file, the rows without a key are deleted. Contagem is told after every
// record read.
ResultadoTxt ImportaTexto(TZConnection* Conexao, const RegistroTxt& Registro, const LayoutTxt& Layout,
                          const QString& Texto, const std::function<void(int)>& Contagem = {});

// The run of the window's list: for "Estoque", "Cliente" and "Fornecedor" in
// this order, each when ticked, the layout read from migratxt and the file of
// the program folder's txt folder imported. A missing layout or file, or a
// refused file, stops the run with its message; what came before stays.
// Contagem is told 0 as each file's import begins, then after every record.
struct ExecucaoTxt {
  QStringList Importados;
  QString Erro;
  int Lidos = 0;
};
ExecucaoTxt ImportaMarcados(TZConnection* Conexao, const QStringList& Marcados, const QString& PastaPrograma,
                            const std::function<void(int)>& Contagem = {});

}  // namespace kv::importatxt
