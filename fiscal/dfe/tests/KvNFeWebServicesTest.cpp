// The NF-e clients that need no loaded note, end to end against the local test authority.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "fiscal/dfe/KvNFeWebServices.h"
#include "fiscal/dfe/dfeTempo.h"
#include "fiscal/dfeAuxiliar.h"
#include "fiscal/dfe/tests/KvNFeTesteComum.h"

using Servicos = ComAutoridade;

TEST_F(Servicos, StatusDoServico) {
  TNFeStatusServico st(&nfe);
  ASSERT_TRUE(st.ExecutarChamada());
  EXPECT_EQ(st.cStat, 107);
  EXPECT_EQ(st.cUF, 35);
  EXPECT_EQ(st.VersaoDados, QStringLiteral("4.00"));
  EXPECT_EQ(st.Mensagem, QStringLiteral("Serviço em Operação\r\n"));
  EXPECT_EQ(status, (QList<int>{1, 0}));
  EXPECT_TRUE(st.Envelope.contains(QStringLiteral("<soap12:Body><nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\">")));
  const auto reqs = aut->requisicoes();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_TRUE(reqs[0].esquemaValido) << reqs[0].errosEsquema.join(u'\n').toStdString();
  EXPECT_EQ(reqs[0].acao, QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF"));
  // AjustaAguardaConsultaRet takes the wait from the answer (tMed 1 second).
  nfe.Configuracoes()->WebServices()->AjustaAguardaConsultaRet = true;
  ASSERT_TRUE(st.ExecutarChamada());
  EXPECT_EQ(nfe.Configuracoes()->WebServices()->AguardarConsultaRet, 1000u);

  aut->defineStatusServico(109, QStringLiteral("Serviço Paralisado sem Previsão"));
  EXPECT_FALSE(st.ExecutarChamada());
  EXPECT_EQ(st.cStat, 109);
  aut->para();
  const QString e = erroDe([&] { st.ExecutarChamada(); });
  EXPECT_TRUE(e.startsWith(QStringLiteral("WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.\r\n"
                                          "Erro de comunicação com")))
      << e.toStdString();
  EXPECT_EQ(nfe.Status(), 0);
}

TEST_F(Servicos, ConsultaCadastro) {
  TNFeConsultaCadastro cad(&nfe);
  cad.CNPJ = QStringLiteral("11222333000181");
  ASSERT_TRUE(cad.ExecutarChamada()) << cad.Mensagem.toStdString() << aut->requisicoes().back().errosEsquema.join(u'\n').toStdString()
                                     << cad.RespostaSoap.toStdString();
  EXPECT_EQ(cad.cStat, 111);
  EXPECT_EQ(cad.UF, QStringLiteral("SP"));
  ASSERT_EQ(cad.RetConsCad->InfCad.Count(), 1);
  EXPECT_EQ(cad.RetConsCad->InfCad.Items(0)->xNome, QStringLiteral("EMPRESA TESTE LTDA"));
  EXPECT_TRUE(aut->requisicoes().back().esquemaValido);
  // Mato Grosso: the body element is consultaCadastro for that call only.
  cad.UF = QStringLiteral("MT");
  ASSERT_TRUE(cad.ExecutarChamada());
  EXPECT_EQ(aut->requisicoes().back().elementoCorpo, QStringLiteral("consultaCadastro"));
  EXPECT_TRUE(cad.Envelope.contains(QStringLiteral("<nfeDadosMsg><ConsCad")));
  cad.UF = QStringLiteral("SP");
  ASSERT_TRUE(cad.ExecutarChamada());
  EXPECT_EQ(aut->requisicoes().back().elementoCorpo, QStringLiteral("nfeDadosMsg"));
  cad.CNPJ = QStringLiteral("00000000000191");
  EXPECT_FALSE(cad.ExecutarChamada());
  EXPECT_EQ(cad.cStat, 259);
}

TEST_F(Servicos, InutilizacaoDeFaixa) {
  TNFeInutilizacao inu(&nfe);
  EXPECT_EQ(erroDe([&] { inu.SetJustificativa(QStringLiteral("  14 caracteres ")); }),
            QStringLiteral("A Justificativa para Inutilização de numeração da Nota Fiscal Eletronica deve ter no minimo 15 caracteres"));
  EXPECT_EQ(erroDe([&] { inu.SetJustificativa(QStringLiteral("   ")); }),
            QStringLiteral("Informar uma Justificativa para Inutilização de numeração da Nota Fiscal Eletronica"));
  inu.SetJustificativa(QStringLiteral("Numeracao pulada por falha do sistema"));
  inu.CNPJ = QStringLiteral("11222333000181");
  inu.Modelo = 66;
  EXPECT_EQ(erroDe([&] { inu.ExecutarChamada(); }), QStringLiteral("Modelo Inválido: 66"));
  inu.Modelo = 65;
  inu.Serie = 1;
  inu.Ano = 2024;
  inu.NumeroInicial = 100;
  inu.NumeroFinal = 110;
  nfe.Configuracoes()->Arquivos()->PathInu = pasta.filePath(QStringLiteral("inu"));
  ASSERT_TRUE(inu.ExecutarChamada()) << inu.Mensagem.toStdString() << aut->requisicoes().back().errosEsquema.join(u'\n').toStdString()
                                     << aut->requisicoes().back().errosAssinatura.join(u'\n').toStdString() << aut->requisicoes().back().mensagem.toStdString();
  EXPECT_EQ(inu.cStat, 102);
  EXPECT_EQ(inu.Protocolo.size(), 15);
  const auto r = aut->requisicoes().back();
  EXPECT_TRUE(r.esquemaValido) << r.errosEsquema.join(u'\n').toStdString();
  EXPECT_EQ(r.assinaturas, 1);
  EXPECT_TRUE(r.assinaturasValidas);
  EXPECT_TRUE(QFile::exists(inu.NomeArquivo)) << inu.NomeArquivo.toStdString();
  EXPECT_TRUE(inu.NomeArquivo.endsWith(QStringLiteral("/35241122233300018165001000000100000000110-procInutNFe.xml")));
  QFile f(inu.NomeArquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString proc = QString::fromUtf8(f.readAll());
  EXPECT_TRUE(proc.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ProcInutNFe versao=\"4.00\"")));
  EXPECT_TRUE(proc.contains(QStringLiteral("<cStat>102</cStat>")));
  QFile::remove(inu.NomeArquivo);
  // The same range again: 563, the document is still stored and the call fails.
  EXPECT_FALSE(inu.ExecutarChamada());
  EXPECT_EQ(inu.cStat, 563);
  EXPECT_TRUE(QFile::exists(inu.NomeArquivo));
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
  livre.SoapActionEnvio = QStringLiteral("*");
  livre.XMLEnvio = QStringLiteral("<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                                  "<cUF>35</cUF><xServ>STATUS</xServ></consStatServ>");
  // The free call carries no namespace of its own: the authority refuses the body.
  const QString e = erroDe([&] { livre.ExecutarChamada(); });
  EXPECT_TRUE(e.startsWith(QStringLiteral("WebService: *\r\n- Inativo ou Inoperante tente novamente.\r\nErro HTTP 500"))) << e.toStdString();
  EXPECT_EQ(livre.Versao, QStringLiteral("4.00"));
  EXPECT_TRUE(aut->requisicoes().back().acao.isEmpty());
  EXPECT_TRUE(QDir(pasta.path()).entryList({QStringLiteral("*-soap.xml")}, QDir::Files).isEmpty());
}

namespace {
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
const QString kChaveDesconhecida = QStringLiteral("35240111222333000181650010000000011000000010");
}  // namespace

TEST_F(Servicos, LoteDeEventosSemNotaNaAutoridade) {
  TimeZoneConf().SetModoDeteccao(tzPCN);
  TInfEvento& canc = novoEvento(nfe, teCancelamento, kChaveDesconhecida);
  canc.detEvento.nProt = QStringLiteral("135240000000001");
  canc.detEvento.xJust = QStringLiteral("Cancelamento de teste da venda");
  TNFeEnvEvento ev(&nfe);
  ev.idLote = 42;
  ASSERT_TRUE(ev.ExecutarChamada()) << ev.Mensagem.toStdString();
  EXPECT_EQ(ev.cStat, 128);
  const auto r = aut->requisicoes().back();
  EXPECT_EQ(r.servico, QStringLiteral("NFeRecepcaoEvento4"));
  EXPECT_TRUE(r.esquemaValido) << r.errosEsquema.join(u'\n').toStdString();
  EXPECT_EQ(r.assinaturas, 1);
  EXPECT_TRUE(r.assinaturasValidas);
  EXPECT_EQ(nfe.EventoNFe.idLote, 42);
  EXPECT_EQ(canc.ID, QStringLiteral("ID110111") + kChaveDesconhecida + QStringLiteral("01"));
  const TRetInfEvento& ret = nfe.EventoNFe.Evento.Items(0)->RetInfEvento;
  EXPECT_EQ(ret.cStat, 494);  // no such note at the authority: no processed event
  EXPECT_TRUE(ret.XML.isEmpty());
  EXPECT_TRUE(QFileInfo::exists(pasta.filePath(QStringLiteral("42-ped-eve.xml"))));

  // A detail outside its schema fails before anything is sent.
  aut->limpaRequisicoes();
  canc.detEvento.xJust = QStringLiteral("curta");
  EXPECT_TRUE(erroDe([&] { ev.ExecutarChamada(); }).startsWith(QStringLiteral("Falha na validação dos dados do Evento: ")));
  // Event types without a schema.
  nfe.EventoNFe.Evento.Clear();
  novoEvento(nfe, teRegistroCTe, kChaveDesconhecida);
  EXPECT_EQ(erroDe([&] { ev.ExecutarChamada(); }),
            QStringLiteral("Falha na validação da Mensagem do Evento: Schema do Evento não foi definido"));
  EXPECT_TRUE(aut->requisicoes().empty());
  TimeZoneConf().SetModoDeteccao(tzSistema);
}

TEST_F(Servicos, ManifestacaoVaiAoAmbienteNacional) {
  // The national authoriser's address told apart from the state's.
  QString tabela = aut->tabelaServicos();
  const qsizetype an = tabela.indexOf(QStringLiteral("[NFCe_AN_H]"));
  tabela.insert(tabela.indexOf(QStringLiteral("NFeRecepcaoEvento4"), an) + 18, QStringLiteral("?an"));
  nfe.Configuracoes()->WebServices()->SetParams(tabela.split(QStringLiteral("\r\n")));
  novoEvento(nfe, teManifDestCiencia, kChaveDesconhecida);
  TNFeEnvEvento ev(&nfe);
  ev.idLote = 1;
  ASSERT_TRUE(ev.ExecutarChamada());
  EXPECT_TRUE(ev.URL.endsWith(QStringLiteral("?an"))) << ev.URL.toStdString();
}
