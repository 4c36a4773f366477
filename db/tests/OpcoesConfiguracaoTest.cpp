// The settings rows built from the option catalogues, and the workstation's
// settings tables.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include <QCoreApplication>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

#include "app/core/FrmVariaveis.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/OpcoesConfiguracao.h"
#include "db/TravaRede.h"
#include "platform/KvBancoConexao.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvTravaOutraEstacaoTeste.h"

namespace {

class OpcoesTest : public ::testing::Test {
protected:
  kvtest::Partida p_;
  // The tests change the catalogues.
  kvtest::GuardaGlobal catalogoRede_{Variaveis->ConfigBase};
  kvtest::GuardaGlobal catalogoLocal_{Variaveis->ConfigBaseLocal};
};

// The network rows follow the catalogue without touching what the user switched.
TEST_F(OpcoesTest, RedeSegueOCatalogoEMantemOEstado) {
  Variaveis->ConfigBase.clear();
  p_.modulo->CriaCfBlob(nullptr, p_.rede());
  p_.executa(
      "insert into cfblob (id_cfblob,principal,secundario,terciario,nome,status,data) values "
      "(7,'Geral','G','Texto antigo','alfa','F','2019-01-01'),(8,'Geral','G','Sai','extinta','T',null),"
      "(9,'Durudud','Mesa','Garçom','garcom','T','2019-01-01')");
  Variaveis->ConfigBase = {QStringLiteral("[Geral]<G>(Texto novo){alfa}/T\\"),
                           QStringLiteral("[Novo]<H>(Opção nova)|Detalhe!{beta}/T\\     &VM"),
                           QStringLiteral("[Brisvel]<Mesa>(Garçom){garcom}/F\\"), QStringLiteral(""),
                           QStringLiteral("[Novo]<H>(Mesma chave de novo){beta}/F\\")};
  MontaConfiguracaoGlobal(*KvDb, Variaveis->ConfigBase, false);
  EXPECT_EQ(p_.linhas("select id_cfblob,principal,secundario,terciario,quaternario,mobile,nome,status,testado,data "
                      "from cfblob order by id_cfblob"),
            (QStringList{"7|Geral|G|Texto novo|||alfa|F|S|2019-05-11", "9|Brisvel|Mesa|Garçom|||garcom|T|S|2019-05-11",
                         // a key twice: the later line's texts, the first line's default
                         "10|Novo|H|Mesma chave de novo|||beta|T|S|2019-05-11"}));

  // Rows stamped with the catalogue's date are left alone unless forced; the old
  // module name moves at every call.
  p_.executa("update cfblob set principal='Durudud' where nome='garcom'");
  Variaveis->ConfigBase[0] = QStringLiteral("[Geral]<G>(Outro texto){alfa}/T\\");
  MontaConfiguracaoGlobal(*KvDb, Variaveis->ConfigBase, false);
  EXPECT_EQ(p_.valor("select concat(terciario,(select principal from cfblob where nome='garcom')) from cfblob "
                     "where nome='alfa'"),
            "Texto novoBrisvel");
  MontaConfiguracaoGlobal(*KvDb, Variaveis->ConfigBase, true);
  EXPECT_EQ(p_.valor("select terciario from cfblob where nome='alfa'"), "Outro texto");
  AtualizaConfiguracaoGlobal(*KvDb, Variaveis->ConfigBase);
  // The workstation's tax-burden table comes with the refresh.
  EXPECT_EQ(p_.valor("select count(*) from information_schema.columns where table_schema=database() and "
                     "table_name='ibptax' and column_name='codigo'"),
            "1");
}

// The workstation rows: numbered by recno as well; every confirmed row takes the
// line's handheld mark, whether its levels changed or not.
TEST_F(OpcoesTest, EstacaoSegueOCatalogoComNumeracaoPropria) {
  Variaveis->ConfigBaseLocal.clear();
  p_.amb.db().CriaMaqCfGrlBlob({NumeroMaquina, Variaveis->ConfigBaseLocal});
  p_.executa(
      "insert into cfgrlbloba0 (recno,id_cfblob,principal,secundario,terciario,nome,status,mobile,data) values "
      "(5,5,'M','G','D','um','T','XX',null),(6,6,'M','G','D','dois','F','',null)");
  Variaveis->ConfigBaseLocal = {QStringLiteral("[M]<G>(D){um}/F\\     &GM"),
                                QStringLiteral("[M]<G>(Nova){dois}/T\\     &GM"),
                                QStringLiteral("[M]<G>(E){tres}/T\\")};
  AtualizaConfiguracaoMaquina(*KvDb, TabelaOpcoesMaquina, Variaveis->ConfigBaseLocal);
  EXPECT_EQ(
      p_.linhas("select recno,id_cfblob,terciario,mobile,nome,status,testado,data from cfgrlbloba0 order by recno"),
      (QStringList{"5|5|D|GM|um|T|S|2020-05-01", "6|6|Nova|GM|dois|F|S|2020-05-01", "7|7|E||tres|T|S|2020-05-01"}));
}

// A refresh that cannot read the rows, or whose confirmations are not all
// written, deletes nothing: the user's choices stay, and the rows stay undated so
// the next start tries again.
TEST_F(OpcoesTest, FalhaDeLeituraOuDeLoteNaoApagaOpcoes) {
  Variaveis->ConfigBase.clear();
  p_.modulo->CriaCfBlob(nullptr, p_.rede());
  p_.executa(
      "insert into cfblob (id_cfblob,principal,secundario,terciario,nome,status,data) values "
      "(1,'Geral','G','Um','um','F','2019-01-01'),(2,'Geral','G','Dois','dois','F','2019-01-01'),"
      "(3,'Geral','G','Tres','tres','T','2019-01-01')");
  Variaveis->ConfigBase = {QStringLiteral("[Geral]<G>(Um){um}/T\\"), QStringLiteral("[Geral]<G>(Dois){dois}/T\\"),
                           QStringLiteral("[Geral]<G>(Tres){tres}/T\\"),
                           QStringLiteral("[Geral]<G>(Quatro){quatro}/T\\")};
  const QString estado =
      "select group_concat(concat(nome,':',status,':',coalesce(data,'')) order by id_cfblob) from cfblob";
  const QString antes = p_.valor(estado);

  // The rows cannot be read.
  kvschema::teste::defineFalhaLeitura(
      [](const QString& sql) { return sql.startsWith(QLatin1String("select recno,id_cfblob")) ? 1054 : 0; });
  MontaConfiguracaoGlobal(*KvDb, Variaveis->ConfigBase, true);
  kvschema::teste::defineFalhaLeitura({});
  EXPECT_EQ(p_.valor(estado), antes);

  // The batch of confirmations fails on the server.
  p_.executa(
      "create trigger cfblob_recusa before update on cfblob for each row "
      "if new.testado='S' and new.nome='dois' then signal sqlstate '45000' set message_text='recusado'; end if");
  p_.roteiro.responde(QStringLiteral("OK"));
  MontaConfiguracaoGlobal(*KvDb, Variaveis->ConfigBase, true);
  EXPECT_EQ(p_.valor("select group_concat(concat(nome,':',status) order by id_cfblob) from cfblob"),
            "um:F,dois:F,tres:T,quatro:T");
  EXPECT_EQ(p_.valor("select count(*) from cfblob where data<'2019-05-11'"), "3");

  // Once it goes through, the refresh ends as usual.
  p_.executa("drop trigger cfblob_recusa");
  AtualizaConfiguracaoGlobal(*KvDb, Variaveis->ConfigBase);
  EXPECT_EQ(p_.valor(estado), "um:F:2019-05-11,dois:F:2019-05-11,tres:T:2019-05-11,quatro:T:2019-05-11");
}

// The lock lost while the options are written (here taken away by the first
// confirmation): no batch goes after it, so no new option is inserted beside the
// workstation that has the lock now, and the user is told.
TEST_F(OpcoesTest, TravaPerdidaNoMeioNaoMandaMaisLotes) {
  Variaveis->ConfigBase.clear();
  p_.modulo->CriaCfBlob(nullptr, p_.rede());
  p_.executa(
      "insert into cfblob (id_cfblob,principal,secundario,terciario,quaternario,mobile,nome,status,data) values "
      "(1,'Geral','G','Um','','','um','F','2019-01-01')");
  Variaveis->ConfigBase = {QStringLiteral("[Geral]<G>(Um){um}/F\\"), QStringLiteral("[Geral]<G>(Dois){dois}/F\\")};
  p_.executa(
      "create trigger cfblob_toma_a_trava after update on cfblob for each row if new.testado='S' then update "
      "travarede set noservidor='outra',conexao=0,validade=utc_timestamp()+interval 1 hour where nome='opcoes "
      "cfblob'; end if");
  // Every progress point renews, so the loss is seen at the first one after it.
  const TemposTravaRede antes = DefineTemposTravaRede({kvtest::PrazoCurtoDaTrava, 0, 120000, 20});
  MontaConfiguracaoGlobal(*KvDb, Variaveis->ConfigBase, true);
  DefineTemposTravaRede(antes);
  p_.executa("drop trigger cfblob_toma_a_trava");
  EXPECT_EQ(p_.linhas("select nome from cfblob order by id_cfblob"), QStringList{"um"});
  ASSERT_EQ(p_.roteiro.textos().size(), 1);
  EXPECT_TRUE(p_.roteiro.textos().first().startsWith(
      u"As opções do sistema não foram atualizadas: a vez desta estação passou a outra antes do fim"));
}

// Workstations "a0" and "12" starting together on one shop database: "12" is
// refreshing the options (its new option in, the rows confirmed), so "a0" waits
// for it with its notice on screen and then finds nothing out of date: no option
// is deleted under the other, none goes in twice.
TEST(OpcoesDuasEstacoesTest, QuemChegaDepoisEsperaENaoRefaz) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  kvtest::GuardaGlobal catalogo{Variaveis->ConfigBase};
  kvtest::TemposCurtosDaTrava tempos;
  p.executa("delete from cfblob");
  p.executa(
      "insert into cfblob (id_cfblob,principal,secundario,terciario,nome,status,data) values "
      "(1,'Geral','G','Um','um','T',null)");
  Variaveis->ConfigBase = {QStringLiteral("[Geral]<G>(Um){um}/F\\"), QStringLiteral("[Geral]<G>(Dois){dois}/F\\")};
  kvtest::DuasEstacoes e(p.amb);
  kvtest::OutraEstacaoNaTrava outra(e.B.Rede.get(), QStringLiteral("opcoes cfblob"));
  outra.trabalhaQuandoEsperada(p.roteiro, QStringLiteral("Aguardando outra estação atualizar as opções do sistema..."),
                               [](TZConnection* c) {
                                 c->ExecuteDirect(QStringLiteral(
                                     "insert into cfblob (id_cfblob,principal,secundario,terciario,nome,status) "
                                     "values (2,'Geral','G','Dois','dois','F')"));
                                 c->ExecuteDirect(QStringLiteral("update cfblob set testado='S',data='2019-05-11'"));
                               });
  MontaConfiguracaoGlobal(*KvDb, Variaveis->ConfigBase, false);
  outra.termina();
  EXPECT_TRUE(outra.esperada());
  EXPECT_TRUE(outra.renovou());
  EXPECT_EQ(p.linhas("select nome,status,testado,data from cfblob order by recno"),
            (QStringList{"um|T|S|2019-05-11", "dois|F|S|2019-05-11"}));
  EXPECT_TRUE(p.roteiro.mensagens().empty());
}

