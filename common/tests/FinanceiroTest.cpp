// The money routines of the sale's settlement: card fees, the loyalty bonus, the
// customer's credit, the amount grossed up by a fee, the receivables' customer
// repair and the dollar amount of a date.
#include <gtest/gtest.h>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/core/EntradasDoDocumento.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvRelogioTeste.h"

namespace {

class FinanceiroTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p.iniciaDoModelo());
    kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("Ana"));
    kvtest::FixaRelogio(QStringLiteral("14/12/2026 08:00:00"));
    for (const char* t : {"recpag", "clientefidelidade", "venda", "cliente", "formapag", "dolar", "os"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
  }
  QStringList linhas(const QString& sql) const { return p.linhas(sql); }
  kvtest::Partida p;
  kvtest::GuardaLogin login_;
  kvtest::GuardaGlobal g4{CartaoPrincipal}, g5{CartaoSecundario}, g6{formapagamentofidelidade}, g7{JurosMora},
      g8{MultaAtraso};
};

TEST_F(FinanceiroTest, TaxaDeCartaoComESemComplementoEValorCheio) {
  CartaoPrincipal = QStringLiteral("CARTOES");
  CartaoSecundario = QStringLiteral("TAXAS");
  const QString colunas =
      "select Documento,Tipo,Historico,FormaPagamento,Datavencimento,datapagamento,TipoLancamento,Conciliado,"
      "ClienteConta,concat(cast(ValorPrevisto as double)),concat(cast(valorreal as double)),CustoPrincipal,"
      "CustoSecundario,Operador from recpag order by recno";
  LancaTaxaCartao(SessaoDoPrograma(), "VN-1-F01", "LOJA", "D'Ávila", "VISA", "13/01/2027", "BANCO 1", Currency(1234.56),
                  Currency(40000), false);
  EXPECT_EQ(linhas(colunas),
            (QStringList{"VN-1-F01|3|taxa de administração de cartao de crédito|VISA|2027-01-13|2027-01-13|"
                         "DISTRIBUIDO|SIM|BANCO 1|1234.56|1234.56|CARTOES|TAXAS|Ana",
                         "VN-1-F01|4|taxa de administração de cartao de crédito complemento do Valor líquido|VISA|"
                         "2027-01-13|2027-01-13|DISTRIBUIDO|SIM|BANCO 1|1234.56|1234.56|CARTOES|TAXAS|Ana"}));
  // The full value only with the option on and no receivable of the document yet.
  p.executa("delete from recpag");
  p.executa("delete from cfblob where nome='vidaclientebaixacartaovalorcheio'");
  p.executa("insert into cfblob (nome,status) values ('vidaclientebaixacartaovalorcheio','T')");
  LancaTaxaCartao(SessaoDoPrograma(), "VN-2-F01", "LOJA", "C", "VISA", "13/01/2027", "B", Currency(0), Currency(100),
                  true);
  EXPECT_EQ(linhas("select Tipo,ClienteConta,concat(cast(valorreal as double)),datapagamento from recpag order by "
                   "recno"),
            (QStringList{"4|XXX-XXX-XXX-XXX|100|2026-12-14", "3|B|0|2027-01-13"}));
  LancaTaxaCartao(SessaoDoPrograma(), "VN-2-F01", "LOJA", "C", "VISA", "13/01/2027", "B", Currency(2), Currency(100),
                  true);
  EXPECT_EQ(p.valor("select count(*) from recpag where Tipo='4'"), "1");
}

