// The time clock: who may punch and with which password, the four punches of a
// day at the server's time, the night shift closing on yesterday's row, the day
// rows made for the period, a punch stamping once when two race; the sheet's
// period checks, each day's figures and the totals.
#include <gtest/gtest.h>

#include <QMap>

#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "organizer/KvPontoRegras.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvRelogioTeste.h"

namespace {

DiaPonto diaPonto(QDate data, std::array<const char*, 4> previsto, std::array<const char*, 4> real,
                  std::array<const char*, 4> correcao = {"", "", "", ""}) {
  DiaPonto d;
  d.Data = data;
  for (int t = 0; t < 2; ++t) {
    d.EntradaPrevista[t] = QString::fromLatin1(previsto[t * 2]);
    d.SaidaPrevista[t] = QString::fromLatin1(previsto[t * 2 + 1]);
    d.Entrada[t] = QString::fromLatin1(real[t * 2]);
    d.Saida[t] = QString::fromLatin1(real[t * 2 + 1]);
    d.CorrecaoEntrada[t] = QString::fromLatin1(correcao[t * 2]);
    d.CorrecaoSaida[t] = QString::fromLatin1(correcao[t * 2 + 1]);
  }
  return d;
}

const QDate Hoje(2026, 12, 15);

TEST(KvPontoFiguras, CalculoDeCadaDia) {
  struct Caso {
    const char* nome;
    DiaPonto dia;
    const char *previsto, *realizado, *saldo;
  };
  const Caso casos[] = {
      {"dois turnos", diaPonto(Hoje, {"08:00", "12:00", "13:00", "18:00"}, {"07:58", "12:03", "13:01", "18:10"}),
       "09:00", "09:14", "00:14"},
      {"entrada ajustada",
       diaPonto(Hoje, {"08:00", "12:00", "13:00", "18:00"}, {"07:58", "12:03", "13:01", "18:10"},
                {"08:00", "", "", ""}),
       "09:00", "09:12", "00:12"},
      {"noturno", diaPonto(Hoje.addDays(-1), {"22:00", "06:00", "", ""}, {"22:05", "06:00", "", ""}), "08:00",
       "07:55", "-00:05"},
      {"turno dois com entrada ajustada e saída real",
       diaPonto(Hoje, {"", "", "13:00", "18:00"}, {"", "", "", "18:00"}, {"", "", "13:30", ""}), "05:00", "04:30",
       "-00:30"},
      {"turno dois só com a saída", diaPonto(Hoje, {"", "", "13:00", "18:00"}, {"", "", "", "18:00"}), "05:00", "",
       "-05:00"},
      {"dia sem nada", diaPonto(Hoje, {"", "", "", ""}, {"", "", "", ""}), "", "", ""},
      {"dia futuro", diaPonto(Hoje.addDays(1), {"08:00", "12:00", "", ""}, {"08:00", "12:00", "", ""}), "04:00",
       "04:00", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const auto r = CalculaDiaPonto(c.dia, Hoje);
    EXPECT_EQ(r.Previsto, c.previsto);
    EXPECT_EQ(r.Realizado, c.realizado);
    EXPECT_EQ(r.Saldo, c.saldo);
    EXPECT_TRUE(r.Descartado.isEmpty());
  }
  EXPECT_EQ(CalculaDiaPonto(casos[0].dia, Hoje).Dia, "Ter");
  EXPECT_EQ(CalculaDiaPonto(diaPonto(QDate(2026, 12, 19), {}, {}), Hoje).Dia, "Sáb");
  // The figures of a future day stay out of the totals.
  FigurasPonto f;
  f.Acumula(casos[6].dia, CalculaDiaPonto(casos[6].dia, Hoje));
  EXPECT_EQ(f.Previsto.value(Hoje.addDays(1)), 0);
}

TEST(KvPontoFiguras, Totais) {
  FigurasPonto f;
  const auto dia = [](int d) { return QDate(2026, 12, d); };
  for (int d = 1; d <= 31; ++d) f.Previsto[dia(d)] = 60;
  f.Realizado[dia(1)] = 60;
  f.Realizado[dia(2)] = 30;
  f.Realizado[dia(20)] = 600;
  // The days up to today (the 15th) count, also those of a day numbered
  // beyond it in the month before: the sheet 21/11 to 20/12 holds both months.
  {
    const auto t = TotalizaPonto(f, Hoje);
    EXPECT_EQ(t.Previsto, " 15:00");
    EXPECT_EQ(t.Realizado, " 01:30");
    EXPECT_EQ(t.Credito, " ");
    EXPECT_EQ(t.Debito, " -13:30");
    EXPECT_EQ(t.ForaHorario, " 00:00");
  }
  FigurasPonto doisMeses;
  for (QDate d(2026, 11, 21); d <= Hoje; d = d.addDays(1)) doisMeses.Previsto[d] = 60;
  doisMeses.Realizado[QDate(2026, 11, 30)] = 120;
  doisMeses.Realizado[QDate(2026, 12, 2)] = 60;
  const auto t = TotalizaPonto(doisMeses, Hoje);
  EXPECT_EQ(t.Previsto, " 25:00");  // 10 days of November and 15 of December
  EXPECT_EQ(t.Realizado, " 03:00");
  EXPECT_EQ(t.Debito, " -22:00");
  FigurasPonto igual;
  igual.Previsto[dia(3)] = igual.Realizado[dia(3)] = 480;
  EXPECT_EQ(TotalizaPonto(igual, Hoje).Credito, " 00:00");
  EXPECT_EQ(TotalizaPonto(igual, Hoje).Debito, " ");
  igual.Realizado[dia(4)] = 45;
  EXPECT_EQ(TotalizaPonto(igual, Hoje).Credito, " 00:45");
}

TEST(KvPontoFolha, PeriodoEEmpregado) {
  struct Caso {
    const char* nome;
    QDate inicio, fim;
    const char* recusa;
  };
  const QDate jan1(2026, 1, 1);
  const Caso casos[] = {
      {" ", jan1, jan1.addDays(10), "Nome não pode ficar em branco !!!"},
      {"ANA", jan1, jan1, "a data fim não pode ser menor ou igual a data início !!!"},
      {"ANA", jan1.addDays(3), jan1, "a data fim não pode ser menor ou igual a data início !!!"},
      {"ANA", jan1, QDate(2026, 2, 1), ""},
      {"ANA", jan1, QDate(2026, 2, 2), "a data fim não pode ser maior que 31 dias depois da data início !!!"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fim.toString(Qt::ISODate).toStdString());
    EXPECT_EQ(ChecaFolhaPonto(c.nome, c.inicio, c.fim), QString::fromUtf8(c.recusa));
  }
}

TEST(KvPontoAcesso, MicroESenha) {
  EXPECT_TRUE(MicroRegistraPonto({}, "ABC123"));
  EXPECT_TRUE(MicroRegistraPonto({" "}, ""));
  EXPECT_TRUE(MicroRegistraPonto({"XYZ", "ABC123"}, "ABC123"));
  EXPECT_FALSE(MicroRegistraPonto({"XYZ"}, "ABC123"));
  EXPECT_FALSE(MicroRegistraPonto({"XYZ"}, ""));

  const QString verificador = GeraVerificadorSenha("SEGREDO");
  struct Caso {
    const char *digitada, *senha;
    QString direito;
    bool aceita;
  };
  const Caso casos[] = {
      {"1234", "1234", "", true},
      {"1235", "1234", "", false},
      {"   ", "   ", "", false},          // blank typed never matches
      {"", "", "", false},
      {"SEGREDO", "", verificador, true},  // blank senha: only the verifier
      {"OUTRA", "", verificador, false},
      {"SEGREDO", "", CodificaSenha("SEGREDO", 20), true},
      {"X", "", "", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.digitada) + "/" + c.senha);
    EXPECT_EQ(SenhaPontoConfere(c.digitada, c.senha, c.direito), c.aceita);
  }
}

class KvPontoBatidaTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    p_.executa("delete from ponto");
    p_.executa("delete from vendedor where apelido in ('ANA','BETO')");
    // ANA works Monday to Friday 08:00-12:00 and 13:00-18:00; BETO nights, 22:00-06:00.
    escala({{"ANA", "'08:00','12:00','13:00','18:00'"}, {"BETO", "'22:00','06:00',null,null"}});
  }
  // ANA's sheet of the period built at 15/12/2026 19:00, rebuilt after the
  // punches of the statement given (its days' worked times) are stored.
  FolhaPonto folhaDeAnaCom(const QDate& Inicio, const QDate& Fim, const QString& Batidas) {
    kvtest::FixaRelogio("15/12/2026 19:00:00");
    MontaFolhaPonto(p_.rede(), "ANA", Inicio, Fim);
    p_.executa(Batidas);
    return MontaFolhaPonto(p_.rede(), "ANA", Inicio, Fim);
  }
  // Each employee's four schedule times (null for a blank), Monday to Friday.
  void escala(const QList<QPair<const char*, const char*>>& Quem) {
    QString colunas = "apelido,registrapontoeletronico";
    for (const char* d : {"Seg", "Ter", "Qua", "Qui", "Sex"})
      colunas += QStringLiteral(",%1Entradaturnoum,%1Saidaturnoum,%1Entradaturnodois,%1Saidaturnodois").arg(d);
    QStringList linhas;
    for (const auto& [nome, horas] : Quem)
      linhas << QStringLiteral("('%1','S'").arg(QLatin1String(nome)) +
                    QString(u',' + QLatin1String(horas)).repeated(5) + u')';
    p_.executa("insert into vendedor (" + colunas + ") values " + linhas.join(u','));
  }
  PreparoBatida bate(const QString& usuario, const char* quando) {
    kvtest::FixaRelogio(QString::fromLatin1(quando));
    const auto r = PreparaBatida(p_.rede(), usuario, QDate(2026, 12, 1), QDate(2026, 12, 31));
    if (r.Batida != BatidaPonto::Nenhuma) EXPECT_EQ(GravaBatida(p_.rede(), r), BatidaGravada::Gravada);
    return r;
  }
  QString linha(const QString& usuario, const char* data) {
    return p_.linhas(QStringLiteral("select concat_ws('|',entradaturnoum,saidaturnoum,entradaturnodois,"
                                    "saidaturnodois) from ponto where usuario='%1' and data='%2'")
                         .arg(usuario, QLatin1String(data)))
        .join(u'/');
  }
  kvtest::Partida p_;
};

