// The CT-e component's services against the local test authority: every
// message is checked there against the schemas and its signatures.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>
#include <vector>

#include "fiscal/KvDFeException.h"
#include "fiscal/cte/KvCTe.h"
#include "fiscal/cte/KvCTeServicos.h"
#include "fiscal/cte/tests/CTeTesteComum.h"
#include "fiscal/dfe/tests/autoridade/AutoridadeTeste.h"
#include "fiscal/mdfe/tests/MDFeTesteComum.h"
#include "tests/support/KvTestPaths.h"

using namespace cte;
using namespace kvtest::cte;

namespace {

class CTeServicos : public ::testing::Test {
protected:
  void SetUp() override {
    aut = std::make_unique<kvtest::AutoridadeTeste>(
        kvtest::arquivoCompartilhado(QStringLiteral("schemas/nfe/PL_009_V4")));
    aut->defineEsquemasCTe(pastaSchemasCTe());
    aut->inicia();
    preparaAssinador(c.SSL);
    c.SSL.ArquivoCA = aut->arquivoCA();
    c.Config.PastaSchemas = pastaSchemasCTe();
    c.Config.UF = QStringLiteral("RS");
    c.Config.Salvar = false;
    c.Config.TabelaServicos = aut->tabelaServicosCTe();
  }
  // Sends a CT-e of that number; true when authorised.
  bool envia(int numero) {
    Conhecimento k = conhecimentoCompleto();
    k.nCT = k.cCT = numero;
    k.tpEmis = c.Config.FormaEmissao;
    if (k.tpEmis != 1) {
      k.dhCont = k.dhEmi.addSecs(-3600);
      k.xJust = QStringLiteral("Autorizador normal fora do ar");
    }
    c.Conhecimentos = {k};
    c.GerarEAssinar();
    return c.Enviar();
  }
  // Builds and signs, in the EPEC form of emission, a CT-e of that number.
  void assinaEmEpec(int numero) {
    c.Config.FormaEmissao = 4;
    Conhecimento k = conhecimentoCompleto();
    k.nCT = k.cCT = numero;
    k.tpEmis = 4;
    k.dhCont = k.dhEmi.addSecs(-600);
    k.xJust = QStringLiteral("Autorizador normal fora do ar");
    c.Conhecimentos = {k};
    c.GerarEAssinar();
  }
  void todasAsMensagensValidas() {
    for (const auto& r : aut->requisicoes()) {
      SCOPED_TRACE(r.servico.toStdString());
      EXPECT_TRUE(r.esquemaValido) << r.errosEsquema.join(u'\n').toStdString();
      EXPECT_TRUE(r.assinaturasValidas) << r.errosAssinatura.join(u'\n').toStdString();
      EXPECT_EQ(r.cnpjCertificadoCliente, QStringLiteral("11222333000181"));
    }
  }
  EventoCTe cancelamento(const Conhecimento& k, const QString& just = QStringLiteral("Frete desfeito pelo cliente")) {
    EventoCTe e;
    e.chCTe = k.chave;
    e.CNPJ = k.emit.CNPJ;
    e.nProt = k.protocolo.nProt;
    e.xJust = just;
    return e;
  }
  // A CT-e of that number authorised and consulted: the authority's whole
  // answers to both, and the CT-e as signed, without its protocol.
  struct Autorizado {
    Conhecimento k;
    QByteArray envio, consulta;
  };
  Autorizado autorizadoEConsultado(int numero) {
    Autorizado a;
    EXPECT_TRUE(envia(numero));
    a.k = c.Conhecimentos.front();
    a.envio = c.Resposta.XmlCompleto.toUtf8();
    EXPECT_TRUE(c.Consultar(a.k.chave));
    a.consulta = c.Resposta.XmlCompleto.toUtf8();
    a.k.protocolo = Protocolo();
    a.k.xmlProcessado.clear();
    return a;
  }
  std::unique_ptr<kvtest::AutoridadeTeste> aut;
  TKvCTe c;
};

TEST_F(CTeServicos, StatusEnvioConsultaECancelamentoDeUmConhecimento) {
  ASSERT_TRUE(c.StatusServico());
  EXPECT_EQ(c.Resposta.cStat, 107);

  ASSERT_TRUE(envia(45)) << c.Resposta.cStat << " " << c.Resposta.xMotivo.toStdString();
  const Conhecimento k = c.Conhecimentos.front();
  EXPECT_EQ(k.protocolo.cStat, 100);
  EXPECT_EQ(k.protocolo.nProt.size(), 15);
  EXPECT_TRUE(k.xmlProcessado.startsWith(QStringLiteral("<cteProc ")));
  QString erros;
  EXPECT_TRUE(c.SSL.Validar(k.xmlProcessado.toUtf8(), pastaSchemasCTe() + QStringLiteral("/procCTe_v4.00.xsd"), erros))
      << erros.toStdString();
  EXPECT_EQ(aut->situacaoCTe(k.chave), 100);
  // One CT-e a message, zipped: the authority read it back whole.
  const auto reqs = aut->requisicoes();
  ASSERT_EQ(reqs.size(), 2u);
  EXPECT_TRUE(reqs[1].mensagem.startsWith("<CTe "));

  ASSERT_TRUE(c.Consultar(k.chave));
  EXPECT_EQ(c.Resposta.cStat, 100);

  c.Eventos = {cancelamento(k)};
  ASSERT_TRUE(c.EnviarEvento()) << c.Resposta.xMotivo.toStdString();
  EXPECT_EQ(c.Eventos.front().Id(), QStringLiteral("ID110111") + k.chave + QStringLiteral("001"));
  EXPECT_EQ(c.Eventos.front().cStat, 135);
  EXPECT_TRUE(c.Eventos.front().xmlProcessado.startsWith(QStringLiteral("<procEventoCTe ")));
  EXPECT_TRUE(c.SSL.Validar(c.Eventos.front().xmlProcessado.toUtf8(),
                            pastaSchemasCTe() + QStringLiteral("/procEventoCTe_v4.00.xsd"), erros))
      << erros.toStdString();
  EXPECT_EQ(aut->situacaoCTe(k.chave), 101);
  // The same event again is a duplicate; the query now says cancelled.
  c.Eventos = {cancelamento(k)};
  EXPECT_FALSE(c.EnviarEvento());
  EXPECT_EQ(c.Resposta.cStat, 631);
  ASSERT_TRUE(c.Consultar(k.chave));
  EXPECT_EQ(c.Resposta.cStat, 101);
  todasAsMensagensValidas();
}

// The key and the issuer may carry the letters of an alphanumeric CNPJ: the
// event keeps them in its key, CNPJ and Id, and the official schema takes it.
TEST_F(CTeServicos, EventoDeChaveComCnpjAlfanumericoPassaNoSchema) {
  const QString cnpj = QStringLiteral("12ABC34501DE35");
  const QString chave = QStringLiteral("432612") + cnpj + QStringLiteral("570010000000451000000453");
  ASSERT_EQ(chave.size(), 44);
  EventoCTe e;
  e.chCTe = chave.toLower();
  e.CNPJ = QStringLiteral("12.ABC.345/01DE-35");
  e.nProt = QStringLiteral("143260000000045");
  e.xJust = QStringLiteral("Frete desfeito pelo cliente");
  c.Eventos = {e};
  c.EnviarEvento();
  const EventoCTe& enviado = c.Eventos.front();
  EXPECT_EQ(enviado.Id(), QStringLiteral("ID110111") + chave + QStringLiteral("001"));
  EXPECT_TRUE(enviado.xmlEvento.contains(QStringLiteral("<CNPJ>") + cnpj + QStringLiteral("</CNPJ>")));
  EXPECT_TRUE(enviado.xmlEvento.contains(QStringLiteral("<chCTe>") + chave + QStringLiteral("</chCTe>")));
  ASSERT_EQ(aut->requisicoes().size(), 1u);
  EXPECT_TRUE(aut->requisicoes().front().esquemaValido)
      << aut->requisicoes().front().errosEsquema.join(u'\n').toStdString();
}

TEST_F(CTeServicos, RecusasDaAutoridadeVoltamComoFalsoSemProtocolo) {
  aut->programaAutorizacaoCTe(539, QStringLiteral("Rejeição: Duplicidade de CT-e, com diferença na Chave de Acesso"));
  EXPECT_FALSE(envia(46));
  EXPECT_EQ(c.Resposta.cStat, 539);
  EXPECT_TRUE(c.Conhecimentos.front().xmlProcessado.isEmpty());
  // The same CT-e sent again once authorised is a duplicate.
  ASSERT_TRUE(envia(47));
  EXPECT_FALSE(c.Enviar());
  EXPECT_EQ(c.Resposta.cStat, 204);
  // An unknown key.
  EXPECT_FALSE(c.Consultar(QStringLiteral("43261211222333000181570010000009991000009990")));
  EXPECT_EQ(c.Resposta.cStat, 217);
  todasAsMensagensValidas();
}

TEST_F(CTeServicos, ConsultaDeUmEnvioSemRespostaTomaOProtocolo) {
  ASSERT_TRUE(envia(48));
  Conhecimento k = c.Conhecimentos.front();
  // The answer was lost: the CT-e signed but without its protocol.
  k.protocolo = Protocolo();
  k.xmlProcessado.clear();
  c.Conhecimentos = {k};
  ASSERT_TRUE(c.Consultar(k.chave));
  EXPECT_EQ(c.Conhecimentos.front().protocolo.cStat, 100);
  EXPECT_FALSE(c.Conhecimentos.front().protocolo.nProt.isEmpty());
  EXPECT_TRUE(c.Conhecimentos.front().xmlProcessado.startsWith(QStringLiteral("<cteProc ")));
  // A scripted 132-like answer of an unknown situation is not taken as known.
  aut->programaConsultaCTe(132, QStringLiteral("Situação não prevista"));
  EXPECT_FALSE(c.Consultar(k.chave));
}

// Each answer is taken only for the CT-e and event it was asked of: the
// authority's own answers of CT-e a, replayed for b's send, consult and
// cancellation (and for a's cancellation with another kind or sequence), are
// refused and give b no protocol, no authorised XML and no event.
TEST_F(CTeServicos, RespostaDeOutraChaveOuOutroEventoERecusada) {
  ASSERT_TRUE(envia(60));
  const Conhecimento a = c.Conhecimentos.front();
  const QByteArray envioA = c.Resposta.XmlCompleto.toUtf8();
  ASSERT_TRUE(c.Consultar(a.chave));
  const QByteArray consultaA = c.Resposta.XmlCompleto.toUtf8();
  c.Eventos = {cancelamento(a)};
  ASSERT_TRUE(c.EnviarEvento());
  const QByteArray cancelamentoA = c.Resposta.XmlCompleto.toUtf8();
  ASSERT_TRUE(cancelamentoA.contains("<tpEvento>110111</tpEvento>")) << cancelamentoA.toStdString();
  ASSERT_TRUE(cancelamentoA.contains("<nSeqEvento>1</nSeqEvento>")) << cancelamentoA.toStdString();

  // Refused with the reason, naming what the answer gave.
  auto recusa = [](const std::function<void()>& chamada, const QString& trecho) {
    const QString m = kvtest::MensagemDoErro(chamada);
    EXPECT_TRUE(m.contains(trecho) && m.contains(QStringLiteral("nada foi gravado"))) << m.toStdString();
  };

  aut->defineRespostaBrutaDoServico(QStringLiteral("CTeRecepcaoSincV4"), envioA);
  recusa([&] { envia(61); }, a.chave);
  const Conhecimento b = c.Conhecimentos.front();
  ASSERT_NE(b.chave, a.chave);
  EXPECT_TRUE(b.xmlProcessado.isEmpty());

  aut->defineRespostaBrutaDoServico(QStringLiteral("CTeConsultaV4"), consultaA);
  recusa([&] { c.Consultar(b.chave); }, a.chave);
  // The key another document has inside an event's detail (a complementary
  // CT-e's) is not the answer's: a's consult with it still stands.
  QByteArray comEvento = consultaA;
  comEvento.replace("</retConsSitCTe>",
                    QByteArray("<procEventoCTe versao=\"4.00\"><eventoCTe versao=\"4.00\"><infEvento><chCTe>" +
                        a.chave.toUtf8() + "</chCTe><detEvento><evCTeComplementar><chCTe>" + b.chave.toUtf8() +
                        "</chCTe></evCTeComplementar></detEvento></infEvento></eventoCTe></procEventoCTe>"
                        "</retConsSitCTe>"));
  ASSERT_NE(comEvento, consultaA);
  aut->defineRespostaBrutaDoServico(QStringLiteral("CTeConsultaV4"), comEvento);
  EXPECT_TRUE(kvtest::MensagemDoErro([&] { EXPECT_TRUE(c.Consultar(a.chave)); }).isEmpty());
  EXPECT_EQ(c.Resposta.cStat, 100);

  Conhecimento bAutorizado = b;
  bAutorizado.protocolo.nProt = QStringLiteral("943260000000061");
  struct Caso {
    const char* nome;
    Conhecimento k;
    QByteArray resposta;
    QString trecho;
  } casos[] = {
      {"cancelamento de outra chave", bAutorizado, cancelamentoA, a.chave},
      {"outro tipo de evento", a,
       QByteArray(cancelamentoA).replace("<tpEvento>110111</tpEvento>", "<tpEvento>110113</tpEvento>"),
       QStringLiteral("tpEvento 110113")},
      {"outra sequência", a,
       QByteArray(cancelamentoA).replace("<nSeqEvento>1</nSeqEvento>", "<nSeqEvento>2</nSeqEvento>"),
       QStringLiteral("nSeqEvento 2")},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    aut->defineRespostaBrutaDoServico(QStringLiteral("CTeRecepcaoEventoV4"), k.resposta);
    c.Eventos = {cancelamento(k.k)};
    recusa([&] { c.EnviarEvento(); }, k.trecho);
    EXPECT_TRUE(c.Eventos.front().xmlProcessado.isEmpty());
    EXPECT_EQ(c.Eventos.front().cStat, 0);
  }
  aut->defineRespostaBruta(QByteArray());
}

// A status, environment or wait that is no number in digits is refused, naming the
// tag: "+100" and "10,0" were read as the authorised 100 (the CT-e consulted taken as
// known), "1O0" as 0.
TEST_F(CTeServicos, StatusDaRespostaQueNaoEhNumeroERecusado) {
  ASSERT_TRUE(envia(62));
  const Conhecimento a = c.Conhecimentos.front();
  ASSERT_TRUE(c.Consultar(a.chave));
  const QStringList falhas = kvtest::RecusasDeNumeroQueNaoEDigitos(*aut, QStringLiteral("CTeConsultaV4"),
                                                                    c.Resposta.XmlCompleto.toUtf8(),
                                                                    [&] { c.Consultar(a.chave); });
  EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
}

// A protocol that is refused (its own status or environment no number, the answer's
// head sound) gives the CT-e nothing of it: no protocol number to print on the DACTE
// or to cancel with, no authorised XML; the same answer whole then gives it all.
TEST_F(CTeServicos, ProtocoloRecusadoNaoFicaPelaMetade) {
  const auto [k, envio, consulta] = autorizadoEConsultado(63);
  ASSERT_FALSE(HasFailure());
  // Only the infProt's value is spoilt: the head of the answer reads.
  const auto soNoProtocolo = [](QByteArray xml, const QByteArray& de, const QByteArray& para) {
    const qsizetype p = xml.indexOf("<infProt");
    const qsizetype q = p < 0 ? -1 : xml.indexOf(de, p);
    return q < 0 ? QByteArray() : xml.replace(q, de.size(), para);
  };
  struct Caso {
    const char* servico;
    QByteArray resposta;
    std::function<void()> chama;
    const char* tag;
  };
  const std::vector<Caso> casos = {
      {"CTeRecepcaoSincV4", soNoProtocolo(envio, "<cStat>100</cStat>", "<cStat>10,0</cStat>"), [&] { c.Enviar(); },
       "<cStat> [10,0]"},
      {"CTeRecepcaoSincV4", soNoProtocolo(envio, "<tpAmb>2</tpAmb>", "<tpAmb>+2</tpAmb>"), [&] { c.Enviar(); },
       "<tpAmb> [+2]"},
      {"CTeConsultaV4", soNoProtocolo(consulta, "<tpAmb>2</tpAmb>", "<tpAmb>2,0</tpAmb>"),
       [&] { c.Consultar(k.chave); }, "<tpAmb> [2,0]"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(caso.servico) + " " + caso.tag);
    ASSERT_FALSE(caso.resposta.isEmpty());
    c.Conhecimentos = {k};
    aut->defineRespostaBrutaDoServico(QString::fromLatin1(caso.servico), caso.resposta);
    const QString m = kvtest::MensagemDoErro(caso.chama);
    EXPECT_TRUE(m.contains(QLatin1StringView(caso.tag)) && m.contains(QStringLiteral("nada foi gravado")))
        << m.toStdString();
    const Conhecimento& depois = c.Conhecimentos.front();
    EXPECT_TRUE(depois.protocolo.nProt.isEmpty()) << depois.protocolo.nProt.toStdString();
    EXPECT_TRUE(depois.protocolo.digVal.isEmpty());
    EXPECT_EQ(depois.protocolo.cStat, 0);
    EXPECT_TRUE(depois.xmlProcessado.isEmpty());
  }
  aut->defineRespostaBruta(QByteArray());
  c.Conhecimentos = {k};
  ASSERT_TRUE(c.Consultar(k.chave));
  EXPECT_EQ(c.Conhecimentos.front().protocolo.cStat, 100);
  EXPECT_FALSE(c.Conhecimentos.front().protocolo.nProt.isEmpty());
}

// An authorisation whose protocol number is missing, blank or no number is
// refused naming the tag, on the send as on a consult: taken, the CT-e was
// stored authorised and its cancellation later went out naming no protocol.
// It keeps no protocol and no authorised XML.
TEST_F(CTeServicos, AutorizacaoSemProtocoloNumericoERecusada) {
  const auto [k, envio, consulta] = autorizadoEConsultado(64);
  ASSERT_FALSE(HasFailure());
  const QRegularExpression nProt(QStringLiteral("<nProt>[^<]*</nProt>"));
  // The status as the authority may write it: "0100" is the number 100.
  const struct {
    const char *cStat, *nProt, *erro;
  } casos[] = {
      {"100", "", "a autorização não traz o número do protocolo <nProt>"},
      {"100", "<nProt> </nProt>", "a autorização não traz o número do protocolo <nProt>"},
      {"100", "<nProt>94326000000006A</nProt>", "o protocolo '94326000000006A' não é um número (<nProt>)"},
      {"0100", "", "a autorização não traz o número do protocolo <nProt>"},
  };
  // A consult finding the CT-e cancelled (101) still carries its authorisation,
  // which gives a CT-e whose answer was lost its authorised XML.
  enum class Via { Envio, Consulta, ConsultaCancelado };
  for (const auto& caso : casos) {
    for (const Via via : {Via::Envio, Via::Consulta, Via::ConsultaCancelado}) {
      const bool naConsulta = via != Via::Envio;
      SCOPED_TRACE(std::string(caso.cStat) + " " + caso.nProt + " via " + std::to_string(int(via)));
      QString resposta = QString::fromUtf8(naConsulta ? consulta : envio);
      ASSERT_TRUE(resposta.contains(nProt));
      resposta.replace(nProt, QString::fromUtf8(caso.nProt));
      if (via == Via::ConsultaCancelado) {
        const qsizetype situacao = resposta.indexOf(QStringLiteral("<cStat>100</cStat>"));
        ASSERT_GE(situacao, 0);
        resposta.replace(situacao, 18, QStringLiteral("<cStat>101</cStat>"));
      }
      resposta.replace(QStringLiteral("<cStat>100</cStat>"),
                       QStringLiteral("<cStat>%1</cStat>").arg(QLatin1String(caso.cStat)));
      aut->defineRespostaBrutaDoServico(
          naConsulta ? QStringLiteral("CTeConsultaV4") : QStringLiteral("CTeRecepcaoSincV4"), resposta.toUtf8());
      c.Conhecimentos = {k};
      const QString m = kvtest::MensagemDoErro([&] {
        if (naConsulta) c.Consultar(k.chave);
        else c.Enviar();
      });
      EXPECT_TRUE(m.contains(QString::fromUtf8(caso.erro))) << m.toStdString();
      EXPECT_TRUE(m.contains(naConsulta ? QStringLiteral("nada foi gravado !!!")
                                        : QStringLiteral("consulte a situação do CT-e antes de enviá-lo de novo !!!")))
          << m.toStdString();
      EXPECT_TRUE(c.Conhecimentos.front().protocolo.nProt.isEmpty());
      EXPECT_TRUE(c.Conhecimentos.front().xmlProcessado.isEmpty());
    }
  }
  aut->defineRespostaBruta(QByteArray());
}

// The send's authorisation is taken only for the very CT-e signed and sent: an
// answer whose digVal is another signing's (the same CT-e signed again after a
// change, answered with the first signing's protocol) was stored as this one's
// authorised XML, joining it to a protocol of other content. It is refused and
// the CT-e keeps no protocol; an answer with its own digest, or none, is taken.
TEST_F(CTeServicos, AutorizacaoDeOutraAssinaturaERecusadaNoEnvio) {
  const auto [k, envio, consulta] = autorizadoEConsultado(68);
  ASSERT_FALSE(HasFailure());
  Conhecimento outra = k;
  outra.dhEmi = outra.dhEmi.addSecs(-60);
  c.Conhecimentos = {outra};
  c.GerarEAssinar();
  outra = c.Conhecimentos.front();
  ASSERT_EQ(outra.chave, k.chave);
  const QRegularExpression digVal(QStringLiteral("<digVal>[^<]*</digVal>"));
  const QString resposta = QString::fromUtf8(envio);
  ASSERT_TRUE(resposta.contains(digVal));
  const struct {
    const Conhecimento* enviado;
    QString resposta;
    bool aceito;
  } casos[] = {
      {&outra, resposta, false},
      {&k, resposta, true},
      {&outra, QString(resposta).remove(digVal), true},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::string(caso.enviado == &k ? "assinado" : "outra assinatura") +
                 (caso.resposta.contains(digVal) ? "" : " sem digVal"));
    aut->defineRespostaBrutaDoServico(QStringLiteral("CTeRecepcaoSincV4"), caso.resposta.toUtf8());
    c.Conhecimentos = {*caso.enviado};
    if (caso.aceito) {
      EXPECT_TRUE(c.Enviar());
      EXPECT_FALSE(c.Conhecimentos.front().xmlProcessado.isEmpty());
      continue;
    }
    const QString m = kvtest::MensagemDoErro([&] { c.Enviar(); });
    EXPECT_TRUE(m.contains(QStringLiteral("não confere com o do XML assinado deste CT-e")) &&
                m.contains(QStringLiteral("nada foi gravado")))
        << m.toStdString();
    EXPECT_TRUE(c.Conhecimentos.front().protocolo.nProt.isEmpty());
    EXPECT_EQ(c.Conhecimentos.front().protocolo.cStat, 0);
    EXPECT_TRUE(c.Conhecimentos.front().xmlProcessado.isEmpty());
  }
  aut->defineRespostaBruta(QByteArray());
}

