#include "organizer/gui/KvTorpedo.h"

#include <QApplication>
#include <QTimer>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Usuario.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "organizer/GrTorpedoRegras.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoErro.h"
#include "platform/gui/KvGrade.h"

namespace {

// The launcher of this run.
QPointer<TFrmTorpedo>& disparadorDaExecucao() {
  static QPointer<TFrmTorpedo> d;
  return d;
}

TZConnection* conexaoConfigTorpedo() { return EscolheConexao(&KvDb->Local, &KvDb->Rede); }

void formataGradeTorpedo(TDBGrid* g, TZQuery& q) {
  struct Coluna {
    const char* campo;
    const char* titulo;
    int largura;
  };
  static const Coluna colunas[] = {{"telefone", "Telefone", 14},   {"nomedestino", "Destino", 30},
                                   {"assunto", "Assunto", 40},     {"tentativa", "Tentativas", 10},
                                   {"usuario", "Usuário", 18},     {"inclusao", "Incluído", 19},
                                   {"enviado", "Enviado", 12},     {"erro", "Status", 15},
                                   {"erroenvio", "Erro envio", 50}};
  for (const Coluna& c : colunas)
    if (TField* f = q.FindField(QLatin1String(c.campo))) {
      f->SetDisplayLabel(QString::fromUtf8(c.titulo));
      f->SetDisplayWidth(c.largura);
    }
  for (const char* oculto : {"recno", "mensagem", "erroblob"})
    if (TField* f = q.FindField(QLatin1String(oculto))) f->SetVisible(false);
  g->camposMudaram();
  // Teal titles on white; rows of an even record number light yellow; the
  // selected cell yellow with black text.
  for (int i = 0; i < g->Columns().Count(); ++i) {
    g->Columns()[i]->Title.Color = clWhite;
    g->Columns()[i]->Title.Font.Color = clTeal;
  }
  g->OnDrawColumnCell = [g, &q](QObject*, const QRect& r, int d, TColumn* c, TGridDrawState s) {
    TField* recno = q.FindField(QStringLiteral("recno"));
    if ((s & gdSelected) && (s & gdFocused)) {
      g->Canvas()->Brush.Color = clYellow;
      g->Canvas()->Font.Color = clBlack;
    } else if (recno && recno->AsInteger() % 2 == 0) {
      g->Canvas()->Brush.Color = 0xAAFFFF;
    }
    g->DefaultDrawColumnCell(r, d, c, s);
  };
}

}  // namespace

TFrmTorpedo::TFrmTorpedo(QWidget* owner) : TForm(owner, QStringLiteral("FrmTorpedo")) {
  setupUi(this);
  SetPosition(poScreenCenter);
  EnterMudaCampo = false;
  CbSmsmodelo->addItem(QStringLiteral("modZTE"));
  CbSmsvelocidade->addItem(QStringLiteral("9600"));
  Modem.ATTimeOut = 10000;
  for (TDBGrid* g : {DbgTorpedo, DbgEnviado, DbgNaoEnviado}) g->SetReadOnly(true);
  DbgTorpedo->SetDataSource(&DsTorpedo);
  DbgEnviado->SetDataSource(&DsEnviados);
  DbgNaoEnviado->SetDataSource(&DsNaoEnviados);
  DbMensagem->SetDataSource(&DsTorpedo);
  DbMensagem->SetDataField(QStringLiteral("mensagem"));
  DbErroBlob->SetDataSource(&DsTorpedo);
  DbErroBlob->SetDataField(QStringLiteral("erroblob"));
  DbMensagemEnviado->SetDataSource(&DsEnviados);
  DbMensagemEnviado->SetDataField(QStringLiteral("mensagem"));
  DbErroEnviado->SetDataSource(&DsEnviados);
  DbErroEnviado->SetDataField(QStringLiteral("erroenvio"));
  Agendar = [this](int Ms, std::function<void()> Passo) { QTimer::singleShot(Ms, this, std::move(Passo)); };
  disparador_ = std::make_unique<DisparadorTorpedo>(
      SessaoDoPrograma(),
      [this](const QString& Numero, const QString& Texto, std::function<void(bool, const QString&)> Fim) {
        Modem.EnviaSMS(Numero, Texto, std::move(Fim));
      },
      [this](int Ms, std::function<void()> Passo) { Agendar(Ms, std::move(Passo)); });
  disparador_->Modulo = ModuloEmExecucao();

  const auto clique = [](QWidget* b, std::function<void()> f) {
    kv::Eventos(b)->OnClick = [f = std::move(f)](QObject*) { f(); };
  };
  clique(BtGravar, [this] { BtGravarClick(BtGravar); });
  clique(BtAtivarTorpedo, [this] { BtAtivarTorpedoClick(BtAtivarTorpedo); });
  clique(BtDispararTorpedo, [this] { BtDispararTorpedoClick(BtDispararTorpedo); });
  clique(BtOcorrenciaSair, [this] { BtOcorrenciaSairClick(BtOcorrenciaSair); });
  clique(BtSIga, [this] { BtSIgaClick(BtSIga); });
  clique(BtEnviar, [this] { BtEnviarClick(BtEnviar); });
  clique(BtRefresh, [this] { BtRefreshClick(BtRefresh); });
  clique(BtExcluir, [this] { BtExcluirClick(BtExcluir); });
  clique(Button1, [this] { Button1Click(Button1); });
  clique(BtSaida, [this] { Close(); });
  TempoTorpedo.OnTimer = [this](QObject* s) { TempoTorpedoTimer(s); };
  connect(PgTorpedo, &QTabWidget::currentChanged, this, kv::protegido([this](int) { PgTorpedoChange(); }));
  connect(PgGeral, &QTabWidget::currentChanged, this, kv::protegido([this](int) { PgGeralChange(); }));
  connect(MemoLote, &QPlainTextEdit::textChanged, this, kv::protegido([this] {
            EdQtde->setText(QString::number(RestantesLoteTorpedo(LimiteTorpedo(smsqtcaracter), TorpedoAssinaturaLogado,
                                                                 MemoLote->toPlainText())));
          }));
  OnClose = [this](QObject*, TCloseAction& Action) {
    if (Principal) {
      Principal->SetWindowState(wsMaximized);
      Principal->BringToFront();
    }
    // An active dispatcher, or a launcher left by "Saída", is only hidden.
    if (!fechaLibera_) {
      Action = caHide;
      return;
    }
    Principal = nullptr;
    Torpedo.Close();
    Enviados.Close();
    NaoEnviados.Close();
    Action = caFree;
  };
  FormCreate(this);
}

