// The list filter on the movement screen, used as a clerk uses it: the panel
// opened by its icon, a name with an apostrophe typed and applied, a wrong date
// refused with the focus kept, the filter cancelled with and without the
// retroactive right, the fields cleared around the locked ones, the extra fields
// excluding each other, a title click while editing, the history mode and its
// refusal for quotations, and the cells painted by the rules.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include "platform/gui/KvControles.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvGrade.h"
#include "platform/gui/KvImageGen.h"
#include "stock/gui/EstMov.h"
#include "stock/gui/EstMovFiltro.h"
#include "stock/tests/EstMovTeste.h"
#include "tests/support/KvCliqueTeste.h"

namespace kvtest {
namespace {

class FiltroTelaTest : public EstMovTeste {
protected:
  void SetUp() override {
    EstMovTeste::SetUp();
    InstalaFiltroMovimento();
    cabecalho("venda", "VN-00000001/a0", "1", "D''ÁVILA LTDA", 10, "data=curdate()");
    cabecalho("venda", "VN-00000002/a0", "1", "JOSE", 20, "data='2024-03-01'");
    cabecalho("movihst", "VN-00000003/a0", "1", "ANTIGO", 30, "data='2020-01-01'");
  }
  void TearDown() override {
    for (const char* b : {"FiltroOff", "FiltroOn", "SaidaFiltro", "FiltroSiga", "CancelaFiltro", "LimpaCampos",
                          "BtHistorico", "BtAtivo", "BtRefresh"})
      DefineAcaoMovimento(QString::fromLatin1(b), {});
    if (TEstoqueSaida* t = MovimentoEstoqueAberto()) t->Free();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  static QStringList numeros(TEstoqueSaida& t) {
    QStringList r;
    for (t.Arq->Venda.First(); !t.Arq->Venda.Eof(); t.Arq->Venda.Next())
      r << t.Arq->Venda.FieldByName(QStringLiteral("Numero"))->AsString();
    r.sort();
    return r;
  }
  static void digita(QWidget* w, const QString& texto) {
    w->setFocus();
    QTest::keyClicks(w, texto);
  }
};

TEST_F(FiltroTelaTest, PainelAplicaRecusaCancelaELimpa) {
  TEstoqueSaida tela(sessao({"vendaver", "movimentovendedorloginver"}, false));
  tela.Show();
  tela.activateWindow();
  ASSERT_TRUE(tela.FiltroOff->isVisible());
  EXPECT_FALSE(tela.FiltroOn->isVisible());
  clica(tela.FiltroOff);
  ASSERT_TRUE(tela.PnFiltro->isVisible());
  EXPECT_FALSE(tela.FiltroOff->isEnabled());
  // A customer with an apostrophe, typed as the clerk types it.
  tela.InicioFiltro->SetText(QString());
  digita(tela.CliForFiltro, QStringLiteral("D'ÁVI"));
  clica(tela.FiltroSiga);
  EXPECT_FALSE(tela.PnFiltro->isVisible());
  EXPECT_EQ(numeros(tela), QStringList{"VN-00000001/a0"});
  EXPECT_TRUE(tela.FiltroOn->isVisible());
  EXPECT_FALSE(tela.FiltroOff->isVisible());
  // A wrong date: told, the focus back in it, nothing applied.
  clica(tela.FiltroOn);
  tela.CliForFiltro->clear();
  tela.InicioFiltro->SetText(QStringLiteral("31/02/2024"));
  clica(tela.FiltroSiga);
  EXPECT_EQ(p.roteiro.ultima().texto, "ana a data Inicial está Incorreta, por favor Verifique.");
  EXPECT_TRUE(tela.PnFiltro->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), tela.InicioFiltro);
  // A return date typed in part: refused the same way, never the list unfiltered.
  tela.InicioFiltro->SetText(QString());
  tela.FtRetornoInicio->SetText(QStringLiteral("  /03/2024"));
  clica(tela.FiltroSiga);
  EXPECT_EQ(p.roteiro.ultima().texto, "ana a data de Retorno Inicial está Incorreta, por favor Verifique.");
  EXPECT_TRUE(tela.PnFiltro->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), tela.FtRetornoInicio);
  tela.FtRetornoInicio->SetText(QString());
  // Cancelled without "vendaretroativo": from today on; with it, everything.
  clica(tela.CancelaFiltro);
  EXPECT_EQ(numeros(tela), QStringList{"VN-00000001/a0"});
  EXPECT_TRUE(tela.FiltroOff->isVisible());
  // Clearing keeps the locked operator (no "movimentooutrosver").
  ASSERT_TRUE(tela.OperadorFiltro->isReadOnly());
  tela.DocumentoFiltro->setText(QStringLiteral("VN"));
  clica(tela.FiltroOff);
  clica(tela.LimpaCampos);
  EXPECT_TRUE(tela.DocumentoFiltro->text().isEmpty());
  EXPECT_EQ(tela.OperadorFiltro->text(), "ana");
  // The second extra field empties the first and the third.
  tela.FtExtra1->setText(QStringLiteral("a"));
  tela.FtExtra3->setText(QStringLiteral("c"));
  digita(tela.FtExtra2, QStringLiteral("b"));
  EXPECT_EQ(tela.FtExtra1->text() + tela.FtExtra3->text(), "");
  clica(tela.SaidaFiltro);
  EXPECT_FALSE(tela.PnFiltro->isVisible());
  EXPECT_EQ(QApplication::activeWindow(), &tela);
  // With the retroactive right the cancelled filter shows every document.
  TEstoqueSaida outra(sessao({"vendaver", "vendaretroativo", "movimentovendedorloginver"}));
  outra.Show();
  clica(outra.FiltroOff);
  clica(outra.CancelaFiltro);
  EXPECT_EQ(numeros(outra), (QStringList{"VN-00000001/a0", "VN-00000002/a0"}));
}

// The panel's filter holds from the opening: a user without the retroactive
// right sees today's documents only (the date locked in the panel), and a
// filter typed and applied stays when the type is changed and changed back.
TEST_F(FiltroTelaTest, FiltroDoPainelAplicadoAoAbrirEMantidoNaTrocaDeTipo) {
  cabecalho("venda", "CP-00000001/a0", "2", "ACME", 5, "data=curdate()");
  {
    TEstoqueSaida tela(sessao({"vendaver", "compraver", "movimentovendedorloginver"}, false));
    tela.Show();
    ASSERT_EQ(tela.CbTipo->currentText(), "Venda");
    EXPECT_TRUE(tela.InicioFiltro->isReadOnly());
    EXPECT_EQ(numeros(tela), QStringList{"VN-00000001/a0"});
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  TEstoqueSaida tela(
      sessao({"vendaver", "vendaretroativo", "compraver", "compraretroativo", "movimentovendedorloginver"}));
  tela.Show();
  tela.activateWindow();
  EXPECT_EQ(numeros(tela), (QStringList{"VN-00000001/a0", "VN-00000002/a0"}));
  clica(tela.FiltroOff);
  tela.InicioFiltro->SetText(QString());
  digita(tela.CliForFiltro, QStringLiteral("JOSE"));
  clica(tela.FiltroSiga);
  EXPECT_EQ(numeros(tela), QStringList{"VN-00000002/a0"});
  tela.CbTipo->setCurrentIndex(tela.CbTipo->findText(QStringLiteral("Compra")));
  EXPECT_EQ(numeros(tela), QStringList());
  tela.CbTipo->setCurrentIndex(tela.CbTipo->findText(QStringLiteral("Venda")));
  EXPECT_EQ(numeros(tela), QStringList{"VN-00000002/a0"});
  EXPECT_EQ(tela.CliForFiltro->text(), "JOSE");
  // Entering the entries grid puts the panel away.
  clica(tela.FiltroOn);
  ASSERT_TRUE(tela.PnFiltro->isVisible());
  clicaPelaTela(tela.DbgRecPag);
  EXPECT_EQ(QApplication::focusWidget(), tela.DbgRecPag);
  EXPECT_FALSE(tela.PnFiltro->isVisible());
}

TEST_F(FiltroTelaTest, HistoricoOrdemEPintura) {
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,total,tipo) values "
            "('LOJA','VN-00000001/a0','A','NORMAL',1,5,'1'),('LOJA','VN-00000001/a0','B','TROCADO',1,5,'X')");
  TEstoqueSaida tela(sessao({"vendaver", "vendaretroativo", "orcamentover", "movimentovendedorloginver"}));
  tela.Show();
  tela.activateWindow();
  // The item of type X is painted on aqua, the other on white.
  ASSERT_TRUE(tela.Arq->Venda.Locate("numero", "VN-00000001/a0"));
  tela.Arq->ScrollVenda();
  QTableView* g = tela.DbgVendaDetalhe;
  const QImage imagem = g->viewport()->grab().toImage();
  int coluna = -1;
  for (int c = 0; c < g->model()->columnCount(); ++c)
    if (g->model()->headerData(c, Qt::Horizontal).toString().contains(QStringLiteral("Descri"))) coluna = c;
  ASSERT_GE(coluna, 0);
  const auto fundo = [&](int linha) {
    const QRect r = g->visualRect(g->model()->index(linha, coluna));
    return imagem.pixelColor(r.right() - 2, r.center().y()).name();
  };
  QStringList cores{fundo(0), fundo(1)};
  EXPECT_TRUE(cores.contains("#00ffff")) << cores.join(',').toStdString();
  // A title click while the header is being edited asks; "NAO" keeps the edit.
  tela.Arq->Venda.Edit();
  p.roteiro.responde("NAO");
  DbgVendaTitleClick(tela, tela.DbgVenda->ColunasVisiveis().value(0));
  EXPECT_EQ(tela.Arq->Venda.State(), dsEdit);
  EXPECT_TRUE(p.roteiro.ultima().texto.contains("para ordenar por este campo"));
  tela.Arq->Venda.Cancel();
  // History: the history tables' documents, then back.
  clica(tela.BtHistorico);
  EXPECT_TRUE(tela.Movimento.Historico);
  EXPECT_EQ(numeros(tela), QStringList{"VN-00000003/a0"});
  EXPECT_TRUE(tela.BtAtivo->isVisible());
  clica(tela.BtAtivo);
  EXPECT_FALSE(tela.Movimento.Historico);
  EXPECT_EQ(numeros(tela), (QStringList{"VN-00000001/a0", "VN-00000002/a0"}));
  // No history of quotations.
  tela.CbTipo->setCurrentText(QStringLiteral("Orçamento"));
  HistoricoClick(tela);
  EXPECT_EQ(p.roteiro.ultima().texto, "ana não é possível existir Histórico de Orçamento ou Pré-Pedido !!!");
  EXPECT_FALSE(tela.Movimento.Historico);
  EXPECT_EQ(QApplication::activeWindow(), &tela);
}

}  // namespace
}  // namespace kvtest
