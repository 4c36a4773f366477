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
struct SessaoCaixa;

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

// The name of the session's user followed by Texto, shown; a notice answers "NAO", a question "SIM" or "NAO".
QString Mensagem(const SessaoCaixa& Sessao, const QString& Texto, const QString& Titulo = QStringLiteral("Atenção"),
                 const QString& Tipo = QStringLiteral("OK"));
bool Pergunta(const SessaoCaixa& Sessao, const QString& Texto);

// The work tables of the counter's workstation and their connections, as its
// session holds them.
TZConnection* Local(const SessaoCaixa& Sessao);       // items and header (local; shared in cloud mode)
TZConnection* Temporaria(const SessaoCaixa& Sessao);  // instalments (temporary; shared in cloud mode)
TZConnection* Rede(const SessaoCaixa& Sessao);
QString TabelaItens(const SessaoCaixa& Sessao);
QString TabelaCabecalho(const SessaoCaixa& Sessao);
QString TabelaPlano(const SessaoCaixa& Sessao);

// A date as the server takes it ("yyyy-mm-dd") or NULL; from dd/mm/yyyy, the
// day's or month's first place possibly blank (" 5/01/2027").
QVariant DataIso(const QString& DiaMesAno);

}  // namespace balcao
