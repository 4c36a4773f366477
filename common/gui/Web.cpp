#include "common/gui/Web.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStatusBar>
#include <QTabWidget>

#include "app/core/FrmVariaveis.h"
#include "common/KvOcioso.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "platform/KvArquivos.h"
#include "platform/gui/KvGrade.h"
#include "platform/gui/web/KvNavegador.h"

namespace {

// Goes on with what a key or the closing of the address list asks of the window.
class FiltroListaWeb : public QObject {
public:
  FiltroListaWeb(TWebKelvor* janela, QComboBox* lista) : QObject(lista), janela_(janela), lista_(lista) {}

protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      return janela_->KeyPress(k->key()) || (!janela_->Modo.Digita && descartaTecla(k));
    }
    // The list closed up after a choice: go to it.
    if (e->type() == QEvent::Hide && o == lista_->view()->window())
      QMetaObject::invokeMethod(
          janela_,
          [j = QPointer<TWebKelvor>(janela_)] {
            if (j) j->AtivaPaginaClick();
          },
          Qt::QueuedConnection);
    return false;
  }

private:
  // Without the right to type, the typed characters go nowhere: the user only
  // chooses (arrows, Alt+Down, the mouse); Esc still leaves the window.
  static bool descartaTecla(const QKeyEvent* k) {
    const int t = k->key();
    return !k->text().isEmpty() && t != Qt::Key_Tab && t != Qt::Key_Backtab && t != Qt::Key_Escape;
  }
  TWebKelvor* janela_;
  QComboBox* lista_;
};

void poeFiguraWeb(QAbstractButton* Botao, const char* Nome) {
  const QPixmap f(CaminhoPrograma(QStringLiteral("\\bmp\\") + QString::fromLatin1(Nome)));
  if (!f.isNull()) Botao->setIcon(f);
}

}  // namespace

