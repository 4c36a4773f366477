#pragma once
// Helpers of the table routines and of the table creator: the statements of the
// checks, probes that never end the program, seed rows, the symbol picture and the
// seed scripts of the update server. Only the schema module uses them.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

#include "db/CriadorTabelas.h"

class TZConnection;

namespace kvschema {

// The network connection of a routine: the one given, else Rede.
TZConnection* ConexaoRede(TZConnection* Conexao);
// This workstation's own database (Rede in cloud mode).
TZConnection* ConexaoLocal();

// A text as a quoted SQL literal.
QString Aspas(const QString& Texto);
// True for a plain name (letters, digits, "_") that may go into a statement.
bool NomeSimples(const QString& Nome);

// A statement of a check, run once; a failure goes to the activity log and, with
// Mostra, to the user too. True when it ran.
bool Sql(const QString& Sql, TZConnection* Conexao, bool Mostra = false);
// The same, tried a second time after a failure; a statement on a table that does
// not exist counts as done.
bool SqlRepete(const QString& Sql, TZConnection* Conexao, bool Mostra = false);
// A statement on this workstation's own database; a failure reaches the caller as
// an error (EDatabaseError).
void SqlLocal(const QString& Sql);
// The same, but a failure is shown (to the user that database's connection works
// for) and logged instead.
void SqlLocalMostra(const QString& Sql);
// The statement that makes the IBPT tax-burden table under the name Tabela.
QString SqlCriaIbptax(const QString& Tabela);
// Drops a table of the temporary database; a failure is logged.
bool ApagaTabelaTmp(const QString& Tabela);

// Probes that answer without showing anything and never end the program (a table
// that does not exist yet is simply not there).
bool Vazia(const QString& Tabela, const QString& Campo, TZConnection* Conexao);  // exists and holds no row
bool TemColuna(TZConnection* Conexao, const QString& Tabela, const QString& Coluna);
bool TemLinha(TZConnection* Conexao, const QString& Sql);
QString Valor(TZConnection* Conexao, const QString& Sql);       // first column of the first row
QStringList Linha(TZConnection* Conexao, const QString& Sql);   // the first row
QStringList Coluna(TZConnection* Conexao, const QString& Sql);  // the first column of every row
QList<QStringList> Linhas(TZConnection* Conexao, const QString& Sql);
// The statement that copies the rows of Origem chosen by Onde into Destino: every
// column both tables have but recno, with the expressions of Troca (column, SQL
// expression) in place of the stored values, the copies in the order of the rows'
// recno. The caller runs it in its posting.
QString SqlCopiaLinhas(TZConnection* Conexao, const QString& Origem, const QString& Destino, const QString& Onde,
                       const QList<std::pair<QString, QString>>& Troca);

// The rows of a select as texts (null as empty text); the error text, if any, in
// *Erro. While the server cannot be reached the user the connection works for
// (its Operador) is asked whether to go on.
// A conflict inside a transaction on Conexao is raised as it came, so that the
// transaction runs again whole.
QList<QStringList> LeSql(TZConnection* Conexao, const QString& Sql, QString* Erro = nullptr);
namespace teste {
// Makes the reads of LeSql fail on demand, as kv::teste::defineFalhaLancamento
// does for the statements of a posting: the function sees each select before it
// runs; a server error code other than 0 is raised for it. Empty: off.
void defineFalhaLeitura(std::function<int(const QString& Sql)> Falha);
}  // namespace teste
// Runs one statement directly; the error text, empty on success.
QString ExecutaDireto(TZConnection* Conexao, const QString& Sql);

// Seed rows of an empty table, in one statement: each row gives the values of
// Colunas ("a,b,c") in order, all as quoted texts. A failure is logged (and shown
// with Mostra) and leaves no row.
void Semeia(TZConnection* Conexao, const QString& Tabela, const QString& Colunas, const QList<QStringList>& Linhas,
            bool Mostra = false);
// Seed rows of an odontogram vocabulary: each description with the default dental
// symbol and, when given, the value of the same position in column valor.
void SemeiaSimbolos(TZConnection* Conexao, const QString& Tabela, const QStringList& Descricoes,
                    const QStringList& Valores = {});
// The default dental symbol: a 23 x 35 JPEG picture of a tooth.
QByteArray SimboloDental();
// The sixteen data-integrity problems the fiscal routines look for.
void SemeiaProblemasIntegridade(TZConnection* Conexao);

// Older tables take seven decimals in the tax columns mva and IcmsSubstituicao.
void AlteraTiposImposto(const QString& Tabela, TZConnection* Conexao);

// Mobile numbers written with ( ) blank - / \ or . are stored back as their
// digits alone (a number holding "ISENTO" stays as it is).
void SoNumerosCelular(TZConnection* Conexao, const QString& Tabela, const QString& Coluna);
// Its two steps: the rows to repair, as read (recno, the number, its digits),
// and the write of one, made only while the column still holds the number read.
struct CelularParaLimpar {
  QString Recno;
  QString Lido;
  QString Digitos;
};
QList<CelularParaLimpar> CelularesParaLimpar(TZConnection* Conexao, const QString& Tabela, const QString& Coluna);
void GravaCelularLimpo(TZConnection* Conexao, const QString& Tabela, const QString& Coluna,
                       const CelularParaLimpar& Celular);
// A name trimmed and without the characters that must not travel in statements.
QString LimpaNomeSql(const QString& Nome);

// Apelido + ", o arquivo (" + Nome + ") passa de " + Limite in MB + " MB, o
// tamanho máximo de um script: nada dele será executado nem gravado !!!".
QString TextoCodigoGrandeDemais(const QString& Apelido, const QString& Nome, qint64 Limite);
// The largest script read to be run.
constexpr qint64 MaiorScript = qint64(64) << 20;
// Reads the script at Caminho (named Nome) once, at most Limite bytes; nothing
// for a file that cannot be read or is larger (the user Apelido told, in
// TextoCodigoGrandeDemais's words).
std::optional<QByteArray> LeScriptLimitado(const QString& Apelido, const QString& Caminho, const QString& Nome,
                                           qint64 Limite = MaiorScript);

// Fills an empty table from a seed script of the update server ("natureza.txt"),
// kept in the program folder once fetched. The script runs only when its SHA-256
// is on the released list (the module's LiberaScriptSemente, which tells the
// user otherwise), only when every statement in it is an insert into that table,
// and all in one transaction: a failing statement leaves the table as it was
// (empty), to be tried again at the next check. True when the rows went in.
bool ExecutaScriptSemente(TZConnection* Conexao, const QString& Tabela, const QString& Arquivo);

// Older installations kept the settings of every module in one legacy row of
// configgr. Copies its non-empty values into the same-named columns of a module
// settings table (into its first row, or as its first row when it has none).
void CopiaConfiguracaoAntiga(TZConnection* Conexao, const QString& Tabela);
bool ExisteConfiguracaoAntiga(TZConnection* Conexao);

// Fills an empty cfblob with one row per option: from the older settings text of
// configgeral when it holds one, else from the network option catalogue given
// (Catalogo, lines as CatalogoConfigBase gives them) at the catalogue's defaults.
void PreencheOpcoesRede(TZConnection* Conexao, const QStringList& Catalogo);

// Column lists that tables of different areas share.
void CamposContat();       // contat, clipotcontato, revendacontato
void CamposIcExecutado();  // icexecutado, tempicexe
void CamposOpcoes();       // cfblob and the workstation option table cfgrlblob + number

}  // namespace kvschema
