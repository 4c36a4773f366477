#pragma once
// The grid column catalogue of the lookup tables: for a table key, the settings of
// its columns (caption, width, place, visibility, read-only state, alignment,
// display format, edit mask and the data module's rules bound to them), the fields
// that the tables with calculated columns build themselves, and the order the
// columns take. The screen applies it (tables/gui/TabCatalogoGrade.h) after every
// opening, filter, title click and save, because a re-opened query rebuilds its
// columns with default settings.
//
// Settings are applied in the entry's own order. A position moves the column to
// that place of the dataset's column list and shifts the others, so a later column
// given the same place goes in front of the earlier one; columns the entry does not
// position keep the table's own order after the positioned ones.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/KvBancoCampo.h"

struct SessaoPrograma;

class TDataSet;
class TTabela;

// The text-entry handler of the data module a column is bound to.
enum class RegraTexto {
  Nenhuma,
  Maiusculas,
  PriMaiuscula,
  FirstUpper,
  BrancoNao,
  ExigePickup,
  UseF3,
  DataValida,
  DataHoraValida,
  SemApostrofo,
  BombanomeSetText,
  AuxGenkitPrimaqtdeSetText
};

enum class AlinhamentoColuna { Padrao, Centro, Direita };

// What the values the catalogue builds captions and conditions from: the currency
// symbol of the country, the configured price names, the running module and the
// production length option.
struct ContextoCatalogo {
  QString SimboloMoeda = QStringLiteral("R$");
  QString NomePrecoVenda, NomePrecoPromocao, NomePrecoRevenda;
  QString NomeModulo;
  bool ProducaoComprimento = false;
  // The program's global settings as loaded, the module the session runs.
  static ContextoCatalogo DaSessao(const SessaoPrograma& Sessao);
};

// One column setting, captions resolved.
struct ColunaCatalogo {
  QString Coluna;        // compared without regard to case
  bool Detalhe = false;  // a column of the detail dataset (AuxGen)
  QString Legenda;       // empty: the column's name
  int Largura = 0;       // display width in characters; 0 keeps the default
  int Posicao = -1;      // place in the dataset's column list; -1 keeps it
  bool Visivel = true;
  std::optional<bool> SomenteLeitura;  // unset: as the dataset gives it
  AlinhamentoColuna Alinhamento = AlinhamentoColuna::Padrao;
  QString Formato;  // display format
  QString Mascara;  // edit mask
  RegraTexto Regra = RegraTexto::Nenhuma;
  QString Validacao;  // validation handler of the data module
  QString Mudanca;    // change handler of the data module
};

// A field that an entry builds itself before the dataset is opened.
struct CampoCatalogo {
  QString Nome;
  bool Detalhe = false;
  TFieldType Tipo = ftString;
  int Tamanho = 0;
  bool Calculado = false;
  bool SomenteLeitura = false;  // set only when the field is built
};

struct EntradaCatalogo {
  QString Tabela;
  std::vector<ColunaCatalogo> Colunas;  // in the order they are applied
  std::vector<CampoCatalogo> Campos;    // empty for most tables
  QString Pintor;                       // the cell painter the entry installs ("DrawSysInt")
};

// The entry of a lower-case table key; none for a key the catalogue does not know.
std::optional<EntradaCatalogo> EntradaDoCatalogo(const QString& Tabela, const ContextoCatalogo& Contexto);
// The layouts set by column position on the SPED registers kept two to a table,
// chosen by the text of the statement: E520 ("|E520|") and E530 ("|E530|"),
// which the catalogue applies to a key without an entry, and 1200
// ("registro='1200'") and 1210 ("registro='1210'"), which their screens also get
// when they open. Colunas are the dataset's columns in their order; none for any
// other statement.
std::optional<EntradaCatalogo> LayoutSpedIpi(const QString& Sql, const QStringList& Colunas);
std::optional<EntradaCatalogo> LayoutSped1200(const QString& Sql, const QStringList& Colunas);
// Every key of the catalogue.
QStringList TabelasDoCatalogo();

// The column names of a dataset (in its own order) after the entry's positions of
// one dataset (main or detail) are applied. A named column the list lacks is skipped.
QStringList OrdemDasColunas(const QStringList& Colunas, const std::vector<ColunaCatalogo>& Ajustes, bool Detalhe);

// One column of a dataset as the catalogue leaves it.
struct ColunaFinal {
  QString Coluna;  // as the dataset names it
  int Posicao = 0;
  QString Legenda;
  int Largura = 0;  // 0: the type's default
  QString Mascara;
  QString Formato;
  bool SomenteLeitura = false;
  bool Visivel = true;
  AlinhamentoColuna Alinhamento = AlinhamentoColuna::Padrao;
};
// The columns of a dataset in the order the entry gives them, each with its
// settings (unnamed columns keep their defaults: visible, titled by their name).
std::vector<ColunaFinal> ColunasFinais(const QStringList& Colunas, const EntradaCatalogo& Entrada, bool Detalhe);
// Names of the entry's columns that the list lacks (for the log and the schema check).
QStringList ColunasAusentes(const QStringList& Colunas, const EntradaCatalogo& Entrada, bool Detalhe);

// ---- Applying to a dataset (no widgets)

// Builds the entry's fields on the closed dataset (main or detail ones); false when
// the entry has none for it.
bool CriaCamposCatalogo(TDataSet* Dados, const EntradaCatalogo& Entrada, bool Detalhe);
// Sets caption, width, visibility, read-only state, alignment, format, mask and the
// data module's handlers on the open dataset's fields. A column the dataset lacks
// is skipped with a log line. Returns the column order to show.
QStringList AplicaCamposCatalogo(TDataSet* Dados, TTabela* Modulo, const EntradaCatalogo& Entrada, bool Detalhe);
