#include "stock/gui/EstContagem.h"

#include "app/core/FrmVariaveis.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvTeclas.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvControlesGauge.h"
#include "stock/EstContagemRegras.h"

TFrmContagemEstoque::TFrmContagemEstoque(QWidget* owner) : TForm(owner, QStringLiteral("FrmContagemEstoque")) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  KeyPreview = true;
  Etapa->SetKind(gkPie);
  Etapa->SetMaxValue(10);
  for (TGauge* g : {Etapa, Progresso}) {
    g->SetForeColor(6569500);
    g->SetBackColor(clWhite);
  }
  TempoSaida = new TTimer(this, 20000, false);
  BtSiga->OnClick = [this](QObject* s) { BtSigaClick(s); };
  BtSaida->OnClick = [this](QObject* s) { BtSaidaClick(s); };
  TempoSaida->OnTimer = [this](QObject* s) { BtSaidaClick(s); };
  OnShow = [this](QObject* s) { FormShow(s); };
  OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  Contagem.Progresso.Texto = [this](const QString& t) { LbProgresso->setText(t); };
  Contagem.Progresso.Maximo = [this](int m) {
    Progresso->SetMaxValue(m);
    Progresso->SetProgress(0);
  };
  Contagem.Progresso.Avanca = [this] { Progresso->AddProgress(1); };
  Contagem.Progresso.Etapa = [this] { Etapa->AddProgress(1); };
  FormCreate(this);
}

void TFrmContagemEstoque::FormCreate(QObject*) {
  AjustaResolucao(this);
  CkCriarArquivo->setVisible(!ModoNuvemContagem());
}

void TFrmContagemEstoque::FormShow(QObject*) {
  for (const QString& nota : NotasContagem(ModoNuvemContagem())) Memo1->appendPlainText(nota);
}

void TFrmContagemEstoque::MostraContagem(bool Historico, const QString& Modo) {
  CkContarHistorico->setChecked(Historico);
  if (Modo == QLatin1String("M")) ShowModal();
  else Show();
}

void TFrmContagemEstoque::BtSigaClick(QObject* Sender) {
  const bool historico = CkContarHistorico->isChecked();
  const bool estrutura = CkCriarArquivo->isVisible() && CkCriarArquivo->isChecked();
  if (Sender != BtSiga) {
    Contagem.ExecutaCurta(historico, estrutura);
    SetModalResult(mrOk);
    Close();
    return;
  }
  PnProgresso->setVisible(true);
  if (Contagem.ExecutaCompleta(historico, estrutura)) TempoSaida->SetEnabled(true);
}

void TFrmContagemEstoque::BtSaidaClick(QObject*) {
  TempoSaida->SetEnabled(false);
  SetModalResult(mrCancel);
  Close();
}

void TFrmContagemEstoque::FormKeyDown(QObject*, int& Key, TShiftState Shift) {
  if (Key == 'S' && (Shift & ssAlt)) {
    Key = 0;
    BtSigaClick(nullptr);
  }
}
