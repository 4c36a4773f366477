/*
 * Gathers a reason and the choice of keeping or reversing the movement, asks for a yes, and passes
 * a request to nfcetela::CancelarNotaFiscalNFCe. AbreCancelamentoNFCe builds the dialog on the
 * stack, shows it modally and reads Resultado and Resposta once it has closed, so both have to be
 * set before Close. A refused cancellation leaves the dialog open for another try.
 */
#include "fiscal/gui/NFCeCancelamento.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/nfce/NFCeFluxo.h"
#include "fiscal/nfce/NFCeServicos.h"
#include "platform/KvAbort.h"

TNFCeCancelamento::TNFCeCancelamento(const QString& empresa, const QString& numero, QWidget* owner, bool menu,
                                     const QString& recno)
    : TForm(owner, QStringLiteral("PnCancelamento")), empresa_(empresa), numero_(numero), recno_(recno), menu_(menu) {
  setupUi(this);
  SetPosition(poScreenCenter);
  connect(CancelamentoSiga, &QPushButton::clicked, this, kv::protegido([this](bool) { CancelamentoSigaClick(); }));
  connect(CancelamentoSaida, &QPushButton::clicked, this, [this] { Close(); });
  connect(EdMotivoCancelamento, &QPlainTextEdit::textChanged, this, [this] { EdMotivoCancelamentoChange(); });
}

void TNFCeCancelamento::EdMotivoCancelamentoChange() {
  LbCaracteresCancelar->setText(nfcetela::ContadorCaracteres(EdMotivoCancelamento->toPlainText()));
}

void TNFCeCancelamento::CancelamentoSigaClick() {
  // A new flow for each press, so Respostas holds the answer to this try and nothing of an earlier
  // one.
  nfcetela::FluxoNFCe f;
  if (!CkManterNota->isChecked() && !CkApagarNota->isChecked())
    nfcetela::AvisaNFCe(f, QStringLiteral("Define se a venda deve ser mantida ou não !!!"), QStringLiteral("Atenção"),
                        QStringLiteral("?"), clRed);
  // A reason made up of blanks counts as empty here, but the request below carries the text as
  // typed, untrimmed.
  if (EdMotivoCancelamento->toPlainText().trimmed().isEmpty()) {
    nfcetela::AvisaNFCe(f, QStringLiteral("Motivo do concelamento não pode ficar em branco !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), clRed);
    EdMotivoCancelamento->setFocus();
    return;
  }
  // The note asked about is the one the procedure cancels.
  const QString nota = nfcetela::NotaFiscalACancelar(&KvDb->Rede, empresa_, numero_, recno_);
  // Anything but the exact answer "SIM" leaves with nothing sent and the dialog still open;
  // Resultado then keeps Recusado, since any other outcome would already have closed it.
  if (nfcetela::AvisaNFCe(f,
                          ApelidoLogado + QStringLiteral(", tem certeza que deseja cancelar a nota fiscal [ ") + nota +
                              QStringLiteral(" ] associado ao movimento de número [ ") + numero_ +
                              QStringLiteral(" ] ? "),
                          QStringLiteral("Responda-me"), QStringLiteral("?"), clYellow) != u"SIM")
    return;
  nfcetela::PedidoCancelamento p;
  p.Empresa = empresa_;
  p.Numero = numero_;
  p.Recno = recno_;
  p.Motivo = EdMotivoCancelamento->toPlainText();
  p.Manter = CkManterNota->isChecked();
  p.Apagar = CkApagarNota->isChecked();
  p.Menu = menu_;
  Resultado = nfcetela::CancelarNotaFiscalNFCe(f, p);
  Resposta = f.Respostas;
  // On Recusado the typed reason and the two checks stay for a corrected try.
  if (Resultado != nfcetela::ResultadoCancelamento::Recusado) Close();
}

nfcetela::ResultadoCancelamento AbreCancelamentoNFCe(const QString& empresa, const QString& numero, bool menu,
                                                     const QString& titulo, QString* resposta,
                                                     const QString& recno) {
  TNFCeCancelamento f(empresa, numero, nullptr, menu, recno);
  if (!titulo.isEmpty()) f.setWindowTitle(titulo);
  f.ShowModal();
  // Leaving by the exit button before any try yields an empty answer and Recusado.
  if (resposta) *resposta = f.Resposta;
  return f.Resultado;
}
