/*
 * Drives one TCP socket through connect, send and marker-delimited receive, and turns each outcome
 * into a code with its text. Conecta leaves the open descriptor in fd_, which Envia and RecebeAte
 * need and Fecha gives back. Bytes that arrive beyond a message wait in pendente_ for the next
 * RecebeAte. Outcomes pass through defineErro, so the returned code and the stored one agree and a
 * success clears the last failure.
 */
#include "platform/KvClienteTcp.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kv {

QString DescricaoErroTcp(int Codigo) {
  switch (Codigo) {
    case 0: return QStringLiteral("Sem erro");
    case ErroTcpConexaoReiniciada: return QStringLiteral("Conexão reiniciada pelo servidor");
    case ErroTcpNaoConectado: return QStringLiteral("Socket não conectado");
    case ErroTcpTempoEsgotado: return QStringLiteral("Tempo de espera esgotado");
    case ErroTcpRecusada: return QStringLiteral("Conexão recusada");
    case ErroTcpMensagemLonga:
      return QStringLiteral("Mensagem de mais de %1 bytes sem o seu fim").arg(ClienteTcp::MaximoMensagem);
    default: return QString::fromLocal8Bit(std::strerror(Codigo));
  }
}

ClienteTcp::~ClienteTcp() {
  if (fd_ >= 0) ::close(fd_);
}

// Returns the code it stores, so a caller records and returns in one statement. An empty Descricao
// takes the standard text; Conecta passes the resolver's own.
int ClienteTcp::defineErro(int Codigo, const QString& Descricao) {
  erro_ = Codigo;
  descricao_ = Descricao.isEmpty() ? DescricaoErroTcp(Codigo) : Descricao;
  return Codigo;
}

// Several errno values fold into one code of this layer; the rest pass unchanged, and strerror
// describes them.
int ClienteTcp::erroDoSistema(int Errno) {
  switch (Errno) {
    case ECONNRESET:
    case EPIPE:
    case ECONNABORTED: return defineErro(ErroTcpConexaoReiniciada);
    case ENOTCONN:
    case EBADF: return defineErro(ErroTcpNaoConectado);
    case ETIMEDOUT: return defineErro(ErroTcpTempoEsgotado);
    case ECONNREFUSED: return defineErro(ErroTcpRecusada);
    default: return defineErro(Errno);
  }
}

int ClienteTcp::Fecha() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  // Leftover bytes belong to the closed connection; kept, they would be read as the start of the
  // next one's first message.
  pendente_.clear();
  return defineErro(0);
}

int ClienteTcp::Conecta(const QString& Endereco, int Porta, int LimiteMilissegundos) {
  Fecha();
  addrinfo dica{};
  dica.ai_family = AF_UNSPEC;
  dica.ai_socktype = SOCK_STREAM;
  addrinfo* lista = nullptr;
  const QByteArray host = Endereco.trimmed().toUtf8();
  const QByteArray porta = QByteArray::number(Porta);
  const int g = ::getaddrinfo(host.constData(), porta.constData(), &dica, &lista);
  if (g != 0) return defineErro(EHOSTUNREACH, QString::fromLocal8Bit(::gai_strerror(g)));
  // Stands when no address in the list even yields a socket.
  int erro = ErroTcpRecusada;
  for (addrinfo* a = lista; a; a = a->ai_next) {
    // Non-blocking, so connect returns at once and the wait is bounded by poll.
    const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
    if (fd < 0) continue;
    int r = ::connect(fd, a->ai_addr, a->ai_addrlen);
    int e = r == 0 ? 0 : errno;
    if (e == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      // The limit counts for each address: two silent ones at 5000 ms take about 10 seconds.
      const int n = ::poll(&p, 1, LimiteMilissegundos);
      if (n == 0) {
        e = ETIMEDOUT;
      } else {
        socklen_t tam = sizeof(e);
        // Writable only means the attempt has ended; SO_ERROR tells how, 0 being connected.
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &e, &tam) != 0) e = errno;
      }
    }
    // Back to blocking mode, so that send waits for buffer space instead of failing with EAGAIN.
    if (e == 0) {
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
      int um = 1;
      ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &um, sizeof(um));
      fd_ = fd;
      ::freeaddrinfo(lista);
      return defineErro(0);
    }
    ::close(fd);
    // When every address fails, the last one's reason is reported.
    erro = e;
  }
  ::freeaddrinfo(lista);
  return erroDoSistema(erro);
}

