// Product labels: the bars as a scanner reads them, the batch spread over label rows,
// the label data table written from a batch, and the generic and price labels
// placed from the settings and printed to a PDF whose barcodes scan.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <map>

#include "db/CriadorTabelas.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvRelatorio.h"
#include "platform/KvRelatorioCodigoBarras.h"
#include "platform/KvRelatorioFonte.h"
#include "platform/gui/KvRelatorioPintor.h"
#include "reports/EtiquetaLayouts.h"
#include "reports/EtiquetaRegras.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

using namespace etiqueta;

// What zbarimg reads on a picture: "TYPE:data" lines, sorted.
QStringList leCodigos(const QString& Png) {
  // An empty list means that no code was read, and it is also what comes back when zbarimg could
  // not start or printed nothing, so a test that expects codes then fails at its comparison.
  QProcess z;
  z.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), Png});
  z.waitForFinished(60000);
  // The output ends with a newline; skipping empty parts keeps a final empty string out of the
  // list, which would break the exact comparisons.
  QStringList l = QString::fromUtf8(z.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  // zbarimg reports codes as it comes across them on the picture. Sorting frees the tests from
  // that order, but the expected lists must then be written sorted too: digits before letters, so
  // CODE-39:12345, CODE-39:5500, CODE-39:7891001, CODE-39:ABC-77.
  l.sort();
  return l;
}

// The pages written as a PDF, which qpdf must pass, and its first page read at 300
// dpi: what zbarimg reads there, each code once. The page's picture comes back in
// Figura when asked, and is kept in KV_CAPTURA_DIR under Nome when that is set.
QStringList codigosDoPdf(const kv::rel::Paginas& Pg, const QString& Nome, QImage* Figura = nullptr) {
  // The directory and its files go when this function returns, so whatever a caller needs of the
  // picture has to be loaded or copied before that.
  QTemporaryDir dir;
  const QString pdf = dir.filePath(Nome + QStringLiteral(".pdf"));
  if (!kv::rel::GravaPdf(Pg, pdf)) {
    // ADD_FAILURE and not an ASSERT: the fatal macros return without a value, which a function
    // returning a list cannot do. The test goes on with an empty list.
    ADD_FAILURE() << "PDF não gravado";
    return {};
  }
  QProcess qpdf;
  qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
  qpdf.waitForFinished(60000);
  // qpdf gives a non-zero exit code for warnings as well as for errors, so a PDF that merely draws
  // a warning fails here too. Its output goes into the failure message.
  EXPECT_EQ(qpdf.exitCode(), 0) << qpdf.readAllStandardOutput().toStdString();
  QProcess ppm;
  // With -singlefile pdftoppm writes exactly Nome.png, without a page number at the end, which is
  // why the path can be built below instead of being searched for.
  ppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                         QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                         QStringLiteral("1"), QStringLiteral("-singlefile"), pdf,
                                         dir.filePath(Nome)});
  ppm.waitForFinished(60000);
  const QString png = dir.filePath(Nome + QStringLiteral(".png"));
  // The exit code of pdftoppm is not looked at; the picture being there is the proof that it ran.
  if (!QFileInfo::exists(png)) {
    ADD_FAILURE() << "pdftoppm não gerou a figura";
    return {};
  }
  if (Figura) Figura->load(png);
  if (const QString destino = qEnvironmentVariable("KV_CAPTURA_DIR"); !destino.isEmpty())
    QFile::copy(png, QDir(destino).filePath(Nome + QStringLiteral(".png")));
  QStringList lidos = leCodigos(png);
  // Several labels of one product carry the same code and each is reported, so two labels of 5500
  // give two equal lines. Removing the repeats keeps the sorted order, but a test can then no
  // longer tell how many copies were read.
  lidos.removeDuplicates();
  return lidos;
}