// The entries of a document go with the shares of those that were apportioned:
// by a manual ("RT") or automatic ("RTA") apportionment, and by an automatic one
// made over a service order's link ("OS...") or a distribution payment's code
// ("DT..."), whose shares carry that code as their group.
// A distribution's settled entry, a NORMAL entry's code and another entry's
// shares stay, and so do the shares under a code another origin left keeps:
// the other new instalment of one distribution ("DT..."), another company's
// order of the same number.
TEST_F(FinanceiroTest, LancamentosExcluidosLevamAsParcelasDoSeuRateio) {
  p.executa(
      "insert into recpag (empresa,tipo,documento,documentoauxiliar,tipolancamento,valorprevisto) values "
      "('LOJA','2','VN-7-F01','RTA-00001/a0','DISTRIBUIDOR',100),"
      "('LOJA','4','RTA-00001/a0-001/002','RTA-00001/a0','DISTRIBUIDO',60),"
      "('FILIAL','4','RTA-00001/a0-002/002','RTA-00001/a0','DISTRIBUIDO',40),"
      "('LOJA','2','VN-7-F02','RT-00000003/a0','DISTRIBUIDOR',50),"
      "('LOJA','4','RT-00000003/a0','RT-00000003/a0','DISTRIBUIDO',50),"
      "('LOJA','2','VN-7-F03','OS-00000009/a0','DISTRIBUIDOR',30),"
      "('LOJA','4','RTA-00007/a0-001/001','OS-00000009/a0','DISTRIBUIDO',30),"
      "('LOJA','4','VN-7-F04','DT-00000004/a0','DISTRIBUIDOR',20),"
      "('LOJA','4','NF-55','DT-00000004/a0{M}','DISTRIBUIDO',20),"
      "('LOJA','4','RTA-00008/a0-001/001','DT-00000004/a0','DISTRIBUIDO',20),"
      "('LOJA','2','VN-7-F05','RTA-00005/a0','NORMAL',10),"
      "('LOJA','4','RTA-00005/a0-001/001','RTA-00005/a0','DISTRIBUIDO',10),"
      "('LOJA','2','VN-8','RTA-00002/a0','DISTRIBUIDOR',90),"
      "('LOJA','4','RTA-00002/a0-001/001','RTA-00002/a0','DISTRIBUIDO',90),"
      "('FILIAL','2','VN-7','RTA-00006/a0','DISTRIBUIDOR',15),"
      "('FILIAL','4','RTA-00006/a0-001/001','RTA-00006/a0','DISTRIBUIDO',15),"
      "('LOJA','4','VN-7-F06','DT-00000011/a0','DISTRIBUIDOR',25),"
      "('LOJA','4','VN-9-F01','DT-00000011/a0','DISTRIBUIDOR',25),"
      "('LOJA','4','RTA-00009/a0-001/001','DT-00000011/a0','DISTRIBUIDO',25),"
      "('LOJA','2','VN-7-F07','OS-00000012/a0','DISTRIBUIDOR',35),"
      "('LOJA','4','RTA-00010/a0-001/001','OS-00000012/a0','DISTRIBUIDO',35),"
      "('FILIAL','2','OS-12-F01','OS-00000012/a0','DISTRIBUIDOR',35),"
      "('FILIAL','4','RTA-00011/a0-001/001','OS-00000012/a0','DISTRIBUIDO',35)");
  const qint64 excluidos = ExcluiLancamentosComRateio(
      SessaoDoPrograma().Rede,
      QStringLiteral("empresa=:e and ") + CondicaoEntradasDoDocumento(QStringLiteral("documento"), QStringLiteral("d")),
      {{QStringLiteral("e"), QStringLiteral("LOJA")}, {QStringLiteral("d"), QStringLiteral("VN-7")}});
  EXPECT_EQ(excluidos, 7);
  EXPECT_EQ(linhas("select concat(empresa,' ',documento) from recpag order by recno"),
            (QStringList{"LOJA NF-55", "LOJA RTA-00005/a0-001/001", "LOJA VN-8", "LOJA RTA-00002/a0-001/001",
                         "FILIAL VN-7", "FILIAL RTA-00006/a0-001/001", "LOJA VN-9-F01", "LOJA RTA-00009/a0-001/001",
                         "LOJA RTA-00010/a0-001/001", "FILIAL OS-12-F01", "FILIAL RTA-00011/a0-001/001"}));
}

