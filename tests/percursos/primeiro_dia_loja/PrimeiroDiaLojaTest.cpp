// A shop's first day up to the till, driven as its owner does it with the keyboard
// and the mouse on the program's own windows, from an empty program folder against
// the test server: the first start (database location, structuring, first user),
// the shop set up through the screens of the main form's menus (the company's
// name, CNPJ and address in the companies register; the CFOP among the natures of
// operation, then as the till's in the settings with the NFC-e printer), two
// products registered (one sold by its EAN-13 barcode), the program left, and a
// second start that finds everything where it was left.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>

#include "app/ConfiguracaoGlobal.h"
#include "app/FrSenhaEn.h"
#include "app/FrSubMenu.h"
#include "app/Menu.h"
#include "app/Partida.h"
#include "app/TabEmp.h"
#include "app/core/FrmVariaveis.h"
#include "db/ManutencaoInicial.h"
#include "db/gui/KvMySql.h"
#include "platform/KvAbort.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvGrade.h"
#include "platform/gui/KvImageGen.h"
#include "products/gui/EstCad.h"
#include "tables/gui/Tabelas.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvProcessoNovoTeste.h"
#include "tests/support/KvProgressoTeste.h"
#include "tests/support/KvTestDb.h"

using namespace kv::teste;
using kvtest::clica;

namespace {

const QString kUsuario = QStringLiteral("MARIA");
const QString kSenha = QStringLiteral("caixa2026");
const QString kEan = QStringLiteral("7891000315507");

// Top-level windows in the order they were last shown, and their titles as shown.
class JanelasMostradas : public QObject {
public:
  JanelasMostradas() { QCoreApplication::instance()->installEventFilter(this); }
  ~JanelasMostradas() override { QCoreApplication::instance()->removeEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || !w->isWindow()) return false;
    if (e->type() == QEvent::Show) {
      ordem.removeAll(w);
      ordem << w;
    }
    if ((e->type() == QEvent::Show || e->type() == QEvent::WindowTitleChange) && w->isVisible())
      titulos << w->windowTitle();
    // A progress window that leaves the screen before the main form shows: the
    // notice of what is being done must be up, or the screen would stand blank.
    if (e->type() == QEvent::Hide && w->objectName() == u"KelvorProgresso" && alerta) {
      ++progressosFechados;
      if (alerta().isEmpty()) semAviso << w->windowTitle();
    }
    return false;
  }
  std::function<QString()> alerta;
  int progressosFechados = 0;
  QStringList semAviso;
  QStringList titulos;
  QList<QPointer<QWidget>> ordem;
};
JanelasMostradas* mostradas = nullptr;

// The headless platform has no window manager: when the active window goes, no
// other takes its place. A desktop's window manager gives the activation back
// to the window on top, the last one shown that is still there; so does this.
void gerenteDeJanelas() {
  QCoreApplication::processEvents();
  if (QApplication::activeWindow() || !mostradas) return;
  for (auto it = mostradas->ordem.crbegin(); it != mostradas->ordem.crend(); ++it)
    if (*it && (*it)->isVisible() && !(*it)->isMinimized()) {
      (*it)->activateWindow();
      QCoreApplication::processEvents();
      return;
    }
}

