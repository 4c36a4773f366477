// The NFS-e screen on the test server, driven headless as a clerk does: opened
// through the movement screen's opener on a service order, its certificate
// question, the settings saved and read back, the batch refused without a tax
// type and then written and shown, and the exit question.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>

#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "fiscal/KvDFeUtil.h"
#include "fiscal/gui/NFSe.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "fiscal/nfse/NFSeAbertura.h"
#include "fiscal/nfse/NFSeLote.h"
#include "platform/KvAbort.h"
#include "platform/gui/KvDialogoGui.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;
using namespace Qt::StringLiterals;

// With KV_CAPTURA_TELAS set, the window as the user sees it, as a PNG there.
void capturaNFSe(QWidget* janela, const QString& nome) {
  const QString pasta = qEnvironmentVariable("KV_CAPTURA_TELAS");
  if (pasta.isEmpty()) return;
  janela->resize(1366, 700);
  QCoreApplication::processEvents();
  janela->grab().save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

class TelaNFSe : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p.iniciaDoModelo());
    kvtest::MudaLogin(&TLogin::Apelido, u"Ana"_s);
    for (const char* t : {"os", "osdet", "estoque", "empresa", "cliente", "cidade"})
      p.executa(u"delete from "_s + QLatin1String(t));
    p.executa("insert into empresa (descricao,cnpj,RazaoSocial,cidade,SiglaEstado,InscricaoMunicipal) values "
              "('LOJA','11.222.333/0001-81','Oficina','Florianópolis','SC','123')");
    p.executa("insert into cidade (cidade,cidadecodigo) values ('Florianópolis','4205407')");
    p.executa("insert into cliente (fantasia,nome,cgc,uf,cidade,numero) values "
              "('DENTRO','Cliente Dentro','12.345.678/0001-90','SC','Florianópolis','10')");
    p.executa("insert into os (numero,empresa,total,rps) values ('OS-000012','LOJA',150,'000077'),"
              "('OS-000013','LOJA',0,'')");
    p.executa("insert into osdet (numero,empresa,codigo,total,iss,detalhada) values "
              "('OS-000012','LOJA','0001',150,5,'Troca de óleo')");
    InstalaAberturaNFSe();
  }
  void TearDown() override { nfse::DefineAberturaNFSe({}); }
  bool abre(const QString& numero) {
    nfse::MovimentoNFSe m;
    m.Empresa = u"LOJA"_s;
    m.Numero = numero;
    m.Parte = u"DENTRO"_s;
    return nfse::AbreNFSe(m);
  }
  Partida p;
};

