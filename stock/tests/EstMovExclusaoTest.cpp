// Deleting an item or a whole movement document on the data module against the
// test server: the refusals in their order with nothing written, every effect
// given back (balances, batches, cost, reservation, serials, raw materials,
// the paired transfer, grid rows, a customer return), all or nothing when any
// statement fails, no row left under the document's number, and the balances
// agreeing with a recount after postings and deletions.
#include "common/core/UntFuncoesGenericas_Progresso.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "stock/tests/EstMovCabecalhoTeste.h"
#include "tests/support/KvRateioTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"

namespace kvtest {
namespace {

class ExclusaoMovimentoTest : public EstMovCabecalhoTeste {
public:
  void SetUp() override {
    EstMovCabecalhoTeste::SetUp();
    for (const char* t : {"unidade", "validade", "fornec", "serie", "seriecp", "serievn", "grademovimento", "kitprima",
                          "otica"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("insert into unidade (descricao,unidade,relacao) values ('UN','UN',1),('CX','UN',12)");
    p.executa("insert into fornec (fantasia) values ('ACME')");
    for (const char* c : {"A", "B"})
      p.executa(QStringLiteral("insert into estoque (codigo,empresa,descricao,saldo,precovenda,precocompra,unidade,"
                               "ativo,reservado) values ('%1','LOJA','PRODUTO %1',100,20,8,'UN','S',0)")
                    .arg(QLatin1String(c)));
    p.executa("insert into estoque (codigo,empresa,descricao,saldo,precovenda,unidade,ativo,tipoproduto) values "
              "('S','LOJA','SERVICO',0,50,'UN','S','Serviço')");
  }
  static QStringList Direitos() {
    return {"vendaalterar", "VendaValor", "compraalterar", "compravalor", "devclientealterar", "devclientevalor",
            "consignacaoalterar", "consignacaoalteravalor", "reservaalterar", "internosaialterar", "internosaivalor",
            "internoentalterar", "internoentvalor", "pedidoalterar", "pedidovalor", "MovimentoExcluirItem",
            "VendaMudaVendaPaga"};
  }
  // The module on a type, on a header of that type written first.
  void documento(const QString& Tipo, const QString& Codigo, const QString& Numero, const QString& Extra = QString(),
                 const std::function<void(SessaoMovimento&)>& Ajuste = {}, QStringList Mais = {}) {
    cabecalho("venda", Numero, Codigo, Codigo == u"2" ? "ACME" : "JOSE", 0,
              QStringLiteral("data=curdate()") + (Extra.isEmpty() ? QString() : u',' + Extra));
    reabre(Tipo, Numero, Ajuste, Mais);
  }
  void reabre(const QString& Tipo, const QString& Numero, const std::function<void(SessaoMovimento&)>& Ajuste = {},
              QStringList Mais = {}) {
    abre(Tipo, Direitos() + Mais, Ajuste);
    ASSERT_TRUE(arq_->Venda.Locate("numero", Numero));
  }
  // An item posted through the module: code, then columns "col=text".
  bool digita(const QString& Codigo, const QStringList& Campos = {}) {
    try {
      TZQuery& it = arq_->Itens();
      arq_->IncluiLinha(it);
      it.FieldByName("codigo")->SetText(Codigo);
      for (const QString& c : Campos) {
        const qsizetype i = c.indexOf(u'=');
        it.FieldByName(c.left(i))->SetText(c.mid(i + 1));
      }
      it.Post();
      return true;
    } catch (const EAbort&) {
      return false;
    }
  }
  // The item of Codigo deleted in item mode (false when refused or failed).
  bool excluiItem(const QString& Codigo) {
    tela_.modoItens = true;
    arq_->ExclusaoItemLiberada = true;
    try {
      if (!arq_->Itens().Locate("codigo", Codigo)) return false;
      return arq_->ExcluiItem();
    } catch (const EAbort&) {
      return false;
    }
  }
  bool excluiDocumento() {
    tela_.modoItens = false;
    try {
      return arq_->ExcluiDocumento();
    } catch (const EAbort&) {
      return false;
    }
  }
  // No movement nor note stored, every product's balance 100.
  void semMovimentosNemNotas() {
    for (const char* t : {"venda", "vendadet", "danfe"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("update estoque set saldo=100");
  }
  // 12 issuing the NF-e of SI-00000001/07: its number on the exit, the note in
  // the register.
  static QStringList EmissaoDaNotaDaSaida() {
    return {"update venda set nf='000123',modelo='55' where numero='SI-00000001/07'",
            "insert into danfe (empresa,numero,tiponfcnfe,notafiscal) values ('LOJA','SI-00000001/07','NFE',"
            "'00000123')"};
  }
  // The delete button on the document read (DocumentoInteiro) or on its item
  // A, released, confirmed and, for the document, its warning that what goes
  // with it goes (false when refused or failed).
  bool excluiConfirmando(bool DocumentoInteiro) {
    libera = true;
    arq_->ExclusaoItemLiberada = true;
    tela_.modoItens = !DocumentoInteiro;
    if (!DocumentoInteiro && !arq_->Itens().Locate("codigo", "A")) return false;
    p.roteiro.limpa();
    p.roteiro.responde("SIM");
    if (DocumentoInteiro) p.roteiro.responde("SIM");
    try {
      return arq_->Exclui();
    } catch (const EAbort&) {
      return false;
    }
  }
  double saldo(const QString& Codigo) const {
    return valor(QStringLiteral("select saldo from estoque where codigo='%1'").arg(Codigo)).toDouble();
  }
  // A purchase CP-00000003/07 of one line of A, given the line's columns and
  // A's balance as stored, read again by the screen with the right to delete it.
  void compraDeA(const QString& Linha, const QString& Saldo) {
    p.executa("delete from venda");
    p.executa("delete from vendadet");
    documento("Compra", "2", "CP-00000003/07");
    ASSERT_TRUE(digita("A", {"qtde=1", "precovenda=8"}));
    p.executa(QStringLiteral("update vendadet set %1 where codigo='A'").arg(Linha));
    p.executa(QStringLiteral("update estoque set saldo=%1 where codigo='A'").arg(Saldo));
    reabre("Compra", "CP-00000003/07", {}, {"CompraExcluir"});
    p.roteiro.limpa();
    libera = true;
  }
  // A sale of 2 A made from a quotation, and LOJA's internal exit of 3 B that
  // names it, their stock taken.
  void vendaDoOrcamento() {
    documento("Venda", "1", "VN-00000001/07", "placa='OR-00000001/07'", {}, {"VendaExcluir"});
    ASSERT_TRUE(digita("A", {"qtde=2"}));
    cabecalho("venda", "SI-00000001/07", "5", "JOSE", 0, "placa='VN-00000001/07'");
    p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade) values "
              "('LOJA','SI-00000001/07','B','PRODUTO B',3,4,12,'5','UN')");
    p.executa("update estoque set saldo=97 where codigo='B' and empresa='LOJA'");
  }
  // Every row of the tables a deletion may touch, as one text.
  QString retrato() const {
    return valor(
        "select concat_ws('#',(select group_concat(concat_ws(',',codigo,saldo,reservado,customedio) order by codigo) "
        "from estoque),(select group_concat(concat_ws(',',numero,tipo,total,placa) order by recno) from venda),"
        "(select group_concat(concat_ws(',',numero,codigo,qtde,tipo,lote) order by recno) from vendadet),"
        "(select group_concat(concat_ws(',',lote,saldo) order by recno) from validade),(select "
        "group_concat(concat_ws(',',codigobarra,numero) order by recno) from serie),(select count(*) from seriecp),"
        "(select count(*) from grademovimento),(select group_concat(documento order by recno) from recpag),(select "
        "count(*) from caixa))");
  }
  // The tables with a document number column that still hold Numero.
  QStringList orfaos(const QString& Numero) const {
    QStringList r;
    const QString base = valor("select database()");
    for (const QString& l :
         valor("select group_concat(concat(table_name,'.',column_name) separator ';') from information_schema.columns "
               "where table_schema='" + base + "' and column_name in ('numero','documento') and data_type in "
               "('varchar','char','text')").split(u';', Qt::SkipEmptyParts)) {
      const QString tabela = l.section(u'.', 0, 0), coluna = l.section(u'.', 1, 1);
      if (valor(QStringLiteral("select count(*) from %1 where %2 like '%3%'").arg(tabela, coluna, Numero)).toInt() > 0)
        r << tabela;
    }
    return r;
  }
  // LOJA's exit SI-00000001/07 to FILIAL and its entry EI-00000001/07, each
  // header naming the other in its plate; Linhas writes each one's lines
  // (company, number, type).
  void transferenciaDeLojaAFilial(int Total, const std::function<void(const char*, const char*, const char*)>& Linhas) {
    for (const auto& [empresa, numero, tipo, placa] :
         {std::tuple{"FILIAL", "EI-00000001/07", "4", "SI-00000001/07"},
          std::tuple{"LOJA", "SI-00000001/07", "5", "EI-00000001/07"}}) {
      p.executa(QStringLiteral("insert into venda (empresa,numero,tipo,cliente,total,data,placa) values "
                               "('%1','%2','%3','JOSE',%4,curdate(),'%5')")
                    .arg(QLatin1String(empresa), QLatin1String(numero), QLatin1String(tipo), QString::number(Total),
                         QLatin1String(placa)));
      Linhas(empresa, numero, tipo);
    }
  }
  // That exit opened on the module and its last line of LOJA deleted.
  void excluiUltimaLinhaDaSaida() {
    reabre("Saída Interna", "SI-00000001/07", {}, {"InternoSaiExcluir"});
    ASSERT_TRUE(arq_->Venda.Locate("recno", valor("select recno from venda where empresa='LOJA'")));
    tela_.modoItens = true;
    arq_->ExclusaoItemLiberada = true;
    ASSERT_TRUE(arq_->Itens().Locate("recno", valor("select max(recno) from vendadet where empresa='LOJA'")));
    ASSERT_TRUE(arq_->ExcluiItem());
  }
  // Only A, 10 at LOJA and at FILIAL, and its transfers there and back of
  // Qtde (their exit's number).
  QString idaEVoltaDeA(double Qtde) {
    for (const char* t : {"venda", "vendadet", "estoque"}) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    for (const char* e : {"LOJA", "FILIAL"})
      p.executa(QStringLiteral("insert into estoque (codigo,empresa,descricao,saldo,unidade,ativo) values "
                               "('A','%1','PRODUTO A',10,'UN','S')")
                    .arg(QLatin1String(e)));
    return transferenciasDeIdaEVolta(Qtde);
  }
  // The balances that differ from the opening 100 plus their movements.
  QString recontagem() const {
    return valor(
        "select count(*) from estoque e where coalesce(e.tipoproduto,'')<>'Serviço' and e.saldo<>100+coalesce((select "
        "sum(case when locate(d.tipo,'247BFZ')>0 then d.qtde*greatest(coalesce(d.qtderelacionada,0),1) when "
        "locate(d.tipo,'01568AHLPU')>0 then -d.qtde*greatest(coalesce(d.qtderelacionada,0),1) else 0 end) from "
        "vendadet d where d.codigo=e.codigo and d.empresa=e.empresa and d.tipo<>'R'),0)");
  }
};

TEST_F(ExclusaoMovimentoTest, RecusasDoItemEmOrdemNaoMudamNada) {
  const struct {
    const char* Caso;
    std::function<void(ExclusaoMovimentoTest&)> Prepara;
    const char* Mensagem;
  } casos[] = {
      {"financeiro", [](ExclusaoMovimentoTest& t) { t.financeiro("recpag", "VN-00000001/07-1", "JOSE", 2, 20); },
       "ana não é possível excluir itens de um movimento que já tenha pagamentos associados a ele, para tal é "
       "necessário excluir todos os pagamentos referentes a [VN-00000001/07] no Módulo Financeiro."},
      {"nota fiscal", [](ExclusaoMovimentoTest& t) { t.p.executa("update venda set nf='55'"); },
       "ana não é possível excluir um ítem do movimento com nota fiscal associada !!!"},
      {"seriais", [](ExclusaoMovimentoTest& t) {
         t.p.executa("insert into serievn (empresa,numero,codigo,codigobarra) values "
                     "('LOJA','VN-00000001/07','A','S1')");
       },
       "ana será necessário apagar os seriais associados a VN-00000001/07 antes de excluir o produto !!!"},
      {"liberação recusada", [](ExclusaoMovimentoTest& t) { t.libera = false; }, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    p.executa("delete from venda");
    p.executa("delete from vendadet");
    p.executa("delete from recpag");
    p.executa("delete from serievn");
    p.executa("update estoque set saldo=100");
    libera = true;
    documento("Venda", "1", "VN-00000001/07");
    ASSERT_TRUE(digita("A", {"qtde=2"}));
    c.Prepara(*this);
    reabre("Venda", "VN-00000001/07", {}, {});
    if (QString::fromUtf8(c.Caso) == QStringLiteral("liberação recusada")) sessao_.Base.Config.ListaDireitos.removeAll("movimentoexcluiritem");
    const QString antes = retrato();
    p.roteiro.limpa();
    tela_.modoItens = true;
    arq_->ExclusaoItemLiberada = false;
    ASSERT_TRUE(arq_->Itens().Locate("codigo", "A"));
    EXPECT_THROW(arq_->ExcluiItem(), EAbort);
    EXPECT_EQ(ultima(), QString::fromUtf8(c.Mensagem));
    EXPECT_EQ(retrato(), antes);
  }
  // Paid, or its fiscal note issued, by another workstation after the screen
  // read the document (the first two cases above, met late): the item stays.
  p.executa("delete from venda");
  p.executa("delete from vendadet");
  p.executa("update estoque set saldo=100");
  documento("Venda", "1", "VN-00000001/07");
  ASSERT_TRUE(digita("A", {"qtde=2"}));
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(casos[k].Caso);
    p.executa("delete from recpag");
    p.executa("update venda set nf=''");
    reabre("Venda", "VN-00000001/07", {}, {});
    casos[k].Prepara(*this);
    const QString antes = retrato();
    p.roteiro.limpa();
    tela_.modoItens = true;
    ASSERT_TRUE(arq_->Itens().Locate("codigo", "A"));
    EXPECT_FALSE(arq_->ExcluiItem());
    EXPECT_EQ(ultima(), QString::fromUtf8(casos[k].Mensagem));
    EXPECT_EQ(retrato(), antes);
  }
  // History mode and a refused negative balance of a purchase's item.
  p.executa("delete from venda");
  p.executa("delete from vendadet");
  documento("Compra", "2", "CP-00000001/07");
  ASSERT_TRUE(digita("A", {"qtde=30", "precovenda=8"}));
  p.executa("update estoque set saldo=10 where codigo='A'");
  const QString antes = retrato();
  EXPECT_FALSE(excluiItem("A"));
  EXPECT_EQ(ultima(), "ana não é possivel realizar essa operação pois o produto [LOJA A] ficará negativo !!!");
  EXPECT_EQ(retrato(), antes);
  // With negative stock allowed it goes through, the balance below zero.
  reabre("Compra", "CP-00000001/07", [](SessaoMovimento& s) { s.Config.EstoqueNegativo = true; });
  EXPECT_TRUE(excluiItem("A"));
  EXPECT_EQ(saldo("A"), -20);
}

// A sale of an installation with goods typed in the movement screen: the
// header's service PIS and COFINS (the NFS-e's) are those of all its lines
// that count, whichever line is typed, changed or deleted after the service's
// (the goods typed after it were left out, their change and deletion too).
TEST_F(ExclusaoMovimentoTest, ImpostosDoServicoSeguemAsLinhasDigitadasDepois) {
  p.executa("delete from tribpiscofins");
  p.executa("insert into tribpiscofins (empresa,codigo,aliquotapis,aliquotacofins,isento) values "
            "('LOJA','01',1.65,7.6,'N')");
  p.executa("update estoque set piscst='01',cofcst='01'");
  documento("Venda", "1", "VN-00000001/07");
  const auto servico = [&] {
    return valor("select concat_ws('|',round(servpis,2),round(servcofins,2)) from venda");
  };
  ASSERT_TRUE(digita("A", {"qtde=1", "precovenda=20"}));
  ASSERT_TRUE(digita("S", {"qtde=1", "precovenda=100"}));
  EXPECT_EQ(servico(), "1.98|9.12");
  TZQuery& it = arq_->Itens();
  ASSERT_TRUE(it.Locate("codigo", "A"));
  it.Edit();
  it.FieldByName("qtde")->SetText("2");
  it.Post();
  EXPECT_EQ(servico(), "2.31|10.64") << "goods changed after the service";
  ASSERT_TRUE(excluiItem("A"));
  EXPECT_EQ(servico(), "1.65|7.60") << "goods deleted after the service";
  ASSERT_TRUE(digita("B", {"qtde=2", "precovenda=20"}));
  EXPECT_EQ(servico(), "2.31|10.64") << "goods typed after the service";
  // A document of goods alone states no service taxes.
  p.executa("delete from venda");
  p.executa("delete from vendadet");
  documento("Venda", "1", "VN-00000002/07");
  ASSERT_TRUE(digita("A", {"qtde=1", "precovenda=20"}));
  EXPECT_EQ(servico(), "");
}

// The service line deleted from a sale of an installation with goods: the
// header stated its PIS, COFINS, IR and CSLL, and with no service left in the
// document its NFS-e would still withhold them.
TEST_F(ExclusaoMovimentoTest, ServicoExcluidoNaoDeixaSeusImpostosNoCabecalho) {
  p.executa("delete from tribpiscofins");
  p.executa("insert into tribpiscofins (empresa,codigo,aliquotapis,aliquotacofins,isento) values "
            "('LOJA','01',1.65,7.6,'N')");
  p.executa("update estoque set piscst='01',cofcst='01'");
  p.executa("update estoque set irrf=1.5,csll=1 where codigo='S'");
  documento("Venda", "1", "VN-00000001/07");
  const auto servico = [&] {
    return valor("select concat_ws('|',round(servpis,2),round(servcofins,2),round(servir,2),round(servcsll,2)) "
                 "from venda");
  };
  ASSERT_TRUE(digita("A", {"qtde=1", "precovenda=20"}));
  ASSERT_TRUE(digita("S", {"qtde=1", "precovenda=100"}));
  EXPECT_EQ(servico(), "1.98|9.12|1.50|1.00");
  ASSERT_TRUE(excluiItem("S"));
  EXPECT_EQ(servico(), "0.00|0.00|0.00|0.00");
}

// A sale's item its delivery has an assembly row for stays, refused with
// nothing written (its goods went back to stock while the assembler still had
// it to mount, paid for an item no document held); another item of the sale
// goes, and so does the item once its assembly row is deleted.
TEST_F(ExclusaoMovimentoTest, ItemComMontagemEsperaAMontagem) {
  p.executa("delete from etentrega");
  p.executa("delete from etmontagem");
  documento("Venda", "1", "VN-00000001/07");
  ASSERT_TRUE(digita("A", {"qtde=2"}));
  ASSERT_TRUE(digita("B", {"qtde=1"}));
  p.executa("insert into etentrega (empresa,numero,prazoentrega) values ('LOJA','VN-00000001/07','2024-03-10')");
  p.executa("insert into etmontagem (id_entrega,id_vendadet) select e.recno,d.recno from etentrega e, vendadet d "
            "where d.codigo='A'");
  const QString saldo = valor("select concat(saldo+0e0) from estoque where codigo='A'");
  p.roteiro.limpa();
  EXPECT_FALSE(excluiItem("A"));
  EXPECT_EQ(ultima(), "ana, não é possível excluir o ítem pois existe montagem associada, será necessário excluir a "
                      "montagem primeiro !!!");
  EXPECT_EQ(valor("select group_concat(codigo order by codigo) from vendadet"), "A,B");
  EXPECT_EQ(valor("select concat(saldo+0e0) from estoque where codigo='A'"), saldo);
  EXPECT_TRUE(excluiItem("B"));
  p.executa("delete from etmontagem");
  EXPECT_TRUE(excluiItem("A"));
  EXPECT_EQ(valor("select count(*) from vendadet"), "0");
}

// A sale whose delivery is scheduled (here, or by 12 after the screen read it,
// committed before a0 deletes or while a0's posting waits for it) is not
// deleted: its goods went back to stock while the driver still had them to
// deliver, under a number no movement holds. Its delivery deleted, it goes.
TEST_F(ExclusaoMovimentoTest, DocumentoComEntregaEsperaAEntrega) {
  DuasEstacoes e(p.amb);
  const QStringList deB{"insert into etentrega (empresa,numero,prazoentrega) values ('LOJA','VN-00000001/07',curdate())"};
  for (const bool durante : {false, true}) {
    SCOPED_TRACE(durante ? "durante o lançamento" : "antes do lançamento");
    for (const char* t : {"venda", "vendadet", "etentrega"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("update estoque set saldo=100");
    documento("Venda", "1", "VN-00000001/07", {}, {}, {"VendaExcluir"});
    ASSERT_TRUE(digita("A", {"qtde=2"}));
    reabre("Venda", "VN-00000001/07", {}, {"VendaExcluir"});
    libera = true;
    p.roteiro.limpa();
    p.roteiro.responde("SIM");  // the confirmation
    const QString antes = retrato();
    bool excluiu = true;
    e.B.antesOuSegurando(deB, durante, "from etentrega", [&] { excluiu = excluiDocumento(); });
    EXPECT_FALSE(excluiu);
    EXPECT_EQ(ultima(), "ana, não é possível excluir o movimento [VN-00000001/07] pois existe entrega associada, "
                        "será necessário excluir a entrega primeiro !!!");
    EXPECT_EQ(retrato(), antes);
  }
  p.executa("delete from etentrega");
  reabre("Venda", "VN-00000001/07", {}, {"VendaExcluir"});
  libera = true;
  p.roteiro.limpa();
  p.roteiro.responde("SIM");
  EXPECT_TRUE(excluiDocumento());
  EXPECT_EQ(saldo("A"), 100);
}

// What another workstation did to the document after the screen read it,
// committed before a0 deletes or while a0's posting waits for it: 12's
// dispatch took the sale (its object now names the dispatch), or 12's
// consignment return gave back the consigned item. a0's item (or document)
// is refused with the message the screen gives when it reads them, nothing
// deleted.
TEST_F(ExclusaoMovimentoTest, ExpedicaoEDevolucaoDeOutraEstacaoDepoisDaLeitura) {
  DuasEstacoes e(p.amb);
  const QString expedida = "ana, não é possível excluir ou cancelar pois já existe a expedição de Número "
                           "[EX-00000002/07], será necessário primeiro excluir esta Expedição !!!";
  const struct {
    const char *Caso, *Tipo, *Codigo, *Numero;
    bool Documento;
    QStringList DeB;  // %1: the consigned item's recno
    QString Espera, Mensagem;
  } casos[] = {
      {"ítem expedido", "Venda", "1", "VN-00000001/07", false,
       {"insert into venda (empresa,numero,tipo,cliente,data) values ('LOJA','EX-00000002/07','E','JOSE',curdate())",
        "update venda set placa='EX-00000002/07' where numero='VN-00000001/07'"},
       "for update", expedida},
      {"documento expedido", "Venda", "1", "VN-00000001/07", true,
       {"insert into venda (empresa,numero,tipo,cliente,data) values ('LOJA','EX-00000002/07','E','JOSE',curdate())",
        "update venda set placa='EX-00000002/07' where numero='VN-00000001/07'"},
       "for update", expedida},
      {"ítem devolvido", "Venda Consignada", "A", "VC-00000001/07", false,
       {"insert into venda (empresa,numero,tipo,cliente,data,placa) values ('LOJA','CD-00000002/12','B','JOSE',"
        "curdate(),'VC-00000001/07')",
        "insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade,"
        "classificacaofiscal) values ('LOJA','CD-00000002/12','A','PRODUTO A',1,20,20,'B','UN','%1')"},
       "lock in share mode",
       "ana, não é possível excluir este ítem pois está em uso pela devolução de consignação [CD-00000002/12] "
       "verifique !!!"},
  };
  for (const auto& c : casos)
    for (const bool durante : {false, true}) {
      SCOPED_TRACE(std::string(c.Caso) + (durante ? " durante o lançamento" : " antes do lançamento"));
      for (const char* t : {"venda", "vendadet"}) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
      p.executa("update estoque set saldo=100");
      const QStringList direitos{"VendaExcluir", "ConsignacaoExcluir"};
      documento(QString::fromUtf8(c.Tipo), QString::fromLatin1(c.Codigo), QString::fromLatin1(c.Numero), {}, {},
                direitos);
      ASSERT_TRUE(digita("A", {"qtde=2"}));
      const QString item = valor("select recno from vendadet where codigo='A'");
      QStringList deB;
      for (const QString& sql : c.DeB) deB << (sql.contains(u"%1") ? sql.arg(item) : sql);
      reabre(QString::fromUtf8(c.Tipo), QString::fromLatin1(c.Numero), {}, direitos);
      libera = true;
      p.roteiro.limpa();
      if (c.Documento) p.roteiro.responde("SIM");  // the confirmation
      const auto exclui = [&] { return c.Documento ? excluiDocumento() : excluiItem("A"); };
      bool excluiu = true;
      if (durante)
        e.B.seguraAteOutraEsperar(deB, c.Espera, [&] { excluiu = exclui(); });
      else {
        for (const QString& sql : deB) e.B.executa(sql);
        excluiu = exclui();
      }
      EXPECT_FALSE(excluiu);
      EXPECT_EQ(ultima(), c.Mensagem);
      EXPECT_EQ(valor("select concat_ws('|',count(*),sum(tipo<>'R')) from vendadet where codigo='A' and numero='" +
                      QString::fromLatin1(c.Numero) + "'"),
                "1|1");
      EXPECT_EQ(saldo("A"), 98);
    }
}

// An item of a purchase with its supplier's note number 123 deleted while
// "12" stores the NFC-e of another sale (its note row held until it commits):
// the purchase's notes are looked for by number through the register's index
// and only they are held, so the deletion does not wait for the till, where it
// held every note of the table. A note of that number, however its zeros pad
// it and with the company given or none, still holds the item.
TEST_F(ExclusaoMovimentoTest, ItemComNumeroDeNotaNaoEsperaNotaDeOutraVenda) {
  DuasEstacoes e(p.amb);
  const struct {
    const char* Nota;  // the note of number 123 in the register (none: empty)
    bool Segura;
  } casos[] = {{"", false},
               {"('LOJA','CP-9','NFE','00000123')", true},
               {"(null,'CP-9','NFE','123')", true},
               {"('','CP-9','NFE','0000000123')", true},
               {"('FILIAL','CP-9','NFE','00000123')", false},
               {"('LOJA','CP-9','NFE','00001230')", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Nota);
    semMovimentosNemNotas();
    p.executa("insert into danfe (empresa,numero,tiponfcnfe,notafiscal) values ('LOJA','VN-7','NFC','00000120'),"
              "('LOJA','VN-8','NFC','00000130')");
    if (*c.Nota) p.executa(QStringLiteral("insert into danfe (empresa,numero,tiponfcnfe,notafiscal) values ") + c.Nota);
    documento("Compra", "2", "CP-00000001/07", "nf='123'", {}, {"CompraExcluir"});
    ASSERT_TRUE(digita("A", {"qtde=2", "precovenda=8"}));
    ASSERT_TRUE(digita("B", {"qtde=1", "precovenda=8"}));
    reabre("Compra", "CP-00000001/07", {}, {"CompraExcluir"});
    libera = true;
    p.roteiro.limpa();
    bool excluiu = !c.Segura;
    EXPECT_FALSE(e.B.seguraVendoSeOutraEsperaTrava(
        {"insert into danfe (empresa,numero,tiponfcnfe,notafiscal) values ('LOJA','VN-9','NFC','00000046')"}, "danfe",
        [&] { excluiu = excluiItem("A"); }));
    EXPECT_EQ(excluiu, !c.Segura) << ultima().toStdString();
    if (c.Segura)
      EXPECT_EQ(ultima(), "ana não é possível excluir este movimento pois existe Nota Fiscal Eletrônica associada, "
                          "será necessário fazer o cancelamento da nota !!!");
    EXPECT_EQ(valor("select count(*) from vendadet where numero='CP-00000001/07' and codigo='A' and tipo<>'R'"),
              c.Segura ? "1" : "0");
  }
}

// 12 issues the NF-e of an internal exit (its number on the header and the
// note in the register) after a0's screen read the exit without a number: a0
// deletes the exit, or its item, just after 12 stored the note or while 12 is
// storing it. The deletion is refused with the screen's own message, nothing
// deleted, where the exit whose NF-e the authority holds was deleted and its
// goods given back to stock.
TEST_F(ExclusaoMovimentoTest, NotaEletronicaEmitidaEmOutraEstacaoSeguraOMovimento) {
  DuasEstacoes e(p.amb);
  const QString nfe = "ana não é possível excluir este movimento pois existe Nota Fiscal Eletrônica associada, será "
                      "necessário fazer o cancelamento da nota !!!";
  const QStringList emissao = EmissaoDaNotaDaSaida();
  for (const bool documentoInteiro : {true, false})
    for (const bool durante : {false, true}) {
      SCOPED_TRACE(std::string(documentoInteiro ? "documento" : "ítem") +
                   (durante ? ", durante o lançamento" : ", antes do lançamento"));
      semMovimentosNemNotas();
      const QStringList direitos{"internosaiexcluir", "movimentosaidainternaexcluiritem"};
      documento("Saída Interna", "5", "SI-00000001/07", {}, {}, direitos);
      ASSERT_TRUE(digita("A", {"qtde=2"}));
      ASSERT_TRUE(digita("B", {"qtde=1"}));
      reabre("Saída Interna", "SI-00000001/07", {}, direitos);
      bool excluiu = true;
      EXPECT_TRUE(e.B.antesOuSegurando(emissao, durante, "for update",
                                       [&] { excluiu = excluiConfirmando(documentoInteiro); }));
      EXPECT_FALSE(excluiu);
      EXPECT_EQ(ultima(), nfe);
      EXPECT_EQ(valor("select count(*) from venda where numero='SI-00000001/07'"), "1");
      EXPECT_EQ(valor("select group_concat(concat(codigo,tipo) order by codigo) from vendadet"), "A5,B5");
      EXPECT_EQ(saldo("A"), 98);
    }
}

// The exit of a transfer whose NF-e 12 issued (its number on the exit and the
// note in the register, the entry not yet given the number it mirrors once
// authorised): a0 deletes the entry, which takes its exit with it, or the
// entry's item, which takes the exit's, before 12 stored the note or while 12
// is storing it. Refused naming the exit, nothing deleted, where the exit (or
// its item) whose NF-e the authority holds went with the entry.
TEST_F(ExclusaoMovimentoTest, NotaEletronicaDoParSeguraAEntradaDaTransferencia) {
  DuasEstacoes e(p.amb);
  const QStringList emissao = EmissaoDaNotaDaSaida();
  for (const bool documentoInteiro : {true, false})
    for (const bool durante : {false, true}) {
      SCOPED_TRACE(std::string(documentoInteiro ? "documento" : "ítem") +
                   (durante ? ", durante a exclusão" : ", antes da exclusão"));
      semMovimentosNemNotas();
      cabecalho("venda", "SI-00000001/07", "5", "JOSE", 0, "data=curdate(),placa='EI-00000001/07'");
      cabecalho("venda", "EI-00000001/07", "4", "JOSE", 0, "data=curdate(),placa='SI-00000001/07'");
      p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade) values "
                "('LOJA','SI-00000001/07','A','PRODUTO A',1,20,20,'5','UN'),"
                "('LOJA','EI-00000001/07','A','PRODUTO A',1,20,20,'4','UN')");
      reabre("Entrada Interna", "EI-00000001/07", {}, {"InternoEntExcluir", "movimentoentradainternaexcluiritem"});
      bool excluiu = true;
      EXPECT_TRUE(e.B.antesOuSegurando(emissao, durante, "for update",
                                       [&] { excluiu = excluiConfirmando(documentoInteiro); }));
      EXPECT_FALSE(excluiu);
      EXPECT_EQ(ultima(), "ana não é possível excluir este movimento pois existe Nota Fiscal Eletrônica associada ao "
                          "movimento vinculado [SI-00000001/07], será necessário fazer o cancelamento da nota !!!");
      EXPECT_EQ(valor("select group_concat(numero order by numero) from venda"), "EI-00000001/07,SI-00000001/07");
      EXPECT_EQ(valor("select group_concat(concat(numero,'/',tipo) order by recno) from vendadet"),
                "SI-00000001/07/5,EI-00000001/07/4");
      EXPECT_EQ(saldo("A"), 100);
    }
}

// A consigned sale takes with it the sale made from it: one whose CF-e or
// NFC-e was issued (its fiscal number on the sale, the NFC-e also in the
// register) keeps the consigned sale, refused naming the sale, nothing
// deleted, where the sale whose note the authority holds went with it.
TEST_F(ExclusaoMovimentoTest, NotaDaVendaFeitaDaConsignacaoSeguraAConsignacao) {
  const struct {
    const char* Caso;
    QString Venda, Nota;  // the sale's columns; the note in the register (empty: none)
  } casos[] = {
      {"CF-e", "nf='000045',modelo='59'", {}},
      {"NFC-e", "nf='000046',modelo='65'",
       "insert into danfe (empresa,numero,tiponfcnfe,notafiscal) values ('LOJA','VN-00000002/07','NFC','00000046')"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    semMovimentosNemNotas();
    documento("Venda Consignada", "A", "VC-00000001/07", "placa='OBJ1'", {}, {"ConsignacaoExcluir"});
    ASSERT_TRUE(digita("A", {"qtde=5"}));
    cabecalho("venda", "VN-00000002/07", "1", "JOSE", 0, "placa='VC-00000001/07'," + c.Venda);
    p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade) values "
              "('LOJA','VN-00000002/07','A','PRODUTO A',3,20,60,'1','UN')");
    if (!c.Nota.isEmpty()) p.executa(c.Nota);
    reabre("Venda Consignada", "VC-00000001/07", {}, {"ConsignacaoExcluir"});
    EXPECT_FALSE(excluiConfirmando(true));
    EXPECT_EQ(ultima(), "ana não é possível excluir este movimento pois existe Nota Fiscal Eletrônica associada ao "
                        "movimento vinculado [VN-00000002/07], será necessário fazer o cancelamento da nota !!!");
    EXPECT_EQ(valor("select group_concat(numero order by numero) from venda"), "VC-00000001/07,VN-00000002/07");
    EXPECT_EQ(valor("select count(*) from vendadet"), "2");
    EXPECT_EQ(saldo("A"), 95);
  }
}

// 12 makes the consigned sale VC-00000001/07 effective (its sale written naming
// it) after a0's screen found none: a0 deletes the internal entry that came
// from that consignment, or one of its items, just after 12 commits or while
// 12's conversion is still open. The deletion is refused with the consignment
// link's message and nothing changes, where the goods the effective sale
// counted as given back left the stock again with their entry.
TEST_F(ExclusaoMovimentoTest, ConsignacaoEfetivadaEmOutraEstacaoSeguraOMovimento) {
  DuasEstacoes e(p.amb);
  const QStringList deB{
      "insert into venda (empresa,numero,tipo,cliente,data,placa) values ('LOJA','VN-00000009/12','1','JOSE',"
      "curdate(),'VC-00000001/07')"};
  for (const bool documentoInteiro : {false, true})
    for (const bool durante : {false, true}) {
      SCOPED_TRACE(std::string(documentoInteiro ? "documento" : "ítem") + (durante ? " durante" : " antes"));
      for (const char* t : {"venda", "vendadet"}) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
      p.executa("update estoque set saldo=100");
      const QStringList direitos{"InternoEntExcluir"};
      documento("Entrada Interna", "4", "EI-00000001/07", "placa='VC-00000001/07'", {}, direitos);
      ASSERT_TRUE(digita("A", {"qtde=2"}));
      reabre("Entrada Interna", "EI-00000001/07", {}, direitos);
      libera = true;
      p.roteiro.limpa();
      if (documentoInteiro) p.roteiro.responde("SIM");  // the confirmation
      const auto exclui = [&] { return documentoInteiro ? excluiDocumento() : excluiItem("A"); };
      bool excluiu = true;
      EXPECT_TRUE(e.B.antesOuSegurando(deB, durante, "(tipo='1' or tipo='6')", [&] { excluiu = exclui(); }));
      EXPECT_FALSE(excluiu);
      EXPECT_EQ(ultima(), "ana não é permitido fazer essa operação  pois existe uma Venda consignada efetivada "
                          "[VC-00000001/07] !!!");
      EXPECT_EQ(valor("select concat_ws('|',count(*),sum(tipo<>'R')) from vendadet where numero='EI-00000001/07'"),
                "1|1");
      EXPECT_EQ(valor("select count(*) from venda where numero='EI-00000001/07'"), "1");
      EXPECT_EQ(saldo("A"), 102);
    }
}

// A serial launched on the item at 12 after this screen's check found none (the
// serial window holding the item's row while it writes): the deletion waits
// for the item, sees the serial and refuses with the check's words, nothing
// written, where it deleted the item and left its serial on no item (a sale's
// out of stock for good, a purchase's in stock with its goods taken back).
TEST_F(ExclusaoMovimentoTest, SerialLancadoEmOutraEstacaoSeguraOItem) {
  DuasEstacoes e(p.amb);
  const struct {
    const char *Tipo, *Codigo, *Numero;
    QStringList DeB;  // %1: the item's recno
  } casos[] = {
      {"Venda", "1", "VN-00000001/07",
       {"select recno from vendadet where recno=%1 for update",
        "insert into serievn (empresa,numero,maquina,codigo,codigobarra) values ('LOJA','VN-00000001/07','12','A','S1')",
        "delete from serie where codigo='A' and codigobarra='S1' and empresa='LOJA' limit 1"}},
      {"Compra", "2", "CP-00000001/07",
       {"select recno from vendadet where recno=%1 for update",
        "insert into seriecp (empresa,numero,maquina,codigo,codigobarra) values ('LOJA','CP-00000001/07','12','A','S1')",
        "insert into serie (empresa,codigo,codigobarra,numero) values ('LOJA','A','S1','CP-00000001/07')"}},
      // A kind that moves no stock launches its serials as a sale does, out of stock.
      {"Pedido para Fornecedor", "9", "PF-00000001/07",
       {"select recno from vendadet where recno=%1 for update",
        "insert into serievn (empresa,numero,maquina,codigo,codigobarra) values ('LOJA','PF-00000001/07','12','A','S1')",
        "delete from serie where codigo='A' and codigobarra='S1' and empresa='LOJA' limit 1"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Tipo);
    for (const char* t : {"venda", "vendadet", "serie", "seriecp", "serievn"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("update estoque set saldo=100");
    if (QString::fromLatin1(c.Codigo) == u"1")
      p.executa("insert into serie (empresa,codigo,codigobarra,numero) values ('LOJA','A','S1','CP-00000009/07')");
    const QString tipo = QString::fromUtf8(c.Tipo), numero = QString::fromLatin1(c.Numero);
    const QStringList direitos{"pedidofornalterar", "pedidofornvalor"};
    documento(tipo, QString::fromLatin1(c.Codigo), numero, {}, {}, direitos);
    ASSERT_TRUE(digita("A", {"qtde=2", "precovenda=8"}));
    const QString item = valor("select recno from vendadet where codigo='A'");
    QStringList deB;
    for (const QString& sql : c.DeB) deB << (sql.contains(u"%1") ? sql.arg(item) : sql);
    reabre(tipo, numero, {}, direitos);
    libera = true;
    p.roteiro.limpa();
    bool excluiu = true;
    EXPECT_TRUE(e.B.seguraAteOutraEsperar(deB, "classificacaofiscal from vendadet where recno", [&] {
      excluiu = excluiItem("A");
    }));
    EXPECT_FALSE(excluiu);
    EXPECT_EQ(ultima(), "ana será necessário apagar os seriais associados a " + numero + " antes de excluir o produto !!!");
    EXPECT_EQ(valor("select count(*) from vendadet where recno=" + item + " and tipo<>'R'"), "1");
    EXPECT_EQ(saldo("A"), QString::fromLatin1(c.Codigo) == u"1" ? 98 : QString::fromLatin1(c.Codigo) == u"2" ? 102 : 100);
  }
}

// The same for the whole document: a serial launched on one of its items, before
// the screen's check or at 12 while the deletion goes on, refuses it with
// nothing written, where the document went and left its serials on no item.
TEST_F(ExclusaoMovimentoTest, SerialLancadoSeguraODocumento) {
  DuasEstacoes e(p.amb);
  const struct {
    const char *Tipo, *Codigo, *Numero, *Serial;
  } casos[] = {{"Venda", "1", "VN-00000001/07", "insert into serievn (empresa,numero,maquina,codigo,codigobarra) "
                                                 "values ('LOJA','VN-00000001/07','12','B','S1')"},
               {"Compra", "2", "CP-00000001/07", "insert into seriecp (empresa,numero,maquina,codigo,codigobarra) "
                                                 "values ('LOJA','CP-00000001/07','12','B','S1')"},
               {"Pedido para Fornecedor", "9", "PF-00000001/07",
                "insert into serievn (empresa,numero,maquina,codigo,codigobarra) "
                "values ('LOJA','PF-00000001/07','12','B','S1')"}};
  for (const auto& c : casos)
    for (const bool durante : {false, true}) {
      SCOPED_TRACE(std::string(c.Tipo) + (durante ? " durante o lançamento" : " antes do lançamento"));
      for (const char* t : {"venda", "vendadet", "serie", "seriecp", "serievn"})
        p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
      p.executa("update estoque set saldo=100");
      const QString tipo = QString::fromUtf8(c.Tipo), numero = QString::fromLatin1(c.Numero);
      const QStringList direitos{"VendaExcluir", "CompraExcluir", "PedidoFornExcluir", "pedidofornalterar",
                                 "pedidofornvalor"};
      documento(tipo, QString::fromLatin1(c.Codigo), numero, {}, {}, direitos);
      ASSERT_TRUE(digita("A", {"qtde=2", "precovenda=8"}));
      ASSERT_TRUE(digita("B", {"qtde=1", "precovenda=8"}));
      const QString itemB = valor("select recno from vendadet where codigo='B'");
      const QStringList deB{"select recno from vendadet where recno=" + itemB + " for update",
                            QString::fromLatin1(c.Serial)};
      reabre(tipo, numero, {}, direitos);
      libera = true;
      p.roteiro.limpa();
      p.roteiro.responde("SIM");  // the confirmation
      const QString antes = valor("select group_concat(concat_ws(',',numero,codigo,qtde,tipo) order by recno) from "
                                  "vendadet");
      bool excluiu = true;
      if (durante) {
        EXPECT_TRUE(e.B.seguraAteOutraEsperar(deB, "tipo<>'R' order by recno for update",
                                              [&] { excluiu = excluiDocumento(); }));
      } else {
        for (const QString& sql : deB) e.B.executa(sql);
        excluiu = excluiDocumento();
      }
      EXPECT_FALSE(excluiu);
      EXPECT_EQ(ultima(), "ana será necessário apagar os seriais associados a " + numero +
                              " antes de excluir o movimento !!!");
      EXPECT_EQ(valor("select group_concat(concat_ws(',',numero,codigo,qtde,tipo) order by recno) from vendadet"),
                antes);
      EXPECT_EQ(saldo("A"), QString::fromLatin1(c.Codigo) == u"1" ? 98 : QString::fromLatin1(c.Codigo) == u"2" ? 102 : 100);
    }
}

// The documents a deletion takes with it hold their serials as its own do: a
// transfer's entry (its serials on hand in seriecp, as the transfer copies
// them) and the sale made from a consigned sale (sold in serievn), with the
// serial there before the deletion or launched by "12" while it runs, refuse
// the deletion naming that document, and nothing goes.
TEST_F(ExclusaoMovimentoTest, SerialDoDocumentoLigadoSeguraAExclusao) {
  DuasEstacoes e(p.amb);
  const struct {
    const char *Tipo, *Codigo, *Numero, *Placa, *Ligado, *CodigoLigado, *PlacaLigado, *Direito;
    QStringList Serial;
    // What the deletion waits on while 12 holds the linked item: its lines
    // (its own sold serials, read by their index, hold none of 12's).
    const char* Espera;
  } casos[] = {
      {"Saída Interna", "5", "SI-00000001/07", "EI-00000001/07", "EI-00000001/07", "4", "SI-00000001/07",
       "InternoSaiExcluir",
       {"insert into seriecp (empresa,numero,maquina,codigo,codigobarra) values ('LOJA','EI-00000001/07','12','A','S1')",
        "insert into serie (empresa,codigo,codigobarra,numero) values ('LOJA','A','S1','EI-00000001/07')"},
       "tipo<>'R' order by recno for update"},
      {"Venda Consignada", "A", "VC-00000001/07", "OBJ1", "VN-00000002/07", "1", "VC-00000001/07",
       "ConsignacaoExcluir",
       {"insert into serievn (empresa,numero,maquina,codigo,codigobarra) values ('LOJA','VN-00000002/07','12','A','S1')"},
       "tipo<>'R' order by recno for update"},
  };
  const QString linhas = "select concat_ws(',',(select group_concat(concat(numero,'/',tipo) order by recno) from "
                         "venda),(select group_concat(concat(numero,'/',codigo,'/',qtde+0e0) order by recno) from "
                         "vendadet),(select count(*) from seriecp),(select count(*) from serievn),(select count(*) "
                         "from serie))";
  for (const auto& c : casos)
    for (const bool durante : {false, true}) {
      SCOPED_TRACE(std::string(c.Tipo) + (durante ? " durante a exclusão" : " antes da exclusão"));
      for (const char* t : {"venda", "vendadet", "serie", "seriecp", "serievn", "recpag", "caixa"})
        p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
      p.executa("update estoque set saldo=100");
      const QString numero = QString::fromLatin1(c.Numero), ligado = QString::fromLatin1(c.Ligado);
      cabecalho("venda", numero, QString::fromLatin1(c.Codigo), "JOSE", 0,
                QStringLiteral("data=curdate(),placa='%1'").arg(QLatin1String(c.Placa)));
      cabecalho("venda", ligado, QString::fromLatin1(c.CodigoLigado), "JOSE", 0,
                QStringLiteral("data=curdate(),placa='%1'").arg(QLatin1String(c.PlacaLigado)));
      for (const auto& [n, t] : {std::pair{numero, QString::fromLatin1(c.Codigo)},
                                 std::pair{ligado, QString::fromLatin1(c.CodigoLigado)}})
        p.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,"
                                 "unidade) values ('LOJA','%1','A','PRODUTO A',1,20,20,'%2','UN')")
                      .arg(n, t));
      const QString itemLigado = valor("select recno from vendadet where numero='" + ligado + "'");
      QStringList deB{"select recno from vendadet where recno=" + itemLigado + " for update"};
      for (const QString& sql : c.Serial) deB << sql;
      reabre(QString::fromUtf8(c.Tipo), numero, {}, {QString::fromLatin1(c.Direito)});
      libera = true;
      p.roteiro.limpa();
      p.roteiro.responde("SIM");  // the confirmation
      bool excluiu = true;
      if (durante) {
        EXPECT_TRUE(e.B.seguraAteOutraEsperar(deB, QString::fromLatin1(c.Espera), [&] { excluiu = excluiDocumento(); }));
      } else {
        for (const QString& sql : deB) e.B.executa(sql);
        excluiu = excluiDocumento();
      }
      const QString antes = numero + u'/' + QLatin1String(c.Codigo) + u',' + ligado + u'/' +
                            QLatin1String(c.CodigoLigado) + u',' + numero + QStringLiteral("/A/1,") + ligado +
                            QStringLiteral("/A/1,") +
                            (c.Serial.size() == 2 ? QStringLiteral("1,0,1") : QStringLiteral("0,1,0"));
      EXPECT_FALSE(excluiu);
      EXPECT_EQ(ultima(), "ana será necessário apagar os seriais associados a " + ligado +
                              " antes de excluir o movimento !!!");
      EXPECT_EQ(valor(linhas), antes);
    }
}

// So with deleting the exit's item, which takes its entry's along: the entry's
// serials, there before or launched by "12" while the deletion runs, refuse it
// naming the entry, and nothing goes.
TEST_F(ExclusaoMovimentoTest, SerialDoParSeguraOItemDaTransferencia) {
  DuasEstacoes e(p.amb);
  for (const bool durante : {false, true}) {
    SCOPED_TRACE(durante ? "durante a exclusão" : "antes da exclusão");
    for (const char* t : {"venda", "vendadet", "serie", "seriecp", "serievn"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("update estoque set saldo=100");
    cabecalho("venda", "SI-00000001/07", "5", "JOSE", 0, "data=curdate(),placa='EI-00000001/07'");
    cabecalho("venda", "EI-00000001/07", "4", "JOSE", 0, "data=curdate(),placa='SI-00000001/07'");
    p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade) values "
              "('LOJA','SI-00000001/07','A','PRODUTO A',1,20,20,'5','UN'),"
              "('LOJA','EI-00000001/07','A','PRODUTO A',1,20,20,'4','UN')");
    const QStringList deB{
        "select recno from vendadet where numero='EI-00000001/07' for update",
        "insert into seriecp (empresa,numero,maquina,codigo,codigobarra) values ('LOJA','EI-00000001/07','12','A','S1')",
        "insert into serie (empresa,codigo,codigobarra,numero) values ('LOJA','A','S1','EI-00000001/07')"};
    reabre("Saída Interna", "SI-00000001/07", {}, {"InternoSaiExcluir"});
    p.roteiro.limpa();
    bool excluiu = true;
    if (durante) {
      EXPECT_TRUE(e.B.seguraAteOutraEsperar(deB, "and qtde=", [&] { excluiu = excluiItem("A"); }));
    } else {
      for (const QString& sql : deB) e.B.executa(sql);
      excluiu = excluiItem("A");
    }
    EXPECT_FALSE(excluiu);
    EXPECT_EQ(ultima(), "ana será necessário apagar os seriais associados a EI-00000001/07 antes de excluir o produto !!!");
    EXPECT_EQ(valor("select concat_ws(',',(select group_concat(concat(numero,'/',tipo) order by recno) from vendadet),"
                    "(select count(*) from seriecp),(select count(*) from serie))"),
              "SI-00000001/07/5,EI-00000001/07/4,1,1");
    EXPECT_EQ(saldo("A"), 100);
  }
}

// The total an item's deletion writes keeps the header values another
// workstation saved after the screen read them: 12's surcharge of 5 on a sale
// of two items (20 and 30): deleting the first leaves 30 + 5.
TEST_F(ExclusaoMovimentoTest, ExclusaoDoItemMantemOAcrescimoDeOutraEstacao) {
  DuasEstacoes e(p.amb);
  p.executa("update estoque set saldo=100");
  documento(QStringLiteral("Venda"), QStringLiteral("1"), QStringLiteral("VN-00000001/07"), {}, {}, {"VendaExcluir"});
  ASSERT_TRUE(digita("A", {"qtde=1"}));
  ASSERT_TRUE(digita("B", {"qtde=1"}));
  reabre(QStringLiteral("Venda"), QStringLiteral("VN-00000001/07"), {}, {"VendaExcluir"});
  e.B.executa("update venda set acrescimototal=5,total=total+5 where numero='VN-00000001/07'");
  libera = true;
  p.roteiro.limpa();
  ASSERT_TRUE(excluiItem("A"));
  EXPECT_EQ(valor("select concat_ws('|',cast(acrescimototal as double),cast(total as double)-(select cast(sum(total) "
                  "as double) from vendadet where numero='VN-00000001/07')) from venda where numero='VN-00000001/07'"),
            "5|5");
}

// The balance a purchase's deletion takes back is compared on the quantity's
// places: 0,3 in stock covers boxes of 0,1 times 3 (0,30000000000000004 in
// double), by the item and by the whole document; 0,2999 does not.
TEST_F(ExclusaoMovimentoTest, SaldoQueCobreOItemNasCasasDaQuantidade) {
  const struct {
    const char* saldo;
    bool documento, exclui;
  } casos[] = {{"0.3", false, true}, {"0.3", true, true}, {"0.2999", false, false}, {"0.2999", true, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.saldo << (c.documento ? " documento" : " item"));
    compraDeA(QStringLiteral("qtde=0.1,qtderelacionada=3,total=0.8"), QLatin1String(c.saldo));
    if (c.documento && c.exclui) p.roteiro.responde("SIM");  // the confirmation
    EXPECT_EQ(c.documento ? excluiDocumento() : excluiItem("A"), c.exclui)
        << p.roteiro.textos().join(u'\n').toStdString();
    if (!c.exclui)
      EXPECT_EQ(ultima(), "ana não é possivel realizar essa operação pois o produto [LOJA A] ficará negativo !!!");
  }
}

// A purchase in a related unit below one (500 g of a product kept in kilos,
// 0,001 kg a gram) takes back out the 0,5 kg it brought: with 10,5 kg in stock
// its item or its document is deleted and 10 kg are left, where the item's
// check counted the 500 as kilos and refused it as leaving the product negative.
TEST_F(ExclusaoMovimentoTest, EntradaEmUnidadeMenorQueUmSaiPelasUnidadesQueTrouxe) {
  for (const bool doc : {false, true}) {
    SCOPED_TRACE(doc ? "documento" : "item");
    compraDeA(QStringLiteral("qtde=500,qtderelacionada=0.001,precovenda=0.03,total=15"), QStringLiteral("10.5"));
    if (doc) p.roteiro.responde("SIM");  // the confirmation
    EXPECT_TRUE(doc ? excluiDocumento() : excluiItem("A")) << p.roteiro.textos().join(u'\n').toStdString();
    EXPECT_NEAR(saldo("A"), 10, 0.0001);
  }
}

// A purchase of 3 A taken back out (its item, or the whole document) while
// till 12 sells one of them between the screen's check and the posting: the
// deletion is refused on the locked balance, naming it, and nothing of it is
// written; the till's sale stays.
TEST_F(ExclusaoMovimentoTest, EntradaVendidaEmOutraEstacaoNaoFicaNegativa) {
  DuasEstacoes e(p.amb);
  for (const bool doc : {false, true}) {
    SCOPED_TRACE(doc ? "documento" : "item");
    p.executa("delete from venda");
    p.executa("delete from vendadet");
    documento("Compra", "2", "CP-00000003/07");
    ASSERT_TRUE(digita("A", {"qtde=3", "precovenda=8"}));
    p.executa("update estoque set saldo=3 where codigo='A'");
    reabre("Compra", "CP-00000003/07", {}, {"CompraExcluir"});
    p.roteiro.limpa();
    libera = true;
    if (doc) p.roteiro.responde("SIM");  // the confirmation
    bool vendeu = false;
    kv::teste::defineFalhaLancamento([&](const QString&) {
      if (!vendeu) e.B.executa("update estoque set saldo=saldo-1 where codigo='A'");
      vendeu = true;
      return 0;
    });
    const QString antes = valor("select group_concat(concat_ws(',',numero,codigo,qtde,tipo) order by recno) from "
                                "vendadet");
    EXPECT_FALSE(doc ? excluiDocumento() : excluiItem("A"));
    kv::teste::defineFalhaLancamento({});
    EXPECT_TRUE(vendeu);
    EXPECT_EQ(ultima(), QStringLiteral("ana, o %1 não foi excluído, nada foi alterado: saldo insuficiente do produto "
                                       "[A PRODUTO A]: Disponível [ 2 ] Solicitado [ 3 ]")
                            .arg(doc ? "movimento" : "ítem"));
    EXPECT_EQ(saldo("A"), 2);
    EXPECT_EQ(valor("select group_concat(concat_ws(',',numero,codigo,qtde,tipo) order by recno) from vendadet"), antes);
  }
}

TEST_F(ExclusaoMovimentoTest, OQueOItemMoveuVolta) {
  // A sale: two boxes of 12 give 24 back; a service moves nothing; a product
  // without a stock row is deleted all the same.
  documento("Venda", "1", "VN-00000001/07");
  ASSERT_TRUE(digita("A", {"unidade=CX", "qtde=2"}));
  ASSERT_TRUE(digita("S", {"qtde=1"}));
  p.executa("update vendadet set qtderelacionada=12 where codigo='A'");
  p.executa("update estoque set saldo=76 where codigo='A'");
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade) values "
            "('LOJA','VN-00000001/07','SUMIU','SEM ESTOQUE',1,5,5,'1','UN')");
  p.executa("insert into grademovimento (empresa,numero,codigo) values ('LOJA','VN-00000001/07','A')");
  reabre("Venda", "VN-00000001/07");
  ASSERT_TRUE(excluiItem("A"));
  EXPECT_EQ(saldo("A"), 100);
  EXPECT_EQ(valor("select count(*) from grademovimento"), "0");
  {
    // Two lines of one grid product: removing one leaves the other's grid rows.
    documento("Venda", "1", "VN-00000003/07");
    ASSERT_TRUE(digita("A", {"qtde=1"}));
    ASSERT_TRUE(digita("A", {"qtde=2"}));
    const QStringList l = p.linhas("select recno from vendadet where numero='VN-00000003/07' order by recno");
    ASSERT_EQ(l.size(), 2);
    p.executa(QString("insert into grademovimento (tabela,empresa,numero,codigo,id_vendadet,id_grade,tipo,qtde) "
                      "values ('vendadet','LOJA','VN-00000003/07','A','%1',1,'1',1),"
                      "('vendadet','LOJA','VN-00000003/07','A','%2',2,'1',2)")
                  .arg(l[0], l[1]));
    reabre("Venda", "VN-00000003/07");
    ASSERT_TRUE(excluiItem("A"));
    EXPECT_EQ(valor("select group_concat(id_vendadet) from grademovimento"),
              valor("select group_concat(recno) from vendadet where numero='VN-00000003/07'"));
    EXPECT_EQ(valor("select count(*) from grademovimento"), "1");
    ASSERT_TRUE(excluiItem("A"));
    p.executa("delete from venda where numero='VN-00000003/07'");
    p.executa("update estoque set saldo=100 where codigo='A'");
    reabre("Venda", "VN-00000001/07");
  }
  ASSERT_TRUE(excluiItem("S"));
  EXPECT_EQ(saldo("S"), 0);
  ASSERT_TRUE(excluiItem("SUMIU"));
  EXPECT_EQ(valor("select count(*) from vendadet"), "0");
  EXPECT_EQ(valor("select total+0e0 from venda"), "0");
  EXPECT_TRUE(liberacoes.isEmpty());  // the right was held
  // A batch whose row is missing: told, the balance still given back.
  p.executa("insert into validade (empresa,codigo,lote,saldo) values ('LOJA','B','L1',10)");
  documento("Venda", "1", "VN-00000002/07");
  ASSERT_TRUE(digita("B", {"qtde=3", "lote=L1"}));
  EXPECT_EQ(valor("select saldo+0e0 from validade"), "7");
  reabre("Venda", "VN-00000002/07");
  ASSERT_TRUE(excluiItem("B"));
  EXPECT_EQ(valor("select saldo+0e0 from validade"), "10");
  ASSERT_TRUE(digita("B", {"qtde=2", "lote=L1"}));
  p.executa("delete from validade");
  reabre("Venda", "VN-00000002/07");
  ASSERT_TRUE(excluiItem("B"));
  EXPECT_EQ(ultima(), "ana não foi encontrado o registro de validade para [LOJA,B,L1] !!!");
  EXPECT_EQ(saldo("B"), 100);
  // A sold serial known from its purchase goes back into serie.
  p.executa("insert into seriecp (empresa,numero,codigo,codigobarra) values ('LOJA','CP-9','A','SER9')");
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade,"
            "codigofornecedor) values ('LOJA','VN-00000002/07','A','PRODUTO A',1,20,20,'1','UN','SER9')");
  p.executa("update estoque set saldo=99 where codigo='A'");
  reabre("Venda", "VN-00000002/07");
  ASSERT_TRUE(excluiItem("A"));
  EXPECT_EQ(valor("select concat(codigobarra,'|',numero,'|',codigo) from serie"), "SER9|VN-00000002/07|A");
  EXPECT_EQ(saldo("A"), 100);
  // A reservation gives back its balance and reserved quantity.
  documento("Reserva", "H", "RS-00000001/07");
  ASSERT_TRUE(digita("B", {"qtde=4"}));
  EXPECT_EQ(valor("select concat(saldo+0e0,'|',reservado+0e0) from estoque where codigo='B'"), "96|4");
  reabre("Reserva", "RS-00000001/07");
  ASSERT_TRUE(excluiItem("B"));
  EXPECT_EQ(valor("select concat(saldo+0e0,'|',reservado+0e0) from estoque where codigo='B'"), "100|0");
}

// A sale of LOJA whose item's raw materials FILIAL gave (the sale was
// FILIAL's when it consumed them, and moved to LOJA since): deleting the item,
// or the whole sale, finds the consumption by the item, gives the FARINHA back
// to FILIAL and deletes the exit, where it was looked for under LOJA only and
// FILIAL's FARINHA stayed taken under an exit of a sale that no longer exists.
TEST_F(ExclusaoMovimentoTest, ConsumoDeOutraEmpresaVoltaComOItem) {
  for (const bool documentoInteiro : {false, true}) {
    SCOPED_TRACE(documentoInteiro ? "documento" : "item");
    semMovimentosNemNotas();
    p.executa("delete from estoque where codigo='FARINHA'");
    p.executa("insert into estoque (codigo,empresa,descricao,saldo,unidade,ativo) values "
              "('FARINHA','FILIAL','FARINHA',19,'UN','S')");
    documento("Venda", "1", "VN-00000001/07", {}, {}, {"VendaExcluir"});
    ASSERT_TRUE(digita("A", {"qtde=2"}));
    const QString linha = valor("select recno from vendadet where codigo='A'");
    p.executa(QStringLiteral("insert into venda (empresa,numero,tipo,cliente,data,placa) values "
                             "('FILIAL','SI-00000005/07','5','SAIDA MATERIA PRIMA',curdate(),'VN-00000001/07(%1)')")
                  .arg(linha));
    p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade) values "
              "('FILIAL','SI-00000005/07','FARINHA','FARINHA',1,1,1,'5','UN')");
    reabre("Venda", "VN-00000001/07", {}, {"VendaExcluir"});
    ASSERT_TRUE(documentoInteiro ? excluiConfirmando(true) : excluiItem("A"));
    EXPECT_EQ(valor("select concat(empresa,'=',saldo+0e0) from estoque where codigo='FARINHA'"), "FILIAL=20");
    EXPECT_EQ(valor("select count(*) from venda where numero='SI-00000005/07'"), "0");
    EXPECT_EQ(valor("select count(*) from vendadet where numero='SI-00000005/07'"), "0");
    EXPECT_EQ(saldo("A"), 100);
  }
}

