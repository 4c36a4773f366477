// The SAT window driven headless: its configuration panel read from and written to
// the workstation's file (secrets protected), the menu by the user's rights, and
// the CF-e of a paid sale issued from the till's entry point.
#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "platform/KvIniMemoria.h"
#include "common/gui/KvTema.h"
#include "fiscal/sat/gui/SatCFe.h"
#include "fiscal/sat/gui/SatConFigSerial.h"
#include "fiscal/sat/SatFuncoes.h"
#include "fiscal/sat/tests/SatCaixaTeste.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvRelatorioPintor.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvDireitosTeste.h"

namespace kvtest::sat {
namespace {

class SatTela : public SatCaixa {
protected:
  void SetUp() override {
    SatCaixa::SetUp();
    kvtest::DireitosDoLogado().clear();
  }
  kvtest::GuardaGlobal direitos_{kvtest::DireitosDoLogado()};

  // The windows of the SAT still open.
  static QList<TFormSatCFe*> janelas() {
    QList<TFormSatCFe*> l;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<TFormSatCFe*>(w); f && !f->Liberado() && f->isVisible()) l << f;
    return l;
  }
  // The settings window of a first start, with the ESC/POS extract printer on.
  static TFormSatCFe* configuracaoComEscPos() {
    QFile::remove(ArquivoConfiguracaoSat());
    AbreConfiguracaoSat(QStringLiteral("LOJA"));
    if (janelas().size() != 1) return nullptr;
    janelas()[0]->cbUsarEscPos->click();
    return janelas()[0];
  }
  void fechaTodas() {
    for (TFormSatCFe* f : janelas()) f->Close();
    QApplication::processEvents();
  }
};

TEST_F(SatTela, ConfiguracaoSemArquivoMostraOsPadroesEGravaProtegido) {
  QFile::remove(ArquivoConfiguracaoSat());
  AbreConfiguracaoSat(QStringLiteral("LOJA"));
  ASSERT_EQ(janelas().size(), 1);
  TFormSatCFe* f = janelas()[0];
  EXPECT_TRUE(f->PnConfigurar->isVisible());
  EXPECT_FALSE(f->PnMenuGeral->isVisible());
  EXPECT_EQ(f->cbxModelo->currentText(), u"satNenhum");
  EXPECT_EQ(f->edLog->text(), u"KvSAT.log");
  EXPECT_TRUE(f->edtCodigoAtivacao->text().isEmpty()) << "no activation code is built in";
  EXPECT_EQ(f->edtCodigoAtivacao->echoMode(), QLineEdit::Password);
  EXPECT_EQ(f->cbxAmbiente->currentText(), u"taHomologacao");
  EXPECT_EQ(f->sfeVersaoEnt->text(), u"0.07");
  EXPECT_EQ(f->edtCodUF->text(), u"35");
  EXPECT_EQ(f->edtEmitCNPJ->text(), u"11222333000181");
  EXPECT_TRUE(f->cbUsarFortes->isChecked());
  EXPECT_TRUE(f->seLargura->isEnabled());
  EXPECT_FALSE(f->cbxPorta->isEnabled());
  EXPECT_FALSE(f->gbWiFi->isVisible());

  // ESC/POS chosen, a blank series, a network pass phrase; saved.
  f->cbUsarEscPos->click();
  EXPECT_FALSE(f->seLargura->isEnabled());
  EXPECT_TRUE(f->cbxPorta->isEnabled());
  f->EdtSerieNota->clear();
  f->edRedeSenha->setText(QStringLiteral("segredo-pppoe"));
  f->edtCodigoAtivacao->setText(QStringLiteral("71493826"));
  f->BtGravarConfig->click();
  TKvIniMemoria ini;
  ASSERT_TRUE(ini.LeArquivo(ArquivoConfiguracaoSat()));
  EXPECT_EQ(ini.ReadString(QStringLiteral("LOJA"), QStringLiteral("serienota"), QString()), u"1");
  EXPECT_TRUE(ini.ReadString(QStringLiteral("SAT"), QStringLiteral("CodigoAtivacao"), QString()).startsWith(u"KV2:"));
  EXPECT_TRUE(ini.ReadString(QStringLiteral("Rede"), QStringLiteral("senha"), QString()).startsWith(u"KV2:"));
  EXPECT_FALSE(QString::fromUtf8(bytesDoArquivoSat(ArquivoConfiguracaoSat())).contains(u"segredo-pppoe"));
  EXPECT_FALSE(ini.ReadBool(QStringLiteral("Fortes"), QStringLiteral("UsarFortes"), true));
  // Read back as it was written.
  const ConfiguracaoSat c = LeConfiguracaoSat(QStringLiteral("LOJA"));
  EXPECT_EQ(c.CodigoAtivacao, u"71493826");
  EXPECT_EQ(c.RedeSenha, u"segredo-pppoe");
  fechaTodas();
}

// The layout version typed in "Versão" is read by the shop's number reader: "0.08"
// (as the file writes it) and "0,08" are written and handed to the device as
// 0.08; what is no version ("1e5", "inf", words, nothing) is refused naming the
// field, the file kept as it was, where it was written and sent as 0.07.
TEST_F(SatTela, VersaoDigitadaSoComoDecimal) {
  const struct {
    const char* digitado;
    const char* recusa;  // empty: written as 0.08
  } casos[] = {{"0.08", ""},
               {"0,08", ""},
               {" 0.08 ", ""},
               {"1e5", "não aceita número em notação exponencial, digite todos os algarismos"},
               {"1E-2", "não aceita número em notação exponencial, digite todos os algarismos"},
               {"inf", "não é um número válido"},
               {"nan", "não é um número válido"},
               {"0.0.8", "tem o ponto fora do lugar de milhar, digite como 1.234,56"},
               {"versao 8", "não é um número válido"},
               {"", "está vazio"},
               {"12,5", "aceita no máximo 9,99"}};
  QFile::remove(ArquivoConfiguracaoSat());
  AbreConfiguracaoSat(QStringLiteral("LOJA"));
  ASSERT_EQ(janelas().size(), 1);
  TFormSatCFe* f = janelas()[0];
  for (const auto& c : casos) {
    SCOPED_TRACE(c.digitado);
    // The file holds a version of its own before each attempt.
    {
      TKvIniMemoria ini;
      ini.LeArquivo(ArquivoConfiguracaoSat());
      ini.WriteString(QStringLiteral("SAT"), QStringLiteral("versaoDadosEnt"), QStringLiteral("0.07"));
      ASSERT_TRUE(ini.GravaArquivo(ArquivoConfiguracaoSat()));
    }
    f->sfeVersaoEnt->setFocus();
    f->sfeVersaoEnt->selectAll();
    QTest::keyClick(f->sfeVersaoEnt, Qt::Key_Delete);
    QTest::keyClicks(f->sfeVersaoEnt, QString::fromUtf8(c.digitado));
    p.roteiro.limpa();
    if (*c.recusa) p.roteiro.responde(QStringLiteral("OK"));
    QTest::mouseClick(f->BtGravarConfig, Qt::LeftButton);
    TKvIniMemoria ini;
    ASSERT_TRUE(ini.LeArquivo(ArquivoConfiguracaoSat()));
    const QString gravado = ini.ReadString(QStringLiteral("SAT"), QStringLiteral("versaoDadosEnt"), QString());
    if (!*c.recusa) {
      EXPECT_EQ(p.roteiro.textos(), QStringList());
      EXPECT_EQ(gravado, u"0.08");
      f->AplicarConfiguracao();
      EXPECT_DOUBLE_EQ(f->KvSAT1.Config.infCFe_versaoDadosEnt, 0.08);
    } else {
      EXPECT_EQ(p.roteiro.textos(),
                QStringList{"ana, o campo [Versão] " + QString::fromUtf8(c.recusa) + " !!!"});
      EXPECT_EQ(gravado, u"0.07");
      EXPECT_TRUE(f->sfeVersaoEnt->hasFocus());
      EXPECT_THROW(f->AplicarConfiguracao(), EKvSATErro);
    }
  }
  fechaTodas();
}

// The layout version as the settings file holds it, through every reader: the
// file's "0.07" (or a "0,07" written by hand) is shown "0.07" and sent as 0.07;
// a value that is no version stops the sale's CF-e with the field named, nothing
// sent to the device, where it was sent as 0.07.
TEST_F(SatTela, VersaoDoArquivoLidaPeloMesmoLeitor) {
  const struct {
    const char* arquivo;
    bool valida;
  } casos[] = {{"0.07", true}, {"0,07", true}, {"abc", false}, {"", false}, {"1e5", false}, {"inf", false}};
  int n = 20;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.arquivo);
    {
      TKvIniMemoria ini;
      ini.LeArquivo(ArquivoConfiguracaoSat());
      ini.WriteString(QStringLiteral("SAT"), QStringLiteral("versaoDadosEnt"), QString::fromUtf8(c.arquivo));
      ASSERT_TRUE(ini.GravaArquivo(ArquivoConfiguracaoSat()));
    }
    const ConfiguracaoSat lida = LeConfiguracaoSat(QStringLiteral("LOJA"));
    EXPECT_EQ(RecusaVersaoDadosEnt(QStringLiteral("ana"), lida.VersaoDadosEnt).isEmpty(), c.valida);
    const QString numero = venda(++n);
    p.roteiro.limpa();
    if (!c.valida) p.roteiro.responde(QStringLiteral("OK"));
    EmiteCFeVenda(QStringLiteral("LOJA"), numero, QString());
    QApplication::processEvents();
    if (c.valida) {
      EXPECT_DOUBLE_EQ(lida.VersaoDadosEntNumero(), 0.07);
      EXPECT_TRUE(cfe(numero, QStringLiteral("xmlvenda")).contains(u"versaoDadosEnt=\"0.07\""))
          << cfe(numero, QStringLiteral("xmlvenda")).left(200).toStdString();
      AbreConfiguracaoSat(QStringLiteral("LOJA"));
      ASSERT_FALSE(janelas().isEmpty());
      EXPECT_EQ(janelas().last()->sfeVersaoEnt->text(), u"0.07");
    } else {
      EXPECT_THROW(lida.VersaoDadosEntNumero(), EKvSATErro);
      EXPECT_TRUE(p.roteiro.textos().join(u'|').contains(u"O campo [Versão] da configuração do SAT"))
          << p.roteiro.textos().join(u'|').toStdString();
      EXPECT_EQ(cfe(numero, QStringLiteral("xmlvenda")), QString());
    }
    fechaTodas();
  }
}

