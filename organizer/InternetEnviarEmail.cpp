/*
 * Sends one e-mail over SMTP with libcurl and reports the outcome as a status text. Enviar checks
 * its input, fills an EstadoSmtp and starts a worker thread, which runs the session while the
 * caller waits in a local event loop that watches for cancellation and the time limit. The two
 * sides share that state through atomics, a mutex around the loop pointer, and plain result fields
 * read after the join. Failures outside the SMTP dialogue go through falhaExcecao, which also
 * opens a service ticket. InstalaEnviadorEmail registers the class as the program's sender.
 */
#include "organizer/InternetEnviarEmail.h"

#include <curl/curl.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sys/socket.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRegularExpression>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <QUuid>
#include <atomic>
#include <mutex>
#include <thread>

#include "app/core/FrmVariaveis.h"
#include "common/UntFuncoesGenericas_Email.h"
#include "common/UntFuncoesGenericas_Organizador.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "organizer/EmailHtml.h"
#include "organizer/OrganizadorSql.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvErroRede.h"
#include "platform/KvWindows1252.h"

namespace {

// Holds the provider set by DefineAnexosCompositor. Enviar calls it at each send, so the list is
// the one current at that moment; while none is set it adds nothing.
AnexosCompositor& anexosCompositorAberto() {
  static AnexosCompositor a;
  return a;
}

// A header value on one line: a line break would start a header of its own.
QString umaLinhaEmail(const QString& t) {
  QString r = t;
  r.replace(u'\r', u' ').replace(u'\n', u' ').remove(QChar(0));
  return r.trimmed();
}

// An empty text passes, so callers get it back unencoded. A tab fails the test like any other
// control character.
bool asciiImprimivelEmail(const QString& t) {
  for (QChar c : t)
    if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
  return true;
}

// The range is tested first because the cast would cut a code point above U+FFFF down to an
// unrelated character.
bool cabe1252(char32_t c) { return c <= 0xFFFF && ByteWindows1252(char16_t(c)) >= 0; }

// HTML in Windows-1252: a character outside the code page becomes its numeric
// character reference, which the reader shows as the character itself.
QByteArray html1252(const QString& t) {
  QByteArray r;
  r.reserve(t.size());
  QString trecho;
  // toUcs4 joins surrogate pairs, so a character such as U+1F600 yields one reference, number
  // 128512, and not two broken halves. The characters that fit are gathered in trecho and flushed
  // before each reference, which keeps the order.
  for (char32_t c : t.toUcs4()) {
    if (cabe1252(c)) {
      trecho += QString::fromUcs4(&c, 1);
      continue;
    }
    r += TextoWindows1252(trecho);
    trecho.clear();
    r += "&#" + QByteArray::number(uint(c)) + ';';
  }
  return r + TextoWindows1252(trecho);
}

// An encoded word (RFC 2047) in Windows-1252 for a header text that is not plain
// ASCII.
QByteArray palavraEmail(const QString& t) {
  const QString s = umaLinhaEmail(t);
  if (asciiImprimivelEmail(s)) return s.toLatin1();
  return "=?windows-1252?B?" + TextoWindows1252(s).toBase64() + "?=";
}

// The addresses of a To or Cc text: split at "," and ";", "<...>" taken when
// present, blanks and line breaks dropped.
QList<QByteArray> enderecosEmail(const QString& t) {
  QList<QByteArray> r;
  for (QString e : t.split(QRegularExpression(QStringLiteral("[,;]")))) {
    // The first opening and the last closing bracket delimit the address; without such a pair the
    // whole piece is taken as the address.
    const qsizetype a = e.indexOf(u'<'), f = e.lastIndexOf(u'>');
    if (a >= 0 && f > a) e = e.mid(a + 1, f - a - 1);
    // The address is later wrapped in its own angle brackets on a command or header line, and a
    // NUL would cut the C string handed to libcurl, so none of these characters may remain.
    e.remove(QRegularExpression(QStringLiteral("[\\s<>\"]"))).remove(QChar(0));
    if (!e.isEmpty()) r << e.toUtf8();
  }
  return r;
}

QByteArray nomeEnderecoEmail(const QString& nome, const QByteArray& endereco) {
  QString n = umaLinhaEmail(nome);
  if (n.isEmpty()) return endereco;
  if (asciiImprimivelEmail(n)) {
    // Quotes and backslashes are dropped and not escaped, since either would disturb the quoted
    // string built next.
    n.remove(u'"').remove(u'\\');
    return '"' + n.toLatin1() + "\" <" + endereco + '>';
  }
  // The encoded word stays outside quotes, because mail readers do not decode one inside a quoted
  // string.
  return palavraEmail(n) + " <" + endereco + '>';
}

// Content-Disposition of a file part: the name quoted, or in RFC 2231 form when
// it is not plain ASCII.
QByteArray disposicaoEmail(const char* tipo, const QString& arquivo) {
  QString nome = umaLinhaEmail(QFileInfo(arquivo).fileName());
  nome.remove(u'"').remove(u'\\');
  QByteArray r = QByteArray("Content-Disposition: ") + tipo;
  if (asciiImprimivelEmail(nome)) return r + "; filename=\"" + nome.toLatin1() + '"';
  return r + "; filename*=UTF-8''" + QUrl::toPercentEncoding(nome);
}

// One file of the message, prepared on the calling thread: its path in the file system's encoding,
// its MIME type and the header lines of its part. The contents are read later, by the worker.
struct ParteArquivoEmail {
  QByteArray caminho;
  QByteArray tipo;
  QList<QByteArray> cabecalhos;
};

ParteArquivoEmail parteArquivoEmail(const QString& arquivo, const char* disposicao, const QByteArray& id) {
  static const QMimeDatabase tipos;
  ParteArquivoEmail p;
  p.caminho = QFile::encodeName(arquivo);
  // The type comes from the name alone, without opening the file; an unknown extension gives Qt's
  // default type, application/octet-stream.
  p.tipo = tipos.mimeTypeForFile(arquivo, QMimeDatabase::MatchExtension).name().toLatin1();
  // Only the pictures carry an id; the HTML shows one by referring to this same id.
  if (!id.isEmpty()) p.cabecalhos << "Content-ID: <" + id + '>';
  p.cabecalhos << disposicaoEmail(disposicao, arquivo);
  return p;
}

// What the exchange's thread takes and gives back. The thread writes the
// results before it sets terminou; the waiting side reads them after.
struct EstadoSmtp {
  QByteArray url, usuario, senha, remetente, arquivoCA, excecaoSha, opcoesLogin;
  // exigeTls demands STARTTLS on a connection that begins in clear. excecao replaces the usual
  // certificate verification by a comparison with excecaoSha.
  bool comConta = false, exigeTls = false, excecao = false;
  QList<QByteArray> destinos, cabecalhos;
  QByteArray texto, html;
  bool comHtml = false;
  QList<ParteArquivoEmail> imagens, anexos;
  long limiteSegundos = 60;

