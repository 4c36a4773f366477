/*
 * Drives the e-mail window: it gathers recipients, subject, pictures and attachments, writes the
 * body to email.htm in the program folder and sends through EnviaEmailHtml. Screens reach it
 * through the function that InstalaCompositorEmail registers, which builds the window and calls
 * CriarEmail for a typed text or CriarEmailUnico for a prepared page. Both must fill the body memo
 * before the window is shown or the send starts, because the body file is written from that memo.
 * conta_ holds the SMTP account shared by the settings panel, the check and the send. tipo_
 * decides which address book is searched, and the chosen row's address is appended to the
 * recipients or the copies.
 */
#include "organizer/gui/GrEmailEnviar.h"
#include "platform/KvGravaArquivo.h"

#include <QDir>
#include <QFileInfo>
#include <QScrollBar>
#include <QTimer>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Usuario.h"
#include "common/KvTimer.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Arquivos.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/gui/UntFuncoesGenericasDireitosForm.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "organizer/EmailHtml.h"
#include "organizer/InternetEnviarEmail.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvDialogo.h"
#include "platform/gui/KvCorGui.h"

namespace {

// A file named under the program folder ("email.htm", "\webmail.htm") or a path.
QString arquivoCompositor(const QString& nome) {
  // Only an absolute path that exists is returned as given. Any other name is taken under the
  // program folder, with a backslash put in front when it starts with neither slash: "email.htm"
  // is passed on as "\email.htm".
  if (nome.isEmpty()) return {};
  if (QFileInfo(nome).isAbsolute() && QFileInfo::exists(nome)) return nome;
  QString n = nome;
  if (!n.startsWith(u'\\') && !n.startsWith(u'/')) n.prepend(u'\\');
  return CaminhoPrograma(n);
}

// The guard matters because the interval itself is read from KvTempo, so with no such object there
// is nothing to restart.
void reiniciaOciosoCompositor() {
  if (KvTempo) TKvTempo::ReiniciaTimer(KvTempo->TempoFilme);
}

}  // namespace

