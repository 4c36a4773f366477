// The customer register's print panel driven as a clerk would: Alt+P, an entry,
// "Siga"; every listing previews the rows the grid holds, the record the current
// customer, and a shop's form of the same title runs after the built-in one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTemporaryDir>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesImpressao.h"
#include "customers/CadClienteImpressaoRegras.h"
#include "customers/gui/CadCliente.h"
#include "customers/gui/CadClienteImpressao.h"
#include "db/KvConnect.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvRelatorioExporta.h"
#include "platform/KvRelatorioPaginas.h"
#include "platform/gui/KvRelatorioPintor.h"
#include "reports/DbFastReport.h"
#include "reports/LayoutRelatorio.h"
#include "reports/ModelosRelatorio.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "reports/gui/ListagemClientes.h"
#include "reports/gui/PreImpNw.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvDireitosTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvImpressoraPdfTeste.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

using kvtest::clica;

namespace {

// Returns the first register that is on screen, or null when there is none. Forms that are closed
// but not yet deleted are skipped because they are hidden; the loop in TearDown ends on that null.
TCadastroCliente* cadastroImpressao() {
  for (TForm* f : Screen->ListaForms())
    if (auto* c = qobject_cast<TCadastroCliente*>(f); c && c->isVisible()) return c;
  return nullptr;
}

// The report hooks installed in SetUp write into this fixture's lists, so a test reads what was
// printed from previas_, fast_, fastTexto_ and logo_ without a preview window for those reports.
// The column listings go to the real preview, read by previaColunas.
class CadClienteImpressaoTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    p_.executa("delete from cliente");
    p_.executa("delete from impressaotipo");
    // 101 customers: the grid holds 100; birth dates run against the names.
    p_.executa("insert into cliente (id_cliente,fantasia,nome,empresa,ativo,cidade,uf,nascimento,limitecredito,"
               "planosaude,tipocli) select 100+seq,concat('ZE ',lpad(seq,3,'0')),concat('JOSE ',seq),'LOJA','S',"
               "'SALVADOR','BA',date_add('1990-01-01',interval 200-seq day),10*seq,'PLANO BOM','VAREJO' from "
               "seq_1_to_100");
    // By name this customer comes before every ZE, so a grid of 100 rows holds it and ZE 001 to ZE
    // 099, and drops ZE 100. By birth date it is the other way round: ZE 100 (1990-04-11) comes
    // first, ZE 001 is 1990-07-19, and this one, born in 2001, is the row left out.
    p_.executa("insert into cliente (id_cliente,fantasia,nome,codigo,empresa,ativo,cidade,nascimento) values "
               "(99,'MERCADO X','MERCADO X COMERCIO','000123','LOJA','S','FEIRA','2001-01-01')");
    kvtest::DireitosDoLogado() = {"aeiimprimircliente", "aeialterarcliente"};
    Variaveis->EmpresaGrupo = {QStringLiteral("LOJA")};
    Variaveis->EmpresaVisivel = Variaveis->EmpresaGrupo;
    InstalaListagemClientes();
    // Title and page text go into one string, so a test can look for either in the same entry.
    DefineVisualizacaoRelatorio([this](QObject*, TRLReport* r, std::shared_ptr<const kv::rel::Paginas> p) {
      previas_ << r->Title + u'\n' + kv::rel::TextoDasPaginas(*p);
    });
    // The three lists grow together, one entry per report run, so the same index speaks of the
    // same report. The logo's query is read here, while the report's data is still set up; it is
    // empty when there is no DbFrp.
    DefineJanelaRelatorioFast([this](TRLReport& r, const kv::rel::Paginas& p) {
      fast_ << r.Name;
      fastTexto_ << kv::rel::TextoDasPaginas(p);
      logo_ << (DbFrp ? DbFrp->Zq(4)->SQL.Text() : QString());
    });
  }
  // The hooks go first: their lambdas hold this fixture's address and must not be called once it
  // is gone.
  void TearDown() override {
    DefineVisualizacaoRelatorio({});
    DefineJanelaRelatorioFast({});
    DefineImpressaoColunasCliente({});
    while (TCadastroCliente* c = cadastroImpressao()) c->Close();
    // No event loop runs between tests, so the deletions queued by closing the forms are delivered
    // by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    kvtest::DireitosDoLogado().clear();
  }
  // The panel by Alt+P, the entry chosen, "Siga" by Alt+S.
  void imprime(TCadastroCliente* c, const QString& Entrada) {
    const QSize tamanho = c->size();
    kvtest::teclaEm(c->DbgCliente, Qt::Key_P, QStringLiteral("p"), Qt::AltModifier);
    // A failed ASSERT in this helper leaves only the helper; the calling test goes on, so callers
    // check the printed result themselves.
    ASSERT_TRUE(c->PnImprimir->isVisible());
    // The panel stands over the screen's middle; the screen keeps its size.
    EXPECT_EQ(c->size(), tamanho);
    EXPECT_TRUE(c->rect().contains(c->PnImprimir->geometry())) << c->PnImprimir->geometry().y();
    // childAt gives the topmost child at that point, so the check fails if another control of the
    // screen covers the panel's middle.
    QWidget* noMeio = c->childAt(c->PnImprimir->geometry().center());
    EXPECT_TRUE(noMeio == c->PnImprimir || c->PnImprimir->isAncestorOf(noMeio));
    EXPECT_EQ(QApplication::focusWidget(), c->CbTipoListagem);
    // Saving is blocked while the panel is open and must come back once it closes, which the last
    // check of this helper confirms.
    EXPECT_FALSE(c->BtGravar->isEnabled());
    // findText takes the first exact match, so a built-in entry wins over a shop's form of the
    // same title, and a trailing blank counts. An unknown title gives -1 and an empty selection,
    // caught by the next line.
    c->CbTipoListagem->setCurrentIndex(c->CbTipoListagem->findText(Entrada));
    ASSERT_EQ(c->CbTipoListagem->currentText(), Entrada);
    clica(c->SigaImprimir);
    EXPECT_FALSE(c->PnImprimir->isVisible());
    EXPECT_TRUE(c->BtGravar->isEnabled());
  }
  // The column listing's preview printed as a PDF (checked by qpdf, read back by
  // pdftotext), closed after reading it.
  QString previaColunas() {
    // With no preview open the result is empty. An empty text also passes any "does not contain"
    // check, so callers pair those with a text that must be there.
    if (!PreImprimeNovo || !PreImprimeNovo->isVisible()) return QString();
    EXPECT_EQ(QApplication::activeWindow(), PreImprimeNovo);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("listagem.pdf"));
    EXPECT_TRUE(kv::rel::GravaPdf(*PreImprimeNovo->Paginas(), pdf));
    // The text is read before returning because the folder, and the PDF in it, are removed with
    // pasta.
    const QString t = kvtest::ImpressoraPdf::texto(pdf);
    PreImprimeNovo->BtSair->click();
    // The closed preview is deleted and the pending events run here, so that the callers can check
    // that the window and the focus went back to the register.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return t;
  }
  // Declared before the guards, so it is built first and destroyed last, after they are gone.
  kvtest::Partida p_;
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
  kvtest::GuardaEmpresa empresa_{QStringLiteral("LOJA")};
  kvtest::GuardaGlobal nomeEmpresa_{NomeEmpresa, QStringLiteral("LOJA DO TESTE")};
  QStringList previas_, fast_, fastTexto_, logo_;
};

