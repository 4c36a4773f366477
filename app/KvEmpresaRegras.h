#pragma once
// The rules of the company chooser "Escolher Empresa" (app/KvEmpresa.h): the
// companies offered, and the switch of a stored document with its items and
// the stock they moved to another company of the group. No widgets.
#include <QString>
#include <QStringList>

// The companies the logged user may see, each once, in order.
QStringList EmpresasDaEscolha();

// Moves the document Numero of EmpresaDocumento (header TabelaCabecalho, items
// TabelaDetalhe) to EmpresaEscolhida: every item's code must be in that
// company's stock register; then, in one posting, each item that took its stock
// from its own company gives it back there and takes it from the new one (the
// reverse for entry types), with the batch, grid cells and serials the item
// moved (the new company's lot, cell of the same descriptions and serial on
// hand; one it lacks refuses the switch), and the items, their grid and serial
// rows and the header take the new company.
// The header, the items and their products are read under lock inside that
// posting, so the switch carries what the document holds when it posts; a
// document found there with neither header nor items, or whose header left
// EmpresaDocumento since "Siga" read it, is refused.
// Empty when done; the refusal otherwise (nothing changed).
QString TrocaEmpresaDocumento(const QString& EmpresaDocumento, const QString& EmpresaEscolhida, const QString& Numero,
                              const QString& TabelaCabecalho, const QString& TabelaDetalhe);
