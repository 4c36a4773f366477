// The dead archive against a whole schema: the condition of each group and
// direction, rows moved into the history with new keys and back, and a failure at
// each statement of a run leaving every table as it was.
#include <gtest/gtest.h>

#include "db/KvConnect.h"
#include "maintenance/MortoRegras.h"
#include "organizer/ClDentistaRegras.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvEstatisticasTeste.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

using namespace kv::arquivomorto;

namespace {

SelecaoArquivo selecao(GrupoArquivo g, bool restaurar = false) {
  SelecaoArquivo s;
  s.Grupo = g;
  s.Restaurar = restaurar;
  s.Inicio = QDate(2025, 1, 1);
  s.Fim = QDate(2025, 12, 31);
  return s;
}

TEST(MortoRegras, CondicaoDeCadaGrupoEDirecao) {
  struct Caso {
    const char* nome;
    SelecaoArquivo s;
    const char* condicao;
    const char* erro;
  };
  auto fin = selecao(GrupoArquivo::Financeiro);
  fin.Pagas = fin.Recebidas = fin.ApenasConciliado = true;
  fin.Empresa = QStringLiteral("LOJA 1");
  auto soConciliado = selecao(GrupoArquivo::Financeiro);
  soConciliado.ApenasConciliado = true;
  auto finVolta = selecao(GrupoArquivo::Financeiro, true);
  finVolta.Pagas = finVolta.Comissoes = finVolta.ApenasConciliado = true;
  auto todos = selecao(GrupoArquivo::Estoque);
  todos.TodosTipos = true;
  auto tipos = selecao(GrupoArquivo::Estoque);
  tipos.Tipos = {"C", "1", "T"};
  auto nenhum = selecao(GrupoArquivo::Estoque);
  auto dental = selecao(GrupoArquivo::Dental);
  dental.Tratamentos = dental.Laudo = true;
  auto dentalVolta = dental;
  dentalVolta.Restaurar = true;
  auto caixa = selecao(GrupoArquivo::Caixa);
  caixa.MovimentoCaixa = true;
  const Caso casos[] = {
      {"financeiro", fin,
       "(Tipo=3 or Tipo=4) and Conciliado='SIM' and DataPagamento>=:inicio and DataPagamento<=:fim and "
       "Empresa=:empresa",
       ""},
      {"só conciliado", soConciliado, "", "Defina primeiro o tipo de dados a Enviar para o Histórico"},
      {"financeiro volta", finVolta,
       "((Tipo=3 or Tipo=1) or (Tipo=6 or Tipo=5)) and ((DataPagamento>=:inicio and DataPagamento<=:fim) or "
       "DataPagamento is null)",
       ""},
      {"estoque todos", todos, "Data>=:inicio and Data<=:fim", ""},
      {"estoque tipos", tipos, "(Tipo='1' or Tipo='T' or Tipo='C') and Data>=:inicio and Data<=:fim", ""},
      {"estoque nenhum", nenhum, "", "Defina primeiro o tipo de dados (Venda, Compra, Pedido)"},
      {"dental", dental,
       "((Tipo=2) or (Tipo=4)) and Data>=:inicio and Data<=:fim and conclusao>=:inicioHora and conclusao<=:fimHora",
       ""},
      {"dental volta", dentalVolta, "((Tipo=2) or (Tipo=4)) and Data>=:inicio and Data<=:fim", ""},
      {"caixa", caixa, "DataEmissao>=:inicio and DataEmissao<=:fim", ""},
      {"produção", selecao(GrupoArquivo::Producao), "Tipo='Z' and Data>=:inicio and Data<=:fim", ""},
  };
  for (const Caso& k : casos) {
    const CondicaoArquivo c = CondicaoDoGrupo(k.s);
    EXPECT_EQ(c.Texto, QString::fromUtf8(k.condicao)) << k.nome;
    EXPECT_EQ(c.Erro.isEmpty(), !*k.erro) << k.nome;
    if (*k.erro) EXPECT_TRUE(c.Erro.startsWith(QString::fromUtf8(k.erro))) << k.nome;
  }
  EXPECT_EQ(CondicaoAgenda(dental).Parametros.value(0).Valor.toString(), u"2025-01-01 00:00:00");
}

class MortoTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    for (const char* t : {"recpag", "hstconta", "venda", "vendadet", "movihst", "dethst", "os", "osdet", "oshst",
                          "osdethst", "producao", "produtos", "matprima", "processo", "prodhst", "prodthst",
                          "matphst", "prochst", "segunda", "agnhst"})
      p_.executa(QStringLiteral("delete from ") + QLatin1String(t));
  }
  // The codes of a table's item lines, in order.
  QStringList itens(const char* Tabela) {
    return p_.linhas(QStringLiteral("select Codigo from %1 order by Codigo").arg(QLatin1String(Tabela)));
  }
  // The stock group's run over the sales and the service orders of the period.
  bool arquivaVendasEOrdens(bool Volta) {
    auto s = selecao(GrupoArquivo::Estoque, Volta);
    s.Tipos = {"0", "1"};
    return ExecutaArquivo(KvDb->Rede, s).Ok;
  }
  QString contagens(const QStringList& tabelas) {
    QStringList r;
    for (const QString& t : tabelas) r << t + u'=' + p_.valor(QStringLiteral("select count(*) from ") + t);
    return r.join(u' ');
  }

  kvtest::Partida p_;
  kvtest::GuardaLogin login_;
};

