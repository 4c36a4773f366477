// The three listings of the stock adjustment list, printed from the adjustment
// window as the program installs them, written to a file printer and read back
// with pdftotext.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include "app/ListagemAjusteEstoque.h"
#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvImpressoras.h"
#include "platform/KvRelatorioPaginas.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvRelatorioPintor.h"
#include "platform/tests/KvRelatorioTestUtil.h"
#include "reports/gui/PreImpNw.h"
#include "stock/EstoqueAjusteRegras.h"
#include "stock/gui/EstTransferencia.h"
#include "stock/gui/EstoqueAjuste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvImpressoraPdfTeste.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

using namespace kv::teste;

namespace {

// Fixture for the two stock listings. SetUp leaves a known set of four adjustment rows for LOJA
// and installs the print routine; a test then queues scripted window steps, opens the window, and
// reads the finished jobs back through trabalhos().
class ListagemAjusteEstoqueTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A failure here ends SetUp, and googletest then skips the test body but still runs TearDown.
    ASSERT_TRUE(p_.iniciaDoModelo());
    InstalaListagemAjusteEstoque();
    // Deleting before inserting leaves exactly one LOJA row, whether or not the model database
    // already holds one.
    p_.executa(QStringLiteral("delete from empresa where descricao='LOJA'"));
    p_.executa(QStringLiteral("insert into empresa (descricao) values ('LOJA')"));
    PreparaTabelasAjuste(SessaoDoPrograma());
    // The table's name depends on the session, so it is asked for instead of being spelled out.
    // Emptying it makes the totals in the tests come from the four rows below alone.
    ConexaoAjuste(SessaoDoPrograma())->ExecuteDirect(QStringLiteral("delete from ") + TabelaAjuste(SessaoDoPrograma()));
    // Counted above, below and at the balance, and captured without a count.
    ConexaoAjuste(SessaoDoPrograma())
        ->ExecuteDirect(
            QStringLiteral("insert into ") + TabelaAjuste(SessaoDoPrograma()) +
            QStringLiteral(" (recno,empresa,codigo,descricao,codigofornecedor,saldoatual,saldodesejado,saldodiferenca,"
                           "unidade,valor) values "
                           "(1,'LOJA','A01','Arroz Tipo 1','FA1',4,10,6,'UN',60),"
                           "(2,'LOJA','B02','Feijão Preto','FB2',3,1,-2,'UN',-25),"
                           "(3,'LOJA','C03','Café Torrado','FC3',5,5,0,'UN',0),"
                           "(4,'LOJA','D04','Doce de Leite','FD4',2,0,null,'UN',0)"));
  }
  // Undoes what SetUp installed, so that the print routine does not stay set for whatever test
  // runs next in the same process.
  void TearDown() override {
    DefineImpressaoListagemAjuste({});
  }
  QStringList trabalhos() const { return pdf_.trabalhos(); }

  // Members are destroyed in reverse order, so the company and login guards and the file printer
  // go before the database session that was set up first.
  kvtest::Partida p_;
  kvtest::ImpressoraPdf pdf_;
  kvtest::GuardaLogin login_{QStringLiteral("Ana")};
  kvtest::GuardaEmpresa empresa_{QStringLiteral("LOJA")};
};

// Prints the listing of that index of the print panel and closes the preview
// after printing it on the file printer; the grid has the focus again.
std::vector<Acao> imprime(int Tipo) {
  // Nothing runs here: the four steps are returned for a script that plays them later. Tipo is
  // therefore captured by value, since the parameter is gone by the time the lambda is called.
  return {pressiona(QStringLiteral("Preview")), comoJanela<TEstoqueAjuste>([Tipo](TEstoqueAjuste* j) {
            ASSERT_TRUE(j->PnImprimir->isVisible());
            j->CbTipoListagem->setCurrentIndex(Tipo);
          }),
          pressiona(QStringLiteral("ImpressaoSiga")), comoJanela<TEstoqueAjuste>([](TEstoqueAjuste* j) {
            // By this step the preview has come and gone, so the panel must be hidden and the
            // keyboard back on the grid, ready for the next listing's steps.
            EXPECT_FALSE(j->PnImprimir->isVisible());
            EXPECT_EQ(QApplication::focusWidget(), j->DbgAjuste);
          })};
}

