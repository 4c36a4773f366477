// The picture files of the global state and the packs of the update server (an
// FTP server of the test's own): logos, fallback button pictures, the area picture
// packs, the report templates and the XML schema package, and the schema module's
// services that fetch them and the seed scripts at start-up.
#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
#include "tests/support/KvSondaInternetTeste.h"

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
  void apontaSonda() { sonda_.aponta(QStringLiteral("127.0.0.1"), srv_.porta()); }
  void TearDown() override { DefineServidorAtualizacao({}); }
  // A zip of the given files (name and contents) on the server, released by its
  // hash unless told otherwise; gives the hash.
  QString publica(const QString& remoto, const QList<std::pair<QString, QByteArray>>& arquivos, bool libera = true) {
    QTemporaryDir montagem;
    QStringList nomes;
    for (const auto& [nome, dados] : arquivos) {
      QFile f(montagem.path() + u'/' + nome);
      EXPECT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(dados);
      nomes << f.fileName();
    }
    const QString zip = montagem.path() + QStringLiteral("/pacote.zip");
    kv::AdicionaAoZip(zip, nomes);
    QFile z(zip);
    EXPECT_TRUE(z.open(QIODevice::ReadOnly));
    srv_.escreve(remoto, z.readAll());
    const QString hash = Sha256Arquivo(srv_.pasta() + u'/' + remoto);
    if (libera) {
      ConfiguracaoAtualizacao c = ServidorAtualizacao();
      c.Sha256Permitidos << hash;
      DefineServidorAtualizacao(c);
    }
    return hash;
  }
  QStringList avisos(const kv::teste::RoteiroDialogos& r) const {
    QStringList l;
    for (const QString& a : r.alertas())
      if (a.startsWith(QStringLiteral("Instalando"))) l << a;
    return l;
  }

  kvtest::ServidorArquivos srv_;
  kvtest::GuardaSondaInternet sonda_;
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

// A pack that is run, or that carries anything besides pictures, is unpacked
// only when its hash is on the released list: the user's word is not asked,
// and he is told the pack's name and hash. Pictures alone stay data, kept on
// his word.
TEST_F(Pacotes, PacoteComScriptSoComHashLiberado) {
  struct Caso {
    const char* nome;
    bool fr3;  // the report templates, else the "caixa" picture pack
    QList<std::pair<QString, QByteArray>> arquivos;
    bool libera;
    bool desempacota;
    bool pergunta;  // the data question about an unknown file
  };
  const QList<std::pair<QString, QByteArray>> comScript{{QStringLiteral("botaovenda1.bmp"), "venda 1"},
                                                        {QStringLiteral("instala.sh"), "#!/bin/sh\n"}};
  const Caso casos[] = {
      {"modelos fora da lista", true, {{QStringLiteral("listagem.fr3"), "<modelo/>"}}, false, false, false},
      {"imagens com script fora da lista", false, comScript, false, false, false},
      {"imagens com script na lista", false, comScript, true, true, false},
      {"so imagens fora da lista, aceitas", false, {{QStringLiteral("botaovenda1.bmp"), "venda 1"}}, false, true, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    QDir(caminho(QStringLiteral("\\fastreport"))).removeRecursively();
    QDir(caminho(QStringLiteral("\\btn\\caixa"))).removeRecursively();
    QDir().mkpath(caminho(QStringLiteral("\\btn\\caixa")));
    DefineServidorAtualizacao([this] {
      ConfiguracaoAtualizacao c;
      c.Servidor.endereco = srv_.endereco();
      c.Servidor.usuario = srv_.usuario();
      c.Servidor.senha = srv_.senha();
      return c;
    }());
    const QString remoto = c.fr3 ? QStringLiteral("public/versao495/fr3.zip") : QStringLiteral("public/versao495/btn/caixa.zip");
    const QString hash = publica(remoto, c.arquivos, c.libera);
    kv::teste::RoteiroDialogos r;
    // Pictures alone are kept on the user's word; code never asks it.
    if (c.pergunta) r.responde(QStringLiteral("SIM"));
    if (c.fr3) BaixaModelosRelatorio();
    else InstalaImagens();
    const QString primeiro = c.fr3 ? QStringLiteral("\\fastreport\\listagem.fr3") : QStringLiteral("\\btn\\caixa\\botaovenda1.bmp");
    EXPECT_EQ(existe(primeiro), c.desempacota);
    EXPECT_EQ(existe(QStringLiteral("\\btn\\caixa\\instala.sh")), c.desempacota && !c.fr3 && c.arquivos.size() > 1);
    EXPECT_FALSE(existe(c.fr3 ? QStringLiteral("\\fastreport\\fr3.zip") : QStringLiteral("\\btn\\caixa\\caixa.zip")));
    const std::vector<kv::PedidoMensagem>& m = r.mensagens();
    const auto pergunta = std::find_if(m.begin(), m.end(), [](const auto& x) { return x.tipo == u"?"; });
    EXPECT_EQ(pergunta != m.end(), c.pergunta);
    const auto recusa = std::find_if(m.begin(), m.end(), [&](const auto& x) { return x.texto.contains(hash); });
    if (c.desempacota) {
      EXPECT_TRUE(c.pergunta || recusa == m.end());
    } else {
      ASSERT_NE(recusa, m.end());
      EXPECT_EQ(recusa->tipo, QStringLiteral("ERRO"));
      EXPECT_TRUE(recusa->texto.contains(QStringLiteral("(") + QFileInfo(remoto).fileName() + u')'));
    }
  }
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
    kvtest::GuardaSondaInternet sonda;
    kvtest::GuardaGlobal ligado(TesteInternetLigado, true);
    sonda.aponta(QStringLiteral("127.0.0.1"), 1, 50);  // nothing listens there
    p.roteiro.limpa();
    p.modulo->DataModuleCreate(p.amb.db());
    for (const auto& m : p.roteiro.mensagens()) EXPECT_FALSE(m.texto.contains(QStringLiteral("Internet")));
    DefineServidorAtualizacao(c);
  }

  publica(QStringLiteral("public/versao495/btn/control.zip"), {{QStringLiteral("comissaopagarrateio1.bmp"), "b"}});
  publica(QStringLiteral("public/versao495/fr3.zip"), {{QStringLiteral("centroresultadoanalitica.fr3"), "<m/>"}});
  p.modulo->DataModuleCreate(p.amb.db());
  EXPECT_EQ(le(QStringLiteral("\\btn\\control\\comissaopagarrateio1.bmp")), QByteArray("b"));
  EXPECT_EQ(le(QStringLiteral("\\fastreport\\centroresultadoanalitica.fr3")), QByteArray("<m/>"));
}

