// The till's product list opened from the movement documents screen, as a
// clerk uses it: F3 on the code of a sale item begun lists the header company's products
// without the goods for own use, and the product picked becomes the new item (a
// service with the default ISS); leaving the list without a choice adds nothing.
#include <QApplication>

#include "platform/KvAbort.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvGrade.h"
#include "pos/gui/CxGeralVidracaria.h"
#include "pos/gui/PagarMovimento.h"
#include "pos/gui/ProdCx.h"
#include "stock/gui/EstMov.h"
#include "stock/gui/EstMovOperacoes.h"
#include "stock/gui/EstMovRegistros.h"
#include "stock/tests/EstMovTeste.h"
#include "tests/support/KvCliqueTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

class MovimentoProdutosTest : public EstMovTeste {
protected:
  void SetUp() override {
    EstMovTeste::SetUp();
    for (const char* t : {"estoque", "empresa", "estoquereferencia"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("insert into empresa (descricao,id_empresa) values ('LOJA',1)");
    p.executa("insert into estoque (codigo,empresa,descricao,saldo,precovenda,ativo,unidade,tipoproduto,iss) values "
              "('A','LOJA','ARROZ',10,30,'S','UN','Produto',0),('S','LOJA','MONTAGEM',0,50,'S','UN','Serviço',0),"
              "('C','LOJA','CAFE DA COPA',10,5,'S','UN','Consumo',0),('A','FILIAL','ARROZ',10,30,'S','UN','Produto',0)");
    cabecalho("venda", "VN-00000001/a0", "1", "JOSE", 0, "data=curdate()");
    InstalaOperacoesMovimento();
    InstalaPagarMovimento();
  }
  void TearDown() override {
    for (const char* b : {"BtIncluir", "BtExcluir", "BtGravar", "BtCancelar"}) DefineAcaoMovimento(QString::fromLatin1(b), {});
    DefineListaProdutosMovimento({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  SessaoMovimento sessaoDaVenda() {
    SessaoMovimento s = sessao({"vendaver", "vendaretroativo", "VendaIncluir", "vendaalterar", "EstVerProdutos"});
    s.Config.IssPadrao = 5;
    return s;
  }
  // The sale of 30,00 (one item) with a glass cut of 130,00 in the glass
  // window's list, ColunasVenda written to its header; the session of the
  // movement screen that opens the window.
  SessaoMovimento vendaComCorte(const QString& ColunasVenda) {
    item("vendadet", "VN-00000001/a0", "A", 30);
    p.executa("update venda set " + ColunasVenda + " where numero='VN-00000001/a0'");
    p.modulo->CriaTmpVidro(nullptr, nullptr);
    SessaoMovimento s = sessao({"vendaver", "vendaretroativo", "VendaIncluir", "vendaalterar", "cortevidrover"});
    p.executa("insert into " + cortes(s) +
              " (recno,codigo,descricao,qtde,altura,largura,cortar,cobrar,unitario,base,total) values "
              "(1,'A','ARROZ',1,1.3,1,1.3,1.3,100,65,130)");
    InstalaVidracariaMovimento();
    return s;
  }
  QString cortes(const SessaoMovimento& s) const { return p.amb.bancoTmp() + "." + s.Base.TabelaMaquina("tempvidro"); }
  static void naColuna(TDBGrid* g, const char* Campo) {
    const QList<TColumn*> v = g->ColunasVisiveis();
    for (int i = 0; i < v.size(); ++i)
      if (v[i]->FieldName().compare(QLatin1String(Campo), Qt::CaseInsensitive) == 0) g->SetSelectedIndex(i);
  }
};

TEST_F(MovimentoProdutosTest, F3NoCodigoEscolheNaListaDoCaixa) {
  TEstoqueSaida tela(sessaoDaVenda());
  tela.Show();
  tela.activateWindow();
  // An item begun with Insert, its code column chosen.
  teclaEm(tela.DbgVendaDetalhe, Qt::Key_Insert);
  ASSERT_EQ(tela.Arq->Itens().State(), dsInsert) << p.roteiro.textos().join('|').toStdString();
  naColuna(tela.DbgVendaDetalhe, "codigo");
  QStringList listados;
  p.roteiro.janela({comoJanela<TListaProdutosCaixa>([&](TListaProdutosCaixa* j) {
                      EXPECT_EQ(QApplication::activeModalWidget(), j);
                      EXPECT_EQ(j->EditEmpresa->text(), "LOJA");
                      for (j->EstoqueCx.First(); !j->EstoqueCx.Eof(); j->EstoqueCx.Next())
                        listados << j->EstoqueCx.FieldByName("codigo")->AsString();
                      ASSERT_TRUE(j->EstoqueCx.Locate("codigo", "S"));
                      j->DbgProduto->setFocus();
                    }),
                    tecla(Qt::Key_Return), pressiona(QStringLiteral("BtTransfereEscolha"))});
  teclaEm(tela.DbgVendaDetalhe, Qt::Key_F3);
  listados.sort();
  EXPECT_EQ(listados, (QStringList{"A", "S"}));
  TZQuery& itens = tela.Arq->Itens();
  ASSERT_EQ(itens.State(), dsInsert) << p.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(itens.FieldByName("codigo")->AsString(), "S");
  EXPECT_EQ(itens.FieldByName("descricao")->AsString(), "MONTAGEM");
  EXPECT_DOUBLE_EQ(itens.FieldByName("iss")->AsFloat(), 5);
  EXPECT_EQ(tela.DbgVendaDetalhe->SelectedField()->FieldName().toLower(), "qtde");
  EXPECT_EQ(QApplication::activeWindow(), &tela);
  itens.Cancel();
  // Left with Esc: the item begun stays empty and the screen is the active window.
  teclaEm(tela.DbgVendaDetalhe, Qt::Key_Insert);
  naColuna(tela.DbgVendaDetalhe, "codigo");
  p.roteiro.janela({tecla(Qt::Key_Escape)});
  teclaEm(tela.DbgVendaDetalhe, Qt::Key_F3);
  EXPECT_TRUE(itens.FieldByName("codigo")->AsString().isEmpty());
  EXPECT_EQ(QApplication::activeWindow(), &tela);
}

TEST_F(MovimentoProdutosTest, CorteDeVidroAtualizaOTotalDoDocumento) {
  // A document of 30,00 (one item) gets a glass cut of 130,00 from the glass window.
  SessaoMovimento s = vendaComCorte("total=30");
  TEstoqueSaida tela(s);
  tela.Show();
  tela.activateWindow();
  ASSERT_TRUE(tela.BtVidro->isVisible());
  p.roteiro.janela({comoJanela<TVidracaria>([](TVidracaria* j) { EXPECT_EQ(QApplication::activeModalWidget(), j); }),
                    pressiona(QStringLiteral("VidroTransferir"))});
  clica(tela.BtVidro);
  DefineAcaoMovimento(QStringLiteral("BtVidro"), {});
  EXPECT_EQ(valor("select concat(cast(total as double)) from venda where numero='VN-00000001/a0'"), "160");
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(tela.isVisible());
}

// A document another movement is linked to refuses the glass cuts with the
// movement screen's own message, naming the type the screen shows.
TEST_F(MovimentoProdutosTest, CorteDeVidroRecusadoNoDocumentoVinculado) {
  SessaoMovimento s = vendaComCorte("total=30,placa='SI-00000004/a0'");
  TEstoqueSaida tela(s);
  tela.Show();
  tela.activateWindow();
  QStringList erros;
  const kv::ManipuladorErro antes = kv::manipuladorErroAtual();
  kv::defineManipuladorErro([&erros](const QString& m) { erros << m; });
  p.roteiro.janela({pressiona(QStringLiteral("VidroTransferir")), tecla(Qt::Key_Escape)});
  clica(tela.BtVidro);
  kv::defineManipuladorErro(antes);
  DefineAcaoMovimento(QStringLiteral("BtVidro"), {});
  EXPECT_EQ(erros, QStringList{"ana não é possível incluir itens em um movimento que tenha outro movimento vínculado "
                               "crie outra Movimento de Venda e inclua o novo ítem !!!"});
  EXPECT_EQ(valor("select count(*) from vendadet where numero='VN-00000001/a0'"), "1");
  EXPECT_EQ(valor("select count(*) from " + cortes(s)), "1");
}

}  // namespace
}  // namespace kvtest
