// The report kit's engine: bands, groups with partial and grand sums, growing
// memos, page breaks and page counts, as golden display lists; expressions; the
// pages written as PDF and read back with pdftotext; the other save formats.
#include <QDateTime>
#include <QFontInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include "platform/KvAbort.h"
#include "platform/KvRelatorio.h"
#include "platform/KvRelatorioExporta.h"
#include "platform/KvRelatorioExpressao.h"
#include "platform/KvRelatorioFonte.h"
#include "platform/gui/KvRelatorioPintor.h"
#include "platform/gui/KvTextoRico.h"
#include "platform/tests/KvBancoTestUtil.h"
#include "platform/tests/KvRelatorioTestUtil.h"

using namespace kvbancoteste;

namespace {

// A small sales listing: 7 rows in 3 groups, one with a long remark.
class Relatorio : public BaseBanco {
protected:
  void SetUp() override {
    BaseBanco::SetUp();
    exec(
        "create table itens (recno int auto_increment primary key, grupo varchar(20), produto varchar(40),"
        " qtde int, valor decimal(10,2), obs text)");
    exec(
        "insert into itens (grupo, produto, qtde, valor, obs) values"
        " ('Bebidas', 'Água mineral 500ml', 10, 2.5, ''),"
        " ('Bebidas', 'Refrigerante lata', 6, 4.75, 'Gelado'),"
        " ('Bebidas', 'Suco de laranja', 2, 8, ''),"
        " ('Limpeza', 'Detergente', 3, 2.99, 'Um texto longo de observação que não cabe em uma só linha da coluna e"
        " por isso faz a faixa crescer com as suas linhas, sem cortar nenhuma palavra do que foi escrito.'),"
        " ('Limpeza', 'Sabão em pó 1kg', 1, 15.9, ''),"
        " ('Padaria', 'Pão francês', 20, 0.8, ''),"
        " ('Padaria', 'Bolo de fubá', 1, 12, '')");
    // The order by grupo keeps the rows of a group together, so each group opens and closes once;
    // recno keeps the insertion order inside it, which the golden lists and the tests that index
    // rows rely on.
    q.SQL.SetText("select * from itens order by grupo, recno");
    q.Open();
  }

  // Report with every kind of band over the items.
  std::unique_ptr<TRLReport> montaRelatorio(bool comGrupo) {
    // The bands and elements are created with new under a parent and never deleted by the tests,
    // which reach them again by name through FindChild. Renaming one here breaks those lookups,
    // the item filters and the golden lists.
    auto r = std::make_unique<TRLReport>(QStringLiteral("Rel"));
    r->DataSource = &ds;
    r->Title = QStringLiteral("Vendas por grupo");
    r->Font.Tamanho = 8;
    // A fixed moment keeps the listing the same on whatever day the test runs: the date element
    // must print 05/03/2024.
    r->DefineMomento(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0)));

    auto* cab = new TRLBand(r.get(), btHeader, QStringLiteral("Cabecalho"));
    cab->Height = 30;
    auto* titulo = new TRLLabel(cab, QStringLiteral("TituloPrincipal"), QStringLiteral("Relatório de Vendas"));
    titulo->Width = 400;
    titulo->SetFont({QStringLiteral("Arial"), 12, true});
    auto* pag = new TRLSystemInfo(cab, QStringLiteral("Pagina"), itPageNumber);
    pag->Text = QStringLiteral("Página: ");
    pag->Left = 560;
    pag->Width = 80;
    // The page total is known only once the whole report is laid out, yet it stands in the header
    // of the first page too. Its Text is a prefix: "/" gives "/1" on a one-page report.
    auto* ult = new TRLSystemInfo(cab, QStringLiteral("Ultima"), itLastPageNumber);
    ult->Text = QStringLiteral("/");
    ult->Left = 640;
    ult->Width = 40;
    auto* data = new TRLSystemInfo(cab, QStringLiteral("Data"), itDate);
    data->Left = 560;
    data->Top = 14;
    new TRLDraw(cab, QStringLiteral("Linha"), dkLine);
    cab->FindChild(QStringLiteral("Linha"))->Top = 28;
    cab->FindChild(QStringLiteral("Linha"))->Height = 2;
    cab->FindChild(QStringLiteral("Linha"))->Align = faWidth;

    auto* colunas = new TRLBand(r.get(), btColumnHeader, QStringLiteral("Colunas"));
    // Only the first entry spells std::tuple; the other braces take their type from it. The
    // offsets 300 and 400 are repeated as the Left of DbQtde and DbTotal in the detail band, so a
    // column moved here has to be moved there as well.
    for (auto [nome, texto, esq] :
         {std::tuple{"LbProduto", "Produto", 0}, {"LbQtde", "Qtde", 300}, {"LbValor", "Valor", 400}}) {
      auto* l = new TRLLabel(colunas, QString::fromLatin1(nome), QString::fromUtf8(texto));
      l->Left = esq;
      l->Width = 100;
    }

