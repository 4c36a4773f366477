// The NFC-e screen's contingency panel as the user drives it: the list's
// "Enviar contingência" picture opens the panel on the focused mode with today's
// date and the screen's company; the batch modes show the date, the company and
// the gauge; "Gerar" sends the focused offline note; "Saída" closes the panel.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTest>

#include "db/UntFuncoesSql.h"
#include "fiscal/gui/NFCe.h"
#include "fiscal/nfce/tests/NFCeTeste.h"
#include "platform/gui/KvControles.h"

using namespace kvtest::nfce;

namespace {

// The window saved as a picture when KV_CAPTURA_TELAS names a folder (a look
// under Xvfb).
void guardaImagem(QWidget* janela, const QString& nome) {
  const QString pasta = qEnvironmentVariable("KV_CAPTURA_TELAS");
  if (pasta.isEmpty()) return;
  janela->resize(1100, 680);
  janela->show();
  QCoreApplication::processEvents();
  janela->grab().save(pasta + u'/' + nome + QStringLiteral(".png"));
}

class NFCeContingenciaTela : public NFCe {
protected:
  // A sale of the number issued offline, the authority back up and the company
  // emitting normally again: the note the contingency send takes.
  void notaOffline(int Numero) {
    aut->para();
    const QString numero = venda(Numero, QStringLiteral("DINHEIRO"));
    p.roteiro.respondeContagem();
    p.roteiro.responde(QStringLiteral("SIM"));
    GerarNFCe(QStringLiteral("LOJA"), numero, true);
    ASSERT_EQ(p.valor("select autorizacao from danfe"), "NFCEOFFLINE");
    aut->inicia();
    p.executa("update configfiscal set nfceformaemissao='0'");
    p.roteiro.limpa();
  }
};

TEST_F(NFCeContingenciaTela, PainelEnviaANotaFocadaEMostraOsModos) {
  notaOffline(401);
  if (HasFatalFailure()) return;

  TNotaFiscalEletronicaConsumidor f;
  f.NotaFiscalStatus->setText(QStringLiteral("NFCEOFFLINE"));
  f.FiltroSigaClick(&f);
  ASSERT_EQ(f.DbgNFE->model()->rowCount(), 1);
  f.EdtEmpresa->setText(QStringLiteral("LOJA"));

  kv::Eventos(f.DanfEnviaContingencia)->OnClick(&f);
  EXPECT_TRUE(f.PnContingencia->isVisibleTo(&f));
  EXPECT_TRUE(f.CkEnviarContingenciaFocada->isChecked());
  EXPECT_FALSE(f.MkEdtEvioContingencia->isVisibleTo(&f));
  EXPECT_FALSE(f.CbEmpresaContingencia->isVisibleTo(&f));
  EXPECT_EQ(f.MkEdtEvioContingencia->text(), RelogioDaLoja().toString(QStringLiteral("dd/MM/yyyy")));
  EXPECT_EQ(f.CbEmpresaContingencia->currentText(), "LOJA");

  f.CkEnviarContingenciaPeriodo->setChecked(true);
  kv::Eventos(f.CkEnviarContingenciaPeriodo)->OnClick(&f);
  EXPECT_TRUE(f.MkEdtEvioContingencia->isVisibleTo(&f));
  EXPECT_TRUE(f.CbEmpresaContingencia->isVisibleTo(&f));
  EXPECT_TRUE(f.EnvioContStatus->isVisibleTo(&f));
  guardaImagem(&f, QStringLiteral("nfce_contingencia_periodo"));
  f.CkEnviarContingenciaFocada->setChecked(true);
  kv::Eventos(f.CkEnviarContingenciaFocada)->OnClick(&f);
  EXPECT_FALSE(f.LbDataEnvContingencia->isVisibleTo(&f));
  guardaImagem(&f, QStringLiteral("nfce_contingencia_focada"));

  kv::Eventos(f.ImgEnviarContigencia)->OnClick(&f);
  EXPECT_EQ(p.roteiro.textos(), QStringList());
  EXPECT_EQ(p.valor("select autorizacao from danfe"), "Autorizado");
  EXPECT_EQ(aut->notasAutorizadas(), 1);
  ASSERT_EQ(f.DbgNFE->model()->rowCount(), 1);
  EXPECT_EQ(f.DbgNFE->model()->index(0, 5).data().toString(), "Autorizado");

  kv::Eventos(f.ImgSairContingencia)->OnClick(&f);
  EXPECT_FALSE(f.PnContingencia->isVisibleTo(&f));
}

// The day of the batch typed with a two-digit year sends that day's offline
// note, where it was refused as no valid date.
TEST_F(NFCeContingenciaTela, PeriodoComDataDeAnoCurto) {
  notaOffline(402);
  if (HasFatalFailure()) return;

  TNotaFiscalEletronicaConsumidor f;
  f.NotaFiscalStatus->setText(QStringLiteral("NFCEOFFLINE"));
  f.FiltroSigaClick(&f);
  f.EdtEmpresa->setText(QStringLiteral("LOJA"));
  kv::Eventos(f.DanfEnviaContingencia)->OnClick(&f);
  f.CkEnviarContingenciaPeriodo->setChecked(true);
  kv::Eventos(f.CkEnviarContingenciaPeriodo)->OnClick(&f);
  f.MkEdtEvioContingencia->setFocus();
  f.MkEdtEvioContingencia->clear();
  f.MkEdtEvioContingencia->setCursorPosition(0);
  QTest::keyClicks(f.MkEdtEvioContingencia, RelogioDaLoja().toString(QStringLiteral("ddMMyy")));
  EXPECT_EQ(f.MkEdtEvioContingencia->displayText(), RelogioDaLoja().toString(QStringLiteral("dd/MM/yy")) + "__");
  kv::Eventos(f.ImgEnviarContigencia)->OnClick(&f);
  for (const QString& t : p.roteiro.textos()) EXPECT_FALSE(t.contains(QStringLiteral("data válida"))) << t.toStdString();
  EXPECT_EQ(p.valor("select autorizacao from danfe"), "Autorizado");
}

}  // namespace
