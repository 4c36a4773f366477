// The generic list forms over 2,000 rows: portrait and landscape listings with
// formats and sums, the grouped listing with partial and grand sums, and the
// striping that continues from one report to the next.
#include <QPointer>

#include "platform/KvAbort.h"
#include "platform/KvSysUtils.h"
#include "reports/PrGenRegras.h"
#include "reports/gui/PrGen01.h"
#include "reports/gui/PrGen02.h"
#include "reports/gui/PreImpNw.h"
#include "customers/gui/MkAgenda.h"
#include "reports/tests/RelatorioTelaTeste.h"

namespace {

using ListaGenerica = TelaRelatorio;

// Runs the form's report in preview mode with the abort flag, as the callers do,
// and returns the pages the preview window shows.
std::shared_ptr<const kv::rel::Paginas> visualiza(TForm* form, TRLReport* r) {
  // The expected result is false even though the run went well, because with the abort flag set
  // the runner does not hand control back to the caller normally. What proves the report ran is
  // the preview window checked next.
  EXPECT_FALSE(kv::guarded([&] {
    ExecutaRelatorioFortes(form, r, {}, {}, {}, {}, QStringLiteral("S"), true, QString(), 1, QString(), QString());
  })) << "the runner ends the caller's handler";
  EXPECT_TRUE(PreImprimeNovo && PreImprimeNovo->isVisible());
  // Null when no preview opened, so the pointer is tested before it is read. The shared pointer
  // keeps the pages readable for as long as the test holds it.
  return PreImprimeNovo ? PreImprimeNovo->Paginas() : nullptr;
}

// Ends a test's preview before its local queries and data sources go out of scope.
void fecha() {
  if (PreImprimeNovo) PreImprimeNovo->Close();
  // No event loop runs in the test, so a deletion that was only posted would stay pending. Sending
  // the DeferredDelete events carries it out here, and a form can be checked as gone right after
  // this call.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ListaGenerica, PortraitListingOf2000RowsWithFormatsAndSums) {
  q.SQL.SetText(QStringLiteral("select * from lista order by recno"));
  q.Open();
  // The test does not delete the form, since closing the preview does. The QPointer turns null at
  // that moment, which the last line of the test relies on.
  QPointer<TGenerico01> g = new TGenerico01();
  g->TituloPrincipal->Caption = QStringLiteral("Relação de Produtos");
  g->TituloSecundario->Caption = QStringLiteral("Loja Centro");
  g->PrGenerico01()->DataSource = &ds;
  struct Coluna {
    int n;
    const char* titulo;
    double largura;
    // Text columns take the field name from Hint and the format from HelpKeyword, unlike the
    // DbCampo columns, which have DataField and DisplayMask.
    const char* campo;
    const char* chave;
  } colunas[] = {{1, "Código", 50, "codigo", ""},
                 {2, "Descrição", 240, "descricao", ""},
                 {3, "Valor", 70, "valor", "#,##0.00"},
                 {4, "Data", 60, "data", "DD/MM/AA"},
                 {8, "Hora", 40, "hora", ""}};
  for (const auto& c : colunas) {
    g->Lb(c.n)->Caption = QString::fromUtf8(c.titulo);
    g->Lb(c.n)->Width = c.largura;
    g->DbTexto(c.n)->Hint = QString::fromLatin1(c.campo);
    g->DbTexto(c.n)->HelpKeyword = QString::fromLatin1(c.chave);
  }
  // Column 8 was given an empty keyword, so its format can only come from the field's origin. This
  // is why 08:15 is expected below, centred.
  q.FieldByName(QStringLiteral("hora"))->SetOrigin(QStringLiteral("hh:mm"));
  g->Lb(6)->Caption = QStringLiteral("Qtde");
  g->Lb(6)->Width = 60;
  g->DbCampo(6)->DataField = QStringLiteral("qtde");
  g->DbCampo(6)->DisplayMask = QStringLiteral("#,##0.000");
  // Naming a field after the component itself marks the column as unused, so Db09 must print
  // nothing although its DataField is not empty.
  g->DbCampo(9)->DataField = QStringLiteral("Db09");  // its own name: not in use
  g->Soma(1)->DataField = QStringLiteral("valor");
  // 290 is the width of the first two columns, 50 + 240, and 70 is the width of the value column,
  // so the sum is placed by hand near the figures it adds.
  g->Soma(1)->Left = 290;
  g->Soma(1)->Width = 70;
  g->Soma(2)->DataFormula = QStringLiteral("valor*2");  // a sum in use but the first decides the band
  g->SomaLabel(1)->Caption = QStringLiteral("Total...:");
  // A label of blanks counts as empty: SomaLabel2 is among the elements expected to be missing
  // from the pages.
  g->SomaLabel(2)->Caption = QStringLiteral("   ");
  g->QrMemo1->Lines << QStringLiteral("Fim da relação");

  const auto p = visualiza(g, g->PrGenerico01());
  ASSERT_TRUE(p);
  const int n = p->Quantidade();
  // More than 25 pages for 2,000 rows means fewer than 80 rows to a page on average, so the
  // per-page checks below cover many page breaks.
  ASSERT_GT(n, 25);
  // Without a page number textosDe gathers the element's texts from the whole report, in print
  // order. One text per row shows that no row is lost or repeated at a page break.
  EXPECT_EQ(textosDe(*p, QStringLiteral("Db01")).size(), 2000);
  EXPECT_EQ(textosDe(*p, QStringLiteral("Db01")).first(), QStringLiteral("00001"));
  // Index 1999 is the last row. The expected figures fit a value of 1.25 times the row number:
  // 2000 x 1.25 = 2.500,00, and the sum 1.25 x 2000 x 2001 / 2 = 2.501.250,00 further down.
  EXPECT_EQ(textosDe(*p, QStringLiteral("Db03")).at(1999), QStringLiteral("2.500,00"));
  EXPECT_EQ(textosDe(*p, QStringLiteral("Db04")).first(), QStringLiteral("02/01/24"));
  EXPECT_EQ(textosDe(*p, QStringLiteral("Db08")).first(), QStringLiteral("08:15"));
  EXPECT_EQ(textosDe(*p, QStringLiteral("Db06")).first(), QStringLiteral("0,125"));
  EXPECT_EQ(itemDe(*p, QStringLiteral("Db08"))->Alinha, kv::rel::Alinhamento::Centro);
  // Every page: heading, column headers, page n of the last page, credit line.
  for (int pg = 1; pg <= n; ++pg) {
    // Page numbers passed to textosDe start at 1, while p->Lista is indexed from 0. Comparing with
    // a list of one text also fails if the element prints twice on a page.
    EXPECT_EQ(textosDe(*p, QStringLiteral("Pagina"), pg), QStringList{QString::number(pg)});
    // The total is the same on each page, the first included, so it has to be the final page count
    // and not the number of pages laid out so far.
    EXPECT_EQ(textosDe(*p, QStringLiteral("RLSystemInfo1"), pg), QStringList{QStringLiteral("/%1").arg(n)});
    EXPECT_EQ(textosDe(*p, QStringLiteral("Lb02"), pg), QStringList{QStringLiteral("Descrição")});
    EXPECT_EQ(textosDe(*p, QStringLiteral("QrOperador"), pg), QStringList{QStringLiteral("ana")});
    EXPECT_FALSE(textosDe(*p, QStringLiteral("RLLabel1"), pg).isEmpty());
  }
  // Columns not in use take no room: column 6 follows column 4's separator; 5,
  // 7 and 9 print nothing.
  const auto* lb4 = itemDe(*p, QStringLiteral("Lb04"));
  const auto* lb6 = itemDe(*p, QStringLiteral("Lb06"));
  const auto* db6 = itemDe(*p, QStringLiteral("Db06"));
  EXPECT_NEAR(lb6->Ret.left(), lb4->Ret.right() + 4, 0.01);
  // The data must move left together with its header when unused columns are skipped, or the
  // figures would stand under the wrong title.
  EXPECT_NEAR(db6->Ret.left(), lb6->Ret.left(), 0.01);
  for (const char* oculto : {"Lb05", "Lb07", "Lb09", "Db09", "SomaLabel2", "SomaLabel3", "TituloTerciario"})
    EXPECT_TRUE(textosDe(*p, QString::fromLatin1(oculto)).isEmpty()) << oculto;
  // Without a third title the heading is 80 high: the column headers sit higher.
  EXPECT_NEAR(lb6->Ret.top(), 37.8 + 80 - 23 + 5, 0.2);
  // The sum band and the closing text, once, at the end.
  EXPECT_EQ(textosDe(*p, QStringLiteral("Soma1")), QStringList{QStringLiteral("2.501.250,00")});
  EXPECT_EQ(textosDe(*p, QStringLiteral("SomaLabel1")), QStringList{QStringLiteral("Total...:")});
  // The memo is looked up on page n only, which ties the closing text to the last page.
  EXPECT_EQ(textosDe(*p, QStringLiteral("QrMemo1"), n), QStringList{QStringLiteral("Fim da relação")});
  fecha();
  // This has to come after fecha, which runs the pending deletion; before it the form would still
  // exist.
  EXPECT_TRUE(g.isNull()) << "closing the preview frees the form";
}

TEST_F(ListaGenerica, RowsAreStripedAcrossReportsWhenTheOptionIsOn) {
  Variaveis->ListaConfigLocal << QStringLiteral("imprimeamarelo");
  // The flag is global and outlives each form, so it is reset here to make the first stripe white
  // whatever ran before. It is not reset between the two reports, because carrying it over is what
  // the test checks.
  AlternaGenerico01 = false;
  std::vector<TColor> cores;
  for (int relatorio = 0; relatorio < 2; ++relatorio) {
    // The query is closed and reopened so that the second report also starts from the first row.
    q.Close();
    // Three rows, an odd number, so that the second report starts on the other colour. With an
    // even number both reports would start white and the test could not tell a carried flag from a
    // reset one.
    q.SQL.SetText(QStringLiteral("select * from lista where recno <= 3 order by recno"));
    q.Open();
    auto* g = new TGenerico01();
    g->PrGenerico01()->DataSource = &ds;
    g->TituloTerciario->Caption = QStringLiteral("Período: março");
    g->Lb(1)->Caption = QStringLiteral("Código");
    g->DbTexto(1)->Hint = QStringLiteral("codigo");
    const auto p = visualiza(g, g->PrGenerico01());
    // Only the rectangles of the data band are collected, and only from the first page, which is
    // enough for three rows. Texts of the same band carry no stripe and would upset the count.
    for (const auto& i : p->Lista[0].Itens)
      if (i.Elemento == QLatin1String("BandaDados") && i.Tipo == kv::rel::TipoItem::Retangulo) cores.push_back(i.Fundo);
    // With a third title the heading keeps its 98.
    EXPECT_NEAR(itemDe(*p, QStringLiteral("Lb01"))->Ret.top(), 37.8 + 98 - 23 + 5, 0.2);
    EXPECT_EQ(textosDe(*p, QStringLiteral("TituloTerciario")), QStringList{QStringLiteral("Período: março")});
    fecha();
  }
  const TColor b = clWhite, a = prgen::CorListraAmarela;
  // White, yellow, white from the first report, then yellow, white, yellow from the second.
  EXPECT_EQ(cores, (std::vector<TColor>{b, a, b, a, b, a}));
}

TEST_F(ListaGenerica, ThePaperIsTheCurrentPrintersUnlessTheNetworkOptionAsksForA4) {
  // Replaces the reading of the printer's paper with a fixed 215.9 x 279.4 mm, so the result does
  // not depend on the machine running the test.
  kv::impressao::DefineLeitorPapel([](const kv::impressao::Impressora&) { return QSizeF(215.9, 279.4); });
  q.SQL.SetText(QStringLiteral("select * from lista where recno <= 3"));
  q.Open();
  for (const bool a4 : {false, true}) {
    // Clears the table first, so the false case runs with no option row and the true case with
    // exactly one.
    exec(QStringLiteral("delete from cfblob"));
    if (a4) exec(QStringLiteral("insert into cfblob (nome, status) values ('usarpapela4', 'T')"));
    auto* g = new TGenerico01();
    g->PrGenerico01()->DataSource = &ds;
    g->DbTexto(1)->Hint = QStringLiteral("codigo");
    const auto p = visualiza(g, g->PrGenerico01());
    // Sizes are in 96ths of an inch: 215.9 / 25.4 x 96 = 816.0 for the printer's paper, and 210 /
    // 25.4 x 96 = 793.7 for A4.
    EXPECT_NEAR(p->Lista[0].Largura, a4 ? 793.7 : 816.0, 0.1) << a4;
    EXPECT_NEAR(p->Lista[0].Altura, a4 ? 1122.5 : 1056.0, 0.1) << a4;
    fecha();
  }
  // The reader is set outside the fixture, so it is taken out here to keep this paper from
  // reaching later tests.
  kv::impressao::DefineLeitorPapel({});
}

TEST_F(ListaGenerica, LandscapeListingHas15ColumnsOnAWidePage) {
  q.SQL.SetText(QStringLiteral("select * from lista order by recno"));
  q.Open();
  auto* g = new TGenerico05();
  g->PrGenerico05()->DataSource = &ds;
  g->TituloPrincipal->Caption = QStringLiteral("Movimento");
  for (int c = 1; c <= 15; ++c) {
    g->Lb(c)->Caption = QStringLiteral("C%1").arg(c);
    g->Lb(c)->Width = 60;
    // The form says which columns are text columns. Those are set through Hint and the others
    // through DataField, so the loop must ask before choosing the component.
    if (g->ColunaDeTexto(c)) g->DbTexto(c)->Hint = c == 3 ? QStringLiteral("xx") : QStringLiteral("descricao");
    else g->DbCampo(c)->DataField = QStringLiteral("valor");
  }
  // Comes after the loop, which gave column 2 the description; done earlier, it would be
  // overwritten. It puts a formatted number in a text column.
  g->DbTexto(2)->Hint = QStringLiteral("valor");
  g->DbTexto(2)->HelpKeyword = QStringLiteral("#,##0.00");
  const auto p = visualiza(g, g->PrGenerico05());
  ASSERT_TRUE(p);
  // The A4 measures with the sides swapped: 1122.5 wide and 793.7 high.
  EXPECT_NEAR(p->Lista[0].Largura, 1122.5, 0.1);
  EXPECT_NEAR(p->Lista[0].Altura, 793.7, 0.1);
  EXPECT_EQ(textosDe(*p, QStringLiteral("Db15")).size(), 2000);
  EXPECT_EQ(textosDe(*p, QStringLiteral("Lb03"), 1), QStringList{QStringLiteral("C3")});  // "xx": header stays
  EXPECT_TRUE(textosDe(*p, QStringLiteral("Db03")).isEmpty());                            // and the column is blank
  // Row 2 holds 2,50, shown with the comma and two decimals from the keyword.
  EXPECT_EQ(textosDe(*p, QStringLiteral("Db02")).at(1), QStringLiteral("2,50"));
  // Fifteen columns of 60 take 900, and the last header must still end before the right margin.
  EXPECT_LT(itemDe(*p, QStringLiteral("Lb15"))->Ret.right(), 1122.5 - 37.8);
  fecha();
}

TEST_F(ListaGenerica, GroupedListingWithPartialAndGrandSums) {
  exec(QStringLiteral("create table grupos (grupo varchar(20), total decimal(14,2))"));
  // The union adds a group with total 0 that has no rows in lista, to test a group with an empty
  // detail.
  exec(QStringLiteral(
      "insert into grupos select grupo, sum(valor) from lista group by grupo union all select 'Grupo Z', 0"));
  TZQuery grupos(&amb.db().Rede);
  TDataSource dsGrupos(&grupos);
  grupos.SQL.SetText(QStringLiteral("select * from grupos order by grupo"));
  // The rows follow the group, as the callers keep them.
  grupos.AfterScroll = [&](TDataSet* d) {
    // Each move in the groups reloads q with that group's rows, so the detail band, which reads q
    // through ds, sees one group at a time.
    q.Close();
    q.SQL.SetText(QStringLiteral("select * from lista where grupo = '%1' order by recno")
                      .arg(d->FieldByName(QStringLiteral("grupo"))->AsString()));
    q.Open();
  };
  // Opened only after AfterScroll is set, so the handler is already there when the first group
  // becomes current.
  grupos.Open();
  auto* g = new TGenerico02();
  // Two levels of data: the report walks the groups through dsGrupos, and Sub walks the rows of
  // the current group through ds.
  g->PrGenerico02()->DataSource = &dsGrupos;
  g->TituloPrincipal->Caption = QStringLiteral("Vendas por grupo");
  g->MasterLabel->Caption = QStringLiteral("Grupo:");
  g->MasterDb->DataSource = &dsGrupos;
  g->MasterDb->DataField = QStringLiteral("grupo");
  g->Sub->DataSource = &ds;
  g->Db(1)->DataSource = &ds;
  for (auto [c, titulo, campo] :
       {std::tuple{1, "Código", "codigo"}, {2, "Descrição", "descricao"}, {3, "Valor", "valor"}}) {
    g->Lb(c)->Caption = QString::fromUtf8(titulo);
    g->Lb(c)->Width = c == 2 ? 240 : 70;
    g->Db(c)->DataField = QString::fromLatin1(campo);
  }
  g->Db(3)->DisplayMask = QStringLiteral("#,##0.00");
  g->SomaParcial(1)->DataSource = &ds;
  g->SomaParcial(1)->DataField = QStringLiteral("valor");
  g->SomaParcialLabel(1)->Caption = QStringLiteral("Total do grupo:");
  g->SomaParcial(2)->DataSource = &ds;
  g->SomaParcial(2)->DataField = QStringLiteral("codigo");
  // Counts rows instead of adding values, so it can work on codigo, a text column. The mask 0
  // prints the count without decimals.
  g->SomaParcial(2)->Info = riCount;
  g->SomaParcial(2)->DisplayMask = QStringLiteral("0");
  // The grand sum adds the groups' own totals and not the detail rows. It must still equal the
  // plain listing's sum, since each row belongs to one group.
  g->Soma(1)->DataField = QStringLiteral("total");
  g->SomaLabel(1)->Caption = QStringLiteral("Total geral:");
  const auto p = visualiza(g, g->PrGenerico02());
  ASSERT_TRUE(p);
  EXPECT_EQ(textosDe(*p, QStringLiteral("MasterDb")),
            (QStringList{"Grupo A", "Grupo B", "Grupo C", "Grupo D", "Grupo E", "Grupo Z"}));
  EXPECT_EQ(textosDe(*p, QStringLiteral("Db01")).size(), 2000);
  QStringList esperadas;
  // The filter leaves out Grupo Z, whose total is 0: a group without rows must print no partial
  // sums, so five texts are expected for six groups.
  for (const QString& l : amb.linhas(QStringLiteral("select total from grupos where total > 0 order by grupo")))
    esperadas << FormatFloat(QStringLiteral("#,##0.00"), l.toDouble());
  EXPECT_EQ(textosDe(*p, QStringLiteral("SomaParcial1")), esperadas);
  // 2,000 rows over five groups give 400 each. The same figure each time also shows that the count
  // restarts with the group.
  EXPECT_EQ(textosDe(*p, QStringLiteral("SomaParcial2")), (QStringList{"400", "400", "400", "400", "400"}));
  EXPECT_EQ(textosDe(*p, QStringLiteral("Soma1")), QStringList{QStringLiteral("2.501.250,00")});
  // Each group's partial sums end its page; the empty group prints its line only.
  for (const QString& grupo : {QStringLiteral("Grupo B"), QStringLiteral("Grupo Z")}) {
    int pagina = 0;
    // Stops at the first page that shows the group; pagina stays 0 if none does.
    for (int pg = 1; pg <= p->Quantidade() && !pagina; ++pg)
      if (textosDe(*p, QStringLiteral("MasterDb"), pg).contains(grupo)) pagina = pg;
    // Fails both when the group was not found, 0, and when it shares page 1 with the first group.
    ASSERT_GT(pagina, 1) << grupo.toStdString();
    EXPECT_EQ(textosDe(*p, QStringLiteral("MasterDb"), pagina).first(), grupo) << "a group starts its page";
  }
  const int ultima = p->Quantidade();
  // Grupo Z sorts last, so the last page is its own.
  EXPECT_TRUE(textosDe(*p, QStringLiteral("Lb01"), ultima).isEmpty()) << "no column headers for a group without rows";
  fecha();
}

// The visit agenda's listing: the seller's group, each visit's date and linked
// document, and an observation of two lines printed whole.
TEST_F(ListaGenerica, ListagemDaAgendaComObservacaoDeDuasLinhas) {
  exec(QStringLiteral("create table tot (Vendedor varchar(40), Qtde int)"));
  exec(QStringLiteral("insert into tot values ('JOAO SILVA', 2)"));
  exec(QStringLiteral("create table vis (Vendedor varchar(40), Cliente varchar(60), Endereco varchar(60), "
                      "Telefone varchar(20), Data datetime, Observacao text)"));
  // The first observation holds a real line break, and the second visit leaves its optional texts
  // empty, so both cases print in one listing.
  exec(QStringLiteral("insert into vis values ('JOAO SILVA','BAR DO ZE','AT-00000001','', '2026-03-02 10:00:00',"
                      "'LEVAR CATALOGO\nCOBRAR PEDIDO'),('JOAO SILVA','PADARIA SOL','','','2026-03-05 09:00:00','')"));
  TZQuery totais(&amb.db().Rede), visitas(&amb.db().Rede);
  TDataSource dsTotais(&totais), dsVisitas(&visitas);
  totais.SQL.SetText(QStringLiteral("select * from tot"));
  totais.Open();
  visitas.SQL.SetText(QStringLiteral("select * from vis order by data"));
  visitas.Open();
  ListagemAgenda l;
  // The listing gets pointers to local data sources, so the preview is closed before the test
  // returns.
  l.Totais = &dsTotais;
  l.Visitas = &dsVisitas;
  l.TituloPrincipal = QStringLiteral("Clientes Agendados");
  l.TituloTerciario = QStringLiteral("Todo o Arquivo");
  l.Colunas = ColunasListagemAgenda(LayoutListagemAgenda::ComObservacao);
  // This call opens the preview by itself, without visualiza, so the pages are read straight from
  // the window.
  ImprimeListagemAgenda(l);
  ASSERT_TRUE(PreImprimeNovo && PreImprimeNovo->isVisible());
  const auto p = PreImprimeNovo->Paginas();
  ASSERT_TRUE(p);
  EXPECT_EQ(textosDe(*p, QStringLiteral("MasterDb")), QStringList{QStringLiteral("JOAO SILVA")});
  // The order follows the query's order by data, and the seconds are dropped from the time.
  EXPECT_EQ(textosDe(*p, QStringLiteral("Db01")), (QStringList{"02/03/26 10:00", "05/03/26 09:00"}));
  // value(0) gives an empty string when nothing was printed, so the test fails with a message
  // instead of stopping on a bad index.
  EXPECT_EQ(textosDe(*p, QStringLiteral("Db02")).value(0), QStringLiteral("AT-00000001"));
  // The lines may come as one item or as several; joining them lets the check hold either way.
  const QString obs = textosDe(*p, QStringLiteral("Mbx")).join(u'|');
  EXPECT_TRUE(obs.contains(QStringLiteral("LEVAR CATALOGO")) && obs.contains(QStringLiteral("COBRAR PEDIDO"))) << obs.toStdString();
  EXPECT_TRUE(textosDe(*p, QStringLiteral("Lb06")).contains(QStringLiteral("Observação")));
  fecha();
}

}  // namespace
