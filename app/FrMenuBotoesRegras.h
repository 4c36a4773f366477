#pragma once
// The buttons of the sales menu and of the icon bar: name, hint, help topic,
// picture base name under the theme folder, the program's own icon drawn when the
// theme has no picture, and the right that enables it (empty: none). Which till
// screen a workstation's business type opens. No widgets.
#include <QList>
#include <QString>

struct BotaoMenu {
  QString Nome;
  QString Dica;
  int Ajuda = 0;
  QString Base;
  QString Icone;
  QString Direito;
};

const QList<BotaoMenu>& BotoesMenuCaixa();
const QList<BotaoMenu>& BotoesSubMenu();

// The till screen of a business type (the workstation's "tipocaixa"; "Loja" when
// empty): the cashier till for "Loja", the supermarket till for a type contained
// in "Mercado,Padaria,Pet shop", none for any other.
enum class TelaCaixa { Balcao, Mercado, Nenhuma };
TelaCaixa TelaDoCaixa(const QString& TipoCaixa);
// The workstation's business type, read from its configuration table ("Loja"
// when empty).
QString TipoCaixaDaMaquina();
