// The invoices and the contract run from the movement screen's chooser as a
// clerk runs them: a sale of three instalments gives three duplicates at the
// layout's positions, previewed; no entries, the refusal; the full invoice with
// the last instalment, three lines of words and PIS 1,50 on 1.000,00 deducted;
// a service order's memo; the Angolan invoice without withholdings; the
// contract's document word. Each print written as a PDF and read back.
#include <QApplication>
#include <cmath>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/core/FrmVariaveis.h"
#include "platform/gui/KvRelatorioPintor.h"
#include "reports/EstFtE.h"
#include "reports/NotaFatura.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "stock/gui/EstMov.h"
#include "stock/gui/EstMovImprime.h"
#include "stock/tests/EstMovTeste.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvImpressoraPdfTeste.h"

namespace kvtest {
namespace {

// Runs the invoices with the form's execution replaced by a handler that prepares the report,
// saves it as a PDF and reads the text back. One print appends to modos, paginas, textos and
// formularios in turn, so index 0 of each list belongs to the same print. The tests that also set
// the Fast report window append to textos alone.
class FaturaTelaTest : public EstMovTeste {
protected:
  void SetUp() override {
    EstMovTeste::SetUp();
    ASSERT_TRUE(dir_.isValid());
    InstalaImpressaoMovimento();
    // The handler takes the place of showing the form. An ASSERT that fails inside it leaves the
    // lambda only, after modos has already grown, so a broken print shows up as shorter lists in
    // the test that follows.
    DefineExecucaoFormularioFortes([this](std::shared_ptr<TFormularioImpressao> f, const QString& Modo, int,
                                          const QString&) {
      modos << Modo;
      ASSERT_TRUE(f->Relatorio()->Prepare());
      paginas << f->Relatorio()->Pages();
      // textos grows once per print, so its size names the files f0.pdf, f1.pdf and so on without
      // overwriting one another.
      const QString pdf = dir_.filePath(QStringLiteral("f%1.pdf").arg(textos.size()));
      ASSERT_TRUE(kv::rel::GravaPdf(f->Relatorio()->Pages(), pdf));
      textos << ImpressoraPdf::texto(pdf);
      // The shared pointer is kept before the form closes, which lets a test read captions and
      // memo lines from the form afterwards.
      formularios << f;
      f->FormClose();
    });
    // Only the billing columns hold an address here, so "Av. Sete 5" in a print can only have come
    // from enderecocob.
    p.executa("insert into cliente (fantasia,nome,cgc,apelido,enderecocob,bairrocob,cidadecob,ufcob,cepcob) values "
              "('MARIA','MARIA SOUZA ME','12.345.678/0001-95','Mari','Av. Sete 5','Campo Grande','Salvador','BA',"
              "'40100-000')");
  }
  // The actions and the handler are set through free functions and not held by the fixture. The
  // handler captures this, so it has to be emptied before the fixture is destroyed.
  void TearDown() override {
    for (const char* b : {"PreviewGeral", "BtImprimir", "BtSigaImprimir", "BtPrint", "BtSaidaImprimir", "Btx1"})
      DefineAcaoMovimento(QString::fromLatin1(b), {});
    DefineExecucaoFormularioFortes({});
  }
  // The bracketed prefix ties an entry to a movement type, and the chooser lists the text after
  // it. The two memos differ so that a print shows which of them was taken.
  SessaoMovimento sessaoFat() {
    SessaoMovimento s = sessao({"vendaver", "vendaimprimir", "osver", "osimprimir"});
    s.Config.TipoImpressao = QStringLiteral(
        "[Venda] Fatura Pré Impressa\n[Venda] Fatura Completa\n[Ordem de Serviço] Fatura Completa");
    s.Config.VendaMemo = QStringLiteral("MEMO DA VENDA");
    s.Config.OrcamentoMemo = QStringLiteral("MEMO DO SERVICO");
    return s;
  }
  // Writes a sale of 1000 with one item and the first Parcelas instalments of 300, 300 and 400.
  // Parcelas must stay between 0 and 3, the length of valores. With fewer than three the sale's
  // total stays 1000, so the entries no longer add up to it.
  void venda(int Parcelas) {
    cabecalho("venda", "VN-00000001/a0", "1", "MARIA", 1000, "observacao='OBS DA VENDA'");
    item("vendadet", "VN-00000001/a0", "A", 1000);
    p.executa("update vendadet set detalhada=descricao");
    const double valores[] = {300, 300, 400};
    // The due month is i + 4: for i = 2 the entry is VN-00000001/a0-F03, 400, due 2024-06-10.
    for (int i = 0; i < Parcelas; ++i)
      financeiro("recpag", QStringLiteral("VN-00000001/a0-F0%1").arg(i + 1), "MARIA", 2, valores[i],
                 QStringLiteral("valororiginal=%1,datadocumento='2024-03-10',datavencimento='2024-0%2-10'")
                     .arg(valores[i])
                     .arg(i + 4));
  }
  // Opens the chooser, selects the entry by its exact text and confirms with Return. The ASSERT
  // returns from this helper alone, so the calling test goes on and has to check what was printed.
  static void roda(TEstoqueSaida& t, const QString& Escolha) {
    clica(t.PreviewGeral);
    const auto achados = t.CbTipoListagem->findItems(Escolha, Qt::MatchExactly);
    ASSERT_FALSE(achados.isEmpty()) << Escolha.toStdString();
    t.CbTipoListagem->setCurrentItem(achados.first());
    teclaEm(t.CbTipoListagem, Qt::Key_Return);
  }
  QStringList modos, textos;
  QList<kv::rel::Paginas> paginas;
  QList<std::shared_ptr<TFormularioImpressao>> formularios;
  QTemporaryDir dir_;
};

TEST_F(FaturaTelaTest, TresParcelasTresDuplicatasNasPosicoesDoLayout) {
  // The amounts in words take the currency's name from these two globals: 300 becomes TREZENTOS
  // REAIS.
  GuardaGlobal singular(MoedaSingular, QStringLiteral("REAL")), plural(MoedaPlural, QStringLiteral("REAIS"));
  venda(3);
  TEstoqueSaida tela(sessaoFat());
  tela.Show();
  roda(tela, QStringLiteral("Fatura Pré Impressa"));
  // The pre-printed invoice runs its form in mode VNF, while the full invoice uses V.
  ASSERT_EQ(modos, QStringList{"VNF"});
  // The chooser closes after the invoice.
  EXPECT_FALSE(tela.PnImprimir->isVisible());
  const QString t = textos.value(0);
  for (const char* d : {"VN-00000001/a0-F01", "VN-00000001/a0-F02", "VN-00000001/a0-F03", "TREZENTOS REAIS",
                        "QUATROCENTOS REAIS", "Av. Sete 5", "MARIA SOUZA ME"})
    EXPECT_TRUE(t.contains(QLatin1String(d))) << d << "\n" << t.toStdString();
  // Each duplicate is a band whose fields stand at the layout's positions.
  ASSERT_TRUE(dynamic_cast<TFormularioDuplicata*>(formularios.value(0).get()));
  const double esquerda = p.valor("select DPNLeft+0e0 from configdp limit 1").toDouble();
  const double topo = p.valor("select DPNTop+0e0 from configdp limit 1").toDouble();
  // Tops are kept in page order. With the bands on one page the third stands at topo + 638, whose
  // remainder by 319 is 0; with a page each, the difference itself is 0.
  QList<double> tops;
  int bandas = 0;
  for (const kv::rel::Pagina& pg : paginas.value(0).Lista)
    for (const kv::rel::Item& i : pg.Itens)
      if (i.Elemento == u"QrDuplicata") {
        ++bandas;
        EXPECT_NEAR(i.Ret.left(), esquerda, 0.5);
        tops << i.Ret.top();
      }
  // The bands follow one another 319 units apart (or a page each), the field at
  // the same place inside each.
  for (qsizetype k = 0; k < tops.size(); ++k)
    EXPECT_NEAR(std::fmod(tops[k] - topo, 319.0), 0.0, 0.5) << tops[k];
  // Without this count the loop over tops would pass on an empty list.
  EXPECT_EQ(bandas, 3);
  EXPECT_EQ(QApplication::activeWindow(), &tela);
}

// No entry, or only the freight payable to the carrier ("-FR"): nothing of the
// customer's to bill, and neither invoice prints.
TEST_F(FaturaTelaTest, SemEntradasRecusa) {
  for (const bool frete : {false, true}) {
    SCOPED_TRACE(frete ? "só o frete a pagar" : "sem entradas");
    // Both passes write the same sale number, so the first pass's rows go before the second
    // inserts its own.
    p.executa("delete from recpag");
    p.executa("delete from vendadet");
    p.executa("delete from venda");
    venda(0);
    if (frete) financeiro("recpag", "VN-00000001/a0-FR", "TRANSPORTES RAPIDO", 2, 50, "datavencimento='2024-04-10'");
    // Messages and modes start empty in each pass, so the two refusals expected below belong to
    // this pass.
    p.roteiro.limpa();
    modos.clear();
    TEstoqueSaida tela(sessaoFat());
    tela.Show();
    // With the freight entry the dataset has a row, so the refusal in that pass cannot come from
    // an empty dataset: the "-FR" entry itself has to be left out.
    ASSERT_EQ(tela.Arq->RecPag.IsEmpty(), !frete);
    roda(tela, QStringLiteral("Fatura Pré Impressa"));
    roda(tela, QStringLiteral("Fatura Completa"));
    EXPECT_TRUE(modos.isEmpty());
    EXPECT_EQ(p.roteiro.textos(),
              QStringList(2, "ana, Não existe Pagamentos Associados Impossível Imprimir Fatura."));
  }
}

TEST_F(FaturaTelaTest, FaturaCompletaComPisEMemoDoServico) {
  GuardaGlobal singular(MoedaSingular, QStringLiteral("REAL")), plural(MoedaPlural, QStringLiteral("REAIS"));
  venda(3);
  TEstoqueSaida tela(sessaoFat());
  tela.Show();
  // The steps of roda are written out here because the percentages are entered between opening the
  // chooser and confirming it.
  clica(tela.PreviewGeral);
  tela.EdCsll->setText(QStringLiteral("0"));
  tela.EdPis->setText(QStringLiteral("1,50"));
  tela.EdCofins->setText(QStringLiteral("0"));
  const auto achados = tela.CbTipoListagem->findItems(QStringLiteral("Fatura Completa"), Qt::MatchExactly);
  ASSERT_FALSE(achados.isEmpty());
  tela.CbTipoListagem->setCurrentItem(achados.first());
  clica(tela.BtSigaImprimir);
  ASSERT_EQ(modos, QStringList{"V"});
  auto* f = dynamic_cast<TFaturaEspecial*>(formularios.value(0).get());
  ASSERT_TRUE(f);
  // The last of the three entries gives the value and the due date, while the words below have a
  // line for each entry.
  EXPECT_EQ(f->QrValorFatura->Caption, "400,00");
  EXPECT_EQ(f->QrVencimento->Caption, "10/06/2024");
  EXPECT_EQ(f->QrExtenso->Lines, (QStringList{"TREZENTOS REAIS", "TREZENTOS REAIS", "QUATROCENTOS REAIS"}));
  // The percentage applies to the sale's total: 1000 x 1,5 / 100 = 15, leaving 985. Taken on the
  // last instalment of 400 it would be 6.
  EXPECT_EQ(f->QrPIS->Caption, "15,00");
  EXPECT_EQ(f->QrLiquido->Caption, "985,00");
  EXPECT_EQ(f->QrFatura->Caption, "VN-00000001/a0");
  // The configured memo of the movement type comes first, then the sale's own observation.
  EXPECT_EQ(f->QRMemo1->Lines, (QStringList{"MEMO DA VENDA", "OBS DA VENDA"}));
  EXPECT_EQ(f->CpfCnpj->Caption, "12.345.678/0001-95");
  const QString t = textos.value(0);
  for (const char* d : {"985,00", "15,00", "Produto A", "QUATROCENTOS REAIS", "MARIA SOUZA ME"})
    EXPECT_TRUE(t.contains(QLatin1String(d))) << d << "\n" << t.toStdString();
}

// An item removed from the sale (kind "R") is not listed among the services,
// whose total, the sale's, leaves it out.
TEST_F(FaturaTelaTest, FaturaCompletaSemItemRetirado) {
  venda(1);
  item("vendadet", "VN-00000001/a0", "B", 250, "R");
  // venda copied the descriptions before item B existed, so the copy runs again to give B one as
  // well.
  p.executa("update vendadet set detalhada=descricao");
  TEstoqueSaida tela(sessaoFat());
  tela.Show();
  roda(tela, QStringLiteral("Fatura Completa"));
  ASSERT_EQ(modos, QStringList{"V"});
  const QString t = textos.value(0);
  EXPECT_TRUE(t.contains(QLatin1String("Produto A"))) << t.toStdString();
  EXPECT_FALSE(t.contains(QLatin1String("Produto B"))) << t.toStdString();
  EXPECT_FALSE(t.contains(QLatin1String("250,00"))) << t.toStdString();
}

// The withholdings' percentages are read as the shop writes them: "1.5.0" (no
// number; "1.50" was once a PIS of 150 % of the total) is refused naming its
// field and prints nothing.
TEST_F(FaturaTelaTest, FaturaCompletaRecusaPercentualForaDeForma) {
  venda(3);
  TEstoqueSaida tela(sessaoFat());
  tela.Show();
  clica(tela.PreviewGeral);
  const auto achados = tela.CbTipoListagem->findItems(QStringLiteral("Fatura Completa"), Qt::MatchExactly);
  ASSERT_FALSE(achados.isEmpty());
  tela.CbTipoListagem->setCurrentItem(achados.first());
  tela.EdPis->setFocus();
  tela.EdPis->clear();
  // The text goes in key by key, so whatever the field does while a clerk types takes part too.
  QTest::keyClicks(tela.EdPis, QStringLiteral("1.5.0"));
  clica(tela.BtSigaImprimir);
  EXPECT_TRUE(modos.isEmpty());
  EXPECT_EQ(p.roteiro.textos(),
            QStringList{"ana, o campo [PIS] tem o ponto fora do lugar de milhar, digite como 1.234,56 !!!"});
  // Focus ends on the refused field, ready to be corrected.
  EXPECT_EQ(tela.focusWidget(), tela.EdPis);
}

TEST_F(FaturaTelaTest, OrdemDeServicoEAngola) {
  GuardaGlobal singular(MoedaSingular, QStringLiteral("KWANZA")), plural(MoedaPlural, QStringLiteral("KWANZAS"));
  cabecalho("os", "OS-00000001/a0", "0", "MARIA", 100);
  item("osdet", "OS-00000001/a0", "S", 100);
  financeiro("recpag", "OS-00000001/a0-F01", "MARIA", 2, 100, "valororiginal=100");
  SessaoMovimento s = sessaoFat();
  // The country switches the form: the document label becomes NIF and the withholdings are hidden.
  s.Base.Config.pais = QStringLiteral("ANGOLA");
  s.Config.AngolaNif = QString();
  TEstoqueSaida tela(s);
  tela.Show();
  const int i = tela.CbTipo->findText(QStringLiteral("Ordem de Serviço"));
  ASSERT_GE(i, 0);
  // The type is switched before the chooser opens, since its entries depend on the movement type.
  tela.CbTipo->setCurrentIndex(i);
  roda(tela, QStringLiteral("Fatura Completa"));
  auto* f = dynamic_cast<TFaturaEspecial*>(formularios.value(0).get());
  ASSERT_TRUE(f);
  EXPECT_EQ(f->QRMemo1->Lines.value(0), "MEMO DO SERVICO");
  // The first three characters, "OS-", are dropped from OS-00000001/a0-F01.
  EXPECT_EQ(f->QrNumeroFatura->Caption, "00000001/a0-F01");
  EXPECT_EQ(f->LbCPF->Caption, "NIF");
  EXPECT_FALSE(f->QrPIS->Visible || f->QrCSLL->Visible || f->QrCOFINS->Visible || f->QrImposto->Visible);
  // With nothing withheld, the net amount equals the invoice's value, 100 in this case.
  EXPECT_EQ(f->QrLiquido->Caption, f->QrValorFatura->Caption);
  EXPECT_FALSE(textos.value(0).contains(QLatin1String("P.I.S.")));
}

TEST_F(FaturaTelaTest, PromissoriasUmaPorParcelaEATabelaDeTrabalhoSomeDepois) {
  GuardaGlobal singular(MoedaSingular, QStringLiteral("REAL")), plural(MoedaPlural, QStringLiteral("REAIS"));
  venda(3);
  // VN-00000001/a01 starts with VN-00000001/a0, so a search by bare prefix would print a fourth
  // note, for SETENTA E SETE.
  financeiro("recpag", "VN-00000001/a01", "MARIA", 2, 77);  // another document of the same beginning
  QStringList notas;
  // This handler captures the test's locals by reference, so it is emptied right after the click,
  // before they go out of scope.
  DefineJanelaRelatorioFast([&](TRLReport& r, const kv::rel::Paginas& pg) {
    notas << r.Name;
    const QString pdf = dir_.filePath(QStringLiteral("promissoria.pdf"));
    ASSERT_TRUE(kv::rel::GravaPdf(pg, pdf));
    textos << ImpressoraPdf::texto(pdf);
  });
  // The count of tables before and after the print shows that the work table was dropped.
  const QString antes = p.valor("select count(*) from information_schema.tables where table_schema=database()");
  TEstoqueSaida tela(sessaoFat());
  tela.Show();
  ASSERT_TRUE(tela.BtRecPagPromissoria->isEnabled());
  clica(tela.BtRecPagPromissoria);
  DefineJanelaRelatorioFast({});
  ASSERT_EQ(notas, QStringList{"RelGenNotaPromissoria"});
  const QString t = textos.value(0);
  // The signature line stands once on each note, so three of them mean three notes.
  EXPECT_EQ(t.count(QLatin1String("Assinatura do Emitente")), 3) << t.toStdString();
  for (const char* d : {"Abril", "Maio", "Junho", "QUATROCENTOS REAIS", "12.345.678/0001-95"})
    EXPECT_TRUE(t.contains(QLatin1String(d))) << d;
  EXPECT_FALSE(t.contains(QLatin1String("SETENTA E SETE")));
  EXPECT_EQ(p.valor("select count(*) from information_schema.tables where table_schema=database()"), antes);
  EXPECT_EQ(QApplication::activeWindow(), &tela);
}

TEST_F(FaturaTelaTest, ContratoComAPalavraDoDocumentoDoCliente) {
  venda(1);
  QStringList nomes;
  DefineJanelaRelatorioFast([&](TRLReport& r, const kv::rel::Paginas& pg) {
    nomes << r.Name;
    const QString pdf = dir_.filePath(QStringLiteral("contrato.pdf"));
    ASSERT_TRUE(kv::rel::GravaPdf(pg, pdf));
    textos << ImpressoraPdf::texto(pdf);
  });
  SessaoMovimento s = sessaoFat();
  // The entries are separated by line breaks, hence the leading one before the added contract.
  s.Config.TipoImpressao += QStringLiteral("\n[Venda] Contrato");
  TEstoqueSaida tela(s);
  tela.Show();
  roda(tela, QStringLiteral("Contrato"));
  DefineJanelaRelatorioFast({});
  ASSERT_EQ(nomes.size(), 1);
  // A customer with a CNPJ: the contract names it as such.
  EXPECT_TRUE(textos.value(0).contains(QLatin1String("CNPJ: 12.345.678/0001-95"))) << textos.value(0).toStdString();
  EXPECT_EQ(QApplication::activeWindow(), &tela);
}

}  // namespace
}  // namespace kvtest
