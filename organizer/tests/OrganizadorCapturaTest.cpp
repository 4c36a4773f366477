// Taking over an activity's responsibility: the refusals, both entries in the open
// view whether they exist or not, the archived view's row alone, and a failure
// that leaves everything as it was.
#include <gtest/gtest.h>

#include "db/UntFuncoesSql_Lancamento.h"
#include "organizer/OrganizadorCaptura.h"
#include "organizer/OrganizadorExclusao.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

class OrganizadorCapturaTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    for (const char* t : {"atendcli", "andamat", "concluid", "andamhs"})
      p_.executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    p_.executa("insert into atendcli (numero,responsavel,atendente,setor) values ('AT-1','ANA','CHEFE','SUPORTE'),"
               "('AT-2','BIA','CHEFE','SUPORTE')");
    p_.executa("insert into andamat (numero,atendente,inicio,lido,ciente,fim,andamento) values "
               "('AT-1','ANA','2026-01-01','2026-01-01','2026-01-01','2026-01-02',null),"
               "('AT-1','RUI','2026-01-01','2026-01-01',null,'2026-01-03','<- Acompanhe -> ')");
    p_.executa("insert into concluid (numero,responsavel) values ('AT-9','ANA')");
    p_.executa("insert into andamhs (numero,atendente) values ('AT-9','ANA')");
  }
  QString estado() const {
    return p_.valor("select group_concat(concat_ws('|',numero,atendente,lido is null,ciente is null,fim is null,"
                    "ifnull(andamento,'-')) order by numero,atendente separator ' / ') from andamat");
  }
  kvtest::Partida p_;
};

TEST_F(OrganizadorCapturaTest, Recusas) {
  EXPECT_EQ(RecusaCaptura("RUI", "ANA", true),
            "RUI não é possível Capturar a Responsabilidade de uma Atividade Concluída !!!");
  EXPECT_EQ(RecusaCaptura("d'avila", "DAVILA", false), "d'avila você já é Responsavel por essa atividade !!!");
  EXPECT_EQ(RecusaCaptura("ANA", "MARIANA", false), "");
  EXPECT_EQ(PerguntaCaptura("RUI", "AT-1"), "RUI, Deseja Ficar Responsável por esta atividade [AT-1] ?");
}

TEST_F(OrganizadorCapturaTest, EntradasDoAnteriorEDoNovoResponsavel) {
  // The former responsible's entry re-opened (its null text kept as the note), the
  // user's own re-opened and seen.
  EXPECT_EQ(CapturaResponsabilidade(p_.rede(), VisaoOrganizador::Ativa, "AT-1", "RUI", "ANA"), "");
  EXPECT_EQ(p_.valor("select concat_ws('|',responsavel,setor) from atendcli where numero='AT-1'"), "RUI|SUPORTE");
  EXPECT_EQ(estado(), "AT-1|ANA|1|1|1|\r\n<- Capturado por RUI -> / "
                      "AT-1|RUI|0|1|1|<- Acompanhe -> \r\n<- Criador Capturado ->");
  // Both stamped with the server's moment.
  EXPECT_EQ(p_.valor("select count(*) from andamat where inicio between now() - interval 1 minute and now()"), "2");
  EXPECT_EQ(p_.valor("select count(*) from andamat where atendente='RUI' and lido=inicio"), "1");
  // Neither has an entry: both are written.
  EXPECT_EQ(CapturaResponsabilidade(p_.rede(), VisaoOrganizador::Ativa, "AT-2", "ZE", "BIA"), "");
  EXPECT_EQ(p_.linhas("select concat_ws('|',atendente,lido is null,andamento) from andamat where numero='AT-2' "
                      "order by recno"),
            (QStringList{"BIA|1|<- Capturado por ZE ->", "ZE|0|<- Criador Capturado-> "}));
}

// Concluded on another workstation after this one read it open: the capture is
// refused on the row as it stands, nothing written (no entry re-opened).
TEST_F(OrganizadorCapturaTest, ConcluidaEmOutraEstacaoNaoECapturada) {
  p_.executa("update atendcli set fim='2026-01-05 10:00:00' where numero='AT-1'");
  const QString antes = estado();
  EXPECT_EQ(CapturaResponsabilidade(p_.rede(), VisaoOrganizador::Ativa, "AT-1", "RUI", "ANA"),
            "RUI não é possível Capturar a Responsabilidade de uma Atividade Concluída !!!");
  EXPECT_EQ(estado(), antes);
  EXPECT_EQ(p_.valor("select responsavel from atendcli where numero='AT-1'"), "ANA");
  EXPECT_EQ(CapturaResponsabilidade(p_.rede(), VisaoOrganizador::Ativa, "AT-77", "RUI", "ANA"),
            "RUI, a atividade [AT-77] foi arquivada ou excluída em outra estação: nada foi gravado");
  EXPECT_EQ(CapturaResponsabilidade(p_.rede(), VisaoOrganizador::Ativa, "AT-2", "RUI", "BIA"), "");
}

