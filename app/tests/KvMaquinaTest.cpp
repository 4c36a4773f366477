// The workstation number chooser driven as a user would, against a whole schema.
#include <gtest/gtest.h>

#include <mysql.h>
#include <signal.h>

#include <QProcess>
#include <QThread>

#include "app/KvMaquina.h"
#include "app/KvMaquinaRegras.h"
#include "app/ServicosPartida.h"
#include "app/core/FrmVariaveis.h"
#include "db/KvConnect.h"
#include "db/TravaEstacao.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesGenericas_Maquina.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "platform/gui/KvDialogoGui.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvRelogioTeste.h"
#include "tests/support/KvTestDb.h"

using namespace kv::teste;

namespace {

class MaquinaEscolhaTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    IdentificacaoMicro = QStringLiteral("ABCD123499");
    kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("ANA"));
    kvtest::FixaRelogio(QStringLiteral("10/06/2024 09:00:00"));
  }
  kvtest::Partida p_;
  kvtest::GuardaGlobal numero_{NumeroMaquina}, config_{TabelaConfigMaquina}, opcoes_{TabelaOpcoesMaquina},
      micro_{IdentificacaoMicro};
};

TEST_F(MaquinaEscolhaTest, LetraDigitadaENumeroEscolhidoDefinemAMaquina) {
  p_.executa("delete from venda");
  p_.executa("insert into venda (numero,maquina) values ('VN-1',null),('VN-2',''),('VN-3','c1')");
  // The workstation it comes from has no company: the new one takes the shop's first.
  p_.executa("delete from empresa");
  p_.executa("insert into empresa (id_empresa,descricao) values (2,'FILIAL'),(1,'LOJA')");
  p_.executa("update configgrla0 set empresalocal=null");
  p_.roteiro.janela({comoJanela<TFrmEscolherMaquina>([](TFrmEscolherMaquina* f) {
                       EXPECT_EQ(f->windowTitle(), u" Definir número da máquina.  [ Atualmente = a0 ]");
                       f->CbLetra->setFocus();
                     }),
                     digita(QStringLiteral("B")),
                     comoJanela<TFrmEscolherMaquina>([](TFrmEscolherMaquina* f) { f->CbNumero->setCurrentIndex(3); }),
                     pressiona(QStringLiteral("Executar"))});
  TFrmEscolherMaquina f;
  EXPECT_TRUE(f.Executar(QStringLiteral("a0")));
  EXPECT_EQ(NumeroMaquina, u"b3");
  EXPECT_EQ(TabelaConfigMaquina, u"configgrlb3");
  EXPECT_EQ(p_.valor("select concat(maquina,'|',numeroserie,'|',operador,'|',data) from maquinarede"),
            "b3|ABCD123499|ANA|2024-06-10");
  EXPECT_EQ(p_.valor("select group_concat(numero) from maq"), "b3");
  EXPECT_EQ(p_.valor("select group_concat(numerocaixa) from configgrlb3"), "b3");
  EXPECT_EQ(p_.valor("select group_concat(empresalocal) from configgrlb3"), "LOJA");
  EXPECT_EQ(p_.valor("select group_concat(maquina order by numero) from venda"), "b3,b3,c1");

  // The same number again on this machine updates its row instead of adding one.
  kvtest::FixaRelogio(QStringLiteral("11/06/2024 09:00:00"));
  EXPECT_EQ(AtribuiNumeroMaquina(QStringLiteral("b"), QStringLiteral("3"), [](const QString&) {}),
            ResultadoMaquina::Definido);
  EXPECT_EQ(p_.valor("select group_concat(data) from maquinarede"), "2024-06-11");
}

