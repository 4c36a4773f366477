/*
 * Runs the supermarket till screen: codes typed, scanned or picked from a list become items of the
 * sale, which is then paid. Prepara must succeed before the screen is used, as it creates db_, the
 * data module the handlers work through. Codes end in EntraTexto; after an action that changes the
 * items, montaLista reopens the tape and SomaCaixa makes the total again. Estado and Venda hold
 * the till's state and the sale in progress and are handed to the rules called here. Handlers
 * finish by giving the focus back to the entry field, ready for the next code.
 */
#include "pos/gui/CxMercado.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QScreen>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Venda.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/Dinheiro.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/gui/Calculo.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/UntFuncoesGenericas_Maquina.h"
#include "fiscal/gui/NFCe.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvSysUtils.h"
#include "platform/KvTeclas.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvCorGui.h"
#include "pos/CxCaixaPagamento.h"
#include "pos/CxGeralPagamentoLancamento.h"
#include "pos/CxMercadoRegras.h"
#include "pos/gui/CxGeralEntradaDinheiroCaixa.h"
#include "pos/gui/CxGeralUtilitario.h"
#include "pos/gui/CxTelaCaixa.h"
#include "pos/gui/ProdCx.h"
#include "platform/KvLeitorSerial.h"
#include "platform/gui/KvTextoInteiro.h"

namespace {

// One till per program run. The QPointer turns null by itself when the window is destroyed, so
// nothing has to reset it.
QPointer<TCaixaMercado>& aberto() {
  static QPointer<TCaixaMercado> t;
  return t;
}

// The till already open comes to the front: true when there was one.
bool trazAberto() {
  if (!aberto()) return false;
  aberto()->raise();
  aberto()->activateWindow();
  return true;
}

// Runs Acao whenever the watched widget changes size.
class AoRedimensionar : public QObject {
public:
  // The widget is the parent and frees this filter with itself, so the caller may create it and
  // keep no pointer.
  AoRedimensionar(QWidget* w, std::function<void()> Acao) : QObject(w), acao_(std::move(Acao)) {
    w->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Resize) acao_();
    return false;
  }

private:
  std::function<void()> acao_;
};

void pintaMercado(QWidget* w, TColor Fundo, TColor Letra) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, kv::CorQt(Fundo));
  p.setColor(QPalette::WindowText, kv::CorQt(Letra));
  w->setPalette(p);
  // Without this a child widget does not fill its background and the new Window colour would not
  // show.
  w->setAutoFillBackground(true);
}

}  // namespace

