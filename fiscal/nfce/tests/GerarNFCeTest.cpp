// The NFC-e of a stored sale, end to end against the test server and the test
// authority: numbering, the note, sending, the register, the backup copy and the
// DANFE NFC-e on the consumer-note printer.
#include <gtest/gtest.h>

#include "platform/KvIniMemoria.h"

#include <QDateTime>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTimeZone>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "db/GenericoDb.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/dfe/KvNFeWebServices.h"
#include "fiscal/nfce/NFCeContingencia.h"
#include "fiscal/nfce/NFCeFluxo.h"
#include "fiscal/nfce/NFCeServicos.h"
#include "platform/KvIniMemoria.h"
#include "fiscal/nfce/UntFuncoesNFCe_Interno.h"
#include "fiscal/nfce/tests/NFCeTeste.h"
#include "fiscal/tests/DanfeOutroTipoTeste.h"
#include "fiscal/tests/NFeTesteComum.h"
#include "platform/KvAbort.h"
#include "platform/KvEscPos.h"
#include "platform/KvFiscalUtil.h"
#include "pos/UntFuncoesPoynt.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvFusoTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvRelogioTeste.h"
#include "tests/support/KvVizinhoTeste.h"

using namespace kvtest::nfce;

namespace {

class GerarNFCeTest : public NFCe {
protected:
  // Another customer at the till now: the workstation's sale header holds his CPF.
  void clienteAgoraNoCaixa() {
    TZConnection* local = EscolheConexao(&KvDb->Local, &KvDb->Rede);
    p.modulo->CriaLocMaqCfBalcao(nullptr, local);
    ExecutaSql(QStringLiteral("delete from cfbalcao%1").arg(NumeroMaquina), local);
    ExecutaSql(QStringLiteral("insert into cfbalcao%1 (cpf,cliente) values ('529.982.247-25','JOAO DO CAIXA')")
                   .arg(NumeroMaquina),
               local);
  }
  // The NFC-e of sale N of three items of 10,00, each with the discount,
  // surcharge, freight and total given, the sale's total Total and paid so,
  // issued with no message and authorised; its XML.
  QString notaDeTresItensDe10(int N, const char* Desconto, const char* Acrescimo, const char* Frete,
                              const char* TotalItem, const QString& Total) {
    const QString numero = venda(N, QStringLiteral("DINHEIRO"), 3);
    p.executa(QStringLiteral("update vendadet set qtde=1,precovenda=10,vldesconto=%1,vlacrescimo=%2,valorfrete=%3,"
                             "total=%4 where numero='%5'")
                  .arg(QLatin1String(Desconto), QLatin1String(Acrescimo), QLatin1String(Frete),
                       QLatin1String(TotalItem), numero));
    p.executa(QStringLiteral("update venda set total=%1 where numero='%2'").arg(Total, numero));
    pagaVendaPor(numero, Total);
    p.roteiro.limpa();
    GerarNFCe(QStringLiteral("LOJA"), numero, true);
    EXPECT_EQ(p.roteiro.textos(), QStringList()) << N;
    const QString xml = xmlDe(numero);
    EXPECT_TRUE(xml.contains(QLatin1String("<cStat>100</cStat>"))) << xml.left(2000).toStdString();
    return xml;
  }
  // The note just built breaks none of the authority's rules on its totals.
  static void semRecusaDosTotais(int N) {
    QString regras;
    KvNFCe().NotasFiscais().ValidarRegrasdeNegocios(regras);
    for (const char* regra : {"535-", "537-", "564-", "604-", "610-"})
      EXPECT_FALSE(regras.contains(QLatin1String(regra))) << N << regras.toStdString();
  }
  // The sale's receivable and till row paying Total.
  void pagaVendaPor(const QString& numero, const QString& total) {
    p.executa(QStringLiteral("update recpag set valorprevisto=%1,valororiginal=%1,valorreal=%1 where documento like "
                             "'%2%'")
                  .arg(total, numero));
    p.executa(QStringLiteral("update caixa set valor=%1 where documento like '%2%'").arg(total, numero));
  }
};

TEST_F(GerarNFCeTest, VendaEmDinheiroAutorizadaRegistradaEImpressa) {
  const QString numero = venda(101, QStringLiteral("DINHEIRO"));
  // Another sale whose number begins with this one's: neither its payments go
  // into the note nor does it get the note's number.
  kvtest::PlantaVizinho(p, numero, QStringLiteral("LOJA"), QStringLiteral("CONSUMIDOR"));
  GerarNFCe(QStringLiteral("LOJA"), numero, true);
  EXPECT_EQ(p.roteiro.textos(), QStringList());
  EXPECT_EQ(kvtest::EstadoDoVizinho(p, numero), "2|1|");
  EXPECT_EQ(xmlDe(numero).count(QLatin1String("<detPag>")), 1);
  kvtest::RemoveVizinho(p, numero);

  EXPECT_EQ(p.valor(QStringLiteral("select concat(nf,'|',modelo,'|',tiponota,'|',emissao is not null) from venda "
                                   "where numero='%1'")
                        .arg(numero)),
            "000001|65|E|1");
  EXPECT_EQ(p.valor(QStringLiteral("select nf from recpag where documento like '%1%'").arg(numero)), "000001");
  EXPECT_EQ(p.valor("select NumNotaFiscalConsumidorEletronica from contador"), "1");
  EXPECT_EQ(p.valor(QStringLiteral("select concat(autorizacao,'|',notafiscal,'|',tiponfcnfe,'|',ambiente,'|',"
                                   "length(danfe)) from danfe where numero='%1'")
                        .arg(numero)),
            "Autorizado|00000001|NFC|Homologação|48");
  const QString xml = xmlDe(numero);
  EXPECT_TRUE(xml.contains(QLatin1String("<nfeProc"))) << xml.left(300).toStdString();
  EXPECT_TRUE(xml.contains(QLatin1String("<cStat>100</cStat>")));
  QStringList erros;
  EXPECT_TRUE(nfeteste::valida(xml, QStringLiteral("procNFe_v4.00.xsd"), &erros)) << erros.join(u'\n').toStdString();
  const QString chave = p.valor(QStringLiteral("select danfe from danfe where numero='%1'").arg(numero));
  EXPECT_TRUE(QFileInfo::exists(CaminhoPrograma(QStringLiteral("\\nfe\\Backup\\") + chave + QStringLiteral(".xml"))));

  // The DANFE NFC-e on the consumer-note printer, its QR code the XML's own.
  const auto jobs = trabalhos();
  ASSERT_EQ(jobs.size(), 1);
  const QString qr = qrDoXml(xml);
  ASSERT_FALSE(qr.isEmpty());
  EXPECT_EQ(kv::escpos::QrCodesDoTrabalho(jobs[0]), QStringList{qr});
}

// A DAV and a service order live in os: each is issued there, its number and
// model written on its own header and its receivable. A DAV was looked for in
// venda: its number was refused as given at another workstation, no note.
TEST_F(GerarNFCeTest, DavEOrdemDeServicoEmitidosNaTabelaOs) {
  const std::pair<int, const char*> casos[] = {{131, "DAV0000000131"}, {132, "OS-00000132/a0"}};
  int nota = 0;
  for (const auto& [n, numeroC] : casos) {
    SCOPED_TRACE(numeroC);
    const QString numero = QLatin1String(numeroC), origem = venda(n, QStringLiteral("DINHEIRO"));
    p.executa(QStringLiteral("insert into os (empresa,numero,cliente,tipo,natureza,total,descontototal,nf,modelo,"
                             "serie,data) select empresa,%1,cliente,tipo,natureza,total,descontototal,nf,modelo,serie,"
                             "data from venda where numero=%2")
                  .arg(EntreAspas(numero), EntreAspas(origem)));
    p.executa(QStringLiteral("insert into osdet (empresa,numero,codigo,descricao,detalhada,unidade,qtde,precovenda,"
                             "total,natureza,sittrib,icms,piscst,cofcst,tipo,data) select empresa,%1,codigo,descricao,"
                             "detalhada,unidade,qtde,precovenda,total,natureza,sittrib,icms,piscst,cofcst,tipo,data "
                             "from vendadet where numero=%2")
                  .arg(EntreAspas(numero), EntreAspas(origem)));
    for (const char* t : {"venda", "vendadet"})
      p.executa(QStringLiteral("delete from %1 where numero=%2").arg(QLatin1String(t), EntreAspas(origem)));
    for (const char* t : {"caixa", "recpag"})
      p.executa(QStringLiteral("update %1 set documento=%2 where documento=%3")
                    .arg(QLatin1String(t), EntreAspas(numero + QStringLiteral("-F01")),
                         EntreAspas(origem + QStringLiteral("-F01"))));
    p.roteiro.limpa();
    GerarNFCe(QStringLiteral("LOJA"), numero, true);
    EXPECT_EQ(p.roteiro.textos(), QStringList());
    const QString nf = CompletaZeros(++nota, 6);
    EXPECT_EQ(p.valor(QStringLiteral("select concat(nf,'|',modelo,'|',tiponota) from os where numero=%1")
                          .arg(EntreAspas(numero))),
              nf + QStringLiteral("|65|E"));
    EXPECT_EQ(p.valor(QStringLiteral("select nf from recpag where documento=%1")
                          .arg(EntreAspas(numero + QStringLiteral("-F01")))),
              nf);
    EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero=%1").arg(EntreAspas(numero))),
              "Autorizado");
  }
}

// The NCM check of the generation reads the movement's own items: a DAV's and
// a service order's are in osdet. Read among the sales' items, a service order
// whose product has a 4-digit NCM was numbered and sent.
TEST_F(GerarNFCeTest, NcmChecadoNosItensDoProprioMovimento) {
  const std::pair<int, const char*> casos[] = {{136, "DAV0000000136"}, {137, "OS-00000137/a0"}, {138, ""}};
  for (const auto& [n, numeroC] : casos) {
    SCOPED_TRACE(n);
    QString numero = venda(n, QStringLiteral("DINHEIRO"));
    if (*numeroC) {
      paraOs(numero, QLatin1String(numeroC));
      numero = QLatin1String(numeroC);
    }
    const QString tabela = *numeroC ? QStringLiteral("os") : QStringLiteral("venda");
    p.executa("update estoque set ncm='1905' where codigo='0002'");
    p.roteiro.limpa();
    p.roteiro.responde(QStringLiteral("OK"));
    GerarNFCe(QStringLiteral("LOJA"), numero, true);
    ASSERT_FALSE(p.roteiro.textos().isEmpty());
    EXPECT_TRUE(p.roteiro.textos().constLast().startsWith(QStringLiteral("ana, foi verificado na lista de itens da nota")))
        << p.roteiro.textos().join(u'\n').toStdString();
    EXPECT_EQ(p.valor(QStringLiteral("select coalesce(nf,'') from %1 where numero=%2").arg(tabela, EntreAspas(numero))),
              QString());
    EXPECT_EQ(p.valor(QStringLiteral("select count(*) from danfe where numero=%1").arg(EntreAspas(numero))), "0");
    p.executa("update estoque set ncm='19053100' where codigo='0002'");
  }
}

// A random code kept on the sale that the authority refuses for the note (one of
// the forbidden codes) is drawn anew and kept: kept as it was, every sending of
// the note was refused for its code.
TEST_F(GerarNFCeTest, CodigoNumericoGuardadoRecusadoESorteadoDeNovo) {
  int n = 150;
  for (const char* guardado : {"11111111", "23456789"}) {
    SCOPED_TRACE(guardado);
    p.roteiro.limpa();
    const QString numero = venda(++n, QStringLiteral("DINHEIRO"));
    p.executa(QStringLiteral("update venda set cnf='%1' where numero='%2'").arg(QLatin1String(guardado), numero));
    GerarNFCe(QStringLiteral("LOJA"), numero, true);
    EXPECT_EQ(p.roteiro.textos(), QStringList());
    const QString xml = xmlDe(numero);
    EXPECT_TRUE(xml.contains(QLatin1String("<cStat>100</cStat>"))) << xml.left(300).toStdString();
    const QString cnf = xml.section(QStringLiteral("<cNF>"), 1).section(QStringLiteral("</cNF>"), 0, 0);
    EXPECT_NE(cnf, QString::fromLatin1(guardado));
    EXPECT_EQ(p.valor(QStringLiteral("select lpad(cnf,8,'0') from venda where numero='%1'").arg(numero)), cnf);
  }
}

// The approximate tax burden of an item is the sum of its parts as each is
// rounded, as the note's total and the additional information add them up: an
// item of 5,50 at 1 % federal and 7 % state carries 0,06 + 0,39 = 0,45, the note
// 0,45, not 0,44 against a total of 0,45.
TEST_F(GerarNFCeTest, CargaTributariaDoItemSomaAsPartesComoOTotal) {
  QFile tabela(ArquivoIBPTax(QStringLiteral("SP")));
  ASSERT_TRUE(tabela.open(QIODevice::WriteOnly));
  tabela.write("codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;vigenciainicio;"
               "vigenciafim;chave;versao;fonte\r\n"
               "22021000;;0;Refrigerantes;1,00;0,00;7,00;0,00;01/01/2024;31/12/2099;A1B2C3;24.1.A;IBPT\r\n");
  tabela.close();
  const QString numero = venda(109, QStringLiteral("DINHEIRO"));
  GerarNFCe(QStringLiteral("LOJA"), numero, true);
  QFile::remove(ArquivoIBPTax(QStringLiteral("SP")));
  const QString xml = xmlDe(numero);
  ASSERT_TRUE(xml.contains(QLatin1String("<cStat>100</cStat>"))) << p.roteiro.textos().join(u'\n').toStdString();
  const QString item = xml.section(QStringLiteral("<det nItem=\"1\">"), 1).section(QStringLiteral("</det>"), 0, 0);
  EXPECT_TRUE(item.contains(QLatin1String("<vTotTrib>0.45</vTotTrib>"))) << item.toStdString();
  const QString total = xml.section(QStringLiteral("<ICMSTot>"), 1).section(QStringLiteral("</ICMSTot>"), 0, 0);
  EXPECT_TRUE(total.contains(QLatin1String("<vTotTrib>0.45</vTotTrib>"))) << total.toStdString();
}

// The note's copy in nfe\Backup is named by its register key only as a file name:
// a key holding a folder writes nothing in that folder (the copy takes the key's
// digits in the backup folder).
TEST_F(GerarNFCeTest, CopiaDeSegurancaSoComNomeDeArquivo) {
  const QString numero = venda(110, QStringLiteral("DINHEIRO"));
  GerarNFCe(QStringLiteral("LOJA"), numero, true);
  ASSERT_TRUE(xmlDe(numero).contains(QLatin1String("<cStat>100</cStat>")));
  QTemporaryDir fora;
  ASSERT_TRUE(fora.isValid());
  const QDir backup(CaminhoPrograma(QStringLiteral("\\nfe\\Backup")));
  const qsizetype antes = backup.entryList({QStringLiteral("*.xml")}, QDir::Files).size();
  nfce::ContextoPrograma().GuardaXmlBackup(fora.path() + QStringLiteral("/35991111222333000181650010000009991000009990-nfe"));
  EXPECT_TRUE(QDir(fora.path()).entryList(QDir::Files).isEmpty()) << QDir(fora.path()).entryList().join(u' ').toStdString();
  EXPECT_EQ(backup.entryList({QStringLiteral("*.xml")}, QDir::Files).size(), antes + 1);
}

