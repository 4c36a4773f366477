/*
 * Runs the TEF window of the till and, through it, the card payment of a sale, the cancellation of
 * confirmed cards and the administrative operations. Those functions open a JanelaTef for one use,
 * start the configured network and then call CRT, CNC or ADM on KvTEFD1. While such a call runs,
 * the component calls back into the window for messages, menus, typed fields, waits and printing.
 * Cupom carries the totals and the voucher state, Confirmadas gathers the confirmed responses for
 * the caller, and CancelarEspera carries the operator's wish to stop from the button to the next
 * wait.
 */
#include "tef/gui/FrmTefNaoFiscal.h"

#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <algorithm>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvArquivos.h"
#include "platform/KvCor.h"
#include "platform/KvTimer.h"
#include "stock/UntFuncoesEstoque.h"
#include "tef/FrmTefNaoFiscalBaneseOpcoesRegras.h"
#include "tef/FrmTefNaoFiscalMenuRegras.h"
#include "tef/FrmTefNaoFiscalOpcoesRegras.h"
#include "tef/FrmTefNaoFiscalRedesRegras.h"
#include "tef/KvTEFDBanese.h"
#include "tef/KvTEFDCliDTEF.h"
#include "tef/KvTEFDCliSiTef.h"
#include "tef/KvTEFDVeSPague.h"
#include "tef/gui/FrmTefNaoFiscalBaneseOpcoes.h"
#include "tef/gui/FrmTefNaoFiscalDadosDiversos.h"
#include "tef/gui/FrmTefNaoFiscalMenu.h"
#include "tef/gui/FrmTefNaoFiscalOpcoes.h"

