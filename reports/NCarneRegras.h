#pragma once
// The rules of the instalment book's layout designer (TDefineCarne): the 28
// fields of one page (seven per copy, four copies), the layout row of
// configcarne read and saved, the pointer's moves and resizes, the status texts
// and the test page written into impcarne.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

class TZConnection;

namespace ncarne {

// One field of one copy: the label's name on the work area ("Cli1", "cli2"),
// the prefix of its three position columns ("cli1", "End2") and its caption.
struct CampoCarne {
  QString Nome, Coluna, Legenda;
};
// The 28 fields in the columns' order: cli 1 to 4, End, Emi, Ven, Doc, Tot, Val.
const QList<CampoCarne>& CamposCarne();

struct PosicaoCampo {
  int Left = 0, Top = 0, Width = 0;
  bool operator==(const PosicaoCampo&) const = default;
};

// The stored layout: the paper in millimetres and each field's place in pixels
// of the work area (the report's units), in CamposCarne's order.
struct LayoutCarne {
  qint64 Recno = 0;  // 0: the table holds no row yet
  double PapelAlt = 0;
  int PapelLargura = 0;
  QDateTime Atualizado;
  QList<PosicaoCampo> Posicoes;
};

// The first row of configcarne on Conexao (a layout without row when it is empty).
LayoutCarne LeLayoutCarne(TZConnection* Conexao);
// Writes the layout over its row (a new row when the table held none), with the
// server's date and time in Atualizado, every value bound; gives back the row as
// stored, so its Recno and Atualizado follow. Over a stored row only what the
// user changed since Lido, the layout as the window read it, is written: what
// another workstation changed meanwhile in the other fields stays; a field
// both changed takes the user's and he (Apelido) is told once the posting ended.
LayoutCarne GravaLayoutCarne(TZConnection* Conexao, const QString& Apelido, const LayoutCarne& Layout,
                             const LayoutCarne& Lido);

// "Atualizado em " and the save's date and time.
QString TextoAtualizado(const QDateTime& Atualizado);
// The status line and the two panels while a field is in focus.
QString TextoFoco(const QString& Legenda);
QString TextoPosicao(int Left, int Top);
QString TextoTamanho(int Width);

// The pointer within a label's last 3 pixels on the right resizes it.
bool NaBordaDireita(int X, int Largura);
// The width while resizing with the pointer at X (the label's own coordinates):
// it narrows until its right edge is within 3 pixels of the pointer and widens
// while the pointer stands at or beyond the edge less 1; never below 4 pixels,
// so the label keeps its resize edge.
int LarguraArrastada(int Largura, int X);
// The label's new place while moving: the grab point stays under the pointer
// (X, Y in the label's coordinates), kept inside the work area of the size given
// so no label is dropped where it can no longer be reached.
PosicaoCampo PosicaoArrastada(const PosicaoCampo& Atual, int X, int Y, int GrabX, int GrabY, int LarguraArea,
                              int AlturaArea);
// The work area's bottom edge: its last 3 pixels; dragged upwards it shrinks to
// the pointer (never below Minimo).
bool NaBordaInferior(int Y, int Altura);
int AlturaArrastada(int Altura, int Y, int Minimo);

// The question when closing a changed layout.
QString PerguntaGravarLayout(const QString& Apelido);

// A typed page height or width, read the Brazilian way: the value, or the
// message that refuses it naming the field.
struct MedidaPapel {
  bool Valida = false;
  double Valor = 0;
  QString Recusa;
};
MedidaPapel LeMedidaPapel(const QString& Apelido, const QString& Campo, const QString& Texto, int Casas);

// The test page: the workstation's table of pages Tabela emptied and two
// identical rows, every copy with the test customer, address, the day given,
// "Numero Venda", 123.45 and 23.67.
void PreencheTesteCarne(const QDate& Hoje, const QString& Tabela, TZConnection* Conexao);

}  // namespace ncarne

namespace ncarne {
// A paper measure as the edits show it: "450", "297,5".
QString TextoMedida(double Valor);
}  // namespace ncarne
