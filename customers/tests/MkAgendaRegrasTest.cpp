// The visit agenda's rules on a whole schema: the save of an appointment with its
// organizer ticket, the lock on the seller, the confirmation and the deletion.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

#include "app/core/FrmVariaveis.h"
#include "customers/MkAgendaRegras.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoConexao.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tests/support/KvContadorParadoTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvMensagemNoLancamentoTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvRelogioTeste.h"

namespace {

QDateTime quando(const char* t) { return QDateTime::fromString(QString::fromLatin1(t), "dd/MM/yyyy HH:mm:ss"); }

void preparaAgenda(kvtest::Partida& p) {
  for (const char* t : {"agenda", "atendcli", "andamat", "recpag", "icatividade", "vendedor", "revenda"})
    p.executa(QString("delete from ") + t);
  p.executa("insert into vendedor (nome,apelido,empresa) values ('JOAO SILVA','JOAO','LOJA'),('ANA LIMA','ANA','LOJA')");
  p.executa("insert into icatividade (nomeatividade,responsavel,ativo) values ('Agendamento de Visita','ANA','S')");
}

class MkAgendaRegrasTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    preparaAgenda(p_);
    kvtest::FixaRelogio("10/03/2026 08:30:00");
  }
  static Agendamento nova(const char* inicio = "11/03/2026 09:00:00") {
    Agendamento a;
    a.Cliente = "BAR DO ZE";
    a.Vendedor = "JOAO SILVA";
    a.Contato = "ZE";
    a.Valor = Currency(150.5);
    a.Inicio = quando(inicio);
    a.Observacao = "APRESENTAR CATALOGO";
    return a;
  }
  ResultadoAgenda grava(const Agendamento& a, ModoGravacaoAgenda m = ModoGravacaoAgenda::Inclusao,
                        bool direito = true, bool sim = true) {
    perguntas_.clear();
    // A change compares with the appointment as the panel opens it.
    const Agendamento lido = m == ModoGravacaoAgenda::Alteracao ? LeAgendamento(p_.rede(), a.Recno).A : Agendamento();
    return GravaAgendamento(
        p_.rede(), a, m, {"ANA", direito, "LOJA", NumeroMaquina, NumeracaoMultiEmpresa},
        [&](const QString& t) {
          perguntas_ << t;
          return sim;
        },
        lido);
  }
  qint64 guardada(const char* inicio = "11/03/2026 09:00:00") {
    const ResultadoAgenda r = grava(nova(inicio));
    EXPECT_TRUE(r.Gravado) << r.Erro.toStdString() << r.Recusa.Texto.toStdString();
    return r.Recno;
  }
  // A new visit linked to the ticket Numero, and that ticket (problem "DELE",
  // total 1) of the visit's customer; the visit's recno.
  qint64 visitaDoAtendimento(const char* Numero) {
    Agendamento a = nova();
    a.Documento = QLatin1String(Numero);
    const ResultadoAgenda r = grava(a);
    EXPECT_TRUE(r.Gravado) << r.Erro.toStdString();
    p_.executa(QStringLiteral("insert into atendcli (numero,problema,total,cliente) values ('%1','DELE',1,'%2')")
                   .arg(a.Documento, a.Cliente));
    return r.Recno;
  }
  QString v(const QString& sql) { return p_.valor(sql); }
  kvtest::Partida p_;
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
  QStringList perguntas_;
};

TEST_F(MkAgendaRegrasTest, NovaVisitaAbertaGuardaONumeroDoAtendimento) {
  const ResultadoAgenda r = grava(nova());
  ASSERT_TRUE(r.Gravado) << r.Erro.toStdString();
  EXPECT_EQ(perguntas_, QStringList{"ANA, deseja incluir Novo Agendamento de [BAR DO ZE] ?"});
  ASSERT_TRUE(r.Atendimento.startsWith("AT-")) << r.Atendimento.toStdString();
  EXPECT_EQ(v(QString("select concat_ws('|',fantasia,vendedor,vendagerada,quemmarcou,datahoramarcou,valor,datafim is "
                      "null) from agenda where recno=%1").arg(r.Recno)),
            "BAR DO ZE|JOAO SILVA|" + r.Atendimento + "|ANA|2026-03-10 08:30:00|150.5000|1");
  EXPECT_EQ(v("select concat_ws('|',resumoproblema,cliente,prazoconclusao,responsavel,atendente,empresa,problema) "
              "from atendcli where numero='" + r.Atendimento + "'"),
            "Agendamento de Visita|BAR DO ZE|2026-03-11 09:00:00|JOAO|ANA|LOJA|APRESENTAR CATALOGO");
  EXPECT_NE(v("select count(*) from andamat where numero='" + r.Atendimento + "'"), "0");

  // A second visit of the customer on the same day goes to the day's ticket.
  const ResultadoAgenda r2 = grava(nova("11/03/2026 15:00:00"));
  ASSERT_TRUE(r2.Gravado);
  EXPECT_TRUE(r2.Atendimento.isEmpty());
  EXPECT_EQ(v("select count(*) from atendcli"), "1");
  // Another day opens another one.
  ASSERT_TRUE(grava(nova("12/03/2026 09:00:00")).Gravado);
  EXPECT_EQ(v("select count(*) from atendcli"), "2");
}

