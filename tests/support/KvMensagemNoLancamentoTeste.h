#pragma once
// Whether a message was shown while a posting was open: for as long as the
// guard lives each message shown records whether a posting scope stood open on
// the connection then, and goes on to the presenter installed before (the
// test's script answers it as always). No window may wait on the user while a
// posting holds rows.
#include <QList>

#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvDialogo.h"

class TZConnection;

namespace kvtest {

class MensagemNoLancamento {
public:
  // Conexao: the posting's connection (Rede when null).
  explicit MensagemNoLancamento(TZConnection* Conexao = nullptr) : anterior_(kv::apresentadorMensagem()) {
    kv::defineApresentadorMensagem([this, Conexao](const kv::PedidoMensagem& m) {
      abertos_ << EmLancamento(Conexao);
      return anterior_(m);
    });
  }
  ~MensagemNoLancamento() { kv::defineApresentadorMensagem(anterior_); }
  MensagemNoLancamento(const MensagemNoLancamento&) = delete;
  MensagemNoLancamento& operator=(const MensagemNoLancamento&) = delete;

  // For each message shown, in order: a posting was open then.
  const QList<bool>& abertos() const { return abertos_; }
  bool algumAberto() const { return abertos_.contains(true); }
  void limpa() { abertos_.clear(); }

private:
  kv::ApresentadorMensagem anterior_;
  QList<bool> abertos_;
};

}  // namespace kvtest
