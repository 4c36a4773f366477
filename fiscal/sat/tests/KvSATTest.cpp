// The SAT component against the test SAT library, loaded by path as a device
// maker's library is.
#include <gtest/gtest.h>

#include <QDate>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>

#include "fiscal/sat/KvSATDinamico_cdecl.h"
#include "fiscal/sat/dfeCFeR.h"
#include "fiscal/sat/tests/SATTesteComum.h"

namespace {

using kvtest::textoDoArquivoSAT;

// Adds nothing to the common fixture; it only gives these tests a suite name of their own.
class KvSATBiblioteca : public kvtest::AparelhoSATTeste {};

// Runs a call and returns the message of its EKvSATErro, or "(nada)" when it ends normally. Other
// exceptions are not caught and fail the test.
QString mensagemDe(const std::function<void()>& f) {
  try {
    f();
  } catch (const EKvSATErro& e) {
    return e.mensagem();
  }
  return QStringLiteral("(nada)");
}

// xmlsec1 checks the signature of the file against the test authority.
void verificaAssinatura(const QString& arquivo) {
  QProcess p;
  // The tool's error output joins the standard one, so that the failure message below shows why a
  // verification failed.
  p.setProcessChannelMode(QProcess::MergedChannels);
  // The signature refers to the infCFe element by its Id. Without a DTD xmlsec1 does not know that
  // this attribute is an identifier, so it has to be told.
  p.start(QStringLiteral("xmlsec1"), {QStringLiteral("--verify"), QStringLiteral("--id-attr:Id"), QStringLiteral("infCFe"),
                                      QStringLiteral("--trusted-pem"), kvtest::certificadosTeste().ca(), arquivo});
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
}

TEST_F(KvSATBiblioteca, CargaDaBibliotecaPelasFuncoesObrigatoriasEOpcional) {
  // TesteFimAFim is among the functions that must be present, so a library without it fails at
  // initialisation and the component stays uninitialised.
  EXPECT_EQ(mensagemDe([&] { inicializar(KV_SAT_BIBLIOTECA_SEM_FIM_A_FIM); }),
            QStringLiteral("Erro ao carregar a função: TesteFimAFim na Biblioteca: ") + KV_SAT_BIBLIOTECA_SEM_FIM_A_FIM);
  EXPECT_FALSE(sat.Inicializado());

  TKvSAT semArquivo;
  semArquivo.SetNomeDLL(tmp.filePath(QStringLiteral("naoexiste/libsat.so")));
  semArquivo.SetModelo(satDinamico_stdcall);
  EXPECT_EQ(mensagemDe([&] { semArquivo.Inicializar(); }),
            QStringLiteral("Arquivo não encontrado: ") + tmp.filePath(QStringLiteral("naoexiste/libsat.so")));
  // A bare name goes to the system's search, never the current folder.
  TKvSAT soNome;
  soNome.SetNomeDLL(QStringLiteral("libsatteste.so"));
  soNome.SetModelo(satDinamico_cdecl);
  // The current folder is made the one that holds a real SAT library, so that a search there would
  // be noticed. The failure on the first function shows that nothing was loaded from it.
  QDir::setCurrent(QFileInfo(QStringLiteral(KV_SAT_BIBLIOTECA)).path());
  EXPECT_TRUE(mensagemDe([&] { soNome.Inicializar(); }).startsWith(QStringLiteral("Erro ao carregar a função: AssociarAssinatura")));

  // Drops the model used in the failed attempt before another library and calling convention are
  // chosen.
  sat.SetModelo(satNenhum);
  inicializar(KV_SAT_BIBLIOTECA_SEM_ULTIMA, satDinamico_stdcall);
  EXPECT_TRUE(sat.Inicializado());
  EXPECT_EQ(sat.ConsultarSAT().section(QLatin1Char('|'), 1, 2), QStringLiteral("08000|SAT em operação"));
  // This function is looked up only when it is called. A library without it therefore initialises
  // and answers the other commands, and fails here alone.
  EXPECT_EQ(mensagemDe([&] { sat.ConsultarUltimaSessaoFiscal(); }),
            QStringLiteral("Erro ao carregar a função: ConsultarUltimaSessaoFiscal na Biblioteca: ") + KV_SAT_BIBLIOTECA_SEM_ULTIMA);
  EXPECT_FALSE(sat.AguardandoResposta()) << "the command ended although the binding failed";
  // Changing the model would replace the library in use, so it is refused until DesInicializar.
  // Setting the same value again is accepted, as the next call shows.
  EXPECT_EQ(mensagemDe([&] { sat.SetModelo(satDinamico_cdecl); }),
            QStringLiteral("Não é possível mudar o Modelo com o SAT Inicializado"));
  sat.SetModelo(satDinamico_stdcall);  // the same value: nothing
  sat.DesInicializar();
  EXPECT_EQ(mensagemDe([&] { sat.ConsultarSAT(); }), QStringLiteral("KvSAT não foi inicializado corretamente"));
  // The layout version read from the device when none is configured.
  sat.Config.infCFe_versaoDadosEnt = 0;
  sat.Inicializar();
  // The 0 set above means no version is configured. Initialising then asks the device, which tells
  // 0.08, so a minimum of 0.09 is refused just below.
  EXPECT_DOUBLE_EQ(sat.Config.infCFe_versaoDadosEnt, 0.08);
  EXPECT_EQ(mensagemDe([&] { sat.VerificarVersaoSAT(0.09); }), QStringLiteral("VerificarVersaoSAT: SAT não suporta a versão [0,09]"));
}

// The layout version the device tells becomes the version each sale is written with
// when none is configured: one written as the devices do reads, one that is no plain
// number ("1e5" was read as 100000, passing every minimum) is refused.
TEST_F(KvSATBiblioteca, VersaoDoLayoutDoAparelho) {
  inicializar(KV_SAT_BIBLIOTECA);
  struct Caso {
    const char* versao;
    double lida;  // 0: refused
  };
  // Leading zeros, a decimal comma and surrounding blanks are accepted. Exponents, signs,
  // hexadecimal, a second point, "inf" and an empty text are not. 0.07 equals the minimum asked
  // for and still passes.
  for (const Caso k : {Caso{"0.07", 0.07}, Caso{"00.08", 0.08}, Caso{"0,08", 0.08}, Caso{" 0.08 ", 0.08},
                       Caso{"1e5", 0}, Caso{"8E-2", 0}, Caso{"inf", 0}, Caso{"+0.08", 0}, Caso{"0.08.1", 0},
                       Caso{"0x1", 0}, Caso{"", 0}}) {
    SCOPED_TRACE(k.versao);
    // The library stays initialised through the loop, so each check has to ask the device again
    // and cannot rest on an earlier answer.
    kvsatteste::DefinirNoEstado(aparelho, QStringLiteral("versaoLayout"), QString::fromLatin1(k.versao));
    if (k.lida > 0)
      EXPECT_DOUBLE_EQ(sat.VerificarVersaoSAT(0.07), k.lida);
    else
      EXPECT_EQ(mensagemDe([&] { sat.VerificarVersaoSAT(0.07); }),
                QStringLiteral("VerificarVersaoSAT: Falha ao ler versão do SAT"));
  }
}

// Follows one sale through its whole life: authorised, saved, read back, cancelled, then refused
// in the ways a device can refuse. The steps share the device's numbering and its last sale, so
// moving one changes what the later ones expect.
TEST_F(KvSATBiblioteca, VendaAutorizadaSalvaLidaDeVoltaEAssinadaDepoisCancelada) {
  inicializar(KV_SAT_BIBLIOTECA);
  // These options decide the folder that is expected below: the issuer's CNPJ, then the year, then
  // the month.
  auto& arq = sat.ConfigArquivos;
  arq.SalvarCFe = arq.SalvarCFeCanc = arq.SalvarEnvio = true;
  arq.SepararPorCNPJ = true;
  arq.SepararPorAno = true;
  arq.SetSepararPorMes(true);
  prepararVenda();

  const QString resposta = sat.EnviarDadosVenda();
  ASSERT_EQ(sat.Resposta.codigoDeRetorno, 6000) << resposta.toStdString();
  EXPECT_EQ(sat.Resposta.numeroSessao, sat.NumeroSessao());
  EXPECT_EQ(sat.Resposta.mensagemRetorno, QStringLiteral("Emitido com sucesso + conteúdo notas."));
  const QString chave = sat.CFe.infCFe.Id;
  ASSERT_EQ(chave.size(), 44);
  EXPECT_EQ(sat.CFe.Ide.nCFe, 1);
  EXPECT_DOUBLE_EQ(double(sat.CFe.Total.vCFe), 25.0);
  EXPECT_DOUBLE_EQ(double(sat.CFe.Pagto.vTroco), 5.0);
  EXPECT_EQ(sat.CFe.Det.Count(), 2);
  EXPECT_FALSE(sat.CFe.signature.SignatureValue.isEmpty());

  // The year and month of the sale's own emission, as its key gives them (the
  // device's clock, not this machine's day, at a month's turn).
  const QString pasta = tmp.filePath(QStringLiteral("Vendas/11222333000181/20%1/%2/")
                                         .arg(chave.mid(2, 2), chave.mid(4, 2)));
  const QString salvo = pasta + QStringLiteral("AD") + chave + QStringLiteral(".xml");
  ASSERT_TRUE(QFile::exists(salvo)) << salvo.toStdString();
  // Read back from the file, the model is the same.
  TCFe relido;
  relido.CarregarXML(textoDoArquivoSAT(salvo));
  EXPECT_EQ(relido.infCFe.Id, chave);
  EXPECT_EQ(relido.Ide.nserieSAT, sat.CFe.Ide.nserieSAT);
  EXPECT_EQ(relido.Ide.assinaturaQRCODE, sat.CFe.Ide.assinaturaQRCODE);
  EXPECT_EQ(relido.Emit.xNome, QStringLiteral("EMPRESA TESTE LTDA"));
  EXPECT_EQ(relido.Det[1]->Prod.xProd, QStringLiteral("PAO DE QUEIJO"));
  EXPECT_DOUBLE_EQ(double(relido.Total.vCFe), 25.0);
  EXPECT_EQ(relido.GerarXML(false).size() > 0, true);
  // Checks the file on disk, so it also shows that saving left the signed content intact.
  verificaAssinatura(salvo);
  // The sale data as sent.
  QDirIterator enviados(tmp.filePath(QStringLiteral("Enviado")), {QStringLiteral("AD*-env.xml")}, QDir::Files,
                        QDirIterator::Subdirectories);
  ASSERT_TRUE(enviados.hasNext());
  EXPECT_TRUE(textoDoArquivoSAT(enviados.next()).startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe>")));

  // Has to run while the sale is still loaded in sat.CFe, from which the cancellation is made.
  sat.CFe2CFeCanc();
  sat.CancelarUltimaVenda();
  ASSERT_EQ(sat.Resposta.codigoDeRetorno, 7000) << sat.RespostaComando.toStdString();
  // The reference to the cancelled sale carries the "CFe" prefix, whereas infCFe.Id holds the 44
  // digits without it.
  EXPECT_EQ(sat.CFeCanc.infCFe.chCanc, QStringLiteral("CFe") + chave);
  EXPECT_EQ(sat.CFeCanc.infCFe.Id.size(), 44);
  EXPECT_DOUBLE_EQ(double(sat.CFeCanc.Total.vCFe), 25.0);
  QDirIterator pedido(tmp.filePath(QStringLiteral("Enviado")), {QStringLiteral("ADC") + chave + QStringLiteral("-env.xml")},
                      QDir::Files, QDirIterator::Subdirectories);
  EXPECT_TRUE(pedido.hasNext()) << "the request is named after the cancelled key";
  // The authorised cancellation is saved under its own key, unlike the request, so the two files
  // bear different numbers.
  QDirIterator cancelados(tmp.filePath(QStringLiteral("Cancelamentos")), {QStringLiteral("ADC") + sat.CFeCanc.infCFe.Id + ".xml"},
                          QDir::Files, QDirIterator::Subdirectories);
  ASSERT_TRUE(cancelados.hasNext());
  verificaAssinatura(cancelados.next());
  // Only once, and only the last one.
  sat.CancelarUltimaVenda();
  EXPECT_EQ(sat.Resposta.codigoDeRetorno, 7007);

  // Past 30 minutes the device refuses the cancellation.
  prepararVenda();
  sat.EnviarDadosVenda();
  ASSERT_EQ(sat.Resposta.codigoDeRetorno, 6000);
  EXPECT_EQ(sat.CFe.Ide.nCFe, 3) << "the cancellation took number 2";
  // Moves the device's clock 1860 seconds on, one minute past the limit of 1800. It is done after
  // the sale, so the sale itself keeps its earlier time.
  kvsatteste::DefinirNoEstado(aparelho, QStringLiteral("deslocamentoSegundos"), 31 * 60);
  sat.CFe2CFeCanc();
  sat.CancelarUltimaVenda();
  EXPECT_EQ(sat.Resposta.codigoDeRetorno, 7007);
  EXPECT_EQ(sat.Resposta.mensagemRetorno, QStringLiteral("Tempo limite para cancelamento expirado"));

  // A rejection comes back as an answer with the SEFAZ code.
  int codigoSefaz = 0;
  // The event receives the SEFAZ code, 1226, separately from the device's own return code, 6010.
  sat.OnMensagemSEFAZ = [&](int c, const QString&) { codigoSefaz = c; };
  kvsatteste::DefinirNoEstado(aparelho, QStringLiteral("rejeitar"),
                              QJsonObject{{"codigo", "06010"}, {"codigoSEFAZ", 1226}, {"mensagemSEFAZ", "Rejeição: teste"}});
  prepararVenda();
  sat.EnviarDadosVenda();
  EXPECT_EQ(sat.Resposta.codigoDeRetorno, 6010);
  EXPECT_EQ(codigoSefaz, 1226);
  // The sale sent is no longer in the model after a rejection, so no caller can take it for an
  // authorised one.
  EXPECT_TRUE(sat.CFe.infCFe.Id.isEmpty()) << "nothing authorised is loaded";
}

// Takes a device from its first activation to a changed activation code. Each command depends on
// the state the one before it left, and the log is examined at the end so that it covers all the
// commands that carried a secret.
TEST_F(KvSATBiblioteca, AtivacaoAssociacaoStatusBloqueioLogETrocaDoCodigo) {
  opcoes.ativado = false;
  opcoes.associado = false;
  // The device's state is written again with the changed options before the library is loaded.
  kvsatteste::PrepararDispositivo(opcoes);
  inicializar(KV_SAT_BIBLIOTECA);
  prepararVenda();
  sat.EnviarDadosVenda();
  // A sale before the activation is refused with 6002; the same sale passes once the device is
  // activated and associated.
  EXPECT_EQ(sat.Resposta.codigoDeRetorno, 6002);
  sat.AtivarSAT(1, QStringLiteral("11.222.333/0001-81"), 35);
  EXPECT_EQ(sat.Resposta.codigoDeRetorno, 4000);
  // The two CNPJs are joined in this order, the software house's before the issuer's.
  sat.AssociarAssinatura(opcoes.cnpjSoftwareHouse + opcoes.cnpjEmitente, opcoes.signAC);
  EXPECT_EQ(sat.Resposta.codigoDeRetorno, 13000);
  prepararVenda();
  sat.EnviarDadosVenda();
  EXPECT_EQ(sat.Resposta.codigoDeRetorno, 6000);

  sat.ConsultarStatusOperacional();
  ASSERT_EQ(sat.Resposta.codigoDeRetorno, 10000);
  EXPECT_EQ(sat.Status.NSERIE, QStringLiteral("900004019"));
  // The status names the last document issued, so this has to follow the authorised sale.
  EXPECT_EQ(sat.Status.ULTIMO_CFe, sat.CFe.infCFe.Id);
  EXPECT_EQ(sat.Status.ESTADO_OPERACAO, eoDesbloqueado);
  sat.BloquearSAT();
  EXPECT_EQ(sat.Resposta.codigoDeRetorno, 16000);
  sat.ConsultarStatusOperacional();
  EXPECT_EQ(sat.Status.ESTADO_OPERACAO, eoBloqueioContribuinte);
  sat.EnviarDadosVenda();
  // A blocked device refuses the sale with 6008, and unblocking it answers 17000.
  EXPECT_EQ(sat.Resposta.codigoDeRetorno, 6008);
  sat.DesbloquearSAT();
  EXPECT_EQ(sat.Resposta.codigoDeRetorno, 17000);

  TRede& rede = sat.Rede;
  rede.tipoInter = infWIFI;
  rede.SSID = QStringLiteral("LOJA");
  rede.seg = segWPA2;
  // This pass phrase and the two below are distinct texts, so the search of the log at the end
  // tells which one leaked.
  rede.codigo = QStringLiteral("senhaWifiSecreta");
  rede.tipoLan = lanPPPoE;
  rede.usuario = QStringLiteral("loja");
  rede.senha = QStringLiteral("senhaPppoeSecreta");
  rede.proxy = 1;
  rede.proxy_ip = QStringLiteral("10.0.0.9");
  rede.proxy_porta = 3128;
  rede.proxy_senha = QStringLiteral("senhaProxySecreta");
  sat.ConfigurarInterfaceDeRede();
  EXPECT_EQ(sat.Resposta.codigoDeRetorno, 12000);
  EXPECT_TRUE(kvsatteste::LerEstado(aparelho).value("rede").toString().contains("senhaWifiSecreta"))
      << "the device receives the document whole";

  sat.TrocarCodigoDeAtivacao(QString(), 1, QStringLiteral("novoCodigo9"));
  EXPECT_EQ(sat.Resposta.codigoDeRetorno, 18000);
  sat.ConsultarStatusOperacional();
  EXPECT_EQ(sat.Resposta.codigoDeRetorno, 10001) << "the old code no longer serves";
  // From here on the fixture supplies the new code. Without this the log extraction below would be
  // refused like the status query above.
  codigo = QStringLiteral("novoCodigo9");

  const QString arquivoLog = tmp.filePath(QStringLiteral("log-sat.txt"));
  sat.ExtrairLogs(arquivoLog);
  EXPECT_EQ(sat.Resposta.codigoDeRetorno, 15000);
  EXPECT_TRUE(textoDoArquivoSAT(arquivoLog).contains(QStringLiteral("BloquearSAT sessão")));
  // With a wrong code there is no log to write. The file from the successful extraction must be
  // emptied, or its old lines would pass for the new answer.
  codigo = QStringLiteral("errado99");
  sat.ExtrairLogs(arquivoLog);
  EXPECT_TRUE(QFile::exists(arquivoLog));
  EXPECT_TRUE(textoDoArquivoSAT(arquivoLog).isEmpty()) << "no log: an empty file";
  EXPECT_EQ(mensagemDe([&] { sat.ExtrairLogs(QString()); }), QStringLiteral("Nome para Arquivo de Log não especificado"));

  // Neither the component's log nor its file holds a code or a pass phrase.
  const QString tudo = linhasLog.join(QLatin1Char('\n')) + textoDoArquivoSAT(sat.ArqLOG);
  EXPECT_TRUE(tudo.contains(QStringLiteral("Comando: TrocarCodigoDeAtivacao(***, 1, *** )")));
  EXPECT_TRUE(tudo.contains(QStringLiteral("Comando: ConfigurarInterfaceDeRede(")));
  // Both activation codes and all three pass phrases are searched, in the lines given to the event
  // and in the log file.
  for (const char* segredo : {"12345678", "novoCodigo9", "senhaWifiSecreta", "senhaPppoeSecreta", "senhaProxySecreta"})
    EXPECT_FALSE(tudo.contains(QString::fromLatin1(segredo))) << segredo;
}

// An answer can bear the number of another session. With validation on, the component asks the
// device for the session it sent and takes that result, so a sale is neither lost nor sent a
// second time.
TEST_F(KvSATBiblioteca, SessaoTrocadaRecuperadaPelaConsultaESegundaTrocaFalha) {
  inicializar(KV_SAT_BIBLIOTECA);
  sat.ConfigArquivos.SalvarCFe = true;
  // Not validated: only logged.
  kvsatteste::DefinirNoEstado(aparelho, QStringLiteral("sessaoErrada"), 1);
  sat.ConsultarSAT();
  // The wrong number is the one sent plus one: 101 for a session 100.
  EXPECT_EQ(sat.Resposta.numeroSessao, sat.NumeroSessao() + 1);
  EXPECT_TRUE(linhasLog.last().startsWith(QStringLiteral("   ERRO: Sessao retornada pelo SAT")));

  sat.ValidarNumeroSessaoResposta = true;
  kvsatteste::DefinirNoEstado(aparelho, QStringLiteral("sessaoErrada"), 1);
  prepararVenda();
  const QString primeira = sat.EnviarDadosVenda();
  // The returned text is still the first answer, with the wrong number, while sat.Resposta already
  // holds the recovered one. A caller should therefore read the result from sat.Resposta.
  EXPECT_TRUE(primeira.startsWith(QString::number(sat.Resposta.numeroSessao + 1)))
      << "the caller gets the first answer text";
  EXPECT_EQ(sat.Resposta.codigoDeRetorno, 6000);
  EXPECT_EQ(sat.CFe.Ide.nCFe, 1) << "one sale, recovered, not sent twice";
  EXPECT_TRUE(linhasLog.filter(QStringLiteral("recuperada com sucesso")).size() == 1);
  EXPECT_TRUE(linhasLog.filter(QStringLiteral("Consultando Sessao")).size() == 1);

  // With two wrong answers the recovering query fails as well. It is not repeated, and the command
  // ends with an error.
  kvsatteste::DefinirNoEstado(aparelho, QStringLiteral("sessaoErrada"), 2);
  EXPECT_TRUE(mensagemDe([&] { sat.ConsultarSAT(); }).contains(QStringLiteral("diferente da enviada")));
  EXPECT_FALSE(sat.AguardandoResposta());
  sat.ConsultarSAT();
  EXPECT_EQ(sat.Resposta.codigoDeRetorno, 8000) << "the next command starts afresh";
}

// Covers what happens around one command: the refusal of a second one during the wait, events that
// answer in place of the library, and the code page in which the answer is read.
TEST_F(KvSATBiblioteca, OcupadoDuranteAEsperaEventosERespostaEm1252) {
  inicializar(KV_SAT_BIBLIOTECA);
  QString recusa;
  int mudancas = 0;
  sat.OnAguardandoRespostaChange = [&] {
    ++mudancas;
    // The event comes when the wait starts and again when it ends, hence two changes. Only the
    // first finds the component busy, and the command tried inside it is refused.
    if (sat.AguardandoResposta()) recusa = mensagemDe([&] { sat.ConsultarSAT(); });
  };
  const int antes = sat.NumeroSessao();
  sat.ConsultarSAT();
  // The refused command took no session number of its own: the number in the message is still the
  // current one after the first command ends.
  EXPECT_EQ(recusa, QStringLiteral("SAT ocupado!\r\nAguardando resposta da sessão %1").arg(sat.NumeroSessao()));
  EXPECT_EQ(mudancas, 2);
  EXPECT_NE(antes, -1);
  // Removed because the handler would send another command inside each one that follows, and those
  // count log lines.
  sat.OnAguardandoRespostaChange = nullptr;

  // An event that answers keeps the library out; the first command's log lines.
  linhasLog.clear();
  // The answer starts with the current session number, as a device's would, and is parsed in the
  // same way.
  sat.OnConsultarSAT = [&](QString& r) { r = QString::number(sat.NumeroSessao()) + QStringLiteral("|08000|Do evento|0|sem mensagem"); };
  sat.ConsultarSAT();
  EXPECT_EQ(sat.Resposta.mensagemRetorno, QStringLiteral("Do evento"));
  // Just the command and its answer are logged, in this order.
  ASSERT_EQ(linhasLog.size(), 2);
  EXPECT_EQ(linhasLog[0], QStringLiteral("NumeroSessao: %1 - Comando: ConsultarSAT").arg(sat.NumeroSessao()));
  EXPECT_TRUE(linhasLog[1].startsWith(QStringLiteral("NumeroSessao: %1 - Resposta:%1|08000").arg(sat.NumeroSessao())));
  sat.OnConsultarSAT = [](QString& r) { r.clear(); };
  sat.ConsultarSAT();
  EXPECT_EQ(sat.Resposta.mensagemRetorno, QStringLiteral("SAT em operação")) << "an empty answer lets the library run";

  // A device that writes Windows-1252, read with its code page and without.
  kvsatteste::DefinirNoEstado(aparelho, QStringLiteral("codificacao"), QStringLiteral("1252"));
  sat.Config.PaginaDeCodigo = 1252;
  sat.ConsultarSAT();
  EXPECT_EQ(sat.Resposta.mensagemRetorno, QStringLiteral("SAT em operação"));
  // Read as UTF-8, the single bytes that Windows-1252 uses for "ç" and "ã" are invalid, so the
  // text no longer matches.
  sat.Config.PaginaDeCodigo = 65001;
  sat.ConsultarSAT();
  EXPECT_NE(sat.Resposta.mensagemRetorno, QStringLiteral("SAT em operação"));

  // The end-to-end test of the device signs without numbering.
  kvsatteste::DefinirNoEstado(aparelho, QStringLiteral("codificacao"), QStringLiteral("utf8"));
  prepararVenda();
  sat.TesteFimAFim(sat.CFe.GerarXML(true));
  EXPECT_EQ(sat.Resposta.codigoDeRetorno, 9000);
  // The device's last number is still 0, so the test document did not use up a number of the real
  // sequence.
  EXPECT_EQ(kvsatteste::LerEstado(aparelho).value("ultimoNCFe").toInt(), 0);
}

TEST_F(KvSATBiblioteca, SessaoNaoRespondidaFalhaEOComandoSeguinteAindaRecupera) {
  inicializar(KV_SAT_BIBLIOTECA);
  sat.ValidarNumeroSessaoResposta = true;
  // The first answer names another session; the consultation of the sent one
  // finds nothing (11003, answered for the consultation's own session).
  int enviada = 0;
  sat.OnConsultarSAT = [&](QString& r) {
    // Kept now because the recovering query takes a session number of its own, and the error has
    // to name the lost session, not the query's.
    enviada = sat.NumeroSessao();
    r = QString::number(enviada + 1) + QStringLiteral("|08000|Outra sessao|0|");
  };
  sat.OnConsultarNumeroSessao = [&](const QString&, QString& r) {
    // Here sat.NumeroSessao() is already the query's session, so the answer itself is valid and
    // only its content says that nothing was found.
    r = QString::number(sat.NumeroSessao()) + QStringLiteral("|11003|Sessao nao existe|0|");
  };
  const QString recusa = mensagemDe([&] { sat.ConsultarSAT(); });
  EXPECT_EQ(recusa, QStringLiteral("ERRO: SAT nao respondeu a sessao [%1]").arg(enviada));
  EXPECT_FALSE(sat.AguardandoResposta());

  // The next lost answer gets its own recovery, which this time finds the session.
  sat.OnConsultarNumeroSessao = [&](const QString& consultada, QString& r) {
    // Answers with the number that was asked for, which is what makes the component accept it as
    // the lost answer.
    r = consultada + QStringLiteral("|08000|Recuperada|0|sem mensagem");
  };
  // OnConsultarSAT still gives the wrong session, so the success comes from the recovery alone. It
  // also shows that the failure before it left no mark that would prevent another try.
  EXPECT_EQ(mensagemDe([&] { sat.ConsultarSAT(); }), QStringLiteral("(nada)"));
  EXPECT_EQ(sat.Resposta.mensagemRetorno, QStringLiteral("Recuperada"));
  EXPECT_EQ(linhasLog.filter(QStringLiteral("recuperada com sucesso")).size(), 1);
}

TEST_F(KvSATBiblioteca, TempoDoEnvioRegistradoTambemComRespostaDoEvento) {
  inicializar(KV_SAT_BIBLIOTECA);
  prepararVenda();
  // The event answers the sale, so the library is not called; the processing time must be logged
  // all the same.
  sat.OnEnviarDadosVenda = [&](const QString&, QString& r) {
    r = QString::number(sat.NumeroSessao()) + QStringLiteral("|06001|1999|Recusado pelo evento|0|sem mensagem");
  };
  linhasLog.clear();
  sat.EnviarDadosVenda();
  EXPECT_EQ(sat.Resposta.mensagemRetorno, QStringLiteral("Recusado pelo evento"));
  const QStringList tempo = linhasLog.filter(QStringLiteral("  Tempo de Processamento: "));
  ASSERT_EQ(tempo.size(), 1);
  EXPECT_TRUE(tempo.first().endsWith(QStringLiteral(" segundos")));
  EXPECT_LT(linhasLog.indexOf(QRegularExpression(QStringLiteral("^  Inicio do Envio$"))),
            linhasLog.indexOf(tempo.first()));
}

TEST(KvSATExtrato, ImpressaoRecusadaSemLayoutOuSemDocumento) {
  // Counts the prints asked of it and prints nothing, so the checks made before a layout is called
  // can be seen by themselves.
  struct Layout : TKvSATExtratoClass {
    int impressos = 0;
    void ImprimirExtrato(TCFe*) override { ++impressos; }
    void ImprimirExtratoResumido(TCFe*) override { ++impressos; }
    void ImprimirExtratoCancelamento(TCFe*, TCFeCanc*) override { ++impressos; }
  };
  TKvSAT sat;
  // Neither a layout nor a document is present here, and the missing layout is reported first.
  EXPECT_EQ(mensagemDe([&] { sat.ImprimirExtrato(); }), QStringLiteral("Nenhum componente \"KvSATExtrato\" associado"));
  Layout layout;
  sat.SetExtrato(&layout);
  EXPECT_EQ(layout.KvSAT(), &sat);
  EXPECT_EQ(mensagemDe([&] { sat.ImprimirExtratoResumido(); }), QStringLiteral("Nenhum CFe carregado na memória"));
  EXPECT_EQ(mensagemDe([&] { sat.ImprimirExtratoCancelamento(); }),
            QStringLiteral("Nenhum CFeCanc ou CFe carregado na memória"));
  // No sale is loaded, only the key of a cancellation.
  sat.CFeCanc.infCFe.Id = QStringLiteral("CFe35240111222333000181590000000010000011234560");
  sat.ImprimirExtratoCancelamento();
  EXPECT_EQ(layout.impressos, 1) << "the cancellation's own key is enough";
  {
    Layout outro;
    // The component holds one layout at a time. Setting another clears the old one's link back to
    // it, so the old layout can be destroyed without touching the component.
    sat.SetExtrato(&outro);
    EXPECT_EQ(layout.KvSAT(), nullptr);
  }
  EXPECT_EQ(sat.Extrato(), nullptr) << "a destroyed layout unlinks itself";
}

}  // namespace
