#pragma once
// What a save writes when several workstations edit one row: only the columns
// its user changed since the record was read (the record as read against the
// record as the user leaves it); and, against the row read again at save time,
// those of them that another workstation changed meanwhile to another value
// (the conflicts), which keep what the user typed and are told to him.
//
// A record is either a dataset, whose values as read are its fields' OldValue(),
// or plain column values (ValoresColunas) that a rule unit built when the screen
// loaded the record and builds again, with the same reader, at save time.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class TDataSet;

// One column's value (an invalid or null QVariant is NULL).
struct ValorColuna {
  QString Nome;
  QVariant Valor;
};
using ValoresColunas = QList<ValorColuna>;

// A column the user changed: its value as read and as he leaves it.
struct ColunaAlterada {
  QString Nome;
  QVariant Lido, Atual;
};
using ColunasAlteradas = QList<ColunaAlterada>;

// A column the user changed that another workstation changed too, to another
// value, after the record was read: as read, as the other one stored it, and as
// this user leaves it (what the save writes). Oculto: a secret or a picture,
// told without its values.
struct ConflitoColuna {
  QString Nome;
  QVariant Lido, Outro, Atual;
  bool Oculto = false;
};
using ConflitosColunas = QList<ConflitoColuna>;

// Whether two values of one column are the same: both NULL; numbers as numbers
// (20 and 20.0); dates, times and bytes as such; everything else by its text.
// A NULL is not an empty text nor 0.
bool MesmoValorColuna(const QVariant& A, const QVariant& B);

// The value of a column by name, case ignored (nullptr when the list lacks it).
const QVariant* ValorDaColuna(const ValoresColunas& Valores, const QString& Nome);

// The columns of Atual whose value is not the one in Lido (a column Lido lacks
// counts as changed), in Atual's order.
ColunasAlteradas AlteracoesDosValores(const ValoresColunas& Lido, const ValoresColunas& Atual);

// The data columns of the dataset's current row (no calculated or lookup field,
// none named in Ignorar, case ignored) as they stand now, and as they were read.
ValoresColunas ValoresAtuaisDoDataSet(const TDataSet& Dados, const QStringList& Ignorar = {});
ValoresColunas ValoresLidosDoDataSet(const TDataSet& Dados, const QStringList& Ignorar = {});

// The data columns the user changed since the row was read: Value() against
// OldValue(), or against Incorporados for the columns a save took over from the
// stored row (IncorporaGravado below).
ColunasAlteradas AlteracoesDoDataSet(const TDataSet& Dados, const QStringList& Ignorar = {},
                                     const QHash<QString, QVariant>& Incorporados = {});

// Among the changed columns, those that Gravado (the row read again at save
// time) holds with a value other than the one read and other than the user's.
// A column Gravado lacks is no conflict.
ConflitosColunas ConflitosDasAlteracoes(const ColunasAlteradas& Alteradas, const ValoresColunas& Gravado);

// What a save writes: the changed columns (Atual against Lido) that Gravado,
// the row as stored now, does not hold already; and, among them, the conflicts
// (ConflitosDasAlteracoes). With nothing read (a row new to the user) every
// column of Atual counts as changed and there is no conflict.
struct GravacaoDeColunas {
  ColunasAlteradas Colunas;
  ConflitosColunas Conflitos;
};
GravacaoDeColunas ColunasParaGravar(const ValoresColunas& Lido, const ValoresColunas& Atual,
                                    const ValoresColunas& Gravado);

// Takes into the row being edited what another workstation stored meanwhile in
// the columns this user left alone (Gravado against the values read), without
// running the fields' events, so the checks and the computed values of the
// save work on the row as it will be stored. Answers those columns and their
// values, by lower-case name, for AlteracoesDoDataSet: they are no change of
// this user's. The dataset must be in edit.
QHash<QString, QVariant> IncorporaGravado(TDataSet& Dados, const ValoresColunas& Gravado,
                                          const QStringList& Ignorar = {});

// A value as the notice and the log write it: dates dd/mm/yyyy, moments with
// the time, numbers with the decimal comma, NULL empty.
QString TextoValorColuna(const QVariant& V);

// The notice of the conflicts (empty when there is none), after the user's
// nickname: the record named, each column with its value as read, the other
// workstation's and the one kept.
QString TextoConflitosAlteracao(const QString& Apelido, const QString& Registro, const ConflitosColunas& Conflitos);
