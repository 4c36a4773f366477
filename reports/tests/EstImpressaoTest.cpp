// The stock listings' run on the test server: the company term bound into the
// register's default and filtered queries, the refusals, and every straight type
// previewed and written as a PDF whose text is read back.
#include <QTemporaryDir>

#include "app/core/FrmVariaveis.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvRelatorioPintor.h"
#include "platform/tests/KvRelatorioTestUtil.h"
#include "reports/EstImpressao.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "reports/gui/EstImpressao.h"
#include "reports/tests/RelatorioTelaTeste.h"
#include "db/CriadorTabelas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/gui/KvDialogoGui.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

using namespace estimp;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class EstImpressaoTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p.iniciaDoModelo());
    kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("Ana"));
    for (const char* t : {"estoque", "empresa"}) p.executa(QStringLiteral("delete from ") + QLatin1String(t));
    // Two companies, one with a quote in its name; the other company's products
    // must never show.
    p.executa(QStringLiteral("insert into empresa (descricao, empresanomecompleto, logomarca) values "
                             "('LOJA D''ÁGUA', 'Loja d''Água Comércio Ltda', 'logo.bmp'), ('OUTRA', 'Outra', '')"));
    p.executa(QStringLiteral(
        "insert into estoque (codigo, descricao, codigofornecedor, empresa, unidade, grupo, subgrupo, saldo, minimo,"
        " precocompra, precocusto, customedio, precovenda, precorevenda, precopromocao, precopromocaorevenda, peso,"
        " icms, estoqueextra1, atualizadodatahora, ncm) values"
        " ('0001','Parafuso sextavado','PF-10','LOJA D''ÁGUA','UN','FERRAGENS','PARAFUSOS',10,2,1,2,2.5,4,3.5,3.8,"
        "3.2,0.25,18,'Aço','2026-01-02 10:00:00',''),"
        " ('0002','Martelo de unha','MT-1','LOJA D''ÁGUA','PC','FERRAMENTAS','MARTELOS',3,1,20,25,24,50,45,48,"
        "44,0.8,12,'Cabo madeira','2026-01-03 10:00:00','8205.20.00'),"
        " ('0003','Produto de outra loja','X','OUTRA','UN','FERRAGENS','',99,0,1,1,1,1,1,1,1,0,0,'','2026-01-04','')"));
    nomes.V = QStringLiteral("Varejo");
    nomes.P = QStringLiteral("Oferta");
    nomes.R = QStringLiteral("Atacado");
    nomes.PR = QStringLiteral("Atac Oferta");
    nomes.CP = QStringLiteral("R$ Compra");
    nomes.CU = QStringLiteral("R$ Custo");
    nomes.CM = QStringLiteral("R$ Custo Médio");
    nomes.E1 = QStringLiteral("Material");
    DefineJanelaRelatorioFast([this](TRLReport& r, const kv::rel::Paginas& paginas) {
      const QString pdf = pasta.filePath(QStringLiteral("previa%1.pdf").arg(previas.size() + 1));
      GravaPdf(paginas, pdf);
      previas << pdf;
      titulos << r.Title;
    });
  }
  void TearDown() override { DefineJanelaRelatorioFast({}); }

  PedidoListagem pedido(int Tipo, const QString& Consulta = QString()) const {
    PedidoListagem x;
    x.Consulta = Consulta.isEmpty() ? padrao : Consulta;
    x.Filtro = QStringLiteral(" (Todo o Arquivo)");
    x.Empresa = QStringLiteral("LOJA D'ÁGUA");
    x.Tipo = Tipo;
    x.Usuario = QStringLiteral("Ana");
    x.NomeLoja = QStringLiteral("KELVOR FERRAGENS");
    x.Nomes = nomes;
    return x;
  }
  Desfecho executa(const PedidoListagem& x) {
    return ExecutaListagemEstoque(*p.rede(), p.amb.db().Tmp, estoque, x);
  }
  QStringList codigos() {
    QStringList l;
    for (estoque.First(); !estoque.Eof(); estoque.Next()) l << estoque.FieldByName("codigo")->AsString();
    return l;
  }

  const QString padrao =
      QStringLiteral("select * from estoque order by atualizadodatahora desc limit 0,100");
  kvtest::Partida p;
  NomesColunas nomes;
  kv::teste::RoteiroDialogos& roteiro = p.roteiro;
  TZQuery estoque;
  QTemporaryDir pasta;
  QStringList previas, titulos;
};

