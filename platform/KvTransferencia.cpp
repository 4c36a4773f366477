#include "platform/KvTransferencia.h"

#include <curl/curl.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>
#include <cstdio>
#include <mutex>

#include "platform/KvErroRede.h"

namespace kv {
namespace {

void iniciaCurl() {
  static std::once_flag uma;
  std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Scheme and authority of the server: "ftp://host:21".
QString baseServidor(const ServidorArquivos& s) {
  QString e = s.endereco.trimmed();
  while (e.endsWith(u'/')) e.chop(1);
  if (!e.contains(QLatin1String("://"))) e = QStringLiteral("ftp://") + e;
  return e;
}

QString esquema(const ServidorArquivos& s) {
  const QString b = baseServidor(s);
  return b.left(b.indexOf(QLatin1String("://"))).toLower();
}

// What the user reads of a failed transfer (the library's own text goes to the log).
QString falhaTransferencia(CURLcode r, const char* erro, const QByteArray& url) {
  const QString endereco = QString::fromUtf8(url);
  const QString tecnico = *erro ? QString::fromUtf8(erro) : QString::fromUtf8(curl_easy_strerror(r));
  return QStringLiteral("Erro de comunicação com %1: %2").arg(endereco, ErroDeRede(r, endereco, tecnico));
}

// The last name of a remote path, as the messages name the file ("/a/b.zip" -> "b.zip").
QString nomeRemoto(const QString& caminho) {
  QString c = caminho;
  c.replace(u'\\', u'/');
  while (c.endsWith(u'/')) c.chop(1);
  const QString nome = c.mid(c.lastIndexOf(u'/') + 1);
  return nome.isEmpty() ? caminho : nome;
}

// The file a download writes, and how much of it may come.
struct Saida {
  QFile* arquivo = nullptr;
  qint64 recebidos = 0;
  qint64 maximo = 0;  // 0: no bound
  bool alemDoMaximo = false;
};

struct Sessao {
  CURL* c = nullptr;
  char erro[CURL_ERROR_SIZE] = {0};
  QByteArray url, usuario, senha;
  QString nome;
  const ProgressoTransferencia* progresso = nullptr;
  bool cancelada = false;
  bool envio = false;
  int segundosParado = 30;
  qint64 limiteMs = 0;  // the whole transfer's time; 0: none
  bool foraDoTempo = false;
  QElapsedTimer relogio;
  const Saida* saida = nullptr;
  const std::function<void(const QString&)>* registro = nullptr;

  static int conversa(CURL*, curl_infotype tipo, char* dados, size_t tam, void* p) {
    auto* s = static_cast<Sessao*>(p);
    if (tipo != CURLINFO_TEXT && tipo != CURLINFO_HEADER_IN && tipo != CURLINFO_HEADER_OUT) return 0;
    for (QString linha : QString::fromUtf8(dados, static_cast<qsizetype>(tam)).split(u'\n')) {
      linha.remove(u'\r');
      if (linha.trimmed().isEmpty()) continue;
      if (linha.startsWith(QLatin1String("PASS "), Qt::CaseInsensitive)) linha = QStringLiteral("PASS ***");
      if (linha.startsWith(QLatin1String("Authorization:"), Qt::CaseInsensitive))
        linha = QStringLiteral("Authorization: ***");
      (*s->registro)(linha);
    }
    return 0;
  }

  Sessao(const ServidorArquivos& s, const QString& caminho) {
    iniciaCurl();
    c = curl_easy_init();
    if (!c) throw ETransferencia(QStringLiteral("Falha ao iniciar o cliente de transferência"));
    const QString sch = esquema(s);
    if (sch != QLatin1String("ftp") && sch != QLatin1String("ftps") && sch != QLatin1String("http") &&
        sch != QLatin1String("https"))
      throw ETransferencia(QStringLiteral("Endereço de servidor não aceito: %1").arg(s.endereco));
    const bool soTls = s.exigeTls && !s.usuario.isEmpty();
    if (soTls && sch == QLatin1String("http"))
      throw ETransferencia(QStringLiteral("Servidor com usuário e senha exige conexão segura (https:// ou ftps://): %1")
                               .arg(s.endereco));
    url = UrlTransferencia(s, caminho).toUtf8();
    nome = nomeRemoto(caminho);
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp,ftps,http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(s.tempoConexaoMs > 0 ? s.tempoConexaoMs : 15000));
    // A server that stops sending (or trickles less than a byte a second) or
    // stops answering the commands is left.
    segundosParado = s.segundosParado > 0 ? s.segundosParado : 30;
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(segundosParado));
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(segundosParado));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_FTP_USE_EPSV, 1L);
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    // TLS when the FTP server offers it; the clear protocol only for one that does
    // not, and never for a login that must go over TLS.
    if (sch == QLatin1String("ftp"))
      curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(soTls ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    if (!s.usuario.isEmpty()) {
      usuario = s.usuario.toUtf8();
      senha = s.senha.toUtf8();
      curl_easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
      curl_easy_setopt(c, CURLOPT_PASSWORD, senha.constData());
    }
    // What the server sends goes nowhere unless a transfer asks for it.
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Sessao::descarta);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Sessao::andamento);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    if (s.registro) {
      registro = &s.registro;
      curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &Sessao::conversa);
      curl_easy_setopt(c, CURLOPT_DEBUGDATA, this);
      curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    }
  }
  ~Sessao() {
    if (c) curl_easy_cleanup(c);
  }

  static size_t descarta(char*, size_t tam, size_t n, void*) { return tam * n; }

  static int andamento(void* p, curl_off_t totalBaixar, curl_off_t baixados, curl_off_t totalEnviar,
                       curl_off_t enviados) {
    auto* s = static_cast<Sessao*>(p);
    // Called about once a second also while nothing moves.
    if (s->limiteMs > 0 && s->relogio.elapsed() > s->limiteMs) {
      s->foraDoTempo = true;
      return 1;
    }
    if (!s->progresso || !*s->progresso) return 0;
    const bool continua = s->envio ? (*s->progresso)(enviados, totalEnviar) : (*s->progresso)(baixados, totalBaixar);
    if (!continua) s->cancelada = true;
    return continua ? 0 : 1;
  }

  long codigo() const {
    long r = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r);
    return r;
  }

  bool conectou() const {
    curl_off_t t = 0;
    curl_easy_getinfo(c, CURLINFO_CONNECT_TIME_T, &t);
    return t > 0;
  }

  // Bounds the whole transfer to Segundos (0: no bound).
  void limitaTempo(int Segundos) {
    limiteMs = Segundos > 0 ? qint64(Segundos) * 1000 : 0;
    // The library's own bound, a little later, in case no progress call comes.
    if (limiteMs > 0) curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(limiteMs + 5000));
  }

  // Runs the transfer; raises on failure, with the server's answer in the text.
  void executa() {
    relogio.start();
    const CURLcode r = curl_easy_perform(c);
    if (foraDoTempo || (r == CURLE_OPERATION_TIMEDOUT && limiteMs > 0 && relogio.elapsed() >= limiteMs))
      throw ETransferencia(QStringLiteral("Transferência interrompida: o arquivo [%1] não veio em %2 segundos")
                               .arg(nome)
                               .arg(limiteMs / 1000));
    if ((saida && saida->alemDoMaximo) || r == CURLE_FILESIZE_EXCEEDED)
      throw ETransferencia(
          QStringLiteral("Transferência interrompida: o arquivo [%1] passa de %2 bytes, o tamanho esperado")
              .arg(nome)
              .arg(saida ? saida->maximo : 0));
    if (r == CURLE_OPERATION_TIMEDOUT && conectou())
      throw ETransferencia(
          QStringLiteral("Transferência interrompida: o servidor não enviou dados do arquivo [%1] em %2 segundos")
              .arg(nome)
              .arg(segundosParado));
    if (r == CURLE_ABORTED_BY_CALLBACK || cancelada)
      throw ETransferencia(QStringLiteral("Transferência cancelada"), true);
    if (r != CURLE_OK) {
      throw ETransferencia(falhaTransferencia(r, erro, url));
    }
    const QString sch = QString::fromUtf8(url.left(url.indexOf("://"))).toLower();
    if (sch.startsWith(QLatin1String("http")) && (codigo() < 200 || codigo() > 299))
      throw ETransferencia(QStringLiteral("Erro HTTP %1 (%2)").arg(codigo()).arg(QString::fromUtf8(url)));
  }
};

