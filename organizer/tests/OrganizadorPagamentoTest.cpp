// An activity's receivables and boletos: the receivables found by number (also
// once archived, and not those of a longer number), a second payment and a zero
// value refused, the company of a user without sector, the description line, and
// the payer text with CNPJ formatting and the billing address.
#include <gtest/gtest.h>

#include "db/UntFuncoesSql_Lancamento.h"
#include "finance/BoletoBancarioRegras.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/SessaoFinanceiro.h"
#include "platform/KvBancoQuery.h"
#include "organizer/OrganizadorPagamento.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

class OrganizadorPagamentoTest : public ::testing::Test {
protected:
  void TearDown() override { kv::teste::defineFalhaLancamento({}); }
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    for (const char* t : {"recpag", "hstconta"}) p_.executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
  }
  kvtest::Partida p_;
};

// The receivable's four places are shown at the cent, half a cent upwards.
TEST(OrganizadorPagamentoRegras, LinhaDoPagamentoArredondaOCentavo) {
  for (const auto& [valor, texto] : {std::pair{2.675, "2,68"}, {10.005, "10,01"}, {1234.5, "1.234,50"}}) {
    RecebivelAtividade r;
    r.Documento = QStringLiteral("AT-0001/a0-1");
    r.ValorPrevisto = Currency(valor);
    EXPECT_EQ(LinhaPagamentoAtividade(r, "ANA"),
              QStringLiteral("Pagamento AT-0001/a0-1 R$ ") + QLatin1String(texto) + QStringLiteral("  Usuário:ANA"));
  }
}

TEST_F(OrganizadorPagamentoTest, RecebiveisRecusasEEmpresa) {
  p_.executa("insert into recpag (cliente,empresa,documento,datavencimento,valorprevisto) values "
             "('PADARIA','1','AT-0001/a0-2','2026-12-30',50),('PADARIA','1','AT-0001/a0-1','2026-11-30',50),"
             "('PADARIA','1','AT-00011/a0-1','2026-11-15',9),('PADARIA','2','AT-0001/a0-3','2026-11-30',7),"
             "('MERCADO','1','AT-0001/a0-4','2026-11-30',7),('PADARIA','1','AT-0001/a01-1','2026-11-01',3)");
  // Another customer's and another number's rows are not the activity's; the row
  // under company 2 (a paying user's sector) is.
  const auto r = RecebiveisAtividade(p_.rede(), "AT-0001/a0", "PADARIA");
  ASSERT_EQ(r.size(), 3);
  EXPECT_EQ(r[0].Documento, "AT-0001/a0-1");  // by due date
  EXPECT_EQ(r[1].Documento, "AT-0001/a0-3");
  EXPECT_EQ(LinhaPagamentoAtividade(r[0], "ANA"), "Pagamento AT-0001/a0-1 R$ 50,00  Usuário:ANA");
  EXPECT_EQ(ChecaPagamentoAtividade(r, 100, "ANA", "AT-0001/a0"),
            "ANA não é possível gerar pagamento pois já existem pagamentos associados a este Atendimento, para tal "
            "é necessário excluir todos os pagamentos referentes a [AT-0001/a0] no Módulo Financeiro.");
  // A number holding the LIKE wildcards is taken literally.
  EXPECT_TRUE(RecebiveisAtividade(p_.rede(), "AT-000_", "PADARIA").isEmpty());

  // Archived receivables still block.
  p_.executa("insert into hstconta (cliente,empresa,documento,datavencimento,valorprevisto) values "
             "('PADARIA','1','AT-0002/a0-1','2025-01-10',1234.5)");
  const auto h = RecebiveisAtividade(p_.rede(), "AT-0002/a0", "PADARIA");
  ASSERT_EQ(h.size(), 1);
  EXPECT_EQ(LinhaPagamentoAtividade(h[0], "BIA"), "Pagamento AT-0002/a0-1 R$ 1.234,50  Usuário:BIA");
  EXPECT_FALSE(ChecaPagamentoAtividade(h, 10, "ANA", "AT-0002/a0").isEmpty());

  EXPECT_EQ(ChecaPagamentoAtividade({}, Currency(), "ANA", "AT-0003/a0"),
            "ANA não é possível gerar pagamento com Valor zerado !!!");
  EXPECT_TRUE(ChecaPagamentoAtividade({}, Currency(0.01), "ANA", "AT-0003/a0").isEmpty());
  EXPECT_EQ(h[0].ValorPrevisto, Currency(1234.5));
  EXPECT_EQ(EmpresaDoPagamento("  ", "3"), "3");
  EXPECT_EQ(EmpresaDoPagamento("2", "3"), "2");
}