TCaixaMercado::TCaixaMercado(QWidget* owner) : TForm(owner, QStringLiteral("CaixaMercado")) {
  setupUi(this);
  kv::MantemInteiro(TotalDisplay);  // the total whole, however large
  PreparaTelaCaixa(this, Estado, Venda);
  // The data module is asked for at each use, through a function, because db_ is still null here:
  // Prepara creates it later.
  LigaEntradaCaixa(
      DEntrada, [this](QChar& k) { DEntradaKeyPress(DEntrada, k); },
      [this](int& k, TShiftState sh) { DEntradaKeyDown(DEntrada, k, sh); }, [this] { return db_.get(); });
  // Enter confirms the grid's row and is swallowed; other keys go to the entry field's handler, so
  // the function keys work with the focus on the list too.
  kv::Eventos(NextGrid)->OnKeyDown = [this](QObject* s, int& k, TShiftState sh) {
    if (k == VK_RETURN && db_) {
      k = 0;
      db_->ConfirmaLinhaGrade();
      return;
    }
    DEntradaKeyDown(s, k, sh);
  };
  kv::Eventos(NextGrid)->OnEnter = [this](QObject*) {
    if (db_) db_->GuardaInclusao(true);
  };
  NextGrid->DefaultDrawing = false;
  NextGrid->OnDrawColumnCell = [this](QObject*, const QRect& r, int c, TColumn* col, TGridDrawState st) {
    pintaLinha(r, c, col, st);
  };
  BtMenu->OnClick = [this](QObject* s) { BtMenuClick(s); };
  BtInfo->OnClick = [this](QObject* s) { BtInfoClick(s); };
  BtCxDesconto->OnClick = [this](QObject* s) { BtCxDescontoClick(s); };
  BtTroca->OnClick = [this](QObject* s) { BtTrocaClick(s); };
  BtDav->OnClick = [this](QObject* s) { BtDavClick(s); };
  BtPreVenda->OnClick = [this](QObject* s) { BtPreVendaClick(s); };
  BtCxExcluir->OnClick = [this](QObject* s) { BtCxExcluirClick(s); };
  BtCxPagar->OnClick = [this](QObject* s) { ComoPagarClick(s); };
  BtVendedor->OnClick = [this](QObject* s) { VendedorClick(s); };
  BtCliente->OnClick = [this](QObject* s) { VerClienteClick(s); };
  BtCxProduto->OnClick = [this](QObject* s) { EstokClick(s); };
  BtCxUtil->OnClick = [this](QObject* s) { BtCxUtilClick(s); };
  BtCxSaida->OnClick = [this](QObject*) { Close(); };
  BtCalculadora->OnClick = [](QObject*) { AbreCalculadora(QStringLiteral("N")); };
  BtCxHelp->OnClick = [this](QObject*) {
    ChamaAjuda(QStringLiteral("COMOUSAR"), QString());
    FocaEntrada();
  };
  // The kit picked is entered as if its code were typed, its number of kits as the quantity.
  BtKit->OnClick = [this](QObject*) {
    const QString codigo = EscolheKitCaixa(Venda, db_->Sessao());
    if (codigo.isEmpty()) return FocaEntrada();
    DEntrada->setText(codigo);
    EntraTexto();
  };
  kv::Eventos(ImBinoculo)->OnClick = [this](QObject* s) { ImBinoculoClick(s); };
  kv::Eventos(ImLuneta)->OnClick = [this](QObject* s) { EstokClick(s); };
  kv::Eventos(ImMicroscopio)->OnClick = [this](QObject* s) { ImMicroscopioClick(s); };
  // Enter (13) confirms and Esc (27) gives up; the key is cleared so that the field does not
  // handle it too.
  kv::Eventos(EdCodigoFabrica)->OnKeyPress = [this](QObject* s, QChar& k) {
    kv::ReiniciaOcioso();
    if (k == QChar(13)) {
      k = QChar();
      SigaCodigoFabricaClick(s);
    } else if (k == QChar(27)) {
      k = QChar();
      SaidaClick(s);
    }
  };
  SigaCodigoFabrica->OnClick = [this](QObject* s) { SigaCodigoFabricaClick(s); };
  SaidaCodigoFabrica->OnClick = [this](QObject* s) { SaidaClick(s); };
  OnCloseQuery = [this](QObject* s, bool& c) { FormCloseQuery(s, c); };
  // The navy panels of the tape with the theme's letters.
  const TColor marinho = 0x800000;
  for (QWidget* w : {static_cast<QWidget*>(PnDescricao), static_cast<QWidget*>(PnEntradaDados),
                     static_cast<QWidget*>(PnDisplayTotal), static_cast<QWidget*>(TotalDisplay),
                     static_cast<QWidget*>(QtdeDisplay), static_cast<QWidget*>(PnProduto)})
    pintaMercado(w, marinho, clWhite);
  pintaMercado(PnVenda, 0xFF8000, clWhite);
  // Can fire before Prepara has run; ajustaColunas then returns at once, as db_ is null.
  new AoRedimensionar(NextGrid->viewport(), [this] { ajustaColunas(); });
  carregaFiguras();
}

// The order matters: the reader stops first, as its callback writes into DEntrada; the grid lets
// go of DsBalcao next, because that source belongs to db_ and dies with it.
TCaixaMercado::~TCaixaMercado() {
  leitor_.reset();
  NextGrid->SetDataSource(nullptr);
  db_.reset();
  ApagaSobrasTefCaixa();
}

