/*
 * Sets up one product test from start to finish and hands it the tools to act and check. SetUp
 * starts the database, empties estoque and builds the data module over a recording screen; a test
 * then inserts rows with produtos, opens them with abre and works through modulo. Results are read
 * back by SQL through valor and linhas, from the script texts, or from what the screen recorded.
 * The module is created after the data is ready and dropped in TearDown, before the fixture's
 * members go.
 */
#pragma once
// The fixture of the product register's tests: the whole schema on a test
// database of its own, the user "Ana" of company "LOJA", and a small screen view
// for the data module (buttons by name, filter, status panels, selected columns).
#include <gtest/gtest.h>

#include <QHash>
#include <QSet>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "products/EstDb.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace kvtest {

class TelaEstoqueTeste : public TelaEstoque {
public:
  QSet<QString> desligados;
  bool filtro = false;
  QString condicao;
  QString pagina;
  QHash<int, QString> status;
  QStringList colunas;
  int paginaChange = 0;
  // A button counts as enabled unless its exact name is in desligados, so a test lists only the
  // ones it wants off.
  bool BotaoLiberado(const QString& Botao) const override { return !desligados.contains(Botao); }
  bool FiltroAtivo() const override { return filtro; }
  QString CondicaoFiltro() const override { return condicao; }
  QWidget* Controle(const QString&) const override { return nullptr; }
  // Calls pile up in order and duplicates stay: grid "G" with field "codigo" adds "G.codigo".
  void SelecionaColuna(const QString& Grade, const QString& Campo) override { colunas << Grade + u'.' + Campo; }
  // Keeps just the last text of each panel; an earlier message on the same panel is overwritten.
  void EscreveStatus(int Painel, const QString& Texto) override { status[Painel] = Texto; }
  QString PaginaAtual() const override { return pagina; }
  void PaginaChange() override { ++paginaChange; }
  void ColocaImagem(int) override {}
  void Ocupado(bool) override {}
  QStringList paginas, focos;
  // The same two companies that SetUp makes sure exist in empresa; a company added here needs its
  // row there too.
  QStringList empresas{QStringLiteral("LOJA"), QStringLiteral("FILIAL")};
  bool baixaVisivel = false, edicaoDaTela = true, habilitada = true;
  int contagem = 0;
  QString titulo;
  void Foca(const QString& Nome) override { focos << Nome; }
  void MostraPagina(const QString& Pagina) override { paginas << Pagina; }
  QStringList EmpresasListadas() const override { return empresas; }
  bool EmpresaBaixaVisivel() const override { return baixaVisivel; }
  bool EdicaoDaTela() const override { return edicaoDaTela; }
  bool Habilitada() const override { return habilitada; }
  // Returns the new total, not the change: from 0, a Delta of 1 gives 1, and then -1 gives 0.
  int MudaContagem(int Delta) override { return contagem += Delta; }
  void EscreveTitulo(const QString& Titulo) override { titulo = Titulo; }
};

class ProdutosTeste : public ::testing::Test {
protected:
  void SetUp() override {
    // A failure here leaves SetUp at once with modulo still null. GoogleTest then skips the test
    // body but still runs TearDown, where resetting a null pointer does nothing.
    ASSERT_TRUE(p.iniciaDoModelo());
    p.executa("delete from estoque");
    // The companies the screen lists, in the group's register as a product's
    // save reads them.
    p.executa(
        "insert into empresa (descricao,ativo) select n.d,'S' from (select 'LOJA' d union all select 'FILIAL') n "
        "where not exists (select 1 from empresa e where e.descricao=n.d)");
    // The last service is a lambda so that EmpresaVisivel is read at each call; a test may change
    // it after the module is built.
    modulo =
        std::make_unique<TEstoqueArquivos>(SessaoDoPrograma(), &tela,
                                           ServicosEstoque{AtualizaCustoKitPrima, DescricaoTributo,
                                                           TributoCadastradoNoLancamento, SaldoGrade,
                                                           [] { return Variaveis->EmpresaVisivel; }});
  }
  void TearDown() override {
    modulo.reset();
    // This setting lives outside the fixture, so it is cleared here to keep one test's value from
    // reaching the next.
    kv::teste::defineFalhaLancamento({});
  }

  // Inserts active products "empresa:codigo" of unit UN sold at 1 (other columns
  // or values "col=valor" after a "|": "LOJA:001|grupo='X'").
  void produtos(std::initializer_list<const char*> lista) const {
    // For "LOJA:001|grupo='X'" the key is "LOJA:001", giving empresa 'LOJA', codigo '001' and
    // descricao 'PRODUTO 001'; grupo is then added as an eighth column.
    for (const char* item : lista) {
      const QString t = QString::fromUtf8(item);
      const QString chave = t.section(u'|', 0, 0);
      QStringList cols{"empresa", "codigo", "descricao", "ativo", "tipoproduto", "unidade", "precovenda"};
      QStringList vals{"'" + chave.section(u':', 0, 0) + "'",
                       "'" + chave.section(u':', 1) + "'",
                       "'PRODUTO " + chave.section(u':', 1) + "'",
                       "'S'",
                       "'Produto'",
                       "'UN'",
                       "1"};
      // Extras are split at every comma, so a value cannot contain one. Values go into the SQL as
      // written: text needs its own quotes, and a later "=" stays part of the value.
      for (const QString& extra : t.section(u'|', 1).split(u',', Qt::SkipEmptyParts)) {
        const int i = cols.indexOf(extra.section(u'=', 0, 0));
        // A column that already has a default gets its value replaced, since an insert may not
        // name a column twice. The match is exact, so write names in lower case without spaces.
        if (i >= 0) {
          vals[i] = extra.section(u'=', 1);
        } else {
          cols << extra.section(u'=', 0, 0);
          vals << extra.section(u'=', 1);
        }
      }
      // The two-argument arg fills both places in one pass, so a "%1" inside a value is left
      // alone.
      p.executa(QStringLiteral("insert into estoque (%1) values (%2)").arg(cols.join(u','), vals.join(u',')));
    }
  }
  // Opens the product dataset on a statement.
  void abre(const QString& sql) { ASSERT_TRUE(AbreConsulta(&modulo->Estoque, p.rede(), sql)); }
  // Swallows EAbort alone; other exceptions still fail the test. It does not tell whether an abort
  // happened, so the test must check the effects.
  static void semAborto(const std::function<void()>& f) {
    try {
      f();
    } catch (const EAbort&) {
    }
  }
  QString valor(const QString& sql) const { return p.valor(sql); }
  QStringList linhas(const QString& sql) const { return p.linhas(sql); }
  QStringList textos() const { return p.roteiro.textos(); }

  // Members are built in this order and destroyed in reverse, so the database object comes first
  // and outlasts the guards, the screen and the module.
  Partida p;
  kvtest::GuardaLogin login_{QStringLiteral("Ana")};
  kvtest::GuardaEmpresa empresa{QStringLiteral("LOJA")};
  GuardaGlobal sugerir{estoquesugerircodigo, false};
  GuardaGlobal naoAlterar{estoquenaoalterarcodigo, false};
  TelaEstoqueTeste tela;
  // Null until SetUp has run. It is given the address of tela, so it stays declared after it.
  std::unique_ptr<TEstoqueArquivos> modulo;
};

}  // namespace kvtest
