// The customer register driven as a clerk would, against a whole schema: its
// three modes, the placeholder rows, the seller lock, the country that hides the
// documents, the question before an edit, the keys and the contacts.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTabBar>
#include <QTest>
#include <QWindow>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Usuario.h"
#include "common/UntFuncoesGenericas_Email.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/gui/F3Combo.h"
#include "common/gui/F3Sql.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "common/UntFuncoesImpressao.h"
#include "customers/gui/CadCliente.h"
#include "db/CriadorTabelas.h"
#include "db/GenericoDb.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvArquivos.h"
#include "platform/gui/KvControles.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvRelatorioPintor.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/KvRelatorio.h"
#include "platform/KvTimer.h"
#include "tests/support/KvEntradaReal.h"
#include "tests/support/KvTelasReaisTeste.h"
#include "customers/tests/FigurasFiltroTeste.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "customers/tests/CnpjSemInternetTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvJanelasProgramaTeste.h"
#include "tests/support/KvDireitosTeste.h"

using kvtest::clica;
using namespace kv::teste;

namespace {

TCadastroCliente* cadastroAberto() {
  for (TForm* f : Screen->ListaForms())
    if (auto* c = qobject_cast<TCadastroCliente*>(f); c && c->isVisible()) return c;
  return nullptr;
}

// The window of the control becomes the active one and the control takes the
// focus, as the user's click would do.
void focaNaJanela(QWidget* w) {
  w->window()->activateWindow();
  QCoreApplication::processEvents();
  w->setFocus();
  QCoreApplication::processEvents();
}

void mouseEm(QWidget* w, QPoint ponto, QEvent::Type tipo = QEvent::MouseButtonPress) {
  const QPointF c(ponto);
  QMouseEvent p(tipo, c, w->mapToGlobal(c), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &p);
  if (tipo != QEvent::MouseButtonPress) return;
  QMouseEvent s(QEvent::MouseButtonRelease, c, w->mapToGlobal(c), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &s);
}

// A click on the title of the grid's column of the field.
void clicaTitulo(TDBGrid* g, const char* campo) {
  const int i = IndiceColunaGrade(g, QString::fromLatin1(campo));
  QHeaderView* h = g->horizontalHeader();
  mouseEm(h->viewport(), QPoint(h->sectionViewportPosition(i) + h->sectionSize(i) / 2, h->height() / 2));
}

// With KV_CAPTURA_TELAS set to a folder, the window as the clerk sees it is
// saved there (for looking at the screen; nothing is checked).
void captura(QWidget* w, const char* nome) {
  const QString pasta = qEnvironmentVariable("KV_CAPTURA_TELAS");
  if (pasta.isEmpty()) return;
  QCoreApplication::processEvents();
  w->grab().save(pasta + u'/' + QString::fromLatin1(nome) + QStringLiteral(".png"));
}

// The register opened on ANA MARIA's contacts page; null when it did not.
TCadastroCliente* contatosDaAna() {
  AbreCadastroCliente();
  TCadastroCliente* c = cadastroAberto();
  if (!c || !c->Cliente.Locate("fantasia", "ANA MARIA")) return nullptr;
  c->Pagina->tabBar()->setCurrentIndex(c->Pagina->indexOf(c->PgContato));
  return c->Ativo == &c->Contat ? c : nullptr;
}

// The register with a new contact of ANA MARIA named Nome typed, not saved;
// null when it did not begin.
TCadastroCliente* contatoNovoDaAna(const QString& Nome) {
  TCadastroCliente* c = contatosDaAna();
  if (!c) return nullptr;
  clica(c->BtIncluir);
  if (c->Contat.State() != dsInsert) return nullptr;
  c->Contat.FieldByName("contato")->SetAsString(Nome);
  return c;
}

class CadClienteTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    // The companies its customers and suppliers stand under, in the group's
    // register as a save reads them.
    p_.executa("insert into empresa (descricao,ativo) select n.d,'S' from (select 'LOJA' d union all select 'FILIAL') n "
               "where not exists (select 1 from empresa e where e.descricao=n.d)");
    p_.executa("delete from cliente");
    p_.executa("insert into cliente (recno,id_cliente,fantasia,nome,empresa,ativo,vendedor,cidade) values "
               "(1,10,'ANA MARIA','ANA MARIA SILVA','LOJA','S','PEDRO SOUZA','SALVADOR'),"
               "(2,11,'BETO BAR','BETO BAR LTDA','LOJA','S','JOAO','RECIFE'),"
               "(3,12,'','','LOJA','S','',''),(4,13,'0','','LOJA','S','','')");
    kvtest::DireitosDoLogado() = {"aeiincluircliente", "aeialterarcliente", "aeiexcluircliente", "cliveroutrovendedor",
                                "clientealterarcampos"};
    Variaveis->EmpresaGrupo = {QStringLiteral("LOJA")};
    Variaveis->EmpresaVisivel = Variaveis->EmpresaGrupo;
  }
  void TearDown() override {
    if (F3ComboSql) F3ComboSql->Close();
    while (TCadastroCliente* c = cadastroAberto()) c->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    kvtest::DireitosDoLogado().clear();
  }
  kvtest::Partida p_;
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
  kvtest::GuardaGlobal nome_{NomeUsuarioLogado, QStringLiteral("PEDRO SOUZA")};
  kvtest::GuardaGlobal pais_{pais, QStringLiteral("BRASIL")};
  kvtest::GuardaEmpresa empresa_{QStringLiteral("LOJA")};
};

TEST_F(CadClienteTest, ListaSemProvisoriosETeclas) {
  AbreCadastroCliente();
  TCadastroCliente* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->isModal());
  EXPECT_EQ(c->Cliente.RecordCount(), 2);  // the rows without a trade name are gone
  EXPECT_EQ(p_.valor("select count(*) from cliente"), "2");
  EXPECT_EQ(c->Caption(), "2 Cliente(s)");
  EXPECT_TRUE(c->NumeroCpf->isVisibleTo(c->Complemento));
  EXPECT_FALSE(c->EdVendedor->isReadOnly());
  c->showMaximized();
  captura(c, "lista");

  // Opened again while it stands minimised, the same register comes up maximised.
  c->SetWindowState(wsMinimized);
  AbreCadastroCliente();
  int abertos = 0;
  for (TForm* f : Screen->ListaForms()) abertos += qobject_cast<TCadastroCliente*>(f) != nullptr;
  EXPECT_EQ(abertos, 1);
  EXPECT_EQ(cadastroAberto(), c);
  EXPECT_EQ(c->WindowState(), wsMaximized);

  // Ctrl+Delete in the grid deletes nothing.
  kvtest::teclaEm(c->DbgCliente, Qt::Key_Delete, {}, Qt::ControlModifier);
  EXPECT_EQ(p_.valor("select count(*) from cliente"), "2");

  // The first keystroke into a stored customer asks; "NAO" leaves it as it was.
  ASSERT_TRUE(c->Cliente.Locate("fantasia", "BETO BAR"));
  c->Pagina->setCurrentWidget(c->Complemento);
  p_.roteiro.responde("NAO");
  kvtest::teclaEm(c->DbNomePai, Qt::Key_A, "A");
  EXPECT_EQ(p_.roteiro.textos().value(0), "ANA, deseja realmente alterar este arquivo ?");
  EXPECT_EQ(c->Cliente.State(), dsBrowse);

  // "SIM": the keypad's decimal key typed in the credit limit arrives as a comma (the
  // main keyboard's point stays a point, the thousands separator), and the save writes it.
  c->Pagina->setCurrentWidget(c->PgCondicaoComercial);
  captura(c, "condicoes");
  p_.roteiro.responde("SIM");
  kvtest::teclaEm(c->DbLimiteCredito, Qt::Key_1, "1");
  ASSERT_EQ(c->Cliente.State(), dsEdit);
  kvtest::teclaEm(c->DbLimiteCredito, Qt::Key_Period, ".");
  EXPECT_TRUE(c->DbLimiteCredito->text().endsWith(u'.')) << c->DbLimiteCredito->text().toStdString();
  kvtest::teclaEm(c->DbLimiteCredito, Qt::Key_Backspace);
  kvtest::teclaEm(c->DbLimiteCredito, Qt::Key_Period, ".", Qt::KeypadModifier);
  kvtest::teclaEm(c->DbLimiteCredito, Qt::Key_5, "5");
  EXPECT_TRUE(c->DbLimiteCredito->text().contains(u','));
  c->Cliente.FieldByName("inscricaoestadual")->SetAsString("ISENTO");
  clica(c->BtGravar);
  EXPECT_EQ(c->Cliente.State(), dsBrowse) << p_.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(p_.valor("select limitecredito from cliente where fantasia='BETO BAR'"), "1.50");
  EXPECT_EQ(c->Status0->text(), "Gravado");

  // A thousands mark and a main-keyboard decimal point are both read as written;
  // what is no number is refused naming the field, the limit kept.
  const struct {
    const char* texto;
    const char* gravado;
  } limites[] = {{"1.500,00", "1500.00"}, {"2500.5", "2500.50"}, {"1.2.5", "2500.50"}};
  for (const auto& l : limites) {
    p_.roteiro.limpa();
    p_.roteiro.responde("SIM");
    c->DbLimiteCredito->setFocus();
    c->DbLimiteCredito->selectAll();
    kvtest::digitaPeloTeclado(QString::fromLatin1(l.texto));
    clica(c->BtGravar);
    if (c->Cliente.State() != dsBrowse) clica(c->BtCancelar);
    EXPECT_EQ(p_.valor("select limitecredito from cliente where fantasia='BETO BAR'"), l.gravado) << l.texto;
  }
  EXPECT_TRUE(p_.roteiro.textos().contains(
      "ANA, o campo [Limite de Crédito] tem o ponto fora do lugar de milhar, digite como 1.234,56 !!!"))
      << p_.roteiro.textos().join('|').toStdString();
}

// A new CNPJ typed with the lookup on and no internet: the notice, and the
// customer's CNPJ stays as it was (it was emptied, and the save erased it).
TEST_F(CadClienteTest, CnpjRecusadoPorFaltaDeInternetFicaComoEstava) {
  kvtest::CnpjSemInternet semInternet;
  kvtest::GuardaGlobal busca{buscacnpjcliente, true};
  p_.executa("update cliente set cgc='11222333/0001-81',inscricaoestadual='ISENTO' where recno=2");
  AbreCadastroCliente();
  TCadastroCliente* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->Cliente.Locate("fantasia", "BETO BAR"));
  c->Pagina->setCurrentWidget(c->Complemento);
  QCoreApplication::processEvents();
  p_.roteiro.responde("SIM");
  kvtest::teclaEm(c->NumeroCgc, Qt::Key_1, "1");
  ASSERT_EQ(c->Cliente.State(), dsEdit);
  c->NumeroCgc->setFocus();
  c->NumeroCgc->selectAll();
  QTest::keyClicks(c->NumeroCgc, "11444777000161");
  p_.roteiro.responde("OK");
  clica(c->BtGravar);
  EXPECT_TRUE(p_.roteiro.textos().contains(kvtest::CnpjSemInternet::Recusa("cliente")))
      << p_.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(c->Cliente.FieldByName("cgc")->AsString(), "11222333/0001-81");
  if (c->Cliente.State() != dsBrowse) clica(c->BtCancelar);
  EXPECT_EQ(p_.valor("select cgc from cliente where recno=2"), "11222333/0001-81");
}

