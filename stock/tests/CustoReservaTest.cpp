// Purchase costs and the average cost; reservations given back when they expire,
// the reserved quantities rebuilt, and the key of a movement's NF-e.
#include "common/SessaoPrograma.h"
#include "stock/tests/EstoqueTeste.h"

#include <atomic>
#include <cmath>
#include <thread>

#include <QScopeGuard>

#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Reservas.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoConexao.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/UntFuncoesEstoque_Custo.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvMensagemNoLancamentoTeste.h"

namespace kvtest {
namespace {

class CustoTest : public EstoqueTeste {
protected:
  void SetUp() override {
    EstoqueTeste::SetUp();
    for (const char* t : {"dethst", "movihst", "osdethst", "oshst", "danfe", "icatividade", "kitprima"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("delete from empresa where descricao='LOJA'");
    p.executa("insert into empresa (descricao) values ('LOJA')");
    CustoMudaValor = true;
    metodocalculocustomedio = false;
  }
  // A purchase (type 2) of LOJA with one item per (code, qty, price) on a date.
  void compra(const QString& numero, const QString& data, const QList<std::tuple<QString, double, double>>& itens,
              const QString& cabecalho = QStringLiteral("0,0,0,0"), const QString& tipo = QStringLiteral("2")) const {
    const QStringList h = cabecalho.split(u',');
    p.executa(QStringLiteral("insert into venda (numero,empresa,maquina,tipo,data,frete,acrescimototal,importacao,"
                             "descontototal) values ('%1','LOJA','a0','%2','%3',%4,%5,%6,%7)")
                  .arg(numero, tipo, data, h[0], h[1], h[2], h[3]));
    for (const auto& [codigo, qtde, preco] : itens)
      p.executa(QStringLiteral("insert into vendadet (numero,empresa,maquina,tipo,data,codigo,qtde,precovenda,total) "
                               "values ('%1','LOJA','a0','%2','%3','%4',%5,%6,%7)")
                    .arg(numero, tipo, data, codigo)
                    .arg(qtde)
                    .arg(preco)
                    .arg(qtde * preco));
  }
  QString custo(const QString& coluna, const QString& codigo) const {
    return valor(QStringLiteral("select concat(cast(%1 as double)) from estoque where codigo='%2'").arg(coluna, codigo));
  }
  GuardaGlobal gc1{CustoMudaValor}, gc2{metodocalculocustomedio}, gc3{DiasReservaCancelar};
};

// Every table of exits the average reads: items, headers and an exit type.
constexpr struct {
  const char *itens, *cabecalhos, *tipo;
} kSaidasCusto[] = {{"vendadet", "venda", "1"},
                    {"vendadet", "venda", "5"},
                    {"dethst", "movihst", "1"},
                    {"osdet", "os", "0"},
                    {"osdethst", "oshst", "0"}};

ItemCusto itemCusto(double qtde, double preco, int itens = 1) {
  ItemCusto i;
  i.Codigo = QStringLiteral("A");
  i.Empresa = QStringLiteral("LOJA");
  i.Numero = QStringLiteral("CP-1");
  i.Qtde = qtde;
  i.PrecoVenda = preco;
  i.Total = qtde * preco;
  i.ItensDocumento = itens;
  return i;
}

// An entry line of Codigo being typed (in edit), in a related unit when
// Relacionada is above 0.
ItemCusto entradaDigitada(const QString& Codigo, double Qtde, double Relacionada, double Preco) {
  ItemCusto i = itemCusto(Qtde, Preco);
  i.Codigo = Codigo;
  i.Tipo = "2";
  i.EmEdicao = true;
  i.QtdeRelacionada = Relacionada;
  return i;
}

TEST_F(CustoTest, CustoUnitarioDoItem) {
  produto("A", 0);
  p.executa("insert into estado (codigo,icmsvenda) values ('BA',18)");
  p.executa("update empresa set siglaestado='BA' where descricao='LOJA'");
  compra("CP-1", "2026-01-10", {{"A", 10, 5}, {"B", 0, 0}}, "10,0,0,0");
  CabecalhoCusto h;
  h.Numero = "CP-1";
  h.Empresa = "LOJA";
  struct Caso {
    const char* nome;
    double frete, n;
    int itens;
    double icms;
    bool difIcms;
    double esperado;
  } casos[] = {
      {"sem frete nem impostos", 0, 10, 1, 0, false, 5},
      {"frete 10 em 10 unidades", 10, 10, 1, 0, false, 6},
      {"frete com vários itens e divisor 0", 10, 0, 2, 0, false, 5},
      {"diferença de ICMS 18-7 sobre 5", 0, 10, 1, 7, true, 5 + 0.55},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa(QStringLiteral("update estoque set dificmscusto='%1' where codigo='A'").arg(c.difIcms ? "T" : "F"));
    h.Frete = c.frete;
    ItemCusto i = itemCusto(10, 5, c.itens);
    i.Icms = c.icms;
    const double r = double(TotalizaImpostosMovimento(h, i, false, c.n, 0, 0, 0));
    EXPECT_TRUE(std::isfinite(r));
    EXPECT_NEAR(r, c.esperado, 0.0001);
  }
  // No quantity: with the guard the cost is 0, never a value that is no number.
  h.Frete = 0;
  EXPECT_EQ(double(TotalizaImpostosMovimento(h, itemCusto(0, 5), true, 0, 0, 0, 0)), 0);
  EXPECT_TRUE(std::isfinite(double(TotalizaImpostosMovimento(h, itemCusto(0, 5, 3), false, 0, 0, 0, 0))));
}

TEST_F(CustoTest, CompraAtualizaCustos) {
  // Weighted by the balance; simple average; a second recosting the same day
  // keeps the previous cost.
  produto("A", 20, "precocusto=4,customedio=4,precocompra=9");
  compra("CP-1", "2026-01-10", {{"A", 10, 6}});
  metodocalculocustomedio = true;
  AtualizaCustoCompra("LOJA", "CP-1", "a0", QString());
  EXPECT_EQ(custo("customedio", "A"), "5");
  EXPECT_EQ(custo("precocusto", "A"), "6");
  EXPECT_EQ(custo("precocustoantigo", "A"), "4");

  metodocalculocustomedio = false;
  p.executa("update estoque set precocusto=4,customedio=4 where codigo='A'");
  compra("CP-2", "2026-01-11", {{"A", 10, 8}});
  AtualizaCustoCompra("LOJA", "CP-2", "a0", QString());
  EXPECT_EQ(custo("customedio", "A"), "6");  // (4 + 8) / 2
  EXPECT_EQ(custo("precocusto", "A"), "8");
  EXPECT_EQ(custo("precocustoantigo", "A"), "4");  // kept: already changed today

  // Not a purchase, or the option off: nothing changes.
  compra("EI-1", "2026-01-12", {{"A", 1, 100}}, "0,0,0,0", "4");
  AtualizaCustoCompra("LOJA", "EI-1", "a0", QString());
  CustoMudaValor = false;
  compra("CP-3", "2026-01-12", {{"A", 1, 100}});
  AtualizaCustoCompra("LOJA", "CP-3", "a0", QString());
  EXPECT_EQ(custo("precocusto", "A"), "8");
}

// The product as stored when the purchase's costs are written: 12 is writing
// the average (16, by the simple average) or the balance (40, by the balance)
// while a0's import of the purchase of 10 at 6 runs. a0's average starts from
// 12's values, not from those its posting's first read saw (4 and 20).
TEST_F(CustoTest, CompraAtualizaCustosSobreOQueOutraEstacaoGravou) {
  const struct {
    bool PeloSaldo;
    const char *DeB, *Medio;
  } casos[] = {{false, "customedio=16", "11"}, {true, "saldo=40", "4.5"}};
  kvtest::DuasEstacoes e(p.amb);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.DeB);
    for (const char* t : {"estoque", "venda", "vendadet"}) p.executa(QStringLiteral("delete from ") + t);
    produto("A", 20, "precocusto=4,customedio=4,precocompra=9,atualizado='2020-01-01'");
    compra("CP-1", "2026-01-10", {{"A", 10, 6}});
    metodocalculocustomedio = c.PeloSaldo;
    EXPECT_TRUE(e.B.seguraAteOutraEsperar(
        {QStringLiteral("update estoque set %1 where codigo='A'").arg(c.DeB)}, "estoque",
        [] { AtualizaCustoCompra("LOJA", "CP-1", "a0", QString()); }));
    EXPECT_EQ(custo("customedio", "A"), c.Medio);
    EXPECT_EQ(custo("precocusto", "A"), "6");
  }
}

// The weighted average counts a purchase in a related unit by the units it
// brought into the balance, a unit below one included: 500 g of a product kept
// in kilos (0,001 kg a gram, 0,03 a gram) are 0,5 kg at 30,00 over 10 kg at
// 20,00, where the 500 taken as kilos made the average 496,19; two boxes of 12
// at 60,00 are 24 units at 5,00.
TEST_F(CustoTest, CompraEmUnidadeRelacionadaPesaNaMediaPelasUnidadesDoSaldo) {
  metodocalculocustomedio = true;
  const struct {
    const char* codigo;
    double saldo, qtde, relacionada, preco, medio;
  } casos[] = {
      {"G", 10.5, 500, 0.001, 0.03, (20 * 10 + 0.5 * 30) / 10.5},
      {"C", 34, 2, 12, 60, (20 * 10 + 24 * 5.0) / 34},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    produto(c.codigo, c.saldo, "precocusto=20,customedio=20");
    const QString numero = QStringLiteral("CP-") + QLatin1String(c.codigo);
    compra(numero, "2026-01-10", {{c.codigo, c.qtde, c.preco}});
    p.executa(QStringLiteral("update vendadet set qtderelacionada=%1 where numero='%2'").arg(c.relacionada).arg(numero));
    AtualizaCustoCompra("LOJA", numero, "a0", QString());
    EXPECT_NEAR(custo("customedio", c.codigo).toDouble(), c.medio, 0.0001);
  }
}

// A purchase's value is what its lines cost: 2 boxes of 12 at 120,00 are worth
// 240,00 as 24 units at 10,00 are, and each unit takes the same share of the
// purchase's total discount, where the box's line counted 2.880,00 and its
// units took a twelfth of their share.
TEST_F(CustoTest, CompraEmCaixasValeOQueCustam) {
  const struct {
    const char* codigo;
    double qtde, relacionada, preco;
  } casos[] = {{"UN", 24, 0, 10}, {"CX", 2, 12, 120}};
  QStringList custos;
  for (const auto& c : casos) {
    const QString codigo = QLatin1String(c.codigo), numero = QStringLiteral("CP-") + codigo;
    produto(codigo, 24);
    compra(numero, "2026-01-10", {{codigo, c.qtde, c.preco}}, QStringLiteral("0,0,0,24"));
    p.executa(QStringLiteral("update vendadet set qtderelacionada=%1 where numero='%2'").arg(c.relacionada).arg(numero));
    AtualizaCustoCompra("LOJA", numero, "a0", QString());
    custos << custo("precocusto", codigo);
  }
  EXPECT_NE(custos[0], QStringLiteral("10"));  // the discount took its share
  EXPECT_EQ(custos[1], custos[0]);
}

// Entries and exits that cancel out on the quantity's places leave nothing
// to average over: 0,1 and 0,2 in, then on one day 0,3 in and 0,6 out
// (5,55e-17 left in double) give that day's cost, not a division by almost 0.
TEST_F(CustoTest, CustoMedioComSaldoZeradoNasCasasDaQuantidade) {
  produto("A", 0);
  compra("CP-1", "2026-01-10", {{"A", 0.1, 4}});
  compra("CP-2", "2026-01-11", {{"A", 0.2, 5}});
  compra("CP-3", "2026-01-12", {{"A", 0.3, 6}});
  compra("VN-1", "2026-01-12", {{"A", 0.6, 20}}, "0,0,0,0", "1");
  EXPECT_NEAR(double(CalculaCustoMedio("LOJA", "A", nullptr, nullptr, false)), 6, 0.0001);
}

// An entry being typed that brings the stock back to nothing on the
// quantity's places (0,1 and 0,2 in, 0,6 out: -0,29999999999999993 in double,
// then 0,3 or 3 packs of 0,1 in) takes the numerator, as at exactly nothing,
// not a division by almost 0 (a cost of 1,8e16, stored as 0).
TEST_F(CustoTest, CustoMedioDoItemDigitadoQueZeraOSaldoNasCasas) {
  const struct {
    const char* codigo;
    double qtde, relacionada, preco;
  } casos[] = {{"UN", 0.3, 0, 8}, {"PCT", 3, 0.1, 0.8}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    const QString codigo = QLatin1String(c.codigo);
    produto(codigo, 0);
    compra(QStringLiteral("CP-1") + codigo, "2026-01-10", {{codigo, 0.1, 4}});
    compra(QStringLiteral("CP-2") + codigo, "2026-01-11", {{codigo, 0.2, 5}});
    compra(QStringLiteral("VN-1") + codigo, "2026-01-12", {{codigo, 0.6, 20}}, "0,0,0,0", "1");
    ItemCusto i = entradaDigitada(codigo, c.qtde, c.relacionada, c.preco);
    CabecalhoCusto h;
    // -0,3 at the average of 0,1 at 4 and 0,2 at 5, plus the line's 2,40.
    const double numerador = -0.3 * 4.6667 + 2.4;
    EXPECT_NEAR(double(CalculaCustoMedio("LOJA", codigo, &h, &i, false)), numerador, 0.0001);
    EXPECT_NEAR(custo("customedio", codigo).toDouble(), numerador, 0.0001);
  }
}

TEST_F(CustoTest, CustoMedioPelasEntradasESaidas) {
  produto("A", 0);
  produto("N", 0, "customedio=3");
  EXPECT_EQ(double(CalculaCustoMedio("LOJA", "N", nullptr, nullptr, false)), 0);
  EXPECT_EQ(custo("customedio", "N"), "0");

  compra("CP-1", "2026-01-10", {{"A", 10, 4}});
  compra("VN-1", "2026-01-11", {{"A", 5, 20}}, "0,0,0,0", "1");
  compra("CP-2", "2026-01-12", {{"A", 10, 7}});
  // 5 left at 4, then 10 at 7: (5*4 + 10*7) / 15.
  EXPECT_NEAR(double(CalculaCustoMedio("LOJA", "A", nullptr, nullptr, false)), 6, 0.0001);
  EXPECT_EQ(custo("customedio", "A"), "6");

  // An entry being typed: 15 at 6 and 5 more at 10 give 7; in edit its stored
  // row is left out.
  ItemCusto i = itemCusto(5, 10);
  i.Tipo = "2";
  i.EmEdicao = true;
  CabecalhoCusto h;
  EXPECT_NEAR(double(CalculaCustoMedio("LOJA", "A", &h, &i, false)), 7, 0.0001);
  i.Recno = valor("select recno from vendadet where numero='CP-2'");
  i.Qtde = 10;
  i.PrecoVenda = 7;
  i.Total = 70;
  EXPECT_NEAR(double(CalculaCustoMedio("LOJA", "A", &h, &i, false)), 6, 0.0001);
  EXPECT_NEAR(double(CalculaCustoMedio("LOJA", "A", &h, &i, true)), 4, 0.0001);
}

// An entry being typed in a related unit weighs on the average by the units it
// brings into the stock, each at its share of the line's unit cost: 2 boxes of
// 12 at 120,00 a box over 24 units at 10 keep the average at 10 (the box's price
// taken for each of the 24 units made 65), and 4 packs of 500 g at 15,00 over
// 10 kg at 20 of a product kept in kilos are 2 kg at 30, an average of 21,6667
// (taken as 4 kg at 15 they made 18,5714).
TEST_F(CustoTest, CustoMedioDoItemDigitadoEmUnidadeRelacionada) {
  const struct {
    const char* codigo;
    double saldo, custo, qtde, relacionada, preco, media;
  } casos[] = {
      {"CX", 24, 10, 2, 12, 120, 10},
      {"KG", 10, 20, 4, 0.5, 15, (10 * 20 + 2 * 30) / 12.0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    const QString codigo = QLatin1String(c.codigo);
    produto(codigo, 0);
    compra(QStringLiteral("CP-") + codigo, "2026-01-10", {{codigo, c.saldo, c.custo}});
    ItemCusto i = entradaDigitada(codigo, c.qtde, c.relacionada, c.preco);
    CabecalhoCusto h;
    EXPECT_NEAR(double(CalculaCustoMedio("LOJA", codigo, &h, &i, false)), c.media, 0.0001);
    EXPECT_NEAR(custo("customedio", codigo).toDouble(), c.media, 0.0001);
  }
}

// An exit in a related unit takes the units it holds from the stock the average
// runs over, from each table of exits: 24 bought at 10, 2 boxes of 12 gone, then
// 10 at 20 leave an average of 20 (counting the boxes as 2 units gave 13,125).
TEST_F(CustoTest, CustoMedioContaSaidasEmUnidadeRelacionadaPelasUnidades) {
  int n = 0;
  for (const auto& s : kSaidasCusto) {
    SCOPED_TRACE(std::string(s.itens) + " " + s.tipo);
    const QString codigo = QStringLiteral("R%1").arg(++n);
    produto(codigo, 0);
    compra("CP-A" + codigo, "2026-01-10", {{codigo, 24, 10}});
    p.executa(QStringLiteral("insert into %1 (numero,empresa,maquina,data) values ('SD-%2','LOJA','a0','2026-01-11')")
                  .arg(QString::fromLatin1(s.cabecalhos), codigo));
    p.executa(QStringLiteral("insert into %1 (numero,empresa,maquina,tipo,data,codigo,qtde,qtderelacionada) values "
                             "('SD-%2','LOJA','a0','%3','2026-01-11','%2',2,12)")
                  .arg(QString::fromLatin1(s.itens), codigo, QString::fromLatin1(s.tipo)));
    compra("CP-B" + codigo, "2026-01-12", {{codigo, 10, 20}});
    EXPECT_NEAR(double(CalculaCustoMedio("LOJA", codigo, nullptr, nullptr, false)), 20, 0.0001);
  }
}

// An exit taken from another company's stock leaves that company's quantity, not
// the quantity of the company that made it, in each table of exits: 24 bought at
// 10, 10 gone, then 10 at 20. When LOJA's sale took FILIAL's goods LOJA still
// held 24 and averages 12,9412; when FILIAL's sale took LOJA's goods LOJA held
// 14 and averages 14,1667.
TEST_F(CustoTest, CustoMedioContaSaidaNaEmpresaDeQuemSaiuOEstoque) {
  const struct {
    const char *empresa, *baixa;
    double media;
  } casos[] = {{"LOJA", "FILIAL", 12.9412}, {"FILIAL", "LOJA", 14.1667}, {"LOJA", "", 14.1667}};
  int n = 0;
  for (const auto& s : kSaidasCusto)
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(s.itens) + " " + s.tipo + " " + c.empresa + "/" + c.baixa);
      const QString codigo = QStringLiteral("E%1").arg(++n);
      produto(codigo, 0);
      compra("CP-A" + codigo, "2026-01-10", {{codigo, 24, 10}});
      p.executa(QStringLiteral("insert into %1 (numero,empresa,maquina,data) values ('SD-%2','%3','a0','2026-01-11')")
                    .arg(QString::fromLatin1(s.cabecalhos), codigo, QString::fromLatin1(c.empresa)));
      p.executa(QStringLiteral("insert into %1 (numero,empresa,empresabaixa,maquina,tipo,data,codigo,qtde) values "
                               "('SD-%2','%3','%4','a0','%5','2026-01-11','%2',10)")
                    .arg(QString::fromLatin1(s.itens), codigo, QString::fromLatin1(c.empresa),
                         QString::fromLatin1(c.baixa), QString::fromLatin1(s.tipo)));
      compra("CP-B" + codigo, "2026-01-12", {{codigo, 10, 20}});
      EXPECT_NEAR(double(CalculaCustoMedio("LOJA", codigo, nullptr, nullptr, false)), c.media, 0.0001);
    }
}

// ---------------------------------------------------------------------------

class ReservaTest : public CustoTest {
protected:
  // A reservation of LOJA ending on a day relative to today, with its items.
  void reserva(const QString& numero, int fim, const QList<QPair<QString, double>>& itens) const {
    p.executa(QStringLiteral("insert into venda (numero,empresa,tipo,data,pedidofim) values ('%1','LOJA','H',"
                             "curdate() - interval 5 day,curdate() + interval %2 day)")
                  .arg(numero)
                  .arg(fim));
    for (const auto& [codigo, qtde] : itens)
      p.executa(QStringLiteral("insert into vendadet (numero,empresa,tipo,codigo,qtde) values ('%1','LOJA','H','%2',%3)")
                    .arg(numero, codigo)
                    .arg(qtde));
  }
};

TEST_F(ReservaTest, DescartaReservasVencidas) {
  produto("A", 10, "reservado=5");
  produto("B", 4, "reservado=2");
  reserva("RV-1", 0, {{"A", 3}});              // ends today: discarded
  reserva("RV-2", -2, {{"A", 1}, {"X", 9}});   // expired; X has no stock row
  reserva("RV-3", 1, {{"A", 1}, {"B", 2}});    // ends tomorrow: kept

  DiasReservaCancelar = 0;
  DescartaReservasVencidas(SessaoDoPrograma(), Variaveis->CorSolida);
  EXPECT_EQ(valor("select count(*) from venda where tipo='J'"), "0");

  DiasReservaCancelar = 3;
  DescartaReservasVencidas(SessaoDoPrograma(), Variaveis->CorSolida);
  EXPECT_EQ(saldo("A"), "14");
  // Rebuilt from the open reservation alone.
  EXPECT_EQ(valor("select concat(cast(reservado as double)) from estoque where codigo='A'"), "1");
  EXPECT_EQ(valor("select concat(cast(reservado as double)) from estoque where codigo='B'"), "2");
  // Each reservation its own number; its items follow it (X too: no stock row).
  const QStringList numeros = linhas("select numero from venda where tipo='J' order by recno");
  ASSERT_EQ(numeros.size(), 2);
  EXPECT_NE(numeros[0], numeros[1]);
  EXPECT_TRUE(numeros[0].startsWith("RC-"));
  EXPECT_EQ(valor("select count(*) from vendadet where tipo='J' and numero='" + numeros[0] + "'"), "1");
  EXPECT_EQ(valor("select count(*) from vendadet where tipo='J' and numero='" + numeros[1] + "'"), "1");
  EXPECT_EQ(valor("select count(*) from vendadet where codigo='X' and tipo='H'"), "1");
  // The activity is made, the missing responsible told.
  EXPECT_EQ(valor("select concat(visivel,programada) from icatividade where nomeatividade='Descartar Reserva'"), "SS");
  QStringList avisos;
  for (const auto& a : p.roteiro.avisos()) avisos << a.texto;
  EXPECT_TRUE(avisos.contains("falta definir o responsavel na atividade Descartar Reserva"));
  EXPECT_TRUE(avisos.contains("Descartando reserva RV-1"));
}

TEST_F(ReservaTest, ReservaDePesoDevolveAQuantidadeInteira) {
  // A weighed product reserved as 1,2555 kg: the whole quantity comes back to the
  // balance, none of its last places is lost.
  produto("P", 10, "reservado=1.2555");
  reserva("RV-9", 0, {{"P", 1.2555}});
  DiasReservaCancelar = 3;
  DescartaReservasVencidas(SessaoDoPrograma(), std::nullopt);
  EXPECT_EQ(saldo("P"), "11.2555");
}

TEST_F(ReservaTest, RecalculaReservadoPorReservaEmUmaTransacao) {
  // A product in an open and an expired reservation counts the open one only.
  produto("A", 10, "reservado=99");
  produto("C", 1, "reservado=4");
  p.executa("insert into venda (numero,empresa,tipo,data,pedidofim) values "
            "('RV-1','LOJA','H','2026-01-10','2026-01-01'),('RV-2','LOJA','H','2026-01-10','2026-02-01')");
  p.executa("insert into vendadet (numero,empresa,tipo,codigo,qtde) values ('RV-1','LOJA','H','A',5),"
            "('RV-2','LOJA','H','A',2)");
  // Between the zeroing and the rewrite a till on another connection still
  // reads the reserved quantities of before.
  QStringList lidos;
  kv::teste::defineFalhaLancamento([&](const QString& sql) {
    if (sql.contains("inner join saldoreserva"))
      lidos << valor("select concat(cast(reservado as double)) from estoque where codigo='A'");
    return 0;
  });
  RecalculaReservado();
  kv::teste::defineFalhaLancamento({});
  EXPECT_EQ(lidos, QStringList{"99"});
  EXPECT_EQ(valor("select concat(cast(reservado as double)) from estoque where codigo='A'"), "2");
  EXPECT_EQ(valor("select concat(cast(reservado as double)) from estoque where codigo='C'"), "0");
  EXPECT_EQ(valor("select count(*) from saldoreserva"), "1");
}

// Two boxes of 12 reserve 24, and a line that takes FILIAL's stock reserves
// FILIAL's: the rebuild, one product's count, its recount and the discard of
// the expired reservation all keep that rule.
TEST_F(ReservaTest, ReservaEmCaixasEDoEstoqueDeOutraEmpresa) {
  produto("A", 0, "reservado=99");
  p.executa(
      "insert into estoque (empresa,codigo,descricao,unidade,saldo,reservado,tipoproduto) values "
      "('FILIAL','A','Produto A','UN',0,99,'Produto')");
  p.executa(
      "insert into venda (numero,empresa,tipo,data,pedidofim) values "
      "('RV-1','LOJA','H',curdate() - interval 5 day,curdate() + interval 1 day),"
      "('RV-2','LOJA','H',curdate() - interval 5 day,curdate())");
  p.executa(
      "insert into vendadet (numero,empresa,tipo,codigo,unidade,qtde,qtderelacionada,empresabaixa) values "
      "('RV-1','LOJA','H','A','CX',2,12,null),('RV-1','LOJA','H','A','UN',3,0,'FILIAL'),"
      "('RV-2','LOJA','H','A','CX',1,12,''),('RV-2','LOJA','H','A','UN',2,null,'FILIAL')");
  const auto estoque = [this] {
    return linhas(
        "select concat(empresa,':',cast(saldo as double),'|',cast(reservado as double)) from estoque "
        "where codigo='A' order by empresa");
  };
  RecalculaReservado();
  EXPECT_EQ(estoque(), (QStringList{"FILIAL:0|5", "LOJA:0|36"}));
  EXPECT_EQ(ReservadoDoProduto("A", "LOJA", &KvDb->Rede), 36);
  EXPECT_EQ(ReservadoDoProduto("A", "FILIAL", &KvDb->Rede), 5);
  p.executa("update estoque set reservado=99");
  RecontaProduto(SessaoDoPrograma(), "A", "FILIAL", false, false);
  EXPECT_EQ(valor("select concat(cast(reservado as double)) from estoque where codigo='A' and empresa='FILIAL'"), "5");
  // RV-2 ends today: 12 back to LOJA, 2 to FILIAL; RV-1 stays reserved.
  p.executa("update estoque set saldo=0");
  DiasReservaCancelar = 3;
  DescartaReservasVencidas(SessaoDoPrograma(), std::nullopt);
  EXPECT_EQ(estoque(), (QStringList{"FILIAL:2|3", "LOJA:12|24"}));
}

// A reservation's item took its units from its batch, as every exit does; the
// discard gives them back there with the balance: in the product's units (a box
// of 12 gives 12 a box), to the batch of the company whose stock it took. A
// batch without its row, a service and a reservation still open are left alone.
TEST_F(ReservaTest, DescarteDevolveAoLoteOQueAReservaTirou) {
  p.executa("delete from validade");
  produto("A", 0, "reservado=34");
  produto("S", 0, "tipoproduto='Serviço'");
  p.executa(
      "insert into estoque (empresa,codigo,descricao,unidade,saldo,reservado,tipoproduto) values "
      "('FILIAL','A','Produto A','UN',0,2,'Produto')");
  p.executa(
      "insert into validade (empresa,codigo,lote,saldo) values ('LOJA','A','L1',7),('LOJA','A','L2',0),"
      "('FILIAL','A','L1',1),('LOJA','S','L1',5)");
  reserva("RV-1", 0, {});
  reserva("RV-2", 1, {});
  p.executa(
      "insert into vendadet (numero,empresa,tipo,codigo,unidade,qtde,qtderelacionada,empresabaixa,lote) values "
      "('RV-1','LOJA','H','A','UN',3,0,null,'L1'),('RV-1','LOJA','H','A','CX',2,12,'','L2'),"
      "('RV-1','LOJA','H','A','UN',2,0,'FILIAL','L1'),('RV-1','LOJA','H','A','UN',1,0,null,'LX'),"
      "('RV-1','LOJA','H','S','UN',1,0,null,'L1'),('RV-2','LOJA','H','A','UN',4,0,null,'L1')");
  DiasReservaCancelar = 3;
  DescartaReservasVencidas(SessaoDoPrograma(), std::nullopt);
  EXPECT_EQ(linhas("select concat(empresa,':',codigo,':',lote,'=',cast(saldo as double)) from validade "
                   "order by empresa,codigo,lote"),
            (QStringList{"FILIAL:A:L1=3", "LOJA:A:L1=10", "LOJA:A:L2=24", "LOJA:S:L1=5"}));
  EXPECT_EQ(saldo("A"), "28");
  EXPECT_EQ(saldo("A", "FILIAL"), "2");
}

// The serials launched on a reservation's items left the stock with them: the
// discard puts each back on hand with its purchase, unless a later sale holds
// it, and the discarded reservation keeps none; an open reservation keeps its own.
TEST_F(ReservaTest, DescarteDevolveOsSeriaisDaReserva) {
  for (const char* t : {"serie", "seriecp", "serievn"}) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
  produto("A", 0, "reservado=3");
  reserva("RV-1", 0, {{"A", 2}});
  reserva("RV-2", 1, {{"A", 1}});
  p.executa("insert into seriecp (empresa,numero,codigo,codigobarra) values ('LOJA','CP-1','A','S1'),"
            "('LOJA','CP-1','A','S2'),('LOJA','CP-1','A','S3')");
  // S2 came back from the reservation by hand and was sold again since.
  p.executa("insert into serievn (empresa,numero,codigo,codigobarra) values ('LOJA','RV-1','A','S1'),"
            "('LOJA','RV-1','A','S2'),('LOJA','RV-2','A','S3'),('LOJA','VN-9','A','S2')");
  DiasReservaCancelar = 3;
  DescartaReservasVencidas(SessaoDoPrograma(), std::nullopt);
  EXPECT_EQ(linhas("select concat(codigobarra,'|',numero) from serie order by codigobarra"), QStringList{"S1|CP-1"});
  EXPECT_EQ(linhas("select concat(codigobarra,'|',numero) from serievn order by codigobarra,numero"),
            (QStringList{"S2|VN-9", "S3|RV-2"}));
  EXPECT_EQ(saldo("A"), "2");
}

// A discarded reservation's delivery goes on with it under its new number; the
// delivery of another company's document of that number and that of a
// reservation still open stay as they are.
TEST_F(ReservaTest, DescarteLevaAEntregaDaReserva) {
  p.executa("delete from etentrega");
  produto("A", 0, "reservado=3");
  reserva("RV-1", 0, {{"A", 2}});
  reserva("RV-2", 1, {{"A", 1}});
  p.executa("insert into etentrega (empresa,numero,prazoentrega) values ('LOJA','RV-1',curdate()),"
            "('FILIAL','RV-1',curdate()),('LOJA','RV-2',curdate())");
  DiasReservaCancelar = 3;
  DescartaReservasVencidas(SessaoDoPrograma(), std::nullopt);
  const QString novo = valor("select numero from venda where tipo='J'");
  ASSERT_TRUE(novo.startsWith("RC-")) << novo.toStdString();
  EXPECT_EQ(linhas("select concat(empresa,'|',numero) from etentrega order by recno"),
            (QStringList{"LOJA|" + novo, "FILIAL|RV-1", "LOJA|RV-2"}));
}

// A reservation's grid rows keep its units out of their cells while it is
// open, as it keeps them out of the product's balance; the discard gives them
// back: its rows go on under its new number as a discarded reservation's,
// which hold no goods. An open reservation's and another company's document
// of that number keep theirs.
TEST_F(ReservaTest, DescarteDevolveAsCelulasDaGradeDaReserva) {
  p.executa("delete from grademovimento");
  p.executa("delete from grade");
  produto("A", 0, "reservado=3");
  reserva("RV-1", 0, {{"A", 2}});
  reserva("RV-2", 1, {{"A", 1}});
  const QString prod = valor("select recno from estoque where codigo='A' and empresa='LOJA'");
  p.executa("insert into grade (recno,id_estoque) values (21," + prod + "),(22," + prod + ")");
  p.executa(
      "insert into grademovimento (tabela,id_vendadet,id_grade,tipo,qtde,codigo,empresa,numero) values "
      "('vendadet','c1',21,'2',5,'A','LOJA','CP-1'),('vendadet','r1',21,'H',2,'A','LOJA','RV-1'),"
      "('vendadet','r2',21,'H',1,'A','LOJA','RV-2'),('vendadet','f1',22,'1',1,'A','FILIAL','RV-1')");
  EXPECT_EQ(SaldoGrade("21"), 2);
  DiasReservaCancelar = 3;
  DescartaReservasVencidas(SessaoDoPrograma(), std::nullopt);
  const QString novo = valor("select numero from venda where tipo='J'");
  ASSERT_TRUE(novo.startsWith("RC-")) << novo.toStdString();
  EXPECT_EQ(linhas("select concat(id_vendadet,'|',empresa,'|',numero,'|',tipo) from grademovimento order by recno"),
            (QStringList{"c1|LOJA|CP-1|2", "r1|LOJA|" + novo + "|J", "r2|LOJA|RV-2|H", "f1|FILIAL|RV-1|1"}));
  EXPECT_EQ(SaldoGrade("21"), 4);
  EXPECT_EQ(SaldoGrade("22"), -1);
}

// A reservation's item stored inside a posting: the reserved quantities are
// counted once the posting has committed, its own rows counted, never by a
// connection waiting for the rows the posting holds.
TEST_F(ReservaTest, ReservaGravadaNumLancamentoContaDepoisDoCommit) {
  produto("A", 30, "reservado=null");
  p.executa("insert into venda (numero,empresa,tipo,data) values ('VN-00000001/a0','LOJA','H',curdate())");
  DadosItemMovimento d = itemVenda("A", 2, "H");
  d.Unidade = QStringLiteral("CX");
  d.QtdeRelacionada = 12;
  QString recno;
  ExecutaLancamento([&] { IncluiItemMovimento(d, recno); });
  ASSERT_FALSE(recno.isEmpty());
  EXPECT_EQ(valor("select concat(cast(saldo as double),'|',coalesce(cast(reservado as double),'nulo')) from estoque "
                  "where codigo='A'"),
            "6|24");
}

// Two workstations logging in at once discard the same expired reservation:
// "12" discards it while "a0" is about to; "a0" finds it discarded under lock
// and leaves it. Its stock comes back once, it and its items keep one number,
// and "a0" takes none from the series: the next discard follows 12's.
TEST_F(ReservaTest, DuasEstacoesDescartamAReservaUmaVez) {
  produto("A", 10, "reservado=3");
  reserva("RV-1", 0, {{"A", 3}});
  DiasReservaCancelar = 3;
  p.executa("update contador set reservacancelada=6");
  DuasEstacoes e(p.amb);
  std::atomic<bool> outra{false};
  kv::teste::defineFalhaLancamento([&](const QString& Sql) {
    if ((Sql.contains(QLatin1String("vendadet")) || Sql.contains(QLatin1String("for update"))) && !outra.exchange(true))
      std::thread([&] { DescartaReservasVencidas(SessaoDoPrograma(), std::nullopt, e.B.Rede.get()); }).join();
    return 0;
  });
  DescartaReservasVencidas(SessaoDoPrograma(), std::nullopt);
  kv::teste::defineFalhaLancamento({});
  ASSERT_TRUE(outra);
  EXPECT_EQ(saldo("A"), "13");
  EXPECT_EQ(valor("select concat(cast(reservado as double)) from estoque where codigo='A'"), "0");
  const QStringList cabecalhos = linhas("select concat(numero,'|',tipo) from venda");
  ASSERT_EQ(cabecalhos.size(), 1);
  EXPECT_TRUE(cabecalhos[0].startsWith(QLatin1String("RC-00000007")) && cabecalhos[0].endsWith(QLatin1String("|J")))
      << cabecalhos[0].toStdString();
  EXPECT_EQ(linhas("select concat(numero,'|',tipo) from vendadet"), cabecalhos);
  EXPECT_EQ(valor("select reservacancelada from contador"), "7");
}

// The discard reads each reservation again under lock: one another
// workstation extended after this one found it expired stays as it is. A
// service reserved took no stock and gives none back, its line following the
// reservation's new number.
TEST_F(ReservaTest, DescarteConfereAReservaSobTravaEServicoSemSaldo) {
  produto("A", 10, "reservado=4");
  produto("S", 0, "reservado=1,tipoproduto='Serviço'");
  reserva("RV-1", 0, {{"A", 3}});
  reserva("RV-2", 0, {{"A", 1}, {"S", 1}});
  DiasReservaCancelar = 3;
  DuasEstacoes e(p.amb);
  std::atomic<bool> prorrogada{false};
  kv::teste::defineFalhaLancamento([&](const QString& Sql) {
    if (Sql.contains(QLatin1String("for update")) && !prorrogada.exchange(true))
      e.B.executa("update venda set pedidofim=curdate() + interval 7 day where numero='RV-1'");
    return 0;
  });
  DescartaReservasVencidas(SessaoDoPrograma(), std::nullopt);
  kv::teste::defineFalhaLancamento({});
  ASSERT_TRUE(prorrogada);
  EXPECT_EQ(linhas("select concat(numero,'|',tipo) from venda order by recno").value(0), QStringLiteral("RV-1|H"));
  EXPECT_EQ(linhas("select concat(codigo,'|',cast(saldo as double),'|',cast(reservado as double)) from estoque "
                   "order by codigo"),
            (QStringList{"A|11|3", "S|0|0"}));
  EXPECT_EQ(valor("select count(*) from vendadet where tipo='J' and numero=(select numero from venda where "
                  "tipo='J')"),
            "2");
}

// Numbering per company, and the reservation's company has no row of its own:
// the discard is undone and logged with no window while the reservation is
// held; it stays a reservation with its stock, to be discarded at the next
// login.
TEST_F(ReservaTest, DescarteSemNumeroNaoMostraJanelaNoLancamento) {
  produto("A", 10, "reservado=3");
  reserva("RV-1", 0, {{"A", 3}});
  DiasReservaCancelar = 3;
  GuardaGlobal multi{NumeracaoMultiEmpresa, true};
  p.executa("update empresa set descricao='LOJA (fora)' where descricao='LOJA'");
  auto poeDeVolta = qScopeGuard([&] { p.executa("update empresa set descricao='LOJA' where descricao='LOJA (fora)'"); });
  MensagemNoLancamento mensagens;
  DescartaReservasVencidas(SessaoDoPrograma(), std::nullopt);
  EXPECT_FALSE(mensagens.algumAberto());
  EXPECT_EQ(linhas("select concat(numero,'|',tipo) from venda"), QStringList{"RV-1|H"});
  EXPECT_EQ(linhas("select concat(numero,'|',tipo) from vendadet"), QStringList{"RV-1|H"});
  EXPECT_EQ(valor("select concat(cast(saldo as double),'|',cast(reservado as double)) from estoque where codigo='A'"),
            "10|3");
}

TEST_F(ReservaTest, ChaveNfeMovimento) {
  p.executa("insert into danfe (empresa,numero,notafiscal,danfe,autorizacao) values "
            "('LOJA','VN-9','000123','2926CHAVE','abc1'),('LOJA','VN-8','','2926OUTRA','x')");
  EXPECT_EQ(ChaveNfeMovimento(p.rede(), "LOJA", "VN-8", "5"), "2926OUTRA(X)");
  EXPECT_EQ(ChaveNfeMovimento(p.rede(), "LOJA", "VN-1", "123"), "2926CHAVE(ABC1)");  // third lookup: "000" + 123
  EXPECT_EQ(ChaveNfeMovimento(p.rede(), "LOJA", "VN-1", "7"), "");
  EXPECT_EQ(ChaveNfeMovimento(p.rede(), "OUTRA", "VN-9", "123"), "");
}

// A movement whose first note the authority rejected (a row with no key) and
// whose next one it answered or that went in contingency: its note is the later
// one, whichever lookup finds the rows, where the first row stored was taken and
// the movement read as one with no issued note.
TEST_F(ReservaTest, ChaveNfeMovimentoDaNotaDoMovimentoEntreVarias) {
  const struct {
    const char *primeira, *segunda, *chave;
  } casos[] = {{"Rejeitada", "Autorizado", "2926SEGUNDA(AUTORIZADO)"},
               {"Pendente Autorização", "NFCEOFFLINE", "2926SEGUNDA(NFCEOFFLINE)"},
               {"Rejeitada", "Cancelada", "2926SEGUNDA(CANCELADA)"},
               {"Pendente Autorização", "Autorizado", "2926SEGUNDA(AUTORIZADO)"},
               {"Autorizado", "Rejeitada", "2926PRIMEIRA(AUTORIZADO)"}};
  for (const bool pelaNota : {false, true}) {
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(pelaNota ? "pelo número fiscal: " : "pelo movimento: ") + c.primeira + " e " +
                   c.segunda);
      p.executa("delete from danfe");
      // By the note number, the rows are another movement's number (a renumbered movement).
      p.executa(QStringLiteral("insert into danfe (recno,empresa,numero,notafiscal,danfe,autorizacao) values "
                               "(1,'LOJA','VN-9','00000123',%1,'%2'),(2,'LOJA','VN-9','00000123',%3,'%4')")
                    .arg(QString::fromUtf8(c.primeira) == u"Autorizado" ? QStringLiteral("'2926PRIMEIRA'")
                                                                          : QStringLiteral("''"),
                         QString::fromUtf8(c.primeira), QStringLiteral("'2926SEGUNDA'"), QString::fromUtf8(c.segunda)));
      EXPECT_EQ(ChaveNfeMovimento(p.rede(), "LOJA", pelaNota ? "VN-1" : "VN-9", "123"), QString::fromUtf8(c.chave));
    }
  }
}

