// The return-date rule: who may, then the solution, then the conclusion; the
// conclusion panel's title, refusal and posting in one transaction.
#include <gtest/gtest.h>

#include "db/UntFuncoesSql_Lancamento.h"
#include "organizer/OrganizadorConclusao.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

TEST(OrganizadorConclusao, RetornoPorResponsavelCriadorOuSupervisor) {
  struct Caso {
    const char* apelido;
    const char* tipo;
    const char* solucao;
    bool concluida;
    DestinoRecusaRetorno destino;
  };
  // Responsible "MARIANA", creator "D'AVILA".
  const Caso casos[] = {
      {"MARIANA", "", "Feito", true, DestinoRecusaRetorno::Nenhum},
      {"mariana", "", "Feito", true, DestinoRecusaRetorno::Nenhum},
      {"DAVILA", "", "Feito", true, DestinoRecusaRetorno::Nenhum},
      {"ANA", "", "Feito", true, DestinoRecusaRetorno::Arvore},  // contained in MARIANA, not equal
      {"ANA", "SUPERVISOR", "Feito", true, DestinoRecusaRetorno::Nenhum},
      {"", "", "Feito", true, DestinoRecusaRetorno::Arvore},
      {"MARIANA", "", "  ", true, DestinoRecusaRetorno::Solucao},
      {"MARIANA", "", "Feito", false, DestinoRecusaRetorno::Conclusao},
      {"ANA", "", "", false, DestinoRecusaRetorno::Arvore},
  };
  for (const Caso& c : casos) {
    RetornoAtividade a{QString::fromUtf8(c.apelido), QString::fromUtf8(c.tipo), "MARIANA", "D'AVILA",
                       QString::fromUtf8(c.solucao), c.concluida};
    EXPECT_EQ(ChecaRetornoCliente(a).Destino, c.destino) << c.apelido << "/" << c.solucao << "/" << c.concluida;
  }
}

}  // namespace

namespace {

TEST(OrganizadorConclusaoPainel, ConclusaoEReativacaoNumaTransacao) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  p.executa("delete from atendcli");
  p.executa("delete from andamat");
  p.executa("insert into atendcli (numero,responsavel,solucao) values ('AT-1','ANA','')");
  p.executa("insert into andamat (recno,numero,atendente,lido) values (5,'AT-1','ANA','2026-01-01 08:00')");
  const PainelConclusao nova = AbrePainelConclusao("AT-1", false, " antiga ");
  EXPECT_EQ(nova.Titulo, "Conclusão da Atividade AT-1");
  EXPECT_EQ(RecusaConclusao("ANA", nova, "  "), "ANA necessário preencher solução da atividade !!!");
  const PainelConclusao reativa = AbrePainelConclusao("AT-1", true, " antiga ");
  EXPECT_EQ(reativa.Solucao, "antiga");
  EXPECT_EQ(RecusaConclusao("ANA", reativa, ""), "");

  // A failure on the activity leaves the entry as it was.
  kv::teste::defineFalhaLancamento([](const QString& sql) { return sql.contains("update atendcli") ? 1205 : 0; });
  EXPECT_ANY_THROW(GravaConclusao(p.rede(), "AT-1", 5, "Feito", false, false));
  kv::teste::defineFalhaLancamento({});
  EXPECT_EQ(p.valor("select concat_ws('|',lido,ciente is null,fim is null) from andamat"), "2026-01-01 08:00:00|1|1");
  // Without the return setting it concludes and waits for the return.
  EXPECT_FALSE(GravaConclusao(p.rede(), "AT-1", 5, "Troca d'agua", false, false));
  EXPECT_EQ(p.valor("select concat_ws('|',solucao,fim is not null,retornocliente is null) from atendcli"),
            "Troca dagua|1|1");
  EXPECT_EQ(p.valor("select concat_ws('|',lido,ciente is not null,fim is not null) from andamat"),
            "2026-01-01 08:00:00|1|1");
  EXPECT_TRUE(GravaConclusao(p.rede(), "AT-1", 5, "Outra", true, true) == false);  // re-activation: no return
  EXPECT_TRUE(GravaConclusao(p.rede(), "AT-1", 5, "Outra", false, true));
}

