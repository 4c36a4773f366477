// The NF-e clients that need no loaded note, end to end against the local test authority.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <functional>

#include "common/core/UntFuncoesGenericas_Desvio.h"
#include "fiscal/dfe/KvNFeWebServices.h"
#include "fiscal/dfe/dfeTempo.h"
#include "fiscal/dfe/tests/KvNFeTesteComum.h"
#include "fiscal/dfeAuxiliar.h"
#include "platform/KvFiscalUtil.h"
#include "platform/KvCompacta.h"

using Servicos = ComAutoridade;

// The status summary keeps a server text with "%" markers as it came, and the
// observation in its own line.
TEST_F(Servicos, ResumoDoStatusComMarcadoresNoTexto) {
  // The using-declarations make the constructors and ResumirRetorno reachable here, so the summary
  // can be built from fields set by hand, with no call made.
  struct Exposto : TNFeStatusServico {
    using TNFeStatusServico::TNFeStatusServico;
    using TNFeStatusServico::ResumirRetorno;
  } st(&nfe);
  st.versao = QStringLiteral("4.00");
  st.cStat = 107;
  // QString::arg fills the lowest marker it finds, also in text inserted before. Were the summary
  // built by chained calls, the %1 of this reason would take the value of a later field.
  st.xMotivo = QStringLiteral("Servico %5 em %1");
  st.xObs = QStringLiteral("sem obs");
  const QString r = st.ResumirRetorno();
  EXPECT_TRUE(r.contains(QStringLiteral("Status Descrição: Servico %5 em %1\r\n"))) << r.toStdString();
  EXPECT_TRUE(r.endsWith(QStringLiteral("Observação: sem obs\r\n"))) << r.toStdString();
  EXPECT_TRUE(r.startsWith(QStringLiteral("Versão Layout: 4.00 \r\nAmbiente: ")));
}

// Every client's summary fills its markers in one pass: an authority's text
// holding "%1" ... "%10" is kept as it came, and the values after it (the
// protocol, the digest, the reception) stay on their own lines.
template <class Cliente>
struct ResumoExposto : Cliente {
  using Cliente::Cliente;
  using Cliente::ResumirRetorno;
};

// Runs the summary of five clients on one reason full of markers and looks for whole lines, line
// end included, so a value that landed inside the reason or on another line is caught.
TEST_F(Servicos, ResumosComMarcadoresNoTextoDaAutoridade) {
  // Two-digit markers matter too: a summary of ten or more fields would have a %10 of its own.
  const QString motivo = QStringLiteral("Rejeicao %1 %2 %9 %10 %11");
  struct Caso {
    const char* cliente;
    // The client is built inside the function, so a summary starts from a new client at the time
    // the loop asks for it.
    std::function<QString()> resumo;
    QStringList linhas;  // lines the summary holds whole
  };
  const QList<Caso> casos{
      {"consulta da nota",
       [&] {
         ResumoExposto<TNFeConsulta> c(&nfe, &nfe.NotasFiscais());
         c.xMotivo = motivo;
         c.Protocolo = QStringLiteral("135240000000001");
         c.protNFe->digVal = QStringLiteral("abcDigest=");
         return c.ResumirRetorno();
       },
       {QStringLiteral("Status Descrição: ") + motivo + QStringLiteral(" \r\n"),
        QStringLiteral("Protocolo: 135240000000001 \r\n"), QStringLiteral("Digest Value: abcDigest= \r\n")}},
      {"evento",
       [&] {
         ResumoExposto<TNFeEnvEvento> c(&nfe);
         c.EventoRetorno->xMotivo = motivo;
         // The reception time of an event summary comes from a returned event, so one is added to
         // the answer to hold the time.
         c.EventoRetorno->retEvento.New()->RetInfEvento.dhRegEvento = kvfiscal::CodificarDataHora(2024, 1, 31, 10, 20, 30);
         return c.ResumirRetorno();
       },
       {QStringLiteral("Status Descrição: ") + motivo + QStringLiteral(" \r\n"),
        QStringLiteral("Recebimento: 31/01/2024 10:20:30 \r\n")}},
      {"inutilização",
       [&] {
         ResumoExposto<TNFeInutilizacao> c(&nfe);
         c.xMotivo = motivo;
         // Dates are written day first: 31 January 2024 becomes 31/01/2024 10:20:30, and a day
         // above 12 keeps day and month from being mistaken.
         c.dhRecbto = kvfiscal::CodificarDataHora(2024, 1, 31, 10, 20, 30);
         return c.ResumirRetorno();
       },
       {QStringLiteral("Status Descrição: ") + motivo + QStringLiteral(" \r\n"),
        QStringLiteral("Recebimento: 31/01/2024 10:20:30 \r\n")}},
      {"recepção do lote",
       [&] {
         ResumoExposto<TNFeRecepcao> c(&nfe, &nfe.NotasFiscais());
         c.xMotivo = motivo;
         c.Recibo = QStringLiteral("351000000000001");
         c.TMed = 3;
         return c.ResumirRetorno();
       },
       {QStringLiteral("Status Descrição: ") + motivo + QStringLiteral(" \r\n"),
        QStringLiteral("Recibo: 351000000000001 \r\n"), QStringLiteral("Tempo Médio: 3 \r\n")}},
      {"recibo",
       [&] {
         ResumoExposto<TNFeRecibo> c(&nfe, &nfe.NotasFiscais());
         c.xMotivo = motivo;
         return c.ResumirRetorno();
       },
       {QStringLiteral("Status Descrição: ") + motivo + QStringLiteral(" \r\n")}},
  };
  for (const Caso& c : casos) {
    const QString r = c.resumo();
    for (const QString& l : c.linhas) EXPECT_TRUE(r.contains(l)) << c.cliente << ": " << r.toStdString();
  }
}

// With the wait taken from the authority, its average time sets the wait before
// the first result query only within an hour: a day, more seconds than the
// milliseconds can hold, or a time that is no whole number of seconds leave the
// wait as configured.
TEST_F(Servicos, EsperaDoStatusLimitadaAUmaHora) {
  // Builds a complete status answer with code 107 in which the average time alone varies, so the
  // call succeeds in the cases below whatever that time is.
  const auto resposta = [](const char* tMed) {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
               "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><nfeResultMsg "
               "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\"><retConsStatServ versao=\"4.00\" "
               "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb><verAplic>t</verAplic><cStat>107</cStat>"
               "<xMotivo>Servico em Operacao</xMotivo><cUF>35</cUF><dhRecbto>2024-01-10T10:00:00-03:00</dhRecbto>"
               "<tMed>%1</tMed></retConsStatServ></nfeResultMsg></soap:Body></soap:Envelope>")
        .arg(QLatin1String(tMed))
        .toUtf8();
  };
  TWebServicesConf* ws = nfe.Configuracoes()->WebServices();
  ws->AjustaAguardaConsultaRet = true;
  // The wait is in milliseconds and the answer in seconds: 3 gives 3000, and 3600, the longest one
  // taken, gives 3600000. The product for 4294968 is 4294968000, which would wrap to 704 in 32
  // bits, and 99999999999 does not fit a 32-bit number at all. These, like the negative, the
  // fraction and the empty text, leave the 2000 set before.
  const struct {
    const char* tMed;
    unsigned espera;
  } casos[] = {{"3", 3000u}, {"3600", 3600000u}, {"3601", 2000u}, {"86400", 2000u}, {"4294968", 2000u},
               {"99999999999", 2000u}, {"-5", 2000u}, {"1,5", 2000u}, {"", 2000u}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tMed);
    // Set again for each case: an accepted time overwrites the configured wait, and the next
    // refused one must be seen to leave 2000.
    ws->AguardarConsultaRet = 2000;
    aut->defineRespostaBruta(resposta(c.tMed));
    TNFeStatusServico st(&nfe);
    EXPECT_TRUE(st.ExecutarChamada()) << st.Mensagem.toStdString();
    EXPECT_EQ(ws->AguardarConsultaRet, c.espera);
  }
  aut->defineRespostaBruta(QByteArray());
  ws->AjustaAguardaConsultaRet = false;
  ws->AguardarConsultaRet = 0;
}

// The service status read only in part (a code that is no number) failed with no
// reason at all; it is refused naming the tag. An average time that is no number
// is none: the status holds and the authority's remark after it is still read.
TEST_F(Servicos, StatusLidoEmParteRecusado) {
  // The observation comes after the average time in the answer, so finding it in the message shows
  // that reading went on past a bad time.
  const auto resposta = [](const char* cStat, const char* cUF, const char* tMed) {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
               "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><nfeResultMsg "
               "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\"><retConsStatServ versao=\"4.00\" "
               "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb><verAplic>t</verAplic><cStat>%1</cStat>"
               "<xMotivo>Servico em Operacao</xMotivo><cUF>%2</cUF><dhRecbto>2024-01-10T10:00:00-03:00</dhRecbto>"
               "<tMed>%3</tMed><xObs>Janela de manutencao as 22h</xObs></retConsStatServ></nfeResultMsg></soap:Body>"
               "</soap:Envelope>")
        .arg(QLatin1String(cStat), QLatin1String(cUF), QLatin1String(tMed))
        .toUtf8();
  };
  // The code holds a letter O in place of the zero and the state a letter S after the 3, so
  // neither is a number although both look like one.
  const struct {
    const char *cStat, *cUF, *erro;
  } casos[] = {
      {"1O7", "35", "'1O7' não é um valor numérico válido (<cStat>)"},
      {"107", "3S", "'3S' não é um valor numérico válido (<cUF>)"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.erro);
    aut->defineRespostaBruta(resposta(c.cStat, c.cUF, "1"));
    TNFeStatusServico st(&nfe);
    // Here the call throws instead of returning false, and erroDe gives back the text.
    const QString e = erroDe([&] { st.ExecutarChamada(); });
    EXPECT_TRUE(e.contains(QString::fromUtf8(c.erro)) &&
                e.contains(QStringLiteral("A resposta do status do serviço não pôde ser lida (")))
        << e.toStdString();
  }
  aut->defineRespostaBruta(resposta("107", "35", "1,5"));
  TNFeStatusServico st(&nfe);
  EXPECT_TRUE(st.ExecutarChamada()) << st.Mensagem.toStdString();
  // The message joins the reason and the observation with a line break; a time of 1,5 counts as 0.
  EXPECT_EQ(st.Mensagem, QStringLiteral("Servico em Operacao\r\nJanela de manutencao as 22h"));
  EXPECT_EQ(st.TMed, 0);
  aut->defineRespostaBruta(QByteArray());
}

