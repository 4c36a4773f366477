// Two workstations on one shop database, "a0" saving through the movement data
// module and the delivery rules while "12" writes on its own connection
// between a0's read and a0's save: a0 writes only what its user changed, the
// column 12 changed stays, and a column both changed keeps a0's value with a
// notice naming it, shown after the save's transaction.
#include <optional>
#include <QScopeGuard>

#include "db/EstruturaTabelas.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvDialogo.h"
#include "stock/EstEntregaRegras.h"
#include "stock/GrLancamentoSerialRegras.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/tests/EstMovCabecalhoTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvMensagemNoLancamentoTeste.h"

namespace kvtest {
namespace {

class MovimentoDuasEstacoesTest : public EstMovCabecalhoTeste {
public:
  void SetUp() override {
    EstMovCabecalhoTeste::SetUp();
    estacoes_ = std::make_unique<DuasEstacoes>(p.amb);
    for (const char* t : {"unidade", "kit", "validade"}) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("insert into unidade (descricao,unidade,relacao) values ('UN','UN',1)");
    p.executa("insert into estoque (codigo,empresa,descricao,saldo,precovenda,unidade,ativo,reservado) values "
              "('A','LOJA','PRODUTO A',10,20,'UN','S',0)");
  }
  // The return CD-00000002/07 opened by a supervisor, its item A edited to 2.
  void editaDevolucaoEm2() {
    abre("Devolução Venda Consignada", {"DevConsignacaoAlterar", "DevConsignacaoValor", "vendaalterar", "VendaValor"},
         [](SessaoMovimento& s) { s.Base.Login.TipoUsuario = QStringLiteral("SUPERVISOR"); });
    ASSERT_TRUE(arq_->Venda.Locate("numero", "CD-00000002/07"));
    arq_->ScrollVenda();
    TZQuery& it = arq_->Itens();
    ASSERT_TRUE(it.Locate("codigo", "A"));
    it.Edit();
    it.FieldByName("qtde")->SetText("2");
  }
  void TearDown() override {
    EstMovCabecalhoTeste::TearDown();
    estacoes_.reset();
  }
  // The type opened on workstation a0's connections (or on the program's, for
  // the items, whose PIS/COFINS routine writes on the program's connection),
  // on its document Numero.
  void abreEmA(const QString& Tipo, const QString& Numero, bool ConexoesDeA = true) {
    abre(Tipo,
         {"vendaalterar", "VendaValor", "VendaMudaVendaPaga", "osalterar", "osalteravalor", "OrcamentoAlterar",
          "orcamentovalor", "vendaalterarvendedor", "vendaalteralivre"},
         [this, ConexoesDeA](SessaoMovimento& s) {
           if (ConexoesDeA) s.Base = A().Sessao(s.Base);
         });
    ASSERT_TRUE(arq_->Venda.Locate("numero", Numero));
    arq_->ScrollVenda();
  }
  const EstacaoTeste& A() const { return estacoes_->A; }
  const EstacaoTeste& B() const { return estacoes_->B; }
  // Posts the item being edited: false when the save refused it (told, EAbort).
  static bool posta(TZQuery& Item) {
    try {
      Item.Post();
    } catch (const EAbort&) {
      return false;
    }
    return true;
  }
  // Posts the item while 12 deletes with Exclui: committed just before a0's
  // posting begins (after a0's checks), or still being committed while a0's
  // posting waits on the rows (its statement holding Espera). Whether it
  // was stored.
  bool postaComExclusaoEm12(TZQuery& Item, const QString& Exclui, const QString& Espera, bool Durante) {
    bool gravou = true;
    if (Durante) {
      EXPECT_TRUE(B().seguraAteOutraEsperar({Exclui}, Espera, [&] { gravou = posta(Item); }));
    } else {
      AntesDoComando meio([](const QString&) { return true; }, [&] { B().executa(Exclui); });
      gravou = posta(Item);
      EXPECT_TRUE(meio.disparou());
    }
    return gravou;
  }
  // The shop sends to expedition only a movement with its payment while the
  // guard lives.
  auto exigePagamentoNaExpedicao() {
    p.executa("delete from cfblob where nome='expedicaopagamentoassociado'");
    p.executa("insert into cfblob (nome,status) values ('expedicaopagamentoassociado','T')");
    return qScopeGuard([this] { p.executa("delete from cfblob where nome='expedicaopagamentoassociado'"); });
  }
  // The sale VN-00000001/07 of 40 for JOSE (further header columns Extra) with
  // one item and its receivable Documento of 40, opened at a0; no expedition
  // drawn yet.
  void vendaComPagamentoParaExpedicao(const QString& Extra, const QString& Documento) {
    const QString numero = QStringLiteral("VN-00000001/07");
    for (const char* t : {"venda", "vendadet", "recpag"}) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("update contador set expedicao=0");
    cabecalho("venda", numero, "1", "JOSE", 40, Extra);
    item("vendadet", numero, "A", 40);
    p.executa(QStringLiteral("insert into recpag (empresa,documento,cliente,tipo,valorprevisto,datavencimento) values "
                             "('LOJA','%1','JOSE',2,40,'2024-04-10')")
                  .arg(Documento));
    abreEmA("Venda", numero);
    ASSERT_FALSE(arq_->RecPag.IsEmpty());
  }
  // The first row of a select on workstation 12's connection, columns joined by "|".
  QString deB(const QString& Sql) const { return B().linhas(Sql).value(0); }
  std::unique_ptr<DuasEstacoes> estacoes_;
};

// The issue's sale: a0 types only an observation while 12 wrote the NFC-e's
// number and a new seller; an order and a quotation the same. Then both change
// the observation: a0's stays and a0 is told, after the transaction.
TEST_F(MovimentoDuasEstacoesTest, CabecalhoGravaSoOQueOUsuarioMudou) {
  const struct {
    const char *Tipo, *Tabela, *Numero, *Codigo, *DeB;
    QString Conferido;  // the columns read back: 12's kept, a0's written
  } casos[] = {
      {"Venda", "venda", "VN-00000001/07", "1", "nf='000123',serie='1',cnf='4455',emissao=now(),vendedor='Pedro Lima'",
       "000123|1|4455|Pedro Lima|entregar à tarde"},
      {"Ordem de Serviço", "os", "OS-00000001/07", "0", "vendedor='Pedro Lima'", "|||Pedro Lima|entregar à tarde"},
      {"Orçamento", "os", "OR-00000001/07", "3", "vendedor='Pedro Lima'", "|||Pedro Lima|entregar à tarde"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Tipo);
    cabecalho(c.Tabela, c.Numero, c.Codigo, "JOSE", 10, "data=curdate(),vendedor='Maria Souza',natureza='5102'");
    abreEmA(QString::fromUtf8(c.Tipo), c.Numero);
    ASSERT_TRUE(edita());
    B().executa(QStringLiteral("update %1 set %2 where numero='%3'").arg(c.Tabela, c.DeB, c.Numero));
    define("observacao", "entregar à tarde");
    p.roteiro.limpa();
    ASSERT_TRUE(grava()) << ultima().toStdString();
    EXPECT_TRUE(p.roteiro.textos().isEmpty()) << ultima().toStdString();
    EXPECT_EQ(deB(QStringLiteral("select concat_ws('|',coalesce(nf,''),coalesce(serie,''),coalesce(cnf,''),"
                                       "vendedor,observacao) from %1 where numero='%2'")
                            .arg(c.Tabela, c.Numero)),
              c.Conferido);
    EXPECT_EQ(campo("vendedor"), "Pedro Lima") << "the list read again shows the row as stored";
  }
  // Both change one column: a0's value is written and a0 is told which.
  abreEmA("Venda", "VN-00000001/07");
  ASSERT_TRUE(edita());
  B().executa("update venda set observacao='de 12',placa='ABC1234' where numero='VN-00000001/07'");
  define("observacao", "de a0");
  p.roteiro.limpa();
  // Whether a transaction was open on a0's connection when each message came.
  QList<bool> emTransacao;
  const kv::ApresentadorMensagem roteiro = kv::apresentadorMensagem();
  kv::defineApresentadorMensagem([&](const kv::PedidoMensagem& m) {
    emTransacao << EmLancamento(A().Rede.get());
    return roteiro(m);
  });
  const bool gravou = grava();
  kv::defineApresentadorMensagem(roteiro);
  ASSERT_TRUE(gravou);
  EXPECT_EQ(emTransacao, QList<bool>{false});
  EXPECT_EQ(p.roteiro.textos(),
            QStringList{"ana, outra estação alterou Venda VN-00000001/07 enquanto você o editava; ficou gravado o que "
                        "você digitou:\r\ncampo [observacao]: era [entregar à tarde], a outra estação gravou [de 12], "
                        "ficou [de a0]\r\nConfira o registro !!!"});
  EXPECT_EQ(deB("select concat(observacao,'|',placa,'|',vendedor) from venda where numero='VN-00000001/07'"),
            "de a0|ABC1234|Pedro Lima");
  EXPECT_EQ(valor("select count(*) from " + NomeTabelaLog(AgoraServidor()) +
                  " where operacao='Alteração Simultânea' and detalhe like '%[de 12]%'"),
            "1");
}

// An item: 12 changes the price and the seller while a0 changes the quantity;
// then 12 changes the quantity while a0 changes the price. The line is stored
// with both changes, its total computed on them, and the stock moved by a0's
// change only.
TEST_F(MovimentoDuasEstacoesTest, ItemGravaSoOQueOUsuarioMudou) {
  cabecalho("venda", "VN-00000001/07", "1", "JOSE", 40, "data=curdate()");
  item("vendadet", "VN-00000001/07", "A", 40);
  p.executa("update vendadet set qtde=2,precovenda=20,vendedor='',unidade='UN' where numero='VN-00000001/07'");
  const struct {
    const char *DeB, *Coluna, *Texto;
    QString Conferido, Saldo, Aviso;  // the line as stored, the stock, the notice of the total both changed
  } casos[] = {
      {"precovenda=18,total=36,vendedor='Pedro Lima'", "qtde", "3", "3|18|54|Pedro Lima", "9",
       "ana, outra estação alterou o ítem A de VN-00000001/07 enquanto você o editava; ficou gravado o que você "
       "digitou:\r\ncampo [total]: era [40,00], a outra estação gravou [36,00], ficou [54,00]\r\nConfira o registro !!!"},
      {"qtde=5,total=90", "precovenda", "22", "5|22|110|Pedro Lima", "9",
       "ana, outra estação alterou o ítem A de VN-00000001/07 enquanto você o editava; ficou gravado o que você "
       "digitou:\r\ncampo [total]: era [54,00], a outra estação gravou [90,00], ficou [110,00]\r\nConfira o registro "
       "!!!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Coluna);
    abreEmA("Venda", "VN-00000001/07", false);
    TZQuery& it = arq_->Itens();
    ASSERT_TRUE(it.Locate("codigo", "A"));
    it.Edit();
    B().executa(QStringLiteral("update vendadet set %1 where numero='VN-00000001/07'").arg(QString::fromLatin1(c.DeB)));
    it.FieldByName(QString::fromLatin1(c.Coluna))->SetText(QString::fromLatin1(c.Texto));
    p.roteiro.limpa();
    try {
      it.Post();
    } catch (const EAbort&) {
      FAIL() << "refused: " << p.roteiro.textos().join("\n").toStdString();
    }
    EXPECT_EQ(p.roteiro.textos(), QStringList{c.Aviso});
    EXPECT_EQ(deB("select concat_ws('|',cast(qtde as double),cast(precovenda as double),cast(total as double),"
                        "vendedor) from vendadet"),
              c.Conferido);
    EXPECT_EQ(deB("select cast(saldo as double) from estoque where codigo='A'"), c.Saldo);
  }
}

// The last units: a0 raises a sale's item (or lowers a purchase's) past what
// is left once 12 took the last unit after a0's quantity was checked. Where
// the balance may not go negative, a0's item is refused, with the product and
// its balance named, and nothing of it is stored; where it may, it is stored.
TEST_F(MovimentoDuasEstacoesTest, UltimaUnidadeTiradaPorOutraEstacaoRecusaOItem) {
  const struct {
    const char *Tipo, *Codigo;
    double Antes, Depois;
    bool Negativo;
    QString Qtde, Saldo, Aviso;
  } casos[] = {
      {"Venda", "1", 1, 2, false, "1", "0",
       "ana, o ítem não foi gravado, nada foi alterado: saldo insuficiente do produto [A PRODUTO A]: Disponível [ 0 ] "
       "Solicitado [ 1 ]"},
      {"Compra", "2", 3, 1, false, "3", "1",
       "ana, o ítem não foi gravado, nada foi alterado: saldo insuficiente do produto [A PRODUTO A]: Disponível [ 1 ] "
       "Solicitado [ 2 ]"},
      {"Venda", "1", 1, 2, true, "2", "-1", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.Tipo) + (c.Negativo ? " com saldo negativo" : ""));
    for (const char* t : {"venda", "vendadet"}) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    const QString numero = QStringLiteral("VN-00000001/07");
    cabecalho("venda", numero, c.Codigo, "JOSE", 10, "data=curdate()");
    item("vendadet", numero, "A", 10, c.Codigo);
    p.executa(QStringLiteral("update vendadet set qtde=%1,precovenda=10,total=%2,unidade='UN'")
                  .arg(c.Antes)
                  .arg(c.Antes * 10));
    p.executa(QStringLiteral("update estoque set saldo=%1 where codigo='A'").arg(c.Depois > c.Antes ? 1 : 2));
    abre(QString::fromUtf8(c.Tipo), {"vendaalterar", "VendaValor", "compraalterar", "CompraValor"},
         [&](SessaoMovimento& s) { s.Config.EstoqueNegativo = c.Negativo; });
    ASSERT_TRUE(arq_->Venda.Locate("numero", numero));
    arq_->ScrollVenda();
    TZQuery& it = arq_->Itens();
    ASSERT_TRUE(it.Locate("codigo", "A"));
    it.Edit();
    it.FieldByName("qtde")->SetText(QString::number(c.Depois));
    // 12 takes the last unit after a0's quantity was checked.
    B().executa("update estoque set saldo=saldo-1 where codigo='A'");
    p.roteiro.limpa();
    EXPECT_EQ(posta(it), c.Aviso.isEmpty());
    EXPECT_EQ(p.roteiro.textos().value(0), c.Aviso);
    EXPECT_EQ(deB("select cast(qtde as double) from vendadet where codigo='A'"), c.Qtde);
    EXPECT_EQ(deB("select cast(saldo as double) from estoque where codigo='A'"), c.Saldo);
  }
}

// The nature of operation typed on a sale's item, deleted at 12 after a0's
// checks found it: before a0's item posting, or while it waits for the row.
// a0's item is refused with the check's message and nothing of it is stored.
TEST_F(MovimentoDuasEstacoesTest, NaturezaDoItemExcluidaNoutraEstacaoRecusaOItem) {
  const QString numero = QStringLiteral("VN-00000001/07");
  const QString exclui = QStringLiteral("delete from natureza where codigo='5102'");
  for (const bool durante : {false, true}) {
    SCOPED_TRACE(durante ? "durante o lançamento" : "antes do lançamento");
    for (const char* t : {"venda", "vendadet", "natureza"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("insert into natureza (codigo,descricao) values ('5102','VENDA'),('5405','VENDA ST')");
    cabecalho("venda", numero, "1", "JOSE", 10, "data=curdate()");
    item("vendadet", numero, "A", 10);
    p.executa("update vendadet set natureza='5405',unidade='UN',qtde=1,precovenda=10,total=10");
    abre("Venda", {"vendaalterar", "VendaValor"});
    ASSERT_TRUE(arq_->Venda.Locate("numero", numero));
    arq_->ScrollVenda();
    TZQuery& it = arq_->Itens();
    ASSERT_TRUE(it.Locate("codigo", "A"));
    it.Edit();
    it.FieldByName("natureza")->SetAsString("5102");
    p.roteiro.limpa();
    EXPECT_FALSE(postaComExclusaoEm12(it, exclui, "from natureza", durante));
    EXPECT_EQ(p.roteiro.textos().value(0), "ana, Natureza da Operação não existe, verifique !!!");
    EXPECT_EQ(deB("select group_concat(concat_ws('|',codigo,natureza)) from vendadet"), "A|5405");
    if (it.State() != dsBrowse) it.Cancel();
  }
}

// Every register row an item's checks find (its product, nature of operation,
// IPI and tax codes, unit and required batch), deleted at 12 after a0's checks found
// it (or the product's unit changed there): before a0's posting, or while the posting waits for the row; on a new
// item and on an edit. a0's item is refused with the check's message and
// nothing of it is stored.
TEST_F(MovimentoDuasEstacoesTest, CadastroDoItemExcluidoNoutraEstacaoRecusaOItem) {
  const QString numero = QStringLiteral("VN-00000001/07");
  const struct {
    const char *Cadastro, *Exclui, *Espera, *Recusa;
  } casos[] = {
      {"produto", "delete from estoque where codigo='A'", "from estoque", "ana código de Produto não Existe !!!"},
      // The product kept, its unit changed (the TXT import, the product register).
      {"unidade do produto", "update estoque set unidade='KG' where codigo='A'", "from estoque",
       "ana a Unidade Padrão do Arquivo de Estoque do produto [A] deixou de ser [UN] em outra estação; o ítem não "
       "foi gravado. Corrija a unidade e grave de novo !!!"},
      {"natureza", "delete from natureza", "from natureza", "ana, Natureza da Operação não existe, verifique !!!"},
      {"ipi", "delete from ipi", "from ipi", "ana, código situação tributária do Ipi [ 50 ] não existe, verifique !!!"},
      {"tributo", "delete from tributo", "from tributo",
       "ana, código situação tributária [ 060 ] não existe, verifique !!!"},
      {"unidade", "delete from unidade", "from unidade", "Unidade não Cadastrada !!!"},
      {"lote", "delete from validade", "from validade",
       "ana lote não encontrado para esse código [A] e empresa [LOJA] use F3 para escolher !!!"},
  };
  for (const auto& c : casos)
    for (const bool inclusao : {true, false})
      for (const bool durante : {false, true}) {
        SCOPED_TRACE(std::string(c.Cadastro) + (inclusao ? " novo ítem" : " ítem alterado") +
                     (durante ? " durante o lançamento" : " antes do lançamento"));
        for (const char* t : {"venda", "vendadet", "natureza", "ipi", "tributo", "unidade", "validade"})
          p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
        p.executa("insert into natureza (codigo,descricao) values ('5102','VENDA')");
        p.executa("insert into ipi (codigoipi) values ('50')");
        p.executa("insert into tributo (empresa,codigo,descricao) values ('LOJA','060','SUBSTITUICAO')");
        p.executa("insert into unidade (descricao,unidade,relacao) values ('UN','UN',1)");
        p.executa("insert into validade (empresa,codigo,lote,saldo,validade) values ('LOJA','A','L1',10,'2099-01-01')");
        p.executa("delete from estoque where codigo='A'");
        p.executa("insert into estoque (codigo,empresa,descricao,saldo,precovenda,unidade,ativo,reservado) values "
                  "('A','LOJA','PRODUTO A',10,20,'UN','S',0)");
        cabecalho("venda", numero, "1", "JOSE", inclusao ? 0 : 10, "data=curdate()");
        if (!inclusao) {
          item("vendadet", numero, "A", 10);
          p.executa("update vendadet set natureza='5102',ipicst='50',sittrib='060',unidade='UN',lote='L1'");
        }
        abre("Venda", {"vendaalterar", "VendaValor"},
             [](SessaoMovimento& s) { s.Config.movimentoexigirlote = true; });
        ASSERT_TRUE(arq_->Venda.Locate("numero", numero));
        arq_->ScrollVenda();
        TZQuery& it = arq_->Itens();
        if (inclusao) {
          arq_->IncluiLinha(it);
          it.FieldByName("codigo")->SetText("A");
          for (const char* campo : {"natureza=5102", "ipicst=50", "sittrib=060", "unidade=UN", "lote=L1", "qtde=1"}) {
            const QString v = QString::fromUtf8(campo);
            it.FieldByName(v.section(u'=', 0, 0))->SetText(v.section(u'=', 1));
          }
        } else {
          ASSERT_TRUE(it.Locate("codigo", "A"));
          it.Edit();
          it.FieldByName("qtde")->SetText("2");
        }
        p.roteiro.limpa();
        EXPECT_FALSE(postaComExclusaoEm12(it, QString::fromLatin1(c.Exclui), QString::fromLatin1(c.Espera), durante));
        EXPECT_EQ(p.roteiro.textos().value(0), QString::fromUtf8(c.Recusa));
        EXPECT_EQ(deB("select group_concat(concat_ws('|',codigo,round(qtde))) from vendadet"),
                  QString::fromLatin1(inclusao ? "" : "A|1"));
        if (it.State() != dsBrowse) it.Cancel();
      }
}

// One consignment returned at two workstations: "12" stores a return of 2 of
// the 3 consigned units while "a0" raises its own return from 1 to 2, either
// committed before a0 posts or committed while a0's posting waits for the
// consigned item (a0 having read other rows in it already). a0's item is
// refused with what was consigned and returned, nothing written.
TEST_F(MovimentoDuasEstacoesTest, DevolucaoDeConsignacaoNaoPassaDaConsignada) {
  for (const bool durante : {false, true}) {
    SCOPED_TRACE(durante ? "durante o lançamento" : "antes do lançamento");
    for (const char* t : {"venda", "vendadet"}) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    cabecalho("venda", "VC-00000001/07", "A", "JOSE", 30, "data=curdate()");
    item("vendadet", "VC-00000001/07", "A", 30, "A");
    p.executa("update vendadet set qtde=3,precovenda=10,unidade='UN' where numero='VC-00000001/07'");
    const QString consignado = p.valor("select recno from vendadet where numero='VC-00000001/07'");
    cabecalho("venda", "CD-00000002/07", "B", "JOSE", 10, "data=curdate(),placa='VC-00000001/07'");
    item("vendadet", "CD-00000002/07", "A", 10, "B");
    p.executa("update vendadet set classificacaofiscal='" + consignado + "',unidade='UN' where numero='CD-00000002/07'");
    ASSERT_NO_FATAL_FAILURE(editaDevolucaoEm2());
    TZQuery& it = arq_->Itens();
    const QString outra = "insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,"
                          "classificacaofiscal,unidade) values ('LOJA','CD-00000003/12','A','Produto A',2,10,20,'B','" +
                          consignado + "','UN')";
    p.roteiro.limpa();
    bool gravou = true;
    if (durante)
      B().duranteTransacao({"select recno from vendadet where recno=" + consignado + " for update", outra},
                           [&] { gravou = posta(it); });
    else {
      B().executa(outra);
      gravou = posta(it);
    }
    EXPECT_FALSE(gravou);
    EXPECT_EQ(p.roteiro.textos().value(0),
              "ana, o ítem não foi gravado, nada foi alterado: a quantidade devolvida [2] passa da consignada: "
              "Consignada [ 3 ] já Devolvida [ 2 ]");
    EXPECT_EQ(deB("select cast(qtde as double) from vendadet where numero='CD-00000002/07'"), "1");
  }
}

// The same check counted in units: 3 boxes of 12 consigned, the return edited
// to 2 boxes while the other workstation's return of loose units (12 or 24 of
// them) is committed. 1 box and 2 boxes are the 3 consigned and pass; 2 boxes
// and 2 boxes are over them, told in this return's boxes.
TEST_F(MovimentoDuasEstacoesTest, DevolucaoDeConsignacaoContadaNasUnidades) {
  const struct {
    const char* Outra;  // units the other workstation's return gives back
    bool Grava;
  } casos[] = {{"12", true}, {"24", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Outra);
    for (const char* t : {"venda", "vendadet"}) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    cabecalho("venda", "VC-00000001/07", "A", "JOSE", 360, "data=curdate()");
    item("vendadet", "VC-00000001/07", "A", 360, "A");
    p.executa("update vendadet set qtde=3,qtderelacionada=12,precovenda=120,unidade='UN' where "
              "numero='VC-00000001/07'");
    const QString consignado = p.valor("select recno from vendadet where numero='VC-00000001/07'");
    cabecalho("venda", "CD-00000002/07", "B", "JOSE", 120, "data=curdate(),placa='VC-00000001/07'");
    item("vendadet", "CD-00000002/07", "A", 120, "B");
    p.executa("update vendadet set classificacaofiscal='" + consignado +
              "',qtderelacionada=12,unidade='UN' where numero='CD-00000002/07'");
    ASSERT_NO_FATAL_FAILURE(editaDevolucaoEm2());
    TZQuery& it = arq_->Itens();
    p.roteiro.limpa();
    B().executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,descricao,qtde,qtderelacionada,precovenda,"
                               "total,tipo,classificacaofiscal,unidade) values ('LOJA','CD-00000003/12','A',"
                               "'Produto A',%1,1,10,10*%1,'B','%2','UN')")
                    .arg(QString::fromLatin1(c.Outra), consignado));
    EXPECT_EQ(posta(it), c.Grava) << p.roteiro.textos().join(u'|').toStdString();
    if (c.Grava)
      EXPECT_EQ(deB("select cast(qtde as double) from vendadet where numero='CD-00000002/07'"), "2");
    else
      EXPECT_EQ(p.roteiro.textos().value(0),
                "ana, o ítem não foi gravado, nada foi alterado: a quantidade devolvida [2] passa da consignada: "
                "Consignada [ 3 ] já Devolvida [ 2 ]");
  }
}

// One document's items added at both workstations at once, each passing on
// the items it read: the customer may still buy 500 (a limit of 1000, 500
// owed) and a0 and 12 each add an item of 300 to the same sale; a return may
// be 50 % of the last sale of 100 and each adds 30 to the same return. 12's
// item is stored after a0's checks, or while a0's posting waits for the
// header. a0's item is refused with the limit's answer (asked again on 600)
// or the return's message, nothing of it stored.
TEST_F(MovimentoDuasEstacoesTest, ItensDoMesmoDocumentoNasDuasEstacoesNaoPassamDoLimite) {
  p.executa("update estoque set saldo=100 where codigo='A'");
  p.executa("insert into venda (empresa,numero,tipo,cliente,total,data) values ('LOJA','VN-00000099/07','1','JOSE',"
            "100,'2024-03-01')");
  const struct {
    const char *Tipo, *Numero, *Codigo, *Preco;
    QString Recusa;
    QStringList Limites;
  } casos[] = {
      {"Venda", "VN-00000001/07", "1", "300", "", {"JOSE=300.00", "JOSE=600.00"}},
      {"Devolução do Cliente", "DV-00000001/07", "7", "30",
       "ana o total da Devolução não pode exceder 50 % da última venda VN-00000099/07 R$ 100,00", {}},
  };
  for (const auto& c : casos)
    for (const bool durante : {false, true}) {
      SCOPED_TRACE(std::string(c.Tipo) + (durante ? " durante o lançamento" : " antes do lançamento"));
      p.executa(QStringLiteral("delete from venda where numero='%1'").arg(c.Numero));
      p.executa("delete from vendadet");
      cabecalho("venda", c.Numero, c.Codigo, "JOSE", 0, "data=curdate()");
      abre(QString::fromUtf8(c.Tipo), {"vendaalterar", "VendaValor", "devclientealterar", "devclientevalor"},
           [](SessaoMovimento& s) { s.Config.percentualdevolucaoconsignacao = 50; });
      ASSERT_TRUE(arq_->Venda.Locate("numero", c.Numero));
      arq_->ScrollVenda();
      tela_.limites.clear();
      tela_.limiteDisponivel = Currency(500);
      const QString outro = QStringLiteral("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,"
                                           "total,tipo,unidade) values ('LOJA','%1','A','PRODUTO A',1,%2,%2,'%3','UN')")
                                .arg(c.Numero, c.Preco, c.Codigo);
      p.roteiro.limpa();
      bool gravou = true;
      const auto lanca = [&] {
        TZQuery& it = arq_->Itens();
        arq_->IncluiLinha(it);
        it.FieldByName("codigo")->SetText("A");
        it.FieldByName("qtde")->SetText("1");
        it.FieldByName("precovenda")->SetText(QString::fromLatin1(c.Preco));
        gravou = posta(it);
      };
      if (durante) {
        EXPECT_TRUE(B().seguraAteOutraEsperar(
            {QStringLiteral("select recno from venda where numero='%1' for update").arg(c.Numero), outro},
            // a0's locked reads inside its posting (its checks
            // before the posting read the header too, and must not be taken).
            "for update", lanca));
      } else {
        AntesDoComando meio([](const QString& Sql) { return Sql.startsWith(QLatin1String("select nf,tipo,placa,cliente,frete,total from venda")); },
                            [&] { B().executa(outro); });
        lanca();
        EXPECT_TRUE(meio.disparou());
      }
      EXPECT_FALSE(gravou);
      EXPECT_EQ(p.roteiro.textos().value(0), c.Recusa);
      EXPECT_EQ(tela_.limites, c.Limites);
      EXPECT_EQ(deB("select count(*) from vendadet"), "1");
      tela_.limiteDisponivel = Currency(-1);
    }
}

// A new consignment for JOSE saved at both workstations at once, where the
// settings allow one open consignment per customer: 12's is stored after
// a0's checks, or while a0's posting waits for the customer. a0's is refused
// naming 12's, nothing of it stored.
TEST_F(MovimentoDuasEstacoesTest, ConsignacaoNovaNasDuasEstacoesSoUmaAberta) {
  const QString outra = "insert into venda (empresa,numero,tipo,cliente,data) values ('LOJA','VC-00000001/12','A',"
                        "'JOSE',curdate())";
  for (const bool durante : {false, true}) {
    SCOPED_TRACE(durante ? "durante o lançamento" : "antes do lançamento");
    p.executa("delete from venda");
    abre("Venda Consignada", {"vendaalterar"});
    ASSERT_TRUE(inclui());
    ASSERT_TRUE(define("cliente", "JOSE"));
    p.roteiro.limpa();
    bool gravou = true;
    if (durante) {
      EXPECT_TRUE(B().seguraAteOutraEsperar({"select recno from cliente where fantasia='JOSE' for update", outra},
                                            // only a0's locked reads inside its posting: its checks
                                            // before it read the customer too
                                            "for update", [&] { gravou = grava(); }));
    } else {
      AntesDoComando meio([](const QString&) { return true; }, [&] { B().executa(outra); });
      gravou = grava();
      EXPECT_TRUE(meio.disparou());
    }
    EXPECT_FALSE(gravou);
    EXPECT_EQ(ultima(), "ana não é possível salvar essa consignação pois existe uma pendente de conclusão [LOJA "
                        "VC-00000001/12] definido em configuração !!!");
    EXPECT_EQ(deB("select group_concat(numero) from venda where tipo='A'"), "VC-00000001/12");
    arq_->Venda.Cancel();
  }
}

// The customer, the seller or the nature of operation of a new sale deleted at
// 12 after a0's checks found them: before a0's posting, or while a0's posting
// waits for the row. a0's sale is refused as naming one not registered,
// nothing of it stored.
TEST_F(MovimentoDuasEstacoesTest, ClienteOuVendedorExcluidoNoutraEstacaoRecusaAVenda) {
  const struct {
    const char *Excluido, *DeB;
    QString Recusa;
  } casos[] = {
      {"cliente", "delete from cliente where fantasia='JOSE'", "ana, cliente não cadastrado, Operacao abortada !!!"},
      {"vendedor", "delete from vendedor where nome='Maria Souza'", "ana funcionário/vendedor não cadastrado !!!"},
      {"natureza", "delete from natureza where codigo='5102'", "ana, Natureza da Operação não existe, verifique !!!"},
  };
  for (const auto& c : casos)
    for (const bool durante : {false, true}) {
      SCOPED_TRACE(std::string(c.Excluido) + (durante ? " durante o lançamento" : " antes do lançamento"));
      p.executa("delete from venda");
      if (valor("select count(*) from cliente where fantasia='JOSE'") == "0") cliente("JOSE");
      if (valor("select count(*) from vendedor where nome='Maria Souza'") == "0")
        p.executa("insert into vendedor (nome,id_vendedor,percentual) values ('Maria Souza',1,5)");
      if (valor("select count(*) from natureza where codigo='5102'") == "0")
        p.executa("insert into natureza (codigo,descricao) values ('5102','VENDA')");
      abre("Venda", {"vendaalterar"});
      ASSERT_TRUE(inclui());
      ASSERT_TRUE(define("cliente", "JOSE"));
      ASSERT_TRUE(define("vendedor", "Maria Souza"));
      ASSERT_TRUE(define("natureza", "5102"));
      p.roteiro.limpa();
      bool gravou = true;
      if (durante) {
        EXPECT_TRUE(B().seguraAteOutraEsperar({QString::fromLatin1(c.DeB)}, "lock in share mode",
                                              [&] { gravou = grava(); }));
      } else {
        AntesDoComando meio([](const QString&) { return true; }, [&] { B().executa(QString::fromLatin1(c.DeB)); });
        gravou = grava();
        EXPECT_TRUE(meio.disparou());
      }
      EXPECT_FALSE(gravou);
      EXPECT_EQ(ultima(), c.Recusa);
      EXPECT_EQ(deB("select count(*) from venda"), "0");
      arq_->Venda.Cancel();
    }
}

// The company of a new sale renamed or deleted at 12 after a0's checks found
// it: committed before a0's posting, or still being stored while the posting
// waits for the company's row. a0 is refused naming the company, nothing
// stored, where the sale went in under a name no company bears (after a
// rename's cascade, nothing carries it to the new name).
TEST_F(MovimentoDuasEstacoesTest, EmpresaRenomeadaOuExcluidaNoutraEstacaoRecusaAVenda) {
  const struct {
    const char *Nome, *DeB;
  } casos[] = {
      {"renomeada", "update empresa set descricao='LOJA NOVA' where descricao='LOJA'"},
      {"excluida", "delete from empresa where descricao='LOJA'"},
  };
  for (const auto& c : casos)
    for (const bool durante : {false, true}) {
      SCOPED_TRACE(std::string(c.Nome) + (durante ? " durante o lançamento" : " antes do lançamento"));
      p.executa("delete from venda");
      p.executa("delete from empresa where descricao in ('LOJA','LOJA NOVA')");
      p.executa("insert into empresa (descricao,id_empresa) values ('LOJA',1)");
      if (valor("select count(*) from cliente where fantasia='JOSE'") == "0") cliente("JOSE");
      abre("Venda", {"vendaalterar"});
      ASSERT_TRUE(inclui());
      ASSERT_TRUE(define("cliente", "JOSE"));
      ASSERT_EQ(arq_->Venda.FieldByName("empresa")->AsString(), "LOJA");
      p.roteiro.limpa();
      bool gravou = true;
      if (durante) {
        EXPECT_TRUE(B().seguraAteOutraEsperar({QString::fromLatin1(c.DeB)}, "from empresa%lock in share mode",
                                              [&] { gravou = grava(); }));
      } else {
        // The checks are over: the number is drawn just before the posting.
        AntesDoComando meio([](const QString& Sql) { return Sql.startsWith("update contador set"); },
                            [&] { B().executa(QString::fromLatin1(c.DeB)); });
        gravou = grava();
        EXPECT_TRUE(meio.disparou());
      }
      EXPECT_FALSE(gravou);
      EXPECT_EQ(ultima(), "ana, a empresa [LOJA] foi alterada ou excluída em outra estação, escolha a empresa do "
                          "movimento novamente: nada foi gravado !!!");
      EXPECT_EQ(deB("select count(*) from venda"), "0");
      arq_->Venda.Cancel();
    }
  p.executa("delete from empresa where descricao in ('LOJA','LOJA NOVA')");
  p.executa("insert into empresa (descricao,id_empresa) values ('LOJA',1)");
}

// One new batch L77 of product A bought at both workstations at once: 12's
// purchase of 10 registers it and is still open when a0 posts its purchase of
// 10. a0 finds 12's row (waiting for it) and raises it: one row holds both.
TEST_F(MovimentoDuasEstacoesTest, LoteNovoCompradoNasDuasEstacoesFicaNumaLinha) {
  p.executa("insert into fornec (fantasia) values ('ACME')");
  cabecalho("venda", "CP-00000001/07", "2", "ACME", 0, "data=curdate()");
  abre("Compra", {"compraalterar", "compravalor"}, {});
  ASSERT_TRUE(arq_->Venda.Locate("numero", "CP-00000001/07"));
  arq_->ScrollVenda();
  bool gravou = false;
  const bool esperou = B().seguraAteOutraEsperar(
      {"insert into validade (empresa,codigo,lote,saldo) values ('LOJA','A','L77',10)"}, "from validade where", [&] {
        TZQuery& it = arq_->Itens();
        arq_->IncluiLinha(it);
        it.FieldByName("codigo")->SetText("A");
        it.FieldByName("qtde")->SetText("10");
        it.FieldByName("precovenda")->SetText("8");
        it.FieldByName("lote")->SetText("L77");
        gravou = posta(it);
      });
  EXPECT_TRUE(esperou);
  EXPECT_TRUE(gravou) << p.roteiro.textos().join(u'|').toStdString();
  EXPECT_EQ(deB("select group_concat(saldo+0e0) from validade where empresa='LOJA' and codigo='A' and lote='L77'"),
            "20");
  EXPECT_EQ(deB("select lote from vendadet where numero='CP-00000001/07'"), "L77");
}

// Serials of purchases entered at both workstations at once, 12's entry still
// open when a0 enters its own: the same serial under another purchase, or the
// last serial a purchase item of 1 unit takes. a0 waits for 12 and is refused
// as if 12's entry had been stored before a0's checks, nothing of a0's entry
// written.
TEST_F(MovimentoDuasEstacoesTest, SerialDeCompraEntradoNasDuasEstacoesRecusadoEmA0) {
  p.executa("insert into vendadet (empresa,numero,codigo,qtde,tipo) values ('LOJA','CP-0001','A',1,'2')");
  const QString item = valor("select recno from vendadet where numero='CP-0001'");
  const struct {
    const char* nome;
    QString recnoItem;
    QStringList deB;
    QString espera, recusa, seriecp;
  } casos[] = {
      {"o mesmo serial em outra compra", "",
       {"insert into seriecp (empresa,numero,maquina,codigo,codigobarra) values ('LOJA','CP-0002','12','A','100')"},
       "from seriecp where", "Este Código de Barra já existe para o produto (A LOJA CP-0002) !!!", "CP-0002|100"},
      {"o último serial do item", item,
       {"select recno from vendadet where recno=" + item + " for update",
        "insert into seriecp (empresa,numero,maquina,codigo,codigobarra) values ('LOJA','CP-0001','a0','A','99')"},
       "vendadet",
       "A quantidade de Números de Série [2] está maior que a quantidade da Compra [1], Inclusão Abortada !!!",
       "CP-0001|99"},
  };
  SessaoPrograma s = SessaoDoPrograma();
  s.Rede = A().Rede.get();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const char* t : {"seriecp", "serie"}) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    LancamentoSerial l(s, ItemSerial{"vendadet", "CP-0001", "a0", "A", c.recnoItem, "PRODUTO A", 1, "2", "LOJA"});
    QString recusa;
    EXPECT_TRUE(B().seguraAteOutraEsperar(c.deB, c.espera, [&] { recusa = l.Grava("100"); }));
    EXPECT_EQ(recusa, c.recusa);
    EXPECT_EQ(B().linhas("select concat(numero,'|',codigobarra) from seriecp"), QStringList{c.seriecp});
    EXPECT_EQ(deB("select count(*) from serie"), "0");
    EXPECT_EQ(deB("select coalesce(converte,'') from vendadet where numero='CP-0001'"), "");
  }
}