// Step for one preview window: checks that it is the modal window, measures the value column on
// the first page, then prints and closes.
Acao imprimePreview() {
  return comoJanela<TPreImprimeNovo>([](TPreImprimeNovo* v) {
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), v) << "the preview takes the keys over the adjustment window";
    // The value column and its sum end within the printable width, as the rules do.
    const auto direita = [&](const QString& elemento) {
      // Gives the right edge of the first item with that element name on the first page, or -1
      // when the page has none.
      for (const auto& i : v->Paginas()->Lista.at(0).Itens)
        if (i.Elemento == elemento) return i.Ret.right();
      return -1.0;
    };
    // The rule marks the printable width. The assertion matters because a missing rule would come
    // back as -1 and make the comparisons below meaningless.
    const double regua = direita(QStringLiteral("QrLinha3"));
    ASSERT_GT(regua, 0);
    // Header, detail and sum of the value column are compared with the rule's right edge, with
    // half a unit of tolerance for rounding.
    for (const char* e : {"Lb10", "Db10", "Soma1"}) EXPECT_LE(direita(QString::fromLatin1(e)), regua + 0.5) << e;
    // The order counts: the print command first, then its confirmation, and the exit last, because
    // the adjustment window's own steps go on after the modal preview has closed.
    v->ImprimirPreImpressao->click();
    v->SigaImpressao->click();
    v->BtSair->click();
  });
}

TEST_F(ListagemAjusteEstoqueTest, AsTresListagensPeloPainelDeImpressao) {
  p_.roteiro.responde(QStringLiteral("NAO"));  // no count first
  std::vector<Acao> passos;
  // Three listings of four steps give twelve, and the exit button added below makes thirteen, all
  // played in the one adjustment window.
  for (int tipo : {0, 1, 2})
    for (Acao& a : imprime(tipo)) passos.push_back(std::move(a));
  passos.push_back(pressiona(QStringLiteral("AjusteSaida")));
  p_.roteiro.janela(std::move(passos));
  // Each listing opens its own preview, so one preview script is queued per listing. They must be
  // queued before MostraAjuste, which plays them.
  for (int i = 0; i < 3; ++i) p_.roteiro.janela(imprimePreview());
  TEstoqueAjuste ajuste;
  ajuste.MostraAjuste();

  const QStringList jobs = trabalhos();
  // Jobs come in the order the listings were chosen: 0 is the standard one, 1 the shortage, 2 the
  // surplus. The assertion guards the indexing below.
  ASSERT_EQ(jobs.size(), 3);
  const QString padrao = kvtest::textoDoPdf(jobs[0]), falta = kvtest::textoDoPdf(jobs[1]),
                sobra = kvtest::textoDoPdf(jobs[2]);
  EXPECT_TRUE(padrao.contains(QStringLiteral("Ajuste de Estoque - Listagem padrão"))) << padrao.toStdString();
  for (const char* c : {"Descrição do Produto", "Código Fab", "Saldo Atual", "Saldo Desejado", "Diferença", "Valor R$"})
    EXPECT_TRUE(padrao.contains(QString::fromUtf8(c))) << c;
  for (const char* p : {"Arroz Tipo 1", "Feijão Preto", "Café Torrado", "Doce de Leite"})
    EXPECT_TRUE(padrao.contains(QString::fromUtf8(p))) << p;
  // pdftotext pads columns with a varying number of blanks, hence \\s+ between them. The row was
  // stored as 4, 10, 6 and 60 and must print with a decimal comma and two places.
  const QRegularExpression linhaArroz(QStringLiteral("Arroz Tipo 1\\s+A01\\s+FA1\\s+4,00\\s+10,00\\s+6,00\\s+60,00"));
  EXPECT_TRUE(padrao.contains(linhaArroz)) << padrao.toStdString();
  // The standard listing takes the four rows: 60 - 25 + 0 + 0 = 35.
  EXPECT_TRUE(padrao.contains(QRegularExpression(QStringLiteral("Total\\.\\.\\.:\\s+35,00")))) << padrao.toStdString();

  EXPECT_TRUE(falta.contains(QStringLiteral("Ajuste de Estoque - Listagem de falta")));
  EXPECT_TRUE(falta.contains(QStringLiteral("Arroz Tipo 1")));
  // A shortage is a positive difference, here 10 - 4 = 6 for the rice. The difference of -2, the 0
  // and the null stay out, so the total is the rice's 60 alone.
  for (const char* p : {"Feijão Preto", "Café Torrado", "Doce de Leite"})
    EXPECT_FALSE(falta.contains(QString::fromUtf8(p))) << p;
  EXPECT_TRUE(falta.contains(QRegularExpression(QStringLiteral("Total\\.\\.\\.:\\s+60,00"))));

  EXPECT_TRUE(sobra.contains(QStringLiteral("Ajuste de Estoque - Listagem de sobra")));
  EXPECT_TRUE(sobra.contains(QStringLiteral("Feijão Preto")));
  // A surplus is a negative difference, 1 - 3 = -2 for the beans. The null difference of the
  // uncounted row counts neither as a shortage nor as a surplus, and the total keeps its minus
  // sign.
  for (const char* p : {"Arroz Tipo 1", "Café Torrado", "Doce de Leite"})
    EXPECT_FALSE(sobra.contains(QString::fromUtf8(p))) << p;
  EXPECT_TRUE(sobra.contains(QRegularExpression(QStringLiteral("Total\\.\\.\\.:\\s+-25,00"))));
}

