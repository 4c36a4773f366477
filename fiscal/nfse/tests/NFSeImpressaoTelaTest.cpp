// The NFS-e screen's prints driven headless as a clerk does: the refusal
// without a note, the RPS preview after "Gerar prévia", the print and the PDF
// (mailed with the program's account when "Enviar por Email" is ticked), and
// the note's e-mail through the composer with its pages as inline pictures,
// sent to the SMTP sink of the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Usuario.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/KvSigilo.h"
#include "fiscal/gui/NFSe.h"
#include "fiscal/nfse/NFSeAbertura.h"
#include "organizer/gui/GrEmailEnviar.h"
#include "organizer/tests/EmailTeste.h"
#include "platform/KvArquivos.h"
#include "platform/gui/KvDialogoGui.h"
#include "reports/gui/PreImp.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvImpressoraPdfTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;
using namespace Qt::StringLiterals;
using namespace kvtest::email;

// With KV_CAPTURA_TELAS set, the window as the user sees it, as a PNG there.
void capturaImpressaoNFSe(QWidget* janela, const QString& nome) {
  const QString pasta = qEnvironmentVariable("KV_CAPTURA_TELAS");
  if (pasta.isEmpty() || !janela) return;
  QCoreApplication::processEvents();
  janela->window()->grab().save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

class TelaImpressaoNFSe : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p.iniciaDoModelo());
    kvtest::MudaLogin(&TLogin::Apelido, u"Ana"_s);
    for (const char* t : {"os", "osdet", "estoque", "empresa", "cliente", "cidade"})
      p.executa(u"delete from "_s + QLatin1String(t));
    // Settings kept: the certificate chosen, the batch's choices, "Enviar por
    // Email" cleared and the logo at hand.
    QImage logo(60, 40, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    ASSERT_TRUE(logo.save(CaminhoPrograma(u"\\logo.png"_s)));
    p.executa(u"insert into empresa (descricao,cnpj,RazaoSocial,cidade,SiglaEstado,InscricaoMunicipal,"
              "nfseNomeCertificado,nfseTipo,nfseIss,nfseIncentivo,nfseEmail,nfseNomePrestadorLogo) values "
              "('LOJA','11.222.333/0001-81','Oficina','Florianópolis','SC','123','Oficina Ltda',"
              "'6 - Tributável dentro do município ','2 - Não retido','2 - Não','N','%1')"_s
                  .arg(CaminhoPrograma(u"\\logo.png"_s)));
    p.executa("insert into cidade (cidade,cidadecodigo) values ('Florianópolis','4205407')");
    p.executa("insert into cliente (fantasia,nome,cgc,uf,cidade,numero,email) values "
              "('DENTRO','Cliente Dentro','12.345.678/0001-90','SC','Florianópolis','10','cliente@dentro.com.br')");
    p.executa("insert into os (numero,empresa,total,rps,nf,protocolo) values "
              "('OS-000012','LOJA',150,'000077','','')");
    p.executa("insert into osdet (numero,empresa,codigo,descricao,detalhada,qtde,unidade,precovenda,total,iss) values "
              "('OS-000012','LOJA','S01','Servico','Troca de óleo',1,'UN',150,150,5)");
    InstalaAberturaNFSe();
  }
  void TearDown() override {
    nfse::DefineAberturaNFSe({});
    if (PreImprime) PreImprime->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  bool abre() {
    nfse::MovimentoNFSe m;
    m.Empresa = u"LOJA"_s;
    m.Numero = u"OS-000012"_s;
    m.Parte = u"DENTRO"_s;
    return nfse::AbreNFSe(m);
  }
  // The shop's mail account, pointed at the sink.
  void contaEmail() {
    p.executa(
        u"update configgeral set conta='vendas@loja.com.br',senha=%1,servidor='127.0.0.1',emailporta='%2',"
        "emailprotocolossl='Não usar'"_s.arg(EntreAspas(ProtegeSegredo(kvrede::rede(), u"s3gr3d0"_s)))
            .arg(sink.porta()));
  }

  Partida p;
  ImpressoraPdf impressora;
  SorvedouroSmtp sink;
  GuardaGlobal internet{TesteInternetLigado, false};
  GuardaGlobal assinatura{EmailAssinaturaLogado, u"ana@loja.com.br"_s};
};

