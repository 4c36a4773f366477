#pragma once
// Taking over the responsibility of an activity: the user becomes its responsible;
// the former responsible's entry is new again with the capture noted, the user's
// own entry open and seen. In the archived view only the archived row changes.
#include <QString>

#include "organizer/OrganizadorFiltro.h"

class TZConnection;

// The refusal before the question: a concluded activity, or the user already its
// responsible (upper-cased, without apostrophes); empty when it may go on.
QString RecusaCaptura(const QString& Apelido, const QString& Responsavel, bool Concluida);
QString PerguntaCaptura(const QString& Apelido, const QString& Numero);

// One transaction; a failure rolls it back and reaches the caller (EDatabaseError).
// The activity is read again on its locked row: the message naming what another
// workstation did meanwhile, and nothing written, when it is no longer in the
// view's table (archived, returned or deleted), when the open activity was
// concluded, or when its responsible is no longer ResponsavelLido, the one this
// window read (another user, or this one at another workstation, took it over);
// empty when captured.
QString CapturaResponsabilidade(TZConnection* Rede, VisaoOrganizador Visao, const QString& Numero,
                                const QString& Apelido, const QString& ResponsavelLido);
