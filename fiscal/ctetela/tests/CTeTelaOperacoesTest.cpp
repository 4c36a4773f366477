// The CT-e screen's issuing buttons driven headless as a clerk drives them, on
// the test server against the test authority: the company of the newest bill
// current with its issuer data, the send to "Autorizado" with the DACTE in
// the preview, the second send refused from the detail panel, status and
// query with the answer views, the cancellation through its panel, the
// DACTE of the cancelled bill, the export of the bills on screen, and the
// authority stopped mid-send leaving the bill "Pendente".
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QRadioButton>

#include "app/core/FrmVariaveis.h"
#include "db/CriadorTabelas.h"
#include "fiscal/cte/CteConfiguracao.h"
#include "fiscal/cte/CteOperacoes.h"
#include "fiscal/cte/tests/CTeTesteComum.h"
#include "fiscal/cte/tests/CteLojaTeste.h"
#include "fiscal/dfe/tests/autoridade/AutoridadeTeste.h"
#include "fiscal/gui/CTe.h"
#include "fiscal/mdfetela/MDFeRegras.h"
#include "fiscal/gui/CTeConfiguracao.h"
#include "platform/KvArquivos.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/KvZip.h"
#include "reports/gui/PreImp.h"
#include "tests/support/KvCapturaTeste.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvTestPaths.h"

