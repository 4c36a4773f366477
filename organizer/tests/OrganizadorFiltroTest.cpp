// The organizer's filter and tree on the whole schema: each condition of the panel
// against a small set of activities, privacy for users who are not supervisors,
// the follower's states in both views, the limit with saved activities, and the
// tree's sectors, responsibles, late nodes and pictures.
#include <gtest/gtest.h>

#include <QSet>
#include <functional>

#include "organizer/OrganizadorArvore.h"
#include "organizer/OrganizadorFiltro.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

// Each test starts from the model schema with five hand-made activities, whose recno and number
// agree, so an expected result can be written as a short list such as "1,4". Tests fill a
// CamposFiltro, and lista() takes it through MontaFiltro, CaudaDoFiltro and MontaArvoreOrganizador
// against the real tables. Rows a test inserts itself add to the five, so its numbers start at 6
// or later to stay distinct.
class OrganizadorFiltroTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A fatal failure here ends SetUp and keeps the test body from running, so no test queries a
    // schema that did not start.
    ASSERT_TRUE(p_.iniciaDoModelo());
    // Both views' tables are emptied, activities and progress alike, because the tests compare
    // complete lists and a row left by the model would show up in them.
    for (const char* t : {"atendcli", "andamat", "concluid", "andamhs"})
      p_.executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    // 1 late, 2 concluded, 3 private of MARIANA, 4 private of ANA returned and
    // late, 5 without deadline.
    p_.executa(
        "insert into atendcli (recno,numero,setor,responsavel,atendente,cliente,inicio,prazoconclusao,fim,privado,"
        "contato,objeto,prioridade,resumoproblema,assunto,empresa,cobradocalimo,retornocliente) values "
        "(1,'AT-00000001/a0','SUPORTE','ANA','CHEFE','PADARIA','2026-01-10 08:00','2000-01-01',null,'F','Zé',"
        "'VN-000123','URGENTE','Visita','Rede','01',2,null),"
        "(2,'AT-00000002/a0','SUPORTE','ANA','ANA','MERCADO D''OESTE','2026-02-10 08:00','2099-01-01 10:00',"
        "'2026-02-11 23:30','','Rui','','NORMAL','Instalação','Caixa','02',1,null),"
        "(3,'AT-00000003/a0','SUPORTE','MARIANA','MARIANA','FARMACIA','2026-03-01 08:00',null,null,'T','','','',"
        "'','','01',1,null),"
        "(4,'AT-00000004/a0','GERENCIA','CHEFE','ANA','PADARIA','2026-03-05 08:00','2000-01-01',null,'T','','','',"
        "'','','01',1,'2026-03-06 10:00'),"
        "(5,'AT-00000005/a0','GERENCIA','CHEFE','CHEFE','BAZAR','2025-12-01 08:00',null,null,null,'','','','','',"
        "'01',1,null)");
    // The entries cover the states the follower tests ask for: on activity 1 ANA has not seen hers
    // and BETO has seen but not acknowledged his; on 5 CHEFE has acknowledged but not ended his;
    // on 2 and 4 ANA's are ended. ANA's entry on 1 is the one here with an alert.
    p_.executa("insert into andamat (numero,atendente,inicio,lido,ciente,fim,alerta,andamento) values "
               "('AT-00000001/a0','CHEFE','2026-01-10 08:00','2026-01-10 08:00','2026-01-10 08:00',"
               "'2026-01-10 08:00',null,'<- Criador -> '),"
               "('AT-00000001/a0','ANA','2026-01-10 08:00',null,null,null,'2026-06-01 09:00',''),"
               "('AT-00000001/a0','BETO','2026-01-10 08:00','2026-01-11 08:00',null,null,null,''),"
               "('AT-00000002/a0','ANA','2026-02-10 08:00','2026-02-10 08:00','2026-02-10 08:00',"
               "'2026-02-11 08:00',null,''),"
               "('AT-00000003/a0','MARIANA','2026-03-01 08:00',null,null,null,null,''),"
               "('AT-00000004/a0','ANA','2026-03-05 08:00','2026-03-05 08:00','2026-03-05 08:00',"
               "'2026-03-05 08:00',null,''),"
               "('AT-00000004/a0','CHEFE','2026-03-05 08:00','2026-03-05 09:00',null,null,null,''),"
               "('AT-00000005/a0','CHEFE','2025-12-01 08:00','2025-12-01 09:00','2025-12-01 09:00',null,null,'')");
  }

  // The numbers the tree lists under its responsibles, as "1,3".
  QString lista(const CamposFiltro& C, bool Supervisor, VisaoOrganizador Visao = VisaoOrganizador::Ativa,
                const QString& Apelido = QStringLiteral("ANA"), const QSet<int>& Salvos = {}) {
    // Recusa is not looked at here, so a test of a refused filter has to read it from MontaFiltro
    // itself.
    const FiltroOrganizador f = MontaFiltro(C, Visao, Apelido, Supervisor);
    // The same v goes through both calls: CaudaDoFiltro receives it along with the filter, and the
    // tree then takes it together with the tail. Passing a fresh one to the second call would
    // separate the tail from its values.
    ValoresOrganizador v;
    const QString cauda = CaudaDoFiltro(f, Visao, Salvos, v);
    const ArvoreOrganizador a = MontaArvoreOrganizador(p_.rede(), TabelasDaVisao(Visao).Atividade, cauda, v, f.Rotulo);
    QList<int> n;
    // Only the responsibles' nodes are walked. A late activity also stands in its sector's
    // Atrasadas, so reading those too would count it twice. From "AT-00000003/a0", mid(3, 8) takes
    // "00000003", which becomes 3.
    for (const NoSetor& s : a.Setores)
      for (const NoResponsavel& r : s.Responsaveis)
        for (const NoAtividade& at : r.Atividades) n << at.Numero.mid(3, 8).toInt();
    // Sorting as integers makes the result independent of the tree's own order and puts 9 before
    // 10, which sorting as text would not. An empty tree gives an empty string.
    std::sort(n.begin(), n.end());
    QStringList t;
    for (int i : n) t << QString::number(i);
    return t.join(u',');
  }
  // The limit of 50 is ticked in a new CamposFiltro; it is turned off here so that a list is cut
  // by the conditions under test alone.
  static CamposFiltro campos() {
    CamposFiltro c;
    c.Exibir50 = false;
    return c;
  }
  kvtest::Partida p_;
};

