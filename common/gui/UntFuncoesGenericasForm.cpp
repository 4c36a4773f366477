/*
 * Holds the helpers that the screens share: reading masked date fields, scaling a form to the
 * screen, opening help, loading background and button pictures, filling lists from a query, and
 * finding or closing open forms. Most stand alone and take the control they work on. The help
 * functions share state: AbreMenuAjuda stores the topic and file in focus, and the menu items read
 * them when clicked. Button pictures go through carregaBotao, which may fetch missing files first.
 * Steps that may fail without harm run inside ignorandoErros, which still lets Abort and the
 * program's end through.
 */
#include "common/gui/UntFuncoesGenericasForm.h"

#include "platform/KvTimer.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QWidget>

#include <QComboBox>
#include <QHeaderView>
#include <functional>

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <QUrl>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Atualizacao.h"
#include "common/core/UntFuncoesGenericas_Consultas.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/gui/KvFaceBotao.h"
#include "common/gui/KvTempoTela.h"
#include "common/gui/KvTransfer.h"
#include "common/gui/KvViewIm.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvDialogo.h"
#include "platform/KvProcessos.h"
#include "platform/KvSysUtils.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvGrade.h"
#include "platform/gui/KvImageGen.h"

namespace {
// Runs one step of a routine whose steps each ignore their own errors.
template <typename F>
void ignorandoErros(F&& f) {
  // The two named exceptions are control flow, not failures: swallowing them would let a routine
  // go on after an abort or while the program is ending. Anything else thrown by the step is
  // dropped and the next step runs.
  try {
    f();
  } catch (const EAbort&) {
    throw;
  } catch (const kv::EProgramaEncerrado&) {
    throw;
  } catch (...) {
  }
}

// Upper case of the letters a-z only, as the list searches compare.
QString maiusculoAscii(const QString& s) {
  // Accented letters stay as they are: "ação" becomes "AçãO", which does not match "AÇÃO". Both
  // sides of a comparison must go through here.
  QString r = s;
  for (QChar& c : r)
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
  return r;
}

void escalaWidget(QWidget* w, int m, int d) {
  // Position and size take the same factor m / d in whole numbers, rounded towards zero: a width
  // of 200 at 100 / 70 becomes 285. Multiplying before dividing keeps the fraction from being lost
  // early.
  const QRect g = w->geometry();
  w->setGeometry(g.x() * m / d, g.y() * m / d, g.width() * m / d, g.height() * m / d);
  // A widget without a font of its own inherits its parent's, which is scaled already. A font is
  // sized either in pixels or in points, and the unit not in use reads as -1, hence the two
  // branches.
  if (w->testAttribute(Qt::WA_SetFont)) {
    QFont f = w->font();
    if (f.pixelSize() > 0) f.setPixelSize(std::max(1, f.pixelSize() * m / d));
    else if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() * m / d);
    w->setFont(f);
  }
}

bool estadoMinimizado(TWindowState e) { return e == wsMinimized; }
}  // namespace

QString TextoDoCampo(const QLineEdit* Campo) {
  if (!Campo) return {};
  // The shown text keeps every place of the mask; its blank character (after the
  // mask's last ";", a space when none is named) stands for a place not typed.
  QString t = Campo->displayText();
  const QString mascara = Campo->inputMask();
  // With the mask "99/99/9999;_" a field showing "01/__/____" reads as "01/  /    ": the blanks
  // turn into spaces and the separators stay in place, so the positions still match the mask.
  const qsizetype fim = mascara.lastIndexOf(u';');
  if (!mascara.isEmpty() && fim >= 0 && fim + 1 < mascara.size()) t.replace(mascara.at(fim + 1), u' ');
  return t;
}

QDate DataDoCampo(const QLineEdit* Campo) { return Campo ? DataDigitadaDiaMesAno(TextoDoCampo(Campo)) : QDate(); }

// Gives one of three results: empty when nothing was typed, the date as dd/MM/yyyy when it is
// valid, or the raw text when it is not. Callers must therefore validate a text that is not empty,
// as LimiteDigitadoNoCampo does.
QString DataDigitadaNoCampo(const QLineEdit* Campo) {
  if (!Campo) return {};
  const QString t = TextoDoCampo(Campo);
  if (DataNaoDigitada(t)) return {};
  const QDate d = DataDigitadaDiaMesAno(t);
  // What is no date goes on as shown, its mask's blanks kept, to be refused.
  return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : Campo->displayText();
}

QString MomentoDigitadoNoCampo(const QLineEdit* Campo) {
  if (!Campo) return {};
  const QString t = TextoDoCampo(Campo);
  if (DataNaoDigitada(t)) return {};
  // DataHoraDigitada sets the flag when a time was typed along with the date. Without it the
  // result holds the date alone, so a caller can tell a bare day from midnight; seconds are
  // dropped in either case.
  bool hora = false;
  const QDateTime m = DataHoraDigitada(t, &hora);
  if (!m.isValid()) return Campo->displayText();
  return hora ? m.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : m.date().toString(QStringLiteral("dd/MM/yyyy"));
}