void TCaixaMercado::carregaFiguras() {
  const QString tema = QStringLiteral("\\btn\\") + ChaveModulo + QStringLiteral("\\");
  // A picture that is not on the disk leaves the label as the form made it.
  const auto carrega = [](QLabel* l, const QString& arquivo) {
    const QString caminho = CaminhoPrograma(arquivo);
    if (QFileInfo::exists(caminho)) l->setPixmap(QPixmap(caminho).scaledToHeight(90, Qt::SmoothTransformation));
  };
  carrega(ImCarrinho, tema + QStringLiteral("carrinho.jpg"));
  carrega(ImDesenho, tema + QStringLiteral("carrinho.jpg"));
  carrega(LogomarcaTramul, QStringLiteral("\\bmp\\logokelvor.bmp"));
  carrega(LogomarcaParceiro, QStringLiteral("\\bmp\\LogomarcaParceiro.bmp"));
  const QString fundo = CaminhoPrograma(tema + QStringLiteral("fundomercado.jpg"));
  if (QFileInfo::exists(fundo)) {
    QPalette p = PnVenda->palette();
    p.setBrush(QPalette::Window, QBrush(QPixmap(fundo)));
    PnVenda->setPalette(p);
  }
}

bool TCaixaMercado::Executar(TLoginCaixa& Login) { return Executar(Login, SessaoDeAberturaCaixa()); }

bool TCaixaMercado::Executar(TLoginCaixa& Login, const SessaoCaixa& Sessao) {
  if (!Prepara(Login, Sessao)) return false;
  // Registered after Prepara has succeeded, so a till that was refused is not later brought to the
  // front as open.
  aberto() = this;
  SetWindowState(wsMaximized);
  ShowModal();
  return true;
}

bool TCaixaMercado::Prepara(TLoginCaixa& Login) { return Prepara(Login, SessaoDeAberturaCaixa()); }

// Gets the till ready without showing it; on false it must not be shown. The workstation and
// company checks come first, so a refusal there leaves db_ uncreated.
bool TCaixaMercado::Prepara(TLoginCaixa& Login, const SessaoCaixa& Sessao) {
  login_ = &Login;
  // Nothing of the workstation is touched unless this program holds its number.
  if (const AvisoCaixa guarda = GuardaMaquinaCaixa(Sessao); !guarda.Vazio()) {
    MostraAvisoCaixa(guarda);
    return false;
  }
  // A company the workstation may not work for keeps the till closed, first of all.
  if (EmpresaPadraoInvalida(Sessao.Empresa, Sessao.Apelido(), Sessao.Rede, Sessao.Tmp,
                            Sessao.TabelaMaquina(QStringLiteral("tempempresav")))) {
    Login.CaixaFechado = true;
    return false;
  }
  MostraAlerta(QStringLiteral("Aguarde abertura..."));
  // The item table has to exist before montaLista opens it through the data module.
  GaranteTabelaItens(Sessao);
  db_ = std::make_unique<TCaixaDb>(this, Venda, Sessao);
  db_->VendedoresSemEmpresa = true;
  db_->MantemVendedorAoEsvaziar = true;
  InstalaListaProdutos(Estado, Venda, this, *db_);
  // Work rows of a sale stored just before a crash are cleared, never offered again.
  LimpaVendaJaGravada(Sessao, Venda);
  // The first opening of a run keeps what the work tables hold: a sale cut short
  // by a crash comes back with the client and seller of its header row.
  MostraAvisoCaixa(CaixaAtende(Sessao, Estado, Venda, !Login.CaixaFechado, db_->CaixaOperadorVendedor, false));
  if (!AbreLeitorCaixa(Sessao, Estado, DEntrada, leitor_)) {
    MostraAlerta(QString());
    return false;
  }
  montaLista();
  // The quotation capture, unless the configuration switched it off.
  BtDav->setVisible(!Sessao.Config.ConfigLocalAtiva(QStringLiteral("capturarorcamento")));
  (new TCaixaGeralEntradaDinheiro(db_->Sessao(), this))->SaldoInicial();
  db_->SomaCaixa();
  MostraAlerta(QString());
  AvisaVendaRecuperada(*db_);
  // The scale's weight in the place of its picture.
  ImPeso->hide();
  // Opened once: a second Prepara keeps the scale already held.
  if (!balanca_) balanca_ = AbreBalancaCaixa(db_->Sessao(), PnPeso, 0);
  db_->Scroll(&db_->BalcaoMaq);
  MontaTelaMercado();
  // Laid out again at showing, when the window's screen may be another one. The focus has to wait
  // until now, as FocaEntrada does nothing while the field is not visible.
  OnShow = [this](QObject*) {
    MontaTelaMercado();
    FocaEntrada();
  };
  return true;
}

