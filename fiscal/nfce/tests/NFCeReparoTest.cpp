// What the NFC-e of a stored sale does with the authority's answers: the NCM and
// CFOP repairs and their limit, the duplicity of an offline key, use denied, a
// pending row resolved by the query by key, the digest repair, and a number drawn
// by a till that stopped before sending.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "fiscal/KvDFeUtil.h"
#include "fiscal/dfe/dfeTempo.h"
#include "fiscal/nfce/UntFuncoesNFCe_Interno.h"
#include "fiscal/nfce/tests/NFCeTeste.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvDuasEstacoesTeste.h"

using namespace kvtest::nfce;

namespace {

class NFCeReparoTest : public NFCe {
protected:
  int pedidos(const QString& servico) const {
    int n = 0;
    for (const auto& r : aut->requisicoes())
      if (r.servico == servico) ++n;
    return n;
  }
  QString estado(const QString& numero) const {
    return p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero));
  }
  QString chave(const QString& numero) const {
    return p.valor(QStringLiteral("select danfe from danfe where numero='%1'").arg(numero)).left(44);
  }
};

TEST_F(NFCeReparoTest, NcmInexistenteCorrigidoEReenviado) {
  const QString numero = venda(201, QStringLiteral("DINHEIRO"));
  aut->programaAutorizacao(778, QStringLiteral("Rejeicao: Informado NCM inexistente [nItem:2]"));
  GerarNFCe(QStringLiteral("LOJA"), numero, true);
  // Item 2 is product 0002: it takes the company's default NCM.
  EXPECT_EQ(p.valor("select concat(ncm,'|',(select ncm from estoque where codigo='0001')) from estoque where "
                    "codigo='0002'"),
            "22021000|22021000");
  EXPECT_EQ(pedidos(QStringLiteral("NFeAutorizacao4")), 2);
  EXPECT_EQ(estado(numero), "Autorizado");
  EXPECT_EQ(p.valor(QStringLiteral("select nf from venda where numero='%1'").arg(numero)), "000001");
  EXPECT_EQ(p.valor("select NumNotaFiscalConsumidorEletronica from contador"), "1");
}

// The NCM the authority rejected is the one the note carried: 12 types the
// product's right NCM while a0 waits for the answer, and a0's repair leaves
// it (the note sent again carries it) where it wrote the default over it.
TEST_F(NFCeReparoTest, NcmInexistentePoupaONcmDigitadoEmOutraEstacao) {
  const QString numero = venda(202, QStringLiteral("DINHEIRO"));
  aut->programaAutorizacao(778, QStringLiteral("Rejeicao: Informado NCM inexistente [nItem:2]"));
  kvtest::DuasEstacoes estacoes(p.amb);
  bool escreveu = false;
  aut->defineAntesDeResponder([&](const QString& servico) {
    if (servico != QLatin1String("NFeAutorizacao4") || escreveu) return;
    escreveu = true;
    estacoes.B.executa("update estoque set ncm='19059090' where codigo='0002'");
  });
  GerarNFCe(QStringLiteral("LOJA"), numero, true);
  aut->defineAntesDeResponder({});
  EXPECT_TRUE(escreveu);
  EXPECT_EQ(p.valor("select ncm from estoque where codigo='0002'"), "19059090");
  EXPECT_EQ(pedidos(QStringLiteral("NFeAutorizacao4")), 2);
  EXPECT_EQ(estado(numero), "Autorizado");
}

TEST_F(NFCeReparoTest, CfopNaoPermitidoCorrigidoNoItem) {
  const QString numero = venda(202, QStringLiteral("DINHEIRO"));
  p.executa(QStringLiteral("update vendadet set natureza='5405',sittrib='060' where numero='%1' and codigo='0001'")
                .arg(numero));
  aut->programaAutorizacao(398, QStringLiteral("Rejeicao: CFOP nao permitido para o CST informado [nItem:1]"));
  GerarNFCe(QStringLiteral("LOJA"), numero, true);
  EXPECT_EQ(pedidos(QStringLiteral("NFeAutorizacao4")), 2);
  EXPECT_EQ(p.valor(QStringLiteral("select concat(natureza,'|',sittrib) from vendadet where numero='%1' and "
                                   "codigo='0001'")
                        .arg(numero)),
            "5102|000");
  EXPECT_EQ(estado(numero), "Autorizado");
  EXPECT_TRUE(xmlDe(numero).contains(QLatin1String("<CFOP>5102</CFOP>")));
}

