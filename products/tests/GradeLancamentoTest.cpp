// The size/colour grid distribution of a movement item and the grid balance
// windows: the rules as tables of cases, then the windows driven as a user does.
#include <gtest/gtest.h>

#include <QApplication>
#include <cmath>
#include <QTableWidget>
#include <QtTest/QTest>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "platform/gui/KvDialogoGui.h"
#include "pos/CxArq.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "products/gui/GradeLancamento.h"
#include "products/gui/GradeSaldo.h"
#include "products/tests/ItensProdutoTeste.h"
#include "stock/GradeLancamentoRegras.h"
#include "stock/tests/EstoqueTeste.h"
#include "tables/gui/Tabelas.h"
#include "tests/support/KvDuasEstacoesTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

class GradeTest : public EstoqueTeste {
protected:
  void SetUp() override {
    EstoqueTeste::SetUp();
    p.executa("delete from gradedesc1");
    p.executa("delete from gradedesc2");
    produto("G1", 10);
    p.executa("insert into gradedesc1 (recno,gradedesc1) values (1,'P'),(2,'M'),(3,'G')");
    p.executa("insert into gradedesc2 (recno,gradedesc2) values (1,'Azul')");
    const QString prod = recnoProduto();
    p.executa("insert into grade (recno,id_estoque,id_gradedesc1,id_gradedesc2) values (11," + prod + ",1,1),(12," +
              prod + ",2,1),(13," + prod + ",3,1)");
    // Balances: P 5, M 2, G -1 (entries minus exits).
    p.executa("insert into grademovimento (id_vendadet,id_grade,tipo,qtde,codigo,empresa) values "
              "('e1',11,'2',5,'G1','LOJA'),('e1',12,'2',2,'G1','LOJA'),('e1',13,'1',1,'G1','LOJA')");
    p.executa("insert into vendadet (empresa,numero,codigo,qtde) values ('LOJA','X','G1',1)");
  }
  QString recnoProduto() const { return valor("select recno from estoque where codigo='G1'"); }
  QStringList movimentos(const QString& id) const {
    return linhas("select id_grade,tipo,concat(cast(qtde as double)),codigo,empresa,numero,maquina from grademovimento "
                  "where id_vendadet='" +
                  id + "' order by id_grade");
  }
  ChamadaGrade chamada(const QString& tipo, double qtde, const QString& id = QString(),
                       const QString& origem = QString()) const {
    return ChamadaGrade{id, "G1", "LOJA", "DOC-1", tipo, origem, qtde};
  }
  GuardaGlobal g30{NumeroMaquina};
};

TEST_F(GradeTest, CelulasSaldosETitulos) {
  const QList<CelulaGrade> c = CelulasGrade(SessaoDoPrograma().Rede, recnoProduto());
  ASSERT_EQ(c.size(), 3);
  EXPECT_EQ(c[0].Descricao1, "P");
  EXPECT_EQ(c[0].Descricao2, "Azul");
  EXPECT_EQ(c[0].Saldo, 5);
  EXPECT_EQ(c[2].Saldo, -1);
  EXPECT_EQ(TotalSaldoGrade(c), 6);
  EXPECT_TRUE(GradeTemSegundaDimensao(c));
  DistribuicaoGrade d(SessaoDoPrograma(), chamada("1", 3));
  EXPECT_EQ(d.Titulo(), " [Venda] Ditribuição da grade de Produto G1");
  for (const auto& [tipo, rotulo, saida] : {std::tuple{"0", "Serviço", true}, {"2", "Compra", false},
                                            {"Z", "Produção", false}, {"U", "Consumo", true}, {"Q", "", false}}) {
    EXPECT_EQ(RotuloTipoGrade(tipo), rotulo) << tipo;
    EXPECT_EQ(TipoGradeSaida(tipo), saida) << tipo;
  }
}

