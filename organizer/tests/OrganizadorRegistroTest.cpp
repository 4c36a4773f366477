// The record rules of an edited activity: who may type into which field, the
// typed dates, the lookups of system, priority and profile, and the save with its
// creation entry in one transaction.
#include <gtest/gtest.h>

#include "db/UntFuncoesSql_Lancamento.h"
#include "organizer/OrganizadorRegistro.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

TEST(OrganizadorRegistroRegras, QuemPodeEditarCadaCampo) {
  EXPECT_EQ(RecusaEdicaoAtividade("BIA", true, false), "BIA Atendimentos Concluídos não podem ser alterados !!!");
  EXPECT_EQ(RecusaEdicaoAtividade("BIA", true, true), "");
  EXPECT_EQ(RecusaEdicaoAtividade("BIA", false, false), "");
  EXPECT_TRUE(CriadorTravado("CALIMO2"));
  EXPECT_FALSE(CriadorTravado("ANA"));

  struct Caso {
    CampoAtividade campo;
    const char* apelido;
    const char* tipo;
    bool arquivada, direitoAtividade, direitoPrazo;
    const char* recusa;
  };
  // Creator "D'AVILA", responsible "MARIANA".
  const Caso casos[] = {
      {CampoAtividade::ResumoProblema, "DAVILA", "", false, false, false, ""},
      {CampoAtividade::ResumoProblema, "mariana", "", false, false, false, ""},
      {CampoAtividade::ResumoProblema, "ANA", "", false, false, false,
       "ANA, esse campo só pode ser alterado pelo Criador, Responsável ou com direitos especiais !!!"},
      {CampoAtividade::ResumoProblema, "ANA", "", false, true, false, ""},
      {CampoAtividade::ResumoProblema, "MARIANA", "", true, false, false,
       "MARIANA, registros concluídos não podem ser alterados !!!"},
      {CampoAtividade::Prazo, "MARIANA", "", false, false, false,
       "MARIANA, você não tem direito a alterar este campo !!!"},
      {CampoAtividade::Prazo, "ANA", "", false, false, true, ""},
      {CampoAtividade::DoCriador, "MARIANA", "", false, true, true,
       "MARIANA, esse campo só pode ser alterado por [D'AVILA] ou por um Supervisor !!!"},
      {CampoAtividade::DoCriador, "ANA", "SUPERVISOR", false, false, false, ""},
      {CampoAtividade::DoCriador, "D'AVILA", "", false, false, false, ""},
      {CampoAtividade::Cinza, "DAVILA", "SUPERVISOR", false, true, true,
       "DAVILA os Campos em Cinza não podem ser Alterados !!!"},
  };
  for (const Caso& c : casos) {
    QuemEditaAtividade q{QString::fromUtf8(c.apelido), QString::fromUtf8(c.tipo), "D'AVILA", "MARIANA", c.arquivada,
                         c.direitoAtividade, c.direitoPrazo};
    EXPECT_EQ(RecusaCampoAtividade(c.campo, q), QString::fromUtf8(c.recusa)) << c.apelido << int(c.campo);
  }
}

TEST(OrganizadorRegistroRegras, DatasDigitadas) {
  EXPECT_EQ(LeDataDigitada("05/03/26 14:30").Valor, QDateTime(QDate(2026, 3, 5), QTime(14, 30)));
  EXPECT_EQ(LeDataDigitada("05/03/2026").Valor, QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
  for (const char* vazio : {"", " 05/03/26", "  /  /  "}) {
    EXPECT_FALSE(LeDataDigitada(vazio).Valor.isValid()) << vazio;
    EXPECT_FALSE(LeDataDigitada(vazio).Invalida) << vazio;
  }
  EXPECT_TRUE(LeDataDigitada("32/13/26").Invalida);
  EXPECT_FALSE(LeDataDigitada("32/13/26").Valor.isValid());

  EXPECT_EQ(AcaoDoFimDigitado("", false), FimDigitado::Reabre);
  EXPECT_EQ(AcaoDoFimDigitado("  /  /  ", false), FimDigitado::Reabre);
  EXPECT_EQ(AcaoDoFimDigitado("05/03/26", false), FimDigitado::Recusado);
  EXPECT_EQ(AcaoDoFimDigitado("", true), FimDigitado::Recusado);

  const QDateTime inicio(QDate(2026, 3, 5), QTime(8, 0));
  EXPECT_EQ(IdadeDaAtividade(inicio, inicio.addSecs(86400 + 3723)), "01d 01h 02m 03s");
  EXPECT_EQ(IdadeDaAtividade(inicio, QDateTime()), "");
}

class OrganizadorRegistroTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    // The support module's version table is not in the shop's model.
    p_.executa("create table if not exists versao (Recno int auto_increment primary key,NomeResumido varchar(15))");
    for (const char* t : {"atendcli", "andamat", "concluid", "versao", "priori", "clicont"})
      p_.executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    p_.executa("insert into versao (NomeResumido) values ('CAIXA')");
    p_.executa("insert into priori (prioridade) values ('URGENTE')");
    p_.executa("insert into clicont (cliente,perfil) values ('PADARIA',''),('PADARIA','Paga em dia')");
    p_.executa("insert into atendcli (recno,numero,atendente,cliente,fim,total) values "
               "(7,'AT-7','ANA','PADARIA','2026-12-01 10:00:00',0)");
  }
  RegistroAtividade registro() const {
    RegistroAtividade r;
    r.Numero = "AT-7";
    r.Criador = "ANA";
    r.Cliente = "D'ÁGUA LTDA";
    r.Contato = "Zé 'do' caixa";
    r.ResumoProblema = "Suporte";
    r.Problema = " Cabo d'água; 50% \"solto\" ";
    r.Solucao = "Trocado`";
    r.Total = "1.234,56";
    r.PrazoConclusao = "05/03/2026 14:30:15";
    r.PrevisaoConclusao = "99/99/99";  // no date: stored as none
    r.Fim = "01/12/2026 10:00:00";
    return r;
  }
  kvtest::Partida p_;
};

