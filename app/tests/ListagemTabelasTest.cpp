// The lookup-table screen's listings as the program installs them: the print
// button and the print panel clicked on the screen, the preview printed to a file
// printer and read back with pdftotext.
#include "app/tests/ListagemTabelasTeste.h"
#include "tests/support/KvDireitosTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

// Nine groups at four to a line make two full lines and a third with one name, which covers both
// the line change and an incomplete last line.
TEST_F(ListagemTabelasTest, GruposQuatroPorLinha) {
  limpa({"grupo"});
  p.executa("insert into grupo (descricao) values ('Grupo A'),('Grupo B'),('Grupo C'),('Grupo D'),('Grupo E'),"
            "('Grupo F'),('Grupo G'),('Grupo H'),('Grupo I')");
  // The right is granted before the screen opens, because the button's state is checked right
  // after.
  kvtest::DireitosDoLogado() = {"grupoimprimir"};
  auto* t = new TTabelasAdmin();
  t->EditarGrupo("");
  ASSERT_TRUE(t->BtImprimir->isEnabled());
  t->BtImprimir->click();
  imprimePreviewAberto();
  // Printing walks through the same dataset that the grid shows, so the position has to be put
  // back.
  EXPECT_EQ(t->Grid1->DataSet()->RecNo(), 1) << "the grid back on its first row";
  t->Close();
  const QStringList jobs = trabalhos();
  ASSERT_EQ(jobs.size(), 1);
  const QString texto = ImpressoraPdf::texto(jobs[0]);
  // The \\n at the end of each pattern is what proves the break after the fourth name; \\s+ alone
  // would also match names running on to another line.
  for (const char* l : {"Grupo A\\s+Grupo B\\s+Grupo C\\s+Grupo D\\n", "Grupo E\\s+Grupo F\\s+Grupo G\\s+Grupo H\\n",
                        "Grupo I\\s*\\n"})
    EXPECT_TRUE(texto.contains(QRegularExpression(QString::fromLatin1(l)))) << l << "\n" << texto.toStdString();
}

TEST_F(ListagemTabelasTest, KitDeProdutosPeloBotaoDeImpressao) {
  // The doubled quote is SQL escaping for a single one, so the printed name must read D'Água. P2
  // has different sale and promotion prices, 4 and 3.5, so the print shows which was taken.
  p.executa("insert into estoque (empresa,codigo,descricao,precovenda,precopromocao) values "
            "('LOJA','P1','Pão D''Água',10,8),('LOJA','P2','Leite Integral',4,3.5)");
  // The first line carries a typed value of 12.5, which wins over the sale price of 10. The second
  // has value 0 and the promotion type, so its price comes from the product.
  p.executa("insert into kit (kitcodigo,sequencia,empresa,codigoproduto,kitqtde,valor,tipopreco,descricao) values "
            "('K1','1','LOJA','P1',2,12.5,'1 - Venda','Cesta Café'),"
            "('K1','2','LOJA','P2',3,0,'2 - Promoção','Cesta Café')");
  kvtest::DireitosDoLogado() = {"imprimirkit"};
  auto* t = new TTabelasAdmin();
  t->EditarKit("");
  ASSERT_TRUE(t->BtImprimir->isEnabled());
  t->BtImprimir->click();
  EXPECT_FALSE(t->PnImprimir->isVisible()) << "the kit has one listing: no panel";
  // Checked while the preview is still open: the grid must already be usable behind it.
  EXPECT_FALSE(t->Grid1->DataSet()->ControlsDisabled());
  imprimePreviewAberto();
  t->Close();

  const QStringList jobs = trabalhos();
  ASSERT_EQ(jobs.size(), 1);
  const QString texto = ImpressoraPdf::texto(jobs[0]);
  for (const char* c : {"Kit de Produtos", "Kit Código", "Código Produto", "Descrição do Produto", "Nome do Kit",
                        "Pão D'Água", "Leite Integral", "Cesta Café"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(c))) << c << "\n" << texto.toStdString();
  // The typed price and the promotion price of the second line.
  EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("12[,.]5")))) << texto.toStdString();
  // Either decimal sign is accepted, as this check is about which price was chosen and not about
  // its format.
  EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("3[,.]5")))) << texto.toStdString();
}

