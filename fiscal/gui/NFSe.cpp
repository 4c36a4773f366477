/*
 * Drives the service-invoice screen of one stored movement: its data is loaded into Tela and the
 * edit fields, a batch file is built from them, converted to an XML document, sent, queried by
 * protocol, then viewed, printed, saved as PDF or e-mailed. Tela holds the movement, while mmXML
 * holds the current document: sending and page building read it from there, so each step that
 * yields or loses a document must update that box. The protocol field links sending to querying,
 * and the note's number is stored only from a query's answer. Settings are read when the screen
 * shows and compared with lida_ on saving. The opener registered at the end creates the window,
 * fills it and shows it modally.
 */
#include "fiscal/gui/NFSe.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QRadioButton>
#include <QTimeZone>

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "fiscal/KvDFeUtil.h"
#include "db/UntFuncoesSql.h"
#include "common/UntFuncoesGenericas_Email.h"
#include "fiscal/nfse/NFSeAbertura.h"
#include "fiscal/nfse/NFSeImpressao.h"
#include "fiscal/nfse/NFSeLote.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvDialogo.h"
#include "reports/gui/PreImp.h"
#include "stock/UntFuncoesEstoque.h"

using namespace nfse;

namespace {

// A radio group of the .ui: its buttons are named after it with their position.
void marcaGrupoNFSe(QGroupBox* Grupo, int Posicao) {
  // With base name rgTipoAmb and position 1 this looks for the button rgTipoAmb1. A position with
  // no such button, -1 included, leaves the group as it was.
  if (auto* b = Grupo->findChild<QRadioButton*>(Grupo->objectName() + QString::number(Posicao))) b->setChecked(true);
}
// Returns the position of the checked button, or -1 when none is checked. The search ends at the
// first missing name, so the buttons must be numbered from 0 without gaps: with 0 and 2 but no 1,
// a checked 2 would be reported as -1.
int grupoMarcadoNFSe(const QGroupBox* Grupo) {
  for (int i = 0;; ++i) {
    auto* b = Grupo->findChild<QRadioButton*>(Grupo->objectName() + QString::number(i));
    if (!b) return -1;
    if (b->isChecked()) return i;
  }
}
void escolheItemNFSe(QComboBox* Combo, const QStringList& Itens, const QString& Texto) {
  Combo->setCurrentIndex(IndiceItemNFSe(Itens, Texto));
}

}  // namespace

// Builds a screen that has no movement yet: the lists are filled, the groups get their starting
// choice and the buttons are wired. MostrarNotaFiscal must then load the movement before the
// window is shown, because FormShow reads the company and city from the fields it fills.
TNFSEletronica::TNFSEletronica(const SessaoCaixa& Sessao, QWidget* Owner)
    : TForm(Owner, QStringLiteral("NFSEletronica")), s_(Sessao) {
  setupUi(this);
  SetPosition(poScreenCenter);
  Pasta = kv::pastaPrograma();
  cbNaturezaTrib->addItems(ItensNaturezaTrib());
  cbRegEspTrib->addItems(ItensRegEspTrib());
  cbTipoTrib->addItems(ItensTipoTrib());
  cbIssRetido->addItems(ItensIssRetido());
  cbIncCultural->addItems(ItensIncCultural());
  // Qt selects the first item when items are added to an empty combo. Clearing the selection keeps
  // that item from passing for a stored or chosen setting.
  for (QComboBox* c : {cbNaturezaTrib, cbRegEspTrib, cbTipoTrib, cbIssRetido, cbIncCultural}) c->setCurrentIndex(-1);
  marcaGrupoNFSe(rgTipoAmb, 1);
  marcaGrupoNFSe(rgTipoEnvio, 1);
  marcaGrupoNFSe(rgImpressao, 0);
  // "Respostas" shows only the formatted result.
  for (QWidget* t : {tsXML, tsXMLFormatado, tsCSV}) pcMensagens->setTabVisible(pcMensagens->indexOf(t), false);
  Enderecos = EnderecosNFSeDoPrograma();

  // Binds a button to a handler without parameters; the lambda drops the checked flag that clicked
  // carries.
  auto liga = [this](QPushButton* b, void (TNFSEletronica::*f)()) {
    connect(b, &QPushButton::clicked, this, kv::protegido([this, f](bool) { (this->*f)(); }));
  };
  liga(BtnSaida, &TNFSEletronica::BtnSaidaClick);
  liga(btnSalvarConfig, &TNFSEletronica::btnSalvarConfigClick);
  liga(btnCertificado, &TNFSEletronica::btnCertificadoClick);
  liga(btValidarCertificado, &TNFSEletronica::btValidarCertificadoClick);
  liga(btnSaidaCert, &TNFSEletronica::btnSaidaCertClick);
  liga(ImLogoMarca, &TNFSEletronica::ImLogoMarcaClick);
  liga(btnGerarPrevia, &TNFSEletronica::btnGerarPreviaClick);
  liga(btnImprimir, &TNFSEletronica::btnImprimirClick);
  liga(btConvetPdf, &TNFSEletronica::btConvetPdfClick);
  liga(ImEmail, &TNFSEletronica::ImEmailClick);
  liga(btnCriarEnviar, &TNFSEletronica::btnCriarEnviarClick);
  liga(btnConsultar, &TNFSEletronica::btnConsultarClick);
  // textEdited fires for the user's typing but not for setText, so loading the settings does not
  // run the logo check, and ImLogoMarcaClick has to call it itself after setting the path.
  connect(edtLogoMarca, &QLineEdit::textEdited, this, kv::protegido([this](const QString&) { edtLogoMarcaChange(); }));
  OnShow = [this](QObject*) { FormShow(); };
  OnClose = [this](QObject*, TCloseAction& a) { FormClose(a); };
}