size_t juntaTexto(char* p, size_t tam, size_t n, void* destino) {
  static_cast<QByteArray*>(destino)->append(p, static_cast<qsizetype>(tam * n));
  return tam * n;
}

size_t gravaArquivo(char* p, size_t tam, size_t n, void* destino) {
  auto* s = static_cast<Saida*>(destino);
  const qint64 bloco = static_cast<qint64>(tam * n);
  // Past the bound nothing more is written: the transfer stops.
  if (s->maximo > 0 && s->recebidos + bloco > s->maximo) {
    s->alemDoMaximo = true;
    return 0;
  }
  s->recebidos += bloco;
  const qint64 gravados = s->arquivo->write(p, bloco);
  return gravados == bloco ? tam * n : 0;
}

size_t leArquivo(char* p, size_t tam, size_t n, void* origem) {
  const qint64 lidos = static_cast<QFile*>(origem)->read(p, static_cast<qint64>(tam * n));
  return lidos < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(lidos);
}

// The folder and the name of a remote path ("/a/b/c.zip" -> "/a/b/", "c.zip").
void separa(const QString& caminho, QString* pasta, QString* nome) {
  const int i = caminho.lastIndexOf(u'/');
  *pasta = i < 0 ? QStringLiteral("/") : caminho.left(i + 1);
  *nome = caminho.mid(i + 1);
}

}  // namespace

