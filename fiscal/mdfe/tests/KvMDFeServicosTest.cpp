// The MDF-e component's services against the local test authority: every
// message is checked there against the schemas and its signatures.
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

#include "fiscal/KvDFeException.h"
#include "fiscal/dfe/tests/autoridade/AutoridadeTeste.h"
#include "fiscal/mdfe/KvMDFe.h"
#include "fiscal/mdfe/KvMDFeServicos.h"
#include "fiscal/mdfe/tests/MDFeTesteComum.h"
#include "platform/KvIniMemoria.h"
#include "tests/support/KvTestPaths.h"

using namespace mdfe;
using namespace kvtest::mdfe;

namespace {

class MDFeServicos : public ::testing::Test {
protected:
  void SetUp() override {
    if (pastaSchemasMDFe().isEmpty()) GTEST_SKIP() << "schemas do MDF-e ausentes";
    aut = std::make_unique<kvtest::AutoridadeTeste>(
        kvtest::arquivoCompartilhado(QStringLiteral("schemas/nfe/PL_009_V4")));
    aut->defineEsquemasMDFe(pastaSchemasMDFe());
    aut->inicia();
    preparaComponente(c);
    c.SSL.ArquivoCA = aut->arquivoCA();
    c.Config.TabelaServicos = aut->tabelaServicosMDFe();
  }
  // Sends a manifest of that number; true when authorised.
  bool envia(int numero) {
    Manifesto m = manifestoCompleto();
    m.nMDF = m.cMDF = numero;
    c.Manifestos = {m};
    c.GerarEAssinar();
    return c.Enviar(1);
  }
  void todasAsMensagensValidas() {
    for (const auto& r : aut->requisicoes()) {
      SCOPED_TRACE(r.servico.toStdString());
      EXPECT_TRUE(r.esquemaValido) << r.errosEsquema.join(u'\n').toStdString();
      EXPECT_TRUE(r.assinaturasValidas) << r.errosAssinatura.join(u'\n').toStdString();
      EXPECT_EQ(r.cnpjCertificadoCliente, QStringLiteral("11222333000181"));
    }
  }
  EventoMDFe evento(TipoEventoMDFe tipo, const Manifesto& m) {
    EventoMDFe e;
    e.tpEvento = tipo;
    e.chMDFe = m.chave;
    e.CNPJ = m.emit.CNPJ;
    e.nProt = m.protocolo.nProt;
    e.xJust = QStringLiteral("Viagem desfeita pelo cliente");
    e.dtEnc = QDate::currentDate();
    e.cUF = 35;
    e.cMun = 3550308;
    return e;
  }
  std::unique_ptr<kvtest::AutoridadeTeste> aut;
  TKvMDFe c;
};

// The events of a key and issuer with the letters of an alphanumeric CNPJ keep
// them in the key, the CNPJ and the Id, as the official event schema takes them.
TEST_F(MDFeServicos, EventoDeChaveComCnpjAlfanumericoPassaNoSchema) {
  const QString cnpj = QStringLiteral("12ABC34501DE35");
  const QString chave = QStringLiteral("352612") + cnpj + QStringLiteral("580010000000451000000453");
  ASSERT_EQ(chave.size(), 44);
  for (TipoEventoMDFe tipo : {TipoEventoMDFe::Cancelamento, TipoEventoMDFe::Encerramento}) {
    Manifesto m;
    m.chave = chave.toLower();
    m.emit.CNPJ = QStringLiteral("12.ABC.345/01DE-35");
    m.protocolo.nProt = QStringLiteral("935260000000045");
    c.Eventos = {evento(tipo, m)};
    aut->limpaRequisicoes();
    c.EnviarEvento(1);
    const EventoMDFe& e = c.Eventos.front();
    EXPECT_TRUE(e.Id().contains(chave)) << e.Id().toStdString();
    EXPECT_TRUE(e.xmlEvento.contains(QStringLiteral("<CNPJ>") + cnpj + QStringLiteral("</CNPJ>")));
    ASSERT_EQ(aut->requisicoes().size(), 1u);
    EXPECT_TRUE(aut->requisicoes().front().esquemaValido)
        << aut->requisicoes().front().errosEsquema.join(u'\n').toStdString();
  }
}

TEST_F(MDFeServicos, StatusTrazOsValoresDaResposta) {
  EXPECT_TRUE(c.StatusServico());
  EXPECT_EQ(c.Resposta.cStat, 107);
  EXPECT_EQ(c.Resposta.tpAmb, 2);
  EXPECT_EQ(c.Resposta.cUF, 43);
  EXPECT_FALSE(c.Resposta.verAplic.isEmpty());
  EXPECT_TRUE(c.Resposta.dhRecbto.isValid());
  EXPECT_EQ(c.Resposta.tMed, 1);
  EXPECT_TRUE(c.Resposta.Xml.startsWith(QStringLiteral("<retConsStatServMDFe")));
  aut->defineStatusServico(108, QStringLiteral("Serviço Paralisado Momentaneamente"));
  EXPECT_FALSE(c.StatusServico());
  EXPECT_EQ(c.Resposta.xMotivo, QStringLiteral("Serviço Paralisado Momentaneamente"));
  todasAsMensagensValidas();
}

TEST_F(MDFeServicos, EnvioAutorizadoGuardaProtocoloEProcessado) {
  aut->defineConsultasEmProcessamento(2);  // two "in processing" answers first
  ASSERT_TRUE(envia(10)) << c.Resposta.cStat << " " << c.Resposta.xMotivo.toStdString();
  const Manifesto& m = c.Manifestos.front();
  EXPECT_EQ(m.protocolo.cStat, 100);
  EXPECT_EQ(m.protocolo.nProt.size(), 15);
  EXPECT_EQ(c.Resposta.nProt, m.protocolo.nProt);
  EXPECT_EQ(aut->situacaoMDFe(m.chave), 100);
  QString saida;
  EXPECT_TRUE(xmllintAceita(m.xmlProcessado.toUtf8(),
                            QDir(pastaSchemasMDFe()).filePath(QStringLiteral("procMDFe_v3.00.xsd")), &saida))
      << saida.toStdString();
  EXPECT_TRUE(xmlsec1Aceita(m.xmlProcessado.toUtf8(), QStringLiteral("infMDFe")));
  // The processed manifest reads back with its protocol.
  Manifesto lido;
  ASSERT_TRUE(LerXmlMDFe(m.xmlProcessado, lido));
  EXPECT_EQ(lido.protocolo.nProt, m.protocolo.nProt);
  EXPECT_EQ(lido.xmlProcessado, m.xmlProcessado);
  // The same manifest again is a duplicate.
  EXPECT_FALSE(c.Enviar(2));
  EXPECT_EQ(c.Resposta.cStat, 204);
  todasAsMensagensValidas();
}

TEST_F(MDFeServicos, RecusaEResultadoAindaEmProcessamento) {
  aut->programaAutorizacaoMDFe(611, QStringLiteral("Rejeição: Existe MDF-e não encerrado"));
  EXPECT_FALSE(envia(11));
  EXPECT_EQ(c.Resposta.cStat, 611);
  EXPECT_TRUE(c.Manifestos.front().xmlProcessado.isEmpty());
  aut->defineConsultasEmProcessamento(10);
  EXPECT_THROW(envia(12), EKvDFeException);
  aut->defineConsultasEmProcessamento(0);
  aut->para();
  EXPECT_ANY_THROW(envia(13));
}

// A batch received to be processed later whose receipt is missing, blank or no
// number is not queried (the query would ask for no receipt and the authority
// refuse it by its schema): the user is told to look the manifest up first.
TEST_F(MDFeServicos, LoteRecebidoSemReciboNumericoNaoEConsultado) {
  const auto recebido = [](const char* nRec) {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
               "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><mdfeRecepcaoLoteResult "
               "xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRecepcao\"><retEnviMDFe versao=\"3.00\" "
               "xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><tpAmb>2</tpAmb><cUF>43</cUF><verAplic>t</verAplic>"
               "<cStat>103</cStat><xMotivo>Arquivo recebido com sucesso</xMotivo><infRec>%1"
               "<dhRecbto>2026-01-10T10:00:00-03:00</dhRecbto><tMed>1</tMed></infRec></retEnviMDFe>"
               "</mdfeRecepcaoLoteResult></soap:Body></soap:Envelope>")
        .arg(QLatin1String(nRec))
        .toUtf8();
  };
  const struct {
    const char *nRec, *erro;
  } casos[] = {
      {"", "o lote recebido não traz o número do recibo <nRec>"},
      {"<nRec> </nRec>", "o lote recebido não traz o número do recibo <nRec>"},
      {"<nRec>43100000000O777</nRec>", "o recibo '43100000000O777' não é um número (<nRec>)"},
  };
  int numero = 70;
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nRec);
    aut->defineRespostaBrutaDoServico(QStringLiteral("MDFeRecepcao"), recebido(k.nRec));
    aut->limpaRequisicoes();
    const QString e = kvtest::MensagemDoErro([&] { envia(numero++); });
    EXPECT_TRUE(e.contains(QString::fromUtf8(k.erro)) &&
                e.contains(QStringLiteral("consulte a situação do manifesto antes de enviá-lo de novo !!!")))
        << e.toStdString();
    for (const auto& r : aut->requisicoes()) EXPECT_NE(r.servico.toStdString(), "MDFeRetRecepcao");
    EXPECT_TRUE(c.Manifestos.front().xmlProcessado.isEmpty());
  }
  aut->defineRespostaBruta(QByteArray());
}