// Puts the session's Apelido before the text, which is why the texts written in this file start
// with a comma: ", deseja..." follows the name directly. The answer comes back as text, and
// questions are compared with "SIM", so any other answer counts as a refusal.
QString TNFSEletronica::mensagem(const MensagemNFSe& M, QWidget* Foco) {
  return MostraMensagem(s_.Apelido() + M.Texto, M.Titulo, M.Tipo, 0, M.Tipo == u"?" ? clYellow : clRed, 0, 0, Foco);
}

// Loads the movement into the screen without showing it. False means the window must not be shown;
// the caller is already minimized by then, so whoever called this has to restore it.
bool TNFSEletronica::MostrarNotaFiscal(QWidget* Chamador, const QString& Empresa, const QString& Numero,
                                       const QString& Parte, const QString& Ordem) {
  EdtEmpresa->setText(Empresa);
  if (Chamador) {
    chamador_ = Chamador;
    if (auto* f = qobject_cast<TForm*>(Chamador)) f->SetWindowState(wsMinimized);
  }
  PageControl1->setCurrentWidget(DestinatarioDados);
  AberturaNFSe a;
  if (!AbreMovimentoNFSe(s_, Empresa, Numero, Parte, Ordem, a)) return false;
  // A logo warning is only told; loading goes on. A refusal, further down, ends the opening, but
  // only after the fields and lists were filled.
  if (a.AvisoLogo) mensagem(*a.AvisoLogo);
  Tela = a.Tela;
  // Starting value of the city code. localizarCidade may replace it, and aplicaConfiguracao copies
  // the result back to Tela and to its field.
  chaveCidade_ = Tela.EmitCodCidade;
  mostraTela();
  escolheItemNFSe(cbNaturezaTrib, ItensNaturezaTrib(), a.Config.Natureza);
  escolheItemNFSe(cbRegEspTrib, ItensRegEspTrib(), a.Config.Regime);
  escolheItemNFSe(cbTipoTrib, ItensTipoTrib(), a.Config.Tipo);
  escolheItemNFSe(cbIncCultural, ItensIncCultural(), a.Config.Incentivo);
  escolheItemNFSe(cbIssRetido, ItensIssRetido(), a.Config.Iss);
  if (a.Recusa) {
    mensagem(*a.Recusa);
    return false;
  }
  return true;
}

// Copies Tela to the fields, one way only. leEdicoes brings back just the few fields that may be
// corrected, so making another field editable also needs a line there, or the batch will go on
// using the old value.
void TNFSEletronica::mostraTela() {
  const TelaNFSe& t = Tela;
  const std::pair<QLineEdit*, QString> campos[] = {
      {edtEmitCNPJ, t.EmitCNPJ},
      {edtEmitInscricaoEstadual, t.EmitInscricaoEstadual},
      {edtEmitInscricaoMunicipal, t.EmitInscricaoMunicipal},
      {edtEmitRazao, t.EmitRazao},
      {edtEmitFantasia, t.EmitFantasia},
      {edtEmitLogradouro, t.EmitLogradouro},
      {edtEmitNumero, t.EmitNumero},
      {edtEmitComp, t.EmitComp},
      {edtEmitBairro, t.EmitBairro},
      {edtEmitCidade, t.EmitCidade},
      {edtEmitCodCidade, t.EmitCodCidade},
      {edtEmitUF, t.EmitUF},
      {edtEmitCEP, t.EmitCEP},
      {edtEmitFone, t.EmitFone},
      {EdtEmitCodCNAE, t.EmitCodCNAE},
      {EdtEmpresa, t.Empresa},
      {EdtNumeroDocumento, t.NumeroDocumento},
      {EdtCfop, t.Cfop},
      {EdtArquivo, t.Tabelas.Cabecalho},
      {EdtArquivoDet, t.Tabelas.Itens},
      {EdtRecno, t.Recno},
      {EdtNumeroNF, t.NumeroNF},
      {EdtNumeroRPS, t.NumeroRPS},
      {EdtDataEmissao, t.DataEmissao},
      {EdtDataSaida, t.DataSaida},
      {EdtNumeroCupom, t.NumeroCupom},
      {EdtClienteCnpj, t.ClienteCnpj},
      {EdtClienteCpf, t.ClienteCpf},
      {EdtClienteInscricaoEstadual, t.ClienteInscricaoEstadual},
      {EdtClienteInscricaoMunicipal, t.ClienteInscricaoMunicipal},
      {EdtClienteRazaoSocial, t.ClienteRazaoSocial},
      {EdtClienteFantasia, t.ClienteFantasia},
      {EdtClienteEndereco, t.ClienteEndereco},
      {EdtClienteNumero, t.ClienteNumero},
      {EdtClienteComplemento, t.ClienteComplemento},
      {EdtClienteBairro, t.ClienteBairro},
      {EdtClienteCidade, t.ClienteCidade},
      {EdtClienteCodigoCidade, t.ClienteCodigoCidade},
      {EdtClienteUf, t.ClienteUf},
      {EdtClienteCep, t.ClienteCep},
      {EdtClienteTelefone, t.ClienteTelefone},
      {EdtClientePais, t.ClientePais},
      {EdtClienteEmail, t.ClienteEmail},
      {EdtOrdem, t.Ordem},
      {EdtAcrescimoTotal, t.AcrescimoTotal},
      {EdtClienteProtocolo, t.Protocolo},
      {EdtSerie, t.Serie},
      {EdtClienteTipoEndereco, t.ClienteTipoEndereco},
      {EdtDestIdDest, t.DestIdDest},
  };
  for (const auto& [e, v] : campos) e->setText(v);
}