TEST(CodigoBarrasEtiqueta, BarsScanToTheirText) {
  QTemporaryDir dir;
  // Code 39 has no lower case, so abc-12.5 reads back in capitals. It has no Ç or Ã, and the
  // asterisk is its start and stop sign, so texts with these must draw nothing. Interleaved 2 of 5
  // codes digits in pairs: 1234567 has seven, so a zero goes in front and it reads as 01234567,
  // while a letter refuses the whole text.
  const struct {
    bool i25;
    const char* texto;
    const char* lido;  // nullptr: nothing drawn
  } casos[] = {
      {false, "7891234", "CODE-39:7891234"},
      {false, "abc-12.5", "CODE-39:ABC-12.5"},
      {false, "A B/$+%", "CODE-39:A B/$+%"},
      {false, "AÇÃO", nullptr},
      {false, "A*B", nullptr},
      {false, "", nullptr},
      {true, "12345678", "I2/5:12345678"},
      {true, "1234567", "I2/5:01234567"},
      {true, "12A456", nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    // The page is larger than the 440 by 70 box placed at 20,20, which leaves white on both sides
    // of the bars; a scanner needs that quiet zone to find where the code begins and ends.
    kv::rel::Pagina p;
    p.Largura = 500;
    p.Altura = 120;
    const QString t = QString::fromUtf8(c.texto);
    const bool desenhou = c.i25 ? kv::rel::DesenhaI25Caixa(p, 20, 20, 440, 70, t)
                                : kv::rel::DesenhaCode39(p, 20, 20, 440, 70, t);
    EXPECT_EQ(desenhou, c.lido != nullptr);
    // A refused text must leave the page untouched: returning false after drawing some of the bars
    // would fail here.
    EXPECT_EQ(p.Itens.empty(), c.lido == nullptr);
    if (!c.lido) continue;
    const QString png = dir.filePath(QStringLiteral("c.png"));
    ASSERT_TRUE(kv::rel::ImagemPagina(p, 300).save(png));
    EXPECT_EQ(leCodigos(png), QStringList{QString::fromUtf8(c.lido)});
    // Every bar inside the box given.
    for (const auto& i : p.Itens) {
      // The box runs from 20 to 20 + 440 = 460. The tolerances take up floating-point rounding,
      // the right edge being given the wider one.
      EXPECT_GE(i.Ret.left(), 20 - 1e-9);
      EXPECT_LE(i.Ret.right(), 460 + 1e-6);
    }
  }
}

// A label with the given code and text.
Etiqueta et(const char* cod) {
  Etiqueta e;
  e.Cod = QString::fromLatin1(cod);
  e.Descricao = QStringLiteral("Produto ") + e.Cod;
  return e;
}

// The rows as "A,B|C,-" (a dash for an empty slot, up to the last slot filled).
QString formato(const std::vector<LinhaEtiquetas>& linhas) {
  // An entirely empty row becomes an empty string between bars, so a spare row at the end of a
  // filled list would show as "A,A|A,A|" and fail the comparison.
  QStringList r;
  for (const auto& l : linhas) {
    QStringList s;
    // One past the last filled slot, or 0 when the row is empty. Slots filled 1 and 3 give 3 and
    // the text "A,-,C", so a gap in the middle shows while the unused tail does not.
    int ultimo = 0;
    for (int k = 0; k < 7; ++k)
      if (l.Slot[size_t(k)]) ultimo = k + 1;
    for (int k = 0; k < ultimo; ++k) s << (l.Slot[size_t(k)] ? l.Slot[size_t(k)]->Cod : QStringLiteral("-"));
    r << s.join(u',');
  }
  return r.join(u'|');
}

TEST(DistribuiEtiquetas, RowsAsEachLayoutFillsThem) {
  // Each case gives the layout, the columns set, the batch as code and quantity, and the rows
  // expected. Labels run on across products: A 1, B 2, C 1 in two columns give "A,B|B,C". Zero or
  // negative columns count as one in the generic layout, while the two grid layouts put two on a
  // row whatever is set. Quantities of 2.5, 0.6 and -1 give no label at all, which leaves just B's
  // two.
  const struct {
    Layout layout;
    int colunas;
    std::vector<std::pair<const char*, double>> lote;
    const char* esperado;
  } casos[] = {
      {Layout::JetForm2Linhas, 2, {{"A", 3}}, "A,A|A"},
      {Layout::Generica, 5, {{"A", 12}}, "A,A,A,A,A|A,A,A,A,A|A,A"},
      {Layout::Generica, 2, {{"A", 1}, {"B", 2}, {"C", 1}}, "A,B|B,C"},
      {Layout::Generica, 2, {{"A", 4}}, "A,A|A,A"},  // ends full: no empty row left
      {Layout::Generica, 0, {{"A", 2}}, "A|A"},
      {Layout::Generica, -3, {{"A", 2}}, "A|A"},
      {Layout::JetForm3LinhasGrade, 0, {{"A", 3}}, "A,A|A"},
      {Layout::JetForm3BarrasGrade, 4, {{"A", 3}}, "A,A|A"},
      // More labels per line than the layout prints: the line closes at its last
      // slot and the rest go on the next line, none is lost.
      {Layout::JetForm3Linhas, 6, {{"A", 7}}, "A,A,A,A|A,A,A"},
      {Layout::Generica, 9, {{"A", 9}}, "A,A,A,A,A,A,A|A,A"},
      {Layout::VariosPrecos, 7, {{"A", 7}}, "A,A,A,A,A,A|A"},  // the price label prints six
      {Layout::JetForm2Colunas, 4, {{"A", 3}}, "A,A|A"},          // and "2 colunas" two
      {Layout::JetForm3LinhasII, 4, {{"A", 3}}, "A,A|A"},
      {Layout::JetForm3LinhasII, 1, {{"A", 2}}, "A|A"},
      {Layout::VariosPrecos, 3, {{"A", 2.5}, {"B", 2}, {"C", 0.6}, {"D", -1}}, "B,B"},
      {Layout::Generica, 3, {}, ""},
  };
  for (const auto& c : casos) {
    std::vector<ItemLote> lote;
    for (const auto& [cod, q] : c.lote) lote.push_back({et(cod), q});
    const auto linhas = DistribuiEtiquetas(c.layout, c.colunas, lote);
    // Layout and column count go into the message because these cases have no trace of their own
    // and several share a layout.
    EXPECT_EQ(formato(linhas), QString::fromLatin1(c.esperado)) << int(c.layout) << " colunas " << c.colunas;
  }
}

TEST(DistribuiEtiquetas, TresLinhasIIRowOfTwoCarriesNoGridTexts) {
  // Group and grid text are filled in on purpose, so that finding them empty afterwards shows the
  // distribution cleared them. The four columns asked for become a row of two in this layout.
  Etiqueta e = et("A");
  e.Grupo = QStringLiteral("G");
  e.GradeDesc1 = QStringLiteral("P");
  const auto l = DistribuiEtiquetas(Layout::JetForm3LinhasII, 4, {{e, 2}});
  // Fatal, since the checks below index the first row and would read past the end of an empty
  // list.
  ASSERT_EQ(l.size(), 1u);
  EXPECT_TRUE(l[0].Slot[0]->Grupo.isEmpty());
  EXPECT_TRUE(l[0].Slot[1]->GradeDesc1.isEmpty());
}

TEST(LayoutEtiqueta, NamesAndSlots) {
  // An empty name means the generic layout, but a name that is not on the list means Formulario,
  // so a misspelt layout name does not fall back to the generic one.
  EXPECT_EQ(LayoutDoNome(QString()), Layout::Generica);
  EXPECT_EQ(LayoutDoNome(QStringLiteral("Genérica")), Layout::Generica);
  EXPECT_EQ(LayoutDoNome(QStringLiteral("Vários Preços")), Layout::VariosPrecos);
  EXPECT_EQ(LayoutDoNome(QStringLiteral("JetForm - 3 Linhas II")), Layout::JetForm3LinhasII);
  EXPECT_EQ(LayoutDoNome(QStringLiteral("Minha Etiqueta")), Layout::Formulario);
  // The typed font size has a floor of 4: 2 is raised to it, text that is not a number gives it,
  // and 9 passes unchanged.
  EXPECT_EQ(TamanhoFonteDigitado(QStringLiteral("2")), 4);
  EXPECT_EQ(TamanhoFonteDigitado(QStringLiteral("x")), 4);
  EXPECT_EQ(TamanhoFonteDigitado(QStringLiteral("9")), 9);
}

// Over the schema: the workstation's batch and label data table.
class EtiquetaBanco : public ::testing::Test {
protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test works on a database
    // that did not start.
    ASSERT_TRUE(p.iniciaDoModelo());
    lote = NomeTabelaMaquina(QStringLiteral("tempdetalhe"));
    tabela = NomeTabelaMaquina(QStringLiteral("tempcodbarra"));
    config = NomeTabelaMaquina(QStringLiteral("configgrl"));
    // Emptied so that the labels a test counts come from the rows it adds itself.
    tmp().ExecuteDirect(QStringLiteral("delete from ") + lote);
  }
  // The batch and the label table are reached through this connection; the settings table is
  // reached through Local instead, and mixing the two up would look for a table in the wrong
  // place.
  TZConnection& tmp() { return p.amb.db().Tmp; }
  // Batch rows: codigo, fornecedor, descricao, qtde, precovenda, precounitario.
  void linhaLote(const QString& cod, const QString& fab, const QString& desc, double qtde, double preco,
                 double preco2 = 0, const QString& numero = QString()) {
    // Values are bound as parameters, so an apostrophe as in D'AVILA needs no escaping. A table
    // name cannot be bound and is joined into the text. The shelf is PRAT-1 for every row, which a
    // test below reads back as local1.
    ExecutaSqlLancamento(QStringLiteral("insert into ") + lote +
                             QStringLiteral(" (numero,codigo,codigofornecedor,descricao,qtde,precovenda,precounitario,"
                                            "local) values (:n,:c,:f,:d,:q,:p,:p2,'PRAT-1')"),
                         {{QStringLiteral("n"), numero},
                          {QStringLiteral("c"), cod},
                          {QStringLiteral("f"), fab},
                          {QStringLiteral("d"), desc},
                          {QStringLiteral("q"), qtde},
                          {QStringLiteral("p"), preco},
                          {QStringLiteral("p2"), preco2}},
                         &tmp());
  }
  // One string per row with its fields joined by a bar, in the order of the select. Values holding
  // a bar themselves could not be told apart, so test data must not use one.
  QStringList linhasTmp(const QString& sql) {
    TZQuery q(&tmp());
    AbreConsultaParametros(&q, &tmp(), sql, {});
    QStringList r;
    for (q.First(); !q.Eof(); q.Next()) {
      QStringList c;
      for (int i = 0; i < q.FieldCount(); ++i) c << q.Fields(i)->AsString();
      r << c.join(u'|');
    }
    return r;
  }
  // Opens the batch in the caller's query, which must stay open while PreparaTabela reads it. Rows
  // with the same numero come in the order they were added, and the rows expected on the labels
  // depend on that.
  void abreLote(TZQuery& q) {
    AbreConsultaParametros(&q, &tmp(),
                           QStringLiteral("select ") + CamposLote() + QStringLiteral(" from ") + lote +
                               QStringLiteral(" order by numero,recno"),
                           {});
  }

  kvtest::Partida p;
  QString lote, tabela, config;
};

