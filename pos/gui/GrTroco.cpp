/*
 * Shows one amount in a modal window that closes by button, key press or timer. The constructor
 * wires the events and starts the timers; Executar stores the amounts, sets the text and blocks in
 * ShowModal. Button, key and timeout all call Close, and OnClose leads to FormClose, which stops
 * the timers and prints troco_ when the setting asks for it.
 */
#include "pos/gui/GrTroco.h"

#include <QPixmap>

#include "common/core/Dinheiro.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvCorGui.h"
#include "pos/CxCaixaImp.h"
#include "pos/CxSessaoCaixa.h"
#include "pos/GrTrocoRegras.h"

TGeralTroco::TGeralTroco(QWidget* owner) : TGeralTroco(SessaoCaixaDoPrograma(), owner) {}

TGeralTroco::TGeralTroco(const SessaoCaixa& Sessao, QWidget* owner)
    : TForm(owner, QStringLiteral("GeralTroco")), sessao_(Sessao) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetFormStyle(fsStayOnTop);
  SetPosition(poScreenCenter);
  TrocoOk->setDefault(true);
  TimerSaida = new TTimer(this, 15000, false);
  TempoResposta = new TTimer(this, 1000, false);
  TimerSaida->OnTimer = [this](QObject* s) { TimerSaidaTimer(s); };
  TempoResposta->OnTimer = [this](QObject* s) { TempoRespostaTimer(s); };
  kv::Eventos(TrocoOk)->OnClick = [this](QObject*) { Close(); };
  OnKeyPress = [this](QObject*, QChar&) {
    kv::ReiniciaOcioso();
    Close();
  };
  OnClose = [this](QObject* s, TCloseAction&) { FormClose(s); };
  AjustaResolucao(this);
  // The caption counts down from the same interval that closes the window: 15000 ms gives 15, so a
  // change to the interval carries over to the count.
  Contagem = TimerSaida->Interval() / 1000;
  const AparenciaCaixa& a = sessao_.Aparencia;
  kv::DefineCorControle(LbVertical, a.Cor);
  kv::DefineCorFonteControle(LbVertical, a.CorFonteDegradee);
  kv::DefineCorFonteControle(PnLbTroco, a.CorFonteDegradee);
  // The panel wears the theme's gradient; without the picture, its solid colour.
  QPalette p = PnTroco->palette();
  if (!a.Degradee.isNull())
    p.setBrush(QPalette::Window, QBrush(QPixmap::fromImage(a.Degradee).scaled(PnTroco->minimumSize())));
  else p.setColor(QPalette::Window, kv::CorQt(a.Cor));
  PnTroco->setPalette(p);
  TimerSaida->SetEnabled(true);
  TempoResposta->SetEnabled(sessao_.Config.TrocoRelogio);
}

void TGeralTroco::Executar(Currency Troco, Currency Valor2, Currency Valor3, Currency Valor4) {
  troco_ = Troco;
  Valores[0] = Valor2;
  Valores[1] = Valor3;
  Valores[2] = Valor4;
  PnLbTroco->setText(TextoTroco(TextoDinheiro(Troco)));
  adjustSize();
  ShowModal();
}

void TGeralTroco::TimerSaidaTimer(QObject*) { Close(); }

// The count is used before it is lowered: the first tick shows 15, the next one 14.
void TGeralTroco::TempoRespostaTimer(QObject*) { TrocoOk->setText(LegendaContagem(Contagem--)); }

void TGeralTroco::FormClose(QObject*) {
  // Both timers stop before the printing, so neither ticks while the voucher is being printed.
  TimerSaida->SetEnabled(false);
  TempoResposta->SetEnabled(false);
  if (sessao_.Config.ConfigLocalAtiva(QStringLiteral("caixaimprimetroco"))) {
    TCaixaImpressao imp(sessao_);
    imp.AvisaSeFalhou(imp.ImprimirTroco(troco_), QStringLiteral("troco"));
  }
}
