/*
 * Keeps the messenger's user list current and its window in place. MontaX does the polling: it
 * runs at each show, on the timer unless the window is minimised, and on a press on the user's
 * photo, building the pictures before the rows that index them. A row's position is the key shared
 * with the alert pop-up, whose click comes back through AbreConversaDaPosicao. Posiciona records
 * where the window belongs, and later moves and resizes queue a return to that place. The free
 * functions look the window up among the top-level widgets instead of keeping a pointer.
 */
#include "organizer/gui/QsUsuario.h"

#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "organizer/QsDialogoRegras.h"
#include "organizer/QsUsuarioRegras.h"
#include "organizer/gui/QsDialogo.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoQuery.h"

namespace {

// The fixed pictures: a round badge of a colour with a letter.
QPixmap figuraQuastro(const QColor& Cor, const QString& Letra) {
  // The circle leaves two pixels on each side, so its smoothed edge stays inside the 32 pixel
  // square.
  QPixmap p(32, 32);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setBrush(Cor);
  g.setPen(Qt::NoPen);
  g.drawEllipse(2, 2, 28, 28);
  g.setPen(Qt::white);
  QFont f = g.font();
  f.setBold(true);
  f.setPixelSize(16);
  g.setFont(f);
  g.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, Letra);
  return p;
}

QDateTime agoraUsuarioQuastro() {
  return QDateTime::fromString(AgoraServidor(kvrede::rede()).DataHoraTexto, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// A file that is missing or cannot be read gives a null pixmap, and the drawn badge takes its
// place.
QPixmap figuraDoPrograma(const char* Arquivo, const QPixmap& Padrao) {
  const QPixmap p(CaminhoPrograma(QString::fromLatin1(Arquivo)));
  return p.isNull() ? Padrao : p;
}

}  // namespace

TQuastroUsuario::TQuastroUsuario(AtalhosQuastro Atalhos, QWidget* owner) : TForm(owner), atalhos_(std::move(Atalhos)) {
  setupUi(this);
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  TempoMensagem = new QTimer(this);
  TempoMensagem->setInterval(30000);
  // The timer goes on while the window is minimised and only the work is skipped, so polling
  // resumes at the first tick after a restore.
  connect(TempoMensagem, &QTimer::timeout, this, [this] {
    if (!isMinimized()) kv::protegido([this] { MontaX(); })();
  });
  connect(Tree, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* i) { kv::protegido([this, i] { AbreConversaDaPosicao(Tree->indexOfTopLevelItem(i)); })(); });
  // An empty std::function tests false, which disables the button; calling one would throw. The
  // click handler holds its own copy of f.
  const auto liga = [this](QToolButton* b, const std::function<void()>& f, const char* figura, QColor cor, const char* letra) {
    b->setIcon(figuraDoPrograma(figura, figuraQuastro(cor, QString::fromLatin1(letra))));
    b->setEnabled(bool(f));
    connect(b, &QToolButton::clicked, this, [f](bool) { kv::protegido(f)(); });
  };
  liga(BtOrvanta, atalhos_.Organizador, "\\bmp\\orvanta.bmp", QColor(0, 90, 160), "O");
  liga(ImMegafone, atalhos_.AtividadeRapida, "\\bmp\\megafone.bmp", QColor(200, 120, 0), "!");
  liga(ImAtividade, atalhos_.Responsabilidades, "\\bmp\\calimo.bmp", QColor(0, 130, 60), "A");
  liga(ImGrafico, atalhos_.ResumoPessoal, "\\bmp\\grafico.bmp", QColor(120, 0, 140), "G");
  FotoEu->setCursor(Qt::PointingHandCursor);
  FotoEu->installEventFilter(this);
}

// Example: with 1040 pixels available from 0, the height is 800 and the top 180. With 450, the
// height is held at 300, and as 180 is more than 449 - 300 = 149, the top becomes 0 so that the
// window fits. The + 1 is there because QRect::right() is the last pixel inside the area.
// colocando_ keeps the events caused here from queuing a return.
void TQuastroUsuario::Posiciona() {
  const QRect tela = (screen() ? screen() : QGuiApplication::primaryScreen())->availableGeometry();
  const int altura = std::max(300, tela.height() - 240);
  colocando_ = true;
  resize(width(), altura);
  move(tela.right() - frameGeometry().width() + 1, tela.top() + 180 > tela.bottom() - altura ? tela.top() : tela.top() + 180);
  colocando_ = false;
  lugar_ = pos();
  tamanho_ = size();
  voltas_ = 0;
}