// Reopens the items in the current order and builds the columns afresh, so it is called after
// actions that change the rows. EntraTexto skips it while an item is still being inserted and
// waits for its factory code.
void TCaixaMercado::montaLista() {
  db_->AbreItens(Estado.OrdemItens);
  NextGrid->SetDataSource(&db_->DsBalcao);
  NextGrid->Columns().Clear();
  for (const ColunaMercado& c : ColunasMercado()) {
    // A column is left out when it is marked invisible, names no field, or its field is not in the
    // open table.
    if (!c.Visivel || c.Campo.isEmpty() || !db_->BalcaoMaq.FindField(c.Campo)) continue;
    TColumn* coluna = NextGrid->Columns().Add();
    coluna->SetFieldName(c.Campo);
    coluna->Title.Caption = c.Titulo;
  }
  ajustaColunas();
  NextGrid->SetReadOnly(true);
}

void TCaixaMercado::ajustaColunas() {
  // Each column's share of the tape: its multiple of the field's display width,
  // the whole fitted into the list's width.
  if (!db_ || !db_->BalcaoMaq.Active()) return;
  QList<std::pair<TColumn*, int>> larguras;
  int soma = 0;
  for (TColumn* coluna : NextGrid->ColunasVisiveis()) {
    for (const ColunaMercado& c : ColunasMercado()) {
      if (c.Campo != coluna->FieldName()) continue;
      TField* f = db_->BalcaoMaq.FindField(c.Campo);
      // With Vezes at 8, a display width of 10 gives 80; 2 gives 16, raised to 40; 50 gives 400,
      // cut to 320. A missing field counts as width 1.
      const int largura = std::clamp(c.Vezes * std::max(f ? f->DisplayWidth() : 1, 1), 40, 320);
      larguras.append({coluna, largura});
      soma += largura;
    }
  }
  // Before the layout is done the viewport may be tiny, so at least 300 is assumed; 20 are kept
  // free.
  const int disponivel = std::max(NextGrid->viewport()->width(), 300) - 20;
  // Widths of 80, 320 and 100 add up to 500; in a viewport of 420 there are 400 to share, giving
  // 64, 256 and 80. The product comes before the division because 80 / 500 is 0 in integers. No
  // column falls below 24, so in a narrow list the sum may exceed the room.
  for (const auto& [coluna, largura] : larguras)
    coluna->SetWidth(std::max(24, largura * disponivel / std::max(soma, 1)));
}

void TCaixaMercado::pintaLinha(const QRect& Rect, int DataCol, TColumn* Column, TGridDrawState State) {
  TDataSet* d = NextGrid->DataSet();
  if (!d) return;
  auto t = [d](const char* c) {
    TField* f = d->FindField(QString::fromLatin1(c));
    return f ? f->AsString() : QString();
  };
  // The row number, from 1, comes from the height of the cell being painted; with the two fields
  // it decides colours and style.
  const LinhaMercado l = LinhaDaLista(NextGrid->rowAt(Rect.center().y()) + 1, t("imprimiu"), t("tipo"));
  TCanvas* canvas = NextGrid->Canvas();
  canvas->Brush.Color = (State & gdSelected) ? clYellow : l.Fundo;
  canvas->Font.Color = (State & gdSelected) ? clBlack : l.Letra;
  canvas->Font.Style = l.Estilo;
  NextGrid->DefaultDrawColumnCell(Rect, DataCol, Column, State);
}

