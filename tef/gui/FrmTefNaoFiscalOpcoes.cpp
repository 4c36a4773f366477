/*
 * Gives the network dialogs their shared button results and sets up the options dialog, whose list
 * takes the focus with its starting row selected when shown.
 */
#include "tef/gui/FrmTefNaoFiscalOpcoes.h"

#include "tef/FrmTefNaoFiscalOpcoesRegras.h"

void DefineBotoesDialogoTef(TButton* Ok, TButton* Cancela, TButton* Voltar) {
  Ok->ModalResult = mrOk;
  Ok->SetDefault(true);
  if (Cancela) {
    Cancela->ModalResult = mrCancel;
    Cancela->SetCancel(true);
  }
  // The options dialog passes no retry button, so Voltar is null there; Ok must exist.
  if (Voltar) Voltar->ModalResult = mrRetry;
}

TTefNaoFiscalOpcoes::TTefNaoFiscalOpcoes(QWidget* owner) : TForm(owner, QStringLiteral("TefNaoFiscalOpcoes")) {
  setupUi(this);
  SetBorderStyle(bsDialog);
  SetFormStyle(fsStayOnTop);
  DefineBotoesDialogoTef(BitBtn1, BitBtn2);
  OnShow = [this](QObject* s) { FormShow(s); };
}

void TTefNaoFiscalOpcoes::FormShow(QObject*) {
  ListBox1->setFocus();
  ListBox1->setCurrentRow(ItemInicialListaTef(ListBox1->count()));
}
