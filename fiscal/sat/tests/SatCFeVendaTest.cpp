// The CF-e of a paid sale against the test SAT library: authorised, stored,
// stamped and printed; rejected and sent again; found authorised and reprinted.
#include "fiscal/sat/tests/SatCaixaTeste.h"

#include <QRegularExpression>

#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/GenericoDb.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/sat/dfeCFeR.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tests/support/KvDuasEstacoesTeste.h"

using namespace Qt::StringLiterals;

namespace kvtest::sat {
namespace {

TEST_F(SatCaixa, VendaPagaTerminaComCFeAutorizadoGravadoCarimbadoEImpresso) {
  const QString numero = venda(1);
  ASSERT_TRUE(emite(numero, QStringLiteral("52998224725")));
  EXPECT_TRUE(p.roteiro.mensagens().empty()) << p.roteiro.textos().join(u'\n').toStdString();

  const QString chave = cfe(numero, QStringLiteral("CHV_CFE"));
  ASSERT_EQ(chave.size(), 44) << chave.toStdString();
  const QString autorizado = cfe(numero, QStringLiteral("xmlautorizado"));
  EXPECT_TRUE(cfe(numero, QStringLiteral("xmlvenda")).contains(QStringLiteral("<CPF>52998224725</CPF>")));
  EXPECT_EQ(cfe(numero, QStringLiteral("ambiente")), u"Homologação");
  TCFe lido;
  lido.CarregarXML(autorizado);
  EXPECT_EQ(lido.infCFe.Id, chave);
  EXPECT_EQ(cfe(numero, QStringLiteral("cnf")), CompletaZeros(lido.Ide.cNF, 6));
  EXPECT_EQ(cfe(numero, QStringLiteral("NR_SAT")), QString::number(lido.Ide.nserieSAT));
  EXPECT_FALSE(cfe(numero, QStringLiteral("DataHora")).isEmpty());
  // The sale: its nf is the CF-e's numeric code, the series of the file, model 59.
  EXPECT_EQ(p.linhas(QStringLiteral("select nf,serie,modelo from venda where numero='%1'").arg(numero)),
            QStringList{CompletaZeros(lido.Ide.cNF, 6) + QStringLiteral("|7|59")});
  EXPECT_EQ(p.valor(QStringLiteral("select emissao from venda where numero='%1'").arg(numero)),
            cfe(numero, QStringLiteral("DataHora")));
  // The extract: its QR code is the published text built from the authorised XML.
  const QStringList qr = kv::escpos::QrCodesDoTrabalho(bytesDoArquivoSat(extrato));
  ASSERT_EQ(qr.size(), 1);
  EXPECT_EQ(qr[0], TextoQrCodeSat(lido));
  EXPECT_TRUE(qr[0].startsWith(chave + u'|'));
  EXPECT_TRUE(qr[0].contains(QStringLiteral("|25.50|52998224725|")));
  EXPECT_TRUE(log.contains(QStringLiteral("Autorizado XML")));

  // Asked again: nothing is sent (the device's last CF-e stays), the extract again.
  const QJsonObject antes = kvsatteste::LerEstado(aparelho).value(QStringLiteral("ultimoCFe")).toObject();
  log.clear();
  ASSERT_TRUE(emite(numero));
  EXPECT_FALSE(log.contains(QStringLiteral("Enviando XML")));
  EXPECT_EQ(kvsatteste::LerEstado(aparelho).value(QStringLiteral("ultimoCFe")).toObject(), antes);
  EXPECT_EQ(kv::escpos::QrCodesDoTrabalho(bytesDoArquivoSat(extrato)).size(), 2);
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from danfecfe where numero='%1'").arg(numero)), u"1");
}

// A sale whose CF-e the SAT authorised keeps the tax data its CF-e carries: its
// extract printed again does not rewrite its lines' tax code, rate and base
// reduction from the product's register as it is now.
TEST_F(SatCaixa, ReimpressaoDeVendaAutorizadaNaoReescreveOsItens) {
  const QString numero = venda(2);
  ASSERT_TRUE(emite(numero));
  const QString itens = QStringLiteral("select concat(codigo,'|',sittrib,'|',round(coalesce(icms,0)),'|',"
                                       "round(coalesce(reducaobase,0))) from vendadet where numero='%1' order by codigo")
                            .arg(numero);
  const QStringList antes = p.linhas(itens);
  ASSERT_EQ(antes, (QStringList{QStringLiteral("0001|0102|0|0"), QStringLiteral("0002|0102|0|0")}));
  // The products' tax data changed after the sale.
  p.executa("delete from tributo where codigo='0500'");
  p.executa("update estoque set tributaria='0500',icms=18,reducaobase=10");
  ASSERT_TRUE(emite(numero));
  EXPECT_EQ(kv::escpos::QrCodesDoTrabalho(bytesDoArquivoSat(extrato)).size(), 2);
  EXPECT_EQ(p.linhas(itens), antes);
}

// At the till, the consumer's document the till's header work row keeps goes
// in the CF-e even when none is handed in.
TEST_F(SatCaixa, DocumentoDoConsumidorDaLinhaDoCaixa) {
  kvtest::GuardaGlobal balcao{TabelaBalcaoMaquina, QStringLiteral("cfbalcao") + NumeroMaquina};
  p.modulo->CriaLocMaqCfBalcao(nullptr, EscolheConexao(&KvDb->Local, &KvDb->Rede));
  ExecutaSqlLocal(QStringLiteral("delete from %1").arg(TabelaBalcaoMaquina));
  ExecutaSqlLocal(QStringLiteral("insert into %1 (cpf) values ('52998224725')").arg(TabelaBalcaoMaquina));
  const QString numero = venda(7);
  ASSERT_TRUE(emite(numero)) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_TRUE(cfe(numero, QStringLiteral("xmlvenda")).contains(QStringLiteral("<CPF>52998224725</CPF>")))
      << cfe(numero, QStringLiteral("xmlvenda")).toStdString();
  ExecutaSqlLocal(QStringLiteral("delete from %1").arg(TabelaBalcaoMaquina));
}

// The sale's customer name another shop's customer bears too (entered first,
// another CPF): the CF-e goes to the customer of the sale's company.
TEST_F(SatCaixa, ConsumidorDaEmpresaDaVenda) {
  p.executa("update cliente set recno=recno+1000,empresa='LOJA',cpf='529.982.247-25'");
  p.executa("insert into cliente (recno,fantasia,nome,cpf,empresa) values "
            "(1,'CONSUMIDOR','OUTRO CONSUMIDOR','111.444.777-35','OUTRA')");
  const QString numero = venda(9);
  ASSERT_TRUE(emite(numero)) << p.roteiro.textos().join(u'\n').toStdString();
  const QString xml = cfe(numero, QStringLiteral("xmlvenda"));
  EXPECT_TRUE(xml.contains(QStringLiteral("<CPF>52998224725</CPF>"))) << xml.toStdString();
  EXPECT_FALSE(xml.contains(QStringLiteral("OUTRO CONSUMIDOR")));
}

// Money taken at the till without a receivable (the workstation keeps cash out
// of the finance area) still pays the CF-e, beside the card's receivable.
TEST_F(SatCaixa, DinheiroSoNoCaixaPagaOCFeAoLadoDoCartao) {
  const QString numero = venda(8, QStringLiteral("CARTÃO VISA CRÉDITO"));
  p.executa(QStringLiteral("update recpag set valorprevisto=15.5,valororiginal=15.5 where documento='%1-F01'").arg(numero));
  p.executa(QStringLiteral("insert into caixa (NumeroCaixa,NumeroDocumento,Documento,FormaPagamento,Valor,Empresa,"
                           "DataEmissao) values ('a0','PRODUTO','%1-F01','DINHEIRO',10,'LOJA',curdate()),"
                           "('a0','PRODUTO','%1-F02','CARTÃO VISA CRÉDITO',15.5,'LOJA',curdate())")
                .arg(numero));
  ASSERT_TRUE(emite(numero)) << p.roteiro.textos().join(u'\n').toStdString();
  const QString enviado = ultimoEnviado.section(QStringLiteral("<pgto>"), 1)
                              .section(QStringLiteral("</pgto>"), 0, 0)
                              .trimmed()
                              .replace(QRegularExpression(QStringLiteral(">\\s+<")), QStringLiteral("><"));
  EXPECT_EQ(enviado, QStringLiteral("<MP><cMP>03</cMP><vMP>15.50</vMP></MP><MP><cMP>01</cMP><vMP>10.00</vMP></MP>"));
}

// Instalments kept with fractions of a cent: each payment stated at the cent,
// the cents their rounding left on the last one, so the coupon is paid with no
// change (6,17 three times is 18,51 against 18,50: a cent of change).
TEST_F(SatCaixa, ParcelasComFracaoDeCentavoSomamOTotal) {
  const QString numero = venda(13, QStringLiteral("CARTÃO VISA CRÉDITO"));
  p.executa(QStringLiteral("update vendadet set qtde=1,precovenda=13,total=13 where numero='%1' and codigo='0001'")
                .arg(numero));
  p.executa(QStringLiteral("update venda set total=18.5 where numero='%1'").arg(numero));
  p.executa(QStringLiteral("update recpag set valorprevisto=6.1667,valororiginal=6.1667,valorreal=6.1667 where "
                           "documento='%1-F01'")
                .arg(numero));
  for (const char* sufixo : {"-F02", "-F03"})
    p.executa(QStringLiteral("insert into recpag (empresa,documento,cliente,formapagamento,valorprevisto,valororiginal,"
                             "valorreal,datavencimento,datapagamento,datadocumento,tipo,tipolancamento) select "
                             "empresa,%2,cliente,formapagamento,valorprevisto,valororiginal,valorreal,datavencimento,"
                             "datapagamento,datadocumento,tipo,tipolancamento from recpag where documento='%1-F01'")
                  .arg(numero, EntreAspas(numero + QLatin1String(sufixo))));
  ASSERT_TRUE(emite(numero)) << p.roteiro.textos().join(u'\n').toStdString();
  TCFe lido;
  lido.CarregarXML(cfe(numero, QStringLiteral("xmlautorizado")));
  EXPECT_DOUBLE_EQ(double(lido.Total.vCFe), 18.5);
  ASSERT_EQ(lido.Pagto.Count(), 3);
  const double esperados[] = {6.17, 6.17, 6.16};
  for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(double(lido.Pagto.Items(i)->vMP), esperados[i]) << i;
  EXPECT_DOUBLE_EQ(double(lido.Pagto.vTroco), 0);
}

// Each receivable is one payment, of the type of the sale's company's form (its
// own row, else the row of no company): another company's row of the same name
// neither decides the type nor repeats the payment.
TEST_F(SatCaixa, PagamentoPelaFormaDaEmpresaDaVenda) {
  p.executa("insert into formapag (descricao,empresa,tipopagamento) values ('VALE','FILIAL','crédito'),"
            "('VALE',null,'vale refeição')");
  const QString numero = venda(8, QStringLiteral("VALE"));
  ASSERT_TRUE(emite(numero)) << p.roteiro.textos().join(u'\n').toStdString();
  TCFe lido;
  lido.CarregarXML(cfe(numero, QStringLiteral("xmlvenda")));
  ASSERT_EQ(lido.Pagto.Count(), 1);
  EXPECT_EQ(lido.Pagto.Items(0)->cMP, mpValeRefeicao);
  EXPECT_DOUBLE_EQ(double(lido.Pagto.Items(0)->vMP), 25.5);
}

// The sale's freight payable ("-FR") to a carrier whose name begins with the
// customer's is the shop's debt: no payment of the coupon, which is paid by
// the customer's receivable alone.
TEST_F(SatCaixa, FreteAPagarNaoEPagamentoDoCFe) {
  const QString numero = venda(8, QStringLiteral("DINHEIRO"));
  p.executa(QStringLiteral("insert into recpag (empresa,documento,cliente,formapagamento,valorprevisto,valororiginal,"
                           "datavencimento,datadocumento,tipo,tipolancamento) select empresa,%2,concat(cliente,"
                           "' TRANSPORTES'),'DINHEIRO',30,30,datavencimento,datadocumento,'1','NORMAL' from recpag "
                           "where documento='%1-F01'")
                .arg(numero, EntreAspas(numero + QLatin1String("-FR"))));
  ASSERT_TRUE(emite(numero)) << p.roteiro.textos().join(u'\n').toStdString();
  TCFe lido;
  lido.CarregarXML(cfe(numero, QStringLiteral("xmlvenda")));
  ASSERT_EQ(lido.Pagto.Count(), 1);
  EXPECT_DOUBLE_EQ(double(lido.Pagto.Items(0)->vMP), 25.5);
  EXPECT_DOUBLE_EQ(double(lido.Pagto.vTroco), 0);
}

// A line's surcharge (its total above its gross value) goes in the item's other
// charges and a discount in its discount: the CF-e states the sale's total and
// no change, where the surcharge was dropped and the CF-e came to 25,00 with
// 1,75 of change on a sale of 26,75.
TEST_F(SatCaixa, AcrescimoEDescontoDoItemNoCFe) {
  const QString numero = venda(9);
  p.executa(QStringLiteral("update vendadet set total=21.75,vlacrescimo=1.75 where numero='%1' and codigo='0001'")
                .arg(numero));
  p.executa(QStringLiteral("update vendadet set total=5,vldesconto=0.5 where numero='%1' and codigo='0002'")
                .arg(numero));
  p.executa(QStringLiteral("update venda set total=26.75 where numero='%1'").arg(numero));
  p.executa(QStringLiteral("update recpag set valorprevisto=26.75,valororiginal=26.75,valorreal=26.75 where "
                           "documento='%1-F01'")
                .arg(numero));
  ASSERT_TRUE(emite(numero)) << p.roteiro.textos().join(u'\n').toStdString();
  TCFe lido;
  lido.CarregarXML(cfe(numero, QStringLiteral("xmlautorizado")));
  ASSERT_EQ(lido.Det.Count(), 2);
  EXPECT_DOUBLE_EQ(double(lido.Det.GetItem(0)->Prod.vOutro), 1.75);
  EXPECT_DOUBLE_EQ(double(lido.Det.GetItem(0)->Prod.vDesc), 0);
  EXPECT_DOUBLE_EQ(double(lido.Det.GetItem(1)->Prod.vOutro), 0);
  EXPECT_DOUBLE_EQ(double(lido.Det.GetItem(1)->Prod.vDesc), 0.5);
  EXPECT_DOUBLE_EQ(double(lido.Total.vCFe), 26.75);
  EXPECT_DOUBLE_EQ(double(lido.Pagto.vTroco), 0);
}

// A line the customer gave back in an exchange (kind X, its detail marked
// "[Troca]") is no item of the CF-e: a sale of 20,00 holding 5,50 given back
// states one item and 20,00, where the goods given back went in as sold.
TEST_F(SatCaixa, LinhaDevolvidaNaTrocaFicaForaDoCFe) {
  const QString numero = venda(12);
  p.executa(QStringLiteral("update vendadet set tipo='X',detalhada='[Troca] Biscoito recheado 140g' where "
                           "numero='%1' and codigo='0002'")
                .arg(numero));
  p.executa(QStringLiteral("update venda set total=20,totaltroca=5.5 where numero='%1'").arg(numero));
  p.executa(QStringLiteral("update recpag set valorprevisto=20,valororiginal=20,valorreal=20 where documento='%1-F01'")
                .arg(numero));
  ASSERT_TRUE(emite(numero)) << p.roteiro.textos().join(u'\n').toStdString();
  TCFe lido;
  lido.CarregarXML(cfe(numero, QStringLiteral("xmlautorizado")));
  ASSERT_EQ(lido.Det.Count(), 1);
  EXPECT_EQ(lido.Det.GetItem(0)->Prod.cProd, QStringLiteral("0001"));
  EXPECT_DOUBLE_EQ(double(lido.Total.vCFe), 20);
  EXPECT_DOUBLE_EQ(double(lido.Pagto.vTroco), 0);
}

// The gross value a line's discount or surcharge is measured from is the one the
// device computes: by truncation ("T", the till's line totals cut at the cent,
// the price written at three places) or by rounding (the price written at two).
// Measured from the rounded product, a line of 3 x 3,333 cut to 9,99 got 0,01 of
// discount and the CF-e came to 9,98 with 0,01 of change.
TEST_F(SatCaixa, DescontoEAcrescimoDoItemPelaRegraDoCalculo) {
  struct Caso {
    const char* metodo;
    double total, vDesc, vOutro;
  };
  const Caso casos[] = {
      {"T", 9.99, 0, 0}, {"T", 9.00, 0.99, 0}, {"T", 10.50, 0, 0.51}, {"A", 10.00, 0, 0.01}, {"A", 9.50, 0.49, 0},
  };
  int n = 20;
  for (const Caso& c : casos) {
    kvtest::GuardaGlobal metodo{metodoaproximacao, QString::fromLatin1(c.metodo)};
    const QString numero = venda(++n);
    const QString total = QString::number(c.total, 'f', 2), venda = QString::number(c.total + 5.5, 'f', 2);
    p.executa(QStringLiteral("update vendadet set qtde=3,precovenda=3.333,total=%2 where numero='%1' and codigo='0001'")
                  .arg(numero, total));
    p.executa(QStringLiteral("update venda set total=%2 where numero='%1'").arg(numero, venda));
    p.executa(QStringLiteral("update recpag set valorprevisto=%2,valororiginal=%2,valorreal=%2 where "
                             "documento='%1-F01'")
                  .arg(numero, venda));
    ASSERT_TRUE(emite(numero)) << c.metodo << total.toStdString() << p.roteiro.textos().join(u'\n').toStdString();
    TCFe lido;
    lido.CarregarXML(cfe(numero, QStringLiteral("xmlautorizado")));
    ASSERT_EQ(lido.Det.Count(), 2);
    const auto& item = lido.Det.GetItem(0)->Prod;
    EXPECT_DOUBLE_EQ(double(item.vDesc), c.vDesc) << c.metodo << " " << c.total;
    EXPECT_DOUBLE_EQ(double(item.vOutro), c.vOutro) << c.metodo << " " << c.total;
    EXPECT_DOUBLE_EQ(double(lido.Total.vCFe), c.total + 5.5) << c.metodo << " " << c.total;
    EXPECT_DOUBLE_EQ(double(lido.Pagto.vTroco), 0) << c.metodo << " " << c.total;
  }
}

// Lines stored with fractions of a cent: the CF-e states what was paid, the cent
// its items carry beyond it in the last item's discount, or its surcharge.
TEST_F(SatCaixa, ItensComFracaoDeCentavoSomamOPago) {
  struct Caso {
    const char* metodo;
    double preco, total, pago, vDesc, vOutro;
  };
  // Two lines of 1 x 9,6667 (19,3334, 19,33 paid): items of 9,67 each; two of
  // 1 x 3,3333 (6,6666, 6,67 paid): 3,33 each.
  const Caso casos[] = {{"A", 9.6667, 9.6667, 19.33, 0.01, 0}, {"A", 3.3333, 3.3333, 6.67, 0, 0.01}};
  int n = 40;
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.metodo << ' ' << c.preco);
    kvtest::GuardaGlobal metodo{metodoaproximacao, QString::fromLatin1(c.metodo)};
    const QString numero = venda(++n);
    p.executa(QStringLiteral("update vendadet set qtde=1,precovenda=%2,total=%3 where numero='%1'")
                  .arg(numero, NumeroSql(c.preco), NumeroSql(c.total)));
    p.executa(QStringLiteral("update venda set total=%2 where numero='%1'").arg(numero, NumeroSql(2 * c.total)));
    p.executa(QStringLiteral("update recpag set valorprevisto=%2,valororiginal=%2,valorreal=%2 where "
                             "documento='%1-F01'")
                  .arg(numero, NumeroSql(c.pago)));
    ASSERT_TRUE(emite(numero)) << p.roteiro.textos().join(u'\n').toStdString();
    TCFe lido;
    lido.CarregarXML(cfe(numero, QStringLiteral("xmlautorizado")));
    ASSERT_EQ(lido.Det.Count(), 2);
    EXPECT_DOUBLE_EQ(double(lido.Det.GetItem(0)->Prod.vDesc) + double(lido.Det.GetItem(0)->Prod.vOutro), 0);
    EXPECT_DOUBLE_EQ(double(lido.Det.GetItem(1)->Prod.vDesc), c.vDesc);
    EXPECT_DOUBLE_EQ(double(lido.Det.GetItem(1)->Prod.vOutro), c.vOutro);
    EXPECT_DOUBLE_EQ(double(lido.Total.vCFe), c.pago);
    EXPECT_DOUBLE_EQ(double(lido.Pagto.vTroco), 0);
  }
}

