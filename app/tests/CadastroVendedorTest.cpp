// The employees and sellers register driven as a supervisor would, against a whole
// schema: opened from the tables menu on the active people, limited to the
// companies the user sees, a save refused with its message, a new person saved,
// the rights page granting and withdrawing by double click, all or none.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QFile>
#include <QTabBar>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QContextMenuEvent>
#include <QScopeGuard>
#include <QTimer>
#include <QTest>

#include "app/CadastroVendedor.h"
#include "app/CadastroVendedorRegras.h"
#include "app/FrMenuModulos.h"
#include "app/FrMenuTabelas.h"
#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/DireitosUsuario.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Codigos.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/UntFuncoesGenericas_Email.h"
#include "common/UntFuncoesImpressao.h"
#include "common/gui/F3Combo.h"
#include "common/gui/F3Sql.h"
#include "common/gui/KvComplementarMemo.h"
#include "common/gui/UntFuncoesGenericasDireitosForm.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvArquivos.h"
#include "platform/KvRelatorio.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvImageGen.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "reports/gui/PreImpNw.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvCorCelulaTeste.h"
#include "tests/support/KvDireitosTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

using kvtest::clica;
using namespace Qt::StringLiterals;
using namespace kv::teste;

namespace {

// A left click at a point of a control, as the mouse gives it.
void clicaEm(QWidget* w, const QPoint& ponto) {
  QMouseEvent p(QEvent::MouseButtonPress, QPointF(ponto), w->mapToGlobal(QPointF(ponto)), Qt::LeftButton,
                Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &p);
  QMouseEvent s(QEvent::MouseButtonRelease, QPointF(ponto), w->mapToGlobal(QPointF(ponto)), Qt::LeftButton,
                Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &s);
}

// The window of the control becomes the active one and the control takes the
// focus, as the user's click would do.
void focaNaJanela(QWidget* w) {
  w->window()->activateWindow();
  QCoreApplication::processEvents();
  w->setFocus();
  QCoreApplication::processEvents();
}

// Picks a print type in the print panel with the mouse and runs it.
void executaImpressao(TCadastroVendedor* c, int Linha) {
  QListWidgetItem* item = c->LstTipoImpressao->item(Linha);
  clicaEm(c->LstTipoImpressao->viewport(), c->LstTipoImpressao->visualItemRect(item).center());
  ASSERT_EQ(c->LstTipoImpressao->currentRow(), Linha);
  clica(c->BtExecutar);
}

// The texts drawn by the report element of that name (or, with a name ending in
// "*", by those whose names begin with it), in order.
QStringList textos(const kv::rel::Paginas& p, const QString& Nome) {
  const bool prefixo = Nome.endsWith(u'*');
  const QString n = prefixo ? Nome.chopped(1) : Nome;
  QStringList l;
  for (const auto& pagina : p.Lista)
    for (const auto& i : pagina.Itens)
      if (i.Tipo == kv::rel::TipoItem::Texto && (prefixo ? i.Elemento.startsWith(n) : i.Elemento == n)) l << i.Texto;
  return l;
}

TCadastroVendedor* cadastroAberto() {
  for (TForm* f : Screen->ListaForms())
    if (auto* c = qobject_cast<TCadastroVendedor*>(f); c && c->isVisible()) return c;
  return nullptr;
}

// The rights tree of the utilities module built on the rights page: its first
// leaf (null when it has none).
QTreeWidgetItem* primeiraFolhaDeUtilitarios(TCadastroVendedor* c) {
  const QList<QListWidgetItem*> util = c->LstModulos->findItems(QStringLiteral("Utilitários"), Qt::MatchExactly);
  if (util.size() != 1) return nullptr;
  c->LstModulos->setCurrentItem(util[0]);
  c->MontaArvore();
  for (QTreeWidgetItemIterator it(c->ArvoreDireitos); *it; ++it)
    if ((*it)->text(0).contains(u'[')) return *it;
  return nullptr;
}

class CadastroVendedorTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    kv::teste::semEsperasAleatorias(true);
    // The companies of the group, in its register as a save reads them.
    p_.executa(QStringLiteral(
        "insert into empresa (descricao,ativo) select n.d,'S' from (select 'Loja' d union all select 'Filial') n "
        "where not exists (select 1 from empresa e where e.descricao=n.d)"));
    p_.executa(QStringLiteral("delete from vendedor"));
    p_.executa(QStringLiteral(
        "insert into vendedor (empresa,nome,apelido,sexo,tipo,demissao,id_vendedor) values "
        "('Loja','Ana Paula','Ana','F','GERENTE',null,1),('Loja','Bruno Lima','Bruno','M','VENDEDOR',null,2),"
        "('Filial','Carla Dias','Carla','F','VENDEDOR',null,3),('Loja','Davi Antigo','Davi','M','VENDEDOR','2020-01-01',4)"));
    kvtest::DireitosDoLogado() = {"vendedorver",         "vendedorincluir",         "vendedoralterar",
                                "vendedorexcluir",     "utilitariodireitos",      "vendedorcomplementover",
                                "vendedorcomplementoalterar", "vendedoroperacionalver", "vendedoroperacionalalterar"};
    Variaveis->EmpresaGrupo = {QStringLiteral("Loja"), QStringLiteral("Filial")};
    Variaveis->EmpresaVisivel = Variaveis->EmpresaGrupo;
    InstalaMenusModulos();
  }
  void TearDown() override {
    while (TCadastroVendedor* c = cadastroAberto()) c->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    kvtest::DireitosDoLogado().clear();
  }

  // The register opened from the menu on Bruno's activities page, with the
  // rights of that page.
  void abreAtividadesDoBruno(TCadastroVendedor** Tela) {
    kvtest::DireitosDoLogado() << "vendedoratividadeacesso"
                             << "vendedoratividadealterar"
                             << "vendedoratividadeincluir"
                             << "vendedoratividadeexcluir";
    AbreCadastroVendedor(QString());
    TCadastroVendedor* c = cadastroAberto();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->Vendedor.Locate(QStringLiteral("apelido"), QStringLiteral("Bruno")));
    QTabBar* barra = c->PgVendedor->tabBar();
    clicaEm(barra, barra->tabRect(c->PgVendedor->indexOf(c->PgAtividades)).center());
    ASSERT_EQ(c->PgVendedor->currentWidget(), c->PgAtividades);
    *Tela = c;
  }

  // The register opened on its password page at Bruno, who has every catalogue
  // right withheld, by one who may edit rights.
  void abreDireitosDoBruno(TCadastroVendedor** Tela) {
    AtivaPrimeiroAcesso(SessaoDoPrograma().Rede, QStringLiteral("Bruno"), QStringLiteral("F"));
    kvtest::DireitosDoLogado() << "vendedorinternetver" << "utilitariodireitos";
    AbreCadastroVendedor(QStringLiteral("senha"));
    TCadastroVendedor* c = cadastroAberto();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->Vendedor.Locate(QStringLiteral("apelido"), QStringLiteral("Bruno")));
    *Tela = c;
  }

  // The register opened from the menu with a new person Eva Luz typed in, not
  // yet saved.
  void incluiEva(TCadastroVendedor** Tela) {
    AbreCadastroVendedor(QString());
    TCadastroVendedor* c = cadastroAberto();
    ASSERT_NE(c, nullptr);
    clica(c->BtIncluir);
    const QList<QPair<const char*, const char*>> campos = {
        {"empresa", "Loja"}, {"nome", "Eva Luz"}, {"sexo", "F"}, {"apelido", "Eva"}, {"tipo", "CAIXA"}};
    for (const auto& [campo, valor] : campos)
      c->Vendedor.FieldByName(QLatin1String(campo))->SetAsString(QLatin1String(valor));
    *Tela = c;
  }

  kvtest::Partida p_;
  kvtest::GuardaLogin login_{TLogin{.Apelido = QStringLiteral("ANA"), .TipoUsuario = QStringLiteral("SUPERVISOR")}};
  kvtest::GuardaGlobal largura_{LarguraMenu, 130}, grupo_{Variaveis->EmpresaGrupo}, visivel_{Variaveis->EmpresaVisivel};
};

TEST_F(CadastroVendedorTest, AbertoPeloMenuSoComOsAtivosDasEmpresasVisiveis) {
  QWidget janela;
  auto* menu = new TFrameMenuTabelas(&janela);
  menu->MontaMenu();
  janela.show();
  clica(menu->Vendedor);
  TCadastroVendedor* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Vendedor.RecordCount(), 3);  // the dismissed one out
  EXPECT_EQ(c->Caption(), u"3 Funcionário(s)");
  EXPECT_EQ(c->PgVendedor->currentWidget(), c->PgComplemento);
  // A second click brings the open register up.
  clica(menu->Vendedor);
  int abertos = 0;
  for (TForm* f : Screen->ListaForms()) abertos += qobject_cast<TCadastroVendedor*>(f) && f->isVisible() ? 1 : 0;
  EXPECT_EQ(abertos, 1);
  c->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // Both boxes ticked and nothing else: the list stays as it is.
  Variaveis->EmpresaVisivel = {QStringLiteral("Filial")};
  AbreCadastroVendedor(QString());
  c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Vendedor.RecordCount(), 1);
  EXPECT_EQ(c->Vendedor.FieldByName(QStringLiteral("nome"))->AsString(), u"Carla Dias");
  clica(c->BtFiltro);
  clica(c->BtFiltrar);
  EXPECT_EQ(c->Vendedor.RecordCount(), 1);
  EXPECT_EQ(c->BtFiltro->toolTip(), u"Filtrar");
  // Only the dismissed.
  Variaveis->EmpresaVisivel = Variaveis->EmpresaGrupo;
  clica(c->BtFiltro);
  c->CkAtivo->setChecked(false);
  clica(c->BtFiltrar);
  EXPECT_EQ(c->Vendedor.RecordCount(), 1);
  EXPECT_EQ(c->Vendedor.FieldByName(QStringLiteral("nome"))->AsString(), u"Davi Antigo");
  EXPECT_EQ(c->BtFiltro->toolTip(), u"Filtro ativo");
}

