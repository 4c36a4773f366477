/*
 * Moves files to and from FTP or HTTP servers behind a small window that frees itself. The free
 * routines check settings, open a new TTransferir, adjust it and start one operation; that
 * operation connects when needed, works and closes the window, after which its pointer must not be
 * used. Progress comes back through Trabalho, which repaints, lets events run and answers whether
 * to go on. Those events can destroy the window, so the transfers watch it through a QPointer and
 * keep their result in a local variable.
 */
#include "common/gui/KvTransfer.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <memory>

#include "app/core/FrmVariaveis.h"
#include "common/KvTransferRegras.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Atualizacao.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/core/UntFuncoesGenericas_Arquivos.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvArquivos.h"
#include "platform/KvTimer.h"

namespace {
void aviso(const QString& texto, const QString& tipo) {
  MostraMensagem(texto, QStringLiteral("Atenção"), tipo, 0, clRed, 0, 0);
}

// Local folder + file name as a path of this system.
QString caminhoLocal(const QString& pasta, const QString& arquivo) { return CaminhoSistema(pasta + arquivo); }

// The bounds of each kind of download: the files of the update server the
// program misses (pictures, pages, templates, schemas, scripts, lists), the
// training videos and the files of the cloud tab's server (documents,
// attachments, exchange packages). A silent download, which nobody sees or can
// stop, is given a short time.
constexpr qint64 kMB = qint64(1) << 20;
// Bytes come first, then seconds: 256 x 1048576 = 268435456 bytes within half an hour. This is
// also the bound a new window starts with.
constexpr kv::LimitesBaixa kBaixaAtualizacao{256 * kMB, 1800};
constexpr kv::LimitesBaixa kBaixaCurso{2048 * kMB, 4 * 3600};
constexpr kv::LimitesBaixa kBaixaNuvem{2048 * kMB, 2 * 3600};
// Replaces the seconds of a silent download; its bound in bytes stays that of the kind.
constexpr int kSegundosBaixaSilenciosa = 300;

QRect areaTela() {
  if (QScreen* s = QGuiApplication::primaryScreen()) return s->geometry();
  return QRect(0, 0, Screen->Width(), Screen->Height());
}
}  // namespace

TTransferir::TTransferir(QWidget* owner) : TForm(owner, QStringLiteral("Transferir")), Limites(kBaixaAtualizacao) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetFormStyle(fsStayOnTop);
  SetPosition(poDesigned);
  SetCaption(QStringLiteral("Transferência"));
  Progresso->SetForeColor(clNavy);
  Progresso->SetBackColor(clWhite);
  ImTransferencia->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(48, 48));
  // The window's idle limit of ten seconds. It starts switched off and is armed by Trabalho
  // between progress reports.
  TimerFechar = new TTimer(this, 10000, false);
  OnShow = [this](QObject* s) { FormShow(s); };
  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  CancelBtn->OnClick = [this](QObject* s) { CancelBtnClick(s); };
  TimerFechar->OnTimer = [this](QObject* s) { TimerFecharTimer(s); };
  // Comes last, because FormCreate uses the timer and the widgets made above.
  FormCreate(this);
}

TTransferir::~TTransferir() = default;

void TTransferir::FormCreate(QObject*) {
  TimerFechar->SetEnabled(false);
  AjustaResolucao(this);
  tamanho_ = 0;
  velocidade_ = 0;
  // The receiving methods change the current folder; FormClose goes back to this one.
  pastaAnterior_ = QDir::currentPath();
  PgDownload->adjustSize();
  resize(PgDownload->width(), PgDownload->height());
  // Sets the left edge alone; the height on screen is settled in FormShow, when the window's size
  // is known.
  move(areaTela().x(), y());
}

void TTransferir::FormShow(QObject*) {
  cancelar_ = false;
  Screen->SetCursor(crHourGlass);
  Progresso->SetProgress(0);
  // Places the window 30 pixels above the bottom edge: on a screen 1080 high, a window of 200 goes
  // to y 850. A negative y is left alone, as it marks a window kept off screen.
  if (y() >= 0) move(x(), areaTela().y() + areaTela().height() - height() - 30);
  Application->ProcessMessages();
}

