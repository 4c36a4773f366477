/*
 * Checks how a fiscal component finds service addresses and schema files, and how it saves
 * documents. An address is looked up in INI text by a section made of model, state and
 * environment, then by a key made of service and version. Most lookups use the small table below,
 * loaded through SetParams; others use the table kept in the program or a file that replaces it.
 * Error texts are compared through erroDe, mostly in full, so a change of wording in the component
 * shows up here.
 */
#include <gtest/gtest.h>

#include "fiscal/tests/KvTesteQString.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "fiscal/dfe/KvDFe.h"
#include "tests/support/KvLimiteArquivoTeste.h"
#include "fiscal/dfe/KvDFeConfiguracoes.h"

namespace {

// Gives the message of the EKvErro that f raises, or an empty text when it raises nothing. Other
// exception types pass through and fail the test.
QString erroDe(const std::function<void()>& f) {
  try {
    f();
  } catch (const EKvErro& e) {
    return e.mensagem();
  }
  return {};
}

// Each section serves one situation: SP has three versions with keys in mixed case, AC forwards to
// SVRS but has a key of its own, XA and XB forward to each other, and XC forwards to a section
// that is not there. The NFCe sections have QR code keys with and without a version, and BA names
// a separate section for its SOAP actions.
const char* const kTabela =
    "; teste\r\n"
    "[NFe_SP_H]\r\nNfeAutorizacao_3.10=https://sp/aut310\r\nNFeAutorizacao_4.00=https://sp/aut400\r\n"
    "nfeautorizacao_2.0=https://sp/aut2\r\n"
    "[NFe_AC_H]\r\nUsar=NFe_SVRS_H\r\nNfeConsultaCadastro_2.00=https://ac/cad\r\n"
    "[NFe_SVRS_H]\r\nNfeStatusServico_4.00=https://svrs/sta\r\nNfeConsultaCadastro_2.00=https://svrs/cad\r\n"
    "[NFe_XA_H]\r\nUsar=NFe_XB_H\r\n[NFe_XB_H]\r\nUsar=NFe_XA_H\r\n"
    "[NFe_XC_H]\r\nUsar=NFe_NADA_H\r\n"
    "[NFCe_SP_P]\r\nURL-QRCode=https://qr/0\r\nURL-QRCode_1.00=https://qr/1\r\nURL-QRCode_2.00=https://qr/2\r\n"
    "[NFCe_RJ_P]\r\nURL-QRCode=https://rj/0\r\nURL-QRCode_1.00=https://rj/1\r\n"
    "[NFe_BA_H]\r\nSoapAction=SOAP_BA\r\nNfeStatusServico_4.00=https://ba/sta\r\n"
    "[SOAP_BA]\r\nNfeStatusServico_4.00=urn:acao-ba\r\n";

// Links a schema to the authorization service only. While schema is empty no service has one, so
// the version comes from the table alone.
struct ComponenteServicos : TKvDFe {
  QString schema;
  QString NomeSchemaServico(const QString& s) override {
    return s == QLatin1String("NfeAutorizacao") ? schema : QString();
  }
};

void tabela(ComponenteServicos& c) {
  // The setter takes the table as separate lines.
  c.Configuracoes()->WebServices()->SetParams(QString::fromLatin1(kTabela).split(QStringLiteral("\r\n")));
}

}  // namespace

TEST(KvDFeServicos, VersaoMaisProximaEChavesSemCaixa) {
  ComponenteServicos c;
  tabela(c);
  struct Caso {
    double pedida;
    const char* url;
    double achada;
  } casos[] = {{4.00, "https://sp/aut400", 4.00}, {3.50, "https://sp/aut310", 3.10}, {2.50, "https://sp/aut2", 2.00}};
  // The highest version not above the one asked for wins: 3.50 skips 4.00 and takes 3.10, and 2.50
  // takes the key written in lower case with "2.0".
  for (const auto& k : casos) {
    // A copy, because the call overwrites it with the version it found.
    double v = k.pedida;
    QString url;
    c.LerServico(QStringLiteral("NFe"), QStringLiteral("SP"), taHomologacao, QStringLiteral("NfeAutorizacao"), v, url);
    EXPECT_EQ(url, QString::fromLatin1(k.url));
    EXPECT_DOUBLE_EQ(v, k.achada);
  }
  // Nothing at or below 1.00, no bare key and no "Usar": the address is missing.
  EXPECT_EQ(
      erroDe([&] {
        // The oldest key in the section is 2.0, so asking for 1.0 finds nothing to fall back on.
        c.LerURLServico(QStringLiteral("NFe"), QStringLiteral("SP"), taHomologacao, QStringLiteral("NfeAutorizacao"),
                        1.0);
      }),
      QStringLiteral(
          "URL para o serviço \"NfeAutorizacao\" não encontrada na sessão \"NFe_SP_H\" no arquivo \"KvServicos\""));
}

