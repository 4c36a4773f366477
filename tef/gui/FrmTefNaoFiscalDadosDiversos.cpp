/*
 * Asks for one field's value, with OperacaoCampo and the size limits steering each stage. Showing
 * prepares the text, key presses are filtered, and closing with OK is vetoed while a check returns
 * a warning. OperacaoCampo must be set before the form is shown.
 */
#include "tef/gui/FrmTefNaoFiscalDadosDiversos.h"

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "platform/KvCor.h"
#include "tef/FrmTefNaoFiscalDadosDiversosRegras.h"
#include "tef/gui/FrmTefNaoFiscalOpcoes.h"

TTefNaoFiscalDadosDiversos::TTefNaoFiscalDadosDiversos(QWidget* owner)
    : TForm(owner, QStringLiteral("TefNaoFiscalDadosDiversos")) {
  setupUi(this);
  SetFormStyle(fsStayOnTop);
  SetPosition(poOwnerFormCenter);
  DefineBotoesDialogoTef(BitBtn1, BitBtn2, BitBtn3);
  OnShow = [this](QObject* s) { FormShow(s); };
  OnCloseQuery = [this](QObject* s, bool& c) { FormCloseQuery(s, c); };
  kv::Eventos(Edit1)->OnKeyPress = [this](QObject* s, QChar& k) { Edit1KeyPress(s, k); };
}

void TTefNaoFiscalDadosDiversos::FormShow(QObject*) {
  Edit1->setText(TextoInicialCampoTef(OperacaoCampo, Edit1->text()));
  Edit1->setEchoMode(CampoMascaradoTef(OperacaoCampo) ? QLineEdit::Password : QLineEdit::Normal);
  Edit1->setFocus();
}

void TTefNaoFiscalDadosDiversos::Edit1KeyPress(QObject*, QChar& Key) {
  // A zeroed key is dropped; the size passed is the one before this key is added.
  if (!TeclaAceitaCampoTef(Key, OperacaoCampo, TamanhoMaximo, int(Edit1->text().size()))) Key = QChar(0);
}

void TTefNaoFiscalDadosDiversos::FormCloseQuery(QObject*, bool& CanClose) {
  // Other results close unchecked, so cancelling works with incomplete text.
  if (ModalResult() != mrOk) return;
  QString aviso = AvisoTamanhoMinimoTef(TamanhoMinimo, Edit1->text());
  // Checked only once the length passes, so one warning appears at a time.
  if (aviso.isEmpty()) aviso = AvisoValorCampoTef(OperacaoCampo, Edit1->text());
  if (aviso.isEmpty()) return;
  MostraMensagem(aviso, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  CanClose = false;
  Edit1->setFocus();
}
