#pragma once
// The CF-e SAT of a stored sale: the item taxes and tax burden, the building of the
// sale data from the stored rows, and the emission through the SAT component with
// the authorised CF-e stored in DanfeCFe, the sale stamped and the extract printed.
// Without widgets: the SAT window passes its work (the component, the configuration,
// where its log and texts go) and shows what the work holds.
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>

#include "common/SessaoPrograma.h"
#include "fiscal/sat/SatConfiguracao.h"
#include "fiscal/sat/dfeCFe.h"

class TKvSAT;
class TZConnection;
struct AutorLog;
namespace nfce {
struct LeitorIBPTax;
}

// One emission's work: what the SAT window holds while it runs.
struct TrabalhoSat {
  TrabalhoSat(TKvSAT& s, SessaoPrograma sessao) : Sat(s), Sessao(std::move(sessao)) {}
  TKvSAT& Sat;
  // The session the work runs in: the user its messages and log rows name, its
  // company and module in those rows, and the shared database it reads and posts on.
  SessaoPrograma Sessao;
  ConfiguracaoSat Config;
  QString Empresa;
  QString VendaEnviar;  // the sale data to send (empty: the building stopped)
  QString Recebido;     // the authorised CF-e
  QString UltimaResposta;
  // One line of the work log.
  std::function<void(const QString&)> Log;
  // The extract settings the window copies into the extract before printing.
  std::function<void()> ConfigurarImpressao;
  void log(const QString& t) const {
    if (Log) Log(t);
  }
  // The author of the work's log rows: the session's user, company and module.
  AutorLog Autor() const;
};

// The columns of one sale item row (item table joined with the product) by name,
// in lower case: each column's value (a number column's number, a text's text).
using LinhaItemSat = QHash<QString, QVariant>;

// The default PIS and COFINS codes of the global settings, read on Rede.
struct PadroesPisCofins {
  QString Pis, Cofins;
};
PadroesPisCofins LePadroesPisCofins(TZConnection* Rede);

// Fills the item's tax groups and tax burden from its row (Tabela: the tax-burden
// table, null when none was loaded). False when the building must stop: a missing
// default code, a refused question or an invalid NCM (the message shown here,
// naming Apelido, the user of the work).
bool ImpostosItemCFe(const QString& Apelido, const LinhaItemSat& l, cfe::TDetCollectionItem& Item, TdfeRegTrib Regime,
                     const nfce::LeitorIBPTax* Tabela, const PadroesPisCofins& Padroes, const QString& Empresa);

// The payment means of a form of payment's type (upper-cased whole, accents too).
TdfeCodigoMP MeioPagamentoSat(const QString& TipoPagamento);

// Builds the sale data of the sale into Trabalho.VendaEnviar (or takes the stored
// ones) and records them in a new DanfeCFe row. CpfConsumidor: the consumer's
// document typed at the till, when any.
void MontarXMLVenda(TrabalhoSat& Trabalho, const QString& Tabela, const QString& Empresa, const QString& Numero,
                    const QString& Registro, const QString& CpfConsumidor = QString());

// The claim of a sale's CF-e while one workstation builds, sends and stores it:
// the server's named lock of the company and sale, held by Conexao until freed
// or the connection ends (however the program ends). False when another
// connection holds it.
bool ReservaEmissaoCFe(TZConnection* Conexao, const QString& Empresa, const QString& Numero);
void LiberaEmissaoCFe(TZConnection* Conexao, const QString& Empresa, const QString& Numero);

// Issues the sale's CF-e (sent now, or found authorised and printed again). True
// when the sale ends with an authorised CF-e. Errors of the component raise.
// Refused, nothing sent, while another workstation issues it; a CF-e another
// workstation stored first is kept, the one authorised here logged and the
// cashier told to cancel it.
bool EmitirCFe(TrabalhoSat& Trabalho, const QString& Tabela, const QString& Empresa, const QString& Numero,
               const QString& Registro = QString(), const QString& CpfConsumidor = QString());
