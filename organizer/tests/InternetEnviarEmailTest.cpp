// The e-mail sender against an SMTP sink on loopback: the message as Python's
// e-mail parser reads it, the commands of each session for every mode and
// failure, the certificate checks with and without the shop's exception, the
// time limit and the cancel flag, and the rejection ticket of an unreachable host.
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <thread>
#include <QJsonArray>

#include "db/KvConnect.h"
#include "organizer/InternetEnviarEmail.h"
#include "organizer/tests/EmailTeste.h"
#include "platform/KvBancoConexao.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tests/support/KvContadorParadoTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvMensagemNoLancamentoTeste.h"

namespace {

using namespace kvtest::email;
using kvtest::OpcoesSmtp;
using kvtest::SorvedouroSmtp;

class EnviadorSmtp : public BaseEmail {
protected:
  // Sends the test message to the sink (two To addresses and one Cc).
  void envia(TInternetEnviarEmail& s, const SorvedouroSmtp& sink, int seguranca, bool conta,
             const QString& host = QStringLiteral("127.0.0.1"), int limite = 60, const QStringList& html = {},
             const QStringList& figuras = {}, const QStringList& arquivos = {}) {
    if (s.ArquivoCA.isEmpty()) s.ArquivoCA = kvtest::certificadosTeste().ca();
    s.Enviar(arquivos, figuras, {QStringLiteral("Olá, segue o orçamento → anexo.")},
             html.isEmpty() ? QStringList{QStringLiteral("<p>Olá</p>")} : html, QStringLiteral("REF1"),
             QStringLiteral("REF2"), host, QString::number(sink.porta()), QStringLiteral("Loja Ação"),
             QStringLiteral("vendas@loja.com.br"), QStringLiteral("ana@loja.com.br"),
             QStringLiteral("maria@exemplo.com.br; jose@exemplo.com.br"), QStringLiteral("contador@exemplo.com.br"),
             QStringLiteral("Orçamento nº 12 – €"), conta ? QStringLiteral("vendas@loja.com.br") : QString(),
             conta ? QStringLiteral("s3gr3d0") : QString(), seguranca, limite);
  }
};

TEST_F(EnviadorSmtp, CadaModoChegaComSuasSessoes) {
  struct Caso {
    const char* nome;
    int seguranca;
    bool conta;
    OpcoesSmtp sink;
    const char* sessao;
  };
  const Caso casos[] = {
      {"sem TLS, sem conta", 0, false, {}, "EHLO MAIL RCPT RCPT RCPT DATA QUIT"},
      {"sem TLS, com conta", 0, true, {}, "EHLO AUTH:PLAIN MAIL RCPT RCPT RCPT DATA QUIT"},
      {"TLS implícito, com conta", 1, true, smtpConfiavel(true, false), "EHLO AUTH:PLAIN MAIL RCPT RCPT RCPT DATA QUIT"},
      {"TLS implícito, sem conta", 1, false, smtpConfiavel(true, false), "EHLO MAIL RCPT RCPT RCPT DATA QUIT"},
      {"STARTTLS, com conta", 2, true, smtpConfiavel(false, true),
       "EHLO STARTTLS EHLO AUTH:PLAIN MAIL RCPT RCPT RCPT DATA QUIT"},
      {"STARTTLS, sem conta", 2, false, smtpConfiavel(false, true), "EHLO STARTTLS EHLO MAIL RCPT RCPT RCPT DATA QUIT"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    SorvedouroSmtp sink(c.sink);
    ASSERT_TRUE(sink.ativo());
    TInternetEnviarEmail s(SessaoDoPrograma());
    envia(s, sink, c.seguranca, c.conta);
    EXPECT_FALSE(s.EnvioFalhou()) << s.StatusMsg().toStdString();
    EXPECT_TRUE(s.EnvioCompleto());
    EXPECT_EQ(s.StatusMsg(), QStringLiteral("Envio completado !"));
    EXPECT_GT(s.BytesEnviados(), 0);
    const auto m = sink.mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0].Remetente, QStringLiteral("<vendas@loja.com.br>"));
    EXPECT_EQ(m[0].Destinatarios,
              QStringLiteral("<maria@exemplo.com.br>,<jose@exemplo.com.br>,<contador@exemplo.com.br>"));
    EXPECT_EQ(m[0].Usuario, c.conta ? QStringLiteral("vendas@loja.com.br") : QString());
    EXPECT_EQ(m[0].Tls, c.seguranca != 0);
    EXPECT_EQ(sink.sessoes(), QStringList{QLatin1String(c.sessao)});
  }
  EXPECT_TRUE(p.amb.linhas(QStringLiteral("select recno from atendcli")).isEmpty());
}

