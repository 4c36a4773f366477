// The counter's capture window: short numbers completed, a note captured by its
// number, by a double click on the list, a quotation found by name and taken
// from the list, Esc; the guards of the capture; and two workstations
// capturing the same counter note at once, each a process of its own: one gets
// it, the other is told it is gone and keeps nothing of it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <iostream>

#include "common/SessaoPrograma.h"
#include "db/KvConnect.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvGrade.h"
#include "pos/CxArq.h"
#include "pos/gui/CxBalcaoCaptura.h"
#include "pos/tests/BalcaoPreviaTeste.h"
#include "pos/tests/CaixaFilhoTeste.h"
#include "products/tests/CaixaProdutoTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvEntradaReal.h"

namespace kvtest {
namespace {

using namespace kv::teste;

TEST(BalcaoNumeroTest, NumeroCurtoCompletado) {
  const QString caixa = SufixoNumeroBalcao(QStringLiteral("a0"), QDate(2025, 3, 1));
  const QString ano = SufixoNumeroBalcao(QString(), QDate(2025, 3, 1));
  EXPECT_EQ(ano, "25");
  for (const auto& [digitado, sufixo, numero] :
       {std::tuple{"123", caixa, "OR-00000123/a0"}, {"123", ano, "OR-00000123/25"}, {"45/25", caixa, "OR-00000045/25"},
        {"or-00000045/25", caixa, "OR-00000045/25"}, {" 7 ", caixa, "OR-00000007/a0"}})
    EXPECT_EQ(CompletaNumeroBalcao(QString::fromLatin1(digitado), sufixo), QString::fromLatin1(numero)) << digitado;
}

class BalcaoCapturaTest : public BalcaoPreviaTeste {
protected:
  void nota(const QString& numero, const QString& cliente, double total, const QStringList& itens) {
    p.executa(QStringLiteral("insert into transito (numero,cliente,vendedor,empresa,maquina,origem,tipovenda,total,"
                             "pagamento1,forma2,pagamento2,q2,data,data2,observacoes,formapagamento) values ('%1','%2',"
                             "'Bia','LOJA','b1','B','Balcão',%3,%3,'',0,1,'2026-12-14','2026-12-14','nota %1','')")
                  .arg(numero, cliente)
                  .arg(total));
    for (const QString& i : itens) {
      const QStringList c = i.split(u'|');  // codigo|qtde|tipo
      p.executa(QStringLiteral("insert into ittrans (numero,empresa,codigo,descricao,qtde,precovenda,total,tipo) "
                               "values ('%1','LOJA','%2','Produto %2',%3,10,%4,'%5')")
                    .arg(numero, c[0], c[1])
                    .arg(c[1].toDouble() * 10)
                    .arg(c[2]));
    }
  }
  // The quotation OR-00000021/a0 of MARIA (two of product 10), found in the counter's list.
  void orcamentoNaLista(TCaixaDb& db) {
    p.executa("insert into os (Empresa,Numero,Maquina,Cliente,Vendedor,Data,Tipo,Total) values "
              "('LOJA','OR-00000021/a0','a0','MARIA','Bia','2026-12-10','3',20)");
    p.executa("insert into osdet (Empresa,Numero,Maquina,Codigo,Descricao,Qtde,Unidade,PrecoVenda,Total,Tipo) "
              "values ('LOJA','OR-00000021/a0','a0','10','Produto 10',2,'UN',10,20,'3')");
    EXPECT_EQ(BuscaOrcamentoBalcao(db, QStringLiteral("OR-00000021/a0"), QString(), QString(), QStringLiteral("LOJA")), 1);
  }
  QStringList itensNaTela() const {
    return linhas("select codigo,tipo,imprimiu,concat(cast(qtde as double)),numero from " + itens() +
                  " order by recno");
  }
};

TEST_F(BalcaoCapturaTest, JanelaCapturaPorNumeroPorDuploCliqueEOrcamentoDaLista) {
  nota("OR-00000005/a0", "Pedro", 20, {"10|2|N", "20|1|T"});
  nota("OR-00000006/a0", "Pedro", 10, {"10|1|E"});
  produto("30", 0);
  nota("OR-00000007/a0", "Pedro", 10, {"30|1|N", "20|1|N"});  // 30 has no balance
  VisaoCaixaMuda visao;
  TCaixaDb db(&visao, venda, SessaoCaixaDoPrograma());
  ASSERT_TRUE(AbreNotasBalcao(db, QStringLiteral("LOJA")));

  // By its number: "5" completed, the question, the capture.
  int montagens = 0;
  p.roteiro.janela({comoJanela<TBalcaoCapturar>([](TBalcaoCapturar* j) {
                      EXPECT_TRUE(j->PnCapturarBalcao->isVisible());
                      EXPECT_FALSE(j->PnCapturarOrcamento->isVisible());
                      EXPECT_EQ(j->windowTitle(), "Capturar Balcão");
                      EXPECT_TRUE(j->DbgCapturarBalcao->isVisible());
                      EXPECT_EQ(QApplication::focusWidget(), j->BalcaoNumero);
                    }),
                    digita("5"), tecla(Qt::Key_Return)});
  p.roteiro.responde("SIM");
  {
    TBalcaoCapturar janela(db, previa, config, {});
    janela.MontaTela = [&] { ++montagens; };
    EXPECT_EQ(janela.CapturarBalcao(true), mrOk);
    EXPECT_EQ(janela.BalcaoNumero->text(), "OR-00000005/a0");
    EXPECT_TRUE(janela.Capturou());
  }
  EXPECT_EQ(montagens, 1);
  EXPECT_EQ(textos(), QStringList{"Ana, a Nota de Balcão a ser capturada Pertence a [Pedro] no valor de [20,00] ?"});
  EXPECT_EQ(itensNaTela(), (QStringList{"10|B|N|2|OR-00000005/a0", "20|D|T|1|OR-00000005/a0"}));
  EXPECT_EQ(venda.NumeroCapturado, "OR-00000005/a0");
  EXPECT_EQ(previa.NumeroEmMaos, "OR-00000005/a0");
  EXPECT_EQ(previa.Observacoes, "nota OR-00000005/a0");
  EXPECT_EQ(valor("select count(*) from transito where numero='OR-00000005/a0'"), "0");
  EXPECT_EQ(valor("select count(*) from ittrans where numero='OR-00000005/a0'"), "0");

  // The same client's next note, by a double click on its row: added to the items.
  p.roteiro.limpa();
  ASSERT_TRUE(AbreNotasBalcao(db, QStringLiteral("LOJA")));
  p.roteiro.janela(comoJanela<TBalcaoCapturar>([](TBalcaoCapturar* j) {
    TDBGrid* g = j->DbgCapturarBalcao;
    const QRect r = g->visualRect(g->model()->index(0, 0));
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
  }));
  {
    TBalcaoCapturar janela(db, previa, config, {QStringLiteral("Pedro"), QString()});
    EXPECT_EQ(janela.CapturarBalcao(true), mrOk);
  }
  EXPECT_EQ(itensNaTela().size(), 3);
  EXPECT_EQ(itensNaTela().last(), "10|E|E|1|OR-00000006/a0");

  // Another client's note while this client's items are on the counter: refused,
  // nothing written; Esc leaves.
  p.executa("update transito set cliente='Outro' where numero='OR-00000007/a0'");
  ASSERT_TRUE(AbreNotasBalcao(db, QStringLiteral("LOJA")));
  p.roteiro.janela({pressiona("CapturarBalcaoSiga"), tecla(Qt::Key_Escape)});
  {
    TBalcaoCapturar janela(db, previa, config, {QStringLiteral("Pedro"), QString()});
    EXPECT_EQ(janela.CapturarBalcao(false), mrCancel);
    EXPECT_EQ(janela.Resultado, CapturaBalcao::Recusada);
  }
  EXPECT_TRUE(textos().last().contains("existem Itens Pendentes no seu Caixa e estes são para outro Cliente"));
  EXPECT_EQ(valor("select count(*) from transito"), "1");
  EXPECT_EQ(itensNaTela().size(), 3);

  // The items without balance are told and left out; they stay in the queue
  // with the note's header, whose total is theirs, in cash.
  p.executa("delete from " + itens());
  p.roteiro.limpa();
  ASSERT_TRUE(AbreNotasBalcao(db, QStringLiteral("LOJA")));
  p.roteiro.janela({foca("DbgCapturarBalcao"), tecla(Qt::Key_Return)});
  {
    TBalcaoCapturar janela(db, previa, config, {});
    EXPECT_EQ(janela.CapturarBalcao(true), mrOk);
  }
  EXPECT_EQ(textos(), QStringList{"Ana, Saldo insuficiente no Produto [Produto 30] não será lançado na Venda !!!"});
  EXPECT_EQ(itensNaTela(), QStringList{"20|B|N|1|OR-00000007/a0"});
  EXPECT_EQ(linhas("select concat_ws('|',codigo,total+0e0) from ittrans"), QStringList{"30|10"});
  EXPECT_EQ(linhas("select concat_ws('|',numero,total+0e0,desconto+0e0,pagamento1+0e0) from transito"),
            QStringList{"OR-00000007/a0|10|0|10"});
  p.executa("delete from transito");
  p.executa("delete from ittrans");

  // Quotations: refused while items are on the counter.
  p.executa("insert into os (Empresa,Numero,Maquina,Cliente,Vendedor,Data,Tipo,Total,descontototal,observacao) values "
            "('LOJA','OR-00000011/a0','a0','MARIA LUZ','Bia','2026-12-10','3',200,2,'obs 11'),"
            "('LOJA','OR-00000012/a0','a0','MARIA SOL','Bia','2026-12-11','3',10,0,'obs 12')");
  p.executa("insert into osdet (Empresa,Numero,Maquina,Codigo,Descricao,Qtde,PrecoVenda,Total,Tipo,MetroQuadrado,"
            "PrecoUnitario,VlDesconto) values ('LOJA','OR-00000011/a0','a0','10','Produto 10',2,100,200,'3',2.5,40,0),"
            "('LOJA','OR-00000012/a0','a0','20','Produto 20',1,10,10,'3',0,0,0)");
  ASSERT_EQ(BuscaOrcamentoBalcao(db, QStringLiteral("OR-00000011/a0"), QString(), QString(), QStringLiteral("LOJA")), 1);
  EXPECT_EQ(CapturaOrcamentoBalcao(db, venda, previa, config, {}), CapturaBalcao::Recusada);
  EXPECT_EQ(textos().last(), "Ana, não é possivel capturar este Orçamento pois existem Itens Pendentes na Tela. "
                             "Conclua primeiro a venda ou exclua os itens pendentes e então volte a capturar o "
                             "Orçamento.");
  p.executa("delete from " + itens());
  // The least date typed in part: its day's first place blank is that day; a date
  // typed otherwise in part is refused, never dropped to list all of the name.
  const struct {
    const char *Data, *Nome;
    int Achados;
  } datas[] = {{"11/12/2026", "", 1},  {" 1/12/2026", "", 2},      {"1/12/2026", "", 2},
               {"__/12/2026", "MARIA", -2}, {"  /12/2026", "MARIA", -2}, {"11/12/20__", "MARIA", -2},
               {"__/__/____", "MARIA", 2}, {"  /  /    ", "", -1}};
  for (const auto& c : datas) {
    SCOPED_TRACE(c.Data);
    p.roteiro.limpa();
    EXPECT_EQ(BuscaOrcamentoBalcao(db, QString(), QString::fromLatin1(c.Data), QString::fromLatin1(c.Nome),
                                   QStringLiteral("LOJA")),
              c.Achados);
    if (c.Achados == -2)
      EXPECT_EQ(textos().value(0), "Ana a data para capturar orçamento está Incorreta, por favor Verifique.");
  }
  // By name: two found, the double-click message, then Enter on the chosen row.
  p.roteiro.limpa();
  ASSERT_EQ(BuscaOrcamentoBalcao(db, QString(), QString(), QStringLiteral("MARIA"), QStringLiteral("LOJA")), 2);
  p.roteiro.janela({comoJanela<TBalcaoCapturar>([](TBalcaoCapturar* j) {
                      EXPECT_EQ(j->windowTitle(), "Capturar Orçamento");
                      EXPECT_EQ(QApplication::focusWidget(), j->OrcamentoNumero);
                    }),
                    foca("OrcamentoNome"), digita("mar"), tecla(Qt::Key_Return),
                    comoJanela<TBalcaoCapturar>([](TBalcaoCapturar* j) {
                      EXPECT_EQ(QApplication::focusWidget(), j->DbgCapturarOrcamento);
                      EXPECT_EQ(j->OrcamentoNome->text(), "MAR");
                    }),
                    tecla(Qt::Key_Down), tecla(Qt::Key_Return)});
  {
    TBalcaoCapturar janela(db, previa, config, {});
    EXPECT_EQ(janela.CapturarOrcamento(QStringLiteral("Orçamento"), true), mrOk);
  }
  EXPECT_EQ(textos(), QStringList{"Ana, foram encontrados mais de 1 resultado na pesquisa duplo click sobre o número "
                                  "desejado para continuar."});
  EXPECT_EQ(linhas("select codigo,concat(cast(precovenda as double)),concat(cast(precounitario as double)),numero "
                   "from " + itens()),
            QStringList{"10|40|100|OR-00000011/a0"});
  EXPECT_EQ(venda.NumeroCapturado, "OR-00000011/a0");
  EXPECT_EQ(venda.Cliente, "MARIA LUZ");
  EXPECT_EQ(valor("select concat(cast(desconto as double),'|',observacoes) from " + TabelaBalcaoMaquina), "2|obs 11");
  EXPECT_EQ(linhas("select numero from os"), QStringList{"OR-00000012/a0"});
  EXPECT_EQ(linhas("select numero from osdet"), QStringList{"OR-00000012/a0"});
  // A short quotation number is completed, found and confirmed.
  p.executa("delete from " + itens());
  p.roteiro.limpa();
  p.roteiro.janela({digita("12"), tecla(Qt::Key_Return), tecla(Qt::Key_Return), tecla(Qt::Key_Return)});
  p.roteiro.responde("SIM");
  {
    TBalcaoCapturar janela(db, previa, config, {});
    EXPECT_EQ(janela.CapturarOrcamento(QStringLiteral("Orçamento"), false), mrOk);
    EXPECT_EQ(janela.OrcamentoNumero->text(), "OR-00000012/a0");
  }
  // The one captured before, its items gone from the counter without being
  // saved again, went back to the queue first.
  EXPECT_EQ(textos(), (QStringList{"Ana, o documento a ser capturada Pertence a [MARIA SOL] no valor de [10,00] ?",
                                   "Ana, o Orçamento [OR-00000011/a0] não foi gravado de novo e voltou para a fila de "
                                   "Orçamento !!!"}));
  EXPECT_EQ(linhas("select numero from os"), QStringList{"OR-00000011/a0"});
}

// Numbered per company, two companies' counter notes may share a number: the
// note captured brings its own company's items only and takes only them away.
// The quotations' search from a date typed with a two-digit year ("11/12/26__"
// in the field of four) searches from 11/12/2026, where it was refused as an
// incorrect date: the quotation of 10/12 is not found, nothing is told.
TEST_F(BalcaoCapturaTest, OrcamentoBuscadoDesdeDataDeAnoCurto) {
  p.executa("insert into os (Empresa,Numero,Maquina,Cliente,Vendedor,Data,Tipo,Total) values "
            "('LOJA','OR-00000021/a0','a0','MARIA','Bia','2026-12-10','3',20)");
  VisaoCaixaMuda visao;
  TCaixaDb db(&visao, venda, SessaoCaixaDoPrograma());
  p.roteiro.janela({comoJanela<TBalcaoCapturar>([](TBalcaoCapturar* j) {
                      j->OrcamentoData->setFocus();
                      j->OrcamentoData->clear();
                      j->OrcamentoData->setCursorPosition(0);
                      digitaPeloTeclado("111226");
                      EXPECT_EQ(j->OrcamentoData->displayText(), "11/12/26__");
                    }),
                    foca("OrcamentoNome"), digita("mar"), tecla(Qt::Key_Return),
                    comoJanela<TBalcaoCapturar>([](TBalcaoCapturar* j) {
                      EXPECT_EQ(QApplication::focusWidget(), j->OrcamentoNumero);
                      EXPECT_EQ(j->OrcamentoData->displayText(), "11/12/26__");
                    }),
                    tecla(Qt::Key_Escape)});
  {
    TBalcaoCapturar janela(db, previa, config, {});
    EXPECT_EQ(janela.CapturarOrcamento(QStringLiteral("Orçamento"), false), mrCancel);
  }
  EXPECT_EQ(textos(), QStringList());
  EXPECT_EQ(db.VendaX.RecordCount(), 0);
}

// A blank inside the day typed on the window ("5_/12/2026", which the field's
// text gives as "5/12/2026") is told and the search stays on the date, never
// dropped to list every quotation of the name nor read as the 5th.
TEST_F(BalcaoCapturaTest, OrcamentoBuscadoComBrancoNoDiaRecusado) {
  p.executa("insert into os (Empresa,Numero,Maquina,Cliente,Vendedor,Data,Tipo,Total) values "
            "('LOJA','OR-00000021/a0','a0','MARIA','Bia','2026-12-10','3',20)");
  VisaoCaixaMuda visao;
  TCaixaDb db(&visao, venda, SessaoCaixaDoPrograma());
  p.roteiro.responde("OK");
  p.roteiro.janela({comoJanela<TBalcaoCapturar>([](TBalcaoCapturar* j) {
                      digitaDataNoCampo(j->OrcamentoData, 0, QStringLiteral("5|122026"));
                      EXPECT_EQ(j->OrcamentoData->displayText(), "5_/12/2026");
                    }),
                    foca("OrcamentoNome"), digita("mar"), tecla(Qt::Key_Return),
                    comoJanela<TBalcaoCapturar>([](TBalcaoCapturar* j) {
                      EXPECT_EQ(QApplication::focusWidget(), j->OrcamentoData);
                    }),
                    tecla(Qt::Key_Escape)});
  {
    TBalcaoCapturar janela(db, previa, config, {});
    EXPECT_EQ(janela.CapturarOrcamento(QStringLiteral("Orçamento"), false), mrCancel);
  }
  EXPECT_EQ(textos(), QStringList{"Ana a data para capturar orçamento está Incorreta, por favor Verifique."});
  EXPECT_EQ(db.VendaX.RecordCount(), 0);
}

TEST_F(BalcaoCapturaTest, NotaDeMesmoNumeroDeOutraEmpresaFicaComSeusItens) {
  nota("OR-00000005/a0", "Pedro", 20, {"10|2|N"});
  p.executa("insert into transito (numero,cliente,vendedor,empresa,maquina,origem,tipovenda,total,pagamento1) values "
            "('OR-00000005/a0','Rui','Bia','FILIAL','b1','B','Balcão',10,10)");
  p.executa("insert into ittrans (numero,empresa,codigo,descricao,qtde,precovenda,total,tipo) values "
            "('OR-00000005/a0','FILIAL','20','Produto 20',1,10,10,'N')");
  VisaoCaixaMuda visao;
  TCaixaDb db(&visao, venda, SessaoCaixaDoPrograma());
  ASSERT_TRUE(BuscaNotaBalcao(db, QStringLiteral("OR-00000005/a0"), QStringLiteral("LOJA")));
  ASSERT_EQ(CapturaNotaBalcao(db, venda, previa, config, {}), CapturaBalcao::Capturada);
  EXPECT_EQ(itensNaTela(), QStringList{"10|B|N|2|OR-00000005/a0"});
  EXPECT_EQ(linhas("select empresa,cliente from transito"), QStringList{"FILIAL|Rui"});
  EXPECT_EQ(linhas("select empresa,codigo from ittrans"), QStringList{"FILIAL|20"});
}

// A quotation captured at the counter and then emptied of its items: a counter
// note captured after it puts the quotation back in its queue first, as it
// stood, and is told; the quotation would otherwise leave with the note (sent
// to the till or saved) and be lost.
TEST_F(BalcaoCapturaTest, NotaCapturadaDepoisDeOrcamentoEsvaziadoDevolveOOrcamento) {
  VisaoCaixaMuda visao;
  TCaixaDb db(&visao, venda, SessaoCaixaDoPrograma());
  orcamentoNaLista(db);
  const QString os = "select concat_ws('|',recno,numero,cliente,vendedor,data,tipo,total+0e0) from os";
  const QString osdet = "select concat_ws('|',recno,numero,codigo,qtde+0e0,unidade,total+0e0) from osdet";
  const QStringList osAntes = linhas(os), osdetAntes = linhas(osdet);
  ASSERT_EQ(CapturaOrcamentoBalcao(db, venda, previa, config, {}), CapturaBalcao::Capturada);
  ASSERT_TRUE(linhas(os).isEmpty());
  p.executa("delete from " + itens());  // its items removed one by one
  nota("OR-00000005/a0", "MARIA", 20, {"20|2|N"});
  ASSERT_TRUE(BuscaNotaBalcao(db, QStringLiteral("OR-00000005/a0"), QStringLiteral("LOJA")));
  ASSERT_EQ(CapturaNotaBalcao(db, venda, previa, config, {}), CapturaBalcao::Capturada);
  EXPECT_EQ(linhas(os), osAntes);
  EXPECT_EQ(linhas(osdet), osdetAntes);
  EXPECT_FALSE(venda.OrcamentoCapturado.has_value());
  EXPECT_TRUE(textos().contains(
      "Ana, o Orçamento [OR-00000021/a0] não foi gravado de novo e voltou para a fila de Orçamento !!!"))
      << textos().join('|').toStdString();
  EXPECT_EQ(itensNaTela(), QStringList{"20|B|N|2|OR-00000005/a0"});
}

// Two notes of Pedro, of 3,00 and 2,00 of discount, brought back one after the
// other onto the counter: the counter gives both discounts, where the second
// note's replaced the first's.
TEST_F(BalcaoCapturaTest, SegundaNotaDoClienteSomaSeuDescontoAoDaPrimeira) {
  nota("OR-00000005/a0", "Pedro", 17, {"10|2|N"});
  nota("OR-00000006/a0", "Pedro", 8, {"20|1|N"});
  p.executa("update transito set desconto=if(numero='OR-00000005/a0',3,2)");
  VisaoCaixaMuda visao;
  TCaixaDb db(&visao, venda, SessaoCaixaDoPrograma());
  for (const char* numero : {"OR-00000005/a0", "OR-00000006/a0"}) {
    ASSERT_TRUE(BuscaNotaBalcao(db, QString::fromLatin1(numero), QStringLiteral("LOJA")));
    ASSERT_EQ(CapturaNotaBalcao(db, venda, previa, config, {venda.Cliente, QString()}), CapturaBalcao::Capturada)
        << textos().join('|').toStdString();
  }
  EXPECT_EQ(itensNaTela(), (QStringList{"10|B|N|2|OR-00000005/a0", "20|B|N|1|OR-00000006/a0"}));
  EXPECT_EQ(valor("select concat(desconto+0e0) from " + cabecalho()), "5");
  EXPECT_EQ(previa.NumeroEmMaos, "OR-00000006/a0");
}

// A counter note's box of 12 comes onto the till as a box of 12, and needs 12
// in stock: with 20 it is taken, with 10 it is told and left out. Three packs
// of 0,1 (0,30000000000000004 in double) are covered by a balance of 0,3.
TEST_F(BalcaoCapturaTest, CaixaDaNotaVemComAsUnidadesQueTem) {
  const struct {
    double Saldo, Qtde, Relacao;
    QStringList LinhasNaTela;
  } casos[] = {
      {20, 1, 12, {"10|CX|1|12"}},
      {10, 1, 12, {}},
      {0.3, 3, 0.1, {"10|CX|3|0.1"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Saldo);
    const QStringList& linhasNaTela = c.LinhasNaTela;
    for (const char* t : {"transito", "ittrans"}) p.executa(QStringLiteral("delete from ") + QLatin1String(t));
    p.executa("delete from " + itens());
    p.executa(QStringLiteral("update estoque set saldo=%1 where codigo='10'").arg(c.Saldo));
    nota("OR-00000005/a0", "Pedro", 120, {"10|1|N"});
    p.executa(QStringLiteral("update ittrans set unidade='CX',qtde=%1,qtderelacionada=%2,precovenda=120,total=120")
                  .arg(c.Qtde)
                  .arg(c.Relacao));
    VisaoCaixaMuda visao;
    TCaixaDb db(&visao, venda, SessaoCaixaDoPrograma());
    ASSERT_TRUE(BuscaNotaBalcao(db, QStringLiteral("OR-00000005/a0"), QStringLiteral("LOJA")));
    p.roteiro.limpa();
    CapturaNotaBalcao(db, venda, previa, config, {});
    EXPECT_EQ(linhas("select concat_ws('|',codigo,unidade,cast(qtde as double),cast(qtderelacionada as double)) from " +
                     itens()),
              linhasNaTela);
    EXPECT_EQ(textos().contains("Ana, Saldo insuficiente no Produto [Produto 10] não será lançado na Venda !!!"),
              linhasNaTela.isEmpty());
    // A quotation's box the same way.
    p.executa("delete from " + itens());
    for (const char* t : {"os", "osdet"}) p.executa(QStringLiteral("delete from ") + QLatin1String(t));
    p.executa("insert into os (Empresa,Numero,Maquina,Cliente,Vendedor,Data,Tipo,Total) values "
              "('LOJA','OR-00000021/a0','a0','MARIA','Bia','2026-12-10','3',120)");
    p.executa(QStringLiteral("insert into osdet (Empresa,Numero,Maquina,Codigo,Descricao,Qtde,QtdeRelacionada,Unidade,"
                             "PrecoVenda,Total,Tipo) values ('LOJA','OR-00000021/a0','a0','10','Produto 10',%1,%2,'CX',"
                             "120,120,'3')")
                  .arg(c.Qtde)
                  .arg(c.Relacao));
    ASSERT_EQ(BuscaOrcamentoBalcao(db, QStringLiteral("OR-00000021/a0"), QString(), QString(), QStringLiteral("LOJA")),
              1);
    CapturaOrcamentoBalcao(db, venda, previa, config, {});
    EXPECT_EQ(linhas("select concat_ws('|',codigo,unidade,cast(qtde as double),cast(qtderelacionada as double)) from " +
                     itens()),
              linhasNaTela);
  }
}

// The office changes the counter note or the quotation while this counter
// copies it (a line's quantity, or a line added): the counter takes nothing of
// it and is told, and the document stays with what the office wrote.
TEST_F(BalcaoCapturaTest, DocumentoAlteradoEmOutraEstacaoDuranteACapturaFica) {
  DuasEstacoes e(p.amb);
  VisaoCaixaMuda visao;
  TCaixaDb db(&visao, venda, SessaoCaixaDoPrograma());
  const struct {
    const char* Caso;
    bool Orcamento;
    const char* Escritorio;
  } casos[] = {
      {"quantidade da nota", false, "update ittrans set qtde=3,total=30"},
      {"linha incluída na nota", false,
       "insert into ittrans (numero,empresa,codigo,descricao,qtde,precovenda,total,tipo) values "
       "('OR-00000005/a0','LOJA','10','Produto 10',1,10,10,'N')"},
      {"quantidade do orçamento", true, "update osdet set qtde=3,total=30"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    for (const char* t : {"transito", "ittrans", "os", "osdet"}) p.executa(QStringLiteral("delete from ") + QLatin1String(t));
    p.executa("delete from " + itens());
    p.roteiro.limpa();
    // Just before the claim reads or deletes the document's lines.
    const AntesDoComando entre(
        [&](const QString& Sql) {
          return (Sql.contains(c.Orcamento ? "from osdet where" : "from ittrans where") && Sql.contains("for update")) ||
                 Sql.startsWith(c.Orcamento ? "delete from os where recno" : "delete from transito where recno");
        },
        [&] { e.B.executa(c.Escritorio); });
    CapturaBalcao r;
    if (c.Orcamento) {
      orcamentoNaLista(db);
      r = CapturaOrcamentoBalcao(db, venda, previa, config, {});
    } else {
      nota("OR-00000005/a0", "Pedro", 20, {"10|2|N"});
      ASSERT_TRUE(BuscaNotaBalcao(db, QStringLiteral("OR-00000005/a0"), QStringLiteral("LOJA")));
      r = CapturaNotaBalcao(db, venda, previa, config, {});
    }
    EXPECT_TRUE(entre.disparou());
    EXPECT_EQ(r, CapturaBalcao::Sumiu);
    EXPECT_EQ(itensNaTela(), QStringList());
    EXPECT_EQ(textos().value(textos().size() - 1),
              QStringLiteral("Ana, o documento [%1] foi alterado em outra estação durante a captura; nada foi "
                             "capturado, capture-o de novo !!!")
                  .arg(c.Orcamento ? "OR-00000021/a0" : "OR-00000005/a0"));
    EXPECT_EQ(valor(c.Orcamento ? "select count(*) from os" : "select count(*) from transito"), "1");
    EXPECT_EQ(valor(c.Orcamento ? "select sum(qtde)+0e0 from osdet" : "select sum(qtde)+0e0 from ittrans"), "3");
  }
}

// A counter note or a quotation whose every line the counter refuses (product
// 30 has no balance; a removed line or a remark is never sold): the counter
// takes nothing of it and says so, and the document stays whole in its queue,
// where it was deleted with nothing on the counter (the note lost, the
// quotation gone until the counter was left).
TEST_F(BalcaoCapturaTest, DocumentoDeQueNenhumItemEntraFicaInteiro) {
  VisaoCaixaMuda visao;
  TCaixaDb db(&visao, venda, SessaoCaixaDoPrograma());
  produto("30", 0);
  const struct {
    const char* Caso;
    bool Orcamento;
    QStringList Linhas;  // codigo|qtde|tipo
  } casos[] = {
      {"nota de uma linha sem saldo", false, {"30|1|N"}},
      {"nota com uma linha excluída", false, {"30|1|N", "10|1|E"}},
      {"orçamento de uma linha sem saldo", true, {"30|1|3"}},
      {"orçamento com uma observação", true, {"30|1|3", "10|1|R"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    for (const char* t : {"transito", "ittrans", "os", "osdet"}) p.executa(QStringLiteral("delete from ") + QLatin1String(t));
    p.executa("delete from " + itens());
    p.roteiro.limpa();
    venda = TVendaEmCurso();
    const QString numero = c.Orcamento ? "OR-00000021/a0" : "OR-00000005/a0";
    if (c.Orcamento) {
      p.executa("insert into os (Empresa,Numero,Maquina,Cliente,Vendedor,Data,Tipo,Total,DescontoTotal) values "
                "('LOJA','OR-00000021/a0','a0','MARIA','Bia','2026-12-10','3',10,2)");
      for (const QString& l : c.Linhas) {
        const QStringList v = l.split(u'|');
        p.executa(QStringLiteral("insert into osdet (Empresa,Numero,Maquina,Codigo,Descricao,Qtde,Unidade,PrecoVenda,"
                                 "Total,Tipo) values ('LOJA','OR-00000021/a0','a0','%1','Produto %1',%2,'UN',10,10,'%3')")
                      .arg(v[0], v[1], v[2]));
      }
      ASSERT_EQ(BuscaOrcamentoBalcao(db, numero, QString(), QString(), QStringLiteral("LOJA")), 1);
    } else {
      nota(numero, "Pedro", 10, c.Linhas);
      ASSERT_TRUE(BuscaNotaBalcao(db, numero, QStringLiteral("LOJA")));
    }
    const QString guardado =
        c.Orcamento ? "select concat_ws('|',codigo,tipo,cast(qtde as double)) from osdet union all select "
                      "concat_ws('|','os',numero,cast(total as double),cast(descontototal as double)) from os order by 1"
                    : "select concat_ws('|',codigo,tipo,cast(qtde as double)) from ittrans union all select "
                      "concat_ws('|','transito',numero,cast(total as double)) from transito order by 1";
    const QStringList antes = linhas(guardado);
    const CapturaBalcao r = c.Orcamento ? CapturaOrcamentoBalcao(db, venda, previa, config, {}, true)
                                        : CapturaNotaBalcao(db, venda, previa, config, {});
    EXPECT_EQ(r, CapturaBalcao::Recusada);
    EXPECT_EQ(itensNaTela(), QStringList());
    EXPECT_EQ(linhas(guardado), antes);
    EXPECT_EQ(venda.NumeroCapturado, QString());
    EXPECT_FALSE(venda.OrcamentoCapturado.has_value());
    EXPECT_TRUE(textos().contains("Ana, Saldo insuficiente no Produto [Produto 30] não será lançado na Venda !!!"));
    EXPECT_EQ(textos().value(textos().size() - 1),
              QStringLiteral("Ana, nenhum item %1 [%2] pôde ser lançado; nada foi capturado e o documento continua "
                             "como estava !!!")
                  .arg(c.Orcamento ? "do Orçamento" : "da Nota de Balcão", numero));
  }
  // The goods come: the quotation is captured as any other.
  p.executa("update estoque set saldo=10 where codigo='30'");
  p.roteiro.limpa();
  ASSERT_EQ(BuscaOrcamentoBalcao(db, QStringLiteral("OR-00000021/a0"), QString(), QString(), QStringLiteral("LOJA")), 1);
  EXPECT_EQ(CapturaOrcamentoBalcao(db, venda, previa, config, {}, true), CapturaBalcao::Capturada);
  EXPECT_EQ(venda.NumeroCapturado, "OR-00000021/a0");
  EXPECT_EQ(valor("select count(*) from os"), "0");
}

// The office changes the header of the counter note or of the quotation (its
// discount, its payment, its client) while the cashier looks at the list: the
// capture takes nothing of it and is told, where it charged the discount and
// client the list showed and deleted what the office wrote.
TEST_F(BalcaoCapturaTest, CabecalhoAlteradoDepoisDaListaNaoECapturado) {
  DuasEstacoes e(p.amb);
  VisaoCaixaMuda visao;
  TCaixaDb db(&visao, venda, SessaoCaixaDoPrograma());
  const struct {
    const char* Caso;
    bool Orcamento;
    const char* Escritorio;
    const char* Guardado;
  } casos[] = {
      {"desconto da nota", false, "update transito set desconto=5", "select desconto+0e0 from transito"},
      {"pagamento da nota", false, "update transito set forma2='CHEQUE',pagamento2=20,pagamento1=0",
       "select forma2 from transito"},
      {"desconto do orçamento", true, "update os set descontototal=5", "select descontototal+0e0 from os"},
      {"cliente do orçamento", true, "update os set cliente='JOANA'", "select cliente from os"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    for (const char* t : {"transito", "ittrans", "os", "osdet"}) p.executa(QStringLiteral("delete from ") + QLatin1String(t));
    p.executa("delete from " + itens());
    p.roteiro.limpa();
    CapturaBalcao r;
    const QString antes = [&] {
      if (c.Orcamento) {
        orcamentoNaLista(db);
      } else {
        nota("OR-00000005/a0", "Pedro", 20, {"10|2|N"});
        EXPECT_TRUE(BuscaNotaBalcao(db, QStringLiteral("OR-00000005/a0"), QStringLiteral("LOJA")));
      }
      return valor(c.Guardado);
    }();
    e.B.executa(c.Escritorio);
    const QString escrito = valor(c.Guardado);
    ASSERT_NE(escrito, antes);
    r = c.Orcamento ? CapturaOrcamentoBalcao(db, venda, previa, config, {}) : CapturaNotaBalcao(db, venda, previa, config, {});
    EXPECT_EQ(r, CapturaBalcao::Sumiu);
    EXPECT_EQ(itensNaTela(), QStringList());
    EXPECT_EQ(textos().value(textos().size() - 1),
              QStringLiteral("Ana, o documento [%1] foi alterado em outra estação durante a captura; nada foi "
                             "capturado, capture-o de novo !!!")
                  .arg(c.Orcamento ? "OR-00000021/a0" : "OR-00000005/a0"));
    EXPECT_EQ(valor(c.Guardado), escrito);
    EXPECT_EQ(valor(c.Orcamento ? "select count(*) from osdet" : "select count(*) from ittrans"), "1");
  }
}

// The batch of a counter note's line and of a quotation's comes with the line
// onto the counter: sent to the till again, the payment takes the units from it.
TEST_F(BalcaoCapturaTest, LoteDaNotaEDoOrcamentoVemComALinha) {
  VisaoCaixaMuda visao;
  TCaixaDb db(&visao, venda, SessaoCaixaDoPrograma());
  nota("OR-00000005/a0", "Pedro", 20, {"10|2|N"});
  p.executa("update ittrans set lote='L1'");
  ASSERT_TRUE(BuscaNotaBalcao(db, QStringLiteral("OR-00000005/a0"), QStringLiteral("LOJA")));
  ASSERT_EQ(CapturaNotaBalcao(db, venda, previa, config, {}), CapturaBalcao::Capturada);
  EXPECT_EQ(linhas("select concat_ws('|',codigo,coalesce(lote,'')) from " + itens()), QStringList{"10|L1"});
  p.executa("delete from " + itens());
  p.executa("insert into os (Empresa,Numero,Maquina,Cliente,Vendedor,Data,Tipo,Total) values "
            "('LOJA','OR-00000021/a0','a0','MARIA','Bia','2026-12-10','3',10)");
  p.executa("insert into osdet (Empresa,Numero,Maquina,Codigo,Descricao,Qtde,Unidade,PrecoVenda,Total,Tipo,Lote) "
            "values ('LOJA','OR-00000021/a0','a0','10','Produto 10',1,'UN',10,10,'3','L2')");
  ASSERT_EQ(BuscaOrcamentoBalcao(db, QStringLiteral("OR-00000021/a0"), QString(), QString(), QStringLiteral("LOJA")),
            1);
  CapturaOrcamentoBalcao(db, venda, previa, config, {});
  EXPECT_EQ(linhas("select concat_ws('|',codigo,coalesce(lote,'')) from " + itens()), QStringList{"10|L2"});

  // A counter line of batch L3 saved by the counter as a quotation, and brought back.
  p.executa("delete from " + itens());
  venda.NumeroCapturado.clear();
  balcao("10", 1, QStringLiteral("lote='L3'"));
  previa.Valores.Pagamento[1] = 10;
  p.roteiro.limpa();
  p.roteiro.responde("OK");   // the number
  p.roteiro.responde("NAO");  // no print
  const DesfechoBalcao d = GravaOrcamentoBalcao(venda, previa, config);
  ASSERT_TRUE(d.Gravado) << textos().join('|').toStdString();
  EXPECT_EQ(linhas("select concat_ws('|',codigo,coalesce(lote,'')) from osdet where numero='" + d.Numero + "'"),
            QStringList{"10|L3"});
  p.executa("delete from " + itens());
  ASSERT_EQ(BuscaOrcamentoBalcao(db, d.Numero, QString(), QString(), QStringLiteral("LOJA")), 1);
  ASSERT_EQ(CapturaOrcamentoBalcao(db, venda, previa, config, {}), CapturaBalcao::Capturada);
  EXPECT_EQ(linhas("select concat_ws('|',codigo,coalesce(lote,'')) from " + itens()), QStringList{"10|L3"});
}

// A quotation's item discount and surcharge come at the cent as money rounds:
// the line ends at the quotation's own total.
TEST_F(BalcaoCapturaTest, DescontoEAcrescimoDoOrcamentoNoCentavo) {
  const struct {
    const char* codigo;
    double desconto, acrescimo;
  } casos[] = {{"31", 0.29, 0}, {"32", 0.57, 0}, {"33", 1.15, 0}, {"34", 4.35, 0}, {"35", 0, 0.29}, {"36", 0, 1.15}};
  p.executa("insert into os (Empresa,Numero,Maquina,Cliente,Vendedor,Data,Tipo,Total) values "
            "('LOJA','OR-00000021/a0','a0','MARIA','Bia','2026-12-10','3',60)");
  for (const auto& c : casos) {
    produto(QString::fromLatin1(c.codigo), 50);
    p.executa(QStringLiteral("insert into osdet (Empresa,Numero,Maquina,Codigo,Descricao,Qtde,PrecoVenda,Total,Tipo,"
                             "VlDesconto,VlAcrescimo) values ('LOJA','OR-00000021/a0','a0','%1','Produto %1',1,10,%4,"
                             "'3',%2,%3)")
                  .arg(QString::fromLatin1(c.codigo))
                  .arg(c.desconto)
                  .arg(c.acrescimo)
                  .arg(10 - c.desconto + c.acrescimo));
  }
  VisaoCaixaMuda visao;
  TCaixaDb db(&visao, venda, SessaoCaixaDoPrograma());
  ASSERT_EQ(BuscaOrcamentoBalcao(db, QStringLiteral("OR-00000021/a0"), QString(), QString(), QStringLiteral("LOJA")), 1);
  ASSERT_EQ(CapturaOrcamentoBalcao(db, venda, previa, config, {}), CapturaBalcao::Capturada);
  for (const auto& c : casos)
    EXPECT_EQ(valor("select concat(cast(vldesconto as double),'|',cast(vlacrescimo as double),'|',cast(total as "
                    "double)) from " + itens() + " where codigo='" + QString::fromLatin1(c.codigo) + "'"),
              QString::number(c.desconto) + u'|' + QString::number(c.acrescimo) + u'|' +
                  QString::number(10 - c.desconto + c.acrescimo))
        << c.codigo;
}

// Not a check: with KV_OLHAR_PASTA set (and a real display, QT_QPA_PLATFORM=xcb)
// the window is shown in both modes and the screen saved there, to look at.
TEST_F(BalcaoCapturaTest, JanelaParaOlhar) {
  const QString pasta = qEnvironmentVariable("KV_OLHAR_PASTA");
  if (pasta.isEmpty()) GTEST_SKIP() << "só para olhar a janela numa tela";
  nota("OR-00000005/a0", "PEDRO ALVES", 20, {"10|2|N"});
  nota("OR-00000006/a0", "MARIA LUZ", 135.5, {"10|1|N"});
  nota("OR-00000007/a0", "JOSÉ DA SILVA", 1234.56, {"20|1|N"});
  p.executa("insert into os (Empresa,Numero,Maquina,Cliente,Vendedor,Data,Tipo,Total,descontototal) values "
            "('LOJA','OR-00000011/a0','a0','MARIA LUZ','Bia','2026-12-10','3',200,2),"
            "('LOJA','OR-00000012/a0','a0','MARIA SOL','Bia','2026-12-11','3',10,0)");
  VisaoCaixaMuda visao;
  TCaixaDb db(&visao, venda, SessaoCaixaDoPrograma());
  ASSERT_TRUE(AbreNotasBalcao(db, QStringLiteral("LOJA")));
  const auto foto = [pasta](const char* nome) {
    return [pasta, nome](QObject*) {
      QGuiApplication::primaryScreen()->grabWindow(0).save(pasta + u'/' + QString::fromLatin1(nome));
    };
  };
  p.roteiro.janela({aguarda(800), digita("6"), aguarda(300), foto("balcao.png"), tecla(Qt::Key_Escape)});
  {
    TBalcaoCapturar janela(db, previa, config, {});
    janela.CapturarBalcao(true);
  }
  ASSERT_EQ(BuscaOrcamentoBalcao(db, QString(), QString(), QStringLiteral("MARIA"), QStringLiteral("LOJA")), 2);
  p.roteiro.janela({aguarda(800), foca("OrcamentoNome"), digita("mar"), aguarda(300), foto("orcamento.png"),
                    tecla(Qt::Key_Escape)});
  {
    TBalcaoCapturar janela(db, previa, config, {});
    janela.CapturarOrcamento(QStringLiteral("Orçamento"), true);
  }
}

// Two workstations capture the same counter note at the same moment: each
// opens the queue, both are let go together, one gets the note and the other is
// told it is gone, with none of its items left on its counter.
TEST(BalcaoDuasEstacoesTest, UmaSoEstacaoLevaANota) {
  if (!qEnvironmentVariable("KV_CAIXA_BANCO").isEmpty()) GTEST_SKIP();
  Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  for (const char* t : {"estoque", "transito", "ittrans"}) p.executa(QStringLiteral("delete from ") + t);
  for (const char* c : {"10", "20"})
    p.executa(QStringLiteral("insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto,ativo,"
                             "precovenda) values ('LOJA','%1','Produto %1','UN',100,'Produto','S',10)")
                  .arg(QString::fromLatin1(c)));
  p.executa("insert into transito (numero,cliente,vendedor,empresa,maquina,origem,tipovenda,total,pagamento1) values "
            "('OR-00000001/b1','Pedro','Bia','LOJA','b1','B','Balcão',30,30)");
  p.executa("insert into ittrans (numero,empresa,codigo,descricao,qtde,precovenda,total,tipo) values "
            "('OR-00000001/b1','LOJA','10','Produto 10',2,10,20,'N'),('OR-00000001/b1','LOJA','20','Produto 20',1,10,"
            "10,'N')");
  p.modulo->CriaLocMaqItBalcao(nullptr, nullptr);
  p.modulo->CriaLocMaqCfBalcao(nullptr, nullptr);
  QList<QProcess*> estacoes;
  for (int i = 1; i <= 2; ++i) {
    for (const char* t : {"itbalcao", "cfbalcao"})
      p.amb.executa(QStringLiteral("create table if not exists %1.%2c%3 like %1.%2a0")
                        .arg(p.amb.banco(), QString::fromLatin1(t))
                        .arg(i));
    p.amb.executa(QStringLiteral("insert into %1.cfbalcaoc%2 (cliente,vendedor) values ('','')").arg(p.amb.banco()).arg(i));
    auto* e = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KV_CAIXA_BANCO", p.amb.banco());
    env.insert("KV_CAIXA_MAQUINA", QStringLiteral("c%1").arg(i));
    e->setProcessEnvironment(env);
    e->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=BalcaoDuasEstacoesTest.EstacaoFilha"});
    estacoes << e;
  }
  // Both have the note on their list: let them go together.
  for (QProcess* e : estacoes) {
    QByteArray saida;
    while (!saida.contains("PRONTO") && e->waitForReadyRead(60000)) saida += e->readAllStandardOutput();
    ASSERT_TRUE(saida.contains("PRONTO")) << saida.toStdString() << e->readAllStandardError().toStdString();
  }
  for (QProcess* e : estacoes) e->write("VAI\n");
  QStringList resultados;
  for (QProcess* e : estacoes) {
    ASSERT_TRUE(e->waitForFinished(120000));
    const QString saida = QString::fromUtf8(e->readAllStandardOutput());
    EXPECT_EQ(e->exitCode(), 0) << saida.toStdString() << e->readAllStandardError().toStdString();
    resultados << saida.section("RESULTADO ", 1).section('\n', 0, 0).trimmed();
    delete e;
  }
  resultados.sort();
  EXPECT_EQ(resultados, (QStringList{"capturada 2", "sumiu 0 avisada"}));
  EXPECT_EQ(p.valor("select count(*) from transito"), "0");
  EXPECT_EQ(p.valor("select count(*) from ittrans"), "0");
  EXPECT_EQ(p.valor("select (select count(*) from itbalcaoc1)+(select count(*) from itbalcaoc2)"), "2");
}

// One workstation of the test above, a process of its own on the shop's database.
TEST(BalcaoDuasEstacoesTest, EstacaoFilha) {
  if (qEnvironmentVariable("KV_CAIXA_BANCO").isEmpty()) GTEST_SKIP() << "só como estação do teste de captura";
  Partida p;
  PreparaCaixaFilho(p);
  VisaoCaixaMuda visao;
  TVendaEmCurso venda;
  TCaixaDb db(&visao, venda, SessaoCaixaDoPrograma());
  TPreviaBalcao previa;
  ASSERT_TRUE(AbreNotasBalcao(db, QStringLiteral("LOJA")));
  std::cout << "PRONTO" << std::endl;
  std::string vai;
  std::getline(std::cin, vai);
  const CapturaBalcao r = CapturaNotaBalcao(db, venda, previa, ConfigPreviaBalcao(), {});
  const QString itens =
      PegaValorSql(QStringLiteral("select count(*) from ") + TabelaItensCaixa(), ConexaoItensCaixa(SessaoDoPrograma()));
  const bool avisada = !p.roteiro.textos().isEmpty() && p.roteiro.textos().last().contains("outra estação");
  std::cout << "RESULTADO "
            << (r == CapturaBalcao::Capturada ? "capturada " : r == CapturaBalcao::Sumiu ? "sumiu " : "recusada ")
            << itens.toStdString() << (avisada ? " avisada" : "") << std::endl;
}

}  // namespace
}  // namespace kvtest