// A movement numbered without its note in the register takes a copy of the
// backup folder only when it is its own note: the key's series and random code
// are the movement's. The note of the same number of another series (another
// till's, or one of homologation with its own code) is another note: it was
// recorded as this sale's, authorised, and this sale was never sent.
TEST_F(GerarNFCeTest, CopiaDeSegurancaSoDaPropriaNotaDoMovimento) {
  const QString primeira = venda(140, QStringLiteral("DINHEIRO"));
  GerarNFCe(QStringLiteral("LOJA"), primeira, true);
  const QStringList a = p.linhas(
      QStringLiteral("select concat(nf,'|',serie,'|',cnf) from venda where numero='%1'").arg(primeira));
  ASSERT_EQ(a.size(), 1);
  const QString nf = a[0].section(u'|', 0, 0), serie = a[0].section(u'|', 1, 1), cnf = a[0].section(u'|', 2, 2);
  const QString chave = p.valor(QStringLiteral("select left(danfe,44) from danfe where numero='%1'").arg(primeira));
  ASSERT_EQ(chave.size(), 44);
  const QString cnpj = chave.mid(6, 14);
  const QString outroCnf = QString::number(cnf.toLongLong() % 99999998 + 1);
  // Found by the note's own series and code, or by the number alone when the
  // movement keeps neither.
  const struct {
    QString serie, cnf;
    bool acha;
  } casos[] = {{serie, cnf, true}, {QString(), QString(), true}, {QStringLiteral("2"), cnf, false},
               {serie, outroCnf, false}};
  for (const auto& c : casos)
    EXPECT_EQ(LocalizaXmlBackup(cnpj, nf, QStringLiteral("65"), c.serie, c.cnf) == chave + QStringLiteral("-nfe.xml"),
              c.acha)
        << c.serie.toStdString() << ' ' << c.cnf.toStdString();

  // The sale of the same number in series 2 is sent as its own note.
  const QString segunda = venda(141, QStringLiteral("DINHEIRO"));
  p.executa(QStringLiteral("update venda set nf='%1',modelo='65',serie='2',tiponota='E' where numero='%2'")
                .arg(nf, segunda));
  p.roteiro.limpa();
  GerarNFCe(QStringLiteral("LOJA"), segunda, true);
  const QString propria = p.valor(QStringLiteral("select left(danfe,44) from danfe where numero='%1'").arg(segunda));
  EXPECT_NE(propria, chave);
  EXPECT_EQ(propria.mid(22, 3), "002") << propria.toStdString();
  EXPECT_TRUE(xmlDe(segunda).contains(QLatin1String("<cStat>100</cStat>"))) << p.roteiro.textos().join(u'\n').toStdString();

  // A movement's series of 0, one that is no number, or none, goes out as
  // series 1: the series-2 note of that number and code is not its note.
  const QString cnf2 = p.valor(QStringLiteral("select cnf from venda where numero='%1'").arg(segunda));
  ASSERT_EQ(serie, "1");
  for (const char* s : {"0", "000", "A", "", " "}) {
    EXPECT_EQ(LocalizaXmlBackup(cnpj, nf, QStringLiteral("65"), QLatin1String(s), cnf2), QString()) << s;
    EXPECT_EQ(LocalizaXmlBackup(cnpj, nf, QStringLiteral("65"), QLatin1String(s), cnf), chave + QStringLiteral("-nfe.xml"))
        << s;
  }
}

// A payment type kept by an earlier version as typed, the beginning of an option
// (or without its accents), is that option on the note, not "other" (99).
TEST_F(GerarNFCeTest, TipoDePagamentoGuardadoComoComecoDaOpcao) {
  const struct {
    const char *forma, *tipo, *tPag;
  } casos[] = {{"A VISTA", "DIN", "01"}, {"CONVENIO", "vale alimenta", "10"}, {"MAQUININHA", "debito", "04"}};
  int n = 110;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipo);
    p.executa(QStringLiteral("insert into formapag (descricao,tipopagamento,TefRedeCartao,cgc) values (%1,%2,'','')")
                  .arg(EntreAspas(QString::fromUtf8(c.forma)), EntreAspas(QString::fromUtf8(c.tipo))));
    const QString numero = venda(n++, QString::fromUtf8(c.forma), 1);
    GerarNFCe(QStringLiteral("LOJA"), numero, true);
    EXPECT_EQ(p.roteiro.textos(), QStringList());
    const QString pag = xmlDe(numero).section(QStringLiteral("<pag>"), 1).section(QStringLiteral("</pag>"), 0, 0);
    EXPECT_TRUE(pag.contains(QStringLiteral("<tPag>") + QLatin1String(c.tPag) + QStringLiteral("</tPag>")))
        << pag.toStdString();
    p.roteiro.limpa();
  }
}

// Money taken at the till writes no receivable unless the workstation sends it
// to the finance area: the note's payments are the receivables and what the
// till took beyond them, and they pay the note whichever way the sale was kept.
TEST_F(GerarNFCeTest, PagamentosDaNotaSomamAVendaComOuSemORecebivelDoDinheiro) {
  struct Caso {
    const char* nome;
    const char* caixa;   // the till's movements: form=amount;...
    const char* receber; // the receivables: form=amount (paid when "*")
    QStringList pagamentos;
    const char* troco;
  } casos[] = {
      {"dinheiro só no caixa", "DINHEIRO=8.5;CARTÃO VISA CRÉDITO=10", "CARTÃO VISA CRÉDITO=10",
       {"03=10.00", "01=8.50"}, ""},
      {"dinheiro também nos recebíveis", "DINHEIRO=8.5;CARTÃO VISA CRÉDITO=10", "DINHEIRO=8.5*;CARTÃO VISA CRÉDITO=10",
       {"01=8.50", "03=10.00"}, ""},
      {"dinheiro entregue com troco", "DINHEIRO=10;CARTÃO VISA CRÉDITO=10;( - ) Troco=-1.5", "CARTÃO VISA CRÉDITO=10",
       {"03=10.00", "01=10.00"}, "1.50"},
      // Instalments kept with fractions of a cent state each at the cent and add
      // up to what they pay: 6,17 three times (18,51) against 18,50 with no change
      // is refused by the authority.
      {"parcelas com frações de centavo", "CARTÃO VISA CRÉDITO=18.5",
       "CARTÃO VISA CRÉDITO=6.1667;CARTÃO VISA CRÉDITO=6.1667;CARTÃO VISA CRÉDITO=6.1667",
       {"03=6.17", "03=6.17", "03=6.16"}, ""},
  };
  int n = 130;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const QString numero = venda(n++, QStringLiteral("DINHEIRO"));  // 18,50
    p.executa(QStringLiteral("delete from caixa where documento like '%1%'").arg(numero));
    p.executa(QStringLiteral("delete from recpag where documento like '%1%'").arg(numero));
    int f = 0;
    for (const QString& m : QString::fromUtf8(c.caixa).split(u';'))
      p.executa(QStringLiteral("insert into caixa (NumeroCaixa,NumeroDocumento,Documento,FormaPagamento,Valor,Empresa,"
                               "DataEmissao) values ('a0','PRODUTO',%1,%2,%3,'LOJA',curdate())")
                    .arg(EntreAspas(numero + QStringLiteral("-F0%1").arg(++f)), EntreAspas(m.section(u'=', 0, 0)),
                         m.section(u'=', 1)));
    f = 0;
    for (QString r : QString::fromUtf8(c.receber).split(u';')) {
      const bool pago = r.endsWith(u'*');
      r.remove(u'*');
      p.executa(QStringLiteral("insert into recpag (empresa,documento,cliente,formapagamento,valorprevisto,"
                               "valororiginal,valorreal,datavencimento,datapagamento,datadocumento,tipo,"
                               "tipolancamento) values ('LOJA',%1,'CONSUMIDOR',%2,%3,%3,%4,curdate(),%5,curdate(),%6,"
                               "'NORMAL')")
                    .arg(EntreAspas(numero + QStringLiteral("-F0%1").arg(++f)), EntreAspas(r.section(u'=', 0, 0)),
                         r.section(u'=', 1), pago ? r.section(u'=', 1) : QStringLiteral("0"),
                         pago ? QStringLiteral("curdate()") : QStringLiteral("null"),
                         pago ? QStringLiteral("'4'") : QStringLiteral("'2'")));
    }
    GerarNFCe(QStringLiteral("LOJA"), numero, true);
    EXPECT_EQ(p.roteiro.textos(), QStringList());
    EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero)), "Autorizado");
    const QString pag = xmlDe(numero).section(QStringLiteral("<pag>"), 1).section(QStringLiteral("</pag>"), 0, 0);
    QStringList pagamentos;
    for (const QString& d : pag.split(QStringLiteral("<detPag>")).mid(1))
      pagamentos << d.section(QStringLiteral("<tPag>"), 1).section(u'<', 0, 0) + u'=' +
                        d.section(QStringLiteral("<vPag>"), 1).section(u'<', 0, 0);
    EXPECT_EQ(pagamentos, c.pagamentos) << pag.toStdString();
    EXPECT_EQ(pag.section(QStringLiteral("<vTroco>"), 1).section(u'<', 0, 0), QString::fromLatin1(c.troco));
    p.roteiro.limpa();
  }
}

// The receivables of a movement made from another (its origin's number in its
// plate, as a delivery's) are the origin's too, whether the note sends the
// order number or not: without that option they were not looked for under
// the plate, and the note went out without the card the customer paid with.
TEST_F(GerarNFCeTest, RecebimentosDaOrigemNaPlacaComOuSemNumeroDoPedido) {
  int n = 190;
  for (const bool pedido : {false, true}) {
    SCOPED_TRACE(pedido ? "com o número do pedido" : "sem o número do pedido");
    p.roteiro.limpa();
    const QString numero = venda(++n, QStringLiteral("CARTÃO VISA CRÉDITO"), 3, QStringLiteral("123456"));
    const QString origem = QStringLiteral("VN-%1/a0").arg(n + 500, 8, 10, QChar(u'0'));
    p.executa(QStringLiteral("update venda set placa=%1 where numero=%2").arg(EntreAspas(origem), EntreAspas(numero)));
    for (const char* t : {"caixa", "recpag"})
      p.executa(QStringLiteral("update %1 set documento=%2 where documento=%3")
                    .arg(QLatin1String(t), EntreAspas(origem + QStringLiteral("-F01")),
                         EntreAspas(numero + QStringLiteral("-F01"))));
    TKvIniMemoria ini;
    ini.LeArquivo(ArquivoIniPrograma());
    ini.WriteBool(QStringLiteral("LOJA"), QStringLiteral("envianumpedido"), pedido);
    ASSERT_TRUE(ini.GravaArquivo(ArquivoIniPrograma()));
    GerarNFCe(QStringLiteral("LOJA"), numero, true);
    const QString pag = xmlDe(numero).section(QStringLiteral("<pag>"), 1).section(QStringLiteral("</pag>"), 0, 0);
    EXPECT_TRUE(pag.contains(QLatin1String("<tPag>03</tPag>"))) << pag.toStdString();
    EXPECT_TRUE(pag.contains(QLatin1String("<cAut>123456</cAut>"))) << pag.toStdString();
  }
}

// The money the till took of a movement made from another (its origin's number
// in its plate) sits in the till under the origin's number, with no receivable:
// the note stated no payment for it and was refused by the schema. The till's
// own movements under the plate pay nothing: the goods a sale took back in
// exchange (the plate naming the return) are stated by the exchange credit.
TEST_F(GerarNFCeTest, DinheiroDoCaixaSobAPlacaDaOrigem) {
  const struct {
    const char* nome;
    const char* prefixo;  // the plate's document kind
    const char* forma;    // the till's movement under the plate
    const char* pag;      // the payments the note states, "tPag=vPag;..."
  } casos[] = {
      {"origem paga em dinheiro no caixa", "VN", "DINHEIRO", "01=18.50"},
      {"troca de mercadoria da devolução", "DV", "( # ) Troca de Mercadoria", "99=18.50"},
  };
  int n = 200;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    p.roteiro.limpa();
    const QString numero = venda(++n, QStringLiteral("DINHEIRO"));  // 18,50
    const QString placa = QStringLiteral("%1-%2/a0").arg(QLatin1String(c.prefixo)).arg(n + 500, 8, 10, QChar(u'0'));
    p.executa(QStringLiteral("update venda set placa=%1 where numero=%2").arg(EntreAspas(placa), EntreAspas(numero)));
    p.executa(QStringLiteral("delete from recpag where documento like '%1%'").arg(numero));
    p.executa(QStringLiteral("update caixa set documento=%1,FormaPagamento=%2 where documento like '%3%'")
                  .arg(EntreAspas(*c.prefixo == 'D' ? placa : placa + QStringLiteral("-F01")),
                       EntreAspas(QString::fromUtf8(c.forma)), numero));
    // The exchange's credit pays the whole sale.
    if (*c.prefixo == 'D') p.executa(QStringLiteral("update venda set totaltroca=18.5 where numero='%1'").arg(numero));
    GerarNFCe(QStringLiteral("LOJA"), numero, true);
    const QString xml = xmlDe(numero);
    QStringList pagos;
    for (const QString& d : xml.section(QStringLiteral("<pag>"), 1).section(QStringLiteral("</pag>"), 0, 0)
                                .split(QStringLiteral("<detPag>"), Qt::SkipEmptyParts))
      if (d.contains(QLatin1String("<tPag>")))
        pagos << d.section(QStringLiteral("<tPag>"), 1).section(QStringLiteral("</tPag>"), 0, 0) + u'=' +
                     d.section(QStringLiteral("<vPag>"), 1).section(QStringLiteral("</vPag>"), 0, 0);
    EXPECT_EQ(pagos.join(u';'), QString::fromUtf8(c.pag)) << p.roteiro.textos().join(u'\n').toStdString();
  }
}

TEST_F(GerarNFCeTest, VendaNoCartaoLevaOGrupoDoCartao) {
  const QString numero = venda(102, QStringLiteral("CARTÃO VISA CRÉDITO"), 3, QStringLiteral("123456"));
  GerarNFCe(QStringLiteral("LOJA"), numero, true);
  EXPECT_EQ(p.roteiro.textos(), QStringList());
  EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero)), "Autorizado");
  const QString xml = xmlDe(numero);
  const QString pag = xml.section(QStringLiteral("<pag>"), 1).section(QStringLiteral("</pag>"), 0, 0);
  EXPECT_TRUE(pag.contains(QLatin1String("<tPag>03</tPag>"))) << pag.toStdString();
  EXPECT_TRUE(
      pag.contains(QLatin1String("<tpIntegra>1</tpIntegra><CNPJ>01425787000104</CNPJ><tBand>01</tBand>"
                                 "<cAut>123456</cAut>")))
      << pag.toStdString();
  EXPECT_EQ(trabalhos().size(), 1);
}

