/*
 * Collects the fields that describe a range of NFC-e numbers and has nfcetela::InutilizaNumeracao
 * check and void it. Success closes the dialog with Inutilizada set; failure keeps it open and
 * moves the focus to the field the procedure blamed.
 */
#include "fiscal/gui/NFCeInutilizacao.h"

#include "fiscal/nfce/NFCeCancelamento.h"
#include "fiscal/nfce/NFCeFluxo.h"
#include "platform/KvAbort.h"

TNFCeInutilizacao::TNFCeInutilizacao(const QString& empresa, QWidget* owner)
    : TForm(owner, QStringLiteral("PnInutiliza")), empresa_(empresa) {
  setupUi(this);
  SetPosition(poScreenCenter);
  connect(ImSigaInutilizar, &QPushButton::clicked, this, kv::protegido([this](bool) { ImSigaInutilizarClick(); }));
  connect(InutilizarSaida, &QPushButton::clicked, this, [this] { Close(); });
  connect(MeInutilizaMotivo, &QPlainTextEdit::textChanged, this, [this] { MeInutilizaMotivoChange(); });
  EdInutilizaAno->setFocus();
}

void TNFCeInutilizacao::MeInutilizaMotivoChange() {
  Lbcaracteres->setText(nfcetela::ContadorCaracteres(MeInutilizaMotivo->toPlainText()));
}

void TNFCeInutilizacao::ImSigaInutilizarClick() {
  nfcetela::PedidoInutilizacao p;
  p.Ano = EdInutilizaAno->text();
  p.Modelo = EdInutilizaModelo->text();
  p.Serie = EdInutilizaSerie->text();
  p.Inicio = EdInutilizaInicio->text();
  p.Fim = EdInutilizaFim->text();
  p.Motivo = MeInutilizaMotivo->toPlainText();
  nfcetela::FluxoNFCe f;
  // Starts as Nenhum, so a failure that blames no field leaves the focus where it was.
  nfcetela::CampoInutilizacao foco = nfcetela::CampoInutilizacao::Nenhum;
  const bool inutilizou = nfcetela::InutilizaNumeracao(f, empresa_, p, &foco);
  // Copied before the outcome is tested, so the caller gets the answer to a failed try as well.
  Resposta = f.Respostas;
  if (inutilizou) {
    Inutilizada = true;
    Close();
    return;
  }
  using C = nfcetela::CampoInutilizacao;
  // The casts give the branches one common type, as the fields are of different widget classes;
  // Nenhum ends in nullptr.
  QWidget* campo = foco == C::Ano      ? static_cast<QWidget*>(EdInutilizaAno)
                   : foco == C::Inicio ? static_cast<QWidget*>(EdInutilizaInicio)
                   : foco == C::Fim    ? static_cast<QWidget*>(EdInutilizaFim)
                   : foco == C::Motivo ? static_cast<QWidget*>(MeInutilizaMotivo)
                   : foco == C::Modelo ? static_cast<QWidget*>(EdInutilizaModelo)
                   : foco == C::Serie  ? static_cast<QWidget*>(EdInutilizaSerie)
                                       : nullptr;
  if (campo) campo->setFocus();
}

bool AbreInutilizacaoNFCe(const QString& empresa, QString* resposta) {
  TNFCeInutilizacao f(empresa);
  f.ShowModal();
  if (resposta) *resposta = f.Resposta;
  // Stays false when the user leaves after failed tries, even if Resposta carries text.
  return f.Inutilizada;
}
