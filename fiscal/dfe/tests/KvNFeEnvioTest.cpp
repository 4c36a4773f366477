// The whole road of a note against the local test authority: signing, schema check,
// asynchronous and synchronous authorisation, rejection, query by key, events
// (cancellation, correction letter), number voiding and distribution, with an
// authority that is slow or stops mid-run.
#include <gtest/gtest.h>

#include <mutex>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include "fiscal/dfe/KvNFeNotasFiscais.h"
#include "fiscal/dfe/KvNFeWebServices.h"
#include "fiscal/dfe/dfeTempo.h"
#include "fiscal/dfe/tests/KvNFeTesteComum.h"
#include "fiscal/dfeAuxiliar.h"
#include "fiscal/tests/NFeTesteComum.h"
#include "tests/support/KvGuardaGlobal.h"

namespace {

// The command line of the signature library must accept the signed file.
QString verificaAssinatura(const QString& arquivo, const QString& elemento) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral("xmlsec1"), {QStringLiteral("--verify"), QStringLiteral("--id-attr:Id"), elemento,
                                      QStringLiteral("--trusted-pem"), kvtest::certificadosTeste().ca(), arquivo});
  p.waitForFinished(30000);
  return p.exitCode() == 0 ? QString() : QString::fromUtf8(p.readAll());
}

QString leArquivo(const QString& arquivo) {
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class Envio : public ComAutoridade {
protected:
  void SetUp() override {
    ComAutoridade::SetUp();
    if (IsSkipped()) return;
    TimeZoneConf().SetModoDeteccao(tzPCN);
    TConfiguracoesNFe* c = nfe.Configuracoes();
    c->Geral()->SetIdCSC(QStringLiteral("1"));
    c->Geral()->SetCSC(QStringLiteral("A1B2C3D4E5F6G7H8"));
    c->Arquivos()->PathNFe = pasta.filePath(QStringLiteral("nfe"));
    c->Arquivos()->PathEvento = pasta.filePath(QStringLiteral("eventos"));
    c->WebServices()->SetIntervaloTentativas(1000);
  }
  kvtest::GuardaGlobal fuso_{TimeZoneConf()};

  NotaFiscal* novaNota(int modelo, int nNF) {
    nfe.Configuracoes()->Geral()->SetModeloDF(modelo == 65 ? moNFCe : moNFe);
    NotaFiscal* n = nfe.NotasFiscais().Add();
    nfeteste::preencherNota(n->NFe, modelo);
    n->NFe.ide.tpAmb = taHomologacao;
    n->NFe.ide.nNF = nNF;
    n->NFe.ide.dhEmi = AgoraDFe();
    if (modelo == 55) n->NFe.ide.dhSaiEnt = n->NFe.ide.dhEmi;
    return n;
  }
};

}  // namespace

TEST_F(Envio, NFCeAutorizadaEmLoteAssincrono) {
  NotaFiscal* n = novaNota(65, 501);
  ASSERT_TRUE(nfe.Enviar(1, false, false)) << nfe.WebServices().Recepcao->Mensagem.toStdString();
  EXPECT_TRUE(n->Processada());
  EXPECT_EQ(n->cStat(), 100);
  EXPECT_EQ(n->NFe.procNFe.nProt.size(), 15);
  EXPECT_EQ(n->NFe.procNFe.digVal, n->NFe.Signature.DigestValue);
  EXPECT_EQ(status, (QList<int>{2, 0, 3, 0}));
  EXPECT_TRUE(
      n->NFe.infNFeSupl.qrCode.startsWith(QStringLiteral("https://127.0.0.1/nfce/qrcode?p=") + n->NumID() + u'|'));
  // The authority received a signed lot valid against enviNFe and gave a receipt.
  const auto reqs = aut->requisicoes();
  ASSERT_EQ(reqs.size(), 2u);
  EXPECT_EQ(reqs[0].servico, QStringLiteral("NFeAutorizacao4"));
  EXPECT_TRUE(reqs[0].esquemaValido) << reqs[0].errosEsquema.join(u'\n').toStdString();
  EXPECT_TRUE(reqs[0].assinaturasValidas);
  EXPECT_EQ(reqs[0].cStat, 103);
  EXPECT_EQ(reqs[1].servico, QStringLiteral("NFeRetAutorizacao4"));
  EXPECT_EQ(reqs[1].cStat, 104);
  // The processed note is saved where the configuration says, and its signature holds.
  const QString arquivo = n->CalcularNomeArquivoCompleto();
  EXPECT_TRUE(arquivo.startsWith(pasta.filePath(QStringLiteral("nfe"))));
  const QString salvo = leArquivo(arquivo);
  EXPECT_TRUE(salvo.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\"")));
  EXPECT_TRUE(salvo.contains(QStringLiteral("<cStat>100</cStat>")));
  EXPECT_EQ(verificaAssinatura(arquivo, QStringLiteral("infNFe")), QString());
  QStringList erros;
  EXPECT_TRUE(nfeteste::valida(salvo, QStringLiteral("procNFe_v4.00.xsd"), &erros)) << erros.join(u'\n').toStdString();
}

