/*
 * Connects the till's screen to its data module and to the sale rules, which are free functions
 * working on db_, Estado and Venda. Prepara must succeed before the screen is used: it runs the
 * opening checks, creates db_, opens the reader and builds the grid, and Executar then shows the
 * window. A code, typed or chosen in another window, goes through EntraTexto, while keys and
 * buttons share the same click handlers. Most handlers end by giving the focus back to the entry
 * field, which keeps the till ready for the next code. Closing goes through FormCloseQuery, which
 * records in the login that the till was closed.
 */
#include "pos/gui/CxCaixa.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Venda.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/Dinheiro.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/gui/Calculo.h"
#include "common/gui/F3Sql.h"
#include "common/gui/GrTeclado.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/UntFuncoesGenericas_Maquina.h"
#include "fiscal/gui/CxGeralNotaFiscal.h"
#include "fiscal/gui/NFCeMenuGeral.h"
#include "fiscal/nfce/NFCeAvisoEnvio.h"
#include "fiscal/nfce/NFCeReenvio.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvLeitorSerial.h"
#include "platform/KvSysUtils.h"
#include "platform/KvTeclas.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvTextoInteiro.h"
#include "pos/CxCaixaPagamento.h"
#include "pos/CxGeralPagamentoLancamento.h"
#include "pos/gui/ConfProd.h"
#include "pos/gui/CxAlterarPreco.h"
#include "pos/gui/CxBusca.h"
#include "pos/gui/CxGeralDesconto.h"
#include "pos/gui/GrInfo.h"
#include "pos/gui/ProdCx.h"
#include "pos/gui/CxGeralEntradaDinheiroCaixa.h"
#include "pos/gui/CxGeralUtilitario.h"
#include "pos/gui/CxTelaCaixa.h"
#include "pos/EntradasFarmaciaOtica.h"
#include "products/gui/EstCad.h"
#include "stock/UntFuncoesEstoque.h"

namespace {

// Swallows Alt+F4 in the whole program while a till with TEF is open.
class FiltroAltF4 : public QObject {
public:
  // Installed on the application, so it sees the events of every object; returning true stops the
  // event there. Alt+F4 can arrive as a key press or as a close request sent to a window, hence
  // the two tests. The second goes by the Alt key alone: any close reaching a widget while Alt is
  // held is swallowed.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_F4 && (k->modifiers() & Qt::AltModifier)) return true;
    }
    if (e->type() == QEvent::Close && o->isWidgetType() && (QApplication::keyboardModifiers() & Qt::AltModifier))
      return true;
    return false;
  }
};

}  // namespace