// A right click on a control of the register, a photo or an edit too, opens the
// help menu on the control's topic of the operational help, and only it: an
// edit's own menu, which the window system asks for after the press, does not
// come over it.
TEST_F(CadastroVendedorTest, BotaoDireitoAbreAAjudaOperacional) {
  AbreCadastroVendedor(QString());
  TCadastroVendedor* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  InstalaMenuAjuda();
  auto desfaz = qScopeGuard([] {
    kv::DefineGanchoAjuda({});
    CursoMenu()->hide();
  });
  for (QWidget* w : {static_cast<QWidget*>(c->DbgVendedor), static_cast<QWidget*>(c->DbFoto),
                     static_cast<QWidget*>(c->DbIdentidade)}) {
    SCOPED_TRACE(w->objectName().toStdString());
    c->PgVendedor->setCurrentWidget(w == c->DbgVendedor ? c->PgVendedor->currentWidget() : c->PgComplemento);
    kv::DefineTag(w, 41);
    DefineArquivoAjudaEmFoco(QString());
    Variaveis->HelpTotal.Hint.clear();
    QTest::mouseClick(w, Qt::RightButton);
    CursoMenu()->hide();
    QString outroMenu;
    QTimer::singleShot(0, [&outroMenu] {
      if (QWidget* m = QApplication::activePopupWidget()) {
        outroMenu = m->metaObject()->className();
        m->close();
      }
    });
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(w, &menu);
    QCoreApplication::processEvents();
    EXPECT_EQ(outroMenu, "");
    EXPECT_EQ(AjudaEmFoco().Hint, "help_kelvor_operacional.chm");
    EXPECT_EQ(AjudaEmFoco().Tag, 41);
    EXPECT_EQ(Variaveis->HelpTotal.Hint, "help_kelvor_operacional");
    EXPECT_EQ(c->property("HelpFile").toString(), CaminhoPrograma(QStringLiteral("\\help\\help_kelvor_operacional.html")));
  }
}

// The mobile label opens the SMS window for the employee.
TEST_F(CadastroVendedorTest, RotuloDoCelularAbreOTorpedo) {
  p_.executa(QStringLiteral("update vendedor set fonecelular='71999998888' where id_vendedor=2"));
  QList<DestinoTorpedo> abertos;
  DefineJanelaTorpedo([&](const DestinoTorpedo& d) { abertos << d; });
  AbreCadastroVendedor(QString());
  TCadastroVendedor* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->Vendedor.Locate(QStringLiteral("id_vendedor"), QStringLiteral("2")));
  EXPECT_TRUE(c->LbFoneCelular->isEnabled());
  clica(c->LbFoneCelular);
  DefineJanelaTorpedo({});
  ASSERT_EQ(abertos.size(), 1);
  const DestinoTorpedo& d = abertos[0];
  EXPECT_EQ(QStringList({d.TabelaDoc, d.CampoDoc, d.IdDoc, d.NomeDestino, d.TabelaDestino, d.IdDestino,
                         d.CampoDestino, d.Origem, d.Telefone, d.Assunto}),
            QStringList({"vendedor", "id_vendedor", "2", "Bruno Lima", "vendedor", "2", "id_vendedor", "Funcionário",
                         "71999998888", "Comunicação com funcionário"}));
}

TEST_F(CadastroVendedorTest, GravacaoRecusadaENovaPessoa) {
  AbreCadastroVendedor(QString());
  TCadastroVendedor* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  // Down on the last row begins no person without the new row's defaults.
  c->Vendedor.Last();
  focaNaJanela(c->DbgVendedor);
  QTest::keyClick(c->DbgVendedor, Qt::Key_Down);
  EXPECT_EQ(c->Vendedor.State(), dsBrowse);
  EXPECT_EQ(c->Vendedor.RecordCount(), 3);
  clica(c->BtIncluir);
  EXPECT_EQ(c->LbStatus->text(), u"Inclusão");
  c->Vendedor.FieldByName(QStringLiteral("empresa"))->SetAsString(QStringLiteral("Loja"));
  c->Vendedor.FieldByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("Eva D'Luz"));
  c->Vendedor.FieldByName(QStringLiteral("sexo"))->SetAsString(QStringLiteral("F"));
  c->Vendedor.FieldByName(QStringLiteral("apelido"))->SetAsString(QStringLiteral("Eva"));
  clica(c->BtGravar);
  ASSERT_FALSE(p_.roteiro.textos().isEmpty());
  EXPECT_EQ(p_.roteiro.textos().last(), u"ANA, não é permitido apóstrofo no nome do funcionário !!!");
  EXPECT_EQ(c->Vendedor.State(), dsInsert);
  // The login another row holds is refused too.
  c->Vendedor.FieldByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("Eva Luz"));
  c->Vendedor.FieldByName(QStringLiteral("apelido"))->SetAsString(QStringLiteral("Bruno"));
  clica(c->BtGravar);
  EXPECT_EQ(p_.roteiro.textos().last(), u"ANA, já existe funcionário com este apelido !!!");
  c->Vendedor.FieldByName(QStringLiteral("apelido"))->SetAsString(QStringLiteral("Eva"));
  c->Vendedor.FieldByName(QStringLiteral("tipo"))->SetAsString(QStringLiteral("CAIXA"));
  c->EdSenha->setText(QStringLiteral("segredo"));
  clica(c->BtGravar);
  EXPECT_EQ(c->Vendedor.State(), dsBrowse);
  EXPECT_EQ(c->Vendedor.FieldByName(QStringLiteral("nome"))->AsString(), u"Eva Luz");
  EXPECT_EQ(p_.valor(QStringLiteral("select id_vendedor from vendedor where apelido='Eva'")), u"5");
  EXPECT_TRUE(p_.valor(QStringLiteral("select direitosenha from vendedor where apelido='Eva'")).startsWith(u"PBKDF2$"));
  EXPECT_EQ(c->LbStatus->text(), u"Gravado");
}

// "12" stores the nickname being saved after the check before the save passed:
// the register tells the user the nickname is taken, as its check does, and the
// person stays in insertion, written nowhere.
TEST_F(CadastroVendedorTest, ApelidoTomadoNoutraEstacaoNaHoraDeGravar) {
  kvtest::DuasEstacoes e(p_.amb);
  TCadastroVendedor* c = nullptr;
  ASSERT_NO_FATAL_FAILURE(incluiEva(&c));
  e.B.duranteTransacao({QStringLiteral("insert into vendedor (empresa,nome,apelido,sexo,tipo) values "
                                       "('Loja','Eva Souza','Eva','F','CAIXA')")},
                       [&] { clica(c->BtGravar); }, 1500);
  ASSERT_FALSE(p_.roteiro.textos().isEmpty());
  EXPECT_EQ(p_.roteiro.textos().last(), u"ANA, já existe funcionário com este apelido !!!");
  EXPECT_EQ(c->Vendedor.State(), dsInsert);
  EXPECT_EQ(p_.linhas("select nome from vendedor where apelido='Eva'"), QStringList{"Eva Souza"});
}

// The same with the CPF: the register tells the CPF is taken, as its check does,
// on the page of the field, and the person stays in insertion.
TEST_F(CadastroVendedorTest, CpfTomadoNoutraEstacaoNaHoraDeGravar) {
  kvtest::GuardaGlobal brasil{pais, QStringLiteral("BRASIL")};
  kvtest::DuasEstacoes e(p_.amb);
  TCadastroVendedor* c = nullptr;
  ASSERT_NO_FATAL_FAILURE(incluiEva(&c));
  c->Vendedor.FieldByName(QStringLiteral("cpf"))->SetAsString(QStringLiteral("529.982.247-25"));
  e.B.duranteTransacao({QStringLiteral("insert into vendedor (empresa,nome,apelido,sexo,tipo,cpf) values "
                                       "('Loja','Eva Souza','EvaS','F','CAIXA','52998224725')")},
                       [&] { clica(c->BtGravar); }, 1500);
  ASSERT_FALSE(p_.roteiro.textos().isEmpty());
  EXPECT_EQ(p_.roteiro.textos().last(),
            u"ANA, CPF de Número [ 529.982.247-25 ] já existe para o Vendedor [ Eva Souza ] impossível duplicar !!!");
  EXPECT_EQ(c->PgVendedor->currentWidget(), c->PgComplemento);
  EXPECT_EQ(c->Vendedor.State(), dsInsert);
  EXPECT_EQ(p_.linhas("select nome from vendedor where cpf like '529%'"), QStringList{"Eva Souza"});
}