// An empty tamanho_ means the window has not been placed yet. Finding place and size unchanged
// ends the cycle, since the move made here can itself bring events later.
void TQuastroUsuario::voltaAoLugar() {
  if (colocando_ || tamanho_.isEmpty() || !isVisible() || isMinimized()) return;
  const bool maximizada = windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
  if (!maximizada && pos() == lugar_ && size() == tamanho_) return;
  // Five returns are made; the sixth displacement is accepted as the new place. The counter then
  // stays above the limit, so later moves are accepted at once until Posiciona sets it to zero.
  if (++voltas_ > 5) {
    // The window manager keeps it elsewhere: that is its place now.
    lugar_ = pos();
    tamanho_ = size();
    return;
  }
  colocando_ = true;
  if (maximizada) setWindowState(Qt::WindowNoState);
  resize(tamanho_);
  move(lugar_);
  colocando_ = false;
}

void TQuastroUsuario::moveEvent(QMoveEvent* e) {
  TForm::moveEvent(e);
  // The zero timer runs voltaAoLugar once control is back in the event loop, so the window is not
  // moved from inside its own move event. resizeEvent does the same.
  if (!colocando_) QTimer::singleShot(0, this, [this] { voltaAoLugar(); });
}

void TQuastroUsuario::resizeEvent(QResizeEvent* e) {
  TForm::resizeEvent(e);
  if (!colocando_) QTimer::singleShot(0, this, [this] { voltaAoLugar(); });
}

// Runs at every show, not just the first: a window brought back is placed anew and its list
// refreshed.
void TQuastroUsuario::showEvent(QShowEvent* e) {
  TForm::showEvent(e);
  const QString nome = ApelidoLogado.trimmed().isEmpty() ? QStringLiteral("Free") : PrimeiraMaiuscula(ApelidoLogado);
  PnNome->setText(NomeVertical(nome));
  ImAtividade->setToolTip(QStringLiteral("Atividades de ") + nome);
  FotoEu->setPixmap(FotoUsuarioQuastro(ApelidoLogado));
  FotoEu->setToolTip(QStringLiteral("Dimensões Largura=%1 Altura=%2").arg(FotoEu->width()).arg(FotoEu->height()));
  Posiciona();
  MontaX();
  TempoMensagem->start();
}