TEST_F(EtiquetaBanco, PrintRunWritesTheLabelTableWithTextsAsTheyAre) {
  // Quantities 3 and 1 over two columns make the rows (101, 101) and (101, 102). The two prices
  // differ, 12.9 and 30, so the expected values show which one reaches preco1a: the second.
  linhaLote(QStringLiteral("101"), QStringLiteral("F-101"), QStringLiteral("CAFÉ D'AVILA 500G"), 3, 12.9, 30);
  linhaLote(QStringLiteral("102"), QStringLiteral("F-102"), QStringLiteral("AÇÚCAR"), 1, 4.5, 9);
  TZQuery q(&tmp());
  abreLote(q);
  // With Parcelas[1] at 3 the several-prices layout stores 30 / 3 = 10, while the generic layout
  // keeps 30 with the same setting. A value of 0 leaves the price whole instead of dividing by it.
  // CodigoFabrica swaps the code for the supplier's, F-101.
  const struct {
    const char* layout;
    bool fabrica;
    int parcela2;
    QStringList esperado;  // cod1,descricao1,preco1a,cod2,fantasiaB
  } casos[] = {
      {"Genérica", false, 3,
       {"101|CAFÉ D'AVILA 500G|30|101|LOJA D'OESTE", "101|CAFÉ D'AVILA 500G|30|102|LOJA D'OESTE"}},
      {"Vários Preços", false, 3,
       {"101|CAFÉ D'AVILA 500G|10|101|LOJA D'OESTE", "101|CAFÉ D'AVILA 500G|10|102|LOJA D'OESTE"}},
      {"Vários Preços", false, 0,
       {"101|CAFÉ D'AVILA 500G|30|101|LOJA D'OESTE", "101|CAFÉ D'AVILA 500G|30|102|LOJA D'OESTE"}},
      {"JetForm - 2 Linhas", true, 1,
       {"F-101|CAFÉ D'AVILA 500G|30|F-101|LOJA D'OESTE", "F-101|CAFÉ D'AVILA 500G|30|F-102|LOJA D'OESTE"}},
  };
  // The same open batch query serves every case, so PreparaTabela has to read it again from the
  // first row and replace the label rows of the case before; leftovers would show as extra rows.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.layout);
    Config cf;
    cf.ImpressoraBarra = QString::fromUtf8(c.layout);
    cf.QtdeColunas = 2;
    cf.CodigoFabrica = c.fabrica;
    cf.Parcelas[1] = c.parcela2;
    PreparaTabela(&tmp(), tabela, q, cf, QStringLiteral("LOJA D'OESTE"));
    // Adding 0 makes the database return the price as a number, so the comparison does not hang on
    // how the column stores it.
    EXPECT_EQ(linhasTmp(QStringLiteral("select cod1,descricao1,preco1a+0,cod2,fantasiaB from ") + tabela +
                        QStringLiteral(" order by recno")),
              c.esperado);
  }
  // Reads what the last case left in the table: the shelf of slot 1 and the supplier's code of
  // slot 2, both from product 101.
  EXPECT_EQ(linhasTmp(QStringLiteral("select local1,fab2 from ") + tabela + QStringLiteral(" limit 1")),
            QStringList{QStringLiteral("PRAT-1|F-101")});
}