// An entry's item naming its serial on the line goes: the serial it brought,
// on hand under its number, leaves the stock with the goods; one sold since
// and brought in again by a later return (its record and stock row under the
// return) is that return's and stays on hand.
TEST_F(ExclusaoMovimentoTest, SerialDaLinhaDaEntradaSoSaiQuandoEstaPorEla) {
  const struct {
    const char *numero, *dono, *depois;
  } casos[] = {{"CP-00000007/07", "CP-00000007/07", ""}, {"CP-00000008/07", "DV-00000005", "SER7|DV-00000005"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.numero);
    p.executa("delete from serie");
    p.executa("delete from seriecp");
    documento("Compra", "2", c.numero);
    p.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade,"
                             "codigofornecedor) values ('LOJA','%1','A','PRODUTO A',1,20,20,'2','UN','SER7')")
                  .arg(c.numero));
    if (QLatin1String(c.dono) != QLatin1String(c.numero))
      p.executa(QStringLiteral("insert into seriecp (empresa,numero,codigo,codigobarra) values ('LOJA','%1','A','SER7')")
                    .arg(c.dono));
    p.executa(QStringLiteral("insert into serie (empresa,numero,codigo,codigobarra) values ('LOJA','%1','A','SER7')")
                  .arg(c.dono));
    reabre("Compra", c.numero);
    ASSERT_TRUE(excluiItem("A")) << ultima().toStdString();
    EXPECT_EQ(valor("select coalesce(group_concat(concat(codigobarra,'|',numero)),'') from serie"), c.depois);
  }
}