TEST_F(MaquinaEscolhaTest, SemLetraOuNumeroDeOutraMaquinaNadaMuda) {
  p_.valor("select 1");
  EXPECT_TRUE(MaquinasAtivadas().isEmpty());  // makes maquinarede
  p_.executa("insert into maquinarede (data,numeroserie,maquina,operador) values ('2024-01-02','OUTRA','c1','BETO')");
  p_.roteiro.janela({pressiona(QStringLiteral("Executar")), comoJanela<TFrmEscolherMaquina>([](TFrmEscolherMaquina* f) {
                       EXPECT_EQ(f->DbgGeral->rowCount(), 1);
                       EXPECT_EQ(f->DbgGeral->item(0, 1)->text(), u"02/01/2024");
                       EXPECT_EQ(f->MemoSerial->toPlainText(), u"OUTRA");
                       f->CbLetra->setCurrentIndex(2);
                       f->CbNumero->setCurrentIndex(1);
                     }),
                     pressiona(QStringLiteral("Executar")), pressiona(QStringLiteral("Sair"))});
  p_.roteiro.responde(QStringLiteral("OK"));
  p_.roteiro.responde(QStringLiteral("OK"));
  TFrmEscolherMaquina f;
  EXPECT_TRUE(f.Executar(QString()));
  EXPECT_EQ(f.windowTitle(), u" Definir número da máquina [ Nenhum número atualmente ]");
  EXPECT_EQ(NumeroMaquina, u"a0");
  ASSERT_EQ(p_.roteiro.textos().size(), 2);
  EXPECT_EQ(p_.roteiro.textos()[0], u"ANA, defina primeiro a letra da máquina !!!");
  EXPECT_EQ(p_.roteiro.textos()[1], u"ANA, [c1] já está em uso !!!");
  EXPECT_EQ(p_.valor("select count(*) from maquinarede"), "1");
}

// A number the register refuses is not assigned: told, the workstation keeps
// its number, its tables and its lock (the new number's lock is let go).
TEST_F(MaquinaEscolhaTest, NumeroQueNaoSeRegistrouNaoEhDefinido) {
  MaquinasAtivadas();
  ASSERT_EQ(TravaEstacao(&KvDb->Rede, QStringLiteral("a0")), ResultadoTrava::Obtida);
  const QString maq = p_.valor("select group_concat(numero) from maq");
  // The trigger notes, in the session, whether a0's lock is still held while
  // the registration is tried: let go by then, another program could take it.
  p_.executa(QStringLiteral("create trigger recusamaquina before insert on maquinarede for each row begin set "
                            "@a0travada=coalesce(is_used_lock('%1')=connection_id(),0); signal sqlstate '45000' "
                            "set message_text='recusado'; end")
                 .arg(NomeTravaEstacao(KvDb->Rede.Database(), QStringLiteral("a0"))));
  p_.roteiro.responde(QStringLiteral("OK"));
  EXPECT_EQ(AtribuiNumeroMaquina(QStringLiteral("c"), QStringLiteral("1"), [](const QString&) {}),
            ResultadoMaquina::Falhou);
  p_.executa("drop trigger recusamaquina");
  EXPECT_EQ(p_.roteiro.textos(),
            QStringList{QStringLiteral(
                "ANA, não foi possível registrar a máquina [c1] no banco de dados, o número não foi mudado !!!")});
  EXPECT_EQ(NumeroMaquina, u"a0");
  EXPECT_EQ(TabelaConfigMaquina, u"configgrla0");
  EXPECT_EQ(p_.valor("select group_concat(numero) from maq"), maq);
  const auto trava = [](const char* Numero) {
    return QStringLiteral("coalesce(is_used_lock('%1')=connection_id(),0)")
        .arg(NomeTravaEstacao(KvDb->Rede.Database(), QString::fromLatin1(Numero)));
  };
  TZQuery q(&KvDb->Rede);
  q.SQL.SetText(QStringLiteral("select concat(") + trava("a0") + QStringLiteral(",'|',") + trava("c1") +
                QStringLiteral(",'|',coalesce(@a0travada,'-'))"));
  q.Open();
  EXPECT_EQ(q.Fields(0)->AsString(), u"1|0|1");
  q.Close();
  // Registered at last, c1 takes the lock and a0's is let go.
  p_.roteiro.limpa();
  ASSERT_EQ(AtribuiNumeroMaquina(QStringLiteral("c"), QStringLiteral("1"), [](const QString&) {}),
            ResultadoMaquina::Definido) << qPrintable(p_.roteiro.textos().join(u'|'));
  q.Open();
  EXPECT_EQ(q.Fields(0)->AsString().section(u'|', 0, 1), u"0|1");
  q.Close();
}

