// The movement data module against the schema: every column its declared fields
// and its statements name exists in the tables they read; the list and item
// statements open; the financial entries of a document are found as a shop
// keeps them; the calculated name and corrected value; the rules every column
// shares; the percentage discount.
#include <QSet>

#include "app/core/FrmVariaveis_Configuracao.h"
#include "platform/KvAbort.h"
#include "stock/tests/EstMovTeste.h"
#include "tests/support/KvRelogioTeste.h"

namespace kvtest {
namespace {

class EstMovDbTest : public EstMovTeste {
protected:
  // The columns of a table, lower case.
  QSet<QString> colunas(const QString& Tabela) {
    QSet<QString> r;
    for (const QString& c :
         p.linhas(QStringLiteral("select lower(column_name) from information_schema.columns where table_schema='%1' "
                                 "and table_name='%2'")
                      .arg(p.amb.banco(), Tabela)))
      r.insert(c);
    return r;
  }
  // The data columns the module declares for a dataset.
  static QStringList declarados(const QString& DataSet) {
    QStringList r;
    for (const CampoMovimento& c : CamposMovimento(DataSet))
      if (!(c.Marcas & CampoMovimento::Calculado)) r << QString::fromLatin1(c.Coluna).toLower();
    return r;
  }
  // "table.column" of each name missing from the tables.
  QStringList faltando(const QStringList& Nomes, const QStringList& Tabelas) {
    QStringList r;
    for (const QString& t : Tabelas) {
      const QSet<QString> c = colunas(t);
      EXPECT_FALSE(c.isEmpty()) << t.toStdString();
      for (const QString& n : Nomes)
        if (!c.contains(n)) r << t + u'.' + n;
    }
    return r;
  }
};

TEST_F(EstMovDbTest, ColunasDosCamposEDasConsultasExistemNasTabelas) {
  const QStringList cabecalhos{"venda", "os", "movihst", "oshst"};
  EXPECT_EQ(faltando(declarados("Venda"), cabecalhos), QStringList());
  EXPECT_EQ(faltando(declarados("VendaDet"), {"vendadet", "dethst"}), QStringList());
  EXPECT_EQ(faltando(declarados("OsDet"), {"osdet", "osdethst"}), QStringList());
  EXPECT_EQ(faltando(declarados("RecPag"), {"recpag", "hstconta"}), QStringList());
  EXPECT_EQ(faltando(CamposFinanceiro().split(u','), {"recpag", "hstconta"}), QStringList());
  EXPECT_EQ(faltando(declarados("Estoque"), {"estoque"}), QStringList());
  EXPECT_EQ(faltando(declarados("Frete"), {"venda"}), QStringList());
  // The print rows join the items with the product's picture columns.
  QStringList impressao;
  const QSet<QString> itensEProdutos = colunas("vendadet") + colunas("estoque");
  for (const QString& c : declarados("ImpTmp"))
    if (!itensEProdutos.contains(c)) impressao << c;
  EXPECT_EQ(impressao, QStringList());
  // The columns the statements themselves name.
  EXPECT_EQ(faltando({"tipo", "recno", "data", "numero", "empresa", "cliente", "placa", "nf", "total",
                      "descontototal", "frete", "tiposervico", "km", "id_cliente", "id_clipot", "id_fornecedor"},
                     {"venda", "os"}),
            QStringList({"venda.tiposervico", "venda.km"}));
  EXPECT_EQ(faltando({"empresa", "numero", "recno", "tipo", "total", "lucropresumido"},
                     {"vendadet", "osdet", "dethst", "osdethst"}),
            QStringList());
  EXPECT_EQ(faltando({"fantasia", "id_cliente"}, {"cliente", "clipot"}), QStringList());
  EXPECT_EQ(faltando({"fantasia", "id_fornecedor"}, {"fornec"}), QStringList());
}

// The data module on a type of the catalogue, listed as the screen lists it.
class EstMovModuloTest : public EstMovDbTest {
protected:
  void abre(const QString& Tipo, bool Historico = false, const QStringList& Direitos = {}) {
    sessao_ = sessao(Direitos);
    sessao_.Config.MultaAtraso = 2;
    sessao_.Config.JurosMora = 0.5;
    arq_.reset();
    mov_ = {};
    mov_.Historico = Historico;
    arq_ = std::make_unique<TEstoqueArq>(tela_, mov_, sessao_);
    ContextoTipo ctx;
    ctx.Sessao = &sessao_;
    ctx.Historico = Historico;
    const ConfiguracaoTipo cfg = ConfiguraTipo(Tipo, ctx);
    mov_.Tipo = cfg.Tipo;
    mov_.Lista.CampoOrdemItens = cfg.CampoOrdemItens;
    arq_->AplicaTipo(cfg);
    arq_->MontaMovimento(QStringLiteral("data"));
    arq_->ContaMovimento();
  }
  // The documents of the financial entries found for the current header.
  QStringList documentos() {
    QStringList r;
    for (arq_->RecPag.First(); !arq_->RecPag.Eof(); arq_->RecPag.Next())
      r << arq_->RecPag.FieldByName(QStringLiteral("Documento"))->AsString();
    return r;
  }
  TField* campo(const char* Nome) { return arq_->Venda.FieldByName(QString::fromLatin1(Nome)); }