// The transfer list's "Preview": each row with its cost and line total as the
// documents take them (4 of 2,499 are 9,996, printed 10,00, never cut to 9,96),
// rows to transfer first, and the sum of the lines.
TEST_F(ListagemAjusteEstoqueTest, TransferenciaPeloPreview) {
  p_.executa(QStringLiteral("delete from transfere"));
  // The first row is marked 'S' for transfer and the second 'N'. The cost of 2.499 has three
  // decimals on purpose, so that rounding and cutting give different results.
  p_.executa(QStringLiteral(
      "insert into transfere (recno,codigo,transfere,codigofornecedor,descricao,unidade,precocusto,saldoorigem,"
      "saldodestino,sugestao) values (1,'A01','S','FA1','Arroz Tipo 1','UN',2.499,9,1,4),"
      "(2,'B02','N','FB2','Feijão Preto','UN',3,5,0,2)"));
  p_.roteiro.responde(QStringLiteral("NAO"));  // no count first
  p_.roteiro.janela({comoJanela<TEstoqueTransferencia>([](TEstoqueTransferencia* j) {
                       ASSERT_EQ(j->Linhas().size(), 2);
                       // The two names are typed before the preview is asked for, as they are
                       // expected in the printed heading.
                       j->CbOrigem->setText(QStringLiteral("LOJA"));
                       j->CbDestino->setText(QStringLiteral("FILIAL"));
                     }),
                     pressiona(QStringLiteral("PreviewTransfere")),
                     comoJanela<TEstoqueTransferencia>([](TEstoqueTransferencia* j) {
                       EXPECT_EQ(QApplication::focusWidget(), j->DbgOrigem);
                     }),
                     pressiona(QStringLiteral("SaidaTransfere"))});
  p_.roteiro.janela(comoJanela<TPreImprimeNovo>([](TPreImprimeNovo* v) {
    EXPECT_EQ(QApplication::activeModalWidget(), v);
    v->ImprimirPreImpressao->click();
    v->SigaImpressao->click();
    v->BtSair->click();
  }));
  TEstoqueTransferencia t;
  t.MostraTransfere();
  const QStringList jobs = trabalhos();
  ASSERT_EQ(jobs.size(), 1);
  const QString texto = kvtest::textoDoPdf(jobs[0]);
  EXPECT_TRUE(texto.contains(QStringLiteral("Ajuste de Estoque"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("Origem: LOJA Destino: FILIAL"))) << texto.toStdString();
  for (const char* c : {"Descrição do Produto", "Código Fab", "Saldo Atual", "Saldo Desejado", "Valor R$", "Total R$"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(c))) << c;
  // The current balance printed is the destination's 1, not the origin's 9, and the desired
  // balance is the suggestion, 4. The cost shows as 2,50 while the total comes from the full
  // 2.499.
  EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Arroz Tipo 1\\s+A01\\s+FA1\\s+1\\s+4\\s+2,50\\s+10,00"))))
      << texto.toStdString();
  // Same columns for the row not marked for transfer: destination balance 0, suggestion 2, and 2 x
  // 3 = 6,00.
  EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Feijão Preto\\s+B02\\s+FB2\\s+0\\s+2\\s+3,00\\s+6,00"))))
      << texto.toStdString();
  EXPECT_TRUE(texto.indexOf(QStringLiteral("Arroz Tipo 1")) < texto.indexOf(QStringLiteral("Feijão Preto")));
  // 9.996 + 6 = 15.996, printed as 16,00; the row marked 'N' is part of the sum too.
  EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Total\\.\\.\\.:\\s+16,00")))) << texto.toStdString();
}

}  // namespace
