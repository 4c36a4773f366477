// The repairs of the start-up maintenance, the small routines of the structuring
// runs and the data routines of the schema module.
#include <gtest/gtest.h>

#include <QScopeGuard>

#include "app/core/FrmVariaveis.h"
#include "db/EstruturaTabelas.h"
#include "db/KvConnect.h"
#include "db/ManutencaoInicial.h"
#include "db/TravaRede.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvDialogo.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvTravaOutraEstacaoTeste.h"

namespace {

class ManutencaoTest : public ::testing::Test {
protected:
  template <typename... R>
  void cria(R... rotinas) {
    (((*p_.modulo).*rotinas)(nullptr, p_.rede()), ...);
  }
  kvtest::Partida p_;
};

TEST_F(ManutencaoTest, IdentificadoresRepetidosGanhamNovos) {
  cria(&TGenericoDb::CriaCliente, &TGenericoDb::CriaFornec, &TGenericoDb::CriaCliPot, &TGenericoDb::CriaVenda,
       &TGenericoDb::CriaOs);
  p_.executa("delete from cliente");
  p_.executa(
      "insert into cliente (fantasia,id_cliente) values ('Ana',5),('Bia',5),('Caio',5),('Davi',9),('Eva',3),"
      "('Fia',2),('Gil',2)");
  p_.executa("insert into venda (cliente,tipo) values ('Davi','1'),('Davi','2')");
  AjustaIdCliente(p_.rede());
  // The identifier held by the most customers is renumbered first.
  EXPECT_EQ(p_.linhas("select fantasia,id_cliente from cliente order by recno"),
            (QStringList{"Ana|10", "Bia|11", "Caio|12", "Davi|9", "Eva|3", "Fia|13", "Gil|14"}));
  // Sales take the customer's identifier by name; purchases are left to suppliers.
  EXPECT_EQ(p_.linhas("select tipo,coalesce(id_cliente,'') from venda order by recno"), (QStringList{"1|9", "2|"}));
}

// Workstations "a0" and "12" repairing the same shared identifier at their
// starts: the customers "12" gave new identifiers after "a0" listed them keep
// them (a receivable "12" wrote meanwhile stays its customer's), and "a0"
// renumbers only the one still sharing it.
TEST_F(ManutencaoTest, IdentificadorJaRefeitoPorOutraEstacaoFica) {
  cria(&TGenericoDb::CriaCliente, &TGenericoDb::CriaFornec, &TGenericoDb::CriaCliPot, &TGenericoDb::CriaVenda,
       &TGenericoDb::CriaOs);
  p_.executa("delete from cliente");
  p_.executa("insert into cliente (fantasia,id_cliente) values ('Ana',5),('Bia',5),('Caio',5)");
  const QString bia = p_.valor("select recno from cliente where fantasia='Bia'");
  const QString caio = p_.valor("select recno from cliente where fantasia='Caio'");
  kvtest::DuasEstacoes e(p_.amb);
  EXPECT_TRUE(e.B.seguraAteOutraEsperar({"update cliente set id_cliente=20 where recno=" + bia,
                                         "update cliente set id_cliente=21 where recno=" + caio},
                                        "update contadorcodigo", [&] { AjustaIdCliente(p_.rede()); }));
  EXPECT_EQ(p_.linhas("select fantasia,id_cliente from cliente where fantasia<>'Ana' order by recno"),
            (QStringList{"Bia|20", "Caio|21"}));
  const QString ana = p_.valor("select id_cliente from cliente where fantasia='Ana'");
  EXPECT_NE(ana, "5");
  EXPECT_EQ(p_.valor("select count(distinct id_cliente) from cliente"), "3");
}

// Workstations "a0" and "12" starting a new version on one shop database: the
// lookup lists are empty and "12" is structuring. "a0" waits for it with its
// notice on screen (its events running), does not take the live holder's lock
// (kept beyond its lease by renewals), and then seeds only the lists still
// empty: the religions "12" put in are there once, the others once too.
class EstruturaDuasEstacoesTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    p_.executa("create table sementereligiao select descricao from religiao order by recno");
    for (const char* t : {"religiao", "profissao", "instrucao", "orgaoexpedidor", "documentoidentificacao"})
      p_.executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
  }
  QStringList contagens() {
    return p_.linhas(
        "select (select count(*) from religiao),(select count(*) from profissao),(select count(*) from instrucao),"
        "(select count(*) from orgaoexpedidor),(select count(*) from documentoidentificacao)");
  }
  kvtest::Partida p_;
  kvtest::TemposCurtosDaTrava tempos_;
};

TEST_F(EstruturaDuasEstacoesTest, QuemChegaDepoisEsperaAOutraEstruturarESemeiaSoOQueFicouVazio) {
  kvtest::DuasEstacoes e(p_.amb);
  kvtest::OutraEstacaoNaTrava outra(e.B.Rede.get(), QStringLiteral("estrutura rede"));
  outra.trabalhaQuandoEsperada(p_.roteiro, QStringLiteral("Aguardando outra estação estruturar as tabelas em rede..."),
                               [](TZConnection* c) {
                                 c->ExecuteDirect(QStringLiteral(
                                     "insert into religiao (descricao) select descricao from sementereligiao"));
                               });
  EXPECT_TRUE(EstruturaTabelasRede(p_.amb.db(), Variaveis->ConfigBase));
  outra.termina();
  EXPECT_TRUE(outra.esperada());
  EXPECT_TRUE(outra.renovou());
  EXPECT_EQ(contagens(), QStringList{"19|6|6|6|6"});
  EXPECT_TRUE(p_.roteiro.mensagens().empty());
}

// The structuring reaches the refresh of the option tree (its rows out of date)
// while "12" refreshes the options beyond a lease: "a0" waits for it holding
// the structuring's lock, whose lease it keeps renewing, so a third workstation
// asking for the structuring all along never takes it over, and "a0" ends the
// run with the options refreshed.
TEST_F(EstruturaDuasEstacoesTest, EsperaPelasOpcoesNoMeioDaEstruturaSemPerderAVez) {
  p_.executa("update cfblob set data=null");
  kvtest::DuasEstacoes e(p_.amb);
  kvtest::TerceiraEstacaoPedindo terceira(*p_.rede(), QStringLiteral("estrutura rede"));
  kvtest::OutraEstacaoAlemDoPrazo outra(e.B.Rede.get(), QStringLiteral("opcoes cfblob"), p_.roteiro,
                                        QStringLiteral("Aguardando outra estação atualizar as opções do sistema..."));
  // The wait is what is at stake: the third stops asking once it is over.
  outra.antesDeSoltar([&] { terceira.para(); });
  EXPECT_TRUE(EstruturaTabelasRede(p_.amb.db(), Variaveis->ConfigBase));
  terceira.para();
  EXPECT_TRUE(outra.esperouAlemDoPrazo());
  EXPECT_EQ(terceira.tomadas(), 0);
  EXPECT_EQ(p_.valor("select count(*) from cfblob where data is null"), "0");
  EXPECT_TRUE(p_.roteiro.mensagens().empty());
}

