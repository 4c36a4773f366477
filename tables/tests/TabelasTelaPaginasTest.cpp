// The lookup-table screen's pages, grid behaviour, filter panel and painters,
// driven through the dialog script against the test server.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTest>

#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvSysUtils.h"
#include "platform/KvTeclas.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvDialogoGui.h"
#include "tables/gui/Tabelas.h"
#include "tables/gui/UntFuncoesTabelas.h"
#include "tables/tests/TabelasTelaTeste.h"
#include "tests/support/KvRelogioTeste.h"
#include "tests/support/KvDireitosTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;
using Acao = RoteiroDialogos::Acao;

// Drives the lookup-table screen against the test database and checks its controls, its messages
// and the stored rows. A test first clears and fills its tables and sets the logged user's rights,
// since the screen reads both from state shared with the test, and then opens a table through one
// of the screen's openers. Some tests hand their steps to `modal`, which runs them while the
// screen is up and then closes it. Others keep the pointer, call the handlers directly and close
// the screen themselves.
class TabPaginas : public TabTela {
protected:
  // Price tables 1 (P1 at 10) and 2 (P2 at 20), and the rights to change them.
  void duasTabelasDePreco() {
    limpa({"estoquepreco"});
    // Only the two products used here are deleted, so other stock rows stay. Deleting them first
    // lets more than one test call this helper.
    p.executa("delete from estoque where codigo in ('P1','P2')");
    p.executa("insert into estoque (codigo,descricao,empresa,precovenda) values ('P1','PRODUTO 1','LOJA',10),"
              "('P2','PRODUTO 2','LOJA',20)");
    // A row with an empty `codigo` is the price table itself and the rows with a code are its
    // products. Queries on the products therefore filter on `codigo<>''`.
    p.executa(
        "insert into estoquepreco (tabelacodigo,codigo,descricao,empresa,preco) values (1,'','TABELA 1','LOJA',0),"
        "(1,'P1','PRODUTO 1','LOJA',10),(2,'','TABELA 2','LOJA',0),(2,'P2','PRODUTO 2','LOJA',20)");
    kvtest::DireitosDoLogado() = QStringList{"estoquemultiploincluir", "estoquemultiploalterar"};
  }
  // Runs the steps on a modal opening and closes the screen.
  void modal(std::function<void(TTabelasAdmin*)> abre, std::vector<Acao> acoes) {
    // The exit press goes last, after the caller's steps. A step that leaves a row half edited
    // would meet it with that row still pending, which is why many steps end in a Cancel.
    acoes.push_back(pressiona("BtSaida"));
    // The script must be queued before the screen opens: a modal opening does not return to this
    // method until a step closes the screen. Code after `modal` can thus check what was stored.
    p.roteiro.janela(std::move(acoes));
    abre(new TTabelasAdmin());
  }
  // Asks about the page's tab, not about the page being the current one, so it also holds for a
  // page lying behind another.
  static bool abaVisivel(QTabWidget* t, QWidget* pagina) { return t->isTabVisible(t->indexOf(pagina)); }
  static int coluna(TDBGrid* g, const char* campo) { return IndiceColunaGrade(g, campo); }
};

// ---- Pages

TEST_F(TabPaginas, PaginaComplementarDaAlturaDasLinhas) {
  // The page's height follows the number of rows in use. One row gives 94 and two give 141, so a
  // row adds 47 and the rest of the page takes another 47.
  limpa({"mesas"});
  p.executa("insert into mesas (mesa) values ('01')");
  auto* t = new TTabelasAdmin();
  t->EditarMesas();
  // The opener's two slots: the first row only.
  EXPECT_TRUE(t->Pg->isVisible());
  EXPECT_TRUE(abaVisivel(t->Pg, t->PgComplemento));
  EXPECT_TRUE(t->Pn1->isVisible());
  EXPECT_FALSE(t->Pn2->isVisible());
  EXPECT_EQ(t->Db0->DataField(), "ultimopedido");
  EXPECT_EQ(t->Lb1->text(), "Abertura da Mesa");
  EXPECT_EQ(t->Pg->height(), 94);
  // Slots 0, 1 and 11: two rows.
  t->CamposComplementares[11] = "mesa";
  // Changing the slot array alone shows nothing; the page has to be built again. The empty slots
  // between 1 and 11 take no room: slot 11 comes in the second row and the third stays hidden.
  t->MontaPaginaComplementar();
  EXPECT_TRUE(t->Pn2->isVisible());
  EXPECT_FALSE(t->Pn3->isVisible());
  EXPECT_EQ(t->Pg->height(), 141);
  t->Close();
}

TEST_F(TabPaginas, SemSlotAPaginaFicaEscondidaE30PorCento) {
  limpa({"setor"});
  auto* t = new TTabelasAdmin();
  t->EditarSetor("");
  t->Geral();
  t->MontaPaginaComplementar();
  EXPECT_FALSE(abaVisivel(t->Pg, t->PgComplemento));
  // The expected height repeats the integer arithmetic, multiplying before dividing: a screen 601
  // high gives 18030 / 100 = 180. Dividing first would give another number.
  EXPECT_EQ(t->Pg->height(), t->height() * 30 / 100);
  t->Close();
}

TEST_F(TabPaginas, PaginaDeMemoMostraAColunaPedida) {
  limpa({"banco"});
  p.executa("insert into banco (descricao,instrucao) values ('BANCO A','NAO RECEBER APOS O VENCIMENTO')");
  modal([](TTabelasAdmin* t) { t->EditarBanco(); }, {naTela([](TTabelasAdmin* t) {
          EXPECT_TRUE(t->Pg->isVisible());
          EXPECT_EQ(t->Pg->currentWidget(), t->PgMemo);
          EXPECT_EQ(t->Pg->tabText(t->Pg->indexOf(t->PgMemo)), "Observação para Boleto");
          EXPECT_EQ(t->DbMemo->toPlainText(), "NAO RECEBER APOS O VENCIMENTO");
          // Only the requested memo page is offered; the second memo page and the detail page keep
          // their tabs hidden.
          EXPECT_FALSE(abaVisivel(t->Pg, t->PgMemo1));
          EXPECT_FALSE(abaVisivel(t->Pg, t->PgQuery));
        })});
}