  // aborta is set by the waiting side and never cleared; the worker looks at it in the session
  // loop, the progress callback and the file reads. terminou goes the other way.
  std::atomic<bool> aborta{false}, terminou{false};
  // Counts the command lines sent, not the message data.
  std::atomic<qint64> bytes{0};

  CURLcode codigo = CURLE_OK;
  // shaServidor is filled even when the certificate is refused, so that the refusal can show the
  // fingerprint.
  QByteArray erroCurl, resposta, shaServidor, mecanismo;
  // The code of the last recognised command, 0 until one is sent; the status shows it after
  // "Request=".
  std::atomic<int> pedido{0};
  curl_socket_t socket = CURL_SOCKET_BAD;

  // Guards laco: the worker posts to the loop under this lock and Enviar clears the pointer under
  // it before the loop is destroyed.
  std::mutex trava;
  QEventLoop* laco = nullptr;
};

// Gives the code shown in the status for a command, or -1 for a first word that is not in the
// table. Enviar uses 2, 4 and 12 directly, so those must stay in step with this table.
int pedidoDoVerbo(const QByteArray& verbo) {
  static const QList<QPair<QByteArray, int>> pedidos = {{"HELO", 1}, {"MAIL", 2},  {"RCPT", 4},  {"DATA", 5},
                                                        {"QUIT", 6}, {"EHLO", 10}, {"AUTH", 11}, {"STARTTLS", 12}};
  for (const auto& [v, n] : pedidos)
    if (v == verbo) return n;
  return -1;
}

// libcurl's trace: the commands sent (counted and named, never kept) and the
// server's last answer line.
int rastroSmtp(CURL*, curl_infotype tipo, char* dados, size_t tamanho, void* arg) {
  auto* e = static_cast<EstadoSmtp*>(arg);
  const QByteArray bloco = QByteArray::fromRawData(dados, qsizetype(tamanho));
  if (tipo == CURLINFO_HEADER_OUT) {
    for (const QByteArray& linha : bloco.split('\n')) {
      const QByteArray l = linha.trimmed();
      if (l.isEmpty()) continue;
      // The 2 stands for the line end that trimmed took off: "QUIT" counts 6.
      e->bytes += 2 + l.size();
      const QList<QByteArray> partes = l.split(' ');
      const int pedido = pedidoDoVerbo(partes.value(0).toUpper());
      if (pedido < 0) continue;  // the lines of an AUTH exchange
      e->pedido = pedido;
      // Remembered so that trabalhoSmtp does not retry with LOGIN when LOGIN was what the server
      // refused.
      if (pedido == 11) e->mecanismo = partes.value(1).toUpper();
    }
  } else if (tipo == CURLINFO_HEADER_IN) {
    const QByteArray l = bloco.trimmed();
    // Each answer replaces the one before, so after a failure this holds the last thing the server
    // said, cut at 300 bytes.
    if (!l.isEmpty()) e->resposta = l.left(300);
  }
  return 0;
}

// Runs in place of OpenSSL's own chain verification and returns 1 to accept. The fingerprint is
// taken before the decision. With an exception in force, the match of the fingerprint alone
// decides and neither the chain nor the dates are looked at; without one, X509_verify_cert decides
// as usual.
int verificaCertificadoEmail(X509_STORE_CTX* ctx, void* arg) {
  auto* e = static_cast<EstadoSmtp*>(arg);
  if (X509* folha = X509_STORE_CTX_get0_cert(ctx)) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (X509_digest(folha, EVP_sha256(), md, &n) == 1)
      e->shaServidor = QByteArray(reinterpret_cast<const char*>(md), int(n)).toHex().toUpper();
  }
  if (e->excecao) {
    // The first test matters when the digest fails: an empty fingerprint would otherwise equal an
    // exception text that held no hexadecimal digit.
    if (!e->shaServidor.isEmpty() && e->shaServidor == e->excecaoSha) return 1;
    X509_STORE_CTX_set_error(ctx, X509_V_ERR_CERT_REJECTED);
    return 0;
  }
  return X509_verify_cert(ctx);
}

