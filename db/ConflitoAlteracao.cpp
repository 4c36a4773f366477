// The conflicts of a save logged with it and told after its posting.
#include "db/ConflitoAlteracao.h"

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvCor.h"

QStringList AtribuicoesDasColunas(const ColunasAlteradas& Colunas, ParametrosSql& Parametros) {
  QStringList r;
  for (const ColunaAlterada& c : Colunas) {
    r << c.Nome + QStringLiteral("=:") + c.Nome;
    Parametros.append({c.Nome, c.Atual});
  }
  return r;
}

void AvisaConflitosAlteracao(const AutorLog* Autor, const QString& Apelido, const QString& Registro,
                             const ConflitosColunas& Conflitos) {
  const QString texto = TextoConflitosAlteracao(Apelido, Registro, Conflitos);
  if (texto.isEmpty()) return;
  if (Autor && Autor->Rede) GravaLog(*Autor, QStringLiteral("Alteração Simultânea"), texto);
  else GravaLog(QStringLiteral("Alteração Simultânea"), texto);
  AposLancamento([texto] {
    MostraMensagem(texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  });
}
