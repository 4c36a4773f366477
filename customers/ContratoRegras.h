#pragma once
// The contract of a customer from one of the shop's four clause models: the
// list of models, the customer, the document of model 4 and the statements of
// the contract templates' datasets, every value bound. A document's
// instalments are the rows whose documento is its number or begins with the
// number and "-".
#include <QList>
#include <QString>
#include <QStringList>

#include "db/UntFuncoesSql_Lancamento.h"

class TZConnection;

// " 1 - " + name ... " 4 - " + name, " configure nome" for a blank name.
QStringList ItensContrato(TZConnection* Rede);
// The model of a list line: the first of "1 -" to "4 -" it holds (0 when none).
int ModeloDaLinhaContrato(const QString& Linha);

struct ClienteContrato {
  QString Recno, Cgc, Fantasia, Empresa;
  bool Achado = false;
};
ClienteContrato LeClienteContrato(const QString& Recno, TZConnection* Rede);

// "CGC" when the customer's cgc holds a digit, else "CPF".
QString DocumentoTerciarioContrato(const QString& Cgc);

// The customer's last sale number in the company (empty when none).
QString UltimoDocumentoContrato(const QString& Fantasia, const QString& Empresa, TZConnection* Rede);
struct VendaContrato {
  QString Empresa, Numero;
  bool Achado = false;
};
// The sale Numero of this customer in the company: each company numbers its
// own sales, so another company's sale of that number, like another
// customer's, is not found.
VendaContrato AchaDocumentoContrato(const QString& Numero, const QString& Fantasia, const QString& Empresa,
                                    TZConnection* Rede);

// The model's clause text and model 1's header kind.
QString ClausulasContrato(int Modelo, TZConnection* Rede);
QString CabecalhoContrato(TZConnection* Rede);

// The refusals before printing, after the logged user's name; empty when none.
QString RecusaClausulasContrato(int Modelo, const QString& Apelido);

struct ConsultaContrato {
  QString Sql;
  ParametrosSql Parametros;
};
// The template's datasets Frx01..: the model, the customer (the row the window
// was opened on: another company's customer may bear the trade name) and, for
// models 1 to 3, the customer's company (the settings' logo when it has none: the
// fourth entry); for model 4, the document's items, instalments and company.
QList<ConsultaContrato> ConsultasContrato(int Modelo, const ClienteContrato& Cliente, const VendaContrato& Doc);