    // The detail band hangs from the report itself or, with comGrupo, from the group, so both
    // variants share the code below and differ only in the parent.
    TRLContainer* corpo = r.get();
    if (comGrupo) {
      auto* g = new TRLGroup(r.get(), QStringLiteral("Grupo"));
      g->DataFields = QStringLiteral("grupo");
      auto* gc = new TRLBand(g, btHeader, QStringLiteral("CabGrupo"));
      auto* gt = new TRLDBText(gc, QStringLiteral("DbGrupo"));
      gt->DataField = QStringLiteral("grupo");
      gt->Text = QStringLiteral("Grupo: ");
      gt->Width = 300;
      corpo = g;
    }
    auto* det = new TRLBand(corpo, btDetail, QStringLiteral("Detalhe"));
    det->Height = 14;
    auto* prod = new TRLDBText(det, QStringLiteral("DbProduto"));
    prod->DataField = QStringLiteral("produto");
    prod->Width = 200;
    auto* qt = new TRLDBText(det, QStringLiteral("DbQtde"));
    qt->DataField = QStringLiteral("qtde");
    qt->Left = 300;
    qt->Width = 60;
    qt->Alignment = kv::rel::Alinhamento::Direita;
    auto* total = new TRLDBText(det, QStringLiteral("DbTotal"));
    // Worked out for each row from two fields: the first row gives 10 * 2,5 and prints "25,00".
    // The mask is written with a point for decimals and a comma for thousands, while the printed
    // text has them the other way round.
    total->DataFormula = QStringLiteral("qtde*valor");
    total->DisplayMask = QStringLiteral("#,##0.00");
    total->Left = 400;
    total->Width = 80;
    total->Alignment = kv::rel::Alinhamento::Direita;
    // The memo is the one element here that outgrows its Height: 12 units hold a single line, and
    // the long remark of "Detergente" makes the whole band grow with it.
    auto* obs = new TRLDBMemo(det, QStringLiteral("DbObs"));
    obs->DataField = QStringLiteral("obs");
    obs->Left = 500;
    obs->Width = 200;
    obs->Height = 12;

    if (comGrupo) {
      // A summary band under the group prints when the group closes, and its results cover only
      // that group's rows. The Totalizador band further down has the same formula under the report
      // and so sums everything.
      auto* gr = new TRLBand(corpo, btSummary, QStringLiteral("RodGrupo"));
      auto* soma = new TRLDBResult(gr, QStringLiteral("SomaGrupo"));
      soma->DataFormula = QStringLiteral("qtde*valor");
      soma->DisplayMask = QStringLiteral("#,##0.00");
      soma->Text = QStringLiteral("Subtotal: ");
      soma->Left = 340;
      soma->Width = 140;
      soma->Alignment = kv::rel::Alinhamento::Direita;
      auto* conta = new TRLDBResult(gr, QStringLiteral("ContaGrupo"));
      // Counts the rows instead of adding them up, as the results without an Info do: 3 for
      // Bebidas, 2 for Limpeza and 2 for Padaria.
      conta->Info = riCount;
      conta->DataField = QStringLiteral("produto");
      conta->Text = QStringLiteral("Itens: ");
    }
    auto* sum = new TRLBand(r.get(), btSummary, QStringLiteral("Totalizador"));
    auto* geral = new TRLDBResult(sum, QStringLiteral("SomaGeral"));
    geral->DataFormula = QStringLiteral("qtde*valor");
    geral->DisplayMask = QStringLiteral("#,##0.00");
    geral->Text = QStringLiteral("Total geral: ");
    geral->Left = 340;
    geral->Width = 140;
    geral->Alignment = kv::rel::Alinhamento::Direita;
    geral->SetFont({QStringLiteral("Arial"), 8, true});

    auto* rod = new TRLBand(r.get(), btFooter, QStringLiteral("Rodape"));
    new TRLLabel(rod, QStringLiteral("Credito"), QStringLiteral("Kelvor Caixa"));
    return r;
  }

  TZQuery q{&con};
  TDataSource ds{&q};
};