TEST_F(MkAgendaRegrasTest, RecusasDaGravacaoNaoEscrevemNada) {
  const qint64 existente = guardada();
  const qint64 outra = guardada("11/03/2026 10:00:00");
  const QString antes = p_.contagens().join(u'\n');
  struct Caso {
    const char* nome;
    std::function<void(Agendamento&)> muda;
    ModoGravacaoAgenda modo;
    bool direito;
    QString texto, foco, pagina;
  };
  const QString dup = "ANA, já existe visita para [JOAO SILVA] no dia e horário [11/03/2026 09:00:00] não é possível "
                      "Duplicar !!!";
  const std::vector<Caso> casos = {
      {"SemDireito", [](Agendamento&) {}, ModoGravacaoAgenda::Inclusao, false,
       "ANA você não tem direito a inluir Agendamento !!!", "DataInicial", ""},
      {"SemDireitoNaAlteracao", [&](Agendamento& a) { a.Recno = existente; }, ModoGravacaoAgenda::Alteracao, false,
       "ANA você não tem direito a inluir Agendamento !!!", "DataInicial", ""},
      {"Duplicada", [](Agendamento& a) { a.Cliente = "OUTRO"; }, ModoGravacaoAgenda::Inclusao, true, dup,
       "DbDocumento", "Complemento"},
      {"AlteradaParaOutroHorarioOcupado", [&](Agendamento& a) { a.Recno = outra; }, ModoGravacaoAgenda::Alteracao,
       true, dup, "DbDocumento", "Complemento"},
      {"IncluirNovoNoMesmoHorario", [&](Agendamento& a) { a.Recno = existente; }, ModoGravacaoAgenda::IncluirNovo,
       true, dup, "DbDocumento", "Complemento"},
      {"SemVendedor", [](Agendamento& a) { a.Vendedor = ""; a.Observacao = ""; }, ModoGravacaoAgenda::Inclusao, true,
       "ANA, Nome do Funcionário não pode ficar em Branco !!!", "EdVendedor", ""},
      {"SemObservacao", [](Agendamento& a) { a.Inicio = quando("13/03/2026 09:00:00"); a.Observacao = " "; },
       ModoGravacaoAgenda::Inclusao, true, "ANA, não é possível gerar Agendamento sem descrever a Observação !!!",
       "EdObservacao", "Observação"},
      {"TresAnosAFrente", [](Agendamento& a) { a.Inicio = quando("01/01/2029 09:00:00"); },
       ModoGravacaoAgenda::Inclusao, true, "ANA, O ano da visita não pode ser pra mais de 1 ano !!!", "DbHoraInicio",
       ""},
      {"ConcluidaNaMarcacaoSemConclusao",
       [](Agendamento& a) { a.Inicio = quando("13/03/2026 09:00:00"); a.Fim = a.Inicio; },
       ModoGravacaoAgenda::Inclusao, true, "ANA, não é possível concluir um atendimento sem descrever a Conclusão !!!",
       "DbConclusao", "Conclusão da Visita"},
      // The start date stays as it was when the conclusion is missing.
      {"ConcluidaNaAlteracaoSemConclusao",
       [&](Agendamento& a) { a.Recno = existente; a.Inicio = quando("13/03/2026 07:00:00"); a.Fim = a.Inicio; },
       ModoGravacaoAgenda::Alteracao, true,
       "ANA, não é possível concluir um agendamento sem descrever a Conclusão !!!", "DbConclusao",
       "Conclusão da Visita"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    Agendamento a = nova();
    k.muda(a);
    const ResultadoAgenda r = grava(a, k.modo, k.direito);
    EXPECT_FALSE(r.Gravado);
    EXPECT_EQ(r.Recusa.Texto, k.texto);
    EXPECT_EQ(r.Recusa.Foco, k.foco);
    EXPECT_EQ(r.Recusa.Pagina, k.pagina);
    EXPECT_EQ(p_.contagens().join(u'\n'), antes);
  }
  EXPECT_EQ(v(QString("select datainicio from agenda where recno=%1").arg(existente)), "2026-03-11 09:00:00");

  // "Não" to the question stores nothing either.
  const ResultadoAgenda n = grava(nova("13/03/2026 09:00:00"), ModoGravacaoAgenda::Inclusao, true, false);
  EXPECT_FALSE(n.Gravado);
  EXPECT_FALSE(n.Recusa.Recusou());
  EXPECT_EQ(n.Recusa.Foco, "DbHoraInicio");
  EXPECT_EQ(p_.contagens().join(u'\n'), antes);
}

TEST_F(MkAgendaRegrasTest, GravacoesAceitas) {
  // Two years ahead is accepted; a visit concluded at booking gets no ticket and
  // no booking user.
  Agendamento c = nova("31/12/2028 09:00:00");
  c.Fim = quando("31/12/2028 10:00:00");
  c.Conclusao = "FECHOU";
  const ResultadoAgenda rc = grava(c);
  ASSERT_TRUE(rc.Gravado) << rc.Erro.toStdString();
  EXPECT_EQ(v(QString("select concat_ws('|',datafim,coalesce(quemmarcou,''),conclusao) from agenda where recno=%1")
                  .arg(rc.Recno)),
            "2028-12-31 10:00:00||FECHOU");
  EXPECT_EQ(v("select count(*) from atendcli"), "0");

  // A typed document stays; the ticket is still made.
  Agendamento d = nova();
  d.Documento = "VN-00000012/01";
  const ResultadoAgenda rd = grava(d);
  ASSERT_TRUE(rd.Gravado);
  EXPECT_EQ(v(QString("select vendagerada from agenda where recno=%1").arg(rd.Recno)), "VN-00000012/01");

  // Saved unchanged is accepted and asks nothing; "&Incluir Novo" adds a row and
  // leaves the opened one as it was.
  Agendamento a = nova();
  a.Recno = rd.Recno;
  a.Documento = "VN-00000012/01";
  ASSERT_TRUE(grava(a, ModoGravacaoAgenda::Alteracao).Gravado);
  EXPECT_TRUE(perguntas_.isEmpty());
  a.Inicio = quando("11/03/2026 16:00:00");
  a.Observacao = "SEGUNDA VISITA";
  const ResultadoAgenda rn = grava(a, ModoGravacaoAgenda::IncluirNovo);
  ASSERT_TRUE(rn.Gravado);
  EXPECT_NE(rn.Recno, rd.Recno);
  EXPECT_EQ(v(QString("select concat_ws('|',datainicio,observacao) from agenda where recno=%1").arg(rd.Recno)),
            "2026-03-11 09:00:00|APRESENTAR CATALOGO");
}

TEST_F(MkAgendaRegrasTest, AlteracaoLevaAoAtendimentoECarimbaAsEntradas) {
  const ResultadoAgenda r = grava(nova());
  ASSERT_TRUE(r.Gravado);
  p_.executa("insert into andamat (numero,atendente,andamento,lido,fim) values ('" + r.Atendimento +
             "','CALIMO ROBO','INICIO','2026-03-10','2026-03-10')");
  Agendamento a = nova();
  a.Recno = r.Recno;
  a.Documento = r.Atendimento;
  a.Valor = Currency(99.9);
  a.Inicio = quando("11/03/2026 10:30:00");
  a.Fim = quando("11/03/2026 11:00:00");
  a.Conclusao = "PEDIDO FECHADO";
  const ResultadoAgenda ra = grava(a, ModoGravacaoAgenda::Alteracao);
  ASSERT_TRUE(ra.Gravado) << ra.Erro.toStdString();
  EXPECT_EQ(v(QString("select concat_ws('|',datainicio,datafim,conclusao,valor) from agenda where recno=%1").arg(r.Recno)),
            "2026-03-11 10:30:00|2026-03-11 11:00:00|PEDIDO FECHADO|99.9000");
  EXPECT_EQ(v("select concat_ws('|',fim,retornocliente,prazoconclusao,solucao,total) from atendcli"),
            "2026-03-10 08:30:00|2026-03-10 08:30:00|2026-03-11 10:30:00|PEDIDO FECHADO|99.9000");
  const QStringList entradas = p_.linhas(
      "select concat_ws('|',atendente,lido is null,andamento) from andamat order by atendente");
  for (const QString& e : entradas) {
    if (e.startsWith("CALIMO"))
      EXPECT_EQ(e, "CALIMO ROBO|0|INICIO");  // untouched
    else
      EXPECT_TRUE(e.section(u'|', 1, 1) == "1" && e.endsWith("\n<- Visita Concluída por ANA ->")) << e.toStdString();
  }
}

// A change of a visit goes into its own customer's ticket of that number only:
// another store's ticket numbered alike, of another customer, written first or
// after, keeps what it had.
TEST_F(MkAgendaRegrasTest, AlteracaoLevaSoAoAtendimentoDoCliente) {
  for (const auto& [outraPrimeiro, trocaCliente] : {std::pair{true, false}, {false, false}, {true, true}}) {
    SCOPED_TRACE(outraPrimeiro ? "o da outra loja primeiro" : "o da outra loja depois");
    SCOPED_TRACE(trocaCliente ? "cliente trocado na visita" : "mesmo cliente");
    for (const char* t : {"agenda", "atendcli", "andamat"}) p_.executa(QString("delete from ") + t);
    const QString outra = "insert into atendcli (numero,problema,total,cliente) values ('AT-55','OUTRA',7,'OUTRO')";
    if (outraPrimeiro) p_.executa(outra);
    const Agendamento a = nova();
    const qint64 visita = visitaDoAtendimento("AT-55");
    if (!outraPrimeiro) p_.executa(outra);
    const Agendamento lido = LeAgendamento(p_.rede(), visita).A;
    Agendamento b = lido;
    b.Observacao = "LEVAR AMOSTRAS";
    b.Valor = Currency(42);
    // The ticket was opened for the customer the visit had: one typed now
    // has no ticket of that number, and another store's is still not his.
    if (trocaCliente) b.Cliente = "CLIENTE NOVO DA VISITA";
    const ResultadoAgenda rb = grava(b, ModoGravacaoAgenda::Alteracao);
    ASSERT_TRUE(rb.Gravado) << rb.Erro.toStdString();
    EXPECT_EQ(p_.linhas("select concat_ws('|',cliente,problema,cast(total as double)) from atendcli where numero='AT-55' "
                        "order by cliente='OUTRO'"),
              (QStringList{a.Cliente + "|LEVAR AMOSTRAS|42", "OUTRO|OUTRA|7"}));
  }
}

// The shop's only ticket AT-56, of the customer the visit had: a change of the
// visit's customer and then a second change of the visit both reach it (the
// second found no ticket of the new customer and wrote nothing).
TEST_F(MkAgendaRegrasTest, AlteracaoDepoisDeTrocarOClienteLevaAoUnicoAtendimento) {
  for (const char* t : {"agenda", "atendcli", "andamat"}) p_.executa(QString("delete from ") + t);
  const qint64 visita = visitaDoAtendimento("AT-56");
  const std::pair<const char*, double> alteracoes[] = {{"TROCA DE CLIENTE", 42}, {"SEGUNDA VISITA", 50}};
  for (const auto& [observacao, total] : alteracoes) {
    SCOPED_TRACE(observacao);
    Agendamento b = LeAgendamento(p_.rede(), visita).A;
    b.Cliente = "CLIENTE NOVO DA VISITA";
    b.Observacao = QString::fromLatin1(observacao);
    b.Valor = Currency(total);
    const ResultadoAgenda rb = grava(b, ModoGravacaoAgenda::Alteracao);
    ASSERT_TRUE(rb.Gravado) << rb.Erro.toStdString();
    EXPECT_EQ(p_.linhas("select concat_ws('|',problema,cast(total as double)) from atendcli where numero='AT-56'"),
              QStringList{QStringLiteral("%1|%2").arg(QLatin1String(observacao)).arg(total)});
  }
}

// Two workstations: a0 opened the visit, 12 then changed the seller, the place
// and the ticket's total; a0 types only a new observation. 12's columns stay,
// in the visit and in its ticket, which takes only the observation. Then both
// change the contact: a0's stays and a0 is told, after the transaction.
TEST_F(MkAgendaRegrasTest, AlteracaoGravaSoOQueOUsuarioMudouComOutraEstacao) {
  const ResultadoAgenda r = grava(nova());
  ASSERT_TRUE(r.Gravado);
  kvtest::DuasEstacoes e(p_.amb);
  TZConnection* a0 = e.A.Rede.get();
  const auto altera = [&](const Agendamento& Lido, const std::function<void(Agendamento&)>& Muda) {
    Agendamento a = Lido;
    Muda(a);
    return GravaAgendamento(a0, a, ModoGravacaoAgenda::Alteracao,
                            {"ANA", true, "LOJA", NumeroMaquina, NumeracaoMultiEmpresa}, {}, Lido);
  };
  const Agendamento lido = LeAgendamento(a0, r.Recno).A;
  e.B.executa("update agenda set vendedor='ANA LIMA',local='FILIAL CENTRO'");
  e.B.executa("update atendcli set total=500");
  ASSERT_TRUE(altera(lido, [](Agendamento& a) { a.Observacao = "LEVAR AMOSTRAS"; }).Gravado);
  EXPECT_TRUE(p_.roteiro.textos().isEmpty());
  EXPECT_EQ(e.B.linhas("select concat_ws('|',vendedor,local,observacao,contato) from agenda"),
            QStringList{"ANA LIMA|FILIAL CENTRO|LEVAR AMOSTRAS|ZE"});
  EXPECT_EQ(e.B.linhas("select concat_ws('|',problema,cast(total as double)) from atendcli"),
            QStringList{"LEVAR AMOSTRAS|500"});

  const Agendamento relido = LeAgendamento(a0, r.Recno).A;
  e.B.executa("update agenda set contato='ZE CARLOS'");
  ASSERT_TRUE(altera(relido, [](Agendamento& a) { a.Contato = "JOSE"; }).Gravado);
  EXPECT_EQ(p_.roteiro.textos(),
            QStringList{"ANA, outra estação alterou o agendamento de BAR DO ZE enquanto você o editava; ficou gravado "
                        "o que você digitou:\r\ncampo [contato]: era [ZE], a outra estação gravou [ZE CARLOS], ficou "
                        "[JOSE]\r\nConfira o registro !!!"});
  EXPECT_EQ(e.B.linhas("select concat_ws('|',contato,vendedor) from agenda"), QStringList{"JOSE|ANA LIMA"});
}

// a0 changes one of the seller and the start of a visit while "12" changed the
// other: the row would hold 12's value beside a0's, so that moment is the one
// checked, and another visit there refuses a0's change, naming it.
TEST_F(MkAgendaRegrasTest, AlteracaoConfereOHorarioQueOAgendamentoVaiTer) {
  const struct {
    const char* Outra;                        // 12's change of the visit
    std::function<void(Agendamento&)> Muda;   // a0's
  } casos[] = {
      {"update agenda set datainicio='2026-03-11 10:00:00'", [](Agendamento& a) { a.Vendedor = "ANA LIMA"; }},
      {"update agenda set vendedor='ANA LIMA'", [](Agendamento& a) { a.Inicio = quando("11/03/2026 10:00:00"); }},
  };
  kvtest::DuasEstacoes e(p_.amb);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Outra);
    p_.executa("delete from agenda");
    const qint64 recno = guardada();
    const Agendamento lido = LeAgendamento(e.A.Rede.get(), recno).A;
    // ANA LIMA's visit at 10:00, where the row would go.
    e.B.executa("insert into agenda (fantasia,vendedor,datainicio,observacao) values "
                "('BAR','ANA LIMA','2026-03-11 10:00:00','X')");
    e.B.executa(c.Outra + QString(" where recno=") + QString::number(recno));
    const QString antes = v("select concat_ws('|',vendedor,datainicio) from agenda where recno=" + QString::number(recno));
    Agendamento a = lido;
    c.Muda(a);
    const ResultadoAgenda r = GravaAgendamento(e.A.Rede.get(), a, ModoGravacaoAgenda::Alteracao,
                                               {"ANA", true, "LOJA", NumeroMaquina, NumeracaoMultiEmpresa}, {}, lido);
    EXPECT_FALSE(r.Gravado);
    EXPECT_EQ(r.Recusa.Texto,
              "ANA, já existe visita para [ANA LIMA] no dia e horário [11/03/2026 10:00:00] não é possível Duplicar !!!");
    EXPECT_EQ(v("select concat_ws('|',vendedor,datainicio) from agenda where recno=" + QString::number(recno)), antes);
  }
}