// A memo page's editor as the user sees it: light yellow while it has the focus,
// white again after it; a read-only one light grey, focused or not.
TEST_F(TabPaginas, MemoNaCorDeFocoEDeSoLeitura) {
  limpa({"setor"});
  p.executa("insert into setor (descricao) values ('Vendas')");
  modal([](TTabelasAdmin* t) { t->EditarSetor("M"); }, {naTela([](TTabelasAdmin* t) {
          // Grabs the editor again at each call and reads one painted pixel, so the check covers
          // what is drawn and not just a property. It must be called after each change of state.
          const auto cor = [t] { return t->DBMemo1->grab().toImage().pixelColor(40, 40).name(); };
          ASSERT_TRUE(t->DBMemo1->isVisible());
          EXPECT_EQ(cor(), "#ffffff");
          for (const bool soLeitura : {false, true}) {
            SCOPED_TRACE(soLeitura);
            t->DBMemo1->SetReadOnly(soLeitura);
            QTest::mouseClick(t->DBMemo1->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
            ASSERT_TRUE(t->DBMemo1->hasFocus());
            EXPECT_EQ(cor(), soLeitura ? "#c8c8c8" : "#ffff80");
            // Besides giving the unfocused colour, this takes the focus away, so the click of the
            // next pass really enters the editor again.
            t->Grid1->setFocus();
            EXPECT_EQ(cor(), soLeitura ? "#c8c8c8" : "#ffffff");
          }
        })});
}

TEST_F(TabPaginas, CentroDeResultadoMostraAsContasERecusaSemConta) {
  limpa({"ccustop", "prisec", "ccustos"});
  p.executa("insert into ccustop (descricao,empresa,id_centroresultado) values ('VENDAS','LOJA',1)");
  // The include right is the only one given. This is why the include button of the detail is
  // enabled below and its delete button is not.
  kvtest::DireitosDoLogado() = QStringList({"cprincluirprisec"});
  modal([](TTabelasAdmin* t) { t->EditarCcustoP("M"); },
        {naTela([](TTabelasAdmin* t) {
           EXPECT_TRUE(t->DbgQuery->isVisible());
           EXPECT_EQ(t->DbgQuery->DataSource(), &t->Tabela->DsAuxPriSec);
           EXPECT_EQ(t->Pg->tabText(t->Pg->indexOf(t->PgQuery)), "Plano de Contas");
           EXPECT_TRUE(t->BtIncluirAux->isEnabled());
           EXPECT_FALSE(t->BtExcluirAux->isEnabled());
           EXPECT_TRUE(t->BtSalvarAux->isEnabled());
           EXPECT_EQ(t->CbTipoListagem->count(), 2);
         }),
         pressiona("BtIncluirAux"), naTela([](TTabelasAdmin* t) {
           TDataSet* a = t->DbgQuery->DataSet();
           EXPECT_EQ(a->State(), dsInsert);
           // The new account row already carries the name of the main row it belongs to; the user
           // has only the account left to fill in.
           EXPECT_EQ(a->FieldByName("principal")->AsString(), "VENDAS");
           // Puts the selection on the first column, so that the column found after the refusal is
           // the one the refusal chose.
           t->DbgQuery->SetSelectedIndex(0);
         }),
         pressiona("BtSalvarAux"), naTela([](TTabelasAdmin* t) {
           // Refused: the row stays and its account column is selected.
           EXPECT_EQ(t->DbgQuery->DataSet()->State(), dsInsert);
           EXPECT_EQ(t->DbgQuery->SelectedIndex(), coluna(t->DbgQuery, "secundario"));
           // Drops the refused row. Left in insert state it would still be pending when the exit
           // button is pressed, and the single message expected below could be joined by others.
           t->DbgQuery->DataSet()->Cancel();
         })});
  EXPECT_EQ(textos(), QStringList({"Ana, não pode ficar em branco !!!"}));
  EXPECT_EQ(valor("select count(*) from prisec"), "0");
}

TEST_F(TabPaginas, PerguntaNovaDaPesquisaVaiParaADescricao) {
  limpa({"pesquisaper", "pesquisaperdet"});
  p.executa("insert into pesquisaper (nomepesquisa,datacriacao) values ('ATENDIMENTO','2026-01-10')");
  modal([](TTabelasAdmin* t) { t->EditarPesquisaPer(); },
        {naTela([](TTabelasAdmin* t) {
           EXPECT_EQ(t->Pg->tabText(t->Pg->indexOf(t->PgQuery)), "Perguntas");
           EXPECT_TRUE(abaVisivel(t->PgAux, t->PgAux1));
           EXPECT_EQ(t->PgAux->tabText(t->PgAux->indexOf(t->PgAux1)), "Descrição da pergunta");
           EXPECT_EQ(t->MemoAux1->DataField(), "pergunta");
         }),
         pressiona("BtIncluirAux"), naTela([](TTabelasAdmin* t) {
           EXPECT_EQ(t->Tabela->AuxGen.State(), dsInsert);
           // A new question is typed in the memo and not in the grid, so the focus has to leave
           // the grid as soon as the row is inserted.
           EXPECT_EQ(QApplication::focusWidget(), t->MemoAux1);
           t->Tabela->AuxGen.Cancel();
         })});
}

// The detail rows follow the rights of their own buttons at the dataset: a key
// typed into a cell of the detail grid, or a deletion asked of the dataset,
// changes nothing without the right; with it, typing edits the row.
TEST_F(TabPaginas, GradeDeDetalheSemDireitoNaoAlteraNemExclui) {
  // One detail grid to try: how to open it, the rights without and with the change right, and a
  // query that sums up its rows in one string.
  struct Caso {
    const char* nome;
    std::function<void(TTabelasAdmin*)> abre;
    QStringList direitos;  // include only; the change right for the second pass
    const char* direitoAlterar;
    const char* linha;
  };
  const std::vector<Caso> casos = {
      {"contas do centro de resultado", [](TTabelasAdmin* t) { t->EditarCcustoP("M"); }, {"cprincluirprisec"},
       "cpralterarprisec", "select concat(count(*),'|',min(secundario)) from prisec"},
      {"itens da tabela de preços", [](TTabelasAdmin* t) { t->EditarEstoquePreco("M"); },
       {"estoquemultiploincluir"}, "estoquemultiploalterar",
       "select concat(count(*),'|',min(descricao)) from estoquepreco where codigo<>''"},
  };
  // The first column of the detail grid that takes typing.
  const auto colunaEditavel = [](TDBGrid* g) {
    const auto colunas = g->ColunasVisiveis();
    for (int i = 0; i < colunas.size(); ++i) {
      TField* f = colunas[i]->Field();
      // A cell takes typing only if its column has a field, the field is neither read-only nor
      // calculated, and the column itself is open. Failing one of these, the typed key would prove
      // nothing about the rights.
      if (f && !f->ReadOnly() && !f->Calculated() && !colunas[i]->ReadOnly) return i;
    }
    // With no such column the step's ASSERT_GE on the index fails, instead of the key going to
    // some other cell.
    return -1;
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Each case rebuilds the tables of both, so the order of the cases does not matter.
    limpa({"ccustop", "prisec", "ccustos", "estoquepreco"});
    p.executa("insert into ccustop (descricao,empresa,id_centroresultado) values ('VENDAS','LOJA',1)");
    p.executa("insert into prisec (principal,secundario,id_centroresultado) values ('VENDAS','CAIXA',1)");
    p.executa(
        "insert into estoquepreco (tabelacodigo,codigo,descricao,empresa) values (1,'','TABELA 1','LOJA'),"
        "(1,'P1','PRODUTO 1','LOJA')");
    // Holds count and smallest text together, so both a deletion and an edit would change it:
    // "1|CAIXA" for the accounts, "1|PRODUTO 1" for the price table.
    const QString antes = valor(c.linha);
    // The messages add up over the cases. Remembering how many there were lets each case look only
    // at its own.
    const qsizetype mensagens = textos().size();
    kvtest::DireitosDoLogado() = c.direitos;
    // This step is used in both passes. It leaves the grid focused on an open cell, so the "X"
    // sent by the next step lands there and only the rights differ between the passes.
    const auto digitaNaGrade = naTela([colunaEditavel](TTabelasAdmin* t) {
      ASSERT_TRUE(t->DbgQuery->isVisible());
      ASSERT_FALSE(t->DbgQuery->DataSet()->IsEmpty());
      const int coluna = colunaEditavel(t->DbgQuery);
      ASSERT_GE(coluna, 0);
      t->DbgQuery->setFocus();
      t->DbgQuery->SetSelectedIndex(coluna);
    });
    modal(c.abre, {digitaNaGrade, digita("X"), naTela([](TTabelasAdmin* t) {
                     TDataSet* a = t->DbgQuery->DataSet();
                     EXPECT_EQ(a->State(), dsBrowse);
                     // Asked of the dataset itself, the deletion is refused as well.
                     EXPECT_THROW(a->Delete(), EAbort);
                     EXPECT_FALSE(a->IsEmpty());
                   })});
    // Exactly one message is expected: the typed key is told, while the refused deletion ends in
    // EAbort and adds none.
    EXPECT_EQ(textos().mid(mensagens),
              QStringList({"Ana você não tem direito a alterar este arquivo, operação abortada !!!"}));
    EXPECT_EQ(valor(c.linha), antes);

    // With the change right the same key starts the edit.
    kvtest::DireitosDoLogado() = c.direitos + QStringList{QString::fromLatin1(c.direitoAlterar)};
    modal(c.abre, {digitaNaGrade, digita("X"), naTela([](TTabelasAdmin* t) {
                     TDataSet* a = t->DbgQuery->DataSet();
                     EXPECT_EQ(a->State(), dsEdit);
                     // The started edit is dropped, so the row keeps its text and the query still
                     // gives `antes`. The message count also stays at the one from the first pass.
                     a->Cancel();
                   })});
    EXPECT_EQ(textos().size(), mensagens + 1);
    EXPECT_EQ(valor(c.linha), antes);
  }
}

// A price typed on a price table's product and not yet saved is stored when
// the list moves to another table (its products read again), where it was
// dropped: 12,00 typed over 10,00 stayed 10,00.
TEST_F(TabPaginas, DetalheDigitadoGravadoAoMudarDeLinha) {
  duasTabelasDePreco();
  modal([](TTabelasAdmin* t) { t->EditarEstoquePreco("M"); },
        {naTela([](TTabelasAdmin* t) {
           ASSERT_TRUE(t->Grid1->DataSet()->Locate("tabelacodigo", "1", {}));
           // Confirms that the detail followed the main list to table 1; otherwise the price would
           // be typed on another product.
           ASSERT_EQ(t->DbgQuery->DataSet()->FieldByName("codigo")->AsString(), "P1");
           t->DbgQuery->setFocus();
           t->DbgQuery->SetSelectedIndex(coluna(t->DbgQuery, "preco"));
         }),
         digita("12"), naTela([](TTabelasAdmin* t) {
           // The main list moves while the product's row is still being edited. No save button is
           // pressed: the move itself has to store the price before table 2's products replace the
           // row.
           ASSERT_TRUE(t->Grid1->DataSet()->Locate("tabelacodigo", "2", {}));
           EXPECT_EQ(t->DbgQuery->DataSet()->FieldByName("codigo")->AsString(), "P2");
         })});
  // The cast to double prints the price without a column's fixed decimals, as 12 and not 12.00. P2
  // still at 20 shows that the typed price did not land on the row read next.
  EXPECT_EQ(linhas("select concat(codigo,'|',cast(preco as double)) from estoquepreco where codigo<>'' order by codigo"),
            (QStringList{"P1|12", "P2|20"}));
}

// The same price typed, then the tables' list sorted by a title: the list and
// its products are read again, and the price typed is stored first.
TEST_F(TabPaginas, DetalheDigitadoGravadoAoOrdenarALista) {
  duasTabelasDePreco();
  modal([](TTabelasAdmin* t) { t->EditarEstoquePreco("M"); },
        {naTela([](TTabelasAdmin* t) {
           ASSERT_TRUE(t->Grid1->DataSet()->Locate("tabelacodigo", "1", {}));
           t->DbgQuery->setFocus();
           t->DbgQuery->SetSelectedIndex(coluna(t->DbgQuery, "preco"));
         }),
         digita("12"), naTela([](TTabelasAdmin* t) {
           // The title handler is called directly with the column, as a click on the title would
           // do, while the price is still being typed. The result is checked in the database,
           // since the sort reads the grids again.
           t->Grid1TitleClick(t->Grid1->Columns()[coluna(t->Grid1, "descricao")]);
         })});
  EXPECT_EQ(linhas("select concat(codigo,'|',cast(preco as double)) from estoquepreco where codigo<>'' order by codigo"),
            (QStringList{"P1|12", "P2|20"}));
}

// ---- Where a refusal leaves the focus

// Records the controls a refusal asks to focus (and still focuses them).
class FocosPedidos {
public:
  // Keeps a copy of the installed service and replaces only its `foca`; the other functions go on
  // as they were. The new one notes the control, then passes the request to the earlier one, or
  // returns false when there was none.
  FocosPedidos() : antes_(kv::servicoControles()) {
    kv::ServicoControles s = antes_;
    s.foca = [this](QWidget* w) {
      pedidos.push_back(w);
      return antes_.foca ? antes_.foca(w) : false;
    };
    kv::defineServicoControles(std::move(s));
  }
  // The installed function holds a pointer to this object, so the earlier service must be back
  // before the object goes.
  ~FocosPedidos() { kv::defineServicoControles(antes_); }
  // A copy would put the service back a second time, while the installed function would still
  // write to the first object. Copying is therefore ruled out.
  FocosPedidos(const FocosPedidos&) = delete;
  FocosPedidos& operator=(const FocosPedidos&) = delete;
  std::vector<QWidget*> pedidos;

private:
  kv::ServicoControles antes_;
};

// One refused row: the SQL and rights that prepare it, the opener, the values typed, the message
// and the control that must be left with the focus.
struct CasoFoco {
  const char* nome;
  QStringList preparo;
  QStringList direitos;
  std::function<void(TTabelasAdmin*)> abre;
  bool detalhe;  // the refused row is a new detail row, else a new main row
  // Set on the new row before it is posted. An empty list posts the row as the screen created it,
  // which is how the blank question is tried.
  std::vector<std::pair<const char*, const char*>> valores;
  const char* mensagem;
  // A function and not a pointer, because the control exists only after the case's screen has been
  // created.
  std::function<QWidget*(TTabelasAdmin*)> foco;
};

TEST_F(TabPaginas, RecusaDeixaOFocoNoControleDaRegra) {
  const std::vector<CasoFoco> casos{
      {"PerguntaEmBrancoNoMemo",
       {"delete from pesquisaper", "delete from pesquisaperdet",
        "insert into pesquisaper (nomepesquisa,datacriacao) values ('ATENDIMENTO','2026-01-10')"},
       {},
       [](TTabelasAdmin* t) { t->EditarPesquisaPer(); },
       true,
       {},
       "Ana, descrição da pergunta não pode ficar em branco !!!",
       [](TTabelasAdmin* t) -> QWidget* { return t->MemoAux1; }},
      {"GradeRepetidaNaGradeDeDetalhe",
       {"delete from gradedesc1", "insert into gradedesc1 (gradedesc1) values ('P')"},
       {"gradedesc1incluir"},
       [](TTabelasAdmin* t) { t->EditarGradeDesc1(); },
       false,
       {{"gradedesc1", "P"}},
       "Ana, já existe essa descricão cadastrada !!!",
       [](TTabelasAdmin* t) -> QWidget* { return t->DbgQuery; }},
      {"AtividadeComApostrofoNaGrade",
       {"delete from atividad"},
       {"clienteincluiratividadetipocli"},
       [](TTabelasAdmin* t) { t->EditarAtividad(); },
       false,
       {{"atividade", "PAO D'AGUA"}},
       "Ana não é permitido usar [ ' ] por favor verifique !!!",
       [](TTabelasAdmin* t) -> QWidget* { return t->Grid1; }},
  };
  for (const CasoFoco& c : casos) {
    SCOPED_TRACE(c.nome);
    // Clears the script and the messages of the case before, so the comparison at the end of the
    // loop can expect exactly one message.
    p.roteiro.limpa();
    for (const QString& sql : c.preparo) p.executa(sql);
    kvtest::DireitosDoLogado() = c.direitos;
    modal(c.abre, {pressiona(c.detalhe ? "BtIncluirAux" : "BtIncluir"), naTela([&c](TTabelasAdmin* t) {
                     TDataSet* d = c.detalhe ? t->DbgQuery->DataSet() : t->Grid1->DataSet();
                     ASSERT_EQ(d->State(), dsInsert);
                     for (const auto& [campo, v] : c.valores) d->FieldByName(campo)->SetAsString(QString::fromUtf8(v));
                     // Created only now, after the insert and the typed values, so that the focus
                     // requests of the opening and of the include button are not recorded. It ends
                     // with this step and the service goes back.
                     FocosPedidos focos;
                     posta(*d);
                     EXPECT_EQ(d->State(), dsInsert);
                     ASSERT_FALSE(focos.pedidos.empty());
                     // The last request counts: a refusal may ask for more than one control on the
                     // way, and the user is left on the final one.
                     EXPECT_EQ(focos.pedidos.back(), c.foco(t));
                     d->Cancel();
                   })});
    EXPECT_EQ(textos(), QStringList({QString::fromUtf8(c.mensagem)}));
  }
  EXPECT_EQ(valor("select count(*) from pesquisaperdet"), "0");
  // The one row is the 'P' inserted by the preparation; the repeated one was not stored. The other
  // two tables must be empty.
  EXPECT_EQ(valor("select count(*) from gradedesc1"), "1");
  EXPECT_EQ(valor("select count(*) from atividad"), "0");
}

// ---- Grid: ordering by a title, double click

TEST_F(TabPaginas, TituloOrdenaPelaColunaEMantemALinha) {
  limpa({"setor"});
  p.executa("insert into setor (descricao,telefones) values ('A','3'),('B','1'),('C','2')");
  modal([](TTabelasAdmin* t) { t->EditarSetor("M"); }, {naTela([](TTabelasAdmin* t) {
          TDataSet* d = t->Grid1->DataSet();
          // B is neither first nor last by description, so staying on it after the list is read
          // again cannot come from a default position.
          d->Locate("descricao", "B", loCaseInsensitive);
          const int telefones = coluna(t->Grid1, "telefones");
          t->Grid1TitleClick(t->Grid1->ColunasVisiveis().at(telefones));
          // The statement is compared character by character, so the two spaces before "order by"
          // are part of what is expected.
          EXPECT_EQ(t->Tabela->TabGen.SQL.Text(), "select * from setor  order by telefones");
          EXPECT_EQ(d->FieldByName("descricao")->AsString(), "B");
          EXPECT_EQ(t->ColunaDestaque, telefones);
          EXPECT_EQ(t->CampoOrdem, "telefones");
          // By telephone the order is B (1), C (2), A (3), so the first row is now B; by
          // description it would be A.
          d->First();
          EXPECT_EQ(d->FieldByName("descricao")->AsString(), "B");
        })});
}

TEST_F(TabPaginas, ListasDeEscolhaRefeitasAoOrdenarEGravar) {
  limpa({"formapag"});
  p.executa("insert into formapag (descricao,ativo) values ('CARTAO','S'),('BOLETO','S')");
  kvtest::DireitosDoLogado() = QStringList({"cpralterarfpagamento"});
  modal([](TTabelasAdmin* t) { t->EditarFormaPag("M"); }, {naTela([](TTabelasAdmin* t) {
          // Fetches the column and its list again at each call. A list kept from before the sort
          // or the save would not show whether the screen filled it again.
          const auto lista = [t] { return t->Grid1->Columns()[coluna(t->Grid1, "tipopagamento")]->PickList; };
          ASSERT_FALSE(lista().isEmpty());
          const QStringList aberta = lista();
          t->Grid1TitleClick(t->Grid1->Columns()[coluna(t->Grid1, "descricao")]);
          EXPECT_EQ(lista(), aberta) << "ordenada";
          TDataSet* d = t->Grid1->DataSet();
          ASSERT_TRUE(d->Locate("descricao", "CARTAO", {}));
          d->Edit();
          // 1.5 has an exact binary value, so the stored rate can be compared for equality after
          // the round trip.
          d->FieldByName("tarifa")->SetAsFloat(1.5);
          posta(*d);
          EXPECT_EQ(d->State(), dsBrowse);
          EXPECT_EQ(lista(), aberta) << "gravada";
        })});
  EXPECT_EQ(valor("select tarifa from formapag where descricao='CARTAO'").toDouble(), 1.5);
  EXPECT_TRUE(textos().isEmpty()) << textos().join("\n").toStdString();
}

TEST_F(TabPaginas, TituloDuranteInclusaoPerguntaAntes) {
  limpa({"setor"});
  p.executa("insert into setor (descricao) values ('A')");
  kvtest::DireitosDoLogado() = QStringList({"orvantaorganizersetorincluir"});
  // The answer is queued before the screen opens, because the question comes up in the middle of
  // the title click. With "NAO" the insert goes on and the statement keeps its order.
  p.roteiro.responde("NAO");
  modal([](TTabelasAdmin* t) { t->EditarSetor("M"); },
        {pressiona("BtIncluir"), naTela([](TTabelasAdmin* t) {
           t->Grid1TitleClick(t->Grid1->ColunasVisiveis().at(coluna(t->Grid1, "descricao")));
           EXPECT_EQ(t->Grid1->DataSet()->State(), dsInsert);
           EXPECT_EQ(t->Tabela->TabGen.SQL.Text(), "select * from setor order by descricao");
           t->Grid1->DataSet()->Cancel();
         })});
  // An ASSERT, because the next lines read the first message and must not run without one.
  ASSERT_EQ(textos().size(), 1);
  EXPECT_TRUE(textos().at(0).startsWith("Ana, Atenção. você clicou no barra de títulos [descricao]"));
  EXPECT_TRUE(textos().at(0).contains("[Inclusão]"));
}

TEST_F(TabPaginas, ColunaCalculadaDaCobrancaOrdenaPeloCliente) {
  limpa({"ocorreuhst", "cliente"});
  // The collection records name their customer by key.
  p.executa("alter table ocorreuhst add column if not exists id_cliente int");
  // The names run against the keys: customer 1 is ZECA and 2 is ALFA. An order by key and an order
  // by name thus give different first rows.
  p.executa("insert into cliente (id_cliente,fantasia) values (1,'ZECA'),(2,'ALFA')");
  p.executa("insert into ocorreuhst (id_cliente,tipo) values (1,'A'),(2,'B')");
  auto* t = new TTabelasAdmin();
  // Both calculated fields are added before the opening, so the grid has a column for each when
  // its titles are clicked.
  t->Tabela->TabGen.AddField("nomecliente", ftString, 40, fkCalculated);
  t->Tabela->TabGen.AddField("semid", ftString, 40, fkCalculated);
  t->EditarOcorreuHst();
  TDataSet* d = t->Grid1->DataSet();
  // A calculated column does not exist in the database and cannot be ordered by. The screen joins
  // the customer table and orders by its name instead, so the record of ALFA, type B, comes first.
  t->Grid1TitleClick(t->Grid1->ColunasVisiveis().at(coluna(t->Grid1, "nomecliente")));
  EXPECT_TRUE(t->Tabela->TabGen.SQL.Text().endsWith("order by cliente.fantasia"));
  EXPECT_EQ(t->JuncaoTabela, " inner join cliente on ocorreuhst.id_cliente=cliente.id_cliente ");
  d->First();
  EXPECT_EQ(d->FieldByName("tipo")->AsString(), "B");
  // Another calculated column changes nothing.
  const QString sql = t->Tabela->TabGen.SQL.Text();
  t->Grid1TitleClick(t->Grid1->ColunasVisiveis().at(coluna(t->Grid1, "semid")));
  EXPECT_EQ(t->Tabela->TabGen.SQL.Text(), sql);
  EXPECT_TRUE(textos().isEmpty());
  t->Close();
}

TEST_F(TabPaginas, DuploCliqueConfirmaOCorreioVazio) {
  limpa({"correio"});
  p.executa("insert into correio (fantasia,datahoracriacao) values ('A','2026-01-01 10:00:00')");
  kvtest::DireitosDoLogado() = QStringList({"tovarincorreioalterar"});
  auto* t = new TTabelasAdmin();
  t->EditarCorreio();
  // The filter starts as the statement lists.
  EXPECT_TRUE(t->CkPendenteConfirmacao->isChecked());
  EXPECT_FALSE(t->CkConfirmado->isChecked());
  TDataSet* d = t->Grid1->DataSet();
  // The double-click handler is called without a position, so the selected column tells it which
  // cell was meant.
  t->Grid1->SetSelectedIndex(coluna(t->Grid1, "DataHoraConfirmacao"));
  t->Grid1DblClick(t->Grid1);
  EXPECT_EQ(d->State(), dsEdit);
  EXPECT_FALSE(d->FieldByName("DataHoraConfirmacao")->AsString().isEmpty());
  EXPECT_EQ(d->FieldByName("QuemConfirmou")->AsString(), "Ana");
  // A filled one is left alone.
  d->FieldByName("QuemConfirmou")->SetReadOnly(false);  // closed to typing by the catalogue
  d->FieldByName("QuemConfirmou")->SetAsString("Beto");
  // The date is filled now, so this double click must not confirm again. The name was changed to
  // Beto because a second confirmation would write Ana over it.
  t->Grid1DblClick(t->Grid1);
  EXPECT_EQ(d->FieldByName("QuemConfirmou")->AsString(), "Beto");
  d->Cancel();
  t->Close();
}

// ---- Filter panel

// An occurrence's date typed with its day left blank: told, the focus on that
// date, the panel kept open and the list as it was, never every row listed.
TEST_F(TabPaginas, FiltroDeOcorrenciaComDataDigitadaEmParte) {
  limpa({"petocorrencia"});
  p.executa("insert into petocorrencia (data,ocorrencia) values ('2026-03-04','a'),('2026-03-05','b')");
  auto* t = new TTabelasAdmin();
  t->Editar(QStringLiteral("EditarPetOcorrencia"), QStringLiteral("M"));
  const int linhas = t->Grid1->DataSet()->RecordCount();
  t->FiltroClick(t);
  ASSERT_TRUE(t->PnFiltrar->isVisible());
  // Types the whole date, then selects the first `Brancos` places from the left and deletes them.
  // Moving the focus to the other date makes the editor handle being left, and lets the test see
  // the focus come back.
  const auto digita = [t](int Brancos) {
    t->FtFimOcorrencia->setFocus();
    t->FtFimOcorrencia->home(false);
    QTest::keyClicks(t->FtFimOcorrencia, "04032026");
    t->FtFimOcorrencia->home(false);
    t->FtFimOcorrencia->cursorForward(true, Brancos);
    QTest::keyClick(t->FtFimOcorrencia, Qt::Key_Delete);  // the day's first places left blank
    t->FtInicioOcorrencia->setFocus();
  };
  // Both places of the day are blank, which leaves a date with month and year only. It is refused,
  // and the list keeps its two rows.
  digita(2);
  t->SigaFiltrarClick(t);
  EXPECT_EQ(textos().value(0), "Ana a data está Incorreta, por favor Verifique.");
  EXPECT_TRUE(t->PnFiltrar->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), t->FtFimOcorrencia);
  EXPECT_EQ(t->Grid1->DataSet()->RecordCount(), linhas);
  // The day's first place left blank is that day.
  digita(1);
  t->SigaFiltrarClick(t);
  EXPECT_EQ(textos().size(), 1);
  // "04" with its first place blank still reads as day 4. The row of the 4th is listed and the row
  // of the 5th falls after the end date.
  EXPECT_EQ(t->Grid1->DataSet()->RecordCount(), 1);
  t->Close();
}