// A grid row counts in its cell as its kind counts in the product's balance:
// a reservation and a rental take the units out like a sale; a kind that moves
// no goods (a supplier's order, a pre-order, a shipping note copied from a
// sale, a discarded reservation, a quotation) leaves the cell as it stood; the
// grid's own entry and exit count as ever. Cell M holds 2 before the row of 3.
TEST_F(GradeTest, CelulaContaOMovimentoComoOSaldoDoProduto) {
  for (const auto& [tipo, saldo] :
       {std::pair{"H", -1}, {"L", -1}, {"1", -1}, {"M", -1}, {"U", -1}, {"J", 2}, {"S", 2}, {"9", 2}, {"D", 2},
        {"3", 2}, {"2", 5}, {"I", 5}, {"7", 5}, {"B", 5}}) {
    SCOPED_TRACE(tipo);
    p.executa("delete from grademovimento where id_vendadet='t1'");
    p.executa(QStringLiteral("insert into grademovimento (id_vendadet,id_grade,tipo,qtde,codigo,empresa) values "
                             "('t1',12,'%1',3,'G1','LOJA')")
                  .arg(QLatin1String(tipo)));
    EXPECT_EQ(SaldoGrade("12"), saldo);
    EXPECT_EQ(SaldoCelulaTravada(SessaoDoPrograma().Rede, 12), saldo);
    EXPECT_EQ(SaldosGradeProduto(SessaoDoPrograma().Rede, recnoProduto()).value(12), saldo);
  }
}

TEST_F(GradeTest, DistribuiDezEmDuasCelulas) {
  DistribuicaoGrade d(SessaoDoPrograma(), chamada("2", 10));
  EXPECT_FALSE(d.Existente());
  // The new id: the highest recno of the item table plus one.
  const QString id = QString::number(valor("select max(recno) from vendadet").toLongLong() + 1);
  EXPECT_EQ(d.IdItem(), id);
  EXPECT_EQ(d.EscolheCelula(-1, 11), "");
  EXPECT_EQ(d.Resta(), 0);
  EXPECT_EQ(d.MudaQtde(0, 6), "");
  EXPECT_EQ(d.Resta(), 4);
  const struct {
    const char* acao;
    int linha;
    double valor;
    QString recusa;
  } casos[] = {
      // A cell already launched.
      {"celula", -1, 11, ", já existe essa grade lançada altere a quantidade ou lance outra !!!"},
      // A raise above what remains plus the row's own quantity (4 + 6).
      {"qtde", 0, 11, ", quantidade solicitada maior que a definida para distribuir !!!"},
      {"qtde", 0, -1, ", não é permitido valores negativos !!!"},
      // A purchase never looks at the cells' balances.
      {"celula", -1, 13, ""},
  };
  for (const auto& c : casos) {
    const QString r = QString::fromLatin1(c.acao) == "celula" ? d.EscolheCelula(c.linha, qint64(c.valor))
                                                             : d.MudaQtde(c.linha, c.valor);
    EXPECT_EQ(r, c.recusa) << c.acao << ' ' << c.valor;
  }
  EXPECT_EQ(d.Resta(), 0);
  EXPECT_EQ(d.Confirma(), id);
  EXPECT_EQ(movimentos(id), (QStringList{"11|2|6|G1|LOJA|DOC-1|" + NumeroMaquina, "13|2|4|G1|LOJA|DOC-1|" + NumeroMaquina}));
}

// A cell deleted at another workstation after the distribution opened: the
// confirmation is refused naming the product and writes no movement.
TEST_F(GradeTest, CelulaExcluidaNoutraEstacaoRecusaAConfirmacao) {
  DistribuicaoGrade d(SessaoDoPrograma(), chamada("2", 4));
  ASSERT_EQ(d.EscolheCelula(-1, 12), "");
  ASSERT_EQ(d.MudaQtde(0, 4), "");
  DuasEstacoes e(p.amb);
  e.B.executa("delete from grade where recno=12");
  const QString id = d.IdItem();
  try {
    d.Confirma();
    ADD_FAILURE() << "confirmou numa célula excluída";
  } catch (const ERecusaLancamento& r) {
    EXPECT_EQ(r.mensagem(), ", uma célula da grade do produto [G1] foi excluída em outra estação, distribua a grade "
                            "outra vez, nada foi gravado !!!");
  }
  EXPECT_EQ(movimentos(id), QStringList());
}

TEST_F(GradeTest, VendaLimitadaPeloSaldoDaCelula) {
  const struct {
    bool negativo;
    qint64 celula;
    double qtde;
    QString recusa;
  } casos[] = {
      {false, 12, 3, ", quantidade solicitada maior que a disponível !!!"},
      {true, 12, 3, ""},
      {false, 11, 3, ""},
      {false, 13, 1, ", quantidade solicitada maior que a disponível !!!"},
  };
  for (const auto& c : casos) {
    EstoqueNegativo = c.negativo;
    DistribuicaoGrade d(SessaoDoPrograma(), chamada("1", c.qtde));
    EXPECT_EQ(d.EscolheCelula(-1, c.celula), c.recusa) << c.celula << ' ' << c.negativo;
  }
  // A raise of a sale's row is bounded by the cell too (M holds 2).
  EstoqueNegativo = true;
  DistribuicaoGrade d(SessaoDoPrograma(), chamada("1", 4));
  ASSERT_EQ(d.EscolheCelula(-1, 12), "");
  ASSERT_EQ(d.MudaQtde(0, 1), "");
  EstoqueNegativo = false;
  EXPECT_EQ(d.MudaQtde(0, 3), ", quantidade solicitada maior que a disponível, verifique !!!");
  EXPECT_EQ(d.MudaQtde(0, 2), "");
}