TEST_F(MortoTest, FinanceiroVaiComNovasChavesEVoltaExatamente) {
  p_.executa("insert into recpag (recno,Tipo,DataPagamento,Empresa,Conciliado,Documento) values "
             "(501,3,'2025-03-10','LOJA','SIM','A'),(502,4,'2025-04-10','OUTRA','SIM','B'),"
             "(503,3,'2026-01-10','LOJA','SIM','C'),(504,1,null,'LOJA','NAO','D'),(505,4,'2025-05-01','LOJA','NAO','E')");
  auto s = selecao(GrupoArquivo::Financeiro);
  s.Pagas = s.Recebidas = s.ApenasConciliado = true;
  s.Empresa = QStringLiteral("LOJA");
  ASSERT_TRUE(ExecutaArquivo(KvDb->Rede, s).Ok);
  EXPECT_EQ(p_.linhas("select Documento from hstconta order by Documento"), QStringList{"A"});
  EXPECT_EQ(p_.linhas("select Documento from recpag order by Documento"), (QStringList{"B", "C", "D", "E"}));
  EXPECT_NE(p_.valor("select recno from hstconta"), u"501");

  // The restore of paid entries brings back exactly them: the undated open entry
  // stays where it is (it never left), and nothing of another type comes.
  p_.executa("insert into hstconta (Tipo,DataPagamento,Empresa,Documento) values (2,null,'LOJA','F'),"
             "(1,null,'OUTRA','G')");
  for (const char* t : {"recpag", "hstconta"}) p_.executa(kvtest::SqlSemRecalculoDeEstatisticas(QLatin1String(t)));
  auto v = selecao(GrupoArquivo::Financeiro, true);
  v.Pagas = true;
  v.Empresa = QStringLiteral("LOJA");
  ASSERT_TRUE(ExecutaArquivo(KvDb->Rede, v).Ok);
  EXPECT_EQ(p_.linhas("select Documento from hstconta order by Documento"), (QStringList{"F", "G"}));
  EXPECT_EQ(p_.linhas("select Documento from recpag order by Documento"), (QStringList{"A", "B", "C", "D", "E"}));
  // Both tables' statistics count their rows at once.
  for (const char* t : {"recpag", "hstconta"}) {
    const QString e = p_.valor(kvtest::SqlLinhasNasEstatisticas(QLatin1String(t)));
    EXPECT_TRUE(kvtest::ContamAsLinhas(e)) << t << ' ' << qPrintable(e);
  }
}

// The archive works on the connection it is given: a temporary recpag only
// that connection sees stands in front of the shared one, and its rows are the
// ones that go to the history, while the program's connection would move the
// shared table's.
TEST_F(MortoTest, ArquivoSegueAConexaoDada) {
  p_.executa(
      "insert into recpag (Tipo,DataPagamento,Empresa,Conciliado,Documento) values "
      "(3,'2025-03-10','LOJA','SIM','DA REDE')");
  TZConnection outra;
  outra.Assign(KvDb->Rede);
  outra.Connect();
  outra.ExecuteDirect(QStringLiteral("create temporary table recpag like hstconta"));
  outra.ExecuteDirect(
      QStringLiteral("insert into recpag (Tipo,DataPagamento,Empresa,Conciliado,Documento) values "
                     "(3,'2025-03-11','LOJA','SIM','DA OUTRA')"));
  auto s = selecao(GrupoArquivo::Financeiro);
  s.Pagas = s.ApenasConciliado = true;
  ASSERT_TRUE(ExecutaArquivo(outra, s).Ok);
  EXPECT_EQ(p_.linhas("select Documento from hstconta"), QStringList{"DA OUTRA"});
  EXPECT_EQ(p_.linhas("select Documento from recpag"), QStringList{"DA REDE"});
  outra.Disconnect();
}

