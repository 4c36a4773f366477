/*
 * Asks an operator for a closing period, has the system's totals stored for it and hands over to
 * the closing screen. executar fills the boxes from the server's clock and PeriodoSugerido, then
 * returns without waiting. FechamentoSigaClick, reached by the button or Alt+S, checks the date
 * boxes, runs MontaFechamento and opens TCxFechaCaixaSupervidor for the operator named in the box.
 * A period already closed ends the run there; a period without movements only brings a message,
 * and the closing screen still opens.
 */
#include "pos/gui/CxGeralFechaCaixaOperador.h"

#include <QApplication>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/KvCalendario.h"
#include "common/gui/KvFaceBotao.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvArquivos.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvImageGen.h"
#include "pos/CxGeralFechaCaixaOperadorRegras.h"
#include "pos/gui/CxGeralFechaCaixaSupervisor.h"

TCxFechaCaixaOperador::TCxFechaCaixaOperador(QWidget* owner) : TForm(owner, QStringLiteral("CxFechaCaixaOperador")) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetFormStyle(fsStayOnTop);
  SetPosition(poScreenCenter);
  EnterMudaCampo = false;
  // Alt+S ("Executar  (Alt + S)") is the form's, whichever edit has the focus.
  KeyPreview = true;
  FechamentoData->SetEditMask(QStringLiteral("99/99/9999;1;_"));
  FechamentoInicio->SetEditMask(QStringLiteral("99/99/9999 99:99;1;_"));
  FechamentoFim->SetEditMask(QStringLiteral("99/99/9999 99:99;1;_"));
  for (QLineEdit* e : {static_cast<QLineEdit*>(FechamentoData), static_cast<QLineEdit*>(FechamentoCaixa),
                       static_cast<QLineEdit*>(FechamentoInicio), static_cast<QLineEdit*>(FechamentoFim)}) {
    kv::Eventos(e)->OnKeyPress = [this](QObject* s, QChar& k) { KeyPress(s, k); };
    kv::Eventos(e)->OnEnter = [this](QObject* s) { CorEntrada(s); };
    kv::Eventos(e)->OnExit = [this](QObject* s) { CorSaida(s); };
  }
  // The calendar opens at the edit's right edge, with y fixed at 10 in the form's own coordinates.
  // MostraCalendario takes y before x.
  const auto calendario = [this](TMaskEdit* e) {
    const QPoint p = mapToGlobal(QPoint(e->geometry().right(), 10));
    MostraCalendario(e, nullptr, p.y(), p.x());
  };
  // The handlers copy the calendario lambda, which is a local of this constructor; a capture by
  // reference would dangle once the constructor returns.
  kv::Eventos(Lbdata)->OnClick = [=](QObject*) { calendario(FechamentoData); };
  kv::Eventos(LbInicio)->OnClick = [=](QObject*) { calendario(FechamentoInicio); };
  kv::Eventos(LbFim)->OnClick = [=](QObject*) { calendario(FechamentoFim); };
  kv::Eventos(BtSangriaSiga)->OnClick = [this](QObject* s) { FechamentoSigaClick(s); };
  kv::Eventos(BtSangriaSaida)->OnClick = [this](QObject*) { Close(); };
  OnKeyDown = [this](QObject*, int& Key, TShiftState Shift) {
    // The comparison is exact: Alt+S with Ctrl or Shift also held does not run the closing.
    if (Shift == ssAlt && Key == 'S') {
      Key = 0;
      FechamentoSigaClick(BtSangriaSiga);
    }
  };
  FormCreate(this);
}

void TCxFechaCaixaOperador::FormCreate(QObject*) {
  AjustaResolucao(this);
  ImFechamento->setPixmap(QPixmap::fromImage(Variaveis->DegradeePadrao.Picture()));
  CarregaImagemBotao(BtSangriaSiga,
                     CaminhoPrograma(QStringLiteral("\\btn\\") + ChaveModulo + QStringLiteral("\\Peqsiga")), nullptr,
                     true, QString());
  CarregaImagemBotao(BtSangriaSaida,
                     CaminhoPrograma(QStringLiteral("\\btn\\") + ChaveModulo + QStringLiteral("\\PeqSair")), nullptr,
                     true, QString());
  FaceLegendaBotao(BtSangriaSiga, QStringLiteral("Executar"), 90, 32, QStringLiteral("desenho-certo"));
  FaceLegendaBotao(BtSangriaSaida, QStringLiteral("Saída"), 90, 32, QStringLiteral("desenho-errado"));
  // Each limit of the period has its own right. A disabled box still shows the suggested moment,
  // and FechamentoSigaClick reads it like the others, so an operator without the right closes
  // exactly the suggested period.
  FechamentoInicio->setEnabled(TemDireito(QStringLiteral("fechamendocaixausuarioinicio")));
  FechamentoFim->setEnabled(TemDireito(QStringLiteral("fechamendocaixausuariofim")));
  for (TMaskEdit* e : {FechamentoInicio, FechamentoFim})
    if (!e->isEnabled()) kv::DefineCorControle(e, clSilver);
  for (QLabel* l : {Lbdata, LbInicio, LbFim, LbCaixa, LbUsuario}) {
    kv::DefineCorControle(l, Variaveis->CorSolida.Color);
    kv::DefineCorFonteControle(l, Variaveis->CorSolida.FontColor);
  }
}

