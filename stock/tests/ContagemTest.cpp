// The recount of one product, the full and short recounts over a movement
// history, the recount lock, the repairs before a recount (orphan items never
// taken from a posting in progress) and the fuel tanks.
#include "stock/tests/EstoqueTeste.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <atomic>
#include <string>
#include <utility>

#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/TravaRede.h"
#include "platform/KvBancoConexao.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "stock/EstContagem.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvProgressoAbertoTeste.h"

namespace kvtest {
namespace {

class ContagemTest : public EstoqueTeste {
protected:
  // Until a statement holding Texto runs on another connection (seen from a
  // connection of its own), or Fim.
  static void espera(const QString& Texto, const std::atomic<bool>& Fim) {
    TZConnection olho;
    olho.Assign(KvDb->Rede);
    olho.Connect();
    while (!Fim) {
      TZQuery q(&olho);
      q.SQL.SetText("select count(*) from information_schema.processlist where id<>connection_id() and "
                    "db=database() and command='Query' and info like :texto");
      q.ParamByName("texto")->SetAsString(u'%' + Texto + u'%');
      q.Open();
      if (q.Fields(0)->AsInteger() > 0) break;
      QThread::msleep(2);
    }
    olho.Disconnect();
  }
  // A repair step of a recount at a0 running on a thread of its own, started;
  // Fim is set when it ends.
  static QThread* reparoEmAndamento(void (TContagemEstoque::*Passo)(), std::atomic<bool>& Fim) {
    QThread* t = QThread::create([Passo, &Fim] {
      TContagemEstoque contagem(SessaoDoPrograma());
      contagem.Progresso.Texto = [](const QString&) {};
      (contagem.*Passo)();
      Fim = true;
    });
    t->start();
    return t;
  }
  // A movement item of LOJA: code, type, quantity, further columns.
  void mov(const QString& codigo, const QString& tipo, double qtde, const QString& extra = QString(),
           const QString& numero = QStringLiteral("VN-1")) const {
    p.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,tipo,qtde,unidade,data%1) values "
                             "('LOJA','%2','%3','%4',%5,'UN','2026-01-10'%6)")
                  .arg(extra.isEmpty() ? QString() : u',' + extra.section(u'=', 0, 0), numero, codigo, tipo)
                  .arg(qtde)
                  .arg(extra.isEmpty() ? QString() : u',' + extra.section(u'=', 1)));
  }
};

TEST_F(ContagemTest, RecontaUmProduto) {
  produto("A", 0);
  p.executa("insert into unidade (descricao,unidade,relacao) values ('UN','UN',0),('CX','UN',12)");
  mov("A", "2", 10);
  mov("A", "1", 3);
  mov("A", "3", 5);  // a quotation moves nothing
  mov("A", "1", 2, "qtderelacionada=3");
  EXPECT_DOUBLE_EQ(RecontaProduto(SessaoDoPrograma(), "A", "LOJA", false, true), 1);
  EXPECT_EQ(saldo("A"), "1");
  EXPECT_EQ(p.roteiro.ultima().texto,
            "Ana, a contagem do produto foi concluída o novo saldo do produto é 1 o saldo anterior era [0].");
  EXPECT_EQ(RecontaProduto(SessaoDoPrograma(), "A", "LOJA", false, true), 1);
  EXPECT_EQ(p.roteiro.ultima().texto, "Ana, a contagem do produto estava correta não houve alteração no saldo.");
  EXPECT_EQ(p.roteiro.ultima().corFonte, clGreen);
  const QStringList log = p.amb.log();
  EXPECT_EQ(log.filter("contagem de produto", Qt::CaseInsensitive).size(), 1);
  EXPECT_EQ(log.filter("contagem correta", Qt::CaseInsensitive).size(), 1);
  // Declined: nothing recounted; a service is always 0.
  p.executa("update estoque set saldo=50 where codigo='A'");
  p.roteiro.responde("NAO");
  EXPECT_EQ(RecontaProduto(SessaoDoPrograma(), "A", "LOJA", true, false), 50);
  produto("S", 7, "tipoproduto='Serviço'");
  EXPECT_EQ(RecontaProduto(SessaoDoPrograma(), "S", "LOJA", false, false), 0);
  EXPECT_EQ(saldo("S"), "0");
}

// The recount's own notices are whole sentences before anyone logs in (the
// start's recount of what an incorporation left): a service's balance, and a
// count that holds the lock elsewhere.
TEST_F(ContagemTest, AvisosDaRecontagemSemNinguemLogado) {
  produto("S", 7, "tipoproduto='Serviço'");
  produto("A", 0);
  mov("A", "2", 4);
  for (const QString& usuario : {QStringLiteral("Ana"), QString()}) {
    SCOPED_TRACE(usuario.toStdString());
    MudaLogin(&TLogin::Apelido, usuario);
    const QString quem = usuario.isEmpty() ? QString() : usuario + QStringLiteral(", ");
    p.roteiro.limpa();
    EXPECT_TRUE(
        RecontaProdutos(SessaoDoPrograma(), {QStringLiteral("S"), QStringLiteral("A")}, QStringLiteral("LOJA")));
    EXPECT_EQ(textos(), QStringList(quem + QStringLiteral("Tipo de Produto [Serviço] o saldo é sempre zero.")));
    EXPECT_EQ(saldo("A"), "4");
    TZConnection outra;
    outra.Assign(KvDb->Rede);
    outra.Connect();
    TTravaRede dela(QStringLiteral("contagem de estoque"));
    ASSERT_TRUE(dela.Toma(&outra));
    p.roteiro.limpa();
    EXPECT_FALSE(RecontaProdutos(SessaoDoPrograma(), {QStringLiteral("A")}, QStringLiteral("LOJA")));
    EXPECT_EQ(textos(), QStringList((usuario.isEmpty() ? QStringLiteral("J") : quem + QStringLiteral("j")) +
                                    QStringLiteral("á existe uma contagem de estoque em andamento nesta base de "
                                                   "dados, aguarde que ela termine !!!")));
  }
}

