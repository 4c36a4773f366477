/*
 * Runs a stay-on-top window that shows a report's finished pages and prints a range of them.
 * MostraPreImpressao reuses the window held in PreImprime or creates one, and Mostra gives it the
 * pages that the viewer shows and the printer panel later prints. PreparaImpressoras has to record
 * the current printer before ImprimeFaixa changes it, because FormClose compares the two stored
 * index strings to decide whether the old printer must be put back. Closing frees the window, and
 * its destructor empties PreImprime.
 */
#include "reports/gui/PreImp.h"

#include "common/gui/Calculo.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvArquivos.h"
#include "platform/KvImpressoras.h"
#include "platform/KvRelatorio.h"
#include "platform/gui/KvControlesGauge.h"
#include "platform/gui/KvOciosoTela.h"
#include "reports/PreImpNwRegras.h"
#include "reports/gui/PreImpComum.h"

TPreImprime* PreImprime = nullptr;

TPreImprime::TPreImprime(QWidget* owner) : TForm(owner) {
  setupUi(this);
  PreImprime = this;
  SetFormStyle(fsStayOnTop);
  SetBorderStyle(bsSingle);
  KeyPreview = true;
  EnterMudaCampo = false;
  DefineBotao(SigaImpressao, mrNone, true);
  DefineBotao(CancelaImpressao, mrNone, false, true);
  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  OnKeyPress = [this](QObject* s, QChar& k) { KeyPress(s, k); };
  auto clique = [](QAbstractButton* b, kv::NotifyEvent fn) { kv::Eventos(b)->OnClick = std::move(fn); };
  clique(ImprimirPreImpressao, [this](QObject* s) { ImprimirPreImpressaoClick(s); });
  clique(SigaImpressao, [this](QObject* s) { SigaImpressaoClick(s); });
  clique(CancelaImpressao, [this](QObject* s) { CancelaImpressaoClick(s); });
  clique(ZoomMais, [this](QObject* s) { ZoomMaisClick(s); });
  clique(ZoomMenus, [this](QObject* s) { ZoomMenusClick(s); });
  clique(Primeira, [this](QObject* s) { PrimeiraClick(s); });
  clique(Anterior, [this](QObject* s) { AnteriorClick(s); });
  clique(Proxima, [this](QObject* s) { ProximaClick(s); });
  clique(Fim, [this](QObject* s) { FimClick(s); });
  clique(Cima, [this](QObject* s) { CimaClick(s); });
  clique(Baixo, [this](QObject* s) { BaixoClick(s); });
  clique(Sair, [this](QObject*) { Close(); });
  for (QLineEdit* e : {PaginaInicio, PaginaFim}) {
    kv::Eventos(e)->OnChange = [this](QObject* s) { PaginaChange(s); };
    preimp::LigaCorEntrada(e);
  }
  clique(Calcular, [](QObject*) { AbreCalculadora(QStringLiteral("M")); });
  AjustaResolucao(this);
  // The first pair fixes the element type of the list, so its button is cast to the base class
  // that the other button classes convert to.
  for (auto [b, nome] : {std::pair{static_cast<QAbstractButton*>(SigaImpressao), "siga"},
                         {static_cast<QAbstractButton*>(CancelaImpressao), "saida"},
                         {Sair, "saida"},
                         {ImprimirPreImpressao, "print"},
                         {Calcular, "maquina"},
                         {Help, "help"}})
    b->setIcon(QIcon(CaminhoPrograma(QStringLiteral("\\bmp\\") + QLatin1String(nome) + QStringLiteral(".bmp"))));
  ImagemImpressora->setPixmap(QPixmap(CaminhoPrograma(QStringLiteral("\\bmp\\print.bmp"))));
  kv::ReiniciaOciosoNaTela(this);
  // A right click on a panel, the preview or a button opens its help topic.
  QList<QWidget*> comAjuda{PnImpressao, Icones, PnRodape, EscolherImpressora, MyPrevForm};
  for (QAbstractButton* b : findChildren<QAbstractButton*>()) comAjuda << b;
  AjudaNoCliqueDireito(comAjuda);
}