TWebKelvor::TWebKelvor(EnderecosNavegador& Enderecos, QWidget* Owner)
    : TForm(Owner, QStringLiteral("WebKelvor")), enderecos_(Enderecos) {
  setupUi(this);
  SetFormStyle(fsStayOnTop);
  EnterMudaCampo = false;
  arquivoEmail_.setFileTemplate(QDir::tempPath() + QStringLiteral("/kelvor-email-XXXXXX.htm"));

  // Every browser keeps nothing once the window closes: a workstation's users do
  // not share each other's sessions.
  KvNavegador::Opcoes web;
  web.privado = true;
  WebKelvorX = new KvNavegador(web, PnWebKelvor);
  WebKelvorX->setObjectName(QStringLiteral("WebKelvorX"));
  PnWebKelvor->layout()->addWidget(WebKelvorX);
  for (int n = 1; n <= AbasNavegacao; ++n) {
    auto* painel = findChild<QWidget*>(QStringLiteral("PnWeb%1").arg(n));
    auto* nav = new KvNavegador(web, painel);
    nav->setObjectName(QStringLiteral("WebPage%1").arg(n));
    painel->layout()->addWidget(nav);
    paginas_[static_cast<size_t>(n - 1)] = nav;
  }
  // The stored e-mails: no script runs and nothing is fetched from outside.
  KvNavegador::Opcoes mail;
  mail.privado = true;
  mail.scripts = false;
  mail.conteudoRemoto = false;
  WebMail = new KvNavegador(mail, PnWebMail);
  WebMail->setObjectName(QStringLiteral("WebMail"));
  PnWebMail->layout()->addWidget(WebMail);
  WebMail->DefineFiltro([this](const QUrl& u) { return u == QUrl::fromLocalFile(arquivoEmail_.fileName()); });

  // Every browsing tab, the maker's too, goes only where the user may go.
  for (int n = 0; n <= AbasNavegacao; ++n) {
    KvNavegador* nav = Navegador(n);
    nav->DefineFiltro([this](const QUrl& u) { return Sites.Permite(u); });
    connect(nav, &KvNavegador::Recusado, this, [this, n](const QUrl& u) { recusa(n, u); });
    connect(nav, &KvNavegador::Carregando, this, [this] { StatusBar1->showMessage(QStringLiteral("Carregando")); });
    // The notice of a refusal stays until the tab shows another page (a refused
    // navigation may still start and end a load of the page it left).
    connect(nav, &KvNavegador::Carregado, this, [this, n, nav](bool ok) {
      StatusBar1->showMessage(QStringLiteral("Concluído"));
      QLabel* l = Recusa(n);
      if (ok && l && nav->Endereco() != l->property("pagina").toUrl()) l->hide();
    });
  }

  poeFiguraWeb(Saida, "saida.bmp");
  poeFiguraWeb(FiltroOff, "filtroof.bmp");
  poeFiguraWeb(FiltroOn, "filtroon.bmp");
  poeFiguraWeb(Seguranca, "proibido.bmp");
  poeFiguraWeb(retornar, "retornar.bmp");
  poeFiguraWeb(avancar, "avancar.bmp");
  poeFiguraWeb(Preview, "preview.bmp");
  poeFiguraWeb(AtivaPagina, "siga.bmp");
  poeFiguraWeb(Refresh, "refresh.bmp");
  poeFiguraWeb(Principal, "casa.bmp");
  poeFiguraWeb(Stop, "stop.bmp");

  DbgEmail->SetDataSource(&DsEmail);
  DbgEmail->SetReadOnly(true);
  DbgEmail->SetOptions(dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs |
                       dgAlwaysShowSelection);
  DbgEmail->OnDrawColumnCell = [this](QObject*, const QRect& r, int c, TColumn* col, TGridDrawState s) {
    pintaEmail(r, c, col, s);
  };
  Email.AfterScroll = [this](TDataSet*) { Scroll(); };

  filtroLista_ = new FiltroListaWeb(this, CbPage);
  CbPage->installEventFilter(filtroLista_);
  CbPage->view()->window()->installEventFilter(filtroLista_);

  AtivaPagina->OnClick = [this](QObject*) { AtivaPaginaClick(); };
  Principal->OnClick = [this](QObject*) { PrincipalClick(); };
  retornar->OnClick = [this](QObject*) {
    if (KvNavegador* n = Navegador(AbaAtiva())) n->Voltar();
  };
  avancar->OnClick = [this](QObject*) {
    if (KvNavegador* n = Navegador(AbaAtiva())) n->Avancar();
  };
  Refresh->OnClick = [this](QObject*) {
    if (KvNavegador* n = Navegador(AbaAtiva())) n->Recarregar();
  };
  Stop->OnClick = [this](QObject*) {
    if (KvNavegador* n = Navegador(AbaAtiva())) n->Parar();
  };
  Seguranca->OnClick = [this](QObject*) { SegurancaClick(); };
  Saida->OnClick = [this](QObject*) { Close(); };
  Saida->SetCancel(true);
  connect(WebPage, &QTabWidget::currentChanged, this, kv::protegido([this](int) { WebPageChange(); }));
  OnResize = [this](QObject*) { WebPageChange(); };
  OnShow = [this](QObject*) { FormShow(); };
  OnActivate = [this](QObject*) { FormActivate(); };
  OnClose = [this](QObject*, TCloseAction& a) { FormClose(a); };
  if (!KvNavegador::Disponivel()) StatusBar1->showMessage(KvNavegador::TextoIndisponivel());
}

TWebKelvor::~TWebKelvor() {
  Email.AfterScroll = {};
  // The browsers go first: their filters read this window's members.
  delete WebMail;
  delete WebKelvorX;
  for (KvNavegador* n : paginas_) delete n;
}

KvNavegador* TWebKelvor::Navegador(int Aba) const {
  if (Aba == 0) return WebKelvorX;
  return Aba >= 1 && Aba <= AbasNavegacao ? paginas_[static_cast<size_t>(Aba - 1)] : nullptr;
}

QLabel* TWebKelvor::Recusa(int Aba) const {
  return Aba >= 1 && Aba <= AbasNavegacao ? findChild<QLabel*>(QStringLiteral("LbRecusa%1").arg(Aba)) : nullptr;
}

