#pragma once
// The module menus that hold nothing in this system (the trade profiles Beauty,
// Temeri, Mercado, Oficina, Ótica, Dental, Pelimar, Sardeno, Pet and Calimo): choosing one opens an empty, invisible frame named after
// it ("FrameMenuOtica" ...), so the dispatch works the same for every module.
#include "app/FrameTransparent.h"

class TFrameMenuVazio : public TFrameTransparent {
public:
  TFrameMenuVazio(QWidget* owner, const QString& Nome) : TFrameTransparent(owner) {
    setObjectName(Nome);
    setVisible(false);
  }
  void MontaMenu() {}
};