TEST_F(Envio, NFeAutorizadaEmLoteSincronoEZipado) {
  NotaFiscal* n = novaNota(55, 601);
  ASSERT_TRUE(nfe.Enviar(2, false, true));
  EXPECT_TRUE(n->Processada());
  EXPECT_EQ(nfe.WebServices().Recepcao->cStat, 100);
  EXPECT_EQ(aut->requisicoes().size(), 1u);  // no result query
  EXPECT_TRUE(QFileInfo::exists(n->CalcularNomeArquivoCompleto()));
  EXPECT_EQ(verificaAssinatura(n->CalcularNomeArquivoCompleto(), QStringLiteral("infNFe")), QString());

  nfe.NotasFiscais().Clear();
  NotaFiscal* z = novaNota(55, 602);
  ASSERT_TRUE(nfe.Enviar(3, false, false, true));
  EXPECT_TRUE(z->Processada());
  EXPECT_EQ(aut->requisicoes()[1].elementoCorpo, QStringLiteral("nfeDadosMsgZip"));
  EXPECT_TRUE(aut->requisicoes()[1].esquemaValido);
}

// The receipt a batch's answer gives names the copies of the answer (synchronous
// batch) and of the result query (asynchronous): a receipt holding a folder names
// none of them, and no copy is written out of the copies' folder.
TEST_F(Envio, ReciboDaRespostaNaoNomeiaCopiaForaDaPasta) {
  nfe.Configuracoes()->WebServices()->SetTentativas(1);
  for (const bool sincrono : {true, false}) {
    SCOPED_TRACE(sincrono ? "síncrono" : "assíncrono");
    QTemporaryDir fora;
    ASSERT_TRUE(fora.isValid());
    const QString recibo = fora.path() + QStringLiteral("/351000000000001");
    aut->defineRespostaBruta(
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                       "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><nfeResultMsg "
                       "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4\"><retEnviNFe versao=\"4.00\" "
                       "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb><verAplic>t</verAplic>"
                       "<cStat>%1</cStat><xMotivo>Lote recebido</xMotivo><cUF>35</cUF>"
                       "<dhRecbto>2024-01-10T10:00:00-03:00</dhRecbto><infRec><nRec>%2</nRec><tMed>1</tMed></infRec>"
                       "</retEnviNFe></nfeResultMsg></soap:Body></soap:Envelope>")
            .arg(sincrono ? QStringLiteral("104") : QStringLiteral("103"), recibo)
            .toUtf8());
    nfe.NotasFiscais().Clear();
    novaNota(55, sincrono ? 611 : 612);
    erroDe([&] { nfe.Enviar(sincrono ? 4 : 5, false, sincrono); });
    EXPECT_TRUE(QDir(fora.path()).entryList(QDir::Files).isEmpty())
        << QDir(fora.path()).entryList(QDir::Files).join(u' ').toStdString();
  }
}