TEST_F(OrganizadorRegistroTest, ConsultasDeSistemaPrioridadeEPerfil) {
  EXPECT_EQ(RecusaSistema(p_.rede(), "CAIXA"), "");
  EXPECT_EQ(RecusaSistema(p_.rede(), ""), "");
  EXPECT_EQ(RecusaSistema(p_.rede(), "X' or '1'='1"), "Código do Sistema não Encontrado !!!");
  EXPECT_EQ(RecusaPrioridade(p_.rede(), "URGENTE"), "");
  EXPECT_EQ(RecusaPrioridade(p_.rede(), "Baixa"), "Tipo de Prioridade não Cadastrado !!!");
  EXPECT_EQ(PerfilDoClienteAtividade(p_.rede(), "PADARIA"), "Paga em dia");
  EXPECT_EQ(PerfilDoClienteAtividade(p_.rede(), "MERCADO"), "");
}

TEST_F(OrganizadorRegistroTest, GravaTudoECriaEntradaDeCriacaoUmaVez) {
  EXPECT_TRUE(GravaRegistroAtividade(p_.rede(), false, registro()).CriouEntradaCriacao);
  EXPECT_EQ(p_.valor("select concat_ws('|',cliente,contato,problema,solucao,cast(total as decimal(16,2)),"
                     "prazoconclusao,previsaoconclusao is null,fim) from atendcli"),
            "D'ÁGUA LTDA|Zé 'do' caixa|Cabo dágua 50 solto|Trocado|1234.56|2026-03-05 14:30:15|1|"
            "2026-12-01 10:00:00");
  EXPECT_EQ(p_.valor("select concat_ws('|',atendente,andamento,numero,lido is not null,fim is not null,"
                     "inicio is not null) from andamat"),
            "ANA|<- Criação -> \r|AT-7|1|1|1");
  // Saved again: the entry is not repeated.
  EXPECT_FALSE(GravaRegistroAtividade(p_.rede(), false, registro()).CriouEntradaCriacao);
  EXPECT_EQ(p_.valor("select count(*) from andamat"), "1");

  // Erasing the end re-opens it.
  ReabreAtividade(p_.rede(), 7);
  EXPECT_EQ(p_.valor("select fim is null from atendcli"), "1");
}

TEST_F(OrganizadorRegistroTest, ComRetornoOuArquivadaNaoCriaEntrada) {
  RegistroAtividade r = registro();
  r.RetornoCliente = "02/12/2026 09:00";
  EXPECT_FALSE(GravaRegistroAtividade(p_.rede(), false, r).CriouEntradaCriacao);
  EXPECT_EQ(p_.valor("select retornocliente from atendcli"), "2026-12-02 09:00:00");
  p_.executa("insert into concluid (numero,cliente) select numero,'X' from atendcli");
  EXPECT_FALSE(GravaRegistroAtividade(p_.rede(), true, registro()).CriouEntradaCriacao);
  EXPECT_EQ(p_.valor("select cliente from concluid"), "D'ÁGUA LTDA");
  EXPECT_EQ(p_.valor("select count(*) from andamat"), "0");
}

TEST_F(OrganizadorRegistroTest, FalhaNaEntradaDeixaORegistroComoEstava) {
  kv::teste::defineFalhaLancamento([](const QString& sql) { return sql.contains("insert into andamat") ? 1205 : 0; });
  EXPECT_ANY_THROW(GravaRegistroAtividade(p_.rede(), false, registro()));
  kv::teste::defineFalhaLancamento({});
  EXPECT_EQ(p_.valor("select concat_ws('|',cliente,cast(total as decimal(16,2))) from atendcli"), "PADARIA|0.00");
  EXPECT_EQ(p_.valor("select count(*) from andamat"), "0");
}

}  // namespace