// The payment's type, card network and CNPJ are those of the note's company's
// form (its own row, else the row of no company), never of another company's
// row of the same name entered first.
TEST_F(GerarNFCeTest, PagamentoPelaFormaDaEmpresaDaNota) {
  p.executa("insert into formapag (descricao,empresa,tipopagamento,TefRedeCartao,cgc) values "
            "('VALE','FILIAL','CRÉDITO','REDE','01.425.787/0001-04'),('VALE',null,'VALE ALIMENTAÇÃO','','')");
  const QString numero = venda(104, QStringLiteral("VALE"));
  GerarNFCe(QStringLiteral("LOJA"), numero, true);
  EXPECT_EQ(p.roteiro.textos(), QStringList());
  const QString xml = xmlDe(numero);
  const QString pag = xml.section(QStringLiteral("<pag>"), 1).section(QStringLiteral("</pag>"), 0, 0);
  EXPECT_TRUE(pag.contains(QLatin1String("<tPag>10</tPag>"))) << pag.toStdString();
  EXPECT_FALSE(pag.contains(QLatin1String("<card>"))) << pag.toStdString();
}

// A fuel sale's note names the pump of the nozzle at the note's company: another
// company's nozzle of the same name, entered first, sits on another pump.
TEST_F(GerarNFCeTest, BombaDoBicoDaEmpresaDaNota) {
  const QString numero = venda(105, QStringLiteral("DINHEIRO"), 1);
  p.executa(QStringLiteral("update vendadet set natureza='5656' where numero='%1'").arg(numero));
  p.executa("update estoque set codigoanp='320102001' where empresa='LOJA' and codigo='0001'");
  p.executa("insert into pisanp (codigo,descricao) values ('320102001','GASOLINA C COMUM')");
  p.executa(
      "insert into bomba (empresa,nome,tanque,bombamecanica) values ('FILIAL','01','1','5'),"
      "('LOJA','01','1','2')");
  p.executa(QStringLiteral("insert into moviment (empresa,numero,bomba,tanque,iniciolitros,fimlitros) values "
                           "('LOJA','%1','01','1',1000,1010)")
                .arg(numero));
  GerarNFCe(QStringLiteral("LOJA"), numero, true);
  const QString xml = xmlDe(numero);
  const QString encerrante =
      xml.section(QStringLiteral("<encerrante>"), 1).section(QStringLiteral("</encerrante>"), 0, 0);
  EXPECT_TRUE(encerrante.contains(QLatin1String("<nBico>1</nBico><nBomba>2</nBomba>"))) << xml.left(3000).toStdString();
}

TEST_F(GerarNFCeTest, AutoridadeParadaEmiteEmContingenciaEDepoisPedeParaSair) {
  aut->para();
  const QString numero = venda(103, QStringLiteral("DINHEIRO"));
  p.roteiro.respondeContagem();  // the authority's question answers "SIM" by its countdown
  p.roteiro.responde(QStringLiteral("SIM"));
  GerarNFCe(QStringLiteral("LOJA"), numero, true);
  ASSERT_EQ(p.roteiro.textos().size(), 2);
  EXPECT_EQ(p.roteiro.textos()[0], "ana, não foi possível conectar a sefaz, deseja entrar em contingência?");
  EXPECT_TRUE(
      p.roteiro.textos()[1].startsWith("ana, a forma de emissão fiscal está para [contingência modo OffLine ]"));
  EXPECT_EQ(p.valor("select concat(nfceformaemissao,'|',nfcemotivocontingencia,'|',nfcedatahoracontingencia is not "
                    "null) from configfiscal"),
            "8|Sem acesso a internet|1");
  EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero)), "NFCEOFFLINE");
  const QString xml = xmlDe(numero);
  EXPECT_TRUE(xml.contains(QLatin1String("<tpEmis>9</tpEmis>")));
  EXPECT_TRUE(xml.contains(QLatin1String("<xJust>Sem acesso a internet</xJust>")));
  EXPECT_EQ(p.valor(QStringLiteral("select concat(nf,'|',tiponota,'|',emissao is not null) from venda where "
                                   "numero='%1'")
                        .arg(numero)),
            "000001|E|1");
  const auto jobs = trabalhos();
  ASSERT_EQ(jobs.size(), 2);  // two copies of an offline note
  EXPECT_EQ(kv::escpos::QrCodesDoTrabalho(jobs[1]), QStringList{qrDoXml(xml)});
  EXPECT_TRUE(jobs[0].contains("EMITIDA EM CONTING"));
  EXPECT_EQ(aut->notasAutorizadas(), 0);

  // The authority is back: the next sale asks to leave contingency, and is sent.
  aut->inicia();
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("SIM"));
  const QString outra = venda(104, QStringLiteral("DINHEIRO"));
  GerarNFCe(QStringLiteral("LOJA"), outra, true);
  ASSERT_EQ(p.roteiro.textos().size(), 1);
  EXPECT_EQ(p.roteiro.textos()[0], "ana, foi identificado acesso a internet, deseja sair da contingência?");
  EXPECT_EQ(p.valor("select nfceformaemissao from configfiscal"), "0");
  EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(outra)), "Autorizado");
}

// A company left offline whose stored contingency moment is none (null, or the
// zero date an older server kept) issues its note offline entering contingency
// at the note's own emission, where the note was built entering it on 30/12/1899,
// failed its validation and the sale was left without its note; a stored moment
// is the note's.
TEST_F(GerarNFCeTest, ContingenciaSemMomentoGuardadoTomaAEmissaoDaNota) {
  aut->para();
  const struct {
    const char* Guardado;  // SQL value of nfcedatahoracontingencia
    const char* DhCont;    // start of the note's dhCont; empty: its dhEmi
  } casos[] = {{"null", ""}, {"'0000-00-00 00:00:00'", ""}, {"'2026-12-14 08:15:30'", "2026-12-14T08:15:30"}};
  int n = 171;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Guardado);
    p.executa("set session sql_mode=''");
    p.executa(QStringLiteral("update configfiscal set nfceformaemissao='8',nfcemotivocontingencia='Sem acesso a "
                             "internet',nfcedatahoracontingencia=%1")
                  .arg(QLatin1String(c.Guardado)));
    const QString numero = venda(n++, QStringLiteral("DINHEIRO"));
    p.roteiro.limpa();
    p.roteiro.responde(QStringLiteral("SIM"));  // go on offline
    GerarNFCe(QStringLiteral("LOJA"), numero, true);
    ASSERT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero)), "NFCEOFFLINE")
        << p.roteiro.textos().join(u'\n').toStdString();
    const QString xml = xmlDe(numero);
    const auto tag = [&xml](const char* t) {
      return xml.section(QStringLiteral("<%1>").arg(QLatin1String(t)), 1).section(u'<', 0, 0);
    };
    EXPECT_TRUE(xml.contains(QLatin1String("<tpEmis>9</tpEmis>")));
    EXPECT_EQ(tag("xJust"), u"Sem acesso a internet");
    ASSERT_FALSE(tag("dhEmi").isEmpty());
    if (*c.DhCont) EXPECT_TRUE(tag("dhCont").startsWith(QLatin1String(c.DhCont))) << tag("dhCont").toStdString();
    else EXPECT_EQ(tag("dhCont"), tag("dhEmi"));
  }
}

// A company whose NFC-e environment is empty (carried from an older database) is
// told once which environment it issues in: homologation, stored; the next note
// says nothing.
TEST_F(GerarNFCeTest, AmbienteVazioAvisadoUmaVez) {
  p.executa("update configfiscal set nfceambiente=''");
  const QString numero = venda(191, QStringLiteral("DINHEIRO"));
  p.roteiro.responde(QStringLiteral("OK"));
  GerarNFCe(QStringLiteral("LOJA"), numero, true);
  ASSERT_EQ(p.roteiro.textos().size(), 1) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(p.roteiro.textos()[0],
            QStringLiteral("ana, a empresa LOJA não tinha o ambiente da NFC-e configurado: as NFC-e serão emitidas em "
                           "homologação, sem valor fiscal. Para emitir em produção, escolha Produção no ambiente da "
                           "NFC-e na configuração do certificado da empresa."));
  EXPECT_EQ(p.valor("select nfceambiente from configfiscal"), "1");
  EXPECT_TRUE(xmlDe(numero).contains(QLatin1String("<tpAmb>2</tpAmb>")));
  p.roteiro.limpa();
  const QString outra = venda(192, QStringLiteral("DINHEIRO"));
  GerarNFCe(QStringLiteral("LOJA"), outra, true);
  EXPECT_EQ(p.roteiro.textos(), QStringList());
  EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(outra)), "Autorizado");
}

// The virtual contingencies no authority takes for an NFC-e (SVC-AN, SCAN,
// SVC-RS): the till refuses as the screen does, before the note's number is
// drawn, and nothing is signed, recorded, sent or printed.
// A note the program's own checks refuse after its number was drawn, before
// anything was recorded or sent, gives the number back: the sale keeps none, the
// counter steps back, and the next note takes that number, leaving no gap.
TEST_F(GerarNFCeTest, NotaRecusadaAntesDoEnvioDevolveONumero) {
  kvtest::GuardaGlobal fim{emitirnfcefinalvenda, false};
  p.executa("update empresa set SpedContadorCnpj='',SpedContadorCpf='' where descricao='LOJA'");
  const QString recusada = venda(191, QStringLiteral("DINHEIRO"));
  p.roteiro.responde(QStringLiteral("OK"));
  GerarNFCe(QStringLiteral("LOJA"), recusada, true);
  ASSERT_EQ(p.roteiro.textos().size(), 1) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_TRUE(p.roteiro.textos()[0].startsWith(
      QStringLiteral("Deve ser identificado por CNPJ ou CPF uma entidade que poderá realizar o download do XML!")))
      << p.roteiro.textos()[0].toStdString();
  // It says where the entity is set.
  EXPECT_TRUE(p.roteiro.textos()[0].contains(QStringLiteral("[Autorizar Download XML]")));
  EXPECT_TRUE(p.roteiro.textos()[0].contains(QStringLiteral("página Sped Fiscal, Contabilidade")));
  EXPECT_EQ(p.valor(QStringLiteral("select coalesce(nf,'') from venda where numero='%1'").arg(recusada)), "");
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from recpag where documento like '%1%' and nf<>''").arg(recusada)),
            "0");
  EXPECT_EQ(p.valor("select NumNotaFiscalConsumidorEletronica from contador"), "0");
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from danfe where numero='%1'").arg(recusada)), "0");
  for (const auto& r : aut->requisicoes()) EXPECT_NE(r.servico, QStringLiteral("NFeAutorizacao4"));

  // With the accountant set, the next note is number 1.
  p.executa("update empresa set SpedContadorCnpj='11.222.333/0001-81' where descricao='LOJA'");
  p.roteiro.limpa();
  const QString seguinte = venda(192, QStringLiteral("DINHEIRO"));
  GerarNFCe(QStringLiteral("LOJA"), seguinte, true);
  EXPECT_EQ(p.roteiro.textos(), QStringList());
  EXPECT_EQ(p.valor(QStringLiteral("select nf from venda where numero='%1'").arg(seguinte)), "000001");
  EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(seguinte)), "Autorizado");
}

// The note refused at "a0" after its number was drawn, while "12" has sent and
// recorded the sale's note with that number: the number is not given back (the
// sale keeps it, the counter stays), where the counter stepped back and the next
// note drew the number already sent.
TEST_F(GerarNFCeTest, NumeroNaoVoltaQuandoOutraEstacaoGravouANota) {
  kvtest::GuardaGlobal fim{emitirnfcefinalvenda, false};
  p.executa("update empresa set SpedContadorCnpj='',SpedContadorCpf='' where descricao='LOJA'");
  const QString numero = venda(194, QStringLiteral("DINHEIRO"));
  kvtest::DuasEstacoes estacoes(p.amb);
  kvtest::AntesDoComando outra(
      [](const QString& sql) {
        return (sql.contains(QLatin1String("from danfe")) && sql.contains(QLatin1String("lock in share mode"))) ||
               sql.startsWith(QLatin1String("update venda set nf=''"));
      },
      [&] {
        estacoes.B.executa(QStringLiteral("insert into danfe (empresa,numero,notafiscal,tiponfcnfe,autorizacao,danfe) "
                                          "values ('LOJA','%1','00000001','NFC','Autorizado','4326')")
                               .arg(numero));
      });
  p.roteiro.responde(QStringLiteral("OK"));
  GerarNFCe(QStringLiteral("LOJA"), numero, true);
  EXPECT_TRUE(outra.disparou());
  EXPECT_EQ(p.valor(QStringLiteral("select nf from venda where numero='%1'").arg(numero)), "000001");
  EXPECT_EQ(p.valor("select NumNotaFiscalConsumidorEletronica from contador"), "1");
}

// Two workstations issuing the note of one stored sale: "12" numbers it while
// "a0" draws its own number. "a0" is told the number the sale took and sends
// nothing; the counter and the sale stay as "12" left them.
TEST_F(GerarNFCeTest, VendaNumeradaEmOutraEstacaoNaoGanhaSegundaNota) {
  kvtest::GuardaGlobal fim{emitirnfcefinalvenda, false};
  const QString numero = venda(193, QStringLiteral("DINHEIRO"));
  kvtest::DuasEstacoes estacoes(p.amb);
  kvtest::AntesDoComando outra(
      [](const QString& sql) { return sql.startsWith(QLatin1String("update venda set nf=")); },
      [&] {
        estacoes.B.executa(QStringLiteral("update venda set nf='000555',modelo='65',tiponota='E' where numero='%1'")
                               .arg(numero));
      });
  p.roteiro.responde(QStringLiteral("OK"));
  GerarNFCe(QStringLiteral("LOJA"), numero, true);
  EXPECT_TRUE(outra.disparou());
  EXPECT_EQ(p.roteiro.textos(),
            QStringList{QStringLiteral("ana, o movimento [") + numero +
                        QStringLiteral("] recebeu a nota fiscal [000555] em outra estação enquanto esta a preparava: "
                                       "nada foi numerado nem enviado aqui")});
  EXPECT_EQ(p.valor(QStringLiteral("select nf from venda where numero='%1'").arg(numero)), "000555");
  EXPECT_EQ(p.valor("select NumNotaFiscalConsumidorEletronica from contador"), "0");
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from danfe where numero='%1'").arg(numero)), "0");
  for (const auto& r : aut->requisicoes()) EXPECT_NE(r.servico, QStringLiteral("NFeAutorizacao4"));
}

