// The till's page and template prints on fixture documents: the template
// receipt, the A5 and A4 notes of a sale and of a service order, the dispatch
// and custody notes, the letter layouts of 80 and 135 columns, the counter note
// layouts, the quotation note in every counter paper, the counter sale note,
// the delivery and fast-food tickets and the cash-in voucher. What reaches a
// printer, a preview or the Fortes runner is recorded as display lists and
// compared with golden files, as the raw layouts' bytes are.

#include <QRegularExpression>

#include "common/UntFuncoesGenericas_Impressao.h"
#include "platform/KvAbort.h"
#include "pos/CxCaixaImpModelos.h"
#include "pos/CxGeralReimprimirVendaRegras.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "pos/tests/RecibosTeste.h"
#include "reports/DbFastReport.h"
#include "reports/EstSai02.h"
#include "reports/ModelosRelatorio.h"
#include "reports/Nota01.h"
#include "reports/UntFuncoesGenericas_NotaA4.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "stock/EstMovSessao.h"

namespace {

using namespace kvtest::recibos;

class NotasCaixa : public Recibos {
protected:
  void SetUp() override {
    Recibos::SetUp();
    // Stored items and receivables carry their kind, as the posting writes them.
    p_.executa("update vendadet set tipo='' where tipo is null");
    kv::impressao::ServicoSaida s;
    s.imprime = [this](const kv::rel::Paginas& p, const kv::impressao::Impressora& i, int, int, int copias, QString*) {
      impressos << QStringLiteral("%1 x%2\n").arg(i.Nome).arg(copias) + p.Listagem();
      return true;
    };
    kv::impressao::DefineServicoSaida(s);
    registraFormularios();
    DefineVisualizacaoRelatorio(
        [this](QObject*, TRLReport*, std::shared_ptr<const kv::rel::Paginas> p) { visualizados << p->Listagem(); });
    p_.executa(
        "insert into os (empresa,numero,cliente,vendedor,descontototal,total,tipo,observacao) values "
        "('LOJA','OR-00000007/24','Maria Conceição','José Vendedor',0,62.5,'3','Entrega em 5 dias')");
    p_.executa(
        "insert into osdet (empresa,numero,codigo,codigofornecedor,descricao,detalhada,unidade,qtde,precovenda,"
        "vldesconto,total,tipo) values "
        "('LOJA','OR-00000007/24','00001','789100','Pão francês crocante de fermentação natural','Pão francês',"
        "'KG',2.5,12,2,25,''),"
        "('LOJA','OR-00000007/24','00002','789200','Café','Café torrado','UN',1,37.5,0,37.5,'D')");
    p_.executa(
        "insert into estoque (empresa,codigo,descricao,localizacao,peso,subgrupo) values "
        "('LOJA','00001','Pão francês crocante','A1',0.05,''),('LOJA','00002','Café torrado','B7',0.5,'')");
  }
  // The till's A4 note of VN-00000042/24 printed as a quotation, into formularios.
  void imprimeA4DoOrcamento() {
    formularios.clear();
    ImprimeNotaSimplesA4(SessaoMovimentoDoPrograma(SessaoDoPrograma()), QStringLiteral("Orçamento"),
                         QStringLiteral("Nota Simples A4"), QStringLiteral("LOJA"), QStringLiteral("VN-00000042/24"),
                         QStringLiteral("Frente de Caixa"),
                         QStringLiteral("select * from vendadet where empresa='LOJA' and numero='VN-00000042/24'"),
                         QString(), 0, 0, QString(), QString(), QStringLiteral("V"), QString(),
                         QStringLiteral("#,##0.00"));
  }
  void TearDown() override {
    kv::impressao::DefineServicoSaida({});
    DefineExecucaoFormularioFortes({});
    DefineVisualizacaoRelatorio({});
    Recibos::TearDown();
  }
  bool orcamento(const QString& papel, const QString& obs = QStringLiteral("Pago em dinheiro"),
                 const QString& empresa = QStringLiteral("LOJA")) {
    relogio();
    sessao_.Config.BalcaoPapel = papel;
    TCaixaImpressao c(sessao_);
    return c.NotaOrcamento(QStringLiteral("OR-00000007/24"), QStringLiteral("Maria Conceição"),
                           QStringLiteral("José Vendedor"), QStringLiteral("Orçamento"), empresa, obs);
  }
  // The named texts of a listed page, as "name value": the totals of a note.
  static QStringList textos(const QString& listagem, std::initializer_list<const char*> nomes) {
    QStringList r;
    for (const QString& l : listagem.split(u'\n'))
      for (const char* c : nomes)
        if (l.startsWith(QStringLiteral("p1 texto %1 ").arg(QLatin1String(c))))
          r << QLatin1String(c) + u' ' + l.section(u'"', 1, 1);
    return r;
  }
  // The Fortes runner of the tests: prepares the form's report and records its pages.
  void registraFormularios() {
    DefineExecucaoFormularioFortes(
        [this](std::shared_ptr<TFormularioImpressao> f, const QString& modo, int copias, const QString&) {
          f->Relatorio()->Prepare();
          formularios << QStringLiteral("modo %1 x%2\n").arg(modo).arg(copias) + f->Relatorio()->Pages().Listagem();
          f->FormClose();
        });
  }
  void recebiveis() {
    Recibos::recebiveis();
    p_.executa("update recpag set tipolancamento='NORMAL'");
  }
  // A clean sale with the customer's receivables and its freight payable of
  // 33,33 to the carrier ("-FR").
  void recebiveisEFreteAPagar() {
    limpaTudo();
    p_.executa("delete from recpag");
    recebiveis();
    p_.executa("insert into recpag (empresa,documento,cliente,formapagamento,valorprevisto,valororiginal,valorreal,"
               "datavencimento,tipo) values ('LOJA','VN-00000042/24-FR','Transportes Rápido','FRETE',33.33,33.33,0,"
               "'2024-04-05','1')");
  }
  // The note of what is left of the stored sale taken as consigned, alone in
  // the forms.
  void notaRestante() {
    formularios.clear();
    ImprimeNotaSimplesA4(SessaoMovimentoDoPrograma(SessaoDoPrograma()), QStringLiteral("Venda Consignada"),
                         QStringLiteral("Nota Simples A4 Restante da Venda"), QStringLiteral("LOJA"),
                         QStringLiteral("VN-00000042/24"), QStringLiteral("Frente de Caixa"),
                         QStringLiteral("select * from vendadet where empresa='LOJA' and numero='VN-00000042/24' "
                                        "order by recno"),
                         QStringLiteral("select * from recpag where documento like 'VN-00000042/24%'"), 27.5, 0,
                         QString(), QStringLiteral("Restante"), QStringLiteral("V"), QString(),
                         QStringLiteral("#,##0.00"));
  }
  // The movement screen's A4 note of the stored sale, filled in the session given.
  static void notaA4DoMovimento(const SessaoMovimento& s, TNotaSimplesA4& n) {
    PreencheNotaSimplesA4(s, n, QStringLiteral("Venda"), QStringLiteral("Nota Simples A4"), QStringLiteral("LOJA"),
                          QStringLiteral("VN-00000042/24"), QString(), QStringLiteral("Pedido"),
                          QStringLiteral("select * from vendadet where empresa='LOJA' and numero='VN-00000042/24'"),
                          QString(), 0, 0);
  }
  // A service order OS-00000003/24 of one line (Conserto, 1 x 40,00), its line's
  // and its own discounts given.
  void ordemDeServico(double DescontoLinha, double DescontoOrdem) {
    p_.executa(QStringLiteral("insert into os (empresa,numero,cliente,vendedor,descontototal,total) values "
                              "('LOJA','OS-00000003/24','Maria Conceição','José Vendedor',%1,%2)")
                   .arg(DescontoOrdem)
                   .arg(40 - DescontoLinha - DescontoOrdem));
    p_.executa(QStringLiteral("insert into osdet (empresa,numero,codigo,descricao,detalhada,unidade,qtde,precovenda,"
                              "vldesconto,total) values ('LOJA','OS-00000003/24','00009','Conserto','Troca de "
                              "resistência','UN',1,40,%1,%2)")
                   .arg(DescontoLinha)
                   .arg(40 - DescontoLinha));
  }
  // That service order's sale note on the paper given.
  void notaDaOrdemDeServico(const QString& Papel) {
    relogio();
    sessao_.Config.CaixaPapel = Papel;
    TCaixaImpressao c(sessao_);
    c.NotaVenda(QStringLiteral("Os"), QStringLiteral("Osdet"), QStringLiteral("LOJA"),
                vendaRecibo(QStringLiteral("OS-00000003/24")), QStringLiteral("V"), nullptr, 0, QString(), QString(),
                QString());
  }
  void limpaTudo() {
    limpaAlvos();
    impressos.clear();
    formularios.clear();
    visualizados.clear();
  }