// Typing into a field of a stored person asks first; an invalid time or date is
// told and the field emptied.
TEST_F(CadastroVendedorTest, DigitarPerguntaEHorasEDatasInvalidasSaoEsvaziadas) {
  AbreCadastroVendedor(QString());
  TCadastroVendedor* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->Vendedor.Locate(QStringLiteral("id_vendedor"), QStringLiteral("2")));
  c->PgVendedor->setCurrentWidget(c->PgPonto);
  focaNaJanela(c->Dbsegentradaturnoum);
  p_.roteiro.responde("NAO");
  QTest::keyClick(c->Dbsegentradaturnoum, Qt::Key_2);
  EXPECT_EQ(c->Vendedor.State(), dsBrowse);
  ASSERT_EQ(p_.roteiro.textos().size(), 1);
  EXPECT_EQ(p_.roteiro.textos().last(), u"ANA, Deseja Realmente alterar este Arquivo ?");
  p_.roteiro.responde("SIM");
  QTest::keyClicks(c->Dbsegentradaturnoum, QStringLiteral("25:10"));
  EXPECT_EQ(c->Vendedor.State(), dsEdit);
  EXPECT_EQ(c->LbStatus->text(), u"Alteração");
  p_.roteiro.responde("OK");
  QTest::keyClick(c->Dbsegentradaturnoum, Qt::Key_Tab);
  EXPECT_EQ(p_.roteiro.textos().last(), u"Horário Invalido !!!");
  EXPECT_TRUE(c->Vendedor.FieldByName(QStringLiteral("segentradaturnoum"))->AsString().isEmpty());
  // A valid time is kept; an impossible date told and emptied.
  c->Vendedor.FieldByName(QStringLiteral("segsaidaturnoum"))->SetText(QStringLiteral("12:30"));
  EXPECT_EQ(c->Vendedor.FieldByName(QStringLiteral("segsaidaturnoum"))->AsString().left(5), u"12:30");
  p_.roteiro.responde("OK");
  c->Vendedor.FieldByName(QStringLiteral("admissao"))->SetText(QStringLiteral("31/02/2026"));
  EXPECT_EQ(p_.roteiro.textos().last(), u"ANA, data invalida !!!");
  EXPECT_TRUE(c->Vendedor.FieldByName(QStringLiteral("admissao"))->IsNull());
  // The edit button begins an edit without the question.
  c->Vendedor.Cancel();
  const qsizetype perguntas = p_.roteiro.textos().size();
  clica(c->BtEditar);
  EXPECT_EQ(c->Vendedor.State(), dsEdit);
  EXPECT_EQ(p_.roteiro.textos().size(), perguntas);
  c->Vendedor.Cancel();
}

// A date typed with its day's first place blank is that day, in a field and in
// the filter's admission period; a date typed otherwise in part is told, never
// dropped: the filter then keeps its panel open and the list as it was.
TEST_F(CadastroVendedorTest, DataDigitadaEmParte) {
  AbreCadastroVendedor(QString());
  TCadastroVendedor* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->Vendedor.Locate(QStringLiteral("id_vendedor"), QStringLiteral("2")));
  clica(c->BtEditar);
  ASSERT_EQ(c->Vendedor.State(), dsEdit);
  const qsizetype mensagens = p_.roteiro.textos().size();
  c->Vendedor.FieldByName(QStringLiteral("admissao"))->SetText(QStringLiteral(" 5/03/2026"));
  EXPECT_EQ(c->Vendedor.FieldByName(QStringLiteral("admissao"))->Value().toDate(), QDate(2026, 3, 5));
  EXPECT_EQ(p_.roteiro.textos().size(), mensagens);
  p_.roteiro.responde("OK");
  c->Vendedor.FieldByName(QStringLiteral("admissao"))->SetText(QStringLiteral("  /03/2026"));
  EXPECT_EQ(p_.roteiro.textos().last(), u"ANA, data invalida !!!");
  EXPECT_TRUE(c->Vendedor.FieldByName(QStringLiteral("admissao"))->IsNull());
  c->Vendedor.Cancel();

  const int antes = c->Vendedor.RecordCount();
  clica(c->BtFiltro);
  c->EdAdmissaoInicio->setFocus();
  QTest::keyClicks(c->EdAdmissaoInicio, QStringLiteral("  /03/2026"));
  p_.roteiro.responde("OK");
  clica(c->BtFiltrar);
  EXPECT_EQ(p_.roteiro.textos().last(), u"ANA, a data de admissão inicial informada não é válida, verifique!");
  EXPECT_TRUE(c->PnFiltro->isVisible());
  EXPECT_EQ(c->EdAdmissaoInicio->text(), u"  /03/2026");
  EXPECT_EQ(c->Vendedor.RecordCount(), antes);
  EXPECT_EQ(c->BtFiltro->toolTip(), u"Filtrar");
}

// A date typed with a two-digit year ("15/03/26") or a one-digit day
// ("5/03/2026") is the date kept, where it was told invalid and emptied; a
// blank inside the day ("5 /03/2026") is still told and emptied.
TEST_F(CadastroVendedorTest, DataDigitadaComAnoCurtoOuDiaDeUmAlgarismo) {
  AbreCadastroVendedor(QString());
  TCadastroVendedor* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->Vendedor.Locate(QStringLiteral("id_vendedor"), QStringLiteral("2")));
  for (QWidget* w = c->DbAdmissao; w; w = w->parentWidget())
    if (c->PgVendedor->indexOf(w) >= 0) c->PgVendedor->setCurrentWidget(w);
  const struct {
    const char* Digita;
    const char* Fica;  // the date kept, "" when told and emptied
  } casos[] = {{"15/03/26", "15/03/2026"}, {"5/03/2026", "05/03/2026"}, {"5 /03/2026", ""}};
  p_.roteiro.responde("SIM");  // the edit asked for once
  for (const auto& k : casos) {
    SCOPED_TRACE(k.Digita);
    p_.roteiro.limpa();
    if (!*k.Fica) p_.roteiro.responde("OK");
    focaNaJanela(c->DbAdmissao);
    c->DbAdmissao->selectAll();
    QTest::keyClick(c->DbAdmissao, Qt::Key_Delete);
    QTest::keyClicks(c->DbAdmissao, QString::fromLatin1(k.Digita));
    QTest::keyClick(c->DbAdmissao, Qt::Key_Tab);
    TField* f = c->Vendedor.FieldByName(QStringLiteral("admissao"));
    const bool avisou = p_.roteiro.textos().contains(u"ANA, data invalida !!!");
    EXPECT_EQ(avisou, !*k.Fica) << p_.roteiro.textos().join('|').toStdString();
    EXPECT_EQ(f->AsString().left(10), QString::fromLatin1(k.Fica));
  }
  c->Vendedor.Cancel();
}

TEST_F(CadastroVendedorTest, ArvoreDeDireitos) {
  AtivaPrimeiroAcesso(SessaoDoPrograma().Rede, QStringLiteral("Bruno"), QStringLiteral("F"));
  kvtest::DireitosDoLogado() << "vendedorinternetver";
  AbreCadastroVendedor(QStringLiteral("senha"));
  TCadastroVendedor* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->PgVendedor->currentWidget(), c->PgInternet);
  ASSERT_TRUE(c->Vendedor.Locate(QStringLiteral("apelido"), QStringLiteral("Bruno")));
  c->PgVendedor->setCurrentWidget(c->PgDireitos);
  ASSERT_GT(c->LstModulos->count(), 30);
  // Choose the utilities module; its tree shows withheld leaves.
  QTreeWidgetItem* folha = primeiraFolhaDeUtilitarios(c);
  ASSERT_NE(folha, nullptr);
  const QString id = IdDaFolha(folha->text(0));
  const auto concedidos = [&] {
    return p_.valor(QStringLiteral("select count(*) from vensenblob where status='T' and id_vendedor=2"));
  };
  Q_EMIT c->ArvoreDireitos->itemDoubleClicked(folha, 0);
  EXPECT_EQ(concedidos(), u"1");
  EXPECT_EQ(p_.valor(QStringLiteral("select status from vensenblob where id_cfblob=") + id), u"T");
  Q_EMIT c->ArvoreDireitos->itemDoubleClicked(folha, 0);
  EXPECT_EQ(concedidos(), u"0");
  clica(c->BtDireitoTudo);
  EXPECT_EQ(concedidos(), p_.valor(QStringLiteral("select count(*) from vensenblob where id_vendedor=2")));
  clica(c->BtNenhumDireito);
  EXPECT_EQ(concedidos(), u"0");
  // The remote password test shows a five-digit number and the formula's value.
  c->PgVendedor->setCurrentWidget(c->PgSenhaRemota);
  c->DbAlgoritimo->setText(QStringLiteral("(A+B)*2"));
  clica(c->BtTestar);
  const QString numero = c->LbNumero->text().mid(8);
  ASSERT_EQ(numero.size(), 5);
  EXPECT_FALSE(numero.contains(u'0'));
  EXPECT_EQ(c->LbSenha->text(), QStringLiteral("Senha: ") + QString::number((numero[0].digitValue() + numero[1].digitValue()) * 2));
  // A formula that cannot be evaluated says why, never a password of 0.
  c->DbAlgoritimo->setText(QStringLiteral("(A+B*2"));
  clica(c->BtTestar);
  EXPECT_EQ(c->LbSenha->text(), QStringLiteral("Senha: fórmula não calculada (parêntese não fechado)"));
  c->DbAlgoritimo->setText(QStringLiteral("A/(B-B)"));
  clica(c->BtTestar);
  EXPECT_EQ(c->LbSenha->text(), QStringLiteral("Senha: fórmula não calculada (divisão por zero)"));
}

