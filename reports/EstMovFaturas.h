#pragma once
// The commercial documents of the movement screen on the report kit: the
// pre-printed invoice's duplicates (TFormularioDuplicata over the workstation's
// duplicate table), the full services invoice (TFaturaEspecial) and the
// contract template "contrato3-17012017.fr3" with its pool. The screen checks
// the entries, hands the filled form to the runner and closes its chooser.
#include <QList>
#include <QString>
#include <memory>

#include "stock/EstMovFaturaRegras.h"

class TDataSource;
class TFaturaEspecial;
class TOrcamentoA4;
class TFormularioDuplicata;
class QWidget;

namespace notamov {
struct NotaMovimento;
}

namespace faturamov {

// The duplicates written and the form that prints them.
std::shared_ptr<TFormularioDuplicata> MontaFaturaPreImpressa(const SessaoMovimento& S,
                                                             const QList<EntradaFatura>& Entradas);

// What the full invoice reads of the screen besides the document.
struct TelaFatura {
  TDataSource* Itens = nullptr;  // the screen's item list
  double Csll = 0, Pis = 0, Cofins = 0;  // the percentages typed in the chooser, as read
  QString Observacao;            // the document's observation
};
std::shared_ptr<TFaturaEspecial> MontaFaturaCompleta(const notamov::NotaMovimento& N, TipoMovimento Tipo,
                                                     const QList<EntradaFatura>& Entradas, const TelaFatura& Tela);

// The contract of the document's customer (the pool made and released here);
// false when the template could not run (Foco gets the focus back).
bool ImprimeContrato(const SessaoMovimento& S, const QString& Empresa, const QString& Cliente, QWidget* Foco);

// The promissory notes of the document's receivables, previewed on their
// template; the work table is dropped afterwards, whatever happened.
void ImprimeNotasPromissorias(const SessaoMovimento& S, const QString& Empresa, const QString& Numero);

}  // namespace faturamov

namespace orcamov {

// The new quotation model of the focused document over the screen's item list
// (Itens) and header list (Venda); Aviso gets the unregistered client's text
// (the quotation is made all the same).
struct TelaOrcamento {
  TDataSource *Itens = nullptr, *Venda = nullptr;
  QString Atencao;  // the chooser's "Atenção de:"
  QString Observacao, Vendedor;
  Currency Total, DescontoTotal;
};
std::shared_ptr<TOrcamentoA4> MontaOrcamentoModeloNovo(const notamov::NotaMovimento& N, const TelaOrcamento& Tela,
                                                       QString& Aviso);

}  // namespace orcamov
