#pragma once
// The A4 note of a stored movement (a sale, quotation, service order, dispatch,
// consignment, purchase and the other kinds) in the layouts the movement screen
// offers by name ("Nota Simples A4", "Nota Expedição", "Recibo" ...): the form is
// chosen and filled here and run through the Fortes runner.
#include <QString>

#include "platform/KvCurrency.h"

class TNotaSimplesA4;
struct SessaoMovimento;

// Prints the note: the pet note (reports/EstSai08.h) for the layout "Nota Simples
// A4" in the active system "Pet", the A4 note (reports/EstSai02.h) otherwise,
// filled by PreencheNotaSimplesA4 and run in the mode ("P" print, "G" and "E"
// export to the file name, otherwise preview), one copy, in the movement's
// session: its shared and work databases, its workstation's work tables, its
// company logo. Titulo is the title of
// the document the caller prints (the movement screen prepares it; empty when it
// has none). FormatoPreco is the display format of the unit prices.
void ImprimeNotaSimplesA4(const SessaoMovimento& Sessao, const QString& Tipo, const QString& Modelo,
                          const QString& Empresa, const QString& Numero, const QString& SistemaAtivo,
                          const QString& SqlItens, const QString& SqlFinanceiro, Currency TotalDevolvido,
                          Currency TotalConsignado, const QString& Atencao, const QString& Titulo, const QString& Modo,
                          const QString& NomeArquivo, const QString& FormatoPreco);

// Fills the A4 note of the document: its header, the columns of the layout, the
// items copied into the workstation's item work table (tempvendadet) with the
// layout's descriptions and quantities, the totals, weight and IPI, the title
// (Titulo; "Nota de Transporte" for the kind "Transportes"), the partner
// (customer, prospect, reseller or supplier), the payment lines and footer, and
// the receipt page of the layout "Recibo".
void PreencheNotaSimplesA4(const SessaoMovimento& Sessao, TNotaSimplesA4& Nota, const QString& Tipo,
                           const QString& Modelo, const QString& Empresa, const QString& Numero, const QString& Atencao,
                           const QString& Titulo, const QString& SqlItens, const QString& SqlFinanceiro,
                           Currency TotalDevolvido, Currency TotalConsignado);