TEST_F(MortoTest, FalhaEmCadaComandoDeixaTudoComoEstava) {
  p_.executa("insert into venda (Tipo,Data,Empresa,Numero) values (1,'2025-02-01','LOJA','1'),(2,'2025-03-01','LOJA','2')");
  p_.executa("insert into vendadet (Tipo,Data,Empresa,Numero) values (1,'2025-02-01','LOJA','1'),"
             "(2,'2025-03-01','LOJA','2')");
  p_.executa("insert into os (Tipo,Data,Empresa,Numero) values (0,'2025-02-01','LOJA','7')");
  p_.executa("insert into osdet (Tipo,Data,Empresa,Numero) values (0,'2025-02-01','LOJA','7')");
  const QStringList tabelas = {"venda", "vendadet", "os", "osdet", "movihst", "dethst", "oshst", "osdethst"};
  const QString antes = contagens(tabelas);
  auto s = selecao(GrupoArquivo::Estoque);
  s.TodosTipos = true;
  for (int falha = 1;; ++falha) {
    int n = 0;
    kv::teste::defineFalhaLancamento([&](const QString& sql) {
      if (!sql.startsWith(u"insert") && !sql.startsWith(u"delete")) return 0;
      return ++n == falha ? 1054 : 0;  // an error no repetition cures
    });
    const ResultadoArquivo r = ExecutaArquivo(KvDb->Rede, s);
    kv::teste::defineFalhaLancamento({});
    if (r.Ok) {
      EXPECT_EQ(falha, 9) << "four pairs of statements";
      break;
    }
    EXPECT_FALSE(r.Tabela.isEmpty()) << falha;
    EXPECT_TRUE(r.Erro.startsWith(u'(' + r.Tabela + u')')) << qPrintable(r.Erro);
    EXPECT_EQ(contagens(tabelas), antes) << falha;
    ASSERT_LT(falha, 20);
  }
  EXPECT_EQ(contagens(tabelas),
            u"venda=0 vendadet=0 os=0 osdet=0 movihst=2 dethst=2 oshst=1 osdethst=1");
}

TEST_F(MortoTest, TiposMarcadosLevamSoOsSeus) {
  // Service orders and sales ticked: the letter kinds of the sales table stay.
  p_.executa("insert into venda (Tipo,Data,Empresa,Numero) values ('1','2025-02-01','LOJA','1'),"
             "('T','2025-02-01','LOJA','2'),('E','2025-02-01','LOJA','3'),('C','2025-02-01','LOJA','4')");
  p_.executa("insert into os (Tipo,Data,Empresa,Numero) values ('0','2025-02-01','LOJA','7')");
  auto s = selecao(GrupoArquivo::Estoque);
  s.Tipos = {"0", "1"};
  ASSERT_TRUE(ExecutaArquivo(KvDb->Rede, s).Ok);
  EXPECT_EQ(p_.linhas("select Numero from movihst"), QStringList{"1"});
  EXPECT_EQ(p_.linhas("select Numero from venda order by Numero"), (QStringList{"2", "3", "4"}));
  EXPECT_EQ(p_.valor("select count(*) from oshst"), u"1");
}

