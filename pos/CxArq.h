#pragma once
// The till's data module (TCaixaDb): the datasets of the sale in progress, kept
// in the workstation's work tables (the items in itbalcao + machine, the header
// row in cfbalcao + machine, serials in tempserial + machine), and of the
// products item entry consults, with the rules that run when an item row is
// typed, posted, cancelled or deleted: negative values, the minimum price under
// supervisor release, whole quantities, the line total and its rounding,
// commission, item numbering, the running totals and the current line.
//
// Each till screen (and later the counter and dispatch screens) creates its own
// instance over the sale it owns and frees it when it closes; the instance keeps
// that sale's totals and shows its results on the screen that created it,
// through that screen's TVisaoCaixa. The line total is
// truncated or rounded to two decimals by the setting metodoaproximacao.
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

#include "app/core/FrmVariaveis_Venda.h"
#include "app/core/SessaoCaixa.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvCurrency.h"
#include "pos/CxSessaoCaixa.h"
#include "stock/GradeLancamentoRegras.h"

// What the picture of the current line shows.
struct FiguraCaixa {
  enum Tipo {
    Logo,       // the program's logo
    Guardada,   // a stored picture (Dados)
    DoArquivo,  // a picture file (Arquivo)
    Oculta,     // nothing: the stored picture is hidden
    Fundo,      // a random background picture
  };
  Tipo Mostra = Logo;
  QByteArray Dados;
  QString Arquivo;
};

// The screens that create a data module.
enum class TelaCaixa { Caixa, Mercado, Balcao, Expedicao };

// What the data module shows on its screen.
class TVisaoCaixa {
public:
  virtual ~TVisaoCaixa() = default;
  virtual TelaCaixa Tela() const = 0;
  // The sale's total (sale lines less exchange lines).
  virtual void MostraTotal(Currency Total) = 0;
  // The current-line panel.
  virtual void MostraLinha(const QString& Texto) = 0;
  // The quantity panel.
  virtual void MostraQuantidade(const QString& Texto) = 0;
  // The client's balance panel.
  virtual bool SaldoVisivel() const = 0;
  virtual void MostraSaldo(const QString& Texto) = 0;
  // "Efetivar pagamento".
  virtual void HabilitaPagamento(bool Habilita) = 0;
  // The entry field takes the focus (a refused value in the grid).
  virtual void FocaEntrada() = 0;
  // The picture of the current line (screens without one ignore it).
  virtual void MostraFigura(const FiguraCaixa&) {}
  // The screen's own removal of the current item, with its question (a counter
  // note's item the counter had removed is offered to it); screens without one
  // leave the item, which stays out of the totals.
  virtual void ExcluiItemAtual() {}
};

// The size/colour grid window of an item (the product register installs it): for
// the call (the item's line, code, origin, kind, quantity and company) it records
// the item's grid movements and answers the id it used (a till's item: its work
// row's recno), "0" when the user gave the grid up. Unset, every grid entry
// counts as given up.
using AberturaGradeLancamento = std::function<QString(const ChamadaGrade& Chamada)>;
void DefineAberturaGradeLancamento(AberturaGradeLancamento a);
QString AbrirCamposGrade(const ChamadaGrade& Chamada);
// The call for an item the session's till or counter is entering: its work row
// Recno (IdGradePendente() for an item not written yet; empty for the window to
// draw a new row), on the session's workstation.
ChamadaGrade ChamadaGradeCaixa(const SessaoCaixa& Sessao, const QString& Recno, const QString& Codigo,
                               const QString& Origem, const QString& Tipo, double Qtde, const QString& Empresa);

// The batch window of a controlled medicine (the product register installs it):
// for the code, company, origin and quantity it asks the batch and expiry,
// leaves the batch chosen in Lote and answers the item's id, "0" when the user
// gave up. Unset, every batch entry counts as given up.
using AberturaLote = std::function<QString(const QString& Codigo, const QString& Empresa, const QString& Origem,
                                           double Qtde, QString& Lote)>;
