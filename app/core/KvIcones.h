#pragma once
// The picture library writer: at every start, once the program folder is known and
// before any database connection, it creates the program's folder tree and writes
// the picture library the program carries into the folder "\bmp". A fresh
// installation thus gets its folders and pictures from the program file alone.
#include <QStringList>

class TFrmIcones {
public:
  // Creates the folder tree under the program folder (names in lower case); folders
  // that exist are kept, a folder whose parent is missing is not made, and nothing
  // is reported.
  void CriarSubPasta();
  // Writes the pictures into "\bmp": most of them at every start, replacing what is
  // there; "oficina.bmp" only when missing; each photograph gNNN.jpg only while no
  // gNNN.bmp of the shop stands beside it. Returns the files that could not be
  // written (a read-only folder, a full disk).
  QStringList CriarIcones();

  // The folders of the tree, in the order they are made ("\txttrb", ...).
  static QStringList Pastas();
  // The pictures written at every start, in the order they are written ("foto.bmp", ...).
  static QStringList FigurasSempre();
};