void TCaixaMercado::MontaTelaMercado() {
  const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
  const LayoutMercado l = LayoutDaTela(tela ? tela->geometry().width() : 1366);
  LayoutVenda->setStretch(0, l.PercentualDescricao);
  LayoutVenda->setStretch(1, l.PercentualFita);
  QFont f = NextGrid->font();
  f.setPointSize(l.FonteLista);
  NextGrid->setFont(f);
  if (l.FonteDetalhe > 0)
    for (QLabel* lb : {LbQtde, LbPrecoUnitario, LbTotal, LbQtdeItem, LbTotalItem, LbTotalGeral}) {
      QFont fl = lb->font();
      fl.setPointSize(l.FonteDetalhe);
      lb->setFont(fl);
    }
  LbPrecoUnitario->setText(l.TituloPreco);
  LbTotal->setText(l.TituloTotal);
}

void TCaixaMercado::BtMenuClick(QObject*) {
  // Each click swaps the menu panel and the list. isVisibleTo looks at the panel's own state
  // within the form, so the test holds even when the form is not on screen.
  if (Pn1->isVisibleTo(this)) {
    Pn1->hide();
    PnNextGrid->show();
    FocaEntrada();
    return;
  }
  PnNextGrid->hide();
  Pn1->show();
}

void TCaixaMercado::MostraTotal(Currency Total) {
  TotalDisplay->setText(TextoDinheiro(Total));
  NextGrid->viewport()->update();
}

void TCaixaMercado::MostraLinha(const QString& Texto) {
  TZQuery& b = db_->BalcaoMaq;
  // An item being inserted counts although the table is still empty, so the first item of a sale
  // can be shown before it is posted.
  if (Texto.isEmpty() || !b.Active() || (b.IsEmpty() && b.State() != dsInsert)) {
    DisplayItem(QString(), QStringLiteral("Descrição do Produto"), Currency(), 0);
    return;
  }
  const auto num = [&b](const char* c) { return b.FieldByName(QString::fromLatin1(c))->AsFloat(); };
  const auto txt = [&b](const char* c) { return b.FieldByName(QString::fromLatin1(c))->AsString(); };
  // A row whose total is 0 shows a zero price: 2 pieces at 5,00 with total 0 are passed on with
  // price 0.
  DisplayItem(txt("unidade"), txt("descricao"), num("total") == 0 ? Currency() : Currency(num("precovenda")),
              num("qtde"));
}

void TCaixaMercado::DisplayItem(const QString& Unidade, const QString& Descricao, Currency Preco, double Qtde) {
  // The :: reaches the rule of the same name; without it the lookup would stop at this method.
  const DetalheItemMercado d = ::DisplayItem(db_->Sessao().Config, Unidade, Descricao, Preco, Qtde);
  PnProduto->setText(d.Descricao);
  LbQtdeItem->setText(d.Qtde);
  LbTotalItem->setText(d.Preco);
  LbTotalGeral->setText(d.Total);
}

void TCaixaMercado::MostraQuantidade(const QString& Texto) { QtdeDisplay->setText(Texto); }
bool TCaixaMercado::SaldoVisivel() const { return PnSaldo->isVisibleTo(this); }
void TCaixaMercado::MostraSaldo(const QString& Texto) { PnSaldo->setText(Texto); }
// Disabled while an item is posted and enabled at its end: repainted only if it
// stays changed.
void TCaixaMercado::HabilitaPagamento(bool Habilita) { kv::HabilitaSemPintarJa(BtCxPagar, Habilita); }
void TCaixaMercado::FocaEntrada() {
  if (DEntrada->isVisible()) DEntrada->setFocus();
}