int ClienteTcp::Envia(const QByteArray& Dados) {
  if (fd_ < 0) return defineErro(ErroTcpNaoConectado);
  // A peer that already closed or reset the connection is told before anything is
  // sent (the first write to such a socket would still seem to succeed).
  pollfd pf{fd_, POLLIN | POLLRDHUP, 0};
  if (::poll(&pf, 1, 0) > 0) {
    char c;
    // MSG_PEEK leaves the byte in the socket for RecebeAte.
    const ssize_t r = ::recv(fd_, &c, 1, MSG_PEEK | MSG_DONTWAIT);
    if (r == 0) return defineErro(ErroTcpConexaoReiniciada);
    if (r < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return erroDoSistema(errno);
  }
  qsizetype enviados = 0;
  while (enviados < Dados.size()) {
    // MSG_NOSIGNAL turns a broken connection into EPIPE instead of a SIGPIPE that would end the
    // process. send may take only part of the bytes, hence the loop.
    const ssize_t n = ::send(fd_, Dados.constData() + enviados, size_t(Dados.size() - enviados), MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      return erroDoSistema(errno);
    }
    enviados += n;
  }
  return defineErro(0);
}

int ClienteTcp::RecebeAte(const QByteArray& Marcador, int Milissegundos, QByteArray& Mensagem) {
  Mensagem.clear();
  using relogio = std::chrono::steady_clock;
  // One deadline for the whole call: bytes trickling in do not extend it.
  const auto limite = relogio::now() + std::chrono::milliseconds(Milissegundos);
  // Where the marker is looked for: only in what arrived since the last look
  // (and the marker's length before it), never the whole message again.
  qsizetype procura = 0;
  for (;;) {
    // Looked for before the socket and the clock, so a message already kept is returned even with
    // a limit of 0.
    const qsizetype p = pendente_.indexOf(Marcador, procura);
    if (p >= 0) {
      Mensagem = pendente_.left(p);
      pendente_.remove(0, p + Marcador.size());
      return defineErro(0);
    }
    if (pendente_.size() > MaximoMensagem) {
      pendente_.clear();
      Fecha();
      // Set after Fecha, which records 0.
      return defineErro(ErroTcpMensagemLonga);
    }
    // The marker may be split between two reads: with 10 bytes kept and a 2-byte marker, the next
    // search starts at 9, the last byte.
    procura = std::max<qsizetype>(0, pendente_.size() - Marcador.size() + 1);
    if (fd_ < 0) return defineErro(ErroTcpNaoConectado);
    const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(limite - relogio::now()).count();
    if (resta <= 0) return defineErro(ErroTcpTempoEsgotado);
    pollfd pf{fd_, POLLIN, 0};
    const int n = ::poll(&pf, 1, int(resta));
    if (n < 0) {
      if (errno == EINTR) continue;
      return erroDoSistema(errno);
    }
    if (n == 0) return defineErro(ErroTcpTempoEsgotado);
    char buf[4096];
    const ssize_t r = ::recv(fd_, buf, sizeof(buf), 0);
    if (r < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return erroDoSistema(errno);
    }
    // The peer closed the connection: as the original platform reports it.
    if (r == 0) return defineErro(ErroTcpConexaoReiniciada);
    pendente_.append(buf, r);
  }
}

}  // namespace kv