TEST_F(EstImpressaoTest, CondicaoDaEmpresaNasConsultasDoCadastro) {
  const struct {
    const char* consulta;
    QStringList esperados;
  } casos[] = {
      {"select * from estoque order by atualizadodatahora desc limit 0,100", {"0002", "0001"}},
      // The register's "or" stays inside the company (the other shop's product of
      // group FERRAGENS is not listed) and the long order clause is kept whole.
      {"select * from estoque where grupo='FERRAGENS' or grupo='FERRAMENTAS' order by codigofornecedor desc, "
       "descricao asc, atualizadodatahora desc",
       {"0001", "0002"}},
      {"select * from estoque where descricao like '%order%' order by codigo", {}},
  };
  for (const auto& c : casos) {
    const Desfecho d = executa(pedido(26, QString::fromUtf8(c.consulta)));
    EXPECT_EQ(codigos(), c.esperados) << c.consulta;
    EXPECT_EQ(d, c.esperados.isEmpty() ? Desfecho::SemDados : Desfecho::Visualizado) << c.consulta;
  }
  EXPECT_EQ(p.roteiro.textos(), QStringList{MensagemSemDados("Ana")});
  EXPECT_EQ(previas.size(), 2);
}

TEST_F(EstImpressaoTest, SemEmpresaNadaRoda) {
  PedidoListagem x = pedido(2);
  x.Empresa.clear();
  EXPECT_EQ(executa(x), Desfecho::SemEmpresa);
  EXPECT_EQ(p.roteiro.textos(), QStringList{MensagemSemEmpresa("Ana")});
  EXPECT_FALSE(estoque.Active());
  EXPECT_TRUE(previas.isEmpty());
}

// Every straight type previews its products with the columns its caption names;
// the value types total over the same products.
TEST_F(EstImpressaoTest, TiposDiretosEmPdf) {
  const struct {
    int tipo;
    std::vector<const char*> textos;
  } casos[] = {
      {2, {"Varejo", "Atacado", "Margem %", "Parafuso sextavado", "PF-10", "50,00"}},
      {3, {"Peso x Qtde", "2,5"}},
      {4, {"Contagem", "FERRAGENS", "____"}},
      {5, {"Estoque Mínimo", "Oferta", "3,80"}},
      {6, {"Custo Médio x Saldo", "72,00"}},
      {7, {"Material", "Aço", "FERRAMENTAS"}},
      {8, {"Cabo madeira"}},
      {9, {"Localização"}},
      {10, {"Atac Oferta", "3,20"}},
      {13, {"Atac Oferta", "44,00"}},
      {14, {"Sub Grupo", "MARTELOS"}},
      {21, {"PARAFUSOS"}},
      {26, {"Saldo", "Martelo de unha"}},
      {27, {"R$ Custo Médio", "24,00"}},
      {28, {"Contagem"}},
      {32, {"Total Compra", "70,00", "Total Venda", "190,00"}},
      {34, {"Fornecedor"}},
      {35, {"Material"}},
      {36, {"Total Custo", "95,00"}},
      {38, {"R$ Compra", "Aço"}},
      {39, {"% Lucro", "Total Venda"}},
      {42, {"% Icms", "18"}},
      {29, {"Classificação Fiscal", "NCM", "8205.20.00"}},
      {40, {"R$ Compra", "Total", "60,00"}},
  };
  for (int t = 1; t <= 45; ++t) {
    const Roteiro r = RoteiroDoTipo(t);
    if (r.caminho != Caminho::Direto && r.caminho != Caminho::DiretoComTotais && t != 29 && t != 40) continue;
    previas.clear();
    titulos.clear();
    ASSERT_EQ(executa(pedido(t)), Desfecho::Visualizado) << t;
    ASSERT_EQ(previas.size(), 1) << t;
    const QString texto = kvtest::textoDoPdf(previas[0]);
    EXPECT_EQ(kvtest::paginasDoPdf(previas[0]), 1) << t;
    // Title C (the company's full name, its row having a logo) for 02 to 21.
    EXPECT_EQ(titulos[0], t <= 21 ? "Loja d'Água Comércio Ltda" : "KELVOR FERRAGENS") << t;
    EXPECT_TRUE(texto.contains("(Emp:LOJA D'ÁGUA) (Todo o Arquivo)")) << t;
    EXPECT_TRUE(texto.contains("Registros: 2")) << t << texto.toStdString();
    EXPECT_FALSE(texto.contains("outra loja")) << t;
    for (const auto& c : casos)
      if (c.tipo == t)
        for (const char* x : c.textos)
          EXPECT_TRUE(texto.contains(QString::fromUtf8(x))) << t << ": " << x << "\n" << texto.toStdString();
  }
}