TEST_F(SatCaixa, AmbienteConfiguradoSelecionaEGravaALinha) {
  escreveConfiguracao(0);
  const QString numero = venda(2);
  ASSERT_TRUE(emite(numero));
  EXPECT_EQ(cfe(numero, QStringLiteral("ambiente")), u"Produção");
  // Found again as authorised in the same environment: not sent a second time.
  log.clear();
  ASSERT_TRUE(emite(numero));
  EXPECT_FALSE(log.contains(QStringLiteral("Enviando XML")));
}

TEST_F(SatCaixa, RejeicaoGuardaOsDadosEUmaNovaEmissaoEnviaOsMesmos) {
  const QString numero = venda(3);
  QJsonObject rejeitar;
  rejeitar.insert(QStringLiteral("codigoSEFAZ"), 1999);
  rejeitar.insert(QStringLiteral("mensagemSEFAZ"), QStringLiteral("Rejeição: teste"));
  kvsatteste::DefinirNoEstado(aparelho, QStringLiteral("rejeitar"), rejeitar);
  p.roteiro.responde(QStringLiteral("OK"));
  EXPECT_FALSE(emite(numero));
  ASSERT_EQ(p.roteiro.mensagens().size(), 1u);
  const QString texto = p.roteiro.textos().value(0);
  EXPECT_TRUE(texto.startsWith(QStringLiteral("ana, não foi possível inicializar o SAT:"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("06010"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("Mensagem SEFAZ:Rejeição: teste"))) << texto.toStdString();
  const QString dados = cfe(numero, QStringLiteral("xmlvenda"));
  EXPECT_FALSE(dados.isEmpty());
  EXPECT_TRUE(cfe(numero, QStringLiteral("xmlautorizado")).isEmpty());
  EXPECT_TRUE(p.valor(QStringLiteral("select nf from venda where numero='%1'").arg(numero)).isEmpty());

  // The register changes; the stored data go out unchanged and are authorised.
  p.executa("update vendadet set descricao='OUTRO NOME'");
  p.roteiro.limpa();
  ASSERT_TRUE(emite(numero));
  EXPECT_EQ(ultimoEnviado, dados);
  EXPECT_EQ(cfe(numero, QStringLiteral("xmlvenda")), dados);
  EXPECT_EQ(cfe(numero, QStringLiteral("CHV_CFE")).size(), 44);
}

// The device authorises the sale but its answer cannot be read whole (a key that
// is not 44 digits while the CF-e files are saved, a CF-e field that is no
// Base64): what it gave is kept in the sale's row, the sale is stamped as a CF-e,
// the cashier is told, and a second emission sends nothing.
TEST_F(SatCaixa, VendaAutorizadaComRespostaIlegivelGuardaOQueOAparelhoDeu) {
  // The CF-e files saved: the key names them.
  {
    QFile f(ArquivoConfiguracaoSat());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray ini = f.readAll();
    f.close();
    ini.replace("SalvarCFe=0", "SalvarCFe=1");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(ini);
  }
  struct Caso {
    const char* defeito;
    const char* guardado;  // a piece of what the row keeps
    bool extrato;          // the CF-e was read: its extract printed
  } casos[] = {{"chave", "<CFe", true}, {"base64", "|06000|", false}};
  int n = 21;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.defeito);
    const QString numero = venda(n++);
    kvsatteste::DefinirNoEstado(aparelho, QStringLiteral("defeitoResposta"), QString::fromLatin1(c.defeito));
    p.roteiro.limpa();
    p.roteiro.responde(QStringLiteral("OK"));
    QFile::remove(extrato);
    ASSERT_TRUE(emite(numero)) << p.roteiro.textos().join(u'\n').toStdString();
    ASSERT_EQ(p.roteiro.textos().size(), 1);
    EXPECT_TRUE(p.roteiro.textos()[0].startsWith(
        QStringLiteral("ana, o SAT autorizou a venda, mas não foi possível ler a sua resposta: ")))
        << p.roteiro.textos()[0].toStdString();
    EXPECT_TRUE(cfe(numero, QStringLiteral("xmlautorizado")).contains(QLatin1String(c.guardado)));
    EXPECT_EQ(cfe(numero, QStringLiteral("CHV_CFE")), QString());
    EXPECT_EQ(p.valor(QStringLiteral("select modelo from venda where numero='%1'").arg(numero)), "59");
    EXPECT_EQ(QFile::exists(extrato), c.extrato);

    // Asked again: the device is not asked a second time.
    kvsatteste::DefinirNoEstado(aparelho, QStringLiteral("defeitoResposta"), QString());
    const QJsonObject antes = kvsatteste::LerEstado(aparelho).value(QStringLiteral("ultimoCFe")).toObject();
    log.clear();
    p.roteiro.limpa();
    if (!c.extrato) p.roteiro.responde(QStringLiteral("OK"));
    emite(numero);
    EXPECT_FALSE(log.contains(QStringLiteral("Enviando XML")));
    EXPECT_EQ(kvsatteste::LerEstado(aparelho).value(QStringLiteral("ultimoCFe")).toObject(), antes);
  }
}

