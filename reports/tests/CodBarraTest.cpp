// The label generator driven as a clerk: rows without text gone at opening, codes
// typed and looked up, quantities refused, sorting, "Apagar Tudo" with its question,
// "Gerar Serial" taking only the row's product's serials, and "Siga" printing the
// batch and the test print through the preview.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTest>

#include "app/core/FrmVariaveis.h"
#include "db/CriadorTabelas.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvGrade.h"
#include "products/tests/ItensProdutoTeste.h"
#include "reports/EtiquetaRegras.h"
#include "reports/gui/CodBarra.h"
#include "reports/gui/EtqConfig.h"
#include "reports/gui/PreImpFast.h"
#include "reports/gui/PreImpNw.h"
#include "reports/DbFastReport.h"
#include "reports/ModelosRelatorio.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvRelatorio.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/tests/EstoqueTeste.h"
#include "tests/support/KvAjudaCliqueTeste.h"
#include "tests/support/KvGuardaGlobal.h"

namespace kvtest {
namespace {

using namespace kv::teste;

class CodBarraTest : public EstoqueTeste {
protected:
  void SetUp() override {
    EstoqueTeste::SetUp();
    lote = NomeTabelaMaquina(QStringLiteral("tempdetalhe"));
    produto("A1", 10, "codigofornecedor='FA1',descricao='CAFÉ D''AVILA',precovenda=12.5,precopromocao=11");
    produto("B2", 10, "codigofornecedor='FB2',descricao='AÇÚCAR',precovenda=4");
    p.amb.executaTmp(QStringLiteral("delete from ") + lote);
    p.amb.executaTmp(QStringLiteral("insert into ") + lote +
                     QStringLiteral(" (empresa,numero,codigo,codigofornecedor,descricao,qtde,precovenda) values "
                                    "('LOJA','CP1','A1','FA1','CAFÉ D''AVILA',2,12.5),"
                                    "('LOJA','CP1','B2','FB2','AÇÚCAR',1,4),"
                                    "('LOJA','','X','','',5,0),('LOJA','',  'Y','',null,5,0)"));
    p.amb.db().Local.ExecuteDirect(QStringLiteral("delete from ") + NomeTabelaMaquina(QStringLiteral("configgrl")));
    p.amb.db().Local.ExecuteDirect(
        QStringLiteral("insert into ") + NomeTabelaMaquina(QStringLiteral("configgrl")) +
        QStringLiteral(" (ImpressoraBarra,QtdeColunas,ComprimentoBarra,AlturaBarra,AlturaEtiqueta,imprimepreco,"
                       "ImprimeNomeBarra,etqfonte) values ('Genérica',2,200,50,110,'T','T',9)"));
  }
  void TearDown() override {
    if (PreImprimeNovo) PreImprimeNovo->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EstoqueTeste::TearDown();
  }
  QStringList batch() const {
    return p.linhas(QStringLiteral("select codigo,codigofornecedor,descricao,concat(cast(qtde as double)),lote from "
                                   "%1.%2 order by numero,codigo")
                        .arg(p.amb.bancoTmp(), lote));
  }
  // "Siga" pressed on the batch (with "Em Função do Código Fábrica" when asked): the
  // pages its preview showed, none when nothing printed, and no message said.
  std::shared_ptr<const kv::rel::Paginas> siga(bool Fabrica) {
    std::shared_ptr<const kv::rel::Paginas> impressas;
    p.roteiro.janela({comoJanela<TCodigoBarra>([Fabrica](TCodigoBarra* j) { j->CodigoFabrica->setChecked(Fabrica); }),
                      pressiona(QStringLiteral("BtEtiquetaSiga")), pressiona(QStringLiteral("BtEtiquetaSaida"))});
    p.roteiro.janela(comoJanela<TPreImprimeNovo>([&impressas](TPreImprimeNovo* v) {
      impressas = v->Paginas();
      v->Close();
    }));
    AbreGeradorEtiquetas(false);
    EXPECT_EQ(p.roteiro.textos(), QStringList());
    return impressas;
  }
  static QStringList codigos(TCodigoBarra* j) {
    QStringList r;
    for (j->CpEtiqueta.First(); !j->CpEtiqueta.Eof(); j->CpEtiqueta.Next())
      r << j->CpEtiqueta.FieldByName(QStringLiteral("codigo"))->AsString();
    return r;
  }
  QString lote;
};

TEST_F(CodBarraTest, CorrectingTheBatch) {
  for (const char* r : {"OK", "OK", "NAO", "SIM"}) p.roteiro.responde(QString::fromLatin1(r));
  p.roteiro.janela(
      {comoJanela<TCodigoBarra>([](TCodigoBarra* j) {
         esperaAtiva(j);
         captura(j, "gerador_etiquetas");
         // Centred at the size its layout gives it: placed at the smaller size it was
         // made with, it grew past the screen's right edge at 1366x768.
         EXPECT_LE(std::abs(j->frameGeometry().center().x() -
                            QGuiApplication::primaryScreen()->availableGeometry().center().x()),
                   2)
             << j->x() << " " << j->width();
         // Rows without text gone; the settings in the screen.
         EXPECT_EQ(codigos(j), (QStringList{"A1", "B2"}));
         EXPECT_EQ(j->EdImpressoraBarra->text(), QStringLiteral("Genérica"));
         EXPECT_EQ(j->FontSize->text(), QStringLiteral("9"));
         EXPECT_FALSE(j->CkSemPreco->isChecked());
         EXPECT_FALSE(j->CpEtiqueta.FieldByName(QStringLiteral("gradedesc1"))->Visible());
         // The grid's columns in the batch's order, none cutting its title; the
         // symbology list as wide as its longest name.
         QStringList titulos;
         for (int c = 0; c < j->DbgCpEtiqueta->Columns().Count(); ++c) {
           TColumn* col = j->DbgCpEtiqueta->Columns()[c];
           titulos << col->Title.Caption;
           EXPECT_GE(j->DbgCpEtiqueta->columnWidth(c),
                     QFontMetrics(col->Title.Font.ParaQt()).horizontalAdvance(col->Title.Caption) + 4)
               << col->Title.Caption.toStdString();
         }
         EXPECT_EQ(titulos, (QStringList{"Código", "Cód Fab", "Empresa", "Descrição", "Qtde", "R$ 1", "R$ 2", "R$ 3",
                                         "R$ 4", "PrecoPromocao", "PrecoRevenda", "PrecoPromocaoRevenda"}));
         EXPECT_GE(j->CbTipoCodBarra->width(), j->CbTipoCodBarra->sizeHint().width());
         // Cells: the current one of the focused grid yellow, a read-only column's silver,
         // the others white.
         j->DbgCpEtiqueta->setFocus();
         QCoreApplication::processEvents();
         const QImage grade = j->DbgCpEtiqueta->viewport()->grab().toImage();
         // A point of the cell its text leaves free (texts to the left, numbers to the right).
         auto fundo = [&](int linha, int coluna, bool numero = false) {
           const QRect r = j->DbgCpEtiqueta->visualRect(j->DbgCpEtiqueta->model()->index(linha, coluna));
           return grade.pixelColor(numero ? r.left() + 2 : r.right() - 3, r.center().y()).rgb() & 0xFFFFFF;
         };
         const int empresa = 2, qtde = 4;
         const QModelIndex atual = j->DbgCpEtiqueta->currentIndex();
         ASSERT_TRUE(atual.isValid());
         EXPECT_EQ(fundo(atual.row(), atual.column()), 0xFFFF00u) << "current cell";
         EXPECT_EQ(fundo(1, empresa), 0xC0C0C0u) << "read-only";
         EXPECT_EQ(fundo(1, qtde, true), 0xFFFFFFu);
         // An option edit is light yellow while it has the focus; leaving it gives the
         // window colour back and the letter size at least 4.
         j->FontSize->setText(QStringLiteral("2"));
         j->Qt2->setFocus();
         QCoreApplication::processEvents();
         EXPECT_EQ(kv::CorControle(j->Qt2), TColor(CorCampoFocado));
         j->DbgCpEtiqueta->setFocus();
         QCoreApplication::processEvents();
         EXPECT_EQ(kv::CorQt(kv::CorControle(j->Qt2)), kv::CorQt(clWindow));
         EXPECT_EQ(j->FontSize->text(), QStringLiteral("4"));
         j->FontSize->setText(QStringLiteral("9"));
         // A code that matches nothing leaves the row; a known one fills it with quantity 1.
         j->CpEtiqueta.First();
         j->CpEtiqueta.Edit();
         j->CpEtiqueta.FieldByName(QStringLiteral("codigo"))->SetText(QStringLiteral("ZZ"));
         EXPECT_EQ(j->CpEtiqueta.FieldByName(QStringLiteral("codigo"))->AsString(), QStringLiteral("A1"));
         j->CpEtiqueta.FieldByName(QStringLiteral("codigofornecedor"))->SetText(QStringLiteral("FB2"));
         EXPECT_EQ(j->CpEtiqueta.FieldByName(QStringLiteral("codigo"))->AsString(), QStringLiteral("B2"));
         EXPECT_EQ(j->CpEtiqueta.FieldByName(QStringLiteral("qtde"))->AsFloat(), 1);
         j->CpEtiqueta.FieldByName(QStringLiteral("codigo"))->SetText(QStringLiteral("A1"));
         EXPECT_EQ(j->CpEtiqueta.FieldByName(QStringLiteral("descricao"))->AsString(), QStringLiteral("CAFÉ D'AVILA"));
         EXPECT_EQ(j->CpEtiqueta.FieldByName(QStringLiteral("PrecoPromocao"))->AsFloat(), 11);
         j->CpEtiqueta.FieldByName(QStringLiteral("qtde"))->SetAsFloat(0.4);
       }),
       pressiona(QStringLiteral("BtEtiquetaSalvar")),
       comoJanela<TCodigoBarra>([](TCodigoBarra* j) {
         // 0.4 refused: still editing; 0.6 accepted.
         EXPECT_EQ(j->CpEtiqueta.State(), dsEdit);
         j->CpEtiqueta.FieldByName(QStringLiteral("qtde"))->SetAsFloat(0.6);
       }),
       pressiona(QStringLiteral("BtEtiquetaSalvar")),
       comoJanela<TCodigoBarra>([](TCodigoBarra* j) {
         EXPECT_EQ(j->CpEtiqueta.State(), dsBrowse);
         // Sorting by a column's title.
         j->DbgCpEtiqueta->OnTitleClick(j->DbgCpEtiqueta->Columns().Items(4));
         EXPECT_EQ(codigos(j), (QStringList{"A1", "B2"}));
       }),
       // "Apagar Tudo": the first answer keeps the batch.
       pressiona(QStringLiteral("BtEtiquetaLimpar")),
       comoJanela<TCodigoBarra>([](TCodigoBarra* j) { EXPECT_EQ(j->CpEtiqueta.RecordCount(), 2); }),
       pressiona(QStringLiteral("BtEtiquetaLimpar")),
       comoJanela<TCodigoBarra>([](TCodigoBarra* j) { EXPECT_TRUE(j->CpEtiqueta.IsEmpty()); }),
       pressiona(QStringLiteral("BtEtiquetaSaida"))});
  AbreGeradorEtiquetas(false);
  EXPECT_EQ(p.roteiro.textos(),
            (QStringList{"Ana código não encontrado !!!", "Ana, quantidade não pode ser menor ou igual a zero !!!",
                         "Ana, deseja realmente apagar todos os registros de geração de etiquetas ?",
                         "Ana, deseja realmente apagar todos os registros de geração de etiquetas ?"}));
  EXPECT_TRUE(batch().isEmpty());
}

// A quantity typed on a row and not yet saved is stored when a column's title
// sorts the batch, where the batch read again in the new order dropped it: 7
// labels typed over 1 stayed 1.
TEST_F(CodBarraTest, SortingPostsTheRowBeingTyped) {
  p.roteiro.janela({comoJanela<TCodigoBarra>([](TCodigoBarra* j) {
                      esperaAtiva(j);
                      ASSERT_TRUE(j->CpEtiqueta.Locate(QStringLiteral("codigo"), QStringLiteral("B2")));
                      j->DbgCpEtiqueta->setFocus();
                      j->DbgCpEtiqueta->SetSelectedIndex(4);  // "Qtde"
                    }),
                    digita(QStringLiteral("7")), comoJanela<TCodigoBarra>([](TCodigoBarra* j) {
                      QHeaderView* h = j->DbgCpEtiqueta->horizontalHeader();
                      QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                                        QPoint(h->sectionViewportPosition(3) + 5, h->height() / 2));
                      EXPECT_EQ(j->CpEtiqueta.State(), dsBrowse);
                    }),
                    pressiona(QStringLiteral("BtEtiquetaSaida"))});
  AbreGeradorEtiquetas(false);
  EXPECT_EQ(batch(), (QStringList{"A1|FA1|CAFÉ D'AVILA|2|", "B2|FB2|AÇÚCAR|7|"}));
}

// A related unit chosen for a product's label takes the unit's own prices; a
// unit without a sale price of its own is labelled at the product's prices for
// the units it holds, as the till sells it: a pack of 6 of a product at 12,50
// (promotion 11,00) is 75,00 and 66,00, where its label read 0,00.
TEST_F(CodBarraTest, UnidadeRelacionadaPrecoDaEtiqueta) {
  GuardaGlobal relacionada{UsaUnidadeRelacionada, true};
  p.executa("insert into estoqueunidade (id_estoque,empresa,unidade,qtde,codigofornecedor,precovenda,precopromocao) "
            "select recno,'LOJA','CX',12,'CXA1',100,90 from estoque where codigo='A1' union all "
            "select recno,'LOJA','PC',6,'PCA1',0,0 from estoque where codigo='A1'");
  QString unidade;
  DefineEscolheUnidadeRelacionada([&unidade](const QString&, const QString&, const QString&, const QString&) {
    EscolhaUnidadeRelacionada e;
    e.Unidade = unidade;
    return e;
  });
  const struct {
    const char* unidade;
    const char* precos;
  } casos[] = {{"CX", "CXA1|100|90|0|0"}, {"PC", "PCA1|75|66|0|0"}, {"", "FA1|12.5|11|0|0"}};
  p.roteiro.janela({comoJanela<TCodigoBarra>([&](TCodigoBarra* j) {
                      esperaAtiva(j);
                      for (const auto& c : casos) {
                        SCOPED_TRACE(c.unidade);
                        unidade = QLatin1String(c.unidade);
                        j->CpEtiqueta.First();
                        j->CpEtiqueta.Edit();
                        j->CpEtiqueta.FieldByName(QStringLiteral("codigo"))->SetText(QStringLiteral("A1"));
                        QStringList v{j->CpEtiqueta.FieldByName(QStringLiteral("codigofornecedor"))->AsString()};
                        for (const char* f : {"precovenda", "PrecoPromocao", "PrecoRevenda", "PrecoPromocaoRevenda"})
                          v << QString::number(j->CpEtiqueta.FieldByName(QLatin1String(f))->AsFloat());
                        EXPECT_EQ(v.join(u'|').toStdString(), c.precos);
                        j->CpEtiqueta.Cancel();
                      }
                    }),
                    pressiona(QStringLiteral("BtEtiquetaSaida"))});
  AbreGeradorEtiquetas(false);
  DefineEscolheUnidadeRelacionada({});
}

TEST_F(CodBarraTest, SerialsOfTheRowsOwnProductOnly) {
  p.executa("insert into seriecp (empresa,numero,codigo,codigobarra) values ('LOJA','CP1','A1','SERIE-A1-0000000001'),"
            "('LOJA','CP1','A1','SA2'),('LOJA','CP1','B2','SB1'),('LOJA','CP2','A1','OUTRA')");
  const QStringList esperado{"SB1|SB1|AÇÚCAR|1|Serie", "SA2|SA2|CAFÉ D'AVILA|1|Serie",
                             "SERIE-A1-00|SERIE-A1-0000000001|CAFÉ D'AVILA|1|Serie"};
  p.roteiro.janela({pressiona(QStringLiteral("BtEtiquetaSerial")), pressiona(QStringLiteral("BtEtiquetaSerial")),
                    comoJanela<TCodigoBarra>([](TCodigoBarra* j) { EXPECT_EQ(j->CpEtiqueta.RecordCount(), 3); }),
                    pressiona(QStringLiteral("BtEtiquetaSaida"))});
  AbreGeradorEtiquetas(false);
  QStringList b = batch();
  b.sort();
  QStringList e = esperado;
  e.sort();
  EXPECT_EQ(b, e);
}

// A document that brought the product in two lines (2 and 3 units) gives the batch
// one row a line; its serials are labelled once, not once for each line.
TEST_F(CodBarraTest, SerialsOfAProductInTwoLinesLabelledOnce) {
  p.amb.executaTmp(QStringLiteral("insert into ") + lote +
                   QStringLiteral(" (empresa,numero,codigo,codigofornecedor,descricao,qtde,precovenda) values "
                                  "('LOJA','CP1','A1','FA1','CAFÉ D''AVILA',3,12.5)"));
  p.executa("insert into seriecp (empresa,numero,codigo,codigobarra) values ('LOJA','CP1','A1','SA1'),"
            "('LOJA','CP1','A1','SA2'),('LOJA','CP1','a1','SA3'),('LOJA','CP1','B2','SB1')");
  p.roteiro.janela({pressiona(QStringLiteral("BtEtiquetaSerial")),
                    comoJanela<TCodigoBarra>([](TCodigoBarra* j) { EXPECT_EQ(j->CpEtiqueta.RecordCount(), 4); }),
                    pressiona(QStringLiteral("BtEtiquetaSaida"))});
  AbreGeradorEtiquetas(false);
  QStringList b = batch();
  b.sort();
  EXPECT_EQ(b, (QStringList{"SA1|SA1|CAFÉ D'AVILA|1|Serie", "SA2|SA2|CAFÉ D'AVILA|1|Serie",
                            "SA3|SA3|CAFÉ D'AVILA|1|Serie", "SB1|SB1|AÇÚCAR|1|Serie"}));
}

TEST_F(CodBarraTest, SigaPrintsTheBatchAndTheTestPrint) {
  std::shared_ptr<const kv::rel::Paginas> impressas;
  auto preview = [&impressas] {
    return comoJanela<TPreImprimeNovo>([&impressas](TPreImprimeNovo* v) {
      impressas = v->Paginas();
      v->Close();
    });
  };
  p.roteiro.janela({comoJanela<TCodigoBarra>([](TCodigoBarra* j) { j->CodigoFabrica->setChecked(true); }),
                    pressiona(QStringLiteral("BtEtiquetaSiga")),
                    // The preview closed, the generator is still open and has the keyboard.
                    comoJanela<TCodigoBarra>([](TCodigoBarra* j) {
                      EXPECT_EQ(j->ModalResult(), mrNone) << "closed with the preview";
                      esperaAtiva(j);
                    }),
                    pressiona(QStringLiteral("BtEtiquetaSaida"))});
  p.roteiro.janela(preview());
  AbreGeradorEtiquetas(false);
  ASSERT_TRUE(impressas);
  QStringList cods;
  for (const auto& i : impressas->Lista.at(0).Itens)
    if (i.Elemento.startsWith(QStringLiteral("Cod")) && i.Tipo == kv::rel::TipoItem::Texto) cods << i.Texto;
  EXPECT_EQ(cods, (QStringList{"FA1", "FA1", "FB2"}));
  // The batch keeps the factory codes for the next opening.
  EXPECT_EQ(batch().first(), QStringLiteral("FA1|FA1|CAFÉ D'AVILA|2|"));

  // The test print: seven full rows of the sample.
  impressas.reset();
  p.roteiro.janela({pressiona(QStringLiteral("BtEtiquetaSiga")), pressiona(QStringLiteral("BtEtiquetaSaida"))});
  p.roteiro.janela(preview());
  AbreGeradorEtiquetas(false, true);
  ASSERT_TRUE(impressas);
  int linhas = 0;
  for (const auto& pg : impressas->Lista)
    for (const auto& i : pg.Itens)
      if (i.Elemento == u"Cod1" && i.Tipo == kv::rel::TipoItem::Texto) ++linhas;
  EXPECT_EQ(linhas, 7);
}

// Labels "Em Função do Código Fábrica" for products whose factory code is an EAN-13
// (longer than the batch's own code): every label carries its whole factory code,
// nothing is refused, and the batch row keeps a code of its own, never a cut one.
TEST_F(CodBarraTest, SigaFactoryCodeLongerThanTheBatchCode) {
  p.amb.executaTmp(QStringLiteral("update ") + lote +
                   QStringLiteral(" set codigofornecedor='7891234567895' where codigo='A1'"));
  const std::shared_ptr<const kv::rel::Paginas> impressas = siga(true);
  ASSERT_TRUE(impressas);
  QStringList cods;
  for (const auto& i : impressas->Lista.at(0).Itens)
    if (i.Elemento.startsWith(QStringLiteral("Cod")) && i.Tipo == kv::rel::TipoItem::Texto) cods << i.Texto;
  EXPECT_EQ(cods, (QStringList{"7891234567895", "7891234567895", "FB2"}));
  // The short factory code became the row's code; the long one left the row its own.
  QStringList b = batch();
  b.sort();
  EXPECT_EQ(b, (QStringList{"A1|7891234567895|CAFÉ D'AVILA|2|", "FB2|FB2|AÇÚCAR|1|"}));
}

// A product text as long as the register holds (80 characters, no label text of
// its own) is printed whole on its labels, where Siga was refused and nothing printed.
TEST_F(CodBarraTest, SigaPrintsTheWholeLongestText) {
  const QString longa = QStringLiteral("CAFÉ TORRADO E MOÍDO EXTRA FORTE PACOTE A VÁCUO 500G MARCA DA CASA SAFRA 2026 XY");
  ASSERT_EQ(longa.size(), 80);
  p.amb.executaTmp(QStringLiteral("update ") + lote + QStringLiteral(" set descricao='") + longa +
                   QStringLiteral("' where codigo='A1'"));
  ASSERT_TRUE(siga(false));
  EXPECT_EQ(p.amb.valor(QStringLiteral("select count(*) from %1.%2 where descricao1=%3")
                            .arg(p.amb.bancoTmp(), NomeTabelaMaquina(QStringLiteral("tempcodbarra")), QString(u'\'' + longa + u'\''))),
            QStringLiteral("1"));
}

// An instalment count typed with decimals is refused naming its field before
// anything prints, never printed as no instalments.
TEST_F(CodBarraTest, SigaRecusaParcelasComCasas) {
  p.roteiro.responde(QStringLiteral("OK"));
  p.roteiro.janela({comoJanela<TCodigoBarra>([](TCodigoBarra* j) { j->Qt2->clear(); }), foca(QStringLiteral("Qt2")),
                    digita(QStringLiteral("2,5")), pressiona(QStringLiteral("BtEtiquetaSiga")),
                    comoJanela<TCodigoBarra>([](TCodigoBarra* j) { EXPECT_TRUE(j->Qt2->hasFocus()); }),
                    pressiona(QStringLiteral("BtEtiquetaSaida"))});
  AbreGeradorEtiquetas(false);
  EXPECT_EQ(p.roteiro.textos(), QStringList{"Ana, o campo [Qtde Parcelas 2] não aceita casas decimais !!!"});
}

// The test print in each layout: the sample's seven rows through the layout's preview,
// nothing for the line-II and grid layouts, which have no sample.
TEST_F(CodBarraTest, TestPrintInEachLayout) {
  const struct {
    const char* tipo;
    bool imprime;
  } casos[] = {{"Genérica", true},
               {"Vários Preços", true},
               {"JetForm - 2 Linhas", true},
               {"JetForm - 3 Linhas", true},
               {"JetForm - 2 colunas", true},
               {"JetForm - 3 Linhas II", false},
               {"JetForm - 3 Linhas Grade", false},
               {"JetForm - 3 BARRAS Grade", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipo);
    ExecutaSqlLancamento(QStringLiteral("update ") + NomeTabelaMaquina(QStringLiteral("configgrl")) +
                             QStringLiteral(" set ImpressoraBarra=:t"),
                         {{QStringLiteral("t"), QString::fromUtf8(c.tipo)}}, &p.amb.db().Local);
    std::shared_ptr<const kv::rel::Paginas> impressas;
    p.roteiro.janela({pressiona(QStringLiteral("BtEtiquetaSiga")), pressiona(QStringLiteral("BtEtiquetaSaida"))});
    if (c.imprime)
      p.roteiro.janela(comoJanela<TPreImprimeNovo>([&impressas](TPreImprimeNovo* v) {
        impressas = v->Paginas();
        v->Close();
      }));
    AbreGeradorEtiquetas(false, true);
    if (!c.imprime) continue;
    ASSERT_TRUE(impressas);
    int barras = 0, descricoes = 0;
    for (const auto& pg : impressas->Lista)
      for (const auto& i : pg.Itens) {
        barras += i.Tipo == kv::rel::TipoItem::Retangulo;
        descricoes += i.Texto.startsWith(QStringLiteral("DESCRIÇÃO DO PRODUTO"));
      }
    EXPECT_GT(barras, 0);
    EXPECT_GE(descricoes, 7);
  }
}

// A template of the label data table (pool dataset 1) and the workstation's settings
// (dataset 2): a code and its barcode per row, the labels per row and the letter size.
std::unique_ptr<TRLReport> modeloEtiquetaTeste(const ContextoModelo& c) {
  auto r = std::make_unique<TRLReport>(QStringLiteral("etiquetateste"));
  r->DataSource = c.Dados(1);
  auto* cab = new TRLBand(r.get(), btTitle, QStringLiteral("Cabecalho"));
  auto* colunas = new TRLDBText(cab, QStringLiteral("Colunas"));
  colunas->DataSource = c.Dados(2);
  colunas->DataField = QStringLiteral("QtdeColunas");
  auto* fonte = new TRLLabel(cab, QStringLiteral("Fonte"), c.Variavel(QStringLiteral("TituloTerciario")));
  fonte->Left = 100;
  auto* det = new TRLBand(r.get(), btDetail, QStringLiteral("Detalhe"));
  for (const char* campo : {"COD1", "COD2"}) {
    auto* t = new TRLDBText(det, QString::fromLatin1(campo));
    t->DataField = QString::fromLatin1(campo);
    t->Left = campo[3] == '1' ? 0 : 200;
  }
  return r;
}

TEST_F(CodBarraTest, TemplateLayoutsPrintTheTemplateOfTheirTitleOnly) {
  InstalaJanelaRelatorioFast();
  RegistraModeloRelatorio(QStringLiteral("etiquetateste.fr3"), modeloEtiquetaTeste);
  p.executa("delete from impressaotipo");
  p.executa("insert into impressaotipo (modulo,tituloformulario,nomeformulario,ativo) values "
            "('etiquetas','Gôndola D''Ávila','etiquetateste.fr3','S')");
  const QString config = NomeTabelaMaquina(QStringLiteral("configgrl"));
  auto tipo = [&](const char* t) {
    ExecutaSqlLancamento(QStringLiteral("update ") + config + QStringLiteral(" set ImpressoraBarra=:t"),
                         {{QStringLiteral("t"), QString::fromUtf8(t)}}, &p.amb.db().Local);
  };
  tipo("Gôndola D'Ávila");
  std::shared_ptr<const kv::rel::Paginas> impressas;
  p.roteiro.janela({pressiona(QStringLiteral("BtEtiquetaSiga")),
                    comoJanela<TCodigoBarra>([](TCodigoBarra* j) {
                      // Back from the template: the screen restored and the pool freed.
                      EXPECT_FALSE(j->isMinimized());
                      EXPECT_EQ(DbFrp, nullptr);
                    }),
                    pressiona(QStringLiteral("BtEtiquetaSaida"))});
  p.roteiro.janela({comoJanela<TPreImprimeFast>([&impressas](TPreImprimeFast* v) {
                      esperaAtiva(v);
                      impressas = v->Paginas();
                    }),
                    pressiona(QStringLiteral("BtSair"))});
  AbreGeradorEtiquetas(false);
  ASSERT_TRUE(impressas);
  QMap<QString, QStringList> textos;
  for (const auto& pg : impressas->Lista)
    for (const auto& i : pg.Itens)
      if (i.Tipo == kv::rel::TipoItem::Texto) textos[i.Elemento] << i.Texto;
  EXPECT_EQ(textos.value(QStringLiteral("COD1")), (QStringList{"A1", "B2"}));
  EXPECT_EQ(textos.value(QStringLiteral("COD2")), QStringList{"A1"});
  EXPECT_EQ(textos.value(QStringLiteral("Colunas")), QStringList{"2"});
  EXPECT_EQ(textos.value(QStringLiteral("Fonte")), QStringList{"9"});

  // A title registered nowhere, and the test print of a template layout: nothing is
  // printed and nothing said.
  tipo("Sem Modelo");
  p.roteiro.janela({pressiona(QStringLiteral("BtEtiquetaSiga")), pressiona(QStringLiteral("BtEtiquetaSaida"))});
  AbreGeradorEtiquetas(false);
  tipo("Gôndola D'Ávila");
  p.roteiro.janela({pressiona(QStringLiteral("BtEtiquetaSiga")), pressiona(QStringLiteral("BtEtiquetaSaida"))});
  AbreGeradorEtiquetas(false, true);
  EXPECT_TRUE(p.roteiro.textos().isEmpty());
  RemoveModeloRelatorio(QStringLiteral("etiquetateste.fr3"));
}

TEST_F(CodBarraTest, SettingsScreenSavesAndTestPrints) {
  const QString config = NomeTabelaMaquina(QStringLiteral("configgrl"));
  p.amb.db().Local.ExecuteDirect(QStringLiteral("delete from ") + config);
  p.executa("delete from impressaotipo");
  p.executa("insert into impressaotipo (modulo,tituloformulario,nomeformulario,ativo) values "
            "('etiquetas','Minha Etiqueta','minha.fr3','S'),('etiquetas','Velha','velha.fr3','N'),"
            "('vendas','Pedido','pedido.fr3','S')");
  std::shared_ptr<const kv::rel::Paginas> impressas;
  for (const char* r : {"OK", "OK"}) p.roteiro.responde(QString::fromLatin1(r));
  p.roteiro.janela(
      {comoJanela<TEstoqueConfigEtiqueta>([](TEstoqueConfigEtiqueta* j) {
         esperaAtiva(j);
         captura(j, "config_etiqueta");
         EXPECT_LE((j->frameGeometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center())
                       .manhattanLength(),
                   15)
             << j->x() << "," << j->y() << " " << j->width() << "x" << j->height();
         QStringList tipos;
         for (int i = 0; i < j->CbTermica->count(); ++i) tipos << j->CbTermica->itemText(i);
         EXPECT_EQ(tipos, (QStringList{"", "JetForm - 2 colunas", "JetForm - 3 Linhas", "JetForm - 3 Linhas II",
                                       "JetForm - 2 Linhas", "JetForm - 3 Linhas Grade", "JetForm - 3 BARRAS Grade",
                                       "Genérica", "Vários Preços", "", "Minha Etiqueta"}));
         EXPECT_FALSE(j->CkPreco->isChecked());
         EXPECT_TRUE(j->DbQtde->text().isEmpty());
         EXPECT_FALSE(j->CbTipoEANcodbarra->isVisibleTo(j));
         j->CbTermica->setCurrentText(QStringLiteral("JetForm - 3 Linhas Grade"));
         EXPECT_FALSE(j->DbAlturaBarra->isVisibleTo(j));
         EXPECT_FALSE(j->CkPrecoLado->isVisibleTo(j));
         for (QWidget* w : {static_cast<QWidget*>(j->DbQtde), static_cast<QWidget*>(j->DbTopo),
                            static_cast<QWidget*>(j->DbMargem), static_cast<QWidget*>(j->DbMargemInferior)})
           EXPECT_TRUE(w->isVisibleTo(j)) << w->objectName().toStdString();
         j->CbTermica->setCurrentText(QStringLiteral("Genérica"));
         EXPECT_TRUE(j->DbAlturaBarra->isVisibleTo(j));
         EXPECT_TRUE(j->CbTipoEANcodbarra->isVisibleTo(j));
         // A warning for Interleaved 2 of 5, none back to Code 39.
         j->CbTipoEANcodbarra->setCurrentText(QStringLiteral("bcCode2OF5Interleaved"));
         j->CbTipoEANcodbarra->setCurrentText(QStringLiteral("bcCode39"));
         // Enter goes on to the next field.
         j->DbQtde->setFocus();
         QCoreApplication::processEvents();
         ASSERT_EQ(QApplication::focusWidget(), j->DbQtde);
         QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
         QApplication::sendEvent(j->DbQtde, &enter);
         EXPECT_EQ(QApplication::focusWidget(), j->DbAlturaBarra)
             << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
         j->DbQtde->setText(QStringLiteral("3"));
         j->DbComprimentoBarra->setText(QStringLiteral("150"));
         j->DbAlturaBarra->setText(QStringLiteral("40"));
         j->DbAlturaEtiqueta->setText(QStringLiteral("100"));
         j->CkPreco->setChecked(true);
       }),
       pressiona(QStringLiteral("BtGravar")), pressiona(QStringLiteral("GeraCodigoTeste")),
       pressiona(QStringLiteral("BtSair"))});
  p.roteiro.janela({comoJanela<TCodigoBarra>([](TCodigoBarra* j) {
                      esperaAtiva(j);
                      EXPECT_TRUE(j->CpEtiqueta.IsEmpty());
                      EXPECT_FALSE(j->CkSemPreco->isChecked());
                    }),
                    pressiona(QStringLiteral("BtEtiquetaSiga")), pressiona(QStringLiteral("BtEtiquetaSaida"))});
  p.roteiro.janela(comoJanela<TPreImprimeNovo>([&impressas](TPreImprimeNovo* v) {
    impressas = v->Paginas();
    v->Close();
  }));
  AbreConfiguracaoEtiqueta();
  EXPECT_EQ(p.roteiro.textos(),
            (QStringList{"Ana, Para este tipo de código de barra o sistema somente aceitará números para formar o "
                         "código de barra!!!",
                         "Ana, dados gravados !!!"}));
  EXPECT_EQ(p.amb.linhas(QStringLiteral("select ImpressoraBarra,QtdeColunas,ImprimePreco,tipoeancodbarra from %1.%2")
                             .arg(p.amb.banco(), config)),
            QStringList{"Genérica|3|T|bcCode39"});
  ASSERT_TRUE(impressas);
  // Seven rows of three labels, each with its price.
  int codigos = 0, precos = 0;
  for (const auto& pg : impressas->Lista)
    for (const auto& i : pg.Itens) {
      if (i.Tipo != kv::rel::TipoItem::Texto) continue;
      if (i.Elemento.startsWith(QStringLiteral("Cod"))) ++codigos;
      if (i.Elemento.startsWith(QStringLiteral("Preco"))) ++precos;
    }
  EXPECT_EQ(codigos, 21);
  EXPECT_EQ(precos, 21);
}

// A size typed with letters or a fraction is refused with its field's caption,
// the focus goes to it and nothing is saved (it used to be stored as 0 and the
// screen said "dados gravados"); a thousands mark and a decimal comma are read the
// shop's way.
TEST_F(CodBarraTest, SettingsScreenRefusesASizeThatIsNoNumber) {
  const QString config = NomeTabelaMaquina(QStringLiteral("configgrl"));
  for (const char* r : {"OK", "OK", "OK"}) p.roteiro.responde(QString::fromLatin1(r));
  p.roteiro.janela({comoJanela<TEstoqueConfigEtiqueta>([](TEstoqueConfigEtiqueta* j) {
                      esperaAtiva(j);
                      j->DbAlturaBarra->setText(QStringLiteral("4O"));
                    }),
                    pressiona(QStringLiteral("BtGravar")),
                    comoJanela<TEstoqueConfigEtiqueta>([](TEstoqueConfigEtiqueta* j) {
                      EXPECT_EQ(QApplication::focusWidget(), j->DbAlturaBarra);
                      j->DbAlturaBarra->setText(QStringLiteral("40"));
                      j->DbQtde->setText(QStringLiteral("2,5"));
                    }),
                    pressiona(QStringLiteral("GeraCodigoTeste")),
                    comoJanela<TEstoqueConfigEtiqueta>([](TEstoqueConfigEtiqueta* j) {
                      EXPECT_EQ(QApplication::focusWidget(), j->DbQtde);
                      j->DbQtde->setText(QStringLiteral("3"));
                      j->DbComprimentoBarra->setText(QStringLiteral("1.000"));
                      j->DbAlturaPagina->setText(QStringLiteral("297,5"));
                    }),
                    pressiona(QStringLiteral("BtGravar")), pressiona(QStringLiteral("BtSair"))});
  const auto salvo = [&] {
    return p.amb.linhas(
        QStringLiteral("select AlturaBarra,QtdeColunas,ComprimentoBarra,cast(AlturaPapelBarra as decimal(8,1)) from "
                       "%1.%2")
            .arg(p.amb.banco(), config));
  };
  AbreConfiguracaoEtiqueta();
  EXPECT_EQ(p.roteiro.textos(),
            (QStringList{"Ana, o campo [Altura do Código de Barra] não é um número válido !!!",
                         "Ana, o campo [Qtde de Colunas por Linha] não aceita casas decimais !!!",
                         "Ana, dados gravados !!!"}));
  EXPECT_EQ(salvo(), QStringList{"40|3|1000|297.5"});
}

// A right click on the settings panel, a setting (the editable label-type list
// included) or a button opens the help topic named after it; a right click on
// "Gravar" saves nothing.
TEST_F(CodBarraTest, SettingsScreenOpensTheHelpOfWhatIsRightClicked) {
  AbridorDeAjuda ajuda;
  QList<QUrl>& abertos = ajuda.Abertos;
  p.roteiro.janela({comoJanela<TEstoqueConfigEtiqueta>([&](TEstoqueConfigEtiqueta* j) {
                      esperaAtiva(j);
                      EXPECT_EQ(SemAjudaNoCliqueDireito({j->PnConfig, j->CbTermica, j->DbAlturaBarra, j->CkPreco,
                                                         j->BtGravar, j->GeraCodigoTeste},
                                                        abertos),
                                QStringList());
                    }),
                    pressiona(QStringLiteral("BtSair"))});
  AbreConfiguracaoEtiqueta();
  EXPECT_TRUE(p.roteiro.falhas().isEmpty()) << p.roteiro.falhas().join('\n').toStdString();
  EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join('\n').toStdString();
}

// A workstation that never saved its label settings prints the prices above and
// below the barcodes: the screen shows both ticked, and a save without touching them
// keeps them on for the labels.
TEST_F(CodBarraTest, SettingsScreenShowsThePricesAboveAndBelowOnByDefault) {
  const QString config = NomeTabelaMaquina(QStringLiteral("configgrl"));
  ASSERT_TRUE(p.amb.linhas(QStringLiteral("select ImprimePrecoAcima,ImprimePrecoAbaixo from %1.%2 where "
                                          "ImprimePrecoAcima is not null or ImprimePrecoAbaixo is not null")
                               .arg(p.amb.banco(), config))
                  .isEmpty());
  p.roteiro.responde(QStringLiteral("OK"));
  p.roteiro.janela({comoJanela<TEstoqueConfigEtiqueta>([](TEstoqueConfigEtiqueta* j) {
                      esperaAtiva(j);
                      EXPECT_TRUE(j->CkPrecoAcima->isChecked());
                      EXPECT_TRUE(j->CkPrecoAbaixo->isChecked());
                    }),
                    pressiona(QStringLiteral("BtGravar")), pressiona(QStringLiteral("BtSair"))});
  AbreConfiguracaoEtiqueta();
  EXPECT_EQ(p.roteiro.textos(), QStringList{"Ana, dados gravados !!!"});
  EXPECT_EQ(p.amb.linhas(QStringLiteral("select ImprimePrecoAcima,ImprimePrecoAbaixo from %1.%2")
                             .arg(p.amb.banco(), config)),
            QStringList{"T|T"});
  // Saved off, the screen shows them off.
  p.amb.executa(QStringLiteral("update %1.%2 set ImprimePrecoAcima='F'").arg(p.amb.banco(), config));
  p.roteiro.janela({comoJanela<TEstoqueConfigEtiqueta>([](TEstoqueConfigEtiqueta* j) {
                      esperaAtiva(j);
                      EXPECT_FALSE(j->CkPrecoAcima->isChecked());
                      EXPECT_TRUE(j->CkPrecoAbaixo->isChecked());
                    }),
                    pressiona(QStringLiteral("BtSair"))});
  AbreConfiguracaoEtiqueta();
  EXPECT_TRUE(p.roteiro.falhas().isEmpty()) << p.roteiro.falhas().join('\n').toStdString();
}

}  // namespace
}  // namespace kvtest