void TCxFechaCaixaOperador::executar() {
  adjustSize();
  const MomentoServidor agora = AgoraServidor();  // the period suggested ends now, not at the last event
  // Day and end come from the same server reading, so they cannot fall on different sides of
  // midnight. Whether a time is suggested hangs on the network option passed last.
  const PeriodoFechamento p =
      PeriodoSugerido(SessaoDoPrograma().Rede, agora.DataTexto, NumeroMaquina, ApelidoLogado, agora.DataHoraTexto,
                      ConfigRedeAtiva(QStringLiteral("cxfechaoperadorsugerehorario")));
  FechamentoData->SetText(p.Data);
  FechamentoCaixa->setText(p.Caixa);
  FechamentoInicio->SetText(p.Inicio);
  FechamentoFim->SetText(p.Fim);
  FechamentoOperador->setText(p.Operador);
  Show();
}

void TCxFechaCaixaOperador::FechamentoSigaClick(QObject*) {
  const SessaoPrograma sessao = SessaoDoPrograma();
  // The boxes as they show them (text() drops the mask's blanks): the day's first
  // place left blank (" 5/12/2026") is that day, where the closing found no
  // movement; a moment whose time is left blank is its whole day; one typed but
  // no date ("5 /12/2026") is refused naming its box.
  const struct {
    TMaskEdit* Campo;
    bool ComHora;
    const char* Rotulo;
  } caixas[] = {{FechamentoData, false, "a data"}, {FechamentoInicio, true, "a data Início"},
                {FechamentoFim, true, "a data Fim"}};
  // Filled in the order of caixas: 0 is the day, 1 the start, 2 the end. The initializer of p
  // below relies on these positions, so a box added or moved must change both.
  QString lido[3];
  // The first box refused ends the run before MontaFechamento is called, so nothing has been
  // stored by then.
  for (int i = 0; i < 3; ++i)
    if (!LimiteDigitadoNoCampo(caixas[i].Campo, caixas[i].ComHora, sessao.Apelido(),
                               QString::fromUtf8(caixas[i].Rotulo), lido[i]))
      return;
  const PeriodoFechamento p{lido[0], FechamentoCaixa->text(), FechamentoOperador->text(), lido[1], lido[2], QString()};
  const bool resumido = ConfigLocalAtiva(QStringLiteral("fechamentocaixaresumido"));
  const ResultadoFechamento r = MontaFechamento(sessao, p, resumido, [this](int posicao, int maximo) {
    GFechamento->SetMaxValue(maximo);
    GFechamento->SetProgress(posicao);
  });
  // The period is already closed, so there is nothing to count: the window closes and the closing
  // screen is not opened.
  if (r == ResultadoFechamento::PeriodoFechado) {
    MostraMensagem(TextoPeriodoFechado(sessao.Apelido()), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0,
                   0);
    Close();
    return;
  }
  // There is no return after this message: the operator may still have earlier closings open, and
  // the screen below lists them.
  if (r == ResultadoFechamento::SemMovimentos)
    MostraMensagem(TextoSemMovimentos(sessao.Apelido()), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0,
                   0, FechamentoData);
  GFechamento->SetProgress(0);
  // The override cursor is a stack in Qt, so each set needs its restore; a return added between
  // the two would leave the wait cursor on.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Made without an owner, so that it is not tied to this window, which closes before the screen
  // is shown.
  auto* tela = new TCxFechaCaixaSupervidor;
  // The notes are hidden here because EditarCaixaOperador does not hide them itself.
  tela->DbObs->hide();
  tela->PnObs->hide();
  AbreConsulta(&tela->Apurado, &KvDb->Rede, SqlFechamentosAbertos(p.Operador));
  PnFechamento->hide();
  QApplication::restoreOverrideCursor();
  // This window stays on top of the others, so it goes away before the closing screen appears.
  Close();
  tela->EditarCaixaOperador(p.Operador);
}

void TCxFechaCaixaOperador::KeyPress(QObject*, QChar& Key) {
  kv::ReiniciaOcioso();
  // Enter moves to the next control and does not run the closing; that takes the button or Alt+S.
  if (Key == QChar(13)) {
    Key = QChar();
    focusNextChild();
  } else if (Key == QChar(27)) {
    Key = QChar();
    Close();
  }
}

void TCxFechaCaixaOperador::CorEntrada(QObject* Sender) {
  auto* e = static_cast<QLineEdit*>(Sender);
  e->selectAll();
  // TColor holds blue, green, red from the high byte down: blue 80, green FF, red FF, a light
  // yellow marking the edit with the focus. CorSaida puts the window colour back.
  kv::DefineCorControle(e, TColor(0x80FFFF));
}

void TCxFechaCaixaOperador::CorSaida(QObject* Sender) {
  kv::DefineCorControle(static_cast<QWidget*>(Sender), clWindow);
}
