/*
 * Lets the user edit one company's MDF-e settings over a session that the caller owns. Choosing a
 * company or changing its certificate reloads the session, and mostra then copies it into the
 * controls. In the other direction lida builds a new settings value from the controls, which the
 * save button writes to the company's section. Values typed but not saved are therefore lost when
 * another company is chosen. Two helpers turn radio groups into numbers and back through the names
 * of their buttons.
 */
#include "fiscal/gui/MDFeConfiguracao.h"

#include <QDir>

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "fiscal/KvDFeUtil.h"
#include "fiscal/gui/CertificadoDigital.h"
#include "platform/KvAbort.h"
#include "platform/KvDialogo.h"

// The position is the last character of the checked button's name, so "rgTipoAmb2" gives 2. One
// digit is read, which limits positions to 0 to 9, and 0 is also the answer when nothing is
// checked.
int PosicaoRadioGrupo(const QGroupBox* g) {
  const auto botoes = g->findChildren<QRadioButton*>();
  for (int i = 0; i < botoes.size(); ++i)
    if (botoes[i]->isChecked()) return botoes[i]->objectName().right(1).toInt();
  return 0;
}

// The button is found by its full name: group "rgTipoAmb" with position 1 marks "rgTipoAmb1".
// Renaming a group without renaming its buttons breaks this match.
void MarcaRadioGrupo(QGroupBox* g, int posicao) {
  for (QRadioButton* b : g->findChildren<QRadioButton*>())
    b->setChecked(b->objectName() == g->objectName() + QString::number(posicao));
}

TMDFeConfiguracao::TMDFeConfiguracao(mdfetela::SessaoMDFe& sessao, const QStringList& empresas, QWidget* owner)
    : TForm(owner, QStringLiteral("PnConfiguracao")), s_(sessao) {
  setupUi(this);
  SetPosition(poScreenCenter);
  CbEmpresa->addItems(empresas);
  // The company is selected before the change signal is connected, so opening the window does not
  // load the company again. A current company that is not in the list gives index -1, which
  // selects nothing.
  CbEmpresa->setCurrentIndex(empresas.indexOf(s_.EmpresaAtual));
  connect(CbEmpresa, &QComboBox::currentIndexChanged, this, kv::protegido([this](int) { CbEmpresaChange(); }));
  connect(BtGravarConfig, &QPushButton::clicked, this, kv::protegido([this](bool) { BtGravarConfigClick(); }));
  connect(imgSairConfig, &QPushButton::clicked, this, [this] { Close(); });
  connect(btnCertificado, &QPushButton::clicked, this, kv::protegido([this](bool) { btnCertificadoClick(); }));
  connect(sbtnLogoMarca, &QPushButton::clicked, this, kv::protegido([this](bool) { sbtnLogoMarcaClick(); }));
  connect(sbPathSchemas, &QPushButton::clicked, this, kv::protegido([this](bool) { sbPathSchemasClick(); }));
  PgConfig->setCurrentIndex(0);
  mostra();
  edtCaminho->setFocus();
}

void TMDFeConfiguracao::mostra() {
  const mdfetela::ConfiguracaoEmpresaMDFe& c = s_.Config;
  // A serial number saved in the settings wins; a blank one falls back to the number of the
  // certificate loaded in the component.
  edtNumSerie->setText(c.NumSerie.isEmpty() ? s_.Componente.SSL.CertNumeroSerie() : c.NumSerie);
  MarcaRadioGrupo(rgFormaEmissao, c.FormaEmissao);
  ckSalvar->setChecked(c.Salvar);
  ckExpandirLogo->setChecked(c.ExpandirLogo);
  MarcaRadioGrupo(rgVersaoDF, c.VersaoDF);
  MarcaRadioGrupo(rgTipoAmb, c.Ambiente);
  ckVisualizar->setChecked(c.Visualizar);
  edtProxyHost->setText(c.ProxyHost);
  edtProxyPorta->setText(c.ProxyPorta);
  edtProxyUser->setText(c.ProxyUsuario);
  edtProxySenha->setText(c.ProxySenha);
  MarcaRadioGrupo(rgTipoDAMDFe, c.DAMDFe);
  edtLogoMarca->setText(c.LogoMarca);
  edtPathSchemas->setText(c.PathSchemas);
  // This path is derived from the program's folder for display, and lida does not read it back.
  edtPathLogs->setText(QDir::toNativeSeparators(QDir(s_.PastaPrograma).filePath(QStringLiteral("mdfe"))));
  EdtValidadeCertificado->setText(
      s_.ValidadeCertificado.isValid() ? s_.ValidadeCertificado.toString(QStringLiteral("dd/MM/yy")) : QString());
  EdtUfEmitenteWebService->setText(s_.Emitente.Emitente.UF);
}