bool LimiteDigitadoNoCampo(QLineEdit* Campo, bool ComHora, const QString& Apelido, const QString& Rotulo,
                           QString& Lido) {
  // Lido is filled on every path. A field left blank is accepted and returns its text with the
  // blanks as spaces; a null field also ends there, with an empty text, so the setFocus further
  // down is reached with a real field.
  Lido = ComHora ? MomentoDigitadoNoCampo(Campo) : DataDigitadaNoCampo(Campo);
  if (Lido.isEmpty()) {
    Lido = TextoDoCampo(Campo);
    return true;
  }
  // The helpers above hand back an invalid entry unchanged, so parsing their result again is what
  // tells a good value from a refused one.
  if (ComHora ? DataHoraDigitada(Lido).isValid() : DataDigitadaDiaMesAno(Lido).isValid()) return true;
  MostraMensagem(TextoDataIncorreta(Apelido, Rotulo), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  Campo->setFocus();
  return false;
}

int DivisorResolucao(int Largura, int Altura) {
  struct Linha {
    int l, a, d;
  };
  static constexpr Linha tabela[] = {
      {1600, 900, 70}, {1440, 900, 70}, {1366, 768, 90}, {1360, 768, 85}, {1280, 800, 80},
      {1280, 768, 85}, {1280, 720, 90}, {1024, 768, 83}, {960, 600, 107}, {800, 600, 112},
  };
  // Exact sizes go before the ratio rule, which would answer differently: 1366 x 768 has a ratio
  // of about 1.78 and would get 70, but the table gives 90.
  for (const auto& t : tabela)
    if (t.l == Largura && t.a == Altura) return t.d;
  if (Largura == 640) return -1;
  if (Altura <= 0) return 0;
  const double razao = static_cast<double>(Largura) / Altura;
  // Sizes outside the table go by shape: 1920 x 1080 is about 1.78 and gets 70, while 1680 x 1050
  // is exactly 1.6, not above it, and is left unscaled.
  if (razao > 1.7) return 70;
  if (razao > 1.6) return 80;
  return 0;
}

void AjustaResolucao(QWidget* Formulario) { AjustaResolucao(Formulario, Screen->Width(), Screen->Height()); }

void AjustaResolucao(QWidget* Formulario, int LarguraTela, int AlturaTela) {
  // The separators are set for the whole program before the form is looked at, so a call with a
  // null form still switches numbers to the style 1.234,56.
  ignorandoErros([] {
    TFormatSettings& f = FormatSettings();
    f.ThousandSeparator = QLatin1Char('.');
    f.DecimalSeparator = QLatin1Char(',');
    f.DateSeparator = QLatin1Char('/');
  });
  if (!Formulario) return;
  // Scroll ranges and double buffering have nothing to do on these screens.
  ignorandoErros([&] {
    const int d = DivisorResolucao(LarguraTela, AlturaTela);
    if (d == -1) {
      QFont f = Formulario->font();
      f.setFamily(QStringLiteral("Sans Serif"));
      f.setPointSize(7);
      Formulario->setFont(f);
      return;
    }
    if (d <= 0) return;
    // The new size is computed from the present one, not from a stored design size, so a second
    // call on the same form would scale it again.
    Formulario->resize(Formulario->width() * 100 / d, Formulario->height() * 100 / d);
    if (Formulario->testAttribute(Qt::WA_SetFont)) {
      QFont f = Formulario->font();
      if (f.pixelSize() > 0) f.setPixelSize(std::max(1, f.pixelSize() * 100 / d));
      else if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() * 100 / d);
      Formulario->setFont(f);
    }
    // The search goes down through all levels. A child's geometry is relative to its parent, so
    // one scaling per widget keeps the layout in proportion; child windows are left out because
    // they have a place of their own on the screen.
    for (QWidget* w : Formulario->findChildren<QWidget*>())
      if (!w->isWindow()) escalaWidget(w, 100, d);
  });
}

void FocaCampo(QWidget* Campo, const QString& Abortar) {
  if (Campo) {
    const auto& s = kv::servicoControles();
    if (s.foca) s.foca(Campo);
  }
  // The abort does not depend on Campo: with "S" or "s" the caller is unwound even when there was
  // nothing to focus, so code after the call does not run.
  if (Abortar.toUpper() == QLatin1String("S")) Abort();
}

void ColoreCampo(const QString& Modo, QWidget* Campo, TColor CorEntrada, TColor CorSaida, TColor CorEntradaSoLeitura,
                 TColor CorSaidaSoLeitura) {
  if (!Campo) return;
  const bool soLeitura = kv::ControleSoLeitura(Campo);
  const bool grade = qobject_cast<QAbstractItemView*>(Campo) != nullptr;
  ignorandoErros([&] {
    // "1" paints the entry colours and any other mode the exit ones. A failure to paint is
    // ignored, so the text is still selected below; item views such as grids have their selection
    // left alone.
    if (Modo == QLatin1String("1")) kv::DefineCorControle(Campo, soLeitura ? CorEntradaSoLeitura : CorEntrada);
    else kv::DefineCorControle(Campo, soLeitura ? CorSaidaSoLeitura : CorSaida);
  });
  if (!grade) kv::SelecionaTexto(Campo);
}

void CentralizaPainel(QWidget* Painel, QWidget* Foco, int Largura, int Altura, bool Mostrar, const QString& Abortar) {
  Screen->SetCursor(crDefault);
  if (Painel) {
    Painel->setEnabled(true);
    // Largura and Altura are the area to centre in: a panel 400 wide in 1024 starts at 312. A
    // panel larger than the area gets a negative start and overhangs equally on both sides.
    Painel->move((Largura - Painel->width()) / 2, (Altura - Painel->height()) / 2);
    if (Mostrar) {
      ignorandoErros([&] {
        Painel->setVisible(true);
        Painel->setEnabled(true);
        Painel->raise();
      });
      // Focus comes after the panel is shown, since a hidden control cannot take the keyboard. "N"
      // keeps FocaCampo from aborting here; the abort asked for by the caller is left to the last
      // line.
      if (Foco) ignorandoErros([&] { FocaCampo(Foco, QStringLiteral("N")); });
    }
  }
  if (Abortar == QLatin1String("S")) Abort();
}

QString ArquivoAjuda(const QString& Topico) {
  QString nome = Topico;
  // Old help names are mapped to pages: "caixa.chm" and "caixa" both become "caixa.html", and a
  // name that already ends in .html is kept.
  if (nome.endsWith(QLatin1String(".chm"), Qt::CaseInsensitive)) nome.chop(4);
  if (!nome.endsWith(QLatin1String(".html"), Qt::CaseInsensitive)) nome += QStringLiteral(".html");
  return CaminhoPrograma(QStringLiteral("\\help\\") + nome);
}

namespace {
// A function set here takes the place of the desktop's opener in both AbreNoSistema and
// AbreEnderecoWeb; while it is empty the desktop is used. It is a static inside a function, so it
// exists before its first use.
std::function<bool(const QUrl&)>& abridorSistema() {
  static std::function<bool(const QUrl&)> a;
  return a;
}
}  // namespace

namespace kv::teste {
void defineAbridorSistema(std::function<bool(const QUrl&)> abridor) { abridorSistema() = std::move(abridor); }
}  // namespace kv::teste

