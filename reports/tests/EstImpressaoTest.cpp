// The stock listings' run on the test server: the company term bound into the
// register's default and filtered queries, the refusals, and every straight type
// previewed and written as a PDF whose text is read back.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "app/core/FrmVariaveis.h"
#include "common/KvFotoRegras.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesImpressao.h"
#include "platform/KvImagemArquivo.h"
#include "reports/DbFastReport.h"
#include "reports/ModelosEstoqueListagem.h"
#include "reports/ModelosRelatorio.h"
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
#include "pos/tests/ProgramaAoContrario.h"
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
      ultimas = std::make_shared<kv::rel::Paginas>(paginas);
    });
    // The generic list forms' preview (types 01 and 30).
    DefineVisualizacaoRelatorio([this](QObject*, TRLReport* r, std::shared_ptr<const kv::rel::Paginas> paginas) {
      const QString pdf = pasta.filePath(QStringLiteral("previa%1.pdf").arg(previas.size() + 1));
      GravaPdf(*paginas, pdf);
      previas << pdf;
      titulos << r->Title;
      ultimas = paginas;
    });
  }
  void TearDown() override {
    DefineJanelaRelatorioFast({});
    DefineVisualizacaoRelatorio({});
  }
  // The PDF's structure sound (qpdf) and its text (pdftotext).
  static QString textoConferido(const QString& pdf) {
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    EXPECT_TRUE(qpdf.waitForFinished(30000));
    EXPECT_EQ(qpdf.exitCode(), 0) << pdf.toStdString() << qpdf.readAllStandardOutput().toStdString();
    return kvtest::textoDoPdf(pdf);
  }

  PedidoListagem pedido(int Tipo, const QString& Consulta = QString()) const {
    PedidoListagem x;
    x.Consulta = Consulta.isEmpty() ? padrao : Consulta;
    x.Filtro = QStringLiteral(" (Todo o Arquivo)");
    x.Empresa = QStringLiteral("LOJA D'ÁGUA");
    x.Tipo = Tipo;
    x.Usuario = QStringLiteral("Ana");
    x.NomeLoja = QStringLiteral("KELVOR FERRAGENS");
    x.Nomes = nomes;
    x.NomesArmazenados = nomes;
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
  std::shared_ptr<const kv::rel::Paginas> ultimas;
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

// The request names the session's user, whom the listing's refusals and the
// record cards' heading name, whoever the program holds now.
TEST_F(EstImpressaoTest, PedidoSegueASessao) {
  const SessaoPrograma sessao = SessaoDoPrograma();
  kvtest::ProgramaAoContrario contrario;
  PedidoListagem x = PedidoDoPrograma(sessao, padrao, QStringLiteral(" (Todo o Arquivo)"));
  EXPECT_EQ(x.Usuario, QStringLiteral("Ana"));
  x.Tipo = 2;
  EXPECT_EQ(executa(x), Desfecho::SemEmpresa);
  EXPECT_EQ(p.roteiro.textos(), QStringList{MensagemSemEmpresa("Ana")});
  // The record cards' heading names the request's user as the operator.
  x.Empresa = QStringLiteral("LOJA D'ÁGUA");
  x.Tipo = 1;
  ASSERT_EQ(executa(x), Desfecho::Visualizado);
  ASSERT_EQ(previas.size(), 1);
  const QString texto = textoConferido(previas[0]);
  EXPECT_TRUE(texto.contains(QStringLiteral("Ana"))) << texto.toStdString();
  EXPECT_FALSE(texto.contains(QStringLiteral("Outro"))) << texto.toStdString();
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
    const QString texto = textoConferido(previas[0]);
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
  // A description as wide as the register's column goes whole into the work tables.
  p.executa(QStringLiteral(
      "insert into estoque (codigo, descricao, empresa, unidade, grupo, subgrupo, saldo, precocusto, customedio,"
      " precovenda, precominimo, peso) values ('0004',rpad('Porca sextavada',80,'x'),'LOJA D''ÁGUA','UN',"
      "'ferragens','',5,0.5,0.4,1,0.9,0.1)"));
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
    const QString texto = textoConferido(previas[0]);
    EXPECT_EQ(texto.count(QString::fromUtf8(c.grupoPdf)), 1) << texto.toStdString();
    // The minimum price's caption comes from the captions the run hands on.
    if (c.tipo == 45) EXPECT_TRUE(texto.contains("Menor Preço")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Total geral")) << c.tipo;
    EXPECT_FALSE(texto.contains("outra loja")) << c.tipo;
  }
  p.roteiro.limpa();
}

// The monthly count sheet prints the totals of the products it lists, never
// those a listing run before it left in the workstation's totals table: after
// the group listing of both products, the sheet of the hammer alone totals its
// 3 units at 24,00 average cost (72,00) and 50,00 (150,00), not both products'
// 97,00 and 190,00.
TEST_F(EstImpressaoTest, ContagemMensalTotalizaOsSeusProdutos) {
  ASSERT_EQ(executa(pedido(11)), Desfecho::Visualizado);
  previas.clear();
  ASSERT_EQ(executa(pedido(28, QStringLiteral("select * from estoque where codigo='0002' order by codigo"))),
            Desfecho::Visualizado);
  ASSERT_EQ(previas.size(), 1);
  const QString texto = textoConferido(previas[0]);
  EXPECT_TRUE(texto.contains("Registros: 1")) << texto.toStdString();
  for (const char* x : {"72,00", "150,00"}) EXPECT_TRUE(texto.contains(QLatin1String(x))) << x << texto.toStdString();
  for (const char* x : {"13,00", "97,00", "190,00"})
    EXPECT_FALSE(texto.contains(QLatin1String(x))) << x << texto.toStdString();
  p.roteiro.limpa();
}

// Each of the 45 types previews the fixture company's products and its PDF
// checks sound and names them (a supplier, a serial and a grid cell given).
TEST_F(EstImpressaoTest, CadaTipoVisualizaEmPdf) {
  p.executa(QStringLiteral("update estoque set fornecedor='ACME FERRAGENS' where codigo='0001'"));
  for (const char* t : {"serie", "grade", "gradedesc1", "gradedesc2"}) p.executa(QStringLiteral("delete from ") + QLatin1String(t));
  p.executa(QStringLiteral("insert into serie (empresa, codigo, codigobarra) values ('LOJA D''ÁGUA','0001','SN-1')"));
  p.executa(QStringLiteral("insert into gradedesc1 (recno, gradedesc1) values (1,'P')"));
  p.executa(QStringLiteral("insert into grade (id_estoque, id_gradedesc1, id_gradedesc2) select recno, 1, 0 from estoque "
                           "where codigo='0001'"));
  for (int t = 1; t <= 45; ++t) {
    previas.clear();
    ASSERT_EQ(executa(pedido(t)), Desfecho::Visualizado) << t;
    ASSERT_EQ(previas.size(), 1) << t;
    const QString texto = textoConferido(previas[0]);
    EXPECT_TRUE(texto.contains("Parafuso sextavado")) << t;
    EXPECT_FALSE(texto.contains("outra loja")) << t;
  }
  EXPECT_TRUE(p.roteiro.textos().isEmpty());
}

// A copy larger than one statement's rows (several full statements and a
// last partial one) writes each product once with its own values.
TEST_F(EstImpressaoTest, CopiaDeMuitosProdutosEmLotes) {
  p.executa(QStringLiteral(
      "insert into estoque (codigo, descricao, empresa, unidade, saldo, precovenda, precocusto, customedio) select "
      "lpad(seq+100,5,'0'), concat('Item ',seq), 'LOJA D''ÁGUA', if(seq mod 3=0,'CX','UN'), seq mod 17, seq/7, seq/9,"
      " seq/11 from seq_1_to_611"));
  ASSERT_EQ(executa(pedido(43, QStringLiteral("select * from estoque order by codigo"))), Desfecho::Visualizado);
  const QString det = NomeTabelaMaquina(QStringLiteral("tempmoviment"));
  TZQuery t(EscolheConexao(&p.amb.db().Tmp, p.rede()));
  t.SQL.SetText(QStringLiteral("select concat(codigo,'|',grupo,'|',round(saldo,4),'|',round(precovenda,4),'|',"
                               "round(totalvenda,4)) k from ") +
                det + QStringLiteral(" order by codigo"));
  t.Open();
  QStringList escritos;
  for (t.First(); !t.Eof(); t.Next()) escritos << t.FieldByName("k")->AsString();
  const QStringList esperados =
      p.linhas(QStringLiteral("select concat(codigo,'|',unidade,'|',round(saldo,4),'|',round(precovenda,4),'|',"
                              "round(saldo*precovenda,4)) from estoque where empresa='LOJA D''ÁGUA' order by codigo"));
  EXPECT_EQ(escritos.size(), 613);
  EXPECT_EQ(escritos, esperados);
}

// Type 01 on the record-card form and type 30 on the grouped form: the labels
// and fields of the analytic card; the price list's groups in order with their
// letter cases merged and a blank group under a blank caption, each group's
// products in code order, and the ICMS rate of a product without its own taken
// from its tax code (0 when the code is not registered).
TEST_F(EstImpressaoTest, AnaliticaEListaDePrecoPorGrupoNosFormulariosGenericos) {
  p.executa(QStringLiteral("delete from tributo"));
  p.executa(QStringLiteral("insert into tributo (empresa, codigo, icms, reducao) values ('LOJA D''ÁGUA','000',17.5,0)"));
  p.executa(QStringLiteral(
      "insert into estoque (codigo, descricao, empresa, unidade, grupo, saldo, precocusto, precovenda, precopromocao,"
      " icms, tributaria, atualizadodatahora) values"
      " ('0004','Porca','LOJA D''ÁGUA','UN','ferragens',5,0.5,1,0.9,7.5,'000','2026-01-05'),"
      " ('0005','Arruela','LOJA D''ÁGUA','UN','',8,0.1,0.2,0.15,null,'000','2026-01-06'),"
      " ('0006','Rebite','LOJA D''ÁGUA','UN','',2,0.1,0.3,0.25,null,'999','2026-01-07')"));
  nomes.E2 = QStringLiteral("Cor");
  PedidoListagem x = pedido(1);
  x.Ordem = QStringLiteral("atualizadodatahora");
  ASSERT_EQ(executa(x), Desfecho::Visualizado);
  ASSERT_EQ(previas.size(), 1);
  ASSERT_TRUE(ultimas);
  EXPECT_EQ(textosDe(*ultimas, QStringLiteral("TituloPrincipal"), 1), QStringList{"Listagem Analítica de Estoque"});
  EXPECT_EQ(textosDe(*ultimas, QStringLiteral("TituloTerciario"), 1),
            QStringList{"(Emp:LOJA D'ÁGUA) (Todo o Arquivo) Ordenado por atualizadodatahora"});
  // Newest first, as the register's query orders them; three lines a card.
  EXPECT_EQ(textosDe(*ultimas, QStringLiteral("Db01")), (QStringList{"0006", "0005", "0004", "0002", "0001"}));
  EXPECT_EQ(textosDe(*ultimas, QStringLiteral("Lb07")).value(0), "Material:");
  EXPECT_EQ(textosDe(*ultimas, QStringLiteral("Lb08")).value(0), "Cor:");
  EXPECT_EQ(textosDe(*ultimas, QStringLiteral("Lb13")).value(0), "Varejo");
  EXPECT_EQ(textosDe(*ultimas, QStringLiteral("Db07")).filter(QRegularExpression(".")),
            (QStringList{"Cabo madeira", "Aço"}));
  EXPECT_EQ(textosDe(*ultimas, QStringLiteral("Db13")).value(3), "50,00");
  const kv::rel::Item* saldo = itemDe(*ultimas, QStringLiteral("Db15"));
  const kv::rel::Item* codigo = itemDe(*ultimas, QStringLiteral("Db01"));
  ASSERT_TRUE(saldo && codigo);
  EXPECT_NEAR(saldo->Ret.top() - codigo->Ret.top(), 32, 0.5);
  // The card's last field stays within the page's printable width.
  const kv::rel::Item* linhaCartao = itemDe(*ultimas, QStringLiteral("QrLinha"));
  ASSERT_TRUE(linhaCartao);
  EXPECT_LE(saldo->Ret.right(), linhaCartao->Ret.right() + 0.01);
  const QString analitica = textoConferido(previas[0]);
  for (const char* s : {"Listagem Analítica de Estoque", "Parafuso sextavado", "Sub-Grupo:", "MARTELOS", "Cabo madeira"})
    EXPECT_TRUE(analitica.contains(QString::fromUtf8(s))) << s;
  EXPECT_FALSE(analitica.contains("outra loja"));

  previas.clear();
  x.Tipo = 30;
  ASSERT_EQ(executa(x), Desfecho::Visualizado);
  ASSERT_EQ(previas.size(), 1);
  EXPECT_EQ(textosDe(*ultimas, QStringLiteral("TituloPrincipal"), 1), QStringList{"Lista de Preço preço por Grupo"});
  // The register's order meets the lower-case spelling first (newest first).
  EXPECT_EQ(textosDe(*ultimas, QStringLiteral("MasterDb")).filter(QRegularExpression(".")),
            (QStringList{"ferragens", "FERRAMENTAS"}));
  EXPECT_EQ(textosDe(*ultimas, QStringLiteral("Db01")), (QStringList{"0005", "0006", "0001", "0004", "0002"}));
  EXPECT_EQ(textosDe(*ultimas, QStringLiteral("Db07")), (QStringList{"17,5", "0", "18", "7,5", "12"}));
  EXPECT_EQ(textosDe(*ultimas, QStringLiteral("Db08")).filter(QRegularExpression(".")),
            (QStringList{"000", "999", "000"}));
  EXPECT_EQ(textosDe(*ultimas, QStringLiteral("Db06")).value(2), "3,80") << "the promotion price";
  EXPECT_EQ(textosDe(*ultimas, QStringLiteral("Lb04"), 1).value(0), "R$ Custo");
  const kv::rel::Item* ultimaColuna = itemDe(*ultimas, QStringLiteral("Lb08"));
  const kv::rel::Item* regua = itemDe(*ultimas, QStringLiteral("LinhaMaster1"));
  ASSERT_TRUE(ultimaColuna && regua);
  EXPECT_LE(ultimaColuna->Ret.right(), regua->Ret.right() + 0.01) << "the tax code's column stays on the page";
  const QString grupos = textoConferido(previas[0]);
  for (const char* s : {"Grupo:", "Descrição do Produto", "%Aliq", "Cód Fis", "Oferta", "Arruela", "Martelo de unha"})
    EXPECT_TRUE(grupos.contains(QString::fromUtf8(s))) << s;
  EXPECT_FALSE(grupos.contains("outra loja"));

  // Nothing to list: the message, and no form.
  previas.clear();
  x.Consulta = QStringLiteral("select * from estoque where codigo='nenhum'");
  EXPECT_EQ(executa(x), Desfecho::SemDados);
  EXPECT_TRUE(previas.isEmpty());
  EXPECT_EQ(p.roteiro.textos(), QStringList{MensagemSemDados("Ana")});
}

// Type 25: the fiscal printer code of the company's tax code, else of the code
// registered for no company, else the product's own; the gauge follows the
// copy to its end. Type 31: only products with serials, each serial with its
// expiry date when its batch has one.
TEST_F(EstImpressaoTest, TributacaoESeriais) {
  p.executa(QStringLiteral("delete from tributo"));
  p.executa(QStringLiteral(
      "insert into tributo (empresa, codigo, icms, codigofiscal) values ('LOJA D''ÁGUA','000',18,'T18'),"
      " ('','040',0,'I1')"));
  p.executa(QStringLiteral("update estoque set tributaria='000', codigoimpfiscal='F1' where codigo='0001'"));
  p.executa(QStringLiteral("update estoque set tributaria='040', codigoimpfiscal='F1' where codigo='0002'"));
  p.executa(QStringLiteral(
      "insert into estoque (codigo, descricao, empresa, tributaria, codigoimpfiscal, precovenda, precocompra, saldo) "
      "values ('0007','Lixa','LOJA D''ÁGUA','555','N1',2,1,4)"));
  QList<std::pair<int, int>> passos;
  PedidoListagem x = pedido(25);
  x.Progresso = [&](int a, int b) { passos.append({a, b}); };
  ASSERT_EQ(executa(x), Desfecho::Visualizado);
  const QString det = NomeTabelaMaquina(QStringLiteral("tempmoviment"));
  TZQuery t(EscolheConexao(&p.amb.db().Tmp, p.rede()));
  t.SQL.SetText(QStringLiteral("select concat(codigo,'|',unidade,'|',round(totalvenda,2)) k from ") + det +
                QStringLiteral(" order by codigo"));
  t.Open();
  QStringList escritos;
  for (t.First(); !t.Eof(); t.Next()) escritos << t.FieldByName("k")->AsString();
  EXPECT_EQ(escritos, (QStringList{"0001|T18|18.00", "0002|I1|12.00", "0007|N1|0.00"}));
  ASSERT_FALSE(passos.isEmpty());
  EXPECT_EQ(passos.last(), (std::pair{3, 3}));
  const QString tributos = textoConferido(previas.value(0));
  for (const char* s : {"Cód Fisc na Imp Fiscal", "% Icms", "T18", "I1", "N1", "Varejo", "Lixa"})
    EXPECT_TRUE(tributos.contains(QString::fromUtf8(s))) << s;

  p.executa(QStringLiteral("delete from serie"));
  p.executa(QStringLiteral("delete from validade"));
  p.executa(QStringLiteral(
      "insert into serie (empresa, codigo, codigobarra) values ('LOJA D''ÁGUA','0001','SN-A1'),"
      " ('LOJA D''ÁGUA','0001','SN-A2'), ('OUTRA','0002','SN-X')"));
  p.executa(QStringLiteral(
      "insert into validade (empresa, codigo, numeroserie, validade) values ('LOJA D''ÁGUA','0001','SN-A1','2027-12-31')"));
  previas.clear();
  ASSERT_EQ(executa(pedido(31)), Desfecho::Visualizado);
  const QString seriais = textoConferido(previas.value(0));
  for (const char* s : {"Seriais Disponíveis", "Preço Compra", "Parafuso sextavado", "(SN-A1 31/12/2027) (SN-A2)"})
    EXPECT_TRUE(seriais.contains(QString::fromUtf8(s))) << s << "\n" << seriais.toStdString();
  EXPECT_TRUE(seriais.contains("Registros: 1")) << "the hammer has no serial of this company";
  EXPECT_FALSE(seriais.contains("SN-X"));
}

// Type 25 takes the fiscal printer code of the company's own tax code, else of
// the one registered for no company, never another company's: without either
// the product's own code stands.
TEST_F(EstImpressaoTest, TributoDaEmpresaOuDeNenhumaNuncaDeOutra) {
  p.executa(QStringLiteral("delete from tributo"));
  p.executa(QStringLiteral(
      "insert into tributo (empresa, codigo, icms, codigofiscal) values ('OUTRA','A1',7,'X1'),"
      " ('OUTRA','B1',7,'X2'), ('','B1',12,'S2'), ('OUTRA','C1',7,'X3'), (null,'C1',12,'S3'),"
      " ('LOJA D''ÁGUA','C1',18,'E3'), ('','D1',18,'T1800')"));
  p.executa(QStringLiteral(
      "insert into estoque (codigo, descricao, empresa, tributaria, codigoimpfiscal, precovenda, precocompra, saldo) "
      "values ('P1','Pino','LOJA D''ÁGUA','A1','N1',2,1,4), ('P2','Porca','LOJA D''ÁGUA','B1','N2',2,1,4),"
      " ('P3','Prego','LOJA D''ÁGUA','C1','N3',2,1,4), ('P4','Pua','LOJA D''ÁGUA','D1','N4',2,1,4)"));
  PedidoListagem x = pedido(25);
  x.Consulta = QStringLiteral("select * from estoque where codigo like 'P_' order by codigo");
  ASSERT_EQ(executa(x), Desfecho::Visualizado);
  TZQuery t(EscolheConexao(&p.amb.db().Tmp, p.rede()));
  t.SQL.SetText(QStringLiteral("select concat(codigo,'|',unidade) k from ") +
                NomeTabelaMaquina(QStringLiteral("tempmoviment")) + QStringLiteral(" order by codigo"));
  t.Open();
  QStringList escritos;
  for (t.First(); !t.Eof(); t.Next()) escritos << t.FieldByName("k")->AsString();
  EXPECT_EQ(escritos, (QStringList{"P1|N1", "P2|S2", "P3|E3", "P4|T1800"}));
}

// A group and a code written apart only in case, accents or trailing blanks are
// the database's same value: the price list by group (30) and the listing by
// group (11) give one group, the serials listing (31) finds a product's serials
// written in another case, and the tax codes listing (25) the code of its tax.
TEST_F(EstImpressaoTest, GruposCodigosESeriaisComoOBanco) {
  p.executa(QStringLiteral(
      "insert into estoque (codigo, descricao, empresa, unidade, grupo, saldo, precovenda, precocompra, tributaria,"
      " atualizadodatahora) values ('ABC1','Alicate','LOJA D''ÁGUA','UN','Ferragéns ',2,5,3,'t1','2026-01-09')"));
  p.executa(QStringLiteral("delete from serie"));
  p.executa(QStringLiteral("insert into serie (empresa, codigo, codigobarra) values ('LOJA D''ÁGUA','abc1','SN-Z9')"));
  p.executa(QStringLiteral("delete from tributo"));
  p.executa(QStringLiteral(
      "insert into tributo (empresa, codigo, icms, codigofiscal) values ('loja d''agua','T1',18,'T18')"));
  TZConnection* tmp = EscolheConexao(&p.amb.db().Tmp, p.rede());
  const auto tabela = [&](const QString& Sql) {
    TZQuery t(tmp);
    t.SQL.SetText(Sql);
    t.Open();
    QStringList l;
    for (t.First(); !t.Eof(); t.Next()) l << t.Fields(0)->AsString();
    return l;
  };
  const QString tot = NomeTabelaMaquina(QStringLiteral("tempmovitot"));
  for (const int tipo : {30, 11}) {
    previas.clear();
    ASSERT_EQ(executa(pedido(tipo)), Desfecho::Visualizado) << tipo;
    EXPECT_EQ(tabela(QStringLiteral("select concat(trim(descricao),'|',round(saldo,2)) from ") + tot +
                     QStringLiteral(" order by descricao")),
              (QStringList{"Ferragéns|12.00", "FERRAMENTAS|3.00"}))
        << tipo;
  }
  previas.clear();
  ASSERT_EQ(executa(pedido(31)), Desfecho::Visualizado);
  EXPECT_TRUE(textoConferido(previas.value(0)).contains("(SN-Z9)"));
  previas.clear();
  ASSERT_EQ(executa(pedido(25)), Desfecho::Visualizado);
  EXPECT_EQ(tabela(QStringLiteral("select concat(codigo,'|',unidade) from ") +
                   NomeTabelaMaquina(QStringLiteral("tempmoviment")) + QStringLiteral(" where codigo='ABC1'")),
            QStringList{"ABC1|T18"});
}

// Type 41: the picture of the product's file, else the one stored with it; a
// file over 600 pixels is refused with the picture check's notice and the
// product listed without one; the company's products only.
TEST_F(EstImpressaoTest, ImagensDosProdutos) {
  QImage pequena(40, 30, QImage::Format_RGB32);
  pequena.fill(Qt::red);
  QImage grande(700, 20, QImage::Format_RGB32);
  grande.fill(Qt::blue);
  const QString arqPequena = pasta.filePath(QStringLiteral("pequena.png"));
  const QString arqGrande = pasta.filePath(QStringLiteral("grande.png"));
  ASSERT_TRUE(pequena.save(arqPequena) && grande.save(arqGrande));
  p.executa(QStringLiteral("update estoque set localfotoproduto=") + EntreAspas(arqPequena) +
            QStringLiteral(" where codigo='0001'"));
  // A file gone: the stored picture.
  TZQuery u(p.rede());
  u.SQL.SetText(QStringLiteral("update estoque set localfotoproduto=:f, fotoproduto=:b where codigo='0002'"));
  u.ParamByName("f")->SetAsString(pasta.filePath(QStringLiteral("sumiu.jpg")));
  u.ParamByName("b")->SetAsBytes(kv::imagem::ImagemBmp(pequena));
  u.ExecSQL();
  p.executa(QStringLiteral(
      "insert into estoque (codigo, descricao, empresa, saldo, precovenda, localfotoproduto, atualizadodatahora) values"
      " ('0008','Sem foto','LOJA D''ÁGUA',1,1,'','2026-01-08'),"
      " ('0009','Foto grande','LOJA D''ÁGUA',1,1,") +
            EntreAspas(arqGrande) + QStringLiteral(",'2026-01-09')"));
  // Twelve more products with a stored picture of 600 x 600, together more than
  // the server takes in one statement.
  QImage cheia(600, 600, QImage::Format_RGB32);
  cheia.fill(Qt::green);
  TZQuery ins(p.rede());
  ins.SQL.SetText(QStringLiteral("insert into estoque (codigo, descricao, empresa, saldo, fotoproduto) values "
                                 "(:c, 'Foto cheia', 'LOJA D''ÁGUA', 1, :f)"));
  for (int i = 0; i < 12; ++i) {
    ins.ParamByName("c")->SetAsString(QStringLiteral("F%1").arg(i, 2, 10, QLatin1Char('0')));
    ins.ParamByName("f")->SetAsBytes(kv::imagem::ImagemBmp(cheia));
    ins.ExecSQL();
  }
  ASSERT_EQ(executa(pedido(41)), Desfecho::Visualizado);
  EXPECT_EQ(p.roteiro.textos(), QStringList{kv::foto::AvisoLargura(ApelidoLogado, 600)});
  const QString itens = NomeTabelaMaquina(QStringLiteral("tempvendadet"));
  TZQuery t(EscolheConexao(&p.amb.db().Tmp, p.rede()));
  t.SQL.SetText(QStringLiteral("select codigo, fotoproduto is not null and length(fotoproduto)>0 foto from ") + itens +
                QStringLiteral(" order by codigo"));
  t.Open();
  QStringList fotos;
  for (t.First(); !t.Eof(); t.Next()) fotos << t.FieldByName("codigo")->AsString() + u'=' + t.FieldByName("foto")->AsString();
  EXPECT_EQ(fotos.mid(0, 4), (QStringList{"0001=1", "0002=1", "0008=0", "0009=0"}));
  EXPECT_EQ(fotos.mid(4).filter(QRegularExpression("^F\\d\\d=1$")).size(), 12) << fotos.join(' ').toStdString();
  ASSERT_TRUE(ultimas);
  int figuras = 0;
  for (const auto& pg : ultimas->Lista)
    for (const auto& i : pg.Itens) figuras += i.Tipo == kv::rel::TipoItem::Figura && i.Elemento == u"Col07";
  EXPECT_EQ(figuras, 14);
  const QString texto = textoConferido(previas.value(0));
  for (const char* s : {"Imagem Produto", "Foto grande", "Sem foto", "Martelo de unha"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s;
  EXPECT_FALSE(texto.contains("outra loja"));
}

// Type 44: the grid cells of the products a condition on the factory code (a
// column the grid has too) selects, a cell of one dimension included, each with
// its balance; the scratch table is gone after the run, and a selection without
// grid ends with the no-data message.
TEST_F(EstImpressaoTest, SaldosDaGrade) {
  for (const char* t : {"grade", "gradedesc1", "gradedesc2", "grademovimento"})
    p.executa(QStringLiteral("delete from ") + QLatin1String(t));
  p.executa(QStringLiteral("insert into gradedesc1 (recno, gradedesc1) values (1,'P'),(2,'M')"));
  p.executa(QStringLiteral("insert into gradedesc2 (recno, gradedesc2) values (1,'Azul')"));
  const QString r1 = p.linhas(QStringLiteral("select recno from estoque where codigo='0001'")).value(0);
  const QString r3 = p.linhas(QStringLiteral("select recno from estoque where codigo='0003'")).value(0);
  p.executa(QStringLiteral("insert into grade (recno, id_estoque, id_gradedesc1, id_gradedesc2, codigofornecedor) values"
                           " (11,%1,1,1,'G-P'),(12,%1,2,1,'G-M'),(13,%1,2,0,'G-M0'),(14,%2,1,1,'PF-10')")
                .arg(r1, r3));
  p.executa(QStringLiteral("insert into grademovimento (id_grade, tipo, qtde) values (11,'2',10),(11,'1',3),(13,'2',5),"
                           "(13,'3',40),(14,'2',99)"));
  PedidoListagem x = pedido(44, QStringLiteral("select * from estoque where codigofornecedor='PF-10' order by codigo"));
  ASSERT_EQ(executa(x), Desfecho::Visualizado);
  ASSERT_TRUE(ultimas);
  // By first value, then second (the one-dimension cell first).
  EXPECT_EQ(textosDe(*ultimas, QStringLiteral("Col04")), (QStringList{"P", "M", "M"}));
  EXPECT_EQ(textosDe(*ultimas, QStringLiteral("Col05")).filter(QRegularExpression(".")), (QStringList{"Azul", "Azul"}));
  EXPECT_EQ(textosDe(*ultimas, QStringLiteral("Col06")), (QStringList{"7", "5", "0"}));
  const QString texto = textoConferido(previas.value(0));
  EXPECT_TRUE(texto.contains("Parafuso sextavado"));
  EXPECT_TRUE(texto.contains("Saldo Total")) << texto.toStdString();
  EXPECT_FALSE(texto.contains("(Emp:")) << "the grid listing has no subtitle";
  EXPECT_TRUE(texto.contains("12")) << "the balances' sum";
  const auto restantes = [&] {
    TZQuery q(EscolheConexao(&p.amb.db().Tmp, p.rede()));
    q.SQL.SetText(QStringLiteral("select count(*) n from information_schema.tables where table_schema=database() and "
                                 "table_name regexp '^tmp[0-9]*g[0-9]+$'"));
    q.Open();
    return q.FieldByName("n")->AsInteger();
  };
  EXPECT_EQ(restantes(), 0);
  previas.clear();
  EXPECT_EQ(executa(pedido(44, QStringLiteral("select * from estoque where codigofornecedor='MT-1'"))), Desfecho::SemDados);
  EXPECT_EQ(p.roteiro.textos(), QStringList{MensagemSemDados("Ana")});
  EXPECT_EQ(restantes(), 0);
}

// A grid cell whose entries add up past a million units (each entry holds up to
// 999.999) is listed with its balance, where the grid listing was refused and
// nothing printed.
TEST_F(EstImpressaoTest, SaldoDaGradeDeUmMilhao) {
  for (const char* t : {"grade", "gradedesc1", "gradedesc2", "grademovimento"})
    p.executa(QStringLiteral("delete from ") + QLatin1String(t));
  p.executa(QStringLiteral("insert into gradedesc1 (recno, gradedesc1) values (1,'P')"));
  const QString r1 = p.linhas(QStringLiteral("select recno from estoque where codigo='0001'")).value(0);
  p.executa(QStringLiteral("insert into grade (recno, id_estoque, id_gradedesc1, id_gradedesc2, codigofornecedor) values"
                           " (14,%1,1,0,'G-P')").arg(r1));
  p.executa(QStringLiteral("insert into grademovimento (id_grade, tipo, qtde) values (14,'2',600000),(14,'2',700000)"));
  ASSERT_EQ(executa(pedido(44, QStringLiteral("select * from estoque where codigofornecedor='PF-10' order by codigo"))),
            Desfecho::Visualizado);
  EXPECT_EQ(p.roteiro.textos(), QStringList());
  ASSERT_TRUE(ultimas);
  EXPECT_EQ(textosDe(*ultimas, QStringLiteral("Col06")), QStringList{"1.300.000"});
}

// Every field a template names exists in the table its run fills (the product
// table, the detail, totals or item work tables, the grid's scratch table).
TEST_F(EstImpressaoTest, CamposDosModelosExistemNasTabelas) {
  RegistraModelosEstoqueListagem();
  TZConnection* tmp = EscolheConexao(&p.amb.db().Tmp, p.rede());
  ExecutaSql(QStringLiteral("drop table if exists kvgradeteste"), tmp);
  ExecutaSql(CriaTabelaGrade(QStringLiteral("kvgradeteste")), tmp);
  const auto colunas = [](TZConnection* c, const QString& tabela) {
    TZQuery q(c);
    q.SQL.SetText(QStringLiteral("select lower(column_name) c from information_schema.columns where "
                                 "table_schema=database() and table_name=:t"));
    q.ParamByName("t")->SetAsString(tabela);
    q.Open();
    QStringList l;
    for (q.First(); !q.Eof(); q.Next()) l << q.FieldByName("c")->AsString();
    return l;
  };
  const QStringList estoque = colunas(p.rede(), QStringLiteral("estoque"));
  const QStringList det = colunas(tmp, NomeTabelaMaquina(QStringLiteral("tempmoviment")));
  const QStringList tot = colunas(tmp, NomeTabelaMaquina(QStringLiteral("tempmovitot")));
  const QStringList itens = colunas(tmp, NomeTabelaMaquina(QStringLiteral("tempvendadet")));
  const QStringList grade = colunas(tmp, QStringLiteral("kvgradeteste"));
  ASSERT_FALSE(estoque.isEmpty() || det.isEmpty() || tot.isEmpty() || itens.isEmpty() || grade.isEmpty());
  AtivaModuloFastReport(QStringLiteral("1"));
  ContextoModelo c;
  c.Pool = DbFrp;
  int conferidos = 0;
  for (int t = 1; t <= 45; ++t) {
    const Roteiro r = RoteiroDoTipo(t);
    if (r.modelo.isEmpty()) continue;
    const FabricaModelo f = ModeloRelatorio(r.modelo);
    ASSERT_TRUE(f) << t;
    c.Valores.insert(QStringLiteral("TipoListagem"), QString::number(t));
    const std::unique_ptr<TRLReport> rel = f(c);
    const QStringList& linhasDe = t == 44                                             ? grade
                                  : t == 31 || t == 40 || t == 41                     ? itens
                                  : r.caminho == Caminho::TabelasTrabalho            ? det
                                                                                      : estoque;
    const std::function<void(const TRLContainer*)> visita = [&](const TRLContainer* k) {
      for (const TRLElement* e : k->Children()) {
        if (e->EhContainer()) visita(static_cast<const TRLContainer*>(e));
        QString campo, formula;
        TDataSource* ds = nullptr;
        if (const auto* d = dynamic_cast<const TRLDBText*>(e)) {
          campo = d->DataField;
          formula = d->DataFormula;
          ds = d->DataSource;
        } else if (const auto* i = dynamic_cast<const TRLDBImage*>(e)) {
          campo = i->DataField;
          ds = i->DataSource;
        }
        const QStringList* tabela = ds == nullptr || ds == c.Dados(1) ? &linhasDe : ds == c.Dados(3) ? &tot : nullptr;
        if (!tabela) continue;  // the currency, logo and captions' one-row statements
        QStringList nomes = formula.toLower().split(QRegularExpression("[^a-z_0-9]+"), Qt::SkipEmptyParts);
        nomes.removeIf([](const QString& n) { return n.at(0).isDigit(); });
        if (!campo.isEmpty()) nomes << campo.toLower();
        for (const QString& n : nomes) {
          ++conferidos;
          EXPECT_TRUE(tabela->contains(n)) << "type " << t << ": " << n.toStdString() << " in " << e->Name.toStdString();
        }
      }
    };
    visita(rel.get());
  }
  AtivaModuloFastReport(QStringLiteral("0"));
  ExecutaSql(QStringLiteral("drop table kvgradeteste"), tmp);
  EXPECT_GT(conferidos, 0);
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
    // The gauge took the run's products as its span and is back at rest.
    EXPECT_EQ(t->ProgressoImpressao->MaxValue(), 2);
    EXPECT_EQ(t->ProgressoImpressao->Progress(), 0);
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
  empresas({"LOJA D'ÁGUA", "Outra"});
  kvtest::GuardaEmpresa g(QStringLiteral("NENHUMA"));
  p.roteiro.janela({comoJanela<TEstoqueImpressao>([](TEstoqueImpressao* t) {
                      EXPECT_EQ(t->CbEmpresaPreview->currentIndex(), -1);
                      EXPECT_EQ(t->CbEmpresaPreview->itemText(1), "OUTRA") << "the list is in upper case";
                      // A right click on the company's caption asks for its help page.
                      const QPointF c(5, 5);
                      QMouseEvent direito(QEvent::MouseButtonPress, c, t->LbEmpresa->mapToGlobal(c), Qt::RightButton,
                                          Qt::RightButton, Qt::NoModifier);
                      QApplication::sendEvent(t->LbEmpresa, &direito);
                      t->CbTipoListagem->setFocus();
                    }),
                    tecla(Qt::Key_S, Qt::AltModifier), comoJanela<TEstoqueImpressao>([](TEstoqueImpressao* t) {
                      EXPECT_TRUE(t->CbEmpresaPreview->hasFocus());
                    }),
                    pressiona(QStringLiteral("BtSaida"))});
  AbreEstoqueImpressao(padrao, QString(), QStringLiteral("atualizadodatahora"));
  const QStringList textos = p.roteiro.textos();
  ASSERT_EQ(textos.size(), 2);
  EXPECT_TRUE(textos[0].contains("LbEmpresa")) << textos[0].toStdString();
  EXPECT_EQ(textos[1], MensagemSemEmpresa("Ana"));
  EXPECT_TRUE(previas.isEmpty());
}

}  // namespace
