/*
 * Runs the window that works the SAT device: one form with several panels, where the caption picks
 * between menu, settings and emission. LerConfiguracao loads a company's settings into the
 * controls and ConfiguracaoDoPainel gathers them back, so the device and the receipt printer get
 * what the panel holds, saved or not. Menu commands usually go through PrepararSat first and then
 * read their outcome from KvSAT1.Resposta. Functions that need a typed value go through
 * AbrirPainelColeta, which keeps the function's title until the confirm button acts on it. Free
 * functions near the middle open the window for the rest of the program.
 */
#include "fiscal/sat/gui/SatCFe.h"

#include "common/core/UntFuncoesGenericas_Texto.h"

#include <QApplication>
#include <QDir>
#include <QDesktopServices>
#include <QFileInfo>
#include <QInputDialog>
#include <QScreen>
#include <QTime>
#include <QUrl>

#include "app/core/FrmVariaveis.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/KvCalendario.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/CriadorTabelas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/sat/SatCancelamento.h"
#include "fiscal/sat/SatFuncoes.h"
#include "fiscal/sat/SatProntidao.h"
#include "fiscal/sat/gui/SatConFigSerial.h"
#include "platform/KvArquivos.h"
#include "platform/KvPortasSerie.h"
#include "platform/gui/KvDialogoGui.h"

namespace {

// The position in this list is what the settings keep as PosModelo: choosing ppEscBematech saves
// 2. A new model goes at the end, or saved choices would point to another one.
const QStringList& modelosPosSat() {
  static const QStringList l{"ppTexto",       "ppEscPosEpson", "ppEscBematech", "ppEscDaruma", "ppEscVox",
                             "ppEscDiebold",  "ppEscEpsonP2",  "ppCustomPos",   "ppEscPosStar", "ppEscZJiang",
                             "ppEscGPrinter", "ppEscDatecs",   "ppExterno"};
  return l;
}

void preencheSat(QComboBox* c, const QStringList& itens) {
  c->clear();
  c->addItems(itens);
}

// Gives the position of the checked button, counted in the order the caller lists them, and 0 when
// none is checked. With the third LAN button checked the result is 2, the value of lanIPFIX.
int indiceRadioSat(std::initializer_list<QRadioButton*> rs) {
  int i = 0;
  for (QRadioButton* r : rs) {
    if (r->isChecked()) return i;
    ++i;
  }
  return 0;
}

}  // namespace

// Wires the controls to their methods and then calls FormCreate, which needs the controls that
// setupUi makes. The handlers capture this, so they are valid only while the window lives.
TFormSatCFe::TFormSatCFe(QWidget* owner) : TForm(owner, QStringLiteral("FormSatCFe")) {
  setupUi(this);
  // Qt's own deletion on close stays off because the form's close action, caFree in OnClose,
  // settles what becomes of the window.
  setAttribute(Qt::WA_DeleteOnClose, false);
  SetFormStyle(fsStayOnTop);
  SetBorderStyle(bsSingle);
  OnShow = [this](QObject* s) { FormShow(s); };
  // While a CF-e is being worked the window refuses to close; EmitirCFe must therefore lower
  // Trabalhando before it calls Close.
  OnCloseQuery = [this](QObject*, bool& podeFechar) { podeFechar = !Trabalhando; };
  OnClose = [](QObject*, TCloseAction& a) { a = caFree; };
  const auto clique = [](QWidget* w, kv::NotifyEvent f) { kv::Eventos(w)->OnClick = std::move(f); };
  const auto fecha = [this](QObject*) { Close(); };
  for (QWidget* b : {static_cast<QWidget*>(btnSaidaMenu), static_cast<QWidget*>(btnSaidaConfig),
                     static_cast<QWidget*>(btnSaidaTrabalhoSat)})
    clique(b, fecha);
  // These leave a function's panel for the menu, where the exit buttons above close the whole
  // window.
  for (QWidget* b : {static_cast<QWidget*>(ImSaidaPanelColeta), static_cast<QWidget*>(imSaidaTrocarCodigo),
                     static_cast<QWidget*>(ImgContingenciaSair)})
    clique(b, [this](QObject*) { FechaPainelColeta(); });
  clique(btnConfigurar, [this](QObject* s) { btnConfigurarClick(s); });
  clique(BtGravarConfig, [this](QObject* s) { BtGravarConfigClick(s); });
  clique(bInicializar, [this](QObject* s) { bInicializarClick(s); });
  clique(btSerial, [this](QObject* s) { btSerialClick(s); });
  clique(bImpressora, [this](QObject* s) { bImpressoraClick(s); });
  clique(SbArqLog, [this](QObject* s) { SbArqLogClick(s); });
  // Reads the saved settings of the chosen company again; edits not yet saved are lost.
  clique(btLerParams, [this](QObject*) {
    FEmpresa = CbEmpresa->currentText();
    LerConfiguracao(FEmpresa);
  });
  // The activated signal comes only from the user's choice. LerConfiguracao itself moves this
  // combo with setCurrentIndex, and with currentIndexChanged it would be called again from inside
  // itself.
  connect(CbEmpresa, &QComboBox::activated, this, kv::protegido([this](int) {
            FEmpresa = CbEmpresa->currentText();
            LerConfiguracao(FEmpresa);
          }));
  // The choice of printing takes effect in the component at once, before any saving. The check at
  // the top lets only the option that ended up selected act.
  clique(cbUsarFortes, [this](QObject*) {
    if (!cbUsarFortes->isChecked()) return;
    KvSAT1.SetExtrato(&Extratos.Fortes);
    HabilitarControlesImpressao();
  });
  clique(cbUsarEscPos, [this](QObject*) {
    if (!cbUsarEscPos->isChecked()) return;
    KvSAT1.SetExtrato(&Extratos.EscPos);
    HabilitarControlesImpressao();
  });
  clique(btnStatusOperacional, [this](QObject* s) { btnStatusOperacionalClick(s); });
  // The command is passed as a function, not as a result, so that ComandoSimples can prepare the
  // device before anything is asked of it.
  clique(btnConsultarSat, [this](QObject*) {
    ComandoSimples(QStringLiteral("CONSULTAR SAT"), QStringLiteral("Não inicializado com o SAT, verifique!"),
                   [this] { return KvSAT1.ConsultarSAT(); });
  });
  clique(btnBloquearSat, [this](QObject*) {
    ComandoSimples(QStringLiteral("SAT BLOQUEAR"), QStringLiteral("SAT não inicializado, verifique!"),
                   [this] { return KvSAT1.BloquearSAT(); });
  });
  clique(btnDesbloquearSat, [this](QObject*) {
    ComandoSimples(QStringLiteral("SAT DESBLOQUEAR"), QStringLiteral("SAT não inicializado, verifique!"),
                   [this] { return KvSAT1.DesbloquearSAT(); });
  });
  clique(btnAtualizacaoSoftware, [this](QObject*) {
    ComandoSimples(QStringLiteral("SAT ATUALIZAR SOFTWARE"), QStringLiteral("Não inicializado com o SAT, verifique!"),
                   [this] { return KvSAT1.AtualizarSoftwareSAT(); });
  });
  clique(btnAssociarAssinatura, [this](QObject* s) { btnAssociarAssinaturaClick(s); });
  clique(btnComunicarCertificado, [this](QObject* s) { btnComunicarCertificadoClick(s); });
  clique(btnConfigurarRede, [this](QObject* s) { btnConfigurarRedeClick(s); });
  // The title passed here is also the function's key: AbrirPainelColeta and ImSigaPanelColetaClick
  // compare it letter by letter. A title changed here must change there too, or the confirm button
  // finds no branch for it.
  clique(btnExtrairLogs, [this](QObject*) { AbrirPainelColeta(QStringLiteral("Extrair Log")); });
  clique(btnReimpressao, [this](QObject*) { AbrirPainelColeta(QStringLiteral("EXTRATO COMPLETO")); });
  clique(btnReimpressaoResumido, [this](QObject*) { AbrirPainelColeta(QStringLiteral("EXTRATO RESUMIDO")); });
  clique(btnGerarCancelamento, [this](QObject*) { AbrirPainelColeta(QStringLiteral("Cancelar Venda")); });
  clique(btnConsultarNumeroSessao, [this](QObject*) { AbrirPainelColeta(QStringLiteral("Consulta nº Sessão")); });
  clique(btnTrocarCodigoAtivacao, [this](QObject*) { AbrirPainelColeta(QStringLiteral("Trocar Código de Ativação")); });
  clique(btnContingencia, [this](QObject*) { AbrirPainelColeta(QStringLiteral("Contingência - Extrair XML")); });
  clique(ImSigaPanelColeta, [this](QObject* s) { ImSigaPanelColetaClick(s); });
  clique(imSigaTrocarCodigo, [this](QObject* s) { imSigaTrocarCodigoClick(s); });
  clique(ImgContigenciaGerar, [this](QObject* s) { ImgContigenciaGerarClick(s); });
  // The period's captions open the calendar beside them; the typed time stays.
  for (const auto& [legenda, edicao] : {std::pair{LbEmissaoInicio, EmissaoInicio}, std::pair{LbEmissaoFim, EmissaoFim}})
    clique(legenda, [legenda, edicao](QObject*) {
      const QPoint p = legenda->mapToGlobal(QPoint(legenda->width(), 0));
      MostraCalendarioMantendoHora(edicao, p.y(), p.x());
    });
  // The interface and LAN buttons share one handler, as aplicaRede works out the whole state from
  // the controls and does not care which of them was clicked.
  const auto rede = [this](QObject*) { aplicaRede(); };
  for (QWidget* r : {static_cast<QWidget*>(rgRedeTipoInter_0), static_cast<QWidget*>(rgRedeTipoInter_1),
                     static_cast<QWidget*>(rgRedeTipoLan_0), static_cast<QWidget*>(rgRedeTipoLan_1),
                     static_cast<QWidget*>(rgRedeTipoLan_2)})
    clique(r, rede);
  // The user's choice of the code's kind (the panel's own reset to the blank entry
  // asks nothing).
  connect(CbTipoCodigoAtvEmg, &QComboBox::activated, this,
          kv::protegido([this](int) { CbTipoCodigoAtvEmgChange(CbTipoCodigoAtvEmg); }));
  // Here currentIndexChanged is wanted: the proxy fields must also follow when LerConfiguracao
  // sets the combo from the saved settings.
  connect(cbxRedeProxy, &QComboBox::currentIndexChanged, this, kv::protegido([this](int) { aplicaRede(); }));
  // Shows the last answer's session and return code in the status bar at each log entry. The entry
  // is reported as not handled, since nothing is recorded here.
  KvSAT1.OnGravarLog = [this](const QString&, bool& tratado) {
    StatusBar1->showMessage(QStringLiteral("Sessão:%1   Cod.Retorno:%2")
                                .arg(KvSAT1.Resposta.numeroSessao)
                                .arg(KvSAT1.Resposta.codigoDeRetorno));
    tratado = false;
  };
  // Errors of the program while the window lives are the SAT's; the handler
  // before it returns when the window goes.
  anterior_ = kv::manipuladorErroAtual();
  kv::defineManipuladorErro([this](const QString& m) { TratarExcecao(m); });
  FormCreate(this);
}