// Every case is checked twice, for the activities it selects and for the label it shows, so a
// condition that works but is announced wrongly still fails.
TEST_F(OrganizadorFiltroTest, CadaCampoComSeuRotulo) {
  struct Caso {
    // Works on a fresh campos(), so nothing carries over from one case to the next.
    std::function<void(CamposFiltro&)> preenche;
    const char* lista;
    const char* rotulo;
  };
  // Some lists depend on details of the seed. Avisos "1,5" is one and a half, so only activity 1,
  // with 2, reaches it. An opening up to 10/01/2026 still takes activity 1, opened at 08:00 that
  // day. Activities 3 and 5 have no deadline and fall out of either deadline bound. In the last
  // case Atraso is set before Setor, yet the label puts the sector first: its order is the
  // filter's, not that of filling.
  const Caso casos[] = {
      {[](CamposFiltro&) {}, "1,2,3,4,5", ""},
      {[](CamposFiltro& c) { c.Recno = "3"; }, "3", "[Recno = 3]"},
      {[](CamposFiltro& c) { c.Cliente = "PAD"; }, "1,4", "[Cliente = PAD]"},
      {[](CamposFiltro& c) { c.Cliente = "MERCADO D'OESTE"; }, "2", "[Cliente = MERCADO D'OESTE]"},
      {[](CamposFiltro& c) { c.Contato = "Z"; }, "1", "[Contato = Z]"},
      {[](CamposFiltro& c) { c.Documento = "VN"; }, "1", "[Documento = VN]"},
      {[](CamposFiltro& c) { c.Prioridade = "URG"; }, "1", "[Prioridade = URG]"},
      {[](CamposFiltro& c) { c.Numero = "0003"; }, "3", "[Número = 0003]"},  // anywhere in the number
      {[](CamposFiltro& c) { c.Operador = "ANA"; }, "2,4", "[Criador = ANA]"},
      {[](CamposFiltro& c) { c.Aviso = "1,5"; }, "1", "[Avisos >= 1,5]"},
      // The shop's thousands point is a thousand; what is no number matches nothing, never reads as 0.
      {[](CamposFiltro& c) { c.Aviso = "1.000"; }, "", "[Avisos >= 1.000]"},
      {[](CamposFiltro& c) { c.Aviso = "dois"; }, "", "[Avisos >= dois]"},
      {[](CamposFiltro& c) { c.Tecnico = "MARI"; }, "3", "[Responsável = MARI]"},
      {[](CamposFiltro& c) { c.Atividade = "Vis"; }, "1", "[Atividade = Vis]"},
      {[](CamposFiltro& c) { c.Assunto = "Cai"; }, "2", "[Assunto = Cai]"},
      {[](CamposFiltro& c) { c.InicioAbertura = "01/03/2026"; }, "3,4", "[Abertura >= 01/03/2026]"},
      {[](CamposFiltro& c) { c.FimAbertura = "10/01/2026"; }, "1,5", "[Abertura <= 10/01/2026]"},
      // The conclusion's last day counts whole.
      {[](CamposFiltro& c) { c.InicioConclusao = c.FimConclusao = "11/02/2026"; }, "2",
       "[Conclusão >= 11/02/2026][Conclusão <= 11/02/2026]"},
      {[](CamposFiltro& c) { c.InicioPrazo = "01/01/2099"; }, "2", "[Prazo >= 01/01/2099]"},
      {[](CamposFiltro& c) { c.FimPrazo = "01/01/2000"; }, "1,4", "[Prazo <= 01/01/2000]"},
      {[](CamposFiltro& c) { c.InicioPrazo = "  /  /    "; }, "1,2,3,4,5", ""},  // not filled
      {[](CamposFiltro& c) { c.Setor = "GER"; }, "4,5", "[Setor = GER]"},
      {[](CamposFiltro& c) { c.Empresa = "02"; }, "2", "[Empresa = 02]"},
      {[](CamposFiltro& c) { c.Atraso = true; }, "1,4", "[Atrasado]"},
      {[](CamposFiltro& c) { c.NaoConcluido = true; }, "1,3,4,5", "[Não Concluído]"},
      {[](CamposFiltro& c) { c.Cliente = "PAD"; c.Atraso = true; c.Setor = "SUP"; }, "1",
       "[Cliente = PAD][Setor = SUP][Atrasado]"},
  };
  for (const Caso& k : casos) {
    CamposFiltro c = campos();
    k.preenche(c);
    SCOPED_TRACE(k.rotulo);
    EXPECT_EQ(lista(c, true), k.lista);
    // The labels hold accented letters, so the expected text is converted from UTF-8 explicitly.
    EXPECT_EQ(MontaFiltro(c, VisaoOrganizador::Ativa, "CHEFE", true).Rotulo, QString::fromUtf8(k.rotulo));
  }
  CamposFiltro c = campos();
  c.Cliente = "PAD";
  c.Atraso = true;
  // Descricao is a second wording of the same conditions: round brackets, no blanks around the
  // equals sign and a leading blank before each one, unlike Rotulo's "[Cliente = PAD]".
  EXPECT_EQ(MontaFiltro(c, VisaoOrganizador::Ativa, "CHEFE", true).Descricao, " (Cliente=PAD) (Atrasado)");
}