// The last units of cell M (2 in stock) sold at both workstations: 12's exit
// is stored after a0's distribution read the balance, or while a0's posting
// waits for the cell. a0's sale is refused as the window refuses one above
// the balance it reads, and nothing of it is written; a0's own line raised
// from 1 to 2 counts what it took already as its own.
TEST_F(GradeTest, UltimasUnidadesDaCelulaNasDuasEstacoes) {
  DuasEstacoes e(p.amb);
  SessaoPrograma a0 = SessaoDoPrograma();
  a0.Rede = e.A.Rede.get();
  const QString recusa = ", quantidade solicitada maior que a disponível !!!";
  const struct {
    const char* Caso;
    double Antes, DeB;  // a0's line before; 12's exit from M
    bool Durante;
    QString Recusa;
  } casos[] = {
      {"linha nova, 12 antes", 0, 2, false, recusa},
      {"linha nova, 12 durante", 0, 2, true, recusa},
      {"linha de 1 para 2", 1, 0, false, ""},
      {"linha de 1 para 2, 12 antes", 1, 1, false, recusa},
      {"linha de 1 para 2, 12 durante", 1, 1, true, recusa},
  };
  EstoqueNegativo = false;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    p.executa("delete from grademovimento where id_vendadet in ('600','900')");
    if (c.Antes > 0) {
      DistribuicaoGrade d(a0, chamada("1", c.Antes, "600", "estoque"));
      ASSERT_EQ(d.EscolheCelula(-1, 12), "");
      d.Confirma();
    }
    DistribuicaoGrade d(a0, chamada("1", 2, "600", "estoque"));
    ASSERT_EQ(c.Antes > 0 ? d.MudaQtde(0, 2) : d.EscolheCelula(-1, 12), "");
    const QString deB = QStringLiteral("insert into grademovimento (tabela,id_vendadet,id_grade,tipo,qtde,codigo,"
                                       "empresa,maquina) values ('vendadet','900',12,'1',%1,'G1','LOJA','12')")
                            .arg(c.DeB);
    QString recusou;
    const auto confirma = [&] {
      try {
        d.Confirma();
      } catch (const ERecusaLancamento& r) {
        recusou = r.mensagem();
      }
    };
    if (c.Durante)
      EXPECT_TRUE(e.B.seguraAteOutraEsperar({"select recno from grade where recno=12 for update", deB},
                                            "from grade where recno", confirma));
    else {
      if (c.DeB > 0) e.B.executa(deB);
      confirma();
    }
    EXPECT_EQ(recusou, c.Recusa);
    const double fica = c.Recusa.isEmpty() ? 2 : c.Antes;
    EXPECT_EQ(movimentos("600"),
              fica > 0 ? QStringList{QStringLiteral("12|1|%1|G1|LOJA|DOC-1|").arg(fica) + a0.Maquina} : QStringList());
  }
}