// A participant code that is no whole number above zero is told and leaves the
// customer's code as it was, where it was emptied and the save drew the
// customer a new code in place of the one his fiscal files carry.
TEST_F(CadClienteTest, ParticipanteRecusadoFicaComoEstava) {
  p_.executa("update cliente set codigoparticipante='1234',inscricaoestadual='ISENTO' where recno=2");
  AbreCadastroCliente();
  TCadastroCliente* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->Cliente.Locate("fantasia", "BETO BAR"));
  c->Pagina->setCurrentWidget(c->PgFiscal);
  QCoreApplication::processEvents();
  for (const char* digitado : {"12A4", "-5"}) {
    SCOPED_TRACE(digitado);
    p_.roteiro.limpa();
    p_.roteiro.responde("SIM");
    if (c->Cliente.State() == dsBrowse) kvtest::teclaEm(c->DbParticipante, Qt::Key_1, "1");
    ASSERT_EQ(c->Cliente.State(), dsEdit);
    c->DbParticipante->setFocus();
    c->DbParticipante->selectAll();
    QTest::keyClicks(c->DbParticipante, QString::fromLatin1(digitado));
    p_.roteiro.responde("OK");
    clica(c->BtGravar);
    EXPECT_TRUE(p_.roteiro.textos().contains("ANA, o código do participante só pode ser numerico inteiro !!!"))
        << p_.roteiro.textos().join('|').toStdString();
    if (c->Cliente.State() != dsBrowse) clica(c->BtGravar);
    EXPECT_EQ(p_.valor("select codigoparticipante from cliente where recno=2"), "1234");
  }
}

// The customer a new database starts with (the till's sample customer) is the
// first company's, so the register lists it; one an older database seeded with
// no company gets it at the next check. Another customer without a company is
// left as it is.
TEST_F(CadClienteTest, ClienteInicialDaLojaNovaEstaNaLista) {
  p_.executa("delete from cliente");
  p_.executa("delete from empresa");
  p_.executa("insert into empresa (recno,descricao,ativo) values (1,'LOJA','S'),(2,'FILIAL','S')");
  p_.modulo->CriaCliente(nullptr, p_.rede());
  EXPECT_EQ(p_.valor("select concat_ws('|',fantasia,empresa) from cliente"), "Tarcelo|LOJA");
  p_.executa("update cliente set empresa=''");
  p_.executa("insert into cliente (fantasia,nome,empresa,ativo) values ('ZE','José','','S')");
  p_.modulo->CriaCliente(nullptr, p_.rede());
  EXPECT_EQ(p_.valor("select group_concat(concat_ws('|',fantasia,empresa) order by fantasia) from cliente"),
            "Tarcelo|LOJA,ZE|");
  AbreCadastroCliente();
  TCadastroCliente* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Caption(), "1 Cliente(s)");
  ASSERT_EQ(c->Cliente.RecordCount(), 1);
  EXPECT_EQ(c->Cliente.FieldByName("fantasia")->AsString(), "Tarcelo");
}

// The mobile labels and the SMS button open the SMS window for the customer, with
// the number of the label; the register comes back afterwards.
TEST_F(CadClienteTest, RotulosDoCelularAbremOTorpedo) {
  p_.executa("update cliente set celular='(71) 99876-5432',celularcob='71 98888-7777' where fantasia='ANA MARIA'");
  QList<DestinoTorpedo> abertos;
  DefineJanelaTorpedo([&](const DestinoTorpedo& d) { abertos << d; });
  AbreCadastroCliente();
  TCadastroCliente* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->Cliente.Locate("fantasia", "ANA MARIA"));
  EXPECT_EQ(c->LbCelular->toolTip(), "(71) 99876-5432");
  EXPECT_EQ(c->LbCelularBrisvel->toolTip(), "(71) 99876-5432");
  EXPECT_EQ(c->LbCelularCobranca->toolTip(), "71 98888-7777");
  EXPECT_TRUE(c->BtTorpedo->isEnabled());
  clica(c->LbCelular);
  clica(c->LbCelularCobranca);
  clica(c->BtTorpedo);
  DefineJanelaTorpedo({});
  ASSERT_EQ(abertos.size(), 3);
  const DestinoTorpedo& d = abertos[0];
  EXPECT_EQ(QStringList({d.TabelaDoc, d.CampoDoc, d.IdDoc, d.NomeDestino, d.TabelaDestino, d.IdDestino,
                         d.CampoDestino, d.Origem, d.Telefone, d.Assunto}),
            QStringList({"cliente", "id_cliente", "10", "ANA MARIA", "cliente", "10", "id_cliente", "Revenda",
                         "(71) 99876-5432", "Comunicação com cliente"}));
  EXPECT_EQ(abertos[1].Telefone, "71 98888-7777");
  EXPECT_EQ(abertos[2].Telefone, "(71) 99876-5432");
  EXPECT_NE(c->WindowState(), wsMinimized);
}

TEST_F(CadClienteTest, UmClienteSoEModal) {
  p_.roteiro.janela({comoJanela<TCadastroCliente>([](TCadastroCliente* c) {
                       EXPECT_TRUE(c->isModal());
                       EXPECT_EQ(c->Cliente.RecordCount(), 1);
                       EXPECT_EQ(c->Caption(), " Edição de Cliente Específico");
                     }),
                     resultado(2)});
  AbreCadastroCliente("ANA MARIA", "LOJA", "");
}

TEST_F(CadClienteTest, NovoClienteComOsValoresDoChamador) {
  p_.roteiro.janela({comoJanela<TCadastroCliente>([this](TCadastroCliente* c) {
    EXPECT_EQ(c->Cliente.State(), dsInsert);
    EXPECT_FALSE(c->BtFiltro->isEnabled());
    EXPECT_EQ(c->Cliente.FieldByName("fantasia")->AsString(), "CARLA LUZ");
    // The searched name is the new customer's: its grid column takes no typing.
    EXPECT_TRUE(c->DbgCliente->Columns()[IndiceColunaGrade(c->DbgCliente, "fantasia")]->ReadOnly);
    EXPECT_EQ(c->Cliente.FieldByName("nome")->AsString(), "CARLA LUZ");
    EXPECT_EQ(c->Cliente.FieldByName("foneresidencial")->AsString(), "3333-4444");
    EXPECT_EQ(c->Cliente.FieldByName("tipocli")->AsString(), "BOM");
    EXPECT_EQ(c->Cliente.FieldByName("ativo")->AsString(), "S");
    EXPECT_EQ(c->Cliente.FieldByName("contribuinte")->AsString(), "T");
    // The box shows the column's "T" ticked.
    c->Pagina->setCurrentWidget(c->PgCondicaoComercial);
    EXPECT_TRUE(c->CkContribuinte->isChecked());
    // A contributor needs a state registration.
    p_.roteiro.responde("OK");
    clica(c->BtGravar);
    EXPECT_EQ(c->Cliente.State(), dsInsert);
    EXPECT_EQ(c->Pagina->currentWidget(), c->Complemento);
    // Unticked, the customer is no contributor and is saved without one.
    c->Pagina->setCurrentWidget(c->PgCondicaoComercial);
    focaNaJanela(c->CkContribuinte);
    clica(c->CkContribuinte);
    EXPECT_FALSE(c->CkContribuinte->isChecked());
    clica(c->BtGravar);  // saved: the add mode closes the screen
  })});
  AbreCadastroCliente("CARLA LUZ", "LOJA", "", "3333-4444");
  EXPECT_EQ(p_.linhas("select nome,foneresidencial,empresa,id_cliente,contribuinte from cliente where "
                      "fantasia='CARLA LUZ'"),
            QStringList{"CARLA LUZ|3333-4444|LOJA|12|F"});
}

// A new customer shows no additional seller: the chooser beside the list starts
// empty, whatever sellers the shop has.
TEST_F(CadClienteTest, NovoClienteSemVendedorAdicional) {
  p_.executa("insert into vendedor (empresa,nome,apelido,tipo) values ('LOJA','DUNVO','DUNVO','VENDEDOR')");
  AbreCadastroCliente();
  TCadastroCliente* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  ASSERT_GT(c->CbVendedorExtra->count(), 0);
  clica(c->BtIncluir);
  ASSERT_EQ(c->Cliente.State(), dsInsert);
  c->Pagina->setCurrentWidget(c->PgCondicaoComercial);
  QCoreApplication::processEvents();
  EXPECT_EQ(c->CbVendedorExtra->currentText(), QString());
  EXPECT_EQ(c->DbVendedorAdicional->toPlainText(), QString());
  c->Cliente.Cancel();
}

// The additional sellers: a seller added here joins those another workstation
// added meanwhile, and a line taken out here leaves theirs, where the list as
// this screen read it was written back whole; the screen then shows the list
// as stored.
TEST_F(CadClienteTest, VendedorAdicionalComOutraEstacao) {
  kvtest::DuasEstacoes e(p_.amb);
  p_.executa("insert into vendedor (empresa,nome,apelido,tipo) values ('LOJA','DUNVO','DUNVO','VENDEDOR')");
  p_.executa("update cliente set vendedoradicional='JOAO\nRUI\n' where fantasia='ANA MARIA'");
  AbreCadastroCliente();
  TCadastroCliente* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->Cliente.Locate("fantasia", "ANA MARIA"));
  const QString recno = c->Cliente.FieldByName("recno")->AsString();
  c->Pagina->setCurrentWidget(c->PgCondicaoComercial);
  QCoreApplication::processEvents();
  const int dunvo = c->CbVendedorExtra->findText("DUNVO");
  ASSERT_GE(dunvo, 0);
  c->CbVendedorExtra->setCurrentIndex(dunvo);
  focaNaJanela(c->CbVendedorExtra);
  p_.roteiro.responde("SIM");
  kvtest::teclaEm(c->CbVendedorExtra, Qt::Key_Return, "\r");
  ASSERT_EQ(c->Cliente.State(), dsEdit);
  e.B.executa("update cliente set vendedoradicional=concat(vendedoradicional,'LUCAS\n') where recno=" + recno);
  clica(c->BtGravar);
  EXPECT_EQ(p_.valor("select vendedoradicional from cliente where recno=" + recno), "JOAO\nRUI\nLUCAS\nDUNVO\n");
  EXPECT_EQ(c->Cliente.State(), dsBrowse);
  EXPECT_EQ(c->Cliente.FieldByName("vendedoradicional")->AsString(), "JOAO\nRUI\nLUCAS\nDUNVO\n");
  EXPECT_FALSE(p_.amb.log().filter("Campo [vendedoradicional]").isEmpty());

  // A seller taken out of the list as typed: only that line goes.
  p_.roteiro.responde("SIM");
  c->Cliente.Edit();
  c->Cliente.FieldByName("vendedoradicional")->SetAsString("JOAO\nLUCAS\nDUNVO\n");
  e.B.executa("update cliente set vendedoradicional=concat(vendedoradicional,'MARIA\n') where recno=" + recno);
  clica(c->BtGravar);
  EXPECT_EQ(p_.valor("select vendedoradicional from cliente where recno=" + recno), "JOAO\nLUCAS\nDUNVO\nMARIA\n");
}