// Fills the settings from the company's stored configuration. With none read, the screen keeps
// what MostrarNotaFiscal put there and lida_ is left untouched.
void TNFSEletronica::leConfiguracao() {
  QString cidade;
  const auto c = LeConfiguracaoNFSe(s_.Rede, EdtEmpresa->text(), &cidade);
  if (!c) return;
  ckbEnviarEmailPDF->setChecked(c->EnviarEmail);
  // An empty stored value does not clear the list, so the choice already made by MostrarNotaFiscal
  // survives.
  if (!c->Natureza.isEmpty()) escolheItemNFSe(cbNaturezaTrib, ItensNaturezaTrib(), c->Natureza);
  if (!c->Regime.isEmpty()) escolheItemNFSe(cbRegEspTrib, ItensRegEspTrib(), c->Regime);
  if (!c->Tipo.isEmpty()) escolheItemNFSe(cbTipoTrib, ItensTipoTrib(), c->Tipo);
  if (!c->Incentivo.isEmpty()) escolheItemNFSe(cbIncCultural, ItensIncCultural(), c->Incentivo);
  if (!c->Iss.isEmpty()) escolheItemNFSe(cbIssRetido, ItensIssRetido(), c->Iss);
  if (!c->Codigo.isEmpty()) EdtCodigoTributacaoMunicipio->setText(c->Codigo);
  if (!c->NomeCertificado.isEmpty()) cbListaCertificados->setEditText(c->NomeCertificado);
  Tela.EmitCidade = cidade;
  edtEmitCidade->setText(cidade);
  edtLogoMarca->setText(c->Logo);
  marcaGrupoNFSe(rgTipoAmb, c->Ambiente);
  marcaGrupoNFSe(rgTipoEnvio, c->TipoEnvio);
  marcaGrupoNFSe(rgImpressao, c->Impressao);
  // What the screen shows as read: a save writes only what its user changed.
  lida_ = configuracaoDaTela();
}

// Snapshot of the settings as shown, used for saving, for the comparison base and for the batch. A
// group with nothing checked gives -1.
ConfiguracaoNFSe TNFSEletronica::configuracaoDaTela() const {
  ConfiguracaoNFSe c;
  c.Natureza = cbNaturezaTrib->currentText();
  c.Regime = cbRegEspTrib->currentText();
  c.Tipo = cbTipoTrib->currentText();
  c.Incentivo = cbIncCultural->currentText();
  c.Iss = cbIssRetido->currentText();
  c.Codigo = EdtCodigoTributacaoMunicipio->text();
  c.EnviarEmail = ckbEnviarEmailPDF->isChecked();
  c.NomeCertificado = cbListaCertificados->currentText().trimmed();
  c.Logo = edtLogoMarca->text();
  c.Ambiente = grupoMarcadoNFSe(rgTipoAmb);
  c.TipoEnvio = grupoMarcadoNFSe(rgTipoEnvio);
  c.Impressao = grupoMarcadoNFSe(rgImpressao);
  return c;
}

// What the user may correct before a batch, and the settings it takes.
void TNFSEletronica::leEdicoes() {
  // Tela is what the batch and the page builder receive, so this has to run before either of them;
  // otherwise corrections typed on the screen would be left out.
  const ConfiguracaoNFSe c = configuracaoDaTela();
  Tela.EmitInscricaoMunicipal = edtEmitInscricaoMunicipal->text();
  Tela.EmitCodCNAE = EdtEmitCodCNAE->text();
  Tela.NumeroCupom = EdtNumeroCupom->text();
  Tela.ClienteTipoEndereco = EdtClienteTipoEndereco->text();
  Tela.Serie = EdtSerie->text();
  Tela.NaturezaTrib = c.Natureza;
  Tela.RegEspTrib = c.Regime;
  Tela.TipoTrib = c.Tipo;
  Tela.IncCultural = c.Incentivo;
  Tela.IssRetido = c.Iss;
  Tela.CodigoTributacaoMunicipio = c.Codigo;
  Tela.TipoEnvio = c.TipoEnvio;
}