namespace {

// The authority's answer to a note's authorisation, synchronous or the batch's
// result, with the protocol's status, message code and nProt element as given.
QByteArray respostaAutorizacao(bool Sincrono, const QString& Chave, const char* cStat, const char* cMsg,
                               const char* nProt = "<nProt>135240000088888</nProt>") {
  const QString raiz = Sincrono ? QStringLiteral("retEnviNFe") : QStringLiteral("retConsReciNFe");
  const QString servico = Sincrono ? QStringLiteral("NFeAutorizacao4") : QStringLiteral("NFeRetAutorizacao4");
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
             "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><nfeResultMsg "
             "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/%1\"><%2 versao=\"4.00\" "
             "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb><verAplic>t</verAplic>"
             "<nRec>351000000000001</nRec><cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>35</cUF>"
             "<dhRecbto>2024-01-10T10:00:00-03:00</dhRecbto><protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb>"
             "<verAplic>t</verAplic><chNFe>%3</chNFe><dhRecbto>2024-01-10T10:00:00-03:00</dhRecbto>"
             "%6<cStat>%4</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
             "<cMsg>%5</cMsg><xMsg>Aviso da Sefaz</xMsg></infProt></protNFe></%2></nfeResultMsg></soap:Body>"
             "</soap:Envelope>")
      .arg(servico, raiz, Chave, QLatin1String(cStat), QLatin1String(cMsg), QLatin1String(nProt))
      .toUtf8();
}

}  // namespace

// The authorisation's answer, synchronous or the batch result, read only in part
// (a value of the note's protocol that is no number) is refused naming the tag and
// the note is left unauthorised: the protocol was stored with the fields read
// before the fault, or the batch's status shown as the note's. The same answer
// whole authorises the note with its protocol.
TEST_F(Envio, AutorizacaoLidaEmParteNadaGrava) {
  nfe.Configuracoes()->WebServices()->SetTentativas(1);
  const auto resposta = [](bool Sincrono, const QString& Chave, const char* cStat, const char* cMsg) {
    return respostaAutorizacao(Sincrono, Chave, cStat, cMsg);
  };
  struct Caso {
    const char *cStat, *cMsg, *erro;
  };
  const Caso casos[] = {
      {"100", "1,0", "'1,0' não é um valor numérico válido (<cMsg>)"},
      {"10O", "1", "'10O' não é um valor numérico válido (<cStat>)"},
  };
  int nNF = 1301;
  for (const bool sincrono : {true, false}) {
    const QString servico = sincrono ? QStringLiteral("NFeAutorizacao4") : QStringLiteral("NFeRetAutorizacao4");
    for (const Caso& k : casos) {
      SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(sincrono ? u"síncrono" : u"lote", QLatin1String(k.cStat),
                                                   QLatin1String(k.cMsg))
                       .toStdString());
      nfe.NotasFiscais().Clear();
      NotaFiscal* n = novaNota(55, nNF++);
      n->GerarXML();
      aut->defineRespostaBrutaDoServico(servico, resposta(sincrono, n->NumID(), k.cStat, k.cMsg));
      const QString e = erroDe([&] { nfe.Enviar(nNF, false, sincrono); });
      EXPECT_TRUE(e.contains(QString::fromUtf8(k.erro)) && e.contains(QStringLiteral("nada foi gravado !!!")))
          << e.toStdString();
      EXPECT_FALSE(n->Processada());
      EXPECT_TRUE(n->NFe.procNFe.nProt.isEmpty()) << n->NFe.procNFe.nProt.toStdString();
    }
    nfe.NotasFiscais().Clear();
    NotaFiscal* n = novaNota(55, nNF++);
    n->GerarXML();
    aut->defineRespostaBrutaDoServico(servico, resposta(sincrono, n->NumID(), "100", "1"));
    EXPECT_TRUE(erroDe([&] { nfe.Enviar(nNF, false, sincrono); }).isEmpty());
    EXPECT_TRUE(n->Processada());
    EXPECT_EQ(n->NFe.procNFe.nProt, QStringLiteral("135240000088888"));
    EXPECT_EQ(n->NFe.procNFe.xMsg, QStringLiteral("Aviso da Sefaz"));
  }
  aut->defineRespostaBrutaDoServico(QString(), QByteArray());
}