TEST_F(GradeTest, DuasLinhasDoMesmoProdutoGuardamSuasLinhas) {
  DistribuicaoGrade a(SessaoDoPrograma(), chamada("2", 3, "501", "estoque"));
  DistribuicaoGrade b(SessaoDoPrograma(), chamada("2", 2, "502", "estoque"));
  ASSERT_TRUE(a.Existente());
  ASSERT_EQ(a.EscolheCelula(-1, 11), "");
  ASSERT_EQ(b.EscolheCelula(-1, 11), "");
  a.Confirma();
  b.Confirma();
  // Reopening the first line loads its own rows only, and confirming it again
  // doubles nothing.
  DistribuicaoGrade a2(SessaoDoPrograma(), chamada("2", 3, "501", "estoque"));
  ASSERT_EQ(a2.Linhas().size(), 1);
  EXPECT_EQ(a2.Resta(), 0);
  ASSERT_EQ(a2.MudaQtde(0, 1), "");
  ASSERT_EQ(a2.EscolheCelula(-1, 12), "");
  a2.Confirma();
  EXPECT_EQ(movimentos("501"), (QStringList{"11|2|1|G1|LOJA|DOC-1|" + NumeroMaquina,
                                            "12|2|2|G1|LOJA|DOC-1|" + NumeroMaquina}));
  EXPECT_EQ(movimentos("502"), (QStringList{"11|2|2|G1|LOJA|DOC-1|" + NumeroMaquina}));
  // A sale reopened: what it took is free for itself again (P: 5 + 2 - 2).
  DistribuicaoGrade v(SessaoDoPrograma(), chamada("1", 5, "503", "estoque"));
  ASSERT_EQ(v.EscolheCelula(-1, 11), "");
  v.Confirma();
  DistribuicaoGrade v2(SessaoDoPrograma(), chamada("1", 5, "503", "estoque"));
  // P: 5 + 1 + 2 entered, 5 sold by this very item.
  EXPECT_EQ(v2.Celula(11)->Saldo, 8);
}

TEST_F(GradeTest, JanelaDistribuiComAPergunta) {
  TGradeLancamento* janela = nullptr;
  p.roteiro.responde("NAO");  // the first question
  p.roteiro.responde("NAO");  // the notice of the repeated cell
  p.roteiro.responde("SIM");
  p.roteiro.janela({comoJanela<TGradeLancamento>([&](TGradeLancamento* j) {
                      janela = j;
                      esperaAtiva(j);
                      EXPECT_EQ(j->windowTitle(), " [Compra] Ditribuição da grade de Produto G1");
                      // A new item opens the cell list at once.
                      EXPECT_TRUE(j->PnItensGrade->isVisible());
                      EXPECT_EQ(j->DbgGradeNovo->rowCount(), 3);
                      EXPECT_EQ(j->DbgGradeNovo->item(0, 2)->text(), "5");
                      EXPECT_TRUE(j->DbgGradeNovo->hasFocus());
                    }),
                    tecla(Qt::Key_Return),
                    comoJanela<TGradeLancamento>([](TGradeLancamento* j) {
                      // The question came and "NAO" keeps the window, with "Siga" on.
                      esperaAtiva(j);
                      EXPECT_EQ(j->EdtQtdeSolicitadaMovimento->text(), "0");
                      EXPECT_TRUE(j->BtSiga->isEnabled());
                      j->DbgGrade->item(0, 2)->setText("6");
                      // 4 left: a new row opens the list again.
                      EXPECT_EQ(j->EdtQtdeSolicitadaMovimento->text(), "4");
                      EXPECT_TRUE(j->PnItensGrade->isVisible());
                      captura(j, "grade");
                      j->DbgGradeNovo->setCurrentCell(0, 0);
                    }),
                    tecla(Qt::Key_Return),
                    comoJanela<TGradeLancamento>([](TGradeLancamento* j) {
                      // The same cell again: refused, the list stays.
                      EXPECT_TRUE(j->PnItensGrade->isVisible());
                      j->DbgGradeNovo->setCurrentCell(1, 0);
                    }),
                    tecla(Qt::Key_Return)});
  DistribuicaoGrade esperado(SessaoDoPrograma(), chamada("2", 10));
  TGradeLancamento f;
  const QString r = f.AbrirCamposGrade(chamada("2", 10));
  EXPECT_EQ(r, esperado.IdItem());
  EXPECT_EQ(textos(), (QStringList{"Ana, ja foram distribuídos todos os itens deseja concluir a operação ?",
                                   "Ana, já existe essa grade lançada altere a quantidade ou lance outra !!!",
                                   "Ana, ja foram distribuídos todos os itens deseja concluir a operação ?"}));
  EXPECT_EQ(movimentos(r), (QStringList{"11|2|6|G1|LOJA|DOC-1|" + NumeroMaquina,
                                        "12|2|4|G1|LOJA|DOC-1|" + NumeroMaquina}));
}

