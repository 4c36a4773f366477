#pragma once
// The test TEF gateway: plays a file-exchange card gateway on the folders it is
// given. It takes the request once renamed, writes the status file, then the response
// with the lines the program reads, and keeps a ledger of every transaction (pending,
// confirmed by CNF, undone by NCN, cancelled by CNC) that tests read back.
//
// Scripted through "controle.ini" in its folder (read at each request):
//   recusar=<cents>[,<cents>...]  refuse these amounts
//   atraso=<ms>                   wait before answering
//   status_outro=1                the next status carries another request's ID (once)
//   resposta_invalida=1           an answer of another request before the good one (once)
//   sem_fim=1                     an answer without its 999-999 line before the good one (once)
//   sem_resposta=1|<cents>,...    no answer (to any request, or for these amounts)
//   sair_apos_aprovar=1           stop right after writing an approval
//   sair=1                        stop now
//   chq_sem_comprovante=1         approve a cheque without receipt lines, with an operator's text
//   linhas=<key = value>|...      further lines of an approved payment or administrative answer
//   antes_do_fim=<line>|...       lines written as they are just before the approved answer's
//                                 999-999 line (a field given again), or at its end
//   depois_do_fim=<line>|...      lines written as they are after it
//   status_antes_do_fim=<line>|...  the same for the next status file (once)
//   status_depois_do_fim=<line>|...
#include <QString>
#include <QStringList>
#include <atomic>
#include <thread>

namespace kvtest {

enum class LayoutGateway { Dial, PayGo, Auttar, TicketCar, Banese };

struct ArquivosGateway {
  QString ArqReq, ArqSTS, ArqResp;
};

struct LancamentoGateway {
  QString NSU;
  qint64 Centavos = 0;
  QString Cabecalho;
  QString Estado;  // "pendente", "confirmada", "desfeita", "cancelada"
  int CNF = 0, NCN = 0, CNC = 0;
  bool Segundo099 = false;  // the request carried 099-000 = 1
};

class GatewayTefTeste {
public:
  GatewayTefTeste(const QString& Pasta, const ArquivosGateway& Arquivos, LayoutGateway Layout = LayoutGateway::Dial);
  ~GatewayTefTeste();
  // Runs on a thread of its own until Para or a scripted exit.
  void Inicia();
  void Para();
  // Handles the request waiting, when there is one; false when the gateway stops.
  bool Passo();

  static QList<LancamentoGateway> Livro(const QString& Pasta);
  static void Controle(const QString& Pasta, const QString& Chave, const QString& Valor);
  // Every request the gateway took, in order ("CRT 1234").
  static QStringList Pedidos(const QString& Pasta);
  // The lines of the last request of that header the gateway took.
  static QStringList Requisicao(const QString& Pasta, const QString& Cabecalho);
  // The program: --pasta P --req R --sts S --resp A [--layout dial|paygo|auttar]
  static int Principal(int argc, char** argv);

private:
  bool passoTicketCar();
  bool passoBanese();
  QString pasta_;
  ArquivosGateway arq_;
  LayoutGateway layout_;
  std::atomic<bool> parar_{false};
  std::thread thread_;
};

}  // namespace kvtest