// A note authorised whose protocol number is missing, blank or no number, in the
// synchronous answer, the batch's result or a consult by key: taken, the note
// was stored authorised and its cancellation later went out naming no
// protocol. It is refused naming the tag and the note keeps no protocol.
TEST_F(Envio, AutorizacaoSemProtocoloNumericoNadaGrava) {
  nfe.Configuracoes()->WebServices()->SetTentativas(1);
  const struct {
    const char *nProt, *erro;
  } casos[] = {
      {"", "a autorização não traz o número do protocolo <nProt>"},
      {"<nProt> </nProt>", "a autorização não traz o número do protocolo <nProt>"},
      {"<nProt>13524000008888O</nProt>", "o protocolo '13524000008888O' não é um número (<nProt>)"},
  };
  int nNF = 1351;
  for (const auto& k : casos) {
    for (const char* road : {"síncrono", "lote", "consulta"}) {
      SCOPED_TRACE(std::string(road) + " " + k.nProt);
      nfe.NotasFiscais().Clear();
      NotaFiscal* n = novaNota(55, nNF++);
      n->GerarXML();
      QString e;
      if (qstrcmp(road, "consulta") == 0) {
        QString r = QString::fromUtf8(kvtest::AutoridadeTeste::respostaConsultaSituacao(
            QStringLiteral("100"), QStringLiteral("Autorizado o uso da NF-e"), n->NumID(), n->NumID()));
        const QRegularExpression nProt(QStringLiteral("<nProt>[^<]*</nProt>"));
        ASSERT_TRUE(r.contains(nProt));
        aut->defineRespostaBruta(r.replace(nProt, QString::fromUtf8(k.nProt)).toUtf8());
        e = erroDe([&] { nfe.Consultar(); });
        aut->defineRespostaBruta(QByteArray());
      } else {
        const bool sincrono = qstrcmp(road, "síncrono") == 0;
        aut->defineRespostaBrutaDoServico(
            sincrono ? QStringLiteral("NFeAutorizacao4") : QStringLiteral("NFeRetAutorizacao4"),
            respostaAutorizacao(sincrono, n->NumID(), "100", "1", k.nProt));
        e = erroDe([&] { nfe.Enviar(nNF, false, sincrono); });
        aut->defineRespostaBrutaDoServico(QString(), QByteArray());
      }
      EXPECT_TRUE(e.contains(QString::fromUtf8(k.erro)) && e.contains(QStringLiteral("nada foi gravado !!!")))
          << e.toStdString();
      EXPECT_FALSE(n->Processada());
      EXPECT_TRUE(n->NFe.procNFe.nProt.trimmed().isEmpty()) << n->NFe.procNFe.nProt.toStdString();
    }
  }
}

