// Forwarding and new progress: the panel's checks in order, the users of the
// ticked sectors, the new responsible's entry, the followers', the previous
// responsible's closing and the activity's responsible and sector, in one
// transaction.
#include <gtest/gtest.h>

#include "db/UntFuncoesSql_Lancamento.h"
#include "organizer/OrganizadorEncaminhamento.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

TEST(OrganizadorEncaminhamentoRegras, ChecagensNaOrdem) {
  struct Caso {
    bool escolha;
    const char* responsavel;
    bool setor;
    int usuarios, setores;
    const char* texto;
    const char* campo;
  };
  const Caso casos[] = {
      {true, " ", false, 1, 0, "x", "responsavel"},
      {true, "BETO", false, 0, 0, "x", ""},          // forwarding needs no follower
      {false, "", false, 0, 0, "x", "acompanhamento"},
      {false, "", true, 3, 0, "x", "acompanhamento"},  // users ticked on the other page do not count
      {true, "BETO", true, 0, 0, "x", "acompanhamento"},
      {false, "", true, 0, 1, " ';% ", "texto"},
      {false, "", false, 1, 0, "Ver", ""},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(ChecaEncaminhamento("ANA", c.escolha, c.responsavel, c.setor, c.usuarios, c.setores, c.texto).Campo,
              QString::fromUtf8(c.campo))
        << c.responsavel << c.usuarios << c.setores << c.texto;
  EXPECT_EQ(ChecaEncaminhamento("ANA", true, "", false, 0, 0, "").Texto, "ANA, defina o Responsável !!!");
  EXPECT_EQ(ChecaEncaminhamento("ANA", false, "", false, 0, 0, "").Texto, "ANA, defina o Acompanhamento !!!");
  EXPECT_EQ(ChecaEncaminhamento("ANA", false, "", false, 1, 0, "").Texto, "ANA, defina o Descrição do Andamento !!!");
}

class OrganizadorEncaminhamentoTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    repoe();
  }
  // ANA responsible for CHEFE's open activity AT-1; RUI a follower whose entry ended.
  void repoe() {
    for (const char* t : {"atendcli", "andamat", "vendedor"})
      p_.executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    p_.executa("insert into vendedor (apelido,setor) values ('ANA','SUPORTE'),('BETO','VENDAS'),('RUI','VENDAS'),"
               "('CHEFE','GERENCIA')");
    p_.executa("insert into atendcli (recno,numero,responsavel,atendente,setor) values "
               "(1,'AT-1','ANA','CHEFE','SUPORTE')");
    p_.executa("insert into andamat (recno,numero,atendente,inicio,lido,ciente,fim,andamento) values "
               "(11,'AT-1','CHEFE','2026-01-01 08:00','2026-01-01 08:00','2026-01-01 08:00','2026-01-01 08:00',"
               "'<- Criação -> '),"
               "(12,'AT-1','ANA','2026-01-01 08:00','2026-01-01 09:00',null,null,'<- Responsável Atenção -> '),"
               "(13,'AT-1','RUI','2026-01-01 08:00','2026-01-01 09:00','2026-01-01 09:00','2026-01-01 10:00','r')");
  }
  Encaminhamento paraBeto() const {
    Encaminhamento e;
    e.Numero = "AT-1";
    e.Apelido = "CHEFE";
    e.NovoResponsavel = "BETO";
    e.ResponsavelAtual = "ANA";
    e.Seguidores = {"RUI", "BETO"};
    e.Prazo = QDateTime(QDate(2026, 3, 1), QTime(10, 0));
    e.Texto = " Ver o 'cabo' ";
    return e;
  }
  kvtest::Partida p_;
};

TEST_F(OrganizadorEncaminhamentoTest, EncaminhaFechaOAnteriorEAvisaOsSeguidores) {
  EXPECT_EQ(UsuariosDosSetores(p_.rede(), {"VENDAS"}, {"ANA", "RUI", "BETO"}), QStringList({"RUI", "BETO"}));
  GravaEncaminhamento(p_.rede(), paraBeto());
  // BETO's new entry, unseen, with the deadline; he is not also a follower.
  EXPECT_EQ(p_.valor("select count(*) from andamat where atendente='BETO'"), "1");
  const QString beto = p_.valor("select andamento from andamat where atendente='BETO'");
  EXPECT_TRUE(beto.startsWith("<- Origem -> CHEFE - ")) << beto.toStdString();
  EXPECT_TRUE(beto.endsWith(")\r\n<- Responsável Atenção -> \r\nVer o cabo")) << beto.toStdString();
  EXPECT_EQ(p_.valor("select concat_ws('|',lido is null,prazo) from andamat where atendente='BETO'"),
            "1|2026-03-01 10:00:00");
  // ANA's entry closed; the activity is BETO's in his sector.
  EXPECT_EQ(p_.valor("select concat_ws('|',lido,ciente is not null,fim is not null) from andamat where recno=12"),
            "2026-01-01 09:00:00|1|1");
  EXPECT_EQ(p_.valor("select concat_ws('|',responsavel,setor) from atendcli"), "BETO|VENDAS");
  // RUI's concluded entry re-opened with the separator and the raw text.
  const QString rui = p_.valor("select andamento from andamat where recno=13");
  EXPECT_TRUE(rui.startsWith("r\r\n " + QString(44, '-') + "\r\n<- Origem -> CHEFE - ")) << rui.toStdString();
  EXPECT_TRUE(rui.endsWith("<- Novo Andamento -> \r\n Ver o 'cabo' ")) << rui.toStdString();
  EXPECT_EQ(p_.valor("select concat_ws('|',lido is null,ciente is null,fim is null,prazo) from andamat where "
                     "recno=13"),
            "1|1|1|2026-03-01 10:00:00");
  // CHEFE, no follower, keeps a comment line.
  EXPECT_TRUE(p_.valor("select andamento from andamat where recno=11").contains("\r\n<- Comentário -> CHEFE - "));
}