// A change of a visit that "12" linked to another ticket since a0's panel read
// it goes to the ticket the visit names now: its entries are stamped and it
// takes the new observation, the ticket the panel showed is left alone.
TEST_F(MkAgendaRegrasTest, AlteracaoLevaAoAtendimentoQueOutraEstacaoVinculou) {
  const ResultadoAgenda r = grava(nova());
  ASSERT_TRUE(r.Gravado);
  ASSERT_TRUE(r.Documento.startsWith("AT-")) << r.Documento.toStdString();
  kvtest::DuasEstacoes e(p_.amb);
  TZConnection* a0 = e.A.Rede.get();
  const Agendamento lido = LeAgendamento(a0, r.Recno).A;
  e.B.executa("insert into atendcli (numero,problema) values ('AT-99','OUTRA')");
  e.B.executa("insert into andamat (numero,atendente,andamento) values ('AT-99','ANA','X'),('" + r.Documento +
              "','ANA','Y')");
  e.B.executa(QString("update agenda set vendagerada='AT-99' where recno=%1").arg(r.Recno));
  Agendamento a = lido;
  a.Observacao = "LEVAR AMOSTRAS";
  const ResultadoAgenda ra = GravaAgendamento(a0, a, ModoGravacaoAgenda::Alteracao,
                                              {"ANA", true, "LOJA", NumeroMaquina, NumeracaoMultiEmpresa}, {}, lido);
  ASSERT_TRUE(ra.Gravado) << ra.Erro.toStdString();
  EXPECT_EQ(ra.Documento, "AT-99");
  EXPECT_EQ(e.B.linhas("select concat_ws('|',vendagerada,observacao) from agenda"),
            QStringList{"AT-99|LEVAR AMOSTRAS"});
  EXPECT_EQ(e.B.linhas("select concat_ws('|',numero,problema) from atendcli order by numero='AT-99'"),
            (QStringList{r.Documento + "|APRESENTAR CATALOGO", "AT-99|LEVAR AMOSTRAS"}));
  EXPECT_EQ(e.B.linhas("select concat_ws('|',numero,andamento) from andamat where left(andamento,1) in ('X','Y') "
                       "order by numero='AT-99'"),
            (QStringList{r.Documento + "|Y", "AT-99|X\r\n<- Alteração feita por ANA ->"}));
}

