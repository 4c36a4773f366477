// The potential-customer register's rules on a whole schema: the checks before a
// save, the save with the rename of open visits and quotations, the deletion
// refusals and the filter.
#include <gtest/gtest.h>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "customers/MktCliPotRegras.h"
#include "db/EstruturaTabelas.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "customers/tests/DocumentosGuardadosTeste.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

class MktCliPotRegrasTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    // The companies the prospects stand under, in the group's register as a
    // save reads them.
    p_.executa("insert into empresa (descricao,ativo) select n.d,'S' from (select 'LOJA' d union all select 'FILIAL') n "
               "where not exists (select 1 from empresa e where e.descricao=n.d)");
    for (const char* t : {"clipot", "agenda", "os", "venda"}) p_.executa(QString("delete from ") + t);
    p_.executa("insert into clipot (recno,id_cliente,fantasia,nome,empresa) values (1,4,'BAR DO ZE','BAR DO ZE','LOJA')");
  }
  TZQuery* novo(const QString& fantasia) {
    c_.SQL.SetText("select * from clipot limit 0");
    c_.Open();
    c_.Append();
    PreencheNovoCliPot(&c_, "LOJA", p_.rede());
    c_.FieldByName("fantasia")->SetAsString(fantasia);
    c_.FieldByName("nome")->SetAsString(fantasia);
    return &c_;
  }
  AvisoRegistro checa(bool inserindo, QStringList opcoes = {}) {
    ContextoGravacaoCliPot x;
    x.Inserindo = inserindo;
    x.EmpresasVisiveis = {"LOJA"};
    x.Opcao = [opcoes](const QString& k) { return opcoes.contains(k); };
    return ChecaCliPotAntesGravar(SessaoDoPrograma(), &c_, x, p_.rede());
  }
  kvtest::Partida p_;
  TZQuery c_{p_.rede()};
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
};

