// The supplier and potential-customer registers driven as a clerk would, on a
// whole schema: how each caller opens them, the rights, the pages that load
// their rows, the state that saves, the rename kept to supplier saves, the
// ordering, the filter and the e-mail list.
#include <gtest/gtest.h>

#include "common/UntFuncoesGenericas_Email.h"
#include "customers/gui/EtiquetaTela.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QProcess>
#include <QTabBar>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>
#include <QWindow>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Usuario.h"
#include "common/UntFuncoesImpressao.h"
#include "common/gui/F3Combo.h"
#include "common/gui/F3Sql.h"
#include "common/gui/KvCalendario.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "customers/gui/CadFornecedor.h"
#include "customers/gui/MktCliPot.h"
#include "common/SessaoPrograma.h"
#include "platform/KvArquivos.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvRelatorioPintor.h"
#include "reports/DbFastReport.h"
#include "reports/ModelosRelatorio.h"
#include "reports/gui/PreImpFast.h"
#include "customers/tests/CnpjSemInternetTeste.h"
#include "customers/tests/FigurasFiltroTeste.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvEntradaReal.h"
#include "tests/support/KvTelasReaisTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvDireitosTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvTelaAbertaTeste.h"

using kvtest::clica;
using kvtest::telaAberta;
using kvtest::teclaEm;
using namespace kv::teste;

namespace {

// The window is on screen and no modal window blocks it. The headless platform
// has no window manager to give the keyboard back when the window on top closes:
// the clerk's click on the free window does.
void naFrente(QWidget* j) {
  ASSERT_TRUE(j->isVisible());
  QWidget* modal = QApplication::activeModalWidget();
  ASSERT_TRUE(!modal || modal == j) << "bloqueada por " << modal->objectName().toStdString();
  if (!QApplication::activeWindow()) j->activateWindow();
  EXPECT_TRUE(kv::AguardaAte([j] { return j->isActiveWindow(); }, 2000));
}

void capturaFornecedor(QWidget* w, const char* nome) {
  const QString pasta = qEnvironmentVariable("KV_CAPTURA_TELAS");
  if (pasta.isEmpty()) return;
  QCoreApplication::processEvents();
  w->grab().save(pasta + u'/' + QString::fromLatin1(nome) + QStringLiteral(".png"));
}

// Below: a click on the grid's cell of the row and field, scrolled to.
void clicaNaCelula(TDBGrid* g, int Linha, const char* Campo);

class CadFornecedorTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    // The companies its customers and suppliers stand under, in the group's
    // register as a save reads them.
    p_.executa("insert into empresa (descricao,ativo) select n.d,'S' from (select 'LOJA' d union all select 'FILIAL') n "
               "where not exists (select 1 from empresa e where e.descricao=n.d)");
    for (const char* t : {"fornec", "forneccontato", "fornecavaliacao", "atividad", "clipot", "estoque", "venda"})
      p_.executa(QString("delete from ") + t);
    p_.executa("insert into atividad (atividade) values ('')");
    p_.executa("update cfblob set status='F' where nome in ('fornecedorfonecomercialobriga','fornecedorcontatoobriga')");
    p_.executa("insert into estado (codigo,descricao) select 'BA','BAHIA' from dual where not exists "
               "(select 1 from estado where codigo='BA')");
    p_.executa("insert into fornec (recno,id_fornecedor,fantasia,nome,empresa,estado,uf,email,contribuinte) values "
               "(1,1,'ALFA','ALFA LTDA','LOJA','BAHIA','BA','a@alfa.com','F'),"
               "(2,2,'BETA','BETA SA','LOJA','BAHIA','BA','','F'),"
               "(3,3,'GAMA','GAMA ME','LOJA','BAHIA','BA','g@gama.com','F')");
    p_.executa("insert into forneccontato (registro,contato) values (2,'JOSE')");
    kvtest::DireitosDoLogado() = {"fornecedorver", "aeiincluirfornec", "aeialterarfornec", "aeiexcluirfornec",
                                "aeiimprimirfornec", "cliveroutrovendedor", "clientepotencialincluir",
                                "clientepotencialalterar", "clientepotencialexcluir", "clientepotencialimprimir"};
    Variaveis->EmpresaGrupo = {QStringLiteral("LOJA")};
    Variaveis->EmpresaVisivel = Variaveis->EmpresaGrupo;
  }
  void TearDown() override {
    if (F3ComboSql) F3ComboSql->Close();
    while (auto* c = telaAberta<TCadastroFornecedor>()) c->Close();
    while (auto* c = telaAberta<TClientePotencial>()) c->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    kvtest::DireitosDoLogado().clear();
  }
  // The register opened from the menu, on top, with ALFA in edit.
  void editaAlfa(TCadastroFornecedor** Tela) {
    AbreCadastroFornecedor();
    TCadastroFornecedor* f = telaAberta<TCadastroFornecedor>();
    ASSERT_NE(f, nullptr);
    naFrente(f);
    ASSERT_TRUE(f->Fornec.Locate("fantasia", "ALFA"));
    clica(f->BtEditar);
    *Tela = f;
  }
  // The register opened from the menu, maximized on top, on BETA; null when not.
  // BETA in front with one contact and one rating, both of JOSE, blank phone
  // and description.
  TCadastroFornecedor* betaComUmContatoEUmaAvaliacao() {
    p_.executa("delete from forneccontato");
    p_.executa("delete from fornecavaliacao");
    p_.executa("insert into forneccontato (registro,contato,telefone) values (2,'JOSE','')");
    p_.executa("insert into fornecavaliacao (registro,ocorrenciaquem,ocorrenciaquando,pontuacao,descricao) values "
               "(2,'JOSE','2024-02-01',5,'')");
    return betaNaFrente();
  }
  TCadastroFornecedor* betaNaFrente() {
    AbreCadastroFornecedor();
    TCadastroFornecedor* f = telaAberta<TCadastroFornecedor>();
    if (!f) return nullptr;
    naFrente(f);
    f->showMaximized();
    return f->Fornec.Locate("fantasia", "BETA") ? f : nullptr;
  }
  // The prospect PROSP (sellers PEDRO and JOAO, the visits Visitas give) on
  // the visits page of the register opened from the menu, its grid focused.
  void visitasDeProsp(const QString& Visitas, TClientePotencial** Tela) {
    p_.executa("insert into clipot (recno,id_cliente,fantasia,nome,empresa,inclusao) values "
               "(1,1,'PROSP','PROSP LTDA','LOJA','2024-01-01')");
    p_.executa("delete from agenda");
    p_.executa("delete from vendedor where nome in ('PEDRO','JOAO')");
    p_.executa("insert into vendedor (nome,apelido) values ('PEDRO','PEDRO'),('JOAO','JOAO')");
    p_.executa("insert into agenda (recno,fantasia,vendedor,datainicio,contato) values " + Visitas);
    AbreClientePotencial();
    auto* c = telaAberta<TClientePotencial>();
    ASSERT_NE(c, nullptr);
    naFrente(c);
    c->Pagina->setCurrentWidget(c->PgVisitas);
    c->DbgAgenda->setFocus();
    QCoreApplication::processEvents();
    *Tela = c;
  }
  // The visit's seller as the F3 list hands him over.
  static void daVisitaA(TClientePotencial* c, const char* Vendedor) {
    c->Agenda.Edit();
    TField* v = c->Agenda.FieldByName("vendedor");
    v->SetReadOnly(false);
    v->SetAsString(Vendedor);
    v->SetReadOnly(true);
  }
  // PROSP's visit 71 (PEDRO, contact ANA; BAR's 72 holds JOAO at the same
  // moment) typed over on the visits page and not yet saved: JOAO given as
  // the seller (busy then), else BIA typed as the contact by keys.
  TClientePotencial* visitaDoProspDigitada(bool Vendedor) {
    TClientePotencial* c = nullptr;
    visitasDeProsp("(71,'PROSP','PEDRO','2024-02-01 10:00:00','ANA'),(72,'BAR','JOAO','2024-02-01 10:00:00','ANA')",
                   &c);
    if (!c || !c->CliPot.Locate("fantasia", "PROSP")) return nullptr;
    if (Vendedor) {
      daVisitaA(c, "JOAO");
    } else {
      clicaNaCelula(c->DbgAgenda, 0, "contato");
      for (const QChar ch : QStringLiteral("BIA")) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
    }
    return c->Agenda.State() == dsEdit ? c : nullptr;
  }
  kvtest::Partida p_;
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
  kvtest::GuardaGlobal nome_{NomeUsuarioLogado, QStringLiteral("PEDRO")};
  kvtest::GuardaGlobal pais_{pais, QStringLiteral("BRASIL")};
  kvtest::GuardaEmpresa empresa_{QStringLiteral("LOJA")};
  kvtest::GuardaGlobal estado_{EstadoEmpresa, QStringLiteral("BAHIA")};
  kvtest::GuardaGlobal confirma_{confirmaexclusao, false};
};

TEST_F(CadFornecedorTest, SemDireitoNaoAbre) {
  kvtest::DireitosDoLogado().clear();
  p_.roteiro.responde("OK");
  AbreCadastroFornecedor();
  EXPECT_EQ(p_.roteiro.textos().value(0),
            "ANA Você não tem Direito a Ver o Arquivo de Fornecedores, operação Abortada !!!");
  EXPECT_EQ(telaAberta<TCadastroFornecedor>(), nullptr);
}

// Enter walks a grid's columns: past the supplier's last it goes on to the
// pages at "Qualificação", past a contact's last back to its first; Tab on a
// last column leaves the grid.
TEST_F(CadFornecedorTest, EnterETabNasGrades) {
  AbreCadastroFornecedor();
  TCadastroFornecedor* f = telaAberta<TCadastroFornecedor>();
  ASSERT_NE(f, nullptr);
  naFrente(f);
  TDBGrid* g = f->DbgFornecedor;
  g->setFocus();
  g->SetSelectedIndex(0);
  teclaEm(g, Qt::Key_Return, "\r");
  EXPECT_EQ(g->SelectedIndex(), 1);
  EXPECT_EQ(f->focusWidget(), g);
  g->SetSelectedIndex(g->QuantasColunasVisiveis() - 1);
  teclaEm(g, Qt::Key_Tab, "\t");
  EXPECT_NE(f->focusWidget(), g);
  g->setFocus();
  teclaEm(g, Qt::Key_Return, "\r");
  EXPECT_EQ(f->Pagina->currentWidget(), f->Complemento);
  EXPECT_EQ(f->focusWidget(), f->DbTipoCli);
  ASSERT_TRUE(f->Fornec.Locate("fantasia", "BETA"));
  f->Pagina->setCurrentWidget(f->Contato);
  ASSERT_EQ(f->ContatoFornec.RecordCount(), 1);
  TDBGrid* c = f->DbgContatoFornec;
  c->setFocus();
  c->SetSelectedIndex(c->QuantasColunasVisiveis() - 1);
  teclaEm(c, Qt::Key_Return, "\r");
  EXPECT_EQ(c->SelectedIndex(), 0);
  EXPECT_EQ(f->focusWidget(), c);
}

TEST_F(CadFornecedorTest, ComoCadaChamadorAbre) {
  // The tables menu: the list, not modal.
  AbreCadastroFornecedor();
  TCadastroFornecedor* f = telaAberta<TCadastroFornecedor>();
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->isModal());
  EXPECT_EQ(f->Caption(), "3 Fornecedore(s)");
  f->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // "M": modal.
  p_.roteiro.janela({comoJanela<TCadastroFornecedor>([](TCadastroFornecedor* c) {
                       EXPECT_TRUE(c->isModal());
                       EXPECT_EQ(c->Fornec.RecordCount(), 3);
                     }),
                     resultado(2)});
  AbreCadastroFornecedor(QString(), QString(), "M");
  // An existing name lists it, modally.
  p_.roteiro.janela({comoJanela<TCadastroFornecedor>([](TCadastroFornecedor* c) {
                       EXPECT_TRUE(c->isModal());
                       EXPECT_EQ(c->Fornec.RecordCount(), 1);
                       EXPECT_EQ(c->Fornec.FieldByName("fantasia")->AsString(), "BETA");
                     }),
                     resultado(2)});
  AbreCadastroFornecedor("LOJA", "BETA", "M");
}

TEST_F(CadFornecedorTest, NovoNomeIncluiEFecha) {
  // A new name: one unsaved row; the first save closes the window by itself and
  // the caller gets the name saved.
  p_.roteiro.janela({comoJanela<TCadastroFornecedor>([this](TCadastroFornecedor* c) {
    EXPECT_EQ(c->Caption(), "Inclusão de Fornecedor");
    ASSERT_EQ(c->Fornec.State(), dsInsert);
    EXPECT_EQ(c->Fornec.FieldByName("nome")->AsString(), "DELTA");
    EXPECT_EQ(c->Fornec.FieldByName("tipocli")->AsString(), "BOM");
    EXPECT_EQ(c->Fornec.FieldByName("estado")->AsString(), "BAHIA");
    EXPECT_EQ(c->Fornec.FieldByName("uf")->AsString(), "BA");
    EXPECT_EQ(c->Fornec.FieldByName("empresa")->AsString(), "LOJA");
    EXPECT_EQ(p_.valor("select count(*) from fornec where fantasia='DELTA'"), "0");
    clica(c->BtGravar);
    EXPECT_EQ(c->Status0->text(), "Gravado");
  })});
  EXPECT_EQ(AbreCadastroFornecedor("LOJA", "DELTA", "M"), "DELTA");
  EXPECT_EQ(p_.roteiro.tomaFalhas().join('|'), "");
  EXPECT_EQ(p_.valor("select concat(id_fornecedor,tipocli) from fornec where fantasia='DELTA'"), "4BOM")
      << p_.roteiro.textos().join('|').toStdString();
  // Left without saving: nothing saved, no name back.
  p_.roteiro.janela({comoJanela<TCadastroFornecedor>([](TCadastroFornecedor* c) { clica(c->BtSaida); })});
  EXPECT_EQ(AbreCadastroFornecedor("LOJA", "EPSILON", "M"), "");
  EXPECT_EQ(p_.valor("select count(*) from fornec where fantasia='EPSILON'"), "0");
}

