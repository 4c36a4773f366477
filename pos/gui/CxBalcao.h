#pragma once
// The counter sale screen "Balcão" (TCaixaBalcao): a seller keys a customer's
// items into the workstation's work tables, gives item discounts, previews the
// payment and sends the note to the till or saves it as a quotation. It opens
// from the sales menu ("Vendas de Balcão", AbreCaixaBalcao) and stays until it
// is closed. The rules are in pos/CxBalcaoRegras.h; the data module is the
// till's (pos/CxArq.h) over the screen's sale.
#include <memory>

#include <QPoint>

#include "platform/gui/KvForm.h"
#include "pos/CxArq.h"
#include "pos/CxBalcaoPrevia.h"
#include "pos/CxBalcaoRegras.h"
#include "pos/gui/ui_CxBalcao.h"

class QRubberBand;
class TGeralBalanca;
class TLeitorSerial;

class TCaixaBalcao : public TForm, public Ui::TCaixaBalcao, public TVisaoCaixa {
  Q_OBJECT
public:
  explicit TCaixaBalcao(QWidget* owner = nullptr);
  ~TCaixaBalcao() override;

  // Opens the screen under the run's login (kept alive by the caller while the
  // screen is open) in a session (the program's when none is given): its
  // company, settings, connections and look are the note's until the screen
  // closes; the note (kept after a crash at the run's first sales screen, else
  // a new one), price kind, the reader; false when the default company is
  // invalid.
  bool FormaAtende(TLoginCaixa& Login);
  bool FormaAtende(TLoginCaixa& Login, const SessaoCaixa& Sessao);
  // FormaAtende and the screen shown until it closes.
  void Executar(TLoginCaixa& Login);
  void Executar(TLoginCaixa& Login, const SessaoCaixa& Sessao);

  TCaixaDb* CaixaDb() const { return db_.get(); }
  // The workstation's scale window in the side panel (none without a scale).
  TGeralBalanca* Balanca() const { return balanca_; }
  // The note in progress at this screen, passed to its data module and rules.
  TVendaEmCurso Venda;
  EstadoBalcao Estado;
  // The payment preview of the note and its settings (read at the opening).
  TPreviaBalcao Previa;
  ConfigPreviaBalcao ConfigPrevia;

  // TVisaoCaixa.
  TelaCaixa Tela() const override { return TelaCaixa::Balcao; }
  void MostraTotal(Currency Total) override;
  void MostraLinha(const QString& Texto) override;
  void MostraQuantidade(const QString& Texto) override;
  bool SaldoVisivel() const override;
  void MostraSaldo(const QString& Texto) override;
  void HabilitaPagamento(bool) override {}
  void FocaEntrada() override;

  // Handlers (public for the tests' driver).
  void DEntradaKeyPress(QObject* Sender, QChar& Key);
  void DEntradaKeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void DbgVendaKeyPress(QObject* Sender, QChar& Key);
  void EntraTexto();
  void ExcluirClick(QObject* Sender);
  void VendedorClick(QObject* Sender);
  void VerClienteClick(QObject* Sender);
  void EstokClick(QObject* Sender);
  // The goods given back (BalcaoTroca): the till's exchange window.
  void BtCaixaTrocaClick(QObject* Sender);
  void ImBinoculoClick(QObject* Sender);
  void CbTipoPrecoChange(int Posicao);
  void CbEmpresaBalcaoChange(int Posicao);
  void LbQtdeEntradaClick(QObject* Sender);
  // The item discount panel (BalcaoDesconto, F10) and its fields.
  void DescontoClick(QObject* Sender);
  void DescontoPKeyPress(QObject* Sender, QChar& Key);
  void DescontoPExit(QObject* Sender);
  void DescontoRExit(QObject* Sender);
  void AcrescimoPExit(QObject* Sender);
  void DbProdutoExit(QObject* Sender);
  void DescontoSaidaClick(QObject* Sender);
  // The switch between sale and promotion prices (DescontoEspecial).
  void DescontoEspecialClick(QObject* Sender);
  // The kit window: the kit chosen is entered as its code, the number of kits
  // as the quantity.
  void KitClick(QObject* Sender);
  // The size/colour grid of the current item.
  void BtGradeClick(QObject* Sender);
  // The payment preview (BalcaoPagar, F5): the panel and its buttons.
  void ComoPagarClick(QObject* Sender);
  void PreviaSaidaClick(QObject* Sender);
  void PreviaKeyPress(QObject* Sender, QChar& Key);
  void SigaPreviaClick(QObject* Sender);
  void EnviarCaixaClick(QObject* Sender);
  void BtOrcamentoClick(QObject* Sender);
  void CapturarBalcaoClick(QObject* Sender);
  void BtCapturarOrClick(QObject* Sender);
  void RelogioTimer();
  void FormCloseQuery(QObject* Sender, bool& CanClose);

