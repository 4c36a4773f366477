/*
 * Takes cloud mode from whether a key is filled in, and builds the notes for the mode passed in.
 */
#include "stock/EstContagemRegras.h"

#include "app/core/FrmVariaveis.h"

bool ModoNuvemContagem() { return !ChaveHalvani.isEmpty(); }

QStringList NotasContagem(bool Nuvem) {
  QStringList notas{
      QStringLiteral("1 - só é necessário contar histórico se foi enviado dados para arquivo morto ou já "
                     "existirem dados lá.")};
  // The numbers are part of the texts: the optional note stays last.
  if (!Nuvem)
    notas << QStringLiteral(
        "2 - checagem de integridade de arquivos de rede só é feito no servidor ou se só existir "
        "uma única máquina ou se seu sistema estiver em modo de replicação.");
  return notas;
}