void DefineAberturaLote(AberturaLote a);
QString AbrirCamposLote(const QString& Codigo, const QString& Empresa, const QString& Origem, double Qtde,
                        QString& Lote);

// A column of the item grid: its field and width in pixels.
struct ColunaGradeItens {
  QString Campo;
  int Largura = 0;
};

class TCaixaDb {
public:
  // Venda: the sale in progress of the screen, which outlives the module;
  // Sessao: the till's session, which the module's rules and handlers read.
  TCaixaDb(TVisaoCaixa* Visao, TVendaEmCurso& Venda, SessaoCaixa Sessao);
  ~TCaixaDb();
  TCaixaDb(const TCaixaDb&) = delete;
  TCaixaDb& operator=(const TCaixaDb&) = delete;

  TVisaoCaixa* Visao() const { return visao_; }
  const SessaoCaixa& Sessao() const { return sessao_; }
  // Another company chosen for the workstation while no sale has begun (Alt+E,
  // the information panel, the counter's choice).
  void MudaEmpresa(const QString& Empresa) { sessao_.Empresa = Empresa; }
  // The sale in progress whose rows this module holds.
  TVendaEmCurso& Venda;

  TZQuery BalcaoMaq, Estoque, SerialTmp;
  TDataSource DsBalcao{&BalcaoMaq}, DsEstoque{&Estoque}, DsSerialTmp{&SerialTmp};
  // The workstation's instalments of the sale (temppagar + machine), the stored
  // sales and their items, and the counter notes with their items: the screens
  // open them on the rows they need.
  TZQuery PagarTmp, VendaX, VendaDetX, Transito, ItTrans;
  TDataSource DsVendaX{&VendaX}, DsVendaDetX{&VendaDetX}, DsTransito{&Transito}, DsItTrans{&ItTrans};

  // The settings read when the module is created, handed to the payment.
  bool CaixaOperadorVendedor = false, PagamentoDesconto = false, caixadescontototalvisivel = false,
       caixanumeroenvelopeobriga = false, Delivery = false, CalculadoraVisivel = false, escreveobs = false,
       PromocaoDesconto = false, caixaemitirorcamento = false, FormaPagamentoObrigatorio = false,
       LancarAutomatico = false, PerguntaImprimeSimples = false, ImprimirDelivery = false,
       EnviarPagamentosAvista = false, recebevendafutura = false, FiguraRandomica = false, mostrefotoproduto = false,
       vendapedirsenhalucroabaixo = false, caixabalcaovendedorclientefixo = false;
  int BeepProdutoPesavelFrequencia = 0, BeepProdutoPesavelDuracao = 0, BeepProdutoNaoPesavelFrequencia = 0,
      BeepProdutoNaoPesavelDuracao = 0;
  bool ExibirMargemAbaixo = false;
  // What the supermarket till does differently: its seller list offers the
  // sellers of no company too, and removing the last item keeps the seller.
  bool VendedoresSemEmpresa = false, MantemVendedorAoEsvaziar = false;
  // A captured document's items are being copied onto the till: an item the
  // copy itself takes off (one the counter had removed) leaves the capture on,
  // though the till is empty for a moment.
  bool CopiandoCaptura = false;
  // Table grade holds rows: products are sold by size and colour.
  bool GradeEmUso = false;
  // Some group or subgroup has a picture; the highest recno of grupo.
  bool ExisteFiguraGrupo = false;
  int MaiorGrupo = 0;
  // The random numbers of the pictures: a number from 1 to Limite.
  std::function<int(int Limite)> Sorteio;
  // The workstation's payment settings as texts, and the two values the forms of
  // payment give: whether a form carries a cash or price restriction, and the
  // forms with a term and no fee, each in parentheses.
  QString FormaPagamentoDias, FormaPagamentoSenha, FormaPagamentoPessoaFisica, PagamentoExcessao, FormasComPrazo;
  double PerLiberacaoLimiteCredito = 0;  // % of the limit tolerated above it
  bool FormaPagamentoCadastrada = false;
  // Discounts are refused on resale and promotion prices (option PromocaoDesconto).
  bool BloqueiaDescontoPromocao = false;
  // The screen shows the boxes column ("Cx"): a product sold by area gets its
  // boxes from the quantity, and boxes typed there give the quantity.
  bool CaixasVisiveis = false;

