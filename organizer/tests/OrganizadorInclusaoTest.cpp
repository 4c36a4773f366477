// A new activity of the organizer on the whole schema: the checks in their order,
// the customer field across the registers, the preset term, the followers of a
// sector, and the posting whole or not at all.
#include <gtest/gtest.h>

#include <functional>

#include "app/core/FrmVariaveis.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "organizer/OrganizadorInclusao.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvMensagemNoLancamentoTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

class OrganizadorInclusaoTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    for (const char* t : {"atendcli", "andamat", "vendedor", "cliente", "clipot", "revenda", "fornec", "icatividade"})
      p_.executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    p_.executa("update contador set Calimo=0");
    // A supervisor, a clerk, one on vacation, one dismissed, one without a password,
    // a collection user; two sectors.
    p_.executa("insert into vendedor (apelido,setor,direitosenha,tipousuario,demissao,feriasinicio,feriasfim) values "
               "('CHEFE','GERENCIA','x','SUPERVISOR',null,null,null),"
               "('ANA','SUPORTE','x','',null,null,null),"
               "('MARIANA','SUPORTE','x','',null,'2000-01-01','2099-12-31'),"
               "('BETO','SUPORTE','x','','2020-01-01',null,null),"
               "('SEMSENHA','SUPORTE',null,'',null,null,null),"
               "('CALIMO1','SUPORTE','x','',null,null,null),"
               "('SEMSETOR','','x','',null,null,null)");
    p_.executa("insert into cliente (fantasia,apelido,fonecomercial,historico) values "
               "('PADARIA','Zé','3333-4444',''),('MERCADO','Rui','1111','Cliente em atraso')");
    p_.executa("insert into clipot (fantasia) values ('PROSPECTO')");
    p_.executa("insert into revenda (fantasia) values ('REVENDA UM')");
    p_.executa("insert into fornec (fantasia) values ('FORNECEDOR')");
    p_.executa("insert into icatividade (nomeatividade,prazo) values ('Instalação',3),('Visita',0)");
  }
  InclusaoAtividade completa() const {
    InclusaoAtividade i;
    i.Cliente = "PADARIA";
    i.Contato = "Zé";
    i.Prioridade = "NORMAL";
    i.Assunto = "Rede";
    i.Atividade = "Visita";
    i.Prazo = "20/12/2026 10:30";
    i.Valor = "1.234,56";
    i.Sistema = "KELVOR";
    i.Versao = "1.00.000-000";
    i.Perfil = "Loja";
    i.Descricao = "Trocar o cabo";
    i.Responsavel = "CHEFE";
    i.SetorResponsavel = "GERENCIA";
    return i;
  }
  QString valor(const QString& sql) const { return p_.valor(sql); }
  // Posts I as ANA: the message of a refusal of kind Recusa, empty when the
  // activity was written (its number in Numero).
  template <class Recusa>
  QString gravaOuRecusa(const InclusaoAtividade& I, QString& Numero) {
    try {
      Numero = GravaInclusao(p_.rede(), I, {"ANA", "LOJA", false, NumeroMaquina, NumeracaoMultiEmpresa});
    } catch (const Recusa& r) {
      return r.mensagem();
    }
    return {};
  }
  kvtest::Partida p_;
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
  kvtest::GuardaGlobal maquina_{NumeroMaquina, QStringLiteral("a0")};
};

