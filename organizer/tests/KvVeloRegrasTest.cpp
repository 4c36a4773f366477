// The speed statistics over a small fixture of the organizer's tables: each count,
// points of kinds without points, the two-minute cut, open activities counted to
// now, the same-day period, and two runs giving two independent rankings.
#include <gtest/gtest.h>

#include "app/core/FrmVariaveis.h"
#include "db/CriadorTabelas.h"
#include "organizer/KvVeloRegras.h"
#include "platform/KvBancoQuery.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

// Text that doesn't match the pattern gives an invalid QDateTime rather than an error, so a
// mistyped date shows up only in the results.
QDateTime dh(const char* t) { return QDateTime::fromString(QString::fromLatin1(t), QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// Sorted, so the comparisons built on it check the contents of a count and say nothing about the
// order in which it was returned.
QStringList texto(const QList<ContagemVelocidade>& l) {
  QStringList r;
  for (const auto& c : l) r << QStringLiteral("%1=%2/%3").arg(c.Chave).arg(c.Qtde).arg(c.Pontuacao);
  r.sort();
  return r;
}

// Left in the list's own order, since the order of the ranking is part of what is tested. The
// average is cut to two places here, so 0.0002 would read 0.00.
QStringList texto(const QList<RankingVelocidade>& l) {
  QStringList r;
  for (const auto& p : l)
    r << QStringLiteral("%1 %2 c%3 n%4 p%5 k%6 %7 %8")
             .arg(p.Posicao)
             .arg(p.Apelido)
             .arg(p.Criacao)
             .arg(p.NaoCiente)
             .arg(p.Pendente)
             .arg(p.Concluido)
             .arg(p.Pontuacao)
             .arg(p.MediaGeral, 0, 'f', 2);
  return r;
}

class KvVeloRegrasTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    // The expected counts are exact, so these four tables may hold only the rows inserted below.
    for (const char* t : {"atendcli", "concluid", "andamat", "icatividade"})
      p_.executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    // Visita has a null score and must still be counted, adding 0 points. Robo and Informativo,
    // used below, have no row here at all.
    p_.executa("insert into icatividade (nomeatividade,pontuacao) values ('Instalação',10),('Visita',null),"
               "('Suporte',5)");
    // ANA's two rows without ciente give her 2 in NaoCiente; the null lido of ANA and of BIA give
    // each 1 in NaoVisto. CAIO has both dates and must appear in neither.
    p_.executa("insert into andamat (numero,atendente,lido,ciente) values ('1','ANA',null,null),"
               "('1','ANA','2026-12-01',null),('2','BIA',null,'2026-12-01'),('3','CAIO','2026-12-01','2026-12-01')");
    // The two people of a row feed different counts: A1 is pending for its responsavel ANA, but
    // created by its atendente BIA.
    p_.executa("insert into atendcli (numero,responsavel,atendente,resumoproblema,inicio,retornocliente,empresa) values "
               "('A1','ANA','BIA','Visita','2026-12-02 10:00:00',null,'1'),"
               "('A2','CALIMO1','CALIMO1','Robo','2026-12-03 10:00:00',null,'1'),"
               "('A3','ANA','ANA','Informativo','2026-12-03 10:00:00',null,'1')");
    // C4 starts before the period and is returned inside it, so it counts in Concluido but not in
    // Criacao or Atividades. C5 belongs to a CALIMO user and shows only in the Calimo count.
    p_.executa("insert into concluid (numero,responsavel,atendente,resumoproblema,inicio,retornocliente,empresa,total) "
               "values ('C1','BIA','ANA','Instalação','2026-12-01 08:00:00','2026-12-01 08:01:40','1',null),"
               "('C2','BIA','ANA','Instalação','2026-12-01 09:00:00','2026-12-01 09:02:01','1',null),"
               "('C3','CAIO','BIA','Visita','2026-12-05 10:00:00','2026-12-05 11:00:00','2',50),"
               "('C4','ANA','ANA','Visita','2026-11-20 10:00:00','2026-12-02 10:00:00','',null),"
               "('C5','CALIMO2','CALIMO2','Instalação','2026-12-04 10:00:00','2026-12-04 11:00:00','1',null),"
               "('C6','CAIO','CAIO','Suporte','2026-12-05 12:00:00','2026-12-05 13:00:00','2',null)");
  }
  kvtest::Partida p_;
  kvtest::GuardaGlobal maquina_{NumeroMaquina, QStringLiteral("a0")};
  // A fixed now keeps the duration of open activities independent of the clock: A1, begun at
  // 10:00:00, lasts 600 s.
  const QDateTime agora_ = dh("2026-12-02 10:10:00");
};

