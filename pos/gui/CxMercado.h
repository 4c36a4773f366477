#pragma once
// The supermarket till "Frente de Caixa Mercado" (TCaixaMercado) of the trade
// profiles Mercado, Padaria and Pet shop: laid out as a receipt tape, the item
// list on the right (one row per item of the sale's work table), the current
// item's description, quantity, unit price and total on the left, the total at
// the top right and the buttons in a menu panel (Alt+M). It sells through the
// cashier till's own code: the same data module, item entry, removal, seller,
// payment and leaving (pos/CxCaixaRegras.h, pos/CxCaixaPagamento.h); its own
// differences are in pos/CxMercadoRegras.h. A sale cut short by a crash is
// offered again when the till opens.
#include <memory>

#include "platform/gui/KvForm.h"
#include "pos/CxArq.h"
#include "pos/CxCaixaRegras.h"
#include "pos/gui/ui_CxMercado.h"

class TGeralBalanca;
class TLeitorSerial;

class TCaixaMercado : public TForm, public Ui::TCaixaMercado, public TVisaoCaixa {
  Q_OBJECT
public:
  explicit TCaixaMercado(QWidget* owner = nullptr);
  ~TCaixaMercado() override;

  // Opens the till and shows it until the cashier leaves; false when it could
  // not open. Sessao is the session its sale works in, made by the opener;
  // without one, the session of a till opened now (SessaoDeAberturaCaixa: the
  // main form's).
  bool Executar(TLoginCaixa& Login, const SessaoCaixa& Sessao);
  bool Executar(TLoginCaixa& Login);
  // The opening without showing: the work table, the data module, the settings,
  // client and seller (those of an interrupted sale kept), the serial reader, the
  // list and the opening balance; false when the reader's port is missing or
  // busy (told).
  bool Prepara(TLoginCaixa& Login, const SessaoCaixa& Sessao);
  bool Prepara(TLoginCaixa& Login);

  TCaixaDb* CaixaDb() const { return db_.get(); }
  // The sale of this till: its state between entries (the item rows live in the
  // workstation's work table).
  EstadoCaixa Estado;
  // The sale in progress at this screen, passed to its data module, its rules
  // and the payment.
  TVendaEmCurso Venda;

  // TVisaoCaixa.
  TelaCaixa Tela() const override { return TelaCaixa::Mercado; }
  void MostraTotal(Currency Total) override;
  void MostraLinha(const QString& Texto) override;
  void MostraQuantidade(const QString& Texto) override;
  bool SaldoVisivel() const override;
  void MostraSaldo(const QString& Texto) override;
  void HabilitaPagamento(bool Habilita) override;
  void FocaEntrada() override;
  // The screen's item removal, for the items a counter note brings removed.
  void ExcluiItemAtual() override;

  // The current item's description, quantity with unit, unit price and total.
  void DisplayItem(const QString& Unidade, const QString& Descricao, Currency Preco, double Qtde);
  // The layout by the screen's width.
  void MontaTelaMercado();
  // Alt+M: the menu panel in place of the list, and back.
  void BtMenuClick(QObject* Sender);

  // Enter in DEntrada: the cashier till's item entry of the text typed.
  void EntraTexto();
  void DEntradaKeyPress(QObject* Sender, QChar& Key);
  void DEntradaKeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void BtCxExcluirClick(QObject* Sender);
  void ComoPagarClick(QObject* Sender);
  void VendedorClick(QObject* Sender);
  void VerClienteClick(QObject* Sender);
  void EstokClick(QObject* Sender);
  void ImMicroscopioClick(QObject* Sender);
  // Insert, ImBinoculo: the price-check window; the product it hands over is entered.
  void ImBinoculoClick(QObject* Sender);
  // Alt+I, BtInfo "Informações (Alt + I)": the information panel.
  void BtInfoClick(QObject* Sender);
  // F10, BtCxDesconto: the discount and surcharge of the current item.
  void BtCxDescontoClick(QObject* Sender);
  // F6, BtTroca: goods given back.
  void BtTrocaClick(QObject* Sender);
  // F7 (BtDav "Capturar DAV"): a quotation; F9 (BtPreVenda "Capturar pré venda
  // do balcão"): a counter note. Both buttons sit on a hidden panel and act
  // through their keys.
  void BtDavClick(QObject* Sender);
  void BtPreVendaClick(QObject* Sender);
  void BtCxUtilClick(QObject* Sender);
  void FormCloseQuery(QObject* Sender, bool& CanClose);

  // The factory-code panel over the item being inserted.
  void SigaCodigoFabricaClick(QObject* Sender);
  void SaidaClick(QObject* Sender);

  // The scale window inside PnPeso (none without a scale configured).
  TGeralBalanca* Balanca() const { return balanca_; }

private:
  // The captured document's number shown (empty: none) and the sale's items
  // read again and totalled.
  void mostraCaptura(CapturaVenda Tipo, const QString& Numero);
  void mostraSaldoAposCaptura();
  void reabreItens();
  bool itensNaTela() const;
  void montaLista();
  void mostraNovoItem();
  void ajustaColunas();
  void limpa();
  void pintaLinha(const QRect& Rect, int DataCol, TColumn* Column, TGridDrawState State);
  void carregaFiguras();

  std::unique_ptr<TCaixaDb> db_;
  std::unique_ptr<TLeitorSerial> leitor_;
  TGeralBalanca* balanca_ = nullptr;
  TLoginCaixa* login_ = nullptr;
};

// Opens the supermarket till (the sales menu's till button for the till types
// "Mercado", "Padaria" and "Pet shop") in the session Sessao (without one,
// SessaoDeAberturaCaixa), unless it is open already.
void AbreCaixaMercado(TLoginCaixa& Login, const SessaoCaixa& Sessao);
void AbreCaixaMercado(TLoginCaixa& Login);