TFormSatCFe::~TFormSatCFe() { kv::defineManipuladorErro(anterior_); }

// Prepares what does not depend on a company: the lists, the ports and the starting state. The
// panels begin hidden because FormShow picks the one to show once the caption is known.
void TFormSatCFe::FormCreate(QObject*) {
  AjustaResolucao(this);
  for (QWidget* p : {static_cast<QWidget*>(PnMenuGeral), static_cast<QWidget*>(PnConfigurar),
                     static_cast<QWidget*>(pnTrabalhoSat), static_cast<QWidget*>(pnColeta),
                     static_cast<QWidget*>(pnTrocarCodigoSeg), static_cast<QWidget*>(PnContingencia)})
    p->hide();
  for (QComboBox* c : {CbEmpresa, CbEmpresaContingencia})
    PreencheComboSql(c, EscolheConexao(&KvDb->Tmp, &KvDb->Rede), NomeTabelaMaquina(QStringLiteral("tempempresav")),
                     QStringLiteral("Descricao"), QString(), QString(), false, true);
  // In the lists filled here the settings keep the item's index, not its text. With
  // satDinamico_cdecl chosen, Modelo is 1, so an item put before it would change the meaning of
  // settings already saved.
  preencheSat(cbxModelo, {"satNenhum", "satDinamico_cdecl", "satDinamico_stdcall", "mfe_Integrador_XML"});
  preencheSat(cbxAmbiente, {"taProducao", "taHomologacao"});
  preencheSat(cbxRegTribISSQN, {"RTISSMicroempresaMunicipal", "RTISSEstimativa", "RTISSSociedadeProfissionais",
                                "RTISSCooperativa", "RTISSMEI", "RTISSMEEPP", "RTISSNenhum"});
  preencheSat(cbxIndRatISSQN, {"irSim", "irNao"});
  preencheSat(cbxRegTributario, {"RTSimplesNacional", "RTRegimeNormal"});
  preencheSat(cbxModeloPosPrinter, modelosPosSat());
  preencheSat(cbxPagCodigo, {"pcNone", "pc437", "pc850", "pc852", "pc860", "pcUTF8", "pc1252"});
  // The list only suggests ports: those found on the machine, then some usual paths.
  // LerConfiguracao sets the saved port as edit text, so it need not be among the items.
  cbxPorta->clear();
  cbxPorta->addItems(PortasSeriePresentes());
  cbxPorta->addItems({"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyUSB0", "/dev/ttyUSB1", "/tmp/ecf.txt"});
  for (QLineEdit* e : {edRedeProxyIP, edRedeProxyUser, edRedeProxySenha}) e->setEnabled(false);
  edRedeProxyPorta->setEnabled(false);
  PageConfigurar->setCurrentIndex(0);
  PageFuncoes->hide();  // holds the documents the functions show, never shown itself
  aplicaRede();
}

