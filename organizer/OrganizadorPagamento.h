#pragma once
// An activity's value as receivables and boletos, without widgets: the
// receivables listed for an activity, the checks before a payment, the company it
// is posted under, the line the description gets, and the payer text of a boleto.
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/KvCurrency.h"

class TZConnection;
struct SessaoFinanceiro;

// One receivable of an activity (recpag, or hstconta once archived).
struct RecebivelAtividade {
  int Recno = 0;
  QString Documento;
  QString Vencimento;  // yyyy-MM-dd
  Currency ValorPrevisto;
  QString Pagamento;
  Currency ValorReal;
  QString Origem = QStringLiteral("recpag");  // or hstconta
  // The kind and own number as listed: the boletos refuse a receivable another
  // workstation settled or issued its boleto for since.
  QString Tipo, NumeroDocumento;
};
// The receivables of the customer that are the activity's own (its number, or its
// number, "-" and a suffix; the number taken literally), from recpag, else from
// hstconta; by due date. Under any company: the payment posts them under the
// paying user's sector when he has one, and activity numbers are drawn from one
// counter for every company.
QList<RecebivelAtividade> RecebiveisAtividade(TZConnection* Rede, const QString& Numero, const QString& Cliente);

// The refusal of "Pagamento", empty when it may go on: receivables already
// listed, then a value of zero.
QString ChecaPagamentoAtividade(const QList<RecebivelAtividade>& Listados, Currency Valor, const QString& Apelido,
                                const QString& Numero);
// The company of the receivables: the paying user's sector, else the activity's.
QString EmpresaDoPagamento(const QString& SetorUsuario, const QString& EmpresaAtividade);
// The line the description gets: the first receivable by due date.
QString LinhaPagamentoAtividade(const RecebivelAtividade& Primeiro, const QString& Apelido);

// The customer as the boleto's payer text reads it.
struct SacadoBoleto {
  QString Nome, Fantasia, Cgc, Cpf;
  QString Endereco, Bairro, Cidade, Uf, Cep;
  QString EnderecoCob, BairroCob, CidadeCob, UfCob, CepCob;
};
// "12345678/0001-95" prints "12.345.678/0001-95": two, a dot, three, a dot,
// three, then eight characters from the ninth.
QString CnpjBoleto(const QString& Cgc);
// The payer text: name (and trade name) with CNPJ or CPF, then the billing address
// when there is one, else the main address; lines end with CR LF.
QString ComplementoBoleto(const SacadoBoleto& S);

// The activity's value (Total) as stored.
Currency ValorDaAtividade(TZConnection* Rede, const QString& TabelaAtividade, const QString& Numero);
// The paying user's sector (vendedor.setor), empty when none.
QString SetorDoUsuario(TZConnection* Rede, const QString& Apelido);
// The description of the activity gets CR LF and the payment's line; whether
// the activity's row was there to take it.
bool AnotaPagamentoAtividade(TZConnection* Rede, const QString& TabelaAtividade, const QString& Numero,
                             const QString& Linha);
// Inside the payment's posting, after its receivables (its activity row locked
// by the posting): the line of the first receivable as stored now, appended to
// the description. An activity no longer there (deleted or moved at another
// workstation) refuses the posting, so no receivable is stored without it.
void AnotaPagamentoNoLancamento(TZConnection* Rede, const QString& TabelaAtividade, const QString& Numero,
                                const QString& Cliente, const QString& Apelido);

// The boletos of an activity's receivables in the workstation's slip work table
// (emptied first), in list order: a receivable whose customer is not in the
// register gets none and its notice; the others carry the receivable's values,
// the payer text of their customer and the receivable's own number (drawn from
// its account when it has none). The receivables are read on their locked rows
// in the draws' transaction: one another workstation deleted, settled or issued
// its boleto for since the list was read refuses them all (ERecusaLancamento,
// naming it), with no number drawn and the work table left empty.
struct BoletosAtividade {
  int Linhas = 0;
  QStringList Avisos;
};
BoletosAtividade PreencheBoletosAtividade(const SessaoFinanceiro& S, const QList<RecebivelAtividade>& Recebiveis,
                                          const QString& ClienteAtividade);