TEST_F(Servicos, StatusDoServico) {
  TNFeStatusServico st(&nfe);
  ASSERT_TRUE(st.ExecutarChamada());
  EXPECT_EQ(st.cStat, 107);
  EXPECT_EQ(st.cUF, 35);
  EXPECT_EQ(st.VersaoDados, QStringLiteral("4.00"));
  // With no observation in the answer, the message still ends in the line break that would part
  // the two.
  EXPECT_EQ(st.Mensagem, QStringLiteral("Serviço em Operação\r\n"));
  // The listener of the fixture records the status set when the call starts and the return to 0 at
  // its end.
  EXPECT_EQ(status, (QList<int>{1, 0}));
  EXPECT_TRUE(st.Envelope.contains(QStringLiteral(
      "<soap12:Body><nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\">")));
  const auto reqs = aut->requisicoes();
  // Exactly one request left the client; the check also guards the index used below.
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_TRUE(reqs[0].esquemaValido) << reqs[0].errosEsquema.join(u'\n').toStdString();
  EXPECT_EQ(reqs[0].acao,
            QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF"));
  // AjustaAguardaConsultaRet takes the wait from the answer (tMed 1 second).
  nfe.Configuracoes()->WebServices()->AjustaAguardaConsultaRet = true;
  ASSERT_TRUE(st.ExecutarChamada());
  EXPECT_EQ(nfe.Configuracoes()->WebServices()->AguardarConsultaRet, 1000u);

  aut->defineStatusServico(109, QStringLiteral("Serviço Paralisado sem Previsão"));
  // A service reported as stopped is an answer, not an error of transport: the call returns false
  // and cStat keeps 109. Once the authority is down, the call throws.
  EXPECT_FALSE(st.ExecutarChamada());
  EXPECT_EQ(st.cStat, 109);
  aut->para();
  const QString e = erroDe([&] { st.ExecutarChamada(); });
  EXPECT_TRUE(
      e.startsWith(QStringLiteral("WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.\r\n"
                                  "Erro de comunicação com")))
      << e.toStdString();
  // The status is back at 0 even after the call that threw, so a listener is not left with the
  // status of a running call.
  EXPECT_EQ(nfe.Status(), 0);
}

TEST_F(Servicos, ConsultaCadastro) {
  TNFeConsultaCadastro cad(&nfe);
  cad.CNPJ = QStringLiteral("11222333000181");
  ASSERT_TRUE(cad.ExecutarChamada()) << cad.Mensagem.toStdString()
                                     << aut->requisicoes().back().errosEsquema.join(u'\n').toStdString()
                                     << cad.RespostaSoap.toStdString();
  EXPECT_EQ(cad.cStat, 111);
  // The test set no state before the call; SP is the one configured by the fixture.
  EXPECT_EQ(cad.UF, QStringLiteral("SP"));
  ASSERT_EQ(cad.RetConsCad->InfCad.Count(), 1);
  EXPECT_EQ(cad.RetConsCad->InfCad.Items(0)->xNome, QStringLiteral("EMPRESA TESTE LTDA"));
  EXPECT_TRUE(aut->requisicoes().back().esquemaValido);
  // Mato Grosso: the body element is consultaCadastro for that call only.
  cad.UF = QStringLiteral("MT");
  ASSERT_TRUE(cad.ExecutarChamada());
  EXPECT_EQ(aut->requisicoes().back().elementoCorpo, QStringLiteral("consultaCadastro"));
  EXPECT_TRUE(cad.Envelope.contains(QStringLiteral("<nfeDadosMsg><ConsCad")));
  // The same object goes back to SP, which shows that the element chosen for MT does not stick to
  // the client.
  cad.UF = QStringLiteral("SP");
  ASSERT_TRUE(cad.ExecutarChamada());
  EXPECT_EQ(aut->requisicoes().back().elementoCorpo, QStringLiteral("nfeDadosMsg"));
  // This issuer is answered with 259, which makes the call return false without throwing.
  cad.CNPJ = QStringLiteral("00000000000191");
  EXPECT_FALSE(cad.ExecutarChamada());
  EXPECT_EQ(cad.cStat, 259);
}

TEST_F(Servicos, InutilizacaoDeFaixa) {
  TNFeInutilizacao inu(&nfe);
  // The length counts after trimming: the text has 16 characters with its blanks and 13 without,
  // below the minimum of 15.
  EXPECT_EQ(
      erroDe([&] { inu.SetJustificativa(QStringLiteral("  14 caracteres ")); }),
      QStringLiteral(
          "A Justificativa para Inutilização de numeração da Nota Fiscal Eletronica deve ter no minimo 15 caracteres"));
  // Blanks alone count as nothing given and get the other message, so the empty case is told apart
  // from the short one.
  EXPECT_EQ(erroDe([&] { inu.SetJustificativa(QStringLiteral("   ")); }),
            QStringLiteral("Informar uma Justificativa para Inutilização de numeração da Nota Fiscal Eletronica"));
  inu.SetJustificativa(QStringLiteral("Numeracao pulada por falha do sistema"));
  inu.CNPJ = QStringLiteral("11222333000181");
  // With a valid justification and the issuer set, the model is what stops this call, by throwing.
  inu.Modelo = 66;
  EXPECT_EQ(erroDe([&] { inu.ExecutarChamada(); }), QStringLiteral("Modelo Inválido: 66"));
  inu.Modelo = 65;
  inu.Serie = 1;
  inu.Ano = 2024;
  inu.NumeroInicial = 100;
  inu.NumeroFinal = 110;
  nfe.Configuracoes()->Arquivos()->PathInu = pasta.filePath(QStringLiteral("inu"));
  ASSERT_TRUE(inu.ExecutarChamada()) << inu.Mensagem.toStdString()
                                     << aut->requisicoes().back().errosEsquema.join(u'\n').toStdString()
                                     << aut->requisicoes().back().errosAssinatura.join(u'\n').toStdString()
                                     << aut->requisicoes().back().mensagem.toStdString();
  EXPECT_EQ(inu.cStat, 102);
  EXPECT_EQ(inu.Protocolo.size(), 15);
  // A copy of the record, taken before the second call below adds another.
  const auto r = aut->requisicoes().back();
  EXPECT_TRUE(r.esquemaValido) << r.errosEsquema.join(u'\n').toStdString();
  EXPECT_EQ(r.assinaturas, 1);
  EXPECT_TRUE(r.assinaturasValidas);
  EXPECT_TRUE(QFile::exists(inu.NomeArquivo)) << inu.NomeArquivo.toStdString();
  // The name joins state 35, year 24, the issuer, model 65, the series in three digits and both
  // numbers in nine: 001, 000000100 and 000000110.
  EXPECT_TRUE(inu.NomeArquivo.endsWith(QStringLiteral("/35241122233300018165001000000100000000110-procInutNFe.xml")));
  QFile f(inu.NomeArquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString proc = QString::fromUtf8(f.readAll());
  EXPECT_TRUE(
      proc.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ProcInutNFe versao=\"4.00\"")));
  EXPECT_TRUE(proc.contains(QStringLiteral("<cStat>102</cStat>")));
  // Removed so that the check at the end proves the second call wrote the file again and did not
  // merely find the old one.
  QFile::remove(inu.NomeArquivo);
  // The same range again: 563, the document is still stored and the call fails.
  EXPECT_FALSE(inu.ExecutarChamada());
  EXPECT_EQ(inu.cStat, 563);
  EXPECT_TRUE(QFile::exists(inu.NomeArquivo));
}

