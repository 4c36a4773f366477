/*
 * Runs the touch keypad as a modal form over a control and writes the typed text into it.
 * AbreTeclado asks TecladoAbre whether a pad is wanted, builds one on the stack and calls
 * Executar, which prepares the letter or number panel and blocks in ShowModal. The keys append to
 * the pad's own edit, and the target is untouched until confirma stores the text there. The result
 * is confirmado_, set by confirma alone, so leaving by any other way reports false.
 */
#include "common/gui/GrTeclado.h"

#include <QComboBox>
#include <QFileInfo>
#include <QIcon>
#include <QPlainTextEdit>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/GrTecladoRegras.h"
#include "common/gui/Calculo.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoDataSet.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvFormCede.h"
#include "platform/gui/KvGrade.h"

namespace {

// The face of a keypad button: its theme picture when there is one, else its caption.
void carregaFace(TButton* Botao, const QString& Base) {
  // The first existing file wins, in the order bmp, png, jpg: for a Base ending in "peqsair" it
  // tries "peqsair1.bmp" first. The caption is cleared only once a picture is found, so a button
  // without one keeps its text.
  for (const char* ext : {".bmp", ".png", ".jpg"}) {
    const QString arquivo = CaminhoPrograma(Base + QStringLiteral("1") + QLatin1String(ext));
    if (!QFileInfo::exists(arquivo)) continue;
    Botao->setIcon(QIcon(arquivo));
    Botao->setText(QString());
    return;
  }
}

void faixa(QLabel* Imagem) {
  // Without the shared settings or a gradient picture the label stays as the form design left it.
  if (!Variaveis) return;
  const QImage degradee = Variaveis->DegradeePadrao.Picture();
  if (!degradee.isNull()) Imagem->setPixmap(QPixmap::fromImage(degradee));
}

}  // namespace

TGeralTeclado::TGeralTeclado(QWidget* owner) : TForm(owner, QStringLiteral("GeralTeclado")) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetFormStyle(fsStayOnTop);
  KeyPreview = true;
  // Enter and Esc get their meaning in KeyPress, so the form's own handling of both is turned off
  // here.
  EnterMudaCampo = false;
  EscFechaModal = false;
  // A click on another field of the screen below closes the pad unconfirmed and
  // the keys that follow go to that field, not into the pad.
  kv::CedeAoClicarNaAbridora(this);
  // A key types its tooltip, so one blank makes a space. It has to be set before the loop below,
  // which recognises the keys by a tooltip of exactly one character.
  Panel74->setToolTip(QStringLiteral(" "));
  for (TButton* b : findChildren<TButton*>())
    if (!b->toolTip().isEmpty() && b->toolTip().size() == 1) b->OnClick = [this](QObject* s) { Panel75Click(s); };
  // Assigned after the loop, so these handlers replace the typing handler on any of these buttons
  // that has a one-character tooltip.
  NumeroSiga->OnClick = [this](QObject* s) { NumeroSigaClick(s); };
  LetraSiga->OnClick = [this](QObject* s) { Image1Click(s); };
  ImagemLimparNumero->OnClick = [this](QObject* s) { ImagemLimparNumeroClick(s); };
  LetraLimpar->OnClick = [this](QObject* s) { LetraLimparClick(s); };
  ImagemSaidaNumero->OnClick = [this](QObject* s) { ImagemSaidaNumeroClick(s); };
  LetraSaida->OnClick = [this](QObject* s) { ImagemSaidaNumeroClick(s); };
  ImCalculo->OnClick = [this](QObject* s) { ImFastCalculadoraClick(s); };
  OnKeyPress = [this](QObject* s, QChar& k) { KeyPress(s, k); };
  OnShow = [this](QObject* s) { FormShow(s); };
  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
}

bool TGeralTeclado::Executar(QWidget* Controle, int Topo, int Esquerda, const QString& Modo, const QString& Campo) {
  confirmado_ = false;
  // Held by a QPointer: if the control is destroyed while the pad is open it reads as null, and
  // confirma finds no branch to write through.
  controle_ = Controle;
  modo_ = Modo;
  campo_ = Campo;
  const QString sistema = SistemaEmExecucao();
  if (Modo == QLatin1String("A")) {
    faixa(ImTecladoAlfa);
    carregaFace(LetraSiga, BaseBotaoTeclado(QStringLiteral("peqsiga"), true, sistema, ChaveModulo));
    carregaFace(LetraLimpar, BaseBotaoTeclado(QStringLiteral("peqcancelavenda"), true, sistema, ChaveModulo));
    carregaFace(LetraSaida, BaseBotaoTeclado(QStringLiteral("peqsair"), true, sistema, ChaveModulo));
    // A password shows "#" for each character.
    if (Campo.compare(QLatin1String("senha"), Qt::CaseInsensitive) == 0) {
      MemoTexto->setEchoMode(QLineEdit::Password);
      // 35 is the character code of "#".
      MemoTexto->setStyleSheet(QStringLiteral("lineedit-password-character: 35;"));
    }
    PnLetras->setVisible(true);
    // Sized after the panel is made visible, so that the form is measured with it.
    adjustSize();
    MemoTexto->setFocus();
  } else {
    faixa(ImFastTecladoNumerico);
    carregaFace(NumeroSiga, BaseBotaoTeclado(QStringLiteral("senhasiga"), false, sistema, ChaveModulo));
    carregaFace(ImagemLimparNumero, BaseBotaoTeclado(QStringLiteral("peqcancelavenda"), false, sistema, ChaveModulo));
    carregaFace(ImagemSaidaNumero, BaseBotaoTeclado(QStringLiteral("peqsair"), false, sistema, ChaveModulo));
    carregaFace(ImCalculo, BaseBotaoTeclado(QStringLiteral("peqcalculo"), false, sistema, ChaveModulo));
    // A plain edit (not bound to a field) names what is typed in the caption.
    if (Controle && qobject_cast<QLineEdit*>(Controle) && !dynamic_cast<TDBEdit*>(Controle))
      SetCaption(LegendaTeclado(Controle->toolTip()));
    PnNumeros->setVisible(true);
    adjustSize();
    MemoNumero->setFocus();
  }
  move(Esquerda + 100, Topo);
  // Blocks until the pad closes; confirmado_ is final only after this returns.
  ShowModal();
  return confirmado_;
}