TEST_F(OrganizadorInclusaoTest, ChecagensNaOrdemComOsPaineisDaConfiguracao) {
  PaineisInclusao todos{true, true, true, true, true, true, true, true};
  struct Caso {
    std::function<void(InclusaoAtividade&)> muda;
    const char* campo;
  };
  const Caso casos[] = {
      {[](InclusaoAtividade& i) { i.Contato = " "; i.Responsavel.clear(); }, "IncluirContato"},
      {[](InclusaoAtividade& i) { i.Prioridade.clear(); i.Assunto.clear(); }, "IncluirPrioridade"},
      {[](InclusaoAtividade& i) { i.Assunto.clear(); i.Atividade.clear(); }, "IncluirAssunto"},
      {[](InclusaoAtividade& i) { i.Sistema.clear(); i.Versao.clear(); }, "IncluirSistema"},
      {[](InclusaoAtividade& i) { i.Versao.clear(); i.Atividade.clear(); }, "IncluirVersao"},
      {[](InclusaoAtividade& i) { i.Atividade.clear(); i.Perfil.clear(); }, "IncluirProblema"},
      {[](InclusaoAtividade& i) { i.Perfil.clear(); i.Prazo.clear(); }, "IncluirPerfil"},
      {[](InclusaoAtividade& i) { i.Prazo = "31/02/2026 10:00"; }, "IncluirPrazo"},
      {[](InclusaoAtividade& i) { i.Prazo = "  /  /       :  "; }, "IncluirPrazo"},
      // As the box shows it: the day's first place blank is that day, a blank
      // inside the day is no date; a two-digit year is 20yy.
      {[](InclusaoAtividade& i) { i.Prazo = " 5/01/2027 10:00"; }, ""},
      {[](InclusaoAtividade& i) { i.Prazo = "5 /01/2027 10:00"; }, "IncluirPrazo"},
      {[](InclusaoAtividade& i) { i.Prazo = "05/0 /2027 10:00"; }, "IncluirPrazo"},
      {[](InclusaoAtividade& i) { i.Prazo = "05/01/27   10:00"; }, ""},
      {[](InclusaoAtividade& i) { i.Prazo = "05/01/2027 1 :00"; }, "IncluirPrazo"},
      {[](InclusaoAtividade& i) { i.Valor = "1.2.50"; i.Descricao.clear(); }, "IncluirValor"},
      {[](InclusaoAtividade& i) { i.Valor = "abc"; }, "IncluirValor"},
      {[](InclusaoAtividade& i) { i.Valor = " "; }, ""},
      {[](InclusaoAtividade& i) { i.Descricao = "  "; i.Responsavel.clear(); }, "IncluirDescricaoProblema"},
      {[](InclusaoAtividade& i) { i.Responsavel.clear(); }, "IncluirResponsavel"},
      {[](InclusaoAtividade&) {}, ""},
  };
  for (const Caso& c : casos) {
    InclusaoAtividade i = completa();
    c.muda(i);
    EXPECT_EQ(ChecaInclusao(i, todos, "ANA").Campo, QLatin1String(c.campo)) << c.campo;
  }
  EXPECT_EQ(ChecaInclusao([&] { auto i = completa(); i.Prazo.clear(); return i; }(), todos, "ANA").Texto,
            "ANA a data do Prazo está Incorreta, por favor Verifique.");
  // Hidden panels ask nothing of their fields.
  InclusaoAtividade vazia;
  vazia.Atividade = "Visita";
  vazia.Descricao = "x";
  vazia.Responsavel = "CHEFE";
  EXPECT_FALSE(ChecaInclusao(vazia, PaineisInclusao{}, "ANA").Recusou());
  // The panels follow the settings.
  p_.executa("delete from cfblob where nome in ('orvantacontatovisivel','orvantaprazovisivel')");
  p_.executa("insert into cfblob (nome,status) values ('orvantacontatovisivel','T'),('orvantaprazovisivel','F')");
  const PaineisInclusao cfg = PaineisDaConfiguracao(p_.rede());
  EXPECT_TRUE(cfg.Contato);
  EXPECT_FALSE(cfg.Prazo);
}

