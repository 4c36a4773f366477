/*
 * Edits one company's CT-e settings in a modal window working on the session its caller owns. The
 * fields are filled from the session by mostra() and read back by lida(), which runs only when the
 * user saves. Choosing another company selects it in the shared session at once, so that choice
 * outlasts the window even when nothing is saved. Saving checks the company and the contingency
 * date-time, writes the settings for that company, and then puts the schemas folder and the logo
 * expansion into the session.
 */
#include "fiscal/gui/CTeConfiguracao.h"

#include <QDir>

#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "fiscal/gui/CertificadoDigital.h"
#include "fiscal/gui/MDFeConfiguracao.h"
#include "platform/KvAbort.h"
#include "platform/KvDialogo.h"

namespace {

// Includes the time because the save check refuses a date without one: 5 March 2026 at 14:30 is
// shown as "05/03/2026 14:30:00", and that same text is parsed again when saving.
const QString kMascaraContingenciaCTe = QStringLiteral("dd/MM/yyyy HH:mm:ss");

}  // namespace

TCTeConfiguracao::TCTeConfiguracao(ctetela::SessaoCTe& sessao, const QStringList& empresas, QWidget* owner)
    : TForm(owner, QStringLiteral("PnConfiguracao")), s_(sessao) {
  setupUi(this);
  SetPosition(poScreenCenter);
  CbEmpresa->addItems(empresas);
  // A current company that is not in the list gives index -1, which leaves the combo without a
  // selection; saving then asks for a company.
  CbEmpresa->setCurrentIndex(empresas.indexOf(s_.EmpresaAtual));
  // Connected only after the combo is filled and positioned. addItems() on an empty combo already
  // makes the first item current, so an earlier connection would switch the session to that
  // company.
  connect(CbEmpresa, &QComboBox::currentIndexChanged, this, kv::protegido([this](int) { CbEmpresaChange(); }));
  connect(BtGravarConfig, &QPushButton::clicked, this, kv::protegido([this](bool) { BtGravarConfigClick(); }));
  connect(imgSairConfig, &QPushButton::clicked, this, [this] { Close(); });
  connect(btnCertificado, &QPushButton::clicked, this, kv::protegido([this](bool) { btnCertificadoClick(); }));
  connect(sbtnLogoMarca, &QPushButton::clicked, this, kv::protegido([this](bool) { sbtnLogoMarcaClick(); }));
  connect(sbPathSchemas, &QPushButton::clicked, this, kv::protegido([this](bool) { sbPathSchemasClick(); }));
  PgConfig->setCurrentIndex(0);
  mostra();
  edtNumSerie->setFocus();
}

// Refills the fields from the session and drops whatever was typed but not saved. Some empty
// settings are shown with a default, and lida() cannot tell a default from typed text, so saving
// stores the certificate number or contingency reason displayed here.
void TCTeConfiguracao::mostra() {
  const ctetela::ConfiguracaoEmpresaCTe& c = s_.Config;
  edtNumSerie->setText(c.NumSerie.isEmpty() ? s_.Componente.SSL.CertNumeroSerie() : c.NumSerie);
  EdtValidadeCertificado->setText(
      s_.ValidadeCertificado.isValid() ? s_.ValidadeCertificado.toString(QStringLiteral("dd/MM/yy")) : QString());
  MarcaRadioGrupo(rgFormaEmissao, c.FormaEmissao);
  ckSalvar->setChecked(c.Salvar);
  MarcaRadioGrupo(rgTipoDACTe, c.DACTE);
  edtLogoMarca->setText(c.LogoMarca);
  ckExpandirLogo->setChecked(s_.Dacte.Opcoes.ExpandeLogo);
  edtPathSchemas->setText(s_.PastaSchemas.isEmpty() ? ctetela::PastaSchemasPadraoCTe(s_.PastaPrograma)
                                                    : s_.PastaSchemas);
  // The default folder is for display only: lida() takes this path from the session, not from the
  // field.
  edtPathLogs->setText(c.PathSalvar.isEmpty()
                           ? QDir::toNativeSeparators(QDir(s_.PastaPrograma).filePath(QStringLiteral("cte")))
                           : c.PathSalvar);
  edtContingenciaMotivo->setText(c.ContingenciaMotivo.isEmpty() ? QStringLiteral("Problemas técnicos com")
                                                                : c.ContingenciaMotivo);
  edtContingenciaDataHora->setText(
      c.ContingenciaDataHora.isValid() ? c.ContingenciaDataHora.toString(kMascaraContingenciaCTe) : QString());
  EdtUfEmitenteWebService->setText(s_.Emitente.Emitente.UF);
  MarcaRadioGrupo(rgTipoAmb, c.Ambiente);
  ckVisualizar->setChecked(c.Visualizar);
  edtProxyHost->setText(c.ProxyHost);
  edtProxyPorta->setText(c.ProxyPorta);
  edtProxyUser->setText(c.ProxyUsuario);
  edtProxySenha->setText(c.ProxySenha);
  edtSmtpHost->setText(c.SmtpHost);
  edtSmtpPorta->setText(c.SmtpPorta);
  edtSmtpUsuario->setText(c.SmtpUsuario);
  edtSmtpSenha->setText(c.SmtpSenha);
  edtAssunto->setText(c.Assunto);
  ckSSL->setChecked(c.SSL);
  mmMensagem->setPlainText(c.Mensagem);
}

