// The picture files of the global state and the packs of the update server (an
// FTP server of the test's own): logos, fallback button pictures, the area picture
// packs, the report templates and the XML schema package, and the schema module's
// services that fetch them and the seed scripts at start-up.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include "app/FrmVariaveisImagens.h"
#include "app/ServicosPartida.h"
#include "app/core/FrmVariaveis.h"
#include "app/core/KvIcones.h"
#include "common/KvTimer.h"
#include "common/UntFuncoesGenericas_Atualizacao.h"
#include "db/GenericoDb.h"
#include "db/GenericoDb_Apoio.h"
#include "platform/KvDialogo.h"
#include "platform/KvTimer.h"
#include "platform/KvZip.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvServidorArquivosTeste.h"

namespace {

using kvtest::GuardaGlobal;

class Figuras : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    DefinePastaPrograma(dir_.path());
    TFrmIcones().CriarSubPasta();
  }
  QString caminho(const QString& relativo) const { return CaminhoPrograma(relativo); }
  bool existe(const QString& relativo) const { return QFile::exists(caminho(relativo)); }
  QByteArray le(const QString& relativo) const {
    QFile f(caminho(relativo));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void escreve(const QString& relativo, const QByteArray& dados) const {
    QFile f(caminho(relativo));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
  }

  QTemporaryDir dir_;
  GuardaGlobal pasta_{PastaPrograma};
};

TEST_F(Figuras, LogosAteOLogotipoDaLoja) {
  CriarLogomarca();
  for (const QString& arquivo : ArquivosLogomarca()) EXPECT_TRUE(existe(arquivo)) << arquivo.toStdString();
  EXPECT_EQ(QImageReader(caminho(QStringLiteral("\\bmp\\logotipo.bmp"))).format(), "bmp");
  // The program's logo becomes the JPEG too.
  EXPECT_EQ(QImageReader(caminho(QStringLiteral("\\bmp\\logotipo.jpg"))).format(), "jpeg");

  // The shop's own logo: neither file is touched again.
  QFile::remove(caminho(QStringLiteral("\\bmp\\logotipo.bmp")));
  QFile::remove(caminho(QStringLiteral("\\bmp\\logotipo.jpg")));
  escreve(QStringLiteral("\\bmp\\logotipo.jpg"), "logo da loja");
  CriarLogomarca();
  EXPECT_FALSE(existe(QStringLiteral("\\bmp\\logotipo.bmp")));
  EXPECT_EQ(le(QStringLiteral("\\bmp\\logotipo.jpg")), QByteArray("logo da loja"));
}

TEST_F(Figuras, BotoesDeRecursoDeCadaArea) {
  CriarBotoesFaltantes();
  ASSERT_EQ(PastasBotoesFaltantes().size(), 19);
  for (const QString& area : PastasBotoesFaltantes())
    for (const char* nome : {"Indefinido641.bmp", "Indefinido642.bmp", "Indefinido321.bmp", "Indefinido322.bmp"}) {
      const QString arquivo = QStringLiteral("\\btn\\") + area + u'\\' + QLatin1String(nome);
      EXPECT_TRUE(existe(arquivo)) << arquivo.toStdString();
    }
  EXPECT_EQ(QImage(caminho(QStringLiteral("\\btn\\oficina\\Indefinido641.bmp"))).size(),
            Variaveis->Indefinido64Amarelo.Picture1.Picture().size());
  EXPECT_EQ(QImage(caminho(QStringLiteral("\\btn\\caixa\\Indefinido322.bmp"))),
            QImage(Variaveis->Indefinido32Aqua.Picture2.Picture()).convertToFormat(QImage::Format_RGB32));
  for (const char* arquivo :
       {"\\btn\\caixa\\peqentrega1.bmp", "\\btn\\caixa\\peqentrega2.bmp", "\\btn\\kelvor\\veravovo.bmp",
        "\\btn\\tramul\\monitorhal1.bmp", "\\btn\\tramul\\monitorhal2.bmp"})
    EXPECT_TRUE(existe(QLatin1String(arquivo))) << arquivo;
  EXPECT_EQ(QImageReader(caminho(QStringLiteral("\\btn\\kelvor\\veravovo.jpg"))).format(), "jpeg");
  // The sardeno background is replaced only when there is one.
  EXPECT_FALSE(existe(QStringLiteral("\\btn\\sardeno\\fundo.jpg")));
  escreve(QStringLiteral("\\btn\\sardeno\\fundo.jpg"), "antigo");
  CriarBotoesFaltantes();
  EXPECT_EQ(QImage(caminho(QStringLiteral("\\btn\\sardeno\\fundo.jpg"))).size(),
            Variaveis->FundoSardeno.Picture().size());
}