TEST_F(EtiquetaBanco, SettingsOfANeverSavedRowAndOfASavedOne) {
  // With no settings row there is nothing to read, so the values checked next are the defaults of
  // CarregaConfig.
  p.amb.db().Local.ExecuteDirect(QStringLiteral("delete from ") + config);
  Config c = CarregaConfig(&p.amb.db().Local, config);
  EXPECT_TRUE(c.SemPreco);
  EXPECT_TRUE(c.PrecoAcima);
  EXPECT_TRUE(c.PrecoAbaixo);
  EXPECT_EQ(c.FontSize, 7);
  EXPECT_EQ(c.FontPreco, 7);
  EXPECT_EQ(c.TipoLayout(), Layout::Generica);
  // The column and the field have opposite senses: imprimepreco 'T' must come back as SemPreco
  // false. Settings left out of the insert, such as the price font size, must keep the defaults
  // seen above, so FontPreco stays 7 although etqfonte is 9.
  p.amb.db().Local.ExecuteDirect(QStringLiteral("insert into ") + config +
                                 QStringLiteral(" (ImpressoraBarra,imprimepreco,imprimeprecoacima,etqfonte,QtdeColunas,"
                                                "ComprimentoBarra) values ('Vários Preços','T','F',9,3,120)"));
  c = CarregaConfig(&p.amb.db().Local, config);
  EXPECT_FALSE(c.SemPreco);
  EXPECT_FALSE(c.PrecoAcima);
  EXPECT_TRUE(c.PrecoAbaixo);
  EXPECT_EQ(c.FontSize, 9);
  EXPECT_EQ(c.FontPreco, 7);
  EXPECT_EQ(c.QtdeColunas, 3);
  EXPECT_EQ(c.ComprimentoBarra, 120);
  EXPECT_EQ(c.TipoLayout(), Layout::VariosPrecos);
}