// A document moved by its kind takes all its lines, the ones given back in an
// exchange (X) or removed (R) and one dated another day among them, and brings
// them all back; another document's lines, of its number in another company
// too, stay where they are.
TEST_F(MortoTest, DocumentoLevaTodosOsSeusItensEOsTraz) {
  p_.executa("insert into venda (Tipo,Data,Empresa,Numero) values ('1','2025-02-01','LOJA','VN1'),"
             "('2','2025-02-01','LOJA','CP1'),('1','2026-01-05','OUTRA','VN1')");
  p_.executa("insert into vendadet (Tipo,Data,Empresa,Numero,Codigo) values ('1','2025-02-01','LOJA','VN1','A'),"
             "('X','2025-02-01','LOJA','VN1','B'),('R','2025-02-01','LOJA','VN1','C'),"
             "('1','2025-02-03','LOJA','VN1','D'),('2','2025-02-01','LOJA','CP1','E'),"
             "('1','2025-09-01','OUTRA','VN1','F')");
  p_.executa("insert into os (Tipo,Data,Empresa,Numero) values ('0','2025-02-01','LOJA','OS1')");
  p_.executa("insert into osdet (Tipo,Data,Empresa,Numero,Codigo) values ('0','2025-02-01','LOJA','OS1','G'),"
             "('R','2025-02-01','LOJA','OS1','H')");
  for (const bool volta : {false, true}) {
    SCOPED_TRACE(volta ? "volta" : "vai");
    ASSERT_TRUE(arquivaVendasEOrdens(volta));
    const QStringList vendidos{"A", "B", "C", "D"};
    EXPECT_EQ(itens(volta ? "vendadet" : "dethst"), volta ? (QStringList{"A", "B", "C", "D", "E", "F"}) : vendidos);
    EXPECT_EQ(itens(volta ? "dethst" : "vendadet"), volta ? QStringList{} : (QStringList{"E", "F"}));
    EXPECT_EQ(itens(volta ? "osdethst" : "osdet"), QStringList{});
    EXPECT_EQ(itens(volta ? "osdet" : "osdethst"), (QStringList{"G", "H"}));
    EXPECT_EQ(p_.linhas(QStringLiteral("select concat(Empresa,Numero) from %1 order by 1")
                            .arg(volta ? QStringLiteral("venda") : QStringLiteral("movihst"))),
              volta ? (QStringList{"LOJACP1", "LOJAVN1", "OUTRAVN1"}) : QStringList{"LOJAVN1"});
  }
}

// A document written without a company (null or blank) takes its lines written
// without one too, both ways: a null company matched no line, so the document
// went to the history and its lines stayed in the working tables, orphaned.
TEST_F(MortoTest, DocumentoSemEmpresaLevaSeusItens) {
  p_.executa("insert into venda (Tipo,Data,Empresa,Numero) values ('1','2025-02-01',null,'VN9'),"
             "('1','2025-02-01','','VN8')");
  p_.executa("insert into vendadet (Tipo,Data,Empresa,Numero,Codigo) values ('1','2025-02-01',null,'VN9','A'),"
             "('X','2025-02-01','','VN9','B'),('1','2025-02-01',null,'VN8','C'),('1','2025-02-01','LOJA','VN9','D')");
  p_.executa("insert into os (Tipo,Data,Empresa,Numero) values ('0','2025-02-01',null,'OS9')");
  p_.executa("insert into osdet (Tipo,Data,Empresa,Numero,Codigo) values ('0','2025-02-01',null,'OS9','E'),"
             "('R','2025-02-01',null,'OS9','F')");
  for (const bool volta : {false, true}) {
    SCOPED_TRACE(volta ? "volta" : "vai");
    ASSERT_TRUE(arquivaVendasEOrdens(volta));
    // Another company's line of the same number stays where it is.
    EXPECT_EQ(itens(volta ? "vendadet" : "dethst"),
              volta ? (QStringList{"A", "B", "C", "D"}) : (QStringList{"A", "B", "C"}));
    EXPECT_EQ(itens(volta ? "dethst" : "vendadet"), volta ? QStringList{} : QStringList{"D"});
    EXPECT_EQ(itens(volta ? "osdet" : "osdethst"), (QStringList{"E", "F"}));
    EXPECT_EQ(itens(volta ? "osdethst" : "osdet"), QStringList{});
  }
}

