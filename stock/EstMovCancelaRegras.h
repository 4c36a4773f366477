#pragma once
// Cancelling a movement document, without widgets. A cancelled document
// becomes a record of type "C" numbered from the prefix CV. Two ways:
// - keeping the business: the document's own header becomes the cancelled
//   record with copies of its items, and a copy of the header under a new
//   number of the same type takes over the item rows, sold serials, grid rows
//   and financial entries; stock does not move;
// - deleting it: its financial and till entries go, its stock and serials come
//   back, a linked customer return and the internal exits and entries that name
//   it go, and the document itself becomes the cancelled record.
// The refusals and the supervisor release come first; either way is then one
// posting, its numbers drawn just before it: everything commits together or
// nothing changes.
#include <QList>
#include <QString>

#include "stock/EstMovRegras.h"
#include "stock/EstMovSessao.h"

// The prefix and counter of the copy kept under a new number, by type name;
// empty for a type outside the table (only the delete way is offered then).
struct PrefixoCancelamento {
  QString Prefixo, Contador;
  bool Vazio() const { return Prefixo.isEmpty(); }
};
PrefixoCancelamento PrefixoMantido(const QString& TipoNome);
// The financial entry's document under the new number: the new number and what
// follows the old number NumeroAntigo in it (DocumentoDaEntradaNoNovoNumero);
// else the new number and the suffix of the old one from its first "-F" (its
// first 4 characters without one).
QString DocumentoRenumerado(const QString& Novo, const QString& Antigo, const QString& NumeroAntigo = QString());

// What the movement screen hands the window: the document as its header row
// holds it, and the financial entries its list shows.
struct PedidoCancelamento {
  QList<EntradaListada> Financeiro;
  QString TipoNome, Numero, Empresa, Cupom, Nf, Destinatario, Cliente, Placa, TipoCodigo;
  qint64 Recno = 0;
  QString DireitoCancelar;  // the type's cancellation right (the release's key)
};

enum class FormaCancelamento { Mantem, Exclui };

class CancelamentoMovimento {
public:
  CancelamentoMovimento(const SessaoMovimento& Sessao, const PedidoCancelamento& Pedido);

  // The refusals, each told (all of them run); true when none refused. They
  // decide whether the keep way is offered and the delete way ticked.
  bool Checa();
  bool MantemOferecido() const { return mantem_; }
  bool ExcluiMarcado() const { return exclui_; }
  // The supervisor release of the type's cancellation right.
  bool Libera();
  // The window's caption.
  QString Legenda() const;
  // The cancellation: true when written, false when it failed (told, nothing
  // changed). The keep way asked of a type that does not offer it deletes.
  bool Executa(FormaCancelamento Forma);
  // The numbers written: the cancelled record's and the kept copy's.
  const QString& NumeroCancelado() const { return cv_; }
  const QString& NumeroMantido() const { return k_; }

private:
  QList<qint64> travaDocumento(const QString& Cabecalho) const;
  bool temNotaEletronica(bool Trava) const;
  bool os() const;
  void mantem();
  void exclui();
  // Refuses (EDatabaseError) an undoing whose goods taken back out, netted
  // with those it gives back, a locked balance no longer covers.
  void confereEntradasDesfeitas(const QString& TabelaItens) const;
  const SessaoMovimento& sessao_;
  PedidoCancelamento p_;
  bool mantem_ = true, exclui_ = false;
  QString sorteiaNumero(const QString& Prefixo, const QString& Contador) const;
  QString cv_, k_;
};