// The receipt of a batch sent to be processed later, read only in part (a status
// or state code that is no number): the batch was queried with no receipt number,
// or the send failed with no reason at all. It is refused naming the tag, the batch is not
// queried, and the user is told to look the notes up first, as the authority may
// have taken them. The same receipt whole, with a refusal, tells its reason.
TEST_F(Envio, ReciboDoLoteLidoEmParteNaoConsultaOLote) {
  nfe.Configuracoes()->WebServices()->SetTentativas(1);
  const auto recibo = [](const char* cStat, const char* xMotivo, const char* cUF, const char* tMed = "1",
                         const char* nRec = "<nRec>351000000000777</nRec>") {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
               "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><nfeResultMsg "
               "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4\"><retEnviNFe versao=\"4.00\" "
               "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb><verAplic>t</verAplic>"
               "<cStat>%1</cStat><xMotivo>%2</xMotivo><cUF>%3</cUF><dhRecbto>2024-01-10T10:00:00-03:00</dhRecbto>"
               "<infRec>%5<tMed>%4</tMed></infRec></retEnviNFe></nfeResultMsg>"
               "</soap:Body></soap:Envelope>")
        .arg(QLatin1String(cStat), QString::fromUtf8(xMotivo), QLatin1String(cUF), QLatin1String(tMed),
             QLatin1String(nRec))
        .toUtf8();
  };
  const struct {
    const char *cStat, *xMotivo, *cUF, *erro;
    const char* nRec = "<nRec>351000000000777</nRec>";
  } casos[] = {
      {"103", "Lote recebido com sucesso", "3S", "'3S' não é um valor numérico válido (<cUF>)"},
      {"1O3", "Lote recebido com sucesso", "35", "'1O3' não é um valor numérico válido (<cStat>)"},
      // Received, but with no receipt to query it by.
      {"103", "Lote recebido com sucesso", "35", "o lote recebido não traz o número do recibo <nRec>", ""},
      {"103", "Lote recebido com sucesso", "35", "o lote recebido não traz o número do recibo <nRec>",
       "<nRec> </nRec>"},
      {"103", "Lote recebido com sucesso", "35", "o recibo '35100000000O777' não é um número (<nRec>)",
       "<nRec>35100000000O777</nRec>"},
  };
  QStringList chamados;
  std::mutex m;
  aut->defineAntesDeResponder([&](const QString& Servico) {
    const std::lock_guard<std::mutex> g(m);
    chamados << Servico;
  });
  int nNF = 1401;
  for (const auto& k : casos) {
    SCOPED_TRACE(k.erro);
    nfe.NotasFiscais().Clear();
    NotaFiscal* n = novaNota(55, nNF++);
    n->GerarXML();
    aut->defineRespostaBrutaDoServico(QStringLiteral("NFeAutorizacao4"),
                                      recibo(k.cStat, k.xMotivo, k.cUF, "1", k.nRec));
    const QString e = erroDe([&] { nfe.Enviar(nNF, false, false); });
    EXPECT_TRUE(e.contains(QString::fromUtf8(k.erro)) &&
                e.contains(QStringLiteral("consulte a situação das notas antes de enviá-las de novo !!!")))
        << e.toStdString();
    const std::lock_guard<std::mutex> g(m);
    EXPECT_EQ(chamados, QStringList{"NFeAutorizacao4"});  // the batch was not queried
    chamados.clear();
    EXPECT_FALSE(n->Processada());
  }
  nfe.NotasFiscais().Clear();
  NotaFiscal* n = novaNota(55, nNF++);
  n->GerarXML();
  aut->defineRespostaBrutaDoServico(QStringLiteral("NFeAutorizacao4"),
                                    recibo("225", "Rejeição: Falha no Schema XML do lote de NFe", "35"));
  EXPECT_EQ(erroDe([&] { nfe.Enviar(nNF, false, false); }),
            QStringLiteral("Rejeição: Falha no Schema XML do lote de NFe"));
  EXPECT_FALSE(n->Processada());
  // The average time, only shown, is none when it is no number: the receipt
  // holds and its batch is queried.
  {
    const std::lock_guard<std::mutex> g(m);
    chamados.clear();
  }
  aut->defineRespostaBrutaDoServico(QStringLiteral("NFeAutorizacao4"),
                                    recibo("103", "Lote recebido com sucesso", "35", "1,5"));
  EXPECT_FALSE(erroDe([&] { nfe.Enviar(nNF, false, false); }).contains(QStringLiteral("não pôde ser lida")));
  {
    const std::lock_guard<std::mutex> g(m);
    EXPECT_EQ(chamados, (QStringList{"NFeAutorizacao4", "NFeRetAutorizacao4"}));
  }
  EXPECT_EQ(nfe.WebServices().RetRecepcao->Recibo, QStringLiteral("351000000000777"));
  aut->defineAntesDeResponder({});
  aut->defineRespostaBrutaDoServico(QString(), QByteArray());
}

TEST_F(Envio, LoteRejeitadoPorDuplicidade) {
  novaNota(65, 701);
  ASSERT_TRUE(nfe.Enviar(1, false));
  nfe.NotasFiscais().Clear();
  NotaFiscal* outra = novaNota(65, 701);
  outra->NFe.ide.cNF = 87654321;  // same number, another key
  const QString e = erroDe([&] { nfe.Enviar(2, false); });
  EXPECT_TRUE(e.startsWith(QStringLiteral(
      "Nota(s) não confirmadas:\r\n701->539-Rejeição: Duplicidade de NF-e com diferença na Chave de Acesso")))
      << e.toStdString();
  EXPECT_EQ(outra->cStat(), 539);
  EXPECT_FALSE(outra->Processada());
  EXPECT_FALSE(QFileInfo::exists(outra->CalcularNomeArquivoCompleto()) &&
               leArquivo(outra->CalcularNomeArquivoCompleto()).contains(QStringLiteral("nfeProc")));
  // Limits of a lot.
  nfe.NotasFiscais().Clear();
  EXPECT_EQ(erroDe([&] { nfe.Enviar(3); }), QStringLiteral("ERRO: Nenhuma NF-e adicionada ao Lote"));
}

