#pragma once
// What the windows that bring documents into the till's sale share: the grid's
// columns, the pictures of their buttons and title, and the arrow keys that
// move between the search field and the list.
#include <QList>
#include <QString>
#include <functional>

#include "platform/KvCor.h"
#include "platform/KvTeclas.h"
#include "platform/gui/KvForm.h"

class QAbstractButton;
class QLabel;
class QWidget;
class TDBGrid;
class TDataSource;
struct TVendaEmCurso;
class TCaixaDb;

// A window that copies a document's items into the sale in progress of the
// screen that opened it: that screen's data module Db (its item rules and its
// item removal apply), its sale and its extra order of items.
class TJanelaCaptura : public TForm {
public:
  TJanelaCaptura(TCaixaDb& Db, TVendaEmCurso& Venda, const QString& OrdemItens, QWidget* owner, const QString& Nome)
      : TForm(owner, Nome), db_(Db), venda_(Venda), ordem_(OrdemItens) {}

  // True once a document was copied.
  bool Capturou = false;

  virtual void KeyPress(QObject* Sender, QChar& Key) = 0;
  virtual void KeyDown(QObject* Sender, int& Key, TShiftState Shift) = 0;

protected:
  TCaixaDb& db_;
  TVendaEmCurso& venda_;
  QString ordem_;
};

namespace captura {

struct ColunaLista {
  const char* Campo;
  const char* Titulo;  // empty: the field's name
  int Largura;         // in characters (0: the grid's own)
  bool Centro = false;
};
// Binds the grid to the list and lays out its columns, titles centred on Cor.
void MontaLista(TDBGrid* Grade, TDataSource* Fonte, const QList<ColunaLista>& Colunas, TColor Cor);
// The "siga" and "saída" pictures of the program folder, when present.
void FigurasBotoes(QAbstractButton* Siga, QAbstractButton* Saida);
// Down in a search field goes to the list's first column; Up on the list's first
// row goes back to the field. True when the key was taken.
bool SetaLista(int Key, QWidget* Campo, TDBGrid* Grade, bool NoCampo);

// The keys the capture windows share (the idle time restarted first): Esc
// closes the window; Ctrl and Delete are swallowed. True when the key was taken.
bool TeclaSaida(QChar& Key, TForm* Janela);
bool TeclaBloqueada(int& Key, unsigned Shift);
// Ctrl+Delete alone swallowed (the window where other Ctrl keys and a plain
// Delete work in the fields); true when taken.
bool TeclaCtrlDelete(int& Key, unsigned Shift);

// The copy of the document chosen, with the window out of sight meanwhile (the
// questions of the copy show over the till); a copy stopped part-way, or that
// copied nothing, brings the window back with the focus on Foco. True when it
// copied.
bool CopiaForaDeVista(TForm* Janela, QWidget* Foco, const std::function<bool()>& Copia);

}  // namespace captura
