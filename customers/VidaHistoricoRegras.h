#pragma once
// The purchase history of a customer over a period, gathered into the
// workstation's work tables for the account centre's report: every sale,
// service order, order, return and dental treatment (of the live and of the
// archive tables) with its items and the instalments that paid for it.
//
// The instalments of a document are the rows whose documento is its number or
// begins with the number and "-" (the "-F01" suffixes): document 12 does not
// collect 123-F01. Every value reaches SQL as a bound parameter.
#include <QDate>
#include <QString>
#include <functional>

#include "platform/KvCurrency.h"

// Whether the receivable's documento belongs to the document numbered Numero.
bool ParcelaDoDocumentoVida(const QString& Documento, const QString& Numero);

// The work tables of this workstation the report reads.
struct TabelasHistoricoVida {
  QString Sangria, Moviment, FPagar, Receber;
};
TabelasHistoricoVida TabelasHistoricoDaMaquina();

// Adds the instalments of one document (number Numero, invoice NotaFiscal,
// may be empty) of the customer and company to the work tables: one
// tempreceber row each (grossed up by the form's administration fee), the
// form's row of tempformapagar, and the totals of the document's tempsangria
// row RecnoSangria. Read from recpag, else from the archive hstconta in
// payment-date order. Without a number, only documents of kind 0 to 4 and 6.
void AdicionaPagamentoVida(const TabelasHistoricoVida& T, const QString& Cliente, const QString& Numero,
                           const QString& NotaFiscal, const QString& Empresa, qint64 RecnoSangria,
                           const QString& TipoDocumento);

struct TotaisHistoricoVida {
  Currency Os = 0, Vendas = 0, Pedidos = 0, Devolucoes = 0, Orcamentos = 0, Tratamentos = 0;
  int Documentos = 0;
};

// "(Cliente=N)(Venda)(O.S.)(Ped.Cli.)(Data>=start)(Data<=end)".
QString SubtituloHistoricoVida(const QString& Cliente, const QDate& Inicio, const QDate& Fim);

// The whole gathering: the work tables emptied, then the dental treatments and
// the four passes over the document tables; Etapa is told each step (0 to 6)
// and Linha each row of the step (row, count). Ends with the "Total Geral" row
// of the forms of payment.
TotaisHistoricoVida MontaHistoricoVida(const TabelasHistoricoVida& T, const QString& Cliente, const QDate& Inicio,
                                       const QDate& Fim, const std::function<void(int)>& Etapa = {},
                                       const std::function<void(int, int)>& Linha = {});
