// The RPS and NFS-e prints of a service order on the test server, written as
// PDFs and read back (qpdf --check, pdftotext): what each shows of the
// movement, the batch's values and the header's stored note; the authorised
// number and key from the note's XML; a long order over several sheets.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/core/SessaoCaixa.h"
#include "fiscal/nfse/NFSeImpressao.h"
#include "fiscal/nfse/tests/NFSeForaDaVendaTeste.h"
#include "platform/gui/KvRelatorioPintor.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvImpressoraPdfTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvRelogioTeste.h"

namespace kvtest {
namespace {

using namespace nfse;
using namespace Qt::StringLiterals;

class ImpressaoNFSe : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p.iniciaDoModelo());
    for (const char* t : {"os", "osdet", "estoque", "empresa", "cliente", "cidade"})
      p.executa(u"delete from "_s + QLatin1String(t));
    p.executa("insert into empresa (descricao,cnpj,RazaoSocial,cidade,SiglaEstado,InscricaoMunicipal,endereco,numero)"
              " values ('LOJA','11.222.333/0001-81','Oficina Kelvor','Florianópolis','SC','4567','Rua das Flores','10')");
    p.executa("insert into cidade (cidade,cidadecodigo) values ('Florianópolis','4205407')");
    p.executa("insert into cliente (fantasia,nome,cgc,uf,cidade,email) values "
              "('DENTRO','Cliente Dentro','12.345.678/0001-90','SC','Florianópolis','cliente@dentro.com.br')");
    p.executa("insert into os (numero,empresa,total,rps,servpis,nf,protocolo) values "
              "('OS-000012','LOJA',150,'000077',1.5,'','')");
    p.executa("insert into osdet (numero,empresa,codigo,descricao,detalhada,qtde,unidade,precovenda,total,vldesconto,"
              "iss) values ('OS-000012','LOJA','S01','Servico','Troca de óleo',1,'UN',100,100,10,5),"
              "('OS-000012','LOJA','S02','Revisão geral','',2,'HR',25,50,0,2)");
    p.executa("insert into estoque (empresa,codigo,descricao,codigoservico,codigocnae) values "
              "('LOJA','S01','Servico','14.01','4520001')");
    s = SessaoCaixaDosGlobais(SessaoDoPrograma());
    ASSERT_TRUE(abre("OS-000012"));
  }
  bool abre(const QString& numero) {
    AberturaNFSe a;
    if (!AbreMovimentoNFSe(s, u"LOJA"_s, numero, u"DENTRO"_s, QString(), a)) return false;
    t = a.Tela;
    t.TipoTrib = u"6 - Tributável dentro do município "_s;
    t.IssRetido = u"2 - Não"_s;
    t.IncCultural = u"2 - Não"_s;
    return true;
  }
  // The print of the movement as a PDF, its text as pdftotext reads it.
  QString pdf(ModoImpressaoNFSe modo, const QString& xml = {}, bool homologacao = false) {
    DocumentoNFSe d;
    QString erro;
    EXPECT_TRUE(LeDocumentoNFSe(s.Rede, t, xml, QDateTime(QDate(2026, 3, 5), QTime(10, 0)), d, &erro))
        << erro.toStdString();
    paginas = PaginasNFSe(d, {modo, QString(), homologacao});
    const QString arquivo = dir.filePath(u"nota.pdf"_s);
    SaidaPaginasNFSe(paginas, {}, arquivo);
    return ImpressoraPdf::texto(arquivo).simplified();
  }

  Partida p;
  SessaoCaixa s;
  TelaNFSe t;
  ImpressoraPdf impressora;
  QTemporaryDir dir;
  kv::rel::Paginas paginas;
};

TEST_F(ImpressaoNFSe, RpsEDepoisANotaComOsValoresDoLote) {
  const QString rps = pdf(ModoImpressaoNFSe::RPS, {}, true);
  for (const QString& esperado :
       {u"RECIBO PROVISÓRIO DE SERVIÇOS"_s, u"Número do RPS: 000077"_s, u"CNPJ: 11.222.333/0001-81"_s,
        u"12.345.678/0001-90"_s, u"cliente@dentro.com.br"_s, u"Troca de óleo"_s, u"Revisão geral"_s, u"14.01"_s,
        u"4520001"_s, u"Tributável dentro do município"_s, u"AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"_s,
        u"Movimento: OS-000012"_s, u"Página 1 de 1"_s})
    EXPECT_TRUE(rps.contains(esperado)) << esperado.toStdString() << "\n" << rps.toStdString();
  // The values as the batch writes them: services 150,00, deductions 10,00,
  // ISS 6,00 at 5 %, PIS 1,50 and the net 148,50 (the ISS not withheld).
  for (const char* bloco : {"150,00 10,00 0,00 0,00 150,00", "5,00 6,00 0,00 1,50 0,00", "148,50"})
    EXPECT_TRUE(rps.contains(QLatin1String(bloco))) << bloco << "\n" << rps.toStdString();
  EXPECT_FALSE(rps.contains(u"Número da NFS-e"_s));

  // The query stored the note's number: the NFS-e shows it with the protocol
  // and emission of the header, and refers to its RPS.
  p.executa("update os set nf='2026000123',protocolo='PROT-99',emissao='2026-03-05 10:30:00' where numero='OS-000012'");
  const QString nota = pdf(ModoImpressaoNFSe::NFSe);
  for (const QString& esperado :
       {u"NOTA FISCAL DE SERVIÇO ELETRÔNICA"_s, u"Número da NFS-e: 2026000123"_s, u"Protocolo: PROT-99"_s,
        u"Emissão: 05/03/2026 10:30:00"_s, u"RPS nº 000077 série 1"_s, u"148,50"_s})
    EXPECT_TRUE(nota.contains(esperado)) << esperado.toStdString() << "\n" << nota.toStdString();
  EXPECT_FALSE(nota.contains(u"RECIBO PROVISÓRIO"_s));
  EXPECT_FALSE(nota.contains(u"HOMOLOGAÇÃO"_s));
}

