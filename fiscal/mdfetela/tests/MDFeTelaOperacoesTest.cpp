// The MDF-e screen's issuing buttons driven headless as a clerk drives them, on
// the test server against the test authority: the company of the newest manifest
// made current with its issuer data, the send to "Autorizado" with the DAMDFE in
// the preview and the stages in the status bar, the second send refused from the
// detail panel, status and query with the answer views, the cancellation through
// its panel, and the DAMDFE preview of the cancelled manifest.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>

#include "fiscal/gui/MDFe.h"
#include "fiscal/mdfe/MdfeOperacoes.h"
#include "fiscal/mdfe/tests/MDFeTesteComum.h"
#include "fiscal/mdfe/tests/MdfeLojaTeste.h"
#include "platform/KvArquivos.h"
#include "reports/gui/PreImp.h"
#include "tests/support/KvCapturaTeste.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace kvtest {
namespace {

using namespace Qt::StringLiterals;

class TelaMDFeOperacoes : public ::testing::Test {
protected:
  void SetUp() override {
    if (mdfe::pastaSchemasMDFe().isEmpty()) GTEST_SKIP() << "schemas do MDF-e ausentes";
    QString erro;
    mdfetela::SessaoMDFe preparo;
    ASSERT_TRUE(loja.prepara(p, PastaPrograma, preparo, &erro)) << erro.toStdString();
    // The installation puts the schemas in the program folder.
    const QString destino = QDir(PastaPrograma).filePath(u"mdfe/schemas"_s);
    QDir().mkpath(destino);
    for (const QString& x : QDir(mdfe::pastaSchemasMDFe()).entryList(QDir::Files))
      QFile::copy(QDir(mdfe::pastaSchemasMDFe()).filePath(x), QDir(destino).filePath(x));
  }
  void TearDown() override {
    if (PreImprime) PreImprime->Close();
    if (TFormMDFe* f = FormMDFeAberto()) f->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The screen opened from the stock menu's button, its component pointed at
  // the test authority.
  TFormMDFe* abre() {
    AbreFormMDFe();
    TFormMDFe* f = FormMDFeAberto();
    if (!f) return nullptr;
    f->activateWindow();
    QCoreApplication::processEvents();
    mdfetela::SessaoMDFe& s = f->Sessao();
    s.Componente.Config.TabelaServicos = loja.aut->tabelaServicosMDFe();
    s.Componente.SSL.ArquivoCA = loja.aut->arquivoCA();
    s.Componente.Espera = [](int) {};
    return f;
  }
  QString coluna(int recno, const char* c) const {
    return p.valor(u"select %1 from danfemdfe where recno=%2"_s.arg(QLatin1String(c)).arg(recno));
  }
  QString ultima() const { return p.roteiro.ultima().texto; }

  Partida p;
  GuardaLogin login;
  mdfe::LojaMDFe loja;
};

TEST_F(TelaMDFeOperacoes, EnvioCancelamentoPeloPainelEPreview) {
  const int recno = loja.manifesto(p, 1);
  TFormMDFe* f = abre();
  ASSERT_NE(f, nullptr);
  // The opening: nothing to warn about, the newest manifest's company current
  // with its issuer data on the detail's tab.
  EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(f->Sessao().EmpresaAtual, "TRANSP");
  EXPECT_EQ(f->EdtEmitCnpj->text(), "11222333000181");
  EXPECT_EQ(f->EdtEmitIE->text(), "0960000000");
  EXPECT_EQ(f->EdtEmitCodigoCidade->text(), "4314902");
  EXPECT_EQ(f->EdtEmitCep->text(), "90160093");
  EXPECT_EQ(f->EdtEmitRazaoSocial->text(), "Transportes Kelvor Ltda");
  EXPECT_TRUE(f->EdtEmitCnpj->isReadOnly());

  // The send: the stages pass through the status bar, which is clear after it.
  QStringList etapas;
  auto estado = f->Sessao().Estado;
  f->Sessao().Estado = [&](const QString& e) {
    etapas << e;
    estado(e);
    EXPECT_EQ(f->LbEtapa->text(), e);
  };
  clica(f->btnCriarEnviar);
  ASSERT_EQ(coluna(recno, "autorizacao"), "Autorizado") << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_TRUE(etapas.contains(u"Enviando dados da NFe..."_s)) << etapas.join(u'|').toStdString();
  EXPECT_TRUE(f->LbEtapa->text().isEmpty());
  // The register shows the outcome; the DAMDFE is in the preview, in front.
  EXPECT_EQ(f->DanfeMdfe.FieldByName("autorizacao")->AsString(), "Autorizado");
  ASSERT_NE(PreImprime, nullptr);
  EXPECT_TRUE(PreImprime->isVisible());
  EXPECT_EQ(QApplication::activeWindow(), PreImprime);
  captura(PreImprime, u"damdfe-preview"_s);
  if (const QString pasta = qEnvironmentVariable("KV_CAPTURA_TELAS"); !pasta.isEmpty()) {
    QFile xml(pasta + u"/mdfe-autorizado.xml"_s);
    if (xml.open(QIODevice::WriteOnly)) xml.write(coluna(recno, "xmlautorizado").toUtf8());
  }
  PreImprime->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // Sent again from the detail panel: refused, nothing reaches the authority.
  clica(f->Detalhar);
  ASSERT_TRUE(f->PnDetalhe->isVisible());
  loja.aut->limpaRequisicoes();
  clica(f->imgGerarDentroDetalhe);
  EXPECT_TRUE(ultima().endsWith(u"não será enviado novamente!"_s)) << ultima().toStdString();
  EXPECT_TRUE(loja.aut->requisicoes().empty());
  clica(f->btnSaidaConfig);

  // Status and query: their lists, and the answer views with the XML indented.
  clica(f->btnStatusServ);
  EXPECT_TRUE(ultima().contains(u"Status Código: 107"_s)) << ultima().toStdString();
  EXPECT_EQ(f->PgRespostas->currentWidget(), f->TabDadosResposta);
  clica(f->btnConsultar);
  EXPECT_TRUE(ultima().contains(u"Status Código: 100"_s)) << ultima().toStdString();
  EXPECT_TRUE(f->MemoResp->toPlainText().startsWith(u"<retConsSitMDFe"_s));
  EXPECT_TRUE(f->WBResposta->toPlainText().contains(u"\n    <cStat>100</cStat>"_s))
      << f->WBResposta->toPlainText().toStdString();
  EXPECT_FALSE(f->memoRespWS->toPlainText().isEmpty());

  // The cancellation through its panel: the counter follows the reason typed.
  f->activateWindow();
  QCoreApplication::processEvents();
  clica(f->btnCancNF);
  ASSERT_TRUE(f->PnCancelamento->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), f->EdMotivoCancelamento);
  EXPECT_EQ(f->LbCaracteresCancelar->text(), "Caracteres digitados: 0 , mínimo de 15");
  QTest::keyClicks(f->EdMotivoCancelamento, u"Viagem desfeit"_s);
  EXPECT_EQ(f->LbCaracteresCancelar->text(), "Caracteres digitados: 14, Não atingiu o mínimo obrigatório de 15");
  QTest::keyClicks(f->EdMotivoCancelamento, u"a pelo cliente"_s);
  EXPECT_EQ(f->LbCaracteresCancelar->text(),
            "Caracteres digitados: 28, mínimo obrigatório já foi atingindo");
  captura(f, u"cancelamento"_s);
  p.roteiro.responde("NAO");  // the event's print
  clica(f->CancelamentoSiga);
  EXPECT_EQ(coluna(recno, "autorizacao"), "Cancelado") << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_TRUE(coluna(recno, "xmlcancelado").startsWith(u"<procEventoMDFe"_s));
  EXPECT_EQ(p.roteiro.ultima().texto, "Deseja imprimir este evento?");
  EXPECT_FALSE(f->PnCancelamento->isVisible());
  EXPECT_EQ(f->DanfeMdfe.FieldByName("autorizacao")->AsString(), "Cancelado");

