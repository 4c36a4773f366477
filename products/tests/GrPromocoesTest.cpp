// The promotions screen driven through the dialog script: the opening list and
// the filter, a period change and a rename carried into the items, the delete
// that takes the items along, the item refusals, the company of a new promotion;
// and the sale price routine taking the price of a running promotion.
#include <gtest/gtest.h>

#include <QDate>

#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/gui/F3Sql.h"
#include "db/CriadorTabelas.h"
#include "platform/KvAbort.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvGrade.h"
#include "products/GrPromocoesRegras.h"
#include "products/gui/GrPromocoes.h"
#include "stock/tests/EstoqueTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvEntradaReal.h"

namespace kvtest {
namespace {

using namespace kv::teste;

// Fixture for tests that mostly follow one path: put rows in promocoes, queue the steps with
// p.roteiro.janela, call AbrePromocoes so that the queued steps work the screen, then read the
// table and the messages shown. The script must be queued before the call. A promotion and its
// items live in the same table: the promotion's own row has an empty codigo, an item's row carries
// its product's code, and both repeat the company, name and period.
class PromocoesTest : public EstoqueTeste {
protected:
  // The base setup has to run first, since produto writes through what it prepares. Product 10 is
  // then there for every test, and its factory code and price of 12 are what the item tests expect
  // to see looked up.
  void SetUp() override {
    EstoqueTeste::SetUp();
    produto("10", 5, "codigofornecedor='7891234567895',precovenda=12");
  }
  // A promotion's own row.
  void promocao(const QString& nome, const QString& inicio, const QString& fim,
                const QString& criacao = QStringLiteral("2026-01-01"),
                const QString& empresa = QStringLiteral("LOJA")) {
    // The empty codigo makes this the promotion's row and not an item. The two period days go into
    // the SQL unquoted, so callers pass them with their own quotes, as "'2026-01-01'", while the
    // creation day is quoted here and must come bare.
    p.executa(QStringLiteral("insert into promocoes (empresa,codigo,nomepromocao,datainicio,datafim,datacriacao,"
                             "operador) values ('%1','','%2',%3,%4,'%5','Bia')")
                  .arg(empresa, nome, inicio, fim, criacao));
  }
  void item(const QString& nome, const QString& codigo, double preco, const QString& inicio, const QString& fim) {
    // The marker %1 stands twice, so code 10 also gives the description "Produto 10", which the
    // delete question is later checked against. The price goes in by a second arg call, which
    // fills the one marker still left, %5. The company is fixed as LOJA, so an item belongs to a
    // promotion made with the default company.
    p.executa(QStringLiteral("insert into promocoes (empresa,codigo,descricao,nomepromocao,datainicio,datafim,"
                             "precovenda) values ('LOJA','%1','Produto %1','%2',%3,%4,%5)")
                  .arg(codigo, nome, inicio, fim)
                  .arg(preco));
  }
  static QString campo(TDataSet& d, const char* c) { return d.FieldByName(QString::fromLatin1(c))->AsString(); }
  // After finding the row it calls the AfterScroll handler itself, as the steps that follow count
  // on PromocaoDet holding the items of that promotion. A failed ASSERT here leaves only this
  // helper, not the step that called it, which goes on with whatever row is current.
  static void localiza(TPromocoesTela* j, const QString& nome) {
    ASSERT_TRUE(j->Promocao.Locate("nomepromocao", nome));
    j->Promocao.AfterScroll(&j->Promocao);
  }
  // For a field change that the screen refuses by raising EAbort: the refusal is swallowed so that
  // the step can go on and look at what was left in the field. Any other exception still gets out.
  static void semAborto(const std::function<void()>& f) {
    try {
      f();
    } catch (const EAbort&) {
    }
  }
};

TEST_F(PromocoesTest, AberturaMostraAs50MaisRecentesEOFiltroPeloFim) {
  // Creation days run from 2025-01-02 for P01 to 2025-02-25 for P55, so the 50 newest are P55 down
  // to P06. P03, the only one ending in June, is outside that opening list: finding it later
  // proves that the filter reads the table again and does not just narrow the rows already loaded.
  // The padded number keeps the names at two digits.
  for (int i = 1; i <= 55; ++i)
    promocao(QStringLiteral("P%1").arg(i, 2, 10, QChar(u'0')), "'2026-01-01'",
             i == 3 ? QStringLiteral("'2026-06-15'") : QStringLiteral("'2026-02-01'"),
             QDate(2025, 1, 1).addDays(i).toString("yyyy-MM-dd"));
  p.roteiro.janela({comoJanela<TPromocoesTela>([](TPromocoesTela* j) {
                      EXPECT_EQ(j->windowTitle(), "Promoções");
                      EXPECT_EQ(j->Promocao.RecordCount(), 50);
                      EXPECT_EQ(campo(j->Promocao, "nomepromocao"), "P55");
                      EXPECT_FALSE(j->PnFiltro->isVisible());
                    }),
                    pressiona("FiltroOff"), comoJanela<TPromocoesTela>([](TPromocoesTela* j) {
                      EXPECT_TRUE(j->PnFiltro->isVisible());
                      // These two boxes are the range of the end day. Every promotion here starts
                      // on 2026-01-01, so had the range been applied to the start day, the June
                      // filter would have found nothing instead of P03.
                      j->InicioPromoB->SetText("01/06/2026");
                      j->FimPromoB->SetText("30/06/2026");
                    }),
                    pressiona("Siga"), comoJanela<TPromocoesTela>([](TPromocoesTela* j) {
                      EXPECT_FALSE(j->PnFiltro->isVisible());
                      ASSERT_EQ(j->Promocao.RecordCount(), 1);
                      EXPECT_EQ(campo(j->Promocao, "nomepromocao"), "P03");
                    }),
                    pressiona("FiltroOff"), pressiona("AnularFiltro"),
                    comoJanela<TPromocoesTela>([](TPromocoesTela* j) { EXPECT_EQ(j->Promocao.RecordCount(), 55); }),
                    pressiona("SaidaGeral")});
  AbrePromocoes();
}

TEST_F(PromocoesTest, FiltroMontaAsCondicoesPreenchidas) {
  // The members of f are, in order, the name, the two days of the start range and the two days of
  // the end range. An untouched mask, "  /  /    ", counts as empty just as "" does. The condition
  // on codigo stands in every expected text, even with no filter at all, because it keeps the
  // items out of the promotions list.
  const struct {
    FiltroPromocoes f;
    QString sql;
  } casos[] = {
      {{}, "select * from promocoes where (codigo='' or codigo is null  )"},
      {{"Ver", "  /  /    ", "", "", ""},
       "select * from promocoes where  nomepromocao like 'Ver%' and (codigo='' or codigo is null  ) "},
      // A range counts only with both days typed.
      {{"", "01/01/2026", "  /  /    ", "01/02/2026", "28/02/2026"},
       "select * from promocoes where  (datafim >= '2026-02-01' and datafim <= '2026-02-28')  and (codigo='' or "
       "codigo is null  ) "},
      {{"O'B", "01/01/2026", "31/01/2026", "", ""},
       "select * from promocoes where  nomepromocao like 'O''B%' and (datainicio >= '2026-01-01' and datainicio <= "
       "'2026-01-31')  and (codigo='' or codigo is null  ) "},
  };
  // The whole text is compared, blanks included, so a change of spacing in the routine fails here
  // even when the query means the same. The name is searched by its beginning, and a quote in it
  // is doubled: O'B becomes like 'O''B%'.
  for (const auto& c : casos) EXPECT_EQ(SqlPromocoesFiltradas(c.f), c.sql);
}

// A box's day typed with its first place blank is that day in the filter; a box
// typed in part stops the filter on that box, the panel open and the list as it
// was, where its range was dropped and every promotion listed.
TEST_F(PromocoesTest, FiltroComDataDigitadaEmParteRecusaNaCaixa) {
  EXPECT_EQ(SqlPromocoesFiltradas({"", " 1/06/2026", "30/06/2026", "", ""}),
            "select * from promocoes where  (datainicio >= '2026-06-01' and datainicio <= '2026-06-30')  and (codigo='' "
            "or codigo is null  ) ");
  const struct {
    FiltroPromocoes f;
    // The position of the refused box among the four days, counted from 0, or -1 when the filter
    // may go on. "30/06/20 6" has a gap in the year and sits in the second box, so 1; 31/06/2026
    // is typed in full but is no day of the calendar, and sits in the last box, so 3. A mask drawn
    // with underscores is as empty as one drawn with blanks.
    int caixa;
  } casos[] = {
      {{"", "  /  /    ", "", "__/__/____", ""}, -1}, {{"", " 1/06/2026", "30/06/2026", "", ""}, -1},
      {{"", "  /06/2026", "30/06/2026", "", ""}, 0}, {{"", "01/06/2026", "30/06/20 6", "", ""}, 1},
      {{"", "", "", "01/06/2026", "31/06/2026"}, 3},
  };
  for (const auto& c : casos) EXPECT_EQ(DataIncompletaFiltroPromocoes(c.f), c.caixa) << c.f.InicioDe.toStdString();

  promocao("JUNHO", "'2026-06-01'", "'2026-06-30'");
  promocao("MAIO", "'2026-05-01'", "'2026-05-31'");
  p.roteiro.janela({pressiona("FiltroOff"), comoJanela<TPromocoesTela>([](TPromocoesTela* j) {
                      j->InicioPromoB->SetText("  /06/2026");
                      j->FimPromoB->SetText("30/06/2026");
                    }),
                    pressiona("Siga"), comoJanela<TPromocoesTela>([&](TPromocoesTela* j) {
                      // The panel staying open matters to the next steps too: the box is corrected
                      // and "Siga" pressed again without going through "FiltroOff" a second time.
                      EXPECT_TRUE(j->PnFiltro->isVisible());
                      EXPECT_EQ(j->Promocao.RecordCount(), 2);
                      ASSERT_FALSE(p.roteiro.textos().isEmpty());
                      EXPECT_EQ(p.roteiro.textos().last(), "Ana a Data está Incorreta, por favor Verifique.");
                      EXPECT_TRUE(j->InicioPromoB->hasFocus());
                      // The range becomes 01/06 to 30/06 on the end day. JUNHO ends on 30/06,
                      // which is the limit itself and still counts; MAIO ends on 31/05, one day
                      // before the range.
                      j->InicioPromoB->SetText(" 1/06/2026");
                    }),
                    pressiona("Siga"), comoJanela<TPromocoesTela>([](TPromocoesTela* j) {
                      EXPECT_FALSE(j->PnFiltro->isVisible());
                      ASSERT_EQ(j->Promocao.RecordCount(), 1);
                      EXPECT_EQ(campo(j->Promocao, "nomepromocao"), "JUNHO");
                    }),
                    pressiona("SaidaGeral")});
  AbrePromocoes();
}

// Each date box of the filter typed by keys is read as it shows: a blank inside
// the day ("5 /06/2026") is refused on that box with the list kept, where it
// filtered from the 5th; the day's first place left blank is that day.
TEST_F(PromocoesTest, FiltroLeAsDatasDigitadasComoMostradas) {
  // JUNHO starts on the 5th and ends on the 30th so that it sits right on the edges of the
  // accepted ranges: a start range from the 5th still takes it, and so does an end range closing
  // on the 30th. MAIO falls outside both.
  promocao("JUNHO", "'2026-06-05'", "'2026-06-30'");
  promocao("MAIO", "'2026-05-01'", "'2026-05-31'");
  const struct {
    int caixa;  // InicioPromo, FimPromo, InicioPromoB, FimPromoB
    int cursor;
    // The bar is where the typing leaves the day for the month. The same "5|062026" shows
    // 5_/06/2026 when it begins at cursor 0 and _5/06/2026 when it begins at cursor 1; only the
    // first, with its blank after the digit, is refused.
    const char* digitos;
    const char* mostra;
    bool recusa;
  } casos[] = {{0, 0, "5|062026", "5_/06/2026", true},  {1, 0, "9|062026", "9_/06/2026", true},
               {2, 0, "5|062026", "5_/06/2026", true},  {3, 0, "3|062026", "3_/06/2026", true},
               {0, 1, "5|062026", "_5/06/2026", false}, {2, 1, "4|062026", "_4/06/2026", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mostra);
    // Each case opens the screen anew, and the messages are compared as one joined text, so those
    // of the case before must be gone or a second refusal would read as two.
    p.roteiro.limpa();
    p.roteiro.janela({pressiona("FiltroOff"), comoJanela<TPromocoesTela>([&](TPromocoesTela* j) {
                        TMaskEdit* caixas[] = {j->InicioPromo, j->FimPromo, j->InicioPromoB, j->FimPromoB};
                        // The other box of the range is a whole date around June.
                        const int par = c.caixa ^ 1;
                        // The exclusive or with 1 swaps the places inside a pair: 0 with 1 and 2
                        // with 3. Even places open a range and odd ones close it, so for box 1 the
                        // partner is box 0 and gets 01/06/2026, and for box 2 it is box 3 and gets
                        // 30/06/2026. With the partner whole, only the box under test can cause a
                        // refusal.
                        caixas[par]->SetText(par % 2 ? "30/06/2026" : "01/06/2026");
                        kvtest::digitaDataNoCampo(caixas[c.caixa], c.cursor, QString::fromLatin1(c.digitos));
                        ASSERT_EQ(caixas[c.caixa]->displayText(), QString::fromLatin1(c.mostra));
                      }),
                      pressiona("Siga"), comoJanela<TPromocoesTela>([&](TPromocoesTela* j) {
                        TMaskEdit* caixas[] = {j->InicioPromo, j->FimPromo, j->InicioPromoB, j->FimPromoB};
                        // Two rows left in the list mean the old one was kept, since a filter
                        // applied to any of these ranges would have dropped MAIO.
                        if (c.recusa) {
                          EXPECT_TRUE(j->PnFiltro->isVisible());
                          EXPECT_EQ(j->Promocao.RecordCount(), 2);
                          EXPECT_EQ(p.roteiro.textos().join(u'|'), "Ana a Data está Incorreta, por favor Verifique.");
                          EXPECT_TRUE(caixas[c.caixa]->hasFocus());
                        } else {
                          EXPECT_FALSE(j->PnFiltro->isVisible());
                          ASSERT_EQ(j->Promocao.RecordCount(), 1);
                          EXPECT_EQ(campo(j->Promocao, "nomepromocao"), "JUNHO");
                        }
                      }),
                      pressiona("SaidaGeral")});
    AbrePromocoes();
  }
}

TEST_F(PromocoesTest, PeriodoENomeLevamOsItensEExcluirLevaOsItens) {
  promocao("VERAO", "'2026-01-01'", "'2026-01-31'");
  item("VERAO", "10", 9, "'2026-01-01'", "'2026-01-31'");
  item("VERAO", "11", 8, "'2026-01-01'", "'2026-01-31'");
  // OUTRA has the same period as VERAO and an item of the same product 10. An update or delete
  // that picked its rows by product or by period, and not by the promotion, would touch it and
  // show in the lists below.
  promocao("OUTRA", "'2026-01-01'", "'2026-01-31'");
  item("OUTRA", "10", 7, "'2026-01-01'", "'2026-01-31'");
  p.roteiro.janela({comoJanela<TPromocoesTela>([](TPromocoesTela* j) {
                      localiza(j, "VERAO");
                      EXPECT_EQ(j->PromocaoDet.RecordCount(), 2);
                      // Both the end day and the name change in one save. The items are tied to
                      // the promotion by name, so they have to be reached by the name it had
                      // before, and end with the new one; the two items still counted after
                      // "Gravar" show that the link held.
                      j->Promocao.Edit();
                      j->Promocao.FieldByName("datafim")->SetAsString("28/02/2026");
                      j->Promocao.FieldByName("nomepromocao")->SetAsString("VERAO 2");
                    }),
                    pressiona("Gravar"), comoJanela<TPromocoesTela>([](TPromocoesTela* j) {
                      EXPECT_EQ(j->Promocao.State(), dsBrowse);
                      EXPECT_EQ(campo(j->Promocao, "nomepromocao"), "VERAO 2");
                      EXPECT_EQ(j->PromocaoDet.RecordCount(), 2);
                    }),
                    pressiona("SaidaGeral")});
  AbrePromocoes();
  // Ordering by recno gives the rows as they were inserted. The new end, the new name and the
  // operator who changed them must be on the promotion and on both of its items, while the rows of
  // OUTRA keep their period and an empty operadoralteracao.
  EXPECT_EQ(linhas("select nomepromocao,codigo,datainicio,datafim,operadoralteracao from promocoes order by recno"),
            (QStringList{"VERAO 2||2026-01-01|2026-02-28|Ana", "VERAO 2|10|2026-01-01|2026-02-28|Ana",
                         "VERAO 2|11|2026-01-01|2026-02-28|Ana", "OUTRA||2026-01-01|2026-01-31|",
                         "OUTRA|10|2026-01-01|2026-01-31|"}));

  // The answer to the delete question is queued before the screen opens, like the steps
  // themselves.
  p.roteiro.responde("SIM");
  p.roteiro.janela({comoJanela<TPromocoesTela>([](TPromocoesTela* j) { localiza(j, "VERAO 2"); }), pressiona("Excluir"),
                    comoJanela<TPromocoesTela>([](TPromocoesTela* j) {
                      // With VERAO 2 gone, the cursor must rest on OUTRA and the items list must
                      // have followed it: one item, not the two of the promotion just deleted.
                      EXPECT_EQ(j->Promocao.RecordCount(), 1);
                      EXPECT_EQ(campo(j->Promocao, "nomepromocao"), "OUTRA");
                      EXPECT_EQ(j->PromocaoDet.RecordCount(), 1);
                    }),
                    pressiona("SaidaGeral")});
  AbrePromocoes();
  EXPECT_EQ(textos().last(), "Ana, deseja excluir VERAO 2 ?");
  EXPECT_EQ(linhas("select nomepromocao,codigo from promocoes order by recno"), (QStringList{"OUTRA|", "OUTRA|10"}));
}

// Two workstations: this one changes the promotion's end while "12" set its end
// hour meanwhile; the save keeps 12's hour and writes the new end into the row
// and its items. Then both change the end: this one's stays and its user is
// told.
TEST_F(PromocoesTest, AlteracaoGuardaOQueOutraEstacaoGravou) {
  DuasEstacoes e(p.amb);
  promocao("VERAO", "'2026-01-01'", "'2026-01-31'");
  item("VERAO", "10", 9, "'2026-01-01'", "'2026-01-31'");
  // Runs one clash: this station edits the end day to Fim, and DeB is run by the other station
  // before the save. The lambda only queues the step, and AbrePromocoes, called right after,
  // carries it out, so the references it captures are still alive then.
  const auto altera = [&](const char* Fim, const QString& DeB) {
    p.roteiro.janela({comoJanela<TPromocoesTela>([&](TPromocoesTela* j) {
                        localiza(j, "VERAO");
                        j->Promocao.Edit();
                        j->Promocao.FieldByName("datafim")->SetAsString(QString::fromLatin1(Fim));
                        // This has to come after Edit and before "Gravar": the screen already
                        // holds the row as it was, and the save meets a row that has changed
                        // underneath it.
                        e.B.executa(DeB);
                      }),
                      pressiona("Gravar"), pressiona("SaidaGeral")});
    AbrePromocoes();
  };
  altera("28/02/2026", "update promocoes set horafim='18:00' where codigo=''");
  // concat_ws leaves out nulls, which would shift the columns, so the end hour goes through
  // coalesce. It was set only on the row with an empty codigo, hence the item's last column is
  // blank.
  EXPECT_EQ(e.B.linhas("select concat_ws('|',nomepromocao,codigo,datafim,coalesce(horafim,'')) from promocoes order by "
                       "recno"),
            (QStringList{"VERAO||2026-02-28|18:00", "VERAO|10|2026-02-28|"}));
  // The two stations touched different fields, so both changes fit together and the user has
  // nothing to be told.
  EXPECT_TRUE(textos().isEmpty()) << textos().join("\n").toStdString();
  altera("15/03/2026", "update promocoes set datafim='2026-03-10'");
  EXPECT_EQ(e.B.linhas("select concat_ws('|',nomepromocao,codigo,datafim) from promocoes order by recno"),
            (QStringList{"VERAO||2026-03-15", "VERAO|10|2026-03-15"}));
  // The three days in the message are what this station had read (28/02, stored by the first call
  // above), what the other one wrote meanwhile (10/03) and what was finally kept (15/03). The list
  // is exact, which also means that one message covers the promotion and its item.
  EXPECT_EQ(textos(), QStringList{"Ana, outra estação alterou a promoção VERAO enquanto você o editava; ficou gravado o que "
                                  "você digitou:\r\ncampo [datafim]: era [28/02/2026], a outra estação gravou "
                                  "[10/03/2026], ficou [15/03/2026]\r\nConfira o registro !!!"});
}

// Two workstations: this one moves a promotion without items to another company
// while "12" adds an item to it. The item names a product of the promotion's
// company: the move is refused and the promotion and its item stay, where the
// item was carried to the other company, selling whatever product has its code
// there at the promotional price. Alone, the move is stored.
TEST_F(PromocoesTest, EmpresaNaoMudaComItemQueOutraEstacaoIncluiu) {
  DuasEstacoes e(p.amb);
  // The second round is the same move with no item added. It shows that the refusal comes from the
  // item, and not from changing the company as such.
  for (const bool incluiEm12 : {true, false}) {
    SCOPED_TRACE(incluiEm12 ? "item incluído em 12" : "sozinha");
    p.executa("delete from promocoes");
    promocao("VERAO", "'2026-01-01'", "'2026-01-31'");
    p.roteiro.limpa();
    p.roteiro.janela({comoJanela<TPromocoesTela>([&](TPromocoesTela* j) {
                        localiza(j, "VERAO");
                        EXPECT_EQ(j->PromocaoDet.RecordCount(), 0);
                        j->Promocao.Edit();
                        j->Promocao.FieldByName("empresa")->SetAsString("FILIAL");
                        // The item arrives after the screen has counted none and gone into
                        // editing, so a check made on the list in memory would let the move
                        // through. Only one made against the table at the time of saving can see
                        // it.
                        if (incluiEm12)
                          e.B.executa("insert into promocoes (empresa,codigo,descricao,nomepromocao,datainicio,"
                                      "datafim,precovenda) values ('LOJA','10','Produto 10','VERAO','2026-01-01',"
                                      "'2026-01-31',9)");
                      }),
                      pressiona("Gravar"), comoJanela<TPromocoesTela>([](TPromocoesTela* j) {
                        // A refused save leaves the promotion in editing and an accepted one
                        // leaves it in browse; the step serves both rounds and only cancels when
                        // there is something to cancel.
                        if (j->Promocao.State() != dsBrowse) j->Promocao.Cancel();
                      }),
                      pressiona("SaidaGeral")});
    AbrePromocoes();
    if (incluiEm12) {
      EXPECT_EQ(textos(), QStringList{"Ana, a promoção não foi gravada: ela tem itens associados, incluídos em outra "
                                      "estação, e sua empresa não pode mudar: nada foi gravado !!!"});
      EXPECT_EQ(e.B.linhas("select concat_ws('|',empresa,nomepromocao,codigo) from promocoes order by recno"),
                (QStringList{"LOJA|VERAO|", "LOJA|VERAO|10"}));
    } else {
      EXPECT_TRUE(textos().isEmpty()) << textos().join("\n").toStdString();
      EXPECT_EQ(e.B.linhas("select concat_ws('|',empresa,nomepromocao,codigo) from promocoes order by recno"),
                (QStringList{"FILIAL|VERAO|"}));
    }
  }
}

// A promotion is its company and name: a rename onto the name of another of the
// company is refused, nothing written, where the two shared their items
// (deleting one took the other's). Another company's promotion of that
// name is no obstacle.
TEST_F(PromocoesTest, NomeDeOutraPromocaoDaEmpresaRecusado) {
  // Read once before the screen opens and once after, so that a refusal is checked against the
  // whole table and not just against the promotion being renamed.
  const auto lista = [&] {
    return linhas("select concat_ws('|',empresa,nomepromocao,codigo) from promocoes order by recno");
  };
  const struct {
    const char* Caso;
    std::function<void(TPromocoesTela*)> Digita;
    bool Recusa;
  } casos[] = {
      {"renomeia", [](TPromocoesTela* j) {
         localiza(j, "NATAL");
         j->Promocao.Edit();
         j->Promocao.FieldByName("nomepromocao")->SetAsString("VERAO");
       }, true},
      {"renomeia para o nome de outra empresa", [](TPromocoesTela* j) {
         localiza(j, "NATAL");
         j->Promocao.Edit();
         j->Promocao.FieldByName("nomepromocao")->SetAsString("INVERNO");
       }, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    p.executa("delete from promocoes");
    promocao("VERAO", "'2026-01-01'", "'2026-01-31'");
    item("VERAO", "10", 9, "'2026-01-01'", "'2026-01-31'");
    promocao("NATAL", "'2026-12-01'", "'2026-12-25'");
    // The creation day is written out only because the company comes after it among the
    // parameters. INVERNO exists in FILIAL alone, so NATAL of LOJA may take that name.
    promocao("INVERNO", "'2026-07-01'", "'2026-07-31'", "2026-01-01", "FILIAL");
    const QStringList antes = lista();
    p.roteiro.limpa();
    p.roteiro.janela({comoJanela<TPromocoesTela>(c.Digita), pressiona("Gravar"),
                      comoJanela<TPromocoesTela>([](TPromocoesTela* j) {
                        if (j->Promocao.State() != dsBrowse) j->Promocao.Cancel();
                      }),
                      pressiona("SaidaGeral")});
    AbrePromocoes();
    if (c.Recusa) {
      EXPECT_EQ(textos(), QStringList{"Ana, a promoção não foi gravada: já existe a promoção VERAO na empresa LOJA: "
                                      "nada foi gravado !!!"});
      EXPECT_EQ(lista(), antes);
    } else {
      EXPECT_TRUE(textos().isEmpty()) << textos().join("\n").toStdString();
      // NATAL keeps its place and its company and only its name changes. The two INVERNO rows then
      // differ by company, which is enough to keep them apart.
      EXPECT_EQ(lista(), (QStringList{"LOJA|VERAO|", "LOJA|VERAO|10", "LOJA|INVERNO|", "FILIAL|INVERNO|"}));
    }
  }
}

// Two workstations: "12" renames the promotion this one is about to delete, or
// deletes it first. The rename keeps the promotion and its items (still selling
// at its price) and the user is told nothing was deleted, where the delete by
// the old name took nothing and passed in silence.
TEST_F(PromocoesTest, ExcluirPromocaoQueOutraEstacaoMudouNaoApagaNada) {
  DuasEstacoes e(p.amb);
  const struct {
    const char* DeB;
    // What must be left in the table: both rows under the new name after a rename, none after a
    // delete by the other station.
    QStringList linhas;
    QString aviso;
  } casos[] = {
      {"update promocoes set nomepromocao='VERAO 2' where nomepromocao='VERAO'",
       {"VERAO 2|", "VERAO 2|10"},
       "Ana, a promoção VERAO foi alterada em outra estação (LOJA - VERAO 2): nada foi excluído !!!"},
      {"delete from promocoes where nomepromocao='VERAO'", {}, "Ana, a promoção VERAO já foi excluída em outra estação !!!"},
  };
  for (const auto& c : casos) {
    p.executa("delete from promocoes");
    promocao("VERAO", "'2026-01-01'", "'2026-01-31'");
    item("VERAO", "10", 9, "'2026-01-01'", "'2026-01-31'");
    p.roteiro.limpa();
    p.roteiro.responde("SIM");
    p.roteiro.janela({comoJanela<TPromocoesTela>([&](TPromocoesTela* j) {
                        localiza(j, "VERAO");
                        // Run once the screen stands on VERAO and before "Excluir". The question
                        // therefore still names VERAO, as the expected messages show, and the
                        // change comes to light only after the user has said yes.
                        e.B.executa(QString::fromLatin1(c.DeB));
                      }),
                      pressiona("Excluir"), pressiona("SaidaGeral")});
    AbrePromocoes();
    EXPECT_EQ(textos(), (QStringList{"Ana, deseja excluir VERAO ?", c.aviso})) << c.DeB;
    EXPECT_EQ(e.B.linhas("select concat_ws('|',nomepromocao,codigo) from promocoes order by recno"), c.linhas) << c.DeB;
  }
}

// "Excluir" on the items grid asks by the item's description and removes that item
// alone; the promotion and its other items stay.
TEST_F(PromocoesTest, ExcluirNosItensApagaSoOItem) {
  promocao("VERAO", "'2026-01-01'", "'2026-01-31'");
  item("VERAO", "10", 9, "'2026-01-01'", "'2026-01-31'");
  item("VERAO", "11", 8, "'2026-01-01'", "'2026-01-31'");
  p.roteiro.responde("SIM");
  p.roteiro.janela({comoJanela<TPromocoesTela>([](TPromocoesTela* j) {
                      localiza(j, "VERAO");
                      // Places the items list on product 11. The focus is then moved to the items
                      // grid, and that is what makes "Excluir" act on the item: the same button
                      // takes the whole promotion in the test that deletes VERAO 2.
                      ASSERT_TRUE(j->PromocaoDet.Locate("codigo", "11"));
                    }),
                    foca("DbgPromocaoDet"), pressiona("Excluir"), comoJanela<TPromocoesTela>([](TPromocoesTela* j) {
                      EXPECT_EQ(j->Promocao.RecordCount(), 1);
                      EXPECT_EQ(j->PromocaoDet.RecordCount(), 1);
                    }),
                    pressiona("SaidaGeral")});
  AbrePromocoes();
  EXPECT_EQ(textos().last(), "Ana, deseja excluir Produto 11 ?");
  EXPECT_EQ(linhas("select nomepromocao,codigo from promocoes order by recno"), (QStringList{"VERAO|", "VERAO|10"}));
}

// An item's price typed and not yet saved is stored when another promotion is
// moved to or the filter reads the list again, where the items read again
// dropped it: 8 typed over 9 stayed 9, and 7 over 6 stayed 6.
TEST_F(PromocoesTest, PrecoDigitadoGravadoAoMudarDePromocaoOuFiltrar) {
  // Both promotions hold the same product, so the query on codigo='10' at the end gives one line
  // for each, and a price stored under the wrong promotion would be seen.
  promocao("VERAO", "'2026-01-01'", "'2026-01-31'");
  item("VERAO", "10", 9, "'2026-01-01'", "'2026-01-31'");
  promocao("INVERNO", "'2026-06-01'", "'2026-06-30'");
  item("INVERNO", "10", 6, "'2026-06-01'", "'2026-06-30'");
  // Makes a step that puts the cursor on the price column of a promotion's item, ready for typing.
  // The name is captured by value because the step runs later, when the argument given here no
  // longer exists.
  const auto noPreco = [](const QString& nome) {
    return comoJanela<TPromocoesTela>([nome](TPromocoesTela* j) {
      localiza(j, nome);
      j->DbgPromocaoDet->setFocus();
      // The column is looked up by its field among the visible ones, without regard to case, so
      // the test does not depend on where the price stands in the grid.
      const QList<TColumn*> colunas = j->DbgPromocaoDet->ColunasVisiveis();
      for (int i = 0; i < colunas.size(); ++i)
        if (colunas[i]->FieldName().compare("precovenda", Qt::CaseInsensitive) == 0)
          j->DbgPromocaoDet->SetSelectedIndex(i);
    });
  };
  p.roteiro.janela({noPreco("VERAO"), digita("8"), comoJanela<TPromocoesTela>([](TPromocoesTela* j) {
                      // Here only Locate is called, without the helper that runs AfterScroll by
                      // hand: moving to the other promotion must by itself get the typed 8 stored.
                      ASSERT_TRUE(j->Promocao.Locate("nomepromocao", "INVERNO"));
                    }),
                    noPreco("INVERNO"), digita("7"), pressiona("FiltroOff"), pressiona("Siga"),
                    pressiona("SaidaGeral")});
  AbrePromocoes();
  // The cast to double gives the price as 8 whatever number of decimals the column keeps.
  EXPECT_EQ(linhas("select nomepromocao,concat(cast(precovenda as double)) from promocoes where codigo='10' "
                   "order by recno"),
            (QStringList{"VERAO|8", "INVERNO|7"}));
}

TEST_F(PromocoesTest, EnterPercorreAsColunasEInsertNaoIncluiLinha) {
  promocao("VERAO", "'2026-01-01'", "'2026-01-31'");
  item("VERAO", "10", 9, "'2026-01-01'", "'2026-01-31'");
  p.roteiro.janela({foca("DbgPromocao"), tecla(Qt::Key_Insert), comoJanela<TPromocoesTela>([](TPromocoesTela* j) {
                      // The Insert key pressed on the promotions grid must neither open a new row
                      // nor add one to the list.
                      EXPECT_EQ(j->Promocao.State(), dsBrowse);
                      EXPECT_EQ(j->Promocao.RecordCount(), 1);
                      // Starts one column short of the last, so the first Enter shows the plain
                      // move from 8 to 9 and the second the passage to the items grid.
                      j->DbgPromocao->SetSelectedIndex(8);
                    }),
                    tecla(Qt::Key_Return), comoJanela<TPromocoesTela>([](TPromocoesTela* j) {
                      EXPECT_EQ(j->DbgPromocao->SelectedIndex(), 9);
                    }),
                    // Past the last column of the promotions, the items; past theirs, a new item.
                    tecla(Qt::Key_Return), comoJanela<TPromocoesTela>([](TPromocoesTela* j) {
                      EXPECT_EQ(j->GradeAtual(), j->DbgPromocaoDet);
                      EXPECT_TRUE(j->DbgPromocaoDet->hasFocus());
                      EXPECT_EQ(j->DbgPromocaoDet->SelectedIndex(), 0);
                      // Column 2 is the last of the items grid, so the next Enter has nowhere to
                      // go and opens a new item. That item must come with the name and company of
                      // the promotion above it, or it would belong to none. It is cancelled
                      // afterwards, which is why the table still counts two rows.
                      j->DbgPromocaoDet->SetSelectedIndex(2);
                    }),
                    tecla(Qt::Key_Return), comoJanela<TPromocoesTela>([](TPromocoesTela* j) {
                      ASSERT_EQ(j->PromocaoDet.State(), dsInsert);
                      EXPECT_EQ(campo(j->PromocaoDet, "nomepromocao"), "VERAO");
                      EXPECT_EQ(campo(j->PromocaoDet, "empresa"), "LOJA");
                    }),
                    pressiona("Cancelar"), pressiona("SaidaGeral")});
  AbrePromocoes();
  EXPECT_EQ(valor("select count(*) from promocoes"), "2");
}

TEST_F(PromocoesTest, ExclusaoQueFalhaNaoApagaNada) {
  promocao("VERAO", "'2026-01-01'", "'2026-01-31'");
  item("VERAO", "10", 9, "'2026-01-01'", "'2026-01-31'");
  // The function is asked about each statement and returns the error to raise, 0 letting it run. A
  // statement with the promotion's own condition, ending in "codigo is null)", goes through, and
  // any other delete, such as that of the items, fails. One half of the work succeeds and the
  // other does not, so finding both rows afterwards proves that the half already done was undone.
  kv::teste::defineFalhaLancamento([](const QString& sql) {
    return sql.contains("codigo is null)") ? 0 : sql.startsWith("delete") ? 1064 : 0;
  });
  // Called without the screen, with the recno, company and name of the promotion. The failure must
  // reach the caller as an exception and not be swallowed.
  EXPECT_ANY_THROW(ExcluiPromocao("Ana", valor("select recno from promocoes where codigo=''"), "LOJA", "VERAO"));
  EXPECT_EQ(valor("select count(*) from promocoes"), "2");
}

TEST_F(PromocoesTest, ItemPeloCodigoDeFabricaEPrecoZeroRecusado) {
  promocao("NATAL", "'2026-12-01'", "'2026-12-25'");
  p.roteiro.janela({foca("DbgPromocaoDet"), pressiona("Incluir"), comoJanela<TPromocoesTela>([](TPromocoesTela* j) {
                      ASSERT_EQ(j->GradeAtual(), j->DbgPromocaoDet);
                      ASSERT_EQ(j->PromocaoDet.State(), dsInsert);
                      // SetText goes the way of typed text and runs the product lookup. An unknown
                      // code is refused with an abort, and the field must be left empty, not
                      // holding XYZ.
                      semAborto([j] { j->PromocaoDet.FieldByName("codigo")->SetText("XYZ"); });
                      EXPECT_EQ(campo(j->PromocaoDet, "codigo"), "");
                      // The factory code is exchanged for the product's own code, and the
                      // description and the price of 12 come along from the product made in SetUp.
                      j->PromocaoDet.FieldByName("codigo")->SetText("7891234567895");
                      EXPECT_EQ(campo(j->PromocaoDet, "codigo"), "10");
                      EXPECT_EQ(campo(j->PromocaoDet, "descricao"), "Produto 10");
                      EXPECT_EQ(j->PromocaoDet.FieldByName("precovenda")->AsFloat(), 12);
                      // A price of zero counts as not filled in. The refused save leaves the item
                      // in insertion, so the next step can correct the price to 9.9 and save the
                      // same item.
                      j->PromocaoDet.FieldByName("precovenda")->SetAsFloat(0);
                    }),
                    pressiona("Gravar"), comoJanela<TPromocoesTela>([](TPromocoesTela* j) {
                      EXPECT_EQ(j->PromocaoDet.State(), dsInsert);
                      j->PromocaoDet.FieldByName("precovenda")->SetAsFloat(9.9);
                    }),
                    pressiona("Gravar"), pressiona("SaidaGeral")});
  AbrePromocoes();
  EXPECT_EQ(textos(), (QStringList{"Não foi encontrado o produto tanto pelo código interno quanto pelo de fábrica, "
                                   "verifique!",
                                   "O valor do produto não pode ficar em branco!"}));
  // The item was never given a period: the days stored with it are those of the promotion NATAL.
  EXPECT_EQ(linhas("select empresa,nomepromocao,codigo,datainicio,datafim,concat(cast(precovenda as double)) from "
                   "promocoes where codigo<>''"),
            QStringList{"LOJA|NATAL|10|2026-12-01|2026-12-25|9.9"});
}

// Two workstations: while this one types a new item, "12" changes the
// promotion's period and name, or deletes it. The item is stored with the
// promotion as it stands then (the till sells it by the item's own period), and
// an item of a deleted promotion is refused with nothing stored, where it was
// stored with the period read at opening, or under no promotion at all. An item
// whose product "12" deletes or gives another code is refused the same way,
// where it was stored for a product no longer there.
TEST_F(PromocoesTest, ItemTomaAPromocaoComoOutraEstacaoAGravou) {
  DuasEstacoes e(p.amb);
  const struct {
    const char* DeB;
    // The item rows expected in the table, and below them the messages. When the item is stored
    // nothing is said, and when it is refused nothing is stored, so in each case one of the two
    // lists is empty.
    QStringList itens;
    QStringList avisos;
  } casos[] = {
      {"update promocoes set datafim='2026-12-31',nomepromocao='NATAL 2' where nomepromocao='NATAL'",
       {"LOJA|NATAL 2|10|2026-12-01|2026-12-31|9"},
       {}},
      {"delete from promocoes where nomepromocao='NATAL'",
       {},
       {"Ana, a promoção NATAL foi excluída em outra estação: o item não foi gravado !!!"}},
      // Moved to another company: the item's code names this company's product.
      {"update promocoes set empresa='FILIAL' where nomepromocao='NATAL'",
       {},
       {"Ana, a promoção NATAL passou para a empresa FILIAL em outra estação: o item não foi gravado !!!"}},
      {"delete from estoque where codigo='10'",
       {},
       {"Ana, o produto [10] foi alterado ou excluído em outra estação: o item não foi gravado !!!"}},
      {"update estoque set codigo='11' where codigo='10'",
       {},
       {"Ana, o produto [10] foi alterado ou excluído em outra estação: o item não foi gravado !!!"}},
  };
  for (const auto& c : casos) {
    p.executa("delete from promocoes");
    // The last cases delete product 10 or turn it into 11. Both codes are cleared and the product
    // made again, so that every case starts from the same product.
    p.executa("delete from estoque where codigo in ('10','11')");
    produto("10", 5, "codigofornecedor='7891234567895',precovenda=12");
    promocao("NATAL", "'2026-12-01'", "'2026-12-25'");
    p.roteiro.limpa();
    p.roteiro.janela({foca("DbgPromocaoDet"), pressiona("Incluir"), comoJanela<TPromocoesTela>([&](TPromocoesTela* j) {
                        ASSERT_EQ(j->PromocaoDet.State(), dsInsert);
                        j->PromocaoDet.FieldByName("codigo")->SetText("10");
                        j->PromocaoDet.FieldByName("precovenda")->SetAsFloat(9);
                        // The code was accepted while the product and the promotion were still as
                        // this station knew them. The change comes afterwards, so only a check
                        // made while saving can notice it.
                        e.B.executa(QString::fromLatin1(c.DeB));
                      }),
                      pressiona("Gravar"), comoJanela<TPromocoesTela>([](TPromocoesTela* j) {
                        if (j->PromocaoDet.State() == dsInsert) j->PromocaoDet.Cancel();
                      }),
                      pressiona("SaidaGeral")});
    AbrePromocoes();
    EXPECT_EQ(textos(), c.avisos) << c.DeB;
    EXPECT_EQ(e.B.linhas("select concat_ws('|',empresa,nomepromocao,codigo,datainicio,datafim,"
                         "concat(cast(precovenda as double))) from promocoes where codigo<>''"),
              c.itens)
        << c.DeB;
  }
}

TEST_F(PromocoesTest, F3NoCodigoDoItemEscolheNaListaDeProdutos) {
  promocao("NATAL", "'2026-12-01'", "'2026-12-25'");
  QStringList pedidos;
  // Replaces the product list with a function that records what it was asked for and picks product
  // 10, so no list window opens for the script to handle.
  DefineListaProdutos([&](const QString& Empresa, const QString& Condicao) {
    pedidos << Empresa + u'|' + Condicao;
    return QStringLiteral("10");
  });
  p.roteiro.janela({foca("DbgPromocaoDet"), pressiona("Incluir"), comoJanela<TPromocoesTela>([](TPromocoesTela* j) {
                      ASSERT_EQ(j->PromocaoDet.State(), dsInsert);
                      j->DbgPromocaoDet->setFocus();
                    }),
                    tecla(Qt::Key_F3), comoJanela<TPromocoesTela>([](TPromocoesTela* j) {
                      EXPECT_EQ(campo(j->PromocaoDet, "codigo"), "10");
                      EXPECT_EQ(campo(j->PromocaoDet, "descricao"), "Produto 10");
                      EXPECT_EQ(j->PromocaoDet.FieldByName("precovenda")->AsFloat(), 12);
                      j->PromocaoDet.Cancel();
                    }),
                    pressiona("SaidaGeral")});
  AbrePromocoes();
  // The function put in place above writes to a local variable of this test, so it must be taken
  // out before the test ends.
  DefineListaProdutos({});
  // The list was asked for once, for the company of the promotion, and with the two product types
  // that are not for sale in a promotion left out.
  EXPECT_EQ(pedidos, QStringList{"LOJA|tipoproduto<>'Patrimônio' and tipoproduto<>'Consumo'"});
}

TEST_F(PromocoesTest, NovaPromocaoTomaAEmpresaEAsRecusas) {
  // The list of companies is read from a table whose name belongs to the machine, so the test
  // makes it there, dropping any left from an earlier run. With LOJA as its only row, Enter in the
  // lookup can choose nothing else.
  const QString empresas = NomeTabelaMaquina("tempempresav");
  p.amb.executaTmp("drop table if exists " + empresas);
  p.amb.executaTmp("create table " + empresas + " (recno int auto_increment primary key,Descricao varchar(15))");
  p.amb.executaTmp("insert into " + empresas + " (Descricao) values ('LOJA')");
  // The company lookup opens from "Incluir" and takes the second step.
  p.roteiro.janela({pressiona("Incluir"), comoJanela<TPromocoesTela>([](TPromocoesTela* j) {
                      ASSERT_EQ(j->Promocao.State(), dsInsert);
                      EXPECT_EQ(campo(j->Promocao, "empresa"), "LOJA");
                      EXPECT_EQ(campo(j->Promocao, "operador"), "Ana");
                      EXPECT_EQ(j->DbgPromocao->SelectedColumn()->FieldName(), "nomepromocao");
                    }),
                    pressiona("Gravar"), comoJanela<TPromocoesTela>([](TPromocoesTela* j) {
                      j->Promocao.FieldByName("nomepromocao")->SetAsString("PASCOA");
                    }),
                    pressiona("Gravar"), comoJanela<TPromocoesTela>([](TPromocoesTela* j) {
                      j->Promocao.FieldByName("datainicio")->SetAsString("01/04/2026");
                      j->Promocao.FieldByName("datafim")->SetAsString("05/04/2026");
                      j->Promocao.FieldByName("horainicio")->SetAsString("08:00");
                      // A time mask with nothing typed must be stored as null and not as the text
                      // "  :  "; the query at the end checks that with "horafim is null".
                      j->Promocao.FieldByName("horafim")->SetAsString("  :  ");
                    }),
                    pressiona("Gravar"), comoJanela<TPromocoesTela>([](TPromocoesTela* j) {
                      EXPECT_EQ(j->Promocao.State(), dsBrowse);
                      EXPECT_EQ(campo(j->Promocao, "nomepromocao"), "PASCOA");
                    }),
                    pressiona("SaidaGeral")});
  p.roteiro.janela({comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) { EXPECT_EQ(j->windowTitle(), "Empresas do Grupo"); }),
                    tecla(Qt::Key_Return)});
  AbrePromocoes();
  // The three saves meet the rules in order: without a name, then with a name and no period, then
  // complete. The first two leave the promotion in insertion with what was typed, so each step
  // only adds what was missing.
  EXPECT_EQ(textos(), (QStringList{"Defina o nome da promoção!", "Preencha o período da promoção!"}));
  EXPECT_EQ(linhas("select empresa,nomepromocao,datainicio,datafim,operador,datacriacao is not null,horainicio,"
                   "horafim is null from promocoes"),
            QStringList{"LOJA|PASCOA|2026-04-01|2026-04-05|Ana|1|08:00|1"});
}

TEST_F(PromocoesTest, PrecoDeVendaTomaAPromocaoEmCurso) {
  produto("11", 5, "precovenda=12");
  // The days are taken from the server's calendar so that the test holds on whatever day it runs.
  // Product 10 has a promotion that starts and ends today, so both ends of the period count.
  // Product 11 has two that must not count: one of its company that ended yesterday, and one
  // running today but in FILIAL.
  p.executa(
      "insert into promocoes (empresa,codigo,nomepromocao,datainicio,datafim,precovenda) values "
      "('LOJA','10','HOJE',curdate(),curdate(),7.5),"
      "('LOJA','11','ONTEM',curdate() - interval 3 day,curdate() - interval 1 day,6),"
      "('FILIAL','11','HOJE',curdate(),curdate(),5)");
  // The price of 12 handed in gives way to the promotional 7.5 for product 10 and comes back
  // unchanged for product 11.
  EXPECT_DOUBLE_EQ(PrecoVendaItem("Balcão", "10", "LOJA", 12, "1"), 7.5);
  EXPECT_DOUBLE_EQ(PrecoVendaItem("Balcão", "11", "LOJA", 12, "1"), 12);
}

}  // namespace
}  // namespace kvtest