// An authorisation whose protocol is missing, blank or no number is refused
// naming the tag, on the batch's result as on a consult: taken, the manifest
// was stored authorised with that protocol and its cancellation or closing
// later went out naming none. The send leaves no processed manifest.
TEST_F(MDFeServicos, AutorizacaoSemProtocoloNumericoERecusada) {
  const auto resposta = [](const char* raiz, const char* nProt, const char* cStat, const char* situacao) {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
               "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><%1 versao=\"3.00\" "
               "xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><tpAmb>2</tpAmb><verAplic>t</verAplic>"
               "<cStat>%3</cStat><xMotivo>x</xMotivo><cUF>43</cUF><protMDFe versao=\"3.00\"><infProt>"
               "<tpAmb>2</tpAmb><verAplic>t</verAplic><dhRecbto>2026-01-10T10:00:00-03:00</dhRecbto>%2"
               "<digVal>x</digVal><cStat>%4</cStat><xMotivo>Autorizado o uso do MDF-e</xMotivo></infProt>"
               "</protMDFe></%1></soap:Body></soap:Envelope>")
        .arg(QLatin1String(raiz), QLatin1String(nProt),
             QLatin1String(qstrcmp(raiz, "retConsReciMDFe") == 0 ? "104" : situacao), QLatin1String(cStat))
        .toUtf8();
  };
  // The status as the authority may write it: "0100" is the number 100. A
  // consult finding the manifest cancelled (101) or closed (132) still carries
  // its authorisation, which gives a manifest whose answer was lost its
  // authorised XML.
  const struct {
    const char *cStat, *nProt, *erro, *situacao;
  } casos[] = {
      {"100", "", "a autorização não traz o número do protocolo <nProt>", "100"},
      {"100", "<nProt> </nProt>", "a autorização não traz o número do protocolo <nProt>", "100"},
      {"100", "<nProt>94310000000001O</nProt>", "o protocolo '94310000000001O' não é um número (<nProt>)", "100"},
      {"0100", "", "a autorização não traz o número do protocolo <nProt>", "0100"},
      {"100", "", "a autorização não traz o número do protocolo <nProt>", "132"},
      {"100", "<nProt>94310000000001O</nProt>", "o protocolo '94310000000001O' não é um número (<nProt>)", "101"},
  };
  int numero = 80;
  for (const auto& k : casos) {
    SCOPED_TRACE(std::string(k.cStat) + " " + k.nProt + " " + k.situacao);
    aut->defineRespostaBrutaDoServico(QStringLiteral("MDFeRetRecepcao"),
                                      resposta("retConsReciMDFe", k.nProt, k.cStat, k.situacao));
    const QString e = kvtest::MensagemDoErro([&] { envia(numero++); });
    EXPECT_TRUE(e.contains(QString::fromUtf8(k.erro)) &&
                e.contains(QStringLiteral("consulte a situação do manifesto antes de enviá-lo de novo !!!")))
        << e.toStdString();
    EXPECT_TRUE(c.Manifestos.front().xmlProcessado.isEmpty());
    EXPECT_TRUE(c.Manifestos.front().protocolo.nProt.isEmpty());
    aut->defineRespostaBrutaDoServico(QStringLiteral("MDFeConsulta"),
                                      resposta("retConsSitMDFe", k.nProt, k.cStat, k.situacao));
    const QString consulta = kvtest::MensagemDoErro([&] { c.Consultar(c.Manifestos.front().chave); });
    EXPECT_TRUE(consulta.contains(QString::fromUtf8(k.erro)) &&
                consulta.contains(QStringLiteral("nada foi gravado !!!")))
        << consulta.toStdString();
  }
  aut->defineRespostaBruta(QByteArray());
}