// The recount of the products a package touched gives each the balance the full
// recount gives it, whatever the other products' movements: items of both
// companies, stock taken from the other company, related units (one whose name
// sorts after its base unit's), ICMS relations, history balances, batches,
// service orders with and without area, production and raw material.
TEST_F(ContagemTest, RecontaDosProdutosIgualARecontaCompleta) {
  p.executa(
      "insert into unidade (descricao,unidade,relacao) values ('UN','UN',0),('CX','UN',12),('KG','KG',0),"
      "('SC','KG',50)");
  const QString tipos = QStringLiteral("24617BA5839PHCZ");
  const QStringList empresas{QStringLiteral("LOJA"), QStringLiteral("FILIAL")};
  QRandomGenerator gerador(51);
  // P0-P3 are counted in UN (related CX), P4-P7 in KG (related SC).
  const auto base = [](int i) { return i < 4 ? QStringLiteral("UN") : QStringLiteral("KG"); };
  const auto relacionada = [](int i) { return i < 4 ? QStringLiteral("CX") : QStringLiteral("SC"); };
  QStringList estoque, historico, lotes;
  for (int i = 0; i < 8; ++i)
    for (const QString& e : empresas) {
      estoque << QStringLiteral("('%1','P%2','%3',777,55,'Produto')").arg(e).arg(i).arg(base(i));
      if (i % 3 == 0) historico << QStringLiteral("('%1','P%2','%3',%4)").arg(e).arg(i).arg(base(i)).arg(i * 10);
      for (const char* l : {"L1", "L2", ""}) lotes << QStringLiteral("('%1','P%2','%3',999)").arg(e).arg(i).arg(l);
    }
  p.executa("insert into estoque (empresa,codigo,unidade,saldo,reservado,tipoproduto) values " + estoque.join(u','));
  p.executa("insert into saldohst (empresa,codigo,unidade,saldo) values " + historico.join(u','));
  p.executa("insert into validade (empresa,codigo,lote,saldo) values " + lotes.join(u','));
  QStringList itens, materia, reservas, os, producao;
  for (int k = 0; k < 400; ++k) {
    const QString empresa = empresas[int(gerador.bounded(2))];
    const QString baixa = gerador.bounded(6) == 0 ? empresas[int(gerador.bounded(2))] : QString();
    const int i = int(gerador.bounded(8));
    const QString unidade = gerador.bounded(5) == 0 ? relacionada(i) : base(i);
    // Every fourth document is a reservation, one in three of them closed.
    const QString tipo = k % 4 == 0 ? QStringLiteral("H") : tipos.mid(int(gerador.bounded(tipos.size())), 1);
    itens << QStringLiteral("('%1','D%2','P%3','%4',%5,'%6','2026-01-10','%7',%8,%9,'%10')")
                 .arg(empresa)
                 .arg(k)
                 .arg(i)
                 .arg(tipo)
                 .arg(gerador.bounded(1, 20))
                 .arg(unidade, baixa)
                 .arg(gerador.bounded(4) == 0 ? 3 : 1)
                 .arg(gerador.bounded(4) == 0 ? 18 : 0)
                 .arg(QStringList{QStringLiteral("L1"), QStringLiteral("L2"), QString()}[int(gerador.bounded(3))]);
    if (k % 4 == 0)
      reservas << QStringLiteral("('%1','D%2','H','2026-01-10',%3)")
                      .arg(empresa)
                      .arg(k)
                      .arg(k % 3 == 0 ? QStringLiteral("'2026-01-01'") : QStringLiteral("null"));
    if (k % 10 == 0)
      materia << QStringLiteral("('%1','P%2','UN',%3,'2026-01-10','%4')")
                     .arg(empresa)
                     .arg(gerador.bounded(8))
                     .arg(gerador.bounded(1, 5))
                     .arg(gerador.bounded(2));
    if (k % 5 == 0)
      os << QStringLiteral("('%1','O%2','P%3','%4',%5,'%6',%7,'2026-01-10')")
                .arg(empresa)
                .arg(k)
                .arg(i)
                .arg(tipos.mid(int(gerador.bounded(tipos.size())), 1))
                .arg(gerador.bounded(1, 6))
                .arg(unidade)
                .arg(gerador.bounded(3) == 0 ? QStringLiteral("1.5") : QStringLiteral("0"));
    if (k % 7 == 0)
      producao << QStringLiteral("('%1','R%2','P%3','%4',%5,'%6',%7,'2026-01-10',%8)")
                      .arg(empresa)
                      .arg(k)
                      .arg(i)
                      .arg(tipo)
                      .arg(gerador.bounded(1, 9))
                      .arg(unidade)
                      .arg(gerador.bounded(3) == 0 ? 2 : 1)
                      .arg(gerador.bounded(2) == 0 ? QStringLiteral("'2026-01-11'") : QStringLiteral("null"));
  }
  p.executa(
      "insert into vendadet (empresa,numero,codigo,tipo,qtde,unidade,data,empresabaixa,qtderelacionada,icms,"
      "lote) values " +
      itens.join(u','));
  p.executa("insert into matprima (empresa,codigo,unidade,qtde,data,tipo) values " + materia.join(u','));
  p.executa("insert into venda (empresa,numero,tipo,data,pedidofim) values " + reservas.join(u','));
  p.executa("insert into osdet (empresa,numero,codigo,tipo,qtde,unidade,metroquadrado,data) values " + os.join(u','));
  p.executa(
      "insert into produtos (empresa,numero,codigo,tipo,qtde,unidade,qtderelacionada,data,dataconclusao) "
      "values " +
      producao.join(u','));
  const QRegularExpression tocados(QStringLiteral("^P[146]\\|"));
  const auto saldos = [&] {
    return linhas(
               "select codigo,empresa,concat(cast(saldo as double)),concat(cast(reservado as double)) from estoque "
               "order by codigo,empresa")
        .filter(tocados);
  };
  const auto saldosDosLotes = [&] {
    return linhas("select codigo,empresa,lote,concat(cast(saldo as double)) from validade order by codigo,empresa,lote")
        .filter(tocados);
  };
  // The package touched P1, P4 and P6 of both companies: one company's recounted
  // together, the other's one by one.
  RecontaProdutos(SessaoDoPrograma(), {QStringLiteral("P1"), QStringLiteral("P4"), QStringLiteral("P6")},
                  QStringLiteral("LOJA"));
  for (const QString& c : {QStringLiteral("P1"), QStringLiteral("P4"), QStringLiteral("P6")})
    RecontaProduto(SessaoDoPrograma(), c, QStringLiteral("FILIAL"), false, false);
  const QStringList porProduto = saldos(), lotesPorProduto = saldosDosLotes();
  ASSERT_EQ(porProduto.size(), 6);
  EXPECT_FALSE(porProduto.join(u' ').contains(QLatin1String("|777"))) << porProduto.join(u' ').toStdString();
  EXPECT_TRUE(porProduto.filter(QRegularExpression(QStringLiteral("\\|55$"))).isEmpty())
      << porProduto.join(u' ').toStdString();
  EXPECT_FALSE(porProduto.filter(QRegularExpression(QStringLiteral("\\|-?[1-9][0-9.]*$"))).isEmpty())
      << "nenhum produto recontado tem reserva aberta";
  EXPECT_FALSE(lotesPorProduto.join(u' ').contains(QLatin1String("|999"))) << lotesPorProduto.join(u' ').toStdString();
  TContagemEstoque completa(SessaoDoPrograma());
  completa.Progresso.Texto = [](const QString&) {};
  ASSERT_TRUE(completa.ExecutaCurta(false, false));
  EXPECT_EQ(porProduto, saldos());
  EXPECT_EQ(lotesPorProduto, saldosDosLotes());
}

// Service order rows measured by area take each its own area times its
// quantity, in the full recount and in the product's: 20 bought, 2 m² × 1,
// 3 m² × 2 and 1 unit without area leave 11 (the sums multiplied left 4).
TEST_F(ContagemTest, LinhasDeAreaDaOrdemDeServicoContamCadaUmaSuaArea) {
  produto("M", 0);
  mov("M", "2", 20);
  p.executa("insert into osdet (empresa,numero,codigo,tipo,qtde,unidade,metroquadrado,data) values "
            "('LOJA','OS-1','M','0',1,'UN',2,'2026-01-10'),('LOJA','OS-1','M','0',2,'UN',3,'2026-01-10'),"
            "('LOJA','OS-2','M','0',1,'UN',0,'2026-01-10')");
  EXPECT_DOUBLE_EQ(RecontaProduto(SessaoDoPrograma(), "M", "LOJA", false, false), 11);
  p.executa("update estoque set saldo=0");
  TContagemEstoque completa(SessaoDoPrograma());
  completa.Progresso.Texto = [](const QString&) {};
  ASSERT_TRUE(completa.ExecutaCurta(false, false));
  EXPECT_EQ(saldo("M"), "11");
}

// A related unit whose name sorts after its base unit's still counts in the
// base unit beside the base unit's own items (the full recount kept one of the
// two groups, by the order of the unit names).
TEST_F(ContagemTest, UnidadeRelacionadaContaAoLadoDaBase) {
  p.executa("insert into unidade (descricao,unidade,relacao) values ('KG','KG',0),('SC','KG',50)");
  produto("K", 0, "unidade='KG'");
  mov("K", "2", 3);
  p.executa("update vendadet set unidade='KG'");
  mov("K", "2", 2, QString(), QStringLiteral("VN-2"));
  p.executa("update vendadet set unidade='SC' where numero='VN-2'");
  TContagemEstoque completa(SessaoDoPrograma());
  completa.Progresso.Texto = [](const QString&) {};
  ASSERT_TRUE(completa.ExecutaCurta(false, false));
  EXPECT_EQ(saldo("K"), "103");
  p.executa("update estoque set saldo=0");
  EXPECT_DOUBLE_EQ(RecontaProduto(SessaoDoPrograma(), "K", "LOJA", false, false), 103);
}

