// The memo editors and the picture picker driven through the dialog script on a
// test database: the dated entry above the old text, the text viewer's save,
// and the picture checks, copies and columns.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "app/core/FrmVariaveis.h"
#include "common/KvFotoRegras.h"
#include "common/gui/KvComplementarMemo.h"
#include "common/gui/KvFoto.h"
#include "common/gui/KvVisualizador.h"
#include "db/GenericoDb_Apoio.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvImagemArquivo.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvDialogoGui.h"
#include "tests/support/KvAmbienteBanco.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvRelogioTeste.h"

namespace {

using namespace kv::teste;

class MemoFotoTest : public ::testing::Test {
protected:
  void SetUp() override {
    kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("Ana"));
    amb.executa(QStringLiteral("create table ") + amb.banco() +
                QStringLiteral(".nota (recno int auto_increment primary key, obs longtext, foto longblob)"));
    amb.executa(QStringLiteral("insert into ") + amb.banco() + QStringLiteral(".nota (obs) values ('abc'), (null)"));
  }

  // A picture file of that size in the test's folder.
  QString foto(const QString& nome, int largura, int altura, const char* formato) {
    QImage i(largura, altura, QImage::Format_RGB32);
    i.fill(Qt::darkCyan);
    const QString caminho = dir.filePath(nome);
    EXPECT_TRUE(i.save(caminho, formato));
    return caminho;
  }

  kvtest::GuardaLogin login_;
  kvtest::AmbienteBanco amb;
  RoteiroDialogos roteiro;
  QTemporaryDir dir;
};

TEST_F(MemoFotoTest, EntradaDatadaFicaAcimaDoTextoAntigo) {
  kvtest::FixaRelogio(QStringLiteral("14/12/2026 08:00:05"));
  roteiro.janela({digita(QStringLiteral("xyz")), pressiona(QStringLiteral("BtSiga"))});
  EXPECT_TRUE(ComplementarMemo(QStringLiteral("nota"), QStringLiteral("obs"), QStringLiteral("1"), QString()));
  // The entry's moment is the server's clock when it is written.
  EXPECT_EQ(amb.valor(QStringLiteral("select obs from nota where recno=1")),
            QStringLiteral("[ 14/12/2026 08:00:05 - Ana ] xyz\nabc"));
  kvtest::FixaRelogio(QStringLiteral("14/12/2026 08:01:10"));

  // Only blanks: nothing written, false. An apostrophe is stored as typed.
  roteiro.janela({digita(QStringLiteral("   ")), pressiona(QStringLiteral("BtSiga"))});
  EXPECT_FALSE(ComplementarMemo(QStringLiteral("nota"), QStringLiteral("obs"), QStringLiteral("2"), QString()));
  EXPECT_EQ(amb.valor(QStringLiteral("select coalesce(obs,'nulo') from nota where recno=2")), u"nulo");
  roteiro.janela({digita(QStringLiteral("D'Ávila")), tecla(Qt::Key_S, Qt::AltModifier)});
  EXPECT_TRUE(ComplementarMemo(QStringLiteral("nota"), QStringLiteral("obs"), QStringLiteral("2"),
                               QStringLiteral("Observação")));
  EXPECT_EQ(amb.valor(QStringLiteral("select obs from nota where recno=2")),
            QStringLiteral("[ 14/12/2026 08:01:10 - Ana ] D'Ávila\n"));

  // The stored history cannot be read: nothing is written, the user is told.
  kvschema::teste::defineFalhaLeitura(
      [](const QString& sql) { return sql.startsWith(QLatin1String("select obs from nota")) ? 1054 : 0; });
  roteiro.janela({digita(QStringLiteral("perdido")), pressiona(QStringLiteral("BtSiga"))});
  roteiro.responde(QStringLiteral("OK"));
  const bool salvou = ComplementarMemo(QStringLiteral("nota"), QStringLiteral("obs"), QStringLiteral("1"), QString());
  kvschema::teste::defineFalhaLeitura({});
  EXPECT_FALSE(salvou);
  EXPECT_EQ(amb.valor(QStringLiteral("select obs from nota where recno=1")),
            QStringLiteral("[ 14/12/2026 08:00:05 - Ana ] xyz\nabc"));
  EXPECT_TRUE(roteiro.ultima().texto.startsWith(u"(ComplementaMemo) "));
}

