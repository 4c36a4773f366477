/*
 * Hands out the folder and password of the test certificates, running the script that makes them
 * when the company's PFX is not there yet.
 */
#include "tests/support/KvCertificadosTeste.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>

namespace kvtest {

const CertificadosTeste& certificadosTeste() {
  // The initialiser runs once per process, so a failure is reported only in the first test that
  // asks.
  static CertificadosTeste c = [] {
    CertificadosTeste r;
    r.pasta = QStringLiteral(KV_CERTIFICADOS_TESTE_PASTA);
    r.senha = QStringLiteral("teste-a1");
    if (!QFileInfo::exists(r.pfxEmpresa())) {
      QProcess p;
      p.setProcessChannelMode(QProcess::MergedChannels);
      p.start(QStringLiteral("bash"), {QStringLiteral(KV_CERTIFICADOS_TESTE_SCRIPT), r.pasta, r.senha});
      p.waitForFinished(120000);
      if (p.exitCode() != 0 || !QFileInfo::exists(r.pfxEmpresa()))
        ADD_FAILURE() << "test certificates not made: " << p.readAll().toStdString();
    }
    return r;
  }();
  return c;
}

}  // namespace kvtest
