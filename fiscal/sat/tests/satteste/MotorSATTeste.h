#pragma once
// The test SAT device: answers the SAT commands as a device does, with the return
// codes of the published SAT specification, keeping its state in a folder (the
// environment variable KV_SAT_TESTE_PASTA names it for the test library). The test
// library (libsatteste.so) and the test Integrador answer through it.
//
// State (estado.json): activation code, activation, associated signature, issuer,
// serial number, last CF-e number, the last CF-e (key, moment, total, XML), blocked
// or not, network settings, the device's own log, a clock offset (to age the last
// CF-e) and the scripted faults:
//   sessaoErrada  N: the next N answers name another session (the stored answer of
//                 the session keeps the right number)
//   atrasoMs      a delay before each answer
//   rejeitar      the next sale is refused with {codigo, codigoSEFAZ, mensagemSEFAZ}
//   codificacao   "1252" writes the answers in Windows-1252, anything else UTF-8
// Answers of past sessions are kept in sessoes/<n>.txt.
#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace kvsatteste {

struct OpcoesDispositivo {
  QString pasta;
  QString codigoAtivacao = QStringLiteral("12345678");
  bool ativado = true;
  bool associado = true;
  QString cnpjSoftwareHouse = QStringLiteral("16716114000172");
  QString cnpjEmitente = QStringLiteral("11222333000181");
  QString ieEmitente = QStringLiteral("111111111111");
  QString signAC = QStringLiteral("SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT");
  int cUF = 35;
  // The device's signing key: a PFX and its password.
  QString certificado;
  QString senhaCertificado;
};

// Lays a fresh device in the folder (replacing its state and sessions).
void PrepararDispositivo(const OpcoesDispositivo& opcoes);
QJsonObject LerEstado(const QString& pasta);
void GravarEstado(const QString& pasta, const QJsonObject& estado);
// Sets one key of the state (a fault, the clock offset ...).
void DefinirNoEstado(const QString& pasta, const QString& chave, const QJsonValue& valor);

// One command, its arguments as the library receives them (texts in UTF-8); the
// answer line in the device's encoding.
QByteArray Responder(const QString& pasta, const QString& funcao, int numeroSessao, const QStringList& argumentos);

}  // namespace kvsatteste