// The tablet page shows without the right of the rights page, but its tree
// holds the rows the desktop reads too (a discount release): a double click
// there grants or withdraws nothing without that right, and does with it.
// "12" makes Bruno's profile again (no right at all) while "a0" shows his tree:
// the leaf's id names a row he no longer has, so a double click on either tree
// writes nothing, says so and shows the tree as stored, where the leaf turned
// granted with no row written and the right stayed withheld.
TEST_F(CadastroVendedorTest, DireitoDeUmPerfilRefeitoNoutraEstacao) {
  kvtest::DuasEstacoes e(p_.amb);
  TCadastroVendedor* c = nullptr;
  ASSERT_NO_FATAL_FAILURE(abreDireitosDoBruno(&c));
  // His rows made again, each right withheld, under new ids.
  const auto refaz = [&] {
    const QString ultima = e.B.valor(QStringLiteral("select max(recno) from vensenblob where id_vendedor=2"));
    e.B.executa(QStringLiteral("insert into vensenblob (id_vendedor,principal,secundario,terciario,quaternario,mobile,"
                               "nome,status) select id_vendedor,principal,secundario,terciario,quaternario,mobile,"
                               "nome,'F' from vensenblob where id_vendedor=2 order by recno"));
    e.B.executa(QStringLiteral("delete from vensenblob where id_vendedor=2 and recno<=") + ultima);
    e.B.executa(QStringLiteral("update vensenblob set id_cfblob=recno where id_cfblob is null"));
  };
  struct Caso {
    const char* Nome;
    QTreeWidget* Arvore;
    QWidget* Pagina;
  };
  for (const Caso& caso : {Caso{"direitos", c->ArvoreDireitos, c->PgDireitos}, Caso{"tablet", c->ArvoreMobile, c->PgTablet}}) {
    SCOPED_TRACE(caso.Nome);
    refaz();
    c->PgVendedor->setCurrentWidget(caso.Pagina);
    if (caso.Arvore == c->ArvoreDireitos) {
      const QList<QListWidgetItem*> util = c->LstModulos->findItems(QStringLiteral("Utilitários"), Qt::MatchExactly);
      ASSERT_EQ(util.size(), 1);
      c->LstModulos->setCurrentItem(util[0]);
      c->MontaArvore();
    } else {
      c->MontaArvoreMobile();
    }
    QTreeWidgetItem* folha = nullptr;
    for (QTreeWidgetItemIterator it(caso.Arvore); *it && !folha; ++it)
      if ((*it)->text(0).contains(u'[')) folha = *it;
    ASSERT_NE(folha, nullptr);
    const QString nome = folha->text(0).mid(folha->text(0).indexOf(u']') + 2);
    refaz();
    Q_EMIT caso.Arvore->itemDoubleClicked(folha, 0);
    ASSERT_FALSE(p_.roteiro.textos().isEmpty());
    EXPECT_EQ(p_.roteiro.textos().last(),
              u"ANA, os direitos desse funcionário foram refeitos em outra estação (perfil copiado ou criado de "
              u"novo): nada foi gravado, confira a árvore montada de novo !!!");
    EXPECT_EQ(p_.valor(QStringLiteral("select count(*) from vensenblob where status='T' and id_vendedor=2")), u"0");
    // The tree shows the rows as stored now, and a double click on them grants.
    folha = nullptr;
    for (QTreeWidgetItemIterator it(caso.Arvore); *it && !folha; ++it)
      if ((*it)->text(0).contains(u'[')) folha = *it;
    ASSERT_NE(folha, nullptr);
    const QString id = IdDaFolha(folha->text(0));
    EXPECT_EQ(p_.valor(QStringLiteral("select id_vendedor from vensenblob where id_cfblob=") + id), u"2") << nome.toStdString();
    Q_EMIT caso.Arvore->itemDoubleClicked(folha, 0);
    EXPECT_EQ(p_.valor(QStringLiteral("select status from vensenblob where id_cfblob=") + id), u"T");
    EXPECT_EQ(p_.valor(QStringLiteral("select count(*) from vensenblob where status='T' and id_vendedor=2")), u"1");
  }
}

// "12" deletes Bruno, his rights with him, while "a0" shows his tree: a double
// click on a leaf writes nothing and tells the user he was deleted, where it
// was told that his rights had been made again elsewhere.
TEST_F(CadastroVendedorTest, DireitoDeFuncionarioExcluidoNoutraEstacao) {
  kvtest::DuasEstacoes e(p_.amb);
  TCadastroVendedor* c = nullptr;
  ASSERT_NO_FATAL_FAILURE(abreDireitosDoBruno(&c));
  c->PgVendedor->setCurrentWidget(c->PgDireitos);
  QTreeWidgetItem* folha = primeiraFolhaDeUtilitarios(c);
  ASSERT_NE(folha, nullptr);
  e.B.executa(QStringLiteral("delete from vensenblob where id_vendedor=2"));
  e.B.executa(QStringLiteral("delete from vendedor where id_vendedor=2"));
  p_.roteiro.limpa();
  Q_EMIT c->ArvoreDireitos->itemDoubleClicked(folha, 0);
  EXPECT_EQ(p_.roteiro.textos(),
            QStringList{u"ANA, o direito não foi alterado: o funcionário foi excluído em outra estação !!!"_s});
  EXPECT_EQ(p_.valor(QStringLiteral("select count(*) from vensenblob where id_vendedor=2")), u"0");
  EXPECT_EQ(c->ArvoreDireitos->topLevelItemCount(), 0);
}

TEST_F(CadastroVendedorTest, ArvoreMobileSoComODireitoDosDireitos) {
  AtivaPrimeiroAcesso(SessaoDoPrograma().Rede, QStringLiteral("Bruno"), QStringLiteral("F"));
  const QString chave = QStringLiteral("liberadescontomovimentosuperior");
  const QString id =
      p_.valor(QStringLiteral("select id_cfblob from vensenblob where id_vendedor=2 and lower(nome)='") + chave +
               QStringLiteral("'"));
  ASSERT_FALSE(id.isEmpty());
  const auto estado = [&] { return p_.valor(QStringLiteral("select status from vensenblob where id_cfblob=") + id); };
  const auto duploClique = [&](TCadastroVendedor* c) {
    c->ArvoreMobile->expandAll();
    QTreeWidgetItem* folha = nullptr;
    for (QTreeWidgetItemIterator it(c->ArvoreMobile); *it && !folha; ++it)
      if (IdDaFolha((*it)->text(0)).toLongLong() == id.toLongLong()) folha = *it;
    ASSERT_NE(folha, nullptr) << c->ArvoreMobile->topLevelItemCount();
    c->ArvoreMobile->scrollToItem(folha);
    const QPoint ponto = c->ArvoreMobile->visualItemRect(folha).center();
    QTest::mouseClick(c->ArvoreMobile->viewport(), Qt::LeftButton, Qt::NoModifier, ponto);
    QTest::mouseDClick(c->ArvoreMobile->viewport(), Qt::LeftButton, Qt::NoModifier, ponto);
  };
  for (const bool comDireito : {false, true}) {
    SCOPED_TRACE(comDireito ? "com utilitariodireitos" : "sem utilitariodireitos");
    kvtest::DireitosDoLogado().removeAll(QStringLiteral("utilitariodireitos"));
    if (comDireito) kvtest::DireitosDoLogado() << QStringLiteral("utilitariodireitos");
    AbreCadastroVendedor(QString());
    TCadastroVendedor* c = cadastroAberto();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->PgVendedor->indexOf(c->PgDireitos) >= 0, comDireito);
    ASSERT_TRUE(c->Vendedor.Locate(QStringLiteral("apelido"), QStringLiteral("Bruno")));
    c->show();
    QTabBar* barra = c->PgVendedor->tabBar();
    clicaEm(barra, barra->tabRect(c->PgVendedor->indexOf(c->PgTablet)).center());
    ASSERT_EQ(c->PgVendedor->currentWidget(), c->PgTablet);
    const int antes = p_.roteiro.textos().size();
    duploClique(c);
    if (comDireito) {
      EXPECT_EQ(estado(), u"T");
      EXPECT_EQ(p_.roteiro.textos().size(), antes);
    } else {
      EXPECT_EQ(estado(), u"F");
      ASSERT_GT(p_.roteiro.textos().size(), antes);
      EXPECT_EQ(p_.roteiro.textos().last(), u"ANA você não tem direito a alterar os direitos de uso no sistema, "
                                            u"operação Abortada !!!");
    }
    c->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// A person without rights has an empty tree: a click there says how to make
// his profile and gives the list the focus back.
TEST_F(CadastroVendedorTest, CliqueNaArvoreVaziaPedeOPerfil) {
  AbreCadastroVendedor(QString());
  TCadastroVendedor* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->Vendedor.Locate(QStringLiteral("apelido"), QStringLiteral("Carla")));
  c->PgVendedor->setCurrentWidget(c->PgDireitos);
  ASSERT_EQ(c->ArvoreDireitos->topLevelItemCount(), 0);
  focaNaJanela(c->ArvoreDireitos);
  clicaEm(c->ArvoreDireitos->viewport(), QPoint(10, 10));
  ASSERT_FALSE(p_.roteiro.textos().isEmpty());
  EXPECT_EQ(p_.roteiro.textos().last(), u"ANA, esse funcionário ainda não tem nenhum direito definido click no botão "
                                        u"(copiar) para criar o perfil de direitos !!!");
  EXPECT_EQ(QApplication::focusWidget(), c->DbgVendedor);
  // Once he has rows, a click in the tree says nothing.
  const int antes = p_.roteiro.textos().size();
  AtivaPrimeiroAcesso(SessaoDoPrograma().Rede, QStringLiteral("Carla"), QStringLiteral("F"));
  c->MontaArvore();
  ASSERT_GT(c->ArvoreDireitos->topLevelItemCount(), 0);
  clicaEm(c->ArvoreDireitos->viewport(), QPoint(10, 10));
  EXPECT_EQ(p_.roteiro.textos().size(), antes);
}

