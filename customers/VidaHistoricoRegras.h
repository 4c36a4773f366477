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

struct SessaoPrograma;

// The LIKE pattern of the instalments' numbers that continue Numero with "-"
// (its own LIKE characters escaped).
QString PadraoParcelasDoDocumento(const QString& Numero);
// Whether the receivable's documento belongs to the document numbered Numero.
bool ParcelaDoDocumentoVida(const QString& Documento, const QString& Numero);

// The work tables of the session's workstation the report reads.
struct TabelasHistoricoVida {
  QString Sangria, Moviment, FPagar, Receber;
};
TabelasHistoricoVida TabelasHistoricoDaMaquina(const SessaoPrograma& Sessao);

struct TotaisHistoricoVida {
  Currency Os = 0, Vendas = 0, Pedidos = 0, Devolucoes = 0, Orcamentos = 0, Tratamentos = 0;
  int Documentos = 0;
};

// "(Cliente=N)(Venda)(O.S.)(Ped.Cli.)(Data>=start)(Data<=end)".
QString SubtituloHistoricoVida(const QString& Cliente, const QDate& Inicio, const QDate& Fim);

// The whole gathering: the work tables emptied, the customer's instalments of
// recpag and of the archive hstconta read once each, then the dental treatments
// and the four passes over the document tables, each reading its items in one
// statement, the work rows written a few hundred to a statement. A document's
// instalments come from recpag, else from hstconta in payment-date order, each
// grossed up by its form's administration fee; without a number, only
// documents of kind 0 to 4 and 6 have any. Etapa is told each step (0 to 6)
// and Linha each row of the step (row, count). Ends with the "Total Geral" row
// of the forms of payment. Read on the session's shared database, written on its
// work database.
TotaisHistoricoVida MontaHistoricoVida(const SessaoPrograma& Sessao, const TabelasHistoricoVida& T, const QString& Cliente, const QDate& Inicio,
                                       const QDate& Fim, const std::function<void(int)>& Etapa = {},
                                       const std::function<void(int, int)>& Linha = {});
