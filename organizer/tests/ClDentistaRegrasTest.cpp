// The professionals' agenda: the checks before a generation, the slots of a period
// with their chairs, regeneration keeping booked slots, removed hours, the end
// before the start refused, and the rename and delete guards across the tables.
#include <gtest/gtest.h>

#include "common/SessaoPrograma.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "organizer/ClDentistaRegras.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvBancoErro.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvRelogioTeste.h"

namespace {

const QDate Segunda(2026, 12, 14), Domingo(2026, 12, 20);

class ClDentistaRegrasTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    for (const char* t : {"dentista", "radiog", "radiogdt", "segunda", "terca", "quarta", "quinta", "sexta", "sabado",
                          "domingo", "agnhst", "radioghst", "radiogdthst"})
      p_.executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    p_.executa("insert into dentista (id_dentista,nome,SegManIni,SegManFim,SegManInt,SegManCad) "
               "values (1,'DR ANA','08:00','12:00',30,2)");
    kvtest::FixaRelogio("10/12/2026 09:00:00");
  }
  QStringList horarios(const char* tabela = "segunda") {
    return p_.linhas(QStringLiteral("select concat(time_format(data,'%H:%i'),'x',count(*)) from %1 where "
                                    "dentista='DR ANA' group by data order by data")
                         .arg(QLatin1String(tabela)));
  }
  // The hours saved first, as the register does before its generation reads them.
  QString gera(const HorarioAtendimento& h, QDate inicio = Segunda, QDate fim = Domingo) {
    const Dentista lido = LeDentistas(p_.rede()).value(0);
    Dentista d = lido;
    d.Horario = h;
    GravaDentista(p_.rede(), "BIA", d, lido);
    return GeraAgenda(p_.rede(), recnoAna(), "DR ANA", h, inicio, fim, "BIA");
  }
  int recnoAna() { return p_.valor("select recno from dentista where nome='DR ANA'").toInt(); }
  kvtest::Partida p_;
};

TEST_F(ClDentistaRegrasTest, GeraAsCadeirasDeCadaHorarioERegeraSemDuplicar) {
  auto h = HorarioDoDentista(p_.rede(), "DR ANA");
  EXPECT_EQ(h[0][0].Ini, "08:00");
  EXPECT_EQ(h[0][0].Cad, 2);
  EXPECT_TRUE(h[1][0].Ini.isEmpty());
  EXPECT_EQ(gera(h), "");
  EXPECT_EQ(p_.valor("select count(*) from segunda"), "18");
  EXPECT_EQ(horarios().first(), "08:00x2");
  EXPECT_EQ(horarios().last(), "12:00x2");
  EXPECT_EQ(p_.valor("select concat(quemgerou,' ',date_format(datahoragerou,'%d/%m %H:%i')) from segunda limit 1"),
            "BIA 10/12 09:00");
  for (const char* t : {"terca", "quarta", "quinta", "sexta", "sabado", "domingo"})
    EXPECT_EQ(p_.valor(QStringLiteral("select count(*) from %1").arg(QLatin1String(t))), "0") << t;

  // A patient booked in one chair: regenerating keeps the row and restores one free row.
  p_.executa("update segunda set paciente='JOSE' where data='2026-12-14 09:00:00' limit 1");
  EXPECT_EQ(gera(h), "");
  EXPECT_EQ(p_.valor("select count(*) from segunda"), "18");
  EXPECT_EQ(p_.valor("select count(*) from segunda where paciente='JOSE'"), "1");

  // By 45 minutes: the starts the steps reach, the booked 09:00 stays.
  h[0][0].Int = 45;
  EXPECT_EQ(gera(h), "");
  EXPECT_EQ(horarios(), QStringList({"08:00x2", "08:45x2", "09:00x1", "09:30x2", "10:15x2", "11:00x2", "11:45x2"}));

  // Hours removed: the free slots go, the booked one stays.
  h[0][0] = {};
  EXPECT_EQ(gera(h), "");
  EXPECT_EQ(horarios(), QStringList({"09:00x1"}));
}