// "12" is issuing the sale's CF-e (it holds the sale's claim) when "a0" asks for
// it: "a0" sends nothing and writes nothing; once "12" let go, "a0" issues it.
TEST_F(SatCaixa, VendaEmEmissaoNoutraEstacaoNaoEEnviadaDaqui) {
  const QString numero = venda(31);
  kvtest::DuasEstacoes e(p.amb);
  ASSERT_TRUE(ReservaEmissaoCFe(e.B.Rede.get(), QStringLiteral("LOJA"), numero));
  const QJsonObject antes = kvsatteste::LerEstado(aparelho).value(QStringLiteral("ultimoCFe")).toObject();
  p.roteiro.responde(QStringLiteral("OK"));
  EXPECT_FALSE(emite(numero));
  EXPECT_EQ(p.roteiro.textos(),
            QStringList({QStringLiteral("ana, a venda [%1] está sendo emitida no SAT em outra estação, nada foi enviado "
                                        "daqui; consulte o CF-e da venda quando ela terminar !!!")
                             .arg(numero)}));
  EXPECT_FALSE(log.contains(QStringLiteral("Enviando XML")));
  EXPECT_EQ(kvsatteste::LerEstado(aparelho).value(QStringLiteral("ultimoCFe")).toObject(), antes);
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from danfecfe where numero='%1'").arg(numero)), u"0");
  EXPECT_EQ(p.valor(QStringLiteral("select nf from venda where numero='%1'").arg(numero)), QString());

  LiberaEmissaoCFe(e.B.Rede.get(), QStringLiteral("LOJA"), numero);
  p.roteiro.limpa();
  ASSERT_TRUE(emite(numero)) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(cfe(numero, QStringLiteral("CHV_CFE")).size(), 44);
  // The claim went with the emission: "12" takes it again.
  EXPECT_TRUE(ReservaEmissaoCFe(e.B.Rede.get(), QStringLiteral("LOJA"), numero));
}

