#pragma once
#include <optional>
// Forwarding an activity to another responsible and adding followers ("Encaminhar"):
// the panel's checks, the users of the ticked sectors, and the writing of every
// entry, the previous responsible's closing and the activity's new responsible
// and sector in one transaction, every value bound.
#include <QDateTime>
#include <QString>
#include <QStringList>

class TZConnection;

// The panel's checks in order; Campo names where the focus goes ("responsavel",
// "acompanhamento", "texto"). Empty Texto when it may go on.
struct RecusaEncaminhar {
  QString Texto, Campo;
};
RecusaEncaminhar ChecaEncaminhamento(const QString& Apelido, bool EscolhaVisivel, const QString& Responsavel,
                                     bool PaginaSetor, int UsuariosMarcados, int SetoresMarcados,
                                     const QString& Texto);
// The users of the ticked sectors that the panel's list offers, in the list's order.
QStringList UsuariosDosSetores(TZConnection* Rede, const QStringList& Setores, const QStringList& Lista);

struct Encaminhamento {
  QString Numero, Apelido;
  QString NovoResponsavel;    // empty: followers only
  QString ResponsavelAtual;   // the activity's
  bool AtividadeConcluida = false;
  QStringList Seguidores;     // ticked users
  // The users ticked by name, before a sector's ticked its own: whether the user is
  // among them decides the comment on their own entry (empty: the followers).
  std::optional<QStringList> MarcadosPorNome;
  QDateTime Prazo;            // the new deadline; invalid when none
  QString Texto;              // as typed
};
// A failure rolls every row back and reaches the caller (EDatabaseError).
// The activity is read again on its locked row: the message naming what another
// workstation did meanwhile, and nothing written, when it is no longer open
// (archived or deleted) or, forwarding, when it was concluded or taken over by
// another responsible since this one read it; empty when written.
QString GravaEncaminhamento(TZConnection* Rede, const Encaminhamento& E);
