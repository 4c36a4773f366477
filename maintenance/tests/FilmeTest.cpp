// The idle-film and picture window, headless, against the test server (creating
// and closing the window read the server's clock).
//
// The idle film: with no film file the empty window only shows, and a key or a
// mouse movement closes it; the film is drawn among the files present; a file
// that cannot be opened gives the driver message and closes the window; a film
// that plays fits the window at the drawn place, plays again at another place
// when it ends and closes when the mouse moves over it. The idle timer opens it
// outside the messenger modules. The picture viewer shows the picture, scrolls it
// and stays when the mouse moves over it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDataStream>
#include <QFile>
#include <QMediaPlayer>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QVideoWidget>

#include "app/ServicosPartida.h"
#include "app/core/FrmVariaveis.h"
#include "common/KvTimer.h"
#include "db/UntFuncoesSql.h"
#include "maintenance/FilmeRegras.h"
#include "maintenance/gui/Filme.h"
#include "platform/KvTimer.h"
#include "tests/support/KvAmbienteBanco.h"
#include "tests/support/KvCliqueTeste.h"

namespace {

using kv::filme::Sorteio;

// A source that answers in turn from a list and records how often it was asked.
struct SorteioFilmeTeste {
  QList<int> respostas;
  int chamadas = 0;
  Sorteio fonte() {
    return [this](int) {
      ++chamadas;
      return respostas.isEmpty() ? 0 : respostas.takeFirst();
    };
  }
};

// A film of Quadros frames of Largura x Altura pixels at 10 frames a second: an
// AVI file of uncompressed 24-bit frames, made here so the test needs no tool.
void escreveAviTeste(const QString& arquivo, int Largura, int Altura, int Quadros) {
  auto le32 = [](quint32 v) {
    QByteArray b;
    QDataStream s(&b, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s << v;
    return b;
  };
  auto le16 = [](quint16 v) -> QByteArray { return QByteArray(1, char(v & 0xff)) + QByteArray(1, char(v >> 8)); };
  auto bloco = [&](const char* tipo, const QByteArray& dados) {
    QByteArray b = QByteArray(tipo, 4) + le32(quint32(dados.size())) + dados;
    if (dados.size() % 2) b += '\0';
    return b;
  };
  auto lista = [&](const char* tipo, const QByteArray& dados) { return bloco("LIST", QByteArray(tipo, 4) + dados); };
  const int linha = (Largura * 3 + 3) / 4 * 4;
  const quint32 tamanhoQuadro = quint32(linha * Altura);
  QByteArray avih = le32(100000) + le32(tamanhoQuadro * 10) + le32(0) + le32(0x10) + le32(quint32(Quadros)) +
                    le32(0) + le32(1) + le32(tamanhoQuadro) + le32(quint32(Largura)) + le32(quint32(Altura)) +
                    QByteArray(16, '\0');
  QByteArray strh = QByteArray("vids", 4) + QByteArray("DIB ", 4) + le32(0) + le16(0) + le16(0) + le32(0) + le32(1) +
                    le32(10) + le32(0) + le32(quint32(Quadros)) + le32(tamanhoQuadro) + le32(0xffffffff) + le32(0) +
                    le16(0) + le16(0) + le16(quint16(Largura)) + le16(quint16(Altura));
  QByteArray strf = le32(40) + le32(quint32(Largura)) + le32(quint32(Altura)) + le16(1) + le16(24) + le32(0) +
                    le32(tamanhoQuadro) + le32(0) + le32(0) + le32(0) + le32(0);
  QByteArray movi, idx1;
  for (int q = 0; q < Quadros; ++q) {
    QByteArray quadro(int(tamanhoQuadro), char(40 + q * 20));
    idx1 += QByteArray("00db", 4) + le32(0x10) + le32(quint32(4 + movi.size())) + le32(tamanhoQuadro);
    movi += bloco("00db", quadro);
  }
  const QByteArray corpo = QByteArray("AVI ", 4) +
                           lista("hdrl", bloco("avih", avih) + lista("strl", bloco("strh", strh) + bloco("strf", strf))) +
                           lista("movi", movi) + bloco("idx1", idx1);
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bloco("RIFF", corpo));
}

class FilmeTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Connected first (connecting reads the clock too); then every reading of the
    // server's clock is one of this statement.
    ASSERT_FALSE(AtualizaDataHoraServidor().isEmpty());
    kv::teste::defineInjecaoErroConsulta([this](const QString& sql) {
      if (sql.contains(QLatin1String("localtimestamp"))) ++leiturasRelogio_;
      return QString();
    });
  }

  void escreveFilme(const QString& nome, const QByteArray& conteudo = QByteArray("isto não é um filme")) {
    QFile f(amb_.pasta() + u'/' + nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
  }

  // The film window open now, if any.
  static TMktFilme* janelaFilme() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* m = qobject_cast<TMktFilme*>(w); m && !m->Liberado() && m->isVisible()) return m;
    return nullptr;
  }

  static bool liberada(const QPointer<TMktFilme>& f) {
    return QTest::qWaitFor([&] { return f.isNull(); }, 10000);
  }

  static void moveMouse(QWidget* w) {
    const QPointF p(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent mov(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &mov);
  }

  kvtest::AmbienteBanco amb_;
  kv::teste::RoteiroDialogos roteiro_;
  int leiturasRelogio_ = 0;
};