TEST_F(CadFornecedorTest, PaginasEstadoERenomeSoPeloFornecedor) {
  AbreCadastroFornecedor();
  TCadastroFornecedor* f = telaAberta<TCadastroFornecedor>();
  ASSERT_NE(f, nullptr);
  f->showMaximized();
  capturaFornecedor(f, "fornecedores");
  EXPECT_FALSE(f->ContatoFornec.Active());  // contacts only on their page
  // The seven day fields are told apart as the days to pay on credit.
  EXPECT_EQ(f->GrDiasPagar->title(), " Dias  para Pagamento a Prazo ");
  for (QWidget* p : {static_cast<QWidget*>(f->DbP1), static_cast<QWidget*>(f->DbP7)})
    EXPECT_TRUE(f->GrDiasPagar->isAncestorOf(p));
  // Picking a state completes its code and saves.
  ASSERT_TRUE(f->Fornec.Locate("fantasia", "ALFA"));
  clica(f->BtEditar);
  ASSERT_EQ(f->Fornec.State(), dsEdit);
  f->Fornec.FieldByName("estado")->SetAsString("BAHIA");
  f->Fornec.FieldByName("uf")->SetAsString("");
  f->DbEstadoApoio->setFocus();
  f->EstadoEscolhido();
  EXPECT_EQ(f->Fornec.State(), dsBrowse) << p_.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(p_.valor("select uf from fornec where recno=1"), "BA");
  // A supplier added from the list: the title counts the list after the save.
  EXPECT_EQ(f->Caption(), TituloListaFornecedor(3));
  clica(f->BtIncluir);
  ASSERT_EQ(f->Fornec.State(), dsInsert);
  f->Fornec.FieldByName("fantasia")->SetAsString("DELTA");
  f->Fornec.FieldByName("nome")->SetAsString("DELTA LTDA");
  f->Fornec.FieldByName("estado")->SetAsString("BAHIA");
  f->Fornec.FieldByName("uf")->SetAsString("BA");
  clica(f->BtGravar);
  ASSERT_EQ(f->Fornec.State(), dsBrowse) << p_.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(f->Caption(), TituloListaFornecedor(4));

  // An edit of ALFA cancelled, then a contact of BETA changed: nothing renamed.
  p_.executa("insert into estoque (empresa,codigo,fornecedor) values ('LOJA','900','ALFA')");
  ASSERT_TRUE(f->Fornec.Locate("fantasia", "ALFA"));
  clica(f->BtEditar);
  f->Fornec.FieldByName("fantasia")->SetAsString("BETA");
  clica(f->BtCancelar);
  ASSERT_TRUE(f->Fornec.Locate("fantasia", "BETA"));
  f->Pagina->tabBar()->setCurrentIndex(f->Pagina->indexOf(f->Contato));
  ASSERT_TRUE(f->ContatoFornec.Active());
  EXPECT_EQ(f->ContatoFornec.RecordCount(), 1);
  EXPECT_EQ(f->Ativo, &f->ContatoFornec);
  f->ContatoFornec.Edit();
  f->ContatoFornec.FieldByName("contato")->SetAsString("JOSE MARIA");
  clica(f->BtGravar);
  EXPECT_EQ(p_.valor("select contato from forneccontato where registro=2"), "JOSE MARIA");
  EXPECT_EQ(p_.valor("select fornecedor from estoque where codigo='900'"), "ALFA");
  // A contact without a name is refused.
  clica(f->BtIncluir);
  p_.roteiro.responde("OK");
  clica(f->BtGravar);
  EXPECT_EQ(p_.roteiro.textos().value(0), "ANA , defina o nome do contato desse registro.");
  EXPECT_EQ(f->ContatoFornec.State(), dsInsert);
  f->ContatoFornec.Cancel();

  // Delete: the products name the trade name; the razão social differs.
  f->Pagina->tabBar()->setCurrentIndex(f->Pagina->indexOf(f->Complemento));
  ASSERT_TRUE(f->Fornec.Locate("fantasia", "ALFA"));
  p_.roteiro.responde("OK");
  clica(f->BtExcluir);
  EXPECT_EQ(p_.roteiro.textos().value(1),
            "Este Registro está sendo utilizado no cadastro de Estoque, não é possivel excluir !!!");
  EXPECT_EQ(p_.valor("select count(*) from fornec where fantasia='ALFA'"), "1");
}

// A refusal that names the state leaves the user in the state's field: the list
// that opens there, closed by the window coming back to the front, neither moves
// the focus on nor saves again (which showed the refusal again at once).
TEST_F(CadFornecedorTest, RecusaDoEstadoDeixaOUsuarioNoCampoSemRepetir) {
  TCadastroFornecedor* f = nullptr;
  ASSERT_NO_FATAL_FAILURE(editaAlfa(&f));
  f->Fornec.FieldByName("estado")->SetAsString("");
  f->Fornec.FieldByName("uf")->SetAsString("");
  p_.roteiro.responde("OK");
  clica(f->BtGravar);
  QCoreApplication::processEvents();
  ASSERT_EQ(p_.roteiro.textos().size(), 1);
  EXPECT_TRUE(p_.roteiro.textos().value(0).contains("Estado do fornecedor")) << p_.roteiro.textos().value(0).toStdString();
  EXPECT_EQ(f->focusWidget(), f->DbEstado);
  // Whatever list the field dropped and the window closed again, nothing more.
  if (F3ComboSql) F3ComboSql->Close();
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  EXPECT_EQ(p_.roteiro.textos().size(), 1);
  EXPECT_EQ(f->focusWidget(), f->DbEstado);
  EXPECT_EQ(f->Fornec.State(), dsEdit);
  f->Fornec.Cancel();
}

// A click on a field while the window manager has not yet given the window the
// keyboard (a list or a message just closed): the keys typed meanwhile stay when
// the window gets the keyboard, and so does every key after them.
TEST_F(CadFornecedorTest, DigitadoLogoAposOCliqueFicaInteiro) {
  AbreCadastroFornecedor();
  TCadastroFornecedor* f = telaAberta<TCadastroFornecedor>();
  ASSERT_NE(f, nullptr);
  naFrente(f);
  clica(f->BtIncluir);
  ASSERT_EQ(f->Fornec.State(), dsInsert);
  f->Pagina->setCurrentIndex(0);
  QCoreApplication::processEvents();
  const std::pair<QLineEdit*, const char*> campos[] = {{f->DbEndereco, "RUA |DOS FORNECEDORES"},
                                                        {f->DbNumero, "12|34"}};
  for (const auto& [campo, partes] : campos) {
    SCOPED_TRACE(campo->objectName().toStdString());
    const QStringList texto = QString::fromLatin1(partes).split(u'|');
    // Another window has the keyboard.
    QWidget outra;
    outra.show();
    QApplication::setActiveWindow(&outra);
    ASSERT_FALSE(f->isActiveWindow());
    QTest::mouseClick(campo, Qt::LeftButton, Qt::NoModifier, campo->rect().center());
    QTest::keyClicks(campo, texto[0]);
    // The window manager hands the window the keyboard now.
    QApplication::setActiveWindow(f);
    ASSERT_TRUE(f->isActiveWindow());
    EXPECT_EQ(QApplication::focusWidget(), campo);
    QTest::keyClicks(campo, texto[1]);
    EXPECT_EQ(campo->text(), texto.join(QString()));
  }
  EXPECT_EQ(f->Fornec.FieldByName("endereco")->AsString(), u"RUA DOS FORNECEDORES");
  f->Fornec.Cancel();
}

// The qualification is one of its listed entries: text typed into it and saved
// is stored as the entry it begins ("ot" is OTIMO), and a text no entry begins
// leaves the stored qualification.
TEST_F(CadFornecedorTest, QualificacaoSoDaLista) {
  const struct {
    const char* digitado;
    const char* fica;
  } casos[] = {{"ot", "OTIMO"}, {"PESSIMO", "BOM"}, {"reg", "REGULAR"}};
  AbreCadastroFornecedor();
  TCadastroFornecedor* f = telaAberta<TCadastroFornecedor>();
  ASSERT_NE(f, nullptr);
  naFrente(f);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.digitado);
    p_.executa("update fornec set tipocli='BOM' where recno=1");
    f->Fornec.Refresh();
    ASSERT_TRUE(f->Fornec.Locate("fantasia", "ALFA"));
    clica(f->BtEditar);
    ASSERT_EQ(f->Fornec.State(), dsEdit);
    f->Pagina->setCurrentWidget(f->Complemento);
    QCoreApplication::processEvents();
    f->DbTipoCli->setFocus();
    QCoreApplication::processEvents();
    ASSERT_NE(f->DbTipoCli->lineEdit(), nullptr);
    f->DbTipoCli->lineEdit()->selectAll();
    QTest::keyClicks(f->DbTipoCli, QString::fromLatin1(c.digitado));
    clica(f->BtGravar);
    if (f->Fornec.State() != dsBrowse) f->Fornec.Cancel();
    EXPECT_EQ(p_.valor("select tipocli from fornec where recno=1"), QString::fromLatin1(c.fica))
        << p_.roteiro.textos().join('|').toStdString();
  }
}

// A fast typist's keys handed the register's window while a question or a
// message opens over it (the real message windows, keys and clicks through the
// window system) reach the field after the answer, in order, in the field clicked.
class CadFornecedorDigitacaoTest : public CadFornecedorTest {
protected:
  kvtest::GuardaTelasReais telas_;
  static void digita(QWidget* j, const char* texto) {
    for (const char* k = texto; *k; ++k) QTest::keyClick(j->windowHandle(), *k);
  }
};

TEST_F(CadFornecedorDigitacaoTest, PerguntaNaPrimeiraTeclaECepGuardamODigitado) {
  p_.executa("delete from cep");
  AbreCadastroFornecedor();
  TCadastroFornecedor* f = telaAberta<TCadastroFornecedor>();
  ASSERT_NE(f, nullptr);
  naFrente(f);
  ASSERT_TRUE(f->Fornec.Locate("fantasia", "ALFA"));
  f->Pagina->setCurrentIndex(0);
  QCoreApplication::processEvents();
  f->DbEndereco->setFocus();
  {
    RoteiroDialogos r(true);
    r.janela({[f](QObject*) { digita(f, "UA DO"); }, pressiona(QStringLiteral("BtSim"))});
    digita(f, "R");
    QCoreApplication::processEvents();
    EXPECT_EQ(r.textos(), QStringList({"ANA, deseja realmente alterar este Arquivo ?"}));
  }
  ASSERT_EQ(f->Fornec.State(), dsEdit);
  EXPECT_EQ(f->DbEndereco->text(), u"RUA DO");
  EXPECT_EQ(f->focusWidget(), f->DbEndereco);

  f->DbCep->setFocus();
  f->DbCep->selectAll();
  digita(f, "04101000");
  {
    RoteiroDialogos r(true);
    r.janela({[f](QObject*) { digita(f, "000"); }, pressiona(QStringLiteral("BtOk"))});
    kvtest::clicaPelaTela(f->DbNumero);
    digita(f, "2");
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_EQ(r.textos().size(), 1);
    EXPECT_TRUE(r.textos().value(0).startsWith(u"ANA, não encontrei o CEP [")) << r.textos().value(0).toStdString();
    // The notice of every register in its one colour, with the supplier register's words.
    EXPECT_TRUE(r.textos().value(0).endsWith(u"] na tabela de CEP assim que puder faça o cadastro desse novo "
                                             u"CEP !!!"))
        << r.textos().value(0).toStdString();
    EXPECT_EQ(r.mensagens().at(0).corFonte, clRed);
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(f->focusWidget(), f->DbNumero);
  EXPECT_EQ(f->DbNumero->text(), u"2000");
  f->Fornec.Cancel();
}

// A CEP whose new neighbourhood cannot be stored (the table held at another
// workstation past the wait): the failure is shown and the "Localizando CEP"
// banner goes with it, where it stayed over the register.
TEST_F(CadFornecedorTest, CepQueNaoGuardaOBairroAvisaETiraOAlerta) {
  p_.executa("delete from cep");
  p_.executa("insert into cep (cep,bairro,tipologradouro,logradouro,uf,cidade) values "
             "('41000-000','VALE NOVO','LARGO','DO CARMO','BA','SALVADOR')");
  p_.executa("delete from bairro where bairro='VALE NOVO'");
  TCadastroFornecedor* f = nullptr;
  ASSERT_NO_FATAL_FAILURE(editaAlfa(&f));
  QString falha;
  const kv::ManipuladorErro antes = kv::manipuladorErroAtual();
  kv::defineManipuladorErro([&](const QString& m) { falha = m; });
  const auto volta = qScopeGuard([&] {
    defineFalhaLancamento({});
    kv::defineManipuladorErro(antes);
  });
  defineFalhaLancamento([](const QString& Sql) { return Sql.startsWith(u"insert into bairro") ? 1205 : 0; });
  EXPECT_FALSE(kv::guarded([&] { f->Fornec.FieldByName("cep")->SetText("41000-000"); }));
  defineFalhaLancamento({});
  QCoreApplication::processEvents();
  EXPECT_FALSE(falha.isEmpty());
  ASSERT_FALSE(p_.roteiro.alertas().isEmpty());
  EXPECT_EQ(p_.roteiro.alertas().last(), "") << p_.roteiro.alertas().join('|').toStdString();
  EXPECT_EQ(p_.valor("select count(*) from bairro where bairro='VALE NOVO'"), "0");
  f->Fornec.Cancel();
}

// A number typed beyond what its column holds: the save is refused naming the
// field (the server kept its limit without a word), the row stays as typed and
// the window stays usable; corrected, it saves.
TEST_F(CadFornecedorTest, NumeroQueNaoCabeNaColunaERecusadoEODigitadoFica) {
  TCadastroFornecedor* f = nullptr;
  ASSERT_NO_FATAL_FAILURE(editaAlfa(&f));
  f->Pagina->tabBar()->setCurrentIndex(f->Pagina->indexOf(f->CondicoesComerciais));
  clica(f->DbP1);
  f->DbP1->selectAll();
  QTest::keyClicks(f->DbP1, "99999999999");
  p_.roteiro.responde("OK");
  clica(f->BtGravar);
  ASSERT_EQ(p_.roteiro.textos().size(), 1);
  EXPECT_EQ(p_.roteiro.textos().value(0),
            "ANA, o fornecedor não foi gravado: O campo [diaspagar1 (tabela fornec)] recebeu um valor fora do limite "
            "que ele guarda: nada foi gravado");
  EXPECT_EQ(f->Fornec.State(), dsEdit);
  EXPECT_EQ(f->DbP1->text(), "99999999999");
  EXPECT_EQ(p_.valor("select ifnull(diaspagar1,'vazio') from fornec where recno=1"), "vazio");
  naFrente(f);
  clica(f->DbP1);
  f->DbP1->selectAll();
  QTest::keyClicks(f->DbP1, "30");
  clica(f->BtGravar);
  EXPECT_EQ(f->Fornec.State(), dsBrowse) << p_.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(p_.valor("select diaspagar1 from fornec where recno=1"), "30");
}

TEST_F(CadFornecedorTest, OrdemFiltroEListaDeEmail) {
  QStringList linhas;
  for (int i = 0; i < 1001; ++i) linhas << QString("(%1,'F%2','F%2')").arg(i + 10).arg(i, 4, 10, QChar('0'));
  p_.executa("insert into fornec (recno,fantasia,nome) values " + linhas.join(','));
  // The area's filter pictures: on red, off blue.
  kvtest::FigurasFiltroTeste figuras;
  ASSERT_TRUE(figuras.Pronto());
  const auto corDoFiltro = &kvtest::FigurasFiltroTeste::Cor;
  AbreCadastroFornecedor();
  TCadastroFornecedor* f = telaAberta<TCadastroFornecedor>();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Fornec.RecordCount(), 1004);
  f->Ordena(3, "nome");
  EXPECT_EQ(f->Fornec.RecordCount(), 500);
  // Filter: name and quality together; every field empty leaves it off.
  clica(f->Filtro);
  f->EdNomeCliente->setText("f00");
  clica(f->SigaFiltro);
  EXPECT_EQ(f->Fornec.RecordCount(), 100);
  EXPECT_EQ(f->Filtro->toolTip(), "Filtro ativo");
  EXPECT_EQ(corDoFiltro(f->Filtro), QColor(Qt::red));
  EXPECT_EQ(f->Caption(), "100 Fornecedore(s)");
  clica(f->Filtro);
  clica(f->CancelaFiltro);
  EXPECT_EQ(f->Fornec.RecordCount(), 1004);
  EXPECT_TRUE(f->CondicaoFiltro.isEmpty());
  EXPECT_EQ(corDoFiltro(f->Filtro), QColor(Qt::blue));
  // The reopened list keeps its sort column's title green.
  EXPECT_EQ(f->DbgFornecedor->Columns()[3]->Title.Color, clGreen);
  EXPECT_EQ(f->DbgFornecedor->Columns()[2]->Title.Color, Variaveis->CorSolida.Color);
  clica(f->Filtro);
  clica(f->LimparFiltro);
  clica(f->SigaFiltro);
  EXPECT_EQ(f->Filtro->toolTip(), "Filtrar fornecedor");

  // The e-mail list: one line, suppliers without an address left out; a path is refused.
  clica(f->ListaEmail);
  f->NomeLista->setText("../fora");
  p_.roteiro.responde("OK");
  clica(f->SigaListaEmail);
  EXPECT_TRUE(f->PnListaEmail->isVisible());
  f->NomeLista->setText("fornecedores.TXT");
  p_.roteiro.responde("OK");
  clica(f->SigaListaEmail);
  QFile arquivo(figuras.Pasta() + "/txt/fornecedores.TXT.txt");
  ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
  EXPECT_EQ(arquivo.readAll(), "ALFA<a@alfa.com>;GAMA<g@gama.com>;");
}