TEST_F(SatTela, MenuPelosDireitosDoUsuario) {
  kvtest::DireitosDoLogado() << QStringLiteral("cfesatreimprimir") << QStringLiteral("cfesatconfigurar");
  AbreMenuSat(QStringLiteral("LOJA"));
  ASSERT_EQ(janelas().size(), 1);
  TFormSatCFe* f = janelas()[0];
  EXPECT_TRUE(f->PnMenuGeral->isVisible());
  EXPECT_FALSE(f->btnBloquearSat->isEnabled());
  EXPECT_TRUE(f->btnReimpressao->isEnabled());
  EXPECT_TRUE(f->btnReimpressaoResumido->isEnabled());
  EXPECT_TRUE(f->btnStatusOperacional->isEnabled());
  f->btnConfigurar->click();
  EXPECT_TRUE(f->PnConfigurar->isVisible());
  EXPECT_FALSE(f->PnMenuGeral->isVisible());
  // The sales menu's button does not open a second window.
  AbreConfiguracaoSat(QStringLiteral("LOJA"));
  EXPECT_EQ(janelas().size(), 1);
  fechaTodas();
}

TEST_F(SatTela, VendaPagaPeloCaixaEmiteEFechaAJanela) {
  const QString numero = venda(11);
  EmiteCFeVenda(QStringLiteral("LOJA"), numero, QString());
  QApplication::processEvents();
  EXPECT_TRUE(janelas().isEmpty());
  EXPECT_EQ(cfe(numero, QStringLiteral("CHV_CFE")).size(), 44);
  EXPECT_EQ(kv::escpos::QrCodesDoTrabalho(bytesDoArquivoSat(extrato)).size(), 1);
}

