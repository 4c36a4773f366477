#pragma once
// The rules of the two windows that bring a document prepared elsewhere into the
// sale at the till: the service order (TCaixaCapturarOrdemServico, an "os" row of
// Tipo "0", "OS-" number) and the quotation (TCaixaCapturarOrcamento, an "os" row
// of Tipo "3", "OR" number). Their lists and searches, the confirmation, the
// copy of the header into the sale and the header work row, and the items
// entered through the till's item insertion (IncluiItemLocal). A captured
// quotation leaves "os"/"osdet" at once (unless the workstation keeps it); a
// captured service order stays and is closed by the posting of the paid sale.
//
// They work in the till's session (SessaoCaixa): its company's documents on its
// shared connection, its workstation's work tables, its settings; messages name
// its user and go through the shared message dialog; a false answer means the
// message was already shown. Typed texts reach SQL through EntreAspas.
#include <QMap>
#include <QString>
#include <QVariant>
#include <QStringList>

#include "platform/KvCurrency.h"

struct ConfiguracaoCaixa;
struct SessaoCaixa;
struct TVendaEmCurso;
class TDataSet;
class TZConnection;

// The fields of the windows a refusal sends the focus to.
enum class CampoCapturaOs { Nenhum, Numero, Cliente, Inicio, Fim, Grade, Data, Nome };

// The "os" row the list stands on.
struct DocumentoOs {
  QString Recno, Empresa, Numero, Maquina, Cliente, Data, Vendedor, Observacao, TipoServico;
  double Total = 0, DescontoTotal = 0;
  bool Existe() const { return !Numero.trimmed().isEmpty(); }
};
DocumentoOs LeDocumentoOs(TDataSet& Os);

// The columns the lists read.
inline constexpr const char* ColunasListaOs =
    "recno,empresa,numero,maquina,cliente,data,vendedor,total,descontototal,observacao,tiposervico";

// ---- Service orders --------------------------------------------------------

// The open service orders of the company (the list when the window shows).
QString SqlListaOrdensServico(const QString& Empresa);
// Whether the session's company has an open service order; told when not.
bool ExisteOrdemServicoPendente(const SessaoCaixa& Sessao);
// The cashier till refuses the capture while items are on it (told).
bool CaixaVazioParaOrdemServico(const SessaoCaixa& Sessao, bool ItensNaTela);

// The search among the session company's orders: the condition (Filtro) for
// the typed number, client and dates, or the field of the refusal (told).
struct BuscaCaptura {
  QString Filtro;
  CampoCapturaOs Foco = CampoCapturaOs::Nenhum;
  bool Ok() const { return Foco == CampoCapturaOs::Nenhum; }
};
BuscaCaptura FiltroBuscaOrdemServico(const SessaoCaixa& Sessao, const QString& Numero, const QString& Cliente,
                                     const QString& Inicio, const QString& Fim);
// The statement of the list for a search's condition.
QString SqlBuscaOrdemServico(const QString& Filtro);
// How many documents a statement finds on Conexao (Rede when null).
int ContaDocumentos(const QString& Sql, TZConnection* Conexao = nullptr);

// The question before the service order is captured; true on "SIM".
bool ConfirmaOrdemServico(const SessaoCaixa& Sessao, const DocumentoOs& Os);
// The capture of the service order: its items (a refused item is told with its
// reason, its source row kept), the sale's client, seller and captured values,
// the header work row, and what the payment will find unchanged
// (Venda.VersaoCapturada). False (told) when the order has no items. Recusados gets
// the reasons of the items refused. The items enter at the sale's price column
// ColunaPreco (the related unit's chooser starts there).
bool CapturaOrdemServico(const SessaoCaixa& Sessao, TVendaEmCurso& Venda, const DocumentoOs& Os,
                         QStringList* Recusados = nullptr, const QString& ColunaPreco = QString());
// After a service order brought items: the receivables of the session's company
// and the client whose document begins with the order's number are removed (the
// sale's payment writes them again), while the order is still open.
void AposCapturaOrdemServico(const SessaoCaixa& Sessao, const TVendaEmCurso& Venda);

// ---- Quotations ------------------------------------------------------------

// The company's quotations, the last one current.
QString SqlListaOrcamentos(const QString& Empresa);
// Whether the session's company has a quotation to capture; told when not.
bool ExisteOrcamentoPendente(const SessaoCaixa& Sessao);
// The search among the session company's quotations: a number (the date and
// name then ignored), else a date and/or a name; all empty is refused (told).
BuscaCaptura FiltroBuscaOrcamento(const SessaoCaixa& Sessao, const QString& Numero, const QString& Data,
                                  const QString& Nome);
QString SqlBuscaOrcamento(const QString& Filtro);
// The question of the capture; ComNumero names the quotation (the search asks
// so), the grid's Enter does not.
bool ConfirmaOrcamento(const SessaoCaixa& Sessao, const DocumentoOs& Or, bool ComNumero);
// The capture of the quotation with its origin ("caixa" or "balcao"): refused
// while items are on the till (told); an item of a unit that only takes whole
// quantities stops it and undoes what it wrote. Entered items (and those of
// Tipo "R") leave "osdet" and the quotation leaves "os", unless the workstation
// option convorcsemapagar keeps them; a refused item is told with its reason
// and stays in "osdet", and then the quotation's header stays as well. The
// rows leave together once the copy ends, each counted: when another till
// captured the quotation meanwhile, the copy is taken off this till again and
// the refusal told (false). True when captured. The items enter at the sale's
// price column ColunaPreco.
bool CapturaOrcamento(const SessaoCaixa& Sessao, TVendaEmCurso& Venda, const DocumentoOs& Or,
                      const QString& Origem, QStringList* Recusados = nullptr,
                      const QString& ColunaPreco = QString());
// A row read whole, every column by its name, to be written back as it was.
QMap<QString, QVariant> ColunasDaLinha(const TDataSet& Linha);
// The same in the program's session.
bool CapturaOrcamento(TVendaEmCurso& Venda, const DocumentoOs& Or, const QString& Origem,
                      QStringList* Recusados = nullptr, const QString& ColunaPreco = QString());

// The line total of a quotation item: the price (PrecoUnitario when it is
// sold by area, else PrecoVenda) times the quantity at the cent, less the
// discount and plus the surcharge as the line stores them (ValorItemOrcamento),
// so the line's total is its quantity times its price less its stored discount.
Currency TotalItemOrcamento(const ConfiguracaoCaixa& Config, double PrecoVenda, double PrecoUnitario,
                            double MetroQuadrado, double Qtde, double VlDesconto, double VlAcrescimo);
// A quotation item's discount or surcharge as the till's line stores it: at
// the cent, half a cent away from zero (2,675 is 2,68).
Currency ValorItemOrcamento(double Valor);