TEST_F(TabPaginas, FiltroDeCidadesComAspasECancelamento) {
  limpa({"cidade"});
  p.executa(
      "insert into cidade (cidade,cidadecodigo) values ('RECIFE','2611606'),('OLINDA','2609600'),"
      "('SANTA BARBARA D''OESTE','3545803')");
  // Builds a step that runs later, inside the modal screen, so the two texts are captured by
  // value. Both boxes are set each time, so an empty text also clears what the filter before had
  // typed.
  auto filtra = [](QString codigo, QString descricao) {
    return naTela([codigo, descricao](TTabelasAdmin* t) {
      t->FtCidadeCodigo->setText(codigo);
      t->FtCidadeDescricao->setText(descricao);
      t->SigaFiltrarClick(t);
    });
  };
  modal([](TTabelasAdmin* t) { t->EditarCidade(); },
        {naTela([](TTabelasAdmin* t) {
           EXPECT_TRUE(t->BtFiltro->isEnabled());
           int k = 'F';
           t->KeyDown(t, k, ssAlt);
           EXPECT_TRUE(t->PnFiltrar->isVisible());
           EXPECT_EQ(t->PgFiltro->currentWidget(), t->PgCidade);
           EXPECT_EQ(QApplication::focusWidget(), t->FtCidadeCodigo);
         }),
         filtra("26", "REC"), naTela([](TTabelasAdmin* t) {
           EXPECT_FALSE(t->PnFiltrar->isVisible());
           // RECIFE and OLINDA both have codes starting with 26; the name is what narrows the list
           // to one row.
           EXPECT_EQ(t->Grid1->DataSet()->RecordCount(), 1);
           EXPECT_EQ(t->windowTitle(), "Cidades - 1 Registro(s)");
           EXPECT_EQ(t->BtFiltro->toolTip(), "Filtro ativo");
         }),
         filtra("", "D'OESTE"), naTela([](TTabelasAdmin* t) {
           // The text is found inside the name and not only at its start, and its apostrophe must
           // reach the database as part of the value instead of ending it.
           EXPECT_EQ(t->Grid1->DataSet()->RecordCount(), 1);
           EXPECT_EQ(t->Grid1->DataSet()->FieldByName("cidade")->AsString(), "SANTA BARBARA D'OESTE");
           t->FtCancelarClick(t);
           // Cancelling lists all three cities again and brings back the opening title and the
           // button's plain hint.
           EXPECT_EQ(t->Grid1->DataSet()->RecordCount(), 3);
           EXPECT_EQ(t->windowTitle(), "Tabela de Cidade - 3 Registro(s)");
           EXPECT_EQ(t->BtFiltro->toolTip(), "Filtrar");
           EXPECT_TRUE(t->JuncaoTabela.isEmpty());
         })});
  EXPECT_TRUE(textos().isEmpty());
}