TEST(OrganizadorBoletoTest, CnpjECobranca) {
  SacadoBoleto s;
  s.Nome = "Padaria Pão Quente Ltda";
  s.Fantasia = "Padaria Pão Quente";
  s.Cgc = "12345678/0001-95";
  s.Endereco = "Rua A, 1";
  s.Bairro = "Centro";
  s.Cidade = "Campinas";
  s.Uf = "SP";
  s.Cep = "13000-000";
  EXPECT_EQ(CnpjBoleto(s.Cgc), "12.345.678/0001-95");
  EXPECT_EQ(ComplementoBoleto(s), "Padaria Pão Quente Ltda (Padaria Pã)   CNPJ:12.345.678/0001-95\r\n"
                                  "Rua A, 1 Centro\r\nCampinas - SP - Cep:13000-000");
  s.EnderecoCob = "Caixa Postal 9";
  s.BairroCob = "Sul";
  s.CidadeCob = "Valinhos";
  s.UfCob = "SP";
  s.CepCob = "13270-000";
  s.Fantasia = s.Nome;
  EXPECT_EQ(ComplementoBoleto(s), "Padaria Pão Quente Ltda  CNPJ:12.345.678/0001-95\r\n"
                                  "Caixa Postal 9 Sul\r\nValinhos - SP - Cep:13270-000");
  s.Cgc.clear();
  s.Cpf = "123.456.789-09";
  EXPECT_TRUE(ComplementoBoleto(s).startsWith("Padaria Pão Quente Ltda   CPF:123.456.789-09\r\n"));
}

// The boleto rows of an activity's receivables: a customer not in the register
// gets none and its notice, the others the receivable's values with the payer
// text (billing address, CNPJ); a receivable without own number draws one; the
// description gets the payment line with a quote kept as typed.
TEST_F(OrganizadorPagamentoTest, BoletosDaAtividadeENotaDoPagamento) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  const SessaoFinanceiro s = SessaoFinanceiroDoPrograma(SessaoDoPrograma());
  const QString tabela = s.TabelaMaquina("tempboleto");
  for (const char* t : {"cliente", "atendcli", "vendedor"}) p_.executa(QStringLiteral("delete from %1").arg(t));
  p_.executa("insert into vendedor (apelido,setor) values ('ANA','2'),('BIA',null)");
  EXPECT_EQ(SetorDoUsuario(p_.rede(), "ANA"), "2");
  EXPECT_EQ(SetorDoUsuario(p_.rede(), "BIA"), "");
  // Another shop's customer of the trade name, entered first: the boleto of
  // company 1's receivable bills company 1's customer.
  p_.executa("insert into cliente (fantasia,nome,cgc,endereco,empresa) values "
             "('PADARIA','Padaria da Outra','98765432/0001-10','Rua Z','2')");
  p_.executa("insert into cliente (fantasia,nome,cgc,endereco,bairro,cidade,uf,cep,enderecocob,bairrocob,cidadecob,"
             "ufcob,cepcob,empresa) values ('PADARIA','Padaria Pão Quente Ltda','12345678/0001-95','Rua A','Centro',"
             "'Rio','RJ','20000-000','Caixa Postal 9','Sul','Niterói','RJ','24000-000','1')");
  p_.executa("insert into recpag (recno,cliente,empresa,documento,datadocumento,datavencimento,valorprevisto,"
             "numerodocumento,clienteconta) values "
             "(501,'PADARIA','1','AT-0001/a0-1','2026-11-01','2026-11-30',50,'000123',''),"
             "(502,'SUMIU','1','AT-0001/a0-2','2026-11-01','2026-12-30',50,'000124','')");
  const auto r = RecebiveisAtividade(p_.rede(), "AT-0001/a0", "PADARIA");
  QList<RecebivelAtividade> ambos = r;
  ambos << RecebiveisAtividade(p_.rede(), "AT-0001/a0", "SUMIU");
  ASSERT_EQ(ambos.size(), 2);
  const BoletosAtividade b = PreencheBoletosAtividade(s, ambos, "PADARIA");
  EXPECT_EQ(b.Linhas, 1);
  EXPECT_EQ(b.Avisos, QStringList{"ANA, Cliente [PADARIA] não encontrado no arquivo de clientes !!!"});
  const QString banco = p_.amb.banco() + "tmp.";
  EXPECT_EQ(p_.valor("select concat_ws('|',recno,documento,datavencimento,cast(valorprevisto as decimal(16,2)),"
                     "numerodocumento,cliente,empresa) from " + banco + tabela),
            "501|AT-0001/a0-1|2026-11-30|50.00|000123|PADARIA|1");
  EXPECT_EQ(p_.valor("select complemento from " + banco + tabela),
            "Padaria Pão Quente Ltda (PADARIA)   CNPJ:12.345.678/0001-95\r\nCaixa Postal 9 Sul\r\n"
            "Niterói - RJ - Cep:24000-000");
  // The slip window issues from that row: its payer is company 1's customer too.
  {
    kvboleto::TKvBoleto boleto;
    ASSERT_EQ(boletobancario::MontaTitulosBoletos(s, boleto, boletobancario::ContaBoleto{}, QString(), false), 1);
    EXPECT_EQ(boleto.ListadeBoletos[0]->Sacado.NomeSacado, "Padaria Pão Quente Ltda");
  }
  // A second run starts from an empty table.
  EXPECT_EQ(PreencheBoletosAtividade(s, r, "PADARIA").Linhas, 1);
  EXPECT_EQ(p_.valor("select count(*) from " + banco + tabela), "1");

  p_.executa("insert into atendcli (numero,problema) values ('AT-0001/a0','Trocar o cabo')");
  AnotaPagamentoAtividade(p_.rede(), "atendcli", "AT-0001/a0", "Pagamento AT-0001/a0-1 R$ 50,00  Usuário:D'Ávila");
  EXPECT_EQ(p_.valor("select problema from atendcli"),
            "Trocar o cabo\r\nPagamento AT-0001/a0-1 R$ 50,00  Usuário:D'Ávila");
}