// Creates the socket in libcurl's place only to keep its descriptor, which sessaoSmtp needs to
// shut the connection on an abort. A failed call gives -1, which libcurl takes as CURL_SOCKET_BAD.
curl_socket_t abreSocketSmtp(void* arg, curlsocktype, curl_sockaddr* endereco) {
  const curl_socket_t s = ::socket(endereco->family, endereco->socktype, endereco->protocol);
  static_cast<EstadoSmtp*>(arg)->socket = s;
  return s;
}

// libcurl calls this once its TLS context exists and before the handshake. The cast holds only for
// a libcurl built on OpenSSL.
CURLcode preparaTlsEmail(CURL*, void* sslctx, void* arg) {
  SSL_CTX_set_cert_verify_callback(static_cast<SSL_CTX*>(sslctx), verificaCertificadoEmail, arg);
  return CURLE_OK;
}

// curl_mime_data copies the bytes, so dados need not outlive the call. Quoted-printable keeps the
// Windows-1252 letters within 7 bits and the lines short.
curl_mimepart* parteTextoEmail(curl_mime* mime, const QByteArray& dados, const char* tipo) {
  curl_mimepart* p = curl_mime_addpart(mime);
  curl_mime_data(p, dados.constData(), size_t(dados.size()));
  curl_mime_type(p, tipo);
  curl_mime_encoder(p, "quoted-printable");
  return p;
}

// A hook run before each block read from a file, so that a test can hold a read or act in the
// middle of it. It is set through kv::teste.
std::function<void()>& antesDeLerArquivoEmail() {
  static std::function<void()> f;
  return f;
}

// A picture or an attached file read for the message on the sending thread:
// once the send is aborted no more of it is given, nor its end, so the message
// is never completed after the abort (a read that waited looks again).
struct LeituraArquivoEmail {
  QByteArray caminho;
  const std::atomic<bool>* aborta = nullptr;
  std::FILE* f = nullptr;
};

// Opens the file at the first block and gives the next one at each call. The abort flag is looked
// at on both sides of the read, since the hook or a slow disk may have held it meanwhile.
size_t leArquivoEmail(char* destino, size_t tamanho, size_t itens, void* arg) {
  auto* l = static_cast<LeituraArquivoEmail*>(arg);
  if (*l->aborta) return CURL_READFUNC_ABORT;
  if (const auto& antes = antesDeLerArquivoEmail()) antes();
  if (!l->f) l->f = std::fopen(l->caminho.constData(), "rb");
  if (!l->f) return CURL_READFUNC_ABORT;
  const size_t lidos = std::fread(destino, tamanho, itens, l->f);
  // To libcurl 0 bytes mean the end of the file, so a read error must abort here; otherwise a
  // truncated file would go out as if it were whole.
  if (*l->aborta || (lidos == 0 && std::ferror(l->f))) return CURL_READFUNC_ABORT;
  return lidos;
}

// Lets libcurl rewind the part when it has to read it again. The file may not be open yet if the
// seek comes before the first read.
int posicionaArquivoEmail(void* arg, curl_off_t posicao, int origem) {
  auto* l = static_cast<LeituraArquivoEmail*>(arg);
  if (!l->f) l->f = std::fopen(l->caminho.constData(), "rb");
  if (!l->f || std::fseek(l->f, long(posicao), origem) != 0) return CURL_SEEKFUNC_CANTSEEK;
  return CURL_SEEKFUNC_OK;
}

// libcurl calls this when the part is freed, so the reader lives exactly as long as its part. The
// file is still null if nothing was read.
void liberaArquivoEmail(void* arg) {
  auto* l = static_cast<LeituraArquivoEmail*>(arg);
  if (l->f) std::fclose(l->f);
  delete l;
}

// The reader keeps the address of aborta, so the state that owns the flag must outlive the MIME
// tree.
void parteArquivoMime(curl_mime* mime, const ParteArquivoEmail& a, const std::atomic<bool>& aborta) {
  curl_mimepart* p = curl_mime_addpart(mime);
  const QFileInfo info(QFile::decodeName(a.caminho));
  // A size of -1 tells libcurl that the length is not known; the file then fails when it is opened
  // for reading.
  curl_mime_data_cb(p, info.isFile() ? curl_off_t(info.size()) : curl_off_t(-1), leArquivoEmail,
                    posicionaArquivoEmail, liberaArquivoEmail, new LeituraArquivoEmail{a.caminho, &aborta});
  if (!a.tipo.isEmpty()) curl_mime_type(p, a.tipo.constData());
  curl_mime_encoder(p, "base64");
  curl_slist* cab = nullptr;
  for (const QByteArray& c : a.cabecalhos) cab = curl_slist_append(cab, c.constData());
  // The final 1 passes the header list to the part, so it is not freed here.
  curl_mime_headers(p, cab, 1);
}