TFormEmailEnviar::TFormEmailEnviar(QWidget* owner, const ContextoCompositorEmail& Contexto)
    : TForm(owner, QStringLiteral("FormEmailEnviar")), contexto_(Contexto) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetFormStyle(fsStayOnTop);
  SetPosition(poScreenCenter);
  KeyPreview = true;
  EnterMudaCampo = false;
  DbgLista->SetDataSource(&DsLista);
  DbgLista->SetReadOnly(true);
  DbgContato->SetDataSource(&DsContato);
  DbgContato->SetReadOnly(true);
  DbEmail->SetDataSource(&DsLista);
  DbEmail->SetDataField(QStringLiteral("email"));
  SmtpSslModeCombobox->addItems(ModosSslEmail());
  WebBrowser1->setOpenLinks(false);
  WebBrowser1->setOpenExternalLinks(false);

  // Adapts a plain function to the OnClick signature, dropping the sender. The function is moved
  // into the handler, so it lives as long as the handler does.
  const auto clique = [](QWidget* b, std::function<void()> f) {
    kv::Eventos(b)->OnClick = [f = std::move(f)](QObject*) { f(); };
  };
  clique(BtSiga, [this] { BtEnviarClick(BtSiga); });
  clique(BtConfig, [this] { BtConfigClick(BtConfig); });
  clique(BtConfigSalvar, [this] { GravarClick(BtConfigSalvar); });
  clique(BtConfigSair, [this] { BtConfigSairClick(BtConfigSair); });
  clique(BtLista, [this] { BtListaClick(BtLista); });
  clique(BtSaida, [this] { Close(); });
  clique(Saida, [this] { SaidaClick(Saida); });
  clique(btnIncluirAnexo, [this] { btnIncluirAnexoClick(btnIncluirAnexo); });
  clique(btnExcluirAnexo, [this] { btnExcluirAnexoClick(btnExcluirAnexo); });
  clique(Transfere, [this] { TransfereClick(false); });
  clique(TransfereCopia, [this] { TransfereClick(true); });
  clique(TransfereContato, [this] { TransfereContatoClick(false); });
  clique(TransfereContatoCopia, [this] { TransfereContatoClick(true); });
  const std::pair<QPushButton*, TipoAgendaEmail> tipos[] = {
      {BtCliente, TipoAgendaEmail::Cliente},          {BtAmigo, TipoAgendaEmail::Amigos},
      {BtFornecedor, TipoAgendaEmail::Fornecedor},    {BtVendedor, TipoAgendaEmail::Vendedor},
      {BtClientePotencial, TipoAgendaEmail::Potencial}, {BtIndicador, TipoAgendaEmail::Indicador}};
  // The type is copied into the lambda as t: tipo refers to an element of a local array that is
  // gone when the constructor returns, long before a click.
  for (const auto& [botao, tipo] : tipos) clique(botao, [this, t = tipo] { BtTipoClick(t); });
  // activated comes only from a choice by the user, so refilling the lists in ofereceEnderecos
  // adds no address to the message. It also comes when the same entry is chosen again.
  connect(ListaDestino, &QComboBox::activated, this, kv::protegido([this](int i) { ListaDestinoChange(i); }));
  connect(ListaCopia, &QComboBox::activated, this, kv::protegido([this](int i) { ListaCopiaChange(i); }));
  // Each key of the search is typed in capitals without quotes; the list follows
  // the text.
  kv::Eventos(NomePesquisa)->OnKeyPress = [](QObject*, QChar& Key) {
    reiniciaOciosoCompositor();
    // Control characters such as Backspace pass unchanged, otherwise the search text could not be
    // corrected.
    if (Key.unicode() < 32) return;
    const QString k = MaiusculoSemAspas(QString(Key));
    // A key that the conversion reduces to nothing becomes a null character, except the space,
    // which is kept so that names of several words can be typed.
    Key = k.isEmpty() ? (Key == u' ' ? Key : QChar()) : k.at(0);
  };
  // textEdited is not emitted by clear(), so emptying the field in BtTipoClick starts no search of
  // its own; that method calls Pesquisa explicitly.
  connect(NomePesquisa, &QLineEdit::textEdited, this, kv::protegido([this](const QString& t) { Pesquisa(t); }));
  // Moving to another row of the address book reloads the contacts that belong to it.
  Lista.AfterScroll = [this](TDataSet*) { Scroll(); };
  // The address book is moved by its title.
  kv::Eventos(ImTitulo)->OnMouseDown = [this](QObject*, TMouseButton, TShiftState, int X, int Y) {
    arrasto_ = QPoint(X, Y);
  };
  kv::Eventos(ImTitulo)->OnMouseMove = [this](QObject*, TShiftState Shift, int X, int Y) {
    // Moves the panel by the distance from the point where it was grabbed: pressed at (10, 5) and
    // now at (14, 8), it shifts by (4, 3).
    if (Shift & ssLeft) PnLista->move(PnLista->pos() + QPoint(X, Y) - arrasto_);
  };
  OnKeyDown = [this](QObject*, int& Key, TShiftState) {
    reiniciaOciosoCompositor();
    if (Key != VK_ESCAPE) return;
    // Escape is consumed here and closes one level at a time: the address book first, then the
    // settings, and the window itself only when neither panel is open.
    Key = 0;
    if (PnLista->isVisible()) SaidaClick(this);
    else if (PnConfig->isVisible()) BtConfigSairClick(this);
    else Close();
  };
  OnShow = [this](QObject* s) {
    if (maximizar_) SetWindowState(wsMaximized);
    if (mostrarAoAbrir_) FormShow(s);
    // The preview opens at the top of the page, whatever the window's new size.
    QTimer::singleShot(0, WebBrowser1, [b = WebBrowser1] { b->verticalScrollBar()->setValue(0); });
  };
  // Not closed while its message is on the way.
  OnCloseQuery = [this](QObject*, bool& CanClose) { CanClose = !enviando_; };
  // The attachment function holds a pointer to this window, so it is withdrawn before caFree lets
  // the window be destroyed.
  OnClose = [this](QObject*, TCloseAction& Action) {
    DefineAnexosCompositor({});
    Lista.Close();
    Contato.Close();
    Action = caFree;
  };
  // While the window is open, the sender attaches the files listed here.
  DefineAnexosCompositor([this] {
    // The list is read when the function is called, not copied now, so files added or removed up
    // to the send are taken into account.
    QStringList l;
    for (int i = 0; i < lstAnexos->count(); ++i) l << lstAnexos->item(i)->text();
    return l;
  });
  FormCreate(this);
}

