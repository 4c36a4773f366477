// The purchase history against a whole schema: the work tables with the documents of
// the period from the live and archive tables, their items and the instalments
// that paid for them.
#include <gtest/gtest.h>

#include "common/SessaoPrograma.h"
#include "customers/VidaHistoricoRegras.h"
#include "platform/KvRelatorioExporta.h"
#include "app/core/FrmVariaveis.h"
#include "reports/RelVidaCliente.h"
#include "common/UntFuncoesImpressao.h"
#include "tests/support/KvImpressoraPdfTeste.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvBancoQuery.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tests/support/KvPartidaTeste.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tests/support/KvConexaoCopiasTeste.h"

namespace {

TEST(VidaHistoricoRegras, ParcelaDoDocumento) {
  struct {
    const char *Documento, *Numero;
    bool Pertence;
  } casos[] = {{"12", "12", true},      {"12-F01", "12", true}, {"123-F01", "12", false},
               {"123", "12", false},    {"12F01", "12", false}, {"X12-F01", "12", false},
               {"VN-5-F01", "VN-5", true}};
  for (const auto& c : casos)
    EXPECT_EQ(ParcelaDoDocumentoVida(QString::fromLatin1(c.Documento), QString::fromLatin1(c.Numero)), c.Pertence)
        << c.Documento << " de " << c.Numero;
}

class VidaHistorico : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    for (const char* t : {"venda", "vendadet", "os", "osdet", "movihst", "dethst", "oshst", "osdethst", "radiog",
                          "radiogdt", "recpag", "hstconta"})
      p_.executa(QStringLiteral("delete from ") + QLatin1String(t));
    p_.executa("delete from formapag where descricao in ('BOLETO','CARTAO')");
    p_.executa("insert into formapag (descricao,administracao) values ('BOLETO',0),('CARTAO',3)");
    // Sales 12 and 123, a return, one outside the period and another customer's.
    p_.executa("insert into venda (empresa,numero,nf,cliente,tipo,data,total,descontototal,acrescimototal,vendedor,"
               "serie) values "
               "('LOJA','12','','ANA D''AVILA',1,'2026-06-10',90,0,0,'PEDRO','1'),"
               "('LOJA','123','','ANA D''AVILA',1,'2026-06-11',100,0,0,'PEDRO','1'),"
               "('LOJA','15','','ANA D''AVILA',7,'2026-06-12',20,0,0,'PEDRO','1'),"
               "('LOJA','99','','ANA D''AVILA',1,'2026-04-01',500,0,0,'PEDRO','1'),"
               "('LOJA','77','','ANA',1,'2026-06-10',700,0,0,'PEDRO','1')");
    p_.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,desconto,acrescimo) values "
               "('LOJA','12','P1','CAMISA',3,50,135,10,0),('LOJA','123','P2','CALCA',1,100,102,0,2)");
    // Lines removed from sale 12 and from the archived order H1, and the goods
    // the customer gave back in an exchange with them (kind X, or [Troca] in
    // the text): none was bought.
    p_.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,desconto,acrescimo,tipo,"
               "detalhada) values ('LOJA','12','P9','BONE',2,40,72,10,0,'R',''),"
               "('LOJA','12','P7','CINTO',1,60,54,10,0,'X','CINTO'),"
               "('LOJA','12','P6','LENCO',1,20,18,10,0,'0','LENCO [Troca]')");
    p_.executa("insert into dethst (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,detalhada) values "
               "('LOJA','H1','P8','MEIA',1,30,30,'R',''),('LOJA','H1','P5','LUVA',1,25,25,'X',''),"
               "('LOJA','H1','P4','TOUCA',1,15,15,'1','TOUCA [Troca]')");
    p_.executa("insert into os (empresa,numero,nf,cliente,tipo,data,total) values "
               "('LOJA','OS1','','ANA D''AVILA',0,'2026-06-13',40)");
    p_.executa("insert into movihst (empresa,numero,nf,cliente,tipo,data,total) values "
               "('LOJA','H1','','ANA D''AVILA',6,'2026-06-02',30)");
    p_.executa("insert into radiog (empresa,numero,cliente,tipo,data,total,descontototal,dentista) values "
               "('LOJA','R1','ANA D''AVILA','2','2026-06-03',300,0,'DRA LIA')");
    p_.executa("insert into radiogdt (numero,planosaude,ocorrencia,dente0,dente5,dente15,desconto,total) values "
               "('R1','PLANO','RESTAURACAO','11','16','48',10,300)");
    // 12: one paid, one open; 123 by card with a 3 % fee; OS1 only archived.
    p_.executa("insert into recpag (empresa,documento,cliente,tipo,formapagamento,datavencimento,valorprevisto,"
               "datapagamento,valorreal) values "
               "('LOJA','12-F01','ANA D''AVILA',1,'BOLETO','2026-07-10',45,'2026-07-09',45),"
               "('LOJA','12-F02','ANA D''AVILA',2,'BOLETO','2026-08-10',45,null,0),"
               "('LOJA','123-F01','ANA D''AVILA',1,'CARTAO','2026-07-11',97,'2026-07-11',97)");
    p_.executa("insert into hstconta (empresa,documento,cliente,tipo,formapagamento,datavencimento,valorprevisto,"
               "datapagamento,valorreal) values "
               "('LOJA','OS1-F01','ANA D''AVILA',1,'BOLETO','2026-06-13',20,'2026-06-20',20),"
               "('LOJA','OS1-F02','ANA D''AVILA',1,'BOLETO','2026-07-13',20,'2026-06-15',20)");
  }
  QList<QStringList> linhas(const QString& Sql) {
    TZConnection* tmp = EscolheConexao(&KvDb->Tmp, &KvDb->Rede);
    TZQuery z(tmp);
    QList<QStringList> r;
    if (!AbreConsulta(&z, tmp, Sql)) return r;
    for (z.First(); !z.Eof(); z.Next()) {
      QStringList l;
      for (int i = 0; i < z.FieldCount(); ++i) l << z.Fields(i)->AsString();
      r << l;
    }
    return r;
  }
  kvtest::Partida p_;
};