// Builds the message from the inside out. With HTML, pictures and attachments the nesting is
// mixed, holding related, holding alternative; without pictures the related level is left out, and
// without HTML the plain text sits directly in mixed, and pictures are then not sent. The plain
// text comes before the HTML because readers prefer the last alternative they can show.
curl_mime* montaMimeEmail(CURL* c, const EstadoSmtp& e) {
  curl_mime* mista = curl_mime_init(c);
  if (!e.comHtml) {
    parteTextoEmail(mista, e.texto, "text/plain; charset=windows-1252");
  } else {
    curl_mime* alternativa = curl_mime_init(c);
    parteTextoEmail(alternativa, e.texto, "text/plain; charset=windows-1252");
    parteTextoEmail(alternativa, e.html, "text/html; charset=windows-1252");
    curl_mime* corpo = alternativa;
    const char* tipoCorpo = "multipart/alternative";
    if (!e.imagens.isEmpty()) {
      curl_mime* relacionada = curl_mime_init(c);
      curl_mimepart* p = curl_mime_addpart(relacionada);
      // The subparts become the parent's property, so freeing the outermost level frees the whole
      // tree.
      curl_mime_subparts(p, alternativa);
      curl_mime_type(p, "multipart/alternative");
      for (const ParteArquivoEmail& i : e.imagens) parteArquivoMime(relacionada, i, e.aborta);
      corpo = relacionada;
      tipoCorpo = "multipart/related";
    }
    curl_mimepart* p = curl_mime_addpart(mista);
    curl_mime_subparts(p, corpo);
    curl_mime_type(p, tipoCorpo);
  }
  for (const ParteArquivoEmail& a : e.anexos) parteArquivoMime(mista, a, e.aborta);
  return mista;
}

// A non-zero answer makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK.
int abortaTransferenciaEmail(void* arg, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<EstadoSmtp*>(arg)->aborta ? 1 : 0;
}

// One session with the server, through libcurl's multi interface so that an
// abort is seen within 100 ms whatever the server does.
CURLcode sessaoSmtp(EstadoSmtp& e) {
  CURL* c = curl_easy_init();
  if (!c) return CURLE_FAILED_INIT;
  char erro[CURL_ERROR_SIZE] = {0};
  curl_slist* destinos = nullptr;
  // curl_slist_append copies the string, so the temporary may go.
  for (const QByteArray& d : e.destinos) destinos = curl_slist_append(destinos, QByteArray('<' + d + '>').constData());
  curl_slist* cabecalhos = nullptr;
  for (const QByteArray& h : e.cabecalhos) cabecalhos = curl_slist_append(cabecalhos, h.constData());
  curl_mime* mime = montaMimeEmail(c, e);
  curl_easy_setopt(c, CURLOPT_URL, e.url.constData());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
  // The session runs outside the main thread, where libcurl must not use signals for its timeouts.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
  // Five seconds above the limit, so that Enviar's own clock normally ends the send first and the
  // status names the time limit: with 60, libcurl would give up only at 65.
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, e.limiteSegundos + 5);
  curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, e.limiteSegundos + 5);
  curl_easy_setopt(c, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  // With an exception the fingerprint identifies the server, so its name need not match the
  // certificate; otherwise 2 demands the match.
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, e.excecao ? 0L : 2L);
  // A resumed TLS session would skip the certificate, and with it the fingerprint callback; every
  // session must do the full handshake.
  curl_easy_setopt(c, CURLOPT_SSL_SESSIONID_CACHE, 0L);
  curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, preparaTlsEmail);
  curl_easy_setopt(c, CURLOPT_SSL_CTX_DATA, &e);
  if (!e.arquivoCA.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, e.arquivoCA.constData());
  // If the server offers no STARTTLS the session fails with CURLE_USE_SSL_FAILED before the
  // account is sent, instead of going on in clear.
  if (e.exigeTls) curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
  if (e.comConta) {
    curl_easy_setopt(c, CURLOPT_USERNAME, e.usuario.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, e.senha.constData());
    if (!e.opcoesLogin.isEmpty()) curl_easy_setopt(c, CURLOPT_LOGIN_OPTIONS, e.opcoesLogin.constData());
  }
  curl_easy_setopt(c, CURLOPT_MAIL_FROM, QByteArray('<' + e.remetente + '>').constData());
  curl_easy_setopt(c, CURLOPT_MAIL_RCPT, destinos);
  // With a MIME body over SMTP, this option supplies the headers of the message itself.
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabecalhos);
  curl_easy_setopt(c, CURLOPT_MIMEPOST, mime);
  curl_easy_setopt(c, CURLOPT_OPENSOCKETFUNCTION, abreSocketSmtp);
  curl_easy_setopt(c, CURLOPT_OPENSOCKETDATA, &e);
  curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, rastroSmtp);
  curl_easy_setopt(c, CURLOPT_DEBUGDATA, &e);
  // Without this the trace function is not called, and the command, the byte count and the last
  // answer would stay empty.
  curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
  // An abort takes hold inside a step of the transfer too, not only between them.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, abortaTransferenciaEmail);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &e);

  CURLM* m = curl_multi_init();
  curl_multi_add_handle(m, c);
  CURLcode r = CURLE_OK;
  // Each turn advances the transfer, collects a finished result, looks at the abort flag and then
  // waits for activity for at most 100 ms.
  for (;;) {
    int correndo = 0;
    if (curl_multi_perform(m, &correndo) != CURLM_OK) {
      r = CURLE_FAILED_INIT;
      break;
    }
    bool fim = false;
    int restam = 0;
    while (CURLMsg* msg = curl_multi_info_read(m, &restam))
      if (msg->msg == CURLMSG_DONE) {
        r = msg->data.result;
        fim = true;
      }
    // The end is looked at before the abort, so a message completed in this same step keeps its
    // own result.
    if (fim || correndo == 0) break;
    if (e.aborta) {
      r = CURLE_ABORTED_BY_CALLBACK;
      break;
    }
    curl_multi_poll(m, nullptr, 0, 100, nullptr);
  }
  // An aborted session's socket is shut first: the QUIT libcurl would send on
  // its way out must not wait for a server that does not answer.
  if (r == CURLE_ABORTED_BY_CALLBACK && e.socket >= 0) ::shutdown(e.socket, SHUT_RDWR);
  // The handle goes first and what it points to after it: the MIME tree, the recipients and the
  // headers are still in use until the cleanup.
  curl_multi_remove_handle(m, c);
  curl_easy_cleanup(c);
  curl_multi_cleanup(m);
  curl_mime_free(mime);
  curl_slist_free_all(destinos);
  curl_slist_free_all(cabecalhos);
  // The detailed text is preferred; some failures leave the buffer empty and get the general
  // description of the code.
  if (r != CURLE_OK) e.erroCurl = *erro ? QByteArray(erro) : QByteArray(curl_easy_strerror(r));
  return r;
}

