// The rights on controls and the routines of the login record and the organizer,
// against a whole schema: the picture button a right enables or greys out, the
// rights tree, the marks, an organizer ticket and a time sheet.
#include <gtest/gtest.h>

#include <QTreeWidget>
#include <chrono>
#include <memory>
#include <thread>

#include "app/core/FrmVariaveis.h"
#include "common/DireitosUsuario.h"
#include "common/KvTimer.h"
#include "common/SessaoPrograma.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/UntFuncoesGenericas_Organizador.h"
#include "common/gui/UntFuncoesGenericasDireitosForm.h"
#include "db/CriadorTabelas.h"
#include "db/GenericoDb_Apoio.h"
#include "db/TravaRede.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvImageGen.h"
#include "tests/support/KvContadorParadoTeste.h"
#include "tests/support/KvDireitosTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvMensagemNoLancamentoTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvTravaOutraEstacaoTeste.h"

namespace {

class DireitosFormTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(p_.iniciaDoModelo()); }
  void TearDown() override {
    kvtest::DireitosDoLogado().clear();
    Variaveis->CbMarca.clear();
  }
  kvtest::Partida p_;
  kvtest::GuardaLogin login_;
};

TEST_F(DireitosFormTest, BotaoSegueODireitoEFechaSemAFigura) {
  // No picture file in the program folder: the refused button is still greyed out.
  TImageGen b;
  b.setToolTip(QStringLiteral("Acesso ao Menu do Sat"));
  kvtest::DireitosDoLogado() = {QStringLiteral("clientepotencialincluir")};
  HabilitaBotao(&b, QStringLiteral("cfesatver"), QStringLiteral("80"));
  EXPECT_FALSE(b.isEnabled());
  EXPECT_EQ(b.toolTip(), u"Acesso ao Menu do Sat [você não tem direito]");
  // Refused again: the mark and the picture go, the button stays disabled.
  HabilitaBotao(&b, QStringLiteral("cfesatver"), QStringLiteral("80"));
  EXPECT_FALSE(b.isEnabled());
  EXPECT_EQ(b.toolTip(), u"Acesso ao Menu do Sat");
  HabilitaBotao(&b, QStringLiteral("false"), QStringLiteral("40"));
  EXPECT_FALSE(b.isEnabled());
  EXPECT_TRUE(b.toolTip().endsWith(MarcaSemDireito));
  // "false" on the marked button: as any refusal of a marked one, the mark goes.
  HabilitaBotao(&b, QStringLiteral("false"), QStringLiteral("40"));
  EXPECT_FALSE(b.isEnabled());
  EXPECT_EQ(b.toolTip(), u"Acesso ao Menu do Sat");
  EXPECT_TRUE(b.Picture3.isNull());
  HabilitaBotao(&b, QStringLiteral("true"), QStringLiteral("40"));
  EXPECT_TRUE(b.isEnabled());
  EXPECT_EQ(b.toolTip(), u"Acesso ao Menu do Sat");
  EXPECT_TRUE(b.Picture3.isNull());
  // The key is compared without regard to case.
  HabilitaBotao(&b, QStringLiteral("ClientePotencialIncluir"), QStringLiteral("40"));
  EXPECT_TRUE(b.isEnabled());
  HabilitaBotao(&b, QString(), QStringLiteral("40"));
  EXPECT_TRUE(b.isEnabled());
}