// The common end of typing and picking: the kit, product and price lookups write their code into
// DEntrada and call this, so a picked code follows the rules of a typed one.
void TCaixaMercado::EntraTexto() {
  // An item left being inserted waits for its factory code.
  if (EntraTextoCaixa(*db_, Estado, DEntrada, QtdeDisplay)) {
    EdCodigoFabrica->clear();
    CentraPainelCaixa(PnCodigoFabrica, this);
    EdCodigoFabrica->setFocus();
    return;
  }
  mostraNovoItem();
}

void TCaixaMercado::mostraNovoItem() {
  // The tape in its order again (the newest item first), on the newest item.
  montaLista();
  FocaEntrada();
}

void TCaixaMercado::SigaCodigoFabricaClick(QObject*) {
  // An abort is swallowed so that the panel closes and the tape is rebuilt in either case.
  try {
    GravaCodigoFabrica(*db_, Estado, EdCodigoFabrica->text());
  } catch (const EAbort&) {
  }
  PnCodigoFabrica->hide();
  mostraNovoItem();
}

void TCaixaMercado::SaidaClick(QObject*) {
  AbandonaCodigoFabrica(*db_, Estado);
  PnCodigoFabrica->hide();
  FocaEntrada();
}

void TCaixaMercado::DEntradaKeyPress(QObject*, QChar& Key) {
  TeclaEntradaCaixa(
      DEntrada, Venda, Key, [this] { VerClienteClick(this); },
      [this] {
        // The text is entered when a seller was chosen; otherwise the cashier stays in the field.
        if (EscolheVendedorDaEntrada(*db_, DEntrada)) EntraTexto();
        else FocaEntrada();
      },
      [this] { EntraTexto(); });
}

void TCaixaMercado::DEntradaKeyDown(QObject*, int& Key, TShiftState Shift) {
  // While a seller is being chosen in the field, its keys are not till shortcuts.
  if (EntradaEscolhendoVendedor(DEntrada)) return;
  // The cashier till's keys, with Alt+M for the menu panel and Alt+I for the
  // information panel in place of Alt+E.
  TeclasCaixa t;
  // From here on a table of actions is filled, and TeclaCaixa at the end runs the one for the key.
  // F4, F5 and F11 obey the enabled state of their buttons, so the key cannot do what the button
  // refuses.
  t.Sair = [this] { Close(); };
  t.Foca = [this] { FocaEntrada(); };
  t.AltG = [this] { AbreGavetaCaixa(db_->Sessao()); };
  t.AltI = [this] { BtInfoClick(this); };
  t.AltM = [this] { BtMenuClick(this); };
  t.Mais = [this] { ImMicroscopioClick(this); };
  t.Insert = [this] { ImBinoculoClick(this); };
  t.F2 = [this] { EstokClick(this); };
  t.F3 = [this] { VerClienteClick(this); };
  t.F4 = [this] {
    if (BtCxExcluir->isEnabled()) BtCxExcluirClick(this);
  };
  t.F5 = [this] {
    if (BtCxPagar->isEnabled()) ComoPagarClick(this);
  };
  // The keys of buttons on hidden panels act while their buttons are on.
  t.F6 = [this] {
    if (BotaoLigado(BtTroca)) BtTrocaClick(this);
  };
  t.F7 = [this] {
    if (BotaoLigado(BtDav)) BtDavClick(this);
  };
  t.F8 = [this] { VendedorClick(this); };
  t.F9 = [this] {
    if (BotaoLigado(BtPreVenda)) BtPreVendaClick(this);
  };
  t.F10 = [this] {
    if (BotaoLigado(BtCxDesconto)) BtCxDescontoClick(this);
  };
  t.F11 = [this] {
    if (BtCxUtil->isEnabled()) BtCxUtilClick(this);
  };
  TeclaCaixa(Key, Shift, t);
}