// A cancellation or EPEC answered registered whose protocol number is missing,
// blank or no number is refused naming the tag: taken, the event was kept with
// no protocol and the EPEC's DACTE printed and listed "Protocolo: " with none.
// The event keeps no status, no protocol and no processed XML.
TEST_F(CTeServicos, EventoRegistradoSemProtocoloNumericoERecusado) {
  ASSERT_TRUE(envia(66));
  const Conhecimento autorizado = c.Conhecimentos.front();
  c.Eventos = {cancelamento(autorizado)};
  ASSERT_TRUE(c.EnviarEvento()) << c.Resposta.xMotivo.toStdString();
  const QByteArray cancelado = c.Resposta.XmlCompleto.toUtf8();
  assinaEmEpec(67);
  const Conhecimento epec = c.Conhecimentos.front();
  ASSERT_TRUE(c.EnviarEPEC()) << c.Resposta.xMotivo.toStdString();
  const QByteArray registrado = c.Resposta.XmlCompleto.toUtf8();

  for (const auto& caso : kvtest::mdfe::ProtocolosDoEventoRuins) {
    for (const bool ehEpec : {false, true}) {
      SCOPED_TRACE(std::string(caso.nProt) + (ehEpec ? " EPEC" : " cancelamento"));
      aut->defineRespostaBrutaDoServico(QStringLiteral("CTeRecepcaoEventoV4"),
                                        kvtest::mdfe::ComProtocolo(ehEpec ? registrado : cancelado, caso.nProt));
      c.Conhecimentos = {ehEpec ? epec : autorizado};
      c.Eventos = {cancelamento(autorizado)};
      const QString m = kvtest::MensagemDoErro([&] {
        if (ehEpec) c.EnviarEPEC();
        else c.EnviarEvento();
      });
      EXPECT_TRUE(m.contains(QString::fromUtf8(caso.erro)) &&
                  m.contains(QStringLiteral(
                      "nada foi registrado por ela; consulte a situação do CT-e antes de enviar o evento de novo !!!")))
          << m.toStdString();
      const EventoCTe& ev = c.Eventos.front();
      EXPECT_EQ(ev.cStat, 0);
      EXPECT_TRUE(ev.nProtEvento.isEmpty());
      EXPECT_TRUE(ev.xmlProcessado.isEmpty());
    }
  }
  aut->defineRespostaBruta(QByteArray());
}

