// The product clone: the destination codes, the four modes against the test
// server, and the window driven through the dialog script.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QtTest/QTest>

#include "app/core/FrmVariaveis.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/gui/KvDialogoGui.h"
#include "products/EstCloneRegras.h"
#include "products/gui/EstClone.h"
#include "tests/support/KvDireitosTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace kvtest {
namespace {

TEST(EstCloneCodigos, CodigosDasCopias) {
  const struct {
    const char* codigo;
    qint64 n;
    QStringList esperados;
  } casos[] = {
      {"0099", 3, {"0099", "0100", "0101"}},
      {"ABC", 3, {"000", "001", "002"}},
      {" ABC ", 1, {"ABC"}},
      {"0012", 1, {"0012"}},
      {"1.5", 1, {"015"}},
      {"7", 2, {"7", "8"}},
  };
  for (const auto& c : casos) EXPECT_EQ(CodigosDoClone(c.codigo, c.n), c.esperados) << c.codigo;
  EXPECT_EQ(ConfereClone(ModoClone::Unico, "0", "A", "", "").Foco, "EdClone");
  // The number of clones typed is a whole number, as typed: "1/2" is no 12.
  for (const char* recusada : {"abc", "1/2", "2,5", "1.5", "-1", ""})
    EXPECT_EQ(ConfereClone(ModoClone::Unico, recusada, "A", "", "").Mensagem,
              ", a quantidade de clones tem que ser maior que 0 !!!")
        << recusada;
  for (const char* aceita : {"3", " 2 ", "1.000"})
    EXPECT_TRUE(ConfereClone(ModoClone::Unico, aceita, "A", "", "").Vazia()) << aceita;
  EXPECT_EQ(ConfereClone(ModoClone::Unico, "2", " ", "", "").Foco, "EdCodigoClone");
  EXPECT_EQ(ConfereClone(ModoClone::Empresa, "", "", "", "").Titulo, "Falta nome da Empresa");
  EXPECT_EQ(ConfereClone(ModoClone::IgualaPreco, "", "", "X", "").Foco, "CbEmpresaPreco");
  EXPECT_TRUE(ConfereClone(ModoClone::Todas, "", "", "", "").Vazia());
}

class EstClone : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p.iniciaDoModelo());
    kvtest::MudaLogin(&TLogin::Apelido, "Ana");
    DireitosDoLogado() = {"estincluirestoque", "estalterarestoque"};
    p.executa("delete from estoque");
    p.executa("delete from grade");
    // The companies the clones go to, in the group's register.
    p.executa("delete from empresa where descricao in ('LOJA','FILIAL','MATRIZ','OUTRA','SEDE')");
    p.executa("insert into empresa (descricao,ativo) values ('LOJA','S'),('FILIAL','S'),('MATRIZ','S'),('OUTRA','S')");
    // P1 of LOJA with two grid cells, P2 of FILIAL; P2 of LOJA already there.
    p.executa("insert into estoque (codigo,empresa,descricao,saldo,precovenda,grupo,peso) values "
              "('0099','LOJA','CAMISA',5,10,'ROUPA',1),('P2','FILIAL','CALCA',3,20,'ROUPA',2),"
              "('P2','LOJA','CALCA',1,25,'VELHO',9)");
    origem = p.valor("select recno from estoque where codigo='0099'");
    p.executa("insert into grade (id_estoque,id_GradeDesc1,CodigoFornecedor,id_GradeDesc2) values (" + origem +
              ",1,'F1',2)," + "(" + origem + ",3,'F2',4)");
  }
  QString produtos() const {
    return p.valor("select group_concat(concat(codigo,'/',empresa,'/',cast(saldo as signed)) order by empresa,codigo) from "
                   "estoque");
  }
  QString grades(const char* codigo, const char* empresa) const {
    return p.valor(QStringLiteral("select group_concat(concat(g.id_GradeDesc1,g.CodigoFornecedor,g.id_GradeDesc2) "
                                  "order by g.id_GradeDesc1) from grade g join estoque e on e.recno=g.id_estoque "
                                  "where e.codigo='%1' and e.empresa='%2'")
                       .arg(QLatin1String(codigo), QLatin1String(empresa)));
  }
  // The window clones the listed products to MATRIZ, confirmed, while
  // workstation 12 deletes 0099 (or stores DeB), the copy waiting for it.
  void clonaParaMatrizEnquantoOutraExclui(const QString& Lista, QStringList DeB = {},
                                          const QString& Espera = "from estoque where recno") {
    if (DeB.isEmpty()) DeB = {"delete from estoque where recno=" + origem};
    using namespace kv::teste;
    kvtest::DuasEstacoes e(p.amb);
    p.roteiro.janela({comoJanela<TEstoqueClone>([this](TEstoqueClone* t) {
                        // On the radio's circle: the row is wider than its text.
                        QTest::mouseClick(t->CkClonarEmpresa, Qt::LeftButton, {},
                                          QPoint(6, t->CkClonarEmpresa->height() / 2));
                        t->CbEmpresaClone->setEditText("MATRIZ");
                        p.roteiro.responde("SIM");
                      }),
                      pressiona("SigaClone")});
    ASSERT_TRUE(e.B.seguraAteOutraEsperar(DeB, Espera, [&] { AbreCloneEstoque(Lista, origem); }));
  }
  // 12 renames MATRIZ to SEDE, its products following.
  const QStringList renomeiaMatriz{"update empresa set descricao='SEDE' where descricao='MATRIZ'",
                                   "update estoque set empresa='SEDE' where empresa='MATRIZ'"};
  Partida p;
  QString origem;
  kvtest::GuardaLogin login_;
  GuardaGlobal direitos_{DireitosDoLogado()};
};