TEST_F(VidaHistorico, DocumentosItensEPagamentosDoPeriodo) {
  const TabelasHistoricoVida t = TabelasHistoricoDaMaquina(SessaoDoPrograma());
  QList<int> etapas;
  const TotaisHistoricoVida tot = MontaHistoricoVida(SessaoDoPrograma(), t, QStringLiteral("ANA D'AVILA"), QDate(2026, 6, 1),
                                                     QDate(2026, 6, 30), [&](int e) { etapas << e; });
  EXPECT_EQ(etapas, (QList<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(double(tot.Vendas), 190.0);
  EXPECT_EQ(double(tot.Devolucoes), 20.0);
  EXPECT_EQ(double(tot.Os), 40.0);
  EXPECT_EQ(double(tot.Pedidos), 30.0);
  EXPECT_EQ(double(tot.Tratamentos), 300.0);
  EXPECT_EQ(tot.Documentos, 6);

  // Per document: its discounts (10 % of 3 at 50,00: the 15,00 its total
  // lacks), surcharge, and the instalments' forecast and received sums.
  EXPECT_EQ(linhas("select documento,round(descontos,2),round(ifnull(acrescimo,0),2),round(ifnull(TotalPagamentosPrevisto,0),2),"
                   "round(ifnull(TotalPagamentosRealizado,0),2) from " + t.Sangria + " order by documento"),
            (QList<QStringList>{{"12", "15", "0", "90", "45"},
                                {"123", "0", "2", "100", "100"},
                                {"15", "0", "0", "0", "0"},
                                {"H1", "0", "0", "0", "0"},
                                {"OS1", "0", "0", "40", "40"},
                                {"R1", "10", "0", "0", "0"}}));
  // Document 12 collects its own two instalments, not 123-F01; the card's 97,00
  // is listed as 100,00; the archived ones come in payment-date order.
  EXPECT_EQ(linhas("select custoprincipal,formapagamento,data,round(valorprevisto,2),ifnull(datapagamento,''),"
                   "round(ifnull(valorreal,0),2) from " + t.Receber + " order by recno"),
            (QList<QStringList>{{"12", "BOLETO", "10/07/2026", "45", "2026-07-09", "45"},
                                {"12", "BOLETO", "10/08/2026", "45", "", "0"},
                                {"123", "CARTAO", "11/07/2026", "100", "2026-07-11", "100"},
                                {"OS1", "BOLETO", "13/07/2026", "20", "2026-06-15", "20"},
                                {"OS1", "BOLETO", "13/06/2026", "20", "2026-06-20", "20"}}));
  EXPECT_EQ(linhas("select formapagamento,round(entrada,2),round(saida,2) from " + t.FPagar + " order by recno"),
            (QList<QStringList>{{"BOLETO", "130", "85"}, {"CARTAO", "100", "100"}, {"Total Geral", "230", "185"}}));
  // Items: the treatment's three teeth are its quantity; the lines removed from
  // 12 and H1 and the goods given back with them are none, nor is their
  // discount counted in 12's above.
  EXPECT_EQ(linhas("select documento,codigo,round(qtdeentrada,2),round(valorentrada,2),round(valorsaida,2),"
                   "round(desconto,2) from " + t.Moviment + " order by recno"),
            (QList<QStringList>{{"R1", "PLANO", "3", "310", "300", "10"},
                                {"12", "P1", "3", "50", "135", "15"},
                                {"123", "P2", "1", "100", "102", "0"}}));
}

// Two stores of the group each number their own sales: the customer's sale 55
// of each, with its item and instalment, is listed with its own only.
TEST_F(VidaHistorico, MesmoNumeroEmDuasEmpresas) {
  p_.executa("insert into venda (empresa,numero,nf,cliente,tipo,data,total,descontototal,acrescimototal,vendedor,"
             "serie) values ('LOJA','55','','ANA D''AVILA',1,'2026-06-20',80,0,0,'PEDRO','1'),"
             "('OUTRA','55','','ANA D''AVILA',1,'2026-06-21',60,0,0,'PEDRO','1')");
  p_.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,desconto,acrescimo) values "
             "('LOJA','55','P3','JAQUETA',1,80,80,0,0),('OUTRA','55','P4','SAPATO',1,60,60,0,0)");
  p_.executa("insert into recpag (empresa,documento,cliente,tipo,formapagamento,datavencimento,valorprevisto,"
             "datapagamento,valorreal) values "
             "('LOJA','55-F01','ANA D''AVILA',2,'BOLETO','2026-07-20',80,null,0),"
             "('OUTRA','55-F01','ANA D''AVILA',2,'CARTAO','2026-07-21',58.2,null,0)");
  const TabelasHistoricoVida t = TabelasHistoricoDaMaquina(SessaoDoPrograma());
  const QDate de(2026, 6, 15), ate(2026, 6, 30);
  const TotaisHistoricoVida tot = MontaHistoricoVida(SessaoDoPrograma(), t, QStringLiteral("ANA D'AVILA"), de, ate);
  EXPECT_EQ(tot.Documentos, 2);
  TRelVidaCliente rel(SessaoDoPrograma(), t, tot, QStringLiteral("LOJA DO TESTE"),
                      SubtituloHistoricoVida(QStringLiteral("ANA D'AVILA"), de, ate));
  ASSERT_TRUE(rel.Relatorio->Prepare());
  const QString texto = kv::rel::TextoDasPaginas(rel.Relatorio->Pages());
  // Each item printed once, under its own document; each instalment's form
  // once there and once in the sums per form.
  const std::pair<const char*, qsizetype> vezes[] = {{"JAQUETA", 1}, {"SAPATO", 1}, {"BOLETO", 2}, {"CARTAO", 2}};
  for (const auto& [s, n] : vezes)
    EXPECT_EQ(texto.count(QString::fromUtf8(s)), n) << s << "\n" << texto.toStdString();
  const qsizetype jaqueta = texto.indexOf(QStringLiteral("JAQUETA")), sapato = texto.indexOf(QStringLiteral("SAPATO"));
  EXPECT_LT(jaqueta, sapato);
  EXPECT_LT(jaqueta, texto.indexOf(QStringLiteral("BOLETO")));
  EXPECT_LT(texto.indexOf(QStringLiteral("BOLETO")), sapato);
  EXPECT_LT(sapato, texto.indexOf(QStringLiteral("CARTAO")));
}