void TNFSEletronica::localizarCidade() {
  const QString achada = LocalizarCidadeNFSe(s_.Rede, edtEmitCidade->text(), edtEmitUF->text());
  // A city that is not found keeps the code that came with the movement instead of blanking it.
  if (!achada.isEmpty()) chaveCidade_ = achada;
}

void TNFSEletronica::aplicaConfiguracao() {
  Tela.EmitCodCidade = chaveCidade_;
  edtEmitCodCidade->setText(chaveCidade_);
}

void TNFSEletronica::FormShow() {
  // The order matters: the configuration sets the issuer's city name, the lookup uses that name,
  // and the code it finds is then put into Tela.
  leConfiguracao();
  localizarCidade();
  aplicaConfiguracao();
  Page->setCurrentWidget(TabSheet2);
  if (cbListaCertificados->currentText().trimmed().isEmpty() &&
      mensagem(PerguntaCertificadoNFSe()) == u"SIM")
    mostraCertificado();
  // A movement that has its number already: its note is queried at once.
  if (!EdtNumeroNF->text().isEmpty() && !EdtClienteProtocolo->text().trimmed().isEmpty()) ConsultarNotaPorProtocolo();
}

void TNFSEletronica::FormClose(TCloseAction& Action) {
  if (auto* f = qobject_cast<TForm*>(chamador_)) f->SetWindowState(wsNormal);
  // caFree makes the window destroy itself on closing. The opener creates it with no owner and
  // relies on this.
  Action = caFree;
}

void TNFSEletronica::BtnSaidaClick() {
  if (mensagem(PerguntaSaidaNFSe()) == u"SIM") Close();
}

// Saves the screen's settings and tells a failure itself, so callers need only stop on false. When
// no configuration was read, a null takes the place of the comparison base.
bool TNFSEletronica::gravaConfiguracao() {
  QString erro;
  const ConfiguracaoNFSe c = configuracaoDaTela();
  if (!GravaConfiguracaoNFSe(s_.Rede, EdtEmpresa->text(), c, &erro, lida_ ? &*lida_ : nullptr)) {
    mensagem({QStringLiteral(", não foi possível gravar a configuração: ") + erro, QStringLiteral("Atenção")});
    return false;
  }
  // The saved values become the new base, so the next save compares with these and not with what
  // was read at the start. After a failure the old base stays, and the same changes are tried
  // again.
  lida_ = c;
  return true;
}

void TNFSEletronica::btnSalvarConfigClick() {
  if (!gravaConfiguracao()) return;
  aplicaConfiguracao();
  mensagem({QStringLiteral(", configurações salvas com sucesso !!!"), QStringLiteral("Sucesso !!!")});
}

void TNFSEletronica::mostraCertificado() {
  cbListaCertificadosDropDown();
  PnCertificado->show();
  cbListaCertificados->setFocus();
}

void TNFSEletronica::btnCertificadoClick() { mostraCertificado(); }

// Reloads the list for the company on screen. clear() also empties the edit text, so the typed
// name is kept aside and put back, even when it is not in the list.
void TNFSEletronica::cbListaCertificadosDropDown() {
  const QString atual = cbListaCertificados->currentText();
  cbListaCertificados->clear();
  cbListaCertificados->addItems(CertificadosNFSe(s_.Rede, EdtEmpresa->text()));
  cbListaCertificados->setEditText(atual);
}

void TNFSEletronica::btValidarCertificadoClick() {
  if (cbListaCertificados->currentText().trimmed().isEmpty()) {
    mensagem({QStringLiteral(", você deve selecionar o certificado para esta configuração."), QStringLiteral("Atenção")},
             cbListaCertificados);
    return;
  }
  // A failed save gives the certificate's help and the e-CAC page, and keeps the
  // panel open: a failure is never told as a success.
  QString erro;
  // Saves directly instead of through gravaConfiguracao because a failure here has its own answer:
  // the cause goes to the log and the user gets the certificate help, not the plain error message.
  const ConfiguracaoNFSe c = configuracaoDaTela();
  if (!GravaConfiguracaoNFSe(s_.Rede, EdtEmpresa->text(), c, &erro, lida_ ? &*lida_ : nullptr)) {
    GravaLog(QStringLiteral("NFS-e"), QStringLiteral("certificado: ") + erro);
    mensagem(AjudaCertificadoNFSe());
    AbreEnderecoWeb(EnderecoEcac());
    cbListaCertificados->setFocus();
    return;
  }
  lida_ = c;
  aplicaConfiguracao();
  PnCertificado->hide();
  mensagem({QStringLiteral(", configurações salvas com sucesso !!!"), QStringLiteral("Sucesso !!!")});
}

// With a certificate named, only the panel closes. Without one, leaving means leaving the whole
// screen, after a confirmation; any other answer keeps the panel open.
void TNFSEletronica::btnSaidaCertClick() {
  if (!cbListaCertificados->currentText().trimmed().isEmpty()) {
    PnCertificado->hide();
    return;
  }
  if (mensagem(PerguntaSaidaNFSe()) == u"SIM") Close();
}