// What the keyboard does: each key goes to the control that has the focus, and
// the program runs its events before the next key.
void digita(const QString& texto) {
  for (const QChar c : texto) {
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr) << "nenhum controle com o foco para '" << texto.toStdString() << "'";
    QTest::keyClick(foco, c.toLatin1());
    QCoreApplication::processEvents();
  }
}
void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
  QWidget* foco = QApplication::focusWidget();
  ASSERT_NE(foco, nullptr);
  QTest::keyClick(foco, k, m);
  QCoreApplication::processEvents();
}
// A click through the window system: it reaches the control only when no other
// window blocks the control's window.
void clique(QWidget* w, QPoint p = QPoint()) {
  QWindow* janela = w->window()->windowHandle();
  ASSERT_NE(janela, nullptr) << w->objectName().toStdString();
  if (p.isNull()) p = w->rect().center();
  QTest::mouseClick(janela, Qt::LeftButton, Qt::NoModifier, janela->mapFromGlobal(w->mapToGlobal(p)));
  QCoreApplication::processEvents();
}
// A click that takes the focus as the mouse gives it, then the text typed over
// what the control showed.
void preenche(QWidget* campo, const QString& texto) {
  ASSERT_TRUE(campo->isVisible()) << campo->objectName().toStdString();
  clique(campo);
  ASSERT_EQ(QApplication::focusWidget(), campo) << campo->objectName().toStdString();
  tecla(Qt::Key_A, Qt::ControlModifier);
  digita(texto);
}
void clicaAba(QTabWidget* abas, QWidget* pagina) {
  const int i = abas->indexOf(pagina);
  ASSERT_GE(i, 0);
  QTabBar* barra = abas->tabBar();
  // A tab beyond the bar's edge is brought in with the bar's arrows.
  for (int n = 0; n < 30 && !barra->rect().contains(barra->tabRect(i)); ++n) {
    const bool direita = barra->tabRect(i).right() > barra->rect().right();
    QToolButton* seta = nullptr;
    for (QToolButton* b : barra->findChildren<QToolButton*>())
      if (b->isVisible() && b->arrowType() == (direita ? Qt::RightArrow : Qt::LeftArrow)) seta = b;
    ASSERT_NE(seta, nullptr);
    clique(seta);
  }
  clique(barra, barra->tabRect(i).center());
  ASSERT_EQ(abas->currentWidget(), pagina);
}
void clicaItem(QListWidget* lista, const QString& texto) {
  const auto itens = lista->findItems(texto, Qt::MatchExactly);
  ASSERT_EQ(itens.size(), 1) << texto.toStdString();
  lista->scrollToItem(itens[0]);  // the mouse wheel over the list
  clique(lista->viewport(), lista->visualItemRect(itens[0]).center());
  ASSERT_EQ(lista->currentItem(), itens[0]);
}
// The visible windows, the active one marked, for the failure messages.
std::string janelas() {
  QStringList l;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible())
      l << (w == QApplication::activeWindow() ? QStringLiteral("*") : QString()) + w->objectName() + u'/' +
               w->windowTitle();
  return l.join(QStringLiteral(" | ")).toStdString();
}
// The window the user needs is in front, takes the keys and no other blocks it.
void emFrente(QWidget* janela, bool modal) {
  gerenteDeJanelas();
  EXPECT_EQ(QApplication::activeWindow(), janela) << janelas();
  EXPECT_EQ(QApplication::activeModalWidget(), modal ? janela : nullptr) << janelas();
  EXPECT_TRUE(janela->isVisible());
}
template <class T>
T* botao(QWidget* pai, const char* nome) {
  T* b = pai->findChild<T*>(QLatin1String(nome));
  EXPECT_NE(b, nullptr) << nome;
  if (b) {
    EXPECT_TRUE(b->isVisible()) << nome;
    EXPECT_TRUE(b->isEnabled()) << nome;
  }
  return b;
}

// The user's work on a modal window, begun once the window is on the screen: a
// form that runs events while it prepares itself (its show handler) is not there
// yet for the user, who waits for it.
template <class T>
Acao naJanela(std::function<void(T*)> fn) {
  auto tenta = std::make_shared<std::function<void(QPointer<QObject>, int)>>();
  *tenta = [fn, tenta](QPointer<QObject> alvo, int vezes) {
    T* t = dynamic_cast<T*>(alvo.data());
    if (!t) return;
    const bool pronta = t->windowHandle() && t->windowHandle()->isVisible() && t->isActiveWindow();
    if (!pronta && vezes < 200) {
      QTimer::singleShot(10, t, [tenta, alvo, vezes] { (*tenta)(alvo, vezes + 1); });
      return;
    }
    fn(t);
  };
  return [tenta](QObject* janela) {
    if (!dynamic_cast<T*>(janela)) throw std::runtime_error("janela modal de outra classe");
    (*tenta)(QPointer<QObject>(janela), 0);
  };
}

