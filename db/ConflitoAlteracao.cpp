// The conflicts of a save logged with it and told after its posting.
#include "db/ConflitoAlteracao.h"

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvCor.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvBancoQuery.h"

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
  // One text serves both the log row and the notice; an empty one means no conflict, so neither is
  // produced.
  const QString texto = TextoConflitosAlteracao(Apelido, Registro, Conflitos);
  if (texto.isEmpty()) return;
  if (Autor && Autor->Rede) GravaLog(*Autor, QStringLiteral("Alteração Simultânea"), texto);
  else GravaLog(QStringLiteral("Alteração Simultânea"), texto);
  // The text is captured by value because the notice may run after this function has returned,
  // once the posting has ended.
  AposLancamento([texto] {
    MostraMensagem(texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  });
}

// Reads all the counters in one locking select, so inside the caller's transaction the row cannot
// change between this check and the caller's own write. The check stops at the first counter that
// moved, in the order of Contadores, and only that one is reported.
QString ContadorMovidoNoLancamento(TZConnection* Conexao, const QString& Usuario, const QString& Tabela,
                                   const QString& Onde, const ParametrosSql& Chave,
                                   const ColunasAlteradas& Contadores, QVariant* Gravado, const QString& Depois) {
  // With no counters the select would have no columns, so this leaves before any query or lock.
  if (Contadores.isEmpty()) return QString();
  const QString quem = Usuario.isEmpty() ? QString() : Usuario + QStringLiteral(", ");
  QStringList nomes;
  for (const ColunaAlterada& c : Contadores) nomes << c.Nome;
  TZQuery q(Conexao);
  if (!AbreConsultaParametros(&q, Conexao,
                              QStringLiteral("select ") + nomes.join(u',') + QStringLiteral(" from ") + Tabela +
                                  (Onde.isEmpty() ? QString() : QStringLiteral(" where ") + Onde) +
                                  QStringLiteral(" limit 1 for update"),
                              Chave))
    throw ERecusaLancamento(quem + QStringLiteral("não foi possível ler os contadores de [") + Tabela +
                            QStringLiteral("]: nada foi gravado !!!"));
  // A missing row is returned as a refusal, not raised, so the caller must act on the text;
  // *Gravado stays untouched here.
  if (q.IsEmpty())
    return quem + QStringLiteral("os contadores de [") + Tabela +
           QStringLiteral("] foram excluídos em outra estação: nada foi gravado !!!");
  for (const ColunaAlterada& c : Contadores) {
    const QVariant agora = q.FieldByName(c.Nome)->Value();
    // The stored value is compared with the one shown, not the one typed. Shown 100, typed 50: a
    // stored 100 passes, while a stored 103 is refused and *Gravado receives 103.
    if (MesmoValorColuna(agora, c.Lido)) continue;
    if (Gravado) *Gravado = agora;
    return quem + QStringLiteral("o contador ") + c.Nome + QStringLiteral(" foi alterado em outra estação de ") +
           c.Lido.toString() + QStringLiteral(" para ") + agora.toString() +
           QStringLiteral(" desde que a tela o leu: o número digitado (") + c.Atual.toString() +
           QStringLiteral(") não foi gravado, ") + Depois + QStringLiteral(" !!!");
  }
  return QString();
}
