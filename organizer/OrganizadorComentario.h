#pragma once
// Comments on a progress entry and complements of an activity's description:
// who may complement, when the comment panel offers a new deadline, and the
// writing of each in one transaction, every value bound.
#include <QDateTime>
#include <QString>

class TZConnection;

// The complement panel: refused for a concluded activity and for anybody but its
// responsible or creator. Empty when it may open.
QString RecusaComplemento(const QString& Apelido, bool Concluida, const QString& Responsavel,
                          const QString& Criador);
// The comment panel offers a new deadline to the creator on the deadline column
// and to the responsible on any other.
bool PrazoNoComentario(bool ColunaPrazo, const QString& Apelido, const QString& Criador, const QString& Responsavel);

// The complement: the raw text stamped, appended to the description and to every
// entry of the activity, each entry made unseen again. An activity concluded
// meanwhile (or archived) throws ERecusaLancamento with the refusal's message.
void GravaComplemento(TZConnection* Rede, const QString& Numero, const QString& Apelido, const QString& Texto);
// The comment on an entry: appended to it (re-opened: not seen, acknowledged nor
// concluded, started again when it had been seen; NovoPrazo when valid), then to
// the user's own entry of the activity (made when missing). The text is trimmed
// and stripped of the characters the shop's texts leave out. An activity archived
// or deleted meanwhile throws ERecusaLancamento with the refusal's message; so does
// a NovoPrazo its user may no longer give (PrazoNoComentario with ColunaPrazo, on
// the responsible and creator read again on the activity's locked row).
void GravaComentario(TZConnection* Rede, const QString& Numero, int RecnoEntrada, const QString& Apelido,
                     const QString& Texto, const QDateTime& NovoPrazo, bool ColunaPrazo);
