#pragma once
// The rules of the system information panel (pos/gui/GrInfo, TGeralInfoSistema)
// without widgets: the price column a sale starts with, the refusal to change it
// once items were entered, the companies and price names the combos offer and the
// database server's version.
#include <QString>
#include <QStringList>
#include <functional>

struct ConfiguracaoCaixa;
struct SessaoCaixa;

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
// The combo's items: "Todos" and the four price names of the settings.
QStringList TiposPrecoInfo(const ConfiguracaoCaixa& Config);
// The refusal of a price column change once the sale has items, told to Apelido.
QString TextoTipoPrecoRecusado(const QString& Apelido);
// The companies of the session's workstation (its visible-companies table).
QStringList EmpresasInfo(const SessaoCaixa& Sessao);
// The version of the session's database server ("-beta" removed).
QString VersaoBancoInfo(const SessaoCaixa& Sessao);
// Whether the sale in progress holds items (the session's item table).
bool VendaComItensInfo(const SessaoCaixa& Sessao);