namespace {

QString valorTextoTelaTef(Currency v) { return TextoValorTef(v); }

// Gives back the text of the chosen answer. Callers compare it with "SIM", so closing the message
// or any other answer counts as a no.
QString perguntaTef(const QString& Texto) {
  return MostraMensagem(Texto, QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0);
}

void avisoTef(const QString& Texto) {
  MostraMensagem(Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
}

// Holds the hook stored by DefinePreparoJanelaTef; it is empty until then, which the constructor
// tests before calling it.
std::function<void(TKvTEFD&)>& preparoJanelaTef() {
  static std::function<void(TKvTEFD&)> p;
  return p;
}

struct IndicadorTef {
  TKvTEFDTipo Tipo;
  QLabel* Circulo;
  QCheckBox* Caixa;
};

// The constructor and AtualizarIndicadores both walk this list, so a network added here gets its
// check box connected and its state shown. The widgets belong to the window, and the list only
// points at them.
QList<IndicadorTef> indicadoresTef(TTefNaoFiscal& j) {
  return {{gpTefDial, j.sTEFDial, j.ckTEFDIAL},  {gpTefDisc, j.sTEFDisc, j.ckTEFDISC},
          {gpHiperTef, j.sHiperTEF, j.ckHIPERTEF}, {gpCliSiTef, j.sCliSiTef, j.ckCliSiTef},
          {gpVeSPague, j.sVSPague, j.ckVSPague},  {gpTefAuttar, j.sAuttar, j.ckAuttar}};
}

}  // namespace

// The values are matched by position, here and in CaixaTefDoPrograma. Several neighbours are
// strings, so two swapped ones would still compile; a change of order must be made in both
// functions.
CaixaTef CaixaTefDaSessao(const SessaoCaixa& S) {
  return {S.Empresa,
          S.TabelaMaquina(QStringLiteral("cfbalcao")),
          S.Apelido(),
          S.Config.TipoTef,
          S.Config.ImpressoraNotaConsumidor,
          S.Config.viatef,
          S.Config.tefcabecalhovia,
          S.Config.tefimpressoraguilhotina,
          AutorLogDaSessao(S),
          S.Maquina,
          S.Rede,
          S.Local,
          S.TabelaConfig};
}

// Takes the settings from the program's global variables instead of a till session; the company
// comes from the caller and the log author stays empty.
CaixaTef CaixaTefDoPrograma(const QString& Empresa) {
  const SessaoPrograma s = SessaoDoPrograma();
  return {Empresa,
          TabelaBalcaoMaquina,
          s.Apelido(),
          TipoTef,
          ImpressoraNotaConsumidor,
          viatef,
          tefcabecalhovia,
          tefimpressoraguilhotina,
          AutorLog{},
          s.Maquina,
          s.Rede,
          s.Local,
          s.TabelaConfig};
}

// The one place where the connection for the station's TEF rows is chosen. Recreating, numbering
// and labelling them must go through it, or they could look at different databases.
TZConnection* ConexaoEstacaoTef(const CaixaTef& Caixa) { return EscolheConexao(Caixa.Local, Caixa.Rede); }

// Sets up the component and connects its callbacks without starting a network.
// InicializarTefConfigurado does that later, when a pending transaction may already need the
// dialogues, the printer and the log.
TTefNaoFiscal::TTefNaoFiscal(const CaixaTef& C, QWidget* owner)
    : TForm(owner, QStringLiteral("TefNaoFiscal")), KvTEFD1(PastaPrograma) {
  setupUi(this);
  SetBorderStyle(bsToolWindow);
  SetFormStyle(fsStayOnTop);
  EscFechaModal = false;
  // Saved before the next line replaces it, so that the destructor can put it back.
  anterior_ = kv::manipuladorErroAtual();
  kv::defineManipuladorErro([this](const QString& m) { trataErros(m); });

  ListaRedes = ListaRedesTef();
  Memo1->clear();
  ConfiguraTefJanela(KvTEFD1, C.ViaTef, PastaPrograma);
  // Reads from C because the member Caixa is filled only further down; the callbacks use Caixa,
  // since they run after construction.
  ConfiguraRedesBibliotecaTef(KvTEFD1, LeNumeroTerminalEstacaoTef(ConexaoEstacaoTef(C), C.TabelaConfig), PastaPrograma);
  // D-TEF gets its administrative menu and no card-kind answer, so it refuses to
  // initialise at the till; Banese asks for its administrative operation.
  if (auto* d = KvTEFD1.ClienteComo<TKvTEFDCliDTEF>(gpCliDTEF))
    d->OnExibeMenu = [this](const QString& t, const QStringList& o, int& i, bool& v) { CliDTEFExibeMenu(t, o, i, v); };
  if (auto* b = KvTEFD1.ClienteComo<TKvTEFDBanese>(gpBanese))
    b->OnObtemInformacao = [this](int& i) { BaneseObtemInformacao(i); };
  if (auto* c = KvTEFD1.ClienteComo<TKvTEFDCliSiTef>(gpCliSiTef)) {
    c->OnExibeMenu = [this](const QString& t, const QStringList& o, int& i, bool& v) { KvTEFD1CliSiTefExibeMenu(t, o, i, v); };
    c->OnObtemCampo = [this](const QString& t, int mi, int ma, int tc, TKvTEFDCliSiTefOperacaoCampo op, QString& r,
                             bool& d, bool& v) { KvTEFD1CliSiTefObtemCampo(t, mi, ma, tc, int(op), r, d, v); };
  }
  if (auto* v = KvTEFD1.ClienteComo<TKvTEFDVeSPague>(gpVeSPague)) {
    v->OnExibeMenu = [this](const QString& t, const QStringList& o, const QStringList& m, int& i) {
      KvTEFD1VeSPagueExibeMenu(t, o, m, i);
    };
    v->OnObtemCampo = [this](const QString& t, const QString&, QChar, QString& r, bool& d) {
      KvTEFD1VeSPagueObtemCampo(t, r, d);
    };
  }

  Cupom.Imprime = [this](const QStringList& l) { return ImprimirLinhas(l); };
  Cupom.Registra = [this](const QString& l) { Registra(l); };
  Cupom.GravaLogMensal = [this](const QString& op, const QString& d) { GravaLog(Caixa.Log, op, d); };
  Cupom.AvisaFalhaImpressao = [this](const QString& t) {
    GravaLog(Caixa.Log, QStringLiteral("TEF IMPRESSÃO VIA"), t);
    avisoTef(t);
  };
  Cupom.Pausa = [this](int ms) { KvTEFD1.Pausa(ms); };
  Caixa = C;
  Cupom.Apelido = C.Apelido;
  Cupom.Guilhotina = C.Guilhotina;
  LigaCupomTef(KvTEFD1, Cupom);

  // Events are handled before and after the sleep, because nothing in the window responds during
  // msleep. This is what lets a click on the cancel button get through while the component waits.
  KvTEFD1.Dorme = [this](int ms) {
    Application->ProcessMessages();
    QThread::msleep(ulong(ms));
    Application->ProcessMessages();
  };
  KvTEFD1.OnExibeMsg = [this](TKvTEFDOperacaoMensagem op, const QString& m, int& r) { exibeMsg(op, m, r); };
  KvTEFD1.OnAguardaResp = [this](const QString& a, int s, bool& i) { aguardaResp(a, s, i); };
  // The enabled state set here also serves as a lock: FormCloseQuery refuses to close a disabled
  // window and ~JanelaTef leaves it open. tratado goes back false, telling the component that the
  // event was not fully dealt with here.
  KvTEFD1.OnBloqueiaMouseTeclado = [this](bool bloqueia, bool& tratado) {
    setEnabled(!bloqueia);
    Registra(QStringLiteral("BloqueiaMouseTeclado = ") + (bloqueia ? QStringLiteral("SIM") : QStringLiteral("NAO")));
    tratado = false;
  };
  KvTEFD1.OnLimpaTeclado = [](bool& tratado) {
    // Keystrokes typed while the window was blocked are dropped.
    QCoreApplication::removePostedEvents(nullptr, QEvent::KeyPress);
    tratado = true;
  };
  KvTEFD1.OnRestauraFocoAplicacao = [this](bool& tratado) {
    raise();
    activateWindow();
    tratado = false;
  };
  // Records the confirmations in the database first, then keeps copies, since the responses
  // themselves belong to the component's list. EfetuarPagamentoTef moves the copies to its caller.
  KvTEFD1.OnDepoisConfirmarTransacoes = [this](TKvTEFDRespostasPendentes& r) {
    RegistraConfirmacoesTef(ConexaoEstacaoTef(Caixa), Caixa.Log, r, Caixa.Maquina);
    for (const auto& x : r) {
      Confirmadas.push_back(x->Copia());
      Registra(QStringLiteral("Confirmado: ") + x->Cabecalho + QStringLiteral(" ID: ") + QString::number(x->IdRequisicao));
      Registra(QStringLiteral("Rede: ") + x->Rede + QStringLiteral(" NSU: ") + x->NSU + QStringLiteral(" Valor: ") +
               valorTextoTelaTef(x->Valor));
      Registra(QStringLiteral("Campo 11: ") + x->LeInformacao(11, 0));
    }
  };
  KvTEFD1.OnMudaEstadoReq = [this](TKvTEFDReqEstado e) {
    StatusPainel1->setText(NomeEstadoReqTef(e));
    // A new request starts without the cancel of the previous one; otherwise an old click would
    // interrupt its first wait.
    CancelarEspera = false;
  };
  KvTEFD1.OnMudaEstadoResp = [this](TKvTEFDRespEstado e) {
    StatusPainel1->setText(NomeEstadoRespTef(e));
    // Shown only while a response is awaited; aguardaResp may also show it for CliSiTef and
    // V&SPague.
    bCancelarResp->setVisible(e == respAguardandoResposta);
  };

  for (const IndicadorTef& i : indicadoresTef(*this)) {
    // The type is copied for the lambda because the list is a temporary: a reference to its item
    // would dangle by the time the box is toggled.
    const TKvTEFDTipo tipo = i.Tipo;
    connect(i.Caixa, &QCheckBox::toggled, this, kv::protegido([this, tipo](bool v) {
              if (TKvTEFDClass* c = KvTEFD1.Cliente(tipo)) c->Habilitado = v;
            }));
  }
  // The click only raises a flag. The wait ends when aguardaResp next hands the flag to the
  // component.
  connect(bCancelarResp, &QPushButton::clicked, this, kv::protegido([this](bool) { CancelarEspera = true; }));
  pMensagem->installEventFilter(this);
  pMensagemOperador->installEventFilter(this);
  pMensagemCliente->installEventFilter(this);
  lMensagemOperador->installEventFilter(this);
  lMensagemCliente->installEventFilter(this);
  OnCloseQuery = [this](QObject* s, bool& c) { FormCloseQuery(s, c); };
  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  // Runs after the component's callbacks and settings above, so the hook can replace any of them
  // for this window.
  if (preparoJanelaTef()) preparoJanelaTef()(KvTEFD1);
  OnShow = [this](QObject*) {
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().topLeft());
  };
}

