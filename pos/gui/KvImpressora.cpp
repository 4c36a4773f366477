/*
 * Fills a list with the names MontaEscolhaImpressora gives and returns the chosen position to
 * ConfirmaEscolhaImpressora. A text coming back is a refusal and keeps the window open; an empty
 * one closes it. The constructor ends with FormCreate, which takes its pictures from Variaveis, so
 * that object must exist before the window is built.
 */
#include "pos/gui/KvImpressora.h"

#include "app/core/FrmVariaveis.h"
#include "common/UntFuncoesImpressao.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvAbort.h"

TFrmEscolherImpressora::TFrmEscolherImpressora(QWidget* owner) : TForm(owner, QStringLiteral("FrmEscolherImpressora")) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetFormStyle(fsStayOnTop);
  SetPosition(poScreenCenter);
  // Enter confirms the choice in KeyPress instead of moving to the next field.
  EnterMudaCampo = false;
  KeyPreview = true;
  PnGeral->hide();
  kv::Eventos(BtSiga)->OnClick = [this](QObject* s) { BtSigaClick(s); };
  kv::Eventos(BtSaida)->OnClick = [this](QObject* s) { BtSaidaClick(s); };
  OnKeyPress = [this](QObject* s, QChar& k) { KeyPress(s, k); };
  OnShow = [this](QObject* s) { FormShow(s); };
  FormCreate(this);
}

void TFrmEscolherImpressora::FormCreate(QObject*) {
  AjustaResolucao(this);
  BtSiga->setIcon(QPixmap::fromImage(Variaveis->NewSiga.Glyph.Picture()));
  BtSaida->setIcon(QPixmap::fromImage(Variaveis->NewSaida.Glyph.Picture()));
  ImFundo->setPixmap(QPixmap::fromImage(Variaveis->DegradeePadrao.Picture()));
  // The confirmation works by position, so the names must stay in the order they come in.
  const EscolhaImpressora e = MontaEscolhaImpressora();
  NomeImpressora->clear();
  NomeImpressora->addItems(e.Nomes);
  NomeImpressora->setCurrentIndex(e.Selecionada);
}

void TFrmEscolherImpressora::FormShow(QObject*) {
  PnGeral->show();
  NomeImpressora->setFocus();
}

void TFrmEscolherImpressora::BtSigaClick(QObject*) {
  const QString recusa = ConfirmaEscolhaImpressora(NomeImpressora->currentIndex());
  if (!recusa.isEmpty()) {
    MostraMensagem(recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, NomeImpressora);
    return;
  }
  Close();
}

void TFrmEscolherImpressora::BtSaidaClick(QObject*) { Close(); }

void TFrmEscolherImpressora::KeyPress(QObject*, QChar& Key) {
  if (Key == QChar(27)) {
    Key = QChar();
    Close();
  } else if (Key == QChar(13)) {
    Key = QChar();
    BtSigaClick(this);
  }
}