// a0's panel read an open visit; "12" then concluded it. a0's save, a change of
// the observation or a conclusion of its own, writes nothing (a concluded visit
// opens with its data locked) and names the conclusion: the visit, its ticket and
// the ticket's entries stay as 12 left them.
TEST_F(MkAgendaRegrasTest, VisitaConcluidaNoutraEstacaoNaoEAlterada) {
  kvtest::DuasEstacoes e(p_.amb);
  TZConnection* a0 = e.A.Rede.get();
  const struct {
    const char* nome;
    std::function<void(Agendamento&)> muda;
  } casos[] = {
      {"observacao", [](Agendamento& a) { a.Observacao = "LEVAR AMOSTRAS"; }},
      {"conclusao",
       [](Agendamento& a) {
         a.Fim = quando("11/03/2026 10:00:00");
         a.Conclusao = "CLIENTE AUSENTE";
       }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const char* t : {"agenda", "atendcli", "andamat"}) p_.executa(QString("delete from ") + t);
    const ResultadoAgenda r = grava(nova());
    ASSERT_TRUE(r.Gravado);
    const Agendamento lido = LeAgendamento(a0, r.Recno).A;
    ASSERT_FALSE(lido.Fim.isValid());
    e.B.executa(QString("update agenda set datafim='2026-03-11 09:40:00',conclusao='PEDIDO FECHADO' where recno=%1")
                    .arg(r.Recno));
    e.B.executa("update atendcli set fim='2026-03-11 09:40:00',solucao='PEDIDO FECHADO'");
    const auto estado = [&] {
      return e.B.linhas("select concat_ws('|',observacao,datafim,conclusao) from agenda") +
             e.B.linhas("select concat_ws('|',problema,fim,solucao,prazoconclusao) from atendcli") +
             e.B.linhas("select concat_ws('|',atendente,coalesce(lido,''),andamento) from andamat order by recno");
    };
    const QStringList antes = estado();
    Agendamento a = lido;
    c.muda(a);
    const ResultadoAgenda ra = GravaAgendamento(a0, a, ModoGravacaoAgenda::Alteracao,
                                                {"ANA", true, "LOJA", NumeroMaquina, NumeracaoMultiEmpresa}, {}, lido);
    EXPECT_FALSE(ra.Gravado);
    EXPECT_EQ(ra.Erro, QString("o agendamento %1 foi concluído em outra estação (11/03/2026 09:40:00, PEDIDO FECHADO): "
                               "nada foi gravado")
                           .arg(r.Recno));
    EXPECT_EQ(estado(), antes);
  }
}

// Two workstations book the customer's visits of one day with two sellers: the
// ticket "12" stores for its visit while this one's posting runs is the day's
// ticket of this visit too, where a second ticket of the day was opened.
TEST_F(MkAgendaRegrasTest, AtendimentoDoDiaQueOutraEstacaoAbriuServeAVisita) {
  kvtest::DuasEstacoes e(p_.amb);
  TZConnection* a0 = e.A.Rede.get();
  kvtest::AntesDoComando outra([](const QString& Sql) { return Sql.startsWith("select recno from atendcli"); },
                               [&] {
                                 e.B.executa("insert into atendcli (numero,resumoproblema,prazoconclusao,cliente) "
                                             "values ('AT-77','Agendamento de Visita','2026-03-11 15:00:00',"
                                             "'BAR DO ZE')");
                               });
  const ResultadoAgenda r = GravaAgendamento(a0, nova(), ModoGravacaoAgenda::Inclusao,
                                             {"ANA", true, "LOJA", NumeroMaquina, NumeracaoMultiEmpresa}, {}, {});
  ASSERT_TRUE(outra.disparou());
  ASSERT_TRUE(r.Gravado) << r.Erro.toStdString();
  EXPECT_TRUE(r.Atendimento.isEmpty()) << r.Atendimento.toStdString();
  EXPECT_EQ(e.B.linhas("select numero from atendcli"), QStringList{"AT-77"});
  EXPECT_EQ(e.B.linhas("select concat_ws('|',vendedor,coalesce(vendagerada,'')) from agenda"),
            QStringList{"JOAO SILVA|"});
}

TEST_F(MkAgendaRegrasTest, FalhaDepoisDoAtendimentoNaoDeixaNenhum) {
  kv::teste::defineFalhaLancamento([](const QString& sql) { return sql.startsWith("insert into agenda") ? 1146 : 0; });
  const ResultadoAgenda r = grava(nova());
  kv::teste::defineFalhaLancamento({});
  EXPECT_FALSE(r.Gravado);
  EXPECT_FALSE(r.Erro.isEmpty());
  EXPECT_EQ(v("select (select count(*) from agenda)+(select count(*) from atendcli)+(select count(*) from andamat)"), "0");
}

// A new visit whose ticket cannot be numbered (the counter refuses to move): no
// window waits on the user while the posting holds the seller's row, the visit
// is not stored and the failure names why, told once it is undone.
TEST_F(MkAgendaRegrasTest, AtendimentoSemNumeroNaoAbreJanelaENomeiaOMotivo) {
  const kvtest::ContadorParado parado{p_, "Calimo"};
  kvtest::MensagemNoLancamento janelas(p_.rede());
  const ResultadoAgenda r = grava(nova());
  parado.Solta();
  EXPECT_FALSE(r.Gravado);
  EXPECT_TRUE(r.Erro.startsWith("não foi possível numerar o atendimento: ")) << r.Erro.toStdString();
  EXPECT_TRUE(r.Erro.contains("contador fora do ar")) << r.Erro.toStdString();
  EXPECT_FALSE(janelas.algumAberto());
  EXPECT_EQ(v("select (select count(*) from agenda)+(select count(*) from atendcli)+(select count(*) from andamat)"), "0");
}