// A quantity typed in the grid is read as the shop writes it: "1.5" is refused
// naming the column and the row keeps its quantity (once 15).
TEST_F(GradeTest, QuantidadeDigitadaComPontoForaDoLugarRecusada) {
  p.roteiro.responde("NAO");  // the first question
  p.roteiro.responde("OK");   // the refusal
  p.roteiro.responde("OK");   // the negative one
  p.roteiro.responde("SIM");
  p.roteiro.janela({tecla(Qt::Key_Return),
                    comoJanela<TGradeLancamento>([](TGradeLancamento* j) {
                      esperaAtiva(j);
                      j->DbgGrade->item(0, 2)->setText("1.2.5");
                      EXPECT_EQ(j->DbgGrade->item(0, 2)->text(), "10");
                      EXPECT_EQ(j->EdtQtdeSolicitadaMovimento->text(), "0");
                      j->DbgGrade->item(0, 2)->setText("-3");
                      EXPECT_EQ(j->DbgGrade->item(0, 2)->text(), "10");
                      // Enter on a stored quantity goes back to the first column.
                      j->DbgGrade->setCurrentCell(0, 2);
                      QTest::keyClick(j->DbgGrade, Qt::Key_Return);
                      EXPECT_EQ(j->DbgGrade->currentColumn(), 0);
                      j->DbgGrade->item(0, 2)->setText("6");
                      EXPECT_EQ(j->EdtQtdeSolicitadaMovimento->text(), "4");
                      j->DbgGradeNovo->setCurrentCell(1, 0);
                    }),
                    tecla(Qt::Key_Return)});
  DistribuicaoGrade esperado(SessaoDoPrograma(), chamada("2", 10));
  TGradeLancamento f;
  const QString r = f.AbrirCamposGrade(chamada("2", 10));
  EXPECT_EQ(textos().value(1), "Ana, o campo [Qtde] tem o ponto fora do lugar de milhar, digite como 1.234,56 !!!")
      << textos().join("\n").toStdString();
  EXPECT_EQ(textos().value(2), "Ana, não é permitido valores negativos !!!");
  EXPECT_EQ(movimentos(r), (QStringList{"11|2|6|G1|LOJA|DOC-1|" + NumeroMaquina,
                                        "12|2|4|G1|LOJA|DOC-1|" + NumeroMaquina}));
}

// Decimal quantities close on the four places a quantity is stored with: 3,3
// typed as 1,1 and 2,2 leaves nothing to distribute, so the confirmation is
// offered.
TEST_F(GradeTest, QuantidadesDecimaisFechamNasSuasCasas) {
  DistribuicaoGrade d(SessaoDoPrograma(), chamada("2", 3.3));
  EXPECT_EQ(d.EscolheCelula(-1, 11), "");
  EXPECT_EQ(d.MudaQtde(0, 1.1), "");
  EXPECT_EQ(d.EscolheCelula(-1, 12), "");
  EXPECT_EQ(d.MudaQtde(1, 2.2), "");
  EXPECT_EQ(d.Resta(), 0.0);
  EXPECT_FALSE(std::signbit(d.Resta()));
  // Nothing is left for a third cell.
  EXPECT_EQ(d.EscolheCelula(-1, 13), ", não existe quantidade alguma para ser transferida !!!");

  // An item on the four places a quantity is stored with (1,2346) goes whole to
  // its cell: rounded to three places the row took 1,235 and the distribution
  // closed above the item.
  DistribuicaoGrade q(SessaoDoPrograma(), chamada("2", 1.2346));
  EXPECT_EQ(q.EscolheCelula(-1, 11), "");
  ASSERT_EQ(q.Linhas().size(), 1);
  EXPECT_EQ(q.Linhas()[0].Qtde, 1.2346);
  EXPECT_EQ(q.Resta(), 0.0);
  // 0,0001 left: still something to distribute, and no more than that.
  EXPECT_EQ(q.MudaQtde(0, 1.2345), "");
  EXPECT_EQ(q.Resta(), 0.0001);
  EXPECT_EQ(q.MudaQtde(0, 1.2347), ", quantidade solicitada maior que a definida para distribuir !!!");
  EXPECT_EQ(q.EscolheCelula(-1, 12), "");
  EXPECT_EQ(q.Linhas().value(1).Qtde, 0.0001);
  EXPECT_EQ(q.Resta(), 0.0);
}

