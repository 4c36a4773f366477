#include "common/KvTimer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "app/core/MarcaExecucao.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/SessaoPrograma.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "platform/KvTimer.h"

TKvTempo* KvTempo = nullptr;

namespace {
const QString moduloNuvem = QStringLiteral("KELVOR HALVANI TOVARIN");

void chama(const std::function<void()>& f) {
  if (f) f();
}

// The same, passing over any failure of the service (the end of the program aside).
void chamaIgnorandoErros(const std::function<void()>& f) {
  try {
    chama(f);
  } catch (const kv::EProgramaEncerrado&) {
    throw;
  } catch (...) {
  }
}
// A person's key or mouse act, on any window or control of the program.
class VigiaOciosoTempo : public QObject {
public:
  bool eventFilter(QObject* Objeto, QEvent* Evento) override {
    switch (Evento->type()) {
      case QEvent::KeyPress:
      case QEvent::ShortcutOverride:  // a key a shortcut takes never arrives as a key press
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
        if (Objeto->isWidgetType() || Objeto->isWindowType()) kv::ReiniciaOcioso();
        break;
      case QEvent::MouseMove:
        // Only a move the window system delivers: Qt itself sends a move to
        // the control under a still cursor whenever a window or a control shows
        // or hides there (a timer's notice, a status line), and such moves would
        // keep the film away from a workstation nobody touches.
        if (Evento->spontaneous() && (Objeto->isWidgetType() || Objeto->isWindowType())) kv::ReiniciaOcioso();
        break;
      default:
        break;
    }
    return false;
  }
};
}  // namespace

TKvTempo::TKvTempo() {
  auto timer = [](int ms) { return new TTimer(nullptr, ms, false); };
  TmPoynt = timer(5000);
  TimerAndroidGourmet = timer(1000);
  TimerPocketGourmet = timer(1000);
  ReativaTimer = timer(30000);
  NFCeReenvioX = timer(30000);
  TmDownload = timer(2000);
  BloqueioAtualizacao = timer(50000);
  TempoFilme = timer(100000000);
  TimerQuastro = timer(3000);
  TempoAlerta = timer(300000);
  TempoAlerta->Tag = 300000;
  TmRelogio = timer(60000);
  TimerSaidaQuastroAlerta = timer(250000);
  TimerContagemEstoque = timer(30000);
  TempoMemoria = timer(30000);

  TmPoynt->OnTimer = [this](QObject* s) { TmPoyntTimer(s); };
  TimerAndroidGourmet->OnTimer = [this](QObject* s) { TimerAndroidGourmetTimer(s); };
  TimerPocketGourmet->OnTimer = [this](QObject* s) { TimerPocketGourmetTimer(s); };
  ReativaTimer->OnTimer = [this](QObject* s) { ReativaTimerTimer(s); };
  NFCeReenvioX->OnTimer = [this](QObject* s) { NFCeReenvioXTimer(s); };
  TmDownload->OnTimer = [this](QObject* s) { TmDownloadTimer(s); };
  BloqueioAtualizacao->OnTimer = [this](QObject* s) { BloqueioAtualizacaoTimer(s); };
  TempoFilme->OnTimer = [this](QObject* s) { TempoFilmeTimer(s); };
  TimerQuastro->OnTimer = [this](QObject* s) { TimerQuastroTimer(s); };
  TempoAlerta->OnTimer = [](QObject*) {};
  TmRelogio->OnTimer = [this](QObject* s) { TmRelogioTimer(s); };
  TimerSaidaQuastroAlerta->OnTimer = [this](QObject* s) { TimerSaidaQuastroAlertaTimer(s); };
  TimerContagemEstoque->OnTimer = [this](QObject* s) { TimerContagemEstoqueTimer(s); };
  TempoMemoria->OnTimer = [this](QObject* s) { TempoMemoriaTimer(s); };

  if (!KvTempo) KvTempo = this;
  // The user did something: the idle film waits its whole time again.
  kv::defineReinicioOcioso([this] { ReiniciaTimer(TempoFilme); });
  if (QCoreApplication* app = QCoreApplication::instance()) {
    vigiaOcioso_ = std::make_unique<VigiaOciosoTempo>();
    app->installEventFilter(vigiaOcioso_.get());
  }
  DataModuleCreate();
}

TKvTempo::~TKvTempo() {
  DataModuleDestroy();
  if (KvTempo == this) {
    KvTempo = nullptr;
    kv::defineReinicioOcioso({});
  }
  for (TTimer* t :
       {TmPoynt, TimerAndroidGourmet, TimerPocketGourmet, ReativaTimer, NFCeReenvioX, TmDownload, BloqueioAtualizacao,
        TempoFilme, TimerQuastro, TempoAlerta, TmRelogio, TimerSaidaQuastroAlerta, TimerContagemEstoque, TempoMemoria})
    delete t;
}

