#pragma once
// The payables and receivables data module (TCprArquivos): the list of the
// accounts screen over table recpag (or its archive hstconta), the print work
// rows, the distribution and custody work rows, and what happens when an entry
// is inserted, moved to, computed, posted or cancelled. One module serves one
// screen: the screen makes it over its session and its state, and hands it the
// view of itself the rules need (TelaContas), so the module runs and is tested
// without a window.
//
// The list's count and total, the re-sorting of the kinds on close and the
// batch change of the listed rows' bank batch live here too: they are the
// statements of the screen's list.
//
// Messages begin with the session user's login name.
#include <QDate>
#include <QHash>
#include <QString>
#include <functional>

#include "finance/CprArqRegras.h"
#include "finance/CprFiltroRegras.h"
#include "finance/SessaoFinanceiro.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"

// What the data module needs of the accounts screen.
class TelaContas {
public:
  virtual ~TelaContas() = default;
  // The status bar: panel 0 the operation, panel 3 the notice.
  virtual void EscreveStatus(int Painel, const QString& Texto) = 0;
  virtual QString Status(int Painel) const = 0;
  // Whether the list's grid is visible and enabled (an insert from the list).
  virtual bool GradeLiberada() const = 0;
  // Whether the include button is visible and enabled.
  virtual bool IncluirLiberado() const = 0;
  virtual void FocaGrade() = 0;
  // The hints of the apportionment and distribution buttons, and "Ver doc".
  virtual void DicaRateio(const QString& Dica) = 0;
  virtual void DicaDistribuir(const QString& Dica) = 0;
  virtual void LiberaVerDoc(bool Liberado) = 0;
  // The special filter "Sem Lote" of the filter panel.
  virtual bool SemLoteMarcado() const = 0;
  virtual void DesmarcaSemLote() = 0;
  // "Mostrar 50 Registro" of the filter panel.
  virtual void DefinePrimeiros50(bool Marcado) = 0;
};

// The state of the accounts screen the rules share: the kind on show, its
// clause, the filter's texts and values, the order, the count and total, and
// the flags of the screen.
struct EstadoContas {
  TipoConta Tipo = TipoConta::Nenhum;
  bool Arquivo = false;  // the archive view (hstconta)
  QString ClausulaTipo;
  QString NaturezaConta;
  QString CondicoesFiltro, JuncoesFiltro;
  QString DescricaoFiltro = QStringLiteral("Todo o Arquivo");
  // The bound values of the clause (the operator restriction) and of the
  // filter's conditions.
  ParametrosSql ParametrosClausula, ParametrosFiltro;
  QString OrdemLista = QStringLiteral("recpag.documento");
  QString CampoOrdem;
  QString OrdemPadrao = QStringLiteral("desc");
  int ColunaOrdem = 0;
  qint64 QuantidadeLista = 0;
  Currency TotalLista;
  QString TituloConta, TituloRelatorio, ArquivoTexto;
  bool AgruparMarcados = false;
  bool MarcasVazias = true;
  bool RegistroGravado = false;
  bool JanelaDimensionada = false;
  bool FiltroAtivo = false;  // the filter button says "Filtro ativo"
  bool Primeiros50 = false;  // "Mostrar 50 Registro"
  bool Decrescente = false;  // "Ordem Decrescente"
  QString RazaoSocialFiltro;
  // The rights loaded at every opening (the posting rules read them).
  bool MudaValorPagar = false, MudaValorPago = false, MudaValorReceber = false, MudaValorRecebido = false,
       ComissaoPagarAlteraValor = false, ComissaoPagasAlteraValor = false, AlteraConciliado = false,
       ExcluiConciliado = false;
  bool RetroativoPagar = false, RetroativoPago = false, RetroativoReceber = false, RetroativoRecebido = false,
       RetroativoComissaoPagar = false, RetroativoComissaoPaga = false;

  // The list as the screen's state asks for it, in the order Ordem.
  PedidoLista Pedido(const QString& Ordem) const;
  // The caption of the list as it stands.
  QString Titulo(const QString& Simbolo) const;
};