// The serial window of a purchase item opened at a0 on its quantity of 2, one
// serial entered; 12 then changes the item's quantity. The next serial is
// counted against the quantity as stored: lowered to 1 it is refused, nothing
// written, and the window shows 1; raised to 3 it is taken, with one left.
TEST_F(MovimentoDuasEstacoesTest, SerialContaAQuantidadeQueOutraEstacaoGravou) {
  const struct {
    const char* nome;
    int qtdeEmB;
    QString recusa, seriecp, converte;
    int maximo;
  } casos[] = {
      {"quantidade baixada", 1,
       "A quantidade de Números de Série [2] está maior que a quantidade da Compra [1], Inclusão Abortada !!!", "98",
       "", 1},
      {"quantidade aumentada", 3, "", "98|99", "R", 3},
  };
  SessaoPrograma s = SessaoDoPrograma();
  s.Rede = A().Rede.get();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const char* t : {"seriecp", "serie", "vendadet"}) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("insert into vendadet (empresa,numero,codigo,qtde,tipo) values ('LOJA','CP-0001','A',2,'2')");
    p.executa("insert into seriecp (empresa,numero,maquina,codigo,codigobarra) values ('LOJA','CP-0001','a0','A','98')");
    const QString item = valor("select recno from vendadet where numero='CP-0001'");
    LancamentoSerial l(s, ItemSerial{"vendadet", "CP-0001", "a0", "A", item, "PRODUTO A", 2, "2", "LOJA"});
    B().executa(QStringLiteral("update vendadet set qtde=%1 where recno=%2").arg(c.qtdeEmB).arg(item));
    EXPECT_EQ(l.Grava("99"), c.recusa);
    EXPECT_EQ(B().linhas("select codigobarra from seriecp order by codigobarra").join(u'|'), c.seriecp);
    EXPECT_EQ(deB("select count(*) from serie"), c.recusa.isEmpty() ? "1" : "0");
    EXPECT_EQ(deB("select coalesce(converte,'') from vendadet where numero='CP-0001'"), c.converte);
    EXPECT_EQ(l.Maximo(), c.maximo);
  }
}