TEST_F(ClDentistaRegrasTest, PeriodosQueSeEncontramDividemAsCadeiras) {
  // Morning 08:00-12:00 and afternoon 12:00-18:00 by 4 hours, 2 chairs: 12:00 gets 2, not 4.
  HorarioAtendimento h;
  h[0][0] = {"08:00", "12:00", 240, 2};
  h[0][1] = {"12:00", "18:00", 240, 2};
  EXPECT_EQ(gera(h, Segunda, Segunda), "");
  EXPECT_EQ(horarios(), QStringList({"08:00x2", "12:00x2", "16:00x2"}));
}

TEST_F(ClDentistaRegrasTest, IntervaloECadeirasZeradosEPeriodoInvalido) {
  HorarioAtendimento h;
  h[2][1] = {"14:00", "15:00", 0, 0};  // Wednesday afternoon
  h[0][2] = {"19:00", "20:00", 0, 3};  // Monday night
  h[4][0] = {"00:30", "02:00", 0, 0};  // a start in hour 00 is not worked
  const auto recusa = ChecaMontagemAgenda(h, true);
  // Intervals first, chairs after: the last failure is the one told.
  EXPECT_EQ(recusa.Texto, "Quantidade de Cadeiras de Quarta Tarde não pode ser igual a Zero.");
  EXPECT_TRUE(recusa.Cadeiras);
  EXPECT_EQ(recusa.Dia, 2);
  h[2][1].Cad = 1;
  EXPECT_EQ(ChecaMontagemAgenda(h, true).Texto, "intervalo segunda noite não pode ser igual a Zero.");
  EXPECT_EQ(ChecaMontagemAgenda(h, false).Texto, "");

  // Outside the dental module: one slot per minute, one chair; the hour-00 period makes nothing.
  EXPECT_EQ(gera(h), "");
  EXPECT_EQ(p_.valor("select count(*) from quarta"), "61");
  EXPECT_EQ(p_.valor("select count(*) from segunda"), "183");  // three chairs from 19:00 to 20:00
  EXPECT_EQ(p_.valor("select count(*) from sexta"), "0");

  // An end before the start is refused and nothing changes.
  EXPECT_FALSE(gera(h, Domingo, Segunda).isEmpty());
  EXPECT_EQ(p_.valor("select count(*) from quarta"), "61");
}

TEST_F(ClDentistaRegrasTest, RenomeiaEmTodasAsTabelasOuEmNenhuma) {
  EXPECT_FALSE(DentistaTemAgenda(p_.rede(), "DR ANA"));
  // The dead archive's copies of the agenda and the X-rays too.
  const char* tabelas[] = {"radiog", "radiogdt", "segunda", "terca",  "quarta",    "quinta",
                           "sexta",  "sabado",   "domingo", "agnhst", "radioghst", "radiogdthst"};
  for (const char* t : tabelas)
    p_.executa(QStringLiteral("insert into %1 (dentista) values ('DR ANA'),('DR LUIZ')").arg(QLatin1String(t)));
  EXPECT_TRUE(DentistaTemAgenda(p_.rede(), "DR ANA"));

  // A failure on the seventh table leaves every table as it was.
  p_.executa("create trigger falha_sexta before update on sexta for each row "
             "signal sqlstate '45000' set message_text='falha'");
  EXPECT_ANY_THROW(RenomeiaDentista(p_.rede(), "DR ANA", "DRA ANA"));
  p_.executa("drop trigger falha_sexta");
  for (const char* t : tabelas)
    EXPECT_EQ(p_.valor(QStringLiteral("select count(*) from %1 where dentista='DR ANA'").arg(QLatin1String(t))), "1")
        << t;

  RenomeiaDentista(p_.rede(), "DR ANA", "DRA ANA");
  for (const char* t : tabelas)
    EXPECT_EQ(p_.valor(QStringLiteral("select group_concat(dentista order by dentista) from %1").arg(QLatin1String(t))),
              "DR LUIZ,DRA ANA")
        << t;
  EXPECT_FALSE(DentistaTemAgenda(p_.rede(), "DR ANA"));
  EXPECT_TRUE(DentistaTemAgenda(p_.rede(), "DRA ANA"));
}