// "12" switches the stored sale to another company, renames its company or
// deletes it while "a0" draws the note's number: "a0" sends nothing, leaves
// the counter as it stood, and is told the sale left its company, where it was
// told the sale "recebeu a nota fiscal []".
TEST_F(GerarNFCeTest, VendaTrocadaDeEmpresaOuExcluidaEmOutraEstacaoNaoGanhaNota) {
  kvtest::GuardaGlobal fim{emitirnfcefinalvenda, false};
  kvtest::DuasEstacoes estacoes(p.amb);
  const auto voltaALoja = [this] {
    p.executa("update venda set empresa='LOJA' where empresa='LOJA NOVA'");
    p.executa("update empresa set descricao='LOJA' where descricao='LOJA NOVA'");
  };
  const auto volta = qScopeGuard(voltaALoja);
  int n = 195;
  for (const char* deB : {"update venda set empresa='FILIAL' where numero='%1'",
                          "update empresa set descricao='LOJA NOVA' where descricao='LOJA';update venda set "
                          "empresa='LOJA NOVA' where numero='%1'",
                          "delete from venda where numero='%1'"}) {
    SCOPED_TRACE(deB);
    voltaALoja();
    const QString numero = venda(n++, QStringLiteral("DINHEIRO"));
    const QString contador = p.valor("select NumNotaFiscalConsumidorEletronica from contador");
    kvtest::AntesDoComando outra(
        [](const QString& sql) { return sql.startsWith(QLatin1String("update venda set nf=")); },
        [&] {
          for (const QString& sql : QString::fromLatin1(deB).arg(numero).split(u';')) estacoes.B.executa(sql);
        });
    p.roteiro.limpa();
    aut->limpaRequisicoes();
    p.roteiro.responde(QStringLiteral("OK"));
    GerarNFCe(QStringLiteral("LOJA"), numero, true);
    EXPECT_TRUE(outra.disparou());
    EXPECT_EQ(p.roteiro.textos(),
              QStringList{QStringLiteral("ana, o movimento [") + numero +
                          QStringLiteral("] não está mais na empresa [LOJA]: foi trocado de empresa ou excluído em "
                                         "outra estação enquanto esta a preparava: nada foi numerado nem enviado aqui")});
    EXPECT_EQ(p.valor(QStringLiteral("select coalesce(max(nf),'') from venda where numero='%1'").arg(numero)), "");
    EXPECT_EQ(p.valor("select NumNotaFiscalConsumidorEletronica from contador"), contador);
    EXPECT_EQ(p.valor(QStringLiteral("select count(*) from danfe where numero='%1'").arg(numero)), "0");
    for (const auto& r : aut->requisicoes()) EXPECT_NE(r.servico, QStringLiteral("NFeAutorizacao4"));
  }
}

// While the authority answers "a0"'s send, "12" queries the pending note, finds
// it authorised and cancels it, the row's state alone written or, with the
// cancellation completed, the note's row and the sale moved to the cancelled
// movement's number: "a0" is told and writes nothing of its answer, so the
// register keeps the note cancelled, under no other row, and the sale is not
// stamped issued; nor is its DANFE printed.
TEST_F(GerarNFCeTest, NotaCanceladaEmOutraEstacaoDuranteOEnvioFicaCancelada) {
  const struct {
    int venda;
    bool concluida;
  } casos[] = {{194, false}, {195, true}};
  kvtest::DuasEstacoes estacoes(p.amb);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.concluida);
    p.roteiro.limpa();
    const QString numero = venda(c.venda, QStringLiteral("DINHEIRO"));
    const QString cv = QStringLiteral("CV-0000%1").arg(c.venda);
    const int autorizadas = aut->notasAutorizadas();
    kvtest::AntesDoComando outra(
        [&](const QString& sql) { return aut->notasAutorizadas() > autorizadas && sql.contains(QLatin1String("danfe")); },
        [&] {
          estacoes.B.executa(
              QStringLiteral("update danfe set autorizacao='Cancelada' where numero='%1'").arg(numero));
          if (!c.concluida) return;
          estacoes.B.executa(QStringLiteral("update venda set placa=numero,numero='%2',tipo='C' where numero='%1'")
                                 .arg(numero, cv));
          estacoes.B.executa(QStringLiteral("update vendadet set numero='%2',tipo='C' where numero='%1'").arg(numero, cv));
          estacoes.B.executa(QStringLiteral("update danfe set numero='%2' where numero='%1'").arg(numero, cv));
        });
    const auto impressos = trabalhos().size();
    GerarNFCe(QStringLiteral("LOJA"), numero, true);
    EXPECT_TRUE(outra.disparou());
    EXPECT_EQ(trabalhos().size(), impressos);
    EXPECT_TRUE(p.roteiro.textos().join(u'|').contains(
        QStringLiteral("] foi cancelada em outra estação enquanto a Sefaz respondia: a situação [Autorizado] da "
                       "resposta não foi gravada !!!")))
        << p.roteiro.textos().join(u'|').toStdString();
    EXPECT_EQ(p.valor(QStringLiteral("select group_concat(autorizacao) from danfe where numero in ('%1','%2')")
                          .arg(numero, cv)),
              "Cancelada");
    EXPECT_EQ(p.valor(QStringLiteral("select count(*) from danfe where numero='%1'").arg(c.concluida ? numero : cv)),
              "0");
    EXPECT_EQ(
        p.valor(QStringLiteral("select emissao is null from venda where numero in ('%1','%2')").arg(numero, cv)), "1");
  }
}

// The same at the NFC-e screen's send: "12" cancels the note while the
// authority answers "a0", which is told, records nothing of its answer and
// prints no DANFE of the cancelled note.
TEST_F(GerarNFCeTest, NotaDaTelaCanceladaEmOutraEstacaoNaoImprimeDanfe) {
  const QString numero = venda(196, QStringLiteral("DINHEIRO"));
  SessaoCaixa s = SessaoCaixaDosGlobais(SessaoDoPrograma());
  s.Config.emitirnfcefinalvenda = true;
  s.Config.ImpressoraNotaConsumidor = QStringLiteral("NFCE");
  s.Config.poyntativo = false;
  DanfeNFCe().MostraPreview = false;
  nfcetela::FluxoNFCe f(s);
  ASSERT_TRUE(f.MostrarNotaFiscal(QString(), QStringLiteral("LOJA"), numero, QStringLiteral("CONSUMIDOR"),
                                  QStringLiteral("codigo"), false, QString())
                  .Pronta)
      << p.roteiro.textos().join(u'\n').toStdString();
  kvtest::DuasEstacoes estacoes(p.amb);
  kvtest::AntesDoComando outra(
      [&](const QString& sql) { return aut->notasAutorizadas() > 0 && sql.contains(QLatin1String("danfe")); },
      [&] { estacoes.B.executa(QStringLiteral("update danfe set autorizacao='Cancelada' where numero='%1'").arg(numero)); });
  kv::guarded([&] { f.CriarEnviar(false); });
  f.RestaurarImpressora();
  EXPECT_TRUE(outra.disparou());
  EXPECT_TRUE(p.roteiro.textos().join(u'|').contains(QStringLiteral("] foi cancelada em outra estação enquanto a Sefaz respondia")))
      << p.roteiro.textos().join(u'|').toStdString();
  EXPECT_EQ(p.valor(QStringLiteral("select group_concat(autorizacao) from danfe where numero='%1'").arg(numero)),
            "Cancelada");
  EXPECT_EQ(trabalhos().size(), 0);
}

// "12" issues the NF-e of the sale (model 55, its number and series) while
// "a0"'s till prepares its NFC-e: the model and series stay "12"'s, and "a0"
// numbers and sends nothing.
TEST_F(GerarNFCeTest, ModeloESerieDaNotaDeOutraEstacaoFicam) {
  kvtest::GuardaGlobal fim{emitirnfcefinalvenda, false};
  const QString numero = venda(194, QStringLiteral("DINHEIRO"));
  kvtest::DuasEstacoes estacoes(p.amb);
  kvtest::AntesDoComando outra(
      [](const QString& sql) { return sql.contains(QLatin1String("set modelo=")); },
      [&] {
        estacoes.B.executa(
            QStringLiteral("update venda set nf='000321',modelo='55',serie='2' where numero='%1'").arg(numero));
      });
  p.roteiro.responde(QStringLiteral("OK"));
  GerarNFCe(QStringLiteral("LOJA"), numero, true);
  EXPECT_TRUE(outra.disparou());
  EXPECT_EQ(p.valor(QStringLiteral("select concat_ws('|',nf,modelo,serie) from venda where numero='%1'").arg(numero)),
            "000321|55|2");
  EXPECT_TRUE(p.roteiro.textos().join(u'\n').contains(QStringLiteral("O modelo precisa ser preenchido com 65!")))
      << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(p.valor("select NumNotaFiscalConsumidorEletronica from contador"), "0");
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from danfe where numero='%1'").arg(numero)), "0");
}

// The sale's note of a company without its certificate (the till's end of sale,
// a payment terminal's request): said as such, and where to define it, before
// the authority is called; no contingency offered or entered, no number drawn.
// The terminal's request is answered with it, not as a note pending.
TEST_F(GerarNFCeTest, SemCertificadoDizOndeDefinirSemStatusNemContingencia) {
  p.executa("update configfiscal set caminho='',senha='',serial='',arquivo=null");
  const QString aviso = QStringLiteral("ana, a empresa [LOJA] não tem certificado digital definido: defina-o no "
                                       "cadastro da empresa (Tabelas, Relação de empresas do grupo, botão Definir "
                                       "Certificado) !!!");
  int n = 171;
  for (const bool automatica : {false, true}) {
    SCOPED_TRACE(automatica ? "automática" : "na tela");
    const QString numero = venda(n++, QStringLiteral("DINHEIRO"));
    p.roteiro.limpa();
    aut->limpaRequisicoes();
    if (automatica) {
      p.executa(QStringLiteral("insert into nfenfc (cod_venda,empresa,st) values (%1,'LOJA',1)").arg(EntreAspas(numero)));
      EXPECT_EQ(ProcessaSolicitacaoNFCe(SessaoCaixaDosGlobais(SessaoDoPrograma())), ResultadoSolicitacaoNFCe::Atendida);
      EXPECT_EQ(p.valor("select concat(st,'|',retorno,'|',captura is null) from nfenfc"), "0|" + aviso + "|1");
    } else {
      p.roteiro.responde(QStringLiteral("OK"));
      GerarNFCe(QStringLiteral("LOJA"), numero, true);
    }
    EXPECT_EQ(p.roteiro.textos(), automatica ? QStringList() : QStringList{aviso});
    EXPECT_TRUE(aut->requisicoes().empty());
    EXPECT_EQ(p.valor("select nfceformaemissao from configfiscal"), "0");
    EXPECT_EQ(p.valor(QStringLiteral("select coalesce(nf,'') from venda where numero='%1'").arg(numero)), "");
    EXPECT_EQ(p.valor("select NumNotaFiscalConsumidorEletronica from contador"), "0");
    EXPECT_EQ(p.valor(QStringLiteral("select count(*) from danfe where numero='%1'").arg(numero)), "0");
  }
  // A till working with a payment terminal shows no dialogs: the word goes to the
  // log and the sale's end goes on (nothing thrown at the till).
  VendaNFCe v;
  v.Sessao = SessaoCaixaDosGlobais(SessaoDoPrograma());
  v.Sessao->Config.poyntativo = true;
  const QString numero = venda(n++, QStringLiteral("DINHEIRO"));
  p.roteiro.limpa();
  EXPECT_NO_THROW(GerarNFCe(QStringLiteral("LOJA"), numero, true, v));
  EXPECT_EQ(p.roteiro.textos(), QStringList());
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from danfe where numero='%1'").arg(numero)), "0");
  // Each of the two without dialogs left its word in the log.
  const QString log = p.valor("select concat('lg', date_format(now(), '%m%Y'))");
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from %1 where Detalhe like '%não tem certificado digital%'")
                        .arg(log)),
            "2");
  EXPECT_TRUE(trabalhos().isEmpty());
}

TEST_F(GerarNFCeTest, ContingenciaVirtualRecusadaAntesDoNumero) {
  const std::pair<int, const char*> formas[] = {{5, "SVC-AN"}, {2, "SCAN"}, {6, "SVC-RS"}};
  int n = 181;
  for (const auto& [forma, nome] : formas) {
    p.executa(QStringLiteral("update configfiscal set nfceformaemissao='%1',nfcemotivocontingencia='Falha na "
                             "Sefaz autorizadora',nfcedatahoracontingencia=now()")
                  .arg(forma));
    const QString numero = venda(n++, QStringLiteral("DINHEIRO"));
    p.executa(QStringLiteral("update venda set serie='900' where numero='%1'").arg(numero));
    p.roteiro.limpa();
    aut->limpaRequisicoes();
    p.roteiro.responde(QStringLiteral("OK"));
    GerarNFCe(QStringLiteral("LOJA"), numero, true);
    ASSERT_EQ(p.roteiro.textos().size(), 1) << nome << ": " << p.roteiro.textos().join(u'\n').toStdString();
    EXPECT_EQ(p.roteiro.textos()[0], QStringLiteral("ana, a NFC-e não pode ser emitida em contingência %1, que a "
                                                    "Sefaz aceita só para a NF-e: escolha na configuração da NFC-e a "
                                                    "emissão normal ou off-line!")
                                         .arg(QLatin1String(nome)));
    EXPECT_EQ(p.roteiro.ultima().titulo, QStringLiteral("Contingência ") + QLatin1String(nome));
    EXPECT_EQ(p.valor(QStringLiteral("select coalesce(nf,'') from venda where numero='%1'").arg(numero)), "") << nome;
    EXPECT_EQ(p.valor("select NumNotaFiscalConsumidorEletronica from contador"), "0") << nome;
    EXPECT_EQ(p.valor(QStringLiteral("select count(*) from danfe where numero='%1'").arg(numero)), "0") << nome;
    for (const auto& r : aut->requisicoes()) EXPECT_NE(r.servico, QStringLiteral("NFeAutorizacao4")) << nome;
  }
  EXPECT_TRUE(trabalhos().isEmpty());
}

}  // namespace

namespace {

// The consumer's CPF typed at the till identifies the recipient of the note, is kept
// on the sale and printed on the DANFE.
// The till's note of a sale goes to the customer of the sale's company, and
// names the phone of its company's seller: a name another shop's customer or
// seller bears too (FILIAL's, entered first) put that one's CPF or phone on the
// authorised note (the test authority's environment replaces the name).
TEST_F(GerarNFCeTest, DestinatarioDaEmpresaDaVenda) {
  p.executa("insert into cliente (fantasia,nome,cpf,empresa) values ('JOAO','JOAO DA FILIAL','111.444.777-35','FILIAL'),"
            "('JOAO','JOAO DA LOJA','529.982.247-25','LOJA')");
  kvtest::GuardaGlobal vendedorNaNota{nfeexibirvendedorobs, true};
  p.executa("insert into vendedor (nome,fonecomercial,empresa) values ('ANA','1111-0000','FILIAL'),"
            "('ANA','2222-0000','LOJA')");
  const QString numero = venda(106, QStringLiteral("DINHEIRO"));
  p.executa(QStringLiteral("update venda set cliente='JOAO',vendedor='ANA' where numero='%1'").arg(numero));
  GerarNFCe(QStringLiteral("LOJA"), numero, true);
  EXPECT_EQ(p.roteiro.textos(), QStringList());
  const QString xml = xmlDe(numero);
  const QString dest = xml.section(QStringLiteral("<dest>"), 1).section(QStringLiteral("</dest>"), 0, 0);
  EXPECT_TRUE(dest.contains(QLatin1String("<CPF>52998224725</CPF>"))) << dest.toStdString();
  // The seller's phone on the note is that of the sale's company's seller.
  EXPECT_TRUE(xml.contains(QLatin1String("Vendedor:ANA Tel:2222-0000"))) << xml.right(1500).toStdString();
}

TEST_F(GerarNFCeTest, CpfDoConsumidorNaNotaNaVendaENoDanfe) {
  const QString numero = venda(105, QStringLiteral("DINHEIRO"));
  VendaNFCe v;
  v.CpfConsumidor = QStringLiteral("111.444.777-35");
  v.NomeConsumidor = QStringLiteral("MARIA DA SILVA");
  GerarNFCe(QStringLiteral("LOJA"), numero, true, v);
  EXPECT_EQ(p.roteiro.textos(), QStringList());
  EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero)), "Autorizado");
  EXPECT_TRUE(xmlDe(numero).contains(QLatin1String("<dest><CPF>11144477735</CPF>")));
  EXPECT_EQ(p.valor(QStringLiteral("select destinatario from venda where numero='%1'").arg(numero)), "11144477735");
  const auto jobs = trabalhos();
  ASSERT_EQ(jobs.size(), 1);
  EXPECT_TRUE(jobs[0].contains("111.444.777-35"));
  EXPECT_FALSE(jobs[0].contains("CONSUMIDOR N\xC3O IDENTIFICADO"));
}