TEST(KvDFeServicos, RedirecionamentoEErros) {
  ComponenteServicos c;
  tabela(c);
  // AC has no key for this service, so "Usar" leads on to the SVRS section.
  EXPECT_EQ(c.LerURLServico(QStringLiteral("NFe"), QStringLiteral("AC"), taHomologacao,
                            QStringLiteral("NfeStatusServico"), 4.0),
            QStringLiteral("https://svrs/sta"));
  // The section's own key comes before the forward: both sections have this service, and AC's
  // address is the one returned.
  EXPECT_EQ(c.LerURLServico(QStringLiteral("NFe"), QStringLiteral("AC"), taHomologacao,
                            QStringLiteral("NfeConsultaCadastro"), 4.0),
            QStringLiteral("https://ac/cad"));
  // XA leads to XB and back to XA; the loop must end in an error that names the section met twice.
  EXPECT_EQ(erroDe([&] {
              c.LerURLServico(QStringLiteral("NFe"), QStringLiteral("XA"), taHomologacao,
                              QStringLiteral("NfeStatusServico"), 4.0);
            }),
            QStringLiteral("Redirecionamento circular detectado: Sessão \"NFe_XA_H\" no arquivo \"KvServicos\""));
  EXPECT_EQ(erroDe([&] {
              c.LerURLServico(QStringLiteral("NFe"), QStringLiteral("XC"), taHomologacao,
                              QStringLiteral("NfeStatusServico"), 4.0);
            }),
            QStringLiteral("Sessão \"NFe_NADA_H\", não encontrada no arquivo \"KvServicos\""));
  // An empty model or state is reported as such, not as a section that cannot be found.
  EXPECT_EQ(erroDe([&] { c.LerURLServico(QString(), QStringLiteral("SP"), taHomologacao, QStringLiteral("X"), 4.0); }),
            QStringLiteral("ModeloDFe não pode ser vazio"));
  EXPECT_EQ(erroDe([&] { c.LerURLServico(QStringLiteral("NFe"), QString(), taHomologacao, QStringLiteral("X"), 4.0); }),
            QStringLiteral("UF não pode ser vazia"));
  double v = 4.0;
  QString url, ns, acao;
  // The SoapAction key of the BA section names SOAP_BA, where the action is looked up under the
  // same service key. The table gives no namespace, so ns stays empty.
  c.LerServicoIni(QStringLiteral("NFe"), QStringLiteral("BA"), taHomologacao, QStringLiteral("NfeStatusServico"), v,
                  url, ns, acao);
  EXPECT_EQ(url, QStringLiteral("https://ba/sta"));
  EXPECT_EQ(acao, QStringLiteral("urn:acao-ba"));
  EXPECT_TRUE(ns.isEmpty());
}

TEST(KvDFeServicos, EnderecosSemVersaoDoQRCode) {
  ComponenteServicos c;
  tabela(c);
  auto qr = [&](const char* uf, double v) {
    return c.LerURLServico(QStringLiteral("NFCe"), QString::fromLatin1(uf), taProducao, QStringLiteral("URL-QRCode"),
                           v);
  };
  EXPECT_EQ(qr("SP", 2.0), QStringLiteral("https://qr/2"));
  // RJ has no 2.00 key; the older versioned key is still preferred to the one without a version.
  EXPECT_EQ(qr("RJ", 2.0), QStringLiteral("https://rj/1"));
  // Version 0 asks for the key that has no version.
  EXPECT_EQ(qr("SP", 0), QStringLiteral("https://qr/0"));
}