// The network lock itself, between workstations "a0" and "12".
class TravaRedeDuasEstacoesTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    estacoes_ = std::make_unique<kvtest::DuasEstacoes>(p_.amb);
  }
  kvtest::Partida p_;
  kvtest::TemposCurtosDaTrava tempos_;
  std::unique_ptr<kvtest::DuasEstacoes> estacoes_;
  kvtest::EstacaoTeste& B() { return estacoes_->B; }
  kvtest::EstacaoTeste& A() { return estacoes_->A; }
};

// A race lost for the lock (here a lock-wait time-out on its row, which "12"
// holds in a transaction) is asked again: the work then runs holding the lock,
// never without it as if the server kept no lock.
TEST_F(TravaRedeDuasEstacoesTest, CorridaPerdidaPelaTravaEPedidaDeNovo) {
  p_.executa("insert ignore into travarede (nome) values ('corrida')");
  TTravaRede propria(QStringLiteral("corrida"));
  EXPECT_EQ(p_.valor("select count(*) from travarede where nome='corrida'"), "1");
  B().Rede->ExecuteDirect(QStringLiteral("start transaction"));
  B().Rede->ExecuteDirect(QStringLiteral("select * from travarede where nome='corrida' for update"));
  p_.rede()->ExecuteDirect(QStringLiteral("set session innodb_lock_wait_timeout=1"));
  // The lock alone meets the conflict and says so.
  EXPECT_FALSE(propria.Toma(p_.rede()));
  EXPECT_TRUE(propria.Conflito()) << propria.Erro().toStdString();
  // The wait asks again; the other's transaction ends at its first step.
  QTimer::singleShot(0, QCoreApplication::instance(), [&] { B().Rede->ExecuteDirect(QStringLiteral("rollback")); });
  QString dono;
  const bool feito = ExecutaComTravaRede(p_.rede(), {QStringLiteral("corrida"), QStringLiteral("Aguardando..."),
                                                    QStringLiteral("Não foi feito")},
                                         [&](VezTravaRede&) {
                                           dono = p_.valor(
                                               "select count(*) from travarede where nome='corrida' and "
                                               "conexao is not null");
                                         });
  p_.rede()->ExecuteDirect(QStringLiteral("set session innodb_lock_wait_timeout=default"));
  EXPECT_TRUE(feito);
  EXPECT_EQ(dono, "1");
  EXPECT_TRUE(p_.roteiro.mensagens().empty());
}