TEST_F(ImpressaoNFSe, NumeroDoCabecalhoOuDoXmlDaNota) {
  const QString chave = u"42054072211222333000181000000000012326031234567890"_s;
  const QString xml = u"<NFSe xmlns=\"http://www.sped.fazenda.gov.br/nfse\"><infNFSe Id=\"NFS"_s + chave +
                      u"\"><nNFSe>12</nNFSe><dhProc>2026-03-05T11:00:00-03:00</dhProc></infNFSe></NFSe>"_s;
  struct Caso {
    const char* nf;
    const char* protocolo;
    bool comXml;
    const char* numero;  // printed
  };
  for (const Caso& c : {Caso{"555", "PROT-1", true, "555"},      // the header's number wins
                        Caso{"PROT-1", "PROT-1", false, ""},     // the asynchronous provisional number is no note
                        Caso{"PROT-1", "PROT-1", true, "12"},    // the note's XML gives it
                        Caso{"", "", true, "12"}}) {             // a synchronous send stores nothing
    p.executa(u"update os set nf='%1',protocolo='%2' where numero='OS-000012'"_s.arg(QLatin1String(c.nf),
                                                                                     QLatin1String(c.protocolo)));
    DocumentoNFSe d;
    ASSERT_TRUE(LeDocumentoNFSe(s.Rede, t, c.comXml ? xml : QString(), QDateTime::currentDateTime(), d));
    EXPECT_EQ(d.NumeroNFSe, QLatin1String(c.numero)) << c.nf << " " << c.comXml;
    EXPECT_EQ(d.ChaveAcesso, c.comXml ? chave : QString());
  }
  const QString texto = pdf(ModoImpressaoNFSe::NFSe, xml);
  EXPECT_TRUE(texto.contains(u"CHAVE DE ACESSO DA NFS-e "_s + chave)) << texto.toStdString();
  EXPECT_TRUE(texto.contains(u"Emissão: 05/03/2026 11:00:00"_s)) << texto.toStdString();
}

// An item that is not the movement's sale, removed (kind "R") or given back
// in an exchange (kind "X", or "[Troca]" in its text), is not printed among
// the services, and the totals printed are those of the items left.
TEST_F(ImpressaoNFSe, ItemForaDaVendaNaoEImpresso) {
  for (const kvtest::LinhaForaDaVendaNFSe& c : kvtest::kLinhasForaDaVendaNFSe) {
    SCOPED_TRACE(c.Detalhada);
    p.executa("delete from osdet where codigo='S00'");
    p.executa(u"insert into osdet (numero,empresa,codigo,descricao,detalhada,qtde,unidade,precovenda,total,vldesconto,"
              u"iss,tipo) values ('OS-000012','LOJA','S00','Fora','%1',1,'UN',999,999,0,5,'%2')"_s.arg(
                  QLatin1String(c.Detalhada), QLatin1String(c.Tipo)));
    DocumentoNFSe d;
    ASSERT_TRUE(LeDocumentoNFSe(s.Rede, t, QString(), QDateTime(QDate(2026, 3, 5), QTime(10, 0)), d));
    QStringList codigos;
    for (const ServicoImpressaoNFSe& x : d.Servicos) codigos << x.Codigo;
    EXPECT_EQ(codigos, QStringList({u"S01"_s, u"S02"_s}));
    const QString texto = pdf(ModoImpressaoNFSe::RPS);
    EXPECT_FALSE(texto.contains(u"removido"_s) || texto.contains(u"devolvido"_s)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"999,00"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"150,00"_s)) << texto.toStdString();
  }
}

TEST_F(ImpressaoNFSe, OrdemLongaEmVariasFolhas) {
  QStringList linhas;
  for (int i = 1; i <= 200; ++i)
    linhas << u"('OS-000012','LOJA','X%1','Servico %1','',1,'UN',1,1,0,5)"_s.arg(i, 3, 10, QLatin1Char('0'));
  p.executa("insert into osdet (numero,empresa,codigo,descricao,detalhada,qtde,unidade,precovenda,total,vldesconto,"
            "iss) values " + linhas.join(u','));
  t.Ordem = u"codigo"_s;
  const QString texto = pdf(ModoImpressaoNFSe::RPS);
  ASSERT_EQ(paginas.Quantidade(), 3) << texto.toStdString();
  // Every service once, in order; the head on every sheet, the values only on
  // the last.
  QStringList codigos;
  for (const auto& pg : paginas.Lista)
    for (const auto& it : pg.Itens)
      if (it.Elemento == u"Servico" && it.Ret.left() < 30) codigos << it.Texto;
  ASSERT_EQ(codigos.size(), 202);
  EXPECT_EQ(codigos.first(), u"S01"_s);
  EXPECT_EQ(codigos.last(), u"X200"_s);
  for (int pg = 0; pg < 3; ++pg) {
    const QString folha = textoDoPdf(dir.filePath(u"nota.pdf"_s), pg + 1, pg + 1).simplified();
    EXPECT_TRUE(folha.contains(u"Número do RPS: 000077"_s)) << pg;
    EXPECT_TRUE(folha.contains(u"Página %1 de 3"_s.arg(pg + 1))) << pg;
    EXPECT_EQ(folha.contains(u"VALOR LÍQUIDO"_s), pg == 2) << pg;
  }
}

}  // namespace
}  // namespace kvtest