TEST_F(SatTela, RejeicaoFechaAJanelaEConstrucaoParadaADeixaAbertaComOLog) {
  // A rejection is told and ends the work: the window closes, the sale data stay
  // for a later attempt.
  const QString numero = venda(12);
  QJsonObject rejeitar;
  rejeitar.insert(QStringLiteral("codigoSEFAZ"), 1999);
  rejeitar.insert(QStringLiteral("mensagemSEFAZ"), QStringLiteral("Rejeição"));
  kvsatteste::DefinirNoEstado(aparelho, QStringLiteral("rejeitar"), rejeitar);
  p.roteiro.responde(QStringLiteral("OK"));
  EmiteCFeVenda(QStringLiteral("LOJA"), numero, QString());
  QApplication::processEvents();
  EXPECT_TRUE(p.roteiro.textos().value(0).contains(QStringLiteral("não foi possível inicializar o SAT")));
  EXPECT_TRUE(janelas().isEmpty());
  EXPECT_FALSE(cfe(numero, QStringLiteral("xmlvenda")).isEmpty());

  // A building stopped by the product register keeps the work window with its log.
  const QString outra = venda(13);
  p.executa("update estoque set ncm='2202100' where codigo='0001'");
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("OK"));
  EmiteCFeVenda(QStringLiteral("LOJA"), outra, QString());
  QApplication::processEvents();
  ASSERT_EQ(janelas().size(), 1);
  TFormSatCFe* f = janelas()[0];
  EXPECT_TRUE(f->pnTrabalhoSat->isVisible());
  EXPECT_TRUE(f->mLog->toPlainText().contains(QStringLiteral("Montando XML")));
  fechaTodas();
  EXPECT_TRUE(janelas().isEmpty());
}