// A row that carries its own relation counts in the product's unit whatever the
// relation, a fraction as well as a multiple: 4 "UN" of 0,5 KG each are 2 KG, as
// the posting moved them, in the full recount and in the recount of the product.
TEST_F(ContagemTest, RelacaoDaLinhaContaNaUnidadeDoProduto) {
  struct Caso {
    const char* relacao;
    const char* saldo;
  };
  for (const Caso& c : {Caso{"0.5", "2"}, Caso{"0.25", "1"}, Caso{"3", "12"}, Caso{"1", "0"}}) {
    SCOPED_TRACE(c.relacao);
    p.executa("delete from vendadet");
    p.executa("delete from estoque");
    produto("K", 0, "unidade='KG'");
    mov("K", "2", 4, QStringLiteral("qtderelacionada=") + QLatin1String(c.relacao));
    TContagemEstoque completa(SessaoDoPrograma());
    completa.Progresso.Texto = [](const QString&) {};
    ASSERT_TRUE(completa.ExecutaCurta(false, false));
    EXPECT_EQ(saldo("K"), c.saldo);
    p.executa("update estoque set saldo=0");
    EXPECT_DOUBLE_EQ(RecontaProduto(SessaoDoPrograma(), "K", "LOJA", false, false),
                     QString::fromLatin1(c.saldo).toDouble());
  }
}

// What the posting of an item moves, the recounts give back: a sale of LOJA taken
// from FILIAL's stock leaves FILIAL by its quantity times its related quantity
// (a line of 3 boxes of 12, of 2,5 halves, of 3 without relation), counted in
// FILIAL's unit even when LOJA has no such product; a service order's line the
// same. Both the full recount and the recount of the product.
TEST_F(ContagemTest, RecontaDevolveOQueOLancamentoDaLinhaMoveu) {
  GuardaGlobal negativo{EstoqueNegativo, true};
  struct Caso {
    const char* nome;
    const char* tabela;  // the item's table
    const char* tipo;
    const char* baixa;   // the stock company taken from ("": the document's)
    const char* unidade;
    double qtde;
    double relacao;      // 0: none
    bool soNaBaixa;      // the product registered in the stock company only
    const char* empresa; // the company whose balance moves
    const char* saldo;
  };
  const Caso casos[] = {
      {"venda de 3 caixas de 12 da filial", "vendadet", "1", "FILIAL", "CX", 3, 12, false, "FILIAL", "-36"},
      {"venda de 2,5 meias da filial", "vendadet", "1", "FILIAL", "CX", 2.5, 0.5, false, "FILIAL", "-1.25"},
      {"venda de 3 da filial sem relação", "vendadet", "1", "FILIAL", "UN", 3, 0, false, "FILIAL", "-3"},
      {"produto só da filial", "vendadet", "1", "FILIAL", "CX", 3, 12, true, "FILIAL", "-36"},
      {"ordem de serviço de 3 caixas de 12", "osdet", "0", "", "CX", 3, 12, false, "LOJA", "-36"},
      {"ordem de serviço de 2,5 meias", "osdet", "0", "", "CX", 2.5, 0.5, false, "LOJA", "-1.25"},
      {"devolução de consignação de 3 para a filial", "vendadet", "B", "FILIAL", "UN", 3, 0, false, "FILIAL", "3"},
      {"devolução de consignação de 2 caixas de 12 para a filial", "vendadet", "B", "FILIAL", "CX", 2, 12, false,
       "FILIAL", "24"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const char* t : {"estoque", "vendadet", "osdet", "saldohst"})
      p.executa(QStringLiteral("delete from ") + QLatin1String(t));
    if (!c.soNaBaixa) produto("K", 0);
    p.executa("insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto,ativo,precovenda) values "
              "('FILIAL','K','Produto K','UN',0,'Produto','S',10)");
    DadosItemMovimento d = itemVenda(QStringLiteral("K"), c.qtde, QString::fromLatin1(c.tipo));
    d.Tabela = QString::fromLatin1(c.tabela);
    d.EmpresaBaixa = QString::fromLatin1(c.baixa);
    d.Unidade = QString::fromLatin1(c.unidade);
    if (c.relacao > 0) d.QtdeRelacionada = c.relacao;
    QString recno;
    IncluiItemMovimento(d, recno);
    ASSERT_FALSE(recno.isEmpty());
    const QString empresa = QString::fromLatin1(c.empresa);
    ASSERT_EQ(saldo("K", empresa), c.saldo);
    TContagemEstoque completa(SessaoDoPrograma());
    completa.Progresso.Texto = [](const QString&) {};
    ASSERT_TRUE(completa.ExecutaCurta(false, false));
    EXPECT_EQ(saldo("K", empresa), c.saldo) << "contagem completa";
    p.executa("update estoque set saldo=99");
    EXPECT_DOUBLE_EQ(RecontaProduto(SessaoDoPrograma(), "K", empresa, false, false),
                     QString::fromLatin1(c.saldo).toDouble());
    EXPECT_EQ(saldo("K", empresa), c.saldo) << "contagem do produto";
  }
}

TEST_F(ContagemTest, ContagemCompletaIgualASomaDosMovimentos) {
  // A seeded history: 30 products, 600 items of every kind, batches and a second
  // company whose stock some items take.
  const QString tipos = QStringLiteral("24617BA5839PHCZ");
  QRandomGenerator gerador(12);
  QList<double> esperado(30, 0.0), lote(30, 0.0), outra(30, 0.0);
  for (int i = 0; i < 30; ++i) {
    produto(QStringLiteral("P%1").arg(i), 999);
    p.executa(
        QStringLiteral("insert into estoque (empresa,codigo,unidade,saldo,tipoproduto) values ('FILIAL','P%1','UN',"
                       "999,'Produto')")
            .arg(i));
    p.executa(QStringLiteral("insert into validade (empresa,codigo,lote,saldo) values ('LOJA','P%1','L1',555)").arg(i));
  }
  QStringList valores;
  for (int k = 0; k < 600; ++k) {
    const int i = int(gerador.bounded(30));
    const QString tipo = tipos.mid(int(gerador.bounded(tipos.size())), 1);
    const double qtde = double(gerador.bounded(1, 20));
    const bool filial = gerador.bounded(10) == 0;
    const bool comLote = gerador.bounded(3) == 0;
    double sinal = 0;
    if (TiposEntradaEstoque.contains(tipo)) sinal = 1;
    else if (TiposSaidaEstoque.contains(tipo)) sinal = -1;
    if (filial && sinal < 0) outra[i] += sinal * qtde;
    else esperado[i] += sinal * qtde;
    if (comLote) lote[i] += sinal * qtde;
    valores << QStringLiteral("('LOJA','D%1','P%2','%3',%4,'UN','2026-01-10','%5','%6')")
                   .arg(k)
                   .arg(i)
                   .arg(tipo)
                   .arg(qtde)
                   .arg(filial && sinal < 0 ? QStringLiteral("FILIAL") : QString())
                   .arg(comLote ? QStringLiteral("L1") : QString());
  }
  p.executa("insert into vendadet (empresa,numero,codigo,tipo,qtde,unidade,data,empresabaixa,lote) values " +
            valores.join(u','));
  for (int k = 0; k < 600; ++k)
    p.executa(QStringLiteral("insert into venda (empresa,numero,tipo) values ('LOJA','D%1','1')").arg(k));
  p.executa("update vendadet inner join venda on vendadet.numero=venda.numero set venda.tipo=vendadet.tipo");
  produto("NOVO", 5);  // registered after the history table was filled
  produto("SERV", 5, "tipoproduto='Serviço'");
  mov("SERV", "2", 8);
  p.executa("insert into venda (empresa,numero,tipo) values ('LOJA','VN-1','2')");
  p.executa(
      "insert into saldohst (codigo,empresa,unidade,saldo) select codigo,empresa,unidade,0 from estoque where "
      "codigo<>'NOVO'");
  p.executa("update saldohst set saldo=100 where codigo='P0' and empresa='LOJA'");
  esperado[0] += 100;

  TContagemEstoque contagem(SessaoDoPrograma());
  QStringList passos;
  contagem.Progresso.Texto = [&](const QString& t) { passos << t; };
  ASSERT_TRUE(contagem.ExecutaCompleta(false, false));
  for (int i = 0; i < 30; ++i) {
    EXPECT_DOUBLE_EQ(TextoParaDecimal(saldo(QStringLiteral("P%1").arg(i)).replace(u'.', u',')), esperado[i]) << i;
    EXPECT_DOUBLE_EQ(TextoParaDecimal(saldo(QStringLiteral("P%1").arg(i), "FILIAL").replace(u'.', u',')), outra[i])
        << i;
  }
  EXPECT_EQ(saldo("NOVO"), "0");
  EXPECT_EQ(saldo("SERV"), "0");
  EXPECT_TRUE(passos.contains("Contando Estoque [vendadet]"));
  EXPECT_TRUE(contagem.Resultado.startsWith("Ana, contagem concluída com sucesso !!!"));
  // The short run twice: the batches are not counted twice.
  for (int vez = 0; vez < 2; ++vez) {
    TContagemEstoque curta(SessaoDoPrograma());
    curta.Progresso.Texto = [](const QString&) {};
    ASSERT_TRUE(curta.ExecutaCurta(false, false));
  }
  for (int i = 0; i < 30; ++i)
    EXPECT_DOUBLE_EQ(TextoParaDecimal(valor(QStringLiteral("select concat(cast(saldo as double)) from validade where "
                                                           "codigo='P%1'")
                                                .arg(i))
                                          .replace(u'.', u',')),
                     lote[i])
        << i;
  EXPECT_EQ(saldo("P1").toDouble(), esperado[1]);
  // The rebuild of a copy, by the shared routine: the real balances stay.
  p.executa("drop table if exists copiaestoque");
  p.executa("create table copiaestoque select * from estoque where codigo='P1'");
  p.executa("update estoque set saldo=-1 where codigo='P1' and empresa='LOJA'");
  ExecutaContagemSaldo(SessaoDoPrograma(), "copiaestoque", "9999-12-30", "P1", "empresa='LOJA'", "");
  EXPECT_DOUBLE_EQ(valor("select saldo from copiaestoque where empresa='LOJA'").toDouble(), esperado[1]);
  EXPECT_EQ(saldo("P1"), "-1");
}