TEST_F(KvPontoBatidaTest, QuatroBatidasDoDiaEAsLinhasDoPeriodo) {
  const auto primeira = bate("ANA", "15/12/2026 07:58:41");
  EXPECT_EQ(primeira.Batida, BatidaPonto::EntradaTurnoUm);
  EXPECT_EQ(primeira.Hora, "07:58");
  // The day rows of the whole period were made from the schedule.
  EXPECT_EQ(p_.valor("select count(*) from ponto where usuario='ANA'"), "31");
  EXPECT_EQ(p_.valor("select time_format(entradaprevistaturnodois,'%H:%i') from ponto where usuario='ANA' and "
                     "data='2026-12-31'"),
            "13:00");
  EXPECT_EQ(bate("ANA", "15/12/2026 12:03:00").Batida, BatidaPonto::SaidaTurnoUm);
  EXPECT_EQ(bate("ANA", "15/12/2026 13:01:00").Batida, BatidaPonto::EntradaTurnoDois);
  EXPECT_EQ(bate("ANA", "15/12/2026 18:10:00").Batida, BatidaPonto::SaidaTurnoDois);
  EXPECT_EQ(bate("ANA", "15/12/2026 18:30:00").Batida, BatidaPonto::Nenhuma);
  EXPECT_EQ(linha("ANA", "2026-12-15"), "07:58:00|12:03:00|13:01:00|18:10:00");
  EXPECT_EQ(p_.valor("select count(*) from ponto where usuario='ANA' and entradaturnoum is not null"), "1");

  const auto dia = DiasPonto(p_.rede(), "ANA", QDate(2026, 12, 15), QDate(2026, 12, 15));
  ASSERT_EQ(dia.size(), 1);
  EXPECT_EQ(CalculaDiaPonto(dia[0], Hoje).Saldo, "00:14");
  // Saturday has no hours: its planned times read blank.
  const auto sabado = DiasPonto(p_.rede(), "ANA", QDate(2026, 12, 19), QDate(2026, 12, 19));
  ASSERT_EQ(sabado.size(), 1);
  EXPECT_EQ(ProximaBatida(sabado[0]), BatidaPonto::Nenhuma);
}