// A period holds its days whole: the first second of the first day and the last
// seconds of the last one, for opening, conclusion and deadline alike.
TEST_F(OrganizadorFiltroTest, PeriodoTomaOsDiasInteiros) {
  // Each row carries one moment in its opening, deadline and conclusion, so a single expected list
  // serves the three periods. Row 7, at 23:59:30 on the last day, would be lost if the end meant
  // that day's midnight; row 8, at 00:00:00 on the next day, would slip in if the upper bound
  // included the following midnight.
  p_.executa(
      "insert into atendcli (recno,numero,setor,responsavel,atendente,cliente,inicio,prazoconclusao,fim) values "
      "(6,'AT-00000006/a0','SUPORTE','ANA','ANA','BAR','2026-04-01 00:00:00','2026-04-01 00:00:00',"
      "'2026-04-01 00:00:00'),"
      "(7,'AT-00000007/a0','SUPORTE','ANA','ANA','BAR','2026-04-02 23:59:30','2026-04-02 23:59:30',"
      "'2026-04-02 23:59:30'),"
      "(8,'AT-00000008/a0','SUPORTE','ANA','ANA','BAR','2026-04-03 00:00:00','2026-04-03 00:00:00',"
      "'2026-04-03 00:00:00')");
  // The five seeded activities have no opening, conclusion or deadline on these two days, which
  // leaves rows 6 to 8 to decide the result.
  const std::function<void(CamposFiltro&)> periodos[] = {
      [](CamposFiltro& c) { c.InicioAbertura = "01/04/2026"; c.FimAbertura = "02/04/2026"; },
      [](CamposFiltro& c) { c.InicioConclusao = "01/04/2026"; c.FimConclusao = "02/04/2026"; },
      [](CamposFiltro& c) { c.InicioPrazo = "01/04/2026"; c.FimPrazo = "02/04/2026"; },
  };
  for (const auto& preenche : periodos) {
    CamposFiltro c = campos();
    preenche(c);
    SCOPED_TRACE(MontaFiltro(c, VisaoOrganizador::Ativa, "CHEFE", true).Rotulo.toStdString());
    EXPECT_EQ(lista(c, true), "6,7");
  }
}