// A full recount at a0 while the till 12 sells: a sale posted before the run
// copies the movements is counted, one posted while it counts, and one with a
// batch posted just before it sets the balances, keep what they moved. The
// product and its batch end with the sum of every movement.
TEST_F(ContagemTest, RecontagemMantemAsVendasDeOutraEstacaoDuranteACorrida) {
  DuasEstacoes e(p.amb);
  produto("A", 99);
  p.executa("insert into validade (empresa,codigo,lote,saldo) values ('LOJA','A','L1',555)");
  p.executa("insert into saldohst (codigo,empresa,unidade,saldo) values ('A','LOJA','UN',0)");
  mov("A", "2", 10, "lote='L1'", "CP-1");
  mov("A", "1", 3, "lote='L1'", "VN-1");
  for (const char* n : {"CP-1", "VN-1"})
    p.executa(QStringLiteral("insert into venda (empresa,numero,tipo) values ('LOJA','%1','1')").arg(n));
  // 12's sale: its header, its item and its stock (and batch) in one posting.
  int vendas = 0;
  const auto vende = [&](double Qtde, const QString& Lote) {
    const QString numero = QStringLiteral("VN-%1/12").arg(++vendas);
    e.B.executa("start transaction");
    e.B.executa("insert into venda (empresa,numero,tipo) values ('LOJA','" + numero + "','1')");
    e.B.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,tipo,qtde,unidade,data,lote) values "
                               "('LOJA','%1','A','1',%2,'UN','2026-01-11','%3')")
                    .arg(numero)
                    .arg(Qtde)
                    .arg(Lote));
    e.B.executa(QStringLiteral("update estoque set saldo=saldo-%1 where codigo='A'").arg(Qtde));
    if (!Lote.isEmpty())
      e.B.executa(QStringLiteral("update validade set saldo=saldo-%1 where codigo='A' and lote='%2'").arg(Qtde).arg(Lote));
    e.B.executa("commit");
  };
  TContagemEstoque contagem(SessaoDoPrograma());
  QStringList passos;
  contagem.Progresso.Texto = [&](const QString& t) {
    passos << t;
    if (t == "Atualizando estoque") vende(1, "");
    else if (t == "Contando Estoque [vendadet]") vende(1, "");
    else if (t == "Finalizando contagem") vende(2, "L1");
  };
  ASSERT_TRUE(contagem.ExecutaCompleta(false, false));
  EXPECT_EQ(vendas, 3) << passos.join(" / ").toStdString();
  EXPECT_EQ(saldo("A"), "3");
  EXPECT_EQ(valor("select concat(cast(saldo as double)) from validade where codigo='A'"), "5");
  // Counted again with nothing posted: the same balances.
  TContagemEstoque outra(SessaoDoPrograma());
  outra.Progresso.Texto = [](const QString&) {};
  ASSERT_TRUE(outra.ExecutaCurta(false, false));
  EXPECT_EQ(saldo("A"), "3");
  EXPECT_EQ(valor("select concat(cast(saldo as double)) from validade where codigo='A'"), "5");
}

// One product recounted at a0 (the till's offer) while 12 posts a raw
// material's consumption of it after the counts read: the balance keeps it.
TEST_F(ContagemTest, RecontaDeUmProdutoMantemOQueOutraEstacaoLancou) {
  DuasEstacoes e(p.amb);
  produto("A", 99);
  mov("A", "2", 10, QString(), "CP-1");
  mov("A", "1", 3, QString(), "VN-1");
  bool lancou = false;
  kv::teste::defineFalhaLancamento([&](const QString& Sql) {
    if (lancou || !Sql.startsWith("update estoque e join")) return 0;
    lancou = true;
    e.B.executa("start transaction");
    e.B.executa("insert into matprima (empresa,codigo,unidade,qtde,data,tipo) values "
                "('LOJA','A','UN',2,'2026-01-11','0')");
    e.B.executa("update estoque set saldo=saldo-2 where codigo='A'");
    e.B.executa("commit");
    return 0;
  });
  const double depois = RecontaProduto(SessaoDoPrograma(), "A", "LOJA", false, false);
  kv::teste::defineFalhaLancamento({});
  EXPECT_TRUE(lancou);
  EXPECT_EQ(saldo("A"), "5");
  EXPECT_EQ(depois, 5);
  EXPECT_EQ(RecontaProduto(SessaoDoPrograma(), "A", "LOJA", false, false), 5);
}

// A recount whose copies of the movements cannot be taken (the server
// refuses the batches' copy): the user is told nothing changed and the run
// answers false; the product's balance, history balance and batch stay as they
// were, and the full run stops without telling success. The full run left the
// product's balance and its batches at zero, its repairs having cleared them
// before the count that was to rebuild them.
TEST_F(ContagemTest, RecontagemSemCopiasParaEAvisa) {
  for (const bool completa : {false, true}) {
    SCOPED_TRACE(completa ? "completa" : "curta");
    p.executa("delete from estoque");
    p.executa("delete from validade");
    p.executa("delete from vendadet");
    p.roteiro.limpa();
    produto("A", 99, "saldohistorico=7");
    p.executa("insert into validade (empresa,codigo,lote,saldo) values ('LOJA','A','L1',5)");
    mov("A", "2", 10, "lote='L1'", "CP-1");
    p.executa("delete from venda");
    p.executa("insert into venda (empresa,numero,tipo) values ('LOJA','CP-1','2')");
    kv::teste::defineFalhaLancamento([](const QString& Sql) {
      return Sql.startsWith("insert into ") && Sql.contains("from validade") ? 1030 : 0;
    });
    TContagemEstoque contagem(SessaoDoPrograma());
    contagem.Progresso.Texto = [](const QString&) {};
    EXPECT_FALSE(completa ? contagem.ExecutaCompleta(false, false) : contagem.ExecutaCurta(false, false));
    kv::teste::defineFalhaLancamento({});
    EXPECT_TRUE(textos().join(" | ").contains("nenhum saldo foi alterado")) << textos().join(" | ").toStdString();
    EXPECT_FALSE(contagem.Resultado.contains("sucesso")) << contagem.Resultado.toStdString();
    EXPECT_EQ(saldo("A"), "99");
    EXPECT_EQ(valor("select concat(cast(saldohistorico as double)) from estoque where codigo='A'"), "7");
    EXPECT_EQ(valor("select concat(cast(saldo as double)) from validade where codigo='A'"), "5");
    // The recount lock is free again: another run counts.
    TContagemEstoque outra(SessaoDoPrograma());
    outra.Progresso.Texto = [](const QString&) {};
    EXPECT_TRUE(outra.ExecutaCurta(false, false));
    EXPECT_EQ(saldo("A"), "10");
  }
}