// The value of each element Tag inside each group Grupo of the XML, in order.
QStringList valoresNoXml(const QString& xml, const QString& grupo, const QString& tag) {
  QStringList r;
  for (const QString& g : xml.split(u'<' + grupo + u'>').mid(1)) {
    const QString corpo = g.section(QStringLiteral("</") + grupo + u'>', 0, 0);
    const qsizetype i = corpo.indexOf(u'<' + tag + u'>');
    if (i >= 0) r << corpo.mid(i + tag.size() + 2).section(u'<', 0, 0);
  }
  return r;
}

// A discount given on the sale's total goes onto the note's items in proportion
// to their values, the last taking what is left to the cent, so the note's
// discount is the sum of its items' and the authority takes it: 1,00 off items
// of 5,50, 13,00 and 7,50 gives 0,21, 0,50 and 0,29.
TEST_F(GerarNFCeTest, DescontoDoTotalRateadoNosItensDaNota) {
  // Each item's share is the running total's rounding less the one before, so
  // small items never come to a negative discount (items with none carry no
  // vDesc).
  struct Caso {
    int n;
    QList<double> precos;
    const char* desconto;
    QStringList itens;
    const char* total;
    const char* vNF;
  };
  const Caso casos[] = {
      {191, {5.5, 13, 7.5}, "1", {QStringLiteral("0.21"), QStringLiteral("0.50"), QStringLiteral("0.29")}, "1.00",
       "25.00"},
      {192, {10, 10, 10, 0.1}, "0.02", {QStringLiteral("0.01"), QStringLiteral("0.01")}, "0.02", "30.08"},
  };
  for (const Caso& c : casos) {
    const QString numero = venda(c.n, QStringLiteral("DINHEIRO"), int(c.precos.size()));
    double soma = 0;
    // The sale's items told apart by product and quantity as venda() made them.
    for (int i = 0; i < int(c.precos.size()); ++i) {
      soma += c.precos[i];
      p.executa(QStringLiteral("update vendadet set qtde=1,precovenda=%1,total=%1 where numero='%2' and "
                               "codigo='%3' and qtde=%4")
                    .arg(NumeroSql(c.precos[i]), numero, CompletaZeros(i % 3 + 1, 4), QString::number(1 + i % 2)));
    }
    const QString liquido = NumeroSql(soma - QString::fromLatin1(c.desconto).toDouble());
    p.executa(QStringLiteral("update venda set descontototal=%1,total=%2 where numero='%3'")
                  .arg(QLatin1String(c.desconto), liquido, numero));
    pagaVendaPor(numero, liquido);
    p.roteiro.limpa();
    GerarNFCe(QStringLiteral("LOJA"), numero, true);
    EXPECT_EQ(p.roteiro.textos(), QStringList()) << c.n;
    const QString xml = xmlDe(numero);
    ASSERT_TRUE(xml.contains(QLatin1String("<cStat>100</cStat>"))) << xml.left(2000).toStdString();
    QStringList erros;
    EXPECT_TRUE(nfeteste::valida(xml, QStringLiteral("procNFe_v4.00.xsd"), &erros))
        << c.n << erros.join(u'\n').toStdString();
    EXPECT_EQ(valoresNoXml(xml, QStringLiteral("prod"), QStringLiteral("vDesc")), c.itens) << c.n;
    EXPECT_EQ(valoresNoXml(xml, QStringLiteral("ICMSTot"), QStringLiteral("vDesc")),
              QStringList{QString::fromLatin1(c.total)})
        << c.n;
    EXPECT_EQ(valoresNoXml(xml, QStringLiteral("ICMSTot"), QStringLiteral("vNF")), QStringList{QString::fromLatin1(c.vNF)})
        << c.n;
    // The authority's checks of the totals against the items.
    QString regras;
    KvNFCe().NotasFiscais().ValidarRegrasdeNegocios(regras);
    for (const char* regra : {"537-", "564-", "610-"})
      EXPECT_FALSE(regras.contains(QLatin1String(regra))) << c.n << regras.toStdString();
  }
}

// An item's discount, surcharge or freight stored with fractions of a cent (as
// a payment terminal writes them: 0,3333 off each of three items of 10,00) goes
// into its tags at the cent, and the note's totals add those cents: 0,99 off,
// 30,00 of products and 29,01 to pay, where the totals took 1,00 off (0,9999 at
// the cent) and the authority refused the note for its totals.
TEST_F(GerarNFCeTest, DescontoEAcrescimoDoItemComFracaoDeCentavoSomamComoImpressos) {
  struct Caso {
    int n;
    const char* desconto;
    const char* acrescimo;
    const char* frete;
    const char* totalItem;
    const char* tag;
    const char* somaTag;
    const char* vNF;
  };
  const Caso casos[] = {
      {196, "0.3333", "0", "0", "9.67", "vDesc", "0.99", "29.01"},
      {197, "0", "0.3333", "0", "10.33", "vOutro", "0.99", "30.99"},
      {198, "0", "0", "0.3333", "10.00", "vFrete", "0.99", "30.99"},
  };
  for (const Caso& c : casos) {
    const QString total = QLatin1String(c.vNF);
    const QString xml = notaDeTresItensDe10(c.n, c.desconto, c.acrescimo, c.frete, c.totalItem, total);
    const QString tag = QLatin1String(c.tag);
    EXPECT_EQ(valoresNoXml(xml, QStringLiteral("prod"), tag),
              (QStringList{QStringLiteral("0.33"), QStringLiteral("0.33"), QStringLiteral("0.33")}))
        << c.n;
    EXPECT_EQ(valoresNoXml(xml, QStringLiteral("prod"), QStringLiteral("vProd")),
              (QStringList{QStringLiteral("10.00"), QStringLiteral("10.00"), QStringLiteral("10.00")}))
        << c.n;
    EXPECT_EQ(valoresNoXml(xml, QStringLiteral("ICMSTot"), tag), QStringList{QString::fromLatin1(c.somaTag)}) << c.n;
    EXPECT_EQ(valoresNoXml(xml, QStringLiteral("ICMSTot"), QStringLiteral("vProd")), QStringList{QStringLiteral("30.00")})
        << c.n;
    EXPECT_EQ(valoresNoXml(xml, QStringLiteral("ICMSTot"), QStringLiteral("vNF")), QStringList{total}) << c.n;
    semRecusaDosTotais(c.n);
  }
}

// A consigned sale's line holds its discount for each unit: 5 at 20,00 with
// 2,00 off each (90,00) is an item of 100,00 less 10,00, not of 92,00 less 2,00
// (its gross no longer its quantity times its price).
TEST_F(GerarNFCeTest, DescontoDeCadaUnidadeDaLinhaConsignada) {
  const QString numero = venda(203, QStringLiteral("DINHEIRO"), 3);
  p.executa(QStringLiteral("update vendadet set tipo='A',qtde=5,precovenda=20,vldesconto=2,vlacrescimo=0,"
                           "valorfrete=0,total=90 where numero='%1'")
                .arg(numero));
  p.executa(QStringLiteral("update venda set total=270 where numero='%1'").arg(numero));
  pagaVendaPor(numero, QStringLiteral("270"));
  p.roteiro.limpa();
  GerarNFCe(QStringLiteral("LOJA"), numero, true);
  EXPECT_EQ(p.roteiro.textos(), QStringList());
  const QString xml = xmlDe(numero);
  EXPECT_EQ(valoresNoXml(xml, QStringLiteral("prod"), QStringLiteral("vProd")),
            (QStringList{QStringLiteral("100.00"), QStringLiteral("100.00"), QStringLiteral("100.00")}));
  EXPECT_EQ(valoresNoXml(xml, QStringLiteral("prod"), QStringLiteral("vDesc")),
            (QStringList{QStringLiteral("10.00"), QStringLiteral("10.00"), QStringLiteral("10.00")}));
  EXPECT_EQ(valoresNoXml(xml, QStringLiteral("ICMSTot"), QStringLiteral("vNF")), QStringList{QStringLiteral("270.00")});
  semRecusaDosTotais(203);
}

// A sale whose items' totals are stored with fractions of a cent, as a payment
// terminal writes them (three of 10,00 with 0,3333 off: 9,6667 each, 29,0001
// to pay): the note's value is what the sale is paid, and the cent its items
// carry beyond it goes into the last item's discount (or surcharge), where the
// note stated 29,00 against items of 29,01 and the authority refused it (610).
TEST_F(GerarNFCeTest, ItensComFracaoDeCentavoFechamNoValorPago) {
  struct Caso {
    int n;
    const char* desconto;
    const char* acrescimo;
    const char* totalItem;
    const char* totalVenda;
    const char* tag;
    const char* porItem;
    const char* somaTag;
    const char* vNF;
  };
  const Caso casos[] = {
      {201, "0.3333", "0", "9.6667", "29.0001", "vDesc", "0.33,0.33,0.34", "1.00", "29.00"},
      {202, "0", "0.3333", "10.3333", "30.9999", "vOutro", "0.33,0.33,0.34", "1.00", "31.00"},
  };
  for (const Caso& c : casos) {
    const QString xml =
        notaDeTresItensDe10(c.n, c.desconto, c.acrescimo, "0", c.totalItem, QLatin1String(c.totalVenda));
    const QString tag = QLatin1String(c.tag);
    EXPECT_EQ(valoresNoXml(xml, QStringLiteral("prod"), tag).join(u','), QLatin1String(c.porItem)) << c.n;
    EXPECT_EQ(valoresNoXml(xml, QStringLiteral("ICMSTot"), tag), QStringList{QString::fromLatin1(c.somaTag)}) << c.n;
    EXPECT_EQ(valoresNoXml(xml, QStringLiteral("ICMSTot"), QStringLiteral("vProd")), QStringList{QStringLiteral("30.00")})
        << c.n;
    EXPECT_EQ(valoresNoXml(xml, QStringLiteral("ICMSTot"), QStringLiteral("vNF")), QStringList{QLatin1String(c.vNF)})
        << c.n;
    EXPECT_EQ(valoresNoXml(xml, QStringLiteral("detPag"), QStringLiteral("vPag")), QStringList{QLatin1String(c.vNF)})
        << c.n;
    semRecusaDosTotais(c.n);
  }
}

// Each item's PIS and COFINS stored with fractions of a cent (1,65 % and 7,65 %
// of 10,00: 0,165 and 0,765) go at the cent, and the note's totals are their
// sums (0,51 and 2,31), where the totals took the lines' values with their
// fractions (0,495 and 2,295, 0,50 and 2,30 at the cent) and the authority
// refused the note (602, 603).
TEST_F(GerarNFCeTest, PisECofinsDosItensComFracaoDeCentavoSomamOsTotais) {
  const QString numero = venda(212, QStringLiteral("DINHEIRO"), 3);
  p.executa(QStringLiteral("update vendadet set qtde=1,precovenda=10,total=10,piscst='01',"
                           "tipodecalculopis='PERCENTUAL',pisvbc=10,pisppis=1.65,pisvpis=0.165,cofcst='01',"
                           "tipodecalculocofins='PERCENTUAL',cofvbc=10,cofpcofins=7.65,cofvcofins=0.765 "
                           "where numero='%1'")
                .arg(numero));
  p.executa(QStringLiteral("update venda set total=30 where numero='%1'").arg(numero));
  pagaVendaPor(numero, QStringLiteral("30"));
  p.roteiro.limpa();
  GerarNFCe(QStringLiteral("LOJA"), numero, true);
  EXPECT_EQ(p.roteiro.textos(), QStringList());
  const QString xml = xmlDe(numero);
  EXPECT_TRUE(xml.contains(QLatin1String("<cStat>100</cStat>"))) << xml.left(2000).toStdString();
  EXPECT_EQ(valoresNoXml(xml, QStringLiteral("PISAliq"), QStringLiteral("vPIS")).join(u','),
            QStringLiteral("0.17,0.17,0.17"));
  EXPECT_EQ(valoresNoXml(xml, QStringLiteral("ICMSTot"), QStringLiteral("vPIS")), QStringList{QStringLiteral("0.51")});
  EXPECT_EQ(valoresNoXml(xml, QStringLiteral("ICMSTot"), QStringLiteral("vCOFINS")),
            QStringList{QStringLiteral("2.31")});
  QString regras;
  KvNFCe().NotasFiscais().ValidarRegrasdeNegocios(regras);
  for (const char* regra : {"602-", "603-"}) EXPECT_FALSE(regras.contains(QLatin1String(regra))) << regras.toStdString();
}

// A sale holding a line the customer gave back in an exchange at the till (kind
// X, its detail marked "[Troca]") bills only the goods sold: three lines of
// 10,00, the second given back, make a sale of 20,00 whose note lists the first
// and the third, 20,00 of products and 20,00 to pay, where it listed the goods
// given back as sold (30,00 of products against 20,00) and the authority refused
// it; the values stored on the items are those of the items the note lists.
TEST_F(GerarNFCeTest, LinhaDevolvidaNaTrocaFicaForaDaNota) {
  const QString numero = venda(211, QStringLiteral("DINHEIRO"), 3);
  p.executa(QStringLiteral("update vendadet set qtde=1,precovenda=10,total=10 where numero='%1'").arg(numero));
  p.executa(QStringLiteral("update vendadet set tipo='X',detalhada='[Troca] devolvido' where numero='%1' and "
                           "codigo='0002'")
                .arg(numero));
  p.executa(QStringLiteral("update venda set total=20,totaltroca=10 where numero='%1'").arg(numero));
  pagaVendaPor(numero, QStringLiteral("20"));
  p.roteiro.limpa();
  GerarNFCe(QStringLiteral("LOJA"), numero, true);
  EXPECT_EQ(p.roteiro.textos(), QStringList());
  const QString xml = xmlDe(numero);
  ASSERT_TRUE(xml.contains(QLatin1String("<cStat>100</cStat>"))) << xml.left(2000).toStdString();
  EXPECT_EQ(valoresNoXml(xml, QStringLiteral("prod"), QStringLiteral("cProd")),
            (QStringList{QStringLiteral("0001"), QStringLiteral("0003")}));
  EXPECT_EQ(valoresNoXml(xml, QStringLiteral("ICMSTot"), QStringLiteral("vProd")),
            QStringList{QStringLiteral("20.00")});
  EXPECT_EQ(valoresNoXml(xml, QStringLiteral("ICMSTot"), QStringLiteral("vNF")), QStringList{QStringLiteral("20.00")});
  EXPECT_EQ(valoresNoXml(xml, QStringLiteral("ICMSTot"), QStringLiteral("vICMS")), QStringList{QStringLiteral("3.60")});
  semRecusaDosTotais(211);
  EXPECT_EQ(p.valor(QStringLiteral("select group_concat(codigo,'=',coalesce(valoricms,'-') order by codigo) from "
                                   "vendadet where numero='%1'")
                        .arg(numero)),
            "0001=1.8000,0002=-,0003=1.8000");
}

