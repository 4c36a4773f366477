#include "organizer/OrganizadorComentario.h"

#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "organizer/OrganizadorSql.h"

namespace {

QString agoraTexto(TZConnection* Rede) {
  return LinhasOrganizador(Rede, QStringLiteral("select date_format(now(),'%d/%m/%Y %T')")).value(0).value(0);
}

// A line appended to an entry's text: after a line break when the text has any.
QString acrescenta(const QString& Andamento, const QString& Linha, const QString& LinhaSozinha) {
  return Andamento.trimmed().isEmpty() ? LinhaSozinha : Andamento + QStringLiteral("\r\n") + Linha;
}

}  // namespace

QString RecusaComplemento(const QString& Apelido, bool Concluida, const QString& Responsavel,
                          const QString& Criador) {
  if (Concluida) return Apelido + QStringLiteral(", Esse Atendimento já foi Concluído não é possível Alterar !!!");
  if (!MesmoUsuarioOrganizador(Apelido, Responsavel) && !MesmoUsuarioOrganizador(Apelido, Criador))
    return Apelido +
           QStringLiteral(", Só quem pode alterar a descrição dessa atividade é o Criador ou o Responsável !!!");
  return {};
}

bool PrazoNoComentario(bool ColunaPrazo, const QString& Apelido, const QString& Criador, const QString& Responsavel) {
  return ColunaPrazo ? MesmoUsuarioOrganizador(Apelido, Criador) : MesmoUsuarioOrganizador(Apelido, Responsavel);
}

void GravaComplemento(TZConnection* Rede, const QString& Numero, const QString& Apelido, const QString& Texto) {
  ExecutaLancamento(
      [&] {
        // Concluded (or concluded and archived, its row gone) at another
        // workstation since the window read it: refused, nothing written. So is
        // a user no longer its responsible nor its creator (handed over or
        // captured there): the window checked the responsible it had read.
        const auto a = LinhasOrganizador(
            Rede,
            QStringLiteral("select fim is not null,responsavel,atendente from atendcli where numero=:numero for update"),
            {{QStringLiteral("numero"), Numero}});
        if (a.isEmpty() || a.first().value(0) == u"1")
          throw ERecusaLancamento(RecusaComplemento(Apelido, true, QString(), QString()));
        if (!RecusaComplemento(Apelido, false, a.first().value(1), a.first().value(2)).isEmpty())
          throw ERecusaLancamento(Apelido + QStringLiteral(", a atividade [") + Numero +
                                  QStringLiteral("] passou para a responsabilidade de ") + a.first().value(1).trimmed() +
                                  QStringLiteral(" em outra estação: o complemento não foi gravado !!!"));
        const QString c = QStringLiteral("\r\n <- Complemento -> ") + Apelido + QStringLiteral(" - ") +
                          agoraTexto(Rede) + QStringLiteral(")\r\n") + Texto;
        const ParametrosSql v{{QStringLiteral("c"), c}, {QStringLiteral("numero"), Numero}};
        ExecutaSqlLancamento(QStringLiteral("update atendcli set problema=concat(ifnull(problema,''),'\\r\\n',:c) "
                                            "where numero=:numero"),
                             v, Rede);
        ExecutaSqlLancamento(QStringLiteral("update andamat set ciente=null,lido=null,andamento=concat(ifnull("
                                            "andamento,''),:c) where numero=:numero"),
                             v, Rede);
      },
      Rede);
}

