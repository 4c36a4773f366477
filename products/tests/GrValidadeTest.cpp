// Batches and expiry dates: the till's pick by balance, leaving without a batch,
// the batch of a movement item and the filter of the batch window.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/gui/KvDialogoGui.h"
#include "pos/CxArq.h"
#include "products/GrValidadeRegras.h"
#include "products/gui/GrValidade.h"
#include "products/tests/ItensProdutoTeste.h"
#include "stock/tests/EstoqueTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

class ValidadeTest : public EstoqueTeste {
protected:
  void SetUp() override {
    EstoqueTeste::SetUp();
    produto("M1", 20);
    lote("M1", "L5", "2027-01-31", 5);
    lote("M1", "L0", "2026-12-31", 0);
    lote("X9", "Z'1", "2028-01-01", 2);
    InstalaJanelaLote();
  }
  void TearDown() override {
    DefineAberturaLote({});
    EstoqueTeste::TearDown();
  }
  void lote(const QString& codigo, const QString& lote, const QString& data, double saldo) {
    p.executa(QStringLiteral("insert into validade (Empresa,Codigo,Lote,Validade,Saldo) values ('LOJA','%1',%2,'%3',%4)")
                  .arg(codigo, EntreAspas(lote), data)
                  .arg(saldo));
  }
  // A purchase item's new batch N1 of M1 opened in the window, its expiry date and
  // balance typed and saved with Alt+S, the window left.
  void gravaLoteNovoN1() {
    p.roteiro.janela({comoJanela<TGeralValidade>([](TGeralValidade* j) {
                        esperaAtiva(j);
                        ASSERT_EQ(j->Validade.State(), dsInsert);
                        j->Validade.FieldByName("Validade")->SetAsString("2027-05-10");
                        j->Validade.FieldByName("Saldo")->SetAsFloat(12);
                      }),
                      tecla(Qt::Key_S, Qt::AltModifier), pressiona("ValidadeSair")});
    auto* j = new TGeralValidade();
    QString r;
    j->ExecutarValidade("M1", "LOJA", "N1", "Compra", r);
    delete j;
  }
  // Puts the cursor on the batch in the window's list.
  static void vaiPara(TGeralValidade* j, const QString& l) {
    ASSERT_TRUE(j->Validade.Locate("Lote", l, {}));
  }
};

TEST_F(ValidadeTest, RecusaDoCaixaPorSaldo) {
  const struct {
    double saldo, qtde;
    QString texto;
  } casos[] = {
      {5, 5, ""},
      {5, 5.5, "Ana, quantidade superior ao solicitado !!!"},
      {0, 1, "Ana, não existe quantidade alguma para ser transferida !!!"},
      {5, 0.5, ""},
      {0.3, 0.1 + 0.2, ""},                                   // floating-point noise only
      {0.1 + 0.2, 0.3, ""},
      {0.1 + 0.2 - 0.3, 1, "Ana, não existe quantidade alguma para ser transferida !!!"},
      {5, 5.0001, "Ana, quantidade superior ao solicitado !!!"},  // a real 0,0001 more
      {0.0001, 0.0001, ""},
  };
  for (const auto& c : casos) EXPECT_EQ(RecusaLoteCaixa("Ana", c.saldo, c.qtde), c.texto) << c.qtde;
}

