/*
 * Runs the inquiry that fills a register's record from a CNPJ. OfereceConsultaCnpj checks and
 * asks, BuscaDadosCnpj shows the window modally and, once it closes, passes on what the window
 * holds. Inside the window both sources end in mostraDados, so the result edits are themselves the
 * store that Dados reads back. Which source an action uses is decided by the checkbox at that
 * moment, not by config_, which is read once at construction.
 */
#include "customers/gui/ConsultaCnpj.h"

#include <QFile>
#include <QPixmap>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "customers/ConsultaCnpjReceita.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvCor.h"
#include "platform/KvTeclas.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvCorGui.h"

TFormConsultaCnpj::TFormConsultaCnpj(const QString& ArquivoIni, QWidget* owner)
    : TForm(owner, QStringLiteral("FormConsultaCnpj")), arquivoIni_(ArquivoIni) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetFormStyle(fsStayOnTop);
  SetPosition(poScreenCenter);
  KeyPreview = true;
  EnterMudaCampo = false;
  // Read before the checkbox and the tax office client are set up, because both take their
  // starting values from it.
  config_ = LeConfiguracaoCnpj(arquivoIni_);
  CkEnderecoAlterntivo->setChecked(config_.UsarAlternativo);
  receita_ = std::make_unique<TKvConsultaCNPJ>(config_.HostReceita, TempoLimiteMs);
  // Picks labels by name length: an L followed by at most two characters, so "L1" and "L12" are
  // coloured while "Label1" is left alone. Without Variaveis nothing is styled.
  for (QLabel* l : findChildren<QLabel*>())
    if (l->objectName().size() <= 3 && l->objectName().startsWith(u'L') && Variaveis)
      l->setStyleSheet(QStringLiteral("background-color: %1; color: %2;")
                           .arg(kv::CorQt(Variaveis->CorSolida.Color).name(),
                                kv::CorQt(Variaveis->CorLetraDegradee.FontColor).name()));
  Timer1 = new TTimer(this, 100, false);
  Timer1->OnTimer = [this](QObject*) { Timer1Timer(); };
  // Showing the window only starts the timer; the first load runs from Timer1Timer, after this
  // handler has returned, so a slow request or a message box does not hold up the show itself.
  OnShow = [this](QObject*) { Timer1->SetEnabled(true); };
  // Closing hides the window instead of destroying it, since BuscaDadosCnpj still reads the edits
  // after ShowModal returns and then frees it.
  OnClose = [](QObject*, TCloseAction& Acao) { Acao = caHide; };
  kv::Eventos(LabAtualizarCaptcha)->OnClick = [this](QObject*) { LabAtualizarCaptchaClick(); };
  kv::Eventos(Label2)->OnClick = [this](QObject*) { Label2Click(); };
  kv::Eventos(Label1)->OnClick = [this](QObject*) { Label1Click(); };
  connect(CkEnderecoAlterntivo, &QCheckBox::clicked, this,
          kv::protegido([this](bool) { GravaEnderecoAlternativo(arquivoIni_, CkEnderecoAlterntivo->isChecked()); }));
  connect(BtConsultaCnpjConsultar, &QPushButton::clicked, this,
          kv::protegido([this](bool) { BtConsultaCnpjConsultarClick(); }));
  connect(BtConsultaCnpjCapturar, &QPushButton::clicked, this,
          kv::protegido([this](bool) { BtConsultaCnpjCapturarClick(); }));
  connect(BtConsultaCnpjSair, &QPushButton::clicked, this, kv::protegido([this](bool) { Close(); }));
  // textEdited fires for typing but not for setText, so the rewrite does not call itself again.
  // setText moves the cursor to the end, hence the saved position: typing "b" inside "AC" gives
  // "AbC" with the cursor at 2, which becomes "ABC" with the cursor back at 2.
  connect(EditCaptcha, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (t != t.toUpper()) {
      const int p = EditCaptcha->cursorPosition();
      EditCaptcha->setText(t.toUpper());
      EditCaptcha->setCursorPosition(p);
    }
  });
  // Alt+S, without Ctrl or Shift, acts as the capture button while the captcha edit has the focus.
  // The key is zeroed so that it is not handled further.
  OnKeyDown = [this](QObject*, int& Key, TShiftState Shift) {
    if (Key == 'S' && (Shift & ssAlt) && !(Shift & (ssCtrl | ssShift)) && focusWidget() == EditCaptcha) {
      Key = 0;
      BtConsultaCnpjCapturarClick();
    }
  };
  OnKeyPress = [this](QObject*, QChar& Key) {
    if (Key == QChar(27)) {
      Key = QChar();
      Close();
    } else if (Key == u'\r') {
      // The focus is noted before anything else runs. Enter is swallowed wherever the focus is,
      // but starts the inquiry only from the captcha edit.
      const bool codigo = focusWidget() == EditCaptcha;
      Key = QChar();
      if (codigo) BtConsultaCnpjConsultarClick();
    }
  };
}

TFormConsultaCnpj::~TFormConsultaCnpj() = default;