TEST_F(Relatorio, BandsGroupsAndSumsMatchTheGoldenLists) {
  auto plano = montaRelatorio(false);
  ASSERT_TRUE(plano->Prepare());
  kvtest::confereGolden(QStringLiteral("relatorio_bandas"), plano->Pages().Listagem());

  auto agrupado = montaRelatorio(true);
  ASSERT_TRUE(agrupado->Prepare());
  const QString lista = agrupado->Pages().Listagem();
  kvtest::confereGolden(QStringLiteral("relatorio_grupos"), lista);
  // The partial sums restart with each group; the grand sum covers every row.
  EXPECT_TRUE(lista.contains(QStringLiteral("\"Subtotal: 69,50\"")));  // 25 + 28,50 + 16
  EXPECT_TRUE(lista.contains(QStringLiteral("\"Subtotal: 24,87\"")));  // 8,97 + 15,90
  EXPECT_TRUE(lista.contains(QStringLiteral("\"Subtotal: 28,00\"")));  // 16 + 12
  EXPECT_TRUE(lista.contains(QStringLiteral("\"Itens: 2\"")));
  // The grand sum is that of the three partial ones, 69,50 + 24,87 + 28,00, so no row is lost or
  // counted twice where a group changes.
  EXPECT_TRUE(lista.contains(QStringLiteral("\"Total geral: 122,37\"")));
  EXPECT_TRUE(lista.contains(QStringLiteral("\"Página: 1\"")));
  EXPECT_TRUE(lista.contains(QStringLiteral("\"/1\"")));
  EXPECT_TRUE(lista.contains(QStringLiteral("\"05/03/2024\"")));
}

// A document kept as RTF by the document pages prints as its text: accents,
// paragraphs and tabs, no control words and no picture data.
TEST_F(Relatorio, ARichMemoPrintsTheTextOfAStoredDocument) {
  QTextDocument d;
  QTextCursor c(&d);
  QTextCharFormat negrito;
  negrito.setFontWeight(QFont::Bold);
  c.insertText(QStringLiteral("Missão: atenção\tsempre"), negrito);
  c.insertBlock();
  QImage figura(8, 8, QImage::Format_RGB32);
  figura.fill(Qt::red);
  // The picture is registered under its name before the image format refers to it, so that the
  // document has real picture data to write into the RTF.
  d.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("f.png")), figura);
  QTextImageFormat img;
  img.setName(QStringLiteral("f.png"));
  c.insertImage(img);
  c.insertText(QStringLiteral("Preço € 5"));
  // With the other remarks emptied, "Gelado" no longer prints, and each DbObs item found below
  // comes from the stored document.
  exec("update itens set obs='' ");
  TZQuery u(&con);
  u.SQL.SetText(QStringLiteral("update itens set obs=:t where produto='Detergente'"));
  // The RTF goes in as a parameter because its text is full of backslashes, which MySQL would read
  // as escapes inside a quoted literal.
  u.ParamByName(QStringLiteral("t"))->SetAsString(kv::DocumentoParaRtf(d));
  u.ExecSQL();
  // Makes sure the column really holds RTF markup; had plain text been stored, the check at the
  // end would pass without any conversion.
  ASSERT_TRUE(valor("select obs from itens where produto='Detergente'").startsWith(QStringLiteral("{\\rtf")));
  // The query was opened in SetUp, before the update, so it is opened again to bring the new
  // remark.
  q.Close();
  q.Open();
  auto r = montaRelatorio(false);
  auto* obs = dynamic_cast<TRLDBMemo*>(r->FindChild(QStringLiteral("DbObs")));
  obs->RichText = true;
  // Wide enough for either paragraph to fit on one line, since each printed line is an item of its
  // own and a wrapped one would add to the list.
  obs->Width = 400;
  ASSERT_TRUE(r->Prepare());
  QStringList linhas;
  for (const auto& i : r->Pages().Lista.at(0).Itens)
    if (i.Elemento == QLatin1String("DbObs")) linhas << i.Texto;
  EXPECT_EQ(linhas, (QStringList{QStringLiteral("Missão: atenção\tsempre"), QStringLiteral("Preço € 5")}));
}

TEST_F(Relatorio, AMemoGrowsWithItsTextAndTheBandWithIt) {
  auto r = montaRelatorio(false);
  ASSERT_TRUE(r->Prepare());
  const auto& itens = r->Pages().Lista.at(0).Itens;
  // These pointers look into the page's own item list, so the report must stay alive and must not
  // be prepared again while they are in use.
  std::vector<const kv::rel::Item*> obs, produtos;
  for (const auto& i : itens) {
    if (i.Elemento == QLatin1String("DbObs")) obs.push_back(&i);
    if (i.Elemento == QLatin1String("DbProduto")) produtos.push_back(&i);
  }
  ASSERT_EQ(produtos.size(), 7u);
  ASSERT_GE(obs.size(), 4u);  // "Gelado" and at least three lines of the long remark
  const double linha = kv::rel::AlturaLinha(r->FonteEfetiva());
  // The row after the long remark starts below its last line.
  const double fimMemo = obs.back()->Ret.bottom();
  EXPECT_GE(produtos[4]->Ret.top() + 0.01, fimMemo);
  // Rows 3 and 4 are "Detergente" and "Sabão em pó". One of the obs items is "Gelado", hence the
  // minus one: with 5 items the remark has 4 lines, and the next row starts 4 line heights lower.
  EXPECT_NEAR(produtos[4]->Ret.top() - produtos[3]->Ret.top(), (obs.size() - 1) * linha, 0.5);
  // No line of the memo is wider than its column.
  for (const auto* i : obs) EXPECT_LE(kv::rel::LarguraTexto(i->FonteTexto, i->Texto), 200.0) << i->Texto.toStdString();
}

