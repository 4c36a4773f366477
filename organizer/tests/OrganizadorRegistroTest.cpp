// The record rules of an edited activity: who may type into which field, the
// typed dates, the lookups of system, priority and profile, and the save with its
// creation entry in one transaction.
#include <gtest/gtest.h>

#include "db/UntFuncoesSql_Lancamento.h"
#include "organizer/OrganizadorJanela.h"
#include "organizer/OrganizadorRegistro.h"
#include "platform/KvBancoErro.h"
#include "tests/support/KvDuasEstacoesTeste.h"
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
  for (const char* vazio : {"", "  /  /  ", "  /  /       :  "}) {
    EXPECT_FALSE(LeDataDigitada(vazio).Valor.isValid()) << vazio;
    EXPECT_FALSE(LeDataDigitada(vazio).Invalida) << vazio;
  }
  // Typed in part: the day's first place left blank is that day; anything else
  // typed is invalid, never read as no date.
  EXPECT_EQ(LeDataDigitada(" 05/03/26").Valor, QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
  EXPECT_EQ(LeDataDigitada(" 5/03/2026 14:30").Valor, QDateTime(QDate(2026, 3, 5), QTime(14, 30)));
  EXPECT_EQ(LeDataDigitada("5/03/2026 :").Valor, QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
  // A year typed in part or a blank inside the hour too, where they were taken
  // as the year 202 and one o'clock.
  for (const char* parte : {"32/13/26", "  /03/2026 14:30", "05/  /2026", "05/03/2026 1 :  ", "05/03/202  14:30",
                            "05/03/202", "05/03/2026 1 :30"}) {
    EXPECT_TRUE(LeDataDigitada(parte).Invalida) << parte;
    EXPECT_FALSE(LeDataDigitada(parte).Valor.isValid()) << parte;
  }

  EXPECT_EQ(AcaoDoFimDigitado("", false), FimDigitado::Reabre);
  EXPECT_EQ(AcaoDoFimDigitado("  /  /  ", false), FimDigitado::Reabre);
  EXPECT_EQ(AcaoDoFimDigitado("05/03/26", false), FimDigitado::Recusado);
  // A conclusion typed in part is no emptied field: it never re-opens the activity.
  EXPECT_EQ(AcaoDoFimDigitado("  /03/26", false), FimDigitado::Recusado);
  EXPECT_EQ(AcaoDoFimDigitado(" 5/03/26", false), FimDigitado::Recusado);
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

// a0 concludes an open activity (the stamp of the double click) and saves it
// after 12 changed what the stamp's payment check read: a value set where there
// was none, or the payment deleted. The save checks again on the row as stored
// now and, finding no payment, writes nothing; with a payment (posted meanwhile,
// or archived in the history) the activity concludes.
TEST_F(OrganizadorRegistroTest, ConclusaoGravadaConfereOPagamentoComoEstaAgora) {
  struct Caso {
    const char* nome;
    double total;
    const char* pagamento;  // the table holding AT-8's payment when a0 reads it, or ""
    const char* outra;      // 12's statement before a0's save, or ""
    bool recusa;
  };
  const Caso casos[] = {
      {"valor posto pela outra", 0, "", "update atendcli set total=100 where numero='AT-8'", true},
      {"pagamento excluído pela outra", 10, "recpag", "delete from recpag", true},
      {"com pagamento", 10, "recpag", "", false},
      {"pagamento no histórico", 10, "hstconta", "", false},
      {"valor e pagamento pela outra", 0, "",
       "insert into recpag (documento,tipo,valorprevisto) values ('AT-8-F01','2',100)", false},
      {"sem valor", 0, "", "", false},
  };
  kvtest::DuasEstacoes e(p_.amb);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const char* t : {"atendcli", "andamat", "recpag", "hstconta"})
      p_.executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    p_.executa(QStringLiteral("insert into atendcli (numero,atendente,cliente,total) values ('AT-8','ANA','PADARIA',%1)")
                   .arg(c.total));
    if (*c.pagamento)
      p_.executa(QStringLiteral("insert into %1 (documento,tipo,valorprevisto) values ('AT-8-F01','2',10)")
                     .arg(QLatin1String(c.pagamento)));
    const RegistroAtividade lido =
        RegistroLidoAtividade(CarregaAtividadeOrganizador(e.A.Rede.get(), "atendcli", "AT-8"));
    RegistroAtividade r = lido;
    r.Solucao = "Cabo trocado";
    r.Fim = "06/01/2026 11:30:00";
    if (*c.outra) e.B.executa(c.outra);
    bool recusou = false;
    try {
      GravaRegistroAtividade(e.A.Rede.get(), false, r, lido, "ANA");
    } catch (const EDatabaseError& x) {
      recusou = true;
      EXPECT_EQ(x.Message(), "é necessário lançar o Pagamento antes de concluir a atividade AT-8 (seu valor ou seus "
                             "pagamentos mudaram em outra estação): nada foi gravado");
    }
    EXPECT_EQ(recusou, c.recusa);
    EXPECT_EQ(p_.valor("select concat_ws('|',fim is null,coalesce(solucao,'')) from atendcli"),
              c.recusa ? "1|" : "0|Cabo trocado");
  }
}