// Workstation 12 adds its entry to the same history while a0's is being typed
// and stored (held until a0's write waits for it): both entries stay, a0's on
// top. A row deleted meanwhile is told and nothing is written.
TEST_F(MemoFotoTest, EntradaDeOutraEstacaoFicaAbaixoDaNova) {
  kvtest::FixaRelogio(QStringLiteral("14/12/2026 08:00:05"));
  kvtest::DuasEstacoes e(amb);
  roteiro.janela({digita(QStringLiteral("xyz")), pressiona(QStringLiteral("BtSiga"))});
  bool salvou = false;
  EXPECT_TRUE(e.B.seguraAteOutraEsperar({QStringLiteral("update nota set obs=concat('[ 12 ] outra\n',obs) where recno=1")},
                                        "update nota set obs", [&] {
                                          salvou = ComplementarMemo(QStringLiteral("nota"), QStringLiteral("obs"),
                                                                    QStringLiteral("1"), QString());
                                        }));
  EXPECT_TRUE(salvou);
  EXPECT_EQ(amb.valor(QStringLiteral("select obs from nota where recno=1")),
            QStringLiteral("[ 14/12/2026 08:00:05 - Ana ] xyz\n[ 12 ] outra\nabc"));

  roteiro.janela({digita(QStringLiteral("tarde")), pressiona(QStringLiteral("BtSiga"))});
  roteiro.responde(QStringLiteral("OK"));
  EXPECT_FALSE(ComplementarMemo(QStringLiteral("nota"), QStringLiteral("obs"), QStringLiteral("9"), QString()));
  EXPECT_EQ(roteiro.ultima().texto,
            QStringLiteral("Ana, este registro foi excluído em outra estação: o complemento não foi gravado !!!"));
}

TEST_F(MemoFotoTest, VisualizadorSoLeituraOuGravandoNaTabela) {
  roteiro.janela({comoJanela<TVisualizar>([](TVisualizar* v) {
                    EXPECT_TRUE(v->MemoView->isReadOnly());
                    EXPECT_FALSE(v->BtSalvar->isVisible());
                    EXPECT_EQ(v->Caption(), u"Telefones");
                  }),
                  tecla(Qt::Key_Escape)});
  VisualizarTexto(QStringLiteral("  (11) 5555-0000  "), QStringLiteral("Telefones"));
  EXPECT_EQ(Variaveis->MemoApoio, QStringList{QStringLiteral("(11) 5555-0000")});

  roteiro.janela({comoJanela<TVisualizar>([](TVisualizar* v) {
                    EXPECT_FALSE(v->MemoView->isReadOnly());
                    v->MemoView->setPlainText(QStringLiteral("novo 'texto'"));
                  }),
                  pressiona(QStringLiteral("BtSalvar"))});
  VisualizarTexto(QStringLiteral("abc"), QStringLiteral("Obs"), nullptr, QStringLiteral("nota"), QStringLiteral("obs"),
                  QStringLiteral("recno=1"));
  EXPECT_EQ(amb.valor(QStringLiteral("select obs from nota where recno=1")), u"novo 'texto'");
  ASSERT_EQ(roteiro.textos().size(), 1);
  EXPECT_EQ(roteiro.textos().last(), u"Ana, alterações gravadas !!!");

  // A statement that fails tells no success and leaves the viewer open.
  roteiro.limpa();
  roteiro.janela({pressiona(QStringLiteral("BtSalvar")),
                  comoJanela<TVisualizar>([](TVisualizar* v) { EXPECT_TRUE(v->isVisible()); }), tecla(Qt::Key_Escape)});
  VisualizarTexto(QStringLiteral("x"), QStringLiteral("Obs"), nullptr, QStringLiteral("nota"),
                  QStringLiteral("semcoluna"), QStringLiteral("recno=1"));
  for (const QString& t : roteiro.textos())
    EXPECT_FALSE(t.contains(QStringLiteral("alterações gravadas"))) << t.toStdString();
}