// Every way of closing ends here. The steps undo what the transfer changed outside the window: the
// current folder and the cursor. caFree then gives up the object, so callers may not touch the
// window after Close unless a QPointer says it still exists.
void TTransferir::FormClose(QObject*, TCloseAction& Action) {
  TimerFechar->SetEnabled(false);
  if (conectado_) Registra(QStringLiteral("Desconectado"));
  conectado_ = false;
  // A transfer still running sees this at its next progress report and stops.
  cancelar_ = true;
  QDir::setCurrent(pastaAnterior_);
  Screen->SetCursor(crDefault);
  Action = caFree;
}

// Just raises the flag. The transfer is inside a library call at this moment and can stop when
// Trabalho next returns false.
void TTransferir::CancelBtnClick(QObject*) { cancelar_ = true; }

// Fires when no progress report has come for the whole interval; closing also raises the cancel
// flag.
void TTransferir::TimerFecharTimer(QObject*) {
  TimerFechar->SetEnabled(false);
  Close();
}

void TTransferir::Registra(const QString& Linha) {
  DebugListBox->addItem(Linha);
  // Selecting the newest line keeps it in view.
  DebugListBox->setCurrentRow(DebugListBox->count() - 1);
}

void TTransferir::conecta(const QString& Host, const QString& Usuario, const QString& Senha) {
  servidor_ = kv::ServidorArquivos{};
  // The update server's own settings hold for its transfers: TLS only with its
  // login, its time bounds.
  const kv::ServidorArquivos& atualizacao = ServidorAtualizacao().Servidor;
  // Address and user must both match before those settings are taken over. Another server starts
  // from the defaults, so it does not inherit the update server's TLS or time settings.
  if (atualizacao.definido() && Host == atualizacao.endereco && Usuario == atualizacao.usuario) servidor_ = atualizacao;
  servidor_.endereco = Host;
  servidor_.usuario = Usuario;
  servidor_.senha = Senha;
  // The log callback is stored with the server data, so it holds a QPointer instead of the bare
  // object: a line that arrives after the window is gone is dropped.
  QPointer<TTransferir> eu(this);
  servidor_.registro = [eu](const QString& l) {
    if (eu) eu->Registra(l);
  };
  // Cleared first, so an undefined server or a failed attempt leaves the window unconnected.
  // Callers must look at conectado_, because a transfer error is written to the list and not
  // passed on.
  conectado_ = false;
  if (!servidor_.definido()) return;
  try {
    kv::ConectaServidorArquivos(servidor_);
    conectado_ = true;
    Registra(QStringLiteral("Conectado ao Servidor"));
  } catch (const kv::ETransferencia& e) {
    Registra(e.mensagem());
  }
}

void TTransferir::ConexaoProvedor(const QString& Host, const QString& Usuario, const QString& Senha) {
  if (!isVisible()) Show();
  Screen->SetCursor(crHourGlass);
  conecta(Host, Usuario, Senha);
  Screen->SetCursor(crDefault);
}

// Called right before the transfer itself, so the time spent on connecting and listing does not
// lower the average speed.
void TTransferir::inicioTrabalho() {
  inicio_.start();
  ultimaPintura_.start();
  velocidade_ = 0;
}

void TTransferir::fimTrabalho() {
  Registra(QStringLiteral(" Transferência completa."));
  tamanho_ = 0;
  Progresso->SetProgress(0);
  velocidade_ = 0;
}

// Called by the transfer with the bytes moved so far; false asks it to stop. It must stay cheap,
// and no member may be used after the events have run unless the window is known to exist.
bool TTransferir::Trabalho(qint64 Bytes) {
  if (y() < 0) return !cancelar_;  // a window off screen shows nothing
  // Stopped while this report is handled and armed again at the end, so the idle time counts from
  // the last report and not from the start.
  TimerFechar->SetEnabled(false);
  const qint64 ms = inicio_.isValid() ? inicio_.elapsed() : 0;
  // The leading :: is needed because the label VelocidadeMedia hides the free function of that
  // name. During the first millisecond there is no time to divide by, so the old speed stands.
  if (ms > 0) velocidade_ = ::VelocidadeMedia(Bytes, ms);
  VelocidadeMedia->setText(TextoVelocidade(velocidade_));
  // Closes first and then stops the transfer; the code that started it finds out through its
  // QPointer whether the window is left.
  if (cancelar_) {
    Close();
    return false;
  }
  // The gauge counts in int. A file of 3 GB has 3221225472 bytes, above INT_MAX (2147483647), so
  // both its maximum and its position are capped and the gauge stands full from there on.
  Progresso->SetProgress(static_cast<int>(std::min<qint64>(Bytes, INT_MAX)));
  TempoConclusao->setText(SegundosEmHora(SegundosRestantes(tamanho_, Bytes, velocidade_)));
  TempoDecorrido->setText(SegundosEmHora(ms / 1000));
  // Painting and events run at most about 20 times a second, so small blocks do not slow the
  // transfer. Without them a click on the cancel button would never be seen.
  if (!ultimaPintura_.isValid() || ultimaPintura_.elapsed() >= 50) {
    ultimaPintura_.restart();
    QPointer<TTransferir> eu(this);
    Application->ProcessMessages();
    // The events may have destroyed the window; returning here avoids touching the timer and the
    // flag of a dead object.
    if (!eu) return false;
  }
  TimerFechar->SetEnabled(true);
  // Catches a cancel clicked during the events just handled, without waiting for the next report.
  return !cancelar_;
}

