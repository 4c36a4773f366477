#pragma once
// The movement data module (TEstoqueArq): the datasets of the movement documents
// screen (the document headers, the items kept with the sales and with the
// service orders, the financial entries, a product row, the print and label rows
// and the freight row), their declared fields with the captions, formats, masks
// and grey marks of each column, the calculated fields, the moves from one
// document to the next and the small field rules every column shares.
//
// The module is made over the movement in progress (MovimentoEmCurso) and the
// session of the screen that owns it, and reaches that screen only through the
// view it is given (TelaMovimento): it runs, and is tested, without a window.
// One module lives as long as its screen.
//
// Messages begin with the session user's nickname; a refusal stores nothing.
#include <QDate>
#include <QHash>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "common/core/NumeroDigitado.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvCurrency.h"
#include "stock/EstMovCabecalhoRegras.h"
#include "stock/EstMovRegras.h"
#include "stock/GrLancamentoSerialRegras.h"
#include "stock/GradeLancamentoRegras.h"
#include "stock/UntFuncoesEstoque.h"

class SomaDinheiroVezes;

// The right that enables deleting items of a type (besides the general
// "movimentoexcluiritem"): Grupo 1 sets the item grid's release from the
// button, 2 keeps it; SoDoTipo: the type's right alone decides; Grupo 0: a
// type without one.
struct DireitoExcluirItem {
  QString Direito;
  int Grupo = 0;
  bool SoDoTipo = false;
};
DireitoExcluirItem DireitoDeExcluirItem(const QString& NomeTipo);

namespace estmovdb {
struct LinhaLida;
}

// What the module needs of the movement screen.
class TelaMovimento {
public:
  virtual ~TelaMovimento() = default;
  // The window caption, read and written by the moves between documents.
  virtual QString Legenda() const = 0;
  virtual void DefineLegenda(const QString& Legenda) = 0;
  // The first panel of the status bar.
  virtual void EscreveStatus(const QString& Texto) = 0;
  // The discount percentage edit EdDescontoPercentual.
  virtual void MostraDescontoPercentual(const QString& Texto) = 0;
  // Whether the item grid is shown (its items are loaded only then).
  virtual bool ItensVisiveis() const = 0;
  // The field of the financial grid's column the entries are ordered by.
  virtual QString CampoOrdemFinanceiro() const = 0;
  // Dresses the financial grid and the item grid after they were loaded.
  virtual void VesteFinanceiro() = 0;
  virtual void VesteItens() = 0;
  // The screen's cancel (a refused date change ends the edit).
  virtual void CancelaEdicao() = 0;

  // What the header's rules ask of the screen; each default is what a screen
  // without that part does.
  // A refusal's focus: the control (DbgVenda, DbgVendaDetalhe, DbChaveAcesso,
  // DbDescontoTotal, DbAcrescimo) takes the focus, with the column named
  // selected in its grid.
  virtual void FocaCampo(const QString& Controle, const QString& Coluna = QString()) {
    (void)Controle;
    (void)Coluna;
  }
  // Whether a control of the screen shows and is enabled (BtIncluir, PnChaveAcesso).
  virtual bool ControleVisivel(const QString& Nome) const {
    (void)Nome;
    return true;
  }
  virtual bool ControleHabilitado(const QString& Nome) const {
    (void)Nome;
    return true;
  }
  // The item grid has the user's attention (item mode) rather than the list.
  virtual bool ModoItens() const { return false; }
  // The field of the column selected in a grid (DbgVenda, DbgVendaDetalhe).
  virtual QString ColunaSelecionada(const QString& Grade) const {
    (void)Grade;
    return {};
  }
  // The observation memo of the header has the focus.
  virtual bool ObservacaoComFoco() const { return false; }
  // The options a grid's column offers to pick from.
  virtual QStringList OpcoesColuna(const QString& Grade, const QString& Coluna) const {
    (void)Grade;
    (void)Coluna;
    return {};
  }
  // The financial grid lets go of its entries while a header is begun.
  virtual void SoltaFinanceiro() {}
  // A consignment return being begun asks for the consigned sale it returns.
  virtual void PerguntaVendaConsignada() {}
  // A code typed in a consignment return: the consigned sale's items still to
  // return are offered, as F3 on the code does, and the one chosen fills the item.
  virtual void ConsultaItensConsignados() {}
  // The customer register opened on a name to register it, the screen
  // minimised meanwhile and maximised again.
  virtual void CadastraCliente(const QString& Nome, const QString& Empresa) {
    (void)Nome;
    (void)Empresa;
  }
  // The credit limit of the document's customer (the one of the document's
  // company Empresa) for an amount: false (told) when over it.
  virtual bool LimiteCredito(const QString& Cliente, const QString& Empresa, Currency Valor) {
    (void)Cliente;
    (void)Empresa;
    (void)Valor;
    return true;
  }
  // The consignment return relation of a consigned sale or a rental made again.
  virtual void RelacaoDevolucaoConsignacao(const QString& Empresa, const QString& Numero) {
    (void)Empresa;
    (void)Numero;
  }
  // The freight payable of a purchase whose freight was just stored.
  virtual void PagamentoFrete() {}