// Two capture AT-1 from ANA, read at their windows: workstation 12 (BIA, or RUI
// himself) captures first, committing once a0's capture waits for the activity's
// row; a0 is refused naming what happened and writes nothing, where it took the
// activity from the one who had just captured it (or captured it again from
// himself, re-opening his own entry as captured by him). The archived view checks
// its row the same way.
TEST_F(OrganizadorCapturaTest, CapturaDeQuemOutraEstacaoJaCapturou) {
  kvtest::DuasEstacoes e(p_.amb);
  struct Caso {
    const char* nome;
    VisaoOrganizador visao;
    const char *numero, *outra, *recusa;
  } casos[] = {
      {"BIA capturou", VisaoOrganizador::Ativa, "AT-1", "update atendcli set responsavel='BIA' where numero='AT-1'",
       "RUI, a atividade [AT-1] passou para a responsabilidade de BIA em outra estação: nada foi gravado"},
      {"RUI capturou", VisaoOrganizador::Ativa, "AT-1", "update atendcli set responsavel='RUI' where numero='AT-1'",
       "RUI você já é Responsavel por essa atividade !!!"},
      {"arquivada, BIA", VisaoOrganizador::Arquivada, "AT-9",
       "update concluid set responsavel='BIA' where numero='AT-9'",
       "RUI, a atividade [AT-9] passou para a responsabilidade de BIA em outra estação: nada foi gravado"},
      {"arquivada, reativada", VisaoOrganizador::Arquivada, "AT-9", "delete from concluid where numero='AT-9'",
       "RUI, a atividade [AT-9] foi reativada ou excluída em outra estação: nada foi gravado"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    SetUp();
    const QString antes = estado();
    QString recusa = "-";
    EXPECT_TRUE(e.B.seguraAteOutraEsperar({QString::fromUtf8(c.outra)}, "for update", [&] {
      recusa = CapturaResponsabilidade(e.A.Rede.get(), c.visao, c.numero, "RUI", "ANA");
    }));
    EXPECT_EQ(recusa, QString::fromUtf8(c.recusa));
    EXPECT_EQ(estado(), antes);
  }
  EXPECT_EQ(p_.valor("select responsavel from atendcli where numero='AT-1'"), "ANA");
}

TEST_F(OrganizadorCapturaTest, ArquivadaSoMudaALinhaEFalhaNaoDeixaNada) {
  EXPECT_EQ(CapturaResponsabilidade(p_.rede(), VisaoOrganizador::Arquivada, "AT-9", "RUI", "ANA"), "");
  EXPECT_EQ(p_.valor("select responsavel from concluid"), "RUI");
  EXPECT_EQ(p_.valor("select count(*) from andamhs where atendente='ANA'"), "1");

  const QString antes = estado();
  kv::teste::defineFalhaLancamento([](const QString& sql) { return sql.contains("insert into andamat") ? 1146 : 0; });
  EXPECT_ANY_THROW(CapturaResponsabilidade(p_.rede(), VisaoOrganizador::Ativa, "AT-1", "ZE", "ANA"));
  kv::teste::defineFalhaLancamento({});
  EXPECT_EQ(estado(), antes);
  EXPECT_EQ(p_.valor("select responsavel from atendcli where numero='AT-1'"), "ANA");
}

TEST_F(OrganizadorCapturaTest, ExclusaoDeEntradasEAtividades) {
  struct Caso {
    bool direito, aberta;
    const char* apelido;
    bool pode;
  } casos[] = {{true, false, "RUI", true},       {false, true, "ana", true},  {false, true, "CHEFE", true},
               {false, false, "ANA", false},     {false, true, "RUI", false}, {false, true, "MARIANA", false}};
  for (const Caso& k : casos)
    EXPECT_EQ(PodeExcluirEntrada(k.direito, k.aberta, k.apelido, "ANA", "CHEFE"), k.pode) << k.apelido;
  // An activity goes only while it has no entry, in the view's own tables.
  EXPECT_EQ(ChecaExclusaoAtividade(p_.rede(), "andamat", "", "RUI").Texto,
            "RUI, Você precisar focar primeiro a Atividade que quer Excluir !!!");
  EXPECT_TRUE(ChecaExclusaoAtividade(p_.rede(), "andamat", "AT-1", "RUI").NaGrade);
  EXPECT_FALSE(ExcluiAtividade(p_.rede(), "atendcli", "andamat", p_.valor("select recno from atendcli where "
                                                                          "numero='AT-1'").toInt()));
  EXPECT_EQ(ChecaExclusaoAtividade(p_.rede(), "andamat", "AT-2", "RUI").Texto, "");
  EXPECT_TRUE(ExcluiAtividade(p_.rede(), "atendcli", "andamat",
                              p_.valor("select recno from atendcli where numero='AT-2'").toInt()));
  EXPECT_EQ(p_.valor("select group_concat(numero) from atendcli"), "AT-1");
  EXPECT_EQ(ExcluiEntrada(p_.rede(), "andamhs", p_.valor("select recno from andamhs").toInt(),
                          {true, "RUI", "AT-9", "ANA"}),
            "");
  EXPECT_EQ(p_.valor("select count(*) from andamhs"), "0");
}

// a0, with the right, deletes BIA's entry after workstation 12 archived its
// activity (the entry moved to the history): a0 is told and the history keeps
// the entry, where the deletion was shown done.
TEST_F(OrganizadorCapturaTest, ExclusaoComDireitoDeEntradaArquivadaEmOutraEstacao) {
  kvtest::DuasEstacoes e(p_.amb);
  p_.executa("insert into andamat (recno,numero,atendente,inicio) values (50,'AT-1','BIA','2026-01-04')");
  e.B.executa("insert into andamhs (atendente,inicio,andamento,numero) select atendente,inicio,andamento,numero "
              "from andamat where recno=50");
  e.B.executa("delete from andamat where recno=50");
  EXPECT_EQ(ExcluiEntrada(e.A.Rede.get(), "andamat", 50, {true, "RUI", "AT-1", "BIA"}),
            "RUI, o acompanhamento de [BIA] foi arquivado ou excluído em outra estação: nada foi excluído");
  EXPECT_EQ(p_.valor("select count(*) from andamhs where numero='AT-1' and atendente='BIA'"), "1");
}

// a0 deletes BIA's open entry of AT-1 without the right, as ANA its responsible
// or CHEFE its creator, while workstation 12 concludes or deletes that entry,
// hands the activity to RUI or archives it, committing once a0's posting waits
// for the rows it holds: a0 is told what happened and nothing is deleted (it
// was deleting BIA's concluded entry, the record of her work). The creator
// still deletes it after the activity changed hands.
TEST_F(OrganizadorCapturaTest, ExclusaoSemDireitoDoQueOutraEstacaoMudou) {
  kvtest::DuasEstacoes e(p_.amb);
  struct Caso {
    const char* nome;
    const char* apelido;
    QStringList outra;
    const char* espera;  // the statement of a0's posting that waits for 12's rows
    const char* recusa;
  };
  const char* const conclui = "update andamat set ciente=now(),fim=now(),andamento='Feito' where atendente='BIA'";
  const char* const passa = "update atendcli set responsavel='RUI' where numero='AT-1'";
  const Caso casos[] = {
      {"concluída", "ANA", {conclui}, "delete from andamat",
       "ANA, o acompanhamento de [BIA] foi concluído ou excluído em outra estação: nada foi excluído"},
      {"excluída", "CHEFE", {"delete from andamat where atendente='BIA'"}, "delete from andamat",
       "CHEFE, o acompanhamento de [BIA] foi concluído ou excluído em outra estação: nada foi excluído"},
      {"passou a RUI", "ANA", {passa}, "for update",
       "ANA, a atividade [AT-1] passou para a responsabilidade de RUI em outra estação: nada foi excluído"},
      {"arquivada", "ANA",
       {"insert into concluid (numero,responsavel,atendente) select numero,responsavel,atendente from atendcli "
        "where numero='AT-1'",
        "delete from atendcli where numero='AT-1'"},
       "for update", "ANA, a atividade [AT-1] foi arquivada ou excluída em outra estação: nada foi excluído"},
      {"criador, passou a RUI", "CHEFE", {passa}, "for update", ""},
      {"prazo mudado", "ANA", {"update andamat set prazo=now() where atendente='BIA'"}, "delete from andamat", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    SetUp();
    p_.executa("insert into andamat (recno,numero,atendente,inicio) values (50,'AT-1','BIA','2026-01-04')");
    QString recusa = "-";
    EXPECT_TRUE(e.B.seguraAteOutraEsperar(c.outra, QString::fromUtf8(c.espera), [&] {
      recusa = ExcluiEntrada(e.A.Rede.get(), "andamat", 50, {false, QString::fromUtf8(c.apelido), "AT-1", "BIA"});
    }));
    EXPECT_EQ(recusa, QString::fromUtf8(c.recusa));
    // Deleted by a0, or by 12 in that case; else kept.
    const bool ficou = *c.recusa && QByteArray(c.nome) != "excluída";
    EXPECT_EQ(p_.valor("select count(*) from andamat where recno=50"), ficou ? "1" : "0");
  }
}

}  // namespace
