// The HTML e-mail of the generic routines: the account it takes, its refusals,
// the body around the pictures or the shop's template, the row of table email of
// each message sent, the failure alert, and one rejection ticket per address.
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Email.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/KvConnect.h"
#include "db/KvSigilo.h"
#include "organizer/EmailHtml.h"
#include "organizer/tests/EmailTeste.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvBancoQuery.h"
#include "pos/tests/ProgramaAoContrario.h"

namespace {

using namespace kvtest::email;
using kvtest::SorvedouroSmtp;

// Shared setup for the e-mail tests. By default a message goes out through the sender installed in
// SetUp, so a test can point the account at a local SMTP sink; a test that only needs the composed
// message calls gravaEnvios first, which replaces that sender.
class EmailHtml : public BaseEmail {
protected:
  // A fatal failure in the base SetUp only returns from that function, so it has to be checked
  // here before going on. The sender gets the test CA as its trust root.
  void SetUp() override {
    BaseEmail::SetUp();
    if (HasFatalFailure()) return;
    InstalaEnviadorEmail({kvtest::certificadosTeste().ca()});
  }
  // The sender and the service are set outside the fixture object, so both are reset to empty
  // here; otherwise a recorder installed by one test would stay in place for the next.
  void TearDown() override {
    DefineEnviadorEmail({});
    DefineServicoEmailHtml({});
  }
  // Writes the account into the general settings. An empty password is stored as an empty string
  // instead of being protected, which is what lets a test present an account with no password. The
  // four values go in through a single arg call, so a percent sign inside one of them is not taken
  // for a placeholder.
  void conta(const QString& servidor, const QString& porta, const QString& protocolo,
             const QString& senha = QStringLiteral("s3gr3d0")) {
    p.executa(QStringLiteral("update configgeral set conta='vendas@loja.com.br',senha=%1,servidor=%2,emailporta=%3,"
                             "emailprotocolossl=%4")
                  .arg(EntreAspas(senha.isEmpty() ? QString() : ProtegeSegredo(kvrede::rede(), senha)),
                       EntreAspas(servidor), EntreAspas(porta), EntreAspas(protocolo)));
  }
  // The sender replaced by one that records what it was given.
  void gravaEnvios() {
    // The list is held by both the lambda and the fixture, so it stays valid whichever of the two
    // is released first.
    auto envios = std::make_shared<QList<MensagemEmail>>();
    DefineEnviadorEmail([envios](const MensagemEmail& m) {
      *envios << m;
      // Success is reported so that the caller carries on as after a real delivery, including
      // writing the row in table email.
      return ResultadoEmail{true, QStringLiteral("Envio completado !")};
    });
    envios_ = envios;
  }
  std::shared_ptr<QList<MensagemEmail>> envios_;
  bool envia(const QStringList& figuras, const QString& destino = QStringLiteral("maria@exemplo.com.br"),
             const QString& contaDada = QString(), const QString& protocoloDado = QString()) {
    return EnviaEmailHtml(ApelidoLogado, figuras, QStringLiteral("Relatório"), destino,
                          QStringLiteral("contador@exemplo.com.br"), QStringLiteral("Relatório de vendas"), contaDada,
                          contaDada.isEmpty() ? QString() : QStringLiteral("x"), QStringLiteral("127.0.0.1"),
                          QStringLiteral("2525"), protocoloDado, QStringLiteral("R1"), QStringLiteral("R2"), anexos);
  }
  // Counts through the program's own connection, so rows written to another connection's temporary
  // table do not show up here.
  int linhasEmail() { return p.valor(QStringLiteral("select count(*) from email")).toInt(); }
};

TEST_F(EmailHtml, ContaIncompletaRecusadaSemNadaGravado) {
  struct Caso {
    const char* nome;
    const char* servidor;
    const char* protocolo;
    const char* senha;
    const char* contaDada;
    const char* protocoloDado;
  };
  // The first three cases each leave one setting blank. In the last one the settings are complete
  // but the caller's account comes without a protocol: it is still refused, so the settings do not
  // fill in what a given account lacks.
  const Caso casos[] = {
      {"sem servidor", "", "Não usar", "s3gr3d0", "", ""},
      {"sem senha", "127.0.0.1", "Não usar", "", "", ""},
      {"sem protocolo", "127.0.0.1", "", "s3gr3d0", "", ""},
      {"conta dada sem protocolo", "127.0.0.1", "Não usar", "s3gr3d0", "outra@loja.com.br", ""},
  };
  gravaEnvios();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    conta(QString::fromUtf8(c.servidor), QStringLiteral("2525"), QString::fromUtf8(c.protocolo),
          QString::fromUtf8(c.senha));
    // Cleared on each turn, so the comparison below sees just this case's message.
    p.roteiro.limpa();
    EXPECT_FALSE(envia({}, QStringLiteral("maria@exemplo.com.br"), QString::fromUtf8(c.contaDada),
                       QString::fromUtf8(c.protocoloDado)));
    EXPECT_EQ(p.roteiro.textos(), QStringList{"ana, preencha os dados de E-mail na configuração geral do sistema."});
  }
  // The recorder would have accepted anything, so an empty list shows that the refusal comes
  // before the sender is called.
  EXPECT_TRUE(envios_->isEmpty());
  EXPECT_EQ(linhasEmail(), 0);
}