// The visible panel tells which edit receives the character. Sender must be a TButton, as the cast
// is unchecked; the constructor connects this handler to buttons of that type only.
void TGeralTeclado::Panel75Click(QObject* Sender) {
  auto* b = static_cast<TButton*>(Sender);
  if (PnNumeros->isVisible()) {
    MemoNumero->setText(MemoNumero->text() + b->toolTip());
    return;
  }
  MemoTexto->setText(MemoTexto->text() + b->toolTip());
  // The key flashes as a key pressed on a real keyboard.
  const QString estilo = b->styleSheet();
  // The style is saved before and put back after the wait. repaint draws at once, where a mere
  // update would wait for the event loop and the colour might not be seen.
  b->setStyleSheet(QStringLiteral("background-color: yellow; color: black;"));
  b->repaint();
  kv::Espera(100);
  b->setStyleSheet(estilo);
  b->repaint();
}

void TGeralTeclado::confirma(const QString& Texto) {
  QWidget* c = controle_;
  auto* grade = qobject_cast<TDBGrid*>(c);
  // Data-aware edits are singled out before the plain QLineEdit branch, because a TDBEdit may
  // match that one too and would then get the text without its field being asked.
  auto* db = grade ? nullptr : dynamic_cast<TDBEdit*>(c);
  if (grade || db) {
    // Over a field the keys are typing: the field reads the text as it reads
    // what is typed into its cell or edit ("1.000" a thousand), through its own
    // rule. A text it refuses was told and stays on the keypad, the field
    // keeping its value.
    TDataSet* d = grade ? grade->DataSet() : nullptr;
    TField* f = grade ? (d ? d->FieldByName(campo_) : nullptr) : db->Field();
    if (f && !kv::guarded([&] {
          // The dataset has to be in edit state before the field accepts a value. When either call
          // fails, guarded gives false and the return skips both the confirmation and the Close.
          f->DataSet()->Edit();
          f->SetText(Texto);
        }))
      return;
  } else if (auto* edit = qobject_cast<QLineEdit*>(c)) {
    edit->setText(Texto);
  } else if (auto* painel = qobject_cast<QLabel*>(c)) {
    painel->setText(Texto);
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(c)) {
    memo->setPlainText(Texto);
  }
  // Set before Close, since Executar returns this flag as soon as the modal loop ends.
  confirmado_ = true;
  Close();
}

void TGeralTeclado::NumeroSigaClick(QObject*) { confirma(MemoNumero->text()); }
void TGeralTeclado::Image1Click(QObject*) { confirma(MemoTexto->text()); }
void TGeralTeclado::ImagemLimparNumeroClick(QObject*) { MemoNumero->clear(); }
void TGeralTeclado::LetraLimparClick(QObject*) { MemoTexto->clear(); }
// Leaves confirmado_ false, so the caller learns that nothing was confirmed and the control keeps
// its content.
void TGeralTeclado::ImagemSaidaNumeroClick(QObject*) { Close(); }
void TGeralTeclado::ImFastCalculadoraClick(QObject*) { AbreCalculadora(QStringLiteral("M")); }

// KeyPreview lets the form see each key before the focused edit. Clearing Key consumes it, so
// Enter and Esc do not reach the edit as well; other keys pass through and are typed normally.
void TGeralTeclado::KeyPress(QObject*, QChar& Key) {
  kv::ReiniciaOcioso();
  if (Key == QChar(13)) {
    // Enter confirms the pad in use.
    Key = QChar();
    if (PnLetras->isVisible()) Image1Click(this);
    else NumeroSigaClick(this);
  } else if (Key == QChar(27)) {
    Key = QChar();
    Close();
  }
}

void TGeralTeclado::FormShow(QObject*) { AjustaResolucao(this); }

// The pad lives on the stack in AbreTeclado, so closing must only hide it; asking for it to be
// freed would delete an object that was not allocated with new.
void TGeralTeclado::FormClose(QObject*, TCloseAction& Action) { Action = caHide; }

bool AbreTeclado(QWidget* Controle, int Topo, int Esquerda, const QString& Modo, const QString& Forcar,
                 const QString& Campo) {
  // Decided before a form is built: a refusal costs nothing and returns the same false as a
  // cancelled pad.
  if (!TecladoAbre(UsoTouchScreen, Forcar, qobject_cast<QComboBox*>(Controle) != nullptr)) return false;
  TGeralTeclado teclado;
  return teclado.Executar(Controle, Topo, Esquerda, Modo, Campo);
}