void TKvTempo::DataModuleCreate() {
  TimerPocketGourmet->SetEnabled(false);
  TimerAndroidGourmet->SetEnabled(false);
  ReativaTimer->SetEnabled(false);
}

void TKvTempo::DataModuleDestroy() {
  TimerPocketGourmet->SetEnabled(false);
  TimerAndroidGourmet->SetEnabled(false);
  ReativaTimer->SetEnabled(false);
  TmPoynt->SetEnabled(false);
}

void TKvTempo::DesligaTimers() {
  for (TTimer* t :
       {TempoAlerta, TmRelogio, TempoFilme, BloqueioAtualizacao, TimerQuastro, TimerSaidaQuastroAlerta, TempoMemoria})
    t->SetEnabled(false);
}

void TKvTempo::ReiniciaTimer(TTimer* Timer) {
  if (!Timer) return;
  Timer->SetEnabled(false);
  Timer->SetEnabled(true);
}

ConfiguracaoTempo TKvTempo::configuracao() const {
  return Servicos.LeConfiguracao ? Servicos.LeConfiguracao() : ConfiguracaoTempo{};
}

QString TKvTempo::ArquivoCurso(const QString& Curso) {
  return CaminhoPrograma(QStringLiteral("\\curso\\wmv\\") + Curso + QStringLiteral(".wmv"));
}

void TKvTempo::AguardaCurso(const QString& Curso) {
  CursoAguardado = Curso;
  TmDownload->SetEnabled(true);
}

void TKvTempo::TmPoyntTimer(QObject*) {
  TmPoynt->SetEnabled(false);
  chama(Servicos.CapturaVendasPoynt);
  if (configuracao().EmitirNfceFinalVenda) chama(Servicos.ProcessaSolicitacaoNFCe);
  TmPoynt->SetEnabled(true);
}

void TKvTempo::TimerAndroidGourmetTimer(QObject*) {
  chama(Servicos.ProcessaAndroidGourmet1);
  chama(Servicos.ProcessaAndroidGourmet2);
}

void TKvTempo::TimerPocketGourmetTimer(QObject*) { chama(Servicos.ProcessaPocketGourmet); }

void TKvTempo::ReativaTimerTimer(QObject*) {
  GravaLog(QStringLiteral("Reativar tablet"), QStringLiteral("reativou timer"));
  const SessaoPrograma s = SessaoDoPrograma();
  if (s.OpcaoLocalAtiva(QStringLiteral("tecnologiawireless")) || s.OpcaoLocalAtiva(QStringLiteral("precontaip")))
    TimerPocketGourmet->SetEnabled(true);
  if (s.OpcaoLocalAtiva(QStringLiteral("tecnologiawirelessandroid"))) TimerAndroidGourmet->SetEnabled(true);
}

void TKvTempo::NFCeReenvioXTimer(QObject*) { chama(Servicos.VerificaReenvioNFCe); }

void TKvTempo::TmDownloadTimer(QObject*) {
  TmDownload->SetEnabled(false);
  if (Servicos.TransferenciaAberta && Servicos.TransferenciaAberta()) {
    TmDownload->SetEnabled(true);
    return;
  }
  const QString arquivo = ArquivoCurso(CursoAguardado);
  if (!CursoAguardado.isEmpty() && QFileInfo(arquivo).isFile() && Servicos.MostraCurso)
    Servicos.MostraCurso(arquivo, CursoAguardado);
}

void TKvTempo::BloqueioAtualizacaoTimer(QObject*) {
  BloqueioAtualizacao->SetEnabled(false);
  const SessaoPrograma s = SessaoDoPrograma();
  // An end on purpose: the next start must not take it for a crash.
  ApagaMarcaExecucaoPropria(s.Maquina);
  try {
    EncerraAtividadeDoUsuario(s);
  } catch (const kv::EProgramaEncerrado&) {
    throw;
  } catch (...) {
    // The program ends all the same.
  }
  kv::encerraPrograma(QStringLiteral("Bloqueio para atualização"));
}

void EncerraAtividadeDoUsuario(const SessaoPrograma& S) {
  ExecutaSql(QStringLiteral("update usuario set data=null,dataatividade=null where usuario=") + EntreAspas(S.Apelido()),
             S.Rede, false);
}

void TKvTempo::TempoFilmeTimer(QObject*) {
  TempoFilme->SetEnabled(false);
  const QString modulo = ModuloEmExecucao().toUpper();
  if (modulo == QLatin1String("QUASTRO") || modulo == QLatin1String("CALIMO")) return;
  chamaIgnorandoErros(Servicos.ExibeFilme);
}

void TKvTempo::TimerQuastroTimer(QObject*) {
  if (!configuracao().MensageiroAtivo) return;
  TimerQuastro->SetEnabled(false);
  MostraAlertaMensageiro(QStringLiteral("Mensagem"), QStringLiteral("de"), RemetenteQuastro, TimerQuastro->Tag,
                         static_cast<TColor>(0xFF8000), static_cast<TColor>(0xFFFFFF));
}