// A date typed in part: a day whose first place is blank (as typed, or as the
// mask hands it over without its blanks) is that day; any other date typed in
// part refuses the filter naming its field, never drops the criterion and lists
// everything, nor turns it into one that lists nothing. A field left wholly blank
// asks nothing.
TEST_F(OrganizadorFiltroTest, DataDigitadaEmParte) {
  p_.executa(
      "insert into atendcli (recno,numero,setor,responsavel,atendente,cliente,inicio,prazoconclusao,fim) values "
      "(6,'AT-00000006/a0','SUPORTE','ANA','ANA','BAR','2026-04-01 00:00:00','2026-04-01 00:00:00',"
      "'2026-04-01 00:00:00'),"
      "(7,'AT-00000007/a0','SUPORTE','ANA','ANA','BAR','2026-04-02 23:59:30','2026-04-02 23:59:30',"
      "'2026-04-02 23:59:30')");
  // An empty Recusa marks a date pair that must be accepted, and only then is Lista compared. The
  // %1 in a refusal stands for the field's name, filled in for each period below.
  const struct {
    const char *De, *Ate, *Lista, *Recusa;
  } casos[] = {
      {" 1/04/2026", " 2/04/2026", "6,7", ""},
      {"1/04/2026", "2/04/2026", "6,7", ""},
      {"  /  /    ", "//", "1,2,3,4,5,6,7", ""},
      {"  /04/2026", "02/04/2026", "", ", a data inicial de %1 informada não é válida, verifique!"},
      {"00/04/2026", "02/04/2026", "", ", a data inicial de %1 informada não é válida, verifique!"},
      {"01/04/2026", "02/04/206", "", ", a data final de %1 informada não é válida, verifique!"},
      {"01/04/2026", " 2/  /2026", "", ", a data final de %1 informada não é válida, verifique!"},
  };
  // Pointers to members let the same seven date pairs run on all three periods, 21 combinations,
  // so a rule kept for one period and forgotten for another shows up under its own trace.
  const struct {
    QString CamposFiltro::*De, CamposFiltro::*Ate;
    const char* Rotulo;
  } campos_[] = {{&CamposFiltro::InicioAbertura, &CamposFiltro::FimAbertura, "Abertura"},
                 {&CamposFiltro::InicioConclusao, &CamposFiltro::FimConclusao, "Conclusão"},
                 {&CamposFiltro::InicioPrazo, &CamposFiltro::FimPrazo, "Prazo"}};
  for (const auto& k : campos_)
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(k.Rotulo) + ": " + c.De + " - " + c.Ate);
      CamposFiltro f = campos();
      f.*k.De = QString::fromLatin1(c.De);
      f.*k.Ate = QString::fromLatin1(c.Ate);
      // The refusal is read before any list is asked for; a refused pair is compared by its
      // message alone, which names both the end of the period and the field.
      const QString recusa = MontaFiltro(f, VisaoOrganizador::Ativa, "CHEFE", true).Recusa;
      if (*c.Recusa) {
        EXPECT_EQ(recusa, QString::fromUtf8(c.Recusa).arg(QString::fromUtf8(k.Rotulo)));
        continue;
      }
      EXPECT_EQ(recusa, "");
      EXPECT_EQ(lista(f, true), c.Lista);
    }

  // The follower's alert, a date and time: its day's first place blank is read,
  // a time typed in part refuses.
  CamposFiltro f = campos();
  // The alert belongs to a follower's entry, so a follower and a state are chosen before its
  // bounds are given.
  f.Acompanhamento = "ANA";
  f.Situacao = SituacaoAndamento::NaoConcluido;
  // ANA's alert on activity 1 is at exactly 09:00 on that day, so the lower bound has to include
  // its own minute. The upper bound has a day and a blank time: taken as midnight it would end
  // before the alert and empty the list.
  f.InicioAlerta = " 1/06/2026 09:00";
  f.FimAlerta = " 1/06/2026   :  ";
  EXPECT_EQ(MontaFiltro(f, VisaoOrganizador::Ativa, "CHEFE", true).Recusa, "");
  EXPECT_EQ(lista(f, true), "1");
  // An hour with one digit and no minutes is neither blank nor complete, so it refuses instead of
  // being taken as the whole day.
  f.FimAlerta = "01/06/2026 1 :  ";
  EXPECT_EQ(MontaFiltro(f, VisaoOrganizador::Ativa, "CHEFE", true).Recusa,
            ", a data final do Alerta informada não é válida, verifique!");
}