TEST_F(KvPontoBatidaTest, DiaForaDoPeriodoNaoBate) {
  kvtest::FixaRelogio("05/01/2027 08:00:00");
  const auto r = PreparaBatida(p_.rede(), "ANA", QDate(2026, 12, 1), QDate(2026, 12, 31));
  EXPECT_EQ(r.Batida, BatidaPonto::Nenhuma);
  EXPECT_EQ(r.Mensagem, "não existe registro de ponto para [ANA] Data [ 05/01/2027 ] !!!");
  EXPECT_NE(GravaBatida(p_.rede(), r), BatidaGravada::Gravada);
  EXPECT_EQ(p_.valor("select count(*) from ponto where entradaturnoum is not null"), "0");
}

TEST_F(KvPontoBatidaTest, TurnoNoturnoFechaNaLinhaDeOntem) {
  EXPECT_EQ(bate("BETO", "14/12/2026 22:01:00").Dia.Data, QDate(2026, 12, 14));
  const auto saida = bate("BETO", "15/12/2026 06:02:00");
  EXPECT_EQ(saida.Dia.Data, QDate(2026, 12, 14));
  EXPECT_EQ(saida.Batida, BatidaPonto::SaidaTurnoUm);
  // Once yesterday's shift is closed, the next punch opens today's.
  EXPECT_EQ(bate("BETO", "15/12/2026 22:00:00").Dia.Data, QDate(2026, 12, 15));
  EXPECT_EQ(linha("BETO", "2026-12-14"), "22:01:00|06:02:00");
  EXPECT_EQ(linha("BETO", "2026-12-15"), "22:00:00");
}

