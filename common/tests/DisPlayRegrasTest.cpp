// The rules of the message dialog, without a window.
#include <gtest/gtest.h>

#include "common/DisPlayRegras.h"

namespace {

// Each test feeds a table of inputs to one pure function of the dialog's rules and compares the
// returned struct or number, so no case depends on another. Colours, kind and mode are decided
// separately; the size then combines the kind and mode with pixel measures that the caller
// supplies. Red, navy and green turn the text white on a dark panel, while yellow and white keep
// their colour on black and blue keeps its own on the button face.
TEST(RegrasDisplay, TextColourPicksThePanel) {
  struct Caso {
    TColor fonte, painel, texto;
  } casos[] = {
      {clYellow, clBlack, clYellow}, {clWhite, clBlack, clWhite}, {clRed, clMaroon, clWhite},
      {clNavy, clNavy, clWhite},     {clGreen, clGreen, clWhite}, {clBlue, clBtnFace, clBlue},
  };
  for (const auto& c : casos) {
    const CoresMensagem cores = CoresDaMensagem(c.fonte);
    EXPECT_EQ(cores.painel, c.painel) << c.fonte;
    EXPECT_EQ(cores.texto, c.texto) << c.fonte;
  }
}

// The kind is matched whole and by case: "ERRO1" brings the yes/no pair without the question
// picture, while "ERRO" and "erro1" fall back to a plain notice, as an empty kind does.
TEST(RegrasDisplay, KindPicksPictureAndButtonsAndLinhasTheMode) {
  struct Caso {
    const char* tipo;
    bool interrogacao, simNao;
  } casos[] = {{"?", true, true},      {"ERRO1", false, true},  {"OK", false, false}, {"Ok", false, false},
               {"ERRO", false, false}, {"erro1", false, false}, {"", false, false}};
  for (const auto& c : casos) {
    const ConteudoMensagem m = ConteudoDaMensagem(QString::fromLatin1(c.tipo));
    EXPECT_EQ(m.interrogacao, c.interrogacao) << c.tipo;
    EXPECT_EQ(m.simNao, c.simNao) << c.tipo;
  }

  // Ordinary values such as 7 change nothing; -1, 5000 and 1234 each switch a single flag away
  // from the result for 0.
  struct Modo {
    int linhas;
    bool focaSim, simPrimeiro, ficaNoTopo;
  } modos[] = {{0, false, false, true},
               {-1, true, false, true},
               {5000, false, true, true},
               {1234, false, false, false},
               {7, false, false, true}};
  for (const auto& m : modos) {
    const ModoMensagem modo = ModoDaMensagem(m.linhas);
    EXPECT_EQ(modo.focaSim, m.focaSim) << m.linhas;
    EXPECT_EQ(modo.simPrimeiro, m.simPrimeiro) << m.linhas;
    EXPECT_EQ(modo.ficaNoTopo, m.ficaNoTopo) << m.linhas;
  }
}

TEST(RegrasDisplay, SizeFollowsTextKindModeAndScreen) {
  // Text 100 pixels wide, picture 59, button row 65; OK alone 100 wide, the
  // "Sim" and "Não" pair 212.
  struct Caso {
    int caracteres;
    const char* tipo;
    int linhas, largura, tela;
    // The button row sets a floor of its width plus 24: 212 + 24 = 236 for the pair, 100 + 24 =
    // 124 for OK alone. A question given 210 becomes 230 with the extra 20, still under 236, so
    // 236 wins; given 300 it becomes 320 and keeps it.
    int esperadaLargura, esperadasLinhas, esperadaAltura;
  } casos[] = {
      {79, "OK", 0, 0, 1024, 100 + 59 + 60, 2, 2 * 25 + 40 + 65},
      {79, "OK", 0, 0, 800, 100 + 59 + 60, 2, 2 * 19 + 23 + 65},  // 800 is not wider than 800
      {80, "OK", 0, 0, 1024, 59 + 450, 3, 3 * 25 + 40 + 65},
      {150, "OK", 0, 0, 640, 59 + 450, 4, 4 * 19 + 23 + 65},
      {10, "OK", 0, 300, 1024, 320, 2, 155},   // a given width gets 20 more below 80 characters
      {90, "OK", 0, 700, 1024, 700, 3, 180},   // and is taken as it is from 80 on
      {10, "OK", 7, 0, 1024, 600, 2, 155},     // Linhas above 0: at least 600 wide
      {10, "OK", 5000, 0, 1024, 219, 2, 155},  // except 5000
      {10, "OK", -1, 0, 1024, 219, 2, 155},
      {10, "?", 0, 100, 1024, 236, 2, 155},  // a question is at least 200 wide and never cuts its buttons
      {10, "ERRO1", 0, 100, 1024, 236, 2, 155},
      {10, "?", 0, 210, 1024, 236, 2, 155},
      {10, "?", 0, 300, 1024, 320, 2, 155},
      {10, "OK", 0, 50, 1024, 124, 2, 155},  // nor a notice its OK button
  };
  for (const auto& c : casos) {
    const QString tipo = QString::fromLatin1(c.tipo);
    MedidasMensagem medidas;
    medidas.larguraFigura = 59;
    // The row's width must come from the same kind passed to the size function, or the floor would
    // be checked against the wrong buttons.
    medidas.larguraBotoes = ConteudoDaMensagem(tipo).simNao ? 212 : 100;
    medidas.alturaResposta = 65;
    medidas.larguraTela = c.tela;
    // The measured width stays 100 while the character count varies, which shows that the count
    // alone moves the line total and the switch at 80.
    const TamanhoMensagem t =
        TamanhoDaMensagem(QString(c.caracteres, QLatin1Char('a')), 100, tipo, c.linhas, c.largura, medidas);
    const std::string rotulo = std::to_string(c.caracteres) + " " + c.tipo + " " + std::to_string(c.linhas) + " " +
                               std::to_string(c.largura) + " " + std::to_string(c.tela);
    EXPECT_EQ(t.largura, c.esperadaLargura) << rotulo;
    EXPECT_EQ(t.linhas, c.esperadasLinhas) << rotulo;
    EXPECT_EQ(t.altura, c.esperadaAltura) << rotulo;
  }
}

TEST(RegrasDisplay, TextWidthIsThatOfItsWidestLine) {
  auto porCaractere = [](const QString& linha) { return 7 * static_cast<int>(linha.size()); };
  EXPECT_EQ(LarguraDoTexto(QStringLiteral("uma linha só"), porCaractere), 7 * 12);
  // The pair "\r\n" is one break and adds no width: a "\r" left on the middle line would make it
  // 16 characters instead of 15.
  EXPECT_EQ(LarguraDoTexto(QStringLiteral("curta\r\na mais comprida\r\nfim"), porCaractere), 7 * 15);
  // A lone "\r" breaks too; otherwise "abcd\rabc" would measure 8 characters, not 4.
  EXPECT_EQ(LarguraDoTexto(QStringLiteral("ab\nabcd\rabc"), porCaractere), 7 * 4);
  EXPECT_EQ(LarguraDoTexto(QString(), porCaractere), 0);
}

}  // namespace