void TFormConsultaCnpj::Timer1Timer() {
  // Stopped first, so the timer fires once per showing and cannot tick again while the load below
  // waits on a message box.
  Timer1->SetEnabled(false);
  LabAtualizarCaptchaClick();
  // The load may already have closed the window, when the alternative service answered and the
  // user chose to go on.
  if (isVisible()) EditCaptcha->setFocus();
}

void TFormConsultaCnpj::limpaResultado() { mostraDados({}); }

// Must stay the mirror of Dados: a field added to one and not the other would be shown but never
// transferred, or transferred without having been filled.
void TFormConsultaCnpj::mostraDados(const DadosCnpj& D) {
  EditTipo->setText(D.Tipo);
  EditRazaoSocial->setText(D.RazaoSocial);
  EditFantasia->setText(D.Fantasia);
  EditEndereco->setText(D.Endereco);
  EditNumero->setText(D.Numero);
  EditComplemento->setText(D.Complemento);
  EditBairro->setText(D.Bairro);
  EditCidade->setText(D.Cidade);
  EditUF->setText(D.Uf);
  EditCEP->setText(D.Cep);
  EditSituacao->setText(D.Situacao);
}

DadosCnpj TFormConsultaCnpj::Dados() const {
  DadosCnpj d;
  d.Tipo = EditTipo->text();
  d.RazaoSocial = EditRazaoSocial->text();
  d.Fantasia = EditFantasia->text();
  d.Endereco = EditEndereco->text();
  d.Numero = EditNumero->text();
  d.Complemento = EditComplemento->text();
  d.Bairro = EditBairro->text();
  d.Cidade = EditCidade->text();
  d.Uf = EditUF->text();
  d.Cep = EditCEP->text();
  d.Situacao = EditSituacao->text();
  return d;
}

// With the alternative source on there is no image to refresh, so the click runs the lookup itself
// and, on success, offers to go on and close. Otherwise it fetches a new captcha image and empties
// the typed code, which belonged to the previous one.
void TFormConsultaCnpj::LabAtualizarCaptchaClick() {
  if (CkEnderecoAlterntivo->isChecked()) {
    ConsultaEnderecoAlternativo(SoNumeros(EditCNPJ->text()), true);
    return;
  }
  MostraAlerta(QString());
  try {
    const QByteArray png = receita_->Captcha();
    // The picture is kept in the program folder, as the inquiry always did.
    const QString arquivo = CaminhoPrograma(QStringLiteral("\\captch.png"));
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      f.write(png);
      // Closed before the load below, which reads the same path and needs the buffered bytes on
      // disk.
      f.close();
    }
    QPixmap figura;
    figura.load(arquivo);
    Image1->setPixmap(figura);
    EditCaptcha->clear();
    EditCaptcha->setFocus();
  } catch (const EAbort&) {
    // An abort is passed on, so that it is not taken for a connection failure and answered with
    // the offer of the other source.
    throw;
  } catch (const std::exception&) {
    if (MostraMensagem(ApelidoLogado + QStringLiteral(", problemas com o link da Receita Federal, deseja consultar em um "
                                                      "endereço alternativo?"),
                       QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) == QLatin1String("SIM")) {
      CkEnderecoAlterntivo->setChecked(true);
      // setChecked does not emit clicked, so the handler that saves the switch does not run and
      // the choice has to be written here.
      GravaEnderecoAlternativo(arquivoIni_, true);
      ConsultaEnderecoAlternativo(SoNumeros(EditCNPJ->text()), true);
    }
  }
  MostraAlerta(QString());
}

void TFormConsultaCnpj::BtConsultaCnpjConsultarClick() {
  MostraAlerta(QString());
  if (CkEnderecoAlterntivo->isChecked()) {
    // Pergunta is false here: the data is shown and the window stays open, unlike the refresh
    // click, which asks whether to go on.
    ConsultaEnderecoAlternativo(SoNumeros(EditCNPJ->text()), false);
    return;
  }
  if (EditCaptcha->text().trimmed().isEmpty()) {
    MostraMensagem(QStringLiteral("Preencha o código da imagem!"), QStringLiteral("ATENÇÃO"), QStringLiteral("OK"), 0,
                   clRed, 0, 0);
    EditCaptcha->setFocus();
    return;
  }
  try {
    // The edits are filled only when Consulta returns true; on false they keep what they showed.
    if (receita_->Consulta(EditCNPJ->text(), EditCaptcha->text())) mostraDados(receita_->Dados);
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception& e) {
    MostraMensagem(QString::fromUtf8(e.what()), QStringLiteral("Erro"), QStringLiteral("OK"), 0, clRed, 0, 0);
    MostraMensagem(QStringLiteral("Erro ao enviar o solicitação, o código deve está errado ou o servidor da receita não "
                                  "está respondendo! Tente novamente o código ou atualize a imagem e volte a tentar!"),
                   QStringLiteral("ATENÇÃO"), QStringLiteral("OK"), 0, clRed, 0, 0);
    EditCaptcha->setFocus();
  }
}

