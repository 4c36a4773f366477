/*
 * Shows the weight read by Captura in a small window and registers that capture through
 * DefineCapturaBalanca, so that code outside the window can reach it. Closing or destroying the
 * window withdraws the registration.
 */
#include "pos/gui/GrBalanca.h"

#include "common/core/UntFuncoesGenericas.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvAbort.h"
#include "platform/gui/KvCorGui.h"
#include "pos/UntFuncoesCaixa.h"
#include "stock/UntFuncoesEstoque.h"

TGeralBalanca::TGeralBalanca(const QString& Modelo, const QString& Porta, int Velocidade, QWidget* owner)
    : TForm(owner, QStringLiteral("GeralBalanca")) {
  setupUi(this);
  SetBorderStyle(bsNone);
  SetFormStyle(fsStayOnTop);
  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  FormCreate(Modelo, Porta, Velocidade);
}

TGeralBalanca::~TGeralBalanca() {
  // Captura dies with the window, so the shared pointer must not outlive it; the comparison spares
  // a registration made by another window.
  if (CapturaBalanca() == &Captura) DefineCapturaBalanca(nullptr);
}

void TGeralBalanca::FormCreate(const QString& Modelo, const QString& Porta, int Velocidade) {
  // A scale that cannot be configured is reported, yet the window is still built and its capture
  // registered.
  try {
    Captura.Configura(Modelo, Porta, Velocidade);
  } catch (const EKvErro& e) {
    MostraMensagem(e.mensagem(), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  }
  Captura.Mostra = [this](const QString& Peso) { BalancaPesoLiquido->setText(Peso); };
  DefineCapturaBalanca(&Captura);
}

void TGeralBalanca::ExibirBalanca(int Topo, int Esquerda, int Cor, int Largura) {
  // The width is fixed before adjustSize so that the window is sized around it.
  if (Largura > 0) PnPeso->setFixedWidth(Largura);
  adjustSize();
  move(Esquerda, Topo);
  kv::DefineCorControle(PnPeso, Cor);
  SetColor(Cor);
  Show();
}

void TGeralBalanca::CapturaPeso(const QString& Apelido, const QString& Produto, int TempoLimiteMs) {
  Captura.CapturaPeso(Apelido, Produto, TempoLimiteMs);
}

void TGeralBalanca::FormClose(QObject*, TCloseAction& Action) {
  Captura.Bal.Desativar();
  if (CapturaBalanca() == &Captura) DefineCapturaBalanca(nullptr);
  // caFree has the form deleted once closed, so a pointer kept by its creator is no longer valid.
  Action = caFree;
}