TEST_F(ValidadeTest, CaixaEscolheOLote) {
  // 5.5 of L5 (balance 5) refused, L0 refused, then 5 accepted... the item asks
  // 5.5, so the cashier gives up; a second item of 5 takes L5.
  p.roteiro.janela({comoJanela<TGeralValidade>([](TGeralValidade* j) {
                      esperaAtiva(j);
                      EXPECT_EQ(j->Validade.RecordCount(), 2);
                      EXPECT_FALSE(j->ValidadeSalvar->isVisible());
                      EXPECT_FALSE(j->PnFiltroValidade->isVisible());
                      // Company, batch and balance in silver; the cell in focus yellow.
                      j->DbgValidade->setFocus();
                      j->DbgValidade->SetSelectedIndex(1);
                      const int linha = j->Validade.ActiveRow();
                      const int outra = linha == 0 ? 1 : 0;
                      EXPECT_EQ(corDaCelula(j->DbgValidade, linha, 1), QColor(Qt::yellow));
                      for (int coluna : {0, 3, 5})
                        EXPECT_EQ(corDaCelula(j->DbgValidade, outra, coluna), QColor(192, 192, 192)) << coluna;
                      EXPECT_EQ(corDaCelula(j->DbgValidade, outra, 1), QColor(Qt::white));
                      captura(j, "lote_caixa");
                      vaiPara(j, "L5");
                    }),
                    pressiona("ValidadeIncluir"),
                    comoJanela<TGeralValidade>([](TGeralValidade* j) {
                      esperaAtiva(j);
                      vaiPara(j, "L0");
                    }),
                    tecla(Qt::Key_Insert, Qt::AltModifier), tecla(Qt::Key_Escape)});
  QString l;
  EXPECT_EQ(AbrirCamposLote("M1", "LOJA", "caixa", 5.5, l), "0");
  EXPECT_TRUE(l.isEmpty());
  EXPECT_EQ(textos(), (QStringList{"Ana, quantidade superior ao solicitado !!!",
                                   "Ana, não existe quantidade alguma para ser transferida !!!",
                                   "Ana, a transação não foi concluída a operação anterior será abortada !!!"}));

  p.roteiro.limpa();
  p.roteiro.janela({comoJanela<TGeralValidade>([](TGeralValidade* j) { vaiPara(j, "L5"); }),
                    pressiona("ValidadeIncluir")});
  EXPECT_EQ(AbrirCamposLote("M1", "LOJA", "caixa", 5, l), "S");
  EXPECT_EQ(l, "L5");
  EXPECT_TRUE(textos().isEmpty());
}

// A click on a title orders the window's own list by that column, highlighted:
// at the till the product's batches stay the only ones offered.
TEST_F(ValidadeTest, TituloOrdenaAListaDaJanela) {
  lote("M1", "A9", "2028-06-30", 1);
  QStringList lotes;
  bool destacado = false;
  p.roteiro.janela({comoJanela<TGeralValidade>([&](TGeralValidade* j) {
                      esperaAtiva(j);
                      QHeaderView* h = j->DbgValidade->horizontalHeader();
                      const int secao = IndiceColunaGrade(j->DbgValidade, "lote");
                      QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier,
                                        QPoint(h->sectionViewportPosition(secao) + 5, h->height() / 2));
                      for (j->Validade.First(); !j->Validade.Eof(); j->Validade.Next())
                        lotes << j->Validade.FieldByName("Lote")->AsString();
                      destacado = j->DbgValidade->Columns()[secao]->Title.Color == clGreen;
                    }),
                    tecla(Qt::Key_Escape)});
  QString l;
  EXPECT_EQ(AbrirCamposLote("M1", "LOJA", "caixa", 1, l), "0");
  EXPECT_EQ(lotes, (QStringList{"A9", "L0", "L5"}));
  EXPECT_TRUE(destacado);
}

TEST_F(ValidadeTest, LoteDoItemDoMovimento) {
  // Without a batch nothing opens.
  {
    TGeralValidade j;
    QString r;
    j.ExecutarValidade("M1", "LOJA", "", "Compra", r);
    EXPECT_EQ(r, "LT");
    EXPECT_EQ(textos(), QStringList{
                            "Ana não é possível lançar validade sem definir o número do Lote !!!  Verifique Por Favor."});
  }
  p.roteiro.limpa();
  // A purchase with a new batch: a new row with code, company and batch; the
  // empty date is refused, then stored with its date and balance.
  p.roteiro.janela({comoJanela<TGeralValidade>([](TGeralValidade* j) {
                      esperaAtiva(j);
                      ASSERT_EQ(j->Validade.State(), dsInsert);
                      EXPECT_EQ(j->Validade.FieldByName("Codigo")->AsString(), "M1");
                      EXPECT_EQ(j->Validade.FieldByName("Lote")->AsString(), "N1");
                      captura(j, "validade");
                    }),
                    pressiona("ValidadeSalvar"), comoJanela<TGeralValidade>([](TGeralValidade* j) {
                      ASSERT_EQ(j->Validade.State(), dsInsert);
                      // The refusal leaves the user on the date's cell.
                      ASSERT_TRUE(j->DbgValidade->SelectedField());
                      EXPECT_EQ(j->DbgValidade->SelectedField()->FieldName().toLower(), "validade");
                      EXPECT_TRUE(j->DbgValidade->hasFocus());
                      j->Validade.FieldByName("Validade")->SetAsString("2027-05-10");
                      j->Validade.FieldByName("Saldo")->SetAsFloat(12);
                    }),
                    tecla(Qt::Key_S, Qt::AltModifier), pressiona("ValidadeSair")});
  {
    auto* j = new TGeralValidade();
    QString r = "x";
    j->ExecutarValidade("M1", "LOJA", "N1", "Compra", r);
    EXPECT_EQ(r, "x");
    delete j;
  }
  EXPECT_EQ(textos(), QStringList{"A Data não pode ficar em Branco !!!"});
  EXPECT_EQ(linhas("select empresa,codigo,lote,validade,concat(cast(saldo as double)) from validade where lote='N1'"),
            QStringList{"LOJA|M1|N1|2027-05-10|12"});
  // A sale opens an existing batch without editing it.
  p.roteiro.janela({comoJanela<TGeralValidade>([](TGeralValidade* j) {
                      EXPECT_EQ(j->Validade.State(), dsBrowse);
                      EXPECT_EQ(j->Validade.RecordCount(), 1);
                    }),
                    pressiona("ValidadeSair")});
  {
    auto* j = new TGeralValidade();
    QString r;
    j->ExecutarValidade("M1", "LOJA", "L5", "Venda", r);
    delete j;
  }
}