TEST_F(MktCliPotRegrasTest, ChecagensAntesDeGravar) {
  struct Caso {
    const char* nome;
    std::function<void(TDataSet*)> prepara;
    QStringList opcoes;
    QString texto, foco;
  };
  const std::vector<Caso> casos = {
      {"Aceito", [](TDataSet*) {}, {}, "", ""},
      {"SemEmpresa", [](TDataSet* c) { c->FieldByName("empresa")->SetAsString(""); }, {},
       "Empresa não pode ficar em branco !!!", "grade:empresa"},
      {"SemRazao", [](TDataSet* c) { c->FieldByName("nome")->SetAsString(""); }, {},
       "ANA, Razão Social do Cliente não pode Ficar em Branco. Verifique.", "grade:nome"},
      {"Repetido", [](TDataSet* c) { c->FieldByName("fantasia")->SetAsString("BAR DO ZE"); }, {},
       "ANA, Existe cliente com esse nome Fantasia, impossível duplicar !!!", "grade:fantasia"},
      {"CepObrigatorio", [](TDataSet*) {}, {"clipotcepobriga"},
       "ANA, CEP não pode ficar em Branco !!!você pode definir na configuração se este campo deve ser obrigatório.",
       "EdCep"},
      {"InscricaoSoComCnpj", [](TDataSet*) {}, {"clipotinscricaoestadualobriga"}, "", ""},
      {"InscricaoComCnpj", [](TDataSet* c) { c->FieldByName("cgc")->SetAsString("11.222.333/0001-81"); },
       {"clipotinscricaoestadualobriga"},
       "ANA, Inscrição Estadual não pode ficar em Branco !!!você pode definir na configuração se este campo deve ser "
       "obrigatório.",
       "DbInscricaoEstadual"},
      {"Cidade", [](TDataSet*) {}, {"clipotcidadeobriga"},
       "ANA, Cidade não pode ficar em Branco, você pode definir na configuração se este campo deve ser Obrigatório !!!",
       "DbCidade"},
      {"CpfErrado", [](TDataSet* c) { c->FieldByName("cpf")->SetAsString("529.982.247-24"); }, {},
       "ANA, Dígito Verificador do CPF Incorreto. Verifique !!!", "NumeroCpf"},
      {"CnpjErrado", [](TDataSet* c) { c->FieldByName("cgc")->SetAsString("11.222.333/0001-80"); }, {},
       "ANADígito Verificador do CNPJ Incorreto. Verifique !!!", "NumeroCgc"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    novo("NOVO BAR");
    k.prepara(&c_);
    const AvisoRegistro a = checa(true, k.opcoes);
    EXPECT_EQ(a.Texto, k.texto);
    EXPECT_EQ(a.Foco, k.foco);
    c_.Cancel();
  }
  // The birthday follows the birth date.
  novo("NOVO BAR");
  c_.FieldByName("nascimento")->SetAsString("05/09/1980");
  ASSERT_TRUE(checa(true).vazio());
  EXPECT_EQ(c_.FieldByName("aniversario")->AsString(), "05/09");
  // Another row takes the number drawn for this one: the save draws its own.
  const qint64 proposto = c_.FieldByName("id_cliente")->AsLargeInt();
  p_.executa("insert into clipot (recno,id_cliente,fantasia) values (9," + QString::number(proposto) + ",'OUTRO')");
  const ResultadoGravacaoCliPot r = GravaCliPot(SessaoDoPrograma(), &c_, true);
  ASSERT_TRUE(r.Gravado) << r.Erro.toStdString();
  EXPECT_EQ(p_.valor("select id_cliente from clipot where fantasia='NOVO BAR'"), QString::number(proposto + 1));
}

// a0 saves a new prospect of LOJA, or moves BAR DO ZE from FILIAL to LOJA,
// while 12 renames LOJA to MATRIZ (its prospects following) or deletes it,
// before a0's posting or while it reads the company: nothing is stored and a0
// is told, where the prospect went in under a name no company bears.
TEST_F(MktCliPotRegrasTest, EmpresaQueOutraEstacaoRenomeouOuExcluiuRecusaAGravacao) {
  kvtest::DuasEstacoes e(p_.amb);
  const QStringList renomeia{"update empresa set descricao='MATRIZ' where descricao='LOJA'",
                             "update clipot set empresa='MATRIZ' where empresa='LOJA'"};
  const QStringList exclui{"delete from empresa where descricao='LOJA'"};
  for (const QStringList* pela12 : {&renomeia, &exclui})
    for (const bool durante : {false, true})
      for (const bool inserindo : {true, false}) {
        SCOPED_TRACE(pela12->first().toStdString() + (durante ? ", durante" : ", antes") +
                     (inserindo ? ": novo" : ": movido"));
        p_.executa("delete from empresa where descricao in ('LOJA','MATRIZ')");
        p_.executa("insert into empresa (descricao,ativo) values ('LOJA','S')");
        p_.executa("delete from clipot where recno<>1");
        p_.executa("update clipot set empresa='FILIAL' where recno=1");
        if (inserindo) {
          novo("NOVO BAR");
        } else {
          c_.SQL.SetText("select * from clipot where recno=1");
          c_.Open();
          c_.Edit();
          c_.FieldByName("empresa")->SetAsString("LOJA");
        }
        ASSERT_TRUE(checa(inserindo).vazio());
        ResultadoGravacaoCliPot r;
        EXPECT_TRUE(e.B.antesOuSegurando(*pela12, durante, "from empresa where descricao",
                                         [&] { r = GravaCliPot(SessaoDoPrograma(), &c_, inserindo); }));
        EXPECT_FALSE(r.Gravado);
        EXPECT_TRUE(r.Erro.contains("a empresa [LOJA] foi excluída ou alterada em outra estação: nada foi gravado !!!"))
            << r.Erro.toStdString();
        EXPECT_EQ(e.B.linhas("select concat(fantasia,'|',empresa) from clipot order by recno"),
                  QStringList{"BAR DO ZE|FILIAL"});
        c_.Close();
      }
}

// The prospect register's checks, its postcode lookup and its save's log row
// work in the session they are given: its user begins the messages and, with
// its company, is the log row's author, whatever user and company the program
// holds now.
TEST_F(MktCliPotRegrasTest, CadastroSegueASessao) {
  kvtest::GuardaEmpresa empresa{QStringLiteral("LOJA")};
  const SessaoPrograma sessao = SessaoDoPrograma();
  const QString log = NomeTabelaLog(AgoraServidor(p_.rede()));
  p_.executa("delete from " + log);
  p_.executa("delete from cep");
  kvtest::ProgramaAoContrario contrario;
  EXPECT_TRUE(ProcuraCepCliPot(sessao, "40000-000", p_.rede()).Aviso.startsWith("ANA, a Tabela de CEP está vazia"));
  p_.executa("insert into cep (cep) values ('41000-000')");
  EXPECT_TRUE(ProcuraCepCliPot(sessao, "40000-000", p_.rede()).Aviso.startsWith("ANA, não encontrei o CEP"));
  EXPECT_EQ(ChecaCnpjCliPot(sessao, "11.222.333/0001-82", 2, p_.rede()).Texto,
            "ANA, Dígito Verificador do CNPJ Incorreto. Verifique !!!");
  novo("NOVO");
  c_.FieldByName("nome")->SetAsString("");
  ContextoGravacaoCliPot x;
  x.Inserindo = true;
  x.EmpresasVisiveis = {"LOJA"};
  x.Opcao = [](const QString&) { return false; };
  EXPECT_EQ(ChecaCliPotAntesGravar(sessao, &c_, x, p_.rede()).Texto,
            "ANA, Razão Social do Cliente não pode Ficar em Branco. Verifique.");
  c_.FieldByName("nome")->SetAsString("NOVO");
  ASSERT_TRUE(ChecaCliPotAntesGravar(sessao, &c_, x, p_.rede()).vazio());
  ASSERT_TRUE(GravaCliPot(sessao, &c_, true).Gravado);
  EXPECT_EQ(p_.linhas("select concat(usuario,'|',empresa) from " + log + " where operacao='Inclusão de Cli Potencial'"),
            QStringList{"Ana|LOJA"});
}

// A CNPJ typed on a prospect: wrong check digits refused; one another prospect
// holds asked about; its own or a new one passes.
TEST_F(MktCliPotRegrasTest, CnpjDigitadoVerificadoEDuplicadoPerguntado) {
  p_.executa("update clipot set cgc='11.222.333/0001-81' where recno=1");
  const AvisoRegistro errado = ChecaCnpjCliPot(SessaoDoPrograma(), "11.222.333/0001-82", 2, p_.rede());
  EXPECT_EQ(errado.Texto, "ANA, Dígito Verificador do CNPJ Incorreto. Verifique !!!");
  EXPECT_EQ(errado.Foco, "NumeroCgc");
  EXPECT_EQ(errado.Pagina, "Dados complementares");
  const AvisoRegistro repetido = ChecaCnpjCliPot(SessaoDoPrograma(), "11.222.333/0001-81", 2, p_.rede());
  EXPECT_EQ(repetido.Tipo, "?");
  EXPECT_EQ(repetido.Texto,
            "ANA, CNPJ de Número [ 11.222.333/0001-81 ]  já existe para o Cliente [BAR DO ZE ] Gostria de criar "
            "mesmo assim ?");
  EXPECT_TRUE(ChecaCnpjCliPot(SessaoDoPrograma(), "11.222.333/0001-81", 1, p_.rede()).vazio());
  EXPECT_TRUE(ChecaCnpjCliPot(SessaoDoPrograma(), "11.444.777/0001-61", 2, p_.rede()).vazio());
  EXPECT_TRUE(ChecaCnpjCliPot(SessaoDoPrograma(), "  .   .   /    -  ", 2, p_.rede()).vazio());
}

// The register's mask writes an undotted CNPJ, a supplier's XML or an older row
// the dotted one or bare digits: each is the same document for the duplicate
// question and for the filter by CPF or CNPJ.
TEST_F(MktCliPotRegrasTest, DocumentoIgualEmQualquerForma) {
  for (const auto& caso : kvtest::DocumentosGuardados) {
    SCOPED_TRACE(std::string(caso.coluna) + " " + caso.guardado);
    const QString coluna = QString::fromLatin1(caso.coluna);
    p_.executa(QStringLiteral("update clipot set cpf='',cgc='',%1='%2' where recno=1")
                   .arg(coluna, QString::fromLatin1(caso.guardado)));
    if (coluna == u"cgc")
      EXPECT_EQ(ChecaCnpjCliPot(SessaoDoPrograma(), QString::fromLatin1(caso.digitado), 2, p_.rede()).Tipo, "?");
    FiltroCliPot f;
    (coluna == u"cpf" ? f.Cpf : f.Cgc) = QString::fromLatin1(caso.digitado).left(7);
    EXPECT_EQ(p_.linhas("select fantasia from clipot" + MontaCondicaoCliPot(f).Condicao).join(','), "BAR DO ZE");
  }
  // A text with no digit is searched as typed: it finds no one.
  FiltroCliPot f;
  f.Cgc = "/";
  EXPECT_EQ(p_.linhas("select fantasia from clipot" + MontaCondicaoCliPot(f).Condicao).join(','), "");
}

// The inclusion period's end takes its whole minute, or its whole day when
// no time is typed: a prospect included at 23:59:30 is in it.
TEST_F(MktCliPotRegrasTest, PeriodoDeInclusaoAteOFimDoMinuto) {
  p_.executa("delete from clipot");
  p_.executa("insert into clipot (recno,fantasia,inclusao) values (11,'A','2024-03-01 00:00:00'),"
             "(12,'B','2024-03-31 23:59:30'),(13,'C','2024-04-01 00:00:00')");
  for (const auto& [inicio, fim] : {std::pair{"01/03/2024 00:00", "31/03/2024 23:59"},
                                    std::pair{"01/03/2024 :", "31/03/2024 :"}}) {
    FiltroCliPot f;
    f.InicioInclusao = QLatin1String(inicio);
    f.FimInclusao = QLatin1String(fim);
    EXPECT_EQ(p_.linhas("select fantasia from clipot" + MontaCondicaoCliPot(f).Condicao + " order by recno").join(','),
              "A,B")
        << fim;
  }
}

// The inclusion period typed in part: the day's first place left blank is that
// day; typed otherwise in part it refuses the filter, never dropped to list all.
TEST_F(MktCliPotRegrasTest, PeriodoDeInclusaoDigitadoEmParte) {
  p_.executa("delete from clipot");
  p_.executa("insert into clipot (recno,fantasia,inclusao) values (11,'A','2024-03-01 00:00:00'),"
             "(12,'B','2024-03-05 23:59:30'),(13,'C','2024-03-06 00:00:00')");
  const struct {
    const char *Inicio, *Fim, *Lista, *Recusa;
  } casos[] = {
      {" 5/03/2024 :", "  /  /     :", "B,C", ""},
      {"//  :", "5/03/2024 :", "A,B", ""},
      {"  /03/2024 :", "", "", ", a data inicial da inclusão informada não é válida, verifique!"},
      {"00/03/2024 :", "", "", ", a data inicial da inclusão informada não é válida, verifique!"},
      {"01/03/2024 :", "05/03/2024 2:", "", ", a data final da inclusão informada não é válida, verifique!"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(std::string(k.Inicio) + " - " + k.Fim);
    FiltroCliPot f;
    f.InicioInclusao = QLatin1String(k.Inicio);
    f.FimInclusao = QLatin1String(k.Fim);
    const CondicaoCliPot c = MontaCondicaoCliPot(f);
    EXPECT_EQ(c.Recusa, QString::fromUtf8(k.Recusa));
    if (!*k.Recusa)
      EXPECT_EQ(p_.linhas("select fantasia from clipot" + c.Condicao + " order by recno").join(','), k.Lista);
  }
}

TEST_F(MktCliPotRegrasTest, RenomeiaVisitasAbertasECotacoes) {
  p_.executa("insert into agenda (fantasia,datainicio,datafim) values ('BAR DO ZE','2024-01-01 10:00',null),"
             "('BAR DO ZE','2023-01-01 10:00','2023-01-01 11:00')");
  p_.executa("insert into os (empresa,numero,tipo,cliente) values ('LOJA','1','3','BAR DO ZE'),('LOJA','2','1','BAR DO ZE')");
  c_.SQL.SetText("select * from clipot where recno=1");
  c_.Open();
  c_.Edit();
  c_.FieldByName("fantasia")->SetAsString("BAR DO ZECA");
  const ResultadoGravacaoCliPot r = GravaCliPot(SessaoDoPrograma(), &c_, false);
  ASSERT_TRUE(r.Gravado) << r.Erro.toStdString();
  EXPECT_TRUE(r.Renomeado);
  EXPECT_EQ(p_.linhas("select fantasia from agenda order by datainicio").join('|'), "BAR DO ZE|BAR DO ZECA");
  EXPECT_EQ(p_.linhas("select cliente from os order by numero").join('|'), "BAR DO ZECA|BAR DO ZE");
}

TEST_F(MktCliPotRegrasTest, ExclusaoRecusada) {
  EXPECT_EQ(MotivoRecusaExclusaoCliPot("BAR DO ZE", p_.rede()), "");
  p_.executa("insert into venda (empresa,numero,tipo,cliente) values ('LOJA','77','1','BAR DO ZE')");
  EXPECT_EQ(MotivoRecusaExclusaoCliPot("BAR DO ZE", p_.rede()),
            "Impossível Excluir. Registro Usado em Movimentação de Estoque [77 !!!");
  // Converted into a customer: deleted without the movement checks.
  p_.executa("insert into cliente (fantasia) values ('BAR DO ZE')");
  EXPECT_EQ(MotivoRecusaExclusaoCliPot("BAR DO ZE", p_.rede()), "");
  p_.executa("delete from cliente where fantasia='BAR DO ZE'");
  p_.executa("delete from venda");
  p_.executa("insert into os (empresa,numero,tipo,cliente) values ('LOJA','78','3','BAR DO ZE')");
  EXPECT_FALSE(MotivoRecusaExclusaoCliPot("BAR DO ZE", p_.rede()).isEmpty());
}

TEST_F(MktCliPotRegrasTest, FiltroEAniversarios) {
  EXPECT_EQ(TermosAniversarioCliPot("28/02", "02/03"),
            "Aniversario='28/02' or Aniversario='29/02' or Aniversario='30/02' or Aniversario='31/02' or "
            "Aniversario='01/03' or Aniversario='02/03'");
  // Across the year's end.
  const QString virada = TermosAniversarioCliPot("30/12", "01/01");
  EXPECT_EQ(virada, "Aniversario='30/12' or Aniversario='31/12' or Aniversario='01/01'");
  EXPECT_EQ(TermosAniversarioCliPot(" 5/03", "10/03"), "");
  FiltroCliPot f;
  f.Fantasia = "BAR";
  f.Uf = "BA";
  f.TipoPessoa = "Física";
  f.InicioAniversario = "30/12";
  f.FimAniversario = "01/01";
  const CondicaoCliPot c = MontaCondicaoCliPot(f);
  EXPECT_EQ(c.Condicao, " where Fantasia like 'BAR%' and UF='BA' and (CGC='' or cgc is null) and(" + virada + ")");
  EXPECT_EQ(c.Descricao, "(Nome=BAR)(UF=BA)(Pessoa Física)");
  // The statement runs on the server.
  p_.executa("insert into clipot (recno,fantasia,uf,aniversario) values (2,'BAR A','BA','31/12'),(3,'BAR B','BA','15/06')");
  EXPECT_EQ(p_.linhas("select fantasia from clipot" + c.Condicao).join(','), "BAR A");
  FiltroCliPot s;
  s.InicioAniversario = "01/01";
  s.FimAniversario = "01/01";
  EXPECT_EQ(MontaCondicaoCliPot(s).Condicao, " where (Aniversario='01/01')");
  const ListaCliPot l = SqlListaCliPot("", "Inclusao", true);
  EXPECT_EQ(l.Sql, "select * from clipot  order by Inclusao limit 0,100");
  EXPECT_EQ(TituloListaCliPot(250, true, false), "250 Cliente(s) Potencial(is) Mostrado apenas 100 - use Filtro");
  EXPECT_EQ(TituloTerciarioCliPot("", 100), "Todo o Arquivo, Total de Clientes 100");
  EXPECT_EQ(CondicaoVendedorCliPot("PEDRO"), " where vendedor like 'PEDRO%'");
}

}  // namespace