TEST_F(OrganizadorEncaminhamentoTest, ParaSiMesmoJaVistoEFalhaNaoDeixaNada) {
  Encaminhamento e = paraBeto();
  e.Apelido = "BETO";
  e.Seguidores.clear();
  e.Prazo = QDateTime();
  const QString antes =
      p_.valor("select group_concat(concat_ws('|',recno,lido,ciente,fim,andamento) order by recno) from andamat");
  kv::teste::defineFalhaLancamento([](const QString& sql) { return sql.contains("update atendcli") ? 1205 : 0; });
  EXPECT_ANY_THROW(GravaEncaminhamento(p_.rede(), e));
  kv::teste::defineFalhaLancamento({});
  EXPECT_EQ(p_.valor("select group_concat(concat_ws('|',recno,lido,ciente,fim,andamento) order by recno) from "
                     "andamat"),
            antes);
  EXPECT_EQ(p_.valor("select responsavel from atendcli"), "ANA");

  GravaEncaminhamento(p_.rede(), e);
  EXPECT_EQ(p_.valor("select concat_ws('|',lido is not null,ciente is not null,fim is null,prazo is null) from "
                     "andamat where atendente='BETO'"),
            "1|1|1|1");
  EXPECT_EQ(p_.valor("select count(*) from andamat where andamento like '%Comentário%'"), "0");
}

// Workstation 12 changes the activity while a0 forwards it, committing once a0's
// posting waits for the activity's row: the forwarding is refused with what
// happened and writes nothing (it was giving a concluded or archived activity a
// new responsible and open entries, and ending ANA's entry after RUI had taken
// it over). Followers alone still get a concluded activity's progress.
TEST_F(OrganizadorEncaminhamentoTest, MudancaEmOutraEstacaoDuranteOEncaminhamento) {
  kvtest::DuasEstacoes e(p_.amb);
  struct Caso {
    const char* nome;
    QStringList outra;
    bool responsavel;  // forwarding to BETO, else followers alone
    const char* recusa;
    const char* atividade;  // responsible and open afterwards
  };
  const QString conclui = "update atendcli set fim='2026-01-05 10:00:00' where numero='AT-1'";
  const Caso casos[] = {
      {"concluída", {conclui}, true, "CHEFE, a atividade [AT-1] foi concluída em outra estação: nada foi gravado",
       "ANA|0"},
      {"arquivada",
       {"insert into concluid (numero,responsavel,atendente,setor) select numero,responsavel,atendente,setor from "
        "atendcli where numero='AT-1'",
        "delete from atendcli where numero='AT-1'"},
       false, "CHEFE, a atividade [AT-1] foi arquivada ou excluída em outra estação: nada foi gravado", nullptr},
      {"assumida", {"update atendcli set responsavel='RUI' where numero='AT-1'"}, true,
       "CHEFE, a atividade [AT-1] passou para a responsabilidade de RUI em outra estação: nada foi gravado", "RUI|1"},
      {"concluída, só seguidores", {conclui}, false, "", "ANA|0"},
  };
  const auto entradas = [&] {
    return p_.valor("select group_concat(concat_ws('|',recno,atendente,lido,ciente,fim,andamento) order by recno) "
                    "from andamat");
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    repoe();
    p_.executa("delete from concluid where numero='AT-1'");
    Encaminhamento lido = paraBeto();  // as a0's window read it: ANA's, open
    if (!c.responsavel) {
      lido.NovoResponsavel.clear();
      lido.Seguidores = {"RUI"};
    }
    const QString antes = entradas();
    QString recusa = "-";
    EXPECT_TRUE(e.B.seguraAteOutraEsperar(c.outra, "for update",
                                          [&] { recusa = GravaEncaminhamento(e.A.Rede.get(), lido); }));
    EXPECT_EQ(recusa, QString::fromUtf8(c.recusa));
    EXPECT_EQ(entradas() == antes, *c.recusa != 0);
    EXPECT_EQ(p_.valor("select concat_ws('|',responsavel,fim is null) from atendcli where numero='AT-1'"),
              c.atividade ? QString::fromUtf8(c.atividade) : QString());
  }
}

// BETO, offered as the new responsible when a0's window read the users, is
// deleted at workstation 12 before the forwarding is written: refused, nothing
// written, where the activity went to a user no longer registered (in no tree,
// with no sector).
TEST_F(OrganizadorEncaminhamentoTest, NovoResponsavelExcluidoEmOutraEstacao) {
  kvtest::DuasEstacoes e(p_.amb);
  const QString antes = p_.valor("select group_concat(concat_ws('|',recno,atendente,lido,ciente,fim,andamento) "
                                 "order by recno) from andamat");
  e.B.executa("delete from vendedor where apelido='BETO'");
  EXPECT_EQ(GravaEncaminhamento(e.A.Rede.get(), paraBeto()),
            "CHEFE, Responsável [BETO] não está cadastrado nos usuários, escolha um da lista !!! Nada foi gravado.");
  EXPECT_EQ(p_.valor("select group_concat(concat_ws('|',recno,atendente,lido,ciente,fim,andamento) order by recno) "
                     "from andamat"),
            antes);
  EXPECT_EQ(p_.valor("select concat_ws('|',responsavel,setor) from atendcli where numero='AT-1'"), "ANA|SUPORTE");
}

}  // namespace
