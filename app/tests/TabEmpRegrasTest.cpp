// The rules of the companies of the group against a whole schema: the checks
// before saving and deleting, and the rename carried into every table in one
// posting.
#include <gtest/gtest.h>

#include "app/TabEmpRegras.h"
#include "app/core/FrmVariaveis.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

// Runs the company rules (GravaEmpresa, ConfereEmpresa and RecusaExclusaoEmpresa) on a real
// database started from the model schema and compares what the tables hold afterwards. SetUp
// leaves the companies LOJA and OUTRA and empties the tables whose rows the tests count on; a test
// then inserts its own rows, calls the rule and reads the result back with SQL. The row's own
// update is passed to GravaEmpresa as a function, so that it runs inside the save together with
// the steps that carry the name. estado() condenses five tables into one string, which lets a test
// compare the database before and after a save.
class EmpresaGrupoTest : public ::testing::Test {
protected:
  // A fatal assertion here ends SetUp and keeps the test body from running, so no test works on a
  // schema that failed to start.
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("Ana"));
    // Rows left in these tables would show up in the strings of estado() or make the delete check
    // find a company in use.
    for (const char* t :
         {"empresa", "caixa", "estoque", "recpag", "visiemp", "venda", "vendedor", "cliente", "moviment", "kitprima"})
      p_.executa(QStringLiteral("delete from ") + t);
    p_.executa("insert into empresa (descricao,siglaestado,ativo) values ('LOJA','SP','S'),('OUTRA','RJ','S')");
  }
  // An empty function removes the failure hook. TearDown also runs after a failed test, so the
  // error injected by one test can't reach the next.
  void TearDown() override { kv::teste::defineFalhaLancamento({}); }

  // Saves the company row's new name as the screen's post does.
  std::function<void()> linha(const QString& antigo, const QString& novo) {
    // The names are captured by copy because the returned function runs after linha has returned.
    return [antigo, novo] {
      ExecutaSql(QStringLiteral("update empresa set descricao='%1' where descricao='%2'").arg(novo, antigo));
    };
  }
  // The sections are companies, caixa, estoque, visiemp and kitprima, in that order. concat_ws
  // skips nulls, so an empty table drops its section and its bar instead of leaving a blank. The
  // coalesce is needed because concat with a null empresabaixa gives null, and group_concat would
  // then leave that stock row out.
  QString estado() {
    return p_.valor(
        "select concat_ws('|',(select group_concat(descricao order by descricao) from empresa),"
        "(select group_concat(empresa order by recno) from caixa),"
        "(select group_concat(concat(empresa,'/',coalesce(empresabaixa,'')) order by recno) from estoque),"
        "(select group_concat(descricao) from visiemp),(select group_concat(empresa) from kitprima))");
  }

  kvtest::Partida p_;
  kvtest::GuardaLogin login_;
};

TEST_F(EmpresaGrupoTest, TabelasEColunasDoRenomearExistem) {
  QStringList faltam;
  for (const PassoRenomeiaEmpresa& passo : PassosRenomeiaEmpresa()) {
    // A step without a table has no column to look up, but it still counts among the 59.
    if (passo.Tabela.isEmpty()) continue;
    // visiemp keeps the company's name in descricao, where the other tables of the list use
    // empresa.
    const QString coluna = passo.Tabela == u"visiemp" ? QStringLiteral("descricao") : QStringLiteral("empresa");
    const QStringList colunas =
        passo.EmpresaBaixa ? QStringList{coluna, QStringLiteral("empresabaixa")} : QStringList{coluna};
    for (const QString& c : colunas)
      if (p_.valor(QStringLiteral("select count(*) from information_schema.columns where table_schema=database() "
                                  "and table_name='%1' and column_name='%2'")
                       .arg(passo.Tabela, c)) != "1")
        faltam << passo.Tabela + u'.' + c;
  }
  // The same 59 is expected of the progress calls in the rename test, so adding or removing a step
  // means changing both.
  EXPECT_EQ(PassosRenomeiaEmpresa().size(), 59);
  EXPECT_TRUE(faltam.isEmpty()) << faltam.join(u' ').toStdString();
  // The tables that also hold a company but the rename leaves alone, for the record.
  QStringList listadas;
  for (const PassoRenomeiaEmpresa& passo : PassosRenomeiaEmpresa()) listadas << passo.Tabela;
  // This list goes to the test report and fails nothing: a new table with an empresa column that
  // the rename doesn't cover is noticed by reading the property.
  QStringList fora;
  for (const QString& t :
       p_.valor("select group_concat(table_name order by table_name) from information_schema.columns where "
                "table_schema=database() and column_name='empresa'")
           .split(u','))
    if (!listadas.contains(t)) fora << t;
  RecordProperty("TabelasComEmpresaForaDoRenomear", fora.join(u' ').toStdString());
}