// Wires the controls and nothing more: db_ is still null here and is created by Prepara. Handlers
// that can run before that, such as those for entering and leaving the grid, test it first.
TBalcao::TBalcao(QWidget* owner) : TForm(owner, QStringLiteral("Balcao")) {
  setupUi(this);
  PreparaTelaCaixa(this, Estado, Venda);
  BtCxDesconto->OnClick = [this](QObject* s) { BtCxDescontoClick(s); };
  BtInfo->OnClick = [this](QObject*) {
    InformacoesCaixa(*db_, Estado);
    FocaEntrada();
  };
  kv::Eventos(DbgVenda)->OnDblClick = [this](QObject* s) { DbgVendaDblClick(s); };
  // The data module is passed as a function and not as a pointer, because it does not exist yet;
  // the function reads db_ each time it is asked.
  LigaEntradaCaixa(
      DEntrada, [this](QChar& k) { DEntradaKeyPress(DEntrada, k); },
      [this](int& k, TShiftState sh) { DEntradaKeyDown(DEntrada, k, sh); }, [this] { return db_.get(); });
  kv::Eventos(DbgVenda)->OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { DEntradaKeyDown(s, k, sh); };
  kv::Eventos(DbgVenda)->OnEnter = [this](QObject* s) { DbgVendaEnter(s); };
  kv::Eventos(DbgVenda)->OnExit = [this](QObject* s) { DbgVendaExit(s); };
  kv::Eventos(DbgVenda)->OnKeyPress = [this](QObject* s, QChar& k) { DbgVendaKeyPress(s, k); };
  BtCxExcluir->OnClick = [this](QObject* s) { BtCxExcluirClick(s); };
  BtCxPagar->OnClick = [this](QObject* s) { ComoPagarClick(s); };
  BtVendedor->OnClick = [this](QObject* s) { VendedorClick(s); };
  BtCliente->OnClick = [this](QObject* s) { VerClienteClick(s); };
  BtCxSaida->OnClick = [this](QObject* s) { BtCxSaidaClick(s); };
  BtCxUtil->OnClick = [this](QObject* s) { BtCxUtilClick(s); };
  BtNfce->OnClick = [this](QObject* s) { BtNfceClick(s); };
  // The pharmacy and optical modules' entry points.
  BtFarmaConsulta->OnClick = [](QObject*) { ExecutaOperacaoFarmacia(QStringLiteral("CANCELAR")); };
  BtMedicao->OnClick = [](QObject*) {
    if (EntradasDeFarmaciaOtica().Otica) EntradasDeFarmaciaOtica().Otica();
  };
  BtImportarPreco->OnClick = [this](QObject*) {
    if (EntradasDeFarmaciaOtica().ImportacaoFarmacia) EntradasDeFarmaciaOtica().ImportacaoFarmacia(this);
  };
  kv::Eventos(PnNfcePendente)->OnClick = [this](QObject* s) { PnNfcePendenteClick(s); };
  // Whenever a send of NFC-e ends (the background re-send, the contingency send
  // of the NFC-e screen or of the menu, from whatever window), the notes it
  // authorised leave the count at once.
  connect(&nfcetela::AvisoEnvioNFCe::Instancia(), &nfcetela::AvisoEnvioNFCe::FimDoEnvio, this,
          kv::protegido([this](const QString&) {
            // The send may end in another window before this till has a data module, and the count
            // needs its session.
            if (db_) mostraNfcePendente();
          }));
  BtCalculadora->OnClick = [](QObject*) { AbreCalculadora(QStringLiteral("N")); };
  BtGrade->OnClick = [this](QObject* s) { BtGradeClick(s); };
  // With the default drawing off, each cell is painted by DbgVendaDrawColumnCell, which sets the
  // colours and then has to ask for the default cell itself.
  DbgVenda->DefaultDrawing = false;
  DbgVenda->OnDrawColumnCell = [this](QObject*, const QRect& r, int c, TColumn* col, TGridDrawState st) {
    DbgVendaDrawColumnCell(r, c, col, st);
  };
  BtNumeroSerie->OnClick = [this](QObject* s) { BtSerieClick(s); };
  kv::Eventos(QtdeDisplay)->OnClick = [this](QObject* s) { QtdeDisplayClick(s); };
  kv::Eventos(LbQtde)->OnClick = [this](QObject* s) { QtdeDisplayClick(s); };
  // The search pictures and their keys: Insert, F2 and plus.
  kv::Eventos(ImBinoculo)->OnClick = [this](QObject* s) { ImBinoculoClick(s); };
  kv::Eventos(ImLuneta)->OnClick = [this](QObject* s) { EstokClick(s); };
  BtCxProduto->OnClick = [this](QObject* s) { EstokClick(s); };
  // The kit picked is entered as if its code were typed, its number of kits as the quantity.
  BtKit->OnClick = [this](QObject*) { entraEscolhido(EscolheKitCaixa(Venda, db_->Sessao())); };
  BtKit->setEnabled(true);
  kv::Eventos(ImMicroscopio)->OnClick = [this](QObject* s) { ImMicroscopioClick(s); };
  kv::Eventos(EdCodigoFabrica)->OnKeyPress = [this](QObject* s, QChar& k) { EdCodigoFabricaKeyPress(s, k); };
  kv::Eventos(EdCodigoFabrica)->OnKeyUp = [](QObject*, int&, TShiftState) { kv::ReiniciaOcioso(); };
  SigaCodigoFabrica->OnClick = [this](QObject* s) { SigaCodigoFabricaClick(s); };
  SaidaCodigoFabrica->OnClick = [this](QObject* s) { SaidaClick(s); };
  kv::Eventos(CodigoSerial)->OnKeyPress = [this](QObject* s, QChar& k) { CodigoSerialKeyPress(s, k); };
  SigaSerial->OnClick = [this](QObject* s) { SigaSerialClick(s); };
  SerieExcluir->OnClick = [this](QObject* s) { SerieExcluirClick(s); };
  SerieSair->OnClick = [this](QObject* s) { SerieSairClick(s); };
  OnCloseQuery = [this](QObject* s, bool& c) { FormCloseQuery(s, c); };
  ligaCapturas();
  // The till's buttons take no focus: a click leaves the item grid where the
  // cashier put its cursor, and the button acts on that item. A cell still
  // being typed in is handed to its field first, as leaving it would.
  for (QWidget* fileira : {PnBotaoBasico, PnBotaoApoio, PnBotaoEspecial})
    for (TButton* b : fileira->findChildren<TButton*>())
      connect(b, &QAbstractButton::pressed, this, [this] { DbgVenda->EntregaEdicao(); });
  AjustaResolucao(this);
  kv::MantemInteiro(TotalDisplay);  // the total whole, however large
  // The item's line never widens its panel: a long one is cut with "…" and
  // shown whole in its tooltip.
  kv::MantemInteiro(PnProduto);
}

TBalcao::~TBalcao() {
  // The optician's till hands the program back to the optician's system.
  if (db_ && db_->Sessao().Modulo == u"OTICA") DefineSistemaEmExecucao(QStringLiteral("Virir"));
  // The module is read from the session above, so db_ must still be alive at that point. The
  // reader goes first and the data module after it, and the filter is taken off the application
  // before its owner releases it.
  leitor_.reset();
  if (filtroAltF4_) qApp->removeEventFilter(filtroAltF4_.get());
  db_.reset();
  ApagaSobrasTefCaixa();
}

bool TBalcao::Executar(TLoginCaixa& Login) { return Executar(Login, SessaoDeAberturaCaixa()); }

// Answers false when the till was kept closed and no window appeared. True means that the window
// was shown and has since been closed, whether or not anything was sold.
bool TBalcao::Executar(TLoginCaixa& Login, const SessaoCaixa& Sessao) {
  if (!Prepara(Login, Sessao)) return false;
  SetWindowState(wsMaximized);
  ShowModal();
  return true;
}

bool TBalcao::Prepara(TLoginCaixa& Login) { return Prepara(Login, SessaoDeAberturaCaixa()); }