// A batch with two rows stored before the check existed: editing one without
// changing its batch is stored; changing the batch of a row to one already there
// is refused with nothing stored.
TEST_F(ValidadeTest, EdicaoQueMantemOLoteNaoERecusadaPorOutraLinhaDoLote) {
  lote("M1", "L5", "2027-02-28", 1);
  const auto edita = [&](const char* Campo, const QString& Valor) {
    p.roteiro.janela({comoJanela<TGeralValidade>([=](TGeralValidade* j) {
                        esperaAtiva(j);
                        ASSERT_EQ(j->Validade.State(), dsEdit);
                        j->Validade.FieldByName(QString::fromLatin1(Campo))->SetAsString(Valor);
                      }),
                      tecla(Qt::Key_S, Qt::AltModifier), pressiona("ValidadeSair")});
    auto* j = new TGeralValidade();
    QString r;
    j->ExecutarValidade("M1", "LOJA", "L5", "Compra", r);
    delete j;
  };
  edita("Saldo", "7");
  EXPECT_TRUE(textos().isEmpty()) << textos().join("|").toStdString();
  EXPECT_EQ(linhas("select concat(cast(saldo as double)) from validade where lote='L5' order by recno"),
            (QStringList{"7", "1"}));
  edita("Lote", "L0");
  EXPECT_EQ(textos(), QStringList{"Ana, o lote [L0] do produto [M1] já existe na empresa [LOJA]: nada foi gravado, "
                                  "abra o lote de novo !!!"});
  EXPECT_EQ(linhas("select lote from validade where codigo='M1' order by recno"), (QStringList{"L5", "L0", "L5"}));
}

// A balance typed on the batch and not yet saved is stored when the window's
// search reads the list again, where the search dropped it: 7 typed over 5
// stayed 5.
TEST_F(ValidadeTest, BuscaGravaALinhaDigitadaAntes) {
  p.roteiro.janela({comoJanela<TGeralValidade>([](TGeralValidade* j) {
                      esperaAtiva(j);
                      ASSERT_EQ(j->Validade.State(), dsEdit);
                      j->DbgValidade->setFocus();
                      const QList<TColumn*> colunas = j->DbgValidade->ColunasVisiveis();
                      for (int i = 0; i < colunas.size(); ++i)
                        if (colunas[i]->FieldName().compare("saldo", Qt::CaseInsensitive) == 0)
                          j->DbgValidade->SetSelectedIndex(i);
                    }),
                    digita("7"), pressiona("ValidadeBusca"), comoJanela<TGeralValidade>([](TGeralValidade* j) {
                      EXPECT_EQ(j->Validade.State(), dsBrowse);
                    }),
                    pressiona("ValidadeSair")});
  auto* j = new TGeralValidade();
  QString r;
  j->ExecutarValidade("M1", "LOJA", "L5", "Compra", r);
  delete j;
  EXPECT_EQ(valor("select concat(cast(saldo as double)) from validade where lote='L5'"), "7");
}