  QStringList impressos, formularios, visualizados;
};

TEST_F(NotasCaixa, OReciboPorModeloTrazOsPagamentosEOTermoDeReconhecimento) {
  // A sale of the template receipt type: cash with the change added back, an
  // open instalment of a form that needs the acknowledgement, then the term.
  recebiveis();
  sessao_.Config.FormaPagamentoComprovante = QStringLiteral("CREDIÁRIO");
  EXPECT_TRUE(imprime(QStringLiteral("Bobina Térmica FastReport"), 5));
  ASSERT_EQ(impressos.size(), 2);
  confereGolden(QStringLiteral("modelo_termica48"), impressos[0]);
  EXPECT_TRUE(impressos[0].contains(QStringLiteral("   Troco: 5,00")));
  EXPECT_TRUE(impressos[0].contains(QStringLiteral("   Em DINHEIRO R$:55,00")));
  EXPECT_TRUE(impressos[0].contains(QStringLiteral(" Venc:05/04/2024  Em CREDIÁRIO R$:36,45")));
  confereGolden(QStringLiteral("modelo_reconhecimento"), impressos[1]);
  // Without receivables the layout choice prints "Sem fiananceiro associado"; a
  // service order takes the template by its own receipt type.
  p_.executa("delete from recpag");
  impressos.clear();
  sessao_.Config.CaixaPapelOrdemServico = QStringLiteral("Bobina Térmica FastReport");
  p_.executa(
      "insert into os (empresa,numero,cliente,vendedor,descontototal,total) values "
      "('LOJA','OS-00000003/24','Maria Conceição','José Vendedor',0,40)");
  relogio();
  sessao_.Config.CaixaPapel = QStringLiteral("BOBINA");
  TCaixaImpressao c(sessao_);
  EXPECT_TRUE(c.NotaVenda(QStringLiteral("Os"), QStringLiteral("Osdet"), QStringLiteral("LOJA"),
                          vendaRecibo(QStringLiteral("OS-00000003/24")), QStringLiteral("V"), nullptr, 0, QString(),
                          QString(), QString()));
  EXPECT_FALSE(c.Fecha());
  ASSERT_EQ(impressos.size(), 1);
  EXPECT_TRUE(impressos[0].contains(QStringLiteral("\"Ordem de serviço\"")));
  EXPECT_TRUE(impressos[0].contains(QStringLiteral("\"   Sem fiananceiro associado\"")));
  EXPECT_TRUE(trabalhos(QStringLiteral("recibo")).isEmpty());
  // A document that is not there: the message and nothing printed.
  impressos.clear();
  TCaixaImpressao d(sessao_);
  EXPECT_FALSE(d.BalcaoFastReportImp(QStringLiteral("Venda"), QStringLiteral("venda"), QStringLiteral("vendadet"),
                                     QStringLiteral("LOJA"), QStringLiteral("VN-99"), QStringLiteral("recpag"),
                                     QString(), 0, 1));
  EXPECT_EQ(p_.roteiro.ultima().texto, QStringLiteral("Não foi encontrado registro para os dados informados!!!)"));
  EXPECT_TRUE(impressos.isEmpty());
}

// The template receipt lists no line removed from the stored document ("R"),
// a sale's or a service order's, as the roll layouts list none: the removed
// line came out at its price under a total that leaves it out.
TEST_F(NotasCaixa, OReciboPorModeloNaoListaALinhaRetirada) {
  p_.executa(
      "insert into vendadet (empresa,numero,codigo,descricao,detalhada,unidade,qtde,precovenda,vldesconto,total,tipo) "
      "values ('LOJA','VN-00000042/24','00009','Leite retirado','','UN',2,6,0,12,'R')");
  EXPECT_TRUE(imprime(QStringLiteral("Bobina Térmica FastReport")));
  ASSERT_EQ(impressos.size(), 1);
  EXPECT_FALSE(impressos[0].contains(QStringLiteral("Leite retirado"))) << impressos[0].toStdString();
  EXPECT_TRUE(impressos[0].contains(QStringLiteral("Bolo de laranja")));
  impressos.clear();
  p_.executa(
      "insert into os (empresa,numero,cliente,vendedor,descontototal,total) values "
      "('LOJA','OS-00000003/24','Maria Conceição','José Vendedor',0,25)");
  p_.executa(
      "insert into osdet (empresa,numero,codigo,descricao,detalhada,unidade,qtde,precovenda,vldesconto,total,tipo) "
      "values ('LOJA','OS-00000003/24','00001','Troca de tela','','UN',1,25,0,25,'1'),"
      "('LOJA','OS-00000003/24','00009','Leite retirado','','UN',2,6,0,12,'R')");
  sessao_.Config.CaixaPapelOrdemServico = QStringLiteral("Bobina Térmica FastReport");
  relogio();
  TCaixaImpressao c(sessao_);
  EXPECT_TRUE(c.NotaVenda(QStringLiteral("Os"), QStringLiteral("Osdet"), QStringLiteral("LOJA"),
                          vendaRecibo(QStringLiteral("OS-00000003/24")), QStringLiteral("V"), nullptr, 0, QString(),
                          QString(), QString()));
  ASSERT_EQ(impressos.size(), 1);
  EXPECT_FALSE(impressos[0].contains(QStringLiteral("Leite retirado"))) << impressos[0].toStdString();
  EXPECT_TRUE(impressos[0].contains(QStringLiteral("Troca de tela")));
}

// The goods given back at a discount (stored with the sale as "X", 3,00 off),
// and a line removed from the stored sale ("R"), are no discount of the sale:
// the A5 note's total and other discounts stay 132,90 and 10,00, where they
// grew by the line's 3,00.
TEST_F(NotasCaixa, NotaA5NaoSomaODescontoDaTroca) {
  recebiveis();
  for (const char* tipo : {"X", "R"}) {
    SCOPED_TRACE(tipo);
    limpaTudo();
    p_.executa(QStringLiteral("update vendadet set tipo='%1',vldesconto=3 where numero='VN-00000042/24' and "
                              "codigo='00003'")
                   .arg(QLatin1String(tipo)));
    EXPECT_TRUE(imprime(QStringLiteral("A5")));
    ASSERT_EQ(impressos.size(), 1);
    QStringList totais;
    for (const QString& l : impressos[0].split(u'\n'))
      if (l.startsWith(QStringLiteral("p1 texto TotSoma ")) || l.startsWith(QStringLiteral("p1 texto TotDesconto ")) ||
          l.startsWith(QStringLiteral("p1 texto Liquido ")))
        totais << l.section(u' ', 2, 2) + u' ' + l.section(u' ', -1);
    EXPECT_EQ(totais, (QStringList{"TotSoma \"132,90\"", "TotDesconto \"10,00\"", "Liquido \"122,90\""}));
  }
}

// The same on the A5 quotation note: a line removed from the quotation ("R",
// 4,00 off) or given back ("X") adds no discount: 64,50 and 2,00 stay, where
// they grew to 68,50 and 6,00.
TEST_F(NotasCaixa, NotaA5DoOrcamentoNaoSomaODescontoDoItemRetirado) {
  for (const char* tipo : {"R", "X"}) {
    SCOPED_TRACE(tipo);
    limpaTudo();
    p_.executa(QStringLiteral("update osdet set tipo='%1',vldesconto=4 where codigo='00002'").arg(QLatin1String(tipo)));
    orcamento(QStringLiteral("A5"));
    ASSERT_EQ(visualizados.size(), 1);
    QStringList totais;
    for (const QString& l : visualizados[0].split(u'\n'))
      if (l.startsWith(QStringLiteral("p1 texto TotSoma ")) || l.startsWith(QStringLiteral("p1 texto TotDesconto ")))
        totais << l.section(u' ', 2, 2) + u' ' + l.section(u' ', -1);
    EXPECT_EQ(totais, (QStringList{"TotSoma \"64,50\"", "TotDesconto \"2,00\""})) << visualizados[0].toStdString();
  }
}

// A quotation's A5 note asked for another company than the session's: it takes
// its discount from that company's quotation, as its total and its items,
// where it took the discount of the session company's quotation of the same
// number (none here), summing 64,50 with 2,00 off for a quotation of 62,50
// after 20,00 off on top of its items' 2,00.
TEST_F(NotasCaixa, NotaA5DoOrcamentoDeOutraEmpresaComOProprioDesconto) {
  // The fixture's quotation copied to FILIAL with 20,00 off; LOJA's keeps none.
  p_.executa(
      "insert into os (empresa,numero,cliente,vendedor,descontototal,total,tipo,observacao) select 'FILIAL',numero,"
      "cliente,vendedor,20,total,tipo,observacao from os where empresa='LOJA'");
  p_.executa(
      "insert into osdet (empresa,numero,codigo,codigofornecedor,descricao,detalhada,unidade,qtde,precovenda,"
      "vldesconto,total,tipo) select 'FILIAL',numero,codigo,codigofornecedor,descricao,detalhada,unidade,qtde,"
      "precovenda,vldesconto,total,tipo from osdet where empresa='LOJA'");
  orcamento(QStringLiteral("A5"), QStringLiteral("Pago em dinheiro"), QStringLiteral("FILIAL"));
  ASSERT_EQ(visualizados.size(), 1);
  EXPECT_EQ(textos(visualizados[0], {"TotSoma", "TotDesconto", "Liquido"}),
            (QStringList{"TotSoma 84,50", "TotDesconto 22,00", "Liquido 62,50"}))
      << visualizados[0].toStdString();
}

// A service order printed on the A5 sale note (a reprint, or the movement
// screen) sums the discounts of its own lines, kept in osdet: a line of 40,00
// with 5,00 off and 2,00 off the order give 40,00 with 7,00 off for 33,00,
// where the note looked for them among the sales' lines and told 35,00 with
// 2,00 off (or took those of a sale's lines sharing the order's number).
TEST_F(NotasCaixa, NotaA5DaOrdemDeServicoSomaODescontoDasSuasLinhas) {
  for (const bool vendaDeMesmoNumero : {false, true}) {
    SCOPED_TRACE(vendaDeMesmoNumero);
    limpaTudo();
    p_.executa("delete from os");
    p_.executa("delete from osdet");
    ordemDeServico(5, 2);
    if (vendaDeMesmoNumero)
      p_.executa(
          "insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,vldesconto,total,tipo) values "
          "('LOJA','OS-00000003/24','00009','Conserto',1,40,9,31,'1')");
    notaDaOrdemDeServico(QStringLiteral("A5"));
    ASSERT_EQ(visualizados.size(), 1);
    EXPECT_EQ(textos(visualizados[0], {"TotSoma", "TotDesconto", "Liquido"}),
              (QStringList{"TotSoma 40,00", "TotDesconto 7,00", "Liquido 33,00"}))
        << visualizados[0].toStdString();
    p_.executa("delete from vendadet where numero='OS-00000003/24'");
  }
}

// A service order reprinted on the page notes while the till holds a CPF
// typed for the sale in progress: the A5 note's consumer box and the A4 note
// name the CPF the order's fiscal note named, never the till's consumer.
TEST_F(NotasCaixa, ReimpressaoDaOrdemDeServicoNaPaginaTrazOSeuConsumidor) {
  ordemDeServico(0, 0);
  p_.executa("update os set destinatario='98765432100' where numero='OS-00000003/24'");
  for (const char* papel : {"A5", "A4"}) {
    SCOPED_TRACE(papel);
    limpaTudo();
    consumidorDigitado();
    relogio();
    sessao_.Config.CaixaPapel = QString::fromLatin1(papel);
    const reimpressao::Documento ordem = reimpressao::LocalizaDocumento(sessao_, true, QStringLiteral("00000003/24"));
    ASSERT_TRUE(ordem.Achou);
    reimpressao::Reimprime(sessao_, QString(), true, ordem, nullptr);
    const QString pagina = visualizados.join(u'\n') + formularios.join(u'\n');
    ASSERT_FALSE(pagina.isEmpty());
    EXPECT_TRUE(pagina.contains(QLatin1String("98765432100"))) << pagina.toStdString();
    EXPECT_FALSE(pagina.contains(QLatin1String(CpfDigitado))) << pagina.toStdString();
    EXPECT_FALSE(pagina.contains(QLatin1String("Maria Consumidora"))) << pagina.toStdString();
    EXPECT_FALSE(pagina.contains(QLatin1String("Rua da Consumidora"))) << pagina.toStdString();
  }
}

// The A5 notes sum each line's whole discount: a rental line ("L") holds its
// discount for each unit and each day, a consigned one ("A") for each unit it
// charges (less those not taken). A rental of 2 units for 3 days at 10,00 with
// 1,00 off, a consignment of 3 (1 not taken) at 10,00 with 2,00 off, and a
// plain line of 40,00 with 5,00 off, under 2,00 off the document: 120,00 with
// 17,00 off for 103,00, where the notes told 113,00 with 10,00 off.
TEST_F(NotasCaixa, NotaA5SomaODescontoDeCadaUnidadeDaLocacaoEDaConsignacao) {
  const auto linhas = [this](const char* Det, const char* Numero) {
    p_.executa(QStringLiteral(
                   "insert into %1 (empresa,numero,codigo,descricao,unidade,qtde,qtd_cancelado,precovenda,vldesconto,"
                   "total,tipo,inicioservico,terminoservico) values "
                   "('LOJA','%2','00011','Andaime','UN',2,0,10,1,54,'L','2024-03-01 08:00:00','2024-03-04 08:00:00'),"
                   "('LOJA','%2','00012','Vestido','UN',3,1,10,2,16,'A',null,null),"
                   "('LOJA','%2','00013','Conserto','UN',1,0,40,5,35,'1',null,null)")
                   .arg(QLatin1String(Det), QLatin1String(Numero)));
  };
  // The movement screen's rental and a service order, printed on the sale note.
  for (const auto& [cab, det, numero] : {std::tuple{"venda", "vendadet", "LC-00000005/24"},
                                         std::tuple{"os", "osdet", "OS-00000005/24"}}) {
    SCOPED_TRACE(cab);
    limpaTudo();
    p_.executa(QStringLiteral("insert into %1 (empresa,numero,cliente,vendedor,descontototal,total) values "
                              "('LOJA','%2','Maria Conceição','José Vendedor',2,103)")
                   .arg(QLatin1String(cab), QLatin1String(numero)));
    linhas(det, numero);
    relogio();
    sessao_.Config.CaixaPapel = QStringLiteral("A5");
    TCaixaImpressao d(sessao_);
    d.DocumentoGuardado();
    d.NotaVenda(QString::fromLatin1(cab), QString::fromLatin1(det), QStringLiteral("LOJA"),
                vendaRecibo(QString::fromLatin1(numero)), QStringLiteral("V"), nullptr, 0, QString(),
                QStringLiteral("recpag"), QStringLiteral("Locação"));
    ASSERT_EQ(visualizados.size(), 1);
    EXPECT_EQ(textos(visualizados[0], {"TotSoma", "TotDesconto", "Liquido"}),
              (QStringList{"TotSoma 120,00", "TotDesconto 17,00", "Liquido 103,00"}))
        << visualizados[0].toStdString();
  }
  // The A5 quotation note: its 62,50 with 2,00 off gains the three lines.
  limpaTudo();
  linhas("osdet", "OR-00000007/24");
  p_.executa("update os set descontototal=2,total=62.5+103 where numero='OR-00000007/24'");
  orcamento(QStringLiteral("A5"));
  ASSERT_EQ(visualizados.size(), 1);
  EXPECT_EQ(textos(visualizados[0], {"TotSoma", "TotDesconto", "Liquido"}),
            (QStringList{"TotSoma 184,50", "TotDesconto 19,00", "Liquido 165,50"}))
      << visualizados[0].toStdString();
}

// The page quotation notes sum the quotation before its discount, as stored,
// whoever issued it: the payment screen's stores its total after the discount
// (62,50 after 20,00 off), which the A4 note showed as the sum beside the
// discount and the same total (62,50 - 20,00 = 62,50).
TEST_F(NotasCaixa, NotaA4DoOrcamentoSomaAntesDoDesconto) {
  p_.executa("update os set descontototal=20 where numero='OR-00000007/24'");
  for (const char* papel : {"A4", "Carta", "Personalizado"}) {
    SCOPED_TRACE(papel);
    limpaTudo();
    orcamento(QString::fromUtf8(papel));
    ASSERT_EQ(formularios.size(), 1);
    EXPECT_EQ(textos(formularios[0], {"Soma", "Desconto", "Liquido"}),
              (QStringList{"Soma 82,50", "Desconto 20,00", "Liquido 62,50"}))
        << formularios[0].toStdString();
  }
  // The letter roll the same: its note's total before the discount, then what
  // is left to pay, where it gave 62,50 for both.
  limpaTudo();
  orcamento(QStringLiteral("Carta rapido"));
  const QStringList jobs = trabalhos(QStringLiteral("recibo"));
  ASSERT_EQ(jobs.size(), 1);
  EXPECT_TRUE(jobs[0].contains(QStringLiteral("Total da Nota: 82,50"))) << jobs[0].toStdString();
  EXPECT_TRUE(jobs[0].contains(QStringLiteral("  Desconto: 20,00  Total a  Pagar: 62,50"))) << jobs[0].toStdString();
}

// The till's A4 note grosses each instalment up by its form's fee at the cent
// once, as the receipt gives it: 4,02 at 20 % is 5,03 (the double 5,02499...
// printed 5,02).
TEST_F(NotasCaixa, ANotaA4DoCaixaComTaxaNoCentavo) {
  recebiveis();
  p_.executa("insert into formapag (descricao,Administracao) values ('CREDIÁRIO',20)");
  p_.executa("update recpag set valorprevisto=4.02 where documento='VN-00000042/24-F02'");
  EXPECT_TRUE(imprime(QStringLiteral("A4")));
  ASSERT_EQ(formularios.size(), 1);
  EXPECT_TRUE(formularios[0].contains(QStringLiteral("R$:5,03  CREDIÁRIO  Doc.:\""))) << formularios[0].toStdString();
}

TEST_F(NotasCaixa, AsNotasA5EA4DeUmaVendaEDeUmaOrdemDeServico) {
  recebiveis();
  p_.executa("insert into formapag (descricao,Administracao) values ('CREDIÁRIO',5)");
  p_.executa("update cliente set cpf='   .   .   -  ', cgc='12.345.678/0001-90'");
  // A5, printed: the receivables in the memo, whose height follows them.
  EXPECT_TRUE(imprime(QStringLiteral("A5")));
  ASSERT_EQ(impressos.size(), 1);
  confereGolden(QStringLiteral("nota_a5_venda"), impressos[0]);
  // A4 with one copy: previewed; the card fee grosses the instalments up and
  // the CPF that holds only the empty mask gives way to the CNPJ. A paid row
  // tells its payment, with a fee or without.
  p_.executa("update recpag set valorreal=36.45,datapagamento='2024-04-06' where documento='VN-00000042/24-F02'");
  p_.executa("update recpag set datapagamento='2024-03-05' where documento='VN-00000042/24-F01' and empresa='LOJA'");
  EXPECT_TRUE(imprime(QStringLiteral("A4")));
  ASSERT_EQ(formularios.size(), 1);
  EXPECT_TRUE(formularios[0].startsWith(QStringLiteral("modo V x1")));
  EXPECT_TRUE(formularios[0].contains(QStringLiteral("R$:38,37  CREDIÁRIO  Doc.: Pg:06/04/2024 R$:38,37\"")));
  EXPECT_TRUE(formularios[0].contains(QStringLiteral("R$:50,00  DINHEIRO  Doc: Pg:05/03/2024 R$:50,00\"")));
  EXPECT_TRUE(formularios[0].contains(QStringLiteral("R$:38,37  CREDIÁRIO  Doc.:\"")));
  EXPECT_TRUE(formularios[0].contains(QStringLiteral("\"12.345.678/0001-90\"")));
  confereGolden(QStringLiteral("nota_a4_venda"), formularios[0]);
  // While its preview holds the A4 note, FormShow runs it again in the form's
  // mode and ends the calling operation silently; another print object has no
  // note of its own to run, and none is left once the preview let it go.
  {
    std::vector<std::shared_ptr<TFormularioImpressao>> abertas;
    DefineExecucaoFormularioFortes([&](std::shared_ptr<TFormularioImpressao> f, const QString&, int, const QString&) {
      abertas.push_back(std::move(f));
    });
    relogio();
    sessao_.Config.CaixaPapel = QStringLiteral("A4");
    TCaixaImpressao d(sessao_);
    EXPECT_TRUE(d.NotaVenda(QStringLiteral("Venda"), QStringLiteral("VendaDet"), QStringLiteral("LOJA"), vendaRecibo(),
                            QStringLiteral("P"), nullptr, 0, QString(), QString(), QString()));
    ASSERT_EQ(abertas.size(), 1u);
    TCaixaImpressao e(sessao_);
    e.FormShow();
    EXPECT_EQ(abertas.size(), 1u);
    EXPECT_THROW(d.FormShow(), EAbort);
    ASSERT_EQ(abertas.size(), 2u);
    EXPECT_EQ(abertas[0], abertas[1]);
    abertas.clear();
    d.FormShow();
    EXPECT_TRUE(abertas.empty());
  }
  registraFormularios();
  // Two copies print at once; the consumer typed for the fiscal document covers
  // the customer's fields and the header shrinks.
  limpaTudo();
  comCpf();
  p_.executa(QStringLiteral("update %1 set caixaviasvenda=2").arg(TabelaConfigMaquina));
  EXPECT_TRUE(imprime(QStringLiteral("PERSONALIZADO")));
  ASSERT_EQ(formularios.size(), 1);
  EXPECT_TRUE(formularios[0].startsWith(QStringLiteral("modo P x2")));
  EXPECT_TRUE(formularios[0].contains(QStringLiteral("QrCpf")));
  confereGolden(QStringLiteral("nota_a4_personalizado_cpf"), formularios[0]);
  // A service order's A4 note.
  limpaTudo();
  p_.executa(QStringLiteral("update %1 set caixaviasvenda=1").arg(TabelaConfigMaquina));
  ordemDeServico(0, 0);
  notaDaOrdemDeServico(QStringLiteral("A4"));
  ASSERT_EQ(formularios.size(), 1);
  EXPECT_TRUE(formularios[0].contains(QStringLiteral("\"Ordem de Serviço\"")));
  EXPECT_TRUE(formularios[0].contains(QStringLiteral("\"Troca de resistência\"")));
  // Its A5 note previews.
  notaDaOrdemDeServico(QStringLiteral("A5"));
  ASSERT_EQ(visualizados.size(), 1);
  confereGolden(QStringLiteral("nota_a5_os"), visualizados[0]);
}

// The A4 note heads with the client's legal name when the session's option is
// on, whatever the program loaded: with the program set the other way round
// (the option included), the page follows the session.
TEST_F(NotasCaixa, OPesoDaNotaA4ContaAsUnidadesDaCaixa) {
  registraFormularios();
  // 2,5 kg of bread at 0,05 and 3 boxes of 12 coffees of 0,5 kg: 0,125 + 18.
  p_.executa("update vendadet set unidade='CX',qtderelacionada=12 where codigo='00002'");
  EXPECT_TRUE(imprime(QStringLiteral("PERSONALIZADO")));
  ASSERT_EQ(formularios.size(), 1);
  EXPECT_TRUE(formularios[0].contains(QRegularExpression(QStringLiteral("texto QrPEso [^\n]*\"18,125\""))))
      << formularios[0].toStdString();
}

TEST_F(NotasCaixa, ARazaoSocialDaNotaA4SegueASessao) {
  ASSERT_NE(Variaveis, nullptr);
  for (const bool daSessao : {true, false}) {
    limpaTudo();
    sessao_.Config.imprimerazaosocial = daSessao;
    kvtest::ProgramaAoContrario contrario;
    // The program's option the other way from the session's in each case (the
    // list comes back with the rest of the program).
    Variaveis->ListaConfigLocal.removeAll(QStringLiteral("imprimerazaosocial"));
    if (!daSessao) Variaveis->ListaConfigLocal << QStringLiteral("imprimerazaosocial");
    EXPECT_TRUE(imprime(QStringLiteral("A4")));
    ASSERT_EQ(formularios.size(), 1);
    EXPECT_EQ(formularios[0].contains(QStringLiteral("texto QrRsocial")), daSessao) << daSessao;
    EXPECT_EQ(formularios[0].contains(QStringLiteral("\"Maria da Conceição Souza\"")), daSessao) << daSessao;
  }
}

// In Angola the A4 notes of the till give the net total in dollars at the
// rate of the note's day: the sale's 122,90 and the quotation's 62,50 at 5.
TEST_F(NotasCaixa, ANotaA4EmAngolaDaOLiquidoEmDolar) {
  kvtest::GuardaGlobal angola{pais, QStringLiteral("ANGOLA")};
  p_.executa("insert into dolar (data,valor) values ('2024-03-01',5)");
  const auto dolar = [](const QString& Pagina) {
    const QRegularExpression r(QStringLiteral("QrDolar [^\"\\n]*\"([^\"]*)\""));
    return r.match(Pagina).captured(1);
  };
  limpaTudo();
  EXPECT_TRUE(imprime(QStringLiteral("A4")));
  ASSERT_EQ(formularios.size(), 1);
  EXPECT_EQ(dolar(formularios[0]), QStringLiteral("24,58")) << formularios[0].toStdString();
  limpaTudo();
  orcamento(QStringLiteral("A4"));
  ASSERT_EQ(formularios.size(), 1);
  EXPECT_EQ(dolar(formularios[0]), QStringLiteral("12,50")) << formularios[0].toStdString();
}

// The legal-name box is one of the workstation's settings: the session the
// program makes prints the client's legal name on the A4 note when this
// workstation has it ticked, whatever the shop-wide list holds.
TEST_F(NotasCaixa, ARazaoSocialDaNotaA4EhOpcaoDaEstacao) {
  ASSERT_NE(Variaveis, nullptr);
  kvtest::GuardaGlobal local{Variaveis->ListaConfigLocal}, rede{Variaveis->ListaConfigRede};
  const struct { bool estacao, loja; } casos[] = {{true, false}, {false, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << "estação " << c.estacao << ", loja " << c.loja);
    limpaTudo();
    Variaveis->ListaConfigLocal.removeAll(QStringLiteral("imprimerazaosocial"));
    Variaveis->ListaConfigRede.removeAll(QStringLiteral("imprimerazaosocial"));
    if (c.estacao) Variaveis->ListaConfigLocal << QStringLiteral("imprimerazaosocial");
    if (c.loja) Variaveis->ListaConfigRede << QStringLiteral("imprimerazaosocial");
    sessao_.Config.imprimerazaosocial = SessaoCaixaDoPrograma().Config.imprimerazaosocial;
    EXPECT_EQ(sessao_.Config.imprimerazaosocial, c.estacao);
    EXPECT_TRUE(imprime(QStringLiteral("A4")));
    ASSERT_EQ(formularios.size(), 1);
    EXPECT_EQ(formularios[0].contains(QStringLiteral("texto QrRsocial")), c.estacao);
  }
}

TEST_F(NotasCaixa, ANotaDeExpedicaoEADeCustodia) {
  TCaixaImpressao c(sessao_);
  const QString cab = QStringLiteral("select * from venda where numero='VN-00000042/24'");
  const QString itens = QStringLiteral("select * from vendadet where numero='VN-00000042/24' order by recno");
  EXPECT_THROW(c.ImpNotaExpedicao(cab, itens, QStringLiteral("V"), 6.5, 1, QString(), QString()), EAbort);
  ASSERT_EQ(formularios.size(), 1);
  EXPECT_TRUE(formularios[0].startsWith(QStringLiteral("modo V x1")));
  EXPECT_TRUE(formularios[0].contains(QStringLiteral("\"Expedição VN-00000042/24\"")));
  EXPECT_TRUE(formularios[0].contains(QStringLiteral("Confirmo Recebimento de Todas as Mercadorias acima citadas.")));
  confereGolden(QStringLiteral("nota_expedicao"), formularios[0]);
  c.ImpNotaExpedicao(cab, itens, QStringLiteral("V"), 3, 2, QStringLiteral("EX-00000001/24"),
                     QStringLiteral("Custódia"));
  ASSERT_EQ(formularios.size(), 2);
  EXPECT_TRUE(formularios[1].startsWith(QStringLiteral("modo P x2")));
  EXPECT_TRUE(formularios[1].contains(QStringLiteral("\"Custódia VN-00000042/24\"")));
  EXPECT_TRUE(formularios[1].contains(QStringLiteral("\"EX-00000001/24\"")));
  EXPECT_TRUE(formularios[1].contains(QStringLiteral("devem ser Retiradas no prazo máximo de 5 dias.")));
}

TEST_F(NotasCaixa, AsCartasRapidasDe80E135Colunas) {
  for (bool receber : {false, true}) {
    if (receber) recebiveis();
    for (const char* t : {"CARTA RAPIDO", "CARTA RAPIDO COMPRIMIDA"}) {
      QString tipo = QString::fromUtf8(t);
      limpaTudo();
      EXPECT_TRUE(imprime(tipo));
      const QStringList jobs = trabalhos(QStringLiteral("recibo"));
      ASSERT_EQ(jobs.size(), 1) << t;
      confereGolden(
          tipo.replace(QLatin1Char(' '), QLatin1Char('_')) + (receber ? QStringLiteral("_recpag") : QString()),
          jobs[0]);
    }
  }
}

// The sale's freight payable to its carrier ("-FR") is the shop's debt: no
// receipt of the till lists it among the customer's payments.
TEST_F(NotasCaixa, NenhumReciboListaOFreteAPagar) {
  // Whether the layout lists the sale's receivables (the rolls of 10 and 12 cm
  // list the till's own payments).
  const struct {
    const char* Papel;
    bool Lista;
  } papeis[] = {{"BOBINA", false},
                {"BOBINA 12 cm", false},
                {"BOBINA 10 cm", true},
                {"BEMATECH - MP20MI", true},
                {"Genérica 48 colunas descrição em 2 linhas", true},
                {"CARTA RAPIDO", true},
                {"CARTA RAPIDO COMPRIMIDA", true}};
  for (const auto& c : papeis) {
    SCOPED_TRACE(c.Papel);
    recebiveisEFreteAPagar();
    EXPECT_TRUE(imprime(QString::fromUtf8(c.Papel)));
    const QStringList jobs = trabalhos(QStringLiteral("recibo"));
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].contains(QStringLiteral("36,45")), c.Lista) << jobs[0].toStdString();
    for (const char* frete : {"-FR", "33,33", "FRETE"})
      EXPECT_FALSE(jobs[0].contains(QLatin1String(frete))) << frete << '\n' << jobs[0].toStdString();
  }
}

