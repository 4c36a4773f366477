// The grouped list form and the record-card form run as their callers run them:
// filled, handed to ImprimeVisualizaRelatorio, previewed in the preview window
// or printed on a file printer whose PDF is read back.
#include <QFile>
#include <QProcess>

#include "common/SessaoPrograma.h"
#include "common/UntFuncoesImpressao.h"
#include "platform/KvSysUtils.h"
#include "app/core/FrmVariaveis.h"
#include "reports/ImpGenerico01.h"
#include "reports/ImpGenerico02.h"
#include "reports/ImpGenerico03.h"
#include "reports/ImpGenerico04.h"
#include "reports/ModeloDespesaFuncionario.h"
#include "reports/ModelosRelatorio.h"
#include "reports/gui/PreImp.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "reports/tests/RelatorioTelaTeste.h"
#include "tests/support/KvGuardaGlobal.h"

namespace {

// The fixture drives a report through the real preview hook and keeps the laid-out pages, so a
// test can check texts, positions and colours without reading pixels. Two linked queries feed the
// grouped forms: grupos is the master, and each move of its cursor reloads the inherited q, the
// detail that the tests reach through ds.
class ImpGenerico : public TelaRelatorio {
protected:
  // The base set-up runs first because the statements below use the database it prepares. 'Grupo
  // Z' is added with total 0 and has no rows in lista, so the grouped forms are also run on a
  // group with an empty detail.
  void SetUp() override {
    TelaRelatorio::SetUp();
    // The preview as the program installs it; the pages are kept to be read.
    DefineVisualizacaoRelatorio([this](QObject* f, TRLReport* r, std::shared_ptr<const kv::rel::Paginas> p) {
      // The shared pointer is copied before the move below empties p. From then on the fixture
      // holds its own share of the pages.
      paginas = p;
      MostraPreImpressao(std::move(p));
      // FormOrigem can only be called once MostraPreImpressao has run, since PreImprime is the
      // window on show. The tests pass a null form, and qobject_cast simply hands that null on.
      if (PreImprime) PreImprime->FormOrigem(qobject_cast<QWidget*>(f), r);
    });
    exec(QStringLiteral("create table grupos (grupo varchar(20), total decimal(14,2))"));
    exec(QStringLiteral(
        "insert into grupos select grupo, sum(valor) from lista group by grupo union all select 'Grupo Z', 0"));
    // The order by fixes the sequence of the groups, which the tests compare as an ordered list
    // from Grupo A to Grupo Z.
    grupos.SQL.SetText(QStringLiteral("select * from grupos order by grupo"));
    // The rows follow the group, as the callers keep them.
    grupos.AfterScroll = [this](TDataSet* d) {
      // The detail is closed before its text changes and then opened again with the new group's
      // rows. A test that wants other rows in q must not move grupos afterwards, or this handler
      // replaces its query.
      q.Close();
      q.SQL.SetText(QStringLiteral("select * from lista where grupo = '%1' order by recno")
                        .arg(d->FieldByName(QStringLiteral("grupo"))->AsString()));
      q.Open();
    };
    // Opened last, once the handler is in place, so no positioning of the master goes by without
    // its detail being loaded.
    grupos.Open();
  }
  // The hook captured this fixture, so it is cleared before anything else goes. No event loop runs
  // between tests, so deletions left by deleteLater are carried out here by hand, while the base's
  // environment still exists.
  void TearDown() override {
    DefineVisualizacaoRelatorio({});
    if (PreImprime) PreImprime->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TelaRelatorio::TearDown();
  }

  // Each column's header caption, left and width, and its field.
  struct ColunaTeste {
    int n;
    const char* titulo;
    const char* campo;
    double left, width;
  };
  // Only the header gets a position and a width; the data field gets nothing but its field name.
  // The tests rely on the form to place each field under its header. Captions are read as UTF-8
  // because they carry accents, field names as Latin-1.
  static void colunas(ColunasLista& g, std::initializer_list<ColunaTeste> lista) {
    for (const ColunaTeste& c : lista) {
      g.Lb(c.n)->Caption = QString::fromUtf8(c.titulo);
      g.Lb(c.n)->Left = c.left;
      g.Lb(c.n)->Width = c.width;
      g.Db(c.n)->DataField = QString::fromLatin1(c.campo);
    }
  }

