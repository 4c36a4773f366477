// The Integrador exchange and the MF-e binding against the test Integrador, a
// program that answers through the test SAT device.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>

#include "fiscal/sat/KvSATMFe_integrador.h"
#include "fiscal/sat/tests/SATTesteComum.h"

namespace {

using kvtest::textoDoArquivoSAT;

// Runs the test Integrador as a separate process that shares the Input and Output folders with the
// component under test. The process also works on the test device's folder, so a test steers it by
// writing files there.
class KvIntegradorTeste : public kvtest::AparelhoSATTeste {
protected:
  QProcess programa;
  TKvIntegrador integrador;
  QString entrada, saida;
  QStringList linhasIntegrador;
  qint64 relogioFalso = 0;

  void SetUp() override {
    AparelhoSATTeste::SetUp();
    entrada = tmp.filePath(QStringLiteral("Integrador/Input"));
    saida = tmp.filePath(QStringLiteral("Integrador/Output"));
    // Both folders exist before the program starts, because it receives their paths as arguments.
    QDir().mkpath(entrada);
    QDir().mkpath(saida);
    integrador.SetPastaInput(entrada);
    integrador.SetPastaOutput(saida);
    integrador.OnGravarLog = [this](const QString& l, bool&) { linhasIntegrador << l; };
    programa.start(QStringLiteral(KV_INTEGRADOR_TESTE), {entrada, saida, aparelho, QStringLiteral("120")});
    ASSERT_TRUE(programa.waitForStarted(10000));
  }

  void TearDown() override {
    // The program is asked to end by a file named "parar" in the device's folder. If it has not
    // ended after five seconds it is killed, so that a hung program cannot block the tests that
    // follow.
    QFile parar(aparelho + QStringLiteral("/parar"));
    parar.open(QIODevice::WriteOnly);
    parar.close();
    if (!programa.waitForFinished(5000)) {
      programa.kill();
      programa.waitForFinished(5000);
    }
    // Comes last, when the program no longer works in the device's folder.
    AparelhoSATTeste::TearDown();
  }