// Including with a typed row stores that row first and then opens the new one,
// filled from the item; a row refused stays in edit and no new row opens.
TEST_F(ValidadeTest, IncluirGravaALinhaDigitadaEAbreANova) {
  p.roteiro.janela({comoJanela<TGeralValidade>([](TGeralValidade* j) {
                      esperaAtiva(j);
                      ASSERT_EQ(j->Validade.State(), dsInsert);
                      j->Validade.FieldByName("Saldo")->SetAsFloat(4);
                    }),
                    pressiona("ValidadeIncluir"), comoJanela<TGeralValidade>([](TGeralValidade* j) {
                      EXPECT_EQ(j->Validade.State(), dsInsert);
                      EXPECT_EQ(j->Validade.FieldByName("Saldo")->AsFloat(), 4);
                      j->Validade.FieldByName("Validade")->SetAsString("2027-05-10");
                    }),
                    pressiona("ValidadeIncluir"), comoJanela<TGeralValidade>([](TGeralValidade* j) {
                      EXPECT_EQ(j->Validade.State(), dsInsert);
                      EXPECT_EQ(j->Validade.FieldByName("Lote")->AsString(), "N1");
                      EXPECT_TRUE(j->Validade.FieldByName("Validade")->AsString().isEmpty());
                    }),
                    pressiona("ValidadeSair")});
  {
    auto* j = new TGeralValidade();
    QString r;
    j->ExecutarValidade("M1", "LOJA", "N1", "Compra", r);
    delete j;
  }
  EXPECT_EQ(textos(), QStringList{"A Data não pode ficar em Branco !!!"});
  EXPECT_EQ(linhas("select validade,concat(cast(saldo as double)) from validade where lote='N1'"),
            QStringList{"2027-05-10|4"});
}

// Workstation "12" registers the batch after "a0"'s window opened it as new and
// before "a0" stores it: "a0" is refused, and the batch keeps one row, 12's.
TEST_F(ValidadeTest, LoteRegistradoEmOutraEstacaoNaoSeRepete) {
  DuasEstacoes e(p.amb);
  AntesDoComando outra([](const QString& Sql) { return Sql.contains("from validade where empresa=:e"); },
                       [&] {
                         e.B.executa("insert into validade (empresa,codigo,lote,validade,saldo) values "
                                     "('LOJA','M1','N1','2027-06-01',3)");
                       });
  gravaLoteNovoN1();
  EXPECT_TRUE(outra.disparou());
  EXPECT_EQ(textos(),
            QStringList{"Ana, o lote [N1] do produto [M1] já existe na empresa [LOJA]: nada foi gravado, abra o lote "
                        "de novo !!!"});
  EXPECT_EQ(linhas("select concat(cast(saldo as double)) from validade where lote='N1'"), QStringList{"3"});
}

// Workstation "12" deletes the product, or gives it another code (its batches
// following the new code), after "a0"'s window opened its new batch and before
// "a0" stores it: "a0" is refused naming the product, nothing stored, where the
// batch was stored under a code no product holds.
TEST_F(ValidadeTest, LoteDeProdutoExcluidoOuRecodificadoEmOutraEstacaoRecusado) {
  DuasEstacoes e(p.amb);
  for (const char* de12 : {"delete from estoque where codigo='M1'",
                           "update estoque set codigo='M2' where codigo='M1'"}) {
    SCOPED_TRACE(de12);
    p.executa("delete from estoque where codigo in ('M1','M2')");
    produto("M1", 20);
    p.roteiro.limpa();
    AntesDoComando outra([](const QString&) { return true; }, [&] {
      e.B.executa(QString::fromLatin1(de12));
      e.B.executa("update validade set codigo='M2' where codigo='M1'");
    });
    gravaLoteNovoN1();
    EXPECT_TRUE(outra.disparou());
    EXPECT_EQ(textos(), QStringList{"Ana, o produto [M1] não existe mais no estoque da empresa [LOJA] (excluído ou "
                                    "alterado em outra estação): nada foi gravado !!!"});
    EXPECT_EQ(valor("select count(*) from validade where lote='N1'"), "0");
  }
}