// The text closes a quoted literal and appends a condition that is true for every row. Taken as
// plain data it equals nothing in the seed, so the list is empty; taken as SQL it would raise an
// error or change what is selected.
TEST_F(OrganizadorFiltroTest, AspasEmCadaCampoNaoQuebramAConsulta) {
  CamposFiltro c = campos();
  for (QString* t : {&c.Cliente, &c.Contato, &c.Documento, &c.Prioridade, &c.Versao, &c.Numero, &c.Operador, &c.Tecnico,
                     &c.Atividade, &c.Assunto, &c.Sistema, &c.Setor, &c.Empresa, &c.Acompanhamento})
    *t = "x' or '1'='1";
  c.Aviso = "1'";
  c.InicioAlerta = "01/01/2026 00:00'";
  c.Situacao = SituacaoAndamento::Concluido;
  // Both kinds of user are run because the privacy condition is added for those who are not
  // supervisors, which gives a different tail.
  for (bool supervisor : {true, false}) EXPECT_EQ(lista(c, supervisor), "");
}

// Activity 3 has MARIANA as creator and responsible, while 4 was created by ANA and is CHEFE's, so
// each of the two users sees one private activity and misses the other. Activity 5 has a null
// privado and 2 an empty one; both must count as public, and a bare SQL "different from T" would
// drop the null.
TEST_F(OrganizadorFiltroTest, PrivadasSoParaCriadorEResponsavel) {
  EXPECT_EQ(lista(campos(), false, VisaoOrganizador::Ativa, "ANA"), "1,2,4,5");
  EXPECT_EQ(lista(campos(), false, VisaoOrganizador::Ativa, "MARIANA"), "1,2,3,5");
  EXPECT_EQ(lista(campos(), true, VisaoOrganizador::Ativa, "CHEFE"), "1,2,3,4,5");
  // A supervisor's filter without conditions selects everything: no tail.
  const FiltroOrganizador f = MontaFiltro(campos(), VisaoOrganizador::Ativa, "CHEFE", true);
  ValoresOrganizador v;
  EXPECT_FALSE(f.EmVigor());
  EXPECT_EQ(CaudaDoFiltro(f, VisaoOrganizador::Ativa, {}, v), "");
  // Privacy alone puts the filter in force for ANA, even with no field filled, so her query still
  // gets a tail.
  EXPECT_TRUE(MontaFiltro(campos(), VisaoOrganizador::Ativa, "ANA", false).EmVigor());
}