  void modo(const char* m) {
    // The mode is a file in the device's folder, replaced whole by Truncate. The QFile closes on
    // return, so the text is on disk before the next exchange starts.
    QFile f(aparelho + QStringLiteral("/integrador_modo"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(m);
  }

  // The exchange on a clock of the test's own: each pause moves it on and sleeps a
  // twentieth of it, so that the test Integrador still runs in between.
  void relogioDoTeste() {
    relogioFalso = QDateTime::currentMSecsSinceEpoch();
    auto& c = integrador.ComandoIntegrador();
    c.Relogio = [this] { return relogioFalso; };
    c.Dormir = [this](int ms) {
      relogioFalso += ms;
      // The sleep is at least 1 ms: a pause of 500 ms sleeps 25, and one of 10 ms would round down
      // to 0 and give the other process no time. A wait of 60 seconds on this clock therefore
      // costs about 3 real ones.
      QThread::msleep(static_cast<unsigned long>(std::max(1, ms / 20)));
    };
  }

  QString enviarConsulta() {
    // Clear comes before the names are set, so that nothing of an earlier request goes out with
    // this one.
    integrador.Clear();
    integrador.NomeComponente = QStringLiteral("MF-e");
    integrador.NomeMetodo = QStringLiteral("ConsultarMFe");
    return integrador.Enviar(true);
  }
};

// Sends the SAT commands through the Integrador instead of a device library, and expects the same
// return codes as the library tests. The order matters: the cancellation needs the sale just
// authorised, and the change of the activation code comes last because the fixture's code is not
// updated here and the device refuses the old one afterwards.
TEST_F(KvIntegradorTeste, ComandosDoSATPeloMFeEOLogSemSegredos) {
  integrador.SetPastaBackup(tmp.filePath(QStringLiteral("backup")));
  sat.SetIntegrador(&integrador);
  sat.SetModelo(mfe_Integrador_XML);
  sat.Inicializar();

  sat.ConsultarSAT();
  EXPECT_EQ(sat.Resposta.codigoDeRetorno, 8000);
  EXPECT_EQ(sat.Resposta.numeroSessao, sat.NumeroSessao()) << "the Integrador carries the SAT's session number";
  prepararVenda();
  sat.EnviarDadosVenda();
  ASSERT_EQ(sat.Resposta.codigoDeRetorno, 6000) << sat.RespostaComando.toStdString();
  EXPECT_EQ(sat.CFe.infCFe.Id.size(), 44);
  // Builds the cancellation from the sale that the answer has just loaded into sat.CFe.
  sat.CFe2CFeCanc();
  sat.CancelarUltimaVenda();
  EXPECT_EQ(sat.Resposta.codigoDeRetorno, 7000);
  sat.ConsultarStatusOperacional();
  EXPECT_EQ(sat.Status.NSERIE, QStringLiteral("900004019"));
  sat.BloquearSAT();
  EXPECT_EQ(sat.Resposta.codigoDeRetorno, 16000);
  sat.DesbloquearSAT();
  EXPECT_EQ(sat.Resposta.codigoDeRetorno, 17000);
  sat.Rede.codigo = QStringLiteral("senhaWifiSecreta");
  sat.ConfigurarInterfaceDeRede();
  EXPECT_EQ(sat.Resposta.codigoDeRetorno, 12000);
  QStringList log;
  sat.ExtrairLogs(log);
  EXPECT_EQ(sat.Resposta.codigoDeRetorno, 15000);
  EXPECT_FALSE(log.filter(QStringLiteral("EnviarDadosVenda")).isEmpty());
  sat.TrocarCodigoDeAtivacao(QString(), 1, QStringLiteral("novoCodigo9"));
  EXPECT_EQ(sat.Resposta.codigoDeRetorno, 18000);

  // The Integrador's lines went to the SAT's log, with the codes masked.
  EXPECT_TRUE(linhasIntegrador.isEmpty());
  // The lines handed to the event and the log file are searched together, since a secret could
  // leak into either one.
  const QString tudo = linhasLog.join(QLatin1Char('\n')) + textoDoArquivoSAT(sat.ArqLOG);
  EXPECT_TRUE(tudo.contains(QStringLiteral("<Metodo Nome=\"ConsultarMFe\"><Parametros><Parametro><Nome>numeroSessao</Nome>")));
  EXPECT_TRUE(tudo.contains(QStringLiteral("<Nome>codigoDeAtivacao</Nome><Valor>***</Valor>")));
  for (const char* segredo : {"12345678", "novoCodigo9", "senhaWifiSecreta"})
    EXPECT_FALSE(tudo.contains(QString::fromLatin1(segredo))) << segredo;
  // The backup copies, which carry the code, are the program user's alone.
  QDirIterator copias(tmp.filePath(QStringLiteral("backup")), QDir::Files, QDirIterator::Subdirectories);
  // Without this the permission check could pass on nothing: with no copy, next() gives an empty
  // path, whose permissions are 0 as well.
  ASSERT_TRUE(copias.hasNext());
  EXPECT_EQ(QFileInfo(copias.next()).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);

  // The binding gives the Integrador its handlers back when it goes.
  sat.DesInicializar();
  // The model can change only after DesInicializar; an initialised component refuses it.
  sat.SetModelo(satNenhum);
  enviarConsulta();
  EXPECT_FALSE(linhasIntegrador.isEmpty());
}

// Files that cannot be written. The backup copies of the request and of its
// answer: the request goes and is answered, and the log names each copy that
// is missing. The request itself:
// nothing is waited for, the failure names the file and why.
TEST_F(KvIntegradorTeste, ArquivoQueNaoPodeSerGravadoEDito) {
  // A plain file stands where a folder is expected. Nothing can be created below it, whatever
  // rights the user running the test has.
  const QString arquivo = tmp.filePath(QStringLiteral("arquivo"));
  {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  integrador.SetPastaBackup(arquivo);
  EXPECT_TRUE(enviarConsulta().contains(QStringLiteral("|08000|SAT em operação")));
  const QStringList copia = linhasIntegrador.filter(QStringLiteral("Cópia da requisição não gravada: não foi possível "
                                                                   "gravar o arquivo ") +
                                                    arquivo + u'/');
  // One line for the request and one for its answer, in that order. The exchange itself succeeded,
  // so a failed backup is only logged.
  ASSERT_EQ(copia.size(), 2) << linhasIntegrador.join(u'\n').toStdString();
  EXPECT_TRUE(copia[0].contains(QStringLiteral("/consultarmfe-")));
  EXPECT_TRUE(copia[1].contains(QStringLiteral("-resposta-")));

  integrador.SetPastaInput(arquivo + QStringLiteral("/Input"));
  try {
    enviarConsulta();
    ADD_FAILURE();
  } catch (const EComandoIntegradorException& e) {
    EXPECT_TRUE(
        e.mensagem().startsWith(QStringLiteral("Erro ao criar o arquivo: ") + arquivo + QStringLiteral("/Input/")))
        << e.mensagem().toStdString();
    // The request is first written under a .tmp name, which is why the failure shows that name and
    // not the final .xml one.
    EXPECT_TRUE(e.mensagem().contains(QStringLiteral(".tmp ("))) << e.mensagem().toStdString();
  }
}

// A TKvIntegrador deleted while a SAT component still refers to it must clear that reference. The
// next command then fails with a message instead of using freed memory.
TEST_F(KvIntegradorTeste, IntegradorDestruidoNaoEUsado) {
  auto* temporario = new TKvIntegrador;
  temporario->SetPastaInput(entrada);
  temporario->SetPastaOutput(saida);
  sat.SetIntegrador(temporario);
  sat.SetModelo(mfe_Integrador_XML);
  sat.Inicializar();
  delete temporario;
  EXPECT_EQ(sat.Integrador(), nullptr);
  try {
    sat.ConsultarSAT();
    ADD_FAILURE();
  } catch (const EKvSATErro& e) {
    EXPECT_EQ(e.mensagem(), QStringLiteral("Componente KvIntegrador não atribuido a KvSAT"));
  }
  // The failed command must also end the wait, otherwise every later one would be refused as busy.
  EXPECT_FALSE(sat.AguardandoResposta());
}

// In this mode the test Integrador leaves the request in the Input folder, so the exchange
// withdraws and rewrites it until the time runs out. The test's own clock keeps both rounds short.
TEST_F(KvIntegradorTeste, ComandoNaoTomadoReescritoACadaCincoSegundosAteOLimite) {
  relogioDoTeste();
  modo("naoPegar");
  for (const int timeout : {10, 60}) {
    SCOPED_TRACE(timeout);
    linhasIntegrador.clear();
    integrador.SetTimeout(timeout);
    const qint64 inicio = relogioFalso;
    try {
      enviarConsulta();
      ADD_FAILURE();
    } catch (const EComandoIntegradorException& e) {
      EXPECT_EQ(e.mensagem(), QStringLiteral("Sem Resposta do Integrador"));
    }
    EXPECT_TRUE(integrador.ErroTimeout());
    // Shorter timeouts are raised to 25 seconds: 10 waits 25, while 60 waits its full 60.
    const double esperado = timeout <= 25 ? 25 : timeout;
    EXPECT_GE((relogioFalso - inicio) / 1000.0, esperado);
    EXPECT_LT((relogioFalso - inicio) / 1000.0, esperado + 1);
    const int reescritas = linhasIntegrador.filter(QStringLiteral("Apagando arquivo não processado")).size();
    // One rewrite for each five seconds: 4 or 5 of them in 25 seconds, 11 or 12 in 60. The last
    // may or may not happen, since it falls due together with the limit.
    EXPECT_GE(reescritas, int(esperado / 5) - 1);
    EXPECT_LE(reescritas, int(esperado / 5));
    EXPECT_TRUE(linhasIntegrador.filter(QStringLiteral("Renomeando arquivo: ")).last().contains(
        QRegularExpression(QStringLiteral("consultarmfe-\\d{14}-\\d+-\\d{6}\\.xml$"))));
    EXPECT_TRUE(QDir(entrada).entryList(QDir::Files).isEmpty()) << "the last copy is taken away";
  }
}

// An answer is taken only when it carries the session that was sent. One for another session stays
// in the Output folder, where its own requester can still find it.
TEST_F(KvIntegradorTeste, RespostaDeOutraSessaoFicaEErroEEVoltaInteiro) {
  relogioDoTeste();
  modo("outraSessao");
  EXPECT_THROW(enviarConsulta(), EComandoIntegradorException);
  const QStringList ficou = QDir(saida).entryList({QStringLiteral("*.xml")}, QDir::Files);
  ASSERT_EQ(ficou.size(), 1);
  // The file name ends with the session number: if 100 was sent, the answer left behind ends in
  // "-101.xml".
  EXPECT_TRUE(ficou.first().endsWith(QStringLiteral("-%1.xml").arg(integrador.NumeroSessao + 1)));

  modo("erro");
  const QString r = enviarConsulta();
  // With code EE the caller receives the whole XML and not only the content of Resposta, so the
  // Erro element reaches it too.
  EXPECT_TRUE(r.startsWith(QStringLiteral("<Integrador>")));
  EXPECT_TRUE(r.contains(QStringLiteral("<Codigo>EE</Codigo>")));
  EXPECT_TRUE(r.contains(QStringLiteral("<Erro>")));
  EXPECT_EQ(integrador.ComandoIntegrador().IntegradorResposta.Codigo, QStringLiteral("EE"));
  // The same list as before also shows that the EE answer, once read, was removed.
  EXPECT_EQ(QDir(saida).entryList({QStringLiteral("*.xml")}, QDir::Files), ficou) << "the other session's answer stays";
}

TEST(KvIntegradorXml, ComandoParametrosVaziosEDadosEmbrulhados) {
  TKvIntegrador i;
  i.NomeComponente = QStringLiteral("MF-e");
  i.NomeMetodo = QStringLiteral("EnviarDadosVenda");
  i.NumeroSessao = 42;
  // An empty value leaves the parameter out of the command altogether, as the expected XML shows.
  i.SetParametro(QStringLiteral("codigoDeAtivacao"), QString());
  // Blanks and line breaks between tags go, while those inside a text stay, as in "1 &amp; 2". The
  // entity is not escaped a second time, because the CDATA section carries the document as it is.
  i.SetParametro(QStringLiteral("dadosVenda"),
                 KvSATMFeEmbrulhar(QStringLiteral("<CFe>\r\n   <infCFe>\n      <ide>  <CNPJ>1 &amp; 2</CNPJ> </ide>\r\n</infCFe></CFe>")));
  i.SetParametro(QStringLiteral("nrDocumento"), QStringLiteral("A&B"));
  // Names match without regard to case, so this replaces "A&B" with "42" and adds no second
  // parameter. The first spelling and position are kept.
  i.SetParametro(QStringLiteral("NRDOCUMENTO"), QStringLiteral("42"));
  EXPECT_EQ(i.GerarXMLComando(),
            QStringLiteral("<Integrador><Identificador><Valor>42</Valor></Identificador><Componente Nome=\"MF-e\">"
                           "<Metodo Nome=\"EnviarDadosVenda\"><Parametros>"
                           "<Parametro><Nome>dadosVenda</Nome><Valor><![CDATA[<CFe><infCFe><ide><CNPJ>1 &amp; 2</CNPJ></ide>"
                           "</infCFe></CFe>]]></Valor></Parametro>"
                           "<Parametro><Nome>nrDocumento</Nome><Valor>42</Valor></Parametro>"
                           "</Parametros></Metodo></Componente></Integrador>"));
  // The second argument replaces the closing "]]>", which lets a caller add text after the
  // document but still inside the CDATA section.
  EXPECT_EQ(KvSATMFeEmbrulhar(QStringLiteral("<config>\n <a>1</a>\n</config>"), QStringLiteral("|||]]>")),
            QStringLiteral("<![CDATA[<config><a>1</a></config>|||]]>"));
  // The flag puts an "H" before the method's name; assigning the field directly, as above, does
  // not.
  i.SetNomeMetodo(QStringLiteral("Consultar"), true);
  EXPECT_EQ(i.NomeMetodo, QStringLiteral("HConsultar"));
  i.NomeMetodo.clear();
  // A request without a method is refused with an exception.
  EXPECT_THROW(i.Enviar(), EIntegradorException);

  TComandoIntegrador c;
  // The text is taken from retorno when there is one, otherwise from Resposta. With neither, the
  // input comes back unchanged, so an unexpected answer is not lost.
  EXPECT_EQ(c.ExtrairRetorno(QStringLiteral("<Integrador><Resposta><retorno>1|08000|x</retorno></Resposta></Integrador>")),
            QStringLiteral("1|08000|x"));
  EXPECT_EQ(c.ExtrairRetorno(QStringLiteral("<Integrador><Resposta>2|x</Resposta></Integrador>")), QStringLiteral("2|x"));
  const QString nada = QStringLiteral("<Integrador><Outro>3</Outro></Integrador>");
  EXPECT_EQ(c.ExtrairRetorno(nada), nada);
}

}  // namespace

namespace {
// An answer of the session padded beyond any answer, lying in the Integrador's
// folder, is not read (it was, whole, and taken as the answer): the wait finds
// none, leaves the file and logs it; an answer of the right size is taken.
TEST(KvIntegradorXml, ArquivoMaiorQueUmaRespostaNaoELido) {
  QTemporaryDir pasta;
  TComandoIntegrador c;
  c.PastaOutput = pasta.path();
  // The pauses between looks at the folder take no time here.
  c.Dormir = [](int) {};
  QStringList log;
  c.Log = [&log](const QString& l) { log << l; };
  const QByteArray resposta = "<Integrador><Identificador><Valor>7</Valor></Identificador><Resposta>ok</Resposta></Integrador>";
  const QString grande = pasta.filePath(QStringLiteral("a-7.xml"));
  {
    QFile f(grande);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The answer is well formed and of the right session. Only the blanks after it push the file
    // over the limit, by exactly the length of the answer, so size alone is the reason to skip it.
    f.write(resposta + QByteArray(TComandoIntegrador::TamanhoMaximoResposta, ' '));
  }
  EXPECT_EQ(c.AguardarResposta(7), QString());
  EXPECT_TRUE(QFileInfo::exists(grande));
  EXPECT_FALSE(log.filter(QStringLiteral("não lido na pasta de respostas: a-7.xml")).isEmpty()) << qPrintable(log.join(u'\n'));
  {
    QFile f(pasta.filePath(QStringLiteral("b-7.xml")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(resposta);
  }
  // The oversized file still lies in the folder with the same session number, so the search has to
  // pass over it and go on to this one.
  EXPECT_EQ(c.AguardarResposta(7), QString::fromLatin1(resposta));
}
}  // namespace