TEST_F(ExclusaoMovimentoTest, LoteVoltaComAsUnidadesQueOItemMoveu) {
  // The batch gets back the units the posting moved (quantity times the
  // units the line's unit holds for this product), whatever relation the
  // unit table gives that unit name.
  struct Caso {
    const char *tipo, *codigo, *prefixo, *unidade;
    double qtde, relacionada, lote;  // the batch after the posting
    const char* depois;              // the batch after the deletion
  } casos[] = {
      {"Venda", "1", "VN", "CX", 2, 6, 18, "30"},     // a box of 6 of this product, the table's CX holds 12
      {"Venda", "1", "VN", "CX", 2, 12, 6, "30"},     // a box of 12
      {"Venda", "1", "VN", "CX", 0.5, 12, 24, "30"},  // half a box
      {"Compra", "2", "CP", "CX", 2, 6, 42, "30"},    // an entry of 2 boxes of 6
  };
  int n = 0;
  // The item deleted alone, or with its whole document.
  for (const bool inteiro : {false, true})
    for (const Caso& c : casos) {
      SCOPED_TRACE(QString::asprintf("%s %s %s %g x %g", inteiro ? "documento" : "item", c.tipo, c.unidade, c.qtde,
                                     c.relacionada)
                       .toStdString());
      const QString numero = QStringLiteral("%1-0000000%2/07").arg(QLatin1String(c.prefixo)).arg(++n);
      p.executa("delete from validade");
      p.executa(
          QStringLiteral("insert into validade (empresa,codigo,lote,saldo) values ('LOJA','B','L1',%1)").arg(c.lote));
      documento(c.tipo, c.codigo, numero);
      p.executa(
          QStringLiteral("insert into vendadet (empresa,numero,codigo,descricao,qtde,qtderelacionada,precovenda,"
                         "total,tipo,unidade,lote) values ('LOJA','%1','B','PRODUTO B',%2,%3,5,10,'%4','%5','L1')")
              .arg(numero)
              .arg(c.qtde)
              .arg(c.relacionada)
              .arg(QLatin1String(c.codigo), QLatin1String(c.unidade)));
      reabre(c.tipo, numero);
      if (inteiro) p.roteiro.responde("SIM");
      ASSERT_TRUE(inteiro ? excluiDocumento() : excluiItem("B")) << p.roteiro.textos().join("\n").toStdString();
      EXPECT_EQ(valor("select saldo+0e0 from validade"), c.depois);
    }
}

