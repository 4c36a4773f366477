// The settings pages that decide what is printed, driven as a supervisor would
// against a whole schema: the contract models' clauses, font and previews, and
// Enter in the extra print forms' grid.
#include <gtest/gtest.h>

#include <QFontDialog>
#include <QListWidget>
#include <QTabWidget>
#include <QTextEdit>

#include "app/ConfiguracaoGlobal.h"
#include "app/ConfiguracaoGlobalRegras.h"
#include "app/ConfiguracaoImpressaoRegras.h"
#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/tests/ConfiguracaoGlobalTeste.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvRelatorio.h"
#include "platform/KvSysUtils.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvGrade.h"
#include "reports/ModelosContrato.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

using namespace kv::teste;
using namespace kv::config;

namespace {

// Checks the printing side of the settings screen, first through its rule functions alone and then
// through the real window on a database. The fixture fills the login, the company and two
// customers, and puts a recorder in place of the report window, so a preview leaves a template
// name and a text listing to compare. Each screen test writes its rows first, then queues its
// steps in p_.roteiro, and only then calls ShowModal, which runs those steps until the closing
// Escape. What was shown, stored or printed is mostly compared after ShowModal returns; focus,
// selection and list contents are compared inside the steps, while the window is alive.
TEST(ConfiguracaoImpressaoRegras, ModelosRecusasEDocumento) {
  // For model 1 the header kind picks the file: "1" gives contratocab1 and "2" gives contratocab2.
  // Models 2 to 4 have a single file each, whatever kind comes along, as with model 4 and "2". The
  // date in the name belongs to the file: model 4 ends in 17022017, the others in 17012017.
  for (const auto& [modelo, cabecalho, arquivo] :
       std::vector<std::tuple<int, QString, QString>>{{1, "1", "contratocab1-17012017.fr3"},
                                                      {1, "2", "contratocab2-17012017.fr3"},
                                                      {1, "", "contratocab2-17012017.fr3"},
                                                      {2, "1", "contrato2-17012017.fr3"},
                                                      {3, "", "contrato3-17012017.fr3"},
                                                      {4, "2", "contrato4-17022017.fr3"}})
    EXPECT_EQ(ArquivoModeloContrato(modelo, cabecalho), arquivo) << modelo << cabecalho.toStdString();
  // The refusals address the user by nickname, so the expected texts below begin with "Ana," only
  // while this login stands.
  kvtest::GuardaLogin login_{QStringLiteral("Ana")};
  // A name made of blanks counts as no name. The clauses are filled here, so the refusal can come
  // only from the customer. Controle names the field to be corrected, built with the same model
  // number as the message.
  const RecusaContrato semCliente = ConferePreviewContrato(1, QStringLiteral("  "), QStringLiteral("Cláusula"));
  EXPECT_EQ(semCliente.Mensagem,
            u"Ana, defina o nome do cliente pra fazer o teste de impressão do contrato modelo 1 !!!");
  EXPECT_EQ(semCliente.Controle, u"EdClienteContrato1");
  // The opposite case: the name is there, and clauses holding just a line break and a space count
  // as none. For model 4 the control named is the clause editor, QrContrato4.
  const RecusaContrato semClausula = ConferePreviewContrato(4, QStringLiteral("MARIA"), QStringLiteral("\n "));
  EXPECT_EQ(semClausula.Mensagem, u"Ana, defina primeiro as cláusulas do contrato modelo 4 !!!");
  EXPECT_EQ(semClausula.Controle, u"QrContrato4");
  // An empty Mensagem is the go-ahead: both name and clauses have content.
  EXPECT_TRUE(ConferePreviewContrato(2, QStringLiteral("MARIA"), QStringLiteral("x")).Mensagem.isEmpty());
  // A masked but empty CNPJ is no company document.
  EXPECT_EQ(DocumentoContrato(QStringLiteral("  .   .   /    -  ")), u"CPF");
  // The two answers, CPF and CGC, match the columns cpf and cgc that the fixture fills in the
  // customer table.
  EXPECT_EQ(DocumentoContrato(QStringLiteral("12.345.678/0001-90")), u"CGC");
  // The stored name is trimmed before "Contrato " goes in front of it, so " Locação " leaves no
  // double space. Without a name the caption falls back to the model's number.
  EXPECT_EQ(TituloPaginaContrato(2, QStringLiteral(" Locação ")), u"Contrato Locação");
  EXPECT_EQ(TituloPaginaContrato(3, QString()), u"Modelo contrato 3");
}

// The guards are members, so they receive the globals before SetUp assigns new values to them.
// Members are destroyed in reverse order, which means the guards go first and p_ last. A new
// global changed in SetUp needs its own guard declared here, after p_.
class ConfiguracaoImpressaoTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A fatal failure here leaves SetUp at once and the test body is not run, so nothing below
    // works on a database that did not start. TearDown still runs.
    ASSERT_TRUE(p_.iniciaDoModelo());
    kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("Ana"));
    // Name and city are printed in the model 1 contract: "CONTRATADA - Loja Modelo Ltda" and
    // "Salvador, " before the date in full.
    NomeEmpresa = QStringLiteral("Loja Modelo Ltda");
    CidadeEmpresa = QStringLiteral("Salvador");
    DefineEmpresaLogada(QStringLiteral("LOJA"));
    // The template's own customers go, so a trade name typed in a test can match only rows written
    // here. One customer has only a CPF and the other only a CNPJ, which gives each kind of
    // document its own contract.
    p_.executa("delete from cliente");
    p_.executa(
        "insert into cliente (fantasia,nome,cpf,cgc,identidade,endereco,numero,bairro,cidade,uf,cep) values "
        "('MARIA TESTE','Maria Teste da Silva','123.456.789-09','','1234567','Rua das Flores','10','Centro',"
        "'Salvador','BA','40000-000'),"
        "('MERCADO BOM','Mercado Bom Comércio Ltda','','12.345.678/0001-90','','Av. Sete','200','Comércio',"
        "'Salvador','BA','40010-000')");
    // With this function installed a preview opens no window, so the scripts have no step to close
    // one. Both lists grow together: the listing at an index belongs to the template name at the
    // same index.
    DefineJanelaRelatorioFast([this](TRLReport& r, const kv::rel::Paginas& paginas) {
      previas_ << r.Name;
      listagens_ << paginas.Listagem();
    });
  }
  // The installed function holds a pointer to this fixture. Left in place, a report run by a later
  // test would write into lists already destroyed.
  void TearDown() override { DefineJanelaRelatorioFast({}); }

  static void vaiPara(TConfiguracaoGlobal* f, const QString& no) { kvtest::VaiParaNo(f, no); }

  kvtest::Partida p_;
  kvtest::GuardaLogin login_;
  kvtest::GuardaEmpresa empresa_;
  kvtest::GuardaGlobal nome_{NomeEmpresa}, cidade_{CidadeEmpresa},
      alterada_{ConfiguracaoAlterada};
  QStringList previas_, listagens_;
};