  // The item's side windows; a screen without them chooses nothing.
  // The kit window launching the kit Codigo (empty: the user picks one) into
  // the document: true when its items were launched.
  virtual bool MontaKit(const QString& Empresa, const QString& Numero, const QString& Codigo, const QString& Maquina,
                        const QString& Tipo) {
    (void)Empresa, (void)Numero, (void)Codigo, (void)Maquina, (void)Tipo;
    return false;
  }
  // The grid distribution of an item: the rows to write under it, none when
  // the user did not confirm; nothing is written by the window.
  virtual std::optional<QList<LinhaGrade>> DistribuiGrade(const ChamadaGrade& Chamada) {
    (void)Chamada;
    return QList<LinhaGrade>();
  }
  // The batch window of an item's batch: its result code ("LT": the batch is empty).
  virtual QString AbreValidade(const QString& Codigo, const QString& Empresa, const QString& Lote,
                               const QString& TipoNome) {
    (void)Codigo, (void)Empresa, (void)Lote, (void)TipoNome;
    return {};
  }
  // The serial window of an item; Itens is the item dataset the item is in,
  // which the window stores on closing (the item being typed) or cancels when
  // the user aborts the launch.
  virtual void LancaSeriais(const ItemSerial& Item, TDataSet* Itens) { (void)Item, (void)Itens; }
};

// One declared field: its column, type, size and what the grids show.
struct CampoMovimento {
  enum Marca : unsigned {
    Calculado = 1,
    Oculto = 2,
    SoLeitura = 4,
    Cinza = 8,
    Centro = 16,
    Direita = 32,
  };
  const char* Coluna;
  TFieldType Tipo;
  int Tamanho = 0;
  const char* Rotulo = "";
  const char* Formato = "";
  const char* Mascara = "";
  unsigned Marcas = 0;
  int Largura = 0;
  const char* Texto = "";     // the text rule (OnSetText)
  const char* Validacao = ""; // the check (OnValidate)
};
// The declared fields of each dataset of the module (Venda, VendaDet, OsDet,
// RecPag, Estoque, ImpTmp, Etiqueta, Frete).
const std::vector<CampoMovimento>& CamposMovimento(const QString& DataSet);

enum class FiguraNota : int;

class TEstoqueArq {
public:
  TEstoqueArq(TelaMovimento& Tela, MovimentoEmCurso& Movimento, const SessaoMovimento& Sessao);
  ~TEstoqueArq();
  TEstoqueArq(const TEstoqueArq&) = delete;
  TEstoqueArq& operator=(const TEstoqueArq&) = delete;

  TZQuery Venda, VendaDet, OsDet, RecPag, Estoque, ImpTmp, Etiqueta, Frete;
  TDataSource DsVenda{&Venda}, DsVendaDet{&VendaDet}, DsOsDet{&OsDet}, DsRecPag{&RecPag}, DsEstoque{&Estoque},
      DsImpTmp{&ImpTmp}, DsFrete{&Frete};