TEST_F(OrganizadorFiltroTest, SituacaoDoAcompanhamento) {
  p_.executa("insert into concluid (numero,setor,responsavel,atendente,cliente,inicio,privado) values "
             "('AT-00000009/a0','SUPORTE','ANA','ANA','LOJA','2025-01-01 08:00','F')");
  // In the archive the two entries are opposites: ANA's is seen but has no end, BETO's is unseen
  // but ended and carries an alert. A search for concluded entries must therefore find 9 for BETO
  // and nothing for ANA.
  p_.executa("insert into andamhs (numero,atendente,inicio,lido,fim,alerta) values "
             "('AT-00000009/a0','ANA','2025-01-01','2025-01-01',null,null),"
             "('AT-00000009/a0','BETO','2025-01-01',null,'2025-01-02','2025-01-05 10:00')");
  using S = SituacaoAndamento;
  struct Caso {
    const char* seguidor;
    S situacao;
    bool supervisor;
    VisaoOrganizador visao;
    const char* lista;
    const char* rotulo;
  };
  const auto A = VisaoOrganizador::Ativa;
  const auto H = VisaoOrganizador::Arquivada;
  // The viewer matters as much as the follower. With no state chosen, ANA's list keeps private
  // activity 4 because the viewer CHEFE is its responsible, while MARIANA's is empty because he
  // has no part in 3. Labels are compared to the letter, including the two blanks after
  // "Responsável".
  const Caso casos[] = {
      {"ANA", S::NaoVisto, true, A, "1", "[Acompanhamento não visto = ANA]"},
      {"BETO", S::NaoCiente, true, A, "1", "[Acompanhamento não ciente = BETO]"},
      {"ANA", S::Concluido, true, A, "2,4", "[Acompanhamento concluído = ANA]"},
      {"CHEFE", S::NaoConcluido, true, A, "4,5", "[Acompanhamento não concluído = CHEFE]"},
      {"CHEFE", S::PendenteConclusao, true, A, "4", "[Acompanhamento Pendente Concluir = CHEFE]"},
      {"CHEFE", S::PendenteConclusao, false, A, "4", "[Acompanhamento Pendente Concluir = CHEFE]"},
      {"ANA", S::Nenhuma, true, A, "1,2,4",
       "[Acompanhamento Pendente Concluir = ANA][Responsável  = ANA]"},
      // Without a state a supervisor sees another's private activity only as its
      // creator, responsible or follower; with one he sees it.
      {"MARIANA", S::Nenhuma, true, A, "", "[Acompanhamento Pendente Concluir = MARIANA][Responsável  = MARIANA]"},
      {"MARIANA", S::NaoVisto, true, A, "3", "[Acompanhamento não visto = MARIANA]"},
      {"MARIANA", S::NaoVisto, false, A, "", "[Acompanhamento não visto = MARIANA]"},
      // Archived view: the follower's unseen, unacknowledged and open states are
      // ignored; concluded reads the archived entries.
      {"ANA", S::NaoVisto, true, H, "9", ""},
      {"ANA", S::NaoConcluido, false, H, "9", ""},
      {"BETO", S::Concluido, true, H, "9", "[Acompanhamento concluído = BETO]"},
      {"ANA", S::Concluido, true, H, "", "[Acompanhamento concluído = ANA]"},
      // No follower: any entry's state, active view only.
      {"", S::NaoVisto, true, A, "1,3", "[Não visto]"},
      {"", S::NaoVisto, false, A, "1", "[Não visto]"},
      {"", S::NaoCiente, true, A, "1,3,4", "[Não Ciente]"},
      {"", S::PendenteConclusao, true, A, "4", "[Pendente Concluir]"},
      {"", S::NaoVisto, true, H, "9", ""},
  };
  for (const Caso& k : casos) {
    CamposFiltro c = campos();
    c.Acompanhamento = k.seguidor;
    c.Situacao = k.situacao;
    SCOPED_TRACE(std::string(k.seguidor) + " " + std::to_string(int(k.situacao)) + " " + std::to_string(k.supervisor) +
                 " " + std::to_string(int(k.visao)));
    // Cases without supervision look as ANA, who created private activity 4 but has no part in 3.
    // That is why 4 stays for follower CHEFE and 3 disappears for follower MARIANA.
    const QString quem = k.supervisor ? "CHEFE" : "ANA";
    EXPECT_EQ(lista(c, k.supervisor, k.visao, quem), k.lista);
    EXPECT_EQ(MontaFiltro(c, k.visao, quem, k.supervisor).Rotulo, QString::fromUtf8(k.rotulo));
  }
  // The alert bounds read the view's own progress table.
  CamposFiltro c = campos();
  c.Acompanhamento = "BETO";
  c.Situacao = S::Concluido;
  // BETO's archived alert is at 10:00: inside 09:00 to 11:00, outside once the end becomes 09:30.
  c.InicioAlerta = "05/01/2025 09:00";
  c.FimAlerta = "05/01/2025 11:00";
  EXPECT_EQ(lista(c, true, H, "CHEFE"), "9");
  c.FimAlerta = "05/01/2025 09:30";
  EXPECT_EQ(lista(c, true, H, "CHEFE"), "");
  // An end typed as a date, its time left blank (or the day picked from the
  // calendar), holds that whole day: the alert of 10:00 was left out as after
  // the day's midnight.
  for (const char* dia : {"05/01/2025 __:__", "05/01/2025 :", "05/01/2025"}) {
    c.FimAlerta = dia;
    EXPECT_EQ(lista(c, true, H, "CHEFE"), "9") << dia;
  }
  // The same fields now read the active view, where ANA's unseen entry on activity 1 has its alert
  // at 09:00 on 1 June 2026.
  c.Acompanhamento = "ANA";
  c.Situacao = S::NaoVisto;
  c.InicioAlerta = "01/06/2026 08:00";
  c.FimAlerta = "01/06/2026 10:00";
  EXPECT_EQ(lista(c, true, A, "CHEFE"), "1");
}