// A cancellation the authority registers with an alert on the CT-e's state
// (134) is registered all the same: it was taken as refused, kept no processed
// event and the screen offered no print of it. Registered so, it still needs
// its own protocol number.
TEST_F(CTeServicos, EventoRegistradoComAlertaERegistrado) {
  ASSERT_TRUE(envia(69));
  const Conhecimento autorizado = c.Conhecimentos.front();
  c.Eventos = {cancelamento(autorizado)};
  ASSERT_TRUE(c.EnviarEvento()) << c.Resposta.xMotivo.toStdString();
  QString alerta = c.Resposta.XmlCompleto;
  ASSERT_TRUE(alerta.contains(QStringLiteral("<cStat>135</cStat>")));
  alerta.replace(QStringLiteral("<cStat>135</cStat>"), QStringLiteral("<cStat>134</cStat>"));
  const QRegularExpression nProt(QStringLiteral("<nProt>[^<]*</nProt>"));
  const struct {
    QString resposta;
    bool registrado;
  } casos[] = {{alerta, true}, {QString(alerta).remove(nProt), false}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.registrado ? "com protocolo" : "sem protocolo");
    aut->defineRespostaBrutaDoServico(QStringLiteral("CTeRecepcaoEventoV4"), caso.resposta.toUtf8());
    c.Conhecimentos = {autorizado};
    c.Eventos = {cancelamento(autorizado)};
    if (caso.registrado) {
      EXPECT_TRUE(c.EnviarEvento());
      const EventoCTe& ev = c.Eventos.front();
      EXPECT_EQ(ev.cStat, 134);
      EXPECT_FALSE(ev.nProtEvento.isEmpty());
      EXPECT_TRUE(ev.xmlProcessado.contains(QStringLiteral("<cStat>134</cStat>")));
      continue;
    }
    const QString m = kvtest::MensagemDoErro([&] { c.EnviarEvento(); });
    EXPECT_TRUE(m.contains(QStringLiteral("o registro do evento não traz o número do protocolo <nProt>"))) << m.toStdString();
    EXPECT_TRUE(c.Eventos.front().xmlProcessado.isEmpty());
  }
  aut->defineRespostaBruta(QByteArray());
}