// A professional's save and its rename are one posting: a failure in the weekday
// tables keeps the old name in the register too; a new one takes the next number
// and its hours; the delete waits for the agenda to be empty.
TEST_F(ClDentistaRegrasTest, GravaComORenomeNumLancamentoEExcluiSemAgenda) {
  p_.executa("insert into domingo (dentista) values ('DR ANA')");
  p_.executa("update dentista set comissao=10.5");
  QList<Dentista> l = LeDentistas(p_.rede());
  ASSERT_EQ(l.size(), 1);
  Dentista ana = l[0];
  EXPECT_DOUBLE_EQ(ana.Comissao, 10.5);  // read with its decimals, kept when stored again
  EXPECT_EQ(ana.Horario[0][0].Ini, "08:00");
  EXPECT_EQ(ana.Horario[0][0].Cad, 2);
  ana.Nome = "DRA ANA";
  ana.Horario[1][1] = {"13:00", "17:00", 60, 1};
  p_.executa("create trigger falha_domingo before update on domingo for each row "
             "signal sqlstate '45000' set message_text='falha'");
  EXPECT_ANY_THROW(GravaDentista(p_.rede(), SessaoDoPrograma().Apelido(), ana, l[0]));
  p_.executa("drop trigger falha_domingo");
  EXPECT_EQ(p_.valor("select concat(nome,'|',coalesce(TerTarIni,'')) from dentista"), "DR ANA|");
  GravaDentista(p_.rede(), SessaoDoPrograma().Apelido(), ana, l[0]);
  EXPECT_EQ(p_.valor("select concat(nome,'|',time_format(TerTarIni,'%H:%i'),'|',TerTarInt,'|',comissao+0) from "
                     "dentista"),
            "DRA ANA|13:00|60|10.5000");
  EXPECT_EQ(p_.valor("select dentista from domingo"), "DRA ANA");

  Dentista novo;
  novo.Nome = "DR LUIZ";
  novo.Nascimento = QDate(1980, 5, 2);
  GravaDentista(p_.rede(), SessaoDoPrograma().Apelido(), novo, {});
  EXPECT_EQ(novo.Id, 2);
  EXPECT_EQ(p_.valor("select concat(id_dentista,'|',nascimento) from dentista where nome='DR LUIZ'"), "2|1980-05-02");
  EXPECT_EQ(ExcluiDentista(p_.rede(), ana), ExclusaoDentista::ComAgenda) << "its agenda holds a slot";
  EXPECT_EQ(ExcluiDentista(p_.rede(), novo), ExclusaoDentista::Excluido);
  EXPECT_EQ(ExcluiDentista(p_.rede(), novo), ExclusaoDentista::JaExcluido);
  EXPECT_EQ(p_.valor("select group_concat(nome) from dentista"), "DRA ANA");
}

// Another workstation drew the next number and has not written its row yet: the new
// professional here takes the one after it.
TEST_F(ClDentistaRegrasTest, NumeroDoNovoProfissionalNaoRepeteODeOutraEstacao) {
  TZConnection outra;
  outra.Assign(*p_.rede());
  outra.Connect();
  const qint64 deLa = ProximoCodigo(&outra, QStringLiteral("dentista"), QStringLiteral("id_dentista"));
  ASSERT_EQ(deLa, 2);
  Dentista novo;
  novo.Nome = "DR LUIZ";
  GravaDentista(p_.rede(), SessaoDoPrograma().Apelido(), novo, {});
  EXPECT_EQ(novo.Id, 3);
  EXPECT_EQ(p_.valor("select id_dentista from dentista where nome='DR LUIZ'"), "3");
}

// A new professional's posting met another transaction and ran again: the run
// repeated inserts the row again (the first one was undone with its run) and
// the professional takes that row's number.
TEST_F(ClDentistaRegrasTest, NovoProfissionalRepetidoDepoisDeConflitoFicaGravado) {
  bool uma = true;
  kv::teste::defineFalhaLancamento([&](const QString& Sql) {
    if (!uma || !Sql.startsWith(QLatin1String("update dentista"))) return 0;
    uma = false;
    return 1213;
  });
  Dentista novo;
  novo.Nome = "DR LUIZ";
  novo.Cro = "777";
  GravaDentista(p_.rede(), SessaoDoPrograma().Apelido(), novo, {});
  kv::teste::defineFalhaLancamento({});
  EXPECT_FALSE(uma) << "the posting met the conflict";
  EXPECT_EQ(p_.linhas("select concat(recno,'|',cro) from dentista where nome='DR LUIZ'"),
            QStringList{QString::number(novo.Recno) + "|777"});
}