TEST_F(ExclusaoMovimentoTest, CustoPedidoClienteMateriaPrimaParEDevolucao) {
  // A purchase with the weighted cost: the cost without the deleted entry.
  documento("Compra", "2", "CP-00000001/07", {}, [](SessaoMovimento& s) { s.Config.metodocustomedio = "Ponderada"; });
  ASSERT_TRUE(digita("A", {"qtde=10", "precovenda=8"}));
  ASSERT_TRUE(digita("B", {"qtde=10", "precovenda=4"}));
  p.executa("update estoque set customedio=99");
  reabre("Compra", "CP-00000001/07", [](SessaoMovimento& s) { s.Config.metodocustomedio = "Ponderada"; });
  ASSERT_TRUE(excluiItem("A"));
  EXPECT_EQ(saldo("A"), 100);
  EXPECT_NE(valor("select customedio+0e0 from estoque where codigo='A'"), "99");
  EXPECT_EQ(valor("select customedio+0e0 from estoque where codigo='B'"), "99");
  // A customer order item with the release refused: neither marked nor given back.
  p.executa("update estoque set saldo=100");
  documento("Pedido Cliente", "6", "PD-00000001/07");
  ASSERT_TRUE(digita("B", {"qtde=5"}));
  sessao_.Base.Config.ListaDireitos.removeAll("movimentoexcluiritem");
  libera = false;
  tela_.modoItens = true;
  arq_->ExclusaoItemLiberada = false;
  ASSERT_TRUE(arq_->Itens().Locate("codigo", "B"));
  EXPECT_THROW(arq_->ExcluiItem(), EAbort);
  EXPECT_EQ(valor("select tipo from vendadet where numero='PD-00000001/07'"), "6");
  EXPECT_EQ(saldo("B"), 95);
  ASSERT_EQ(liberacoes.size(), 1);
  EXPECT_EQ(liberacoes[0], "ana|Exclusão de Ítem|MovimentoExcluirItem|Liberada Exclusão do ítemB do "
                           "Movimento=PD-00000001/07 Cliente / Fornecedor = JOSE");
  libera = true;  // released this time
  ASSERT_TRUE(arq_->Itens().Locate("codigo", "B"));
  EXPECT_TRUE(arq_->ExcluiItem());
  EXPECT_EQ(saldo("B"), 100);
  // A sale item with its raw-material consumption and a transfer pair.
  documento("Venda", "1", "VN-00000003/07");
  ASSERT_TRUE(digita("A", {"qtde=1"}));
  const QString recnoA = valor("select max(recno) from vendadet");
  cabecalho("venda", "SI-00000009/07", "5", "JOSE", 8, "placa='VN-00000003/07(" + recnoA + ")'");
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade) values "
            "('LOJA','SI-00000009/07','B','PRODUTO B',2,4,8,'5','UN')");
  p.executa("update estoque set saldo=98 where codigo='B'");
  reabre("Venda", "VN-00000003/07");
  ASSERT_TRUE(excluiItem("A"));
  EXPECT_EQ(valor("select count(*) from venda where numero='SI-00000009/07'"), "0");
  EXPECT_EQ(saldo("A"), 100);
  EXPECT_EQ(saldo("B"), 100);
  // The transfer: deleting the exit's item deletes the entry's paired item.
  documento("Saída Interna", "5", "SI-00000001/07", "placa='EI-00000001/07'");
  cabecalho("venda", "EI-00000001/07", "4", "JOSE", 0, "placa='SI-00000001/07',data=curdate()");
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade) values "
            "('LOJA','SI-00000001/07','A','PRODUTO A',3,7,21,'5','UN'),"
            "('LOJA','EI-00000001/07','A','PRODUTO A',3,7,21,'4','UN')");
  reabre("Saída Interna", "SI-00000001/07");
  ASSERT_TRUE(excluiItem("A"));
  EXPECT_EQ(valor("select count(*) from vendadet where numero like '_I-00000001/07'"), "0");
  EXPECT_EQ(saldo("A"), 100);
  // A sale made from a customer return: the return goes, what it brought in out
  // where it went (an item into another company's stock out of that stock; a
  // removed item nothing).
  cabecalho("venda", "DV-00000001/07", "7", "JOSE", 20);
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade,empresabaixa) "
            "values ('LOJA','DV-00000001/07','B','PRODUTO B',1,20,20,'7','UN',''),"
            "('LOJA','DV-00000001/07','B','PRODUTO B',2,20,40,'7','UN','FILIAL'),"
            "('LOJA','DV-00000001/07','B','PRODUTO B',5,20,100,'R','UN','')");
  p.executa("update estoque set saldo=101 where codigo='B'");
  p.executa("insert into estoque (codigo,empresa,descricao,saldo,unidade) values ('B','FILIAL','PRODUTO B',10,'UN')");
  documento("Venda", "1", "VN-00000004/07", "placa='DV-00000001/07'");
  ASSERT_TRUE(digita("A", {"qtde=1"}));
  reabre("Venda", "VN-00000004/07");
  ASSERT_TRUE(excluiItem("A"));
  EXPECT_EQ(valor("select count(*) from venda where numero='DV-00000001/07'"), "0");
  EXPECT_EQ(valor("select count(*) from vendadet where numero='DV-00000001/07'"), "0");
  EXPECT_EQ(valor("select group_concat(concat(empresa,':',saldo+0e0) order by empresa) from estoque where codigo='B'"),
            "FILIAL:8,LOJA:100");
}