TEST_F(KvPontoBatidaTest, TurnoQueComecaOuTerminaAMeiaNoite) {
  // CAIO works 16:00-00:00, DINO 00:00-08:00, Monday to Friday; the weekend is blank.
  p_.executa("delete from vendedor where apelido in ('CAIO','DINO')");
  escala({{"CAIO", "'16:00','00:00',null,null"}, {"DINO", "'00:00','08:00',null,null"}});
  const auto entrada = bate("CAIO", "15/12/2026 16:01:00");
  EXPECT_EQ(entrada.Batida, BatidaPonto::EntradaTurnoUm);
  EXPECT_TRUE(ChecaPrevistoPonto(entrada.Dia).Texto.isEmpty());
  EXPECT_EQ(CalculaDiaPonto(entrada.Dia, Hoje).Previsto, "08:00");
  // Its exit, just after midnight, closes the row of the day it began.
  const auto saida = bate("CAIO", "16/12/2026 00:01:00");
  EXPECT_EQ(saida.Batida, BatidaPonto::SaidaTurnoUm);
  EXPECT_EQ(saida.Dia.Data, QDate(2026, 12, 15));
  EXPECT_EQ(linha("CAIO", "2026-12-15"), "16:01:00|00:01:00");
  // The first punch of a shift starting at midnight is its entry.
  const auto dino0 = bate("DINO", "15/12/2026 00:02:00");
  EXPECT_EQ(dino0.Batida, BatidaPonto::EntradaTurnoUm);
  EXPECT_EQ(dino0.Dia.Data, QDate(2026, 12, 15));
  EXPECT_EQ(CalculaDiaPonto(dino0.Dia, Hoje).Previsto, "08:00");
  // A blank schedule time is written blank, not as midnight.
  EXPECT_EQ(p_.valor("select count(*) from ponto where usuario='DINO' and data='2026-12-19' and "
                     "entradaprevistaturnoum is null and saidaprevistaturnodois is null"),
            "1");
  // A row written before as 00:00 to 00:00 still reads as a day without hours.
  p_.executa("update ponto set entradaprevistaturnoum='00:00',saidaprevistaturnoum='00:00' where usuario='DINO' and "
             "data='2026-12-19'");
  const auto sabado = DiasPonto(p_.rede(), "DINO", QDate(2026, 12, 19), QDate(2026, 12, 19));
  ASSERT_EQ(sabado.size(), 1);
  EXPECT_EQ(ProximaBatida(sabado[0]), BatidaPonto::Nenhuma);
}

TEST_F(KvPontoBatidaTest, DuasBatidasAoMesmoTempoCarimbamUmaVez) {
  kvtest::FixaRelogio("15/12/2026 07:58:05");
  const auto a = PreparaBatida(p_.rede(), "ANA", QDate(2026, 12, 1), QDate(2026, 12, 31));
  kvtest::FixaRelogio("15/12/2026 07:58:30");
  const auto b = PreparaBatida(p_.rede(), "ANA", QDate(2026, 12, 1), QDate(2026, 12, 31));
  ASSERT_EQ(a.Batida, b.Batida);
  kvtest::FixaRelogio("15/12/2026 07:58:50");
  EXPECT_EQ(GravaBatida(p_.rede(), a), BatidaGravada::Gravada);
  EXPECT_EQ(GravaBatida(p_.rede(), b), BatidaGravada::OutraEstacao);  // lost the race: told, prepared again
  EXPECT_EQ(linha("ANA", "2026-12-15"), "07:58:00");
  kvtest::FixaRelogio("15/12/2026 07:59:00");
  EXPECT_EQ(PreparaBatida(p_.rede(), "ANA", QDate(2026, 12, 1), QDate(2026, 12, 31)).Batida,
            BatidaPonto::SaidaTurnoUm);
}