// The batch's authorisation is taken only for the very manifest signed and
// sent: the same manifest signed again after a change and answered with the
// first signing's protocol was stored as authorised with it, an authorised XML
// whose protocol proves other content. It is refused and the manifest keeps no
// protocol.
TEST_F(MDFeServicos, AutorizacaoDeOutraAssinaturaERecusadaNoEnvio) {
  ASSERT_TRUE(envia(92));
  const Manifesto primeira = c.Manifestos.front();
  const QByteArray resultado = c.Resposta.XmlCompleto.toUtf8();
  ASSERT_TRUE(resultado.contains("<digVal>"));
  Manifesto outra = manifestoCompleto();
  outra.nMDF = outra.cMDF = 92;
  outra.dhEmi = primeira.dhEmi.addSecs(-60);
  c.Manifestos = {outra};
  c.GerarEAssinar();
  ASSERT_EQ(c.Manifestos.front().chave, primeira.chave);
  aut->defineRespostaBrutaDoServico(QStringLiteral("MDFeRetRecepcao"), resultado);
  const QString e = kvtest::MensagemDoErro([&] { c.Enviar(1); });
  EXPECT_TRUE(e.contains(QStringLiteral("não confere com o do XML assinado deste manifesto")) &&
              e.contains(QStringLiteral("nada foi gravado")))
      << e.toStdString();
  EXPECT_TRUE(c.Manifestos.front().protocolo.nProt.isEmpty());
  EXPECT_TRUE(c.Manifestos.front().xmlProcessado.isEmpty());
  aut->defineRespostaBruta(QByteArray());
}

