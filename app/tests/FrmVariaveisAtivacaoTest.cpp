// The area change of the global state without a database (the database counts as
// active): the theme of each area and business type, the files it writes, and the
// two checks of the machine, its hardware identity and its printers.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "app/FrmVariaveisAtivacao.h"
#include "app/core/FrmVariaveis.h"
#include "app/core/KvIcones.h"
#include "common/gui/KvTema.h"
#include "platform/KvAbort.h"
#include "platform/KvDialogo.h"
#include "platform/KvImpressoras.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvVariaveisTeste.h"

namespace {

using kv::impressao::Impressora;
using kv::impressao::TipoImpressora;
using kvtest::GuardaGlobal;

// A program folder of the test's own with its folder tree; the database counts as
// active, so an area change only applies the theme.
class Tema : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    DefinePastaPrograma(dir_.path());
    TFrmIcones().CriarSubPasta();
    kvtest::VariaveisNovas();
    InstalaEventosVariaveis();
  }
  void TearDown() override { kvtest::VariaveisNovas(); }
  bool existe(const char* relativo) const { return QFile::exists(CaminhoPrograma(QLatin1String(relativo))); }

  QTemporaryDir dir_;
  GuardaGlobal pasta_{PastaPrograma}, ativado_{BancoAtivado, true}, chave_{ChaveModulo}, titulo_{TituloAbertura},
      tema_{GuardaGlobal::servico(::Tema, DefineTema)};
};