// "Copiar perfil" for Bruno, whom workstation "12" deleted while "a0" showed
// him: no row is written under his id and the user is told he was deleted,
// where Ana's whole profile was copied under an id nobody holds and the copy
// announced as done.
TEST_F(CadastroVendedorTest, PerfilCopiadoParaFuncionarioExcluidoNoutraEstacao) {
  kvtest::DuasEstacoes e(p_.amb);
  p_.executa(QStringLiteral("update vendedor set direitosenha='x' where apelido='Ana'"));
  ASSERT_TRUE(AtivaPrimeiroAcesso(SessaoDoPrograma().Rede, QStringLiteral("Ana"), QStringLiteral("T")));
  AbreCadastroVendedor(QString());
  TCadastroVendedor* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->Vendedor.Locate(QStringLiteral("apelido"), QStringLiteral("Bruno")));
  c->PgVendedor->setCurrentWidget(c->PgDireitos);
  c->MenuPerfil->actions().value(0)->trigger();
  ASSERT_TRUE(c->PnCopiar->isVisible());
  ASSERT_GE(c->CbOrigem->findText(QStringLiteral("Ana")), 0);
  c->CbOrigem->setCurrentText(QStringLiteral("Ana"));
  e.B.executa(QStringLiteral("delete from vendedor where id_vendedor=2"));
  p_.roteiro.limpa();
  p_.roteiro.responde("SIM");  // Bruno's profile replaced by Ana's
  clica(c->BtSiga);
  EXPECT_EQ(p_.valor(QStringLiteral("select count(*) from vensenblob where id_vendedor=2")), u"0");
  ASSERT_FALSE(p_.roteiro.textos().isEmpty());
  EXPECT_EQ(p_.roteiro.textos().last(), u"ANA, o perfil de direitos não foi copiado: o funcionário foi excluído em "
                                        u"outra estação !!!");
}