  // Columns 1, 2 and 4 in use, column 3 not, column 5 still named after itself.
  void preenche(TImpGenerico02& g) {
    // Two sources are needed: the report walks the groups, while the sub-detail further down walks
    // the rows of the current group.
    g.Relatorio->DataSource = &dsGrupos;
    g.TituloPrincipal->Caption = QStringLiteral("Vendas por grupo");
    g.TituloSecundario->Caption = QStringLiteral("LOJA CENTRO");
    g.TituloTerciario->Caption = QStringLiteral("(Todo o Arquivo)");
    g.MasterLabel->Caption = QStringLiteral("Grupo:");
    g.MasterDb->DataSource = &dsGrupos;
    g.MasterDb->DataField = QStringLiteral("grupo");
    g.SubDetalhe->DataSource = &ds;
    // Each column starts 10 units after the one before it ends: column 1 covers 5 to 65 and column
    // 2 starts at 75. Column 3 has a caption but an empty field, which shows that the field, not
    // the caption, decides whether a column is in use.
    colunas(g, {{1, "Código", "codigo", 5, 60},
                {2, "Descrição", "descricao", 75, 250},
                {3, "Nada", "", 335, 60},
                {4, "Valor", "valor", 405, 90},
                {5, "Db05", "Db05", 505, 60}});
    g.Db(4)->DisplayMask = QStringLiteral("#,##0.00");
    g.Db(4)->Alignment = kv::rel::Alinhamento::Direita;
    g.DbSubTotal1->DataField = QStringLiteral("total");
    g.DbSubTotal1->DisplayMask = QStringLiteral("#,##0.00");
  }

  // Looks for an element by name on all pages and stops at the first match. It tells whether
  // something was laid out at all, whatever its text.
  static bool temItem(const kv::rel::Paginas& p, const QString& elemento) {
    for (const auto& pg : p.Lista)
      for (const auto& i : pg.Itens)
        if (i.Elemento == elemento) return true;
    return false;
  }
  // The ASSERT needs a void function and leaves only this helper, so the calling test goes on
  // after a failure here. The wait also returns false when qpdf cannot be started, so the tool
  // must be installed where the tests run.
  static void confereQpdf(const QString& pdf) {
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    ASSERT_TRUE(qpdf.waitForFinished(30000));
    EXPECT_EQ(qpdf.exitCode(), 0) << qpdf.readAllStandardOutput().toStdString();
  }

