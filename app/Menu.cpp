/*
 * Runs the main window from its first show to the program's end. FormShow does the maintenance and
 * the clearing of leftovers, then EntradaSenha puts up the login, whose callbacks either build the
 * module list and icon bar or start the exit. Choosing an entry deletes the open module frame and
 * creates the next one by its caption. Closing is refused until podeFechar_ is set, by failed
 * maintenance or by the exit timer's tick. Steps that remove frames are put off through short
 * timers, so that a frame's own handler can return first, and the QPointer members turn null once
 * their frame is deleted.
 */
#include "app/Menu.h"
#include "common/SessaoPrograma.h"
#include "organizer/gui/QsUsuario.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QListWidget>
#include <QScreen>

#include "app/FrMenuCaixa.h"
#include "app/FrMenuGourmet.h"
#include "app/FrMenuVazio.h"
#include "app/FrSenhaEn.h"
#include "app/FrSenhaEnRegras.h"
#include "app/FrSubMenu.h"
#include "app/FrmVariaveisRotinas.h"
#include "app/MenuPrincipalRegras.h"
#include "app/Partida.h"
#include "app/core/FrmVariaveis.h"
#include "app/core/KvIcones.h"
#include "common/KvTimer.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/gui/Mkt.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "db/ManutencaoInicial.h"
#include "db/UntFuncoesSql.h"
#include "finance/BoletoBancarioRegras.h"
#include "finance/SessaoFinanceiro.h"
#include "fiscal/nfce/NFCeReenvio.h"
#include "maintenance/BackScpRegras.h"
#include "maintenance/IntercambioRegras.h"
#include "maintenance/gui/Autor.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvTimer.h"
#include "stock/UntFuncoesEstoque.h"

namespace {

// The table is a local static, built at the first call, so a subsystem may register its factory
// before any main window exists.
QHash<QString, TMenuPrincipal::FabricaFrame>& fabricas() {
  static QHash<QString, TMenuPrincipal::FabricaFrame> f;
  return f;
}

// The picture of each module entry, drawn from the program's own icons.
QIcon iconeModulo(int Imagem) {
  // The keys are the picture numbers given by ModulosDoMenu; Sardeno's 31, for example, loads
  // icones/weather-clear.png. A number not listed here gets the same picture as 3.
  static const QHash<int, const char*> icones = {{0, "desenho-dinheiro"},
                                                 {2, "desenho-moeda"},
                                                 {3, "package-x-generic"},
                                                 {4, "emblem-system"},
                                                 {6, "utilities-system-monitor"},
                                                 {9, "x-office-spreadsheet"},
                                                 {11, "network-server"},
                                                 {14, "x-office-address-book"},
                                                 {15, "desenho-certo"},
                                                 {17, "desenho-dente"},
                                                 {22, "desenho-mesa"},
                                                 {23, "face-smile"},
                                                 {24, "desenho-carro"},
                                                 {25, "face-glasses"},
                                                 {26, "emblem-favorite"},
                                                 {27, "face-smile-big"},
                                                 {28, "start-here"},
                                                 {29, "mail-send-receive"},
                                                 {30, "x-office-document"},
                                                 {31, "weather-clear"},
                                                 {32, "desenho-barras"},
                                                 {33, "internet-web-browser"}};
  return QIcon(QPixmap::fromImage(FiguraDoPrograma(
      QStringLiteral("icones/") + QLatin1String(icones.value(Imagem, "package-x-generic")) + QStringLiteral(".png"))));
}

// The empty menus of the trade profiles, by the caption of their entry.
const QHash<QString, QString>& framesVazios() {
  // The keys must equal the captions of ModulosDoMenu letter by letter, accents included; a
  // caption changed on one side alone would no longer find its frame here.
  static const QHash<QString, QString> f = {
      {QStringLiteral("Calimo"), QStringLiteral("FrameMenuCalimo")},
      {QStringLiteral("Pet clínica"), QStringLiteral("FrameMenuPet")},
      {QStringLiteral("Mercado"), QStringLiteral("FrameMenuMercado")},
      {QStringLiteral("Pelimar"), QStringLiteral("FrameMenuPelimar")},
      {QStringLiteral("Duvoze"), QStringLiteral("FrameMenuBeauty")},
      {QStringLiteral("Ótica"), QStringLiteral("FrameMenuOtica")},
      {QStringLiteral("Temeri"), QStringLiteral("FrameMenuTemeri")},
      {QStringLiteral("Oficina"), QStringLiteral("FrameMenuOficina")},
      {QStringLiteral("Clínica"), QStringLiteral("FrameMenuDental")},
      {QStringLiteral("Sardeno"), QStringLiteral("FrameMenuSardeno")},
  };
  return f;
}

}  // namespace

