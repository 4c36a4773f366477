#pragma once
// The table creator.
//
// Every table of the schema is declared in code: a table routine lists its columns
// with DefineCampo, in order, and calls CriaArquivoSql, which creates the table
// when it is missing or brings an existing one up to the list; then IndexaSql
// makes its indexes. Running the same routine again changes nothing.
//
// - A missing table is created by one statement holding every column. A first
//   column named recno becomes the auto-increment primary key; a table whose first
//   column has another name gets no key. The storage engine is MotorTabelas (the
//   server's default when it does not offer that one). When the server refuses the
//   statement, the table is made column by column, so that only the refused
//   columns stay out, each one reported.
// - An existing table is read once (its columns and indexes) and then changed by
//   one statement: missing columns are added at the end, text columns whose
//   declared size differs take the declared size, text and memo columns declared
//   as blob, longblob or text take that type. Columns that are no longer declared
//   stay; the precision of numbers and other types are never changed here (the
//   routines carry explicit upgrade steps for that, see AlteraTipoColuna). A text
//   column is never made narrower than the longest text it holds.
// - An index is made when the table lacks it or has it on other columns; an index
//   that is already as declared is left alone. Inside a table routine (see
//   kv::criador::Rotina) a new table gets its indexes in the statement that makes it.
//
// Database keys: "rede" the shop's shared database (through the connection given,
// else Rede), "tmp" this workstation's temporary database, "local" (or any other
// key) this workstation's own database, each through the connection given (a
// connection module's own, chosen by its caller), else the program's module's. In
// cloud mode everything goes to Rede.
//
// Failures are shown to the user in Portuguese and the routine goes on; nothing
// here ends the program.
#include <QAnyStringView>
#include <QList>
#include <QString>
#include <functional>

class TZConnection;

// Appends a column to the pending list: name, type ("int", "varchar", "double",
// "date", "blob" ...) and size text ("30", "16,4" or empty). Name and type are kept
// in lower case. Reinicia "S" (any case) empties the list first. The list holds at
// most 600 columns; further ones are ignored.
void DefineCampo(QAnyStringView Nome, QAnyStringView Tipo, QAnyStringView Tamanho = {}, QAnyStringView Reinicia = {},
                 QAnyStringView Livre = {});
// Empties the pending list.
void LimpaDefinicao();

// Creates the table from the pending list or brings an existing one up to it, in
// the database of Chave; empties the list. True when every statement succeeded.
bool CriaArquivoSql(const QString& Chave, const QString& Tabela, TZConnection* Conexao = nullptr);

// Makes the index Indice of Tabela on Colunas ("a,b,c"), replacing an index of
// that name on other columns. Colunas "primary" makes the primary key on the
// column named Indice. A failure is written to the activity log ("Indexa Sql").
void IndexaSql(const QString& Chave, const QString& Tabela, const QString& Indice, const QString& Colunas,
               TZConnection* Conexao = nullptr);

// Probes a column ("*" for the table): 2 when it can be read, 0 when the table
// does not exist, 1 for any other failure (a missing column among them).
int ExisteCampo(TZConnection* Conexao, const QString& Tabela, const QString& Coluna);
// True when the column exists with a type that starts with Prefixo ("double(16,7"...).
bool TipoColunaConfere(TZConnection* Conexao, const QString& Tabela, const QString& Coluna, const QString& Prefixo);

// Upgrade step of older databases: gives an existing column the type Tipo
// ("double(16,7)") when it has another one. Nothing when the column is missing or
// already of that type. A failure is logged. True when the column ends as Tipo.
bool AlteraTipoColuna(TZConnection* Conexao, const QString& Tabela, const QString& Coluna, const QString& Tipo);

// The connection a database key works on (see above).
TZConnection* ConexaoDaChave(const QString& Chave, TZConnection* Conexao = nullptr);

// Creates the shop database Banco and its temporary companion Banco + "tmp" on the
// server of Modelo when they are missing (utf8mb4). Banco must be a plain name
// (letters, digits, "_"). A failure is shown; true when both exist afterwards.
bool CriaBancoDados(TZConnection* Modelo, const QString& Banco);

// Makes Nova, when missing, with the columns, keys and indexes of Modelo, in one
// statement that names them all (not "create table ... like": a cluster that
// requires primary keys refuses that one, seeing no key in it). False, with the
// reason in *Erro, when it could not.
bool CriaTabelaComo(TZConnection* Conexao, const QString& Nova, const QString& Modelo, QString* Erro = nullptr);

// A table name of this workstation: the prefix followed by the workstation number
// in lower case ("a0" when none is set), such as "tempsaldoa3".
QString NomeTabelaMaquina(const QString& Prefixo);

namespace kv::criador {

// The declaration a table routine handed to the creator, as it was used.
struct Coluna {
  QString Nome;     // lower case
  QString Tipo;     // lower case
  QString Tamanho;  // as declared
  bool Texto = false;  // went into the table as TEXT, since the row has no room for it inside
};
struct Tabela {
  QString Banco;  // database the table went to
  QString Nome;   // lower case
  QList<Coluna> Colunas;
};
struct Indice {
  QString Banco;
  QString Tabela;
  QString Nome;
  QString Colunas;  // as declared
};

// Called with every declaration CriaArquivoSql and IndexaSql receive (tests check
// the server's tables against them). Empty functions switch the watch off.
using ObservadorTabela = std::function<void(const Tabela&)>;
using ObservadorIndice = std::function<void(const Indice&)>;
void defineObservadores(ObservadorTabela Tabelas, ObservadorIndice Indices);

// The progress window of a structuring run, when one is open: shows
// "Criando agora " or "Analisando agora " followed by the table and advances.
using Progresso = std::function<void(const QString& Texto, bool Avanca)>;
void defineProgresso(Progresso p);

// Open while a table routine runs (the structuring runs and the routine list open
// one around each routine). Inside it a missing table is not made at once: it is
// made when the routine has declared its indexes, by one statement that holds its
// columns, key and indexes, before the routine's next statement of any kind
// reaches the server, at its next table, or when the object goes. CriaArquivoSql
// then answers true; a failure is reported when the table is made, as it would
// have been at once. Inside it the tables of each database are listed once, and a
// table the list lacks is not read before it is made.
class Rotina {
public:
  Rotina();
  ~Rotina() noexcept(false);
  Rotina(const Rotina&) = delete;
  Rotina& operator=(const Rotina&) = delete;

private:
  int excecoes_;
};

// Open around a structuring run (the runs of the start open one each), and a
// table routine (see Rotina) all along. Inside it the columns and indexes of each
// database are read by one statement when first needed and compared in memory:
// a table that already is as declared is not read on its own; one that needs a
// change, or whose structure a statement of this thread changed since, is read
// on its own before it is changed, as outside a run. A table another thread or
// workstation makes during the run is found when its creation is refused.
class Rodada {
public:
  Rodada();
  ~Rodada() noexcept(false);
  Rodada(const Rodada&) = delete;
  Rodada& operator=(const Rodada&) = delete;

private:
  bool dona_;  // the outermost run of the thread: its reading goes with it
  Rotina rotina_;
};

}  // namespace kv::criador