TEST_F(MaquinaEscolhaTest, ExcluirUmaMaquinaPergunta) {
  MaquinasAtivadas();
  p_.executa("insert into maquinarede (data,numeroserie,maquina,operador) values ('2024-01-02','OUTRA','c1','BETO')");
  p_.roteiro.janela(
      {pressiona(QStringLiteral("BtExcluir")), pressiona(QStringLiteral("BtExcluir")),
       comoJanela<TFrmEscolherMaquina>([](TFrmEscolherMaquina* f) { EXPECT_EQ(f->DbgGeral->rowCount(), 0); }),
       pressiona(QStringLiteral("BtExcluir")), pressiona(QStringLiteral("Sair"))});
  p_.roteiro.responde(QStringLiteral("NAO"));
  p_.roteiro.responde(QStringLiteral("SIM"));
  p_.roteiro.responde(QStringLiteral("OK"));
  TFrmEscolherMaquina f;
  f.Executar(QStringLiteral("a0"));
  EXPECT_EQ(p_.roteiro.textos()[0], u"ANA, deseja excluir a máquina [c1] ?");
  EXPECT_EQ(p_.roteiro.textos()[2], u"ANA, não existem dados para excluir !!!");
  EXPECT_EQ(p_.valor("select count(*) from maquinarede"), "0");
}

// A second program started on a program folder whose number another running
// program holds answers "Sim" and runs under another number: for this run only.
// The number the folders are known by stays, so the first folder comes back as
// itself at its next start (where its interrupted sale waits).
TEST_F(MaquinaEscolhaTest, SegundoProgramaEscolheOutroNumeroSoParaEstaExecucao) {
  kvtest::GuardaGlobal ibpt{BaixaArquivoIBPTax};
  InstalaServicosPartida(*p_.modulo);  // the program's chooser, as the start installs it
  NumeroMaquina = QStringLiteral("a0");
  DefineNumeroMaquina(*KvDb, NumeroEstacaoDoPrograma(), Variaveis->ConfigBaseLocal);
  ASSERT_EQ(NumeroMaquina, u"a0");
  // The folder's workstation sells for FILIAL, the shop's second company.
  p_.executa("delete from empresa");
  p_.executa("insert into empresa (id_empresa,descricao) values (1,'LOJA'),(2,'FILIAL')");
  p_.executa("update configgrla0 set empresalocal='FILIAL'");
  // The first program: another connection holds a0.
  KvDb->Rede.ExecuteDirect("do release_lock('" + NomeTravaEstacao(KvDb->Rede.Database(), "a0") + "')");
  st_mysql* primeiro = p_.amb.conecta();
  ASSERT_EQ(kvtest::valorSql(primeiro, "select get_lock('" + NomeTravaEstacao(p_.amb.banco(), "a0") + "',0)"), "1");
  p_.roteiro.responde(QStringLiteral("SIM"));
  p_.roteiro.janela({comoJanela<TFrmEscolherMaquina>([](TFrmEscolherMaquina* f) {
                       f->CbLetra->setCurrentIndex(1);
                       f->CbNumero->setCurrentIndex(1);
                     }),
                     pressiona(QStringLiteral("Executar"))});
  EXPECT_TRUE(GaranteEstacaoUnica(&KvDb->Rede, [] { return NumeroMaquina; }));
  DefineEscolhaMaquina({});
  EXPECT_EQ(NumeroMaquina, u"b1");
  ASSERT_EQ(p_.roteiro.textos().size(), 1);
  EXPECT_TRUE(p_.roteiro.textos()[0].contains(u"Deseja escolher outro número de máquina só para esta execução ?"));
  EXPECT_EQ(p_.valor("select group_concat(numerocaixa) from configgrlb1"), "b1");
  // The run-only number sells for the company of the workstation it stands in for.
  EXPECT_EQ(p_.valor("select group_concat(empresalocal) from configgrlb1"), "FILIAL");
  // The folders' next start reads the number they are known by.
  DefineNumeroMaquina(*KvDb, NumeroEstacaoDoPrograma(), Variaveis->ConfigBaseLocal);
  EXPECT_EQ(NumeroMaquina, u"a0");
  EXPECT_EQ(p_.valor("select group_concat(numero) from maq"), "a0");
  mysql_close(primeiro);
}