TEST_F(CadClienteTest, VendedorPresoEAngola) {
  kvtest::DireitosDoLogado().removeAll("cliveroutrovendedor");
  kvtest::GuardaGlobal angola{pais, QStringLiteral("ANGOLA")};
  AbreCadastroCliente();
  TCadastroCliente* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->EdVendedor->isReadOnly());
  EXPECT_EQ(c->EdVendedor->text(), "PEDRO SOUZA");
  EXPECT_EQ(c->Cliente.RecordCount(), 1);
  EXPECT_EQ(c->Cliente.FieldByName("fantasia")->AsString(), "ANA MARIA");
  for (QWidget* w : {static_cast<QWidget*>(c->NumeroCpf), static_cast<QWidget*>(c->NumeroCgc)})
    EXPECT_FALSE(w->isVisibleTo(c->Complemento));
  EXPECT_EQ(c->LbIdentidade->text(), "NIF");
}

// A clinic's workstation ("paisvidatitular") titles the trade and company names
// as patient and holder; the assistant's window steps aside while the register
// is open; typing, clicking and the mouse over it restart the idle countdown,
// the keys the register spends on itself too.
TEST_F(CadClienteTest, TitularAssistenteEOcioso) {
  kvtest::GuardaGlobal locais{Variaveis->ListaConfigLocal};
  Variaveis->ListaConfigLocal << QStringLiteral("paisvidatitular");
  int reinicios = 0;
  kv::defineReinicioOcioso([&] { ++reinicios; });
  struct Volta {
    ~Volta() { kv::defineReinicioOcioso({}); }
  } volta;
  TForm assistente(nullptr, QStringLiteral("QuastroUsuario"));
  kvtest::JanelasDoProgramaTeste janelas(nullptr, &assistente);
  assistente.Show();
  AbreCadastroCliente();
  TCadastroCliente* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(assistente.isMinimized());
  QStringList titulos;
  for (const char* campo : {"fantasia", "nome"})
    titulos << c->DbgCliente->Columns()[IndiceColunaGrade(c->DbgCliente, QString::fromLatin1(campo))]->Title.Caption;
  EXPECT_EQ(titulos, (QStringList{"Nome Paciente", "Nome Titular"}));
  kvtest::teclaEm(c->DbgCliente, Qt::Key_Down);
  const int depoisDaTecla = reinicios;
  EXPECT_GT(depoisDaTecla, 0);
  // A move sent by code (as Qt sends under a still cursor) is no one at the mouse;
  // a move of the mouse is.
  QMouseEvent m(QEvent::MouseMove, QPointF(5, 5), c->DbgCliente->viewport()->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(c->DbgCliente->viewport(), &m);
  EXPECT_EQ(reinicios, depoisDaTecla);
  QWindow* janela = c->window()->windowHandle();
  ASSERT_NE(janela, nullptr);
  QTest::mouseMove(janela, janela->mapFromGlobal(c->DbgCliente->viewport()->mapToGlobal(QPoint(5, 5))));
  QCoreApplication::processEvents();
  EXPECT_GT(reinicios, depoisDaTecla);
  const struct {
    const char* Nome;
    int Tecla;
    Qt::KeyboardModifiers Modificador;
  } gastas[] = {{"Ctrl+Delete", Qt::Key_Delete, Qt::ControlModifier}, {"Alt+R", Qt::Key_R, Qt::AltModifier}};
  for (const auto& k : gastas) {
    const int antes = reinicios;
    kvtest::teclaEm(c->DbgCliente, k.Tecla, {}, k.Modificador);
    EXPECT_GT(reinicios, antes) << k.Nome;
  }
  const int antesDoClique = reinicios;
  clica(c);
  EXPECT_GT(reinicios, antesDoClique);
  c->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(assistente.isMinimized());
}

TEST_F(CadClienteTest, FiltroEPesquisa) {
  // The area's filter pictures: on red, off blue.
  kvtest::FigurasFiltroTeste figuras;
  ASSERT_TRUE(figuras.Pronto());
  const auto corDoFiltro = &kvtest::FigurasFiltroTeste::Cor;
  AbreCadastroCliente();
  TCadastroCliente* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  clica(c->BtFiltro);
  ASSERT_TRUE(c->PnFiltro->isVisible());
  c->EdCidade->setText("REC");
  captura(c, "filtro");
  clica(c->FiltroSiga);
  EXPECT_FALSE(c->PnFiltro->isVisible());
  EXPECT_EQ(c->Cliente.RecordCount(), 1);
  EXPECT_EQ(c->Cliente.FieldByName("fantasia")->AsString(), "BETO BAR");
  EXPECT_EQ(c->BtFiltro->toolTip(), "Filtro ativo");
  EXPECT_EQ(corDoFiltro(c->BtFiltro), QColor(Qt::red));
  clica(c->BtFiltro);
  clica(c->CancelaFiltro);
  EXPECT_EQ(c->Cliente.RecordCount(), 2);
  EXPECT_EQ(corDoFiltro(c->BtFiltro), QColor(Qt::blue));

  clica(c->BtBusca);
  c->EdRazaoSocial->setText("beto");
  clica(c->SigaPesquisar);
  EXPECT_EQ(c->Cliente.FieldByName("fantasia")->AsString(), "BETO BAR");
  clica(c->BtBusca);
  c->EdCliente->setText("ZZZ");
  p_.roteiro.responde("OK");
  clica(c->SigaPesquisar);
  EXPECT_EQ(p_.roteiro.textos().value(0), "ANA, não foi localizado nada parecido com o que você solicitou na Busca !!!");
}

// "Cliente desde" with its day left blank in the panel: told, the panel kept open
// and the list as it was, never every customer listed.
TEST_F(CadClienteTest, ClienteDesdeDigitadoEmParteNoFiltro) {
  AbreCadastroCliente();
  TCadastroCliente* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  const int clientes = c->Cliente.RecordCount();
  const QString dica = c->BtFiltro->toolTip();
  clica(c->BtFiltro);
  ASSERT_TRUE(c->PnFiltro->isVisible());
  c->DataInicio->setFocus();
  c->DataInicio->home(false);
  QTest::keyClicks(c->DataInicio, "05032026");
  c->DataInicio->home(false);
  c->DataInicio->cursorForward(true, 2);
  QTest::keyClick(c->DataInicio, Qt::Key_Delete);  // the day left blank
  ASSERT_EQ(c->DataInicio->text(), "/03/2026");
  p_.roteiro.responde("OK");
  clica(c->FiltroSiga);
  EXPECT_EQ(p_.roteiro.textos().value(0), "ANA, a data inicial de cliente desde informada não é válida, verifique!");
  EXPECT_TRUE(c->PnFiltro->isVisible());
  EXPECT_EQ(c->BtFiltro->toolTip(), dica);
  EXPECT_EQ(c->Cliente.RecordCount(), clientes);
}

// "Cliente desde" is read as its box shows it: a blank inside the day
// ("5 /03/2026") refuses the filter, where every customer since the 5th was
// listed; the day's first place left blank (" 5/03/2026") is the 5th.
TEST_F(CadClienteTest, ClienteDesdeLidoComoMostradoNoFiltro) {
  AbreCadastroCliente();
  TCadastroCliente* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  const struct {
    int cursor;  // where the day is typed in the emptied box
    const char* mostra;
    bool recusa;
  } casos[] = {{0, "5 /03/2026", true}, {1, " 5/03/2026", false}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.mostra);
    if (!c->PnFiltro->isVisible()) clica(c->BtFiltro);
    ASSERT_TRUE(c->PnFiltro->isVisible());
    c->DataInicio->setFocus();
    c->DataInicio->clear();
    c->DataInicio->setCursorPosition(k.cursor);
    QTest::keyClicks(c->DataInicio, "5");
    c->DataInicio->setCursorPosition(3);
    QTest::keyClicks(c->DataInicio, "032026");
    ASSERT_EQ(c->DataInicio->displayText(), k.mostra);
    p_.roteiro.limpa();
    if (k.recusa) p_.roteiro.responde("OK");
    clica(c->FiltroSiga);
    if (k.recusa) {
      EXPECT_EQ(p_.roteiro.textos(),
                QStringList{"ANA, a data inicial de cliente desde informada não é válida, verifique!"});
      EXPECT_TRUE(c->PnFiltro->isVisible());
    } else {
      EXPECT_EQ(p_.roteiro.textos(), QStringList{});
      EXPECT_FALSE(c->PnFiltro->isVisible());
    }
  }
}

// The birthday boxes ("99/99") are read as shown: the day's first place left
// blank (" 5/03") is the 5th; a blank inside the day ("5 /03", where the 5th was
// listed) or a month past 12 (where every customer was listed) refuses the
// filter; both boxes left blank ask nothing.
TEST_F(CadClienteTest, AniversarioLidoComoMostradoNoFiltro) {
  p_.executa("update cliente set Aniversario='05/03' where recno=1");
  p_.executa("update cliente set Aniversario='15/03' where recno=2");
  AbreCadastroCliente();
  TCadastroCliente* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  const int todos = c->Cliente.RecordCount();
  const struct {
    int cursor;         // where the day is typed in the emptied start box
    const char* dia;    // typed there
    const char* mes;    // typed from the month on
    const char* fim;    // typed in the emptied end box
    const char* mostra;
    const char* recusa;  // empty: listed
    int listados;        // -1: every customer
  } casos[] = {
      {1, "5", "03", "1003", " 5/03", "", 1},
      {0, "5", "03", "1003", "5 /03", "ANA, o dia/mês inicial do aniversário informado não é válido, verifique!", 0},
      {0, "05", "13", "1003", "05/13", "ANA, o dia/mês inicial do aniversário informado não é válido, verifique!", 0},
      {0, "01", "03", "3 ", "01/03", "ANA, o dia/mês final do aniversário informado não é válido, verifique!", 0},
      {0, "", "", "", "  /  ", "", -1},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.mostra);
    if (!c->PnFiltro->isVisible()) clica(c->BtFiltro);
    ASSERT_TRUE(c->PnFiltro->isVisible());
    c->InicioFiltro->setFocus();
    c->InicioFiltro->clear();
    c->InicioFiltro->setCursorPosition(k.cursor);
    QTest::keyClicks(c->InicioFiltro, k.dia);
    c->InicioFiltro->setCursorPosition(3);
    QTest::keyClicks(c->InicioFiltro, k.mes);
    ASSERT_EQ(c->InicioFiltro->displayText(), k.mostra);
    c->FimFiltro->setFocus();
    c->FimFiltro->clear();
    c->FimFiltro->setCursorPosition(0);
    QTest::keyClicks(c->FimFiltro, k.fim);
    const int antes = c->Cliente.RecordCount();
    p_.roteiro.limpa();
    if (*k.recusa) p_.roteiro.responde("OK");
    clica(c->FiltroSiga);
    if (*k.recusa) {
      EXPECT_EQ(p_.roteiro.textos(), QStringList{QString::fromUtf8(k.recusa)});
      EXPECT_TRUE(c->PnFiltro->isVisible());
      EXPECT_EQ(c->Cliente.RecordCount(), antes);
    } else {
      EXPECT_EQ(p_.roteiro.textos(), QStringList{});
      EXPECT_FALSE(c->PnFiltro->isVisible());
      if (k.listados < 0) EXPECT_EQ(c->Cliente.RecordCount(), todos);
      else {
        // The customers born in the range, and the placeholder clone any
        // filtered list keeps.
        int nascidos = 0;
        for (c->Cliente.First(); !c->Cliente.Eof(); c->Cliente.Next())
          if (!c->Cliente.FieldByName("Aniversario")->AsString().trimmed().isEmpty()) ++nascidos;
        EXPECT_EQ(nascidos, k.listados);
        c->Cliente.First();
        EXPECT_EQ(c->Cliente.FieldByName("fantasia")->AsString(), "ANA MARIA");
      }
    }
  }
}