TFrmTorpedo::~TFrmTorpedo() {
  TempoTorpedo.SetEnabled(false);
  Modem.Desativar();
}

void TFrmTorpedo::FormCreate(QObject*) {
  AjustaResolucao(this);
  FormularioAbertoNome(QStringLiteral("QuastroUsuario"), wsMinimized, false);
  PgTorpedo->setCurrentIndex(0);
  passagem_ = 1;
}

ConfigTorpedo TFrmTorpedo::configDaTela() const {
  return {CbSmsmodelo->currentText(), CbSmsporta->currentText(), CbSmsvelocidade->currentText(),
          EdTorpedoQtde->text()};
}

void TFrmTorpedo::mostraEstado() {
  const bool ativo = Modem.Ativo();
  for (QWidget* w : {static_cast<QWidget*>(CbSmsmodelo), static_cast<QWidget*>(CbSmsporta),
                     static_cast<QWidget*>(CbSmsvelocidade)})
    w->setEnabled(!ativo);
  BtAtivarTorpedo->setText(ativo ? QStringLiteral("Desativar") : QStringLiteral("Ativar"));
}

void TFrmTorpedo::Executar() {
  const ConfigTorpedo c = LeConfigTorpedo(conexaoConfigTorpedo(), TabelaConfigMaquina);
  EdTorpedoQtde->setText(LimiteMostradoTorpedo(c.QtCaracter));
  CbSmsporta->clear();
  CbSmsporta->addItems(TKvSMS::PortasDisponiveis());
  CbSmsporta->setCurrentIndex(int(CbSmsporta->findText(c.Porta)));
  if (CbSmsporta->currentIndex() < 0) CbSmsporta->setEditText(QString());
  mostraEstado();
  Show();
  PgGeral->setCurrentWidget(PgLancador);
  MontaEnviado();
}

void TFrmTorpedo::EditarTorpedo() {
  PgGeral->removeTab(PgGeral->indexOf(PgLancador));
  PgGeral->setCurrentWidget(PgDisparado);
  AtualizaAtividade();
  preencheLista(false);
  Show();
  DbgTorpedo->setFocus();
}

bool TFrmTorpedo::BtGravarClick(QObject*) {
  const ConfigTorpedo c = configDaTela();
  const RecusaConfigTorpedo r = ConfereConfigTorpedo(c, ApelidoLogado);
  if (!r.Texto.isEmpty()) {
    MostraMensagem(r.Texto, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0,
                   findChild<QWidget*>(r.Foco));
    return false;
  }
  GravaConfigTorpedo(conexaoConfigTorpedo(), TabelaConfigMaquina, c);
  smsqtcaracter = QString::number(QtCaracterTorpedo(c));
  return true;
}