// The message is sent in the session given: its row written on that session's
// shared database naming its user, the refusal naming him, whoever the program
// holds now.
TEST_F(EmailHtml, EnvioSegueASessao) {
  gravaEnvios();
  conta(QStringLiteral("127.0.0.1"), QStringLiteral("2525"), QStringLiteral("Não usar"));
  TZConnection outra;
  outra.Assign(KvDb->Rede);
  outra.Connect();
  // In MySQL a temporary table is visible only to the connection that created it and hides a
  // permanent table of the same name there. The row therefore lands here only if the send uses
  // this connection.
  outra.ExecuteDirect(
      QStringLiteral("create temporary table email (recno int auto_increment primary key,numero "
                     "varchar(20),datahora datetime,usuario varchar(40),assinatura varchar(100),"
                     "assunto varchar(100),destino varchar(100),copia varchar(100),corpo text)"));
  // Taken before contrario is built, so the session still names ana when the program's own state
  // no longer does.
  SessaoPrograma sessao = SessaoDoPrograma();
  sessao.Rede = &outra;
  kvtest::ProgramaAoContrario contrario;
  PedidoEmailHtml pedido;
  pedido.Titulo = pedido.Assunto = QStringLiteral("Relatório");
  pedido.Destino = QStringLiteral("maria@exemplo.com.br");
  ASSERT_TRUE(EnviaEmailHtmlOrganizador(sessao, pedido));
  TZQuery q(&outra);
  // One string covers both checks: a single row gives "ana", two would give "ana,ana", and none
  // gives null.
  q.SQL.SetText(QStringLiteral("select group_concat(usuario) from email"));
  q.Open();
  EXPECT_EQ(q.Fields(0)->AsString(), QStringLiteral("ana"));
  q.Close();
  EXPECT_EQ(linhasEmail(), 0);
  // An account with no protocol forces the refusal, whose text must also name the session's user.
  pedido.Conta = QStringLiteral("outra@loja.com.br");
  EXPECT_FALSE(EnviaEmailHtmlOrganizador(sessao, pedido));
  EXPECT_EQ(p.roteiro.textos(), QStringList{"ana, preencha os dados de E-mail na configuração geral do sistema."});
  outra.Disconnect();
}

TEST_F(EmailHtml, OQueOEnviadorRecebe) {
  gravaEnvios();
  conta(QStringLiteral("smtp.loja.com.br"), QString(), QStringLiteral("Explicit (STARTTLS)"));
  p.executa(QStringLiteral("update configgeral set emailexcecaoservidor='smtp.loja.com.br',emailexcecaosha256='AB:CD'"));
  // Shop templates in the program folder: used only without pictures, the
  // stock folder's first.
  p.amb.escreve(QStringLiteral("email.htm"), {QStringLiteral("<html>modelo da raiz</html>")});
  ASSERT_TRUE(envia(imagens));
  ASSERT_EQ(envios_->size(), 1);
  // Copied, not referenced: the later sends append to the same list, which may move its elements.
  const MensagemEmail m = envios_->at(0);
  EXPECT_EQ(m.Porta, QStringLiteral("25"));  // left empty in the settings
  EXPECT_EQ(m.Seguranca, 2);
  EXPECT_EQ(m.Servidor, QStringLiteral("smtp.loja.com.br"));
  EXPECT_EQ(m.Usuario, QStringLiteral("vendas@loja.com.br"));
  EXPECT_EQ(m.Remetente, QStringLiteral("vendas@loja.com.br"));
  EXPECT_EQ(m.Senha, QStringLiteral("s3gr3d0"));
  // The login and sender address are the shop's, while the display name and the reply address are
  // those of the logged user.
  EXPECT_EQ(m.NomeRemetente, QStringLiteral("ana@loja.com.br"));
  EXPECT_EQ(m.ResponderPara, QStringLiteral("ana@loja.com.br"));
  EXPECT_EQ(m.TempoLimite, 60);
  EXPECT_EQ(m.ExcecaoServidor, QStringLiteral("smtp.loja.com.br"));
  EXPECT_EQ(m.ExcecaoSha256, QStringLiteral("AB:CD"));
  EXPECT_EQ(m.Imagens, imagens);
  EXPECT_EQ(m.Anexos, anexos);
  EXPECT_EQ(m.Html, CorpoEmailHtml(QStringLiteral("Relatório"), 3));
  EXPECT_EQ(m.Texto, m.Html);
  const QString corpo = m.Html.join(u'\n');
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(corpo.contains(QStringLiteral("src=\"cid:IMAGE%1\"").arg(i)));
  EXPECT_TRUE(corpo.contains(QStringLiteral("Software desenvolvido por Kelvor Caixa - www.kelvor.com.br")));
  // The template already exists in the folder at this point, so its absence from the body shows
  // that pictures take precedence over it.
  EXPECT_FALSE(corpo.contains(QStringLiteral("modelo")));

  ASSERT_TRUE(envia({}));
  EXPECT_EQ(envios_->at(1).Html, QStringList{QStringLiteral("<html>modelo da raiz</html>")});
  QDir(p.amb.pasta()).mkpath(QStringLiteral("estoque"));
  p.amb.escreve(QStringLiteral("estoque/email.htm"), {QStringLiteral("<html>modelo do estoque</html>")});
  // Both templates are present now, and the one in estoque wins over the one in the root.
  ASSERT_TRUE(envia({}));
  EXPECT_EQ(envios_->at(2).Html, QStringList{QStringLiteral("<html>modelo do estoque</html>")});
  // An account given by the caller is used as given.
  ASSERT_TRUE(envia({}, QStringLiteral("maria@exemplo.com.br"), QStringLiteral("outra@loja.com.br"),
                    QStringLiteral("Implicit (TLS Connection)")));
  EXPECT_EQ(envios_->at(3).Usuario, QStringLiteral("outra@loja.com.br"));
  EXPECT_EQ(envios_->at(3).Porta, QStringLiteral("2525"));
  EXPECT_EQ(envios_->at(3).Seguranca, 1);
  // One row for each of the four accepted sends, with or without pictures.
  EXPECT_EQ(linhasEmail(), 4);
}