// The street typed straight after a click, while the window waits for the
// keyboard, reaches the new customer whole.
TEST_F(CadClienteTest, DigitadoLogoAposOCliqueFicaInteiro) {
  AbreCadastroCliente();
  TCadastroCliente* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  c->activateWindow();
  QApplication::setActiveWindow(c);
  clica(c->BtIncluir);
  ASSERT_EQ(c->Cliente.State(), dsInsert);
  c->Pagina->setCurrentWidget(c->Endereco);
  QCoreApplication::processEvents();
  ASSERT_TRUE(c->DbEndereco->isVisible());
  QWidget outra;
  outra.show();
  QApplication::setActiveWindow(&outra);
  ASSERT_FALSE(c->isActiveWindow());
  QTest::mouseClick(c->DbEndereco, Qt::LeftButton, Qt::NoModifier, c->DbEndereco->rect().center());
  const auto digita = [c](const char* texto) {
    for (const char* k = texto; *k; ++k) QTest::keyClick(c->windowHandle(), *k);
  };
  digita("RUA ");
  QApplication::setActiveWindow(c);
  ASSERT_TRUE(c->isActiveWindow());
  EXPECT_EQ(QApplication::focusWidget(), c->DbEndereco)
      << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string());
  digita("DOS CLIENTES");
  EXPECT_EQ(c->DbEndereco->text(), u"RUA DOS CLIENTES");
  c->Cliente.Cancel();
}

// a0 begins a contact of ANA MARIA; 12 renames her ANA MARIA LIMA (its cascade
// renames her contacts, none of them this one yet) before a0 saves: the new
// contact is stored under the new name, not under the one a0's screen read,
// and the grid goes on as before.
TEST_F(CadClienteTest, ContatoNovoFicaComOClienteRenomeadoEmOutraEstacao) {
  kvtest::DuasEstacoes e(p_.amb);
  p_.executa("delete from contat");
  TCadastroCliente* c = contatosDaAna();
  ASSERT_NE(c, nullptr);
  const QString recno = c->Cliente.FieldByName("recno")->AsString();
  // Nothing renamed: the contact is stored under the name the screen shows.
  clica(c->BtIncluir);
  c->Contat.FieldByName("contato")->SetAsString("LIA");
  clica(c->BtGravar);
  EXPECT_EQ(p_.valor("select fantasia from contat where contato='LIA'"), "ANA MARIA");

  clica(c->BtIncluir);
  ASSERT_EQ(c->Contat.State(), dsInsert);
  c->Contat.FieldByName("contato")->SetAsString("JOSE");
  e.B.executa("update cliente set fantasia='ANA MARIA LIMA' where recno=" + recno);
  e.B.executa("update contat set fantasia='ANA MARIA LIMA' where fantasia='ANA MARIA'");
  clica(c->BtGravar);
  EXPECT_TRUE(p_.roteiro.textos().isEmpty()) << p_.roteiro.textos().join('/').toStdString();
  EXPECT_EQ(p_.linhas("select concat(fantasia,'|',contato) from contat order by contato"),
            (QStringList{"ANA MARIA LIMA|JOSE", "ANA MARIA LIMA|LIA"}));
  EXPECT_EQ(c->Contat.State(), dsBrowse);
  EXPECT_EQ(c->Contat.RecordCount(), 2);
}

// A click on the customer's row of the list; false when it is not listed.
bool clicaNoCliente(TDBGrid* g, const char* Fantasia) {
  for (int r = 0; r < g->model()->rowCount(); ++r)
    if (g->model()->index(r, IndiceColunaGrade(g, "fantasia")).data().toString() == QLatin1String(Fantasia)) {
      mouseEm(g->viewport(), g->visualRect(g->model()->index(r, 0)).center());
      return true;
    }
  return false;
}

// The register on ANA MARIA's contacts, with LIA's (sector VENDAS) cell of
// Campo clicked and Texto typed over it by keys, not yet saved.
TCadastroCliente* contatoDaLiaDigitado(const char* Campo, const QString& Texto) {
  TCadastroCliente* c = contatosDaAna();
  if (!c || c->Contat.RecordCount() != 1) return nullptr;
  TDBGrid* g = c->DbgContato;
  focaNaJanela(g);
  const QModelIndex i = g->model()->index(0, IndiceColunaGrade(g, QString::fromLatin1(Campo)));
  mouseEm(g->viewport(), g->visualRect(i).center());
  if (g->SelectedField() == nullptr || g->SelectedField()->FieldName().compare(QLatin1String(Campo), Qt::CaseInsensitive))
    return nullptr;
  for (const QChar ch : Texto) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
  return c->Contat.State() == dsEdit ? c : nullptr;
}

// A contact's cell typed by keys goes to its own field: the grid's columns,
// rebuilt when the contacts are read, are the ones the cells open on (the
// name typed was lost, or handed to the first column, the sector).
TEST_F(CadClienteTest, ContatoDigitadoNaGradeGravaOCampoDaCelula) {
  p_.executa("delete from contat");
  p_.executa("insert into contat (fantasia,contato,setor,msg) values ('ANA MARIA','LIA','VENDAS','N')");
  TCadastroCliente* c = contatoDaLiaDigitado("contato", QStringLiteral("LIANA"));
  ASSERT_NE(c, nullptr);
  clica(c->BtGravar);
  EXPECT_TRUE(p_.roteiro.textos().isEmpty()) << p_.roteiro.textos().join('/').toStdString();
  EXPECT_EQ(p_.linhas("select concat(fantasia,'|',contato,'|',setor) from contat"),
            QStringList{"ANA MARIA|LIANA|VENDAS"});
}

// A contact typed and not saved when the clerk clicks another customer, or a
// title that reads the customers again: it is stored first (its checks), where
// the contacts read again dropped it; refused, the message is shown, nothing
// is stored and the register stays on the customer with the row as typed.
TEST_F(CadClienteTest, ContatoDigitadoAoMudarDeClienteGravadoOuRecusado) {
  struct Caso {
    const char* campo;
    const char* digitado;
    bool titulo;  // the customers' title "nome" clicked, else BETO BAR's row
    const char* gravado;
    const char* aviso;  // empty: stored, and the move happened
  };
  for (const Caso& k : {Caso{"contato", "LIANA", false, "LIANA|N", ""}, Caso{"contato", "LIANA", true, "LIANA|N", ""},
                        Caso{"msg", "X", false, "LIA|N", "campo só pode ser (S=Sim) ou (N=Não) !!!"}}) {
    SCOPED_TRACE(std::string(k.campo) + (k.titulo ? " titulo" : " linha"));
    p_.executa("delete from contat");
    p_.executa("insert into contat (fantasia,contato,setor,msg) values ('ANA MARIA','LIA','VENDAS','N'),"
               "('BETO BAR','BIA','','N')");
    p_.roteiro.limpa();
    TCadastroCliente* c = contatoDaLiaDigitado(k.campo, QString::fromUtf8(k.digitado));
    ASSERT_NE(c, nullptr);
    TDBGrid* g = c->DbgCliente;
    if (k.titulo) clicaTitulo(g, "nome");
    else ASSERT_TRUE(clicaNoCliente(g, "BETO BAR"));
    EXPECT_EQ(p_.valor("select concat(contato,'|',msg) from contat where fantasia='ANA MARIA'"), k.gravado);
    const bool gravado = !*k.aviso;
    if (gravado) {
      EXPECT_TRUE(p_.roteiro.textos().isEmpty()) << p_.roteiro.textos().join('/').toStdString();
      EXPECT_EQ(c->Contat.State(), dsBrowse);
      if (!k.titulo) EXPECT_EQ(c->Contat.FieldByName("contato")->AsString(), "BIA");
    } else {
      EXPECT_TRUE(p_.roteiro.textos().join('/').contains(QString::fromUtf8(k.aviso)))
          << p_.roteiro.textos().join('/').toStdString();
      EXPECT_EQ(c->Cliente.FieldByName("fantasia")->AsString(), "ANA MARIA");
      EXPECT_EQ(c->Contat.State(), dsEdit);
      EXPECT_EQ(c->Contat.FieldByName("msg")->AsString(), "X");
    }
    c->close();
  }
}