// While "a0"'s device authorises the sale's CF-e (its answer read, or not),
// "12" stores a CF-e for the sale, or issues its NFC-e: the sale keeps what "12"
// gave it, nothing of "a0"'s CF-e is written, and "a0"'s cashier is told what
// the sale holds and which CF-e to cancel.
TEST_F(SatCaixa, DocumentoGuardadoNoutraEstacaoDuranteOEnvioFica) {
  const QString chave12 = QStringLiteral("CFe35260211222333000181590000000000010000001234");
  struct Caso {
    const char* defeito;
    bool cfe;  // "12" stores a CF-e (else an NFC-e)
  } casos[] = {{"", true}, {"base64", true}, {"", false}};
  kvtest::DuasEstacoes e(p.amb);
  int n = 32;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.defeito) + (c.cfe ? " CF-e" : " NFC-e"));
    const QString numero = venda(n++);
    kvsatteste::DefinirNoEstado(aparelho, QStringLiteral("defeitoResposta"), QString::fromLatin1(c.defeito));
    kvtest::AntesDoComando outra(
        [](const QString& Sql) { return Sql.startsWith(QLatin1String("update DanfeCFe set xmlautorizado")); },
        [&] {
          if (c.cfe)
            e.B.executa(QStringLiteral("update danfecfe set xmlautorizado='<CFe/>',CHV_CFE='%1' where numero='%2'")
                            .arg(chave12, numero));
          e.B.executa(QStringLiteral("update venda set nf='%1',modelo='%2' where numero='%3'")
                          .arg(c.cfe ? u"000777"_s : u"000321"_s, c.cfe ? u"59"_s : u"65"_s, numero));
        });
    p.roteiro.limpa();
    p.roteiro.responde(QStringLiteral("OK"));
    EXPECT_FALSE(emite(numero));
    EXPECT_TRUE(outra.disparou());
    EXPECT_EQ(p.linhas(QStringLiteral("select concat(coalesce(CHV_CFE,''),coalesce(xmlautorizado,'')) from danfecfe "
                                      "where numero='%1'")
                           .arg(numero)),
              QStringList({c.cfe ? chave12 + u"<CFe/>"_s : QString()}));
    EXPECT_EQ(p.linhas(QStringLiteral("select nf,modelo from venda where numero='%1'").arg(numero)),
              QStringList({c.cfe ? u"000777|59"_s : u"000321|65"_s}));
    const QString texto = p.roteiro.textos().value(0);
    EXPECT_TRUE(texto.startsWith(
        c.cfe ? QStringLiteral("ana, a venda [%1] já tem o CF-e [%2] guardado por outra estação; o CF-e [")
                    .arg(numero, chave12)
              : QStringLiteral("ana, a venda [%1] recebeu a nota fiscal [000321] de modelo 65 em outra estação; o "
                               "CF-e [")
                    .arg(numero)))
        << texto.toStdString();
    EXPECT_TRUE(texto.endsWith(QStringLiteral("] que este SAT acabou de autorizar não foi guardado na venda, "
                                              "cancele-o no SAT (ele está no log do sistema) !!!")))
        << texto.toStdString();
  }
  kvsatteste::DefinirNoEstado(aparelho, QStringLiteral("defeitoResposta"), QString());
}

