#pragma once
// The buttons' pictures of the maintenance windows: each from the program
// folder's "bmp" folder (written at start-up), when it is there.
#include <QAbstractButton>
#include <QFileInfo>
#include <QIcon>
#include <initializer_list>
#include <utility>

#include "platform/KvArquivos.h"

inline void PoeFigurasBotoes(std::initializer_list<std::pair<QAbstractButton*, const char*>> Botoes) {
  for (const auto& [botao, arquivo] : Botoes) {
    const QString caminho = CaminhoPrograma(QStringLiteral("\\bmp\\") + QLatin1String(arquivo));
    if (QFileInfo::exists(caminho)) botao->setIcon(QIcon(caminho));
  }
}
