/*
 * Gives an e-mail test everything around one send: certificates for the SMTP sink, files to
 * attach, and a reading of what arrived. The received bytes go through analisaMime, which turns
 * them into JSON, and arvoreMime and parteMime walk that JSON through its "partes" arrays.
 * BaseEmail's SetUp starts the database before it prepares anything else, so a derived fixture
 * calls it first and stops on a fatal failure. The machine needs openssl for the self-signed
 * certificate and python3 for the parsing.
 */
#pragma once
// What the e-mail tests share: a shop database, the logged user, the test CA and
// the sink's certificates (the trusted one of the test CA for 127.0.0.1 and a
// self-signed one nobody trusts), picture and attachment files, and Python's
// e-mail parser reading what the sink received.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Usuario.h"
#include "common/UntFuncoesGenericas_Email.h"
#include "organizer/InternetEnviarEmail.h"
#include "platform/KvArquivos.h"
#include "tests/support/KvCertificadosTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvSmtpTeste.h"

namespace kvtest::email {

// A certificate and key for 127.0.0.1 that no CA vouches for, made once per run.
struct CertificadoEstranho {
  // crt and chave are file paths; sha256 is the fingerprint as text, in colon-separated hex pairs.
  QString crt, chave, sha256;
};
inline const CertificadoEstranho& certificadoEstranho() {
  // Declared before c because the initialiser of c writes into it; being static, the folder
  // outlives each user of the returned paths.
  static QTemporaryDir pasta;
  static CertificadoEstranho c = [] {
    CertificadoEstranho r{pasta.filePath(QStringLiteral("estranho.crt")), pasta.filePath(QStringLiteral("estranho.key")),
                          {}};
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setEnvironment(QProcess::systemEnvironment() << QStringLiteral("OPENSSL_CONF=/dev/null"));
    // -x509 signs the certificate with its own key. Its name, in both the CN and the alternative
    // name, is correio.loja.local.
    p.start(QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
             QStringLiteral("-nodes"), QStringLiteral("-keyout"), r.chave, QStringLiteral("-out"), r.crt,
             QStringLiteral("-days"), QStringLiteral("30"), QStringLiteral("-subj"),
             QStringLiteral("/CN=correio.loja.local"), QStringLiteral("-addext"),
             QStringLiteral("subjectAltName=DNS:correio.loja.local")});
    p.waitForFinished(60000);
    p.start(QStringLiteral("openssl"), {QStringLiteral("x509"), QStringLiteral("-in"), r.crt, QStringLiteral("-noout"),
                                        QStringLiteral("-fingerprint"), QStringLiteral("-sha256")});
    p.waitForFinished(60000);
    // Takes what follows the first equals sign: "sha256 Fingerprint=AB:CD" leaves "AB:CD".
    r.sha256 = QString::fromLatin1(p.readAll()).section(u'=', 1).trimmed();
    return r;
  }();
  return c;
}

// The parameters come as implicit, STARTTLS, but the aggregate takes STARTTLS before implicit;
// swapping them still compiles.
inline OpcoesSmtp smtpConfiavel(bool implicito, bool starttls) {
  const auto& c = certificadosTeste();
  return {c.arquivo(QStringLiteral("servidor.crt")), c.arquivo(QStringLiteral("servidor.key")), starttls, implicito};
}

// What Python's e-mail parser reads of a message (organizer/tests/analisa_mime.py).
inline QJsonObject analisaMime(const QByteArray& mensagem) {
  QTemporaryDir d;
  const QString arq = d.filePath(QStringLiteral("m.eml"));
  QFile f(arq);
  if (!f.open(QIODevice::WriteOnly)) return {};
  f.write(mensagem);
  // Closed before Python starts, so that buffered bytes are on disk when it reads.
  f.close();
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(KV_ANALISA_MIME), arq});
  p.waitForFinished(30000);
  const QByteArray saida = p.readAllStandardOutput();
  // EXPECT, since ASSERT cannot be used in a function that returns a value; output that is not
  // JSON ends as an empty object.
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QJsonDocument::fromJson(saida).object();
}

// The MIME tree as text: "multipart/mixed(multipart/related(...),...)".
inline QString arvoreMime(const QJsonObject& parte) {
  QString r = parte.value(QStringLiteral("tipo")).toString();
  const QJsonArray filhas = parte.value(QStringLiteral("partes")).toArray();
  if (filhas.isEmpty()) return r;
  QStringList l;
  for (const auto& f : filhas) l << arvoreMime(f.toObject());
  return r + u'(' + l.join(u',') + u')';
}

// Zero-based steps down the tree: {0, 1} is the second child of the first child, {} the root. An
// index out of range gives an empty object.
inline QJsonObject parteMime(const QJsonObject& raiz, const QList<int>& caminho) {
  QJsonObject p = raiz;
  for (int i : caminho) p = p.value(QStringLiteral("partes")).toArray().at(i).toObject();
  return p;
}

// The database, the login and the files of a message.
class BaseEmail : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p.iniciaDoModelo());
    p.roteiro.limpa();
    EmailAssinaturaLogado = QStringLiteral("ana@loja.com.br");
    // Widths 41, 42 and 43 and different reds keep the pictures distinguishable.
    for (int i = 1; i <= 3; ++i) {
      QImage img(40 + i, 30, QImage::Format_RGB32);
      img.fill(QColor(10 * i, 100, 200));
      const QString a = pasta_.filePath(QStringLiteral("p00%1pdfrel.png").arg(i));
      ASSERT_TRUE(img.save(a));
      imagens << a;
    }
    // Appends the full path to anexos, so the order of the calls is the order of the attachments.
    const auto escreve = [&](const QString& nome, const QByteArray& dados) {
      QFile f(pasta_.filePath(nome));
      EXPECT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(dados);
      anexos << f.fileName();
    };
    escreve(QStringLiteral("relatório.pdf"), "%PDF-1.4 teste");
    escreve(QStringLiteral("notas.txt"), "linha 1\nlinha 2\n");
  }

  Partida p;
  GuardaLogin login_{QStringLiteral("ana")};
  GuardaGlobal assinatura_{EmailAssinaturaLogado};
  QTemporaryDir pasta_;
  QStringList imagens, anexos;
};

}  // namespace kvtest::email