TEST_F(MkAgendaRegrasTest, ConfirmacaoEExclusao) {
  const ResultadoAgenda r = grava(nova());
  ASSERT_TRUE(r.Gravado);
  ASSERT_TRUE(ConfirmaAgendamento(p_.rede(), LeAgendamento(p_.rede(), r.Recno).A, "ANA"));
  EXPECT_EQ(v(QString("select concat_ws('|',quemconfirmou,datahoraconfirmado) from agenda where recno=%1").arg(r.Recno)),
            "ANA|2026-03-10 08:30:00");
  EXPECT_EQ(v("select count(*) from andamat where andamento not like '%<- Confirmada Visita por ANA ->'"), "0");

  struct Caso {
    const char* nome;
    QStringList receber;  // documento of open receivables
    QString documento, mensagem;
    const char* sobra;  // receivables left
  };
  const QString at = r.Atendimento;
  const std::vector<Caso> casos = {
      {"DuasDoAtendimento", {at, at + "-2", at + "0-1"}, at,
       "ANA, Exclusão de Agendamento realizado com sucesso inclusive Financeiro associado.", "1"},
      {"UmaDoAtendimento", {at + "-1"}, at,
       "ANA, Exclusão de Agendamento realizado com sucesso inclusive Financeiro associado.", "0"},
      {"SemAtendimento", {at}, "VN-1", "ANA, Exclusão de Agendamento realizado com sucesso.", "1"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    p_.executa("delete from recpag");
    for (const QString& d : k.receber) p_.executa("insert into recpag (documento,tipo) values ('" + d + "',2)");
    p_.executa("insert into recpag (documento,tipo) values ('" + at + "',1)");  // a settled one stays
    p_.executa("insert into agenda (recno,fantasia,vendagerada) values (900,'BAR DO ZE','" + k.documento + "')");
    EXPECT_EQ(ExcluiAgendamento(p_.rede(), LeAgendamento(p_.rede(), 900).A, "ANA"), k.mensagem);
    EXPECT_EQ(v("select count(*) from agenda where recno=900"), "0");
    EXPECT_EQ(v("select count(*) from recpag where tipo=2"), k.sobra);
    EXPECT_EQ(v("select count(*) from recpag where tipo=1"), "1");
  }
}

// Deleting a visit deletes the open receivables of its ticket's number of its
// own customer (or of none): another company's ticket of the same number, of
// another customer, keeps its receivables, and alone it is no receivable of
// this visit.
TEST_F(MkAgendaRegrasTest, ExclusaoSoFinanceiroDoCliente) {
  const QString at = QStringLiteral("AT-000077");
  struct Caso {
    const char* nome;
    const char* linhas;  // open receivables (documento, tipo, cliente)
    const char *mensagem, *sobra;
  } casos[] = {
      {"do cliente, sem cliente e de outro", "('AT-000077',2,'BAR DO ZE'),('AT-000077-1',2,null),('AT-000077-2',2,'OUTRO CLIENTE')",
       "ANA, Exclusão de Agendamento realizado com sucesso inclusive Financeiro associado.", "-2|OUTRO CLIENTE"},
      {"só de outro cliente", "('AT-000077',2,'OUTRO CLIENTE')", "ANA, Exclusão de Agendamento realizado com sucesso.",
       "|OUTRO CLIENTE"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    p_.executa("delete from recpag");
    p_.executa("delete from agenda");
    p_.executa(QStringLiteral("insert into recpag (documento,tipo,cliente) values ") + QString::fromUtf8(k.linhas));
    p_.executa("insert into agenda (recno,fantasia,vendagerada) values (901,'BAR DO ZE','" + at + "')");
    EXPECT_EQ(ExcluiAgendamento(p_.rede(), LeAgendamento(p_.rede(), 901).A, "ANA"), k.mensagem);
    EXPECT_EQ(v("select count(*) from agenda where recno=901"), "0");
    EXPECT_EQ(v("select group_concat(concat(substr(documento,10),'|',coalesce(cliente,'')) order by recno) from "
                "recpag where tipo=2"),
              k.sobra);
  }
}

// The visit confirmed or deleted at a0 after 12 deleted it, or while 12's
// delete holds the row: refused with its reason; the ticket's entries are
// neither reopened nor stamped, and its receivables (posted since) stay.
TEST_F(MkAgendaRegrasTest, VisitaExcluidaNoutraEstacaoNaoEConfirmadaNemExcluidaDeNovo) {
  kvtest::DuasEstacoes e(p_.amb);
  TZConnection* a0 = e.A.Rede.get();
  const QString entradas = "select concat_ws(',',(select group_concat(concat_ws('|',recno,coalesce(inicio,''),"
                           "coalesce(fim,''),coalesce(lido,''),coalesce(andamento,'')) order by recno) from andamat),"
                           "(select group_concat(documento order by recno) from recpag))";
  int dia = 11;
  for (const bool confirma : {true, false})
    for (const bool durante : {false, true}) {
      SCOPED_TRACE(std::string(confirma ? "confirma" : "exclui") + (durante ? " durante" : " antes"));
      p_.executa("delete from agenda");
      p_.executa("delete from recpag");
      // A day of its own, so that each visit opens its ticket.
      const ResultadoAgenda r = grava(nova(qPrintable(QString("%1/03/2026 09:00:00").arg(dia++))));
      ASSERT_TRUE(r.Gravado);
      ASSERT_TRUE(r.Documento.contains("AT"));
      p_.executa("update andamat set fim='2026-03-10 08:00:00',lido='2026-03-10 08:10:00'");
      p_.executa("insert into recpag (documento,tipo) values ('" + r.Documento + "-1',2)");
      const QString antes = v(entradas);
      ASSERT_FALSE(antes.isEmpty());
      const QString exclui = QString("delete from agenda where recno=%1").arg(r.Recno);
      const Agendamento lida = LeAgendamento(p_.rede(), r.Recno).A;
      QString erro;
      bool feito = true;
      const auto age = [&] {
        feito = confirma ? ConfirmaAgendamento(a0, lida, "ANA", &erro)
                         : !ExcluiAgendamento(a0, lida, "ANA", &erro).isEmpty();
      };
      if (durante)
        EXPECT_TRUE(e.B.seguraAteOutraEsperar({exclui}, "for update", age));
      else {
        e.B.executa(exclui);
        age();
      }
      EXPECT_FALSE(feito);
      EXPECT_EQ(erro, QString("o agendamento %1 foi excluído por outra estação: nada foi gravado").arg(r.Recno));
      EXPECT_EQ(v(entradas), antes);
    }
}

// The visit's ticket unlinked (or another linked) at "12" after this panel read
// it: neither the confirmation nor the deletion acts on the ticket the panel
// showed; its entries are not stamped, its receivables stay and the user is
// told, where the old ticket's receivables were deleted.
TEST_F(MkAgendaRegrasTest, DocumentoTrocadoNoutraEstacaoNaoEConfirmadoNemExcluido) {
  kvtest::DuasEstacoes e(p_.amb);
  TZConnection* a0 = e.A.Rede.get();
  const ResultadoAgenda r = grava(nova());
  ASSERT_TRUE(r.Gravado);
  p_.executa("insert into recpag (documento,tipo) values ('" + r.Documento + "-1',2)");
  const QString entradas = "select group_concat(coalesce(andamento,'') order by recno) from andamat";
  const QString antes = v(entradas);
  for (const char* vinculo : {"", "AT-99"}) {
    SCOPED_TRACE(vinculo);
    e.B.executa(QString("update agenda set vendagerada='%1' where recno=%2").arg(vinculo).arg(r.Recno));
    const QString esperado = QString("o documento vinculado ao agendamento %1 foi alterado em outra estação para [%2]: "
                                     "nada foi gravado")
                                 .arg(r.Recno)
                                 .arg(vinculo);
    QString erro;
    Agendamento lida = LeAgendamento(p_.rede(), r.Recno).A;
    lida.Documento = r.Documento;
    EXPECT_FALSE(ConfirmaAgendamento(a0, lida, "ANA", &erro));
    EXPECT_EQ(erro, esperado);
    erro.clear();
    EXPECT_TRUE(ExcluiAgendamento(a0, lida, "ANA", &erro).isEmpty());
    EXPECT_EQ(erro, esperado);
    EXPECT_EQ(e.B.linhas("select concat_ws('|',documento,coalesce(quemconfirmou,'')) from recpag join agenda"),
              QStringList{r.Documento + "-1|"});
    EXPECT_EQ(v(entradas), antes);
  }
}

// The ticket's open receivable settled at "12" while a0 deletes the visit (the
// delete waits for the row 12 holds): it stays paid and a0 is told, and logs,
// the visit deleted without any receivable, where it was told "inclusive
// Financeiro associado" with nothing of it deleted. One only postponed there
// is still open when the delete gets it: it goes, and that is told.
TEST_F(MkAgendaRegrasTest, ReceberBaixadoNoutraEstacaoDuranteExclusaoNaoEDitoExcluido) {
  kvtest::DuasEstacoes e(p_.amb);
  TZConnection* a0 = e.A.Rede.get();
  struct Caso {
    const char *nome, *mudanca, *mensagem, *detalhe, *sobra;
  } casos[] = {
      {"paga", "tipo=4,datapagamento='2026-03-10',valorreal=150.5",
       "ANA, Exclusão de Agendamento realizado com sucesso.", "Exclusão do Agendamento para Cliente BAR DO ZE", "4"},
      {"prorrogada", "datavencimento='2026-04-10'",
       "ANA, Exclusão de Agendamento realizado com sucesso inclusive Financeiro associado.",
       "Exclusão do Agendamento para Cliente BAR DO ZE inclusive Financeiro associado.", ""},
  };
  int dia = 11;
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    p_.executa("delete from agenda");
    p_.executa("delete from recpag");
    p_.executa("delete from " + TabelaLogAtual + " where operacao='Agenda Visita Exclusão'");
    const ResultadoAgenda r = grava(nova(qPrintable(QString("%1/03/2026 09:00:00").arg(dia++))));
    ASSERT_TRUE(r.Gravado);
    ASSERT_TRUE(r.Documento.contains("AT"));
    p_.executa("insert into recpag (documento,tipo,cliente,valorprevisto) values ('" + r.Documento +
               "-1',2,'BAR DO ZE',150.5)");
    const Agendamento lida = LeAgendamento(p_.rede(), r.Recno).A;
    QString erro, mensagem;
    EXPECT_TRUE(e.B.seguraAteOutraEsperar(
        {QString("update recpag set %1 where documento='%2-1'").arg(k.mudanca, r.Documento)},
        "delete from recpag", [&] { mensagem = ExcluiAgendamento(a0, lida, "ANA", &erro); }));
    EXPECT_EQ(erro, "");
    EXPECT_EQ(mensagem, k.mensagem);
    EXPECT_EQ(v(QString("select count(*) from agenda where recno=%1").arg(r.Recno)), "0");
    EXPECT_EQ(v("select coalesce(group_concat(tipo),'') from recpag"), k.sobra);
    // The detail after the log's version and workstation line.
    EXPECT_EQ(v("select group_concat(substring_index(detalhe,'\\n',-1)) from " + TabelaLogAtual +
                " where operacao='Agenda Visita Exclusão'"),
              k.detalhe);
  }
}

// The visit moved, given to another seller or customer, or concluded at "12"
// after this panel opened it: neither confirmed nor deleted, the refusal naming
// the visit as stored, which stays unconfirmed with its conclusion, its ticket's
// entries unstamped and its receivables, where it was confirmed or deleted as it
// now stood.
TEST_F(MkAgendaRegrasTest, VisitaAlteradaNoutraEstacaoNaoEConfirmadaNemExcluida) {
  kvtest::DuasEstacoes e(p_.amb);
  TZConnection* a0 = e.A.Rede.get();
  struct Caso {
    const char *nome, *mudanca, *mensagem;
  };
  const std::vector<Caso> casos = {
      {"OutroHorario", "datainicio='2026-03-11 10:00:00'", "(BAR DO ZE, JOAO SILVA em 11/03/2026 10:00:00)"},
      {"OutroVendedor", "vendedor='MARIA'", "(BAR DO ZE, MARIA em 11/03/2026 09:00:00)"},
      {"OutroCliente", "fantasia='BAR DO JOSE'", "(BAR DO JOSE, JOAO SILVA em 11/03/2026 09:00:00)"},
      {"Concluida", "datafim='2026-03-11 09:40:00',conclusao='PEDIDO FECHADO'",
       "(BAR DO ZE, JOAO SILVA em 11/03/2026 09:00:00, concluído)"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    p_.executa("delete from agenda");
    p_.executa("delete from recpag");
    const ResultadoAgenda r = grava(nova());
    ASSERT_TRUE(r.Gravado);
    p_.executa("insert into recpag (documento,tipo) values ('" + r.Documento + "-1',2)");
    const Agendamento lida = LeAgendamento(p_.rede(), r.Recno).A;
    e.B.executa(QString("update agenda set %1 where recno=%2").arg(k.mudanca).arg(r.Recno));
    const QString guardada = v(QString("select concat_ws('|',fantasia,vendedor,datainicio,coalesce(datafim,''),"
                                       "coalesce(conclusao,'')) from agenda where recno=%1")
                                   .arg(r.Recno));
    const QString entradas = v("select group_concat(coalesce(andamento,'') order by recno) from andamat");
    QString erro;
    EXPECT_FALSE(ConfirmaAgendamento(a0, lida, "ANA", &erro));
    EXPECT_EQ(erro, QString("o agendamento %1 foi alterado em outra estação %2: nada foi gravado")
                        .arg(r.Recno)
                        .arg(k.mensagem));
    EXPECT_EQ(v(QString("select coalesce(quemconfirmou,'') from agenda where recno=%1").arg(r.Recno)), "");
    EXPECT_EQ(v("select group_concat(coalesce(andamento,'') order by recno) from andamat"), entradas);
    erro.clear();
    EXPECT_TRUE(ExcluiAgendamento(a0, lida, "ANA", &erro).isEmpty());
    EXPECT_EQ(erro, QString("o agendamento %1 foi alterado em outra estação %2: nada foi excluído")
                        .arg(r.Recno)
                        .arg(k.mensagem));
    EXPECT_EQ(v(QString("select concat_ws('|',fantasia,vendedor,datainicio,coalesce(datafim,''),"
                        "coalesce(conclusao,'')) from agenda where recno=%1")
                    .arg(r.Recno)),
              guardada);
    EXPECT_EQ(v("select count(*) from recpag where tipo=2"), "1");
  }
  // Read again as it stands, it is deleted.
  EXPECT_FALSE(ExcluiAgendamento(a0, LeAgendamento(p_.rede(), v("select max(recno) from agenda").toLongLong()).A,
                                 "ANA")
                   .isEmpty());
  EXPECT_EQ(v("select count(*) from agenda"), "0");
}

// One workstation of the test below: books the seller at every moment of the list.
TEST(MkAgendaConcorrenciaTest, EstacaoFilha) {
  const QString banco = qEnvironmentVariable("KV_AGENDA_BANCO");
  if (banco.isEmpty()) GTEST_SKIP() << "só como estação do teste da agenda";
  kvtest::AmbienteBanco amb;
  KvDb->Rede.SetDatabase(banco);
  KvDb->Local.SetDatabase(banco);
  kv::teste::RoteiroDialogos roteiro;
  for (int i = 0; i < 20; ++i) {
    Agendamento a;
    a.Cliente = "ESTACAO " + qEnvironmentVariable("KV_AGENDA_ESTACAO");
    a.Vendedor = "JOAO SILVA";
    a.Observacao = "VISITA";
    a.Inicio = QDateTime(QDate(2026, 3, 11), QTime(8, 0)).addSecs(i * 600);
    const ResultadoAgenda r = GravaAgendamento(&KvDb->Rede, a, ModoGravacaoAgenda::Inclusao,
                                               {"ANA", true, "LOJA", NumeroMaquina, NumeracaoMultiEmpresa}, {}, {});
    EXPECT_TRUE(r.Gravado || r.Recusa.Texto.contains("não é possível Duplicar")) << r.Erro.toStdString();
  }
}

TEST(MkAgendaConcorrenciaTest, DuasEstacoesMarcamUmaVisitaPorHorario) {
  if (!qEnvironmentVariable("KV_AGENDA_BANCO").isEmpty()) GTEST_SKIP();
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  preparaAgenda(p);
  QList<QProcess*> estacoes;
  for (int i = 1; i <= 2; ++i) {
    auto* e = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KV_AGENDA_BANCO", p.amb.banco());
    env.insert("KV_AGENDA_ESTACAO", QString::number(i));
    e->setProcessEnvironment(env);
    e->setProcessChannelMode(QProcess::ForwardedChannels);
    e->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=MkAgendaConcorrenciaTest.EstacaoFilha"});
    estacoes << e;
  }
  for (QProcess* e : estacoes) {
    ASSERT_TRUE(e->waitForFinished(120000));
    EXPECT_EQ(e->exitCode(), 0);
    delete e;
  }
  EXPECT_EQ(p.valor("select count(*) from agenda"), "20");
  EXPECT_EQ(p.valor("select count(distinct datainicio) from agenda"), "20");
  // A refused booking leaves no ticket: one per station's day at most.
  EXPECT_EQ(p.valor("select count(*) from atendcli where numero not in (select vendagerada from agenda)"), "0");
}

}  // namespace

namespace {

TEST(MkAgendaSemanaTest, SegundaDaSemana) {
  const struct {
    QDate dia, segunda;
  } casos[] = {
      {QDate(2026, 3, 10), QDate(2026, 3, 9)},   // Tuesday
      {QDate(2026, 3, 9), QDate(2026, 3, 9)},    // Monday
      {QDate(2026, 3, 14), QDate(2026, 3, 9)},   // Saturday
      {QDate(2026, 3, 15), QDate(2026, 3, 16)},  // Sunday: the week beginning the next day
  };
  for (const auto& k : casos) EXPECT_EQ(SegundaDaSemanaAgenda(k.dia), k.segunda) << k.dia.toString().toStdString();
}

class MkAgendaSemanaDbTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    p_.executa("delete from agenda");
    p_.executa("delete from vendedor");
    p_.executa("insert into vendedor (nome,apelido,setor,exibiragendavisita,demissao) values "
               "('JOAO','J','VENDAS',null,null),('MARIA','M','VENDAS','S',null),('PEDRO','P','OFICINA',null,null),"
               "('OCULTO','O','VENDAS','N',null),('SAIU','S','VENDAS',null,'2025-01-01')");
    p_.executa("insert into agenda (recno,vendedor,fantasia,datainicio,datahoraconfirmado,datafim) values "
               "(1,'JOAO','BAR A','2026-03-09 09:00:00',null,null),"
               "(2,'JOAO','BAR B','2026-03-11 09:00:00','2026-03-10 10:00:00',null),"
               "(3,'JOAO','BAR C','2026-03-11 09:00:00','2026-03-10 10:00:00','2026-03-11 10:00:00'),"
               "(4,'JOAO','BAR D','2026-03-13 14:30:00',null,null),"
               "(5,'PEDRO','BAR E','2026-03-15 23:59:59',null,null),"
               "(6,'PEDRO','BAR F','2026-03-09 00:00:00',null,null),"
               "(7,'PEDRO','BAR G','2026-03-16 09:00:00',null,null)");
  }
  static QStringList texto(const SemanaAgenda& s) {
    QStringList r;
    for (const LinhaSemanaAgenda& l : s.Linhas) {
      QStringList c{l.Vendedor, l.Hora};
      for (const CelulaAgenda& d : l.Dias)
        c << d.Cliente + (d.Concluido ? "*" : "") + (d.Confirmado ? "+" : "");
      r << c.join(u'|');
    }
    return r;
  }
  kvtest::Partida p_;
};