// Body of the worker thread, which holds its own reference to the state. It stores the result
// before it raises terminou and wakes the waiting loop.
void trabalhoSmtp(const std::shared_ptr<EstadoSmtp>& e) {
  CURLcode r = sessaoSmtp(*e);
  // A refused automatic choice of mechanism is tried once more with LOGIN.
  if (r == CURLE_LOGIN_DENIED && e->comConta && e->opcoesLogin.isEmpty() && e->mecanismo != "LOGIN" && !e->aborta) {
    // Being set, it also marks the second attempt: sessaoSmtp passes it on only then. The second
    // session goes on adding to the same byte count.
    e->opcoesLogin = "AUTH=LOGIN";
    r = sessaoSmtp(*e);
  }
  e->codigo = r;
  // Held until the wake-up is posted, so the loop cannot be destroyed between the test and the
  // call.
  std::lock_guard<std::mutex> g(e->trava);
  e->terminou = true;
  // Queued, so a quit posted before the loop starts is delivered once it runs; a direct call at
  // that moment would be lost.
  if (e->laco) QMetaObject::invokeMethod(e->laco, "quit", Qt::QueuedConnection);
}

// What to do after a failure: the reason's advice, from its second sentence on.
QString verifiqueSmtp(CURLcode r) {
  const QString motivo = kv::MotivoErroRede(r);
  const qsizetype fim = motivo.indexOf(QLatin1String(". "));
  // From "Motivo. Verifique isto." only "Verifique isto." is returned; a text with a single
  // sentence comes back whole.
  return fim < 0 ? motivo : motivo.mid(fim + 2);
}

// The failures that do not come from a refused request: the server cannot be
// named or reached, its certificate or handshake is refused, a file cannot be
// read. Their class and text as the status shows them; empty for the others.
QPair<QString, QString> excecaoSmtp(const EstadoSmtp& e, CURLcode r, const QString& host, const QString& porta) {
  // Only transport failures get a class here. The empty pair tells Enviar to report the last
  // command and the server's answer, without a ticket.
  switch (r) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return {QStringLiteral("ESocketException"), QStringLiteral("não foi possível localizar o servidor ") + host +
                                                      QStringLiteral(". ") + verifiqueSmtp(r)};
    case CURLE_COULDNT_CONNECT:
      return {QStringLiteral("ESocketException"), QStringLiteral("não foi possível conectar ao servidor ") + host +
                                                      u':' + porta + QStringLiteral(". ") + verifiqueSmtp(r)};
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
      return {QStringLiteral("ESslException"),
              QStringLiteral("certificado do servidor ") + host + QStringLiteral(" recusado. ") + verifiqueSmtp(r) +
                  QStringLiteral(" SHA-256 ") + NormalizaSha256(QString::fromLatin1(e.shaServidor))};
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_CERTPROBLEM:
      return {QStringLiteral("ESslException"),
              QStringLiteral("falha na negociação TLS com ") + host + QStringLiteral(": ") + kv::MotivoErroRede(r)};
    case CURLE_READ_ERROR:
    case CURLE_FILE_COULDNT_READ_FILE:
      return {QStringLiteral("EFOpenError"), QStringLiteral("não foi possível ler um anexo. ") + verifiqueSmtp(r)};
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_FAILED_INIT:
    case CURLE_OUT_OF_MEMORY:
      return {QStringLiteral("ESmtpException"), QStringLiteral("servidor SMTP ") + host + QStringLiteral(": ") +
                                                    kv::MotivoErroRede(r)};
    default:
      return {};
  }
}

}  // namespace