bool TTransferir::enviar(const QString& Pasta, const QString& PastaRemota, const QString& Arquivo,
                         const QString& Rotulo) {
  // No message is shown here: the reason is in the window's list, and the caller gets false.
  if (!conectado_) {
    Close();
    return false;
  }
  QPointer<TTransferir> eu(this);
  bool feito = false;
  try {
    // The local file is looked for in lower case while the remote name keeps the caller's letters:
    // "Foto.JPG" is read as "foto.jpg" and stored as "Foto.JPG".
    const QString local = caminhoLocal(Pasta, Arquivo.toLower());
    tamanho_ = QFileInfo(local).size();
    Progresso->SetMaxValue(static_cast<int>(std::min<qint64>(tamanho_, INT_MAX)));
    Application->ProcessMessages();
    QString pasta = PastaRemota;
    // Exactly one slash is wanted between folder and name: "docs" and "docs/" both give
    // "docs/a.xml".
    if (!pasta.endsWith(u'/')) pasta += u'/';
    inicioTrabalho();
    // The callback tests the window first, so one that has vanished also stops the transfer.
    kv::EnviaArquivoRemoto(servidor_, local, pasta + Arquivo,
                           [eu](qint64 feitos, qint64) { return eu && eu->Trabalho(feitos); });
    feito = true;
    if (eu) fimTrabalho();
  } catch (const kv::ETransferencia& e) {
    // A cancel arrives as an exception too, but it was the user's own wish and is not reported as
    // an error.
    if (!e.cancelada()) aviso(Rotulo + e.mensagem(), QStringLiteral("ERRO"));
  }
  if (eu) Close();
  return feito;
}

bool TTransferir::InternetEnviar(const QString& Pasta, const QString& PastaRemota, const QString& Arquivo) {
  // A connection already made is used again; the update server's login serves just for a new one.
  if (!conectado_) {
    const auto& s = ServidorAtualizacao().Servidor;
    ConexaoProvedor(s.endereco, s.usuario, s.senha);
  }
  return enviar(Pasta, PastaRemota, Arquivo, QStringLiteral("(InternetEnviar) "));
}

bool TTransferir::InternetEnviarGeral(const QString& Pasta, const QString& PastaRemota, const QString& Arquivo,
                                      const QString& Host, const QString& Usuario, const QString& Senha) {
  if (!conectado_) ConexaoProvedor(Host, Usuario, Senha);
  return enviar(Pasta, PastaRemota, Arquivo, QStringLiteral("(InternetEnviarGeral) "));
}

