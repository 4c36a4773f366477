#pragma once
// What the note lists of the NF-e and NFC-e screens draw: the picture of a
// note's state (the program's "\bmp\" picture when installed, else a mark of the
// state's colour) and the list's cells, the selected and focused one on yellow
// (the state's column keeps its picture on white).
#include <QPixmap>
#include <QStyledItemDelegate>
#include <span>

#include "fiscal/nfce/NFCeRegras.h"

QPixmap ImagemDaFiguraNota(nfcetela::Figura F);

// The picture buttons of a command bar wrap their captions between words, never
// inside one: each is at least as wide as its longest word, so a bar of a window
// of 1366 pixels or less keeps every word whole.
void PalavrasInteirasBotoes(QWidget* Barra);

class TDBGrid;
class TDataSet;

// The register grid of the transport documents (MDF-e, CT-e): black text, the
// focused cell yellow, read-only ones silver, and in the number column ("nf")
// the picture of the row's status (Registro's "autorizacao") before the number.
void DesenhaRegistroTransporte(TDBGrid* Grade, TDataSet* Registro);

// A picture button of a screen and the picture pair it loads from the
// program's "\btn\" folder (Jpg: the PNG pair).
struct FiguraBotao {
  const char* Botao;
  const char* Figura;
  bool Jpg;
};
void CarregaFigurasBotoes(QWidget* Tela, std::span<const FiguraBotao> Figuras);

class TDesenhoListaNotas : public QStyledItemDelegate {
public:
  // ColunaFigura: the column whose cells carry the state's picture.
  TDesenhoListaNotas(int ColunaFigura, QObject* Pai) : QStyledItemDelegate(Pai), colunaFigura_(ColunaFigura) {}
  void paint(QPainter* P, const QStyleOptionViewItem& O, const QModelIndex& I) const override;

private:
  int colunaFigura_;
};