TEST_F(ConfiguracaoImpressaoTest, PreviewDoModelo1ComOsDadosDoCliente) {
  // Each column set here shows up in its own place: the name in the tab's caption, the header kind
  // in the combo box and in the template chosen, the clauses in the editor. The clauses are stored
  // as HTML but read back in the window as plain text, without the tags.
  p_.executa(
      "update configveltrane set contrato1nome='Locação', contrato1tipocabecalho='2', modelocontrato1="
      "'<p>Cláusula primeira: o locatário devolve o equipamento em perfeito estado.</p>'");
  p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
                       // The caption is read from another page on purpose: the contract tabs
                       // already bear their names before the "Contrato" page is visited.
                       vaiPara(f, QStringLiteral("Cliente"));
                       EXPECT_EQ(f->PgContrato1->tabText(0), u"Contrato Locação");
                       vaiPara(f, QStringLiteral("Contrato"));
                       EXPECT_EQ(f->PgContrato1->currentIndex(), 0);
                       EXPECT_TRUE(f->QrContrato1->toPlainText().startsWith(u"Cláusula primeira"));
                       EXPECT_EQ(f->DbTipoCabecalho->currentText(), u"2");
                     }),
                     // Without a test customer nothing is previewed.
                     pressiona(QStringLiteral("PreviewContrato1")),
                     comoJanela<TConfiguracaoGlobal>(
                         [](TConfiguracaoGlobal* f) { f->EdClienteContrato1->setText(QStringLiteral("MARIA TESTE")); }),
                     pressiona(QStringLiteral("PreviewContrato1")), tecla(Qt::Key_Escape)});
  TConfiguracaoGlobal f;
  f.ShowModal();
  // The preview button is pressed twice but one message is expected: the first press is refused
  // for lack of a customer, the second goes through silently.
  EXPECT_EQ(p_.roteiro.textos(),
            QStringList{"Ana, defina o nome do cliente pra fazer o teste de impressão do contrato modelo 1 !!!"});
  // Header kind "2": the second header of model 1, filled with the customer and the clauses.
  ASSERT_EQ(previas_, QStringList{"contratocab2-17012017.fr3"});
  // Taking the first listing is possible because the assertion above stops the test unless exactly
  // one preview was recorded.
  const QString l = listagens_.first();
  for (const char* texto :
       {"CONTRATANTE: Maria Teste da Silva", "CPF: 123.456.789-09",
        "Cláusula primeira: o locatário devolve o equipamento em perfeito estado.", "CONTRATADA - Loja Modelo Ltda"})
    EXPECT_TRUE(l.contains(QString::fromUtf8(texto))) << texto << "\n" << l.toStdString();
  EXPECT_TRUE(l.contains(QStringLiteral("Salvador, ") + DataExtenso(AgoraServidor().Data))) << l.toStdString();
  // The second header has no company title.
  EXPECT_FALSE(l.contains(QStringLiteral("TituloContrato")));
}