// While "a0"'s device authorises the sale's CF-e, "12" switches the sale to
// another company or deletes it: nothing of the CF-e is stamped on any sale,
// and the cashier is told the sale left its company and which CF-e to cancel,
// where the text said the sale "recebeu a nota fiscal [] de modelo  em outra
// estação".
TEST_F(SatCaixa, VendaTrocadaDeEmpresaOuExcluidaDuranteOEnvio) {
  kvtest::DuasEstacoes e(p.amb);
  int n = 40;
  for (const char* deB : {"update venda set empresa='FILIAL' where numero='%1'", "delete from venda where numero='%1'"}) {
    SCOPED_TRACE(deB);
    const QString numero = venda(n++);
    kvtest::AntesDoComando outra(
        [](const QString& Sql) { return Sql.startsWith(QLatin1String("update DanfeCFe set xmlautorizado")); },
        [&] { e.B.executa(QString::fromLatin1(deB).arg(numero)); });
    p.roteiro.limpa();
    p.roteiro.responde(QStringLiteral("OK"));
    EXPECT_FALSE(emite(numero));
    EXPECT_TRUE(outra.disparou());
    EXPECT_EQ(p.valor(QStringLiteral("select coalesce(max(nf),'') from venda where numero='%1'").arg(numero)), "");
    const QString texto = p.roteiro.textos().value(0);
    EXPECT_TRUE(texto.startsWith(QStringLiteral("ana, a venda [%1] não está mais na empresa [LOJA]: foi trocada de "
                                                "empresa ou excluída em outra estação; o CF-e [")
                                     .arg(numero)))
        << texto.toStdString();
    EXPECT_TRUE(texto.endsWith(QStringLiteral("] que este SAT acabou de autorizar não foi guardado na venda, "
                                              "cancele-o no SAT (ele está no log do sistema) !!!")))
        << texto.toStdString();
  }
}