// The global is emptied only if it still points here, so destroying an older window cannot drop
// the pointer to a newer one.
TPreImprime::~TPreImprime() {
  if (PreImprime == this) PreImprime = nullptr;
}

void TPreImprime::FormOrigem(QWidget* Formulario, TRLReport* Relatorio) {
  origem_ = Formulario;
  relatorio_ = Relatorio;
}

// The member shares ownership of the pages, so they stay valid for printing after the caller lets
// go of its own pointer. With a null pointer the loop at the end does nothing and the total stays
// at 1.
void TPreImprime::Mostra(std::shared_ptr<const kv::rel::Paginas> paginas) {
  SetCaption(QStringLiteral("Pré Impressão"));
  setGeometry(0, 0, Screen->Width(), Screen->Height());
  PnImpressao->setVisible(true);
  TotalPagina->setText(QStringLiteral("1"));
  PaginaAtual->setText(QStringLiteral("1"));
  paginas_ = std::move(paginas);
  MyPrevForm->SetPaginas(paginas_);
  PnProgresso->hide();
  Show();
  // The pages are ready at once: each is announced as the engine would.
  for (int n = 1; paginas_ && n <= paginas_->Quantidade(); ++n) MyPrevFormPageAvailable(n);
}

// For a report of three pages the total reads 1, 2, then 3, and the progress panel appears at page
// 2 and goes away at page 3; a single page never shows it. The last text written here is the page
// number that FimClick jumps to.
void TPreImprime::MyPrevFormPageAvailable(int pagina) {
  TotalPagina->setText(QString::number(pagina));
  if (pagina > 1) PnProgresso->show();
  if (paginas_ && pagina == paginas_->Quantidade()) PnProgresso->hide();
}

void TPreImprime::MyPrevFormProgressUpdate(int progresso) {
  ProgressoPreview->SetProgress(progresso);
  // A gauge whose maximum is 1 hides the panel on the first update, even at progress 0.
  if (progresso >= ProgressoPreview->MaxValue() || ProgressoPreview->MaxValue() == 1) PnProgresso->hide();
}

// The label takes the number the viewer reports after the jump, not the one asked for.
// AnteriorClick on page 1 asks for page 0, and the label still shows where the viewer really
// stands.
void TPreImprime::irPara(int pagina) {
  MyPrevForm->GotoPage(pagina);
  PaginaAtual->setText(QString::number(MyPrevForm->PageNumber()));
}

void TPreImprime::PrimeiraClick(QObject*) { irPara(1); }
void TPreImprime::AnteriorClick(QObject*) { irPara(MyPrevForm->PageNumber() - 1); }
void TPreImprime::ProximaClick(QObject*) { irPara(MyPrevForm->PageNumber() + 1); }
void TPreImprime::FimClick(QObject*) { irPara(TotalPagina->text().toInt()); }
void TPreImprime::CimaClick(QObject*) { MyPrevForm->ScrollTop(); }
// This moves a fixed 2000 down from the current position, while the End key goes straight to the
// bottom.
void TPreImprime::BaixoClick(QObject*) { MyPrevForm->ScrollBy(0, 2000); }
void TPreImprime::ZoomMaisClick(QObject*) { MyPrevForm->SetZoomFactor(MyPrevForm->ZoomFactor() + 30); }
void TPreImprime::ZoomMenusClick(QObject*) { MyPrevForm->SetZoomFactor(MyPrevForm->ZoomFactor() - 30); }

void TPreImprime::ImprimirPreImpressaoClick(QObject*) {
  if (!preimp::PreparaImpressoras(NomeImpressora)) return;
  FaixaPagina->setEnabled(true);
  preimp::PreparaFaixa(paginas_ ? paginas_->Quantidade() : 0, Todas, FaixaPagina, PaginaInicio, PaginaFim);
  CentralizaPainel(EscolherImpressora, NomeImpressora, width(), height(), true, QStringLiteral("N"));
}