// Concluding by double click: a value above zero needs the payment's entry,
// in the accounts or archived in the history once settled (the payment refuses
// to post another then, so the activity would never conclude). The entry is the
// activity's own, its number or that number with a suffix: that of another
// activity whose number begins with this one's (the same eight digits drawn at
// workstation 12 for another company) is no payment of AT-00000001/1.
TEST(OrganizadorConclusaoPainel, ConclusaoDiretaPedeOPagamentoMesmoArquivado) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  struct Caso {
    const char* tabela;  // where the entry is, or none
    const char* documento;
    double total;
    DestinoRecusaRetorno destino;
  };
  const Caso casos[] = {
      {"", "", 10, DestinoRecusaRetorno::Valor},
      {"", "", 0, DestinoRecusaRetorno::Nenhum},
      {"recpag", "AT-00000001/1-F01", 10, DestinoRecusaRetorno::Nenhum},
      {"recpag", "AT-00000001/1", 10, DestinoRecusaRetorno::Nenhum},
      {"hstconta", "AT-00000001/1-F01", 10, DestinoRecusaRetorno::Nenhum},
      {"hstconta", "AT-00000001/1-F01", 0, DestinoRecusaRetorno::Nenhum},
      {"recpag", "AT-00000001/12-F01", 10, DestinoRecusaRetorno::Valor},
      {"hstconta", "AT-00000001/12", 10, DestinoRecusaRetorno::Valor},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tabela) + "/" + c.documento + "/" + std::to_string(c.total));
    p.executa("delete from recpag");
    p.executa("delete from hstconta");
    if (*c.tabela)
      p.executa(QStringLiteral("insert into %1 (tipo,cliente,empresa,documento,valorprevisto) values "
                               "('2','PADARIA','1','%2',10)")
                    .arg(QLatin1String(c.tabela), QLatin1String(c.documento)));
    const RecusaRetorno r = ChecaConclusaoDireta(p.rede(), "AT-00000001/1", "Cabo trocado", c.total);
    EXPECT_EQ(r.Destino, c.destino);
    if (c.destino == DestinoRecusaRetorno::Valor)
      EXPECT_EQ(r.Texto, "é necessário lançar o Pagamento antes de concluir a Atividade  !!!");
  }
}

}  // namespace