class PrimeiroDiaLoja : public ::testing::Test {
protected:
  void SetUp() override {
    kv::defineSaidaPrograma([](int, const QString&) {});
    kvtest::ComoProcessoNovo();
    InstalaTelasDoPrograma();
    pasta_ = raiz_.path() + u'/' + banco_.nome();
    QDir().mkpath(pasta_);
    // The workstation's one print target, as the run command lays it.
    QFile f(pasta_ + QStringLiteral("/impressoras.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ARQUIVO PDF=arquivo:impressao/relatorio.pdf\n");
  }
  void TearDown() override {
    banco_.executa(QStringLiteral("drop database if exists %1tmp").arg(banco_.nome()));
    mostradas = nullptr;
    kv::defineSaidaPrograma({});
    kvtest::ComoProcessoNovo();
  }
  QString valor(const QString& sql) const { return banco_.valor(sql); }

  // The main form's module list after the login, the form in front.
  void entra(TMenuPrincipal* menu, bool primeira) {
    TFrameSenhaEntrada* login = menu->FrameSenha();
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(login->isVisible());
    emFrente(menu, false);
    EXPECT_EQ(login->LbTitulo->text(), primeira ? QStringLiteral(" Primeira Senha") : login->Caption());
    EXPECT_EQ(login->ApelidoAcesso->count(), primeira ? 0 : 1);
    EXPECT_EQ(QApplication::focusWidget(), login->ApelidoAcesso);
    digita(kUsuario.toLower());
    tecla(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), login->SenhaAcesso);
    digita(kSenha);
    tecla(Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(ApelidoLogado, kUsuario);
    ASSERT_TRUE(menu->MenuErp->isVisible());
    emFrente(menu, false);
  }
  // Leaves as the user does: the icon bar's exit back to the login, then the
  // login's exit, which ends the program.
  void sai(TMenuPrincipal* menu) {
    bool encerrou = false;
    menu->OnEncerra = [&] { encerrou = true; };
    ASSERT_NE(menu->SubMenu(), nullptr);
    clica(botao<TImageGen>(menu->SubMenu(), "ImMenuSaida"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->FrameSenha() && menu->FrameSenha()->PnEntradaSenha->isVisible(); }));
    EXPECT_TRUE(ApelidoLogado.isEmpty());
    clica(botao<TImageGen>(menu->FrameSenha(), "SaidaControl"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return encerrou; }));
  }

  kvtest::BancoTeste banco_{QStringLiteral("pl")};
  QTemporaryDir raiz_;
  QString pasta_;
  kvtest::GuardaGlobal programa_{PastaPrograma}, parametro_{PrimeiroParametroPrograma};
  kvtest::SemPausaDoProgresso semPausa_;
};