// Another shop's customer bears the typed name (entered first, of another
// person): the preview signs the logged company's customer, where it signed the
// other; a quote in the name is read as part of it.
TEST_F(ConfiguracaoImpressaoTest, PreviewComOClienteDaEmpresaLogada) {
  p_.executa(
      "update configveltrane set contrato1nome='Locação', contrato1tipocabecalho='2', modelocontrato1="
      "'<p>Cláusula primeira.</p>'");
  // The doubled quote is SQL's way of writing one, so the stored trade name is D'AVILA. The row
  // keeps its full name and CPF, by which the listing is recognised further down.
  p_.executa("update cliente set empresa='LOJA',fantasia='D''AVILA' where fantasia='MARIA TESTE'");
  p_.executa("insert into cliente (fantasia,nome,cpf,empresa) values "
             "('D''AVILA','Outra de Outra Loja','987.654.321-00','FILIAL')");
  // Moves the logged company's row behind the other one in recno order: a row at 1 would go to
  // 100001. A search by name alone that took the lowest recno would then land on FILIAL's customer
  // and fail the test.
  p_.executa("update cliente set recno=recno+100000 where empresa='LOJA'");
  p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
                       vaiPara(f, QStringLiteral("Contrato"));
                       f->EdClienteContrato1->setText(QStringLiteral("D'AVILA"));
                     }),
                     pressiona(QStringLiteral("PreviewContrato1")), tecla(Qt::Key_Escape)});
  TConfiguracaoGlobal f;
  f.ShowModal();
  // One listing means the name with a quote was found and accepted. A refusal or a failed search
  // would leave the list empty, and reading its first element would not be possible.
  ASSERT_EQ(listagens_.size(), 1);
  const QString l = listagens_.first();
  EXPECT_TRUE(l.contains(QStringLiteral("CONTRATANTE: Maria Teste da Silva"))) << l.toStdString();
  EXPECT_TRUE(l.contains(QStringLiteral("CPF: 123.456.789-09"))) << l.toStdString();
  EXPECT_FALSE(l.contains(QStringLiteral("Outra de Outra Loja")));
}