// The punch is the minute it is confirmed in. Shown at 07:58 and confirmed at
// 08:20 (or in the first minute of the next day) it writes nothing, where the
// employee was stamped in at 07:58; prepared again it is stored at 08:20. A
// confirmation within the minute shown is stored as shown.
TEST_F(KvPontoBatidaTest, BatidaConfirmadaDepoisDoMinutoMostradoNaoGravaHoraPassada) {
  const struct {
    const char* mostrada;
    const char* confirmada;
    BatidaGravada resultado;
  } casos[] = {
      {"15/12/2026 07:58:10", "15/12/2026 08:20:00", BatidaGravada::HoraMudou},
      {"15/12/2026 07:58:10", "16/12/2026 07:58:20", BatidaGravada::HoraMudou},
      {"15/12/2026 07:58:10", "15/12/2026 07:58:59", BatidaGravada::Gravada},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.confirmada);
    p_.executa("update ponto set entradaturnoum=null");
    kvtest::FixaRelogio(QString::fromLatin1(c.mostrada));
    const auto r = PreparaBatida(p_.rede(), "ANA", QDate(2026, 12, 1), QDate(2026, 12, 31));
    ASSERT_EQ(r.Batida, BatidaPonto::EntradaTurnoUm);
    EXPECT_EQ(r.Hora, "07:58");
    kvtest::FixaRelogio(QString::fromLatin1(c.confirmada));
    EXPECT_EQ(GravaBatida(p_.rede(), r), c.resultado);
    if (c.resultado == BatidaGravada::Gravada) {
      EXPECT_EQ(linha("ANA", "2026-12-15"), "07:58:00");
      continue;
    }
    EXPECT_EQ(p_.valor("select count(*) from ponto where entradaturnoum is not null"), "0");
  }
  p_.executa("update ponto set entradaturnoum=null");
  kvtest::FixaRelogio("15/12/2026 08:20:00");
  EXPECT_EQ(bate("ANA", "15/12/2026 08:20:00").Hora, "08:20");
  EXPECT_EQ(linha("ANA", "2026-12-15"), "08:20:00");
}

TEST_F(KvPontoBatidaTest, FolhaDoMesComAjuste) {
  kvtest::FixaRelogio("15/12/2026 19:00:00");
  EXPECT_EQ(MontaFolhaPonto(p_.rede(), "ANA", QDate(2026, 12, 1), QDate(2027, 1, 2)).Recusa,
            "a data fim não pode ser maior que 31 dias depois da data início !!!");
  EXPECT_EQ(p_.valor("select count(*) from ponto"), "0");  // a refusal makes no rows

  const auto vazia = MontaFolhaPonto(p_.rede(), "ANA", QDate(2026, 12, 1), QDate(2026, 12, 31));
  ASSERT_EQ(vazia.Dias.size(), 31);
  EXPECT_EQ(vazia.Ajustes, "0");
  EXPECT_EQ(vazia.PercentualAjustes, "0 %");
  // Eleven working days up to the 15th, none punched.
  EXPECT_EQ(vazia.Totais.Previsto, " 99:00");
  EXPECT_EQ(vazia.Totais.Debito, " -99:00");
  EXPECT_EQ(vazia.Calculos[16].Saldo, "");  // the 17th is still to come
  EXPECT_EQ(vazia.Calculos[16].Previsto, "09:00");

  p_.executa("update ponto set entradaturnoum='07:58',saidaturnoum='12:03',entradaturnodois='13:01',"
             "saidaturnodois='18:10' where usuario='ANA' and data='2026-12-15'");
  const DiaPonto lido = DiasPonto(p_.rede(), "ANA", QDate(2026, 12, 15), QDate(2026, 12, 15)).value(0);
  auto dia = lido;
  dia.CorrecaoEntrada[0] = "08:00";
  struct Caso {
    const char *motivo, *detalhe, *recusa, *coluna;
  };
  const Caso casos[] = {
      {"", "x", "BIA, Ocorrência não pode ficar em Branco !!!", "motivo"},
      {"Férias", "x", "BIA, Ocorrência incorreta !!!", "motivo"},
      {"Médico", " ", "BIA, Detalhe da Ocorrência não pode ficar em branco !!!", "Ocorrencia"},
      {"Médico", "consulta", "", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.motivo);
    dia.Motivo = QString::fromUtf8(c.motivo);
    dia.Ocorrencia = QString::fromUtf8(c.detalhe);
    const auto r = ChecaAjustePonto(p_.rede(), dia, "BIA");
    EXPECT_EQ(r.Texto, QString::fromUtf8(c.recusa));
    EXPECT_EQ(r.Coluna, c.coluna);
    EXPECT_FALSE(r.Pergunta);
  }
  auto semHorario = dia;
  semHorario.CorrecaoEntrada[0].clear();
  EXPECT_TRUE(ChecaAjustePonto(p_.rede(), semHorario, "BIA").Pergunta);
  GravaAjustePonto(p_.rede(), lido, dia, "BIA");
  EXPECT_EQ(p_.valor("select concat_ws('|',correcaoentradaturnoum,motivo,ocorrencia,usuarioocorrencia) from ponto "
                     "where usuario='ANA' and data='2026-12-15'"),
            "08:00:00|Médico|consulta|BIA");

  const auto f = MontaFolhaPonto(p_.rede(), "ANA", QDate(2026, 12, 1), QDate(2026, 12, 31));
  EXPECT_EQ(f.Calculos[14].Realizado, "09:12");
  EXPECT_EQ(f.Calculos[14].Saldo, "00:12");
  EXPECT_EQ(f.Ajustes, "1");
  EXPECT_EQ(f.PercentualAjustes, "3 %");
  EXPECT_EQ(f.Totais.Realizado, " 09:12");
  EXPECT_EQ(f.Totais.Debito, " -89:48");
}

