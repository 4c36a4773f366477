#pragma once
// The rules of the system information panel (pos/gui/GrInfo, TGeralInfoSistema)
// without widgets: the price column a sale starts with, the refusal to change it
// once items were entered, the companies and price names the combos offer and the
// database server's version.
#include <QString>
#include <QStringList>
#include <functional>

// The price column of the sale in progress as the panel opens: Indice 0 "Todos",
// 1 to 4 the four price columns; the combo is disabled when a column is fixed.
struct ColunaPrecoInfo {
  int Indice = 0;
  bool Habilitado = true;
};
// ColunaVenda: the sale's index ("" when none yet); ColunaCliente: the client's
// default column, read only when the sale has none; TipoPrecoAplicar: the
// workstation setting ("" or "1": all; the lowest of "2".."5": columns 1 to 4, fixed).
ColunaPrecoInfo ColunaPrecoInicialInfo(const QString& ColunaVenda, const std::function<QString()>& ColunaCliente,
                                       const QString& TipoPrecoAplicar);
// The combo's items: "Todos" and the four configured price names.
QStringList TiposPrecoInfo();
// The refusal of a price column change once the sale has items.
QString TextoTipoPrecoRecusado();
// The companies of the workstation (its visible-companies table).
QStringList EmpresasInfo();
// The database server's version ("-beta" removed).
QString VersaoBancoInfo();
// Whether the sale in progress holds items (the workstation's item table).
bool VendaComItensInfo();
