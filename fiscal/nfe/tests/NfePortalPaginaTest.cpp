#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "fiscal/dfeNFeR.h"
#include "fiscal/nfe/NfePortalConsulta.h"
#include "fiscal/nfe/NfePortalPagina.h"
#include "fiscal/nfe/tests/PortalPaginaTeste.h"
#include "fiscal/tests/NFeTesteComum.h"
#include "platform/KvFiscalUtil.h"

using namespace portalteste;

namespace {

// The page converted to XML and read back by the NF-e reader.
void releitura(const QString& html, TNFe& nfe) {
  const QString xml = ConverterHtmlNFe(html);
  ASSERT_FALSE(xml.isEmpty());
  TNFeR r(&nfe);
  r.Leitor.Arquivo = xml;
  ASSERT_TRUE(r.LerXml());
}

QString dia(TDateTime d) {
  const auto p = kvfiscal::DecodificarDataHora(d);
  return QString::asprintf("%02d/%02d/%04d %02d:%02d", p.dia, p.mes, p.ano, p.hora, p.minuto);
}

struct Caso {
  const char* nome;
  std::function<void(Pagina&)> ajuste;
  std::function<void(const TNFe&)> confere;
};

class PortalPagina : public ::testing::Test {
protected:
  void SetUp() override { nfeteste::fixarFusoHorario(); }
};

TEST_F(PortalPagina, ResultPagesRebuiltAsNotesThatReadBack) {
  const Caso casos[] = {
      {"tres produtos renumerados em ordem",
       [](Pagina& p) { p.produtos = {{"2", "PRIMEIRO", "10,00"}, {"5", "SEGUNDO", "20,00"}, {"9", "TERCEIRO", "30,00"}}; },
       [](const TNFe& n) {
         ASSERT_EQ(n.det.Count(), 3);
         const char* nomes[] = {"PRIMEIRO", "SEGUNDO", "TERCEIRO"};
         for (int i = 0; i < 3; ++i) {
           const TDetCollectionItem& it = *n.det.Items(i);
           EXPECT_EQ(it.prod.nItem, i + 1);
           EXPECT_EQ(it.prod.xProd, QString::fromUtf8(nomes[i]));
           EXPECT_EQ(it.prod.vProd, Currency(10.0 * (i + 1)));
           EXPECT_EQ(it.imposto.ICMS.vBC, Currency(10.0 * (i + 1)));
         }
         EXPECT_EQ(n.det.Items(2)->prod.cProd, QStringLiteral("P9"));
       }},
      {"pagina completa",
       [](Pagina&) {},
       [](const TNFe& n) {
         EXPECT_EQ(n.infNFe.Id.mid(3, 43), QStringLiteral("3524031234567800019955001000001234100000012"));
         EXPECT_EQ(n.ide.nNF, 1234);
         EXPECT_EQ(n.ide.serie, 1);
         EXPECT_EQ(n.ide.natOp, QStringLiteral("VENDA DE MERCADORIA"));
         EXPECT_EQ(dia(n.ide.dhEmi), QStringLiteral("10/03/2024 10:15"));
         EXPECT_EQ(n.ide.tpNF, tnfSaida);
         EXPECT_EQ(n.emit.xNome, QStringLiteral("FORNECEDOR & CIA LTDA"));
         EXPECT_EQ(n.emit.xFant, QStringLiteral("FORNECEDOR"));
         EXPECT_EQ(n.emit.CNPJCPF, QStringLiteral("12345678000199"));
         EXPECT_EQ(n.emit.enderEmit.xLgr, QStringLiteral("RUA DAS FLORES"));
         EXPECT_EQ(n.emit.enderEmit.nro, QStringLiteral("123"));
         EXPECT_EQ(n.emit.enderEmit.cMun, 3550308);
         EXPECT_EQ(n.emit.enderEmit.xMun, QStringLiteral("SAO PAULO"));
         EXPECT_EQ(n.emit.enderEmit.CEP, 1234567);
         EXPECT_EQ(n.emit.IE, QStringLiteral("123456789110"));
         EXPECT_EQ(n.dest.xNome, QStringLiteral("CLIENTE TESTE"));
         EXPECT_EQ(n.dest.enderDest.UF, QStringLiteral("RJ"));
         EXPECT_EQ(n.dest.enderDest.nro, QStringLiteral("1000"));
         EXPECT_EQ(n.dest.email, QStringLiteral("cliente@example.com"));
         EXPECT_EQ(n.total.ICMSTot.vNF, Currency(1234.56));
         EXPECT_EQ(n.total.ICMSTot.vICMS, Currency(222.22));
         EXPECT_EQ(n.det.Items(0)->imposto.ICMS.pICMS, Currency(18.0));
         EXPECT_EQ(n.det.Items(0)->imposto.PIS.vPIS, Currency(1.65));
         EXPECT_EQ(n.det.Items(1)->imposto.COFINS.vCOFINS, Currency(7.60));
         EXPECT_EQ(n.det.Items(1)->prod.xProd, QStringLiteral("PORCA & ARRUELA"));
         EXPECT_EQ(n.infAdic.infCpl, QStringLiteral("PEDIDO 77 <URGENTE>"));
         EXPECT_EQ(n.procNFe.cStat, 100);
         EXPECT_EQ(n.procNFe.nProt, QStringLiteral("135240000012345"));
         EXPECT_EQ(n.procNFe.xMotivo, QStringLiteral("Autorizado o uso da NF-e"));
         ASSERT_EQ(n.pag.Count(), 1);
         EXPECT_EQ(n.pag.Items(0)->tPag, fpBoletoBancario);
         EXPECT_EQ(n.pag.Items(0)->vPag, Currency(1234.56));
         EXPECT_EQ(n.cobr.dup.Count(), 2);
       }},
      {"rua sem virgula fica rua, numero S/N",
       [](Pagina& p) { p.enderecoEmitente = QStringLiteral("RUA DAS FLORES"); },
       [](const TNFe& n) {
         EXPECT_EQ(n.emit.enderEmit.xLgr, QStringLiteral("RUA DAS FLORES"));
         EXPECT_EQ(n.emit.enderEmit.nro, QStringLiteral("S/N"));
       }},
      {"rua com varias virgulas: o numero depois da ultima",
       [](Pagina& p) { p.enderecoEmitente = QStringLiteral("RUA A, QUADRA 2, 45"); },
       [](const TNFe& n) {
         EXPECT_EQ(n.emit.enderEmit.xLgr, QStringLiteral("RUA A, QUADRA 2"));
         EXPECT_EQ(n.emit.enderEmit.nro, QStringLiteral("45"));
       }},
      {"valor que nao e numero le zero",
       [](Pagina& p) { p.baseIcms = QStringLiteral("abc"); },
       [](const TNFe& n) {
         EXPECT_EQ(n.total.ICMSTot.vBC, Currency());
         EXPECT_EQ(n.total.ICMSTot.vNF, Currency(1234.56));
       }},
      {"nota cancelada: 101 com o protocolo do cancelamento",
       [](Pagina& p) { p.cancelada = true; },
       [](const TNFe& n) {
         EXPECT_EQ(n.procNFe.cStat, 101);
         EXPECT_EQ(n.procNFe.nProt, QStringLiteral("135240000099999"));
         EXPECT_EQ(n.procNFe.xMotivo, QStringLiteral("Cancelamento de NF-e homologado"));
         EXPECT_EQ(dia(n.procNFe.dhRecbto), QStringLiteral("11/03/2024 09:00"));
       }},
      {"leiaute 3.10: duplicatas ate Informacoes Adicionais, sem pagamentos",
       [](Pagina& p) { p.versao = QStringLiteral("3.10"); },
       [](const TNFe& n) {
         EXPECT_DOUBLE_EQ(n.infNFe.versao, 3.10);
         EXPECT_EQ(n.pag.Count(), 0);
         ASSERT_EQ(n.cobr.dup.Count(), 2);
         EXPECT_EQ(n.cobr.dup.Items(1)->nDup, QStringLiteral("002"));
         EXPECT_EQ(dia(n.cobr.dup.Items(1)->dVenc), QStringLiteral("10/05/2024 00:00"));
         EXPECT_EQ(n.cobr.dup.Items(1)->vDup, Currency(617.28));
         EXPECT_EQ(n.ide.indPag, ipPrazo);
       }},
      {"rotulo ausente deixa o campo vazio",
       [](Pagina& p) { p.comNomeFantasia = false; },
       [](const TNFe& n) {
         EXPECT_TRUE(n.emit.xFant.isEmpty());
         EXPECT_EQ(n.emit.xNome, QStringLiteral("FORNECEDOR & CIA LTDA"));
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Pagina p;
    c.ajuste(p);
    TNFe nfe;
    releitura(montar(p), nfe);
    c.confere(nfe);
  }
}

// An amount the page shows as a number in another form refuses the page, with
// the value named, instead of going into the note with its dots dropped ("1.5"
// as 15).
// A note whose numeric code is all zeros is rebuilt with its own key: a code
// of zeros read as none drew a new code, and the file saved under the note's
// key carried another one.
TEST_F(PortalPagina, CodigoNumericoZeradoFicaNaChaveDaNota) {
  const QString html = montar(Pagina()).replace(QStringLiteral("3410 0000 0126"), QStringLiteral("3410 0000 0001"));
  TNFe n;
  releitura(html, n);
  EXPECT_EQ(n.infNFe.Id.toStdString(), "NFe35240312345678000199550010000012341000000001");
}

TEST_F(PortalPagina, NumeroEmOutraFormaRecusaAPagina) {
  for (const char* valor : {"1.5", "12,3,4", "1.234.5", "-0.25"}) {
    SCOPED_TRACE(valor);
    Pagina p;
    p.baseIcms = QString::fromUtf8(valor);
    QString recusa;
    EXPECT_TRUE(ConverterHtmlNFe(montar(p), &recusa).isEmpty());
    EXPECT_EQ(recusa, QStringLiteral("a página traz o valor [%1], que não é um número").arg(QString::fromUtf8(valor)));
  }
  Pagina p;
  p.baseIcms = QStringLiteral("1.5");
  QTemporaryDir pasta;
  QString erro;
  bool falhaGravacao = true;
  EXPECT_FALSE(nfeportal::GravaNotaDoPortal(montar(p), pasta.path(), QStringLiteral("3524"), erro, falhaGravacao));
  EXPECT_FALSE(falhaGravacao);
  EXPECT_EQ(erro, QStringLiteral("a página traz o valor [1.5], que não é um número"));
}

// A coded field whose code the page shows outside its table refuses the page,
// naming the code and the field, instead of going into the note as the table's
// first code (an ICMS "99" as CST 00, a freight "7" as paid by the issuer).
TEST_F(PortalPagina, CodigoForaDaTabelaRecusaAPagina) {
  struct Caso {
    const char *rotulo, *mostrado, *trocado, *codigo, *campo;
  } casos[] = {
      {"Tributação do ICMS", "00 - Tributada integralmente", "99 - Outra", "99", "Tributação do ICMS"},
      {"Origem da Mercadoria", "0 - Nacional", "X - Nenhuma", "X", "Origem da Mercadoria"},
      {"Finalidade", "1 - Normal", "7 - Outra", "7", "Finalidade"},
      {"CST", "01 - Operação Tributável", "77 - Outra", "77", "CST do PIS"},
      {"Modalidade do Frete", "9 - Sem Ocorrência de Transporte", "7 - Outra", "7", "Modalidade do Frete"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.rotulo);
    QString html = montar(Pagina());
    const QString antes = celula(QString::fromUtf8(c.rotulo), QString::fromUtf8(c.mostrado));
    ASSERT_TRUE(html.contains(antes));
    html.replace(html.indexOf(antes), antes.size(), celula(QString::fromUtf8(c.rotulo), QString::fromUtf8(c.trocado)));
    QString recusa;
    EXPECT_TRUE(ConverterHtmlNFe(html, &recusa).isEmpty());
    EXPECT_EQ(recusa, QStringLiteral("a página traz o código [%1] em [%2], que não existe na tabela")
                          .arg(QString::fromUtf8(c.codigo), QString::fromUtf8(c.campo)));
  }
}

// A whole number the page shows as no number (a municipality or a country
// without its code, a postcode or a note number with letters, a count of
// volumes "2,5") refuses the page naming the value, where it went into the note
// as 0, as its digits alone or as Brazil; the same cells with numbers are read.
TEST_F(PortalPagina, InteiroQueNaoENumeroRecusaAPagina) {
  const QString volumes = QStringLiteral("<h1>Volumes</h1><table>") +
                          celulas({"Quantidade", "Espécie", "Marca", "Numeração", "Peso Líquido", "Peso Bruto"}) +
                          celula("Quantidade", "%1") + celula("Espécie", "CAIXA") + celula("Marca", "KV") +
                          celula("Numeração", "1") + celula("Peso Líquido", "10,000") + celula("Peso Bruto", "11,000") +
                          QStringLiteral("</table>");
  struct Caso {
    const char *antes, *depois, *recusado;
  } casos[] = {
      {"<span>3550308 - SAO PAULO</span>", "<span>SAO PAULO</span>", "SAO PAU"},
      {"<span>01234-567</span>", "<span>01234-56A</span>", "01234-56A"},
      {"<span>20000-000</span>", "<span>NAO INFORMADO</span>", "NAO INFORMADO"},
      {"<span>1058 - BRASIL</span>", "<span>ARGENTINA</span>", "ARGE"},
      {"<label>Número</label><span>1234</span>", "<label>Número</label><span>12A4</span>", "12A4"},
      {"<h1>Dados de Cobrança</h1>", "VOLUMES2,5", "2,5"},
  };
  auto pagina = [&](const Caso& c, bool trocado) {
    QString html = montar(Pagina());
    const QString antes = QString::fromUtf8(c.antes);
    EXPECT_TRUE(html.contains(antes));
    QString depois = QString::fromUtf8(c.depois);
    if (depois.startsWith(QLatin1String("VOLUMES")))
      depois = volumes.arg(trocado ? depois.mid(7) : QStringLiteral("3")) + antes;
    else if (!trocado)
      depois = antes;
    html.replace(html.indexOf(antes), antes.size(), depois);
    return html;
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.depois);
    QString recusa;
    TNFe lida;
    EXPECT_TRUE(LerPaginaPortalNFe(pagina(c, false), lida, &recusa)) << recusa.toStdString();
    EXPECT_TRUE(ConverterHtmlNFe(pagina(c, true), &recusa).isEmpty());
    EXPECT_EQ(recusa, QStringLiteral("a página traz o valor [%1], que não é um número").arg(QString::fromUtf8(c.recusado)));
  }
  TNFe nfe;
  ASSERT_TRUE(LerPaginaPortalNFe(pagina(casos[5], false), nfe));
  ASSERT_EQ(nfe.transp.vol.Count(), 1);
  EXPECT_EQ(nfe.transp.vol.Items(0)->qVol, 3);
  EXPECT_EQ(nfe.transp.vol.Items(0)->esp, QStringLiteral("CAIXA"));
  EXPECT_EQ(nfe.ide.nNF, 1234);
  EXPECT_EQ(nfe.dest.enderDest.CEP, 20000000);
  EXPECT_EQ(nfe.emit.enderEmit.cPais, 1058);
}

// A label is found by its start: an item whose ICMS ST was withheld before
// shows only the withheld cells, whose longer labels begin with those of the
// note's own ST. Their rest is no value of the shorter label (0), and the page
// is rebuilt with the withheld amounts.
TEST_F(PortalPagina, RotuloMaisLongoNaoRecusaAPagina) {
  QString html = montar(Pagina());
  const QString icms = celula(QStringLiteral("Valor do ICMS Normal"), QStringLiteral("18,00"));
  ASSERT_TRUE(html.contains(icms));
  html.replace(icms, icms + celula(QStringLiteral("Valor da BC do ICMS ST retido"), QStringLiteral("50,00")) +
                         celula(QStringLiteral("Valor do ICMS ST retido"), QStringLiteral("9,00")));
  QString recusa;
  TNFe nfe;
  ASSERT_TRUE(LerPaginaPortalNFe(html, nfe, &recusa)) << recusa.toStdString();
  ASSERT_GT(nfe.det.Count(), 0);
  const TICMS& c = nfe.det.Items(0)->imposto.ICMS;
  EXPECT_EQ(c.vBCST, Currency());
  EXPECT_EQ(c.vICMSST, Currency());
  EXPECT_EQ(c.vBCSTRet, Currency(50));
  EXPECT_EQ(c.vICMSSTRet, Currency(9));
  EXPECT_FALSE(ConverterHtmlNFe(html).isEmpty());
}

// Script lines, blank lines and "&nbsp;" never become cells; the text is cut to the body.
TEST_F(PortalPagina, PageTextKeepsOnlyTheBodysCells) {
  const QString texto = TextoPaginaPortal(QStringLiteral(
      "<html><head><title>Fora</title></head><BODY onload=\"x()\"><div>  Dados\r\n   Gerais </div>"
      "<td>&nbsp;</td><p>function y() { }</p><td>A<b>B</b></td></BODY></html>"));
  EXPECT_EQ(texto, QStringLiteral(" Dados Gerais |&|AB|&|"));
}

// Not a page at all, or a page without the labels: an empty note, never a failure.
TEST_F(PortalPagina, PagesWithoutTheLabelsGiveAnEmptyNote) {
  for (const char* html : {"", "texto solto", "<html><body><td>Dados do Emitente</td></body></html>"}) {
    SCOPED_TRACE(html);
    TNFe nfe;
    EXPECT_NO_THROW(LerPaginaPortalNFe(QString::fromUtf8(html), nfe));
    EXPECT_EQ(nfe.det.Count(), 0);
    EXPECT_TRUE(nfe.emit.xNome.isEmpty());
    EXPECT_TRUE(nfe.procNFe.nProt.isEmpty());
  }
}

}  // namespace

namespace {

// The query address: the host as configured (a base address kept as given), the key
// as digits only, so that nothing typed adds to the address.
TEST(PortalConsulta, QueryAddressTakesTheHostAndOnlyTheKeysDigits) {
  const struct {
    const char* host;
    const char* chave;
    const char* esperado;
  } casos[] = {
      {"www.nfe.fazenda.gov.br", "3524 0312",
       "https://www.nfe.fazenda.gov.br/portal/consultaRecaptcha.aspx?tipoConsulta=completa&tipoConteudo=XbSeqxE8pl8=&nfe=35240312"},
      {"http://127.0.0.1:8080/", "35&x=<1>",
       "http://127.0.0.1:8080/portal/consultaRecaptcha.aspx?tipoConsulta=completa&tipoConteudo=XbSeqxE8pl8=&nfe=351"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.host);
    EXPECT_EQ(nfeportal::EnderecoConsulta(QString::fromUtf8(c.host), QString::fromUtf8(c.chave)).toString(),
              QString::fromUtf8(c.esperado));
  }
}

// A note that cannot be written is a failure with the folder named, never a success;
// an empty page writes nothing.
TEST(PortalConsulta, SavingFailuresAreReportedWithTheFolder) {
  QTemporaryDir dir;
  QString erro;
  bool falhaGravacao = false;
  const QString html = portalteste::montar(portalteste::Pagina{});
  const QString ausente = dir.filePath(QStringLiteral("nao/existe/"));
  EXPECT_FALSE(nfeportal::GravaNotaDoPortal(html, ausente, QStringLiteral("123"), erro, falhaGravacao));
  EXPECT_TRUE(falhaGravacao);
  EXPECT_EQ(erro, QStringLiteral("Verifique o Diretório de Dowload do XML!\r") + ausente);
  EXPECT_FALSE(nfeportal::GravaNotaDoPortal(QString(), dir.path(), QStringLiteral("123"), erro, falhaGravacao));
  EXPECT_FALSE(falhaGravacao);
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(nfeportal::GravaNotaDoPortal(html, dir.path() + QLatin1Char('/'), QStringLiteral("123"), erro, falhaGravacao));
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("123.XML"))));
}

}  // namespace