TEST_F(Envio, ConsultaPorChaveCancelamentoECartaDeCorrecao) {
  NotaFiscal* n = novaNota(55, 801);
  ASSERT_TRUE(nfe.Enviar(1, false));
  const QString chave = n->NumID();
  const QString prot = n->NFe.procNFe.nProt;

  // Correction letter, then cancellation whose protocol comes from the loaded note.
  TInfEvento& cce = nfe.EventoNFe.Evento.New()->InfEvento;
  cce.chNFe = chave;
  cce.dhEvento = AgoraDFe();
  cce.tpEvento = teCCe;
  cce.detEvento.xCorrecao = QStringLiteral("Correção do endereço de entrega do destinatário");
  ASSERT_TRUE(nfe.EnviarEvento(1));
  const TRetInfEvento& rc = nfe.EventoNFe.Evento.Items(0)->RetInfEvento;
  EXPECT_EQ(rc.cStat, 135);
  EXPECT_TRUE(QFileInfo::exists(rc.NomeArquivo)) << rc.NomeArquivo.toStdString();
  EXPECT_EQ(verificaAssinatura(rc.NomeArquivo, QStringLiteral("infEvento")), QString());
  EXPECT_TRUE(aut->requisicoes().back().esquemaValido)
      << aut->requisicoes().back().errosEsquema.join(u'\n').toStdString();

  nfe.EventoNFe.Evento.Clear();
  TInfEvento& canc = nfe.EventoNFe.Evento.New()->InfEvento;
  canc.dhEvento = AgoraDFe();  // key and protocol taken from the first loaded note
  canc.tpEvento = teCancelamento;
  canc.detEvento.xJust = QStringLiteral("Venda cancelada a pedido do cliente");
  ASSERT_TRUE(nfe.EnviarEvento(2));
  EXPECT_EQ(canc.chNFe, chave);
  EXPECT_EQ(canc.detEvento.nProt, prot);
  const TRetInfEvento& r = nfe.EventoNFe.Evento.Items(0)->RetInfEvento;
  EXPECT_EQ(r.cStat, 135);
  EXPECT_TRUE(
      r.XML.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe versao=\"1.00\"")));
  QStringList erros;
  EXPECT_TRUE(nfeteste::valida(leArquivo(r.NomeArquivo), QStringLiteral("procEventoNFe_v1.00.xsd"), &erros))
      << erros.join(u'\n').toStdString();

  // Query by key: the note is cancelled and the answer lists both events.
  ASSERT_TRUE(nfe.Consultar(chave, true));
  EXPECT_EQ(nfe.NotasFiscais().Count(), 0);
  TNFeConsulta& c = *nfe.WebServices().Consulta;
  EXPECT_EQ(c.cStat, 101);
  EXPECT_EQ(c.procEventoNFe->Count(), 2);
  EXPECT_EQ(c.Protocolo, r.nProt);  // the cancellation's protocol
  EXPECT_EQ(c.protNFe->nProt, prot);
  // Events saved one by one, named after their Id.
  const QStringList salvos =
      QDir(pasta.filePath(QStringLiteral("eventos"))).entryList({QStringLiteral("*-procEventoNFe.xml")}, QDir::Files);
  EXPECT_TRUE(salvos.contains(QStringLiteral("110111") + chave + QStringLiteral("01-procEventoNFe.xml")))
      << salvos.join(u' ').toStdString();

  // A cancelled note cannot be cancelled again; an unknown key is answered 217.
  EXPECT_FALSE(
      erroDe([&] { nfe.Consultar(QStringLiteral("35240111222333000181650010000000011000000010")); }).isEmpty() &&
      nfe.WebServices().Consulta->cStat != 217);
  EXPECT_EQ(nfe.WebServices().Consulta->cStat, 217);
}

