#pragma once
// The instalment book (carnê) of the account centre without its widgets: the
// four kinds and the form each prints on, the sale number of an instalment, the
// instalments a book takes, the pages of the configurable book two instalments
// each, the daily interest of a coupon and the clearing of the book's flags.
// Every value reaching SQL is bound.
#include <QDate>
#include <functional>
#include <QList>
#include <QString>
#include <QStringList>

#include "db/UntFuncoesSql_Lancamento.h"

class TZConnection;
struct SessaoPrograma;

// The list's kinds, in its order, and the form each prints on.
enum class FormaCarne {
  Fixo,          // standard pre-printed coupons, fields at fixed positions
  Configuravel,  // pre-printed coupons at the positions of the stored layout
  Completo,      // whole coupons with captions and boxes on blank paper
  CodigoBarras,  // the template with the customer's barcode
};
QStringList TiposCarne();
FormaCarne FormaDoCarne(const QString& Tipo);
// The printer choice is offered for every kind but the configurable one, which
// is always previewed because its layout is applied there.
bool CarneEscolheImpressora(FormaCarne Forma);

// The sale number of an instalment document: the part before the first "-F";
// empty when there is none.
QString VendaDoCarne(const QString& Documento);

struct ConsultaCarne {
  QString Sql;
  ParametrosSql Parametros;
};
// The customer's receivables of one sale issued on one date, by due date: the
// documents equal to the sale number or beginning with it and "-" (sale 12 does
// not take 123-F01), of the sale's company (Empresa, the workstation's: another
// company numbering its sales apart has a sale 12 of its own); an empty sale
// number takes every document of the date.
ConsultaCarne SelecaoCarneVenda(const QString& Fantasia, const QDate& Emissao, const QString& Venda,
                                const QString& Empresa);
// Every instalment of the customer flagged for the book (anexado "C"), of types
// 2 and 8: another customer's flags, set on another workstation, are not printed
// under this customer's name.
ConsultaCarne SelecaoCarneSinalizado(const QString& Fantasia);

struct ParcelaCarne {
  qint64 Recno = 0;
  QString Empresa, Cliente, Documento, Anexado;
  QDate Emissao, Vencimento;
  double Valor = 0;
};
QList<ParcelaCarne> LeParcelasCarne(const ConsultaCarne& C, TZConnection* Rede);

// The sale's total for the coupons: from venda when the document is a sale or
// a service order ("VN" or "OS"), else 0 (printed empty).
double TotalVendaCarne(const ParcelaCarne& Parcela, TZConnection* Rede);

// The workstation's table of the book's pages ("impcarne" + its number).
QString TabelaImpCarne(const SessaoPrograma& Sessao);
// Fills the workstation's table of pages Tabela (TabelaImpCarne; emptied first)
// on Conexao: one row per page, the first instalment in slots 1 and 2, the next
// in slots 3 and 4; an odd count leaves the last page's slots 3 and 4 empty.
// The rows written.
int PreencheImpCarne(const QList<ParcelaCarne>& Parcelas, const QString& Endereco, double Total,
                     const QString& Tabela, TZConnection* Conexao);
// The same with each slot's sale total read for its own instalment (the flagged
// instalments of a book may come from several sales).
int PreencheImpCarne(const QList<ParcelaCarne>& Parcelas, const QString& Endereco,
                     const std::function<double(const ParcelaCarne&)>& Total, const QString& Tabela,
                     TZConnection* Conexao);

// The daily late interest of a coupon: the value times the monthly rate (in
// percent) over the days of the due date's month; its text with 5 decimals.
double JurosDiarioCarne(double Valor, double JurosMora, const QDate& Vencimento);
QString TextoJurosCarne(double Juros);

// After a book printed with marks: the printed instalments flagged "C" lose the
// flag and leave the marks list.
void LimpaSinalCarne(const QList<ParcelaCarne>& Parcelas, TZConnection* Rede);