TEST_F(ExclusaoMovimentoTest, FalhaEmCadaComandoDeixaTudoComoEstava) {
  const auto monta = [this] {
    for (const char* t : {"venda", "vendadet", "validade", "grademovimento", "recpag", "caixa", "serie", "seriecp"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("update estoque set saldo=100,reservado=0,customedio=0");
    p.executa("insert into validade (empresa,codigo,lote,saldo) values ('LOJA','B','L1',10)");
    cabecalho("venda", "DV-00000001/07", "7", "JOSE", 20);
    p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade) values "
              "('LOJA','DV-00000001/07','B','PRODUTO B',1,20,20,'7','UN')");
    documento("Venda", "1", "VN-00000001/07", "placa='DV-00000001/07'");
    ASSERT_TRUE(digita("A", {"qtde=2"}));
    ASSERT_TRUE(digita("B", {"qtde=1", "lote=L1"}));
    p.executa("insert into grademovimento (empresa,numero,codigo) values ('LOJA','VN-00000001/07','B')");
    p.executa("insert into caixa (empresa,documento,valor) values ('LOJA','VN-00000001/07',45)");
    financeiro("recpag", "VN-00000001/07-1", "JOSE", 2, 45);
    reabre("Venda", "VN-00000001/07");
  };
  for (const bool documento : {false, true}) {
    SCOPED_TRACE(documento ? "documento" : "ítem");
    monta();
    if (!documento) p.executa("delete from recpag");
    reabre("Venda", "VN-00000001/07");
    const QString antes = retrato();
    QStringList comandos;
    kv::teste::defineFalhaLancamento([&](const QString& Sql) {
      if (!Sql.startsWith("select", Qt::CaseInsensitive)) comandos << Sql.left(50);
      return 0;
    });
    if (documento) p.roteiro.responde("SIM");
    ASSERT_TRUE(documento ? excluiDocumento() : excluiItem("B"));
    kv::teste::defineFalhaLancamento({});
    const QString depois = retrato();
    ASSERT_NE(depois, antes);
    ASSERT_GE(comandos.size(), documento ? 8 : 6);
    for (int i = 0; i < comandos.size(); ++i) {
      SCOPED_TRACE(comandos[i].toStdString());
      monta();
      if (!documento) p.executa("delete from recpag");
      reabre("Venda", "VN-00000001/07");
      ASSERT_EQ(retrato(), antes);
      int visto = 0;
      kv::teste::defineFalhaLancamento([&](const QString& Sql) {
        if (Sql.startsWith("select", Qt::CaseInsensitive)) return 0;
        return visto++ == i ? 1064 : 0;
      });
      if (documento) p.roteiro.responde("SIM");
      EXPECT_FALSE(documento ? excluiDocumento() : excluiItem("B"));
      kv::teste::defineFalhaLancamento({});
      EXPECT_EQ(retrato(), antes);
    }
  }
}