// A dental record lists its own company's lines: record R5 of each store, and
// R6 of this store whose number the other store gave another patient, each
// with its own line only; a line written without its company still goes with
// its number.
TEST_F(VidaHistorico, RegistroDentalDeCadaEmpresa) {
  p_.executa("insert into radiog (empresa,numero,cliente,tipo,data,total,descontototal,dentista) values "
             "('LOJA','R5','ANA D''AVILA','2','2026-06-20',100,0,'DRA LIA'),"
             "('OUTRA','R5','ANA D''AVILA','2','2026-06-21',200,0,'DR RUI'),"
             "('LOJA','R6','ANA D''AVILA','2','2026-06-22',50,0,'DRA LIA'),"
             "('OUTRA','R6','BETO','2','2026-06-22',70,0,'DR RUI')");
  p_.executa("insert into radiogdt (empresa,numero,planosaude,ocorrencia,dente0,desconto,total) values "
             "('LOJA','R5','PLANO','LIMPEZA','11',0,100),('OUTRA','R5','PLANO','CANAL','21',0,200),"
             "('LOJA','R6','PLANO','EXTRACAO','31',0,50),('OUTRA','R6','PLANO','CLAREAMENTO','41',0,70),"
             "(null,'R6','PLANO','RAIO X','',0,0)");
  const TabelasHistoricoVida t = TabelasHistoricoDaMaquina(SessaoDoPrograma());
  MontaHistoricoVida(SessaoDoPrograma(), t, QStringLiteral("ANA D'AVILA"), QDate(2026, 6, 15), QDate(2026, 6, 30));
  EXPECT_EQ(linhas("select documento,empresa,descricao from " + t.Moviment +
                   " where documento in ('R5','R6') order by documento,empresa,descricao"),
            (QList<QStringList>{{"R5", "LOJA", "LIMPEZA"},
                                {"R5", "OUTRA", "CANAL"},
                                {"R6", "LOJA", "EXTRACAO"},
                                {"R6", "LOJA", "RAIO X"}}));
}