// Two workstations: a0 read the professional, 12 then changed some columns, a0
// saves its own change only; every kind of column (text, date, number, an
// hour) kept when 12 changed it. Then both rename: a0's name stays, the agenda
// follows it from 12's name, and a0 is told.
TEST_F(ClDentistaRegrasTest, GravaSoOQueOUsuarioMudouComOutraEstacao) {
  kvtest::DuasEstacoes e(p_.amb);
  kvtest::GuardaLogin login{QStringLiteral("BIA")};
  TZConnection* a0 = e.A.Rede.get();
  p_.executa("insert into segunda (dentista,data) values ('DR ANA','2026-12-14 08:00:00')");
  const struct {
    const char *DeB, *Conferido;
  } casos[] = {
      {"cro='4455'", "cro"},
      {"nascimento='1970-03-04'", "nascimento"},
      {"comissao=7.25", "cast(comissao as double)"},
      {"SegManFim='11:00',SegManCad=3", "concat(time_format(SegManFim,'%H:%i'),'/',SegManCad)"},
      {"ResidencialCidade='Santos'", "ResidencialCidade"},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.DeB);
    const Dentista lido = LeDentistas(a0).value(0);
    const QString antes = e.B.valor(QStringLiteral("select %1 from dentista").arg(QLatin1String(c.Conferido)));
    e.B.executa(QStringLiteral("update dentista set %1").arg(QLatin1String(c.DeB)));
    const QString deB = e.B.valor(QStringLiteral("select %1 from dentista").arg(QLatin1String(c.Conferido)));
    ASSERT_NE(deB, antes);
    Dentista d = lido;
    d.Email = QStringLiteral("ana%1@clinica.com").arg(++n);
    GravaDentista(a0, SessaoDoPrograma().Apelido(), d, lido);
    EXPECT_EQ(e.B.valor(QStringLiteral("select %1 from dentista").arg(QLatin1String(c.Conferido))), deB);
    EXPECT_EQ(e.B.valor("select email from dentista"), d.Email);
  }
  EXPECT_TRUE(p_.roteiro.textos().isEmpty());

  const Dentista lido = LeDentistas(a0).value(0);
  e.B.executa("update dentista set nome='DRA ANA'");
  e.B.executa("update segunda set dentista='DRA ANA'");
  Dentista d = lido;
  d.Nome = QStringLiteral("DRA ANA PAULA");
  GravaDentista(a0, SessaoDoPrograma().Apelido(), d, lido);
  EXPECT_EQ(p_.roteiro.textos(),
            QStringList{"BIA, outra estação alterou o profissional DRA ANA PAULA enquanto você o editava; ficou "
                        "gravado o que você digitou:\r\ncampo [nome]: era [DR ANA], a outra estação gravou [DRA ANA], "
                        "ficou [DRA ANA PAULA]\r\nConfira o registro !!!"});
  EXPECT_EQ(e.B.linhas("select concat(nome,'|',cro) from dentista"), QStringList{"DRA ANA PAULA|4455"});
  EXPECT_EQ(e.B.valor("select dentista from segunda"), "DRA ANA PAULA");
}

