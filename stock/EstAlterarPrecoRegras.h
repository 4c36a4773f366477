#pragma once
// The four prices of a purchase item's product ("Alterar preço de Estoque"):
// the sale, resale, promotional and promotional resale prices, each shown as
// the shop's options make its column visible and, but for the sale price, the
// user's right allows; written by one update of the changed columns.
#include <QList>
#include <QString>

#include "stock/EstMovAuditoria.h"

struct SessaoMovimento;

namespace precoestoque {

struct PainelPreco {
  QString Painel, Edit, Coluna, Legenda;
  bool Visivel = false;
};
// The four panels in the window's order (sale, resale, promotion,
// promotional resale), with their captions and whether each shows.
QList<PainelPreco> PaineisPreco(const SessaoMovimento& S);
// The edit that takes the focus: the first visible of sale, promotion, resale;
// empty when none of those shows.
QString FocoInicial(const QList<PainelPreco>& Paineis);

// The product row (recno and the four prices) of a company's code; empty when none.
ValoresLinha LePrecos(const SessaoMovimento& S, const QString& Empresa, const QString& Codigo);
// The changed price columns written in one update; how many.
int GravaPrecos(const SessaoMovimento& S, const ValoresLinha& Antes, const ValoresLinha& Depois);

}  // namespace precoestoque