void GravaComentario(TZConnection* Rede, const QString& Numero, int RecnoEntrada, const QString& Apelido,
                     const QString& Texto, const QDateTime& NovoPrazo, bool ColunaPrazo) {
  const QString texto = RetiraCaracteresSql(Texto.trimmed());
  ExecutaLancamento(
      [&] {
        // The activity held first, as the archive holds it before its entries:
        // one another workstation archived (or deleted) since the window read it
        // is refused, where its entry was gone and the comment made a new open
        // entry of an activity no longer listed.
        const auto a = LinhasOrganizador(
            Rede, QStringLiteral("select responsavel,atendente from atendcli where numero=:numero for update"),
            {{QStringLiteral("numero"), Numero}});
        if (a.isEmpty())
          throw ERecusaLancamento(Apelido + QStringLiteral(", a atividade [") + Numero +
                                  QStringLiteral("] foi arquivada ou excluída em outra estação: o comentário não "
                                                 "foi gravado !!!"));
        // The new deadline was offered to the creator or the responsible as the
        // window read them: one no longer so (handed over or captured at another
        // workstation) is refused, nothing written.
        if (NovoPrazo.isValid() && !PrazoNoComentario(ColunaPrazo, Apelido, a.first().value(1), a.first().value(0)))
          throw ERecusaLancamento(
              Apelido + QStringLiteral(", a atividade [") + Numero +
              (ColunaPrazo ? QStringLiteral("] teve o criador alterado")
                           : QStringLiteral("] passou para a responsabilidade de ") + a.first().value(0).trimmed()) +
              QStringLiteral(" em outra estação: o novo prazo e o comentário não foram gravados !!!"));
        const QString agora = agoraTexto(Rede);
        const QString linha = QStringLiteral("<- Comentário -> ") + Apelido + QStringLiteral(" - ") + agora +
                              QStringLiteral(")\r\n") + texto;
        // The entry commented on, re-opened for its owner.
        const auto e = LinhasOrganizador(Rede, QStringLiteral("select ifnull(andamento,''),lido is not null from "
                                                              "andamat where recno=:recno and numero=:numero for update"),
                                         {{QStringLiteral("recno"), RecnoEntrada}, {QStringLiteral("numero"), Numero}});
        if (!e.isEmpty()) {
          ExecutaSqlLancamento(
              QStringLiteral("update andamat set andamento=:a,inicio=if(:visto,now(),inicio),lido=null,ciente=null,"
                             "fim=null,prazo=ifnull(:prazo,prazo) where recno=:recno"),
              {{QStringLiteral("a"), acrescenta(e.first().value(0), QLatin1Char(' ') + linha, linha)},
               {QStringLiteral("visto"), e.first().value(1) == u"1" ? 1 : 0},
               {QStringLiteral("prazo"), NovoPrazo.isValid() ? QVariant(NovoPrazo) : QVariant()},
               {QStringLiteral("recno"), RecnoEntrada}},
              Rede);
        }
        // The user's own entry carries the comment too.
        for (const QStringList& p : LinhasOrganizador(
                 Rede, QStringLiteral("select recno,atendente,ifnull(andamento,''),lido is not null or inicio is null "
                                      "from andamat where numero=:numero order by recno for update"),
                 {{QStringLiteral("numero"), Numero}})) {
          if (!MesmoUsuarioOrganizador(p.value(1), Apelido)) continue;
          ExecutaSqlLancamento(QStringLiteral("update andamat set andamento=:a,inicio=if(:recomeca,now(),inicio) "
                                              "where recno=:recno"),
                               {{QStringLiteral("a"), acrescenta(p.value(2), linha, linha)},
                                {QStringLiteral("recomeca"), p.value(3) == u"1" ? 1 : 0},
                                {QStringLiteral("recno"), p.value(0).toInt()}},
                               Rede);
          return;
        }
        ExecutaSqlLancamento(QStringLiteral("insert into andamat (Atendente,Inicio,ciente,lido,Andamento,Numero) "
                                            "values (:quem,now(),now(),now(),:a,:numero)"),
                             {{QStringLiteral("quem"), Apelido},
                              {QStringLiteral("a"), QString(QStringLiteral("<- Comentário -> \r\n") + texto)},
                              {QStringLiteral("numero"), Numero}},
                             Rede);
      },
      Rede);
}