TEST(KvDFeServicos, TabelaDoProgramaEArquivoQueASubstitui) {
  // The table kept in the program: every state of both models, both environments.
  ComponenteServicos c;
  c.Configuracoes()->WebServices()->NomeRecursoServicos = QStringLiteral("KvNFeServicos");
  // A configured file that does not exist must not get in the way of the program's table.
  c.Configuracoes()->Arquivos()->SetIniServicos(QStringLiteral("/nao/existe.ini"));
  for (const char* uf : {"SP", "AC", "MA", "BA", "RS", "MG", "PE"})
    for (TdfeTipoAmbiente amb : {taProducao, taHomologacao}) {
      const QString url =
          c.LerURLServico(QStringLiteral("NFe"), QString::fromLatin1(uf), amb, QStringLiteral("NfeAutorizacao"), 4.0);
      EXPECT_TRUE(url.startsWith(QStringLiteral("https://"))) << uf;
      EXPECT_TRUE(
          c.LerURLServico(QStringLiteral("NFCe"), QString::fromLatin1(uf), amb, QStringLiteral("NfeStatusServico"), 4.0)
              .startsWith(QStringLiteral("https://")))
          << uf;
      EXPECT_FALSE(
          c.LerURLServico(QStringLiteral("NFCe"), QString::fromLatin1(uf), amb, QStringLiteral("URL-ConsultaNFCe"), 2.0)
              .isEmpty());
    }
  // The version returned is the one in the table, 1.0, not the 4.0 asked for.
  EXPECT_DOUBLE_EQ(c.LerVersaoServico(QStringLiteral("NFe"), QStringLiteral("SP"), taProducao,
                                      QStringLiteral("RecepcaoEvento"), 4.0),
                   1.0);
  // AN and SVC-RS are not states, but they are looked up in the state's place like any other.
  EXPECT_TRUE(c.LerURLServico(QStringLiteral("NFe"), QStringLiteral("AN"), taProducao,
                              QStringLiteral("NFeDistribuicaoDFe"), 4.0)
                  .contains(QStringLiteral("NFeDistribuicaoDFe")));
  EXPECT_TRUE(c.LerURLServico(QStringLiteral("NFe"), QStringLiteral("SVC-RS"), taHomologacao,
                              QStringLiteral("NfeAutorizacao"), 4.0)
                  .startsWith(QStringLiteral("https://")));

  // A file named by the configuration takes the place of the table.
  QTemporaryDir tmp;
  const QString arq = tmp.filePath(QStringLiteral("servicos.ini"));
  QFile f(arq);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // A local address that the program's table would not give, so the result shows which of the two
  // was read.
  f.write("[NFe_SP_P]\r\nNfeAutorizacao_4.00=https://127.0.0.1:1/ws/NFeAutorizacao4\r\n");
  f.close();
  ComponenteServicos d;
  // The program's table stays named here, so the file has to win over it.
  d.Configuracoes()->WebServices()->NomeRecursoServicos = QStringLiteral("KvNFeServicos");
  d.Configuracoes()->Arquivos()->SetIniServicos(arq);
  EXPECT_EQ(
      d.LerURLServico(QStringLiteral("NFe"), QStringLiteral("SP"), taProducao, QStringLiteral("NfeAutorizacao"), 4.0),
      QStringLiteral("https://127.0.0.1:1/ws/NFeAutorizacao4"));
}