// Opens the till step by step, the refusals first: the workstation number, then the company, then
// the reader. A false answer means that the window must not be shown. Login is kept by address and
// written to on closing, so it has to outlive this window.
bool TBalcao::Prepara(TLoginCaixa& Login, const SessaoCaixa& Sessao) {
  login_ = &Login;
  // Nothing of the workstation is touched unless this program holds its number.
  if (const AvisoCaixa guarda = GuardaMaquinaCaixa(Sessao); !guarda.Vazio()) {
    MostraAvisoCaixa(guarda);
    return false;
  }
  // A company the workstation may not work for (missing, inactive, not the
  // user's) keeps the till closed, before anything of a sale is touched.
  if (EmpresaPadraoInvalida(Sessao.Empresa, Sessao.Apelido(), Sessao.Rede, Sessao.Tmp,
                            Sessao.TabelaMaquina(QStringLiteral("tempempresav")))) {
    Login.CaixaFechado = true;
    return false;
  }
  // Stays on the screen during the opening; both returns below it clear it with an empty text, and
  // a new early return must do the same.
  MostraAlerta(QStringLiteral("Aguarde abertura..."));
  GaranteTabelaItens(Sessao);
  db_ = std::make_unique<TCaixaDb>(this, Venda, Sessao);
  InstalaListaProdutos(Estado, Venda, this, *db_);
  // Only a till with a TEF type in its configuration blocks Alt+F4; without one the filter is
  // never created and the destructor skips it.
  if (!Sessao.Config.TipoTef.isEmpty()) {
    filtroAltF4_ = std::make_unique<FiltroAltF4>();
    qApp->installEventFilter(filtroAltF4_.get());
  }
  // Work rows of a sale stored just before a crash are cleared, never offered again.
  LimpaVendaJaGravada(Sessao, Venda);
  // The first opening of a run (or after a login) keeps the sale the work tables
  // hold: a sale cut short by a crash is offered again.
  const bool aposLogin = !Login.CaixaFechado;
  MostraAvisoCaixa(CaixaAtende(Sessao, Estado, Venda, aposLogin, db_->CaixaOperadorVendedor));
  // A reader whose port is missing or busy keeps the till closed.
  if (!abreLeitor()) {
    MostraAlerta(QString());
    return false;
  }
  montaGrade();
  montaBotoesEspeciais();
  // A till worked by keys alone hides the mouse pointer over its screen.
  if (db_->Sessao().Config.ConfigLocalAtiva(QStringLiteral("MouseVisivel"))) unsetCursor();
  else setCursor(Qt::BlankCursor);
  mostraNfcePendente();
  carregaFiguras();
  // The opening balance of the operator's first opening of the day.
  (new TCaixaGeralEntradaDinheiro(db_->Sessao(), this))->SaldoInicial();
  db_->SomaCaixa();
  MostraAlerta(QString());
  AvisaVendaRecuperada(*db_);
  // The grid is built again on showing, because its column widths come from the width of
  // PnProdutos, which changes once the window is maximised.
  OnShow = [this](QObject*) {
    montaGrade();
    // The current line's picture, or a random background.
    if (db_->ExisteFiguraGrupo) {
      db_->MostraFigura();
    } else {
      FiguraCaixa fundo;
      fundo.Mostra = FiguraCaixa::Fundo;
      MostraFigura(fundo);
    }
    FocaEntrada();
  };
  return true;
}

bool TBalcao::abreLeitor() { return AbreLeitorCaixa(db_->Sessao(), Estado, DEntrada, leitor_); }

// Shows and enables the buttons from three sources: the special set for the active system and
// module, the support set for the module and the fiscal document, and the workstation's local
// settings.
void TBalcao::montaBotoesEspeciais() {
  const BotoesEspeciais b = BotoesEspeciaisCaixa(*db_, db_->Sessao().SistemaAtivo, db_->Sessao().Modulo);
  BtCalculadora->setVisible(db_->CalculadoraVisivel);
  BtCapturarOp->setVisible(b.CapturarOp);
  BtMedicao->setVisible(b.Medicao);
  BtMedicao->setEnabled(b.Medicao);
  BtCapturarOrdemServico->setVisible(b.CapturarOrdemServico);
  BtFarmaConsulta->setVisible(b.FarmaConsulta);
  BtFarmaConsulta->setEnabled(b.FarmaConsulta);
  BtImportarPreco->setVisible(b.ImportarPreco);
  BtImportarPreco->setEnabled(b.ImportarPreco);
  BtNumeroSerie->setVisible(b.NumeroSerie);
  BtNumeroSerie->setEnabled(b.NumeroSerie);
  BtGrade->setVisible(b.Grade);
  BtGrade->setEnabled(b.Grade);
  // The calculator has its own setting beside the special set, so the panel stays up for it even
  // when b has no button to show.
  PnBotaoEspecial->setVisible(db_->CalculadoraVisivel || b.Algum());
  const ConfiguracaoCaixa& cfg = db_->Sessao().Config;
  const BotoesApoio a = BotoesApoioCaixa(db_->Sessao().Modulo, cfg.modelodocfiscalcx, cfg.emitirnfcefinalvenda,
                                         cfg.ConfigLocalAtiva(QStringLiteral("capturarorcamento")));
  BtNfce->setVisible(a.Nfce);
  BtCxHelp->setVisible(a.Ajuda);
  BtCapturarOrcamento->setVisible(a.CapturarOrcamento);
  BtCapturarOrcamento->setEnabled(a.CapturarOrcamentoHabilitado);
  BtCapturarPrePedido->setVisible(cfg.ConfigLocalAtiva(QStringLiteral("CapturarPrePedidoVisivel")));
}