// An apportioned entry deleted at one workstation holds, until its posting
// commits, only its group's rows: a sale's receivable stored meanwhile at another
// till and an entry of another group are stored at once, while a share of the
// same group waits for the deletion.
TEST_F(FinanceiroTest, ExclusaoComRateioNaoPrendeOsLancamentosDeOutroGrupo) {
  p.executa(
      "insert into recpag (empresa,tipo,documento,documentoauxiliar,tipolancamento,valorprevisto) values "
      "('LOJA','2','VN-1-F01',null,'NORMAL',10),('LOJA','2','VN-2-F01','','NORMAL',20),"
      "('LOJA','1','TR-1','DOC-00000001/a0','NORMAL',30),('LOJA','2','TR-1','DOC-00000001/a0','NORMAL',30),"
      "('LOJA','2','VN-7-F01','RTA-00001/a0','DISTRIBUIDOR',100),"
      "('LOJA','4','RTA-00001/a0-001/002','RTA-00001/a0','DISTRIBUIDO',60),"
      "('LOJA','4','RTA-00001/a0-002/002','RTA-00001/a0','DISTRIBUIDO',40),"
      "('LOJA','2','VN-8-F01','RTA-00002/a0','DISTRIBUIDOR',90),"
      "('LOJA','4','RTA-00002/a0-001/001','RTA-00002/a0','DISTRIBUIDO',90)");
  const qint64 origem = p.valor("select recno from recpag where documento='VN-7-F01'").toLongLong();
  kvtest::DuasEstacoes e(p.amb);
  e.B.executa("set session innodb_lock_wait_timeout=1");
  const auto gravaEm12 = [&](const QString& documento, const QString& grupo) {
    TZQuery q(e.B.Rede.get());
    q.SQL.SetText("insert into recpag (empresa,tipo,documento,documentoauxiliar,tipolancamento,valorprevisto) "
                  "values ('LOJA','2','" + documento + "'," + grupo + ",'NORMAL',5)");
    try {
      q.ExecSQL();
      return 0;
    } catch (const EDatabaseError& erro) {
      return erro.code();
    }
  };
  ExecutaLancamento(
      [&] {
        EXPECT_EQ(ExcluiLancamentosComRateio(e.A.Rede.get(), QStringLiteral("recno=:recno"),
                                             {{QStringLiteral("recno"), origem}}),
                  1);
        EXPECT_EQ(gravaEm12("VN-9-F01", "null"), 0);
        EXPECT_EQ(gravaEm12("VN-9-F02", "''"), 0);
        EXPECT_EQ(gravaEm12("VN-9-F03", "'RTA-00003/12'"), 0);
        EXPECT_EQ(gravaEm12("RTA-00001/a0-003/003", "'RTA-00001/a0'"), 1205);
      },
      e.A.Rede.get());
  EXPECT_EQ(linhas("select documento from recpag where documentoauxiliar like 'RTA-00001%' or documento like "
                   "'VN-9%' order by documento"),
            (QStringList{"VN-9-F01", "VN-9-F02", "VN-9-F03"}));
}