// Brings a typed or computed fingerprint to one form, upper-case pairs joined by ":": "ab 12-cd"
// gives "AB:12:CD". An odd digit at the end stands alone, and a text without hexadecimal digits
// gives an empty one.
QString NormalizaSha256(const QString& Texto) {
  QString h = Texto.toUpper();
  h.remove(QRegularExpression(QStringLiteral("[^0-9A-F]")));
  QString r;
  for (qsizetype i = 0; i < h.size(); i += 2) {
    if (i) r += u':';
    r += h.mid(i, 2);
  }
  return r;
}

// Replaces the provider set before; an empty function removes it.
void DefineAnexosCompositor(AnexosCompositor Anexos) { anexosCompositorAberto() = std::move(Anexos); }

// libcurl's global set-up is done here, before a worker thread can use the library.
TInternetEnviarEmail::TInternetEnviarEmail(const SessaoPrograma& Sessao, QObject*) : sessao_(Sessao) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
}

TInternetEnviarEmail::~TInternetEnviarEmail() = default;

// Ends the send as failed. The flags, the status and the log come before the ticket, so the
// outcome stands when there is no connection or the ticket cannot be opened.
void TInternetEnviarEmail::falhaExcecao(const QString& Classe, const QString& Texto, const QString& Para,
                                        const QString& Referencia1, const QString& Referencia2) {
  falhou_ = completo_ = true;
  status_ = Classe + QStringLiteral(": ") + Texto;
  GravaLog(QStringLiteral("Email erro"), Texto);
  TZConnection* rede = sessao_.Rede;
  if (!rede) return;
  // One ticket per recipient: looked for under lock in the posting that opens it,
  // so two workstations failing to one address at once open one ticket (the
  // second waits for the first's and finds it).
  try {
    ExecutaLancamento(
        [&] {
          // A row already present for this recipient ends the posting here: repeated failures to
          // one address add no further ticket.
          if (!LinhasOrganizador(rede, QStringLiteral("select recno from atendcli where cliente=:c limit 1 for update"),
                                 {{QStringLiteral("c"), ClienteDoAtendimento(Para)}})
                   .isEmpty())
            return;
          // The hour is the server's, so tickets opened on different workstations share one clock.
          const QString agora = AgoraServidor(rede).DataHoraTexto;
          const SorteioNumero sorteio{rede, NumeracaoMultiEmpresa, sessao_.Maquina, sessao_.Apelido()};
          CriaAtendimento(rede, sessao_.Apelido(), sessao_.Empresa, ProximoNumeroAtividade(sorteio, sessao_.Empresa),
                          QStringLiteral("EMAIL REJEITADO"), QStringLiteral("NORMAL"), QStringLiteral("KELVOR"),
                          QStringLiteral("9.99.999"), Para, QStringLiteral("O MESMO"),
                          QStringLiteral("Email Rejeitado [") + Referencia2 + QStringLiteral("] [") + Referencia1 +
                              QStringLiteral("] ") + Para,
                          QString(), agora, QString(), QString(), Currency(0), QString());
        },
        rede);
  } catch (const EDatabaseError& e) {
    // A database error is only logged; the status keeps the e-mail's own failure.
    GravaLog(QStringLiteral("Email erro"), QStringLiteral("atendimento: ") + e.Message());
  }
}