// An item's ICMS is its base times the rate rounded once to the cent on the
// exact amount: 18 % of 2,75 is 0,50 in the item, in the note's total and on the
// sale's item, where the double product (0,4949...) gave 0,49.
TEST_F(GerarNFCeTest, IcmsDoItemArredondadoNoValorExato) {
  const QString numero = venda(212, QStringLiteral("DINHEIRO"), 1);
  p.executa(QStringLiteral("update vendadet set qtde=1,precovenda=2.75,total=2.75,sittrib='000',icms=18 where "
                           "numero='%1'")
                .arg(numero));
  p.executa(QStringLiteral("update venda set total=2.75 where numero='%1'").arg(numero));
  pagaVendaPor(numero, QStringLiteral("2.75"));
  p.roteiro.limpa();
  GerarNFCe(QStringLiteral("LOJA"), numero, true);
  EXPECT_EQ(p.roteiro.textos(), QStringList());
  const QString xml = xmlDe(numero);
  ASSERT_TRUE(xml.contains(QLatin1String("<cStat>100</cStat>"))) << xml.left(2000).toStdString();
  EXPECT_EQ(valoresNoXml(xml, QStringLiteral("ICMS00"), QStringLiteral("vICMS")), QStringList{QStringLiteral("0.50")});
  EXPECT_EQ(valoresNoXml(xml, QStringLiteral("ICMSTot"), QStringLiteral("vICMS")), QStringList{QStringLiteral("0.50")});
  EXPECT_EQ(p.valor(QStringLiteral("select round(valoricms,2) from vendadet where numero='%1'").arg(numero)),
            QStringLiteral("0.50"));
}

// The substitution's ICMS of an item is its base times the rate at the cent on
// the exact amount, in the item and on the sale's item: 18 % of 2,75 is 0,50,
// for a CST and for a CSOSN with substitution alike.
TEST_F(GerarNFCeTest, IcmsStDoItemArredondadoNoValorExato) {
  const struct {
    const char *sittrib, *grupo, *crt;
  } casos[] = {{"010", "ICMS10", "3"}, {"0201", "ICMSSN201", "1"}};
  int n = 212;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.sittrib);
    p.executa(QStringLiteral("update configfiscal set crt='%1'").arg(QLatin1String(c.crt)));
    p.executa(QStringLiteral("update empresa set empresasimplesnacional='%1' where descricao='LOJA'")
                  .arg(QLatin1String(c.crt[0] == '1' ? "T" : "F")));
    const QString numero = venda(n++, QStringLiteral("DINHEIRO"), 1);
    p.executa(QStringLiteral("update vendadet set qtde=1,precovenda=2.75,total=2.75,sittrib='%2',icms=0,"
                             "icmssubstituicao=18,mva=0,reducaoicmssubstituicao=0 where numero='%1'")
                  .arg(numero, QLatin1String(c.sittrib)));
    p.executa(QStringLiteral("update venda set total=2.75 where numero='%1'").arg(numero));
    pagaVendaPor(numero, QStringLiteral("2.75"));
    p.roteiro.limpa();
    GerarNFCe(QStringLiteral("LOJA"), numero, true);
    EXPECT_EQ(p.roteiro.textos(), QStringList());
    const QString xml = xmlDe(numero);
    ASSERT_TRUE(xml.contains(QLatin1String("<cStat>100</cStat>"))) << xml.left(2000).toStdString();
    EXPECT_EQ(valoresNoXml(xml, QLatin1String(c.grupo), QStringLiteral("vICMSST")), QStringList{QStringLiteral("0.50")});
    EXPECT_EQ(p.valor(QStringLiteral("select round(valoricmsst,2) from vendadet where numero='%1'").arg(numero)),
              QStringLiteral("0.50"));
  }
}

// Items whose ICMS bases are reduced: each item's base and value go to the cent
// before the totals add them, so the totals are the sums of what each item
// prints (two items of 10,15 at 18 % with 33,33 % off print 6,77 each, 13,54 in
// all), in the normal regime, with substitution and in the Simples Nacional.
TEST_F(GerarNFCeTest, BasesReduzidasDosItensSomamNoTotalComoImpressas) {
  struct Caso {
    const char* nome;
    const char* crt;
    const char* sittrib;
    bool st;
  };
  const Caso casos[] = {{"CST 20", "3", "020", false}, {"CST 70", "3", "070", true}, {"CSOSN 900", "1", "0900", true}};
  int n = 171;
  for (const Caso& c : casos) {
    p.executa(QStringLiteral("update configfiscal set crt='%1'").arg(QLatin1String(c.crt)));
    p.executa(QStringLiteral("update empresa set empresasimplesnacional='%1' where descricao='LOJA'")
                  .arg(QLatin1String(c.crt[0] == '1' ? "T" : "F")));
    const QString numero = venda(n++, QStringLiteral("DINHEIRO"));
    p.executa(QStringLiteral("update vendadet set qtde=1,precovenda=10.15,total=10.15,sittrib='%1',icms=18,"
                             "ReducaoBase=33.33,IcmsSubstituicao=%2,mva=%3,reducaoicmssubstituicao=%4 where "
                             "numero='%5'")
                  .arg(QLatin1String(c.sittrib), c.st ? QStringLiteral("18") : QStringLiteral("0"),
                       c.st ? QStringLiteral("0.4") : QStringLiteral("0"),
                       c.st ? QStringLiteral("33.33") : QStringLiteral("0"), numero));
    p.executa(QStringLiteral("update venda set total=20.30 where numero='%1'").arg(numero));
    p.executa(QStringLiteral("update recpag set valorprevisto=20.30,valororiginal=20.30,valorreal=20.30 where "
                             "documento like '%1%'")
                  .arg(numero));
    p.executa(QStringLiteral("update caixa set valor=20.30 where documento like '%1%'").arg(numero));
    p.roteiro.limpa();
    GerarNFCe(QStringLiteral("LOJA"), numero, true);
    EXPECT_EQ(p.roteiro.textos(), QStringList()) << c.nome;
    const QString xml = xmlDe(numero);
    ASSERT_FALSE(xml.isEmpty()) << c.nome;
    EXPECT_EQ(valoresNoXml(xml, QStringLiteral("ICMS"), QStringLiteral("vBC")),
              (QStringList{QStringLiteral("6.77"), QStringLiteral("6.77")}))
        << c.nome;
    const QString total = xml.section(QStringLiteral("<ICMSTot>"), 1).section(QStringLiteral("</ICMSTot>"), 0, 0);
    for (const char* campo : {"vBC", "vICMS", "vBCST", "vICMSST"}) {
      const QStringList itens = valoresNoXml(xml, QStringLiteral("ICMS"), QLatin1String(campo));
      double soma = 0;
      for (const QString& v : itens) soma += v.toDouble();
      const QString tagTotal = QLatin1String(campo) == u"vICMSST" ? QStringLiteral("vST") : QLatin1String(campo);
      const QString impresso = total.section(u'<' + tagTotal + u'>', 1).section(u'<', 0, 0);
      EXPECT_EQ(impresso, QString::number(soma, 'f', 2)) << c.nome << " " << campo << ": " << total.toStdString();
    }
  }
}

// A Simples Nacional shop's items with substitution whose CSOSN is stored
// without its origin (201, 202 with an ICMS rate, 203): the note's totals are
// the sums of what each item's group carries, and each item keeps in the sale
// the ICMS values its group carries (202's own ICMS goes in no group).
TEST_F(GerarNFCeTest, CsosnSemOrigemComSubstituicaoNoTotalENosItens) {
  p.executa("update configfiscal set crt='1'");
  p.executa("update empresa set empresasimplesnacional='T' where descricao='LOJA'");
  const QString numero = venda(175, QStringLiteral("DINHEIRO"), 3);
  p.executa(QStringLiteral("update vendadet set sittrib=elt(0+codigo,'201','202','203'),icms=18,"
                           "IcmsSubstituicao=18,mva=0.4 where numero='%1'")
                .arg(numero));
  GerarNFCe(QStringLiteral("LOJA"), numero, true);
  EXPECT_EQ(p.roteiro.textos(), QStringList());
  const QString xml = xmlDe(numero);
  ASSERT_FALSE(xml.isEmpty());
  const QString total = xml.section(QStringLiteral("<ICMSTot>"), 1).section(QStringLiteral("</ICMSTot>"), 0, 0);
  const auto campoDe = [](const QString& corpo, const QString& tag) {
    const qsizetype i = corpo.indexOf(u'<' + tag + u'>');
    return i < 0 ? QStringLiteral("0.00") : corpo.mid(i + tag.size() + 2).section(u'<', 0, 0);
  };
  const QStringList dets = xml.split(QStringLiteral("<det ")).mid(1);
  ASSERT_EQ(dets.size(), 3);
  const char* const campos[][2] = {
      {"vBC", "ValorBCIcms"}, {"vICMS", "ValorIcms"}, {"vBCST", "ValorBCIcmsST"}, {"vICMSST", "ValorIcmsST"}};
  for (const auto& campo : campos) {
    const QString tag = QLatin1String(campo[0]);
    double soma = 0;
    for (const QString& d : dets) {
      const QString icms = d.section(QStringLiteral("<ICMS>"), 1).section(QStringLiteral("</ICMS>"), 0, 0);
      const QString codigo = campoDe(d, QStringLiteral("cProd"));
      soma += campoDe(icms, tag).toDouble();
      EXPECT_EQ(p.valor(QStringLiteral("select cast(%1 as decimal(15,2)) from vendadet where numero='%2' and "
                                       "codigo='%3'")
                            .arg(QLatin1String(campo[1]), numero, codigo)),
                campoDe(icms, tag))
          << codigo.toStdString() << " " << campo[1];
    }
    const QString impresso = campoDe(total, tag == u"vICMSST" ? QStringLiteral("vST") : tag);
    EXPECT_EQ(impresso, QString::number(soma, 'f', 2)) << campo[0] << ": " << total.toStdString();
    if (tag.endsWith(u"ST")) EXPECT_GT(soma, 0) << campo[0];
  }
  p.executa("update configfiscal set crt='3'");
  p.executa("update empresa set empresasimplesnacional='F' where descricao='LOJA'");
}

}  // namespace

namespace {

// A Simples Nacional shop's CSOSN typed without its origin ("102") is issued as that CSOSN.
TEST_F(GerarNFCeTest, CsosnDigitadoSemAOrigem) {
  p.executa("update configfiscal set crt='1'");
  p.executa("update empresa set empresasimplesnacional='T' where descricao='LOJA'");
  const QString numero = venda(109, QStringLiteral("DINHEIRO"));
  p.executa(QStringLiteral("update vendadet set sittrib='102',icms=0 where numero='%1'").arg(numero));
  GerarNFCe(QStringLiteral("LOJA"), numero, true);
  EXPECT_EQ(p.roteiro.textos(), QStringList());
  EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero)), "Autorizado");
  EXPECT_TRUE(xmlDe(numero).contains(QLatin1String("<CSOSN>102</CSOSN>"))) << xmlDe(numero).toStdString();
}

// A tax code stored without its leading zero is read with it: the item's PIS
// and COFINS "6" and "7", the settings' "8", the normal regime's CST "40"
// without its origin. A code outside its table, the item's or the settings',
// refuses the note naming the item and the field, and nothing is sent.
TEST_F(GerarNFCeTest, CodigosSemOZeroLidosComEleEForaDaTabelaRecusados) {
  const QString recusa =
      QStringLiteral("ana, Verifique o item de código interno [0001] ele está com %1 que não existe na tabela! "
                     "Operação abortada!");
  const struct {
    const char *nome, *crt, *sittrib, *icms, *pis, *cofins, *padraoPis;
    QString recusa;
    QStringList grupos;  // of each item in the note
  } casos[] = {
      {"sem o zero", "3", "40", "0", "6", " 7", "49", "",
       {"<ICMS40><orig>0</orig><CST>40</CST></ICMS40>", "<PISNT><CST>06</CST></PISNT>",
        "<COFINSNT><CST>07</CST></COFINSNT>"}},
      {"padrão sem o zero", "3", "000", "18", "", "01", "8", "", {"<PISNT><CST>08</CST></PISNT>"}},
      {"CST do PIS", "3", "000", "18", "6X", "01", "49", recusa.arg("o código CST do PIS [6X]"), {}},
      {"CST do COFINS", "3", "000", "18", "01", "100", "49", recusa.arg("o código CST do COFINS [100]"), {}},
      {"CST padrão do PIS", "3", "000", "18", "", "01", "48",
       recusa.arg("o código CST padrão do PIS das configurações gerais [48]"), {}},
      {"CST do ICMS", "3", "099", "18", "01", "01", "49", recusa.arg("o código tributário (CST/CSOSN) [099]"), {}},
      {"origem do ICMS", "3", "A00", "18", "01", "01", "49", recusa.arg("o código tributário (CST/CSOSN) [A00]"), {}},
      {"CSOSN", "1", "0105", "0", "01", "01", "49", recusa.arg("o código tributário (CST/CSOSN) [0105]"), {}},
  };
  int n = 181;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa(QStringLiteral("update configfiscal set crt='%1'").arg(QLatin1String(c.crt)));
    p.executa(QStringLiteral("update empresa set empresasimplesnacional='%1' where descricao='LOJA'")
                  .arg(QLatin1String(c.crt[0] == '1' ? "T" : "F")));
    p.executa(QStringLiteral("update configgeral set cstpis='%1'").arg(QLatin1String(c.padraoPis)));
    const QString numero = venda(n++, QStringLiteral("DINHEIRO"));
    p.executa(QStringLiteral("update vendadet set sittrib='%1',icms=%2,piscst='%3',cofcst='%4' where numero='%5'")
                  .arg(QLatin1String(c.sittrib), QLatin1String(c.icms), QLatin1String(c.pis), QLatin1String(c.cofins),
                       numero));
    p.roteiro.limpa();
    GerarNFCe(QStringLiteral("LOJA"), numero, true);
    EXPECT_EQ(p.roteiro.textos(), c.recusa.isEmpty() ? QStringList() : QStringList{c.recusa});
    const QString xml = xmlDe(numero);
    for (const QString& g : c.grupos) EXPECT_EQ(xml.count(g), 2) << g.toStdString() << "\n" << xml.toStdString();
    if (!c.recusa.isEmpty())
      EXPECT_EQ(p.valor(QStringLiteral("select count(*) from danfe where numero='%1'").arg(numero)), "0");
  }
  p.executa("update configfiscal set crt='3'");
  p.executa("update empresa set empresasimplesnacional='F' where descricao='LOJA'");
  p.executa("update configgeral set cstpis='49'");
}

// With the internet test on and its address out of reach, an authority that
// answers issues the note online: no contingency question, no probe's question.
TEST_F(GerarNFCeTest, ContingenciaPeloStatusDaSefazENaoPeloTesteDeInternet) {
  kvtest::GuardaGlobal teste(TesteInternetLigado);
  const AlvoSondaInternet alvo = AlvoDaSondaInternet();
  TesteInternetLigado = true;
  DefineAlvoSondaInternet({QStringLiteral("127.0.0.1"), 9, 500});  // nothing listens there
  const QString numero = venda(108, QStringLiteral("DINHEIRO"));
  GerarNFCe(QStringLiteral("LOJA"), numero, true);
  DefineAlvoSondaInternet(alvo);
  EXPECT_EQ(p.roteiro.textos(), QStringList());
  EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero)), "Autorizado");
}