// Nor do the till's A5 and A4 notes, whose payments are the sale's entries:
// the customer's instalments are there, the carrier's freight is not.
TEST_F(NotasCaixa, NotasA5EA4NaoListamOFreteAPagar) {
  for (const char* papel : {"A5", "A4"}) {
    SCOPED_TRACE(papel);
    recebiveisEFreteAPagar();
    EXPECT_TRUE(imprime(QString::fromLatin1(papel)));
    const QStringList& saida = QLatin1String(papel) == QLatin1String("A5") ? impressos : formularios;
    ASSERT_EQ(saida.size(), 1);
    EXPECT_TRUE(saida[0].contains(QStringLiteral("VN-00000042/24-F02"))) << saida[0].toStdString();
    for (const char* frete : {"-FR", "33,33", "FRETE"})
      EXPECT_FALSE(saida[0].contains(QLatin1String(frete))) << frete << '\n' << saida[0].toStdString();
  }
}

TEST_F(NotasCaixa, CadaLayoutDeNotaDeBalcaoEnviaOsBytesEsperados) {
  const char* papeis[] = {"Bobina",
                          "Bobina 16 cm",
                          "Bobina 12 cm",
                          "Bobina 12 cm com Localização",
                          "Bobina 12 cm sem Código de Barra",
                          "Bobina 7 cm",
                          "Bematech - MP20MI",
                          "Bematech - MP4200",
                          "Bematech - MP4200 (total ítem)",
                          "Carta rapido",
                          "Carta rapido comprimida"};
  p_.executa("update os set descontototal=2.5, total=60");
  sessao_.Config.VendaMemo = QStringLiteral("Trocas em até 7 dias.") + QString(59, QLatin1Char(' ')) +
                             QString(20, QLatin1Char(' ')) + QStringLiteral("segundo bloco que começa em branco");
  for (const char* p : papeis) {
    const QString papel = QString::fromUtf8(p);
    SCOPED_TRACE(p);
    limpaTudo();
    EXPECT_TRUE(orcamento(papel, QStringLiteral("Pago em dinheiro\nEntregar à tarde")));
    const QStringList jobs = trabalhos(QStringLiteral("recibo"));
    ASSERT_EQ(jobs.size(), 1);
    QString nome = papel;
    nome.replace(QLatin1Char(' '), QLatin1Char('_'))
        .remove(QLatin1Char('-'))
        .remove(QLatin1Char('('))
        .remove(QLatin1Char(')'));
    confereGolden(QStringLiteral("balcao_") + nome, jobs[0]);
  }
}