TEST_F(FilmeTest, SemArquivoDeFilmeSoMostraAJanelaQueUmaTeclaOuOMouseFecham) {
  for (bool porTecla : {true, false}) {
    SCOPED_TRACE(porTecla ? "tecla" : "mouse");
    leiturasRelogio_ = 0;
    QPointer<TMktFilme> f = new TMktFilme();
    EXPECT_EQ(leiturasRelogio_, 1) << "creating the window reads the server's clock";
    f->ExibirFilme();
    QCoreApplication::processEvents();
    ASSERT_EQ(janelaFilme(), f.data());
    EXPECT_FALSE(f->PnFilme->isVisible());
    EXPECT_TRUE(f->Media->source().isEmpty());
    if (porTecla)
      kvtest::teclaEm(f, Qt::Key_Space, QStringLiteral(" "));
    else
      moveMouse(f);
    ASSERT_TRUE(liberada(f)) << "the window closes and frees itself";
    EXPECT_EQ(leiturasRelogio_, 2) << "closing reads the server's clock";
  }
  EXPECT_TRUE(roteiro_.mensagens().empty());
}

TEST_F(FilmeTest, ArquivoQueNaoAbreDaAMensagemEFechaAJanela) {
  // Only the films 3 and 7 are there: the draw picks among them.
  escreveFilme(QStringLiteral("quastro3.avi"));
  escreveFilme(QStringLiteral("QUASTRO7.AVI"));
  for (int escolha : {0, 1}) {
    SCOPED_TRACE(escolha);
    roteiro_.limpa();
    leiturasRelogio_ = 0;
    QPointer<TMktFilme> f = new TMktFilme();
    SorteioFilmeTeste s;
    s.respostas = {10, 10, escolha};
    f->Sorteia = s.fonte();
    f->ExibirFilme();
    EXPECT_EQ(s.chamadas, 3) << "the offset, the top and the film";
    EXPECT_EQ(f->Media->source().fileName().toLower(), escolha == 0 ? u"quastro3.avi" : u"quastro7.avi");
    ASSERT_TRUE(liberada(f)) << "the window closes after the message";
    ASSERT_EQ(roteiro_.mensagens().size(), 1u);
    const kv::PedidoMensagem& m = roteiro_.ultima();
    EXPECT_EQ(m.titulo, u"Atenção");
    const QString inicio = kv::filme::MensagemFalhaFilme(QString()).section(u'[', 0, 0) + u'[';
    EXPECT_TRUE(m.texto.startsWith(inicio)) << m.texto.toStdString();
    EXPECT_TRUE(m.texto.endsWith(u"] !!! Tecle (Enter).")) << m.texto.toStdString();
    EXPECT_GT(m.texto.size(), kv::filme::MensagemFalhaFilme(QString()).size()) << "the player's reason is given";
    EXPECT_EQ(leiturasRelogio_, 2);
    EXPECT_EQ(janelaFilme(), nullptr);
  }
}