// Esc in the search edit and in the filter's fields closes the panel only; the
// register stays open, and Esc on its grid then closes it.
TEST_F(CadFornecedorTest, EscNosPaineisDeBuscaEFiltroFechaSoOPainel) {
  AbreCadastroFornecedor();
  TCadastroFornecedor* f = telaAberta<TCadastroFornecedor>();
  ASSERT_NE(f, nullptr);
  naFrente(f);
  clica(f->BtBusca);
  ASSERT_TRUE(f->EdCliente->hasFocus());
  QTest::keyClick(f->EdCliente, Qt::Key_Escape);
  EXPECT_FALSE(f->PnPesquisar->isVisible());
  EXPECT_TRUE(f->isVisible());
  clica(f->Filtro);
  for (QLineEdit* campo : {f->EdNomeCliente, f->EdCidade}) {
    f->PnFiltro->setVisible(true);
    campo->setFocus();
    QTest::keyClick(campo, Qt::Key_Escape);
    EXPECT_FALSE(f->PnFiltro->isVisible()) << campo->objectName().toStdString();
    EXPECT_TRUE(f->isVisible());
  }
  EXPECT_EQ(QApplication::focusWidget(), f->DbgFornecedor);
  QTest::keyClick(f->DbgFornecedor, Qt::Key_Escape);
  EXPECT_FALSE(f->isVisible());
}

// Changing to the contacts or the ratings page focuses their grid, whose titles
// are dark grey with the first green, and whose selected cell is yellow.
TEST_F(CadFornecedorTest, ContatosEAvaliacoesAoMudarDePagina) {
  p_.executa("insert into fornecavaliacao (registro) values (2)");
  TCadastroFornecedor* f = betaNaFrente();
  ASSERT_NE(f, nullptr);
  for (auto [pagina, grade, dados] :
       {std::tuple<QWidget*, TDBGrid*, TDataSet*>{f->Contato, f->DbgContatoFornec, &f->ContatoFornec},
        std::tuple<QWidget*, TDBGrid*, TDataSet*>{f->Avaliacao, f->DbgAvaliacao, &f->FornecAvaliacao}}) {
    SCOPED_TRACE(pagina->objectName().toStdString());
    f->Pagina->setCurrentWidget(pagina);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), grade);
    ASSERT_EQ(dados->RecordCount(), 1);
    ASSERT_GE(grade->Columns().Count(), 2);
    EXPECT_EQ(grade->Columns()[0]->Title.Color, clGreen);
    EXPECT_EQ(grade->Columns()[1]->Title.Color, TColor(6052956));
    EXPECT_EQ(grade->Columns()[1]->Title.Font.Color, clWhite);
    const QImage imagem = grade->grab().toImage();
    const QRect celula = grade->visualRect(grade->currentIndex());
    ASSERT_TRUE(celula.isValid());
    EXPECT_EQ(imagem.pixelColor(grade->viewport()->mapTo(grade, celula.topLeft() + QPoint(2, 2))), QColor(Qt::yellow));
  }
}

