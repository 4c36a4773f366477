// The e-commerce menu: the configuration button's notices and a configured
// stand-in for the store program, started with its seven positions and waited
// for by the frame's timer.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

#include "app/FrMenuEcommerce.h"
#include "app/FrMenuEcommerceRegras.h"
#include "app/core/FrmVariaveis.h"
#include "platform/KvArquivos.h"
#include "products/EstLojaRegras.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

class FrMenuEcommerceTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("Ana"));
    QFile ini(CaminhoPrograma(QStringLiteral("\\kelvor.ini")));
    if (ini.open(QIODevice::ReadOnly)) ini_ = ini.readAll();
    janela_ = std::make_unique<QWidget>();
    frame_ = new TFrameMenuEcommerce(janela_.get());
    frame_->MontaMenu();
  }
  void TearDown() override {
    QFile ini(CaminhoPrograma(QStringLiteral("\\kelvor.ini")));
    if (ini.open(QIODevice::WriteOnly | QIODevice::Truncate)) ini.write(ini_);
  }
  // kelvor.ini with the store program's lines.
  void configura(const QString& Programa) {
    QFile ini(CaminhoPrograma(QStringLiteral("\\kelvor.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(ini_ + "\nLOJAKELVOR=" + Programa.toUtf8() + "\nLOJAKELVORSERVIDOR=https://loja.exemplo\n");
  }
  // A stand-in for the store program: it writes its arguments, one a line, into
  // Saida (whole, by a rename) and ends.
  static QString substituto(const QTemporaryDir& Pasta, const QString& Saida) {
    const QString programa = Pasta.filePath(QStringLiteral("loja.sh"));
    QFile f(programa);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\npwd > '" + Saida.toUtf8() + ".pasta'\nprintf '%s\\n' \"$@\" > '" + Saida.toUtf8() +
            ".tmp'\nmv '" + Saida.toUtf8() + ".tmp' '" + Saida.toUtf8() + "'\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return programa;
  }
  kvtest::Partida p_;
  QByteArray ini_;
  std::unique_ptr<QWidget> janela_;
  TFrameMenuEcommerce* frame_ = nullptr;
  kvtest::GuardaLogin login_;
  kvtest::GuardaEmpresa g3;
  kvtest::GuardaGlobal g2{ChaveHalvani};
};

TEST_F(FrMenuEcommerceTest, AvisosQueNadaIniciam) {
  QTemporaryDir pasta;
  const QString saida = pasta.filePath(QStringLiteral("argumentos.txt"));
  const QString programa = substituto(pasta, saida);
  struct Caso {
    const char* nome;
    const char* nuvem;
    bool configurado;
    const char* empresa;
    const char* aviso;
  } casos[] = {
      {"fora da nuvem", "", true, "LOJA", "Ana, o E-commerce só está disponível na versão halvani"},
      {"sem programa", "chave", false, "LOJA", "Ana, não foi encontrado o software (lojakelvor.exe)"},
      {"sem empresa", "chave", true, "", "Ana, você não definiu na configuração qual o nome da empresa padrão"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    ChaveHalvani = QString::fromLatin1(c.nuvem);
    DefineEmpresaLogada(QString::fromLatin1(c.empresa));
    configura(c.configurado ? programa : QString());
    const qsizetype antes = p_.roteiro.textos().size();
    frame_->BtConfigClick(frame_);
    ASSERT_EQ(p_.roteiro.textos().size(), antes + 1);
    EXPECT_TRUE(p_.roteiro.textos().last().startsWith(QString::fromUtf8(c.aviso)));
    EXPECT_FALSE(frame_->EsperaLoja.Enabled());
    EXPECT_FALSE(QFileInfo::exists(saida));
  }
}

TEST_F(FrMenuEcommerceTest, ProgramaIniciadoComSeusArgumentosEEsperado) {
  QTemporaryDir pasta;
  const QString saida = pasta.filePath(QStringLiteral("argumentos.txt"));
  const QString programa = substituto(pasta, saida);
  p_.executa("delete from empresa");
  p_.executa("insert into empresa (descricao) values ('LOJA')");
  const QString recno = p_.valor("select recno from empresa where descricao='LOJA'");
  ChaveHalvani = QStringLiteral("chave");
  DefineEmpresaLogada(QStringLiteral("LOJA"));
  configura(programa);
  // Whatever folder the program was in, the store program starts in the program folder.
  const QString antes = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(pasta.path()));
  frame_->BtConfigClick(frame_);
  EXPECT_TRUE(frame_->EsperaLoja.Enabled());
  // The stand-in writes its arguments and ends.
  QElapsedTimer limite;
  limite.start();
  while (!QFileInfo::exists(saida) && limite.elapsed() < 20000) QThread::msleep(20);
  QFile args(saida);
  ASSERT_TRUE(args.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(args.readAll()).split(u'\n'),
            QStringList({"", "", "", recno, "0", "", "https://loja.exemplo", ""}));
  QFile pastaDoPrograma(saida + QStringLiteral(".pasta"));
  ASSERT_TRUE(pastaDoPrograma.open(QIODevice::ReadOnly));
  EXPECT_EQ(QFileInfo(QString::fromUtf8(pastaDoPrograma.readAll()).trimmed()).canonicalFilePath(),
            QFileInfo(kv::pastaPrograma()).canonicalFilePath());
  QDir::setCurrent(antes);
  while (ProgramaExternoConfigurado("LOJAKELVOR").Existe() && limite.elapsed() < 20000) {
    frame_->EsperaLojaTimer(frame_);
    if (!frame_->EsperaLoja.Enabled()) break;
    QThread::msleep(20);
  }
  EXPECT_FALSE(frame_->EsperaLoja.Enabled());
}

TEST(EstLojaRegras, ConfiguracaoDoProgramaEArgumentos) {
  const ProgramaExterno p =
      ProgramaExternoDe({"[x]", "lojakelvor=/opt/loja", "LOJAKELVORSERVIDOR=https://a", "IMAGEMESTOQUE=/b"},
                        "LOJAKELVOR");
  EXPECT_EQ(p.Programa, "/opt/loja");
  EXPECT_EQ(p.Servidor, "https://a");
  EXPECT_FALSE(ProgramaExternoDe({}, "IMAGEMESTOQUE").Existe());
  EXPECT_EQ(ArgumentosLojaKelvor("7", "s"), QStringList({"", "", "", "7", "0", "", "s"}));
}

}  // namespace