// Blocks its caller until the exchange is over while still handling events, so a window may call
// it again in the middle of a send. That call returns at once and leaves the status of the running
// send alone. The result is left in status_ and falhou_.
void TInternetEnviarEmail::Enviar(const QStringList& Anexos, const QStringList& Imagens, const QStringList& Texto,
                                  const QStringList& Html, const QString& Referencia1, const QString& Referencia2,
                                  const QString& Servidor, const QString& Porta, const QString& NomeRemetente,
                                  const QString& Remetente, const QString& ResponderPara, const QString& Para,
                                  const QString& Copia, const QString& Assunto, const QString& Usuario,
                                  const QString& Senha, int Seguranca, int TempoLimite) {
  if (enviando_) return;
  enviando_ = true;
  // Lowers the flag on every way out, the early returns included; otherwise one refused send would
  // block the next ones.
  struct FimEnvio {
    bool& f;
    ~FimEnvio() { f = false; }
  } fimEnvio{enviando_};
  QElapsedTimer inicio;
  inicio.start();
  falhou_ = completo_ = cancelar_ = false;
  bytes_ = 0;
  status_.clear();

  const QString host = umaLinhaEmail(Servidor);
  const QString porta = Porta.trimmed().isEmpty() ? QStringLiteral("25") : Porta.trimmed();
  static const QRegularExpression hostValido(QStringLiteral("^[A-Za-z0-9._-]+$|^\\[[0-9A-Fa-f:.]+\\]$"));
  // The host goes into the URL and the Message-ID, so only a name, an IPv4 address or a bracketed
  // IPv6 one may pass: a "/" or "@" would change the meaning of the URL. A port that is not a
  // number reads as 0 and is refused by the same test.
  if (!hostValido.match(host).hasMatch() || porta.toInt() <= 0 || porta.toInt() > 65535)
    return falhaExcecao(QStringLiteral("ESocketException"),
                        QStringLiteral("servidor SMTP inválido: ") + host + u':' + porta, Para, Referencia1,
                        Referencia2);

  auto e = std::make_shared<EstadoSmtp>();
  QStringList anexos = anexosCompositorAberto() ? anexosCompositorAberto()() : QStringList();
  anexos += Anexos;
  // Checked before the thread starts, so a missing file is reported by its name and no connection
  // is opened for it.
  for (const QString& a : anexos + Imagens)
    if (!QFileInfo(a).isFile() || !QFileInfo(a).isReadable())
      return falhaExcecao(QStringLiteral("EFOpenError"), QStringLiteral("não foi possível abrir o arquivo ") + a, Para,
                          Referencia1, Referencia2);
  // The ids follow the order of the list from IMAGE1 on, so the HTML must refer to the pictures in
  // that same order.
  for (int i = 0; i < Imagens.size(); ++i)
    e->imagens << parteArquivoEmail(Imagens[i], "inline", "IMAGE" + QByteArray::number(i + 1));
  for (const QString& a : anexos) e->anexos << parteArquivoEmail(a, "attachment", {});

  // Mode 1 speaks TLS from the first byte. Mode 2 begins in clear and demands STARTTLS; the other
  // values demand nothing.
  e->url = ((Seguranca == 1 ? QStringLiteral("smtps://") : QStringLiteral("smtp://")) + host + u':' + porta).toUtf8();
  e->exigeTls = Seguranca == 2;
  // Both are needed; if either is empty the session runs without authentication.
  e->comConta = !Usuario.isEmpty() && !Senha.isEmpty();
  e->usuario = Usuario.toUtf8();
  e->senha = Senha.toUtf8();
  e->arquivoCA = QFile::encodeName(ArquivoCA);
  // The accepted certificate holds only for the server it was saved with; for another host the
  // normal verification applies.
  e->excecao = !ExcecaoServidor.trimmed().isEmpty() && !ExcecaoSha256.trimmed().isEmpty() &&
               ExcecaoServidor.trimmed().compare(host, Qt::CaseInsensitive) == 0;
  // The same form as shaServidor, upper case without ":", since the two are compared byte by byte.
  e->excecaoSha = NormalizaSha256(ExcecaoSha256).remove(u':').toLatin1();
  e->limiteSegundos = TempoLimite > 0 ? TempoLimite : 60;
  const QList<QByteArray> de = enderecosEmail(Remetente);
  e->remetente = de.value(0);
  const QList<QByteArray> para = enderecosEmail(Para), copia = enderecosEmail(Copia);
  // The copies are recipients of the session too; the Cc header alone would deliver nothing to
  // them.
  e->destinos = para + copia;
  e->texto = TextoWindows1252(Texto.join(QStringLiteral("\r\n")));
  const QString html = Html.join(QStringLiteral("\r\n"));
  // Blank HTML counts as none, and the message goes as plain text.
  e->comHtml = !html.trimmed().isEmpty();
  // The page goes in Windows-1252: whatever charset its own head declares (the
  // program's pages are kept in UTF-8) is made to say so.
  QString pagina = html;
  pagina.replace(QRegularExpression(QStringLiteral("(<meta[^>]*charset=)[\\w-]+"),
                                    QRegularExpression::CaseInsensitiveOption),
                 QStringLiteral("\\1windows-1252"));
  e->html = html1252(pagina);

  QList<QByteArray>& c = e->cabecalhos;
  c << "From: " + nomeEnderecoEmail(NomeRemetente, e->remetente);
  if (!para.isEmpty()) c << "To: " + para.join(", ");
  if (!copia.isEmpty()) c << "Cc: " + copia.join(", ");
  // Only the first reply address is used.
  if (const QList<QByteArray> r = enderecosEmail(ResponderPara); !r.isEmpty()) c << "Reply-To: " + r.first();
  c << "Subject: " + palavraEmail(Assunto);
  c << "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1();
  c << "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@" + host.toLatin1() + '>';

  // Reported in the form of a refused command, with the codes of MAIL (2) and RCPT (4), although
  // nothing was sent. Unlike falhaExcecao, this opens no ticket.
  if (e->remetente.isEmpty() || e->destinos.isEmpty()) {
    falhou_ = completo_ = true;
    status_ = QStringLiteral("Request=") + QString::number(e->remetente.isEmpty() ? 2 : 4) +
              QStringLiteral(" Erro=") +
              (e->remetente.isEmpty() ? QStringLiteral("remetente não informado")
                                      : QStringLiteral("nenhum destinatário informado"));
    return;
  }

  // From here to the join the plain fields of the state belong to the worker. No return may come
  // before the join, since destroying a running std::thread ends the program.
  std::thread trabalho(trabalhoSmtp, e);
  QEventLoop laco;
  {
    std::lock_guard<std::mutex> g(e->trava);
    e->laco = &laco;
  }
  QTimer vigia;
  // Every 50 ms the timer calls AoEsperar, refreshes the byte count and looks for the end, a
  // cancellation or the time limit. Whole seconds are compared, counted from the start of Enviar:
  // a limit of 60 aborts once 61 have passed.
  vigia.setInterval(50);
  QObject::connect(&vigia, &QTimer::timeout, &laco, [&] {
    if (AoEsperar) AoEsperar();
    bytes_ = e->bytes;
    if (e->terminou) return laco.quit();
    // Cancelled or out of time: the exchange is aborted, and the wait goes on
    // until it has stopped, so nothing of it leaves after the user is told.
    if (!e->aborta && (cancelar_ || inicio.elapsed() / 1000 > e->limiteSegundos)) e->aborta = true;
  });
  vigia.start();
  // The worker may have finished before the loop pointer was set, and then nobody would have
  // posted the quit.
  if (!e->terminou) laco.exec();
  vigia.stop();
  {
    // Cleared before laco goes out of scope, so that the state never keeps a pointer to a
    // destroyed loop.
    std::lock_guard<std::mutex> g(e->trava);
    e->laco = nullptr;
  }
  // After the join the results can be read without a lock.
  trabalho.join();
  bytes_ = e->bytes;
  completo_ = true;
  if (e->codigo == CURLE_OK) {
    // Taken whole by the server, even when the abort came at its end.
    status_ = QStringLiteral("Envio completado !");
    return;
  }
  if (e->aborta) {
    falhou_ = true;
    // The code tells how far the exchange had come; 0 means that no command had been sent.
    status_ = QStringLiteral("Request=") + QString::number(e->pedido) + QStringLiteral(" Erro=") +
              (cancelar_ ? QStringLiteral("envio cancelado")
                         : QStringLiteral("tempo limite de %1 segundos esgotado").arg(e->limiteSegundos));
    return;
  }
  // The library's own text, in English, is for the log only.
  if (!e->erroCurl.isEmpty()) kv::RegistraErroRede(e->codigo, host + u':' + porta, QString::fromUtf8(e->erroCurl));
  // A class means that the failure lies outside the dialogue, and it gets a ticket; with an empty
  // one the code goes on to the refused command.
  const auto [classe, texto] = excecaoSmtp(*e, e->codigo, host, porta);
  if (!classe.isEmpty()) return falhaExcecao(classe, texto, Para, Referencia1, Referencia2);
  falhou_ = true;
  int pedido = e->pedido;
  // The last answer is shown only when it explains the failure. One that begins with 2 or 3, such
  // as "250 OK", belongs to an earlier command that succeeded, so the network reason takes its
  // place.
  QString erro = QString::fromUtf8(e->resposta);
  if (e->codigo == CURLE_USE_SSL_FAILED) {
    pedido = 12;
    erro = QStringLiteral("o servidor não oferece STARTTLS");
  } else if (erro.isEmpty() || erro.at(0) == u'2' || erro.at(0) == u'3') {
    erro = kv::MotivoErroRede(e->codigo);
  }
  status_ = QStringLiteral("Request=") + QString::number(pedido) + QStringLiteral(" Erro=") + erro;
}

