/*
 * Runs one conversation window of the messenger, keyed by its caption, which holds the partner's
 * displayed name. The first show fills in names and photos and makes the first reading pass; later
 * passes append unread messages to the text and then archive them by record number. Sending
 * appends to the same text and writes through the network connection, while reads prefer a
 * separate connection when that one is up. The caption must be set before the window is shown,
 * because the first show already reads with it.
 */
#include "organizer/gui/QsDialogo.h"
#include "organizer/gui/ListaMarcada.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenuBar>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "organizer/QsDialogoRegras.h"
#include "organizer/QsUsuarioRegras.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvAbort.h"
#include "platform/gui/KvCorGui.h"

namespace {

// The text is parsed with the day before the month; one in another layout yields an invalid
// QDateTime, not an error.
QDateTime agoraQuastro() {
  const MomentoServidor m = AgoraServidor(kvrede::rede());
  return QDateTime::fromString(m.DataHoraTexto, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// Padrao serves both an empty photo column and bytes that Qt cannot decode as a picture.
QPixmap fotoQuastro(const QByteArray& Bytes, const QImage& Padrao) {
  QImage i;
  if (!Bytes.isEmpty() && i.loadFromData(Bytes)) return QPixmap::fromImage(i);
  return QPixmap::fromImage(Padrao);
}

void marcaTodos(QListWidget* Lista, bool Marca) {
  for (int i = 0; i < Lista->count(); ++i) Lista->item(i)->setCheckState(Marca ? Qt::Checked : Qt::Unchecked);
}


// Clearing first keeps a second opening of the panel from doubling the names. The state is set
// even for unmarked items, since an item without a check state shows no box.
void preencheLista(QListWidget* Lista, const QStringList& Nomes, bool Marca) {
  Lista->clear();
  for (const QString& n : Nomes) {
    auto* item = new QListWidgetItem(n, Lista);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Marca ? Qt::Checked : Qt::Unchecked);
  }
}

// These captions are also the state of the two marking buttons: the click handlers compare the
// text to decide whether to mark or to clear.
const QString DesmarcarTodos = QStringLiteral("Desmarcar Todos");
const QString MarcarTodos = QStringLiteral("Marcar Todos");

}  // namespace

TQuastroDialogo::TQuastroDialogo(QWidget* owner) : TForm(owner) {
  setupUi(this);
  SetFormStyle(fsStayOnTop);
  SetPosition(poScreenCenter);
  // Both timers stop before the form goes, so no pass starts on a closing window. caFree frees the
  // form, so a pointer to it must not be kept past a close.
  OnClose = [this](QObject*, TCloseAction& Acao) {
    Leitura->stop();
    TempoCalimo->stop();
    Acao = caFree;
  };
  auto* menu = new QMenuBar(this);
  menu->addAction(QStringLiteral("Autor"));
  connect(menu->addAction(QStringLiteral("Sair")), &QAction::triggered, this, [this] { Close(); });
  layout()->setMenuBar(menu);
  BtDistribuir->setIcon(QIcon(CaminhoPrograma(QStringLiteral("\\bmp\\rateio.bmp"))));
  for (auto* b : {BtEnviar, BtDistribuirEnviar}) b->setIcon(QIcon(CaminhoPrograma(QStringLiteral("\\bmp\\siga.bmp"))));
  for (auto* b : {BtSaida, BtDistribuirSair}) b->setIcon(QIcon(CaminhoPrograma(QStringLiteral("\\bmp\\saida.bmp"))));
  // An auto-default button in a dialog reacts to Enter; switching that off leaves the key to the
  // memo's event filter.
  for (auto* b : {BtEnviar, BtDistribuir, BtSaida, BtDistribuirEnviar, BtDistribuirSair, BtMarcarOnLine,
                  BtMarcarOffLine})
    b->setAutoDefault(false);

  // Only the interval is set here. LeituraTimer starts the timer as its last step, and showEvent
  // makes the first call.
  Leitura = new QTimer(this);
  Leitura->setInterval(2000);
  TempoCalimo = new QTimer(this);
  TempoCalimo->setInterval(30000);
  connect(Leitura, &QTimer::timeout, this, [this] { kv::protegido([this] { LeituraTimer(); })(); });
  connect(TempoCalimo, &QTimer::timeout, this, [this] {
    TempoCalimo->stop();
    Close();
  });
  connect(BtEnviar, &QPushButton::clicked, this, kv::protegido([this](bool) { BtEnviarClick(); }));
  connect(BtDistribuir, &QPushButton::clicked, this, kv::protegido([this](bool) { BtDistribuirClick(); }));
  connect(BtSaida, &QPushButton::clicked, this, [this](bool) { Close(); });
  connect(BtDistribuirEnviar, &QPushButton::clicked, this, kv::protegido([this](bool) { BtDistribuirEnviarClick(); }));
  connect(BtDistribuirSair, &QPushButton::clicked, this, [this](bool) { BtDistribuirSairClick(); });
  connect(BtMarcarOnLine, &QPushButton::clicked, this, [this](bool) { BtMarcarOnLineClick(); });
  connect(BtMarcarOffLine, &QPushButton::clicked, this, [this](bool) { BtMarcarOffLineClick(); });
  MemoDigitacao->installEventFilter(this);
}

// Chosen anew at each call, so a separate connection that drops or comes up in mid conversation is
// noticed at the next read.
TZConnection* TQuastroDialogo::leitura() const {
  TZConnection* q = KvDb ? &KvDb->ConexaoQuastro : nullptr;
  return q && q->Connected() ? q : kvrede::rede();
}

// Everything after the mostrado_ test happens once per window. It cannot sit in the constructor,
// because the caption that names the partner is set after construction.
void TQuastroDialogo::showEvent(QShowEvent* e) {
  TForm::showEvent(e);
  if (mostrado_) return;
  mostrado_ = true;
  const QString eu = PrimeiraMaiuscula(ApelidoLogado);
  const auto cor = QStringLiteral("background: %1; color: %2;")
                       .arg(kv::CorQt(Variaveis->CorSolida.Color).name(), kv::CorQt(Variaveis->CorSolida.FontColor).name());
  for (QWidget* w : {static_cast<QWidget*>(PnFotoEu), static_cast<QWidget*>(PnFotoOutro)}) w->setStyleSheet(cor);
  PnNomeEu->setToolTip(eu);
  PnNomeEu->setText(NomeVertical(eu));
  PnNomeOutro->setText(NomeVertical(parceiro()));
  const auto dica = [](QLabel* l) {
    l->setToolTip(QStringLiteral("Dimensões  Largura=%1 Altura=%2").arg(l->width()).arg(l->height()));
  };
  dica(FotoEu);
  dica(FotoOutro);
  QByteArray minha, dele;
  {
    TZQuery q(leitura());
    q.SQL.SetText(QStringLiteral("select apelido,foto from vendedor where apelido in (:eu,:outro)"));
    q.ParamByName(QStringLiteral("eu"))->SetValue(ApelidoLogado);
    q.ParamByName(QStringLiteral("outro"))->SetValue(parceiro());
    q.Open();
    // The rows come in no fixed order, so each photo is assigned by comparing its nickname with
    // the partner's, ignoring case. A nickname without a row leaves its bytes empty and gets the
    // default picture.
    for (; !q.Eof(); q.Next())
      (q.Fields(0)->AsString().compare(parceiro(), Qt::CaseInsensitive) == 0 ? dele : minha) = q.Fields(1)->AsBytes();
  }
  FotoOutro->setPixmap(fotoQuastro(dele, Variaveis->Duzudude.Picture()));
  FotoEu->setPixmap(fotoQuastro(minha, Variaveis->quastro.Picture()));
  MemoDigitacao->setFocus();
  corDigitacao(true);
  LeituraTimer();
}

void TQuastroDialogo::changeEvent(QEvent* e) {
  TForm::changeEvent(e);
  if (e->type() == QEvent::ActivationChange) {
    if (isActiveWindow()) {
      MemoDigitacao->setFocus();
      corDigitacao(true);
    } else {
      corDigitacao(false);
    }
  }
}

// Returning true consumes the key: Enter sends instead of breaking the line, with Shift held too,
// since modifiers are not looked at. The focus events only change the colour and go on to the
// memo.
bool TQuastroDialogo::eventFilter(QObject* o, QEvent* e) {
  if (o == MemoDigitacao) {
    if (e->type() == QEvent::FocusIn) corDigitacao(true);
    if (e->type() == QEvent::FocusOut) corDigitacao(false);
    if (e->type() == QEvent::KeyPress) {
      const int k = static_cast<QKeyEvent*>(e)->key();
      if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        kv::protegido([this] { BtEnviarClick(); })();
        return true;
      }
      if (k == Qt::Key_Escape) {
        Close();
        return true;
      }
    }
  }
  return TForm::eventFilter(o, e);
}

