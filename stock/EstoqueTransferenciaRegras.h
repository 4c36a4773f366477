#pragma once
// The transfer of goods between two stores of the group: the shared list
// transfere (one per database, shown again on any workstation), captured from
// the origin store's products the destination lacks, and posted as an internal
// exit ("SI", type 5) in the origin and an internal entry ("EI", type 4) in the
// destination, each carrying the other's number in placa.
//
// Only one window prepares the list at a time: it holds a travarede lock while
// it is open; another workstation is told where the list is being prepared.
// The routines take the session they work in: its user begins their messages and
// is the documents' operator, its workstation ends their numbers and marks them.
// The list and the posting are on the stock routines' shared connection.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/KvCurrency.h"
#include "stock/EstoqueAjusteRegras.h"

class TZConnection;
class TTravaRede;
struct SessaoPrograma;

// The lock of the transfer window, taken on the session's shared connection
// (which keeps it while the window is open). Toma: empty when taken, else the refusal to show.
class TravaTransferencia {
public:
  TravaTransferencia();
  ~TravaTransferencia();
  AvisoAjuste Toma(const SessaoPrograma& Sessao);
  void Libera();
  bool Tomada() const;

private:
  std::unique_ptr<TTravaRede> trava_;
};

struct LinhaTransferencia {
  qint64 Recno = 0;
  QString Codigo, Transfere, CodigoFornecedor, Descricao, Unidade, Fornecedor;
  Currency PrecoCusto;
  double MinimoOrigem = 0, SaldoOrigem = 0, DisponivelOrigem = 0, MinimoDestino = 0, SaldoDestino = 0, Sugestao = 0,
         Peso = 0, QtdeRelacionada = 0;
};
// The list, rows to transfer first, or by one of its fields.
QList<LinhaTransferencia> LinhasTransferencia(const QString& Ordem = QString());

struct FiltroTransferencia {
  QString Origem, Destino;
  QStringList Grupos, SubGrupos, Fornecedores;  // the ticked entries
};
// The refusal of the chosen companies (none, or the same), empty when valid.
AvisoAjuste ValidaEmpresasCaptura(const SessaoPrograma& Sessao, const QString& Origem, const QString& Destino);
// Replaces the list with the origin products that the destination lacks: the
// suggestion is the destination's minimum less its balance, cut to the origin's
// balance; products whose origin balance is not above 0, that the destination
// does not have or holds at its minimum are left out; a row is marked as its
// product's "ativo" (an inactive product is not transferred) and "N" when its
// origin balance is below its minimum. The rows captured.
int CapturaTransferencia(const FiltroTransferencia& F);
// The weight of the rows to transfer.
double PesoTransferencia();
// The refusal of a typed suggestion above the origin balance (in the stocked
// units the row's unit holds); else stores it.
AvisoAjuste AlteraSugestao(const SessaoPrograma& Sessao, qint64 Recno, double Sugestao);
void AlternaTransfere(qint64 Recno);
void ExcluiLinhaTransferencia(qint64 Recno);
// The row's unit and the units it holds; refused, and the row left as it was,
// when its suggestion in that unit takes more than the origin holds.
AvisoAjuste DefineUnidadeTransferencia(const SessaoPrograma& Sessao, qint64 Recno, const QString& Unidade,
                                       double QtdeRelacionada);

// The listing of the list ("Preview"): each row with its line total (the
// suggestion times the cost, both cut to two decimals) and their sum, rows to
// transfer first. Moeda: the currency symbol.
RelatorioAjuste ListagemTransferencia(const QString& Origem, const QString& Destino,
                                      const QString& Moeda = QStringLiteral("R$"));

// Posts the list: both numbers, both headers, the items moving both stores'
// stock, the totals and the emptying of the list commit together (an item that
// cannot be written fails the whole transfer). The success message (with the
// two numbers in Numeros: EI, SI) or the refusal or failure.
AvisoAjuste EfetivaTransferencia(const SessaoPrograma& Sessao, const QString& Origem, const QString& Destino,
                                 QStringList* Numeros = nullptr);