// Two lines of one product, the first an ST line (5405/060) the authority
// took, the second rejected for its CFOP: only the rejected line takes the
// defaults. Both lines of the product took them, the ST line billed as taxed.
TEST_F(NFCeReparoTest, CfopNaoPermitidoCorrigidoSoNaLinhaDoItem) {
  const QString numero = venda(206, QStringLiteral("DINHEIRO"));
  p.executa(QStringLiteral("update vendadet set codigo='0001' where numero='%1'").arg(numero));
  p.executa(QStringLiteral("update vendadet set natureza='5405',sittrib='060' where numero='%1' order by recno limit 1")
                .arg(numero));
  p.executa(QStringLiteral("update vendadet set natureza='5929',sittrib='060' where numero='%1' order by recno desc "
                           "limit 1")
                .arg(numero));
  aut->programaAutorizacao(398, QStringLiteral("Rejeicao: CFOP nao permitido para o CST informado [nItem:2]"));
  GerarNFCe(QStringLiteral("LOJA"), numero, true);
  EXPECT_EQ(pedidos(QStringLiteral("NFeAutorizacao4")), 2);
  EXPECT_EQ(p.valor(QStringLiteral("select group_concat(natureza,'|',sittrib order by recno) from vendadet where "
                                   "numero='%1'")
                        .arg(numero)),
            "5405|060,5102|000");
  EXPECT_EQ(estado(numero), "Autorizado");
}

TEST_F(NFCeReparoTest, DepoisDeQuatroReparosNenhumMais) {
  const QString numero = venda(203, QStringLiteral("DINHEIRO"));
  for (int i = 0; i < 5; ++i)
    aut->programaAutorizacao(778, QStringLiteral("Rejeicao: Informado NCM inexistente [nItem:2]"));
  GerarNFCe(QStringLiteral("LOJA"), numero, true);
  EXPECT_EQ(pedidos(QStringLiteral("NFeAutorizacao4")), 5);
  EXPECT_NE(estado(numero), "Autorizado");
  // The document keeps its number for the next try.
  EXPECT_EQ(p.valor(QStringLiteral("select nf from venda where numero='%1'").arg(numero)), "000001");
  EXPECT_EQ(p.valor("select NumNotaFiscalConsumidorEletronica from contador"), "1");
  p.roteiro.limpa();
}

TEST_F(NFCeReparoTest, UsoDenegadoDeixaDenegada) {
  const QString numero = venda(204, QStringLiteral("DINHEIRO"));
  aut->programaAutorizacao(110, QStringLiteral("Uso Denegado"));
  p.roteiro.responde(QStringLiteral("OK"));
  GerarNFCe(QStringLiteral("LOJA"), numero, true);
  EXPECT_EQ(estado(numero), "Denegada");
  ASSERT_FALSE(p.roteiro.textos().isEmpty());
  EXPECT_TRUE(p.roteiro.textos().last().startsWith(
      QStringLiteral("ana, a nota fiscal foi denominada como DENEGADA, verifique o procedimento")));
  // Unattended: the same state, no message.
  const QString outra = venda(205, QStringLiteral("DINHEIRO"));
  aut->programaAutorizacao(302, QStringLiteral("Uso Denegado: Irregularidade fiscal do destinatario"));
  p.roteiro.limpa();
  GerarNFCe(QStringLiteral("LOJA"), outra, false);
  EXPECT_EQ(estado(outra), "Denegada");
  EXPECT_EQ(p.roteiro.textos(), QStringList());
}