// The update server: an FTP server of the test's own, the internet probe pointed
// at it, and the files it may give released by their hash.
class Pacotes : public Figuras {
protected:
  void SetUp() override {
    Figuras::SetUp();
    ASSERT_TRUE(srv_.ativo());
    ConfiguracaoAtualizacao c;
    c.Servidor.endereco = srv_.endereco();
    c.Servidor.usuario = srv_.usuario();
    c.Servidor.senha = srv_.senha();
    DefineServidorAtualizacao(c);
    apontaSonda();
    tempo_.TmRelogio->SetEnabled(true);
  }
  void apontaSonda() {
    Variaveis->TcpClient1.RemoteHost = QStringLiteral("127.0.0.1");
    Variaveis->TcpClient1.RemotePort = srv_.porta();
  }
  void TearDown() override { DefineServidorAtualizacao({}); }
  // A zip of the given files (name and contents) on the server, released by its hash.
  void publica(const QString& remoto, const QList<std::pair<QString, QByteArray>>& arquivos) {
    QTemporaryDir montagem;
    QStringList nomes;
    for (const auto& [nome, dados] : arquivos) {
      QFile f(montagem.path() + u'/' + nome);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(dados);
      nomes << f.fileName();
    }
    const QString zip = montagem.path() + QStringLiteral("/pacote.zip");
    kv::AdicionaAoZip(zip, nomes);
    QFile z(zip);
    ASSERT_TRUE(z.open(QIODevice::ReadOnly));
    srv_.escreve(remoto, z.readAll());
    ConfiguracaoAtualizacao c = ServidorAtualizacao();
    c.Sha256Permitidos << Sha256Arquivo(srv_.pasta() + u'/' + remoto);
    DefineServidorAtualizacao(c);
  }
  QStringList avisos(const kv::teste::RoteiroDialogos& r) const {
    QStringList l;
    for (const QString& a : r.alertas())
      if (a.startsWith(QStringLiteral("Instalando"))) l << a;
    return l;
  }

  kvtest::ServidorArquivos srv_;
  GuardaGlobal sonda_{Variaveis->TcpClient1};
  TKvTempo tempo_;
};

TEST_F(Pacotes, PacotesDeImagensBaixadosEmOrdemOsQueFaltamSaoPulados) {
  publica(QStringLiteral("public/versao495/btn/caixa.zip"),
          {{QStringLiteral("botaovenda1.bmp"), "venda 1"}, {QStringLiteral("botaovenda2.bmp"), "venda 2"}});
  publica(QStringLiteral("public/versao495/btn/sindicato.zip"), {{QStringLiteral("socio1.bmp"), "socio"}});
  kv::teste::RoteiroDialogos r;
  InstalaImagens();
  // Every pack is tried, in order, each with its notice.
  QStringList esperados;
  for (const char* a : {"caixa",   "financeiro", "temeri", "beauty",   "boleto",    "brodix",   "zarorada", "Erp",
                        "caixa",   "kelvor",     "kelvor", "brisvel",  "pelimar",   "mercado",  "oficina",  "otica",
                        "sardeno", "padaria",    "pet",    "produção", "relatório", "sindicato"})
    esperados << QStringLiteral("Instalando imagens ") + QString::fromUtf8(a);
  EXPECT_EQ(avisos(r), esperados);
  EXPECT_EQ(r.alertas().last(), QString());
  EXPECT_EQ(le(QStringLiteral("\\btn\\caixa\\botaovenda2.bmp")), QByteArray("venda 2"));
  EXPECT_EQ(le(QStringLiteral("\\btn\\sindicato\\socio1.bmp")), QByteArray("socio"));
  EXPECT_FALSE(existe(QStringLiteral("\\btn\\caixa\\caixa.zip")));
  EXPECT_FALSE(existe(QStringLiteral("\\btn\\pet\\pet.zip")));
  EXPECT_FALSE(tempo_.TmRelogio->Enabled());
  EXPECT_TRUE(r.janelas().isEmpty());
}

TEST_F(Pacotes, ModelosDeRelatorioESchemasSoDesempacotadosDentroDaPasta) {
  publica(QStringLiteral("public/versao495/fr3.zip"), {{QStringLiteral("listagem.fr3"), "<modelo/>"}});
  kv::teste::RoteiroDialogos r;
  BaixaModelosRelatorio();
  EXPECT_EQ(le(QStringLiteral("\\fastreport\\listagem.fr3")), QByteArray("<modelo/>"));
  EXPECT_FALSE(existe(QStringLiteral("\\fastreport\\fr3.zip")));
  EXPECT_FALSE(tempo_.TmRelogio->Enabled());

  // The schema package gives its schema files only: a program file in it is
  // neither written nor run.
  publica(QStringLiteral("public/versao495/schemas.zip"),
          {{QStringLiteral("nfe_v4.00.xsd"), "<xs:schema/>"}, {QStringLiteral("instala.sh"), "#!/bin/sh\n"}});
  InstalaSchemas();
  EXPECT_EQ(le(QStringLiteral("\\nfe_v4.00.xsd")), QByteArray("<xs:schema/>"));
  EXPECT_FALSE(existe(QStringLiteral("\\instala.sh")));
  EXPECT_FALSE(existe(QStringLiteral("\\schemas.zip")));
  EXPECT_FALSE(existe(QStringLiteral("\\schemas.exe")));
  EXPECT_TRUE(r.janelas().isEmpty());
}

