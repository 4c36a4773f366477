#pragma once
// The rules of the activity log viewer: the search built from the filter's fields
// (typed texts go to the server as bound values), the monthly log tables a period
// reads, and the gathering of the matching entries of every month into the
// viewer's result table.
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class TZConnection;
class TZQuery;

namespace kv::logatividades {

// The filter's fields as typed (dates as "dd/mm/yyyy hh:mm").
struct FiltroLog {
  QString Operacao, Usuario, Empresa, Texto, Sistema, Inicio, Fim;
};

// Which field stopped the search.
enum class CampoFiltro { Nenhum, Inicio, Fim };

struct BuscaLog {
  QString Condicao;                               // joined by " and ", with :placeholders
  QList<QPair<QString, QVariant>> Parametros;     // the placeholders' values
  QString Descricao;                              // "(Operação=Back)(Data>=...)" ...
  QDateTime Inicio, Fim;
  CampoFiltro CampoInvalido = CampoFiltro::Nenhum;
  QString Erro;                                   // the message naming the field
};
// The prefix filters (operation, user, company, system) match the start of the
// column, the text anywhere in the detail; both dates must be filled and valid.
BuscaLog MontaBuscaLog(const FiltroLog& Filtro);

// "lg" + mm + yyyy.
QString TabelaLogDoMes(int Mes, int Ano);
// The log tables of the months from the start's up to the last whose first moment
// lies in the period, the end minute whole (an end of 01/02 00:00 reads February's
// table for the entries of that minute).
QStringList TabelasDoPeriodo(const QDateTime& Inicio, const QDateTime& Fim);

// The operations table of the month for this workstation: "lg" + mm + yyyy + id.
QString TabelaOperacoes(const QString& LogAtual, const QString& Estacao);

// The columns of the current layout, in their order.
const QStringList& ColunasLog();

struct ResultadoLog {
  int Linhas = 0;
  QStringList Falhas;  // "<table>: <server's error>"
};
// Drops and makes the result table anew with the current log's structure, then
// copies into it the matching entries of each month of the search (a month
// without its table gives nothing; an older layout is copied by the columns it
// shares with the current one). Progresso is told each month's table.
ResultadoLog GeraResultadoLog(TZConnection* Conexao, const QString& Resultado, const QString& LogAtual,
                              const BuscaLog& Busca, const std::function<void(const QString&)>& Progresso = {});

// The grid's statements: after a search newest first ("data" desc) or by the
// sort column; "Cancelar" every row ascending; a title click the first 500.
enum class LeituraGrade { Busca, Todas, Titulo };
QString SqlGradeLog(const QString& Resultado, const QString& Coluna, LeituraGrade Leitura);

// The caption after a search: "<n> Evento(s)".
QString LegendaEventos(int Linhas);

}  // namespace kv::logatividades
