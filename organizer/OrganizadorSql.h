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
// Runs a statement with ":name" values bound; the number of rows it changed.
qint64 ExecutaOrganizador(TZConnection* Rede, const QString& Sql, const ValoresOrganizador& Valores = {});