// A new contact or rating of ALFA typed while 12 deletes ALFA: saved with the
// button while 12 holds ALFA's row (then deletes it), or left by the arrow key
// after 12 deleted it, the row is never stored under a supplier that no longer
// exists, and a0 is told nothing was stored.
TEST_F(CadFornecedorTest, ContatoEAvaliacaoNovosDeFornecedorExcluidoEmOutraEstacaoNaoFicam) {
  kvtest::DuasEstacoes e(p_.amb);
  const char* recusa = "ANA, o fornecedor [ALFA] foi excluído em outra estação: nada foi gravado !!!";
  // ALFA as stored at first, on the register's page of one of its lists.
  const auto alfaNaPagina = [this](bool Contato) -> TCadastroFornecedor* {
    p_.executa("delete from fornec where recno=1");
    p_.executa("insert into fornec (recno,id_fornecedor,fantasia,nome,empresa,estado,uf,contribuinte) values "
               "(1,1,'ALFA','ALFA LTDA','LOJA','BAHIA','BA','F')");
    AbreCadastroFornecedor();
    TCadastroFornecedor* f = telaAberta<TCadastroFornecedor>();
    if (!f || !f->Fornec.Locate("fantasia", "ALFA")) return nullptr;
    naFrente(f);
    f->Pagina->setCurrentWidget(Contato ? f->Contato : f->Avaliacao);
    QCoreApplication::processEvents();
    return f;
  };
  for (const bool pelaSeta : {false, true})
    for (const char* tabela : {"forneccontato", "fornecavaliacao"}) {
      SCOPED_TRACE(std::string(tabela) + (pelaSeta ? " pela seta" : " pelo botão"));
      const bool contato = QLatin1String(tabela) == QLatin1String("forneccontato");
      TCadastroFornecedor* f = alfaNaPagina(contato);
      ASSERT_NE(f, nullptr);
      TDataSet* d = contato ? static_cast<TDataSet*>(&f->ContatoFornec) : &f->FornecAvaliacao;
      clica(f->BtIncluir);
      ASSERT_EQ(d->State(), dsInsert);
      if (contato) {
        d->FieldByName("contato")->SetAsString("JOSE");
      } else {
        d->FieldByName("ocorrenciaquem")->SetAsString("JOSE");
        d->FieldByName("ocorrenciaquando")->SetAsString("01/02/2024");
        d->FieldByName("pontuacao")->SetAsString("5");
        d->FieldByName("descricao")->SetAsString("ATRASO");
      }
      p_.roteiro.limpa();
      if (pelaSeta) {
        e.B.executa("delete from fornec where recno=1");
        teclaEm(contato ? f->DbgContatoFornec : f->DbgAvaliacao, Qt::Key_Down);
        QCoreApplication::processEvents();
      } else {
        EXPECT_TRUE(e.B.seguraAteOutraEsperar({"select recno from fornec where recno=1 for update"},
                                              "from fornec where recno", [&] { clica(f->BtGravar); },
                                              {"delete from fornec where recno=1"}));
      }
      EXPECT_EQ(p_.roteiro.textos(), QStringList{recusa});
      EXPECT_EQ(p_.valor(QString("select count(*) from %1 where registro=1").arg(tabela)), "0");
      EXPECT_EQ(d->State(), dsBrowse);
      f->Close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  // With ALFA in place the same row is stored.
  TCadastroFornecedor* f = alfaNaPagina(true);
  ASSERT_NE(f, nullptr);
  clica(f->BtIncluir);
  f->ContatoFornec.FieldByName("contato")->SetAsString("JOSE");
  p_.roteiro.limpa();
  teclaEm(f->DbgContatoFornec, Qt::Key_Down);
  QCoreApplication::processEvents();
  EXPECT_TRUE(p_.roteiro.textos().isEmpty()) << p_.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(p_.valor("select contato from forneccontato where registro=1"), "JOSE");
  EXPECT_EQ(f->ContatoFornec.State(), dsBrowse);
}

// A click where the window shows the point of the control.
void clicaNoPonto(QWidget* w, QPoint ponto) {
  QWindow* janela = w->window()->windowHandle();
  ASSERT_NE(janela, nullptr);
  QTest::mouseClick(janela, Qt::LeftButton, Qt::NoModifier, janela->mapFromGlobal(w->mapToGlobal(ponto)));
  QCoreApplication::processEvents();
}

// A click on the cell of the grid's row Linha, column of the field Campo.
void clicaNaCelula(TDBGrid* g, int Linha, const char* Campo) {
  const int c = IndiceColunaGrade(g, QString::fromLatin1(Campo));
  ASSERT_GE(c, 0) << Campo;
  const QModelIndex i = g->model()->index(Linha, c);
  g->scrollTo(i);  // as the clerk scrolls to a column off the window
  clicaNoPonto(g->viewport(), g->visualRect(i).center());
}

// How the clerk leaves the row being typed on a register's page: 'p' the
// first page's tab, 't' the list's title "fantasia", else the list's row of
// Fantasia clicked.
void clicaParaSair(TDBGrid* lista, QTabWidget* Pagina, char Por, const char* Fantasia) {
  if (Por == 'p') {
    QTabBar* abas = Pagina->tabBar();
    clicaNoPonto(abas, abas->tabRect(0).center());
  } else if (Por == 't') {
    QHeaderView* h = lista->horizontalHeader();
    const int i = IndiceColunaGrade(lista, "fantasia");
    clicaNoPonto(h->viewport(), QPoint(h->sectionViewportPosition(i) + h->sectionSize(i) / 2, h->height() / 2));
  } else {
    int linha = -1;
    for (int r = 0; r < lista->model()->rowCount(); ++r)
      if (lista->model()->index(r, IndiceColunaGrade(lista, "fantasia")).data().toString() == QLatin1String(Fantasia))
        linha = r;
    ASSERT_GE(linha, 0);
    clicaNaCelula(lista, linha, "fantasia");
  }
}

// A contact or rating of BETA typed on its page by keys and not yet saved,
// when the clerk clicks GAMA's row, the suppliers' title "fantasia" or the
// first page's tab (each reads BETA's lists again): it is stored first, with
// its checks, where the lists read again dropped it (and a new contact refused
// by its check went on to GAMA, losing the phone typed); refused, the message
// is shown, nothing is stored and the register stays on BETA's page with the
// row as typed.
TEST_F(CadFornecedorTest, ContatoOuAvaliacaoDigitadosAoMudarDeFornecedorGravadosOuRecusados) {
  struct Caso {
    bool avaliacao;  // the ratings' page, else the contacts'
    bool novo;       // a new row (Insert key), else BETA's row edited
    const char* campo;
    const char* digitado;
    char por;           // 'l' GAMA's row clicked, 't' the title "fantasia", 'p' the first page's tab
    const char* aviso;  // empty: stored, and the move happened
  };
  for (const Caso& k : {Caso{false, false, "telefone", "4444", 'l', ""},
                        Caso{false, false, "telefone", "4444", 't', ""},
                        Caso{false, false, "telefone", "4444", 'p', ""},
                        Caso{false, true, "telefone", "4444", 'l', "ANA , defina o nome do contato desse registro."},
                        Caso{false, true, "telefone", "4444", 'p', "ANA , defina o nome do contato desse registro."},
                        Caso{true, false, "descricao", "ATRASO", 'l', ""},
                        Caso{true, false, "descricao", "ATRASO", 'p', ""},
                        Caso{true, true, "descricao", "ATRASO", 'l',
                             "ANA , defina o nome do responsável desse registro."}}) {
    SCOPED_TRACE(std::string(k.avaliacao ? "avaliacao " : "contato ") + (k.novo ? "novo " : "") + k.por);
    TCadastroFornecedor* f = betaComUmContatoEUmaAvaliacao();
    ASSERT_NE(f, nullptr);
    f->Pagina->setCurrentWidget(k.avaliacao ? f->Avaliacao : f->Contato);
    QCoreApplication::processEvents();
    TDBGrid* g = k.avaliacao ? f->DbgAvaliacao : f->DbgContatoFornec;
    TDataSet* d = k.avaliacao ? static_cast<TDataSet*>(&f->FornecAvaliacao) : &f->ContatoFornec;
    const char* tabela = k.avaliacao ? "fornecavaliacao" : "forneccontato";
    ASSERT_EQ(d->RecordCount(), 1);
    if (k.novo) {
      g->setFocus();
      teclaEm(g, Qt::Key_Insert);
      ASSERT_EQ(d->State(), dsInsert);
    }
    clicaNaCelula(g, k.novo ? g->currentIndex().row() : 0, k.campo);
    ASSERT_TRUE(g->SelectedField() && !g->SelectedField()->FieldName().compare(QLatin1String(k.campo), Qt::CaseInsensitive));
    for (const QChar ch : QString::fromLatin1(k.digitado)) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
    ASSERT_TRUE(d->State() == dsEdit || d->State() == dsInsert);
    p_.roteiro.limpa();
    TDBGrid* lista = f->DbgFornecedor;
    QWidget* pagina = f->Pagina->currentWidget();
    clicaParaSair(lista, f->Pagina, k.por, "GAMA");
    const QString campo = QString::fromLatin1(k.campo);
    if (!*k.aviso) {
      EXPECT_TRUE(p_.roteiro.textos().isEmpty()) << p_.roteiro.textos().join('/').toStdString();
      EXPECT_EQ(p_.valor(QString("select group_concat(%1) from %2 where registro=2").arg(campo, tabela)), k.digitado);
      EXPECT_EQ(d->State(), dsBrowse);
      if (k.por == 'l') EXPECT_EQ(f->Fornec.FieldByName("fantasia")->AsString(), "GAMA");
      if (k.por == 'p') EXPECT_EQ(f->Pagina->currentIndex(), 0);
    } else {
      EXPECT_TRUE(p_.roteiro.textos().join('/').contains(QString::fromUtf8(k.aviso)))
          << p_.roteiro.textos().join('/').toStdString();
      EXPECT_EQ(p_.valor(QString("select count(*) from %1").arg(tabela)), "1");
      EXPECT_EQ(f->Fornec.FieldByName("fantasia")->AsString(), "BETA");
      EXPECT_EQ(f->Pagina->currentWidget(), pagina);
      EXPECT_EQ(d->State(), dsInsert);
      EXPECT_EQ(d->FieldByName(campo)->AsString(), k.digitado);
    }
    f->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// A new contact or rating row begun by Insert on BETA's page and left with
// nothing typed in it, when the clerk clicks GAMA's row, the suppliers' title
// or the first page's tab: the row is dropped and the move happens, where its
// name's check refused the move (the defaults the row starts with counted as
// typed).
TEST_F(CadFornecedorTest, ContatoOuAvaliacaoNovosIntocadosDescartadosAoMudarDeFornecedor) {
  for (const bool avaliacao : {false, true})
    for (const char por : {'l', 't', 'p'}) {
      SCOPED_TRACE(std::string(avaliacao ? "avaliacao " : "contato ") + por);
      TCadastroFornecedor* f = betaComUmContatoEUmaAvaliacao();
      ASSERT_NE(f, nullptr);
      f->Pagina->setCurrentWidget(avaliacao ? f->Avaliacao : f->Contato);
      QCoreApplication::processEvents();
      TDBGrid* g = avaliacao ? f->DbgAvaliacao : f->DbgContatoFornec;
      TDataSet* d = avaliacao ? static_cast<TDataSet*>(&f->FornecAvaliacao) : &f->ContatoFornec;
      const char* tabela = avaliacao ? "fornecavaliacao" : "forneccontato";
      g->setFocus();
      teclaEm(g, Qt::Key_Insert);
      ASSERT_EQ(d->State(), dsInsert);
      p_.roteiro.limpa();
      clicaParaSair(f->DbgFornecedor, f->Pagina, por, "GAMA");
      QCoreApplication::processEvents();
      EXPECT_TRUE(p_.roteiro.textos().isEmpty()) << p_.roteiro.textos().join('/').toStdString();
      EXPECT_EQ(p_.valor(QString("select count(*) from %1").arg(tabela)), "1");
      EXPECT_EQ(d->State(), dsBrowse);
      if (por == 'l') EXPECT_EQ(f->Fornec.FieldByName("fantasia")->AsString(), "GAMA");
      if (por == 'p') EXPECT_EQ(f->Pagina->currentIndex(), 0);
      f->Close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(CadFornecedorTest, RotulosAbremSuasTabelas) {
  QStringList abertas;
  DefineAbreTabela([&](const QString& Tabela, const QString& Modo, const QString& Direito, QWidget* Foco,
                       const QString&) {
    abertas << Tabela + '|' + Modo + '|' + Direito + '|' + (Foco ? Foco->objectName() : QString());
  });
  AbreCadastroFornecedor();
  TCadastroFornecedor* f = telaAberta<TCadastroFornecedor>();
  ASSERT_NE(f, nullptr);
  const auto clicaNaPagina = [f](QWidget* w) {
    for (int i = 0; i < f->Pagina->count(); ++i)
      if (f->Pagina->widget(i)->isAncestorOf(w)) f->Pagina->setCurrentIndex(i);
    clica(w);
  };
  clicaNaPagina(f->LbCidade);
  clicaNaPagina(f->LbFornecAtividade);
  clicaNaPagina(f->LbEstado);
  DefineAbreTabela({});
  EXPECT_EQ(abertas, (QStringList{"cidade|M|cidadever|DbCidade",
                                  "atividad|M|clienteveratividadetipocli|FornecDbAtividade",
                                  "estado|M|estadover|DbgFornecedor"}));
  EXPECT_EQ(f->LbCep->toolTip(), "Click aqui para Editar a Tabela de CEP");
}

TEST_F(CadFornecedorTest, ListasAoEntrar) {
  p_.executa("delete from cidade");
  p_.executa("insert into cidade (cidade) values ('RECIFE'),('SALVADOR'),('SAO PAULO')");
  AbreCadastroFornecedor();
  TCadastroFornecedor* f = telaAberta<TCadastroFornecedor>();
  ASSERT_NE(f, nullptr);
  // Entering the city drops the cities under it; the state, the states.
  f->activateWindow();
  QCoreApplication::processEvents();
  f->DbCidade->setFocus();
  QCoreApplication::processEvents();
  ASSERT_NE(F3ComboSql, nullptr);
  EXPECT_TRUE(F3ComboSql->isVisible());
  EXPECT_EQ(F3ComboSql->Query.RecordCount(), 3);
  F3ComboSql->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  f->activateWindow();
  QCoreApplication::processEvents();
  f->DbEstado->setFocus();
  QCoreApplication::processEvents();
  ASSERT_NE(F3ComboSql, nullptr);
  EXPECT_EQ(F3ComboSql->Query.RecordCount(), p_.valor("select count(*) from estado").toInt());
  F3ComboSql->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The state is one of the listed states: "São" typed in its list and Enter, or
// a click away from it, is SÃO PAULO (with its code), never the typed text; a
// text no state starts with leaves the field as it was.
TEST_F(CadFornecedorTest, EstadoDigitadoNaListaFicaOEstadoListado) {
  const struct Caso {
    const char* digitado;
    bool enter;  // otherwise the user clicks another field
    const char* estado;
    const char* uf;  // the code the choice completes; nullptr: not asked
  } casos[] = {{"São", true, "SÃO PAULO", "SP"}, {"São", false, "SÃO PAULO", nullptr}, {"Xyz", true, "BAHIA", "BA"}};
  p_.executa("update fornec set estado='BAHIA',uf='BA' where fantasia='ALFA'");
  AbreCadastroFornecedor();
  TCadastroFornecedor* f = telaAberta<TCadastroFornecedor>();
  ASSERT_NE(f, nullptr);
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.digitado) + (c.enter ? " Enter" : " clique"));
    ASSERT_TRUE(f->Fornec.Locate("fantasia", "ALFA"));
    clica(f->BtEditar);
    ASSERT_EQ(f->Fornec.State(), dsEdit);
    f->Fornec.FieldByName("estado")->SetAsString("BAHIA");
    f->Fornec.FieldByName("uf")->SetAsString("BA");
    f->activateWindow();
    f->DbgFornecedor->setFocus();  // the state's edit is entered anew
    QCoreApplication::processEvents();
    f->DbEstado->setFocus();
    QCoreApplication::processEvents();
    ASSERT_NE(F3ComboSql, nullptr);
    F3ComboSql->EditF2->selectAll();
    // Typed key by key, "ã" included (each key with its letter).
    for (const QChar ch : QString::fromUtf8(c.digitado))
      QTest::sendKeyEvent(QTest::Click, F3ComboSql->EditF2, Qt::Key(ch.toUpper().unicode()), QString(ch),
                          Qt::NoModifier);
    if (c.enter) {
      QTest::keyClick(F3ComboSql->EditF2, Qt::Key_Return);
    } else {
      f->activateWindow();
      F3ComboSql->FormDeactivate(F3ComboSql);
    }
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f->Fornec.FieldByName("estado")->AsString(), QString::fromUtf8(c.estado));
    if (c.uf) EXPECT_EQ(f->Fornec.FieldByName("uf")->AsString(), QString::fromUtf8(c.uf));
    if (f->Fornec.State() == dsEdit) f->Fornec.Cancel();
  }
}

TEST_F(CadFornecedorTest, ListagemAnaliticaComTodosOsPares) {
  // The print panel's record cards: every pair of the card prints (seventeen,
  // beyond the sixteen the card form once held), read back from a PDF.
  p_.executa("update fornec set dadosbancarios='BANCO 1 AG 2',fax='7133330000' where fantasia='ALFA'");
  QTemporaryDir pasta;
  const QString pdf = pasta.filePath("analitica.pdf");
  int previas = 0;
  DefineVisualizacaoRelatorio([&](QObject*, TRLReport*, std::shared_ptr<const kv::rel::Paginas> p) {
    ++previas;
    ASSERT_TRUE(kv::rel::GravaPdf(*p, pdf));
  });
  AbreCadastroFornecedor();
  TCadastroFornecedor* f = telaAberta<TCadastroFornecedor>();
  ASSERT_NE(f, nullptr);
  clica(f->BtImprimir);
  ASSERT_TRUE(f->PnImprimir->isVisible());
  f->CbTipoListagem->setCurrentRow(0);
  clica(f->SigaImprimir);
  DefineVisualizacaoRelatorio({});
  ASSERT_EQ(previas, 1);
  QProcess texto;
  texto.start("pdftotext", {"-layout", pdf, "-"});
  ASSERT_TRUE(texto.waitForFinished(30000));
  const QString lido = QString::fromUtf8(texto.readAllStandardOutput());
  for (const char* s : {"Cadastro de Fornecedor Analítico", "(Todo o Arquivo) (Total de Fornecedores 3)", "ALFA LTDA",
                        "GAMA ME", "Nome", "D.Bancários:", "BANCO 1 AG 2", "FAX:", "7133330000"})
    EXPECT_TRUE(lido.contains(QString::fromUtf8(s))) << s << "\n" << lido.toStdString();
  QProcess qpdf;
  qpdf.start("qpdf", {"--check", pdf});
  ASSERT_TRUE(qpdf.waitForFinished(30000));
  EXPECT_EQ(qpdf.exitCode(), 0) << qpdf.readAllStandardOutput().toStdString();
  EXPECT_FALSE(f->PnImprimir->isVisible());
}

// A user template: the trade names of the pool's first dataset, one per row, and
// the title it was run with.
std::unique_ptr<TRLReport> modeloFornecedoresTeste(const ContextoModelo& c) {
  auto r = std::make_unique<TRLReport>(QStringLiteral("fornecedores"));
  r->DataSource = c.Pool->Frx(QStringLiteral("Frx01"));
  auto* cab = new TRLBand(r.get(), btHeader, QStringLiteral("Cabecalho"));
  auto* t = new TRLLabel(cab, QStringLiteral("Titulo"), c.Variavel(QStringLiteral("TituloPrincipal")));
  t->Width = 400;
  auto* det = new TRLBand(r.get(), btDetail, QStringLiteral("Detalhe"));
  auto* d = new TRLDBText(det, QStringLiteral("Fantasia"));
  d->DataField = QStringLiteral("fantasia");
  d->Width = 400;
  return r;
}

QStringList textosDoElemento(const kv::rel::Paginas& p, const QString& elemento) {
  QStringList l;
  for (const kv::rel::Pagina& pg : p.Lista)
    for (const kv::rel::Item& i : pg.Itens)
      if (i.Elemento == elemento && i.Tipo == kv::rel::TipoItem::Texto) l << i.Texto;
  return l;
}

TEST_F(CadFornecedorTest, ModeloDoUsuarioSobreAListaDaJanela) {
  InstalaJanelaRelatorioFast();
  RegistraModeloRelatorio("fornecedorescidade.fr3", modeloFornecedoresTeste);
  p_.executa("delete from impressaotipo");
  // The same title in another module, stored first, and an inactive template.
  p_.executa("insert into impressaotipo (recno,modulo,tituloformulario,nomeformulario,ativo) values "
             "(1,'Cadastro Cliente','Fornecedores da cidade','naoexiste.fr3','S'),"
             "(2,'Cadastro Fornecedor','Fornecedores da cidade','fornecedorescidade.fr3','S'),"
             "(3,'Cadastro Fornecedor','Desativado','fornecedorescidade.fr3','N'),"
             "(4,'Cadastro Fornecedor','Sem modelo','outro.fr3','S')");
  p_.executa("update fornec set cidade='SALVADOR' where fantasia in ('ALFA','GAMA')");
  p_.executa("update fornec set nome='ZETA ME' where fantasia='ALFA'");
  AbreCadastroFornecedor();
  TCadastroFornecedor* f = telaAberta<TCadastroFornecedor>();
  ASSERT_NE(f, nullptr);
  QStringList tipos;
  for (int i = 0; i < f->CbTipoListagem->count(); ++i) tipos << f->CbTipoListagem->item(i)->text();
  EXPECT_EQ(tipos, (QStringList{"Listagem Analítica", "Fornecedores da cidade", "Sem modelo"}));
  // The window's list: filtered by city, then ordered by the razão social.
  clica(f->Filtro);
  f->EdCidade->setText("SALVADOR");
  clica(f->SigaFiltro);
  f->Ordena(3, "nome");
  ASSERT_EQ(f->Fornec.RecordCount(), 2);

  clica(f->BtImprimir);
  f->CbTipoListagem->setCurrentRow(1);
  p_.roteiro.janela({comoJanela<TPreImprimeFast>([&](TPreImprimeFast* j) {
                       EXPECT_TRUE(f->isMinimized()) << "the register steps aside";
                       const auto pags = j->Paginas();
                       ASSERT_TRUE(pags);
                       EXPECT_EQ(textosDoElemento(*pags, "Titulo"), QStringList{"Fornecedores da cidade"});
                       EXPECT_EQ(textosDoElemento(*pags, "Fantasia"), (QStringList{"GAMA", "ALFA"}));
                     }),
                     pressiona("BtSair")});
  clica(f->SigaImprimir);
  EXPECT_TRUE(p_.roteiro.tomaFalhas().isEmpty());
  EXPECT_EQ(DbFrp, nullptr);
  EXPECT_TRUE(f->isMaximized());
  naFrente(f);
  EXPECT_EQ(QApplication::focusWidget(), f->DbgFornecedor);
  EXPECT_FALSE(f->PnImprimir->isVisible());
  EXPECT_EQ(f->Fornec.RecordCount(), 2) << "the list stays as it was";

  // A title whose template the program does not have: the missing-template message.
  clica(f->BtImprimir);
  f->CbTipoListagem->setCurrentRow(2);
  p_.roteiro.responde("OK");
  clica(f->SigaImprimir);
  EXPECT_EQ(p_.roteiro.textos().value(0), "ANA, o modelo de relatório [outro.fr3] não existe nesta versão do sistema !!!");
  EXPECT_TRUE(f->isMaximized());
  RemoveModeloRelatorio("fornecedorescidade.fr3");
}

TEST_F(CadFornecedorTest, F3NaColunaEmpresaConsultaAsEmpresasDoGrupo) {
  p_.executa("delete from empresa");
  p_.executa("insert into empresa (descricao,ativo) values ('LOJA','S'),('FILIAL','S'),('VELHA','N')");
  p_.executa("delete from visiemp");
  MontaEmpresasVisiveisDoPrograma();
  AbreCadastroFornecedor();
  TCadastroFornecedor* f = telaAberta<TCadastroFornecedor>();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->Fornec.Locate("fantasia", "BETA"));
  // On another column F3 looks nothing up.
  f->DbgFornecedor->SetSelectedIndex(IndiceColunaGrade(f->DbgFornecedor, "fantasia"));
  teclaEm(f->DbgFornecedor, Qt::Key_F3);
  EXPECT_EQ(f->Fornec.State(), dsBrowse);
  // On the company column: the edit's question, and "NAO" leaves it.
  f->DbgFornecedor->SetSelectedIndex(IndiceColunaGrade(f->DbgFornecedor, "empresa"));
  p_.roteiro.responde("NAO");
  teclaEm(f->DbgFornecedor, Qt::Key_F3);
  EXPECT_EQ(p_.roteiro.textos().value(0), "ANA, deseja realmente alterar este Arquivo ?");
  EXPECT_EQ(f->Fornec.State(), dsBrowse);
  // "SIM": the group's active companies, the one typed goes into the row.
  p_.roteiro.responde("SIM");
  p_.roteiro.janela({comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) {
                       EXPECT_EQ(j->windowTitle(), "Empresas do Grupo");
                       EXPECT_EQ(j->Query.RecordCount(), 2);
                     }),
                     digita("FIL"), tecla(Qt::Key_Return)});
  teclaEm(f->DbgFornecedor, Qt::Key_F3);
  EXPECT_TRUE(p_.roteiro.tomaFalhas().isEmpty());
  ASSERT_EQ(f->Fornec.State(), dsEdit);
  EXPECT_EQ(f->Fornec.FieldByName("empresa")->AsString(), "FILIAL");
  // The register is free and takes the keyboard back, on its grid.
  naFrente(f);
  EXPECT_EQ(QApplication::focusWidget(), f->DbgFornecedor);
  clica(f->BtCancelar);
  EXPECT_EQ(p_.valor("select empresa from fornec where fantasia='BETA'"), "LOJA");
}

