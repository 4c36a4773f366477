#pragma once
// The cashier till "Frente de Caixa" (TBalcao): the sale in progress of one
// cashier, entered item by item into DEntrada, with the items, the running total
// and the current line on screen. It opens from the sales menu for the till type
// "Loja" (AbreCaixaLoja) and stays until the cashier leaves it. The rules are in
// pos/CxCaixaRegras.h, the sale's data module in pos/CxArq.h.
#include <memory>

#include "platform/gui/KvForm.h"
#include "pos/CxArq.h"
#include "pos/CxCaixaRegras.h"
#include "pos/gui/ui_CxCaixa.h"

class TLeitorSerial;

class TBalcao : public TForm, public Ui::TBalcao, public TVisaoCaixa {
  Q_OBJECT
public:
  explicit TBalcao(QWidget* owner = nullptr);
  ~TBalcao() override;

  // Opens the till (settings, client and seller, opening balance) and shows it
  // until the cashier leaves; false when it could not open. Login is the run's
  // login (kept alive by the caller while the screen is open); Sessao the
  // session its sale works in, made by the opener. Without one, the session of
  // a till opened now (SessaoDeAberturaCaixa: the main form's).
  bool Executar(TLoginCaixa& Login, const SessaoCaixa& Sessao);
  bool Executar(TLoginCaixa& Login);
  // The opening without showing: the work table, the data module, the settings,
  // client and seller, the reader, the grid and the opening balance; false when
  // the reader's port is missing or busy (told).
  bool Prepara(TLoginCaixa& Login, const SessaoCaixa& Sessao);
  bool Prepara(TLoginCaixa& Login);

  TCaixaDb* CaixaDb() const { return db_.get(); }
  EstadoCaixa Estado;
  // The sale in progress at this screen: passed to its data module, its rules,
  // the payment and the posting; the work tables are its durable store.
  TVendaEmCurso Venda;

  // TVisaoCaixa.
  TelaCaixa Tela() const override { return TelaCaixa::Caixa; }
  void MostraTotal(Currency Total) override;
  void MostraLinha(const QString& Texto) override;
  void MostraQuantidade(const QString& Texto) override;
  bool SaldoVisivel() const override;
  void MostraSaldo(const QString& Texto) override;
  void HabilitaPagamento(bool Habilita) override;
  void FocaEntrada() override;
  void MostraFigura(const FiguraCaixa& Figura) override;
  // The item removal of the screen (BtCxExcluir), for the items a capture brings removed.
  void ExcluiItemAtual() override;

  // The entry of the text of DEntrada (Enter, or the serial reader's reading).
  void EntraTexto();
  void DEntradaKeyPress(QObject* Sender, QChar& Key);
  void DEntradaKeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void BtCxExcluirClick(QObject* Sender);
  // "Efetivar pagamento" (F5): the payment of the sale, and the till cleared once it was stored.
  void ComoPagarClick(QObject* Sender);
  void VendedorClick(QObject* Sender);
  void VerClienteClick(QObject* Sender);
  // F2, ImLuneta, BtCxProduto: the product list; Insert, ImBinoculo: the quick
  // search; plus, ImMicroscopio: the product register.
  void EstokClick(QObject* Sender);
  void ImBinoculoClick(QObject* Sender);
  void ImMicroscopioClick(QObject* Sender);
  // "Desconto no ítem" (F10): the discount and surcharge of the current item.
  void BtCxDescontoClick(QObject* Sender);
  // A double click on the item grid: the price change of the item.
  void DbgVendaDblClick(QObject* Sender);
  void BtCxSaidaClick(QObject* Sender);
  // "Utilitários" (F11): the till's tool menu, then the sale in progress read again.
  void BtCxUtilClick(QObject* Sender);
  // The NFC-e dialog of a stored sale (only with the fiscal model "NFCE"), and
  // the NFC-e menu on its contingency panel from the pending-NFC-e notice.
  void BtNfceClick(QObject* Sender);
  void PnNfcePendenteClick(QObject* Sender);
  void FormCloseQuery(QObject* Sender, bool& CanClose);
  // The item grid: entering it guards against new rows and selects the price;
  // Enter posts and moves on (from the last column back to DEntrada); leaving
  // it totals again.
  void DbgVendaEnter(QObject* Sender);
  void DbgVendaExit(QObject* Sender);
  void DbgVendaKeyPress(QObject* Sender, QChar& Key);
  // The touch keypad over the quantity panel: the value confirmed is the
  // multiplier of the next item (0 counts as 1).
  void QtdeDisplayClick(QObject* Sender);
  // The size/colour grid of the current item.
  void BtGradeClick(QObject* Sender);
  // F6: goods given back; F7: a quotation; F9: a counter note; a service order;
  // a production order (pos/gui/CxCaixaCapturas.cpp).
  void BtTrocaClick(QObject* Sender);
  void BtCapturarOrcamentoClick(QObject* Sender);
  void BtCapturarBalcaoClick(QObject* Sender);
  void BtCapturarOrdemServicoClick(QObject* Sender);
  void BtCapturarOpClick(QObject* Sender);

  // The factory-code panel "Código de Fábrica", over the item being inserted.
  void MostraCodigoFabrica();
  void EdCodigoFabricaKeyPress(QObject* Sender, QChar& Key);
  void SigaCodigoFabricaClick(QObject* Sender);
  void SaidaClick(QObject* Sender);

  // The serial panel "Lançamento de Serial".
  void BtSerieClick(QObject* Sender);
  void CodigoSerialKeyPress(QObject* Sender, QChar& Key);
  void SigaSerialClick(QObject* Sender);
  void SerieExcluirClick(QObject* Sender);
  void SerieSairClick(QObject* Sender);

private:
  // The captures: their buttons wired, the captured document shown (and
  // forgotten once the sale is paid), the items read again and totalled.
  void ligaCapturas();
  bool itensNaTela() const;
  void reabreItens();
  void mostraCaptura(CapturaVenda Tipo, const QString& Numero);
  void limpaCaptura();
  void mostraSaldoAposCaptura();
  void entraEscolhido(const QString& Codigo);
  // The notice of the company's NFC-e in contingency or pending, shown when there are any.
  void mostraNfcePendente();
  void montaGrade();
  void montaBotoesEspeciais();
  // The theme's pictures of the buttons and logos (missing files show nothing).
  void carregaFiguras();
  void DbgVendaDrawColumnCell(const QRect& Rect, int DataCol, TColumn* Column, TGridDrawState State);
  void mostraImagem(const QImage& Imagem);
  void centraPainel(QWidget* Painel);
  void totalSerial();
  void fechaPaineis();
  bool abreLeitor();

  std::unique_ptr<TCaixaDb> db_;
  std::unique_ptr<TLeitorSerial> leitor_;
  std::unique_ptr<QObject> filtroAltF4_;
  TLoginCaixa* login_ = nullptr;
  // The background pictures, looked up the first time one is shown.
  QStringList fundos_;
  bool fundosProcurados_ = false;
};

// Opens the cashier till (the sales menu's till button for the till type "Loja")
// under the run's login, in the session Sessao (without one, SessaoDeAberturaCaixa).
void AbreCaixaLoja(TLoginCaixa& Login, const SessaoCaixa& Sessao);
void AbreCaixaLoja(TLoginCaixa& Login);