  // The grid's column widths and order marking (after the items are reopened).
  void MontaTela();
  // The theme's colours and the captions with the currency symbol (when shown).
  void Colorir();
  // Dragging a panel by its title: PnPrevia by LbPagamento, PnDesconto by Label3.
  void LbPagamentoMouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void LbPagamentoMouseMove(QObject* Sender, TShiftState Shift, int X, int Y);
  void LbPagamentoMouseUp(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  // The note sent to the till (number Numero) printed by EnviarCaixaPapel.
  void ImprimeNotaEnviada(const QString& Numero);

private:
  void mostraTotais();
  void mostraPrecoCliente();
  // The client's credit left less the note, on the balance panel when shown.
  void mostraSaldo();
  void preencheCombos();
  void aplicaConfig();
  void novaNota();
  void centraPainel(QWidget* Painel);
  void somePaineis();
  void DbgVendaDrawColumnCell(const QRect& Rect, int DataCol, TColumn* Column, TGridDrawState State);
  bool liberaDesconto(const QString& Log, double Percentual);
  // A number typed in a field of the panels, read as the shop writes it
  // ("1.234,56", an empty field is 0); one written otherwise is refused with a
  // message naming the field, which goes back to 0, and the operation stops.
  double numeroDe(QLineEdit* Campo, int Casas = 2);
  // A count typed in the preview (instalments, days): a whole number written
  // the Brazilian way, never negative; anything else is refused as numeroDe
  // refuses, the field back to Volta.
  int contagemDe(QLineEdit* Campo, const QString& Volta);
  // The item's percentages as the discount panel shows them (two places of a
  // percentage the item keeps whole): leaving one unchanged keeps the item's
  // discount or surcharge as it is, never recomputed from the rounded text.
  QString descontoMostrado_, acrescimoMostrado_;
  // The preview's values between the panel and Previa, the note's totals and
  // price kind into Previa, the focus a refusal names, and the screen after a
  // note left the counter or came back to it.
  void lePainel();
  void mostraPainel();
  void sincronizaPrevia();
  void focaCampo(CampoBalcao Campo);
  void notaNova();
  // After a capture window: the note shown again. Capturada: a document was
  // captured (its price kind selected); EmMaos: it is a note in hand (the
  // till-queue note, whose number panel shows), not a quotation.
  void depoisDaCaptura(bool Capturada = false, bool EmMaos = false);

  // The edits of the two panels at rest: silver the ones that only show a value.
  void coloreCampos();
  QWidget* painelDoTitulo(QObject* Titulo) const;

  std::unique_ptr<TCaixaDb> db_;
  // The panel being dragged: the rectangle that follows the mouse and where the
  // mouse was pressed (in the title's own coordinates, which stay put).
  QRubberBand* arrasto_ = nullptr;
  QPoint inicioArrasto_;
  std::unique_ptr<TLeitorSerial> leitor_;
  TGeralBalanca* balanca_ = nullptr;
  TLoginCaixa* login_ = nullptr;
  QString empresaEscolhida_;  // a product list's company, for one key press
  bool mudandoCombo_ = false;
};

// Opens the counter screen (the sales menu's "Vendas de Balcão") under the run's login.
void AbreCaixaBalcao(TLoginCaixa& Login);
