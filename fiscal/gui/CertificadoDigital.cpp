#include "fiscal/gui/CertificadoDigital.h"

#include <QRadioButton>
#include <QStyle>

#include "app/core/FrmVariaveis.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "fiscal/gui/CertificadoRepositorio.h"
#include "fiscal/nfce/RepositorioCertificados.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvDialogo.h"
#include "platform/gui/KvControles.h"

namespace {

using kvrede::rede;

}  // namespace

void TCertificadoDigital::mensagemErro(const QString& texto, QWidget* foco, const QString& titulo) {
  ++avisos_;
  MostraMensagem(texto, titulo, QStringLiteral("ERRO"), 0, clRed, 0, 0, foco);
}

TCertificadoDigital::TCertificadoDigital(const QString& empresa, QWidget* owner)
    : TForm(owner, QStringLiteral("CertificadoDigital")), Empresa(empresa) {
  setupUi(this);
  SetPosition(poScreenCenter);
  SetCaption(QStringLiteral(" Certificado digital da empresa (") + empresa + u')');
  ImageCertificado->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(24, 24));
  ImageCertificado->setToolTip(QStringLiteral("Certificado alocado no banco de dados"));
  // The serial is chosen in the program's certificate store, never typed.
  DbeEdtSerialCertificado->setReadOnly(true);
  for (TMaskEdit* e : {EdtDataHoraContingenciaNFe, EdtDataHoraContingenciaNFCe})
    e->SetEditMask(QStringLiteral("!99/99/0000 !90:00:00>;1;_"));

  // The lists, from the codes' names, at their first entry until a page is read.
  const std::pair<QComboBox*, QStringList> listas[] = {{cbSSLLib, certificado::ListaSSLLib()},
                                                       {cbCryptLib, certificado::ListaCryptLib()},
                                                       {cbHttpLib, certificado::ListaHttpLib()},
                                                       {cbXmlSignLib, certificado::ListaXmlSignLib()},
                                                       {cbSSLType, certificado::ListaSSLType()}};
  for (const auto& [lista, nomes] : listas) {
    lista->addItems(nomes);
    lista->setCurrentIndex(0);
    connect(lista, &QComboBox::activated, this, kv::protegido([this](int) { AtualizaSSLLibsCombo(); }));
  }
  for (QComboBox* c : {cbFormaEmissaoNFe, cbFormaEmissaoNFCe}) {
    c->addItems(certificado::ListaFormaEmissao());
    c->setCurrentIndex(-1);
  }
  for (QComboBox* c : {cbCrtNFe, cbCrtNFCe}) {
    c->addItems(certificado::ListaCrt());
    c->setCurrentIndex(-1);
  }

  OnShow = [this](QObject* s) { FormShow(s); };
  // Every road that closes the window (its close box, Esc, the end of the modal
  // loop) asks first about what was typed on any page and not saved.
  OnCloseQuery = [this](QObject*, bool& podeFechar) { podeFechar = FormCloseQuery(); };
  auto clique = [](QWidget* w, auto f) { kv::Eventos(w)->OnClick = f; };
  for (QWidget* b : {btnCertificadoCaminho, btnCertificadoBanco, btnCertificadoSerial})
    clique(b, [this](QObject* s) { BtCertificadoXMLClick(s); });
  clique(BtnLimparCertificado, [this](QObject* s) { BtnLimparCertificadoClick(s); });
  clique(BtSalvarCertificado, [this](QObject* s) { BtSalvarCertificadoClick(s); });
  clique(btnSalvarNFe, [this](QObject* s) { btnSalvarNFeClick(s); });
  clique(GravarNFCe, [this](QObject* s) { btnNFCeClick(s); });
  connect(PgConfig, &QTabWidget::currentChanged, this, kv::protegido([this](int) { PgConfigChange(); }));
  // What the user changes by hand (never what a load shows) marks its page;
  // the library lists are written as soon as they change.
  for (QWidget* pagina : {PgCertificado, PgNFe, PgNFCe}) {
    auto marca = [this, pagina] { digitadas_.insert(pagina); };
    for (QLineEdit* e : pagina->findChildren<QLineEdit*>()) connect(e, &QLineEdit::textEdited, this, marca);
    for (QComboBox* c : pagina->findChildren<QComboBox*>())
      if (pagina != PgCertificado) connect(c, &QComboBox::activated, this, marca);
    for (QAbstractButton* b : pagina->findChildren<QRadioButton*>()) connect(b, &QAbstractButton::clicked, this, marca);
  }

  certificado::InstalaRepositorio();
  RecnoEmpresa = certificado::RecnoEmpresa(rede(), Empresa);
  aplicaDireitos();
}

