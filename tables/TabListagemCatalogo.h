#pragma once
// The column layouts of the lookup-table listings beyond the packed, kit, recipe
// and direct tables of TabListagemRegras: the module lists, the union tables,
// the pet-shop listings, the salary tables, the pump gauging, the Sintegra
// summary and the account balances, in portrait and the four in landscape.
#include <QString>

#include "tables/TabListagemRegras.h"

namespace tablist {

// Whether the listing prints on the landscape form.
bool ListagemPaisagem(const QString& Chave);
// The layout of one of these listing names (compared exactly); one without
// columns for any other name.
LayoutListagem LayoutDoCatalogo(const QString& Chave);

}  // namespace tablist