TEST_F(CadastroVendedorTest, ListagemSinteticaNaVisualizacao) {
  AbreCadastroVendedor(QString());
  TCadastroVendedor* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  c->BtImprimir->setEnabled(true);
  clica(c->BtImprimir);
  EXPECT_TRUE(c->PnImprimir->isVisible());
  EXPECT_EQ(c->LstTipoImpressao->currentItem()->text(), u"Listagem Analítica");
  c->LstTipoImpressao->setCurrentRow(1);
  clica(c->BtExecutar);
  TPreImprimeNovo* previa = nullptr;
  for (TForm* f : Screen->ListaForms())
    if (auto* p = qobject_cast<TPreImprimeNovo*>(f); p && p->isVisible()) previa = p;
  ASSERT_NE(previa, nullptr);
  previa->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The analytical listing of the list on screen, and the two labour-expense
// reports, which read the salaried active people whatever the list shows.
TEST_F(CadastroVendedorTest, ListagemAnaliticaEDespesasTrabalhistas) {
  kvtest::DireitosDoLogado() << "vendedorimprimir";
  p_.executa(QStringLiteral(
      "update vendedor set salario=2000,fgts=160,inss=220,alimentacao=300,ferias=100,cpf='529.982.247-25',"
      "cidade='Recife',email='ana@loja.com.br',percentual=2.5 where apelido='Ana'"));
  p_.executa(QStringLiteral("update vendedor set salario=1500,transporte=200,decimoterceiro=125 where apelido='Carla'"));
  p_.executa(QStringLiteral("update vendedor set salario=9000 where apelido='Davi'"));  // dismissed
  std::shared_ptr<const kv::rel::Paginas> visualizada;
  DefineVisualizacaoRelatorio([&](QObject*, TRLReport*, std::shared_ptr<const kv::rel::Paginas> p) { visualizada = p; });
  QStringList titulos;
  std::vector<kv::rel::Paginas> modelos;
  DefineJanelaRelatorioFast([&](TRLReport& r, const kv::rel::Paginas& p) {
    titulos << r.Title;
    modelos.push_back(p);
  });
  AbreCadastroVendedor(QString());
  TCadastroVendedor* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  clica(c->BtImprimir);
  ASSERT_TRUE(c->PnImprimir->isVisible());

  executaImpressao(c, 0);
  ASSERT_TRUE(visualizada);
  EXPECT_EQ(textos(*visualizada, QStringLiteral("TituloPrincipal")), QStringList{u"Cadastro de Vendedores"_s});
  EXPECT_EQ(textos(*visualizada, QStringLiteral("TituloTerciario")),
            QStringList{u"(Todo o Arquivo) (Total de Vendedores 3)"_s});
  const QStringList rotulos = textos(*visualizada, QStringLiteral("Lb*"));
  for (const char* r : {"Nome", "Identidade", "CPF:", "Nascimento", "Endereço:", "Email:", "Telefones", "% Comissão:",
                        "Admissão:"})
    EXPECT_EQ(rotulos.count(QString::fromUtf8(r)), 3) << r;
  const QStringList dados = textos(*visualizada, QStringLiteral("Db*"));
  for (const char* d : {"Ana Paula", "Bruno Lima", "Carla Dias", "529.982.247-25", "Recife", "ana@loja.com.br", "2,50"})
    EXPECT_TRUE(dados.contains(QString::fromUtf8(d))) << d;
  EXPECT_FALSE(dados.contains(u"Davi Antigo"_s));
  EXPECT_EQ(c->Vendedor.RecNo(), 1);

  // A filtered list names its filter.
  visualizada.reset();
  clica(c->BtFiltro);
  c->EdFiltroNome->setText(QStringLiteral("Bru"));
  clica(c->BtFiltrar);
  clica(c->BtImprimir);
  executaImpressao(c, 0);
  ASSERT_TRUE(visualizada);
  EXPECT_EQ(textos(*visualizada, QStringLiteral("TituloTerciario")),
            QStringList{u"((Nome=Bru)) (Total de Vendedores 1)"_s});

  // Monthly expenses: the seven real amounts; FGTS, INSS, thirteenth, holidays and
  // yearly bonus as 0 and out of the total. Highest total first.
  executaImpressao(c, 2);
  ASSERT_EQ(modelos.size(), 1u);
  EXPECT_EQ(titulos.value(0), u"Despesas com Funcionarios");
  EXPECT_EQ(textos(modelos[0], QStringLiteral("nome")), (QStringList{u"Ana Paula"_s, u"Carla Dias"_s}));
  EXPECT_EQ(textos(modelos[0], QStringLiteral("total")), (QStringList{u"2.300,00"_s, u"1.700,00"_s}));
  EXPECT_EQ(textos(modelos[0], QStringLiteral("fgts")), (QStringList{u"0,00"_s, u"0,00"_s}));
  EXPECT_EQ(textos(modelos[0], QStringLiteral("totalSoma")), QStringList{u"4.000,00"_s});
  // With the employee: all twelve.
  executaImpressao(c, 3);
  ASSERT_EQ(modelos.size(), 2u);
  EXPECT_EQ(textos(modelos[1], QStringLiteral("nome")), (QStringList{u"Ana Paula"_s, u"Carla Dias"_s}));
  EXPECT_EQ(textos(modelos[1], QStringLiteral("total")), (QStringList{u"2.780,00"_s, u"1.825,00"_s}));
  EXPECT_EQ(textos(modelos[1], QStringLiteral("fgts")), (QStringList{u"160,00"_s, u"0,00"_s}));
  EXPECT_EQ(c->windowState() & Qt::WindowMinimized, 0);
  DefineVisualizacaoRelatorio({});
  DefineJanelaRelatorioFast({});
}

// At 1366 pixels the tab bar needs scrolling: a page without its right leaves
// the bar, the first tabs show when the register opens and every tab can be
// reached; a click on the first tab's place selects it.
TEST_F(CadastroVendedorTest, AbasAlcancaveisEm1366) {
  kvtest::DireitosDoLogado() << "vendedorpontoeletronicover"
                           << "vendedorobservacaover"
                           << "vendedoratividadeacesso"
                           << "vendedorrotinaver"
                           << "vendedorinternetver"
                           << "vendedorempresaver";  // no salary page
  AbreCadastroVendedor(QString());
  TCadastroVendedor* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  c->SetWindowState(wsNormal);
  c->setGeometry(0, 0, 1366, 768);
  QCoreApplication::processEvents();
  QTabBar* barra = c->PgVendedor->tabBar();
  EXPECT_EQ(c->PgVendedor->indexOf(c->PgSalario), -1);
  EXPECT_FALSE(c->PgSalario->isVisible());
  QStringList abas;
  for (int i = 0; i < barra->count(); ++i) abas << barra->tabText(i);
  ASSERT_EQ(barra->count(), 13) << abas.join(u'|').toStdString();
  EXPECT_EQ(c->PgVendedor->currentWidget(), c->PgComplemento);
  EXPECT_GE(barra->tabRect(0).left(), 0);
  for (int i = 0; i < barra->count(); ++i) {
    barra->setCurrentIndex(i);
    QCoreApplication::processEvents();
    EXPECT_TRUE(barra->rect().intersects(barra->tabRect(i))) << barra->tabText(i).toStdString();
  }
  // As the register opens: the first tabs in view, the third clicked, then the first.
  c->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  AbreCadastroVendedor(QString());
  c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  c->SetWindowState(wsNormal);
  c->setGeometry(0, 0, 1366, 768);
  QCoreApplication::processEvents();
  barra = c->PgVendedor->tabBar();
  ASSERT_GE(barra->tabRect(0).left(), 0);
  ASSERT_LE(barra->tabRect(2).right(), barra->width());
  clicaEm(barra, barra->tabRect(2).center());
  EXPECT_EQ(barra->currentIndex(), 2);
  QCoreApplication::processEvents();
  clicaEm(barra, barra->tabRect(0).center());
  EXPECT_EQ(c->PgVendedor->currentWidget(), c->PgComplemento);
}

// "Importar setor" for a person without a sector (none, or 0) says so and
// brings nothing, where the capture was reported made (and a 0 brought the
// activities that have no sector).
TEST_F(CadastroVendedorTest, ImportarSetorSemSetorDizENadaTraz) {
  p_.executa(QStringLiteral("delete from icatividade"));
  p_.executa(QStringLiteral("insert into icatividade (recno,NomeAtividade,DescricaoAtividade,id_setor) values "
                            "(11,'Vender','Atender no balcão',0),(12,'Limpar','Limpeza',null)"));
  for (const char* setor : {"null", "0"}) {
    SCOPED_TRACE(setor);
    p_.executa(QStringLiteral("update vendedor set id_setor=") + QLatin1String(setor) +
               QStringLiteral(" where apelido='Bruno'"));
    TCadastroVendedor* c = nullptr;
    abreAtividadesDoBruno(&c);
    if (HasFatalFailure()) return;
    p_.roteiro.limpa();
    clica(c->BtImportarSetor);
    EXPECT_EQ(p_.roteiro.textos(),
              QStringList{u"ANA, este funcionário não tem setor: nenhuma atividade foi capturada !!!"_s});
    EXPECT_EQ(p_.valor(QStringLiteral("select count(*) from vendedoratividade v join vendedor p on "
                                      "p.recno=v.id_vendedor where p.apelido='Bruno'")),
              u"0"_s);
    c->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// The activities page while "12" works on the same register: an activity
// "12" deletes from the register while "a0"'s lookup lists it is refused when
// chosen, and the sector "a0" shows (7) once "12" moved the person to sector 9
// brings nothing; each is told, where the person got an activity of no name
// and the activities of the sector he left.
TEST_F(CadastroVendedorTest, AtividadesDeCadastroOuSetorMudadosNoutraEstacao) {
  p_.executa(QStringLiteral("delete from icatividade"));
  p_.executa(QStringLiteral("insert into icatividade (recno,NomeAtividade,DescricaoAtividade,id_setor) values "
                            "(11,'Vender','Atender no balcão','7'),(13,'Limpar','Limpeza','9')"));
  p_.executa(QStringLiteral("update vendedor set id_setor='7' where apelido='Bruno'"));
  kvtest::DuasEstacoes e(p_.amb);
  TCadastroVendedor* c = nullptr;
  abreAtividadesDoBruno(&c);
  if (HasFatalFailure()) return;
  const auto atividades = [this] {
    return p_.linhas(QStringLiteral("select id_atividade from vendedoratividade where id_vendedor=2 order by 1"));
  };
  // "12" deletes it once "a0" has found it and gone down to the list, before
  // Enter there picks it.
  p_.roteiro.janela({digita("Vend"), tecla(Qt::Key_Down), comoJanela<TF3AjudaSql>([&](TF3AjudaSql*) {
                       e.B.executa(QStringLiteral("delete from icatividade where recno=11"));
                     }),
                     tecla(Qt::Key_Return)});
  clica(c->BtIncluirAtividade);
  ASSERT_FALSE(p_.roteiro.textos().isEmpty());
  EXPECT_EQ(p_.roteiro.textos().last(),
            u"ANA, esta atividade foi excluída do cadastro de atividades em outra estação: nada foi gravado !!!");
  EXPECT_TRUE(atividades().isEmpty());

  e.B.executa(QStringLiteral("update vendedor set id_setor='9' where apelido='Bruno'"));
  clica(c->BtImportarSetor);
  EXPECT_EQ(p_.roteiro.textos().last(), u"ANA, o setor deste funcionário foi alterado em outra estação: nenhuma "
                                        u"atividade foi capturada, leia o funcionário novamente !!!");
  EXPECT_TRUE(atividades().isEmpty());
}

// The visible companies page stores only a company of the group's register: one
// typed in the grid that the register lacks is refused, nothing stored (the user
// would be offered at login a company no row stands for), one typed in other
// letters is stored as the register spells it, a stored row takes another by
// F3, and one "12" deletes while the lookup lists it is refused when chosen.
TEST_F(CadastroVendedorTest, EmpresaVisivelSoDoCadastroDoGrupo) {
  p_.executa(QStringLiteral("delete from visiemp"));
  p_.executa(QStringLiteral("delete from empresa"));
  p_.executa(QStringLiteral("insert into empresa (descricao) values ('Loja'),('Filial')"));
  kvtest::DireitosDoLogado() << "vendedorempresaver";
  kvtest::DuasEstacoes e(p_.amb);
  AbreCadastroVendedor(QString());
  TCadastroVendedor* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->Vendedor.Locate(QStringLiteral("apelido"), QStringLiteral("Bruno")));
  QTabBar* barra = c->PgVendedor->tabBar();
  clicaEm(barra, barra->tabRect(c->PgVendedor->indexOf(c->PgEmpresas)).center());
  ASSERT_TRUE(c->VisiEmp.Active());
  int coluna = -1;
  for (int i = 0; i < c->DbgEmpresas->Columns().Count(); ++i)
    if (c->DbgEmpresas->Columns()[i]->FieldName().compare(u"Descricao", Qt::CaseInsensitive) == 0) coluna = i;
  ASSERT_GE(coluna, 0);
  const auto vistas = [this] { return p_.linhas(QStringLiteral("select descricao from visiemp order by 1")); };
  struct Caso {
    const char* digitado;
    QString mensagem;  // empty: stored
    QStringList gravadas;
  };
  for (const Caso& caso :
       {Caso{"Matriz", u"ANA, empresa [Matriz] não cadastrada na tabela de empresas do grupo, escolha-a com [F3] !!!"_s, {}},
        Caso{"filial", QString(), {u"Filial"_s}}}) {
    SCOPED_TRACE(caso.digitado);
    p_.roteiro.limpa();
    clica(c->BtIncluirEmpresa);
    c->DbgEmpresas->setFocus();
    c->DbgEmpresas->SetSelectedIndex(coluna);
    QTest::keyClick(c->DbgEmpresas, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QLineEdit*>(editor));
    QTest::keyClicks(editor, QString::fromLatin1(caso.digitado));
    QTest::keyClick(editor, Qt::Key_Return);
    clica(c->BtIncluirEmpresa);  // posts the row typed before a new one
    if (caso.mensagem.isEmpty()) EXPECT_TRUE(p_.roteiro.textos().isEmpty()) << p_.roteiro.textos().join(u'|').toStdString();
    else EXPECT_EQ(p_.roteiro.textos().value(0), caso.mensagem);
    EXPECT_EQ(vistas(), caso.gravadas);
    clica(c->BtExcluirEmpresa);  // drops the row left in insert
  }
  // F3 on the stored row gives it another company of the register.
  p_.roteiro.limpa();
  ASSERT_TRUE(c->VisiEmp.Locate(QStringLiteral("Descricao"), QStringLiteral("Filial")));
  p_.roteiro.janela({digita("Loj"), tecla(Qt::Key_Return)});
  focaNaJanela(c->DbgEmpresas);
  QTest::keyClick(c->DbgEmpresas, Qt::Key_F3);
  EXPECT_TRUE(p_.roteiro.textos().isEmpty()) << p_.roteiro.textos().join(u'|').toStdString();
  EXPECT_EQ(vistas(), QStringList{u"Loja"_s});
  clica(c->BtIncluirEmpresa);
  p_.roteiro.janela({digita("Fil"), tecla(Qt::Key_Down), comoJanela<TF3AjudaSql>([&](TF3AjudaSql*) {
                       e.B.executa(QStringLiteral("delete from empresa where descricao='Filial'"));
                     }),
                     tecla(Qt::Key_Return)});
  focaNaJanela(c->DbgEmpresas);
  QTest::keyClick(c->DbgEmpresas, Qt::Key_F3);
  ASSERT_FALSE(p_.roteiro.textos().isEmpty());
  EXPECT_EQ(p_.roteiro.textos().last(),
            u"ANA, empresa [Filial] não cadastrada na tabela de empresas do grupo, escolha-a com [F3] !!!");
  EXPECT_EQ(vistas(), QStringList{u"Loja"_s});
}

// The activities page: an activity chosen in the lookup is written at once, a
// second row with the same activity refused; the sector's missing activities
// imported; the e-mail list written under the program's "txt" folder only.
TEST_F(CadastroVendedorTest, AtividadesEListaDeEmail) {
  QTemporaryDir pasta;
  kvtest::GuardaGlobal programa{PastaPrograma, pasta.path()};
  p_.executa(QStringLiteral("delete from icatividade"));
  p_.executa(QStringLiteral("insert into icatividade (recno,NomeAtividade,DescricaoAtividade,id_setor) values "
                            "(11,'Vender','Atender no balcão','7'),(12,'Conferir caixa','Fechar o caixa','7'),"
                            "(13,'Limpar','Limpeza','9')"));
  p_.executa(QStringLiteral("update vendedor set id_setor='7',email='bruno@loja.com.br' where apelido='Bruno'"));
  p_.executa(QStringLiteral("update vendedor set email='ana@loja.com.br' where apelido='Ana'"));
  TCadastroVendedor* c = nullptr;
  abreAtividadesDoBruno(&c);
  if (HasFatalFailure()) return;
  QTabBar* barra = c->PgVendedor->tabBar();
  ASSERT_TRUE(c->Atividades.Active()) << p_.roteiro.textos().join(u'|').toStdString();
  const auto escolhe = [this](const char* Busca) {
    p_.roteiro.janela({comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) {
                         EXPECT_EQ(j->windowTitle(), u"Relação de Atividades");
                         EXPECT_EQ(j->Query.RecordCount(), 3);
                       }),
                       digita(Busca), tecla(Qt::Key_Return)});
  };
  const auto atividades = [this] {
    return p_.linhas(QStringLiteral("select id_atividade from vendedoratividade where id_vendedor=2 order by 1"));
  };
  escolhe("Vend");
  clica(c->BtIncluirAtividade);
  EXPECT_EQ(atividades(), QStringList{u"11"_s});
  EXPECT_EQ(c->Atividades.RecordCount(), 1);
  EXPECT_EQ(c->LbDescricaoAtividade->text(), u"Atender no balcão");
  // The same activity again, by Insert in the grid: refused.
  escolhe("Vend");
  focaNaJanela(c->DbgAtividades);
  QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
  QApplication::sendEvent(c->DbgAtividades, &insert);
  ASSERT_FALSE(p_.roteiro.textos().isEmpty());
  EXPECT_EQ(p_.roteiro.textos().last(), u"ANA, já existe essa atividade associada a este funcionário verifique !!!");
  EXPECT_EQ(atividades().size(), 1);
  EXPECT_EQ(c->Vendedor.State(), dsBrowse);  // no new person
  // The sector brings only what he lacks.
  clica(c->BtImportarSetor);
  EXPECT_EQ(atividades(), (QStringList{u"11"_s, u"12"_s}));
  EXPECT_EQ(p_.roteiro.textos().last(), u"ANA captura de atividades realizada com sucesso !!!");
  // Again, with nothing left to bring: said so, not told captured.
  clica(c->BtImportarSetor);
  EXPECT_EQ(atividades(), (QStringList{u"11"_s, u"12"_s}));
  EXPECT_EQ(p_.roteiro.textos().last(), u"ANA, o setor deste funcionário não tem atividade que ele ainda não tenha: "
                                        u"nenhuma atividade foi capturada !!!");
  // F3 on a row changes its activity.
  ASSERT_TRUE(c->Atividades.Locate(QStringLiteral("id_atividade"), QStringLiteral("12")));
  escolhe("Limp");
  focaNaJanela(c->DbgAtividades);
  QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
  QApplication::sendEvent(c->DbgAtividades, &f3);
  EXPECT_EQ(atividades(), (QStringList{u"11"_s, u"13"_s}));
  if (ConfigRedeAtiva(QStringLiteral("confirmaexclusao"))) p_.roteiro.responde(QStringLiteral("SIM"));
  clica(c->BtExcluirAtividade);
  EXPECT_EQ(atividades().size(), 1);

  // The e-mail list: a name is required; a folder typed in the name is dropped.
  clica(c->BtListaEmail);
  ASSERT_TRUE(c->PnListaEmail->isVisible());
  clica(c->BtGerarLista);
  ASSERT_FALSE(p_.roteiro.textos().isEmpty());
  EXPECT_EQ(p_.roteiro.textos().last(), u"ANA, você deve colocar um nome da Lista que será Gerada !!!");
  c->EdNomeLista->setText(QStringLiteral("../../equipe"));
  clica(c->BtGerarLista);
  QFile lista(pasta.filePath(QStringLiteral("txt/equipe.txt")));
  ASSERT_TRUE(lista.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(lista.readAll()), u"Ana Paula<ana@loja.com.br>;Bruno Lima<bruno@loja.com.br>;");
  EXPECT_TRUE(p_.roteiro.textos().last().startsWith(u"ANA, Arquivo [equipe.txt] Gerado na Pasta ["));
  EXPECT_FALSE(c->PnListaEmail->isVisible());

  // Entering "Função na Empresa" drops the list of the functions.
  p_.executa(QStringLiteral("delete from funcao"));
  p_.executa(QStringLiteral("insert into funcao (descricao) values ('CAIXA'),('GERENTE')"));
  clicaEm(barra, barra->tabRect(c->PgVendedor->indexOf(c->PgOperacional)).center());
  focaNaJanela(c->DbTipo);
  ASSERT_NE(F3ComboSql, nullptr);
  EXPECT_TRUE(F3ComboSql->isVisible());
  EXPECT_EQ(F3ComboSql->Query.RecordCount(), 2);
  F3ComboSql->Close();
}