TEST_F(DireitosFormTest, ArvoreDeDireitosEMarcas) {
  p_.executa("delete from vensenblob");
  p_.executa(
      "insert into vensenblob (id_cfblob,id_vendedor,principal,secundario,terciario,quaternario,nome,status) "
      "values (7,1,'Estoque','Tabelas','Unidade','Incluir','incluirunidade','T'),"
      "(8,1,'Estoque','Tabelas','Unidade','Excluir','excluirunidade','F'),"
      "(1234,1,'Todos','Geral','Agenda','','agendaver','T')");
  QTreeWidget t;
  const int achados = MontaArvoreOpcoes(&t, nullptr, nullptr, p_.rede(),
                                        QStringLiteral("select * from vensenblob where id_vendedor=1 order by "
                                                       "principal,secundario,terciario,quaternario"),
                                        true, false, QStringLiteral("excl"));
  EXPECT_EQ(achados, 1);
  ASSERT_EQ(t.topLevelItemCount(), 2);
  QTreeWidgetItem* unidade = t.topLevelItem(0)->child(0)->child(0);
  EXPECT_EQ(unidade->text(0), u"Unidade");
  ASSERT_EQ(unidade->childCount(), 2);
  EXPECT_EQ(unidade->child(0)->text(0), u"[0008] Excluir");
  EXPECT_EQ(unidade->child(0)->data(0, Qt::UserRole).toInt(), 3);  // not granted, found
  EXPECT_EQ(unidade->child(1)->data(0, Qt::UserRole).toInt(), 2);  // granted
  EXPECT_EQ(t.topLevelItem(1)->child(0)->child(0)->text(0), u"[1234] Agenda");

  EXPECT_TRUE(AdicionaMarca(QStringLiteral("10")));
  AdicionaMarca(QStringLiteral("11"));
  AdicionaMarca(QStringLiteral("10"));
  EXPECT_EQ(PosicaoMarca(QStringLiteral("11")), 1);
  RemoveMarca(QStringLiteral("10"));
  EXPECT_EQ(Variaveis->CbMarca, (QStringList{"11", "10"}));
  RemoveMarca(QStringLiteral("ausente"));
  RemoveMarca(QStringLiteral("e"));
  EXPECT_EQ(PosicaoMarca(QStringLiteral("11")), -1);
}

TEST_F(DireitosFormTest, AtualizacaoDosDireitosPeloCatalogo) {
  p_.executa("delete from vensenblob");
  p_.executa("delete from vendedor");
  p_.executa("insert into vendedor (id_vendedor,apelido) values (5,'EVA')");
  // A row of a key that left the catalogue, a granted row with old levels, and a
  // key that stands twice.
  p_.executa(
      "insert into vensenblob (id_vendedor,nome,status,principal) values (5,'saiu','T','x'),"
      "(5,'VENDAVER','T','velho'),(5,'cidadealterar','F','x'),(5,'cidadealterar','T','x')");
  MontaDireitosUsuario(SessaoDoPrograma().Rede, QStringLiteral("5"));
  EXPECT_EQ(p_.valor("select count(*) from vensenblob where id_vendedor=5"), "1837");
  EXPECT_EQ(p_.valor("select count(*) from vensenblob where nome='saiu'"), "0");
  EXPECT_EQ(p_.valor("select concat(principal,'|',secundario,'|',status,'|',mobile) from vensenblob where "
                     "nome='vendaver'"),
            "Estoque|Movimento|T|VM");
  EXPECT_EQ(p_.valor("select group_concat(status) from vensenblob where nome='cidadealterar'"), "F");
  EXPECT_EQ(p_.valor("select status from vensenblob where id_vendedor=5 and nome='cidadever'"), "T");
  EXPECT_FALSE(DireitosDesatualizados(SessaoDoPrograma().Rede, QStringLiteral("5")));
  EXPECT_TRUE(DireitosConcedidos(SessaoDoPrograma().Rede, QStringLiteral("5")).contains(u"vendaver"));

  // The user's rows cannot be read: nothing changes, a right granted by default
  // that the administrator refused stays refused.
  p_.executa("update vensenblob set status='F',data=null where id_vendedor=5 and nome='cidadever'");
  kvschema::teste::defineFalhaLeitura(
      [](const QString& sql) { return sql.startsWith(QLatin1String("select recno,nome,principal")) ? 1054 : 0; });
  MontaDireitosUsuario(SessaoDoPrograma().Rede, QStringLiteral("5"));
  kvschema::teste::defineFalhaLeitura({});
  EXPECT_EQ(p_.valor("select concat(count(*),'|',sum(nome='cidadever' and status='F')) from vensenblob where "
                     "id_vendedor=5"),
            "1837|1");
  MontaDireitosUsuario(SessaoDoPrograma().Rede, QStringLiteral("5"));
  EXPECT_EQ(p_.valor("select status from vensenblob where id_vendedor=5 and nome='cidadever'"), "F");

  // The creation gives what is missing and leaves the rest.
  p_.executa("delete from vendedor");
  p_.executa("insert into vendedor (id_vendedor,apelido) values (5,'EVA')");
  p_.executa("delete from vensenblob where nome<>'vendaver'");
  p_.executa("update vensenblob set status='F'");
  AtivaPrimeiroAcesso(SessaoDoPrograma().Rede, QStringLiteral("EVA"), QStringLiteral("T"));
  EXPECT_EQ(p_.valor("select count(*) from vensenblob where id_vendedor=5 and status='T'"), "1836");
  EXPECT_EQ(p_.valor("select status from vensenblob where nome='vendaver'"), "F");
}