// A new contact begun by Incluir on ANA MARIA's contacts and left with nothing
// typed, when the clerk clicks BETO BAR's row, the customers' title or another
// page's tab: the row is dropped and the move happens, where the defaults it
// starts with counted as typed and its name's check refused the move.
TEST_F(CadClienteTest, ContatoNovoIntocadoDescartadoAoMudarDeClienteOuPagina) {
  for (const char por : {'l', 't', 'p'}) {
    SCOPED_TRACE(std::string(1, por));
    p_.executa("delete from contat");
    p_.executa("insert into contat (fantasia,contato,setor,msg) values ('BETO BAR','BIA','','N')");
    TCadastroCliente* c = contatosDaAna();
    ASSERT_NE(c, nullptr);
    clica(c->BtIncluir);
    ASSERT_EQ(c->Contat.State(), dsInsert);
    p_.roteiro.limpa();
    TDBGrid* g = c->DbgCliente;
    if (por == 't') {
      clicaTitulo(g, "nome");
    } else if (por == 'p') {
      QTabBar* abas = c->Pagina->tabBar();
      mouseEm(abas, abas->tabRect(c->Pagina->indexOf(c->Complemento)).center());
    } else {
      ASSERT_TRUE(clicaNoCliente(g, "BETO BAR"));
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(p_.roteiro.textos().isEmpty()) << p_.roteiro.textos().join('/').toStdString();
    EXPECT_EQ(p_.valor("select count(*) from contat"), "1");
    EXPECT_EQ(c->Contat.State(), dsBrowse);
    if (por == 'l') EXPECT_EQ(c->Cliente.FieldByName("fantasia")->AsString(), "BETO BAR");
    if (por == 'p') EXPECT_EQ(c->Pagina->currentWidget(), c->Complemento);
    c->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// 12 deletes the customer while a0 types a contact of hers: a0 is told
// nothing was stored, and no contact is left under a customer that no longer
// exists.
TEST_F(CadClienteTest, ContatoNovoDeClienteExcluidoEmOutraEstacaoNaoFica) {
  kvtest::DuasEstacoes e(p_.amb);
  p_.executa("delete from contat");
  TCadastroCliente* c = contatoNovoDaAna("JOSE");
  ASSERT_NE(c, nullptr);
  const QString recno = c->Cliente.FieldByName("recno")->AsString();
  e.B.executa("delete from cliente where recno=" + recno);
  p_.roteiro.limpa();
  clica(c->BtGravar);
  EXPECT_EQ(p_.roteiro.textos(),
            QStringList{"ANA, o cliente [ANA MARIA] foi excluído em outra estação: nada foi gravado !!!"});
  EXPECT_EQ(p_.valor("select count(*) from contat"), "0");
  EXPECT_EQ(c->Contat.State(), dsBrowse);
  EXPECT_EQ(c->Contat.RecordCount(), 0);
}

// 12 deletes ANA MARIA while a0 types a contact of hers; a0 clicks BETO BAR:
// a0 is told nothing was stored and the register goes on to BETO BAR, where it
// stayed on the customer that no longer exists until a second click.
TEST_F(CadClienteTest, ContatoNovoDeClienteExcluidoEmOutraEstacaoNaoPrendeNoCliente) {
  kvtest::DuasEstacoes e(p_.amb);
  p_.executa("delete from contat");
  TCadastroCliente* c = contatoNovoDaAna("JOSE");
  ASSERT_NE(c, nullptr);
  e.B.executa("delete from cliente where recno=" + c->Cliente.FieldByName("recno")->AsString());
  p_.roteiro.limpa();
  TDBGrid* g = c->DbgCliente;
  int linha = -1;
  for (int r = 0; r < g->model()->rowCount(); ++r)
    if (g->model()->index(r, IndiceColunaGrade(g, "fantasia")).data().toString() == "BETO BAR") linha = r;
  ASSERT_GE(linha, 0);
  mouseEm(g->viewport(), g->visualRect(g->model()->index(linha, 0)).center());
  EXPECT_EQ(p_.roteiro.textos(),
            QStringList{"ANA, o cliente [ANA MARIA] foi excluído em outra estação: nada foi gravado !!!"});
  EXPECT_EQ(p_.valor("select count(*) from contat"), "0");
  EXPECT_EQ(c->Cliente.FieldByName("fantasia")->AsString(), "BETO BAR");
  EXPECT_EQ(c->Contat.State(), dsBrowse);
}

// 12 deletes ANA MARIA, holding her row, while a0 saves a new contact of hers
// (with the button, or by leaving its row in the grid with the arrow key): the
// contact is never stored, not even for the moment a0 waits for her row (what
// 12 sees of her contacts before its delete is read then), and a0 is told
// nothing was stored.
TEST_F(CadClienteTest, ContatoNovoNaoFicaGravadoEnquantoOClienteEExcluido) {
  kvtest::DuasEstacoes e(p_.amb);
  const struct {
    const char* Caso;
    std::function<void(TCadastroCliente*)> Grava;
  } casos[] = {
      {"botão Gravar", [](TCadastroCliente* c) { clica(c->BtGravar); }},
      {"seta na grade",
       [](TCadastroCliente* c) {
         c->DbgContato->setFocus();
         QCoreApplication::processEvents();
         kvtest::teclaEm(c->DbgContato, Qt::Key_Down);
         QCoreApplication::processEvents();
       }},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.Caso);
    p_.executa("delete from contat");
    TCadastroCliente* c = contatoNovoDaAna("JOSE");
    ASSERT_NE(c, nullptr);
    const QString recno = c->Cliente.FieldByName("recno")->AsString();
    p_.roteiro.limpa();
    EXPECT_TRUE(e.B.seguraAteOutraEsperar(
        {"select recno from cliente where recno=" + recno + " for update"}, "from cliente where recno",
        [&] { k.Grava(c); },
        {"select count(*) into @contatos from contat where fantasia='ANA MARIA' lock in share mode",
         "delete from cliente where recno=" + recno}));
    EXPECT_EQ(e.B.valor("select @contatos"), "0");
    EXPECT_EQ(p_.roteiro.textos(),
              QStringList{"ANA, o cliente [ANA MARIA] foi excluído em outra estação: nada foi gravado !!!"});
    EXPECT_EQ(p_.valor("select count(*) from contat"), "0");
    EXPECT_EQ(c->Contat.State(), dsBrowse);
    // ANA MARIA back for the next case.
    c->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    p_.executa("insert into cliente (recno,id_cliente,fantasia,nome,empresa,ativo,vendedor,cidade) values (" + recno +
               ",10,'ANA MARIA','ANA MARIA SILVA','LOJA','S','PEDRO SOUZA','SALVADOR')");
  }
}

// A contact of ANA MARIA typed and not saved when the clerk clicks another
// page's tab (coming back reads her contacts again): it is stored first, with
// its checks, where the page change cancelled it and the name typed was lost;
// refused, the message is shown, nothing is stored and the contacts' page
// stays with the row as typed.
TEST_F(CadClienteTest, ContatoDigitadoAoMudarDePaginaGravadoOuRecusado) {
  for (const auto& [msg, aviso] : {std::pair{"S", ""}, std::pair{"X", "ANA, campo só pode ser (S=Sim) ou (N=Não) !!!"}}) {
    SCOPED_TRACE(msg);
    p_.executa("delete from contat");
    TCadastroCliente* c = contatoNovoDaAna("JOSE");
    ASSERT_NE(c, nullptr);
    c->Contat.FieldByName("msg")->SetAsString(QString::fromUtf8(msg));
    p_.roteiro.limpa();
    if (*aviso) p_.roteiro.responde("OK");
    QTabBar* abas = c->Pagina->tabBar();
    mouseEm(abas, abas->tabRect(c->Pagina->indexOf(c->Complemento)).center());
    if (!*aviso) {
      EXPECT_TRUE(p_.roteiro.textos().isEmpty()) << p_.roteiro.textos().join('/').toStdString();
      EXPECT_EQ(p_.valor("select group_concat(concat(fantasia,'|',contato,msg)) from contat"), "ANA MARIA|JOSES");
      EXPECT_EQ(c->Pagina->currentWidget(), c->Complemento);
      EXPECT_EQ(c->Ativo, &c->Cliente);
    } else {
      EXPECT_EQ(p_.roteiro.textos(), QStringList{QString::fromUtf8(aviso)});
      EXPECT_EQ(p_.valor("select count(*) from contat"), "0");
      EXPECT_EQ(c->Pagina->currentWidget(), c->PgContato);
      EXPECT_EQ(c->Ativo, &c->Contat);
      EXPECT_EQ(c->Contat.State(), dsInsert);
      EXPECT_EQ(c->Contat.FieldByName("contato")->AsString(), "JOSE");
    }
    c->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(CadClienteTest, ContatosRecusados) {
  AbreCadastroCliente();
  TCadastroCliente* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->Cliente.Locate("fantasia", "ANA MARIA"));
  QTabBar* barra = c->Pagina->tabBar();
  barra->setCurrentIndex(c->Pagina->indexOf(c->PgContato));
  ASSERT_EQ(c->Ativo, &c->Contat);
  clica(c->BtIncluir);
  ASSERT_EQ(c->Contat.State(), dsInsert);
  EXPECT_EQ(c->Contat.FieldByName("fantasia")->AsString(), "ANA MARIA");
  c->Contat.FieldByName("msg")->SetAsString("X");
  c->Contat.FieldByName("contato")->SetAsString("JOSE");
  p_.roteiro.responde("OK");
  clica(c->BtGravar);
  EXPECT_EQ(p_.roteiro.textos().value(0), "ANA, campo só pode ser (S=Sim) ou (N=Não) !!!");
  c->Contat.FieldByName("msg")->SetAsString("S");
  c->Contat.FieldByName("contato")->SetAsString("");
  p_.roteiro.responde("OK");
  clica(c->BtGravar);
  EXPECT_EQ(p_.roteiro.textos().value(1), "ANA nome do contato nao pode ficar em branco !!!");
  c->Contat.FieldByName("contato")->SetAsString("JOSE");
  clica(c->BtGravar);
  captura(c, "contatos");
  EXPECT_EQ(p_.valor("select concat(contato,msg) from contat where fantasia='ANA MARIA'"), "JOSES");
  // Down on the last contact begins no contact: only Incluir does.
  focaNaJanela(c->DbgContato);
  kvtest::teclaEm(c->DbgContato, Qt::Key_Down);
  EXPECT_EQ(c->Contat.State(), dsBrowse);
  EXPECT_EQ(c->Contat.RecordCount(), 1);
  // A customer with contacts is not deleted.
  barra->setCurrentIndex(c->Pagina->indexOf(c->Complemento));
  p_.roteiro.responde("OK");
  clica(c->BtExcluir);
  EXPECT_EQ(p_.roteiro.textos().value(2), "ANA, exclua primeiro o arquivo de contatos !!!");
}

// A right click on a control opens its topic in the operational help, the
// register's help file.
TEST_F(CadClienteTest, BotaoDireitoAbreAAjudaOperacional) {
  AbreCadastroCliente();
  TCadastroCliente* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  InstalaMenuAjuda();
  kv::DefineTag(c->DbFax, 41);
  QTest::mouseClick(c->DbFax, Qt::RightButton);
  kv::DefineGanchoAjuda({});
  CursoMenu()->hide();
  EXPECT_EQ(AjudaEmFoco().Hint, "help_kelvor_operacional.chm");
  EXPECT_EQ(AjudaEmFoco().Tag, 41);
  EXPECT_EQ(Variaveis->HelpTotal.Hint, "help_kelvor_operacional");
  EXPECT_EQ(c->property("HelpFile").toString(), CaminhoPrograma(QStringLiteral("\\help\\help_kelvor_operacional.html")));
}

// A delete the server refuses shows its reason and keeps everything: the row,
// the customer on the list, and his old values for the next save.
TEST_F(CadClienteTest, ExclusaoRecusadaPeloServidorMantemOCliente) {
  p_.executa("create trigger exclusao_recusada before delete on cliente for each row begin if old.fantasia='BETO BAR' "
             "then signal sqlstate '45000' set message_text='exclusao recusada'; end if; end");
  kvtest::GuardaGlobal confirma{confirmaexclusao, true};
  AbreCadastroCliente();
  TCadastroCliente* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->Cliente.Locate("fantasia", "BETO BAR"));
  const int antes = c->Cliente.RecordCount();
  p_.roteiro.responde("SIM");
  p_.roteiro.responde("OK");   // the server's reason
  clica(c->BtExcluir);
  EXPECT_EQ(p_.valor("select count(*) from cliente where fantasia='BETO BAR'"), "1");
  EXPECT_EQ(c->Cliente.RecordCount(), antes);
  EXPECT_EQ(c->Cliente.FieldByName("fantasia")->AsString(), "BETO BAR");
  const QStringList t = p_.roteiro.textos();
  ASSERT_EQ(t.size(), 2) << t.join('|').toStdString();
  EXPECT_EQ(t[0], "ANA, deseja excluir este registro ?");
  EXPECT_TRUE(t[1].contains("exclusao recusada")) << t[1].toStdString();
  EXPECT_EQ(QApplication::focusWidget(), c->DbgCliente);
}

TEST_F(CadClienteTest, ListasAoEntrarEConsultaF3) {
  p_.executa("delete from cidade");
  p_.executa("insert into cidade (cidade) values ('RECIFE'),('SALVADOR'),('SAO PAULO')");
  p_.executa("delete from atividad");
  p_.executa("insert into atividad (atividade) values ('COMERCIO'),('INDUSTRIA')");
  AbreCadastroCliente();
  TCadastroCliente* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  // Entering the city drops the list of the cities under it.
  c->Pagina->setCurrentWidget(c->Endereco);
  focaNaJanela(c->DbCidade);
  ASSERT_NE(F3ComboSql, nullptr);
  EXPECT_TRUE(F3ComboSql->isVisible());
  EXPECT_EQ(F3ComboSql->Query.RecordCount(), 3);
  F3ComboSql->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // A state's abbreviation typed into its list is written (the question comes
  // before the edit), the state's name follows, and the next list opens.
  ASSERT_TRUE(c->Cliente.Locate("fantasia", "BETO BAR"));
  focaNaJanela(c->DbUf);
  ASSERT_NE(F3ComboSql, nullptr);
  p_.roteiro.responde("SIM");
  QTest::keyClicks(F3ComboSql->EditF2, "BA");
  QTest::keyClick(F3ComboSql->EditF2, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(c->Cliente.State(), dsEdit);
  EXPECT_EQ(c->Cliente.FieldByName("uf")->AsString(), "BA");
  EXPECT_EQ(c->Cliente.FieldByName("estado")->AsString(), p_.valor("select descricao from estado where codigo='BA'"));
  EXPECT_NE(p_.valor("select descricao from estado where codigo='BA'"), "");
  if (F3ComboSql) F3ComboSql->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  clica(c->BtCancelar);
  // The sellers' list is rebuilt on entry, so one hired meanwhile is there.
  p_.executa("insert into vendedor (id_vendedor,nome,apelido) values (77,'CARLOS NOVO','CARLOS')");
  c->Pagina->setCurrentWidget(c->Complemento);
  focaNaJanela(c->DbVendedor);
  ASSERT_NE(F3ComboSql, nullptr);
  EXPECT_TRUE(F3ComboSql->Query.Locate("nome", "Carlos Novo", {loCaseInsensitive}));
  F3ComboSql->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // F3 on the activity column: the question before an edit, then the lookup writes the choice.
  ASSERT_TRUE(c->Cliente.Locate("fantasia", "BETO BAR"));
  c->DbgCliente->SetSelectedIndex(IndiceColunaGrade(c->DbgCliente, "atividade"));
  p_.roteiro.responde("SIM");
  p_.roteiro.janela({comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) {
                       EXPECT_EQ(j->windowTitle(), "Tabela de Atividade");
                       EXPECT_EQ(j->Query.RecordCount(), 2);
                     }),
                     digita("IND"), tecla(Qt::Key_Return)});
  focaNaJanela(c->DbgCliente);
  kvtest::teclaEm(c->DbgCliente, Qt::Key_F3);
  EXPECT_EQ(c->Cliente.State(), dsEdit);
  EXPECT_EQ(c->Cliente.FieldByName("atividade")->AsString(), "INDUSTRIA");
  clica(c->BtCancelar);
  EXPECT_EQ(p_.valor("select coalesce(atividade,'') from cliente where fantasia='BETO BAR'"), "");
}

TEST_F(CadClienteTest, OrdemPorTituloPorRotuloEEmpresas) {
  AbreCadastroCliente();
  TCadastroCliente* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  c->showMaximized();
  QCoreApplication::processEvents();
  ASSERT_EQ(c->Cliente.FieldByName("fantasia")->AsString(), "ANA MARIA");
  // Ordered by the city's title: RECIFE first.
  clicaTitulo(c->DbgCliente, "cidade");
  EXPECT_EQ(c->CampoOrdem, "cidade");
  EXPECT_EQ(c->ColunaOrdem, IndiceColunaGrade(c->DbgCliente, "cidade"));
  EXPECT_EQ(c->Cliente.FieldByName("fantasia")->AsString(), "BETO BAR");
  // Not while a customer is being changed.
  p_.roteiro.responde("SIM");
  c->Cliente.Edit();
  p_.roteiro.responde("OK");
  clicaTitulo(c->DbgCliente, "fantasia");
  EXPECT_EQ(p_.roteiro.textos().value(1),
            "ANA Você está em modo de Inclusão não é possível redefinir order de exibição !!!");
  EXPECT_EQ(c->CampoOrdem, "cidade");
  clica(c->BtCancelar);

  // A filter label orders in front, each click again; its colour turns green, then grey.
  clica(c->BtFiltro);
  mouseEm(c->LbFt2, QPoint(2, 2));
  EXPECT_EQ(c->OrdemAdicional, "fantasia,");
  EXPECT_EQ(c->Cliente.FieldByName("fantasia")->AsString(), "ANA MARIA");
  EXPECT_EQ(c->LbFt2->property("corFundo").toInt(), clGreen);
  mouseEm(c->LbFt2, QPoint(2, 2));
  EXPECT_EQ(c->OrdemAdicional, "fantasia,fantasia,");
  EXPECT_EQ(c->LbFt2->property("corFundo").toInt(), 0x5C5C5C);

  // The company label unticks every company, and ticks them again.
  Variaveis->EmpresaVisivel = {QStringLiteral("LOJA"), QStringLiteral("FILIAL")};
  c->LimpaCampos();
  mouseEm(c->LbFt14, QPoint(2, 2));
  EXPECT_EQ(c->ImagemEmpresa, 29);
  EXPECT_FALSE(ExisteItemMarcado(c->CbEmpresa));
  mouseEm(c->LbFt14, QPoint(2, 2));
  EXPECT_EQ(c->ImagemEmpresa, 30);
  EXPECT_EQ(c->CbEmpresa->item(0)->checkState(), Qt::Checked);
  // "Cancelar" drops the labels' ordering.
  clica(c->CancelaFiltro);
  EXPECT_EQ(c->OrdemAdicional, "");
}

TEST_F(CadClienteTest, EscEEnterNosPaineis) {
  p_.executa("update cliente set cgc='11222333/0001-81' where fantasia='BETO BAR'");
  AbreCadastroCliente();
  TCadastroCliente* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  // The filter: Enter on the last field goes back to the first; Esc closes the panel.
  clica(c->BtFiltro);
  focaNaJanela(c->DataFim);
  kvtest::teclaEm(c->DataFim, Qt::Key_Return, "\r");
  EXPECT_EQ(QApplication::focusWidget(), c->EdNomeCliente);
  kvtest::teclaEm(c->EdNomeCliente, Qt::Key_Escape, QString(QChar(27)));
  EXPECT_FALSE(c->PnFiltro->isVisible());
  EXPECT_TRUE(c->isVisible());
  // The search: Enter on the CNPJ searches.
  clica(c->BtBusca);
  focaNaJanela(c->BcCnpj);
  c->BcCnpj->setText("11222333/0001-81");
  kvtest::teclaEm(c->BcCnpj, Qt::Key_Return, "\r");
  EXPECT_FALSE(c->PnPesquisar->isVisible());
  EXPECT_EQ(c->Cliente.FieldByName("fantasia")->AsString(), "BETO BAR");
  // Enter on the commercial postal code goes back to the grid's first column.
  c->DbgCliente->SetSelectedIndex(3);
  c->Pagina->setCurrentWidget(c->PgAnalise);
  focaNaJanela(c->CepComercial);
  ASSERT_EQ(QApplication::focusWidget(), c->CepComercial);
  kvtest::teclaEm(c->CepComercial, Qt::Key_Return, "\r");
  EXPECT_EQ(QApplication::focusWidget(), c->DbgCliente);
  EXPECT_EQ(c->DbgCliente->SelectedIndex(), 0);
  // Esc anywhere else closes the screen.
  kvtest::teclaEm(c->DbgCliente, Qt::Key_Escape, QString(QChar(27)));
  EXPECT_EQ(cadastroAberto(), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Esc in the e-mail list's name closes the list, then the screen.
  AbreCadastroCliente();
  c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  clica(c->ListaEmail);
  ASSERT_TRUE(c->PnListaEmail->isVisible());
  // The screen closes too and may be gone by the time the key returns.
  const QPointer<QWidget> lista = c->PnListaEmail;
  kvtest::teclaEm(c->NomeLista, Qt::Key_Escape, QString(QChar(27)));
  EXPECT_TRUE(!lista || !lista->isVisible());
  EXPECT_EQ(cadastroAberto(), nullptr);
}

TEST_F(CadClienteTest, CepDataEConfirmacaoDeEmail) {
  p_.executa("delete from cep");
  p_.executa("insert into cep (cep,bairro,tipologradouro,logradouro,uf,cidade) values "
             "('40140-110','ONDINA','AV','OCEANICA','BA','SALVADOR')");
  p_.executa("update cliente set inscricaoestadual='ISENTO', email='ana@loja.com' where fantasia='ANA MARIA'");
  AbreCadastroCliente();
  TCadastroCliente* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->Cliente.Locate("fantasia", "ANA MARIA"));
  p_.roteiro.responde("SIM");
  c->Cliente.Edit();
  // The postal code of the local table fills the address and moves to the number.
  c->Cliente.FieldByName("cep")->SetText("40140-110");
  QCoreApplication::processEvents();
  EXPECT_EQ(c->Cliente.FieldByName("endereco")->AsString(), "OCEANICA");
  EXPECT_EQ(c->Pagina->currentWidget(), c->Endereco);
  // A blank date is null; one that is no date is refused and left empty.
  TField* nascimento = c->Cliente.FieldByName("nascimento");
  nascimento->SetText("05/03/1990");
  EXPECT_EQ(nascimento->AsString(), "05/03/1990");
  nascimento->SetText("  /  /    ");
  EXPECT_TRUE(nascimento->IsNull());
  p_.roteiro.responde("OK");
  nascimento->SetText("31/02/2020");
  EXPECT_EQ(p_.roteiro.textos().last(), "Data Invalida !!!");
  EXPECT_TRUE(nascimento->IsNull());
  clica(c->BtGravar);
  ASSERT_EQ(c->Cliente.State(), dsBrowse) << p_.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(p_.valor("select concat(endereco,'|',bairro,'|',cep) from cliente where fantasia='ANA MARIA'"),
            "OCEANICA|ONDINA|40140-110");

  // A double click on the confirmation time confirms the e-mail once.
  c->Pagina->setCurrentWidget(c->PgEmail);
  p_.roteiro.responde("SIM");
  mouseEm(c->DBEdit12, QPoint(3, 3), QEvent::MouseButtonDblClick);
  EXPECT_EQ(c->Cliente.State(), dsBrowse) << p_.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(p_.valor("select emailconfirmadoquem from cliente where fantasia='ANA MARIA'"), "ANA");
  EXPECT_NE(p_.valor("select coalesce(emailconfirmadoquando,'') from cliente where fantasia='ANA MARIA'"), "");
  p_.roteiro.responde("OK");
  mouseEm(c->DBEdit12, QPoint(3, 3), QEvent::MouseButtonDblClick);
  EXPECT_EQ(p_.roteiro.textos().last(), "ANA, esse email já foi confirmado !!!");
}

// The keys a fast typist hands the register's window while a question or a
// message opens over it (the window system still gives them to the register)
// reach the field after the answer, in order, and the field clicked keeps the
// focus: the real message windows, the keys and clicks through the window system.
class CadClienteDigitacaoTest : public CadClienteTest {
protected:
  kvtest::GuardaTelasReais telas_;
  TCadastroCliente* abre() {
    AbreCadastroCliente();
    TCadastroCliente* c = cadastroAberto();
    if (!c) return nullptr;
    c->activateWindow();
    QApplication::setActiveWindow(c);
    return c;
  }
  static void digita(TCadastroCliente* c, const char* texto) {
    for (const char* k = texto; *k; ++k) QTest::keyClick(c->windowHandle(), *k);
  }
  // The register open on a saved customer, the focus in the address page's
  // reference field.
  TCadastroCliente* abreNaReferencia() {
    TCadastroCliente* c = abre();
    if (!c || !c->Cliente.Locate("fantasia", "BETO BAR")) return nullptr;
    c->Pagina->setCurrentWidget(c->Endereco);
    focaNaJanela(c->DbReferencia);
    return c;
  }
  // "A" typed into the saved record and, while the question it raises shows,
  // Teclas typed in the register's window (or the question's own), then Resposta:
  // the texts of the windows that showed.
  static QStringList digitaNaPergunta(TCadastroCliente* c, const QByteArray& Teclas, bool NaPergunta,
                                      std::vector<RoteiroDialogos::Acao> Resposta,
                                      Qt::KeyboardModifiers Modificadores = Qt::NoModifier) {
    RoteiroDialogos r(true);
    Resposta.insert(Resposta.begin(), [c, Teclas, NaPergunta, Modificadores](QObject* pergunta) {
      QWindow* janela = NaPergunta ? qobject_cast<QWidget*>(pergunta)->windowHandle() : c->windowHandle();
      for (char k : Teclas) QTest::keyClick(janela, k, Modificadores);
    });
    r.janela(Resposta);
    digita(c, "A");
    QCoreApplication::processEvents();
    return r.textos();
  }
  // A new customer with no postal code known, its address page open and the
  // code the CEP's message is about typed in its field.
  TCadastroCliente* novoComCepDesconhecido() {
    p_.executa("delete from cep");
    TCadastroCliente* c = abre();
    if (!c) return nullptr;
    clica(c->BtIncluir);
    if (c->Cliente.State() != dsInsert) return nullptr;
    c->Pagina->setCurrentWidget(c->Endereco);
    focaNaJanela(c->DbCep);
    digita(c, "04101000");
    return c;
  }
};

TEST_F(CadClienteDigitacaoTest, PerguntaNaPrimeiraTeclaGuardaAsSeguintes) {
  TCadastroCliente* c = abreNaReferencia();
  ASSERT_NE(c, nullptr);
  {
    RoteiroDialogos r(true);
    r.janela({[c](QObject*) { digita(c, "BCDE"); }, pressiona(QStringLiteral("BtSim"))});
    digita(c, "A");
    QCoreApplication::processEvents();
    EXPECT_EQ(r.textos(), QStringList({"ANA, deseja realmente alterar este arquivo ?"}));
  }
  EXPECT_EQ(c->Cliente.State(), dsEdit);
  EXPECT_EQ(c->DbReferencia->text(), u"ABCDE");
  EXPECT_EQ(QApplication::focusWidget(), c->DbReferencia);
  digita(c, "F");
  EXPECT_EQ(c->DbReferencia->text(), u"ABCDEF");
  c->Cliente.Cancel();
}

// The same in a field with a mask (the CNPJ, empty): the digits typed while the
// question shows fill the mask from its first place once it is answered.
TEST_F(CadClienteDigitacaoTest, PerguntaNaPrimeiraTeclaGuardaAsSeguintesNaMascara) {
  TCadastroCliente* c = abre();
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->Cliente.Locate("fantasia", "BETO BAR"));
  c->Pagina->setCurrentWidget(c->Complemento);
  focaNaJanela(c->NumeroCgc);
  {
    RoteiroDialogos r(true);
    r.janela({[c](QObject*) { digita(c, "1222333000181"); }, pressiona(QStringLiteral("BtSim"))});
    digita(c, "1");
    QCoreApplication::processEvents();
    EXPECT_EQ(r.textos(), QStringList({"ANA, deseja realmente alterar este arquivo ?"}));
  }
  EXPECT_EQ(c->Cliente.State(), dsEdit);
  EXPECT_EQ(c->NumeroCgc->text(), u"11222333/0001-81");
  EXPECT_EQ(QApplication::focusWidget(), c->NumeroCgc);
  c->Cliente.Cancel();
}