// The footer's rule names the panel's id so that its child widgets do not take the colour. An
// empty style sheet gives the normal look back.
void TQuastroDialogo::corDigitacao(bool Dentro) {
  const QString estilo = Dentro ? QStringLiteral("background: #FFFFC6;") : QString();
  MemoDigitacao->setStyleSheet(estilo);
  PnRodape1->setStyleSheet(Dentro ? QStringLiteral("#PnRodape1 { background: #FFFFC6; }") : QString());
}

// Writes through its own cursor, so the user's selection is not moved. The closing block with a
// single space separates this message from the next one.
void TQuastroDialogo::escreve(const QString& Cabecalho, const QColor& Cor, const QString& Texto) {
  QTextCursor c(rich->document());
  c.movePosition(QTextCursor::End);
  QTextCharFormat cab;
  cab.setForeground(Cor);
  cab.setFontWeight(QFont::Bold);
  QTextCharFormat corpo;
  corpo.setForeground(Qt::black);
  corpo.setFontWeight(QFont::Normal);
  if (!rich->document()->isEmpty()) c.insertBlock();
  c.insertText(Cabecalho, cab);
  c.insertBlock();
  c.insertText(QString(Texto).replace(QLatin1String("\r\n"), QLatin1String("\n")), corpo);
  c.insertBlock();
  c.insertText(QStringLiteral(" "), corpo);
  rich->verticalScrollBar()->setValue(rich->verticalScrollBar()->maximum());
}