// At the sale's end, a batch result carrying another note's authorising protocol
// while this one was rejected: the note is not recorded authorised from it, the
// query by key decides, the row stays pending and no receipt is printed.
TEST_F(NFCeReparoTest, ResultadoDoLoteDeOutraChaveNaoAutoriza) {
  const QString numero = venda(208, QStringLiteral("DINHEIRO"));
  aut->programaAutorizacao(539, QStringLiteral("Rejeicao: Duplicidade de NF-e com diferenca na Chave de Acesso"));
  const QByteArray resultado =
      kvtest::AutoridadeTeste::respostaResultadoLote(QStringLiteral("35240111222333000181650010000000991000000990"));
  kvtest::AutoridadeTeste* a = aut.get();
  aut->defineAntesDeResponder([a, resultado](const QString& servico) {
    a->defineRespostaBruta(servico == u"NFeRetAutorizacao4" ? resultado : QByteArray());
  });
  GerarNFCe(QStringLiteral("LOJA"), numero, false);
  aut->defineAntesDeResponder({});
  aut->defineRespostaBruta(QByteArray());
  EXPECT_EQ(aut->notasAutorizadas(), 0);
  EXPECT_EQ(estado(numero), "Pendente Autorização");
  EXPECT_GE(pedidos(QStringLiteral("NFeConsultaProtocolo4")), 1);
}

TEST_F(NFCeReparoTest, DuplicidadeDeChaveOfflineRegeraComoOfflineEConsulta) {
  const QString numero = venda(206, QStringLiteral("DINHEIRO"));
  // The key this note had when it was issued offline: the same code, emission type 9,
  // and the year and month of its emission in the issuer's (São Paulo's) time.
  p.executa(QStringLiteral("update venda set cnf='40713265' where numero='%1'").arg(numero));
  const QString offline = MontarChaveAcesso(35, AgoraNoFuso(QTimeZone(QByteArrayLiteral("America/Sao_Paulo"))), QStringLiteral("11222333000181"), 1, 1, 9, 40713265, 65);
  aut->programaAutorizacao(539, QStringLiteral("Rejeicao: Duplicidade de NF-e com diferenca na Chave de Acesso "
                                               "[chNFe:%1][nRec:351000000000001]")
                                    .arg(offline));
  GerarNFCe(QStringLiteral("LOJA"), numero, true);
  p.roteiro.limpa();
  bool consultou = false;
  for (const auto& r : aut->requisicoes())
    if (r.servico == u"NFeConsultaProtocolo4" && r.mensagem.contains(offline.toUtf8())) consultou = true;
  EXPECT_TRUE(consultou);
  // The register keeps the offline note, pending until the authority answers for it.
  EXPECT_EQ(chave(numero), offline);
  EXPECT_TRUE(xmlDe(numero).contains(QLatin1String("<tpEmis>9</tpEmis>")));
  EXPECT_EQ(estado(numero), QStringLiteral("Pendente Autorização"));
}

// A sale sent and authorised, whose till stopped before recording the answer: the
// row is pending with the signed note and the sale has no emission date.
class NFCePendenteTest : public NFCeReparoTest {
protected:
  QString numero;
  QString xmlAssinado;
  void SetUp() override {
    NFCeReparoTest::SetUp();
    if (IsSkipped()) return;
    numero = venda(301, QStringLiteral("DINHEIRO"));
    GerarNFCe(QStringLiteral("LOJA"), numero, true);
    ASSERT_EQ(estado(numero), "Autorizado");
    const QString proc = xmlDe(numero);
    xmlAssinado = proc.section(QStringLiteral("<protNFe"), 0, 0).section(QStringLiteral("<NFe "), 1);
    xmlAssinado = QStringLiteral("<NFe ") + xmlAssinado;
    TZQuery q(&KvDb->Rede);
    q.SQL.SetText(
        QStringLiteral("update danfe set autorizacao='Pendente Autorização',xmlx=:x where numero='%1'").arg(numero));
    q.ParamByName(QStringLiteral("x"))->SetAsString(xmlAssinado);
    q.ExecSQL();
    p.executa(QStringLiteral("update venda set emissao=null where numero='%1'").arg(numero));
    aut->limpaRequisicoes();
  }
};