// Builds a new settings record from the fields without changing the session. Text is trimmed,
// except the passwords and the message, where spaces at the ends may be meant.
ctetela::ConfiguracaoEmpresaCTe TCTeConfiguracao::lida() const {
  ctetela::ConfiguracaoEmpresaCTe c;
  c.NumSerie = edtNumSerie->text().trimmed();
  c.FormaEmissao = PosicaoRadioGrupo(rgFormaEmissao);
  c.Salvar = ckSalvar->isChecked();
  c.DACTE = PosicaoRadioGrupo(rgTipoDACTe);
  c.LogoMarca = edtLogoMarca->text().trimmed();
  c.PathSalvar = s_.Config.PathSalvar;
  c.Ambiente = PosicaoRadioGrupo(rgTipoAmb);
  c.Visualizar = ckVisualizar->isChecked();
  c.ProxyHost = edtProxyHost->text().trimmed();
  c.ProxyPorta = edtProxyPorta->text().trimmed();
  c.ProxyUsuario = edtProxyUser->text().trimmed();
  c.ProxySenha = edtProxySenha->text();
  c.SmtpHost = edtSmtpHost->text().trimmed();
  c.SmtpPorta = edtSmtpPorta->text().trimmed();
  c.SmtpUsuario = edtSmtpUsuario->text().trimmed();
  c.SmtpSenha = edtSmtpSenha->text();
  c.Assunto = edtAssunto->text().trimmed();
  c.SSL = ckSSL->isChecked();
  c.ContingenciaMotivo = edtContingenciaMotivo->text().trimmed();
  // As shown: text() drops the mask's blanks, and "1_/12/2026" became the 1st.
  c.ContingenciaDataHora = DataHoraDigitada(TextoDoCampo(edtContingenciaDataHora));
  c.Mensagem = mmMensagem->toPlainText();
  return c;
}

void TCTeConfiguracao::CbEmpresaChange() {
  if (CbEmpresa->currentText().isEmpty()) return;
  // The session must change company before mostra() runs, since mostra() reads only from the
  // session.
  ctetela::SelecionaEmpresaCTe(s_, CbEmpresa->currentText());
  mostra();
}

void TCTeConfiguracao::BtGravarConfigClick() {
  if (CbEmpresa->currentText().trimmed().isEmpty()) {
    MostraMensagem(s_.Apelido + QStringLiteral(", selecione uma empresa!"), QStringLiteral("Atenção"),
                   QStringLiteral("OK"), 0, clRed, 0, 0, CbEmpresa);
    return;
  }
  // A contingency date-time that is typed but no date-time stops the save; so does
  // a date without its time, which would state an entry into contingency at
  // midnight that nobody typed.
  const QString digitada = TextoDoCampo(edtContingenciaDataHora);
  bool horaDigitada = false;
  // An untouched field passes and means no contingency date. With "10/03/2026" and no time, the
  // date may parse but horaDigitada stays false, so the save stops here.
  if (!DataNaoDigitada(digitada) && (!DataHoraDigitada(digitada, &horaDigitada).isValid() || !horaDigitada)) {
    MostraMensagem(s_.Apelido + QStringLiteral(", a data e hora da contingência não é válida!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, edtContingenciaDataHora);
    return;
  }
  QString erro;
  // On failure the window stays open with the typed values, and the two session fields below are
  // left unchanged.
  if (!ctetela::GravaConfiguracaoCTe(s_.PastaPrograma, CbEmpresa->currentText(), lida(), &erro)) {
    MostraMensagem(s_.Apelido + QStringLiteral(", não foi possível gravar as configurações: ") + erro,
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  // The panel's fields that are not stored stay in the session.
  s_.PastaSchemas = edtPathSchemas->text().trimmed();
  s_.Dacte.Opcoes.ExpandeLogo = ckExpandirLogo->isChecked();
  MostraMensagem(s_.Apelido + QStringLiteral(", configurações salvas!"), QStringLiteral("Atenção"),
                 QStringLiteral("OK"), 0, clGreen, 5, 0);
  Close();
}

void TCTeConfiguracao::btnCertificadoClick() {
  const QString empresa = CbEmpresa->currentText();
  if (empresa.isEmpty()) return;
  MostrarCertificadoDigital(empresa, this);
  // Selects the same company again after the certificate window, so the session's certificate data
  // is current before it is shown.
  ctetela::SelecionaEmpresaCTe(s_, empresa);
  // Only the two certificate fields are refreshed. Calling mostra() here would discard unsaved
  // edits in the others.
  edtNumSerie->setText(s_.Componente.SSL.CertNumeroSerie());
  EdtValidadeCertificado->setText(
      s_.ValidadeCertificado.isValid() ? s_.ValidadeCertificado.toString(QStringLiteral("dd/MM/yy")) : QString());
}

void TCTeConfiguracao::sbtnLogoMarcaClick() {
  const QString arquivo =
      kv::DialogoAbrirArquivo(QStringLiteral("Selecione o Logo"),
                              QStringLiteral("Arquivos BMP (*.bmp);;Todos os Arquivos (*.*)"), s_.PastaPrograma);
  // Cancelling the dialog returns an empty name and keeps the present logo.
  if (!arquivo.isEmpty()) edtLogoMarca->setText(arquivo);
}

void TCTeConfiguracao::sbPathSchemasClick() {
  const QString pasta =
      kv::DialogoEscolherPasta(QStringLiteral("Selecione a pasta onde está o schemas"), edtPathSchemas->text());
  // Unlike the logo, an empty answer does not keep the old text: the default schemas folder
  // replaces it.
  edtPathSchemas->setText(pasta.isEmpty() ? ctetela::PastaSchemasPadraoCTe(s_.PastaPrograma) : pasta);
}

// ShowModal() holds the caller until the window closes, so the form can live on the stack and its
// reference to Sessao stays valid throughout.
void AbreConfiguracaoCTe(ctetela::SessaoCTe& Sessao, const QStringList& Empresas) {
  TCTeConfiguracao f(Sessao, Empresas);
  f.ShowModal();
}