TEST_F(ExclusaoMovimentoTest, RecusasEPerguntasDoDocumento) {
  const struct {
    const char* Caso;
    const char* Extra;
    std::function<void(ExclusaoMovimentoTest&)> Prepara;
    const char* Mensagem;
  } casos[] = {
      {"nota 123", "nf='123'", {},
       "ana, esta venda já tem número de nota fiscal e não deve ser excluída e sim cancelada !!!"},
      {"nota 000123", "nf='000123'", {},
       "ana, esta venda já tem número de nota fiscal e não deve ser excluída e sim cancelada !!!"},
      {"expedição", "placa='EX-00000001/07'",
       [](ExclusaoMovimentoTest& t) { t.cabecalho("venda", "EX-00000001/07", "E", "JOSE", 0); },
       "ana, não é possível excluir ou cancelar pois já existe a expedição de Número [EX-00000001/07], será "
       "necessário primeiro excluir esta Expedição !!!"},
      {"pago", "", [](ExclusaoMovimentoTest& t) {
         t.financeiro("recpag", "VN-00000001/07-1", "JOSE", 2, 1234.5, "datapagamento='2024-03-11'");
       },
       "ana não é possível excluir este movimento pois existe lançamento já realizado será, necessário exluir "
       "primeiro no financeiro !!!"},
      {"movimento ligado, não", "placa='X1'", [](ExclusaoMovimentoTest& t) {
         t.cabecalho("venda", "DV-00000002/07", "7", "JOSE", 0, "placa='VN-00000001/07'");
         t.p.roteiro.responde("NAO");
       },
       "ana, existe movimentação [DV-00000002/07] associado a este movimento confirma a exclusão deste tambem ?"},
      {"sem liberação", "", [](ExclusaoMovimentoTest& t) { t.libera = false; }, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    p.executa("delete from venda");
    p.executa("delete from vendadet");
    p.executa("delete from recpag");
    libera = true;
    liberacoes.clear();
    p.roteiro.limpa();
    cabecalho("venda", "VN-00000001/07", "1", "JOSE", 0, QString::fromLatin1(c.Extra));
    if (c.Prepara) c.Prepara(*this);
    reabre("Venda", "VN-00000001/07", {}, {"VendaExcluir"});
    const QString antes = retrato();
    EXPECT_FALSE(excluiDocumento());
    if (*c.Mensagem) EXPECT_TRUE(p.roteiro.textos().contains(QString::fromUtf8(c.Mensagem)));
    EXPECT_EQ(retrato(), antes);
  }
  // Its fiscal note issued, or an entry paid, by another workstation after the
  // screen read the document (the first and the "pago" cases, met late): the
  // document stays whole, its paid entry too.
  const struct {
    const char* Caso;
    const char* Depois;
    const char* Mensagem;
  } tarde[] = {{"nota", "update venda set nf='123'", casos[0].Mensagem},
               {"pago", "update recpag set datapagamento='2024-03-11'", casos[3].Mensagem}};
  for (const auto& c : tarde) {
    SCOPED_TRACE(c.Caso);
    p.executa("delete from venda");
    p.executa("delete from vendadet");
    p.executa("delete from recpag");
    p.executa("update estoque set saldo=100");
    libera = true;
    documento("Venda", "1", "VN-00000001/07", {}, {}, {"VendaExcluir"});
    ASSERT_TRUE(digita("A", {"qtde=2"}));
    financeiro("recpag", "VN-00000001/07-1", "JOSE", 2, 1234.5);
    reabre("Venda", "VN-00000001/07", {}, {"VendaExcluir"});
    p.executa(QString::fromLatin1(c.Depois));
    const QString antes = retrato();
    p.roteiro.limpa();
    p.roteiro.responde("SIM");  // the confirmation
    EXPECT_FALSE(excluiDocumento());
    EXPECT_TRUE(p.roteiro.textos().contains(QString::fromUtf8(c.Mensagem))) << p.roteiro.textos().join("\n").toStdString();
    EXPECT_EQ(retrato(), antes);
  }
  // The three confirmation texts, the release always asked; the amount shown
  // with thousands.
  const struct {
    bool Itens, Financeiro;
    const char* Pergunta;
  } textos[] = {
      {true, true,
       "ana você está prestes a excluir um movimento de estoque, isso fará com que todos os produtos abaixo "
       "relacionados e os lançamentos em Contas  ( Documento:VN-00000001/07-1 Valor: 1.234,50 )  referentes a este, "
       "sejam excluídos, Confirma ?"},
      {true, false,
       "ana você está prestes a excluir um movimento de estoque, isso fará com que todos os produtos abaixo "
       "relacionados referentes a este, sejam excluídos, Confirma ?"},
      {false, true,
       "ana você está prestes a excluir um movimento de estoque, isso fará com que todos os lançamentos em Contas  ( "
       "Documento:VN-00000001/07-1 Valor: 1.234,50 )  referentes a este, sejam excluídos, confirma ?"},
      {false, false, ""},
  };
  for (const auto& c : textos) {
    SCOPED_TRACE(c.Pergunta);
    p.executa("delete from venda");
    p.executa("delete from vendadet");
    p.executa("delete from recpag");
    p.executa("update estoque set saldo=100");
    liberacoes.clear();
    libera = true;
    documento("Venda", "1", "VN-00000001/07", {}, {}, {"VendaExcluir"});
    if (c.Itens) ASSERT_TRUE(digita("A", {"qtde=2"}));
    if (c.Financeiro) financeiro("recpag", "VN-00000001/07-1", "JOSE", 2, 1234.5);
    // The entry apportioned in the accounts screen goes with its shares; another
    // document's apportioned entry keeps its own.
    if (c.Financeiro) kvtest::RateiaEntrada(p, "VN-00000001/07-1", "RTA-00001/a0");
    financeiro("recpag", "VN-00000002/07-1", "JOSE", 2, 10);
    kvtest::RateiaEntrada(p, "VN-00000002/07-1", "RTA-00002/a0");
    reabre("Venda", "VN-00000001/07", {}, {"VendaExcluir"});
    p.roteiro.limpa();
    if (*c.Pergunta) p.roteiro.responde("SIM");
    ASSERT_TRUE(excluiDocumento()) << liberacoes.join("\n").toStdString();
    EXPECT_EQ(kvtest::ParcelasDoRateio(p, "RTA-00001/a0"), "0");
    EXPECT_EQ(kvtest::ParcelasDoRateio(p, "RTA-00002/a0"), "2");
    if (*c.Pergunta) EXPECT_TRUE(p.roteiro.textos().contains(QString::fromUtf8(c.Pergunta))) << p.roteiro.textos().join("\n").toStdString();
    else EXPECT_TRUE(p.roteiro.textos().isEmpty());
    ASSERT_EQ(liberacoes.size(), 1);
    EXPECT_EQ(liberacoes[0], "ana|Exclusão de Movimento|VendaExcluir|Movimento Excluído Número:VN-00000001/07 "
                             "Fornecedor/Cliente:JOSE Nota Fiscal:");
    EXPECT_EQ(orfaos("VN-00000001/07"), QStringList());
    EXPECT_EQ(saldo("A"), 100);
  }
}

// The document cancelled at another workstation after this screen read it: by
// deleting (its row the cancelled record under a CV number with its items) or
// by keeping (the business under a new number with its items and entries).
// The deletion is refused with nothing written, where it deleted the cancelled
// record and the kept business's entries the screen had listed.
TEST_F(ExclusaoMovimentoTest, CanceladoEmOutraEstacaoDepoisDaLeitura) {
  DuasEstacoes e(p.amb);
  const struct {
    const char* Caso;
    QStringList DeB;
  } casos[] = {
      {"cancelado excluindo",
       {"update venda set numero='CV-00000001/07',tipo='C',placa='VN-00000001/07' where numero='VN-00000001/07'",
        "update vendadet set numero='CV-00000001/07',tipo='C' where numero='VN-00000001/07'", "delete from recpag",
        "update estoque set saldo=100 where codigo='A'"}},
      {"cancelado mantendo",
       {"insert into venda (empresa,numero,tipo,cliente,data) values ('LOJA','VN-00000002/07','1','JOSE',curdate())",
        "update vendadet set numero='VN-00000002/07' where numero='VN-00000001/07'",
        "update recpag set documento='VN-00000002/07-1' where documento='VN-00000001/07-1'",
        "update venda set numero='CV-00000001/07',tipo='C',placa='VN-00000001/07' where numero='VN-00000001/07'"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    for (const char* t : {"venda", "vendadet", "recpag"}) p.executa(QStringLiteral("delete from ") + QLatin1String(t));
    p.executa("update estoque set saldo=100");
    libera = true;
    documento("Venda", "1", "VN-00000001/07", {}, {}, {"VendaExcluir"});
    ASSERT_TRUE(digita("A", {"qtde=2"}));
    financeiro("recpag", "VN-00000001/07-1", "JOSE", 2, 40);
    reabre("Venda", "VN-00000001/07", {}, {"VendaExcluir"});
    for (const QString& sql : c.DeB) e.B.executa(sql);
    const QString antes = retrato();
    p.roteiro.limpa();
    p.roteiro.responde("SIM");  // the confirmation
    EXPECT_FALSE(excluiDocumento());
    EXPECT_EQ(ultima(), "ana, o documento [VN-00000001/07] não está mais na empresa [LOJA]: foi trocado ou excluído "
                        "em outra estação, nada foi gravado !!!");
    EXPECT_EQ(retrato(), antes);
  }
}

// 12 converts the sale into a simple remittance keeping it, after a0's screen
// listed the sale's entry: the conversion passed the entry to the remittance.
// a0's deletion of the sale is refused with nothing changed, where it deleted
// the remittance's receivable with the sale.
TEST_F(ExclusaoMovimentoTest, EntradaPassadaAOutroDocumentoDepoisDaLeitura) {
  DuasEstacoes e(p.amb);
  libera = true;
  documento("Venda", "1", "VN-00000001/07", {}, {}, {"VendaExcluir"});
  ASSERT_TRUE(digita("A", {"qtde=2"}));
  financeiro("recpag", "VN-00000001/07-F01", "JOSE", 2, 40);
  reabre("Venda", "VN-00000001/07", {}, {"VendaExcluir"});
  e.B.executa("insert into venda (empresa,numero,tipo,cliente,data) values ('LOJA','SR-00000001/07','H','JOSE',"
              "curdate())");
  e.B.executa("update recpag set documento='SR-00000001/07-F01' where documento='VN-00000001/07-F01'");
  const QString antes = retrato();
  p.roteiro.limpa();
  p.roteiro.responde("SIM");  // the confirmation
  EXPECT_FALSE(excluiDocumento());
  EXPECT_EQ(ultima(), "ana, o movimento não foi excluído, nada foi alterado: a conta [VN-00000001/07-F01] do "
                      "movimento VN-00000001/07 passou ao documento [SR-00000001/07-F01] em outra estação depois que "
                      "a tela o leu, exclua-o de novo");
  EXPECT_EQ(retrato(), antes);
}

TEST_F(ExclusaoMovimentoTest, BotaoPerguntaOParDaTransferenciaSemAPerguntaGeral) {
  documento("Saída Interna", "5", "SI-00000001/07", "placa='EI-00000001/07'", {}, {"InternoSaiExcluir"});
  cabecalho("venda", "EI-00000001/07", "4", "JOSE", 0, "placa='SI-00000001/07',data=curdate()");
  reabre("Saída Interna", "SI-00000001/07", {}, {"InternoSaiExcluir"});
  tela_.modoItens = false;
  p.roteiro.limpa();
  p.roteiro.responde("NAO");
  EXPECT_FALSE(arq_->Exclui());
  EXPECT_EQ(p.roteiro.textos(), QStringList{"ana, será excluído também o movimento [EI-00000001/07] vinculado a "
                                            "[SI-00000001/07] confirma ?"});
  EXPECT_EQ(valor("select count(*) from venda"), "2");
  // "SIM": both go, the pair with the document.
  p.roteiro.responde("SIM");
  EXPECT_TRUE(arq_->Exclui());
  EXPECT_EQ(valor("select count(*) from venda"), "0");
  // Nothing to delete in item mode.
  documento("Venda", "1", "VN-00000001/07", {}, {}, {"VendaExcluir"});
  tela_.modoItens = true;
  EXPECT_THROW(arq_->Exclui(), EAbort);
  EXPECT_EQ(ultima(), "ana não existem dados para excluir !!!");
}

// Deleting LOJA's exit, its item or the whole document, reaches its own pair
// (FILIAL's entry of a transfer), never OUTRA's pair of the same numbers.
TEST_F(ExclusaoMovimentoTest, ParDaTransferenciaPelaEmpresa) {
  for (const char* e : {"FILIAL", "OUTRA"})
    p.executa(QStringLiteral("insert into estoque (codigo,empresa,descricao,saldo,unidade,ativo) values "
                             "('A','%1','PRODUTO A',10,'UN','S')")
                  .arg(QLatin1String(e)));
  const auto par = [this](const QString& Empresa, const QString& Numero, const QString& Tipo, const QString& Placa) {
    p.executa(QStringLiteral("insert into venda (empresa,numero,tipo,cliente,total,data,placa) values "
                             "('%1','%2','%3','JOSE',21,curdate(),'%4')")
                  .arg(Empresa, Numero, Tipo, Placa));
    p.executa(
        QStringLiteral("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade) "
                       "values ('%1','%2','A','PRODUTO A',3,7,21,'%3','UN')")
            .arg(Empresa, Numero, Tipo));
  };
  const auto restantes = [this] {
    return p.linhas(
        "select concat(empresa,' ',numero,':',(select count(*) from vendadet d where d.empresa=v.empresa "
        "and d.numero=v.numero)) from venda v order by empresa,numero");
  };
  for (const bool documentoInteiro : {false, true}) {
    SCOPED_TRACE(documentoInteiro ? "documento" : "ítem");
    for (const char* t : {"venda", "vendadet"}) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    par("OUTRA", "EI-00000001/07", "4", "SI-00000001/07");
    par("OUTRA", "SI-00000001/07", "5", "EI-00000001/07");
    par("FILIAL", "EI-00000001/07", "4", "SI-00000001/07");
    par("LOJA", "SI-00000001/07", "5", "EI-00000001/07");
    reabre("Saída Interna", "SI-00000001/07", {}, {"InternoSaiExcluir"});
    ASSERT_TRUE(arq_->Venda.Locate("recno", valor("select recno from venda where empresa='LOJA'")));
    if (documentoInteiro) {
      p.roteiro.responde("SIM");
      ASSERT_TRUE(excluiDocumento());
    } else {
      ASSERT_TRUE(excluiItem("A"));
    }
    EXPECT_EQ(restantes(), documentoInteiro ? (QStringList{"OUTRA EI-00000001/07:1", "OUTRA SI-00000001/07:1"})
                                            : (QStringList{"FILIAL EI-00000001/07:0", "LOJA SI-00000001/07:0",
                                                           "OUTRA EI-00000001/07:1", "OUTRA SI-00000001/07:1"}));
  }
}

// LOJA's exit to FILIAL with product A in two lines of 3, each of its own
// grid cell (1 at 7, 2 at 9), and its entry written line for line: deleting
// the exit's second line deletes the entry's second, so each document keeps
// the line at 7 of cell 1, where the entry had lost cell 1 and kept cell 2.
TEST_F(ExclusaoMovimentoTest, ParDaTransferenciaComProdutoEmDuasLinhas) {
  p.executa("insert into estoque (codigo,empresa,descricao,saldo,unidade,ativo) values "
            "('A','FILIAL','PRODUTO A',10,'UN','S')");
  transferenciaDeLojaAFilial(48, [this](const char* empresa, const char* numero, const char* tipo) {
    for (const auto& [preco, grade] : {std::pair{"7", "1"}, std::pair{"9", "2"}}) {
      p.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,"
                               "unidade) values ('%1','%2','A','PRODUTO A',3,%3,3*%3,'%4','UN')")
                    .arg(QLatin1String(empresa), QLatin1String(numero), QLatin1String(preco), QLatin1String(tipo)));
      p.executa(QStringLiteral("insert into grademovimento (tabela,empresa,numero,codigo,id_vendadet,id_grade,tipo,"
                               "qtde) select 'vendadet','%1','%2','A',max(recno),%3,'%4',3 from vendadet")
                    .arg(QLatin1String(empresa), QLatin1String(numero), QLatin1String(grade), QLatin1String(tipo)));
    }
  });
  excluiUltimaLinhaDaSaida();
  ASSERT_FALSE(HasFatalFailure());
  const auto linhas = [this](const char* Empresa) {
    return p.linhas(QStringLiteral("select concat(d.qtde+0e0,'x',d.precovenda+0e0,' ',coalesce(g.id_grade,'-')) from "
                                   "vendadet d left join grademovimento g on g.id_vendadet=d.recno where d.empresa='%1' "
                                   "order by d.recno")
                        .arg(QLatin1String(Empresa)));
  };
  EXPECT_EQ(linhas("LOJA"), QStringList{"3x7 1"});
  EXPECT_EQ(linhas("FILIAL"), QStringList{"3x7 1"});
  EXPECT_EQ(valor("select saldo+0e0 from estoque where codigo='A' and empresa='FILIAL'"), "7");
}

// LOJA's exit to FILIAL with A in one line of 3 at 7 and its entry, then a
// second line of 3 at 9 added to the exit alone: deleting that line leaves
// the entry's line, which stands for the other (it was deleted with it).
TEST_F(ExclusaoMovimentoTest, LinhaSemParDaTransferenciaNaoLevaALinhaDaEntrada) {
  p.executa("insert into estoque (codigo,empresa,descricao,saldo,unidade,ativo) values "
            "('A','FILIAL','PRODUTO A',3,'UN','S')");
  transferenciaDeLojaAFilial(21, [this](const char* empresa, const char* numero, const char* tipo) {
    p.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,"
                             "unidade) values ('%1','%2','A','PRODUTO A',3,7,21,'%3','UN')")
                  .arg(QLatin1String(empresa), QLatin1String(numero), QLatin1String(tipo)));
  });
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade) values "
            "('LOJA','SI-00000001/07','A','PRODUTO A',3,9,27,'5','UN')");
  excluiUltimaLinhaDaSaida();
  ASSERT_FALSE(HasFatalFailure());
  const auto linhas = [this](const char* Empresa) {
    return p.linhas(QStringLiteral("select concat(qtde+0e0,'x',precovenda+0e0) from vendadet where empresa='%1' and "
                                   "coalesce(tipo,'')<>'R' order by recno")
                        .arg(QLatin1String(Empresa)));
  };
  EXPECT_EQ(linhas("LOJA"), QStringList{"3x7"});
  EXPECT_EQ(linhas("FILIAL"), QStringList{"3x7"});
  EXPECT_EQ(valor("select saldo+0e0 from estoque where codigo='A' and empresa='FILIAL'"), "3");
}

// Transfers there and back of the same numbers: deleting LOJA's exit, its
// item or the whole document, reaches FILIAL's entry, its pair, never LOJA's
// entry, the pair of FILIAL's exit.
TEST_F(ExclusaoMovimentoTest, ParDaTransferenciaDeIdaEVolta) {
  for (const bool documentoInteiro : {false, true}) {
    SCOPED_TRACE(documentoInteiro ? "documento" : "ítem");
    const QString si = idaEVoltaDeA(3);
    reabre("Saída Interna", si, {}, {"InternoSaiExcluir"});
    ASSERT_TRUE(arq_->Venda.Locate("recno", valor("select recno from venda where empresa='LOJA' and tipo='5'")));
    if (documentoInteiro) {
      p.roteiro.responde("SIM");
      ASSERT_TRUE(excluiDocumento());
    } else {
      arq_->MontaDetalhe("recno");
      ASSERT_TRUE(excluiItem("A"));
    }
    EXPECT_EQ(p.linhas("select concat(v.empresa,' ',v.tipo,':',(select count(*) from vendadet d where "
                       "d.empresa=v.empresa and d.numero=v.numero)) from venda v order by v.empresa,v.tipo"),
              documentoInteiro ? (QStringList{"FILIAL 5:1", "LOJA 4:1"})
                               : (QStringList{"FILIAL 4:0", "FILIAL 5:1", "LOJA 4:1", "LOJA 5:0"}));
    EXPECT_EQ(p.linhas("select concat(empresa,':',saldo+0e0) from estoque where codigo='A' order by empresa"),
              (QStringList{"FILIAL:7", "LOJA:13"}));
  }
}

// LOJA's exit of 3 A to FILIAL, whose entry's goods FILIAL has sold since
// but 2 (at its till "12"): deleting the exit, its item or the whole document,
// would take the 3 back out of FILIAL with its paired entry, where the balance
// may not go negative. Refused with nothing changed, as deleting FILIAL's
// entry itself is, where FILIAL was left at -1.
TEST_F(ExclusaoMovimentoTest, ParDaTransferenciaVendidoNaOutraEmpresaNaoFicaNegativo) {
  DuasEstacoes e(p.amb);
  for (const bool documentoInteiro : {false, true}) {
    SCOPED_TRACE(documentoInteiro ? "documento" : "ítem");
    const QString si = idaEVoltaDeA(3);
    e.B.executa("update estoque set saldo=2 where codigo='A' and empresa='FILIAL'");
    reabre("Saída Interna", si, {}, {"InternoSaiExcluir"});
    ASSERT_TRUE(arq_->Venda.Locate("recno", valor("select recno from venda where empresa='LOJA' and tipo='5'")));
    const QString antes = retrato();
    p.roteiro.limpa();
    if (documentoInteiro) {
      p.roteiro.responde("SIM");
      EXPECT_FALSE(excluiDocumento());
    } else {
      arq_->MontaDetalhe("recno");
      EXPECT_FALSE(excluiItem("A"));
    }
    EXPECT_EQ(ultima(), QStringLiteral("ana, o %1 não foi excluído, nada foi alterado: saldo insuficiente do produto "
                                       "[A PRODUTO A]: Disponível [ 2 ] Solicitado [ 3 ]")
                            .arg(documentoInteiro ? "movimento" : "ítem"));
    EXPECT_EQ(retrato(), antes);
  }
}

