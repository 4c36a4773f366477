// The local test tax authority as a program of its own, for a till that runs as a
// shop runs it (a walk through the screens, a demonstration): it starts the
// authority the tests use, writes into the folder given what a workstation needs
// to talk to it, prints its port and serves until it is stopped (SIGINT/SIGTERM).
//
//   autoridade_local <pasta>
//
// Written into <pasta> (the program folder of the workstation, where the program
// reads its services table from):
//   KvNFeServicos.ini          every NF-e and NFC-e service of every state pointing here
//   autoridade-ca.crt          the test CA: the authority's server certificate and the
//                              company certificate below are of it
//   certificado-empresa.pfx    an A1 company certificate of that CA (CNPJ 11.222.333/0001-81)
//   certificado-senha.txt      its password
//   LEIA-ME-autoridade.txt     what to set where
// The first line on stdout is "porta <n>"; "encerrada" follows on a clean stop.
#include <csignal>
#include <cstdio>
#include <exception>
#include <pthread.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "fiscal/dfe/tests/autoridade/AutoridadeTeste.h"
#include "tests/support/KvCertificadosTeste.h"
#include "tests/support/KvTestPaths.h"

namespace {

bool grava(const QString& caminho, const QByteArray& conteudo) {
  QFile f(caminho);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size()) {
    std::fprintf(stderr, "não foi possível gravar %s\n", qPrintable(caminho));
    return false;
  }
  return true;
}

bool copia(const QString& origem, const QString& destino) {
  QFile f(origem);
  if (!f.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "não foi possível ler %s\n", qPrintable(origem));
    return false;
  }
  return grava(destino, f.readAll());
}

QByteArray leiaMe(const QString& pasta, int porta, const kvtest::CertificadosTeste& ct) {
  QString t;
  t += QStringLiteral("Autoridade fiscal de teste em https://127.0.0.1:%1 (NF-e e NFC-e 4.00, todos os estados,\n"
                      "produção e homologação). Ela exige o certificado de cliente abaixo e confere o esquema\n"
                      "e as assinaturas de cada mensagem.\n\n")
           .arg(porta);
  t += QStringLiteral(
           "1. Tabela de serviços: %1/KvNFeServicos.ini. O programa a lê da pasta onde está o\n"
           "   executável (kelvor); esta pasta deve ser essa. Reinicie a autoridade e a porta muda:\n"
           "   a tabela é gravada de novo.\n\n")
           .arg(pasta);
  t += QStringLiteral(
      "2. Certificado da empresa: certificado-empresa.pfx, senha em certificado-senha.txt\n"
      "   (CNPJ 11.222.333/0001-81). No programa: o cadastro da empresa com esse CNPJ e o botão\n"
      "   do certificado digital (arquivo e senha), aba NFCe/NFe com o ambiente de homologação.\n\n");
  t += QStringLiteral(
      "3. Confiança na autoridade: o programa confia nas AC do sistema (o pacote de AC que o\n"
      "   libcurl usa, /etc/ssl/certs/ca-certificates.crt); não há configuração da loja para uma\n"
      "   AC a mais. Acrescente autoridade-ca.crt às AC do sistema (update-ca-certificates) ou,\n"
      "   para um só processo, monte um pacote com ela sobre o do sistema num espaço de montagem\n"
      "   próprio:\n"
      "     cat /etc/ssl/certs/ca-certificates.crt %1/autoridade-ca.crt > pacote.crt\n"
      "     unshare -m --propagation private sh -c \\\n"
      "       'mount --bind pacote.crt /etc/ssl/certs/ca-certificates.crt && exec ./kelvor'\n\n")
           .arg(pasta);
  t += QStringLiteral("4. Esquemas: os oficiais 4.00 na pasta schemas/ve400 do programa (scripts/run.sh os instala).\n");
  t += QStringLiteral("\nA senha dos certificados de teste é \"%1\".\n").arg(ct.senha);
  return t.toUtf8();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 2) {
    std::fprintf(stderr, "uso: autoridade_local <pasta>\n");
    return 2;
  }
  const QString pasta = QDir(args.at(1)).absolutePath();
  if (!QDir().mkpath(pasta)) {
    std::fprintf(stderr, "não foi possível criar a pasta %s\n", qPrintable(pasta));
    return 1;
  }
  const QString schemas = kvtest::arquivoCompartilhado(QStringLiteral("schemas/nfe/PL_009_V4"));
  if (schemas.isEmpty()) {
    std::fprintf(stderr, "esquemas da NF-e 4.00 não encontrados\n");
    return 1;
  }
  const kvtest::CertificadosTeste& ct = kvtest::certificadosTeste();
  if (!QFile::exists(ct.pfxEmpresa()) || !QFile::exists(ct.ca())) {
    std::fprintf(stderr, "certificados de teste não disponíveis em %s\n", qPrintable(ct.pasta));
    return 1;
  }

  // The stop signals are taken by sigwait below: blocked before the server's
  // thread starts, so that it inherits the mask and none of them ends the process
  // half-way through an answer.
  sigset_t parada;
  sigemptyset(&parada);
  sigaddset(&parada, SIGINT);
  sigaddset(&parada, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &parada, nullptr);

  kvtest::AutoridadeTeste aut(schemas);
  try {
    aut.inicia();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  if (!grava(pasta + QStringLiteral("/KvNFeServicos.ini"), aut.tabelaServicos().toUtf8()) ||
      !copia(ct.ca(), pasta + QStringLiteral("/autoridade-ca.crt")) ||
      !copia(ct.pfxEmpresa(), pasta + QStringLiteral("/certificado-empresa.pfx")) ||
      !grava(pasta + QStringLiteral("/certificado-senha.txt"), ct.senha.toUtf8() + '\n') ||
      !grava(pasta + QStringLiteral("/LEIA-ME-autoridade.txt"), leiaMe(pasta, aut.porta(), ct))) {
    aut.para();
    return 1;
  }
  std::printf("porta %d\n", aut.porta());
  std::fflush(stdout);

  int sinal = 0;
  sigwait(&parada, &sinal);
  aut.para();
  std::printf("encerrada\n");
  std::fflush(stdout);
  return 0;
}
