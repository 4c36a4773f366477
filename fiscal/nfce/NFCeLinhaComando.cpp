/*
 * Copies the arguments into fixed slots and reads the amounts and the action from them, refusing
 * nothing.
 */
#include "fiscal/nfce/NFCeLinhaComando.h"

#include "common/core/UntFuncoesGenericas_Texto.h"

namespace nfcetela {

QStringList ParametrosLinhaComando;

LinhaComandoNFCe LeLinhaComando(const QStringList& Argumentos) {
  LinhaComandoNFCe l;
  for (int i = 1; i < static_cast<int>(l.Texto.size()); ++i) l.Texto[i] = Argumentos.value(i);
  for (int i = 0; i < static_cast<int>(l.Valor.size()); ++i) l.Valor[i] = TextoParaDecimal(l.Texto[6 + i]);
  // The word counts only in capitals, blanks around it aside: "venda" leaves Acao at Nenhum.
  const QString modo = l.Texto[15].trimmed();
  if (modo == QLatin1String("VENDA")) l.Acao = LinhaComandoNFCe::Modo::Venda;
  else if (modo == QLatin1String("CANCELA")) l.Acao = LinhaComandoNFCe::Modo::Cancela;
  return l;
}

}  // namespace nfcetela
