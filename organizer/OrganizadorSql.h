#pragma once
// The rows of a statement with ":name" values bound, for the messaging module's
// rules.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class TZConnection;

using ValoresOrganizador = QList<QPair<QString, QVariant>>;
// Each row's columns as text. A failing statement raises EDatabaseError.
QList<QStringList> LinhasOrganizador(TZConnection* Rede, const QString& Sql, const ValoresOrganizador& Valores = {});

// The same user: both upper-cased without apostrophes, trimmed and equal ("ANA" is
// not "MARIANA"); never for an empty name.
bool MesmoUsuarioOrganizador(const QString& A, const QString& B);
// The names of List whose user row belongs to one of Setores, in the list's order;
// Sql selects the nicknames of the sector bound as ":setor".
QStringList UsuariosDosSetoresNaLista(TZConnection* Rede, const QString& Sql, const QStringList& Setores,
                                      const QStringList& Lista);
// Runs a statement with ":name" values bound; the number of rows it changed.
qint64 ExecutaOrganizador(TZConnection* Rede, const QString& Sql, const ValoresOrganizador& Valores = {});
// The user a posting hands an activity to, as the users' register holds him:
// his name as spelled there and his sector, read under a shared lock until the
// posting ends (a workstation deleting him meanwhile waits); empty when no user
// has that name.
QStringList UsuarioTravadoOrganizador(TZConnection* Rede, const QString& Apelido);
// The refusal of a responsible no user has (after the user's name Apelido).
QString ResponsavelNaoCadastradoOrganizador(const QString& Apelido, const QString& Responsavel);
// A priority an activity's posting writes, as the priorities table holds it now:
// true for a blank one or one found, read under a shared lock until the posting
// ends (a workstation deleting or renaming it meanwhile waits, and counts).
bool PrioridadeTravadaOrganizador(TZConnection* Rede, const QString& Prioridade);
// The refusal of a priority the table no longer has (without the user's name).
QString PrioridadeNaoCadastradaOrganizador(const QString& Prioridade);
