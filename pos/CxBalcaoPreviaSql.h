#pragma once
// What the counter's preview, postings and capture share: statements with
// ":name" placeholders bound to their values, reads of a column of a dataset,
// the messages that begin with the user's name, and the work tables.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class TZConnection;
class TZQuery;
class TDataSet;

namespace balcao {

using Valores = QList<QPair<QString, QVariant>>;

// Opens Consulta with Sql on Conexao, its placeholders bound.
void Abre(TZQuery& Consulta, TZConnection* Conexao, const QString& Sql, const Valores& V = {});
// Whether the select finds a row.
bool Existe(TZConnection* Conexao, const QString& Sql, const Valores& V = {});
// Runs a statement (it joins the posting open on Conexao, or runs as its own).
void Executa(TZConnection* Conexao, const QString& Sql, const Valores& V = {});

// A column of the current row: text (dates dd/mm/yyyy, NULL empty), number.
QString Txt(const TDataSet& D, const QString& Campo);
double Num(const TDataSet& D, const QString& Campo);

// The name of the program's user followed by Texto, shown; a notice answers "NAO", a question "SIM" or "NAO".
QString Mensagem(const QString& Texto, const QString& Titulo = QStringLiteral("Atenção"),
                 const QString& Tipo = QStringLiteral("OK"));
bool Pergunta(const QString& Texto);

// The work tables of this workstation and their connections, as the program's
// session holds them (SessaoCaixaDoPrograma).
TZConnection* Local();      // items and header (local; shared in cloud mode)
TZConnection* Temporaria(); // instalments (temporary; shared in cloud mode)
TZConnection* Rede();
QString TabelaItens();
QString TabelaCabecalho();
QString TabelaPlano();

// A date as the server takes it ("yyyy-mm-dd") or NULL; from dd/mm/yyyy.
QVariant DataIso(const QString& DiaMesAno);

}  // namespace balcao