namespace kvtest {
namespace {

using namespace Qt::StringLiterals;

class TelaCTeOperacoes : public ::testing::Test {
protected:
  void SetUp() override {
    const QString schemas = kvtest::cte::pastaSchemasCTe();
    if (schemas.isEmpty()) GTEST_SKIP() << "schemas do CT-e ausentes";
    ASSERT_TRUE(p.iniciaDoModelo());
    kvtest::cte::preparaEmpresaCTe(p);
    kvtest::cte::preparaCadastrosCTe(p);
    DefineEmpresaLogada(u"TRANSP"_s);
    // The installation puts the schemas in the program folder.
    const QString destino = QDir(PastaPrograma).filePath(u"cte/schemas"_s);
    QDir().mkpath(destino);
    for (const QString& x : QDir(schemas).entryList(QDir::Files))
      QFile::copy(QDir(schemas).filePath(x), QDir(destino).filePath(x));
    ctetela::ConfiguracaoEmpresaCTe c;
    c.Ambiente = 1;
    ASSERT_TRUE(ctetela::GravaConfiguracaoCTe(PastaPrograma, u"TRANSP"_s, c));
    aut = std::make_unique<AutoridadeTeste>(arquivoCompartilhado(u"schemas/nfe/PL_009_V4"_s));
    aut->defineEsquemasCTe(schemas);
    aut->inicia();
  }
  void TearDown() override {
    if (PreImprime) PreImprime->Close();
    if (TFormCTe* f = FormCTeAberto()) f->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The screen opened as the stock menu opens it, its component pointed at
  // the test authority.
  TFormCTe* abre() {
    AbreFormCTe();
    TFormCTe* f = FormCTeAberto();
    if (!f) return nullptr;
    f->activateWindow();
    QCoreApplication::processEvents();
    f->Sessao().Componente.Config.TabelaServicos = aut->tabelaServicosCTe();
    f->Sessao().Componente.SSL.ArquivoCA = aut->arquivoCA();
    return f;
  }
  QString coluna(int id, const char* c) const {
    return p.valor(u"select coalesce(%1,'') from danfecte where id_cte=%2"_s.arg(QLatin1String(c)).arg(id));
  }
  QString ultima() const { return p.roteiro.ultima().texto; }
  QString todas() const { return p.roteiro.textos().join(u'\n'); }

  Partida p;
  GuardaLogin login{u"ana"_s};
  std::unique_ptr<AutoridadeTeste> aut;
};

TEST_F(TelaCTeOperacoes, EnvioConsultaCancelamentoImpressaoEExportacao) {
  kvtest::cte::conhecimentoCTe(p, 1);
  p.executa("update danfecte set nf=null, emissao=null, autorizacao=null where id_cte=1");
  TFormCTe* f = abre();
  ASSERT_NE(f, nullptr);
  // The opening: nothing to warn about; the newest bill's company current with
  // its issuer data on the detail's tab.
  EXPECT_TRUE(p.roteiro.textos().isEmpty()) << todas().toStdString();
  EXPECT_EQ(f->Sessao().EmpresaAtual, "TRANSP");
  EXPECT_EQ(f->EdtEmitCnpj->text(), "11222333000181");
  EXPECT_EQ(f->EdtEmitCodigoCidade->text(), "4314902");
  captura(f, u"cte-registro"_s);

  clica(f->btnCriarEnviar);
  ASSERT_EQ(coluna(1, "autorizacao"), "Autorizado") << todas().toStdString();
  const QString chave = coluna(1, "chv_cte");
  EXPECT_EQ(aut->situacaoCTe(chave), 100);
  EXPECT_FALSE(coluna(1, "nf").isEmpty());
  EXPECT_TRUE(f->LbEtapa->text().isEmpty());
  EXPECT_EQ(f->Danfe11.FieldByName("autorizacao")->AsString(), "Autorizado");
  EXPECT_EQ(f->Danfe11.FieldByName("CHV_CTe")->AsString(), chave);
  // The DACTE in the preview, in front.
  ASSERT_NE(PreImprime, nullptr);
  EXPECT_TRUE(PreImprime->isVisible());
  EXPECT_EQ(QApplication::activeWindow(), PreImprime);
  captura(PreImprime, u"dacte-preview"_s);
  PreImprime->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // Sent again from the detail panel: refused, nothing reaches the authority.
  f->activateWindow();
  clica(f->Detalhar);
  ASSERT_TRUE(f->PnDetalhe->isVisible());
  captura(f, u"cte-detalhe"_s);
  aut->limpaRequisicoes();
  clica(f->imgGerarDentroDetalhe);
  EXPECT_TRUE(ultima().contains(u"não será enviado novamente"_s)) << ultima().toStdString();
  EXPECT_TRUE(aut->requisicoes().empty());
  clica(f->btnSaidaConfig);

  // Status and query: their lists and the answer views with the XML indented.
  clica(f->btnStatusServ);
  EXPECT_TRUE(ultima().contains(u"Status Código: 107"_s)) << ultima().toStdString();
  EXPECT_EQ(f->PgRespostas->currentWidget(), f->TabDadosResposta);
  clica(f->btnConsultar);
  EXPECT_TRUE(ultima().contains(u"Status Código: 100"_s)) << ultima().toStdString();
  EXPECT_TRUE(f->WBResposta->toPlainText().contains(u"\n    <cStat>100</cStat>"_s))
      << f->WBResposta->toPlainText().toStdString();

  // The cancellation through its panel: the counter follows the reason typed.
  f->activateWindow();
  QCoreApplication::processEvents();
  clica(f->btnCancNF);
  ASSERT_TRUE(f->PnCancelamento->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), f->EdMotivoCancelamento);
  QTest::keyClicks(f->EdMotivoCancelamento, u"Frete desfeit"_s);
  EXPECT_EQ(f->LbCaracteresCancelar->text(), "Caracteres digitados: 13, Não atingiu o mínimo obrigatório de 15");
  QTest::keyClicks(f->EdMotivoCancelamento, u"o pelo cliente"_s);
  EXPECT_EQ(f->LbCaracteresCancelar->text(), "Caracteres digitados: 27, mínimo obrigatório já foi atingindo");
  p.roteiro.responde("NAO");  // the event's print
  clica(f->CancelamentoSiga);
  EXPECT_EQ(coluna(1, "autorizacao"), "Cancelado") << todas().toStdString();
  EXPECT_EQ(aut->situacaoCTe(chave), 101);
  EXPECT_FALSE(f->PnCancelamento->isVisible());
  EXPECT_EQ(f->Danfe11.FieldByName("autorizacao")->AsString(), "Cancelado");

  // The DACTE of the cancelled bill, marked, in the preview.
  clica(f->btnImprimir);
  ASSERT_NE(PreImprime, nullptr);
  EXPECT_TRUE(PreImprime->isVisible());
  EXPECT_TRUE(f->Sessao().Dacte.Opcoes.Cancelado);
  PreImprime->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // The export of the bills on screen: one "<key>-cte.xml", a sound zip.
  QTemporaryDir destino;
  QStringList abertas;
  f->AbrePasta = [&](const QString& Pasta) { abertas << Pasta; };
  p.roteiro.responde("SIM");
  p.roteiro.respondeDialogo(destino.path());
  clica(f->DanfExportar);
  const QStringList zips = QDir(destino.path()).entryList({u"Xml_*.zip"_s}, QDir::Files);
  ASSERT_EQ(zips.size(), 1) << todas().toStdString();
  EXPECT_EQ(kv::EntradasZip(destino.filePath(zips[0])), QStringList({chave + u"-cte.xml"_s}));
  EXPECT_EQ(abertas, QStringList({destino.path() + u'/'}));