// A new workstation's settings with the test print's seven rows: the generic and the
// several-prices labels stay inside the A4 page's margins (the margins are
// millimetres, the barcode widths report units) and every barcode scans.
TEST_F(EtiquetaBanco, DefaultSettingsKeepTheTestPrintInsideTheA4PageAndScan) {
  const Config padrao = CarregaConfig(&p.amb.db().Local, config);
  ASSERT_EQ(padrao.QtdeColunas, 3);
  ASSERT_EQ(padrao.LeftBarra, 10);
  GravaAmostra(&tmp(), tabela);
  QStringList esperado;
  // The expected codes are taken from the sample rows themselves, so the test follows the sample
  // if its codes change, as long as they remain distinct.
  for (const QString& l : linhasTmp(QStringLiteral("select cod1,cod2,cod3 from ") + tabela))
    for (const QString& c : l.split(u'|')) esperado << QStringLiteral("CODE-39:") + c;
  esperado.sort();
  esperado.removeDuplicates();
  // Seven rows of three labels give 21 different codes. Because none repeats, a label missing from
  // the print cannot hide behind another one with the same code.
  ASSERT_EQ(esperado.size(), 21);
  for (const char* tipo : {"Genérica", "Vários Preços"}) {
    SCOPED_TRACE(tipo);
    // A copy for each layout, so what one pass changes does not reach the next.
    Config c = padrao;
    c.ImpressoraBarra = QString::fromUtf8(tipo);
    c.SemPreco = false;
    c.ImprimeNomeBarra = QStringLiteral("T");
    TZQuery dados(&tmp());
    AbreConsultaParametros(&dados, &tmp(), QStringLiteral("select * from ") + tabela, {});
    TDataSource ds(&dados);
    // The forms own the reports and r merely points into one of them, so they are declared outside
    // the branches to outlive it. The query and data source come before them and so are destroyed
    // after them.
    std::unique_ptr<FormaGenerica> g;
    std::unique_ptr<FormaPrecos> pr;
    TRLReport* r = nullptr;
    if (c.TipoLayout() == Layout::Generica) {
      g = CriaFormaGenerica(&ds);
      ColocaDadosBarraGenerica(*g, c);
      r = g->QrCodigoBarra.get();
    } else {
      pr = CriaFormaPrecos(&ds);
      ColocaDadosBarraPrecos(*pr, c);
      r = pr->QrCodigoBarra.get();
    }
    ASSERT_TRUE(r->Prepare());
    // Margins are in millimetres and item boxes in report units, so both limits are converted
    // first. Comparing them unconverted would let items run into the margin unnoticed.
    const double esquerda = r->Margins.LeftMargin * kv::rel::UnidadesPorMm;
    const double direita = r->LarguraPagina() - r->Margins.RightMargin * kv::rel::UnidadesPorMm;
    for (const auto& pg : r->Pages().Lista)
      for (const auto& i : pg.Itens) {
        EXPECT_GE(i.Ret.left(), esquerda - 0.5) << i.Elemento.toStdString();
        EXPECT_LE(i.Ret.right(), direita + 0.5) << i.Elemento.toStdString();
      }
    const QStringList lidos =
        codigosDoPdf(r->Pages(), c.TipoLayout() == Layout::Generica ? QStringLiteral("padrao_generica")
                                                                    : QStringLiteral("padrao_precos"));
    // Just the first page is scanned, and the taller price rows need not all be on it, so for both
    // layouts the test asks that nothing foreign is read. The full list is demanded of the generic
    // layout alone.
    for (const QString& l : lidos) EXPECT_TRUE(esperado.contains(l)) << l.toStdString();
    // Every label of the first page's rows: the generic rows all fit on it.
    if (c.TipoLayout() == Layout::Generica) {
      EXPECT_EQ(lidos, esperado);
    }
  }
}

// The left of every item an element drew on the first page.
std::vector<QRectF> caixas(const kv::rel::Paginas& p, const QString& elemento) {
  // Whole rectangles in print order, not just their left sides. For a text drawn once per row the
  // index is the row number; a barcode gives many rectangles per row. No pages gives an empty
  // list, as there is no first page to index.
  std::vector<QRectF> r;
  if (p.Vazia()) return r;
  for (const auto& i : p.Lista[0].Itens)
    if (i.Elemento == elemento) r.push_back(i.Ret);
  return r;
}

TEST_F(EtiquetaBanco, GenericLabelPlacedFromTheSettingsAndScans) {
  linhaLote(QStringLiteral("7891001"), QStringLiteral("F1"), QStringLiteral("ARROZ"), 2, 21.9);
  linhaLote(QStringLiteral("ABC-77"), QStringLiteral("F2"), QStringLiteral("FEIJÃO"), 1, 8.5);
  linhaLote(QStringLiteral("5500"), QStringLiteral("F3"), QStringLiteral("SAL"), 2, 2.25);
  TZQuery q(&tmp());
  abreLote(q);
  Config c;
  c.QtdeColunas = 3;
  c.ComprimentoBarra = 120;
  c.DistanciaBarras = 10;
  c.AlturaBarra = 40;
  c.AlturaEtiqueta = 100;
  c.SemPreco = false;
  c.ImprimeNomeBarra = QStringLiteral("T");
  PreparaTabela(&tmp(), tabela, q, c, QStringLiteral("LOJA"));
  TZQuery dados(&tmp());
  AbreConsultaParametros(&dados, &tmp(), QStringLiteral("select * from ") + tabela, {});
  TDataSource ds(&dados);
  auto f = CriaFormaGenerica(&ds);
  ColocaDadosBarraGenerica(*f, c);
  // The step between labels is bar length plus gap, 120 + 10 = 130, so the bars start at 2, 132
  // and 262. The code text takes half the bar length, 60, and the price begins 65 to the right of
  // the code.
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(f->Barra[size_t(k)]->Left, 2 + 130 * k);
    EXPECT_EQ(f->Cod[size_t(k)]->Width, 60);
    EXPECT_EQ(f->Preco[size_t(k)]->Left, f->Cod[size_t(k)]->Left + 65);
  }
  EXPECT_FALSE(f->Barra[3]->Visible);
  // Prepare lays out the pages, so Pages is read after it. The reference taken next belongs to the
  // report and is valid while the form lives.
  ASSERT_TRUE(f->QrCodigoBarra->Prepare());
  const kv::rel::Paginas& pg = f->QrCodigoBarra->Pages();
  // Two rows: (7891001, 7891001, ABC-77) and (5500, 5500); the code texts 130 apart
  // and the bar ending where the code text begins.
  const auto cod1 = caixas(pg, QStringLiteral("Cod1")), cod2 = caixas(pg, QStringLiteral("Cod2"));
  ASSERT_EQ(cod1.size(), 2u);
  ASSERT_EQ(cod2.size(), 2u);
  EXPECT_NEAR(cod2[0].left() - cod1[0].left(), 130, 1e-6);
  // Barra1 draws many bars in each of the two rows. Those starting above the first code text
  // belong to the first row, and the lowest of their bottoms must meet the top of that text with
  // no gap or overlap.
  double fundoBarra = 0;
  for (const QRectF& r : caixas(pg, QStringLiteral("Barra1")))
    if (r.top() < cod1[0].top()) fundoBarra = std::max(fundoBarra, r.bottom());
  EXPECT_NEAR(fundoBarra, cod1[0].top(), 1e-6);
  // The second row has no third label: its price is hidden from then on.
  EXPECT_EQ(caixas(pg, QStringLiteral("Preco3")).size(), 1u);

  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("etiquetas.pdf"));
  ASSERT_TRUE(kv::rel::GravaPdf(pg, pdf));
  QProcess qpdf;
  qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
  qpdf.waitForFinished(60000);
  EXPECT_EQ(qpdf.exitCode(), 0) << qpdf.readAllStandardOutput().toStdString();
  QProcess ppm;
  // Without -singlefile pdftoppm adds the page number to the name, padded by the page count, so
  // the picture is found by pattern below and exactly one must match.
  ppm.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), QStringLiteral("-f"),
             QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf, dir.filePath(QStringLiteral("p"))});
  ppm.waitForFinished(60000);
  const QStringList png = QDir(dir.path()).entryList({QStringLiteral("p*.png")});
  ASSERT_EQ(png.size(), 1);
  if (const QString destino = qEnvironmentVariable("KV_CAPTURA_DIR"); !destino.isEmpty())
    QFile::copy(dir.filePath(png[0]), QDir(destino).filePath(QStringLiteral("generica.png")));
  QStringList lidos = leCodigos(dir.filePath(png[0]));
  lidos.removeDuplicates();
  EXPECT_EQ(lidos, (QStringList{QStringLiteral("CODE-39:5500"), QStringLiteral("CODE-39:7891001"),
                                QStringLiteral("CODE-39:ABC-77")}));
}