// A voiding answered as done for another range than asked (another first or last
// number, series, model, year or issuer) voids nothing of the request: the call
// fails naming both ranges, no protocol is kept and no document is stored.
TEST_F(Servicos, InutilizacaoRespondidaComOutraFaixaNaoGuardaNada) {
  // The code and the range are the two variable parts. The range goes in last and the code carries
  // no markers, so the chained calls cannot mix them up.
  const auto resposta = [](int cStat, const QString& faixa) {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
               "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><nfeResultMsg "
               "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeInutilizacao4\"><retInutNFe versao=\"4.00\" "
               "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infInut Id=\"ID135240000000099\"><tpAmb>2</tpAmb>"
               "<verAplic>t</verAplic><cStat>%1</cStat><xMotivo>Inutilizacao de numero homologado</xMotivo>"
               "<cUF>35</cUF>%2<dhRecbto>2024-01-10T10:00:00-03:00</dhRecbto><nProt>135240000000099</nProt>"
               "</infInut></retInutNFe></nfeResultMsg></soap:Body></soap:Envelope>")
        .arg(cStat)
        .arg(faixa)
        .toUtf8();
  };
  // The fields are texts and not numbers so that malformed values can be written as well, as the
  // answers read in part do further down.
  const auto faixa = [](const char* ano, const char* cnpj, const char* mod, const char* serie, const char* ini,
                        const char* fim) {
    return QStringLiteral("<ano>%1</ano><CNPJ>%2</CNPJ><mod>%3</mod><serie>%4</serie><nNFIni>%5</nNFIni>"
                          "<nNFFin>%6</nNFFin>")
        .arg(QLatin1String(ano), QLatin1String(cnpj), QLatin1String(mod), QLatin1String(serie), QLatin1String(ini),
             QLatin1String(fim));
  };
  struct Caso {
    const char* nome;
    int cStat;
    QString faixa;
  };
  // The asked range is 200 to 210. The first and last cases move both numbers, to 100 to 120 with
  // code 102 and 300 to 310 with 563; the five after the first change a single field. One answer
  // has no range at all, which counts as another range and not as agreement.
  const QList<Caso> casos{
      {"outro inicio", 102, faixa("24", "11222333000181", "65", "1", "100", "120")},
      {"outro fim", 102, faixa("24", "11222333000181", "65", "1", "200", "220")},
      {"outra serie", 102, faixa("24", "11222333000181", "65", "2", "200", "210")},
      {"outro modelo", 102, faixa("24", "11222333000181", "55", "1", "200", "210")},
      {"outro ano", 102, faixa("23", "11222333000181", "65", "1", "200", "210")},
      {"outro emitente", 102, faixa("24", "99888777000161", "65", "1", "200", "210")},
      {"sem a faixa", 102, QString()},
      {"ja pedida de outra faixa", 563, faixa("24", "11222333000181", "65", "1", "300", "310")},
  };
  nfe.Configuracoes()->Arquivos()->PathInu = pasta.filePath(QStringLiteral("inu-outra"));
  // The request: numbers 200 to 210 of series 1, model 65, of 2024.
  const auto pede = [](TNFeInutilizacao& inu) {
    inu.SetJustificativa(QStringLiteral("Numeracao pulada por falha do sistema"));
    inu.CNPJ = QStringLiteral("11222333000181");
    inu.Modelo = 65;
    inu.Serie = 1;
    inu.Ano = 2024;
    inu.NumeroInicial = 200;
    inu.NumeroFinal = 210;
  };
  // No protocol taken and no document stored.
  const auto nadaGuardado = [&](const TNFeInutilizacao& inu) {
    EXPECT_TRUE(inu.Protocolo.isEmpty());
    EXPECT_TRUE(inu.XMLProcInutNFe.isEmpty());
    // The scan goes into subfolders, and a folder that was never created simply yields no file.
    EXPECT_FALSE(QDirIterator(pasta.filePath(QStringLiteral("inu-outra")), QDir::Files,
                              QDirIterator::Subdirectories)
                     .hasNext())
        << "document stored";
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    aut->defineRespostaBruta(resposta(c.cStat, c.faixa));
    // A new client per case, so a protocol or document text seen by nadaGuardado can come from
    // this answer alone.
    TNFeInutilizacao inu(&nfe);
    pede(inu);
    // An answer read whole but for another range returns false with the reason in Mensagem; the
    // answers that cannot be read, further down, throw.
    EXPECT_FALSE(inu.ExecutarChamada());
    // The text ends with the values of the request, so both ranges can be compared by whoever
    // reads it.
    EXPECT_TRUE(inu.Mensagem.startsWith(QStringLiteral("A resposta da inutilização é da faixa de ")) &&
                inu.Mensagem.endsWith(QStringLiteral(", não da pedida de 200 a 210 (série 1, modelo 65, CNPJ "
                                                     "11222333000181): nada foi inutilizado por ela !!!")))
        << inu.Mensagem.toStdString();
    nadaGuardado(inu);
  }
  // An answer read only in part (a value of its range that is no number) is refused
  // naming the tag: it named a range of zeros as the authority's, or stored the
  // voiding already asked (563) with no protocol.
  struct Lido {
    const char* nome;
    int cStat;
    QString faixa;
    const char* erro;
  };
  // The plus sign is refused although +200 would convert to 200, the very number asked. In 21O the
  // last character is a letter. The 563 case shows that the check also guards the path that stores
  // a voiding already done.
  const QList<Lido> lidos{
      {"ano", 102, faixa("2,4", "11222333000181", "65", "1", "200", "210"), "'2,4' não é um valor numérico válido (<ano>)"},
      {"fim", 102, faixa("24", "11222333000181", "65", "1", "200", "21O"), "'21O' não é um valor numérico válido (<nNFFin>)"},
      {"ja pedida", 563, faixa("24", "11222333000181", "65", "1", "+200", "210"),
       "'+200' não é um valor numérico válido (<nNFIni>)"},
  };
  for (const Lido& c : lidos) {
    SCOPED_TRACE(c.nome);
    aut->defineRespostaBruta(resposta(c.cStat, c.faixa));
    TNFeInutilizacao inu(&nfe);
    pede(inu);
    const QString e = erroDe([&] { inu.ExecutarChamada(); });
    EXPECT_TRUE(e.contains(QString::fromUtf8(c.erro)) && e.contains(QStringLiteral("nada foi inutilizado por ela !!!")))
        << e.toStdString();
    nadaGuardado(inu);
  }
  // The range asked, as the authority answers it, is voided.
  aut->defineRespostaBruta(resposta(102, faixa("24", "11222333000181", "65", "1", "200", "210")));
  TNFeInutilizacao inu(&nfe);
  pede(inu);
  EXPECT_TRUE(inu.ExecutarChamada()) << inu.Mensagem.toStdString();
  // The protocol is the nProt of the answer, the same value the refused answers carried: there it
  // had to be left out.
  EXPECT_EQ(inu.Protocolo, QStringLiteral("135240000000099"));
  aut->defineRespostaBruta(QByteArray());
}

TEST_F(Servicos, CSCDistribuicaoEChamadaLivre) {
  nfe.Configuracoes()->Geral()->SetModeloDF(moNFCe);
  TAdministrarCSCNFCe csc(&nfe);
  csc.raizCNPJ = QStringLiteral("11222333");
  csc.indOp = iocNovoCSC;
  ASSERT_TRUE(csc.ExecutarChamada());
  EXPECT_EQ(csc.retAdmCSCNFCe->cStat, 151);
  ASSERT_EQ(csc.retAdmCSCNFCe->dadosCsc.Count(), 1);
  EXPECT_EQ(csc.retAdmCSCNFCe->dadosCsc.Items(0)->codigoCsc.size(), 16);

  TDistribuicaoDFe dist(&nfe);
  dist.cUFAutor = 35;
  dist.CNPJCPF = QStringLiteral("11222333000181");
  ASSERT_TRUE(dist.ExecutarChamada());
  EXPECT_EQ(dist.retDistDFeInt->cStat, 137);
  EXPECT_TRUE(aut->requisicoes().back().esquemaValido);
  EXPECT_EQ(aut->requisicoes().back().elementoCorpo, QStringLiteral("nfeDistDFeInteresse"));

  TNFeEnvioWebService livre(&nfe);
  livre.URLEnvio = aut->urlBase() + QStringLiteral("/ws/NFeStatusServico4");
  // An asterisk given as the action shows up in the error text, while the request goes out with an
  // empty action.
  livre.SoapActionEnvio = QStringLiteral("*");
  livre.XMLEnvio = QStringLiteral(
      "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
      "<cUF>35</cUF><xServ>STATUS</xServ></consStatServ>");
  // The free call carries no namespace of its own: the authority refuses the body.
  const QString e = erroDe([&] { livre.ExecutarChamada(); });
  EXPECT_TRUE(
      e.startsWith(QStringLiteral("WebService: *\r\n- Inativo ou Inoperante tente novamente.\r\nErro HTTP 500")))
      << e.toStdString();
  // Versao is not set by the test: 4.00 is the versao attribute of the XML handed in.
  EXPECT_EQ(livre.Versao, QStringLiteral("4.00"));
  EXPECT_TRUE(aut->requisicoes().back().acao.isEmpty());
  // None of the three calls of this test left an envelope file in the save folder.
  EXPECT_TRUE(QDir(pasta.path()).entryList({QStringLiteral("*-soap.xml")}, QDir::Files).isEmpty());
}

namespace {
// Adds an event to the component's own lot and returns it by reference, for the caller to add what
// its type needs. The reference is to an item of that list, so it must not be used after
// Evento.Clear(). Sequence 1 and the test environment are the same for the events made here.
TInfEvento& novoEvento(TKvNFe& nfe, TdfeTpEvento tipo, const QString& chave) {
  TInfEvento& e = nfe.EventoNFe.Evento.New()->InfEvento;
  e.chNFe = chave;
  e.CNPJ = QStringLiteral("11222333000181");
  e.tpAmb = taHomologacao;
  e.dhEvento = AgoraDFe();
  e.tpEvento = tipo;
  e.nSeqEvento = 1;
  return e;
}
// The test authority answers an event on this key with 494, as it holds no such note.
const QString kChaveDesconhecida = QStringLiteral("35240111222333000181650010000000011000000010");
}  // namespace

