#include "common/gui/KvProgresso.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "common/KvProgressoRegras.h"
#include "common/core/UntFuncoesGenericas_Progresso.h"
#include "common/gui/KvTema.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvCorGui.h"

TKelvorProgresso* KelvorProgresso = nullptr;

namespace {
int& esperaFechamento() {
  static int ms = EsperaFechamentoProgresso;
  return ms;
}

// The pause after a progress window closes, less what has passed since it closed
// (JaPassouMs); the user's input waits meanwhile.
void pausaFechamento(qint64 JaPassouMs = 0) {
  const qint64 resta = esperaFechamento() - JaPassouMs;
  if (resta <= 0) return;
  QEventLoop pausa;
  QTimer::singleShot(int(resta), &pausa, &QEventLoop::quit);
  pausa.exec(QEventLoop::ExcludeUserInputEvents);
}
}  // namespace

TKelvorProgresso::TKelvorProgresso(QWidget* owner) : TForm(owner, QStringLiteral("KelvorProgresso")) {
  setupUi(this);
  SetBorderStyle(bsDialog);
  SetFormStyle(fsStayOnTop);
  SetPosition(poDesigned);
  // Long jobs run while it is shown: it never takes the focus from them.
  setAttribute(Qt::WA_ShowWithoutActivating);
  PrgPizza->SetBackColor(clWhite);
  PrgPizza->SetForeColor(6569500);
  PrgPizza->setFont(kv::Fonte(QStringLiteral("Arial"), 11, true));
  AndamentoX->SetForeColor(clNavy);
  AndamentoX->SetBackColor(clWhite);
  AndamentoX->setFont(kv::Fonte(QStringLiteral("Comic Sans MS"), 13, true));
  AndamentoX->SetMaxValue(10);
  AndamentoX->SetProgress(0);
  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  FormCreate(this);
}

TKelvorProgresso::~TKelvorProgresso() {
  if (KelvorProgresso == this) KelvorProgresso = nullptr;
}

void TKelvorProgresso::FormCreate(QObject*) {
  AjustaResolucao(this);
  ImTitulo2->setPixmap(Tema().DegradeePadrao);
  kv::DefineCorFonteControle(LbProgresso, Tema().CorLetraDegradee);
}

void TKelvorProgresso::FormClose(QObject*, TCloseAction& Action) { Action = caFree; }

EstadoProgresso TKelvorProgresso::Estado() const {
  EstadoProgresso e;
  e.Maximo = AndamentoX->MaxValue();
  e.Posicao = AndamentoX->Progress();
  e.MaximoPizza = PrgPizza->MaxValue();
  e.PosicaoPizza = PrgPizza->Progress();
  e.Titulo = Caption();
  e.Texto = LbProgresso->text();
  return e;
}

void TKelvorProgresso::Aplica(const EstadoProgresso& e) {
  AndamentoX->SetMaxValue(e.Maximo);
  AndamentoX->SetProgress(e.Posicao);
  PrgPizza->SetMaxValue(e.MaximoPizza);
  PrgPizza->SetProgress(e.PosicaoPizza);
  SetCaption(e.Titulo);
  LbProgresso->setText(e.Texto);
}

namespace {
bool janelaAberta() { return FormularioAbertoNome(QStringLiteral("KelvorProgresso"), wsNormal, false); }

TKelvorProgresso* criaJanela() {
  auto* j = new TKelvorProgresso(nullptr);
  KelvorProgresso = j;
  j->PnGeral->adjustSize();
  j->resize(j->PnGeral->width(), j->PnGeral->height());
  QRect tela(0, 0, Screen->Width(), Screen->Height());
  if (QScreen* s = QGuiApplication::primaryScreen()) tela = s->geometry();
  j->move(tela.x() + (tela.width() - j->width()) / 2, tela.y() + (tela.height() - j->height() - 30 - 27) / 2);
  j->AndamentoX->SetProgress(0);
  j->Show();
  j->BringToFront();
  return j;
}
}  // namespace

void ApresentaProgresso(const QString& Titulo, const QString& Comando, const QString& Texto, int Passo, int Maximo) {
  const AcaoProgresso acao = AcaoDoComando(Comando, janelaAberta());
  switch (acao) {
    case AcaoProgresso::Nada:
      return;
    case AcaoProgresso::Fechar:
      if (KelvorProgresso) KelvorProgresso->Close();
      FechaFormularios<TKelvorProgresso>(true);
      // The pause after the job keeps the screen painted (what stays on it, the
      // notice of the step that follows, repaints); the user's input waits for
      // the job as before. Within a sequence of runs it is kept for its end, and
      // ends as long after this close as it would have: the work done after the
      // close (what the notice tells) counts in it.
      {
        QElapsedTimer fechou;
        fechou.start();
        if (!AdiaEsperaProgresso([fechou] { pausaFechamento(fechou.elapsed()); })) pausaFechamento();
      }
      return;
    case AcaoProgresso::Remontar:
      if (KelvorProgresso) KelvorProgresso->AndamentoX->SetMaxValue(Passo);
      return;
    case AcaoProgresso::Criar:
      criaJanela();
      break;
    case AcaoProgresso::Mostrar:
      break;
  }
  TKelvorProgresso* j = KelvorProgresso;
  if (!j) return;
  EstadoProgresso e = j->Estado();
  const bool processa = AplicaPassoProgresso(e, Titulo, Texto, Passo, Maximo);
  j->Aplica(e);
  if (processa) Application->ProcessMessages();
  // Between the steps of a long job the window (and the screen behind it) is
  // painted again, so that it never stands blank; the user's input waits for
  // the job, which is not run twice by a click in between.
  else QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void InstalaTelaDeProgresso() { DefineApresentadorProgresso(ApresentaProgresso); }

namespace kv::teste {
void defineEsperaFechamentoProgresso(int ms) { esperaFechamento() = ms; }
}  // namespace kv::teste
