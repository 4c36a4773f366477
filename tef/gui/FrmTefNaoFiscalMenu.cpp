/*
 * Sets up a network's menu dialog: the constructor wires the shared buttons and hooks FormShow,
 * which opens the side text if there is one and selects the starting option.
 */
#include "tef/gui/FrmTefNaoFiscalMenu.h"

#include "tef/FrmTefNaoFiscalMenuRegras.h"
#include "tef/gui/FrmTefNaoFiscalOpcoes.h"

// The dialog rules have their own result constants; the build stops if they differ from the
// form's.
static_assert(ResultadoOkDialogoTef == mrOk && ResultadoVoltarDialogoTef == mrRetry);

TTefNaoFiscalMenu::TTefNaoFiscalMenu(QWidget* owner) : TForm(owner, QStringLiteral("TefNaoFiscalMenu")) {
  setupUi(this);
  SetFormStyle(fsStayOnTop);
  SetPosition(poOwnerFormCenter);
  DefineBotoesDialogoTef(BitBtn1, BitBtn2, BitBtn3);
  OnShow = [this](QObject* s) { FormShow(s); };
}

void TTefNaoFiscalMenu::FormShow(QObject*) {
  // Memo and list must be filled before showing, since layout and selection are decided here.
  if (!Memo1->toPlainText().isEmpty()) {
    const int largura = LarguraMemoMenuTef(width());
    Memo1->setVisible(true);
    Splitter1->setSizes({Splitter1->width() - largura, largura});
  }
  ListBox1->setFocus();
  ListBox1->setCurrentRow(ItemInicialListaTef(ListBox1->count()));
}