// The serial window of a purchase item opened at a0 on its quantity and the
// serials it listed; 12 then changes the item's quantity. Deleting a serial,
// or closing the window, marks the item by its quantity and serials as stored:
// "G" when the serials left cover it, "R" when some are missing; the window
// closes without asking to abort only when none are missing as stored.
TEST_F(MovimentoDuasEstacoesTest, SerialExcluidoOuFechadoMarcaPelaQuantidadeQueOutraEstacaoGravou) {
  const struct {
    const char* nome;
    int qtdeEmA, qtdeEmB;
    bool exclui;
    QString converte;
    int maximo;
    bool podeFechar;
  } casos[] = {
      {"excluído com a quantidade baixada de 3 para 1", 3, 1, true, "G", 1, true},
      {"excluído com a quantidade aumentada de 1 para 3", 1, 3, true, "R", 3, false},
      {"fechado com a quantidade aumentada de 2 para 3", 2, 3, false, "R", 2, false},
      {"fechado com a quantidade baixada de 3 para 2", 3, 2, false, "G", 3, true},
  };
  SessaoPrograma s = SessaoDoPrograma();
  s.Rede = A().Rede.get();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const char* t : {"seriecp", "serie", "vendadet"}) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,qtde,tipo,converte) values "
                             "('LOJA','CP-0001','A',%1,'2','R')")
                  .arg(c.qtdeEmA));
    p.executa("insert into seriecp (empresa,numero,maquina,codigo,codigobarra) values "
              "('LOJA','CP-0001','a0','A','97'),('LOJA','CP-0001','a0','A','98')");
    p.executa("insert into serie (empresa,numero,codigo,codigobarra) values "
              "('LOJA','CP-0001','A','97'),('LOJA','CP-0001','A','98')");
    const QString item = valor("select recno from vendadet where numero='CP-0001'");
    LancamentoSerial l(s, ItemSerial{"vendadet", "CP-0001", "a0", "A", item, "PRODUTO A", double(c.qtdeEmA), "2",
                                     "LOJA"});
    B().executa(QStringLiteral("update vendadet set qtde=%1 where recno=%2").arg(c.qtdeEmB).arg(item));
    if (c.exclui) {
      EXPECT_EQ(l.Exclui("98"), "");
      EXPECT_EQ(l.PodeFechar(), c.podeFechar);
      EXPECT_EQ(B().linhas("select codigobarra from seriecp order by codigobarra").join(u'|'), "97");
    } else {
      // Closing: the window closes on what the item lacks as stored.
      EXPECT_EQ(l.PodeFechar(), c.podeFechar);
      l.MarcaItem();
    }
    EXPECT_EQ(deB("select coalesce(converte,'') from vendadet where numero='CP-0001'"), c.converte);
    EXPECT_EQ(l.Maximo(), c.maximo);
  }
}