// Dresses the screen with the theme's pictures and colours. Each picture is optional: a missing
// file leaves the control as the form designed it.
void TBalcao::carregaFiguras() {
  // Each button's picture of the theme, when the theme has it.
  const AparenciaCaixa& aparencia = db_->Sessao().Aparencia;
  const QString tema = QStringLiteral("\\btn\\") + aparencia.ChaveModulo + QStringLiteral("\\");
  // Tries the names in order and takes the first file that exists. For CxPagar that is
  // CxPagar1.bmp, CxPagar1.png, CxPagar1.jpg, and then CxPagar.bmp, .png and .jpg; a numbered .jpg
  // therefore wins over a plain .bmp. With none of them the null picture tells the loop to skip
  // the control.
  const auto figura = [](const QString& Base) {
    for (const char* ext : {"1.bmp", "1.png", "1.jpg", ".bmp", ".png", ".jpg"}) {
      const QString arquivo = CaminhoPrograma(Base + QString::fromLatin1(ext));
      if (QFileInfo::exists(arquivo)) return QPixmap(arquivo);
    }
    return QPixmap();
  };
  const std::pair<QWidget*, const char*> botoes[] = {{ImBinoculo, "MicroBinoculo"},
                                                     {ImLuneta, "MicroLuneta"},
                                                     {ImMicroscopio, "MicroMicroscopio"},
                                                     {BtCxProduto, "CxProduto"},
                                                     {BtCliente, "CxCliente"},
                                                     {BtCxExcluir, "CxExcluir"},
                                                     {BtCxPagar, "CxPagar"},
                                                     {BtVendedor, "CxVendedor"},
                                                     {BtCxDesconto, "CxDesconto"},
                                                     {BtCxSaida, "CxSaida"},
                                                     {BtCxUtil, "CxUtil"},
                                                     {BtKit, "CxKit"},
                                                     {BtTroca, "CxTroca"},
                                                     {BtCapturarOrcamento, "CxCapturarOr"},
                                                     {BtCapturarBalcao, "CxCapturarBalcao"},
                                                     {BtInfo, "CxInfo"},
                                                     {BtCxHelp, "CxHelp"},
                                                     {BtNfce, "nfce"},
                                                     {BtCalculadora, "CxCalculo"},
                                                     {BtNumeroSerie, "CxSerial"},
                                                     {BtGrade, "CxGrade"},
                                                     {BtCapturarOrdemServico, "CxCapturarOs"},
                                                     {BtMedicao, "CxMedicao"}};
  for (const auto& [controle, nome] : botoes) {
    const QPixmap p = figura(tema + QString::fromLatin1(nome));
    if (p.isNull()) continue;
    // The table mixes buttons and labels: a button takes the picture as an icon at its full size,
    // a label as its pixmap.
    if (auto* b = qobject_cast<QAbstractButton*>(controle)) {
      b->setIcon(QIcon(p));
      b->setIconSize(p.size());
    } else if (auto* l = qobject_cast<QLabel*>(controle)) {
      l->setPixmap(p);
    }
  }
  for (const auto& [controle, arquivo] :
       {std::pair{LogomarcaKelvor, "\\bmp\\logokelvor.bmp"}, {LogomarcaParceiro, "\\bmp\\LogomarcaParceiro.bmp"}}) {
    const QString caminho = CaminhoPrograma(QString::fromLatin1(arquivo));
    if (QFileInfo::exists(caminho)) controle->setPixmap(QPixmap(caminho));
  }
  if (!aparencia.LogoEmpresa.isNull())
    ImLogoCliente->setPixmap(QPixmap::fromImage(aparencia.LogoEmpresa)
                                 .scaled(PnLogoCliente->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  // The theme's background behind the whole screen.
  const QString fundo = CaminhoPrograma(tema + QStringLiteral("fundo.jpg"));
  if (QFileInfo::exists(fundo)) {
    QPalette p = PnVenda->palette();
    p.setBrush(QPalette::Window, QBrush(QPixmap(fundo)));
    PnVenda->setPalette(p);
  }
  // The theme colour of the grid's edges and the entry's labels.
  const QColor tema2 = kv::CorQt(CorTemaCaixa(db_->Sessao().SistemaAtivo, aparencia.Cor));
  for (QWidget* w : {static_cast<QWidget*>(PnDbgVendaLeft), static_cast<QWidget*>(PnDbgVendaTop),
                     static_cast<QWidget*>(LbCodigo), static_cast<QWidget*>(LbQtde)}) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, tema2);
    p.setColor(QPalette::WindowText, kv::CorQt(aparencia.CorFonte));
    w->setPalette(p);
  }
}

// Gathers the item's marks from the data set, lets CelulaItem choose the colours and style, and
// puts them on the canvas before the default drawing uses them. Without a data set nothing is
// painted.
void TBalcao::DbgVendaDrawColumnCell(const QRect& Rect, int DataCol, TColumn* Column, TGridDrawState State) {
  TDataSet* d = DbgVenda->DataSet();
  if (!d) return;
  // The names as constant strings: each cell painted reads three to five
  // fields, and a name built from its letters made and freed a string each time.
  auto t = [d](const QString& c) {
    // A field absent from the data set reads as empty text, so a missing column does not stop the
    // painting.
    TField* f = d->FindField(c);
    return f ? f->AsString() : QString();
  };
  ItemDaGrade item;
  // rowAt counts from 0 and the rule gets a line counted from 1: the second row on the screen
  // gives 1 + 1 = 2.
  item.Linha = DbgVenda->rowAt(Rect.center().y()) + 1;
  item.Imprimiu = t(QStringLiteral("imprimiu"));
  item.TipoProduto = t(QStringLiteral("tipoproduto"));
  item.Tipo = t(QStringLiteral("tipo"));
  item.Selecionada = (State & gdSelected) != 0;
  const SessaoCaixa& S = db_->Sessao();
  const CelulaItemCaixa c = CelulaItem(item, S.Modulo, CorTemaCaixa(S.SistemaAtivo, S.Aparencia.Cor));
  TCanvas* canvas = DbgVenda->Canvas();
  canvas->Brush.Color = c.Fundo;
  canvas->Font.Color = c.Letra;
  canvas->Font.Style = c.Estilo;
  // An item of another company: its number black on white.
  if (Column && Column->FieldName() == u"recno" &&
      ItemDeOutraEmpresa(t(QStringLiteral("empresa")), t(QStringLiteral("empresabaixa")), S.Empresa)) {
    // Comes after the general colours because it replaces them for this one cell. The number turns
    // red instead of black when imprimiu is "E".
    canvas->Brush.Color = clWhite;
    canvas->Font.Color = item.Imprimiu == u"E" ? clRed : clBlack;
  }
  DbgVenda->DefaultDrawColumnCell(Rect, DataCol, Column, State);
}