// A lock taken again on the connection that holds it (a send that holds the
// company's notes building one of them, whose build asks for the same send) is
// the holder's still once the inner work ends: "12" does not get it until the
// holder lets it go.
TEST_F(TravaRedeDuasEstacoesTest, TravaTomadaDeNovoNaMesmaConexaoFicaComQuemATinha) {
  TTravaRede fora(QStringLiteral("envio"));
  ASSERT_TRUE(fora.Toma(p_.rede()));
  {
    TTravaRede dentro(QStringLiteral("envio"));
    EXPECT_TRUE(dentro.Toma(p_.rede()));
    TTravaRede outra(QStringLiteral("envio"));
    EXPECT_FALSE(outra.Toma(B().Rede.get()));
  }
  TTravaRede outra(QStringLiteral("envio"));
  EXPECT_FALSE(outra.Toma(B().Rede.get()));
  EXPECT_TRUE(fora.Renova());
  fora.Libera();
  EXPECT_TRUE(outra.Toma(B().Rede.get()));
}

// Work that outlasts its lease keeps the lock while it renews it at its progress
// points: "12", asking all along, never gets it.
TEST_F(TravaRedeDuasEstacoesTest, TrabalhoLongoRenovaATravaEOutraNaoATomam) {
  int tomadas = 0;
  const bool feito = ExecutaComTravaRede(
      p_.rede(), {QStringLiteral("longa"), QStringLiteral("Aguardando..."), QStringLiteral("A tarefa não terminou")},
      [&](VezTravaRede& vez) {
        // Until the first lease has run out on the server's clock.
        const qint64 fim = kvtest::SegundosDoServidor(p_.rede()) + kvtest::PrazoCurtoDaTrava + 1;
        while (kvtest::SegundosDoServidor(p_.rede()) <= fim) {
          QThread::msleep(100);
          EXPECT_TRUE(vez.Vivo());
          TTravaRede dela(QStringLiteral("longa"));
          if (dela.Toma(B().Rede.get())) ++tomadas;
        }
      });
  EXPECT_TRUE(feito);
  EXPECT_EQ(tomadas, 0);
}