// The net unit price of a quotation's item is its total over its quantity: the
// total already has the item's discount off (3 x 25,83 for a line of 77,50).
TEST_F(NotasCaixa, PrecoUnitarioLiquidoDaNotaDeBalcao) {
  p_.executa("update osdet set qtde=3, precovenda=27.5, vldesconto=5, total=77.5 where codigo='00001'");
  for (const char* papel : {"Bematech - MP4200 (total ítem)", "Bobina 16 cm"}) {
    SCOPED_TRACE(papel);
    limpaTudo();
    EXPECT_TRUE(orcamento(QString::fromUtf8(papel)));
    const QStringList jobs = trabalhos(QStringLiteral("recibo"));
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_TRUE(jobs[0].contains(QStringLiteral("25,83"))) << jobs[0].toStdString();
    EXPECT_FALSE(jobs[0].contains(QStringLiteral("22,50")));
  }
}

// The page notes print the logo of the session's look and the quotation's
// template goes to the session's printer of consumer notes: the program is set
// the other way round (another logo; "LPT1", an installed printer, as its printer
// of consumer notes) and has "LPT1" as the printer name an earlier receipt left;
// the prints follow the session.
TEST_F(NotasCaixa, OLogoEAImpressoraDoOrcamentoSaoDaSessao) {
  QImage daSessao(3, 2, QImage::Format_RGB32);
  daSessao.fill(Qt::blue);
  sessao_.Aparencia.LogoEmpresa = daSessao;
  kvtest::ProgramaAoContrario contrario;
  ImpressoraNotaConsumidor = QStringLiteral("LPT1");  // comes back with the rest of the program
  // The print queue's state an earlier print left.
  kvtest::GuardaGlobal atual_{NomeImpressoraAtual, QStringLiteral("LPT1")}, escolhida_{IndiceImpressoraEscolhida};
  static const QRegularExpression figura(QStringLiteral("^p1 figura Imagem .* (\\d+x\\d+)$"),
                                         QRegularExpression::MultilineOption);
  auto logo = [](const QString& paginas) { return figura.match(paginas).captured(1); };
  EXPECT_TRUE(imprime(QStringLiteral("A4")));
  EXPECT_TRUE(imprime(QStringLiteral("A5")));
  ASSERT_EQ(formularios.size(), 1);
  ASSERT_EQ(impressos.size(), 1);
  EXPECT_EQ(logo(formularios[0]), QStringLiteral("3x2"));
  EXPECT_EQ(logo(impressos[0]), QStringLiteral("3x2"));
  // The quotation's template: on the session's printer when it is installed,
  // else on the printer chosen for the next print.
  struct Caso {
    const char *daSessao, *imprimiu;
  };
  for (const Caso& k : {Caso{"Térmica Balcão", "Térmica Balcão"}, Caso{"ZEBRA", "RECIBO"}}) {
    SCOPED_TRACE(k.daSessao);
    limpaTudo();
    IndiceImpressoraEscolhida = QStringLiteral("0");
    sessao_.Config.ImpressoraNotaConsumidor = QString::fromUtf8(k.daSessao);
    EXPECT_TRUE(orcamento(QStringLiteral("Orçamento Fr3")));
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_TRUE(impressos[0].startsWith(QString::fromUtf8(k.imprimiu) + QStringLiteral(" x1\n")))
        << impressos[0].left(40).toStdString();
  }
}

// The personalised quotation note weighs a line in a related unit by the
// stocked units it holds: 2,5 kg of bread at 0,05 and 1 box of 12 coffees of
// 0,5 kg weigh 0,125 + 6.
TEST_F(NotasCaixa, OPesoDoOrcamentoPersonalizadoContaAsUnidadesDaCaixa) {
  p_.executa("update osdet set unidade='CX',qtderelacionada=12,tipo='' where codigo='00002'");
  EXPECT_TRUE(orcamento(QStringLiteral("Personalizado")));
  ASSERT_EQ(formularios.size(), 1);
  EXPECT_TRUE(formularios[0].contains(QRegularExpression(QStringLiteral("texto QrPEso [^\n]*\"6,125\""))))
      << formularios[0].toStdString();
}

// A line given back ("D" at the till, "X" stored with the sale) or removed
// from the stored document ("R") is none of the document's goods: the A4 sale
// note counts 3,5 items weighing 0,125 (the bread), where the 3 coffees of
// 0,5 kg made 6,5 and 1,625, and the personalised quotation weighs 0,125, where
// its coffee made 0,625.
TEST_F(NotasCaixa, AsNotasA4NaoContamNemPesamALinhaDevolvidaOuRetirada) {
  registraFormularios();
  const auto campo = [](const QString& formulario, const char* nome) {
    const QString inicio = QStringLiteral("p1 texto %1 ").arg(QLatin1String(nome));
    for (const QString& l : formulario.split(u'\n'))
      if (l.startsWith(inicio)) return l.section(u' ', -1).remove(u'"');
    return QStringLiteral("(nenhum)");
  };
  for (const char* tipo : {"D", "X", "R"}) {
    SCOPED_TRACE(tipo);
    limpaTudo();
    p_.executa(QStringLiteral("update vendadet set tipo='%1' where codigo='00002'").arg(QLatin1String(tipo)));
    EXPECT_TRUE(imprime(QStringLiteral("PERSONALIZADO")));
    ASSERT_EQ(formularios.size(), 1);
    EXPECT_EQ(campo(formularios[0], "QtdeItens"), QStringLiteral("3,5"));
    EXPECT_EQ(campo(formularios[0], "QrPEso"), QStringLiteral("0,125"));
    limpaTudo();
    p_.executa(QStringLiteral("update osdet set tipo='%1' where codigo='00002'").arg(QLatin1String(tipo)));
    EXPECT_TRUE(orcamento(QStringLiteral("Personalizado")));
    ASSERT_EQ(formularios.size(), 1);
    EXPECT_EQ(campo(formularios[0], "QrPEso"), QStringLiteral("0,125"));
  }
}

TEST_F(NotasCaixa, ONotaDeOrcamentoEmCadaPapelDeBalcao) {
  struct Caso {
    const char* papel;
    int brutos, impressos, formularios, visualizados;
  } casos[] = {{"A5", 0, 0, 0, 1},
               {"Orçamento Fr3", 0, 1, 0, 0},
               {"A4", 0, 0, 1, 0},
               {"Carta", 0, 0, 1, 0},
               {"Especial com dolar", 0, 0, 1, 0},
               {"Personalizado", 0, 0, 1, 0},
               {"Bobina Térmica Fr3", 0, 1, 0, 0},
               {"Bobina Térmica 48 colunas", 0, 0, 0, 0},
               {" Bobina ", 1, 0, 0, 0},
               {"Bobina 16 cm", 1, 0, 0, 0},
               {"Carta rapido", 1, 0, 0, 0},
               {"Carta rapido comprimida", 1, 0, 0, 0},
               {"Bobina 12 cm", 1, 0, 0, 0},
               {"Bobina 12 cm com Localização", 1, 0, 0, 0},
               {"Bobina 12 cm sem Código de Barra", 1, 0, 0, 0},
               {"Bobina 7 cm", 1, 0, 0, 0},
               {"Bematech - MP20MI", 1, 0, 0, 0},
               {"Bematech - MP20CI", 1, 0, 0, 0},
               {"Bematech - MP4200", 1, 0, 0, 0},
               {"Bematech - MP4200 (total ítem)", 1, 0, 0, 0},
               {" A5", 0, 0, 0, 0},
               {"", 0, 0, 0, 0}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.papel);
    limpaTudo();
    orcamento(QString::fromUtf8(k.papel));
    EXPECT_EQ(trabalhos(QStringLiteral("recibo")).size(), k.brutos);
    EXPECT_EQ(impressos.size(), k.impressos);
    EXPECT_EQ(formularios.size(), k.formularios);
    EXPECT_EQ(visualizados.size(), k.visualizados);
  }
  // The 48-column thermal layout through the driver: no payment block.
  limpaTudo();
  orcamento(QStringLiteral("Bobina Térmica 48 colunas"));
  ASSERT_EQ(kv::impressao::TelaGravadora::Documentos().size(), 1);
  const QString termica = kv::impressao::TelaGravadora::Documentos().first().join(QLatin1Char('\n'));
  EXPECT_TRUE(termica.contains(QStringLiteral("  Orcamento|")));
  EXPECT_FALSE(termica.contains(QStringLiteral("Em Dinheiro")));
  // The pages: the A5 memo of three lines is 60 high, its footer 140; the A4
  // note hides the discount of a quotation without one; the template leaves
  // out the items of type "R" and prints at once.
  limpaTudo();
  p_.executa(QStringLiteral("update %1 set ObsOrcamento='Validade: 10 dias'").arg(TabelaConfigMaquina));
  orcamento(QStringLiteral("A5"), QStringLiteral("Pago em dinheiro\nEntregar à tarde"));
  ASSERT_EQ(visualizados.size(), 1);
  EXPECT_TRUE(visualizados[0].contains(QStringLiteral("QRMemo1")));
  confereGolden(QStringLiteral("orcamento_a5"), visualizados[0]);
  limpaTudo();
  orcamento(QStringLiteral("A4"));
  confereGolden(QStringLiteral("orcamento_a4"), formularios.value(0));
  EXPECT_FALSE(formularios.value(0).contains(QStringLiteral("texto LbOutrosDescontos")));
  limpaTudo();
  p_.executa("update osdet set tipo='R' where codigo='00002'");
  orcamento(QStringLiteral("Orçamento Fr3"));
  confereGolden(QStringLiteral("orcamento_fr3"), impressos.value(0));
  EXPECT_FALSE(impressos.value(0).contains(QStringLiteral("\"Café\"")));
}