namespace {

// ANA's panel is open on AT-1 (concluding, or re-activating with her solution)
// when workstation 12 forwards it to BIA, concludes it with its own solution,
// re-writes the solution, re-opens it or archives it, committing once a0's
// "Siga" waits for the activity's row: a0 is refused with what happened and
// nothing of hers is written (it was concluding an activity no longer hers and
// writing her solution and end over BIA's). So is she when 12 re-opened her
// entry with a comment she has not seen. A change elsewhere of another column
// leaves her conclusion to be written.
TEST(OrganizadorConclusaoPainel, MudancaEmOutraEstacaoAntesDoSiga) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  kvtest::DuasEstacoes e(p.amb);
  struct Caso {
    const char* nome;
    bool reativacao;
    QStringList outra;
    const char* recusa;
  };
  const Caso casos[] = {
      {"encaminhada", false, {"update atendcli set responsavel='BIA'"},
       "ANA, a atividade [AT-1] passou para a responsabilidade de BIA em outra estação: nada foi gravado"},
      {"concluída", false, {"update atendcli set fim='2026-01-05 10:00:07',solucao='Cabo trocado'"},
       "ANA, a atividade [AT-1] foi concluída em outra estação: nada foi gravado"},
      {"arquivada",
       false,
       {"insert into concluid (numero,responsavel,fim,solucao) select numero,responsavel,fim,solucao from atendcli",
        "delete from atendcli"},
       "ANA, a atividade [AT-1] foi arquivada ou excluída em outra estação: nada foi gravado"},
      {"reativando, solução trocada", true, {"update atendcli set solucao='Cabo trocado'"},
       "ANA, a atividade [AT-1] foi concluída em outra estação: nada foi gravado"},
      {"reativando, reaberta", true, {"update atendcli set fim=null"},
       "ANA, a atividade [AT-1] foi reaberta em outra estação: nada foi gravado"},
      {"entrada reaberta", false, {"update andamat set ciente=null,lido=null where recno=5"},
       "ANA, o seu acompanhamento da atividade [AT-1] foi reaberto em outra estação: só pode dar conclusão depois de "
       "dar Ciente, nada foi gravado"},
      {"outra coluna", false, {"update atendcli set prioridade='ALTA'"}, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa("delete from atendcli");
    p.executa("delete from concluid");
    p.executa("delete from andamat");
    p.executa(c.reativacao ? "insert into atendcli (numero,responsavel,fim,solucao) values "
                             "('AT-1','ana','2026-01-04 09:00:00','Reiniciado')"
                           : "insert into atendcli (numero,responsavel,solucao) values ('AT-1','ana','')");
    p.executa(c.reativacao ? "insert into andamat (recno,numero,atendente,lido,ciente,fim) values "
                             "(5,'AT-1','ANA','2026-01-01 08:00','2026-01-01 08:00','2026-01-04 09:00')"
                           : "insert into andamat (recno,numero,atendente,lido,ciente) values "
                             "(5,'AT-1','ANA','2026-01-01 08:00','2026-01-01 08:00')");
    // As the window read it when the panel opened.
    const ConclusaoLida lida{"ANA", c.reativacao ? "04/01/2026 09:00:00" : "", c.reativacao ? "Reiniciado" : ""};
    const QDateTime fim(QDate(2026, 1, 6), QTime(11, 30));
    GravacaoConclusao g;
    g.Recusa = "-";
    EXPECT_TRUE(e.B.seguraAteOutraEsperar(c.outra, "for update", [&] {
      g = GravaConclusao(e.A.Rede.get(), "AT-1", 5, "Fonte trocada", fim, QDateTime(), lida);
    }));
    EXPECT_EQ(g.Recusa, QString::fromUtf8(c.recusa));
    EXPECT_FALSE(g.Retornada);
    if (*c.recusa) {
      // 12's change stands, a0's entry as it was.
      EXPECT_EQ(p.valor("select ifnull(fim,'') from andamat where recno=5"),
                c.reativacao ? "2026-01-04 09:00:00" : "");
      EXPECT_EQ(p.valor("select count(*) from atendcli where solucao='Fonte trocada'"), "0");
    } else {
      EXPECT_EQ(p.valor("select concat_ws(',',responsavel,fim,solucao,prioridade) from atendcli"),
                "ana,2026-01-06 11:30:00,Fonte trocada,ALTA");
      EXPECT_EQ(p.valor("select fim is not null and ciente is not null from andamat where recno=5"), "1");
    }
  }
}

// BIA ends her part of AT-1 as a follower, as her window read it, while
// workstation 12 hands the activity to her (her entry re-opened as the
// responsible's) or archives it, committing once a0's posting waits for the
// activity's row: she is told and her entry stays open, where the responsible's
// own entry was closed and the open activity left in nobody's list. So is she
// when 12 re-opened her entry (a comment she has not seen, which she closed
// unread) or deleted it. Handed to another, her part still ends.
TEST(OrganizadorConclusaoPainel, ParteDoSeguidorDepoisDeMudancaEmOutraEstacao) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  kvtest::DuasEstacoes e(p.amb);
  struct Caso {
    const char* nome;
    QStringList outra;
    const char* recusa;
  };
  const Caso casos[] = {
      {"passou a ela", {"update atendcli set responsavel='BIA'"},
       "bia, a atividade [AT-1] passou para a responsabilidade de BIA em outra estação: nada foi gravado"},
      {"arquivada",
       {"insert into concluid (numero,responsavel) select numero,responsavel from atendcli", "delete from atendcli"},
       "bia, a atividade [AT-1] foi arquivada ou excluída em outra estação: nada foi gravado"},
      {"passou a RUI", {"update atendcli set responsavel='RUI'"}, ""},
      // A comment on her entry at 12 re-opens it: she has not seen it yet.
      {"reaberta", {"update andamat set ciente=null,lido=null,andamento='<- Comentário -> RUI' where recno=5"},
       "bia, o seu acompanhamento da atividade [AT-1] foi reaberto em outra estação: só pode dar conclusão depois de "
       "dar Ciente, nada foi gravado"},
      {"excluída", {"delete from andamat where recno=5"},
       "bia, o seu acompanhamento da atividade [AT-1] foi excluído em outra estação: nada foi gravado"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const char* t : {"atendcli", "concluid", "andamat"}) p.executa(QStringLiteral("delete from %1").arg(t));
    p.executa("insert into atendcli (numero,responsavel) values ('AT-1','ANA')");
    p.executa("insert into andamat (recno,numero,atendente,lido,ciente) values "
              "(5,'AT-1','BIA','2026-01-01 08:00','2026-01-01 08:00')");
    QString recusa = "-";
    EXPECT_TRUE(e.B.seguraAteOutraEsperar(c.outra, "for update", [&] {
      recusa = ConcluiParteDoSeguidor(e.A.Rede.get(), "AT-1", 5, "bia");
    }));
    EXPECT_EQ(recusa, QString::fromUtf8(c.recusa));
    EXPECT_EQ(p.valor("select count(*) from andamat where recno=5 and fim is not null"), *c.recusa ? "0" : "1");
  }
}

}  // namespace