// A cancellation or closing answered registered whose protocol number is
// missing, blank or no number is refused naming the tag: taken, the event was
// kept and printed ("PROTOCOLO DO EVENTO") with no protocol. The event keeps
// no status, no protocol and no processed XML.
TEST_F(MDFeServicos, EventoRegistradoSemProtocoloNumericoERecusado) {
  ASSERT_TRUE(envia(90));
  const Manifesto a = c.Manifestos.front();
  c.Eventos = {evento(TipoEventoMDFe::Cancelamento, a)};
  ASSERT_TRUE(c.EnviarEvento()) << c.Resposta.xMotivo.toStdString();
  const QByteArray cancelado = c.Resposta.XmlCompleto.toUtf8();
  ASSERT_TRUE(envia(91));
  const Manifesto b = c.Manifestos.front();
  c.Eventos = {evento(TipoEventoMDFe::Encerramento, b)};
  ASSERT_TRUE(c.EnviarEvento()) << c.Resposta.xMotivo.toStdString();
  const QByteArray encerrado = c.Resposta.XmlCompleto.toUtf8();

  for (const auto& caso : ProtocolosDoEventoRuins) {
    for (const bool encerramento : {false, true}) {
      SCOPED_TRACE(std::string(caso.nProt) + (encerramento ? " encerramento" : " cancelamento"));
      aut->defineRespostaBrutaDoServico(QStringLiteral("MDFeRecepcaoEvento"),
                                        ComProtocolo(encerramento ? encerrado : cancelado, caso.nProt));
      const Manifesto& m = encerramento ? b : a;
      c.Manifestos = {m};
      c.Eventos = {evento(encerramento ? TipoEventoMDFe::Encerramento : TipoEventoMDFe::Cancelamento, m)};
      const QString e = kvtest::MensagemDoErro([&] { c.EnviarEvento(); });
      EXPECT_TRUE(e.contains(QString::fromUtf8(caso.erro)) &&
                  e.contains(QStringLiteral("nada foi registrado por ela; consulte a situação do manifesto antes de "
                                            "enviar o evento de novo !!!")))
          << e.toStdString();
      const EventoMDFe& ev = c.Eventos.front();
      EXPECT_EQ(ev.cStat, 0);
      EXPECT_TRUE(ev.nProtEvento.isEmpty());
      EXPECT_TRUE(ev.xmlProcessado.isEmpty());
    }
  }
  aut->defineRespostaBruta(QByteArray());
}