void TQuastroUsuario::changeEvent(QEvent* e) {
  TForm::changeEvent(e);
  // MontaX stops the timer first and starts it last, so an exception in between leaves it stopped;
  // activating the window starts the polling again.
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && !TempoMensagem->isActive()) TempoMensagem->start();
  // Maximised (or full screen) it goes back to its normal state and place.
  if (e->type() == QEvent::WindowStateChange && (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
    QTimer::singleShot(0, this, [this] { voltaAoLugar(); });
}

// The close button (and any close) does nothing: the window is hidden by code.
void TQuastroUsuario::closeEvent(QCloseEvent* e) { e->ignore(); }

bool TQuastroUsuario::eventFilter(QObject* o, QEvent* e) {
  if (o == FotoEu && e->type() == QEvent::MouseButtonPress) {
    kv::protegido([this] { MontaX(); })();
    return true;
  }
  return TForm::eventFilter(o, e);
}

// The order of the six badges is fixed, because the FotoQuastro constants and FotoPadraoQuastro
// give positions in this list. Users follow from position 6 on, and each takes a slot even when it
// only repeats a badge, so the second user is at 7.
void TQuastroUsuario::MontaImagens() {
  Imagens.clear();
  Imagens << figuraQuastro(QColor(0, 90, 160), QStringLiteral("?")) << figuraQuastro(QColor(30, 80, 200), QStringLiteral("H"))
          << figuraQuastro(QColor(150, 150, 150), QStringLiteral("x")) << figuraQuastro(QColor(230, 120, 0), QStringLiteral("✉"))
          << figuraQuastro(QColor(0, 140, 140), QStringLiteral("+")) << figuraQuastro(QColor(200, 60, 140), QStringLiteral("M"));
  QList<QPair<int, int>> posicoes;
  {
    TZQuery q(kvrede::rede());
    q.SQL.SetText(QStringLiteral("select recno,Foto32x32,sexo,usuario from usuario order by usuario"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
      QImage i;
      const QByteArray b = q.Fields(1)->AsBytes();
      const bool le = !b.isEmpty() && i.loadFromData(b);
      // An unreadable photo is passed as an empty size. A negative answer means the user's own
      // picture is used, otherwise it is the position of a badge.
      const int padrao = FotoPadraoQuastro(le ? i.size() : QSize(), q.Fields(2)->AsString());
      Imagens << (padrao < 0 ? QPixmap::fromImage(i) : Imagens.at(padrao));
      posicoes.append({q.Fields(0)->AsInteger(), int(Imagens.size() - 1)});
    }
  }
  // The positions are written after the query's block has ended, so the table is not updated while
  // it is being read. A failed update is logged and the remaining users are still handled.
  for (const auto& [recno, posicao] : posicoes) {
    try {
      ExecutaSqlLancamento(QStringLiteral("update usuario set IdFoto22=:posicao where recno=:recno"),
                           {{QStringLiteral("posicao"), posicao}, {QStringLiteral("recno"), recno}});
    } catch (const std::exception& e) {
      GravaLog(QStringLiteral("Mensageiro"), QStringLiteral("foto: ") + QString::fromUtf8(e.what()));
    }
  }
}

// The order matters: expired presence is cleared before the users are listed, and Imagens is
// filled before the rows take their icons from it.
void TQuastroUsuario::MontaX() {
  TempoMensagem->stop();
  const QDateTime agora = agoraUsuarioQuastro();
  Tree->clear();
  MontaImagens();
  ApagaPresencaVencida(kvrede::rede(), agora);
  for (const UsuarioQuastro& u : ListaUsuariosQuastro(kvrede::rede(), ApelidoLogado)) {
    auto* item = new QTreeWidgetItem(Tree, {u.Nome});
    // A picture number outside Imagens falls back to the off line badge.
    item->setIcon(0, Imagens.value(u.Foto, Imagens.at(FotoQuastroOffLine)));
  }
  // One sender is handled per pass. The name is put in its displayed form first, because the rows
  // carry that form; a sender not in the list leaves posicao at -1, and a click on that alert
  // opens nothing.
  const QString remetente = RemetenteNaoLido(kvrede::rede(), ApelidoLogado);
  if (!remetente.isEmpty()) {
    const QString nome = PrimeiraMaiuscula(remetente);
    int posicao = -1;
    for (int i = 0; i < Tree->topLevelItemCount(); ++i)
      if (Tree->topLevelItem(i)->text(0) == nome) {
        Tree->topLevelItem(i)->setIcon(0, Imagens.at(FotoQuastroMensagem));
        posicao = i;
      }
    // An open conversation reads its messages with its own timer, so it is only brought to the
    // front and no alert is raised.
    if (TQuastroDialogo* c = ConversaAbertaQuastro(nome)) {
      if (c->isMinimized()) c->showNormal();
      c->raise();
      c->activateWindow();
    } else {
      MostraAlertaMensageiro(QStringLiteral("Mensagem"), QStringLiteral("de"), nome, posicao,
                             static_cast<TColor>(0xFF8000), static_cast<TColor>(0xFFFFFF));
    }
  }
  TempoMensagem->start();
}

// topLevelItem gives null for a position outside the list, -1 included, and then nothing opens.
void TQuastroUsuario::AbreConversaDaPosicao(int Posicao) {
  if (QTreeWidgetItem* i = Tree->topLevelItem(Posicao)) AbreConversaQuastro(i->text(0));
}

// An empty nickname skips the query. That case, a nickname without a row and a photo that cannot
// be decoded all end in the messenger's picture.
QPixmap FotoUsuarioQuastro(const QString& Apelido) {
  QByteArray foto;
  if (!Apelido.isEmpty()) {
    TZQuery q(kvrede::rede());
    q.SQL.SetText(QStringLiteral("select foto from vendedor where apelido=:apelido"));
    q.ParamByName(QStringLiteral("apelido"))->SetValue(Apelido);
    q.Open();
    if (!q.Eof()) foto = q.Fields(0)->AsBytes();
  }
  QImage i;
  return QPixmap::fromImage(!foto.isEmpty() && i.loadFromData(foto) ? i : Variaveis->quastro.Picture());
}

TQuastroUsuario* UsuarioQuastroAberto() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* u = qobject_cast<TQuastroUsuario*>(w)) return u;
  return nullptr;
}

// Atalhos counts only when the window is created; a later call shows the existing window with the
// shortcuts it already has.
void AbreUsuarioQuastro(const AtalhosQuastro& Atalhos) {
  TQuastroUsuario* u = UsuarioQuastroAberto();
  if (!u) u = new TQuastroUsuario(Atalhos);
  u->show();
}

void RestauraUsuarioQuastro() {
  if (TQuastroUsuario* u = UsuarioQuastroAberto()) {
    u->showNormal();
    u->raise();
    return;
  }
  // The messenger was not opened at the login: it is off on this workstation.
  MostraMensagem(ApelidoLogado + QStringLiteral(", o quastro esta desativado verificar configuração local !!!"),
                 QStringLiteral("Atenção  !!!"), QStringLiteral("OK"), 0, clRed, 0, 0);
}

// Conversations are really closed and free themselves, but the user window ignores close events,
// so it is hidden instead. Its timer must be stopped as well, since the poll skips only a
// minimised window, not a hidden one.
void EncerraUsuarioQuastro() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* c = qobject_cast<TQuastroDialogo*>(w); c && c->isVisible()) c->Close();
  if (TQuastroUsuario* u = UsuarioQuastroAberto()) {
    u->TempoMensagem->stop();
    u->hide();
  }
}