TEST_F(Pacotes, SemServidorDeAtualizacaoNadaEBaixado) {
  publica(QStringLiteral("public/versao495/btn/caixa.zip"), {{QStringLiteral("botaovenda1.bmp"), "venda 1"}});
  publica(QStringLiteral("public/versao495/fr3.zip"), {{QStringLiteral("listagem.fr3"), "<modelo/>"}});
  DefineServidorAtualizacao({});
  kv::teste::RoteiroDialogos r;
  InstalaImagens();
  BaixaModelosRelatorio();
  // The schemas come from the program's own package all the same, and that is said.
  QString aviso;
  EXPECT_TRUE(InstalaSchemas(&aviso));
  EXPECT_TRUE(existe(QStringLiteral("\\Schemas\\ve400\\procNFe_v4.00.xsd")));
  EXPECT_TRUE(aviso.startsWith(QStringLiteral("Schemas da NF-e e da NFC-e instalados em "))) << aviso.toStdString();
  EXPECT_FALSE(existe(QStringLiteral("\\btn\\caixa\\botaovenda1.bmp")));
  EXPECT_FALSE(existe(QStringLiteral("\\fastreport\\listagem.fr3")));
  EXPECT_TRUE(r.alertas().isEmpty());
  EXPECT_TRUE(r.mensagens().empty());
  // The clock keeps running.
  EXPECT_TRUE(tempo_.TmRelogio->Enabled());
}

// The schema module's services on a whole schema: the seed script of an empty
// table, and the picture packs and report templates of its start-up checks.
TEST_F(Pacotes, ServicosDoEsquemaBaixamSementeEPacotesNaPartida) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  InstalaServicosPartida(*p.modulo);
  // The database fixture starts the global state anew: the probe points at the server again.
  apontaSonda();
  const ConfiguracaoAtualizacao servidor = ServidorAtualizacao();

  // Downloads off: nothing is fetched, the table stays empty.
  DefineServidorAtualizacao({});
  p.executa("delete from natureza");
  EXPECT_FALSE(kvschema::ExecutaScriptSemente(p.rede(), QStringLiteral("natureza"), QStringLiteral("natureza.txt")));
  EXPECT_EQ(p.valor("select count(*) from natureza"), "0");

  DefineServidorAtualizacao(servidor);
  srv_.escreve("public/util/natureza.txt", "insert into natureza (codigo,descricao) values ('5102','Venda')\nGO\n");
  ConfiguracaoAtualizacao c = ServidorAtualizacao();
  c.Sha256Permitidos << Sha256Arquivo(srv_.pasta() + QStringLiteral("/public/util/natureza.txt"));
  DefineServidorAtualizacao(c);
  EXPECT_TRUE(kvschema::ExecutaScriptSemente(p.rede(), QStringLiteral("natureza"), QStringLiteral("natureza.txt")));
  EXPECT_EQ(p.valor("select group_concat(codigo) from natureza"), "5102");

  // Without an update server the start-up checks do not even test the internet,
  // however the shop set the test.
  {
    DefineServidorAtualizacao({});
    kvtest::GuardaGlobal sonda(Variaveis->TcpClient1), ligado(TesteInternetLigado, true);
    Variaveis->TcpClient1.RemotePort = 1;  // nothing listens there
    Variaveis->TcpClient1.TempoLimiteMs = 50;
    p.roteiro.limpa();
    p.modulo->DataModuleCreate();
    for (const auto& m : p.roteiro.mensagens()) EXPECT_FALSE(m.texto.contains(QStringLiteral("Internet")));
    DefineServidorAtualizacao(c);
  }

  publica(QStringLiteral("public/versao495/btn/control.zip"), {{QStringLiteral("comissaopagarrateio1.bmp"), "b"}});
  publica(QStringLiteral("public/versao495/fr3.zip"), {{QStringLiteral("centroresultadoanalitica.fr3"), "<m/>"}});
  p.modulo->DataModuleCreate();
  EXPECT_EQ(le(QStringLiteral("\\btn\\control\\comissaopagarrateio1.bmp")), QByteArray("b"));
  EXPECT_EQ(le(QStringLiteral("\\fastreport\\centroresultadoanalitica.fr3")), QByteArray("<m/>"));
}

}  // namespace
