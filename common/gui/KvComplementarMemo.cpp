/*
 * Collects text in a modal form and hands the outcome back through public fields. Ativar stores
 * the target of the write, clears Salvou and blocks in ShowModal; the confirm handler then copies
 * the text to Texto or passes it to ComplementaMemo, and closes. Esc and the exit button close
 * without setting Salvou, so the caller gets false. The two free functions build the form on the
 * stack, so it lives for one call.
 */
#include "common/gui/KvComplementarMemo.h"

#include "app/core/FrmVariaveis.h"
#include "common/KvFotoRegras.h"
#include "common/KvOcioso.h"
#include "common/SessaoPrograma.h"
#include "common/gui/UntFuncoesGenericasForm.h"

TFrmComplementarMemo::TFrmComplementarMemo(QWidget* owner) : TForm(owner, QStringLiteral("FrmComplementarMemo")) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetFormStyle(fsStayOnTop);
  SetPosition(poScreenCenter);
  EnterMudaCampo = false;
  KeyPreview = true;
  OnKeyPress = [this](QObject* s, QChar& k) { KeyPress(s, k); };
  kv::Eventos(MemoDestino)->OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { MemoKeyDown(s, k, sh); };
  kv::Eventos(BtSiga)->OnClick = [this](QObject* s) { BtSigaClick(s); };
  kv::Eventos(BtSaida)->OnClick = [this](QObject* s) { BtSaidaClick(s); };
  FormCreate(this);
}

void TFrmComplementarMemo::FormCreate(QObject*) {
  AjustaResolucao(this);
  BtSiga->setIcon(QPixmap::fromImage(Variaveis->NewSiga.Glyph.Picture()));
  BtSaida->setIcon(QPixmap::fromImage(Variaveis->NewSaida.Glyph.Picture()));
}

bool TFrmComplementarMemo::Ativar(const QString& Tabela, const QString& Campo, const QString& Recno,
                                  const QString& Titulo) {
  if (!Titulo.isEmpty()) SetCaption(Titulo);
  Salvou = false;
  tabela_ = Tabela;
  campo_ = Campo;
  recno_ = Recno;
  ShowModal();
  return Salvou;
}

void TFrmComplementarMemo::KeyPress(QObject*, QChar& Key) {
  ReiniciaTempoFilme();
  if (Key == QChar(27)) {
    // Key is a reference: clearing it marks Esc as handled before the window closes.
    Key = QChar();
    Close();
  }
}

void TFrmComplementarMemo::MemoKeyDown(QObject* Sender, int& Key, TShiftState Shift) {
  if (Shift == ssAlt && Key == 'S') {
    Key = 0;
    BtSigaClick(Sender);
  }
}

void TFrmComplementarMemo::BtSigaClick(QObject*) {
  // In this mode the table, column and record are empty strings, so the handler must return before
  // ComplementaMemo is reached.
  if (Livre) {
    Texto = MemoDestino->toPlainText();
    Salvou = true;
    Close();
    return;
  }
  // The window closes whatever the write gives back; that result becomes the return value of
  // Ativar.
  Salvou = ComplementaMemo(SessaoDoPrograma(), tabela_, campo_, recno_, MemoDestino->toPlainText());
  Close();
}

void TFrmComplementarMemo::BtSaidaClick(QObject*) { Close(); }

bool ComplementarMemo(const QString& Tabela, const QString& Campo, const QString& Recno, const QString& Titulo) {
  TFrmComplementarMemo f;
  return f.Ativar(Tabela, Campo, Recno, Titulo);
}

QString DigitaTextoLivre(const QString& Titulo) {
  TFrmComplementarMemo f;
  // Must be set before Ativar, which blocks until the window closes.
  f.Livre = true;
  return f.Ativar(QString(), QString(), QString(), Titulo) ? f.Texto : QString();
}