mdfetela::ConfiguracaoEmpresaMDFe TMDFeConfiguracao::lida() const {
  mdfetela::ConfiguracaoEmpresaMDFe c;
  c.NumSerie = edtNumSerie->text().trimmed();
  c.FormaEmissao = PosicaoRadioGrupo(rgFormaEmissao);
  c.Salvar = ckSalvar->isChecked();
  c.ExpandirLogo = ckExpandirLogo->isChecked();
  // The version is written as 1 whichever button of rgVersaoDF is marked.
  c.VersaoDF = 1;
  c.Ambiente = PosicaoRadioGrupo(rgTipoAmb);
  c.Visualizar = ckVisualizar->isChecked();
  c.ProxyHost = edtProxyHost->text().trimmed();
  c.ProxyPorta = edtProxyPorta->text().trimmed();
  c.ProxyUsuario = edtProxyUser->text().trimmed();
  // The password is taken as typed, since blanks at its ends may belong to it, while the other
  // text fields are trimmed.
  c.ProxySenha = edtProxySenha->text();
  c.DAMDFe = PosicaoRadioGrupo(rgTipoDAMDFe);
  c.LogoMarca = edtLogoMarca->text().trimmed();
  c.PathSchemas = edtPathSchemas->text().trimmed();
  return c;
}

void TMDFeConfiguracao::CbEmpresaChange() {
  if (CbEmpresa->currentText().isEmpty()) return;
  // The session must change first, because mostra reads everything from it.
  mdfetela::SelecionaEmpresaMDFe(s_, CbEmpresa->currentText());
  mostra();
}

void TMDFeConfiguracao::BtGravarConfigClick() {
  if (CbEmpresa->currentText().trimmed().isEmpty())
    MostraMensagem(s_.Apelido + QStringLiteral(", selecione uma empresa!"), QStringLiteral("Atenção"),
                   QStringLiteral("OK"), 0, clRed, 0, 0, CbEmpresa);
  QString erro;
  if (!mdfetela::GravaConfiguracaoMDFe(s_.PastaPrograma, CbEmpresa->currentText(), lida(), &erro)) {
    // On failure the window stays open, so what was typed can be saved again.
    MostraMensagem(s_.Apelido + QStringLiteral(", não foi possível gravar as configurações: ") + erro,
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  MostraMensagem(s_.Apelido + QStringLiteral(", configurações salvas!"), QStringLiteral("Atenção"),
                 QStringLiteral("OK"), 0, clGreen, 5, 0);
  Close();
}

void TMDFeConfiguracao::btnCertificadoClick() {
  const QString empresa = CbEmpresa->currentText();
  if (empresa.isEmpty()) return;
  // A certificate that cannot be chosen or, chosen, cannot be read: what to check,
  // and the e-CAC page where it can be tested.
  const auto ajuda = [this](const QString& Motivo) {
    // The exact reason goes to the log; the user gets the general help text and the test page.
    GravaLog(QStringLiteral("MDF-e"), QStringLiteral("certificado: ") + Motivo);
    MostraMensagem(s_.Apelido + mdfetela::AjudaCertificadoMDFe(), QStringLiteral("Atenção"), QStringLiteral("OK"), 0,
                   clRed, 0, 0);
    AbreEnderecoWeb(EnderecoEcac());
  };
  try {
    MostrarCertificadoDigital(empresa, this);
    // The certificate the company now has, read again into the component.
    mdfetela::SelecionaEmpresaMDFe(s_, empresa);
  } catch (const std::exception& e) {
    ajuda(QString::fromUtf8(e.what()));
    return;
  }
  // An invalid date counts as a failure only when a certificate is configured as data or as a
  // file. A company without one passes silently.
  if (!s_.ValidadeCertificado.isValid() &&
      (!s_.Componente.SSL.DadosPFX.isEmpty() || !s_.Componente.SSL.ArquivoPFX.isEmpty()))
    ajuda(QStringLiteral("o certificado da empresa não pôde ser lido"));
  // Only the two certificate fields are refreshed, so unsaved edits in the other controls survive.
  // The certificate's own number replaces the one shown.
  edtNumSerie->setText(s_.Componente.SSL.CertNumeroSerie());
  EdtValidadeCertificado->setText(
      s_.ValidadeCertificado.isValid() ? s_.ValidadeCertificado.toString(QStringLiteral("dd/MM/yy")) : QString());
}

void TMDFeConfiguracao::sbtnLogoMarcaClick() {
  const QString arquivo =
      kv::DialogoAbrirArquivo(QStringLiteral("Selecione o Logo"),
                              QStringLiteral("Arquivos BMP (*.bmp);;Todos os Arquivos (*.*)"), s_.PastaPrograma);
  // Cancelling the dialog returns an empty name and keeps the present logo.
  if (!arquivo.isEmpty()) edtLogoMarca->setText(arquivo);
}

void TMDFeConfiguracao::sbPathSchemasClick() {
  const QString pasta =
      kv::DialogoEscolherPasta(QStringLiteral("Selecione a pasta onde está o schemas"), edtPathSchemas->text());
  if (!pasta.isEmpty()) {
    edtPathSchemas->setText(pasta);
    return;
  }
  // Cancelling here does not keep the typed folder: the default one replaces it, and the user is
  // told so.
  const QString padrao = mdfetela::PastaSchemasPadraoMDFe(s_.PastaPrograma);
  edtPathSchemas->setText(padrao);
  MostraMensagem(s_.Apelido + QStringLiteral(", nenhuma pasta foi selecionada, será definida a padrão[") + padrao +
                     QStringLiteral("]!"),
                 QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clYellow, 0, 0);
}

void AbreConfiguracaoMDFe(mdfetela::SessaoMDFe& Sessao, const QStringList& Empresas) {
  // The window keeps a reference to the session, which must therefore live until ShowModal
  // returns.
  TMDFeConfiguracao f(Sessao, Empresas);
  f.ShowModal();
}