  // The e-mail button: the company's settings have no mail server yet.
  clica(f->ImEmail);
  EXPECT_TRUE(ultima().contains(u"informe o servidor SMTP"_s)) << ultima().toStdString();
}

// EPEC chosen on the settings panel: the send from the screen registers the
// EPEC and shows the DACTE marked; back on normal, the same button transmits
// the bill, which is authorised.
TEST_F(TelaCTeOperacoes, EpecPelaTelaEDepoisTransmitido) {
  kvtest::cte::conhecimentoCTe(p, 3);
  p.executa("update danfecte set nf=null, emissao=null, autorizacao=null where id_cte=3");
  // The companies the user sees, as the login leaves them.
  const QString empresas = NomeTabelaMaquina(u"tempempresav"_s);
  p.amb.executaTmp(u"delete from "_s + empresas);
  p.amb.executaTmp(u"insert into "_s + empresas + u" (descricao) values ('TRANSP')"_s);
  TFormCTe* f = abre();
  ASSERT_NE(f, nullptr);
  const auto forma = [&](int posicao) {
    using namespace kv::teste;
    p.roteiro.janela({comoJanela<TCTeConfiguracao>([posicao](TCTeConfiguracao* j) {
                        EXPECT_EQ(QApplication::activeModalWidget(), j);
                        QStringList empresas;
                        for (int i = 0; i < j->CbEmpresa->count(); ++i) empresas << j->CbEmpresa->itemText(i);
                        EXPECT_TRUE(empresas.contains(u"TRANSP"_s)) << empresas.join(u'|').toStdString();
                        j->CbEmpresa->setCurrentIndex(j->CbEmpresa->findText(u"TRANSP"_s));
                        j->PgConfig->setCurrentIndex(1);
                        j->findChild<QRadioButton*>(u"rgFormaEmissao%1"_s.arg(posicao))->click();
                        j->edtContingenciaMotivo->setText(u"Autorizador normal fora do ar"_s);
                      }),
                      foca(u"edtContingenciaDataHora"_s),
                      digita(QDateTime::currentDateTime().addSecs(-600).toString(u"ddMMyyyyHHmmss"_s)),
                      pressiona(u"BtGravarConfig"_s)});
    clica(f->BtnConfigurar);
    EXPECT_TRUE(ultima().endsWith(u", configurações salvas!"_s)) << ultima().toStdString();
    f->activateWindow();
  };
  forma(1);
  clica(f->btnCriarEnviar);
  ASSERT_EQ(coluna(3, "autorizacao"), "Contingência DPEC") << todas().toStdString();
  const QString chave = coluna(3, "chv_cte");
  EXPECT_TRUE(aut->epecCTe(chave));
  EXPECT_EQ(f->Danfe11.FieldByName("autorizacao")->AsString(), "Contingência DPEC");
  EXPECT_EQ(mdfetela::IconeDoStatus(f->Danfe11.FieldByName("autorizacao")->AsString()),
            mdfetela::IconeStatus::Contingencia);
  ASSERT_NE(PreImprime, nullptr);
  EXPECT_TRUE(PreImprime->isVisible());
  PreImprime->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  f->activateWindow();
  forma(0);
  clica(f->btnCriarEnviar);
  EXPECT_EQ(coluna(3, "autorizacao"), "Autorizado") << todas().toStdString();
  EXPECT_EQ(aut->situacaoCTe(chave), 100);
  EXPECT_EQ(f->Danfe11.FieldByName("CHV_CTe")->AsString(), chave);
}

TEST_F(TelaCTeOperacoes, AutoridadeForaDoArDeixaPendenteESemRegistroNaoCancela) {
  TFormCTe* f = abre();
  ASSERT_NE(f, nullptr);
  clica(f->btnCancNF);
  EXPECT_EQ(ultima(), "ana, não existem registros em tela para serem cancelados !!!");
  EXPECT_FALSE(f->PnCancelamento->isVisible());

  kvtest::cte::conhecimentoCTe(p, 2);
  f->AtualizaRegistro();
  ASSERT_EQ(f->Danfe11.RecordCount(), 1);
  aut->para();
  clica(f->btnCriarEnviar);
  EXPECT_EQ(coluna(2, "autorizacao"), "Pendente") << todas().toStdString();
  EXPECT_EQ(f->Danfe11.FieldByName("autorizacao")->AsString(), "Pendente");
}

}  // namespace
}  // namespace kvtest