TEST_F(ConfiguracaoImpressaoTest, Modelo4ComClausulasDigitadasFonteVendaEParcelas) {
  // The contract looks for the customer's last sale and what hangs on it, so rows left from the
  // template could be picked or printed instead of the ones below.
  for (const char* t : {"venda", "vendadet", "recpag", "empresa"}) p_.executa(QStringLiteral("delete from ") + t);
  p_.executa("update configveltrane set modelocontrato4=null");
  p_.executa(
      "insert into empresa (descricao,empresanomecompleto,cnpj) values ('LOJA','Loja Modelo Ltda',"
      "'98.765.432/0001-10')");
  // MERCADO BOM has sales 3 and 7, so 7 is the last one. Sale 9 is higher but belongs to MARIA
  // TESTE: choosing the highest number without looking at the customer would give the wrong sale.
  p_.executa(
      "insert into venda (empresa,cliente,numero) values ('LOJA','MERCADO BOM','VN-00000003/a0'),"
      "('LOJA','MERCADO BOM','VN-00000007/a0'),('LOJA','MARIA TESTE','VN-00000009/a0')");
  // The item of sale 7 is 2 x 150 = 300, printed as "300,00". The item of sale 3 has the same
  // customer and company, so only the sale's number keeps it out.
  p_.executa(
      "insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total) values "
      "('LOJA','VN-00000007/a0','00012','BALANÇA DIGITAL',2,150,300),"
      "('LOJA','VN-00000003/a0','00013','ITEM DE OUTRA VENDA',1,10,10)");
  // An instalment's document is the sale's number, a hyphen and a suffix. Searching for what
  // begins with VN-00000007/a0 would also bring VN-00000007/a01-F01; the hyphen has to be part of
  // the comparison.
  p_.executa(
      "insert into recpag (empresa,documento,cliente,datavencimento,valorprevisto,formapagamento) values "
      "('LOJA','VN-00000007/a0-1','MERCADO BOM','2026-12-20',150,'BOLETO'),"
      "('LOJA','VN-00000007/a0-2','MERCADO BOM','2027-01-20',150,'BOLETO'),"
      // A sale of the same customer whose number begins with the last sale's.
      "('LOJA','VN-00000007/a01-F01','MERCADO BOM','2027-02-20',99,'BOLETO')");
  p_.roteiro.janela(
      {comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
         vaiPara(f, QStringLiteral("Contrato"));
         // The tabs count from zero, so index 3 is the page of model 4. Its editor must be on the
         // visible page to take the focus after the refusal.
         f->PgContrato1->setCurrentIndex(3);
         f->EdClienteContrato4->setText(QStringLiteral("MERCADO BOM"));
       }),
       // Empty clauses: refused, the clause editor takes the focus.
       pressiona(QStringLiteral("PreviewContrato4")),
       comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) { EXPECT_EQ(f->focusWidget(), f->QrContrato4); }),
       // Enter inside the clauses is a line break, not the next control.
       digita(QStringLiteral("Cláusula única: manutenção mensal.")), tecla(Qt::Key_Return),
       digita(QStringLiteral("Foro: Salvador.")), comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
         EXPECT_EQ(f->focusWidget(), f->QrContrato4);
         // Two blocks are two paragraphs: Return split the text and kept the focus in the editor,
         // so the second sentence was typed there too.
         EXPECT_EQ(f->QrContrato4->document()->blockCount(), 2);
         // Both paragraphs are selected so that the font chosen in the next step covers all the
         // clauses.
         f->QrContrato4->selectAll();
       }),
       pressiona(QStringLiteral("FonteContrato4")), pressiona(QStringLiteral("BtSalvar")),
       pressiona(QStringLiteral("PreviewContrato4")), tecla(Qt::Key_Escape)});
  // The font dialog: its font goes to the selected clauses.
  p_.roteiro.janela(comoJanela<QFontDialog>([](QFontDialog* d) {
    // Starts from the dialog's current font and changes the size alone. The 16 points are looked
    // for later in the stored HTML, as "font-size:16pt".
    QFont fonte = d->currentFont();
    fonte.setPointSize(16);
    d->setCurrentFont(fonte);
    d->accept();
  }));
  // The font dialog opens inside the screen's window steps, so its step is
  // taken before the screen's next one: the order of steps is the windows' order.
  TConfiguracaoGlobal f;
  f.ShowModal();
  EXPECT_EQ(p_.roteiro.textos(),
            (QStringList{"Ana, defina primeiro as cláusulas do contrato modelo 4 !!!", "Alterações Gravadas !!!"}));
  // The column holds the editor's whole HTML, with its own wrapping, so the test looks for
  // fragments and not for an exact text.
  const QString gravado = p_.valor("select modelocontrato4 from configveltrane");
  EXPECT_TRUE(gravado.contains(QStringLiteral("Cláusula única: manutenção mensal."))) << gravado.toStdString();
  EXPECT_TRUE(gravado.contains(QStringLiteral("Foro: Salvador."))) << gravado.toStdString();
  EXPECT_TRUE(gravado.contains(QStringLiteral("font-size:16pt"))) << gravado.toStdString();
  ASSERT_EQ(previas_, QStringList{"contrato4-17022017.fr3"});
  const QString l = listagens_.first();
  // The customer's last sale, its items and instalments, the company and a CNPJ.
  for (const char* texto : {"CONTRATANTE: Mercado Bom Comércio Ltda", "CNPJ: 12.345.678/0001-90",
                            "Cláusula única: manutenção mensal.", "CONTRATADA: Loja Modelo Ltda",
                            "CNPJ: 98.765.432/0001-10", "BALANÇA DIGITAL", "300,00", "VN-00000007/a0-2", "20/01/2027"})
    EXPECT_TRUE(l.contains(QString::fromUtf8(texto))) << texto << "\n" << l.toStdString();
  EXPECT_FALSE(l.contains(QStringLiteral("ITEM DE OUTRA VENDA")));
  EXPECT_FALSE(l.contains(QStringLiteral("VN-00000007/a01-F01"))) << l.toStdString();
}