bool TTransferir::receber(const QString& Pasta, const QString& PastaRemota, const QString& Nome,
                          const QString& ArquivoLocal, const QString& Rotulo, bool MostraErros,
                          std::optional<UsoBaixado> Uso) {
  QPointer<TTransferir> eu(this);
  const QString destino = caminhoLocal(Pasta, ArquivoLocal);
  QString pasta = PastaRemota;
  if (!pasta.endsWith(u'/')) pasta += u'/';
  // The failure goes to the log in both cases; MostraErros decides whether the user sees it as
  // well.
  auto falha = [&](const QString& erro) {
    if (MostraErros) aviso(Rotulo + erro, QStringLiteral("OK"));
    GravaLog(QStringLiteral("Download"), erro);
  };
  bool feito = false;
  try {
    // The size the server gives: the listing line of exactly this file (FTP), or
    // the answer to a HEAD request (HTTP).
    qint64 tamanho = -1;
    if (servidor_.http()) tamanho = kv::TamanhoRemoto(servidor_, pasta + Nome);
    else tamanho = TamanhoNaListagem(kv::ListaPastaRemota(servidor_, pasta), Nome);
    if (tamanho < 0) {
      aviso(ApelidoLogado + QStringLiteral(" não encontrei o arquivo [") + Nome +
                QStringLiteral("] na internet verifique !!!"),
            QStringLiteral("ERRO"));
    } else {
      // Needed before the first report: SegundosRestantes works out the time left from this total.
      tamanho_ = tamanho;
      Progresso->SetMaxValue(static_cast<int>(std::min<qint64>(tamanho, INT_MAX)));
      // The folder of the destination is made first, since the download needs somewhere to write.
      QDir().mkpath(QFileInfo(destino).absolutePath());
      // No more than the server listed (0: it listed none), within the kind's bound.
      kv::LimitesBaixa limites = Limites;
      // The listed size tightens the bound and never widens it. With a bound of 256 MB, a file
      // listed at 5000000 bytes may bring 5000000; one listed at 0 or above 256 MB keeps the 256
      // MB. A bound of 0 or less gives way to the listed size.
      if (tamanho > 0 && (limites.Bytes <= 0 || tamanho <= limites.Bytes)) limites.Bytes = tamanho;
      inicioTrabalho();
      feito = kv::BaixaArquivoRemoto(
          servidor_, pasta + Nome, destino, [eu](qint64 feitos, qint64) { return eu && eu->Trabalho(feitos); },
          [&](const QString& temporario) {
            // LiberaBaixado gets the temporary path together with the name the file is meant to
            // have, and its answer goes back to the download. Without Uso the answer is true and
            // nothing is checked.
            return !Uso || LiberaBaixado(SessaoDoPrograma().Apelido(), temporario, ArquivoLocal, *Uso);
          },
          limites);
      if (eu) fimTrabalho();
    }
  } catch (const kv::ETransferencia& e) {
    if (!e.cancelada()) falha(e.mensagem());
  }
  if (eu) Close();
  return feito;
}

bool TTransferir::InternetReceber(const QString& Pasta, const QString& CaminhoRemoto, const QString& ArquivoLocal,
                                  const QString&, const QString& Host, const QString& Usuario, const QString& Senha,
                                  const QString& MostraErros, UsoBaixado Uso) {
  if (!TentaConexaoInternet(SessaoDoPrograma().Apelido(), false)) {
    aviso(ApelidoLogado + QStringLiteral(", você não está conectado a internet !!!"), QStringLiteral("ERRO"));
    // The window is already on screen when this method starts, so each early return must close it,
    // or it would stay open with no transfer behind it.
    Close();
    return false;
  }
  PnTarefa->setText(QStringLiteral("Donwload (") + ArquivoLocal + QStringLiteral(")"));
  SetCaption(QStringLiteral("Donwload"));
  // The folder has to exist before MudaPasta can enter it; closing the window restores the earlier
  // one.
  QDir().mkpath(CaminhoSistema(Pasta));
  MudaPasta(Pasta);
  if (!conectado_) ConexaoProvedor(Host, Usuario, Senha);
  if (!conectado_) {
    aviso(QStringLiteral("não foi possível conectar ao Servidor de Internet da Kelvor !!!"), QStringLiteral("OK"));
    Close();
    return false;
  }
  QString pasta, nome;
  // The remote path comes as one string here, while receber needs folder and name apart to find
  // the name in the listing.
  SeparaCaminhoRemoto(CaminhoRemoto, pasta, nome);
  return receber(Pasta, pasta, nome, ArquivoLocal, QStringLiteral("(InternetReceber) "),
                 MostraErros == QLatin1String("S"), Uso);
}