TEST_F(NotasCaixa, ANotaDeVendaDeBalcaoEmTextoTermicaModeloEIngresso) {
  p_.executa("update vendadet set tipo='R', detalhada='Bolo de laranja cancelado' where codigo='00003'");
  p_.executa("update vendadet set detalhada='Pão francês' where codigo='00001'");
  p_.executa("update vendadet set detalhada='Café torrado e moído' where codigo='00002'");
  ExecutaSqlLocal(
      QStringLiteral("update %1 set forma1='PIX', pagamento1=50, forma2='Cartao', pagamento2=72.9").arg(balcao()));
  QStringList viewer;
  DefineAberturaTextoViewer([&](const QStringList* Memo, const QString&, const QString&, const QString&, const QString&,
                                const QString&, const QString&,
                                const QString&) { viewer << Memo->join(QLatin1Char('\n')); });
  relogio();
  {
    TCaixaImpressao c(sessao_);
    EXPECT_TRUE(c.NotaBalcao(QStringLiteral("Genérica"), QString(), QStringLiteral("VN-00000042/24"),
                             QStringLiteral("LOJA"), 0, 1));
  }
  ASSERT_EQ(viewer.size(), 1);
  // The sale's stored total (122,90) is what was paid, net of its 5,00 off: the
  // goods before the discount are 127,90, where the note took the discount off
  // it again and asked for 117,90 of a sale paid 122,90.
  EXPECT_TRUE(viewer[0].contains(QStringLiteral("  Total:    127,90\n  Desconto:      5,00\n  Total a Pagar:    122,90")))
      << viewer[0].toStdString();
  confereGolden(QStringLiteral("nota_balcao_texto"), viewer[0]);
  // The thermal note: three copies one after the other, in one memo print.
  {
    TCaixaImpressao c(sessao_);
    EXPECT_TRUE(c.NotaBalcao(QStringLiteral("Bematech"), QString(), QStringLiteral("VN-00000042/24"),
                             QStringLiteral("LOJA"), 7.1, 3));
  }
  ASSERT_EQ(kv::impressao::TelaGravadora::Documentos().size(), 1);
  const QString termica = kv::impressao::TelaGravadora::Documentos().first().join(QLatin1Char('\n'));
  EXPECT_EQ(termica.count(QStringLiteral(" Cupom nao tem validade Fiscal")), 3);
  EXPECT_TRUE(termica.contains(QStringLiteral("|  Troco:      7,10|")));
  // Short form names are padded to five characters before the payment.
  EXPECT_TRUE(termica.contains(QStringLiteral("|    Em PIX R$:    50,00|")));
  EXPECT_TRUE(termica.contains(QStringLiteral("|  Em Cartao R$:    72,90|")));
  // Upper case is no part of the list: nothing.
  kv::impressao::TelaGravadora::Documentos().clear();
  {
    TCaixaImpressao c(sessao_);
    c.NotaBalcao(QStringLiteral("BEMATECH - MP20MI"), QString(), QStringLiteral("VN-00000042/24"),
                 QStringLiteral("LOJA"), 0, 1);
  }
  EXPECT_TRUE(kv::impressao::TelaGravadora::Documentos().isEmpty());
  // The template note.
  {
    TCaixaImpressao c(sessao_);
    EXPECT_TRUE(c.NotaBalcao(QStringLiteral("Térmica Fast"), QStringLiteral("RECIBO"), QStringLiteral("VN-00000042/24"),
                             QStringLiteral("LOJA"), 7.1, 2));
  }
  ASSERT_EQ(impressos.size(), 1);
  EXPECT_TRUE(impressos[0].startsWith(QStringLiteral("RECIBO x2")));
  confereGolden(QStringLiteral("nota_balcao_modelo"), impressos[0]);
  // The tickets: 2 units and 1 unit give three tickets, 2,5 none, the cancelled
  // line (R) none; none at all on the MP2100TH.
  p_.executa("update vendadet set qtde=2 where codigo='00002'");
  p_.executa("update vendadet set qtde=1 where codigo='00004'");
  {
    TCaixaImpressao c(sessao_);
    EXPECT_TRUE(c.NotaBalcao(QStringLiteral("Ingresso"), QStringLiteral("RECIBO"), QStringLiteral("VN-00000042/24"),
                             QStringLiteral("LOJA"), 0, 1));
    EXPECT_TRUE(c.NotaBalcao(QStringLiteral("Ingresso"), QStringLiteral("bematech - mp2100th"),
                             QStringLiteral("VN-00000042/24"), QStringLiteral("LOJA"), 0, 1));
  }
  const QStringList jobs = trabalhos(QStringLiteral("recibo"));
  ASSERT_EQ(jobs.size(), 1);
  EXPECT_EQ(jobs[0].count(QStringLiteral("I N G R E S S O")), 3);
  EXPECT_FALSE(jobs[0].contains(QStringLiteral("Bolo de laranja")));
  confereGolden(QStringLiteral("ingressos"), jobs[0]);
  DefineAberturaTextoViewer({});
}

// A delivery order's quantities whose text passes five characters (two thirds of a
// pizza, 12,125 kg of a weighed item): printed as they are, where the quantity's
// column kept the item's nature of operation ("5102") and the note printed that.
TEST_F(NotasCaixa, DeliveryComQuantidadesDeTextoLongo) {
  p_.executa("insert into cfblob (nome,status) values ('fracaopizza','T')");
  p_.executa(
      "insert into vendadet (empresa,numero,codigo,descricao,detalhada,unidade,qtde,precovenda,vldesconto,total,"
      "lote,natureza,tipo) values "
      "('LOJA','VN-00000042/24','00010','Pizza calabresa','','UN',0.6667,40,0,26.67,'','5102',''),"
      "('LOJA','VN-00000042/24','00020','Picanha','','KG',12.125,80,0,970,'','5102','')");
  p_.executa("insert into caixa (empresa,Documento,valor,FormaPagamento) values "
             "('LOJA','VN-00000042/24-F01',996.67,'DINHEIRO')");
  relogio();
  {
    TCaixaImpressao c(sessao_);
    EXPECT_TRUE(c.DeliveryTermica(QStringLiteral("LOJA"), QStringLiteral("VN-00000042/24"), QString(),
                                  QStringLiteral("P"), QStringLiteral("RECIBO"), QStringLiteral("Maria Conceição"),
                                  QStringLiteral("Zé Entregas"), 996.67, 0, 0, QStringLiteral("DINHEIRO"), QString(), 1,
                                  40));
  }
  for (const QString& f : p_.falhasNoLog()) ADD_FAILURE() << f.toStdString();
  ASSERT_EQ(impressos.size(), 1);
  for (const char* q : {"\"0,6667\"", "\"12,125\""}) EXPECT_TRUE(impressos[0].contains(QLatin1String(q))) << q;
  EXPECT_FALSE(impressos[0].contains(QStringLiteral("\"5102\""))) << impressos[0].toStdString();
}

// The thermal delivery order lists the money the sale's payment took: the
// cash and the card; not the change handed back (printed on its own line) nor
// the change voucher the goods given back left, which no one pays.
TEST_F(NotasCaixa, DeliveryListaSoOQueOPagamentoRecebeu) {
  p_.executa(
      "insert into caixa (empresa,Documento,valor,FormaPagamento,Vendedor,NumeroDocumento) values "
      "('LOJA','VN-00000042/24-F01',100,'DINHEIRO','','PRODUTO'),('LOJA','VN-00000042/24-F02',20,'CARTAO','',"
      "'PRODUTO'),('LOJA','VN-00000042/24-T0',-5,'( - ) Troco','DINHEIRO',null),"
      "('LOJA','VN-00000042/24-F01',-10,'VALE TROCA','','VALE TROCA')");
  relogio();
  {
    TCaixaImpressao c(sessao_);
    EXPECT_TRUE(c.DeliveryTermica(QStringLiteral("LOJA"), QStringLiteral("VN-00000042/24"), QString(),
                                  QStringLiteral("P"), QStringLiteral("RECIBO"), QStringLiteral("Maria Conceição"),
                                  QStringLiteral("Zé Entregas"), 100, 20, 5, QStringLiteral("DINHEIRO"),
                                  QStringLiteral("CARTAO"), 1, 40));
  }
  ASSERT_EQ(impressos.size(), 1);
  for (const char* f : {"DINHEIRO: 100,00", "CARTAO: 20,00"})
    EXPECT_TRUE(impressos[0].contains(QString::fromUtf8(f))) << f << "\n" << impressos[0].toStdString();
  for (const char* f : {"VALE TROCA", "( - ) Troco"})
    EXPECT_FALSE(impressos[0].contains(QString::fromUtf8(f))) << f << "\n" << impressos[0].toStdString();
}

// Another shop's customer bears the delivery's customer's name (FILIAL's,
// entered first): both delivery orders print the address of the sale's
// company's customer, where they printed the other's.
TEST_F(NotasCaixa, DeliveryComOClienteDaEmpresaDaVenda) {
  p_.executa("update cliente set empresa='LOJA' where fantasia='Maria Conceição'");
  p_.executa("update cliente set recno=recno+100000");
  p_.executa("insert into cliente (fantasia,endereco,empresa,recno) values ('Maria Conceição','Rua Errada','FILIAL',1)");
  relogio();
  {
    TCaixaImpressao c(sessao_);
    EXPECT_TRUE(c.DeliveryTermica(QStringLiteral("LOJA"), QStringLiteral("VN-00000042/24"), QString(),
                                  QStringLiteral("P"), QStringLiteral("RECIBO"), QStringLiteral("Maria Conceição"),
                                  QStringLiteral("Zé Entregas"), 0, 0, 0, QString(), QString(), 1, 40));
    EXPECT_TRUE(c.DeliverySimples(QStringLiteral("LOJA"), QStringLiteral("VN-00000042/24"), QString(),
                                  QStringLiteral("P"), QStringLiteral("RECIBO"), QStringLiteral("Maria Conceição"),
                                  QStringLiteral("Mesa 4"), 1));
  }
  ASSERT_EQ(impressos.size(), 2);
  for (const QString& i : impressos) {
    EXPECT_TRUE(i.contains(QStringLiteral("Rua Ipê"))) << i.toStdString();
    EXPECT_FALSE(i.contains(QStringLiteral("Rua Errada")));
  }
}

TEST_F(NotasCaixa, PedidosDeDeliveryEFichaDeFastFood) {
  p_.executa("insert into cfblob (nome,status) values ('fracaopizza','T')");
  p_.executa(
      "insert into vendadet (empresa,numero,codigo,descricao,detalhada,unidade,qtde,precovenda,vldesconto,total,"
      "lote) values "
      "('LOJA','VN-00000042/24','00010','Pizza calabresa','{borda}','UN',0.5,40,0,20,''),"
      "('LOJA','VN-00000042/24','00011','Pizza muçarela grande','','UN',0.125,40,0,5,'Master'),"
      "('LOJA','VN-00000042/24','00012','Pizza atum','','UN',0.09,40,0,3.6,''),"
      "('LOJA','VN-00000042/24','00013','Pizza brócolis','','UN',0.3,40,0,12,'')");
  p_.executa("update vendadet set tipo='' where tipo is null");
  // Only the branch keeps a subgroup for the master pizza: LOJA's note takes the
  // item's own short name.
  p_.executa(
      "insert into estoque (empresa,codigo,descricao,subgrupo) values ('FILIAL','00011','Pizza','MUSSARELA FILIAL')");
  p_.executa(
      "insert into caixa (empresa,Documento,valor,FormaPagamento) values "
      "('LOJA','VN-00000042/24-F01',100,'DINHEIRO')");
  sessao_.Config.FormaPagamentoAssinatura = QStringLiteral("CONVÊNIO");
  relogio();
  {
    TCaixaImpressao c(sessao_);
    EXPECT_TRUE(c.DeliveryTermica(QStringLiteral("LOJA"), QStringLiteral("VN-00000042/24"), QString(),
                                  QStringLiteral("P"), QStringLiteral("RECIBO"), QStringLiteral("Maria Conceição"),
                                  QStringLiteral("Zé Entregas"), 100, 0, 27.10,
                                  QStringLiteral("CONVÊNIO"), QString(), 1, 40));
    EXPECT_TRUE(c.DeliverySimples(QStringLiteral("LOJA"), QStringLiteral("VN-00000042/24"), QString(),
                                  QStringLiteral("P"), QStringLiteral("RECIBO"), QStringLiteral("Maria Conceição"),
                                  QStringLiteral("Mesa 4"), 2));
  }
  for (const QString& f : p_.falhasNoLog()) ADD_FAILURE() << f.toStdString();
  ASSERT_EQ(impressos.size(), 2);
  // The fractions, the master item's short name and the detail after its description.
  for (const char* f :
       {"\"1/2\"", "\"1/8\"", "\"1/11\"", "\"0,3\"", "\"Pizza muçarela gr\"", "\"Pizza calabresa{borda}\""})
    EXPECT_TRUE(impressos[0].contains(QString::fromUtf8(f))) << f;
  EXPECT_TRUE(impressos[0].contains(QStringLiteral("\"Entregador: Zé Entregas\"")));
  EXPECT_TRUE(impressos[0].contains(QStringLiteral("\"Ass.: ____________________ Maria Conceição\"")));
  // The expected time is the clock's time plus 40 minutes: left out of the golden list.
  QString termica = impressos[0];
  termica.remove(QRegularExpression(QStringLiteral("Previsão de entrega: \\d\\d:\\d\\d")));
  confereGolden(QStringLiteral("delivery_termica"), termica);
  EXPECT_TRUE(impressos[1].startsWith(QStringLiteral("RECIBO x2")));
  confereGolden(QStringLiteral("delivery_simples"), impressos[1]);
  // The work tables are gone after the print.
  EXPECT_EQ(p_.valor(QStringLiteral("select count(*) from information_schema.tables where table_schema=database() "
                                    "and table_name like 'tmp%g%'")),
            QStringLiteral("0"));
  // The fast-food ticket: the last three digits of the sale as collection number,
  // the three total lines of a discount, two copies.
  ExecutaSqlLocal(QStringLiteral("update %1 set Desconto=5, forma1='DINHEIRO', pagamento1=150").arg(balcao()));
  {
    TCaixaImpressao c(sessao_);
    EXPECT_TRUE(c.NotaFastFood(QString(), QStringLiteral("VN-00000042/24"), QString(), QStringLiteral("Genérica"),
                               false, 2, 27.1, 163.5, 0));
    EXPECT_TRUE(c.NotaFastFood(QString(), QStringLiteral("VN-00000042/24"), QString(), QStringLiteral("EPSON TM-T20"),
                               false, 1, 0, 163.5, 3));
    EXPECT_TRUE(c.NotaFastFood(QString(), QStringLiteral("VN-00000042/24"), QString(), QStringLiteral("Térmica Fast"),
                               false, 1, 27.1, 163.5, 0));
  }
  const QStringList jobs = trabalhos(QStringLiteral("recibo"));
  ASSERT_EQ(jobs.size(), 2);
  EXPECT_EQ(jobs[0], jobs[1]);
  EXPECT_TRUE(jobs[0].contains(QStringLiteral("Senha = 042  ** Atento ao Painel **")));
  confereGolden(QStringLiteral("fastfood_48"), jobs[0]);
  ASSERT_EQ(kv::impressao::TelaGravadora::Documentos().size(), 1);
  confereGolden(QStringLiteral("fastfood_41"),
                kv::impressao::TelaGravadora::Documentos().first().join(QLatin1Char('\n')));
  ASSERT_EQ(impressos.size(), 3);
  confereGolden(QStringLiteral("fastfood_modelo"), impressos[2]);
}