TEST_F(TelaImpressaoNFSe, PreviaDoRpsImpressaoEPdfComEmail) {
  InstalaEnviadorEmail({certificadosTeste().ca()});
  ASSERT_TRUE(sink.ativo());
  contaEmail();
  const QString pdf = CaminhoPrograma(u"\\Florianopolis-nota.pdf"_s);
  p.roteiro.janela(
      {// No note yet: nothing printed.
       pressiona(u"btnImprimir"_s),
       comoJanela<TNFSEletronica>([&](TNFSEletronica* f) {
         EXPECT_TRUE(impressora.trabalhos().isEmpty());
         EXPECT_TRUE(f->isActiveWindow());
       }),
       // The preview of the RPS, in front of the screen.
       pressiona(u"btnGerarPrevia"_s),
       comoJanela<TNFSEletronica>([&](TNFSEletronica* f) {
         ASSERT_NE(PreImprime, nullptr);
         EXPECT_TRUE(PreImprime->isVisible());
         EXPECT_EQ(QApplication::activeWindow(), PreImprime);
         capturaImpressaoNFSe(PreImprime, u"nfse-previa-rps"_s);
         PreImprime->Close();
         QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         // The desktop gives the screen back its focus (the headless platform
         // activates nothing by itself).
         f->activateWindow();
         QCoreApplication::processEvents();
         EXPECT_TRUE(f->rgImpressao0->isChecked());
         // What the conversion puts in mmXML stands for the generated note.
         f->mmXML->setPlainText(u"<DPS/>"_s);
       }),
       pressiona(u"btnImprimir"_s),
       comoJanela<TNFSEletronica>([&](TNFSEletronica* f) {
         EXPECT_TRUE(f->isActiveWindow()) << kv::DescricaoJanela(QApplication::activeWindow()).toStdString();
         const QStringList jobs = impressora.trabalhos();
         ASSERT_EQ(jobs.size(), 1);
         const QString texto = ImpressoraPdf::texto(jobs[0]).simplified();
         EXPECT_TRUE(texto.contains(u"RECIBO PROVISÓRIO DE SERVIÇOS"_s)) << texto.toStdString();
         EXPECT_TRUE(texto.contains(u"Troca de óleo"_s)) << texto.toStdString();
       }),
       // "Enviar por Email" cleared: the PDF only, by its key (Alt+D).
       tecla(Qt::Key_D, Qt::AltModifier), aguarda(300),
       comoJanela<TNFSEletronica>([&](TNFSEletronica* f) {
         ASSERT_TRUE(QFile::exists(pdf));
         EXPECT_TRUE(ImpressoraPdf::texto(pdf).contains(u"000077"_s));
         QFile::remove(pdf);
         f->ckbEnviarEmailPDF->setChecked(true);
         f->rgImpressao1->setChecked(true);
       }),
       pressiona(u"btConvetPdf"_s),
       // The save dialog cancelled: nothing written, nothing mailed; a folder
       // that cannot take the file: its reason shown.
       comoJanela<TNFSEletronica>([&](TNFSEletronica*) { QFile::rename(pdf, pdf + u".enviado"_s); }),
       pressiona(u"btConvetPdf"_s), pressiona(u"btConvetPdf"_s),
       comoJanela<TNFSEletronica>([&](TNFSEletronica* f) {
         EXPECT_FALSE(QFile::exists(pdf));
         EXPECT_TRUE(f->isActiveWindow());
         f->Close();
       })});
  for (const char* r : {"NAO",   // no note: nothing printed
                        "SIM",   // see the RPS's preview?
                        "NAO"})  // the PDF could not be written
    p.roteiro.responde(QString::fromLatin1(r));
  p.roteiro.respondeDialogo(pdf);
  p.roteiro.respondeDialogo(pdf);
  p.roteiro.respondeDialogo(u"financeiro@dentro.com.br"_s);
  p.roteiro.cancelaDialogo();
  p.roteiro.respondeDialogo(u"/pasta-que-nao-existe/nota.pdf"_s);
  abre();
  DefineEnviadorEmail({});
  const QStringList textos = p.roteiro.textos();
  ASSERT_EQ(textos.size(), 3) << textos.join('\n').toStdString();
  EXPECT_EQ(textos[0], u"Ana não existe nota gerada para este movimento. impossivel gerar Impressão !!!"_s);
  EXPECT_EQ(textos[1], u"Ana, deseja visualizar prévia do RPS? "_s);
  EXPECT_TRUE(textos[2].startsWith(u"Ana, "_s)) << textos[2].toStdString();
  // The save dialog proposes the issuer's city; the recipient is asked only
  // with "Enviar por Email", starting from the taker's address.
  const auto& d = p.roteiro.dialogos();
  ASSERT_EQ(d.size(), 5u);
  EXPECT_EQ(d[0].tipo, kv::TipoDialogo::SalvarArquivo);
  EXPECT_EQ(d[0].padrao, u"Florianópolis.pdf"_s);
  EXPECT_EQ(d[1].tipo, kv::TipoDialogo::SalvarArquivo);
  EXPECT_EQ(d[2].tipo, kv::TipoDialogo::Entrada);
  EXPECT_EQ(d[2].titulo, u"Envio de Email"_s);
  EXPECT_EQ(d[2].padrao, u"cliente@dentro.com.br"_s);
  // The NFS-e's PDF reached the typed address as the only attachment.
  EXPECT_TRUE(ImpressoraPdf::texto(pdf + u".enviado"_s).contains(u"NOTA FISCAL DE SERVIÇO ELETRÔNICA"_s));
  const auto msgs = sink.mensagens();
  ASSERT_EQ(msgs.size(), 1);
  EXPECT_TRUE(msgs[0].Destinatarios.contains(u"financeiro@dentro.com.br"_s)) << msgs[0].Destinatarios.toStdString();
  const QJsonObject mime = analisaMime(msgs[0].Conteudo);
  EXPECT_TRUE(arvoreMime(mime.value(u"corpo"_s).toObject()).contains(u"application/pdf"_s))
      << QJsonDocument(mime).toJson().toStdString();
}

