#pragma once
// The support phone window's layout without widgets: the contacts picture at
// (10, 10) of the panel, the panel 30 pixels wider than the picture and as high
// as the picture, the update button and 20 pixels; the update button below the
// picture at the left, the exit button at the right; the window 20 pixels
// wider and 30 higher than the panel.
#include <QPoint>
#include <QSize>
#include <QString>

namespace kv::telefone {

struct GeometriaTelefone {
  QSize Painel, Janela;
  QPoint Figura, Atualizar, Saida;
};
GeometriaTelefone GeometriaDoTelefone(QSize Figura, QSize BotaoAtualizar, QSize BotaoSaida);

// The picture's file in the program folder and its path on the update server.
QString ArquivoContatos();
QString CaminhoRemotoContatos();

}  // namespace kv::telefone
