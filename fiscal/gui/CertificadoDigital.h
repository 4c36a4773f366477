#pragma once
// The certificate and emission settings window of a company: the certificate in
// force (a PFX file chosen on disk or kept in the database, with its password, or
// a certificate of the program's store by its serial)
// and the NF-e and NFC-e emission settings, each page enabled by its right. The
// rules and statements are in fiscal/nfce/CertificadoDigitalRegras.
#include <QSet>
#include <QString>

#include "fiscal/gui/ui_CertificadoDigital.h"
#include "fiscal/nfce/CertificadoDigitalRegras.h"
#include "platform/KvDialogo.h"
#include "platform/gui/KvForm.h"

class TCertificadoDigital : public TForm, public Ui::TCertificadoDigital {
  Q_OBJECT
public:
  explicit TCertificadoDigital(const QString& Empresa, QWidget* Owner = nullptr);

  void FormShow(QObject* Sender);
  // True when the window may close: nothing typed is left unsaved, or the user
  // chose to save it (and it was saved) or to leave it.
  bool FormCloseQuery();
  void PgConfigChange();
  // The three choose buttons.
  void BtCertificadoXMLClick(QObject* Sender);
  void BtnLimparCertificadoClick(QObject* Sender);
  void BtSalvarCertificadoClick(QObject* Sender);
  void btnSalvarNFeClick(QObject* Sender);
  void btnNFCeClick(QObject* Sender);
  // After a change of a library list: the codes its user changed written to the
  // row, and the lists shown again as stored.
  void AtualizaSSLLibsCombo();

  void CarregarDadosCertificado();
  void CarregarDadosNFe();
  void CarregarDadosNFCe();

  QString Empresa;
  QString RecnoEmpresa;

private:
  certificado::Bibliotecas bibliotecasDaTela() const;
  void mostraBibliotecas(const certificado::Bibliotecas& B);
  void mostraResultado(const certificado::Resultado& R, QWidget* Foco);
  void salvaEmissao(bool NFCe);
  void mostraEmissao(bool NFCe);
  void aplicaDireitos();
  // The page's right, read again when its action runs (not only the enabled
  // state of its controls): true, after telling the user, when it is missing.
  bool semDireito(const char* Direito);
  // The certificate's password, asked in an input box.
  kv::RespostaDialogo pedeSenha();
  // The window's notices (title "Atenção" unless given), counted so that a
  // save refused with its own notice is not told a second time on closing.
  void mensagemErro(const QString& Texto, QWidget* Foco, const QString& Titulo = QStringLiteral("Atenção"));
  int avisos_ = 0;
  // The library codes the certificate page last read from the row: a change of
  // one list writes only the codes that differ from them.
  certificado::Bibliotecas libsLidas_;
  // The certificate the page last showed: "Retirar certificado" takes only that one.
  certificado::LinhaCertificado certificadoLido_;
  // Pages holding input the user typed and has not saved: switching to one
  // shows it as typed instead of reading the row again.
  QSet<QWidget*> digitadas_;
  // Each emission page as it was last read, so that its save writes only what
  // the user changed since.
  certificado::Emissao lidaNFe_, lidaNFCe_;
  bool carregando_ = false;
  bool perguntandoSenha_ = false;
};

// Opens the window modally for the company (the owner's screen stays behind).
void MostrarCertificadoDigital(const QString& Empresa, QObject* Dono);