TEST_F(ListagemTabelasTest, ReceitaUnicaPeloPainelQueFicaAberto) {
  // B1 and T1 are the finished products, F and M their ingredients. Both recipes use F, so the
  // flour alone would not tell which recipe was printed.
  p.executa("insert into estoque (empresa,codigo,descricao,precovenda) values ('LOJA','B1','Bolo Simples',50),"
            "('LOJA','T1','Torta de Maçã',40),('LOJA','F','Farinha',0),('LOJA','M','Maçã',0)");
  p.executa("insert into kitprima (empresa,codigoproduto,codigo,empresabaixa,qtde,precocusto) values "
            "('LOJA','B1','F','LOJA',2,5),('LOJA','T1','F','LOJA',1,4),('LOJA','T1','M','LOJA',6,9)");
  kvtest::DireitosDoLogado() = {"receitaimprimir"};
  // The whole visit is scripted beforehand, as EditarKitPrima plays it and the jobs are read after
  // it returns. The button presses are steps of their own, with the checks between them.
  p.roteiro.janela({naTela([](TTabelasAdmin* t) {
                      // The single recipe is that of the current row, so the grid is moved to T1
                      // before printing; the last checks make sure that B1 stays out.
                      ASSERT_TRUE(t->Grid1->DataSet()->Locate("codigoproduto", "T1", loCaseInsensitive));
                      t->BtImprimir->click();
                      ASSERT_TRUE(t->PnImprimir->isVisible());
                      EXPECT_EQ(t->CbTipoListagem->currentItem()->text(), "Receita Listagem");
                      t->CbTipoListagem->setCurrentRow(1);
                      ASSERT_EQ(t->CbTipoListagem->currentItem()->text(), "Receita única");
                    }),
                    pressiona("BtPreview"), naTela([](TTabelasAdmin* t) {
                      EXPECT_TRUE(t->PnImprimir->isVisible()) << "the panel stays for another listing";
                      // The grid must still stand on the recipe that was printed, so that another
                      // listing from the open panel refers to the same one.
                      EXPECT_EQ(t->Grid1->DataSet()->FieldByName("codigoproduto")->AsString(), "T1");
                    }),
                    pressiona("BtSaidaImprimir"), naTela([](TTabelasAdmin* t) {
                      EXPECT_FALSE(t->PnImprimir->isVisible());
                    }),
                    pressiona("BtSaida")});
  // The preview is a window of its own and needs its own script, queued after that of the screen.
  p.roteiro.janela({imprimeEFecha()});
  (new TTabelasAdmin())->EditarKitPrima("Durudud");

  const QStringList jobs = trabalhos();
  ASSERT_EQ(jobs.size(), 1);
  const QString texto = ImpressoraPdf::texto(jobs[0]);
  for (const char* c : {"Código ítem relacionado", "Farinha", "Maçã"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(c))) << c << "\n" << texto.toStdString();
  EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Empresa: LOJA\\s+Produto:T1 Torta de Maçã"))))
      << "the recipe in the third title";
  EXPECT_FALSE(texto.contains("Bolo Simples")) << "only the current recipe";
  // A line's stored cost is already its quantity's (the stock's cost updates
  // store qtde x cost): 4,00 + 9,00.
  EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Custo Total =13,00\\s+Venda R\\$ 40,00\\s+Lucro R\\$ 27,00"))))
      << texto.toStdString();
}