TTefNaoFiscal::~TTefNaoFiscal() {
  // A freed window must not receive errors: the handler in force before it comes back.
  kv::defineManipuladorErro(anterior_);
  // Needed for a window that ~JanelaTef left open because it was blocked: the calling screen gets
  // its style back only when that window is finally freed.
  if (FormChamador) FormChamador->SetFormStyle(EstiloFormChamador);
}

void TTefNaoFiscal::Registra(const QString& Linha) {
  Memo1->appendPlainText(Linha);
  KvTEFD1.RegistrarLog(Linha);
}

// Brings circles, boxes and status text in line with the component. A circle and its box are made
// visible once their network is initialised, and nothing here hides them again.
void TTefNaoFiscal::AtualizarIndicadores() {
  for (const IndicadorTef& i : indicadoresTef(*this)) {
    TKvTEFDClass* c = KvTEFD1.Cliente(i.Tipo);
    const bool ini = c && c->Inicializado();
    if (ini) {
      i.Circulo->setVisible(true);
      i.Caixa->setVisible(true);
    }
    i.Circulo->setStyleSheet(ini ? QStringLiteral("border-radius: 7px; background: lime;")
                                 : QStringLiteral("border-radius: 7px; background: red;"));
    // Without the blocker, setChecked would fire the toggled handler, which writes Habilitado back
    // while it is only being displayed. A network without a client shows as unchecked.
    const QSignalBlocker b(i.Caixa);
    i.Caixa->setChecked(c && c->Habilitado);
  }
  PosicaoRede = int(KvTEFD1.GP());
  StatusPainel0->setText(KvTEFD1.GPAtual() ? KvTEFD1.GPAtual()->Name : QString());
}

void TTefNaoFiscal::ExibirSaldoRestante() {
  Cupom.Restante = CalcularSaldoRestante();
  Registra(QStringLiteral("Saldo Restante: ") + valorTextoTelaTef(Cupom.Restante));
}

