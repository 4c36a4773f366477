#include "organizer/OrganizadorConclusao.h"

#include "common/core/UntFuncoesGenericas_Texto.h"

bool PodeDarRetorno(const RetornoAtividade& A) {
  const QString eu = MaiusculoSemAspas(A.Apelido).trimmed();
  return (!eu.isEmpty() && (eu == MaiusculoSemAspas(A.Responsavel).trimmed() ||
                            eu == MaiusculoSemAspas(A.Criador).trimmed())) ||
         A.TipoUsuario.trimmed().toUpper() == u"SUPERVISOR";
}

RecusaRetorno ChecaRetornoCliente(const RetornoAtividade& A) {
  if (!PodeDarRetorno(A))
    return {QStringLiteral("A Baixa da Atividade só pode ser feita pelo Criador ou Responsável da pendência ou pelo "
                           "SUPERVISOR !!!"),
            DestinoRecusaRetorno::Arvore};
  if (A.Solucao.trimmed().isEmpty())
    return {QStringLiteral("O Campo de Solução deve ser Preenchido antes da Baixa da Atividade !!!"),
            DestinoRecusaRetorno::Solucao};
  if (!A.Concluida)
    return {QStringLiteral("Não é possível Retornar ao cliente sem ter concluído a Atividade !!!"),
            DestinoRecusaRetorno::Conclusao};
  return {};
}