TEST(KvPontoFolha, HorariosDigitadosEPrevistoSemSaida) {
  for (const char* h : {"", "  :  ", "00:00", "23:59", "08:30"}) EXPECT_TRUE(HoraPontoValida(h)) << h;
  for (const char* h : {"24:00", "12:60", "ab:cd", "7"}) EXPECT_FALSE(HoraPontoValida(h)) << h;
  EXPECT_TRUE(ChecaPrevistoPonto(diaPonto(Hoje, {"08:00", "12:00", "", ""}, {})).Texto.isEmpty());
  EXPECT_EQ(ChecaPrevistoPonto(diaPonto(Hoje, {"08:00", "12:00", "13:00", ""}, {})).Coluna, "SaidaPrevistaturnodois");
  const auto r = ChecaPrevistoPonto(diaPonto(Hoje, {"08:00", "", "13:00", ""}, {}));
  EXPECT_EQ(r.Texto, "Horário não pode ficar em Branco !!!");
  EXPECT_EQ(r.Coluna, "SaidaPrevistaturnoum");
}

// One day adjusted at two workstations: "12" stores the second shift's
// correction and a motive while "a0" corrects the first shift and the motive.
// "a0" writes only what its user changed: the second shift stays, the motive
// both changed keeps a0's and the notice names the three values. The planned
// times likewise.
TEST_F(KvPontoBatidaTest, AjusteEmDuasEstacoesGravaSoOQueCadaUmMudou) {
  MontaFolhaPonto(p_.rede(), "ANA", QDate(2026, 12, 1), QDate(2026, 12, 31));
  p_.executa("insert into pontooco (descricao) values ('Médico'),('Atraso')");
  kvtest::DuasEstacoes e(p_.amb);
  const DiaPonto lido = DiasPonto(p_.rede(), "ANA", QDate(2026, 12, 15), QDate(2026, 12, 15)).value(0);
  e.B.executa(QStringLiteral("update ponto set correcaoentradaturnodois='13:30',motivo='Atraso',ocorrencia='transito',"
                             "entradaprevistaturnodois='14:00' where recno=%1")
                  .arg(lido.Recno));
  DiaPonto dia = lido;
  dia.CorrecaoEntrada[0] = "08:10";
  dia.Motivo = "Médico";
  dia.Ocorrencia = "consulta";
  GravaAjustePonto(p_.rede(), lido, dia, "BIA");
  EXPECT_EQ(p_.valor(QStringLiteral("select concat_ws('|',correcaoentradaturnoum,correcaoentradaturnodois,motivo,"
                                    "ocorrencia,usuarioocorrencia) from ponto where recno=%1")
                         .arg(lido.Recno)),
            "08:10:00|13:30:00|Médico|consulta|BIA");
  ASSERT_FALSE(p_.roteiro.textos().isEmpty());
  EXPECT_TRUE(p_.roteiro.textos().last().contains(QStringLiteral("Atraso"))) << p_.roteiro.textos().last().toStdString();
  dia.SaidaPrevista[0] = "12:30";
  GravaPrevistoPonto(p_.rede(), lido, dia, SessaoDoPrograma().Apelido());
  EXPECT_EQ(p_.valor(QStringLiteral("select concat_ws('|',saidaprevistaturnoum,entradaprevistaturnodois) from ponto "
                                    "where recno=%1")
                         .arg(lido.Recno)),
            "12:30:00|14:00:00");
}