TEST_F(EnviadorSmtp, MensagemComFigurasEAnexosComoOParserLe) {
  SorvedouroSmtp sink(smtpConfiavel(false, true));
  TInternetEnviarEmail s(SessaoDoPrograma());
  const QStringList html{QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                                        "charset=utf-8\"></head><body><p>Orçamento → ok</p>"),
                         QStringLiteral("<img src=\"cid:IMAGE1\">"),
                         QStringLiteral("<img src=\"cid:IMAGE2\"><img src=\"cid:IMAGE3\"></body></html>")};
  envia(s, sink, 2, true, QStringLiteral("127.0.0.1"), 60, html, imagens, anexos);
  ASSERT_FALSE(s.EnvioFalhou()) << s.StatusMsg().toStdString();
  const auto m = sink.mensagens();
  ASSERT_EQ(m.size(), 1);
  const QJsonObject r = analisaMime(m[0].Conteudo);
  EXPECT_EQ(r.value(QStringLiteral("From")).toString(), QStringLiteral("Loja Ação <vendas@loja.com.br>"));
  EXPECT_EQ(r.value(QStringLiteral("To")).toString(), QStringLiteral("maria@exemplo.com.br, jose@exemplo.com.br"));
  EXPECT_EQ(r.value(QStringLiteral("Cc")).toString(), QStringLiteral("contador@exemplo.com.br"));
  EXPECT_EQ(r.value(QStringLiteral("Reply-To")).toString(), QStringLiteral("ana@loja.com.br"));
  EXPECT_EQ(r.value(QStringLiteral("Subject")).toString(), QStringLiteral("Orçamento nº 12 – €"));
  const QJsonObject corpo = r.value(QStringLiteral("corpo")).toObject();
  EXPECT_EQ(arvoreMime(corpo), QStringLiteral("multipart/mixed(multipart/related(multipart/alternative(text/plain,"
                                              "text/html),image/png,image/png,image/png),application/pdf,text/plain)"));
  const QJsonObject texto = parteMime(corpo, {0, 0, 0}), pagina = parteMime(corpo, {0, 0, 1});
  EXPECT_EQ(texto.value(QStringLiteral("charset")).toString(), QStringLiteral("windows-1252"));
  EXPECT_EQ(pagina.value(QStringLiteral("charset")).toString(), QStringLiteral("windows-1252"));
  // Outside Windows-1252: "?" in the plain text, its reference in the HTML.
  EXPECT_EQ(texto.value(QStringLiteral("texto")).toString(), QStringLiteral("Olá, segue o orçamento ? anexo."));
  EXPECT_TRUE(pagina.value(QStringLiteral("texto")).toString().contains(QStringLiteral("Orçamento &#8594; ok")));
  // The page's own head says the charset it travels in.
  EXPECT_TRUE(pagina.value(QStringLiteral("texto")).toString().contains(QStringLiteral("charset=windows-1252\">")));
  for (int i = 1; i <= 3; ++i) {
    const QJsonObject f = parteMime(corpo, {0, i});
    EXPECT_EQ(f.value(QStringLiteral("id")).toString(), QStringLiteral("<IMAGE%1>").arg(i));
    EXPECT_EQ(f.value(QStringLiteral("disposicao")).toString(), QStringLiteral("inline"));
    EXPECT_EQ(f.value(QStringLiteral("arquivo")).toString(), QStringLiteral("p00%1pdfrel.png").arg(i));
    EXPECT_EQ(f.value(QStringLiteral("tamanho")).toInt(), QFileInfo(imagens[i - 1]).size());
    EXPECT_TRUE(pagina.value(QStringLiteral("texto")).toString().contains(QStringLiteral("cid:IMAGE%1").arg(i)));
  }
  EXPECT_EQ(parteMime(corpo, {1}).value(QStringLiteral("arquivo")).toString(), QStringLiteral("relatório.pdf"));
  EXPECT_EQ(parteMime(corpo, {1}).value(QStringLiteral("disposicao")).toString(), QStringLiteral("attachment"));
  EXPECT_EQ(parteMime(corpo, {2}).value(QStringLiteral("arquivo")).toString(), QStringLiteral("notas.txt"));
  EXPECT_EQ(parteMime(corpo, {2}).value(QStringLiteral("texto")).toString(), QStringLiteral("linha 1\nlinha 2\n"));

  // Without HTML the message is plain text; the composer's open list of
  // attachments goes with it.
  DefineAnexosCompositor([this] { return QStringList{anexos[1]}; });
  TInternetEnviarEmail t(SessaoDoPrograma());
  envia(t, sink, 2, true, QStringLiteral("127.0.0.1"), 60, {QStringLiteral(" ")});
  DefineAnexosCompositor({});
  ASSERT_FALSE(t.EnvioFalhou()) << t.StatusMsg().toStdString();
  const QJsonObject simples = analisaMime(sink.mensagens().value(1).Conteudo).value(QStringLiteral("corpo")).toObject();
  EXPECT_EQ(arvoreMime(simples), QStringLiteral("multipart/mixed(text/plain,text/plain)"));
  EXPECT_EQ(parteMime(simples, {1}).value(QStringLiteral("arquivo")).toString(), QStringLiteral("notas.txt"));
}

