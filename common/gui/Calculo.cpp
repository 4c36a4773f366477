/*
 * Turns button clicks and typed characters into calls on one TCalculoRegras object and redraws the
 * form from it. Digit and operator buttons share HPClick, the keyboard goes through HpKeyPress,
 * and both hand the resulting Efeito to aplica, which redraws and then closes or reports an error.
 * The state is a function static outside the form, so freeing the form on close does not destroy
 * it; AbreCalculadora calls HpClearClick at each opening.
 */
#include "common/gui/Calculo.h"

#include <QScrollBar>

#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvTimer.h"

TCalculadora* Calculadora = nullptr;

TCalculoRegras& TCalculadora::Estado() {
  static TCalculoRegras estado;
  return estado;
}

TCalculadora::TCalculadora(QWidget* owner) : TForm(owner, QStringLiteral("Calculadora")) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetFormStyle(fsStayOnTop);
  SetPosition(poScreenCenter);
  KeyPreview = true;
  EnterMudaCampo = false;
  EscFechaModal = false;
  CorFoco = false;
  for (TButton* b : {Hp0, Hp1, Hp2, Hp3, Hp4, Hp5, Hp6, Hp7, Hp8, Hp9, HpVirgula, HpMais, HpMenos, HpVezes, HpDividido,
                     HpIgual, HpPorcento})
    b->OnClick = [this](QObject* s) { HPClick(s); };
  HpMaisMenos->OnClick = [this](QObject* s) { HpMaisMenosClick(s); };
  HpRetrocede->OnClick = [this](QObject* s) { HpRetrocedeClick(s); };
  HpClear->OnClick = [this](QObject* s) { HpClearClick(s); };
  HpOff->OnClick = [this](QObject* s) { HpOffClick(s); };
  OnKeyPress = [this](QObject* s, QChar& k) { HpKeyPress(s, k); };
  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  kv::Eventos(PnHP)->OnMouseMove = [](QObject*, TShiftState, int, int) { kv::ReiniciaOcioso(); };
  FormCreate(this);
}

TCalculadora::~TCalculadora() {
  // A released form can be destroyed after AbreCalculadora has stored its replacement here, so
  // only the form still registered clears the pointer.
  if (Calculadora == this) Calculadora = nullptr;
}

void TCalculadora::FormCreate(QObject*) {
  AjustaResolucao(this);
  mostra();
}

void TCalculadora::FormClose(QObject*, TCloseAction& Action) { Action = caFree; }

void TCalculadora::mostra() {
  const TCalculoRegras& e = Estado();
  HpDisplay->setText(e.Display);
  HpOperacao->setText(e.Operacao);
  Bobina->setPlainText(e.Bobina.join(u'\n'));
  Bobina->setVerticalScrollBarPolicy(e.BarraRolagem() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  // This has to follow setPlainText, which changes the scroll range; the newest tape line then
  // stays in view.
  Bobina->verticalScrollBar()->setValue(Bobina->verticalScrollBar()->maximum());
}

void TCalculadora::aplica(const TCalculoRegras::Efeito& e) {
  mostra();
  // Closing wins: an effect carrying both Fecha and Erro shows no message.
  if (e.Fecha) {
    Close();
    return;
  }
  if (!e.Erro.isEmpty()) MostraMensagem(e.Erro, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
}

void TCalculadora::HPClick(QObject* Sender) {
  kv::ReiniciaOcioso();
  auto* b = static_cast<TButton*>(Sender);
  // The button's caption is the key passed on, so changing a caption in the form changes the
  // input.
  aplica(Estado().Tecla(SessaoDoPrograma().Apelido(), b->text()));
}

void TCalculadora::HpKeyPress(QObject*, QChar& Key) {
  kv::ReiniciaOcioso();
  const QChar tecla = Key;
  // The key is consumed here before it is applied, hence the copy in tecla.
  Key = QChar();
  aplica(Estado().TeclaDigitada(SessaoDoPrograma().Apelido(), tecla));
}

void TCalculadora::HpMaisMenosClick(QObject*) {
  Estado().MaisMenos();
  mostra();
}

void TCalculadora::HpRetrocedeClick(QObject*) {
  Estado().Retrocede();
  mostra();
}

void TCalculadora::HpClearClick(QObject*) {
  Estado().Limpa();
  mostra();
}

void TCalculadora::HpOffClick(QObject*) { Close(); }

void AbreCalculadora(const QString& Modo) {
  // The pointer may still name a form that was closed and awaits destruction; such a form is
  // replaced, not reused.
  const bool jaAberta = Calculadora && !Calculadora->Liberado();
  if (!jaAberta) Calculadora = new TCalculadora(nullptr);
  TCalculadora* c = Calculadora;
  c->HpClearClick(nullptr);
  if (jaAberta && c->isVisible()) {
    // Shown already (without blocking, or modally further down): to the front.
    c->BringToFront();
    if (Modo == QLatin1String("N")) c->Edit1->setFocus();
    return;
  }
  if (Modo == QLatin1String("N")) {
    c->Show();
    c->Edit1->setFocus();
  } else {
    c->ShowModal();
  }
}