TEST_F(Relatorio, PagesBreakBeforeTheFooterAndCountThemselves) {
  // Each insert doubles the table: this one makes 14 rows and the five in the loop bring them to
  // 448, that is 7 * 64. The copies have an empty remark, so only the original rows can grow.
  exec("insert into itens (grupo, produto, qtde, valor, obs) select grupo, produto, qtde, valor, '' from itens");
  for (int i = 0; i < 5; ++i)
    exec("insert into itens (grupo, produto, qtde, valor, obs) select grupo, produto, qtde, valor, '' from itens");
  q.Close();
  q.Open();
  ASSERT_EQ(q.RecordCount(), 7 * 64);
  auto r = montaRelatorio(true);
  // Each group's footer ends its page.
  dynamic_cast<TRLBand*>(r->FindChild(QStringLiteral("RodGrupo")))->PageBreaking = pbAfterPrint;
  ASSERT_TRUE(r->Prepare());
  const auto& p = r->Pages();
  ASSERT_GE(p.Quantidade(), 6);
  const QString total = QStringLiteral("/%1").arg(p.Quantidade());
  // The margins are in millimetres and the items in page units, so the bottom margin is converted
  // before it is taken from the page height.
  const double fundo = r->AlturaPagina() - r->Margins.BottomMargin * kv::rel::UnidadesPorMm;
  int linhas = 0;
  QStringList gruposPorPagina;
  for (int n = 0; n < p.Quantidade(); ++n) {
    QStringList textos;
    double rodapeTopo = 0, corpoFim = 0;
    for (const auto& i : p.Lista[static_cast<size_t>(n)].Itens) {
      // The element's name goes in front of its text, so a check such as "Pagina=Página: 2" cannot
      // be met by the same words printed by another element.
      if (i.Tipo == kv::rel::TipoItem::Texto) textos << i.Elemento + QLatin1Char('=') + i.Texto;
      if (i.Elemento == QLatin1String("Credito")) rodapeTopo = i.Ret.top();
      if (i.Elemento == QLatin1String("DbProduto")) {
        ++linhas;
        corpoFim = std::max(corpoFim, i.Ret.bottom());
      }
      // Joins the page number and the group heading, as in "1Grupo: Bebidas", to tell later on
      // which page each group opened.
      if (i.Elemento == QLatin1String("DbGrupo")) gruposPorPagina << QString::number(n + 1) + i.Texto;
    }
    EXPECT_TRUE(textos.contains(QStringLiteral("Pagina=Página: %1").arg(n + 1))) << n;
    EXPECT_TRUE(textos.contains(QStringLiteral("Ultima=") + total)) << n;
    EXPECT_TRUE(textos.contains(QStringLiteral("LbProduto=Produto"))) << "column header on every page";
    EXPECT_GT(rodapeTopo, 0) << "footer on every page";
    EXPECT_LE(corpoFim, rodapeTopo + 0.01) << "rows never run into the footer";
    EXPECT_LE(rodapeTopo, fundo);
  }
  // Exactly the table's row count: a row dropped at a page break or printed on both sides of it
  // would change the sum.
  EXPECT_EQ(linhas, 7 * 64);
  // Every group starts on a page of its own.
  ASSERT_EQ(gruposPorPagina.size(), 3);
  EXPECT_EQ(gruposPorPagina[0], QStringLiteral("1Grupo: Bebidas"));
  // Compares the leading digit of the page numbers, which is the whole number while the pages stay
  // below ten.
  EXPECT_NE(gruposPorPagina[1].left(1), gruposPorPagina[0].left(1));
  EXPECT_NE(gruposPorPagina[2].left(1), gruposPorPagina[1].left(1));
}