// The gathering reads the shared database of the session it is given (copies of
// the sales and instalments only its connection sees) and fills the work tables
// of its workstation, whatever workstation, user and company the program holds.
TEST_F(VidaHistorico, HistoricoSegueASessao) {
  kvtest::ConexaoComCopias outra({"venda", "recpag"});
  outra.executa("update venda set total=total*2");
  outra.executa("update recpag set formapagamento='CARTAO'");
  SessaoPrograma sessao = SessaoDoPrograma();
  sessao.Rede = outra.conexao();
  kvtest::ProgramaAoContrario contrario;
  const TabelasHistoricoVida t = TabelasHistoricoDaMaquina(sessao);
  EXPECT_EQ(t.Receber, "tempreceber" + sessao.TabelaMaquina(""));
  const TotaisHistoricoVida tot =
      MontaHistoricoVida(sessao, t, QStringLiteral("ANA D'AVILA"), QDate(2026, 6, 1), QDate(2026, 6, 30));
  EXPECT_EQ(double(tot.Vendas), 380.0);
  EXPECT_EQ(double(tot.Devolucoes), 40.0);
  EXPECT_EQ(linhas("select distinct formapagamento from " + t.Receber + " where custoprincipal like '12%'"),
            QList<QStringList>{{"CARTAO"}});
}

// A form written apart only in case, accents or trailing blanks is one line of
// the forms' sums, named as first met.
TEST_F(VidaHistorico, FormasSomadasComoOBancoAgrupa) {
  p_.executa("update recpag set formapagamento='Boleto ' where documento='12-F02'");
  p_.executa("update hstconta set formapagamento='boléto' where documento='OS1-F01'");
  const TabelasHistoricoVida t = TabelasHistoricoDaMaquina(SessaoDoPrograma());
  MontaHistoricoVida(SessaoDoPrograma(), t, QStringLiteral("ANA D'AVILA"), QDate(2026, 6, 1), QDate(2026, 6, 30));
  EXPECT_EQ(linhas("select formapagamento,round(entrada,2),round(saida,2) from " + t.FPagar + " order by recno"),
            (QList<QStringList>{{"BOLETO", "130", "85"}, {"CARTAO", "100", "100"}, {"Total Geral", "230", "185"}}));
}