bool AbreNoSistema(const QString& Arquivo, const QString& Ancora) {
  QUrl url = QUrl::fromLocalFile(Arquivo);
  // The anchor has to be set as the URL's fragment: a "#" inside the file path would be encoded as
  // part of the file's name.
  if (!Ancora.isEmpty()) url.setFragment(Ancora);
  if (abridorSistema()) return abridorSistema()(url);
  return QDesktopServices::openUrl(url);
}

bool AbreEnderecoWeb(const QString& Endereco) {
  const QUrl url(Endereco.trimmed(), QUrl::StrictMode);
  // Only complete http and https addresses go on. An address typed without its scheme, or one with
  // "file:", returns false and nothing is opened.
  if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) return false;
  if (abridorSistema()) return abridorSistema()(url);
  return QDesktopServices::openUrl(url);
}

void ChamaAjuda(const QString& Contexto, const QString& Arquivo) {
  // Without a file name the topic is looked up in the operational help.
  const QString pagina =
      ArquivoAjuda(Arquivo.trimmed().isEmpty() ? QStringLiteral("help_kelvor_operacional") : Arquivo.trimmed());
  const QFileInfo info(pagina);
  // A missing page is fetched only from an update server; without one (the
  // downloads off) the user is told it is not installed, by its name.
  const bool baixa = DownloadsLigados();
  if (!info.isFile() && baixa)
    BaixaArquivoFaltante(info.absolutePath() + u'/',
                         QStringLiteral("/public/versao") + ServidorAtualizacao().PastaModulo +
                             QStringLiteral("/help/") + info.fileName(),
                         info.fileName(), QStringLiteral("S"), QStringLiteral("N"), true);
  // The disk is asked again because the fetch may have failed; whether the page exists now is what
  // decides, whatever happened before.
  if (!QFileInfo(pagina).isFile()) {
    MostraMensagem(ApelidoLogado + (baixa ? QStringLiteral(", não foi possivel fazer download do arquivo ")
                                          : QStringLiteral(", a página de ajuda não está instalada: ")) +
                       info.fileName() + QStringLiteral(" (pasta ") + QDir::toNativeSeparators(info.absolutePath()) +
                       u')',
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  // A numbered topic is an anchor "topicoN"; a named one ("COMOUSAR") its own.
  bool numero = false;
  // "12" opens the page at "topico12", and "COMOUSAR" at the anchor of that name. "0", a negative
  // number or an empty text opens the page at its top.
  const qint64 topico = Contexto.trimmed().toLongLong(&numero);
  if (!numero && !Contexto.trimmed().isEmpty()) AbreNoSistema(pagina, Contexto.trimmed());
  else AbreNoSistema(pagina, topico > 0 ? QStringLiteral("topico%1").arg(topico) : QString());
}

namespace {
// The single record of the help in focus: Tag is the topic and Hint the file. It starts with topic
// 0 and no file, which opens the default help page at its top.
TItemMenu& ajudaEmFoco() {
  static TItemMenu foco{QStringLiteral("Ajuda específica em foco"), QString(), 0, true};
  return foco;
}
}  // namespace

const TItemMenu& AjudaEmFoco() { return ajudaEmFoco(); }

void DefineAjudaEmFoco(TItemMenu Foco) { ajudaEmFoco() = std::move(Foco); }

void DefineArquivoAjudaEmFoco(const QString& Arquivo) { ajudaEmFoco().Hint = Arquivo; }

void DefineTopicoAjudaEmFoco(int Topico) { ajudaEmFoco().Tag = Topico; }

QMenu* CursoMenu() {
  // The menu is built on first use and kept. The guarded pointer turns null if the menu is deleted
  // elsewhere, and the next call then builds a new one.
  static QPointer<QMenu> menu;
  if (!menu) {
    menu = new QMenu;
    menu->setObjectName(QStringLiteral("CursoMenu"));
    struct Item {
      const TItemMenu& (*Valores)();
      const char* Nome;
      void (*Clique)();
    };
    for (const Item& i :
         {Item{AjudaEmFoco, "HelpFoco", HelpFocoClick},
          Item{[]() -> const TItemMenu& { return Variaveis->Cursoaudiovisual1; }, "Cursoaudiovisual1",
               Cursoaudiovisual1Click},
          Item{[]() -> const TItemMenu& { return Variaveis->HelpTotal; }, "HelpTotal", HelpTotalClick}}) {
      // The captions are read once, when the menu is built; a caption changed later does not reach
      // a menu that exists. The visibility of the course item is refreshed on each call instead.
      QAction* a = menu->addAction(i.Valores().Caption);
      a->setObjectName(QLatin1String(i.Nome));
      QObject::connect(a, &QAction::triggered, menu, kv::protegido([c = i.Clique](bool) { c(); }));
    }
  }
  // The course item shows while the global state says so.
  for (QAction* a : menu->actions())
    if (a->objectName() == QLatin1String("Cursoaudiovisual1")) a->setVisible(Variaveis->Cursoaudiovisual1.Visible);
  return menu;
}

namespace {

// Opens the help topic of the control the right button presses.
class FiltroAjudaDoControle : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject* Controle, QEvent* e) override {
    // The context menu event is swallowed so that the widget's own menu does not open over the
    // help. Other events go on untouched, except the right button's press handled below.
    if (e->type() == QEvent::ContextMenu) return true;
    if (e->type() != QEvent::MouseButtonPress || static_cast<QMouseEvent*>(e)->button() != Qt::RightButton)
      return false;
    // The control's name is used as a named anchor in the default help page, since no file is
    // passed.
    const QString topico = Controle->objectName();
    kv::guarded([&topico] { ChamaAjuda(topico, QString()); });
    return true;
  }
};

}  // namespace

void AjudaNoBotaoDireito(QWidget* Janela) {
  // The filter belongs to the window and is deleted with it. It covers the named widgets that
  // exist now, so the call must come after the controls are created; names starting with "qt_" are
  // Qt's own inner parts.
  auto* filtro = new FiltroAjudaDoControle(Janela);
  for (QWidget* w : Janela->findChildren<QWidget*>())
    if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))) w->installEventFilter(filtro);
}