// A purchase written without its company (an old one: NULL, or left empty)
// of A in two lines of 1, the first's serial 97 launched, the second line's
// window opened at a0 while 12 holds a line of another document: closing the
// window, or marking the line, finds the document's lines by their index and
// does not wait for 12, and the line above, company-less too, still counts
// (the second line still lacks its serial).
TEST_F(MovimentoDuasEstacoesTest, SerialDeDocumentoSemEmpresaNaoEsperaLinhaDeOutroDocumento) {
  SessaoPrograma s = SessaoDoPrograma();
  s.Rede = A().Rede.get();
  for (const char* empresa : {"null", "''"}) {
    SCOPED_TRACE(empresa);
    for (const char* t : {"seriecp", "serie", "vendadet"}) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,qtde,tipo,converte) values "
                             "(%1,'CP-0001','A',1,'2','G'),(%1,'CP-0001','A',1,'2','R'),"
                             "('LOJA','CP-0009','A',1,'2','G')")
                  .arg(QString::fromLatin1(empresa)));
    p.executa(QStringLiteral("insert into seriecp (empresa,numero,maquina,codigo,codigobarra) values "
                             "(%1,'CP-0001','a0','A','97')")
                  .arg(QString::fromLatin1(empresa)));
    const QStringList itens = p.linhas("select recno from vendadet where numero='CP-0001' order by recno");
    LancamentoSerial l(s, ItemSerial{"vendadet", "CP-0001", "a0", "A", itens[1], "PRODUTO A", 1, "2", ""});
    EXPECT_EQ(l.Resta(), 1);
    bool fecha = true;
    EXPECT_FALSE(B().seguraVendoSeOutraEsperaTrava({"select recno from vendadet where numero='CP-0009' for update"},
                                                   "vendadet", [&] {
                                                     fecha = l.PodeFechar();
                                                     l.MarcaItem();
                                                   }));
    EXPECT_FALSE(fecha);
    EXPECT_EQ(deB("select coalesce(converte,'') from vendadet where recno=" + itens[1]), "R");
  }
}