// The lock's row held by a transaction of "12" that does not end (or a cluster
// node that keeps refusing): "a0" shows its notice from the first refusal, never
// waits long on one statement, and at the end of its wait says the server did
// not give it its turn.
TEST_F(TravaRedeDuasEstacoesTest, LinhaPresaNumaTransacaoEORecusaDoServidor) {
  p_.executa("insert ignore into travarede (nome) values ('presa')");
  B().Rede->ExecuteDirect(QStringLiteral("start transaction"));
  B().Rede->ExecuteDirect(QStringLiteral("select * from travarede where nome='presa' for update"));
  const TemposTravaRede antes = DefineTemposTravaRede({kvtest::PrazoCurtoDaTrava, 250, 300, 20});
  const qsizetype alertas = p_.roteiro.alertas().size();
  bool rodou = false;
  const bool feito = ExecutaComTravaRede(
      p_.rede(), {QStringLiteral("presa"), QStringLiteral("Aguardando..."), QStringLiteral("Não foi feito")},
      [&](VezTravaRede&) { rodou = true; });
  DefineTemposTravaRede(antes);
  B().Rede->ExecuteDirect(QStringLiteral("rollback"));
  EXPECT_FALSE(feito);
  EXPECT_FALSE(rodou);
  EXPECT_EQ(p_.roteiro.alertas().mid(alertas), (QStringList{"Aguardando...", QString()}));
  ASSERT_EQ(p_.roteiro.textos().size(), 1);
  EXPECT_TRUE(p_.roteiro.textos().first().startsWith(u"Não foi feito: o servidor não deu a vez a esta estação ("))
      << p_.roteiro.textos().first().toStdString();
}