bool TTransferir::InternetReceberGeral(const QString& Pasta, const QString& PastaRemota, const QString& Arquivo,
                                       const QString& Host, const QString& Usuario, const QString& Senha,
                                       bool ConfereConhecido) {
  if (!TentaConexaoInternet(SessaoDoPrograma().Apelido(), false)) {
    aviso(ApelidoLogado + QStringLiteral(", você não está conectado a internet !!!"), QStringLiteral("ERRO"));
    Close();
    return false;
  }
  QDir().mkpath(CaminhoSistema(Pasta));
  MudaPasta(Pasta);
  if (!conectado_) ConexaoProvedor(Host, Usuario, Senha);
  if (!conectado_) {
    aviso(QStringLiteral("não foi possível conectar ") + Host + QStringLiteral(" !!!"), QStringLiteral("OK"));
    Close();
    return false;
  }
  QString pasta, nome;
  SeparaCaminhoGeral(PastaRemota, Arquivo, pasta, nome);
  // Errors are always shown on this route. ConfereConhecido chooses between a check as Dados and
  // no check at all, which the empty optional stands for.
  return receber(Pasta, pasta, nome, Arquivo, QStringLiteral("(InternetReceberGeral) "), true,
                 ConfereConhecido ? std::optional(UsoBaixado::Dados) : std::nullopt);
}

bool TTransferir::remover(const QString& PastaRemota, const QString& Arquivo, const QString& Rotulo) {
  bool feito = false;
  // Without a connection nothing is tried and the result is false; the window is closed in both
  // cases.
  if (conectado_) {
    QString pasta = PastaRemota;
    if (!pasta.endsWith(u'/')) pasta += u'/';
    try {
      kv::RemoveArquivoRemoto(servidor_, pasta + Arquivo);
      feito = true;
    } catch (const kv::ETransferencia& e) {
      aviso(Rotulo + e.mensagem(), QStringLiteral("ERRO"));
    }
  }
  Close();
  return feito;
}

bool TTransferir::InternetRemover(const QString&, const QString& PastaRemota, const QString& Arquivo) {
  if (!conectado_) {
    const auto& s = ServidorAtualizacao().Servidor;
    ConexaoProvedor(s.endereco, s.usuario, s.senha);
  }
  return remover(PastaRemota, Arquivo, QStringLiteral("(InternetRemover) "));
}

bool TTransferir::InternetRemoverGeral(const QString& PastaRemota, const QString& Arquivo, const QString& Host,
                                       const QString& Usuario, const QString& Senha) {
  if (!conectado_) ConexaoProvedor(Host, Usuario, Senha);
  return remover(PastaRemota, Arquivo, QStringLiteral("(InternetRemoverGeral) "));
}

// ---- Free routines