TEST_F(OrganizadorInclusaoTest, ClienteObrigatorioAvisoEDuplicado) {
  struct Caso {
    const char* nome;
    bool obrigatorio;
    bool recusa;
    const char* contato;
  };
  const Caso casos[] = {
      {"PADARIA", true, false, "Zé-3333-4444"}, {"PROSPECTO", true, false, ""}, {"REVENDA UM", true, false, ""},
      {"FORNECEDOR", true, false, ""},          {"NINGUEM", true, true, ""},    {"NINGUEM", false, false, ""},
      {"O'REILLY", true, true, ""},             {"   ", false, true, ""},
  };
  for (const Caso& c : casos) {
    const ClienteInclusao r = ChecaClienteInclusao(p_.rede(), QString::fromUtf8(c.nome), c.obrigatorio, "ANA");
    EXPECT_EQ(r.Recusa.Recusou(), c.recusa) << c.nome;
    EXPECT_EQ(r.Contato, QString::fromUtf8(c.contato)) << c.nome;
  }
  EXPECT_TRUE(ChecaClienteInclusao(p_.rede(), "NINGUEM", true, "ANA")
                  .Recusa.Texto.startsWith("ANA, esse nome [NINGUEM] não foi encontrado em cliente, cliente potencial"));
  const ClienteInclusao aviso = ChecaClienteInclusao(p_.rede(), "MERCADO", true, "ANA");
  EXPECT_EQ(PerguntaHistoricoCliente("ANA", aviso.Historico),
            "ANA, Cliente em atraso, Tecle em (SIM) para estar Ciente !!!");
  EXPECT_FALSE(aviso.Duplicado);
  p_.executa("insert into atendcli (numero,cliente) values ('AT-1','MERCADO')");
  EXPECT_TRUE(ChecaClienteInclusao(p_.rede(), "MERCADO", true, "ANA").Duplicado);
}

// A new activity of LOJA (the user's seller sector) for "DUPLO", a trade name
// OUTRA's customer (entered first, with a warning) bears too: the contact and
// warning are LOJA's customer's, none of OUTRA's.
TEST_F(OrganizadorInclusaoTest, ClienteDaEmpresaDaAtividadeNova) {
  p_.executa("insert into cliente (fantasia,apelido,fonecomercial,historico,empresa) values "
             "('DUPLO','Fora','9999-0000','Aviso de fora','OUTRA'),('DUPLO','Daqui','3333-0000','','LOJA')");
  p_.executa("insert into vendedor (apelido,nome,setor) values ('VEN','VENDEDORA','LOJA')");
  const QString empresa = EmpresaDaAtividadeNova(p_.rede(), "VEN", "OUTRA", false);
  EXPECT_EQ(empresa, "LOJA");
  EXPECT_EQ(EmpresaDaAtividadeNova(p_.rede(), "VEN", "OUTRA", true), "OUTRA");
  EXPECT_EQ(EmpresaDaAtividadeNova(p_.rede(), "NINGUEM", "OUTRA", false), "OUTRA");
  const ClienteInclusao r = ChecaClienteInclusao(p_.rede(), "DUPLO", true, "VEN", empresa);
  EXPECT_EQ(r.Contato, "Daqui-3333-0000");
  EXPECT_TRUE(r.Historico.isEmpty()) << r.Historico.toStdString();
}

TEST_F(OrganizadorInclusaoTest, PrazoPredefinidoESetores) {
  EXPECT_EQ(PrazoDaAtividade(p_.rede(), "Instalação"), 3);
  EXPECT_EQ(PrazoDaAtividade(p_.rede(), "Visita"), 0);
  EXPECT_EQ(PrazoDaAtividade(p_.rede(), "Nenhuma"), 0);
  EXPECT_EQ(PrazoPredefinido(p_.rede(), 3), valor("select date_format(now() + interval 3 day,'%d/%m/%Y %H:%i')"));
  QString setor;
  EXPECT_FALSE(SetorDoResponsavel(p_.rede(), "ANA", "ANA", setor).Recusou());
  EXPECT_EQ(setor, "SUPORTE");
  EXPECT_EQ(SetorDoResponsavel(p_.rede(), "SEMSETOR", "ANA", setor).Campo, "IncluirResponsavel");
  // Dismissed users and users without a password are left out; only names of the list.
  EXPECT_EQ(SeguidoresDosSetores(p_.rede(), {"SUPORTE"}, {"CHEFE", "ANA", "MARIANA", "BETO", "SEMSENHA"}),
            (QStringList{"ANA", "MARIANA"}));
}