// The history's seed refused by the server (counting the history, asked or
// needed by the full run): the run stops telling it, and the history, the
// products' history balances and balances stay as they were, where the history
// was left empty and the run went on to count every product without it. Run
// with no progress target of its own (the archive's recount), the shared
// progress window it opened is closed, where it stayed open over the screens.
TEST_F(ContagemTest, HistoricoNaoRefeitoParaEAvisa) {
  ProgressoObservado progresso;
  for (const auto& [completa, comAlvo] : {std::pair{false, true}, std::pair{true, true}, std::pair{false, false},
                                          std::pair{true, false}}) {
    SCOPED_TRACE(std::string(completa ? "completa" : "curta") + (comAlvo ? "" : " sem alvo"));
    progresso.Esquece();
    p.executa("delete from estoque");
    p.executa("delete from saldohst");
    p.executa("delete from vendadet");
    p.roteiro.limpa();
    produto("A", 99, "saldohistorico=7");
    p.executa("insert into saldohst (empresa,codigo,unidade,saldo) values ('LOJA','A','UN',7)");
    mov("A", "2", 10, "", "CP-1");
    p.executa("delete from venda");
    p.executa("insert into venda (empresa,numero,tipo) values ('LOJA','CP-1','2')");
    p.executa("drop trigger if exists kvfalhasaldohst");
    p.executa("create trigger kvfalhasaldohst before insert on saldohst for each row "
              "signal sqlstate '45000' set message_text='historico recusado'");
    TContagemEstoque contagem(SessaoDoPrograma());
    if (comAlvo) contagem.Progresso.Texto = [](const QString&) {};
    const bool feita = completa ? contagem.ExecutaCompleta(true, false) : contagem.ExecutaCurta(true, false);
    p.executa("drop trigger kvfalhasaldohst");
    EXPECT_FALSE(feita);
    EXPECT_FALSE(progresso.Aberto());
    EXPECT_TRUE(textos().join(" | ").contains("o histórico do estoque não pôde ser refeito")) << textos().join(" | ").toStdString();
    EXPECT_TRUE(textos().join(" | ").contains("historico recusado")) << textos().join(" | ").toStdString();
    EXPECT_FALSE(contagem.Resultado.contains("sucesso")) << contagem.Resultado.toStdString();
    EXPECT_EQ(valor("select concat(codigo,'=',cast(saldo as double)) from saldohst"), "A=7");
    EXPECT_EQ(saldo("A"), "99");
    EXPECT_EQ(valor("select concat(cast(saldohistorico as double)) from estoque where codigo='A'"), "7");
  }
}

TEST_F(ContagemTest, DuasContagensNuncaAoMesmoTempo) {
  const QString aviso =
      "Ana, já existe uma contagem de estoque em andamento nesta base de dados, aguarde que ela termine !!!";
  TZConnection outra;
  outra.Assign(KvDb->Rede);
  outra.Connect();
  TTravaRede dela(QStringLiteral("contagem de estoque"));
  ASSERT_TRUE(dela.Toma(&outra)) << dela.Erro().toStdString();
  TContagemEstoque contagem(SessaoDoPrograma());
  contagem.Progresso.Texto = [](const QString&) {};
  EXPECT_FALSE(contagem.ExecutaCurta(false, false));
  EXPECT_EQ(textos(), QStringList{aviso});
  // The other count's program dies without letting go: its connection is gone,
  // which its own node sees, so the lock is free again.
  outra.Disconnect();
  bool feita = false;
  for (int i = 0; i < 200 && !feita; ++i) {
    TTravaRede teste(QStringLiteral("contagem de estoque"));
    feita = teste.Toma(&KvDb->Rede);
    if (!feita) QThread::msleep(10);
  }
  ASSERT_TRUE(feita);
  EXPECT_TRUE(contagem.ExecutaCurta(false, false));
  EXPECT_EQ(valor("select concat_ws('|',coalesce(noservidor,'-'),coalesce(conexao,'-')) from travarede"), "-|-");

  // A holder on another node of a cluster: its lease holds while it is renewed,
  // and the lock is free once the lease ran out.
  p.executa("update travarede set noservidor='outro-no:3306',conexao=12345,validade=utc_timestamp()+interval 5 minute");
  EXPECT_FALSE(contagem.ExecutaCurta(false, false));
  p.executa("update travarede set validade=utc_timestamp()-interval 1 second");
  EXPECT_TRUE(contagem.ExecutaCurta(false, false));
  EXPECT_EQ(textos(), (QStringList{aviso, aviso}));
}

// The recount runs in the session it is given, whoever the program says is
// logged in meanwhile: the kit costs repaired for the session's production
// module, the result, the refusal while another recount runs and the
// one-product recount's notice after its user, the log rows in its name.
TEST_F(ContagemTest, ContagemSegueASessao) {
  produto("A", 0, "precocusto=2");
  mov("A", "1", 4);
  p.executa("insert into venda (empresa,numero,tipo) values ('LOJA','VN-1','1')");
  p.executa("insert into kitprima (codigoproduto,codigo,qtde,precocusto,empresabaixa) values ('K','A',3,0,'LOJA')");
  // A sheet row naming no drawing company draws from its own company's stock.
  p.executa("insert into kitprima (empresa,codigoproduto,codigo,qtde,precocusto,empresabaixa) values "
            "('LOJA','K2','A',2,0,''),('FILIAL','K3','A',2,0,'')");
  SessaoPrograma sessao = SessaoDoPrograma();
  sessao.Modulo = "DURUDUD";
  ASSERT_NE(ModuloEmExecucao(), sessao.Modulo);
  ProgramaAoContrario contrario;
  TContagemEstoque contagem(sessao);
  contagem.Progresso.Texto = [](const QString&) {};
  ASSERT_TRUE(contagem.ExecutaCompleta(false, false));
  EXPECT_TRUE(contagem.Resultado.startsWith("Ana, contagem concluída com sucesso")) << contagem.Resultado.toStdString();
  EXPECT_EQ(linhas("select concat_ws('|',codigoproduto,cast(precocusto as double)) from kitprima order by recno"),
            (QStringList{"K|6", "K2|4", "K3|0"}));
  EXPECT_EQ(saldo("A"), "-4");
  TContagemEstoque dela(sessao);  // another recount, on a connection of its own
  ASSERT_TRUE(dela.Reserva());
  p.roteiro.limpa();
  EXPECT_FALSE(RecontaProdutos(sessao, {QStringLiteral("A")}, QStringLiteral("LOJA")));
  EXPECT_EQ(textos(),
            QStringList("Ana, já existe uma contagem de estoque em andamento nesta base de dados, aguarde que "
                        "ela termine !!!"));
  dela.Libera();
  p.executa("update estoque set saldo=9");
  EXPECT_DOUBLE_EQ(RecontaProduto(sessao, "A", "LOJA", false, true), -4);
  EXPECT_EQ(p.roteiro.ultima().texto,
            "Ana, a contagem do produto foi concluída o novo saldo do produto é -4 o saldo anterior era [9].");
  const QStringList log = p.amb.log().filter("contagem", Qt::CaseInsensitive);
  ASSERT_FALSE(log.filter("contagem de produto", Qt::CaseInsensitive).isEmpty());
  ASSERT_FALSE(log.filter("contagem saldo", Qt::CaseInsensitive).isEmpty());
  for (const QString& l : log) EXPECT_TRUE(l.startsWith("Ana|")) << l.toStdString();
}