TEST_F(EtiquetaBanco, PriceLabelRowsStackWithoutGapsAndInterleavedScans) {
  Config c;
  c.ImpressoraBarra = QStringLiteral("Vários Preços");
  c.QtdeColunas = 7;
  c.ComprimentoBarra = 100;
  c.DistanciaBarras = 8;
  c.AlturaBarra = 30;
  c.AlturaEtiqueta = 200;
  c.ImprimeNomeBarra = QStringLiteral("F");
  c.Parcelas = {0, 2, 0, 1};
  // No data set is attached: this part checks positions and visibility, which come from the
  // settings alone, and the report is not prepared.
  TDataSource ds(nullptr);
  auto f = CriaFormaPrecos(&ds);
  ColocaDadosBarraPrecos(*f, c);
  EXPECT_FALSE(f->RlDescricao->Visible);
  // The vertical chain starts here: bars at 23 plus their height of 30 put the code at 53, and the
  // first visible price follows at 67.
  EXPECT_EQ(f->RlBarra->Top, 23);
  EXPECT_EQ(f->RlCodigo->Top, 53);
  EXPECT_FALSE(f->RlPreco[0]->Visible);
  EXPECT_EQ(f->RlPreco[1]->Top, 67);  // straight under the code row
  EXPECT_FALSE(f->RlPreco[2]->Visible);
  EXPECT_EQ(f->RlPreco[3]->Top, 87);
  // The step is 100 + 8 = 108, so the sixth label starts at 2 + 540 = 542. In the third, at 2 +
  // 216 = 218, the caption takes half the bar length, 50, and the price starts where it ends, at
  // 268.
  EXPECT_EQ(f->Barra[5]->Left, 2 + 5 * 108);
  EXPECT_EQ(f->Dc[1][2]->Left, 218);
  EXPECT_EQ(f->Dc[1][2]->Width, 50);
  EXPECT_EQ(f->Preco[1][2]->Left, 268);
  EXPECT_EQ(f->Dc[1][2]->Caption, QStringLiteral("Preço Promoção"));

  // The generic layout set to Interleaved 2 of 5 prints a code of odd length whole.
  linhaLote(QStringLiteral("1234567"), QString(), QStringLiteral("PARAFUSO"), 1, 1);
  TZQuery q(&tmp());
  abreLote(q);
  Config g;
  g.ComprimentoBarra = 300;
  g.AlturaBarra = 60;
  g.AlturaEtiqueta = 100;
  PreparaTabela(&tmp(), tabela, q, g, QStringLiteral("LOJA"));
  TZQuery dados(&tmp());
  AbreConsultaParametros(&dados, &tmp(), QStringLiteral("select * from ") + tabela, {});
  TDataSource dg(&dados);
  auto fg = CriaFormaGenerica(&dg);
  // The bar type has to be set before Prepare, which is when the bars are drawn from the data.
  DefineSimbologia(*fg, QStringLiteral("bcCode2OF5Interleaved"));
  ColocaDadosBarraGenerica(*fg, g);
  ASSERT_TRUE(fg->QrCodigoBarra->Prepare());
  QTemporaryDir dir;
  const QString png = dir.filePath(QStringLiteral("i25.png"));
  ASSERT_TRUE(kv::rel::ImagemPagina(fg->QrCodigoBarra->Pages().Lista[0], 300).save(png));
  // Seven digits cannot be paired, hence the zero in front. The list is compared without removing
  // repeats, so it also shows that the empty slots beside the single label draw no readable
  // barcode.
  EXPECT_EQ(leCodigos(png), QStringList{QStringLiteral("I2/5:01234567")});
}