TEST_F(OrganizadorFiltroTest, Exibir50ComAtividadesSalvas) {
  // Sixty more activities, numbered 10 to 69; two digits are needed to complete the eight of the
  // number. The single arg() fills all three %1, and the minute offset gives each row its own
  // opening time, later than any of the seeded five.
  for (int i = 10; i < 70; ++i)
    p_.executa(QStringLiteral("insert into atendcli (recno,numero,setor,responsavel,atendente,cliente,inicio) values "
                              "(%1,'AT-000000%1/a0','VENDAS','BIA','BIA','LOJA',"
                              "'2026-06-01 08:00' + interval %1 minute)")
                   .arg(i));
  CamposFiltro c;  // "Exibir 50" ticked, as the panel starts
  // Counting commas plus one gives the number of entries in a list that is not empty; 65
  // activities qualify and 50 are kept.
  EXPECT_EQ(lista(c, true).count(u',') + 1, 50);
  EXPECT_FALSE(lista(c, true).split(u',').contains("1"));
  // An old activity saved since the filter ran stays listed, within the limit.
  const QString com = lista(c, true, VisaoOrganizador::Ativa, "CHEFE", {1});
  // The saved activity takes one of the 50 places instead of being added as a 51st.
  EXPECT_TRUE(com.split(u',').contains("1"));
  EXPECT_EQ(com.count(u',') + 1, 50);
  // Also when the conditions leave it out, for a user who is not a supervisor.
  c.Cliente = "LOJA";
  // Activity 1 belongs to PADARIA, so the client condition alone would exclude it; having been
  // saved is what keeps it listed.
  EXPECT_TRUE(lista(c, false, VisaoOrganizador::Ativa, "ANA", {1}).split(u',').contains("1"));
  c.Exibir50 = false;
  // Without the limit: the 60 of LOJA plus the saved activities 1 and 2, neither of which is
  // LOJA's, make 62.
  EXPECT_EQ(lista(c, false, VisaoOrganizador::Ativa, "ANA", {1, 2}).count(u',') + 1, 62);
}

TEST_F(OrganizadorFiltroTest, LimparMantemSetorEmpresaPeriodosEAsCaixas) {
  CamposFiltro c;
  // These fields must come back empty. The periods are not treated alike: the opening and
  // conclusion dates are cleared, while the deadline and alert dates set below must survive.
  c.Cliente = c.Numero = c.Tecnico = c.Acompanhamento = c.InicioAbertura = c.FimConclusao = "x";
  c.Setor = "SUP";
  c.Empresa = "01";
  c.InicioPrazo = c.InicioAlerta = "01/01/2026";
  c.Atraso = true;
  c.Situacao = SituacaoAndamento::NaoVisto;
  LimpaCamposFiltro(c);
  EXPECT_TRUE(c.Cliente.isEmpty() && c.Numero.isEmpty() && c.Tecnico.isEmpty() && c.Acompanhamento.isEmpty() &&
              c.InicioAbertura.isEmpty() && c.FimConclusao.isEmpty());
  EXPECT_EQ(c.Situacao, SituacaoAndamento::Nenhuma);
  // One comparison covers four kept fields, joined in the order sector, company, deadline and
  // alert; any of them cleared or altered changes the string.
  EXPECT_EQ(c.Setor + c.Empresa + c.InicioPrazo + c.InicioAlerta, "SUP0101/01/202601/01/2026");
  EXPECT_TRUE(c.Atraso && c.Exibir50);
  // The alert date is still filled but absent from the label: with the follower and the state
  // cleared, it adds no condition.
  EXPECT_EQ(MontaFiltro(c, VisaoOrganizador::Ativa, "CHEFE", true).Rotulo,
            "[Prazo >= 01/01/2026][Setor = SUP][Empresa = 01][Atrasado]");
}