// The customer's last sale is FILIAL's VN-00000008/a0 while the workstation works
// for LOJA, whose own VN-00000008/a0 is another customer's: the contract shows
// the items, instalments and company of FILIAL's sale.
TEST_F(ConfiguracaoImpressaoTest, Modelo4ComAVendaNaEmpresaDaVenda) {
  for (const char* t : {"venda", "vendadet", "recpag", "empresa"}) p_.executa(QStringLiteral("delete from ") + t);
  p_.executa("update configveltrane set modelocontrato4='<p>Cláusula única.</p>'");
  // The two companies differ in name and CNPJ, so the CNPJ printed tells which company's row the
  // contract took.
  p_.executa(
      "insert into empresa (descricao,empresanomecompleto,cnpj) values ('LOJA','Loja Modelo Ltda',"
      "'98.765.432/0001-10'),('FILIAL','Filial Modelo Ltda','11.222.333/0001-44')");
  // The same number exists in both companies, so a sale is identified by company and number
  // together. The fixture has LOJA logged in, which makes the logged company the wrong answer
  // here.
  p_.executa(
      "insert into venda (empresa,cliente,numero) values ('FILIAL','MERCADO BOM','VN-00000008/a0'),"
      "('LOJA','MARIA TESTE','VN-00000008/a0')");
  p_.executa(
      "insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total) values "
      "('FILIAL','VN-00000008/a0','00012','BALANÇA DA FILIAL',1,150,150),"
      "('LOJA','VN-00000008/a0','00013','ITEM DA LOJA',1,10,10)");
  // LOJA's instalment bears the same document and even the same customer as FILIAL's. Only the
  // company column separates them; if it were left out, 25/03/2027 would appear in the listing.
  p_.executa(
      "insert into recpag (empresa,documento,cliente,datavencimento,valorprevisto,formapagamento) values "
      "('FILIAL','VN-00000008/a0-1','MERCADO BOM','2026-12-20',150,'BOLETO'),"
      "('LOJA','VN-00000008/a0-1','MERCADO BOM','2027-03-25',77,'BOLETO')");
  p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
                       vaiPara(f, QStringLiteral("Contrato"));
                       f->PgContrato1->setCurrentIndex(3);
                       f->EdClienteContrato4->setText(QStringLiteral("MERCADO BOM"));
                     }),
                     pressiona(QStringLiteral("PreviewContrato4")), tecla(Qt::Key_Escape)});
  TConfiguracaoGlobal f;
  f.ShowModal();
  ASSERT_EQ(previas_, QStringList{"contrato4-17022017.fr3"});
  const QString l = listagens_.first();
  for (const char* texto : {"BALANÇA DA FILIAL", "20/12/2026", "11.222.333/0001-44"})
    EXPECT_TRUE(l.contains(QString::fromUtf8(texto))) << texto << "\n" << l.toStdString();
  for (const char* texto : {"ITEM DA LOJA", "25/03/2027", "98.765.432/0001-10"})
    EXPECT_FALSE(l.contains(QString::fromUtf8(texto))) << texto << "\n" << l.toStdString();
}