// A program killed in the middle of a long transaction: its connection holds
// the workstation's number while the server undoes that transaction. The next
// start does not refuse: it waits for the server, with a notice, and takes it.
TEST_F(MaquinaEscolhaTest, TravaDeProgramaMortoNaoDeixaAMaquinaEmUso) {
  NumeroMaquina = QStringLiteral("a0");
  const QString nome = NomeTravaEstacao(KvDb->Rede.Database(), "a0");
  KvDb->Rede.ExecuteDirect("do release_lock('" + nome + "')");
  p_.executa("create table morto (a int) engine=InnoDB");
  QProcess cliente;
  ASSERT_TRUE(kvtest::IniciaClienteSql(cliente, p_.amb.banco()));
  // It takes the number, then writes a great many rows in one transaction and waits.
  cliente.write(("select get_lock('" + nome + "',0); begin; insert into morto select seq from seq_1_to_1000000; "
                 "select 'pronto';\n")
                    .toUtf8());
  QByteArray saida;
  while (!saida.contains("pronto") && cliente.waitForReadyRead(120000)) saida += cliente.readAll();
  ASSERT_TRUE(saida.contains("pronto")) << saida.toStdString();
  ::kill(pid_t(cliente.processId()), SIGKILL);
  cliente.waitForFinished(10000);
  // The server has seen the client go and is undoing its rows: the lock is still held.
  QString dono;
  for (int i = 0; i < 200 && dono != u"Killed"; ++i) {
    dono = p_.valor("select ifnull((select command from information_schema.processlist where id=is_used_lock('" + nome +
                    "')),'-')");
    if (dono != u"Killed") QThread::msleep(10);
  }
  ASSERT_EQ(dono, u"Killed");

  const qsizetype alertas = p_.roteiro.alertas().size();
  EXPECT_TRUE(GaranteEstacaoUnica(&KvDb->Rede, [] { return NumeroMaquina; }));
  EXPECT_TRUE(p_.roteiro.textos().isEmpty()) << qPrintable(p_.roteiro.textos().join(u'\n'));
  const QStringList vistos = p_.roteiro.alertas().mid(alertas);
  EXPECT_TRUE(vistos.value(0).startsWith(u"A máquina [a0] ainda está presa pela conexão de um programa que foi "
                                         "encerrado"))
      << qPrintable(vistos.join(u'\n'));
  EXPECT_EQ(vistos.value(1), QString());  // the notice goes once the number is taken
  EXPECT_EQ(NumeroMaquina, u"a0");
  EXPECT_EQ(PegaValorSql("select is_used_lock('" + nome + "')=connection_id()", &KvDb->Rede), u"1");
  EXPECT_EQ(p_.valor("select count(*) from morto"), u"0");

  // A program that is running keeps the number: refused as before.
  KvDb->Rede.ExecuteDirect("do release_lock('" + nome + "')");
  st_mysql* vivo = p_.amb.conecta();
  ASSERT_EQ(kvtest::valorSql(vivo, "select get_lock('" + nome + "',0)"), "1");
  p_.roteiro.responde(QStringLiteral("OK"));
  EXPECT_FALSE(GaranteEstacaoUnica(&KvDb->Rede, [] { return NumeroMaquina; }));
  EXPECT_TRUE(p_.roteiro.ultima().texto.contains(u"já está aberta em outro programa"));
  mysql_close(vivo);
}

}  // namespace