// The status query of a note answered with another key (the answer's own, or
// its protocol's) stored that other note's authorisation in this one. Such an
// answer is refused, naming both keys, and the note is left as it was; the
// answer about this very note gives it its protocol.
TEST_F(Envio, ConsultaRespondidaComOutraChaveNaoGravaNaNota) {
  NotaFiscal* n = novaNota(65, 1201);
  n->GerarXML();
  const QString chave = n->NumID();
  ASSERT_EQ(chave.size(), 44);
  const QString outra = QStringLiteral("35240111222333000181650010000000011000000010");
  const auto resposta = [&](const QString& daResposta, const QString& doProtocolo) {
    return kvtest::AutoridadeTeste::respostaConsultaSituacao(QStringLiteral("100"),
                                                             QStringLiteral("Autorizado o uso da NF-e"), daResposta,
                                                             doProtocolo);
  };
  for (const auto& [daResposta, doProtocolo] : {std::pair{outra, outra}, std::pair{chave, outra}}) {
    SCOPED_TRACE(QString(daResposta + QLatin1Char(' ') + doProtocolo).toStdString());
    aut->defineRespostaBruta(resposta(daResposta, doProtocolo));
    const QString e = erroDe([&] { nfe.Consultar(); });
    EXPECT_TRUE(e.contains(QStringLiteral("A resposta da consulta é da chave ") + outra +
                           QStringLiteral(", não da chave consultada ") + chave + QStringLiteral(": nada foi gravado !!!")))
        << e.toStdString();
    EXPECT_FALSE(n->Processada());
    EXPECT_TRUE(n->NFe.procNFe.nProt.isEmpty()) << n->NFe.procNFe.nProt.toStdString();
  }
  aut->defineRespostaBruta(resposta(chave, chave));
  EXPECT_TRUE(erroDe([&] { nfe.Consultar(); }).isEmpty());
  EXPECT_TRUE(n->Processada());
  EXPECT_EQ(n->NFe.procNFe.nProt, QStringLiteral("135240000077777"));
}

TEST_F(Envio, InutilizacaoDistribuicaoEAutoridadeFora) {
  ASSERT_TRUE(nfe.WebServices().Inutiliza(QStringLiteral("11.222.333/0001-81"),
                                          QStringLiteral("Faixa pulada por erro de digitacao"), 2024, 65, 2, 10, 20));
  EXPECT_EQ(nfe.WebServices().Inutilizacao->cStat, 102);
  EXPECT_EQ(erroDe([&] {
              nfe.WebServices().Inutiliza(QStringLiteral("123"), QStringLiteral("Faixa pulada por erro"), 24, 65, 2, 1,
                                          2);
            }),
            QStringLiteral("CNPJ: 123, inválido."));

  novaNota(65, 901);
  ASSERT_TRUE(nfe.Enviar(1, false));
  ASSERT_TRUE(nfe.DistribuicaoDFePorUltNSU(35, QStringLiteral("11222333000181"), QStringLiteral("0")));
  TDistribuicaoDFe& d = *nfe.WebServices().DistribuicaoDFe;
  EXPECT_EQ(d.retDistDFeInt->cStat, 138);
  EXPECT_TRUE(d.ListaArqs.contains(nfe.NotasFiscais().Items(0)->NumID() + QStringLiteral("-nfe.xml")))
      << d.ListaArqs.join(u' ').toStdString();
  EXPECT_TRUE(d.ListaArqs.contains(nfe.NotasFiscais().Items(0)->NumID() + QStringLiteral("-resNFe.xml")));

  // The authority stops while the component waits for the result of a lot.
  nfe.NotasFiscais().Clear();
  NotaFiscal* n = novaNota(65, 902);
  nfe.OnStatusChange = [this] {
    if (nfe.Status() == 3) aut->para();
  };
  const QString e = erroDe([&] { nfe.Enviar(2, false); });
  EXPECT_TRUE(e.startsWith(QStringLiteral("\r\nErro de comunicação com"))) << e.toStdString();
  EXPECT_FALSE(n->Processada());
  EXPECT_EQ(nfe.Status(), 0);
}

TEST_F(Envio, LoteEmProcessamentoETempoLimite) {
  aut->defineConsultasEmProcessamento(1);
  NotaFiscal* n = novaNota(65, 1001);
  ASSERT_TRUE(nfe.Enviar(1, false));
  EXPECT_TRUE(n->Processada());
  EXPECT_EQ(aut->requisicoes().size(), 3u);  // sending, 105, 104

  nfe.NotasFiscais().Clear();
  novaNota(65, 1002);
  nfe.Configuracoes()->WebServices()->SetTentativas(1);
  aut->defineConsultasEmProcessamento(5);
  EXPECT_EQ(erroDe([&] { nfe.Enviar(2, false); }), QStringLiteral("Lote em processamento"));

  nfe.NotasFiscais().Clear();
  novaNota(65, 1003);
  nfe.Configuracoes()->WebServices()->SetTimeOut(300);
  aut->defineAtrasoMs(2000);
  const QString e = erroDe([&] { nfe.Enviar(3, false); });
  EXPECT_TRUE(e.startsWith(QStringLiteral("\r\nTempo limite de 300 ms esgotado"))) << e.toStdString();
}
