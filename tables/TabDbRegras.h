#pragma once
// The rules of the lookup-table data module (TTabela, tables/TabDb.h) as tables and
// plain functions: the previous-value slots, the defaults of a new row, the rename
// cascades that carry a changed description into every table naming it, the places
// a row in use is looked up before a delete, and the field-entry conversions.
//
// Tables and columns named here are fixed names of the schema; the values written
// into statements go through EntreAspas.
#include <QString>
#include <QStringList>
#include <optional>

#include "common/core/NumeroDigitado.h"
#include <vector>

// ---- Previous-value slots

// The field whose value a table keeps when editing of its row begins (the field
// its rename rule compares); empty for a table without a slot.
QString CampoDaVaga(const QString& Tabela);

// ---- Defaults of a new row

// NumeroFigura: the next number of the column, or, while the table holds no row, the
// count of the program's own pictures of the list named in Literal (the rows number
// the pictures that follow the built-in ones).
enum class ValorPadrao { Literal, ProximoNumero, NumeroFigura, Apelido, Vendedor, Data, DataHora };
struct PadraoCampo {
  QString Campo;
  ValorPadrao Tipo = ValorPadrao::Literal;
  QString Literal;
  QString TabelaNumero;  // ProximoNumero: the table whose column is counted (empty: the row's table)
};
// The defaults of a new row of Tabela, in order.
std::vector<PadraoCampo> PadroesDaTabela(const QString& Tabela);

// ---- Rename cascades

struct AtualizacaoRenomeia {
  QString Tabela;
  QString Coluna;       // the column set
  QString ColunaTeste;  // the column compared with the old text (empty: Coluna)
};
struct PassoRenomeia {
  QString Progresso;  // shown before the statements; empty: none
  std::vector<AtualizacaoRenomeia> Atualizacoes;
  bool OcultaDepois = false;  // the alert panel is hidden after the step
};
struct RegraRenomeia {
  QString Tabela;
  QString Campo;  // the field compared with its slot
  std::vector<PassoRenomeia> Passos;
};
const std::vector<RegraRenomeia>& RegrasRenomeia();
const RegraRenomeia* RegraRenomeiaDe(const QString& Tabela);
// "update T set C='novo' where C2='antigo'".
QString SqlRenomeia(const AtualizacaoRenomeia& A, const QString& Antigo, const QString& Novo);

// The description rules of the dedicated datasets Convenio (planosaude) and
// ccustop (descricao): the field kept when editing begins and the steps of the
// cascade, in order.
QString CampoMantidoDedicado(const QString& Conjunto);
std::vector<PassoRenomeia> PassosDedicado(const QString& Conjunto);

// The defaults of a new row of a dedicated dataset (literals and next numbers).
std::vector<PadraoCampo> PadroesDedicado(const QString& Conjunto);
// The table a dedicated dataset reads and writes: its name in lower case, but
// for the DSST's programmes (SindicatoDstPrg), kept in sindicatodsstprg.
QString TabelaDoDedicado(const QString& Conjunto);

// ---- Delete rules

// A place where a row is looked up before it is deleted: the first row of
// Tabela whose ColunaChave equals the deleted row's CampoLinha refuses the delete
// with Mensagem (after the nickname when ComApelido). SoNaoVazio: only when the
// row's value is not empty.
struct UsoExclusao {
  QString Tabela;
  QString ColunaChave;
  QString CampoLinha;
  QString Mensagem;
  bool SoNaoVazio = false;
  bool ComApelido = true;
  QString CampoSelecionado;  // column the grid selects before the refusal (empty: none)
};
// The uses of a table's rows, in order (the general ones; the special rules of
// formapag, ccustos, unidade, indica and the detail lists are in TTabela).
std::vector<UsoExclusao> UsosDaTabela(const QString& Tabela);
// The columns of a row of Tabela that its delete rules read (to look for its
// uses, or to log what was deleted): a delete is refused when another
// workstation changed one of them since the list read the row. A column the
// program keeps up to date by itself (a user's last activity, a counter) is
// none of them and does not stop the delete.
QStringList ColunasLidasNaExclusao(const QString& Tabela);
// The columns of Tabela that hold a counter the program draws numbers from (an
// account's own number of its bank slips and the lot of its remittance files),
// lower case: one typed on the screen is written only over the value the screen
// read (ContadorMovidoNoLancamento).
QStringList ContadoresDaTabela(const QString& Tabela);

// The unit look-ups before a unit of measure is deleted, in order: the table,
// the columns shown, the message start.
struct UsoUnidade {
  QString Tabela;
  QStringList Colunas;
  QString Mensagem;
};
const std::vector<UsoUnidade>& UsosDaUnidade();

// The place a payable or receivable type names ("Contas a Pagar" ...); with
// ComPerdido also 8 "Fundos perdido"; empty for any other type.
QString LugarDoTipoRecpag(const QString& Tipo, bool ComPerdido = false);

// ---- Field-entry conversions (the OnSetText handlers of the data module)

// The text stored by each handler, or nullopt when the entry is refused (the
// handler then shows its notice). Numerico: 0 or no whole number ("1/5",
// "12.5") refuses; the number as text. Bombanome: two digits with leading zeros.
std::optional<QString> TextoNumericoCampo(const QString& Texto);
std::optional<QString> TextoBombaNome(const QString& Texto);
// ForcaDecimal: "" for a text starting with a blank, else 1.234,50 ("1234,5" and
// "1234.5" alike); a text that is no number is nullopt, its reason in Recusa.
std::optional<QString> TextoForcaDecimal(const QString& Texto, NumeroDigitado* Recusa = nullptr);
// ExigePickup: the item of the pick list a typed text stands for, as the column
// stores it (the item equal to the text, else the first one it begins, letter
// case and accents aside: "din" is "DINHEIRO", "visa" "VISANET"); nullopt when
// no item fits ("ELO" only inside "CIELO"). An empty text is the empty value.
std::optional<QString> OpcaoDaLista(const QString& Texto, const QStringList& Lista);
// A text found inside a literal ("repique,contra vale" holds "vale"); an empty
// text never is.
bool DentroDe(const QString& Valor, const QString& Permitidos);
// A fixed-choice value: one of the options of a literal, whole. A literal with
// commas lists its options between them ("sim ou não , nota", "L,A,D"), any
// other one is its letters (" SN": S, N or a single blank). "SN", "," or "sim"
// is none of them; an empty value neither.
bool OpcaoDe(const QString& Valor, const QString& Opcoes);
// The SPED register a statement of a shared register table lists ("E520" or
// "E530" of spedE520_E530, "1200" or "1210" of sped1200_1210), or "".
QString RegistroSpedDaConsulta(const QString& Sql);
