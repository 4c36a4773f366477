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
// False, and nothing written, when the open activity is concluded (another
// workstation concluded it after this one read it) or no longer there: read again
// on its locked row.
bool CapturaResponsabilidade(TZConnection* Rede, VisaoOrganizador Visao, const QString& Numero,
                             const QString& Apelido);