TEST_F(OrganizadorInclusaoTest, GravaAtividadeEEntradas) {
  EXPECT_EQ(ValorInclusao("1.234,56"), 1234.56);
  EXPECT_EQ(ValorInclusao("abc"), 0);
  InclusaoAtividade i = completa();
  i.Responsavel = "ANA";  // the creator is the responsible
  i.SetorResponsavel = "SUPORTE";
  i.Seguidores = {"ANA", "CHEFE"};
  i.Contato = QString(60, u'c');
  i.Cliente = "O'REILLY";
  i.Descricao = "  Trocar o cabo d'água; 50% \"já\"  ";
  i.Privado = true;
  const QString numero = GravaInclusao(p_.rede(), i, {"ANA", "LOJA", true, NumeroMaquina, NumeracaoMultiEmpresa});
  EXPECT_EQ(numero, "AT-00000001/a0");
  EXPECT_EQ(valor("select concat_ws('|',numero,setor,empresa,privado,atendente,cliente,length(contato),"
                  "responsavel,problema,cast(total as decimal(16,2)),cobradocalimo,prazoconclusao,"
                  "inicio=previsaoconclusao) from atendcli"),
            "AT-00000001/a0|SUPORTE|SUPORTE|T|ANA|O'REILLY|40|ANA|Trocar o cabo dágua 50 já|1234.56|1|"
            "2026-12-20 10:30:00|1");
  // Creator's entry born concluded; the responsible's although the same user; the
  // follower equal to the responsible gets no third entry.
  EXPECT_EQ(p_.linhas("select concat_ws('|',atendente,andamento,lido is not null,fim is not null,prazo) from andamat "
                      "order by recno"),
            (QStringList{"ANA|<- Criador -> \r\n|1|1|2026-12-20 10:30:00",
                         "ANA|<- Responsável Atenção -> \r\n|0|0|2026-12-20 10:30:00",
                         "CHEFE|<- Acompanhe -> \r\n|0|0|2026-12-20 10:30:00"}));
  // Without the replication the others' entries have no deadline.
  InclusaoAtividade j = completa();
  j.Seguidores = {"ANA"};
  EXPECT_EQ(GravaInclusao(p_.rede(), j, {"ANA", "LOJA", false, NumeroMaquina, NumeracaoMultiEmpresa}),
            "AT-00000002/a0");
  EXPECT_EQ(valor("select group_concat(concat(atendente,'=',ifnull(prazo,'-')) order by recno) from andamat where "
                  "numero='AT-00000002/a0'"),
            "ANA=2026-12-20 10:30:00,CHEFE=-,ANA=-");
}

TEST_F(OrganizadorInclusaoTest, FalhaDepoisDaAtividadeNaoDeixaNada) {
  kv::teste::defineFalhaLancamento(
      [](const QString& sql) { return sql.contains("insert into andamat (Atendente,Inicio,Andamento") ? 1146 : 0; });
  InclusaoAtividade i = completa();
  EXPECT_ANY_THROW(GravaInclusao(p_.rede(), i, {"ANA", "LOJA", false, NumeroMaquina, NumeracaoMultiEmpresa}));
  kv::teste::defineFalhaLancamento({});
  EXPECT_EQ(valor("select (select count(*) from atendcli)+(select count(*) from andamat)"), "0");
  EXPECT_EQ(valor("select Calimo from contador"), "0");
}