// Installing a caption again replaces its factory, and an empty function removes it. A frame
// already open is not affected; the change counts the next time the entry is opened.
void TMenuPrincipal::DefineFrameModulo(const QString& Caption, FabricaFrame Fabrica) {
  if (Fabrica) fabricas().insert(Caption, std::move(Fabrica));
  else fabricas().remove(Caption);
}

TMenuPrincipal::TMenuPrincipal(QWidget* owner) : TForm(owner, QStringLiteral("MenuPrincipal")) {
  setupUi(this);
  DefinePrincipal(true);
  EnterMudaCampo = false;
  EscFechaModal = false;
  KeyPreview = true;
  // The three timers are created switched off, and each tick switches its own timer off before
  // acting, so one enabling gives one run.
  TimerSubMenu = new TTimer(this, 5, false);
  TimerSaidaSenha = new TTimer(this, 5, false);
  TempoEntrada = new TTimer(this, 15000, false);
  TimerSubMenu->OnTimer = [this](QObject*) {
    // EntradaSenha deletes the icon bar, and it is the bar's own callback that can ask for this
    // tick; waiting for the timer lets that callback finish before the bar goes.
    TimerSubMenu->SetEnabled(false);
    EntradaSenha();
  };
  TimerSaidaSenha->OnTimer = [this](QObject*) {
    TimerSaidaSenha->SetEnabled(false);
    // Must be set before OnEncerra, since OnClose refuses any close while it is false.
    podeFechar_ = true;
    if (OnEncerra) OnEncerra();
  };
  TempoEntrada->OnTimer = [this](QObject* s) { TempoEntradaTimer(s); };
  OnShow = [this](QObject* s) { FormShow(s); };
  // Closing the main window leads back to the login; only the login's exit ends
  // the program.
  OnClose = [this](QObject*, TCloseAction& Action) {
    if (podeFechar_) return;
    Action = caNone;
    // The login counts as present when it is visible and its top is at 0 or below; a frame moved
    // above the window's edge, with a negative y, does not. With the login present the close is
    // merely refused, without building it again.
    if (!(frameSenha_ && frameSenha_->isVisible() && frameSenha_->y() >= 0)) TimerSubMenu->SetEnabled(true);
  };
  OnKeyDown = [this](QObject* s, int& Key, TShiftState Shift) { KeyDown(s, Key, Shift); };
  // The current item can be null, for instance when the list empties; MenuErpChange then just
  // removes the open frame.
  connect(MenuErp, &QListWidget::currentItemChanged, this,
          kv::protegido([this](QListWidgetItem* atual, QListWidgetItem*) { MenuErpChange(atual); }));
  kv::Eventos(ImagemFundo)->OnClick = [this](QObject* s) { ImagemFundoClick(s); };
  kv::Eventos(MenuErp)->OnMouseDown = [this](QObject*, TMouseButton Botao, TShiftState, int, int) {
    if (Botao != mbRight) return;
    // Uses the context of the last module opened that has one, which is not necessarily the entry
    // under the mouse.
    const AjudaModulo a = AjudaDoModulo(contextoAjuda_);
    AbreMenuAjuda(MenuErp, this, Botao, a.Nome);
    // The focused help opens the module's own topic of its help file: set after the
    // menu's common setup, which would put the list's tooltip in its place.
    DefineTopicoAjudaEmFoco(a.Topico.toInt());
    DefineArquivoAjudaEmFoco(a.Nome);
  };
  // Falls back to 1024 by 768 when no primary screen is reported.
  const QSize tela = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize(1024, 768);
  resize(tela);
  // A key already set by the start-up is kept. It names the folder under btn that holds the logos
  // and the background.
  if (ChaveModulo.isEmpty()) ChaveModulo = QStringLiteral("frentedecaixa");
}