  const SessaoMovimento& Sessao() const { return sessao_; }
  MovimentoEmCurso& Movimento() { return mov_; }
  // The item dataset of the type chosen (DatasetItens).
  TZQuery& Itens() { return mov_.Tipo.ItensOs ? OsDet : VendaDet; }
  TDataSource& DsItens() { return mov_.Tipo.ItensOs ? DsOsDet : DsVendaDet; }

  // Kept for the client and price rules of the header and items: the client's
  // price column and the client-check marker ("F": test the client again).
  QString TabelaPrecoCliente, ClienteLiberado;
  // Options read at creation.
  bool ItemJaLancado = false, LancarKitProducao = false, ExibirMargemAbaixo = false;
  bool CalculoIcmsSubstituicao = false;

  // ---- The type's setup: the columns as the module declares them, then the
  // type's captions, visibility and rules (the handlers bound by name).
  void AplicaTipo(const ConfiguracaoTipo& Tipo);
  // The rule bound to a field's text and check (empty: none).
  QString RegraDe(const TField* Campo) const;
  QString ValidacaoDe(const TField* Campo) const;

  // ---- The list and the items.
  // Opens the list of the type ordered by Campo (a column); the statement opened.
  ConsultaMovimento MontaMovimento(const QString& Campo);
  // Counts the documents the list would show without its limit (kept in the
  // movement's list) and returns the count.
  qint64 ContaMovimento();
  // Loads the items of the current header ordered by Ordem.
  void MontaDetalhe(const QString& Ordem);
  // The statements last opened on the list and the items.
  const ConsultaMovimento& UltimaLista() const { return ultimaLista_; }
  const ConsultaMovimento& UltimosItens() const { return ultimosItens_; }

  // ---- Moving between documents and the financial entries.
  void ScrollVenda();
  // The price list of the document's customer, read once per document for an outgoing one.
  void LePrecoCliente();
  void Debitos(const QString& Coluna);
  // The header row read into the movement's document.
  void LeDocumento();

  // ---- Calculated fields.
  void VendaCalcFields(TDataSet* Dados);
  void RecPagCalcFields(TDataSet* Dados);
  // The name shown for a header: the customer's, the prospect's or the
  // supplier's trade name by their ids, else the header's client text.
  QString NomeDoCliente(qint64 IdCliente, qint64 IdClipot, qint64 IdFornecedor, const QString& Cliente);

  // ---- The rules every column shares.
  void ReadOnly(TField* Campo, const QString& Texto);
  void DataNula(TField* Campo, const QString& Texto);
  void DataHoraNula(TField* Campo, const QString& Texto);
  void DataValida(TField* Campo, const QString& Texto);
  void Maiusculas(TField* Campo, const QString& Texto);
  void AlteraLivre(TField* Campo, const QString& Texto);
  void UseF3(TField* Campo, const QString& Texto);
  void DetalheScroll(TDataSet* Dados);
  static void Alinhamento(TField* Campo, const QString& Palavra);

  // ---- The percentage discount typed for the current document: refused
  // (naming it) when it has financial entries or the text is no percentage;
  // otherwise the header's discount and total are written and the list
  // refreshed on the same document.
  AvisoMovimento DescontoPercentual(const QString& Texto);

  // The return work table of this workstation (detx + its number) made again,
  // empty, in the temporary database.
  void RecriaDevolucoes();
  QString TabelaDevolucoes() const;

  // ---- The header being begun, edited and posted: what its handlers keep
  // between them, cleared when the edit ends.
  QString ClienteAnterior, EmpresaAnterior, NotaAnterior, VendedorAnterior, VendedorAtual, VendedorUltimoItem;
  ConsultaMovimento SqlFinanceiroAnterior;  // the statement that found the entries when the edit began
  double QtdeBaseAnterior = 0;
  Currency TotalAnterior;
  // The discount's share of the items a supervisor released when it was typed
  // (0: none), checked again on the items as stored when the header is saved.
  double DescontoLiberado = 0;
  // The header's columns the save took from the stored row (IncorporaDoGravado).
  QHash<QString, QVariant> IncorporadosCabecalho;
  qint64 RecnoGravado = 0;
  QString UfCliente;  // the customer's or supplier's state

