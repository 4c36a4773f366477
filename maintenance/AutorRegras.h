#pragma once
// The rules of the proverbs and credits panels of the data tools window
// (maintenance/gui/Autor.h) without widgets: the message drawn from the table
// biblia, where the proverbs panel, its text and its button go, which credits
// picture a draw shows, the credits text and the size of the credits window.
#include <QDate>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QList>
#include <QStringList>
#include <functional>

class TZConnection;

namespace kv::autoria {

// A draw from 0 to n-1 (the program's random generator when none is given).
using Sorteio = std::function<int(int)>;

// The message of one row of biblia drawn at random ("" when the table has none
// or cannot be read).
QString MensagemSorteada(TZConnection* Conexao, const Sorteio& Sorteia = {});

// Where the proverbs panel puts things, from the size the message takes on one
// line, the button's size, the screen's size and the height of the main
// window's top bar: the panel (and the window's client area) is one and a half
// times the text wide and twice its height high, at least 175 pixels; the text
// sits a quarter down plus 2 pixels, centred; the button 13 pixels above the
// bottom and 70 left of the right edge; the window is centred across the screen
// and, up and down, in the screen below the top bar.
struct GeometriaProverbios {
  QSize Painel;
  QPoint Texto, Botao, Janela;
};
GeometriaProverbios GeometriaDosProverbios(QSize Texto, QSize Botao, QSize Tela, int AlturaBarra);

// The credits picture a draw from 0 to 9 shows (0 the first, 2 the third):
// the first for 1, the third for every other draw (the panel needs one, so a
// draw of 0 shows the third as well; the second is never chosen).
int FiguraDosCreditos(int Sorteio);
// The credits memo's lines: a blank line, then the credits.
QStringList TextoDosCreditos();
// The credits panel: as wide as the chosen picture and as high as the third
// picture plus the memo; the window as wide as the panel and 30 pixels higher.
QSize PainelDosCreditos(QSize Escolhida, QSize Terceira, int AlturaMemo);

// The mailing-label test print's samples: four rows of six labels, label k
// of five lines (k " - Nome Cliente", then the street, district, city and
// state, and CEP placeholders) separated by carriage returns.
QList<QStringList> EtiquetasDeTeste();

// The exchange and capture panel for a mode ("LOCAL", "FILIAL" or "MATRIZ"):
// which of its pages show (head office, branch, disk capture), the active one,
// the caption and whether "Usar Internet não Discada" shows.
struct PreparoAntena {
  bool Matriz = false, Filial = false, Captura = true;
  int Ativa = 2;  // 0 head office, 1 branch, 2 disk capture
  QString Legenda;
  bool Velox = true;
};
PreparoAntena PreparaAntena(const QString& Modo);
// Where the exchange window goes: centred across, and 55 pixels below the
// centre up and down ((screen height + 100 - window height) / 2 + 5).
QPoint PosicaoAntena(QSize Janela, QSize Tela);
// The capture's period: the first day of the month and the day, dd/mm/yyyy.
struct PeriodoTexto {
  QString Inicio, Fim;
};
PeriodoTexto PeriodoCaptura(const QDate& Hoje);
// Deletes every file of the folders internet/enviar and internet/recebido
// under the program folder (the packages of an earlier exchange).
void LimpaPastasInternet(const QString& PastaPrograma);

}  // namespace kv::autoria