// A sale's serial S1 (its row written with the company, empty or without it)
// deleted in the window at a0 while 12 holds another sale's serial row, or
// writes one (a till recording the serial it sold): the sold row is found
// by the serial's index and only it is held, so a0 waits for neither, and
// S1 is back on hand, the other sales' serials left as they were.
TEST_F(MovimentoDuasEstacoesTest, SerialExcluidoDaVendaNaoEsperaSerialDeOutraVenda) {
  SessaoPrograma s = SessaoDoPrograma();
  s.Rede = A().Rede.get();
  for (const char* empresa : {"'LOJA'", "''", "null"})
    for (const char* doze : {"select recno from serievn where codigobarra='S3' for update",
                             "insert into serievn (empresa,numero,codigo,codigobarra) values "
                             "('LOJA','VN-00000005/07','A','S5')"}) {
      SCOPED_TRACE(std::string(empresa) + " / " + doze);
      for (const char* t : {"seriecp", "serievn", "serie", "vendadet"})
        p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
      p.executa("insert into vendadet (empresa,numero,codigo,qtde,tipo) values ('LOJA','VN-00000001/07','A',2,'1')");
      p.executa("insert into seriecp (empresa,numero,maquina,codigo,codigobarra) values ('LOJA','CP-0001','a0','A','S1')");
      p.executa(QStringLiteral("insert into serievn (empresa,numero,maquina,codigo,codigobarra) values "
                               "(%1,'VN-00000001/07','a0','A','S1'),('LOJA','VN-00000002/07','a0','A','S2'),"
                               "('LOJA','VN-00000003/07','a0','A','S3')")
                    .arg(QString::fromLatin1(empresa)));
      const QString item = valor("select recno from vendadet where numero='VN-00000001/07'");
      LancamentoSerial l(s, ItemSerial{"vendadet", "VN-00000001/07", "a0", "A", item, "PRODUTO A", 2, "1", "LOJA"});
      QString r = "não excluído";
      EXPECT_FALSE(B().seguraVendoSeOutraEsperaTrava({doze}, "serievn", [&] { r = l.Exclui("S1"); }));
      EXPECT_EQ(r, "");
      EXPECT_EQ(deB("select group_concat(codigobarra order by codigobarra) from serievn where codigobarra<>'S5'"),
                "S2,S3");
      EXPECT_EQ(deB("select concat_ws('|',empresa,numero,codigo) from serie where codigobarra='S1'"), "LOJA|CP-0001|A");
    }
}