TEST_F(Tema, CadaAreaTemSuaChaveCoresDegradeeELogo) {
  using F = TFigura TVariaveis::*;
  const F inalterado = nullptr;
  struct Caso {
    const char* area;
    const char* tipo;
    const char* chaveAntes;
    int regra;
    const char* chave;
    TColor cor, fonte, texto;
    F degradee;  // the stock gradient taken; null: the one before stays
    const char* logo;
  } casos[] = {
      {"Frente de Caixa", "", "frentedecaixa", 23, "caixa", 0xA00000, clWhite, clWhite, &TVariaveis::DegradeeAzul,
       "\\btn\\caixa\\caixa.bmp"},
      {"", "", "sardeno", 23, "caixa", 0xA00000, clWhite, clWhite, &TVariaveis::DegradeeAzul,
       "\\btn\\caixa\\caixa.bmp"},
      // Grey theme, but a key without pictures of its own becomes frentedecaixa.
      {"Relatorio", "", "caixa", 1, "frentedecaixa", 0x808080, clWhite, clBlack, inalterado, nullptr},
      {"Temeri", "", "caixa", 2, "temeri", 0x1C8DFF, clBlack, clBlack, &TVariaveis::DegradeeLaranja,
       "\\btn\\temeri\\temeri.bmp"},
      {"Dental", "", "caixa", 3, "dental", 0x0000C1, clWhite, clWhite, &TVariaveis::DegradeeVermelho,
       "\\btn\\dental\\fundo.jpg"},
      // Pet keeps the key: after the start that is "caixa", whose logo is written again.
      {"Pet", "", "caixa", 20, "caixa", 0x00B3B3, clBlack, clBlack, &TVariaveis::DegradeeMusgo,
       "\\btn\\caixa\\caixa.bmp"},
      {"Pet", "", "oficina", 20, "oficina", 0x00B3B3, clBlack, clBlack, &TVariaveis::DegradeeMusgo,
       "\\btn\\pet\\pet.bmp"},
      {"Oficina", "", "caixa", 6, "oficina", 0x00509F, clWhite, clBlack, &TVariaveis::DegradeeAmarelo,
       "\\btn\\oficina\\oficina.bmp"},
      {"Calimo", "", "caixa", 14, "sardeno", 0x000000, clYellow, clYellow, &TVariaveis::DegradeeAmareloOuro,
       "\\btn\\sardeno\\calimo.bmp"},
      {"Virir", "", "caixa", 21, "otica", 0x800080, clWhite, clBlack, &TVariaveis::DegradeeLilaz,
       "\\btn\\otica\\otica.bmp"},
      {"Estoque", "", "temeri", 10, "frentedecaixa", 0x800000, clWhite, clWhite, &TVariaveis::DegradeeAzul,
       "\\btn\\caixa\\caixa.bmp"},
      {"Balcão Gourmet", "", "caixa", 12, "caixa", 0x008000, clWhite, clWhite, &TVariaveis::DegradeeVerde,
       "\\btn\\caixa\\caixa.bmp"},
      {"Expedição", "", "dental", 11, "frentedecaixa", 0x0000B3, clWhite, clWhite, &TVariaveis::DegradeeVermelho,
       nullptr},
      {"Sindicato", "", "erp", 19, "sindicato", 0x0000C1, clWhite, clWhite, &TVariaveis::DegradeeVermelho, nullptr},
      // A bakery with an area no earlier rule takes: its own theme and key, no logo;
      // its background file is missing, so the gradient stays.
      {"Frente de Caixa", "Padaria", "caixa", 9, "padaria", 0x00509F, clWhite, clBlack, inalterado, nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.area);
    const QString area = QString::fromUtf8(c.area);
    const TemaArea t = TemaDaArea(area, QString::fromUtf8(c.tipo));
    EXPECT_EQ(t.Regra, c.regra);

    // The area and business type written without their events, then the change.
    kvtest::VariaveisNovas();
    Variaveis->TipoNegocio = QString::fromUtf8(c.tipo);
    DefineSistemaEmExecucao(area);
    Variaveis->DegradeePadrao.Assign(QImage(3, 3, QImage::Format_RGB32));
    ChaveModulo = QLatin1String(c.chaveAntes);
    for (const char* logo : {"\\btn\\caixa\\caixa.bmp", "\\btn\\pet\\pet.bmp"})
      QFile::remove(CaminhoPrograma(QLatin1String(logo)));
    SistemaAtivoChange(nullptr);

    const TVariaveis& v = *Variaveis;
    EXPECT_EQ(ChaveModulo, QLatin1String(c.chave));
    EXPECT_EQ(v.CorSolida.Color, c.cor);
    EXPECT_EQ(v.CorSolida.FontColor, c.fonte);
    EXPECT_EQ(v.CorLetraDegradee.FontColor, c.texto);
    if (c.degradee) EXPECT_EQ(v.DegradeePadrao.Picture(), (v.*c.degradee).Picture());
    else EXPECT_EQ(v.DegradeePadrao.Picture().size(), QSize(3, 3));
    if (c.logo) EXPECT_TRUE(existe(c.logo)) << c.logo;
    // The shared windows take the theme.
    EXPECT_EQ(::Tema().CorLetraDegradee, c.texto);
    EXPECT_EQ(::Tema().DegradeePadrao.size(), v.DegradeePadrao.Picture().size());
    // Every change writes the erp logo, the partner's logo and the fallback pictures.
    EXPECT_TRUE(existe("\\btn\\erp\\erp.bmp"));
    EXPECT_TRUE(existe("\\bmp\\LogomarcaParceiro.bmp"));
    EXPECT_TRUE(existe("\\btn\\pet\\Indefinido641.bmp"));
  }
}

TEST_F(Tema, FundoDeArquivoSoQuandoSeLe) {
  QImage fundo(7, 5, QImage::Format_RGB32);
  fundo.fill(Qt::darkRed);
  ASSERT_TRUE(fundo.save(CaminhoPrograma(QStringLiteral("\\btn\\mercado\\fundo.jpg")), "JPG"));
  DefineSistemaEmExecucao(QStringLiteral("Mercado"));
  EXPECT_EQ(Variaveis->DegradeePadrao.Picture().size(), QSize(7, 5));
  // Brodix has no background here: the Mercado one stays.
  DefineSistemaEmExecucao(QStringLiteral("Brodix"));
  EXPECT_EQ(Variaveis->DegradeePadrao.Picture().size(), QSize(7, 5));
  EXPECT_EQ(Variaveis->CorSolida.Color, 0x800000);
  // The splash is gone: the title keeps what it had.
  TituloAbertura = QStringLiteral("antes");
  DefineSistemaEmExecucao(QStringLiteral("Sardeno"));
  EXPECT_EQ(TituloAbertura, QStringLiteral("antes"));
}