// A holder under another login of the server: a login without the PROCESS
// privilege does not see the other's connection among the server's, which is
// no sign that it is gone. Only its lease tells.
TEST_F(TravaRedeDuasEstacoesTest, DonoSobOutroLoginSoPeloPrazo) {
  const QString usuario = QStringLiteral("kvtrava") + p_.valor("select connection_id()");
  const QString banco = p_.valor("select database()");
  for (const QString& maquina : {QStringLiteral("%"), QStringLiteral("localhost")}) {
    p_.executa(QStringLiteral("create user '%1'@'%2' identified by 'trava-outro-login'").arg(usuario, maquina));
    p_.executa(QStringLiteral("grant all on `%1`.* to '%2'@'%3'").arg(banco, usuario, maquina));
  }
  {
    TZConnection semProcess(QStringLiteral("SemProcess"));
    semProcess.Assign(*p_.rede());
    semProcess.SetUser(usuario);
    semProcess.SetPassword(QStringLiteral("trava-outro-login"));
    TTravaRede dela(QStringLiteral("outro login"));
    ASSERT_TRUE(dela.Toma(B().Rede.get()));
    TTravaRede propria(QStringLiteral("outro login"));
    EXPECT_FALSE(propria.Toma(&semProcess)) << propria.Erro().toStdString();
    EXPECT_EQ(propria.Dono(&semProcess), DonoTravaRede::OutroNo);
    // Its lease run out, it is taken over.
    p_.executa("update travarede set validade=utc_timestamp()-interval 1 second where nome='outro login'");
    EXPECT_TRUE(propria.Toma(&semProcess)) << propria.Erro().toStdString();
    propria.Libera();
  }
  for (const QString& maquina : {QStringLiteral("%"), QStringLiteral("localhost")})
    p_.executa(QStringLiteral("drop user '%1'@'%2'").arg(usuario, maquina));
}

// A holder whose lease ran out while its connection runs one long statement on
// this node is alive: it is not taken over until the statement ends.
TEST_F(TravaRedeDuasEstacoesTest, ComandoLongoDoDonoNaoPerdeATrava) {
  TTravaRede dela(QStringLiteral("comando longo"));
  ASSERT_TRUE(dela.Toma(B().Rede.get()));
  const QString id = B().valor("select connection_id()");
  // Its statement waits for a named lock this test holds, so it runs until let go.
  ASSERT_EQ(A().valor("select get_lock('kvtest comando longo',0)"), "1");
  std::thread comando([&] { B().Rede->ExecuteDirect(QStringLiteral("do get_lock('kvtest comando longo',60)")); });
  while (p_.valor(QStringLiteral("select count(*) from information_schema.processlist where id=%1 and "
                                "command='Query'")
                     .arg(id)) != u"1")
    QThread::msleep(10);
  p_.executa("update travarede set validade=utc_timestamp()-interval 1 second where nome='comando longo'");
  TTravaRede propria(QStringLiteral("comando longo"));
  EXPECT_FALSE(propria.Toma(p_.rede()));
  A().valor("select release_lock('kvtest comando longo')");
  comando.join();
  B().Rede->ExecuteDirect(QStringLiteral("do release_lock('kvtest comando longo')"));
  // The server marks the connection idle just after it answers: on a loaded
  // machine the list may still show the statement for an instant.
  while (p_.valor(QStringLiteral("select count(*) from information_schema.processlist where id=%1 and "
                                "command='Sleep'")
                     .arg(id)) != u"1")
    QThread::msleep(10);
  // Once it ends, the lapsed lease is taken over.
  EXPECT_TRUE(propria.Toma(p_.rede()));
}

// The lock lost during the work (its lease ran out and "12" took it): the work
// learns it at its next point and stops before its next write, and the user is
// told what was left undone.
TEST_F(TravaRedeDuasEstacoesTest, TravaPerdidaNoMeioParaOTrabalhoEAvisa) {
  bool seguiu = true;
  const bool feito = ExecutaComTravaRede(
      p_.rede(), {QStringLiteral("perdida"), QStringLiteral("Aguardando..."), QStringLiteral("A tarefa não terminou")},
      [&](VezTravaRede& vez) {
        B().executa("update travarede set validade=utc_timestamp()-interval 1 second where nome='perdida'");
        TTravaRede dela(QStringLiteral("perdida"));
        ASSERT_TRUE(dela.Toma(B().Rede.get()));
        seguiu = vez.Vivo(true);
      });
  EXPECT_FALSE(feito);
  EXPECT_FALSE(seguiu);
  ASSERT_EQ(p_.roteiro.mensagens().size(), 1u);
  EXPECT_TRUE(p_.roteiro.ultima().texto.startsWith(
      u"A tarefa não terminou: a vez desta estação passou a outra antes do fim"));
}