TEST_F(EmpresaGrupoTest, RenomearLevaONomeATodasAsTabelas) {
  p_.executa("insert into caixa (empresa) values ('LOJA'),('OUTRA')");
  // OUTRA's stock row points to LOJA in empresabaixa, so the two columns have to be renamed
  // independently: OUTRA/LOJA must become OUTRA/LOJA 2.
  p_.executa("insert into estoque (empresa,codigo,empresabaixa) values ('LOJA','A1','LOJA'),('OUTRA','A1','LOJA')");
  p_.executa("insert into visiemp (descricao) values ('LOJA')");
  p_.executa("insert into kitprima (empresa) values ('LOJA')");
  p_.executa(QStringLiteral("update ") + TabelaConfigMaquina + QStringLiteral(" set empresalocal='LOJA'"));
  // A batch and the serials bought and sold, on hand or not.
  for (const char* t : {"validade", "serie", "seriecp", "serievn"}) p_.executa(QStringLiteral("delete from ") + t);
  // Both companies hold the same code and batch, as they do the same serials below, so an update
  // that matched by product instead of company would change OUTRA's rows too.
  p_.executa("insert into validade (empresa,codigo,lote,saldo) values ('LOJA','A1','L1',6),('OUTRA','A1','L1',2)");
  for (const char* t : {"serie", "seriecp", "serievn"})
    p_.executa(QStringLiteral("insert into ") + t +
               " (empresa,numero,codigo,codigobarra) values ('LOJA','N-1','A1','S1'),('OUTRA','N-1','A1','S1')");
  // The CF-e of a sale of each company: the cancellation and the reprint look
  // it up by the sale's number and company.
  for (const char* t : {"danfe", "danfecfe"}) p_.executa(QStringLiteral("delete from ") + t);
  p_.executa("insert into danfecfe (empresa,numero,ambiente) values ('LOJA','VN-1','Produção'),"
             "('OUTRA','VN-1','Produção')");
  QList<int> passos;
  GravaEmpresa(linha(QStringLiteral("LOJA"), QStringLiteral("LOJA 2")), QStringLiteral("LOJA"),
               QStringLiteral("LOJA 2"), [&](int n) { passos << n; });
  // The steps are reported whether or not their table has rows for the company; most tables are
  // not filled here.
  EXPECT_EQ(passos.size(), 59);
  EXPECT_EQ(estado(), "LOJA 2,OUTRA|LOJA 2,OUTRA|LOJA 2/LOJA 2,OUTRA/LOJA 2|LOJA 2|LOJA 2");
  EXPECT_EQ(p_.valor("select concat_ws('|',"
                     "(select group_concat(empresa order by recno) from validade),"
                     "(select group_concat(empresa order by recno) from serie),"
                     "(select group_concat(empresa order by recno) from seriecp),"
                     "(select group_concat(empresa order by recno) from serievn))"),
            "LOJA 2,OUTRA|LOJA 2,OUTRA|LOJA 2,OUTRA|LOJA 2,OUTRA");
  EXPECT_EQ(p_.valor("select group_concat(empresa order by recno) from danfecfe"), "LOJA 2,OUTRA");
  EXPECT_EQ(p_.valor(QStringLiteral("select empresalocal from ") + TabelaConfigMaquina), "LOJA 2");

  // Only the letter case changes: the rename still runs.
  passos.clear();
  // A comparison that ignores case would take these two names as equal and skip the rename.
  GravaEmpresa(linha(QStringLiteral("LOJA 2"), QStringLiteral("Loja 2")), QStringLiteral("LOJA 2"),
               QStringLiteral("Loja 2"), [&](int n) { passos << n; });
  EXPECT_EQ(passos.size(), 59);
  // No change of name: no step.
  passos.clear();
  GravaEmpresa([] {}, QStringLiteral("Loja 2"), QStringLiteral("Loja 2"), [&](int n) { passos << n; });
  EXPECT_TRUE(passos.isEmpty());
}