// The activity's list read at a0 (two open receivables of account SICREDI1, the
// second without own number); 12 settles, deletes or issues the boleto of the
// second (writes it off) while a0 fills the boletos, a0's posting already
// reading: the boletos are refused naming it, with no number drawn, the counter
// as it was and the work table empty, where a boleto went out for a paid or
// deleted receivable (its number drawn for nothing) or beside 12's.
TEST_F(OrganizadorPagamentoTest, BoletosRecusamRecebivelMudadoEmOutraEstacao) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  kvtest::DuasEstacoes e(p_.amb);
  const SessaoFinanceiro s = SessaoFinanceiroDoPrograma(SessaoDoPrograma());
  const QString banco = p_.amb.banco() + "tmp.";
  const QString tabela = s.TabelaMaquina("tempboleto");
  for (const char* t : {"cliente", "conta"}) p_.executa(QStringLiteral("delete from %1").arg(t));
  p_.executa("insert into cliente (fantasia,nome,cpf) values ('PADARIA','Padaria Ltda','529.982.247-25')");
  p_.executa("insert into conta (clienteconta,nossonumero) values ('SICREDI1','41')");
  const QString fim = ": nenhum boleto foi gerado, emita os boletos de novo !!!";
  // The activity's two open receivables of SICREDI1, without own number.
  const auto doisAbertos = [&] {
    p_.executa("delete from recpag");
    p_.executa("insert into recpag (recno,cliente,empresa,documento,datadocumento,datavencimento,valorprevisto,"
               "numerodocumento,clienteconta,tipo) values "
               "(501,'PADARIA','1','AT-0001/a0-1','2026-11-01','2026-11-30',50,'','SICREDI1','2'),"
               "(502,'PADARIA','1','AT-0001/a0-2','2026-11-01','2026-12-30',50,'','SICREDI1','2')");
  };
  const struct {
    const char* nome;
    const char* de12;
    const char* motivo;
  } casos[] = {
      {"baixado", "update recpag set tipo='4',datapagamento='2026-11-20',valorreal=50 where recno=502",
       " foi baixado ou alterado em outra estação (o tipo de 2 para 4)"},
      {"perdido", "update recpag set tipo='8' where recno=502",
       " foi baixado ou alterado em outra estação (o tipo de 2 para 8)"},
      {"excluído", "delete from recpag where recno=502", " foi excluído do contas a receber, talvez em outra estação"},
      {"emitido", "update recpag set numerodocumento='555' where recno=502",
       " teve o boleto emitido em outra estação (nosso número 555)"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    doisAbertos();
    const auto r = RecebiveisAtividade(p_.rede(), "AT-0001/a0", "PADARIA");
    ASSERT_EQ(r.size(), 2);
    bool feito12 = false;
    // 12's write once a0's posting has read (its snapshot taken), before a0's
    // first locking read: what a plain read, or a read outside the posting, misses.
    kv::teste::defineFalhaLancamento([&](const QString& Sql) {
      if (feito12 || !Sql.contains(QLatin1String("for update"))) return 0;
      feito12 = true;
      TZQuery leitura(s.Rede);
      leitura.SQL.Add(QStringLiteral("select count(*) from recpag"));
      leitura.Open();
      e.B.executa(QLatin1String(c.de12));
      return 0;
    });
    QString recusa;
    try {
      PreencheBoletosAtividade(s, r, "PADARIA");
    } catch (const EKvErro& x) {
      recusa = x.mensagem();
    }
    kv::teste::defineFalhaLancamento({});
    ASSERT_TRUE(feito12);
    EXPECT_EQ(recusa, QStringLiteral("ANA, o título AT-0001/a0-2") + QString::fromUtf8(c.motivo) + fim);
    EXPECT_EQ(p_.valor("select coalesce(nullif(numerodocumento,''),'-') from recpag where recno=501"), "-");
    EXPECT_EQ(p_.valor("select nossonumero from conta where clienteconta='SICREDI1'"), "41");
    EXPECT_EQ(p_.valor("select count(*) from " + banco + tabela), "0");
  }
  // Nothing changed meanwhile: both get their boletos, numbered 42 and 43.
  doisAbertos();
  EXPECT_EQ(PreencheBoletosAtividade(s, RecebiveisAtividade(p_.rede(), "AT-0001/a0", "PADARIA"), "PADARIA").Linhas, 2);
  EXPECT_EQ(p_.valor("select group_concat(numerodocumento order by recno) from " + banco + tabela), "42,43");
}

}  // namespace
