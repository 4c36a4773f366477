#pragma once
// A local stand-in for the national NFS-e standard's API, served by the test
// authority (HTTPS on 127.0.0.1, client certificate of its test CA required)
// under "/SefinNacional": POST /nfse receives the gzipped Base64 DPS, checks its
// schema and signature and that the client certificate is the issuer's, and
// answers 201 with the NFS-e it made or 400 with its errors; GET /dps/{id}
// answers the note's key (404 while "in processing", as many times as asked);
// GET /nfse/{key} answers the note.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "fiscal/dfe/tests/autoridade/AutoridadeTeste.h"
#include "fiscal/nfse/NFSeEnvio.h"

namespace kvtest {

struct RequisicaoNFSe {
  QByteArray metodo;
  QString caminho;
  QByteArray dps;  // the DPS received (POST)
  bool esquemaValido = false;
  QString errosEsquema;
  int assinaturas = 0;
  bool assinaturasValidas = false;
  QString cnpjCliente;
  int codigoHttp = 0;
};

class NFSeNacionalTeste {
public:
  // The DPS schemas of the folder given (the repository's data/schemas/nfse).
  explicit NFSeNacionalTeste(const QString& pastaSchemas);
  ~NFSeNacionalTeste();

  void inicia();
  void para();
  // The API's address ("https://127.0.0.1:<port>/SefinNacional") and the CA
  // that signed its server certificate, as the program's settings take them
  // (both environments point here).
  QString endereco() const;
  ::nfse::EnderecosNFSe enderecos() const;

  // The next n queries by DPS answer "not yet processed" (404).
  void defineConsultasEmProcessamento(int n);
  // The next DPS received is rejected with this error (400) in place of the
  // API's own checks.
  void programaRejeicao(const QString& codigo, const QString& descricao, const QString& complemento = QString());

  // The next send or query by DPS answers as for that DPS (already received):
  // its identifier, key and note, whatever was sent or asked; SoANota: the
  // identifier sent or asked, with that DPS's key and note.
  void respondeComoOutraDps(const QString& idDps, bool SoANota = false);

  std::vector<RequisicaoNFSe> requisicoes() const;
  int notasGeradas() const;
  // The note's XML by its number (empty when unknown).
  QString nota(const QString& numero) const;

private:
  struct Estado;
  std::unique_ptr<Estado> e_;
};

}  // namespace kvtest