TEST_F(CTeServicos, CancelamentoRecusaJustificativaCurtaSemEnviar) {
  ASSERT_TRUE(envia(49));
  const Conhecimento k = c.Conhecimentos.front();
  aut->limpaRequisicoes();
  struct Caso {
    QString just;
    bool aceita;
  };
  const Caso casos[] = {{QStringLiteral("curta demais!!"), false},      // 14
                        {QStringLiteral("   só   espaços   "), false},   // 12 once simplified
                        {QStringLiteral("exatamente 15c"), false},       // 14
                        {QStringLiteral("exatamente 15ch"), true}};
  for (const Caso& k2 : casos) {
    c.Eventos = {cancelamento(k, k2.just)};
    if (k2.aceita) {
      EXPECT_TRUE(c.EnviarEvento()) << c.Resposta.xMotivo.toStdString();
    } else {
      EXPECT_THROW(c.EnviarEvento(), EKvDFeException) << k2.just.toStdString();
    }
  }
  EXPECT_EQ(aut->requisicoes().size(), 1u);
  todasAsMensagensValidas();
}

TEST_F(CTeServicos, FormasDeEmissaoEscolhemAutorizador) {
  struct Caso {
    QString uf;
    int forma;
    const char* autorizador;
  };
  const Caso casos[] = {{QStringLiteral("RS"), 1, "SVRS"}, {QStringLiteral("SC"), 1, "SVRS"},
                        {QStringLiteral("SP"), 1, "SP"},   {QStringLiteral("mg"), 1, "MG"},
                        {QStringLiteral("SP"), 7, "SVCRS"}, {QStringLiteral("RS"), 8, "SVCSP"}};
  for (const Caso& k : casos)
    EXPECT_EQ(TKvCTe::Autorizador(k.uf, k.forma), QLatin1String(k.autorizador)) << k.uf.toStdString() << k.forma;

  // The two contingency authorisers send and authorise; the key carries the form.
  for (int forma : {7, 8}) {
    c.Config.FormaEmissao = forma;
    ASSERT_TRUE(envia(50 + forma)) << forma << " " << c.Resposta.xMotivo.toStdString();
    EXPECT_EQ(c.Conhecimentos.front().chave.mid(34, 1), QString::number(forma));
  }
  todasAsMensagensValidas();
}

