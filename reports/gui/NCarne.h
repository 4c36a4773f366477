#pragma once
// The instalment book's layout designer "Definição do Formato do Carnê
// Pré-Impresso" (TDefineCarne): the 28 fields of one page of the configurable
// book as labels on a work area, dragged into place and widened or narrowed with
// the mouse, the page's height and width, saved into configcarne and tried on a
// test page. One at a time, not modal; it frees itself when closed.
#include <QPoint>

#include "platform/gui/KvForm.h"
#include "reports/NCarneRegras.h"
#include "reports/gui/ui_NCarne.h"

class QLabel;
class TZConnection;

class TDefineCarne : public TForm, public Ui::TDefineCarne {
  Q_OBJECT
public:
  explicit TDefineCarne(QWidget* owner = nullptr);
  void FormCreate(QObject* Sender);

  // The labels in the fields' order (ncarne::CamposCarne).
  QList<QLabel*> Rotulos;
  // Whether the layout changed since it was opened or saved.
  bool Alterado() const { return alterado_; }

  // Places the labels and shows the paper and the save date of the layout.
  void AssimilaCFDP(const ncarne::LayoutCarne& Layout);
  // Saves the layout as it stands; false when a typed paper measure was refused.
  bool GravaCFDP();
  void ImprimirClick();
  void FormClose(TCloseAction& Action);

private:
  enum class Arrasto { Nenhum, Move, Redimensiona, Borda };
  void mouseRotulo(QLabel* Rotulo, TShiftState Shift, int X, int Y);
  void pressionaRotulo(QLabel* Rotulo, int X, int Y);
  void mouseArea(TShiftState Shift, int X, int Y);
  void Definicao(QLabel* Rotulo);
  TZConnection* conexao() const;
  ncarne::LayoutCarne lido_;  // the layout as read or last saved: a save writes what changed since

  bool alterado_ = false;
  Arrasto arrasto_ = Arrasto::Nenhum;
  QPoint pega_;
};

// Opens the designer, or brings the open one to the front.
void AbreDefineCarne();