// Returns false only after the operator has been told why, so callers just leave. Inicializou and
// the indicators change only on success.
bool TTefNaoFiscal::InicializarTefConfigurado() {
  const int posicao = PosicaoRedeTef(Caixa.TipoTef);
  // A negative position means that the configured text matches no known network; it must not reach
  // the cast to TKvTEFDTipo below.
  if (posicao < 0) {
    avisoTef(Caixa.Apelido + QStringLiteral(", o tipo de TEF configurado (") + Caixa.TipoTef.trimmed() +
             QStringLiteral(") não é uma rede conhecida, verifique a configuração!"));
    return false;
  }
  Registra(QStringLiteral("Inicializando: ") + ListaRedes.value(0));
  try {
    KvTEFD1.Inicializar(TKvTEFDTipo(posicao));
  } catch (const EAbort&) {
    // An abort passes to the caller untouched; its handler stands before the general one so that
    // it is not reported as a failure to start.
    throw;
  } catch (const std::exception& e) {
    // A network that refuses to start is reported by this window, which is still open.
    trataErros(QString::fromUtf8(e.what()));
    return false;
  }
  Registra(QStringLiteral("TEF Executado"));
  Inicializou = true;
  AtualizarIndicadores();
  return true;
}

// Returns true only if opening, every line and closing all succeeded.
bool TTefNaoFiscal::ImprimirLinhas(const QStringList& Linhas) {
  const QString impressora = Caixa.ImpressoraNotaConsumidor.trimmed();
  // The configured printer wins; without one, the name already set is kept, and the default
  // printer is looked up only when there is none.
  if (!impressora.isEmpty()) PrintDos.PrinterName = impressora;
  else if (PrintDos.PrinterName.isEmpty()) PrintDos.GetDefaultPrinterName();
  bool ok = PrintDos.BeginDoc();
  // WriteLn stands to the left of && on purpose: with ok first, one failure would skip the
  // remaining lines. EndDoc is placed the same way, so the document is closed even after an error.
  for (const QString& l : Linhas) ok = PrintDos.WriteLn(l) && ok;
  ok = PrintDos.EndDoc() && ok;
  return ok;
}

// The escape ends before "m", which is no hexadecimal digit, so the text is ESC followed by that
// letter. Callers test Cupom.Guilhotina first.
void TTefNaoFiscal::CortarPapel() { ImprimirLinhas({QStringLiteral("\x1Bm")}); }

// Answers the component's message event. The window drops its stay-on-top style for the duration,
// so that it doesn't cover the message boxes, and takes it back at the end. AModalResult is set
// only in the two cases that ask for an acknowledgement or a choice.
void TTefNaoFiscal::exibeMsg(TKvTEFDOperacaoMensagem Operacao, const QString& Mensagem, int& AModalResult) {
  const TFormStyle estilo = FormStyle();
  SetFormStyle(fsNormal);
  StatusPainel1->clear();
  StatusPainel2->clear();
  switch (Operacao) {
    case opmOK:
      MostraMensagem(Mensagem, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clBlue, 0, 0);
      AModalResult = 1;
      break;
    case opmYesNo:
      AModalResult = perguntaTef(Mensagem) == QLatin1String("SIM") ? RespostaSimTef : 7;
      break;
    case opmExibirMsgOperador:
    case opmRemoverMsgOperador:
      // Showing and removing share this step: an empty text hides the label's panel after the
      // switch.
      lMensagemOperador->setText(Mensagem);
      if (Cupom.Guilhotina) CortarPapel();
      break;
    case opmExibirMsgCliente:
    case opmRemoverMsgCliente: lMensagemCliente->setText(Mensagem); break;
    case opmDestaqueVia: {
      // The operator's text is kept, replaced by a countdown, and put back when it ends.
      const QString antes = lMensagemOperador->text();
      lMensagemOperador->setText(Mensagem);
      pMensagemOperador->setVisible(true);
      pMensagem->setVisible(true);
      if (Cupom.Guilhotina) CortarPapel();
      // The wait follows the component's clock for three seconds. With pauses of 200 ms the loop
      // turns about 15 times, refreshing the remaining seconds and handling events each time.
      const QDateTime fim = KvTEFD1.Agora().addSecs(3);
      while (KvTEFD1.Agora() < fim) {
        KvTEFD1.Pausa(200);
        lMensagemOperador->setText(Mensagem + QLatin1Char(' ') + QString::number(KvTEFD1.Agora().secsTo(fim)));
        Application->ProcessMessages();
      }
      lMensagemOperador->setText(antes);
      break;
    }
  }
  pMensagemOperador->setVisible(!lMensagemOperador->text().isEmpty());
  pMensagemCliente->setVisible(!lMensagemCliente->text().isEmpty());
  pMensagem->setVisible(pMensagemOperador->isVisible() || pMensagemCliente->isVisible());
  SetFormStyle(estilo);
  Application->ProcessMessages();
}