TEST_F(CadFornecedorTest, ClientePotencial) {
  QStringList linhas;
  for (int i = 0; i < 120; ++i)
    linhas << QString("(%1,%1,'P%2','P%2','LOJA','%3','%4',date_add('2024-01-01',interval %1 minute))")
                  .arg(i + 1)
                  .arg(i, 3, 10, QChar('0'))
                  .arg(i % 2 ? "PEDRO" : "JOAO")
                  .arg(i < 3 ? QString("p%1@x.com").arg(i) : QString());
  p_.executa("insert into clipot (recno,id_cliente,fantasia,nome,empresa,vendedor,email,inclusao) values " + linhas.join(','));
  AbreClientePotencial();
  auto* c = telaAberta<TClientePotencial>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->CliPot.RecordCount(), 100);
  EXPECT_EQ(c->Caption(), "120 Cliente(s) Potencial(is) Mostrado apenas 100 - use Filtro");
  c->showMaximized();
  capturaFornecedor(c, "clientepotencial");
  // The listing's e-mail file holds the listed rows.
  QTemporaryDir pasta;
  kvtest::GuardaGlobal programa{PastaPrograma, pasta.path()};
  kvtest::GuardaGlobal unidade{UnidadePrograma, QString()};
  clica(c->BtListaEmail);
  c->NomeLista->setText("prospects");
  p_.roteiro.responde("OK");
  clica(c->SigaListaEmail);
  QFile arquivo(pasta.path() + "/txt/prospects.txt");
  ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
  EXPECT_EQ(arquivo.readAll(), "P000<p0@x.com>;P001<p1@x.com>;P002<p2@x.com>;");
  // Ordering is refused while a prospect is being edited.
  p_.roteiro.responde("SIM");
  c->CliPot.Edit();
  p_.roteiro.responde("OK");
  c->Ordena(4, "fantasia");
  EXPECT_EQ(p_.roteiro.textos().value(2),
            "ANA Você está em modo de Inclusão não é possível redefinir order de exibição !!!");
  c->CliPot.Cancel();
  c->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // A seller without the right sees only his own prospects.
  kvtest::DireitosDoLogado().removeAll("cliveroutrovendedor");
  AbreClientePotencial();
  c = telaAberta<TClientePotencial>();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->EdVendedor->isReadOnly());
  EXPECT_EQ(c->CliPot.RecordCount(), 60);
  EXPECT_EQ(c->Caption(), "60 Cliente(s) Potencial(is)");
  c->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The prospect's visits: the agenda's columns with the note beside them, the
// buttons acting on a visit once its grid was entered; Enter and Tab walk the
// prospect grid as in the other registers.
// A new visit of PROSP typed while 12 deletes or renames PROSP: saved, it is
// not stored under a name no prospect has, and the user is told; with PROSP as
// read the visit is stored.
TEST_F(CadFornecedorTest, VisitaNovaDeClientePotencialExcluidoOuRenomeadoEmOutraEstacaoNaoFica) {
  kvtest::DuasEstacoes e(p_.amb);
  const struct {
    const char* outra;  // what 12 does before the save
    bool gravada;
  } casos[] = {{"delete from clipot where recno=1", false},
               {"update clipot set fantasia='PROSPECTO' where recno=1", false},
               {nullptr, true}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.outra ? k.outra : "nada");
    p_.executa("delete from clipot");
    TClientePotencial* c = nullptr;
    visitasDeProsp("(73,'BAR','JOAO','2024-02-01 10:00:00','ANA')", &c);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->Agenda.RecordCount(), 0);
    teclaEm(c->DbgAgenda, Qt::Key_Down);
    ASSERT_EQ(c->Agenda.State(), dsInsert);
    daVisitaA(c, "PEDRO");
    // The start as the date picker hands it over.
    TField* inicio = c->Agenda.FieldByName("datainicio");
    inicio->SetReadOnly(false);
    inicio->SetAsString("01/02/2024 15:00:00");
    inicio->SetReadOnly(true);
    if (k.outra) e.B.executa(k.outra);
    p_.roteiro.limpa();
    clica(c->BtGravar);
    if (k.gravada) {
      EXPECT_TRUE(p_.roteiro.textos().isEmpty()) << p_.roteiro.textos().join('|').toStdString();
      EXPECT_EQ(p_.valor("select vendedor from agenda where fantasia='PROSP'"), "PEDRO");
    } else {
      EXPECT_EQ(p_.roteiro.textos(), QStringList{"ANA, o cliente potencial [PROSP] foi alterado, convertido ou "
                                                 "excluído em outra estação: nada foi gravado !!!"});
      EXPECT_EQ(p_.valor("select count(*) from agenda where fantasia='PROSP'"), "0");
    }
    c->Agenda.Cancel();
    c->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// The visit of PROSP the user is asked to delete (the day the grid shows)
// moved, given to another seller or concluded at 12 meanwhile: kept as 12
// stored it and the user told, where the visit was deleted as it now stood;
// left as read it is deleted.
TEST_F(CadFornecedorTest, VisitaDoClientePotencialAlteradaEmOutraEstacaoNaoEExcluida) {
  kvtest::DuasEstacoes e(p_.amb);
  const struct {
    const char* outra;  // what 12 does before the delete
    const char* aviso;
  } casos[] = {
      {"update agenda set datainicio='2024-02-02 09:00:00' where recno=73",
       "ANA, este agendamento foi alterado em outra estação (agora [JOAO] em [02/02/2024 09:00:00]): nada foi "
       "excluído !!!"},
      {"update agenda set vendedor='PEDRO' where recno=73",
       "ANA, este agendamento foi alterado em outra estação (agora [PEDRO] em [01/02/2024 10:00:00]): nada foi "
       "excluído !!!"},
      {"update agenda set datafim='2024-02-01 11:00:00',conclusao='FECHOU' where recno=73",
       "ANA, este agendamento foi alterado em outra estação (agora [JOAO] em [01/02/2024 10:00:00], concluído): "
       "nada foi excluído !!!"},
      {nullptr, nullptr}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.outra ? k.outra : "nada");
    p_.executa("delete from clipot");
    TClientePotencial* c = nullptr;
    visitasDeProsp("(73,'PROSP','JOAO','2024-02-01 10:00:00','ANA')", &c);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->Agenda.RecordCount(), 1);
    if (k.outra) e.B.executa(k.outra);
    const QString antes = p_.valor("select concat_ws('|',vendedor,datainicio,coalesce(datafim,'')) from agenda");
    p_.roteiro.limpa();
    p_.roteiro.responde("SIM");
    clica(c->BtExcluir);
    const QStringList textos = p_.roteiro.textos();
    EXPECT_EQ(textos.value(0), "ANA, Deseja Excluir o Agendamento do dia [ 01/02/2024 10:00:00 ] ?");
    if (k.aviso) {
      EXPECT_EQ(textos.mid(1), QStringList{k.aviso});
      EXPECT_EQ(p_.valor("select concat_ws('|',vendedor,datainicio,coalesce(datafim,'')) from agenda"), antes);
      // The grid shows the visit as stored now.
      EXPECT_EQ(c->Agenda.RecordCount(), 1);
    } else {
      EXPECT_EQ(textos.size(), 1) << textos.join('|').toStdString();
      EXPECT_EQ(p_.valor("select count(*) from agenda"), "0");
    }
    c->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// The prospects' inclusion period is read as its boxes show it: a blank inside
// the start's day ("5 /01/2024", the month typed after one digit) refuses the
// filter, where the prospects since the 5th were listed; the day's first place
// left blank (" 5/01/2024"), its time left blank, is the 5th.
TEST_F(CadFornecedorTest, InclusaoDoClientePotencialLidaComoMostradaNoFiltro) {
  p_.executa("insert into clipot (recno,id_cliente,fantasia,nome,empresa,inclusao) values "
             "(1,1,'PROSP','PROSP LTDA','LOJA','2024-01-10 09:00')");
  AbreClientePotencial();
  auto* c = telaAberta<TClientePotencial>();
  ASSERT_NE(c, nullptr);
  const struct {
    int cursor;  // where the start's day is typed in the emptied box
    const char* mostra;
    bool recusa;
  } casos[] = {{0, "5 /01/2024   :  ", true}, {1, " 5/01/2024   :  ", false}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.mostra);
    clica(c->BtFiltrar);
    ASSERT_TRUE(c->PnFiltro->isVisible());
    c->InicioInclusao->setFocus();
    c->InicioInclusao->clear();
    c->InicioInclusao->setCursorPosition(k.cursor);
    QTest::keyClicks(c->InicioInclusao, "5");
    c->InicioInclusao->setCursorPosition(3);
    QTest::keyClicks(c->InicioInclusao, "012024");
    ASSERT_EQ(c->InicioInclusao->displayText().replace(u'_', u' '), k.mostra);
    p_.roteiro.limpa();
    if (k.recusa) p_.roteiro.responde("OK");
    clica(c->SigaFiltro);
    if (k.recusa) {
      EXPECT_EQ(p_.roteiro.textos(), QStringList{"ANA, a data inicial da inclusão informada não é válida, verifique!"});
      EXPECT_TRUE(c->PnFiltro->isVisible());
    } else {
      EXPECT_EQ(p_.roteiro.textos(), QStringList{});
      EXPECT_FALSE(c->PnFiltro->isVisible());
    }
  }
}

// The prospects' birthday boxes ("99/99") are read as shown: the day's first
// place left blank (" 5/03") is the 5th, where the range was dropped and every
// prospect listed; a blank inside the day ("5 /03") or the end's month typed in
// part refuses the filter, where the 5th was listed or the range dropped.
TEST_F(CadFornecedorTest, AniversarioDoClientePotencialLidoComoMostradoNoFiltro) {
  p_.executa("insert into clipot (recno,id_cliente,fantasia,nome,empresa,inclusao,Aniversario) values "
             "(1,1,'PROSP','PROSP LTDA','LOJA','2024-01-10 09:00','05/03'),"
             "(2,2,'OUTRO','OUTRO LTDA','LOJA','2024-01-10 09:00','20/03')");
  AbreClientePotencial();
  auto* c = telaAberta<TClientePotencial>();
  ASSERT_NE(c, nullptr);
  const struct {
    int cursor;        // where the start's day is typed in the emptied box
    const char* fim;   // typed in the emptied end box
    const char* mostra;
    const char* recusa;  // empty: listed
  } casos[] = {
      {1, "1003", " 5/03", ""},
      {0, "1003", "5 /03", "ANA, o dia/mês inicial do aniversário informado não é válido, verifique!"},
      {1, "100", " 5/03", "ANA, o dia/mês final do aniversário informado não é válido, verifique!"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.mostra);
    clica(c->BtFiltrar);
    ASSERT_TRUE(c->PnFiltro->isVisible());
    c->InicioFiltro->setFocus();
    c->InicioFiltro->clear();
    c->InicioFiltro->setCursorPosition(k.cursor);
    QTest::keyClicks(c->InicioFiltro, "5");
    c->InicioFiltro->setCursorPosition(3);
    QTest::keyClicks(c->InicioFiltro, "03");
    ASSERT_EQ(c->InicioFiltro->displayText(), k.mostra);
    c->FimFiltro->setFocus();
    c->FimFiltro->clear();
    c->FimFiltro->setCursorPosition(0);
    QTest::keyClicks(c->FimFiltro, k.fim);
    const int antes = c->CliPot.RecordCount();
    p_.roteiro.limpa();
    if (*k.recusa) p_.roteiro.responde("OK");
    clica(c->SigaFiltro);
    if (*k.recusa) {
      EXPECT_EQ(p_.roteiro.textos(), QStringList{QString::fromUtf8(k.recusa)});
      EXPECT_TRUE(c->PnFiltro->isVisible());
      EXPECT_EQ(c->CliPot.RecordCount(), antes);
    } else {
      EXPECT_EQ(p_.roteiro.textos(), QStringList{});
      EXPECT_FALSE(c->PnFiltro->isVisible());
      ASSERT_EQ(c->CliPot.RecordCount(), 1);
      EXPECT_EQ(c->CliPot.FieldByName("fantasia")->AsString(), "PROSP");
    }
  }
}