// Only closes: the transfer is done by BuscaDadosCnpj after ShowModal returns, so leaving by the
// exit button or Esc hands over the same fields.
void TFormConsultaCnpj::BtConsultaCnpjCapturarClick() { Close(); }

// Returns true only when data was obtained and shown, whatever the user then answers. Pergunta
// adds the question about going on and, on a failed request, moves the focus to the captcha edit.
// Callers pass digits only, so a CNPJ edit without digits arrives empty and is refused before any
// request.
bool TFormConsultaCnpj::ConsultaEnderecoAlternativo(const QString& Cnpj, bool Pergunta) {
  if (Cnpj.trimmed().isEmpty()) {
    MostraMensagem(QStringLiteral("O CNPJ deve ser informado para que seja realizada a consulta!"),
                   QStringLiteral("ATENÇÃO"), QStringLiteral("OK"), 0, clRed, 0, 0);
    EditCaptcha->setFocus();
    return false;
  }
  // Cleared before the request, so that after a failure Dados does not hand over the company of an
  // earlier lookup.
  limpaResultado();
  MostraAlerta(QStringLiteral("Consultando, aguarde..."));
  const RespostaCnpj r = ConsultaCnpjAlternativo(config_.HostAlternativo, Cnpj, TempoLimiteMs);
  MostraAlerta(QString());
  if (!r.Ok) {
    MostraMensagem(r.Erro, QStringLiteral("ATENÇÃO"), QStringLiteral("OK"), 0, clRed, 0, 0);
    if (Pergunta) EditCaptcha->setFocus();
    return false;
  }
  mostraDados(r.Dados);
  if (Pergunta && MostraMensagem(ApelidoLogado + QStringLiteral(", os dados foram obtidos com sucesso, deseja prosseguir?"),
                                 QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0,
                                 0) == QLatin1String("SIM"))
    BtConsultaCnpjCapturarClick();
  return true;
}

void TFormConsultaCnpj::Label2Click() {
  CkEnderecoAlterntivo->setChecked(!CkEnderecoAlterntivo->isChecked());
  // Saved explicitly, because a change made by code does not emit the clicked signal that saves
  // the user's own clicks on the box.
  GravaEnderecoAlternativo(arquivoIni_, CkEnderecoAlterntivo->isChecked());
}

void TFormConsultaCnpj::Label1Click() {
  MostraAlerta(QString());
  const QString base = BaseReceita(config_.HostReceita);
  if (!base.isEmpty()) AbreEnderecoWeb(base + CaminhoPaginaReceita());
}

QString ArquivoIniConsultaCnpj() { return CaminhoPrograma(QStringLiteral("\\kelvor.ini")); }

void BuscaDadosCnpj(const QString& Cnpj, TDataSet* Registro, const QString& Tabela) {
  // However the window closes, it is freed here and what it obtained goes over.
  auto* janela = new TFormConsultaCnpj(ArquivoIniConsultaCnpj());
  DadosCnpj d;
  try {
    janela->EditCNPJ->setText(Cnpj);
    janela->ShowModal();
    // Copied out before the window is freed, because the data lives in its edits.
    d = janela->Dados();
  } catch (...) {
    // The window has no owner, so it must be freed on this path too before the exception goes on.
    janela->Free();
    throw;
  }
  janela->Free();
  TransfereDadosCnpj(Registro, d, Tabela, &KvDb->Rede);
}

bool OfereceConsultaCnpj(bool OpcaoLigada, const QString& Cnpj, TDataSet* Registro, const QString& Tabela,
                         const QString& Quem, QWidget* Foco, int Contagem) {
  const QString t = Cnpj.trimmed();
  // Each of these cases lets the CNPJ stand with no question asked: option off, text starting with
  // "/", no digits, a number ValidaCnpj refuses, or no source configured. True therefore does not
  // mean that the number is valid. The ini file is read last, only when the cheaper tests have
  // passed.
  if (!OpcaoLigada || t.startsWith(u'/') || SoNumeros(t).isEmpty() || !ValidaCnpj(t) ||
      !LeConfiguracaoCnpj(ArquivoIniConsultaCnpj()).Disponivel())
    return true;
  // The one path that returns false; declining the question further down still returns true.
  if (!TentaConexaoInternet(SessaoDoPrograma().Apelido(), true)) {
    MostraMensagem(ApelidoLogado + QStringLiteral(", podemos pesquisar no site na Receita Federal os dados desse ") + Quem +
                       QStringLiteral(" a partir do CNPJ, mas você precisa estar conectado a internet, se preferir pode "
                                      "desativar essa função na configuração em cadastro de fornecedor !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    if (Foco) Foco->setFocus();
    return false;
  }
  if (MostraMensagem(ApelidoLogado + QStringLiteral(" deseja buscar dados deste CNPJ na Receita Federal ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, Contagem, 0) == QLatin1String("SIM"))
    BuscaDadosCnpj(Cnpj, Registro, Tabela);
  return true;
}