TEST_F(MDFeServicos, ConsultaCancelamentoEncerramentoEDuplicidade) {
  ASSERT_TRUE(envia(20));
  const Manifesto a = c.Manifestos.front();
  ASSERT_TRUE(envia(21));
  const Manifesto b = c.Manifestos.front();

  EXPECT_TRUE(c.Consultar(a.chave));
  EXPECT_EQ(c.Resposta.cStat, 100);
  EXPECT_EQ(c.Resposta.nProt, a.protocolo.nProt);

  // Cancellation of a: the protocol comes from the loaded manifest when empty.
  c.Manifestos = {a};
  EventoMDFe canc = evento(TipoEventoMDFe::Cancelamento, a);
  canc.nProt.clear();
  c.Eventos = {canc};
  ASSERT_TRUE(c.EnviarEvento()) << c.Resposta.xMotivo.toStdString();
  EXPECT_EQ(c.Eventos.front().cStat, 135);
  EXPECT_FALSE(c.Eventos.front().nProtEvento.isEmpty());
  EXPECT_TRUE(c.Eventos.front().xmlProcessado.startsWith(QStringLiteral("<procEventoMDFe")));
  QString saida;
  EXPECT_TRUE(xmllintAceita(c.Eventos.front().xmlProcessado.toUtf8(),
                            QDir(pastaSchemasMDFe()).filePath(QStringLiteral("procEventoMDFe_v3.00.xsd")), &saida))
      << saida.toStdString();
  EXPECT_TRUE(c.Consultar(a.chave));
  EXPECT_EQ(c.Resposta.cStat, 101);
  // The same event again: a duplicate.
  c.Eventos = {canc};
  EXPECT_FALSE(c.EnviarEvento());
  EXPECT_EQ(c.Resposta.cStat, 631);
  EXPECT_TRUE(c.Resposta.xMotivo.toUpper().contains(QStringLiteral("DUPLICIDADE DE EVENTO")));

  // Closing of b.
  c.Eventos = {evento(TipoEventoMDFe::Encerramento, b)};
  ASSERT_TRUE(c.EnviarEvento()) << c.Resposta.xMotivo.toStdString();
  EXPECT_TRUE(c.Consultar(b.chave));
  EXPECT_EQ(c.Resposta.cStat, 132);

  // One event a send.
  c.Eventos.clear();
  EXPECT_THROW(c.EnviarEvento(), EKvDFeException);
  c.Eventos = {canc, canc};
  EXPECT_THROW(c.EnviarEvento(), EKvDFeException);
  EXPECT_FALSE(c.Consultar(QString(44, u'1')));
  EXPECT_EQ(c.Resposta.cStat, 217);
  todasAsMensagensValidas();
}

