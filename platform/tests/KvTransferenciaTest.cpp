/*
 * Runs the kv transfer functions against a kvtest server that the tests start themselves, FTP in
 * the fixture and HTTP where it is built so. Tests place files in the server's folder with
 * escreve, pass a kv::ServidorArquivos with address, login and limits to the call, and then
 * compare bytes on disk, sizes or messages. Failures arrive mostly as kv::ETransferencia, and the
 * download tests also check what is left in the target folder. The network error test installs a
 * log hook through a free function and has to clear it before its own list goes away. The last
 * test only builds URLs and needs no server.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "platform/KvAbort.h"
#include "platform/KvErroRede.h"
#include "platform/KvHttpObtem.h"
#include "platform/KvTransferencia.h"
#include "tests/support/KvServidorArquivosTeste.h"

namespace {

// A file that cannot be opened reads as empty, so a comparison with non-empty content also fails
// when the file is missing. It cannot tell a missing file from an empty one.
QByteArray leArquivo(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// GoogleTest builds a new fixture object for each test, so a test may change the password or
// exigeTls in s without touching the others.
class TransferenciaFtp : public ::testing::Test {
protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with the
    // address of a server that did not start.
    ASSERT_TRUE(srv.ativo());
    s.endereco = srv.endereco();
    s.usuario = srv.usuario();
    s.senha = srv.senha();
  }
  // Two types share this name: kvtest::ServidorArquivos is the running server,
  // kv::ServidorArquivos below holds the settings the client connects with.
  kvtest::ServidorArquivos srv;
  kv::ServidorArquivos s;
  QTemporaryDir local;
};

TEST_F(TransferenciaFtp, ListingSizeDownloadUploadAndDelete) {
  srv.escreve("public/util/data.zip", QByteArray(5000, 'd'));
  srv.escreve("public/util/a.zip", "aaa");
  QStringList conversa;
  // The hook keeps a reference to conversa, which must therefore outlive every call made with s in
  // this test.
  s.registro = [&](const QString& l) { conversa << l; };

  kv::ConectaServidorArquivos(s);
  // The log must show that a password was sent, but masked; the next check makes sure the real one
  // is in no line at all.
  EXPECT_FALSE(conversa.filter(QStringLiteral("PASS ***")).isEmpty());
  EXPECT_TRUE(conversa.filter(srv.senha()).isEmpty()) << "a senha apareceu na conversa";

  const QStringList linhas = kv::ListaPastaRemota(s, "/public/util");
  // The "; " before the name ties the match to the start of the name, so a file called olddata.zip
  // would not be counted.
  EXPECT_EQ(linhas.filter(QStringLiteral("; data.zip")).size(), 1);
  EXPECT_EQ(kv::TamanhoRemoto(s, "/public/util/data.zip"), 5000);
  // A missing file gives -1 and no exception, which keeps it apart from an empty file of size 0.
  EXPECT_EQ(kv::TamanhoRemoto(s, "/public/util/falta.zip"), -1);

  qint64 ultimo = 0;
  const QString destino = local.filePath("data.zip");
  // The first argument is the count of bytes received so far, which must end at the full 5000;
  // returning true lets the download go on.
  EXPECT_TRUE(kv::BaixaArquivoRemoto(s, "/public/util/data.zip", destino, [&](qint64 f, qint64) {
    ultimo = f;
    return true;
  }));
  EXPECT_EQ(leArquivo(destino), QByteArray(5000, 'd'));
  EXPECT_EQ(ultimo, 5000);

  QFile::remove(local.filePath("envio.txt"));
  QFile f(local.filePath("envio.txt"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("enviado");
  // QFile buffers what is written, so the file is closed before the upload reads it by path.
  f.close();
  kv::EnviaArquivoRemoto(s, local.filePath("envio.txt"), "/public/util/envio.txt");
  // The result is read straight from the server's folder, so a fault in the download code cannot
  // hide one in the upload.
  EXPECT_EQ(leArquivo(srv.pasta() + "/public/util/envio.txt"), QByteArray("enviado"));
  kv::RemoveArquivoRemoto(s, "/public/util/envio.txt");
  EXPECT_FALSE(QFile::exists(srv.pasta() + "/public/util/envio.txt"));
}

// The three attempts share one target that holds "antigo". It is read again after each of them, so
// a failure points to the attempt that changed it.
TEST_F(TransferenciaFtp, AFailedCancelledOrRefusedDownloadLeavesTheTargetAsItWas) {
  srv.escreve("public/btn/caixa/sair1.bmp", QByteArray(300000, 'n'));
  const QString destino = local.filePath("sair1.bmp");
  QFile velho(destino);
  ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
  velho.write("antigo");
  velho.close();

  EXPECT_THROW(kv::BaixaArquivoRemoto(s, "/public/btn/caixa/falta.bmp", destino), kv::ETransferencia);
  EXPECT_EQ(leArquivo(destino), QByteArray("antigo"));

  try {
    // Returns true while nothing has come and false at the first report with bytes, so the
    // transfer is cancelled after it has begun.
    kv::BaixaArquivoRemoto(s, "/public/btn/caixa/sair1.bmp", destino, [](qint64 f, qint64) { return f == 0; });
    ADD_FAILURE() << "não cancelou";
  } catch (const kv::ETransferencia& e) {
    EXPECT_TRUE(e.cancelada());
  }
  EXPECT_EQ(leArquivo(destino), QByteArray("antigo"));

  QString visto;
  // The last callback receives the path of the temporary copy and decides whether it may replace
  // the target. This one refuses, and the refusal comes back as false, not as an exception.
  EXPECT_FALSE(kv::BaixaArquivoRemoto(s, "/public/btn/caixa/sair1.bmp", destino, {}, [&](const QString& t) {
    visto = t;
    return leArquivo(t).size() == 300000 && false;
  }));
  EXPECT_EQ(leArquivo(destino), QByteArray("antigo"));
  EXPECT_FALSE(visto.isEmpty());
  EXPECT_FALSE(QFile::exists(visto)) << "o temporário ficou";
  // Nothing else was left in the folder.
  EXPECT_EQ(QDir(local.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"sair1.bmp"});
}

TEST_F(TransferenciaFtp, AWrongPasswordOrAnUnknownSchemeIsAnError) {
  s.senha = QStringLiteral("errada");
  EXPECT_THROW(kv::ConectaServidorArquivos(s), kv::ETransferencia);
  kv::ServidorArquivos outro;
  // A file address would point at the local disk, so it has to raise an error and not give a size
  // or -1.
  outro.endereco = QStringLiteral("file:///etc");
  EXPECT_THROW(kv::TamanhoRemoto(outro, "/passwd"), kv::ETransferencia);
}

// With a login that must go over TLS, a server that does not offer it is refused
// before the password is sent, and an http:// address is refused at once.
TEST_F(TransferenciaFtp, ALoginThatNeedsTlsIsNeverSentInClear) {
  srv.escreve("public/util/a.zip", "aaa");
  s.exigeTls = true;
  QStringList conversa;
  s.registro = [&](const QString& l) { conversa << l; };
  EXPECT_THROW(kv::ConectaServidorArquivos(s), kv::ETransferencia);
  EXPECT_THROW(kv::TamanhoRemoto(s, "/public/util/a.zip"), kv::ETransferencia);
  // The log shows a password as "PASS ***" when one is sent, as the listing test checks, so a
  // conversation without PASS means that none went out. USER is looked for as well because the
  // name must not travel either.
  EXPECT_TRUE(conversa.filter(QStringLiteral("PASS")).isEmpty()) << conversa.join(u'\n').toStdString();
  EXPECT_TRUE(conversa.filter(QStringLiteral("USER")).isEmpty()) << conversa.join(u'\n').toStdString();

  kvtest::ServidorArquivos web(kvtest::ServidorArquivos::Http);
  ASSERT_TRUE(web.ativo());
  web.escreve("public/a.txt", "a");
  kv::ServidorArquivos h;
  h.endereco = web.endereco();
  h.usuario = QStringLiteral("kvteste");
  h.senha = QStringLiteral("s3nh4");
  h.exigeTls = true;
  EXPECT_THROW(kv::TamanhoRemoto(h, "/public/a.txt"), kv::ETransferencia);
  // Without a login nothing secret travels: the plain servers still serve.
  h.usuario.clear();
  h.senha.clear();
  // exigeTls is still on: the empty login alone is what lets this call through. The 1 is the
  // single byte of "a".
  EXPECT_EQ(kv::TamanhoRemoto(h, "/public/a.txt"), 1);
}

TEST(TransferenciaHttp, SizeAndDownloadWithoutListing) {
  kvtest::ServidorArquivos srv(kvtest::ServidorArquivos::Http);
  ASSERT_TRUE(srv.ativo());
  srv.escreve("public/versao495/help/caixa.html", "<html>ajuda</html>");
  kv::ServidorArquivos s;
  s.endereco = srv.endereco();
  EXPECT_TRUE(s.http());
  // The content has 6 + 5 + 7 = 18 bytes: the opening tag, "ajuda" and the closing tag.
  EXPECT_EQ(kv::TamanhoRemoto(s, "/public/versao495/help/caixa.html"), 18);
  EXPECT_EQ(kv::TamanhoRemoto(s, "/public/versao495/help/falta.html"), -1);
  QTemporaryDir local;
  EXPECT_TRUE(kv::BaixaArquivoRemoto(s, "/public/versao495/help/caixa.html", local.filePath("caixa.html")));
  EXPECT_EQ(leArquivo(local.filePath("caixa.html")), QByteArray("<html>ajuda</html>"));
  // HTTP has no folder listing, and the call must say so with an error; an empty list would look
  // like an empty folder.
  EXPECT_THROW(kv::ListaPastaRemota(s, "/public"), kv::ETransferencia);
}

// A server that stalls, trickles or sends more than the bound is left within the
// bounds; the failure names the file and says why, and nothing of it is kept.
TEST(TransferenciaHttp, AServerThatStallsTricklesOrSendsTooMuchIsLeftAndNothingIsKept) {
  kvtest::ServidorArquivos srv(kvtest::ServidorArquivos::Http);
  ASSERT_TRUE(srv.ativo());
  // The third argument of escreve chooses how the server sends the file; grande.txt has none and
  // is announced with its length.
  srv.escreve("public/util/parado.txt", QByteArray(4000, 'p'), "parado");
  srv.escreve("public/util/gotejado.txt", QByteArray(400, 'g'), "gotejado");
  srv.escreve("public/util/sem-fim.txt", QByteArray(300000, 's'), "listado 0");
  srv.escreve("public/util/grande.txt", QByteArray(300000, 'G'));
  kv::ServidorArquivos s;
  s.endereco = srv.endereco();
  // This limit on silence holds for all the cases and gives the "2 segundos" of the first message.
  // The trickled file keeps sending, so it has to be stopped by the total time in its own limits.
  s.segundosParado = 2;
  struct Caso {
    const char* arquivo;
    // The values are bytes, then seconds. A 0 is not a limit of zero: with {0, 2} the 400 bytes of
    // gotejado.txt fail on time, not on size.
    kv::LimitesBaixa limites;
    const char* motivo;
  };
  const std::vector<Caso> casos = {
      {"parado.txt", {}, "o servidor não enviou dados do arquivo [parado.txt] em 2 segundos"},
      {"gotejado.txt", {0, 2}, "o arquivo [gotejado.txt] não veio em 2 segundos"},
      // Sent without a length: stopped as it passes the bound.
      {"sem-fim.txt", {100000, 0}, "o arquivo [sem-fim.txt] passa de 100000 bytes"},
      // Announced above the bound: refused before it comes.
      {"grande.txt", {100000, 0}, "o arquivo [grande.txt] passa de 100000 bytes"},
  };
  for (const Caso& c : casos) {
    // A new folder for each case, so the listing at the end shows only what this case left behind.
    QTemporaryDir local;
    QElapsedTimer relogio;
    relogio.start();
    try {
      kv::BaixaArquivoRemoto(s, QStringLiteral("/public/util/") + c.arquivo, local.filePath(c.arquivo), {}, {},
                             c.limites);
      ADD_FAILURE() << c.arquivo << ": baixou";
    } catch (const kv::ETransferencia& e) {
      // Stopping at a limit is a failure, and must not be taken for a cancellation by the user.
      EXPECT_FALSE(e.cancelada()) << c.arquivo;
      EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Transferência interrompida: ")))
          << e.mensagem().toStdString();
      EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.motivo))) << e.mensagem().toStdString();
    }
    // Far above the 2 second limits, to leave room for a slow machine and still catch a transfer
    // that is not stopped.
    EXPECT_LT(relogio.elapsed(), 15000) << c.arquivo;
    EXPECT_EQ(QDir(local.path()).entryList(QDir::Files | QDir::Hidden), QStringList()) << c.arquivo;
  }
  // Within the bounds the same server serves.
  QTemporaryDir local;
  // The byte bound equals the file's size, so it is inclusive: 300000 bytes pass under a bound of
  // 300000.
  EXPECT_TRUE(kv::BaixaArquivoRemoto(s, "/public/util/grande.txt", local.filePath("grande.txt"), {}, {}, {300000, 10}));
  EXPECT_EQ(leArquivo(local.filePath("grande.txt")).size(), 300000);
}

// A failure the user reads says, in Portuguese, what failed and what to do; the
// network library's own English text reaches only the log.
TEST(ErroDeRede, TheUserReadsWhatFailedAndTheLogKeepsTheLibrarysText) {
  // With a proxy set, the proxy would look up the host name and the first case would fail in
  // another way. The variables stay unset for the rest of the process.
  for (const char* v : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "ftp_proxy", "all_proxy", "ALL_PROXY"})
    qunsetenv(v);
  QStringList log;
  kv::DefineRegistroErroRede([&](const QString& d) { log << d; });
  const auto semIngles = [](const QString& m) {
    for (const char* palavra : {"Could", "resolve", "Failed", "connect to", "Couldn't", "Login denied", "Access denied"})
      if (m.contains(QLatin1String(palavra))) return false;
    return true;
  };
  struct Caso {
    const char* nome;
    // Returns the message of the error, or an empty string when nothing was thrown, which then
    // fails the check on how the message starts.
    std::function<QString()> falha;
    const char* motivo;
  };
  // Declared before the cases because the wrong password case holds a reference to it.
  kvtest::ServidorArquivos ftp;
  ASSERT_TRUE(ftp.ativo());
  const std::vector<Caso> casos = {
      {"nome que não existe",
       [] {
         try {
           // The .invalid domain is reserved and never resolves, so the failure is the name
           // lookup. This call raises EKvErro, while the other two cases catch kv::ETransferencia.
           kv::obtemHttp(QStringLiteral("http://servidor-que-nao-existe.invalid/versao.txt"), 5000);
         } catch (const EKvErro& e) {
           return e.mensagem();
         }
         return QString();
       },
       "o servidor não foi encontrado. Verifique a conexão com a internet"},
      {"porta fechada",
       [] {
         kv::ServidorArquivos s;
         s.endereco = QStringLiteral("ftp://127.0.0.1:1");
         try {
           kv::ConectaServidorArquivos(s);
         } catch (const kv::ETransferencia& e) {
           return e.mensagem();
         }
         return QString();
       },
       "não foi possível conectar ao servidor. Verifique"},
      {"senha errada",
       [&ftp] {
         kv::ServidorArquivos s;
         s.endereco = ftp.endereco();
         s.usuario = ftp.usuario();
         s.senha = QStringLiteral("errada");
         try {
           kv::ConectaServidorArquivos(s);
         } catch (const kv::ETransferencia& e) {
           return e.mensagem();
         }
         return QString();
       },
       "o servidor recusou o usuário ou a senha. Verifique-os nas configurações."},
  };
  for (const Caso& c : casos) {
    // Cleared so that the count below covers this case alone: one failure, one log line.
    log.clear();
    const QString m = c.falha();
    EXPECT_TRUE(m.startsWith(QStringLiteral("Erro de comunicação com "))) << c.nome << ": " << m.toStdString();
    EXPECT_TRUE(m.contains(QString::fromUtf8(c.motivo))) << c.nome << ": " << m.toStdString();
    EXPECT_TRUE(semIngles(m)) << c.nome << ": " << m.toStdString();
    ASSERT_EQ(log.size(), 1) << c.nome;
    EXPECT_TRUE(log.first().startsWith(QStringLiteral("Falha de rede com "))) << log.first().toStdString();
    EXPECT_TRUE(log.first().contains(QStringLiteral(": código "))) << log.first().toStdString();
  }
  // The hook refers to the local log, so it is removed before that list is destroyed.
  kv::DefineRegistroErroRede({});
  // A code of no known failure still tells the user what to do.
  EXPECT_TRUE(kv::MotivoErroRede(9999).contains(QStringLiteral("Verifique a conexão com a internet")));
}

TEST(Transferencia, RemotePathsAreEncodedSegmentBySegment) {
  kv::ServidorArquivos s;
  s.endereco = QStringLiteral("127.0.0.1:2121");
  // An address without a scheme becomes ftp. The space turns into %20 and # into %23, since a bare
  // # would start a fragment and cut the path there; the slashes between segments stay.
  EXPECT_EQ(kv::UrlTransferencia(s, "/public/btn/caixa/a b#1.png"),
            QStringLiteral("ftp://127.0.0.1:2121/public/btn/caixa/a%20b%231.png"));
  // Backslashes become slashes, and the one at the end is kept, so the URL still names a folder.
  EXPECT_EQ(kv::UrlTransferencia(s, "\\public\\util\\"), QStringLiteral("ftp://127.0.0.1:2121/public/util/"));
  s.endereco = QStringLiteral("https://atualiza.exemplo/");
  // The slash that ends the address and the one that starts the path are joined into one.
  EXPECT_EQ(kv::UrlTransferencia(s, "/x/y.txt"), QStringLiteral("https://atualiza.exemplo/x/y.txt"));
}

}  // namespace