TEST_F(OrganizadorFiltroTest, ArvorePorSetorEResponsavel) {
  // A responsible with an activity in another sector is listed under each.
  p_.executa("insert into atendcli (recno,numero,setor,responsavel,atendente,cliente,inicio,prazoconclusao,privado) "
             "values (6,'AT-00000006/a0','SUPORTE','CHEFE','CHEFE','LOJA NOVA','2026-04-01 08:00','2000-02-01','F')");
  int passos = 0;
  // An empty tail takes every row of the table, and no user is given, so private activities 3 and
  // 4 are in the tree as well. Privacy comes in only through the tail that the filter builds.
  const ArvoreOrganizador a = MontaArvoreOrganizador(p_.rede(), "atendcli", "", {}, "[Teste]",
                                                     [&](int feito, int total) {
                                                       ++passos;
                                                       EXPECT_EQ(total, 6);
                                                       EXPECT_EQ(feito, passos);
                                                     });
  // Six activities in two sectors give two progress calls, with feito running 1, 2 and total
  // staying at the number of activities.
  EXPECT_EQ(passos, 2);
  EXPECT_EQ(a.Legenda, " 6 Atividade(s) [Teste]");
  // The sizes are asserted before any indexing, since an index outside the list would stop the
  // whole test program rather than fail this one test.
  ASSERT_EQ(a.Setores.size(), 2);
  const NoSetor& g = a.Setores[0];
  EXPECT_EQ(g.Texto, "GERENCIA ( 2 )");
  EXPECT_EQ(g.TextoAtrasado, "Atrasado ( 1 )");
  ASSERT_EQ(g.Atrasadas.size(), 1);
  // Activity 4 is both private and late, and the private picture wins even under the late node.
  EXPECT_EQ(g.Atrasadas[0].Imagem, ImagemPrivada);
  ASSERT_EQ(g.Responsaveis.size(), 1);
  EXPECT_EQ(g.Responsaveis[0].Texto, "Chefe ( 2 )");
  EXPECT_EQ(g.Responsaveis[0].Atividades[0].Numero, "AT-00000005/a0");  // oldest first
  // Having no deadline counts as being on time.
  EXPECT_EQ(g.Responsaveis[0].Atividades[0].Imagem, ImagemNoPrazo);
  EXPECT_TRUE(g.Responsaveis[0].Atividades[0].Texto.startsWith("AT-00000005/a0 - Bazar ( "));
  const NoSetor& s = a.Setores[1];
  EXPECT_EQ(s.Texto, "SUPORTE ( 4 )");
  EXPECT_EQ(s.TextoAtrasado, "Atrasado ( 2 )");
  ASSERT_EQ(s.Atrasadas.size(), 2);
  EXPECT_EQ(s.Atrasadas[0].Numero, "AT-00000006/a0");  // newest first
  EXPECT_EQ(s.Atrasadas[1].Numero, "AT-00000001/a0");
  // CHEFE appears here with 1 and under GERENCIA with 2: a responsible's count is that of the
  // sector, not of all his activities.
  ASSERT_EQ(s.Responsaveis.size(), 3);
  EXPECT_EQ(s.Responsaveis[0].Texto, "Ana ( 2 )");
  EXPECT_EQ(s.Responsaveis[1].Texto, "Chefe ( 1 )");
  EXPECT_EQ(s.Responsaveis[2].Texto, "Mariana ( 1 )");
  const auto& ana = s.Responsaveis[0].Atividades;
  // The two activities of ANA, oldest first: 1 is past its deadline and still open, 2 has its
  // conclusion date and takes the concluded picture.
  EXPECT_EQ(ana[0].Imagem, ImagemAtrasada);
  EXPECT_EQ(ana[1].Imagem, ImagemConcluida);
  EXPECT_EQ(s.Responsaveis[2].Atividades[0].Imagem, ImagemPrivada);
  // The elapsed time runs to the server's now.
  EXPECT_TRUE(ana[0].Texto.contains(QRegularExpression(R"(^AT-00000001/a0 - Padaria \( \d+d \d\dh \d\dm \d\ds \)$)")))
      << ana[0].Texto.toStdString();

  // An empty result leaves only the root.
  CamposFiltro c = campos();
  c.Cliente = "NINGUEM";
  EXPECT_EQ(lista(c, true), "");
}

// A number is returned only when " - " follows it, as in an activity's node, and the first such
// number wins even with text before it. Sector and late nodes give an empty string, which is how
// they can be told from activities.
TEST(OrganizadorNo, NumeroDoTexto) {
  struct Caso {
    const char* texto;
    const char* numero;
  } casos[] = {
      {"AT-00000123/a0 - Padaria ( 01m 02s )", "AT-00000123/a0"},
      {"xx AT-00000123/a0 - AT-00000999/a0", "AT-00000123/a0"},
      {"AT-00000123/a0 OV-000001", ""},
      {"Suporte ( 3 )", ""},
      {"Atrasado ( 1 )", ""},
  };
  for (const Caso& k : casos) EXPECT_EQ(NumeroDoNo(k.texto), k.numero) << k.texto;
}

}  // namespace