// Deletes the item, then settles what depends on the list. An emptied sale loses its capture mark,
// except while a capture is being copied, when an empty list does not mean that the document was
// given up.
void TCaixaMercado::BtCxExcluirClick(QObject*) {
  ExcluiItemTela(*db_, Estado);
  // The till emptied of a captured document's items: no document is captured.
  if ((!db_->BalcaoMaq.Active() || db_->BalcaoMaq.IsEmpty()) && !db_->CopiandoCaptura)
    mostraCaptura(CapturaVenda::Nenhuma, QString());
  db_->SomaCaixa();
  FocaEntrada();
}

void TCaixaMercado::ExcluiItemAtual() { BtCxExcluirClick(this); }

// Handed to ComoPagar as a callback. The sale's data is cleared first, so the tape, the total and
// the current row are rebuilt on the emptied sale.
void TCaixaMercado::limpa() {
  LimparDados(db_->Sessao(), Estado, Venda, db_->CaixaOperadorVendedor);
  // The paid sale's captured document goes with it.
  mostraCaptura(CapturaVenda::Nenhuma, QString());
  montaLista();
  db_->SomaCaixa();
  db_->Scroll(&db_->BalcaoMaq);
}

void TCaixaMercado::ComoPagarClick(QObject*) {
  try {
    ArgumentosPagamento a = ArgumentosPagamentoCaixa(*db_, Estado, PnNumeroVenda->text(),
                                                     PnNumeroVenda->isVisibleTo(this), false);
    const ResultadoComoPagar r =
        ComoPagar(Venda, a, [this] { limpa(); },
                  OpcoesPagamentoMercado([this](const QString& Empresa, const QString& Numero) {
                    AbreNFCeVenda(Numero, Empresa, QStringLiteral("venda"), false, this);
                  }));
    // A sale that ended without its NFC-e says so in the status line, once.
    if (r == ResultadoComoPagar::Pago)
      MostraAvisoVendaSemNfce(AvisoVendaSemNfce(db_->Sessao(), Venda.NumeroUltimaVenda),
                              [this](const QString& t) { MostraLinha(t); });
  } catch (const EAbort&) {
  }
  FocaEntrada();
}

void TCaixaMercado::VendedorClick(QObject*) {
  EscolheVendedorTela(*db_);
  FocaEntrada();
}

void TCaixaMercado::VerClienteClick(QObject*) {
  // The customer account centre: the client chosen there goes on the sale; an
  // empty choice (Esc, a refused release) leaves the sale as it was.
  if (const auto saldo = EscolheClienteCaixa(*db_, Estado, this)) {
    // A choice with an empty balance text hides the panel; no result at all leaves it as it was.
    PnSaldo->setText(*saldo);
    PnSaldo->setVisible(!saldo->isEmpty());
  }
  FocaEntrada();
}

void TCaixaMercado::EstokClick(QObject*) {
  const QString codigo = EscolheProdutoCaixa(Venda, db_->Sessao());
  if (codigo.isEmpty()) {
    FocaEntrada();
    return;
  }
  DEntrada->setText(codigo);
  EntraTexto();
}

void TCaixaMercado::ImMicroscopioClick(QObject*) {
  if (!AbreEstoqueDoCaixa(db_->Sessao(), this)) FocaEntrada();
}

void TCaixaMercado::ImBinoculoClick(QObject*) {
  const QString codigo = ConsultaPrecoCaixa(db_->Sessao(), this, Venda.Cliente);
  if (codigo.isEmpty()) {
    FocaEntrada();
    return;
  }
  DEntrada->setText(codigo);
  EntraTexto();
}

void TCaixaMercado::BtInfoClick(QObject*) {
  InformacoesCaixa(*db_, Estado);
  FocaEntrada();
}

void TCaixaMercado::BtCxDescontoClick(QObject*) {
  DescontoCaixa(*db_, QtdeDisplay->text(), Estado.ColunaPrecoAtual, [this] { VerClienteClick(this); }, [this] { VendedorClick(this); });
  // The discount may have changed the sale, so the total and the painted rows are refreshed.
  db_->SomaCaixa();
  NextGrid->viewport()->update();
  FocaEntrada();
}