// The viewer saved with its text as shown, into a table or a dataset's row,
// writes nothing: the text workstation 12 stored meanwhile stays.
TEST_F(MemoFotoTest, VisualizadorSalvoSemMudarMantemOTextoDeOutraEstacao) {
  kvtest::DuasEstacoes e(amb);
  TZQuery q(&amb.db().Rede);
  ASSERT_TRUE(AbreConsulta(&q, &amb.db().Rede, QStringLiteral("select recno,obs from nota where recno=1")));
  for (const bool comConsulta : {false, true}) {
    SCOPED_TRACE(comConsulta ? "consulta" : "tabela");
    amb.executa(QStringLiteral("update ") + amb.banco() + QStringLiteral(".nota set obs='abc' where recno=1"));
    roteiro.limpa();
    roteiro.janela({comoJanela<TVisualizar>([&](TVisualizar*) {
                      e.B.executa(QStringLiteral("update nota set obs='de 12' where recno=1"));
                    }),
                    pressiona(QStringLiteral("BtSalvar")), tecla(Qt::Key_Escape)});
    if (comConsulta)
      VisualizarTexto(QStringLiteral("abc"), QStringLiteral("Obs"), nullptr, QString(), QStringLiteral("obs"), QString(),
                      &q);
    else
      VisualizarTexto(QStringLiteral("abc"), QStringLiteral("Obs"), nullptr, QStringLiteral("nota"),
                      QStringLiteral("obs"), QStringLiteral("recno=1"));
    EXPECT_EQ(amb.valor(QStringLiteral("select obs from nota where recno=1")), u"de 12");
    EXPECT_TRUE(roteiro.textos().isEmpty()) << roteiro.textos().join(u'|').toStdString();
  }
}

TEST_F(MemoFotoTest, LimitesDaFotoNaPasta) {
  struct Caso {
    QString arquivo;
    int largura, altura;
    bool aceita;
    QString aviso;
  } casos[] = {
      {foto(QStringLiteral("larga.jpg"), 500, 300, "JPG"), 400, 400, false,
       QStringLiteral("Ana largura limite da imagem tem que ser 400 pixels. Verifique !!!")},
      {foto(QStringLiteral("alta.JPG"), 300, 500, "JPG"), 400, 400, false,
       QStringLiteral("Ana altura limite da imagem tem que ser 400 pixels. Verifique !!!")},
      {foto(QStringLiteral("livre.jpeg"), 900, 900, "JPG"), 0, 0, true, QString()},
      {foto(QStringLiteral("bitmap.bmp"), 200, 100, "BMP"), 200, 100, true, QString()},
  };
  const QString pasta = dir.filePath(QStringLiteral("fotos")) + u'/';
  QDir().mkpath(pasta);
  TForm chamador;
  chamador.show();
  int n = 0;
  for (const auto& c : casos) {
    roteiro.limpa();
    roteiro.respondeDialogo(c.arquivo);
    const QString nome = QString::number(++n);
    TFrmKvFoto f;
    EXPECT_EQ(f.SalvarFotoHD(&chamador, wsNormal, nome, c.largura, c.altura, pasta), c.aceita)
        << c.arquivo.toStdString();
    EXPECT_EQ(chamador.WindowState(), wsNormal);
    EXPECT_EQ(QFile::exists(pasta + nome + QStringLiteral(".jpg")), c.aceita) << c.arquivo.toStdString();
    EXPECT_EQ(roteiro.textos(), c.aviso.isEmpty() ? QStringList() : QStringList{c.aviso}) << c.arquivo.toStdString();
  }
  // The bitmap arrives as a JPEG of its size.
  EXPECT_EQ(kv::imagem::LeImagem(pasta + QStringLiteral("4.jpg")).size(), QSize(200, 100));

  // A file that is no picture: the format notice, false, the caller restored.
  QFile lixo(dir.filePath(QStringLiteral("falsa.jpg")));
  ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
  lixo.write("isto nao e uma foto");
  lixo.close();
  roteiro.limpa();
  roteiro.respondeDialogo(lixo.fileName());
  TFrmKvFoto f;
  EXPECT_FALSE(f.SalvarFotoHD(&chamador, wsMaximized, QStringLiteral("9"), 0, 0, pasta));
  EXPECT_EQ(chamador.WindowState(), wsMaximized);
  EXPECT_EQ(
      roteiro.textos(),
      QStringList{QStringLiteral("Ana formato da imagem não compatível use (Bmp ou Jpg ou JPEG). Verifique !!!")});
  // Cancelled: false, nothing said.
  roteiro.limpa();
  EXPECT_FALSE(f.SalvarFotoHD(&chamador, wsNormal, QStringLiteral("9"), 0, 0, pasta));
  EXPECT_TRUE(roteiro.textos().isEmpty());
}