TEST_F(ContagemTest, ItensOrfaosSaemMasNuncaOsDeUmLancamentoEmAndamento) {
  produto("A", 0);
  mov("A", "1", 2, "precovenda=3.5", "VN-ORFAO");  // its header is gone
  // Another till posts a sale: the items first, the header later, in one transaction.
  std::atomic<bool> escreveu{false};
  QThread* caixa = QThread::create([&] {
    TZConnection c;
    c.Assign(KvDb->Rede);
    c.Connect();
    c.StartTransaction();
    c.ExecuteDirect("insert into vendadet (empresa,numero,codigo,tipo,qtde) values ('LOJA','VN-2','A','1',1)");
    escreveu = true;
    QThread::msleep(800);
    c.ExecuteDirect("insert into venda (empresa,numero,tipo) values ('LOJA','VN-2','1')");
    c.Commit();
  });
  caixa->start();
  while (!escreveu) QThread::msleep(5);
  TContagemEstoque contagem(SessaoDoPrograma());
  contagem.Progresso.Texto = [](const QString&) {};
  contagem.ContagemEstoqueAntiga();
  caixa->wait();
  delete caixa;
  EXPECT_EQ(contagem.Fragmentos, 1);
  EXPECT_EQ(linhas("select numero from vendadet order by numero"), QStringList{"VN-2"});
  const QStringList fragmentos = p.amb.log().filter("Fragmento");
  ASSERT_EQ(fragmentos.size(), 1);
  EXPECT_TRUE(fragmentos[0].contains("Cod:A  Empresa:LOJA   Numero:VN-ORFAO  Qtde:2  Valor Unitario:3,500000"))
      << fragmentos[0].toStdString();
}

// A product with no tax code gets the fully taxed code only when it charges
// ICMS: one that does not keeps it blank (the note checks ask for it), where
// it would go out on its notes as fully taxed.
TEST_F(ContagemTest, CodigoTributarioSoParaQuemCobraIcms) {
  const struct {
    const char* Codigo;
    const char* Colunas;
    const char* Tributaria;
  } casos[] = {{"T1", "cobraricms='T',tributaria=''", "000"},    {"T2", "cobraricms='T',tributaria=null", "000"},
               {"T3", "cobraricms='T',tributaria='060'", "060"}, {"F1", "cobraricms='F',tributaria=null", "-"},
               {"F2", "cobraricms='F',tributaria=''", ""},       {"N1", "cobraricms=null,tributaria=null", "-"}};
  for (const auto& c : casos) produto(c.Codigo, 0, c.Colunas);
  TContagemEstoque contagem(SessaoDoPrograma());
  contagem.Progresso.Texto = [](const QString&) {};
  contagem.ContagemEstoqueAntiga();
  for (const auto& c : casos)
    EXPECT_EQ(valor(QStringLiteral("select coalesce(tributaria,'-') from estoque where codigo='%1'").arg(c.Codigo)),
              c.Tributaria)
        << c.Codigo;
}

TEST_F(ContagemTest, ContadoresESeriaisDosReparos) {
  p.executa(
      "insert into venda (empresa,numero,tipo) values ('LOJA','VN-00000123/a0','1'),('LOJA','VN-00000045/a0','1')");
  p.executa("delete from empresa");
  p.executa("insert into empresa (descricao) values ('LOJA')");
  TContagemEstoque contagem(SessaoDoPrograma());
  contagem.Progresso.Texto = [](const QString&) {};
  contagem.AjustarDados();
  EXPECT_EQ(valor("select venda from contador"), "123");
  EXPECT_EQ(valor("select compra from contador"), "0");
  EXPECT_EQ(valor("select concat(numerovenda) from empresa"), "123");
  // A serial bought twice and sold once stays in stock once.
  p.executa(
      "insert into seriecp (empresa,codigo,codigobarra,numero) values ('LOJA','A','S1','CP-1'),('LOJA','A','S1',"
      "'CP-2'),('LOJA','A','S2','CP-3')");
  p.executa(
      "insert into serievn (empresa,codigo,codigobarra,numero) values ('LOJA','A','S1','VN-1'),('LOJA','A','S2',"
      "'VN-2')");
  contagem.ContagemEstoqueAntiga();
  EXPECT_EQ(linhas("select concat(codigobarra,'=',left(numero,3)) from serie"), QStringList{"S1=CP-"});
}

// The electronic notes' counters go on from the highest number any note of
// the model was given in production, whatever became of it (cancelled,
// denied, voided, in contingency), compared as a number, where a counter set
// below a cancelled note stood behind numbers the authority already holds. With
// the notes' numbering left out of the repairs, the counters stay as they are.
TEST_F(ContagemTest, ContadorDasNotasEletronicasSegueAMaiorNotaDadaEmProducao) {
  // An access key of the model (characters 21 and 22).
  const auto chave = [](const char* modelo) {
    return QStringLiteral("352601123456780001%1%2-nfe")
        .arg(QLatin1String("90") + QLatin1String(modelo), QString(22, u'1'));
  };
  const struct {
    const char* Caso;
    QStringList Notas;  // notafiscal=autorizacao=model (-model: no key)=ambiente
    const char* Nfe;
    const char* Nfce;
  } casos[] = {
      {"cancelada acima", {"00000009=Autorizado=55=Produção", "00000010=Cancelada=55=Produção"}, "10", "-"},
      {"denegada e inutilizada acima",
       {"00000009=Autorizado=65=Produção", "00000011=Denegada=65=Produção", "00000012=Inutilizada=65=Produção",
        "00000005=Autorizado=55=Produção"},
       "5",
       "12"},
      {"em contingência acima",
       {"00000020=Autorizado=65=Produção", "00000021=NFCEOFFLINE=65=Produção", "00000030=FSDA=55=Produção",
        "00000029=Autorizado=55=Produção"},
       "30",
       "21"},
      {"número e não texto", {"999=Autorizado=55=Produção", "00001000=Autorizado=55=Produção"}, "1000", "-"},
      {"homologação não conta",
       {"00000007=Autorizado=55=Produção", "00000900=Cancelada=55=Homologação", "00000800=Autorizado=65=Homologação"},
       "7",
       "-"},
      {"produção escrita sem acento", {"00000040=Autorizado=55=Producao", "00000041=Autorizado=65=PRODUCAO"}, "40",
       "41"},
      {"nota sem chave é do tipo da linha",
       {"00000007=Autorizado=55=Produção", "00000500=Autorizado=-65=Produção", "00000008=Autorizado=-55=Produção",
        "00000300=Autorizado=65=Produção"},
       "8",
       "500"},
  };
  p.executa("delete from empresa");
  p.executa("insert into empresa (descricao) values ('LOJA')");
  p.executa("delete from cfblob where nome='naocontarnumeracaonfenfce'");
  p.executa("insert into cfblob (nome,status) values ('naocontarnumeracaonfenfce','F')");
  for (const auto& c : casos) {
    p.executa("delete from danfe");
    p.executa("update contador set numnotafiscaleletronica=null,numnotafiscalconsumidoreletronica=null");
    p.executa("update empresa set numnotafiscaleletronica=null,numnotafiscalconsumidoreletronica=null");
    for (const QString& n : c.Notas) {
      const QStringList v = n.split(u'=');
      const bool semChave = v[2].startsWith(u'-');
      const QString modelo = v[2].mid(semChave ? 1 : 0);
      p.executa(QStringLiteral("insert into danfe (empresa,notafiscal,autorizacao,danfe,ambiente,tiponfcnfe) values "
                               "('LOJA','%1','%2','%3','%4','%5')")
                    .arg(v[0], v[1], semChave ? QString() : chave(modelo.toLatin1().constData()), v[3],
                         modelo == u"55" ? "NFE" : "NFC"));
    }
    TContagemEstoque contagem(SessaoDoPrograma());
    contagem.Progresso.Texto = [](const QString&) {};
    contagem.AjustarDados();
    for (const QString& t : {QStringLiteral("contador"), QStringLiteral("empresa")})
      EXPECT_EQ(valor(QStringLiteral("select concat(coalesce(numnotafiscaleletronica,'-'),' ',"
                                     "coalesce(numnotafiscalconsumidoreletronica,'-')) from ") +
                      t),
                QString::fromUtf8(c.Nfe) + u' ' + QString::fromUtf8(c.Nfce))
          << c.Caso << " " << t.toStdString();
  }
  p.executa("update cfblob set status='T' where nome='naocontarnumeracaonfenfce'");
  p.executa("update contador set numnotafiscaleletronica=3,numnotafiscalconsumidoreletronica=4");
  TContagemEstoque contagem(SessaoDoPrograma());
  contagem.Progresso.Texto = [](const QString&) {};
  contagem.AjustarDados();
  EXPECT_EQ(valor("select concat(numnotafiscaleletronica,' ',numnotafiscalconsumidoreletronica) from contador"), "3 4");
}

