#pragma once
// A value shown whole in the room a control or a grid cell gives it: at its own
// font when it fits, else at a smaller one (down to half of it, never below 7
// points), else at that size cut on the right with "…", so that the leading
// digits of an amount are never the ones lost; the whole text is then in the
// tooltip.
#include <QFont>
#include <QString>

class QWidget;

namespace kv {

struct TextoQueCabe {
  QFont Fonte;
  QString Texto;        // what is drawn: the text, or its start and "…"
  bool Inteiro = true;  // the whole text is drawn
};
TextoQueCabe CabeNaLargura(const QString& Texto, const QFont& Fonte, int Largura);

// Keeps a label or an edit showing its whole value from now on, whatever text it
// is given and however it is resized. A label keeps its text and font (its size
// asks for the whole text); only when its window cannot give it that room is it
// drawn smaller or cut on the right. An edit keeps its text (the value, also as
// it is typed): a smaller font, and while it is not being typed in, its start.
void MantemInteiro(QWidget* Controle);
// What the control shows now (TextoQueCabe of its text in its room).
TextoQueCabe MostradoNoControle(const QWidget* Controle);

}  // namespace kv