// EPEC: the CT-e of form 4 registers its EPEC (whose detail the official event
// schema checks) at the state's contingency authoriser, and the same signed
// CT-e is authorised once the authoriser is back. FS-DA: the CT-e of form 5 is
// transmitted as it was issued.
TEST_F(CTeServicos, EpecRegistradoEDepoisTransmitidoEFsdaTransmitido) {
  struct Caso {
    const char* uf;
    const char* contingencia;
  };
  for (const Caso& k : {Caso{"RS", "SVCSP"}, Caso{"SC", "SVCSP"}, Caso{"SP", "SVCRS"}, Caso{"PR", "SVCRS"}})
    EXPECT_EQ(TKvCTe::AutorizadorContingencia(QLatin1String(k.uf)), QLatin1String(k.contingencia)) << k.uf;

  assinaEmEpec(80);
  const QString chave = c.Conhecimentos.front().chave;
  EXPECT_EQ(chave.mid(34, 1), QStringLiteral("4"));
  ASSERT_TRUE(c.EnviarEPEC()) << c.Resposta.cStat << " " << c.Resposta.xMotivo.toStdString();
  const EventoCTe e = c.Eventos.front();
  EXPECT_EQ(e.tpEvento, 110113);
  EXPECT_EQ(e.Id(), QStringLiteral("ID110113") + chave + QStringLiteral("001"));
  EXPECT_EQ(e.cStat, 135);
  EXPECT_FALSE(e.nProtEvento.isEmpty());
  for (const char* parte : {"<descEvento>EPEC</descEvento>", "<vTPrest>", "<toma4><toma>", "<modal>01</modal>",
                            "<tpCTe>0</tpCTe>"})
    EXPECT_TRUE(e.xmlEvento.contains(QLatin1String(parte))) << parte;
  QString erros;
  EXPECT_TRUE(c.SSL.Validar(e.xmlProcessado.toUtf8(), pastaSchemasCTe() + QStringLiteral("/procEventoCTe_v4.00.xsd"),
                            erros))
      << erros.toStdString();
  EXPECT_TRUE(aut->epecCTe(chave));
  EXPECT_EQ(aut->situacaoCTe(chave), 0);
  // The same EPEC again is a duplicate.
  EXPECT_FALSE(c.EnviarEPEC());
  EXPECT_EQ(c.Resposta.cStat, 631);
  // The authoriser back: the CT-e issued in EPEC, as it was signed.
  const QString assinado = c.Conhecimentos.front().xml;
  ASSERT_TRUE(c.Enviar()) << c.Resposta.xMotivo.toStdString();
  EXPECT_EQ(aut->situacaoCTe(chave), 100);
  EXPECT_EQ(c.Conhecimentos.front().xml, assinado);

  c.Config.FormaEmissao = 5;
  ASSERT_TRUE(envia(81)) << c.Resposta.xMotivo.toStdString();
  EXPECT_EQ(c.Conhecimentos.front().chave.mid(34, 1), QStringLiteral("5"));
  // An EPEC is only of a CT-e of form 4: nothing is sent.
  aut->limpaRequisicoes();
  EXPECT_THROW(c.EnviarEPEC(), EKvDFeException);
  EXPECT_TRUE(aut->requisicoes().empty());
  todasAsMensagensValidas();
}

// An event's Id and the QR code's address keep the key as it is, whatever it
// holds: every marker is filled in one pass.
TEST(CTeIdentificadores, ChaveEntraComoEsta) {
  for (const QString chave : {QStringLiteral("35261212345678000190570010000000011000000019"),
                              QStringLiteral("3526%31234%2678000190570010000000011000000%1")}) {
    EventoCTe e;
    e.tpEvento = EventoCancelamentoCTe;
    e.chCTe = chave;
    e.nSeqEvento = 2;
    const QString id = QStringLiteral("ID110111") + chave + QStringLiteral("002");
    EXPECT_EQ(e.Id().toStdString(), id.toStdString());
    const QString url =
        QStringLiteral("https://dfe-portal.svrs.rs.gov.br/cte/qrCode?chCTe=") + chave + QStringLiteral("&tpAmb=2");
    EXPECT_EQ(UrlQRCodeCTe(chave, 2).toStdString(), url.toStdString());
  }
}

TEST_F(CTeServicos, AutoridadeForaDoArLevantaErroNoEnvio) {
  aut->para();
  EXPECT_THROW(envia(70), std::exception);
  EXPECT_TRUE(c.Conhecimentos.front().xmlProcessado.isEmpty());
}

}  // namespace
