// The financial routines against a whole schema: the credit limit of a sale, the
// lost-funds notice, the deposit commitment and the collection letters, both
// prints written as PDF and read back with pdftotext and qpdf.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "db/CriadorTabelas.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "finance/SessaoFinanceiro.h"
#include "finance/UntFuncoesFinanceiro.h"
#include "finance/gui/PrCobranca.h"
#include "finance/gui/UntFuncoesFinanceiro_Impressao.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvDialogo.h"
#include "platform/gui/KvRelatorioPintor.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvRelogioTeste.h"

using namespace kv::teste;

namespace {

QString rodaFinanceiro(const QString& Programa, const QStringList& Args, int* Saida = nullptr) {
  QProcess p;
  p.start(Programa, Args);
  p.waitForFinished(60000);
  if (Saida) *Saida = p.exitCode();
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The PDF's text (pdftotext -layout), after qpdf --check passed on it.
QString textoPdfFinanceiro(const QString& Arquivo) {
  int saida = -1;
  rodaFinanceiro(QStringLiteral("qpdf"), {QStringLiteral("--check"), Arquivo}, &saida);
  EXPECT_EQ(saida, 0) << "qpdf --check " << Arquivo.toStdString();
  return rodaFinanceiro(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), Arquivo, QStringLiteral("-")});
}

class FinanceiroTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    kvtest::FixaRelogio(QStringLiteral("15/06/2026 10:00:00"));
    p_.executa("delete from cliente");
    p_.executa("delete from recpag");
    p_.executa("insert into cliente (fantasia,nome,limitecredito,preco,cpf,cgc,endereco,bairro,cep,cidade,uf) values "
               "('CONSUMIDOR','CONSUMIDOR',0,'A','','','','','','',''),"
               "('PADRAO RICO','PADRAO',1000,'A','','','','','','',''),"
               "('JOAO','JOAO DA SILVA',1000,'C','111.222.333-96','','RUA A','CENTRO','40000-000','SALVADOR','BA'),"
               "('NEGATIVO','NEGATIVO',-1,'A','','','','','','',''),"
               "('BORDER D''AVILA','BORDER D''AVILA LTDA',0,'A','','12.345.678/0001-95','','','','','')");
    p_.executa("delete from formapag where descricao in ('BOLETO','CHEQUE')");
    p_.executa("insert into formapag (descricao,DebitarLimiteCreditoCliente) values ('BOLETO','S'),('CHEQUE','n')");
    p_.executa("delete from empresa where descricao='LOJA'");
    p_.executa("insert into empresa (descricao,razaosocial,cnpj) values ('LOJA','LOJA MODELO LTDA','11.111.111/0001-11')");
    ExecutaSql(QStringLiteral("delete from ") + TabelaMarcasFinanceiro(SessaoDoPrograma()),
               EscolheConexao(&KvDb->Tmp, &KvDb->Rede));
  }
  kvtest::Partida p_;
  kvtest::GuardaLogin login_{QStringLiteral("CAIXA1")};
  kvtest::GuardaGlobal multa_{MultaAtraso, 2.0};
  kvtest::GuardaGlobal juros_{JurosMora, 0.33};
  kvtest::GuardaGlobal padrao_{VendaClientePadrao, QStringLiteral("CONSUMIDOR")};
};

TEST_F(FinanceiroTest, LimiteDeCreditoDoPadraoEDeOutros) {
  // 900,00 owed (open and written off) against 1000,00.
  p_.executa("insert into recpag (cliente,tipo,valorprevisto,formapagamento) values "
             "('JOAO',2,800,'BOLETO'),('JOAO',8,100,'BOLETO'),"
             "('PADRAO RICO',2,900,'BOLETO'),('CONSUMIDOR',2,5000,'BOLETO'),('NEGATIVO',4,1,'BOLETO')");
  const struct {
    const char* Cliente;
    double Valor;
    bool Aceita;
  } casos[] = {
      {"CONSUMIDOR", 150, true},    // the default customer, limit 0: never refused
      {"JOAO", 150, false},         // 900 + 150 above 1000
      {"JOAO", 100, true},          // exactly the limit
      {"PADRAO RICO", 150, false},  // any customer with a limit is checked
      {"NEGATIVO", 0, false},       // a negative limit refuses even 0,00
      {"NINGUEM", 99999, true},     // not registered
  };
  for (const auto& c : casos) {
    RoteiroDialogos r;
    EXPECT_EQ(VerificaLimiteCredito(SessaoDoPrograma(), QString::fromUtf8(c.Cliente), QStringLiteral("LOJA"), c.Valor), c.Aceita)
        << c.Cliente << " " << c.Valor;
    EXPECT_EQ(r.mensagens().size(), c.Aceita ? 0u : 1u) << c.Cliente;
  }
  {
    RoteiroDialogos r;
    VerificaLimiteCredito(SessaoDoPrograma(), QStringLiteral("NEGATIVO"), QStringLiteral("LOJA"), 0);
    EXPECT_EQ(r.ultima().titulo, "Operação Cancelada...");
    EXPECT_TRUE(r.ultima().texto.endsWith("limite de negativo, Será necessário regularizar isso Primeiro !!!"));
    VerificaLimiteCredito(SessaoDoPrograma(), QStringLiteral("JOAO"), QStringLiteral("LOJA"), 150);
    EXPECT_EQ(r.ultima().titulo, "Operação cancelada...");
  }
  // 100,00 of the debt in a form that does not count: accepted.
  p_.executa("update recpag set formapagamento='CHEQUE' where cliente='JOAO' and tipo=8");
  QString preco;
  EXPECT_TRUE(VerificaLimiteCredito(SessaoDoPrograma(), QStringLiteral("JOAO"), QStringLiteral("LOJA"), 150, &preco));
  EXPECT_EQ(preco, "C");
}