// The sector typed on the operational page gives the person its number, so the
// import brings the sector's activities; the companies page adds a company by F3
// and refuses an empty one; the observation takes a signed entry.
TEST_F(CadastroVendedorTest, SetorEmpresasVisiveisEObservacao) {
  p_.executa(QStringLiteral("delete from setor"));
  p_.executa(QStringLiteral("insert into setor (recno,descricao) values (7,'Vendas'),(9,'Limpeza')"));
  p_.executa(QStringLiteral("delete from icatividade"));
  p_.executa(QStringLiteral("insert into icatividade (recno,NomeAtividade,DescricaoAtividade,id_setor) values "
                            "(11,'Vender','Atender','7'),(13,'Limpar','Limpeza','9')"));
  p_.executa(QStringLiteral("delete from visiemp"));
  p_.executa(QStringLiteral("delete from empresa"));
  p_.executa(QStringLiteral("insert into empresa (descricao) values ('Loja'),('Filial')"));
  kvtest::DireitosDoLogado() << "vendedoratividadeacesso" << "vendedorempresaver" << "vendedorobservacaover";
  AbreCadastroVendedor(QString());
  TCadastroVendedor* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->Vendedor.Locate(QStringLiteral("apelido"), QStringLiteral("Bruno")));
  QTabBar* barra = c->PgVendedor->tabBar();
  clicaEm(barra, barra->tabRect(c->PgVendedor->indexOf(c->PgOperacional)).center());
  clica(c->BtEditar);
  focaNaJanela(c->DbSetor);
  QTest::keyClicks(c->DbSetor, QStringLiteral("Vendas"));
  QTest::keyClick(c->DbSetor, Qt::Key_Tab);
  clica(c->BtGravar);
  EXPECT_EQ(p_.valor(QStringLiteral("select concat(setor,'|',id_setor) from vendedor where apelido='Bruno'")),
            u"Vendas|7");
  clicaEm(barra, barra->tabRect(c->PgVendedor->indexOf(c->PgAtividades)).center());
  clica(c->BtImportarSetor);
  EXPECT_EQ(p_.linhas(QStringLiteral("select id_atividade from vendedoratividade where id_vendedor=2")),
            QStringList{u"11"_s});

  clicaEm(barra, barra->tabRect(c->PgVendedor->indexOf(c->PgEmpresas)).center());
  ASSERT_TRUE(c->VisiEmp.Active());
  clica(c->BtIncluirEmpresa);
  p_.roteiro.janela({comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) { EXPECT_EQ(j->windowTitle(), u"Empresas do Grupo"); }),
                     digita("Fil"), tecla(Qt::Key_Return)});
  focaNaJanela(c->DbgEmpresas);
  QTest::keyClick(c->DbgEmpresas, Qt::Key_F3);
  EXPECT_EQ(p_.linhas(QStringLiteral("select concat(descricao,'|',apelido) from visiemp")), QStringList{u"Filial|Bruno"_s});
  // A row left without a company is refused and never stored.
  clica(c->BtIncluirEmpresa);
  clica(c->BtIncluirEmpresa);
  ASSERT_FALSE(p_.roteiro.textos().isEmpty());
  EXPECT_EQ(p_.roteiro.textos().last(), u"Nome da Empresa não pode ficar em Branco !!! !!!");
  clica(c->BtExcluirEmpresa);  // drops the new row
  ASSERT_TRUE(c->VisiEmp.Locate(QStringLiteral("Descricao"), QStringLiteral("Filial")));
  clica(c->BtExcluirEmpresa);
  EXPECT_EQ(p_.valor(QStringLiteral("select count(*) from visiemp")), u"0");

  clicaEm(barra, barra->tabRect(c->PgVendedor->indexOf(c->PgObservacoes)).center());
  // Leaving the history saves it and goes back to the list.
  clica(c->BtEditar);
  focaNaJanela(c->DbHistorico);
  QTest::keyClicks(c->DbHistorico, QStringLiteral("Promovido"));
  QTest::keyClick(c->DbHistorico, Qt::Key_Tab);
  EXPECT_EQ(c->Vendedor.State(), dsBrowse);
  EXPECT_EQ(p_.valor(QStringLiteral("select historico from vendedor where apelido='Bruno'")), u"Promovido");
  EXPECT_TRUE(c->DbgVendedor->hasFocus());
  p_.roteiro.janela({comoJanela<TFrmComplementarMemo>([](TFrmComplementarMemo* j) {
                       EXPECT_EQ(j->windowTitle(), u"Observação");
                       j->MemoDestino->setPlainText(QStringLiteral("Férias em julho"));
                       clica(j->BtSiga);
                     })});
  const qsizetype janelas = p_.roteiro.janelas().size();
  focaNaJanela(c->MemoObservacao);
  QTest::keyClick(c->MemoObservacao, Qt::Key_A);
  EXPECT_EQ(p_.roteiro.janelas().size(), janelas + 1);
  EXPECT_TRUE(p_.valor(QStringLiteral("select observacao from vendedor where apelido='Bruno'")).contains(u"Férias em julho"));
  EXPECT_TRUE(c->MemoObservacao->toPlainText().contains(u"Férias em julho"));
  EXPECT_EQ(c->Vendedor.FieldByName(QStringLiteral("apelido"))->AsString(), u"Bruno");
  // A moving key opens nothing.
  QTest::keyClick(c->MemoObservacao, Qt::Key_Down);
  EXPECT_EQ(p_.roteiro.janelas().size(), janelas + 1);
}