  // ---- Beginning a header (or an item) and putting a header into edit.
  // The guard every dataset keeps: no row is begun outside the include.
  void AborteInclusao(TDataSet* Dados);
  // The checks of the include.
  void AntesIncluir(TDataSet* Dados);
  // The include: the checks put in place of the guard, a row appended, the
  // guard back (a refusal raises the silent abort and leaves no row).
  void IncluiLinha(TZQuery& Dados);
  void VendaAfterInsert(TDataSet* Dados);
  void VendaBeforeEdit(TDataSet* Dados);
  void VendaAfterEdit(TDataSet* Dados);
  void Cancel(TDataSet* Dados);

  // ---- Posting the header: checked in order, numbered, written with what
  // follows from it in one transaction, the list on the written row. A
  // refusal raises the silent abort and leaves the header in edit.
  void VendaBeforePost(TDataSet* Dados);
  // The current header's total recomputed from its items and written.
  void TotalizaMovimento();
  // The sums of the counting items of a document and its total by the one
  // formula (stock/EstMovCabecalhoRegras.h). Impostos: the movement tax routine
  // runs over the document (it always runs when its ICMS-ST or import totals
  // replace the estimate); its totals come back in *Totais when asked.
  struct TotalCalculado {
    SomasItensMovimento Itens;
    Currency TotalItens;  // the counting items' totals alone
    Currency Total;
  };
  TotalCalculado CalculaTotal(const QString& Numero, const QString& Empresa, const QString& Cliente,
                              const ValoresCabecalho& Cabecalho, bool Impostos);
  // The nature of the operation: false (told, the focus on the list) when it is
  // shown, required and blank.
  bool TestaCFOP();

  // ---- The header's fields: client, supplier, recipient, seller, company,
  // object and observation.
  void VendaClienteValidate(TField* Campo);
  void CompraFornecedorValidate(TField* Campo);
  void VendaCLIENTEChange(TField* Campo);
  void VendadestinatarioValidate(TField* Campo);
  void VendaVendedorSetText(TField* Campo, const QString& Texto);
  void VendaVendedorValidate(TField* Campo);
  void VendaVENDEDORChange(TField* Campo);
  void MudaEmpresa(TField* Campo, const QString& Texto);
  void VendaPlacaValidate(TField* Campo);
  void VendaPLACAChange(TField* Campo);
  void VendaOBSERVACAOChange(TField* Campo);

  // ---- Discount, surcharge, freight and commission of the header.
  void VendaDescontoTotalSetText(TField* Campo, const QString& Texto);
  void VendaDESCONTOTOTALValidate(TField* Campo);
  void VendaAcrescimoTotalSetText(TField* Campo, const QString& Texto);
  void NaoAlteraComFinanceiro(TField* Campo);
  void VendaFRETESetText(TField* Campo, const QString& Texto);
  void VendaComissaoValidate(TField* Campo);
  void VendaVlComissaoSetText(TField* Campo, const QString& Texto);
  // The freight row of a purchase or an internal entry, opened with its items.
  void AbrirFrete();
  void FreteBeforeEdit(TDataSet* Dados);
  void FreteBeforePost(TDataSet* Dados);
  void FretefreteSetText(TField* Campo, const QString& Texto);

  // ---- The fiscal number and the pick-list columns.
  void VendaNFSetText(TField* Campo, const QString& Texto);
  void ExigePickup(TField* Campo, const QString& Texto);
  // False (told, the focus on Foco) when Numero is a dispatch document (EX...)
  // that exists for Empresa.
  bool ExisteExpedicao(const QString& Empresa, const QString& Numero, const QString& Foco);
  // Its refusal's text, empty when Numero names no dispatch of Empresa; inside
  // a posting the dispatch is read as stored now (a locking read).
  QString RecusaExpedicao(const QString& Empresa, const QString& Numero) const;

