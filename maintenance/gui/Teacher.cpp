/*
 * Plays training videos from a catalogue window and from named requests. TProfessor builds its
 * menu from the catalogue, and both the menu and Mostrar end in TocaCurso, which finds the file,
 * minimises the window and runs a modal player. base_ and titulo_ decide where the video's name
 * comes from: when base_ is set they win over the menu text. The catalogue window frees itself on
 * closing, while TocaCurso deletes the player.
 */
#include "maintenance/gui/Teacher.h"

#include <QApplication>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QMenu>
#include <QVideoWidget>

#include "app/core/FrmVariaveis.h"
#include "common/KvTimer.h"
#include "common/gui/KvTempoTela.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "maintenance/TeacherRegras.h"
#include "maintenance/gui/KvMidia.h"
#include "platform/KvArquivos.h"
#include "platform/KvCor.h"
#include "platform/KvTimer.h"

using namespace kv::curso;

TProfessorDisplay::TProfessorDisplay(const QString& Legenda, const QString& Arquivo, QWidget* owner)
    : TForm(owner, QStringLiteral("ProfessorDisplay")), arquivo_(Arquivo) {
  setupUi(this);
  SetFormStyle(fsStayOnTop);
  SetCaption(Legenda);
  EscolheBackendMidia();
  Media = new QMediaPlayer(this);
  Video = new QVideoWidget(Panel1);
  Panel1->layout()->addWidget(Video);
  Media->setVideoOutput(Video);
  // The timer runs while the video plays: showing the window or "Ouvir" turns it on, and pause,
  // close and the end of the video turn it off. The player's own position signal refreshes the
  // display too.
  Relogio = new TTimer(this, 1000, false);
  Relogio->OnTimer = [this](QObject*) { Atualiza(); };
  connect(Media, &QMediaPlayer::positionChanged, this, kv::protegido([this](qint64) { Atualiza(); }));
  BtOuvir->OnClick = [this](QObject*) {
    Relogio->SetEnabled(true);
    Atualiza();
    Media->play();
  };
  BtPausa->OnClick = [this](QObject*) {
    Relogio->SetEnabled(false);
    Media->pause();
  };
  OnShow = [this](QObject*) {
    Relogio->SetEnabled(true);
    Atualiza();
    Media->play();
  };
  // The close action is left alone: TocaCurso still holds the player and deletes it, so caFree
  // here would free it twice.
  OnClose = [this](QObject*, TCloseAction&) {
    Relogio->SetEnabled(false);
    Media->stop();
  };
}

// Meant for one call per player, as each call would connect the duration handler again.
int TProfessorDisplay::TocarClick() {
  Media->setSource(QUrl::fromLocalFile(arquivo_));
  connect(Media, &QMediaPlayer::durationChanged, this, kv::protegido([this](qint64 d) {
            TempoFim->setText(SegundosEmHora(d / 1000));
            // The bar counts whole seconds, as Atualiza sets it: a video of 125400 ms gets a
            // maximum of 125.
            AndamentoVideo->setMaximum(int(d / 1000));
          }));
  SetWindowState(wsMaximized);
  return ShowModal();
}

void TProfessorDisplay::Atualiza() {
  const qint64 s = Media->position() / 1000;
  TempoDisplay->setText(SegundosEmHora(s));
  AndamentoVideo->setValue(int(s));
  // The duration is 0 until the media is loaded. Without the first test, position 0 would count as
  // the end and stop the video before it began.
  if (Media->duration() > 0 && Media->position() >= Media->duration()) {
    Relogio->SetEnabled(false);
    Media->stop();
  }
}

TProfessor::TProfessor(QWidget* owner) : TForm(owner, QStringLiteral("Professor")) {
  setupUi(this);
  SetFormStyle(fsStayOnTop);
  MemoX->setPlainText(QStringLiteral("  Bemvindo ao Curso áudio visual da Kelvor ® \n\naqui você irá aprender a "
                                     "utilizar \n\ntodos os recursosdos nossos sistemas.\n\nClick no Menu superior e "
                                     "escolha sua opção.\n\nBom Aproveitamento..."));
  ImProfessor->setPixmap(QPixmap::fromImage(Variaveis->LogoKelvor.Picture()));
  montaCatalogo();
  // Esc closes it, as the program's other windows.
  KeyPreview = true;
  OnKeyPress = [this](QObject*, QChar& k) {
    if (k == QChar(27)) {
      k = QChar();
      Close();
    }
  };
  OnClose = [](QObject*, TCloseAction& Acao) { Acao = caFree; };
  // No idle film over a course.
  if (KvTempo && KvTempo->TempoFilme) KvTempo->TempoFilme->SetEnabled(false);
}