TEST_F(MkAgendaSemanaDbTest, MontaASemana) {
  const SemanaAgenda s = MontaSemanaAgenda(p_.rede(), QDate(2026, 3, 10), "", "", false);
  EXPECT_EQ(s.TituloDia(5), "Sáb 14/03/2026");
  // Two visits in one row; the one read last fills a shared cell; Monday 00:00:00
  // is of the week, the next week is left out; hidden and dismissed sellers are not listed.
  EXPECT_EQ(texto(s), (QStringList{"JOAO|09:00:00|BAR A||BAR C*+||||", "JOAO|14:30:00|||||BAR D||",
                                   "MARIA||||||||", "PEDRO|00:00:00|BAR F||||||", "PEDRO|23:59:59|||||||BAR E"}));
  // The sector keeps the sellers without visits of that sector, and every seller
  // with visits.
  EXPECT_EQ(texto(MontaSemanaAgenda(p_.rede(), QDate(2026, 3, 10), "", "OFICINA", false)).size(), 4);
  EXPECT_EQ(texto(MontaSemanaAgenda(p_.rede(), QDate(2026, 3, 10), "MARIA", "", false)),
            QStringList{"MARIA||||||||"});

  SemanaAgenda o = s;
  OrdenaSemanaAgenda(o, 1);
  EXPECT_EQ(o.Linhas.first().Vendedor, "MARIA");
  OrdenaSemanaAgenda(o, 6);  // Friday's names
  EXPECT_EQ(o.Linhas.last().Dias[4].Cliente, "BAR D");

  const LinhaSemanaAgenda& l = s.Linhas.first();
  const struct {
    int linha, coluna;
    bool foco;
    unsigned fundo, letra;
  } cores[] = {{0, 0, false, 0xC0C0C0, 0}, {0, 2, false, 0xFFFFD5, 0}, {1, 3, false, 0xDFEFFF, 0},
               {0, 4, false, 0x00FF00, 0}, {0, 4, true, 0xFFFF00, 0}};
  for (const auto& k : cores) {
    const CorCelulaAgenda c = CorDaCelulaAgenda(k.linha, k.coluna, l, k.foco);
    EXPECT_EQ(c.Fundo, k.fundo) << k.coluna;
    EXPECT_EQ(c.Texto, k.letra) << k.coluna;
  }
  LinhaSemanaAgenda confirmada = l;
  confirmada.Dias[2].Concluido = false;
  EXPECT_EQ(CorDaCelulaAgenda(0, 4, confirmada, false).Fundo, 0x0000FFu);
  confirmada.Dias[2].Cliente.clear();
  EXPECT_EQ(CorDaCelulaAgenda(0, 4, confirmada, false).Fundo, 0xFFFFD5u);
}