  // ---- The items: a new row and an edit begun, entry by code and by
  // description, quantity, price, discount, typed total and IPI, and the posting
  // that checks an item and stores it with its stock, batch, reservation,
  // transfer and header effects in one transaction.
  double QtdeAnterior = 0;     // the item's Qtde when its edit began
  bool TotalDigitado = false;  // the item's total was typed
  // The product's commission a unit that the item's seller brought, while no
  // commission was typed: the posting makes it the value of the units the line
  // holds then (the quantity may be typed after the seller came).
  std::optional<double> ComissaoUnidade;
  void VendaDetAfterInsert(TDataSet* Dados);
  void VendaDetBeforeEdit(TDataSet* Dados);
  void VendaDetAfterEdit(TDataSet* Dados);
  void VendaDetCODIGOSetText(TField* Campo, const QString& Texto);
  void VendaDetCODIGOValidate(TField* Campo);
  void VendaDetDESCRICAOValidate(TField* Campo);
  void VendaDetUNIDADESetText(TField* Campo, const QString& Texto);
  void VendaDetQTDESetText(TField* Campo, const QString& Texto);
  void TotalProduto(TField* Campo, const QString& Texto);
  void VendaDetDESCONTOSetText(TField* Campo, const QString& Texto);
  void VendaDetVLDESCONTOSetText(TField* Campo, const QString& Texto);
  void VendaDetACRESCIMOSetText(TField* Campo, const QString& Texto);
  void TotalInvertido(TField* Campo, const QString& Texto);
  void VendaDetIPISetText(TField* Campo, const QString& Texto);
  void VendaDetVLIPISetText(TField* Campo, const QString& Texto);
  void VendaDetBeforePost(TDataSet* Dados);
  // Entry by description and by factory code (a barcode reference, a related
  // unit's code, a consigned sale's item), the seller and commission, the
  // import value, the dispatched quantity, the service-order columns, the
  // calculated columns and the minimum price that follows a cost.
  bool ItemPorCodigoFabrica = false;  // the product came by a barcode or a related unit's code
  EscolhaUnidadeRelacionada UnidadeEscolhida;  // the related unit chosen for the item being typed
  void VendaDetDESCRICAOSetText(TField* Campo, const QString& Texto);
  void VendaDetCODIGOFORNECEDORSetText(TField* Campo, const QString& Texto);
  void VendaDetVENDEDORSetText(TField* Campo, const QString& Texto);
  void VendaDetVENDEDORValidate(TField* Campo);
  void VendaDetCOMISSAOValidate(TField* Campo);
  void VendaDetVLCOMISSAOSetText(TField* Campo, const QString& Texto);
  void VendaDetvalorimportacaoSetText(TField* Campo, const QString& Texto);
  void VendaDetLUCROPRESUMIDOValidate(TField* Campo);
  void EstoquePRECOCUSTOValidate(TField* Campo);
  void OsDetALTURAValidate(TField* Campo);
  void VendaDetinicioservicoValidate(TField* Campo);
  void VendaDetterminoservicoValidate(TField* Campo);
  void VendaDetCalcFields(TDataSet* Dados);
  void OsDetCalcFields(TDataSet* Dados);
  // The item-side buttons: the grid of the current item (an item in edit is
  // stored instead), the kit window (true when kit items were launched), the
  // batch window and the serial window of the current item.
  void BtGradeClick();
  bool BtKitClick();
  void BtValidadeClick();
  void BtSerieClick();
  // The document sent to expedition: refused (told, the focus on the list)
  // when it was sent already or, by the option, has no financial entries; asked;
  // then the expedition's header with the document's items and the link written
  // in one transaction (its number drawn before). True when sent.
  bool EnviaExpedicao();

