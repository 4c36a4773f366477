#pragma once
// A TCP client for the services the program talks with on the workstation or the
// shop's network: connect, close, send, and receive up to an end marker with a time
// limit. Failures come back as codes, numbered as the socket layer of the original
// platform numbers them, so that callers and logs keep the same figures; the
// system's own reasons map onto them (connection reset or closed by the peer,
// not connected, time-out, refused).
#include <QByteArray>
#include <QString>

namespace kv {

constexpr int ErroTcpConexaoReiniciada = 10054;
constexpr int ErroTcpNaoConectado = 10057;
constexpr int ErroTcpTempoEsgotado = 10060;
constexpr int ErroTcpRecusada = 10061;
// A message longer than any the services send arrived without its end marker.
constexpr int ErroTcpMensagemLonga = 10040;

class ClienteTcp {
public:
  ClienteTcp() = default;
  ~ClienteTcp();
  ClienteTcp(const ClienteTcp&) = delete;
  ClienteTcp& operator=(const ClienteTcp&) = delete;

  // Connects (closing a connection already open); the answer is the error code, 0 on success.
  int Conecta(const QString& Endereco, int Porta, int LimiteMilissegundos = 5000);
  int Fecha();
  // Sends every byte.
  int Envia(const QByteArray& Dados);
  // Reads until Marcador, waiting at most Milissegundos; the message comes without
  // the marker. What arrives after the marker is kept for the next call; a partial
  // message stays as well when the time runs out. One that passes MaximoMensagem
  // without its marker is none the services send: ErroTcpMensagemLonga, what was
  // kept dropped and the connection closed (what follows could not be told apart).
  int RecebeAte(const QByteArray& Marcador, int Milissegundos, QByteArray& Mensagem);
  static constexpr qsizetype MaximoMensagem = qsizetype(4) << 20;
  bool Conectado() const { return fd_ >= 0; }
  int UltimoErro() const { return erro_; }
  QString DescricaoErro() const { return descricao_; }

private:
  int fd_ = -1;
  QByteArray pendente_;
  int erro_ = 0;
  QString descricao_;
  int defineErro(int Codigo, const QString& Descricao = {});
  int erroDoSistema(int Errno);
};

// The text of a code of this layer ("Conexão recusada"); other codes give the system's.
QString DescricaoErroTcp(int Codigo);

}  // namespace kv