// The NF-e that holds a document back is its own company's note of that
// number; another company's note of the same number is not its note.
TEST_F(ExclusaoMovimentoTest, NotaEletronicaDaPropriaEmpresaSegura) {
  const QString nfe = "ana não é possível excluir este movimento pois existe Nota Fiscal Eletrônica associada, será "
                      "necessário fazer o cancelamento da nota !!!";
  for (const char* empresa : {"FILIAL", "LOJA"}) {
    SCOPED_TRACE(empresa);
    p.executa("delete from venda");
    p.executa("delete from danfe");
    p.executa(QStringLiteral("insert into danfe (empresa,numero,notafiscal) values ('%1','VN-1','00000123')")
                  .arg(QLatin1String(empresa)));
    documento("Venda", "1", "VN-00000001/07", "nf='123'", {}, {"VendaExcluir"});
    tela_.modoItens = false;
    p.roteiro.limpa();
    const bool propria = QString(empresa) == u"LOJA";
    if (!propria) p.roteiro.responde("SIM");  // the confirmation, past the note
    try {
      arq_->Exclui();
    } catch (const EAbort&) {
    }
    // Past the note, the sale's own fiscal number holds it.
    EXPECT_EQ(p.roteiro.textos().last(),
              propria ? nfe : "ana, esta venda já tem número de nota fiscal e não deve ser excluída e sim cancelada !!!");
    EXPECT_EQ(valor("select count(*) from venda"), "1");
  }
}

// The note that holds a document back is of the document's own kind: NF-e and
// NFC-e number apart, so the other kind's note of the same number is another
// note; a document of no electronic model is held by either.
TEST_F(ExclusaoMovimentoTest, NotaEletronicaDoProprioModeloSegura) {
  const QString nfe = "ana não é possível excluir este movimento pois existe Nota Fiscal Eletrônica associada, será "
                      "necessário fazer o cancelamento da nota !!!";
  const struct {
    const char *modelo, *tipo;
    bool segura;
  } casos[] = {{"55", "NFE", true},  {"55", "NFC", false}, {"65", "NFC", true},
               {"65", "NFE", false}, {"", "NFC", true},    {"", "NFE", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string("modelo ") + c.modelo + ", nota " + c.tipo);
    p.executa("delete from venda");
    p.executa("delete from danfe");
    p.executa(QStringLiteral("insert into danfe (empresa,numero,tiponfcnfe,notafiscal) values "
                             "('LOJA','VN-1','%1','00000123')")
                  .arg(QLatin1String(c.tipo)));
    documento("Venda", "1", "VN-00000001/07", QStringLiteral("nf='123',modelo='%1'").arg(QLatin1String(c.modelo)), {},
              {"VendaExcluir"});
    tela_.modoItens = false;
    p.roteiro.limpa();
    if (!c.segura) p.roteiro.responde("SIM");  // the confirmation, past the note
    try {
      arq_->Exclui();
    } catch (const EAbort&) {
    }
    EXPECT_EQ(p.roteiro.textos().last(),
              c.segura ? nfe : "ana, esta venda já tem número de nota fiscal e não deve ser excluída e sim cancelada !!!");
    EXPECT_EQ(valor("select count(*) from venda"), "1");
  }
}

// A document takes with it only its own entries and till rows (its number, or
// its number and a suffix), not those of another document of the same customer
// whose number begins with its own.
TEST_F(ExclusaoMovimentoTest, SoAsEntradasEOCaixaDoProprioDocumento) {
  documento("Venda", "1", "VN-00000001/07", {}, {}, {"VendaExcluir"});
  cabecalho("venda", "VN-00000001/071", "1", "JOSE", 0, "data=curdate()");
  for (const char* d : {"VN-00000001/07-F01", "VN-00000001/07-FR", "VN-00000001/071", "VN-00000001/071-F01"}) {
    financeiro("recpag", QString::fromLatin1(d), "JOSE", 2, 40);
    p.executa(QStringLiteral("insert into caixa (empresa,documento,valor) values ('LOJA','%1',40)").arg(QLatin1String(d)));
  }
  reabre("Venda", "VN-00000001/07", {}, {"VendaExcluir"});
  p.roteiro.responde("SIM");  // the confirmation
  ASSERT_TRUE(excluiDocumento()) << p.roteiro.textos().join("\n").toStdString();
  EXPECT_FALSE(p.roteiro.textos().join(u' ').contains(QLatin1String("/071")));
  EXPECT_EQ(valor("select group_concat(documento order by recno) from recpag"), "VN-00000001/071,VN-00000001/071-F01");
  EXPECT_EQ(valor("select group_concat(documento order by recno) from caixa"), "VN-00000001/071,VN-00000001/071-F01");
  EXPECT_EQ(valor("select group_concat(numero) from venda"), "VN-00000001/071");
}

// A sale keeping a line removed from it ("R") whose serial went back on hand
// at the removal and has since been sold elsewhere: deleting the sale gives the
// sold line's serial back, never the removed line's.
TEST_F(ExclusaoMovimentoTest, LinhaRemovidaNaoDevolveSeuSerial) {
  documento("Venda", "1", "VN-00000001/07", {}, {}, {"VendaExcluir"});
  p.executa("insert into seriecp (empresa,numero,codigo,codigobarra) values ('LOJA','CP-9','A','SER8'),"
            "('LOJA','CP-9','A','SER9')");
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade,"
            "codigofornecedor) values ('LOJA','VN-00000001/07','A','PRODUTO A',1,20,20,'1','UN','SER8'),"
            "('LOJA','VN-00000001/07','A','PRODUTO A',1,20,20,'R','UN','SER9')");
  reabre("Venda", "VN-00000001/07", {}, {"VendaExcluir"});
  p.roteiro.responde("SIM");  // the confirmation
  ASSERT_TRUE(excluiDocumento()) << p.roteiro.textos().join("\n").toStdString();
  EXPECT_EQ(valor("select group_concat(codigobarra) from serie"), "SER8");
}

TEST_F(ExclusaoMovimentoTest, DocumentosLigadosConsignacaoEReserva) {
  // A sale made from a quotation: its internal exits and entries go with it.
  vendaDoOrcamento();
  p.executa("insert into caixa (empresa,documento,valor) values ('LOJA','VN-00000001/07',40)");
  reabre("Venda", "VN-00000001/07", {}, {"VendaExcluir"});
  p.roteiro.responde("SIM");  // the sale has a movement made from it
  p.roteiro.responde("SIM");  // the confirmation
  ASSERT_TRUE(excluiDocumento());
  EXPECT_EQ(orfaos("VN-00000001/07"), QStringList());
  EXPECT_EQ(valor("select count(*) from venda"), "0");
  EXPECT_EQ(saldo("A"), 100);
  EXPECT_EQ(saldo("B"), 100);
  // A consigned sale: its return and the sale made from it go; its entries and
  // till rows stay.
  documento("Venda Consignada", "A", "VC-00000001/07", "placa='OBJ1'", {}, {"ConsignacaoExcluir"});
  ASSERT_TRUE(digita("A", {"qtde=5"}));
  cabecalho("venda", "CD-00000001/07", "B", "JOSE", 0, "placa='OBJ1'");
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade) values "
            "('LOJA','CD-00000001/07','A','PRODUTO A',2,20,40,'B','UN')");
  cabecalho("venda", "VN-00000002/07", "1", "JOSE", 0, "placa='VC-00000001/07'");
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade) values "
            "('LOJA','VN-00000002/07','A','PRODUTO A',3,20,60,'1','UN')");
  p.executa("update estoque set saldo=100-5+2-3 where codigo='A'");
  financeiro("recpag", "VC-00000001/07-1", "JOSE", 2, 100);
  p.executa("insert into caixa (empresa,documento,valor) values ('LOJA','VC-00000001/07',100)");
  reabre("Venda Consignada", "VC-00000001/07", {}, {"ConsignacaoExcluir"});
  p.roteiro.responde("SIM");
  ASSERT_TRUE(excluiDocumento()) << p.roteiro.textos().join("\n").toStdString();
  EXPECT_EQ(valor("select count(*) from venda"), "0");
  EXPECT_EQ(valor("select count(*) from vendadet"), "0");
  EXPECT_EQ(saldo("A"), 100);
  QStringList ficaram = orfaos("VC-00000001/07");
  ficaram.sort();
  EXPECT_EQ(ficaram, QStringList({"caixa", "recpag"}));
  EXPECT_TRUE(arq_->ExclusaoItemLiberada);
  EXPECT_EQ(recontagem(), "0");
  // A reservation: each deleted item's own product recounted after the commit
  // (from its movements: none is left, so both come to 0), then the reserved
  // quantities.
  documento("Reserva", "H", "RS-00000001/07", {}, {}, {"ReservaExcluir"});
  ASSERT_TRUE(digita("A", {"qtde=4"}));
  ASSERT_TRUE(digita("B", {"qtde=1"}));
  reabre("Reserva", "RS-00000001/07", {}, {"ReservaExcluir"});
  p.roteiro.responde("SIM");
  ASSERT_TRUE(excluiDocumento());
  EXPECT_EQ(valor("select group_concat(concat(codigo,saldo+0e0,'/',reservado+0e0) order by codigo) from estoque "
                  "where codigo in ('A','B')"),
            "A0/0,B0/0");
}

// Each company numbers its own documents: the sale made from a quotation takes
// its own company's internal exits that name it, never another company's exit
// that names that company's sale of the same number.
TEST_F(ExclusaoMovimentoTest, VendaDoOrcamentoSoLevaAsSaidasDaPropriaEmpresa) {
  p.executa("insert into estoque (codigo,empresa,descricao,saldo,precovenda,unidade,ativo,reservado) values "
            "('B','FILIAL','PRODUTO B',97,20,'UN','S',0)");
  vendaDoOrcamento();
  p.executa("insert into venda (empresa,numero,tipo,cliente,total,data,placa) values "
            "('FILIAL','SI-00000001/07','5','JOSE',12,curdate(),'VN-00000001/07')");
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade) values "
            "('FILIAL','SI-00000001/07','B','PRODUTO B',3,4,12,'5','UN')");
  reabre("Venda", "VN-00000001/07", {}, {"VendaExcluir"});
  p.roteiro.responde("SIM");  // the sale has a movement made from it
  p.roteiro.responde("SIM");  // the confirmation
  ASSERT_TRUE(excluiDocumento()) << p.roteiro.textos().join("\n").toStdString();
  EXPECT_EQ(valor("select group_concat(concat(empresa,' ',numero)) from venda"), "FILIAL SI-00000001/07");
  EXPECT_EQ(valor("select group_concat(concat(empresa,' ',numero,' ',codigo,qtde+0e0)) from vendadet"),
            "FILIAL SI-00000001/07 B3");
  EXPECT_EQ(valor("select group_concat(concat(empresa,' ',codigo,'=',saldo+0e0) order by empresa,codigo) from estoque "
                  "where codigo in ('A','B')"),
            "FILIAL B=97,LOJA A=100,LOJA B=100");
}

// A sale made at the till, from a quotation or not, took B from FILIAL's
// stock: its deletion takes its internal entry in LOJA and its exit in FILIAL,
// FILIAL's stock back, and leaves the ones FILIAL's sale of the same number
// wrote; rows written with the sale's company and rows written before alike.
TEST_F(ExclusaoMovimentoTest, VendaDoCaixaLevaSeusInternosEmQualquerEmpresa) {
  for (const bool doOrcamento : {true, false})
    for (const bool comEmpresaPar : {true, false}) {
      SCOPED_TRACE(doOrcamento ? "do orçamento" : "sem objeto");
      SCOPED_TRACE(comEmpresaPar ? "com a empresa do par" : "gravados antes");
      for (const char* t : {"venda", "vendadet"}) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
      p.executa("delete from estoque where empresa='FILIAL'");
      p.executa("update estoque set saldo=100");
      p.executa("insert into estoque (codigo,empresa,descricao,saldo,precovenda,unidade,ativo,reservado) values "
                "('B','FILIAL','PRODUTO B',100,20,'UN','S',0)");
      if (doOrcamento) {
        vendaDoOrcamento();
      } else {
        documento("Venda", "1", "VN-00000001/07", {}, {}, {"VendaExcluir"});
        ASSERT_TRUE(digita("A", {"qtde=2"}));
      }
      internosDaVendaNoCaixa("LOJA", "VN-00000001/07", "FILIAL", "EI-00000010/07", "SI-00000010/07", "B", 1,
                             comEmpresaPar);
      internosDaVendaNoCaixa("FILIAL", "VN-00000001/07", "LOJA", "EI-00000020/07", "SI-00000020/07", "B", 2,
                             comEmpresaPar);
      reabre("Venda", "VN-00000001/07", {}, {"VendaExcluir"});
      if (doOrcamento) p.roteiro.responde("SIM");  // the sale has a movement made from it
      p.roteiro.responde("SIM");                   // the confirmation
      ASSERT_TRUE(excluiDocumento()) << p.roteiro.textos().join("\n").toStdString();
      EXPECT_EQ(p.linhas("select concat(v.empresa,' ',v.numero,':',(select count(*) from vendadet d where "
                         "d.empresa=v.empresa and d.numero=v.numero)) from venda v order by v.empresa,v.numero"),
                (QStringList{"FILIAL EI-00000020/07:1", "LOJA SI-00000020/07:1"}));
      // LOJA's B: 100 less FILIAL's sale's 2; FILIAL's: 100 and that sale's entry.
      EXPECT_EQ(valor("select group_concat(concat(empresa,' ',codigo,'=',saldo+0e0) order by empresa,codigo) from "
                      "estoque where codigo in ('A','B')"),
                "FILIAL B=102,LOJA A=100,LOJA B=98");
    }
}

// A sale of an exchange deleted on the screen takes the return of the goods
// given back along, as the user was asked, with its stock and its till row;
// another company's till row of that number stays.
TEST_F(ExclusaoMovimentoTest, VendaDaTrocaLevaADevolucao) {
  p.executa("update estoque set saldo=100");
  documento("Venda", "1", "VN-00000001/07", {}, {}, {"VendaExcluir"});
  ASSERT_TRUE(digita("A", {"qtde=2"}));
  PlantaTrocaDaVenda(p, "LOJA", "VN-00000001/07", "DV-00000031/07", "A", 1);
  p.executa("insert into caixa (empresa,documento,valor) values ('FILIAL','DV-00000031/07',10)");
  reabre("Venda", "VN-00000001/07", {}, {"VendaExcluir"});
  p.roteiro.responde("SIM");  // the return that names the sale is deleted too
  p.roteiro.responde("SIM");  // the confirmation
  ASSERT_TRUE(excluiDocumento()) << p.roteiro.textos().join("\n").toStdString();
  EXPECT_EQ(valor("select count(*) from venda where numero='DV-00000031/07'"), "0");
  EXPECT_EQ(valor("select count(*) from vendadet where numero='DV-00000031/07'"), "0");
  EXPECT_EQ(valor("select group_concat(empresa) from caixa where documento='DV-00000031/07'"), "FILIAL");
  // 100 - 2 sold + 1 given back, then the sale's 2 back and the return's 1 out.
  EXPECT_EQ(valor("select saldo+0e0 from estoque where empresa='LOJA' and codigo='A'"), "100");
}

// The return of the exchange holds an NF-e of its own, issued before the
// deletion or by 12 while it runs: the sale deleted, or its item (either takes
// the return along), is refused naming the return, nothing deleted, where the
// return the authority holds went with the sale.
TEST_F(ExclusaoMovimentoTest, NotaDaDevolucaoDaTrocaSeguraAVenda) {
  DuasEstacoes e(p.amb);
  const QStringList emissao{
      "update venda set nf='000079',modelo='55' where numero='DV-00000031/07'",
      "insert into danfe (empresa,numero,tiponfcnfe,notafiscal) values ('LOJA','DV-00000031/07','NFE','00000079')"};
  for (const bool documentoInteiro : {true, false})
    for (const bool durante : {false, true}) {
      SCOPED_TRACE(std::string(documentoInteiro ? "documento" : "ítem") +
                   (durante ? ", durante a exclusão" : ", antes da exclusão"));
      semMovimentosNemNotas();
      p.executa("update estoque set saldo=100");
      documento("Venda", "1", "VN-00000001/07", {}, {}, {"VendaExcluir"});
      ASSERT_TRUE(digita("A", {"qtde=2"}));
      PlantaTrocaDaVenda(p, "LOJA", "VN-00000001/07", "DV-00000031/07", "A", 1);
      reabre("Venda", "VN-00000001/07", {}, {"VendaExcluir"});
      const auto retrato = [this] {
        return valor("select concat_ws('#',(select group_concat(numero order by numero) from venda),(select "
                     "group_concat(concat(numero,'/',tipo) order by recno) from vendadet),(select count(*) from "
                     "caixa),(select saldo+0e0 from estoque where empresa='LOJA' and codigo='A'))");
      };
      const QString antes = retrato();
      bool excluiu = true;
      const auto exclui = [&] {
        if (!documentoInteiro) return excluiConfirmando(false);
        p.roteiro.limpa();
        p.roteiro.responde("SIM");  // the return that names the sale is deleted too
        p.roteiro.responde("SIM");  // the confirmation
        return excluiDocumento();
      };
      EXPECT_TRUE(e.B.antesOuSegurando(emissao, durante, "for update", [&] { excluiu = exclui(); }));
      EXPECT_FALSE(excluiu);
      EXPECT_EQ(ultima(), "ana não é possível excluir este movimento pois existe Nota Fiscal Eletrônica associada ao "
                          "movimento vinculado [DV-00000031/07], será necessário fazer o cancelamento da nota !!!");
      EXPECT_EQ(retrato(), antes);
    }
}

