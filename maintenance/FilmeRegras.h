#pragma once
// Rules of the idle-film and picture window (TMktFilme): which film plays and
// where the window goes, and the size of the window that shows a picture at its
// natural size on a screen.
#include <QList>
#include <QString>
#include <functional>

namespace kv::filme {

struct JanelaFoto {
  int Largura = 0, Altura = 0;
  bool RolaHorizontal = false, RolaVertical = false;
};

// A picture wider (higher) than the screen less 80 gets a window of the screen
// less 80 that scrolls over it; otherwise the window is the picture plus 80.
JanelaFoto TamanhoJanelaFoto(int LarguraFoto, int AlturaFoto, int LarguraTela, int AlturaTela);

// ---- The idle film

// The random source of the film's choice and place: a number in [0, Limite),
// every one with equal chance; 0 when Limite is 0 or less.
using Sorteio = std::function<int(int Limite)>;
// The system's random source.
Sorteio SorteioDoSistema();

// The films are "\quastro1.avi" to "\quastro18.avi" in the program folder.
constexpr int PrimeiroFilme = 1;
constexpr int UltimoFilme = 18;
// "\quastro" + Numero + ".avi", under the program folder.
QString ArquivoFilme(int Numero);
// The numbers whose film file exists in the program folder, ascending.
QList<int> FilmesPresentes();
// One of the numbers, each with equal chance; 0 when the list is empty.
int EscolheFilme(const QList<int>& Presentes, const Sorteio& Sorteia);

// The place drawn before a film is opened: a horizontal offset in
// [0, screen width - panel width) and a top in [0, screen height - panel height - 40),
// from the film panel's size before it is fitted to the film.
struct LugarFilme {
  int Deslocamento = 0;
  int Topo = 0;
};
LugarFilme SorteiaLugar(int LarguraTela, int AlturaTela, int LarguraPainel, int AlturaPainel, const Sorteio& Sorteia);

// The window of a film whose picture ends at (DireitaVideo, BaseVideo) of its
// panel: the panel is 5 pixels wider and higher, the window takes the panel's
// size, its top is the drawn top and its left centres it on the screen moved by
// half the drawn offset.
struct JanelaFilme {
  int Esquerda = 0, Topo = 0, Largura = 0, Altura = 0;
};
JanelaFilme PosicionaFilme(const LugarFilme& Lugar, int DireitaVideo, int BaseVideo, int LarguraTela);

// The message when a film cannot be opened or played; Erro is the player's text.
QString MensagemFalhaFilme(const QString& Erro);

}  // namespace kv::filme