// The till's default client stands for no customer: neither its register row
// (a CPF there included) nor its name goes on the note as the recipient; a CPF
// typed for the consumer is the recipient, without the default client's name.
TEST_F(GerarNFCeTest, ClientePadraoDoCaixaNaoEDestinatario) {
  p.executa(
      "insert into cliente (fantasia,nome,cpf,uf,cidade) values ('Tarcelo','Tarcelo Vintano','529.982.247-25','BA',"
      "'SALVADOR')");
  ExecutaSqlLocal(QStringLiteral("update ") + TabelaConfigMaquina + QStringLiteral(" set caixacliente='Tarcelo'"));
  const struct Caso {
    int numero;
    const char* cpf;
    const char* destino;  // what the note's recipient starts with; empty: no recipient
  } casos[] = {{111, "", ""}, {112, "111.444.777-35", "<dest><CPF>11144477735</CPF>"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.numero);
    const QString numero = venda(c.numero, QStringLiteral("DINHEIRO"));
    p.executa(QStringLiteral("update venda set cliente='Tarcelo' where numero='%1'").arg(numero));
    VendaNFCe v;
    v.ClienteCaixa = QStringLiteral("Tarcelo");
    v.CpfConsumidor = QString::fromLatin1(c.cpf);
    GerarNFCe(QStringLiteral("LOJA"), numero, true, v);
    EXPECT_EQ(p.roteiro.textos(), QStringList());
    const QString xml = xmlDe(numero);
    ASSERT_FALSE(xml.isEmpty());
    EXPECT_FALSE(xml.contains(QLatin1String("Tarcelo"))) << xml.toStdString();
    if (*c.destino) EXPECT_TRUE(xml.contains(QLatin1String(c.destino))) << xml.toStdString();
    else EXPECT_FALSE(xml.contains(QLatin1String("<dest>"))) << xml.toStdString();
  }
}

// Without a CPF typed, the till's client is the recipient looked up in the customer
// register; the change the till gave is printed on the DANFE.
TEST_F(GerarNFCeTest, ClienteDoCaixaETrocoDaVenda) {
  p.executa(
      "insert into cliente (fantasia,nome,cpf,uf,cidade) values ('JOSE DA SILVA','José da Silva',"
      "'529.982.247-25','SP','São Paulo')");
  const QString numero = venda(106, QStringLiteral("DINHEIRO"));
  VendaNFCe v;
  v.ClienteCaixa = QStringLiteral("JOSE DA SILVA");
  v.Troco = 2.5;
  GerarNFCe(QStringLiteral("LOJA"), numero, true, v);
  EXPECT_EQ(p.roteiro.textos(), QStringList());
  EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero)), "Autorizado");
  EXPECT_TRUE(xmlDe(numero).contains(QLatin1String("<dest><CPF>52998224725</CPF>"))) << xmlDe(numero).toStdString();
  const auto jobs = trabalhos();
  ASSERT_EQ(jobs.size(), 1);
  EXPECT_TRUE(jobs[0].contains("Troco R$")) << jobs[0].toStdString();
  EXPECT_TRUE(jobs[0].contains("2,50"));
  // The note states the change printed: the cash handed over and its change.
  const QString x = xmlDe(numero);
  EXPECT_TRUE(x.contains(QLatin1String("<vTroco>2.50</vTroco>"))) << x.toStdString();
  QString vnf, vpag;
  nfcetela::ExtractBetweenTags(x, QStringLiteral("<vNF>"), QStringLiteral("</vNF>"), vnf);
  nfcetela::ExtractBetweenTags(x, QStringLiteral("<vPag>"), QStringLiteral("</vPag>"), vpag);
  EXPECT_DOUBLE_EQ(vpag.toDouble(), vnf.toDouble() + 2.5) << x.toStdString();
}

// The till hands its session with the sale: the register row names the
// session's workstation, and the note follows the session's option of issuing at
// the end of each sale (no accountant asked for), whatever the program's number
// and option say meanwhile.
TEST_F(GerarNFCeTest, SessaoDoCaixaNomeiaAEstacaoDoRegistro) {
  const QString numero = venda(107, QStringLiteral("DINHEIRO"));
  VendaNFCe v;
  v.Sessao = SessaoCaixaDosGlobais(SessaoDoPrograma());
  v.Sessao->Maquina = QStringLiteral("c9");
  v.Sessao->Config.emitirnfcefinalvenda = true;
  kvtest::GuardaGlobal maquina(NumeroMaquina);
  NumeroMaquina = QStringLiteral("b2");
  emitirnfcefinalvenda = false;
  GerarNFCe(QStringLiteral("LOJA"), numero, true, v);
  EXPECT_EQ(p.roteiro.textos(), QStringList());
  EXPECT_EQ(p.valor(QStringLiteral("select concat(autorizacao,'|',maquina) from danfe where numero='%1'").arg(numero)),
            "Autorizado|c9");
}

}  // namespace

namespace {

// The NFC-e the till's NFC-e window builds of a stored sale works in the session
// it is given, whatever the program holds meanwhile: the session decides that the
// note is sent at once (the issue at the end of each sale, no accountant asked
// for), takes the consumer's CPF from the session's workstation header, numbers
// the note on the network-wide counter, names the session's workstation in the
// register and prints the DANFE on the session's printer for consumer notes,
// shown to its user (not the payment terminal's silent mode).
TEST_F(GerarNFCeTest, NotaDaTelaSegueASessaoDoCaixa) {
  kvtest::GuardaGlobal maquina(NumeroMaquina), balcao(TabelaBalcaoMaquina), sistema(kvtest::GuardaGlobal::servico(SistemaEmExecucao, RepoeSistemaEmExecucao)),
      poynt(poyntativo), multi(NumeracaoMultiEmpresa);
  TZConnection* local = EscolheConexao(&KvDb->Local, &KvDb->Rede);
  for (const char* m : {"c9", "b2"}) {
    NumeroMaquina = QString::fromLatin1(m);
    p.modulo->CriaLocMaqCfBalcao(nullptr, local);
    p.modulo->CriaLocMaqDadosNF(nullptr, local);
    ExecutaSql(QStringLiteral("delete from cfbalcao%1").arg(NumeroMaquina), local);
  }
  ExecutaSql(QStringLiteral("insert into cfbalcaoc9 (cpf,cliente) values ('111.444.777-35','MARIA DA SILVA')"), local);
  const QString numero = venda(108, QStringLiteral("DINHEIRO"));

  SessaoCaixa s = SessaoCaixaDosGlobais(SessaoDoPrograma());
  s.Login.Apelido = QStringLiteral("bia");
  s.Maquina = QStringLiteral("c9");
  s.SistemaAtivo = QStringLiteral("Frente de Caixa");
  s.Config.emitirnfcefinalvenda = true;
  s.Config.ImpressoraNotaConsumidor = QStringLiteral("NFCE");
  s.Config.poyntativo = false;
  s.Config.NumeracaoMultiEmpresa = false;
  NumeroMaquina = QStringLiteral("b2");
  TabelaBalcaoMaquina = QStringLiteral("cfbalcaob2");
  DefineSistemaEmExecucao(QStringLiteral("Estoque"));
  emitirnfcefinalvenda = false;
  ImpressoraNotaConsumidor = QStringLiteral("ARQUIVO PDF");
  poyntativo = true;
  NumeracaoMultiEmpresa = true;
  DanfeNFCe().MostraPreview = false;

  nfcetela::FluxoNFCe f(s);
  const auto carga = f.MostrarNotaFiscal(QString(), QStringLiteral("LOJA"), numero, QStringLiteral("CONSUMIDOR"),
                                         QStringLiteral("codigo"), false, QString());
  ASSERT_TRUE(carga.Pronta) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(carga.Acao, nfcetela::FluxoNFCe::AcaoFinal::CriarEnviar);
  EXPECT_EQ(f.Doc.EdtClienteCpf, QStringLiteral("111.444.777-35"));
  ASSERT_TRUE(kv::guarded([&] { f.CriarEnviar(false); })) << p.roteiro.textos().join(u'\n').toStdString();
  f.RestaurarImpressora();
  EXPECT_EQ(p.roteiro.textos(), QStringList());

  EXPECT_EQ(p.valor(QStringLiteral("select concat(autorizacao,'|',maquina) from danfe where numero='%1'").arg(numero)),
            "Autorizado|c9");
  EXPECT_EQ(p.valor(QStringLiteral("select concat(nf,'|',destinatario) from venda where numero='%1'").arg(numero)),
            "000001|11144477735");
  EXPECT_EQ(p.valor("select NumNotaFiscalConsumidorEletronica from contador"), "1");
  const QString xml = xmlDe(numero);
  EXPECT_TRUE(xml.contains(QLatin1String("<dest><CPF>11144477735</CPF>"))) << xml.toStdString();
  const auto jobs = trabalhos();
  ASSERT_EQ(jobs.size(), 1);
  EXPECT_EQ(kv::escpos::QrCodesDoTrabalho(jobs[0]), QStringList{qrDoXml(xml)});
  EXPECT_FALSE(QFileInfo::exists(p.amb.pasta() + QStringLiteral("/impressao/pdf/danfe.pdf")));
}

// A stored sale sent again (the re-send's load, the unattended issue of the
// contingency batch and of the payment terminals) keeps its own consumer: the
// CPF in the workstation's sale header is the customer at the till now, and it
// goes neither on the note nor on the stored sale.
TEST_F(GerarNFCeTest, ReenvioNaoTomaOCpfDaVendaEmCursoNoCaixa) {
  clienteAgoraNoCaixa();
  const auto destinatario = [&](const QString& numero) {
    return p.valor(QStringLiteral("select destinatario from venda where numero='%1'").arg(numero));
  };
  const QString recarregada = venda(121, QStringLiteral("DINHEIRO"));
  const QString emLote = venda(122, QStringLiteral("DINHEIRO"));
  p.executa("update venda set destinatario='11144477735'");

  nfcetela::FluxoNFCe f(SessaoCaixaDosGlobais(SessaoDoPrograma()));
  ASSERT_TRUE(f.CarregaVendaReenvio(QStringLiteral("LOJA"), recarregada, QStringLiteral("CONSUMIDOR"),
                                    QStringLiteral("codigo")));
  EXPECT_EQ(SoNumeros(f.Doc.EdtClienteCpf), QStringLiteral("11144477735"));
  EXPECT_EQ(destinatario(recarregada), QStringLiteral("11144477735"));

  VendaNFCe lote;
  lote.Automatica = true;
  GerarNFCe(QStringLiteral("LOJA"), emLote, false, lote);
  EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(emLote)), "Autorizado");
  EXPECT_TRUE(xmlDe(emLote).contains(QLatin1String("<dest><CPF>11144477735</CPF>"))) << xmlDe(emLote).toStdString();
  EXPECT_EQ(destinatario(emLote), QStringLiteral("11144477735"));
}

// The routines on a stored sale's note that run without a till session (an
// offline note sent again by the contingency batch, the status query of the
// note loaded on the screen) leave the sale its own recipient: the CPF in the
// workstation's sale header is the customer at the till now.
TEST_F(GerarNFCeTest, DocumentoGravadoNaoTomaOCpfDoCabecalhoDoCaixa) {
  clienteAgoraNoCaixa();
  const QString numero = venda(123, QStringLiteral("DINHEIRO"));
  p.executa("update venda set destinatario='11144477735'");
  VendaNFCe lote;
  lote.Automatica = true;
  GerarNFCe(QStringLiteral("LOJA"), numero, false, lote);
  ASSERT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero)), "Autorizado");
  const QString xml = xmlDe(numero);
  const std::pair<const char*, std::function<void(nfcetela::FluxoNFCe&)>> rotinas[] = {
      {"reenvio da nota offline",
       [&](nfcetela::FluxoNFCe& f) {
         nfcetela::ReenviaNotaOffline(f, QStringLiteral("LOJA"), NumeroMaquina, numero, QStringLiteral("CONSUMIDOR"),
                                      xml, f.Contexto().textoAmbiente());
       }},
      {"status da Sefaz",
       [&](nfcetela::FluxoNFCe& f) {
         f.Empresa = QStringLiteral("LOJA");
         f.Numero = numero;
         nfcetela::ConsultaStatusSefaz(f, false);
       }},
      // The background re-send works in the till's session: its pending note is
      // loaded as a re-send and built again by the screen's flow.
      {"reenvio da nota pendente na sessão do caixa",
       [&](nfcetela::FluxoNFCe&) {
         SessaoCaixa s = SessaoCaixaDosGlobais(SessaoDoPrograma());
         s.SistemaAtivo = QStringLiteral("Frente de Caixa");
         nfcetela::FluxoNFCe g(s, true);
         if (g.CarregaVendaReenvio(QStringLiteral("LOJA"), numero, QStringLiteral("CONSUMIDOR"),
                                   QStringLiteral("codigo")))
           g.CriarEnviar(false);
       }},
  };
  for (const auto& [nome, rotina] : rotinas) {
    p.executa("update venda set destinatario='11144477735'");
    nfcetela::FluxoNFCe f;
    kv::guarded([&] { rotina(f); });
    EXPECT_EQ(p.valor(QStringLiteral("select destinatario from venda where numero='%1'").arg(numero)),
              QStringLiteral("11144477735"))
        << nome;
  }
}

}  // namespace

namespace {

// The till's NFC-e at the end of a sale (GerarNFCe with the sale's session)
// follows the session's settings, whatever the program's say meanwhile: the
// numbering on the network-wide counter (not the company's), the supplier's code
// sent as the item's GTIN, the DANFE on the session's consumer-note printer, and
// the dialogs of a person at the till (not the payment terminal's silent mode);
// the rest of the program set the other way round changes nothing.
TEST_F(GerarNFCeTest, NotaDoFimDaVendaSegueASessao) {
  const QString numero = venda(109, QStringLiteral("DINHEIRO"));
  p.executa(QStringLiteral("update vendadet set codigofornecedor='78912342' where numero='%1' and codigo='0001'")
                .arg(numero));

  VendaNFCe v;
  v.Sessao = SessaoCaixaDosGlobais(SessaoDoPrograma());
  v.Sessao->Config.ImpressoraNotaConsumidor = QStringLiteral("NFCE");
  v.Sessao->Config.poyntativo = false;
  v.Sessao->Config.NumeracaoMultiEmpresa = false;
  v.Sessao->Config.nfceenviarcodfornecedor = true;
  // Everything else the program holds the other way round too, with another
  // user, company and workstation logged.
  kvtest::ProgramaAoContrario contrario;
  ImpressoraNotaConsumidor = QStringLiteral("ARQUIVO PDF");
  poyntativo = true;
  NumeracaoMultiEmpresa = true;
  nfceenviarcodfornecedor = false;

  GerarNFCe(QStringLiteral("LOJA"), numero, true, v);
  EXPECT_EQ(p.roteiro.textos(), QStringList());
  EXPECT_EQ(
      p.valor(QStringLiteral("select concat(autorizacao,'|',notafiscal) from danfe where numero='%1'").arg(numero)),
      "Autorizado|00000001");
  EXPECT_EQ(p.valor("select NumNotaFiscalConsumidorEletronica from contador"), "1");
  const QString xml = xmlDe(numero);
  EXPECT_TRUE(xml.contains(QLatin1String("<cEAN>78912342</cEAN>"))) << xml.toStdString();
  const auto jobs = trabalhos();
  ASSERT_EQ(jobs.size(), 1);
  EXPECT_EQ(kv::escpos::QrCodesDoTrabalho(jobs[0]), QStringList{qrDoXml(xml)});
  EXPECT_FALSE(QFileInfo::exists(p.amb.pasta() + QStringLiteral("/impressao/pdf/danfe.pdf")));
}

}  // namespace