TEST_F(KvVeloRegrasTest, ContagensPontosETempoMedio) {
  const auto e = CalculaVelocidade(p_.rede(), dh("2026-12-01 00:00:01"), dh("2026-12-11 00:00:00"), agora_);
  struct Caso {
    const char* nome;
    // A reference into the result, which must therefore outlive the table of cases.
    const QList<ContagemVelocidade>& lista;
    QStringList esperado;
  };
  const Caso casos[] = {
      {"Não Ciente", e.NaoCiente, {"ANA=2/0"}},
      {"Não Visto", e.NaoVisto, {"ANA=1/0", "BIA=1/0"}},
      {"Pendente (sem período, Calimo incluído)", e.Pendente, {"ANA=2/0", "CALIMO1=1/0"}},
      {"Criação", e.Criacao, {"ANA=3/0", "BIA=2/0", "CAIO=1/0"}},
      {"Atividades", e.Atividades, {"Informativo=1/0", "Instalação=2/0", "Suporte=1/0", "Visita=2/0"}},
      {"Calimo", e.Calimo, {"Instalação=1/0", "Robo=1/0"}},
      {"Concluído com pontos (Visita sem pontuação)", e.Concluido, {"ANA=1/0", "BIA=2/20", "CAIO=2/5"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(texto(c.lista), c.esperado);
  }
  // The texto() comparison hides the order, so the first entry and its numbering from 1 are
  // checked here.
  EXPECT_EQ(e.Criacao.first().Numero, 1);
  EXPECT_EQ(e.Criacao.first().Chave, "ANA");
  // The total is ANA's 3, BIA's 2 and CAIO's 1.
  EXPECT_EQ(TituloPeriodoVelocidade("Criação de ", dh("2026-12-01 00:00:01"), dh("2026-12-11 00:00:00"),
                                    SomaVelocidade(e.Criacao)),
            "Criação de 01/12/2026 até 11/12/2026 = 6");

  // C1 (100 s) cut, C2 (121 s) kept, A1 open counted to now, A2 opened after now,
  // A3 informative, C4 without company.
  QStringList atendimentos;
  for (const auto& a : e.Atendimentos) atendimentos << QStringLiteral("%1:%2:%3").arg(a.Numero).arg(a.Duracao).arg(a.Aberto);
  // Longest first. C3 lasts 3600 s by its two dates, although its total column holds 50.
  EXPECT_EQ(atendimentos, QStringList({"C3:3600:0", "C6:3600:0", "A1:600:1", "C2:121:0"}));
  // Integer division: 7921 / 4 gives 1980.
  EXPECT_EQ(e.MediaGeral, (3600 + 3600 + 600 + 121) / 4);
  ASSERT_EQ(e.PorEmpresa.size(), 2);
  EXPECT_EQ(e.PorEmpresa[0].Chave, "2");
  EXPECT_EQ(e.PorEmpresa[1].Chave, "1");
  EXPECT_EQ(e.PorEmpresa[1].Qtde, 2);
  EXPECT_EQ(e.PorEmpresa[1].Aberto, 1);
  // A1 and C2 average (600 + 121) / 2, cut to 360 s.
  EXPECT_EQ(e.PorEmpresa[1].Duracao, 360);
  EXPECT_EQ(e.PorEmpresa[1].Tempo, "06m 00s");
}

// A person spelt apart only in case or accents by two of the counts is one line
// of the ranking, named as first met.
TEST_F(KvVeloRegrasTest, PessoaDeGrafiasDiferentesNumaLinhaDoRanking) {
  // Only atendente changes; responsavel stays BIA. Creations thus arrive as Bía and conclusions as
  // BIA, and must meet in one line.
  p_.executa("update concluid set atendente='Bía' where atendente='BIA'");
  p_.executa("update atendcli set atendente='Bía' where atendente='BIA'");
  const auto e = CalculaVelocidade(p_.rede(), dh("2026-12-01 00:00:01"), dh("2026-12-11 00:00:00"), agora_);
  // 20 points over 10 days give 2.00, and 5 points give 0.50. ANA concluded only a Visita, worth
  // nothing, so she is not ranked.
  EXPECT_EQ(texto(e.Ranking), QStringList({"1 Bía c2 n0 p0 k2 20 2.00", "2 CAIO c1 n0 p0 k2 5 0.50"}));
}

TEST_F(KvVeloRegrasTest, DuasRodadasDaoRankingsIndependentesEMesmoDiaContaUmDia) {
  const auto a = CalculaVelocidade(p_.rede(), dh("2026-12-01 00:00:01"), dh("2026-12-11 00:00:00"), agora_);
  // The period is one second short of ten full days and still counts as 10.
  EXPECT_EQ(a.Dias, 10);
  EXPECT_EQ(texto(a.Ranking), QStringList({"1 BIA c2 n0 p0 k2 20 2.00", "2 CAIO c1 n0 p0 k2 5 0.50"}));
  // The general average is that of the ranked people: (2.00 + 0.50) / 2.
  EXPECT_EQ(TituloRankingVelocidade(dh("2026-12-01 00:00:01"), dh("2026-12-11 00:00:00"), a.Ranking),
            "Ranking Melhor Técnico de 01/12/2026 até 11/12/2026 Média Geral = 1,25");
  // Written first so that the second run has rows to replace; if they stayed, BIA would turn up in
  // the final read.
  GravaRankingVelocidade(&p_.amb.db().Tmp, a.Ranking);

  // Only CAIO's C3 and C6 were returned on this day: 0 + 5 points over one day give 5.00.
  const auto b = CalculaVelocidade(p_.rede(), dh("2026-12-05 00:00:00"), dh("2026-12-05 23:59:59"), agora_);
  EXPECT_EQ(b.Dias, 1);
  EXPECT_EQ(texto(b.Ranking), QStringList({"1 CAIO c1 n0 p0 k2 5 5.00"}));
  GravaRankingVelocidade(&p_.amb.db().Tmp, b.Ranking);
  TZQuery q(&p_.amb.db().Tmp);
  q.SQL.SetText(QStringLiteral("select apelido,posicao,mediageral from ") + NomeTabelaMaquina("tempvelocidade"));
  q.Open();
  QStringList gravado;
  for (; !q.Eof(); q.Next()) gravado << q.Fields(0)->AsString() + u'|' + q.Fields(1)->AsString() + u'|' + q.Fields(2)->AsString();
  EXPECT_EQ(gravado, QStringList({"CAIO|1|5"}));
  EXPECT_TRUE(TituloRankingVelocidade(dh("2026-12-05 00:00:00"), dh("2026-12-05 23:59:59"), {}).isEmpty());
}

// The average is kept on the four places of the ranking's table: a person
// whose points over the period read 0,0000 there leaves the ranking like one
// without points, the others keep their order.
TEST_F(KvVeloRegrasTest, MediaQueZeraNasCasasDaTabelaSaiDoRanking) {
  p_.executa("insert into icatividade (nomeatividade,pontuacao) values ('Ajuste',1)");
  // C7 falls inside both periods below, so only the number of days decides whether DUDA is ranked.
  p_.executa("insert into concluid (numero,responsavel,atendente,resumoproblema,inicio,retornocliente,empresa,total) "
             "values ('C7','DUDA','DUDA','Ajuste','2026-12-05 10:00:00','2026-12-05 11:00:00','2',null)");
  const auto quem = [](const QList<RankingVelocidade>& l) {
    QStringList r;
    for (const auto& p : l) r << QString::number(p.Posicao) + u' ' + p.Apelido;
    return r;
  };
  // Ten days: 1 point is 0,1 a day.
  const auto curto = CalculaVelocidade(p_.rede(), dh("2026-12-01 00:00:01"), dh("2026-12-11 00:00:00"), agora_);
  EXPECT_EQ(quem(curto.Ranking), QStringList({"1 BIA", "2 CAIO", "3 DUDA"}));
  // About 28 000 days: 1 point is 0,00004 a day (0 on four places), 5 points 0,0002.
  const auto longo = CalculaVelocidade(p_.rede(), dh("1950-01-01 00:00:00"), dh("2026-12-11 00:00:00"), agora_);
  EXPECT_EQ(quem(longo.Ranking), QStringList({"1 BIA", "2 CAIO"}));
  // 5 points over about 28 000 days are 0.000178, rounded to 0.0002. The exact comparison relies
  // on that rounding.
  EXPECT_EQ(longo.Ranking.value(1).MediaGeral, 0.0002);
}

}  // namespace
