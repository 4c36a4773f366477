#pragma once
// The income statement window "DRE - Demonstrativo resultado do exercício"
// (TFormDre, opened maximised): the period, the companies of each side (saved
// per user), Siga computing the statement (finance/CprDreRegras.h) into the
// grid; a click on the grid (or Enter, or the menu key) offers "Acessar
// financeiro" (the accounts screen on the entries behind the cell) and
// "Gráfico" (the line's chart); "Imprimir" previews the grid through the
// template "dre11102017.fr3". A click on a column header sorts the lines of
// each side by it.
#include <QMenu>

#include "finance/CprDreRegras.h"
#include "finance/SessaoFinanceiro.h"
#include "finance/gui/ui_CprDre.h"
#include "platform/gui/KvForm.h"

class TFormDre : public TForm, public Ui::TFormDre {
  Q_OBJECT
public:
  // Sessao: the session to work in (none: the program's, made now).
  explicit TFormDre(QWidget* owner = nullptr, const SessaoFinanceiro* Sessao = nullptr);
  ~TFormDre() override;

  SessaoFinanceiro Sessao;
  GradeDre Grade;
  QMenu* PmOrvanta;
  QAction *MenuItem1, *MenuItem2;
  int AnoAtual = 0, MesAtual = 0;  // remembered when the window is shown

  // Computes the statement and lays the grid out.
  void BtSigaClick();
  // Lays the grid out from tempdre.
  void MontaGrid();
  // Shows the grid as Grade holds it.
  void MostraGrade();
  // The companies panel; saving stores the ticked ones for the user.
  void BtConfigClick();
  void BtSalvarFiltroClick();
  // Ticks or clears a whole list (its label's click).
  void AlternaLista(QLabel* Rotulo, class QListWidget* Lista);
  // The popup's items and the printout.
  void MenuItem1Click();
  void MenuItem2Click();
  void BtPreviewClick();
  // The request as the controls hold it.
  PedidoDre Pedido() const;
  // The grid row and column of the current cell (0 when none).
  int LinhaAtual() const;
  int ColunaAtual() const;

private:
  void FormShow(QObject* Sender);
  void tecla(QObject* Sender, int& Key, TShiftState Shift);
  void carregaEmpresas();
  void mostraMenu(const QPoint& Global);
  int colunaOrdem_ = -1;
  bool crescente_ = true;
};

// Installs the DRE template (once).
void RegistraModeloDre();