// The break listings: each key's totals in the totals work table equal an
// independent sum over the company's products, a group spelled in another
// letter case is the same group, and the listing prints one group per key with
// its sums; the register's order field that is no detail column orders nothing.
TEST_F(EstImpressaoTest, QuebrasComTotaisPorChave) {
  p.executa(QStringLiteral(
      "insert into estoque (codigo, descricao, empresa, unidade, grupo, subgrupo, saldo, precocusto, customedio,"
      " precovenda, precominimo, peso) values ('0004','Porca','LOJA D''ÁGUA','UN','ferragens','',5,0.5,0.4,1,0.9,0.1)"));
  const struct {
    int tipo;
    const char* chave;  // the product column the independent sum groups by
    const char* grupoPdf;
  } casos[] = {{11, "grupo", "Grupo: FERRAGENS"},
               {43, "unidade", "Unidade: UN"},
               {22, "fornecedor", nullptr},
               {45, "grupo", "Grupo: FERRAMENTAS"}};
  const QString tot = NomeTabelaMaquina(QStringLiteral("tempmovitot"));
  TZConnection* tmp = EscolheConexao(&p.amb.db().Tmp, p.rede());
  for (const auto& c : casos) {
    previas.clear();
    PedidoListagem x = pedido(c.tipo);
    x.Ordem = QStringLiteral("atualizadodatahora");
    const Desfecho d = executa(x);
    const QString chave = QString::fromLatin1(c.chave);
    // What the run wrote, and the same sums straight from the products.
    TZQuery t(tmp);
    t.SQL.SetText(QStringLiteral("select concat(lower(descricao),'|',round(saldo,4),'|',round(qtdesaida,4)) k from ") +
                  tot + QStringLiteral(" order by 1"));
    t.Open();
    QStringList escritos;
    for (t.First(); !t.Eof(); t.Next()) escritos << t.FieldByName("k")->AsString();
    const QString preco = c.tipo == 45 ? QStringLiteral("precominimo") : QStringLiteral("precovenda");
    const QStringList esperados = p.linhas(
        QStringLiteral("select concat(lower(%1),'|',round(sum(saldo),4),'|',round(sum(saldo*coalesce(%2,0)),4)) from estoque "
                       "where empresa='LOJA D''ÁGUA' and trim(%1)<>'' group by lower(%1) order by lower(%1)")
            .arg(chave, preco));
    if (c.tipo == 22) {
      EXPECT_EQ(d, Desfecho::SemDados) << "no product has a supplier";
      EXPECT_TRUE(escritos.isEmpty());
      continue;
    }
    ASSERT_EQ(d, Desfecho::Visualizado) << c.tipo;
    EXPECT_EQ(escritos, esperados) << c.tipo;
    ASSERT_EQ(previas.size(), 1);
    const QString texto = kvtest::textoDoPdf(previas[0]);
    EXPECT_EQ(texto.count(QString::fromUtf8(c.grupoPdf)), 1) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Total geral")) << c.tipo;
    EXPECT_FALSE(texto.contains("outra loja")) << c.tipo;
  }
  p.roteiro.limpa();
}