ETransferencia::ETransferencia(QString mensagem, bool cancelada)
    : mensagem_(std::move(mensagem)), utf8_(mensagem_.toUtf8()), cancelada_(cancelada) {}

bool ServidorArquivos::http() const { return esquema(*this).startsWith(QLatin1String("http")); }

QString UrlTransferencia(const ServidorArquivos& servidor, const QString& caminho) {
  QString c = caminho;
  c.replace(u'\\', u'/');
  QStringList partes;
  for (const QString& p : c.split(u'/', Qt::SkipEmptyParts)) partes << QString::fromLatin1(QUrl::toPercentEncoding(p));
  QString url = baseServidor(servidor) + u'/' + partes.join(u'/');
  if (c.endsWith(u'/') && !partes.isEmpty()) url += u'/';
  return url;
}

void ConectaServidorArquivos(const ServidorArquivos& servidor) {
  Sessao s(servidor, QStringLiteral("/"));
  curl_easy_setopt(s.c, CURLOPT_NOBODY, 1L);
  const CURLcode r = curl_easy_perform(s.c);
  // Any answer of an HTTP server means it was reached.
  if (r == CURLE_OK) return;
  throw ETransferencia(falhaTransferencia(r, s.erro, s.url));
}

QStringList ListaPastaRemota(const ServidorArquivos& servidor, const QString& pasta) {
  if (servidor.http()) throw ETransferencia(QStringLiteral("Um servidor HTTP não lista pastas"));
  QString p = pasta;
  if (!p.endsWith(u'/')) p += u'/';
  Sessao s(servidor, p);
  QByteArray corpo;
  curl_easy_setopt(s.c, CURLOPT_CUSTOMREQUEST, "MLSD");
  curl_easy_setopt(s.c, CURLOPT_WRITEFUNCTION, juntaTexto);
  curl_easy_setopt(s.c, CURLOPT_WRITEDATA, &corpo);
  s.executa();
  QStringList linhas;
  for (const QByteArray& l : corpo.split('\n')) {
    const QString t = QString::fromUtf8(l).remove(u'\r');
    if (!t.isEmpty()) linhas << t;
  }
  return linhas;
}

qint64 TamanhoRemoto(const ServidorArquivos& servidor, const QString& caminho) {
  Sessao s(servidor, caminho);
  curl_easy_setopt(s.c, CURLOPT_NOBODY, 1L);
  curl_easy_setopt(s.c, CURLOPT_FILETIME, 1L);
  const CURLcode r = curl_easy_perform(s.c);
  const long codigo = s.codigo();
  if (servidor.http()) {
    if (r == CURLE_OK && codigo == 404) return -1;
  } else if (r == CURLE_REMOTE_FILE_NOT_FOUND || codigo == 550) {
    return -1;
  }
  if (r != CURLE_OK || (servidor.http() && (codigo < 200 || codigo > 299))) {
    throw ETransferencia(falhaTransferencia(r, s.erro, s.url));
  }
  curl_off_t tamanho = -1;
  curl_easy_getinfo(s.c, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &tamanho);
  return tamanho < 0 ? 0 : static_cast<qint64>(tamanho);
}