TEST_F(MortoTest, ProducaoLevaMateriaSemEmpresaEAgendaDaMeiaNoiteVai) {
  p_.executa("insert into producao (Tipo,Data,Empresa,Numero) values ('Z','2025-06-01','LOJA','P1')");
  p_.executa("insert into produtos (Tipo,Data,Empresa,Numero) values ('Z','2025-06-01','LOJA','P1')");
  p_.executa("insert into matprima (Numero,Empresa) values ('P1',null),('P1','LOJA'),('P1','OUTRA'),('P2','LOJA')");
  p_.executa("insert into processo (Numero,Empresa) values ('P1','LOJA')");
  ASSERT_TRUE(ExecutaArquivo(KvDb->Rede, selecao(GrupoArquivo::Producao)).Ok);
  EXPECT_EQ(p_.valor("select count(*) from matphst"), u"2");
  EXPECT_EQ(p_.linhas("select coalesce(Empresa,'-') from matprima order by Empresa"), (QStringList{"LOJA", "OUTRA"}));
  EXPECT_EQ(p_.valor("select count(*) from prochst"), u"1");
  EXPECT_EQ(p_.valor("select count(*) from prodhst"), u"1");
  EXPECT_EQ(p_.valor("select count(*) from prodthst"), u"1");

  p_.executa("insert into segunda (Data) values ('2025-01-01 00:00:00'),('2025-01-06 09:00:00')");
  auto a = selecao(GrupoArquivo::Dental);
  a.Agenda = true;
  ASSERT_TRUE(ExecutaArquivo(KvDb->Rede, a).Ok);
  // The slot of the first day's midnight is of the period.
  EXPECT_EQ(p_.valor("select count(*) from segunda"), u"0");
  EXPECT_EQ(p_.valor("select count(*) from agnhst"), u"2");
  a.Restaurar = true;
  ASSERT_TRUE(ExecutaArquivo(KvDb->Rede, a).Ok);
  // Each slot back to its weekday's table (1 January 2025 is a Wednesday).
  EXPECT_EQ(p_.linhas("select Data from segunda"), QStringList{"2025-01-06 09:00:00"});
  EXPECT_EQ(p_.linhas("select Data from quarta"), QStringList{"2025-01-01 00:00:00"});
}


// Two companies of the group number their patient records alike: archiving
// LOJA 1's record R1 takes its own details and photos (and those written
// without a company) and leaves LOJA 2's R1 whole in the working tables, where
// LOJA 2's record lost its lines and photos to the history; restoring brings
// back only what went.
TEST_F(MortoTest, TratamentoLevaSoOsDetalhesDaSuaEmpresa) {
  for (const char* t : {"radiog", "radiogdt", "fotorad", "radioghst", "radiogdthst", "fotoradhst"})
    p_.executa(QStringLiteral("delete from ") + QLatin1String(t));
  p_.executa("insert into radiog (Tipo,Data,conclusao,Empresa,Numero) values "
             "(2,'2025-06-02','2025-06-02 10:00','LOJA 1','R1'),(2,'2026-02-02','2026-02-02 10:00','LOJA 2','R1')");
  p_.executa("insert into radiogdt (Numero,Empresa,Ocorrencia) values ('R1','LOJA 1','UM'),('R1','LOJA 2','DOIS'),"
             "('R1',null,'SEM')");
  p_.executa("insert into fotorad (Numero,Empresa,Descricao) values ('R1','LOJA 1','UM'),('R1','LOJA 2','DOIS')");
  auto a = selecao(GrupoArquivo::Dental);
  a.Tratamentos = true;
  ASSERT_TRUE(ExecutaArquivo(KvDb->Rede, a).Ok);
  EXPECT_EQ(p_.linhas("select Empresa from radiog"), QStringList{"LOJA 2"});
  EXPECT_EQ(p_.linhas("select Ocorrencia from radiogdt"), QStringList{"DOIS"});
  EXPECT_EQ(p_.linhas("select Descricao from fotorad"), QStringList{"DOIS"});
  EXPECT_EQ(p_.linhas("select Ocorrencia from radiogdthst order by Ocorrencia"), (QStringList{"SEM", "UM"}));
  EXPECT_EQ(p_.linhas("select Descricao from fotoradhst"), QStringList{"UM"});

  a.Restaurar = true;
  ASSERT_TRUE(ExecutaArquivo(KvDb->Rede, a).Ok);
  EXPECT_EQ(contagens({"radiog", "radiogdt", "fotorad", "radioghst", "radiogdthst", "fotoradhst"}),
            u"radiog=2 radiogdt=3 fotorad=2 radioghst=0 radiogdthst=0 fotoradhst=0");
}