// A purchase of A in two lines of 1, the first's serial 97 launched; the
// second line's window opened at a0 (it lacks one). 12 then raises the first
// line to 2 and launches 98 there: the first line takes both serials, so the
// second still lacks its own as stored. Closing the window, or deleting a
// serial of it, counts the first line as stored, where it counted it as read
// when the window opened and marked the second line complete with no serial.
TEST_F(MovimentoDuasEstacoesTest, SerialDaSegundaLinhaContaALinhaDeCimaQueOutraEstacaoAumentou) {
  SessaoPrograma s = SessaoDoPrograma();
  s.Rede = A().Rede.get();
  for (const bool exclui : {false, true}) {
    SCOPED_TRACE(exclui ? "serial excluído" : "janela fechada");
    for (const char* t : {"seriecp", "serie", "vendadet"}) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("insert into vendadet (empresa,numero,codigo,qtde,tipo,converte) values "
              "('LOJA','CP-0001','A',1,'2','G'),('LOJA','CP-0001','A',1,'2','R')");
    p.executa("insert into seriecp (empresa,numero,maquina,codigo,codigobarra) values ('LOJA','CP-0001','a0','A','97')");
    p.executa("insert into serie (empresa,numero,codigo,codigobarra) values ('LOJA','CP-0001','A','97')");
    const QStringList itens = p.linhas("select recno from vendadet order by recno");
    LancamentoSerial l(s, ItemSerial{"vendadet", "CP-0001", "a0", "A", itens[1], "PRODUTO A", 1, "2", "LOJA"});
    EXPECT_EQ(l.Resta(), 1);
    B().executa("update vendadet set qtde=2 where recno=" + itens[0]);
    B().executa("insert into seriecp (empresa,numero,maquina,codigo,codigobarra) values ('LOJA','CP-0001','a0','A','98'),"
                "('LOJA','CP-0001','a0','A','99')");
    B().executa("insert into serie (empresa,numero,codigo,codigobarra) values ('LOJA','CP-0001','A','98'),"
                "('LOJA','CP-0001','A','99')");
    if (exclui) {
      // 99 deleted: 97 and 98 left, both the first line's.
      EXPECT_EQ(l.Exclui("99"), "");
    } else {
      p.executa("delete from seriecp where codigobarra='99'");
      p.executa("delete from serie where codigobarra='99'");
    }
    EXPECT_FALSE(l.PodeFechar());
    if (!exclui) l.MarcaItem();
    EXPECT_EQ(deB("select coalesce(converte,'') from vendadet where recno=" + itens[1]), "R");
  }
}

// The serial window opened from an item being edited at a0, its quantity of 1
// typed over to 3 and not yet stored (as the item's posting opens it): the
// serials are counted against the 3 it is about to store, whatever 12 stored
// meanwhile; an item not being changed counts against the stored quantity.
TEST_F(MovimentoDuasEstacoesTest, SerialDoItemEmEdicaoContaAQuantidadeDigitada) {
  const struct {
    const char* nome;
    std::optional<double> lida;
    int qtdeEmB;
    QString seriecp;
    int maximo;
  } casos[] = {
      {"digitada 3 sobre 1", 1.0, 1, "97|98|99", 3},
      {"digitada 3 sobre 1, 12 gravou 2", 1.0, 2, "97|98|99", 3},
      {"sem edição, 12 gravou 2", 3.0, 2, "97|98", 2},
  };
  SessaoPrograma s = SessaoDoPrograma();
  s.Rede = A().Rede.get();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const char* t : {"seriecp", "serie", "vendadet"}) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("insert into vendadet (empresa,numero,codigo,qtde,tipo) values ('LOJA','CP-0001','A',1,'2')");
    const QString item = valor("select recno from vendadet where numero='CP-0001'");
    ItemSerial i{"vendadet", "CP-0001", "a0", "A", item, "PRODUTO A", 3, "2", "LOJA"};
    i.QtdeLida = c.lida;
    LancamentoSerial l(s, i);
    B().executa(QStringLiteral("update vendadet set qtde=%1 where recno=%2").arg(c.qtdeEmB).arg(item));
    for (const char* serial : {"97", "98", "99"}) l.Grava(QString::fromLatin1(serial));
    EXPECT_EQ(B().linhas("select codigobarra from seriecp order by codigobarra").join(u'|'), c.seriecp);
    EXPECT_EQ(l.Maximo(), c.maximo);
  }
}

