#pragma once
// Which rows belong to a document, as an SQL condition with the number bound.
#include <QString>

// The rows (financial entries, till rows, notes) named after a document: Coluna
// is the number bound to :Parametro itself, or that number, "-" and the suffix
// the program writes after it ("-F01" an instalment, "-FR" the freight to pay).
// A document whose number merely begins with it is not one of them, and a "%"
// or "_" in the number is matched as it stands.
QString CondicaoEntradasDoDocumento(const QString& Coluna, const QString& Parametro);
// The document's freight payable to its carrier: its number followed by "-FR".
// An entry the shop owes, so no payment or note of the document's customer.
QString FreteDoDocumento(const QString& Numero);
// Whether an entry of a document's list is its freight payable.
bool EntradaDeFrete(const QString& Documento);
// The same rule against the number an SQL expression gives (another table's
// column in a join or a subquery: "producao.numero").
QString CondicaoEntradasDaExpressao(const QString& Coluna, const QString& Numero);
// The same rule with the number written into the statement as a quoted literal,
// for the few statements that take no bound values (a work table made from a
// select): the number quoted and its "%", "_" and "!" matched as they stand.
QString CondicaoEntradasDoDocumentoLiteral(const QString& Coluna, const QString& Numero);
// The suffix an entry carries after its document's number, from its first
// "-F": "-F" and all the digits that follow ("-F01", "-F100": an instalment
// past the 99th keeps its whole number), or "-F" and the two characters after
// it when no digit follows ("-FR"); empty without "-F".
QString SufixoDaEntrada(const QString& Documento);
// The suffix from the position Inicio (from 0) of the document, where the
// number gives it by its length: "-F" and all the digits that follow when it
// begins so, otherwise the four characters there.
QString SufixoDaEntradaEm(const QString& Documento, qsizetype Inicio);
// The document an entry of the document numbered Numero takes under the new
// number Novo: Novo and all that follows Numero in it ("-F01", the remainder
// "-F01D" of a part payment, "-F0D01" of a distribution), so two entries of the
// document never meet under one name. Empty when the entry is not named after
// Numero, or when that name would pass the column's 20 characters: the caller
// then takes Novo and the entry's suffix.
QString DocumentoDaEntradaNoNovoNumero(const QString& Documento, const QString& Numero, const QString& Novo);
// The same rule in SQL over the entries of Numero (CondicaoEntradasDoDocumento):
// Coluna, Numero and Novo SQL expressions; Senao what the entry takes when the
// name would not fit.
QString ExpressaoDocumentoNoNovoNumero(const QString& Coluna, const QString& Numero, const QString& Novo,
                                       const QString& Senao);
// The same rule in SQL, for a statement that renames the entries in place:
// Posicao an SQL expression giving the suffix's position in Coluna (from 1, as
// "substring" counts; 0 gives empty).
QString ExpressaoSufixoDaEntradaEm(const QString& Coluna, const QString& Posicao);
