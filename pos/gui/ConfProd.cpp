/*
 * Shows one product in a modal window and turns the button pressed into a bool. ConfirmaProduto
 * builds a window per call and fills it with the texts from TextosConfirmaProduto; the click
 * handlers set Aceito, which it returns once the window closes.
 */
#include "pos/gui/ConfProd.h"

#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvTimer.h"
#include "pos/KvEscPrecoRegras.h"

TConfirmaProduto::TConfirmaProduto(QWidget* owner) : TForm(owner, QStringLiteral("ConfirmaProduto")) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  // The modal result closes the window, so the click handlers need only record the answer. Enter
  // accepts and Esc rejects.
  BtAceito->ModalResult = mrOk;
  BtAceito->SetDefault(true);
  BtRejeitado->ModalResult = mrCancel;
  BtRejeitado->SetCancel(true);
  BtAceito->OnClick = [this](QObject* s) { BtAceitoClick(s); };
  BtRejeitado->OnClick = [this](QObject* s) { BtRejeitadoClick(s); };
  kv::Eventos(this)->OnMouseMove = [](QObject*, TShiftState, int, int) { kv::ReiniciaOcioso(); };
  FormCreate(this);
}

void TConfirmaProduto::FormCreate(QObject*) { AjustaResolucao(this); }
void TConfirmaProduto::BtAceitoClick(QObject*) { Aceito = true; }
void TConfirmaProduto::BtRejeitadoClick(QObject*) { Aceito = false; }

bool ConfirmaProduto(const QString& Empresa, const QString& Descricao, const QString& Codigo,
                     const QString& CodigoFabrica, double Preco) {
  TConfirmaProduto janela;
  const TextosConfirmacao t = TextosConfirmaProduto(Descricao, Codigo, CodigoFabrica, Preco);
  janela.LbEmpresa->setText(Empresa);
  janela.LbDescricao->setText(t.Descricao);
  janela.LbCodigo->setText(t.Codigo);
  janela.LbCodigoFabrica->setText(t.CodigoFabrica);
  // Value and heading are hidden together, so no heading stands without its code.
  janela.LbCodigoFabrica->setVisible(t.MostraCodigoFabrica);
  janela.LbCodigoFabricaTitulo->setVisible(t.MostraCodigoFabrica);
  janela.LbPreco->setText(t.Preco);
  // Closing the window without a button counts as a rejection.
  janela.Aceito = false;
  janela.ShowModal();
  return janela.Aceito;
}