TEST_F(FinanceiroTest, BonusFidelidadeDosMaisAntigosAteOValorPedido) {
  formapagamentofidelidade = QStringLiteral("Fidelidade");
  p.executa("insert into venda (numero,empresa,tipo) values ('VN-9','LOJA','1')");
  p.executa(
      "insert into clientefidelidade (fantasia,valorbonus,valorutilizado,dataprocessado) values "
      "('Zé',10,0,'2026-01-03'),('Zé',5,0,'2026-01-01'),('Zé',20,4,'2026-01-02'),('Outro',50,0,'2026-01-01')");
  EXPECT_DOUBLE_EQ(SaldoBonusFidelidade(SessaoDoPrograma().Rede, " Zé "), 31);
  // Another form spends nothing.
  EXPECT_TRUE(UtilizaBonusFidelidade(SessaoDoPrograma(), "DINHEIRO", "Zé", "VN-9", "LOJA", "venda", 999));
  // One cent over the balance: refused, told, nothing written.
  EXPECT_FALSE(UtilizaBonusFidelidade(SessaoDoPrograma(), "FIDELIDADE", "Zé", "VN-9", "LOJA", "venda", 31.01));
  EXPECT_TRUE(p.roteiro.textos().back().startsWith("Ana, o valor solicitado [31,01] do cliente [ Zé ]"));
  EXPECT_EQ(p.valor("select concat(cast(sum(valorutilizado) as double)) from clientefidelidade where fantasia='Zé'"),
            "4");
  // 25 spans three rows, oldest first; the sale carries exactly what was taken.
  EXPECT_TRUE(UtilizaBonusFidelidade(SessaoDoPrograma(), "Fidelidade", "Zé", "VN-9", "LOJA", "venda", 25));
  EXPECT_EQ(linhas("select concat(cast(valorutilizado as double)),numeroutilizado from clientefidelidade where "
                   "fantasia='Zé' order by dataprocessado"),
            (QStringList{"5|VN-9", "20|VN-9", "4|VN-9"}));
  EXPECT_EQ(p.valor("select concat(cast(valorfidelidade as double)) from venda"), "25");
  // The exact balance left is accepted and the loop ends when no row is left.
  EXPECT_TRUE(UtilizaBonusFidelidade(SessaoDoPrograma(), "Fidelidade", "Zé", "VN-9", "LOJA", "venda", 6));
  EXPECT_DOUBLE_EQ(SaldoBonusFidelidade(SessaoDoPrograma().Rede, "Zé"), 0);
}

TEST_F(FinanceiroTest, CreditoDoClienteComMultaJurosECarencia) {
  p.executa(
      "insert into cliente (fantasia,LimiteCredito,DiasJuros,multa,juros) values ('Zé',1000,5,2,1),"
      "('Sem',0,5,2,1),('Neg',1000,0,0,-1)");
  p.executa("insert into formapag (descricao,DebitarLimiteCreditoCliente) values ('CREDIARIO','S'),('CHEQUE','N')");
  p.executa(
      "insert into recpag (cliente,tipo,formapagamento,valorprevisto,datavencimento) values "
      "('Zé','2','CREDIARIO',100,'2026-12-11'),('Zé','8','CREDIARIO',200,'2026-12-04'),"
      "('Zé','2','CHEQUE',500,'2026-01-01'),('Zé','4','CREDIARIO',900,'2026-01-01'),"
      "('Sem','2','CREDIARIO',100,'2026-12-11'),('Sem','8','CREDIARIO',200,'2026-12-04')");
  EXPECT_EQ(CalculaCreditoCliente(SessaoDoPrograma().Rede, "Zé", QString()), "[300](324)");
  EXPECT_EQ(CreditoDisponivelCliente, "676");
  EXPECT_EQ(CreditoRestanteCliente, "676");
  // No limit: every receivable counts and no credit is given.
  p.executa("update recpag set formapagamento='CHEQUE' where cliente='Sem'");
  EXPECT_EQ(CalculaCreditoCliente(SessaoDoPrograma().Rede, "Sem", QString()), "[300](324)");
  EXPECT_EQ(CreditoDisponivelCliente, "");
  // A negative interest takes the default one.
  JurosMora = 2;
  MultaAtraso = 0;
  p.executa(
      "insert into recpag (cliente,tipo,formapagamento,valorprevisto,datavencimento) values "
      "('Neg','2','CREDIARIO',100,'2026-12-04')");
  EXPECT_EQ(CalculaCreditoCliente(SessaoDoPrograma().Rede, "Neg", QString()), "[100](120)");
  EXPECT_EQ(CalculaCreditoCliente(SessaoDoPrograma().Rede, "' or '1'='1", QString()), "[0](0)");
}

