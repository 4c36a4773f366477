// The rules of the notice box, without a window.
#include <gtest/gtest.h>

#include "common/GrAvisoRegras.h"

namespace {

// An exact lowercase "ok" renews an open box, while "OK" in capitals writes into the one already
// there. Without an open box, the rows expect a new one for "+", "x" and "ok" alike.
TEST(RegrasAviso, WhatACallDoesWithTheBox) {
  using A = AcaoCaixaAviso;
  struct Caso {
    bool aberta;
    const char* tipo;
    A acao;
    // Depends on the kind alone: both "x" rows expect false, whether or not a box is open.
    bool mostraLinha;
  } casos[] = {
      {false, "+", A::Criar, true},   {false, "x", A::Criar, false},  // "x" with no box: a hidden box
      {false, "ok", A::Criar, true},  {true, "+", A::Usar, true},    {true, "x", A::Fechar, false},
      {true, "X", A::Usar, true},  // compared exactly
      {true, "ok", A::Renovar, true}, {true, "OK", A::Usar, true},   {true, "ERRO", A::Usar, true},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(AcaoDaCaixaAviso(c.aberta, QString::fromLatin1(c.tipo)), c.acao) << c.aberta << " " << c.tipo;
    EXPECT_EQ(AvisoMostraLinha(QString::fromLatin1(c.tipo)), c.mostraLinha) << c.tipo;
  }
}

// Buttons and modality are separate answers: "erro" and "?" expect no button yet still hold the
// caller, and "+" is the one kind here that lets it go on.
TEST(RegrasAviso, KindPicksButtonsAndWhetherTheCallerWaits) {
  struct Caso {
    const char* tipo;
    bool ok, simNao, modal;
  } casos[] = {
      {"OK", true, false, true},    {"ok", true, false, true},    {"oK", true, false, true},
      {"ERRO", true, false, true},  {"erro", false, false, true},  // "ERRO" only in capitals
      {"ERRO1", false, true, true}, {"+", false, false, false},   {"?", false, false, true},
  };
  for (const auto& c : casos) {
    const ConteudoAviso a = ConteudoDoAviso(QString::fromLatin1(c.tipo));
    EXPECT_EQ(a.ok, c.ok) << c.tipo;
    EXPECT_EQ(a.simNao, c.simNao) << c.tipo;
    EXPECT_EQ(a.modal, c.modal) << c.tipo;
  }
  // The ampersand makes S the button's shortcut key in Qt.
  EXPECT_EQ(LegendaSimContagemAviso(3), QStringLiteral("&Sim [ 3 seg ]"));
}

}  // namespace
