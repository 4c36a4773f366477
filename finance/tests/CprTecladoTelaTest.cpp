// The accounts screen driven from the keyboard, against the test server: the Alt
// letters of the list and of the filter panel, Ctrl+Delete, F1, "." typed as ","
// in an amount, the lookups F3 and F4 of the counterparty with the company
// check, the history kept to complements, and Enter and Esc on the list, the
// footer and the apportionment panel.
#include "common/UntFuncoesGenericas_Organizador.h"
#include "common/gui/F3Combo.h"
#include "common/gui/F3Sql.h"
#include "common/gui/KvComplementarMemo.h"
#include "finance/CprTecladoRegras.h"
#include "customers/gui/VidaCliente.h"
#include "finance/gui/CprArq.h"
#include "finance/tests/CprContasTeste.h"
#include "platform/gui/KvDialogoGui.h"
#include "tables/gui/UntFuncoesTabelas.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvEntradaReal.h"
#include "tests/support/KvDireitosTeste.h"

namespace kvtest {
namespace {
using namespace kv::teste;

class CprTecladoTela : public CprContasTeste {
protected:
  void SetUp() override {
    CprContasTeste::SetUp();
    cadastros();
    InstalaTelasFinanceiro();
    p.executa("insert into fornec (fantasia,empresa) values ('FORN FILIAL','FILIAL'),('FORN SEM','')");
    p.executa("insert into vendedor (nome,apelido,empresa,demissao) values ('ZE','ZE','LOJA','2025-01-01')");
    p.executa("insert into recpag (tipo,empresa,documento,cliente,valorprevisto,datavencimento,tipolancamento,"
              "historico) values ('1','LOJA','P-1','FORNECEDOR X',10,'2026-06-20','NORMAL','Aluguel')");
  }
  void TearDown() override {
    if (CprContas) CprContas->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DefineAberturaFinanceiro({});
    CprContasTeste::TearDown();
  }
  TCprContas* abre() {
    AbreContasFinanceiro(QStringLiteral("Pagar"));
    CprContas->setGeometry(0, 0, 1366, 740);
    ativa();
    return CprContas;
  }
  // The screen active again (the headless platform gives nothing back after a modal window).
  static void ativa() {
    CprContas->activateWindow();
    QApplication::setActiveWindow(CprContas);
    QCoreApplication::processEvents();
  }
  static void coluna(TCprContas* t, const char* Campo) {
    const QList<TColumn*> c = t->DbgRecPag->ColunasVisiveis();
    for (int i = 0; i < c.size(); ++i)
      if (c[i]->FieldName().compare(QLatin1String(Campo), Qt::CaseInsensitive) == 0) t->DbgRecPag->SetSelectedIndex(i);
    t->DbgRecPag->setFocus();
  }
  static QString focado() {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
  }
  // The drop-down list that entering a footer edit opens, closed as Esc does:
  // the focus stays in the edit.
  static void fechaLista() {
    if (F3ComboSql) F3ComboSql->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ativa();
  }
  // Where Tab takes the focus from the control.
  static QWidget* depoisDoTab(QWidget* w) {
    w->setFocus();
    fechaLista();
    teclaPeloTeclado(Qt::Key_Tab);
    fechaLista();
    return QApplication::focusWidget();
  }
  QString campo(TCprContas* t, const char* Nome) const {
    return t->Arquivos->RecPag.FieldByName(QLatin1String(Nome))->AsString();
  }
};

// The Alt letters of the list and of the filter panel, as a table of the key,
// the panel it is typed in and what the screen shows after it.
TEST_F(CprTecladoTela, AtalhosPorPainel) {
  TCprContas* t = abre();
  ASSERT_EQ(t->Estado.QuantidadeLista, 1);
  struct Caso {
    const char* nome;
    Qt::Key tecla;
    std::function<void()> antes;
    std::function<bool()> depois;
  };
  const QList<Caso> casos = {
      {"Alt+F abre o filtro", Qt::Key_F, [] {}, [t] { return t->PnFiltro->isVisible(); }},
      {"no filtro, Alt+L limpa os campos",
       Qt::Key_L,
       [t] {
         t->ClienteFilter->setFocus();
         digitaPeloTeclado("FORN");
       },
       [t] { return t->ClienteFilter->text().isEmpty() && t->PnFiltro->isVisible(); }},
      {"no filtro, Alt+F filtra e fecha o painel",
       Qt::Key_F,
       [t] {
         t->ClienteFilter->setFocus();
         digitaPeloTeclado("NINGUEM");
       },
       [t] { return !t->PnFiltro->isVisible() && t->Estado.QuantidadeLista == 0; }},
      {"Alt+F e Alt+C cancelam o filtro",
       Qt::Key_C,
       [t] { teclaPeloTeclado(Qt::Key_F, Qt::AltModifier); },
       [t] { return !t->PnFiltro->isVisible() && t->Estado.QuantidadeLista == 1; }},
      {"Alt+N abre o painel de clonar", Qt::Key_N, [t] { t->DbgRecPag->setFocus(); },
       [t] { return t->PnClonar->isVisible(); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    c.antes();
    teclaPeloTeclado(c.tecla, Qt::AltModifier);
    EXPECT_TRUE(c.depois()) << t->PnFiltro->isVisible() << "|" << t->ClienteFilter->text().toStdString() << "|"
                            << t->Estado.QuantidadeLista << "|"
                            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
  }
  teclaPeloTeclado(Qt::Key_Escape);
  EXPECT_FALSE(t->PnClonar->isVisible());
  EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join(u'|').toStdString();
  // The rules' table: the hints' letters on the other panels.
  EXPECT_EQ(BotaoDoAtalho(PainelTeclado::Filtro, 'P'), "BtImprime");
  EXPECT_EQ(BotaoDoAtalho(PainelTeclado::Filtro, 'W'), "BtPreview");
  EXPECT_EQ(BotaoDoAtalho(PainelTeclado::Distribuir, 'S'), "BtGravarDistribuir");
  EXPECT_EQ(BotaoDoAtalho(PainelTeclado::Distribuir, 'D'), "BtExecutaDistribuicao");
  EXPECT_EQ(BotaoDoAtalho(PainelTeclado::Lista, 'O'), "");

  // Ctrl+Delete never deletes; F1 shows the help; "." is typed as "," in an amount.
  coluna(t, "Cliente");
  teclaPeloTeclado(Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(valor("select count(*) from recpag"), "1");
  teclaPeloTeclado(Qt::Key_F1);
  ASSERT_EQ(p.roteiro.textos().size(), 1);
  EXPECT_TRUE(p.roteiro.textos().first().contains("COMOUSAR")) << p.roteiro.textos().first().toStdString();
  teclaPeloTeclado(Qt::Key_F, Qt::AltModifier);
  t->FtMenorValor->setFocus();
  digitaPeloTeclado("1.5");
  EXPECT_EQ(t->FtMenorValor->text(), "1,5");
}

// Alt+K opens the organizer on the entry's reference; Alt+V looks the entry's
// document up among the linked documents (none here: told), and an entry
// without a document is refused. The stored document's deletion stays off.
TEST_F(CprTecladoTela, OrganizadorEDocumentosVinculados) {
  QStringList abertas;
  DefineAbreAtividadeVinculada([&](const QString& Documento, const QString& Cliente) { abertas << Documento + u'|' + Cliente; });
  TCprContas* t = abre();
  EXPECT_TRUE(t->BtOrvanta->isEnabled());
  EXPECT_EQ(t->BtOrvanta->text(), QStringLiteral("Orvanta"));
  EXPECT_TRUE(t->BtVinculado->isEnabled());
  EXPECT_FALSE(t->NewExcluir->isEnabled());
  const QString recno = campo(t, "recno");
  t->DbgRecPag->setFocus();
  teclaPeloTeclado(Qt::Key_K, Qt::AltModifier);
  EXPECT_EQ(abertas, QStringList{"Fin=P-1[" + recno + "]|FORNECEDOR X"});
  p.roteiro.responde("NAO");
  teclaPeloTeclado(Qt::Key_V, Qt::AltModifier);
  EXPECT_EQ(p.roteiro.textos().value(0), "ANA não foi encontrado nenhum documento relacionado a [P-1] !!!");
  p.executa("update recpag set documento=''");
  t->RefreshClick();
  ativa();
  p.roteiro.responde("OK");
  clicaPelaTela(t->BtVinculado);
  EXPECT_EQ(p.roteiro.textos().value(1),
            "ANA o documento que você selecionou para procurar relacionamentos está em branco !!!");
  DefineAbreAtividadeVinculada({});
}

// F4 lists the employees of the entry's company who were not dismissed; F3
// chooses a supplier, with the company check: the same company goes without a
// word, another one is asked, an empty one is taken silently.
TEST_F(CprTecladoTela, ConsultasComConferenciaDaEmpresa) {
  TCprContas* t = abre();
  coluna(t, "Cliente");
  QStringList nomes;
  p.roteiro.janela({comoJanela<TF3AjudaSql>([&](TF3AjudaSql* j) {
                      EXPECT_EQ(j->windowTitle(), "Relação de Funcionários");
                      for (j->Query.First(); !j->Query.Eof(); j->Query.Next()) nomes << j->Query.Fields(0)->AsString();
                    }),
                    digita("PEDRO"), tecla(Qt::Key_Return)});
  teclaPeloTeclado(Qt::Key_F4);
  EXPECT_TRUE(nomes.contains("PEDRO"));
  EXPECT_FALSE(nomes.contains("PAULO"));
  EXPECT_FALSE(nomes.contains("ZE"));
  EXPECT_EQ(campo(t, "Cliente"), "PEDRO");
  EXPECT_TRUE(p.roteiro.textos().isEmpty());
  // A supplier of another company: asked, and "SIM" moves the entry.
  p.roteiro.janela({comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) { EXPECT_EQ(j->windowTitle(), "Relação de Fornecedores"); }),
                    digita("FORN F"), tecla(Qt::Key_Return)});
  p.roteiro.responde("SIM");
  ativa();
  teclaPeloTeclado(Qt::Key_F3);
  EXPECT_EQ(p.roteiro.textos(),
            QStringList{"ANA, a empresa definida nesse lançamento [LOJA] está diferente da empresa do fornecedor "
                        "escolhido [FILIAL] deseja alterar ?"});
  EXPECT_EQ(campo(t, "Cliente") + "|" + campo(t, "Empresa"), "FORN FILIAL|FILIAL");
  p.roteiro.limpa();
  // An entry without a company takes the supplier's (none: the workstation's) silently.
  t->Arquivos->RecPag.FieldByName("Empresa")->SetAsString("");
  p.roteiro.janela({comoJanela<TF3AjudaSql>([](TF3AjudaSql*) {}), digita("FORN S"), tecla(Qt::Key_Return)});
  ativa();
  teclaPeloTeclado(Qt::Key_F3);
  EXPECT_EQ(campo(t, "Cliente") + "|" + campo(t, "Empresa"), "FORN SEM|LOJA");
  EXPECT_TRUE(p.roteiro.textos().isEmpty());
  // Nothing typed: "Aceitar" takes the highlighted supplier, not the empty text.
  t->Arquivos->RecPag.FieldByName("Empresa")->SetAsString("");
  t->Arquivos->RecPag.FieldByName("Cliente")->SetAsString("");
  QString destacado;
  p.roteiro.janela({comoJanela<TF3AjudaSql>([&](TF3AjudaSql* j) {
    j->Query.First();
    destacado = j->Query.Fields(0)->AsString();
    ASSERT_TRUE(j->EditF2->text().isEmpty());
    kvtest::clica(j->ImAceitar);
  })});
  ativa();
  teclaPeloTeclado(Qt::Key_F3);
  EXPECT_FALSE(destacado.isEmpty());
  EXPECT_EQ(campo(t, "Cliente"), destacado);
}

// Employees of two shops may bear one name: PAULO of FILIAL entered first, then
// a PAULO of the entry's own company. F4 lists the entry's company's PAULO, and
// choosing him asks nothing and leaves the entry in its company, where the
// check read FILIAL's row and offered to move the entry there.
TEST_F(CprTecladoTela, FuncionarioDeMesmoNomeNaEmpresaDoLancamento) {
  p.executa("insert into vendedor (nome,apelido,empresa) values ('PAULO','PAULO2','LOJA')");
  TCprContas* t = abre();
  coluna(t, "Cliente");
  p.roteiro.janela({comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) { EXPECT_EQ(j->windowTitle(), "Relação de Funcionários"); }),
                    digita("PAULO"), tecla(Qt::Key_Return)});
  teclaPeloTeclado(Qt::Key_F4);
  EXPECT_TRUE(p.roteiro.textos().isEmpty());
  EXPECT_EQ(campo(t, "Cliente") + "|" + campo(t, "Empresa"), "PAULO|LOJA");
  // The rule read directly, for each register: the entry's company's row
  // first, else the first entered; a name no row holds gives none.
  p.executa("insert into fornec (fantasia,empresa) values ('FORN DOIS','FILIAL'),('FORN DOIS','LOJA')");
  struct Caso {
    const char *Tabela, *Coluna, *Nome, *Empresa, *Esperada;
  };
  for (const Caso& c : {Caso{"vendedor", "nome", "PAULO", "LOJA", "LOJA"},
                        Caso{"vendedor", "nome", "PAULO", "OUTRA", "FILIAL"},
                        Caso{"vendedor", "nome", "PAULO", "filial", "FILIAL"},
                        Caso{"fornec", "fantasia", "FORN DOIS", "LOJA", "LOJA"},
                        Caso{"fornec", "fantasia", "FORN DOIS", "", "FILIAL"},
                        Caso{"fornec", "fantasia", "NINGUEM", "LOJA", ""}}) {
    SCOPED_TRACE(std::string(c.Tabela) + "/" + c.Empresa);
    EXPECT_EQ(EmpresaDaContraparte(p.rede(), c.Tabela, c.Coluna, c.Nome, c.Empresa), c.Esperada);
  }
}

// F3 in the result centre and the account plan lists what the save accepts: the
// list's context (debits here) and both-ways entries, the plan narrowed to the
// centre's pairs; the choice goes into the entry.
TEST_F(CprTecladoTela, ConsultasDoCentroEDoPlanoDeContas) {
  p.executa("insert into prisec (principal,secundario) values ('DESPESAS','ALUGUEL')");
  TCprContas* t = abre();
  QStringList centros, planos;
  const auto lista = [](QStringList& Nomes) {
    return comoJanela<TF3AjudaSql>([&Nomes](TF3AjudaSql* j) {
      for (j->Query.First(); !j->Query.Eof(); j->Query.Next()) Nomes << j->Query.Fields(0)->AsString();
    });
  };
  p.roteiro.janela({lista(centros), digita("DESP"), tecla(Qt::Key_Return)});
  t->ECustoPrincipal->setFocus();
  fechaLista();
  teclaPeloTeclado(Qt::Key_F3);
  centros.sort();
  EXPECT_EQ(centros, (QStringList{"COMISSOES", "DESPESAS", "GERAL"}));
  EXPECT_EQ(campo(t, "CustoPrincipal"), "DESPESAS");
  ativa();
  p.roteiro.janela({lista(planos), digita("ALU"), tecla(Qt::Key_Return)});
  t->ECustoSecundario->setFocus();
  fechaLista();
  teclaPeloTeclado(Qt::Key_F3);
  EXPECT_EQ(planos, QStringList{"ALUGUEL"});
  EXPECT_EQ(campo(t, "CustoSecundario"), "ALUGUEL");
  EXPECT_TRUE(p.roteiro.falhas().isEmpty()) << p.roteiro.falhas().join('\n').toStdString();
}

// Entering a footer edit drops its table's list under it: the result centres of
// the kind's nature (debits) and of the row's company, the plan items of the
// centre's own list, the active forms of payment and accounts. Enter takes the
// highlighted row into the entry and the focus goes on to the next edit, whose
// list opens in turn; Esc closes a list and leaves the focus in its edit.
TEST_F(CprTecladoTela, ListaAoEntrarNosCamposDoRodape) {
  p.executa("insert into ccustop (descricao,tipox,empresa) values ('OUTRA LOJA','D','FILIAL')");
  p.executa("insert into ccustop (descricao,tipox,ativo) values ('PARADO','D','N')");
  p.executa("insert into prisec (principal,secundario) values ('DESPESAS','ALUGUEL')");
  p.executa("update formapag set ativo='N' where descricao='CARTAO'");
  p.executa("insert into conta (clienteconta,ativa) values ('VELHA','N')");
  TCprContas* t = abre();
  const auto listado = [] {
    QStringList l;
    if (!F3ComboSql) return l;
    for (F3ComboSql->Query.First(); !F3ComboSql->Query.Eof(); F3ComboSql->Query.Next())
      l << F3ComboSql->Query.Fields(0)->AsString();
    l.sort();
    return l;
  };
  t->ECustoPrincipal->setFocus();
  ASSERT_NE(F3ComboSql, nullptr);
  EXPECT_TRUE(F3ComboSql->isVisible());
  EXPECT_EQ(listado(), (QStringList{"COMISSOES", "DESPESAS", "GERAL"}));
  // The list is not strict: the centre is taken from the list itself.
  digitaPeloTeclado("DES");
  teclaPeloTeclado(Qt::Key_Down);
  teclaPeloTeclado(Qt::Key_Return);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(campo(t, "CustoPrincipal"), "DESPESAS");
  EXPECT_EQ(t->focusWidget(), t->ECustoSecundario);
  ASSERT_NE(F3ComboSql, nullptr);
  EXPECT_EQ(listado(), QStringList{"ALUGUEL"});
  fechaLista();
  EXPECT_EQ(t->focusWidget(), t->ECustoSecundario);
  EXPECT_EQ(F3ComboSql, nullptr);
  t->EformaPagamento->setFocus();
  EXPECT_EQ(listado(), (QStringList{"BOLETO", "DINHEIRO"}));
  fechaLista();
  t->EContaCorrente->setFocus();
  EXPECT_EQ(listado(), (QStringList{"BANCO 1", "CAIXA"}));
  digitaPeloTeclado("BAN");
  teclaPeloTeclado(Qt::Key_Down);
  teclaPeloTeclado(Qt::Key_Return);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(campo(t, "Clienteconta"), "BANCO 1");
  EXPECT_EQ(t->focusWidget(), t->EHistorico);
  EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join(u'|').toStdString();
}

// Alt+K opens the organizer's activity of the entry ("Fin=" document [recno]) and
// Alt+V the documents linked to its document; a blank document is told.
TEST_F(CprTecladoTela, AtividadeEDocumentosVinculados) {
  QStringList atividades;
  DefineAbreAtividadeVinculada([&](const QString& Documento, const QString& Cliente) {
    atividades << Documento + u'|' + Cliente;
  });
  struct Volta {
    ~Volta() { DefineAbreAtividadeVinculada({}); }
  } volta;
  TCprContas* t = abre();
  ASSERT_TRUE(t->Arquivos->RecPag.Locate("documento", "P-1"));
  const QString recno = campo(t, "recno");
  coluna(t, "Cliente");
  ASSERT_TRUE(t->BtOrvanta->isEnabled() && t->BtVinculado->isEnabled());
  teclaPeloTeclado(Qt::Key_K, Qt::AltModifier);
  EXPECT_EQ(atividades, QStringList{"Fin=P-1[" + recno + "]|FORNECEDOR X"});
  // Nothing is linked to P-1: the navigator says so.
  p.roteiro.responde("OK");
  ativa();
  teclaPeloTeclado(Qt::Key_V, Qt::AltModifier);
  ASSERT_EQ(p.roteiro.textos().size(), 1);
  EXPECT_TRUE(p.roteiro.textos()[0].contains("P-1")) << p.roteiro.textos()[0].toStdString();
  p.executa("update recpag set documento='' where documento='P-1'");
  t->RefreshClick();
  p.roteiro.responde("OK");
  ativa();
  coluna(t, "Cliente");
  teclaPeloTeclado(Qt::Key_V, Qt::AltModifier);
  ASSERT_EQ(p.roteiro.textos().size(), 2);
  EXPECT_EQ(p.roteiro.textos()[1],
            "ANA o documento que você selecionou para procurar relacionamentos está em branco !!!");
}

// F3 on a receivable's customer opens the customer account centre on him; the
// customer chosen there comes back with the company check.
TEST_F(CprTecladoTela, ClientePeloCentroDoCliente) {
  p.executa("delete from cliente");
  p.executa("insert into cliente (fantasia,nome,empresa,ativo) values ('CLIENTE FILIAL','CLIENTE FILIAL LTDA',"
            "'FILIAL','S')");
  p.executa("insert into recpag (tipo,empresa,documento,cliente,valorprevisto,datavencimento,tipolancamento,"
            "historico) values ('2','LOJA','R-1','CLIENTE FILIAL',10,'2026-06-20','NORMAL','Venda')");
  AbreContasFinanceiro(QStringLiteral("Receber"));
  TCprContas* t = CprContas;
  ativa();
  ASSERT_TRUE(t->Arquivos->RecPag.Locate("documento", "R-1"));
  coluna(t, "Cliente");
  p.roteiro.janela(comoJanela<TVidaCliente>([](TVidaCliente* v) {
    EXPECT_EQ(v->NomePesquisaCliente->text(), "CLIENTE FILIAL");
    EXPECT_TRUE(CprContas->isMinimized());
    v->SigaClienteClick();
    if (v->isVisible()) v->SigaClienteClick();
  }));
  p.roteiro.responde("NAO");
  teclaPeloTeclado(Qt::Key_F3);
  EXPECT_FALSE(t->isMinimized());
  EXPECT_EQ(p.roteiro.textos(),
            QStringList{"ANA, a empresa definida nesse lançamento [LOJA] está diferente da empresa do cliente "
                        "escolhido [FILIAL] deseja alterar ?"});
  EXPECT_EQ(campo(t, "Cliente") + "|" + campo(t, "Empresa"), "CLIENTE FILIAL|LOJA");
  EXPECT_TRUE(p.roteiro.falhas().isEmpty()) << p.roteiro.falhas().join('\n').toStdString();
}

// With "financeirohistoricoincremental" a saved entry's history is only
// complemented: arrows move, a letter opens the complement window.
TEST_F(CprTecladoTela, HistoricoSoComplementa) {
  opcao("financeirohistoricoincremental", true);
  TCprContas* t = abre();
  t->EHistorico->setFocus();
  teclaPeloTeclado(Qt::Key_Right);
  EXPECT_EQ(campo(t, "historico"), "Aluguel");
  QString titulo;
  p.roteiro.janela({comoJanela<TFrmComplementarMemo>([&](TFrmComplementarMemo* j) { titulo = j->windowTitle(); }),
                    tecla(Qt::Key_Escape)});
  teclaPeloTeclado(Qt::Key_A);
  EXPECT_EQ(p.roteiro.janelas().size(), 1);
  EXPECT_EQ(titulo, "Complementar histórico do financeiro");
  EXPECT_EQ(valor("select historico from recpag"), "Aluguel");
}

// Enter, with the launch kind open to the user: through the list's columns and
// out of its last one, through the footer as Tab goes (the history takes no
// line break), and the launch kind saves and goes back to the list.
TEST_F(CprTecladoTela, EnterPelaListaEPeloRodape) {
  kvtest::DireitosDoLogado() << QStringLiteral("cpralterartipolancamentopagar");
  TCprContas* t = abre();
  TDBGrid* g = t->DbgRecPag;
  TZQuery& r = t->Arquivos->RecPag;
  ASSERT_TRUE(t->ELancamento->isEnabled());
  g->setFocus();
  g->SetSelectedIndex(1);
  teclaPeloTeclado(Qt::Key_Return);
  EXPECT_EQ(g->SelectedIndex(), 2);
  EXPECT_EQ(QApplication::focusWidget(), g);
  struct Caso {
    const char* nome;
    QWidget* controle;
    std::function<void()> antes;
  };
  const int ultima = int(g->ColunasVisiveis().size()) - 1;
  const QList<Caso> casos = {
      {"última coluna da grade", g, [g, ultima] { g->SetSelectedIndex(ultima); }},
      {"centro de resultado", t->ECustoPrincipal, [] {}},
      {"cheque com o tipo de lançamento liberado", t->ECheque, [] {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    c.antes();
    QWidget* esperado = depoisDoTab(c.controle);
    ASSERT_NE(esperado, c.controle);
    c.antes();
    c.controle->setFocus();
    fechaLista();
    teclaPeloTeclado(Qt::Key_Return);
    EXPECT_EQ(t->focusWidget(), esperado) << focado().toStdString();
    fechaLista();
    EXPECT_EQ(r.State(), dsBrowse);
  }
  t->EHistorico->setFocus();
  teclaPeloTeclado(Qt::Key_Return);
  EXPECT_NE(QApplication::focusWidget(), t->EHistorico);
  EXPECT_EQ(campo(t, "historico"), "Aluguel");
  // The cheque number typed; Enter in the launch kind saves it.
  t->ECheque->setFocus();
  digitaPeloTeclado("000777");
  t->ELancamento->setFocus();
  teclaPeloTeclado(Qt::Key_Return);
  EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join(u'|').toStdString();
  EXPECT_EQ(valor("select numerodocumento from recpag"), "000777");
  EXPECT_EQ(r.State(), dsBrowse);
  EXPECT_EQ(QApplication::focusWidget(), g);
  EXPECT_EQ(g->SelectedIndex(), 1);
}

// The launch kind locked: Enter in the cheque number saves, and a refused save
// keeps the column the refusal chose. Esc brings a footer field back to the
// list with its edit kept, the grid undoes a pending edit, and with nothing
// pending the screen closes.
TEST_F(CprTecladoTela, EnterNoChequeGravaEEscPorEstado) {
  kvtest::DireitosDoLogado() << QStringLiteral("cprmudavalorpagar");
  TCprContas* t = abre();
  TDBGrid* g = t->DbgRecPag;
  TZQuery& r = t->Arquivos->RecPag;
  ASSERT_FALSE(t->ELancamento->isEnabled());
  t->ECheque->setFocus();
  digitaPeloTeclado("000555");
  teclaPeloTeclado(Qt::Key_Return);
  EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join(u'|').toStdString();
  EXPECT_EQ(valor("select numerodocumento from recpag"), "000555");
  EXPECT_EQ(QApplication::focusWidget(), g);
  EXPECT_EQ(g->SelectedIndex(), 1);
  // A planned amount of 0 is refused: the entry stays in edit on its column.
  coluna(t, "ValorPrevisto");
  digitaPeloTeclado("0");
  teclaPeloTeclado(Qt::Key_Return);
  EXPECT_EQ(r.State(), dsEdit);
  t->ECheque->setFocus();
  teclaPeloTeclado(Qt::Key_Return);
  EXPECT_EQ(p.roteiro.textos(), QStringList{"ANA, Valor Previsto Menor ou Igual a 0 !!! "});
  EXPECT_EQ(r.State(), dsEdit);
  EXPECT_EQ(g->SelectedField()->FieldName().toLower(), "valorprevisto");
  EXPECT_EQ(valor("select round(valorprevisto,2) from recpag"), "10.00");
  // Esc in the footer: back to the list, the edit still pending.
  ativa();
  t->ECheque->setFocus();
  teclaPeloTeclado(Qt::Key_Escape);
  EXPECT_EQ(QApplication::focusWidget(), g);
  EXPECT_EQ(r.State(), dsEdit);
  EXPECT_TRUE(t->isVisible());
  // Esc in the grid undoes the pending edit; once more, the screen closes.
  teclaPeloTeclado(Qt::Key_Escape);
  EXPECT_EQ(r.State(), dsBrowse);
  EXPECT_DOUBLE_EQ(r.FieldByName("ValorPrevisto")->AsFloat(), 10);
  EXPECT_TRUE(t->isVisible());
  teclaPeloTeclado(Qt::Key_Escape);
  EXPECT_FALSE(t->isVisible());
  EXPECT_EQ(valor("select concat(round(valorprevisto,2),'|',numerodocumento) from recpag"), "10.00|000555");
}

// Apportioning: Enter in the scratch grid goes to the next column and out of
// the last one, and Enter in
// the history (no cheque number while apportioning) posts the row and starts
// the next one on its second column.
TEST_F(CprTecladoTela, EnterNoRateioFechaALinha) {
  p.executa("update recpag set valorprevisto=100,custoprincipal='DESPESAS',custosecundario='ALUGUEL',"
            "clienteconta='BANCO 1',formapagamento='BOLETO'");
  TCprContas* t = abre();
  clicaPelaTela(t->BtRateio);
  ASSERT_TRUE(t->PnDistribuir->isVisible());
  ASSERT_FALSE(t->NCheque->isVisible());
  TDBGrid* g = t->DbgDistribuir;
  TZQuery& d = t->Arquivos->ArqDistr;
  const QList<TColumn*> c = g->ColunasVisiveis();
  int valor = -1;
  for (int i = 0; i < c.size(); ++i)
    if (c[i]->FieldName().compare(QLatin1String("VALORPREVISTO"), Qt::CaseInsensitive) == 0) valor = i;
  ASSERT_GE(valor, 1);
  g->setFocus();
  g->SetSelectedIndex(0);
  teclaPeloTeclado(Qt::Key_Return);
  EXPECT_EQ(g->SelectedIndex(), 1);
  EXPECT_EQ(QApplication::focusWidget(), g);
  // The amount, the grid's last column while apportioning: Enter leaves the grid.
  ASSERT_EQ(valor, c.size() - 1);
  g->SetSelectedIndex(valor);
  digitaPeloTeclado("60,00");
  teclaPeloTeclado(Qt::Key_Return);
  EXPECT_NE(QApplication::focusWidget(), g);
  EXPECT_DOUBLE_EQ(d.FieldByName("VALORPREVISTO")->AsFloat(), 60);
  t->HistoricoDistribuir->setFocus();
  digitaPeloTeclado("Parte da loja");
  teclaPeloTeclado(Qt::Key_Return);
  EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join(u'|').toStdString();
  EXPECT_EQ(t->LBRestante->text(), "40,00");
  // One row posted, the next one being typed.
  EXPECT_EQ(d.RecordCount(), 1);
  EXPECT_EQ(d.State(), dsInsert);
  EXPECT_EQ(QApplication::focusWidget(), g);
  EXPECT_EQ(g->SelectedIndex(), 1);
  d.Cancel();
  EXPECT_EQ(d.FieldByName("Historico")->AsString(), "Parte da loja");
}

// The account's list taken as a person takes it: the row moved to with Down and
// Enter, or the row clicked and Enter; after a refusal that leaves the focus in
// the field with its list closed, a click on the field opens the list again.
TEST_F(CprTecladoTela, ContaDaListaPeloTecladoEPeloClique) {
  p.executa("insert into conta (clienteconta,ativa) values ('BANCO 2','S')");
  TCprContas* t = abre();
  auto lista = [] {
    QCoreApplication::processEvents();
    return F3ComboSql && F3ComboSql->isVisible() ? F3ComboSql : nullptr;
  };
  auto destacada = [] {
    const QModelIndex i = F3ComboSql->Lista->currentIndex();
    return i.sibling(i.row(), 0).data().toString().trimmed();
  };
  // Down into the list, Down again, Enter: the highlighted row.
  t->EContaCorrente->setFocus();
  ASSERT_NE(lista(), nullptr);
  teclaPeloTeclado(Qt::Key_Down);
  ASSERT_EQ(QApplication::focusWidget(), F3ComboSql->Lista);
  teclaPeloTeclado(Qt::Key_Down);
  const QString segunda = destacada();
  ASSERT_FALSE(segunda.isEmpty());
  teclaPeloTeclado(Qt::Key_Return);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(campo(t, "Clienteconta"), segunda);
  EXPECT_EQ(t->focusWidget(), t->EHistorico);
  fechaLista();
  // A row clicked, then Enter.
  t->EContaCorrente->setFocus();
  ASSERT_NE(lista(), nullptr);
  TDBGrid* g = F3ComboSql->Lista;
  const QRect r = g->visualRect(g->model()->index(2, 0));
  QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
  const QString terceira = destacada();
  teclaPeloTeclado(Qt::Key_Return);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(campo(t, "Clienteconta"), terceira);
  fechaLista();
  // Focus back in the field with its list closed (as a refusal's message leaves
  // it): a click on the field opens the list.
  t->EContaCorrente->setFocus();
  fechaLista();
  ASSERT_EQ(QApplication::focusWidget(), t->EContaCorrente);
  ASSERT_EQ(F3ComboSql, nullptr);
  QTest::mouseClick(t->EContaCorrente, Qt::LeftButton);
  EXPECT_NE(lista(), nullptr);
}

}  // namespace
}  // namespace kvtest
