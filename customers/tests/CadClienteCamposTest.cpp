// The rules of single typed values of a customer and of the register's keyboard
// tables, on a whole schema: blank dates, the postal code of the local table, the
// state and its abbreviation, the participant code, the payment form checked at
// the save, the ordering labels and the grid colours.
#include <gtest/gtest.h>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/SessaoPrograma.h"
#include "customers/CadClienteCampos.h"
#include "customers/CadClienteRegras.h"
#include "customers/CadClienteTeclas.h"
#include "customers/CadFornecedorRegras.h"
#include "platform/KvBancoQuery.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

class CadClienteCamposTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    p_.executa("delete from cliente");
    p_.executa("insert into cliente (recno,id_cliente,fantasia,nome,empresa,ativo,endereco) values "
               "(1,10,'ANA MARIA','ANA MARIA SILVA','LOJA','S','')");
    p_.executa("delete from cep");
    p_.executa("insert into cep (cep,bairro,tipologradouro,logradouro,uf,cidade) values "
               "('40140-110','ONDINA','AV','OCEANICA','BA','SALVADOR'),"
               "('41000-000','D''AVILA','LARGO','DO PELOURINHO','BA','SALVADOR')");
    c_.SQL.SetText(QStringLiteral("select * from cliente where recno=1"));
    c_.Open();
    c_.Edit();
  }
  QString campo(const char* n) { return c_.FieldByName(QString::fromLatin1(n))->AsString(); }
  kvtest::Partida p_;
  TZQuery c_{p_.rede()};
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
};