void TKvTempo::TimerSaidaQuastroAlertaTimer(QObject*) {
  if (!configuracao().MensageiroAtivo) return;
  TimerSaidaQuastroAlerta->SetEnabled(false);
  chamaIgnorandoErros(Servicos.FechaAlertaMensageiro);
}

void TKvTempo::TimerContagemEstoqueTimer(QObject*) {
  TimerContagemEstoque->SetEnabled(false);
  chama(Servicos.ContagemEstoque);
  TimerContagemEstoque->SetEnabled(true);
}

void TKvTempo::TempoMemoriaTimer(QObject*) {
  // The system manages the process's memory by itself: nothing to trim.
  Application->ProcessMessages();
}

void TKvTempo::TmRelogioTimer(QObject*) {
  // Hosts blocked by connection errors are let in again. A login without the
  // right to do so only misses this step: nothing is shown or logged each minute.
  // Only on the server this workstation reaches: the statement stays out of the
  // binary log, so replicas and the other nodes of a cluster do not get it from
  // every workstation every minute.
  if (ChaveHalvani.isEmpty() || ModuloEmExecucao().toUpper() == moduloNuvem)
    ExecutaSqlSemReplicacao(QStringLiteral("flush no_write_to_binlog hosts"), nullptr, false, false);
  const SessaoPrograma s = SessaoDoPrograma();
  if (MarcaAtividadeDoMinuto(s)) {
    BloqueioAtualizacao->SetEnabled(true);
    MostraMensagem(s.Apelido() + QStringLiteral(", O Supervisor iniciou processo de atualização de ") +
                       QStringLiteral("Versão do Sistema, você tem 50 segundos pra salvar seu trabalho. ") +
                       QStringLiteral("O sistema será Desligado automaticamente !!!"),
                   QStringLiteral("Urgente !!!"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
  }
  backupProgramado();
}

bool MarcaAtividadeDoMinuto(const SessaoPrograma& S) {
  const MomentoServidor agora = AgoraServidor(S.Rede);
  if (!agora.DoServidor || S.Apelido().isEmpty()) return false;
  ExecutaSqlSemReplicacao(QStringLiteral("update usuario set dataatividade=") + DataHoraSql(agora.DataHoraTexto) +
                              QStringLiteral(" where usuario=") + EntreAspas(S.Apelido()),
                          S.Rede);
  TZQuery q;
  return S.Rede && AbreTabelaSql(&q, S.Rede, QStringLiteral("usuario"), QStringLiteral("usuario;bloqueio"),
                                 S.Apelido() + QStringLiteral(";S"));
}

DecisaoBackup DecideBackupProgramado(const ConfiguracaoTempo& c, const QString& Identidade, const QString& Modulo,
                                     TDateTime Agora, TDateTime Hoje) {
  DecisaoBackup d;
  if (c.BackupProgramado.trimmed().isEmpty()) return d;
  const bool listada = c.MicroBackupRede.trimmed().isEmpty() ||
                       (!Identidade.trimmed().isEmpty() && c.MicroBackupRede.contains(Identidade.trimmed()));
  if (!listada) {
    d.Cancela = Modulo.toUpper() == moduloNuvem;
    return d;
  }
  const TDateTime hora = TextoParaHora(c.BackupProgramado);
  const TDateTime horaAgora = Agora - std::floor(Agora);
  if (hora > horaAgora) return d;
  if (!c.UltimoBackup.trimmed().isEmpty()) {
    const int n = c.UltimoBackup.indexOf(u':') - 3;
    const TDateTime ultimo = TextoParaData(c.UltimoBackup.left(std::max(0, n)));
    if (std::floor(ultimo) == std::floor(Hoje)) return d;
  }
  d.Executa = true;
  return d;
}

void TKvTempo::backupProgramado() {
  if (backupCancelado_) return;
  const ConfiguracaoTempo c = configuracao();
  // The hour and the day from one reading of the server's clock, in the shop's zone.
  const MomentoServidor agora = AgoraServidor();
  const DecisaoBackup d = DecideBackupProgramado(c, IdentificacaoMicro, ModuloEmExecucao(), agora.DataHora, agora.Data);
  if (d.Cancela) backupCancelado_ = true;
  if (!d.Executa || backupFalhou_ == agora.Data) return;
  if (Servicos.BackupGenerico) Servicos.BackupGenerico(c.BackupZip, 6, kv::pastaPrograma());
  GravaLog(QStringLiteral("BACKUP PROGRAMADO"),
           QStringLiteral("Backup Programado Micro:") + NomeComputador + QStringLiteral("  IP=") + IpDesteMicro);
  // A run that did not stamp today's backup failed: a broken backup is not
  // started again every minute; the next day tries anew.
  if (DecideBackupProgramado(configuracao(), IdentificacaoMicro, ModuloEmExecucao(), agora.DataHora, agora.Data)
          .Executa)
    backupFalhou_ = agora.Data;
}