// 12 deletes AT-8's payment in a posting still open when a0's save concluding
// the activity reads it: a0's check waits for it and, once 12 committed, finds no
// payment and writes nothing.
TEST_F(OrganizadorRegistroTest, ConclusaoEsperaAExclusaoDoPagamentoNaOutraEstacao) {
  p_.executa("delete from atendcli");
  p_.executa("insert into atendcli (numero,atendente,cliente,total) values ('AT-8','ANA','PADARIA',10)");
  p_.executa("insert into recpag (documento,tipo,valorprevisto) values ('AT-8-F01','2',10)");
  kvtest::DuasEstacoes e(p_.amb);
  const RegistroAtividade lido = RegistroLidoAtividade(CarregaAtividadeOrganizador(e.A.Rede.get(), "atendcli", "AT-8"));
  RegistroAtividade r = lido;
  r.Solucao = "Cabo trocado";
  r.Fim = "06/01/2026 11:30:00";
  bool recusou = false;
  EXPECT_TRUE(e.B.seguraAteOutraEsperar({"delete from recpag where documento='AT-8-F01'"}, "lock in share mode", [&] {
    try {
      GravaRegistroAtividade(e.A.Rede.get(), false, r, lido, "ANA");
    } catch (const EDatabaseError&) {
      recusou = true;
    }
  }));
  EXPECT_TRUE(recusou);
  EXPECT_EQ(p_.valor("select fim is null from atendcli"), "1");
}

// ANA types the priority URGENTE on AT-8 (found in its table when typed) while
// workstation 12 deletes or renames it, stored before her save or committing once
// her save waits for its row: the save is refused and nothing is written, where
// the activity took a priority the table no longer has. A save that leaves the
// priority as read still writes.
TEST_F(OrganizadorRegistroTest, PrioridadeExcluidaEmOutraEstacao) {
  kvtest::DuasEstacoes e(p_.amb);
  const struct {
    const char* caso;
    const char* de12;
    bool digitaPrioridade;
  } casos[] = {
      {"excluida", "delete from priori where prioridade='URGENTE'", true},
      {"renomeada", "update priori set prioridade='URGENTISSIMA' where prioridade='URGENTE'", true},
      {"mantida", "delete from priori where prioridade='URGENTE'", false},
  };
  for (const auto& c : casos)
    for (const bool durante : {false, true}) {
      SCOPED_TRACE(std::string(c.caso) + (durante ? " durante" : " antes"));
      p_.executa("delete from atendcli");
      p_.executa("delete from priori");
      p_.executa("insert into priori (prioridade) values ('URGENTE'),('NORMAL')");
      p_.executa(QStringLiteral("insert into atendcli (numero,atendente,cliente,prioridade) values "
                                "('AT-8','ANA','PADARIA','%1')")
                     .arg(c.digitaPrioridade ? "NORMAL" : "URGENTE"));
      const RegistroAtividade lido =
          RegistroLidoAtividade(CarregaAtividadeOrganizador(e.A.Rede.get(), "atendcli", "AT-8"));
      RegistroAtividade r = lido;
      r.Contato = "Rui";
      if (c.digitaPrioridade) {
        r.Prioridade = "URGENTE";
        ASSERT_EQ(RecusaPrioridade(e.A.Rede.get(), r.Prioridade), "");
      }
      QString recusa;
      EXPECT_TRUE(e.B.antesOuSegurando({QString::fromUtf8(c.de12)}, durante, "from priori where prioridade", [&] {
        try {
          GravaRegistroAtividade(e.A.Rede.get(), false, r, lido, "ANA");
        } catch (const EDatabaseError& x) {
          recusa = x.Message();
        }
      }) || !c.digitaPrioridade);
      if (c.digitaPrioridade) {
        EXPECT_EQ(recusa, "o tipo de prioridade [URGENTE] não está mais cadastrado, foi excluído ou alterado em outra "
                          "estação: nada foi gravado");
        EXPECT_EQ(p_.valor("select concat(prioridade,'|',coalesce(contato,'')) from atendcli"), "NORMAL|");
      } else {
        EXPECT_EQ(recusa, "");
        EXPECT_EQ(p_.valor("select concat(prioridade,'|',coalesce(contato,'')) from atendcli"), "URGENTE|Rui");
      }
    }
}