// A picture that cannot be written says so and gives false: the caller keeps no
// path to a file that is not there.
TEST_F(MemoFotoTest, FotoQueNaoPodeSerGravadaAvisa) {
  kvtest::GuardaGlobal unidade{UnidadePrograma}, programa{PastaPrograma};
  UnidadePrograma.clear();
  PastaPrograma = dir.path();
  const QString bitmap = foto(QStringLiteral("bitmap.bmp"), 20, 10, "BMP");
  TFrmKvFoto f;
  roteiro.respondeDialogo(bitmap);
  const QString semPasta = dir.filePath(QStringLiteral("naoexiste")) + u'/';
  EXPECT_FALSE(f.SalvarFotoHD(nullptr, wsNormal, QStringLiteral("7"), 0, 0, semPasta));
  ASSERT_EQ(roteiro.textos().size(), 1);
  EXPECT_TRUE(roteiro.textos()[0].startsWith(QStringLiteral("Não foi possível fazer a cópia do arquivo (")));
  // The web picture's working folder is taken by a file.
  QDir().mkpath(dir.filePath(QStringLiteral("tmp")));
  QFile ocupa(dir.filePath(QStringLiteral("tmp/img")));
  ASSERT_TRUE(ocupa.open(QIODevice::WriteOnly));
  ocupa.close();
  roteiro.limpa();
  EXPECT_FALSE(f.SalvarFotoWeb(nullptr, wsNormal, QStringLiteral("p7.jpg"), 0, 0, QStringLiteral("/fotos"), bitmap));
  ASSERT_EQ(roteiro.textos().size(), 1);
  EXPECT_TRUE(roteiro.textos()[0].startsWith(QStringLiteral("Não foi possível gravar o arquivo (")));
}

TEST_F(MemoFotoTest, FotoNaColunaComoBmp) {
  TZQuery q(&amb.db().Rede);
  ASSERT_TRUE(AbreConsulta(&q, &amb.db().Rede, QStringLiteral("select recno,foto from nota where recno=1")));
  TDataSource ds(&q);
  TDBImage imagem;
  imagem.SetDataSource(&ds);
  imagem.SetDataField(QStringLiteral("foto"));
  struct Caso {
    QString arquivo;
    bool aceita;
    QSize guardada;
  } casos[] = {
      {foto(QStringLiteral("exata.bmp"), 100, 100, "BMP"), true, QSize(100, 100)},
      {foto(QStringLiteral("quase.bmp"), 101, 100, "BMP"), false, QSize(100, 100)},
      // JPEG files are tested against the limits only, and any case of the name.
      {foto(QStringLiteral("PEQUENA.JPG"), 60, 60, "JPG"), true, QSize(60, 60)},
  };
  QStringList avisos;
  for (const auto& c : casos) {
    roteiro.limpa();
    roteiro.respondeDialogo(c.arquivo);
    TFrmKvFoto f;
    EXPECT_EQ(f.SalvarFotoBanco(nullptr, wsNormal, &q, &imagem, 100, 100, QString(), true), c.aceita)
        << c.arquivo.toStdString();
    const QByteArray guardado =
        amb.teste().valor(QStringLiteral("select hex(foto) from nota where recno=1")).toLatin1();
    const QByteArray bytes = QByteArray::fromHex(guardado);
    EXPECT_TRUE(bytes.startsWith("BM")) << c.arquivo.toStdString();
    EXPECT_EQ(kv::imagem::ImagemDeBytes(bytes).size(), c.guardada) << c.arquivo.toStdString();
    avisos += roteiro.textos();
  }
  EXPECT_EQ(
      avisos,
      QStringList{QStringLiteral("Ana largura tem que ser =  100 e altura tem que ser = 100 pixels. Verifique !!!")});
}