TEST_F(ConfiguracaoImpressaoTest, EnterNaGradeDeImpressaoExtraAvancaEGravaNaUltimaColuna) {
  // With the table empty, the count during the insertion and the final query can speak only of the
  // row typed in this test.
  p_.executa("delete from impressaotipo");
  p_.roteiro.janela(
      {comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) { vaiPara(f, QStringLiteral("Impressão Extra")); }),
       pressiona(QStringLiteral("BtImpExtraIncluir")), comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
         f->ImpressaoTipo.FieldByName(QStringLiteral("modulo"))->SetText(QStringLiteral("Caixa"));
         f->ImpressaoTipo.FieldByName(QStringLiteral("tituloformulario"))
             ->SetAsString(QStringLiteral("Recibo de entrega"));
         // Typed with a capital and another extension on purpose: the row is stored as
         // "entrega.fr3", in lower case and with the report extension.
         f->ImpressaoTipo.FieldByName(QStringLiteral("nomeformulario"))->SetAsString(QStringLiteral("Entrega.TXT"));
         // The key steps go to the focused control, so the grid needs the focus before Return is
         // pressed. Column 1 is neither the first nor the last.
         f->DbgTipoImpressao->setFocus();
         f->DbgTipoImpressao->SetSelectedIndex(1);
       }),
       tecla(Qt::Key_Return), comoJanela<TConfiguracaoGlobal>([this](TConfiguracaoGlobal* f) {
         // A middle column: only the next column.
         EXPECT_EQ(f->DbgTipoImpressao->SelectedIndex(), 2);
         EXPECT_EQ(f->ImpressaoTipo.State(), dsInsert);
         // The database is asked directly: the row exists only in the window's dataset until
         // Return is pressed on the last column.
         EXPECT_EQ(p_.valor("select count(*) from impressaotipo"), "0");
         // The last index comes from the visible columns, so the step still lands on the last one
         // if a column is added or hidden.
         f->DbgTipoImpressao->SetSelectedIndex(f->DbgTipoImpressao->ColunasVisiveis().size() - 1);
       }),
       tecla(Qt::Key_Return), comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
         // The last column: the row is written and the first column taken.
         EXPECT_EQ(f->DbgTipoImpressao->SelectedIndex(), 0);
         EXPECT_EQ(f->ImpressaoTipo.State(), dsBrowse);
       }),
       tecla(Qt::Key_Escape)});
  TConfiguracaoGlobal f;
  f.ShowModal();
  // The fourth value, ativo, was not filled in by the steps: a row included from this page comes
  // out active, "S".
  EXPECT_EQ(p_.valor("select concat(modulo,'|',tituloformulario,'|',nomeformulario,'|',ativo) from impressaotipo"),
            "Caixa|Recibo de entrega|entrega.fr3|S");
  EXPECT_TRUE(p_.roteiro.textos().isEmpty()) << p_.roteiro.textos().join(u'\n').toStdString();
}