// A professional renamed while part of his agenda and records lay in the dead
// archive: once restored they come back under his new name, in his agenda and
// on his records, where they came back under the old one, which no professional
// has any more (and which the register's rename no longer reaches).
TEST_F(MortoTest, ProfissionalRenomeadoComDadosNoArquivoOsTrazComONovoNome) {
  for (const char* t : {"dentista", "radiog", "radiogdt", "radioghst", "radiogdthst"})
    p_.executa(QStringLiteral("delete from ") + QLatin1String(t));
  p_.executa("insert into dentista (id_dentista,nome) values (1,'DR ANA')");
  p_.executa("insert into segunda (Dentista,Data,Paciente) values ('DR ANA','2025-01-06 09:00:00','JOSE'),"
             "('DR LUIZ','2025-01-06 10:00:00','MARIA')");
  p_.executa("insert into radiog (Tipo,Data,conclusao,Empresa,Numero,Dentista) values "
             "(2,'2025-06-02','2025-06-02 10:00','LOJA','R1','DR ANA')");
  p_.executa("insert into radiogdt (Numero,Dentista) values ('R1','DR ANA')");
  auto a = selecao(GrupoArquivo::Dental);
  a.Agenda = a.Tratamentos = true;
  ASSERT_TRUE(ExecutaArquivo(KvDb->Rede, a).Ok);
  ASSERT_EQ(contagens({"segunda", "agnhst", "radiog", "radioghst", "radiogdthst"}),
            u"segunda=0 agnhst=2 radiog=0 radioghst=1 radiogdthst=1");

  // The register's save, as the screen renames him.
  const Dentista lido = LeDentistas(&KvDb->Rede).value(0);
  Dentista d = lido;
  d.Nome = QStringLiteral("DRA ANA");
  GravaDentista(&KvDb->Rede, QStringLiteral("BIA"), d, lido);

  a.Restaurar = true;
  ASSERT_TRUE(ExecutaArquivo(KvDb->Rede, a).Ok);
  const QList<SlotAgenda> agenda = AgendaDoDentista(&KvDb->Rede, 0, QStringLiteral("DRA ANA"));
  ASSERT_EQ(agenda.size(), 1);
  EXPECT_EQ(agenda.first().Paciente, u"JOSE");
  EXPECT_EQ(p_.linhas("select Dentista from segunda order by Data"), (QStringList{"DRA ANA", "DR LUIZ"}));
  for (const char* t : {"radiog", "radiogdt"})
    EXPECT_EQ(p_.valor(QStringLiteral("select group_concat(Dentista) from ") + QLatin1String(t)), u"DRA ANA") << t;
}

// Workstation 12 stores a production order and a dental treatment of the
// period, with their raw materials, processes, details and photos, while a0's
// archive runs: a0 waits for them and takes the order or the record whole into
// the history, where it listed the orders before they were there and then moved
// the order and its products but left its raw materials and processes (the
// record's details and photos) in the working tables, naming an order (a
// record) no longer there.
TEST_F(MortoTest, OrdemOuTratamentoGravadoEmOutraEstacaoDuranteOArquivoVaiInteiro) {
  for (const char* t : {"radiog", "radiogdt", "fotorad", "radioghst", "radiogdthst", "fotoradhst"})
    p_.executa(QStringLiteral("delete from ") + QLatin1String(t));
  kvtest::DuasEstacoes e(p_.amb);
  auto dental = selecao(GrupoArquivo::Dental);
  dental.Tratamentos = true;
  const struct {
    const char* nome;
    SelecaoArquivo s;
    QStringList outra, tabelas;
    const char* contagens;
  } casos[] = {
      {"produção",
       selecao(GrupoArquivo::Producao),
       {"insert into producao (Tipo,Data,Empresa,Numero) values ('Z','2025-06-02','LOJA','P2')",
        "insert into produtos (Tipo,Data,Empresa,Numero) values ('Z','2025-06-02','LOJA','P2')",
        "insert into matprima (Numero,Empresa) values ('P2','LOJA')",
        "insert into processo (Numero,Empresa) values ('P2','LOJA')"},
       {"producao", "produtos", "matprima", "processo", "prodhst", "prodthst", "matphst", "prochst"},
       "producao=0 produtos=0 matprima=0 processo=0 prodhst=1 prodthst=1 matphst=1 prochst=1"},
      {"tratamento",
       dental,
       {"insert into radiog (Tipo,Data,conclusao,Empresa,Numero) values (2,'2025-06-02','2025-06-02 10:00','LOJA','R2')",
        "insert into radiogdt (Numero) values ('R2')", "insert into fotorad (Numero) values ('R2')"},
       {"radiog", "radiogdt", "fotorad", "radioghst", "radiogdthst", "fotoradhst"},
       "radiog=0 radiogdt=0 fotorad=0 radioghst=1 radiogdthst=1 fotoradhst=1"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    ResultadoArquivo r;
    e.B.duranteTransacao(c.outra, [&] { r = ExecutaArquivo(*e.A.Rede, c.s); });
    ASSERT_TRUE(r.Ok) << qPrintable(r.Erro);
    EXPECT_EQ(contagens(c.tabelas), QString::fromUtf8(c.contagens));
  }
}

}  // namespace
