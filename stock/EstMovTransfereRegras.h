#pragma once
// The transfer of a movement to another company of the group ("Transferência
// de Produtos"): goods that came in (a purchase, an internal or a transfer
// entry) leave the source company by an internal exit ("SI") and enter the
// chosen company by an internal entry ("EI"); any other document's goods enter
// the destination by an internal entry. The copies carry the items with their
// stock, ICMS, grid cells, serials and costs, and the source is linked to the
// copy through its placa and observation.
//
// The checks run before anything is written; the numbers are drawn just
// before the posting; then headers, items, grid rows, serials, costs and the
// source's link commit together, or nothing does (an item that cannot be
// written, a grid removed meanwhile, any failing statement).
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "stock/EstMovRegras.h"

struct SessaoCaixa;
class TZConnection;

namespace transfmov {

// The configured CFOP pairs (TrEmpOriN, TrEmpDesN, TrNatN of configgeral).
struct ParCfop {
  QString Origem, Destino, Cfop;
};
QList<ParCfop> LeParesCfop(TZConnection* Rede);
// The CFOP of the first pair of the source and destination companies
// (compared upper-cased without apostrophes) with a CFOP; empty when none.
QString CfopDoPar(const QList<ParCfop>& Pares, const QString& Origem, const QString& Destino);

// The two grid titles of the global settings (TiTuloGrade1, TiTuloGrade2).
QStringList TitulosGrade(TZConnection* Rede);
// The companies the window offers: the workstation's list (Empresas; when
// empty, the companies registered) but the source's.
QStringList EmpresasDestino(const SessaoCaixa& S, const QStringList& Empresas, const QString& Origem);

// Whether the source's type brings goods in (a purchase, an internal or a
// transfer entry): two documents then.
bool TipoDeEntrada(const QString& TipoTexto);

struct PedidoTransferencia {
  QString Tipo;              // the movement screen's type text
  QString EmpresaOrigem;     // the source's company
  QString RecnoOrigem;       // the source header's recno
  QString EmpresaTransfere;  // CbEmpresaTransfere: the destination, or the exit's company
  QString Cliente;           // EdClienteSaida
  QString EmpresaEntrada;    // CbEmpresaEntrada (incoming types)
  QString Fornecedor;        // EdFornecedorEntrada (incoming types)
  QString Cfop;              // CfopTransfere
};

// A refusal: the text (after the user's name), its title and kind, and the
// control to focus.
struct RecusaTransferencia : AvisoMovimento {
  QString Foco;
};

// The window's checks, in order: customer, supplier, companies. Empty when
// they pass.
RecusaTransferencia ChecaCampos(const SessaoCaixa& S, const PedidoTransferencia& P);
// The products and grid cells: every item's product in the destination (and,
// for incoming types, in the exit's company too), and every grid cell of the
// source's items on the entry company's product. Empty when they pass.
RecusaTransferencia ChecaProdutosEGrades(const SessaoCaixa& S, const PedidoTransferencia& P,
                                         const QString& TituloGrade1, const QString& TituloGrade2);

struct ResultadoTransferencia {
  QString Numero;  // the new document's number (the first drawn); empty when nothing was written
  QString Erro;
  QString Mensagem;  // the success text
};
// The transfer, after the checks passed. Progresso, when given, is told each
// item written (its index from 1, the count).
ResultadoTransferencia Transfere(const SessaoCaixa& S, const PedidoTransferencia& P,
                                 const QString& TituloGrade1 = QString(), const QString& TituloGrade2 = QString(),
                                 const std::function<void(int, int)>& Progresso = {});

}  // namespace transfmov