TEST_F(CadClienteImpressaoTest, ListagensDoQueAGradeMostra) {
  AbreCadastroCliente();
  TCadastroCliente* c = cadastroImpressao();
  ASSERT_NE(c, nullptr);
  // No company ticked: the whole file, of which the grid loads 100.
  clica(c->BtFiltro);
  for (int i = 0; i < c->CbEmpresa->count(); ++i) c->CbEmpresa->item(i)->setCheckState(Qt::Unchecked);
  clica(c->FiltroSiga);
  ASSERT_EQ(c->Cliente.RecordCount(), 100) << c->Cliente.SQL.Text().toStdString();
  EXPECT_EQ(c->CbTipoListagem->currentIndex(), 0);
  // The total counts the rows the grid loaded, 100, and not the 101 customers in the table.
  const QString terceiro = QStringLiteral("Todo o Arquivo, Total de Clientes 100");
  // The analytic listing: each customer's card, the code without its zeros.
  imprime(c, QStringLiteral("Listagem Analítica de Clientes"));
  ASSERT_EQ(previas_.size(), 1);
  for (const QString& s : {QStringLiteral("Cadastro de Clientes Analítico"), QStringLiteral("LOJA DO TESTE"), terceiro,
                           QStringLiteral("123 - MERCADO X"), QStringLiteral("Cod/Fant:"), QStringLiteral("ZE 099")})
    EXPECT_TRUE(previas_[0].contains(s)) << s.toStdString();
  // In name order ZE 100 is the 101st customer, the one the grid did not load.
  EXPECT_FALSE(previas_[0].contains(QStringLiteral("ZE 100")));
  // The column listings: their titles and columns over the same 100 rows.
  const struct {
    const char* Entrada;
    // Headings and row values that tell the listings apart: "Cadastro de Clientes Sintético" alone
    // also begins two of the other titles. The 990 is the credit limit of JOSE 99, 10 * 99.
    std::vector<const char*> Textos;
  } colunas[] = {
      {"Listagem Sintética com Tipo de Cliente", {"Cadastro de Tipo de Clientes Sintético", "Insc Estadual", "VAREJO"}},
      {"Listagem Sintética com Plano Saúde", {"Cadastro de Clientes Sintético com Plano Saúde", "PLANO BOM"}},
      {"Listagem Sintética de Clientes", {"Cadastro de Clientes Sintético", "Fone Res", "ZE 099"}},
      {"Nome + Cidade + Vendedor + Limite de Crédito",
       {"Cadastro de Clientes Sintético com Limite de Crédito", "Razão Social", "JOSE 99", "990"}},
  };
  for (const auto& l : colunas) {
    imprime(c, QString::fromUtf8(l.Entrada));
    const QString t = previaColunas();
    EXPECT_TRUE(t.contains(terceiro)) << l.Entrada << "\n" << t.toStdString();
    for (const char* s : l.Textos) EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << l.Entrada << ": " << s;
    EXPECT_FALSE(t.contains(QStringLiteral("ZE 100"))) << l.Entrada;
    EXPECT_EQ(QApplication::activeWindow(), c) << l.Entrada;
    EXPECT_EQ(QApplication::focusWidget(), c->DbgCliente) << l.Entrada;
  }
  // The birthdays: in birth-date order, which the grid keeps afterwards.
  imprime(c, QStringLiteral("Listagem de Aniversariantes"));
  const QString aniversarios = previaColunas();
  EXPECT_TRUE(aniversarios.contains(QStringLiteral("Cadastro de Clientes com Data de Nascimento")));
  EXPECT_LT(aniversarios.indexOf(QStringLiteral("ZE 100")), aniversarios.indexOf(QStringLiteral("ZE 001")));
  // Sorted by birth date, MERCADO X is the last of the 101 and falls outside the 100 rows, though
  // it headed the listings by name.
  EXPECT_FALSE(aniversarios.contains(QStringLiteral("MERCADO X")));
  c->Cliente.First();
  EXPECT_EQ(c->Cliente.FieldByName("fantasia")->AsString(), "ZE 100");
  // Esc leaves the panel and gives the grid back.
  kvtest::teclaEm(c->DbgCliente, Qt::Key_P, QStringLiteral("p"), Qt::AltModifier);
  kvtest::teclaEm(c->CbTipoListagem, Qt::Key_Escape, QString(QChar(27)));
  EXPECT_FALSE(c->PnImprimir->isVisible());
  EXPECT_TRUE(c->BtGravar->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), c->DbgCliente);
}