TEST_F(TabPaginas, TabelasSemPaginaDeFiltroDeixamOBotaoDesligado) {
  limpa({"master", "ccustos", "sysint"});
  // The three tables run through one loop, so the screen's title is printed with a failure to tell
  // which of them it was.
  for (auto abre : std::vector<std::function<void(TTabelasAdmin*)>>{[](TTabelasAdmin* t) { t->EditarMaster("M"); },
                                                                    [](TTabelasAdmin* t) { t->EditarCcustoS("M"); },
                                                                    [](TTabelasAdmin* t) { t->EditarSysInt("M"); }})
    modal(abre,
          {naTela([](TTabelasAdmin* t) { EXPECT_FALSE(t->BtFiltro->isEnabled()) << t->TituloTabela.toStdString(); })});
}

// One range typed by the user. The limits are kept as text because what is tried is how the typed
// text is read; `existentes` is what the memo lists as already in the table.
struct CasoEnvelope {
  const char *nome, *inicial, *final;
  const char* mensagem;
  QStringList numeros;  // the table afterwards
  const char* existentes;
};

// Joins the screen's fixture with a parameter, so each range runs as a test of its own with a
// freshly cleared table.
class TabEnvelope : public TabPaginas, public ::testing::WithParamInterface<CasoEnvelope> {};