// The timer rests during the pass, so the two seconds count from the end of one pass to the start
// of the next.
void TQuastroDialogo::LeituraTimer() {
  Leitura->stop();
  const auto mensagens = MensagensNaoLidas(leitura(), ApelidoLogado, parceiro());
  // A message already shown whose archiving failed is archived again, not shown
  // (nor rung for) a second time.
  QList<int> recnos, arquivar;
  // Points into mensagens, which is const and lives until the end of the pass. Null means nothing
  // new was shown, so there is no sound and no restoring of the window.
  const MensagemQuastro* ultima = nullptr;
  for (const auto& m : mensagens) {
    arquivar << m.Recno;
    if (naoArquivadas_.contains(m.Recno)) continue;
    escreve(CabecalhoMensagemQuastro(m.Origem, m.Enviado), Qt::red, m.Assunto);
    recnos << m.Recno;
    ultima = &m;
  }
  if (ultima) {
    // Each new message from an automatic sender starts the thirty seconds again.
    if (ParceiroAutomatico(ultima->Origem)) TempoCalimo->start();
    if (isMinimized()) showNormal();
    TocaSom(CaminhoPrograma(QStringLiteral("\\som2.wav")));
  }
  // Example: 7 and 8 are shown but archiving fails, so both enter naoArquivadas_. The next pass
  // reads 7, 8 and 9, shows only 9 and archives all three; on success all three are removed, which
  // does nothing for 9, as it was never in the set.
  if (!arquivar.isEmpty()) {
    if (ArquivaMensagensLidas(kvrede::rede(), arquivar, agoraQuastro()))
      for (int r : arquivar) naoArquivadas_.remove(r);
    else
      for (int r : recnos) naoArquivadas_.insert(r);
  }
  Leitura->start();
}