TEST_F(Servicos, LoteDeEventosSemNotaNaAutoridade) {
  // The zone is global configuration and this fixture does not guard it, so the test sets
  // tzSistema again at its end.
  TimeZoneConf().SetModoDeteccao(tzPCN);
  TInfEvento& canc = novoEvento(nfe, teCancelamento, kChaveDesconhecida);
  canc.detEvento.nProt = QStringLiteral("135240000000001");
  canc.detEvento.xJust = QStringLiteral("Cancelamento de teste da venda");
  TNFeEnvEvento ev(&nfe);
  ev.idLote = 42;
  ASSERT_TRUE(ev.ExecutarChamada()) << ev.Mensagem.toStdString();
  // There are two levels of status: 128 is the lot's, and the call succeeds with it; the event's
  // own, 494, is in RetInfEvento.
  EXPECT_EQ(ev.cStat, 128);
  const auto r = aut->requisicoes().back();
  EXPECT_EQ(r.servico, QStringLiteral("NFeRecepcaoEvento4"));
  EXPECT_TRUE(r.esquemaValido) << r.errosEsquema.join(u'\n').toStdString();
  EXPECT_EQ(r.assinaturas, 1);
  EXPECT_TRUE(r.assinaturasValidas);
  // The lot number given to the client is copied to the component's lot, and it also begins the
  // name of the request file, 42-ped-eve.xml.
  EXPECT_EQ(nfe.EventoNFe.idLote, 42);
  // The Id is made of the type 110111, the key and the sequence in two digits.
  EXPECT_EQ(canc.ID, QStringLiteral("ID110111") + kChaveDesconhecida + QStringLiteral("01"));
  const TRetInfEvento& ret = nfe.EventoNFe.Evento.Items(0)->RetInfEvento;
  EXPECT_EQ(ret.cStat, 494);  // no such note at the authority: no processed event
  EXPECT_TRUE(ret.XML.isEmpty());
  EXPECT_TRUE(QFileInfo::exists(pasta.filePath(QStringLiteral("42-ped-eve.xml"))));

  // A detail outside its schema fails before anything is sent.
  aut->limpaRequisicoes();
  // canc still refers to the event in the lot, so changing it changes what the next call validates
  // and would send.
  canc.detEvento.xJust = QStringLiteral("curta");
  EXPECT_TRUE(
      erroDe([&] { ev.ExecutarChamada(); }).startsWith(QStringLiteral("Falha na validação dos dados do Evento: ")));
  // Event types without a schema.
  nfe.EventoNFe.Evento.Clear();
  // The event with the short justification has been cleared from the lot, so this new one is what
  // the call stops at; canc is not used from here on.
  novoEvento(nfe, teRegistroCTe, kChaveDesconhecida);
  EXPECT_EQ(erroDe([&] { ev.ExecutarChamada(); }),
            QStringLiteral("Falha na validação da Mensagem do Evento: Schema do Evento não foi definido"));
  // The record was emptied before the two failing calls, so this covers both.
  EXPECT_TRUE(aut->requisicoes().empty());
  TimeZoneConf().SetModoDeteccao(tzSistema);
}

// A cancellation answered by the authority for another event of the same note
// (a correction letter registered, or the cancellation of another sequence) is
// no answer of it: no state, no document, and the reason says which event the
// answer is of. Answers that name no type or sequence (a rejection), or that
// hold the asked event after another one of the same note, are still taken.
TEST_F(Servicos, EventoSoTomaARespostaDoSeuTipoESequencia) {
  // Builds one event answer: the status and the key have fixed places, and campos carries the
  // type, sequence and protocol, or nothing for a rejection that names no event.
  const auto retEvento = [](int cStat, const QString& campos) {
    return QStringLiteral("<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>t</verAplic>"
                          "<cOrgao>35</cOrgao><cStat>%1</cStat><xMotivo>Motivo %1</xMotivo><chNFe>%2</chNFe>%3"
                          "</infEvento></retEvento>")
        .arg(QString::number(cStat), kChaveDesconhecida, campos);
  };
  // The fields added when an event is registered. The protocol is the same in the cases below, so
  // it cannot tell which answer was taken; the status does that.
  const auto registrado = [](const char* tp, const char* seq) {
    return QStringLiteral("<tpEvento>%1</tpEvento><xEvento>Evento</xEvento><nSeqEvento>%2</nSeqEvento>"
                          "<dhRegEvento>2024-01-10T10:00:00-03:00</dhRegEvento><nProt>135240000000555</nProt>")
        .arg(QLatin1String(tp), QLatin1String(seq));
  };
  // Wraps one or more answers in a lot with status 128, so the call itself succeeds and the
  // outcome has to be read from the event.
  const auto lote = [](const QString& rets) {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
               "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><nfeResultMsg "
               "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeRecepcaoEvento4\"><retEnvEvento versao=\"1.00\" "
               "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><idLote>7</idLote><tpAmb>2</tpAmb><verAplic>t</verAplic>"
               "<cOrgao>35</cOrgao><cStat>128</cStat><xMotivo>Lote de Evento Processado</xMotivo>%1</retEnvEvento>"
               "</nfeResultMsg></soap:Body></soap:Envelope>")
        .arg(rets)
        .toUtf8();
  };
  // A status of 0 means that the answer was left out: RetInfEvento then holds the explanation in
  // xMotivo and no protocol. The last case uses 155 for the wanted event and 135 for the other
  // one, so the status shows which of the two was taken.
  const struct {
    const char* nome;
    QString rets;
    int cStat;           // taken into the asked cancellation
    const char* motivo;  // its reason (start)
  } casos[] = {
      {"carta de correcao", retEvento(135, registrado("110110", "1")), 0,
       "a resposta da Sefaz é do evento 110110 (sequência 1), não do evento pedido 110111 (sequência 1): nada foi "
       "registrado por ela !!!"},
      {"outra sequencia", retEvento(135, registrado("110111", "2")), 0,
       "a resposta da Sefaz é do evento 110111 (sequência 2), não do evento pedido 110111 (sequência 1)"},
      {"o pedido", retEvento(135, registrado("110111", "1")), 135, "Motivo 135"},
      {"rejeicao sem tipo", retEvento(494, QString()), 494, "Motivo 494"},
      {"o pedido depois de outro", retEvento(135, registrado("110110", "1")) + retEvento(155, registrado("110111", "1")),
       155, "Motivo 155"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // The lot belongs to the component and outlives the client, so the event of the case before
    // has to go.
    nfe.EventoNFe.Evento.Clear();
    TInfEvento& canc = novoEvento(nfe, teCancelamento, kChaveDesconhecida);
    canc.detEvento.nProt = QStringLiteral("135240000000001");
    canc.detEvento.xJust = QStringLiteral("Cancelamento de teste da venda");
    aut->defineRespostaBruta(lote(c.rets));
    TNFeEnvEvento ev(&nfe);
    ev.idLote = 7;
    // The call returns true even when the answer belongs to another event.
    ASSERT_TRUE(ev.ExecutarChamada()) << ev.Mensagem.toStdString();
    const TRetInfEvento& ret = nfe.EventoNFe.Evento.Items(0)->RetInfEvento;
    EXPECT_EQ(ret.cStat, c.cStat);
    EXPECT_TRUE(ret.xMotivo.startsWith(QString::fromUtf8(c.motivo))) << ret.xMotivo.toStdString();
    // A processed document exists for the registered statuses 135 and 155; for 0 and 494 the XML
    // must be empty.
    EXPECT_EQ(ret.XML.isEmpty(), c.cStat != 135 && c.cStat != 155);
    if (c.cStat == 0) EXPECT_TRUE(ret.nProt.isEmpty());
  }
  aut->defineRespostaBruta(QByteArray());
}