int TWebKelvor::AbaAtiva() const {
  QWidget* w = WebPage->currentWidget();
  for (int n = 1; n <= AbasNavegacao; ++n)
    if (w && w->objectName() == QStringLiteral("Page%1").arg(n)) return n;
  return 0;
}

void TWebKelvor::FormShow() {
  SetWindowState(wsMaximized);
  PnGeral->setStyleSheet(QString());
  Modo = ModoDoUsuario(TemDireito(QStringLiteral("webacesso")), TipoUsuarioLogado);
  fabricante_ = SiteFabricante(CaminhoPrograma(QStringLiteral("\\kelvor.ini")));
  if (!fabricante_.isEmpty()) {
    Sites.Adiciona(fabricante_);
    WebPage->setTabText(WebPage->indexOf(PageKelvor), LegendaAba(fabricante_));
    WebPage->setTabToolTip(WebPage->indexOf(PageKelvor), fabricante_);
  }
  CbPage->setEditable(Modo.Digita);
  CbPage->setInsertPolicy(QComboBox::NoInsert);
  if (Modo.Digita) CbPage->lineEdit()->installEventFilter(filtroLista_);
  if (Modo.Navega) {
    QStringList lista = SitesDoUsuario(&KvDb->Rede, ApelidoLogado);
    for (const QString& s : lista) Sites.Adiciona(s);
    lista.sort(Qt::CaseInsensitive);
    CbPage->addItems(lista);
    CbPage->setCurrentIndex(-1);
    WebPageChange();
    return;
  }
  // Without the right: only the e-mails and the way out.
  ativado_ = true;
  WebPage->setTabVisible(WebPage->indexOf(PageKelvor), false);
  for (int n = 1; n <= AbasNavegacao; ++n)
    WebPage->setTabVisible(WebPage->indexOf(findChild<QWidget*>(QStringLiteral("Page%1").arg(n))), false);
  WebPage->setCurrentWidget(PgEmail);
  for (TButton* b : {Refresh, Preview, Seguranca, Principal, retornar, avancar, Stop}) b->hide();
  WebPageChange();
}

void TWebKelvor::FormActivate() {
  if (ativado_) return;
  ativado_ = true;
  if (!fabricante_.isEmpty()) WebKelvorX->Abre(NormalizaEndereco(fabricante_));
  WebPage->setCurrentIndex(0);
}

void TWebKelvor::WebPageChange() {
  const int aba = AbaAtiva();
  if (aba == 0) {
    CbPage->hide();
    AtivaPagina->hide();
    if (WebPage->currentWidget() == PgEmail && !Email.Active()) abreEmails();
    return;
  }
  auto* barra = findChild<QWidget*>(QStringLiteral("Tool%1").arg(aba));
  if (CbPage->parentWidget() != barra) {
    barra->layout()->addWidget(CbPage);
    barra->layout()->addWidget(AtivaPagina);
  }
  CbPage->show();
  AtivaPagina->show();
  CbPage->setCurrentIndex(CbPage->findText(enderecos_.Selecao(aba)));
  if (CbPage->currentIndex() < 0) CbPage->setEditText(QString());
}

void TWebKelvor::abreEmails() {
  DbgEmail->Columns().Clear();
  if (!AbreEmailsDoUsuario(Email, &KvDb->Rede, ApelidoLogado)) return;
  for (const QString& campo : CamposListaEmails()) {
    TColumn* c = DbgEmail->Columns().Add();
    c->SetFieldName(campo);
    if (TField* f = c->Field()) c->Title.Caption = f->DisplayLabel();
  }
  FormataTituloGrade(DbgEmail, Variaveis ? Variaveis->CorSolida.Color : clGray,
                     Variaveis ? Variaveis->CorSolida.FontColor : clWhite, -1);
  DbgEmail->resizeColumnsToContents();
  if (Email.IsEmpty()) return;
  Scroll();
}