// 12 renamed the company, and its rows followed, after a0 began editing it;
// a0's rename carries from the name 12 stored, so no row is left with 12's
// name, and a0's own setting and the company it works for, which still hold the
// name a0 read, take a0's name too (also when 12 chose the same one).
TEST_F(EmpresaGrupoTest, RenomeEmDuasEstacoesSegueONomeGravado) {
  kvtest::DuasEstacoes e(p_.amb);
  // carregado is what GravaEmpresa must return: the stored name the rows were carried from. When
  // 12 stored LOJA B, the rows go from LOJA B to LOJA A. When 12 already stored LOJA A, there is
  // nothing left to carry and the result is empty.
  const struct {
    const char *de12, *carregado;
  } casos[] = {{"LOJA B", "LOJA B"}, {"LOJA A", ""}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.de12);
    p_.executa("delete from caixa");
    // Gives the row back the name LOJA, since the previous round left it as LOJA A.
    p_.executa("update empresa set descricao='LOJA' where descricao<>'OUTRA'");
    p_.executa("insert into caixa (empresa) values ('LOJA'),('OUTRA')");
    p_.executa(QStringLiteral("update ") + TabelaConfigMaquina + QStringLiteral(" set empresalocal='LOJA'"));
    const kvtest::GuardaEmpresa logada(QStringLiteral("LOJA"));
    // Read before 12 renames the row; afterwards a search for LOJA would find nothing.
    const qint64 recno = p_.valor("select recno from empresa where descricao='LOJA'").toLongLong();
    e.B.executa(QStringLiteral("update empresa set descricao='%1' where descricao='LOJA'").arg(QLatin1String(c.de12)));
    e.B.executa(QStringLiteral("update caixa set empresa='%1' where empresa='LOJA'").arg(QLatin1String(c.de12)));
    // LOJA is the name a0 read, no longer the stored one, so both the update and GravaEmpresa
    // identify the row by its recno.
    const QString antigo = GravaEmpresa(
        [recno] { ExecutaSql(QStringLiteral("update empresa set descricao='LOJA A' where recno=%1").arg(recno)); },
        QStringLiteral("LOJA"), QStringLiteral("LOJA A"), {}, recno);
    EXPECT_EQ(antigo, QLatin1String(c.carregado));
    EXPECT_EQ(p_.valor(QStringLiteral("select concat_ws('/',(select group_concat(descricao order by descricao) from "
                                      "empresa),(select group_concat(empresa order by recno) from caixa),"
                                      "(select empresalocal from ") +
                       TabelaConfigMaquina + QStringLiteral("))")),
              QStringLiteral("LOJA A,OUTRA/LOJA A,OUTRA/LOJA A"));
    EXPECT_EQ(EmpresaLogada, QStringLiteral("LOJA A"));
  }
}

TEST_F(EmpresaGrupoTest, FalhaNoPasso30DesfazTudo) {
  p_.executa("insert into caixa (empresa) values ('LOJA')");
  p_.executa("insert into estoque (empresa,codigo,empresabaixa) values ('LOJA','A1','LOJA')");
  p_.executa("insert into visiemp (descricao) values ('LOJA')");
  p_.executa("insert into kitprima (empresa) values ('LOJA')");
  p_.executa(QStringLiteral("update ") + TabelaConfigMaquina + QStringLiteral(" set empresalocal='LOJA'"));
  // Taken after the inserts, this is LOJA,OUTRA|LOJA|LOJA/LOJA|LOJA|LOJA.
  const QString antes = estado();
  // The hook gives error 1054 for the statement that updates kitprima and 0, no error, for the
  // others.
  kv::teste::defineFalhaLancamento(
      [](const QString& sql) { return sql.startsWith(QLatin1String("update kitprima ")) ? 1054 : 0; });
  QList<int> passos;
  EXPECT_ANY_THROW(GravaEmpresa(linha(QStringLiteral("LOJA"), QStringLiteral("LOJA 2")), QStringLiteral("LOJA"),
                                QStringLiteral("LOJA 2"), [&](int n) { passos << n; }));
  // The step is reported before its statement runs, so the last number seen is that of the failing
  // one. Moving kitprima in the list of steps changes this 30.
  EXPECT_EQ(passos.last(), 30);
  EXPECT_EQ(estado(), antes);
  // estado() doesn't cover the workstation's setting, so it is compared separately.
  EXPECT_EQ(p_.valor(QStringLiteral("select empresalocal from ") + TabelaConfigMaquina), "LOJA");
}