TEST_F(SatCaixa, ItemComNcmInvalidoParaAConstrucaoSemEnviar) {
  const QString numero = venda(4);
  p.executa("update estoque set ncm='2202100' where codigo='0001'");
  p.roteiro.responde(QStringLiteral("OK"));
  EXPECT_FALSE(emite(numero));
  ASSERT_EQ(p.roteiro.mensagens().size(), 1u);
  EXPECT_TRUE(p.roteiro.textos().value(0).contains(QStringLiteral("código interno [0001]")));
  EXPECT_TRUE(ultimoEnviado.isEmpty());
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from danfecfe where numero='%1'").arg(numero)), u"0");
  EXPECT_FALSE(kvsatteste::LerEstado(aparelho).contains(QStringLiteral("ultimoCFe")));
}

// The issue works in the session of its work, whatever the program holds now:
// the sale's CF-e row records its workstation, the log rows its user and
// company, and an item refused names its user.
TEST_F(SatCaixa, EmissaoSegueASessao) {
  const QString numero = venda(5);
  const SessaoPrograma sessao = sessaoDaEstacao07();
  kvtest::ProgramaAoContrario contrario;
  ASSERT_TRUE(emite(numero, QString(), sessao)) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(cfe(numero, QStringLiteral("maquina")), u"07");
  EXPECT_EQ(autoresSat(), QStringList{"Ana|LOJA"});
  const QString outra = venda(6);
  p.executa("update estoque set ncm='2202100' where codigo='0001'");
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("OK"));
  EXPECT_FALSE(emite(outra, QString(), sessao));
  EXPECT_TRUE(p.roteiro.textos().value(0).startsWith(QStringLiteral("ana, Verifique o item de código interno [0001]")))
      << p.roteiro.textos().value(0).toStdString();
}

}  // namespace
}  // namespace kvtest::sat