// An event answer with a value that is no number after its status (the sequence, the
// author's body) is refused naming it, and the event asked gets nothing of it: it was
// registered as 135 with the fields read before, with no protocol nor its time.
// So is one registered whose protocol number is missing, blank or no number: the
// cancellation was kept with no protocol to prove it.
TEST_F(Servicos, EventoComRespostaLidaEmParteNadaRegistra) {
  // The status 135 stands before the sequence, the author's body and the protocol in the answer,
  // so a reader that filled the event as it went would already have registered it when it met the
  // bad value.
  const auto lote = [](const char* seq, const char* autor, const char* nProt) {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
               "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><nfeResultMsg "
               "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeRecepcaoEvento4\"><retEnvEvento versao=\"1.00\" "
               "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><idLote>7</idLote><tpAmb>2</tpAmb><verAplic>t</verAplic>"
               "<cOrgao>35</cOrgao><cStat>128</cStat><xMotivo>Lote de Evento Processado</xMotivo><retEvento "
               "versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>t</verAplic><cOrgao>35</cOrgao><cStat>135</cStat>"
               "<xMotivo>Evento registrado</xMotivo><chNFe>%1</chNFe><tpEvento>110111</tpEvento><xEvento>Cancelamento"
               "</xEvento><nSeqEvento>%2</nSeqEvento><cOrgaoAutor>%3</cOrgaoAutor><dhRegEvento>2024-01-10T10:00:00-03:00"
               "</dhRegEvento>%4</infEvento></retEvento></retEnvEvento></nfeResultMsg>"
               "</soap:Body></soap:Envelope>")
        .arg(kChaveDesconhecida, QLatin1String(seq), QLatin1String(autor), QLatin1String(nProt))
        .toUtf8();
  };
  const char* protocolo = "<nProt>135240000000555</nProt>";
  // A leading zero and blanks around a number are accepted (01, and 35 between blanks); a sign, a
  // comma or a point is not. A blank protocol gets the same text as a missing one, while one
  // ending in a letter is quoted.
  const struct {
    const char* seq;
    const char* autor;
    const char* nProt;
    const char* nomeado;  // empty: read whole and taken
  } casos[] = {
      {"1", "35", protocolo, ""},
      {"01", " 35 ", protocolo, ""},
      {"1,0", "35", protocolo, "'1,0' não é um valor numérico válido (<nSeqEvento>)"},
      {"+1", "35", protocolo, "'+1' não é um valor numérico válido (<nSeqEvento>)"},
      {"1", "3.5", protocolo, "'3.5' não é um valor numérico válido (<cOrgaoAutor>)"},
      {"1", "35", "", "o registro do evento não traz o número do protocolo <nProt>"},
      {"1", "35", "<nProt> </nProt>", "o registro do evento não traz o número do protocolo <nProt>"},
      {"1", "35", "<nProt>13524000000055S</nProt>", "o protocolo '13524000000055S' não é um número (<nProt>)"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.seq) + " " + c.autor + " " + c.nProt);
    nfe.EventoNFe.Evento.Clear();
    TInfEvento& canc = novoEvento(nfe, teCancelamento, kChaveDesconhecida);
    canc.detEvento.nProt = QStringLiteral("135240000000001");
    canc.detEvento.xJust = QStringLiteral("Cancelamento de teste da venda");
    aut->defineRespostaBruta(lote(c.seq, c.autor, c.nProt));
    TNFeEnvEvento ev(&nfe);
    ev.idLote = 7;
    QString erro;
    bool aceito = false;
    // Caught by hand and not through erroDe, because the accepted cases need the return value.
    try {
      aceito = ev.ExecutarChamada();
    } catch (const std::exception& e) {
      erro = QString::fromUtf8(e.what());
    }
    const TRetInfEvento& ret = nfe.EventoNFe.Evento.Items(0)->RetInfEvento;
    if (*c.nomeado == 0) {
      EXPECT_TRUE(aceito) << erro.toStdString();
      EXPECT_EQ(ret.cStat, 135);
      EXPECT_EQ(ret.nProt, QStringLiteral("135240000000555"));
      continue;
    }
    EXPECT_TRUE(erro.contains(QString::fromUtf8(c.nomeado)) && erro.contains(QStringLiteral("nada foi registrado")))
        << erro.toStdString();
    // The event in the lot has no status although the answer said 135.
    EXPECT_EQ(ret.cStat, 0);
    EXPECT_TRUE(ret.XML.isEmpty());
    EXPECT_TRUE(ret.nProt.isEmpty());
  }
  aut->defineRespostaBruta(QByteArray());
}

TEST_F(Servicos, ManifestacaoVaiAoAmbienteNacional) {
  // The national authoriser's address told apart from the state's.
  QString tabela = aut->tabelaServicos();
  const qsizetype an = tabela.indexOf(QStringLiteral("[NFCe_AN_H]"));
  // 18 is the length of NFeRecepcaoEvento4, so the mark goes right after the first such name below
  // the heading; the rest of the table is unchanged.
  tabela.insert(tabela.indexOf(QStringLiteral("NFeRecepcaoEvento4"), an) + 18, QStringLiteral("?an"));
  nfe.Configuracoes()->WebServices()->SetParams(tabela.split(QStringLiteral("\r\n")));
  // The test names no authoriser for the event: its type alone has to send it to the national
  // address, though the component is configured for SP.
  novoEvento(nfe, teManifDestCiencia, kChaveDesconhecida);
  TNFeEnvEvento ev(&nfe);
  ev.idLote = 1;
  ASSERT_TRUE(ev.ExecutarChamada());
  EXPECT_TRUE(ev.URL.endsWith(QStringLiteral("?an"))) << ev.URL.toStdString();
}

namespace {
// The MF-e Integrador seen from the clients: records the command and answers what the test sets.
class IntegradorFalso : public TKvIntegradorDFe {
public:
  // Clear empties the command (parameters, component, method) and leaves the answer, the counter
  // and the environment flag, so envios counts across calls and resposta serves more than one.
  void Clear() override {
    parametros.clear();
    componente.clear();
    metodo.clear();
  }
  void SetNomeComponente(const QString& n) override { componente = n; }
  void SetNomeMetodo(const QString& n, bool h) override {
    metodo = n;
    homologacao = h;
  }
  // A name given twice keeps its last value.
  void SetParametro(const QString& n, const QString& v) override { parametros[n] = v; }
  // Counts the sending and gives back the prepared fields; nothing is checked here, as the test
  // looks at what was recorded.
  QStringList Enviar() override {
    ++envios;
    return resposta;
  }
  QMap<QString, QString> parametros;
  QString componente, metodo;
  bool homologacao = false;
  int envios = 0;
  QStringList resposta;
};

// The time comes without a zone and -03:00 is added here, so callers must pass the local time of
// that offset.
QString respostaStatus(const QString& dhRecbto) {
  return QStringLiteral(
             "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
             "<nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\">"
             "<retConsStatServ versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb>"
             "<verAplic>TESTE</verAplic><cStat>107</cStat><xMotivo>Servico em Operacao</xMotivo><cUF>42</cUF>"
             "<dhRecbto>%1-03:00</dhRecbto><tMed>1</tMed></retConsStatServ></nfeResultMsg></soap:Body></soap:Envelope>")
      .arg(dhRecbto);
}
}  // namespace