// Sets the state up for a kind (the opening of a kind): the rights and
// retroactive flags, the kind, its clause and nature, the end of an archive
// view the kind has not, and the default order; CampoOrdem only moves the
// highlight once the user chose an order. True when the filter's fields are to
// be cleared (a kind of another family, unless the setting keeps them).
bool PreparaTipoConta(EstadoContas& E, const SessaoFinanceiro& S, TipoConta Tipo, const QString& CampoOrdem);

class TCprArquivos {
public:
  TCprArquivos(const SessaoFinanceiro& Sessao, EstadoContas& Estado, TelaContas* Tela = nullptr);
  ~TCprArquivos();
  TCprArquivos(const TCprArquivos&) = delete;
  TCprArquivos& operator=(const TCprArquivos&) = delete;

  TZQuery RecPag;    // the list
  TZQuery RecPagTp;  // the workstation's print rows (temprecpag)
  TZQuery ArqDistr;  // the workstation's distribution rows (tempdistr)
  TZQuery Custodia;  // the same rows for a custody
  TDataSource DsRecPag{&RecPag};
  TDataSource DsRecPagTp{&RecPagTp};
  TDataSource DSArqDistr{&ArqDistr};
  TDataSource DsCustodia{&Custodia};

  const SessaoFinanceiro& Sessao() const { return sessao_; }
  EstadoContas& Estado() { return estado_; }
  // "financeirorefreshautomatico": the list is read again after each post.
  bool RefreshAutomatico = false;
  // The expected and paid amounts as the edit began (set by the edit guards).
  QString ValorPrevistoAntes, ValorRealAntes;
  void LimparAntes();
  // Today as the server said when the list last opened (or an entry began).
  QDate Hoje() const { return hoje_; }

  // ---- The list
  // Count, total and rows of the state's list in the order Ordem; the state
  // gets the count, the total and the order used. True when the rows opened.
  bool AbrirContas(const QString& Ordem);
  // The list read again in the state's order, on the same row when it is
  // still listed.
  void Reabre();
  // Runs the filter of the panel's values: on success the state takes its
  // joins, conditions, values and description (the list is not read); a
  // refusal leaves the state as it was. DocumentoAtual is the list's current
  // document.
  FiltroContas AplicaFiltro(const ValoresFiltroContas& V, const QString& DocumentoAtual);
  // The trade name of the customer of that code (empty when none).
  QString FantasiaDoCodigo(const QString& Codigo);
  // The customers whose legal name begins with the text.
  QList<ClienteRazao> ClientesPorRazao(const QString& Inicio);
  // The automatic apportionment after a post, installed when it lands.
  std::function<void()> RateioAutomatico;

  // ---- Closing after a post
  // Every entry whose payment contradicts its kind goes to the matching kind,
  // the legacy letters become codes (kind 8's "P" stays) and, on kind 1, the
  // grouping marks are cleared: one transaction, so a failure leaves every
  // kind as it was; the failure is shown. True when it was done.
  bool Translacao();

  // ---- Handlers (bound at creation)
  void CprArquivosCreate();
  void AborteInclusao(TDataSet* Dados);
  void RecPagAfterInsert(TDataSet* Dados);
  void RecPagAfterScroll(TDataSet* Dados);
  void RecPagCalcFields(TDataSet* Dados);
  void RecPagAfterPost(TDataSet* Dados);
  void RecPagAfterCancel(TDataSet* Dados);
  void RecPagLotecontaChange(TField* Campo);
  void MarcaVazia(TDataSet* Dados);
  void RecPagTpCalcFields(TDataSet* Dados);
  // Whether the include guard lets an insert through: the screen's own include
  // command detaches it while it appends.
  bool GuardaInclusao = true;

private:
  TermosCliente termos(const QString& Cliente);
  void defineCampos();

  const SessaoFinanceiro& sessao_;
  EstadoContas& estado_;
  TelaContas* tela_;
  QDate hoje_;
  QHash<QString, TermosCliente> termos_;  // the counterparties' terms, per list opening
  int gravados_ = 0;                      // rows kept in the list after a post
};