TFrameSenhaEntrada* TMenuPrincipal::FrameSenha() const { return frameSenha_; }
QWidget* TMenuPrincipal::FrameModulo() const { return frameModulo_; }
TFrameSubMenu* TMenuPrincipal::SubMenu() const { return subMenu_; }

namespace {

// One try block covers every step, so an exception skips the steps after it, is logged and does
// not stop the start: FormShow goes on to the login.
void limpaSobrasDePartidaMenu() {
  // A restore, a receiving or a sending killed half-way left its scratch tables,
  // work databases and folders: they go before anyone works.
  try {
    kv::backupscript::SobrasRestauracao sobras = kv::backupscript::LimpaRestauracaoInterrompida(KvDb->Rede);
    TZConnection* local = EscolheConexao(&KvDb->Local, &KvDb->Rede);
    // EscolheConexao may give back the network connection itself. Comparing addresses avoids
    // cleaning the same database twice.
    if (local != &KvDb->Rede) {
      const kv::backupscript::SobrasRestauracao l = kv::backupscript::LimpaRestauracaoInterrompida(*local);
      // Both databases' counts are added into one result, so the user gets a single notice: two
      // loads on the network and one on the workstation are told as three.
      sobras.Cargas += l.Cargas;
      sobras.Antigas += l.Antigas;
    }
    if (const QString aviso = kv::backupscript::AvisoRestauracaoInterrompida(sobras); !aviso.isEmpty()) {
      GravaLog(QStringLiteral("Partida"), aviso);
      MostraMensagem(aviso, QStringLiteral("Restauração interrompida"), QStringLiteral("OK"), 0, clRed, 0, 0);
    }
    // A head office's incorporation, or a capture of another installation's
    // data, whose recount the program did not finish: its balances are
    // recounted now, before anyone sells from them. While a stock count runs
    // (the incorporation's or the capture's own, at the workstation doing it)
    // they are left to it, or to a later start.
    const QStringList recontagens = kv::intercambio::ConcluiRecontagensPendentes(
        KvDb->Rede,
        [](const QStringList& Codigos, const QString& Empresa) {
          MostraAlerta(QStringLiteral("Contando Estoque de [") + Empresa + u']');
          // The result is kept aside so that the alert can be changed before it is returned; it
          // tells ConcluiRecontagensPendentes whether this recount was done.
          const bool feita = RecontaProdutos(SessaoDoPrograma(), Codigos, Empresa);
          MostraAlerta(QString());
          return feita;
        },
        [] { return ContagemEstoqueEmAndamento(); });
    for (const QString& aviso : recontagens) {
      GravaLog(QStringLiteral("Partida"), aviso);
      MostraMensagem(aviso, QStringLiteral("Contagem de Estoque"), QStringLiteral("OK"), 0, clBlack, 0, 0);
    }
    kv::intercambio::LimpaSobrasDaEstacao(KvDb->Rede, kv::intercambio::EstacaoIntercambio(NumeroMaquina));
    // A bank remittance killed while its number was being committed: finished
    // (or discarded) now, so the bank folder never holds only its partial file.
    for (const QString& aviso :
         boletobancario::ConcluiRemessasPendentes(SessaoFinanceiroDoPrograma(SessaoDoPrograma())))
      GravaLog(QStringLiteral("Partida"), aviso);
  } catch (const std::exception& e) {
    GravaLog(QStringLiteral("Partida"), QStringLiteral("Limpeza de sobras: ") + QString::fromUtf8(e.what()));
  } catch (...) {
    GravaLog(QStringLiteral("Partida"), QStringLiteral("Limpeza de sobras não concluída"));
  }
}

}  // namespace