// The listing of a seller's open visits and the customer's data of the panel.
class MkAgendaListagemTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    for (const char* t : {"agenda", "cliente", "clipot"}) p_.executa(QString("delete from ") + t);
    p_.executa("insert into cliente (id_cliente,fantasia,endereco,bairro,fonecomercial,apelido,codigo) values "
               "(1,'BAR DO ZE','RUA A 10','CENTRO','7133330000','ZE','C1')");
    p_.executa("insert into clipot (id_cliente,fantasia,endereco,bairro,fonecomercial,apelido) values "
               "(1,'PADARIA SOL','AV B 20','BARRA','7144440000','SOL'),(2,'BAR DO ZE','OUTRA','X','0','Y')");
    p_.executa("insert into agenda (vendedor,fantasia,datainicio,datafim,vendagerada,observacao) values "
               "('JOAO','BAR DO ZE','2026-03-02 10:00:00',null,'AT-00000001','LEVAR CATALOGO'),"
               "('JOAO','PADARIA SOL','2026-03-05 09:00:00',null,'VN-12','COBRAR'),"
               "('JOAO','SEM CADASTRO','2026-03-06 23:59:30',null,'',''),"
               "('JOAO','BAR DO ZE','2026-03-03 10:00:00','2026-03-03 11:00:00','','FEITA'),"
               "('JOAO','BAR DO ZE',null,null,'','SEM DATA'),"
               "('ANA','BAR DO ZE','2026-03-04 10:00:00',null,'','OUTRA VENDEDORA')");
  }
  QStringList linhas(const QString& inicio, const QString& fim,
                     LayoutListagemAgenda l = LayoutListagemAgenda::Agendados) {
    const PedidoListagemAgenda p = ChecaListagemAgenda("ANA", "JOAO", inicio, fim);
    EXPECT_FALSE(p.Recusa.Recusou()) << p.Recusa.Texto.toStdString();
    QStringList r;
    for (const LinhaListagemAgenda& v : VisitasAbertasAgenda(p_.rede(), "JOAO", p.Inicio, p.Fim, l))
      r << QStringList{v.Data.toString("dd HH:mm:ss"), v.Cliente, v.Endereco, v.Bairro, v.Telefone, v.Observacao}
               .join('|');
    return r;
  }
  kvtest::Partida p_;
};

TEST_F(MkAgendaListagemTest, VisitasAbertasDoVendedorNoPeriodo) {
  const QString semHora = "  /  /       :  ";
  // No bounds: every open visit with a start; the customer's address before the
  // prospect's of the same name, the prospect's when only it has the name.
  EXPECT_EQ(linhas(semHora, semHora),
            (QStringList{"02 10:00:00|BAR DO ZE|RUA A 10|CENTRO|7133330000|",
                         "05 09:00:00|PADARIA SOL|AV B 20|BARRA|7144440000|", "06 23:59:30|SEM CADASTRO||||"}));
  // The bounds: the start from its minute, the end through its whole minute.
  const struct {
    const char *inicio, *fim;
    QStringList dias;
  } periodos[] = {{"05/03/2026 09:00", "  /  /       :  ", {"05", "06"}},
                  {"  /  /       :  ", "05/03/2026 08:59", {"02"}},
                  {"02/03/2026 10:01", "06/03/2026 23:59", {"05", "06"}},
                  // A date whose time is left blank: that whole day.
                  {"05/03/2026   :  ", "05/03/2026   :  ", {"05"}},
                  // A two-digit year is 20yy; the day's first place left blank, a one-digit day.
                  {"05/03/26   09:00", "05/03/26     :  ", {"05"}},
                  {" 5/03/2026 09:00", " 6/03/26     :  ", {"05", "06"}}};
  for (const auto& k : periodos) {
    QStringList dias;
    for (const QString& l : linhas(k.inicio, k.fim)) dias << l.left(2);
    EXPECT_EQ(dias, k.dias) << k.inicio << " - " << k.fim;
  }
  // The second layout: the linked document in the address column, the observation.
  EXPECT_EQ(linhas(semHora, "05/03/2026 23:59", LayoutListagemAgenda::ComObservacao),
            (QStringList{"02 10:00:00|BAR DO ZE|AT-00000001|||LEVAR CATALOGO", "05 09:00:00|PADARIA SOL|VN-12|||COBRAR"}));
  EXPECT_EQ(ColunasListagemAgenda(LayoutListagemAgenda::ComObservacao).value(1).Titulo, "Atendimento");
}