TEST_F(SatTela, FuncoesDoAparelhoRespondem) {
  kvtest::DireitosDoLogado() << QStringLiteral("cfesatbloquear") << QStringLiteral("cfesatdesbloquear")
                           << QStringLiteral("cfesattrocacodigo") << QStringLiteral("cfesatconfigurar")
                           << QStringLiteral("cfesatassociarass") << QStringLiteral("cfesatatualizasoft")
                           << QStringLiteral("cfesatcomcertificado");
  AbreMenuSat(QStringLiteral("LOJA"));
  ASSERT_EQ(janelas().size(), 1);
  TFormSatCFe* f = janelas()[0];
  f->btnStatusOperacional->click();
  const QStringList linhas = p.roteiro.textos().value(0).split(QStringLiteral("\r\n"));
  ASSERT_EQ(linhas.size(), 17) << p.roteiro.textos().value(0).toStdString();
  EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("NSERIE.........: ")));
  EXPECT_EQ(linhas[16], QStringLiteral("ESTADO_OPERACAO: DESBLOQUEADO"));
  // Each command's answer as the device gave it.
  const std::pair<QPushButton*, const char*> comandos[] = {{f->btnBloquearSat, "|16000|"},
                                                           {f->btnDesbloquearSat, "|17000|"},
                                                           {f->btnAtualizacaoSoftware, "|14000|"},
                                                           {f->btnConsultarSat, "|08000|"}};
  for (const auto& [botao, codigo] : comandos) {
    p.roteiro.limpa();
    botao->click();
    EXPECT_TRUE(p.roteiro.textos().value(0).contains(QString::fromLatin1(codigo)))
        << codigo << " " << p.roteiro.textos().value(0).toStdString();
  }
  // The log into a file.
  p.roteiro.limpa();
  f->btnExtrairLogs->click();
  ASSERT_TRUE(f->pnColeta->isVisible());
  const QString arquivo = tmp.filePath(QStringLiteral("sat-extraido.log"));
  f->EdtTextoColeta->setText(arquivo);
  f->ImSigaPanelColeta->click();
  EXPECT_TRUE(QFile::exists(arquivo));
  EXPECT_TRUE(f->PnMenuGeral->isVisible());
  EXPECT_EQ(p.roteiro.textos(), QStringList{QStringLiteral("Arquivo gerado [") + arquivo + u']'});
  // A device that refuses gives no log: told, never as the file generated.
  const QString codigo = f->edtCodigoAtivacao->text();
  f->edtCodigoAtivacao->setText(QStringLiteral("errado99"));
  p.roteiro.limpa();
  f->btnExtrairLogs->click();
  f->EdtTextoColeta->setText(arquivo);
  f->ImSigaPanelColeta->click();
  ASSERT_EQ(p.roteiro.textos().size(), 1) << p.roteiro.textos().join(u'|').toStdString();
  EXPECT_TRUE(p.roteiro.textos()[0].startsWith(QStringLiteral("Problema para extrair o log do SAT, verifique! O "
                                                              "arquivo [") +
                                               arquivo + QStringLiteral("] ficou sem o log.\r\nRetorno: 15001 | ")))
      << p.roteiro.textos()[0].toStdString();
  f->edtCodigoAtivacao->setText(codigo);

  // The certificate: the file chosen in the open dialog goes to the device; its
  // answer shows in the status bar, not in a dialog.
  const QString cer = tmp.filePath(QStringLiteral("certificado.cer"));
  {
    QFile c(cer);
    ASSERT_TRUE(c.open(QIODevice::WriteOnly));
    c.write("-----BEGIN CERTIFICATE-----\nMIIBszCCAVmgAwIBAgIU\n-----END CERTIFICATE-----\n");
  }
  p.roteiro.limpa();
  p.roteiro.respondeDialogo(cer);
  f->btnComunicarCertificado->click();
  EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join(u'|').toStdString();
  ASSERT_FALSE(p.roteiro.dialogos().empty());
  EXPECT_EQ(p.roteiro.dialogos().back().filtro, u"Certificado|*.cer|Arquivo Texto|*.txt");
  EXPECT_EQ(f->KvSAT1.Resposta.codigoDeRetorno, 5000);
  EXPECT_FALSE(p.amb.log().filter(QStringLiteral("certificado.cer")).isEmpty());
  EXPECT_TRUE(f->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // Cancelled: nothing is sent.
  p.roteiro.limpa();
  f->KvSAT1.Resposta.codigoDeRetorno = 0;
  f->btnComunicarCertificado->click();
  EXPECT_EQ(f->KvSAT1.Resposta.codigoDeRetorno, 0);
  // A file larger than any certificate (a backup picked by mistake) is refused
  // naming it and its size, neither read whole, logged nor sent.
  const QString grande = tmp.filePath(QStringLiteral("grande.txt"));
  {
    QFile g(grande);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    ASSERT_TRUE(g.resize(TamanhoMaximoCertificadoSat + 1));
  }
  p.roteiro.limpa();
  p.roteiro.respondeDialogo(grande);
  f->btnComunicarCertificado->click();
  EXPECT_EQ(f->KvSAT1.Resposta.codigoDeRetorno, 0);
  EXPECT_EQ(p.roteiro.textos(),
            QStringList{QStringLiteral("Não foi possível ler o arquivo [%1]: o arquivo [%1] tem 1,1 MB, acima do "
                                       "limite de 1 MB")
                            .arg(grande)});
  for (const QString& linha : p.amb.log()) EXPECT_LT(linha.size(), 4096);  // the file's text logged nowhere

  // The network settings: the document shown in its view and written beside the
  // program, then sent; the passwords go to the device only, masked in the copies.
  p.roteiro.limpa();
  f->rgRedeTipoInter_1->setChecked(true);  // wireless, with its pass phrase
  f->rgRedeTipoLan_1->setChecked(true);    // PPPoE, with its user and password
  f->edRedeCodigo->setText(QStringLiteral("frase-wifi-secreta"));
  f->edRedeSenha->setText(QStringLiteral("senha-rede-secreta"));
  f->btnConfigurarRede->click();
  EXPECT_EQ(f->KvSAT1.Rede.codigo, QStringLiteral("frase-wifi-secreta"));
  EXPECT_EQ(f->KvSAT1.Rede.senha, QStringLiteral("senha-rede-secreta"));
  EXPECT_TRUE(f->mRede->toPlainText().contains(QStringLiteral("<codigo>********</codigo>")))
      << f->mRede->toPlainText().toStdString();
  for (const QString& copia : {f->mRede->toPlainText(),
                               QString::fromUtf8(bytesDoArquivoSat(CaminhoPrograma(QStringLiteral("\\xml\\Rede.xml")))),
                               QString::fromUtf8(bytesDoArquivoSat(CaminhoPrograma(QStringLiteral("\\mRede-temp.xml"))))})
    EXPECT_FALSE(copia.contains(QStringLiteral("secreta"))) << copia.toStdString();
  EXPECT_TRUE(p.roteiro.textos().value(0).startsWith(QStringLiteral("Realizada a função de Configuração de rede")));
  EXPECT_TRUE(f->mRede->toPlainText().contains(QStringLiteral("<config>"))) << f->mRede->toPlainText().toStdString();
  EXPECT_TRUE(f->mRede->isReadOnly());
  EXPECT_TRUE(QString::fromUtf8(bytesDoArquivoSat(CaminhoPrograma(QStringLiteral("\\mRede-temp.xml"))))
                  .contains(QStringLiteral("<config>")));

  // The activation code: a refusal keeps it; 18000 stores the new one, protected.
  f->btnTrocarCodigoAtivacao->click();
  ASSERT_TRUE(f->pnTrocarCodigoSeg->isVisible());
  f->CbTipoCodigoAtvEmg->setCurrentIndex(1);
  f->EdtCodAtvEmg->setText(QStringLiteral("errado"));
  f->EdtCodnovoAtvEmg->setText(QStringLiteral("87654321"));
  p.roteiro.limpa();
  f->imSigaTrocarCodigo->click();
  EXPECT_TRUE(p.roteiro.textos().value(0).startsWith(QStringLiteral("Problema para trocar")));
  EXPECT_EQ(LeConfiguracaoSat(QStringLiteral("LOJA")).CodigoAtivacao, opcoes.codigoAtivacao);
  f->EdtCodAtvEmg->setText(opcoes.codigoAtivacao);
  p.roteiro.limpa();
  f->imSigaTrocarCodigo->click();
  EXPECT_TRUE(p.roteiro.textos().value(0).startsWith(QStringLiteral("Código de Ativação trocado com sucesso!")));
  EXPECT_EQ(LeConfiguracaoSat(QStringLiteral("LOJA")).CodigoAtivacao, u"87654321");
  EXPECT_FALSE(QString::fromUtf8(bytesDoArquivoSat(ArquivoConfiguracaoSat())).contains(u"87654321"));
  fechaTodas();
}