// Shows the given panel and hides the other five, then fits the window to what is left. A new
// panel has to be added to this list and to the one in FormCreate, or it would stay visible beside
// the others.
void TFormSatCFe::mostraPainel(QWidget* painel) {
  for (QWidget* p : {static_cast<QWidget*>(PnMenuGeral), static_cast<QWidget*>(PnConfigurar),
                     static_cast<QWidget*>(pnTrabalhoSat), static_cast<QWidget*>(pnColeta),
                     static_cast<QWidget*>(pnTrocarCodigoSeg), static_cast<QWidget*>(PnContingencia)})
    p->setVisible(p == painel);
  adjustSize();
}

// Chooses the panel by the window's caption, so the caption must be set before Show. It is also
// called directly when the window is already visible and another panel is wanted. With a caption
// other than these three the panels stay as they are.
void TFormSatCFe::FormShow(QObject*) {
  const QString c = windowTitle();
  if (c == u"Menu Sat") {
    mostraPainel(PnMenuGeral);
    // Rights are looked up again each time the menu is shown. Both reprints share one right, and
    // so do the network and the general settings; a button not listed here, such as the status
    // query, is not held back by a right.
    const std::pair<QWidget*, const char*> direitos[] = {{btnReimpressao, "cfesatreimprimir"},
                                                         {btnReimpressaoResumido, "cfesatreimprimir"},
                                                         {btnComunicarCertificado, "cfesatcomcertificado"},
                                                         {btnAssociarAssinatura, "cfesatassociarass"},
                                                         {btnGerarCancelamento, "cfesatcancelavenda"},
                                                         {btnBloquearSat, "cfesatbloquear"},
                                                         {btnDesbloquearSat, "cfesatdesbloquear"},
                                                         {btnAtualizacaoSoftware, "cfesatatualizasoft"},
                                                         {btnTrocarCodigoAtivacao, "cfesattrocacodigo"},
                                                         {btnConfigurarRede, "cfesatconfigurar"},
                                                         {btnConfigurar, "cfesatconfigurar"}};
    for (const auto& [botao, direito] : direitos) botao->setEnabled(TemDireito(QString::fromLatin1(direito)));
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
  } else if (c == u"Trabalho Sat") {
    mostraPainel(pnTrabalhoSat);
  } else if (c == u"Configurações Sat") {
    mostraPainel(PnConfigurar);
  }
  raise();
  activateWindow();
}

// The settings go into the controls before the window appears, and the caption before Show, since
// FormShow reads it to find the panel.
void TFormSatCFe::MostrarMenu(const QString& Empresa) {
  LerConfiguracao(Empresa);
  FEmpresa = Empresa;
  SetCaption(QStringLiteral("Menu Sat"));
  Show();
}

void TFormSatCFe::MostrarConfiguracao(const QString& Empresa) {
  LerConfiguracao(Empresa);
  FEmpresa = Empresa;
  SetCaption(QStringLiteral("Configurações Sat"));
  Show();
}