void HelpFocoClick() {
  const TItemMenu& foco = AjudaEmFoco();
  // A control without a positive topic opens the page at its top.
  ChamaAjuda(foco.Tag < 1 ? QStringLiteral("0") : QString::number(foco.Tag), foco.Hint);
}

void HelpTotalClick() {
  if (!Variaveis->HelpTotal.Hint.isEmpty()) ChamaAjuda(QStringLiteral("0"), Variaveis->HelpTotal.Hint);
}

void Cursoaudiovisual1Click() { AbreCursoAudioVisual(Variaveis->Cursoaudiovisual1.Hint); }

void AjudaNoCliqueDireito(const QList<QWidget*>& Controles) {
  // Marks a widget that opens a help topic on the right button.
  static const char* const comAjuda = "_kvAjudaCliqueDireito";
  for (QWidget* w : Controles) {
    // A control made of parts takes its clicks in them (a preview's viewport and
    // the page shown there, a memo's viewport, an editable list's edit): the parts
    // without a name of their own open the control's help too; a named child is a
    // control of its own.
    const auto semNome = [](const QWidget* c) {
      return c->objectName().isEmpty() || c->objectName().startsWith(QLatin1String("qt_"));
    };
    QList<QWidget*> alvos{w};
    for (QWidget* c : w->findChildren<QWidget*>()) {
      bool parte = true;
      // The climb from the child to w stops at the first named widget. A page inside an unnamed
      // viewport therefore counts as a part of the control, while a named button, and whatever
      // lies inside it, does not.
      for (const QWidget* p = c; p && p != w && parte; p = p->parentWidget()) parte = semNome(p);
      if (parte) alvos << c;
    }
    for (QWidget* t : alvos) {
      t->setProperty(comAjuda, true);
      // The right button means help here: an edit's own menu does not come over it.
      t->setContextMenuPolicy(Qt::PreventContextMenu);
      kv::TEventosControle* e = kv::Eventos(t);
      // The handler that was set before is kept and still gets the other buttons; a right press
      // does not reach it. w gives the help page its name, while t is the widget that x and y
      // refer to.
      e->OnMouseDown = [w, t, antes = e->OnMouseDown](QObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        if (b != mbRight) {
          if (antes) antes(s, b, sh, x, y);
          return;
        }
        // The press climbs from the widget under the pointer to its parents: the
        // help opens once, for the first of them that has help on this button.
        for (const QWidget* c = t->childAt(x, y); c && c != t; c = c->parentWidget())
          if (c->property(comAjuda).toBool()) return;
        // Here the control's name is the page itself, opened at its top, and not an anchor as in
        // AjudaNoBotaoDireito.
        ChamaAjuda(QStringLiteral("0"), w->objectName());
      };
    }
  }
}

void AbreMenuAjuda(QWidget* Remetente, QWidget* Formulario, TMouseButton Botao, const QString& Topico) {
  if (Botao != mbRight) return;
  if (Formulario) Formulario->setProperty("HelpFile", ArquivoAjuda(Topico));
  if (Remetente) {
    // The control's Tag and tooltip are stored before the menu opens, because the menu items carry
    // no data of their own and read the shared state when clicked. Without a sender the previous
    // focus stays.
    DefineTopicoAjudaEmFoco(kv::Tag(Remetente));
    DefineArquivoAjudaEmFoco(Remetente->toolTip());
  }
  Variaveis->HelpTotal.Hint = Topico;
  CursoMenu()->popup(QCursor::pos());
}

void InstalaMenuAjuda() {
  kv::DefineGanchoAjuda([](QWidget* Controle, int, int) {
    QWidget* form = Controle ? Controle->window() : nullptr;
    const QString arquivo = form ? form->property(PropriedadeArquivoAjuda).toString() : QString();
    if (arquivo.isEmpty()) {
      AbreMenuAjuda(Controle, form, mbRight, form ? form->objectName() : QString());
      return;
    }
    // The screen's help file: the control's topic is its Tag in that file.
    AbreMenuAjuda(Controle, form, mbRight, arquivo);
    // This must follow AbreMenuAjuda, which has just put the tooltip in the same field. The popup
    // returns at once, so the file is in place before the user can pick an item; ArquivoAjuda
    // later turns ".chm" into ".html".
    DefineArquivoAjudaEmFoco(arquivo + QStringLiteral(".chm"));
  });
}

QString ArquivoFundo(int Numero) {
  // The number is padded to three digits: 7 gives "\bmp\g007.jpg".
  return CaminhoPrograma(QStringLiteral("\\bmp\\g") + QStringLiteral("%1").arg(Numero, 3, 10, QLatin1Char('0')) +
                         QStringLiteral(".jpg"));
}

namespace {

int numeroDeFundo() {
  // The draw gives 0 to 39 and 0 is turned into 1, so the result fits the 39 numbered pictures;
  // picture 1 comes up twice as often as any other.
  const int n = QRandomGenerator::global()->bounded(40);
  return n == 0 ? 1 : n;
}

void mostraFundo(QLabel* Imagem, const QString& arquivo) {
  // The till shows a background after every item: each picture is decoded once.
  QPixmap p;
  // The cache is keyed by the path, so a file replaced on disk shows up only after its entry has
  // left the cache. A picture that cannot be loaded leaves the label as it was.
  if (!QPixmapCache::find(arquivo, &p) && p.load(arquivo)) QPixmapCache::insert(arquivo, p);
  if (!p.isNull()) Imagem->setPixmap(p);
}

}  // namespace

void FundoAleatorio(QLabel* Imagem) {
  if (!Imagem) return;
  const QString arquivo = ArquivoFundo(numeroDeFundo());
  if (QFile::exists(arquivo)) mostraFundo(Imagem, arquivo);
}

QStringList ArquivosDeFundo() {
  QStringList r;
  for (int n = 1; n <= 39; ++n) {
    const QString arquivo = ArquivoFundo(n);
    // A missing picture keeps its place as an empty entry, so that entry n - 1 still belongs to
    // number n; FundoAleatorio relies on that.
    r << (QFile::exists(arquivo) ? arquivo : QString());
  }
  return r;
}

