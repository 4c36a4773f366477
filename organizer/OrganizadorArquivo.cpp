#include "organizer/OrganizadorArquivo.h"

#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "organizer/OrganizadorSql.h"

ArquivoAtividade ArquivaAtividade(TZConnection* Rede, const QString& Numero) {
  ArquivoAtividade r = ArquivoAtividade::NaoEncontrada;
  ExecutaLancamento(
      [&] {
        r = ArquivoAtividade::NaoEncontrada;
        const ValoresOrganizador n{{QStringLiteral("numero"), Numero}};
        const auto ativ = LinhasOrganizador(
            Rede, QStringLiteral("select recno,retornocliente is not null,problema from atendcli where numero=:numero "
                                 "order by recno limit 0,1 for update"),
            n);
        if (ativ.isEmpty()) return;
        r = ArquivoAtividade::Aguardando;
        if (ativ.first().value(1) != u"1") return;
        // The activity's entries as they stand now, held until the move is
        // written: one another workstation stores, closes or reopens meanwhile
        // waits for this archive, never deleted without its copy in the history
        // nor copied as it was before.
        const auto entradas = LinhasOrganizador(
            Rede, QStringLiteral("select recno,andamento,(fim is null or fim='') from andamat where numero=:numero "
                                 "order by recno for update"),
            n);
        // Open entries of this activity only: fim null or empty, and its number.
        for (const QStringList& e : entradas)
          if (e.value(2) == u"1") return;
        const QString velho = ativ.first().value(0);
        ExecutaSqlLancamento(
            QStringLiteral(
                "insert into concluid (Numero,Empresa,Setor,Atendente,cliente,contato,sistema,versao,prioridade,"
                "responsavel,resumoproblema,problema,situacao,assunto,perfil,privado,Inicio,PrazoConclusao,"
                "retornocliente,fim,Previsaoconclusao,objeto,solucao,duracao,cobradocalimo,total) select Numero,"
                "Empresa,Setor,Atendente,cliente,contato,sistema,versao,prioridade,responsavel,resumoproblema,"
                ":problema,situacao,assunto,perfil,privado,Inicio,PrazoConclusao,now(),fim,Previsaoconclusao,objeto,"
                "solucao,duracao,cobradocalimo,total from atendcli where recno=:recno"),
            {{QStringLiteral("problema"), RetiraCaracteresSql(ativ.first().value(2).trimmed())},
             {QStringLiteral("recno"), velho}},
            Rede);
        const QString novo = LinhasOrganizador(Rede, QStringLiteral("select last_insert_id()"), {}).value(0).value(0);
        ExecutaSqlLancamento(QStringLiteral("delete from atendcli where numero=:numero"),
                             {{QStringLiteral("numero"), Numero}}, Rede);
        for (const QStringList& e : entradas)
          ExecutaSqlLancamento(
              QStringLiteral("insert into andamhs (Atendente,Inicio,Lido,prazo,Fim,ciente,Andamento,Numero) select "
                             "Atendente,Inicio,Lido,prazo,Fim,ciente,:andamento,Numero from andamat where recno=:recno"),
              {{QStringLiteral("andamento"), RetiraCaracteresSql(e.value(1).trimmed())},
               {QStringLiteral("recno"), e.value(0)}},
              Rede);
        ExecutaSqlLancamento(QStringLiteral("delete from andamat where numero=:numero"),
                             {{QStringLiteral("numero"), Numero}}, Rede);
        // An attachment with no name yet is one whose file is still on its way to
        // the server: it has no file for the history to name, and its send, once
        // it finds the activity gone, takes the file off the server again.
        ExecutaSqlLancamento(
            QStringLiteral("insert into concluidanexo (id_Atendimento,arquivocaminho,arquivoatualizado,arquivotipo,"
                           "atendente,obs) select :novo,arquivocaminho,arquivoatualizado,arquivotipo,atendente,obs from "
                           "atendclianexo where id_Atendimento=:velho and ifnull(arquivotipo,'')<>'' order by recno"),
            {{QStringLiteral("novo"), novo}, {QStringLiteral("velho"), velho}}, Rede);
        ExecutaSqlLancamento(QStringLiteral("delete from atendclianexo where id_Atendimento=:velho"),
                             {{QStringLiteral("velho"), velho}}, Rede);
        r = ArquivoAtividade::Arquivada;
      },
      Rede);
  return r;
}
