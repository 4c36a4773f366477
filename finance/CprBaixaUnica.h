#pragma once
// One cheque (or card payment) for several payables or commissions, without
// widgets: the dialog's checks, and the recording of the payment as a
// distribution. A new row of launch type "DISTRIBUIDOR" holds the amount paid
// from the account; every marked row becomes a settled "DISTRIBUIDO" row
// pointing to it ("Ref." and its document). The new row, the settled rows and
// the emptied marks are one transaction; the list's conditions grow by the
// rows written so they show whatever the kind on show.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "finance/SituacaoLancamento.h"
#include "platform/KvCurrency.h"

struct SessaoFinanceiro;

struct PedidoBaixaUnica {
  QString TipoConta;  // "1", "3" (payables) or "5", "6" (commissions)
  Currency Valor;     // the total paid
  QString Fornecedor, Cheque, CustoPrincipal, CustoSecundario, Forma, Conta, Empresa;
  QDate Pagamento;
  bool Conciliado = false;
  QString Documentos;  // each document preceded by a blank
  // The rows the cheque pays, as the list on show read them (a mark left from
  // another kind is not paid); empty: every marked row, as stored now. Each is
  // read again under lock when the payment is recorded: one another
  // workstation paid, settled or changed since refuses the whole payment.
  QList<SituacaoLancamento> Lidas;
};

// The payees offered: suppliers, active employees, referrers (a blank first).
QStringList DestinosBaixaUnica(const SessaoFinanceiro& S);

// The first refusal of the request, with the control to focus; empty when it
// passes. Destinos: the payees offered.
struct RecusaBaixaUnica {
  QString Mensagem, Controle;
  bool Recusado() const { return !Mensagem.isEmpty(); }
};
RecusaBaixaUnica ConfereBaixaUnica(const SessaoFinanceiro& S, const PedidoBaixaUnica& P, const QStringList& Destinos);

// Why the rows the cheque pays no longer hold what the total was made of
// (another workstation paid, changed or deleted one since the list read it),
// as stored now; empty when none changed. Asked before the cheque is printed:
// the recording would refuse the payment after the cheque came out.
QString LidasMudadasBaixaUnica(const SessaoFinanceiro& S, const PedidoBaixaUnica& P);

// The new type of the settled rows: "3" for payables, "6" for commissions.
QString TipoBaixaUnica(const QString& TipoConta);

struct ResultadoBaixaUnica {
  qint64 Recno = 0;    // the distributing row
  QString Documento;   // its document ("DC-...-D")
  QList<qint64> Baixados;
  QString Erro;        // the failure (nothing written, marks kept), empty when none
};
// Records the payment of the rows; a row gone or changed since it was read
// refuses it all (Erro names the row and what it holds now). On success appends
// " or recno='n'" for each row written to Condicoes.
ResultadoBaixaUnica GravaBaixaUnica(const SessaoFinanceiro& S, const PedidoBaixaUnica& P, QString& Condicoes);