void TMenuPrincipal::FormShow(QObject*) {
  // The flag is raised before anything else, so a later show, or one arriving while the
  // maintenance or a message is running, does not start the sequence again.
  if (showFeito_) return;
  showFeito_ = true;
  const int largura = LarguraPainelMenu(width());
  PnMenu->setMinimumWidth(largura);
  PnMenu->setMaximumWidth(largura);
  SetCaption(TituloMenuPrincipal());
  FechaAbertura();
  // On failure the program is ended from here through OnEncerra, without the exit timer, and the
  // login is not reached.
  if (!ManutencaoInicial(*KvDb, {Variaveis->ConfigBase, Variaveis->ConfigBaseLocal, Variaveis->TotalImpressao},
                         VersaoPrograma, TabelaConfigMaquina, ColunaVersaoEstacao(), QStringLiteral("configversao"),
                         ColunaVersaoRede(), 400)) {
    podeFechar_ = true;
    if (OnEncerra) OnEncerra();
    return;
  }
  // Runs once the maintenance has accepted the databases and before the login opens, so that no
  // user of this window is at work yet.
  limpaSobrasDePartidaMenu();
  const QString modulo = ModuloEmExecucao();
  // With the default key this is \btn\frentedecaixa\frentedecaixa.bmp.
  const QString arquivoLogo =
      CaminhoPrograma(QStringLiteral("\\btn\\") + ChaveModulo + u'\\' + ChaveModulo + QStringLiteral(".bmp"));
  QImage logo;
  // Two modules have a built-in logo that goes before the file; the others take the file if it
  // exists and the general logo if not.
  if (modulo == u"CALIMO") logo = Variaveis->ImCalimo.Picture();
  else if (modulo == u"PELIMAR") logo = Variaveis->ImPelimar.Picture();
  else if (QFileInfo::exists(arquivoLogo)) logo = QImage(arquivoLogo);
  else logo = Variaveis->ImFrentedecaixa.Picture();
  if (!logo.isNull())
    LogomarcaModulo->setPixmap(
        QPixmap::fromImage(logo.scaled(largura - 8, 80, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  LogomarcaKelvor->setPixmap(QPixmap::fromImage(Variaveis->LogoKelvorMenu.Picture()));
  LogoParceiro->setPixmap(QPixmap::fromImage(Variaveis->LogomarcaParceiro.Picture()));
  const QString mkt = CaminhoPrograma(QStringLiteral("\\btn\\") + ChaveModulo + QStringLiteral("\\logomkt.bmp"));
  if (QFileInfo::exists(mkt)) LogoMkt->setPixmap(QPixmap(mkt));
  PnMenu->setVisible(true);
  EntradaSenha();
}

void TMenuPrincipal::MontaMenu() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Blocks the list's signals until the method returns. Otherwise setCurrentRow would fire
  // currentItemChanged and open the first module, and the direct call below would open it a second
  // time.
  const QSignalBlocker bloqueio(MenuErp);
  MenuErp->clear();
  for (const ItemModulo& m : ModulosDoMenu()) {
    auto* item = new QListWidgetItem(iconeModulo(m.Imagem), m.Caption, MenuErp);
    // The picture number is stored with the entry, but the module is opened by the entry's text.
    item->setData(Qt::UserRole, m.Imagem);
  }
  QApplication::restoreOverrideCursor();
  LarguraMenu = PnMenu->width();
  MenuErp->setVisible(true);
  if (MenuErp->count() > 0) {
    MenuErp->setCurrentRow(0);
    MenuErpChange(MenuErp->item(0));
  }
  MenuErp->setFocus();
}

void TMenuPrincipal::DesabilitaForm() {
  // Deletes the frame at once, not through deleteLater, so a handler of the module frame must not
  // lead here directly.
  if (frameModulo_) delete frameModulo_.data();
  frameModulo_ = nullptr;
}

// The old frame goes before the new one is built, so at most one module frame is held; a null item
// stops after that.
void TMenuPrincipal::MenuErpChange(QListWidgetItem* Item) {
  DesabilitaForm();
  if (!Item) return;
  abreModulo(Item->text());
}

// Tries the frames built here, then the installed factories, then the empty menus. A caption found
// in none leaves frameModulo_ null, and the icon bar is then positioned without a frame.
void TMenuPrincipal::abreModulo(const QString& Caption) {
  const int contexto = ContextoAjudaModulo(Caption);
  // NaoMuda keeps the previous context: going from Estoque, -5, to SMS leaves -5, so the help
  // still opens at Estoque's topic, 85.
  if (contexto != NaoMuda) contextoAjuda_ = contexto;
  if (Caption == u"Temeri") DefineSistemaEmExecucao(QStringLiteral("Temeri"));
  if (Caption == u"Sardeno") DefineSistemaEmExecucao(QStringLiteral("Sardeno"));
  if (Caption == u"Caixa" || Caption == u"Brodix") {
    auto* f = new TFrameMenuCaixa(this);
    frameModulo_ = f;
    f->MontaMenu();
  } else if (Caption == u"Brisvel") {
    auto* f = new TFrameMenuGourmet(this);
    frameModulo_ = f;
    f->MontaMenu();
  } else if (fabricas().contains(Caption)) {
    // MontaMenu is not called here because the factory does that itself.
    frameModulo_ = fabricas().value(Caption)(this);
  } else if (framesVazios().contains(Caption)) {
    frameModulo_ = new TFrameMenuVazio(this, framesVazios().value(Caption));
  }
  if (frameModulo_) frameModulo_->raise();
  // While MontaMenu opens the first module after a login there is no bar yet, as EntradaSenha
  // deleted it; MontaSubMenu places it afterwards.
  if (subMenu_) {
    subMenu_->Posiciona(frameModulo_);
    subMenu_->raise();
  }
}

void TMenuPrincipal::MontaSubMenu() {
  if (subMenu_) delete subMenu_.data();
  subMenu_ = new TFrameSubMenu(this);
  // Changing user goes through the timer because EntradaSenha deletes this very frame.
  subMenu_->OnTrocaUsuario = [this] { TimerSubMenu->SetEnabled(true); };
  subMenu_->MontaMenu();
  subMenu_->Posiciona(frameModulo_);
  subMenu_->raise();
}

// Ends the previous user's session and removes the module frame and the bar before the new login
// is created, so nothing of the former user stays usable behind it.
void TMenuPrincipal::EntradaSenha() {
  MenuErp->setVisible(false);
  EncerraUsuarioQuastro();
  DesabilitaForm();
  // Unlike the other frames, the old login is released by deleteLater, once control is back in the
  // event loop.
  if (frameSenha_) frameSenha_->deleteLater();
  if (subMenu_) delete subMenu_.data();
  frameSenha_ = new TFrameSenhaEntrada(this);
  frameSenha_->OnEntrou = [this] {
    // The list comes first because it opens the first module, beside which MontaSubMenu then
    // places the bar.
    MontaMenu();
    MontaSubMenu();
    if (KvTempo) nfcetela::IniciaReenvioNFCe(*KvTempo);
  };
  // The automatic entry waits the 15000 milliseconds of TempoEntrada before TempoEntradaTimer
  // runs.
  frameSenha_->OnEntradaAutomatica = [this] { TempoEntrada->SetEnabled(true); };
  frameSenha_->OnSair = [this](bool PeloUsuario) {
    if (PeloUsuario) EncerraModulo();
    // The program's timers are stopped before the exit is scheduled, so that they do not fire
    // while it ends; the closing itself happens in TimerSaidaSenha's tick.
    if (KvTempo) KvTempo->DesligaTimers();
    TimerSaidaSenha->SetEnabled(true);
  };
  // The background of the module.
  const QString modulo = ModuloEmExecucao();
  QImage fundo;
  if (modulo == u"SARDENO") fundo = Variaveis->FundoSardeno.Picture();
  else if (modulo == u"CALIMO") fundo = Variaveis->DegradeeAmareloOuro.Picture();
  else if (QFileInfo::exists(CaminhoPrograma(QStringLiteral("\\btn\\") + ChaveModulo + QStringLiteral("\\fundo.jpg"))))
    fundo = QImage(CaminhoPrograma(QStringLiteral("\\btn\\") + ChaveModulo + QStringLiteral("\\fundo.jpg")));
  if (modulo == u"KELVOR CAIXA" || modulo == u"TRAMUL ERP") {
    ImagemVeravovo->setPixmap(QPixmap::fromImage(Variaveis->ImagemVeravovo.Picture()));
    ImagemVeravovo->setVisible(true);
  }
  // A module without a background, or an image file that could not be read, leaves fundo null and
  // gets a random one.
  if (!fundo.isNull()) ImagemFundo->setPixmap(QPixmap::fromImage(fundo));
  else FundoAleatorio(ImagemFundo);
  frameSenha_->EditarSenha(PrimeiroParametroPrograma != u"BUSCA", 100);
}

// Logs in without typing: the rules choose the user or refuse. After a refusal the message is
// shown and the login frame stays for a normal entry; if the frame has gone meanwhile, nothing
// happens.
void TMenuPrincipal::TempoEntradaTimer(QObject*) {
  TempoEntrada->SetEnabled(false);
  if (!frameSenha_) return;
  QString nome;
  const RecusaLogin r = UsuarioEntradaAutomatica(nome);
  if (!r.Aceito()) {
    MostraMensagem(r.Texto, r.Titulo, r.Tipo, 0, clRed, 0, 0);
    return;
  }
  // The name must be in the box before EntradaSenhaSiga is called.
  frameSenha_->ApelidoAcesso->setEditText(nome);
  frameSenha_->EntradaSenhaSiga(true);
}

void TMenuPrincipal::ImagemFundoClick(QObject*) {
  // Unless this setting is active a click on the background does nothing.
  if (!ConfigRedeAtiva(QStringLiteral("filmegolfinhover"))) return;
  if (MostraMensagem(ApelidoLogado + QStringLiteral(" deseja ver os filmes de golfinhos da Kelvor ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clBlack, 20, 0) == u"SIM" &&
      KvTempo)
    KvTempo->TempoFilmeTimer(nullptr);
}

// Setting Key to 0 marks the key as used up. F1 leaves it as it is, while F2, Escape and a
// successful Alt+A clear it.
void TMenuPrincipal::KeyDown(QObject*, int& Key, TShiftState Shift) {
  // Alt+A presses the restaurant menu's service button while it is there.
  if (Key == 'A' && Shift == ssAlt) {
    // The cast gives null when another module, or none, is open; the key is then left alone, and
    // the return below still ends the method.
    if (auto* gourmet = qobject_cast<TFrameMenuGourmet*>(frameModulo_.data());
        gourmet && gourmet->ImMenuAtendimento->isEnabled()) {
      Key = 0;
      if (auto* e = kv::Eventos(gourmet->ImMenuAtendimento); e->OnClick) e->OnClick(gourmet->ImMenuAtendimento);
    }
    return;
  }
  if (Key == VK_F1) {
    ChamaAjuda(QStringLiteral("COMOUSAR"), QString());
  } else if (Key == VK_F2) {
    Key = 0;
    AbreCreditos();
  } else if (Key == VK_ESCAPE && subMenu_ && !(frameSenha_ && frameSenha_->isVisible() && frameSenha_->y() >= 0)) {
    Key = 0;
    subMenu_->ImMenuSaidaClick(this);
  }
}