namespace {

// A payment terminal's request for the NFC-e of a sale is issued unattended at
// this workstation: the note is authorised and the request says so, no window
// opens and nothing is printed here. The unattended mode is the request's only:
// the same note issued again by a caller that does not ask for it is printed.
TEST_F(GerarNFCeTest, SolicitacaoDoTerminalEmitidaSemJanelaNemImpressao) {
  const QString numero = venda(110, QStringLiteral("DINHEIRO"));
  p.executa(QStringLiteral("insert into nfenfc (cod_venda,empresa,st) values (%1,'LOJA',1)").arg(EntreAspas(numero)));
  EXPECT_EQ(ProcessaSolicitacaoNFCe(SessaoCaixaDosGlobais(SessaoDoPrograma())), ResultadoSolicitacaoNFCe::Atendida);
  EXPECT_EQ(p.roteiro.textos(), QStringList());
  EXPECT_EQ(p.valor("select concat(st,'|',retorno) from nfenfc"), "0|Autorizado o uso da NFC-e!");
  EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero)), "Autorizado");
  EXPECT_EQ(trabalhos().size(), 0);

  GerarNFCe(QStringLiteral("LOJA"), numero, false);
  EXPECT_EQ(p.roteiro.textos(), QStringList());
  const auto jobs = trabalhos();
  ASSERT_EQ(jobs.size(), 1);
  EXPECT_EQ(kv::escpos::QrCodesDoTrabalho(jobs[0]), QStringList{qrDoXml(xmlDe(numero))});
}

// The request answers with the state of the sale's own NFC-e: a cancelled NF-e
// recorded before it under the same movement number (and a lower note number)
// is another note.
TEST_F(GerarNFCeTest, SolicitacaoDoTerminalRespondeOEstadoDaNFCeNaoODaNFe) {
  const QString numero = venda(112, QStringLiteral("DINHEIRO"));
  p.executa("update contador set NumNotaFiscalConsumidorEletronica=100");
  kvtest::PlantaDanfeDeOutroTipo(p, QStringLiteral("LOJA"), numero, QStringLiteral("NFE"));
  p.executa("update danfe set autorizacao='Cancelada' where tiponfcnfe='NFE'");
  p.executa(QStringLiteral("insert into nfenfc (cod_venda,empresa,st) values (%1,'LOJA',1)").arg(EntreAspas(numero)));
  EXPECT_EQ(ProcessaSolicitacaoNFCe(SessaoCaixaDosGlobais(SessaoDoPrograma())), ResultadoSolicitacaoNFCe::Atendida);
  EXPECT_EQ(p.valor("select concat(st,'|',retorno) from nfenfc"), "0|Autorizado o uso da NFC-e!");
  EXPECT_EQ(p.valor(QStringLiteral("select group_concat(tiponfcnfe,'|',notafiscal,'|',autorizacao order by tiponfcnfe) "
                                   "from danfe where numero=%1")
                        .arg(EntreAspas(numero))),
            "NFC|00000101|Autorizado,NFE|00000077|Cancelada");
}

// The request answers with the state of the sale's note among its NFC-e rows: a
// note of the sale left pending (an earlier number, stored first) is not the note
// the authority authorised, and the terminal was told the sale's note pending.
TEST_F(GerarNFCeTest, SolicitacaoDoTerminalRespondeOEstadoDaNotaDoMovimento) {
  const QString numero = venda(113, QStringLiteral("DINHEIRO"));
  p.executa("update contador set NumNotaFiscalConsumidorEletronica=100");
  p.executa(QStringLiteral("insert into nfenfc (cod_venda,empresa,st) values (%1,'LOJA',1)").arg(EntreAspas(numero)));
  EXPECT_EQ(ProcessaSolicitacaoNFCe(SessaoCaixaDosGlobais(SessaoDoPrograma())), ResultadoSolicitacaoNFCe::Atendida);
  // The pending note comes first by record and by note number.
  p.executa("update danfe set recno=recno+1000");
  p.executa(QStringLiteral("insert into danfe (recno,empresa,numero,notafiscal,danfe,autorizacao,tiponfcnfe) values "
                           "(1,'LOJA',%1,'00000050','','Pendente Autorização','NFC')")
                .arg(EntreAspas(numero)));
  p.executa(QStringLiteral("insert into nfenfc (cod_venda,empresa,st) values (%1,'LOJA',1)").arg(EntreAspas(numero)));
  EXPECT_EQ(ProcessaSolicitacaoNFCe(SessaoCaixaDosGlobais(SessaoDoPrograma())), ResultadoSolicitacaoNFCe::Atendida);
  EXPECT_EQ(p.valor(QStringLiteral("select group_concat(notafiscal,'|',autorizacao order by recno) from danfe where "
                                   "numero=%1")
                        .arg(EntreAspas(numero))),
            "00000050|Pendente Autorização,00000101|Autorizado");
  EXPECT_EQ(p.valor("select group_concat(st,'|',retorno order by recno) from nfenfc"),
            "0|Autorizado o uso da NFC-e!,0|Autorizado o uso da NFC-e!");
  EXPECT_EQ(p.roteiro.textos(), QStringList());
}

}  // namespace

namespace {

// The release a register row's deletion asks from the till's NFC-e window comes
// in the colour of the session's look, whatever the program's theme says; the
// row stays while it is refused.
TEST_F(GerarNFCeTest, ExclusaoNaTelaDoCaixaPedeLiberacaoNaCorDaSessao) {
  const QString numero = venda(111, QStringLiteral("DINHEIRO"));
  p.executa(QStringLiteral("insert into danfe (empresa,numero,tiponfcnfe,autorizacao) values ('LOJA',%1,'NFC',"
                           "'Pendente Autorização')")
                .arg(EntreAspas(numero)));
  kvtest::GuardaGlobal tema(Variaveis->CorSolida.Color, TColor(0x112233));
  SessaoCaixa s = SessaoCaixaDosGlobais(SessaoDoPrograma());
  s.Aparencia.Cor = 0x445566;
  QList<int> cores;
  DefineLiberacaoSupervisorSessao(AberturaLiberacaoSessao(
      [&](const SessaoCaixa*, const QString&, const QString&, const QString&, quint8, int cor, double,
          const QString&) {
        cores << cor;
        return false;
      }));
  nfcetela::FluxoNFCe f(s);
  f.Empresa = QStringLiteral("LOJA");
  f.Numero = numero;
  f.ListaDocumento();
  ASSERT_EQ(f.Lista.Quantidade(), 1);
  EXPECT_FALSE(f.ExcluiLinha(0));
  DefineLiberacaoSupervisor({});
  EXPECT_EQ(cores, QList<int>{0x445566});
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from danfe where numero='%1'").arg(numero)), "1");
}

// 12 authorises the pending note while the supervisor releases a0's deletion
// of its row: the authorised row stays, a0 is told.
TEST_F(GerarNFCeTest, ExclusaoDeLinhaQueOutraEstacaoAutorizouNaoExclui) {
  const QString numero = venda(112, QStringLiteral("DINHEIRO"));
  p.executa(QStringLiteral("insert into danfe (empresa,numero,tiponfcnfe,autorizacao) values ('LOJA',%1,'NFC',"
                           "'Pendente Autorização')")
                .arg(EntreAspas(numero)));
  kvtest::DuasEstacoes e(p.amb);
  SessaoCaixa s = SessaoCaixaDosGlobais(SessaoDoPrograma());
  DefineLiberacaoSupervisorSessao(AberturaLiberacaoSessao(
      [&](const SessaoCaixa*, const QString&, const QString&, const QString&, quint8, int, double, const QString&) {
        e.B.executa(QStringLiteral("update danfe set autorizacao='Autorizado' where numero='%1'").arg(numero));
        return true;
      }));
  nfcetela::FluxoNFCe f(s);
  f.Empresa = QStringLiteral("LOJA");
  f.Numero = numero;
  f.ListaDocumento();
  ASSERT_EQ(f.Lista.Quantidade(), 1);
  p.roteiro.limpa();
  EXPECT_FALSE(f.ExcluiLinha(0));
  DefineLiberacaoSupervisor({});
  EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero)), "Autorizado");
  EXPECT_TRUE(p.roteiro.textos().join("|").contains("mudou de situação em outra estação, nada foi excluído !!!"))
      << p.roteiro.textos().join("|").toStdString();
}

}  // namespace

namespace {

// The same sale issued while this workstation's clock runs in UTC, in Manaus or in
// São Paulo is dated in the issuer's local time with its offset: the server's instant
// in the zone of the company's state. The note, its QR code, the sale's emission stamp
// and the DANFE all carry it.
TEST_F(GerarNFCeTest, DataHoraNoFusoDoEstadoDoEmitenteQualquerQueSejaOFusoDaEstacao) {
  p.executa("insert into cidade (cidade,cidadecodigo) values ('Manaus','1302603')");
  // The server's clock stopped at this instant (whatever zone the server runs in).
  const qint64 instante = QDateTime::currentSecsSinceEpoch();
  kvtest::FixaRelogioNoInstante(instante);
  const struct {
    const char* processo;
    const char* estado;
    const char* fuso;
  } casos[] = {
      {"UTC", "SP", "America/Sao_Paulo"},
      {"America/Manaus", "SP", "America/Sao_Paulo"},
      {"America/Sao_Paulo", "SP", "America/Sao_Paulo"},
      {"UTC", "AM", "America/Manaus"},
      {"America/Sao_Paulo", "AM", "America/Manaus"},
  };
  int n = 120;
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.processo) + " " + c.estado);
    kvtest::GuardaFusoDoProcesso fuso(c.processo);
    if (QByteArray(c.estado) == "AM")
      p.executa("update empresa set siglaestado='AM',cidade='Manaus',InscricaoEstadual='041234561'");
    const QDateTime local = QDateTime::fromSecsSinceEpoch(instante, QTimeZone(c.fuso));
    const QString esperado = local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + kvfiscal::DeslocamentoNoFuso(local);
    ASSERT_TRUE(esperado.endsWith(QByteArray(c.estado) == "AM" ? "-04:00" : "-03:00")) << esperado.toStdString();

    const QString numero = venda(n++, QStringLiteral("DINHEIRO"));
    const int antes = trabalhos().size();
    GerarNFCe(QStringLiteral("LOJA"), numero, true);
    EXPECT_EQ(p.roteiro.textos(), QStringList());
    const QString xml = xmlDe(numero);
    EXPECT_EQ(xml.section(QStringLiteral("<dhEmi>"), 1).section(QStringLiteral("</dhEmi>"), 0, 0), esperado);
    // The QR code of a note sent online (version 2) carries no date; the note's key,
    // year and month do.
    EXPECT_EQ(p.valor(QStringLiteral("select date_format(emissao,'%Y-%m-%dT%H:%i:%s') from venda where numero='%1'")
                          .arg(numero)),
              esperado.left(19));
    const auto jobs = trabalhos();
    ASSERT_EQ(jobs.size(), antes + 1);
    EXPECT_TRUE(jobs.last().contains(local.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")).toLatin1()));
    // The authority answers in Brasília's time; the DANFE prints the authorisation in
    // the issuer's, by the authority's real clock.
    const QByteArray nProt = xml.section(QStringLiteral("<nProt>"), 1).section(QStringLiteral("</nProt>"), 0, 0).toLatin1();
    const qsizetype naDanfe = jobs.last().indexOf(nProt);
    ASSERT_TRUE(!nProt.isEmpty() && naDanfe >= 0);
    const QDateTime autorizada =
        QDateTime::fromString(QString::fromLatin1(jobs.last().mid(naDanfe + nProt.size() + 1, 19)),
                                                       QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    const QDateTime agora = QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone(c.fuso));
    EXPECT_LE(std::abs(autorizada.secsTo(QDateTime(agora.date(), agora.time()))), 120)
        << autorizada.toString().toStdString();
  }
}

}  // namespace

namespace {

// A document that has its NFC-e number and a key in the register was emitted
// already, whatever state the row holds but pending: the till's call prints it
// again and sends nothing, and the unattended call leaves it alone.
TEST_F(GerarNFCeTest, DocumentoJaEmitidoNaoEEnviadoDeNovo) {
  const QString numero = venda(111, QStringLiteral("DINHEIRO"));
  GerarNFCe(QStringLiteral("LOJA"), numero, true);
  ASSERT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero)), "Autorizado");
  ASSERT_EQ(trabalhos().size(), 1);
  auto envios = [this] {
    int n = 0;
    for (const auto& r : aut->requisicoes()) n += r.servico == QLatin1String("NFeAutorizacao4");
    return n;
  };
  const int enviados = envios();

  struct Caso {
    const char* estado;
    bool automatica;
    int impressos;
  } const casos[] = {{"Autorizado", true, 1}, {"Autorizado", false, 2}, {"", false, 3}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string("estado '") + c.estado + (c.automatica ? "' automática" : "'"));
    p.executa(QStringLiteral("update danfe set autorizacao='%1' where numero='%2'").arg(c.estado, numero));
    VendaNFCe v;
    v.Automatica = c.automatica;
    GerarNFCe(QStringLiteral("LOJA"), numero, !c.automatica, v);
    EXPECT_EQ(p.roteiro.textos(), QStringList());
    EXPECT_EQ(envios(), enviados);
    EXPECT_EQ(trabalhos().size(), c.impressos);
    EXPECT_EQ(p.valor("select NumNotaFiscalConsumidorEletronica from contador"), "1");
  }
}

// A movement whose first register row is a note the authority rejected (no
// key, no XML) and whose second is its authorised note was emitted already:
// the till's call prints the authorised note again and sends nothing, where it
// read the rejected row and went on to send the movement once more.
TEST_F(GerarNFCeTest, NotaRejeitadaAntesDaAutorizadaNaoReenviaOMovimento) {
  const QString numero = venda(112, QStringLiteral("DINHEIRO"));
  GerarNFCe(QStringLiteral("LOJA"), numero, true);
  ASSERT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero)), "Autorizado");
  notaAnteriorSemAutorizacao(numero);
  const auto impressos = trabalhos().size();
  p.roteiro.limpa();
  aut->limpaRequisicoes();
  GerarNFCe(QStringLiteral("LOJA"), numero, true);
  for (const auto& r : aut->requisicoes()) EXPECT_NE(r.servico, QStringLiteral("NFeAutorizacao4"));
  EXPECT_EQ(trabalhos().size(), impressos + 1);
  EXPECT_EQ(p.valor("select NumNotaFiscalConsumidorEletronica from contador"), "1");
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from danfe where numero='%1'").arg(numero)), "2");
}

}  // namespace
