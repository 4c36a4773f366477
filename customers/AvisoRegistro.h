#pragma once
// What the register rules give the screens to say: a refusal or a question.
#include <QString>
#include <functional>

// A refusal or a question for a register screen to show: the text (already
// prefixed with the user's name where it is one), title, kind, the page to show
// and the control to focus ("grade:<coluna>" for the current grid with that
// column selected). Empty: nothing to say. Silenciosa: the message was shown
// already (a question answered, a check that shows its own notice), the screen
// only shows the page and focuses.
struct AvisoRegistro {
  QString Texto;
  QString Titulo = QStringLiteral("Atenção");
  QString Tipo = QStringLiteral("OK");
  QString Pagina;
  QString Foco;
  bool Silenciosa = false;
  bool vazio() const { return Texto.isEmpty() && !Silenciosa; }
};
// Shows a question and gives the answer ("SIM" or anything else).
using PerguntaRegistro = std::function<QString(const AvisoRegistro&)>;