// The window takes a quantity typed with the four places a quantity keeps: of
// 2 units, 1,2346 typed in the first cell leaves 0,7654 for the second.
TEST_F(GradeTest, JanelaAceitaQuatroCasasDigitadas) {
  p.roteiro.responde("NAO");  // the first cell took the whole item
  p.roteiro.responde("SIM");
  p.roteiro.janela({tecla(Qt::Key_Return),
                    comoJanela<TGradeLancamento>([](TGradeLancamento* j) {
                      esperaAtiva(j);
                      j->DbgGrade->setFocus();
                      j->DbgGrade->setCurrentCell(0, 2);
                    }),
                    // The cell's editor opens on the first key; its Enter
                    // stores the quantity once the events run.
                    digita("1,2346"), tecla(Qt::Key_Return), aguarda(50),
                    comoJanela<TGradeLancamento>([](TGradeLancamento* j) {
                      EXPECT_EQ(j->EdtQtdeSolicitadaMovimento->text(), "0,7654");
                      EXPECT_TRUE(j->PnItensGrade->isVisible());
                      j->DbgGradeNovo->setCurrentCell(1, 0);
                    }),
                    tecla(Qt::Key_Return)});
  TGradeLancamento f;
  const QString r = f.AbrirCamposGrade(chamada("2", 2));
  EXPECT_EQ(textos(), (QStringList{"Ana, ja foram distribuídos todos os itens deseja concluir a operação ?",
                                   "Ana, ja foram distribuídos todos os itens deseja concluir a operação ?"}));
  EXPECT_EQ(movimentos(r), (QStringList{"11|2|1.2346|G1|LOJA|DOC-1|" + NumeroMaquina,
                                        "12|2|0.7654|G1|LOJA|DOC-1|" + NumeroMaquina}));
}

// Closing the window with its close box after "NÃO" to the final question wrote
// no row: the till gets no item, and is told so.
TEST_F(GradeTest, FecharAposNaoNaPerguntaNaoDevolveOItem) {
  InstalaJanelaGrade();
  p.roteiro.responde("NAO");
  p.roteiro.janela({comoJanela<TGradeLancamento>([](TGradeLancamento* j) { esperaAtiva(j); }), tecla(Qt::Key_Return),
                    comoJanela<TGradeLancamento>([](TGradeLancamento* j) {
                      EXPECT_EQ(j->EdtQtdeSolicitadaMovimento->text(), "0");
                      j->close();
                    })});
  EXPECT_EQ(AbrirCamposGrade(chamada("1", 2, NumeroMaquina, "caixa")), "0");
  EXPECT_EQ(textos(), (QStringList{"Ana, ja foram distribuídos todos os itens deseja concluir a operação ?",
                                   "Ana, a transação não foi concluída a operação anterior será abortada !!!"}));
  DefineAberturaGradeLancamento({});
  EXPECT_EQ(valor("select count(*) from grademovimento where id_vendadet not like 'e%'"), "0");
}

// The distribution works in the session it is given, whatever workstation the
// program holds meanwhile: the adjustment's cells are written and read back as
// the session's workstation's, a till item whose id is the session's
// workstation is a new one, and the rows of a document line written without a
// workstation carry the session's.
TEST_F(GradeTest, DistribuicaoSegueASessao) {
  SessaoPrograma sessao = SessaoDoPrograma();
  sessao.Maquina = "a0";
  ProgramaAoContrario contrario;
  DistribuicaoGrade ajuste(sessao, ChamadaGrade{QString(), "G1", "LOJA", "G1", "4", "ajuste", 3});
  EXPECT_FALSE(ajuste.Existente());
  EXPECT_TRUE(ajuste.EscolheCelula(-1, 11).isEmpty());
  const QString id = ajuste.Confirma();
  EXPECT_EQ(movimentos(id), QStringList{"11|4|3|G1|LOJA|G1|a0"});
  DistribuicaoGrade deNovo(sessao, ChamadaGrade{id, "G1", "LOJA", "G1", "4", "ajuste", 3});
  ASSERT_TRUE(deNovo.Existente());
  EXPECT_EQ(deNovo.Linhas().size(), 1);
  DistribuicaoGrade caixa(sessao, ChamadaGrade{"a0", "G1", "LOJA", "VN-1", "1", "caixa", 1});
  EXPECT_FALSE(caixa.Existente());
  GravaLinhasGrade(sessao, ChamadaGrade{QString(), "G1", "LOJA", "VN-1", "1", QString(), 1, false, "itbalcao"}, "901",
                   {LinhaGrade{12, 1}});
  EXPECT_EQ(movimentos("901"), QStringList{"12|1|1|G1|LOJA|VN-1|a0"});
}