  // The DAMDFE of the cancelled manifest, in the preview.
  clica(f->btnImprimir);
  ASSERT_NE(PreImprime, nullptr);
  EXPECT_TRUE(PreImprime->isVisible());
  EXPECT_EQ(QApplication::activeWindow(), PreImprime);
  EXPECT_TRUE(f->Sessao().Damdfe.Opcoes.Cancelado);
}

// With no manifest on screen the cancellation says so and opens no panel; an
// error of an operation reaches the user through the screen's handler.
TEST_F(TelaMDFeOperacoes, CancelamentoSemRegistroEErroDeOperacao) {
  TFormMDFe* f = abre();
  ASSERT_NE(f, nullptr);
  clica(f->btnCancNF);
  EXPECT_EQ(ultima(), "ana, não existem registros em tela para serem cancelados !!!");
  EXPECT_FALSE(f->PnCancelamento->isVisible());

  // A manifest never sent has no authorised XML to close; the register shows
  // the row as stored after the failure, not as it was on screen.
  const int recno = loja.manifesto(p, 1);
  f->AtualizaRegistro();
  p.executa(u"update danfemdfe set nf='00000077' where recno=%1"_s.arg(recno));
  p.roteiro.limpa();
  clica(f->BtnEncerrar);
  EXPECT_EQ(ultima(), "ana, aconteceu o seguinte erro: \nO manifesto não tem XML autorizado para ser encerrado");
  EXPECT_EQ(p.roteiro.mensagens().back().tempo, 15);
  EXPECT_EQ(f->DanfeMdfe.FieldByName("nf")->AsString(), "00000077");
}

}  // namespace
}  // namespace kvtest