// Every NFC-e client hands the Integrador its method and parameters; an NF-e never goes through it.
TEST_F(Servicos, IntegradorRecebeMetodoEParametrosDeCadaServico) {
  TimeZoneConf().SetModoDeteccao(tzPCN);
  nfe.Configuracoes()->Geral()->SetModeloDF(moNFCe);
  IntegradorFalso integ;
  // The component holds a pointer to this local object and outlives it, so the pointer is set to
  // nullptr before the test ends.
  nfe.Integrador = &integ;
  // Seven fields: the six before the last fill places, and the seventh is the SOAP answer in
  // Base64.
  integ.resposta = {
      QStringLiteral("1"),
      QStringLiteral("2"),
      QStringLiteral("3"),
      QStringLiteral("4"),
      QStringLiteral("5"),
      QStringLiteral("6"),
      QString::fromLatin1(kv::paraBase64(respostaStatus(QStringLiteral("2024-01-15T10:20:30")).toUtf8()))};
  TWebServices& ws = nfe.WebServices();
  // A loaded note: a cancellation also carries its data.
  NotaFiscal* nota = nfe.NotasFiscais().Add();
  // The Id is the key with NFe in front; the events below are made for the same key.
  nota->NFe.infNFe.Id = QStringLiteral("NFe") + kChaveDesconhecida;
  nota->NFe.ide.cUF = 35;
  nota->NFe.ide.dhEmi = ParaTDateTime(QDateTime(QDate(2024, 1, 15), QTime(10, 20, 30)));
  nota->NFe.total.ICMSTot.vNF = 1.005;  // half a cent: the XML writes 1.01
  // Fills the fields of both event types, a protocol and reason for the cancellation and a text
  // for the correction, so one function serves the two cases. The lot is cleared first, as it
  // would otherwise still hold the event of the case before.
  auto evento = [&](TdfeTpEvento tipo) {
    nfe.EventoNFe.Evento.Clear();
    TInfEvento& e = novoEvento(nfe, tipo, kChaveDesconhecida);
    e.detEvento.nProt = QStringLiteral("135240000000001");
    e.detEvento.xJust = QStringLiteral("Cancelamento de teste da venda");
    e.detEvento.xCorrecao = QStringLiteral("Correcao do endereco do destinatario");
    ws.EnvEvento->idLote = 7;
    ws.EnvEvento->ExecutarChamada();
  };
  const QMap<QString, QString> semNota;
  // What the loaded note must give: the date in digits alone, 20240115102030, and the total
  // rounded to cents. The same keys serve to check that the other services send none of it.
  const QMap<QString, QString> daNota = {{QStringLiteral("NumeroNFCe"), kChaveDesconhecida},
                                         {QStringLiteral("DataHoraNFCeGerado"), QStringLiteral("20240115102030")},
                                         {QStringLiteral("ValorNFCe"), QStringLiteral("1.01")}};
  // extras lists what the command carries beyond the usual parameters; a case with semNota must
  // carry none of the note's data.
  struct Caso {
    const char* nome;
    std::function<void()> chama;
    QString metodo, versaoDados;
    QMap<QString, QString> extras;
  };
  // The functions run in the loop, on the clients that ws owns, so these keep their state from one
  // case to the next. versaoDados is 4.00 in all but the correction letter.
  const std::vector<Caso> casos = {
      {"status", [&] { ws.StatusServico->ExecutarChamada(); }, QStringLiteral("NfeStatusServico2Soap12"),
       QStringLiteral("4.00"), semNota},
      {"consulta",
       [&] {
         ws.Consulta->SetNFeChave(kChaveDesconhecida);
         ws.Consulta->ExecutarChamada();
       },
       QStringLiteral("NfeConsulta2Soap12"), QStringLiteral("4.00"), semNota},
      {"cadastro",
       [&] {
         ws.ConsultaCadastro->CNPJ = QStringLiteral("11222333000181");
         ws.ConsultaCadastro->ExecutarChamada();
       },
       QStringLiteral("CadConsultaCadastro2Soap12"), QStringLiteral("4.00"), semNota},
      {"recibo",
       [&] {
         ws.Recibo->Recibo = QStringLiteral("351000000000001");
         ws.Recibo->ExecutarChamada();
       },
       QStringLiteral("NfeRetAutorizacaoLote12"), QStringLiteral("4.00"), semNota},
      {"inutilizacao",
       [&] {
         ws.Inutiliza(QStringLiteral("11222333000181"), QStringLiteral("Numeracao pulada por falha"), 2024, 65, 1, 5,
                      6);
       },
       QStringLiteral("NfeInutilizacao2Soap12"), QStringLiteral("4.00"), semNota},
      // An event: the version of the event service; a cancellation: the loaded note's data.
      {"carta de correcao", [&] { evento(teCCe); }, QStringLiteral("RecepcaoEvento"), QStringLiteral("1.00"), semNota},
      {"cancelamento", [&] { evento(teCancelamento); }, QStringLiteral("RecepcaoEvento"), QStringLiteral("4.00"),
       daNota},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const int antes = integ.envios;
    // The command is recorded before the answer is read, so an error in the reading does not spoil
    // the checks below.
    try {
      c.chama();
    } catch (const std::exception&) {  // the canned answer is a status answer: the others fail reading it
    }
    ASSERT_EQ(integ.envios, antes + 1);
    EXPECT_EQ(integ.metodo, c.metodo);
    EXPECT_TRUE(integ.homologacao);
    EXPECT_EQ(integ.componente, QStringLiteral("NFCE"));
    EXPECT_EQ(integ.parametros.value(QStringLiteral("versaoDados")), c.versaoDados);
    EXPECT_EQ(integ.parametros.value(QStringLiteral("cUF")), QStringLiteral("35"));
    // QMap::value gives an empty text for a missing key. For the cases without extras this
    // therefore checks that the three note parameters are absent or empty, with nothing left over
    // from an earlier command.
    for (auto it = daNota.cbegin(); it != daNota.cend(); ++it)
      EXPECT_EQ(integ.parametros.value(it.key()), c.extras.value(it.key())) << it.key().toStdString();
    EXPECT_FALSE(integ.parametros.value(QStringLiteral("dados")).isEmpty());
  }
  // The envelope goes as Base64 in "dados"; the seventh field of the reply is the answer.
  EXPECT_TRUE(ws.StatusServico->ExecutarChamada());
  // Decoding must give back the envelope byte for byte as the client holds it.
  EXPECT_EQ(kv::deBase64(integ.parametros.value(QStringLiteral("dados")).toLatin1()),
            ws.StatusServico->Envelope.toUtf8());
  EXPECT_EQ(ws.StatusServico->RespostaSoap, respostaStatus(QStringLiteral("2024-01-15T10:20:30")));
  // Short replies: the Integrador's own text (third field), else a reply not understood.
  integ.resposta = {QStringLiteral("1"), QStringLiteral("Erro"), QStringLiteral("Sessao invalida")};
  // With three fields there is no seventh to decode, and the third ends the error text after a
  // line break. With one field there is no third either, and a fixed text is used.
  EXPECT_TRUE(erroDe([&] { ws.StatusServico->ExecutarChamada(); }).endsWith(QStringLiteral("\r\nSessao invalida")));
  integ.resposta = {QStringLiteral("1")};
  EXPECT_TRUE(erroDe([&] {
                ws.StatusServico->ExecutarChamada();
              }).endsWith(QStringLiteral("\r\nResposta do Integrador inválida")));
  // An NF-e goes to the authority over HTTPS, the Integrador untouched.
  nfe.Configuracoes()->Geral()->SetModeloDF(moNFe);
  const int antes = integ.envios;
  aut->limpaRequisicoes();
  EXPECT_TRUE(ws.StatusServico->ExecutarChamada());
  EXPECT_EQ(integ.envios, antes);
  EXPECT_EQ(aut->requisicoes().size(), 1u);
  // The Integrador stays assigned; the model alone decided the route.
  EXPECT_EQ(nfe.Integrador, &integ);
  nfe.Integrador = nullptr;
  TimeZoneConf().SetModoDeteccao(tzSistema);
}

// A status answer of the shared SVRS authoriser more than 50 whole minutes away from
// now in the state's zone (outside daylight saving) is taken one hour earlier; other authorisers' as they come.
TEST_F(Servicos, StatusDaSVRSComHoraAdiantada) {
  // Replaces the table of the fixture. The two states get their status service at different hosts:
  // the SC address is the shared SVRS one, the SP address the state's own.
  nfe.Configuracoes()->WebServices()->SetParams(
      {QStringLiteral("[NFe_SC_H]"),
       QStringLiteral(
           "NfeStatusServico_4.00=https://nfe-homologacao.svrs.rs.gov.br/ws/NfeStatusServico/NfeStatusServico4.asmx"),
       QStringLiteral("[NFe_SP_H]"),
       QStringLiteral("NfeStatusServico_4.00=https://homologacao.nfe.fazenda.sp.gov.br/ws/nfestatusservico4.asmx")});
  QDateTime enviado;
  // Supplies the answer in place of a transmission. It reads enviado by reference, so a case must
  // set that before the call.
  nfe.OnTransmit = [&](const QByteArray&, const QString&, const QString&, const QString&, QByteArray& resposta,
                       int& http, int&) {
    resposta = respostaStatus(enviado.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))).toUtf8();
    http = 200;
  };
  struct Caso {
    const char* uf;
    int segundos;  // distance of the answer's time from now (negative: ahead)
    bool corrige;
  };
  // The distance is counted in whole minutes and in both directions. 3030 seconds are 50 minutes
  // and a half, so 50, which is not more than 50; 3090 are 51 and a half, so 51, and are
  // corrected. That last half minute also leaves room for the time the call takes. An answer two
  // hours behind is moved an hour further back, and SP is not touched at two hours.
  for (const Caso& c : {Caso{"SC", -7200, true}, Caso{"SC", 7200, true}, Caso{"SC", -1800, false},
                        Caso{"SC", -3030, false}, Caso{"SC", -3090, true}, Caso{"SP", -7200, false}}) {
    SCOPED_TRACE(std::string(c.uf) + " " + std::to_string(c.segundos));
    nfe.Configuracoes()->WebServices()->SetUF(QString::fromLatin1(c.uf));
    // The authority answers in its state's local time, whatever zone this process runs in.
    const QDateTime agora = QDateTime::currentDateTimeUtc().toTimeZone(kvfiscal::FusoDoEstado(QString::fromLatin1(c.uf)));
    // A negative segundos puts the time ahead, hence the change of sign. The milliseconds are
    // dropped because the text of the answer has none, and the comparison below would notice them.
    enviado = agora.addSecs(-c.segundos).addMSecs(-agora.time().msec());
    TNFeStatusServico st(&nfe);
    ASSERT_TRUE(st.ExecutarChamada());
    // Dates are counted in days here: 1.0 / 24 is an hour and 1e-7 is about 9 milliseconds.
    EXPECT_NEAR(st.dhRecbto, ParaTDateTime(enviado) - (c.corrige ? 1.0 / 24 : 0), 1e-7);
  }
}