// Workstations "a0" and "12" writing the same user's rights at once (the first
// access of a new user, or the refresh at login of a new version): "12" holds the
// user's lock and puts in a right "a0" has not read yet. "a0" waits for it with
// its notice on screen, then reads the rows and writes only what is missing: the
// right is there once, with the status "12" gave it.
TEST_F(DireitosFormTest, DireitosDoUsuarioUmaEstacaoPorVez) {
  kvtest::TemposCurtosDaTrava tempos;
  kvtest::DuasEstacoes e(p_.amb);
  const struct {
    const char* caso;
    std::function<bool()> escreve;
  } casos[] = {
      {"primeiro acesso",
       [] { return AtivaPrimeiroAcesso(SessaoDoPrograma().Rede, QStringLiteral("EVA"), QStringLiteral("T")); }},
      {"atualização", [] { return MontaDireitosUsuario(SessaoDoPrograma().Rede, QStringLiteral("5")); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    p_.executa("delete from vensenblob");
    p_.executa("delete from vendedor");
    p_.executa("insert into vendedor (id_vendedor,apelido) values (5,'EVA')");
    kvtest::OutraEstacaoNaTrava outra(e.B.Rede.get(), QStringLiteral("direitos vensenblob 5"));
    outra.trabalhaQuandoEsperada(p_.roteiro, QStringLiteral("Aguardando outra estação gravar os direitos deste usuário..."),
                                 [](TZConnection* b) {
                                   b->ExecuteDirect(QStringLiteral(
                                       "insert into vensenblob (id_vendedor,nome,status) values (5,'vendaver','F')"));
                                 });
    EXPECT_TRUE(c.escreve());
    outra.termina();
    EXPECT_TRUE(outra.esperada());
    EXPECT_TRUE(outra.renovou());
    EXPECT_EQ(p_.valor("select group_concat(status) from vensenblob where id_vendedor=5 and nome='vendaver'"), "F");
    EXPECT_EQ(p_.valor("select count(*) from vensenblob where id_vendedor=5"), "1837");
    EXPECT_TRUE(p_.roteiro.mensagens().empty());
  }
}

// "12" keeps the user's lock beyond the wait: "a0" writes nothing and says so,
// never leaving the user without rights in silence.
TEST_F(DireitosFormTest, DireitosPresosNoutraEstacaoSaoRecusadosComAviso) {
  kvtest::TemposCurtosDaTrava tempos(300);
  p_.executa("delete from vensenblob");
  p_.executa("delete from vendedor");
  p_.executa("insert into vendedor (id_vendedor,apelido) values (5,'EVA')");
  kvtest::DuasEstacoes e(p_.amb);
  TTravaRede dela(QStringLiteral("direitos vensenblob 5"));
  ASSERT_TRUE(dela.Toma(e.B.Rede.get()));
  const qsizetype antes = p_.roteiro.alertas().size();
  EXPECT_FALSE(AtivaPrimeiroAcesso(SessaoDoPrograma().Rede, QStringLiteral("EVA"), QStringLiteral("T")));
  EXPECT_EQ(p_.valor("select count(*) from vensenblob"), "0");
  ASSERT_EQ(p_.roteiro.mensagens().size(), 1u);
  EXPECT_EQ(p_.roteiro.ultima().texto,
            "Os direitos do usuário não foram criados: outra estação ainda está fazendo isso. Tente de novo em alguns "
            "minutos");
  // The notice of the wait was shown and taken off.
  EXPECT_EQ(p_.roteiro.alertas().mid(antes),
            (QStringList{"Aguardando outra estação gravar os direitos deste usuário...", QString()}));
}

TEST_F(DireitosFormTest, AtendimentoEPontoEletronico) {
  kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("ANA"));
  p_.executa(
      "insert into icatividade (nomeatividade,responsavel,acompanhamento) values "
      "('Cobrança','BETO','beto\nCARLA\n\nDIVA')");
  CriaAtendimento(SessaoDoPrograma().Rede, ApelidoLogado, EmpresaLogada, QStringLiteral("AT-1"),
                  QStringLiteral("Cobrança"), QStringLiteral("NORMAL"), QStringLiteral("KELVOR"), QStringLiteral("1"),
                  QStringLiteral("Cliente 1"), QString(), QStringLiteral("Problema"), QString(),
                  QStringLiteral("10/06/2024 17:00:00"), QString(), QString(), Currency(12.5), QString());
  EXPECT_EQ(p_.valor("select concat(responsavel,'|',atendente,'|',total) from atendcli where numero='AT-1'"),
            "BETO|ANA|12.5000");
  EXPECT_EQ(p_.valor("select group_concat(concat(tipo,':',atendente) order by tipo,atendente) from andamat where "
                     "numero='AT-1'"),
            "A:CARLA,A:DIVA,R:BETO,S:BETO");
  // A kind seen for the first time goes to the default responsible.
  CriaAtendimento(SessaoDoPrograma().Rede, ApelidoLogado, EmpresaLogada, QStringLiteral("AT-2"), QStringLiteral("Nova"),
                  QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                  QStringLiteral("10/06/2024 17:00:00"), QString(), QString(), Currency(0), QString());
  EXPECT_EQ(p_.valor("select responsavel from icatividade where nomeatividade='Nova'"), ResponsavelPadrao);

  // The time sheet of a day keeps its punches when it receives the expected times; a
  // blank schedule time stays blank (null), apart from midnight.
  p_.executa(
      "insert into vendedor (apelido,RegistraPontoEletronico,SegEntradaturnoum,SegSaidaturnoum) values "
      "('PONTO','S','08:00','12:00')");
  p_.executa("insert into ponto (usuario,data,entradaturnoum) values ('PONTO','2024-06-10','08:05')");
  RegistraPontoEletronico(SessaoDoPrograma().Rede, QStringLiteral("PONTO"), QString(), QStringLiteral("10/06/2024"),
                          QStringLiteral("11/06/2024"));
  EXPECT_EQ(p_.valor("select concat(entradaturnoum,'|',entradaprevistaturnoum,'|',saidaprevistaturnoum,'|',"
                     "coalesce(entradaprevistaturnodois,'null')) from ponto where usuario='PONTO' and "
                     "data='2024-06-10'"),
            "08:05:00|08:00:00|12:00:00|null");
  EXPECT_EQ(p_.valor("select count(*) from ponto where usuario='PONTO'"), "2");
}

// A ticket of a kind seen for the first time, opened while another workstation
// is storing that kind: it waits for the kind, takes its responsible and adds no
// second kind of that name.
TEST_F(DireitosFormTest, TipoNovoDeAtendimentoEmDuasEstacoesFicaUmSo) {
  kvtest::DuasEstacoes e(p_.amb);
  const bool esperou = e.B.seguraAteOutraEsperar(
      {QStringLiteral("insert into icatividade (nomeatividade,responsavel) values ('Nova','BETO')")},
      QStringLiteral("from icatividade where nomeatividade"), [&] {
        CriaAtendimento(e.A.Rede.get(), QStringLiteral("ANA"), QStringLiteral("LOJA"), QStringLiteral("AT-3"),
                        QStringLiteral("Nova"), QString(), QString(), QString(), QString(), QString(), QString(),
                        QString(), QStringLiteral("10/06/2024 17:00:00"), QString(), QString(), Currency(0), QString());
      });
  EXPECT_TRUE(esperou);
  EXPECT_EQ(e.A.linhas("select responsavel from icatividade where nomeatividade='Nova'"), QStringList{"BETO"});
  EXPECT_EQ(e.A.valor("select responsavel from atendcli where numero='AT-3'"), "BETO");
}

// The contract chase opens one ticket for a contract still being closed a month
// after the last contact, and none again once it exists.
TEST_F(DireitosFormTest, CobrancaDeContratoAbreUmAtendimentoPorCliente) {
  p_.executa("insert into cliente (fantasia) values ('ANTIGO'),('RECENTE'),('FALIDO')");
  p_.executa("insert into venda (cliente) values ('ANTIGO'),('RECENTE'),('FALIDO')");
  p_.executa(
      "insert into clicont (cliente,status,numerocontrato,ultimocontato) values "
      "('ANTIGO','FECHAMENTO','0001/26',date_sub(curdate(),interval 40 day)),"
      "('RECENTE','FECHAMENTO','0002/26',date_sub(curdate(),interval 10 day)),"
      "('FALIDO','FALIU','0003/26',date_sub(curdate(),interval 90 day))");
  p_.executa("update contador set Calimo=41");
  const QString titulo = QStringLiteral("FECHAMENTO DE CONTRATO");
  p_.roteiro.limpa();
  CriaContratoCliente(SessaoDoPrograma(), titulo, QString(), QStringLiteral("0"), QString(), QString());
  // Numbered as the organizer's activities are, with nobody told of a failed draw.
  EXPECT_EQ(p_.valor("select group_concat(concat(cliente,'|',left(numero,12))) from atendcli where "
                     "resumoproblema='FECHAMENTO DE CONTRATO'"),
            "ANTIGO|AT-00000042/");
  EXPECT_TRUE(p_.roteiro.mensagens().empty()) << p_.roteiro.textos().join(u'\n').toStdString();
  CriaContratoCliente(SessaoDoPrograma(), titulo, QString(), QStringLiteral("0"), QString(), QString());
  EXPECT_EQ(p_.valor("select count(*) from atendcli"), "1");
}

// The contract chase whose ticket cannot be numbered (the counter refuses to
// move): no window waits on the user while the posting holds the customer's
// tickets, the user is told once naming why, no ticket is opened.
TEST_F(DireitosFormTest, CobrancaDeContratoSemNumeroDizPorqueDepoisDoLancamento) {
  p_.executa("insert into cliente (fantasia) values ('ANTIGO')");
  p_.executa("insert into venda (cliente) values ('ANTIGO')");
  p_.executa(
      "insert into clicont (cliente,status,numerocontrato,ultimocontato) values "
      "('ANTIGO','FECHAMENTO','0001/26',date_sub(curdate(),interval 40 day))");
  const kvtest::ContadorParado parado{p_, "Calimo"};
  p_.roteiro.limpa();
  {
    kvtest::MensagemNoLancamento janelas(p_.rede());
    CriaContratoCliente(SessaoDoPrograma(), QStringLiteral("FECHAMENTO DE CONTRATO"), QString(), QStringLiteral("0"),
                        QString(), QString());
    parado.Solta();
    EXPECT_FALSE(janelas.algumAberto()) << p_.roteiro.textos().join(u'\n').toStdString();
  }
  ASSERT_EQ(p_.roteiro.textos().size(), 1) << p_.roteiro.textos().join(u'\n').toStdString();
  EXPECT_TRUE(p_.roteiro.textos()[0].contains(
      QStringLiteral("o atendimento do contrato do cliente ANTIGO não foi gravado, nada foi alterado: não foi "
                     "possível numerar o atendimento: ")))
      << p_.roteiro.textos()[0].toStdString();
  EXPECT_TRUE(p_.roteiro.textos()[0].contains(QStringLiteral("contador fora do ar")));
  EXPECT_EQ(p_.valor("select count(*) from atendcli"), "0");
}

// The contract chase run at two workstations at once: the second waits for the
// ticket the first is storing for the customer and opens none of its own.
TEST_F(DireitosFormTest, CobrancaDeContratoEmDuasEstacoesAbreUmAtendimento) {
  kvtest::DuasEstacoes e(p_.amb);
  p_.executa("insert into cliente (fantasia) values ('ANTIGO')");
  p_.executa("insert into venda (cliente) values ('ANTIGO')");
  p_.executa(
      "insert into clicont (cliente,status,numerocontrato,ultimocontato) values "
      "('ANTIGO','FECHAMENTO','0001/26',date_sub(curdate(),interval 40 day))");
  SessaoPrograma sessao = SessaoDoPrograma();
  sessao.Rede = e.A.Rede.get();
  const bool esperou = e.B.seguraAteOutraEsperar(
      {QStringLiteral("insert into atendcli (numero,resumoproblema,cliente) values ('AT-9','FECHAMENTO DE CONTRATO',"
                      "'ANTIGO')")},
      QStringLiteral("from atendcli where cliente"), [&] {
        CriaContratoCliente(sessao, QStringLiteral("FECHAMENTO DE CONTRATO"), QString(), QStringLiteral("0"), QString(),
                            QString());
      });
  EXPECT_TRUE(esperou);
  EXPECT_EQ(e.A.linhas("select numero from atendcli"), QStringList{"AT-9"});
}

// The time clock prepares a punch while another workstation builds the same
// employee's sheet and is storing his day: the punch's workstation waits for
// that day's row and takes it, so the day has one row (a second one doubled the
// planned hours of the sheet and held the punch apart from the planned times).
TEST_F(DireitosFormTest, DiaDoPontoMontadoEmDuasEstacoesTemUmaLinha) {
  kvtest::DuasEstacoes e(p_.amb);
  p_.executa(
      "insert into vendedor (apelido,RegistraPontoEletronico,SegEntradaturnoum,SegSaidaturnoum) values "
      "('PONTO','S','08:00','12:00')");
  const bool esperou = e.B.seguraAteOutraEsperar(
      {QStringLiteral("insert into ponto (usuario,data,entradaprevistaturnoum,saidaprevistaturnoum) values "
                      "('PONTO','2024-06-10','08:00','12:00')")},
      QStringLiteral("from ponto where usuario"), [&] {
        RegistraPontoEletronico(e.A.Rede.get(), QStringLiteral("PONTO"), QString(), QStringLiteral("10/06/2024"),
                                QStringLiteral("11/06/2024"));
      });
  EXPECT_TRUE(esperou);
  EXPECT_EQ(e.A.linhas("select date_format(data,'%Y-%m-%d'),count(*),max(saidaprevistaturnoum) from ponto where "
                       "usuario='PONTO' group by data order by data"),
            (QStringList{"2024-06-10|1|12:00:00", "2024-06-11|1|"}));
}

// A day the server refuses to store leaves the period's days as they were,
// the days stored before it in the same run included, and the user is told.
TEST_F(DireitosFormTest, DiasDoPontoQueOServidorRecusaNadaGravam) {
  p_.executa(
      "insert into vendedor (apelido,RegistraPontoEletronico,SegEntradaturnoum,SegSaidaturnoum) values "
      "('PONTO','S','08:00','12:00')");
  p_.roteiro.limpa();
  kv::teste::defineFalhaLancamento([](const QString& Sql) {
    return Sql.startsWith(QLatin1String("insert into ponto")) && Sql.contains(QLatin1String("2024-06-11")) ? 1366 : 0;
  });
  RegistraPontoEletronico(SessaoDoPrograma().Rede, QStringLiteral("PONTO"), QString(), QStringLiteral("10/06/2024"),
                          QStringLiteral("11/06/2024"));
  kv::teste::defineFalhaLancamento({});
  EXPECT_EQ(p_.valor("select count(*) from ponto where usuario='PONTO'"), "0");
  ASSERT_EQ(p_.roteiro.mensagens().size(), 1u);
  EXPECT_TRUE(p_.roteiro.ultima().texto.startsWith(
      QStringLiteral("PONTO, os dias do ponto de 10/06/2024 a 11/06/2024 não foram gravados, nada foi alterado: ")))
      << p_.roteiro.ultima().texto.toStdString();
}

// Two workstations open a contract at the same moment: the one that comes while
// the other is storing its contract waits for it and takes the next number, and
// a customer who got a contract meanwhile gets no second one.
TEST_F(DireitosFormTest, ContratosDeDuasEstacoesTomamNumerosDiferentes) {
  kvtest::DuasEstacoes e(p_.amb);
  p_.executa("insert into clicont (cliente,numerocontrato) values ('VELHO','0007/25')");
  const QDate hoje(2027, 1, 2);
  QString numeroB;
  std::thread b;
  {
    // a0 is about to store its contract when 12 opens one for another customer.
    kvtest::AntesDoComando antes([](const QString& Sql) { return Sql.startsWith(QLatin1String("insert into clicont")); },
                                 [&] {
                                   b = std::thread([&] {
                                     numeroB = InsereContratoCliente(e.B.Rede.get(), QStringLiteral("LOJA"),
                                                                     QStringLiteral("BETA"), QString(), hoje, false);
                                   });
                                   std::this_thread::sleep_for(std::chrono::milliseconds(400));
                                 });
    EXPECT_EQ(InsereContratoCliente(e.A.Rede.get(), QStringLiteral("LOJA"), QStringLiteral("ALFA"), QStringLiteral("ANA"),
                                    hoje, true),
              "0008/27");
    EXPECT_TRUE(antes.disparou());
    b.join();
  }
  EXPECT_EQ(numeroB, "0009/27");
  EXPECT_EQ(e.A.linhas("select cliente,numerocontrato,vendedor,date_format(clientedesde,'%Y-%m-%d'),status from "
                       "clicont where cliente<>'VELHO' order by numerocontrato"),
            QStringList({"ALFA|0008/27|ANA|2027-01-02|FECHAMENTO", "BETA|0009/27|||FECHAMENTO"}));
  // Stored meanwhile at the other workstation: no second contract for ALFA.
  EXPECT_TRUE(InsereContratoCliente(e.B.Rede.get(), QStringLiteral("LOJA"), QStringLiteral("ALFA"), QString(), hoje,
                                    false)
                  .isEmpty());
  EXPECT_EQ(e.A.valor("select count(*) from clicont where cliente='ALFA'"), "1");
}

// Opening the assistant after the login switches its timers on and starts the
// workstation's alert list anew; it opens once a run.
TEST_F(DireitosFormTest, AssistenteAbreComSeusTemporizadoresEAlertasLimpos) {
  kvtest::GuardaGlobal opcoes(Variaveis->ListaConfigLocal);
  Variaveis->ListaConfigLocal << QStringLiteral("quastroativo");
  int aberturas = 0;
  DefineAtivaAssistente([&] { ++aberturas; });
  std::unique_ptr<TKvTempo> proprio;
  if (!KvTempo) proprio = std::make_unique<TKvTempo>();
  KvTempo->TempoAlerta->SetEnabled(false);
  KvTempo->TempoFilme->SetEnabled(false);
  p_.executa("insert into usuario (usuario) values ('OUTRO')");
  p_.executa("insert into atendcli (numero) values ('AT-9')");
  const QString alertas = NomeTabelaMaquina(QStringLiteral("quastroalerta"));
  p_.executa("insert into " + alertas + " (atividade) values ('velha')");

  AtivaAssistente(SessaoDoPrograma());
  EXPECT_EQ(aberturas, 1);
  EXPECT_TRUE(KvTempo->TempoAlerta->Enabled());
  EXPECT_TRUE(KvTempo->TempoFilme->Enabled());
  EXPECT_EQ(p_.valor("select count(*) from " + alertas), "0");
  AtivaAssistente(SessaoDoPrograma());
  EXPECT_EQ(aberturas, 1);
  KvTempo->TempoAlerta->SetEnabled(false);
  KvTempo->TempoFilme->SetEnabled(false);
  DefineAtivaAssistente({});
}

}  // namespace