  // The item table and its connection; the header table.
  QString TabelaItens() const;
  TZConnection* ConexaoLocal() const;
  QString TabelaCabecalho() const;

  // The columns of the item grid, in order, for a panel Largura pixels wide.
  static QList<ColunaGradeItens> ColunasGrade(int Largura);
  // Opens the items newest first, then by Ordem when given (a column name).
  void AbreItens(const QString& Ordem = QString());
  // Recomputes the totals and shows them.
  void SomaCaixa();
  // The current-line text of the item the cursor is on.
  void Scroll(TDataSet* DataSet);
  // The picture of the current line, shown on the screen.
  void MostraFigura();
  FiguraCaixa FiguraAtual();
  // Adds Valor to the client's credit balance and shows it.
  void MostraLimite(double Valor);
  // Runs Mudanca (a window that changes the sale's lines apart from the grid:
  // the exchange, the price change) and moves the client's balance shown by
  // what it changed the sale's total, as a line of the grid moves it.
  void AcompanhaTotal(const std::function<void()>& Mudanca);

  // Handlers of BalcaoMaq (attached by AbreItens).
  void BalcaoMaqBeforePost(TDataSet* DataSet);
  void BalcaoMaqAfterPost(TDataSet* DataSet);
  void BalcaoMaqAfterCancel(TDataSet* DataSet);
  void BalcaoMaqAfterInsert(TDataSet* DataSet);
  void BalcaoMaqBeforeDelete(TDataSet* DataSet);
  // The item grid: while it has the focus no row is appended from it (rows enter
  // by code); Enter there posts a pending edit, totals again and stays on the
  // same item; leaving it totals again and goes to the last row.
  void AborteInclusao(TDataSet* DataSet);
  void GuardaInclusao(bool Liga);
  // Appends a row the till itself makes (an item entered, captured or brought
  // back): the grid's refusal of rows of its own never stops it, wherever the
  // cursor stands when a button or a key asks for it.
  void IncluiItem();
  // A column of the sale's current item: the row the grid's cursor is on, also
  // the last row (where leaving the grid and Last put it, with Eof set, where
  // the receipts' readers give nothing); empty or 0 with no item, no such
  // column or a null value.
  QString TextoDoItem(const QString& Campo) const;
  double NumeroDoItem(const QString& Campo) const;
  void ConfirmaLinhaGrade();
  void SaiGrade();
  // The reading the next insert of an item makes (its number and the totals of
  // the rows written), made now with what the till's rows hold of product
  // Codigo of company Empresa (its lines not marked "E", and those given back),
  // which the balance check takes; the insert posted before EsqueceLeitura uses
  // it instead of reading again.
  struct NoCaixaDoProduto {
    double Qtde = 0, Devolvido = 0;
  };
  NoCaixaDoProduto LeAntesDaInclusao(const QString& Codigo, const QString& Empresa);
  void EsqueceLeitura() { lidaAntes_.Lida = false; }
  // Opens PagarTmp on the workstation's instalments, with its handlers.
  void AbrePagarTmp();
  // An instalment due later than its form of payment allows is refused.
  void PagarTmpBeforePost(TDataSet* DataSet);
  // An empty payment date ("  /  /  ") empties the date and the amount paid.
  void PagarTmpDATAPAGAMENTOSetText(TField* Sender, const QString& Texto);
  // Opens VendaX (stored sales) and VendaDetX (their items) with their handlers.
  void AbreVendaX(const QString& Sql);
  void AbreVendaDetX(const QString& Sql);
  // A stored sale without a number draws one by its kind.
  void VendaBalcaoBeforePost(TDataSet* DataSet);
  // The line total of a stored item; its removal gives back what it moved.
  void VendaDetXBeforePost(TDataSet* DataSet);
  void VendaDetXBeforeDelete(TDataSet* DataSet);
  // A typed serial dropped from the scratch table goes back to the serials in
  // stock when it was sold before.
  void SerialTmpBeforeDelete(TDataSet* DataSet);
  // Field text handlers: NaoAltera ignores the text; LiberaAlteracao takes a
  // quantity, price or line total under its checks.
  void NaoAltera(TField* Sender, const QString& Texto);
  void LiberaAlteracao(TField* Sender, const QString& Texto);
  // Whether the stock has the units Qtde of the current item row takes (a
  // related unit's in the units it holds), the row's own units not counted;
  // a refusal is told and the focus goes back to the entry.
  bool SaldoPermiteQtde(double Qtde);
  // The unit of sale: a unit of the table that is the product's own or relates
  // to it; the price follows the unit's ratio.
  void BalcaoMaqunidadeSetText(TField* Sender, const QString& Texto);
  // The discount, as a percent (DESCONTO) or an amount (vldesconto): refused on
  // resale and promotion prices while discounts on them are blocked.
  void BalcaoMaqDescontoSetText(TField* Sender, const QString& Texto);
  // The surcharge percent, kept to two decimals.
  void BalcaoMaqACRESCIMOSetText(TField* Sender, const QString& Texto);
  // The surcharge amount, as typed; once accepted, the percent follows it.
  void BalcaoMaqVLACRESCIMOSetText(TField* Sender, const QString& Texto);
  void BalcaoMaqVLACRESCIMOValidate(TField* Sender);

