/*
 * Holds the logged user's values and empties them on request.
 */
#include "app/core/FrmVariaveis_Usuario.h"

QString NomeUsuarioLogado;
QString SetorUsuarioLogado;
QString SexoUsuarioLogado;
QString EmailUsuarioLogado;
QString EmailSenhaLogado;
QString EmailAssinaturaLogado;
QString TorpedoAssinaturaLogado;
QString DesligamentoAnormal;
QString NomeEdicao = QStringLiteral("Kelvor");

void LimpaUsuarioLogado() {
  // A new user text must join this list, or the previous user's value stays; DesligamentoAnormal
  // and NomeEdicao are kept.
  for (QString* v : {&NomeUsuarioLogado, &SetorUsuarioLogado, &SexoUsuarioLogado, &EmailUsuarioLogado,
                     &EmailSenhaLogado, &EmailAssinaturaLogado, &TorpedoAssinaturaLogado})
    v->clear();
}
