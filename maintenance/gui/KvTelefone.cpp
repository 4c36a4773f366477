/*
 * Shows a contacts picture in a modal window cut to the picture's size. AtivarTelefone keeps the
 * control that gets the focus back, lays the window out and then centres and shows it. Layout and
 * download call each other: a missing picture leads to the offer to fetch it, and an accepted
 * offer leads back to the layout, until the file is there or the user declines.
 */
#include "maintenance/gui/KvTelefone.h"

#include <QApplication>
#include <QFileInfo>
#include <QPixmap>

#include "app/core/FrmVariaveis.h"
#include "common/KvOcioso.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/KvTransfer.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "maintenance/KvTelefoneRegras.h"
#include "platform/KvArquivos.h"
#include "platform/KvCor.h"

using namespace kv::telefone;

TFrmTelefonesKelvor::TFrmTelefonesKelvor(QWidget* owner) : TForm(owner, QStringLiteral("FrmTelefonesKelvor")) {
  setupUi(this);
  SetFormStyle(fsStayOnTop);
  SetBorderStyle(bsSingle);
  KeyPreview = true;
  ImTelefoneKelvor->setPixmap(QPixmap::fromImage(Variaveis->DegradeePadrao.Picture()));
  BtAtualizarTelefone->OnClick = [this](QObject*) { BtAtualizarTelefoneClick(); };
  BtTelefoneKelvorSaida->OnClick = [this](QObject*) { Close(); };
  OnKeyPress = [this](QObject*, QChar& k) {
    ReiniciaTempoFilme();
    if (k == QChar(27)) {
      k = QChar();
      Close();
    }
  };
  // foco_ is a QPointer, so a control destroyed while the window was open reads as null and is
  // skipped. caFree lets the form free itself, which is why AbreTelefonesKelvor keeps no pointer.
  OnClose = [this](QObject*, TCloseAction& Acao) {
    if (foco_) foco_->setFocus();
    Acao = caFree;
  };
  AjustaResolucao(this);
}

int TFrmTelefonesKelvor::AtivarTelefone(QWidget* Foco) {
  foco_ = Foco;
  ImMenuTelefoneClick();
  SetPosition(poScreenCenter);
  return ShowModal();
}

void TFrmTelefonesKelvor::ImMenuTelefoneClick() {
  const QString arquivo = CaminhoPrograma(QLatin1Char('\\') + ArquivoContatos());
  if (!QFileInfo(arquivo).isFile()) {
    MostraMensagem(ApelidoLogado + QStringLiteral(", não encontrei o arquivo de contatos da Kelvor !!!"),
                   QStringLiteral("Falta de arquivo"), QStringLiteral("OK"), 0, clBlack, 0, 0);
    BtAtualizarTelefoneClick();
    return;
  }
  const QPixmap figura(arquivo);
  ImContatoKelvor->setPixmap(figura);
  // The picture and both buttons take their final sizes first, as the geometry is worked out from
  // those sizes.
  ImContatoKelvor->adjustSize();
  BtAtualizarTelefone->adjustSize();
  BtTelefoneKelvorSaida->adjustSize();
  const GeometriaTelefone g =
      GeometriaDoTelefone(figura.size(), BtAtualizarTelefone->size(), BtTelefoneKelvorSaida->size());
  ImContatoKelvor->move(g.Figura);
  BtAtualizarTelefone->move(g.Atualizar);
  BtTelefoneKelvorSaida->move(g.Saida);
  PnTelefoneKelvor->setFixedSize(g.Painel);
  ImTelefoneKelvor->setGeometry(QRect(QPoint(0, 0), g.Painel));
  // The background covers the whole panel, so it has to lie beneath the picture and the buttons.
  ImTelefoneKelvor->lower();
  setFixedSize(g.Janela);
}

void TFrmTelefonesKelvor::BtAtualizarTelefoneClick() {
  if (MostraMensagem(ApelidoLogado + QStringLiteral(", deseja atualizar o telefones da Kelvor via internet ?"),
                     QStringLiteral("Atualização de Contatos"), QStringLiteral("?"), 0, clBlack, 0, 0) !=
      QLatin1String("SIM"))
    return;
  // Only through the update server, off until the installation names one.
  BaixaArquivoFaltante(kv::pastaPrograma() + QLatin1Char('/'), CaminhoRemotoContatos(), ArquivoContatos(),
                       QStringLiteral("S"), QStringLiteral("S"), true);
  // Runs whatever the download brought: with the file still missing, the notice and the question
  // come again.
  ImMenuTelefoneClick();
}

void AbreTelefonesKelvor() { (new TFrmTelefonesKelvor())->AtivarTelefone(QApplication::focusWidget()); }