TEST_F(ListagemTabelasTest, TabelaDePrecoModelo2PeloPainel) {
  limpa({"estoquepreco"});
  // This row, with an empty product code, names table 7; the two priced rows inserted below are
  // its items.
  p.executa("insert into estoquepreco (tabelacodigo,codigo,empresa,descricao) values (7,'','LOJA','VAREJO')");
  p.executa("insert into estoque (empresa,codigo,descricao) values ('LOJA','P1','Arroz Agulhinha'),"
            "('LOJA','P2','Feijão Carioca')");
  p.executa("insert into estoquepreco (tabelacodigo,empresa,codigo,preco) values (7,'LOJA','P1',12.5),"
            "(7,'LOJA','P2',8)");
  kvtest::DireitosDoLogado() = {"estoquemultiploimprimir"};
  auto* t = new TTabelasAdmin();
  t->EditarEstoquePreco("");
  ASSERT_TRUE(t->BtImprimir->isEnabled());
  // The second round runs on the same open screen, so rows left over from the first listing would
  // show up as duplicates in the second.
  for (int vez = 0; vez < 2; ++vez) {
    t->BtImprimir->click();
    ASSERT_TRUE(t->PnImprimir->isVisible());
    t->CbTipoListagem->setCurrentRow(1);
    ASSERT_EQ(t->CbTipoListagem->currentItem()->text(), "Tabela de Preço modelo 2");
    t->BtPreview->click();
    imprimePreviewAberto();
    EXPECT_TRUE(t->PnImprimir->isVisible());
    // The preview leaves the panel open, so it is closed here to let the next round start from the
    // print button again.
    t->BtSaidaImprimir->click();
  }
  t->Close();
  const QStringList jobs = trabalhos();
  ASSERT_EQ(jobs.size(), 2);
  // Twice in a row from the panel: each item once in each listing.
  for (const QString& job : jobs) {
    const QString texto = ImpressoraPdf::texto(job);
    for (const char* c : {"Código da Tabela", "Descrição do produto", "Preço", "Arroz Agulhinha", "Feijão Carioca"})
      EXPECT_TRUE(texto.contains(QString::fromUtf8(c))) << c << "\n" << texto.toStdString();
    EXPECT_EQ(texto.count("Arroz Agulhinha"), 1) << "one line for each item";
    // Code, name and price have to stand on one row in this order, with 12.5 printed as 12,50.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("P1\\s+Arroz Agulhinha\\s+12,50")))) << texto.toStdString();
  }
}

// The balances printed from their viewer: the total line reads "Total", as on the
// screen, and every amount prints with its cents.
TEST_F(ListagemTabelasTest, SaldosImpressosComoATelaOsMostra) {
  // The balance table has to be created before the insert below can fill it. Its name ends in
  // NumeroMaquina, which is why the statement is put together from pieces.
  p.modulo->CriaTmpSaldo();
  p.amb.executaTmp(QStringLiteral(
      "insert into tempsaldo") + NumeroMaquina + QStringLiteral(
      " (clienteconta,entrada,saida,entradaconciliada,saidaconciliada,saldorealizado,saldo,saldorealcomlimite,"
      "saldonaoconciliado,saldofuturocomlimite) values "
      "('BANCO 1',502,-180,0,-180,322,-180,-180,322,322),"
      "('ZZ ( Total ) ZZ',502,-180,0,-180,322,-180,-180,322,322)"));
  kvtest::DireitosDoLogado() = {"cprimprimirsaldo"};
  p.roteiro.janela({naTela([](TTabelasAdmin* t) {
    ASSERT_TRUE(t->BtImprimir->isEnabled());
    t->BtImprimir->click();
    // Works with or without the panel: if print opened it, the preview is clicked there; otherwise
    // the listing is already on its way.
    if (t->PnImprimir->isVisible()) t->BtPreview->click();
    t->Close();
  })});
  // The second script prints and closes the preview; both are queued before EditarSaldo opens the
  // screen.
  p.roteiro.janela({imprimeEFecha()});
  (new TTabelasAdmin())->EditarSaldo(QStringLiteral("01/12/2026 até 31/12/2026"));
  const QStringList jobs = trabalhos();
  // On failure the message lists the windows the script has met, which shows where the run went
  // another way.
  ASSERT_EQ(jobs.size(), 1) << p.roteiro.janelas().join(u'|').toStdString();
  const QString texto = ImpressoraPdf::texto(jobs[0]);
  // The total row is stored as "ZZ ( Total ) ZZ"; the letters around the word must not reach the
  // paper.
  EXPECT_FALSE(texto.contains(QStringLiteral("ZZ"))) << texto.toStdString();
  // The nine amounts are expected in the order of the insert, so a swapped column fails. The
  // stored 0 must print as 0,00 instead of a blank, and the negative amounts keep their sign.
  for (const char* l : {"BANCO 1\\s+502,00\\s+-180,00\\s+0,00\\s+-180,00\\s+322,00\\s+-180,00\\s+-180,00\\s+322,00\\s+322,00",
                        "Total\\s+502,00\\s+-180,00\\s+0,00\\s+-180,00\\s+322,00"})
    EXPECT_TRUE(texto.contains(QRegularExpression(QString::fromLatin1(l)))) << l << "\n" << texto.toStdString();
}

}  // namespace
}  // namespace kvtest