TEST_F(MkAgendaListagemTest, RecusasDoPedido) {
  const struct {
    const char *vendedor, *inicio, *fim, *foco, *texto;
  } casos[] = {{" ", "01/03/2026 00:00", "", "CbVendedorImpressao", "ANA, é necessário definir o nome do Vendedor !!!"},
               {"JOAO", "31/02/2026 00:00", "", "DataInicioImp", "ANA, data de início [31/02/2026 00:00] inválida !!!"},
               {"JOAO", "", "01/03/2026 25:00", "DataFimImp", "ANA, data de fim [01/03/2026 25:00] inválida !!!"},
               // A blank inside a number is no date, in the day or in the time.
               {"JOAO", "5 /03/2026 09:00", "", "DataInicioImp", "ANA, data de início [5 /03/2026 09:00] inválida !!!"},
               {"JOAO", "", "06/03/2026 2 :00", "DataFimImp", "ANA, data de fim [06/03/2026 2 :00] inválida !!!"}};
  for (const auto& k : casos) {
    const PedidoListagemAgenda p = ChecaListagemAgenda("ANA", k.vendedor, k.inicio, k.fim);
    EXPECT_EQ(p.Recusa.Foco, k.foco);
    EXPECT_EQ(p.Recusa.Texto, QString::fromUtf8(k.texto));
  }
}

// A visit to a customer whose phone field holds the register's 40 characters (two
// numbers), a prospect's or a customer's whole address and district: written whole
// into the workstation's listing table, where the listing was refused.
TEST_F(MkAgendaListagemTest, VisitaComDadosDoTamanhoDoCadastro) {
  LinhaListagemAgenda l;
  l.Vendedor = QStringLiteral("JOAO DOS SANTOS OLIVEIRA FERREIRA LIMA X");
  l.Cliente = QStringLiteral("SUPERMERCADO E PADARIA IRMAOS OLIVEIRA DE SOUZA LTDA ME XYZW");
  l.Endereco = QStringLiteral("AVENIDA DOS BANDEIRANTES PAULISTAS DO SERTAO DO RIO SAO FRAN");
  l.Bairro = QStringLiteral("JARDIM DAS AMERICAS SEGUNDA ET");
  l.Telefone = QStringLiteral("(73) 3231-0000 / (73) 99999-0000 ramal 2");
  l.Data = QDateTime(QDate(2026, 3, 4), QTime(10, 0));
  ASSERT_EQ(l.Vendedor.size(), 40);
  ASSERT_EQ(l.Cliente.size(), 60);
  ASSERT_EQ(l.Endereco.size(), 60);
  ASSERT_EQ(l.Bairro.size(), 30);
  ASSERT_EQ(l.Telefone.size(), 40);
  TZConnection* tmp = EscolheConexao(&KvDb->Tmp, &KvDb->Rede);
  const QString visitas = QStringLiteral("tempmkt") + NumeroMaquina, totais = QStringLiteral("temptotalmkt") + NumeroMaquina;
  QString erro;
  ASSERT_TRUE(GravaListagemAgenda(tmp, visitas, totais, {l}, &erro)) << erro.toStdString();
  TZQuery q(tmp);
  ASSERT_TRUE(AbreConsulta(&q, tmp, QStringLiteral("select concat_ws('|',Vendedor,Cliente,Endereco,Bairro,Telefone) from ") +
                                        visitas));
  EXPECT_EQ(q.Fields(0)->AsString(),
            QStringList({l.Vendedor, l.Cliente, l.Endereco, l.Bairro, l.Telefone}).join(u'|'));
}

TEST_F(MkAgendaListagemTest, GravaAsTabelasDeTrabalhoEOsDadosDoCliente) {
  p_.executa("create table vis (Recno int,Vendedor varchar(40),Cliente varchar(60),Endereco varchar(60),"
             "Bairro varchar(20),Data datetime,Telefone varchar(20),NumeroVenda varchar(10),ValorVenda double,Qtde int,"
             "Observacao blob)");
  p_.executa("create table tot (Recno int,Vendedor varchar(40),ValorVenda double,Qtde int)");
  p_.executa("insert into tot (Vendedor,Qtde) values ('VELHO',9)");
  QList<LinhaListagemAgenda> l = VisitasAbertasAgenda(p_.rede(), "JOAO", {}, {}, LayoutListagemAgenda::Agendados);
  l += VisitasAbertasAgenda(p_.rede(), "ANA", {}, {}, LayoutListagemAgenda::Agendados);
  QString erro;
  ASSERT_TRUE(GravaListagemAgenda(p_.rede(), "vis", "tot", l, &erro)) << erro.toStdString();
  EXPECT_EQ(p_.linhas("select concat_ws('|',Vendedor,Qtde) from tot order by Vendedor"),
            (QStringList{"ANA|1", "JOAO|3"}));
  // A seller spelt apart only in case, accents or trailing blanks is one group:
  // one total, over all of the seller's rows.
  p_.executa("delete from tot");
  QList<LinhaListagemAgenda> grafias = l;
  grafias[1].Vendedor = "joão ";
  grafias[2].Vendedor = "Joao";
  ASSERT_TRUE(GravaListagemAgenda(p_.rede(), "vis", "tot", grafias, &erro)) << erro.toStdString();
  EXPECT_EQ(p_.linhas("select concat_ws('|',Vendedor,Qtde) from tot order by Vendedor"),
            (QStringList{"ANA|1", "JOAO|3"}));
  EXPECT_EQ(p_.valor("select concat_ws('|',Cliente,Endereco,Data) from vis where Vendedor='ANA'"),
            "BAR DO ZE|RUA A 10|2026-03-04 10:00:00");
  EXPECT_FALSE(GravaListagemAgenda(p_.rede(), "vis;drop table agenda", "tot", l, &erro));
  p_.executa("drop table vis");
  p_.executa("drop table tot");

  // The group " Dados do Cliente ": the customer's row, or the prospect's.
  const QStringList campos = CamposDadosClienteAgenda();
  const QStringList cliente = DadosClienteAgenda(p_.rede(), "BAR DO ZE", false);
  ASSERT_EQ(cliente.size(), campos.size());
  EXPECT_EQ(cliente.value(campos.indexOf("apelido")), "ZE");
  EXPECT_EQ(cliente.value(campos.indexOf("codigo")), "C1");
  EXPECT_EQ(DadosClienteAgenda(p_.rede(), "BAR DO ZE", true).value(campos.indexOf("endereco")), "OUTRA");
  EXPECT_EQ(DadosClienteAgenda(p_.rede(), "NINGUEM", true), QStringList(campos.size(), QString()));
}

}  // namespace

// With the program's values the other way round the visit's ticket is numbered
// as its author says: his workstation ends the number.
TEST_F(MkAgendaRegrasTest, AtendimentoNumeradoComoOAutorDado) {
  kvtest::ProgramaAoContrario contrario;
  const ResultadoAgenda r = GravaAgendamento(p_.rede(), nova(), ModoGravacaoAgenda::Inclusao,
                                             {"ANA", true, "LOJA", "12"}, [](const QString&) { return true; }, {});
  ASSERT_TRUE(r.Gravado) << r.Erro.toStdString();
  EXPECT_TRUE(r.Atendimento.startsWith("AT-") && r.Atendimento.endsWith("/12")) << r.Atendimento.toStdString();
}