  // ---- Deleting (EstMovDb_Exclusao.cpp): the current item or the whole
  // document. The refusals, questions and supervisor release first, with
  // nothing written (a refusal raises the silent abort); then everything the
  // posting did is given back and the rows go in one transaction. False when
  // the transaction failed (told, nothing changed). ExclusaoItemLiberada: the
  // item grid's right to delete, or a supervisor's release still in force.
  bool ExclusaoItemLiberada = false;
  bool ExcluiItem();
  bool ExcluiDocumento();
  // The delete button: the item (item mode) or the document, after the
  // refusals of a paid document's item and of an issued electronic note, the
  // transfer pair's question and, by the option "confirmaexclusao", the
  // confirmation. False when nothing was deleted.
  bool Exclui();

  // ---- Paying (EstMovDb_Pagamento.cpp). The payment button: refused in the
  // history, for a total of 0 and with entries already written (but the
  // freight payable); then the payment-terms window opened on the document
  // (receivables or payables by the type, the items' discount handed on).
  bool ComoPagar();
  // A double click on a receivable marks it for the receipt, or unmarks it.
  bool MarcaRecebimento();
  // The quotation's entry under the cursor deleted (asked first).
  bool ExcluiFinanceiroOrcamento();
  // The freight payable: whether one exists, and writing it (the dates and
  // the paid freight's account checked first).
  bool ExisteFrete();
  bool LancaFrete(const struct FretePagar& F);
  // The header's discount spread over the items (asked), a purchase recosted.
  bool RateiaDescontoTotal();
  // A double click on an item's column: its mark toggled (the quantity
  // cancelled of a supplier order), or on the price the price chooser; a
  // removed item or a read-only table refused. True when the item changed.
  bool DuploCliqueItem(const QString& Coluna);
  // The product the product search chose, filled into the item being begun
  // (the item in edit is followed by a new one first; browsing, nothing is
  // added): its code, factory code and description through their rules, and a
  // service's ISS. A code the header's company lacks is refused. True when an
  // item took it.
  bool ProdutoEscolhido(const QString& Codigo, const QString& CodigoFornecedor);
  // The state picture of the note number of the list's current row, when it
  // is an electronic document's; read once a row while the list stays open.
  FiguraNota FiguraNotaDaLinha();

  // ---- The shop's price formulas (EstMovDb_Preco.cpp): each product of the
  // document's items priced by them, every price of the run committed
  // together; refused (told) without a formula. PeloBotao: the success is told.
  bool CalcularPreco(bool PeloBotao);
  // ---- The consignment return relation (EstMovDb_Preco.cpp): what of each
  // item of the consigned sale Numero is still with the customer, the value
  // returned, its returns' list and its new total, written together; the
  // value returned and the total given back (nothing when the sale is not
  // found). An empty number is refused but for a consigned sale's own type.
  struct RelacaoConsignacao {
    bool Achou = false;
    Currency Devolvido, Total;
  };
  RelacaoConsignacao CriaRelacaoDevolucaoConsignacao(const QString& Empresa, const QString& Numero);

  // ---- Costs of a stored purchase and the consignment link.
  // Each product of the document's items (only the item RecnoItem when given)
  // takes its unit cost, average cost and previous cost, and the kits that use
  // it follow; one transaction (it joins the caller's).
  void RecalcularCusto(const QString& Empresa, const QString& Numero, qint64 Recno, qint64 RecnoItem = 0);
  // False (told) when an effective sale or customer order carries Objeto.
  bool TestaVinculoConsignacao(const QString& Empresa, const QString& Objeto, const QString& CodigoTipo);

private:
  // The price column an item is priced at, whichever way it is typed: the
  // customer's, else the shop's as its till starts with it.
  QString colunaPrecoItem() const;
  void declaraCampos(TZQuery& q, const QString& Nome);
  void vesteCampos(TZQuery& q, const QString& Nome);
  void ajustesDeCriacao();
  void aplicaAtributos(TZQuery& q, const QMap<QString, AtributosCampo>& Atributos);
  void ligaRegra(TField* f, const QString& Regra);
  void ligaValidacao(TField* f, const QString& Validacao);
  using RegraTexto = void (TEstoqueArq::*)(TField*, const QString&);
  using RegraValidacao = void (TEstoqueArq::*)(TField*);
  static RegraTexto regraDoCabecalho(const QString& Nome);
  static RegraValidacao validacaoDoCabecalho(const QString& Nome);
  void aviso(const QString& Texto, const QString& Titulo = QStringLiteral("Atenção"),
             const QString& Tipo = QStringLiteral("OK"));
  void abre(TZQuery& q, const ConsultaMovimento& c);
  void guardaData(TField* Campo, const QString& Texto, bool ComHora);