TEST_F(MemoFotoTest, LogoNoArquivoDentroDosLimites) {
  // The settings screen's logo: a file replaced within 300 x 150, no dataset.
  const QString logo = foto(QStringLiteral("logo.bmp"), 10, 10, "BMP");
  const QString grande = foto(QStringLiteral("grande.bmp"), 301, 150, "BMP");
  const QString certa = foto(QStringLiteral("certa.bmp"), 300, 150, "BMP");
  TFrmKvFoto f;
  roteiro.respondeDialogo(grande);
  EXPECT_FALSE(f.SalvarFotoBanco(nullptr, wsNormal, nullptr, nullptr, 300, 150, logo, false));
  EXPECT_EQ(kv::imagem::LeImagem(logo).size(), QSize(10, 10));
  roteiro.respondeDialogo(certa);
  EXPECT_TRUE(f.SalvarFotoBanco(nullptr, wsNormal, nullptr, nullptr, 300, 150, logo, false));
  EXPECT_EQ(kv::imagem::LeImagem(logo).size(), QSize(300, 150));
  EXPECT_EQ(roteiro.textos(),
            QStringList{QStringLiteral("Ana largura limite da imagem tem que ser 300 pixels. Verifique !!!")});
}

// A file above the picture ceiling (a backup or a video picked by mistake, here
// a JPEG padded past it) is refused by its size before it is read whole, on the
// column road (the product's pictures, the company's logo) and the folder's:
// the row keeps its picture and nothing is copied.
TEST_F(MemoFotoTest, ArquivoAcimaDoLimiteDeImagemRecusado) {
  const QString grande = foto(QStringLiteral("enorme.jpg"), 20, 20, "JPG");
  QFile f(grande);
  ASSERT_TRUE(f.open(QIODevice::Append));
  ASSERT_TRUE(f.resize(kv::imagem::kLimiteArquivoImagem + 1));
  f.close();
  const QString aviso = QStringLiteral("Ana, o arquivo [") + grande +
                        QStringLiteral("] tem 32,1 MB, acima do limite de 32 MB. Verifique !!!");

  TZQuery q(&amb.db().Rede);
  ASSERT_TRUE(AbreConsulta(&q, &amb.db().Rede, QStringLiteral("select recno,foto from nota where recno=1")));
  TDataSource ds(&q);
  TDBImage imagem;
  imagem.SetDataSource(&ds);
  imagem.SetDataField(QStringLiteral("foto"));
  roteiro.respondeDialogo(grande);
  TFrmKvFoto picker;
  EXPECT_FALSE(picker.SalvarFotoBanco(nullptr, wsNormal, &q, &imagem, 400, 400, QString(), false));
  EXPECT_EQ(amb.teste().valor(QStringLiteral("select foto is null from nota where recno=1")), QStringLiteral("1"));
  EXPECT_EQ(roteiro.textos(), QStringList{aviso});

  const QString pasta = dir.filePath(QStringLiteral("fotos")) + u'/';
  QDir().mkpath(pasta);
  roteiro.limpa();
  roteiro.respondeDialogo(grande);
  EXPECT_FALSE(picker.SalvarFotoHD(nullptr, wsNormal, QStringLiteral("1"), 0, 0, pasta));
  EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("1.jpg")));
  EXPECT_EQ(roteiro.textos(), QStringList{aviso});
  // LeImagem, read by the other picture screens, gives no picture either.
  EXPECT_TRUE(kv::imagem::LeImagem(grande).isNull());
}

}  // namespace