// ANA stamps the return to the customer on AT-8, or changes its summary, as its
// responsible as a0's window read her, while workstation 12 hands the activity to
// RUI, committing once a0's save waits for its row: her save is refused and
// nothing is written, where the activity was returned (and then archived) by a
// user no longer allowed. Its creator, a supervisor, the right to change
// activities for the summary, or a save of free fields only still write.
TEST_F(OrganizadorRegistroTest, CamposDeQuemDeixouDeSerResponsavelEmOutraEstacao) {
  kvtest::DuasEstacoes e(p_.amb);
  const char* recusa =
      "a atividade AT-8 passou para a responsabilidade de RUI em outra estação: nada foi gravado";
  struct Caso {
    const char *apelido, *tipo;
    bool direito;
    const char *retorno, *resumo, *recusa;
  } casos[] = {
      {"ANA", "", false, "07/01/2026 09:00:00", "", recusa},
      {"ANA", "", false, "", "Cabo e fonte", recusa},
      {"ANA", "", true, "", "Cabo e fonte", ""},
      {"CHEFE", "", false, "07/01/2026 09:00:00", "Cabo e fonte", ""},
      {"ANA", "SUPERVISOR", false, "07/01/2026 09:00:00", "", ""},
      {"ANA", "", false, "", "", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(QString("%1 %2 %3 %4").arg(c.apelido, c.tipo, c.retorno, c.resumo).toStdString());
    p_.executa("delete from atendcli");
    p_.executa("insert into atendcli (numero,atendente,responsavel,cliente,solucao,fim,contato,resumoproblema) values "
               "('AT-8','CHEFE','ANA','PADARIA','Cabo trocado','2026-01-06 11:30','JOSE','Cabo')");
    const RegistroAtividade lido =
        RegistroLidoAtividade(CarregaAtividadeOrganizador(e.A.Rede.get(), "atendcli", "AT-8"));
    RegistroAtividade r = lido;
    if (*c.retorno) r.RetornoCliente = c.retorno;
    if (*c.resumo) r.ResumoProblema = c.resumo;
    r.Solucao = "Cabo e fonte trocados";
    QuemEditaAtividade q;
    q.TipoUsuario = c.tipo;
    q.DireitoAlterarAtividade = c.direito;
    QString recusou;
    EXPECT_TRUE(e.B.seguraAteOutraEsperar({"update atendcli set responsavel='RUI' where numero='AT-8'"}, "for update",
                                          [&] {
                                            try {
                                              GravaRegistroAtividade(e.A.Rede.get(), false, r, lido, c.apelido, q);
                                            } catch (const EDatabaseError& x) {
                                              recusou = x.Message();
                                            }
                                          }));
    EXPECT_EQ(recusou, QString::fromUtf8(c.recusa));
    const QString gravado = QString("RUI|Cabo e fonte trocados|%1|%2")
                                .arg(*c.retorno ? "2026-01-07 09:00:00" : "-", *c.resumo ? c.resumo : "Cabo");
    EXPECT_EQ(p_.valor("select concat_ws('|',responsavel,solucao,ifnull(retornocliente,'-'),resumoproblema) from "
                       "atendcli"),
              *c.recusa ? QString("RUI|Cabo trocado|-|Cabo") : gravado);
  }
}

}  // namespace