TEST_F(NotasCaixa, OComprovanteDeEntradaEAReimpressaoPeloModeloDoCaixa) {
  // The printer is the session's: the program, set the other way round, names others.
  SessaoCaixa caixa = sessao_;
  caixa.SistemaAtivo = QStringLiteral("Frente de Caixa");
  caixa.Config.ImpressoraNotaConsumidor = QStringLiteral("Térmica Balcão");
  caixa.Config.ImpressoraPadraoLocal = QStringLiteral("Local do Caixa");
  kvtest::ProgramaAoContrario contrario;
  relogio();
  ImprimeComprovanteEntrada(caixa, QStringLiteral("150,00"), QStringLiteral("DINHEIRO"),
                            QStringLiteral("Troco do caixa 'manhã'"));
  ASSERT_EQ(impressos.size(), 1);
  EXPECT_TRUE(impressos[0].startsWith(QStringLiteral("Térmica Balcão x1")));
  EXPECT_TRUE(impressos[0].contains(QStringLiteral("\"Finalidade: Troco do caixa 'manhã'\"")));
  confereGolden(QStringLiteral("comprovante_entrada"), impressos[0]);
  // The reprint through the till's template reads the sale's header, items with
  // their products, client, receivables, company, seller and logo.
  impressos.clear();
  QStringList lidos;
  RegistraModeloRelatorio(QStringLiteral("meurecibo.fr3"), [&](const ContextoModelo& c) {
    for (int n = 1; n <= 8; ++n) lidos << QString::number(c.Pool->Zq(n)->RecordCount());
    lidos << c.Variavel(QStringLiteral("TituloSecundario")) << c.Variavel(QStringLiteral("TituloQuarto"));
    auto r = std::make_unique<TRLReport>();
    new TRLBand(r.get(), btDetail);
    return r;
  });
  recebiveis();
  const reimpressao::Documento venda = reimpressao::LocalizaDocumento(sessao_, false, QStringLiteral("00000042/24"));
  EXPECT_TRUE(reimpressao::Reimprime(sessao_, QStringLiteral("meurecibo.fr3"), false, venda, nullptr));
  EXPECT_EQ(lidos, (QStringList{"1", "2", "1", "3", "0", "0", "1", "1", sessao_.Config.LinhaEmpresa3,
                                sessao_.Config.LinhaEmpresa2}));
  EXPECT_EQ(impressos.size(), 1);
  RemoveModeloRelatorio(QStringLiteral("meurecibo.fr3"));
}

// The till's templates print the session's operator and currency: the program
// set the other way round (another user logged, another currency), the thermal
// receipt and the cash-in voucher follow the session.
TEST_F(NotasCaixa, OsModelosDoCaixaTrazemOOperadorEAMoedaDaSessao) {
  sessao_.Login.Apelido = QStringLiteral("bia");
  sessao_.Config.SimboloMoeda = QStringLiteral("Gs");
  kvtest::ProgramaAoContrario contrario;
  recebiveis();
  EXPECT_TRUE(imprime(QStringLiteral("Bobina Térmica FastReport")));
  relogio();
  ImprimeComprovanteEntrada(sessao_, QStringLiteral("150,00"), QStringLiteral("DINHEIRO"), QStringLiteral("Troco"));
  ASSERT_EQ(impressos.size(), 2);
  for (const char* t : {"\"Qtde  Descrição                     Unit Gs   Total Gs\"", "\"Total Gs: 122,90\""})
    EXPECT_TRUE(impressos[0].contains(QString::fromUtf8(t))) << t << impressos[0].toStdString();
  EXPECT_TRUE(impressos[1].contains(QStringLiteral("\"Valor Gs: 150,00\""))) << impressos[1].toStdString();
  EXPECT_TRUE(impressos[1].contains(QStringLiteral("\"Operador: bia\""))) << impressos[1].toStdString();
  for (const QString& i : impressos) {
    EXPECT_FALSE(i.contains(SimboloMoeda)) << i.toStdString();
    EXPECT_FALSE(i.contains(QStringLiteral("Outro"))) << i.toStdString();
  }
}

// The movement's A4 note works in the session it is given: its items gathered
// in the work table of that session's work database (a table only its
// connection sees here), whatever the program holds now.
TEST_F(NotasCaixa, ANotaA4DoMovimentoSegueASessao) {
  SessaoMovimento s = SessaoMovimentoDoPrograma(SessaoDoPrograma());
  const QString tabela = s.TabelaMaquina(QStringLiteral("tempvendadet"));
  TZConnection* const tmpDoPrograma = EscolheConexao(&KvDb->Tmp, &KvDb->Rede);
  TZConnection outra;
  outra.Assign(*tmpDoPrograma);
  outra.Connect();
  outra.ExecuteDirect(QStringLiteral("create temporary table %1 (recno int auto_increment primary key,numero "
                                     "varchar(20),codigo varchar(30),descricao varchar(120),precovenda double,"
                                     "codigofornecedor varchar(30),detalhada text,unidade varchar(6),qtde double,ipi "
                                     "double,desconto double,lote varchar(30),acrescimo double,total double)")
                          .arg(tabela));
  s.Base.Tmp = &outra;
  kvtest::ProgramaAoContrario contrario;
  TNotaSimplesA4 n(s.Rede());
  notaA4DoMovimento(s, n);
  TZQuery q(&outra);
  AbreConsulta(&q, &outra, QStringLiteral("select count(*) from ") + tabela);
  EXPECT_GT(q.Fields(0)->AsInteger(), 0);
  q.Close();
  n.ImpTmp.Close();
  outra.Disconnect();
  TZQuery programa(tmpDoPrograma);
  AbreConsulta(&programa, tmpDoPrograma, QStringLiteral("select count(*) from ") + tabela);
  EXPECT_EQ(programa.Fields(0)->AsInteger(), 0);
}

// The movement's A4 note weighs a line in a related unit by the stocked units
// it holds: 2,5 kg of bread at 0,05 and 3 boxes of 12 coffees of 0,5 kg weigh
// 0,125 + 18.
TEST_F(NotasCaixa, OPesoDaNotaA4DoMovimentoContaAsUnidadesDaCaixa) {
  p_.executa("update vendadet set unidade='CX',qtderelacionada=12 where codigo='00002'");
  SessaoMovimento s = SessaoMovimentoDoPrograma(SessaoDoPrograma());
  TNotaSimplesA4 n(s.Rede());
  notaA4DoMovimento(s, n);
  EXPECT_EQ(n.QrPEso->Caption, QStringLiteral("18,125"));
  n.ImpTmp.Close();
}

// The movement's A4 note of a till sale with goods given back: the returned
// line (X, or "[Troca]" in its text) prints, but the items' total is the sold
// goods' 107,50 that the sale's 102,50 and its 5,00 discount make, the count 5,5
// and the weight 1,625, where the 20,40 cake of 1 kg made 127,90, 6,5 and 2,625.
TEST_F(NotasCaixa, ANotaA4DoMovimentoNaoSomaATroca) {
  p_.executa("update venda set total=102.5 where numero='VN-00000042/24'");
  p_.executa("insert into estoque (empresa,codigo,descricao,peso) values ('LOJA','00003','Bolo de laranja',1)");
  for (const char* troca : {"tipo='X',detalhada='Bolo de laranja'", "tipo='1',detalhada='[Troca] Bolo de laranja'"}) {
    SCOPED_TRACE(troca);
    p_.executa(QStringLiteral("update vendadet set %1 where codigo='00003'").arg(QLatin1String(troca)));
    SessaoMovimento s = SessaoMovimentoDoPrograma(SessaoDoPrograma());
    TNotaSimplesA4 n(s.Rede());
    notaA4DoMovimento(s, n);
    EXPECT_EQ(n.Soma->Caption, QStringLiteral("107,50"));
    EXPECT_EQ(n.Liquido->Caption, QStringLiteral("102,50"));
    EXPECT_EQ(n.QtdeItens->Caption, QStringLiteral("5,5"));
    EXPECT_EQ(n.QrPEso->Caption, QStringLiteral("1,625"));
    TZQuery q(EscolheConexao(s.Base.Tmp, s.Rede()));
    AbreConsulta(&q, EscolheConexao(s.Base.Tmp, s.Rede()),
                 QStringLiteral("select count(*) from ") + s.TabelaMaquina(QStringLiteral("tempvendadet")) +
                     QStringLiteral(" where codigo='00003'"));
    EXPECT_EQ(q.Fields(0)->AsInteger(), 1);  // printed all the same
    n.ImpTmp.Close();
  }
}

// The A5 note's form shows the brand picture of the till's session it is made
// with, whatever the program holds now.
TEST_F(NotasCaixa, ANotaA5TrazAMarcaDaSessao) {
  QImage marca(3, 3, QImage::Format_RGB32);
  marca.fill(Qt::green);
  sessao_.Aparencia.LogoSistema = marca;
  kvtest::GuardaGlobal kelvor(Variaveis->LogoKelvor);
  QImage outra(3, 3, QImage::Format_RGB32);
  outra.fill(Qt::magenta);
  Variaveis->LogoKelvor.Assign(outra);
  kvtest::ProgramaAoContrario contrario;
  TNSimplesA5 nota(sessao_);
  EXPECT_TRUE(nota.QrVeravovo->Picture == marca);
}

// The A4 note's payments grossed up by their form's fee at the cent once, as
// the receipt gives them: 4,02 at 20 % is 5,03 (the double 5,02499... printed
// 5,02), 1,24 at 3,5 % 1,28.
TEST_F(NotasCaixa, ANotaA4ComPagamentosComTaxaNoCentavo) {
  p_.executa("update venda set tipo='1' where numero='VN-00000042/24'");
  p_.executa("insert into formapag (descricao,Administracao) values ('CARTAO X',3.5),('BOLETO Y',20)");
  p_.executa(
      "insert into recpag (empresa,documento,cliente,formapagamento,valorprevisto,valororiginal,valorreal,"
      "datavencimento,datapagamento,tipo,numerodocumento) values "
      "('LOJA','VN-00000042/24-F01','Maria Conceição','CARTAO X',1.24,0,1.24,'2024-03-05','2024-03-05','2','A1'),"
      "('LOJA','VN-00000042/24-F02','Maria Conceição','BOLETO Y',4.02,0,0,'2024-04-05',null,'2','')");
  const LinhasEmpresaDoPrograma linhas(sessao_.Config);
  formularios.clear();
  ImprimeNotaSimplesA4(SessaoMovimentoDoPrograma(SessaoDoPrograma()), QStringLiteral("Venda"),
                       QStringLiteral("Nota Simples A4"), QStringLiteral("LOJA"), QStringLiteral("VN-00000042/24"),
                       QStringLiteral("Frente de Caixa"),
                       QStringLiteral("select * from vendadet where numero='VN-00000042/24' order by recno"),
                       QStringLiteral("select * from recpag where documento like 'VN-00000042/24%'"), 0, 0, QString(),
                       QStringLiteral("Pedido de Venda"), QStringLiteral("V"), QString(), QStringLiteral("#,##0.00"));
  ASSERT_EQ(formularios.size(), 1);
  for (const char* t : {"Venc:05/03/2024  R$:1,28  Pago:05/03/2024  R$:1,28  CARTAO X",
                        "Venc:05/04/2024  R$:5,03  BOLETO Y"})
    EXPECT_TRUE(formularios[0].contains(QString::fromUtf8(t))) << t << "\n" << formularios[0].toStdString();
}