void FundoAleatorio(QLabel* Imagem, const QStringList& Arquivos) {
  if (!Imagem) return;
  const int n = numeroDeFundo();
  // A number beyond the list, or one whose file was missing, leaves the present background in
  // place.
  if (n <= Arquivos.size() && !Arquivos[n - 1].isEmpty()) mostraFundo(Imagem, Arquivos[n - 1]);
}

// ---- Picture buttons

int LarguraBtBase32 = 32;

namespace {
bool existe(const QString& arquivo) { return QFileInfo(CaminhoSistema(arquivo)).isFile(); }

// The first of the base's pictures with these endings that exists; empty when none.
QString primeiraExistente(const QString& base, const QStringList& finais) {
  for (const QString& f : finais)
    if (existe(base + f)) return CaminhoSistema(base + f);
  return QString();
}

// The folder up to and including the group folder, the group and the button's
// name of a base path ("...\btn\caixa\sair").
void separaBase(const QString& base, QString& pasta, QString& grupo, QString& nome) {
  // For "...\btn\caixa\sair" pasta is ".../btn/caixa/", grupo is "caixa" and nome is "sair". A
  // base without any separator gives empty pasta and grupo, with the whole text in nome.
  QString b = base;
  b.replace(u'\\', u'/');
  const int i = b.lastIndexOf(u'/');
  pasta = b.left(i + 1);
  nome = b.mid(i + 1);
  const QString semBarra = pasta.left(std::max(0, int(pasta.size()) - 1));
  grupo = semBarra.mid(semBarra.lastIndexOf(u'/') + 1);
}

QPixmap lePicture(const QString& arquivo) { return QPixmap(arquivo); }

void mostraBotao(TImageGen* botao, QWidget* companheiro) {
  botao->setVisible(true);
  botao->setAttribute(Qt::WA_AlwaysShowToolTips);
  if (companheiro) companheiro->setVisible(true);
}

// The loaders of both families: the picture endings they read, the endings whose
// absence starts a fetch, and the fetch.
void carregaBotao(TImageGen* Botao, const QString& Base, QWidget* Companheiro, bool Baixar, const QString& Tamanho,
                  const QStringList& finais, const QStringList& faltas,
                  void (*baixa)(const QString&, const QString&, const QString&)) {
  if (!Botao) return;
  const QString base = Base.toLower();
  auto finaisDe = [](const QStringList& l, const QString& n) {
    QStringList r;
    for (const QString& f : l) r << n + f;
    return r;
  };
  // Normal and second state are files ending in 1 and 2. If either is missing the fetch is called
  // once, and it asks for both.
  if (Baixar && (primeiraExistente(base, finaisDe(faltas, QStringLiteral("1"))).isEmpty() ||
                 primeiraExistente(base, finaisDe(faltas, QStringLiteral("2"))).isEmpty())) {
    QString pasta, grupo, nome;
    separaBase(base, pasta, grupo, nome);
    baixa(pasta, nome, grupo);
  }
  QString pasta, grupo, nome;
  separaBase(base, pasta, grupo, nome);
  auto indefinido = [&](bool grande, const QString& n) {
    const QString b = pasta + (grande ? QStringLiteral("indefinido64") : QStringLiteral("indefinido32")) + n;
    return primeiraExistente(b, {QStringLiteral(".jpg"), QStringLiteral(".bmp")});
  };
  auto carrega = [&](const QString& arquivo, QPixmap& destino) {
    // For a .png destino is not used: CarregaPng picks Picture1 or Picture2 itself from the file's
    // ending, so the names must keep their 1 or 2.
    if (arquivo.endsWith(QLatin1String(".png"))) CarregaPng(Botao, arquivo);
    else destino = lePicture(arquivo);
  };

  // A picture the theme lacks gets the blank "indefinido" one, marked as such:
  // the screen puts its caption plate in its place (FaceLegendaBotao), and a
  // button that has a caption of its own keeps showing it.
  const bool temLegenda = !Botao->text().isEmpty();
  const QString primeira = primeiraExistente(base, finaisDe(finais, QStringLiteral("1")));
  if (primeira.isEmpty()) {
    if (!Baixar) {
      Botao->setVisible(false);
      if (Companheiro) Companheiro->setVisible(false);
    } else {
      // The large blank picture is taken when the button is wider than the limit or when Tamanho
      // is "64"; a 32 wide button without that size gets the small one.
      const bool grande = !(LarguraBtBase32 >= Botao->width() && Tamanho != QLatin1String("64"));
      const QString f = indefinido(grande, QStringLiteral("1"));
      if (!f.isEmpty() && !temLegenda) Botao->Picture1 = lePicture(f);
      MarcaFiguraProvisoria(Botao, true);
      mostraBotao(Botao, Companheiro);
    }
  } else {
    carrega(primeira, Botao->Picture1);
    MarcaFiguraProvisoria(Botao, false);
    mostraBotao(Botao, Companheiro);
  }

  const QString segunda = primeiraExistente(base, finaisDe(finais, QStringLiteral("2")));
  if (segunda.isEmpty()) {
    // When fetching is off a button needs both pictures, so a missing second one hides the button
    // that was shown a moment ago.
    if (!Baixar) {
      Botao->setVisible(false);
    } else {
      const QString f = indefinido(Botao->width() > LarguraBtBase32, QStringLiteral("2"));
      if (!f.isEmpty() && !temLegenda) Botao->Picture2 = lePicture(f);
    }
  } else {
    carrega(segunda, Botao->Picture2);
  }
  Botao->Atualiza();
}

void baixaPares(const QString& Pasta, const QString& Nome, const QString& Grupo, const QString& extensao) {
  // Without an update server there is nothing to fetch: the internet is not tested.
  if (!DownloadsLigados() || !TentaConexaoInternet(SessaoDoPrograma().Apelido(), false)) return;
  const QString pasta = Pasta.toLower(), nome = Nome.toLower(), grupo = Grupo.toLower();
  for (const QString& n : {QStringLiteral("1"), QStringLiteral("2")}) {
    // Name "sair" with ".bmp" asks for "sair1.bmp" and "sair2.bmp", both stored in the button's
    // own folder.
    const QString arquivo = nome + n + extensao;
    BaixaArquivoFaltante(pasta, QStringLiteral("/public/btn/") + grupo + u'/' + arquivo, arquivo, QStringLiteral("S"),
                         QStringLiteral("N"), true);
  }
}
}  // namespace