namespace {

// ANA concludes AT-1 through the panel: an activity with a value needs its
// payment, as the double click asks, read on the rows as 12 leaves them while
// a0's "Siga" waits for the activity: a payment 12 deletes, or a value it sets
// on an activity without one, refuses the conclusion with nothing written; a
// payment (or the history's) or no value lets it through.
TEST(OrganizadorConclusaoPainel, ConclusaoPeloPainelPedeOPagamento) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  kvtest::DuasEstacoes e(p.amb);
  struct Caso {
    const char* nome;
    double total;
    const char* pagamento;  // the table holding AT-1's entry, or none
    QStringList outra;      // 12's change, made while it holds the activity
    bool recusa;
  };
  const QString segura = "select recno from atendcli where numero='AT-1' for update";
  const Caso casos[] = {
      {"valor sem pagamento", 100, "", {segura}, true},
      {"pagamento excluído em 12", 100, "recpag", {segura, "delete from recpag"}, true},
      {"valor posto em 12", 0, "", {segura, "update atendcli set total=100"}, true},
      {"pago", 100, "recpag", {segura}, false},
      {"pago e arquivado", 100, "hstconta", {segura}, false},
      {"sem valor", 0, "", {segura}, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const char* t : {"atendcli", "andamat", "recpag", "hstconta"}) p.executa(QStringLiteral("delete from ") + t);
    p.executa(QStringLiteral("insert into atendcli (numero,responsavel,solucao,total) values ('AT-1','ANA','',%1)")
                  .arg(c.total));
    p.executa("insert into andamat (recno,numero,atendente,lido,ciente) values "
              "(5,'AT-1','ANA','2026-01-01 08:00','2026-01-01 08:00')");
    if (*c.pagamento)
      p.executa(QStringLiteral("insert into %1 (tipo,cliente,empresa,documento,valorprevisto) values "
                               "('2','PADARIA','1','AT-1-1',100)")
                    .arg(QLatin1String(c.pagamento)));
    const ConclusaoLida lida{"ANA", "", ""};
    GravacaoConclusao g;
    EXPECT_TRUE(e.B.seguraAteOutraEsperar(c.outra, "for update", [&] {
      g = GravaConclusao(e.A.Rede.get(), "AT-1", 5, "Fonte trocada",
                         QDateTime(QDate(2026, 1, 6), QTime(11, 30)), QDateTime(), lida);
    }));
    if (c.recusa) {
      EXPECT_EQ(g.Recusa, "ANA, é necessário lançar o Pagamento antes de concluir a Atividade [AT-1]: nada foi gravado");
      EXPECT_EQ(p.valor("select concat_ws(',',fim,solucao) from atendcli"), "");
      EXPECT_EQ(p.valor("select fim is null from andamat where recno=5"), "1");
    } else {
      EXPECT_EQ(g.Recusa, "");
      EXPECT_EQ(p.valor("select concat_ws(',',fim,solucao) from atendcli"), "2026-01-06 11:30:00,Fonte trocada");
    }
  }
}

}  // namespace