// Work run inside another's lock on the same connection (the options' refresh
// inside the structuring of the shop database): while it waits for its own lock,
// held by "12" beyond a lease, or runs beyond a lease itself, the outer lease is
// renewed, so a third workstation asking for the outer lock all along never
// takes it over, and the outer work goes on holding it.
TEST_F(TravaRedeDuasEstacoesTest, TrabalhoDentroDeOutraTravaMantemAVezDeFora) {
  const TrabalhoTravaRede dentro{QStringLiteral("de dentro"), QStringLiteral("Aguardando a de dentro..."),
                                 QStringLiteral("A de dentro não foi feita")};
  const struct {
    const char* caso;
    bool esperaADeDentro;
  } casos[] = {{"à espera da trava de dentro", true}, {"trabalho longo de dentro", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // It stops asking before the outer lock is let go at the end.
    kvtest::TerceiraEstacaoPedindo terceira(*p_.rede(), QStringLiteral("de fora"));
    std::unique_ptr<kvtest::OutraEstacaoAlemDoPrazo> outra;
    if (c.esperaADeDentro) {
      outra = std::make_unique<kvtest::OutraEstacaoAlemDoPrazo>(B().Rede.get(), dentro.Nome, p_.roteiro,
                                                                dentro.Aguardando);
      outra->antesDeSoltar([&] { terceira.para(); });
    }
    bool dentroFeita = false, aindaDeFora = false;
    const bool foraFeita = ExecutaComTravaRede(
        p_.rede(), {QStringLiteral("de fora"), QStringLiteral("Aguardando a de fora..."), QStringLiteral("A de fora não foi feita")},
        [&](VezTravaRede& fora) {
          dentroFeita = ExecutaComTravaRede(
              p_.rede(), dentro,
              [&](VezTravaRede& vez) {
                if (c.esperaADeDentro) return;
                // Until a whole lease has run out on the server's clock.
                const qint64 fim = kvtest::SegundosDoServidor(p_.rede()) + kvtest::PrazoCurtoDaTrava + 1;
                while (kvtest::SegundosDoServidor(p_.rede()) <= fim) {
                  QThread::msleep(100);
                  ASSERT_TRUE(vez.Vivo());
                }
              },
              &fora);
          terceira.para();
          aindaDeFora = fora.Vivo(true);
        });
    terceira.para();
    if (outra) EXPECT_TRUE(outra->esperouAlemDoPrazo());
    EXPECT_EQ(terceira.tomadas(), 0);
    EXPECT_TRUE(dentroFeita);
    EXPECT_TRUE(aindaDeFora);
    EXPECT_TRUE(foraFeita);
    EXPECT_TRUE(p_.roteiro.mensagens().empty());
  }
}

// The outer lock lost while the inner one is waited for ("12" took it over, its
// lease run out): the inner work is not done, and only the outer work tells
// the user, once.
TEST_F(TravaRedeDuasEstacoesTest, VezDeForaPerdidaNaEsperaDaDeDentroNadaFaz) {
  TTravaRede dela(QStringLiteral("de dentro"));
  ASSERT_TRUE(dela.Toma(B().Rede.get()));
  TTravaRede tomadaDeFora(QStringLiteral("de fora"));
  bool dentroRodou = false, dentroFeita = true;
  const bool foraFeita = ExecutaComTravaRede(
      p_.rede(), {QStringLiteral("de fora"), QStringLiteral("Aguardando a de fora..."), QStringLiteral("A de fora não foi feita")},
      [&](VezTravaRede& fora) {
        QTimer::singleShot(100, QCoreApplication::instance(), [&] {
          B().executa("update travarede set validade=utc_timestamp()-interval 1 second where nome='de fora'");
          ASSERT_TRUE(tomadaDeFora.Toma(B().Rede.get()));
        });
        dentroFeita = ExecutaComTravaRede(
            p_.rede(),
            {QStringLiteral("de dentro"), QStringLiteral("Aguardando a de dentro..."),
             QStringLiteral("A de dentro não foi feita")},
            [&](VezTravaRede&) { dentroRodou = true; }, &fora);
      });
  EXPECT_FALSE(dentroRodou);
  EXPECT_FALSE(dentroFeita);
  EXPECT_FALSE(foraFeita);
  ASSERT_EQ(p_.roteiro.textos().size(), 1);
  EXPECT_TRUE(p_.roteiro.textos().first().startsWith(u"A de fora não foi feita: a vez desta estação passou a outra"))
      << p_.roteiro.textos().first().toStdString();
}

// An empty option table takes its rows from the older options text of the
// settings row when one is stored: only the lines marked "[T]" are on.
TEST_F(OpcoesTest, TabelaVaziaDaEstacaoVemDoTextoAntigo) {
  p_.amb.db().CriaConfigMaq({NumeroMaquina, Variaveis->ConfigBaseLocal});
  p_.executa("drop table cfgrlbloba0");
  p_.executa(
      "update configgrla0 set configuracaolocal='[T]<Geral>(Mouse){mousevisivel}/F\\\\\\r\\n"
      "[Todos os Módulos]<Geral>(Backup){backupautomatico}/T\\\\\\r\\n\\r\\n[T]{mousevisivel}'");
  p_.amb.db().CriaMaqCfGrlBlob({NumeroMaquina, Variaveis->ConfigBaseLocal});
  EXPECT_EQ(
      p_.linhas("select nome,status from cfgrlbloba0 where nome in ('mousevisivel','backupautomatico') order by nome"),
      (QStringList{"backupautomatico|F", "mousevisivel|T"}));
  // The rest of the catalogue came in at its defaults, numbered.
  EXPECT_EQ(p_.valor("select concat(count(*),sum(id_cfblob is null),sum(testado='S')) from cfgrlbloba0"), "1010101");

  // A second run on the filled table changes nothing.
  const QStringList antes = p_.linhas("select recno,nome,status from cfgrlbloba0 order by recno");
  p_.amb.db().CriaMaqCfGrlBlob({NumeroMaquina, Variaveis->ConfigBaseLocal});
  EXPECT_EQ(p_.linhas("select recno,nome,status from cfgrlbloba0 order by recno"), antes);
}

TEST_F(OpcoesTest, LinhaPadraoDaEstacaoEVersaoUmaVezSo) {
  NumeroMaquina = QStringLiteral("b2");
  TabelaConfigMaquina = QStringLiteral("configgrlb2");
  TabelaOpcoesMaquina = QStringLiteral("cfgrlblobb2");
  p_.amb.db().CriaConfigMaq({NumeroMaquina, Variaveis->ConfigBaseLocal});
  p_.executa("insert into configgrlb2 (numerocaixa,modelodocfiscalcx) values ('x9','')");
  p_.amb.db().EfetivaCriacaoConfigLocal(NumeroMaquina);
  EXPECT_EQ(p_.linhas("select numerocaixa,modelodocfiscalcx,expedicaovias,caixapapel from configgrlb2 order by recno"),
            (QStringList{"b2|NFCe|2|A4", "b2|NFCe|2|"}));
  EXPECT_EQ(p_.valor("select count(*) from cfgrlblobb2"), "101");
  // The label run's barcodes of a new workstation: 3 columns, each 230 long and
  // 43 high, inside a label 94 high (a barcode 3 long in 12 columns prints nothing
  // that scans; at 250 the third column runs past an A4 page).
  EXPECT_EQ(p_.linhas("select qtdecolunas,topobarra,leftbarra,alturabarra,comprimentobarra,alturaetiqueta "
                      "from configgrlb2 where qtdecolunas is not null"),
            (QStringList{"3|12|10|43|230|94"}));
  for (int i = 0; i < 2; ++i) p_.amb.db().CriaConfigVersao(p_.rede());
  EXPECT_EQ(p_.valor("select concat(count(*),versao) from configversao"), "1");
}

}  // namespace