// Shows a picture in place of the logo, fitted into the panel without distortion. A null picture,
// such as one from data that could not be read, empties the area instead of leaving the previous
// item's picture.
void TBalcao::mostraImagem(const QImage& Imagem) {
  ImLogo->hide();
  ImFigura->show();
  if (Imagem.isNull()) {
    ImFigura->clear();
    return;
  }
  // Leaves 12 pixels off each dimension: a panel of 412 by 312 gives 400 by 300, where a picture
  // of 800 by 400 becomes 400 by 200. A panel with no size yet uses 400 by 300 outright.
  const QSize area = PnFigura->size().isEmpty() ? QSize(400, 300) : PnFigura->size() - QSize(12, 12);
  ImFigura->setPixmap(QPixmap::fromImage(Imagem).scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TBalcao::MostraFigura(const FiguraCaixa& Figura) {
  switch (Figura.Mostra) {
    case FiguraCaixa::Guardada:
      mostraImagem(QImage::fromData(Figura.Dados));
      break;
    case FiguraCaixa::DoArquivo: {
      // The path is tried as it stands first and is passed through CaminhoPrograma if no such file
      // exists.
      const QString arquivo = QFileInfo::exists(Figura.Arquivo) ? Figura.Arquivo : CaminhoPrograma(Figura.Arquivo);
      mostraImagem(QImage(arquivo));
      break;
    }
    case FiguraCaixa::Oculta:
      ImFigura->clear();
      break;
    case FiguraCaixa::Fundo:
      ImLogo->hide();
      ImFigura->show();
      // The flag is kept apart from the list, so a search that found no background is not repeated
      // each time a background is asked for.
      if (!fundosProcurados_) {
        fundos_ = ArquivosDeFundo();
        fundosProcurados_ = true;
      }
      FundoAleatorio(ImFigura, fundos_);
      break;
    case FiguraCaixa::Logo:
      mostraImagem(db_->Sessao().Aparencia.LogoSistema);
      break;
  }
}

// Opens the items in the order held by Estado and rebuilds the columns from nothing, so it can be
// called again after a payment or the utilities. The data set must be opened before the loop,
// since the titles are the labels of its fields.
void TBalcao::montaGrade() {
  db_->AbreItens(Estado.OrdemItens);
  DbgVenda->SetDataSource(&db_->DsBalcao);
  DbgVenda->Columns().Clear();
  for (const ColunaGradeItens& c : TCaixaDb::ColunasGrade(PnProdutos->width())) {
    TColumn* coluna = DbgVenda->Columns().Add();
    coluna->SetFieldName(c.Campo);
    coluna->SetWidth(c.Largura);
    if (TField* f = db_->BalcaoMaq.FindField(c.Campo)) coluna->Title.Caption = f->DisplayLabel();
  }
  DbgVenda->SetReadOnly(false);
}

// Entering the grid puts the cursor on the sale price column, wherever the layout has placed it.
// If that column is not visible, the selected column stays as it was.
void TBalcao::DbgVendaEnter(QObject*) {
  if (!db_) return;
  db_->GuardaInclusao(true);
  const QList<TColumn*> colunas = DbgVenda->ColunasVisiveis();
  for (int i = 0; i < colunas.size(); ++i)
    if (colunas[i]->FieldName() == u"precovenda") DbgVenda->SetSelectedIndex(i);
}

void TBalcao::DbgVendaExit(QObject*) {
  if (db_) db_->SaiGrade();
}

// Enter confirms the row and moves one column to the right; from the last one it returns to the
// entry field. With five visible columns, index 3 goes to 4, and index 4 goes to the entry. Other
// keys are passed to TeclaGradeItens with the name of the field under the cursor.
void TBalcao::DbgVendaKeyPress(QObject*, QChar& Key) {
  kv::ReiniciaOcioso();
  if (!db_) return;
  if (Key == QChar(13)) {
    Key = QChar();
    db_->ConfirmaLinhaGrade();
    if (DbgVenda->SelectedIndex() >= DbgVenda->ColunasVisiveis().size() - 1) FocaEntrada();
    else DbgVenda->SetSelectedIndex(DbgVenda->SelectedIndex() + 1);
    return;
  }
  if (TField* f = DbgVenda->SelectedField()) TeclaGradeItens(f->FieldName(), Key);
}

void TBalcao::MostraTotal(Currency Total) {
  TotalDisplay->setText(TextoDinheiro(Total));
}
// An empty text stands for no item and shows the free-till message, so the line is never blank.
void TBalcao::MostraLinha(const QString& Texto) {
  PnProduto->setText(Texto.isEmpty() ? QStringLiteral("  Caixa Livre") : Texto);
}
void TBalcao::MostraQuantidade(const QString& Texto) { QtdeDisplay->setText(Texto); }
// Asks whether the panel itself is hidden, leaving aside whether the till is on the screen;
// isVisible would answer false before the window is shown.
bool TBalcao::SaldoVisivel() const { return PnSaldo->isVisibleTo(this); }
void TBalcao::MostraSaldo(const QString& Texto) { PnSaldo->setText(Texto); }
// Disabled while an item is posted and enabled at its end: repainted only if it
// stays changed.
void TBalcao::HabilitaPagamento(bool Habilita) { kv::HabilitaSemPintarJa(BtCxPagar, Habilita); }
void TBalcao::FocaEntrada() { DEntrada->setFocus(); }

// The single path for a code, whether typed, read or chosen in another window. When the rule
// answers true the focus goes to the factory code panel instead of the entry, because the item is
// not finished until that panel is confirmed or left.
void TBalcao::EntraTexto() {
  // An item left being inserted waits for its factory code.
  if (EntraTextoCaixa(*db_, Estado, DEntrada, QtdeDisplay)) {
    MostraCodigoFabrica();
    return;
  }
  FocaEntrada();
}

void TBalcao::centraPainel(QWidget* Painel) { CentraPainelCaixa(Painel, this); }

// Hides both panels, whichever was open, so each way out of either one can end here.
void TBalcao::fechaPaineis() {
  PnSerie->hide();
  PnCodigoFabrica->hide();
  FocaEntrada();
}

// Opens the number pad 45 pixels below the top of the display and 50 to the left of it: a display
// at x 300, y 100 puts it at x 250, y 145. Leaving the pad without an answer changes nothing.
void TBalcao::QtdeDisplayClick(QObject*) {
  const QPoint p = QtdeDisplay->mapTo(this, QPoint(0, 0));
  if (!AbreTeclado(QtdeDisplay, p.y() + 45, p.x() - 50, QStringLiteral("N"), QStringLiteral("S"))) return;
  const QtdeDoTecladoCaixa q = LeQtdeDoTecladoCaixa(db_->Sessao().Apelido(), QtdeDisplay->text());
  if (!q.Recusa.isEmpty())
    MostraMensagem(q.Recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  // Runs after a refusal too, so the value to fall back on is the one LeQtdeDoTecladoCaixa
  // returns. The display is then written from the stored number, at most three decimals and no
  // trailing zeros: 2.500 typed shows as 2.5.
  Venda.QtdeMultiplicar = q.Valor;
  QtdeDisplay->setText(FormatFloat(QStringLiteral("0.###"), Venda.QtdeMultiplicar));
  FocaEntrada();
}

void TBalcao::BtGradeClick(QObject*) {
  // EAbort is the silent way to give up a step. It is caught here and in the handlers like this
  // one so that the focus still returns to the entry.
  try {
    MostraAvisoCaixa(GradeDoItemCaixa(*db_));
  } catch (const EAbort&) {
  }
  FocaEntrada();
}

void TBalcao::MostraCodigoFabrica() {
  EdCodigoFabrica->clear();
  centraPainel(PnCodigoFabrica);
  EdCodigoFabrica->setFocus();
}

void TBalcao::EdCodigoFabricaKeyPress(QObject* Sender, QChar& Key) {
  kv::ReiniciaOcioso();
  if (Key == QChar(13)) {
    Key = QChar();
    SigaCodigoFabricaClick(Sender);
  } else if (Key == QChar(27)) {
    Key = QChar();
    SaidaClick(Sender);
  }
}

// The panel closes even when the recording aborts; the text is handed over just as it was typed.
void TBalcao::SigaCodigoFabricaClick(QObject*) {
  try {
    GravaCodigoFabrica(*db_, Estado, EdCodigoFabrica->text());
  } catch (const EAbort&) {
  }
  fechaPaineis();
}

// Gives up the item that was waiting for its factory code and closes the serial work table before
// the panels go.
void TBalcao::SaidaClick(QObject*) {
  AbandonaCodigoFabrica(*db_, Estado);
  db_->SerialTmp.Close();
  fechaPaineis();
}

// Shows the total and what is still missing. It has to be called after each change to the serials,
// as nothing else here refreshes the two fields.
void TBalcao::totalSerial() {
  const TotaisSeriais t = TotaisSeriaisCaixa(*db_);
  SerialTotal->setText(FormatFloat(QStringLiteral("0.###"), t.Total));
  SerialLancar->setText(FormatFloat(QStringLiteral("0.###"), t.Falta));
}

// Opens the serial panel for a sale that has a client and a seller. When either is missing, its
// choice opens and the method ends there, so the button must be pressed again afterwards.
void TBalcao::BtSerieClick(QObject*) {
  if (!BtNumeroSerie->isVisibleTo(this)) return;
  if (db_->Sessao().SistemaAtivo == u"Frente de Caixa") PnSerialRestante->hide();
  if (Venda.Cliente.isEmpty()) {
    VerClienteClick(this);
    return;
  }
  if (Venda.Vendedor.isEmpty()) {
    VendedorClick(this);
    return;
  }
  AbreSeriaisCaixa(*db_);
  DbgSerie->SetDataSource(&db_->DsSerialTmp);
  DbgSerie->Columns().Clear();
  // Widths are percentages of the panel's minimum width and add up to 95: with 600 pixels the
  // columns get 180, 90, 240 and 60, and 30 are left over.
  for (auto [campo, percentual] :
       {std::pair{"codigofornecedor", 30}, {"codigo", 15}, {"descricao", 40}, {"qtde", 10}}) {
    TColumn* coluna = DbgSerie->Columns().Add();
    coluna->SetFieldName(QString::fromLatin1(campo));
    coluna->SetWidth(PnSerie->minimumWidth() * percentual / 100);
    if (TField* f = db_->SerialTmp.FindField(coluna->FieldName())) coluna->Title.Caption = f->DisplayLabel();
  }
  DbgSerie->SetReadOnly(true);
  CodigoSerial->clear();
  // With no item in the sale the description stays empty, since there is no row to read it from.
  SerialProduto->setText(db_->BalcaoMaq.Active() && !db_->BalcaoMaq.IsEmpty()
                             ? db_->BalcaoMaq.FieldByName(QStringLiteral("descricao"))->AsString()
                             : QString());
  centraPainel(PnSerie);
  CodigoSerial->setFocus();
  totalSerial();
}

// Enter records the serial typed and Esc tries to finish the panel. Both keys are consumed.
void TBalcao::CodigoSerialKeyPress(QObject*, QChar& Key) {
  if (Key == QChar(13)) {
    Key = QChar();
    try {
      const SerialDigitado s = DigitaSerialCaixa(*db_, CodigoSerial->text());
      MostraAvisoCaixa(s.Aviso);
      // The rule decides whether the field is emptied; otherwise the text stays there to be
      // corrected. The totals and the focus below are redone even after an abort.
      if (s.LimpaCampo) CodigoSerial->clear();
    } catch (const EAbort&) {
    }
    totalSerial();
    CodigoSerial->setFocus();
  } else if (Key == QChar(27)) {
    Key = QChar();
    bool fecha = false;
    try {
      const AvisoCaixa p = PerguntaEncerraSeriais(*db_);
      // An empty question means there is nothing to ask: the panel closes without a window and
      // without EncerraSeriaisCaixa. Otherwise a yes ends the serials and closes, and a no returns
      // to the field.
      fecha = p.Vazio() || MostraAvisoCaixa(p);
      if (!p.Vazio() && fecha) EncerraSeriaisCaixa(*db_, Estado);
    } catch (const EAbort&) {
    }
    if (fecha) fechaPaineis();
    else CodigoSerial->setFocus();
  }
}

// Works in the "Frente de Caixa" system alone. The panel closes only when the rule brings no
// refusal; after a refusal or an abort it stays open with the serials as they are.
void TBalcao::SigaSerialClick(QObject*) {
  if (db_->Sessao().SistemaAtivo != u"Frente de Caixa") return;
  bool fecha = false;
  try {
    const AvisoCaixa recusa = EfetivaSeriaisCaixa(*db_, Estado);
    MostraAvisoCaixa(recusa);
    fecha = recusa.Vazio();
  } catch (const EAbort&) {
  }
  if (fecha) fechaPaineis();
}

void TBalcao::SerieExcluirClick(QObject*) {
  try {
    if (MostraAvisoCaixa(PerguntaExcluiSerial(*db_))) ExcluiSerialCaixa(*db_);
  } catch (const EAbort&) {
  }
  totalSerial();
  CodigoSerial->setFocus();
}

// The serials are abandoned after a yes; a no leaves both the panel and its contents in place.
void TBalcao::SerieSairClick(QObject*) {
  bool fecha = false;
  try {
    fecha = MostraAvisoCaixa(PerguntaAbandonaSeriais(*db_));
    if (fecha) AbandonaSeriaisCaixa(*db_);
  } catch (const EAbort&) {
  }
  if (fecha) fechaPaineis();
}

// Hands the key to the shared entry rule along with what it may start: choosing the client,
// choosing the seller, or entering the text. A seller chosen from the entry lets the waiting text
// go on at once, and a choice given up just returns to the field.
void TBalcao::DEntradaKeyPress(QObject*, QChar& Key) {
  TeclaEntradaCaixa(
      DEntrada, Venda, Key, [this] { VerClienteClick(this); },
      [this] {
        if (EscolheVendedorDaEntrada(*db_, DEntrada)) EntraTexto();
        else FocaEntrada();
      },
      [this] { EntraTexto(); });
}

// Serves both the entry field and the item grid, so the function keys do the same in either place.
// While the entry is being used to choose a seller, the keys are left alone.
void TBalcao::DEntradaKeyDown(QObject*, int& Key, TShiftState Shift) {
  if (EntradaEscolhendoVendedor(DEntrada)) return;
  TeclasCaixa t;
  t.Sair = [this] { Close(); };
  t.Foca = [this] { FocaEntrada(); };
  t.AltE = [this] {
    try {
      MostraAvisoCaixa(TrocaEmpresaCaixa(*db_));
    } catch (const EAbort&) {
    }
    FocaEntrada();
  };
  t.AltG = [this] { AbreGavetaCaixa(db_->Sessao()); };
  t.Mais = [this] { ImMicroscopioClick(this); };
  t.Insert = [this] { ImBinoculoClick(this); };
  t.F2 = [this] { EstokClick(this); };
  t.F3 = [this] { VerClienteClick(this); };
  // A shortcut must not reach what its button denies: F4, F5 and F11 need the button visible and
  // enabled, F8 and F10 need it visible.
  t.F4 = [this] {
    if (BtCxExcluir->isVisible() && BtCxExcluir->isEnabled()) BtCxExcluirClick(this);
  };
  t.F5 = [this] {
    if (BtCxPagar->isVisible() && BtCxPagar->isEnabled()) ComoPagarClick(this);
  };
  t.F6 = [this] { BtTrocaClick(this); };
  t.F7 = [this] { BtCapturarOrcamentoClick(this); };
  t.F9 = [this] { BtCapturarBalcaoClick(this); };
  t.F8 = [this] {
    if (BtVendedor->isVisible()) VendedorClick(this);
  };
  t.F11 = [this] {
    if (BtCxUtil->isVisible() && BtCxUtil->isEnabled()) BtCxUtilClick(this);
  };
  t.F10 = [this] {
    if (BtCxDesconto->isVisible()) BtCxDescontoClick(this);
  };
  TeclaCaixa(Key, Shift, t);
}

// Removes an item and, when it was the last, drops the link to the captured document, so the next
// sale is not tied to it. While a capture is being copied the link is kept, even if there are no
// items at that moment.
void TBalcao::BtCxExcluirClick(QObject*) {
  ExcluiItemTela(*db_, Estado);
  // The till emptied of a captured document's items: no document is captured.
  if (!itensNaTela() && !db_->CopiandoCaptura) limpaCaptura();
  FocaEntrada();
}

// Brings the sale up to date, opens the payment and then either starts the next sale or restores
// this one. pago stays false after an abort, so an interrupted payment is treated as one not made.
void TBalcao::ComoPagarClick(QObject*) {
  bool pago = false;
  try {
    // A grid edit not yet confirmed is part of what is paid.
    if (db_->BalcaoMaq.State() == dsEdit) db_->BalcaoMaq.Post();
    db_->SomaCaixa();
    const ArgumentosPagamento a = ArgumentosPagamentoCaixa(*db_, Estado, PnNumeroVenda->text(),
                                                           PnNumeroVenda->isVisibleTo(this),
                                                           BtFarmaConsulta->isVisibleTo(this));
    pago = ComoPagar(Venda, a, [this] {
             // Passed to ComoPagar to empty the till for the next sale. The data is cleared before
             // the grid and the total are rebuilt, so that they show the empty sale, and the
             // pending NFC-e count is read again.
             LimparDados(db_->Sessao(), Estado, Venda, db_->CaixaOperadorVendedor);
             limpaCaptura();
             montaGrade();
             db_->SomaCaixa();
             mostraNfcePendente();
           }) == ResultadoComoPagar::Pago;
  } catch (const EAbort&) {
  }
  if (pago) {
    // A sale that ended without its NFC-e says so, once, in the till's status line
    // (until the next item), with the button that issues it.
    MostraAvisoVendaSemNfce(AvisoVendaSemNfce(db_->Sessao(), Venda.NumeroUltimaVenda),
                            [this](const QString& t) { MostraLinha(t); });
  }
  if (!pago) {
    // The payment screen spreads a discount over the items as it is typed: the
    // sale stays on the screen as that screen left it.
    if (db_->BalcaoMaq.Active() && db_->BalcaoMaq.State() == dsBrowse) db_->BalcaoMaq.Refresh();
    db_->SomaCaixa();
    db_->Scroll(&db_->BalcaoMaq);
  }
  FocaEntrada();
}

void TBalcao::VendedorClick(QObject*) {
  EscolheVendedorTela(*db_);
  FocaEntrada();
}

void TBalcao::EstokClick(QObject*) {
  // The product chosen is entered as if its code were typed.
  entraEscolhido(EscolheProdutoCaixa(Venda, db_->Sessao()));
}

void TBalcao::ImBinoculoClick(QObject*) {
  // The price-check window for the sale's client: the product transferred is entered.
  entraEscolhido(ConsultaPrecoCaixa(db_->Sessao(), this, Venda.Cliente));
}

// The two functions let the discount rule open the client or seller choice by itself when one of
// them is missing.
void TBalcao::BtCxDescontoClick(QObject*) {
  // Without a client or a seller the choice opens and nothing more.
  DescontoCaixa(*db_, QtdeDisplay->text(), Estado.ColunaPrecoAtual, [this] { VerClienteClick(this); }, [this] { VendedorClick(this); });
  FocaEntrada();
}

void TBalcao::DbgVendaDblClick(QObject*) {
  try {
    if (!PodeAlterarPrecoCaixa(*db_, Venda)) return;
    // Read before the price window opens, so that the change and the update that follows it work
    // on the same item. Both run inside AcompanhaTotal, and the update is skipped when the price
    // was not changed.
    const QString recno = db_->BalcaoMaq.FieldByName(QStringLiteral("recno"))->AsString();
    db_->AcompanhaTotal([&] {
      if (AlteraPrecoItemCaixa(db_->Sessao(), recno)) PrecoAlteradoCaixa(*db_, Venda, recno);
    });
  } catch (const EAbort&) {
  }
}

void TBalcao::ImMicroscopioClick(QObject*) {
  // The focus comes back to the entry only when the stock window did not open.
  if (!AbreEstoqueDoCaixa(db_->Sessao(), this)) FocaEntrada();
}

// Enters a code chosen in another window just as if it had been typed. Blank text means that
// nothing was chosen: the entry keeps what it had and only regains the focus.
void TBalcao::entraEscolhido(const QString& Codigo) {
  if (Codigo.trimmed().isEmpty()) {
    FocaEntrada();
    return;
  }
  DEntrada->setText(Codigo.trimmed());
  EntraTexto();
}

void TBalcao::VerClienteClick(QObject*) {
  // The customer account centre: the client chosen there goes on the sale; an
  // empty choice (Esc, a refused release) leaves the sale as it was.
  if (const auto saldo = EscolheClienteCaixa(*db_, Estado, this)) {
    PnSaldo->setText(*saldo);
    PnSaldo->setVisible(!saldo->isEmpty());
  }
  FocaEntrada();
}

void TBalcao::BtCxSaidaClick(QObject*) { Close(); }

// Opens the utilities and then reads the items again in any case, even after an abort, because the
// work table may have changed underneath. The client's balance is redone only when a sale was
// reversed.
void TBalcao::BtCxUtilClick(QObject*) {
  bool estornou = false;
  try {
    estornou = AbreUtilitariosCaixa(this, db_.get());
  } catch (const EAbort&) {
  }
  // A reversed sale comes back into the work table: show it and total it again.
  db_->BalcaoMaq.Refresh();
  montaGrade();
  db_->SomaCaixa();
  // It brought its client into the sale: his credit, less the sale as it stands.
  if (estornou) mostraSaldoAposCaptura();
  FocaEntrada();
}

void TBalcao::BtNfceClick(QObject*) {
  // The comparison ignores case, so "nfce" in the configuration counts too. With another document
  // model the click does nothing.
  if (db_->Sessao().Config.modelodocfiscalcx.toUpper() != u"NFCE") return;
  try {
    AbreNotaFiscalCaixa(this, Venda.NumeroUltimaVenda);
  } catch (const EAbort&) {
  }
  FocaEntrada();
}

void TBalcao::PnNfcePendenteClick(QObject*) {
  try {
    AbreMenuNFCe(true);
  } catch (const EAbort&) {
  }
  // Read again after the menu closes, even if it was aborted, since notes may have been sent from
  // there.
  mostraNfcePendente();
  FocaEntrada();
}

// Puts the pending notes of the session's company in the panel and hides it when the text comes
// back empty. It needs db_, so callers outside an open till must test for it first.
void TBalcao::mostraNfcePendente() {
  const SessaoCaixa& S = db_->Sessao();
  if (S.Config.modelodocfiscalcx.toUpper() != u"NFCE") return;
  QString texto;
  MensagemNfcePendente(S.Empresa, texto);
  PnNfcePendente->setText(texto);
  PnNfcePendente->setVisible(!texto.isEmpty());
}

// Asks the rules whether the till may close. On a refusal the window stays and nothing else is
// changed.
void TBalcao::FormCloseQuery(QObject*, bool& CanClose) {
  CanClose = PodeFecharCaixa(*db_, Estado);
  if (!CanClose) {
    FocaEntrada();
    return;
  }
  // The reader is let go as soon as the close is accepted, ahead of the destructor, which can
  // reset it again without effect.
  leitor_.reset();
  // login_ is null in a window that never went through Prepara. The flag set here is what makes
  // the next opening under this login count as a reopening.
  if (login_) login_->CaixaFechado = true;
  // The pet module's till hands the program back to the pet shop's system.
  if (db_->Sessao().Modulo == u"KELVOR HALVANI PET") DefineSistemaEmExecucao(QStringLiteral("Pet"));
}

void AbreCaixaLoja(TLoginCaixa& Login) { AbreCaixaLoja(Login, SessaoDeAberturaCaixa()); }

// The window lives on the stack: the call returns once the till has closed, or at once when
// Prepara refused, and the destructor then releases the data module. The answer of Executar is not
// passed on.
void AbreCaixaLoja(TLoginCaixa& Login, const SessaoCaixa& Sessao) {
  TBalcao caixa;
  caixa.Executar(Login, Sessao);
}