TEST_P(TabEnvelope, GeraAFaixa) {
  const CasoEnvelope& c = GetParam();
  limpa({"envelope"});
  // Number 4 is there from the start. Typing 3 to 5 must add 3 and 5 only and report the 4; a
  // refused range must leave the 4 alone.
  p.executa("insert into envelope (numero,usado) values (4,'S')");
  kvtest::DireitosDoLogado() = QStringList({"caixaenvelopegerarnumeracao"});
  modal([](TTabelasAdmin* t) { t->EditarEnvelope(); }, {naTela([](TTabelasAdmin* t) {
                                                          EXPECT_TRUE(t->BtGeraNumero->isVisible());
                                                          EXPECT_TRUE(t->BtGeraNumero->isEnabled());
                                                        }),
                                                        pressiona("BtGeraNumero"), naTela([c](TTabelasAdmin* t) {
                                                          EXPECT_EQ(t->PgFiltro->currentWidget(), t->PgEnvelope);
                                                          EXPECT_EQ(t->LbFiltro->text(), "Gerar Números");
                                                          // The generator uses the filter panel and its
                                                          // confirm button, with a page and title of its own,
                                                          // so the limits are set there and the next step
                                                          // presses SigaFiltrar.
                                                          t->NumeroInicial->setText(c.inicial);
                                                          t->NumeroFinal->setText(c.final);
                                                        }),
                                                        pressiona("SigaFiltrar"), naTela([c](TTabelasAdmin* t) {
                                                          EXPECT_EQ(t->MemoNumeros->toPlainText(), c.existentes);
                                                          // Only the range that meets an existing number also
                                                          // checks the grid: 3, 4 and 5 make the three rows.
                                                          if (*c.existentes)
                                                            EXPECT_EQ(t->Grid1->DataSet()->RecordCount(), 3);
                                                        })});
  EXPECT_EQ(textos(), QStringList({c.mensagem}));
  EXPECT_EQ(linhas("select numero from envelope order by numero"), c.numeros);
}