// The focus test separates typing from text set by code: PreparaFaixa fills both edits while
// "Todas" must stay checked.
void TPreImprime::PaginaChange(QObject*) {
  if (PaginaInicio->hasFocus() || PaginaFim->hasFocus()) FaixaPagina->setChecked(true);
}

// A range such as 5 to 2 leaves the panel open, so the user can correct it after ImprimeFaixa
// shows its message. An edit without a number already ends the handler in ConfereNumerosDaFaixa.
void TPreImprime::SigaImpressaoClick(QObject*) {
  if (!paginas_) return;
  preimp::ConfereNumerosDaFaixa(PaginaInicio, PaginaFim, QStringLiteral("Erro"));
  if (preimp::FaixaValida(preimp::PaginaDaFaixa(PaginaInicio->text()).value_or(0),
                          preimp::PaginaDaFaixa(PaginaFim->text()).value_or(0)))
    EscolherImpressora->hide();
  // The chosen printer stays the program's until the window closes.
  preimp::ImprimeFaixa(*paginas_, NomeImpressora, PaginaInicio, PaginaFim, QStringLiteral("Erro"), false);
  setFocus();
}

void TPreImprime::CancelaImpressaoClick(QObject*) {
  EscolherImpressora->hide();
  setFocus();
}

void TPreImprime::FormKeyDown(QObject*, int& Key, TShiftState) {
  switch (Key) {
    case Qt::Key_Down:
      MyPrevForm->ScrollBy(0, 10);
      break;
    case Qt::Key_Up:
      MyPrevForm->ScrollBy(0, -10);
      break;
    case Qt::Key_End:
      MyPrevForm->ScrollBottom();
      break;
    case Qt::Key_Home:
      MyPrevForm->ScrollTop();
      break;
    case Qt::Key_PageDown:
      ProximaClick(this);
      break;
    case Qt::Key_PageUp:
      AnteriorClick(this);
      break;
    case Qt::Key_Right:
      MyPrevForm->ScrollBy(10, 0);
      break;
    case Qt::Key_Left:
      MyPrevForm->ScrollBy(-10, 0);
      break;
    default:
      // Returning before the key is zeroed lets the focused control receive it; the keys handled
      // above are consumed.
      return;
  }
  Key = 0;
}

void TPreImprime::KeyPress(QObject*, QChar& Key) {
  if (Key == QLatin1Char('+')) {
    ZoomMaisClick(this);
    Key = QChar();
  } else if (Key == QLatin1Char('-') && !PaginaInicio->hasFocus() && !PaginaFim->hasFocus()) {
    ZoomMenusClick(this);
    Key = QChar();
  } else if (Key == QChar(27)) {
    // Escape closes an open printer panel first, and the window only when that panel is not
    // visible.
    Key = QChar();
    if (EscolherImpressora->isVisible()) CancelaImpressaoClick(this);
    else Close();
  }
}

void TPreImprime::FormClose(QObject*, TCloseAction& Action) {
  // The strings differ only after a print on another printer. With "2" recorded and "0" chosen,
  // the choice goes back to "2" first, because DefineImpressoraPadrao works from
  // IndiceImpressoraEscolhida; then index 2 becomes current again. Text that is not a number
  // leaves the current index alone.
  if (IndiceImpressoraEscolhida != IndiceImpressoraSistema) {
    IndiceImpressoraEscolhida = IndiceImpressoraSistema;
    DefineImpressoraPadrao();
    bool ok = false;
    const int i = IndiceImpressoraSistema.toInt(&ok);
    if (ok) kv::impressao::DefineIndiceAtual(i);
  }
  Action = caFree;
  preimp::VoltaTelaAposPrevia();
}

void MostraPreImpressao(std::shared_ptr<const kv::rel::Paginas> paginas) {
  TPreImprime* j = PreImprime ? PreImprime : new TPreImprime();
  j->Mostra(std::move(paginas));
}