TEST_F(Tema, TipoDeNegocioRedirecionaAArea) {
  TVariaveis& v = *Variaveis;
  v.TipoNegocio = QStringLiteral("Restaurante");
  EXPECT_EQ(SistemaEmExecucao(), QStringLiteral("Durudud"));
  EXPECT_EQ(v.CorSolida.Color, 0x0000B3);

  v.TipoNegocio = QStringLiteral("Pet shop");
  EXPECT_EQ(SistemaEmExecucao(), QStringLiteral("Pet"));
  EXPECT_EQ(v.CorSolida.Color, 0x00B3B3);

  // A shop leaves the trade modules as they are and takes any other area back.
  v.TipoNegocio = QStringLiteral("Loja");
  EXPECT_EQ(SistemaEmExecucao(), QStringLiteral("Pet"));
  v.TipoNegocio = QString();
  DefineSistemaEmExecucao(QStringLiteral("Estoque"));
  v.TipoNegocio = QStringLiteral("Loja");
  EXPECT_EQ(SistemaEmExecucao(), QStringLiteral("Frente de Caixa"));
  EXPECT_EQ(ChaveModulo, QStringLiteral("caixa"));

  // A bakery: its colours and key; the area stays.
  QImage fundo(9, 4, QImage::Format_RGB32);
  fundo.fill(Qt::yellow);
  ASSERT_TRUE(fundo.save(CaminhoPrograma(QStringLiteral("\\btn\\padaria\\fundo.jpg")), "JPG"));
  v.TipoNegocio = QStringLiteral("Padaria");
  EXPECT_EQ(SistemaEmExecucao(), QStringLiteral("Frente de Caixa"));
  EXPECT_EQ(ChaveModulo, QStringLiteral("padaria"));
  EXPECT_EQ(v.CorSolida.Color, 0x00509F);
  EXPECT_EQ(v.CorLetraDegradee.FontColor, clBlack);
  EXPECT_EQ(v.DegradeePadrao.Picture().size(), QSize(9, 4));
  EXPECT_EQ(::Tema().CorLetraDegradee, clBlack);
}

TEST(Hardware, IdentidadeDoIdentificadorEDoProcessador) {
  const QString cpu = QStringLiteral(
      "processor\t: 0\nvendor_id\t: GenuineIntel\ncpu family\t: 6\nmodel\t\t: 85\n"
      "model name\t: Intel(R) Xeon(R)\nstepping\t: 7\n\nprocessor\t: 1\nmodel\t\t: 99\nstepping\t: 1\n");
  const struct {
    const char* id;
    const char* arquitetura;
    const char* base;
  } casos[] = {
      {"1a2b3c4d5e6f47a89b0c1d2e3f405162\n", "x86_64", "1A2B3C4D30431"},  // 85 * 256 + 7 + 8664
      {"1a2b3c4d5e6f47a89b0c1d2e3f405162", "i386", "1A2B3C4D22353"},
      {"1a2b3c4d5e6f47a89b0c1d2e3f405162", "arm64", "1A2B3C4D21767"},
      {"", "x86_64", "0000000030431"},
  };
  for (const auto& c : casos) {
    const QString base = QLatin1String(c.base);
    QString codigos;
    for (QChar ch : base) codigos += QString::number(ch.unicode());
    EXPECT_EQ(IdentificacaoHardware(QLatin1String(c.id), cpu, QLatin1String(c.arquitetura)), base + codigos) << c.base;
  }
  EXPECT_EQ(IdentificacaoHardware(QStringLiteral("ab"), QString(), QStringLiteral("x86_64")).left(12),
            QStringLiteral("AB0000008664"));

  // This machine: the same shape, the same every time.
  GuardaGlobal micro(IdentificacaoMicro);
  DefinirHardware();
  const QString primeira = IdentificacaoMicro;
  static const QRegularExpression forma(QStringLiteral("^[0-9A-F]{8}[0-9]+$"));
  EXPECT_TRUE(forma.match(primeira).hasMatch()) << primeira.toStdString();
  DefinirHardware();
  EXPECT_EQ(IdentificacaoMicro, primeira);
}

