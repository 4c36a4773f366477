// The NFC-e's e-mail through the program's sender to an SMTP sink of the tests:
// the stored XML attached under the key's name, the summary escaped, the
// account's password read from the secret store; missing settings send nothing;
// STARTTLS chosen against a server without it fails instead of going plain.
#include <gtest/gtest.h>

#include "app/core/FrmVariaveis_Usuario.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/KvConnect.h"
#include "fiscal/nfce/NFCeFluxo.h"
#include "fiscal/nfce/NFCeServicos.h"
#include "fiscal/nfce/tests/NFCeTeste.h"
#include "common/UntFuncoesGenericas_Email.h"
#include "organizer/InternetEnviarEmail.h"
#include "tests/support/KvSmtpTeste.h"

using namespace kvtest::nfce;
using nfcetela::FluxoNFCe;

namespace {

class EmailNFCe : public NFCe {
protected:
  void SetUp() override {
    NFCe::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(smtp_.ativo());
    InstalaEnviadorEmail();
    EmailAssinaturaLogado = QStringLiteral("ana@loja.com.br");
  }
  void TearDown() override {
    DefineEnviadorEmail({});
    DefineServicoEmailHtml({});
    NFCe::TearDown();
  }
  void configura(const QString& protocolo) {
    p.executa(QStringLiteral("update configgeral set conta='vendas@loja.com.br',senha=%1,servidor='127.0.0.1',"
                             "emailporta='%2',emailprotocolossl=%3")
                  .arg(EntreAspas(ProtegeTexto(QStringLiteral("s3gr3d0"), ArquivoChaveCredenciais())))
                  .arg(smtp_.porta())
                  .arg(EntreAspas(protocolo)));
  }
  kvtest::SorvedouroSmtp smtp_;
  kvtest::GuardaGlobal assinatura_{EmailAssinaturaLogado};
};

TEST_F(EmailNFCe, XmlAnexadoChegaAoSorvedouroComOResumoEscapado) {
  const QString numero = venda(401, QStringLiteral("DINHEIRO"));
  GerarNFCe(QStringLiteral("LOJA"), numero, false);
  p.roteiro.limpa();
  configura(QStringLiteral("Não usar"));
  FluxoNFCe f;
  f.Doc.EdtClienteEmail = QStringLiteral("maria@exemplo.com.br");
  f.Doc.EdtClienteRazaoSocial = QStringLiteral("Maria <b>& Filhos");
  ASSERT_TRUE(nfcetela::EnviaEmailNFCe(f, QStringLiteral("LOJA"), numero))
      << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(p.roteiro.textos(), QStringList{"ana, e-mail enviado com sucesso!"});

  const auto m = smtp_.mensagens();
  ASSERT_EQ(m.size(), 1);
  EXPECT_EQ(m[0].Usuario, "vendas@loja.com.br");
  EXPECT_EQ(m[0].Destinatarios, "<maria@exemplo.com.br>");
  const QByteArray c = m[0].Conteudo;
  const QString chave = p.valor(QStringLiteral("select left(danfe,44) from danfe where numero='%1'").arg(numero));
  EXPECT_TRUE(c.contains(("filename=\"" + chave + "-nfe.xml\"").toUtf8())) << c.left(2000).toStdString();
  EXPECT_TRUE(c.contains("Reply-To: ana@loja.com.br"));
  // The attachment is the stored XML.
  const int ini = c.indexOf("\r\n\r\n", c.indexOf("-nfe.xml\"")) + 4;
  const QByteArray b64 = c.mid(ini, c.indexOf("\r\n--", ini) - ini);
  EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(b64)), xmlDe(numero));
  // The HTML body: the recipient's name escaped, the key and the protocol.
  const QString corpo =
      nfcetela::CorpoEmailNFCe(QStringLiteral("Nota Fiscal de Consumidor Eletrônica"), xmlDe(numero),
                               f.Doc.EdtClienteRazaoSocial, QString(), QStringLiteral("https://x/?p=1&q=<2>"));
  EXPECT_TRUE(corpo.contains(QStringLiteral("Razão Social: Maria &lt;b&gt;&amp; Filhos")));
  EXPECT_TRUE(corpo.contains(QLatin1String("href=\"https://x/?p=1&amp;q=&lt;2&gt;\"")));
  EXPECT_TRUE(corpo.contains(QStringLiteral("Chave de acesso: [") + chave + u']'));
  QByteArray linhas = c;  // quoted-printable soft breaks joined
  EXPECT_TRUE(linhas.replace("=\r\n", "").contains("Maria &lt;b&gt;&amp; Filhos")) << c.left(3000).toStdString();
}

