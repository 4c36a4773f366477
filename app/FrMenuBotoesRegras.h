#pragma once
// The buttons of the module menus and of the icon bar: name, hint, help topic,
// picture base name under the theme folder, the program's own icon drawn when the
// theme has no picture, the right that enables it (empty: none) and when it shows.
// Which till screen a workstation's business type opens. No widgets.
#include <QList>
#include <QString>

// When a button shows: always, only while the logged user holds its right, or
// never (kept in the form for a later use).
enum class ExibeBotao { Sempre, ComDireito, Nunca };

struct BotaoMenu {
  QString Nome;
  QString Dica;
  int Ajuda = 0;
  QString Base;
  QString Icone;
  QString Direito;
  ExibeBotao Exibe = ExibeBotao::Sempre;
};

const QList<BotaoMenu>& BotoesMenuCaixa();
const QList<BotaoMenu>& BotoesSubMenu();
// Both rows of the stock menu; the help topic is the button's tag.
const QList<BotaoMenu>& BotoesMenuEstoque();
// The side of the stock menu's buttons: nine of them fit one row beside the
// module list on a screen 1024 pixels wide.
constexpr int LadoBotaoEstoque = 80;

// The stock menu's buttons that open a lookup table: the button, the opener of the
// lookup-table screen and, when set, the caption part by which an open window of
// that table is brought up instead of a second one; the opener's mode.
struct TabelaMenu {
  QString Botao;
  QString Abridor;
  QString Aberta;
  QString Modo = {};
};
const QList<TabelaMenu>& TabelasMenuEstoque();

// Whether the button shows for the logged user.
bool BotaoVisivel(const BotaoMenu& Botao);
// The picture folder under "\btn\" of the stock menu: "erp" for the active systems
// "Frente de Caixa", "Estoque", "Producao" and "Erp", the module's theme otherwise.
QString TemaMenuEstoque(const QString& SistemaAtivo, const QString& Tema);

// The top of the icon bar on a main form AlturaTela high: half way down (a
// little above the middle, in the middle for the union's module), and never over
// the module's buttons, which end at FundoModulo (0: none shown).
int TopoSubMenu(int AlturaTela, bool Sindicato, int FundoModulo);

// The till screen of a business type (the workstation's "tipocaixa"; "Loja" when
// empty): the cashier till for "Loja", the supermarket till for a type contained
// in "Mercado,Padaria,Pet shop", none for any other.
enum class CaixaDoMenu { Balcao, Mercado, Nenhuma };
CaixaDoMenu TelaDoCaixa(const QString& TipoCaixa);
// The workstation's business type, read from its configuration table ("Loja"
// when empty).
QString TipoCaixaDaMaquina();
