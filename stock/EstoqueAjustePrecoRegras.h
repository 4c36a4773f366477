#pragma once
// The price adjustment list of a workstation (ajustepreco + machine): products
// with a new sale price, applied all at once keeping each product's previous
// price in precovendaantigo, one log line per listed product. The list works in
// the program's session it is given (common/SessaoPrograma.h): its workstation's
// table on its connection, its user in the messages; the products' prices and
// the log are written on the program's shared connection.
#include <QList>
#include <QString>
#include <functional>

#include "platform/KvCurrency.h"
#include "stock/EstoqueAjusteRegras.h"

struct SessaoPrograma;

QString TabelaAjustePreco(const SessaoPrograma& Sessao);

struct LinhaAjustePreco {
  qint64 Recno = 0;
  QString Codigo, Descricao, CodigoFornecedor, Empresa;
  Currency PrecoAtual, PrecoNovo;
  qint64 IdEstoque = 0;
};
// Newest first, or by one of the grid's fields.
QList<LinhaAjustePreco> LinhasAjustePreco(const SessaoPrograma& Sessao, const QString& Ordem = QString());
QString EmpresaAjustePreco(const SessaoPrograma& Sessao);

// The product typed in the code edit (by code, else by factory code: that one is
// listed even when inactive), or the refusal.
struct ProdutoPreco {
  QString Recno, Codigo, Descricao, CodigoFornecedor;
  Currency PrecoVenda;
  AvisoAjuste Aviso;
  bool Achou() const { return Aviso.Vazio() && !Recno.isEmpty(); }
};
ProdutoPreco PegaPreco(const QString& Codigo, const QString& Empresa);

// Lists Produto with the typed new price (a product already listed is listed
// again); a price not above 0 is refused (NovoPreco as typed, "1.234,50"), and so
// is text that is no number written that way ("12.50"), naming the field.
AvisoAjuste IncluiPrecoAjuste(const SessaoPrograma& Sessao, const ProdutoPreco& Produto, const QString& NovoPreco,
                              const QString& Empresa);
// The new price typed in the grid's "R$ novo" of a row.
AvisoAjuste AlteraPrecoNovo(const SessaoPrograma& Sessao, qint64 Recno, const QString& NovoPreco);
void ExcluiLinhaPreco(const SessaoPrograma& Sessao, qint64 Recno);
void LimpaAjustePreco(const SessaoPrograma& Sessao);
// Adds the active products of the company (matching the filter; all after
// emptying the list when there is none) without company or new price.
int CapturaAjustePreco(const SessaoPrograma& Sessao, const FiltroCapturaAjuste& F, const QString& Empresa,
                       const std::function<void(int, int)>& Progresso = {});
AvisoAjuste PerguntaCapturaPreco(const SessaoPrograma& Sessao, const FiltroCapturaAjuste& F, const QString& Empresa);

// Applies the list in the order shown (newest first): each row with a new price
// above 0 sets the product's price keeping the previous one; every row is
// logged. All of it commits together; then the list is emptied. The success
// message, or the failure's (the list as it was).
AvisoAjuste AplicaAjustePreco(const SessaoPrograma& Sessao, const std::function<void(int, int)>& Progresso = {});
