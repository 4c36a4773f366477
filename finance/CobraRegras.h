#pragma once
// The rules of the debt collection screen without widgets: the debt filter
// (the panel's values in; the conditions with ":name" placeholders, their bound
// values and the readable description out), the ageing buckets, the days late
// and corrected value of a debt, the colours of the rows, and the instalment
// plan of a renegotiation.
//
// Every typed value travels as a bound parameter, so a quote filters by the
// quote. The occurrence criteria are EXISTS sub-queries, so a debtor with many
// occurrences is counted once and "Não Cobrado hoje" combines with them.
#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvCurrency.h"

struct ValoresFiltroCobranca {
  QString Cliente, Historico, Documento, Cheque, FormaPag, CustoPrincipal, CustoSecundario, Operador, Vendedor,
      Registro, Lote, Dias;
  QString MenorValor, MaiorValor;  // "Maior que" and "Menor que", as typed (decimal comma)
  // Dates as typed ("dd/mm/yyyy"); a text starting with a blank or "_" is empty.
  QString InicioPrevisto, FimPrevisto, InicioRealizado, FimRealizado, InicioEmissao, FimEmissao, DataRetorno,
      DataContato, DataConclusao;
  bool Perdido = false, Vencido = true, NaoCobrado = false, F01 = false;
  QStringList Empresas;  // the ticked companies
  // The companies a limited user may see (empty for a user who sees them all): with
  // none ticked the list still keeps to them.
  QStringList EmpresasPermitidas;
};

struct FiltroCobranca {
  QString Condicoes;  // the where clause, without "where"
  ParametrosSql Parametros;
  QString Descricao = QStringLiteral("Todo o Arquivo");
  QString DescricaoEmpresas;
  int Dias = 1;         // the days late as used (the panel shows it back)
  bool Vencido = true;  // the tick as used
  QString Recusa, CampoRecusado;
  bool Recusado() const { return !Recusa.isEmpty(); }
  // The texts of the listings' third title.
  QString Titulo() const { return Descricao + DescricaoEmpresas; }
};

// Hoje is the server's date; Apelido heads the refusals.
FiltroCobranca MontaFiltroCobranca(const ValoresFiltroCobranca& V, const QDate& Hoje, const QString& Apelido);

// The statements of a filter: the list ordered by Ordem (a column of recpag),
// and one row with the count, total and the four ageing buckets summed on
// the server.
QString SqlListaCobranca(const FiltroCobranca& F, const QString& Ordem);
QString SqlTotaisCobranca(const FiltroCobranca& F);
// The bucket limits the totals statement reads (":d30", ":d60", ":d90").
void ParametrosFaixas(ParametrosSql& P, const QDate& Hoje);

struct TotaisCobranca {
  int Registros = 0;
  Currency Total, Ate30, Maior30, Maior60, Maior90;
};
// " Até 30 = 1.234,56" and the others, as the toolbar panels show them.
QString TextoFaixa(int Faixa, Currency Valor);
// "Arquivo de Cobrança => n Registro(s) ( Total Débitos R$: 1.234,56 )".
QString LegendaCobranca(const TotaisCobranca& T);
// The order of a clicked column's field: the calculated Dias and Corrigido sort
// by due date, the customer's short name by customer.
QString OrdemDaColuna(const QString& Campo);

// Days late and corrected value: the fine once and the interest a simple daily
// rate; the customer's rates, or the defaults when both are 0.
int DiasAtraso(const QDate& Vencimento, const QDate& Hoje);
Currency CorrigeDebito(Currency Valor, int Dias, double Multa, double Juros, double MultaPadrao, double JurosPadrao);
// The corrected value a printed listing gives a debt (the accounts' layouts and
// the collection's synthetic listing): from the day after its due date the
// settings' fine and daily interest, whatever the customer's own terms and the
// list's filter; the value itself until then.
Currency CorrigidoImpresso(Currency Valor, int Dias, double MultaPadrao, double JurosPadrao);

struct CoresLinha {
  QColor Fundo, Texto;
};
// The colours of a debt cell: by age (45 days: $007DA8FF; 60 to 90: red;
// above 90: black), yellow when focused, aqua when marked over everything.
CoresLinha CorLinhaCobranca(int Dias, bool Marcado, bool Focado);
// An occurrence cell: concluded green over everything, focused yellow, odd
// record numbers light blue.
CoresLinha CorLinhaOcorrencia(int Recno, bool Concluida, bool Focado);

// The corrected debt with the charges and the discount of the payment panel.
Currency CorrigidoComEncargos(Currency Corrigido, double Encargos, Currency Desconto);

struct ParcelaPlano {
  QString Documento;
  QDate Vencimento;
  Currency Valor, ValorSemEncargos;
  QString Cheque, Banco;
  bool Entrada = false;
};
struct DadosPlano {
  Currency Corrigido;  // C: the corrected value with charges, less the discount
  Currency Divida;     // D: the original debt less the discount
  Currency Entrada;    // E
  QDate DataEntrada, PrimeiraParcela, Hoje;
  QString Parcelas;  // as typed
  double JurosDia = 0;
};
struct PlanoParcelamento {
  QList<ParcelaPlano> Linhas;
  Currency Total;
  QString Recusa, CampoRecusado;
  bool Recusado() const { return !Recusa.isEmpty(); }
};
PlanoParcelamento MontaPlano(const DadosPlano& D, const QString& Apelido);
// The due date of instalment k (1 = the first): the first's day, in the k-1th
// month after it, or that month's last day.
QDate VencimentoParcela(const QDate& Primeira, int k);

// The forum clause of the debt confession: the city of the settings when set.
QString ClausulaForo(const QString& CidadeEstado);