// Blank text is ignored. The header and the stored message share one time, so both sides see the
// same stamp; for an automatic partner the text is only shown, not stored.
void TQuastroDialogo::BtEnviarClick() {
  const QString texto = MemoDigitacao->toPlainText();
  if (texto.trimmed().isEmpty()) return;
  const QDateTime agora = agoraQuastro();
  escreve(CabecalhoMensagemQuastro(ApelidoLogado, agora), Qt::blue, texto);
  if (!ParceiroAutomatico(parceiro())) GravaMensagemQuastro(kvrede::rede(), ApelidoLogado, parceiro(), texto, agora);
  MemoDigitacao->clear();
}

// The lists are rebuilt at each opening, so earlier ticks are lost. The captions must match the
// initial marks: on line users start marked, off line ones unmarked.
void TQuastroDialogo::BtDistribuirClick() {
  const DestinosQuastro d = ListasDistribuicao(leitura(), ApelidoLogado);
  preencheLista(CbOnLine, d.OnLine, true);
  preencheLista(CbOffLine, d.OffLine, false);
  BtMarcarOnLine->setText(DesmarcarTodos);
  BtMarcarOffLine->setText(MarcarTodos);
  PnGeral->hide();
  PnDistribuir->show();
  PnDistribuir->raise();
  CbOnLine->setFocus();
  CbOnLine->setCurrentRow(0);
}

// The text enters this conversation once, however many users are marked in the two lists.
void TQuastroDialogo::BtDistribuirEnviarClick() {
  const QString texto = MemoDigitacao->toPlainText();
  const QDateTime agora = agoraQuastro();
  escreve(CabecalhoMensagemQuastro(ApelidoLogado, agora), Qt::blue, texto);
  DistribuiMensagemQuastro(kvrede::rede(), ApelidoLogado, ItensMarcados(CbOnLine) + ItensMarcados(CbOffLine), texto, agora);
  MemoDigitacao->clear();
  marcaTodos(CbOnLine, false);
  marcaTodos(CbOffLine, false);
  BtDistribuirSairClick();
}

void TQuastroDialogo::BtDistribuirSairClick() {
  PnDistribuir->hide();
  PnGeral->show();
  MemoDigitacao->setFocus();
}

void TQuastroDialogo::BtMarcarOnLineClick() {
  const bool marca = BtMarcarOnLine->text() != DesmarcarTodos;
  BtMarcarOnLine->setText(marca ? DesmarcarTodos : MarcarTodos);
  marcaTodos(CbOnLine, marca);
  BtMarcarOffLine->setText(MarcarTodos);
}

void TQuastroDialogo::BtMarcarOffLineClick() {
  const bool marca = BtMarcarOffLine->text() != DesmarcarTodos;
  BtMarcarOffLine->setText(marca ? DesmarcarTodos : MarcarTodos);
  marcaTodos(CbOffLine, marca);
}

// Only visible windows count, so one that is closed but not yet freed is not handed out again.
TQuastroDialogo* ConversaAbertaQuastro(const QString& Parceiro) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* c = qobject_cast<TQuastroDialogo*>(w); c && c->isVisible() && MesmoParceiroQuastro(c->windowTitle(), Parceiro))
      return c;
  return nullptr;
}

TQuastroDialogo* AbreConversaQuastro(const QString& Parceiro) {
  TQuastroDialogo* c = ConversaAbertaQuastro(Parceiro);
  if (!c) {
    c = new TQuastroDialogo;
    c->setWindowTitle(Parceiro);
    c->Show();
  } else if (c->isMinimized()) {
    c->showNormal();
  }
  c->raise();
  c->activateWindow();
  c->MemoDigitacao->setFocus();
  return c;
}
