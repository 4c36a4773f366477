#pragma once
// The fixture of the product register screen's tests: the user "Ana" with the
// rights of the register, the companies LOJA and FILIAL, and the register opened
// as the stock menu opens it.
#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QWindow>

#include "common/SessaoPrograma.h"
#include "db/UntFuncoesGenericas_Maquina.h"
#include "products/gui/EstCad.h"
#include "products/tests/ProdutosTeste.h"
#include "tests/support/KvDireitosTeste.h"

namespace kvtest {

class EstCadTela : public ProdutosTeste {
protected:
  void SetUp() override {
    ProdutosTeste::SetUp();
    kvtest::DireitosDoLogado() = {"estincluirestoque", "estalterarestoque",  "estexcluirestoque",   "vercustos",
                                "estreferenciaver",  "estimprimirestoque", "estoqueconfigestoque"};
    DefineModuloEmExecucao(QStringLiteral("KELVOR ERP"));
    empresas({});
  }
  // The group's companies LOJA and FILIAL, of which the user sees those given
  // (all when none), as the login leaves them.
  void empresas(const QStringList& Vistas) const {
    p.executa("delete from empresa");
    p.executa("insert into empresa (descricao,ativo) values ('LOJA','S'),('FILIAL','S')");
    p.executa("delete from visiemp");
    for (const QString& e : Vistas) p.executa("insert into visiemp (descricao,apelido) values ('" + e + "','Ana')");
    MontaEmpresasVisiveisDoPrograma();
  }
  void TearDown() override {
    tela_.reset();
    ProdutosTeste::TearDown();
  }
  // Opens the register as the stock menu does.
  TEstoqueCadastro* abreTela() {
    AbreCadastroEstoque();
    tela_.reset(EstoqueCadastro);
    return EstoqueCadastro;
  }
  // A setting of the catalogue on or off.
  void opcao(const char* Chave, bool Ligada) const {
    p.executa(QStringLiteral("delete from cfblob where nome='%1'").arg(Chave));
    p.executa(QStringLiteral("insert into cfblob (nome,status) values ('%1','%2')").arg(Chave, Ligada ? "T" : "F"));
  }
  QStringList abasVisiveis(TEstoqueCadastro* t) const {
    QStringList abas;
    for (int i = 0; i < t->Pagina->count(); ++i)
      if (t->Pagina->isTabVisible(i)) abas << t->Pagina->widget(i)->objectName();
    return abas;
  }
  static QString campoTela(TEstoqueCadastro* t, const char* Campo) {
    return t->Arquivos->Estoque.FieldByName(QString::fromLatin1(Campo))->AsString();
  }
  static void mostra(TEstoqueCadastro* t, QWidget* Aba) { t->Pagina->setCurrentWidget(Aba); }
  // The grid's cell of the current row in the column of that field.
  static QModelIndex celulaDe(TDBGrid* g, const char* Campo) {
    const QList<TColumn*> colunas = g->ColunasVisiveis();
    for (int i = 0; i < colunas.size(); ++i)
      if (colunas[i]->FieldName().compare(QLatin1String(Campo), Qt::CaseInsensitive) == 0)
        return g->model()->index(g->DataSet()->ActiveRow(), i);
    return {};
  }
  // The register as on a 1366x768 screen (the headless one is smaller).
  static void telaCheia(TEstoqueCadastro* t) {
    t->showNormal();
    t->setGeometry(0, 0, 1366, 768);
    QCoreApplication::processEvents();
  }
  // A click on the cell, through the window system.
  static void clicaNaCelula(TDBGrid* g, const QModelIndex& celula) {
    g->scrollTo(celula);
    QWindow* janela = g->window()->windowHandle();
    QTest::mouseClick(janela, Qt::LeftButton, Qt::NoModifier,
                      janela->mapFromGlobal(g->viewport()->mapToGlobal(g->visualRect(celula).center())));
  }

  struct Fecha {
    void operator()(TEstoqueCadastro* t) const {
      if (t && EstoqueCadastro == t) t->Close();
    }
  };
  std::unique_ptr<TEstoqueCadastro, Fecha> tela_;
  GuardaGlobal direitos{kvtest::DireitosDoLogado()};
  GuardaGlobal grupo{Variaveis->EmpresaGrupo}, visivel{Variaveis->EmpresaVisivel}, filtro{FiltroEmpresasVisiveis};
  GuardaGlobal modulo_{GuardaGlobal::servico(ModuloEmExecucao, DefineModuloEmExecucao)};
  GuardaGlobal confirma{confirmaexclusao, true};
};


}  // namespace kvtest