// Each overdue receivable's fine and interest once at the cent, as the accounts
// list gives it, in the text and in the credit left: 101,00 a day late at 2 %
// and 0,5 % a day is 103,53 (103,525), two of them 207,06.
TEST_F(FinanceiroTest, CreditoDoClienteComMultaEJurosNoCentavo) {
  p.executa(
      "insert into cliente (fantasia,LimiteCredito,DiasJuros,multa,juros) values ('Um',200,0,2,0.5),"
      "('Dois',300,0,2,0.5),('Dez',100,0,1,0.03)");
  p.executa("insert into formapag (descricao,DebitarLimiteCreditoCliente) values ('CREDIARIO','S')");
  p.executa(
      "insert into recpag (cliente,tipo,formapagamento,valorprevisto,datavencimento) values "
      "('Um','2','CREDIARIO',101,'2026-12-13'),('Dois','2','CREDIARIO',101,'2026-12-13'),"
      "('Dois','8','CREDIARIO',101,'2026-12-13'),('Dez','2','CREDIARIO',44.95,'2026-12-04')");
  const struct {
    const char* cliente;
    const char* texto;
    double disponivel;
  } casos[] = {
      {"Um", "[101](103,53)", 96.47},
      {"Dois", "[202](207,06)", 92.94},
      {"Dez", "[44,95](45,53)", 54.47},  // 45,53435
  };
  for (const auto& c : casos) {
    const CreditoCliente r = LeCreditoCliente(SessaoDoPrograma().Rede, c.cliente, QString());
    EXPECT_EQ(r.Texto, c.texto) << c.cliente;
    EXPECT_EQ(r.Disponivel, std::optional<Currency>(Currency(c.disponivel))) << c.cliente;
  }
}

// A customer whose trade name another shop's customer bears too (FILIAL's,
// entered first, with a limit of 100 and a fine of 10 %): LOJA's document is
// weighed by LOJA's customer's limit and terms, where FILIAL's gave it 100 of
// limit and its fine; a company with no row of its own takes the first entered.
TEST_F(FinanceiroTest, CreditoDoClienteDaEmpresaDoDocumento) {
  p.executa("insert into cliente (fantasia,LimiteCredito,DiasJuros,multa,juros,empresa) values "
            "('Duplo',100,0,10,0.5,'FILIAL'),('Duplo',1000,0,2,0.5,'LOJA')");
  p.executa("insert into formapag (descricao,DebitarLimiteCreditoCliente) values ('CREDIARIO','S')");
  p.executa("insert into recpag (cliente,empresa,tipo,formapagamento,valorprevisto,datavencimento) values "
            "('Duplo','LOJA','2','CREDIARIO',100,'2026-12-13')");
  const struct {
    const char* Empresa;
    double Limite, Disponivel;
  } casos[] = {{"LOJA", 1000, 897.5}, {"FILIAL", 100, -10.5}, {"MATRIZ", 100, -10.5}};
  for (const auto& c : casos) {
    const CreditoCliente r = LeCreditoCliente(SessaoDoPrograma().Rede, "Duplo", QString::fromLatin1(c.Empresa));
    EXPECT_EQ(r.Limite, Currency(c.Limite)) << c.Empresa;
    EXPECT_EQ(r.Disponivel, std::optional<Currency>(Currency(c.Disponivel))) << c.Empresa;
  }
}

// Whether a receivable is charged against the limit is its company's form's
// word (its own row, else the row of no company), never another company's.
TEST_F(FinanceiroTest, CreditoDoClientePelaFormaDaEmpresaDoRecebivel) {
  p.executa("insert into cliente (fantasia,LimiteCredito) values ('Zé',1000)");
  p.executa(
      "insert into formapag (descricao,empresa,DebitarLimiteCreditoCliente) values ('CREDIARIO','FILIAL','S'),"
      "('CREDIARIO',null,'N'),('CARNE','LOJA','S'),('CARNE','FILIAL','N')");
  p.executa(
      "insert into recpag (cliente,empresa,tipo,formapagamento,valorprevisto,datavencimento) values "
      "('Zé','LOJA','2','CREDIARIO',100,'2027-01-13'),('Zé','FILIAL','2','CREDIARIO',200,'2027-01-13'),"
      "('Zé','LOJA','2','CARNE',40,'2027-01-13'),('Zé','MATRIZ','2','CARNE',80,'2027-01-13')");
  EXPECT_EQ(CalculaCreditoCliente(SessaoDoPrograma().Rede, "Zé", QString()), "[240](240)");
  EXPECT_EQ(CreditoDisponivelCliente, "760");
}