// The seed scripts of the update server are run as SQL: run only when their hash
// is on the released list, the user's word not asked. Otherwise the user is told
// the script's name and hash, nothing is written and a fetched script is not
// kept; a script already in the program folder is refused the same way.
TEST_F(Pacotes, ScriptDeCargaForaDaListaNaoRoda) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  InstalaServicosPartida(*p.modulo);
  apontaSonda();
  const ConfiguracaoAtualizacao servidor = ServidorAtualizacao();
  struct Caso {
    const char* tabela;
    const char* arquivo;
    const char* script;
    bool jaNaPasta;  // the script lies in the program folder: nothing is fetched
  };
  const Caso casos[] = {
      {"natureza", "natureza.txt", "insert into natureza (codigo,descricao) values ('5102','Venda')\nGO\n", false},
      {"tabelarelacaoxmlentrada", "tabelaxml.txt",
       "insert into tabelarelacaoxmlentrada (crt,cfopxml,sittribxml) values (1,'5102','102')\nGO\n", false},
      {"natureza", "natureza.txt", "insert into natureza (codigo,descricao) values ('5405','Venda ST')\nGO\n", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.arquivo) + (c.jaNaPasta ? " na pasta" : " baixado"));
    const QString tabela = QString::fromLatin1(c.tabela), arquivo = QString::fromLatin1(c.arquivo);
    const QString local = caminho(u'\\' + arquivo);
    QFile::remove(local);
    p.executa(QStringLiteral("delete from ") + tabela);
    QString hash;
    if (c.jaNaPasta) {
      QFile f(local);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.script);
      f.close();
      hash = Sha256Arquivo(local);
    } else {
      srv_.escreve(QStringLiteral("public/util/") + arquivo, c.script);
      hash = Sha256Arquivo(srv_.pasta() + QStringLiteral("/public/util/") + arquivo);
    }
    DefineServidorAtualizacao(servidor);  // its list does not hold the script
    p.roteiro.limpa();
    EXPECT_FALSE(kvschema::ExecutaScriptSemente(p.rede(), tabela, arquivo));
    EXPECT_EQ(p.valor(QStringLiteral("select count(*) from ") + tabela), "0");
    EXPECT_EQ(existe(u'\\' + arquivo), c.jaNaPasta);
    ASSERT_EQ(p.roteiro.mensagens().size(), 1u);
    const kv::PedidoMensagem& m = p.roteiro.ultima();
    EXPECT_EQ(m.tipo, QStringLiteral("ERRO"));
    EXPECT_TRUE(m.texto.contains(u'(' + arquivo + u')'));
    EXPECT_TRUE(m.texto.contains(hash));
    EXPECT_TRUE(m.texto.contains(QStringLiteral("nada dele será executado nem gravado")));

    // Released, the same script runs without a question.
    ConfiguracaoAtualizacao c2 = servidor;
    c2.Sha256Permitidos << hash;
    DefineServidorAtualizacao(c2);
    p.roteiro.limpa();
    EXPECT_TRUE(kvschema::ExecutaScriptSemente(p.rede(), tabela, arquivo));
    EXPECT_EQ(p.valor(QStringLiteral("select count(*) from ") + tabela), "1");
    EXPECT_TRUE(p.roteiro.mensagens().empty());
  }
}

}  // namespace