namespace kv::teste {
// To be set before a send starts: the worker reads it without a lock.
void defineLeituraArquivoEmail(std::function<void()> Antes) { antesDeLerArquivoEmail() = std::move(Antes); }
}  // namespace kv::teste

void InstalaEnviadorEmail(const OpcoesEnviadorEmail& Opcoes) {
  // The options are captured by value, so they need not outlive this call. Each message gets a
  // sender of its own and the session current at that moment; the accepted certificate comes with
  // the message, while the CA file comes from the options.
  DefineEnviadorEmail([Opcoes](const MensagemEmail& m) {
    TInternetEnviarEmail s(SessaoDoPrograma());
    s.ArquivoCA = Opcoes.ArquivoCA;
    s.ExcecaoServidor = m.ExcecaoServidor;
    s.ExcecaoSha256 = m.ExcecaoSha256;
    s.Enviar(m.Anexos, m.Imagens, m.Texto, m.Html, m.Referencia1, m.Referencia2, m.Servidor, m.Porta,
             m.NomeRemetente, m.Remetente, m.ResponderPara, m.Para, m.Copia, m.Assunto, m.Usuario, m.Senha,
             m.Seguranca, m.TempoLimite);
    return ResultadoEmail{!s.EnvioFalhou(), s.StatusMsg()};
  });
  InstalaEmailHtml();
}