// The session to consult is typed the shop's way ("1.234"); what is no session
// number is told and the device is not asked.
// A status the device refuses (a wrong activation code) is told with its return:
// neither the status read before nor blank network settings it never reported
// take the place of what the panel holds (and the configuration would save).
TEST_F(SatTela, StatusRecusadoPeloAparelhoDizORetornoEGuardaARedeDoPainel) {
  AbreMenuSat(QStringLiteral("LOJA"));
  ASSERT_EQ(janelas().size(), 1);
  TFormSatCFe* f = janelas()[0];
  f->btnStatusOperacional->click();
  ASSERT_EQ(p.roteiro.textos().value(0).split(QStringLiteral("\r\n")).size(), 17);
  f->rgRedeTipoLan_2->setChecked(true);
  const std::pair<QLineEdit*, QString> rede[] = {{f->edRedeIP, QStringLiteral("192.168.10.50")},
                                                 {f->edRedeMask, QStringLiteral("255.255.255.0")},
                                                 {f->edRedeGW, QStringLiteral("192.168.10.1")},
                                                 {f->edRedeDNS1, QStringLiteral("192.168.10.2")},
                                                 {f->edRedeDNS2, QStringLiteral("192.168.10.3")}};
  for (const auto& [campo, valor] : rede) campo->setText(valor);
  f->edtCodigoAtivacao->setText(QStringLiteral("errado99"));
  p.roteiro.limpa();
  f->btnStatusOperacional->click();
  ASSERT_EQ(p.roteiro.textos().size(), 1) << p.roteiro.textos().join(u'|').toStdString();
  EXPECT_TRUE(p.roteiro.textos()[0].startsWith(
      QStringLiteral("Problema para consultar o status operacional do SAT, verifique!\r\nRetorno: 10001 | ")))
      << p.roteiro.textos()[0].toStdString();
  EXPECT_FALSE(p.roteiro.textos()[0].contains(QStringLiteral("ESTADO_OPERACAO")));
  EXPECT_TRUE(f->rgRedeTipoLan_2->isChecked());
  for (const auto& [campo, valor] : rede) EXPECT_EQ(campo->text(), valor) << campo->objectName().toStdString();
}

