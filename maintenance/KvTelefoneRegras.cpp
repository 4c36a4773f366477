/*
 * Places the contacts picture and its two buttons, sizes the panel and window around them from the
 * widget sizes alone, and names the picture's local file and remote path.
 */
#include "maintenance/KvTelefoneRegras.h"

namespace kv::telefone {

GeometriaTelefone GeometriaDoTelefone(QSize Figura, QSize BotaoAtualizar, QSize BotaoSaida) {
  GeometriaTelefone g;
  g.Figura = QPoint(10, 10);
  g.Painel = QSize(Figura.width() + 30, Figura.height() + BotaoAtualizar.height() + 20);
  g.Atualizar = QPoint(10, g.Figura.y() + Figura.height());
  // For a panel 330 wide and an exit button 80 wide, x is 330 - 80 - 10 = 240.
  g.Saida = QPoint(g.Painel.width() - BotaoSaida.width() - 10, g.Atualizar.y());
  g.Janela = QSize(g.Painel.width() + 20, g.Painel.height() + 30);
  return g;
}

QString ArquivoContatos() { return QStringLiteral("telefonekelvor.bmp"); }
QString CaminhoRemotoContatos() { return QStringLiteral("/public/util/telefonekelvor.bmp"); }

}  // namespace kv::telefone