// "a0" adjusts a day with an occurrence type the sheet's check found; "12"
// then deletes that type from the occurrence table (committed, or still
// committing while a0 saves): nothing of a0's adjustment is written and it is
// refused naming the type, where the day was stored under an occurrence the
// table no longer lists. A type a0 left as read is no choice of his.
TEST_F(KvPontoBatidaTest, OcorrenciaExcluidaEmOutraEstacaoRecusaOAjuste) {
  MontaFolhaPonto(p_.rede(), "ANA", QDate(2026, 12, 1), QDate(2026, 12, 31));
  kvtest::DuasEstacoes e(p_.amb);
  const QString recusa =
      "a ocorrência [Atraso] foi excluída da Tabela de Ocorrências em outra estação: nada foi gravado, escolha outra !!!";
  const struct {
    const char* caso;
    bool jaEra, aindaGravando;
    QString aviso, fica;
  } casos[] = {
      {"excluída antes", false, false, recusa, "||"},
      {"excluída enquanto grava", false, true, recusa, "||"},
      {"já era a do dia", true, false, QString(), "08:10:00|Atraso|consulta"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    p_.executa("delete from pontooco");
    p_.executa("insert into pontooco (descricao) values ('Atraso'),('Médico')");
    p_.executa(QStringLiteral("update ponto set correcaoentradaturnoum=null,motivo=%1,ocorrencia=null")
                   .arg(c.jaEra ? QStringLiteral("'Atraso'") : QStringLiteral("null")));
    const DiaPonto lido = DiasPonto(e.A.Rede.get(), "ANA", QDate(2026, 12, 15), QDate(2026, 12, 15)).value(0);
    DiaPonto dia = lido;
    dia.CorrecaoEntrada[0] = "08:10";
    dia.Motivo = "Atraso";
    dia.Ocorrencia = "consulta";
    ASSERT_TRUE(ChecaAjustePonto(e.A.Rede.get(), dia, "BIA").Texto.isEmpty());
    QString aviso;
    e.B.antesOuDurante("delete from pontooco where descricao='Atraso'", c.aindaGravando, [&] {
      try {
        GravaAjustePonto(e.A.Rede.get(), lido, dia, "BIA");
      } catch (const EOcorrenciaPontoExcluida& x) {
        aviso = x.mensagem();
      }
    });
    EXPECT_EQ(aviso, c.aviso);
    EXPECT_EQ(e.B.linhas(QStringLiteral("select coalesce(correcaoentradaturnoum,''),coalesce(motivo,''),"
                                        "coalesce(ocorrencia,'') from ponto where recno=%1")
                             .arg(lido.Recno)),
              QStringList{c.fica});
  }
}

// The planned times are saved on the connection given and a conflict is told
// to the user given, whoever the program holds now.
TEST_F(KvPontoBatidaTest, PrevistoSegueAConexaoEOUsuarioDados) {
  MontaFolhaPonto(p_.rede(), "ANA", QDate(2026, 12, 1), QDate(2026, 12, 31));
  kvtest::DuasEstacoes e(p_.amb);
  TZConnection* a0 = e.A.Rede.get();
  const DiaPonto lido = DiasPonto(a0, "ANA", QDate(2026, 12, 15), QDate(2026, 12, 15)).value(0);
  e.B.executa(QStringLiteral("update ponto set saidaprevistaturnoum='11:30' where recno=%1").arg(lido.Recno));
  kvtest::ProgramaAoContrario contrario;
  DiaPonto dia = lido;
  dia.SaidaPrevista[0] = "12:30";
  GravaPrevistoPonto(a0, lido, dia, QStringLiteral("BIA"));
  EXPECT_EQ(e.B.valor(QStringLiteral("select saidaprevistaturnoum from ponto where recno=%1").arg(lido.Recno)),
            "12:30:00");
  ASSERT_EQ(p_.roteiro.textos().size(), 1);
  EXPECT_TRUE(p_.roteiro.textos()[0].startsWith(QStringLiteral("BIA, outra estação alterou o ponto do dia 15/12/2026")))
      << p_.roteiro.textos()[0].toStdString();
}

TEST_F(KvPontoBatidaTest, TabelaDaFolhaImpressa) {
  kvtest::FixaRelogio("15/12/2026 19:00:00");
  auto folha = MontaFolhaPonto(p_.rede(), "BETO", QDate(2026, 12, 1), QDate(2026, 12, 31));
  p_.executa("update ponto set entradaturnoum='22:05',saidaturnoum='06:00' where usuario='BETO' and "
             "data='2026-12-14'");
  p_.executa("update ponto set entradaturnoum='21:00',correcaoentradaturnoum='22:00',saidaturnoum='06:30' where "
             "usuario='BETO' and data='2026-12-11'");
  folha = MontaFolhaPonto(p_.rede(), "BETO", QDate(2026, 12, 1), QDate(2026, 12, 31));
  QString nome;
  QStringList linhas;
  const auto imp = PreparaImpressaoPonto(p_.rede(), "BETO", QDate(2026, 12, 1), QDate(2026, 12, 31), folha.Figuras,
                                         [&](const QString& tabela) {
                                           nome = tabela;
                                           linhas = p_.linhas(
                                               "select concat_ws('|',date_format(data,'%d'),entradaturnoum,trab,"
                                               "devida,saldo,imptrab,impsaldo) from " + tabela +
                                               " where data in ('2026-12-11','2026-12-14','2026-12-17') order by data");
                                         });
  EXPECT_TRUE(nome.startsWith("`imphora_")) << nome.toStdString();
  EXPECT_EQ(linhas, QStringList({"11|22:00:00|510|480|30|08:30|00:30", "14|22:05:00|475|480|-5|07:55|-00:05",
                                 "17|0|0|0||"}));
  EXPECT_EQ(imp.Ajustes, "1");
  EXPECT_EQ(imp.PercentualAjustes, "3 %");
  ASSERT_EQ(imp.Linhas.size(), 31);
  EXPECT_EQ(imp.Linhas[13].Devida, 480);
  // The work table is gone, also when printing fails.
  EXPECT_EQ(p_.valor("select count(*) from information_schema.tables where table_schema=database() and "
                     "table_name like 'imphora%'"),
            "0");
  EXPECT_ANY_THROW(PreparaImpressaoPonto(p_.rede(), "BETO", QDate(2026, 12, 1), QDate(2026, 12, 31), folha.Figuras,
                                         [](const QString&) { throw std::runtime_error("impressora"); }));
  EXPECT_EQ(p_.valor("select count(*) from information_schema.tables where table_schema=database() and "
                     "table_name like 'imphora%'"),
            "0");
}

// A sheet over two months (02/11 to 02/12, within the 31 days allowed) keeps
// each date's figures: the totals hold both days numbered 2, and the printed
// "Total Hr" of 02/11 is its own, where the later 02/12 took the place of the
// earlier in the totals and in the print.
TEST_F(KvPontoBatidaTest, FolhaDeDoisMesesGuardaCadaData) {
  const QDate inicio(2026, 11, 2), fim(2026, 12, 2);
  const auto folha = folhaDeAnaCom(
      inicio, fim,
      "update ponto set entradaturnoum='08:00',saidaturnoum='12:00',entradaturnodois=if(data='2026-11-02','13:00',null),"
      "saidaturnodois=if(data='2026-11-02','17:00',null) where usuario='ANA' and data in ('2026-11-02','2026-12-02')");
  ASSERT_TRUE(folha.Recusa.isEmpty());
  // 21 working days of November from the 2nd, and 01/12 and 02/12: 9 hours each.
  EXPECT_EQ(folha.Totais.Previsto, " 207:00");
  EXPECT_EQ(folha.Totais.Realizado, " 12:00");
  EXPECT_EQ(folha.Totais.Debito, " -195:00");
  QMap<QDate, QString> impressas;
  for (const auto& l : PreparaImpressaoPonto(p_.rede(), "ANA", inicio, fim, folha.Figuras, {}).Linhas)
    impressas[l.Data] = l.ImpTrab;
  EXPECT_EQ(impressas.value(inicio), "08:00");
  EXPECT_EQ(impressas.value(fim), "04:00");
}

// A sheet closed on the 20th (21/11 to 20/12) built on 15/12 with the screen's
// month, the current one: the totals hold the days of November listed too, where
// only the days numbered up to today's 15 counted and the 21st to the 30th of
// November were left out.
TEST_F(KvPontoBatidaTest, FolhaDoDia21Ao20ContaOsDiasDosDoisMeses) {
  const auto folha = folhaDeAnaCom(QDate(2026, 11, 21), QDate(2026, 12, 20),
                                   "update ponto set entradaturnoum='08:00',saidaturnoum='12:00' where usuario='ANA' "
                                   "and data in ('2026-11-23','2026-12-01')");
  ASSERT_TRUE(folha.Recusa.isEmpty());
  // 6 working days of November from the 21st and 11 of December to the 15th: 9 hours each.
  EXPECT_EQ(folha.Totais.Previsto, " 153:00");
  EXPECT_EQ(folha.Totais.Realizado, " 08:00");
  EXPECT_EQ(folha.Totais.Debito, " -145:00");
}

}  // namespace