// The security codes the authority hands out or takes back never reach the exchange files.
TEST_F(Servicos, CodigosDoCSCForaDosArquivosDeTroca) {
  nfe.Configuracoes()->Geral()->SetModeloDF(moNFCe);
  nfe.Configuracoes()->WebServices()->Salvar = true;
  TAdministrarCSCNFCe csc(&nfe);
  csc.raizCNPJ = QStringLiteral("11222333");
  // The first is the code the test authority gives out, compared below; the second is one the test
  // sends to be revoked.
  const QString novo = QStringLiteral("A1B2C3D4E5F6G7H8"), revogado = QStringLiteral("Z9Y8X7W6V5U4T3S2");
  // Each call saves its request and answer, each also as the envelope, in a folder of its own.
  auto arquivosDaChamada = [&](const QString& subpasta) {
    // With a folder per call, the listing holds the files of this call and no earlier ones, so the
    // count of four is exact.
    const QString dir = pasta.filePath(subpasta);
    nfe.Configuracoes()->Arquivos()->SetPathSalvar(dir);
    EXPECT_TRUE(csc.ExecutarChamada());
    QStringList textos;
    for (const QString& a : QDir(dir).entryList({QStringLiteral("*.xml")}, QDir::Files)) {
      QFile f(dir + u'/' + a);
      EXPECT_TRUE(f.open(QIODevice::ReadOnly));
      textos << QString::fromUtf8(f.readAll());
    }
    EXPECT_EQ(textos.size(), 4);
    return textos;
  };
  const QString mascara = QStringLiteral("<codigoCsc>****************</codigoCsc>");
  csc.indOp = iocNovoCSC;
  QStringList textos = arquivosDaChamada(QStringLiteral("novo"));
  EXPECT_EQ(csc.retAdmCSCNFCe->dadosCsc.Items(0)->codigoCsc, novo);  // in memory the code is kept
  EXPECT_TRUE(csc.RetornoServico.contains(novo));
  // The plain code must be in none of the four files and the mask in two: a file that simply left
  // the element out would pass the first check and fail the second.
  EXPECT_EQ(textos.filter(novo).size(), 0);
  EXPECT_EQ(textos.filter(mascara).size(), 2);  // the answer and its envelope
  csc.indOp = iocRevogaCSC;
  csc.idCsc = 1;
  // In a revocation the code travels in the request, so the masked pair is the other one.
  csc.codigoCsc = revogado;
  textos = arquivosDaChamada(QStringLiteral("revogado"));
  EXPECT_TRUE(QString::fromUtf8(aut->requisicoes().back().mensagem).contains(revogado));  // sent as it is
  EXPECT_TRUE(csc.DadosMsg.contains(revogado));
  EXPECT_EQ(textos.filter(revogado).size(), 0);
  EXPECT_EQ(textos.filter(mascara).size(), 2);  // the request and its envelope

  // Every form the XML allows for the code is masked: the answer escaped inside the
  // result element or in a CDATA section, the code in one, the code declaring its
  // namespace.
  const QString ret = QStringLiteral(
      "<retAdmCscNFCe versao=\"1.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb><indOp>2</indOp>"
      "<cStat>151</cStat><xMotivo>Novo CSC gerado com sucesso</xMotivo><dadosCsc><idCsc>000002</idCsc>%1</dadosCsc>"
      "</retAdmCscNFCe>");
  const QString codigo = QStringLiteral("<codigoCsc>") + novo + QStringLiteral("</codigoCsc>");
  // The forms differ in what stands around the code: tags written as entities, a CDATA section
  // about the whole answer or about the code alone, and an xmlns attribute in the opening tag. A
  // mask that looked for the plain element text would miss some of them.
  const struct {
    const char* nome;
    QString resultado;
  } formas[] = {
      {"escapada", ret.arg(codigo).toHtmlEscaped()},
      {"cdata", QStringLiteral("<![CDATA[") + ret.arg(codigo) + QStringLiteral("]]>")},
      {"codigo em cdata", ret.arg(QStringLiteral("<codigoCsc><![CDATA[") + novo + QStringLiteral("]]></codigoCsc>"))},
      {"namespace no codigo", ret.arg(QStringLiteral("<codigoCsc xmlns=\"http://www.portalfiscal.inf.br/nfe\">") +
                                      novo + QStringLiteral("</codigoCsc>"))},
  };
  csc.indOp = iocNovoCSC;
  for (const auto& f : formas) {
    SCOPED_TRACE(f.nome);
    aut->defineRespostaBruta(
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                       "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><cscNFCeResult "
                       "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/CscNFCe\">%1</cscNFCeResult>"
                       "</soap:Body></soap:Envelope>")
            .arg(f.resultado)
            .toUtf8());
    textos = arquivosDaChamada(QString::fromUtf8(f.nome));
    EXPECT_TRUE(csc.RespostaSoap.contains(novo));
    EXPECT_EQ(textos.filter(novo).size(), 0);
    // The asterisks alone are sought, as the tags around them differ from form to form.
    EXPECT_EQ(textos.filter(QStringLiteral("****************")).size(), 2);  // the answer and its envelope
  }
}

// The distribution of the issuer 11222333000181 (state 35) answered by the
// test authority with the retDistDFeInt Ret.
template <class Autoridade>
bool distribui(Autoridade& Aut, TDistribuicaoDFe& Dist, const QString& Ret) {
  // The answer must be set before the call. Ret goes in as child elements of the result, not as
  // escaped text.
  Aut.defineRespostaBruta(
      QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                     "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><nfeDistDFeInteresseResponse "
                     "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeDistribuicaoDFe\"><nfeDistDFeInteresseResult>"
                     "%1</nfeDistDFeInteresseResult></nfeDistDFeInteresseResponse></soap:Body></soap:Envelope>")
          .arg(Ret)
          .toUtf8());
  Dist.cUFAutor = 35;
  Dist.CNPJCPF = QStringLiteral("11222333000181");
  return Dist.ExecutarChamada();
}

// The file names of the documents the distribution hands over come from the
// answer: only a key of 44 digits names a file; a key holding a path ("../",
// "/") or anything else saves nothing, in the download folder or out of it.
TEST_F(Servicos, DistribuicaoGravaSoNaPastaComChaveDeDigitos) {
  // A second folder, outside the component's own, where the absolute path would write.
  QTemporaryDir fora;
  ASSERT_TRUE(fora.isValid());
  // An absolute path that ends in 44 digits: looking at the end of the key is not enough to accept
  // it.
  const QString chaveFora = fora.path() + QStringLiteral("/35240111222333000181550010000000011000000010");
  // A document is compressed with gzip and then written in Base64 inside its docZip element.
  auto doc = [](const QString& schema, const QString& xml) {
    return QStringLiteral("<docZip NSU=\"000000000000001\" schema=\"%1\">%2</docZip>")
        .arg(schema, QString::fromLatin1(kv::paraBase64(kv::compactaGzip(xml.toUtf8()))));
  };
  const QString ns = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
  const QString res = QStringLiteral("<resNFe versao=\"1.01\" xmlns=\"%1\"><chNFe>%2</chNFe><CNPJ>11222333000181</CNPJ>"
                                     "<xNome>Fornecedor</xNome><IE>111</IE><dhEmi>2024-01-10T10:00:00-03:00</dhEmi>"
                                     "<tpNF>1</tpNF><vNF>10.00</vNF><digVal>x</digVal>"
                                     "<dhRecbto>2024-01-10T10:00:01-03:00</dhRecbto><nProt>135240000000001</nProt>"
                                     "<cSitNFe>1</cSitNFe></resNFe>");
  // The second marker takes two documents at once, the absolute path and the good key; the others
  // bring a key starting with ../ and one that is nothing but path.
  const QString ret =
      QStringLiteral("<retDistDFeInt versao=\"1.01\" xmlns=\"%1\"><tpAmb>2</tpAmb><verAplic>t</verAplic>"
                     "<cStat>138</cStat><xMotivo>Documento localizado</xMotivo>"
                     "<dhResp>2024-01-10T10:00:00-03:00</dhResp><ultNSU>000000000000003</ultNSU>"
                     "<maxNSU>000000000000003</maxNSU><loteDistDFeInt>%2%3%4</loteDistDFeInt></retDistDFeInt>")
          .arg(ns, doc(QStringLiteral("resNFe_v1.01.xsd"), res.arg(ns, chaveFora)) +
                       doc(QStringLiteral("resNFe_v1.01.xsd"),
                           res.arg(ns, QStringLiteral("35240111222333000181550010000000031000000030"))),
               doc(QStringLiteral("resNFe_v1.01.xsd"),
                   res.arg(ns, QStringLiteral("../35240111222333000181550010000000021000000020"))),
               doc(QStringLiteral("resNFe_v1.01.xsd"), res.arg(ns, QStringLiteral("../.."))));
  TDistribuicaoDFe dist(&nfe);
  ASSERT_TRUE(distribui(*aut, dist, ret)) << dist.Mensagem.toStdString();
  // All four are read and kept in memory; the restriction is on writing files.
  ASSERT_EQ(dist.retDistDFeInt->docZip.Count(), 4);
  EXPECT_TRUE(QDir(fora.path()).entryList(QDir::Files).isEmpty());
  // A name with a folder in it would land beside the program's working folder.
  for (const char* nome : {"../35240111222333000181550010000000021000000020-resNFe.xml", "../..-resNFe.xml"})
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(QLatin1String(nome)))) << nome;
  QStringList salvos;
  QDirIterator it(pasta.path(), {QStringLiteral("*-resNFe.xml")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) salvos << QFileInfo(it.next()).fileName();
  salvos.sort();
  // One name in the whole tree: the good key was saved, which shows that the others were refused
  // and not that saving was off.
  EXPECT_EQ(salvos, QStringList{QStringLiteral("35240111222333000181550010000000031000000030-resNFe.xml")});
}