// Two workstations: a0 listed the professional, then 12 renamed him (his slots
// going with the new name) or deleted him; a0's generation takes no slot under
// the name it read, where it wrote a week of slots no professional has. A
// rename still being stored at 12 is waited for and refuses the same way.
TEST_F(ClDentistaRegrasTest, GeracaoRecusadaQuandoOutraEstacaoRenomeiaOuExclui) {
  kvtest::DuasEstacoes e(p_.amb);
  const int recno = recnoAna();
  const HorarioAtendimento h = HorarioDoDentista(p_.rede(), "DR ANA");
  const struct {
    const char* caso;
    QStringList deB;
    bool enquantoGera;
    const char* recusa;
  } casos[] = {
      {"renomeado", {"update dentista set nome='DRA ANA'", "update segunda set dentista='DRA ANA'"}, false,
       "o profissional DR ANA foi alterado para DRA ANA em outra estação: nada foi gerado !!!"},
      {"renomeando", {"update dentista set nome='DRA ANA'", "update segunda set dentista='DRA ANA'"}, true,
       "o profissional DR ANA foi alterado para DRA ANA em outra estação: nada foi gerado !!!"},
      {"excluido", {"delete from dentista"}, false,
       "o profissional DR ANA foi excluído em outra estação: nada foi gerado !!!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    p_.executa("delete from dentista");
    p_.executa("delete from segunda");
    p_.executa(QStringLiteral("insert into dentista (recno,id_dentista,nome,SegManIni,SegManFim,SegManInt,SegManCad) "
                              "values (%1,1,'DR ANA','08:00','12:00',30,2)")
                   .arg(recno));
    p_.executa("insert into segunda (dentista,data,paciente) values ('DR ANA','2026-12-14 09:00:00','JOSE')");
    QString r;
    if (c.enquantoGera) {
      EXPECT_TRUE(e.B.seguraAteOutraEsperar(c.deB, "from dentista where recno", [&] {
        r = GeraAgenda(e.A.Rede.get(), recno, "DR ANA", h, Segunda, Domingo, "BIA");
      }));
    } else {
      for (const QString& sql : c.deB) e.B.executa(sql);
      r = GeraAgenda(e.A.Rede.get(), recno, "DR ANA", h, Segunda, Domingo, "BIA");
    }
    EXPECT_EQ(r, QString::fromUtf8(c.recusa));
    EXPECT_EQ(e.B.linhas("select concat(dentista,'|',coalesce(paciente,'')) from segunda"),
              QStringList{QString::fromUtf8(c.deB.size() > 1 ? "DRA ANA|JOSE" : "DR ANA|JOSE")});
  }
}

// Two workstations: a0 listed the professional, then 12 stored other hours for
// him; a0's generation writes no slot of the hours it shows, where a week of
// slots at hours he no longer works was written over his new ones. A change
// still being stored is waited for; a change to a period worked in neither
// gives the same slots and does not stop the generation.
TEST_F(ClDentistaRegrasTest, GeracaoRecusadaQuandoOutraEstacaoMudaOHorario) {
  kvtest::DuasEstacoes e(p_.amb);
  const int recno = recnoAna();
  const HorarioAtendimento h = HorarioDoDentista(p_.rede(), "DR ANA");
  const char* const recusa =
      "o horário de atendimento do profissional DR ANA foi alterado em outra estação: nada foi gerado !!!";
  const struct {
    const char* caso;
    const char* deB;
    bool enquantoGera;
    const char* recusa;
    int linhas;  // rows of segunda afterwards
  } casos[] = {
      {"inicio", "update dentista set SegManIni='13:00',SegManFim='17:00'", false, recusa, 0},
      {"intervalo", "update dentista set SegManInt=45", false, recusa, 0},
      {"cadeiras", "update dentista set SegManCad=1", false, recusa, 0},
      {"outro periodo", "update dentista set TerTarIni='14:00',TerTarFim='15:00'", false, recusa, 0},
      {"periodo tirado", "update dentista set SegManIni=null,SegManFim=null", false, recusa, 0},
      {"mudando", "update dentista set SegManInt=45", true, recusa, 0},
      {"periodo nao trabalhado", "update dentista set QuaNoiInt=45,QuaNoiCad=3", false, "", 18},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    p_.executa("delete from segunda");
    p_.executa("delete from terca");
    p_.executa("update dentista set SegManIni='08:00',SegManFim='12:00',SegManInt=30,SegManCad=2,TerTarIni=null,"
               "TerTarFim=null,QuaNoiInt=0,QuaNoiCad=0");
    QString r;
    if (c.enquantoGera) {
      EXPECT_TRUE(e.B.seguraAteOutraEsperar({QString::fromLatin1(c.deB)}, "from dentista where recno", [&] {
        r = GeraAgenda(e.A.Rede.get(), recno, "DR ANA", h, Segunda, Domingo, "BIA");
      }));
    } else {
      e.B.executa(c.deB);
      r = GeraAgenda(e.A.Rede.get(), recno, "DR ANA", h, Segunda, Domingo, "BIA");
    }
    EXPECT_EQ(r, QString::fromUtf8(c.recusa));
    EXPECT_EQ(e.B.valor("select count(*) from segunda"), QString::number(c.linhas));
    EXPECT_EQ(e.B.valor("select count(*) from terca"), "0");
  }
}

TEST(ClDentistaPerfil, VariacoesPorPerfil) {
  struct Caso {
    const char *modulo, *sistema, *rotulo, *ver, *alterar, *titulo, *cabecalho, *especialidade;
    bool cadeiras;
  };
  const Caso casos[] = {
      {"VAZUDUDEDERU", "", "CRO", "DentistaVer", "DentistaAlterar", "2 Destistas", "Dentista: ", "especialidadever",
       true},
      {"DIZIDORIRO", "", "CRMV", "petveterinariover", "veterinarioAlterar", "2 Veterinários", "Veterinário: ",
       "especialidadepetver", false},
      {"KELVOR HALVANI PET", "", "CRMV", "petveterinariover", "veterinarioAlterar", "2 Veterinários",
       "Veterinário: ", "especialidadepetver", false},
      {"KELVOR HALVANI CLINICA", "", "CRO", "doutorver", "DoutorAlterar", "2 Doutores", "Dentista: ",
       "especialidadepetver", false},
      {"LOJA", "Pet", "CRMV", "doutorver", "DoutorAlterar", "2 Doutores", "Veterinário: ", "especialidadepetver",
       false},
      {"KELVOR OTICA", "", "CRM", "doutorver", "DoutorAlterar", "2 Doutores", "Dentista: ", "especialidadepetver",
       false},
      {"PELIMAR", "", "Doc", "peladvogadover", "peladvogadoalterar", "", "Dentista: ", "especialidadepetver", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.modulo);
    const auto p = PerfilDoDentista(c.modulo, c.sistema);
    EXPECT_EQ(p.RotuloRegistro, c.rotulo);
    EXPECT_EQ(p.DireitoVer, c.ver);
    EXPECT_EQ(p.DireitoAlterar, c.alterar);
    EXPECT_EQ(TituloDentista(p, 2), QString::fromUtf8(c.titulo));
    EXPECT_EQ(p.Cabecalho, QString::fromUtf8(c.cabecalho));
    EXPECT_EQ(p.DireitoEspecialidade, c.especialidade);
    EXPECT_EQ(p.ComCadeiras, c.cadeiras);
  }
  EXPECT_EQ(TituloDentista(PerfilDoDentista("VAZUDUDEDERU", ""), 1), "1 Destista");
  EXPECT_EQ(PerfilDoDentista("PELIMAR", "").RecusaVer, ", você não tem direito a ver a tabela de advogados !!!");
}

// The save works for the user it is given on its connection: another
// workstation's rename is told to that user, whoever the program holds now.
TEST_F(ClDentistaRegrasTest, ConflitoAvisaOUsuarioDado) {
  kvtest::DuasEstacoes e(p_.amb);
  TZConnection* a0 = e.A.Rede.get();
  const Dentista lido = LeDentistas(a0).value(0);
  e.B.executa("update dentista set nome='DRA ANA'");
  kvtest::ProgramaAoContrario contrario;
  Dentista d = lido;
  d.Nome = QStringLiteral("DR ANA PAULA");
  GravaDentista(a0, QStringLiteral("BIA"), d, lido);
  EXPECT_EQ(p_.roteiro.textos(),
            QStringList{"BIA, outra estação alterou o profissional DR ANA PAULA enquanto você o editava; ficou "
                        "gravado o que você digitou:\r\ncampo [nome]: era [DR ANA], a outra estação gravou [DRA ANA], "
                        "ficou [DR ANA PAULA]\r\nConfira o registro !!!"});
  EXPECT_EQ(e.B.valor("select nome from dentista"), "DR ANA PAULA");
}

// a0 typed a speciality the register's check found; "12" then deleted it from
// the table (committed, or still committing while a0 saves): a0's save of a
// professional, edited or new, is refused naming it and nothing is stored,
// where he was stored under a speciality the table no longer lists. A
// speciality a0 left as read is no choice of his and the save goes on.
TEST_F(ClDentistaRegrasTest, EspecialidadeExcluidaEmOutraEstacaoRecusaAGravacao) {
  kvtest::DuasEstacoes e(p_.amb);
  TZConnection* a0 = e.A.Rede.get();
  const QString recusa =
      "BIA, a especialidade [ORTODONTIA] foi excluída da Tabela de Especialidade em outra estação: nada foi gravado, "
      "escolha outra !!!";
  const struct {
    const char* caso;
    bool novo, jaTinha, aindaGravando;
    QString aviso, fica;
  } casos[] = {
      {"excluída antes", false, false, false, recusa, "DR ANA|123|"},
      {"excluída enquanto grava", false, false, true, recusa, "DR ANA|123|"},
      {"profissional novo", true, false, false, recusa, "DR ANA|123|"},
      {"já era a dele", false, true, false, QString(), "DR ANA|456|ORTODONTIA"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    p_.executa("delete from espdente");
    p_.executa("insert into espdente (descricao) values ('ORTODONTIA'),('IMPLANTE')");
    p_.executa(QStringLiteral("update dentista set cro='123',especialidade=%1")
                   .arg(c.jaTinha ? QStringLiteral("'ORTODONTIA'") : QStringLiteral("null")));
    p_.executa("delete from dentista where nome<>'DR ANA'");
    const Dentista lido = c.novo ? Dentista() : LeDentistas(a0).value(0);
    Dentista d = lido;
    if (c.novo) d.Nome = QStringLiteral("DR LUIZ");
    d.Especialidade = QStringLiteral("ORTODONTIA");
    d.Cro = QStringLiteral("456");
    ASSERT_TRUE(ChecaDentista(a0, d.Nome, d.Especialidade, QString()).Texto.isEmpty());
    QString aviso;
    e.B.antesOuDurante("delete from espdente where descricao='ORTODONTIA'", c.aindaGravando, [&] {
      try {
        GravaDentista(a0, QStringLiteral("BIA"), d, lido);
      } catch (const ERecusaLancamento& x) {
        aviso = x.mensagem();
      }
    });
    EXPECT_EQ(aviso, c.aviso);
    EXPECT_EQ(e.B.linhas("select concat_ws('|',nome,cro,coalesce(especialidade,'')) from dentista order by recno"),
              QStringList{c.fica});
  }
}

TEST_F(ClDentistaRegrasTest, ChecagensAntesDeGravarEmOrdem) {
  p_.executa("delete from espdente");
  p_.executa("insert into espdente (descricao) values ('ORTODONTIA')");
  struct Caso {
    const char *nome, *especialidade, *cpf, *texto, *coluna;
  };
  const Caso casos[] = {
      {"DR D'AVILA", "", "", ", não é permitido Apóstrofo no Nome.", "Nome"},
      {" ", "", "", ", Nome não pode Ficar em Branco. Verifique.", "Nome"},
      {"DR D'AVILA", "IMPLANTE", "", ", Especialidade não cadastrada na Tabela de Especialidade. Verifique !!!",
       "Especialidade"},
      {"", "IMPLANTE", "529.982.247-26", "Dígito Verificador do CPF Incorreto. Verifique !!!", "Cpf"},
      {"DR ANA", "ORTODONTIA", "529.982.247-25", "", ""},
      {"DR ANA", "", "   .   .   -", "", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.nome) + "/" + c.cpf);
    const auto r = ChecaDentista(p_.rede(), QString::fromUtf8(c.nome), c.especialidade, c.cpf);
    EXPECT_EQ(r.Texto, QString::fromUtf8(c.texto));
    EXPECT_EQ(r.Coluna, c.coluna);
  }
  EXPECT_FALSE(ChecaDentista(p_.rede(), "", "", "529.982.247-26").ComApelido);
}

}  // namespace
