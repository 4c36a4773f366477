#pragma once
// The note routines of the movement screen on its report forms: the A5 note
// (TNotaSimplesA5, reports/EstSai01.h) of the focused document, filled from its
// stored header, items and counterpart and from the financial entries the screen
// lists. The screen asks its question, then hands the filled form to the print
// or preview routine (ImprimeVisualizaRelatorio).
#include <QList>
#include <QString>
#include <memory>

#include "reports/Nota02.h"

#include "stock/EstMovImpressaoRegras.h"
#include "stock/EstMovSessao.h"

class TDataSet;
class TNotaSimplesA5;
class TCaixaSimplesA4;
class TNotaSimplesA4Foto;

namespace notamov {

// The focused document as the notes read it.
struct NotaMovimento {
  const SessaoMovimento* Sessao = nullptr;
  QString TextoTipo;   // the type combo's text
  QString CodigoTipo;  // the type's code
  QString TabelaMovimento = QStringLiteral("venda"), TabelaDetalhe = QStringLiteral("vendadet");
  QString Empresa, Numero;
  QString Maquina;  // the header's workstation
  QString CampoOrdemItens = QStringLiteral("recno");
  QString Listagem;  // the chooser's entry
  QString TituloDocumento;  // the print title of the type
};

// The entries of the screen's list (its RecPag dataset from the first row) but
// the document's freight payable ("-FR"), amounts grossed up by their forms' fees (read on Rede); the dataset is left on
// its first row.
QList<impmov::EntradaNota> EntradasDaTela(TZConnection* Rede, TDataSet& RecPag);

// The A5 note of the document, filled and ready to print.
std::unique_ptr<TNotaSimplesA5> MontaNotaA5(const NotaMovimento& N, const QList<impmov::EntradaNota>& Entradas);

// The A5 Letter note: the same form on Letter paper, its items those of the
// screen's item list as it is open (Itens), copied into the workstation's item
// work table; no surcharge column.
std::unique_ptr<TNotaSimplesA5> MontaNotaA5Letter(const NotaMovimento& N, const QList<impmov::EntradaNota>& Entradas,
                                                  TDataSet& Itens);

// The photo note (TNotaSimplesA4Foto) of a purchase-side document: the items of
// the screen's list (Itens) whose product exists, copied into the workstation's
// item work table, each with its product's picture; the supplier as
// counterpart, Atencao as the person addressed. Exported, never printed.
std::shared_ptr<TNotaSimplesA4Foto> MontaNotaA4Foto(const NotaMovimento& N, const QString& Atencao, TDataSet& Itens);

// The A4 note with related units (the till's simple A4 note, TCaixaSimplesA4)
// of the document: its own header, items (not removed) and customer, the
// payment lines and observation, the totals and the quantity. Run it in
// preview.
std::shared_ptr<TCaixaSimplesA4> MontaNotaUnidadeRelacionada(const NotaMovimento& N,
                                                             const QList<impmov::EntradaNota>& Entradas);
// The rental note on the same form: "Locação", the items with their return
// date and rental days, the freight in the dollar line's place, the total
// before discount and freight.
std::shared_ptr<TCaixaSimplesA4> MontaNotaLocacao(const NotaMovimento& N, const QList<impmov::EntradaNota>& Entradas);

}  // namespace notamov
