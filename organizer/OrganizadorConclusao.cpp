#include "organizer/OrganizadorConclusao.h"

#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "organizer/OrganizadorSql.h"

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

void ConcluiParteDoSeguidor(TZConnection* Rede, int RecnoEntrada) {
  ExecutaSqlLancamento(QStringLiteral("update andamat set ciente=ifnull(ciente,now()),fim=ifnull(fim,now()) where "
                                      "recno=:recno"),
                       {{QStringLiteral("recno"), RecnoEntrada}}, Rede);
}

PainelConclusao AbrePainelConclusao(const QString& Numero, bool EntradaConcluida, const QString& Solucao) {
  if (EntradaConcluida) return {QStringLiteral("Reativação da Atividade ") + Numero, Solucao.trimmed(), true};
  return {QStringLiteral("Conclusão da Atividade ") + Numero, QString(), false};
}

QString RecusaConclusao(const QString& Apelido, const PainelConclusao& P, const QString& Solucao) {
  if (!P.Reativacao && Solucao.trimmed().isEmpty())
    return Apelido + QStringLiteral(" necessário preencher solução da atividade !!!");
  return {};
}

bool GravaConclusao(TZConnection* Rede, const QString& Numero, int RecnoEntrada, const QString& Solucao,
                    bool Reativacao, bool RetornoNaConclusao) {
  bool retornada = false;
  ExecutaLancamento(
      [&] {
        ExecutaSqlLancamento(QStringLiteral("update andamat set lido=ifnull(lido,now()),ciente=ifnull(ciente,now()),"
                                            "fim=ifnull(fim,now()) where recno=:recno"),
                             {{QStringLiteral("recno"), RecnoEntrada}}, Rede);
        ExecutaSqlLancamento(
            Reativacao ? QStringLiteral("update atendcli set solucao=:solucao where numero=:numero")
            : RetornoNaConclusao
                ? QStringLiteral("update atendcli set solucao=:solucao,fim=ifnull(fim,now()),retornocliente=ifnull("
                                 "retornocliente,now()) where numero=:numero")
                : QStringLiteral("update atendcli set solucao=:solucao,fim=ifnull(fim,now()) where numero=:numero"),
            {{QStringLiteral("solucao"), RetiraCaracteresSql(Solucao.trimmed())}, {QStringLiteral("numero"), Numero}},
            Rede);
        retornada = LinhasOrganizador(Rede, QStringLiteral("select retornocliente is not null from atendcli where "
                                                          "numero=:numero"),
                                      {{QStringLiteral("numero"), Numero}})
                        .value(0)
                        .value(0) == u"1";
      },
      Rede);
  return retornada;
}

RecusaRetorno ChecaConclusaoDireta(TZConnection* Rede, const QString& Numero, const QString& Solucao, double Total) {
  if (Solucao.trimmed().isEmpty())
    return {QStringLiteral("Não é possível concluir uma Atividade sem a descrição da Solução  !!!"),
            DestinoRecusaRetorno::Solucao};
  if (Total > 0 &&
      LinhasOrganizador(Rede,
                        QStringLiteral("select recno from recpag where left(documento,char_length(:tamanho))=:numero "
                                       "limit 1"),
                        {{QStringLiteral("tamanho"), Numero}, {QStringLiteral("numero"), Numero}})
          .isEmpty())
    return {QStringLiteral("é necessário lançar o Pagamento antes de concluir a Atividade  !!!"),
            DestinoRecusaRetorno::Valor};
  return {};
}

RecusaRetorno ChecaRetornoDuploClique(const RetornoAtividade& A) {
  if (!PodeDarRetorno(A))
    return {A.Apelido +
                QStringLiteral(", só é possível dar Retorno ao Cliente o Responsável, Criador ou Supervisor !!!"),
            DestinoRecusaRetorno::Acompanhamento};
  if (!A.Concluida)
    return {A.Apelido + QStringLiteral(", Não é possível dar Retorno ao Cliente sem Concluir Primeiro !!!"),
            DestinoRecusaRetorno::Conclusao};
  return {};
}

QString ProblemaComRetorno(const QString& Problema, const QString& Apelido) {
  return Problema + QStringLiteral("\r\n[ Retorno Cliente = ") + Apelido + u']';
}