// Each answer is taken only for the manifest and event it was asked of: the
// authority's own answers of manifest a, replayed for b's send, consult and
// closing (and for a's closing with another kind or sequence), are refused and
// give b no protocol, no authorised XML and no event.
TEST_F(MDFeServicos, RespostaDeOutraChaveOuOutroEventoERecusada) {
  ASSERT_TRUE(envia(40));
  const Manifesto a = c.Manifestos.front();
  const QByteArray resultadoA = c.Resposta.XmlCompleto.toUtf8();
  ASSERT_TRUE(c.Consultar(a.chave));
  const QByteArray consultaA = c.Resposta.XmlCompleto.toUtf8();
  c.Eventos = {evento(TipoEventoMDFe::Encerramento, a)};
  ASSERT_TRUE(c.EnviarEvento(1));
  const QByteArray encerramentoA = c.Resposta.XmlCompleto.toUtf8();
  ASSERT_TRUE(encerramentoA.contains("<tpEvento>110112</tpEvento>")) << encerramentoA.toStdString();
  ASSERT_TRUE(encerramentoA.contains("<nSeqEvento>1</nSeqEvento>")) << encerramentoA.toStdString();

  // Refused with the reason, naming what the answer gave.
  auto recusa = [](const std::function<void()>& chamada, const QString& trecho) {
    const QString m = kvtest::MensagemDoErro(chamada);
    EXPECT_TRUE(m.contains(trecho) && m.contains(QStringLiteral("nada foi gravado"))) << m.toStdString();
  };

  aut->defineRespostaBrutaDoServico(QStringLiteral("MDFeRetRecepcao"), resultadoA);
  recusa([&] { envia(41); }, a.chave);
  const Manifesto b = c.Manifestos.front();
  ASSERT_NE(b.chave, a.chave);
  EXPECT_TRUE(b.xmlProcessado.isEmpty());
  EXPECT_NE(b.protocolo.nProt, a.protocolo.nProt);

  aut->defineRespostaBrutaDoServico(QStringLiteral("MDFeConsulta"), consultaA);
  recusa([&] { c.Consultar(b.chave); }, a.chave);

  Manifesto bAutorizado = b;
  bAutorizado.protocolo.nProt = QStringLiteral("935260000000041");
  struct Caso {
    const char* nome;
    Manifesto m;
    QByteArray resposta;
    QString trecho;
  } casos[] = {
      {"encerramento de outra chave", bAutorizado, encerramentoA, a.chave},
      {"cancelamento em vez do encerramento", a,
       QByteArray(encerramentoA).replace("<tpEvento>110112</tpEvento>", "<tpEvento>110111</tpEvento>"),
       QStringLiteral("tpEvento 110111")},
      {"outra sequência", a,
       QByteArray(encerramentoA).replace("<nSeqEvento>1</nSeqEvento>", "<nSeqEvento>2</nSeqEvento>"),
       QStringLiteral("nSeqEvento 2")},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    aut->defineRespostaBrutaDoServico(QStringLiteral("MDFeRecepcaoEvento"), k.resposta);
    c.Eventos = {evento(TipoEventoMDFe::Encerramento, k.m)};
    recusa([&] { c.EnviarEvento(1); }, k.trecho);
    EXPECT_TRUE(c.Eventos.front().xmlProcessado.isEmpty());
    EXPECT_EQ(c.Eventos.front().cStat, 0);
  }
  aut->defineRespostaBruta(QByteArray());
}