TEST_F(NFCePendenteTest, ResolvidaPelaConsultaPorChave) {
  const int jobs = trabalhos().size();
  GerarNFCe(QStringLiteral("LOJA"), numero, true);
  EXPECT_EQ(estado(numero), "Autorizado");
  EXPECT_EQ(pedidos(QStringLiteral("NFeAutorizacao4")), 0);
  EXPECT_GE(pedidos(QStringLiteral("NFeConsultaProtocolo4")), 1);
  EXPECT_TRUE(xmlDe(numero).contains(QLatin1String("<cStat>100</cStat>")));
  EXPECT_EQ(p.valor(QStringLiteral("select emissao is not null from venda where numero='%1'").arg(numero)), "1");
  EXPECT_EQ(trabalhos().size(), jobs);
  EXPECT_EQ(p.roteiro.textos(), QStringList());
}

// The query by key of a context names the user of the session of the note it
// issues, whatever user the program holds: here, a component without a certificate.
TEST_F(NFCePendenteTest, SemCertificadoNomeiaOUsuarioDaSessaoDaNota) {
  nfce::ContextoNFCe c;
  SessaoCaixa s = SessaoCaixaDosGlobais(SessaoDoPrograma());
  s.Login.Apelido = QStringLiteral("bia");
  c.Ger.Venda.Sessao = s;
  kvtest::ProgramaAoContrario contrario;
  p.roteiro.limpa();
  EXPECT_FALSE(c.ConsultaChaveNFCe(true, QStringLiteral("4.00"), QStringLiteral("LOJA"), numero));
  EXPECT_EQ(p.roteiro.textos(),
            QStringList{"bia, a empresa [LOJA] não tem certificado digital definido: defina-o no cadastro da empresa "
                        "(Tabelas, Relação de empresas do grupo, botão Definir Certificado) !!!"});
}

TEST_F(NFCePendenteTest, DigestDiferenteRecompoeOXml) {
  aut->defineDigValConsulta(QStringLiteral("QUJDREVGR0hJSktMTU5PUFFSU1RVVldY"));
  ConsultaChaveNFCe(false, QStringLiteral("4.00"), QStringLiteral("LOJA"), numero);
  EXPECT_EQ(pedidos(QStringLiteral("NFeConsultaProtocolo4")), 2);
  EXPECT_EQ(estado(numero), "Autorizado");
  const QString xml = xmlDe(numero);
  EXPECT_TRUE(xml.contains(QLatin1String("<DigestValue>QUJDREVGR0hJSktMTU5PUFFSU1RVVldY</DigestValue>")))
      << xml.toStdString();
  EXPECT_TRUE(xml.contains(QLatin1String("<nProt>")));
  EXPECT_EQ(p.roteiro.textos(), QStringList());
}

// The query by key answered about another note (authorised, or cancelled) was
// refused by the component, and the till still read that other note's status
// from the answer: the pending row went down as authorised (or cancelled) and the
// sale got its emission. The row keeps its state; this note's own answer then
// authorises it.
TEST_F(NFCePendenteTest, RespostaDeOutraChaveNaoMudaASituacao) {
  const QString minha = chave(numero);
  ASSERT_EQ(minha.size(), 44);
  const QString outra = QStringLiteral("35240111222333000181650010000000011000000010");
  const auto resposta = [&](const QString& cStat, const QString& xMotivo) {
    return kvtest::AutoridadeTeste::respostaConsultaSituacao(cStat, xMotivo, outra, outra);
  };
  for (const auto& [cStat, xMotivo] : {std::pair{QStringLiteral("100"), QStringLiteral("Autorizado o uso da NF-e")},
                                       std::pair{QStringLiteral("101"), QStringLiteral("Cancelamento de NF-e homologado")}}) {
    SCOPED_TRACE(cStat.toStdString());
    aut->defineRespostaBruta(resposta(cStat, xMotivo));
    EXPECT_FALSE(ConsultaChaveNFCe(false, QStringLiteral("4.00"), QStringLiteral("LOJA"), numero));
    EXPECT_EQ(estado(numero), "Pendente Autorização");
    EXPECT_EQ(p.valor(QStringLiteral("select emissao is null from venda where numero='%1'").arg(numero)), "1");
    EXPECT_EQ(chave(numero), minha);
  }
  aut->defineRespostaBruta(QByteArray());
  EXPECT_TRUE(ConsultaChaveNFCe(false, QStringLiteral("4.00"), QStringLiteral("LOJA"), numero));
  EXPECT_EQ(estado(numero), "Autorizado");
}