  SessaoMovimento sessao_;
  MovimentoEmCurso mov_;
  TelaMovimentoTeste tela_;
  std::unique_ptr<TEstoqueArq> arq_;
};

// The statements of the list, the count and the items as they reach the server.
TEST_F(EstMovModuloTest, ListaContagemEItensDoTipo) {
  for (int i = 1; i <= 12; ++i)
    cabecalho("venda", QStringLiteral("VN-%1/a0").arg(i, 8, 10, QChar(u'0')), "1", "CLIENTE", 10,
              QStringLiteral("data='2024-03-%1'").arg(i, 2, 10, QChar(u'0')));
  cabecalho("venda", "CP-00000001/a0", "2", "FORNECEDOR", 10);
  item("vendadet", "VN-00000012/a0", "B", 5);
  item("vendadet", "VN-00000012/a0", "A", 7);
  abre("Venda");
  TZQuery q(&p.amb.db().Rede);
  q.SQL.SetText(arq_->UltimaLista().Sql);
  for (auto i = arq_->UltimaLista().Parametros.cbegin(); i != arq_->UltimaLista().Parametros.cend(); ++i)
    q.ParamByName(i.key())->SetValue(i.value());
  EXPECT_EQ(q.expandedSQL(), "select distinct venda.* from venda where Tipo='1' order by data desc limit 0,10");
  // The short list, its count of all, the newest first, its items by record.
  EXPECT_EQ(arq_->Venda.RecordCount(), 10);
  EXPECT_EQ(mov_.Lista.TotalFiltrado, 12);
  EXPECT_EQ(campo("Numero")->AsString(), "VN-00000012/a0");
  arq_->ScrollVenda();
  EXPECT_EQ(arq_->UltimosItens().Sql,
            "select * from vendadet where empresa=:empresa and numero=:numero  order by Recno");
  ASSERT_EQ(arq_->VendaDet.RecordCount(), 2);
  EXPECT_EQ(arq_->VendaDet.FieldByName(QStringLiteral("codigo"))->AsString(), "B");
  EXPECT_EQ(tela_.legenda, "Venda de Produtos (Qtde Itens=2) (Total 12 registros use filtro)");
  EXPECT_EQ(mov_.Documento.Numero, "VN-00000012/a0");
  EXPECT_EQ(double(mov_.Documento.Total), 10.0);
  // Documents included since the last filter come in over the limit.
  mov_.Lista.IncluidosSessao = {campo("recno")->AsLargeInt()};
  mov_.Lista.LimiteLista = 11;
  arq_->MontaMovimento(QStringLiteral("data"));
  EXPECT_EQ(arq_->Venda.RecordCount(), 11);
  // The short list off: every document.
  mov_.Lista.ListaCurta = false;
  arq_->MontaMovimento(QStringLiteral("data"));
  EXPECT_EQ(arq_->Venda.RecordCount(), 12);
  EXPECT_FALSE(arq_->UltimaLista().Sql.contains(QLatin1String("limit")));
}

TEST_F(EstMovModuloTest, ItensDoOrcamentoEDaOrdemDeServicoNaOs) {
  cabecalho("os", "OR-00000001/a0", "3", "CLIENTE", 30);
  item("osdet", "OR-00000001/a0", "A", 10, "3");
  item("osdet", "OR-00000001/a0", "B", 20, "3");
  p.executa("update osdet set lucropresumido=3-recno+(select m from (select min(recno) m from osdet) x)");
  abre("Orçamento");
  EXPECT_TRUE(arq_->UltimaLista().Sql.startsWith("select distinct os.* from os where Tipo=:tipomov order by data"));
  arq_->ScrollVenda();
  // A quotation's items come in their own numbering.
  EXPECT_EQ(mov_.Lista.CampoOrdemItens, "LucroPresumido");
  ASSERT_EQ(arq_->OsDet.RecordCount(), 2);
  EXPECT_EQ(arq_->OsDet.FieldByName(QStringLiteral("codigo"))->AsString(), "B");
  // Without an order a quotation opens its items empty; while inserting, by record.
  arq_->MontaDetalhe(QString());
  EXPECT_EQ(arq_->UltimosItens().Sql, "select * from osdet limit 0,0");
  EXPECT_TRUE(arq_->OsDet.IsEmpty());
  // A new document without number shows no items.
  cabecalho("os", "", "3", "CLIENTE", 0, "data='2030-01-01'");
  arq_->MontaMovimento(QStringLiteral("data"));
  arq_->ScrollVenda();
  EXPECT_EQ(arq_->UltimosItens().Sql, "select * from osdet limit 0,0");
  EXPECT_TRUE(tela_.legenda.startsWith("Venda de Produtos (Qtde Itens=0)"));
  // The history tables of the service orders.
  cabecalho("oshst", "OS-00000009/a0", "0", "CLIENTE", 9);
  abre("Ordem de Serviço", true);
  EXPECT_EQ(mov_.Tipo.TabelaMovimento, "oshst");
  ASSERT_EQ(arq_->Venda.RecordCount(), 1);
  arq_->ScrollVenda();
  EXPECT_TRUE(tela_.legenda.contains("(Qtde Itens=0) [ Histórico ] (Total 1 registros use filtro)"));
}

// The financial entries of a document: a table of cases, each a header and the
// entries stored, and the documents found in order.
struct CasoFinanceiro {
  const char* Nome;
  const char* Tipo;  // combo text
  const char* Cabecalho;  // "table|number|code|client|total|extra"
  std::vector<std::pair<const char*, std::pair<int, double>>> Entradas;  // document, kind, value (recpag)
  std::vector<std::pair<const char*, int>> Historico;  // document, kind (hstconta)
  bool ModoHistorico;
  bool Nuvem;
  QStringList Esperado;
};

TEST_F(EstMovModuloTest, LancamentosFinanceirosDoDocumento) {
  const CasoFinanceiro casos[] = {
      {"venda com frete traz o frete a pagar", "Venda", "venda|VN-00000001/a0|1|JOSE|100|frete=5,nf='123'",
       {{"VN-00000001/a0-1", {2, 50}}, {"VN-00000001/a0-2", {4, 50}}, {"VN-00000001/a0-FR", {1, 5}},
        {"VN-00000001/a0-F03", {9, 1}}},
       {}, false, false,
       {"VN-00000001/a0-1", "VN-00000001/a0-2", "VN-00000001/a0-FR"}},
      {"venda sem frete só a receber", "Venda", "venda|VN-00000001/a0|1|JOSE|100|nf='123'",
       {{"VN-00000001/a0-1", {2, 50}}, {"VN-00000001/a0-FR", {1, 5}}, {"123-1", {8, 50}}},
       {}, false, false,
       {"123-1", "VN-00000001/a0-1"}},
      // Another note and another document whose numbers begin with this one's,
      // of the same customer, already received: none of them is this sale's.
      {"nota 123 ao lado da 1234 do mesmo cliente", "Venda", "venda|VN-00000001/a0|1|JOSE|100|nf='123'",
       {{"123-F01", {2, 50}}, {"1234-F01", {4, 70}}, {"1234", {4, 70}}, {"VN-00000001/a0", {2, 1}},
        {"VN-00000001/a0-F01", {2, 49}}, {"VN-00000001/a01-F01", {4, 9}}, {"VN-00000001/a01", {4, 9}}},
       {}, false, false,
       {"123-F01", "VN-00000001/a0", "VN-00000001/a0-F01"}},
      {"nuvem sem o documento de mesmo início", "Venda", "venda|VN-00000007/a0|1|JOSE|75|",
       {{"VN-00000007/a0-F01", {2, 40}}, {"VN-00000007/a01-F01", {4, 9}}},
       {{"VN-00000007/a01-F02", 4}}, false, true, {"VN-00000007/a0-F01"}},
      {"compra só a pagar", "Compra", "venda|CP-00000001/a0|2|FORN|100|",
       {{"CP-00000001/a0-1", {1, 60}}, {"CP-00000001/a0-2", {3, 40}}, {"CP-00000001/a0-F03", {2, 1}}},
       {}, false, false,
       {"CP-00000001/a0-1", "CP-00000001/a0-2"}},
      {"outro tipo toda espécie", "Reserva", "venda|RS-00000001/a0|H|JOSE|100|",
       {{"RS-00000001/a0-1", {1, 60}}, {"RS-00000001/a0-2", {9, 40}}},
       {}, false, false,
       {"RS-00000001/a0-1", "RS-00000001/a0-2"}},
      {"nota vazia acha pelo número", "Venda", "venda|VN-00000002/a0|1|OUTRO|100|",
       {{"VN-00000002/a0-1", {2, 100}}}, {}, false, false, {"VN-00000002/a0-1"}},
      {"crédito do cliente", "Venda", "venda|VN-00000003/a0|1|JOSE|75|",
       {{"C.CLIENTE", {2, 75}}, {"C.CLIENTE", {2, 70}}}, {}, false, false, {"C.CLIENTE"}},
      {"histórico de hstconta sem crédito", "Venda", "movihst|VN-00000004/a0|1|JOSE|75|",
       {{"C.CLIENTE", {2, 75}}},
       {{"VN-00000004/a0-1", 2}}, true, false, {"VN-00000004/a0-1"}},
      {"histórico vazio não procura o crédito", "Venda", "movihst|VN-00000005/a0|1|JOSE|75|",
       {{"C.CLIENTE", {2, 75}}}, {}, true, false, {}},
      {"nuvem une as duas tabelas", "Venda", "venda|VN-00000006/a0|1|JOSE|75|",
       {{"VN-00000006/a0-1", {2, 40}}},
       {{"VN-00000006/a0-2", 4}}, false, true, {"VN-00000006/a0-1", "VN-00000006/a0-2"}},
  };
  for (const CasoFinanceiro& c : casos) {
    SCOPED_TRACE(c.Nome);
    for (const char* t : {"venda", "movihst", "recpag", "hstconta"}) p.executa(QStringLiteral("delete from ") + t);
    const QStringList h = QString::fromUtf8(c.Cabecalho).split(u'|');
    cabecalho(h[0], h[1], h[2], h[3], h[4].toDouble(), h[5]);
    for (const auto& e : c.Entradas)
      financeiro("recpag", QString::fromUtf8(e.first), QStringLiteral("JOSE"), e.second.first, e.second.second);
    for (const auto& e : c.Historico)
      financeiro("hstconta", QString::fromUtf8(e.first), QStringLiteral("JOSE"), e.second, 10);
    abre(QString::fromUtf8(c.Tipo), c.ModoHistorico);
    if (c.Nuvem) {
      sessao_.Base.Modulo = QString::fromLatin1(kModuloNuvem);
    }
    arq_->Debitos(QStringLiteral("Documento"));
    EXPECT_EQ(documentos(), c.Esperado);
    EXPECT_EQ(mov_.Documento.TemFinanceiro, !c.Esperado.isEmpty());
  }
}

TEST_F(EstMovModuloTest, ValorCorrigidoENomeDoCliente) {
  FixaRelogio(QStringLiteral("11/04/2024 10:00:00"));
  p.executa("insert into cliente (id_cliente,fantasia) values (7,'JOSE DA SILVA')");
  p.executa("insert into clipot (id_cliente,fantasia) values (8,'MARIA POTENCIAL')");
  p.executa("insert into fornec (id_fornecedor,fantasia) values (9,'DISTRIBUIDORA')");
  cabecalho("venda", "VN-00000001/a0", "1", "JOSE", 100, "id_cliente=7,data='2024-03-04'");
  cabecalho("venda", "VN-00000002/a0", "1", "MARIA", 100, "id_clipot=8,data='2024-03-03'");
  cabecalho("venda", "VN-00000003/a0", "1", "DIST", 100, "id_fornecedor=9,data='2024-03-02'");
  cabecalho("venda", "VN-00000004/a0", "1", "TEXTO LIVRE", 100, "data='2024-03-01'");
  financeiro("recpag", "VN-00000001/a0-1", "JOSE", 2, 100);
  financeiro("recpag", "VN-00000001/a0-2", "JOSE", 2, 100, "datapagamento='2024-04-11'");
  abre("Venda");
  arq_->ScrollVenda();
  QStringList nomes;
  for (arq_->Venda.First(); !arq_->Venda.Eof(); arq_->Venda.Next()) nomes << campo("nomecliente")->AsString();
  EXPECT_EQ(nomes, QStringList({"JOSE DA SILVA", "MARIA POTENCIAL", "DISTRIBUIDORA", "TEXTO LIVRE"}));
  arq_->Venda.First();
  arq_->ScrollVenda();
  // A day late at 2 % fine and 0,5 % a day: 102,50; the paid one keeps its value.
  QStringList corrigidos;
  for (arq_->RecPag.First(); !arq_->RecPag.Eof(); arq_->RecPag.Next())
    corrigidos << arq_->RecPag.FieldByName(QStringLiteral("corrigido"))->DisplayText();
  EXPECT_EQ(corrigidos, QStringList({"102,50", "100,00"}));
  EXPECT_TRUE(arq_->RecPag.FieldByName(QStringLiteral("corrigido"))->Visible());
  EXPECT_EQ(ValorCorrigido(100, QDate(2024, 4, 10), false, QDate(2024, 4, 10), 2, 0.5), 100);
  // Once at the cent, a half cent above: 103,525 is 103,53 (in double the sum
  // lay just below the half and showed 103,52), 10 days of 0,0333 % on 44,95
  // 45,10 (45,0996835).
  EXPECT_EQ(ValorCorrigido(101, QDate(2024, 4, 9), false, QDate(2024, 4, 10), 2, 0.5), 103.53);
  EXPECT_EQ(ValorCorrigido(44.95, QDate(2024, 3, 31), false, QDate(2024, 4, 10), 0, 0.0333), 45.10);
}

// The rules every column shares, each a typed text into a column and what it
// leaves and says.
struct CasoRegra {
  const char* Nome;
  const char* Tipo;
  const char* DataSet;
  const char* Campo;
  const char* Texto;
  const char* Fica;      // the column's text afterwards
  const char* Mensagem;  // "" none
  bool Aborta;
  QStringList Direitos;
  bool Direto = false;  // the rule called on the column (the type binds another)
};

TEST_F(EstMovModuloTest, RegrasComunsDosCampos) {
  const CasoRegra casos[] = {
      {"coluna cinza", "Venda", "Venda", "Numero", "XX", "VN-00000001/a0",
       "ana os Campos em Cinza não podem ser Alterados !!!", false, {}},
      {"vencimento em branco", "Venda", "RecPag", "datavencimento", "  /  /  ", "", "", false, {}},
      {"vencimento impossível", "Venda", "RecPag", "datavencimento", "31/02/24", "", "Data Invalida !!!", false, {}},
      {"vencimento válido", "Venda", "RecPag", "datavencimento", "29/02/24", "29/02/2024", "", false, {}},
      {"emissão impossível", "Venda", "Venda", "emissao", "31/02/2024 10:00", "", "Data Hora Invalida !!!", false,
       {"movimentoemissaoalterar"}},
      {"data sem direito", "Venda", "Venda", "data", "01/03/2024", "10/03/2024",
       "ana você não tem direito a alterar a data neste movimento, operação Abortada !!!", true, {}, true},
      {"data em branco", "Venda", "Venda", "data", "  /  /    ", "", "Data Invalida !!!", false,
       {"vendaalterar", "VendaMudaAntigo"}},
      {"data válida", "Venda", "Venda", "data", "01/03/2024", "01/03/2024", "", false,
       {"vendaalterar", "VendaMudaAntigo"}},
      {"data com a primeira casa do dia em branco", "Venda", "Venda", "data", " 1/03/2024", "01/03/2024", "", false,
       {"vendaalterar", "VendaMudaAntigo"}},
      {"data com branco dentro do dia", "Venda", "Venda", "data", "1 /03/2024", "", "Data Invalida !!!", false,
       {"vendaalterar", "VendaMudaAntigo"}},
      {"data de ano curto", "Venda", "Venda", "data", "01/03/24", "01/03/2024", "", false,
       {"vendaalterar", "VendaMudaAntigo"}},
      {"cliente antes da empresa", "Venda", "Venda", "cliente", "JOAO", "JOSE", "ana defina primeiro a Empresa !!!",
       false, {}},
      {"cliente na devolução de consignação", "Devolução Venda Consignada", "Venda", "cliente", " JO'AO% ", "JOAO",
       "", false, {}},
      {"observação da venda", "Venda", "Venda", "observacao", "nova", "", "você não tem direito a alterar esse campo !!!",
       false, {}},
      {"observação da compra", "Compra", "Venda", "observacao", "nova", "nova", "", false, {}},
      {"nome pelo F3", "Venda", "Venda", "nomecliente", "X", "JOSE", "ana use F3, F4 para alterar esse campo !!!", false,
       {}},
  };
  for (const CasoRegra& c : casos) {
    SCOPED_TRACE(c.Nome);
    for (const char* t : {"venda", "recpag"}) p.executa(QStringLiteral("delete from ") + t);
    const TipoEscolhido t = TipoDoTexto(QString::fromUtf8(c.Tipo));
    cabecalho("venda", QStringLiteral("VN-00000001/a0"), QString::fromLatin1(DadosDoTipo(t.Tipo).Codigo), "JOSE", 10,
              "empresa=''");
    financeiro("recpag", "VN-00000001/a0-1", "JOSE", 2, 10);
    // The document is paid and dated before today: the rights to edit it anyway,
    // so that each case reaches its column's rule.
    abre(QString::fromUtf8(c.Tipo), false,
         c.Direitos + QStringList{"VendaMudaVendaPaga", "vendaretroativoalterar", "devconsignacaoalterar"});
    p.executa("update venda set empresa='LOJA'");
    p.roteiro.limpa();
    TZQuery& d = QLatin1String(c.DataSet) == u"RecPag" ? arq_->RecPag : arq_->Venda;
    if (&d == &arq_->RecPag) {
      p.executa("update recpag set empresa='LOJA'");
      AbreConsulta(&arq_->RecPag, &p.amb.db().Rede, QStringLiteral("select * from recpag"));
    }
    d.Edit();
    TField* f = d.FieldByName(QString::fromLatin1(c.Campo));
    bool abortou = false;
    try {
      if (c.Direto) arq_->DataValida(f, QString::fromUtf8(c.Texto));
      else f->SetText(QString::fromUtf8(c.Texto));
    } catch (const EAbort&) {
      abortou = true;
    }
    EXPECT_EQ(abortou, c.Aborta);
    if (!abortou) EXPECT_EQ(f->Text(), QString::fromUtf8(c.Fica));
    EXPECT_EQ(p.roteiro.textos(), *c.Mensagem ? QStringList{QString::fromUtf8(c.Mensagem)} : QStringList());
    if (d.State() == dsEdit) d.Cancel();
  }
  EXPECT_EQ(tela_.cancelamentos, 1);
}

TEST_F(EstMovModuloTest, DescontoPercentualSobreOsItensSemPagamentos) {
  const QString recno = cabecalho("venda", "VN-00000001/a0", "1", "JOSE", 100);
  item("vendadet", "VN-00000001/a0", "A", 50);
  item("vendadet", "VN-00000001/a0", "B", 30);
  item("vendadet", "VN-00000001/a0", "C", 20, "R");  // removed: not counted
  abre("Venda");
  arq_->ScrollVenda();
  EXPECT_EQ(tela_.desconto, "0,00");
  EXPECT_TRUE(arq_->DescontoPercentual(QStringLiteral("10")).Vazio());
  EXPECT_EQ(valor("select concat_ws('|',cast(descontototal as double),cast(total as double)) from venda where recno=" +
                  recno),
            "8|72");
  EXPECT_EQ(campo("descontototal")->AsFloat(), 8);
  EXPECT_EQ(tela_.desconto, "10,00");
  // A typed text that is no percentage is refused, naming the field.
  const AvisoMovimento a = arq_->DescontoPercentual(QStringLiteral("abc"));
  EXPECT_TRUE(a.Texto.startsWith("ana, o campo [Valor desconto percentual]")) << a.Texto.toStdString();
  // With payments the document keeps its discount, and the refusal names it.
  financeiro("recpag", "VN-00000001/a0-1", "JOSE", 2, 72);
  arq_->ScrollVenda();
  const AvisoMovimento r = arq_->DescontoPercentual(QStringLiteral("50"));
  EXPECT_EQ(r.Tipo, "ERRO");
  EXPECT_EQ(r.Texto, "ana não é possível alterar valores de um movimento que já tenha pagamentos associados a ela, para "
                     "tal é necessário excluir todos os pagamentos referentes a [VN-00000001/a0] no módulo financeiro.");
  EXPECT_EQ(valor("select cast(descontototal as double) from venda where recno=" + recno), "8");
}

TEST_F(EstMovModuloTest, DescontoPercentualMantemNoTotalOAcrescimoEOIpi) {
  // Items of 50 and 30 with 3,00 of IPI, a surcharge of 5,00: 88,00 before.
  const QString recno = cabecalho("venda", "VN-00000002/a0", "1", "JOSE", 88, "acrescimototal=5");
  item("vendadet", "VN-00000002/a0", "A", 50);
  item("vendadet", "VN-00000002/a0", "B", 30);
  p.executa("update vendadet set vlipi=3 where numero='VN-00000002/a0' and codigo='A'");
  abre("Venda");
  arq_->ScrollVenda();
  EXPECT_TRUE(arq_->DescontoPercentual(QStringLiteral("10")).Vazio());
  // 10 % of the items' 80,00 taken from the whole: 80 + 3 + 5 - 8.
  EXPECT_EQ(valor("select concat_ws('|',cast(descontototal as double),cast(total as double)) from venda where recno=" +
                  recno),
            "8|80");
}

// The goods given back in an exchange are none of what the document sells: 10 %
// of a sale of 80,00 that took back 20,00 of goods is 8,00 off, where the base
// took them in and gave 10,00 off (a total of 70,00 for goods of 80,00).
TEST_F(EstMovModuloTest, DescontoPercentualSemAsMercadoriasDaTroca) {
  const QString recno = cabecalho("venda", "VN-00000003/a0", "1", "JOSE", 80);
  item("vendadet", "VN-00000003/a0", "A", 50);
  item("vendadet", "VN-00000003/a0", "B", 30);
  item("vendadet", "VN-00000003/a0", "C", 20, "X");
  p.executa("update vendadet set detalhada='Produto C [Troca]' where numero='VN-00000003/a0' and codigo='C'");
  abre("Venda");
  arq_->ScrollVenda();
  EXPECT_TRUE(arq_->DescontoPercentual(QStringLiteral("10")).Vazio());
  EXPECT_EQ(valor("select concat_ws('|',cast(descontototal as double),cast(total as double)) from venda where recno=" +
                  recno),
            "8|72");
}

}  // namespace
}  // namespace kvtest