// A movement whose note number went past six digits keeps seven or eight of
// them, the note eight: found by that number when its movement number is not
// the note's (a renumbered movement), so the cancellation still refuses it.
TEST_F(ReservaTest, ChaveNfeMovimentoDeNotaAlemDeSeisDigitos) {
  p.executa("insert into danfe (empresa,numero,notafiscal,danfe,autorizacao) values "
            "('LOJA','VN-9','01000000','2926SETE','Autorizado'),('LOJA','VN-9','12345678','2926OITO','Autorizado')");
  const struct {
    const char *nf, *chave;
  } casos[] = {{"1000000", "2926SETE(AUTORIZADO)"},
               {"12345678", "2926OITO(AUTORIZADO)"},
               {"1000001", ""},
               {"123456789", ""}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nf);
    EXPECT_EQ(ChaveNfeMovimento(p.rede(), "LOJA", "VN-1", c.nf), QString::fromLatin1(c.chave));
  }
}

// Found by its fiscal number, a note is of the movement's own model: NF-e and
// NFC-e number apart, so the other kind's note of that number is another
// movement's; a movement of no electronic model takes either.
TEST_F(ReservaTest, ChaveNfeMovimentoPeloNumeroFiscalDoProprioModelo) {
  p.executa("insert into danfe (empresa,numero,tiponfcnfe,notafiscal,danfe,autorizacao) values "
            "('LOJA','VN-9','NFC','00000123','3524NFCE','Autorizado')");
  const struct {
    const char *modelo, *chave;
  } casos[] = {{"55", ""}, {"65", "3524NFCE(AUTORIZADO)"}, {"", "3524NFCE(AUTORIZADO)"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string("modelo ") + c.modelo);
    p.executa("delete from venda where numero='VN-1'");
    p.executa(QStringLiteral("insert into venda (empresa,numero,nf,modelo) values ('LOJA','VN-1','000123','%1')")
                  .arg(QLatin1String(c.modelo)));
    EXPECT_EQ(ChaveNfeMovimento(p.rede(), "LOJA", "VN-1", "000123"), c.chave);
  }
  // The NF-e of that number is the model-55 movement's.
  p.executa("update danfe set tiponfcnfe='NFE',danfe='3524NFE'");
  p.executa("update venda set modelo='55' where numero='VN-1'");
  EXPECT_EQ(ChaveNfeMovimento(p.rede(), "LOJA", "VN-1", "000123"), "3524NFE(AUTORIZADO)");
  p.executa("update venda set modelo='65' where numero='VN-1'");
  EXPECT_EQ(ChaveNfeMovimento(p.rede(), "LOJA", "VN-1", "000123"), "");
}

}  // namespace
}  // namespace kvtest