TEST_F(FilmeTest, FilmeTocaNoLugarSorteadoRecomecaEmOutroEOMouseFecha) {
  escreveAviTeste(amb_.pasta() + QStringLiteral("/quastro5.avi"), 32, 24, 5);
  QPointer<TMktFilme> f = new TMktFilme();
  SorteioFilmeTeste s;
  s.respostas = {100, 50, 0, 300, 200, 0};
  f->Sorteia = s.fonte();
  f->ExibirFilme();
  const bool tocou = QTest::qWaitFor(
      [&] { return f.isNull() || f->Media->playbackState() == QMediaPlayer::PlayingState; }, 15000);
  // A system whose player cannot play here (no backend, no decoder) is told, not failed.
  if (!tocou || !f || f->Media->playbackState() != QMediaPlayer::PlayingState) {
    const QString motivo = roteiro_.mensagens().empty() ? QStringLiteral("o filme não começou")
                                                         : roteiro_.ultima().texto;
    if (f) f->Close();
    GTEST_SKIP() << "sem reprodução de vídeo neste ambiente: " << motivo.toStdString();
  }
  const int tela = Screen->Width();
  const kv::filme::JanelaFilme primeira = kv::filme::PosicionaFilme({100, 50}, 32, 24, tela);
  EXPECT_TRUE(f->isVisible());
  EXPECT_TRUE(f->PnFilme->isVisible());
  EXPECT_EQ(f->size(), QSize(37, 29)) << "the film's size plus 5";
  EXPECT_EQ(f->pos(), QPoint(primeira.Esquerda, primeira.Topo));
  EXPECT_EQ(f->VideoFilme->size(), QSize(32, 24));
  EXPECT_EQ(f->PnFilme->geometry(), QRect(0, 0, 37, 29)) << "the panel at the window's top left";

  // At its end the film plays again at the second place drawn.
  const kv::filme::JanelaFilme segunda = kv::filme::PosicionaFilme({300, 200}, 32, 24, tela);
  EXPECT_TRUE(QTest::qWaitFor([&] { return f && f->pos() == QPoint(segunda.Esquerda, segunda.Topo); }, 15000));
  EXPECT_EQ(s.chamadas, 6);
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->isVisible());

  moveMouse(f->VideoFilme);
  ASSERT_TRUE(liberada(f)) << "a mouse movement over the film closes it";
  EXPECT_TRUE(roteiro_.mensagens().empty());
}

TEST_F(FilmeTest, TempoOciosoAbreOFilmeForaDoMensageiro) {
  TKvTempo tempo;
  InstalaServicosVariaveis(tempo);
  struct Caso {
    const char* modulo;
    bool abre;
  } casos[] = {{"KELVOR CAIXA", true}, {"Quastro", false}, {"CALIMO", false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.modulo);
    DefineModuloEmExecucao(QString::fromLatin1(c.modulo));
    tempo.TempoFilme->SetEnabled(true);
    tempo.TempoFilmeTimer(tempo.TempoFilme);
    EXPECT_FALSE(tempo.TempoFilme->Enabled()) << "off until the user does something";
    QPointer<TMktFilme> f = janelaFilme();
    EXPECT_EQ(!f.isNull(), c.abre);
    if (f) {
      f->Close();
      EXPECT_TRUE(liberada(f));
    }
  }
}

TEST_F(FilmeTest, FotoMaiorQueATelaRolaEFicaComOMouseEAsTeclas) {
  QImage foto(Screen->Width() + 400, 100, QImage::Format_RGB32);
  foto.fill(Qt::darkGreen);
  MostraFotoAmpliada(foto, QStringLiteral("Arroz Tipo 1"));
  QPointer<TMktFilme> f = janelaFilme();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Arroz Tipo 1"));
  EXPECT_EQ(f->width(), Screen->Width() - 80);
  EXPECT_EQ(f->height(), 180);
  EXPECT_TRUE(f->PnFoto->isVisible());
  EXPECT_FALSE(f->PnFilme->isVisible());
  EXPECT_EQ(f->ImFoto->pixmap().size(), foto.size());
  QCoreApplication::processEvents();
  EXPECT_TRUE(f->RolagemFoto->horizontalScrollBar()->maximum() > 0) << "the rest of the picture scrolls";
  // Moving the mouse over the picture or typing leaves it open.
  moveMouse(f->ImFoto);
  moveMouse(f);
  kvtest::teclaEm(f->RolagemFoto, Qt::Key_A, QStringLiteral("a"));
  QCoreApplication::processEvents();
  ASSERT_TRUE(f && f->isVisible());
  f->Close();
  EXPECT_TRUE(liberada(f)) << "closing frees the window";
}

}  // namespace
