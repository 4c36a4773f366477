#include "app/FrSenhaEn.h"

#include <QApplication>
#include <QLineEdit>

#include "app/FrSenhaEnRegras.h"
#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Usuario.h"
#include "common/KvTimer.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Organizador.h"
#include "common/UntFuncoesGenericas_Reservas.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Aviso.h"
#include "common/gui/GrTeclado.h"
#include "maintenance/gui/Autor.h"
#include "platform/KvAbort.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvImageGen.h"

namespace {

void pintaRotulo(QLabel* l, const TVariaveis::TCorPainel& cor) {
  QPalette p = l->palette();
  p.setColor(QPalette::Window, kv::CorQt(cor.Color));
  p.setColor(QPalette::WindowText, kv::CorQt(cor.FontColor));
  l->setPalette(p);
}

void pintaFundo(QWidget* w, const QImage& imagem) {
  QPalette p = w->palette();
  if (!imagem.isNull()) p.setBrush(QPalette::Window, QBrush(imagem.scaled(w->size().expandedTo(QSize(600, 300)))));
  w->setPalette(p);
}

}  // namespace

TFrameSenhaEntrada::TFrameSenhaEntrada(QWidget* owner) : TFrameTransparent(owner) {
  setupUi(this);
  setObjectName(QStringLiteral("FrameSenhaEntrada"));
  for (QLineEdit* e : {SenhaAcesso, SenhaAntiga, SenhaNova, RepitaSenha, SenhaConfig}) {
    e->setEchoMode(QLineEdit::Password);
    kv::Eventos(e)->OnKeyPress = [this](QObject* s, QChar& k) { TeclaPrecionada(s, k); };
  }
  for (QWidget* w : {static_cast<QWidget*>(ApelidoAcesso), static_cast<QWidget*>(ApelidoConfig),
                     static_cast<QWidget*>(EmailAssinatura)})
    kv::Eventos(w)->OnKeyPress = [this](QObject* s, QChar& k) { TeclaPrecionada(s, k); };
  // The touch keypad over the button's field.
  for (QWidget* b : {BtSenha, BtSenhaAntiga, BtSenhaNova, BtRepitaSenha, BtSenhaEmail})
    kv::Eventos(b)->OnClick = [this](QObject* s) { BtSenhaClick(s); };
  kv::Eventos(SigaSenha)->OnClick = [this](QObject*) { EntradaSenhaSiga(); };
  kv::Eventos(SaidaControl)->OnClick = [this](QObject* s) { SaidaClick(s); };
  kv::Eventos(MudarSenha)->OnClick = [this](QObject* s) { MudarSenhaClick(s); };
  kv::Eventos(Configurar)->OnClick = [this](QObject* s) { ConfigurarClick(s); };
  kv::Eventos(GravarNova)->OnClick = [this](QObject* s) { GravarNovaClick(s); };
  kv::Eventos(GravarEmail)->OnClick = [this](QObject* s) { GravarEmailClick(s); };
  kv::Eventos(SairNova)->OnClick = [this](QObject* s) { SairNovaClick(s); };
  kv::Eventos(SairEmail)->OnClick = [this](QObject* s) { SairNovaClick(s); };
  kv::DefineTag(SaidaControl, 47);
  // In the tablet module the user field's first entry starts the automatic login.
  kv::Eventos(ApelidoAcesso)->OnEnter = [this](QObject*) {
    if (entradaAutomaticaIniciada_ || ModuloEmExecucao() != u"CALIMO") return;
    entradaAutomaticaIniciada_ = true;
    if (OnEntradaAutomatica) OnEntradaAutomatica();
  };
  setVisible(false);
}

void TFrameSenhaEntrada::EditarSenha(bool ComImagem, int Numero) {
  if (KvTempo) KvTempo->DesligaTimers();
  parametroProverbios_ = Numero + 25;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const PreparoLogin p = PreparaLogin();
  servidorLoginRede_ = p.ServidorLoginRede;
  SetCaption(TituloAcesso(false));
  SenhaNova->clear();
  RepitaSenha->clear();
  ApelidoAcesso->clear();
  if (p.PrimeiraSenha) {
    SetCaption(QStringLiteral(" Primeira Senha"));
    AvisoSistema(QStringLiteral("Modulo"), QStringLiteral("Primeiro"));
  }
  usuarios_.clear();
  for (const QString& u : p.Usuarios) usuarios_ << u.toUpper();
  ApelidoAcesso->addItems(usuarios_);
  ApelidoAcesso->setCurrentIndex(-1);
  ApelidoAcesso->setEditText(QString());
  QApplication::restoreOverrideCursor();
  if (ComImagem) MontaMenu();
  else SaidaClick(nullptr);
}