// The screen as a clerk drives it: one company preselected, Enter on a type
// previews it and gives the list back the focus; with no company chosen the
// refusal sends the focus to the company list; Esc closes.
class EstImpressaoTelaTest : public EstImpressaoTest {
protected:
  void empresas(std::initializer_list<const char*> nomesEmpresas) {
    TZConnection* tmp = EscolheConexao(&KvDb->Tmp, &KvDb->Rede);
    const QString t = NomeTabelaMaquina(QStringLiteral("tempempresav"));
    ExecutaSql(QStringLiteral("create table if not exists ") + t +
                   QStringLiteral(" (recno int auto_increment primary key, descricao varchar(60))"),
               tmp);
    ExecutaSql(QStringLiteral("delete from ") + t, tmp);
    for (const char* e : nomesEmpresas)
      ExecutaSql(QStringLiteral("insert into ") + t + QStringLiteral(" (descricao) values (") +
                     EntreAspas(QString::fromUtf8(e)) + u')',
                 tmp);
  }
};

TEST_F(EstImpressaoTelaTest, UmaEmpresaEnterVisualizaEscFecha) {
  using namespace kv::teste;
  empresas({"LOJA D'ÁGUA"});
  int linhaTipo26 = -1;
  std::vector<Acao> passos{comoJanela<TEstoqueImpressao>([&](TEstoqueImpressao* t) {
    EXPECT_EQ(t->CbEmpresaPreview->currentText(), "LOJA D'ÁGUA");
    ASSERT_EQ(t->CbTipoListagem->count(), 45);
    EXPECT_EQ(t->CbTipoListagem->currentRow(), 0);
    t->CbTipoListagem->setFocus();
    capturaTela(t, QStringLiteral("EstoqueImpressao"));
  })};
  // Down to type 26 with the arrow key, then Enter.
  for (int i = 0; i < 25; ++i) passos.push_back(tecla(Qt::Key_Down));
  passos.push_back(comoJanela<TEstoqueImpressao>(
      [&](TEstoqueImpressao* t) { linhaTipo26 = t->CbTipoListagem->currentRow(); }));
  passos.push_back(tecla(Qt::Key_Return));
  passos.push_back(comoJanela<TEstoqueImpressao>([&](TEstoqueImpressao* t) {
    EXPECT_EQ(previas.size(), 1);
    EXPECT_TRUE(t->CbTipoListagem->hasFocus());
    EXPECT_TRUE(t->isVisible());
  }));
  passos.push_back(tecla(Qt::Key_Escape));
  p.roteiro.janela(passos);
  AbreEstoqueImpressao(padrao, QStringLiteral(" (Todo o Arquivo)"), QStringLiteral("atualizadodatahora"));
  EXPECT_EQ(linhaTipo26, 25);
  ASSERT_EQ(previas.size(), 1);
  EXPECT_TRUE(kvtest::textoDoPdf(previas[0]).contains("Martelo de unha"));
}

TEST_F(EstImpressaoTelaTest, SemEmpresaEscolhidaFocaAEmpresa) {
  using namespace kv::teste;
  empresas({"LOJA D'ÁGUA", "OUTRA"});
  kvtest::GuardaEmpresa g(QStringLiteral("NENHUMA"));
  p.roteiro.janela({comoJanela<TEstoqueImpressao>([](TEstoqueImpressao* t) {
                      EXPECT_EQ(t->CbEmpresaPreview->currentIndex(), -1);
                      t->CbTipoListagem->setFocus();
                    }),
                    tecla(Qt::Key_S, Qt::AltModifier), comoJanela<TEstoqueImpressao>([](TEstoqueImpressao* t) {
                      EXPECT_TRUE(t->CbEmpresaPreview->hasFocus());
                    }),
                    pressiona(QStringLiteral("BtSaida"))});
  AbreEstoqueImpressao(padrao, QString(), QStringLiteral("atualizadodatahora"));
  EXPECT_EQ(p.roteiro.textos(), QStringList{MensagemSemEmpresa("Ana")});
  EXPECT_TRUE(previas.isEmpty());
}

}  // namespace