void BaixaImagemBotao(const QString& Pasta, const QString& Nome, const QString& Grupo) {
  baixaPares(Pasta, Nome, Grupo, QStringLiteral(".bmp"));
}

void BaixaImagemBotaoPng(const QString& Pasta, const QString& Nome, const QString& Grupo) {
  baixaPares(Pasta, Nome, Grupo, QStringLiteral(".png"));
}

void CarregaImagemBotao(TImageGen* Botao, const QString& Base, QWidget* Companheiro, bool Baixar,
                        const QString& Tamanho) {
  // The order is the preference: where the same picture exists in more than one format, .bmp wins
  // over .jpg and .jpg over .png. A fetch brings the .bmp pair.
  const QStringList finais{QStringLiteral(".bmp"), QStringLiteral(".jpg"), QStringLiteral(".png")};
  carregaBotao(Botao, Base, Companheiro, Baixar, Tamanho, finais, finais, &BaixaImagemBotao);
}

void CarregaImagemBotaoJpg(TImageGen* Botao, const QString& Base, QWidget* Companheiro, bool Baixar,
                           const QString& Tamanho) {
  carregaBotao(Botao, Base, Companheiro, Baixar, Tamanho, {QStringLiteral(".png")}, {QStringLiteral(".jpg")},
               &BaixaImagemBotaoPng);
}

void CarregaPng(QWidget* Botao, const QString& Arquivo) {
  if (!Botao) return;
  const QPixmap p(CaminhoSistema(Arquivo));
  if (auto* b = qobject_cast<TImageGen*>(Botao)) {
    // A name ending in "1.png" fills the normal picture and any other name the second one. A label
    // has a single picture and takes the file whatever its ending; other kinds of widget are left
    // unchanged.
    if (Arquivo.endsWith(QLatin1String("1.png"), Qt::CaseInsensitive)) b->Picture1 = p;
    else b->Picture2 = p;
    b->setVisible(true);
    b->setAttribute(Qt::WA_AlwaysShowToolTips);
    b->Atualiza();
  } else if (auto* l = qobject_cast<QLabel*>(Botao)) {
    l->setPixmap(p);
  }
}

void ConverteBmpJpg(const QString& Arquivo) {
  const QString origem = CaminhoSistema(Arquivo);
  QImage imagem(origem);
  if (imagem.isNull()) return;
  const QFileInfo f(origem);
  // The copy is written next to the source, which stays. Only the last extension is replaced, so
  // "foto.loja.bmp" gives "foto.loja.JPG".
  imagem.save(f.absolutePath() + u'/' + f.completeBaseName() + QStringLiteral(".JPG"), "JPG", 100);
}

// ---- Small openers and sounds

void VisualizaImagem(const QString& Modo, const QString& Endereco) {
  auto* v = new TKvView(nullptr);
  v->Executar(Modo, Endereco);
  // The viewer is created without an owner, so one that did not stay on the screen has to be
  // released here.
  if (!v->isVisible()) v->Release();
}

void TocaSom(const QString& Arquivo) {
  const QString arquivo = CaminhoSistema(Arquivo);
  if (!QFileInfo(arquivo).isFile()) return;
  // The first player found on the machine is used. Without any of them, or without the file, the
  // call ends silently.
  for (const char* p : {"paplay", "aplay", "pw-play"}) {
    const QString tocador = QStandardPaths::findExecutable(QString::fromLatin1(p));
    if (!tocador.isEmpty()) {
      kv::IniciaProcesso(tocador, {arquivo});
      return;
    }
  }
}

QString TextoMaiusculas(bool CapsLock) {
  return CapsLock ? QStringLiteral("MAIÚSCULAS") : QStringLiteral("minúsculas");
}

QString TextoTravaNumerica(bool NumLock) { return NumLock ? QStringLiteral("NUM") : QString(); }

namespace {
// Whether a keyboard's lock light is on (the kernel's LED of that lock).
bool luzTeclado(const QString& sufixo) {
  const QDir leds(QStringLiteral("/sys/class/leds"));
  // The system lists one entry per keyboard light, as in "input3::capslock". One lit keyboard is
  // enough for true; where no such entry exists the answer is false.
  for (const QString& n : leds.entryList({QStringLiteral("*::") + sufixo}, QDir::Dirs | QDir::System)) {
    QFile f(leds.absoluteFilePath(n) + QStringLiteral("/brightness"));
    if (f.open(QIODevice::ReadOnly) && f.readAll().trimmed().toInt() > 0) return true;
  }
  return false;
}
}  // namespace

void MostraEstadoTeclado(QLabel* PainelMaiusculas, QLabel* PainelNumerico) {
  ignorandoErros([&] {
    if (PainelMaiusculas) PainelMaiusculas->setText(TextoMaiusculas(luzTeclado(QStringLiteral("capslock"))));
    if (PainelNumerico) PainelNumerico->setText(TextoTravaNumerica(luzTeclado(QStringLiteral("numlock"))));
  });
}

bool ExisteItemMarcado(const QListWidget* Lista) {
  if (!Lista) return false;
  for (int i = 0; i < Lista->count(); ++i)
    if (Lista->item(i)->checkState() == Qt::Checked) return true;
  return false;
}

int ProcuraItemLista(const QListWidget* Lista, const QString& Texto) {
  if (!Lista) return -1;
  // The match is on a part of the text, and the first hit wins. An empty search text is contained
  // in any item, so it returns 0 on a list that is not empty.
  const QString t = maiusculoAscii(Texto);
  for (int i = 0; i < Lista->count(); ++i)
    if (maiusculoAscii(Lista->item(i)->text()).contains(t)) return i;
  return -1;
}

int ProcuraLinhaMemo(const QPlainTextEdit* Memo, const QString& Texto) {
  if (!Memo) return -1;
  const QString t = maiusculoAscii(Texto);
  // Lines are counted from 0 as paragraphs of the document; a long line wrapped on the screen
  // counts once.
  int i = 0;
  for (QTextBlock b = Memo->document()->begin(); b.isValid(); b = b.next(), ++i)
    if (maiusculoAscii(b.text()).contains(t)) return i;
  return -1;
}