namespace {
// The window has no owner and nobody deletes it: it is freed when it closes, so the operation
// started on it must end in Close. Showing it first also matters, because FormShow lowers the
// cancel flag and sets the position before the work begins.
TTransferir* novaJanela() {
  auto* t = new TTransferir(nullptr);
  t->Show();
  return t;
}

bool configuracaoFtpCompleta(const QString& Host, const QString& Pasta, const QString& Usuario, const QString& Senha) {
  const QStringList faltas = FaltasConfiguracaoFtp(SessaoDoPrograma().Apelido(), Host, Pasta, Usuario, Senha);
  // One message for each missing setting. Callers ask this before opening a window, so a refusal
  // leaves none behind.
  for (const QString& f : faltas) MostraMensagem(f, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  return faltas.isEmpty();
}
}  // namespace

bool EnviaFtp(const QString& Pasta, const QString& PastaRemota, const QString& Arquivo, const QString&) {
  return novaJanela()->InternetEnviar(Pasta, PastaRemota, Arquivo);
}

bool RemoveFtp(const QString&, const QString& PastaRemota, const QString& Arquivo, const QString&) {
  return novaJanela()->InternetRemover(QString(), PastaRemota, Arquivo);
}

bool EnviaFtpGeral(const QString& Pasta, const QString& PastaRemota, const QString& Arquivo, const QString& Host,
                   const QString& Usuario, const QString& Senha) {
  if (!configuracaoFtpCompleta(Host, PastaRemota, Usuario, Senha)) return false;
  return novaJanela()->InternetEnviarGeral(Pasta, PastaRemota, Arquivo, Host, Usuario, Senha);
}

bool RecebeFtpGeral(const QString& Pasta, const QString& PastaRemota, const QString& Arquivo, const QString& Host,
                    const QString& Usuario, const QString& Senha, bool ConfereConhecido) {
  if (!configuracaoFtpCompleta(Host, PastaRemota, Usuario, Senha)) return false;
  // A copy left from an earlier fetch is no sign that this one came: both count.
  TTransferir* t = novaJanela();
  // Has to be set before the call below, which runs the whole download and closes the window; t is
  // not to be used after it.
  t->Limites = kBaixaNuvem;
  const bool recebido = t->InternetReceberGeral(Pasta, PastaRemota, Arquivo, Host, Usuario, Senha, ConfereConhecido);
  return recebido && QFileInfo(caminhoLocal(Pasta, Arquivo)).isFile();
}

bool RemoveFtpGeral(const QString& PastaRemota, const QString& Arquivo, const QString& Host, const QString& Usuario,
                    const QString& Senha) {
  return novaJanela()->InternetRemoverGeral(PastaRemota, Arquivo, Host, Usuario, Senha);
}

void AvisoArquivoSemServidor(const QString& Arquivo) {
  aviso(ApelidoLogado + QStringLiteral(", não encontrei o arquivo [ ") + Arquivo +
            QStringLiteral(" ] e o servidor de atualização não está configurado, não é possível baixá-lo !!!"),
        QStringLiteral("OK"));
}

bool PerguntaBaixaArquivoFaltante(const QString& Arquivo) {
  const QString quebra = QStringLiteral("\r\n\r\n");
  const QString resposta = MostraMensagem(
      QStringLiteral("  ") + ApelidoLogado + QStringLiteral(", não encontrei o arquivo [ ") + Arquivo +
          QStringLiteral(" ] sem esse arquivo não será possível executar a função solicitada ") +
          QStringLiteral("podemos resolver o problema com um dos passos a seguir.") + quebra +
          QStringLiteral("1 - posso baixar o arquivo imediatamente desde que você esteja conectado a internet.") +
          quebra + QStringLiteral("2 - baixar direto esses arquivos do site ") +
          ServidorAtualizacao().Servidor.endereco + QStringLiteral(" em [ downloads ].") + quebra +
          QStringLiteral("       Para opção 1 click em SIM. "),
      QStringLiteral("Falta de Arquivo"), QStringLiteral("?"), 0, clYellow, 0, 0, nullptr, false, nullptr, nullptr,
      Screen->Width() / 2);
  // Any answer other than "SIM" counts as a no.
  return resposta == QLatin1String("SIM");
}

bool BaixaArquivoFaltante(const QString& Pasta, const QString& CaminhoRemoto, const QString& Arquivo,
                          const QString& PulaPergunta, const QString& Interativo, bool MostraJanela, UsoBaixado Uso) {
  const QString local = caminhoLocal(Pasta, Arquivo);
  // A file already present ends the matter: it is neither compared with the server's nor fetched
  // again.
  if (QFileInfo(local).isFile()) return true;
  const bool interativo = Interativo == QLatin1String("S");
  if (!DownloadsLigados()) {
    // Downloads are off (no update server set), as on a machine without internet.
    if (interativo) AvisoArquivoSemServidor(Arquivo);
    return false;
  }
  if (interativo) {
    MudaPasta(kv::pastaPrograma());
    // The question is skipped with PulaPergunta "S"; a silent call never reaches it.
    if (PulaPergunta != QLatin1String("S") && !PerguntaBaixaArquivoFaltante(Arquivo)) return false;
  }
  if (!TentaConexaoInternet(SessaoDoPrograma().Apelido(), true)) return false;
  TTransferir* t = novaJanela();
  if (!interativo && !MostraJanela) {
    // Moved after it was shown, since FormShow would otherwise place it at the bottom of the
    // screen. The negative y makes Trabalho return early, so it neither paints, handles events nor
    // arms the idle timer; the shorter time below is what bounds the wait.
    t->move(t->x(), -30000);
    t->Limites.Segundos = kSegundosBaixaSilenciosa;
  }
  const auto& s = ServidorAtualizacao().Servidor;
  t->InternetReceber(Pasta, CaminhoRemoto, Arquivo, QString(), s.endereco, s.usuario, s.senha, Interativo, Uso);
  // The file on disk is the answer, not the result of the call; there was none when the download
  // started.
  return QFileInfo(local).isFile();
}

void InstalaBaixaArquivoDoServidor() {
  // A file the server could not give is not asked for again in this run: the
  // routines that miss it (the NFC-e of every sale) do not probe the Internet
  // each time.
  auto falhas = std::make_shared<QSet<QString>>();
  // The set is held by a shared pointer captured by value, so it lives as long as the installed
  // function and copies of that function share it.
  DefineBaixaArquivoDoServidor([falhas](const QString& Pasta, const QString& CaminhoRemoto, const QString& Arquivo) {
    if (falhas->contains(CaminhoRemoto)) return false;
    const bool ok =
        BaixaArquivoFaltante(Pasta, CaminhoRemoto, Arquivo, QStringLiteral("S"), QStringLiteral("N"), false);
    // With downloads off the failure is not remembered, so the file can still be asked for once a
    // server is set. The key is the remote path: the same file wanted in another folder is not
    // tried again either.
    if (!ok && DownloadsLigados()) falhas->insert(CaminhoRemoto);
    return ok;
  });
}

bool BaixaCurso(const QString& Curso) {
  const QString nome = Curso.toLower();
  // Without an update server nothing can be fetched, as without internet.
  if (!DownloadsLigados() || !TentaConexaoInternet(SessaoDoPrograma().Apelido(), true)) {
    aviso(ApelidoLogado + QStringLiteral(" curso [") + nome + QStringLiteral("] áudio visual ") +
              QStringLiteral("não disponível no seu HD local se você estiver conectado a internet ") +
              QStringLiteral("posso fazer o download deste curso se estiver disponível na página ") +
              QStringLiteral("da Kelvor, se conecte a internet e volte a tentar ouvir o curso !!!"),
          QStringLiteral("OK"));
    return false;
  }
  const QString remoto = QStringLiteral("/public/curso/wmv/") + nome + QStringLiteral(".wmv");
  // Asked before a window is opened. Zero stands for a missing file as well as for a question that
  // failed.
  if (ExisteArquivoInternet(remoto, true) <= 0) {
    aviso(ApelidoLogado + QStringLiteral(" o curso áudio-visual [") + nome + QStringLiteral("] não está ") +
              QStringLiteral("disponível no site da Kelvor, está sendo gerado uma solicitação ") +
              QStringLiteral("automática para que seja disponibilizado brevemente !!!"),
          QStringLiteral("ERRO"));
    return false;
  }
  // A second course is refused while a transfer window is open, so two long downloads do not run
  // side by side.
  if (FormularioAbertoNome(QStringLiteral("Transferir"), wsNormal, false)) {
    aviso(ApelidoLogado + QStringLiteral(" existe um download em andamento aguarde conclusão !!!"),
          QStringLiteral("OK"));
    return false;
  }
  const auto& s = ServidorAtualizacao().Servidor;
  const QString pasta = kv::pastaPrograma() + QStringLiteral("\\curso\\wmv\\");
  TTransferir* t = novaJanela();
  // Videos need the larger bound; with the default one a file above 256 MB would be cut off.
  t->Limites = kBaixaCurso;
  t->InternetReceber(pasta, remoto, nome + QStringLiteral(".wmv"), QString(), s.endereco, s.usuario, s.senha,
                     QStringLiteral("S"));
  return QFileInfo(caminhoLocal(pasta, nome + QStringLiteral(".wmv"))).isFile();
}

// Gives 1 when the server knows the file, and 0 when it does not, when downloads are off or when
// the question fails. A caller that must tell these apart cannot do so from the number.
int ExisteArquivoInternet(const QString& Caminho, bool MostraEspera) {
  if (!DownloadsLigados()) return 0;
  if (MostraEspera)
    MostraAlerta(QStringLiteral("Verificando existência ") + Caminho +
                 QStringLiteral(" na Internet, por favor aguarde !!!"));
  const kv::ServidorArquivos& servidor = ServidorAtualizacao().Servidor;
  // A server that cannot be reached is told apart from a question it failed.
  try {
    kv::ConectaServidorArquivos(servidor);
  } catch (const kv::ETransferencia&) {
    if (MostraEspera) MostraAlerta(QString());
    aviso(QStringLiteral("Não foi possível conectar ao Provedor de Internet"), QStringLiteral("OK"));
    return 0;
  }
  int existe = 0;
  try {
    // A size of 0 still means the file exists; a negative size means it was not found.
    existe = kv::TamanhoRemoto(servidor, Caminho) >= 0 ? 1 : 0;
  } catch (const kv::ETransferencia& e) {
    if (MostraEspera) MostraAlerta(QString());
    aviso(QStringLiteral("(ExisteArquivoInternet) ") + e.mensagem(), QStringLiteral("OK"));
  }
  if (MostraEspera) MostraAlerta(QString());
  return existe;
}
