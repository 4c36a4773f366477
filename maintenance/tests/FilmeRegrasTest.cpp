// The rules of the idle-film and picture window: the picture window's size, the
// films present in the program folder, the film drawn among them, the place
// drawn and the window fitted to the film, and the failure message.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "maintenance/FilmeRegras.h"
#include "platform/KvArquivos.h"
#include "tests/support/KvGuardaGlobal.h"

namespace {

using namespace kv::filme;

// A source that answers in turn from a list and records the limits it was asked.
struct SorteioGravado {
  QList<int> respostas;
  QList<int> limites;
  Sorteio fonte() {
    return [this](int limite) {
      limites << limite;
      return respostas.isEmpty() ? 0 : respostas.takeFirst();
    };
  }
};

TEST(FilmeRegras, TamanhoDaJanelaPelaFotoEPelaTela) {
  struct Caso {
    int fl, fa;
    int l, a;
    bool rh, rv;
  } casos[] = {
      {300, 200, 380, 280, false, false},    // a small picture: its size plus 80
      {2000, 500, 1286, 580, true, false},   // wider than the screen: 80 less, scrolling
      {500, 1000, 580, 688, false, true},    // higher than the screen
      {1286, 688, 1366, 768, false, false},  // exactly the screen less 80 does not scroll
      {1287, 689, 1286, 688, true, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.fl) + "x" + std::to_string(c.fa));
    const JanelaFoto j = TamanhoJanelaFoto(c.fl, c.fa, 1366, 768);
    EXPECT_EQ(j.Largura, c.l);
    EXPECT_EQ(j.Altura, c.a);
    EXPECT_EQ(j.RolaHorizontal, c.rh);
    EXPECT_EQ(j.RolaVertical, c.rv);
  }
}

TEST(FilmeRegras, FilmesPresentesNaPastaDoPrograma) {
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  kvtest::GuardaGlobal unidade(UnidadePrograma, QString());
  kvtest::GuardaGlobal programa(PastaPrograma, pasta.path());
  EXPECT_TRUE(FilmesPresentes().isEmpty());
  // Any case of the name; numbers outside 1 to 18 and a folder of a film's name
  // are not films.
  for (const char* nome : {"quastro7.avi", "QUASTRO3.AVI", "quastro18.avi", "quastro0.avi", "quastro19.avi",
                           "quastro2.wmv", "quastro12.avi.bak"}) {
    QFile f(pasta.filePath(QString::fromLatin1(nome)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("quastro5.avi")));
  EXPECT_EQ(FilmesPresentes(), (QList<int>{3, 7, 18}));
  EXPECT_EQ(ArquivoFilme(7), u"\\quastro7.avi");
}

TEST(FilmeRegras, EscolheUmDosPresentesComChancesIguais) {
  const QList<int> presentes{3, 7};
  for (int resposta : {0, 1}) {
    SorteioGravado s;
    s.respostas = {resposta};
    EXPECT_EQ(EscolheFilme(presentes, s.fonte()), presentes[resposta]);
    EXPECT_EQ(s.limites, QList<int>{2}) << "one draw among the two present";
  }
  // A source answering out of its range still picks a film present.
  SorteioGravado fora;
  fora.respostas = {5, -1};
  EXPECT_EQ(EscolheFilme(presentes, fora.fonte()), 7);
  EXPECT_EQ(EscolheFilme(presentes, fora.fonte()), 3);
  SorteioGravado vazio;
  EXPECT_EQ(EscolheFilme({}, vazio.fonte()), 0);
  EXPECT_TRUE(vazio.limites.isEmpty());

  // The system's source gives both and nothing else.
  QSet<int> vistos;
  const Sorteio sistema = SorteioDoSistema();
  for (int i = 0; i < 200; ++i) vistos.insert(EscolheFilme(presentes, sistema));
  EXPECT_EQ(vistos, (QSet<int>{3, 7}));
  EXPECT_EQ(sistema(0), 0);
  EXPECT_EQ(sistema(-3), 0);
}

TEST(FilmeRegras, LugarSorteadoPelaTelaEPeloPainel) {
  // The offset is drawn below the screen width less the panel, the top below the
  // screen height less the panel less 40.
  SorteioGravado s;
  s.respostas = {1040, 482};
  LugarFilme l = SorteiaLugar(1366, 768, 326, 246, s.fonte());
  EXPECT_EQ(s.limites, (QList<int>{1040, 482}));
  EXPECT_EQ(l.Deslocamento, 1039) << "kept inside the range";
  EXPECT_EQ(l.Topo, 481);
  // A panel as large as the screen draws nothing: the place is the corner.
  SorteioGravado grande;
  l = SorteiaLugar(800, 600, 800, 600, grande.fonte());
  EXPECT_TRUE(grande.limites.isEmpty());
  EXPECT_EQ(l.Deslocamento, 0);
  EXPECT_EQ(l.Topo, 0);
}

TEST(FilmeRegras, JanelaAjustadaAoFilme) {
  struct Caso {
    int desl, topo, direita, base;
    int esquerda, largura, altura;
  } casos[] = {
      {0, 0, 320, 240, 520, 325, 245},       // centred on a 1366 screen
      {1040, 100, 320, 240, 1040, 325, 245},  // the largest offset: the right edge at 1365
      {7, 3, 32, 24, 667, 37, 29},            // half the offset, truncated
      {0, 0, 1500, 900, -69, 1505, 905},      // a film wider than the screen
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.desl) + " " + std::to_string(c.direita));
    const JanelaFilme j = PosicionaFilme({c.desl, c.topo}, c.direita, c.base, 1366);
    EXPECT_EQ(j.Esquerda, c.esquerda);
    EXPECT_EQ(j.Topo, c.topo);
    EXPECT_EQ(j.Largura, c.largura);
    EXPECT_EQ(j.Altura, c.altura);
  }
}

TEST(FilmeRegras, MensagemDeFalha) {
  EXPECT_EQ(MensagemFalhaFilme(QStringLiteral("codec ausente")),
            u"não foi possível tocar o video por motivo de não instalação do Driver de som e video corretamente, "
            u"fale com seu Técnico de T.I. e informe a mensagem [codec ausente] !!! Tecle (Enter).");
}

}  // namespace