bool ExisteItemLista(const QListWidget* Lista, const QString& Texto) {
  if (!Lista) return false;
  // Unlike ProcuraItemLista this compares whole texts, with both sides put through the same
  // clean-up first, so differences that the clean-up removes do not count.
  const QString t = TiraEspacos(MaiusculoSemAspas(Texto));
  for (int i = 0; i < Lista->count(); ++i)
    if (TiraEspacos(MaiusculoSemAspas(Lista->item(i)->text())) == t) return true;
  return false;
}

namespace {
// Opens the statement on a query of its own and hands each row's first column
// over (with the row number); false when it did not open. The query is freed.
bool paraCadaValor(TZConnection* Conexao, const QString& sql, const std::function<void(const QString&, int)>& fn) {
  auto* q = new TZQuery(Conexao);
  bool abriu = false;
  try {
    abriu = AbreConsulta(q, Conexao, sql);
    for (int n = 0; abriu && !q->Eof(); ++n) {
      fn(q->Fields(0)->AsString(), n);
      q->Next();
    }
  } catch (...) {
    // The callback or the database may throw, and the query has no owner to free it; it is
    // released here and the error goes on to the caller. A query that opens without rows returns
    // true.
    LiberaConsultas(q);
    throw;
  }
  LiberaConsultas(q);
  return abriu;
}
}  // namespace

void PreencheComboSql(QComboBox* Combo, TZConnection* Conexao, const QString& Tabela, const QString& Campo,
                      const QString& Condicao, const QString& Ordem, bool ItemEmBranco, bool Limpar) {
  if (!Combo || !Conexao) return;
  const QString t = Tabela.toLower();
  QString sql = QStringLiteral("select ") + Campo + QStringLiteral(" from ") + t;
  // Condicao may come with or without its own "where": "where ativo = 1" and "ativo = 1" lead to
  // the same statement.
  if (Condicao.contains(QLatin1String("where"))) sql += QLatin1Char(' ') + Condicao;
  else if (!Condicao.isEmpty()) sql += QStringLiteral(" where ") + Condicao;
  sql += QStringLiteral(" order by ") + Campo + QLatin1Char(' ') + Ordem;
  if (!Conexao->Connected()) Conexao->Connect();
  // The values are collected first: a statement that does not open leaves the
  // combo box as it was.
  QStringList valores;
  if (!paraCadaValor(Conexao, sql.toLower(), [&](const QString& v, int) { valores << v; })) return;
  if (Limpar) Combo->clear();
  if (ItemEmBranco) Combo->addItem(QStringLiteral(" "));
  for (int i = 0; i < valores.size(); ++i) {
    const QString& v = valores[i];
    // The rows come sorted by the same column, so comparing with the previous value drops most
    // repeats cheaply. findText then catches values that were in the combo box before, as happens
    // when Limpar is false.
    if ((i == 0 || v != valores[i - 1]) && Combo->findText(v, Qt::MatchExactly) < 0) Combo->addItem(v);
  }
}

void PreencheListaSql(QComboBox* Combo, TZConnection* Conexao, const QString& Tabela, const QString& Campo,
                      const QString& Condicao, bool Limpar) {
  if (!Combo || !Conexao) return;
  // This text in Condicao is a switch and not a condition: the rows are not filtered, and each
  // value passes through PrimeiraMaiuscula before it is added.
  const bool capitaliza = Condicao == QLatin1String("Primeira Maiuscula");
  QString sql = QStringLiteral("select distinct ") + Campo + QStringLiteral(" from ") + Tabela.toLower();
  if (!Condicao.isEmpty() && !capitaliza) sql += QStringLiteral(" where ") + Condicao;
  sql += QStringLiteral(" order by ") + Campo;
  if (Limpar) Combo->clear();
  paraCadaValor(Conexao, sql.toLower(),
                [&](const QString& v, int) { Combo->addItem(capitaliza ? PrimeiraMaiuscula(v) : v); });
}

void PreencheListaDistintos(QListWidget* Lista, TZConnection* Conexao, const QString& Tabela, const QString& Campo,
                            const QString& Condicao, bool Marcado) {
  if (!Lista) return;
  // With ChaveHalvani filled and KvDb present, the Rede connection replaces the one passed in,
  // even a null one; that is why the null test comes after it.
  if (!ChaveHalvani.isEmpty() && KvDb) Conexao = &KvDb->Rede;
  if (!Conexao) return;
  QString sql = QStringLiteral("select distinct ") + Campo + QStringLiteral(" from ") + Tabela.toLower();
  if (!Condicao.isEmpty()) sql += QStringLiteral("  where ") + Condicao;
  paraCadaValor(Conexao, sql, [&](const QString& v, int n) {
    if (Lista->findItems(v, Qt::MatchExactly).isEmpty()) {
      auto* item = new QListWidgetItem(v, Lista);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Unchecked);
    }
    // The item is found by its row number. Starting from an empty list, distinct rows and items
    // run in step, so item n is the one added for row n.
    if (QListWidgetItem* item = Lista->item(n)) item->setCheckState(Marcado ? Qt::Checked : Qt::Unchecked);
  });
}

int IndiceColunaGrade(const TDBGrid* Grade, const QString& Campo) {
  const QString campo = maiusculoAscii(Campo);
  const int n = Grade ? Grade->Columns().Count() : 0;
  for (int i = 0; i < n; ++i)
    if (maiusculoAscii(Grade->Columns()[i]->FieldName()) == campo) return i;
  // A missing column, or a null grid, throws instead of returning -1, so callers can use the
  // result as an index without testing it.
  throw EKvErro(QStringLiteral("Índice de coluna fora dos limites (-1): ") + Campo);
}