// A card's instalments grossed up by its fee at the cent once, as the receipt
// gives them, in each row and in the sums: 1,24 at 3,5 % is 1,28 (kept at four
// places it was 1,2850 and printed 1,29; two of them summed 2,57).
TEST_F(VidaHistorico, PagamentosComTaxaNoCentavo) {
  p_.executa("update formapag set administracao=3.5 where descricao='CARTAO'");
  p_.executa("update recpag set valorprevisto=1.24,valorreal=1.24 where documento='123-F01'");
  p_.executa("insert into recpag (empresa,documento,cliente,tipo,formapagamento,datavencimento,valorprevisto,"
             "datapagamento,valorreal) values "
             "('LOJA','123-F02','ANA D''AVILA',2,'CARTAO','2026-08-11',1.24,null,0)");
  const TabelasHistoricoVida t = TabelasHistoricoDaMaquina(SessaoDoPrograma());
  MontaHistoricoVida(SessaoDoPrograma(), t, QStringLiteral("ANA D'AVILA"), QDate(2026, 6, 1), QDate(2026, 6, 30));
  EXPECT_EQ(linhas("select round(valorprevisto,4),round(ifnull(valorreal,0),4) from " + t.Receber +
                   " where custoprincipal='123' order by recno"),
            (QList<QStringList>{{"1,28", "1,28"}, {"1,28", "0"}}));
  EXPECT_EQ(linhas("select round(TotalPagamentosPrevisto,4),round(TotalPagamentosRealizado,4) from " + t.Sangria +
                   " where documento='123'"),
            (QList<QStringList>{{"2,56", "1,28"}}));
  EXPECT_EQ(linhas("select formapagamento,round(entrada,4),round(saida,4) from " + t.FPagar + " order by recno"),
            (QList<QStringList>{{"BOLETO", "130", "85"}, {"CARTAO", "2,56", "1,28"}, {"Total Geral", "132,56", "86,28"}}));
}

// A second run starts from empty work tables.
TEST_F(VidaHistorico, SegundaExecucaoComecaDoZero) {
  const TabelasHistoricoVida t = TabelasHistoricoDaMaquina(SessaoDoPrograma());
  MontaHistoricoVida(SessaoDoPrograma(), t, QStringLiteral("ANA D'AVILA"), QDate(2026, 6, 1), QDate(2026, 6, 30));
  const TotaisHistoricoVida tot = MontaHistoricoVida(SessaoDoPrograma(), t, QStringLiteral("ANA D'AVILA"), QDate(2026, 6, 10),
                                                     QDate(2026, 6, 10));
  EXPECT_EQ(tot.Documentos, 1);
  EXPECT_EQ(linhas("select count(*) from " + t.Receber), (QList<QStringList>{{"2"}}));
  EXPECT_EQ(linhas("select formapagamento from " + t.FPagar + " order by recno"),
            (QList<QStringList>{{"BOLETO"}, {"Total Geral"}}));
}

// More documents than one statement writes: every document keeps its own
// item and instalment, in the documents' order, and the forms' total holds all.
TEST_F(VidaHistorico, MuitosDocumentosGravadosEmLotes) {
  p_.executa("insert into venda (empresa,numero,nf,cliente,tipo,data,total) select 'LOJA',concat('N',seq),'','BIA',1,"
             "date_add('2026-01-01',interval seq day),100 from seq_1_to_300");
  p_.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total) select 'LOJA',"
             "concat('N',seq),concat('P',seq),'ITEM',1,100,100 from seq_1_to_300");
  p_.executa("insert into recpag (empresa,documento,cliente,tipo,formapagamento,datavencimento,valorprevisto) select "
             "'LOJA',concat('N',seq,'-F01'),'BIA',2,'BOLETO',date_add('2026-02-01',interval seq day),seq from "
             "seq_1_to_300");
  const TabelasHistoricoVida t = TabelasHistoricoDaMaquina(SessaoDoPrograma());
  const TotaisHistoricoVida tot =
      MontaHistoricoVida(SessaoDoPrograma(), t, QStringLiteral("BIA"), QDate(2026, 1, 1), QDate(2026, 12, 31));
  EXPECT_EQ(tot.Documentos, 300);
  EXPECT_EQ(linhas("select count(*),sum(s.documento=concat('N',s.recno-m.r+1)) from " + t.Sangria +
                   " s,(select min(recno) r from " + t.Sangria + ") m"),
            (QList<QStringList>{{"300", "300"}}));
  // Each document's instalment (its own value) and item, in the same order.
  EXPECT_EQ(linhas("select count(*),sum(concat('N',round(valorprevisto))=custoprincipal) from " + t.Receber),
            (QList<QStringList>{{"300", "300"}}));
  EXPECT_EQ(linhas("select count(*),sum(concat('P',substring(documento,2))=codigo) from " + t.Moviment),
            (QList<QStringList>{{"300", "300"}}));
  EXPECT_EQ(linhas("select round(TotalPagamentosPrevisto,2) from " + t.Sangria + " where documento='N250'"),
            (QList<QStringList>{{"250"}}));
  EXPECT_EQ(linhas("select formapagamento,round(entrada,2) from " + t.FPagar + " order by recno"),
            (QList<QStringList>{{"BOLETO", "45150"}, {"Total Geral", "45150"}}));
}