// Equal limits are refused, since the final number must be greater. "1.001" is read with the point
// as thousands separator, so 999 to 1.001 gives 999, 1000 and 1001; the 4 lies outside and the
// memo stays empty.
INSTANTIATE_TEST_SUITE_P(
    Casos, TabEnvelope,
    ::testing::Values(
        CasoEnvelope{"TresACinco", "3", "5", "Ana, Geração de Números concluída com sucesso !!!", {"3", "4", "5"}, "4"},
        CasoEnvelope{"CincoACinco", "5", "5", "Ana, o Número Final deve ser maior que o Número Inicial !!!", {"4"}, ""},
        CasoEnvelope{"ZeroACinco", "0", "5", "Ana, o Número Inicial não pode ser igual a zero !!!", {"4"}, ""},
        CasoEnvelope{"MilharDigitado",
                     "999",
                     "1.001",
                     "Ana, Geração de Números concluída com sucesso !!!",
                     {"4", "999", "1000", "1001"},
                     ""},
        // What is no whole number is refused as typed, never reread as another number.
        CasoEnvelope{"BarraNoFinal", "3", "1/0", "Ana, o campo [Número Final] não é um número válido !!!", {"4"}, ""},
        CasoEnvelope{
            "LetraNoInicial", "1O", "20", "Ana, o campo [Número Inicial] não é um número válido !!!", {"4"}, ""},
        CasoEnvelope{
            "FracaoNoFinal", "3", "7,5", "Ana, o campo [Número Final] não aceita casas decimais !!!", {"4"}, ""}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST_F(TabPaginas, AssuntoPedidoMostraSoEle) {
  limpa({"assunto"});
  p.executa("insert into assunto (assunto) values ('VENDAS'),('SUPORTE'),('SUPRIMENTOS')");
  auto* t = new TTabelasAdmin();
  // "SUPO" fits SUPORTE but not SUPRIMENTOS, which shares only its first three letters, so exactly
  // one row is left.
  t->EditarAssunto("SUPO");
  EXPECT_EQ(t->FtAssunto->text(), "SUPO");
  EXPECT_EQ(t->Grid1->DataSet()->RecordCount(), 1);
  EXPECT_EQ(t->windowTitle(), " Assunto do Orvanta - 1 Registro(s)");
  EXPECT_EQ(t->Pg->currentWidget(), t->PgMemo);
  EXPECT_EQ(t->DbMemo->DataField(), "descricao");
  t->Close();
  // The pointer now holds a second screen, opened without a subject, which must list all three
  // rows and not keep the search of the first.
  t = new TTabelasAdmin();
  t->EditarAssunto();
  EXPECT_EQ(t->Grid1->DataSet()->RecordCount(), 3);
  t->Close();
  EXPECT_TRUE(textos().isEmpty());
}

// The organizer's labels open the priorities and the subjects by their names.
TEST_F(TabPaginas, PrioridadesEAssuntosAbertosPeloNome) {
  limpa({"assunto", "priori"});
  p.executa("insert into assunto (assunto) values ('VENDAS'),('SUPORTE')");
  p.executa("insert into priori (prioridade) values ('Alta'),('Baixa')");
  p.roteiro.janela({naTela([](TTabelasAdmin* t) {
                      EXPECT_EQ(t->windowTitle(), " Tipo de Prioridade - 2 Registro(s)");
                      EXPECT_TRUE(t->Modal());
                    }),
                    pressiona("BtSaida")});
  AbreTabelaPeloNome("priori", "M");
  EXPECT_EQ(p.roteiro.janelas().size(), 1);
  // The subject is given with spaces around it and shows without them in the filter box. This
  // opening is not modal, so no script is queued and the call returns with the screen still up.
  AbreTabelaPeloNome("assunto", "M", QString(), nullptr, " SUPO ", QString());
  TTabelasAdmin* t = nullptr;
  // The call gives back no pointer, so the screen is looked up among the open forms. Screens
  // already released are skipped, as the priorities' screen closed above may still be in the list.
  for (TForm* f : Screen->ListaForms())
    if (auto* a = qobject_cast<TTabelasAdmin*>(f); a && !a->Liberado()) t = a;
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->isVisible());
  EXPECT_EQ(t->FtAssunto->text(), "SUPO");
  EXPECT_EQ(t->Grid1->DataSet()->RecordCount(), 1);
  t->Close();
  EXPECT_TRUE(textos().isEmpty()) << textos().join(u'|').toStdString();
}

// ---- Painters

TEST_F(TabPaginas, LinhasParesPintadasEmFaixa) {
  limpa({"setor"});
  p.executa("insert into setor (descricao) values ('A'),('B'),('C')");
  auto* t = new TTabelasAdmin();
  t->EditarSetor("");
  // Takes the focus off the grid before the picture, so the rows are painted as in a grid without
  // focus.
  t->BtSaida->setFocus();
  const QImage img = t->Grid1->viewport()->grab().toImage();
  // Three pixels inside the first column and, below, three under the row's top: close to the
  // cell's corner, where the background shows instead of the text.
  const int x = t->Grid1->columnViewportPosition(0) + 3;
  auto cor = [&](int linha) { return img.pixelColor(x, t->Grid1->rowViewportPosition(linha) + 3).name(); };
  // A TColor keeps its bytes as blue, green, red: FF, EF, DF read the other way round give red DF,
  // green EF, blue FF. Rows count from 0, so row 1 is the second line on screen.
  EXPECT_EQ(cor(1), "#dfefff");  // TColor $00FFEFDF
  EXPECT_NE(cor(0), "#dfefff");
  EXPECT_NE(cor(2), "#dfefff");
  t->Close();
}

TEST_F(TabPaginas, UsuarioBloqueiaOutroMasNaoASiMesmo) {
  limpa({"usuario"});
  p.executa("insert into usuario (usuario) values ('ANA'),('BETO')");
  auto* t = new TTabelasAdmin();
  t->EditarUsuarios();
  EXPECT_TRUE(t->BtBloqueio->isVisible());
  EXPECT_TRUE(t->BtDesbloqueio->isVisible());
  EXPECT_FALSE(t->BtGravar->isEnabled());
  TDataSet* d = t->Grid1->DataSet();
  d->Locate("usuario", "BETO", loCaseInsensitive);
  t->BtBloqueioClick(t);
  // The lock is in the database right after the click, with no save in between; the save button is
  // disabled on this table.
  EXPECT_EQ(valor("select bloqueio from usuario where usuario='BETO'"), "S");
  d->Locate("usuario", "ANA", loCaseInsensitive);
  // The refusal ends the command silently.
  EXPECT_THROW(t->BtBloqueioClick(t), EAbort);
  // The row ANA counts as the logged user's own, whom the messages call Ana. The coalesce makes a
  // lock that was not set read as an empty text.
  EXPECT_EQ(valor("select coalesce(bloqueio,'') from usuario where usuario='ANA'"), "");
  EXPECT_EQ(textos(), QStringList({"Ana, você não pode se bloquear !!!"}));
  t->Close();
}

}  // namespace
}  // namespace kvtest