// Numbering per company, and the author's company has no row in the companies'
// table: the activity, full or quick, is refused naming why once its posting
// is undone, nothing written, no window while it holds the responsible's row,
// where it was written under an empty number and told as registered.
TEST_F(OrganizadorInclusaoTest, SemNumeroDaEmpresaRecusadaSemGravar) {
  p_.executa("delete from empresa where descricao='SEMLINHA'");
  const AutorInclusao autor{"ANA", "SEMLINHA", false, NumeroMaquina, true};
  const struct {
    const char* Caso;
    std::function<QString()> Grava;
  } casos[] = {
      {"completa", [&] { return GravaInclusao(p_.rede(), completa(), autor); }},
      {"rápida",
       [&] { return GravaAtividadeRapida(p_.rede(), "Caixa travou", "Reiniciar", "SEMSETOR", false, autor); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    kvtest::MensagemNoLancamento janelas(p_.rede());
    QString recusa;
    try {
      c.Grava();
    } catch (const ERecusaLancamento& e) {
      recusa = e.mensagem();
    }
    EXPECT_EQ(recusa,
              "ANA, a atividade não foi gravada: não foi possível gerar o número da atividade: empresa [SEMLINHA] "
              "não encontrada na tabela de empresas !!!");
    EXPECT_FALSE(janelas.algumAberto());
    EXPECT_EQ(valor("select (select count(*) from atendcli)+(select count(*) from andamat)"), "0");
  }
}

// The panel checked CHEFE and his sector GERENCIA; workstation 12 then deletes
// him, empties his sector or moves him to another before the activity is
// written: the posting reads him again under lock and refuses, nothing
// written, or writes the sector he holds now.
TEST_F(OrganizadorInclusaoTest, ResponsavelRelidoAoGravar) {
  kvtest::DuasEstacoes e(p_.amb);
  const struct {
    const char* caso;
    const char* de12;
    const char* recusa;  // the refusal's start, empty when written
    const char* setor;   // the sector written
  } casos[] = {
      {"excluido", "delete from vendedor where apelido='CHEFE'",
       "ANA, Responsável [CHEFE] não está cadastrado nos usuários", nullptr},
      {"sem setor", "update vendedor set setor='' where apelido='CHEFE'",
       "ANA, o setor do responsável está vazio no arquivo de senhas", nullptr},
      {"outro setor", "update vendedor set setor='DIRETORIA' where apelido='CHEFE'", nullptr, "DIRETORIA"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    for (const char* t : {"atendcli", "andamat"}) p_.executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    p_.executa("delete from vendedor where apelido='CHEFE'");
    p_.executa("insert into vendedor (apelido,setor,direitosenha,tipousuario) values "
               "('CHEFE','GERENCIA','x','SUPERVISOR')");
    QString setor;
    ASSERT_FALSE(SetorDoResponsavel(p_.rede(), "CHEFE", "ANA", setor).Recusou());
    InclusaoAtividade i = completa();
    i.SetorResponsavel = setor;
    e.B.executa(QLatin1String(c.de12));
    if (c.recusa) {
      try {
        GravaInclusao(p_.rede(), i, {"ANA", "LOJA", false, NumeroMaquina, NumeracaoMultiEmpresa});
        ADD_FAILURE() << "gravada";
      } catch (const ERecusaLancamento& r) {
        EXPECT_TRUE(r.mensagem().startsWith(QString::fromUtf8(c.recusa))) << r.mensagem().toStdString();
      }
      EXPECT_EQ(valor("select (select count(*) from atendcli)+(select count(*) from andamat)"), "0");
    } else {
      EXPECT_FALSE(GravaInclusao(p_.rede(), i, {"ANA", "LOJA", false, NumeroMaquina, NumeracaoMultiEmpresa}).isEmpty());
      EXPECT_EQ(valor("select concat_ws('|',responsavel,setor) from atendcli"), QString("CHEFE|" + QString::fromUtf8(c.setor)));
    }
  }
}

// With the customer required, the field found the name in a register; before
// the activity is written workstation 12 deletes or renames it there (already
// stored, or still storing it while a0 posts): the posting looks it up again
// under lock and refuses, nothing written. A name another register still holds,
// or a customer not required, is written as typed.
TEST_F(OrganizadorInclusaoTest, ClienteObrigatorioRelidoAoGravar) {
  kvtest::DuasEstacoes e(p_.amb);
  const struct {
    const char* caso;
    const char* cliente;
    const char* de12;
    bool obrigatorio;
    bool recusa;
  } casos[] = {
      {"cliente excluido", "PADARIA", "delete from cliente where fantasia='PADARIA'", true, true},
      {"prospecto renomeado", "PROSPECTO", "update clipot set fantasia='PROSPECTO NOVO' where fantasia='PROSPECTO'",
       true, true},
      {"fornecedor excluido", "FORNECEDOR", "delete from fornec where fantasia='FORNECEDOR'", true, true},
      {"ainda revenda", "PADARIA", "insert into revenda (fantasia) values ('PADARIA');"
                                   "delete from cliente where fantasia='PADARIA'", true, false},
      {"nao obrigatorio", "PADARIA", "delete from cliente where fantasia='PADARIA'", false, false},
  };
  for (const auto& c : casos)
    for (const bool durante : {false, true}) {
      SCOPED_TRACE(std::string(c.caso) + (durante ? " durante" : " antes"));
      for (const char* t : {"atendcli", "andamat", "cliente", "clipot", "revenda", "fornec"})
        p_.executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
      p_.executa("insert into cliente (fantasia,apelido,fonecomercial,historico) values ('PADARIA','Zé','3333','')");
      p_.executa("insert into clipot (fantasia) values ('PROSPECTO')");
      p_.executa("insert into fornec (fantasia) values ('FORNECEDOR')");
      InclusaoAtividade i = completa();
      i.Cliente = QString::fromUtf8(c.cliente);
      i.ClienteObrigatorio = c.obrigatorio;
      ASSERT_FALSE(ChecaClienteInclusao(p_.rede(), i.Cliente, c.obrigatorio, "ANA").Recusa.Recusou());
      QString numero, recusa;
      e.B.antesOuSegurando(QString::fromUtf8(c.de12).split(u';'), durante, "where fantasia=",
                           [&] { recusa = gravaOuRecusa<ERecusaClienteInclusao>(i, numero); });
      if (c.recusa) {
        EXPECT_TRUE(numero.isEmpty());
        EXPECT_EQ(recusa, "ANA, esse nome [" + i.Cliente +
                              "] não foi encontrado em cliente, cliente potencial, fornecedor e revenda, você pode "
                              "definir na configuração global rede se deve ser obrigatório preencher esse campo "
                              "exclusivamente com  clientes cadastrados !!!");
        EXPECT_EQ(valor("select (select count(*) from atendcli)+(select count(*) from andamat)"), "0");
      } else {
        EXPECT_TRUE(recusa.isEmpty()) << recusa.toStdString();
        EXPECT_EQ(valor("select cliente from atendcli"), i.Cliente);
      }
    }
}

// The panel lists the priorities as the window read them when it opened; before
// the activity is written workstation 12 deletes or renames the one chosen
// (already stored, or still storing it while a0 posts): the posting reads it
// again under lock and refuses, nothing written. Another priority deleted, a
// name in another case or with end blanks, or no priority (its panel hidden)
// writes the activity as typed.
TEST_F(OrganizadorInclusaoTest, PrioridadeRelidaAoGravar) {
  kvtest::DuasEstacoes e(p_.amb);
  const struct {
    const char* caso;
    const char* prioridade;
    const char* de12;
    bool recusa;
  } casos[] = {
      {"excluida", "URGENTE", "delete from priori where prioridade='URGENTE'", true},
      {"renomeada", "URGENTE", "update priori set prioridade='URGENTISSIMA' where prioridade='URGENTE'", true},
      {"outra excluida", "NORMAL", "delete from priori where prioridade='URGENTE'", false},
      {"outra caixa e brancos", "normal  ", "delete from priori where prioridade='URGENTE'", false},
      {"sem prioridade", "", "delete from priori", false},
  };
  for (const auto& c : casos)
    for (const bool durante : {false, true}) {
      SCOPED_TRACE(std::string(c.caso) + (durante ? " durante" : " antes"));
      for (const char* t : {"atendcli", "andamat", "priori"})
        p_.executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
      p_.executa("insert into priori (prioridade) values ('URGENTE'),('NORMAL')");
      InclusaoAtividade i = completa();
      i.Prioridade = QString::fromUtf8(c.prioridade);
      QString numero, recusa;
      e.B.antesOuSegurando(QString::fromUtf8(c.de12).split(u';'), durante, "from priori where prioridade",
                           [&] { recusa = gravaOuRecusa<ERecusaPrioridadeInclusao>(i, numero); });
      if (c.recusa) {
        EXPECT_TRUE(numero.isEmpty());
        EXPECT_EQ(recusa, "ANA, o tipo de prioridade [URGENTE] não está mais cadastrado, foi excluído ou alterado em "
                          "outra estação: nada foi gravado !!!");
        EXPECT_EQ(valor("select (select count(*) from atendcli)+(select count(*) from andamat)"), "0");
      } else {
        EXPECT_TRUE(recusa.isEmpty()) << recusa.toStdString();
        EXPECT_EQ(valor("select prioridade from atendcli"), i.Prioridade);
      }
    }
}

TEST_F(OrganizadorInclusaoTest, AtividadeRapidaComValoresFixos) {
  EXPECT_EQ(ChecaAtividadeRapida("", "", "", "ANA").Campo, "TituloAtividade");
  EXPECT_EQ(ChecaAtividadeRapida("T", " ", "", "ANA").Texto, "ANA, Responsável não pode Ficar em Branco !!!");
  EXPECT_EQ(ChecaAtividadeRapida("T", "CHEFE", " ", "ANA").Campo, "IncluirDescricaoProblema");
  EXPECT_FALSE(ChecaAtividadeRapida("T", "CHEFE", "d", "ANA").Recusou());
  // A name no user has gives nobody the activity: refused, nothing written.
  EXPECT_THROW(GravaAtividadeRapida(p_.rede(), "Caixa travou", "Reiniciar", "SEMSETORR", false,
                                    {"ANA", "LOJA", true, NumeroMaquina, NumeracaoMultiEmpresa}),
               ERecusaLancamento);
  EXPECT_EQ(valor("select (select count(*) from atendcli)+(select count(*) from andamat)"), "0");
  // A responsible without a sector still gets it; the company is the current one.
  EXPECT_EQ(GravaAtividadeRapida(p_.rede(), "Caixa travou", " Reiniciar 'já' ", "SEMSETOR", false,
                                 {"ANA", "LOJA", true, NumeroMaquina, NumeracaoMultiEmpresa}),
            "AT-00000001/a0");
  EXPECT_EQ(valor("select concat_ws('|',setor,empresa,privado,atendente,cliente,contato,assunto,resumoproblema,"
                  "prioridade,problema,inicio=prazoconclusao,inicio=previsaoconclusao,cast(total as decimal(16,2))) from atendcli"),
            "|LOJA|F|ANA|Caixa travou|ANA|Fast job|Fast job|Urgente|Reiniciar já|1|1|0.00");
  EXPECT_EQ(p_.linhas("select concat_ws('|',atendente,andamento,fim is not null,prazo=inicio) from andamat order by recno"),
            (QStringList{"ANA|<- Criador -> \r\nReiniciar já|1|1", "SEMSETOR|<- Responsável Atenção -> \r\nReiniciar já|0|1"}));
}

}  // namespace

// With the program's values the other way round (another workstation, user and
// company) an activity is numbered as its author says: his workstation ends the
// number.
TEST_F(OrganizadorInclusaoTest, NumeroSegueAEstacaoDoAutor) {
  kvtest::ProgramaAoContrario contrario;
  EXPECT_EQ(
      GravaAtividadeRapida(p_.rede(), "Caixa travou", "Reiniciar", "SEMSETOR", false, {"ANA", "LOJA", false, "12"}),
      "AT-00000001/12");
  EXPECT_EQ(GravaInclusao(p_.rede(), completa(), {"ANA", "LOJA", false, "12"}), "AT-00000002/12");
}