// The fee that grosses a receivable up is that of its company's form (its own
// row, else the row of no company), never another company's of the same name.
TEST_F(FinanceiroTest, TaxaDeAdministracaoPelaFormaDaEmpresaDoRecebivel) {
  p.executa("insert into formapag (descricao,empresa,Administracao) values ('VISA','FILIAL',20),('VISA',null,4),"
            "('VISA','MATRIZ',0),('ELO','FILIAL',20)");
  p.executa("insert into recpag (recno,empresa,valororiginal,valorprevisto,valorreal) values (1,'LOJA',0,96,0),"
            "(2,'FILIAL',0,96,0),(3,'MATRIZ',0,96,0),(4,'LOJA',0,96,0)");
  const struct {
    const char *forma, *recno;
    double esperado;
  } casos[] = {{"VISA", "1", 100}, {"VISA", "2", 120}, {"VISA", "3", 96}, {"ELO", "4", 96}, {"VISA", "99", 100}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.forma) + " " + c.recno);
    EXPECT_DOUBLE_EQ(ValorComTaxaAdministracao(c.forma, SessaoDoPrograma().Rede, c.recno, "recpag", 96), c.esperado);
  }
  EXPECT_DOUBLE_EQ(TaxaAdministracaoDaForma(SessaoDoPrograma().Rede, "VISA", "LOJA"), 4);
  EXPECT_DOUBLE_EQ(TaxaAdministracaoDaForma(SessaoDoPrograma().Rede, "VISA", "FILIAL"), 20);
  EXPECT_DOUBLE_EQ(TaxaAdministracaoDaForma(SessaoDoPrograma().Rede, "ELO", "LOJA"), 0);
}

TEST_F(FinanceiroTest, TaxaDeAdministracaoReparoDoClienteEDolar) {
  p.executa("insert into formapag (descricao,Administracao) values ('VISA',4),('PIX',0)");
  p.executa(
      "insert into recpag (recno,valororiginal,valorprevisto,valorreal) values (1,0,0,0),(2,110,96,0),"
      "(3,100,60,50),(4,100,60,60)");
  const struct {
    QString forma, recno;
    double esperado;
  } casos[] = {{"VISA", "1", 100}, {"VISA", "2", 110}, {"VISA", "3", 100},
               {"VISA", "4", 100}, {"PIX", "3", 96},   {"VISA", "99", 100}};
  for (const auto& c : casos)
    EXPECT_DOUBLE_EQ(ValorComTaxaAdministracao(c.forma, SessaoDoPrograma().Rede, c.recno, "select * from recpag", 96),
                     c.esperado)
        << c.forma.toStdString() << c.recno.toStdString();

  p.executa("insert into os (numero,empresa,tipo,cliente) values ('OS-00000001/a0','LOJA','0','Certo')");
  p.executa("insert into recpag (documento,empresa,cliente) values ('OS-00000001/a0-F01','LOJA','Errado')");
  CorrigeIntegridadeFinanceiro(SessaoDoPrograma());
  EXPECT_EQ(p.valor("select cliente from recpag where documento like 'OS-%'"), "Certo");

  EXPECT_DOUBLE_EQ(CotacaoDolar(QDate(2026, 12, 14), 50), 0);
  p.executa("insert into dolar (data,valor) values ('2026-12-01',5),('2026-12-10',4)");
  EXPECT_DOUBLE_EQ(CotacaoDolar(QDate(2026, 12, 14), 50), 12.5);
  EXPECT_DOUBLE_EQ(CotacaoDolar(QDate(2026, 12, 5), 50), 10);
  EXPECT_DOUBLE_EQ(CotacaoDolar(QDate(2026, 11, 5), 50), 0);
}

}  // namespace