// A status, environment or wait that is no number in digits is refused, naming the
// tag: "+100" and "10,0" were read as the authorised 100 (the manifest consulted taken
// as known), "1O0" as 0.
TEST_F(MDFeServicos, StatusDaRespostaQueNaoEhNumeroERecusado) {
  ASSERT_TRUE(envia(62));
  const Manifesto a = c.Manifestos.front();
  ASSERT_TRUE(c.Consultar(a.chave));
  const QStringList falhas = kvtest::RecusasDeNumeroQueNaoEDigitos(*aut, QStringLiteral("MDFeConsulta"),
                                                                    c.Resposta.XmlCompleto.toUtf8(),
                                                                    [&] { c.Consultar(a.chave); });
  EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
}

TEST_F(MDFeServicos, NaoEncerradosListaOsAbertosDoCnpj) {
  c.ConsultarNaoEncerrados(QStringLiteral("11.222.333/0001-81"));
  EXPECT_EQ(c.Resposta.cStat, 112);
  EXPECT_TRUE(c.NaoEncerrados.empty());
  ASSERT_TRUE(envia(30));
  const Manifesto a = c.Manifestos.front();
  ASSERT_TRUE(envia(31));
  c.ConsultarNaoEncerrados(QStringLiteral("11222333000181"));
  EXPECT_EQ(c.Resposta.cStat, 111);
  ASSERT_EQ(c.NaoEncerrados.size(), 2u);
  EXPECT_EQ(c.NaoEncerrados.front().nProt.size(), 15);
  c.Eventos = {evento(TipoEventoMDFe::Encerramento, a)};
  ASSERT_TRUE(c.EnviarEvento());
  c.ConsultarNaoEncerrados(QStringLiteral("11222333000181"));
  EXPECT_EQ(c.NaoEncerrados.size(), 1u);
  todasAsMensagensValidas();
}

// The program's own address table is reachable in the program (a resource of a
// static library): every service of both environments has its address.
// An event's Id and the QR code's address keep the key as it is, whatever it
// holds: every marker is filled in one pass.
TEST(MDFeIdentificadores, ChaveEntraComoEsta) {
  for (const QString chave : {QStringLiteral("35261212345678000190580010000000451000000453"),
                              QStringLiteral("3526%31234%2678000190580010000000451000000%1")}) {
    EventoMDFe e;
    e.tpEvento = TipoEventoMDFe::Encerramento;
    e.chMDFe = chave;
    e.nSeqEvento = 1;
    const QString id = QStringLiteral("ID110112") + chave + QStringLiteral("01");
    EXPECT_EQ(e.Id().toStdString(), id.toStdString());
    const QString url =
        QStringLiteral("https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=") + chave + QStringLiteral("&tpAmb=1");
    EXPECT_EQ(UrlQRCodeMDFe(chave, 1).toStdString(), url.toStdString());
  }
}

TEST(MDFeEnderecos, TabelaDoProgramaTemCadaServicoNosDoisAmbientes) {
  const QString tabela = TabelaServicosPadraoMDFe();
  ASSERT_FALSE(tabela.isEmpty());
  TKvIniMemoria ini(tabela.split(u'\n'));
  for (const char* secao : {"MDFe_P", "MDFe_H"})
    for (const char* servico : {"MDFeStatusServico", "MDFeRecepcao", "MDFeRetRecepcao", "MDFeConsulta",
                                "MDFeRecepcaoEvento", "MDFeConsNaoEnc"})
      EXPECT_TRUE(ini.ReadString(QLatin1String(secao), QLatin1String(servico) + QStringLiteral("_3.00"), QString())
                      .trimmed()
                      .startsWith(QStringLiteral("https://")))
          << secao << ' ' << servico;
}

}  // namespace