  TelaMovimento& tela_;
  MovimentoEmCurso& mov_;
  const SessaoMovimento& sessao_;
  QHash<const TField*, QString> regras_, validacoes_;
  ConsultaMovimento ultimaLista_, ultimosItens_;
  TZQuery nomes_;  // the name and service-order lookups of the calculated fields
  QDate hojeServidor_;  // the server's date, read when the entries' first row is calculated
  bool hojeLido_ = false;
  // The names and service-order values of the rows of the list as it was opened:
  // read once for all of them when it opens, as each row would read them.
  QHash<QString, QString> lidosNaLista_;
  void leNomesDaLista();

  // What the header's handlers share (EstMovDb_Inclusao.cpp and the units beside it).
  void recusa(const QString& Texto, const QString& Titulo = QStringLiteral("Atenção"),
              const QString& Tipo = QStringLiteral("OK"), const QString& Controle = QStringLiteral("DbgVenda"),
              const QString& Coluna = QString(), bool Log = false);
  QString texto(const char* Campo) const;
  Currency dinheiro(const char* Campo) const;
  bool inserindo() const { return Venda.State() == dsInsert; }
  void ligaEventosCabecalho();
  void limpaAnteriores();
  void validaCabecalho();
  // vlcomissao: the header's rate on its total less the IPI of the items that count.
  void calculaComissaoCabecalho();
  void gravaCabecalho(bool Inclusao);
  estmovdb::LinhaLida consignacaoPendente(bool Trava);
  // The registers the header's checks found its customer and seller in (the
  // customer's "cliente" or "clipot", empty when an unregistered name was let
  // through), and the nature of operation they found, read again under a share
  // lock inside the posting.
  QString tabelaClienteConferido_;
  bool vendedorConferido_ = false;
  QString naturezaConferida_;
  void confereCadastrosNoLancamento();
  void recusaConsignacaoPendente(const estmovdb::LinhaLida& Outra);
  void escreveCabecalho(bool Inclusao, qint64& Recno);
  void aposGravar(bool Inclusao);
  void posicionaEm(qint64 Recno);
  void releNoRegistro(qint64 Recno);
  void releLancamentoKit();
  bool liberaVendedor();
  ValoresCabecalho valoresCabecalho() const;
  // The header row's discount, surcharge, freight and import as stored, the row
  // locked in the posting under way (another workstation may have saved them).
  ValoresCabecalho valoresCabecalhoTravado(const QVariant& Recno) const;
  // The header's commission for the discount Desconto of the total c, added to
  // an update of header Recno (its columns to Sets, their values to P).
  void comissaoDoDesconto(qint64 Recno, double Desconto, const TotalCalculado& c, QStringList& Sets,
                          ParametrosSql& P) const;
  ConsultaMovimento ultimoFinanceiro_;  // the statement that found the current entries
  // The document's entries as the list would find them now (Coluna orders them).
  ContextoFinanceiro contextoFinanceiro(const QString& Coluna) const;
  // Inside a posting: the edit began with no entries but the document has some
  // now (another workstation paid it meanwhile), and the posting changes
  // values: refused whole, with the screen's text (Texto after the nickname,
  // the values' text when empty), and the entries reloaded.
  void recusaValoresPagosNaEdicao(bool MudaValores, const QString& Texto = QString());
  // The items' share (EstMovDb_Itens.cpp).
  QString textoItem(const char* Campo) const;
  double numeroItem(const char* Campo) const;
  // ComissaoUnidade on the units the item holds, at the cent.
  double comissaoDasUnidades() const;
  // ComissaoUnidade of a stored item whose edit begins: the seller's value a
  // unit when its commission is that value on the units it holds, else none.
  void comissaoUnidadeGravada();
  // A number typed in an item's column (Campo, named by its caption): blank is
  // 0; what is no number is told and aborts, the item left as it was.
  double numeroDigitadoItem(TField* Campo, const QString& Texto, const LimitesNumero& Limites);
  double arredondaItem(double Valor) const;
  double arredondaItem(const SomaDinheiroVezes& Soma) const;
  // Price times quantity less the discount plus the surcharge; with Dias, the
  // discount is per unit and day and the units are rented for that many days.
  double totalDoItem(double Preco, double Qtde, double Desconto, double Acrescimo, double Dias = 0) const;
  void recalculaTotalItem();
  // The units the item's discount value is of: 1 where it is taken from each
  // unit (a consigned sale, a rental), else the item's quantity.
  double unidadesDoDesconto() const;
  // The item's price set as its price rule sets a typed one: its discount,
  // surcharge and total follow.
  void precoDoItem(TField* Campo, double Preco);
  // What the posting decided before its transaction and what it tells after
  // the commit.
  struct GravacaoItem {
    std::optional<QList<LinhaGrade>> Grade;  // the grid distribution to write under the item
    QStringList Avisos;                      // notices raised inside, shown after the commit
    QString Lote;                            // the item's batch as stored
    bool KitProducao = false;                // production kit components were added
    QHash<QString, QVariant> Incorporados;   // columns taken from the stored row (IncorporaDoGravado)
    // The sum of the document's other items the credit limit passed on, and
    // a return's share of the customer's last sale (its limit, the sale's
    // number and total): checked again under the header's lock.
    std::optional<double> OutrosNoCredito;
    std::optional<double> LimiteDevolucao;
    QString VendaDevolucao;
    double TotalVendaDevolucao = 0;
    // The serials the window launched for the item in this posting, given
    // back when the item is then not stored (the refusals of those that stay).
    std::function<QStringList()> DesfazSeriais;
    // The register rows the checks found the item's references in (its
    // product, nature of operation, IPI and tax codes, unit, required batch),
    // read again under lock in the posting: another workstation may have
    // deleted one since. Each with the check's refusal.
    struct CadastroConferido {
      QString Sql;
      ParametrosSql Parametros;
      QString Recusa;
    };
    QList<CadastroConferido> Cadastros;
    std::pair<QString, QString> Tributo;  // the item's tax code and its refusal
  };
  ItemSerial itemDosSeriais();
  // The serials the button launched for the new item being typed, given back
  // when the item is given up instead of stored.
  std::function<QStringList()> seriaisDoItemNovo_;
  std::function<QStringList()> lancaSeriaisAntesDeGravar();
  void focaAposSeriais();
  void validaItem(bool Inclusao, GravacaoItem& G);
  void devolveSeriais(GravacaoItem& G);
  void devolveSeriais(std::function<QStringList()>& Desfaz);
  double somaOutrosItens(bool Trava);
  void recusaDevolucaoAcima(const GravacaoItem& G, double Soma);
  void recusaAcimaDoCredito(double Outros);
  void gravaItem(bool Inclusao, qint64& Recno, GravacaoItem& G);
  void aposGravarItem(qint64 Recno, const GravacaoItem& G);
  void precoUltimaVenda(double PrecoProduto);
  void modbcstDoItem();
  QHash<QString, double> precosVendaItens_;  // the products' sale prices of a purchase's items
  bool precosVendaLidos_ = false;
  // The deletions' transactions (EstMovDb_Exclusao.cpp).
  void estornaItem(qint64 RecnoItem, QString& AvisoLote);
  void apagaDocumento(qint64 Recno, const QList<EntradaListada>& Listadas, const std::function<void()>& Passo);
};