TEST_F(TelaNFSe, AbreConfiguraGeraLoteESai) {
  p.roteiro.responde(u"NAO"_s);  // no certificate: configure now?
  p.roteiro.janela(
      {comoJanela<TNFSEletronica>([](TNFSEletronica* f) {
         EXPECT_EQ(f->windowTitle(), u"Nota fiscal de Serviços"_s);
         EXPECT_TRUE(f->isActiveWindow());
         EXPECT_EQ(f->Page->currentWidget(), f->TabSheet2);
         EXPECT_EQ(f->EdtArquivo->text(), u"os"_s);
         EXPECT_EQ(f->EdtDestIdDest->text(), u"1"_s);
         EXPECT_EQ(f->EdtNumeroRPS->text(), u"000077"_s);
         // An empty row opens on homologation, asynchronous, e-mail ticked.
         EXPECT_TRUE(f->rgTipoAmb1->isChecked());
         EXPECT_TRUE(f->rgTipoEnvio1->isChecked());
         EXPECT_TRUE(f->ckbEnviarEmailPDF->isChecked());
         EXPECT_FALSE(f->pcMensagens->isTabVisible(f->pcMensagens->indexOf(f->tsXML)));
         // Each title button fits a screen 1366 wide.
         EXPECT_LE(f->minimumSizeHint().width(), 1366);
         capturaNFSe(f, u"nfse-configuracao"_s);
         f->Page->setCurrentWidget(f->TabSheet10);
         capturaNFSe(f, u"nfse-destinatario"_s);
         f->PageControl1->setCurrentWidget(f->EmitenteDados);
         capturaNFSe(f, u"nfse-emitente"_s);
         f->Page->setCurrentWidget(f->TabSheet2);
         f->btnCertificado->click();
         capturaNFSe(f, u"nfse-certificado"_s);
         f->btnSaidaCert->click();  // no name chosen: the exit question
       }),
       // The batch without a tax type is refused, the focus on its choice.
       pressiona(u"btnGerarPrevia"_s),
       comoJanela<TNFSEletronica>([](TNFSEletronica* f) {
         EXPECT_EQ(QApplication::focusWidget(), f->cbTipoTrib);
         EXPECT_TRUE(f->mmTipado->toPlainText().isEmpty());
         f->cbTipoTrib->setCurrentIndex(5);
         f->cbIssRetido->setCurrentIndex(1);
         f->cbIncCultural->setCurrentIndex(1);
         f->rgTipoEnvio0->setChecked(true);
       }),
       pressiona(u"btnSalvarConfig"_s), pressiona(u"btnGerarPrevia"_s),
       comoJanela<TNFSEletronica>([](TNFSEletronica* f) {
         EXPECT_EQ(f->Page->currentWidget(), f->TabSheet3);
         EXPECT_TRUE(f->mmTipado->toPlainText().contains(u"\nTipoTributacao=6\n"_s));
         EXPECT_TRUE(f->mmTipado->toPlainText().contains(u"\nDiscriminacaoServico=Troca de oleo\n"_s));
         EXPECT_TRUE(QFile::exists(nfse::ArquivoLoteTx2(f->Pasta)));
         // The XML shown is kept in "nfsetemp1.xml" of the program folder.
         QFile temp(nfse::ArquivoXmlTemporarioNFSe(f->Pasta));
         ASSERT_TRUE(temp.open(QIODevice::ReadOnly));
         EXPECT_EQ(QString::fromUtf8(temp.readAll()), f->mmXML->toPlainText());
         capturaNFSe(f, u"nfse-respostas"_s);
       }),
       pressiona(u"BtnSaida"_s)});
  for (const char* r : {"NAO",    // leave the screen? (the certificate panel without a name)
                        "NAO",    // no logo: configure now?
                        "NAO",    // the refusal's notice
                        "NAO",    // the saved notice
                        "NAO",    // no logo: configure now?
                        "NAO",    // see the RPS's preview?
                        "SIM"})  // leave the screen?
    p.roteiro.responde(QString::fromLatin1(r));
  EXPECT_TRUE(abre(u"OS-000012"_s));
  const QStringList textos = p.roteiro.textos();
  ASSERT_EQ(textos.size(), 8) << textos.join('\n').toStdString();
  EXPECT_TRUE(textos[0].startsWith(u"Ana, você deve selecionar o certificado"_s));
  EXPECT_EQ(textos[1], u"Ana, deseja sair da nota fiscal eletrônica  de serviço?"_s);
  EXPECT_EQ(textos[3], u"Ana, necessário informar qual Tipo de Tributação."_s);
  EXPECT_EQ(textos[4], u"Ana, configurações salvas com sucesso !!!"_s);
  EXPECT_EQ(textos[6], u"Ana, deseja visualizar prévia do RPS? "_s);
  EXPECT_EQ(textos[7], textos[1]);
  // Only what was changed is written: the e-mail box, left ticked as read from
  // an empty column, stays empty (read again as ticked).
  EXPECT_EQ(p.valor("select concat(nfseTipo,'|',nfseTipoEnvio,'|',coalesce(nfseEmail,'')) from empresa"),
            u"6 - Tributável dentro do município |0|"_s);
}

