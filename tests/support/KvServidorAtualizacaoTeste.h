#pragma once
// A test's file server as the program's update server: its address and account
// in the settings, the hash of each published file released, and the connection
// probe pointed at it. Everything is put back when the object ends.
#include <QByteArray>
#include <QString>

#include "app/core/FrmVariaveis.h"
#include "common/UntFuncoesGenericas_Atualizacao.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvServidorArquivosTeste.h"
#include "tests/support/KvSondaInternetTeste.h"

namespace kvtest {

class ServidorAtualizacaoTeste {
public:
  ServidorAtualizacaoTeste() : antes_(ServidorAtualizacao()) {
    config_.Servidor.endereco = srv_.endereco();
    config_.Servidor.usuario = srv_.usuario();
    config_.Servidor.senha = srv_.senha();
    DefineServidorAtualizacao(config_);
    sonda_.aponta(QStringLiteral("127.0.0.1"), srv_.porta());
  }
  ~ServidorAtualizacaoTeste() { DefineServidorAtualizacao(antes_); }
  ServidorAtualizacaoTeste(const ServidorAtualizacaoTeste&) = delete;
  ServidorAtualizacaoTeste& operator=(const ServidorAtualizacaoTeste&) = delete;

  bool ativo() const { return srv_.ativo(); }
  // Writes the file under the served folder ("public/schemas/x.zip") with its
  // hash released.
  void publica(const QString& Caminho, const QByteArray& Conteudo) {
    srv_.escreve(Caminho, Conteudo);
    config_.Sha256Permitidos << Sha256Arquivo(srv_.pasta() + QLatin1Char('/') + Caminho);
    DefineServidorAtualizacao(config_);
  }

private:
  ServidorArquivos srv_;
  ConfiguracaoAtualizacao config_;
  ConfiguracaoAtualizacao antes_;
  GuardaSondaInternet sonda_;
};

}  // namespace kvtest