// The report reads the session's work database and follows its workstation's
// yellow, whatever the program holds: the forms of payment come from a table
// only the session's connection sees.
TEST_F(VidaHistorico, RelatorioSegueASessao) {
  const TabelasHistoricoVida t = TabelasHistoricoDaMaquina(SessaoDoPrograma());
  MontaHistoricoVida(SessaoDoPrograma(), t, QStringLiteral("ANA D'AVILA"), QDate(2026, 6, 1), QDate(2026, 6, 30));
  TZConnection outra;
  outra.Assign(*EscolheConexao(&KvDb->Tmp, &KvDb->Rede));
  outra.Connect();
  outra.ExecuteDirect(QStringLiteral("create temporary table %1 (recno int, formapagamento varchar(30), entrada "
                                     "double, saida double)")
                          .arg(t.FPagar));
  outra.ExecuteDirect(QStringLiteral("insert into %1 values (1,'PIX DA SESSAO',5,5)").arg(t.FPagar));
  SessaoPrograma sessao = SessaoDoPrograma();
  sessao.Tmp = &outra;
  sessao.OpcoesLocais = {QStringLiteral("imprimeamarelo")};
  kvtest::ProgramaAoContrario contrario;
  TRelVidaCliente rel(sessao, t, TotaisHistoricoVida{}, QStringLiteral("LOJA"), QString());
  for (const char* banda : {"PagamentosTitulo", "PagamentosLinhas"}) {
    auto* b = dynamic_cast<TRLBand*>(rel.Relatorio->FindChild(QString::fromLatin1(banda)));
    ASSERT_NE(b, nullptr) << banda;
    EXPECT_EQ(b->Color, TColor(15925247)) << banda;
  }
  auto* formas = dynamic_cast<TRLMemo*>(rel.Relatorio->FindChild(QStringLiteral("Formas")));
  ASSERT_NE(formas, nullptr);
  EXPECT_TRUE(formas->Lines.join(u'\n').contains(QStringLiteral("PIX DA SESSAO")))
      << formas->Lines.join(u'\n').toStdString();
  outra.Disconnect();
}

}  // namespace

// The payments print on light yellow only where the workstation asks for it.
TEST_F(VidaHistorico, PagamentosEmAmareloSoComAOpcaoDaMaquina) {
  const TabelasHistoricoVida t = TabelasHistoricoDaMaquina(SessaoDoPrograma());
  MontaHistoricoVida(SessaoDoPrograma(), t, QStringLiteral("ANA D'AVILA"), QDate(2026, 6, 1), QDate(2026, 6, 30));
  const QStringList antes = Variaveis->ListaConfigLocal;
  for (const bool amarelo : {true, false}) {
    SCOPED_TRACE(amarelo);
    Variaveis->ListaConfigLocal = antes;
    Variaveis->ListaConfigLocal.removeAll(QStringLiteral("imprimeamarelo"));
    if (amarelo) Variaveis->ListaConfigLocal << QStringLiteral("imprimeamarelo");
    TRelVidaCliente rel(SessaoDoPrograma(), t, TotaisHistoricoVida{}, QStringLiteral("LOJA"), QString());
    for (const char* banda : {"PagamentosTitulo", "PagamentosLinhas"}) {
      auto* b = dynamic_cast<TRLBand*>(rel.Relatorio->FindChild(QString::fromLatin1(banda)));
      ASSERT_NE(b, nullptr) << banda;
      EXPECT_EQ(b->Color, amarelo ? TColor(15925247) : clNone) << banda;
    }
  }
  Variaveis->ListaConfigLocal = antes;
}