bool BaixaArquivoRemoto(const ServidorArquivos& servidor, const QString& caminho, const QString& destino,
                        const ProgressoTransferencia& progresso,
                        const std::function<bool(const QString& temporario)>& aceita, const LimitesBaixa& limites) {
  Sessao s(servidor, caminho);
  s.progresso = &progresso;
  s.limitaTempo(limites.Segundos);
  // A temporary file in the target's folder, so that the final rename is atomic.
  const QFileInfo alvo(destino);
  QTemporaryFile saida(alvo.absolutePath() + QStringLiteral("/.") + alvo.fileName() + QStringLiteral(".XXXXXX"));
  if (!saida.open()) throw ETransferencia(QStringLiteral("Não foi possível gravar o arquivo (%1)").arg(destino));
  Saida escrita;
  escrita.arquivo = &saida;
  escrita.maximo = limites.Bytes > 0 ? limites.Bytes : 0;
  // A size the server announces above the bound is refused before anything comes.
  if (escrita.maximo > 0) curl_easy_setopt(s.c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(escrita.maximo));
  s.saida = &escrita;
  curl_easy_setopt(s.c, CURLOPT_WRITEFUNCTION, gravaArquivo);
  curl_easy_setopt(s.c, CURLOPT_WRITEDATA, &escrita);
  s.executa();
  if (!saida.flush()) throw ETransferencia(QStringLiteral("Não foi possível gravar o arquivo (%1)").arg(destino));
  saida.close();
  if (aceita && !aceita(saida.fileName())) return false;  // the temporary file goes with `saida`
  if (std::rename(QFile::encodeName(saida.fileName()).constData(), QFile::encodeName(destino).constData()) != 0)
    throw ETransferencia(QStringLiteral("Não foi possível gravar o arquivo (%1)").arg(destino));
  saida.setAutoRemove(false);
  QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  return true;
}

void EnviaArquivoRemoto(const ServidorArquivos& servidor, const QString& origem, const QString& caminho,
                        const ProgressoTransferencia& progresso) {
  QFile entrada(origem);
  if (!entrada.open(QIODevice::ReadOnly))
    throw ETransferencia(QStringLiteral("Não foi possível ler o arquivo (%1)").arg(origem));
  Sessao s(servidor, caminho);
  s.progresso = &progresso;
  s.envio = true;
  curl_easy_setopt(s.c, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(s.c, CURLOPT_READFUNCTION, leArquivo);
  curl_easy_setopt(s.c, CURLOPT_READDATA, &entrada);
  curl_easy_setopt(s.c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(entrada.size()));
  s.executa();
}

void RemoveArquivoRemoto(const ServidorArquivos& servidor, const QString& caminho) {
  QString pasta, nome;
  separa(caminho, &pasta, &nome);
  Sessao s(servidor, pasta);
  // The path travels as the command's argument (sent before any change of
  // folder): a line break would start another command.
  QString alvo = caminho;
  alvo.replace(u'\\', u'/');
  if (!alvo.startsWith(u'/')) alvo.prepend(u'/');
  if (alvo.contains(u'\r') || alvo.contains(u'\n') || nome.isEmpty())
    throw ETransferencia(QStringLiteral("Nome de arquivo não aceito: %1").arg(nome));
  curl_slist* comandos = curl_slist_append(nullptr, QByteArray("DELE " + alvo.toUtf8()).constData());
  curl_easy_setopt(s.c, CURLOPT_QUOTE, comandos);
  curl_easy_setopt(s.c, CURLOPT_NOBODY, 1L);
  try {
    s.executa();
  } catch (...) {
    curl_slist_free_all(comandos);
    throw;
  }
  curl_slist_free_all(comandos);
}

}  // namespace kv
