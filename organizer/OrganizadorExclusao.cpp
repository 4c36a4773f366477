#include "organizer/OrganizadorExclusao.h"

#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "organizer/OrganizadorSql.h"

namespace {
QString tabelaAndamentoExclusao(const QString& t) {
  return t == u"andamhs" ? QStringLiteral("andamhs") : QStringLiteral("andamat");
}
bool mesmoUsuarioExclusao(const QString& a, const QString& b) {
  return MaiusculoSemAspas(a).trimmed() == MaiusculoSemAspas(b).trimmed();
}
}  // namespace

bool PodeExcluirEntrada(bool DireitoExcluir, bool EntradaAberta, const QString& Apelido, const QString& Responsavel,
                        const QString& Criador) {
  return DireitoExcluir ||
         (EntradaAberta && (mesmoUsuarioExclusao(Apelido, Responsavel) || mesmoUsuarioExclusao(Apelido, Criador)));
}

QString PerguntaExcluirEntrada(const QString& Apelido, const QString& Dono) {
  return Apelido + QStringLiteral(", Deseja Excluir este o acompanhamento de [") + Dono +
         QStringLiteral("] Acompanhamento ?");
}

void ExcluiEntrada(TZConnection* Rede, const QString& TabelaAndamento, int Recno) {
  ExecutaSqlLancamento(QStringLiteral("delete from ") + tabelaAndamentoExclusao(TabelaAndamento) +
                           QStringLiteral(" where recno=:recno"),
                       {{QStringLiteral("recno"), Recno}}, Rede);
}

RecusaExclusao ChecaExclusaoAtividade(TZConnection* Rede, const QString& TabelaAndamento, const QString& Numero,
                                      const QString& Apelido) {
  if (Numero.isEmpty())
    return {Apelido + QStringLiteral(", Você precisar focar primeiro a Atividade que quer Excluir !!!"), false};
  if (!LinhasOrganizador(Rede,
                         QStringLiteral("select recno from ") + tabelaAndamentoExclusao(TabelaAndamento) +
                             QStringLiteral(" where numero=:numero limit 0,1"),
                         {{QStringLiteral("numero"), Numero}})
           .isEmpty())
    return {Apelido +
                QStringLiteral(", Não é possível excluir atendimento enquanto houver andamento associado. Verifique !!!"),
            true};
  return {};
}

QString PerguntaExcluirAtividade(const QString& Apelido, const QString& Numero, const QString& Cliente) {
  return Apelido + QStringLiteral(", Deseja Excluir [") + Numero + QStringLiteral("] [") + Cliente +
         QStringLiteral("] ?");
}

bool ExcluiAtividade(TZConnection* Rede, const QString& TabelaAtividade, const QString& TabelaAndamento, int Recno) {
  const QString a = TabelaAtividade == u"concluid" ? QStringLiteral("concluid") : QStringLiteral("atendcli");
  bool excluiu = false;
  ExecutaLancamento(
      [&] {
        // An entry written meanwhile by another workstation keeps the activity.
        const QString numero = LinhasOrganizador(Rede, QStringLiteral("select numero from ") + a +
                                                           QStringLiteral(" where recno=:recno for update"),
                                                 {{QStringLiteral("recno"), Recno}})
                                   .value(0)
                                   .value(0);
        if (numero.isEmpty() ||
            !LinhasOrganizador(Rede,
                               QStringLiteral("select recno from ") + tabelaAndamentoExclusao(TabelaAndamento) +
                                   QStringLiteral(" where numero=:numero limit 0,1"),
                               {{QStringLiteral("numero"), numero}})
                 .isEmpty())
          return;
        ExecutaSqlLancamento(QStringLiteral("delete from ") + a + QStringLiteral(" where recno=:recno"),
                             {{QStringLiteral("recno"), Recno}}, Rede);
        excluiu = true;
      },
      Rede);
  return excluiu;
}