TEST_F(EmailHtml, CadaEnvioGravaSuaLinhaEAFalhaAvisa) {
  SorvedouroSmtp sink;
  conta(QStringLiteral("127.0.0.1"), QString::number(sink.porta()), QStringLiteral("Não usar"));
  ASSERT_TRUE(envia(imagens));
  ASSERT_TRUE(envia({}, QStringLiteral("jose@exemplo.com.br")));
  EXPECT_EQ(sink.mensagens().size(), 2);
  // The time changes from run to run, so only its presence is compared, as the final 1 of each
  // line.
  const QStringList linhas = p.linhas(
      QStringLiteral("select numero,usuario,assinatura,assunto,destino,copia,datahora is not null from email order "
                     "by recno"));
  EXPECT_EQ(linhas, (QStringList{"|ana|ana@loja.com.br|Relatório de vendas|maria@exemplo.com.br|contador@exemplo.com.br|1",
                                 "|ana|ana@loja.com.br|Relatório de vendas|jose@exemplo.com.br|contador@exemplo.com.br|1"}));
  EXPECT_TRUE(p.valor(QStringLiteral("select corpo from email order by recno limit 1")).contains(u"cid:IMAGE3"));

  // Refused by the server: the alert, no row.
  kvtest::OpcoesSmtp recusa;
  recusa.RecusaAuth = 2;
  SorvedouroSmtp recusador(recusa);
  conta(QStringLiteral("127.0.0.1"), QString::number(recusador.porta()), QStringLiteral("Não usar"));
  EXPECT_FALSE(envia({}));
  // Exactly one alert also proves that the two deliveries above raised none.
  ASSERT_EQ(p.roteiro.alertas().size(), 1);
  // Only the start is compared. 535 is the SMTP reply code for failed authentication.
  EXPECT_TRUE(p.roteiro.alertas()[0].startsWith(QStringLiteral("envio de email falhou !!!\nRequest=11 Erro=535")))
      << p.roteiro.alertas()[0].toStdString();
  EXPECT_EQ(linhasEmail(), 2);
}

TEST_F(EmailHtml, ServidorInexistenteDuasVezesUmChamado) {
  // The .invalid domain is reserved and never resolves, so the failure does not depend on the
  // network where the test runs.
  conta(QStringLiteral("servidor-que-nao-existe.invalid"), QStringLiteral("25"), QStringLiteral("Não usar"));
  EXPECT_FALSE(envia({}));
  EXPECT_FALSE(envia({}));
  EXPECT_FALSE(envia({}, QStringLiteral("jose@exemplo.com.br")));
  // Three failures over two addresses: the second one for maria opens no new ticket, yet each
  // failure still raises its own alert, hence two tickets and three alerts.
  EXPECT_EQ(p.linhas(QStringLiteral("select cliente,resumoproblema from atendcli order by recno")),
            (QStringList{"maria@exemplo.com.br|EMAIL REJEITADO", "jose@exemplo.com.br|EMAIL REJEITADO"}));
  EXPECT_EQ(p.roteiro.alertas().size(), 3);
  EXPECT_EQ(linhasEmail(), 0);
}

}  // namespace
