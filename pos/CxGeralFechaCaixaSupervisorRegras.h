#pragma once
// The rules of the till-closing screen (pos/gui/CxGeralFechaCaixaSupervisor,
// TCxFechaCaixaSupervidor) without widgets: the differences of a form and of
// a closing, the locks, the operator's closing and the supervisor's check,
// the movement lists and the balance per form behind a closing, and its print.
//
// A closing (apurado) is open until the operator closes it (Fechamento), and
// closed until a supervisor checks it (Supervisao, OperadorSupervisor); its
// forms (apuradodet) are joined by company, till, operator and datahora equal
// to its inicioturno. Forms whose name holds "( - )" are withdrawals, compared
// by their absolute values.
#include <QList>
#include <QPair>
#include <functional>
#include <QString>
#include <QStringList>

#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"

class TZConnection;
struct SessaoPrograma;

// The difference of a form: system less counted (absolute values for a withdrawal).
double DiferencaForma(const QString& Forma, double ValorSistema, double ValorOperadora);
// The difference of a closing or mother row.
double DiferencaFechamento(double SaldoSistema, double SaldoOperadora);
// Whether the form grid is painted red (a difference beyond 3 either way).
bool DiferencaAlerta(double DiferencaValor);

// The refusals are addressed to the user (Apelido, the session's).
// The refusal of an edit of a closing; empty when it may be edited.
QString TravaFechamento(const QString& Apelido, bool ModoOperador, const QString& Fechamento,
                        const QString& Supervisao);
// The refusal, in the operator's mode, of a closing of another operator (the
// names compared as the database compares them); empty for the operator's own.
QString TravaOperador(const QString& Apelido, const QString& OperadorDaLinha, const QString& OperadorDoModo);
// The refusal of a field that may not be typed into.
QString TextoCampoCinza(const QString& Apelido);
// The refusal of a save or close of a closing that a count made again at
// another workstation replaced by a new one.
QString TextoFechamentoRefeito(const QString& Apelido);

// The statements of the screen's lists.
QString SqlNaoSupervisionados();
// The closings of a filter (CondicaoDoFiltroCaixa of company, operator, till and
// date), supervised ones included; the list not supervised without one.
QString SqlFiltroFechamentos(const QString& Condicao);
// Sorted by a column: of the closings, or of the mother rows.
QString SqlOrdemFechamentos(const QString& Condicao, const QString& Campo, bool Mae);
// The operator's mode: only the operator's own open closings, whatever the
// filter (which narrows them) and the column they are sorted by (none: the
// newest day first).
QString SqlFechamentosDoOperador(const QString& Operador, const QString& Condicao = {}, const QString& Campo = {});
QString SqlFormasFechamento(const QString& Empresa, const QString& Caixa, const QString& Operador,
                            const QString& InicioTurno);

// The postings and reads below run on the session's shared connection, its
// user told a refusal.
// The operator (or the supervisor on the operator's behalf) closes a closing:
// each form's difference, the closing's difference and Fechamento, in one
// posting. The locks are checked again on the row read for update: a closing
// supervised meanwhile, and, for the operator (Operador given), a closing of
// another operator or one already closed, is refused with nothing written, and
// so is one counted again meanwhile (its row gone); the refusal's text, empty
// when closed.
QString FechaFechamento(const SessaoPrograma& Sessao, const QString& Recno, const QString& DataHora,
                        const QString& Operador = {});
// The supervisor checks a closing, unless it was supervised or counted again
// meanwhile: the refusal's text then, with nothing written; empty when
// supervised.
QString SupervisionaFechamento(const SessaoPrograma& Sessao, const QString& Recno, const QString& DataHora,
                               const QString& Supervisor);
// The locks of a closing checked again on its row as the database holds it,
// before a closing or one of its forms is saved: what another workstation did
// meanwhile (closed, supervised or counted it again) refuses the save; Operador given in the
// operator's mode. Empty when it may be saved. Inside a posting its read holds
// the closing's row until the posting ends.
QString RecusaGravacaoFechamento(const SessaoPrograma& Sessao, const QString& Recno, const QString& Operador = {});
// The same for a form, its closing found by the form's own keys (company,
// till, operator and the period's start in its datahora), never by the row the
// list of closings shows: the list may have been read again without it.
QString RecusaGravacaoFormaFechamento(const SessaoPrograma& Sessao, const QString& Empresa, const QString& Caixa,
                                      const QString& OperadorDaForma, const QString& InicioTurno,
                                      const QString& Operador = {});

// A closing's or mother row's dataset, or their forms': each write runs in one
// posting that reads the closing's locks again (RecusaTravada, its reads
// locking the closing's row) before the row is written, so a closing another
// workstation closed, supervised or built anew between the check before the
// post and the write takes nothing. A refusal is told (AvisaRecusa), nothing
// is written and the row stays in edit.
class TFechamentoConferido : public TZQuery {
public:
  using TZQuery::TZQuery;
  std::function<QString()> RecusaTravada;
  std::function<void(const QString&)> AvisaRecusa;

protected:
  qint64 InternalWrite(const RowChange& c) override;
  // A row deleted (a closing's form) is checked as a write is.
  void InternalDeleteRow(const RowChange& c) override;

private:
  // The refusal of the change once made again inside the write, with the
  // closing's row locked; empty when the change was made.
  QString conferido(const std::function<void()>& Muda);
};

// Where the movements behind a row come from: an operator closing, a mother
// row of a company, or a "TOTAL" mother row (the span alone). Dates as SQL
// date-time texts 'yyyy-mm-dd hh:mm:ss' without quotes.
struct ContextoFechamento {
  enum Tipo { Operador, Mae, Total } tipo = Operador;
  QString Empresa, Caixa, Operador_, Inicio, Fim;
};
// The movement lists of the bottom bar.
enum class ListaMovimentos { Entradas, Retiradas, Trocas, Forma };
QString TituloLista(ListaMovimentos Lista);
// A list's statement with its values bound by name.
struct ConsultaFechamento {
  QString Sql;
  ParametrosSql Parametros;
};
ConsultaFechamento SqlListaMovimentos(ListaMovimentos Lista, const ContextoFechamento& Contexto,
                                      const QString& Forma = {});
// The balance per form of the context's movements (the till's own movements
// and the opening balance under the form kept in Vendedor), smallest first;
// read on Rede.
ConsultaFechamento SqlSaldoPorForma(const ContextoFechamento& Contexto);
QList<QPair<QString, double>> SaldoPorForma(TZConnection* Rede, const ContextoFechamento& Contexto);

// The lines of a closing's print on the receipt printer.
struct ImpressaoFechamento {
  QString NomeEmpresa, Caixa, Operador, Emissao, Hora, InicioTurno, FimTurno, Abertura, Fechamento;
  double SaldoOperadora = 0;
  struct Forma {
    QString Nome;
    int Qtde = 0;
    double ValorOperadora = 0;
  };
  QList<Forma> Formas;
};
QStringList LinhasImpressaoFechamento(const ImpressaoFechamento& Dados, const QString& DataHora);
// The notice of a closing's print that did not reach the printer.
QString TextoFalhaImpressaoFechamento(const QString& Apelido, const QString& Motivo);