// A receivable counts once, by its company's form: with a form of its own and
// one of no company it is not counted twice, and another company's form of the
// same name does not decide for it.
TEST_F(FinanceiroTest, LimiteDeCreditoPelaFormaDaEmpresaDoRecebivel) {
  p_.executa("insert into formapag (descricao,empresa,DebitarLimiteCreditoCliente) values ('CARNE','LOJA','S'),"
             "('CARNE',null,'S'),('CREDIARIO','FILIAL','S'),('CREDIARIO',null,'N')");
  p_.executa("insert into recpag (cliente,empresa,tipo,valorprevisto,formapagamento) values "
             "('JOAO','LOJA',2,500,'CARNE'),('JOAO','LOJA',2,400,'CREDIARIO')");
  // 500 owed: 500 more reach the limit of 1000, a cent more is above it.
  for (const auto& [valor, aceita] : {std::pair{500.0, true}, {500.01, false}}) {
    RoteiroDialogos r;
    EXPECT_EQ(VerificaLimiteCredito(SessaoDoPrograma(), QStringLiteral("JOAO"), QStringLiteral("LOJA"), valor), aceita) << valor;
  }
}

// A customer whose trade name another shop's customer bears too (FILIAL's,
// entered first, with a limit of 100 and price list "F"): a sale of LOJA is
// judged by LOJA's customer's limit and takes its price list, where it was
// refused by FILIAL's limit and given FILIAL's list; a company with no row of
// its own takes the first entered.
TEST_F(FinanceiroTest, LimiteDeCreditoDoClienteDaEmpresaDoDocumento) {
  p_.executa("insert into cliente (fantasia,nome,limitecredito,preco,empresa) values "
             "('DUPLO','DUPLO DA FILIAL',100,'F','FILIAL'),('DUPLO','DUPLO DA LOJA',1000,'L','LOJA')");
  const struct {
    const char* Empresa;
    bool Aceita;
    const char* Preco;
  } casos[] = {{"LOJA", true, "L"}, {"FILIAL", false, "F"}, {"MATRIZ", false, "F"}};
  for (const auto& c : casos) {
    RoteiroDialogos r;
    QString preco;
    EXPECT_EQ(VerificaLimiteCredito(SessaoDoPrograma(), QStringLiteral("DUPLO"), QString::fromUtf8(c.Empresa), 500,
                                    &preco),
              c.Aceita)
        << c.Empresa;
    EXPECT_EQ(preco, QString::fromUtf8(c.Preco)) << c.Empresa;
  }
}

// The limit against the debt plus the sale, the debt with its cents: 969,82
// owed and 395,79 more are the limit of 1365,61 (1365,6100000000001 in double);
// a cent more is above it.
TEST_F(FinanceiroTest, LimiteDeCreditoNoCentavo) {
  p_.executa("update cliente set limitecredito=1365.61 where fantasia='JOAO'");
  p_.executa("insert into recpag (cliente,tipo,valorprevisto,formapagamento) values ('JOAO',2,969.82,'BOLETO')");
  for (const auto& [valor, aceita] : {std::pair{395.79, true}, {395.80, false}}) {
    RoteiroDialogos r;
    EXPECT_EQ(VerificaLimiteCredito(SessaoDoPrograma(), QStringLiteral("JOAO"), QStringLiteral("LOJA"), valor), aceita) << valor;
    EXPECT_EQ(r.mensagens().size(), aceita ? 0u : 1u) << valor;
  }
}