// The report over the gathered tables: each document with its own items and
// payments under it, and the totals at the end.
TEST_F(VidaHistorico, RelatorioMostraDocumentosItensEPagamentos) {
  const TabelasHistoricoVida t = TabelasHistoricoDaMaquina(SessaoDoPrograma());
  const QDate de(2026, 6, 1), ate(2026, 6, 30);
  const TotaisHistoricoVida tot = MontaHistoricoVida(SessaoDoPrograma(), t, QStringLiteral("ANA D'AVILA"), de, ate);
  TRelVidaCliente rel(SessaoDoPrograma(), t, tot, QStringLiteral("LOJA DO TESTE"),
                      SubtituloHistoricoVida(QStringLiteral("ANA D'AVILA"), de, ate));
  ASSERT_TRUE(rel.Relatorio->Prepare());
  const QString texto = kv::rel::TextoDasPaginas(rel.Relatorio->Pages());
  for (const char* s : {"Histórico de Compras do Cliente", "LOJA DO TESTE",
                        "(Cliente=ANA D'AVILA)(Venda)(O.S.)(Ped.Cli.)(Data>=01/06/2026)(Data<=30/06/2026)", "CAMISA",
                        "RESTAURACAO", "CARTAO", "Total Geral", "190,00", "300,00"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();
  // Each item's surcharge and each payment's account have their column.
  for (const char* s : {"Descrição do Produto", "Acréscimos R$", "Conta Corrente", "Valor Pago", "Doc:", "Vend/Func",
                        "Acrés:", "Ordem de Serviço:", "Devolução:", "Tratamento:", "Orçamento:"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s;
  EXPECT_NE(rel.Relatorio->FindChild(QStringLiteral("ItAcrescimo")), nullptr);
  EXPECT_NE(rel.Relatorio->FindChild(QStringLiteral("PgConta")), nullptr);
  // 123's card payment follows 123, after 12's two instalments.
  const qsizetype calca = texto.indexOf(QStringLiteral("CALCA")), camisa = texto.indexOf(QStringLiteral("CAMISA")),
                  cartao = texto.indexOf(QStringLiteral("CARTAO"));
  EXPECT_LT(camisa, calca);
  EXPECT_LT(calca, cartao);

  // Printed: a sound PDF whose text carries the documents and totals.
  kvtest::ImpressoraPdf pdf;
  TRelVidaCliente impresso(SessaoDoPrograma(), t, tot, QStringLiteral("LOJA DO TESTE"),
                           QStringLiteral("(Cliente=ANA D'AVILA)"));
  ImprimeVisualizaRelatorio(nullptr, impresso.Relatorio.get(), nullptr, nullptr, nullptr, QStringLiteral("P"));
  ASSERT_EQ(pdf.trabalhos().size(), 1);
  const QString doPdf = kvtest::ImpressoraPdf::texto(pdf.trabalhos().first());
  for (const char* s : {"Histórico de Compras do Cliente", "CAMISA", "Total Geral", "230,00", "185,00"})
    EXPECT_TRUE(doPdf.contains(QString::fromUtf8(s))) << s << "\n" << doPdf.toStdString();
}

// The customer's documents with what their registers hold at full length (a sale's
// and an archived order's typed invoice number of 25 characters, a health plan of
// 20, a dentist's name of 50) go whole into the history's work tables, where the
// whole history was refused and nothing listed.
TEST_F(VidaHistorico, TextosDoTamanhoDosCadastros) {
  const QString nf = QStringLiteral("NF 000123456 SERIE 001-AB");
  const QString plano = QStringLiteral("BRADESCO DENTAL PLUS");
  const QString dentista = QStringLiteral("DRA MARIA APARECIDA DOS SANTOS FERREIRA DE ALMEIDA");
  ASSERT_EQ(nf.size(), 25);
  ASSERT_EQ(plano.size(), 20);
  ASSERT_EQ(dentista.size(), 50);
  p_.executa("update venda set nf='" + nf + "' where numero='123'");
  p_.executa("update movihst set nf='" + nf + "' where numero='H1'");
  p_.executa("update radiog set dentista='" + dentista + "' where numero='R1'");
  p_.executa("update radiogdt set planosaude='" + plano + "' where numero='R1'");
  const TabelasHistoricoVida t = TabelasHistoricoDaMaquina(SessaoDoPrograma());
  TotaisHistoricoVida tot;
  EXPECT_NO_THROW(tot = MontaHistoricoVida(SessaoDoPrograma(), t, QStringLiteral("ANA D'AVILA"), QDate(2026, 6, 1),
                                           QDate(2026, 6, 30)));
  EXPECT_EQ(tot.Documentos, 6);
  EXPECT_EQ(linhas("select documento,ifnull(notafiscal,''),ifnull(vendedor,'') from " + t.Sangria +
                   " where documento in ('123','H1','R1') order by documento"),
            (QList<QStringList>{{"123", nf, "PEDRO"}, {"H1", nf, ""}, {"R1", "", dentista}}));
  EXPECT_EQ(linhas("select codigo from " + t.Moviment + " where documento='R1'"), (QList<QStringList>{{plano}}));
}
