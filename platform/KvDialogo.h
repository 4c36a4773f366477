#pragma once
// The dialog service: every message of the system reaches the user through it.
// The program installs a presenter that shows the real dialog; tests install the
// script of kv::teste::RoteiroDialogos, which answers for the user and records
// every message shown.
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "platform/KvCor.h"

namespace kv {

struct PedidoMensagem {
  QString texto;
  QString titulo;
  QString tipo;       // "?" question, "ERRO1" question with the notice picture, anything else a notice
  int linhas = 0;
  TColor corFonte = clRed;
  int tempo = 0;      // seconds of the answer countdown, 0 none
  int largura = 0;
  int topo = 0;
  bool pergunta() const { return tipo == QLatin1String("?") || tipo == QLatin1String("ERRO1"); }
};

// Shows one message and returns the answer, "SIM" or "NAO".
using ApresentadorMensagem = std::function<QString(const PedidoMensagem&)>;
void defineApresentadorMensagem(ApresentadorMensagem a);
QString apresentaMensagem(const PedidoMensagem& p);

namespace teste {

// Scripts what the user answers to messages and records what was shown. While an
// object of this class lives it replaces the presenter; answers are taken in order;
// with none left a question answers with its countdown ("SIM" when it has one,
// "NAO" otherwise) and a notice answers "NAO".
class RoteiroDialogos {
public:
  RoteiroDialogos();
  ~RoteiroDialogos();
  RoteiroDialogos(const RoteiroDialogos&) = delete;
  RoteiroDialogos& operator=(const RoteiroDialogos&) = delete;

  void responde(const QString& resposta);  // "SIM" or "NAO" for the next message
  const std::vector<PedidoMensagem>& mensagens() const { return mensagens_; }
  QStringList textos() const;
  const PedidoMensagem& ultima() const;
  void limpa() { mensagens_.clear(); }

private:
  ApresentadorMensagem anterior_;
  std::deque<QString> respostas_;
  std::vector<PedidoMensagem> mensagens_;
};

}  // namespace teste
}  // namespace kv