TEST_F(NotasCaixa, ANotaA4DoMovimentoEmCadaModeloDoCatalogo) {
  // The sale: items with stock rows in LOJA (00001, 00002), one without (00004:
  // left out), one cancelled (tipo R: left out) and an exchange with a lot;
  // a paid card instalment with a 4 % fee and an open one.
  p_.executa("update vendadet set detalhada=descricao where detalhada=''");
  p_.executa("update vendadet set tipo='X', detalhada='Bolo de laranja' where codigo='00003'");
  p_.executa("update vendadet set lucropresumido=1, lote='L7' where codigo='00001'");
  p_.executa(
      "insert into vendadet (empresa,numero,codigo,descricao,detalhada,unidade,qtde,precovenda,vldesconto,total,tipo)"
      " values ('LOJA','VN-00000042/24','00002','Café','Café cancelado','UN',1,10,0,10,'R')");
  p_.executa(
      "insert into estoque (empresa,codigo,descricao,localizacao,peso,precovenda,grupo) values "
      "('LOJA','00003','Bolo de laranja','C3',1,20.4,'Bolos')");
  p_.executa(
      "update estoque set precovenda=12.5, precocusto=8, precocustoantigo=7.5, precovendaantigo=11 "
      "where codigo='00001'");
  // The sale's total leaves the cake given back out, as the till stores it.
  p_.executa(
      "update venda set tipo='1', observacao='Entregar pela manhã', total=102.5 where numero='VN-00000042/24'");
  p_.executa("insert into formapag (descricao,Administracao) values ('CARTÃO',4)");
  p_.executa(
      "insert into recpag (empresa,documento,cliente,formapagamento,valorprevisto,valororiginal,valorreal,"
      "datavencimento,datapagamento,tipo,numerodocumento) values "
      "('LOJA','VN-00000042/24-F01','Maria Conceição','CARTÃO',96,0,96,'2024-03-05','2024-03-05','2','A1'),"
      "('LOJA','VN-00000042/24-F02','Maria Conceição','CREDIÁRIO',26.9,26.9,0,'2024-04-05',null,'2','')");
  // The movement screen's note reads the program's company.
  const LinhasEmpresaDoPrograma linhas(sessao_.Config);
  // The title the caller prints the note under.
  const QString titulo = QStringLiteral("Pedido de Venda");
  const QString itens =
      QStringLiteral("select * from vendadet where empresa='LOJA' and numero='VN-00000042/24' order by recno");
  const QString financeiro = QStringLiteral("select * from recpag where documento like 'VN-00000042/24%'");
  struct Caso {
    const char* tipo;
    const char* modelo;
    const char* arquivo;
    std::vector<const char*> tem, naoTem;
  };
  const std::vector<Caso> casos = {
      {"Venda",
       "Nota Simples A4",
       "a4_nota_simples",
       {"\"Total  da Nota R$ :\"", "\"Pedido de Venda\"", "\"Bolo de laranja [ Troca ]\"",
        "Pag Efetivado :VN-00000042/24-F01  Venc:05/03/2024  R$:100,00  Pago:05/03/2024  R$:100,00  CARTÃO  Doc:A1",
        "Pag a Vencer  :VN-00000042/24-F02", "Entregar pela manhã"},
       {"\"Café cancelado\"", "\"Brinde\"", "texto QrIpi"}},
      {"Orçamento", "Nota Simples Carta", "a4_nota_carta", {"\"Total  a Pagar R$ :\"", "\"Prazo\"", "\"L7\""}, {}},
      {"Orçamento",
       "Nota Simples A4 sem Preços",
       "a4_sem_precos",
       {"texto LbItem"},
       {"texto QrPrecoVenda", "texto Soma"}},
      {"Locação", "Nota Simples A4 sem Código de Fábrica", "a4_sem_codigo_fabrica", {}, {"texto QrCodigoFornecedor"}},
      {"Pré-Pedido",
       "Nota Simples sem Preço Formulário Customizado",
       "a4_formulario_customizado",
       {"\"Produzido\"", "\"Visto\""},
       {"texto QrPrecoVenda"}},
      {"Expedição", "Nota Expedição", "a4_expedicao", {"Confirmo Recebimento de Todas as Mercadorias"}, {"texto Soma"}},
      // The cake given back prints in custody, but counts in no quantity.
      {"Expedição", "Nota Custódia", "a4_custodia", {"devem ser Retiradas no prazo máximo de 5 dias."}, {}},
      {"Venda", "Nota Simples A4 com Localização", "a4_localizacao", {"\"Descrição + Localização\"", "\"A1\""}, {}},
      {"Compra",
       "Nota Simples A4 com Localização Preço Venda",
       "a4_localizacao_preco",
       {"[ Local A1 ]  [Venda R$ 12,50 ]"},
       {}},
      {"Orçamento",
       "Nota Simples A4 sem Preço nos Itens",
       "a4_sem_preco_itens",
       {},
       {"texto QrPrecoVenda", "texto QrTotal "}},
      {"Venda Consignada", "Nota Simples A4 Restante da Venda", "a4_restante", {"\"Total Devolução:\""}, {}},
      {"Venda", "Carta / A4 com Dolar", "a4_dolar", {"\"US$\""}, {}},
      {"Compra", "Nota Simples A4 Preço de Custo", "a4_preco_custo", {"\"R$ Custo\"", "\"Novo\""}, {}},
      {"Venda", "Recibo", "a4_recibo", {"\"RECIBO\"", " Valor deste Recibo"}, {"texto QrVendedor"}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.modelo);
    formularios.clear();
    ImprimeNotaSimplesA4(SessaoMovimentoDoPrograma(SessaoDoPrograma()), QString::fromUtf8(k.tipo),
                         QString::fromUtf8(k.modelo), QStringLiteral("LOJA"), QStringLiteral("VN-00000042/24"),
                         QStringLiteral("Frente de Caixa"), itens, financeiro, 10, 20, QStringLiteral("Sr. João"),
                         titulo, QStringLiteral("V"), QString(), QStringLiteral("#,##0.00"));
    ASSERT_EQ(formularios.size(), 1);
    for (const char* t : k.tem) EXPECT_TRUE(formularios[0].contains(QString::fromUtf8(t))) << t;
    for (const char* t : k.naoTem) EXPECT_FALSE(formularios[0].contains(QString::fromUtf8(t))) << t;
    confereGolden(QString::fromUtf8(k.arquivo), formularios[0]);
  }
  // Two lines of one product, each with its own sizes: each line prints its own grid.
  p_.executa(
      "insert into vendadet (empresa,numero,codigo,descricao,detalhada,unidade,qtde,precovenda,vldesconto,total,tipo)"
      " values ('LOJA','VN-00000043/24','00001','Camiseta','Camiseta lisa','UN',2,10,0,20,''),"
      "('LOJA','VN-00000043/24','00001','Camiseta','Camiseta gola','UN',1,10,0,10,'')");
  p_.executa("insert into gradedesc1 (recno,gradedesc1) values (91,'P'),(92,'M')");
  p_.executa("insert into gradedesc2 (recno,gradedesc2) values (93,'AZUL')");
  p_.executa(
      "insert into grade (recno,id_estoque,id_gradedesc1,id_gradedesc2) select 94,recno,91,93 from estoque where "
      "empresa='LOJA' and codigo='00001'");
  p_.executa(
      "insert into grade (recno,id_estoque,id_gradedesc1,id_gradedesc2) select 95,recno,92,93 from estoque where "
      "empresa='LOJA' and codigo='00001'");
  p_.executa(
      "insert into grademovimento (empresa,numero,codigo,id_vendadet,id_grade,qtde,tabela) select empresa,numero,"
      "codigo,recno,if(detalhada='Camiseta lisa',94,95),qtde,'vendadet' from vendadet where numero='VN-00000043/24'");
  const auto imprimeVenda43 = [&] {
    formularios.clear();
    ImprimeNotaSimplesA4(
        SessaoMovimentoDoPrograma(SessaoDoPrograma()), QStringLiteral("Venda"), QStringLiteral("Nota Simples A4"),
        QStringLiteral("LOJA"), QStringLiteral("VN-00000043/24"), QStringLiteral("Frente de Caixa"),
        QStringLiteral("select * from vendadet where numero='VN-00000043/24' order by recno"), financeiro, 0, 0,
        QString(), titulo, QStringLiteral("V"), QString(), QStringLiteral("#,##0.00"));
  };
  imprimeVenda43();
  ASSERT_EQ(formularios.size(), 1);
  EXPECT_TRUE(formularios[0].contains(QStringLiteral("[P AZUL=2]"))) << formularios[0].toStdString();
  EXPECT_TRUE(formularios[0].contains(QStringLiteral("[M AZUL=1]")));
  EXPECT_FALSE(formularios[0].contains(QStringLiteral("M AZUL=1, P AZUL=2")));
  // A grid row of older data, stored without its line's id, prints under its
  // product's line.
  p_.executa("delete from vendadet where numero='VN-00000043/24' and detalhada='Camiseta gola'");
  p_.executa("update grademovimento set id_vendadet=null where numero='VN-00000043/24' and id_grade=95");
  imprimeVenda43();
  ASSERT_EQ(formularios.size(), 1);
  EXPECT_TRUE(formularios[0].contains(QStringLiteral("[M AZUL=1, P AZUL=2]"))) << formularios[0].toStdString();
  // A transport note is titled as one, whatever title the caller gives.
  formularios.clear();
  ImprimeNotaSimplesA4(SessaoMovimentoDoPrograma(SessaoDoPrograma()), QStringLiteral("Transportes"),
                       QStringLiteral("Nota Simples A4"), QStringLiteral("LOJA"), QStringLiteral("VN-00000042/24"),
                       QStringLiteral("Frente de Caixa"), itens, financeiro, 0, 0, QString(), titulo,
                       QStringLiteral("V"), QString(), QStringLiteral("#,##0.00"));
  ASSERT_EQ(formularios.size(), 1);
  EXPECT_TRUE(formularios[0].contains(QStringLiteral("\"Nota de Transporte\"")));
  EXPECT_FALSE(formularios[0].contains(titulo));
  // The pet trade's A4 note prints the document of the number: a quotation's or
  // a service order's from os, a sale's from venda.
  const auto notaPet = [&](const QString& Tipo, const QString& Numero) {
    formularios.clear();
    ImprimeNotaSimplesA4(SessaoMovimentoDoPrograma(SessaoDoPrograma()), Tipo, QStringLiteral("Nota Simples A4"),
                         QStringLiteral("LOJA"), Numero, QStringLiteral("Pet"), QString(), QString(), 0, 0, QString(),
                         QString(), QStringLiteral("V"), QString(), QStringLiteral("#,##0.00"));
    EXPECT_EQ(formularios.size(), 1);
    return formularios.value(0);
  };
  const QString orcamento = notaPet(QStringLiteral("Orçamento"), QStringLiteral("OR-00000007/24"));
  EXPECT_TRUE(orcamento.contains(QStringLiteral("Café torrado"))) << orcamento.toStdString();
  p_.executa("update os set numero='OS-00000007/24' where numero='OR-00000007/24'");
  p_.executa("update osdet set numero='OS-00000007/24' where numero='OR-00000007/24'");
  const QString os = notaPet(QStringLiteral("Ordem de Serviço"), QStringLiteral("OS-00000007/24"));
  EXPECT_TRUE(os.contains(QStringLiteral("\"Animal :\"")));
  confereGolden(QStringLiteral("a4_pet"), os);
  const QString venda = notaPet(QStringLiteral("Venda"), QStringLiteral("VN-00000042/24"));
  EXPECT_TRUE(venda.contains(QStringLiteral("Bolo de laranja"))) << venda.toStdString();
  for (const QString& f : p_.falhasNoLog()) ADD_FAILURE() << f.toStdString();
}