TEST(KvDFeServicos, ArquivosDeSchema) {
  QTemporaryDir tmp;
  // The files are left empty: only their names are looked at.
  for (const char* n : {"nfe_v3.10.xsd", "nfe_v4.00.xsd", "outro.xsd"}) {
    QFile f(tmp.filePath(QString::fromLatin1(n)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  ComponenteServicos c;
  c.Configuracoes()->Arquivos()->SetPathSchemas(tmp.path());
  struct Caso {
    double pedida;
    const char* arquivo;
    // As with addresses, the nearest version not above is taken: 3.90 gives 3.10. For 2.0, below
    // both files, and for 0 the result is an empty name and the version is set to 0.
    double achada;
  } casos[] = {{4.00, "nfe_v4.00.xsd", 4.00}, {3.90, "nfe_v3.10.xsd", 3.10}, {0, "", 0}, {2.0, "", 0}};
  for (const auto& k : casos) {
    double v = k.pedida;
    const QString r = c.AcharArquivoSchema(QStringLiteral("nfe"), v);
    EXPECT_EQ(QFileInfo(r).fileName(), QString::fromLatin1(k.arquivo)) << k.pedida;
    EXPECT_DOUBLE_EQ(v, k.achada);
  }
  // The schema version of a service wins over the table's version.
  c.schema = QStringLiteral("nfe");
  tabela(c);
  EXPECT_DOUBLE_EQ(c.LerVersaoServico(QStringLiteral("NFe"), QStringLiteral("SP"), taHomologacao,
                                      QStringLiteral("NfeAutorizacao"), 3.5),
                   3.10);
  // A folder without a single schema is an error, unlike one whose schemas merely do not fit.
  QTemporaryDir vazia;
  c.Configuracoes()->Arquivos()->SetPathSchemas(vazia.path());
  double v = 4.0;
  EXPECT_TRUE(erroDe([&] {
                c.AcharArquivoSchema(QStringLiteral("nfe"), v);
              }).startsWith(QStringLiteral("Nenhum arquivo de Schema encontrado na pasta: \r\n")));
}

TEST(KvDFeServicos, GravarArquivoELog) {
  QTemporaryDir tmp;
  ComponenteServicos c;
  c.Configuracoes()->Arquivos()->SetPathSalvar(tmp.path());
  // Without a folder argument the file goes to PathSalvar. The text already has a declaration, so
  // it must not get a second one, and the accented letter is written as UTF-8.
  ASSERT_TRUE(
      c.GravarArquivo(QStringLiteral("a.xml"), QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>ç</a>")));
  QFile f(tmp.filePath(QStringLiteral("a.xml")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>ç</a>"));
  // Here the declaration is missing and gets added, the "<->" marks are removed, and the folder
  // "sub" is created.
  ASSERT_TRUE(
      c.GravarArquivo(QStringLiteral("b.xml"), QStringLiteral("<b>x<-><-></b>"), tmp.filePath(QStringLiteral("sub"))));
  QFile g(tmp.filePath(QStringLiteral("sub/b.xml")));
  ASSERT_TRUE(g.open(QIODevice::ReadOnly));
  EXPECT_EQ(g.readAll(), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><b>x</b>"));

  // A path that ends in a separator has no file name in it.
  EXPECT_EQ(erroDe([&] { c.GravarArquivo(tmp.path() + u'/', QStringLiteral("<a/>")); }),
            QStringLiteral("Erro ao salvar.\r\nNome de arquivo não informado"));

  // A write that fails half-way (the process may write no file past 16 bytes)
  // is told and leaves the copy that was there whole.
  QString cortado;
  {
    // The limit holds only inside this block, so the later steps can write again.
    kvtest::LimiteDeArquivo limite(16);
    ASSERT_TRUE(limite.valido());
    cortado = erroDe([&] { c.GravarArquivo(QStringLiteral("a.xml"), QStringLiteral("<a>outra nota</a>")); });
  }
  EXPECT_TRUE(cortado.startsWith(QStringLiteral("Erro ao salvar.\r\nNão foi possível gravar o arquivo "))) << cortado.toUtf8().toStdString();
  QFile h(tmp.filePath(QStringLiteral("a.xml")));
  ASSERT_TRUE(h.open(QIODevice::ReadOnly));
  // These are the bytes of the first save, so the failed write did not touch the file.
  EXPECT_EQ(h.readAll(), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>ç</a>"));
  QStringList log;
  c.OnGerarLog = [&](const QString& l, bool& tratado) {
    log << l;
    // Marking the message as handled turns the exception into a false return; the log gets the
    // same text with "ERRO: " in front.
    tratado = true;
  };
  EXPECT_FALSE(c.GravarArquivo(tmp.path() + u'/', QStringLiteral("<a/>")));  // handled: false, no raise
  ASSERT_EQ(log.size(), 1);
  EXPECT_EQ(log[0], QStringLiteral("ERRO: Erro ao salvar.\r\nNome de arquivo não informado"));
  // The log handler is still set, yet sending mail without a mail component raises.
  EXPECT_EQ(erroDe([&] { c.EnviarEmail(QStringLiteral("a@b"), QStringLiteral("x"), {}); }),
            QStringLiteral("Componente KvMail não associado"));
}

// The table kept in the program is a resource file: plain ASCII INI text, every
// state with both models and both environments, and every "Usar=" pointing at a
// section the table has.
TEST(KvDFeServicos, TabelaDoProgramaLidaDoRecurso) {
  const QString texto = RecursoServicos(QStringLiteral("KvNFeServicos"));
  ASSERT_FALSE(texto.isEmpty());
  // The table's name is matched whatever its case.
  EXPECT_EQ(texto, RecursoServicos(QStringLiteral("kvnfeservicos")));
  // The two encodings agree only for ASCII: a character above 127 takes one byte in Latin-1 and at
  // least two in UTF-8.
  EXPECT_EQ(texto.toLatin1(), texto.toUtf8()) << "só ASCII";
  QSet<QString> secoes;
  QStringList usados;
  for (const QString& l : texto.split(u'\n')) {
    // Takes the name between the brackets. Any line that is no section, forward, comment or blank
    // must be a key with an equals sign.
    if (l.startsWith(u'[')) secoes << l.mid(1, l.indexOf(u']') - 1);
    else if (l.startsWith(QLatin1String("Usar="))) usados << l.mid(5).trimmed();
    else if (!l.isEmpty() && !l.startsWith(u';')) EXPECT_TRUE(l.contains(u'=')) << l.toStdString();
  }
  // Checked after the whole text is read, because a forward may name a section that comes further
  // down.
  for (const QString& u : usados) EXPECT_TRUE(secoes.contains(u)) << u.toStdString();
  const char* const ufs[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                             "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
  // 27 states, two models and two environments: 108 sections must be there, even where a section
  // only forwards.
  for (const char* uf : ufs)
    for (const char* modelo : {"NFe", "NFCe"})
      for (const char* amb : {"P", "H"})
        EXPECT_TRUE(secoes.contains(
            QStringLiteral("%1_%2_%3").arg(QLatin1String(modelo), QLatin1String(uf), QLatin1String(amb))))
            << modelo << ' ' << uf << ' ' << amb;
  // An unknown table name gives an empty text and no error.
  EXPECT_TRUE(RecursoServicos(QStringLiteral("OutraTabela")).isEmpty());
}