// A till of 12 draws the next NF-e or NFC-e number for its sale, the network's
// or its company's, and is still sending the note (its row not yet written)
// when the repairs at a0 run: the counter stays at the number drawn, and the
// next draw gives the number after it, never that one a second time.
TEST_F(ContagemTest, NotaSorteadaEmOutraEstacaoAindaSemRegistroNaoVoltaOContador) {
  DuasEstacoes e(p.amb);
  p.executa("delete from empresa");
  p.executa("insert into empresa (descricao) values ('LOJA')");
  p.executa("delete from cfblob where nome='naocontarnumeracaonfenfce'");
  p.executa("insert into danfe (empresa,notafiscal,autorizacao,danfe,ambiente,tiponfcnfe) values "
            "('LOJA','00000010','Autorizado','3526011234567800019055001000000010111111111111','Produção','NFE'),"
            "('LOJA','00000010','Autorizado','3526011234567800019065001000000010111111111111','Produção','NFC')");
  for (const bool multiEmpresa : {false, true})
    for (const char* tipo : {"NFE", "NFCE"}) {
      const char* caso = multiEmpresa ? "da empresa" : "da rede";
      for (const QString& t : {QStringLiteral("contador"), QStringLiteral("empresa")})
        p.executa(QStringLiteral("update %1 set numnotafiscaleletronica=10,numnotafiscalconsumidoreletronica=10").arg(t));
      const auto sorteia = [&] {
        return ProximoNumeroConexao(SorteioNumero{e.B.Rede.get(), multiEmpresa, e.B.Maquina, {}}, "LOJA", tipo,
                                    "danfe");
      };
      EXPECT_EQ(sorteia(), "000011") << tipo << " " << caso;
      TContagemEstoque contagem(SessaoDoPrograma());
      contagem.Progresso.Texto = [](const QString&) {};
      contagem.AjustarDados();
      EXPECT_EQ(sorteia(), "000012") << tipo << " " << caso;
    }
}

// Quotations and dental records share the quotation counter: the repairs
// leave it at the higher of the two, never below a quotation in use (a
// quotation numbered again after an archived one).
TEST_F(ContagemTest, ContadorDeOrcamentoSegueOMaiorEntreOrcamentosEDental) {
  const struct {
    const char* Orcamento;
    const char* Dental;
    const char* Contador;
  } casos[] = {{"OR-00000500", "RD-00000010", "500"}, {"OR-00000010", "RD-00000500", "500"}};
  for (const auto& c : casos) {
    p.executa("delete from os");
    p.executa("delete from radiog");
    p.executa(QStringLiteral("insert into os (empresa,numero,tipo) values ('LOJA','%1','3')").arg(c.Orcamento));
    p.executa(QStringLiteral("insert into radiog (empresa,numero,tipo) values ('LOJA','%1','1')").arg(c.Dental));
    TContagemEstoque contagem(SessaoDoPrograma());
    contagem.Progresso.Texto = [](const QString&) {};
    contagem.AjustarDados();
    EXPECT_EQ(valor("select orcamento from contador"), c.Contador) << c.Orcamento << " " << c.Dental;
  }
}

// The organizer's activities take the sector (and company) of their
// responsible seller only when the seller has one: a seller with no sector
// leaves the activity's company and sector as they were.
TEST_F(ContagemTest, AtividadeSoTomaOSetorDeUmVendedorQueTemSetor) {
  p.executa("delete from vendedor");
  p.executa("delete from atendcli");
  p.executa("insert into vendedor (nome,apelido,setor) values ('Ana','ANA',''),('Bia','BIA','FILIAL'),('Cid','CID',null)");
  p.executa(
      "insert into atendcli (numero,responsavel,empresa,setor) values ('AT-1','ANA','LOJA','VENDAS'),"
      "('AT-2','BIA','LOJA','VENDAS'),('AT-3','CID','LOJA','VENDAS')");
  TContagemEstoque contagem(SessaoDoPrograma());
  contagem.Progresso.Texto = [](const QString&) {};
  contagem.AjustarDados();
  EXPECT_EQ(linhas("select concat(numero,'=',empresa,'/',setor) from atendcli order by numero"),
            (QStringList{"AT-1=LOJA/VENDAS", "AT-2=FILIAL/FILIAL", "AT-3=LOJA/VENDAS"}));
}

// The organizer's entries go with their activity: one whose activity is gone
// is deleted even when an earlier run had marked it, and those of a present
// activity stay, marked.
TEST_F(ContagemTest, AndamentoSemAtividadeSaiMesmoMarcadoAntes) {
  p.executa("delete from atendcli");
  p.executa("delete from andamat");
  p.executa("insert into atendcli (numero,responsavel,empresa,setor) values ('AT-1','ANA','LOJA','VENDAS')");
  p.executa(
      "insert into andamat (numero,andamento,checado) values ('AT-1','em curso',null),('AT-2','de outra','1'),"
      "('AT-3','sem marca',null)");
  TContagemEstoque contagem(SessaoDoPrograma());
  contagem.Progresso.Texto = [](const QString&) {};
  contagem.AjustarDados();
  EXPECT_EQ(linhas("select concat(numero,'=',coalesce(checado,'-')) from andamat order by numero"),
            QStringList{"AT-1=1"});
}

// A till of 12 draws a sale number while the repairs at a0 recompute the
// company's numbers (held in the middle by a table they read): the draw waits
// for the recompute and goes on from the highest number in use, never from a
// counter set to 0 meanwhile (a second sale numbered 1).
TEST_F(ContagemTest, NumeroSorteadoDuranteOsReparosSegueOMaiorEmUso) {
  DuasEstacoes e(p.amb);
  p.executa("delete from empresa");
  p.executa("insert into empresa (descricao,numerovenda) values ('LOJA',130)");
  p.executa(
      "insert into venda (empresa,numero,tipo) values ('LOJA','VN-00000123/a0','1'),('LOJA','VN-00000001/a0','1')");
  // A production order of any company: the counters' pass reads no history of
  // production, the company's pass does (it has no production quotation).
  p.executa("insert into producao (empresa,numero,tipo) values ('LOJA','OP-00000001/a0','Z')");
  std::atomic<bool> reparou{false}, sorteou{false};
  e.A.executa("lock tables prodhst write");
  QThread* reparos = reparoEmAndamento(&TContagemEstoque::AjustarDados, reparou);
  espera("from prodhst where Empresa=", reparou);
  QString numero;
  QThread* caixa = QThread::create([&] {
    numero = ProximoNumeroConexao(SorteioNumero{e.B.Rede.get(), true, e.B.Maquina, {}}, "LOJA", "VN", "venda");
    sorteou = true;
  });
  caixa->start();
  espera("update empresa set numerovenda=LAST_INSERT_ID", sorteou);
  e.A.executa("unlock tables");
  reparos->wait();
  caixa->wait();
  delete reparos;
  delete caixa;
  EXPECT_EQ(numero, "VN-00000124/12");
  EXPECT_EQ(valor("select concat(numerovenda) from empresa"), "124");
}

// A purchase brings serial S3 in while the repairs at a0 rebuild the
// serials in stock (held in the middle by the sold serials 12 holds): S3 is in
// stock once, beside S1, where it was put in stock twice.
TEST_F(ContagemTest, SerialCompradoDuranteOsReparosFicaUmaVezNoEstoque) {
  DuasEstacoes e(p.amb);
  p.executa("insert into seriecp (empresa,codigo,codigobarra,numero) values ('LOJA','A','S1','CP-1')");
  p.executa("insert into serie (empresa,codigo,codigobarra,numero) values ('LOJA','A','S1','CP-1')");
  std::atomic<bool> reparou{false};
  e.B.executa("lock tables serievn write");
  QThread* reparos = reparoEmAndamento(&TContagemEstoque::ContagemEstoqueAntiga, reparou);
  espera("from serievn group by", reparou);
  // The purchase: its serial and the serial's stock row.
  p.executa("insert into seriecp (empresa,codigo,codigobarra,numero) values ('LOJA','A','S3','CP-2')");
  p.executa("insert into serie (empresa,codigo,codigobarra,numero) values ('LOJA','A','S3','CP-2')");
  e.B.executa("unlock tables");
  reparos->wait();
  delete reparos;
  EXPECT_EQ(linhas("select concat(codigobarra,'=',numero) from serie order by codigobarra"),
            (QStringList{"S1=CP-1", "S3=CP-2"}));
}

