/*
 * Checks the settings groups of a fiscal component and the in-memory INI they are stored in. The
 * first tests look at what the setters do to a value and to its neighbours. The round-trip tests
 * write one component's settings into a TKvIniMemoria and read them with a second component, which
 * must share the key file to get the passwords back. The rest covers the folders built for saved
 * documents and how the INI keeps the lines and bytes it did not change.
 */
#include <gtest/gtest.h>

#include "fiscal/tests/KvTesteQString.h"

#include <QDir>
#include <QTemporaryDir>

#include "fiscal/dfe/KvDFe.h"
#include "fiscal/dfe/KvDFeConfiguracoes.h"
#include "platform/KvIniMemoria.h"
#include "fiscal/dfe/KvNFe.h"
#include "tests/support/KvCertificadosTeste.h"

namespace {
// The least a component needs here: a model name. The settings groups under test all come from
// TKvDFe.
struct Componente : TKvDFe {
  QString NomeModeloDFe() override { return QStringLiteral("NFCe"); }
};
}  // namespace

// Choosing a set fills in the three single libraries, and changing one of those feeds back into
// the set.
TEST(KvDFeConfiguracoes, ConjuntosDeBibliotecas) {
  Componente c;
  TGeralConf* g = c.Configuracoes()->Geral();
  g->SetSSLLib(libOpenSSL);
  EXPECT_EQ(g->SSLCryptLib(), cryOpenSSL);
  EXPECT_EQ(g->SSLHttpLib(), httpOpenSSL);
  EXPECT_EQ(g->SSLXmlSignLib(), xsLibXml2);
  EXPECT_EQ(c.SSL()->SSLHttpLib, httpOpenSSL);  // reaches the facade at once
  // One library that differs from the chosen set turns the set into libCustom; choosing a set
  // again, as below, overwrites the single choices.
  g->SetSSLHttpLib(httpWinHttp);
  EXPECT_EQ(g->SSLLib(), libCustom);
  g->SetSSLLib(libWinCrypt);
  EXPECT_EQ(g->SSLLib(), libWinCrypt);
  EXPECT_EQ(g->SSLCryptLib(), cryWinCrypt);
  EXPECT_EQ(g->SSLHttpLib(), httpWinHttp);
  EXPECT_EQ(g->SSLXmlSignLib(), xsLibXml2);
  // A format with no marks is not taken and the default one is returned; "%MSG%!" shows that the
  // message mark alone is enough.
  g->SetFormatoAlerta(QStringLiteral("sem marcas"));
  EXPECT_EQ(g->FormatoAlerta(), QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%."));
  g->SetFormatoAlerta(QStringLiteral("%MSG%!"));
  EXPECT_EQ(g->FormatoAlerta(), QStringLiteral("%MSG%!"));
  g->FormaEmissao = teOffLine;
  EXPECT_EQ(g->FormaEmissaoCodigo(), 9);
}

TEST(KvDFeConfiguracoes, ValoresAjustadosPelosSetters) {
  Componente c;
  TWebServicesConf* ws = c.Configuracoes()->WebServices();
  // Values that are too low are replaced, not refused: zero tries become 5 and an interval of 200
  // becomes 1000.
  ws->SetTentativas(0);
  EXPECT_EQ(ws->Tentativas(), 5);
  ws->SetIntervaloTentativas(200);
  EXPECT_EQ(ws->IntervaloTentativas(), 1000u);
  ws->SetUF(QStringLiteral("PR"));
  EXPECT_EQ(ws->UFCodigo(), 41);
  // Lower case, an unknown state, an empty one and EX are all ignored without an error. State and
  // code both stay at the last good value, PR and 41, so they keep matching.
  for (const char* ruim : {"pr", "XX", "", "EX"}) {
    ws->SetUF(QString::fromLatin1(ruim));
    EXPECT_EQ(ws->UF(), QStringLiteral("PR"));
    EXPECT_EQ(ws->UFCodigo(), 41);
  }
  EXPECT_EQ(ws->AmbienteCodigo(), 2);
  // Connection settings must reach the SSL facade as they are set, with no further call.
  ws->SetTimeOut(1234);
  ws->SetProxyHost(QStringLiteral("proxy.loja"));
  EXPECT_EQ(c.SSL()->TimeOut, 1234);
  EXPECT_EQ(c.SSL()->ProxyHost, QStringLiteral("proxy.loja"));

  TArquivosConf* a = c.Configuracoes()->Arquivos();
  // Day folders live inside month folders, so the two flags pull each other: day on switches month
  // on, and month off switches day off.
  a->SetSepararPorDia(true);
  EXPECT_TRUE(a->SepararPorMes());
  a->SetSepararPorMes(false);
  EXPECT_FALSE(a->SepararPorDia());
  // The blank at the end is dropped and the closing separator added, so a file name can be
  // appended directly.
  a->SetPathSalvar(QStringLiteral("/tmp/kv/docs "));
  EXPECT_EQ(a->PathSalvar(), QStringLiteral("/tmp/kv/docs/"));

  TCertificadosConf* cert = c.Configuracoes()->Certificados();
  // Serial numbers are often copied with blanks between the pairs; they are kept without blanks
  // and in upper case.
  cert->SetNumeroSerie(QStringLiteral(" 1a 2b 3c "));
  EXPECT_EQ(cert->NumeroSerie(), QStringLiteral("1A2B3C"));
  cert->SetSenha(QStringLiteral("s3nh@"));
  EXPECT_EQ(cert->Senha(), QStringLiteral("s3nh@"));
  // The facade gets the plain password; the group keeps it scrambled.
  QTemporaryDir chave;
  // A key file of the test's own, set before writing because the password is encrypted under it.
  c.Configuracoes()->ArquivoChaveIni = chave.filePath(QStringLiteral("chave"));
  TKvIniMemoria ini;
  c.Configuracoes()->GravarIni(ini);
  // The whole text is searched, so the password may not turn up under any section or key.
  EXPECT_FALSE(ini.GetStrings().join(u'\n').contains(QStringLiteral("s3nh@")));
}

TEST(KvDFeConfiguracoes, IniIdaEVoltaComSenhas) {
  Componente a, b;
  QTemporaryDir pasta;
  const QString arquivoChave = pasta.filePath(QStringLiteral("chave"));
  // Both components point to the same key file: without that, b could not decrypt what a writes.
  a.Configuracoes()->ArquivoChaveIni = arquivoChave;
  b.Configuracoes()->ArquivoChaveIni = arquivoChave;
  a.Configuracoes()->SecaoIni = QStringLiteral("NFe");
  b.Configuracoes()->SecaoIni = QStringLiteral("NFe");
  a.Configuracoes()->Certificados()->SetSenha(QStringLiteral("minha senha"));
  // The host also serves as a scrambling key in the check further down, which is why it is set
  // beside the proxy password.
  a.Configuracoes()->WebServices()->SetProxyHost(QStringLiteral("10.0.0.1"));
  a.Configuracoes()->WebServices()->SetProxyPass(QStringLiteral("proxy-pass"));
  a.Configuracoes()->WebServices()->SetUF(QStringLiteral("MG"));
  a.Configuracoes()->WebServices()->Ambiente = taProducao;
  a.Configuracoes()->WebServices()->SetTentativas(9);
  a.Configuracoes()->Arquivos()->SepararPorCNPJ = true;
  a.Configuracoes()->Geral()->SetSSLLib(libOpenSSL);
  TKvIniMemoria ini;
  a.Configuracoes()->GravarIni(ini);
  // Passwords are stored encrypted under the key file, not in a form the file's reader can undo.
  for (const auto& [secao, valor] : {std::pair{QStringLiteral("Proxy"), QByteArray("proxy-pass")},
                                     std::pair{QStringLiteral("DFe"), QByteArray("minha senha")}}) {
    const QString gravado = ini.ReadString(secao, QStringLiteral("Senha"), QString());
    // The prefix marks a value encrypted under the key file. The two checks after it rule out the
    // plain Base64 of the password and the Base64 of its scrambled form with the proxy host as
    // key.
    EXPECT_TRUE(gravado.startsWith(QStringLiteral("KV1:"))) << qPrintable(gravado);
    EXPECT_FALSE(gravado.contains(QString::fromLatin1(valor.toBase64())));
    EXPECT_FALSE(gravado.contains(QString::fromLatin1(EmbaralhaTexto(valor, "10.0.0.1").toBase64())));
  }
  // Everything set on a must now be found on b, which so far has only the key file and the section
  // name.
  b.Configuracoes()->LerIni(ini);
  EXPECT_EQ(b.Configuracoes()->Certificados()->Senha(), QStringLiteral("minha senha"));
  EXPECT_EQ(b.Configuracoes()->WebServices()->ProxyPass(), QStringLiteral("proxy-pass"));
  EXPECT_EQ(b.Configuracoes()->WebServices()->UF(), QStringLiteral("MG"));
  EXPECT_EQ(b.Configuracoes()->WebServices()->Ambiente, taProducao);
  EXPECT_EQ(b.Configuracoes()->WebServices()->Tentativas(), 9);
  EXPECT_TRUE(b.Configuracoes()->Arquivos()->SepararPorCNPJ);
  EXPECT_EQ(b.Configuracoes()->Geral()->SSLLib(), libOpenSSL);
  // With a key of its own the certificate password is scrambled with it too.
  a.Configuracoes()->ChaveCriptIni = QStringLiteral("chave");
  b.Configuracoes()->ChaveCriptIni = QStringLiteral("chave");
  TKvIniMemoria ini2;
  a.Configuracoes()->GravarIni(ini2);
  EXPECT_NE(ini2.ReadString(QStringLiteral("DFe"), QStringLiteral("Senha"), QString()),
            QString::fromLatin1(QByteArray("minha senha").toBase64()));
  b.Configuracoes()->LerIni(ini2);
  EXPECT_EQ(b.Configuracoes()->Certificados()->Senha(), QStringLiteral("minha senha"));
  // Scrambling is its own inverse: a second pass with the same key gives the text back. The
  // old-format values below rely on it.
  EXPECT_EQ(EmbaralhaTexto(EmbaralhaTexto("texto", "k"), "k"), QByteArray("texto"));
  // Settings files of older versions (scrambled with the INI key, in Base64) are still read.
  TKvIniMemoria antigo;
  // Built by hand in the old form: scrambled with "chave", the ChaveCriptIni that b has by now,
  // then Base64, with no KV1 prefix.
  antigo.WriteString(QStringLiteral("DFe"), QStringLiteral("Senha"),
                     QString::fromLatin1(EmbaralhaTexto("antiga", "chave").toBase64()));
  antigo.WriteString(QStringLiteral("Proxy"), QStringLiteral("Senha"),
                     QString::fromLatin1(EmbaralhaTexto("proxy-antiga", "chave").toBase64()));
  b.Configuracoes()->LerIni(antigo);
  EXPECT_EQ(b.Configuracoes()->Certificados()->Senha(), QStringLiteral("antiga"));
  EXPECT_EQ(b.Configuracoes()->WebServices()->ProxyPass(), QStringLiteral("proxy-antiga"));
  // A protected value that does not decrypt under this installation's key gives no password.
  b.Configuracoes()->ArquivoChaveIni = pasta.filePath(QStringLiteral("outra"));
  // b still holds "antiga" from the read before, so the empty password shows that a failed
  // decryption clears the old value and does not leave it in use.
  b.Configuracoes()->LerIni(ini2);
  EXPECT_TRUE(b.Configuracoes()->Certificados()->Senha().isEmpty());
}

// The NFC-e security code is the taxpayer's secret: encrypted in the settings file like the passwords.
TEST(KvDFeConfiguracoes, CSCNoIniProtegido) {
  QTemporaryDir pasta;
  TKvNFe a, b;
  // One key file for both, as in the password round trip.
  for (TKvNFe* n : {&a, &b}) n->Configuracoes()->ArquivoChaveIni = pasta.filePath(QStringLiteral("chave"));
  // The id is filled up with zeros to six digits: "2" is read back as "000002".
  a.Configuracoes()->Geral()->SetIdCSC(QStringLiteral("2"));
  a.Configuracoes()->Geral()->SetCSC(QStringLiteral("A1B2C3D4E5F6G7H8"));
  TKvIniMemoria ini;
  a.Configuracoes()->GravarIni(ini);
  const QString gravado = ini.ReadString(QStringLiteral("NFe"), QStringLiteral("CSC"), QString());
  EXPECT_TRUE(gravado.startsWith(QStringLiteral("KV1:"))) << qPrintable(gravado);
  EXPECT_FALSE(ini.GetStrings().join(u'\n').contains(QStringLiteral("A1B2C3D4E5F6G7H8")));
  b.Configuracoes()->LerIni(ini);
  EXPECT_EQ(b.Configuracoes()->Geral()->CSC(), QStringLiteral("A1B2C3D4E5F6G7H8"));
  EXPECT_EQ(b.Configuracoes()->Geral()->IdCSC(), QStringLiteral("000002"));
  // Files of older versions hold it as it is; an empty code is written and read back empty.
  TKvIniMemoria antigo;
  // A value without the prefix is taken as plain text, and the blanks around it are dropped.
  antigo.WriteString(QStringLiteral("NFe"), QStringLiteral("CSC"), QStringLiteral(" ANTIGO0123456789 "));
  b.Configuracoes()->LerIni(antigo);
  EXPECT_EQ(b.Configuracoes()->Geral()->CSC(), QStringLiteral("ANTIGO0123456789"));
  // b holds the old code at this point, so an empty result can only come from reading the empty
  // value.
  a.Configuracoes()->Geral()->SetCSC(QString());
  TKvIniMemoria vazio;
  a.Configuracoes()->GravarIni(vazio);
  b.Configuracoes()->LerIni(vazio);
  EXPECT_TRUE(b.Configuracoes()->Geral()->CSC().isEmpty());
}

TEST(KvDFeConfiguracoes, PastasMontadas) {
  QTemporaryDir tmp;
  const QString base = tmp.path();
  const QDateTime data(QDate(2024, 3, 7), QTime(10, 0));
  // The flags of one case and the path expected below the base folder.
  struct Caso {
    bool cnpj, modelo, ano, mes, dia, literal;
    const char* esperado;
  } casos[] = {
      {false, true, false, false, false, true, "/NFCe"},
      {true, true, false, true, false, true, "/11222333000181/NFCe/202403/NFCe"},
      {false, false, true, true, false, false, "/2024/03"},
      {false, false, false, true, true, false, "/202403/07"},
      {false, false, false, false, false, false, ""},
  };
  for (const auto& k : casos) {
    // A new component for each case, because the folder order is settled at a component's first
    // request.
    Componente c;
    TArquivosConf* a = c.Configuracoes()->Arquivos();
    a->SepararPorCNPJ = k.cnpj;
    a->SepararPorModelo = k.modelo;
    a->SepararPorAno = k.ano;
    // Month goes before day, since switching month off would also switch day off.
    a->SetSepararPorMes(k.mes);
    a->SetSepararPorDia(k.dia);
    a->AdicionarLiteral = k.literal;
    // The CNPJ is given with its punctuation and must come out as digits only.
    const QString r = a->MontarPath(base, QStringLiteral("NFCe"), QStringLiteral("11.222.333/0001-81"), QString(), data,
                                    QStringLiteral("NFCe"));
    EXPECT_EQ(QDir::cleanPath(r), QDir::cleanPath(base + QString::fromLatin1(k.esperado))) << k.esperado;
    // Building the path also creates the folders.
    EXPECT_TRUE(QDir(r).exists());
  }
  // The order is fixed at the first request; the CNPJ comes from the certificate when not given.
  Componente c;
  const auto& ct = kvtest::certificadosTeste();
  // The test company's certificate supplies the 11222333000181 expected below, as the call passes
  // no CNPJ.
  c.Configuracoes()->Certificados()->SetArquivoPFX(ct.pfxEmpresa());
  c.Configuracoes()->Certificados()->SetSenha(ct.senha);
  TArquivosConf* a = c.Configuracoes()->Arquivos();
  a->SepararPorCNPJ = true;
  EXPECT_EQ(QDir::cleanPath(a->MontarPath(base, QString(), QString(), QString(), data, QString())),
            QDir::cleanPath(base + QStringLiteral("/11222333000181")));
  // Switched off too late: the first request has fixed the order, so the CNPJ folder stays, now
  // with the number given in this call.
  a->SepararPorCNPJ = false;
  EXPECT_TRUE(a->MontarPath(base, QString(), QStringLiteral("11444777000161"), QString(), data, QString())
                  .endsWith(QStringLiteral("11444777000161")));
}

// A write changes the key's own line only; a new key goes after the last key of
// its section, a new section at the end; reads see the last of a repeated key.
TEST(KvIniMemoria, EscreveSoALinhaDaChave) {
  // Holds the awkward lines on purpose: text before the first section, a repeated key in two
  // spellings, both comment signs and a key with no equals sign.
  TKvIniMemoria ini({"LOCAL IP", "PORTA=3307", "; nota", "[A]", "x = 1", "X=2", "", "[b]", "# c", "y"});
  EXPECT_EQ(ini.ReadString("a", "x", "?"), "2");
  // A repeated key is listed once, in its first spelling.
  EXPECT_EQ(ini.ReadSection("A"), QStringList({"x"}));
  EXPECT_FALSE(ini.SectionExists("LOCAL IP"));
  // Section and key are found whatever their case, and "y" counts as a key although it has no
  // value.
  EXPECT_TRUE(ini.ValueExists("B", "Y"));
  ini.WriteString("A", "x", "3");  // the line that counts, its spelling kept
  ini.WriteString("A", "novo", "n");
  ini.WriteString("B", "y", "v");
  // A new section is set off by a blank line, as the expected list shows. In the same list "novo"
  // stands before the blank line that ends section A, and the bare "y" has become "y=v".
  ini.WriteString("C", "z", "w");
  ini.WriteString("A", "X", "3");  // the same value: nothing changes
  EXPECT_EQ(ini.GetStrings(), QStringList({"LOCAL IP", "PORTA=3307", "; nota", "[A]", "x = 1", "X=3", "novo=n", "",
                                           "[b]", "# c", "y=v", "", "[C]", "z=w"}));
  EXPECT_EQ(ini.ReadString("A", "novo", "?"), "n");
  EXPECT_EQ(ini.ReadString("c", "Z", "?"), "w");
}

// A file read and written gives its own bytes back: line ends, a byte order mark,
// a last line without an end.
TEST(KvIniMemoria, ArquivoVoltaComOsMesmosBytes) {
  QTemporaryDir d;
  const QString caminho = d.filePath("k.ini");
  // CRLF ends, LF ends, a byte order mark with no last line end, blank lines at the end, and an
  // empty file.
  const QByteArray casos[] = {"LOCAL IP\r\n[A]\r\nx=1\r\n", "LOCAL IP\n[A]\nx=1\n", "\xEF\xBB\xBF[A]\nx=1",
                              "[A]\nx=1\n\n\n", ""};
  for (const QByteArray& c : casos) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c);
    f.close();
    TKvIniMemoria ini;
    ASSERT_TRUE(ini.LeArquivo(caminho));
    // The default is also "1", so the check holds for the empty file, which has no such key.
    EXPECT_EQ(ini.ReadString("A", "x", "1"), "1");
    ASSERT_TRUE(ini.GravaArquivo(caminho));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), c);
  }
  TKvIniMemoria ini;
  // A missing file is told by the return value, and the object can still be filled and written.
  EXPECT_FALSE(ini.LeArquivo(d.filePath("nenhum.ini")));
  ini.WriteString("A", "x", "1");
  ASSERT_TRUE(ini.GravaArquivo(d.filePath("novo.ini")));
  QFile f(d.filePath("novo.ini"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // With no file read there are no line ends to follow, so CRLF is used.
  EXPECT_EQ(f.readAll(), QByteArray("[A]\r\nx=1\r\n"));
}