// A holder that is gone is taken over at once, without the notice of a wait:
// its connection closed (seen on its own node), or its lease not renewed (a
// holder that died on another node of a cluster).
TEST_F(EstruturaDuasEstacoesTest, TravaDeQuemMorreuETomadaSemEsperar) {
  kvtest::DuasEstacoes e(p_.amb);
  const struct {
    const char* caso;
    std::function<void()> morre;
  } casos[] = {
      {"conexão encerrada", [&] { e.B.Rede->Disconnect(); }},
      {"prazo vencido noutro nó",
       [&] {
         p_.executa("update travarede set noservidor='outro-no:3306',validade=utc_timestamp()-interval 1 second "
                    "where nome='estrutura rede'");
       }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    p_.executa("delete from religiao");
    if (!e.B.Rede->Connected()) e.B.Rede->Connect();
    TTravaRede dela(QStringLiteral("estrutura rede"));
    ASSERT_TRUE(dela.Toma(e.B.Rede.get()));
    c.morre();
    EXPECT_TRUE(EstruturaTabelasRede(p_.amb.db(), Variaveis->ConfigBase));
    EXPECT_EQ(p_.valor("select count(*) from religiao"), "19");
    EXPECT_FALSE(p_.roteiro.alertas().contains(QStringLiteral("Aguardando outra estação estruturar as tabelas em rede...")));
    EXPECT_TRUE(p_.roteiro.mensagens().empty());
    EXPECT_EQ(p_.valor("select count(*) from travarede where nome='estrutura rede' and conexao is not null"), "0");
  }
}

TEST_F(ManutencaoTest, NumeracaoAntigaGanhaOitoDigitosEOAno) {
  cria(&TGenericoDb::CriaVenda, &TGenericoDb::CriaMesas, &TGenericoDb::CriaRecPag, &TGenericoDb::CriaOcorreu);
  p_.executa("delete from mesas");
  p_.executa(
      "insert into venda (numero,placa,data,empresa) values ('VN-00125/ ','OS-00007/ ','2024-05-02',null),"
      "('VN-00000126/24','','2024-05-02','Loja')");
  p_.executa("insert into mesas (mesa,numerovenda) values ('001','VN-00125/ ')");
  // Beside the program's old number, documents a user typed with a slash or a
  // blank at those places: they keep what was typed.
  p_.executa("insert into recpag (documento,datadocumento) values ('VN-00125/ -1','2023-01-09'),"
             "('12345678/1','2023-01-09'),('DUP-1234/2','2023-01-09'),('NOTA FISCAL/ 7','2023-01-09')");
  p_.executa("insert into ocorreu (documento) values ('CO-00001/ ')");
  ConverteNumeracao(p_.amb.db());
  EXPECT_EQ(p_.linhas("select numero,placa,empresa from venda order by recno"),
            (QStringList{"VN-00000125/24|OS-00000007/24|", "VN-00000126/24||Loja"}));
  EXPECT_EQ(p_.valor("select numerovenda from mesas"), "VN-00000125/ ");
  EXPECT_EQ(p_.linhas("select documento from recpag order by recno"),
            (QStringList{"VN-00000125/23-1", "12345678/1", "DUP-1234/2", "NOTA FISCAL/ 7"}));
  EXPECT_EQ(p_.valor("select documento from ocorreu"), "CO-00000001/ ");
}

// The settings row's old-version defaults fill only what is empty: a shop that
// cleared the seller's title keeps its scale barcode layout and clinic kind
// through the structuring runs of later versions.
TEST_F(ManutencaoTest, TituloDoVendedorVazioNaoRefazOLayoutDaBalanca) {
  cria(&TGenericoDb::CriaConfigGeral);
  p_.executa(
      "update configgeral set titulovendedor='',ajustecodigoposicao='2',ajustecodigocomprimento='5',"
      "ajusteqtdeposicao='7',ajusteqtdecomprimento='',tipoclinica='Veterinária'");
  cria(&TGenericoDb::CriaConfigGeral);
  EXPECT_EQ(p_.linhas("select titulovendedor,ajustecodigoposicao,ajustecodigocomprimento,ajusteqtdeposicao,"
                      "ajusteqtdecomprimento,tipoclinica from configgeral"),
            QStringList{"Responsável / Vendedor|2|5|7|6|Veterinária"});
}

TEST_F(ManutencaoTest, EmpresaVaziaLayoutsEColunasNovas) {
  cria(&TGenericoDb::CriaVenda, &TGenericoDb::CriaVendaDet, &TGenericoDb::CriaOs, &TGenericoDb::CriaOsDet,
       &TGenericoDb::CriaRecPag, &TGenericoDb::CriaEstoque, &TGenericoDb::CriaConfigGeral,
       &TGenericoDb::CriaEstoqueUnidade, &TGenericoDb::CriaGradeMovimento, &TGenericoDb::CriaAtendCli,
       &TGenericoDb::CriaCaixa, &TGenericoDb::CriaSerieCp, &TGenericoDb::CriaSerieVn, &TGenericoDb::CriaEtMontagem);
  p_.executa("insert into venda (numero,empresa) values ('a',null),('b','Loja')");
  AjustaEmpresaMovimentos(p_.rede());
  EXPECT_EQ(p_.linhas("select concat(numero,'=',empresa) from venda order by recno"), (QStringList{"a=", "b=Loja"}));

  // Every print layout is enabled while none is; a chosen set stays.
  p_.executa("update configgeral set tipoimpressao=null");
  EXPECT_EQ(CarregaTiposImpressao(p_.rede(), Variaveis->TotalImpressao), Variaveis->TotalImpressao);
  EXPECT_EQ(p_.valor("select length(tipoimpressao)-length(replace(tipoimpressao,'\\n',''))+1 from configgeral"), "226");
  p_.executa("update configgeral set tipoimpressao='[Venda] Recibo'");
  EXPECT_TRUE(CarregaTiposImpressao(p_.rede(), Variaveis->TotalImpressao).isEmpty());
  // A set that workstation 12's settings screen is saving while a0 found none
  // (held until a0 would write over it) stays, and a0 enabled nothing.
  p_.executa("update configgeral set tipoimpressao=null");
  {
    kvtest::DuasEstacoes e(p_.amb);
    QStringList habilitados{QStringLiteral("?")};
    EXPECT_TRUE(e.B.seguraAteOutraEsperar({QStringLiteral("update configgeral set tipoimpressao='[Compra] Nota'")},
                                          "update configgeral set TipoImpressao", [&] {
                                            habilitados = CarregaTiposImpressao(p_.rede(), Variaveis->TotalImpressao);
                                          }));
    EXPECT_TRUE(habilitados.isEmpty());
    EXPECT_EQ(p_.valor("select tipoimpressao from configgeral"), "[Compra] Nota");
  }

  // A column added by a recent version is made by its table's routine.
  p_.executa("alter table estoque drop espessura");
  p_.executa("alter table vendadet drop Qtde_vc_sd");
  // So is an index a recent version reads by (the income statement's, on recpag).
  p_.executa("alter table recpag drop index drevencimento, drop index drepagamento");
  // And the indexes the product register's locked reads go through.
  p_.executa("alter table estoqueunidade drop index estundbarras");
  p_.executa("alter table grademovimento drop index id_grade");
  // And the open tickets' by customer, which the rejected e-mail's ticket locks by.
  p_.executa("alter table atendcli drop index atendcli_cliente");
  // And the till movements' by operator and day, which the withdrawal locks by.
  p_.executa("alter table caixa drop index CaixaOperadorDia");
  // And the entries' by group code, which the apportionments and pairs lock by.
  p_.executa("alter table recpag drop index RecPagGrupo");
  // And the service orders' items by product, which the average cost locks by
  // (made with the table: the drop needs it there).
  p_.executa("alter table osdet drop index CodEmp");
  // And the serials' by document and product, which a lowered line counts by.
  p_.executa("alter table seriecp drop index NumCod");
  p_.executa("alter table serievn drop index NumCod");
  // And the assemblies' by sale line, which an item's deletion looks for under lock.
  p_.executa("alter table etmontagem drop index id_vendadet");
  ConfereColunasNovas(p_.amb.db(), Variaveis->ConfigBaseLocal);
  EXPECT_EQ(p_.valor("select count(*) from information_schema.columns where table_schema=database() and "
                     "column_name in ('espessura','qtde_vc_sd') and table_name in ('estoque','vendadet')"),
            "2");
  EXPECT_EQ(p_.linhas("select concat(index_name,':',group_concat(column_name order by seq_in_index)) from "
                      "information_schema.statistics where table_schema=database() and table_name='recpag' and "
                      "index_name like 'dre%' group by index_name order by index_name"),
            (QStringList{"drepagamento:tipo,datapagamento,empresa,tipolancamento,custoprincipal,valorreal",
                         "drevencimento:tipo,datavencimento,empresa,tipolancamento,custoprincipal,valorprevisto"}));
  EXPECT_EQ(
      p_.linhas(
          "select concat(table_name,':',index_name,':',column_name) from information_schema.statistics "
          "where table_schema=database() and ((table_name='estoqueunidade' and index_name='estundbarras') "
          "or (table_name='grademovimento' and index_name='id_grade') or (table_name='atendcli' and "
          "index_name='atendcli_cliente') or (table_name='caixa' and index_name='CaixaOperadorDia') or "
          "(table_name='recpag' and index_name='RecPagGrupo') or (table_name='osdet' and index_name='CodEmp') or "
          "(table_name in ('seriecp','serievn') and index_name='NumCod') or (table_name='etmontagem' and "
          "index_name='id_vendadet')) order by table_name,seq_in_index"),
      (QStringList{"atendcli:atendcli_cliente:cliente", "caixa:CaixaOperadorDia:empresa",
                   "caixa:CaixaOperadorDia:dataemissao", "caixa:CaixaOperadorDia:operador",
                   "estoqueunidade:estundbarras:codigofornecedor", "etmontagem:id_vendadet:id_vendadet", "grademovimento:id_grade:id_grade",
                   "osdet:CodEmp:codigo", "osdet:CodEmp:empresa", "recpag:RecPagGrupo:documentoauxiliar",
                   "recpag:RecPagGrupo:tipolancamento", "seriecp:NumCod:numero", "seriecp:NumCod:codigo",
                   "serievn:NumCod:numero", "serievn:NumCod:codigo"}));
  // The products' by description, which the till's product list searches by,
  // gone from a product table that has every column.
  p_.executa("alter table estoque drop index descricaoemp");
  ConfereColunasNovas(p_.amb.db(), Variaveis->ConfigBaseLocal);
  EXPECT_EQ(p_.linhas("select column_name from information_schema.statistics where table_schema=database() and "
                      "table_name='estoque' and index_name='descricaoemp' order by seq_in_index"),
            (QStringList{"descricao", "empresa"}));
}

TEST_F(ManutencaoTest, CidadesDosClientesEntramArrumadas) {
  cria(&TGenericoDb::CriaCliente);
  p_.modulo->CriaCidade(nullptr, p_.rede());
  p_.executa("delete from cidade");
  p_.executa("delete from cliente");
  p_.executa("insert into cidade (cidade) values ('Feira'),('São Paulo')");
  p_.executa(
      "insert into cliente (fantasia,cidade) values ('A','  Salvador;'),('B','  Salvador;'),('C','Feira'),('D',''),"
      "('E','Sao Paulo'),('F','FEIRA'),('G',' Dias d''Ávila')");
  AtualizaCidades(p_.rede());
  EXPECT_EQ(p_.linhas("select cidade from cliente where fantasia in ('A','B','G') order by fantasia"),
            (QStringList{"Salvador", "Salvador", "Dias d'Ávila"}));
  // A city already listed, written without its accent or in capitals, is not added again.
  EXPECT_EQ(p_.linhas("select concat(cidade,atualizado is not null) from cidade order by recno"),
            (QStringList{"Feira1", "São Paulo1", "Salvador1", "Dias d'Ávila1"}));
}

// Two workstations starting at one moment: 12 is adding the city of a customer
// and a neighbourhood of one (not yet committed) when a0's start finds them
// missing; a0 waits for 12's rows and adds neither again, where each was listed
// twice.
TEST_F(ManutencaoTest, CidadeEBairroDeDuasEstacoesNaPartidaEntramUmaVez) {
  cria(&TGenericoDb::CriaCliente);
  p_.modulo->CriaCidade(nullptr, p_.rede());
  p_.modulo->CriaBairro(nullptr, p_.rede());
  p_.executa("delete from cliente");
  p_.executa("insert into cliente (fantasia,cidade,bairrocomercial) values ('A','Cruz das Almas','Vale Novo')");
  kvtest::DuasEstacoes e(p_.amb);
  const struct {
    const char *tabela, *insere, *conta;
    std::function<void()> partida;
  } casos[] = {
      {"cidade", "insert into cidade (cidade) values ('Cruz das Almas')",
       "select count(*) from cidade where cidade='Cruz das Almas'", [&] { AtualizaCidades(p_.rede()); }},
      {"bairro", "insert into bairro (bairro) values ('Vale Novo')",
       "select count(*) from bairro where bairro='Vale Novo'",
       [&] { p_.modulo->CriaBairro(nullptr, p_.rede()); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tabela);
    p_.executa("delete from cidade where cidade='Cruz das Almas'");
    p_.executa("delete from bairro where bairro='Vale Novo'");
    EXPECT_TRUE(e.B.seguraAteOutraEsperar({QString::fromLatin1(c.insere)},
                                          QStringLiteral("insert into ") + QLatin1String(c.tabela), c.partida));
    EXPECT_EQ(p_.valor(QString::fromLatin1(c.conta)), "1");
  }
}

// The scratch tables left behind go at the start: in the temporary database
// all of them; in the database the workstations share (here, as on the server
// machine, this workstation's own database) only those this workstation made,
// never another till's in the middle of its report.
TEST_F(ManutencaoTest, TabelasTemporariasSaemNaPartida) {
  RegistraTemporariaDaEstacao(QStringLiteral("tmp12g0000001"));
  p_.executa("create table tmp12g0000001 (x int)");
  p_.executa("create table tmp34g0000002 (x int)");
  p_.executa("create table TMPxy (x int)");
  p_.executa("create table tempvendaa0 (x int)");
  p_.amb.executaTmp("create table tmpcaixa (x int)");
  p_.amb.executaTmp("create table tempsaldoa0 (x int)");
  ApagaArquivosTemporarios(p_.amb.db());
  const QString tabelas = p_.valor(QStringLiteral("select group_concat(lower(table_name) order by lower(table_name)) "
                                                  "from information_schema.tables where table_schema in ('%1','%2') "
                                                  "and (table_name like 'tmp%' or table_name like 'temp%')")
                                       .arg(p_.amb.banco(), p_.amb.bancoTmp()));
  EXPECT_EQ(tabelas, "tempsaldoa0,tempvendaa0,tmp34g0000002,tmpxy");
  // What was dropped is no longer noted: the next start leaves the name alone.
  p_.executa("create table tmp12g0000001 (x int)");
  ApagaArquivosTemporarios(p_.amb.db());
  EXPECT_EQ(p_.valor(QStringLiteral("select count(*) from information_schema.tables where table_schema='%1' and "
                                    "table_name='tmp12g0000001'")
                         .arg(p_.amb.banco())),
            "1");
}

// A second program started from the same folder runs under another workstation
// number: at its start it leaves the scratch tables the first one is using, and
// each number drops its own at its next start.
TEST_F(ManutencaoTest, TemporariasDeOutroNumeroDaMesmaPastaFicam) {
  kvtest::GuardaGlobal maquina(NumeroMaquina);
  const auto existe = [this](const char* tabela) {
    return p_.valor(QStringLiteral("select count(*) from information_schema.tables where table_schema='%1' and "
                                   "table_name='%2'")
                        .arg(p_.amb.banco(), QString::fromLatin1(tabela))) == u"1";
  };
  NumeroMaquina = QStringLiteral("a0");
  RegistraTemporariaDaEstacao(QStringLiteral("tmp12g0000003"));
  p_.executa("create table tmp12g0000003 (x int)");
  NumeroMaquina = QStringLiteral("a1");
  RegistraTemporariaDaEstacao(QStringLiteral("tmp12g0000004"));
  p_.executa("create table tmp12g0000004 (x int)");
  ApagaArquivosTemporarios(p_.amb.db());
  EXPECT_TRUE(existe("tmp12g0000003"));
  EXPECT_FALSE(existe("tmp12g0000004"));
  NumeroMaquina = QStringLiteral("a0");
  ApagaArquivosTemporarios(p_.amb.db());
  EXPECT_FALSE(existe("tmp12g0000003"));
}

// Grid rows stored before their line's table was kept get it at the structuring
// run, from what they hold: a till's item in progress (no document; the id its
// workstation's number followed by its work row, or "-novo") keeps its
// workstation and its work row apart; the adjustment's cells (the product's code
// as id and number); a counter note's line while the note waits at the till;
// the rest by their kind. A row without its document takes its item's first.
// A second run changes nothing.
TEST_F(ManutencaoTest, GradesGravadasAntesGanhamATabelaDaLinha) {
  cria(&TGenericoDb::CriaVendaDet, &TGenericoDb::CriaTransito, &TGenericoDb::CriaGradeMovimento);
  p_.executa("alter table grademovimento drop tabela");
  p_.executa("insert into vendadet (recno,empresa,numero,maquina,codigo) values (77,'LOJA','VN-7','b1','C')");
  p_.executa("insert into transito (empresa,numero) values ('LOJA','OR-00000004/a0')");
  p_.executa(
      "insert into grademovimento (empresa,numero,maquina,codigo,id_vendadet,id_grade,tipo,qtde) values "
      "('LOJA','','a0','G','a012',1,'1',1),('LOJA','','12','G','1234',1,'1',1),('LOJA','','12','G','12-novo',1,'7',1),"
      "('LOJA','VN-1','12','G','1234',1,'1',2),('LOJA','OS-1','a0','G','5',1,'0',1),"
      "('LOJA','OR-00000003/a0','a0','G','OR-00000003/a01',1,'3',1),"
      "('LOJA','OR-00000004/a0','a0','G','OR-00000004/a01',1,'3',1),('LOJA','OP-1','a0','G','7',1,'Z',1),"
      "('LOJA','001','a0','001','001',1,'4',1),(null,null,null,null,'77',1,'1',1)");
  const auto grades = [&] {
    return p_.linhas("select concat_ws('|',coalesce(tabela,'?'),numero,maquina,id_vendadet,tipo) from grademovimento "
                     "order by recno");
  };
  const QStringList esperado{"itbalcao||a0|12|1",
                             "itbalcao||12|34|1",
                             "itbalcao||12|novo|7",
                             "vendadet|VN-1|12|1234|1",
                             "osdet|OS-1|a0|5|0",
                             "osdet|OR-00000003/a0|a0|OR-00000003/a01|3",
                             "ittrans|OR-00000004/a0|a0|OR-00000004/a01|3",
                             "produtos|OP-1|a0|7|Z",
                             "ajuste|001|a0|001|4",
                             "vendadet|VN-7|b1|77|1"};
  cria(&TGenericoDb::CriaGradeMovimento);
  EXPECT_EQ(grades(), esperado);
  cria(&TGenericoDb::CriaGradeMovimento);
  EXPECT_EQ(grades(), esperado);
}

// An expired reservation discarded before its grid rows went with it left them
// under its old number as a reservation's, taking its units out of their cells
// for good: the structuring run puts them under their line's number as a
// discarded reservation's. An open reservation's rows, a row of another table
// or company with the same line id, and a second run are left as they are.
TEST_F(ManutencaoTest, GradesDeReservaDescartadaAntesDeixamAsCelulas) {
  cria(&TGenericoDb::CriaVendaDet, &TGenericoDb::CriaGradeMovimento);
  p_.executa("delete from vendadet");
  p_.executa("delete from grademovimento");
  p_.executa("insert into vendadet (recno,empresa,numero,codigo,tipo) values (81,'LOJA','RC-00000001/a0','G','J'),"
             "(82,'LOJA','RV-00000002/a0','G','H')");
  p_.executa(
      "insert into grademovimento (tabela,empresa,numero,maquina,codigo,id_vendadet,id_grade,tipo,qtde) values "
      "('vendadet','LOJA','RV-00000001/a0','a0','G','81',1,'H',2),('vendadet','LOJA','RV-00000002/a0','a0','G','82',1,"
      "'H',1),('osdet','LOJA','RV-00000001/a0','a0','G','81',1,'H',1),('vendadet','FILIAL','RV-00000001/a0','a0','G',"
      "'81',1,'H',1)");
  const auto grades = [&] {
    return p_.linhas("select concat_ws('|',tabela,empresa,numero,id_vendadet,tipo) from grademovimento order by recno");
  };
  const QStringList esperado{"vendadet|LOJA|RC-00000001/a0|81|J", "vendadet|LOJA|RV-00000002/a0|82|H",
                             "osdet|LOJA|RV-00000001/a0|81|H", "vendadet|FILIAL|RV-00000001/a0|81|H"};
  cria(&TGenericoDb::CriaGradeMovimento);
  EXPECT_EQ(grades(), esperado);
  cria(&TGenericoDb::CriaGradeMovimento);
  EXPECT_EQ(grades(), esperado);
}

// A sale of the day with items and nothing received is an open restaurant table,
// keyed as the tables register keys it ("007"): the register's row is the one
// updated, and rows written before as "7" padded with blanks take that form.
TEST_F(ManutencaoTest, MesasAbertasDoDia) {
  cria(&TGenericoDb::CriaVenda, &TGenericoDb::CriaVendaDet, &TGenericoDb::CriaRecPag, &TGenericoDb::CriaMesas);
  p_.executa("delete from mesas");
  AtualizaDataHoraServidor();
  // The given company's sales only: another company's sale of table 5, or its
  // items and entries under the same numbers, count for nothing here.
  p_.executa(
      "insert into venda (empresa,numero,placa,observacao,data) values ('LOJA','VN-00000001/a0','Mesa 7','',"
      "curdate()),('LOJA','VN-00000002/a0','8','Saida',curdate()),('LOJA','VN-00000003/a0','9','',curdate()),"
      "('LOJA','VN-00000004/a0','6','',curdate()),('FILIAL','VN-00000005/a0','5','',curdate()),"
      "('LOJA','VN-00000007/a0','12','',curdate()),('LOJA','VN-00000008/a0','','',curdate())");
  p_.executa("insert into vendadet (empresa,numero) values ('LOJA','VN-00000001/a0'),('LOJA','VN-00000002/a0'),"
             "('LOJA','VN-00000003/a0'),('FILIAL','VN-00000004/a0'),('FILIAL','VN-00000005/a0'),"
             "('LOJA','VN-00000006/a0'),('LOJA','VN-00000007/a0'),('LOJA','VN-00000008/a0')");
  p_.executa("insert into recpag (empresa,documento) values ('LOJA','VN-00000003/a0-1'),('FILIAL','VN-00000001/a0-1')");
  // Table 12 as the register saved it; 8 and 15 as this routine once wrote them,
  // 15 beside the register's free row of that table; another company's 7.
  p_.executa("insert into mesas (mesa,mesanumero,situacao,empresa,fumante) values ('012',12,'L','LOJA','S'),"
             "('8  ',null,'L','LOJA',null),('15 ',null,'F','LOJA',null),('015',15,'L','LOJA','S'),"
             "('7  ',null,'L','FILIAL',null)");
  p_.executa("update mesas set numerovenda='VN-00000009/a0' where mesa='15 '");
  AtualizaMesas(p_.rede(), QStringLiteral("LOJA"));
  EXPECT_EQ(p_.linhas("select concat(empresa,'|',mesa,'|',coalesce(mesanumero,''),'|',situacao,'|',"
                      "coalesce(numerovenda,''),'|',coalesce(fumante,'')) from mesas order by empresa,mesa"),
            (QStringList{"FILIAL|7  ||L||", "LOJA|007|7|F|VN-00000001/a0|N", "LOJA|008|8|C|VN-00000002/a0|",
                         "LOJA|012|12|F|VN-00000007/a0|S", "LOJA|015|15|F|VN-00000009/a0|S"}));
  // The table it made is the register's form: the next run updates it.
  p_.executa("update venda set observacao='Saida' where numero='VN-00000001/a0'");
  AtualizaMesas(p_.rede(), QStringLiteral("LOJA"));
  EXPECT_EQ(p_.valor("select group_concat(situacao) from mesas where empresa='LOJA' and mesanumero=7"), "C");
}

TEST(ChaveDaMesa, AFormaDoCadastro) {
  const struct {
    const char* texto;
    const char* chave;
  } casos[] = {{"7", "007"},   {"7  ", "007"},  {"Mesa 7", "007"}, {"007", "007"}, {"12", "012"},
               {"1234", "1234"}, {"BLC", "BLC"}, {"blc ", "BLC"},   {"", ""},       {"Balcão", ""},
               {"0", ""}};
  for (const auto& c : casos) EXPECT_EQ(ChaveMesa(QString::fromUtf8(c.texto)), QString::fromUtf8(c.chave)) << c.texto;
}

TEST_F(ManutencaoTest, DireitosAntigosViramLinhas) {
  cria(&TGenericoDb::CriaVendedor, &TGenericoDb::CriaVenSenBlob);
  p_.executa(
      "update vendedor set direitos='[T]{clienteincluir}\\r\\n\\r\\n[F]<Caixa>(Abrir)|Sangria!{caixasangria}&VM' "
      "where id_vendedor=1");
  p_.executa("delete from vensenblob where id_vendedor=1");
  for (int i = 0; i < 2; ++i) p_.modulo->TransfereDireitoAntigo(p_.rede(), QStringLiteral("1"));
  EXPECT_EQ(p_.linhas("select nome,principal,secundario,terciario,quaternario,mobile,status,id_cfblob=recno from "
                      "vensenblob where id_vendedor=1 order by recno"),
            (QStringList{"clienteincluir|T|||||T|1", "caixasangria|F|Caixa|Abrir|Sangria|VM|F|1"}));
}

TEST_F(ManutencaoTest, MargemAbaixoDaDoGrupoAvisa) {
  cria(&TGenericoDb::CriaEstoque, &TGenericoDb::CriaGrupo);
  p_.executa("insert into grupo (descricao,margemlucro) values ('Papel',30),('Fita',12.5)");
  p_.executa(
      "insert into estoque (codigo,empresa,grupo,precocompra) values ('P1','Loja','Papel',10),"
      "('P2','Loja','Papel',7),('P3','Loja','Fita',10)");
  struct Caso {
    const char* codigo;
    double preco;
    size_t mensagens;
  };
  // A margin equal to the group's (9,10 over 7 is 30 %) is not below it.
  // A margin with decimals (12,5 %) is read as the number it is.
  const Caso casos[] = {{"P1", 12.5, 1}, {"P1", 13, 0},   {"P1", 20, 0},   {"P2", 9.1, 0},
                        {"P2", 9.09, 1}, {"P3", 11.2, 1}, {"P3", 11.25, 0}};
  for (const Caso& c : casos) {
    p_.roteiro.limpa();
    VerificaMargemGrupo(p_.rede(), QString::fromUtf8(c.codigo), "Loja", c.preco);
    EXPECT_EQ(p_.roteiro.mensagens().size(), c.mensagens) << c.codigo << ' ' << c.preco;
  }
  VerificaMargemGrupo(p_.rede(), "P1", "Loja", 12.5);
  EXPECT_EQ(p_.roteiro.ultima().texto,
            ", a margem de lucro desse produto está inferior a margem definida na tabela de grupo !!!");
  EXPECT_EQ(p_.roteiro.ultima().titulo, "Atenção !!!");
}

}  // namespace

namespace {

// The work tables of a document in progress keep their rows through every check:
// an older table gains its missing columns and its text columns' sizes in place;
// only an empty one is made anew. The work lists that hold nothing to recover are
// still rebuilt.
TEST_F(ManutencaoTest, TabelasDeTrabalhoGuardamODocumentoEmAndamento) {
  cria(&TGenericoDb::CriaLocMaqItBalcao, &TGenericoDb::CriaLocMaqCfBalcao, &TGenericoDb::CriaLocMaqItPet,
       &TGenericoDb::CriaLocMaqPetServico);
  p_.executa("insert into itbalcaoa0 (codigo,descricao,qtde,total) values ('1','Arroz',2,20),('2','Feijão',1,9.5)");
  p_.executa("update cfbalcaoa0 set cliente='Maria',vendedor='Bia',pagamento1=29.5");
  p_.executa("insert into itpeta0 (codigo,descricao,qtde,total) values ('7','Ração',1,80)");
  p_.executa("insert into petservicoa0 (descricao) values ('Banho')");
  // A table of an older version: a column missing, a text column narrower.
  p_.executa("alter table itbalcaoa0 drop column totalizador, modify descricao varchar(40)");
  cria(&TGenericoDb::CriaLocMaqItBalcao, &TGenericoDb::CriaLocMaqCfBalcao, &TGenericoDb::CriaLocMaqItPet,
       &TGenericoDb::CriaLocMaqPetServico);
  EXPECT_EQ(p_.linhas("select codigo,descricao,concat(cast(total as double)),coalesce(totalizador,'-') from "
                      "itbalcaoa0 order by recno"),
            (QStringList{"1|Arroz|20|-", "2|Feijão|9.5|-"}));
  EXPECT_EQ(p_.valor("select column_type from information_schema.columns where table_schema=database() and "
                     "table_name='itbalcaoa0' and column_name='descricao'"),
            "varchar(80)");
  EXPECT_EQ(p_.linhas("select cliente,vendedor,concat(cast(pagamento1 as double)) from cfbalcaoa0"),
            QStringList{"Maria|Bia|29.5"});
  EXPECT_EQ(p_.linhas("select codigo,descricao from itpeta0"), QStringList{"7|Ração"});
  EXPECT_EQ(p_.valor("select count(*) from petservicoa0"), "0");
  // The stock and price adjustment lists last until posted or cleared.
  cria(&TGenericoDb::CriaLocMaqAjuste, &TGenericoDb::CriaLocMaqAjustePreco);
  p_.executa("insert into ajustea0 (codigo,saldodesejado) values ('1',12)");
  p_.executa("insert into ajusteprecoa0 (codigo,preconovo) values ('2',9.9)");
  cria(&TGenericoDb::CriaLocMaqAjuste, &TGenericoDb::CriaLocMaqAjustePreco);
  EXPECT_EQ(p_.linhas("select codigo,concat(cast(saldodesejado as double)) from ajustea0"), QStringList{"1|12"});
  EXPECT_EQ(p_.linhas("select codigo,concat(cast(preconovo as double)) from ajusteprecoa0"), QStringList{"2|9.9"});
  // An empty work table is made anew: a column the declaration lacks goes.
  p_.executa("delete from itbalcaoa0");
  p_.executa("alter table itbalcaoa0 add column sobra int");
  cria(&TGenericoDb::CriaLocMaqItBalcao);
  EXPECT_EQ(p_.valor("select count(*) from information_schema.columns where table_schema=database() and "
                     "table_name='itbalcaoa0' and column_name='sobra'"),
            "0");
}

// The instalment book's pages are the workstation's own table: the table of the
// bare name goes at the structuring run on the workstation's own database, but
// stays on the shared one (cloud mode), where a workstation still on the
// previous version prints from it; the workstation's table keeps its last book.
TEST_F(ManutencaoTest, PaginasDoCarneSaoDaEstacao) {
  const struct {
    const char* Chave;
    const char* Antiga;  // rows left in the table of the bare name
  } casos[] = {{"", "0"}, {"NUVEM1", "1"}};
  for (const auto& k : casos) {
    kvtest::GuardaGlobal nuvem(ChaveHalvani, QString::fromLatin1(k.Chave));
    p_.executa("drop table if exists impcarnea0");
    p_.executa("create table if not exists impcarne (recno int, cli1 varchar(60))");
    p_.executa("delete from impcarne");
    p_.executa("insert into impcarne values (1,'ANA MARIA')");
    cria(&TGenericoDb::CriaLocImpCarne);
    p_.executa("insert into impcarnea0 (recno,cli1) values (1,'BETO BAR')");
    cria(&TGenericoDb::CriaLocImpCarne);
    EXPECT_EQ(p_.valor("select count(*) from information_schema.tables where table_schema=database() and "
                       "table_name='impcarne'"),
              k.Antiga)
        << k.Chave;
    EXPECT_EQ(p_.linhas("select cli1 from impcarnea0"), QStringList{"BETO BAR"}) << k.Chave;
  }
}

}  // namespace

namespace {

// A check keeps the SMS error texts the sender wrote; an older long text is still
// copied into the short column.
TEST_F(ManutencaoTest, ChecagemGuardaOErroDoTorpedo) {
  cria(&TGenericoDb::CriaTorpedo);
  p_.executa(
      "insert into torpedo (telefone,erro,erroenvio,erroblob) values ('1','Erro','Número inválido',null),"
      "('2','Erro','Sem saldo',''),('3','Telefone errado',null,'Operadora recusou')");
  cria(&TGenericoDb::CriaTorpedo);
  EXPECT_EQ(p_.linhas("select telefone,erro,erroenvio from torpedo order by telefone"),
            (QStringList{"1|Erro|Número inválido", "2|Erro|Sem saldo", "3|Erro|Operadora recusou"}));
}

}  // namespace

namespace {

// With the program's values the other way round, the maintenance and its repairs
// work on the connection module (or shared connection) and the print layouts
// they are given and tell the user that module works for: here a module whose
// connections point at a second database of a workstation whose shop lost its
// version row. That database alone is repaired; the program's keeps its rows.
TEST_F(ManutencaoTest, ReparosSeguemOModuloDado) {
  cria(&TGenericoDb::CriaVenda, &TGenericoDb::CriaVendaDet, &TGenericoDb::CriaOs, &TGenericoDb::CriaOsDet,
       &TGenericoDb::CriaRecPag, &TGenericoDb::CriaEstoque, &TGenericoDb::CriaCliente, &TGenericoDb::CriaFornec,
       &TGenericoDb::CriaCliPot, &TGenericoDb::CriaConfigGeral);
  p_.amb.db().CriaConfigVersao(p_.rede());
  const QString programa = p_.amb.banco();
  const QString outro = programa + QStringLiteral("_dado");
  p_.executa("drop database if exists " + outro);
  p_.executa("create database " + outro);
  const auto limpa = qScopeGuard([&] { p_.executa("drop database if exists " + outro); });
  for (const char* t : {"venda", "vendadet", "os", "osdet", "recpag", "estoque", "cliente", "fornec", "clipot",
                        "configgeral", "configversao"})
    p_.executa(QStringLiteral("create table %1.%3 like %2.%3").arg(outro, programa, QLatin1String(t)));
  p_.executa("create table " + outro + ".configgrla0 (recno int, Versaokelvorcaixa varchar(30), " +
             "EnviarCaixaPapel varchar(1))");
  p_.executa("insert into " + outro + ".configgrla0 values (1,'4.95.0-301','N')");
  // The same rows to repair in both databases.
  for (const QString& banco : {programa, outro}) {
    for (const char* t : {"cliente", "configgeral"}) p_.executa("delete from " + banco + u'.' + QLatin1String(t));
    p_.executa("insert into " + banco +
               ".venda (numero,data,empresa,cliente,tipo) values ('VN-00125/ ','2024-05-02',null,'Bia','1')");
    p_.executa("insert into " + banco + ".cliente (fantasia,id_cliente) values ('Ana',5),('Bia',5)");
    p_.executa("insert into " + banco + ".configgeral (tipoimpressao) values (null)");
  }
  const QString estado = QStringLiteral(
      "select concat((select group_concat(numero,'/',coalesce(empresa,'-'),'/',coalesce(id_cliente,'-')) from %1.venda),' ',"
      "(select group_concat(id_cliente order by recno) from %1.cliente),' ',"
      "coalesce((select group_concat(tipoimpressao) from %1.configgeral),'-'),' ',"
      "(select count(*) from information_schema.tables where table_schema='%1' and "
      "table_name='danfemdfe'))");
  const QString antes = p_.valor(estado.arg(programa));
  ASSERT_EQ(antes, "VN-00125/ /-/- 5,5 - 0");

  TKvDb proprio;
  for (TZConnection* c : {&proprio.Rede, &proprio.Local}) {
    c->Assign(KvDb->Rede);
    c->SetDatabase(outro);
  }
  kvtest::ProgramaAoContrario contrario;
  ASSERT_EQ(ApelidoLogado, u"Outro");
  proprio.DefineOperador(QStringLiteral("ANA"));
  kvtest::GuardaGlobal funcao(FuncaoRede, QStringLiteral("ESTACAO"));
  const QStringList tipos{QStringLiteral("[Prova] Um"), QStringLiteral("[Prova] Dois")};
  p_.roteiro.limpa();
  EXPECT_FALSE(ManutencaoInicial(proprio, kvtest::CatalogosDoPrograma(), "4.95.0-302", TabelaConfigMaquina,
                                 "Versaokelvorcaixa", "configversao", "Versaokelvorcaixa"));
  ASSERT_EQ(p_.roteiro.mensagens().size(), 1u) << p_.roteiro.textos().join(u'\n').toStdString();
  EXPECT_TRUE(p_.roteiro.ultima().texto.startsWith(
      QStringLiteral("ANA, o arquivo de configuração de rede pode estar corrompido")))
      << p_.roteiro.ultima().texto.toStdString();
  AjustaEmpresaMovimentos(&proprio.Rede);
  AjustaIdCliente(&proprio.Rede);
  ConverteNumeracao(proprio);
  EXPECT_EQ(CarregaTiposImpressao(&proprio.Rede, tipos), tipos);

  // The tables a recent version added were made on the module's database.
  EXPECT_EQ(p_.valor(estado.arg(outro)), "VN-00000125/24//7 6,7 [Prova] Um\r\n[Prova] Dois 1");
  EXPECT_EQ(p_.valor(estado.arg(programa)), antes);
}

}  // namespace

namespace {

// With the program's values the other way round, the structuring runs, the sweep
// of the scratch tables and the cloud-mode refreshes work on the connection
// module, option catalogue and company they are given: here a module whose shared
// and own database is a second one and whose temporary database a third. Those
// alone are structured, swept and refreshed; the program's keep what they held.
TEST_F(ManutencaoTest, EstruturaSegueOModuloDado) {
  const QString programa = p_.amb.banco();
  const QString outro = programa + QStringLiteral("_est");
  const QString outroTmp = programa + QStringLiteral("_esttmp");
  for (const QString& b : {outro, outroTmp}) {
    p_.executa("drop database if exists " + b);
    p_.executa("create database " + b);
  }
  const auto limpa = qScopeGuard([&] {
    for (const QString& b : {outro, outroTmp}) p_.executa("drop database if exists " + b);
  });
  TKvDb proprio;
  for (TZConnection* c : {&proprio.Rede, &proprio.Local, &proprio.Tmp}) {
    c->Assign(KvDb->Rede);
    c->SetDatabase(c == &proprio.Tmp ? outroTmp : outro);
  }
  const auto tabelas = [&](const QString& banco, const QString& filtro) {
    return p_.valor(QStringLiteral("select count(*) from information_schema.tables where table_schema='%1' and %2")
                        .arg(banco, filtro))
        .toInt();
  };

  kvtest::ProgramaAoContrario contrario;
  ASSERT_EQ(EmpresaLogada, u"OUTRA EMPRESA");
  // Its settings tables are named after its number, as the start-up names them.
  kvtest::GuardaGlobal config(TabelaConfigMaquina, QStringLiteral("configgrlzz"));
  kvtest::GuardaGlobal opcoesEstacao(TabelaOpcoesMaquina, QStringLiteral("cfgrlblobzz"));
  const QStringList opcoes =
      Variaveis->ConfigBase + QStringList{QStringLiteral("[Geral]<G>(Prova da rede){provarede}/T\\")};
  p_.roteiro.limpa();
  EXPECT_TRUE(EstruturaTabelasRede(proprio, opcoes));
  EXPECT_EQ(p_.valor("select status from " + outro + ".cfblob where nome='provarede'"), "T");
  EXPECT_EQ(tabelas(outro, QStringLiteral("table_name='venda'")), 1);
  EXPECT_EQ(tabelas(programa, QStringLiteral("table_name in ('venda','cfblob')")), 0);
  // The workstation's runs: the stale print-queue table goes from the module's
  // own database, the version table is made on its shared one and the
  // workstation's settings tables on its own. (The other table routines' own
  // tables of this workstation's and the temporary database are the table
  // creator's: it makes them on the program's.)
  for (const QString& b : {outro, programa}) p_.executa("create table " + b + ".impdup (x int)");
  EstruturaTabelasLocais(proprio);
  EstruturaTabelasMaq(proprio);
  EstruturaTabelasTmp(proprio);
  EXPECT_TRUE(p_.roteiro.mensagens().empty()) << p_.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(tabelas(outro, QStringLiteral("table_name in ('impdup','configversao')")), 1);
  EXPECT_EQ(tabelas(outro, QStringLiteral("table_name='configversao'")), 1);
  EXPECT_EQ(tabelas(programa, QStringLiteral("table_name in ('impdup','configversao')")), 1);
  EXPECT_EQ(tabelas(programa, QStringLiteral("table_name='impdup'")), 1);
  EXPECT_EQ(tabelas(outro, QStringLiteral("table_name in ('configgrlzz','cfgrlblobzz')")), 2);
  EXPECT_EQ(tabelas(programa, QStringLiteral("table_name in ('configgrlzz','cfgrlblobzz')")), 0);

  // The sweep: the module's temporary database loses all its scratch tables, its
  // shared database only the one this workstation made; the program's keep theirs.
  RegistraTemporariaDaEstacao(QStringLiteral("tmpminha"));
  for (const QString& b : {outro, outroTmp, programa, p_.amb.bancoTmp()})
    for (const char* t : {"tmpminha", "tmpalheia"}) p_.executa("create table " + b + u'.' + QLatin1String(t) + " (x int)");
  ApagaArquivosTemporarios(proprio);
  const QString sobra = QStringLiteral("table_name like 'tmp%'");
  EXPECT_EQ(p_.valor("select group_concat(table_name) from information_schema.tables where table_schema='" + outro +
                     "' and " + sobra),
            "tmpalheia");
  EXPECT_EQ(tabelas(outroTmp, sobra), 0);
  EXPECT_EQ(tabelas(programa, sobra), 2);
  EXPECT_EQ(tabelas(p_.amb.bancoTmp(), sobra), 2);

  // The cloud-mode refreshes: the customers' city and the company's open table.
  AtualizaDataHoraServidor();
  p_.executa("insert into " + outro + ".cliente (fantasia,cidade) values ('A','Vila Provada')");
  p_.executa("insert into " + outro +
             ".venda (empresa,numero,placa,observacao,data) values ('LOJA','VN-00000001/zz','Mesa 7','',curdate())");
  p_.executa("insert into " + outro + ".vendadet (empresa,numero) values ('LOJA','VN-00000001/zz')");
  AtualizaCidades(&proprio.Rede);
  AtualizaMesas(&proprio.Rede, QStringLiteral("LOJA"));
  EXPECT_EQ(p_.valor("select count(*) from " + outro + ".cidade where cidade='Vila Provada'"), "1");
  EXPECT_EQ(p_.linhas("select concat(empresa,'|',mesa,'|',situacao,'|',numerovenda) from " + outro +
                      ".mesas where empresa<>''"),
            QStringList{"LOJA|007|F|VN-00000001/zz"});
}

}  // namespace

// The login's and the margin's routines work on the connection their caller
// gives and tell the user it works for, and the old rights' lines go back to the
// caller, while the program's user, workstation and values are others.
TEST_F(ManutencaoTest, DireitosEMargemNaConexaoDada) {
  cria(&TGenericoDb::CriaVendedor, &TGenericoDb::CriaVenSenBlob, &TGenericoDb::CriaEstoque, &TGenericoDb::CriaGrupo);
  p_.executa("update vendedor set direitos='[T]{clienteincluir}\\r\\n[F]{caixasangria}' where id_vendedor=1");
  p_.executa("delete from vensenblob where id_vendedor=1");
  p_.executa("insert into grupo (descricao,margemlucro) values ('Papel',30)");
  p_.executa("insert into estoque (codigo,empresa,grupo,precocompra) values ('P1','Loja','Papel',10)");
  TZConnection sessao(QStringLiteral("SessaoAna"));
  sessao.Assign(p_.amb.db().Rede);
  sessao.SetOperador(QStringLiteral("ANA"));
  sessao.Connect();
  const auto fecha = qScopeGuard([&] { sessao.Disconnect(); });

  kvtest::ProgramaAoContrario contrario;
  ASSERT_EQ(ApelidoLogado, u"Outro");
  kvtest::GuardaGlobal memo(Variaveis->MemoApoio, QStringList{QStringLiteral("do programa")});

  p_.roteiro.limpa();
  VerificaMargemGrupo(&sessao, "P1", "Loja", 12.5);
  ASSERT_EQ(p_.roteiro.mensagens().size(), 1u);
  EXPECT_EQ(p_.roteiro.ultima().texto,
            "ANA, a margem de lucro desse produto está inferior a margem definida na tabela de grupo !!!");

  EXPECT_EQ(p_.modulo->TransfereDireitoAntigo(&sessao, QStringLiteral("1")),
            (QStringList{"[T]{clienteincluir}", "[F]{caixasangria}"}));
  EXPECT_EQ(Variaveis->MemoApoio, QStringList{QStringLiteral("do programa")});
  EXPECT_EQ(p_.linhas("select nome,status from vensenblob where id_vendedor=1 order by recno"),
            (QStringList{"clienteincluir|T", "caixasangria|F"}));
}

// The settings reconciliation the start-up installs refreshes cfblob from the
// catalogue the module's service gives when it runs, not from the program's list.
TEST(PartidaCatalogoTest, ReconciliacaoLeOCatalogoDoServico) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  QStringList catalogo = Variaveis->ConfigBase;
  p.modulo->CatalogoOpcoesRede = [&catalogo] { return catalogo; };
  catalogo << QStringLiteral("[Geral]<G>(Prova da rede){provadarede}/T\\");
  kvtest::ProgramaAoContrario contrario;
  ASSERT_TRUE(p.modulo->MontaConfiguracaoGlobal);
  p.modulo->MontaConfiguracaoGlobal(true, nullptr);
  EXPECT_EQ(p.valor("select status from cfblob where nome='provadarede'"), "T");
}