// The window is already on screen as the menu, so FormShow is called directly to change the panel.
// The move comes last because the settings panel gives the window another size, and the centre has
// to be worked out from that.
void TFormSatCFe::btnConfigurarClick(QObject*) {
  MostrarConfiguracao(EmpresaLogada);
  FormShow(this);
  if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

// Loads a company's settings into the controls, replacing whatever was being edited. When the
// company is in the combo, the combo moves to it; the section read is then the combo's text, and
// the argument serves only while the combo is empty. BtGravarConfigClick takes the combo's text
// first as well, so reading and saving meet on the same section. FEmpresa is left to the callers.
void TFormSatCFe::LerConfiguracao(const QString& Empresa) {
  const int i = CbEmpresa->findText(Empresa);
  if (i >= 0) CbEmpresa->setCurrentIndex(i);
  const QString secao = CbEmpresa->currentText().isEmpty() ? Empresa : CbEmpresa->currentText();
  const ConfiguracaoSat c = LeConfiguracaoSat(secao);
  // Kept as the base for ConfiguracaoDoPainel, which lays the controls over it; a setting that has
  // no control thus survives a save with the value read here.
  lida_ = c;
  cbxModelo->setCurrentIndex(c.Modelo);
  edLog->setText(c.ArqLog);
  edNomeDLL->setText(c.NomeDLL);
  edtCodigoAtivacao->setText(c.CodigoAtivacao);
  edtCodUF->setText(c.CodigoUF);
  seNumeroCaixa->setValue(c.NumeroCaixa);
  cbxAmbiente->setCurrentIndex(c.Ambiente);
  sePagCod->setValue(c.PaginaDeCodigo);
  sfeVersaoEnt->setText(c.VersaoDadosEnt);
  cbxFormatXML->setChecked(c.FormatarXML);
  cbxSalvarCFe->setChecked(c.SalvarCFe);
  cbxSalvarCFeCanc->setChecked(c.SalvarCFeCanc);
  cbxSalvarEnvio->setChecked(c.SalvarEnvio);
  cbxSepararPorCNPJ->setChecked(c.SepararPorCNPJ);
  cbxSepararPorMES->setChecked(c.SepararPorMES);
  cbxModeloPosPrinter->setCurrentIndex(c.PosModelo);
  cbxPorta->setEditText(c.PosPorta);
  cbxPagCodigo->setCurrentIndex(c.PosPaginaCodigo);
  // Starts from a fresh device so that no serial parameter of a company read earlier stays in it.
  DevicePosPrinter = DispositivoSerialSat();
  DevicePosPrinter.Porta = c.PosPorta;
  DevicePosPrinter.SetParamsString(c.PosParamsString);
  seColunas->setValue(c.PosColunas);
  seEspLinhas->setValue(c.PosEspacoLinhas);
  seLinhasPular->setValue(c.PosLinhasEntreCupons);
  edtEmitCNPJ->setText(c.EmitCnpj);
  edtEmitIE->setText(c.EmitIe);
  edtEmitIM->setText(c.EmitIm);
  edtEmitUF->setText(c.EmitUf);
  cbxRegTributario->setCurrentIndex(c.RegTributario);
  cbxRegTribISSQN->setCurrentIndex(c.RegTribISSQN);
  cbxIndRatISSQN->setCurrentIndex(c.IndRatISSQN);
  EdtSerieNota->setText(c.SerieNota);
  edtSwHCNPJ->setText(c.SwHCnpj);
  edtSwHAssinatura->setPlainText(c.SwHAssinatura);
  (c.UsarFortes ? cbUsarFortes : cbUsarEscPos)->setChecked(true);
  // The two receipt classes are different types, so one side is cast to their common base to give
  // the conditional a single type. The component keeps a pointer into Extratos, whose owner is
  // this window.
  KvSAT1.SetExtrato(c.UsarFortes ? static_cast<TKvSATExtratoClass*>(&Extratos.Fortes) : &Extratos.EscPos);
  seLargura->setValue(c.Largura);
  seMargemTopo->setValue(c.MargemTopo);
  seMargemFundo->setValue(c.MargemFundo);
  seMargemEsquerda->setValue(c.MargemEsquerda);
  seMargemDireita->setValue(c.MargemDireita);
  cbPreview->setChecked(c.Preview);
  // An empty printer name means the default one and is shown as this text. ConfiguracaoDoPainel
  // compares against the very same spelling to turn it back into an empty name, so both must
  // change together.
  lImpressora->setText(c.Impressora.isEmpty() ? QStringLiteral("Impresssora Default") : c.Impressora);
  cbImprimir1Linha->setChecked(c.ImprimirItemUmaLinha);
  CkEanImpresso->setChecked(c.CodigoEanImpresso);
  CkCortarPapel->setChecked(c.CortarPapel);
  (c.RedeTipoInter == 1 ? rgRedeTipoInter_1 : rgRedeTipoInter_0)->setChecked(true);
  (c.RedeTipoLan == 2 ? rgRedeTipoLan_2 : c.RedeTipoLan == 1 ? rgRedeTipoLan_1 : rgRedeTipoLan_0)->setChecked(true);
  edRedeSSID->setText(c.RedeSSID);
  cbxRedeSeg->setCurrentIndex(c.RedeSeg);
  edRedeCodigo->setText(c.RedeCodigo);
  edRedeIP->setText(c.RedeIP);
  edRedeMask->setText(c.RedeMask);
  edRedeGW->setText(c.RedeGW);
  edRedeDNS1->setText(c.RedeDNS1);
  edRedeDNS2->setText(c.RedeDNS2);
  edRedeUsuario->setText(c.RedeUsuario);
  edRedeSenha->setText(c.RedeSenha);
  cbxRedeProxy->setCurrentIndex(c.RedeProxy);
  edRedeProxyIP->setText(c.RedeProxyIP);
  edRedeProxyPorta->setValue(c.RedeProxyPorta);
  edRedeProxyUser->setText(c.RedeProxyUser);
  edRedeProxySenha->setText(c.RedeProxySenha);
  // Brings the visible groups and the enabled fields into line with the values just loaded.
  aplicaRede();
  HabilitarControlesImpressao();
}

// Gathers the settings as the panel shows them now, without writing anything. It starts from the
// copy kept by LerConfiguracao, which must have run before, and replaces each value that has a
// control.
ConfiguracaoSat TFormSatCFe::ConfiguracaoDoPainel() const {
  ConfiguracaoSat c = lida_;
  c.Modelo = cbxModelo->currentIndex();
  c.ArqLog = edLog->text();
  c.NomeDLL = edNomeDLL->text();
  c.CodigoAtivacao = edtCodigoAtivacao->text();
  c.CodigoUF = edtCodUF->text();
  c.NumeroCaixa = seNumeroCaixa->value();
  c.Ambiente = cbxAmbiente->currentIndex();
  c.PaginaDeCodigo = sePagCod->value();
  c.VersaoDadosEnt = sfeVersaoEnt->text();
  c.FormatarXML = cbxFormatXML->isChecked();
  c.SalvarCFe = cbxSalvarCFe->isChecked();
  c.SalvarCFeCanc = cbxSalvarCFeCanc->isChecked();
  c.SalvarEnvio = cbxSalvarEnvio->isChecked();
  c.SepararPorCNPJ = cbxSepararPorCNPJ->isChecked();
  c.SepararPorMES = cbxSepararPorMES->isChecked();
  c.UTF8 = cbxUTF8->isChecked();
  c.PosModelo = cbxModeloPosPrinter->currentIndex();
  c.PosPorta = cbxPorta->currentText();
  c.PosPaginaCodigo = cbxPagCodigo->currentIndex();
  // The serial parameters have no control of their own here; they live in DevicePosPrinter, which
  // the serial dialog changes.
  c.PosParamsString = DevicePosPrinter.ParamsString();
  c.PosColunas = seColunas->value();
  c.PosEspacoLinhas = seEspLinhas->value();
  c.PosLinhasEntreCupons = seLinhasPular->value();
  c.EmitCnpj = edtEmitCNPJ->text();
  c.EmitIe = edtEmitIE->text();
  c.EmitIm = edtEmitIM->text();
  c.EmitUf = edtEmitUF->text();
  c.RegTributario = cbxRegTributario->currentIndex();
  c.RegTribISSQN = cbxRegTribISSQN->currentIndex();
  c.IndRatISSQN = cbxIndRatISSQN->currentIndex();
  c.SerieNota = EdtSerieNota->text();
  c.SwHCnpj = edtSwHCNPJ->text();
  c.SwHAssinatura = edtSwHAssinatura->toPlainText();
  c.UsarFortes = cbUsarFortes->isChecked();
  c.Largura = seLargura->value();
  c.MargemTopo = seMargemTopo->value();
  c.MargemFundo = seMargemFundo->value();
  c.MargemEsquerda = seMargemEsquerda->value();
  c.MargemDireita = seMargemDireita->value();
  c.Preview = cbPreview->isChecked();
  c.Impressora = lImpressora->text() == u"Impresssora Default" ? QString() : lImpressora->text();
  c.ImprimirItemUmaLinha = cbImprimir1Linha->isChecked();
  c.CodigoEanImpresso = CkEanImpresso->isChecked();
  c.CortarPapel = CkCortarPapel->isChecked();
  // The buttons are listed in the order of TTipoInterface and TTipoLan, because
  // btnConfigurarRedeClick casts these numbers straight to the enums. PPPoE, the second LAN
  // button, gives 1, which is lanPPPoE.
  c.RedeTipoInter = indiceRadioSat({rgRedeTipoInter_0, rgRedeTipoInter_1});
  c.RedeTipoLan = indiceRadioSat({rgRedeTipoLan_0, rgRedeTipoLan_1, rgRedeTipoLan_2});
  // The fields of hidden network groups are gathered too, so changing from fixed IP to DHCP and
  // saving does not lose the addresses typed before.
  c.RedeSSID = edRedeSSID->text();
  c.RedeSeg = cbxRedeSeg->currentIndex();
  c.RedeCodigo = edRedeCodigo->text();
  c.RedeIP = edRedeIP->text();
  c.RedeMask = edRedeMask->text();
  c.RedeGW = edRedeGW->text();
  c.RedeDNS1 = edRedeDNS1->text();
  c.RedeDNS2 = edRedeDNS2->text();
  c.RedeUsuario = edRedeUsuario->text();
  c.RedeSenha = edRedeSenha->text();
  c.RedeProxy = cbxRedeProxy->currentIndex();
  c.RedeProxyIP = edRedeProxyIP->text();
  c.RedeProxyPorta = edRedeProxyPorta->value();
  c.RedeProxyUser = edRedeProxyUser->text();
  c.RedeProxySenha = edRedeProxySenha->text();
  return c;
}

// Saves the panel under the company selected in the combo. It also runs after a change of
// activation code, so that the new code is kept.
void TFormSatCFe::BtGravarConfigClick(QObject*) {
  const ConfiguracaoSat c = ConfiguracaoDoPainel();
  // A layout version that is no number is refused on its field, nothing written.
  const QString versao = RecusaVersaoDadosEnt(ApelidoLogado, c.VersaoDadosEnt);
  if (!versao.isEmpty()) {
    MostraMensagem(versao, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, sfeVersaoEnt);
    return;
  }
  QString erro;
  // FEmpresa stands in only when the combo has no text. On failure the reason comes back in erro
  // and the panel keeps the edits for another try.
  if (!GravaConfiguracaoSat(CbEmpresa->currentText().isEmpty() ? FEmpresa : CbEmpresa->currentText(), c, &erro)) {
    MostraMensagem(ApelidoLogado + QStringLiteral(", não foi possível gravar a configuração do SAT: ") + erro,
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  HabilitarControlesImpressao();
  StatusBar1->showMessage(QStringLiteral("Gravado ") + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}

// Hands the component what the panel holds at this moment, so an edit counts for the next command
// even before it is saved.
void TFormSatCFe::AplicarConfiguracao(const QString&) { AplicaConfiguracaoSat(ConfiguracaoDoPainel(), KvSAT1); }

// The printing side of the same rule. The emission, cancellation and reprint work calls it through
// the ConfigurarImpressao callback of TrabalhoSat.
void TFormSatCFe::ConfigurarImpressao() { Extratos.Configura(ConfiguracaoDoPainel(), KvSAT1); }

// Fortes uses the margins, width and preview; ESC/POS uses the port, columns and the other printer
// fields. The two sets are always opposite, and while neither option is checked both stay as they
// are.
void TFormSatCFe::HabilitarControlesImpressao() {
  const bool fortes = cbUsarFortes->isChecked();
  if (!fortes && !cbUsarEscPos->isChecked()) return;
  for (QWidget* w : {static_cast<QWidget*>(seLargura), static_cast<QWidget*>(seMargemTopo),
                     static_cast<QWidget*>(cbPreview), static_cast<QWidget*>(seMargemFundo),
                     static_cast<QWidget*>(seMargemEsquerda), static_cast<QWidget*>(seMargemDireita)})
    w->setEnabled(fortes);
  for (QWidget* w : {static_cast<QWidget*>(cbxModeloPosPrinter), static_cast<QWidget*>(cbxPorta),
                     static_cast<QWidget*>(btSerial), static_cast<QWidget*>(seColunas),
                     static_cast<QWidget*>(seEspLinhas), static_cast<QWidget*>(seLinhasPular),
                     static_cast<QWidget*>(cbxPagCodigo), static_cast<QWidget*>(CkEanImpresso),
                     static_cast<QWidget*>(CkCortarPapel)})
    w->setEnabled(!fortes);
}

// Derives the network part of the panel from the selected options. It only hides or disables
// fields and never clears them, so it can be called at any time. An index above 0 means a proxy,
// as in TRede::proxy, where 1 and 2 are the kinds that have a server.
void TFormSatCFe::aplicaRede() {
  gbWiFi->setVisible(rgRedeTipoInter_1->isChecked());
  gbPPPoE->setVisible(rgRedeTipoLan_1->isChecked());
  gbIPFix->setVisible(rgRedeTipoLan_2->isChecked());
  const bool proxy = cbxRedeProxy->currentIndex() > 0;
  edRedeProxyIP->setEnabled(proxy);
  for (QWidget* w : {static_cast<QWidget*>(edRedeProxyPorta), static_cast<QWidget*>(edRedeProxyUser),
                     static_cast<QWidget*>(edRedeProxySenha)})
    w->setEnabled(proxy);
}

// Switches between initialised and not. The settings are applied before the switch so that the
// component starts with them, and the caption is taken from the state afterwards: if the device
// did not initialise, the button still offers to do it.
void TFormSatCFe::bInicializarClick(QObject*) {
  AplicarConfiguracao(FEmpresa);
  KvSAT1.SetInicializado(!KvSAT1.Inicializado());
  bInicializar->setText(KvSAT1.Inicializado() ? QStringLiteral("DesInicializar") : QStringLiteral("Inicializar"));
}

// The window leaves stay-on-top while the dialog is open, so that it does not cover it.
void TFormSatCFe::btSerialClick(QObject*) {
  SetFormStyle(fsNormal);
  TformSatConFigSerial dialogo(this);
  // The dialog works on a copy of the device; cancelling leaves DevicePosPrinter and the port
  // untouched.
  dialogo.Device = DevicePosPrinter;
  dialogo.cmbPortaSerial->setEditText(cbxPorta->currentText());
  if (dialogo.ShowModal() == mrOk) {
    cbxPorta->setEditText(dialogo.cmbPortaSerial->currentText());
    DevicePosPrinter = dialogo.Device;
    // The port is held both in the combo and in the device. The combo's text has the last word,
    // which keeps the two equal.
    DevicePosPrinter.Porta = cbxPorta->currentText();
  }
  SetFormStyle(fsStayOnTop);
}

void TFormSatCFe::bImpressoraClick(QObject*) {
  SetFormStyle(fsNormal);
  // The dialog belongs to the unique_ptr and goes when the method ends. The pointer is checked
  // before use, so without a dialog the printer stays as it was.
  std::unique_ptr<QInputDialog> d(kv::DialogoImpressoras(this, QStringLiteral("Impressora"), lImpressora->text()));
  if (d && d->exec() == QDialog::Accepted) lImpressora->setText(d->textValue());
  SetFormStyle(fsStayOnTop);
}

void TFormSatCFe::SbArqLogClick(QObject*) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(CaminhoPrograma(QStringLiteral("\\") + edLog->text())));
}

// Keeps the XML as received in a temporary file and puts the readable form in the viewer. The file
// is named after the viewer, so the received document and the network settings do not overwrite
// each other.
void TFormSatCFe::MostrarXmlNavegador(const QString& Xml, QPlainTextEdit* Navegador) {
  GravaXmlTemporarioSat(Navegador->objectName(), Xml);
  Navegador->setPlainText(XmlLegivelSat(Xml));
}

// Receives the program's errors while this window lives, through the handler set in the
// constructor. The error is shown first and logged after.
void TFormSatCFe::TratarExcecao(const QString& Mensagem) {
  MostraMensagem(ApelidoLogado + QStringLiteral(", aconteceu um erro inesperado: \r\n") + Mensagem.trimmed(),
                 QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clYellow, 15, 0);
  GravaLog(QStringLiteral("SAT-ERRO"), QStringLiteral("Exceção - ") + Mensagem.trimmed());
}

// Emits the CF-e of one sale with the work window open and returns whether it succeeded. The
// settings are loaded first because the printing callback reads them from the panel, and the
// caption is set before Show so that FormShow brings up the work panel.
bool TFormSatCFe::EmitirCFe(const QString& Tabela, const QString& Empresa, const QString& Numero,
                            const QString& Registro, const QString& CpfConsumidor) {
  LerConfiguracao(Empresa);
  SetBorderStyle(bsNone);
  SetCaption(QStringLiteral("Trabalho Sat"));
  Show();
  FEmpresa = Empresa;
  TrabalhoSat t(KvSAT1, SessaoDoPrograma());
  t.Log = [this](const QString& l) { mLog->appendPlainText(l); };
  t.ConfigurarImpressao = [this] { ConfigurarImpressao(); };
  Trabalhando = true;
  bool ok = false;
  try {
    // The leading :: reaches the free function that does the work; without it the name would find
    // this method.
    ok = ::EmitirCFe(t, Tabela, Empresa, Numero, Registro, CpfConsumidor);
  } catch (...) {
    // Lowered on failure as well, or OnCloseQuery would keep refusing to close the window. The
    // exception then goes on to the caller.
    Trabalhando = false;
    throw;
  }
  Trabalhando = false;
  if (!t.Recebido.isEmpty()) MostrarXmlNavegador(t.Recebido, mRecebido);
  // Only a building that stopped (no sale data to send) leaves the work window open
  // with its log; an authorised or a rejected CF-e ends the work.
  if (ok || !t.VendaEnviar.trimmed().isEmpty()) Close();
  return ok;
}

// Opens the menu without an owner. The last sale is handed over before the menu shows, because the
// reprint and cancellation panels offer it as the number.
void AbreMenuSat(const QString& Empresa, const QString& UltimaVenda) {
  auto* f = new TFormSatCFe();
  f->UltimaVenda = UltimaVenda;
  f->MostrarMenu(Empresa);
}

// Makes a new window only when no form of this name is found open; the caller gets nothing back.
void AbreConfiguracaoSat(const QString& Empresa) {
  if (FormularioAbertoNome(QStringLiteral("FormSatCFe"), wsNormal, true)) return;
  (new TFormSatCFe())->MostrarConfiguracao(Empresa);
}

// EmitirCFe passes on what the work raises, so it runs inside kv::guarded. The result is not
// returned: a caller that needs to know whether the sale was authorised has to call the method
// itself.
void EmiteCFeVenda(const QString& Empresa, const QString& Numero, const QString& CpfConsumidor) {
  auto* f = new TFormSatCFe();
  kv::guarded([&] { f->EmitirCFe(QStringLiteral("venda"), Empresa, Numero, QString(), CpfConsumidor); });
}

namespace {
// Shortens the messages of the device functions, which differ in text, title and colour. Some
// prompts about a missing or invalid typed value pass false in grava, which goes straight on to
// MostraMensagem.
void mostraSat(const QString& texto, const QString& titulo, TColor cor, bool grava = true) {
  MostraMensagem(texto, titulo, QStringLiteral("OK"), 0, cor, 0, 0, nullptr, grava);
}
}  // namespace

// Brings the device to the state a command needs, and callers stop when it returns false. The
// settings are applied on every call, even when already initialised, so the command sees the
// panel's current values. The state is read again after Inicializar, because that call's own
// outcome is not returned here. With Mostra false the failure is silent.
bool TFormSatCFe::PrepararSat(const QString& MensagemNaoInicializado, const QString& Titulo, bool Mostra) {
  AplicarConfiguracao(FEmpresa);
  if (!KvSAT1.Inicializado()) KvSAT1.Inicializar();
  if (KvSAT1.Inicializado()) return true;
  if (Mostra) mostraSat(MensagemNaoInicializado, Titulo, clRed);
  return false;
}

// Serves the commands that take no data and whose reply is shown as it comes. Comando runs only
// after the preparation succeeded, and the message opens once the device has answered.
void TFormSatCFe::ComandoSimples(const QString& Titulo, const QString& NaoInicializado,
                                 const std::function<QString()>& Comando) {
  if (!PrepararSat(NaoInicializado, Titulo)) return;
  mostraSat(Comando(), Titulo, clYellow);
}

void TFormSatCFe::btnStatusOperacionalClick(QObject*) {
  if (!PrepararSat(QStringLiteral("Não inicializado com o SAT, verifique!"), QStringLiteral("STATUS OPERACIONAL")))
    return;
  // Leaves its outcome in three places of the component: the return in Resposta, the status in
  // Status and the LAN data in Rede. Resposta describes the latest command, so it is examined
  // before anything else is asked.
  KvSAT1.ConsultarStatusOperacional();
  // A device that refuses (a wrong activation code, a device not active) gives
  // no status: its return is told, and neither the blank or last status read nor
  // network settings it never reported replace what the panel holds.
  if (KvSAT1.Resposta.codigoDeRetorno != 10000) {
    mostraSat(QStringLiteral("Problema para consultar o status operacional do SAT, verifique!\r\nRetorno: %1 | %2")
                  .arg(QString::number(KvSAT1.Resposta.codigoDeRetorno), KvSAT1.Resposta.mensagemRetorno),
              QStringLiteral("STATUS OPERACIONAL"), clRed);
    return;
  }
  mostraSat(TextoStatusOperacionalSat(KvSAT1.Status), QStringLiteral("STATUS OPERACIONAL"), clYellow);
  // Only the LAN kind and addresses are taken from the device; Wi-Fi, login and proxy keep what
  // the panel had. The values read stay in the panel until the user saves them.
  const TRede& r = KvSAT1.Rede;
  (r.tipoLan == lanIPFIX ? rgRedeTipoLan_2 : r.tipoLan == lanPPPoE ? rgRedeTipoLan_1 : rgRedeTipoLan_0)->setChecked(true);
  edRedeIP->setText(r.lanIP);
  edRedeMask->setText(r.lanMask);
  edRedeGW->setText(r.lanGW);
  edRedeDNS1->setText(r.lanDNS1);
  edRedeDNS2->setText(r.lanDNS2);
  aplicaRede();
}

void TFormSatCFe::btnAssociarAssinaturaClick(QObject*) {
  if (!PrepararSat(QStringLiteral("SAT não inicializado, verifique!"), QStringLiteral("SAT ASSOCIAR ASSINATURA")))
    return;
  // The association goes ahead only on an explicit SIM; any other answer leaves the device
  // untouched.
  if (MostraMensagem(ApelidoLogado + QStringLiteral(", o CNPJ e Assinatura da SoftWare são fixos, e o CNPJ[") +
                         edtEmitCNPJ->text() +
                         QStringLiteral("] do emitente para associar a assinatura no SAT. Deseja continuar?"),
                     QStringLiteral("Atenção"), QStringLiteral("?"), 0, clYellow, 0, 0) != u"SIM")
    return;
  // The software house's CNPJ comes from the installation's settings and not from the panel, while
  // the signature is the panel's.
  const QString sw = LeImplantacaoSat().CnpjSoftwareHouse, assinatura = edtSwHAssinatura->toPlainText();
  GravaLog(QStringLiteral("SAT-ASSOCIAR ASSINATURA"), QStringLiteral("CNPJ SW: %1 CNPJ Emit: %2\r\nAssinatura "
                                                                     "SoftWare: %3")
                                                          .arg(sw, edtEmitCNPJ->text(), assinatura));
  // The two CNPJs go as one text, the software house's first and the issuer's after it. Typed as
  // digits alone, 14 and 14 make 28 characters; swapped, they would name the wrong parties.
  KvSAT1.AssociarAssinatura(sw + edtEmitCNPJ->text(), assinatura);
}

// Sends the device a certificate read from a file the user picks. The device is prepared before
// the file is asked for, so nobody chooses a file for a device that is not ready.
void TFormSatCFe::btnComunicarCertificadoClick(QObject*) {
  const QString titulo = QStringLiteral("SAT-COMUNICAR CERTIFICADO");
  if (!PrepararSat(QStringLiteral("SAT não inicializado, verifique!"), titulo)) return;
  // The file dialog over the window: it leaves stay-on-top while the dialog is open.
  SetFormStyle(fsNormal);
  QString arquivo;
  try {
    arquivo = kv::DialogoAbrirArquivo(QStringLiteral("Certificado"), QStringLiteral("Certificado|*.cer|Arquivo Texto|*.txt"));
  } catch (...) {
    // The style is restored on this path too, so that an error in the dialog does not leave the
    // window without stay-on-top.
    SetFormStyle(fsStayOnTop);
    throw;
  }
  SetFormStyle(fsStayOnTop);
  if (arquivo.isEmpty()) return;
  QString erro;
  // Failure is told by erro and not by the returned text, and nothing is sent in that case.
  const QString certificado = TextoCertificadoSat(arquivo, &erro);
  if (!erro.isEmpty()) {
    mostraSat(QStringLiteral("Não foi possível ler o arquivo [%1]: %2").arg(arquivo, erro), titulo, clRed);
    return;
  }
  GravaLog(titulo, arquivo + QStringLiteral("\r\n") + certificado);
  KvSAT1.ComunicarCertificadoICPBRASIL(certificado);
}

// Copies the panel's network settings into the component's TRede, keeps a masked copy of the
// document and then has the device take the settings.
void TFormSatCFe::btnConfigurarRedeClick(QObject*) {
  if (!PrepararSat(QStringLiteral("SAT não inicializado, verifique!"), QStringLiteral("SAT-Configuração de rede")))
    return;
  const ConfiguracaoSat c = ConfiguracaoDoPainel();
  // A reference: the fields are written into the component itself, which is where
  // ConfigurarInterfaceDeRede finds them.
  TRede& r = KvSAT1.Rede;
  // The casts rely on the panel's options standing in the order of the enums. RedeTipoLan 2
  // becomes lanIPFIX, and the document then carries the fixed addresses.
  r.tipoInter = static_cast<TTipoInterface>(c.RedeTipoInter);
  r.tipoLan = static_cast<TTipoLan>(c.RedeTipoLan);
  r.seg = static_cast<TSegSemFio>(c.RedeSeg);
  r.proxy = c.RedeProxy;
  r.proxy_porta = c.RedeProxyPorta;
  r.SSID = c.RedeSSID;
  r.codigo = c.RedeCodigo;
  r.lanIP = c.RedeIP;
  r.lanMask = c.RedeMask;
  r.lanGW = c.RedeGW;
  r.lanDNS1 = c.RedeDNS1;
  r.lanDNS2 = c.RedeDNS2;
  r.usuario = c.RedeUsuario;
  r.senha = c.RedeSenha;
  r.proxy_ip = c.RedeProxyIP;
  r.proxy_user = c.RedeProxyUser;
  r.proxy_senha = c.RedeProxySenha;
  // The device gets the network's passwords; the copy shown and kept beside the
  // program holds them masked, never in clear.
  TRede copia = r;
  // The copy is a value of its own; masking through r would send the asterisks to the device. The
  // mask has a fixed length, so it does not tell how long the secret is, and an empty secret stays
  // empty to show that none was set.
  for (QString* segredo : {&copia.codigo, &copia.senha, &copia.proxy_senha})
    if (!segredo->isEmpty()) *segredo = QStringLiteral("********");
  MostrarXmlNavegador(copia.ObterXML(), mRede);
  const QString arquivo = CaminhoPrograma(QStringLiteral("\\xml\\Rede.xml"));
  // The folder is created first because SalvarArquivo raises when it cannot write. In that case
  // the command below is not reached and the device keeps its settings.
  QDir().mkpath(QFileInfo(arquivo).absolutePath());
  copia.SalvarArquivo(arquivo);
  const QString resposta = KvSAT1.ConfigurarInterfaceDeRede();
  if (!resposta.isEmpty())
    mostraSat(QStringLiteral("Realizada a função de Configuração de rede e gerado uma cópia do XML no seguinte "
                             "caminho: \r\n%1\r\nRetorno: %2 | %3")
                  .arg(arquivo, KvSAT1.Resposta.mensagemRetorno, KvSAT1.Resposta.mensagemSEFAZ),
              QStringLiteral("SAT-Configuração de rede"), clYellow);
}

// Prepares the input panel for one function and remembers which in FFuncaoColeta. Contingency and
// the change of activation code have panels and confirm buttons of their own and return early; the
// other functions share pnColeta.
void TFormSatCFe::AbrirPainelColeta(const QString& Funcao) {
  FFuncaoColeta = Funcao;
  EdtTextoColeta->clear();
  mColeta->clear();
  LbTextoGeral->setText(QStringLiteral("SAT *** ") + Funcao + QStringLiteral(" **"));
  LbTextoColeta->setText(Funcao == u"Consulta nº Sessão" ? QStringLiteral("Número sessão: ")
                                                          : QStringLiteral("Número Movimento: "));
  if (Funcao == u"Contingência - Extrair XML") {
    const int i = CbEmpresaContingencia->findText(FEmpresa);
    if (i >= 0) CbEmpresaContingencia->setCurrentIndex(i);
    mostraPainel(PnContingencia);
    return;
  }
  if (Funcao == u"Trocar Código de Ativação") {
    // The code in the settings is offered as the current one; for an emergency code the user types
    // over it.
    EdtCodAtvEmg->setText(edtCodigoAtivacao->text());
    EdtCodnovoAtvEmg->clear();
    CbTipoCodigoAtvEmg->setCurrentIndex(0);
    LbTipoDeCodAtvEmg->setText(QStringLiteral("Código de Ativação ou de Emergência:"));
    // Set here because the reset of the combo does not run CbTipoCodigoAtvEmgChange, and an
    // earlier use may have left the fields disabled. The blank kind is still refused when the user
    // confirms.
    EdtCodAtvEmg->setEnabled(true);
    EdtCodnovoAtvEmg->setEnabled(true);
    mostraPainel(pnTrocarCodigoSeg);
    return;
  }
  if (Funcao == u"Extrair Log") {
    EdtTextoColeta->setText(CaminhoPrograma(QStringLiteral("\\SAT.LOG")));
  } else if (Funcao == u"EXTRATO COMPLETO" || Funcao == u"EXTRATO RESUMIDO" || Funcao == u"Cancelar Venda") {
    // The workstation's last sale is the one a reprint or a cancellation is usually for.
    EdtTextoColeta->setText(UltimaVenda);
  } else if (Funcao == u"Consulta nº Sessão") {
    // Offers the component's latest session number. The preparation is silent here: with no device
    // ready the field stays empty and the user can type a number.
    if (PrepararSat(QString(), QString(), false)) EdtTextoColeta->setText(QString::number(KvSAT1.Resposta.numeroSessao));
  }
  mostraPainel(pnColeta);
  EdtTextoColeta->setFocus();
}

// Returns to the menu from a function's panel. The caption is restored before FormShow, which then
// shows the menu and looks the rights up again.
void TFormSatCFe::FechaPainelColeta() {
  FFuncaoColeta.clear();
  SetCaption(QStringLiteral("Menu Sat"));
  FormShow(this);
}

// Carries out the function that AbrirPainelColeta remembered. A return inside a branch leaves the
// panel open for a correction or follows a Close; a branch that runs to its end goes back to the
// menu.
void TFormSatCFe::ImSigaPanelColetaClick(QObject*) {
  const QString valor = EdtTextoColeta->text().trimmed();
  TrabalhoSat t(KvSAT1, SessaoDoPrograma());
  t.Log = [this](const QString& l) { mLog->appendPlainText(l); };
  t.ConfigurarImpressao = [this] { ConfigurarImpressao(); };
  if (FFuncaoColeta == u"Extrair Log") {
    if (!PrepararSat(QStringLiteral("Não inicializado com o SAT, verifique!"), QStringLiteral("SAT EXTRAIR LOGS")))
      return;
    if (valor.isEmpty()) {
      mostraSat(QStringLiteral("Informe o nome do arquivo para continuar !"), QStringLiteral("Extrair Log"), clRed, false);
      return;
    }
    KvSAT1.ExtrairLogs(valor);
    // A device that refuses (a wrong activation code, a device not active)
    // gives no log: the file the component leaves is empty, and is not told as
    // the log generated.
    if (KvSAT1.Resposta.codigoDeRetorno != 15000) {
      mostraSat(QStringLiteral("Problema para extrair o log do SAT, verifique! O arquivo [%1] ficou sem o log.\r\n"
                               "Retorno: %2 | %3")
                    .arg(valor, QString::number(KvSAT1.Resposta.codigoDeRetorno), KvSAT1.Resposta.mensagemRetorno),
                QStringLiteral("Extrair Log"), clRed);
    } else {
      mostraSat(QStringLiteral("Arquivo gerado [%1]").arg(valor), QStringLiteral("Extrair Log"), clGreen);
    }
    // The request is logged whether or not the device gave its log.
    GravaLog(QStringLiteral("SAT EXTRAIR LOGS"), QStringLiteral("Solicitado extração do LOG: ") + valor);
  } else if (FFuncaoColeta == u"Cancelar Venda") {
    if (valor.isEmpty()) {
      mostraSat(QStringLiteral("Informe o número válido para realizar o cancelamento !"),
                QStringLiteral("Cancelar Venda"), clRed);
      return;
    }
    // When the cancellation succeeds the window closes; when it fails the user is told and goes
    // back to the menu. The XML received, if there is one, is kept in either case.
    const bool cancelada = CancelarVendaSat(t, EmpresaLogada, valor);
    if (!t.Recebido.isEmpty()) MostrarXmlNavegador(t.Recebido, mRecebido);
    if (cancelada) {
      Close();
      return;
    }
    mostraSat(QStringLiteral("Não foi possível realizar o cancelamento verifique!"), QStringLiteral("Cancelar Venda"),
              clRed);
  } else if (FFuncaoColeta == u"EXTRATO COMPLETO" || FFuncaoColeta == u"EXTRATO RESUMIDO") {
    if (!valor.isEmpty()) {
      // The third argument asks for the short receipt. The window closes after the reprint
      // whatever came of it, while an empty number only goes back to the menu.
      ReimprimirExtratoSat(t, FEmpresa, FFuncaoColeta == u"EXTRATO RESUMIDO", valor);
      if (!t.Recebido.isEmpty()) MostrarXmlNavegador(t.Recebido, mRecebido);
      Close();
      return;
    }
  } else if (FFuncaoColeta == u"Consulta nº Sessão") {
    // The session typed the shop's way ("123.456"); what is no session number is
    // told, never asked of the device as session 0.
    const std::optional<qint64> sessao = InteiroDoTexto(valor);
    // The range is checked on the 64-bit value, before the conversion to int below. An input of
    // 1000000 is refused here, and so is an empty field, without the device being prepared at all.
    if (!sessao || *sessao < 1 || *sessao > 999999) {
      mostraSat(QStringLiteral("Informe um número de sessão válido (de 1 a 999999) para a consulta !"),
                QStringLiteral("CONSULTAR SESSÃO SAT"), clRed, false);
      return;
    }
    if (!PrepararSat(QStringLiteral("Não inicializado com o SAT, verifique!"), QStringLiteral("CONSULTAR SESSÃO SAT")))
      return;
    mostraSat(KvSAT1.ConsultarNumeroSessao(int(*sessao)), QStringLiteral("CONSULTAR SESSÃO SAT"), clYellow);
  }
  FechaPainelColeta();
}

// The index carries the meaning: 0 is the blank entry, 1 the activation code and 2 the emergency
// code. On the blank entry both fields are locked, the user is told to choose, and the focus
// returns to the combo.
void TFormSatCFe::CbTipoCodigoAtvEmgChange(QObject*) {
  const int tipo = CbTipoCodigoAtvEmg->currentIndex();
  EdtCodAtvEmg->setEnabled(tipo > 0);
  EdtCodnovoAtvEmg->setEnabled(tipo > 0);
  if (tipo == 1) LbTipoDeCodAtvEmg->setText(QStringLiteral("Código de Ativação:"));
  if (tipo == 2) LbTipoDeCodAtvEmg->setText(QStringLiteral("Código de Emergência:"));
  if (tipo > 0) return;
  mostraSat(QStringLiteral("Escolha um tipo de código para continuar!"), QStringLiteral("Trocar Código de Ativação"),
            clRed);
  CbTipoCodigoAtvEmg->setFocus();
}

void TFormSatCFe::imSigaTrocarCodigoClick(QObject*) {
  const QString titulo = QStringLiteral("Trocar Código de Ativação");
  if (!PrepararSat(QStringLiteral("SAT não inicializado, verifique!"), titulo)) return;
  const QString atual = EdtCodAtvEmg->text().trimmed(), novo = EdtCodnovoAtvEmg->text().trimmed();
  if (atual.isEmpty() || novo.isEmpty() || CbTipoCodigoAtvEmg->currentIndex() <= 0) {
    mostraSat(QStringLiteral("Os três campos na tela devem ser preenchidos!"), titulo, clRed);
    return;
  }
  // The combo's index goes to the device as the kind of the current code, so the order of its
  // items must not change.
  const QString resposta = KvSAT1.TrocarCodigoDeAtivacao(atual, CbTipoCodigoAtvEmg->currentIndex(), novo);
  if (CodigoAtivacaoTrocado(KvSAT1.Resposta.codigoDeRetorno)) {
    // The new code goes into the panel before the save below, which writes what the panel holds.
    // Later commands also take the code from there, and with the old one they would no longer
    // match the device.
    edtCodigoAtivacao->setText(novo);
    mostraSat(QStringLiteral("Código de Ativação trocado com sucesso!\r\n") + resposta, titulo, clGreen);
    GravaLog(QStringLiteral("SAT - Troca Código ATVIVAÇÃO"), QStringLiteral("Código de Ativação trocado com sucesso!"));
    // Saves the whole panel, so other edits waiting there are written together with the new code.
    BtGravarConfigClick(this);
    return;
  }
  mostraSat(QStringLiteral("Problema para trocar Código de Ativação verifique! \r\n%1\r\nRetorno: %2 | %3")
                .arg(resposta, KvSAT1.Resposta.mensagemRetorno, KvSAT1.Resposta.mensagemSEFAZ),
            titulo, clRed);
}

void TFormSatCFe::ImgContigenciaGerarClick(QObject*) {
  // As shown: text() drops the mask's blanks, and "5_/01/2027" became the 5th.
  ExportaContingenciaSat(SessaoDoPrograma(), CbEmpresaContingencia->currentText(), TextoDoCampo(EmissaoInicio),
                         TextoDoCampo(EmissaoFim), LeConfiguracaoSat(CbEmpresaContingencia->currentText()).TextoAmbiente());
}