void TFrmTorpedo::BtAtivarTorpedoClick(QObject*) {
  if (!BtGravarClick(BtGravar)) return;
  if (BtAtivarTorpedo->text() == u"Ativar") AtivarTorpedo();
  else DesativarTorpedo();
}

void TFrmTorpedo::AtivarTorpedo() {
  const ConfigTorpedo c = LeConfigTorpedo(conexaoConfigTorpedo(), TabelaConfigMaquina);
  EdTorpedoQtde->setText(LimiteMostradoTorpedo(c.QtCaracter));
  if (!Modem.Ativo()) {
    Modem.Porta = c.Porta;
    Modem.Velocidade = c.Velocidade.toInt();
    try {
      Modem.Ativar();
    } catch (const EKvErro& e) {
      GravaLog(QStringLiteral("Torpedo"), QStringLiteral("ativação do modem: ") + e.mensagem());
      MostraMensagem(ApelidoLogado + QStringLiteral(", não foi possível fazer a ativação do seu dispositivo verifique "
                                                    "!!!"),
                     QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
      mostraEstado();
      return;
    }
  }
  fechaLibera_ = false;
  mostraEstado();
  MostraMensagem(QStringLiteral("Disparador de torpedos ativado e funcionando !!!"), QStringLiteral("Sucesso..."),
                 QStringLiteral("OK"), 0, clGreen, 0, 0);
}

void TFrmTorpedo::DesativarTorpedo() {
  Modem.Desativar();
  mostraEstado();
}

void TFrmTorpedo::BtDispararTorpedoClick(QObject*) {
  if (!Modem.Ativo()) {
    MostraMensagem(QStringLiteral("Disparador de torpedos não está ativo !!!"), QStringLiteral("Sucesso..."),
                   QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  MontaTorpedo();
}

void TFrmTorpedo::TempoTorpedoTimer(QObject*) {
  try {
    GravaAtividadeTorpedo(&KvDb->Rede);
  } catch (const EDatabaseError& e) {
    GravaLog(QStringLiteral("Torpedo"), QStringLiteral("atividade do disparador: ") + e.Message());
  }
  if (Modem.Ativo()) MontaTorpedo();
  AtualizaAtividade();
}

void TFrmTorpedo::MontaTorpedo() {
  if (disparador_->EmAndamento()) return;
  SetCaption(QStringLiteral("Enviando...") + QString::number(passagem_));
  TempoTorpedo.SetEnabled(false);
  const bool comecou = disparador_->Passo(
      [this](const PassoTorpedo& p) {
        MnEnviando->setPlainText(p.Telefone + QStringLiteral("  \n") + p.Mensagem);
      },
      [this](const PassoTorpedo&) {
        SetCaption(QStringLiteral("Concluído... ") + QString::number(passagem_));
        ++passagem_;
        if (PgGeral->currentWidget() == PgLancador && PgTorpedo->currentWidget() == PgEnviado) MontaEnviado();
        TempoTorpedo.SetEnabled(true);
      });
  // Another workstation's dispatcher holds the queue: this one tries again later.
  if (!comecou) TempoTorpedo.SetEnabled(true);
}

void TFrmTorpedo::AtualizaAtividade() { LbAtividade->setText(UltimaAtividadeTorpedo(&KvDb->Rede)); }

void TFrmTorpedo::BtSIgaClick(QObject*) {
  const QString texto = MemoLote->toPlainText();
  const RecusaLoteTorpedo r =
      ConfereLoteTorpedo(LimiteTorpedo(smsqtcaracter), TorpedoAssinaturaLogado, texto, ApelidoLogado);
  if (!r.Texto.isEmpty()) {
    MostraMensagem(r.Texto, r.Titulo, QStringLiteral("ERRO"), 0, clRed, 0, 0, MemoLote);
    return;
  }
  const LoteTorpedo lote = CkRevenda->isChecked()         ? LoteTorpedo::Revenda
                           : CkEquipeKelvor->isChecked()    ? LoteTorpedo::EquipeKelvor
                           : CkClienteContrato->isChecked() ? LoteTorpedo::ClienteContrato
                                                            : LoteTorpedo::Nenhum;
  const QList<DestinoTorpedo> destinos = DestinosLoteTorpedo(&KvDb->Rede, lote);
  Progresso->SetProgress(0);
  Progresso->SetMaxValue(std::max(1, int(destinos.size())));
  GravaLoteTorpedo(SessaoDoPrograma(), destinos, texto, [this, lote](int Feitos, int) {
    Progresso->SetProgress(Feitos);
    if (lote != LoteTorpedo::ClienteContrato || Feitos % 100 == 0) QCoreApplication::processEvents();
  });
}

void TFrmTorpedo::BtEnviarClick(QObject*) {
  try {
    Modem.EnviaSMSEspera(EdTesteTelefone->text(), EdTesteTexto->text());
    MnEnviando->setPlainText(QStringLiteral("Teste enviado para ") + EdTesteTelefone->text());
  } catch (const EKvErro& e) {
    MostraMensagem(ApelidoLogado + QStringLiteral(", o SMS de teste não foi enviado: ") + e.mensagem() +
                       QStringLiteral(" !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
  }
}

void TFrmTorpedo::PgTorpedoChange() {
  if (PgTorpedo->currentWidget() == PgEnviado) MontaEnviado();
  if (PgTorpedo->currentWidget() == PgNaoEnviado)
    if (AbreConsulta(&NaoEnviados, &KvDb->Rede,
                     QStringLiteral("select recno,telefone,tentativa,assunto,usuario,mensagem,inclusao,nomedestino,"
                                    "enviado,erro,erroenvio,erroblob from torpedo where erro='Erro' order by recno "
                                    "desc limit 0,100"),
                     false, true))
      formataGradeTorpedo(DbgNaoEnviado, NaoEnviados);
}

void TFrmTorpedo::PgGeralChange() {
  if (PgGeral->currentWidget() == PgDisparado) {
    AtualizaAtividade();
    preencheLista(false);
  } else if (PgGeral->currentWidget() == PgLancador) {
    MontaEnviado();
  }
}

void TFrmTorpedo::MontaEnviado() {
  if (!AbreConsulta(&Enviados, &KvDb->Rede, SqlEnviadosHojeTorpedo(), false, true)) return;
  formataGradeTorpedo(DbgEnviado, Enviados);
  PgTorpedo->setTabText(PgTorpedo->indexOf(PgEnviado),
                        QStringLiteral(" Enviado com sucesso = ") + QString::number(Enviados.RecordCount()));
}

void TFrmTorpedo::preencheLista(bool Tudo) {
  if (!AbreConsulta(&Torpedo, &KvDb->Rede, SqlDisparadosTorpedo(Tudo), false, true)) return;
  formataGradeTorpedo(DbgTorpedo, Torpedo);
}

void TFrmTorpedo::Button1Click(QObject*) { preencheLista(true); }

void TFrmTorpedo::BtRefreshClick(QObject*) {
  AtualizaAtividade();
  preencheLista(false);
}

void TFrmTorpedo::BtExcluirClick(QObject*) {
  if (!Torpedo.Active() || Torpedo.IsEmpty()) return;
  const ExclusaoTorpedo e =
      PreparaExclusaoTorpedo(!Torpedo.FieldByName(QStringLiteral("enviado"))->IsNull(),
                             Torpedo.FieldByName(QStringLiteral("nomedestino"))->AsString(), ApelidoLogado);
  if (!e.Recusa.isEmpty()) {
    MostraMensagem(e.Recusa, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0, DbgTorpedo);
    return;
  }
  if (MostraMensagem(e.Pergunta, QStringLiteral("Atenção  !!!"), QStringLiteral("?"), 0, clYellow, 0, 0) != u"SIM")
    return;
  const QString recusa =
      ExcluiTorpedo(&KvDb->Rede, Torpedo.FieldByName(QStringLiteral("recno"))->AsLargeInt(), ApelidoLogado);
  preencheLista(false);
  if (!recusa.isEmpty())
    MostraMensagem(recusa, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0, DbgTorpedo);
}

void TFrmTorpedo::BtOcorrenciaSairClick(QObject*) {
  if (!Modem.Ativo()) fechaLibera_ = false;
  Close();
}

TFrmTorpedo* AbreDisparadorTorpedo(TForm* Principal) {
  if (Principal) Principal->SetWindowState(wsMinimized);
  QPointer<TFrmTorpedo>& d = disparadorDaExecucao();
  if (d && !d->Liberado()) {
    d->Principal = Principal;
    FormularioAberto(d, wsNormal, true);
    d->Show();
    d->SetWindowState(wsNormal);
    d->BringToFront();
    return d;
  }
  d = new TFrmTorpedo();
  d->Principal = Principal;
  d->Executar();
  return d;
}

TFrmTorpedo* AbreListaTorpedo(TForm* Principal) {
  Screen->SetCursor(crHourGlass);
  if (Principal) Principal->SetWindowState(wsMinimized);
  auto* t = new TFrmTorpedo();
  t->Principal = Principal;
  t->EditarTorpedo();
  Screen->SetCursor(crDefault);
  return t;
}