TEST_F(EstClone, CopiasComSaldoZeroEGrade) {
  EXPECT_TRUE(ClonaCopias(p.rede(), origem, CodigosDoClone("0100", 2)).Vazia());
  EXPECT_EQ(produtos(), "P2/FILIAL/3,0099/LOJA/5,0100/LOJA/0,0101/LOJA/0,P2/LOJA/1");
  // The cells in the source's own company: their barcodes are the source's,
  // left empty on the copies.
  EXPECT_EQ(grades("0101", "LOJA"), "12,34");
  EXPECT_EQ(grades("0099", "LOJA"), "1F12,3F24");
  EXPECT_EQ(p.valor("select concat(descricao,cast(precovenda as signed),grupo) from estoque where codigo='0100'"), "CAMISA10ROUPA");
  // Any code of the run already there refuses the whole run, whatever the count.
  const QString antes = produtos();
  for (qint64 n : {1, 3}) {
    const RecusaClone r = ClonaCopias(p.rede(), origem, CodigosDoClone("0101", n));
    EXPECT_EQ(r.Mensagem, ", já existe cadastro para código [0101 LOJA] !!!");
  }
  EXPECT_EQ(produtos(), antes);
}

// A copy never takes a code the register's save refuses in its company: the
// same number under other leading zeros ("0100" beside "100") or a kit's code,
// which the till reads in place of the product.
TEST_F(EstClone, CodigoDeMesmoNumeroOuDeKitNaoRecebeClone) {
  p.executa("delete from kit");
  p.executa("insert into estoque (codigo,empresa,descricao,saldo,precovenda) values ('100','LOJA','MEIA',0,5),"
            "('99','FILIAL','MEIA',0,5)");
  p.executa("insert into kit (kitcodigo,empresa,codigoproduto,kitdoubleqtde) values ('0102','LOJA','P2',1),"
            "('0099','MATRIZ','P2',1)");
  const QString cem = p.valor("select recno from estoque where codigo='100'");
  const QString antes = produtos();
  const struct {
    const char* Codigo;
    int Copias;
    QString Mensagem;
  } casos[] = {
      {"0100", 1, ", código [0100 LOJA], já existe um código similar no registro [" + cem + "] !!!"},
      {"0101", 2, ", código [0102 LOJA], já existe um kit com esse código operação abortada !!!"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(ClonaCopias(p.rede(), origem, CodigosDoClone(c.Codigo, c.Copias)).Mensagem, c.Mensagem) << c.Codigo;
  EXPECT_EQ(produtos(), antes);
  // To other companies 0099 meets FILIAL's 99 and MATRIZ's kit 0099: no copy.
  ClonaParaEmpresa(p.rede(), "select recno as Recno,codigo as Codigo from estoque where recno=" + origem, "FILIAL");
  EXPECT_TRUE(ClonaParaTodas(p.rede(), origem, {"FILIAL", "LOJA", "MATRIZ"}).Vazia());
  EXPECT_EQ(produtos(), antes);
  p.executa("delete from kit");
}

TEST_F(EstClone, ParaEmpresaParaTodasEIgualaPrecos) {
  const QString lista = "select recno as Recno,codigo as Codigo from estoque where codigo in ('0099','P2') "
                        "and empresa in ('LOJA','FILIAL') order by recno";
  // Mode 2: P2 exists in LOJA and is skipped; 0099 goes to FILIAL.
  ClonaParaEmpresa(p.rede(), lista, "FILIAL");
  EXPECT_EQ(produtos(), "0099/FILIAL/0,P2/FILIAL/3,0099/LOJA/5,P2/LOJA/1");
  EXPECT_EQ(grades("0099", "FILIAL"), "1F12,3F24");
  // Mode 3: the product's own company and FILIAL have it; only MATRIZ takes it.
  ClonaParaTodas(p.rede(), origem, {"FILIAL", "LOJA", "MATRIZ"});
  EXPECT_EQ(produtos(), "0099/FILIAL/0,P2/FILIAL/3,0099/LOJA/5,P2/LOJA/1,0099/MATRIZ/0");
  // Mode 4: the LOJA rows follow FILIAL's P2; a code FILIAL lacks changes nothing.
  p.executa("update estoque set atualizado=null");
  IgualaPrecos(p.rede(), "select recno as Recno,codigo as Codigo from estoque where empresa='LOJA'", "FILIAL");
  EXPECT_EQ(p.valor("select concat(grupo,'/',cast(precovenda as signed),'/',cast(peso as signed)) from estoque where codigo='P2' and "
                    "empresa='LOJA'"),
            "ROUPA/20/2");
  EXPECT_EQ(p.valor("select atualizado=curdate() from estoque where codigo='P2' and empresa='LOJA'"), "1");
  EXPECT_EQ(p.valor("select concat(cast(precovenda as signed),coalesce(atualizado,'-')) from estoque where codigo='0099' and "
                    "empresa='MATRIZ'"),
            "10-");
}

// A barcode of the copy or of its grid cells that a product of the target
// company already holds (the source's own, for copies in its company) is left
// empty on the copy and named, where the till found two products by it; one
// free there is kept. The source keeps its own.
TEST_F(EstClone, BarrasJaUsadasNaEmpresaFicamEmBrancoNaCopia) {
  p.executa("update estoque set codigofornecedor='7891' where recno=" + origem);
  p.executa("update estoque set codigofornecedor='7891' where codigo='P2' and empresa='FILIAL'");
  p.executa("insert into grade (id_estoque,id_GradeDesc1,CodigoFornecedor,id_GradeDesc2) select recno,5,'F2',6 from "
            "estoque where codigo='P2' and empresa='FILIAL'");
  const struct {
    const char* caso;
    std::function<QStringList()> clona;
    const char *codigo, *empresa, *barras, *celulas;
    QStringList esvaziados;
  } casos[] = {
      {"cópia na mesma empresa",
       [this] {
         QStringList e;
         EXPECT_TRUE(ClonaCopias(p.rede(), origem, {"0100"}, &e).Vazia());
         return e;
       },
       "0100", "LOJA", "", "12,34",
       {"7891 do produto 0100 LOJA", "F1 da grade do produto 0100 LOJA", "F2 da grade do produto 0100 LOJA"}},
      {"para uma empresa que tem o código e uma das células",
       [this] {
         return ClonaParaEmpresa(p.rede(), "select recno as Recno,codigo as Codigo from estoque where recno=" + origem,
                                 "FILIAL")
             .BarrasEsvaziadas;
       },
       "0099", "FILIAL", "", "1F12,34", {"7891 do produto 0099 FILIAL", "F2 da grade do produto 0099 FILIAL"}},
      {"para todas, numa empresa livre",
       [this] {
         QStringList e;
         EXPECT_TRUE(ClonaParaTodas(p.rede(), origem, {"FILIAL", "MATRIZ"}, &e).Vazia());
         return e;
       },
       "0099", "MATRIZ", "7891", "1F12,3F24", {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    EXPECT_EQ(c.clona(), c.esvaziados);
    EXPECT_EQ(p.valor(QStringLiteral("select coalesce(codigofornecedor,'') from estoque where codigo='%1' and "
                                     "empresa='%2'")
                          .arg(QLatin1String(c.codigo), QLatin1String(c.empresa))),
              c.barras);
    EXPECT_EQ(grades(c.codigo, c.empresa), c.celulas);
  }
  EXPECT_EQ(p.valor("select codigofornecedor from estoque where recno=" + origem), "7891");
  EXPECT_EQ(grades("0099", "LOJA"), "1F12,3F24");
}

// The window names the barcodes left empty once, at the run's end: in place of
// the success of a run to a company, after the copies of the product.
TEST_F(EstClone, JanelaAvisaUmaVezBarrasDeixadasEmBranco) {
  using namespace kv::teste;
  p.executa("update estoque set codigofornecedor='7891' where recno=" + origem);
  p.executa("update estoque set codigofornecedor='7891' where codigo='P2' and empresa='FILIAL'");
  const auto marca = [](QWidget* radio) { QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2)); };
  const QString aviso = "Ana, clonagem concluída, mas estes códigos de barras já eram de outro produto da empresa de "
                        "destino e ficaram em branco nas cópias: [";
  const struct {
    const char* caso;
    std::function<void(TEstoqueClone*)> prepara;
    QString esperado;
  } casos[] = {
      {"duas cópias",
       [&](TEstoqueClone* t) {
         marca(t->CkClonarUnico);
         t->EdClone->setText("2");
         t->EdCodigoClone->setText("0500");
       },
       aviso + "7891 do produto 0500 LOJA, F1 da grade do produto 0500 LOJA, F2 da grade do produto 0500 LOJA, "
               "7891 do produto 0501 LOJA, F1 da grade do produto 0501 LOJA, F2 da grade do produto 0501 LOJA] !!!"},
      {"para empresa",
       [&](TEstoqueClone* t) {
         marca(t->CkClonarEmpresa);
         t->CbEmpresaClone->setEditText("FILIAL");
       },
       aviso + "7891 do produto 0099 FILIAL] !!!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    p.roteiro.limpa();
    p.roteiro.responde("SIM");
    p.roteiro.janela({comoJanela<TEstoqueClone>(c.prepara), pressiona("SigaClone")});
    AbreCloneEstoque("select recno as Recno,codigo as Codigo from estoque where recno=" + origem, origem);
    EXPECT_EQ(p.roteiro.textos().filter("clonagem concluída"), QStringList{c.esperado});
  }
}

// A copy, in whatever mode, starts with no balance and nothing reserved: the
// source's reserved units are its own reservations'.
TEST_F(EstClone, CopiaNaoLevaOReservadoDaOrigem) {
  p.executa("update estoque set reservado=3,reservadotmp=2 where recno=" + origem);
  EXPECT_TRUE(ClonaCopias(p.rede(), origem, {"0100"}).Vazia());
  ClonaParaEmpresa(p.rede(), "select recno as Recno,codigo as Codigo from estoque where recno=" + origem, "FILIAL");
  ClonaParaTodas(p.rede(), origem, {"MATRIZ"});
  EXPECT_EQ(p.linhas("select concat(codigo,'/',empresa,'/',cast(saldo as signed),'/',cast(reservado as signed),'/',"
                     "cast(reservadotmp as signed)) from estoque where recno<>" + origem + " and codigo in "
                     "('0099','0100') order by recno"),
            (QStringList{"0100/LOJA/0/0/0", "0099/FILIAL/0/0/0", "0099/MATRIZ/0/0/0"}));
  EXPECT_EQ(p.valor("select cast(reservado as signed) from estoque where recno=" + origem), "3");
}

// Mode 4 keeps the unit of a product already moved (a line of its company, or
// another company's line taking its stock), as its register does, and still
// equalises the rest; an unmoved product takes the source's unit.
TEST_F(EstClone, IgualaPrecosMantemUnidadeDeProdutoMovimentado) {
  p.executa("insert into estoque (codigo,empresa,descricao,precovenda,unidade) values "
            "('0099','FILIAL','CAMISA',30,'CX'),('P3','FILIAL','MEIA',40,'PC'),('P3','LOJA','MEIA',4,'UN')");
  p.executa("update estoque set unidade='UN' where empresa='LOJA'");
  p.executa("update estoque set unidade='KG' where codigo='P2' and empresa='FILIAL'");
  p.executa("delete from vendadet");
  p.executa("insert into vendadet (empresa,numero,codigo,empresabaixa) values ('LOJA','VN-1','P2','LOJA'),"
            "('MATRIZ','VN-2','0099','LOJA')");
  const QStringList mantidas =
      IgualaPrecos(p.rede(), "select recno as Recno,codigo as Codigo from estoque where empresa='LOJA' order by codigo",
                   "FILIAL");
  EXPECT_EQ(mantidas, (QStringList{"0099 LOJA", "P2 LOJA"}));
  EXPECT_EQ(p.linhas("select concat(codigo,'/',unidade,'/',cast(precovenda as signed)) from estoque where "
                     "empresa='LOJA' order by codigo"),
            (QStringList{"0099/UN/30", "P2/UN/20", "P3/PC/40"}));
}

// 12 posts a sale of P2 while 0 equalises: the run waits for the sale's line
// and keeps the unit it was sold in.
TEST_F(EstClone, IgualaPrecosEsperaVendaDeOutraEstacao) {
  kvtest::DuasEstacoes e(p.amb);
  p.executa("update estoque set unidade='UN' where empresa='LOJA'");
  p.executa("update estoque set unidade='KG' where codigo='P2' and empresa='FILIAL'");
  p.executa("delete from vendadet");
  QStringList mantidas;
  EXPECT_TRUE(e.B.seguraAteOutraEsperar(
      {"insert into vendadet (empresa,numero,codigo,empresabaixa) values ('LOJA','VN-12','P2','LOJA')"},
      "from vendadet where empresa", [&] {
        mantidas = IgualaPrecos(p.rede(), "select recno as Recno,codigo as Codigo from estoque where codigo='P2' and "
                                          "empresa='LOJA'",
                                "FILIAL");
      }));
  EXPECT_EQ(mantidas, QStringList{"P2 LOJA"});
  EXPECT_EQ(p.valor("select concat(unidade,'/',cast(precovenda as signed)) from estoque where codigo='P2' and "
                    "empresa='LOJA'"),
            "UN/20");
}

// 12 changes the source's unit of P2 once 0's run has begun (after its first
// read): the run compares the unit it writes, and keeps LOJA's sold P2 in its own.
TEST_F(EstClone, IgualaPrecosComparaAUnidadeQueOutraEstacaoMudouNaOrigem) {
  kvtest::DuasEstacoes e(p.amb);
  p.executa("update estoque set unidade='UN'");
  p.executa("delete from vendadet");
  p.executa("insert into vendadet (empresa,numero,codigo,empresabaixa) values ('LOJA','VN-1','P2','LOJA')");
  AntesDoComando outra([](const QString& Sql) { return Sql.startsWith(QLatin1String("update estoque d")); },
                       [&] { e.B.executa("update estoque set unidade='KG' where codigo='P2' and empresa='FILIAL'"); });
  const QStringList mantidas =
      IgualaPrecos(p.rede(), "select recno as Recno,codigo as Codigo from estoque where empresa='LOJA' order by codigo",
                   "FILIAL");
  ASSERT_TRUE(outra.disparou());
  EXPECT_EQ(mantidas, QStringList{"P2 LOJA"});
  EXPECT_EQ(p.valor("select concat(unidade,'/',cast(precovenda as signed)) from estoque where codigo='P2' and "
                    "empresa='LOJA'"),
            "UN/20");
}

TEST_F(EstClone, JanelaIgualaPrecosAvisaUnidadeMantida) {
  using namespace kv::teste;
  p.executa("update estoque set unidade='UN' where empresa='LOJA'");
  p.executa("update estoque set unidade='KG' where codigo='P2' and empresa='FILIAL'");
  p.executa("delete from vendadet");
  p.executa("insert into vendadet (empresa,numero,codigo,empresabaixa) values ('LOJA','VN-1','P2','LOJA')");
  p.roteiro.janela({comoJanela<TEstoqueClone>([this](TEstoqueClone* t) {
                      QTest::mouseClick(t->CkIgualarPreco, Qt::LeftButton);
                      t->CbEmpresaPreco->clear();
                      t->CbEmpresaPreco->addItem("FILIAL");
                      t->CbEmpresaPreco->setCurrentIndex(0);
                      p.roteiro.responde("SIM");
                    }),
                    pressiona("SigaClone")});
  AbreCloneEstoque("select recno as Recno,codigo as Codigo from estoque where empresa='LOJA'", origem);
  EXPECT_EQ(p.roteiro.textos().back(),
            "Ana, os demais dados foram igualados, mas a unidade destes produtos não pode ser diferente da cadastrada "
            "originalmente pois já foram feitos lançamentos deles na movimentação de estoque: P2 LOJA !!!");
  EXPECT_EQ(p.valor("select concat(unidade,'/',cast(precovenda as signed)) from estoque where codigo='P2' and "
                    "empresa='LOJA'"),
            "UN/20");
}

// Equalising writes the listed products' prices: without the right to alter
// products it is refused before the question, every price kept.
TEST_F(EstClone, JanelaIgualaPrecosSemDireitoDeAlterarRecusa) {
  using namespace kv::teste;
  DireitosDoLogado().removeAll(QStringLiteral("estalterarestoque"));
  p.roteiro.janela({comoJanela<TEstoqueClone>([](TEstoqueClone* t) {
                      QTest::mouseClick(t->CkIgualarPreco, Qt::LeftButton);
                      t->CbEmpresaPreco->clear();
                      t->CbEmpresaPreco->addItem("FILIAL");
                      t->CbEmpresaPreco->setCurrentIndex(0);
                    }),
                    pressiona("SigaClone"), pressiona("SaidaClone")});
  AbreCloneEstoque("select recno as Recno,codigo as Codigo from estoque where empresa='LOJA'", origem);
  ASSERT_FALSE(p.roteiro.textos().isEmpty());
  EXPECT_EQ(p.roteiro.textos().back(), "Ana você não tem direito a alterar esse arquivo !!!");
  EXPECT_EQ(p.valor("select concat(grupo,'/',cast(precovenda as signed),'/',cast(peso as signed)) from estoque where "
                    "codigo='P2' and empresa='LOJA'"),
            "VELHO/25/9");
}

// The copies, in every mode, are new products: without the right to include
// products each is refused before the question, and no product is made.
TEST_F(EstClone, JanelaCopiasSemDireitoDeIncluirRecusa) {
  using namespace kv::teste;
  DireitosDoLogado().removeAll(QStringLiteral("estincluirestoque"));
  const QString antes = produtos();
  // On the radio's circle: the row is wider than its text.
  const auto marca = [](QWidget* radio) { QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2)); };
  const std::pair<const char*, std::function<void(TEstoqueClone*)>> modos[] = {
      {"uma copia", [&](TEstoqueClone* t) {
         marca(t->CkClonarUnico);
         t->EdClone->setText("1");
         t->EdCodigoClone->setText("0500");
       }},
      {"para todas", [&](TEstoqueClone* t) { marca(t->CkClonarTodas); }},
      {"para empresa", [&](TEstoqueClone* t) {
         marca(t->CkClonarEmpresa);
         t->CbEmpresaClone->setEditText("FILIAL");
       }}};
  for (const auto& [nome, prepara] : modos) {
    SCOPED_TRACE(nome);
    p.roteiro.responde("SIM");
    p.roteiro.janela({comoJanela<TEstoqueClone>(prepara), pressiona("SigaClone"), pressiona("SaidaClone")});
    AbreCloneEstoque("select recno as Recno,codigo as Codigo from estoque where recno=" + origem, origem);
    ASSERT_FALSE(p.roteiro.textos().isEmpty());
    EXPECT_EQ(p.roteiro.textos().back(), "Ana você não tem direito a incluir nesse arquivo !!!");
    EXPECT_EQ(produtos(), antes);
  }
}

// 12 is storing the code a clone is about to take: the clone waits for it and
// copies nothing onto it (the copies of one run all or none; a company that
// got the product meanwhile is skipped, as one that had it).
TEST_F(EstClone, CodigoGravadoNoutraEstacaoDuranteOCloneNaoSeRepete) {
  kvtest::DuasEstacoes e(p.amb);
  const struct {
    const char* nome;
    const char* codigo;
    const char* empresa;
    std::function<void()> clona;
  } casos[] = {
      {"cópias", "0301", "LOJA",
       [this] {
         EXPECT_EQ(ClonaCopias(p.rede(), origem, {"0300", "0301"}).Mensagem,
                   ", já existe cadastro para código [0301 LOJA], gravado em outra estação; nenhum clone foi gravado !!!");
       }},
      {"para todas", "0099", "MATRIZ", [this] { ClonaParaTodas(p.rede(), origem, {"MATRIZ"}); }},
      {"para a empresa", "0099", "OUTRA",
       [this] { ClonaParaEmpresa(p.rede(), "select recno as Recno,codigo as Codigo from estoque where recno=" + origem,
                                 "OUTRA"); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    e.B.duranteTransacao({QStringLiteral("insert into estoque (codigo,empresa,descricao,saldo) values ('%1','%2','DE 12',7)")
                              .arg(QLatin1String(c.codigo), QLatin1String(c.empresa))},
                         c.clona);
    EXPECT_EQ(p.linhas(QStringLiteral("select descricao from estoque where codigo='%1' and empresa='%2'")
                           .arg(QLatin1String(c.codigo), QLatin1String(c.empresa))),
              QStringList{"DE 12"});
    EXPECT_EQ(p.valor("select count(*) from estoque where codigo='0300'"), "0");
  }
}

// 12 deletes the product while 0 clones it, 0's copy waiting for the row: the
// single and the all-companies clones are refused naming it, nothing written,
// where the single clone said its code was taken and the all-companies one
// closed as done.
TEST_F(EstClone, ProdutoExcluidoEmOutraEstacaoRecusaOClone) {
  kvtest::DuasEstacoes e(p.amb);
  const struct {
    const char* nome;
    std::function<RecusaClone()> clona;
  } casos[] = {
      {"cópias", [this] { return ClonaCopias(p.rede(), origem, {"0300", "0301"}); }},
      {"para todas", [this] { return ClonaParaTodas(p.rede(), origem, {"FILIAL", "MATRIZ"}); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa("insert into estoque (codigo,empresa,descricao,saldo) values ('0098','LOJA','OUTRA',1)");
    origem = p.valor("select recno from estoque where codigo='0098'");
    RecusaClone r;
    EXPECT_TRUE(e.B.seguraAteOutraEsperar({"delete from estoque where recno=" + origem}, "from estoque where recno",
                                          [&] { r = c.clona(); }));
    EXPECT_EQ(r.Mensagem, ", o produto a clonar foi excluído em outra estação: nenhum clone foi gravado !!!");
    EXPECT_EQ(p.valor("select count(*) from estoque where codigo in ('0098','0300','0301')"), "0");
  }
}

// Cloning LOJA to MATRIZ while 12 deletes 0099, the copy waiting for it: P2 is
// cloned and 0099 named, where the run was told a plain success.
TEST_F(EstClone, JanelaParaEmpresaNomeiaProdutoExcluidoEmOutraEstacao) {
  ASSERT_NO_FATAL_FAILURE(
      clonaParaMatrizEnquantoOutraExclui("select recno as Recno,codigo as Codigo from estoque where empresa='LOJA' "
                                         "order by recno"));
  EXPECT_EQ(p.roteiro.textos().back(), "Ana, clonagem concluída, menos a dos produtos [0099], excluídos em outra "
                                       "estação: esses não foram clonados !!!");
  EXPECT_EQ(p.linhas("select codigo from estoque where empresa='MATRIZ'"), QStringList{"P2"});
}

// Cloning only 0099 to MATRIZ while 12 deletes it: nothing was cloned, and the
// user is told so, never that the clone was done.
TEST_F(EstClone, JanelaParaEmpresaSemProdutoRestanteDizQueNadaFoiClonado) {
  ASSERT_NO_FATAL_FAILURE(
      clonaParaMatrizEnquantoOutraExclui("select recno as Recno,codigo as Codigo from estoque where recno=" + origem));
  EXPECT_EQ(p.roteiro.textos().back(),
            "Ana, nenhum produto foi clonado: os produtos [0099] foram excluídos em outra estação !!!");
  EXPECT_EQ(p.valor("select count(*) from estoque where empresa='MATRIZ'"), "0");
}

// 12 renames the destination MATRIZ to SEDE (its products following) or deletes
// it while 0 clones into it, 0's copy waiting for the company's row: nothing is
// cloned under the old name and 0 is told, where the copies went in under a
// company no longer there.
TEST_F(EstClone, EmpresaRenomeadaOuExcluidaEmOutraEstacaoNaoRecebeClone) {
  kvtest::DuasEstacoes e(p.amb);
  const QString recusa = ", a empresa [MATRIZ] foi alterada ou excluída em outra estação: nenhum clone foi gravado !!!";
  const struct {
    const char* nome;
    QStringList deB;
    std::function<QString()> clona;
  } casos[] = {
      {"para a empresa, renomeada", renomeiaMatriz,
       [this] {
         const ResultadoClone r = ClonaParaEmpresa(
             p.rede(), "select recno as Recno,codigo as Codigo from estoque where empresa='LOJA' order by recno",
             "MATRIZ");
         return r.SemEmpresa && r.Clonados == 0 ? QString("sem empresa") : QString("clonados");
       }},
      {"para todas, excluída", {"delete from empresa where descricao='MATRIZ'"},
       [this] { return ClonaParaTodas(p.rede(), origem, {"FILIAL", "MATRIZ"}).Mensagem; }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa("delete from empresa where descricao in ('MATRIZ','SEDE')");
    p.executa("insert into empresa (descricao,ativo) values ('MATRIZ','S')");
    QString r;
    EXPECT_TRUE(e.B.seguraAteOutraEsperar(c.deB, "from empresa where descricao", [&] { r = c.clona(); }));
    EXPECT_EQ(r, QString(c.nome).startsWith("para a") ? QString("sem empresa") : recusa);
    EXPECT_EQ(produtos(), "P2/FILIAL/3,0099/LOJA/5,P2/LOJA/1");
  }
}

// The window cloning LOJA's products to MATRIZ while 12 renames it names the
// company and says nothing was cloned, never that the clone was done.
TEST_F(EstClone, JanelaParaEmpresaRenomeadaEmOutraEstacaoDizQueNadaFoiClonado) {
  ASSERT_NO_FATAL_FAILURE(clonaParaMatrizEnquantoOutraExclui(
      "select recno as Recno,codigo as Codigo from estoque where empresa='LOJA' order by recno", renomeiaMatriz,
      "from empresa where descricao"));
  EXPECT_EQ(p.roteiro.textos().back(),
            "Ana, a empresa [MATRIZ] foi alterada ou excluída em outra estação: nenhum produto foi clonado !!!");
  EXPECT_EQ(p.valor("select count(*) from estoque where empresa in ('MATRIZ','SEDE')"), "0");
}

TEST_F(EstClone, CopiaQueFalhaNaoDeixaNada) {
  kv::teste::defineFalhaLancamento(
      [](const QString& sql) { return sql.startsWith(QLatin1String("insert into grade")) ? 1064 : 0; });
  EXPECT_ANY_THROW(ClonaCopias(p.rede(), origem, {"0200"}));
  kv::teste::defineFalhaLancamento({});
  EXPECT_EQ(p.valor("select count(*) from estoque where codigo='0200'"), "0");
}

TEST_F(EstClone, JanelaRecusaCodigoExistenteEDepoisClona) {
  using namespace kv::teste;
  p.roteiro.janela({comoJanela<TEstoqueClone>([this](TEstoqueClone* t) {
                      EXPECT_TRUE(t->CkClonarUnico->isChecked());
                      t->EdClone->setText("1");
                      t->EdCodigoClone->setText("P2");
                      p.roteiro.responde("SIM");
                    }),
                    pressiona("SigaClone"),
                    comoJanela<TEstoqueClone>([this](TEstoqueClone* t) {
                      // Still open after the refusal, for a correction.
                      EXPECT_TRUE(t->isVisible());
                      t->EdCodigoClone->setText("0500");
                      p.roteiro.responde("SIM");
                    }),
                    pressiona("SigaClone")});
  AbreCloneEstoque("select recno as Recno,codigo as Codigo from estoque", origem);
  EXPECT_EQ(p.roteiro.textos().at(1), "Ana, já existe cadastro para código [P2 LOJA] !!!");
  EXPECT_EQ(p.valor("select count(*) from estoque where codigo='0500' and saldo=0"), "1");
}

TEST_F(EstClone, CodigoEEmpresaEmMaiusculasEDeleteTiraAEmpresaOrigem) {
  using namespace kv::teste;
  QString codigo, empresa;
  int origemDepoisDoDelete = 0;
  p.roteiro.janela({comoJanela<TEstoqueClone>([&](TEstoqueClone* t) {
    QApplication::setActiveWindow(t);
    t->EdCodigoClone->setFocus();
    QTest::keyClicks(t->EdCodigoClone, "ab1");
    codigo = t->EdCodigoClone->text();
    t->CbEmpresaClone->setFocus();
    QTest::keyClicks(t->CbEmpresaClone->lineEdit(), "filial");
    empresa = t->CbEmpresaClone->currentText();
    t->CbEmpresaPreco->addItem("MATRIZ");
    t->CbEmpresaPreco->setCurrentIndex(0);
    t->CbEmpresaPreco->setFocus();
    QTest::keyClick(t->CbEmpresaPreco, Qt::Key_Delete);
    origemDepoisDoDelete = t->CbEmpresaPreco->currentIndex();
    t->Close();
  })});
  AbreCloneEstoque("select recno as Recno,codigo as Codigo from estoque", origem);
  EXPECT_EQ(codigo, "AB1");
  EXPECT_EQ(empresa, "FILIAL");
  EXPECT_EQ(origemDepoisDoDelete, -1);
}

}  // namespace
}  // namespace kvtest