// The foundation's day/month boxes ("99/99") are read as shown: the day's first
// place left blank (" 5/03") is the 5th; a blank inside the day ("5 /03", where
// the 5th was listed) or a month left blank ("15/  ", where the month was taken
// for 0) refuses the filter, the panel kept open and the list as it was.
TEST_F(CadFornecedorTest, FundacaoLidaComoMostradaNoFiltro) {
  p_.executa("update fornec set fundacao='2000-03-05' where recno=1");
  p_.executa("update fornec set fundacao='2000-03-20' where recno=2");
  AbreCadastroFornecedor();
  TCadastroFornecedor* f = telaAberta<TCadastroFornecedor>();
  ASSERT_NE(f, nullptr);
  const struct {
    int cursor;         // where the start's day is typed in the emptied box
    const char* dia;
    const char* mes;    // typed from the month on
    const char* mostra;
    const char* recusa;  // empty: ALFA alone listed
  } casos[] = {
      {1, "5", "03", " 5/03", ""},
      {0, "5", "03", "5 /03", "ANA, o dia/mês inicial da fundação informado não é válido, verifique!"},
      {0, "15", "", "15/  ", "ANA, o dia/mês inicial da fundação informado não é válido, verifique!"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.mostra);
    if (!f->PnFiltro->isVisible()) clica(f->Filtro);
    ASSERT_TRUE(f->PnFiltro->isVisible());
    f->InicioFiltro->setFocus();
    f->InicioFiltro->clear();
    f->InicioFiltro->setCursorPosition(k.cursor);
    QTest::keyClicks(f->InicioFiltro, k.dia);
    f->InicioFiltro->setCursorPosition(3);
    QTest::keyClicks(f->InicioFiltro, k.mes);
    ASSERT_EQ(f->InicioFiltro->displayText(), k.mostra);
    f->FimFiltro->setFocus();
    f->FimFiltro->clear();
    f->FimFiltro->setCursorPosition(0);
    QTest::keyClicks(f->FimFiltro, "1003");
    const int antes = f->Fornec.RecordCount();
    p_.roteiro.limpa();
    if (*k.recusa) p_.roteiro.responde("OK");
    clica(f->SigaFiltro);
    if (*k.recusa) {
      EXPECT_EQ(p_.roteiro.textos(), QStringList{QString::fromUtf8(k.recusa)});
      EXPECT_TRUE(f->PnFiltro->isVisible());
      EXPECT_EQ(f->Fornec.RecordCount(), antes);
    } else {
      EXPECT_EQ(p_.roteiro.textos(), QStringList{});
      ASSERT_EQ(f->Fornec.RecordCount(), 1);
      EXPECT_EQ(f->Fornec.FieldByName("fantasia")->AsString(), "ALFA");
    }
  }
}