// Repeats the withdrawal for a window destroyed without passing through OnClose, which would
// otherwise leave a function reading a destroyed list.
TFormEmailEnviar::~TFormEmailEnviar() { DefineAnexosCompositor({}); }

void TFormEmailEnviar::FormCreate(QObject*) {
  AjustaResolucao(this);
  conta_ = AssimilaConfigEmail(kvrede::rede());
  for (QLabel* l : {ImTopo, ImTitulo, ImConfig}) {
    QPalette p = l->palette();
    p.setColor(QPalette::Window, kv::CorQt(Variaveis->CorSolida.Color));
    p.setColor(QPalette::WindowText, kv::CorQt(Variaveis->CorSolida.FontColor));
    l->setPalette(p);
  }
  // The button's enabled state is the permission itself: BtConfigClick returns when it is
  // disabled, and BtEnviarClick passes it on as PodeConfigurar.
  if (TipoUsuarioLogado != u"SUPERVISOR") {
    BtConfig->setEnabled(false);
    BtConfig->setToolTip(BtConfig->toolTip() + MarcaSemDireito);
  }
  MudaPasta(CaminhoPrograma(QString()));
  EdFoco->setText(contexto_.Cliente);
  ofereceEnderecos();
  lstAnexos->addItems(AnexosIniciaisEmail(emailenviarpdf, contexto_.Anexos));
}

// Both lists get the same offers after a blank entry. Without the blank, a combo box would show
// its first address as if it were selected, although nothing had been added to the message.
void TFormEmailEnviar::ofereceEnderecos() {
  ListaDestino->clear();
  ListaCopia->clear();
  const QStringList ofertas = EnderecosConhecidosEmail(kvrede::rede(), contexto_.Cliente, contexto_.Vendedor, contexto_.Empresa);
  for (QComboBox* c : {ListaDestino, ListaCopia}) {
    c->addItem(QString());
    c->addItems(ofertas);
  }
}

void TFormEmailEnviar::mostraPagina(const QString& Arquivo) {
  // The preview loads the page's local pictures and nothing remote, and runs no
  // script.
  WebBrowser1->setSearchPaths({QFileInfo(Arquivo).absolutePath(), CaminhoPrograma(QString())});
  WebBrowser1->setHtml(LeArquivoHtml(Arquivo).join(u'\n'));
}