// The filter's description heads the listings.
TEST_F(CadClienteImpressaoTest, DescricaoDoFiltroNoTitulo) {
  AbreCadastroCliente();
  TCadastroCliente* c = cadastroImpressao();
  ASSERT_NE(c, nullptr);
  clica(c->BtFiltro);
  c->EdNomeCliente->setText(QStringLiteral("MERCADO"));
  clica(c->FiltroSiga);
  ASSERT_EQ(c->Cliente.RecordCount(), 1);
  imprime(c, QStringLiteral("Listagem Sintética de Clientes"));
  const QString t = previaColunas();
  EXPECT_TRUE(t.contains(c->DescricaoFiltro + QStringLiteral(", Total de Clientes 1"))) << t.toStdString();
  // With an empty description the check above would look only for ", Total de Clientes 1" and
  // still pass; this line and the next rule that out, and the unfiltered text too.
  EXPECT_FALSE(c->DescricaoFiltro.isEmpty());
  EXPECT_NE(c->DescricaoFiltro, QStringLiteral("Todo o Arquivo"));
}

// The individual record of the current customer, with his company's logo or,
// without one, the settings' logo; then a shop's form named like a built-in
// entry runs after it, and one whose template is missing is told.
TEST_F(CadClienteImpressaoTest, FichaIndividualEFormulariosDaLoja) {
  // The company is stored again without a logo, so the first record printed has to fall back on
  // the settings' logo.
  p_.executa("delete from empresa where descricao='LOJA'");
  p_.executa("insert into empresa (descricao,empresanomecompleto) values ('LOJA','MERCADOS REUNIDOS LTDA')");
  // The bill and the contact below are tied to the customer by his trade name, and both must show
  // up in his record.
  p_.executa("insert into recpag (empresa,cliente,documento,tipo,formapagamento,datavencimento,valorprevisto) values "
             "('LOJA','MERCADO X','VN-7-F01',2,'BOLETO','2026-07-10',150)");
  p_.executa("insert into contat (fantasia,contato,cargo) values ('MERCADO X','LUCAS','FILHO')");
  // A small template that prints one line with the name for each row of the first data source. The
  // file name is what links it to the impressaotipo row inserted below.
  RegistraModeloRelatorio(QStringLiteral("listaloja.fr3"), [](const ContextoModelo& x) {
    auto r = std::make_unique<TRLReport>(QStringLiteral("ListaLoja"));
    r->DataSource = x.Dados(1);
    auto* b = new TRLBand(r.get(), btDetail, QStringLiteral("Linha"));
    prgen::campo(b, QStringLiteral("Nome"), x.Dados(1), QStringLiteral("fantasia"), 0, 0, 300);
    return r;
  });
  p_.executa("insert into impressaotipo (tituloformulario,nomeformulario,modulo,ativo) values "
             "('Ficha individual com dependente e financeiro ','listaloja.fr3','Cadastro Cliente','S'),"
             "('Carteirinha','semmodelo.fr3','Cadastro Cliente','S')");
  AbreCadastroCliente();
  TCadastroCliente* c = cadastroImpressao();
  ASSERT_NE(c, nullptr);
  // The 7 built-in entries plus the shop's 2 forms, which follow in title order: Carteirinha at 7,
  // the repeated title at 8.
  ASSERT_EQ(c->CbTipoListagem->count(), 9);
  EXPECT_EQ(c->CbTipoListagem->itemText(7), QStringLiteral("Carteirinha"));
  ASSERT_TRUE(c->Cliente.Locate("fantasia", "MERCADO X"));
  const QString ficha = QStringLiteral("Ficha individual com dependente e financeiro ");
  imprime(c, ficha);
  // One "Siga" runs two reports: the built-in record at index 0 and the shop's form at index 1.
  ASSERT_EQ(fast_.size(), 2);
  EXPECT_TRUE(fastTexto_[0].contains(QStringLiteral("MERCADOS REUNIDOS LTDA")));
  for (const char* s : {"MERCADO X COMERCIO", "LUCAS - FILHO", "VN-7-F01", "150,00"})
    EXPECT_TRUE(fastTexto_[0].contains(QString::fromUtf8(s))) << s << "\n" << fastTexto_[0].toStdString();
  EXPECT_EQ(logo_[0], QStringLiteral("select logomarca from configgeral"));
  // The shop's form of the same title: the grid's rows.
  EXPECT_TRUE(fastTexto_[1].contains(QStringLiteral("ZE 099")));
  EXPECT_TRUE(c->isVisible());
  EXPECT_FALSE(c->isMinimized());
  // With the company's logo, the company's row stays.
  p_.executa("update empresa set logomarca='LOGO' where descricao='LOJA'");
  // The record is printed for the grid's current customer, so the cursor is set on him again
  // before the second printing.
  ASSERT_TRUE(c->Cliente.Locate("fantasia", "MERCADO X"));
  imprime(c, ficha);
  // Two reports for each of the two printings; index 2 is the built-in record of the second one.
  ASSERT_EQ(logo_.size(), 4);
  EXPECT_TRUE(logo_[2].contains(QStringLiteral("from empresa"))) << logo_[2].toStdString();
  // A form without its template: the kit's message.
  p_.roteiro.responde("OK");
  imprime(c, QStringLiteral("Carteirinha"));
  ASSERT_EQ(p_.roteiro.textos().size(), 1);
  EXPECT_EQ(p_.roteiro.textos()[0],
            MensagemModeloAusente(SessaoDoPrograma().Apelido(), QStringLiteral("semmodelo.fr3")));
  // The template was registered outside the fixture, and TearDown does not remove it.
  RemoveModeloRelatorio(QStringLiteral("listaloja.fr3"));
}

}  // namespace
