#pragma once
// The test V&SPague client service: a TCP server on the loopback that speaks the
// service's message format (lines key="value" in Latin-1, each answer ended by the
// 16-character marker) and plays its services: "iniciar", "finalizar", "consultar"
// (the transaction list) and "executar" of "Cartao Vender", "Cheque Consultar",
// "Administracao Cancelar" and "Administracao Pendente", each led through a
// collection dialogue (menus, typed fields, a yes/no question, notices), then
// confirmed (retorno 0) or undone (retorno 9) by its sequence. Receipts carry
// accented letters and line breaks; a credit sale in instalments carries the
// instalment lists (first item: the sale's total and date). Every transaction goes
// into a ledger; every message received is kept, both in the service's folder.
//
// The card sale's dialogue: 1 menu "FORMA DE PAGAMENTO" (Credito, Debito) with a
// side text; 2 one option "SELECIONE A REDE"; 3 (credit) field "NUMERO DE PARCELAS"
// of type N; 4 yes/no "CONFIRMA O VALOR ..."; 5 notice "SOLICITANDO AUTORIZACAO".
// The cheque's: field "DIGITE O CMC7", notice. The cancellation's: 1 notice, 2 one
// option (the network), 3 field "DATA DA VENDA", 4 the NSU (one option when the
// request names it, else a field), 5 field "VALOR DA VENDA" (N), 6 notice "CONFIRA OS
// DADOS", 7 field "VALOR CANCELAMENTO" (N), 8 notice "SOLICITANDO AUTORIZACAO".
//
// Scripted through "controle.ini" in its folder (read at each message):
//   recusar=<cents>[,...]        card sales of these amounts are refused (retorno 9)
//   baixar_sequencia=<n>         the next "iniciar" is answered with sequence n (once)
//   recusar_sequencia=<n>        the next message is answered retorno 2, sequence n (once)
//   silencio=1                   the next "executar" gets no answer (once); an
//                                interruption (collection retorno 9) is answered 9
//   silencio_coleta=1            the next collection answer gets no answer (once)
//   inundar=<bytes>              the next "executar" is answered by that many bytes
//                                without an end marker, then as silencio (once)
//   atraso=<ms>                  the next answer comes after that wait (once)
//   reset=1                      the connection is reset while the client is idle
//                                (once); the file "reiniciada" then tells it happened
//   esquecer=1                   the service forgets its open sequences (once), so an
//                                undo by sequence is answered retorno 5
//   finalizar_recusa=<n>         the next n "finalizar" are answered retorno 3
//   saque=<text>                 card sales answer this cash-back amount as it stands
//   campos=<key=value>|...       card sales answer these keys with these values, in place
//                                of their own; "+key=value" adds the key again after them
//   solicitando_antes=1          the cancellation's step 6 reads "SOLICITANDO DADOS"
//   sair=1                       the service ends
#include <QList>
#include <QMap>
#include <QString>
#include <atomic>
#include <thread>

namespace kvtest {

struct LancamentoVeSPague {
  int Sequencial = 0;
  QString NSU;
  QString Transacao;
  qint64 Centavos = 0;
  // "P" pending, "0" confirmed, "9" undone, "C" cancelled by a later cancellation.
  QString Estado;
  int Parcelas = 0;
  QString NSUOriginal;  // the cancelled sale, for a cancellation
};

class ServicoVeSPagueTeste {
public:
  // Porta 0 takes a free port.
  explicit ServicoVeSPagueTeste(const QString& Pasta, const QString& Endereco = QStringLiteral("127.0.0.1"),
                                int Porta = 0);
  ~ServicoVeSPagueTeste();
  ServicoVeSPagueTeste(const ServicoVeSPagueTeste&) = delete;
  ServicoVeSPagueTeste& operator=(const ServicoVeSPagueTeste&) = delete;

  int Porta() const { return porta_; }
  // Listens and answers on a thread of its own until Para or "sair".
  void Inicia();
  void Para();
  // Listens and answers on this thread until "sair" or until the folder is gone.
  int Executa();

  static QList<LancamentoVeSPague> Livro(const QString& Pasta);
  // Every message received, in order, as its keys and values.
  static QList<QMap<QString, QString>> Pedidos(const QString& Pasta);
  static void Controle(const QString& Pasta, const QString& Chave, const QString& Valor);
  // A port nobody listens on now.
  static int PortaLivre();
  // The program: <address> <port>, its folder in KV_VESPAGUE_PASTA.
  static int Principal(int argc, char** argv);

private:
  struct Estado;
  QString pasta_;
  QString endereco_;
  int porta_ = 0;
  int fdEscuta_ = -1;
  std::atomic<bool> parar_{false};
  std::thread thread_;
  Estado* estado_ = nullptr;
  int limiteOcioso_ = 0;  // ms without a connection before the program ends (0: never)
  bool escuta();
  void atende(int fd);
};

}  // namespace kvtest