// A percentage discount of 10 typed on a sale of 100 whose entries a0 listed
// empty: 12 posts the sale's receivable before a0 types, or posts it (or an
// item of 20) while a0's posting waits for the header. The receivable refuses
// the discount, nothing written; the item is in the discount's base.
TEST_F(MovimentoDuasEstacoesTest, DescontoPercentualConfereOQueOutraEstacaoLancou) {
  const QString numero = QStringLiteral("VN-00000001/07");
  const QString receber = "insert into recpag (empresa,documento,cliente,tipo,valorprevisto,datavencimento) values "
                          "('LOJA','" + numero + "-1','JOSE',2,100,'2024-04-10')";
  const QString outroItem = "insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo) values "
                            "('LOJA','" + numero + "','B','Produto B',1,20,20,'1')";
  const QString recusa = "ana não é possível alterar valores de um movimento que já tenha pagamentos associados a ela, "
                         "para tal é necessário excluir todos os pagamentos referentes a [" + numero +
                         "] no módulo financeiro.";
  const struct {
    const char* Caso;
    QString DeB;
    bool Durante;
    QString Aviso, Gravado;  // the refusal; the header's discount|total as stored
  } casos[] = {
      {"receber antes", receber, false, recusa, "0|100"},
      {"receber durante", receber, true, recusa, "0|100"},
      {"ítem durante", outroItem, true, "", "12|108"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    for (const char* t : {"venda", "vendadet", "recpag"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    cabecalho("venda", numero, "1", "JOSE", 100, "data=curdate()");
    item("vendadet", numero, "A", 100);
    abreEmA("Venda", numero);
    AvisoMovimento aviso;
    if (c.Durante)
      EXPECT_TRUE(B().seguraAteOutraEsperar({"select recno from venda where numero='" + numero + "' for update", c.DeB},
                                            "for update", [&] { aviso = arq_->DescontoPercentual("10"); }));
    else {
      B().executa(c.DeB);
      aviso = arq_->DescontoPercentual("10");
    }
    EXPECT_EQ(aviso.Texto, c.Aviso);
    EXPECT_EQ(deB("select concat_ws('|',cast(coalesce(descontototal,0) as double),cast(total as double)) from venda"), c.Gravado);
  }
}

// Numbering per company, and the movement's company has no row of its own:
// sending to expedition is refused naming why, told once the posting is undone
// (no window while it holds the counter), nothing sent.
TEST_F(MovimentoDuasEstacoesTest, ExpedicaoSemNumeroRecusadaDepoisDoLancamento) {
  const QString numero = QStringLiteral("VN-00000001/07");
  for (const char* t : {"venda", "vendadet"}) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
  cabecalho("venda", numero, "1", "JOSE", 40, "data=curdate()");
  item("vendadet", numero, "A", 40);
  abre("Venda", {"vendaalterar", "VendaValor"}, [this](SessaoMovimento& s) {
    s.Base = A().Sessao(s.Base);
    s.Base.Config.NumeracaoMultiEmpresa = true;
  });
  ASSERT_TRUE(arq_->Venda.Locate("numero", numero));
  arq_->ScrollVenda();
  p.executa("update empresa set descricao='LOJA (fora)' where descricao='LOJA'");
  auto poeDeVolta = qScopeGuard([&] { p.executa("update empresa set descricao='LOJA' where descricao='LOJA (fora)'"); });
  MensagemNoLancamento mensagens(A().Sessao(sessao_.Base).Rede);
  p.roteiro.limpa();
  p.roteiro.responde("SIM");
  EXPECT_FALSE(arq_->EnviaExpedicao());
  EXPECT_EQ(p.roteiro.textos(), (QStringList{"ana confirma enviar evento para expedição ?",
                                             "ana, o evento não foi enviado, nada foi alterado: não foi possível gerar "
                                             "o número da expedição: empresa [LOJA] não encontrada na tabela de "
                                             "empresas"}));
  EXPECT_EQ(mensagens.abertos(), (QList<bool>{false, false}));
  EXPECT_EQ(deB("select count(*) from venda where tipo='E'"), "0");
  EXPECT_EQ(deB("select coalesce(placa,'') from venda where numero='" + numero + "'"), "");
}

// A sale sent to expedition at a0 while 12 deletes it before a0 answers, sends
// it first (stored before a0's posting), or sends it while a0's posting waits
// for the row: a0 is refused, nothing of its posting stays, one expedition at
// most, and no expedition number is drawn: the series keeps no gap.
TEST_F(MovimentoDuasEstacoesTest, ExpedicaoDeMovimentoExcluidoOuEnviadoNoutraEstacaoRecusada) {
  const QString numero = QStringLiteral("VN-00000001/07");
  const QStringList enviaEmB = {"insert into venda (empresa,numero,tipo,placa) values ('LOJA','EX-00000099/12','E','" +
                                    numero + "')",
                                "update venda set placa='EX-00000099/12' where numero='" + numero + "'"};
  const QStringList excluiEmB = {"delete from vendadet where numero='" + numero + "'",
                                 "delete from venda where numero='" + numero + "'"};
  enum Quando { Antes, AntesDoLancamento, Durante };
  const struct {
    const char* Caso;
    QStringList DeB;
    Quando Momento;
    QString Expedicoes;  // the expeditions stored: number|movement
    QString Contador;    // the expedition counter after
  } casos[] = {
      {"excluído antes", excluiEmB, Antes, "", "0"},
      {"excluído no meio", excluiEmB, AntesDoLancamento, "", "0"},
      {"enviado no meio", enviaEmB, AntesDoLancamento, "EX-00000099/12|" + numero, "0"},
      {"enviado durante", enviaEmB, Durante, "EX-00000099/12|" + numero, "0"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    for (const char* t : {"venda", "vendadet"}) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("update contador set expedicao=0");
    cabecalho("venda", numero, "1", "JOSE", 40, "data=curdate()");
    item("vendadet", numero, "A", 40);
    abreEmA("Venda", numero);
    p.roteiro.limpa();
    p.roteiro.responde("SIM");
    bool enviou = true;
    if (c.Momento == Antes) {
      for (const QString& sql : c.DeB) B().executa(sql);
      enviou = arq_->EnviaExpedicao();
    } else if (c.Momento == AntesDoLancamento) {
      AntesDoComando meio([](const QString& Sql) { return Sql.startsWith("update venda set placa"); },
                          [&] { for (const QString& sql : c.DeB) B().executa(sql); });
      enviou = arq_->EnviaExpedicao();
      EXPECT_TRUE(meio.disparou());
    } else {
      EXPECT_TRUE(B().seguraAteOutraEsperar(c.DeB, "not like '%EX%'", [&] { enviou = arq_->EnviaExpedicao(); }));
    }
    EXPECT_FALSE(enviou);
    EXPECT_EQ(ultima(), "ana, o movimento [" + numero +
                            "] foi excluído ou já enviado para a expedição em outra estação: nada foi enviado !!!");
    EXPECT_EQ(B().linhas("select concat(numero,'|',placa) from venda where tipo='E'").join(u','), c.Expedicoes);
    EXPECT_EQ(deB("select count(*) from vendadet where numero like 'EX%'"), "0");
    EXPECT_EQ(deB("select expedicao from contador"), c.Contador);
  }
}

// The shop sends to expedition only a movement with its payment: a0 lists the
// sale's receivable, then 12 deletes it before a0 answers, or while a0's
// posting waits for the entry. a0 is refused, nothing sent and no expedition
// number drawn; the receivable still there (12 only changed its due date) lets
// the sale go.
TEST_F(MovimentoDuasEstacoesTest, ExpedicaoComPagamentoExigidoConfereOQueOutraEstacaoExcluiu) {
  const QString numero = QStringLiteral("VN-00000001/07");
  const QString exclui = "delete from recpag where documento='" + numero + "-1'";
  const QString adia = "update recpag set datavencimento='2024-05-10' where documento='" + numero + "-1'";
  const struct {
    const char* Caso;
    QString DeB;
    bool Durante, Envia;
  } casos[] = {
      {"excluído antes", exclui, false, false},
      {"excluído durante", exclui, true, false},
      {"alterado durante", adia, true, true},
  };
  const auto desliga = exigePagamentoNaExpedicao();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    vendaComPagamentoParaExpedicao("data=curdate()", numero + "-1");
    p.roteiro.limpa();
    p.roteiro.responde("SIM");
    bool enviou = false;
    EXPECT_TRUE(B().antesOuSegurando({c.DeB}, c.Durante, "lock in share mode", [&] { enviou = arq_->EnviaExpedicao(); }));
    EXPECT_EQ(enviou, c.Envia);
    EXPECT_EQ(deB("select count(*) from venda where tipo='E'"), c.Envia ? "1" : "0");
    EXPECT_EQ(deB("select count(*) from vendadet where numero like 'EX%'"), c.Envia ? "1" : "0");
    EXPECT_EQ(deB("select expedicao from contador"), c.Envia ? "1" : "0");
    if (!c.Envia) {
      EXPECT_EQ(ultima(), "ana, foi definido na configuração para somente permitir o envio para expedição movimento "
                          "com pagamento associado!");
      EXPECT_EQ(deB("select coalesce(placa,'') from venda where numero='" + numero + "'"), "");
    }
  }
}

// The payment the sending asks for is the stored header's: 12 clears the
// Objeto of a sale whose receivable is the production order's (OP-...), or
// raises the total of a sale paid by a customer credit of its old total,
// before a0 answers or while a0's posting waits for the sale. a0 is refused,
// nothing sent and no expedition number drawn.
TEST_F(MovimentoDuasEstacoesTest, ExpedicaoComPagamentoExigidoLeObjetoETotalGravados) {
  const QString numero = QStringLiteral("VN-00000001/07");
  const struct {
    const char *Caso, *Cabecalho, *Documento, *DeB;
    bool Durante;
  } casos[] = {
      {"objeto limpo antes", "data=curdate(),placa='OP-00000003/07'", "OP-00000003/07-1", "placa=''", false},
      {"objeto limpo durante", "data=curdate(),placa='OP-00000003/07'", "OP-00000003/07-1", "placa=''", true},
      {"total mudado antes", "data=curdate()", "C.CLIENTE", "total=50", false},
      {"total mudado durante", "data=curdate()", "C.CLIENTE", "total=50", true},
  };
  const auto desliga = exigePagamentoNaExpedicao();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    vendaComPagamentoParaExpedicao(QString::fromUtf8(c.Cabecalho), QString::fromUtf8(c.Documento));
    p.roteiro.limpa();
    p.roteiro.responde("SIM");
    bool enviou = true;
    EXPECT_TRUE(B().antesOuSegurando({"update venda set " + QString::fromUtf8(c.DeB) + " where numero='" + numero + "'"},
                                     c.Durante, "placa,total from", [&] { enviou = arq_->EnviaExpedicao(); }));
    EXPECT_FALSE(enviou);
    EXPECT_EQ(deB("select count(*) from venda where tipo='E'"), "0");
    EXPECT_EQ(deB("select expedicao from contador"), "0");
    EXPECT_EQ(ultima(), "ana, foi definido na configuração para somente permitir o envio para expedição movimento "
                        "com pagamento associado!");
  }
}

// The header values beside the discount are the stored ones: 12 saves a
// surcharge of 5 (total 105) on the sale of 100 a0 has open, then a0 types a
// discount of 10 %: the total keeps 12's surcharge (95), not a0's copy (90).
// The same when a0's screen totals the document it is not editing (105).
TEST_F(MovimentoDuasEstacoesTest, DescontoPercentualMantemOAcrescimoDeOutraEstacao) {
  const QString numero = QStringLiteral("VN-00000001/07");
  for (const bool desconto : {true, false}) {
    SCOPED_TRACE(desconto ? "desconto" : "totalização");
    for (const char* t : {"venda", "vendadet"}) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    cabecalho("venda", numero, "1", "JOSE", 100, "data=curdate()");
    item("vendadet", numero, "A", 100);
    abreEmA("Venda", numero);
    B().executa("update venda set acrescimototal=5,total=105 where numero='" + numero + "'");
    if (desconto) EXPECT_EQ(arq_->DescontoPercentual("10").Texto, "");
    else arq_->TotalizaMovimento();
    EXPECT_EQ(deB("select concat_ws('|',cast(coalesce(descontototal,0) as double),cast(acrescimototal as double),"
                  "cast(total as double)) from venda"),
              desconto ? "10|5|95" : "0|5|105");
  }
}

// a0 types a header value on the sale of 100 (10 % commission) while 12 posts
// an item of 50 (its recount stores 150): a0's save makes the total again on
// the items as stored, with 12's item, and the commission on that total; the
// total a0's screen made of the items it had read (90, 105) lost 12's item.
TEST_F(MovimentoDuasEstacoesTest, ValorDoCabecalhoDigitadoContaOItemDeOutraEstacao) {
  const QString numero = QStringLiteral("VN-00000001/07");
  const struct {
    const char *Campo, *Digitado, *Gravado;
    double Acrescimo = 0;
  } casos[] = {
      {"descontototal", "10", "10|0|140|14"},
      {"acrescimototal", "5", "0|5|155|15.5"},
      // The recount (150) equals the total a0 read (a surcharge of 50 on the
      // items of 100, taken off): stored all the same over 12's 200.
      {"acrescimototal", "0", "0|0|150|15", 50},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Campo);
    for (const char* t : {"venda", "vendadet"}) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    cabecalho("venda", numero, "1", "JOSE", 100 + c.Acrescimo,
              "data=curdate(),comissao=10,acrescimototal=" + QString::number(c.Acrescimo));
    item("vendadet", numero, "A", 100);
    abreEmA("Venda", numero);
    ASSERT_TRUE(edita());
    ASSERT_TRUE(define(c.Campo, QString::fromLatin1(c.Digitado), true)) << ultima().toStdString();
    B().executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo) values "
                "('LOJA','" + numero + "','A','Produto A',1,50,50,'1')");
    B().executa("update venda set total=" + QString::number(150 + c.Acrescimo) + " where numero='" + numero + "'");
    ASSERT_TRUE(grava()) << ultima().toStdString();
    EXPECT_EQ(deB("select concat_ws('|',cast(coalesce(descontototal,0) as double),cast(coalesce(acrescimototal,0) "
                  "as double),cast(total as double),cast(vlcomissao as double)) from venda"),
              c.Gravado);
  }
}