// Workstation "12" deletes the product while "a0" edits the balance of one of
// its batches in the window: "a0" is refused naming the product, the balance as
// it was, where the edit was stored for a product no longer there.
TEST_F(ValidadeTest, EdicaoDeLoteDeProdutoExcluidoEmOutraEstacaoRecusada) {
  DuasEstacoes e(p.amb);
  AntesDoComando outra([](const QString& Sql) { return Sql.contains("validade"); },
                       [&] { e.B.executa("delete from estoque where codigo='M1'"); });
  p.roteiro.janela({comoJanela<TGeralValidade>([](TGeralValidade* j) {
                      esperaAtiva(j);
                      ASSERT_EQ(j->Validade.State(), dsEdit);
                      j->Validade.FieldByName("Saldo")->SetAsString("7");
                    }),
                    tecla(Qt::Key_S, Qt::AltModifier), pressiona("ValidadeSair")});
  {
    auto* j = new TGeralValidade();
    QString r;
    j->ExecutarValidade("M1", "LOJA", "L5", "Compra", r);
    delete j;
  }
  EXPECT_TRUE(outra.disparou());
  EXPECT_EQ(textos(), QStringList{"Ana, o produto [M1] não existe mais no estoque da empresa [LOJA] (excluído ou "
                                  "alterado em outra estação): nada foi gravado !!!"});
  EXPECT_EQ(linhas("select concat(cast(saldo as double)) from validade where lote='L5'"), QStringList{"5"});
}

TEST_F(ValidadeTest, Filtro) {
  const struct {
    QString empresa, codigo, serie, lote;
    QStringList lotes;
  } casos[] = {
      {"", "", "", "", {"L0", "L5", "Z'1"}},
      {"LOJA", "M", "", "", {"L0", "L5"}},
      {"", "", "", "L5", {"L5"}},
      // A quote filters; a "%" typed is a character, not a wildcard.
      {"", "", "", "Z'", {"Z'1"}},
      {"", "", "", "%", {}},
  };
  for (const auto& c : casos) {
    const QString sql = SqlFiltroValidade(c.empresa, c.codigo, c.serie, c.lote, "Lote");
    EXPECT_EQ(linhas("select lote from (" + sql + ") x order by lote"), c.lotes) << sql.toStdString();
  }
  EXPECT_TRUE(SqlFiltroValidade("", "", "", "", "x;drop").endsWith(" order by Codigo"));
}

// The recount oracle: after a purchase into two batches and a till sale whose
// batch is picked in the window (the payment takes it off the batch as the
// posting does), recounting the product from its items changes neither the
// product's balance nor its batches'.
TEST_F(ValidadeTest, RecontagemNaoMudaOsSaldosDosLotes) {
  p.executa("delete from validade");
  p.executa("update estoque set saldo=0");
  lote("M1", "L5", "2027-01-31", 0);
  lote("M1", "L7", "2027-03-31", 0);
  p.executa("insert into venda (numero,empresa,total,tipo) values ('CP-1','LOJA',0,'2'),('VN-1','LOJA',0,'1')");
  const auto saldos = [&] {
    return linhas("select concat(lote,'|',cast(saldo as double)) from validade order by lote") << saldo("M1");
  };
  const auto move = [&](const char* numero, const char* tipo, const QString& l, double qtde) {
    DadosItemMovimento d = itemVenda("M1", qtde, tipo);
    d.Numero = numero;
    QString recno;
    IncluiItemMovimento(d, recno);
    ASSERT_FALSE(recno.isEmpty());
    p.executa("update vendadet set lote='" + l + "' where recno=" + recno);
    AtualizaSaldoValidade(QString::fromLatin1(tipo) == "2" ? "+" : "-", "LOJA", "M1", l, QString(), "Venda", qtde);
  };
  const auto confere = [&](const char* passo) {
    SCOPED_TRACE(passo);
    const QStringList antes = saldos();
    RecontaProduto(SessaoDoPrograma(), "M1", "LOJA", false, false);
    EXPECT_EQ(saldos(), antes);
  };
  move("CP-1", "2", "L5", 6);
  move("CP-1", "2", "L7", 4);
  confere("compra");
  p.roteiro.janela({comoJanela<TGeralValidade>([](TGeralValidade* j) { vaiPara(j, "L5"); }),
                    pressiona("ValidadeIncluir")});
  QString l;
  ASSERT_EQ(AbrirCamposLote("M1", "LOJA", "caixa", 5, l), "S");
  ASSERT_EQ(l, "L5");
  move("VN-1", "1", l, 5);
  confere("venda");
  EXPECT_EQ(saldos(), (QStringList{"L5|1", "L7|4", "5"}));
}

}  // namespace
}  // namespace kvtest