// Called again and again while the component waits. Other networks show what is awaited and for
// how long; CliSiTef and V&SPague offer cancellation only on the code "23", and only until the
// button is visible.
void TTefNaoFiscal::aguardaResp(const QString& Arquivo, int Segundos, bool& Interromper) {
  const TKvTEFDTipo gp = KvTEFD1.GP();
  if (gp != gpCliSiTef && gp != gpVeSPague) {
    StatusPainel2->setText(QStringLiteral("Aguardando: ") + Arquivo + QLatin1Char(' ') + QString::number(Segundos));
  } else if (Arquivo == QLatin1String("23") && !bCancelarResp->isVisible()) {
    // A blocked window is disabled, and the button about to be shown could not be clicked.
    if (KvTEFD1.TecladoBloqueado()) KvTEFD1.BloquearMouseTeclado(false);
    StatusPainel2->setText(QStringLiteral("Tecle \"ESC\" para cancelar."));
    bCancelarResp->setVisible(true);
  }
  // Events are handled before the flag is read, so a click made just now stops this very wait and
  // not the next one.
  Application->ProcessMessages();
  Interromper = CancelarEspera;
}

// Serves as the program's error handler while the window exists and is also called when a network
// fails to start. The window may be hidden behind a dialogue or blocked, so it is shown and
// released for the operator to read the notice, then blocked again if it was before.
void TTefNaoFiscal::trataErros(const QString& Mensagem) {
  Show();
  const bool bloqueado = KvTEFD1.TecladoBloqueado();
  if (bloqueado) KvTEFD1.BloquearMouseTeclado(false);
  const QString texto =
      Caixa.Apelido + QStringLiteral(", aconteceu um erro inesperado: ") + QStringLiteral("\r\n") + Mensagem;
  avisoTef(texto);
  GravaLog(Caixa.Log, QStringLiteral("TEF-Exception"), texto);
  StatusPainel1->setText(QStringLiteral("Exception"));
  StatusPainel2->setText(QString(Mensagem).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
  pMensagem->setVisible(false);
  if (bloqueado) KvTEFD1.BloquearMouseTeclado(true);
}

// Hides the window while the dialogue is open. The guard's destructor shows it again on return and
// also when ShowModal throws.
int TTefNaoFiscal::mostraDialogoRede(TForm& Dialogo) {
  struct Reaparece {
    TTefNaoFiscal* j;
    ~Reaparece() { j->Show(); }
  } reaparece{this};
  Hide();
  return Dialogo.ShowModal();
}

// Options go in with the order they came in, so the selected row is the position the component
// expects. The row is -1 when nothing is selected, and it is read while the dialogue that holds
// the list still exists.
EscolhaDialogoTef TTefNaoFiscal::escolheNaLista(TForm& Dialogo, QListWidget* Lista, const QStringList& Opcoes) {
  Lista->addItems(Opcoes);
  const int resultado = mostraDialogoRede(Dialogo);
  return EscolhaDoDialogoTef(resultado, Lista->currentRow());
}

void TTefNaoFiscal::CliDTEFExibeMenu(const QString& Titulo, const QStringList& Opcoes, int& ItemSelecionado,
                                     bool& VoltarMenu) {
  TTefNaoFiscalOpcoes d(this);
  d.pnlInformacao->setText(Titulo);
  const EscolhaDialogoTef e = escolheNaLista(d, d.ListBox1, Opcoes);
  VoltarMenu = e.Voltar;
  // Left as it came in unless an option was chosen, so the component can tell that there was no
  // choice. The CliSiTef and V&SPague menus do the same.
  if (e.Escolheu) ItemSelecionado = e.Item;
}

void TTefNaoFiscal::BaneseObtemInformacao(int& ItemSelecionado) {
  TTefNaoFiscalBaneseOpcoes d(this);
  // Any result but mrOk leaves the incoming value as it was.
  if (mostraDialogoRede(d) == mrOk) ItemSelecionado = d.Operacao();
}

void TTefNaoFiscal::KvTEFD1CliSiTefExibeMenu(const QString& Titulo, const QStringList& Opcoes, int& ItemSelecionado,
                                             bool& VoltarMenu) {
  TTefNaoFiscalMenu d(this);
  d.Panel1->setText(Titulo);
  const EscolhaDialogoTef e = escolheNaLista(d, d.ListBox1, Opcoes);
  VoltarMenu = e.Voltar;
  if (e.Escolheu) ItemSelecionado = e.Item;
}

void TTefNaoFiscal::KvTEFD1CliSiTefObtemCampo(const QString& Titulo, int TamanhoMinimo, int TamanhoMaximo, int TipoCampo,
                                              int OperacaoCampo, QString& Resposta, bool& Digitado, bool& VoltarMenu) {
  TTefNaoFiscalDadosDiversos d(this);
  d.SetCaption(QStringLiteral("Dados ") + Titulo);
  d.Panel1->setText(Titulo);
  d.TamanhoMinimo = TamanhoMinimo;
  d.TamanhoMaximo = TamanhoMaximo;
  d.TipoCampo = TipoCampo;
  d.OperacaoCampo = OperacaoCampo;
  d.Edit1->setText(Resposta);
  const int resultado = mostraDialogoRede(d);
  // The result has three outcomes: mrOk delivers the typed text, mrRetry goes back to the previous
  // menu, and anything else leaves both flags false with Resposta unchanged.
  Digitado = resultado == mrOk;
  VoltarMenu = resultado == mrRetry;
  if (Digitado) Resposta = d.Edit1->text();
}

// This event has no flag for going back, so e.Voltar is not used. Without a choice the incoming -1
// remains, which the client takes as a cancellation.
void TTefNaoFiscal::KvTEFD1VeSPagueExibeMenu(const QString& Titulo, const QStringList& Opcoes, const QStringList& Memo,
                                             int& ItemSelecionado) {
  TTefNaoFiscalMenu d(this);
  d.Panel1->setText(TituloMenuVeSPagueTef(Titulo));
  d.BitBtn3->setVisible(false);
  d.Memo1->setPlainText(Memo.join(QLatin1Char('\n')));
  const EscolhaDialogoTef e = escolheNaLista(d, d.ListBox1, Opcoes);
  if (e.Escolheu) ItemSelecionado = e.Item;
}

// The service's mask and kind are not used: the field takes any text.
void TTefNaoFiscal::KvTEFD1VeSPagueObtemCampo(const QString& Titulo, QString& Resposta, bool& Digitado) {
  TTefNaoFiscalDadosDiversos d(this);
  d.SetCaption(QStringLiteral("Dados ") + Titulo);
  d.Panel1->setText(Titulo);
  d.BitBtn3->setVisible(false);
  d.Edit1->setText(Resposta);
  // Closing without mrOk leaves Digitado false, which the client takes as a cancellation; Resposta
  // is then not touched.
  Digitado = mostraDialogoRede(d) == mrOk;
  if (Digitado) Resposta = d.Edit1->text();
}

// A window disabled by the component refuses to close, because a transaction is still using it.
void TTefNaoFiscal::FormCloseQuery(QObject*, bool& CanClose) { CanClose = isEnabled(); }

// Closing frees the window, so it has to be created with new, as JanelaTef does.
void TTefNaoFiscal::FormClose(QObject*, TCloseAction& Action) { Action = caFree; }

// A click on either message or its label hides the whole panel; the event still goes on to TForm.
// On a resize the customer's half gets half the height, rounded: 301 gives 151.
bool TTefNaoFiscal::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress &&
      (o == pMensagemOperador || o == pMensagemCliente || o == lMensagemOperador || o == lMensagemCliente))
    pMensagem->setVisible(false);
  if (e->type() == QEvent::Resize && o == pMensagem) pMensagemCliente->setFixedHeight(qRound(pMensagem->height() / 2.0));
  return TForm::eventFilter(o, e);
}