// Gives back the idle timer that the constructor turned off, however the window goes away. The
// tests cover a program without that timer.
TProfessor::~TProfessor() {
  if (KvTempo && KvTempo->TempoFilme) KvTempo->TempoFilme->SetEnabled(true);
}

void TProfessor::montaCatalogo() {
  for (const GrupoCurso& g : CatalogoCurso(kv::pastaPrograma())) {
    QMenu* m = MeuMenu->addMenu(g.Legenda);
    for (const EntradaCurso& e : g.Entradas) {
      QAction* a = m->addAction(e.Legenda);
      a->setToolTip(e.Dica);
      // The hint is stored as data too, because TocarGenericoClick reads it back from there to
      // build the text that names the video.
      a->setData(e.Dica);
      a->setProperty("wmv", e.Wmv);
    }
    // A group without videos offers nothing to choose.
    m->setEnabled(!g.Entradas.isEmpty());
  }
  // One connection on the bar serves the entries of all its menus; the action itself tells which
  // one was chosen.
  connect(MeuMenu, &QMenuBar::triggered, this, kv::protegido([this](QAction* a) { TocarGenericoClick(a); }));
}

void TProfessor::TocarGenericoClick(QAction* Entrada) {
  // An entry plays the video from the folder the catalogue found it in.
  TocaCurso(Entrada->text() + u' ' + Entrada->data().toString(), Entrada->property("wmv").toBool());
}

bool TProfessor::TocaCurso(const QString& TextoMenu, bool Wmv) {
  const QString base = base_.isEmpty() ? BaseDoCurso(TextoMenu) : base_;
  // The caption comes from the text before the first bracket: "Vendas [abc]" hands on "Vendas".
  const QString legenda = base_.isEmpty() ? LegendaDoCurso(TextoMenu.section(u'[', 0, 0).trimmed()) : titulo_;
  const QString arquivo = ArquivoDoCurso(kv::pastaPrograma(), base, Wmv);
  if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile()) {
    // When no path could be made, the notice names the base instead, so it still says which course
    // was wanted.
    MostraMensagem(CursoNaoEncontrado(ApelidoLogado, arquivo.isEmpty() ? base : arquivo), QStringLiteral("Atenção"),
                   QStringLiteral("OK"), 0, clBlack, 0, 0);
    return false;
  }
  // Both windows stay on top, so this one is minimised out of the player's way. A window that was
  // already minimised comes back as normal, so that the user finds it again.
  const TWindowState antes = WindowState();
  SetWindowState(wsMinimized);
  auto* p = new TProfessorDisplay(legenda, arquivo);
  // Returns only when the player has been closed, so it can be deleted right after.
  p->TocarClick();
  delete p;
  SetWindowState(antes == wsMinimized ? wsNormal : antes);
  return true;
}

void TProfessor::Mostrar(const QString&, int, const QString& Titulo, const QString& Base, const QString& Tipo) {
  // Both are set before TocaCurso, which gets an empty menu text here and has nothing else to go
  // by.
  titulo_ = Titulo;
  base_ = Base;
  SetPosition(poScreenCenter);
  Show();
  if (base_.isEmpty()) return;
  const bool tocou = TocaCurso(QString(), Tipo.compare(u"wmv", Qt::CaseInsensitive) == 0);
  // The AVI variant leaves the window open after a missing video; its menu then
  // plays the entries chosen, not the course it was opened with.
  if (tocou || Tipo.compare(u"wmv", Qt::CaseInsensitive) == 0) {
    // Closing frees the window, so no member may be used after this.
    Close();
    return;
  }
  base_.clear();
  titulo_.clear();
}

// The course button: the player already open comes to the front; else a new one
// plays the stock course.
void AbreCurso() {
  if (FormularioAbertoNome(QStringLiteral("Professor"), wsNormal, true)) return;
  (new TProfessor())
      ->Mostrar(QString(), 0, QStringLiteral("Estoque"), QStringLiteral("Estoque"), QStringLiteral("avi"));
}

void InstalaCurso() {
  // The function captures nothing, so it stays valid whatever windows come and go. The course name
  // serves as both title and file base.
  DefineAberturaCurso([](const QString& Curso) {
    if (FormularioAbertoNome(QStringLiteral("Professor"), wsNormal, true)) return;
    (new TProfessor())->Mostrar(QString(), 0, Curso, Curso, QStringLiteral("wmv"));
  });
}