void TFrameSenhaEntrada::MontaMenu() {
  for (QWidget* p : {PnEntradaSenha, PnSenhaNova, PnConfig}) pintaFundo(p, Variaveis->DegradeePadrao.Picture());
  for (QLabel* l : {LbNomeUsuario, LbEntradaSenhaUsuario, LbApelidoNovo, LbSenhaAntiga, LbSenhaNova, LbRepitaSenha,
                    LbApelidoConfig, LbEmailAssinatura, LbSenhaConfig, LbTitulo})
    pintaRotulo(l, Variaveis->CorSolida);
  const QImage logo = Variaveis->LogoVeravovo.Picture();
  for (QLabel* l : {ImKelvor, ImKelvor1, ImKelvor2}) l->setPixmap(QPixmap::fromImage(logo));
  const int lado = 56;
  CarregaBotaoMenu(SigaSenha, QStringLiteral("\\SenhaSiga"), QStringLiteral("go-next"), lado);
  CarregaBotaoMenu(GravarNova, QStringLiteral("\\SenhaSiga"), QStringLiteral("go-next"), lado);
  for (TImageGen* b : {SaidaControl, SairNova, SairEmail})
    CarregaBotaoMenu(b, QStringLiteral("\\SenhaSaida"), QStringLiteral("system-log-out"), lado);
  CarregaBotaoMenu(MudarSenha, QStringLiteral("\\SenhaAlterar"), QStringLiteral("system-lock-screen"), lado);
  CarregaBotaoMenu(Configurar, QStringLiteral("\\SenhaConfigurar"), QStringLiteral("mail-message-new"), lado);
  CarregaBotaoMenu(GravarEmail, QStringLiteral("\\SenhaGravar"), QStringLiteral("document-save"), lado);
  if (!Caption().contains(QLatin1String("Primeira"))) SetCaption(TituloAcesso(true));
  LbTitulo->setText(Caption());
  mostraPainel(PnEntradaSenha, ApelidoAcesso);
  adjustSize();
  move(LarguraMenu + 50, 80);
  setVisible(true);
  raise();
  ApelidoAcesso->setFocus();
}

void TFrameSenhaEntrada::mostraPainel(QWidget* painel, QWidget* foco) {
  for (QWidget* p :
       {static_cast<QWidget*>(PnEntradaSenha), static_cast<QWidget*>(PnSenhaNova), static_cast<QWidget*>(PnConfig)})
    p->setVisible(p == painel);
  LbTitulo->setText(Caption());
  if (foco) foco->setFocus();
}

void TFrameSenhaEntrada::recusa(const RecusaLogin& r) {
  QWidget* foco = nullptr;
  switch (r.Foco) {
    case CampoLogin::Usuario:
      foco = PnConfig->isVisible()      ? static_cast<QWidget*>(ApelidoConfig)
             : PnSenhaNova->isVisible() ? static_cast<QWidget*>(ApelidoNovo)
                                        : static_cast<QWidget*>(ApelidoAcesso);
      break;
    case CampoLogin::Senha:
      foco = PnConfig->isVisible() ? SenhaConfig : SenhaAcesso;
      break;
    case CampoLogin::SenhaAntiga:
      foco = SenhaAntiga;
      break;
    case CampoLogin::SenhaNova:
      foco = SenhaNova;
      break;
    case CampoLogin::Email:
      foco = EmailAssinatura;
      break;
    case CampoLogin::Nenhum:
      break;
  }
  if (r.Texto.trimmed().isEmpty()) {
    // The address check has told its own fault.
    if (foco) foco->setFocus();
    Abort();
  }
  MostraMensagem(r.Texto, r.Titulo, r.Tipo, 0, clRed, 0, 0, foco);
  Abort();
}