TEST_F(Relatorio, AMemoLongerThanAPageGoesOnOverTheNextPages) {
  // This report has no DataSource, so its detail band prints once; the 150 lines checked at the
  // end would be a multiple of that if it ran for each row of the table.
  TRLReport r;
  r.Font.Tamanho = 10;
  auto* cab = new TRLBand(&r, btHeader, QStringLiteral("Cabecalho"));
  new TRLLabel(cab, QStringLiteral("Titulo"), QStringLiteral("Carta"));
  auto* carta = new TRLBand(&r, btDetail, QStringLiteral("Carta"));
  auto* texto = new TRLMemo(carta, QStringLiteral("Texto"));
  texto->Width = 700;
  for (int i = 1; i <= 150; ++i) texto->Lines << QStringLiteral("Linha %1 da carta").arg(i);
  auto* assinatura = new TRLLabel(carta, QStringLiteral("Assinatura"), QStringLiteral("Atenciosamente"));
  // The signature's place depends on how tall the text turns out, so it is set just before the
  // band prints: the memo's top, plus the height its lines need, plus 10. The handler keeps
  // references to local variables, so it may only run while this test is on the stack.
  carta->BeforePrint = [&](TRLBand*, bool&) { assinatura->Top = texto->Top + texto->AlturaNecessaria() + 10; };
  auto* rod = new TRLBand(&r, btFooter, QStringLiteral("Rodape"));
  new TRLLabel(rod, QStringLiteral("Credito"), QStringLiteral("Kelvor Caixa"));
  ASSERT_TRUE(r.Prepare());
  const auto& p = r.Pages();
  ASSERT_GE(p.Quantidade(), 2);
  QStringList linhas;
  for (int n = 0; n < p.Quantidade(); ++n) {
    // topo starts far below any page so that the first line found replaces it; fim starts at 0 for
    // the opposite reason.
    double rodape = 0, fim = 0, topo = 1e9;
    for (const auto& i : p.Lista[static_cast<size_t>(n)].Itens) {
      if (i.Elemento == QLatin1String("Texto")) {
        linhas << i.Texto;
        fim = std::max(fim, i.Ret.bottom());
        topo = std::min(topo, i.Ret.top());
      }
      if (i.Elemento == QLatin1String("Credito")) rodape = i.Ret.top();
    }
    EXPECT_GT(rodape, 0) << n;
    EXPECT_LE(fim, rodape + 0.01) << "page " << n + 1 << " writes no line into the footer";
    if (n > 0) EXPECT_GT(topo, 37.8 + 16) << "the next page starts under its heading";
  }
  // Together with the last line's text this shows that the cut between pages neither loses nor
  // repeats a line.
  ASSERT_EQ(linhas.size(), 150);
  EXPECT_EQ(linhas.last(), QStringLiteral("Linha 150 da carta"));
  bool assinou = false;
  // Looks at the last page only: a signature printed on an earlier page, before the text had
  // ended, would not be found.
  for (const auto& i : p.Lista.back().Itens) assinou |= i.Elemento == QLatin1String("Assinatura");
  EXPECT_TRUE(assinou) << "what follows the text comes after it, on the last page";
}

TEST_F(Relatorio, BeforePrintHandlersHideBandsAndChangeTexts) {
  auto r = montaRelatorio(false);
  auto* det = dynamic_cast<TRLBand*>(r->FindChild(QStringLiteral("Detalhe")));
  int linha = 0;
  // Prints the odd rows only. The quantities are 10, 6, 2, 3, 1, 20 and 1, so 10, 2, 1 and 1
  // remain. It also relies on the handler running once per row, since a second call would shift
  // the count.
  det->BeforePrint = [&](TRLBand*, bool& imprime) { imprime = (++linha % 2) == 1; };
  auto* qt = dynamic_cast<TRLCustomText*>(r->FindChild(QStringLiteral("DbQtde")));
  // The handler receives the text already made from the field and changes it through the
  // reference; what it leaves there is what prints.
  qt->BeforePrint = [](TRLCustomText*, QString& t, bool&) { t = QStringLiteral("[") + t + QLatin1Char(']'); };
  bool relatorioImprime = true;
  r->BeforePrint = [&](TRLReport*, bool& imprime) { imprime = relatorioImprime; };
  ASSERT_TRUE(r->Prepare());
  QStringList qtdes;
  for (const auto& i : r->Pages().Lista[0].Itens)
    if (i.Elemento == QLatin1String("DbQtde")) qtdes << i.Texto;
  EXPECT_EQ(qtdes, (QStringList{"[10]", "[2]", "[1]", "[1]"}));
  // The report's handler holds this variable by reference, so the same report now refuses to
  // print: Prepare answers false and the pages of the first run are gone, not left to be shown
  // again.
  relatorioImprime = false;
  EXPECT_FALSE(r->Prepare());
  EXPECT_TRUE(r->Pages().Vazia());
}

TEST_F(Relatorio, AMissingFieldStopsTheRunWithTheDatasetsError) {
  auto r = montaRelatorio(false);
  dynamic_cast<TRLDBText*>(r->FindChild(QStringLiteral("DbProduto")))->DataField = QStringLiteral("naoexiste");
  // A missing field is not reported through Prepare's false, which stands for a report that chose
  // not to print; the dataset's exception reaches the caller.
  EXPECT_THROW(r->Prepare(), EDatabaseError);
}