// A movement whose first note the authority did not authorise (its row left
// pending, with its own XML and key) and whose second was authorised: the
// customer gets the authorised note, where the first row's was sent.
TEST_F(EmailNFCe, NotaAutorizadaEnviadaNaoAAnteriorSemAutorizacao) {
  const QString numero = venda(402, QStringLiteral("DINHEIRO"));
  GerarNFCe(QStringLiteral("LOJA"), numero, false);
  notaAnteriorSemAutorizacao(numero, QStringLiteral("Pendente Autorização"), QStringLiteral("1"),
                             QString(44, u'9') + QStringLiteral("-nfe"), QStringLiteral("<nfe/>"));
  p.roteiro.limpa();
  configura(QStringLiteral("Não usar"));
  FluxoNFCe f;
  f.Doc.EdtClienteEmail = QStringLiteral("maria@exemplo.com.br");
  ASSERT_TRUE(nfcetela::EnviaEmailNFCe(f, QStringLiteral("LOJA"), numero))
      << p.roteiro.textos().join(u'\n').toStdString();
  const auto m = smtp_.mensagens();
  ASSERT_EQ(m.size(), 1);
  const QString chave =
      p.valor(QStringLiteral("select left(danfe,44) from danfe where autorizacao='Autorizado' and numero='%1'")
                  .arg(numero));
  EXPECT_TRUE(m[0].Conteudo.contains(("filename=\"" + chave + "-nfe.xml\"").toUtf8()))
      << m[0].Conteudo.left(2000).toStdString();
}

TEST_F(EmailNFCe, SemConfiguracaoNadaEnviadoESTARTTLSNaoCaiParaTextoAberto) {
  const QString numero = venda(402, QStringLiteral("DINHEIRO"));
  GerarNFCe(QStringLiteral("LOJA"), numero, false);
  FluxoNFCe f;
  f.Doc.EdtClienteEmail = QStringLiteral("maria@exemplo.com.br");
  configura(QString());
  p.roteiro.limpa();
  EXPECT_FALSE(nfcetela::EnviaEmailNFCe(f, QStringLiteral("LOJA"), numero));
  EXPECT_EQ(p.roteiro.textos(), QStringList{"ana, preencha os dados de E-mail na configuração geral do sistema."});

  EXPECT_EQ(nfcetela::SegurancaEmail(QStringLiteral("Explicit (STARTTLS)")), 2);
  EXPECT_EQ(nfcetela::SegurancaEmail(QStringLiteral("Implicit (TLS Connection)")), 1);
  EXPECT_EQ(nfcetela::SegurancaEmail(QStringLiteral("Não usar")), 0);
  configura(QStringLiteral("Explicit (STARTTLS)"));
  p.roteiro.limpa();
  EXPECT_FALSE(nfcetela::EnviaEmailNFCe(f, QStringLiteral("LOJA"), numero));
  ASSERT_EQ(p.roteiro.textos().size(), 1);
  EXPECT_TRUE(p.roteiro.textos()[0].startsWith(QLatin1String("ana, envio do e-mail falhou! Request=12 Erro=")));
  EXPECT_TRUE(smtp_.mensagens().isEmpty());

  // No recipient: told, nothing sent.
  f.Doc.EdtClienteEmail.clear();
  p.roteiro.limpa();
  EXPECT_FALSE(nfcetela::EnviaEmailNFCe(f, QStringLiteral("LOJA"), numero));
  EXPECT_EQ(p.roteiro.textos(), QStringList{"ana, o e-mail do destinatário não está configurado. "});
}

}  // namespace
