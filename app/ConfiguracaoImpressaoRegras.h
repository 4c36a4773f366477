#pragma once
// The rules of the settings pages that decide what the system prints
// (app/ConfiguracaoGlobal.h): the workshop's print layouts, the contract
// models' test preview and the captions of their pages. No widgets.
#include <QString>
#include <QStringList>

#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvDateTime.h"

namespace kv::config {

// The 26 print layouts the workshop may offer, in the order of their list; the
// enabled ones are stored one per line (an empty text enables them all).
const QStringList& LayoutsOficina();

// The first refusal of a contract preview of model 1 to 4, with the control to
// focus (the model's customer or clause editor); none when both are filled.
struct RecusaContrato {
  QString Mensagem;
  QString Controle;
};
RecusaContrato ConferePreviewContrato(int Modelo, const QString& Cliente, const QString& Clausulas);

// The customer's document kind: "CGC" when its cgc holds a digit, else "CPF".
QString DocumentoContrato(const QString& Cgc);
// The place and date under a contract: "Salvador, 05 de Março de 2024".
QString LocalDataContrato(const QString& Cidade, TDateTime Dia);

// The statements of a preview, values escaped: the model's row, the customer,
// the customer's last sale and (model 4) that sale's items, its instalments and
// the company, in the order of the template pool.
QString SqlModeloContrato(int Modelo);
// The customer binds :cliente (the typed trade name) and :empresa (the
// contract's company): that company's customer of the name, else the first
// entered of it, where another shop's namesake would sign the contract.
QString SqlClienteContrato();
QString SqlUltimaVendaContrato(const QString& Cliente);
// The sale's statements carry their values bound: the instalments are the sale's
// own (its number or number-Fnn), never those of a sale whose number begins with it.
struct ConsultaContrato {
  QString Sql;
  ParametrosSql Parametros;
};
QList<ConsultaContrato> SqlsVendaContrato(const QString& Empresa, const QString& Numero, const QString& Cliente);

// The caption of a model's page: "Contrato " + its name, or "Modelo contrato n"
// while it has none.
QString TituloPaginaContrato(int Modelo, const QString& Nome);

}  // namespace kv::config
