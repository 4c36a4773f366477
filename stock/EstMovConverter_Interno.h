#pragma once
// What the units of the conversion and the cancellation share: the columns of
// a table, a row written from named values, rows copied from one table into
// another with some columns given, and the messages' shape.
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "db/UntFuncoesSql_Lancamento.h"
#include "stock/EstMovDb_Interno.h"

class TZConnection;
struct ConsultaMovimento;

namespace convmov {

using estmovdb::LeLinha;
using estmovdb::LeLinhas;
using estmovdb::LinhaLida;
using Valores = QList<QPair<QString, QVariant>>;

// Every company's rows of the products of Codigos (Colunas of them), in recno
// order, in one statement; and the key that finds a product of a company among
// them as the server's comparison does (case and trailing blanks aside).
// Trava: read under lock, inside the posting, for the balance checks that guard its writing.
QList<LinhaLida> ProdutosDosCodigos(TZConnection* Rede, const QStringList& Codigos, const QString& Colunas,
                                    bool Trava = false);
QString ChaveDoProduto(const QString& Empresa, const QString& Codigo);
// The columns of a table of the database (lower case), read once a run.
const QStringList& ColunasDe(TZConnection* Rede, const QString& Tabela);
// A row of Tabela from named values (those the table lacks are left out); its recno.
qint64 Insere(TZConnection* Rede, const QString& Tabela, const Valores& V);
// Rows of Tabela, each as Insere writes it (all of the same columns), a hundred
// to a statement, all numbered Numero; their recnos in their order.
QList<qint64> InsereLinhas(TZConnection* Rede, const QString& Tabela, const QList<Valores>& Linhas,
                           const QString& Numero);
// The rows of Origem that Condicao selects copied into Destino: every column
// both tables have (but recno) as it stands, the columns of Dados given their
// values instead. Condicao's placeholders are bound from Parametros.
void CopiaLinhas(TZConnection* Rede, const QString& Origem, const QString& Destino, const QString& Condicao,
                 const ParametrosSql& Parametros, const Valores& Dados);
// The server's date and time now, and its date.
QDateTime AgoraNoServidor(TZConnection* Rede);

// The rows of a movement screen's statement (its values bound).
QList<LinhaLida> itensDaOrigem(TZConnection* Rede, const ConsultaMovimento& Itens);
// What decides which of the source's lines (Numero) are converted and by how
// much: each line's recno, product, kind, quantity and marks (the part to
// convert, the line chosen, a quotation's attended quantity), in their order.
QString MarcasDosItens(const QList<LinhaLida>& Itens, const QString& Numero);
// A source line that is none of its goods: removed ("R") or given back in an
// exchange ("X"); it is neither converted nor counted.
bool LinhaSemValor(const LinhaLida& Item);
// A refusal told (title, kind).
void avisoConversao(const QString& Texto, const QString& Titulo = QStringLiteral("Atenção"),
                    const QString& Tipo = QStringLiteral("ERRO"));
}  // namespace convmov

// The item routines of the deletion the cancellation reuses (EstMovDb_Exclusao.cpp).

struct AutorLog;
namespace exclmov {
// A LIKE pattern that finds the texts beginning with Texto, whatever it holds.
QString comecaCom(const QString& Texto);
void excluiItemDoMovimento(TZConnection* Rede, const QString& Tabela, qint64 Recno, const QString& Modo,
                           const AutorLog& Autor);
void excluiDevolucao(TZConnection* Rede, const QString& NumeroDevolucao, const QString& Empresa,
                     const QString& NumeroVenda, const AutorLog& Autor);
// The stock rows and the units that the entry lines of Tabela ("d") meeting
// Condicao brought in, which their deletion takes back out.
QList<QPair<qint64, double>> unidadesDasEntradas(TZConnection* Rede, const QString& Tabela, const QString& Condicao,
                                                 const ParametrosSql& Parametros);
// The number of the first of Ligados (documents undone with another) whose
// items of TabelaItens still hold serials, empty when none; with Trava read on
// their lines held.
QString ligadoComSeriais(TZConnection* Rede, const QString& TabelaItens, const QList<estmovdb::LinhaLida>& Ligados,
                         bool Trava);
// Whether a document the posting takes along (Ligado: its recno, number and
// company in the headers' table Cabecalho) holds its fiscal note: an NF-e
// issued under its own company, or a sale's or order's fiscal number. Its
// header is read locked, so a note another workstation is storing is waited for.
bool notaDoLigadoEmitida(TZConnection* Rede, const estmovdb::LinhaLida& Ligado,
                         const QString& Cabecalho = QStringLiteral("venda"));
}  // namespace exclmov