void TNFSEletronica::ImLogoMarcaClick() {
  // The dialog starts in the current logo's folder, or in the program's folder when no logo is
  // set. Cancelling gives an empty path and changes nothing.
  const QString inicio = edtLogoMarca->text().trimmed().isEmpty() ? Pasta : QFileInfo(edtLogoMarca->text()).path();
  const QString escolhido =
      kv::DialogoAbrirArquivo(QStringLiteral("Selecione o Logo"),
                              QStringLiteral("Arquivos BMP (*.bmp);;Todos os Arquivos (*.*)"), inicio);
  if (escolhido.isEmpty()) return;
  edtLogoMarca->setText(escolhido);
  edtLogoMarcaChange();
}

void TNFSEletronica::edtLogoMarcaChange() {
  const QString caminho = edtLogoMarca->text();
  if (QFileInfo::exists(caminho)) {
    ImgLogoEmitente->setPixmap(QPixmap(caminho));
    return;
  }
  mensagem({QStringLiteral(", a logomarca do emitente não foi encontrada no caminho ") + caminho +
                QStringLiteral(". Defina na configuração em (Logo emitente) a logomarca correta !!!"),
            QStringLiteral("Sucesso !!!")});
}

// Reads the server's date and time from its text. Text in any other format than day/month/year
// with seconds gives an invalid QDateTime.
QDateTime TNFSEletronica::agoraDoLote() const {
  return QDateTime::fromString(AgoraServidor(s_.Rede).DataHoraTexto, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// Builds a new provider on each call, so the environment and company are those on screen at that
// moment. A change of the environment group takes effect on the next send or query.
std::unique_ptr<ProvedorNFSe> TNFSEletronica::provedor() const {
  ContextoEnvioNFSe c;
  c.Rede = s_.Rede;
  c.Empresa = EdtEmpresa->text();
  c.Ambiente = grupoMarcadoNFSe(rgTipoAmb);
  c.PastaPrograma = Pasta;
  c.Enderecos = Enderecos;
  // The batch is dated by the server's clock in the shop's zone.
  const QTimeZone fuso = s_.Rede ? s_.Rede->FusoHorario() : QTimeZone();
  // The offset is in seconds, east of UTC positive: a zone three hours behind gives -10800. It is
  // worked out for the current instant, so daylight saving counts. Without a connection or a valid
  // zone, this machine's own offset is used.
  c.DeslocamentoUtc = fuso.isValid() ? fuso.offsetFromUtc(QDateTime::currentDateTimeUtc())
                                     : QDateTime::currentDateTime().offsetFromUtc();
  return ProvedorNacional(c);
}

void TNFSEletronica::textoResposta(const QString& Texto, const QColor& Cor) {
  QPalette p = mmXMLFormatado->palette();
  p.setColor(QPalette::Text, Cor);
  mmXMLFormatado->setPalette(p);
  mmXMLFormatado->setPlainText(Texto);
}

// mmXML receives the text exactly as it came, because it is read back for sending and printing.
// The indented copy in the other box is for reading only and must not be used as the document.
void TNFSEletronica::MostrarXml(const QString& Xml) {
  mmXML->setPlainText(Xml);
  textoResposta(XmlIndentadoNFSe(Xml), Qt::blue);
}

// Writes the batch file from Tela and converts it to the document left in mmXML, signed when
// Assinar is true. False stops the caller. True with Assinar false may still leave mmXML empty,
// since a preview can do without the document.
bool TNFSEletronica::GerarLoteTx2(bool Assinar) {
  leEdicoes();
  if (edtLogoMarca->text().isEmpty() &&
      mensagem({QStringLiteral(", não foi definido Logo do Emitente. Deseja configurar agora ?"),
                QStringLiteral("Responda-me"), QStringLiteral("?")}) == u"SIM") {
    // Accepting to set the logo leaves the batch for later and opens the settings; declining goes
    // on without a logo.
    Page->setCurrentWidget(TabSheet2);
    return false;
  }
  if (const auto aviso = ConfereLoteNFSe(Tela)) {
    // The check names the offending control by its object name, so renaming a widget in the .ui
    // loses the focus: findChild would then give null.
    mensagem({aviso->Texto, QStringLiteral("Atenção")}, findChild<QWidget*>(aviso->Controle));
    return false;
  }
  // Once the batch was tried, the XML shown goes to "nfsetemp1.xml" whatever
  // the outcome.
  struct GuardaXml {
    TNFSEletronica* f;
    ~GuardaXml() { GravaXmlTemporarioNFSe(f->Pasta, f->mmXML->toPlainText()); }
  } guarda{this};
  // The guard above acts when the function returns, by whichever path, so it writes what mmXML
  // holds at that point and not what it holds here.
  QString erro;
  const bool feito = nfse::GerarLoteTx2(s_.Rede, SorteioDaSessao(s_), Tela, Pasta, agoraDoLote(), &erro);
  // Shown before the result is tested, so the screen follows the RPS number in Tela even when the
  // batch failed.
  EdtNumeroRPS->setText(Tela.NumeroRPS);
  if (!feito) {
    mensagem({QStringLiteral(", ") + erro, QStringLiteral("Atenção")});
    return false;
  }
  QFile f(ArquivoLoteTx2(Pasta));
  mmTipado->setPlainText(f.open(QIODevice::ReadOnly) ? LinhasDoArquivoLoteTx2(f.readAll()).join(u'\n') : QString());
  Page->setCurrentWidget(TabSheet3);
  pcMensagens->setCurrentWidget(tsFormatado);
  // Back to the first print mode, since there is no answer from the authority for this batch yet.
  // A successful send in synchronous mode, or a query that brings a note, moves it to 1.
  marcaGrupoNFSe(rgImpressao, 0);
  // The conversion takes the batch from the file just written, not from Tela, so it cannot come
  // before the batch step.
  const ConversaoNFSe c = provedor()->ConverteLote(ArquivoLoteTx2(Pasta), Assinar);
  if (!c.Ok) {
    // An earlier document must not stay here: printing, PDF and e-mail take a filled mmXML as the
    // sign that there is a document to use.
    mmXML->clear();
    textoResposta(QStringLiteral("DPS não gerada: ") + c.Erro, Qt::red);
    // The preview of the RPS needs only the batch; a document to send must be whole.
    if (Assinar) {
      mensagem({QStringLiteral(", a NFS-e não foi gerada: ") + c.Erro, QStringLiteral("Atenção")});
      return false;
    }
    return true;
  }
  MostrarXml(c.Xml);
  return true;
}

void TNFSEletronica::btnGerarPreviaClick() {
  if (!GerarLoteTx2(false)) return;
  if (mensagem({QStringLiteral(", deseja visualizar prévia do RPS? "), QStringLiteral("Responda-me"),
                QStringLiteral("?")}) == u"SIM")
    VisualizarNota();
}

void TNFSEletronica::btnCriarEnviarClick() {
  // Position 0 is production and is confirmed before anything is built; position 1 is the test
  // environment, as paginasNota also reads it.
  if (grupoMarcadoNFSe(rgTipoAmb) == 0 &&
      mensagem({TextoProducaoNFSe(), QStringLiteral("Responda-me"), QStringLiteral("?")}) != u"SIM")
    return;
  // A batch or a document that failed sends nothing.
  if (!GerarLoteTx2(true)) return;
  // Position 0 sends synchronously; any other value, including -1 for nothing checked, takes the
  // asynchronous way.
  const bool enviado = grupoMarcadoNFSe(rgTipoEnvio) == 0 ? EnviarRpsSincrono() : EnviarRpsAssincrono();
  // Both sending methods leave the protocol in this field, and the query reads it from there. With
  // no protocol there is nothing to ask about, so neither the query nor the e-mail runs.
  if (!enviado || EdtClienteProtocolo->text().trimmed().isEmpty()) return;
  ConsultarNotaPorProtocolo();
  ImEmailClick();
}

// Sends the document and expects a protocol, not the note itself. The number comes later, through
// ConsultarNotaPorProtocolo.
bool TNFSEletronica::EnviarRpsAssincrono() {
  const ResultadoNFSe r = provedor()->EnviaAssincrono(mmXML->toPlainText());
  mmXMLFormatado->clear();
  mmCSV->setPlainText(r.Csv);
  // Runs before the success test and stores any protocol that came back, so a send answered with a
  // protocol but another status can still be queried later.
  MostrarResultadoEnvio(r);
  if (r.Falhou() || r.Status != StatusSucesso) {
    EdtNumeroNF->clear();
    textoResposta(TextoFalhaEnvioNFSe(r, false), Qt::red);
    return false;
  }
  EdtNumeroNF->setText(r.Retorno);
  textoResposta(QStringLiteral("Protocolo: ") + r.Retorno, Qt::blue);
  return true;
}

void TNFSEletronica::MostrarResultadoEnvio(const ResultadoNFSe& R) {
  mmTipado->setPlainText(LinhasResultadoEnvio(R).join(QLatin1Char('\n')));
  if (R.Protocolo.isEmpty()) return;
  guardaProtocolo(R.Protocolo);
}

// Keeps the protocol in the movement, in Tela and on screen. A failure to store it is told but
// does not stop the other two, so the note can still be queried while the window is open.
void TNFSEletronica::guardaProtocolo(const QString& Protocolo) {
  QString erro;
  if (!GravaProtocoloNFSe(s_.Rede, Tela, Protocolo, &erro))
    mensagem({QStringLiteral(", não foi possível gravar o protocolo ") + Protocolo +
                  QStringLiteral(" no movimento: ") + erro,
              QStringLiteral("Atenção")});
  Tela.Protocolo = Protocolo;
  EdtClienteProtocolo->setText(Protocolo);
}

// Here the answer carries the note, which replaces the sent document in mmXML. Unlike the
// asynchronous way, the protocol is kept only after the success test.
bool TNFSEletronica::EnviarRpsSincrono() {
  const ResultadoNFSe r = provedor()->EnviaSincrono(mmXML->toPlainText());
  mmCSV->setPlainText(r.Csv);
  MostrarResultadoSincrono(r);
  if (r.Falhou() || r.Status != StatusSucesso) {
    textoResposta(TextoFalhaEnvioNFSe(r, true), Qt::red);
    mensagem({TextoErroEnvioSincronoNFSe(r.Motivo), QStringLiteral("Atenção")});
    return false;
  }
  MostrarXml(r.Retorno);
  marcaGrupoNFSe(rgImpressao, 1);
  // The note is the authority's now: its protocol is kept as an asynchronous
  // send's is, and the query that follows stores its number.
  guardaProtocolo(r.Protocolo);
  return true;
}

void TNFSEletronica::MostrarResultadoSincrono(const ResultadoNFSe& R) {
  mmTipado->setPlainText(LinhasResultadoNotas(R).join(QLatin1Char('\n')));
}

void TNFSEletronica::MostrarResultadoConsulta(const ResultadoNFSe& R) {
  if (R.Status == StatusSucesso)
    for (const NotaNFSe& n : R.Notas) EdtNumeroNF->setText(n.NumeroNFSe);
  MostrarResultadoSincrono(R);
}

// Asks for the note by the protocol on screen, stores its number and offers to view it. True means
// a note with a usable number came back, even when storing that number failed, which is told
// separately.
bool TNFSEletronica::ConsultarNotaPorProtocolo() {
  const QString protocolo = EdtClienteProtocolo->text().trimmed();
  const ResultadoNFSe r = provedor()->ConsultaProtocolo(protocolo);
  // Success without notes counts as no note. The document in mmXML and the print mode are then
  // left alone, so a failed query does not wipe what was sent.
  const bool comNota = r.Status == StatusSucesso && !r.Notas.isEmpty();
  if (comNota) {
    MostrarXml(r.Retorno);
    marcaGrupoNFSe(rgImpressao, 1);
  }
  mmCSV->setPlainText(r.Csv);
  MostrarResultadoConsulta(r);
  const QString numero = comNota ? r.Notas.last().NumeroNFSe : QString();
  // Only a note that came back decides: a failed or pending query never
  // stores, nor offers a note, whatever the screen showed before.
  if (numero.isEmpty() || numero == protocolo) {
    mensagem({TextoErroConsultaNFSe(protocolo), QStringLiteral("Atenção")});
    return false;
  }
  Page->setCurrentWidget(TabSheet3);
  QString erro;
  if (!GravaNumeroNFSe(s_.Rede, Tela, numero, &erro))
    mensagem({QStringLiteral(", não foi possível gravar o número da NFS-e ") + numero +
                  QStringLiteral(" no movimento: ") + erro,
              QStringLiteral("Atenção")});
  else Tela.NumeroNF = numero;
  if (mensagem({TextoVisualizarNFSe(), QStringLiteral("Responda-me"), QStringLiteral("?")}) == u"SIM") VisualizarNota();
  return true;
}

void TNFSEletronica::btnConsultarClick() {
  if (EdtClienteProtocolo->text().trimmed().isEmpty()) {
    mensagem({TextoSemProtocoloNFSe(), QStringLiteral("Informativo")}, this);
    return;
  }
  ConsultarNotaPorProtocolo();
}

// Builds the pages for viewing, printing, PDF and e-mail from Tela, the document in mmXML and the
// settings on screen. Reads the corrections first, and throws EKvErro when the document can't be
// read, so it has to be called inside the callers' try blocks.
kv::rel::Paginas TNFSEletronica::paginasNota() {
  leEdicoes();
  const MomentoServidor agora = AgoraServidor(s_.Rede);
  DocumentoNFSe d;
  QString erro;
  if (!LeDocumentoNFSe(s_.Rede, Tela, mmXML->toPlainText(),
                       QDateTime::fromString(agora.DataHoraTexto, QStringLiteral("dd/MM/yyyy HH:mm:ss")), d, &erro))
    throw EKvErro(erro);
  OpcoesImpressaoNFSe o;
  o.Modo = ObterModoImpressao(grupoMarcadoNFSe(rgImpressao));
  o.Logo = edtLogoMarca->text();
  o.Homologacao = grupoMarcadoNFSe(rgTipoAmb) == 1;
  return PaginasNFSe(d, o);
}

void TNFSEletronica::VisualizarNota() {
  try {
    // Visualiza is set by whoever creates the window. Without it the exception ends in the message
    // below rather than in a call to an empty function, which would throw std::bad_function_call.
    if (!Visualiza) throw EKvErro(QStringLiteral("nenhuma visualização de impressão instalada"));
    SaidaPaginasNFSe(paginasNota(), Visualiza, QString());
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception& e) {
    mensagem({QStringLiteral(", erro ao consultar NFS-e com o Protocolo de número: ") + EdtClienteProtocolo->text() +
                  QLatin1Char(' ') + QString::fromUtf8(e.what()) + QLatin1Char('.'),
              QStringLiteral("Atenção")});
  }
}

void TNFSEletronica::btnImprimirClick() {
  if (mmXML->toPlainText().isEmpty()) {
    mensagem(AvisoSemNotaNFSe(QStringLiteral("gerar Impressão")), this);
    return;
  }
  try {
    // The arguments choose the output: a viewer function shows the pages, a file name writes the
    // PDF, and neither, as here, prints.
    SaidaPaginasNFSe(paginasNota(), {}, QString());
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception& e) {
    mensagem({QStringLiteral(", ") + QString::fromUtf8(e.what()), QStringLiteral("Atenção")});
  }
}

void TNFSEletronica::btConvetPdfClick() {
  if (mmXML->toPlainText().isEmpty()) {
    mensagem(AvisoSemNotaNFSe(QStringLiteral("gerar PDF")), this);
    return;
  }
  try {
    // Built before the file name is asked, so a document that can't be read is told before the
    // user chooses where to save it.
    const kv::rel::Paginas paginas = paginasNota();
    QString arquivo = kv::DialogoSalvarArquivo(QStringLiteral("Exportar PDF"), QStringLiteral("Arquivos pdf|*.pdf"),
                                               Pasta, Tela.EmitCidade + QStringLiteral(".pdf"));
    if (arquivo.isEmpty()) return;
    // Adds the extension only when the name has none: "nota" becomes "nota.pdf", while "nota.v1"
    // already has the suffix "v1" and stays as typed.
    if (QFileInfo(arquivo).suffix().isEmpty()) arquivo += QStringLiteral(".pdf");
    SaidaPaginasNFSe(paginas, {}, arquivo);
    if (!ckbEnviarEmailPDF->isChecked()) return;
    // The program's own mail account sends the PDF.
    if (!ContaEmailCompletaNFSe(s_.Rede)) {
      mensagem(AvisoContaEmailNFSe());
      return;
    }
    QString destino = EdtClienteEmail->text().trimmed();
    // The customer's address is only a suggestion that the user may change. Cancelling or leaving
    // it blank sends nothing, but the PDF already saved stays.
    if (!kv::InputQuery(QStringLiteral("Envio de Email"), QStringLiteral("Informe o email destinatário"), destino) ||
        destino.trimmed().isEmpty())
      return;
    const ResultadoEmailPdfNFSe r = EnviaEmailPdfNFSe(s_.Rede, destino.trimmed(), arquivo);
    if (!r.Enviado)
      mensagem({QStringLiteral(", não foi possível enviar o e-mail: ") + r.Status, QStringLiteral("Atenção")});
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception& e) {
    mensagem({QStringLiteral(", ") + QString::fromUtf8(e.what()), QStringLiteral("Atenção")});
  }
}

// Opens the e-mail composer with the note's pages as images. It needs the customer's address, a
// document, a number, a protocol and a complete mail account, checked in that order; the first one
// missing is told and ends the action.
void TNFSEletronica::ImEmailClick() {
  if (EdtClienteEmail->text().trimmed().isEmpty()) {
    mensagem(AvisoTomadorSemEmailNFSe());
    return;
  }
  if (mmXML->toPlainText().isEmpty() || EdtNumeroNF->text().isEmpty() || EdtClienteProtocolo->text().isEmpty()) {
    mensagem(AvisoSemNotaNFSe(QStringLiteral("enviar e-mail")), this);
    return;
  }
  if (!ContaEmailCompletaNFSe(s_.Rede)) {
    mensagem(AvisoContaEmailNFSe());
    return;
  }
  try {
    QString erro;
    const auto imagens = PreparaEmailNFSe(s_.Apelido(), paginasNota(), &erro);
    // No images means the preparation failed. Throwing sends its text to the same message as the
    // other errors.
    if (!imagens) throw EKvErro(erro);
    PedidoCompositorEmail pedido{QStringLiteral("\\webmail.htm"), QStringLiteral("\\webxml.htm"), *imagens,
                                 Tela.ClienteFantasia, QString()};
    pedido.Destino = EdtClienteEmail->text().trimmed();
    pedido.Assunto = AssuntoEmailNFSe();
    // The taker offered is the note's company's customer of the trade name.
    pedido.Empresa = EdtEmpresa->text();
    AbreCompositorEmail(pedido);
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception& e) {
    mensagem({QStringLiteral(", ") + QString::fromUtf8(e.what()), QStringLiteral("Atenção")});
  }
}

// Registers how the rest of the program opens this screen. It must run before the first opening;
// each opening then makes a new window with the program's session as it is at that time.
void InstalaAberturaNFSe() {
  DefineAberturaNFSe([](const MovimentoNFSe& m) {
    auto* tela = new TNFSEletronica(SessaoCaixaDosGlobais(SessaoDoPrograma()));
    tela->Visualiza = [](const kv::rel::Paginas& p) {
      // The viewer gets its own shared copy of the pages, since p is only a reference to pages
      // owned by the caller.
      MostraPreImpressao(std::make_shared<const kv::rel::Paginas>(p));
    };
    // The window was never shown, so FormClose does not run: restoring the caller and freeing the
    // window both have to be done here.
    if (!tela->MostrarNotaFiscal(m.Chamador, m.Empresa, m.Numero, m.Parte, m.Ordem)) {
      // The screen closes itself: the movement screen comes back.
      if (auto* f = qobject_cast<TForm*>(m.Chamador)) f->SetWindowState(wsNormal);
      tela->Release();
      return false;
    }
    // The window frees itself on closing, so tela must not be used after this call.
    tela->ShowModal();
    return true;
  });
}