// A sale paid with its customer's loyalty bonus, deleted on the movement screen: the
// bonus it spent goes back to the customer, the other sale's use kept.
TEST_F(ExclusaoMovimentoTest, VendaDevolveOBonusQueGastou) {
  documento("Venda", "1", "VN-00000001/07", {}, {}, {"VendaExcluir"});
  ASSERT_TRUE(digita("A", {"qtde=2"}));
  PlantaBonusDaVenda(p, "LOJA", "VN-00000001/07");
  reabre("Venda", "VN-00000001/07", {}, {"VendaExcluir"});
  p.roteiro.responde("SIM");  // the confirmation
  ASSERT_TRUE(excluiDocumento()) << p.roteiro.textos().join("\n").toStdString();
  EXPECT_EQ(BonusDoCliente(p), (QStringList{"0 -", "0 -", "3 VN-99999999"}));
}

// The same for a service order paid with the bonus at the till.
TEST_F(ExclusaoMovimentoTest, OrdemDeServicoDevolveOBonusQueGastou) {
  cabecalho("os", "OS-00000001/07", "0", "JOSE", 0, "data=curdate()");
  reabre("Ordem de Serviço", "OS-00000001/07", {}, {"osexcluir"});
  ASSERT_TRUE(digita("A", {"qtde=2"}));
  PlantaBonusDaVenda(p, "LOJA", "OS-00000001/07", QStringLiteral("os"));
  reabre("Ordem de Serviço", "OS-00000001/07", {}, {"osexcluir"});
  p.roteiro.responde("SIM");  // the confirmation
  ASSERT_TRUE(excluiDocumento()) << p.roteiro.textos().join("\n").toStdString();
  EXPECT_EQ(valor("select count(*) from os where numero='OS-00000001/07'"), "0");
  EXPECT_EQ(BonusDoCliente(p), (QStringList{"0 -", "0 -", "3 VN-99999999"}));
}

// A cancelled sale's record keeps the bonus figure of the sale it was, whose
// bonus went back to the customer (or on with the kept sale) when it was
// cancelled: deleting that record gives back nothing more, where it gave back
// the bonus another sale spent.
TEST_F(ExclusaoMovimentoTest, VendaCanceladaNaoDevolveBonusDeOutraVenda) {
  documento("Cancelada", "C", "CV-00000001/07", "placa='VN-00000001/07'", {}, {"canceladaexcluir"});
  PlantaBonusDaVenda(p, "LOJA", "CV-00000001/07");
  // Its own sale's use already given back: only the other sale's 3,00 is used.
  p.executa("update clientefidelidade set valorutilizado=0,numeroutilizado=null where numeroutilizado<>'VN-99999999'");
  reabre("Cancelada", "CV-00000001/07", {}, {"canceladaexcluir"});
  ASSERT_TRUE(excluiDocumento()) << p.roteiro.textos().join("\n").toStdString();
  EXPECT_EQ(valor("select count(*) from venda where numero='CV-00000001/07'"), "0");
  EXPECT_EQ(BonusDoCliente(p), (QStringList{"0 -", "0 -", "3 VN-99999999"}));
}

// A sale captured from a terminal keeps each item's own stock company in
// empresabaixa (the capture took the stock out of that company's row):
// deleting an item or the whole document on the movement screen gives it back
// to that company, never to the document's.
TEST_F(ExclusaoMovimentoTest, VendaCapturadaDevolveAEmpresaDoEstoque) {
  for (const char* c : {"A", "B"})
    p.executa(QStringLiteral("insert into estoque (codigo,empresa,descricao,saldo,precovenda,unidade,ativo,reservado) "
                             "values ('%1','DEP','PRODUTO %1',100,20,'UN','S',0)")
                  .arg(QLatin1String(c)));
  documento("Venda", "1", "VN-00000001/07", {}, {}, {"VendaExcluir"});
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade,empresabaixa) "
            "values ('LOJA','VN-00000001/07','A','PRODUTO A',2,20,40,'1','UN','DEP'),"
            "('LOJA','VN-00000001/07','B','PRODUTO B',3,20,60,'1','UN','DEP')");
  p.executa("update estoque set saldo=saldo-2 where codigo='A' and empresa='DEP'");
  p.executa("update estoque set saldo=saldo-3 where codigo='B' and empresa='DEP'");
  const auto saldos = [this] {
    return valor("select group_concat(concat(empresa,codigo,'=',saldo+0e0) order by empresa,codigo) from estoque "
                 "where codigo in ('A','B')");
  };
  reabre("Venda", "VN-00000001/07", {}, {"VendaExcluir"});
  ASSERT_TRUE(excluiItem("A"));
  EXPECT_EQ(saldos(), "DEPA=100,DEPB=97,LOJAA=100,LOJAB=100");
  reabre("Venda", "VN-00000001/07", {}, {"VendaExcluir"});
  p.roteiro.responde("SIM");  // the confirmation
  ASSERT_TRUE(excluiDocumento()) << p.roteiro.textos().join("\n").toStdString();
  EXPECT_EQ(saldos(), "DEPA=100,DEPB=100,LOJAA=100,LOJAB=100");
}


// A document of many items shows its progress while its stock comes back: the
// window made before the transaction, a step each item, closed also when the
// deletion fails; a short one shows none.
TEST_F(ExclusaoMovimentoTest, ProgressoDeUmDocumentoLongo) {
  QStringList comandos;
  DefineApresentadorProgresso([&](const QString&, const QString& Comando, const QString& Texto, int Passo, int Maximo) {
    comandos << Comando + u' ' + Texto + u' ' + QString::number(Passo) + u' ' + QString::number(Maximo);
  });
  const auto monta = [this](int Itens) {
    for (const char* t : {"venda", "vendadet"}) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    cabecalho("venda", "VN-00000001/07", "1", "JOSE", Itens, "data=curdate()");
    for (int i = 0; i < Itens; ++i) item("vendadet", "VN-00000001/07", "A", 1);
    reabre("Venda", "VN-00000001/07");
    p.roteiro.responde("SIM");
  };
  monta(2);
  EXPECT_TRUE(excluiDocumento());
  EXPECT_TRUE(comandos.isEmpty()) << comandos.join('|').toStdString();
  monta(30);
  EXPECT_TRUE(excluiDocumento());
  ASSERT_EQ(comandos.size(), 32) << comandos.join('|').toStdString();
  EXPECT_EQ(comandos.first(), "criar Devolvendo o estoque dos itens... -1 30");
  EXPECT_EQ(comandos.at(30), "andamento Item 30 de 30 1 0");
  EXPECT_EQ(comandos.last(), "fechar  0 0");
  // A failure halfway: the window still closes, and nothing was deleted.
  comandos.clear();
  monta(30);
  int visto = 0;
  kv::teste::defineFalhaLancamento([&](const QString& Sql) {
    if (Sql.startsWith("select", Qt::CaseInsensitive)) return 0;
    return visto++ == 20 ? 1064 : 0;
  });
  EXPECT_FALSE(excluiDocumento());
  kv::teste::defineFalhaLancamento({});
  DefineApresentadorProgresso({});
  EXPECT_EQ(comandos.last(), "fechar  0 0");
  EXPECT_EQ(valor("select count(*) from vendadet"), "30");
}

// What the NF-e or NFC-e of a movement keeps beside it: the documents it
// refers to (under the movement's number and company) and its pickup and
// delivery places (under its header's row and table). The deleted movement
// takes its own and those of the documents deleted with it, so a later
// movement given its number, or its row, sends none of them; another
// company's references of that number and another table's places of that row
// stay, as do the references while a movement of that number is left in the
// other table. A refused deletion keeps them all.
TEST_F(ExclusaoMovimentoTest, ReferenciasELocaisDaNotaSaemComOMovimento) {
  p.executa("delete from nfeconhecimento");
  p.executa("delete from enderecodanfe");
  // The note data of the movement Numero of LOJA in Tabela; its recno.
  const auto planta = [this](const QString& Tabela, const QString& Numero) {
    const QString recno =
        valor(QStringLiteral("select recno from %1 where numero='%2' and empresa='LOJA'").arg(Tabela, Numero));
    p.executa(QStringLiteral("insert into nfeconhecimento (numero,empresa,chvacesso) values ('%1','LOJA',"
                             "'35240112345678000199550010000001231000001230')")
                  .arg(Numero));
    p.executa(QStringLiteral("insert into enderecodanfe (id_clifor,tabelacadastro,id_movimento,tabelamov,"
                             "retiradaentrada) values (1,'cliente',%1,'%2',1),(1,'cliente',%1,'%2',2)")
                  .arg(recno, Tabela));
    return recno;
  };
  // What the note of that movement reads, as its builder keys it:
  // "references/places".
  const auto lidos = [this](const QString& Tabela, const QString& Numero, const QString& Recno,
                            const QString& Empresa = QStringLiteral("LOJA")) -> QString {
    return valor(QStringLiteral("select count(*) from nfeconhecimento where numero='%1' and empresa='%2'")
                     .arg(Numero, Empresa)) +
           u'/' +
           valor(QStringLiteral("select count(*) from enderecodanfe where id_movimento=%1 and tabelamov='%2'")
                     .arg(Recno, Tabela));
  };
  {
    SCOPED_TRACE("venda feita do orçamento, com a saída interna que a acompanha");
    vendaDoOrcamento();
    const QString venda = planta("venda", "VN-00000001/07"), saida = planta("venda", "SI-00000001/07");
    p.executa("insert into nfeconhecimento (numero,empresa,chvacesso) values ('VN-00000001/07','FILIAL','X')");
    p.executa(QStringLiteral("insert into enderecodanfe (id_clifor,tabelacadastro,id_movimento,tabelamov,"
                             "retiradaentrada) values (1,'cliente',%1,'os',2)")
                  .arg(venda));
    reabre("Venda", "VN-00000001/07", {}, {"VendaExcluir"});
    p.roteiro.responde("SIM");  // the sale has a movement made from it
    p.roteiro.responde("SIM");  // the confirmation
    ASSERT_TRUE(excluiDocumento()) << p.roteiro.textos().join("\n").toStdString();
    EXPECT_EQ(lidos("venda", "SI-00000001/07", saida), "0/0");
    EXPECT_EQ(lidos("venda", "VN-00000001/07", venda, "FILIAL"), "1/0");
    EXPECT_EQ(lidos("os", "VN-00000001/07", venda, "FILIAL"), "1/1");
    // A new sale under that number and row.
    cabecalho("venda", "VN-00000001/07", "1", "JOSE", 0, QStringLiteral("recno=") + venda);
    EXPECT_EQ(lidos("venda", "VN-00000001/07", venda), "0/0");
  }
  {
    SCOPED_TRACE("venda consignada, com a devolução que leva");
    p.executa("delete from venda");
    p.executa("delete from vendadet");
    documento("Venda Consignada", "A", "VC-00000001/07", "placa='OBJ1'", {}, {"ConsignacaoExcluir"});
    ASSERT_TRUE(digita("A", {"qtde=5"}));
    cabecalho("venda", "CD-00000001/07", "B", "JOSE", 0, "placa='OBJ1'");
    const QString consignada = planta("venda", "VC-00000001/07"), devolucao = planta("venda", "CD-00000001/07");
    reabre("Venda Consignada", "VC-00000001/07", {}, {"ConsignacaoExcluir"});
    p.roteiro.responde("SIM");
    ASSERT_TRUE(excluiDocumento()) << p.roteiro.textos().join("\n").toStdString();
    EXPECT_EQ(lidos("venda", "VC-00000001/07", consignada), "0/0");
    EXPECT_EQ(lidos("venda", "CD-00000001/07", devolucao), "0/0");
  }
  {
    SCOPED_TRACE("ordem de serviço, e a de um número que uma venda também tem");
    for (const char* n : {"OS-00000001/07", "OS-00000002/07"}) cabecalho("os", n, "0", "JOSE", 0, "data=curdate()");
    cabecalho("venda", "OS-00000002/07", "C", "JOSE", 0);
    const QString os1 = planta("os", "OS-00000001/07"), os2 = planta("os", "OS-00000002/07");
    for (const auto& [numero, recno, ficam] :
         {std::tuple{"OS-00000001/07", os1, "0/0"}, std::tuple{"OS-00000002/07", os2, "1/0"}}) {
      reabre("Ordem de Serviço", numero, {}, {"osexcluir"});
      p.roteiro.limpa();
      ASSERT_TRUE(excluiDocumento()) << p.roteiro.textos().join("\n").toStdString();
      EXPECT_EQ(lidos("os", numero, recno), ficam) << numero;
    }
  }
  {
    SCOPED_TRACE("exclusão recusada: uma entrada paga");
    p.executa("delete from venda");
    p.executa("delete from vendadet");
    cabecalho("venda", "VN-00000003/07", "1", "JOSE", 0);
    financeiro("recpag", "VN-00000003/07-1", "JOSE", 2, 10, "datapagamento='2024-03-11'");
    const QString venda = planta("venda", "VN-00000003/07");
    reabre("Venda", "VN-00000003/07", {}, {"VendaExcluir"});
    p.roteiro.limpa();
    EXPECT_FALSE(excluiDocumento());
    EXPECT_EQ(lidos("venda", "VN-00000003/07", venda), "1/2");
  }
  {
    SCOPED_TRACE("banco sem as tabelas da nota");
    p.executa("delete from recpag");
    p.executa("drop table nfeconhecimento");
    p.executa("drop table enderecodanfe");
    reabre("Venda", "VN-00000003/07", {}, {"VendaExcluir"});
    p.roteiro.limpa();
    EXPECT_TRUE(excluiDocumento()) << p.roteiro.textos().join("\n").toStdString();
    EXPECT_EQ(valor("select count(*) from venda where numero='VN-00000003/07'"), "0");
  }
}

// 12 stores a reference and a place of the sale's note while a0's deletion
// runs, after a0's posting read the sale: they go with the sale, where rows
// read before the deletion alone would have left them.
TEST_F(ExclusaoMovimentoTest, ReferenciaELocalDeOutraEstacaoDuranteAExclusaoSaem) {
  p.executa("delete from nfeconhecimento");
  p.executa("delete from enderecodanfe");
  documento("Venda", "1", "VN-00000001/07", {}, {}, {"VendaExcluir"});
  const QString recno = valor("select recno from venda where numero='VN-00000001/07'");
  DuasEstacoes e(p.amb);
  AntesDoComando outra([](const QString& Sql) { return Sql.startsWith(QLatin1String("delete from enderecodanfe")); },
                       [&] {
                         e.B.executa("insert into nfeconhecimento (numero,empresa,chvacesso) values "
                                     "('VN-00000001/07','LOJA','K1')");
                         e.B.executa(QStringLiteral("insert into enderecodanfe (id_clifor,tabelacadastro,id_movimento,"
                                                    "tabelamov,retiradaentrada) values (1,'cliente',%1,'venda',2)")
                                         .arg(recno));
                       });
  p.roteiro.limpa();
  ASSERT_TRUE(excluiDocumento()) << p.roteiro.textos().join("\n").toStdString();
  EXPECT_TRUE(outra.disparou());
  EXPECT_EQ(valor("select count(*) from nfeconhecimento"), "0");
  EXPECT_EQ(valor("select count(*) from enderecodanfe"), "0");
}

}  // namespace
}  // namespace kvtest