// a0 types a discount of 10 on the items 60 and 40 (10 %, the maximum), or of
// 10,01 released by the supervisor, while 12 removes the item of 40: on the
// 60 left the share is over what passed, and a0's save is refused with nothing
// written. An item of 50 added by 12 instead lowers the share: saved.
TEST_F(MovimentoDuasEstacoesTest, DescontoDoCabecalhoAcimaDoMaximoNosItensDeOutraEstacaoRecusado) {
  const QString numero = QStringLiteral("VN-00000001/07");
  const QString tira = "update vendadet set tipo='R' where codigo='B'";
  const QString inclui = "insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo) values "
                         "('LOJA','" + numero + "','A','Produto A',1,50,50,'1')";
  const struct {
    const char *Caso, *Digitado;
    QString DeB, Aviso, Gravado;  // the refusal; the header's discount|total as stored
  } casos[] = {
      {"no máximo", "10", tira,
       "ana, o desconto de 16,67 % passou do Máximo permitido na configuração que é de (10,00 %): os itens do "
       "movimento foram alterados em outra estação, nada foi gravado !!!",
       "0|100"},
      {"liberado", "10,01", tira,
       "ana, o desconto de 16,68 % passou do Máximo permitido na configuração que é de (10,00 %): os itens do "
       "movimento foram alterados em outra estação, nada foi gravado !!!",
       "0|100"},
      {"item incluído", "10", inclui, "", "10|140"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    for (const char* t : {"venda", "vendadet"}) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    cabecalho("venda", numero, "1", "JOSE", 100, "data=curdate()");
    p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo) values "
              "('LOJA','" + numero + "','A','Produto A',1,60,60,'1'),('LOJA','" + numero + "','B','Produto B',1,40,40,'1')");
    abreEmA("Venda", numero);
    sessao_.Config.DescontoMaximo = 10;
    libera = true;
    ASSERT_TRUE(edita());
    ASSERT_TRUE(define("descontototal", QString::fromLatin1(c.Digitado), true)) << ultima().toStdString();
    B().executa(c.DeB);
    p.roteiro.limpa();
    EXPECT_EQ(grava(), c.Aviso.isEmpty());
    EXPECT_EQ(ultima(), c.Aviso);
    EXPECT_EQ(deB("select concat_ws('|',cast(coalesce(descontototal,0) as double),cast(total as double)) from venda"),
              c.Gravado);
  }
}

// An item of 100 stored at a0 on a sale with a discount of 10 over the maximum
// of 5 %: the release refused, the discount is taken off on the items as
// stored, with the item of 50 12 posted while the release was asked (150; the
// total a0 made before its write, 100, lost it).
TEST_F(MovimentoDuasEstacoesTest, DescontoRecusadoDepoisDoItemContaOItemDeOutraEstacao) {
  const QString numero = QStringLiteral("VN-00000001/07");
  cabecalho("venda", numero, "1", "JOSE", 0, "data=curdate(),descontototal=10");
  abreEmA("Venda", numero);
  sessao_.Config.DescontoMaximo = 5;
  libera = false;
  std::optional<AntesDoComando> outra;
  aoPedirLiberacao = [&] {
    outra.emplace([](const QString&) { return true; },
                  [&] {
                    B().executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo) "
                                "values ('LOJA','" + numero + "','A','Produto A',1,50,50,'1')");
                    B().executa("update venda set total=140 where numero='" + numero + "'");
                  });
  };
  TZQuery& it = arq_->Itens();
  arq_->IncluiLinha(it);
  it.FieldByName("codigo")->SetText("A");
  it.FieldByName("qtde")->SetText("5");
  it.FieldByName("precovenda")->SetText("20");
  ASSERT_TRUE(posta(it)) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(liberacoes.size(), 1);
  EXPECT_EQ(deB("select concat_ws('|',cast(descontototal as double),cast(total as double)) from venda"), "0|150");
}

// An item stored at a0 after 12 saved a surcharge of 5 on the header: the
// header's total takes the surcharge as stored, not the screen's copy.
TEST_F(MovimentoDuasEstacoesTest, ItemGravadoMantemOAcrescimoDeOutraEstacao) {
  const QString numero = QStringLiteral("VN-00000001/07");
  cabecalho("venda", numero, "1", "JOSE", 100, "data=curdate()");
  item("vendadet", numero, "A", 100);
  abreEmA("Venda", numero);
  B().executa("update venda set acrescimototal=5,total=105 where numero='" + numero + "'");
  TZQuery& it = arq_->Itens();
  arq_->IncluiLinha(it);
  it.FieldByName("codigo")->SetText("A");
  it.FieldByName("qtde")->SetText("1");
  it.FieldByName("precovenda")->SetText("10");
  ASSERT_TRUE(posta(it)) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(deB("select concat_ws('|',cast(acrescimototal as double),cast(total as double)) from venda"), "5|115");
}

// The delivery, its assembly row and its assistance row: 12 saves a driver and
// a delivery date (an assembler, a deadline) while a0 saves only an
// observation; then both change the observation.
class EntregaDuasEstacoesTest : public EstMovTeste {
public:
  void SetUp() override {
    EstMovTeste::SetUp();
    estacoes_ = std::make_unique<DuasEstacoes>(p.amb);
    for (const char* t : {"etentrega", "etmontagem", "etmanutencao", "etfabrica"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("insert into venda (empresa,numero,cliente,tipo) values ('LOJA','VN-000010','MARIA','1')");
    p.executa("insert into vendadet (empresa,numero,codigo,qtde,descricao) values ('LOJA','VN-000010','A',1,'Mesa')");
    p.executa("insert into etentrega (empresa,numero,prazoentrega,id_usuario) values ('LOJA','VN-000010','2026-12-20',7)");
    p.executa("insert into etmontagem (id_entrega,id_vendadet,permontador) select e.recno,d.recno,5 from etentrega e,"
              "vendadet d");
    p.executa("insert into etmanutencao (id_montagem,tipo,prazosolucao) select recno,'Entrega','2026-12-21 10:00:00' "
              "from etmontagem");
  }
  TZConnection* a0() const { return estacoes_->A.Rede.get(); }
  SessaoCaixa sa0() const { return estacoes_->A.Sessao(SessaoCaixaDosGlobais(SessaoDoPrograma())); }
  const EstacaoTeste& B() const { return estacoes_->B; }
  QString deB(const QString& Sql) const { return B().linhas(Sql).value(0); }
  std::unique_ptr<DuasEstacoes> estacoes_;
  kvtest::GuardaLogin login_{QStringLiteral("ana")};
};

TEST_F(EntregaDuasEstacoesTest, EntregaMontagemEAssistenciaGravamSoOQueMudou) {
  using namespace entrega;
  ComandoEntrega todas = MontaFiltroEntrega({}, QDate(2026, 12, 17));
  const LinhaEntrega lida = LeEntregas(a0(), todas).value(0);
  const LinhaMontagem montagem = LeMontagens(a0(), lida.Recno, "LOJA", "").value(0);
  const LinhaOcorrencia assistencia = LeOcorrencias(a0(), false, montagem.Recno).value(0);
  B().executa("update etentrega set id_motorista=8,dataentrega='2026-12-19'");
  B().executa("update etmontagem set id_montador=4,datamontagem='2026-12-22'");
  B().executa("update etmanutencao set prazosolucao='2026-12-23 15:00:00'");
  // As the window builds them: from the listed rows, with what the user typed.
  DadosEntrega d = lida.Lida;
  d.Observacao = "portão azul";
  d.IdUsuario = 9;
  ASSERT_TRUE(GravaEntrega(sa0(), d, lida.Lida).Ok());
  LinhaMontagem m = montagem;
  m.Observacao = "subir pela escada";
  GravaMontagem(sa0(), m, montagem);
  DadosOcorrencia o;
  o.Recno = assistencia.Recno;
  o.Tipo = assistencia.Tipo;
  o.PrazoSolucao = assistencia.PrazoSolucao;
  o.Observacao = "trocar a porta";
  GravaOcorrencia(sa0(), false, o, assistencia);
  EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join("\n").toStdString();
  EXPECT_EQ(deB("select concat_ws('|',id_motorista,dataentrega,observacao,id_usuario) from etentrega"),
            "8|2026-12-19|portão azul|7");
  EXPECT_EQ(deB("select concat_ws('|',id_montador,datamontagem,observacao,cast(permontador as double)) from "
                      "etmontagem"),
            "4|2026-12-22|subir pela escada|5");
  EXPECT_EQ(deB("select concat_ws('|',prazosolucao,observacao,tipo) from etmanutencao"),
            "2026-12-23 15:00:00|trocar a porta|Entrega");

  // Both change the delivery's observation: a0's is written, a0 is told.
  const LinhaEntrega relida = LeEntregas(a0(), todas).value(0);
  B().executa("update etentrega set observacao='portão verde'");
  d = relida.Lida;
  d.Observacao = "portão vermelho";
  ASSERT_TRUE(GravaEntrega(sa0(), d, relida.Lida).Ok());
  EXPECT_EQ(p.roteiro.textos(),
            QStringList{"ana, outra estação alterou a entrega VN-000010 enquanto você o editava; ficou gravado o que "
                        "você digitou:\r\ncampo [observacao]: era [portão azul], a outra estação gravou [portão "
                        "verde], ficou [portão vermelho]\r\nConfira o registro !!!"});
  EXPECT_EQ(deB("select concat_ws('|',observacao,id_motorista) from etentrega"), "portão vermelho|8");
  // A row another workstation deleted is not reported as saved.
  B().executa("delete from etentrega");
  EXPECT_FALSE(GravaEntrega(sa0(), d, relida.Lida).Ok());
}

}  // namespace
}  // namespace kvtest