namespace {

// With the program's values the other way round, its catalogues emptied and its
// workstation table named after another workstation, a refresh works on the
// module, table and catalogue it is given: here a module whose connections point
// at a second database, which alone gets the options.
TEST_F(OpcoesTest, RefrescoSegueOModuloOCatalogoEATabelaDados) {
  p_.modulo->CriaCfBlob(nullptr, p_.rede());
  p_.amb.db().CriaMaqCfGrlBlob({NumeroMaquina, Variaveis->ConfigBaseLocal});
  const QString outroBanco = p_.amb.banco() + QStringLiteral("_dado");
  p_.executa("create database " + outroBanco);
  p_.executa("create table " + outroBanco + ".cfblob like " + KvDb->Rede.Database() + ".cfblob");
  p_.executa("create table " + outroBanco + ".opcoesprova like " + KvDb->Local.Database() + ".cfgrlbloba0");
  // A row of each, older than its catalogue.
  p_.executa("insert into " + outroBanco +
             ".cfblob (id_cfblob,principal,nome,status,data) values "
             "(1,'Geral','um','F','2019-01-01')");
  p_.executa("insert into " + outroBanco +
             ".opcoesprova (recno,id_cfblob,principal,nome,status) values "
             "(5,5,'M','dois','T')");
  const QStringList rede{QStringLiteral("[Geral]<G>(Um){um}/T\\"), QStringLiteral("[Geral]<G>(Tres){tres}/T\\")};
  const QStringList estacao{QStringLiteral("[M]<G>(D){dois}/F\\")};
  const QString programa =
      QStringLiteral(
          "select concat((select group_concat(nome,status,coalesce(data,'') order by recno) from cfblob),'/',"
          "(select group_concat(nome,status,coalesce(data,'') order by recno) from %1.cfgrlbloba0))")
          .arg(KvDb->Local.Database());
  const QString antes = p_.valor(programa);
  {
    TKvDb outro;
    for (TZConnection* c : {&outro.Rede, &outro.Local}) {
      c->Assign(KvDb->Rede);
      c->SetDatabase(outroBanco);
    }
    kvtest::GuardaGlobal tabela(TabelaOpcoesMaquina, QStringLiteral("cfgrlblobzz"));
    Variaveis->ConfigBase.clear();
    Variaveis->ConfigBaseLocal.clear();
    kvtest::ProgramaAoContrario contrario;
    AtualizaConfiguracaoGlobal(outro, rede);
    AtualizaConfiguracaoMaquina(outro, QStringLiteral("opcoesprova"), estacao);
  }
  EXPECT_EQ(p_.linhas("select concat(nome,':',status,':',data) from " + outroBanco + ".cfblob order by recno"),
            (QStringList{"um:F:2019-05-11", "tres:T:2019-05-11"}));
  EXPECT_EQ(p_.linhas("select concat(nome,':',status,':',data) from " + outroBanco + ".opcoesprova"),
            QStringList{"dois:T:2020-05-01"});
  EXPECT_EQ(p_.valor(programa), antes);
  p_.executa("drop database " + outroBanco);
}

}  // namespace