TEST_F(GradeTest, EscDoCaixaEDoCadastro) {
  InstalaJanelaGrade();
  const struct {
    QString origem, id;
    QString resultado;
    QStringList mensagens;
  } casos[] = {
      {"caixa", NumeroMaquina, "0", {"Ana, a transação não foi concluída a operação anterior será abortada !!!"}},
      {"estoque", "777", "777", {}},
  };
  for (const auto& c : casos) {
    p.roteiro.limpa();
    p.roteiro.janela({comoJanela<TGradeLancamento>([](TGradeLancamento* j) { esperaAtiva(j); }),
                      tecla(Qt::Key_Escape), tecla(Qt::Key_Escape)});
    EXPECT_EQ(AbrirCamposGrade(chamada("1", 2, c.id, c.origem)), c.resultado) << c.origem.toStdString();
    EXPECT_EQ(textos(), c.mensagens) << c.origem.toStdString();
  }
  DefineAberturaGradeLancamento({});
  EXPECT_TRUE(movimentos("777").isEmpty());
}

TEST_F(GradeTest, JanelasDeSaldo) {
  p.roteiro.janela({comoJanela<TEstoqueGradeSaldo>([](TEstoqueGradeSaldo* j) {
                      esperaAtiva(j);
                      EXPECT_EQ(j->LbProduto->text(), "Loja - G1");
                      EXPECT_EQ(j->DbgGradeNovo->item(2, 2)->text(), "-1");
                      EXPECT_EQ(j->LbProduto2->text(), "Saldo Produto = 10     Saldo grade = 6");
                      // Scrolling up and down changes no total.
                      j->DbgGradeNovo->setCurrentCell(2, 0);
                      j->DbgGradeNovo->setCurrentCell(0, 0);
                      EXPECT_EQ(j->TotalGrade(), 6);
                      // Its columns are all computed: silver; the selected cell yellow.
                      EXPECT_EQ(corDaCelula(j->DbgGradeNovo, 1, 2), QColor(192, 192, 192));
                      const QColor selecionada = corDaCelula(j->DbgGradeNovo, 0, 0);
                      EXPECT_TRUE(amarelo(selecionada)) << selecionada.name().toStdString();
                      captura(j, "saldo_grade");
                    }),
                    pressiona("BtSaida")});
  {
    TEstoqueGradeSaldo j;
    j.MontaGrade(recnoProduto(), "LOJA", "G1", "Produto G1", "10");
  }
  // A product without grid movements is refused; the other window lists an
  // empty grid instead.
  produto("S1", 1);
  {
    TEstoqueGradeSaldo j;
    j.MontaGrade(valor("select recno from estoque where codigo='S1'"), "LOJA", "S1", "Produto S1", "1");
  }
  EXPECT_EQ(textos(), QStringList{"Ana, não movimentação de grade para (Loja - S1)(Produto S1) !!!"});
  p.roteiro.janela({comoJanela<TGradeSaldoForm>([](TGradeSaldoForm* j) {
                      EXPECT_EQ(j->DbgGradeNovo->rowCount(), 0);
                    }),
                    pressiona("BtSair")});
  TGradeSaldoForm s;
  s.ExibirSaldoGrade(valor("select recno from estoque where codigo='S1'"));
  // Its rows striped: every second one light blue.
  p.roteiro.janela({comoJanela<TGradeSaldoForm>([](TGradeSaldoForm* j) {
                      esperaAtiva(j);
                      j->DbgGradeNovo->setCurrentCell(2, 0);
                      EXPECT_EQ(corDaCelula(j->DbgGradeNovo, 1, 0), QColor(223, 239, 255));
                      EXPECT_EQ(corDaCelula(j->DbgGradeNovo, 0, 0), QColor(Qt::white));
                    }),
                    pressiona("BtSair")});
  TGradeSaldoForm g;
  g.ExibirSaldoGrade(recnoProduto());
}

// "Executar" lists the product's grid movements in the lookup-table screen.
TEST_F(GradeTest, ExecutarListaOsMovimentosDaGrade) {
  const QString movimentos = valor("select count(*) from grademovimento where empresa='LOJA' and codigo='G1'");
  ASSERT_NE(movimentos.toInt(), 0);
  QString titulo;
  int linhas = -1;
  p.roteiro.janela({comoJanela<TEstoqueGradeSaldo>([&](TEstoqueGradeSaldo* j) {
                      esperaAtiva(j);
                      ASSERT_TRUE(j->BtRelatorio->isVisible());
                      j->BtRelatorio->click();
                      EXPECT_EQ(QApplication::activeModalWidget(), j);
                    }),
                    pressiona("BtSaida")});
  p.roteiro.janela({comoJanela<TTabelasAdmin>([&](TTabelasAdmin* t) {
                      titulo = t->windowTitle();
                      linhas = t->Grid1->DataSet()->RecordCount();
                      t->Close();
                    })});
  TEstoqueGradeSaldo j;
  j.MontaGrade(recnoProduto(), "LOJA", "G1", "Produto G1", "10");
  EXPECT_EQ(titulo, " Movimentação de Grade - " + movimentos + " Registro(s)");
  EXPECT_EQ(linhas, movimentos.toInt());
}

