#pragma once
// A receivable turned into a service order for its service invoice, without
// widgets: the service the settings name, and the order's header, its one
// item and the entry's link to it (documentoauxiliar "OS...") written in one
// transaction, so a failure leaves neither an orphan order nor a link. An
// entry already linked gives its order back and writes nothing.
#include <QString>

struct SessaoFinanceiro;

// The service register row of the setting CprNfeServicoCodigoServico.
struct ServicoNfse {
  QString Codigo, Descricao, Detalhada, Unidade, Tributaria, Classificacao, TipoProduto;
  double Iss = 0;  // percent
};
// Reads it, the row of the company Empresa (else of no company), never another
// company's; the refusal (after the user's name) when the code is not set or
// not registered, else empty.
QString LeServicoNfse(const SessaoFinanceiro& S, const QString& Empresa, ServicoNfse& Servico);
// The order linked to the entry already ("OS..." of its documentoauxiliar),
// empty when none.
QString OrdemServicoDaEntrada(const SessaoFinanceiro& S, qint64 Recno);

// The refusal (after the user's name) of an order for an entry whose
// documentoauxiliar ties it to something else (a transfer's pair, an
// apportionment's or a distribution's group): the link to the order would take
// that code's place and part the entry from its other rows. Empty when the
// entry may be linked.
QString RecusaOrdemServico(const QString& Documento, const QString& Grupo);
QString RecusaOrdemServico(const SessaoFinanceiro& S, qint64 Recno);

struct ResultadoOrdemServico {
  QString Numero;  // the order
  QString Empresa;  // the company it stands under (the entry's, as stored when the order was looked for)
  QString Erro;    // the failure (nothing written), empty when none
};
// Creates the order of the entry Recno for the service of Servico's code, its
// data as the entry's company registers it when the order is written, or gives
// back the one linked already.
ResultadoOrdemServico GeraOrdemServico(const SessaoFinanceiro& S, qint64 Recno, const ServicoNfse& Servico);