// Each fixed layout over the same batch: its barcodes scan to the codes printed
// beside them, its PDF passes qpdf, and the slots the layout leaves out print blank.
TEST_F(EtiquetaBanco, FixedLayoutsScanAndPassTheChecks) {
  linhaLote(QStringLiteral("7891001"), QStringLiteral("F1"), QStringLiteral("ARROZ TIPO 1"), 1, 21.9);
  linhaLote(QStringLiteral("ABC-77"), QStringLiteral("F2"), QStringLiteral("FEIJÃO"), 1, 8.5);
  linhaLote(QStringLiteral("5500"), QStringLiteral("F3"), QStringLiteral("SAL"), 1, 2.25);
  linhaLote(QStringLiteral("12345"), QStringLiteral("F4"), QStringLiteral("ÓLEO"), 1, 7.8);
  TZQuery q(&tmp());
  abreLote(q);
  const struct {
    Layout layout;
    int colunas;
    QStringList esperado;
  } casos[] = {
      {Layout::JetForm2Linhas, 4, {"CODE-39:12345", "CODE-39:5500", "CODE-39:7891001", "CODE-39:ABC-77"}},
      {Layout::JetForm3Linhas, 4, {"CODE-39:12345", "CODE-39:5500", "CODE-39:7891001", "CODE-39:ABC-77"}},
      {Layout::JetForm3LinhasII, 4, {"CODE-39:12345", "CODE-39:5500", "CODE-39:7891001", "CODE-39:ABC-77"}},
      {Layout::JetForm3LinhasGrade, 4, {"CODE-39:12345", "CODE-39:5500", "CODE-39:7891001", "CODE-39:ABC-77"}},
      {Layout::JetForm3BarrasGrade, 4, {"CODE-39:12345", "CODE-39:5500", "CODE-39:7891001", "CODE-39:ABC-77"}},
  };
  QTemporaryDir dir;
  for (const auto& c : casos) {
    SCOPED_TRACE(int(c.layout));
    Config cf;
    cf.QtdeColunas = c.colunas;
    cf.SemPreco = false;
    cf.FontPreco = 9;
    // The settings hold the layout by name while the form is created from the enum, so the name is
    // looked up backwards here. Both must mean the same layout, or the table rows would be filled
    // for one and printed by another.
    for (const QString& n : NomesDosLayouts())
      if (LayoutDoNome(n) == c.layout) cf.ImpressoraBarra = n;
    PreparaTabela(&tmp(), tabela, q, cf, QStringLiteral("LOJA"));
    TZQuery dados(&tmp());
    AbreConsultaParametros(&dados, &tmp(), QStringLiteral("select * from ") + tabela + QStringLiteral(" order by recno"), {});
    TDataSource ds(&dados);
    auto f = CriaFormaFixa(c.layout, &ds);
    ASSERT_TRUE(f);
    PreparaFormaFixa(*f, c.layout, cf);
    ASSERT_TRUE(f->QrCodigoBarra->Prepare());
    // The slots the layout leaves empty print no price.
    for (const auto& i : f->QrCodigoBarra->Pages().Lista.at(0).Itens)
      EXPECT_NE(i.Texto, QStringLiteral("0,00")) << i.Elemento.toStdString();
    const QString pdf = dir.filePath(QStringLiteral("fixa%1.pdf").arg(int(c.layout)));
    ASSERT_TRUE(kv::rel::GravaPdf(f->QrCodigoBarra->Pages(), pdf));
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    qpdf.waitForFinished(60000);
    EXPECT_EQ(qpdf.exitCode(), 0);
    QProcess ppm;
    // One directory serves all the cases, so the layout number in the names keeps their PDFs and
    // pictures apart.
    const QString base = dir.filePath(QStringLiteral("f%1").arg(int(c.layout)));
    ppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                           QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                           QStringLiteral("1"), pdf, base});
    ppm.waitForFinished(60000);
    const QStringList png = QDir(dir.path()).entryList({QFileInfo(base).fileName() + QStringLiteral("*.png")});
    ASSERT_EQ(png.size(), 1);
    QStringList lidos = leCodigos(dir.filePath(png[0]));
    lidos.removeDuplicates();
    EXPECT_EQ(lidos, c.esperado);
    // With KV_CAPTURA_DIR set, the page's picture is kept there for a look.
    if (const QString destino = qEnvironmentVariable("KV_CAPTURA_DIR"); !destino.isEmpty())
      QFile::copy(dir.filePath(png[0]), QDir(destino).filePath(QFileInfo(base).fileName() + QStringLiteral(".png")));
  }
}

