#pragma once
// The rules of the operator's till closing (pos/gui/CxGeralFechaCaixaOperador,
// TCxFechaCaixaOperador) without widgets: the suggested period, and the count
// of the system's side of a period, stored as one apurado row and one
// apuradodet row per group, which the closing screen then shows to the
// operator.
//
// A period is the operator's movements on one till from the start minute to
// the end minute, the whole last minute included, but never past the moment
// of the count. A closing marks the movements it counts (ApuradoTurno, see
// db/FechamentoCaixaMarcas.h) in its own transaction, so every movement falls
// in exactly one closing whatever its second: one the closing before left
// unmarked (written in its span, committed after its count) is counted by the
// next closing of the till. The stored span keeps its seconds (inicioturno,
// fimturno): a period typed to start in the minute a closed one ended starts
// right after it, and a period that shares any moment with a closed one is
// refused. Cancelled sales ("CV -" and "CV(" documents) and exchanges are
// left out; the change handed back ("( - ) Troco") is counted, as the till's
// balance counts it. The summary groups by form of money (the till's own
// movements keep it in Vendedor); the detailed closing keeps the sales per
// form of payment (the change with the cash it left in) and the opening
// balance, entries, withdrawals and cash drops in groups of their own. Groups
// are told apart as the database tells their rows apart.
#include <QDateTime>
#include <QString>
#include <functional>

class TZConnection;
struct SessaoPrograma;

// The period of a closing; dates dd/mm/yyyy, start and end dd/mm/yyyy hh:mm.
// Empresa names the rows written (empty: the session's company).
struct PeriodoFechamento {
  QString Data, Caixa, Operador, Inicio, Fim, Empresa;
};

// A moment as the till's edits hold it, "dd/mm/yyyy hh:mm" or with ":ss";
// invalid when the text is no such moment.
QDateTime MomentoDoPeriodo(const QString& Texto);
// The day of a period edit whose hours are left blank (a day picked from the
// calendar, or the working day the window presets), taken whole by the
// period's readers; invalid when the text holds a time or is no date.
QDate DiaSemHora(const QString& Texto);
// The end of a span typed to the minute as an SQL date-time holding its whole
// last minute ("17:59" reaches 17:59:59); a text with seconds stands as it is.
QString FimDoMinutoSql(const QString& Fim);
// One bound of a till report's period as an SQL condition: a bound typed to the
// minute takes the rows by their moment (Momento; the end's last minute whole),
// a bare date by their day (Dia). With SemMomentoPeloDia a row that carries no
// moment is taken by its day. An empty bound is no condition (empty text).
QString LimiteDoPeriodoSql(const QString& Dia, const QString& Momento, const QString& Limite, bool Fim,
                           bool SemMomentoPeloDia = false);
// The moment of a sale of the table (or alias) Venda for a till report's
// period: the one it was stored with, else that of its own till row (the till's
// return of an exchange is stored without one, its till row with it); null
// when it has neither, and the sale then goes by its day.
QString MomentoDaVendaSql(const QString& Venda = QStringLiteral("venda"));
// The SQL condition that a document of the table (or alias) Venda is the
// till's: a sale ("1"), a customer return ("7"), or one of them cancelled since
// ("C", whose Placa keeps the number it had: "VN-", "DV-", or the service or
// production order's "OS-" or "OP-" the till paid under). A cancelled consigned
// sale, rental, order, quotation or purchase, though marked "C" as well, is
// none of the till's.
QString DocumentoDoCaixaSql(const QString& Venda = QStringLiteral("venda"));
// The SQL condition that a cancelled document of the table (or alias) Venda was
// one of the till's sales (its Placa "VN-", "OS-" or "OP-"), or with
// ComDevolucoes also one of its customer returns ("DV-").
QString CanceladaDoCaixaSql(const QString& Venda, bool ComDevolucoes);
// A till report's whole period, each bound as LimiteDoPeriodoSql takes it: by
// the rows' moment when typed to the minute, else by their day.
QString PeriodoDoRelatorioSql(const QString& Dia, const QString& Momento, const QString& Inicio, const QString& Fim,
                              bool SemMomentoPeloDia = false);

// The SQL condition that leaves out the movements no closing counts.
QString ExclusoesFechamento();

// The window's period: today from 00:00 to now (Agora, dd/mm/yyyy hh:mm:ss);
// with Sugere (the network option "cxfechaoperadorsugerehorario") the span of
// the movements still to close, those no closed closing counted: after the end
// of the last closed period of the date, or, without one, of any date. Read on
// Conexao (the window's shared connection).
PeriodoFechamento PeriodoSugerido(TZConnection* Conexao, const QString& Data, const QString& Caixa,
                                  const QString& Operador, const QString& Agora, bool Sugere);

// The group a movement falls into.
QString GrupoFechamento(const QString& FormaPagamento, const QString& Vendedor, bool Resumido);

enum class ResultadoFechamento { Feito, PeriodoFechado, SemMovimentos };
// Counts the period on the session's shared connection: refuses a
// period sharing a moment with a closed one, discards the open ones it
// overlaps (and their marks), marks the movements it counts and writes the
// period's rows, all in one posting. Progresso gets
// the position and the number of movements.
ResultadoFechamento MontaFechamento(const SessaoPrograma& Sessao, const PeriodoFechamento& Periodo, bool Resumido,
                                    const std::function<void(int Posicao, int Maximo)>& Progresso = {});
// The refusals, addressed to the user.
QString TextoPeriodoFechado(const QString& Apelido);
QString TextoSemMovimentos(const QString& Apelido);

// The statement that lists the operator's open closings, newest first.
QString SqlFechamentosAbertos(const QString& Operador);
