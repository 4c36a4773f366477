// The rules of the TEF window's network dialogs and settings.
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "tef/FrmTefNaoFiscalBaneseOpcoesRegras.h"
#include "tef/FrmTefNaoFiscalDadosDiversosRegras.h"
#include "tef/FrmTefNaoFiscalMenuRegras.h"
#include "tef/FrmTefNaoFiscalRedesRegras.h"
#include "tef/FrmTefNaoFiscalRegras.h"
#include "tef/KvTEFDCappta.h"
#include "tef/KvTEFDCliDTEF.h"
#include "tef/KvTEFDVeSPague.h"

namespace {

TEST(TefDialogosRegras, CampoFiltraTeclasPeloTipoEPeloTamanho) {
  struct Caso {
    QChar tecla;
    int operacao, maximo, atual;
    bool aceita;
  };
  // A maximum of 0 means no limit: 'a' passes with 50 characters already typed. Otherwise a key
  // passes while the length is below the maximum, so '3' is taken at 29 of 30 and refused at 30.
  // Keys 8 and 13 (backspace and Enter) pass even at 9 of 4, as the operator must still be able to
  // erase and confirm.
  const Caso casos[] = {
      {QLatin1Char('a'), CampoTextoTef, 0, 50, true},     {QLatin1Char('a'), CampoValorTef, 0, 0, false},
      {QLatin1Char('7'), CampoValorTef, 0, 0, true},      {QLatin1Char(','), CampoValorTef, 0, 0, true},
      {QLatin1Char('.'), CampoValorTef, 0, 0, false},     {QLatin1Char('-'), CampoCMC7Tef, 0, 0, false},
      {QLatin1Char('3'), CampoCMC7Tef, 30, 29, true},     {QLatin1Char('3'), CampoCMC7Tef, 30, 30, false},
      {QChar(8), CampoValorTef, 4, 9, true},              {QChar(13), CampoCMC7Tef, 4, 9, true},
      {QLatin1Char('x'), CampoTextoTef, 4, 4, false},     {QLatin1Char('x'), CampoCodigoBarrasTef, 4, 3, true},
      {QLatin1Char('x'), CampoOcultoTef, 0, 0, true},
  };
  for (const Caso& k : casos)
    EXPECT_EQ(TeclaAceitaCampoTef(k.tecla, k.operacao, k.maximo, k.atual), k.aceita)
        << QString(k.tecla).toStdString() << " operacao " << k.operacao << " " << k.atual << "/" << k.maximo;
}

TEST(TefDialogosRegras, InicioMinimoEMascaraDoCampo) {
  // A money field starts at "0,00" whatever text is offered; a text field keeps the offered one.
  EXPECT_EQ(TextoInicialCampoTef(CampoValorTef, QStringLiteral("12,34")), QStringLiteral("0,00"));
  EXPECT_EQ(TextoInicialCampoTef(CampoTextoTef, QStringLiteral("ABC")), QStringLiteral("ABC"));
  // The minimum is inclusive: with 4, three characters give the notice and four give none. A
  // minimum of 0 accepts an empty field.
  EXPECT_EQ(AvisoTamanhoMinimoTef(4, QStringLiteral("123")), QStringLiteral("O Tamanho Mínimo para este campo e: 4"));
  EXPECT_EQ(AvisoTamanhoMinimoTef(4, QStringLiteral("1234")), QString());
  EXPECT_EQ(AvisoTamanhoMinimoTef(0, QString()), QString());
  // What the money field's key filter lets through but is no amount is refused
  // (it went to the network as "0,00", or rounded to the cent).
  const struct {
    int operacao;
    const char* texto;
    const char* aviso;
  } valores[] = {{CampoValorTef, "12,50", ""},
                 {CampoValorTef, "1234", ""},
                 {CampoValorTef, ",", "O valor digitado não é um número válido !!!"},
                 {CampoValorTef, "", "O valor digitado está vazio !!!"},
                 {CampoValorTef, "1,2,3", "O valor digitado tem mais de uma vírgula, digite como 1.234,56 !!!"},
                 {CampoValorTef, "12,345", "O valor digitado aceita no máximo 2 casas decimais !!!"},
                 {CampoCMC7Tef, ",", ""},
                 {CampoTextoTef, "", ""}};
  // An empty notice means the value is accepted. The last two rows show that the check touches
  // money fields alone: a comma in a CMC7 field and an empty text field both pass. QString
  // compares null and empty as equal, so "" matches either.
  for (const auto& v : valores)
    EXPECT_EQ(AvisoValorCampoTef(v.operacao, QString::fromUtf8(v.texto)), QString::fromUtf8(v.aviso)) << v.texto;
  EXPECT_TRUE(CampoMascaradoTef(CampoOcultoTef));
  EXPECT_FALSE(CampoMascaradoTef(CampoTextoTef));
}

TEST(TefDialogosRegras, EscolhasDosMenusEOpcoesBanese) {
  EXPECT_EQ(ItemInicialListaTef(3), 0);
  // An empty list gives -1, which Qt's list takes as no current row.
  EXPECT_EQ(ItemInicialListaTef(0), -1);
  const EscolhaDialogoTef ok = EscolhaDoDialogoTef(ResultadoOkDialogoTef, 2);
  EXPECT_TRUE(ok.Escolheu);
  EXPECT_EQ(ok.Item, 2);
  EXPECT_FALSE(ok.Voltar);
  const EscolhaDialogoTef volta = EscolhaDoDialogoTef(ResultadoVoltarDialogoTef, 2);
  EXPECT_FALSE(volta.Escolheu);
  EXPECT_TRUE(volta.Voltar);
  // A result that is neither OK nor retry yields neither choice nor return, even though an item
  // was selected.
  const EscolhaDialogoTef cancela = EscolhaDoDialogoTef(2, 1);
  EXPECT_FALSE(cancela.Escolheu || cancela.Voltar);
  // The odd pixel of width goes to the side text: 640 gives 310 and 641 gives 311.
  EXPECT_EQ(LarguraMemoMenuTef(640), 310);
  EXPECT_EQ(LarguraMemoMenuTef(641), 311);
  EXPECT_EQ(TituloMenuVeSPagueTef(QStringLiteral("  ")), QStringLiteral("Escolha uma opção"));
  EXPECT_EQ(TituloMenuVeSPagueTef(QStringLiteral("Parcelas")), QStringLiteral("Parcelas"));
  // The row counted from 0 becomes an operation counted from 1, while -1, no selection, stays -1
  // instead of turning into 0.
  EXPECT_EQ(OperacaoBaneseTef(0), 1);
  EXPECT_EQ(OperacaoBaneseTef(1), 2);
  EXPECT_EQ(OperacaoBaneseTef(2), 3);
  EXPECT_EQ(OperacaoBaneseTef(-1), -1);
}

TEST(TefDialogosRegras, TerminalDoDTefEBibliotecasPelaConfiguracao) {
  EXPECT_EQ(NumeroTerminalCliDTEFTef(QString()), QStringLiteral("001"));
  EXPECT_EQ(NumeroTerminalCliDTEFTef(QStringLiteral("  ")), QStringLiteral("001"));
  EXPECT_EQ(NumeroTerminalCliDTEFTef(QStringLiteral("042")), QStringLiteral("042"));

  // The inner block matters: the QSettings writes its values to disk when it is destroyed, so the
  // file is complete before the component and its configuration use it.
  QTemporaryDir dir;
  {
    QSettings ini(dir.filePath(QStringLiteral("KelvorTef.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("CliDTEF/Biblioteca"), QStringLiteral("/opt/dtef/libdposdrv.so"));
    ini.setValue(QStringLiteral("CliDTEF/ArqResp"), QStringLiteral("/var/dtef/cupons"));
    ini.setValue(QStringLiteral("Cappta/Biblioteca"), QStringLiteral("/opt/cappta/libcappta.so"));
  }
  TKvTEFD tef(dir.path());
  auto* d = tef.ClienteComo<TKvTEFDCliDTEF>(gpCliDTEF);
  auto* c = tef.ClienteComo<TKvTEFDCappta>(gpCappta);
  ASSERT_TRUE(d && c);
  // The defaults are checked before the configuration runs, so the later values can be seen to
  // come from the settings file.
  EXPECT_EQ(d->NomeBiblioteca, QStringLiteral("DPOSDRV.so"));
  EXPECT_EQ(d->PastaComprovantes(), dir.filePath(QStringLiteral("DPOS3x25/CUPONS/")));
  ConfiguraTefJanela(tef, 1, dir.path());
  ConfiguraRedesBibliotecaTef(tef, QString(), dir.path());
  EXPECT_EQ(d->NumeroTerminal, QStringLiteral("001"));
  EXPECT_EQ(d->NomeBiblioteca, QStringLiteral("/opt/dtef/libdposdrv.so"));
  // The folder was set without a final slash and comes back with one, ready to take a file name.
  EXPECT_EQ(d->PastaComprovantes(), QStringLiteral("/var/dtef/cupons/"));
  EXPECT_EQ(c->NomeBiblioteca, QStringLiteral("/opt/cappta/libcappta.so"));
}

TEST(TefDialogosRegras, VeSPagueDaJanelaRecebeEmMeioSegundoSalvoOArquivo) {
  QTemporaryDir dir;
  TKvTEFD tef(dir.path());
  auto* v = tef.ClienteComo<TKvTEFDVeSPague>(gpVeSPague);
  // A null client ends the test here, before the pointer is used.
  ASSERT_TRUE(v);
  EXPECT_EQ(v->TimeOut(), 1000) << "the component's own default";
  ConfiguraTefJanela(tef, 1, dir.path());
  // No settings file exists yet, so 500 is the window's own value, in place of the component's
  // 1000.
  EXPECT_EQ(v->TimeOut(), 500);
  {
    QSettings ini(dir.filePath(QStringLiteral("KelvorTef.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("VeSPague/TimeOut"), 2000);
  }
  // A second component is used because the first already holds 500; this one starts from the
  // default, and the 2000 must come from the file.
  TKvTEFD outro(dir.path());
  ConfiguraTefJanela(outro, 1, dir.path());
  EXPECT_EQ(outro.ClienteComo<TKvTEFDVeSPague>(gpVeSPague)->TimeOut(), 2000);
}

// TEF_DIAL comes enabled with its own log, so that initialising every network
// starts it; the confirmation's log writes amounts as the shop reads them.
TEST(TefDialogosRegras, TefDialHabilitadoComSeuLogEValorDaConfirmacao) {
  QTemporaryDir dir;
  TKvTEFD tef(dir.path());
  TKvTEFDClass* dial = tef.Cliente(gpTefDial);
  ASSERT_TRUE(dial);
  ConfiguraTefJanela(tef, 1, dir.path());
  EXPECT_TRUE(dial->Habilitado);
  EXPECT_EQ(dial->ArqLOG, dir.filePath(QStringLiteral("TEF_DIAL.log")));
  // Each other network must log elsewhere, or its lines would mix with those of TEF_DIAL.
  for (const auto& c : tef.Clientes())
    if (c->Tipo != gpTefDial) EXPECT_NE(c->ArqLOG, dial->ArqLOG) << c->Name.toStdString();
  EXPECT_EQ(ValorConfirmacaoTef(Currency(1234.5)), QStringLiteral("1.234,50"));
  EXPECT_EQ(ValorConfirmacaoTef(Currency(0.5)), QStringLiteral("0,50"));
  EXPECT_EQ(ValorConfirmacaoTef(Currency(1234567.89)), QStringLiteral("1.234.567,89"));
}

// The component's copies and log reach the clients that still hold its old
// value; a client given its own keeps it.
TEST(TefDialogosRegras, ViasELogDoComponenteSoNosClientesQueNaoTemOsSeus) {
  QTemporaryDir dir;
  TKvTEFD tef(dir.path());
  TKvTEFDClass* dial = tef.Cliente(gpTefDial);
  TKvTEFDClass* disc = tef.Cliente(gpTefDisc);
  ASSERT_TRUE(dial && disc);
  // The client's own copies and log are set before the component's; in the other order they would
  // be plain overrides and not show that DefineNumVias and DefineArqLOG pass this client by.
  dial->DefineNumVias(3);
  dial->ArqLOG = QStringLiteral("proprio.log");
  tef.DefineNumVias(1);
  tef.DefineArqLOG(QStringLiteral("tef.log"));
  EXPECT_EQ(dial->NumVias(), 3);
  EXPECT_EQ(dial->ArqLOG, QStringLiteral("proprio.log"));
  // This client was left untouched, so it takes both of the component's values.
  EXPECT_EQ(disc->NumVias(), 1);
  EXPECT_EQ(disc->ArqLOG, QStringLiteral("tef.log"));
}

}  // namespace