TEST_F(CadClienteCamposTest, DatasDigitadas) {
  const struct {
    const char* texto;
    bool nula, invalida;
    const char* valor;
  } casos[] = {
      {"  /  /    ", true, false, ""}, {"", true, false, ""},          {" 5/03/1990", false, false, "05/03/1990"},
      // Typed in part, the day's first place left blank is that day; anything
      // else is told and the field emptied, never silently.
      {"5/03/1990", false, false, "05/03/1990"}, {"  /03/1990", false, true, ""}, {"05/  /1990", false, true, ""},
      {"05/03/1990", false, false, "05/03/1990"}, {"31/02/2020", false, true, ""}, {"99/99/9999", false, true, ""},
      // A two-digit year falls in a window around today, never in 1905.
      {"15/03/05", false, false, "15/03/2005"}, {"15/03/85", false, false, "15/03/1985"},
      {"29/02/00", false, false, "29/02/2000"}, {"30/02/05", false, true, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    const DataDigitadaCliente d = LeDataDigitadaCliente(QString::fromLatin1(c.texto));
    EXPECT_EQ(d.Nula, c.nula);
    EXPECT_EQ(d.Invalida, c.invalida);
    EXPECT_EQ(d.Texto, QString::fromLatin1(c.valor));
  }
}

TEST_F(CadClienteCamposTest, CepDaTabelaLocal) {
  QStringList perguntas;
  QString resposta = "NAO";
  const PerguntaCliente pergunta = [&](const AvisoCliente& a) {
    perguntas << a.Texto;
    return resposta;
  };
  // Found, no address yet: filled at once; the street type and the neighbourhood
  // missing from their tables are added (a quote inside one goes in as typed).
  AvisoCliente a = AplicaCepCliente(SessaoDoPrograma(), &c_, "41000-000", pergunta, p_.rede());
  EXPECT_TRUE(a.Texto.isEmpty());
  EXPECT_TRUE(perguntas.isEmpty());
  EXPECT_EQ(campo("endereco"), "DO PELOURINHO");
  EXPECT_EQ(campo("logradouro"), "LARGO");
  EXPECT_EQ(campo("bairro"), "D'AVILA");
  EXPECT_EQ(campo("cidade") + campo("uf") + campo("pais"), "SALVADORBABRASIL");
  EXPECT_EQ(campo("cep"), "41000-000");
  EXPECT_EQ(a.Pagina, "Endereço");
  EXPECT_EQ(a.Foco, "DbNumero");
  EXPECT_EQ(p_.valor("select count(*) from bairro where bairro='D''AVILA'"), "1");
  EXPECT_EQ(p_.valor("select count(*) from logradouro where logradouro='LARGO'"), "1");
  // Found again: nothing added twice.
  AplicaCepCliente(SessaoDoPrograma(), &c_, "41000-000", pergunta, p_.rede());
  EXPECT_EQ(p_.valor("select count(*) from bairro where bairro='D''AVILA'"), "1");

  // Another address is there: asked; "NAO" keeps it but stores the code.
  AplicaCepCliente(SessaoDoPrograma(), &c_, "40140-110", pergunta, p_.rede());
  EXPECT_EQ(perguntas.value(0),
            "ANA, já existe um endereço cadastrado [DO PELOURINHO] deseja substitur por [OCEANICA] ?");
  EXPECT_EQ(campo("endereco"), "DO PELOURINHO");
  EXPECT_EQ(campo("cep"), "40140-110");
  resposta = "SIM";
  AplicaCepCliente(SessaoDoPrograma(), &c_, "40140-110", pergunta, p_.rede());
  EXPECT_EQ(campo("endereco") + '|' + campo("bairro"), "OCEANICA|ONDINA");

  // Not in the table: stored with the notice, the focus on the address when empty.
  c_.FieldByName("endereco")->SetAsString("");
  a = AplicaCepCliente(SessaoDoPrograma(), &c_, "99999-999", pergunta, p_.rede());
  EXPECT_EQ(a.Texto, "ANA, não encontrei o CEP [99999-999] na tabela de CEP assim que for possível faça o cadastro "
                     "desse novo CEP !!!");
  EXPECT_EQ(campo("cep"), "99999-999");
  EXPECT_EQ(a.Foco, "DbEndereco");
}

// The customer's and the supplier's CEP lookups find the neighbourhood and the
// street type missing while workstation 12 adds the same ones, just before a0
// adds them: each is stored once, where a0 stored it again and the drop-down
// lists showed it twice.
TEST_F(CadClienteCamposTest, BairroNovoDeDuasEstacoesGuardadoUmaVez) {
  kvtest::DuasEstacoes e(p_.amb);
  const struct {
    const char* nome;
    std::function<void()> consulta;
  } casos[] = {
      {"cliente", [&] { AplicaCepCliente(SessaoDoPrograma(), &c_, "41000-000", {}, p_.rede()); }},
      {"fornecedor", [&] { ASSERT_TRUE(ProcuraCepFornecedor("41000-000", p_.rede()).Achou); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    p_.executa("delete from bairro where bairro='D''AVILA'");
    p_.executa("delete from logradouro where logradouro='LARGO'");
    kvtest::AntesDoComando outra([](const QString& Sql) { return Sql.startsWith(u"insert into bairro"); },
                                 [&] {
                                   e.B.executa("insert into bairro (bairro) values ('D''AVILA')");
                                   e.B.executa("insert into logradouro (logradouro) values ('LARGO')");
                                 });
    c.consulta();
    EXPECT_TRUE(outra.disparou());
    EXPECT_EQ(p_.valor("select count(*) from bairro where bairro='D''AVILA'"), "1");
    EXPECT_EQ(p_.valor("select count(*) from logradouro where logradouro='LARGO'"), "1");
  }
  // At one moment: 12's insert not yet committed, a0's lookup waits for it and
  // then finds its row.
  p_.executa("delete from bairro where bairro='D''AVILA'");
  EXPECT_TRUE(e.B.seguraAteOutraEsperar({"insert into bairro (bairro) values ('D''AVILA')"}, "insert into bairro",
                                        [&] { ProcuraCepFornecedor("41000-000", p_.rede()); }));
  EXPECT_EQ(p_.valor("select count(*) from bairro where bairro='D''AVILA'"), "1");
}

TEST_F(CadClienteCamposTest, EstadoParticipanteEFormaDePagamento) {
  p_.executa("delete from estado");
  p_.executa("insert into estado (codigo,descricao) values ('BA','BAHIA'),('PE','PERNAMBUCO')");
  c_.FieldByName("estado")->SetAsString("PERNAMBUCO");
  EstadoDigitadoCliente(&c_, false, p_.rede());
  EXPECT_EQ(campo("uf"), "PE");
  c_.FieldByName("uf")->SetAsString("BA");
  EstadoDigitadoCliente(&c_, true, p_.rede());
  EXPECT_EQ(campo("estado"), "BAHIA");
  c_.FieldByName("uf")->SetAsString("XX");  // unknown: the state stays
  EstadoDigitadoCliente(&c_, true, p_.rede());
  EXPECT_EQ(campo("estado"), "BAHIA");

  const struct {
    const char* codigo;
    bool aceito;
  } participantes[] = {{"", true}, {"12", true}, {"0", false}, {"-3", false}, {"A1", false}, {"1.5", false}};
  // A refused code gives way to the one the field held before it was typed.
  for (const auto& p : participantes) {
    SCOPED_TRACE(p.codigo);
    c_.FieldByName("codigoparticipante")->SetAsString(p.codigo);
    const AvisoCliente a = ChecaParticipanteCliente(SessaoDoPrograma(), &c_, QStringLiteral("77"));
    EXPECT_EQ(a.vazio(), p.aceito);
    EXPECT_EQ(campo("codigoparticipante"), p.aceito ? QString::fromLatin1(p.codigo) : QStringLiteral("77"));
    if (!p.aceito) {
      EXPECT_EQ(a.Texto, "ANA, o código do participante só pode ser numerico inteiro !!!");
      EXPECT_EQ(a.Foco, "DbParticipante");
    }
  }

  // A payment form the sales may not use is refused at the save, on its page.
  c_.FieldByName("inscricaoestadual")->SetAsString("ISENTO");
  c_.FieldByName("formapagamento")->SetAsString("CHEQUE");
  ContextoGravacaoCliente x;
  x.PaisConfigurado = "BRASIL";
  x.EmpresasVisiveis = QStringList{"LOJA"};
  QStringList testadas;
  x.FormaPagamentoValida = [&](const QString& f, const QString& e) {
    testadas << f + u'/' + e;
    return false;
  };
  AvisoCliente a = ChecaClienteAntesGravar(SessaoDoPrograma(), &c_, x, {}, p_.rede());
  EXPECT_TRUE(a.Silenciosa);
  EXPECT_EQ(a.Pagina, "Condições Comerciais");
  EXPECT_EQ(a.Foco, "DbFormaPagamento");
  EXPECT_EQ(testadas, QStringList{"CHEQUE/" + c_.FieldByName("empresa")->AsString()});
  c_.FieldByName("formapagamento")->SetAsString("");
  EXPECT_TRUE(ChecaClienteAntesGravar(SessaoDoPrograma(), &c_, x, {}, p_.rede()).vazio());
  EXPECT_EQ(testadas.size(), 1);  // an empty form is not tested
}

TEST(CadClienteTeclasTest, RotulosDeOrdemECoresDaGrade) {
  // By object name, so the extra fields keep ordering when settings retitle them.
  EXPECT_EQ(OrdemDoRotuloFiltroCliente("LbFt11"), "extra1");
  EXPECT_EQ(OrdemDoRotuloFiltroCliente("LbFt16"), "fonecomercial,foneresidencial");
  EXPECT_EQ(OrdemDoRotuloFiltroCliente("LbFt28"), "Nascimento");
  EXPECT_EQ(OrdemDoRotuloFiltroCliente("LbFt14"), "");  // the company label ticks, it does not order
  EXPECT_EQ(CorRotuloOrdemCliente(clGreen), kCorRotuloCinza);
  EXPECT_EQ(CorRotuloOrdemCliente(0x575757), clGreen);

  const CoresCelulaCliente padrao{clWhite, clBlack};
  const struct {
    CelulaCliente celula;
    TColor fundo, fonte;
  } casos[] = {
      {{1, false, false, false}, clWhite, clBlack},
      {{2, false, false, false}, kCorLinhaParCliente, clBlack},
      {{2, true, false, false}, clSilver, clBlack},
      {{3, true, true, false}, clRed, clWhite},
      {{4, false, true, true}, clYellow, clBlack},
  };
  for (const auto& c : casos) {
    const CoresCelulaCliente r = CoresDaCelulaCliente(c.celula, padrao);
    EXPECT_EQ(r.Fundo, c.fundo) << c.celula.Recno;
    EXPECT_EQ(r.Fonte, c.fonte) << c.celula.Recno;
  }
}

}  // namespace
