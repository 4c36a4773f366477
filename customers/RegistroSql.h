#pragma once
// Small statements of the registers with bound values: the first row of a
// select, its first value, and the insert of a dataset's current record with an
// own number drawn under a lock.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class TDataSet;
class TZConnection;
class TZQuery;

// Sets a field of the record by name (nothing when the dataset has none), also
// one the screen shows read-only: the rules fill the numbers and dates the user
// may not type.
void PoeCampoRegistro(TDataSet* Dados, const QString& Campo, const QVariant& Valor);

using ValoresSql = QList<QPair<QString, QVariant>>;
// The first row of Sql (":name" placeholders bound from Valores), each column as
// text; empty when there is none.
QStringList LinhaSql(TZConnection* Rede, const QString& Sql, const ValoresSql& Valores);
// Its first value (empty when no row).
QString PrimeiroValorSql(TZConnection* Rede, const QString& Sql, const ValoresSql& Valores);
// Inserts the current record of Dados into Tabela with every stored field but
// recno, inside the caller's posting scope. ColunaNumero (the register's own
// number) keeps the record's value (drawn when the record was begun) when no
// row holds it, else takes one drawn from the register's counter; the record
// gets the number used. The new row's recno.
qint64 InsereRegistroSql(TDataSet* Dados, const QString& Tabela, const QString& ColunaNumero, TZConnection* Rede);

// Adds Valor (not blank) to a lookup table of one name per row whose column is
// named as the table (bairro, logradouro) when no row holds it: one statement
// that checks and inserts, reading the table under lock, so that two
// workstations adding the same new name at one moment store it once.
void AcrescentaNomeTabela(TZConnection* Rede, const QString& Tabela, const QString& Valor);

// Inside the caller's posting, once its row (Recno) is written: throws
// EDatabaseError with Recusa when another row of Tabela holds Valor in Coluna.
// The other rows are read under lock, so a row another workstation stored after
// this one's check before the posting counts, and two workstations storing the
// same name at once see each other (one waits for the other, or the posting is
// repeated).
void ExigeValorUnicoNoLancamento(TZConnection* Rede, const QString& Tabela, const QString& Coluna,
                                 const QString& Valor, qint64 Recno, const QString& Recusa);

// The delete of a register's row (by recno) in a posting of its own, its
// refusals checked there: the row is read under lock as stored now (another
// workstation may have renamed it since the list was read), Recusa tells from
// it why it must stay (its reads of the rows that name it are locking reads, so
// a reference stored meanwhile counts and one being stored is waited for), and
// only when nothing refuses do Junto (the rows that go with it) and the row's
// delete run. A row already gone counts as deleted.
struct ExclusaoRegistro {
  bool Excluido = false;
  QString Recusa;  // why it stays; nothing deleted
  QString Erro;    // a statement failed; nothing deleted
};
ExclusaoRegistro ExcluiRegistroConferido(TZConnection* Rede, const QString& Tabela, qint64 Recno,
                                         const std::function<QString(TZQuery& Gravado)>& Recusa,
                                         const std::function<void(TZQuery& Gravado)>& Junto = {});

// The digits of a CPF or CNPJ column as SQL: a register row keeps its document
// with a mask's literals (the register's own mask, the dotted form a supplier's
// XML is written with) or, written before the masks, as bare digits; all are the
// same document. Compare it with SoNumeros of the typed text.
QString DigitosDoDocumentoSql(const QString& Coluna);