namespace kvtest {
namespace {

TEST_F(TabPaginas, GrupoMostraSuaImagemEAsDoFastFood) {
  limpa({"grupo"});
  p.executa("insert into grupo (descricao) values ('BEBIDAS')");
  auto* t = new TTabelasAdmin();
  t->EditarGrupo("");
  EXPECT_EQ(t->Pg->currentWidget(), t->PgImagem);
  EXPECT_EQ(t->Pg->tabText(t->Pg->indexOf(t->PgImagem)), "Imagem do Grupo");
  EXPECT_EQ(t->ImFoto->DataField(), "jpeg");
  EXPECT_TRUE(abaVisivel(t->Pg, t->PgTreeView));
  EXPECT_TRUE(abaVisivel(t->Pg, t->PgTablet));
  // The number of pictures follows the shared list in Variaveis and not the rows of the table,
  // which has just one group here.
  EXPECT_EQ(t->ImagemFast->count(), Variaveis->GrupoBase.size());
  t->Close();
}

TEST_F(TabPaginas, RacaMostraAFotoDoAnimalELimpaAFoto) {
  limpa({"petraca"});
  p.executa("insert into petraca (descricao, fotoraca) values ('POODLE', 'x')");
  kvtest::DireitosDoLogado() = QStringList({"petracaalterar"});
  auto* t = new TTabelasAdmin();
  t->Editar("EditarPetRaca");
  EXPECT_TRUE(t->Pg->isVisible());
  EXPECT_EQ(t->Pg->currentWidget(), t->PgImagem);
  EXPECT_EQ(t->Pg->tabText(t->Pg->indexOf(t->PgImagem)), "Imagem do Animal");
  EXPECT_EQ(t->ImFoto->DataField(), "fotoraca");
  // Clearing is stored at once, without the save button. The query gives 'vazia' only for a null,
  // so the column must be emptied to null and not to an empty text.
  t->LimparImagemClick(t);
  EXPECT_EQ(valor("select coalesce(fotoraca,'vazia') from petraca"), "vazia");
  t->Close();
}

TEST_F(TabPaginas, AltPMostraAsListagensDoCentroDeResultado) {
  limpa({"ccustop"});
  kvtest::DireitosDoLogado() = QStringList({"cprimprimircprincipal"});
  modal([](TTabelasAdmin* t) { t->EditarCcustoP("M"); }, {naTela([](TTabelasAdmin* t) {
          int k = 'P';
          t->KeyDown(t, k, ssAlt);
          EXPECT_TRUE(t->PnImprimir->isVisible());
          EXPECT_EQ(t->CbTipoListagem->currentItem()->text(), "Listagem Centro de Resultados");
          // Escape closes the innermost thing first: with the print panel open it hides the panel
          // and leaves the screen up.
          k = VK_ESCAPE;
          t->KeyDown(t, k, 0);
          EXPECT_FALSE(t->PnImprimir->isVisible());
          EXPECT_TRUE(t->isVisible());
        })});
}

}  // namespace
}  // namespace kvtest

namespace kvtest {
namespace {

TEST_F(TabPaginas, PainelArrastadoPeloTituloSegueOMouse) {
  limpa({"cep"});
  auto* t = new TTabelasAdmin();
  t->EditarCep("");
  t->FiltroClick(t);
  ASSERT_TRUE(t->PnFiltrar->isVisible());
  const QPoint antes = t->PnFiltrar->pos();
  kv::TEventosControle* e = kv::Eventos(t->LbFiltro);
  // The positions are relative to the label. Pressed at (10,10) and moved to (40,25), the panel
  // must go by the difference, 30 right and 15 down.
  e->OnMouseDown(t->LbFiltro, mbLeft, 0, 10, 10);
  e->OnMouseMove(t->LbFiltro, 0, 40, 25);
  e->OnMouseUp(t->LbFiltro, mbLeft, 0, 40, 25);
  EXPECT_EQ(t->PnFiltrar->pos(), antes + QPoint(30, 15));
  // Without the left button nothing moves.
  e->OnMouseDown(t->LbFiltro, mbRight, 0, 10, 10);
  // The same move after a press of the right button; the panel must stay where the first drag left
  // it.
  e->OnMouseMove(t->LbFiltro, 0, 40, 25);
  EXPECT_EQ(t->PnFiltrar->pos(), antes + QPoint(30, 15));
  t->Close();
}

}  // namespace
}  // namespace kvtest