TEST_F(CadFornecedorTest, VisitasDoClientePotencialETeclasDaGrade) {
  p_.executa("insert into clipot (recno,id_cliente,fantasia,nome,empresa,inclusao) values "
             "(1,1,'PROSP','PROSP LTDA','LOJA','2024-01-01')");
  p_.executa("delete from agenda");
  p_.executa("insert into agenda (fantasia,vendedor,datainicio,contato,observacao) values "
             "('PROSP','PEDRO','2024-02-01 10:00:00','ANA','LEVAR CATALOGO'),"
             "('PROSP','JOAO','2024-03-01 09:00:00','ANA','RETORNO')");
  AbreClientePotencial();
  auto* c = telaAberta<TClientePotencial>();
  ASSERT_NE(c, nullptr);
  naFrente(c);
  // Enter walks the prospect's columns and goes on to "Qualificação"; Tab on
  // the last column leaves the grid.
  TDBGrid* g = c->DbgCliente;
  g->setFocus();
  g->SetSelectedIndex(g->QuantasColunasVisiveis() - 2);
  teclaEm(g, Qt::Key_Return, "\r");
  EXPECT_EQ(g->SelectedIndex(), g->QuantasColunasVisiveis() - 1);
  teclaEm(g, Qt::Key_Tab, "\t");
  EXPECT_NE(c->focusWidget(), g);
  g->setFocus();
  teclaEm(g, Qt::Key_Return, "\r");
  EXPECT_EQ(c->Pagina->currentWidget(), c->Dados);
  EXPECT_EQ(c->focusWidget(), c->DbTipoCli);

  c->Pagina->setCurrentWidget(c->PgVisitas);
  ASSERT_EQ(c->Agenda.RecordCount(), 2);
  EXPECT_EQ(c->DbgAgenda->QuantasColunasVisiveis(), 5);
  EXPECT_EQ(c->DbgAgenda->Columns()[0]->Title.Caption, "Vendedor [F3]");
  EXPECT_EQ(c->EdObservacao->toPlainText(), "LEVAR CATALOGO");
  EXPECT_TRUE(c->Agenda.FieldByName("vendedor")->ReadOnly());
  c->DbgAgenda->setFocus();
  QCoreApplication::processEvents();
  // Down past the last visit begins none.
  c->Agenda.Last();
  teclaEm(c->DbgAgenda, Qt::Key_Down);
  EXPECT_EQ(c->Agenda.State(), dsBrowse);
  EXPECT_EQ(c->Agenda.RecordCount(), 2);
  c->Agenda.First();
  p_.roteiro.responde("SIM");
  clica(c->BtExcluir);
  EXPECT_TRUE(p_.roteiro.textos().value(0).startsWith("ANA, Deseja Excluir o Agendamento do dia [ "))
      << p_.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(p_.linhas("select vendedor from agenda where fantasia='PROSP'"), QStringList{"JOAO"});
  EXPECT_EQ(p_.valor("select count(*) from clipot where fantasia='PROSP'"), "1");
  // The captions of the data page open their tables.
  QStringList abertas;
  DefineAbreTabela([&](const QString& Tabela, const QString& Modo, const QString& Direito, QWidget* Foco,
                       const QString&) {
    abertas << Tabela + '|' + Modo + '|' + Direito + '|' + (Foco ? Foco->objectName() : QString());
  });
  c->Pagina->setCurrentWidget(c->Dados);
  for (QLabel* l : {c->LbIndicacao, c->LbOrigemIndicacao, c->LbTipoCliente, c->LbSituacao}) clica(l);
  DefineAbreTabela({});
  EXPECT_EQ(abertas, (QStringList{"Indicacao|M|indicacaover|DbIndicador",
                                  "origemindicacao|M|origemindicacaover|DbOrigemIndicacao",
                                  "tipocli|M|tipocliver|DbTipoCli", "situacao|M|situacaosecundariaalterar|DbSituacao"}));
  EXPECT_EQ(c->LbIndicacao->toolTip(), "Click aqui para editar a tabela de indicação");
  c->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A visit given another seller on the prospect's visits page is stored only
// while that seller's moment is free: one another workstation booked for him
// meanwhile refuses the change with the agenda's message, the visit kept as
// stored; a free moment takes it; the moment is the one stored when another
// workstation moved the visit.
TEST_F(CadFornecedorTest, VisitaDoClientePotencialNaoDuplicaOHorarioDoVendedor) {
  kvtest::DuasEstacoes e(p_.amb);
  TClientePotencial* c = nullptr;
  visitasDeProsp("(71,'PROSP','PEDRO','2024-02-01 10:00:00','ANA')", &c);
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->Agenda.RecordCount(), 1);
  daVisitaA(c, "JOAO");
  e.B.executa("insert into agenda (fantasia,vendedor,datainicio) values ('BAR','JOAO','2024-02-01 10:00:00')");
  p_.roteiro.limpa();
  clica(c->BtGravar);
  EXPECT_EQ(p_.roteiro.textos(), QStringList{"ANA, já existe visita para [JOAO] no dia e horário [01/02/2024 10:00:00] "
                                             "não é possível Duplicar !!!"});
  EXPECT_EQ(p_.valor("select vendedor from agenda where recno=71"), "PEDRO");
  EXPECT_EQ(c->Agenda.State(), dsEdit);

  e.B.executa("delete from agenda where fantasia='BAR'");
  p_.roteiro.limpa();
  clica(c->BtGravar);
  EXPECT_TRUE(p_.roteiro.textos().isEmpty()) << p_.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(p_.valor("select vendedor from agenda where recno=71"), "JOAO");
  EXPECT_EQ(c->Agenda.State(), dsBrowse);

  // 12 moves the visit to 11:00, where PEDRO is booked: given back to PEDRO
  // here, the row would be his at 11:00, the moment checked.
  e.B.executa("insert into agenda (fantasia,vendedor,datainicio) values ('BAR','PEDRO','2024-02-01 11:00:00')");
  e.B.executa("update agenda set datainicio='2024-02-01 11:00:00' where recno=71");
  daVisitaA(c, "PEDRO");
  p_.roteiro.limpa();
  clica(c->BtGravar);
  EXPECT_EQ(p_.roteiro.textos(), QStringList{"ANA, já existe visita para [PEDRO] no dia e horário [01/02/2024 11:00:00] "
                                             "não é possível Duplicar !!!"});
  EXPECT_EQ(p_.valor("select concat_ws('|',vendedor,datainicio) from agenda where recno=71"), "JOAO|2024-02-01 11:00:00");
  c->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A visit given another seller and left with the arrow key, not saved with the
// button: the grid's own posting is checked as the button's save is, a moment
// the seller already has refusing it, a free one taking it.
TEST_F(CadFornecedorTest, VisitaDeixadaPelaSetaConfereOHorarioDoVendedor) {
  TClientePotencial* c = nullptr;
  visitasDeProsp("(71,'PROSP','PEDRO','2024-02-01 10:00:00','ANA'),(72,'PROSP','PEDRO','2024-02-01 11:00:00','ANA'),"
                 "(73,'BAR','JOAO','2024-02-01 10:00:00','ANA')",
                 &c);
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->Agenda.RecordCount(), 2);
  const auto daPrimeiraA = [&](const char* Vendedor) {
    c->Agenda.First();
    daVisitaA(c, Vendedor);
  };
  daPrimeiraA("JOAO");
  p_.roteiro.limpa();
  teclaEm(c->DbgAgenda, Qt::Key_Down);
  QCoreApplication::processEvents();
  EXPECT_EQ(p_.roteiro.textos(), QStringList{"ANA, já existe visita para [JOAO] no dia e horário [01/02/2024 10:00:00] "
                                             "não é possível Duplicar !!!"});
  EXPECT_EQ(p_.valor("select vendedor from agenda where recno=71"), "PEDRO");
  EXPECT_EQ(c->Agenda.State(), dsEdit);

  p_.executa("delete from agenda where recno=73");
  c->Agenda.Cancel();
  daPrimeiraA("JOAO");
  p_.roteiro.limpa();
  teclaEm(c->DbgAgenda, Qt::Key_Down);
  QCoreApplication::processEvents();
  EXPECT_TRUE(p_.roteiro.textos().isEmpty()) << p_.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(p_.valor("select vendedor from agenda where recno=71"), "JOAO");
  EXPECT_EQ(c->Agenda.State(), dsBrowse);
  c->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A visit of PROSP typed on the visits page and not yet saved when the clerk
// clicks OUTRO's row, the prospects' title "fantasia" (each reads the visits
// again) or the first page's tab (coming back read them again): it is stored
// first, with its checks, where the visits read again dropped it (ANA typed
// over as BIA stayed ANA); refused (a seller given a moment another visit of
// his holds), the message is shown, nothing is stored and the register stays
// on PROSP with the visit as typed.
TEST_F(CadFornecedorTest, VisitaDigitadaAoMudarDeClientePotencialGravadaOuRecusada) {
  struct Caso {
    bool vendedor;  // JOAO given as the seller (busy then), else BIA typed as the contact
    char por;       // 'l' OUTRO's row clicked, 't' the title "fantasia", 'p' the first page's tab
    const char* gravado;
    const char* aviso;  // empty: stored, and the move happened
  };
  for (const Caso& k : {Caso{false, 'l', "PEDRO|BIA", ""}, Caso{false, 't', "PEDRO|BIA", ""},
                        Caso{false, 'p', "PEDRO|BIA", ""},
                        Caso{true, 'l', "PEDRO|ANA", "ANA, já existe visita para [JOAO] no dia e horário"},
                        Caso{true, 't', "PEDRO|ANA", "ANA, já existe visita para [JOAO] no dia e horário"},
                        Caso{true, 'p', "PEDRO|ANA", "ANA, já existe visita para [JOAO] no dia e horário"}}) {
    SCOPED_TRACE(std::string(k.vendedor ? "vendedor " : "contato ") + k.por);
    p_.executa("delete from clipot");
    p_.executa("insert into clipot (recno,id_cliente,fantasia,nome,empresa,inclusao) values "
               "(2,2,'OUTRO','OUTRO LTDA','LOJA','2024-01-01')");
    TClientePotencial* c = nullptr;
    visitasDeProsp("(71,'PROSP','PEDRO','2024-02-01 10:00:00','ANA'),(72,'BAR','JOAO','2024-02-01 10:00:00','ANA')",
                   &c);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->CliPot.Locate("fantasia", "PROSP"));
    ASSERT_EQ(c->Agenda.RecordCount(), 1);
    if (k.vendedor) {
      daVisitaA(c, "JOAO");
    } else {
      clicaNaCelula(c->DbgAgenda, 0, "contato");
      ASSERT_TRUE(c->DbgAgenda->SelectedField() &&
                  !c->DbgAgenda->SelectedField()->FieldName().compare(QLatin1String("contato"), Qt::CaseInsensitive));
      for (const QChar ch : QStringLiteral("BIA")) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
    }
    ASSERT_EQ(c->Agenda.State(), dsEdit);
    p_.roteiro.limpa();
    TDBGrid* lista = c->DbgCliente;
    clicaParaSair(lista, c->Pagina, k.por, "OUTRO");
    QCoreApplication::processEvents();
    EXPECT_EQ(p_.valor("select concat(vendedor,'|',contato) from agenda where recno=71"), k.gravado);
    if (!*k.aviso) {
      EXPECT_TRUE(p_.roteiro.textos().isEmpty()) << p_.roteiro.textos().join('/').toStdString();
      EXPECT_EQ(c->Agenda.State(), dsBrowse);
      if (k.por == 'l') EXPECT_EQ(c->CliPot.FieldByName("fantasia")->AsString(), "OUTRO");
      if (k.por == 'p') EXPECT_EQ(c->Pagina->currentIndex(), 0);
    } else {
      EXPECT_TRUE(p_.roteiro.textos().join('/').contains(QString::fromUtf8(k.aviso)))
          << p_.roteiro.textos().join('/').toStdString();
      EXPECT_EQ(c->CliPot.FieldByName("fantasia")->AsString(), "PROSP");
      EXPECT_EQ(c->Pagina->currentWidget(), c->PgVisitas);
      EXPECT_EQ(c->Agenda.State(), dsEdit);
      EXPECT_EQ(c->Agenda.FieldByName("vendedor")->AsString(), "JOAO");
    }
    c->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// A new visit row begun by Down in PROSP's empty visits and left with nothing
// typed in it, when the clerk clicks OUTRO's row, the prospects' title or the
// first page's tab: the row is dropped and the move happens, where an empty
// visit (no seller, no start) was stored under PROSP.
TEST_F(CadFornecedorTest, VisitaNovaIntocadaNaoFicaGravadaAoSair) {
  for (const char por : {'l', 't', 'p'}) {
    SCOPED_TRACE(std::string(1, por));
    p_.executa("delete from clipot");
    p_.executa("insert into clipot (recno,id_cliente,fantasia,nome,empresa,inclusao) values "
               "(2,2,'OUTRO','OUTRO LTDA','LOJA','2024-01-01')");
    TClientePotencial* c = nullptr;
    visitasDeProsp("(73,'BAR','JOAO','2024-02-01 10:00:00','ANA')", &c);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->CliPot.Locate("fantasia", "PROSP"));
    ASSERT_EQ(c->Agenda.RecordCount(), 0);
    teclaEm(c->DbgAgenda, Qt::Key_Down);
    ASSERT_EQ(c->Agenda.State(), dsInsert);
    p_.roteiro.limpa();
    clicaParaSair(c->DbgCliente, c->Pagina, por, "OUTRO");
    QCoreApplication::processEvents();
    EXPECT_EQ(p_.valor("select count(*) from agenda where fantasia='PROSP'"), "0");
    EXPECT_TRUE(p_.roteiro.textos().isEmpty()) << p_.roteiro.textos().join('/').toStdString();
    EXPECT_EQ(c->Agenda.State(), dsBrowse);
    if (por == 'l') EXPECT_EQ(c->CliPot.FieldByName("fantasia")->AsString(), "OUTRO");
    if (por == 'p') EXPECT_EQ(c->Pagina->currentIndex(), 0);
    c->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// A visit of PROSP typed on the visits page and not yet saved when the clerk
// puts PROSP in stand-by, deletes, saves or refreshes it (from its row) or
// imports a text file: each reads the prospects, and so the visits, again.
// The visit is stored first, with its checks, where it was dropped (ANA typed
// over as BIA stayed ANA); refused (a seller given a moment another visit of
// his holds), the message is shown and nothing is done: PROSP stays, nothing
// is imported and the visit is left as typed.
TEST_F(CadFornecedorTest, VisitaDigitadaAntesDeStandByExclusaoOuImportacao) {
  kvtest::DireitosDoLogado() << "clientepotencialexcluir" << "clientepotencialalterar";
  p_.executa("delete from atividad");
  p_.executa("insert into atividad (atividade) values ('MERCADO')");
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath("prospects.txt");
  {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("CASA NOVA;7133331234\r\n");
  }
  struct Caso {
    bool vendedor;  // JOAO given as the seller (busy then), else BIA typed as the contact
    char por;  // 's' stand-by, 'e' the prospect deleted, 'g' saved, 'r' refreshed, 'i' a text file imported
  };
  for (const Caso& k : {Caso{false, 's'}, Caso{false, 'e'}, Caso{false, 'g'}, Caso{false, 'r'}, Caso{false, 'i'},
                        Caso{true, 's'}, Caso{true, 'e'}, Caso{true, 'g'}, Caso{true, 'r'}, Caso{true, 'i'}}) {
    SCOPED_TRACE(std::string(k.vendedor ? "vendedor " : "contato ") + k.por);
    p_.executa("delete from clipot");
    p_.executa("delete from clistdby");
    TClientePotencial* c = visitaDoProspDigitada(k.vendedor);
    ASSERT_NE(c, nullptr);
    p_.roteiro.limpa();
    if (k.por == 's') {
      p_.roteiro.responde("SIM");
      clica(c->BtStandBy);
    } else if (k.por == 'e' || k.por == 'g' || k.por == 'r') {
      clicaNaCelula(c->DbgCliente, 0, "fantasia");  // PROSP's own row: the list is the one acted on
      p_.roteiro.responde("SIM");
      clica(k.por == 'e' ? c->BtExcluir : k.por == 'g' ? c->BtGravar : c->BtRefresh);
    } else {
      clica(c->BtImportar);
      p_.roteiro.respondeDialogo(arquivo);
      clica(c->LbCodigoIpi);
      c->CbAtividade->setFocus();
      QTest::keyClicks(c->CbAtividade, "MERC");
      c->CbVendedor->setFocus();
      QTest::keyClicks(c->CbVendedor, "PEDRO");
      clica(c->SigaTxt);
    }
    QCoreApplication::processEvents();
    const QString textos = p_.roteiro.textos().join('/');
    const int prosp = p_.valor("select count(*) from clipot where fantasia='PROSP'").toInt();
    const int importados = p_.valor("select count(*) from clipot where fantasia='CASA NOVA'").toInt();
    if (!k.vendedor) {
      EXPECT_EQ(p_.valor("select concat(vendedor,'|',contato) from agenda where recno=71"), "PEDRO|BIA");
      EXPECT_FALSE(textos.contains(QStringLiteral("já existe visita"))) << textos.toStdString();
      EXPECT_EQ(prosp, k.por == 's' || k.por == 'e' ? 0 : 1);
      EXPECT_EQ(importados, k.por == 'i' ? 1 : 0);
    } else {
      EXPECT_EQ(p_.valor("select concat(vendedor,'|',contato) from agenda where recno=71"), "PEDRO|ANA");
      EXPECT_TRUE(textos.contains(QString::fromUtf8("ANA, já existe visita para [JOAO] no dia e horário")))
          << textos.toStdString();
      EXPECT_EQ(prosp, 1);
      EXPECT_EQ(importados, 0);
      EXPECT_EQ(c->Agenda.State(), dsEdit);
      EXPECT_EQ(c->Agenda.FieldByName("vendedor")->AsString(), "JOAO");
    }
    c->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// A visit of PROSP typed on the visits page and not yet saved when the clerk,
// still in the visits grid, clicks Refresh (which reads the visits again): it
// is stored first, with its checks, where the visits read again dropped it
// (ANA typed over as BIA stayed ANA); refused (a seller given a moment another
// visit of his holds), the message is shown and the visit is left as typed.
TEST_F(CadFornecedorTest, VisitaDigitadaAntesDeAtualizarAsVisitas) {
  for (const bool vendedor : {false, true}) {
    SCOPED_TRACE(vendedor ? "vendedor" : "contato");
    p_.executa("delete from clipot");
    TClientePotencial* c = visitaDoProspDigitada(vendedor);
    ASSERT_NE(c, nullptr);
    p_.roteiro.limpa();
    clica(c->BtRefresh);
    QCoreApplication::processEvents();
    const QString textos = p_.roteiro.textos().join('/');
    if (!vendedor) {
      EXPECT_TRUE(textos.isEmpty()) << textos.toStdString();
      EXPECT_EQ(p_.valor("select concat(vendedor,'|',contato) from agenda where recno=71"), "PEDRO|BIA");
      EXPECT_EQ(c->Agenda.State(), dsBrowse);
      EXPECT_EQ(c->Agenda.FieldByName("contato")->AsString(), "BIA");
    } else {
      EXPECT_TRUE(textos.contains(QString::fromUtf8("ANA, já existe visita para [JOAO] no dia e horário")))
          << textos.toStdString();
      EXPECT_EQ(p_.valor("select concat(vendedor,'|',contato) from agenda where recno=71"), "PEDRO|ANA");
      EXPECT_EQ(c->Agenda.State(), dsEdit);
      EXPECT_EQ(c->Agenda.FieldByName("vendedor")->AsString(), "JOAO");
    }
    c->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// The window is the active one and the control takes the focus from the clerk.
void focaNoCampo(QWidget* w) {
  w->window()->activateWindow();
  QCoreApplication::processEvents();
  w->setFocus();
  QCoreApplication::processEvents();
}

void duploClique(QWidget* w) {
  const QPointF c(3, 3);
  QMouseEvent e(QEvent::MouseButtonDblClick, c, w->mapToGlobal(c), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
  QCoreApplication::processEvents();
}

void fechaLista() {
  if (F3ComboSql) F3ComboSql->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Seven edits of the prospect's data page drop their table's list under them;
// a choice is written into the prospect and the typing goes on where the list
// says.
TEST_F(CadFornecedorTest, ListasDoClientePotencialAoEntrar) {
  for (const char* t : {"tipocli", "convenio", "indica", "ciente", "situacao", "vendedor"})
    p_.executa(QString("delete from ") + t);
  p_.executa("insert into tipocli (tipo) values ('OURO'),('PRATA')");
  p_.executa("insert into atividad (atividade) values ('COMERCIO'),('INDUSTRIA')");
  p_.executa("insert into convenio (planosaude) values ('UNIMED'),('SULAMERICA'),('PARTICULAR')");
  p_.executa("insert into indica (indicacao) values ('JOAO')");
  p_.executa("insert into ciente (descricao) values ('RADIO'),('JORNAL')");
  p_.executa("insert into situacao (situacao) values ('ATIVO'),('PERDIDO')");
  p_.executa("insert into vendedor (id_vendedor,nome,apelido) values (1,'PEDRO','PE'),(2,'JOAO','JO')");
  p_.executa("insert into clipot (recno,id_cliente,fantasia,nome,empresa) values (1,1,'PROSP','PROSP LTDA','LOJA')");
  AbreClientePotencial();
  auto* c = telaAberta<TClientePotencial>();
  ASSERT_NE(c, nullptr);
  c->Pagina->setCurrentWidget(c->Dados);
  const struct {
    QLineEdit* Campo;
    const char* Coluna;
    int Linhas;
  } casos[] = {{c->DbTipoCli, "tipo", 2},       {c->DbVendedor, "nome", 2},        {c->DbAtividade, "atividade", 3},
               {c->DbPlanoSaude, "planosaude", 3}, {c->DbIndicador, "Indicacao", 1}, {c->DbOrigemIndicacao, "Descricao", 2},
               {c->DbSituacao, "situacao", 2}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.Campo->objectName().toStdString());
    focaNoCampo(k.Campo);
    ASSERT_NE(F3ComboSql, nullptr);
    EXPECT_TRUE(F3ComboSql->isVisible());
    EXPECT_EQ(F3ComboSql->Query.RecordCount(), k.Linhas);
    EXPECT_NE(F3ComboSql->Query.FindField(k.Coluna), nullptr);
    fechaLista();
  }
  // A situation chosen in its list is the prospect's (after the question before
  // an edit), and the CEP is next.
  focaNoCampo(c->DbgCliente);
  focaNoCampo(c->DbSituacao);
  ASSERT_NE(F3ComboSql, nullptr);
  p_.roteiro.responde("SIM");
  QTest::keyClicks(F3ComboSql->EditF2, "PERDIDO");
  QTest::keyClick(F3ComboSql->EditF2, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(c->CliPot.State(), dsEdit);
  EXPECT_EQ(c->CliPot.FieldByName("situacao")->AsString(), "PERDIDO");
  EXPECT_EQ(QApplication::focusWidget(), c->EdCep);
  fechaLista();
  clica(c->BtCancelar);
}

// Delete empties the seller and the activity and no character elsewhere; a
// character the district no longer holds moves on; the notes stretch over their
// page and back on a double click; the grid paints its read-only columns silver
// and keeps the selection off the dates; keys restart the idle countdown, those
// the screen spends on itself (Delete, its Alt shortcuts) too.
TEST_F(CadFornecedorTest, TeclasCoresEObservacaoDoClientePotencial) {
  int reinicios = 0;
  kv::defineReinicioOcioso([&] { ++reinicios; });
  struct Volta {
    ~Volta() { kv::defineReinicioOcioso({}); }
  } volta;
  p_.executa("insert into clipot (recno,id_cliente,fantasia,nome,empresa,vendedor,atividade,foneresidencial,bairro) "
             "values (1,1,'PROSP','PROSP LTDA','LOJA','PEDRO','COMERCIO','7133330000',"
             "'" + QString(30, 'B') + "')");
  AbreClientePotencial();
  auto* c = telaAberta<TClientePotencial>();
  ASSERT_NE(c, nullptr);
  naFrente(c);
  c->Pagina->setCurrentWidget(c->Dados);
  p_.roteiro.responde("SIM");  // the question before an edit
  teclaEm(c->DbAtividade, Qt::Key_Delete);
  fechaLista();
  EXPECT_EQ(c->CliPot.State(), dsEdit);
  EXPECT_TRUE(c->CliPot.FieldByName("atividade")->IsNull() || c->CliPot.FieldByName("atividade")->AsString().isEmpty());
  teclaEm(c->DbVendedor, Qt::Key_Delete);
  fechaLista();
  EXPECT_EQ(c->CliPot.FieldByName("vendedor")->AsString(), "");
  c->DbFoneResidencial->setCursorPosition(0);
  const int antesDoDelete = reinicios;
  teclaEm(c->DbFoneResidencial, Qt::Key_Delete);
  EXPECT_GT(reinicios, antesDoDelete);
  EXPECT_EQ(c->DbFoneResidencial->text(), "7133330000");
  EXPECT_EQ(p_.roteiro.textos(), QStringList{"ANA, Deseja Realmente alterar este Arquivo ?"});
  // Alt+L cancels the edit.
  const int antesDoAtalho = reinicios;
  teclaEm(c->DbFoneResidencial, Qt::Key_L, {}, Qt::AltModifier);
  EXPECT_GT(reinicios, antesDoAtalho);
  EXPECT_EQ(c->CliPot.State(), dsBrowse);
  // The district is full: the next character goes nowhere and the typing goes on.
  focaNoCampo(c->EdBairro);
  c->EdBairro->end(false);
  teclaEm(c->EdBairro, Qt::Key_X, "X");
  QCoreApplication::processEvents();
  EXPECT_EQ(c->EdBairro->text(), QString(30, 'B'));
  EXPECT_NE(QApplication::focusWidget(), c->EdBairro);
  fechaLista();

  const QRect antes = c->DbHistorico->geometry();
  duploClique(c->DbHistorico->viewport());
  EXPECT_EQ(c->DbHistorico->geometry(), c->Dados->rect());
  duploClique(c->DbHistorico->viewport());
  EXPECT_EQ(c->DbHistorico->geometry(), antes);

  // The grid: "Id" is silver, "Nome Fantasia" not; the selection on "Inclusão" moves to column 2.
  TDBGrid* g = c->DbgCliente;
  c->showMaximized();
  focaNoCampo(g);
  g->SetSelectedIndex(4);
  const QImage imagem = g->grab().toImage();
  const auto corDaCelula = [&](int Coluna) {
    return imagem.pixelColor(g->viewport()->mapTo(g, g->visualRect(g->model()->index(0, Coluna)).topLeft() + QPoint(2, 2)));
  };
  EXPECT_EQ(corDaCelula(1), QColor(192, 192, 192));
  EXPECT_EQ(corDaCelula(4), QColor(Qt::yellow));
  EXPECT_NE(corDaCelula(5), QColor(192, 192, 192));
  g->SetSelectedIndex(0);
  g->grab();
  QCoreApplication::processEvents();
  EXPECT_EQ(g->SelectedIndex(), 2);
}

// The prospects' filter panel: Esc in its fields and its own "Esc" button close
// the panel (not the screen) and read the list again; the visits page's "Data"
// opens the calendar; a birth date that is no date is refused with the
// register's message and stores none.
TEST_F(CadFornecedorTest, FiltroDataDasVisitasENascimentoDoClientePotencial) {
  p_.executa("insert into clipot (recno,id_cliente,fantasia,nome,empresa,vendedor) values "
             "(1,1,'PROSP','PROSP LTDA','LOJA','PEDRO')");
  AbreClientePotencial();
  auto* c = telaAberta<TClientePotencial>();
  ASSERT_NE(c, nullptr);
  naFrente(c);
  const auto outro = [this](int n) {
    p_.executa(QString("insert into clipot (recno,id_cliente,fantasia,nome,empresa) values (%1,%1,'NOVO%1','N','LOJA')")
                   .arg(n));
  };
  ASSERT_EQ(c->CliPot.RecordCount(), 1);
  clica(c->BtFiltrar);
  ASSERT_TRUE(c->EdNomeCliente->hasFocus());
  outro(2);
  QTest::keyClick(c->EdNomeCliente, Qt::Key_Escape);
  EXPECT_FALSE(c->PnFiltro->isVisible());
  EXPECT_TRUE(c->isVisible());
  EXPECT_EQ(c->CliPot.RecordCount(), 2);
  clica(c->BtFiltrar);
  outro(3);
  clica(c->SaidaFiltro);
  EXPECT_FALSE(c->PnFiltro->isVisible());
  EXPECT_EQ(c->CliPot.RecordCount(), 3);
  EXPECT_EQ(QApplication::focusWidget(), c->DbgCliente);

  c->Pagina->setCurrentWidget(c->PgVisitas);
  p_.roteiro.janela({comoJanela<TCalendario>([](TCalendario*) {}), tecla(Qt::Key_Escape)});
  clica(c->BtData);
  EXPECT_EQ(p_.roteiro.passosRestantes(), 0);

  ASSERT_TRUE(c->CliPot.Locate("fantasia", "PROSP"));
  p_.roteiro.responde("SIM");  // the question before an edit
  c->CliPot.Edit();
  // The customer register's rule (its own test goes through every case).
  TField* nascimento = c->CliPot.FieldByName("nascimento");
  p_.roteiro.responde("OK");
  nascimento->SetText("31/02/2020");
  EXPECT_EQ(p_.roteiro.textos().last(), "Data Invalida !!!");
  EXPECT_TRUE(nascimento->IsNull());
  c->CliPot.Cancel();
}

// A CPF refused as typed (wrong check digits, another supplier's) leaves the
// supplier's CPF as it was, where it was emptied and the save erased it.
TEST_F(CadFornecedorTest, CpfRecusadoFicaComoEstava) {
  p_.executa("update fornec set cpf='529.982.247-25' where recno=1");
  p_.executa("update fornec set cpf='111.444.777-35' where recno=2");
  TCadastroFornecedor* f = nullptr;
  ASSERT_NO_FATAL_FAILURE(editaAlfa(&f));
  for (int i = 0; i < f->Pagina->count(); ++i)
    if (f->Pagina->widget(i)->isAncestorOf(f->DbCpf)) f->Pagina->setCurrentIndex(i);
  QCoreApplication::processEvents();
  const struct {
    const char* digitado;
    const char* recusa;
  } casos[] = {{"52998224700", "ANA, Dígito Verificador do CPF Incorreto. Verifique !!!"},
               {"11144477735", "ANA, CPF de Número [ 111.444.777-35 ] já existe para o Cliente [ BETA ] impossível "
                               "duplicar !!!"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.digitado);
    p_.roteiro.limpa();
    if (f->Fornec.State() == dsBrowse) clica(f->BtEditar);
    ASSERT_EQ(f->Fornec.State(), dsEdit);
    clica(f->DbCpf);
    f->DbCpf->selectAll();
    QTest::keyClicks(f->DbCpf, QString::fromLatin1(c.digitado));
    p_.roteiro.responde("OK");
    clica(f->BtGravar);
    EXPECT_TRUE(p_.roteiro.textos().contains(QString::fromUtf8(c.recusa))) << p_.roteiro.textos().join('|').toStdString();
    EXPECT_EQ(f->Fornec.FieldByName("cpf")->AsString(), "529.982.247-25");
    if (f->Fornec.State() != dsBrowse) f->Fornec.Cancel();
    EXPECT_EQ(p_.valor("select cpf from fornec where recno=1"), "529.982.247-25");
  }
}

// A participant code that is no whole number above zero is told and leaves the
// supplier's code as it was, where it was emptied and the save drew the
// supplier a new code in place of the one his fiscal files carry.
TEST_F(CadFornecedorTest, ParticipanteRecusadoFicaComoEstava) {
  p_.executa("update fornec set codigoparticipante='1234' where recno=1");
  TCadastroFornecedor* f = nullptr;
  ASSERT_NO_FATAL_FAILURE(editaAlfa(&f));
  for (int i = 0; i < f->Pagina->count(); ++i)
    if (f->Pagina->widget(i)->isAncestorOf(f->DbCodigoParticipante)) f->Pagina->setCurrentIndex(i);
  QCoreApplication::processEvents();
  for (const char* digitado : {"12A4", "-5"}) {
    SCOPED_TRACE(digitado);
    p_.roteiro.limpa();
    if (f->Fornec.State() == dsBrowse) clica(f->BtEditar);
    ASSERT_EQ(f->Fornec.State(), dsEdit);
    clica(f->DbCodigoParticipante);
    f->DbCodigoParticipante->selectAll();
    QTest::keyClicks(f->DbCodigoParticipante, QString::fromLatin1(digitado));
    p_.roteiro.responde("OK");
    clica(f->BtGravar);
    EXPECT_TRUE(p_.roteiro.textos().contains("ANA, o código do participante só pode ser numerico inteiro !!!"))
        << p_.roteiro.textos().join('|').toStdString();
    if (f->Fornec.State() != dsBrowse) clica(f->BtGravar);
    EXPECT_EQ(p_.valor("select codigoparticipante from fornec where recno=1"), "1234");
  }
}

// The supplier register's "Configurar" opens the workstation's label set-up where
// the maintenance windows installed it, and stays off without it.

// A new CNPJ typed with the tax office's lookup on and no internet: the notice,
// and the CNPJ stays as it was, in the supplier and the prospect registers alike
// (it was emptied, and the save erased the stored one).
TEST_F(CadFornecedorTest, CnpjRecusadoPorFaltaDeInternetFicaComoEstava) {
  kvtest::CnpjSemInternet semInternet;
  p_.executa("delete from cfblob where nome in ('buscacnpjfornecedor','buscacnpjpotcliente')");
  p_.executa("insert into cfblob (nome,status) values ('buscacnpjfornecedor','T'),('buscacnpjpotcliente','T')");
  p_.executa("update fornec set cgc='11222333/0001-81' where recno=1");
  p_.executa("insert into clipot (recno,id_cliente,fantasia,nome,empresa,cgc,inclusao) values "
             "(1,1,'PROSP','PROSP LTDA','LOJA','11222333/0001-81','2024-01-01')");
  const auto digitaCnpj = [this](QTabWidget* Pagina, QLineEdit* Cgc, QAbstractButton* Gravar) {
    for (int i = 0; i < Pagina->count(); ++i)
      if (Pagina->widget(i)->isAncestorOf(Cgc)) Pagina->setCurrentIndex(i);
    QCoreApplication::processEvents();
    clica(Cgc);
    Cgc->selectAll();
    QTest::keyClicks(Cgc, "11444777000161");
    p_.roteiro.responde("OK");
    clica(Gravar);
  };
  struct Caso {
    const char* registro;
    std::function<TDataSet*()> digita;
    const char* tabela;
  } casos[] = {
      {"fornecedor",
       [&]() -> TDataSet* {
         TCadastroFornecedor* f = nullptr;
         editaAlfa(&f);
         if (!f) return nullptr;
         digitaCnpj(f->Pagina, f->DbCgc, f->BtGravar);
         return &f->Fornec;
       },
       "fornec"},
      {"cliente",
       [&]() -> TDataSet* {
         AbreClientePotencial();
         auto* c = telaAberta<TClientePotencial>();
         if (!c) return nullptr;
         naFrente(c);
         p_.roteiro.responde("SIM");
         c->CliPot.Edit();
         digitaCnpj(c->Pagina, c->NumeroCgc, c->BtGravar);
         return &c->CliPot;
       },
       "clipot"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.registro);
    const qsizetype antes = p_.roteiro.textos().size();
    TDataSet* d = c.digita();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(p_.roteiro.textos().mid(antes).contains(kvtest::CnpjSemInternet::Recusa(c.registro)))
        << p_.roteiro.textos().mid(antes).join('|').toStdString();
    EXPECT_EQ(d->FieldByName("cgc")->AsString(), "11222333/0001-81");
    if (d->State() != dsBrowse) d->Cancel();
    EXPECT_EQ(p_.valor(QStringLiteral("select cgc from %1 where recno=1").arg(c.tabela)), "11222333/0001-81");
  }
}

TEST_F(CadFornecedorTest, ConfigurarEtiquetaAbreOAjusteDasEtiquetas) {
  int aberturas = 0;
  DefineConfiguracaoEtiqueta([&] { ++aberturas; });
  AbreCadastroFornecedor();
  TCadastroFornecedor* f = telaAberta<TCadastroFornecedor>();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->ConfigurarEtiqueta->isEnabled());
  clica(f->ConfigurarEtiqueta);
  EXPECT_EQ(aberturas, 1);
  f->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  DefineConfiguracaoEtiqueta({});
  AbreCadastroFornecedor();
  f = telaAberta<TCadastroFornecedor>();
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->ConfigurarEtiqueta->isEnabled());
}

// The prospect's e-mail: the typed message (escaped, never markup) goes to the
// composer with his address and the subject "(Retorno) " + his name; an empty
// message opens nothing; without the composer the button is off.
// Without the messaging's composer the prospect's e-mail button stays off (the
// message and the composer: Compositor.ProspectoRecebeAMensagemDigitada).
TEST_F(CadFornecedorTest, EmailDoClientePotencialSoComCompositor) {
  DefineCompositorEmail({});
  AbreClientePotencial();
  auto* c = telaAberta<TClientePotencial>();
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->BtEmail->isEnabled());
}

TEST_F(CadFornecedorTest, ClientePotencialModalDevolveONome) {
  for (const char* modo : {"Modal", "modal"}) {
    SCOPED_TRACE(modo);
    p_.executa("delete from clipot");
    p_.roteiro.responde("SIM");  // register it now
    p_.roteiro.janela({comoJanela<TClientePotencial>([](TClientePotencial* c) {
      ASSERT_EQ(c->CliPot.State(), dsInsert);
      EXPECT_EQ(c->CliPot.FieldByName("nome")->AsString(), "NOVO BAR");
      clica(c->BtGravar);
      EXPECT_EQ(c->CliPot.State(), dsBrowse);
      c->Close();
    })});
    const QString nome = AbreClientePotencial(modo, "NOVO BAR");
    EXPECT_EQ(nome, QString(modo) == "Modal" ? "NOVO BAR" : "");
    EXPECT_EQ(p_.valor("select count(*) from clipot where fantasia='NOVO BAR'"), "1");
  }
}

}  // namespace


// A contact or rating of BETA typed on its page and not yet saved when the
// clerk goes to the suppliers' grid, alters BETA and saves it (the save reads
// the suppliers, and so BETA's lists, again): the row typed is stored first,
// where the supplier was saved and the phone or description typed was lost;
// a new contact refused by its check is told, and neither it nor the supplier
// is stored, both left as typed.
TEST_F(CadFornecedorTest, DetalheDigitadoAoGravarOFornecedorGuardadoAntes) {
  struct Caso {
    bool avaliacao;  // the ratings' page, else the contacts'
    bool novo;       // a new row, else BETA's row edited
    const char* campo;
    const char* aviso;  // empty: both stored
  };
  for (const Caso& k : {Caso{false, false, "telefone", ""}, Caso{true, false, "descricao", ""},
                        Caso{false, true, "telefone", "ANA , defina o nome do contato desse registro."}}) {
    SCOPED_TRACE(std::string(k.avaliacao ? "avaliacao " : "contato ") + (k.novo ? "novo" : ""));
    p_.executa("update fornec set nome='BETA LTDA' where fantasia='BETA'");
    TCadastroFornecedor* f = betaComUmContatoEUmaAvaliacao();
    ASSERT_NE(f, nullptr);
    f->Pagina->tabBar()->setCurrentIndex(f->Pagina->indexOf(k.avaliacao ? f->Avaliacao : f->Contato));
    TDataSet* d = k.avaliacao ? static_cast<TDataSet*>(&f->FornecAvaliacao) : &f->ContatoFornec;
    const char* tabela = k.avaliacao ? "fornecavaliacao" : "forneccontato";
    ASSERT_EQ(f->Ativo, d);
    if (k.novo)
      clica(f->BtIncluir);
    else
      d->Edit();
    ASSERT_TRUE(d->State() == dsEdit || d->State() == dsInsert);
    d->FieldByName(k.campo)->SetAsString("4444");
    clicaNaCelula(f->DbgFornecedor, f->DbgFornecedor->currentIndex().row(), "nome");
    ASSERT_EQ(f->Ativo, &f->Fornec);
    clica(f->BtEditar);
    ASSERT_EQ(f->Fornec.State(), dsEdit) << p_.roteiro.textos().join('|').toStdString();
    f->Fornec.FieldByName("nome")->SetAsString("BETA NOVA");
    p_.roteiro.limpa();
    if (*k.aviso) p_.roteiro.responde("OK");
    clica(f->BtGravar);
    const QString gravado =
        p_.valor(QString("select group_concat(%1 order by recno) from %2 where registro=2").arg(k.campo, tabela));
    if (!*k.aviso) {
      EXPECT_TRUE(p_.roteiro.textos().isEmpty()) << p_.roteiro.textos().join('|').toStdString();
      EXPECT_EQ(p_.valor("select nome from fornec where fantasia='BETA'"), "BETA NOVA");
      EXPECT_EQ(gravado, "4444");
      EXPECT_EQ(d->State(), dsBrowse);
      EXPECT_EQ(f->Fornec.State(), dsBrowse);
    } else {
      EXPECT_EQ(p_.roteiro.textos(), QStringList{QString::fromUtf8(k.aviso)});
      EXPECT_EQ(p_.valor("select nome from fornec where fantasia='BETA'"), "BETA LTDA");
      EXPECT_EQ(p_.valor(QString("select count(*) from %1").arg(tabela)), "1");
      EXPECT_EQ(d->State(), dsInsert);
      EXPECT_EQ(d->FieldByName(k.campo)->AsString(), "4444");
      EXPECT_EQ(f->Fornec.State(), dsEdit);
    }
    f->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}