TEST_F(FinanceiroTest, FundosPerdidosECondicaoDoChamador) {
  p_.executa("insert into recpag (cliente,tipo,valorprevisto) values ('JOAO',8,10),('BORDER D''AVILA',2,10)");
  EXPECT_EQ(VerificaFundosPerdidos(SessaoDoPrograma(), QStringLiteral("JOAO")),
            "Cliente encontra-se com Vencimentos em Fundos Perdidos !!!");
  EXPECT_TRUE(VerificaFundosPerdidos(SessaoDoPrograma(), QStringLiteral("BORDER D'AVILA")).isEmpty());
  const struct {
    const char* Sql;
    const char* Condicao;
  } casos[] = {
      {"select * from recpag where cliente='BORDER D''AVILA' order by documento", "cliente='BORDER D''AVILA'"},
      {"SELECT * FROM recpag WHERE tipo=2 ORDER BY cliente", "tipo=2"},
      {"select * from recpag where historico='where x order y' and tipo=2 order by 1", "historico='where x order y' and tipo=2"},
      {"select * from recpag where cliente='A\\'B' order by 1", "cliente='A\\'B'"},
      {"select * from recpag where border_x=1", "border_x=1"},
      {"select * from recpag", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(CondicaoSqlChamador(QString::fromUtf8(c.Sql)), c.Condicao) << c.Sql;
}

TEST_F(FinanceiroTest, ValoresDoCompromisso) {
  const QDate hoje(2026, 6, 15);
  EXPECT_DOUBLE_EQ(ValorCompromissoDeposito(100, hoje.addDays(-10), false, hoje), 105.3);
  EXPECT_DOUBLE_EQ(ValorCompromissoDeposito(100, hoje, false, hoje), 100);
  EXPECT_DOUBLE_EQ(ValorCompromissoDeposito(100, hoje.addDays(3), false, hoje), 100);
  EXPECT_DOUBLE_EQ(ValorCompromissoDeposito(100, hoje.addDays(-10), true, hoje), 100);
  // At the cent once, a half cent above, as the accounts list shows it: 51,165
  // and 255,825 (both just below the half in double, printed 51,16 and 255,82).
  EXPECT_EQ(ValorCompromissoDeposito(50, hoje.addDays(-1), false, hoje), 51.17);
  EXPECT_EQ(ValorCompromissoDeposito(250, hoje.addDays(-1), false, hoje), 255.83);
}

// Marks none of which the caller lists: one left on another list's entry (a
// payable) leaves the caller's rows printed whole; a marked receivable deleted
// at another workstation meanwhile prints nothing, not the customer's other
// receivables as the commitment he signs.
TEST_F(FinanceiroTest, CompromissoDeDepositoComMarcaSumida) {
  p_.executa("insert into recpag (recno,empresa,documento,cliente,tipo,datavencimento,valorprevisto) values "
             "(921,'LOJA','VN-21-F01','JOAO',2,'2026-06-05',100),(922,'LOJA','VN-21-F02','JOAO',2,'2026-06-15',100),"
             "(923,'LOJA','VN-21-F03','JOAO',2,'2026-06-25',100),(924,'LOJA','CP-1','FORNEC',1,'2026-06-05',70)");
  const QString lista = QStringLiteral("select * from recpag where recno in (922,923) order by documento");
  TZConnection* tmp = EscolheConexao(&KvDb->Tmp, &KvDb->Rede);
  const QString marcas = TabelaMarcasFinanceiro(SessaoDoPrograma());
  const auto documentos = [&](const QStringList& Marcas) {
    ExecutaSql(QStringLiteral("delete from ") + marcas, tmp);
    for (const QString& m : Marcas)
      ExecutaSql(QStringLiteral("insert into ") + marcas + QStringLiteral(" (marca) values ('") + m + QStringLiteral("')"), tmp);
    RoteiroDialogos r;
    const CompromissoDeposito c = MontaCompromissoDeposito(SessaoDoPrograma(), lista, QStringLiteral("financeiro"));
    EXPECT_FALSE(c.Recusado) << r.textos().join(u'|').toStdString();
    QStringList d;
    if (c.Tabela.isEmpty()) return d;
    TZQuery z(tmp);
    AbreConsulta(&z, tmp, QStringLiteral("select Documento from ") + c.Tabela + QStringLiteral(" order by Documento"));
    for (z.First(); !z.Eof(); z.Next()) d << z.Fields(0)->AsString();
    z.Close();
    ExecutaSql(QStringLiteral("drop table if exists ") + c.Tabela, tmp);
    return d;
  };
  EXPECT_EQ(documentos({"924"}), (QStringList{"VN-21-F02", "VN-21-F03"}));
  EXPECT_EQ(documentos({"924", "923"}), QStringList{"VN-21-F03"});
  kvtest::DuasEstacoes duas(p_.amb);
  duas.B.executa(QStringLiteral("delete from recpag where recno=921"));
  EXPECT_EQ(documentos({"921"}), QStringList{});
  EXPECT_EQ(documentos({"924", "921"}), QStringList{});
  ExecutaSql(QStringLiteral("delete from ") + marcas, tmp);
}

// A customer whose name another shop's customer bears too (FILIAL's, entered
// first): each row of the commitment carries the document of its own company's
// customer, where every row carried FILIAL's.
TEST_F(FinanceiroTest, CompromissoDeDepositoComClienteDaEmpresaDoLancamento) {
  p_.executa("delete from cliente where fantasia='PEDRO'");
  p_.executa("insert into cliente (fantasia,nome,cpf,empresa) values ('PEDRO','PEDRO DA FILIAL','111.444.777-35',"
             "'FILIAL'),('PEDRO','PEDRO DA LOJA','529.982.247-25','LOJA')");
  p_.executa("insert into recpag (recno,empresa,documento,cliente,tipo,datavencimento,valorprevisto) values "
             "(931,'LOJA','VN-31-F01','PEDRO',2,'2026-06-25',100),(932,'FILIAL','VN-32-F01','PEDRO',2,'2026-06-25',100)");
  TZConnection* tmp = EscolheConexao(&KvDb->Tmp, &KvDb->Rede);
  ExecutaSql(QStringLiteral("delete from ") + TabelaMarcasFinanceiro(SessaoDoPrograma()), tmp);
  const CompromissoDeposito c = MontaCompromissoDeposito(
      SessaoDoPrograma(), QStringLiteral("select * from recpag where recno in (931,932)"), QStringLiteral("financeiro"));
  ASSERT_FALSE(c.Recusado);
  TZQuery z(tmp);
  AbreConsulta(&z, tmp, QStringLiteral("select concat_ws('|',Documento,clicpf) from ") + c.Tabela +
                            QStringLiteral(" order by Documento"));
  QStringList linhas;
  for (z.First(); !z.Eof(); z.Next()) linhas << z.Fields(0)->AsString();
  z.Close();
  ExecutaSql(QStringLiteral("drop table if exists ") + c.Tabela, tmp);
  EXPECT_EQ(linhas, (QStringList{"VN-31-F01|529.982.247-25", "VN-32-F01|111.444.777-35"}));
}

TEST_F(FinanceiroTest, CompromissoDeDepositoMarcasOrigemEPdf) {
  p_.executa("insert into recpag (recno,empresa,documento,cliente,tipo,datavencimento,datapagamento,valorprevisto) "
             "values (901,'LOJA','VN-1-F01','JOAO',2,'2026-06-05',null,100),"
             "(902,'LOJA','VN-1-F02','JOAO',2,'2026-06-15',null,100),"
             "(903,'LOJA','VN-1-F03','JOAO',4,'2026-06-01','2026-06-02',100),"
             "(904,'LOJA','VN-9-F01','BORDER D''AVILA',2,'2026-06-05',null,50)");
  const QString todos = QStringLiteral("select * from recpag where recno>900 order by documento");
  // Two customers: refused for the accounts screen, printed for the movement screen.
  {
    RoteiroDialogos r;
    const CompromissoDeposito c = MontaCompromissoDeposito(SessaoDoPrograma(), todos, QStringLiteral("financeiro"));
    EXPECT_TRUE(c.Recusado);
    EXPECT_TRUE(r.ultima().texto.endsWith(" o filtro ou marcação deve conter apenas um cliente selecionado !!!"));
  }
  TZConnection* tmp = EscolheConexao(&KvDb->Tmp, &KvDb->Rede);
  const CompromissoDeposito c = MontaCompromissoDeposito(SessaoDoPrograma(), todos, QStringLiteral("movimento"));
  ASSERT_FALSE(c.Recusado);
  EXPECT_EQ(c.Linhas, 4);
  TZQuery z(tmp);
  AbreConsulta(&z, tmp, QStringLiteral("select Documento,ValorPrevisto,empresarazaosocial,clifantasia,clicgc from ") +
                            c.Tabela + QStringLiteral(" order by Documento"));
  QStringList linhas;
  for (z.First(); !z.Eof(); z.Next())
    linhas << z.FieldByName(QStringLiteral("Documento"))->AsString() + u'=' +
                  QString::number(z.FieldByName(QStringLiteral("ValorPrevisto"))->AsFloat()) + u'|' +
                  z.FieldByName(QStringLiteral("empresarazaosocial"))->AsString() + u'|' +
                  z.FieldByName(QStringLiteral("clifantasia"))->AsString() + u'|' +
                  z.FieldByName(QStringLiteral("clicgc"))->AsString();
  z.Close();
  EXPECT_EQ(linhas, (QStringList{"VN-1-F01=105.3|LOJA MODELO LTDA|JOAO|", "VN-1-F02=100|LOJA MODELO LTDA|JOAO|",
                                 "VN-1-F03=100|LOJA MODELO LTDA|JOAO|",
                                 "VN-9-F01=52.65|LOJA MODELO LTDA|BORDER D'AVILA|12.345.678/0001-95"}));
  ExecutaSql(QStringLiteral("drop table if exists ") + c.Tabela, tmp);

  // Marks only (as whole numbers), then cleared; the run's table dropped; the
  // preview written as PDF.
  ExecutaSql(QStringLiteral("insert into ") + TabelaMarcasFinanceiro(SessaoDoPrograma()) +
                 QStringLiteral(" (marca) values ('901'),('904 or 1=1'),('903')"),
             tmp);
  // 901 and 903 marked on the accounts list (its grouping mark in front).
  p_.executa("update recpag set anexado=if(recno=903,'ZD','Z') where recno in (901,903)");
  QTemporaryDir pasta;
  QString pdf = pasta.filePath(QStringLiteral("compromisso.pdf"));
  int previas = 0;
  DefineJanelaRelatorioFast([&](TRLReport&, const kv::rel::Paginas& paginas) {
    ++previas;
    GravaPdf(paginas, pdf);
  });
  const QStringList antes = p_.linhas("show tables");
  ImprimeCompromissoDeposito(todos, QStringLiteral("financeiro"));
  DefineJanelaRelatorioFast({});
  EXPECT_EQ(previas, 1);
  EXPECT_EQ(ContaSql(QStringLiteral("select count(*) from ") + TabelaMarcasFinanceiro(SessaoDoPrograma()), tmp), "0");
  // Their rows lose the mark with the table (they kept "Z" for good, listed
  // first by every "Agrupar").
  EXPECT_EQ(p_.linhas("select concat(recno,':',anexado) from recpag where recno in (901,903) order by recno"),
            (QStringList{"901:", "903:D"}));
  const QString texto = textoPdfFinanceiro(pdf);
  EXPECT_TRUE(texto.contains("Compromisso de Deposito"));
  EXPECT_TRUE(texto.contains("VN-1-F01"));
  EXPECT_TRUE(texto.contains("105,30"));
  EXPECT_TRUE(texto.contains("VN-1-F03"));
  EXPECT_FALSE(texto.contains("VN-9-F01"));  // only the marks among the rows the caller lists
  EXPECT_TRUE(texto.contains("205,30"));     // the total
  // Without marks, the caller's condition: a customer named inside a literal.
  pdf = pasta.filePath(QStringLiteral("border.pdf"));
  DefineJanelaRelatorioFast([&](TRLReport&, const kv::rel::Paginas& paginas) { GravaPdf(paginas, pdf); });
  ImprimeCompromissoDeposito(QStringLiteral("select * from recpag where cliente='BORDER D''AVILA' order by documento"),
                             QStringLiteral("financeiro"));
  DefineJanelaRelatorioFast({});
  const QString border = textoPdfFinanceiro(pdf);
  EXPECT_TRUE(border.contains("BORDER D'AVILA"));
  EXPECT_TRUE(border.contains("52,65"));
  EXPECT_FALSE(border.contains("VN-1-F01"));
  // Nothing selected: told, and no work table left behind.
  RoteiroDialogos r;
  ImprimeCompromissoDeposito(QStringLiteral("select * from recpag where cliente='NINGUEM' order by documento"),
                             QStringLiteral("movimento"));
  EXPECT_TRUE(r.ultima().texto.endsWith(" não existem dados para serem impressos !!!"));
  EXPECT_EQ(p_.linhas("show tables"), antes);
}

// The routines work in the session they are given: on its connection (a
// temporary recpag only that connection sees stands in front of the shared
// one), with its workstation's mark table, its user beginning the refusals,
// whatever user, company and workstation the program holds now.
// The finance session is made from the program session it is given, whatever
// the program holds meanwhile: its user, company, workstation, module, rights
// and options, and the settings read from the database on the given session's
// shared connection (which alone sees an apportionment rule here).
TEST_F(FinanceiroTest, SessaoFeitaDaSessaoDoPrograma) {
  TZConnection outra;
  outra.Assign(KvDb->Rede);
  outra.Connect();
  for (const char* sql : {"create temporary table rateio_sombra like rateio",
                          "alter table rateio_sombra rename to rateio", "insert into rateio (recno) values (1)"})
    outra.ExecuteDirect(QString::fromUtf8(sql));
  ASSERT_TRUE(p_.linhas("select recno from rateio").isEmpty());
  SessaoPrograma s = SessaoDoPrograma();
  s.Empresa = QStringLiteral("FILIAL");
  s.Maquina = QStringLiteral("07");
  s.Modulo = QStringLiteral("MODULO DA SESSAO");
  s.Rede = s.Tmp = &outra;
  s.Direitos = QStringList{QStringLiteral("Direito-Da-Sessao")};
  s.OpcoesLocais = QStringList{QStringLiteral("Opcao-Da-Sessao")};
  s.EmpresasVisiveis = QStringList{QStringLiteral("FILIAL"), QStringLiteral("FILIAL")};
  s.EmpresasGrupo = QStringList{QStringLiteral("FILIAL"), QStringLiteral("LOJA")};
  s.Aparencia.Cor = 0x123456;
  s.Aparencia.CorFonte = 0x654321;
  const QString usuario = s.Apelido();
  kvtest::ProgramaAoContrario contrario;
  kvtest::GuardaGlobal visiveis(Variaveis->EmpresaVisivel, QStringList{QStringLiteral("OUTRA EMPRESA")});
  kvtest::GuardaGlobal grupo(Variaveis->EmpresaGrupo, QStringList{});
  const SessaoFinanceiro f = SessaoFinanceiroDoPrograma(s);
  EXPECT_EQ(QStringList({f.Apelido(), f.Empresa, f.Maquina, f.Modulo}),
            QStringList({usuario, QStringLiteral("FILIAL"), QStringLiteral("07"), QStringLiteral("MODULO DA SESSAO")}));
  EXPECT_EQ(f.Direitos, QStringList{QStringLiteral("direito-da-sessao")});
  EXPECT_EQ(f.OpcoesLocais, QStringList{QStringLiteral("opcao-da-sessao")});
  EXPECT_EQ(f.Rede, &outra);
  EXPECT_EQ(f.Tmp, &outra);
  EXPECT_TRUE(f.RateioExiste);
  EXPECT_EQ(f.EmpresasVisiveis, QStringList{QStringLiteral("FILIAL")});
  EXPECT_EQ(f.EmpresasGrupo, 2);
  EXPECT_EQ(f.CorSolida, TColor(0x123456));
  EXPECT_EQ(f.CorFonteSolida, TColor(0x654321));
}

TEST_F(FinanceiroTest, RotinasSeguemASessao) {
  p_.executa(
      "insert into recpag (recno,empresa,documento,cliente,tipo,datavencimento,valorprevisto) values "
      "(901,'LOJA','VN-1-F01','JOAO',2,'2026-06-15',1200)");
  TZConnection outra;
  outra.Assign(KvDb->Rede);
  outra.Connect();
  for (const char* sql :
       {"create temporary table recpag_sombra like recpag", "alter table recpag_sombra rename to recpag",
        "insert into recpag (recno,empresa,documento,cliente,tipo,datavencimento,valorprevisto,formapagamento) values "
        "(911,'LOJA','VN-7-F01','JOAO',8,'2026-06-15',10,'BOLETO'),"
        "(912,'LOJA','VN-8-F01','BORDER D''AVILA',2,'2026-06-15',20,'BOLETO')",
        "create temporary table marca07 (marca varchar(20))", "insert into marca07 values ('912')"})
    outra.ExecuteDirect(QString::fromUtf8(sql));
  SessaoPrograma s = SessaoDoPrograma();
  s.Rede = s.Tmp = &outra;
  s.Maquina = QStringLiteral("07");
  kvtest::ProgramaAoContrario contrario;
  RoteiroDialogos r;
  EXPECT_TRUE(VerificaLimiteCredito(s, QStringLiteral("JOAO"), QStringLiteral("LOJA"), 150));
  EXPECT_FALSE(VerificaLimiteCredito(s, QStringLiteral("JOAO"), QStringLiteral("LOJA"), 995));
  EXPECT_TRUE(r.ultima().texto.startsWith(s.Apelido() + ", este cliente está com limite de crédito estourado"))
      << r.ultima().texto.toStdString();
  EXPECT_FALSE(VerificaFundosPerdidos(s, QStringLiteral("JOAO")).isEmpty());
  EXPECT_EQ(TabelaMarcasFinanceiro(s), "marca07");
  const CompromissoDeposito c =
      MontaCompromissoDeposito(s, QStringLiteral("select * from recpag"), QStringLiteral("financeiro"));
  ASSERT_FALSE(c.Recusado);
  EXPECT_EQ(c.Linhas, 1);
  EXPECT_EQ(p_.linhas("select concat(Documento,'|',clifantasia) from " + c.Tabela),
            QStringList{"VN-8-F01|BORDER D'AVILA"});
  p_.executa("drop table if exists " + c.Tabela);
  outra.ExecuteDirect(QStringLiteral("delete from marca07"));
  EXPECT_TRUE(
      MontaCompromissoDeposito(s, QStringLiteral("select * from recpag where tipo>0"), QStringLiteral("financeiro"))
          .Recusado);
  EXPECT_TRUE(r.ultima().texto.startsWith(s.Apelido() + " o filtro ou marcação")) << r.ultima().texto.toStdString();
  const DadosCarta d = MontaCartaCobranca(s, QStringLiteral("JOAO"), QStringLiteral("Carta1"),
                                          QStringLiteral("select * from recpag order by documento"), false);
  ASSERT_EQ(d.Parcelas.size(), 1);
  EXPECT_EQ(d.Parcelas[0].Documento, "VN-7-F01");
  outra.Disconnect();
}

// A receivable whose cheque / card number takes the 30 characters the accounts hold:
// the collection letter's instalment carries it whole, where it printed its first 10.
TEST_F(FinanceiroTest, CartaDeCobrancaComChequeDoTamanhoDoCadastro) {
  const QString cheque = QStringLiteral("BB 001 AG 1234-5 CH 0001234567");
  ASSERT_EQ(cheque.size(), 30);
  p_.executa("insert into recpag (documento,cliente,tipo,datavencimento,valorprevisto,formapagamento,numerodocumento) "
             "values ('VN-1-F01','JOAO',2,'2026-05-05',100,'CHEQUE','" + cheque + "')");
  DefineExecucaoFormularioFortes([](std::shared_ptr<TFormularioImpressao> f, const QString&, int, const QString&) {
    f->FormClose();
  });
  ImprimeCartaCobranca(QStringLiteral("JOAO"), QStringLiteral("Carta1"),
                       QStringLiteral("select * from recpag where tipo=2 order by documento"), false);
  DefineExecucaoFormularioFortes({});
  TZConnection* tmp = EscolheConexao(&KvDb->Tmp, &KvDb->Rede);
  EXPECT_EQ(kvschema::Valor(tmp, QStringLiteral("select concat(documento,'|',cheque) from ") +
                                     NomeTabelaMaquina(QStringLiteral("tempparcela"))),
            QStringLiteral("VN-1-F01|") + cheque);
}

// A letter to a customer whose trade name another shop's customer bears too
// (FILIAL's, entered first) is addressed to the customer of the listed debts'
// company, where FILIAL's name and address went on LOJA's letters.
TEST_F(FinanceiroTest, CartaDeCobrancaAoClienteDaEmpresaDosDebitos) {
  p_.executa("insert into cliente (fantasia,nome,endereco,empresa) values ('ZECA','ZECA DA FILIAL','RUA F','FILIAL'),"
             "('ZECA','ZECA DA LOJA','RUA L','LOJA')");
  p_.executa("insert into recpag (documento,cliente,tipo,datavencimento,valorprevisto,empresa) values "
             "('ZL-1','ZECA',2,'2026-05-05',100,'LOJA'),('ZF-1','ZECA',2,'2026-05-05',100,'FILIAL')");
  const struct {
    const char *Documento, *Devedor, *Endereco;
  } casos[] = {{"ZL-1", "ZECA DA LOJA", "RUA L,"}, {"ZF-1", "ZECA DA FILIAL", "RUA F,"}};
  for (const auto& c : casos) {
    const DadosCarta d = MontaCartaCobranca(
        SessaoDoPrograma(), QStringLiteral("ZECA"), QStringLiteral("Carta1"),
        QStringLiteral("select * from recpag where documento='%1'").arg(QLatin1String(c.Documento)), false);
    ASSERT_EQ(d.Parcelas.size(), 1) << c.Documento;
    EXPECT_EQ(d.Devedor, QLatin1String(c.Devedor)) << c.Documento;
    EXPECT_TRUE(d.Endereco.startsWith(QLatin1String(c.Endereco))) << d.Endereco.toStdString();
  }
}

TEST_F(FinanceiroTest, CartasDeCobranca) {
  p_.executa("update configcalimo set CobCidadeEstado='SALVADOR - BA',CobEndereco='AV. SETE, 100',CobCep='40000-000',"
             "CobTelefone='7133334444',CobEmail='cobranca@loja.com',CobMensagemCarta='MENSAGEM LIVRE'");
  p_.executa("insert into recpag (documento,cliente,tipo,datavencimento,valorprevisto,formapagamento,numerodocumento) "
             "values ('VN-1-F01','Joao',2,'2026-05-05',100,'CHEQUE','123456'),"
             "('VN-1-F02','JOAO',2,'2026-05-20',50.5,'BOLETO',''),"
             "('VN-2-F01','OUTRO',2,'2026-05-20',70,'BOLETO','')");
  const QString sql = QStringLiteral("select * from recpag where tipo=2 order by documento");
  // The five texts: the free message in 1, 2, 4 and 5, never in 3.
  for (int k = 1; k <= 5; ++k) {
    const TextosCarta t = TextosCartaCobranca(QStringLiteral("Carta%1").arg(k), QStringLiteral("AV. SETE"),
                                              QStringLiteral("MENSAGEM LIVRE"));
    EXPECT_EQ(t.Tipo, QStringLiteral("Carta %1").arg(k));
    EXPECT_EQ(t.Corpo.contains("MENSAGEM LIVRE"), k != 3) << k;
    EXPECT_EQ(t.Corpo.contains("AV. SETE"), k <= 3) << k;
  }
  EXPECT_TRUE(TextosCartaCobranca(QStringLiteral("carta9"), QString(), QString()).Corpo.isEmpty());
  EXPECT_TRUE(TextosCartaCobranca(QStringLiteral("CARTA4"), QString(), QStringLiteral("M")).Corpo.endsWith(
      QString(36, u' ') + QStringLiteral("DEPARTAMENTO DE COBRANÇA")));

  // The rows of the customer whatever their case; the sender block by the flag.
  const DadosCarta d =
      MontaCartaCobranca(SessaoDoPrograma(), QStringLiteral("JOAO"), QStringLiteral("Carta1"), sql, false);
  ASSERT_EQ(d.Parcelas.size(), 2);
  EXPECT_DOUBLE_EQ(d.Total, 150.5);
  EXPECT_EQ(d.Devedor, "JOAO DA SILVA");
  EXPECT_EQ(d.Endereco, "RUA A, CENTRO, Cep:40000-000, Cid:SALVADOR, UF:BA, Fone Res: Fone Com:");
  EXPECT_EQ(d.Data, "SALVADOR - BA, Segunda 15 de Junho de 2026");
  const DadosCarta n =
      MontaCartaCobranca(SessaoDoPrograma(), QStringLiteral("NINGUEM"), QStringLiteral("Carta2"), sql, true);
  EXPECT_TRUE(n.Devedor.isEmpty());
  EXPECT_TRUE(n.Endereco.isEmpty());
  EXPECT_TRUE(n.Parcelas.isEmpty());

  // Printed: the form in the preview, written as PDF.
  QTemporaryDir pasta;
  QStringList textos;
  QList<bool> remetentes;
  DefineExecucaoFormularioFortes([&](std::shared_ptr<TFormularioImpressao> f, const QString& Modo, int,
                                     const QString&) {
    EXPECT_EQ(Modo, "V");
    auto* carta = dynamic_cast<TPrintCobranca*>(f.get());
    ASSERT_NE(carta, nullptr);
    remetentes << carta->QrRemetente->Visible;
    ASSERT_TRUE(carta->Relatorio()->Prepare());
    const QString pdf = pasta.filePath(QStringLiteral("carta%1.pdf").arg(textos.size()));
    ASSERT_TRUE(GravaPdf(carta->Relatorio()->Pages(), pdf));
    textos << textoPdfFinanceiro(pdf);
    f->FormClose();
  });
  ImprimeCartaCobranca(QStringLiteral("JOAO"), QStringLiteral("Carta1"), sql, true);
  ImprimeCartaCobranca(QStringLiteral("NINGUEM"), QStringLiteral("Carta3"), sql, false);
  DefineExecucaoFormularioFortes({});
  ASSERT_EQ(textos.size(), 2);
  EXPECT_EQ(remetentes, (QList<bool>{true, false}));
  const QString& carta = textos[0];
  for (const char* t : {"Carta 1", "JOAO DA SILVA", "VN-1-F01", "VN-1-F02", "123456", "100,00", "50,50", "150,50",
                        "Remetente:", "cobranca@loja.com", "MENSAGEM LIVRE", "Impresso pelo Kelvor Caixa"})
    EXPECT_TRUE(carta.contains(QString::fromUtf8(t))) << t;
  EXPECT_FALSE(carta.contains("VN-2-F01"));
  EXPECT_TRUE(textos[1].contains("Carta 3"));
  EXPECT_FALSE(textos[1].contains("Remetente:"));
}

}  // namespace