TEST_F(Relatorio, PdfTextIsReadBackAndTheOtherFormatsCarryTheTexts) {
  // Five doublings in all, 7 * 32 = 224 rows, so the grand total expected on the last page is 32 *
  // 122,37 = 3.915,84.
  exec("insert into itens (grupo, produto, qtde, valor, obs) select grupo, produto, qtde, valor, '' from itens");
  for (int i = 0; i < 4; ++i)
    exec("insert into itens (grupo, produto, qtde, valor, obs) select grupo, produto, qtde, valor, '' from itens");
  q.Close();
  q.Open();
  auto r = montaRelatorio(true);
  ASSERT_TRUE(r->Prepare());
  const auto& p = r->Pages();
  ASSERT_GE(p.Quantidade(), 3);
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("vendas.pdf"));
  QString erro;
  // The arguments after the name are the first and last page; a last page of 0 goes to the end, as
  // the page count below shows.
  ASSERT_TRUE(kv::rel::GravaPdf(p, pdf, 1, 0, &erro)) << erro.toStdString();
  EXPECT_EQ(kvtest::paginasDoPdf(pdf), p.Quantidade());
  const QString texto = kvtest::textoDoPdf(pdf, 1, 1);
  EXPECT_TRUE(texto.contains(QStringLiteral("Relatório de Vendas"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("Água mineral 500ml")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Página: 1")));
  EXPECT_TRUE(texto.contains(QStringLiteral("/%1").arg(p.Quantidade())));
  const QString ultima = kvtest::textoDoPdf(pdf, p.Quantidade(), p.Quantidade());
  EXPECT_TRUE(ultima.contains(QStringLiteral("Total geral: 3.915,84"))) << ultima.toStdString();

  // A page range.
  const QString faixa = dir.filePath(QStringLiteral("faixa.pdf"));
  ASSERT_TRUE(kv::rel::GravaPdf(p, faixa, 2, 2));
  EXPECT_EQ(kvtest::paginasDoPdf(faixa), 1);
  // The page number was fixed when the report was prepared, so page 2 saved alone still says 2.
  EXPECT_TRUE(kvtest::textoDoPdf(faixa).contains(QStringLiteral("Página: 2")));
  // The folder "nada" does not exist: a file that cannot be written gives false, not an exception.
  EXPECT_FALSE(kv::rel::GravaPdf(p, dir.filePath(QStringLiteral("nada/x.pdf")), 1, 0, &erro));

  const QString txt = kv::rel::TextoDasPaginas(p);
  // The form feed stands between pages, not after each one, so there is one fewer than the pages.
  EXPECT_EQ(txt.count(QLatin1Char('\f')), p.Quantidade() - 1);
  EXPECT_TRUE(txt.contains(QStringLiteral("Refrigerante lata")));
  const QString html = kv::rel::HtmlDasPaginas(p);
  EXPECT_EQ(html.count(QStringLiteral("class=\"pg\"")), p.Quantidade());
  EXPECT_TRUE(html.contains(QStringLiteral(">Sabão em pó 1kg<")));
  const QString xls = QString::fromUtf8(kv::rel::PlanilhaDasPaginas(p));
  // The printed "25,00" has to be turned into a number with a decimal point to be a Number cell;
  // texts stay String cells.
  EXPECT_TRUE(xls.contains(QStringLiteral("<Data ss:Type=\"Number\">25.00</Data>"))) << "amounts become numbers";
  EXPECT_TRUE(xls.contains(QStringLiteral("<Data ss:Type=\"String\">Pão francês</Data>")));

  // Page pictures.
  QStringList fotos;
  ASSERT_TRUE(kv::rel::GravaImagensPaginas(p.Faixa(1, 2), dir.filePath(QStringLiteral("rel.jpg")), 50, &fotos));
  // The page number goes in front of the file name, so "rel.jpg" itself is not among the files
  // listed.
  EXPECT_EQ(fotos,
            (QStringList{dir.filePath(QStringLiteral("p001rel.jpg")), dir.filePath(QStringLiteral("p002rel.jpg"))}));
  QImage img(fotos[0]);
  // Page units are 96 to the inch, so at 50 dots per inch 96 units become 50 pixels.
  EXPECT_EQ(img.width(), qRound(p.Lista[0].Largura * 50 / 96.0));
}

TEST(RelatorioExpressao, EvaluatesFieldsNumbersTextsAndOperators) {
  const auto campo = [](const QString& n) -> QVariant {
    if (n == QLatin1String("VendaBruta")) return 100.0;
    if (n == QLatin1String("ImpDesconto")) return 12.5;
    if (n == QLatin1String("ImpCancelamento")) return 7.5;
    if (n == QLatin1String("nome")) return QStringLiteral("Ana");
    if (n == QLatin1String("zero")) return 0.0;
    // An unknown name gives an invalid value, which the evaluator must turn into an error:
    // "naoexiste * 2" is among the expressions that throw.
    return {};
  };
  // The cases cover nested brackets, (100 - 12.5) - 7.5 = 80; multiplication before addition, 201;
  // a leading minus that takes the field alone, -12.5 + 2.5 = -10; a division by zero, which gives
  // 0 and no error; "+" joining texts; and a doubled quote standing for one.
  struct Caso {
    const char* expr;
    QVariant esperado;
  } casos[] = {
      {"((VendaBruta-ImpDesconto)-(ImpCancelamento))", 80.0},
      {"VendaBruta * 2 + 1", 201.0},
      {"-ImpDesconto + 2.5", -10.0},
      {"VendaBruta / zero", 0.0},
      {"'Cliente: ' + nome", QStringLiteral("Cliente: Ana")},
      {"'d''água'", QStringLiteral("d'água")},
  };
  for (const auto& c : casos)
    EXPECT_EQ(kv::rel::AvaliaExpressao(QString::fromUtf8(c.expr), campo), c.esperado) << c.expr;
  // In order: an operator with nothing after it, a bracket left open, an unknown field, and text
  // left over after a complete expression, which must not be silently ignored.
  for (const char* ruim : {"VendaBruta +", "(1 + 2", "naoexiste * 2", "1 ; 2"})
    EXPECT_THROW(kv::rel::AvaliaExpressao(QString::fromLatin1(ruim), campo), EKvErro) << ruim;
}

TEST(RelatorioFonte, TextIsMeasuredWithTheFixedFaces) {
  // The Liberation faces have the same character widths as the fonts they replace, so lines break
  // where they would with the originals, even on a machine without them.
  EXPECT_EQ(kv::rel::FaceDe(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
  EXPECT_EQ(kv::rel::FaceDe(QStringLiteral("Courier New")), QStringLiteral("Liberation Mono"));
  EXPECT_EQ(kv::rel::FaceDe(QStringLiteral("Times New Roman")), QStringLiteral("Liberation Serif"));
  // A monospaced face: every character has the width of 0.6 of the size in units.
  const kv::rel::Fonte mono{QStringLiteral("Courier New"), 12};
  // Size 12 is in points, which is 16 units at 96 to the inch; ten characters of 0.6 * 16 make 96
  // units.
  EXPECT_NEAR(kv::rel::LarguraTexto(mono, QStringLiteral("ABCDEFGHIJ")), 10 * 0.6 * 16, 0.05);
  const kv::rel::Fonte arial{QStringLiteral("Arial"), 10};
  EXPECT_GT(kv::rel::LarguraTexto(arial, QStringLiteral("WWW")), kv::rel::LarguraTexto(arial, QStringLiteral("iii")));
  // Both texts are far narrower than 1000 units, so only the line break written in the second one
  // splits it.
  EXPECT_EQ(kv::rel::QuebraLinhas(arial, QStringLiteral("um dois três"), 1000, true), QStringList{"um dois três"});
  EXPECT_EQ(kv::rel::QuebraLinhas(arial, QStringLiteral("a\nb"), 1000, false), (QStringList{"a", "b"}));
}

// The layouts' fixed-pitch fonts keep their columns: a PDF of texts in each of them
// embeds only a monospaced face, and a QFont naming them (screens, the print
// canvas) resolves to one, as the start-up substitution gives.
TEST(RelatorioFonte, FontesDePassoFixoSaemMonoespacadas) {
  const QString pdffonts = QStandardPaths::findExecutable(QStringLiteral("pdffonts"));
  // Without the tool the test fails instead of being skipped, so a machine that lacks it does not
  // pass unnoticed.
  ASSERT_FALSE(pdffonts.isEmpty()) << "pdffonts missing (scripts/install-deps.sh installs poppler-utils)";
  kv::rel::Paginas paginas;
  kv::rel::Pagina pg;
  double y = 20;
  for (const char* nome : {"Fixedsys", "Courier New", "Courier", "Terminal", "Lucida Console"}) {
    kv::rel::Item i;
    i.Texto = QStringLiteral("Dinheiro ........ 1.234,56");
    i.FonteTexto = {QString::fromLatin1(nome), 8};
    i.Ret = QRectF(20, y, 400, 14);
    pg.Itens.push_back(i);
    y += 16;
    EXPECT_TRUE(kv::rel::PassoFixo(QString::fromLatin1(nome))) << nome;
    // QFontInfo describes the font that was really found, not the one asked for, so this fails if
    // a name falls back to a proportional face.
    EXPECT_TRUE(QFontInfo(QFont(QString::fromLatin1(nome))).fixedPitch()) << nome;
  }
  paginas.Lista.push_back(pg);
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("fixas.pdf"));
  QString erro;
  ASSERT_TRUE(kv::rel::GravaPdf(paginas, pdf, 1, 0, &erro)) << erro.toStdString();
  const QString fontes = kvtest::saidaPoppler(pdffonts, {pdf});
  EXPECT_TRUE(fontes.contains(QStringLiteral("LiberationMono"))) << fontes.toStdString();
  // The check above is met by a single monospaced face; these two also catch one of the five names
  // falling back to a sans face beside it.
  EXPECT_FALSE(fontes.contains(QStringLiteral("Sans-"))) << fontes.toStdString();
  EXPECT_FALSE(fontes.contains(QStringLiteral("LiberationSans"))) << fontes.toStdString();
}

}  // namespace

// A text turned by 180 degrees: the engine lays its lines from the bottom of the box
// and marks them turned; the painter draws each one upside down in its box, so the
// page picture is the upright one turned about the box's centre.
TEST(RelatorioGiro, ATextTurnedBy180PrintsUpsideDownInItsBox) {
  TRLReport r;
  auto* banda = new TRLBand(&r, btDetail, QStringLiteral("Banda"));
  banda->Height = 60;
  auto* memo = new TRLMemo(banda, QStringLiteral("Memo"));
  memo->Lines = {QStringLiteral("PRIMEIRA"), QStringLiteral("SEGUNDA")};
  memo->Left = 10;
  memo->Top = 5;
  memo->Width = 200;
  memo->Height = 40;
  memo->Alignment = kv::rel::Alinhamento::Direita;
  memo->Angle = 180;
  ASSERT_TRUE(r.Prepare());
  std::vector<kv::rel::Item> linhas;
  for (const auto& i : r.Pages().Lista.at(0).Itens)
    if (i.Elemento == u"Memo") linhas.push_back(i);
  ASSERT_EQ(linhas.size(), 2u);
  EXPECT_EQ(linhas[0].Texto, QStringLiteral("PRIMEIRA"));
  // The items keep the reading order while their places are reversed: the first line comes first
  // in the list but lies lower on the page.
  EXPECT_GT(linhas[0].Ret.top(), linhas[1].Ret.top());
  // The first line at the bottom of the box, the second right above it.
  EXPECT_NEAR(linhas[0].Ret.bottom(), r.Margins.TopMargin * kv::rel::UnidadesPorMm + 5 + 40, 1e-6);
  EXPECT_NEAR(linhas[0].Ret.top() - linhas[1].Ret.top(), kv::rel::AlturaLinha(memo->FonteEfetiva()), 1e-6);
  EXPECT_EQ(linhas[0].Angulo, 180);
  EXPECT_TRUE(r.Pages().Listagem().contains(QStringLiteral("giro 180.0 \"PRIMEIRA\"")));

  // Upright and turned, in a box centred on the page, at 3 pixels a unit.
  kv::rel::Pagina em_pe, girada;
  // The box, 20 to 180 across and 20 to 40 down, has its centre at (100, 30), which is also the
  // page's. Turning the whole picture therefore equals turning the text inside its box.
  em_pe.Largura = girada.Largura = 200;
  em_pe.Altura = girada.Altura = 60;
  kv::rel::Item t;
  t.Texto = QStringLiteral("COD 7891 R$ 1,99");
  t.FonteTexto = {QStringLiteral("MS Sans Serif"), 9};
  t.Ret = QRectF(20, 20, 160, 20);
  // Aligned right, the upright text sits at one end of the box and the turned one at the other, so
  // the two pictures overlap little.
  t.Alinha = kv::rel::Alinhamento::Direita;
  em_pe.Itens.push_back(t);
  t.Angulo = 180;
  girada.Itens.push_back(t);
  // 288 dots per inch is three times the 96 units of an inch, so each picture is 600 by 180
  // pixels.
  const QImage a = kv::rel::ImagemPagina(em_pe, 288), b = kv::rel::ImagemPagina(girada, 288);
  const QImage a_virada = a.transformed(QTransform().rotate(180));
  ASSERT_EQ(a_virada.size(), b.size());
  // A dark pixel of the turned page with no dark pixel of the other picture within one
  // pixel (the glyphs' rasterising may shift by that much).
  auto escuro = [](const QImage& i, int x, int y) {
    // The limits are tested before the pixel is read, since semPar also asks for neighbours beyond
    // the edge; those count as light.
    return x >= 0 && y >= 0 && x < i.width() && y < i.height() && qGray(i.pixel(x, y)) < 128;
  };
  auto semPar = [&escuro](const QImage& i, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (escuro(i, x + dx, y + dy)) return false;
    return true;
  };
  int escuros = 0, foraDaVirada = 0, foraDaEmPe = 0;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) {
      if (!escuro(b, x, y)) continue;
      ++escuros;
      foraDaVirada += semPar(a_virada, x, y);
      foraDaEmPe += semPar(a, x, y);
    }
  // Enough dark pixels for the fractions below to mean something; a page that came out blank stops
  // here.
  ASSERT_GT(escuros, 200);
  // With 1000 dark pixels, fewer than 20 may lack a partner in the turned picture, while more than
  // 250 must lack one in the upright picture. The second check fails if the painter ignores the
  // angle.
  EXPECT_LT(foraDaVirada, escuros / 50);
  EXPECT_GT(foraDaEmPe, escuros / 4);
}