// The question a letter typed in a saved record raises interrupts the clerk's
// typing: the letters typed on at speed are his text, "S" and "N" among them,
// not answers, whether they reach the register's window or the question's own.
TEST_F(CadClienteDigitacaoTest, LetrasDaPerguntaDigitadasNoTextoSaoDoCampo) {
  for (bool naPergunta : {false, true}) {
    SCOPED_TRACE(naPergunta ? "na janela da pergunta" : "na janela do cadastro");
    TCadastroCliente* c = abreNaReferencia();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(digitaNaPergunta(c, "SSIS NETO", naPergunta, {pressiona(QStringLiteral("BtSim"))}),
              QStringList({"ANA, deseja realmente alterar este arquivo ?"}));
    QCoreApplication::processEvents();
    EXPECT_EQ(c->Cliente.State(), dsEdit);
    EXPECT_EQ(c->DbReferencia->text(), u"ASSIS NETO");
    c->Cliente.Cancel();
    // Alt with its letter is no text: it answers at once.
    const QString antes = c->DbReferencia->text();
    EXPECT_EQ(digitaNaPergunta(c, "n", naPergunta, {}, Qt::AltModifier).size(), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(c->Cliente.State(), dsBrowse);
    EXPECT_EQ(c->DbReferencia->text(), antes);
  }
}

// Under a window manager the question takes the keyboard as it shows: the
// keys typed on then reach the question's own window. The typing that goes on
// (letters, the space between words) is the clerk's and reaches the field
// after the answer; Enter after it is the answer.
TEST_F(CadClienteDigitacaoTest, DigitadoNaJanelaDaPerguntaVaiAoCampo) {
  TCadastroCliente* c = abreNaReferencia();
  ASSERT_NE(c, nullptr);
  {
    RoteiroDialogos r(true);
    r.janela({[](QObject* pergunta) {
                QWindow* janela = qobject_cast<QWidget*>(pergunta)->windowHandle();
                for (char k : QByteArray("B C")) QTest::keyClick(janela, k);
              },
              pressiona(QStringLiteral("BtSim"))});
    digita(c, "A");
    QCoreApplication::processEvents();
    EXPECT_EQ(r.textos(), QStringList({"ANA, deseja realmente alterar este arquivo ?"}));
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(c->Cliente.State(), dsEdit);
  EXPECT_EQ(c->DbReferencia->text(), u"AB C");
  EXPECT_EQ(QApplication::focusWidget(), c->DbReferencia);
  c->Cliente.Cancel();
}

// The street typed and the number clicked and typed while the message about the
// postal code opens: the click moves the typing to the number in its order among
// the keys, so the street and the number each keep their own. A click on a button
// meanwhile is held back as a modal window holds it: it does not act once the
// message is closed.
TEST_F(CadClienteDigitacaoTest, CliqueEnquantoAMensagemDoCepAbreFicaEntreAsTeclas) {
  TCadastroCliente* c = novoComCepDesconhecido();
  ASSERT_NE(c, nullptr);
  {
    RoteiroDialogos r(true);
    r.janela({[c](QObject*) {
                digita(c, "DOMINGOS DE MORAIS");
                kvtest::clicaPelaTela(c->DbNumero);
                digita(c, "2000");
                kvtest::clicaPelaTela(c->BtCancelar);
              },
              pressiona(QStringLiteral("BtOk"))});
    kvtest::clicaPelaTela(c->DbEndereco);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_EQ(r.textos().size(), 1);
    EXPECT_TRUE(r.textos().value(0).startsWith(u"ANA, não encontrei o CEP [")) << r.textos().value(0).toStdString();
    // The one notice of every register, in its one colour.
    EXPECT_TRUE(r.textos().value(0).endsWith(u"] na tabela de CEP assim que for possível faça o cadastro desse novo "
                                             u"CEP !!!"));
    EXPECT_EQ(r.mensagens().at(0).corFonte, clRed);
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(c->Cliente.State(), dsInsert);
  EXPECT_EQ(c->DbEndereco->text(), u"DOMINGOS DE MORAIS");
  EXPECT_EQ(c->DbNumero->text(), u"2000");
  EXPECT_EQ(c->focusWidget(), c->DbNumero)
      << (c->focusWidget() ? c->focusWidget()->objectName().toStdString() : std::string());
  c->Cliente.Cancel();
}

// Under a window manager the message about the postal code takes the keyboard as
// it shows; the clerk clicks the street, pauses and types on: the words and the
// space between them reach the street once the message is answered.
TEST_F(CadClienteDigitacaoTest, PalavrasDigitadasNaMensagemDoCepDepoisDeUmaPausaGuardamOEspaco) {
  TCadastroCliente* c = novoComCepDesconhecido();
  ASSERT_NE(c, nullptr);
  {
    RoteiroDialogos r(true);
    r.janela({[c](QObject* mensagem) {
                QWindow* janela = qobject_cast<QWidget*>(mensagem)->windowHandle();
                kvtest::clicaPelaTela(c->DbEndereco);
                QTest::qWait(400);
                for (char k : QByteArray("DE MORAIS")) QTest::keyClick(janela, k);
              },
              pressiona(QStringLiteral("BtOk"))});
    kvtest::clicaPelaTela(c->DbNumero);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(r.textos().size(), 1) << r.textos().join(u'|').toStdString();
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(c->DbEndereco->text(), u"DE MORAIS");
  c->Cliente.Cancel();
}

// CPF, CNPJ and CEP are typed as bare digits into their masks, shown and kept
// with their literals; a document kept as digits shows in its mask.
TEST_F(CadClienteDigitacaoTest, CpfCnpjECepComSuasMascaras) {
  p_.executa("delete from cep");
  p_.executa("insert into cep (cep,bairro,tipologradouro,logradouro,uf,cidade) values "
             "('04101-000','VILA MARIANA','RUA','DOMINGOS','SP','SAO PAULO')");
  p_.executa("update cliente set cpf='52998224725' where fantasia='ANA MARIA'");
  TCadastroCliente* c = abre();
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->Cliente.Locate("fantasia", "ANA MARIA"));
  c->Pagina->setCurrentWidget(c->Complemento);
  QCoreApplication::processEvents();
  EXPECT_EQ(c->NumeroCpf->displayText(), u"529.982.247-25");
  ASSERT_TRUE(c->Cliente.Locate("fantasia", "BETO BAR"));
  RoteiroDialogos r(true);
  r.janela({pressiona(QStringLiteral("BtSim"))});  // the change of the saved customer confirmed
  c->Cliente.Edit();
  ASSERT_EQ(c->Cliente.State(), dsEdit);
  kvtest::clicaPelaTela(c->NumeroCpf);
  digita(c, "39053344705");
  QCoreApplication::processEvents();
  EXPECT_EQ(c->NumeroCpf->displayText(), u"390.533.447-05");
  kvtest::clicaPelaTela(c->NumeroCgc);
  digita(c, "11444777000161");
  EXPECT_EQ(c->NumeroCgc->displayText(), u"11444777/0001-61");
  c->Pagina->setCurrentWidget(c->Endereco);
  kvtest::clicaPelaTela(c->DbCep);
  digita(c, "04101000");
  EXPECT_EQ(c->DbCep->displayText(), u"04101-000");
  kvtest::clicaPelaTela(c->BtGravar);
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  ASSERT_EQ(c->Cliente.State(), dsBrowse) << r.textos().join('|').toStdString();
  EXPECT_EQ(p_.valor("select concat(cpf,'|',cgc,'|',cep,'|',endereco) from cliente where fantasia='BETO BAR'"),
            u"390.533.447-05|11444777/0001-61|04101-000|DOMINGOS");
}

TEST_F(CadClienteDigitacaoTest, CepNaoEncontradoGuardaODigitadoEOCampoClicado) {
  TCadastroCliente* c = novoComCepDesconhecido();
  ASSERT_NE(c, nullptr);
  {
    RoteiroDialogos r(true);
    // The number is clicked and typed while the message about the postal code opens.
    r.janela({[c](QObject*) { digita(c, "2000"); }, pressiona(QStringLiteral("BtOk"))});
    kvtest::clicaPelaTela(c->DbNumero);
    digita(c, "1");
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_EQ(r.textos().size(), 1);
    EXPECT_TRUE(r.textos().value(0).startsWith(u"ANA, não encontrei o CEP [")) << r.textos().value(0).toStdString();
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(c->focusWidget(), c->DbNumero)
      << (c->focusWidget() ? c->focusWidget()->objectName().toStdString() : std::string());
  EXPECT_EQ(c->DbNumero->text(), u"12000");
  EXPECT_EQ(SoNumeros(c->Cliente.FieldByName("cep")->AsString()), u"04101000");
  c->Cliente.Cancel();
}

}  // namespace

namespace {

// The labels and the e-mail list over the listed customers: seven customers in
// three columns, a blank house number, the sender labels' refusals and their
// rows, the preview read back from a PDF; the list of customers with their
// contacts one per line, and of the current customer's contacts.
TEST_F(CadClienteTest, EtiquetasEListaDeEmail) {
  p_.executa("delete from cliente");
  p_.executa("delete from contat");
  QStringList linhas;
  const char* nomes[] = {"ANA", "BIA", "CAIO", "DINO", "EVA", "FABIO", "GUTO"};
  for (int i = 0; i < 7; ++i)
    linhas << QString("(%1,%1,'%2','%2 LTDA','LOJA','S','RUA %2','%3','CENTRO','40000-00%1','SALVADOR','BA','%4',"
                      "'CONTATO %2')")
                  .arg(i + 1)
                  .arg(nomes[i])
                  .arg(i == 1 ? "   " : "10")
                  .arg(i < 2 ? QString("%1@x.com").arg(QString(nomes[i]).toLower()) : QString());
  p_.executa("insert into cliente (recno,id_cliente,fantasia,nome,empresa,ativo,endereco,numero,bairro,cep,cidade,uf,"
             "email,apelido) values " +
             linhas.join(','));
  p_.executa("insert into contat (fantasia,contato,email) values ('ANA','JOSE','jose@x.com'),('ANA','LIA',''),"
             "('CAIO','RUI','rui@x.com')");
  ExecutaSql("update " + TabelaConfigMaquina +
                 " set ETQCOLUNA=3,ETQALTURA=90,ETQCOMPRIMENTO=240,ETQDISTLAT=10,ETQDISTALT=5,ETQTOPO=20,ETQMARGEM=10,"
                 "ETQALTURAPAPEL=0,ETQLARGURAPAPEL=0",
             EscolheConexao(&KvDb->Local, &KvDb->Rede));
  QTemporaryDir pasta;
  kvtest::GuardaGlobal programa{PastaPrograma, pasta.path()};
  kvtest::GuardaGlobal unidade{UnidadePrograma, QString()};
  int previas = 0;
  const QString pdf = pasta.filePath("etiquetas.pdf");
  double larguraPapel = 0;
  bool papelProprio = false;
  DefineVisualizacaoRelatorio([&](QObject*, TRLReport* r, std::shared_ptr<const kv::rel::Paginas> p) {
    ++previas;
    larguraPapel = r->PageSetup.PaperWidth;
    papelProprio = r->PageSetup.PapelProprio;
    ASSERT_TRUE(kv::rel::GravaPdf(*p, pdf));
  });
  const auto etiquetas = [] {
    TZQuery q(EscolheConexao(&KvDb->Tmp, &KvDb->Rede));
    q.SQL.SetText("select etiqueta1,etiqueta2,etiqueta3 from " + NomeTabelaMaquina("tempetiqueta") + " order by recno");
    q.Open();
    QList<QStringList> r;
    for (; !q.Eof(); q.Next())
      r << QStringList{q.Fields(0)->AsString(), q.Fields(1)->AsString(), q.Fields(2)->AsString()};
    return r;
  };
  kvtest::DireitosDoLogado() << "aeiimprimircliente";
  AbreCadastroCliente();
  TCadastroCliente* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->Cliente.RecordCount(), 7);
  ASSERT_TRUE(c->BtMalaDireta->isEnabled());
  EXPECT_FALSE(c->ConfigurarEtiqueta->isEnabled());
  clica(c->BtMalaDireta);
  ASSERT_TRUE(c->PnMalaDireta->isVisible());
  clica(c->GerarMalaDireta);
  EXPECT_EQ(previas, 1);
  QList<QStringList> l = etiquetas();
  ASSERT_EQ(l.size(), 3);
  const QChar cr(13);
  EXPECT_EQ(l[0][0], "ANA LTDA" + QString(cr) + "RUA ANA, 10" + cr + "CENTRO" + cr + "Cep:40000-001 SALVADOR - BA" + cr);
  EXPECT_EQ(l[0][1].section(cr, 1, 1), "RUA BIA");  // a blank number: no ", "
  EXPECT_EQ(l[2], (QStringList{l[2][0], "", ""}));
  EXPECT_TRUE(l[2][0].startsWith("GUTO LTDA"));
  EXPECT_FALSE(c->PnMalaDireta->isVisible());
  // The preview as a PDF: read back, and a sound file.
  QProcess texto;
  texto.start("pdftotext", {"-layout", pdf, "-"});
  ASSERT_TRUE(texto.waitForFinished(30000));
  const QString lido = QString::fromUtf8(texto.readAllStandardOutput());
  for (const char* s : {"ANA LTDA", "RUA BIA", "GUTO LTDA", "Cep:40000-007 SALVADOR - BA"})
    EXPECT_TRUE(lido.contains(s)) << s << "\n" << lido.toStdString();
  if (!QStandardPaths::findExecutable("qpdf").isEmpty()) {
    QProcess qpdf;
    qpdf.start("qpdf", {"--check", pdf});
    ASSERT_TRUE(qpdf.waitForFinished(30000));
    EXPECT_EQ(qpdf.exitCode(), 0) << qpdf.readAllStandardOutput().toStdString();
  }

  // Sender labels: no quantity, then seven listed customers, are refused.
  clica(c->BtMalaDireta);
  c->CkRemetente->click();
  EXPECT_EQ(c->focusWidget(), c->QtdeEtiqueta);
  p_.roteiro.limpa();
  clica(c->GerarMalaDireta);
  c->QtdeEtiqueta->setText("2");
  clica(c->GerarMalaDireta);
  ASSERT_EQ(p_.roteiro.mensagens().size(), 2u);
  EXPECT_EQ(p_.roteiro.mensagens()[0].titulo, " Informação Incompleta !!!");
  EXPECT_EQ(p_.roteiro.mensagens()[1].titulo, " Definição Incompleta !!!");
  EXPECT_EQ(previas, 1);
  // A typed quantity that is no whole number is refused by its reason, never read
  // as another count ("1/2" had made 12 labels, "1.5" and "abc" asked for a quantity).
  for (const auto& [digitado, motivo] : std::vector<std::pair<const char*, const char*>>{
           {"1/2", "não é um número válido"}, {"1.5", "não aceita casas decimais"},
           {"abc", "não é um número válido"}, {"1.2.3", "tem o ponto fora do lugar de milhar, digite como 1.234"}}) {
    p_.roteiro.limpa();
    c->QtdeEtiqueta->setFocus();
    c->QtdeEtiqueta->selectAll();
    QTest::keyClicks(c->QtdeEtiqueta, QString::fromUtf8(digitado));
    clica(c->GerarMalaDireta);
    ASSERT_EQ(p_.roteiro.mensagens().size(), 1u) << digitado;
    EXPECT_EQ(p_.roteiro.mensagens()[0].titulo, "Atenção") << digitado;
    EXPECT_TRUE(p_.roteiro.mensagens()[0].texto.endsWith(QString::fromUtf8(", o campo [Qtde] ") +
                                                         QString::fromUtf8(motivo) + " !!!"))
        << digitado << " " << p_.roteiro.mensagens()[0].texto.toStdString();
    EXPECT_EQ(c->QtdeEtiqueta->text(), QString::fromUtf8(digitado));  // nothing typed is lost
  }
  EXPECT_EQ(previas, 1);
  c->QtdeEtiqueta->selectAll();
  QTest::keyClicks(c->QtdeEtiqueta, "2");
  // One customer filtered, with the contact line: two rows of three alike.
  c->PnMalaDireta->setVisible(false);
  clica(c->BtFiltro);
  c->EdNomeCliente->setText("GUTO");
  clica(c->FiltroSiga);
  ASSERT_EQ(c->Cliente.RecordCount(), 1);
  clica(c->BtMalaDireta);
  c->CkUsarContato->setChecked(true);
  clica(c->GerarMalaDireta);
  EXPECT_EQ(previas, 2);
  l = etiquetas();
  ASSERT_EQ(l.size(), 2);
  EXPECT_EQ(l[1], (QStringList{l[0][0], l[0][0], l[0][0]}));
  EXPECT_TRUE(l[0][0].endsWith(QString("BA") + cr + "Atenção de:CONTATO GUTO"));
  EXPECT_FALSE(papelProprio);
  // A paper width set with no height still sizes the sheet.
  ExecutaSql("update " + TabelaConfigMaquina + " set ETQLARGURAPAPEL=100,ETQALTURAPAPEL=0",
             EscolheConexao(&KvDb->Local, &KvDb->Rede));
  clica(c->BtMalaDireta);
  clica(c->GerarMalaDireta);
  EXPECT_EQ(previas, 3);
  EXPECT_TRUE(papelProprio);
  EXPECT_EQ(larguraPapel, 100);
  // A width with decimals as it is stored.
  ExecutaSql("update " + TabelaConfigMaquina + " set ETQLARGURAPAPEL=100.5",
             EscolheConexao(&KvDb->Local, &KvDb->Rede));
  clica(c->BtMalaDireta);
  clica(c->GerarMalaDireta);
  EXPECT_EQ(previas, 4);
  EXPECT_EQ(larguraPapel, 100.5);
  DefineVisualizacaoRelatorio({});

  // The customers' e-mail list, one per line, the name lower-cased as typed.
  clica(c->BtFiltro);
  clica(c->CancelaFiltro);
  ASSERT_EQ(c->Cliente.RecordCount(), 7);
  clica(c->ListaEmail);
  ASSERT_TRUE(c->PnListaEmail->isVisible());
  QTest::keyClicks(c->NomeLista, "Clientes");
  EXPECT_EQ(c->NomeLista->text(), "clientes");
  c->CkPularlinha->setChecked(true);
  clica(c->SigaListaEmail);
  QFile lista(pasta.filePath("txt/clientes.txt"));
  ASSERT_TRUE(lista.open(QIODevice::ReadOnly));
  EXPECT_EQ(lista.readAll(), "ANA<ana@x.com>;\r\nANA + JOSE<jose@x.com>;\r\nBIA<bia@x.com>;\r\n");
  lista.close();
  EXPECT_FALSE(c->PnListaEmail->isVisible());
  // The contacts' list from the contacts page: refused without contacts.
  c->Pagina->setCurrentWidget(c->PgContato);
  c->Cliente.Locate("fantasia", QString("BIA"));
  p_.roteiro.limpa();
  clica(c->BtListaEmail);
  EXPECT_EQ(p_.roteiro.textos().value(0), "ANA, não existem contatos para gerar arquivo para email !!!");
  c->Cliente.Locate("fantasia", QString("CAIO"));
  clica(c->BtListaEmail);
  c->NomeLista->setText("contatos");
  c->CkPularlinha->setChecked(false);
  clica(c->SigaListaEmail);
  QFile contatos(pasta.filePath("txt/contatos.txt"));
  ASSERT_TRUE(contatos.open(QIODevice::ReadOnly));
  EXPECT_EQ(contatos.readAll(), "RUI<rui@x.com>;");
}

}  // namespace
