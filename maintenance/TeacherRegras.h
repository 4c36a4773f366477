#pragma once
// The training course's catalogue and names without widgets: the thirteen
// groups, the videos the program folder's "curso" folders hold (a video whose
// name begins with a group's code goes under that group, any other under
// "Apresentação"), each entry's hint "[ NAME ] (00:00:00)", the base name read
// back from an entry's text, and the file to play.
#include <QList>
#include <QString>
#include <QStringList>

namespace kv::curso {

struct EntradaCurso {
  QString Legenda, Dica;  // Dica "[ NAME ] (00:00:00)"; empty: no video
  bool Wmv = false;       // the video is in the "curso/wmv" folder
};
struct GrupoCurso {
  QString Legenda;
  QList<EntradaCurso> Entradas;
};
// The groups in their order, each with the videos of the folder.
QList<GrupoCurso> CatalogoCurso(const QString& PastaPrograma);
// The base name of a menu text (caption, a blank and the hint): what stands
// between "[" and "]", at most 20 characters, trimmed; "" without "[".
QString BaseDoCurso(const QString& TextoMenu);
// The caption without "&".
QString LegendaDoCurso(const QString& TextoMenu);
// The video's file: program folder + "/curso/" + name + ".avi", or with Wmv
// "/curso/wmv/" + name + ".wmv".
QString ArquivoDoCurso(const QString& PastaPrograma, const QString& Base, bool Wmv);
// The not-found notice.
QString CursoNaoEncontrado(const QString& Usuario, const QString& Arquivo);

}  // namespace kv::curso