void FormataTituloGrade(TDBGrid* Grade, TColor CorFundo, TColor CorFonte, int ColunaDestaque) {
  if (!Grade) return;
  TDBGridColumns& colunas = Grade->Columns();
  for (int i = 0; i < colunas.Count(); ++i) {
    TColumn* c = colunas[i];
    if (!c->Visible()) continue;
    c->Title.Alignment = taCenter;
    c->Title.Color = CorFundo;
    c->Title.Font.Color = CorFonte;
  }
  // The highlight is applied after the loop so that it replaces the common colours. An index
  // outside the columns, such as -1, means no highlight.
  if (ColunaDestaque >= 0 && ColunaDestaque < colunas.Count()) {
    colunas[ColunaDestaque]->Title.Color = clGreen;
    colunas[ColunaDestaque]->Title.Font.Color = clWhite;
  }
  Grade->horizontalHeader()->viewport()->update();
}

bool FormularioAberto(const TForm* Formulario, TWindowState EstadoJanela, bool Trazer) {
  if (!Formulario) return false;
  // The pointer passed in is compared with the open forms and not followed until it is found
  // there, so a caller may ask about a form that has been deleted meanwhile.
  TForm* achado = nullptr;
  for (TForm* f : Screen->ListaForms())
    if (f == Formulario) achado = f;
  if (!achado) return false;
  if (Trazer) {
    ignorandoErros([] {
      if (QWidget* w = QApplication::activeWindow()) w->activateWindow();
    });
    ignorandoErros([&] { achado->SetWindowState(EstadoJanela); });
    ignorandoErros([&] { achado->BringToFront(); });
    // The form takes the keyboard back where it had it (the till's code field),
    // not on itself, where no key does anything.
    ignorandoErros([&] {
      if (QWidget* controle = achado->focusWidget(); controle && controle != achado) controle->setFocus();
      else achado->setFocus();
    });
    ignorandoErros([&] {
      // A form without a border that is sent to minimised is hidden instead; in the other cases
      // this line also shows a form that was hidden.
      const bool invisivel = estadoMinimizado(EstadoJanela) && achado->BorderStyle() == bsNone;
      achado->SetVisible(!invisivel);
    });
  }
  return true;
}

namespace {

void mostraFormularioAberto(TForm* f, TWindowState EstadoJanela) {
  ignorandoErros([&] {
    f->SetVisible(true);
    f->SetWindowState(EstadoJanela);
    f->BringToFront();
    // A form being minimised is not given the keyboard.
    if (!estadoMinimizado(EstadoJanela)) f->activateWindow();
  });
}

JanelasDoPrograma& janelasDoPrograma() {
  static JanelasDoPrograma janelas;
  return janelas;
}

}  // namespace

bool FormularioAbertoNome(const QString& Nome, TWindowState EstadoJanela, bool Mostrar) {
  const QString nome = MinusculoSemAspas(Nome);
  for (TForm* f : Screen->ListaForms()) {
    // Names are compared after the same clean-up, and the search ends at the first match. With
    // Mostrar false the call is a plain question that changes nothing.
    if (MinusculoSemAspas(f->Name()) != nome) continue;
    if (Mostrar) mostraFormularioAberto(f, EstadoJanela);
    return true;
  }
  return false;
}

void DefineJanelasDoPrograma(JanelasDoPrograma Janelas) { janelasDoPrograma() = std::move(Janelas); }

TForm* JanelaDoProgramaAberta(JanelaDoPrograma Qual) {
  const JanelasDoPrograma& j = janelasDoPrograma();
  const auto& achador = Qual == JanelaDoPrograma::Principal ? j.Principal : j.Assistente;
  // Until DefineJanelasDoPrograma has handed over the finder functions there is nothing to call,
  // and the window counts as not open.
  return achador ? achador() : nullptr;
}

bool MostraJanelaDoPrograma(JanelaDoPrograma Qual, TWindowState EstadoJanela) {
  TForm* f = JanelaDoProgramaAberta(Qual);
  if (f) mostraFormularioAberto(f, EstadoJanela);
  return f != nullptr;
}

TForm* JanelaAssistenteEmUso() {
  TForm* f = JanelaDoProgramaAberta(JanelaDoPrograma::Assistente);
  // An assistant window that exists but is hidden does not count as in use.
  return f && f->isVisible() ? f : nullptr;
}

bool FormularioAbertoTitulo(const QString& Titulo, TWindowState EstadoJanela, bool Fechar, const QString& Exato) {
  bool achou = false;
  const QString titulo = MinusculoSemAspas(Titulo);
  for (TForm* f : Screen->ListaForms()) {
    ignorandoErros([&] {
      const QString caption = f->Caption();
      // Forms without a caption are passed over, so an empty title cannot match them; the return
      // leaves the step and the loop goes on with the next form.
      if (caption.trimmed().isEmpty()) return;
      // With "S" the whole caption must agree after the clean-up. Otherwise a part is enough, case
      // included: "Caixa" finds "Frente de Caixa" but "caixa" does not. All matching forms are
      // handled, not just the first.
      const bool casa = Exato == QLatin1String("S") ? MinusculoSemAspas(caption) == titulo : caption.contains(Titulo);
      if (!casa) return;
      achou = true;
      if (Fechar) {
        f->Close();
      } else {
        f->activateWindow();
        f->SetWindowState(EstadoJanela);
      }
    });
  }
  return achou;
}

bool JanelaAberta(const QString& Titulo) {
  for (TForm* f : Screen->ListaForms())
    if (f->Caption() == Titulo) return true;
  return false;
}

void FechaFormularios(const std::type_info& Classe, bool Liberar) {
  for (TForm* f : Screen->ListaForms()) {
    // The exact class is compared, so a form of a class derived from Classe stays open.
    if (typeid(*f) != Classe) continue;
    ignorandoErros([&] {
      f->Close();
      // Closing may already have released the form; the test keeps it from being released twice.
      if (Liberar && !f->Liberado()) f->Release();
    });
  }
}

void TeclaConfirmaOuSai(QChar& Key, const std::function<void()>& Confirma, const std::function<void()>& Sai) {
  kv::ReiniciaOcioso();
  if (Key == QChar(13)) {
    // The key is cleared before the callback runs, so it counts as used up even when the callback
    // aborts. Both callbacks must be set, since an empty one throws when called. Other keys go on
    // in upper case: "a" becomes "A".
    Key = QChar();
    Confirma();
  } else if (Key == QChar(27)) {
    Key = QChar();
    Sai();
  } else {
    Key = Key.toUpper();
  }
}