TEST_F(SatTela, ConsultaDeSessaoLeONumeroDigitado) {
  AbreMenuSat(QStringLiteral("LOJA"));
  ASSERT_EQ(janelas().size(), 1);
  TFormSatCFe* f = janelas()[0];
  QStringList consultadas;
  f->KvSAT1.OnConsultarNumeroSessao = [&](const QString& consultada, QString& r) {
    consultadas << consultada;
    r = consultada + QStringLiteral("|08000|Recuperada|0|sem mensagem");
  };
  for (const char* digitado : {"12,5", "1.234"}) {
    QTest::mouseClick(f->btnConsultarNumeroSessao, Qt::LeftButton);
    ASSERT_TRUE(f->pnColeta->isVisible());
    f->EdtTextoColeta->setFocus();
    f->EdtTextoColeta->selectAll();
    QTest::keyClicks(f->EdtTextoColeta, QString::fromLatin1(digitado));
    p.roteiro.limpa();
    QTest::mouseClick(f->ImSigaPanelColeta, Qt::LeftButton);
    if (consultadas.isEmpty()) {
      EXPECT_EQ(p.roteiro.textos(),
                QStringList{"Informe um número de sessão válido (de 1 a 999999) para a consulta !"});
      QTest::mouseClick(f->ImSaidaPanelColeta, Qt::LeftButton);
    }
  }
  EXPECT_EQ(consultadas, QStringList{"1234"});
  fechaTodas();
}

TEST_F(SatTela, PaineisDoMenuNomeiamOCampoEPropoemAUltimaVenda) {
  kvtest::DireitosDoLogado() << QStringLiteral("cfesatreimprimir") << QStringLiteral("cfesatcancelavenda")
                           << QStringLiteral("cfesattrocacodigo");
  AbreMenuSat(QStringLiteral("LOJA"), QStringLiteral("VN-000123"));
  ASSERT_EQ(janelas().size(), 1);
  TFormSatCFe* f = janelas()[0];
  const struct {
    QPushButton* botao;
    QString titulo, campo, valor;
  } casos[] = {
      {f->btnReimpressao, QStringLiteral("SAT *** EXTRATO COMPLETO **"), QStringLiteral("Número Movimento: "),
       QStringLiteral("VN-000123")},
      {f->btnReimpressaoResumido, QStringLiteral("SAT *** EXTRATO RESUMIDO **"), QStringLiteral("Número Movimento: "),
       QStringLiteral("VN-000123")},
      {f->btnGerarCancelamento, QStringLiteral("SAT *** Cancelar Venda **"), QStringLiteral("Número Movimento: "),
       QStringLiteral("VN-000123")},
      {f->btnExtrairLogs, QStringLiteral("SAT *** Extrair Log **"), QStringLiteral("Número Movimento: "),
       CaminhoPrograma(QStringLiteral("\\SAT.LOG"))},
  };
  for (const auto& c : casos) {
    QTest::mouseClick(c.botao, Qt::LeftButton);
    ASSERT_TRUE(f->pnColeta->isVisible()) << c.titulo.toStdString();
    EXPECT_EQ(f->LbTextoGeral->text(), c.titulo);
    EXPECT_EQ(f->LbTextoColeta->text(), c.campo);
    EXPECT_EQ(f->EdtTextoColeta->text(), c.valor);
    QTest::mouseClick(f->ImSaidaPanelColeta, Qt::LeftButton);
    EXPECT_TRUE(f->PnMenuGeral->isVisible());
  }
  QTest::mouseClick(f->btnConsultarNumeroSessao, Qt::LeftButton);
  EXPECT_EQ(f->LbTextoColeta->text(), QStringLiteral("Número sessão: "));
  QTest::mouseClick(f->ImSaidaPanelColeta, Qt::LeftButton);

  // The kind of code names the field; the blank kind closes the fields and says why.
  QTest::mouseClick(f->btnTrocarCodigoAtivacao, Qt::LeftButton);
  ASSERT_TRUE(f->pnTrocarCodigoSeg->isVisible());
  EXPECT_TRUE(p.roteiro.textos().isEmpty()) << "opening the panel asks nothing";
  QTest::keyClick(f->CbTipoCodigoAtvEmg, Qt::Key_Down);
  QTest::keyClick(f->CbTipoCodigoAtvEmg, Qt::Key_Down);
  EXPECT_EQ(f->LbTipoDeCodAtvEmg->text(), QStringLiteral("Código de Emergência:"));
  QTest::keyClick(f->CbTipoCodigoAtvEmg, Qt::Key_Up);
  EXPECT_EQ(f->LbTipoDeCodAtvEmg->text(), QStringLiteral("Código de Ativação:"));
  EXPECT_TRUE(f->EdtCodAtvEmg->isEnabled());
  QTest::keyClick(f->CbTipoCodigoAtvEmg, Qt::Key_Up);
  EXPECT_EQ(p.roteiro.textos().value(0), QStringLiteral("Escolha um tipo de código para continuar!"));
  EXPECT_FALSE(f->EdtCodAtvEmg->isEnabled());
  EXPECT_FALSE(f->EdtCodnovoAtvEmg->isEnabled());
  QTest::mouseClick(f->imSaidaTrocarCodigo, Qt::LeftButton);

  // The export's period: a click on its caption opens the calendar for the field.
  QTest::mouseClick(f->btnContingencia, Qt::LeftButton);
  ASSERT_TRUE(f->PnContingencia->isVisible());
  EXPECT_EQ(f->EmissaoFim->inputMask(), QStringLiteral("99/99/9999 99:99;_"));
  p.roteiro.janela(kv::teste::pressiona(QStringLiteral("BtOk")));
  QTest::mouseClick(f->LbEmissaoFim, Qt::LeftButton);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}")).match(f->EmissaoFim->text()).hasMatch())
      << f->EmissaoFim->text().toStdString();
  EXPECT_TRUE(f->PnContingencia->isVisible());
  // A start with a blank inside its day ("5_/01/2000", the month typed after one
  // digit) is refused naming it, never exported from the 5th.
  f->EmissaoInicio->setFocus();
  f->EmissaoInicio->clear();
  QTest::keyClicks(f->EmissaoInicio, QStringLiteral("5"));
  f->EmissaoInicio->setCursorPosition(3);
  QTest::keyClicks(f->EmissaoInicio, QStringLiteral("0120000000"));
  ASSERT_TRUE(f->EmissaoInicio->displayText().startsWith(QStringLiteral("5_/01/2000")))
      << f->EmissaoInicio->displayText().toStdString();
  f->EmissaoFim->setText(QStringLiteral("31/12/2099 23:59"));
  p.roteiro.limpa();
  QTest::mouseClick(f->ImgContigenciaGerar, Qt::LeftButton);
  EXPECT_TRUE(p.roteiro.textos().value(0).endsWith(QStringLiteral(", a data inicial do período não é válida, verifique!")))
      << p.roteiro.textos().join(u'|').toStdString();
  fechaTodas();
}