// "JetForm - 2 colunas": each column reads one slot (left 1, right 2), its texts
// turned by 180 degrees: the description in two lines of 25 characters, an empty slot
// printing nothing; each column's barcodes scan to the code its texts show.
TEST_F(EtiquetaBanco, TwoColumnLayoutReadsOneSlotPerColumnTurned) {
  // Cut every 25 characters this gives "ARROZ AGULHINHA TIPO UM" with two spaces after it, then
  // "PACOTE DE CINCO QUILOS  S", and a rest of ten characters, "AFRA NOVAS", for which the label
  // has no line.
  const QString longa = QStringLiteral("ARROZ AGULHINHA TIPO UM  PACOTE DE CINCO QUILOS  SAFRA NOVAS");
  ASSERT_EQ(longa.size(), 60);
  linhaLote(QStringLiteral("7891001"), QStringLiteral("F1"), longa, 1, 21.9, 0, QStringLiteral("1"));
  // The visible text is exactly 25 characters and five spaces follow, so the second line would
  // hold nothing but spaces and must not be printed. The price of 1234.5 is there to show the
  // thousands separator.
  linhaLote(QStringLiteral("ABC-77"), QStringLiteral("F2"), QStringLiteral("FEIJAO CARIOCA TIPO 1 1KG     "), 1,
            1234.5, 0, QStringLiteral("2"));
  linhaLote(QStringLiteral("5500"), QStringLiteral("F3"), QStringLiteral("SAL"), 1, 2.25, 0, QStringLiteral("3"));
  TZQuery q(&tmp());
  abreLote(q);
  Config c;
  c.ImpressoraBarra = QStringLiteral("JetForm - 2 colunas");
  c.QtdeColunas = 2;
  c.LeftBarra = 5;
  c.SemPreco = false;
  // The table is written once, with prices on. Both passes below read these same rows, so in the
  // second pass it is the form that has to leave the prices out.
  PreparaTabela(&tmp(), tabela, q, c, QStringLiteral("LOJA"));
  // Each element's texts in print order, and whether every text is turned.
  auto textos = [](const kv::rel::Paginas& pg) {
    std::map<QString, QStringList> r;
    for (const auto& i : pg.Lista.at(0).Itens)
      if (i.Tipo == kv::rel::TipoItem::Texto) {
        r[i.Elemento] << i.Texto;
        EXPECT_EQ(i.Angulo, 180) << i.Elemento.toStdString();
        // Whole: no text wider than its box, which would cut it.
        EXPECT_LE(kv::rel::LarguraTexto(i.FonteTexto, i.Texto), i.Ret.width() + 0.5) << i.Elemento.toStdString();
      }
    return r;
  };
  for (const bool semPreco : {false, true}) {
    SCOPED_TRACE(semPreco);
    c.SemPreco = semPreco;
    TZQuery dados(&tmp());
    AbreConsultaParametros(&dados, &tmp(), QStringLiteral("select * from ") + tabela + QStringLiteral(" order by recno"),
                           {});
    TDataSource ds(&dados);
    auto f = CriaFormaFixa(Layout::JetForm2Colunas, &ds);
    ASSERT_TRUE(f);
    PreparaFormaFixa(*f, Layout::JetForm2Colunas, c);
    ASSERT_TRUE(f->QrCodigoBarra->Prepare());
    const auto t = textos(f->QrCodigoBarra->Pages());
    // An element without an entry gives an empty list, where a plain at() would throw.
    auto de = [&t](const char* e) { return t.count(QString::fromLatin1(e)) ? t.at(QString::fromLatin1(e)) : QStringList(); };
    // Left column: slots 1 of both rows; right column: slot 2 of the first row only.
    for (const char* e : {"CodC1", "CodD1", "CodB1", "Coda1"}) EXPECT_EQ(de(e), (QStringList{"7891001", "5500"})) << e;
    for (const char* e : {"CodB2", "CodC2", "CodD2", "CodA2"}) EXPECT_EQ(de(e), QStringList{"ABC-77"}) << e;
    EXPECT_EQ(de("Descricao1"), (QStringList{longa.left(25), "SAL"}));
    EXPECT_EQ(de("Descricao1L2"), QStringList{longa.mid(25, 25).trimmed()});
    EXPECT_EQ(de("Descricao2"), QStringList{"FEIJAO CARIOCA TIPO 1 1KG"});
    EXPECT_TRUE(de("Descricao2L2").isEmpty());
    // Both rows of the left column show 1 although their batch numbers are 1 and 3: the number
    // after the shop name is the column's, not the batch row's.
    EXPECT_EQ(de("Fantasia1"), (QStringList{"LOJA 1", "LOJA 1"}));
    EXPECT_EQ(de("Fantasia2"), QStringList{"LOJA 2"});
    EXPECT_EQ(de("PrecoB1"), semPreco ? QStringList() : (QStringList{"21,90", "2,25"}));
    EXPECT_EQ(de("PrecoD2"), semPreco ? QStringList() : QStringList{"1.234,50"});
    // The second pass differs in its prices, so the slower PDF and scan are done once, for the
    // pass that prints them.
    if (semPreco) continue;
    // Each column's barcodes read on its own half of the page.
    QImage figura;
    const QStringList todos = codigosDoPdf(f->QrCodigoBarra->Pages(), QStringLiteral("duas_colunas"), &figura);
    EXPECT_EQ(todos, (QStringList{"CODE-39:5500", "CODE-39:7891001", "CODE-39:ABC-77"}));
    ASSERT_FALSE(figura.isNull());
    // Item positions are in report units and the picture has 300 pixels to the inch, so px is
    // pixels per unit. The columns are measured from the left margin, which is converted from
    // millimetres.
    const double px = 300.0 / kv::rel::UnidadesPorPolegada,
                 margem = f->QrCodigoBarra->Margins.LeftMargin * kv::rel::UnidadesPorMm;
    QTemporaryDir dir;
    const struct {
      double esquerda, largura;
      QStringList lidos;
    } metades[] = {{margem + 7, 149, {"CODE-39:5500", "CODE-39:7891001"}}, {margem + 173, 149, {"CODE-39:ABC-77"}}};
    for (const auto& m : metades) {
      const QString png = dir.filePath(QStringLiteral("metade.png"));
      // Each cut is widened by 8 units on both sides to keep the quiet zone around the bars. The
      // left one ends at 7 + 149 + 8 = 164 from the margin and the right one starts at 173 - 8 =
      // 165, so neither takes in the other column.
      ASSERT_TRUE(figura.copy(QRect(int((m.esquerda - 8) * px), 0, int((m.largura + 16) * px), figura.height())).save(png));
      QStringList lidos = leCodigos(png);
      lidos.removeDuplicates();
      EXPECT_EQ(lidos, m.lidos);
    }
  }
}

}  // namespace