TEST_F(ConfiguracaoImpressaoTest, LayoutsDaOficinaGravadosNaHoraPorLinhaInteira) {
  // Inserts a row only when the table has none, so the update below has a row to change and an
  // existing configuration is not doubled.
  p_.executa(
      "insert into configoficina (numeroosinicial) select 1 from dual where not exists "
      "(select 1 from configoficina)");
  p_.executa("update configoficina set tipoimpressaooficina=''");
  p_.roteiro.janela(
      {comoJanela<TConfiguracaoGlobal>([this](TConfiguracaoGlobal* f) {
         kvtest::VaiParaNo(f, QStringLiteral("Oficina"));
         f->PgOficina1->setCurrentWidget(f->PgOficina1TipoImpressao);
         // Inside a step a failed ASSERT leaves only this function, not the test. The Escape step
         // still follows and closes the window.
         ASSERT_EQ(f->CkImp->count(), 26);
         for (int i = 0; i < f->CkImp->count(); ++i) EXPECT_EQ(f->CkImp->item(i)->checkState(), Qt::Checked);
         // The exact match matters, since longer names also contain "Serviço Aberto"; the size
         // check makes sure that a single item is unticked.
         const auto aberto = f->CkImp->findItems(QStringLiteral("Serviço Aberto"), Qt::MatchExactly);
         ASSERT_EQ(aberto.size(), 1);
         aberto.first()->setCheckState(Qt::Unchecked);
         // Written at once, one layout a line.
         const QStringList gravado =
             p_.valor("select tipoimpressaooficina from configoficina").split(QStringLiteral("\r\n"));
         // All 26 were ticked and one was taken off, leaving 25 lines. A line break after the last
         // name would add an empty piece to the split and give 26.
         EXPECT_EQ(gravado.size(), 25);
         EXPECT_FALSE(gravado.contains(QStringLiteral("Serviço Aberto")));
         EXPECT_EQ(gravado.first(), u"Carta Rápido");
         // Shown again: the longer names holding "Serviço Aberto" do not tick it.
         f->OficinaImpressaoShow();
         EXPECT_EQ(f->CkImp->findItems(QStringLiteral("Serviço Aberto"), Qt::MatchExactly)[0]->checkState(),
                   Qt::Unchecked);
         EXPECT_EQ(f->CkImp->findItems(QStringLiteral("Serviço Aberto sem Linhas"), Qt::MatchExactly)[0]->checkState(),
                   Qt::Checked);
       }),
       tecla(Qt::Key_Escape)});
  TConfiguracaoGlobal f;
  f.ShowModal();
}

TEST_F(ConfiguracaoImpressaoTest, FormulariosAtivosDoCaixaEDaExpedicaoNasListasDePapel) {
  p_.executa("delete from impressaotipo");
  // One form for each case: active and inactive of the same module, one of the dispatch module,
  // and one of a module that must not reach the cash register's list.
  p_.executa(
      "insert into impressaotipo (modulo,tituloformulario,nomeformulario,ativo) values "
      "('Caixa','Cupom da Loja','cupom.fr3','S'),('Caixa','Cupom Antigo','antigo.fr3','N'),"
      "('Expedição','Romaneio','romaneio.fr3','S'),('Venda','Pedido','pedido.fr3','S')");
  p_.roteiro.janela({comoJanela<TConfiguracaoGlobal>([](TConfiguracaoGlobal* f) {
                       // The page is entered, left and entered again. The count of 1 below shows
                       // that a second visit does not add the forms once more.
                       vaiPara(f, QStringLiteral("Frente de Caixa"));
                       vaiPara(f, QStringLiteral("Geral Rede"));
                       vaiPara(f, QStringLiteral("Frente de Caixa"));
                       const QStringList caixa = f->DbCaixaPapel->Items();
                       EXPECT_EQ(caixa.count(QStringLiteral("Cupom da Loja")), 1);
                       EXPECT_FALSE(caixa.contains(QStringLiteral("Cupom Antigo")));
                       EXPECT_FALSE(caixa.contains(QStringLiteral("Pedido")));
                       // The registered forms join the fixed paper sizes and do not replace them.
                       EXPECT_TRUE(caixa.contains(QStringLiteral("BOBINA 7 cm")));
                       const QStringList expedicao = f->DbMaqExpedicaopapel->Items();
                       // The forms come after the fixed papers, so the only active dispatch form
                       // is the last entry.
                       EXPECT_EQ(expedicao.last(), u"Romaneio");
                       EXPECT_FALSE(expedicao.contains(QStringLiteral("Cupom da Loja")));
                     }),
                     tecla(Qt::Key_Escape)});
  TConfiguracaoGlobal f;
  f.ShowModal();
}

}  // namespace