TEST_F(PrimeiroDiaLoja, DaPastaVaziaALojaMontadaEAchadaNaSegundaPartida) {
  const QString porta = QString::number(kvtest::servidor().port);
  QString ultimoAntes;  // the last product the new database came with
  JanelasMostradas janelasMostradas;
  mostradas = &janelasMostradas;
  {
    RoteiroDialogos r;
    // The port of this machine's server is the test server's, written before the
    // first start as the README says; the file names no server yet.
    {
      QFile ini(pasta_ + QStringLiteral("/kelvor.ini"));
      ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
      ini.write(("PORTA=" + porta + "\n").toUtf8());
    }
    // The location dialog, in front of the splash: this machine alone.
    r.janela({naJanela<TConfiguracaoMySql>([&](TConfiguracaoMySql* f) {
      emFrente(f, true);
      EXPECT_EQ(f->UsaRede->currentText(), QStringLiteral("Não"));
      clique(botao<QWidget>(f, "GravarRede"));
    })});
    janelasMostradas.alerta = [&r] { return r.alertas().value(r.alertas().size() - 1); };
    TPartidaKelvor partida(pasta_);
    partida.Executa();
    TMenuPrincipal* menu = partida.MenuPrincipal();
    menu->Show();  // the structuring runs, then the login
    EXPECT_TRUE(janelasMostradas.titulos.filter(QStringLiteral("Estruturando tabelas em rede")).size() >= 1)
        << janelasMostradas.titulos.join(u'|').toStdString();
    // Between the structuring's progress windows a notice says what is being done.
    janelasMostradas.alerta = nullptr;
    EXPECT_GE(janelasMostradas.progressosFechados, 3);
    EXPECT_TRUE(janelasMostradas.semAviso.isEmpty()) << janelasMostradas.semAviso.join(u'|').toStdString();
    EXPECT_TRUE(r.alertas().contains(QStringLiteral("Preparando o banco de dados: tabelas em rede")))
        << r.alertas().join(u'|').toStdString();
    EXPECT_EQ(r.alertas().value(r.alertas().size() - 1), QString()) << "o aviso sai antes do menu";
    EXPECT_EQ(QFile(pasta_ + QStringLiteral("/kelvor.ini")).size(), ("LOCAL IP\nPORTA=" + porta + "\n").size());
    ASSERT_EQ(r.janelas().size(), 1);
    EXPECT_GT(valor("select count(*) from information_schema.tables where table_schema=database()").toInt(), 300);

    // The first user: the name and password typed become the supervisor.
    entra(menu, true);
    EXPECT_EQ(valor("select group_concat(concat_ws('|',apelido,nome) separator ',') from vendedor where "
                    "tipousuario='SUPERVISOR'"),
              kUsuario + u'|' + kUsuario);

    // Tabelas → Empresa: the company's name, CNPJ and address.
    clicaItem(menu->MenuErp, QStringLiteral("Tabelas"));
    ASSERT_NE(menu->FrameModulo(), nullptr);
    EXPECT_EQ(menu->FrameModulo()->objectName(), QStringLiteral("FrameMenuTabelas"));
    r.janela({naJanela<TTabelaEmpresa>([&](TTabelaEmpresa* f) {
      emFrente(f, true);
      EXPECT_TRUE(f->Caption().contains(QStringLiteral("Total = 1"))) << f->Caption().toStdString();
      clique(botao<QWidget>(f, "BtEditar"));
      clicaAba(f->PgConfig, f->TabSheet5);
      preenche(f->DbEmpresanomecompleto, QStringLiteral("MERCADINHO BOA VISTA LTDA"));
      clicaAba(f->PgConfig, f->PgNotaFiscal);
      preenche(f->DbEndereco, QStringLiteral("RUA DAS FLORES"));
      preenche(f->DbNumero, QStringLiteral("120"));
      preenche(f->DbBairro, QStringLiteral("CENTRO"));
      preenche(f->DbCidade, QStringLiteral("SALVADOR"));
      preenche(f->DbCep, QStringLiteral("40010000"));
      preenche(f->DbSiglaEstado, QStringLiteral("BA"));
      clicaAba(f->PgConfig, f->PgEcommerce);
      // Typed as the shop writes it; the field keeps it under its edit mask.
      preenche(f->DbCnpj, QStringLiteral("11.222.333/0001-81"));
      clique(botao<QWidget>(f, "BtGravar"));
      emFrente(f, true);
      clique(botao<QWidget>(f, "BtSaida"));
    })});
    clica(botao<TImageGen>(menu->FrameModulo(), "Empresa"));
    EXPECT_EQ(r.passosRestantes(), 0);
    EXPECT_EQ(valor("select concat_ws('|',descricao,empresanomecompleto,cnpj,endereco,numero,bairro,cidade,cep,"
                    "siglaestado) from empresa"),
              "Empresa|MERCADINHO BOA VISTA LTDA|11222333/0001-81|RUA DAS FLORES|120|CENTRO|SALVADOR|40010000|BA");
    emFrente(menu, false);

    // Utilitários → Configuração, page "Nota Fiscal eletrônica e Consumidor": the
    // till's CFOP and this workstation's printer of the consumer's note.
    clicaItem(menu->MenuErp, QStringLiteral("Utilitários"));
    r.janela({naJanela<TConfiguracaoGlobal>([&](TConfiguracaoGlobal* f) {
      emFrente(f, true);
      const auto no = f->tree->findItems(QStringLiteral("Nota Fiscal eletrônica e Consumidor"), Qt::MatchExactly);
      ASSERT_EQ(no.size(), 1);
      f->tree->scrollToItem(no[0]);
      clique(f->tree->viewport(), f->tree->visualItemRect(no[0]).center());
      ASSERT_EQ(f->PgConfig->currentWidget(), f->PgNotaFiscaleletronicaeConsumidor);
      // The CFOP is checked on the way out: a new shop starts with the natures of
      // its usual CFOPs, 5102 among them, so nothing is asked.
      preenche(f->DbGeralCaixacfopnfcecab, QStringLiteral("5102"));
      tecla(Qt::Key_Tab);
      EXPECT_EQ(valor("select count(*) from natureza where codigo='5102'"), "1");
      EXPECT_EQ(f->DbGeralCaixacfopnfcecab->text(), QStringLiteral("5102"));
      // The workstation's printer of the consumer's note: its file target.
      ASSERT_GE(f->DbMaqImpressoranotaconsumidorNfe->findText(QStringLiteral("ARQUIVO PDF")), 0);
      preenche(f->DbMaqImpressoranotaconsumidorNfe, QStringLiteral("ARQUIVO PDF"));
      tecla(Qt::Key_Tab);
      clique(botao<QWidget>(f, "BtSalvar"));
      emFrente(f, true);
      clique(botao<QWidget>(f, "BtSaida"));
    })});
    clica(botao<TImageGen>(menu->FrameModulo(), "Config"));
    EXPECT_EQ(r.passosRestantes(), 0);
    EXPECT_EQ(valor("select caixacfopnfcecab from configgeral"), "5102");
    EXPECT_EQ(valor("select impressoranotaconsumidor from " + TabelaConfigMaquina), "ARQUIVO PDF");
    emFrente(menu, false);

    // Estoque → Cadastro de Produtos: two products, the second with its EAN-13.
    ultimoAntes = valor("select coalesce(max(recno),0) from estoque");
    clicaItem(menu->MenuErp, QStringLiteral("Estoque"));
    clica(botao<TImageGen>(menu->FrameModulo(), "BtEstoque"));
    TEstoqueCadastro* cad = EstoqueCadastro;
    ASSERT_NE(cad, nullptr);
    emFrente(cad, false);
    TDBGrid* grade = cad->DbgEstoque;
    const auto produto = [&](const QString& descricao, const QString& preco, const QString& barras) {
      clica(botao<TImageGen>(cad, "BtIncluir"));
      ASSERT_EQ(QApplication::focusWidget(), grade);
      ASSERT_EQ(grade->SelectedField()->FieldName().toLower(), QStringLiteral("descricao"));
      digita(descricao);
      tecla(Qt::Key_Return);
      if (!barras.isEmpty()) {
        while (grade->SelectedField()->FieldName().toLower() != u"codigofornecedor") {
          const int antes = grade->SelectedIndex();
          tecla(Qt::Key_Right);
          ASSERT_NE(grade->SelectedIndex(), antes);
        }
        digita(barras);
        tecla(Qt::Key_Return);
      }
      if (barras.isEmpty()) {
        // Escape over the row being typed asks; "Não" keeps it.
        r.responde(QStringLiteral("NAO"));
        tecla(Qt::Key_Escape);
        ASSERT_EQ(EstoqueCadastro, cad);
        EXPECT_TRUE(cad->isVisible());
        EXPECT_EQ(cad->Arquivos->Estoque.FieldByName(QStringLiteral("descricao"))->AsString(), descricao);
        // Saved with no price: the refusal names the price's field.
        clica(botao<TImageGen>(cad, "BtGravar"));
      }
      clicaAba(cad->Pagina, cad->PgComplemento);
      preenche(cad->DbUnidade, QStringLiteral("UN"));
      preenche(cad->PrecoVenda, preco);
      clica(botao<TImageGen>(cad, "BtGravar"));
      emFrente(cad, false);
    };
    produto(QStringLiteral("CAFE TORRADO 500G"), QStringLiteral("17,90"), QString());
    produto(QStringLiteral("AGUA MINERAL 500ML"), QStringLiteral("2,50"), kEan);
    // Each with a code of its own, the EAN-13 kept whole in the barcode.
    EXPECT_EQ(valor("select group_concat(concat_ws('|',empresa,descricao,unidade,format(precovenda,2),"
                    "codigofornecedor) order by recno separator ',') from estoque where recno>" +
                    ultimoAntes),
              "Empresa|CAFE TORRADO 500G|UN|17.90|,Empresa|AGUA MINERAL 500ML|UN|2.50|" + kEan);
    EXPECT_EQ(valor("select count(distinct codigo) from estoque where codigo<>'' and recno>" + ultimoAntes), "2");
    // The list's titles read as words: never a bare column name.
    for (TColumn* c : grade->ColunasVisiveis()) {
      const QString t = c->Title.Caption;
      EXPECT_FALSE(t.contains(u'_') || (t == t.toLower() && t.toLower() == c->FieldName().toLower()))
          << t.toStdString();
      if (c->FieldName().toLower() == u"codigofornecedor") EXPECT_EQ(t, QStringLiteral("Código de Barras"));
    }
    clica(botao<TImageGen>(cad, "BtSaida"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(EstoqueCadastro, nullptr);
    emFrente(menu, false);

    sai(menu);
    // What the day told the user: that the database login has no password (the
    // test's server is reached as root without one), the first-access notice, the
    // settings saved, Escape over a row being typed, the product saved with no
    // price, and the backup advice on leaving.
    const QStringList textos = r.textos();
    ASSERT_EQ(textos.size(), 6) << textos.join(u'\n').toStdString();
    EXPECT_TRUE(textos[0].contains(QStringLiteral("pelo login MySQL [root] sem senha")));
    EXPECT_TRUE(textos[1].contains(QStringLiteral("Bem Vindo")));
    EXPECT_EQ(textos[2], QStringLiteral("Alterações Gravadas !!!"));
    EXPECT_EQ(textos[3], kUsuario + QStringLiteral(", existem alterações não gravadas neste cadastro, deseja sair "
                                                   "sem gravá-las ?"));
    EXPECT_EQ(textos[4], kUsuario + QStringLiteral(", o campo [R$ Venda]: valor menor ou igual a zero não é "
                                                   "permitido !!!"));
    EXPECT_TRUE(textos[5].startsWith(QStringLiteral("A Kelvor Recomenda que seja feito Backup")));
  }

  // The next day: the login names the user, and the data is where it was left.
  kvtest::ComoProcessoNovo();
  {
    RoteiroDialogos r;
    TPartidaKelvor partida(pasta_);
    partida.Executa();
    TMenuPrincipal* menu = partida.MenuPrincipal();
    menu->Show();
    EXPECT_TRUE(r.janelas().isEmpty());
    entra(menu, false);
    clicaItem(menu->MenuErp, QStringLiteral("Tabelas"));
    r.janela({naJanela<TTabelaEmpresa>([&](TTabelaEmpresa* f) {
      emFrente(f, true);
      clicaAba(f->PgConfig, f->PgEcommerce);
      EXPECT_EQ(f->DbCnpj->text(), QStringLiteral("11222333/0001-81"));
      clicaAba(f->PgConfig, f->PgNotaFiscal);
      EXPECT_EQ(f->DbEndereco->text(), QStringLiteral("RUA DAS FLORES"));
      clique(botao<QWidget>(f, "BtSaida"));
    })});
    clica(botao<TImageGen>(menu->FrameModulo(), "Empresa"));
    EXPECT_EQ(r.passosRestantes(), 0);
    clicaItem(menu->MenuErp, QStringLiteral("Estoque"));
    clica(botao<TImageGen>(menu->FrameModulo(), "BtEstoque"));
    TEstoqueCadastro* cad = EstoqueCadastro;
    ASSERT_NE(cad, nullptr);
    emFrente(cad, false);
    // The list shows the day's products, the barcode with them.
    QStringList vistos;
    const QAbstractItemModel* m = cad->DbgEstoque->model();
    const QList<TColumn*> colunas = cad->DbgEstoque->ColunasVisiveis();
    for (int l = 0; l < m->rowCount(); ++l)
      for (int c = 0; c < colunas.size(); ++c)
        if (colunas[c]->FieldName().toLower() == u"descricao" ||
            colunas[c]->FieldName().toLower() == u"codigofornecedor")
          vistos << m->index(l, c).data().toString().trimmed();
    EXPECT_TRUE(vistos.contains(QStringLiteral("CAFE TORRADO 500G"))) << vistos.join(u',').toStdString();
    EXPECT_TRUE(vistos.contains(QStringLiteral("AGUA MINERAL 500ML"))) << vistos.join(u',').toStdString();
    EXPECT_TRUE(vistos.contains(kEan)) << vistos.join(u',').toStdString();
    clica(botao<TImageGen>(cad, "BtSaida"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    sai(menu);
    EXPECT_EQ(r.textos().size(), 1) << r.textos().join(u'\n').toStdString();
  }
  EXPECT_EQ(valor("select count(*) from estoque where recno>" + ultimoAntes), "2");
  EXPECT_EQ(valor("select caixacfopnfcecab from configgeral"), "5102");
}

}  // namespace
