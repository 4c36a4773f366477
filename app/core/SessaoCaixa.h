#pragma once
// The till's session: who works, for which company, at which workstation, as
// which system, and on which connections. One read-only value made when a till
// screen opens (or a test or benchmark starts), from what the login and the
// workstation's settings loaded (SessaoCaixaDoPrograma, pos/CxArq.h), and handed
// down the road of a sale: the till's data module is made over it (TCaixaDb),
// the item entry and its rules read it there, the payment gets it in its
// arguments (ArgumentosPagamento::Sessao), the posting through them, the receipt
// and the NFC-e as arguments. Nothing on that road reads the logged user, the
// workstation's company, its number or the program's connections from a global.
//
// The company is the workstation's when the session was made; a window that
// chooses another (Alt+E at the till, the information panel) gives the data
// module the new one (TCaixaDb::MudaEmpresa), which no sale has begun with yet.
#include <QString>

#include "app/core/FrmVariaveis.h"

class TZConnection;

struct SessaoCaixa {
  TLogin Login;          // the logged user
  QString Empresa;       // the workstation's company (its description)
  QString Maquina;       // the workstation's number ("" on a single workstation)
  QString TabelaConfig;  // the workstation's settings table (configgrl + number)
  QString SistemaAtivo;  // the system the program runs as ("Frente de Caixa", "Mercado", ...)
  QString Modulo;        // the module's name
  // The shared database; the workstation's own database holding the work
  // tables of the sale (items, header; Rede when it has none); the scratch
  // tables (serials typed, instalments; Rede when none).
  TZConnection* Rede = nullptr;
  TZConnection* Local = nullptr;
  TZConnection* Tmp = nullptr;

  const QString& Apelido() const { return Login.Apelido; }
  // A work table of this workstation: the prefix in lower case and the number
  // ("a0" without one), as the schema names them (itbalcao, tempserial ...).
  QString TabelaMaquina(const QString& Prefixo) const {
    const QString numero = Maquina.trimmed().toLower();
    return Prefixo.toLower() + (numero.isEmpty() ? QStringLiteral("a0") : numero);
  }
};