void TCertificadoDigital::aplicaDireitos() {
  const std::tuple<QWidget*, QLabel*, const char*> paginas[] = {
      {PgNFe, LbDireitoNFe, "nfealteraconfigfiscal"},
      {PgNFCe, LbDireitoNFCe, "nfcealteraconfigfiscal"},
      {PgCertificado, LbDireitoCertificado, "certificadoalteraconfigfiscal"}};
  for (const auto& [pagina, aviso, direito] : paginas) {
    const bool pode = TemDireito(QLatin1String(direito));
    // The notice stays readable on a page the user may not change.
    for (QWidget* w : pagina->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      if (w != aviso) w->setEnabled(pode);
    aviso->setVisible(!pode);
  }
}

void TCertificadoDigital::FormShow(QObject*) {
  CarregarDadosCertificado();
  CarregarDadosNFCe();
  CarregarDadosNFe();
}

bool TCertificadoDigital::FormCloseQuery() {
  if (digitadas_.isEmpty()) return true;
  QStringList paginas;
  for (QWidget* pagina : {PgCertificado, PgNFe, PgNFCe})
    if (digitadas_.contains(pagina)) paginas << PgConfig->tabText(PgConfig->indexOf(pagina)).remove(u'&');
  const QString nomes = paginas.join(QStringLiteral(", "));
  if (MostraMensagem(ApelidoLogado + QStringLiteral(", as alterações digitadas em ") + nomes +
                         QStringLiteral(" não foram salvas. Deseja salvá-las antes de fechar?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) != u"SIM")
    return true;
  // Each page saved in turn as its own button saves it, shown while it is
  // (its refusal puts the focus on its field); the first page its save refused
  // keeps the window open on it, with what was typed, told once: by the save's
  // own notice, or by this one when the save said nothing.
  for (QWidget* pagina : {PgCertificado, PgNFe, PgNFCe}) {
    if (!digitadas_.contains(pagina)) continue;
    PgConfig->setCurrentWidget(pagina);
    const int antes = avisos_;
    if (pagina == PgCertificado) BtSalvarCertificadoClick(BtSalvarCertificado);
    else salvaEmissao(pagina == PgNFCe);
    if (!digitadas_.contains(pagina)) continue;
    if (avisos_ == antes)
      mensagemErro(ApelidoLogado + QStringLiteral(", as alterações de ") +
                       PgConfig->tabText(PgConfig->indexOf(pagina)).remove(u'&') +
                       QStringLiteral(" não puderam ser salvas: verifique os campos e salve de novo, ou feche sem "
                                      "salvar."),
                   nullptr);
    return false;
  }
  return true;
}

void TCertificadoDigital::PgConfigChange() {
  if (digitadas_.contains(PgConfig->currentWidget())) return;
  if (PgConfig->currentWidget() == PgCertificado) CarregarDadosCertificado();
  else if (PgConfig->currentWidget() == PgNFe) CarregarDadosNFe();
  else CarregarDadosNFCe();
}

certificado::Bibliotecas TCertificadoDigital::bibliotecasDaTela() const {
  return {cbSSLLib->currentIndex(), cbCryptLib->currentIndex(), cbHttpLib->currentIndex(), cbXmlSignLib->currentIndex(),
          cbSSLType->currentIndex()};
}

void TCertificadoDigital::mostraBibliotecas(const certificado::Bibliotecas& b) {
  cbSSLLib->setCurrentIndex(b.SSLLib);
  cbCryptLib->setCurrentIndex(b.CryptLib);
  cbHttpLib->setCurrentIndex(b.HttpLib);
  cbXmlSignLib->setCurrentIndex(b.XmlSignLib);
  cbSSLType->setCurrentIndex(b.SSLType);
  cbSSLType->setEnabled(certificado::TipoSSLHabilitado(b.HttpLib) && PgCertificado->isEnabled() &&
                        cbSSLLib->isEnabled());
}

bool TCertificadoDigital::semDireito(const char* Direito) {
  if (TemDireito(QLatin1String(Direito))) return false;
  mensagemErro(ApelidoLogado + QStringLiteral(", você não tem direito a alterar esta configuração !!!"), nullptr);
  return true;
}

void TCertificadoDigital::AtualizaSSLLibsCombo() {
  if (semDireito("certificadoalteraconfigfiscal")) return;
  const certificado::Bibliotecas b = bibliotecasDaTela();
  mostraBibliotecas(b);
  const certificado::LinhaCertificado l = certificado::LeLinha(rede(), RecnoEmpresa);
  if (!l.Existe) return;
  QString erro;
  if (!certificado::GravaBibliotecas(rede(), l.Recno, b, &erro, &libsLidas_)) {
    mensagemErro(ApelidoLogado + QStringLiteral(", não foi possível gravar as bibliotecas: ") + erro, nullptr);
    return;
  }
  // The lists as stored now, with what another workstation chose in the others.
  libsLidas_ = certificado::LeLinha(rede(), RecnoEmpresa).Libs;
  mostraBibliotecas(libsLidas_);
}

void TCertificadoDigital::CarregarDadosCertificado() {
  using certificado::Fonte;
  const certificado::LinhaCertificado l = certificado::LeLinha(rede(), RecnoEmpresa);
  certificadoLido_ = l;
  digitadas_.remove(PgCertificado);
  ImageCertificado->setVisible(false);
  DbeEdtCaminhoCertificado->setText(l.Caminho);
  DbeEdtSerialCertificado->setText(l.Serial);
  // The stored password is never put back into the edit: an empty edit keeps it.
  DbEdtSenhaCertificado->clear();
  LbDadosCertificado->setText(QString::fromUtf8(certificado::SemCertificado));
  const Fonte fonte = l.EmVigor();
  const bool pagina = TemDireito(QStringLiteral("certificadoalteraconfigfiscal"));
  DbeEdtCaminhoCertificado->setEnabled(pagina && fonte != Fonte::Banco && fonte != Fonte::Repositorio);
  libsLidas_ = l.Libs;
  if (fonte == Fonte::Nenhuma) {
    mostraBibliotecas(l.Libs);
    return;
  }
  mostraBibliotecas(l.Libs);
  // Showing the page stores the defaults in the columns of the row that had
  // none, leaving the codes another workstation chose meanwhile.
  certificado::CompletaBibliotecas(rede(), l.Recno, l.Libs, nullptr);
  ImageCertificado->setVisible(fonte == Fonte::Banco);
  const certificado::LeituraCertificado lido = certificado::LeDaLinha(l);
  LbDadosCertificado->setText(lido.Ok ? certificado::Resumo(lido) : lido.Erro);
  if (lido.Ok) return;
  mensagemErro(ApelidoLogado + certificado::MensagemLeitura(lido.Erro), nullptr);
  // The certificate kept in the row stays there (a mistyped password must not
  // lose it): its password is asked again, and stored when it opens it.
  if (fonte != Fonte::Banco || !pagina || perguntandoSenha_) return;
  perguntandoSenha_ = true;
  const kv::RespostaDialogo senha = pedeSenha();
  if (senha.ok)
    mostraResultado(certificado::GuardaSenhaBanco(rede(), RecnoEmpresa, senha.valor, ApelidoLogado,
                                                  QDate::currentDate()),
                    DbEdtSenhaCertificado);
  perguntandoSenha_ = false;
}

kv::RespostaDialogo TCertificadoDigital::pedeSenha() {
  kv::PedidoDialogo p;
  p.tipo = kv::TipoDialogo::Entrada;
  p.titulo = QStringLiteral("Certificado");
  p.texto = QStringLiteral("Digite a senha");
  p.senha = true;
  return kv::apresentaDialogo(p);
}

void TCertificadoDigital::mostraResultado(const certificado::Resultado& r, QWidget* foco) {
  if (r.Gravado) CarregarDadosCertificado();
  if (!r.Mensagem.isEmpty()) mensagemErro(r.Mensagem, nullptr);
  else if (!r.Aviso.isEmpty()) mensagemErro(r.Aviso, nullptr);
  // Refused while another workstation chose another certificate: the page shows
  // the one the row now holds, and a "Salvar" after it is made over that one.
  if (!r.Gravado && !certificado::MesmoCertificado(certificado::LeLinha(rede(), RecnoEmpresa), certificadoLido_))
    CarregarDadosCertificado();
  if (foco) foco->setFocus();
}

void TCertificadoDigital::BtCertificadoXMLClick(QObject* sender) {
  if (semDireito("certificadoalteraconfigfiscal")) return;
  using certificado::Fonte;
  const Fonte fonte = sender == btnCertificadoBanco    ? Fonte::Banco
                      : sender == btnCertificadoSerial ? Fonte::Repositorio
                                                       : Fonte::Arquivo;
  if (fonte == Fonte::Repositorio) {
    // The store's chooser (with its import); nothing chosen changes nothing.
    const QString serie = EscolheCertificadoRepositorio();
    if (serie.isEmpty()) return;
    mostraResultado(certificado::GuardaEscolhido(rede(), RecnoEmpresa, fonte, serie, QString(), ApelidoLogado,
                                                 QDate::currentDate()),
                    nullptr);
    return;
  }
  const QString arquivo = kv::DialogoAbrirArquivo(QString::fromUtf8(certificado::TituloEscolha),
                                                  QString::fromUtf8(certificado::FiltroEscolha), kv::pastaPrograma());
  if (arquivo.isEmpty()) return;
  const kv::RespostaDialogo senha = pedeSenha();
  if (!senha.ok) return;
  mostraResultado(certificado::GuardaEscolhido(rede(), RecnoEmpresa, fonte, arquivo, senha.valor, ApelidoLogado,
                                               QDate::currentDate()),
                  DbEdtSenhaCertificado);
}

void TCertificadoDigital::BtnLimparCertificadoClick(QObject*) {
  if (semDireito("certificadoalteraconfigfiscal")) return;
  QString erro;
  if (!certificado::Retira(rede(), RecnoEmpresa, certificadoLido_, &erro))
    mensagemErro(ApelidoLogado + QStringLiteral(", não foi possível retirar o certificado: ") + erro, nullptr);
  CarregarDadosCertificado();
}

void TCertificadoDigital::BtSalvarCertificadoClick(QObject*) {
  if (semDireito("certificadoalteraconfigfiscal")) return;
  mostraResultado(certificado::GuardaEditado(rede(), RecnoEmpresa, DbeEdtCaminhoCertificado->text(),
                                             DbEdtSenhaCertificado->text(), ApelidoLogado, QDate::currentDate(),
                                             &certificadoLido_),
                  nullptr);
}

void TCertificadoDigital::mostraEmissao(bool nfce) {
  const certificado::Emissao e = certificado::LeEmissao(rede(), RecnoEmpresa, nfce);
  (nfce ? lidaNFCe_ : lidaNFe_) = e;
  digitadas_.remove(nfce ? PgNFCe : PgNFe);
  (nfce ? cbCrtNFCe : cbCrtNFe)->setCurrentIndex(e.Crt);
  (e.Ambiente == 0 ? (nfce ? rbProducaoNFCe : rbProducaoNFe) : (nfce ? rbHomologacaoNFCe : rbHomologacaoNFe))
      ->setChecked(true);
  (e.TipoDanfe == 0 ? (nfce ? rbRetratoNFCe : rbRetratoNFe) : (nfce ? rbPaisagemNFCe : rbPaisagemNFe))
      ->setChecked(true);
  (nfce ? cbFormaEmissaoNFCe : cbFormaEmissaoNFe)->setCurrentIndex(e.FormaEmissao);
  (nfce ? EdtDataHoraContingenciaNFCe : EdtDataHoraContingenciaNFe)->SetText(e.DataHoraContingencia);
  (nfce ? edtMotivoContingenciaNFCe : EdtMotivoContingenciaNFe)->setText(e.MotivoContingencia);
  if (!nfce) return;
  edtNcmPadraoVendaNFCe->setText(e.NcmPadrao);
  edtCstPadraoVendaNFCe->setText(e.CstPadrao);
  edtCfopPadraoVendaNFCe->setText(e.CfopPadrao);
}

void TCertificadoDigital::CarregarDadosNFe() { mostraEmissao(false); }
void TCertificadoDigital::CarregarDadosNFCe() { mostraEmissao(true); }

void TCertificadoDigital::salvaEmissao(bool nfce) {
  if (semDireito(nfce ? "nfcealteraconfigfiscal" : "nfealteraconfigfiscal")) return;
  QComboBox* forma = nfce ? cbFormaEmissaoNFCe : cbFormaEmissaoNFe;
  QComboBox* crt = nfce ? cbCrtNFCe : cbCrtNFe;
  if (nfce) {
    const QString recusa = certificado::RecusaFormaNFCe(forma->currentIndex());
    if (!recusa.isEmpty()) {
      mensagemErro(ApelidoLogado + recusa, forma, QStringLiteral("Alerta"));
      return;
    }
  }
  if (forma->currentIndex() < 0 || crt->currentIndex() < 0) return;
  // The contingency moment as its box shows it (text() drops the mask's blanks):
  // the day's first place left blank (" 5/03/2026 10:00:00") is that day, where
  // the moment typed was put aside for the one stored or now; one typed whole
  // that is no moment, or typed in part ("5 /03/2026 10:00:00"), is refused on
  // the box, the page kept as typed, nothing saved.
  TMaskEdit* contingencia = nfce ? EdtDataHoraContingenciaNFCe : EdtDataHoraContingenciaNFe;
  const QString momentoDigitado = TextoDoCampo(contingencia);
  bool horaDigitada = false;
  const QDateTime momento =
      DataNaoDigitada(momentoDigitado) ? QDateTime() : DataHoraDigitada(momentoDigitado, &horaDigitada);
  QString recusa = certificado::RecusaDataHoraContingencia(ApelidoLogado, contingencia->Text());
  if (recusa.isEmpty() && !DataNaoDigitada(momentoDigitado) && (!momento.isValid() || !horaDigitada))
    recusa = TextoDataIncorreta(ApelidoLogado, QStringLiteral("a Data e Hora ocorrência Contingência"));
  if (!recusa.isEmpty()) {
    mensagemErro(recusa, contingencia);
    return;
  }
  GravaLog(QString::fromUtf8(certificado::OperacaoLogEmissao),
           certificado::DetalheLogEmissao(certificado::CodigoFormaEmissao(cbFormaEmissaoNFCe->currentIndex()),
                                          certificado::CodigoFormaEmissao(cbFormaEmissaoNFe->currentIndex())));
  certificado::Emissao e;
  e.Ambiente = (nfce ? rbProducaoNFCe : rbProducaoNFe)->isChecked() ? 0 : 1;
  e.FormaEmissao = forma->currentIndex();
  e.TipoDanfe = (nfce ? rbPaisagemNFCe : rbPaisagemNFe)->isChecked() ? 1 : 0;
  e.Crt = crt->currentIndex();
  e.DataHoraContingencia =
      momento.isValid() ? momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : contingencia->Text();
  e.MotivoContingencia = (nfce ? edtMotivoContingenciaNFCe : EdtMotivoContingenciaNFe)->text();
  if (nfce) {
    e.NcmPadrao = edtNcmPadraoVendaNFCe->text();
    e.CstPadrao = edtCstPadraoVendaNFCe->text();
    e.CfopPadrao = edtCfopPadraoVendaNFCe->text();
  }
  QString erro;
  if (!certificado::GravaEmissao(rede(), RecnoEmpresa, nfce, e, QDateTime(), &erro,
                                 nfce ? &lidaNFCe_ : &lidaNFe_))
    mensagemErro(ApelidoLogado + QStringLiteral(", não foi possível gravar a configuração: ") + erro, nullptr);
  mostraEmissao(nfce);
}

void TCertificadoDigital::btnSalvarNFeClick(QObject*) { salvaEmissao(false); }
void TCertificadoDigital::btnNFCeClick(QObject*) { salvaEmissao(true); }

void MostrarCertificadoDigital(const QString& Empresa, QObject* Dono) {
  MostraAlerta(QStringLiteral("Carregando dados..."));
  // A window of its own: the calling screen may be minimised while it is open.
  Q_UNUSED(Dono);
  TCertificadoDigital f(Empresa);
  MostraAlerta(QString());
  f.ShowModal();
}