TEST_F(EnviadorSmtp, PedidosRecusadosERecursosDoServidor) {
  struct Caso {
    const char* nome;
    int seguranca;
    OpcoesSmtp sink;
    bool enviado;
    QStringList sessoes;
    const char* status;  // start of StatusMsg
  };
  OpcoesSmtp recusaUma, recusaDuas, semStarttls, semEhlo;
  recusaUma.RecusaAuth = 1;
  recusaDuas.RecusaAuth = 2;
  semEhlo.SemEhlo = true;
  const Caso casos[] = {
      {"535 e depois LOGIN", 0, recusaUma, true,
       {"EHLO AUTH:PLAIN", "EHLO AUTH:LOGIN MAIL RCPT RCPT RCPT DATA QUIT"}, "Envio completado !"},
      {"535 duas vezes", 0, recusaDuas, false, {"EHLO AUTH:PLAIN", "EHLO AUTH:LOGIN"},
       "Request=11 Erro=535 5.7.8 autenticacao recusada"},
      {"STARTTLS que o servidor não oferece", 2, semStarttls, false, {"EHLO"},
       "Request=12 Erro=o servidor não oferece STARTTLS"},
      {"EHLO recusado: HELO, que não autentica", 0, semEhlo, true, {"EHLO HELO MAIL RCPT RCPT RCPT DATA QUIT"},
       "Envio completado !"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    SorvedouroSmtp sink(c.sink);
    TInternetEnviarEmail s(SessaoDoPrograma());
    envia(s, sink, c.seguranca, true);
    EXPECT_EQ(!s.EnvioFalhou(), c.enviado);
    EXPECT_TRUE(s.StatusMsg().startsWith(QString::fromUtf8(c.status))) << s.StatusMsg().toStdString();
    EXPECT_FALSE(s.StatusMsg().contains(QStringLiteral("s3gr3d0")));
    EXPECT_EQ(sink.mensagens().size(), c.enviado ? 1 : 0);
    EXPECT_EQ(sink.sessoes(), c.sessoes);
  }
  // Refused requests open no ticket and write no "Email erro".
  EXPECT_TRUE(p.amb.linhas(QStringLiteral("select recno from atendcli")).isEmpty());
  EXPECT_FALSE(p.amb.log().join(u'\n').contains(QStringLiteral("|Email Erro|")));
}

TEST_F(EnviadorSmtp, ServidorMudoTempoLimiteECancelamento) {
  OpcoesSmtp mudo;
  mudo.Mudo = true;
  SorvedouroSmtp sink(mudo);
  {
    TInternetEnviarEmail s(SessaoDoPrograma());
    QElapsedTimer t;
    t.start();
    envia(s, sink, 0, true, QStringLiteral("127.0.0.1"), 1);
    EXPECT_TRUE(s.EnvioFalhou());
    EXPECT_TRUE(s.EnvioCompleto());
    EXPECT_EQ(s.StatusMsg(), QStringLiteral("Request=0 Erro=tempo limite de 1 segundos esgotado"));
    EXPECT_GE(t.elapsed(), 2000);  // 2 whole seconds pass a limit of 1
  }
  {
    // Cancelled from a handler while it waits; a second send on the same
    // instance meanwhile is refused.
    TInternetEnviarEmail s(SessaoDoPrograma());
    int esperas = 0;
    s.AoEsperar = [&] {
      if (++esperas == 3) {
        envia(s, sink, 0, true);
        s.SetCancelarEnvio(true);
      }
    };
    envia(s, sink, 0, true);
    EXPECT_TRUE(s.EnvioFalhou());
    EXPECT_EQ(s.StatusMsg(), QStringLiteral("Request=0 Erro=envio cancelado"));
    EXPECT_GE(esperas, 3);
  }
  EXPECT_TRUE(sink.mensagens().isEmpty());
}

// Out of time while a file of the message is still being read (a slow disk):
// the failure is told only once the exchange has stopped, and nothing of the
// message reaches the server afterwards.
TEST_F(EnviadorSmtp, TempoEsgotadoNaLeituraDeUmAnexoNadaEnviaDepois) {
  SorvedouroSmtp sink;
  QTemporaryDir pasta;
  const QString anexo = pasta.filePath(QStringLiteral("nota.txt"));
  {
    QFile f(anexo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("conteudo do anexo");
  }
  std::atomic<bool> primeira{true}, leuDepois{false};
  kv::teste::defineLeituraArquivoEmail([&] {
    if (!primeira.exchange(false)) return;
    std::this_thread::sleep_for(std::chrono::seconds(6));
    leuDepois = true;
  });
  auto desfaz = qScopeGuard([] { kv::teste::defineLeituraArquivoEmail({}); });
  TInternetEnviarEmail s(SessaoDoPrograma());
  envia(s, sink, 0, false, QStringLiteral("127.0.0.1"), 1, {}, {}, {anexo});
  EXPECT_TRUE(s.EnvioFalhou());
  EXPECT_TRUE(s.StatusMsg().endsWith(QStringLiteral("Erro=tempo limite de 1 segundos esgotado"))) << s.StatusMsg().toStdString();
  EXPECT_TRUE(leuDepois);  // told once the read that waited was over, never while it still ran
  EXPECT_EQ(sink.sessoes().size(), 1);
  EXPECT_TRUE(sink.mensagens().isEmpty());
}

TEST_F(EnviadorSmtp, CertificadoEstranhoRecusadoEAceitoPelaExcecao) {
  const CertificadoEstranho& c = certificadoEstranho();
  ASSERT_FALSE(c.sha256.isEmpty());
  for (bool implicito : {true, false}) {
    SCOPED_TRACE(implicito ? "implícito" : "STARTTLS");
    SorvedouroSmtp sink({c.crt, c.chave, !implicito, implicito});
    TInternetEnviarEmail recusa(SessaoDoPrograma());
    envia(recusa, sink, implicito ? 1 : 2, true);
    EXPECT_TRUE(recusa.EnvioFalhou());
    EXPECT_TRUE(recusa.StatusMsg().startsWith(QLatin1String("ESslException: certificado do servidor 127.0.0.1 "
                                                            "recusado")))
        << recusa.StatusMsg().toStdString();
    EXPECT_TRUE(recusa.StatusMsg().endsWith(QStringLiteral("SHA-256 ") + c.sha256)) << recusa.StatusMsg().toStdString();
    // The exception of another host, or of another certificate, changes nothing.
    TInternetEnviarEmail outroHost(SessaoDoPrograma()), outroCertificado(SessaoDoPrograma()),
        aceita(SessaoDoPrograma());
    outroHost.ExcecaoServidor = QStringLiteral("correio.loja.local");
    outroHost.ExcecaoSha256 = c.sha256;
    envia(outroHost, sink, implicito ? 1 : 2, true);
    EXPECT_TRUE(outroHost.EnvioFalhou());
    outroCertificado.ExcecaoServidor = QStringLiteral("127.0.0.1");
    outroCertificado.ExcecaoSha256 =
        QString(c.sha256).replace(0, 2, c.sha256.startsWith(u'0') ? QStringLiteral("11") : QStringLiteral("00"));
    envia(outroCertificado, sink, implicito ? 1 : 2, true);
    EXPECT_TRUE(outroCertificado.EnvioFalhou());
    aceita.ExcecaoServidor = QStringLiteral("127.0.0.1");
    aceita.ExcecaoSha256 = c.sha256.toLower().remove(u':');
    envia(aceita, sink, implicito ? 1 : 2, true);
    EXPECT_FALSE(aceita.EnvioFalhou()) << aceita.StatusMsg().toStdString();
    ASSERT_EQ(sink.mensagens().size(), 1);
    EXPECT_TRUE(sink.mensagens()[0].Tls);
  }
  // Refused certificates are logged and give the To text one ticket.
  EXPECT_TRUE(p.amb.log().join(u'\n').contains(QStringLiteral("|Email Erro|")));
  EXPECT_EQ(p.amb.linhas(QStringLiteral("select cliente from atendcli")),
            QStringList{QStringLiteral("maria@exemplo.com.br; jose@exemplo.com.br")});
}

TEST_F(EnviadorSmtp, NomeDoServidorDeveConferirComOCertificado) {
  // The test CA's certificate names 127.0.0.1 and localhost: reached as
  // "localhost" it is accepted, while the exception stays bound to its host.
  SorvedouroSmtp sink(smtpConfiavel(true, false));
  TInternetEnviarEmail s(SessaoDoPrograma());
  envia(s, sink, 1, true, QStringLiteral("localhost"));
  EXPECT_FALSE(s.EnvioFalhou()) << s.StatusMsg().toStdString();
  TInternetEnviarEmail semCa(SessaoDoPrograma());
  semCa.ArquivoCA = kvtest::certificadosTeste().arquivo(QStringLiteral("outraca.crt"));
  envia(semCa, sink, 1, true);
  EXPECT_TRUE(semCa.StatusMsg().startsWith(QLatin1String("ESslException"))) << semCa.StatusMsg().toStdString();
}

TEST_F(EnviadorSmtp, ServidorInexistenteUmChamadoPorDestino) {
  SorvedouroSmtp sink;
  for (int i = 0; i < 2; ++i) {
    TInternetEnviarEmail s(SessaoDoPrograma());
    envia(s, sink, 0, true, QStringLiteral("servidor-que-nao-existe.invalid"));
    EXPECT_TRUE(s.EnvioFalhou());
    EXPECT_TRUE(s.StatusMsg().startsWith(QStringLiteral("ESocketException: não foi possível localizar o servidor")))
        << s.StatusMsg().toStdString();
    // What to do, in Portuguese; the library's English text only in the log.
    EXPECT_TRUE(s.StatusMsg().contains(QStringLiteral("Verifique a conexão com a internet"))) << s.StatusMsg().toStdString();
    EXPECT_FALSE(s.StatusMsg().contains(QLatin1String("resolve"))) << s.StatusMsg().toStdString();
  }
  EXPECT_TRUE(p.amb.log().join(u'\n').contains(QStringLiteral("Could not resolve host")));
  // A file that cannot be read fails before anything is sent.
  TInternetEnviarEmail s(SessaoDoPrograma());
  envia(s, sink, 0, true, QStringLiteral("127.0.0.1"), 60, {}, {}, {pasta_.filePath(QStringLiteral("falta.pdf"))});
  EXPECT_TRUE(s.StatusMsg().startsWith(QLatin1String("EFOpenError:"))) << s.StatusMsg().toStdString();
  EXPECT_TRUE(sink.sessoes().isEmpty());
  // The ticket numbered as the organizer's activities are (the counter stood at 0).
  EXPECT_EQ(p.amb.linhas(QStringLiteral("select resumoproblema,problema,prioridade,sistema,contato,left(numero,12) "
                                        "from atendcli")),
            QStringList{QStringLiteral("EMAIL REJEITADO|Email Rejeitado [REF2] [REF1] maria@exemplo.com.br; "
                                       "jose@exemplo.com.br|NORMAL|KELVOR|O MESMO|AT-00000001/")});
  EXPECT_TRUE(p.roteiro.mensagens().empty()) << p.roteiro.textos().join(u'\n').toStdString();
  int erros = 0;
  for (const QString& l : p.amb.log()) erros += l.contains(QStringLiteral("|Email Erro|"));
  EXPECT_EQ(erros, 3);
}

// The rejection ticket whose number cannot be drawn (the activities' counter
// refuses to move): no window waits on the sender while the posting holds the
// recipient's lookup, no ticket is opened numberless, the send still reports
// its own failure and the log names why the ticket was not opened.
TEST_F(EnviadorSmtp, ChamadoSemNumeroNaoAbreJanelaNemGrava) {
  SorvedouroSmtp sink;
  const kvtest::ContadorParado parado{p, "Calimo", "contador de atividades fora do ar"};
  kvtest::MensagemNoLancamento janelas;
  TInternetEnviarEmail s(SessaoDoPrograma());
  envia(s, sink, 0, true, QStringLiteral("127.0.0.1"), 60, {}, {}, {pasta_.filePath(QStringLiteral("falta.pdf"))});
  EXPECT_TRUE(s.StatusMsg().startsWith(QLatin1String("EFOpenError:"))) << s.StatusMsg().toStdString();
  EXPECT_FALSE(janelas.algumAberto());
  EXPECT_TRUE(p.roteiro.mensagens().empty()) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(p.amb.linhas(QStringLiteral("select (select count(*) from atendcli)+(select count(*) from andamat)")),
            QStringList{QStringLiteral("0")});
  bool motivo = false;
  for (const QString& l : p.amb.log())
    motivo = motivo || (l.contains(QStringLiteral("não foi possível numerar o atendimento")) &&
                        l.contains(QStringLiteral("contador de atividades fora do ar")));
  EXPECT_TRUE(motivo) << p.amb.log().join(u'\n').toStdString();
}

// A To text longer than the ticket's customer column still opens its ticket: the
// customer holds as much of it as the column takes, the problem text the whole
// list, and the next failure to the same list finds that ticket.
TEST_F(EnviadorSmtp, ChamadoDeListaLongaDeDestinos) {
  const QString para = QStringLiteral("maria.aparecida@exemplo.com.br; jose.carlos@exemplo.com.br; "
                                      "financeiro@exemplo.com.br");
  ASSERT_GT(para.size(), 60);
  for (int i = 0; i < 2; ++i) {
    TInternetEnviarEmail s(SessaoDoPrograma());
    s.Enviar({pasta_.filePath(QStringLiteral("falta.pdf"))}, {}, {QStringLiteral("Olá")}, {QStringLiteral("<p>Olá</p>")},
             QStringLiteral("REF1"), QStringLiteral("REF2"), QStringLiteral("127.0.0.1"), QStringLiteral("25"),
             QStringLiteral("Loja"), QStringLiteral("vendas@loja.com.br"), QStringLiteral("ana@loja.com.br"), para,
             QString(), QStringLiteral("Orçamento"), QString(), QString(), 0, 60);
    EXPECT_TRUE(s.StatusMsg().startsWith(QLatin1String("EFOpenError:"))) << s.StatusMsg().toStdString();
  }
  EXPECT_EQ(p.amb.linhas(QStringLiteral("select concat(cliente,'|',problema) from atendcli")),
            QStringList{QStringLiteral("maria.aparecida@exemplo.com.br; jose.carlos@exemplo.com.br;|Email Rejeitado "
                                       "[REF2] [REF1] ") +
                        para});
}

// Two workstations failing to one recipient at once: the second waits for the
// ticket the first is storing and opens none of its own.
TEST_F(EnviadorSmtp, ChamadoDeDuasEstacoesParaUmDestinoFicaUmSo) {
  SorvedouroSmtp sink;
  kvtest::DuasEstacoes e(p.amb);
  SessaoPrograma sessao = SessaoDoPrograma();
  sessao.Rede = e.A.Rede.get();
  TInternetEnviarEmail s(sessao);
  const bool esperou = e.B.seguraAteOutraEsperar(
      {QStringLiteral("insert into atendcli (numero,resumoproblema,cliente) values ('AT-9','EMAIL REJEITADO',"
                      "'maria@exemplo.com.br; jose@exemplo.com.br')")},
      QStringLiteral("from atendcli where cliente"), [&] {
        envia(s, sink, 0, true, QStringLiteral("127.0.0.1"), 60, {}, {},
              {pasta_.filePath(QStringLiteral("falta.pdf"))});
      });
  EXPECT_TRUE(s.StatusMsg().startsWith(QLatin1String("EFOpenError:"))) << s.StatusMsg().toStdString();
  EXPECT_TRUE(esperou);
  EXPECT_EQ(e.A.linhas(QStringLiteral("select numero from atendcli")), QStringList{QStringLiteral("AT-9")});
}

// The rejection ticket is looked for on the shared database of the session
// given, whatever the program holds now: a ticket only that connection sees
// keeps another from being opened.
TEST_F(EnviadorSmtp, ChamadoSegueASessao) {
  SorvedouroSmtp sink;
  TZConnection outra;
  outra.Assign(KvDb->Rede);
  outra.Connect();
  outra.ExecuteDirect(QStringLiteral("create temporary table atendcli (recno int, cliente varchar(200))"));
  outra.ExecuteDirect(QStringLiteral("insert into atendcli values (1,'maria@exemplo.com.br; jose@exemplo.com.br')"));
  SessaoPrograma sessao = SessaoDoPrograma();
  sessao.Rede = &outra;
  kvtest::ProgramaAoContrario contrario;
  TInternetEnviarEmail s(sessao);
  envia(s, sink, 0, true, QStringLiteral("127.0.0.1"), 60, {}, {}, {pasta_.filePath(QStringLiteral("falta.pdf"))});
  EXPECT_TRUE(s.StatusMsg().startsWith(QLatin1String("EFOpenError:"))) << s.StatusMsg().toStdString();
  outra.Disconnect();
  EXPECT_TRUE(p.amb.linhas(QStringLiteral("select recno from atendcli")).isEmpty());
}

}  // namespace