// Confirming the certificate says the settings were saved only when they were:
// a failed save names the failure and keeps the panel; without a name nothing
// is saved.
TEST_F(TelaNFSe, CertificadoConfirmadoSoAvisaSalvoQuandoGravou) {
  p.roteiro.responde(u"NAO"_s);  // no certificate: configure now?
  bool falhar = true;
  QStringList abertos;
  kv::teste::defineAbridorSistema([&abertos](const QUrl& u) {
    abertos << u.toString();
    return true;
  });
  kv::teste::defineFalhaLancamento([&falhar](const QString& sql) {
    return falhar && sql.contains(u"nfseNomeCertificado"_s) ? 1142 : 0;
  });
  p.roteiro.janela({comoJanela<TNFSEletronica>([](TNFSEletronica* f) {
                      f->btnCertificado->click();
                      EXPECT_TRUE(f->PnCertificado->isVisible());
                    }),
                    pressiona(u"btValidarCertificado"_s),  // no name
                    comoJanela<TNFSEletronica>([](TNFSEletronica* f) {
                      EXPECT_TRUE(f->PnCertificado->isVisible());
                      f->cbListaCertificados->setEditText(u"Certificado da Loja"_s);
                    }),
                    pressiona(u"btValidarCertificado"_s),  // the save fails
                    comoJanela<TNFSEletronica>([&falhar](TNFSEletronica* f) {
                      EXPECT_TRUE(f->isActiveWindow());
                      EXPECT_TRUE(f->PnCertificado->isVisible());
                      falhar = false;
                    }),
                    pressiona(u"btValidarCertificado"_s),
                    comoJanela<TNFSEletronica>(
                        [](TNFSEletronica* f) { EXPECT_FALSE(f->PnCertificado->isVisible()); }),
                    pressiona(u"BtnSaida"_s)});
  for (int i = 0; i < 3; ++i) p.roteiro.responde(u"OK"_s);
  p.roteiro.responde(u"SIM"_s);  // leave the screen?
  EXPECT_TRUE(abre(u"OS-000012"_s));
  kv::teste::defineFalhaLancamento({});
  kv::teste::defineAbridorSistema({});
  const QStringList textos = p.roteiro.textos();
  ASSERT_EQ(textos.size(), 5) << textos.join('\n').toStdString();
  EXPECT_EQ(textos[1], u"Ana, você deve selecionar o certificado para esta configuração."_s);
  // The failure: what to check about the certificate, and the e-CAC page opened.
  const QStringList ajuda = textos[2].split(u"\r\n"_s);
  ASSERT_EQ(ajuda.size(), 5) << textos[2].toStdString();
  EXPECT_EQ(ajuda[0], u"Ana, aconteceu um erro inesperado:"_s);
  EXPECT_TRUE(ajuda[1].startsWith(u"1 - Certifique que o seu certificado está instalado"_s));
  EXPECT_TRUE(ajuda[2].startsWith(u"2 - Caso o certificado seja tipo A3"_s));
  EXPECT_EQ(ajuda[3], u"3 - Faça um teste no site da Receita Federal para verificar a integridade de seu certificado: "_s);
  EXPECT_EQ(ajuda[4], u" "_s + EnderecoEcac());
  EXPECT_EQ(abertos, QStringList{EnderecoEcac()});
  EXPECT_EQ(textos[3], u"Ana, configurações salvas com sucesso !!!"_s);
  EXPECT_EQ(p.valor("select nfseNomeCertificado from empresa"), u"Certificado da Loja"_s);
}

// The issuer's municipality the batch carries is found for the city as stored,
// in its state's list of cities: by name ignoring case, else by the key form
// (blanks, quotes and accents aside), as the national NFS-e's DPS needs it.
TEST_F(TelaNFSe, CidadeDoEmitenteAchadaPelaChave) {
  // A name of another state's list first: the issuer's state's is the one taken.
  p.executa("insert into cidade (cidade,cidadecodigo) values ('Balneário Camboriú','4102008'),"
            "('Balneário Camboriú','4202008'),('Olho d''Água das Flores','2705705')");
  const struct {
    const char *cidade, *uf, *codigo;
  } casos[] = {{"Balneario  Camboriu", "SC", "4202008"},
               {"BALNEARIOCAMBORIU", "sc", "4202008"},
               {"Olho dAgua das Flores", "AL", "2705705"},
               {"Balneario Camboriu", "", ""},
               {"Lages", "SC", ""}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cidade);
    p.executa(QStringLiteral("update empresa set cidade=%1,SiglaEstado=%2")
                  .arg(EntreAspas(QString::fromUtf8(c.cidade)), EntreAspas(QString::fromUtf8(c.uf))));
    p.roteiro.limpa();
    p.roteiro.responde(u"NAO"_s);  // no certificate: configure now?
    QString codigo, lote;
    p.roteiro.janela({comoJanela<TNFSEletronica>([&](TNFSEletronica* f) {
                        codigo = f->edtEmitCodCidade->text();
                        f->cbTipoTrib->setCurrentIndex(5);
                        f->cbIssRetido->setCurrentIndex(1);
                        f->cbIncCultural->setCurrentIndex(1);
                      }),
                      pressiona(u"btnGerarPrevia"_s),
                      comoJanela<TNFSEletronica>([&](TNFSEletronica* f) { lote = f->mmTipado->toPlainText(); }),
                      pressiona(u"BtnSaida"_s)});
    for (const char* r : {"NAO",    // no logo: configure now?
                          "NAO",    // see the RPS's preview?
                          "SIM"})  // leave the screen?
      p.roteiro.responde(QString::fromLatin1(r));
    EXPECT_TRUE(abre(u"OS-000012"_s));
    EXPECT_EQ(codigo, QString::fromUtf8(c.codigo));
    if (*c.codigo) {
      EXPECT_TRUE(lote.contains(u"\nCodigoCidadeRemetente="_s + QString::fromUtf8(c.codigo) + u'\n'))
          << lote.toStdString();
    }
  }
}

TEST_F(TelaNFSe, TotalZeradoNaoAbre) {
  EXPECT_FALSE(abre(u"OS-000013"_s));
  EXPECT_EQ(p.roteiro.ultima().texto, u"Ana, o valor total do movimento está zerado. Favor verifique!."_s);
  EXPECT_EQ(p.roteiro.janelas().size(), 0);
}

}  // namespace
}  // namespace kvtest
