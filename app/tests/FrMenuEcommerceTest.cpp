// The e-commerce menu: the configuration button's notices, a stand-in for the
// store program in the program folder, started with its seven positions and
// waited for by the frame's timer, and the store program fetched from the update
// server when missing (released packages only, bounded, unpacked before it starts).
#include <gtest/gtest.h>

#include <QCryptographicHash>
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
#include "tests/support/KvServidorAtualizacaoTeste.h"
#include "platform/KvZip.h"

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
  // kelvor.ini with the store server's address.
  void configura() {
    QFile ini(CaminhoPrograma(QStringLiteral("\\kelvor.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(ini_ + "\nLOJAKELVORSERVIDOR=https://loja.exemplo\n");
  }
  // A stand-in for the store program: it writes its arguments, one a line, into
  // Saida (whole, by a rename) and ends.
  static QByteArray roteiroSubstituto(const QString& Saida) {
    return "#!/bin/sh\npwd > '" + Saida.toUtf8() + ".pasta'\nprintf '%s\\n' \"$@\" > '" + Saida.toUtf8() +
           ".tmp'\nmv '" + Saida.toUtf8() + ".tmp' '" + Saida.toUtf8() + "'\n";
  }
  // The stand-in as the program folder's store program.
  static void instalaSubstituto(const QString& Saida) {
    QFile f(CaminhoPrograma(QStringLiteral("\\lojakelvor.exe")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(roteiroSubstituto(Saida));
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  // The stand-in packed as the update server publishes the program (under the
  // name Membro).
  static QByteArray pacote(const QTemporaryDir& Pasta, const QString& Saida, const QString& Membro) {
    const QString arquivo = Pasta.filePath(Membro), zip = Pasta.filePath(QStringLiteral("pacote.zip"));
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(roteiroSubstituto(Saida));
    f.close();
    QFile::remove(zip);
    kv::AdicionaAoZip(zip, {arquivo});
    QFile z(zip);
    EXPECT_TRUE(z.open(QIODevice::ReadOnly));
    return z.readAll();
  }
  // Waits for the stand-in's arguments.
  static QStringList argumentos(const QString& Saida) {
    QElapsedTimer limite;
    limite.start();
    while (!QFileInfo::exists(Saida) && limite.elapsed() < 20000) QThread::msleep(20);
    QFile args(Saida);
    if (!args.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(args.readAll()).split(u'\n');
  }
  // A cloud workstation of the company LOJA, with the store server set; its record number.
  QString lojaNaNuvem() {
    p_.executa("delete from empresa");
    p_.executa("insert into empresa (descricao) values ('LOJA')");
    ChaveHalvani = QStringLiteral("chave");
    DefineEmpresaLogada(QStringLiteral("LOJA"));
    configura();
    return p_.valor("select recno from empresa where descricao='LOJA'");
  }
  // Lets the frame's timer see the stand-in end.
  void esperaFim() {
    QElapsedTimer limite;
    limite.start();
    while (frame_->EsperaLoja.Enabled() && limite.elapsed() < 20000) {
      frame_->EsperaLojaTimer(frame_);
      QThread::msleep(20);
    }
    EXPECT_FALSE(frame_->EsperaLoja.Enabled());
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
  struct Caso {
    const char* nome;
    const char* nuvem;
    bool programa;
    const char* empresa;
    const char* aviso;
  } casos[] = {
      {"fora da nuvem", "", true, "LOJA", "Ana, o E-commerce só está disponível na versão halvani"},
      // No update server set: nothing is fetched.
      {"sem programa", "chave", false, "LOJA",
       "Ana, não foi possível fazer download do software (lojakelvor.exe) entre em contato com a Kelvor ou tente "
       "mais tarde !!!"},
      {"sem empresa", "chave", true, "", "Ana, você não definiu na configuração qual o nome da empresa padrão"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    ChaveHalvani = QString::fromLatin1(c.nuvem);
    DefineEmpresaLogada(QString::fromLatin1(c.empresa));
    configura();
    QFile::remove(CaminhoPrograma(QStringLiteral("\\lojakelvor.exe")));
    if (c.programa) instalaSubstituto(saida);
    const qsizetype antes = p_.roteiro.textos().size();
    frame_->BtConfigClick(frame_);
    ASSERT_EQ(p_.roteiro.textos().size(), antes + 1);
    EXPECT_TRUE(p_.roteiro.textos().last().startsWith(QString::fromUtf8(c.aviso))) << p_.roteiro.textos().last().toStdString();
    EXPECT_FALSE(frame_->EsperaLoja.Enabled());
    EXPECT_FALSE(QFileInfo::exists(saida));
  }
}

TEST_F(FrMenuEcommerceTest, ProgramaIniciadoComSeusArgumentosEEsperado) {
  QTemporaryDir pasta;
  const QString saida = pasta.filePath(QStringLiteral("argumentos.txt"));
  instalaSubstituto(saida);
  const QString recno = lojaNaNuvem();
  // Whatever folder the program was in, the store program starts in the program folder.
  const QString antes = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(pasta.path()));
  frame_->BtConfigClick(frame_);
  EXPECT_TRUE(frame_->EsperaLoja.Enabled());
  // The stand-in writes its arguments and ends.
  EXPECT_EQ(argumentos(saida), QStringList({"", "", "", recno, "0", "", "https://loja.exemplo", ""}));
  QFile pastaDoPrograma(saida + QStringLiteral(".pasta"));
  ASSERT_TRUE(pastaDoPrograma.open(QIODevice::ReadOnly));
  EXPECT_EQ(QFileInfo(QString::fromUtf8(pastaDoPrograma.readAll()).trimmed()).canonicalFilePath(),
            QFileInfo(kv::pastaPrograma()).canonicalFilePath());
  QDir::setCurrent(antes);
  esperaFim();
  EXPECT_TRUE(p_.roteiro.textos().isEmpty()) << p_.roteiro.textos().join(u'|').toStdString();
}

// A missing store program comes from the update server as "lojakelvor.zip" of
// the update series: a released package is fetched, unpacked in the program
// folder and started; a package the released list does not name (the user is
// not asked), one bigger than the limit, a damaged one or one without the
// program leaves nothing to start and says which step failed.
TEST_F(FrMenuEcommerceTest, ProgramaBaixadoDoServidorDeAtualizacao) {
  kvtest::ServidorAtualizacaoTeste servidor;
  ASSERT_TRUE(servidor.ativo());
  const QString recno = lojaNaNuvem();
  const QString remoto = QStringLiteral("public/versao") + VersaoAtualizacao + QStringLiteral("/lojakelvor.zip");
  const QString programa = CaminhoPrograma(QStringLiteral("\\lojakelvor.exe"));
  const QString naoBaixou = QStringLiteral("Ana, não foi possível fazer download do software (lojakelvor.exe) entre "
                                           "em contato com a Kelvor ou tente mais tarde !!!");
  struct Caso {
    const char* nome;
    const char* membro;  // the package's member; empty: a damaged package
    bool liberado;
    const char* resposta;  // to the question about a package nobody released
    const char* aviso;     // the last message; empty: the program starts
  };
  const Caso casos[] = {
      {"não liberado", "lojakelvor.exe", false, "SIM",
       "Ana, o arquivo (lojakelvor.zip) baixado do servidor de atualização não está na lista de arquivos liberados"},
      {"sem o programa", "outro.exe", true, "", "Ana, não foi encontrado o software (lojakelvor.exe)"},
      {"danificado", "", true, "", "Ana, não foi possível descompactar o arquivo (lojakelvor.zip)"},
      {"liberado", "lojakelvor.exe", true, "", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    QTemporaryDir pasta;
    const QString saida = pasta.filePath(QStringLiteral("argumentos.txt"));
    QFile::remove(programa);
    const QByteArray zip = *c.membro ? pacote(pasta, saida, QString::fromLatin1(c.membro)) : QByteArray("PK\3\4 x");
    servidor.publica(remoto, zip);
    if (!c.liberado) {
      ConfiguracaoAtualizacao semLista = ServidorAtualizacao();
      semLista.Sha256Permitidos.clear();
      DefineServidorAtualizacao(semLista);
    }
    p_.roteiro.limpa();
    if (*c.resposta) p_.roteiro.responde(QString::fromLatin1(c.resposta));
    frame_->BtConfigClick(frame_);
    const QStringList textos = p_.roteiro.textos();
    const bool inicia = !*c.aviso;
    if (inicia) {
      EXPECT_EQ(argumentos(saida), QStringList({"", "", "", recno, "0", "", "https://loja.exemplo", ""}));
      esperaFim();
    } else {
      ASSERT_FALSE(textos.isEmpty());
      EXPECT_TRUE(textos.last().startsWith(*c.aviso ? QString::fromUtf8(c.aviso) : naoBaixou))
          << textos.join(u'|').toStdString();
      EXPECT_FALSE(frame_->EsperaLoja.Enabled());
      EXPECT_FALSE(QFileInfo::exists(saida));
    }
    // A package nobody released is refused by its hash, the user never asked, and
    // nothing of it came into the program folder.
    if (!c.liberado) {
      ASSERT_EQ(textos.size(), 1) << textos.join(u'|').toStdString();
      EXPECT_TRUE(textos[0].contains(QStringLiteral("(SHA-256 ") + QString::fromLatin1(QCryptographicHash::hash(zip, QCryptographicHash::Sha256).toHex()) + u')'));
      EXPECT_FALSE(QFileInfo::exists(programa));
      EXPECT_FALSE(QFileInfo::exists(CaminhoPrograma(QStringLiteral("\\lojakelvor.zip"))));
    }
    EXPECT_EQ(QFileInfo::exists(programa), inicia || QString::fromLatin1(c.membro) == u"lojakelvor.exe" && c.liberado);
  }
  // A package bigger than the limit is not kept, whatever its hash.
  QFile::remove(programa);
  QTemporaryDir pasta;
  servidor.publica(remoto, pacote(pasta, pasta.filePath(QStringLiteral("x")), QStringLiteral("lojakelvor.exe")));
  LimitesPacotePrograma pequeno;
  pequeno.Bytes = 64;
  EXPECT_EQ(PreparaProgramaExterno(QStringLiteral("Ana"), QStringLiteral("LOJAKELVOR"), pequeno), naoBaixou);
  EXPECT_FALSE(QFileInfo::exists(programa));
  EXPECT_FALSE(QFileInfo::exists(CaminhoPrograma(QStringLiteral("\\lojakelvor.zip"))));
}

TEST(EstLojaRegras, ConfiguracaoDoProgramaEArgumentos) {
  const ProgramaExterno p =
      ProgramaExternoDe({"[x]", "LOJAKELVORSERVIDOR=https://a", "IMAGEMESTOQUESERVIDOR=https://b"}, "LOJAKELVOR");
  EXPECT_EQ(QFileInfo(p.Programa).fileName(), "lojakelvor.exe");
  EXPECT_EQ(p.Servidor, "https://a");
  EXPECT_FALSE(ProgramaExternoDe({}, "IMAGEMESTOQUE").Existe());
  EXPECT_EQ(ArgumentosLojaKelvor("7", "s"), QStringList({"", "", "", "7", "0", "", "s"}));
}

}  // namespace