// The memo holds the HTML source as plain text, so toPlainText gives the markup itself, saved as
// UTF-8. An empty failure text means the file was written.
bool TFormEmailEnviar::gravaMemoEmail() {
  // The send reads the message's body from this file: one not written would send
  // an earlier message's body, or none.
  const QString falha =
      FalhaAoGravarArquivo(CaminhoPrograma(QStringLiteral("\\email.htm")), MemoEmail->toPlainText().toUtf8());
  if (falha.isEmpty()) return true;
  MostraMensagem(ApelidoLogado + QStringLiteral(", o e-mail não pode ser enviado: ") + falha + QStringLiteral(" !!!"),
                 QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
  return false;
}

// The memo is written before the preview is chosen, because the preview may read that same file;
// the page under \estoque is shown instead when it exists. A failed write does not stop the
// opening, since BtEnviarClick writes again and gives up if that fails too.
void TFormEmailEnviar::FormShow(QObject*) {
  EmailAssinatura->setText(EmailAssinaturaLogado);
  gravaMemoEmail();
  const QString estoque = CaminhoPrograma(QStringLiteral("\\estoque\\email.htm"));
  mostraPagina(QFile::exists(estoque) ? estoque : CaminhoPrograma(QStringLiteral("\\email.htm")));
  EdDestino->setFocus();
}

void TFormEmailEnviar::CriarEmailUnico(const QString& ArquivoCorpo, const QString& ArquivoPagina,
                                       const QStringList& Imagens, const QString& Modo, const QString& Conta,
                                       const QString& Senha, const QString& Servidor, const QString& Porta,
                                       const QString& Ssl) {
  // One picture per line; BtEnviarClick splits the text back into the list it sends.
  ImageFilesMemo->setPlainText(Imagens.join(u'\n'));
  MemoEmail->setPlainText(LeArquivoHtml(arquivoCompositor(ArquivoCorpo)).join(u'\n'));
  // The account received replaces conta_ in memory only and nothing is saved to the settings. The
  // window is not shown on this path, so once the send has run, BtEnviarClick goes on to Close
  // whether it succeeded or not.
  if (Modo == u"N") {
    conta_.Conta = Conta;
    conta_.Senha = Senha;
    conta_.Servidor = Servidor;
    conta_.Porta = Porta;
    conta_.Protocolo = Ssl;
    // The account answers this message.
    assinaturaEnvio_ = Conta;
    EmailAssinatura->setText(Conta);
    mostraPagina(arquivoCompositor(ArquivoPagina));
    if (!gravaMemoEmail()) return;
    const QString estoque = CaminhoPrograma(QStringLiteral("\\estoque\\email.htm"));
    mostraPagina(QFile::exists(estoque) ? estoque : CaminhoPrograma(QStringLiteral("\\email.htm")));
    BtEnviarClick(BtSiga);
    return;
  }
  // Keeps OnShow from running FormShow, which would replace the page loaded below with the one it
  // picks itself.
  mostrarAoAbrir_ = false;
  EmailAssinatura->setText(EmailAssinaturaLogado);
  mostraPagina(arquivoCompositor(ArquivoPagina));
  SetCaption(QStringLiteral("Enviar E-mail"));
  PnEmail->setVisible(true);
  maximizar_ = true;
  EdDestino->setFocus();
  ShowModal();
}

void TFormEmailEnviar::CriarEmail(const QString& Tabela, const QString& Empresa, const QString& Numero,
                                  const QString& Ordem, const QString& Titulo, const QString& Atencao,
                                  const QString& Cliente, const QString& Modo, const QString& Texto,
                                  const QString& Filtro, const QString& Placa) {
  // The known addresses are queried again only when the customer changes, or the company does and
  // is not empty. A call with the customer given to the constructor and an empty company keeps the
  // lists FormCreate built; an empty customer leaves the context untouched.
  if (!Cliente.isEmpty() && (Cliente != contexto_.Cliente || (!Empresa.isEmpty() && Empresa != contexto_.Empresa))) {
    contexto_.Cliente = Cliente;
    if (!Empresa.isEmpty()) contexto_.Empresa = Empresa;
    EdFoco->setText(Cliente);
    ofereceEnderecos();
  }
  const QString pdf = CaminhoPrograma(QStringLiteral("\\pdfrel.pdf"));
  // An existing pdfrel.pdf is deleted and its entry leaves the attachments too, so that the list
  // does not name a file that is gone.
  if (QFile::exists(pdf)) {
    QFile::remove(pdf);
    // Goes backwards because takeItem shifts the later rows down; going forwards would skip the
    // row after each one removed. takeItem also hands over ownership, hence the delete.
    for (int i = lstAnexos->count() - 1; i >= 0; --i)
      if (lstAnexos->item(i)->text() == pdf) delete lstAnexos->takeItem(i);
  }
  const QStringList corpo = Modo == u"Direto" ? PaginaEmailDireto(Texto)
                                              : NotaSimplesEmail(kvrede::rede(),
                                                                 {Tabela.toLower(), Empresa, Numero, Ordem, Titulo,
                                                                  Atencao, Filtro, Placa},
                                                                 SimboloMoeda);
  MemoEmail->setPlainText(corpo.join(u'\n'));
  SetCaption(QStringLiteral("Enviar Email"));
  PnEmail->setVisible(true);
  // Widens the window only if needed to show the exit button with 20 pixels to spare: a right edge
  // at 900 asks for at least 920, and a window already wider keeps its width.
  resize(std::max(width(), BtSaida->geometry().right() + 20), height());
  ShowModal();
}

void TFormEmailEnviar::BtEnviarClick(QObject*) {
  // The send waits with the program's windows working: a second "Enviar" meanwhile
  // does nothing.
  if (enviando_) return;
  // Collects the window's state for ConfereEnvioCompositor, which answers with an empty text when
  // the message may go. Otherwise it gives the text to show, the name of the field to focus and
  // whether the settings should open.
  EnvioCompositor e;
  e.Conectado = TentaConexaoInternet(SessaoDoPrograma().Apelido());
  e.Destino = EdDestino->toPlainText();
  e.Assunto = Assunto->text();
  e.Assinatura = assinaturaEnvio_.isEmpty() ? EmailAssinaturaLogado : assinaturaEnvio_;
  e.EmailUsuario = EmailUsuarioLogado;
  e.Conta = conta_;
  e.PodeConfigurar = BtConfig->isEnabled();
  const RecusaCompositor r = ConfereEnvioCompositor(e, ApelidoLogado);
  if (!r.Texto.isEmpty()) {
    QWidget* foco = findChild<QWidget*>(r.Foco);
    // The panel opens before the message is shown, so that a field inside it is already visible
    // when it is to receive the focus.
    if (r.AbreConfiguracao) BtConfigClick(BtConfig);
    MostraMensagem(r.Texto, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0, foco);
    return;
  }
  // The body as it is now (written again: its file may have failed at the opening).
  if (!gravaMemoEmail()) return;
  QStringList imagens;
  // Blank lines are dropped and the rest trimmed, so an empty memo gives an empty list rather than
  // one empty name.
  for (const QString& l : ImageFilesMemo->toPlainText().split(u'\n'))
    if (!l.trimmed().isEmpty()) imagens << l.trimmed();
  Status->setText(QStringLiteral(" Enviando...."));
  Screen->SetCursor(crHourGlass);
  // From here until the inner block ends, a second click is ignored and OnCloseQuery refuses to
  // close.
  enviando_ = true;
  bool enviado = false;
  {
    // The account's own signature answers a message sent directly with it.
    const QString assinatura = EmailAssinaturaLogado;
    // The signature is a program-wide variable, so it is changed only for this send. Volta puts
    // the earlier value back when the block is left, even by an exception.
    if (!assinaturaEnvio_.isEmpty()) EmailAssinaturaLogado = assinaturaEnvio_;
    struct Volta {
      QString antes;
      ~Volta() { EmailAssinaturaLogado = antes; }
    } volta{assinatura};
    // Clears enviando_ through a reference at the end of the block. The block must end before the
    // Close below, which OnCloseQuery would refuse while the flag is still set.
    struct FimEnvio {
      bool& f;
      ~FimEnvio() { f = false; }
    } fim{enviando_};
    // The body and the attachments are not passed here: the body comes from the email.htm just
    // written, and the files from the function registered in the constructor.
    enviado = EnviaEmailHtml(SessaoDoPrograma().Apelido(), imagens, QString(), EdDestino->toPlainText(),
                             Copia->toPlainText(), Assunto->text(), conta_.Conta, conta_.Senha, conta_.Servidor,
                             conta_.Porta, conta_.Protocolo, QString(), QString(), {});
  }
  Screen->SetCursor(crDefault);
  // A send that failed (the shared routine has told why) keeps the message the
  // user composed on screen, to correct and send again; one never shown ends.
  if (!enviado && isVisible()) {
    Status->clear();
    EdDestino->setFocus();
    return;
  }
  Close();
}

void TFormEmailEnviar::preencheConfig() {
  // Reads the stored account again, so the panel shows what is saved, and conta_ becomes the
  // previous account that GravarClick hands over with the new one.
  conta_ = AssimilaConfigEmail(kvrede::rede());
  DbServidor->setText(conta_.Servidor);
  DbConta->setText(conta_.Conta);
  DbSenha->setText(conta_.Senha);
  DbPorta->setText(conta_.Porta);
  // findText gives -1 for a protocol not in the list; the maximum turns that into 0, the first
  // mode.
  SmtpSslModeCombobox->setCurrentIndex(std::max(0, int(SmtpSslModeCombobox->findText(conta_.Protocolo))));
  // The exception is shown only if it was stored for the server now configured, ignoring case. One
  // kept for another server leaves the field empty, so saving does not carry it over to this one.
  DbExcecaoSha256->setText(conta_.ExcecaoServidor.compare(conta_.Servidor, Qt::CaseInsensitive) == 0
                               ? conta_.ExcecaoSha256
                               : QString());
}

void TFormEmailEnviar::BtConfigClick(QObject*) {
  // BtEnviarClick also calls this method directly, where a disabled button would not stop it.
  if (!BtConfig->isEnabled()) return;
  preencheConfig();
  CentralizaPainel(PnConfig, DbServidor, width(), height(), true, QStringLiteral("N"));
}

void TFormEmailEnviar::GravarClick(QObject*) {
  ContaEmail c;
  c.Servidor = DbServidor->text();
  c.Conta = DbConta->text();
  c.Senha = DbSenha->text();
  c.Porta = DbPorta->text();
  c.Protocolo = SmtpSslModeCombobox->currentText();
  c.ExcecaoSha256 = DbExcecaoSha256->text();
  GravaConfigEmail(kvrede::rede(), SessaoDoPrograma().Apelido(), c, conta_);
  // The account is read back after saving, so the next send uses the stored settings rather than
  // the typed ones.
  conta_ = AssimilaConfigEmail(kvrede::rede());
  BtConfigSairClick(BtConfigSalvar);
}

void TFormEmailEnviar::BtConfigSairClick(QObject*) {
  // The password does not stay in the hidden field; preencheConfig fills it again at the next
  // opening.
  DbSenha->clear();
  PnConfig->setVisible(false);
  EdDestino->setFocus();
}

void TFormEmailEnviar::BtListaClick(QObject*) {
  CentralizaPainel(PnLista, NomePesquisa, width(), height(), true, QStringLiteral("N"));
  BtTipoClick(TipoAgendaEmail::Cliente);
}

void TFormEmailEnviar::BtTipoClick(TipoAgendaEmail Tipo) {
  // Set first, because Pesquisa and Scroll both read tipo_ to pick the query and to decide whether
  // there are contacts to load. The old contacts are closed before the change, and their panel
  // returns only for customers.
  tipo_ = Tipo;
  const AgendaEmail a = AgendaDoTipoEmail(Tipo);
  NomePesquisa->clear();
  PnContato->setVisible(false);
  Contato.Close();
  ImTipo->setPixmap(QPixmap(CaminhoPrograma(a.Figura)));
  LbPesquisa->setText(a.Legenda);
  PnContato->setVisible(Tipo == TipoAgendaEmail::Cliente);
  Pesquisa(QStringLiteral(" "));
  NomePesquisa->setFocus();
}

// Runs the query of the current type with the text as its filter. If it cannot be opened, the list
// stays closed, and Scroll and transfere both test for that.
void TFormEmailEnviar::Pesquisa(const QString& Texto) {
  reiniciaOciosoCompositor();
  Lista.Close();
  if (!AbreConsultaParametros(&Lista, kvrede::rede(), SqlAgendaEmail(tipo_),
                              {{QStringLiteral("nome"), FiltroAgendaEmail(Texto)}}))
    return;
  const AgendaEmail a = AgendaDoTipoEmail(tipo_);
  if (TField* nome = Lista.FindField(a.CampoNome)) {
    nome->SetDisplayLabel(a.Titulo);
    nome->SetDisplayWidth(40);
  }
  // Hidden in the grid only: the field is still read by DbEmail and by transfere.
  if (TField* email = Lista.FindField(QStringLiteral("email"))) email->SetVisible(false);
  DbgLista->camposMudaram();
  FormataTituloGrade(DbgLista, Variaveis->CorSolida.Color, Variaveis->CorSolida.FontColor, -1);
  // Loads the contacts of the row the new list starts on; for types other than Cliente it returns
  // at once.
  Scroll();
}

void TFormEmailEnviar::Scroll() {
  // Only customers have contacts, and the list may be closed when this is called.
  if (tipo_ != TipoAgendaEmail::Cliente || !Lista.Active()) return;
  Contato.Close();
  // With no row the query still runs, with an empty name, so the contacts of the previous customer
  // do not stay on screen.
  const QString fantasia = Lista.IsEmpty() ? QString() : Lista.FieldByName(QStringLiteral("fantasia"))->AsString();
  if (!AbreConsultaParametros(&Contato, kvrede::rede(), SqlContatosAgendaEmail(),
                              {{QStringLiteral("fantasia"), fantasia}}))
    return;
  if (TField* c = Contato.FindField(QStringLiteral("contato"))) c->SetDisplayLabel(QStringLiteral("Nome do Contato"));
  if (TField* e = Contato.FindField(QStringLiteral("email"))) e->SetDisplayLabel(QStringLiteral("Email"));
  if (TField* f = Contato.FindField(QStringLiteral("fantasia"))) f->SetVisible(false);
  DbgContato->camposMudaram();
}

// A closed or empty dataset and a blank address all end in the same message. Otherwise the address
// is added to what the field already holds, so several can be gathered one after another.
void TFormEmailEnviar::transfere(TDataSet& Dados, bool ParaCopia) {
  const QString email =
      Dados.Active() && !Dados.IsEmpty() ? Dados.FieldByName(QStringLiteral("email"))->AsString().trimmed() : QString();
  if (email.isEmpty()) {
    MostraMensagem(ApelidoLogado + QStringLiteral(", não existe email para Transferir !!!"), QStringLiteral("Atenção"),
                   QStringLiteral("ERRO"), 0, clRed, 0, 0);
    return;
  }
  QPlainTextEdit* campo = ParaCopia ? Copia : EdDestino;
  campo->setPlainText(AcrescentaEnderecoEmail(campo->toPlainText(), email));
}

void TFormEmailEnviar::TransfereClick(bool ParaCopia) { transfere(Lista, ParaCopia); }

void TFormEmailEnviar::TransfereContatoClick(bool ParaCopia) { transfere(Contato, ParaCopia); }

void TFormEmailEnviar::ListaDestinoChange(int Indice) {
  // An entry that yields no address, as the blank one may, leaves the recipients as they are.
  const QString e = EnderecoDaOfertaEmail(ListaDestino->itemText(Indice));
  if (!e.isEmpty()) EdDestino->setPlainText(AcrescentaEnderecoEmail(EdDestino->toPlainText(), e));
}

void TFormEmailEnviar::ListaCopiaChange(int Indice) {
  const QString e = EnderecoDaOfertaEmail(ListaCopia->itemText(Indice));
  if (!e.isEmpty()) Copia->setPlainText(AcrescentaEnderecoEmail(Copia->toPlainText(), e));
}

void TFormEmailEnviar::btnIncluirAnexoClick(QObject*) {
  const TWindowState antes = WindowState();
  // This window stays on top of others and could cover the file dialog, so it is minimised
  // meanwhile. Its state is restored before the answer is examined, so cancelling brings it back
  // too.
  SetWindowState(wsMinimized);
  const QString arquivo = kv::DialogoAbrirArquivo(QStringLiteral("Anexar arquivo"), QStringLiteral("Todos|*.*"));
  SetWindowState(antes == wsMinimized ? wsNormal : antes);
  if (arquivo.isEmpty()) return;
  // A file already listed is not added twice. The comparison is of the exact path text.
  for (int i = 0; i < lstAnexos->count(); ++i)
    if (lstAnexos->item(i)->text() == arquivo) return;
  lstAnexos->addItem(arquivo);
}

void TFormEmailEnviar::btnExcluirAnexoClick(QObject*) {
  // Removes only the entry, not the file on disk; with no current row nothing happens.
  if (QListWidgetItem* i = lstAnexos->currentItem()) delete lstAnexos->takeItem(lstAnexos->row(i));
}

void TFormEmailEnviar::SaidaClick(QObject*) {
  PnLista->setVisible(false);
  EdDestino->setFocus();
}

void InstalaCompositorEmail() {
  DefineCompositorEmail([](const PedidoCompositorEmail& p) {
    // The window is not deleted here, since its OnClose asks for caFree. The fields are filled
    // before CriarEmail or CriarEmailUnico because those wait in ShowModal, and nothing may use f
    // after them, as it may already be gone.
    auto* f = new TFormEmailEnviar(TForm::JanelaAbridora(nullptr), {p.Cliente, p.Vendedor, {}, p.Empresa});
    if (!p.Destino.isEmpty()) f->EdDestino->setPlainText(p.Destino);
    if (!p.Assunto.isEmpty()) f->Assunto->setText(p.Assunto);
    if (p.AssuntoFixo) {
      f->Assunto->setEnabled(false);
      QPalette c = f->Assunto->palette();
      c.setColor(QPalette::Base, kv::CorQt(static_cast<TColor>(15263976)));
      f->Assunto->setPalette(c);
    }
    // A typed text takes the "Direto" path, which builds the page from the text alone, so the
    // document arguments stay empty. Otherwise the empty mode, not being "N", makes
    // CriarEmailUnico show the window and wait for the user.
    if (!p.TextoDireto.isEmpty())
      f->CriarEmail(QString(), QString(), QString(), QString(), QString(), QString(), p.Cliente, QStringLiteral("Direto"),
                    p.TextoDireto, QString(), QString());
    else
      f->CriarEmailUnico(p.ArquivoCorpo, p.ArquivoPagina, p.Imagens, QString());
  });
}