void TWebKelvor::AtivaPaginaClick() {
  const int aba = AbaAtiva();
  const QString texto = CbPage->currentText().trimmed();
  if (aba == 0 || texto.isEmpty()) return;
  const QUrl url = NormalizaEndereco(texto);
  if (!Sites.Permite(url)) {
    recusa(aba, url.isValid() ? url : QUrl(texto));
    return;
  }
  Navegador(aba)->Abre(url);
  WebPage->setTabText(WebPage->currentIndex(), LegendaAba(texto));
  enderecos_.Abriu(aba, texto);
}

bool TWebKelvor::KeyPress(int Tecla) {
  if (!Modo.Digita) return false;
  ReiniciaTempoFilme();
  if (Tecla == Qt::Key_Escape) {
    Close();
    return true;
  }
  if (Tecla != Qt::Key_Return && Tecla != Qt::Key_Enter) return false;
  const QString texto = CbPage->currentText().trimmed();
  if (texto.isEmpty()) return true;
  // The typed address joins the list and the sites allowed while the window is open.
  if (Sites.Adiciona(texto) && CbPage->findText(texto) < 0) {
    CbPage->addItem(texto);
    CbPage->model()->sort(0);
  }
  CbPage->setCurrentIndex(CbPage->findText(texto));
  CbPage->setEditText(texto);
  AtivaPaginaClick();
  return true;
}

void TWebKelvor::PrincipalClick() {
  const int aba = AbaAtiva();
  const QString inicio = enderecos_.Inicial(aba);
  if (aba == 0 || inicio.isEmpty()) return;
  const QUrl url = NormalizaEndereco(inicio);
  if (Sites.Permite(url)) Navegador(aba)->Abre(url);
}

void TWebKelvor::SegurancaClick() {
  MostraMensagem(TextoSeguranca(ApelidoLogado), QStringLiteral("Aviso Importante de Segurança"), QStringLiteral("ERRO"),
                 0, clRed, 0, 0);
}

void TWebKelvor::recusa(int Aba, const QUrl& Endereco) {
  const QString texto = TextoEnderecoRecusado(ApelidoLogado, Endereco);
  StatusBar1->showMessage(texto);
  if (QLabel* l = Recusa(Aba)) {
    l->setText(texto);
    l->setProperty("pagina", Navegador(Aba)->Endereco());
    l->show();
  }
}

void TWebKelvor::Scroll() {
  if (!Email.Active() || Email.IsEmpty()) return;
  // The mail goes to a file of this window's own, never to the current folder.
  if (!arquivoEmail_.isOpen() && !arquivoEmail_.open()) return;
  arquivoEmail_.resize(0);
  arquivoEmail_.seek(0);
  arquivoEmail_.write(Email.FieldByName(QStringLiteral("corpo"))->AsBytes());
  arquivoEmail_.flush();
  WebMail->Abre(QUrl::fromLocalFile(arquivoEmail_.fileName()));
  Conteudo->setTabText(0, LegendaConteudoEmail(Email.FieldByName(QStringLiteral("assinatura"))->AsString()));
}

void TWebKelvor::pintaEmail(const QRect& Rect, int DataCol, TColumn* Column, unsigned State) {
  CoresCelula cores;
  if (CoresCelulaEmail(DbgEmail->rowAt(Rect.center().y()) + 1, State & gdSelected, cores)) {
    DbgEmail->Canvas()->Brush.Color = cores.Fundo;
    DbgEmail->Canvas()->Font.Color = cores.Fonte;
    DbgEmail->Canvas()->FillRect(Rect);
  }
  DbgEmail->DefaultDrawColumnCell(Rect, DataCol, Column, State);
}

void TWebKelvor::FormClose(TCloseAction& Action) {
  CbPage->clear();
  CbPage->hide();
  AtivaPagina->hide();
  Email.Close();
  Action = caFree;
}

void AbreWebKelvor(EnderecosNavegador& Enderecos) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* aberta = qobject_cast<TWebKelvor*>(w); aberta && !aberta->Liberado()) {
      aberta->BringToFront();
      return;
    }
  (new TWebKelvor(Enderecos))->Show();
}
