#pragma once
// The scaffolding the register screens (customers, suppliers, prospects) share:
// the grid's columns in the register's order, the controls bound to the record
// by their "campo" property, the buttons' clicks, the seller lock of the filter
// and the showing of the rules' refusals and questions.
#include <QList>
#include <QString>
#include <functional>

#include "customers/AvisoRegistro.h"
#include "customers/CadClienteTeclas.h"
#include "platform/KvCor.h"

class QAbstractButton;
class QLineEdit;
class QTabWidget;
class QWidget;
class TDataSet;
class TDataSource;
class TDBGrid;
class TCanvas;

struct ColunaGradeRegistro {
  const char* Campo;
  const char* Titulo;
  int Largura;
};
void MontaColunasRegistro(TDBGrid* Grade, const QList<ColunaGradeRegistro>& Colunas);
// Shows only the listed fields of Dados, labelled with their titles, and builds
// the grid's columns from them.
void MostraColunasRegistro(TDataSet* Dados, TDBGrid* Grade, const QList<ColunaGradeRegistro>& Colunas);

// Binds every control of the window that names a field in its "campo" property
// to the record.
void LigaCamposRegistro(QWidget* Janela, TDataSource* Fonte);
// The button's click runs the action through the guarded path.
void LigaCliqueRegistro(QObject* Dono, QAbstractButton* Botao, std::function<void()> Acao);
// A user who may not see other sellers' records gets the filter's seller edit
// locked to his own name.
void TravaVendedorRegistro(QLineEdit* Vendedor, const QString& NomeUsuario);

// A detail row (a contact, a rating, an animal, a visit) being typed, with what
// its controls hold handed over: a new row nothing was typed in is dropped
// (true), so leaving it neither stores an empty row nor stops at its checks.
// The row's defaults are set in its OnNewRecord, where they count as untyped.
bool DescartaLinhaNovaIntocada(TDataSet* Detalhe);

// Shows the refusal or question (nothing when empty): the page it names, the
// grid's column ("grade:<coluna>") or the control to focus; questions in
// CorPergunta, refusals in red. False when there was something to say.
bool MostraAvisoRegistro(QWidget* Janela, QTabWidget* Pagina, TDBGrid* Grade, const AvisoRegistro& Aviso,
                         TColor CorPergunta);

// The grid draws each cell in the colours the rule gives for its row (record
// number, Inativo of the current row), its column (read-only) and its state
// (selected with the focus).
using RegraCoresRegistro = std::function<CoresCelulaCliente(const CelulaCliente&, CoresCelulaCliente)>;
void PintaGradeRegistro(TDBGrid* Grade, TDataSet* Dados, std::function<bool()> Inativo, RegraCoresRegistro Regra);

// Drops the lookup list of the edit under it, as wide as the edit and Lista's
// height in edit heights, over Tabela (the list's own table unless the caller
// built another); the choice goes to the edit's field of Dados and the focus to
// Lista's next control.
void MostraListaRegistro(QWidget* Janela, QLineEdit* Campo, TDataSet* Dados, const ListaCampoCliente& Lista,
                         const QString& Tabela);

// The filter button's state: the hint ("Filtro ativo", or Dica when no filter is
// on) and the picture PeqFiltroOn or PeqFiltroOff of the area's button folder
// (none when the folder lacks it).
void MostraFiltroRegistro(QAbstractButton* Botao, bool Ativo, const QString& Dica);

// Paints the grid's rows: even rows in CorPar, odd rows white, text
// black; Ajuste may change the row's look (reading the row's fields); the
// selected and focused cell yellow with black text.
void PintaLinhasRegistro(TDBGrid* Grade, TColor CorPar, std::function<void(TCanvas*)> Ajuste = {});