  // A serial of this company's product Codigo back to the serials in stock,
  // from its purchase, unless it is still there or a stored document took it
  // (another till sold it while this one held it on a pending item).
  void devolveSerial(const QString& Serial, const QString& Codigo);

private:
  void configuraItens();
  // Moves the client's balance shown by what the till's total changed since
  // the balance last took it.
  void acompanhaSaldo();
  [[noreturn]] void recusa(TDataSet* DataSet, const QString& Texto, const QString& Titulo = QStringLiteral("Alerta"),
                           const QString& Tipo = QStringLiteral("ERRO"));
  // The size/colour grid of a keyed item (the window asked when the product has
  // a grid and the item none yet) and the batch of a controlled medicine; aborts
  // when either was given up.
  void gradeDoItem(TDataSet* DataSet);
  void loteDoItem(TDataSet* DataSet);
  // The id the grid or batch window answered becomes the new row's recno.
  void recnoDaResposta(TDataSet* DataSet, const QString& Resposta, bool ComMaquina);
  NoCaixaDoProduto leSomasAntes(const QString& Codigo, const QString& Empresa);
  // Positions Estoque on the row's product; returns the company it was sought in.
  QString abreProduto(TDataSet* DataSet);
  // The typed number; a negative one cancels the row and aborts.
  double naoNegativo(TDataSet* DataSet, const TField* Campo, const QString& Texto);

  TVisaoCaixa* visao_;
  SessaoCaixa sessao_;
  // The totals of the rows already written, read with the new row's number just
  // before its insert; the insert's AfterPost adds the row to them instead of
  // summing the table again.
  struct SomasAntesDaInclusao {
    bool Lidas = false;
    Currency Venda = 0, Troca = 0;
  } somasAntes_;
  // The same reading made ahead by LeAntesDaInclusao, with the last row's number.
  struct LeituraAntes {
    bool Lida = false;
    int NumeroItem = 0;
    Currency Venda = 0, Troca = 0;
  } lidaAntes_;
  bool incluiItem_ = false;  // IncluiItem is appending
};