void TFrameSenhaEntrada::EntradaSenhaSiga(bool JaVerificada) {
  const QString nome = ApelidoAcesso->currentText().trimmed().toUpper();
  const EntradaLogin e = VerificaEntrada(nome, SenhaAcesso->text(), usuarios_, JaVerificada);
  if (!e.Recusa.Aceito()) {
    SenhaAcesso->clear();
    recusa(e.Recusa);
  }
  PnEntradaSenha->setVisible(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto etapa = [](const QString& texto) {
    MostraAviso(texto, QString(), QStringLiteral("+"), Variaveis->CorSolida.Color, Variaveis->CorSolida.FontColor, 16);
  };
  CarregaUsuarioLogado(nome, e.Primeira, etapa, {},
                       [this] { (new TAutoria())->DefineProverbios(parametroProverbios_); });
  SenhaAcesso->clear();
  move(x(), -1000);
  if (ModuloEmExecucao() == u"TRAMUL ERP") {
    etapa(QStringLiteral("Executando tarefas programadas"));
    DescartaReservasVencidas(SessaoDoPrograma(), Variaveis->CorSolida);
  }
  QApplication::restoreOverrideCursor();
  MostraAviso(QString(), QString(), QStringLiteral("x"), clWhite, clBlack, 0);
  if (OnEntrou) OnEntrou();
  AtivaAssistente(SessaoDoPrograma());
}

void TFrameSenhaEntrada::SaidaClick(QObject* Sender) {
  if (OnSair) OnSair(Sender != nullptr);
}

void TFrameSenhaEntrada::MudarSenhaClick(QObject*) {
  if (ApelidoAcesso->currentText().trimmed().isEmpty())
    MostraMensagem(QStringLiteral("defina primeiro o nome do usuário !!!"), QStringLiteral("Atenção"),
                   QStringLiteral("OK"), 0, clRed, 0, 0, ApelidoAcesso);
  ApelidoNovo->setText(ApelidoAcesso->currentText().trimmed().toUpper());
  const QString modulo = PrimeiraMaiuscula(ModuloEmExecucao());
  SetCaption(QStringLiteral(" Alterar Senha no Módulo ") +
             (modulo == u"Durudud" ? QStringLiteral("Brisvel") : QString(ModuloEmExecucao())));
  for (QLineEdit* e : {SenhaAntiga, SenhaNova, RepitaSenha}) e->clear();
  mostraPainel(PnSenhaNova, SenhaAntiga);
}

void TFrameSenhaEntrada::GravarNovaClick(QObject*) {
  if (!PnSenhaNova->isVisible()) return;
  const bool gravar = !SenhaNova->text().isEmpty() || !RepitaSenha->text().isEmpty();
  const RecusaLogin r = AlteraSenha(ApelidoNovo->text(), SenhaAntiga->text(), SenhaNova->text(), RepitaSenha->text());
  if (!r.Aceito()) recusa(r);
  if (gravar)
    MostraMensagem(QStringLiteral("sua senha foi alterada tecle (enter) !!!"), QStringLiteral("Atenção"),
                   QStringLiteral("OK"), 0, clBlack, 0, 0);
  SairNovaClick(nullptr);
}

void TFrameSenhaEntrada::ConfigurarClick(QObject*) {
  const QString modulo = PrimeiraMaiuscula(ModuloEmExecucao());
  SetCaption(QStringLiteral(" Configurar Email ") +
             (modulo == u"Durudud" ? QStringLiteral("Brisvel") : QString(ModuloEmExecucao())));
  ApelidoConfig->clear();
  ApelidoConfig->addItems(UsuariosComSenha());
  EmailAssinatura->clear();
  SenhaConfig->clear();
  mostraPainel(PnConfig, ApelidoConfig);
}

void TFrameSenhaEntrada::GravarEmailClick(QObject*) {
  const RecusaLogin r =
      GravaEmailAssinatura(ApelidoConfig->currentText(), SenhaConfig->text(), EmailAssinatura->text());
  if (!r.Aceito()) recusa(r);
  MostraMensagem(QStringLiteral("Sua assinatura de e-mail foi alterada !!!"), QStringLiteral("Atenção"),
                 QStringLiteral("OK"), 0, clBlack, 0, 0);
  SairNovaClick(nullptr);
}

void TFrameSenhaEntrada::SairNovaClick(QObject*) {
  SetCaption(TituloAcesso(true));
  mostraPainel(PnEntradaSenha, ApelidoAcesso);
}

void TFrameSenhaEntrada::TeclaPrecionada(QObject* Sender, QChar& Key) {
  if (Key == QChar(27)) {
    Key = QChar();
    SaidaClick(SaidaControl);
    return;
  }
  if (Key != QChar(13)) return;
  const auto texto = [](QObject* o) {
    if (auto* e = qobject_cast<QLineEdit*>(o)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(o)) return c->currentText();
    return QString();
  };
  const bool cheio = !texto(Sender).isEmpty();
  Key = QChar();
  if (Sender == ApelidoAcesso) {
    if (cheio) SenhaAcesso->setFocus();
  } else if (Sender == SenhaAcesso) {
    if (cheio) EntradaSenhaSiga();
  } else if (Sender == ApelidoConfig) {
    if (cheio) SenhaConfig->setFocus();
  } else if (Sender == SenhaConfig) {
    if (!cheio) return;
    QString email;
    const RecusaLogin r = LeEmailAssinatura(ApelidoConfig->currentText(), SenhaConfig->text(), email);
    if (!r.Aceito()) recusa(r);
    EmailAssinatura->setText(email);
  } else if (Sender == SenhaAntiga) {
    if (cheio) SenhaNova->setFocus();
  } else if (Sender == SenhaNova) {
    if (cheio) RepitaSenha->setFocus();
  } else if (Sender == RepitaSenha) {
    if (cheio) GravarNovaClick(RepitaSenha);
    else SenhaNova->setFocus();
  }
}

void TFrameSenhaEntrada::BtSenhaClick(QObject* Sender) {
  const struct {
    QObject* Botao;
    QLineEdit* Campo;
  } pares[] = {{BtSenha, SenhaAcesso},
               {BtSenhaAntiga, SenhaAntiga},
               {BtSenhaNova, SenhaNova},
               {BtRepitaSenha, RepitaSenha},
               {BtSenhaEmail, SenhaConfig}};
  for (const auto& p : pares) {
    if (p.Botao != Sender) continue;
    // Beside the field's panel, letters masked as the field masks them.
    QWidget* painel = p.Campo->parentWidget() ? p.Campo->parentWidget() : p.Campo;
    const QPoint canto = painel->mapToGlobal(QPoint(0, 0));
    AbreTeclado(p.Campo, canto.y(), canto.x(), QStringLiteral("A"), QStringLiteral("S"), QStringLiteral("senha"));
    p.Campo->setFocus();
    return;
  }
}