void TCaixaMercado::BtTrocaClick(QObject*) {
  // No refusal for the CF-e SAT on this screen.
  db_->AcompanhaTotal([this] { TrocaCaixa(db_->Sessao(), Estado, Venda, false, this); });
  reabreItens();
  FocaEntrada();
}

void TCaixaMercado::BtDavClick(QObject*) {
  const bool capturou = CapturaOrcamentoCaixa(db_->Sessao(), Venda, Estado, this);
  if (capturou) mostraCaptura(CapturaVenda::Orcamento, Venda.NumeroCapturado);
  reabreItens();
  // The balance comes last because it is the client's credit less the sale, and reabreItens has
  // just made the sale's total.
  if (capturou) mostraSaldoAposCaptura();
  FocaEntrada();
}

void TCaixaMercado::BtPreVendaClick(QObject*) {
  const bool capturou = CapturaNotaBalcaoCaixa(*db_, Estado, itensNaTela(), this);
  if (capturou) mostraCaptura(CapturaVenda::NotaBalcao, Venda.NumeroCapturado);
  reabreItens();
  if (capturou) mostraSaldoAposCaptura();
  FocaEntrada();
}

void TCaixaMercado::mostraSaldoAposCaptura() {
  // An abort here costs just the balance display; the capture already made stays.
  try {
    MostraSaldoAposCapturaTela(*db_, Estado, PnSaldo);
  } catch (const EAbort&) {
  }
}

bool TCaixaMercado::itensNaTela() const { return db_->BalcaoMaq.Active() && !db_->BalcaoMaq.IsEmpty(); }

void TCaixaMercado::reabreItens() {
  montaLista();
  db_->SomaCaixa();
  db_->Scroll(&db_->BalcaoMaq);
}

// Keeps the capture mark, the number and its panel in step. The panel is more than display:
// ComoPagarClick passes its text and visibility to the payment, so they must not be changed
// elsewhere on their own.
void TCaixaMercado::mostraCaptura(CapturaVenda Tipo, const QString& Numero) {
  Estado.Captura = Tipo;
  PnNumeroVenda->setText(Numero);
  PnNumeroVenda->setVisible(!Numero.isEmpty());
}

void TCaixaMercado::BtCxUtilClick(QObject*) {
  // Starts false, so an abort in the menu counts as no reversal; the tape and total are made again
  // either way.
  bool estornou = false;
  try {
    estornou = AbreUtilitariosCaixa(this, db_.get());
  } catch (const EAbort&) {
  }
  montaLista();
  db_->SomaCaixa();
  // A reversed sale brought its client into the sale: his credit, less the sale.
  if (estornou) mostraSaldoAposCaptura();
  FocaEntrada();
}

void TCaixaMercado::FormCloseQuery(QObject*, bool& CanClose) {
  CanClose = PodeFecharCaixa(*db_, Estado);
  if (!CanClose) {
    FocaEntrada();
    return;
  }
  // The reader is dropped as soon as the closing is accepted, not later in the destructor, so no
  // reading reaches a till that is going away.
  leitor_.reset();
  // Set just on an accepted closing; a later Prepara hands the negated flag to CaixaAtende.
  if (login_) login_->CaixaFechado = true;
}

void AbreCaixaMercado(TLoginCaixa& Login) {
  // No session is made for a till already open.
  if (!trazAberto()) AbreCaixaMercado(Login, SessaoDeAberturaCaixa());
}

void AbreCaixaMercado(TLoginCaixa& Login, const SessaoCaixa& Sessao) {
  if (trazAberto()) return;
  // On the stack: Executar blocks while the till is open, and leaving the scope runs the
  // destructor and clears aberto().
  TCaixaMercado caixa;
  caixa.Executar(Login, Sessao);
}