// The printers of a workstation: CUPS destinations and the targets of impressoras.ini.
class Impressoras : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    DefinePastaPrograma(dir_.path());
    kv::impressao::DefineLeitorCups([this] { return cups_; });
  }
  void TearDown() override { kv::impressao::DefineLeitorCups({}); }
  void escreve(const QByteArray& texto) const {
    QFile f(ArquivoAlvosImpressao());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto);
  }
  QTemporaryDir dir_;
  GuardaGlobal pasta_{PastaPrograma};
  kv::impressao::DestinosCups cups_;
};

TEST_F(Impressoras, AlvosDoArquivoLinhaALinha) {
  QList<Impressora> alvos;
  QString erro;
  ASSERT_TRUE(LeAlvosImpressao(ArquivoAlvosImpressao(), &alvos, &erro));  // no file: no targets
  EXPECT_TRUE(alvos.isEmpty());

  escreve(
      "# impressoras deste micro\n\nARQUIVO PDF=arquivo:impressao/relatorio.pdf\r\n"
      "BALCAO = dispositivo: /dev/usb/lp0\nCOPIA=Arquivo:/var/spool/kelvor/copia.txt\n");
  ASSERT_TRUE(LeAlvosImpressao(ArquivoAlvosImpressao(), &alvos, &erro)) << erro.toStdString();
  ASSERT_EQ(alvos.size(), 3);
  EXPECT_EQ(alvos[0].Nome, QStringLiteral("ARQUIVO PDF"));
  EXPECT_EQ(alvos[0].Tipo, TipoImpressora::Arquivo);
  EXPECT_EQ(alvos[0].Destino, dir_.path() + QStringLiteral("/impressao/relatorio.pdf"));
  EXPECT_EQ(alvos[1].Nome, QStringLiteral("BALCAO"));
  EXPECT_EQ(alvos[1].Tipo, TipoImpressora::Dispositivo);
  EXPECT_EQ(alvos[1].Destino, QStringLiteral("/dev/usb/lp0"));
  EXPECT_EQ(alvos[2].Destino, QStringLiteral("/var/spool/kelvor/copia.txt"));

  for (const char* ruim : {"SEMIGUAL\n", "X=impressora:/dev/lp0\n", "=arquivo:a.pdf\n", "Y=arquivo:\n"}) {
    escreve(QByteArray("# ok\n") + ruim);
    EXPECT_FALSE(LeAlvosImpressao(ArquivoAlvosImpressao(), &alvos, &erro)) << ruim;
    EXPECT_TRUE(erro.contains(QStringLiteral("linha 2"))) << erro.toStdString();
  }
}

TEST_F(Impressoras, SemDestinoCupsNemAlvoNaoHaImpressora) {
  kv::teste::RoteiroDialogos r;
  EXPECT_FALSE(ExisteImpressoraWindows());
  ASSERT_EQ(r.mensagens().size(), 1u);
  EXPECT_TRUE(r.ultima().texto.startsWith(QStringLiteral("Não existe impressora padrão definida no windows")));
  EXPECT_EQ(r.ultima().titulo, QStringLiteral("Atenção"));

  // A CUPS destination is enough; so is a target of the file.
  cups_.Nomes = {QStringLiteral("Balcao")};
  EXPECT_TRUE(ExisteImpressoraWindows());
  cups_.Nomes.clear();
  escreve("ARQUIVO PDF=arquivo:impressao/relatorio.pdf\n");
  EXPECT_TRUE(ExisteImpressoraWindows());
  EXPECT_EQ(kv::impressao::NomesImpressoras(), QStringList{QStringLiteral("ARQUIVO PDF")});
  EXPECT_EQ(r.mensagens().size(), 1u);

  // A file that does not read says why.
  escreve("ARQUIVO PDF=pdf:impressao/relatorio.pdf\n");
  EXPECT_FALSE(ExisteImpressoraWindows());
  EXPECT_TRUE(r.ultima().texto.startsWith(QStringLiteral("Erro ao ler as impressoras do windows com a mensagem:")));
  EXPECT_TRUE(r.ultima().texto.contains(QStringLiteral("linha 1")));
}

}  // namespace