// The query by key answered for this note as authorised but not readable whole
// (a protocol number missing or that is no number, a state code that is no
// number): the component refused the answer ("nada foi gravado"), and the till
// still read "authorised" from its text and stored the note so, with no
// protocol to cancel it by. The row stays pending, to be queried again; the
// note's whole answer then authorises it.
TEST_F(NFCePendenteTest, AutorizacaoSemProtocoloNumericoNaoMudaASituacao) {
  const QString minha = chave(numero);
  ASSERT_EQ(minha.size(), 44);
  const QString inteira = QString::fromUtf8(kvtest::AutoridadeTeste::respostaConsultaSituacao(
      QStringLiteral("100"), QStringLiteral("Autorizado o uso da NF-e"), minha, minha));
  const struct {
    const char *de, *para;
  } casos[] = {
      {"<nProt>[^<]*</nProt>", ""},
      {"<nProt>[^<]*</nProt>", "<nProt>13524000007777O</nProt>"},
      {"<cUF>35</cUF>", "<cUF>3O</cUF>"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.para);
    const QRegularExpression de(QString::fromUtf8(k.de));
    ASSERT_TRUE(inteira.contains(de));
    aut->defineRespostaBruta(QString(inteira).replace(de, QString::fromUtf8(k.para)).toUtf8());
    EXPECT_FALSE(ConsultaChaveNFCe(false, QStringLiteral("4.00"), QStringLiteral("LOJA"), numero));
    EXPECT_EQ(estado(numero), "Pendente Autorização");
    EXPECT_EQ(p.valor(QStringLiteral("select emissao is null from venda where numero='%1'").arg(numero)), "1");
    EXPECT_FALSE(xmlDe(numero).contains(QLatin1String("<nProt>")));
  }
  aut->defineRespostaBruta(QByteArray());
  EXPECT_TRUE(ConsultaChaveNFCe(false, QStringLiteral("4.00"), QStringLiteral("LOJA"), numero));
  EXPECT_EQ(estado(numero), "Autorizado");
}

TEST_F(NFCeReparoTest, NumeroTiradoPorCaixaQueParouEReaproveitado) {
  // The numbering posting committed; the till stopped before the note was sent.
  const QString numero = venda(207, QStringLiteral("CARTÃO VISA CRÉDITO"), 2, QStringLiteral("654321"));
  p.executa("update contador set NumNotaFiscalConsumidorEletronica=7");
  p.executa(QStringLiteral("update venda set nf='000007',modelo='65',tiponota='E' where numero='%1'").arg(numero));
  p.executa(QStringLiteral("update recpag set nf='000007' where documento like '%1%'").arg(numero));
  GerarNFCe(QStringLiteral("LOJA"), numero, true);
  EXPECT_EQ(estado(numero), "Autorizado");
  EXPECT_TRUE(xmlDe(numero).contains(QLatin1String("<nNF>7</nNF>")));
  EXPECT_EQ(p.valor("select NumNotaFiscalConsumidorEletronica from contador"), "7");
  EXPECT_EQ(p.valor(QStringLiteral("select nf from recpag where documento like '%1%'").arg(numero)), "000007");
}

}  // namespace