  // The order of these members matters: dsGrupos takes the address of grupos, so the query is
  // declared first and destroyed after it. The query itself uses the connection of amb, which
  // belongs to the base and is therefore already built.
  TZQuery grupos{&amb.db().Rede};
  TDataSource dsGrupos{&grupos};
  std::shared_ptr<const kv::rel::Paginas> paginas;
};

TEST_F(ImpGenerico, GroupedListingPreviewedPlacesOnlyTheColumnsInUse) {
  TImpGenerico02 g;
  preenche(g);
  // The second sum is complete, with source, field and label, while the first is left unset. Its
  // absence from the pages can then only come from the missing first sum.
  g.Soma(2)->DataSource = &ds;
  g.Soma(2)->DataField = QStringLiteral("valor");
  g.SomaLabel(2)->Caption = QStringLiteral("Só a segunda soma");
  g.Relatorio->PageSetup.Orientation = poLandscape;
  // "V" takes the path through the preview hook, which fills paginas; the printing test passes "P"
  // and gets a PDF instead.
  ImprimeVisualizaRelatorio(nullptr, g.Relatorio.get(), g.TituloPrincipal, g.TituloSecundario, g.TituloTerciario,
                            QStringLiteral("V"));
  ASSERT_TRUE(PreImprime && PreImprime->isVisible());
  EXPECT_EQ(PreImprime->Caption(), QStringLiteral("Pré Impressão"));
  ASSERT_TRUE(paginas);
  const kv::rel::Paginas& p = *paginas;
  EXPECT_EQ(textosDe(p, QStringLiteral("MasterDb")),
            (QStringList{"Grupo A", "Grupo B", "Grupo C", "Grupo D", "Grupo E", "Grupo Z"}));
  EXPECT_EQ(textosDe(p, QStringLiteral("Db01")).size(), 2000);
  // The value is 1.25 times recno, so recno 5 gives 6.25, shown with a decimal comma by the
  // column's mask.
  EXPECT_EQ(textosDe(p, QStringLiteral("Db04")).at(0), QStringLiteral("6,25"));  // recno 5 opens Grupo A
  // Column 3 has no field and column 5 only its own name: neither prints, nor
  // their headers; the separator before column 2 always, before 4, not before 3.
  for (const char* fora : {"Db03", "Lb03", "Db05", "Lb05", "Sh02", "Shd02", "Sh04", "Shd04", "F01"})
    EXPECT_FALSE(temItem(p, QString::fromLatin1(fora))) << fora;
  // A separator carries the number of the column on its left: Sh01 stands before column 2 and Sh03
  // before column 4. Sh02 and Sh04 would stand before the unused columns 3 and 5, so they are in
  // the list above.
  for (const char* dentro : {"Sh01", "Shd01", "Sh03", "Shd03"})
    EXPECT_TRUE(temItem(p, QString::fromLatin1(dentro))) << dentro;
  // Each data text sits under its header.
  const kv::rel::Item* lb = itemDe(p, QStringLiteral("Lb04"));
  const kv::rel::Item* db = itemDe(p, QStringLiteral("Db04"));
  ASSERT_TRUE(lb && db);
  EXPECT_DOUBLE_EQ(lb->Ret.left(), db->Ret.left());
  EXPECT_DOUBLE_EQ(lb->Ret.width(), db->Ret.width());
  // The group's total line after its rows; the grand sums stay out without the first.
  QStringList totais;
  // The expected totals come from the same table, in the same order and with the same mask as the
  // report. Grupo Z is included, so a group without rows must still print its total line.
  for (const QString& l : amb.linhas(QStringLiteral("select total from grupos order by grupo")))
    totais << FormatFloat(QStringLiteral("#,##0.00"), l.toDouble());
  EXPECT_EQ(textosDe(p, QStringLiteral("DbSubTotal1")), totais);
  EXPECT_FALSE(temItem(p, QStringLiteral("Soma2")));
  EXPECT_FALSE(temItem(p, QStringLiteral("SomaLabel2")));
  // On a landscape page the right block stays 99 and 57 units from the right
  // edge; date, time and version are filled.
  EXPECT_GT(p.Lista[0].Largura, p.Lista[0].Altura);
  // The margin is held in millimetres and the item positions in page units, so it is converted
  // before it is taken from the page width.
  const double direita = p.Lista[0].Largura - g.Relatorio->Margins.RightMargin * kv::rel::UnidadesPorMm;
  EXPECT_NEAR(itemDe(p, QStringLiteral("QrPagina"))->Ret.left(), direita - 99, 0.01);
  EXPECT_NEAR(itemDe(p, QStringLiteral("QrVersao"))->Ret.left(), direita - 57, 0.01);
  EXPECT_EQ(textosDe(p, QStringLiteral("QrVersao"), 1), QStringList{QStringLiteral("4.95.0.301")});
  // Only the length is checked, because the time changes from run to run. With an empty list,
  // value(0) gives an empty string, so the check fails instead of indexing out of range.
  EXPECT_EQ(textosDe(p, QStringLiteral("Hora"), 1).value(0).size(), 5);
  capturaTela(PreImprime, QStringLiteral("impgenerico02"));
}

TEST_F(ImpGenerico, GroupedListingPrintedWithItsGrandSumAndRowExpression) {
  TImpGenerico02 g;
  preenche(g);
  // Here the first sum is the one filled in, which is what lets the grand total print.
  g.Soma(1)->DataSource = &ds;
  g.Soma(1)->DataField = QStringLiteral("valor");
  g.SomaLabel(1)->Caption = QStringLiteral("Total geral:");
  g.SomaLabel(1)->Left = 300;
  // The sum repeats column 4's left of 405 and width of 90, so the total stands under the values
  // it adds up.
  g.Soma(1)->Left = 405;
  g.Soma(1)->Width = 90;
  g.F01->DataFormula = QStringLiteral("valor * 2");
  ImprimeVisualizaRelatorio(nullptr, g.Relatorio.get(), g.TituloPrincipal, g.TituloSecundario, g.TituloTerciario,
                            QStringLiteral("P"));
  const QStringList jobs = trabalhos(QStringLiteral("a"));
  // One run must leave exactly one job. This has to be an ASSERT because the lines below index
  // jobs[0].
  ASSERT_EQ(jobs.size(), 1);
  confereQpdf(jobs[0]);
  const QString texto = kvtest::textoDoPdf(jobs[0]);
  // The two amounts follow from 1.25 times recno over 2000 rows: the sum is 1.25 * 2001000 =
  // 2,501,250.00, and the last row's expression is 2500 * 2 = 5,000.00.
  for (const char* s : {"Vendas por grupo", "LOJA CENTRO", "Grupo:", "Grupo C", "Descrição", "Produto número 2000",
                        "Total geral:", "2.501.250,00", "5.000,00"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s;
  // This is the caption of column 3, which has no field, so its header must not reach the PDF
  // either.
  EXPECT_FALSE(texto.contains(QStringLiteral("Nada")));
}

TEST_F(ImpGenerico, RecordCardsPrintTotalsOnlyWhenTheCallerEnablesThem) {
  q.SQL.SetText(QStringLiteral("select * from lista where recno <= 10 order by recno"));
  q.Open();
  // Builds, fills and runs a new form on each call, so the two runs differ only in the summary
  // band. The returned pointer shares the pages, which is why the first result stays valid after
  // the second run replaces the member and after the form is gone.
  const auto corre = [&](bool comTotais) {
    TImpGenerico03 g(SessaoDoPrograma().Apelido(), &ds);
    g.TituloPrincipal->Caption = QStringLiteral("Fichas");
    g.BandaDados->Height = 40;
    g.PoeRotulo(1, QStringLiteral("Código:"), 5, 2, 0);
    g.PoeCampo(1, QStringLiteral("codigo"), 60, 2, 80);
    g.PoeRotulo(2, QStringLiteral("Valor:"), 200, 2, 0);
    g.PoeCampo(2, QStringLiteral("valor"), 260, 2, 80);
    g.Db(2)->DisplayMask = QStringLiteral("#,##0.00");
    g.QrTotal1->Caption = QStringLiteral("Soma dos valores:");
    g.QrExpressao1->DataField = QStringLiteral("valor");
    // The total's caption and field are set in both runs; this switch alone decides whether they
    // print.
    g.QrSumario->Visible = comTotais;
    ImprimeVisualizaRelatorio(nullptr, g.Relatorio.get(), g.TituloPrincipal, nullptr, nullptr, QStringLiteral("V"));
    // An EXPECT, because an ASSERT returns without a value and would not compile in a lambda that
    // returns one. The callers test the pointer before using it.
    EXPECT_TRUE(paginas);
    return paginas;
  };
  const auto sem = corre(false);
  ASSERT_TRUE(sem);
  EXPECT_EQ(textosDe(*sem, QStringLiteral("Db01")).size(), 10);
  EXPECT_FALSE(temItem(*sem, QStringLiteral("QrTotal1")));
  EXPECT_FALSE(temItem(*sem, QStringLiteral("QrExpressao1")));
  // The card's closing line lies at the foot of the band the caller sized.
  const kv::rel::Item* d = itemDe(*sem, QStringLiteral("Db01"));
  const kv::rel::Item* l = itemDe(*sem, QStringLiteral("QrLinha"));
  ASSERT_TRUE(d && l);
  // Db01 was placed 2 units below the top of its band, so its top minus 2 is the band's top. The
  // band is 40 high and the line lies half a unit above its foot, at 39.5.
  EXPECT_NEAR(l->Ret.top() - (d->Ret.top() - 2), 39.5, 0.01);

  const auto com = corre(true);
  ASSERT_TRUE(com);
  EXPECT_EQ(textosDe(*com, QStringLiteral("QrTotal1")), QStringList{QStringLiteral("Soma dos valores:")});
  // The ten cards hold 1.25 times 1 to 10, so the sum is 1.25 * 55 = 68.75.
  EXPECT_EQ(textosDe(*com, QStringLiteral("QrExpressao1")), QStringList{QStringLiteral("68,75")});
  EXPECT_FALSE(temItem(*com, QStringLiteral("QrExpressao2"))) << "a result without a field prints no zero";
  // The PDF the preview's pages make reads back.
  const QString pdf = dir.filePath(QStringLiteral("fichas.pdf"));
  ASSERT_TRUE(kv::rel::GravaPdf(*com, pdf));
  confereQpdf(pdf);
  const QString texto = kvtest::textoDoPdf(pdf);
  EXPECT_TRUE(texto.contains(QStringLiteral("Soma dos valores:"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("68,75")));
}

// The flat listing: only the columns in use with their headers and separators, the
// rows striped light yellow and white with the workstation's option, the first sum
// bringing the grand sums, the row expression and the closing memo when asked.
TEST_F(ImpGenerico, FlatListingStripesItsRowsAndClosesWithItsMemo) {
  q.SQL.SetText(QStringLiteral("select * from lista where recno <= 6 order by recno"));
  q.Open();
  // The workstation's list is shared by the whole program, so it is copied here and put back after
  // the run. Removing the option before adding it leaves it in the list exactly once, whatever the
  // list held.
  const QStringList antes = Variaveis->ListaConfigLocal;
  Variaveis->ListaConfigLocal.removeAll(QStringLiteral("imprimeamarelo"));
  Variaveis->ListaConfigLocal << QStringLiteral("imprimeamarelo");
  TImpGenerico01 g(SessaoDoPrograma());
  g.Relatorio->DataSource = &ds;
  g.TituloPrincipal->Caption = QStringLiteral("Produtos");
  g.TituloSecundario->Caption = QStringLiteral("LOJA CENTRO");
  // Column 14 names itself as its field, as column 5 does in the grouped form, and must be left
  // out together with separator 13 before it.
  colunas(g, {{1, "Código", "codigo", 5, 60},
              {2, "Descrição", "descricao", 75, 250},
              {3, "Nada", "", 335, 60},
              {4, "Valor", "valor", 405, 90},
              {14, "Db14", "Db14", 600, 60}});
  g.Soma(1)->DataSource = &ds;
  g.Soma(1)->DataField = QStringLiteral("valor");
  g.Soma(1)->Left = 405;
  g.Soma(1)->Width = 90;
  g.SomaLabel(1)->Caption = QStringLiteral("Total geral:");
  g.F01->DataFormula = QStringLiteral("valor * 2");
  g.Rodape->Visible = true;
  g.Observacao->Lines = QStringList{QStringLiteral("Valores sujeitos a alteração.")};
  ImprimeVisualizaRelatorio(nullptr, g.Relatorio.get(), g.TituloPrincipal, g.TituloSecundario, g.TituloTerciario,
                            QStringLiteral("V"));
  // Restored before the first ASSERT, so a failing check cannot leave the option set for later
  // tests.
  Variaveis->ListaConfigLocal = antes;
  ASSERT_TRUE(paginas);
  const kv::rel::Paginas& p = *paginas;
  EXPECT_EQ(textosDe(p, QStringLiteral("Db01")).size(), 6);
  for (const char* fora : {"Db03", "Lb03", "Db14", "Lb14", "Sh02", "Shd02", "Sh13", "Shd13"})
    EXPECT_FALSE(temItem(p, QString::fromLatin1(fora))) << fora;
  for (const char* dentro : {"Lb01", "Lb04", "Sh01", "Shd01", "Sh03", "Shd03", "F01", "Soma1", "Observacao"})
    EXPECT_TRUE(temItem(p, QString::fromLatin1(dentro))) << dentro;
  EXPECT_EQ(textosDe(p, QStringLiteral("SomaLabel1")), QStringList{QStringLiteral("Total geral:")});
  EXPECT_EQ(textosDe(p, QStringLiteral("Observacao")), QStringList{QStringLiteral("Valores sujeitos a alteração.")});
  const kv::rel::Item* lb = itemDe(p, QStringLiteral("Lb04"));
  const kv::rel::Item* db = itemDe(p, QStringLiteral("Db04"));
  ASSERT_TRUE(lb && db);
  EXPECT_DOUBLE_EQ(lb->Ret.left(), db->Ret.left());
  // The header's rules and the closing memo stop 15 short of the band's width.
  for (const char* recuo : {"QrLinha1", "QrLinha2", "QrLinha3", "Observacao"}) {
    const kv::rel::Item* i = itemDe(p, QString::fromLatin1(recuo));
    ASSERT_TRUE(i) << recuo;
    EXPECT_NEAR(i->Ret.width(), g.Relatorio->LarguraUtil() - 15, 0.01) << recuo;
  }
  // The rows' colours alternate.
  QList<TColor> cores;
  // A striped field gives items of more than one kind under the same name. Text items are skipped,
  // so each of the six rows adds one colour, in printing order.
  for (const auto& pg : p.Lista)
    for (const auto& i : pg.Itens)
      if (i.Elemento == u"Db01" && i.Tipo != kv::rel::TipoItem::Texto) cores << i.Fundo;  // its fill
  ASSERT_EQ(cores.size(), 6);
  for (int i = 1; i < cores.size(); ++i) EXPECT_NE(cores[i], cores[i - 1]) << i;
  // TColor keeps blue in the high byte and red in the low one, so 0xDFFFFF is full red and green
  // with slightly less blue: the light yellow.
  EXPECT_TRUE(cores.contains(TColor(0xDFFFFF)));
  EXPECT_TRUE(cores.contains(clWhite));
}

// The grouped listing of three pairs: the first pair always, the others only with
// a field; the rows of each group under its column headers, and the one sum.
TEST_F(ImpGenerico, GroupedListingOfPairsShowsOnlyThePairsWithAField) {
  TImpGenerico04 g;
  g.Relatorio->DataSource = &dsGrupos;
  g.TituloPrincipal->Caption = QStringLiteral("Movimento por grupo");
  g.MLb(1)->Caption = QStringLiteral("Grupo:");
  g.MDb(1)->DataField = QStringLiteral("grupo");
  // The second pair gets a caption but no field, and the third is not touched. Both must stay out,
  // label included.
  g.MLb(2)->Caption = QStringLiteral("Sem campo:");
  g.SubDetalhe->DataSource = &ds;
  g.Lb(1)->Caption = QStringLiteral("Código");
  g.Lb(1)->Left = 5;
  g.Lb(1)->Width = 60;
  g.Db(1)->DataField = QStringLiteral("codigo");
  g.Lb(2)->Caption = QStringLiteral("Valor");
  g.Lb(2)->Left = 75;
  g.Lb(2)->Width = 90;
  g.Db(2)->DataField = QStringLiteral("valor");
  g.Soma1->DataSource = &ds;
  g.Soma1->DataField = QStringLiteral("valor");
  g.SomaLabel1->Caption = QStringLiteral("Total:");
  ImprimeVisualizaRelatorio(nullptr, g.Relatorio.get(), g.TituloPrincipal, g.TituloSecundario, g.TituloTerciario,
                            QStringLiteral("V"));
  ASSERT_TRUE(paginas);
  const kv::rel::Paginas& p = *paginas;
  // Grupo Z has no rows but still shows its pair, so there are six headings, while the detail
  // count stays at 2000.
  EXPECT_EQ(textosDe(p, QStringLiteral("MDb01")),
            (QStringList{"Grupo A", "Grupo B", "Grupo C", "Grupo D", "Grupo E", "Grupo Z"}));
  EXPECT_EQ(textosDe(p, QStringLiteral("MLb01")).size(), 6);
  for (const char* fora : {"MLb02", "MDb02", "MLb03", "MDb03", "Db03", "Lb03", "Sh02"})
    EXPECT_FALSE(temItem(p, QString::fromLatin1(fora))) << fora;
  EXPECT_EQ(textosDe(p, QStringLiteral("Db01")).size(), 2000);
  EXPECT_TRUE(temItem(p, QStringLiteral("Sh01")));
  EXPECT_EQ(textosDe(p, QStringLiteral("SomaLabel1")), QStringList{QStringLiteral("Total:")});
  EXPECT_TRUE(temItem(p, QStringLiteral("Soma1")));
  const kv::rel::Item* logo = itemDe(p, QStringLiteral("Imagem"));
  // The logo's height is checked only when the picture was laid out; a run without it passes.
  if (logo) {
    EXPECT_DOUBLE_EQ(logo->Ret.height(), 48);
  }
}

// The labour-expense template heads its page with the legal name its run is
// given, whatever company the program holds now.
TEST_F(ImpGenerico, DespesasDeFuncionariosComAEmpresaDadaNaExecucao) {
  kvtest::GuardaGlobal razao{Variaveis->EmpresaRazaoSocial};
  // The program's own company is set to a different name, so a template that read the global
  // instead of its context would fail the comparison at the end.
  Variaveis->EmpresaRazaoSocial = QStringLiteral("RAZAO DO PROGRAMA");
  kvtest::ProgramaAoContrario contrario;
  // The template is registered before it is looked up by name below. The lookup gives a callable
  // that builds the report from the context and hands over its ownership.
  RegistraModeloDespesaFuncionario();
  ContextoModelo c;
  c.Valores = {{QStringLiteral("TituloPrincipal"), QStringLiteral("Despesas")},
               {QStringLiteral("EmpresaRazaoSocial"), QStringLiteral("LOJA DADA LTDA")}};
  const std::unique_ptr<TRLReport> r = ModeloRelatorio(ModeloDespesaFuncionario())(c);
  ASSERT_TRUE(r);
  // The cast gives null both when no child has this name and when the child is not a label, so one
  // check covers the two cases. The report keeps ownership of the label.
  auto* empresa = dynamic_cast<TRLLabel*>(r->FindChild(QStringLiteral("Empresa")));
  ASSERT_NE(empresa, nullptr);
  EXPECT_EQ(empresa->Caption, QStringLiteral("LOJA DADA LTDA"));
}

}  // namespace