// A line removed from its document (kind "R") is no longer the document's:
// the pet trade's A4 note of a sale leaves it out of its items, as its total
// does, and the note of what is left of a consigned sale counts as given back
// only the units of the return lines still in their return (3 sold, 1 given
// back and 2 in a return line removed: 2 left, not 0).
TEST_F(NotasCaixa, LinhaRetiradaForaDaNotaPetEDaDevolucao) {
  // The texts the note prints in a field, in the order printed.
  const auto valores = [this](const char* campo) {
    QStringList v;
    for (const QString& l : formularios.value(0).split(u'\n'))
      if (l.contains(QStringLiteral("texto ") + QLatin1String(campo) + u' ')) v << l.section(u'"', 1, 1);
    return v;
  };
  p_.executa(
      "insert into vendadet (empresa,numero,codigo,descricao,detalhada,unidade,qtde,precovenda,vldesconto,total,tipo)"
      " values ('LOJA','VN-00000042/24','00002','Café','Café cancelado','UN',1,10,0,10,'R')");
  formularios.clear();
  ImprimeNotaSimplesA4(SessaoMovimentoDoPrograma(SessaoDoPrograma()), QStringLiteral("Venda"),
                       QStringLiteral("Nota Simples A4"), QStringLiteral("LOJA"), QStringLiteral("VN-00000042/24"),
                       QStringLiteral("Pet"), QString(), QString(), 0, 0, QString(), QString(), QStringLiteral("V"),
                       QString(), QStringLiteral("#,##0.00"));
  ASSERT_EQ(formularios.size(), 1);
  QStringList totais = valores("QrTotal");
  totais.sort();
  EXPECT_EQ(totais, QStringList({QStringLiteral("0,00"), QStringLiteral("20,40"), QStringLiteral("30,00"),
                                 QStringLiteral("77,50")}));

  p_.executa("delete from vendadet where detalhada='Café cancelado'");
  const QString linha = p_.valor("select recno from vendadet where numero='VN-00000042/24' and codigo='00002'");
  p_.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,descricao,unidade,qtde,precovenda,total,tipo,"
                            "classificacaofiscal) values ('LOJA','DV-00000001/24','00002','Café','UN',1,27.5,27.5,"
                            "'D','%1'),('LOJA','DV-00000001/24','00002','Café','UN',2,27.5,55,'R','%1')")
                 .arg(linha));
  notaRestante();
  ASSERT_EQ(formularios.size(), 1);
  EXPECT_EQ(valores("QrQtde"), QStringList({QStringLiteral("2,5"), QStringLiteral("2")}))
      << formularios[0].toStdString();
}

// The note of what is left of a consigned sale counts each return line in the
// sold line's units: 6 units brought back of 3 boxes of 12 leave 2,5 boxes, a
// box brought back of 3 boxes leaves 2, and a box of 12 back of 30 loose units
// leaves 18.
TEST_F(NotasCaixa, RestanteDaConsignacaoNasUnidadesDaLinha) {
  const QString linha = p_.valor("select recno from vendadet where numero='VN-00000042/24' and codigo='00002'");
  const struct {
    double Vendida, FatorVendida, Devolvida, FatorDevolvida;
    const char* Fica;
  } casos[] = {{3, 12, 6, 1, "2,5"}, {3, 12, 6, 0, "2,5"}, {3, 12, 1, 12, "2"}, {30, 0, 1, 12, "18"}, {3, 0, 1, 0, "2"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(QStringLiteral("%1 de %2, devolvidas %3 de %4")
                     .arg(c.Vendida).arg(c.FatorVendida).arg(c.Devolvida).arg(c.FatorDevolvida).toStdString());
    p_.executa(QStringLiteral("update vendadet set qtde=%1,qtderelacionada=%2 where recno=%3")
                   .arg(c.Vendida).arg(c.FatorVendida).arg(linha));
    p_.executa("delete from vendadet where numero='DV-00000001/24'");
    p_.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,descricao,unidade,qtde,qtderelacionada,"
                              "precovenda,total,tipo,classificacaofiscal) values ('LOJA','DV-00000001/24','00002',"
                              "'Café','UN',%1,%2,27.5,27.5,'D','%3')")
                   .arg(c.Devolvida).arg(c.FatorDevolvida).arg(linha));
    notaRestante();
    ASSERT_EQ(formularios.size(), 1);
    QStringList qtdes;
    for (const QString& l : formularios.value(0).split(u'\n'))
      if (l.contains(QStringLiteral("texto QrQtde "))) qtdes << l.section(u'"', 1, 1);
    // The bread line first (2,5 kg, no return), then the coffee's.
    EXPECT_EQ(qtdes.value(1), QString::fromLatin1(c.Fica)) << formularios[0].toStdString();
  }
}

// Another shop's customer and supplier bear the name of LOJA's (entered first):
// the movement's A4 notes of LOJA's sale, the Pet one, and of a purchase (its
// party a supplier) print LOJA's party's address, as before the other came.
// A quotation's prospect whose name another shop's prospect bears too
// (FILIAL's, entered first): the A4 note prints LOJA's prospect's address,
// where it printed the other's.
TEST_F(NotasCaixa, ANotaA4DoOrcamentoTrazOProspectoDaEmpresa) {
  p_.executa("update venda set cliente='Pedro Prospecto' where numero='VN-00000042/24'");
  p_.executa("insert into clipot (fantasia,nome,endereco,numero,empresa) values "
             "('Pedro Prospecto','Pedro de Outra Loja','Rua Errada','9','FILIAL'),"
             "('Pedro Prospecto','Pedro Prospecto','Rua do Prospecto','12','LOJA')");
  imprimeA4DoOrcamento();
  ASSERT_EQ(formularios.size(), 1);
  EXPECT_TRUE(formularios[0].contains(QStringLiteral("Rua do Prospecto"))) << formularios[0].toStdString();
  EXPECT_FALSE(formularios[0].contains(QStringLiteral("Rua Errada")));
}

// A prospect of the quotation's customer's name that only another shop holds
// (FILIAL's): the A4 note prints LOJA's own customer, where it printed the
// other shop's prospect.
TEST_F(NotasCaixa, ANotaA4DoOrcamentoTrazOClienteDaEmpresaAntesDoProspectoDeOutra) {
  p_.executa("update cliente set empresa='LOJA',endereco='Rua da Cliente' where fantasia='Maria Conceição'");
  p_.executa("insert into clipot (fantasia,nome,endereco,numero,empresa) values "
             "('Maria Conceição','Maria de Outra Loja','Rua Errada','9','FILIAL')");
  imprimeA4DoOrcamento();
  ASSERT_EQ(formularios.size(), 1);
  EXPECT_TRUE(formularios[0].contains(QStringLiteral("Rua da Cliente"))) << formularios[0].toStdString();
  EXPECT_FALSE(formularios[0].contains(QStringLiteral("Rua Errada")));
}

TEST_F(NotasCaixa, ANotaA4DoMovimentoTrazAParteDaEmpresaDoDocumento) {
  const auto notas = [this] {
    formularios.clear();
    for (const char* tipo : {"Venda", "Compra"})
      for (const char* sistema : {"Frente de Caixa", "Pet"})
        ImprimeNotaSimplesA4(SessaoMovimentoDoPrograma(SessaoDoPrograma()), QString::fromLatin1(tipo),
                             QStringLiteral("Nota Simples A4"), QStringLiteral("LOJA"),
                             QStringLiteral("VN-00000042/24"), QString::fromLatin1(sistema),
                             QStringLiteral("select * from vendadet where empresa='LOJA' and numero='VN-00000042/24'"),
                             QString(), 0, 0, QString(), QString(), QStringLiteral("V"), QString(),
                             QStringLiteral("#,##0.00"));
    return formularios;
  };
  p_.executa("update cliente set empresa='LOJA' where fantasia='Maria Conceição'");
  p_.executa("insert into fornec (fantasia,nome,cgc,endereco,numero,empresa) values "
             "('Maria Conceição','Maria Fornecedora','12.345.678/0001-90','Av. do Fornecedor','7','LOJA')");
  const QStringList antes = notas();
  ASSERT_EQ(antes.size(), 4);
  EXPECT_TRUE(antes[0].contains(QStringLiteral("Rua Ipê"))) << antes[0].toStdString();
  EXPECT_TRUE(antes[2].contains(QStringLiteral("Av. do Fornecedor"))) << antes[2].toStdString();
  p_.executa("insert into cliente (fantasia,nome,cpf,endereco,numero,bairro,cidade,empresa) values "
             "('Maria Conceição','Maria de Outra Loja','987.654.321-00','Rua Errada','9','Longe','Recife','FILIAL')");
  p_.executa("insert into fornec (fantasia,nome,cgc,endereco,numero,empresa) values "
             "('Maria Conceição','Fornecedor de Outra Loja','99.999.999/0001-99','Rua Errada','9','FILIAL')");
  for (const char* t : {"cliente", "fornec"})
    p_.executa(QStringLiteral("update %1 set recno=recno+100000 where empresa='LOJA'").arg(QLatin1String(t)));
  const QStringList depois = notas();
  ASSERT_EQ(depois.size(), antes.size());
  for (qsizetype i = 0; i < antes.size(); ++i) EXPECT_EQ(depois[i], antes[i]) << i;
}

// Another shop's customer bears the sale's customer's name and was entered
// first: the delivery orders (thermal and simple) and the service receipt of
// LOJA's documents print LOJA's customer, as they did before that customer came,
// where they printed the other shop's address, document and phones.
TEST_F(NotasCaixa, DeliveryEComprovanteDeServicoImprimemOClienteDaEmpresa) {
  p_.executa(
      "insert into os (empresa,numero,cliente,descontototal,total,tipo) values "
      "('LOJA','OS-00000009/24','Maria Conceição',0,20,'0')");
  p_.executa(
      "insert into osdet (empresa,numero,qtde,detalhada,tipo,precovenda,total) values "
      "('LOJA','OS-00000009/24',4,'Camisa social','1',5,20)");
  p_.executa(
      "insert into caixa (empresa,Documento,valor,FormaPagamento) values "
      "('LOJA','VN-00000042/24-F01',100,'DINHEIRO')");
  const auto imprime = [&] {
    relogio();
    impressos.clear();
    limpaAlvos();
    PrintDos.PrinterName = QStringLiteral("RECIBO");
    {
      TCaixaImpressao c(sessao_);
      EXPECT_TRUE(c.DeliveryTermica(QStringLiteral("LOJA"), QStringLiteral("VN-00000042/24"), QString(),
                                    QStringLiteral("P"), QStringLiteral("RECIBO"), QStringLiteral("Maria Conceição"),
                                    QStringLiteral("Zé Entregas"), 100, 0, 0, QStringLiteral("DINHEIRO"), QString(), 1,
                                    40));
      EXPECT_TRUE(c.DeliverySimples(QStringLiteral("LOJA"), QStringLiteral("VN-00000042/24"), QString(),
                                    QStringLiteral("P"), QStringLiteral("RECIBO"), QStringLiteral("Maria Conceição"),
                                    QStringLiteral("Mesa 4"), 1));
    }
    {
      TCaixaImpressao c(sessao_);
      EXPECT_TRUE(c.BobinaComprovanteServico(QStringLiteral("OS-00000009/24"), QStringLiteral("LOJA")));
    }
    QStringList r = impressos;
    for (QString& t : r)  // the expected time follows the clock
      t.remove(QRegularExpression(QStringLiteral("Previsão de entrega: \\d\\d:\\d\\d")));
    return r << trabalhos(QStringLiteral("recibo"));
  };
  p_.executa("update cliente set empresa='LOJA' where fantasia='Maria Conceição'");
  const QStringList antes = imprime();
  ASSERT_EQ(antes.size(), 3) << antes.join(u'\n').toStdString();
  const QString tudo = antes.join(u'\n');
  for (const char* t : {"Ipê", "CPF:123.456.789-09"}) EXPECT_TRUE(tudo.contains(QString::fromUtf8(t))) << t;
  clienteDeOutraLojaAntes();
  const QStringList depois = imprime();
  ASSERT_EQ(depois.size(), antes.size());
  for (qsizetype i = 0; i < antes.size(); ++i) EXPECT_EQ(depois[i], antes[i]);
}

// The same of a quotation to a prospect and of a sale to a reseller: the A4
// note prints the prospect's or reseller's address of LOJA, as before another
// shop's of the name came.
TEST_F(NotasCaixa, ANotaA4TrazOProspectoEARevendaDaEmpresaDoDocumento) {
  const struct {
    const char *tipo, *tabela, *nome;
  } casos[] = {{"Orçamento", "clipot", "Maria Conceição"}, {"Venda", "revenda", "Revenda Duo"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tabela);
    const QString tabela = QLatin1String(c.tabela), nome = QString::fromUtf8(c.nome);
    p_.executa(QStringLiteral("update venda set cliente='%1' where empresa='LOJA' and numero='VN-00000042/24'").arg(nome));
    p_.executa(QStringLiteral("insert into %1 (fantasia,nome,endereco,numero,empresa) values "
                              "('%2','Da Loja','Rua da Loja','5','LOJA')")
                   .arg(tabela, nome));
    const auto nota = [&] {
      formularios.clear();
      ImprimeNotaSimplesA4(SessaoMovimentoDoPrograma(SessaoDoPrograma()), QString::fromUtf8(c.tipo),
                           QStringLiteral("Nota Simples A4"), QStringLiteral("LOJA"), QStringLiteral("VN-00000042/24"),
                           QStringLiteral("Frente de Caixa"),
                           QStringLiteral("select * from vendadet where empresa='LOJA' and numero='VN-00000042/24'"),
                           QString(), 0, 0, QString(), QString(), QStringLiteral("V"), QString(),
                           QStringLiteral("#,##0.00"));
      return formularios.join(QString());
    };
    const QString antes = nota();
    EXPECT_TRUE(antes.contains(QStringLiteral("Rua da Loja"))) << antes.toStdString();
    p_.executa(QStringLiteral("insert into %1 (fantasia,nome,endereco,numero,empresa) values "
                              "('%2','De Outra Loja','Rua Errada','9','FILIAL')")
                   .arg(tabela, nome));
    p_.executa(QStringLiteral("update %1 set recno=recno+100000 where empresa='LOJA'").arg(tabela));
    EXPECT_EQ(nota(), antes);
  }
}

}  // namespace