// Each event summary the distribution hands over is saved under its own code:
// two events of one note outside the known list (with the same sequence) keep
// their codes and their files, beside a known one.
TEST_F(Servicos, DistribuicaoGuardaCadaEventoPeloSeuCodigo) {
  nfe.Configuracoes()->Arquivos()->Salvar = true;
  nfe.Configuracoes()->Arquivos()->SalvarEvento = true;
  const QString chave = QStringLiteral("35240111222333000181550010000000031000000030");
  const QString ns = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
  // The code alone changes; key and sequence are the same in the three summaries, so nothing else
  // can tell their files apart.
  auto evento = [&](const char* codigo) {
    const QString xml = QStringLiteral("<resEvento versao=\"1.01\" xmlns=\"%1\"><cOrgao>91</cOrgao><CNPJ>11222333000181"
                                       "</CNPJ><chNFe>%2</chNFe><dhEvento>2024-01-10T10:00:00-03:00</dhEvento>"
                                       "<tpEvento>%3</tpEvento><nSeqEvento>1</nSeqEvento><xEvento>Evento</xEvento>"
                                       "<dhRecbto>2024-01-10T10:00:01-03:00</dhRecbto><nProt>135240000000001</nProt>"
                                       "</resEvento>")
                            .arg(ns, chave, QLatin1String(codigo));
    return QStringLiteral("<docZip NSU=\"000000000000001\" schema=\"resEvento_v1.01.xsd\">%1</docZip>")
        .arg(QString::fromLatin1(kv::paraBase64(kv::compactaGzip(xml.toUtf8()))));
  };
  const QString ret =
      QStringLiteral("<retDistDFeInt versao=\"1.01\" xmlns=\"%1\"><tpAmb>2</tpAmb><verAplic>t</verAplic>"
                     "<cStat>138</cStat><xMotivo>Documento localizado</xMotivo>"
                     "<dhResp>2024-01-10T10:00:00-03:00</dhResp><ultNSU>000000000000003</ultNSU>"
                     "<maxNSU>000000000000003</maxNSU><loteDistDFeInt>%2</loteDistDFeInt></retDistDFeInt>")
          .arg(ns, evento("610500") + evento("610501") + evento("110111"));
  TDistribuicaoDFe dist(&nfe);
  ASSERT_TRUE(distribui(*aut, dist, ret)) << dist.Mensagem.toStdString();
  ASSERT_EQ(dist.retDistDFeInt->docZip.Count(), 3);
  QStringList salvos;
  QDirIterator it(pasta.path(), {QStringLiteral("*-resEventoNFe.xml")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) salvos << QFileInfo(it.next()).fileName();
  // The iteration order is not defined, so the names are sorted before the comparison.
  salvos.sort();
  // The name is code, key and sequence in two digits. If codes outside the known list shared one
  // value, 610500 and 610501 would give the same name and one file would replace the other.
  EXPECT_EQ(salvos, (QStringList{QStringLiteral("110111") + chave + QStringLiteral("01-resEventoNFe.xml"),
                                 QStringLiteral("610500") + chave + QStringLiteral("01-resEventoNFe.xml"),
                                 QStringLiteral("610501") + chave + QStringLiteral("01-resEventoNFe.xml")}));
}

// A query answer whose cancelling event reads only in part (its sequence no number)
// is refused naming the tag, and nothing of it is kept: the note was taken as
// cancelled with no cancellation protocol, and the event saved.
TEST_F(Servicos, ConsultaComEventoLidoEmParteNadaGrava) {
  nfe.Configuracoes()->Arquivos()->Salvar = true;
  nfe.Configuracoes()->Arquivos()->SalvarEvento = true;
  const QString chave = QStringLiteral("35240111222333000181550010000000011000000018");
  // seq goes into the registered answer alone; the event inside the same document keeps sequence
  // 1, and its Id ends in 01. A single field therefore decides between the two runs.
  const auto resposta = [&](const char* seq) {
    const QString ret =
        QStringLiteral(
            "<retConsSitNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb>"
            "<verAplic>t</verAplic><cStat>101</cStat><xMotivo>Cancelamento de NF-e homologado</xMotivo><cUF>35</cUF>"
            "<dhRecbto>2024-01-10T10:00:00-03:00</dhRecbto><chNFe>%1</chNFe><procEventoNFe versao=\"1.00\">"
            "<evento versao=\"1.00\"><infEvento Id=\"ID110111%3\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>"
            "11222333000181</CNPJ><chNFe>%1</chNFe><dhEvento>2024-01-10T10:00:00-03:00</dhEvento><tpEvento>110111"
            "</tpEvento><nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento></infEvento></evento><retEvento "
            "versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>t</verAplic><cOrgao>35</cOrgao><cStat>135</cStat>"
            "<xMotivo>Evento registrado</xMotivo><chNFe>%1</chNFe><tpEvento>110111</tpEvento><nSeqEvento>%2"
            "</nSeqEvento><dhRegEvento>2024-01-10T10:00:01-03:00</dhRegEvento><nProt>135240000000777</nProt>"
            "</infEvento></retEvento></procEventoNFe></retConsSitNFe>")
            .arg(chave, QLatin1String(seq), chave + QStringLiteral("01"));
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                          "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><nfeResultMsg "
                          "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeConsultaProtocolo4\">%1</nfeResultMsg>"
                          "</soap:Body></soap:Envelope>")
        .arg(ret)
        .toUtf8();
  };
  // Looks through the whole save folder, so an event stored under a subfolder is found too.
  const auto eventosSalvos = [&] {
    QStringList salvos;
    QDirIterator it(pasta.path(), {QStringLiteral("*-procEventoNFe.xml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) salvos << QFileInfo(it.next()).fileName();
    return salvos;
  };
  aut->defineRespostaBruta(resposta("1,0"));
  QString erro;
  try {
    nfe.Consultar(chave, true);
  } catch (const std::exception& e) {
    erro = QString::fromUtf8(e.what());
  }
  EXPECT_TRUE(erro.contains(QStringLiteral("'1,0' não é um valor numérico válido (<nSeqEvento>)")) &&
              erro.contains(QStringLiteral("nada foi gravado")))
      << erro.toStdString();
  // The protocol 135240000000777 was readable in the answer, but it belongs to the refused event,
  // so it must not stay in the client.
  EXPECT_TRUE(nfe.WebServices().Consulta->Protocolo.isEmpty());
  EXPECT_TRUE(eventosSalvos().isEmpty()) << eventosSalvos().join(u' ').toStdString();
  // The same answer whole: the note cancelled by the event's protocol, the event saved.
  aut->defineRespostaBruta(resposta("1"));
  ASSERT_TRUE(nfe.Consultar(chave, true));
  // The answer holds no protocol of the note itself; this one is the nProt of the cancelling
  // event.
  EXPECT_EQ(nfe.WebServices().Consulta->Protocolo, QStringLiteral("135240000000777"));
  EXPECT_EQ(eventosSalvos().size(), 1);
  aut->defineRespostaBruta(QByteArray());
}

// The events the query of a note hands over are saved each under its Id: only an
// Id of 52 digits names a file; one holding a path (to a folder out of the
// events' folder) saves nothing there and is named in the log, and the other
// events are saved.
TEST_F(Servicos, ConsultaGravaEventosSoComIdDeDigitos) {
  QTemporaryDir fora;
  ASSERT_TRUE(fora.isValid());
  const QString chave = QStringLiteral("35240111222333000181550010000000011000000018");
  const QString ns = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
  const QString caminho = fora.path() + QStringLiteral("/");
  // Ones fill the path up to 52 characters, the length of a real Id (type 6, key 44, sequence 2),
  // so a check of the length alone would let it pass.
  const QString idFora = caminho + QString(52 - caminho.size(), u'1');
  // Also stops the test when the temporary path is itself longer than 52 characters, as no filling
  // is added then.
  ASSERT_EQ(idFora.size(), 52);
  // Both events name the same note, type and sequence in their fields and differ by the Id alone,
  // so the Id is what decides whether a file is written.
  auto evento = [&](const QString& id) {
    return QStringLiteral("<procEventoNFe versao=\"1.00\" xmlns=\"%1\"><evento versao=\"1.00\"><infEvento "
                          "Id=\"ID%2\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ><chNFe>%3"
                          "</chNFe><dhEvento>2024-01-10T10:00:00-03:00</dhEvento><tpEvento>110110</tpEvento>"
                          "<nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento></infEvento></evento>"
                          "<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>t</verAplic>"
                          "<cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>Evento registrado</xMotivo><chNFe>%3"
                          "</chNFe><tpEvento>110110</tpEvento><nSeqEvento>1</nSeqEvento>"
                          "<dhRegEvento>2024-01-10T10:00:01-03:00</dhRegEvento><nProt>135240000000002</nProt>"
                          "</infEvento></retEvento></procEventoNFe>")
        .arg(ns, id, chave);
  };
  // The well-formed Id: type 110110, the key and sequence 01.
  const QString proprio = QStringLiteral("110110") + chave + QStringLiteral("01");
  const QString ret =
      QStringLiteral("<retConsSitNFe versao=\"4.00\" xmlns=\"%1\"><tpAmb>2</tpAmb><verAplic>t</verAplic>"
                     "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo><cUF>35</cUF>"
                     "<dhRecbto>2024-01-10T10:00:00-03:00</dhRecbto><chNFe>%2</chNFe>%3%4</retConsSitNFe>")
          .arg(ns, chave, evento(idFora), evento(proprio));
  aut->defineRespostaBruta(
      QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                     "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><nfeResultMsg "
                     "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeConsultaProtocolo4\">%1</nfeResultMsg>"
                     "</soap:Body></soap:Envelope>")
          .arg(ret)
          .toUtf8());
  QStringList registros;
  // Log messages of this thread go to the list while the query runs. The diversion is removed
  // before the first check, because the function refers to a local and a failed ASSERT leaves the
  // test at once.
  DefineDesvioMensagensThread([&](const QString& operacao, const QString& detalhe) {
    registros << operacao + QStringLiteral("|") + detalhe;
  });
  const bool consultou = nfe.Consultar(chave, true);
  DefineDesvioMensagensThread({});
  ASSERT_TRUE(consultou);
  // Both events are read; what is refused for the one with the path is the file.
  EXPECT_EQ(nfe.WebServices().Consulta->procEventoNFe->Count(), 2);
  // The event left out is named in the log.
  EXPECT_EQ(registros.filter(idFora).size(), 1) << registros.join(u'\n').toStdString();
  EXPECT_TRUE(QDir(fora.path()).entryList(QDir::Files).isEmpty())
      << QDir(fora.path()).entryList().join(u' ').toStdString();
  QStringList salvos;
  QDirIterator it(pasta.path(), {QStringLiteral("*-procEventoNFe.xml")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) salvos << QFileInfo(it.next()).fileName();
  // The event with the path came first in the answer, so this also shows that leaving it out does
  // not end the saving of the rest.
  EXPECT_EQ(salvos, QStringList{proprio + QStringLiteral("-procEventoNFe.xml")});
}