namespace {

// With the program's values the other way round (workstation "zz", its
// workstation catalogue empty), the settings tables are made for the workstation
// and from the catalogue their caller gives, on the workstation database of the
// module they are called on: a new workstation gets its default row and its
// options; an older installation's single settings row and option table become
// the workstation's. The program's databases get none of them.
TEST_F(OpcoesTest, TabelasDaEstacaoSeguemOModuloONumeroEOCatalogoDados) {
  const QString outroBanco = p_.amb.banco() + QStringLiteral("_estacao");
  p_.executa("drop database if exists " + outroBanco);
  p_.executa("create database " + outroBanco);
  const auto limpa = qScopeGuard([&] { p_.executa("drop database if exists " + outroBanco); });
  const QString numero = QStringLiteral("c3");
  const QStringList catalogo{QStringLiteral("[M]<G>(Um){umdado}/T\\"), QStringLiteral("[M]<G>(Dois){doisdado}/F\\")};
  const QString doPrograma = QStringLiteral(
                                 "select count(*) from information_schema.tables where table_schema in ('%1','%2') and "
                                 "table_name in ('configgrlc3','cfgrlblobc3','configgrlzz','cfgrlblobzz')")
                                 .arg(KvDb->Rede.Database(), KvDb->Local.Database());

  struct Caso {
    const char* nome;
    bool antiga;  // an older installation's configgrl and cfgrlblob are there
    QStringList opcoes;
  };
  const Caso casos[] = {{"nova", false, {"doisdado|F", "umdado|T"}}, {"antiga", true, {"antiga|T"}}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const char* t : {"configgrl", "cfgrlblob", "configgrlc3", "cfgrlblobc3", "configgrlzz", "cfgrlblobzz"})
      p_.executa("drop table if exists " + outroBanco + u'.' + QLatin1String(t));
    if (c.antiga) {
      p_.executa("create table " + outroBanco +
                 ".configgrl (recno int not null auto_increment primary key, numerocaixa varchar(2))");
      p_.executa("insert into " + outroBanco + ".configgrl (numerocaixa) values ('x1')");
      p_.executa("create table " + outroBanco +
                 ".cfgrlblob (recno int not null auto_increment primary key, id_cfblob int, nome varchar(60), "
                 "status varchar(1))");
      p_.executa("insert into " + outroBanco + ".cfgrlblob (id_cfblob,nome,status) values (1,'antiga','T')");
    }
    {
      TKvDb outro;
      for (TZConnection* con : {&outro.Rede, &outro.Local}) {
        con->Assign(KvDb->Rede);
        con->SetDatabase(outroBanco);
      }
      kvtest::GuardaGlobal config(TabelaConfigMaquina, QStringLiteral("configgrlc3"));
      kvtest::GuardaGlobal opcoes(TabelaOpcoesMaquina, QStringLiteral("cfgrlblobc3"));
      Variaveis->ConfigBaseLocal.clear();
      kvtest::ProgramaAoContrario contrario;
      outro.CriaConfigMaq({numero, catalogo});
      EXPECT_EQ(TabelaOpcoesMaquina, u"cfgrlblobc3");
    }
    EXPECT_EQ(p_.linhas("select numerocaixa from " + outroBanco + ".configgrlc3"), QStringList{"c3"});
    EXPECT_EQ(p_.linhas("select concat(nome,'|',status) from " + outroBanco + ".cfgrlblobc3 order by nome"), c.opcoes);
    EXPECT_EQ(p_.valor("select count(*) from information_schema.tables where table_schema='" + outroBanco +
                       "' and table_name in ('configgrl','cfgrlblob')"),
              "0");
    EXPECT_EQ(p_.valor(doPrograma), "0");
  }
}

}  // namespace