// ---------------------------------------------------------------- the card payment of a sale

namespace {

// The window of one use, closed (and freed) on every way out.
struct JanelaTef {
  TTefNaoFiscal* j;
  // The window has no owner. The caller's style is saved before it is changed to normal, because a
  // calling screen that stays on top could cover the TEF window.
  JanelaTef(TForm* chamador, const CaixaTef& caixa) : j(new TTefNaoFiscal(caixa, nullptr)) {
    if (chamador) {
      j->FormChamador = chamador;
      j->EstiloFormChamador = chamador->FormStyle();
      chamador->SetFormStyle(fsNormal);
    }
  }
  ~JanelaTef() {
    if (j->isEnabled()) {
      // The calling screen is on top again as the TEF step ends, not only when the
      // window is freed by the event loop later.
      if (j->FormChamador) j->FormChamador->SetFormStyle(j->EstiloFormChamador);
      // Close normally marks the window to be freed through FormClose. Only when that did not
      // happen is it deleted here; deleting in both cases would free it twice.
      j->Close();
      if (!j->Liberado()) delete j;
    }
    // A window still blocked by the component stays: the operator closes it.
  }
};

}  // namespace

namespace kvtef {

// Affects windows created from now on; one already open has run its hook in the constructor.
void DefinePreparoJanelaTef(std::function<void(TKvTEFD&)> Preparo) { preparoJanelaTef() = std::move(Preparo); }

// Passes each card of the sale through the network in turn. Returns true when there is no card or
// the voucher is closed, and false when the network doesn't start, the operator gives up or a
// balance remains. The total is summed from the cards; the amount argument is not used. Aprovadas
// can hold transactions even when the result is false.
bool EfetuarPagamentoTef(const CaixaTef& Caixa, const QString& NumeroDocumento, const QString& Origem,
                         double /*ValorDevido*/, TForm* FormChamador, const QString& PrimeiraForma,
                         TKvTEFDRespostas* Aprovadas) {
  // Cleared before any return, so a reused list can't carry transactions of an earlier sale.
  if (Aprovadas) Aprovadas->clear();
  RecriaTefTemp(ConexaoEstacaoTef(Caixa), Caixa.Maquina);
  const QList<CartaoTef> cartoes =
      CartoesDaVendaTef(ConexaoEstacaoTef(Caixa), Caixa.Rede, Caixa.TabelaBalcao, Origem, PrimeiraForma, Caixa.Empresa);
  if (cartoes.isEmpty()) return true;
  JanelaTef janela(FormChamador, Caixa);
  TTefNaoFiscal& j = *janela.j;
  j.ListaCartoes = cartoes;
  if (Caixa.CabecalhoVia) {
    const CabecalhoViaTef c = LeCabecalhoViaTef(Caixa.Rede, Caixa.Empresa);
    if (c.Achou) {
      j.Cupom.CabecalhoVia = true;
      j.Cupom.CabecalhoFantasia = c.Fantasia;
      j.Cupom.CabecalhoEndereco = c.Endereco;
      j.Cupom.CabecalhoCnpj = c.Cnpj;
    }
  }
  qint64 total = 0;
  // Added in whole cents to avoid rounding errors: 10.10 and 20.20 become 1010 + 2020 = 3030,
  // which is 30.30.
  for (const CartaoTef& c : cartoes) total += CentavosTef(c.Valor);
  j.Cupom.Total = MoedaDeCentavosTef(total);
  j.Show();
  if (!j.InicializarTefConfigurado()) return false;
  // What the start settled of an earlier sale is none of this one's.
  j.Confirmadas.clear();
  // Whatever way this ends, the caller learns what was confirmed at the networks.
  struct Entrega {
    // The guard is declared after janela and so destroyed before it, while the window and
    // Confirmadas still exist. It runs on an early return and on an exception as well.
    TTefNaoFiscal& j;
    TKvTEFDRespostas* para;
    ~Entrega() {
      if (!para) return;
      for (auto& r : j.Confirmadas) {
        // The same confirmation may arrive more than once; network type, network name, NSU and
        // value in cents together decide whether it is already in the list.
        const bool repetida = std::any_of(para->cbegin(), para->cend(), [&](const auto& x) {
          return x->TipoGP == r->TipoGP && x->Rede == r->Rede && x->NSU == r->NSU &&
                 CentavosTef(x->Valor) == CentavosTef(r->Valor);
        });
        if (!repetida) para->push_back(std::move(r));
      }
      // The entries moved out above are now empty pointers and must not stay in the list.
      j.Confirmadas.clear();
    }
  } entrega{j, Aprovadas};
  j.Cupom.NumeroVenda = NumeroDocumento;
  // Rows written before the first request (transactions of an earlier sale settled
  // at the start) keep their labels.
  const qint64 antes = UltimoRecnoTefTemp(ConexaoEstacaoTef(Caixa), Caixa.Maquina);
  // Without an initialised network no card is sent, and the test of ComprovanteFechado below
  // decides the result.
  if (j.KvTEFD1.GPAtual() && j.KvTEFD1.GPAtual()->Inicializado()) {
    for (const CartaoTef& c : cartoes) {
      j.Registra(QStringLiteral("Enviando Solicitação ") + valorTextoTelaTef(c.Valor));
      // Repeats the same card until it is approved or the operator gives up. After a refusal "SIM"
      // tries again; after an error the question is reversed, and "SIM" abandons. Both ways of
      // giving up lead to the notice and the return below.
      for (;;) {
        try {
          if (j.KvTEFD1.CRT(c.Valor, c.Forma)) break;
          if (perguntaTef(Caixa.Apelido + QStringLiteral(", houve problemas para realizar a transação! ") +
                          QStringLiteral("deseja passar novamente [") + valorTextoTelaTef(c.Valor) +
                          QStringLiteral("] ?")) == QLatin1String("SIM")) {
            j.Registra(QStringLiteral("Problemas para autorizar verifique ") + valorTextoTelaTef(c.Valor));
            continue;
          }
        } catch (const EAbort&) {
          throw;
        } catch (const std::exception& e) {
          avisoTef(QString::fromUtf8(e.what()));
          if (perguntaTef(Caixa.Apelido + QStringLiteral(", deseja abandonar o processo?")) != QLatin1String("SIM"))
            continue;
        }
        avisoTef(Caixa.Apelido + QStringLiteral(", o processo será abortado, nesse momento será necessário ") +
                 QStringLiteral("chamar as funções administrativas para realizar o cancelamento se for necessário!"));
        // Cards confirmed before this one stay charged; the guard hands them to the caller, who
        // can cancel them.
        return false;
      }
      j.ExibirSaldoRestante();
    }
  }
  if (!j.Cupom.ComprovanteFechado) {
    avisoTef(Caixa.Apelido + QStringLiteral(", ainda existem valores a passar, verifique!"));
    return false;
  }
  // The cards were charged: the sale goes on even when a transaction's NSU could
  // not be recorded for its receivables, and the operator is told which.
  if (const QStringList semNsu = RotulaTefTemp(ConexaoEstacaoTef(Caixa), Caixa.Maquina, antes, cartoes);
      !semNsu.isEmpty()) {
    const QString texto = TextoNsuNaoRegistradoTef(Caixa.Apelido, semNsu);
    GravaLog(Caixa.Log, QStringLiteral("TEF NSU"), texto);
    avisoTef(texto);
  }
  return true;
}

bool EfetuarPagamentoTef(const SessaoCaixa& Sessao, const QString& NumeroDocumento, const QString& Origem,
                         double ValorDevido, TForm* FormChamador, std::function<bool()>* Desfaz) {
  const CaixaTef caixa = CaixaTefDaSessao(Sessao);
  // Shared ownership lets the undo function be copied and run long after this call has ended; the
  // responses themselves are held by pointers that can't be copied.
  const auto aprovadas = std::make_shared<TKvTEFDRespostas>();
  const bool pago =
      EfetuarPagamentoTef(caixa, NumeroDocumento, Origem, ValorDevido, FormChamador, QString(), aprovadas.get());
  // Nothing to cancel when no card was confirmed (a sale paid without cards).
  if (Desfaz && !aprovadas->empty()) {
    // Becomes null if the calling screen is destroyed before the undo runs, and JanelaTef accepts
    // a null caller. The undo is set even when the payment failed halfway, as some cards may have
    // been confirmed.
    const QPointer<TForm> chamador(FormChamador);
    *Desfaz = [caixa, aprovadas, chamador] { return CancelarPagamentoTef(caixa, *aprovadas, chamador.data()); };
  }
  return pago;
}

// Cancels each transaction in turn and goes on after one that fails. Returns true only if none is
// left, so an empty list is a success.
bool CancelarPagamentoTef(const CaixaTef& Caixa, const TKvTEFDRespostas& Transacoes, TForm* FormChamador) {
  if (Transacoes.empty()) return true;
  JanelaTef janela(FormChamador, Caixa);
  TTefNaoFiscal& j = *janela.j;
  j.Show();
  QStringList restam;
  const bool iniciou = j.InicializarTefConfigurado();
  // When the network did not start, the inner loop is skipped and each NSU goes to the list of
  // those left, so the operator still learns which ones need attention.
  for (const auto& t : Transacoes) {
    j.Registra(QStringLiteral("Cancelando NSU ") + t->NSU + u' ' + valorTextoTelaTef(t->Valor));
    bool cancelada = false;
    while (iniciou) {
      try {
        // Each transaction must go back to the network that approved it, which may not be the one
        // configured now.
        j.KvTEFD1.DefineGP(t->TipoGP);
        if (j.KvTEFD1.GPAtual() && j.KvTEFD1.GPAtual()->Inicializado())
          cancelada = j.KvTEFD1.CNC(t->Rede, t->NSU, t->DataHoraComprovante, t->Valor, t->CodigoAutorizacao);
      } catch (const EAbort&) {
        throw;
      } catch (const std::exception& e) {
        avisoTef(QString::fromUtf8(e.what()));
      }
      // The question is asked only after a failure, since a successful cancellation ends the test
      // first. "SIM" repeats the attempt for the same transaction.
      if (cancelada ||
          perguntaTef(QStringLiteral("Não foi possível Cancelar a Transação TEF.\r\nDeseja tentar novamente ?")) !=
              QLatin1String("SIM"))
        break;
    }
    if (!cancelada) restam << t->NSU.trimmed();
  }
  if (!restam.isEmpty())
    avisoTef(Caixa.Apelido + QStringLiteral(", não foi possível cancelar a transação com cartão (NSU ") +
             restam.join(QStringLiteral(", ")) +
             QStringLiteral("): será necessário chamar as funções administrativas para realizar o cancelamento!"));
  return restam.isEmpty();
}

// A failed start has already been reported by InicializarTefConfigurado, so only a refused ADM
// needs a notice here.
void ExecutarTefAdministrativo(const CaixaTef& Caixa, TForm* FormChamador) {
  JanelaTef janela(FormChamador, Caixa);
  TTefNaoFiscal& j = *janela.j;
  if (!j.InicializarTefConfigurado()) return;
  if (!j.KvTEFD1.ADM(gpNenhum)) avisoTef(Caixa.Apelido + QStringLiteral(", Falha ao executar ADM!"));
}

// For callers without a till session: uses the program's global settings and the company logged
// in.
void ExecutarTefAdministrativo(TForm* FormChamador) {
  ExecutarTefAdministrativo(CaixaTefDoPrograma(EmpresaLogada), FormChamador);
}

}  // namespace kvtef