TEST_F(TelaImpressaoNFSe, EmailDaNotaComAsPaginasEmLinha) {
  InstalaEnviadorEmail({certificadosTeste().ca()});
  InstalaCompositorEmail();
  ASSERT_TRUE(sink.ativo());
  // A note of three pages, its number stored by the query.
  QStringList linhas;
  for (int i = 1; i <= 200; ++i)
    linhas << u"('OS-000012','LOJA','X%1','Servico %1',1,'UN',1,1,5)"_s.arg(i, 3, 10, QLatin1Char('0'));
  p.executa("insert into osdet (numero,empresa,codigo,descricao,qtde,unidade,precovenda,total,iss) values " +
            linhas.join(u','));
  p.executa("update os set nf='2026000123',protocolo='PROT-99' where numero='OS-000012'");
  // Pictures left by an earlier five-page note.
  const auto figura = [](int n) { return CaminhoPrograma(u"\\p%1pdfrel.jpg"_s.arg(n, 3, 10, QLatin1Char('0'))); };
  for (int n = 1; n <= 5; ++n) {
    QFile f(figura(n));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  p.roteiro.janela({comoJanela<TNFSEletronica>([&](TNFSEletronica* f) {
                      f->rgImpressao1->setChecked(true);
                      f->mmXML->setPlainText(u"<NFSe/>"_s);
                      f->EdtClienteEmail->clear();
                    }),
                    // A taker without e-mail stops first; then the account
                    // is missing; neither exports anything.
                    pressiona(u"ImEmail"_s),
                    comoJanela<TNFSEletronica>([&](TNFSEletronica* f) {
                      f->EdtClienteEmail->setText(u"cliente@dentro.com.br"_s);
                    }),
                    pressiona(u"ImEmail"_s),
                    comoJanela<TNFSEletronica>([&](TNFSEletronica*) {
                      EXPECT_FALSE(QFile::exists(CaminhoPrograma(u"\\pdfrel.pdf"_s)));
                      contaEmail();
                    }),
                    // By its key (Alt+M), as the clerk does.
                    tecla(Qt::Key_M, Qt::AltModifier), aguarda(300),
                    comoJanela<TNFSEletronica>([](TNFSEletronica* f) { f->Close(); })});
  p.roteiro.janela(comoJanela<TFormEmailEnviar>([&](TFormEmailEnviar* f) {
    EXPECT_EQ(f->EdDestino->toPlainText(), u"cliente@dentro.com.br"_s);
    EXPECT_EQ(f->Assunto->text(), u"Nota Fiscal Eletrônica de Serviço"_s);
    const QStringList imagens = f->ImageFilesMemo->toPlainText().split(u'\n');
    EXPECT_EQ(imagens, (QStringList{figura(1), figura(2), figura(3)}));
    capturaImpressaoNFSe(f, u"nfse-email"_s);
    kvtest::clica(f->BtSiga);
  }));
  for (const char* r : {"NAO",   // the query of the stored number at opening (no API here)
                        "NAO",   // the taker has no e-mail
                        "NAO"})  // the account is incomplete
    p.roteiro.responde(QString::fromLatin1(r));
  abre();
  DefineEnviadorEmail({});
  DefineCompositorEmail({});
  const QStringList textos = p.roteiro.textos();
  ASSERT_GE(textos.size(), 3) << textos.join('\n').toStdString();
  EXPECT_EQ(textos[0], u"Ana, erro ao consultar NFS-e para o protocolo de número: PROT-99"_s);
  EXPECT_EQ(textos[1], u"Ana, o e-mail do destinatário não está configurado. "_s);
  EXPECT_EQ(textos[2], u"Ana, preencha os dados de E-mail na configuração geral do sistema."_s);
  // The earlier fourth and fifth pictures are gone; the body refers to the
  // three pages inline.
  EXPECT_FALSE(QFile::exists(figura(4)));
  EXPECT_FALSE(QFile::exists(figura(5)));
  QFile corpo(CaminhoPrograma(u"\\webmail.htm"_s));
  ASSERT_TRUE(corpo.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(corpo.readAll());
  for (int n = 1; n <= 3; ++n) EXPECT_TRUE(html.contains(u"src=\"cid:IMAGE%1\""_s.arg(n))) << n;
  EXPECT_FALSE(html.contains(u"cid:IMAGE4"_s));
  const auto msgs = sink.mensagens();
  ASSERT_EQ(msgs.size(), 1) << textos.join('\n').toStdString();
  EXPECT_TRUE(msgs[0].Destinatarios.contains(u"cliente@dentro.com.br"_s)) << msgs[0].Destinatarios.toStdString();
  const QString arvore = arvoreMime(analisaMime(msgs[0].Conteudo).value(u"corpo"_s).toObject());
  EXPECT_EQ(arvore.count(u"image/"_s), 3) << arvore.toStdString();
}

}  // namespace
}  // namespace kvtest
