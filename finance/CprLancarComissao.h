#pragma once
// Commission posting without widgets: the commission a seller earns on the
// document of a receivable, its defaults from the finance settings, the check
// that the seller has none on that document yet, and its posting as one row of
// recpag (kind 5, or 6 when paid).
#include <QDate>
#include <QString>

#include "finance/CprOperacoesRegras.h"

struct SessaoFinanceiro;

// The source row of the commission.
struct OrigemComissao {
  qint64 Recno = 0;
  QString Empresa, Documento;
  QDate Pagamento;
  Currency Base;  // its expected amount
  bool Arquivo = false;  // an archived entry (hstconta), numbered by the archive
};
// Reads the source row, from the archive with Arquivo (the accounts screen's
// archive view lists hstconta's rows by their own numbers, which name another
// receivable or none); Recno 0 when it is gone.
OrigemComissao LeOrigemComissao(const SessaoFinanceiro& S, qint64 Recno, bool Arquivo = false);

// A commission being prepared, as the dialog edits it.
struct ComissaoNova {
  QString Empresa, Documento, Cliente, CustoPrincipal, CustoSecundario, FormaPagamento, ClienteConta, Historico,
      NumeroDocumento, Conciliado;
  QString TipoLancamento = QStringLiteral("NORMAL");
  QDate Emissao, Vencimento, Pagamento;
  Currency Previsto;
  qint64 Origem = 0;  // the source row (0: none to hold against)
  bool OrigemArquivo = false;  // the source row is the archive's
};
// A new commission on the source: the finance defaults, launch type "NORMAL",
// the source's company and document, today's dates ("NÃO" reconciled when the
// source has a payment date).
ComissaoNova PreparaComissao(const SessaoFinanceiro& S, const OrigemComissao& O, const QDate& Hoje);
// The message when the seller has a commission on the document (Documento of
// Empresa) already (" já existe comissão para ..." after the user's name), empty
// when not.
QString ComissaoJaExiste(const SessaoFinanceiro& S, const QString& Vendedor, const QString& Empresa,
                         const QString& Documento);
// The checks (ConfereComissao) and then the row: kind 6 with the paid amount
// when there is a payment date, else kind 5 and 0. The source row is read again
// under lock inside the posting: one another workstation deleted, or whose
// expected amount is no longer Base (at the cent), refuses the commission with
// the reason (after the user's name). The seller's commission on
// the document is looked for again under lock inside the posting (another
// workstation may have posted it since the dialog checked): found, it refuses
// with ComissaoJaExiste's text. The refusal (empty when it was written); a
// failure of the statement raises EDatabaseError.
RecusaComissao GravaComissao(const SessaoFinanceiro& S, const ComissaoNova& C, Currency Base, const QDate& Hoje);