// The recount oracle: after each move through the distribution (a purchase of
// 10, a sale of 4, the sale's cells changed), the cells' balances equal a
// recount from the grid rows, the item's rows add up to its quantity, and
// recounting the product from its items changes no balance.
TEST_F(GradeTest, RecontagemConfereComOsSaldosAposCadaMovimento) {
  for (const char* t : {"grademovimento", "vendadet", "venda"}) p.executa(QStringLiteral("delete from ") + t);
  p.executa("update estoque set saldo=0");
  p.executa("insert into venda (numero,empresa,total,tipo) values ('CP-1','LOJA',0,'2'),('VN-1','LOJA',0,'1')");
  const QString prod = recnoProduto();
  const auto celulas = [&] {
    QStringList r;
    for (const CelulaGrade& c : CelulasGrade(SessaoDoPrograma().Rede, prod))
      r << QString::number(c.Recno) + '|' + QString::number(c.Saldo);
    return r;
  };
  const auto recontaGrade = [&] {
    return linhas("select concat(grade.recno,'|',cast(coalesce(sum(if(locate(m.tipo,'0158AP6MU')>0,-m.qtde,m.qtde)),"
                  "0) as double)) from grade left join grademovimento m on m.id_grade=grade.recno where "
                  "grade.id_estoque=" + prod + " group by grade.recno order by grade.recno");
  };
  const auto confere = [&](const char* passo, const QString& item) {
    SCOPED_TRACE(passo);
    EXPECT_EQ(celulas(), recontaGrade());
    EXPECT_EQ(valor("select concat(cast(sum(qtde) as double)) from grademovimento where id_vendadet='" + item + "'"),
              valor("select concat(cast(qtde as double)) from vendadet where recno=" + item));
    const QString antes = saldo("G1");
    RecontaProduto(SessaoDoPrograma(), "G1", "LOJA", false, false);
    EXPECT_EQ(saldo("G1"), antes);
  };
  const auto item = [&](const char* numero, double qtde, const char* tipo) {
    DadosItemMovimento d = itemVenda("G1", qtde, tipo);
    d.Numero = numero;
    QString recno;
    IncluiItemMovimento(d, recno);
    return recno;
  };
  // The purchase's item stored, then distributed as the movement data module calls it.
  const QString compra = item("CP-1", 10, "2");
  ASSERT_FALSE(compra.isEmpty());
  DistribuicaoGrade c(SessaoDoPrograma(), ChamadaGrade{compra, "G1", "LOJA", "CP-1", "2", QString(), 10});
  ASSERT_EQ(c.EscolheCelula(-1, 11), "");
  ASSERT_EQ(c.MudaQtde(0, 6), "");
  ASSERT_EQ(c.EscolheCelula(-1, 12), "");
  ASSERT_EQ(c.Confirma(), compra);
  confere("compra", compra);
  const QString venda = item("VN-1", 4, "1");
  DistribuicaoGrade v(SessaoDoPrograma(), ChamadaGrade{venda, "G1", "LOJA", "VN-1", "1", QString(), 4});
  ASSERT_EQ(v.EscolheCelula(-1, 11), "");
  ASSERT_EQ(v.MudaQtde(0, 3), "");
  ASSERT_EQ(v.EscolheCelula(-1, 12), "");
  ASSERT_EQ(v.Confirma(), venda);
  confere("venda", venda);
  // The sale looked at again from a register screen: all of it from P.
  DistribuicaoGrade v2(SessaoDoPrograma(), ChamadaGrade{venda, "G1", "LOJA", "VN-1", "1", "estoque", 4});
  ASSERT_EQ(v2.Linhas().size(), 2);
  ASSERT_EQ(v2.MudaQtde(1, 0), "");
  ASSERT_EQ(v2.MudaQtde(0, 4), "");
  v2.Confirma();
  confere("venda alterada", venda);
  EXPECT_EQ(celulas(), (QStringList{"11|2", "12|4", "13|0"}));
  EXPECT_EQ(saldo("G1"), "6");
}

}  // namespace
}  // namespace kvtest