TEST_F(ContagemTest, TanquesDeCombustivel) {
  produto("GAS", 0);
  p.executa("delete from moviment");
  p.executa("insert into tanque (nome,empresa,codigo,ocupacao) values ('T1','LOJA','GAS',999),('T2','LOJA','',0)");
  p.executa(
      "insert into moviment (numero,empresa,tipo,tanque,descontototal,acrescimototal) values "
      "('M1','LOJA',2,'T1',0,0),('M2','LOJA',1,'T1',1,0.5)");
  p.executa(
      "insert into movdet (numero,empresa,tanque,tipo,totallitros,total) values ('M1','LOJA','T1',2,1000,5000),"
      "('M2','LOJA','T2',1,30,150),('M2','LOJA','T2',2,100,0)");
  TContagemEstoque contagem(SessaoDoPrograma());
  contagem.Progresso.Texto = [](const QString&) {};
  contagem.ContagemSardeno("estoque");
  // T1: 1000 in, minus the 130 litres of the exit header M2.
  EXPECT_EQ(linhas("select concat(nome,'=',cast(ocupacao as double)) from tanque order by nome"),
            (QStringList{"T1=870", "T2=70"}));
  EXPECT_EQ(saldo("GAS"), "870");
  EXPECT_EQ(valor("select concat(cast(total as double)) from moviment where numero='M2'"), "149.5");
}

TEST_F(ContagemTest, RecontaUmProdutoMantemOReservado) {
  // 2 units in an open reservation, 5 in one that has ended.
  produto("A", 0, "reservado=2");
  mov("A", "2", 10);
  p.executa("insert into venda (numero,empresa,tipo,data,pedidofim) values "
            "('RV-1','LOJA','H','2026-01-10','2026-02-01'),('RV-2','LOJA','H','2026-01-10','2026-01-01')");
  p.executa("insert into vendadet (numero,empresa,tipo,codigo,qtde,unidade) values ('RV-1','LOJA','H','A',2,'UN'),"
            "('RV-2','LOJA','H','A',5,'UN')");
  RecontaProduto(SessaoDoPrograma(), "A", "LOJA", false, false);
  EXPECT_EQ(valor("select concat(cast(reservado as double)) from estoque where codigo='A' and empresa='LOJA'"), "2");
}

TEST_F(ContagemTest, TanqueComDuasSaidas) {
  // 1000 litres in, exits of 100 and 30 from the same tank: both come off.
  produto("GAS", 0);
  p.executa("delete from moviment");
  p.executa("insert into tanque (nome,empresa,codigo,ocupacao) values ('T1','LOJA','GAS',0),('T2','LOJA','',0)");
  p.executa(
      "insert into moviment (numero,empresa,tipo,tanque,descontototal,acrescimototal) values "
      "('E1','LOJA',2,'T1',0,0),('S1','LOJA',1,'T1',0,0),('S2','LOJA',1,'T1',0,0)");
  p.executa(
      "insert into movdet (numero,empresa,tanque,tipo,totallitros,total) values ('E1','LOJA','T1',2,1000,5000),"
      "('S1','LOJA','T2',2,100,0),('S2','LOJA','T2',2,30,0)");
  TContagemEstoque contagem(SessaoDoPrograma());
  contagem.Progresso.Texto = [](const QString&) {};
  contagem.ContagemSardeno("estoque");
  EXPECT_EQ(linhas("select concat(nome,'=',cast(ocupacao as double)) from tanque order by nome"),
            (QStringList{"T1=870", "T2=130"}));
  EXPECT_EQ(saldo("GAS"), "870");
}

// An item whose litres were never filled in moves no fuel: the tank keeps
// what its other movements put in it, and a tank whose only entry has none
// holds 0, never an empty volume that no later movement changes.
TEST_F(ContagemTest, ItemSemLitrosNaoApagaOVolumeDoTanque) {
  produto("GAS", 0);
  produto("DIE", 0);
  p.executa("delete from moviment");
  p.executa("insert into tanque (nome,empresa,codigo,ocupacao) values ('T1','LOJA','GAS',0),('T2','LOJA','DIE',0)");
  p.executa(
      "insert into moviment (numero,empresa,tipo,tanque,descontototal,acrescimototal) values "
      "('E1','LOJA',2,'T1',0,0),('S1','LOJA',2,'T1',0,0),('E2','LOJA',2,'T2',0,0)");
  p.executa(
      "insert into movdet (numero,empresa,tanque,tipo,totallitros,total) values ('E1','LOJA','T1',2,1000,5000),"
      "('S1','LOJA','T1',1,null,0),('E2','LOJA','T2',2,null,0)");
  TContagemEstoque contagem(SessaoDoPrograma());
  contagem.Progresso.Texto = [](const QString&) {};
  contagem.ContagemSardeno("estoque");
  EXPECT_EQ(linhas("select concat(nome,'=',coalesce(cast(ocupacao as double),'vazio')) from tanque order by nome"),
            (QStringList{"T1=1000", "T2=0"}));
  EXPECT_EQ(saldo("GAS"), "1000");
  EXPECT_EQ(saldo("DIE"), "0");
}

// An exit header whose items were all taken off since the last count: its
// litres no longer come off the tank, and recounting again leaves every
// header's total where the first recount put it (the discount is taken once).
TEST_F(ContagemTest, CabecalhoSemItensNaoBaixaOTanqueNemPerdeODescontoDeNovo) {
  produto("GAS", 0);
  p.executa("delete from moviment");
  p.executa("insert into tanque (nome,empresa,codigo,ocupacao) values ('T1','LOJA','GAS',0)");
  // S1 still holds the litres and total of an earlier count; S2 had its
  // discount taken off its total by it.
  p.executa(
      "insert into moviment (numero,empresa,tipo,tanque,total,totallitros,descontototal,acrescimototal) values "
      "('E1','LOJA',2,'T1',4999,1000,1,0),('S1','LOJA',1,'T1',500,100,0,0),('S2','LOJA',1,'T1',15,0,5,0)");
  p.executa("insert into movdet (numero,empresa,tanque,tipo,totallitros,total) values ('E1','LOJA','T1',2,1000,5000)");
  TContagemEstoque contagem(SessaoDoPrograma());
  contagem.Progresso.Texto = [](const QString&) {};
  const auto totais = [&] {
    return linhas("select concat(numero,'=',cast(total as double),'/',cast(totallitros as double)) from moviment "
                  "order by numero");
  };
  contagem.ContagemSardeno("estoque");
  EXPECT_EQ(valor("select concat(cast(ocupacao as double)) from tanque where nome='T1'"), "1000");
  EXPECT_EQ(saldo("GAS"), "1000");
  const QStringList primeira = totais();
  EXPECT_EQ(primeira, (QStringList{"E1=4999/1000", "S1=0/0", "S2=-5/0"}));
  contagem.ContagemSardeno("estoque");
  EXPECT_EQ(totais(), primeira);
}

// Two stores of a group with a tank of the same name: each tank loses only the
// litres its own store's items took out.
TEST_F(ContagemTest, TanquesDeMesmoNomeEmDuasLojas) {
  p.executa("delete from moviment");
  p.executa("insert into tanque (nome,empresa,codigo,ocupacao) values ('T1','LOJA','',0),('T1','FILIAL','',0)");
  p.executa(
      "insert into moviment (numero,empresa,tipo,tanque,descontototal,acrescimototal) values "
      "('E1','LOJA',2,'',0,0),('E2','FILIAL',2,'',0,0),('S1','LOJA',2,'',0,0),('S2','FILIAL',2,'',0,0)");
  p.executa(
      "insert into movdet (numero,empresa,tanque,tipo,totallitros,total) values ('E1','LOJA','T1',2,100,0),"
      "('E2','FILIAL','T1',2,100,0),('S1','LOJA','T1',1,30,0),('S2','FILIAL','T1',1,20,0)");
  TContagemEstoque contagem(SessaoDoPrograma());
  contagem.Progresso.Texto = [](const QString&) {};
  contagem.ContagemSardeno("estoque");
  EXPECT_EQ(linhas("select concat(empresa,'=',cast(ocupacao as double)) from tanque order by empresa"),
            (QStringList{"FILIAL=80", "LOJA=70"}));
}

}  // namespace
}  // namespace kvtest