// The serial settings of the ESC/POS extract printer: the dialog shows the
// printer's line over the theme's gradient; the handshaking and the two flow
// boxes follow each other; cancelled, the printer keeps its settings; confirmed,
// it takes the dialog's.
TEST_F(SatTela, PortaSerialDaImpressoraDoExtrato) {
  using kv::teste::comoJanela;
  using kv::teste::pressiona;
  TFormSatCFe* f = configuracaoComEscPos();
  ASSERT_NE(f, nullptr);
  f->DevicePosPrinter.SetParamsString(QStringLiteral("BAUD=9600 DATA=8 PARITY=N STOP=1 HANDSHAKE=0"));
  const QString antes = f->DevicePosPrinter.ParamsString();
  using D = DispositivoSerialSat;
  p.roteiro.janela({comoJanela<TformSatConFigSerial>([](TformSatConFigSerial* d) {
                      EXPECT_EQ(d->cmbBaudRate->currentText(), QStringLiteral("9600"));
                      EXPECT_EQ(d->cmbDataBits->currentText(), QStringLiteral("8"));
                      EXPECT_EQ(d->cmbParity->currentText(), QStringLiteral("None"));
                      EXPECT_EQ(d->cmbStopBits->currentText(), QStringLiteral("1"));
                      ASSERT_NE(d->ImKelvor->pixmap().cacheKey(), QPixmap().cacheKey());
                      EXPECT_EQ(d->ImKelvor->pixmap().toImage(), Tema().DegradeePadrao.toImage());
                      struct Caso {
                        int escolha;
                        bool duro, suave;
                      };
                      for (const Caso& c : {Caso{D::hsRTS_CTS, true, false}, Caso{D::hsXON_XOFF, false, true},
                                            Caso{D::hsNenhum, false, false}}) {
                        d->cmbHandShaking->setCurrentIndex(c.escolha);
                        EXPECT_EQ(d->chHardFlow->isChecked(), c.duro) << c.escolha;
                        EXPECT_EQ(d->chSoftFlow->isChecked(), c.suave) << c.escolha;
                      }
                      // Ticking a flow box picks its handshaking; the other box is cleared.
                      kvtest::clica(d->chHardFlow);
                      EXPECT_EQ(d->cmbHandShaking->currentIndex(), D::hsRTS_CTS);
                      kvtest::clica(d->chSoftFlow);
                      EXPECT_EQ(d->cmbHandShaking->currentIndex(), D::hsXON_XOFF);
                      EXPECT_FALSE(d->chHardFlow->isChecked());
                      kvtest::clica(d->chSoftFlow);
                      EXPECT_EQ(d->cmbHandShaking->currentIndex(), D::hsNenhum);
                      d->cmbBaudRate->setCurrentText(QStringLiteral("19200"));
                    }),
                    pressiona(QStringLiteral("BitBtn2"))});
  QTest::mouseClick(f->btSerial, Qt::LeftButton);
  EXPECT_EQ(f->DevicePosPrinter.ParamsString(), antes);

  p.roteiro.janela({comoJanela<TformSatConFigSerial>([](TformSatConFigSerial* d) {
                      d->cmbHandShaking->setCurrentIndex(D::hsRTS_CTS);
                      d->cmbBaudRate->setCurrentText(QStringLiteral("19200"));
                    }),
                    pressiona(QStringLiteral("BitBtn1"))});
  QTest::mouseClick(f->btSerial, Qt::LeftButton);
  EXPECT_EQ(f->DevicePosPrinter.Baud, 19200);
  EXPECT_EQ(f->DevicePosPrinter.HandShake, D::hsRTS_CTS);
  EXPECT_TRUE(f->DevicePosPrinter.HardFlow);
  EXPECT_FALSE(f->DevicePosPrinter.SoftFlow);
  fechaTodas();
}