TEST_F(EmpresaGrupoTest, EmpresaNovaTomaAsLinhasSemEmpresa) {
  p_.executa("insert into caixa (empresa) values (null),(''),('OUTRA')");
  p_.executa("insert into visiemp (descricao) values ('')");
  p_.executa(QStringLiteral("update ") + TabelaConfigMaquina + QStringLiteral(" set empresalocal=''"));
  // An empty old name marks a new company: rows with a null or blank empresa take its name, while
  // OUTRA's row keeps its own.
  GravaEmpresa([] { ExecutaSql(QStringLiteral("insert into empresa (descricao,siglaestado) values ('MATRIZ','SP')")); },
               QString(), QStringLiteral("MATRIZ"));
  EXPECT_EQ(p_.valor("select group_concat(empresa order by recno) from caixa"), "MATRIZ,MATRIZ,OUTRA");
  // The blank row of visiemp is not taken over, unlike those of caixa.
  EXPECT_EQ(p_.valor("select group_concat(descricao) from visiemp"), "");
  EXPECT_EQ(p_.valor(QStringLiteral("select empresalocal from ") + TabelaConfigMaquina), "MATRIZ");
}

TEST_F(EmpresaGrupoTest, ConferenciasAntesDeGravar) {
  p_.executa("delete from natureza where codigo='5102'");
  p_.executa("insert into natureza (codigo,descricao) values ('5102','VENDA')");
  // ConfereEmpresa receives the recno of the row being saved, which is how the last case can keep
  // the name LOJA without being refused as a duplicate.
  const QString recnoLoja = p_.valor("select recno from empresa where descricao='LOJA'");
  // Each refused case breaks one rule and names the field at fault; the accepted one expects both
  // texts empty. Blanks alone count as empty for the name and the state, and the last case shows
  // that an empty ativo passes.
  struct Caso {
    const char *descricao, *ativo, *cfop, *sigla, *mensagem, *campo;
  } casos[] = {
      {"  ", "S", "", "SP", "Ana, descricao não pode ficar em branco !!!", "descricao"},
      {"D'AVILA", "S", "", "SP", "Ana, não é permitido Apóstrofo no Nome da Empresa !!!", "descricao"},
      {"NOVA", "X", "", "SP", "Ana ativo só pode ser (S=Sim ou N=Não) !!!", "ativo"},
      {"OUTRA", "S", "", "SP", "Ana, nome de Empresa já existe !!!", "descricao"},
      {"NOVA", "S", "9999", "SP", "Ana, CFOP para e-commerce não existe !!!", "cfop_padrao_lojakelvor"},
      {"NOVA", "N", "5102", " ", "Ana, sigla do estado da empresa não pode ficar em branco !!!", "siglaestado"},
      {"LOJA", "", "5102", "SP", "", ""},  // its own name
  };
  for (const auto& c : casos) {
    const RecusaEmpresa r = ConfereEmpresa(recnoLoja, QString::fromUtf8(c.descricao), QString::fromLatin1(c.ativo),
                                           QString::fromLatin1(c.cfop), QString::fromLatin1(c.sigla));
    EXPECT_EQ(r.Mensagem, QString::fromUtf8(c.mensagem)) << c.descricao;
    EXPECT_EQ(r.Campo, QString::fromLatin1(c.campo)) << c.descricao;
  }
}

TEST_F(EmpresaGrupoTest, ExclusaoRecusadaNaOrdemDasTabelas) {
  QStringList analisadas;
  EXPECT_EQ(RecusaExclusaoEmpresa(QStringLiteral("LOJA"), [&](const QString& t) { analisadas << t; }), QString());
  // With no use found, all nine tables are looked at and the refusal is empty.
  EXPECT_EQ(analisadas.size(), 9);
  p_.executa("insert into recpag (empresa) values ('LOJA')");
  // LOJA is now used in two tables, yet the refusal names recpag: the search stops at the first
  // table found, the third in order, and never reports estoque.
  p_.executa("insert into estoque (empresa,codigo) values ('LOJA','A1')");
  analisadas.clear();
  EXPECT_EQ(RecusaExclusaoEmpresa(QStringLiteral("LOJA"), [&](const QString& t) { analisadas << t; }),
            u"Ana, Impossível Excluir, Empresa utilizada no Arquivo de Contas a Pagar/Pagas/Receber/Recebidas/"
            u"Fundos Perdidos/Comissão a Pagar/Comissões Pagas !!!");
  EXPECT_EQ(analisadas, (QStringList{"Analisando moviment", "Analisando vendedor", "Analisando recpag"}));
}

}  // namespace