// The photo menu of a photo (double click): a picture file chosen goes into the
// person's row, the clipboard's picture is made to fit, "Apagar Foto" empties it.
TEST_F(CadastroVendedorTest, FotosDoFuncionario) {
  kvtest::DireitosDoLogado() << "vendedororvantaver"
                           << "vendedororvantaalterar";
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("ana.jpg"));
  QImage foto(90, 90, QImage::Format_RGB32);
  foto.fill(Qt::red);
  ASSERT_TRUE(foto.save(arquivo, "JPG"));
  AbreCadastroVendedor(QString());
  TCadastroVendedor* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->Vendedor.Locate(QStringLiteral("apelido"), QStringLiteral("Ana")));
  const auto tamanho = [this](const char* coluna) {
    return p_.valor(QStringLiteral("select coalesce(length(%1),0) from vendedor where apelido='Ana'").arg(QLatin1String(coluna)));
  };
  const auto escolhe = [c](int Entrada) {
    QMenu* m = c->MenuFoto;
    ASSERT_TRUE(m->isVisible());
    clicaEm(m, m->actionGeometry(m->actions().at(Entrada)).center());
  };
  const auto duploClique = [](QWidget* w) {
    const QPointF p(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent e(QEvent::MouseButtonDblClick, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  };
  p_.roteiro.respondeDialogo(arquivo);
  duploClique(c->DbFoto);
  escolhe(0);
  EXPECT_NE(tamanho("foto"), u"0");
  EXPECT_FALSE(c->DbFoto->pixmap().isNull());
  QGuiApplication::clipboard()->setImage(foto);
  duploClique(c->DbFoto22);
  escolhe(1);
  // 22 x 22, not 90 x 90.
  EXPECT_GT(tamanho("foto22x22").toInt(), 0);
  EXPECT_LT(tamanho("foto22x22").toInt(), 22 * 22 * 4 + 200);
  EXPECT_FALSE(c->MenuFoto->actions().at(3)->isEnabled());  // the camera
  duploClique(c->DbFoto);
  escolhe(2);
  EXPECT_EQ(tamanho("foto"), u"0");
  EXPECT_NE(tamanho("foto22x22"), u"0");
  c->MenuFoto->hide();

  // The signature of the messenger page.
  QTabBar* barra = c->PgVendedor->tabBar();
  clicaEm(barra, barra->tabRect(c->PgVendedor->indexOf(c->PgOrvanta)).center());
  ASSERT_EQ(c->PgVendedor->currentWidget(), c->PgOrvanta);
  EXPECT_FALSE(c->BtCameraAssinatura->isEnabled());
  p_.roteiro.respondeDialogo(arquivo);
  clica(c->BtPegarAssinatura);
  EXPECT_NE(tamanho("assinatura"), u"0");
  clica(c->BtApagarAssinatura);
  EXPECT_EQ(tamanho("assinatura"), u"0");
}

// Without the right to change employees, typing into a bound field (the edit starts
// by itself) and "Gravar" store nothing, nor does the dataset driven directly.
// The list's rows alternate white and light blue, the name in the other shade;
// the messenger's users window steps aside while the register is open.
TEST_F(CadastroVendedorTest, ListaPintadaEMensageiroDeLado) {
  TForm mensageiro(nullptr, QStringLiteral("QuastroUsuario"));
  mensageiro.Show();
  AbreCadastroVendedor(QString());
  TCadastroVendedor* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(mensageiro.WindowState(), wsMinimized);
  c->resize(1200, 700);
  c->Show();
  TDBGrid* g = c->DbgVendedor;
  int empresa = -1, nome = -1;
  for (int i = 0; i < g->Columns().Count(); ++i) {
    if (g->Columns()[i]->FieldName().compare(u"empresa", Qt::CaseInsensitive) == 0) empresa = i;
    if (g->Columns()[i]->FieldName().compare(u"nome", Qt::CaseInsensitive) == 0) nome = i;
  }
  ASSERT_GE(empresa, 0);
  ASSERT_GE(nome, 0);
  ASSERT_GE(c->Vendedor.RecordCount(), 3);
  const QColor branco(Qt::white), azul(223, 239, 255);
  EXPECT_EQ(kvtest::corDaCelula(g, 1, empresa), azul);
  EXPECT_EQ(kvtest::corDaCelula(g, 2, empresa), branco);
  EXPECT_EQ(kvtest::corDaCelula(g, 1, nome), branco);
  EXPECT_EQ(kvtest::corDaCelula(g, 2, nome), azul);
  c->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(mensageiro.WindowState(), wsNormal);
}

TEST_F(CadastroVendedorTest, SemDireitoNadaChegaALinha) {
  kvtest::DireitosDoLogado().removeAll(QStringLiteral("vendedoralterar"));
  kvtest::DireitosDoLogado().removeAll(QStringLiteral("vendedorincluir"));
  AbreCadastroVendedor(QString());
  TCadastroVendedor* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  // The buttons the user may not use say so in their hints.
  EXPECT_FALSE(c->BtIncluir->isEnabled());
  EXPECT_EQ(c->BtIncluir->toolTip(), u"Incluir Novo ( Insert )" + MarcaSemDireito);
  EXPECT_TRUE(c->BtEditar->toolTip().endsWith(MarcaSemDireito));
  EXPECT_TRUE(c->BtExcluir->isEnabled());
  EXPECT_FALSE(c->BtExcluir->toolTip().contains(MarcaSemDireito));
  EXPECT_ANY_THROW(c->Vendedor.Edit());
  EXPECT_ANY_THROW(c->Vendedor.Append());
  EXPECT_EQ(c->Vendedor.State(), dsBrowse);
  c->DbEndereco->setFocus();
  QKeyEvent tecla(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("X"));
  QApplication::sendEvent(c->DbEndereco, &tecla);
  clica(c->BtGravar);
  EXPECT_EQ(c->Vendedor.State(), dsBrowse);
  EXPECT_EQ(p_.valor("select count(*) from vendedor where endereco like '%X%'"), u"0");
  ASSERT_FALSE(p_.roteiro.textos().isEmpty());
  for (const QString& t : p_.roteiro.textos())
    EXPECT_EQ(t, u"ANA você não tem direito a alterar esta tabela, operação Abortada !!!");
}

}  // namespace