// A baud rate typed with the shop's thousands point is that many bits per second.
TEST_F(SatTela, VelocidadeDaPortaComPontoDeMilhar) {
  using kv::teste::comoJanela;
  using kv::teste::pressiona;
  TFormSatCFe* f = configuracaoComEscPos();
  ASSERT_NE(f, nullptr);
  p.roteiro.janela({comoJanela<TformSatConFigSerial>([](TformSatConFigSerial* d) {
                      d->cmbBaudRate->setCurrentText(QStringLiteral("115.200"));
                    }),
                    pressiona(QStringLiteral("BitBtn1"))});
  QTest::mouseClick(f->btSerial, Qt::LeftButton);
  EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join(u'|').toStdString();
  EXPECT_EQ(f->DevicePosPrinter.Baud, 115200);
  fechaTodas();
}

// A look at the window as a shop sees it (run by hand: KV_SAT_CAPTURAS names the
// folder of the pictures).
TEST_F(SatTela, DISABLED_Capturas) {
  const QString pasta = qEnvironmentVariable("KV_SAT_CAPTURAS");
  if (pasta.isEmpty()) GTEST_SKIP();
  kvtest::DireitosDoLogado() << QStringLiteral("cfesatconfigurar") << QStringLiteral("cfesatreimprimir");
  AbreMenuSat(QStringLiteral("LOJA"));
  TFormSatCFe* f = janelas().value(0);
  ASSERT_TRUE(f);
  QApplication::processEvents();
  f->grab().save(pasta + QStringLiteral("/menu.png"));
  f->btnGerarCancelamento->click();
  QApplication::processEvents();
  f->grab().save(pasta + QStringLiteral("/coleta.png"));
  f->ImSaidaPanelColeta->click();
  f->btnConfigurar->click();
  for (int i = 0; i < f->PageConfigurar->count(); ++i) {
    f->PageConfigurar->setCurrentIndex(i);
    QApplication::processEvents();
    f->grab().save(pasta + QStringLiteral("/config%1.png").arg(i));
  }
  fechaTodas();
  // The extract of a sale on a page, with its bar code and QR code.
  const QString numero = venda(41);
  ASSERT_TRUE(emite(numero));
  TCFe documento;
  documento.CarregarXML(cfe(numero, QStringLiteral("xmlautorizado")));
  kv::rel::ImagemPagina(PaginasExtratoSat(MontaExtratoSat(documento, TipoExtratoSat::Completo)).Lista[0], 203)
      .save(pasta + QStringLiteral("/extrato.png"));
  // On a real display: the screen with the menu, then with the certificate's open
  // dialog over it (the real dialogs, closed after the picture).
  if (QGuiApplication::platformName() != u"xcb") return;
  kvtest::DireitosDoLogado() << QStringLiteral("cfesatcomcertificado");
  AbreMenuSat(QStringLiteral("LOJA"));
  TFormSatCFe* m = janelas().value(0);
  ASSERT_TRUE(m);
  const auto tela = [&pasta](const QString& nome) {
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), pasta + nome});
  };
  const auto espera = [] {
    QEventLoop laco;
    QTimer::singleShot(1500, &laco, &QEventLoop::quit);
    laco.exec();
  };
  espera();
  m->repaint();
  espera();
  tela(QStringLiteral("/tela_menu.png"));
  kv::InstalaDialogosPadrao();
  QTimer::singleShot(2000, [&] {
    tela(QStringLiteral("/tela_certificado.png"));
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QDialog*>(w); d && d != m && d->isVisible()) d->reject();
  });
  m->btnComunicarCertificado->click();
  fechaTodas();
}

}  // namespace
}  // namespace kvtest::sat