namespace kvtest {
namespace {

// ---- Idle timer, filter calendars, the integration log's stock rows

TEST_F(TabPaginas, MouseETeclasReiniciamOTempoOcioso) {
  int reinicios = 0;
  // The function is installed for the whole program and writes to a local counter, so it has to be
  // taken out again before the test returns.
  kv::defineReinicioOcioso([&reinicios] { ++reinicios; });
  limpa({"cep"});
  auto* t = new TTabelasAdmin();
  t->EditarCep("");
  t->FiltroClick(t);
  const auto move = [](QWidget* w) {
    // A move with no button held, sent straight to the control, so the test does not depend on
    // where the real pointer is.
    QMouseEvent e(QEvent::MouseMove, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  };
  for (QWidget* w : {static_cast<QWidget*>(t), t->Grid1->viewport(), static_cast<QWidget*>(t->BtIncluir),
                     static_cast<QWidget*>(t->FtCep), static_cast<QWidget*>(t->PnFiltrar)}) {
    const int antes = reinicios;
    move(w);
    // A move a panel leaves to its parent restarts the count there too.
    EXPECT_GT(reinicios, antes) << w->objectName().toStdString();
  }
  const int antes = reinicios;
  int k = VK_DOWN;
  // Here the count must rise by exactly one, since the handler is called directly and no parent
  // receives the key as well.
  t->KeyDown(t->Grid1, k, 0);
  EXPECT_EQ(reinicios, antes + 1);
  t->Close();
  kv::defineReinicioOcioso({});
}

TEST_F(TabPaginas, CalendariosDoFiltroEscrevemAsDatasDoSintegra) {
  // With the clock fixed, the calendar opens on a known day, and confirming it without choosing
  // another gives that same day.
  kvtest::FixaRelogio(QStringLiteral("15/03/2026 10:00:00"));
  limpa({"sint60a"});
  auto* t = new TTabelasAdmin();
  t->EditarSint60A();
  t->FiltroClick(t);
  ASSERT_EQ(t->PgFiltro->currentWidget(), t->PgSintegra);
  for (const auto& [imagem, data] : {std::pair{t->Image4, t->EdInicio}, std::pair{t->Image5, t->EdFim}}) {
    ASSERT_TRUE(imagem->isVisible());
    // Queued before the click, because the calendar is a dialog that holds the click until its OK
    // is pressed.
    p.roteiro.janela(pressiona("BtOk"));
    kv::Eventos(imagem)->OnClick(imagem);
    EXPECT_EQ(data->text(), "15/03/2026") << imagem->objectName().toStdString();
  }
  t->Close();
}

TEST_F(TabPaginas, DuploCliqueNoEstoqueDoLogAbreOCadastroDoProduto) {
  limpa({"sysint"});
  p.executa(
      "insert into sysint (descricaotela,id_registro,id_erro,datahorasolucao) values "
      "('Estoque',41,1,'2026-01-01 10:00:00'),('cliente',42,1,'2026-01-02 10:00:00')");
  auto* t = new TTabelasAdmin();
  t->EditarSysInt("");
  TDataSet* d = t->Grid1->DataSet();
  ASSERT_TRUE(d->Locate("descricaotela", "Estoque", {}));
  // Without the register installed nothing opens.
  t->Grid1DblClick(t->Grid1);
  QStringList abertos;
  // The opener records the key it is given instead of opening the product's register. It refers to
  // a local list, so it is removed before the test ends.
  DefineAberturaCadastroEstoque([&abertos](const QString& r) { abertos << r; });
  for (const char* tela : {"Estoque", "cliente"}) {
    ASSERT_TRUE(d->Locate("descricaotela", tela, {}));
    t->Grid1DblClick(t->Grid1);
  }
  DefineAberturaCadastroEstoque({});
  // Only the row of the stock screen calls the opener, with its record key 41; the customer's row,
  // key 42, does not.
  EXPECT_EQ(abertos, QStringList({"41"}));
  EXPECT_EQ(d->State(), dsBrowse);
  t->Close();
  EXPECT_TRUE(textos().isEmpty());
}

// A payment type typed in its cell and left by a click on another column's cell:
// the text is checked against the list of its own column, where the clicked
// column's list refused an item of the type's list (DÉBITO) and took an item of
// the card networks' list (AMEX) as a payment type.
TEST_F(TabPaginas, ListaDaPropriaColunaAoSairDaCelulaPeloClique) {
  limpa({"formapag"});
  p.executa("insert into formapag (descricao,ativo) values ('CARTAO','S')");
  kvtest::DireitosDoLogado() = QStringList({"cpralterarfpagamento"});
  // Each case gives the text left in the cell, the column clicked next, the value the field must
  // hold then and whether a message is due. "débito" is taken in the list's own spelling, DÉBITO;
  // a refused text leaves the field blank.
  const struct {
    const char *texto, *clicada, *gravado;
    bool recusa;
  } casos[] = {
      {"DÉBITO", "descricao", "DÉBITO", false},
      {"débito", "tefredecartao", "DÉBITO", false},
      {"AMEX", "tefredecartao", "", true},
  };
  for (const auto& c : casos) {
    p.executa("update formapag set tipopagamento=null");
    const qsizetype antes = textos().size();
    modal([](TTabelasAdmin* t) { t->EditarFormaPag("M"); }, {naTela([&c](TTabelasAdmin* t) {
            TDBGrid* g = t->Grid1;
            // Turns a field name into the column's position on screen. Hidden columns make it
            // differ from the position in Columns(), and the model index used for the click counts
            // only what is shown.
            const auto visivel = [g](const char* campo) {
              for (int i = 0; i < g->model()->columnCount(); ++i)
                if (g->ColunaVisivel(i) == g->Columns()[coluna(g, campo)]) return i;
              return -1;
            };
            const int clicada = visivel(c.clicada);
            ASSERT_GE(clicada, 0) << c.clicada;
            g->setFocus();
            g->SetSelectedIndex(coluna(g, "tipopagamento"));
            // F2 opens the cell's editor, which takes the focus. Finding the grid itself still
            // focused would mean no editor had opened, and the test stops there.
            QTest::keyClick(g, Qt::Key_F2);
            QWidget* ed = QApplication::focusWidget();
            ASSERT_NE(ed, g);
            if (auto* cb = qobject_cast<QComboBox*>(ed)) cb->setEditText(QString::fromUtf8(c.texto));
            else if (auto* le = qobject_cast<QLineEdit*>(ed)) le->setText(QString::fromUtf8(c.texto));
            else FAIL() << ed->metaObject()->className();
            // Clicks the other column's cell in the first row, so the row stays the same and only
            // the cell is left.
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, clicada)).center());
            // Lets the queued events run, so that leaving the cell has finished before the field
            // is read.
            Application->ProcessMessages();
            EXPECT_EQ(g->DataSet()->FieldByName("tipopagamento")->AsString(), QString::fromUtf8(c.gravado)) << c.texto;
            g->DataSet()->Cancel();
          })});
    const QStringList novos = textos().mid(antes);
    // Counts only the messages about an incorrect text since this case began, so another message
    // would not upset the count.
    EXPECT_EQ(novos.filter("está incorreto").size(), c.recusa ? 1 : 0) << c.texto << ": " << novos.join("|").toStdString();
  }
}

}  // namespace
}  // namespace kvtest
