/*
 * Joins the dialog service to Qt from two sides. Once InstalaDialogosPadrao has registered
 * mostraPadrao as presenter, each request it receives becomes a blocking Qt dialog and its outcome
 * a RespostaDialogo. On a platform without a screen, both that presenter and ExigeRoteiroSemTela
 * raise an error that names the window instead of waiting for an answer. The functions in teste
 * only build closures: their arguments are captured by value, and the window is touched when the
 * script runs them. Text and key actions end in enviaTecla, which delivers them synchronously, so
 * handlers have run before the next key goes out.
 */
#include "platform/gui/KvDialogoGui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>
#include <memory>
#include <stdexcept>

#include "platform/KvAbort.h"
#include "platform/KvImpressoras.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvForm.h"

// The shortcut dispatch of the GUI library (what the keyboard's keys go through
// before they reach the focused control; the Qt test library uses it the same way).
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace kv {

QString FiltroQt(const QString& filtro) {
  if (!filtro.contains(QLatin1Char('|'))) return filtro;
  const QStringList partes = filtro.split(QLatin1Char('|'));
  QStringList saida;
  for (int i = 0; i + 1 < partes.size(); i += 2) {
    QString mascaras = partes[i + 1];
    mascaras.replace(QLatin1Char(';'), QLatin1Char(' '));
    // The two-argument arg() fills both places in one pass, so a "%2" inside a description is not
    // taken for a placeholder.
    saida << QStringLiteral("%1 (%2)").arg(partes[i], mascaras);
  }
  return saida.join(QStringLiteral(";;"));
}

namespace {
QWidget* janelaAtiva() { return QApplication::activeWindow(); }

QString nomeDialogo(TipoDialogo t) {
  switch (t) {
    case TipoDialogo::AbrirArquivo:
      return QStringLiteral("Abrir arquivo");
    case TipoDialogo::SalvarArquivo:
      return QStringLiteral("Salvar arquivo");
    case TipoDialogo::EscolherPasta:
      return QStringLiteral("Escolher pasta");
    case TipoDialogo::Imprimir:
      return QStringLiteral("Imprimir");
    case TipoDialogo::Entrada:
      return QStringLiteral("Entrada de dados");
  }
  return QString();
}

[[noreturn]] void falhaSemRoteiro(const QString& janela) {
  throw EKvErro(QStringLiteral("Janela modal aberta sem roteiro de teste numa plataforma sem tela: ") + janela);
}

// A cancelled dialog comes back with ok false. For files and folders an empty path is what tells
// the cancel.
RespostaDialogo mostraPadrao(const PedidoDialogo& p) {
  // A script answers the standard dialogs in place of this presenter, so here
  // nobody could answer on a platform without a screen.
  if (PlataformaSemTela()) falhaSemRoteiro(QStringLiteral("diálogo \"%1\" - %2").arg(nomeDialogo(p.tipo), p.titulo));
  RespostaDialogo r;
  QString inicio = p.pasta;
  // Folder "/tmp" and default "a.xml" start the dialog at "/tmp/a.xml"; with only one of them
  // given, that one is used alone.
  if (!p.padrao.isEmpty()) inicio = inicio.isEmpty() ? p.padrao : inicio + QLatin1Char('/') + p.padrao;
  switch (p.tipo) {
    case TipoDialogo::AbrirArquivo:
      r.valor = QFileDialog::getOpenFileName(janelaAtiva(), p.titulo, inicio, FiltroQt(p.filtro));
      r.ok = !r.valor.isEmpty();
      break;
    case TipoDialogo::SalvarArquivo:
      r.valor = QFileDialog::getSaveFileName(janelaAtiva(), p.titulo, inicio, FiltroQt(p.filtro));
      r.ok = !r.valor.isEmpty();
      break;
    case TipoDialogo::EscolherPasta:
      // The default is a folder here, used only when no folder was given; the two are not joined.
      r.valor = QFileDialog::getExistingDirectory(janelaAtiva(), p.titulo, p.pasta.isEmpty() ? p.padrao : p.pasta);
      r.ok = !r.valor.isEmpty();
      break;
    case TipoDialogo::Imprimir: {
      const std::unique_ptr<QInputDialog> d(DialogoImpressoras(janelaAtiva(), p.titulo, p.padrao));
      r.ok = d->exec() == QDialog::Accepted;
      if (r.ok) r.valor = d->textValue();
      break;
    }
    case TipoDialogo::Entrada: {
      // An empty text confirmed with OK is a valid answer, so the flag, not the text, tells it
      // from a cancel.
      bool ok = false;
      r.valor = QInputDialog::getText(janelaAtiva(), p.titulo, p.texto,
                                      p.senha ? QLineEdit::Password : QLineEdit::Normal, p.padrao, &ok);
      r.ok = ok;
      break;
    }
  }
  return r;
}

QWidget* comoWidget(QObject* janela) {
  auto* w = qobject_cast<QWidget*>(janela);
  if (!w) throw std::runtime_error("a janela modal não é uma tela");
  return w;
}

// The window itself takes the key when none of its controls has the focus.
QWidget* focado(QObject* janela) {
  QWidget* w = comoWidget(janela);
  QWidget* f = w->focusWidget();
  return f ? f : w;
}

QString semAtalho(QString s) {
  s.remove(QLatin1Char('&'));
  return s;
}

void enviaTecla(QWidget* alvo, int teclaQt, Qt::KeyboardModifiers m, const QString& texto) {
  // Handlers run inside the calls below and may destroy the control; the guarded pointer is tested
  // before each further event.
  QPointer<QWidget> p(alvo);
  // As a key from the keyboard: the shortcuts of the window (a button's Alt+letter,
  // an action's key) take it first, unless the focused control keeps it.
  if (qt_sendShortcutOverrideEvent(alvo, 0, teclaQt, m, texto, false, 1)) return;
  if (!p) return;
  QKeyEvent press(QEvent::KeyPress, teclaQt, m, texto);
  QCoreApplication::sendEvent(alvo, &press);
  if (!p) return;
  QKeyEvent release(QEvent::KeyRelease, teclaQt, m, texto);
  QCoreApplication::sendEvent(alvo, &release);
}
}  // namespace

// The list is filled before the current printer is set, because a list that is not editable can
// only select an entry it already has.
QInputDialog* DialogoImpressoras(QWidget* pai, const QString& titulo, const QString& atual) {
  auto* d = new QInputDialog(pai);
  d->setWindowTitle(titulo.isEmpty() ? QStringLiteral("Imprimir") : titulo);
  d->setLabelText(QStringLiteral("Impressora:"));
  d->setComboBoxItems(impressao::NomesImpressoras());
  d->setComboBoxEditable(false);
  d->setOkButtonText(QStringLiteral("Imprimir"));
  d->setCancelButtonText(QStringLiteral("Cancelar"));
  if (!atual.isEmpty()) d->setTextValue(atual);
  return d;
}

bool InstalaTraducoesQt() {
  auto* app = QCoreApplication::instance();
  if (!app) return false;
  const QString nome = QStringLiteral("TraducaoQt");
  // The named child of the application marks the translator as installed, so a repeated call
  // succeeds without adding a second one.
  if (app->findChild<QTranslator*>(nome, Qt::FindDirectChildrenOnly)) return true;
  auto* t = new QTranslator(app);
  t->setObjectName(nome);
  if (!t->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    // A translator left behind after a failed load would be found by the next call, which would
    // then report success.
    delete t;
    return false;
  }
  QCoreApplication::installTranslator(t);
  return true;
}

void InstalaDialogosPadrao() {
  IniciaGui();
  defineApresentadorDialogo(mostraPadrao);
}

bool PlataformaSemTela() {
  const QString p = QGuiApplication::platformName();
  return p == QLatin1String("offscreen") || p == QLatin1String("minimal");
}

void ExigeRoteiroSemTela(const QString& janela) {
  if (!temExecutorModal() && PlataformaSemTela()) falhaSemRoteiro(janela);
}

namespace teste {

Acao digita(const QString& texto) {
  return [texto](QObject* janela) {
    QWidget* w = comoWidget(janela);
    for (QChar c : texto) {
      // Each key goes to whatever has the focus now (a handler may move it).
      QWidget* alvo = w->focusWidget() ? w->focusWidget() : w;
      const ushort u = c.toUpper().unicode();
      // Qt's key codes for printable ASCII equal the upper-case character: "a" and "A" both send
      // 0x41, and only the text keeps the case. "ç" gives 0xC7, outside the range, so it goes with
      // key 0 and its text.
      const int teclaQt = (u >= 0x20 && u < 0x7F) ? u : 0;
      enviaTecla(alvo, teclaQt, Qt::NoModifier, QString(c));
    }
  };
}

Acao digitaNoTecladoNumerico(const QString& texto) {
  return [texto](QObject* janela) {
    QWidget* w = comoWidget(janela);
    for (QChar c : texto) {
      QWidget* alvo = w->focusWidget() ? w->focusWidget() : w;
      enviaTecla(alvo, c.unicode(), Qt::KeypadModifier, QString(c));
    }
  };
}

// Only the keys listed below carry text. Any other, such as a letter or F5, arrives with an empty
// text, so digita is the one to use for typing.
Acao tecla(int teclaQt, int modificadores) {
  return [teclaQt, modificadores](QObject* janela) {
    QString texto;
    if (teclaQt == Qt::Key_Return || teclaQt == Qt::Key_Enter) texto = QStringLiteral("\r");
    else if (teclaQt == Qt::Key_Escape) texto = QString(QChar(27));
    else if (teclaQt == Qt::Key_Backspace) texto = QString(QChar(8));
    else if (teclaQt == Qt::Key_Tab) texto = QStringLiteral("\t");
    enviaTecla(focado(janela), teclaQt, Qt::KeyboardModifiers(modificadores), texto);
  };
}

// Takes the first match among the window's descendants. "Sim" finds a button captioned "&Sim", and
// a hidden or disabled match is passed over, ending in the same error as a missing one.
Acao pressiona(const QString& nomeOuCaption) {
  return [nomeOuCaption](QObject* janela) {
    QWidget* w = comoWidget(janela);
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
      if (!b->isVisible() || !b->isEnabled()) continue;
      if (b->objectName() == nomeOuCaption || b->text() == nomeOuCaption ||
          semAtalho(b->text()) == semAtalho(nomeOuCaption)) {
        b->click();
        // Leaves at once: the click has already run its handlers, which may have changed or
        // destroyed the buttons being walked.
        return;
      }
    }
    throw std::runtime_error(QString(QStringLiteral("botão não encontrado: ") + nomeOuCaption).toStdString());
  };
}

Acao foca(const QString& nome) {
  return [nome](QObject* janela) {
    QWidget* alvo = comoWidget(janela)->findChild<QWidget*>(nome);
    if (!alvo) throw std::runtime_error(QString(QStringLiteral("controle não encontrado: ") + nome).toStdString());
    alvo->setFocus(Qt::OtherFocusReason);
  };
}

// On a form shown modally, a non-zero result only queues the check that closes it, so the window
// is still open when this action returns, and its OnCloseQuery or OnClose may still refuse.
Acao resultado(int modalResult) {
  return [modalResult](QObject* janela) {
    auto* f = dynamic_cast<TForm*>(janela);
    if (!f) throw std::runtime_error("a janela modal não é um formulário");
    f->SetModalResult(modalResult);
  };
}

Acao aguarda(int ms) {
  return [ms](QObject*) { Aguarda(ms); };
}

}  // namespace teste
}  // namespace kv
