// What the lookup-table listings gather beyond the print scratch table, against
// the test server: the certificate's customer and equipment, the vaccine doses,
// the analytic tables of the templates, the totals read with the filter and the
// module price list's closing line; and, without data, the layouts of the
// catalogue and the document pages' size button.
#include "common/SessaoPrograma.h"
#include "db/KvConnect.h"
#include "platform/KvBancoQuery.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tables/TabDocumentoRegras.h"
#include "tables/TabListagemCatalogo.h"
#include "tables/TabListagemDados.h"
#include "tables/TabListagemRegras.h"
#include "tables/tests/TabelasTeste.h"

namespace kvtest {
namespace {

using namespace tablist;

// The fixture adds nothing to its base. Tests that insert rows first empty the same tables with
// limpa, because the exact counts, sums and lookups below hold only when no other rows are
// present. Queries run on the connection p.rede(), while the functions under test get their
// connections from the session.
class TabListagemDados : public TabelasTeste {};

TEST_F(TabListagemDados, CatalogoRetratoEPaisagem) {
  struct Caso {
    const char* chave;
    bool paisagem;
    int colunas;
    const char* detalhe;
    bool rico;
  };
  // The last two cases fix what a failed lookup gives: a portrait layout with no columns and no
  // detail, not an error. The match is case-sensitive, so "sindicatotriagem" finds nothing
  // although "SindicatoTriagem" has eight columns.
  for (const Caso& c : {Caso{"Tabela de Preços", false, 11, "", false}, Caso{"Download versão", false, 4, "localsoftware", false},
                        Caso{"SindicatoTriagem", false, 8, "texto", true}, Caso{"SindicatoComunicacao", false, 9, "", false},
                        Caso{"SindicatoViagem", false, 10, "", false}, Caso{"PetDoseVacina", false, 6, "", false},
                        Caso{"SindicatoLicitacao", true, 10, "enderecoobra", true},
                        Caso{"SindicatoHomologacao", true, 10, "observacao", false},
                        Caso{"SindicatoTrabalhador", true, 9, "", false}, Caso{"vendedorsalario", true, 15, "", false},
                        Caso{"Nada", false, 0, "", false}, Caso{"sindicatotriagem", false, 0, "", false}}) {
    const LayoutListagem l = LayoutDaListagem(QString::fromUtf8(c.chave));
    EXPECT_EQ(l.Paisagem, c.paisagem) << c.chave;
    EXPECT_EQ(l.Colunas.size(), c.colunas) << c.chave;
    EXPECT_EQ(l.Detalhe, c.detalhe) << c.chave;
    EXPECT_EQ(l.DetalheRico, c.rico) << c.chave;
  }
  // The salary scale: the level and fourteen groups; the fifteenth is never printed.
  const LayoutListagem s = LayoutDaListagem("vendedorsalario");
  EXPECT_TRUE(s.TitulosDoCampo);
  EXPECT_EQ(s.Colunas.last().Campo, "grupo14");
  // The level takes the first slot, so each group prints one slot after its own number: grupo14 in
  // slot 15. Fifteen columns therefore end at grupo14.
  EXPECT_EQ(s.Colunas.last().Slot, 15);
  for (const ColunaListagem& c : s.Colunas) EXPECT_NE(c.Campo, "grupo15");
  // Sintegra: the net column is a formula and three sums sit under their columns.
  const LayoutListagem sint = LayoutDaListagem("Sint60A");
  EXPECT_EQ(sint.Colunas.at(12).Formula, "((VendaBruta-ImpDesconto)-(ImpCancelamento))");
  // The count is asserted, not just expected, because at(2) below is out of range on a shorter
  // list and would stop the whole test program.
  ASSERT_EQ(sint.Somas.size(), 3);
  EXPECT_EQ(sint.Somas.at(2).Slot, 12);
  EXPECT_EQ(sint.Somas.at(2).Desloca, 5);
  EXPECT_EQ(sint.RotuloSomas, "Total...:");
  EXPECT_EQ(LayoutDaListagem("PetDoseVacina").Origem, OrigemListagem::Geral);
  EXPECT_EQ(LayoutDaListagem("PetRaca").Imagem, "fotoraca");
  // The procedure kit prints the decimal quantity the grid shows, not the rounded one.
  EXPECT_EQ(LayoutDaListagem("kit", true).Colunas.at(3).Campo, "kitdoubleqtde");
}

// The button has no counter of its own: the hint text is the state. Each call reads the current
// hint and returns the size to apply with the hint for the next click, so a caller must store
// t.Dica or the size would never alternate.
TEST_F(TabListagemDados, TamanhoDaPaginaDeDocumento) {
  // Under the grid with a normal share of 40 %: 70, 40, 70, 40 % of the height.
  QString dica = DicaInicialDocumento(false);
  QList<int> alturas;
  for (int i = 0; i < 4; ++i) {
    // The arguments are the hint, the available height, the available width and the normal share
    // in percent. Height 1000 with share 40 gives 700 and then 400; the width of 1200 plays no
    // part under the grid.
    const TamanhoDocumento t = TamanhoDaPagina(dica, 1000, 1200, 40);
    ASSERT_TRUE(t.Muda);
    EXPECT_TRUE(t.Altura);
    alturas << t.Valor;
    dica = t.Dica;
    EXPECT_EQ(t.Figura, FiguraDaDica(t.Dica));
  }
  EXPECT_EQ(alturas, (QList<int>{700, 400, 700, 400}));
  EXPECT_EQ(dica, "aumentar para cima");
  // At the right without a share: 70 and 30 % of the width.
  dica = DicaInicialDocumento(true);
  QList<int> larguras;
  for (int i = 0; i < 3; ++i) {
    const TamanhoDocumento t = TamanhoDaPagina(dica, 1000, 1200, 0);
    EXPECT_FALSE(t.Altura);
    larguras << t.Valor;
    dica = t.Dica;
  }
  // At the right the sizes come from the width: 70 % of 1200 is 840 and 30 % is 360. A share of 0
  // means none is set, so the small size falls back to 30 % and does not collapse to nothing.
  EXPECT_EQ(larguras, (QList<int>{840, 360, 840}));
  EXPECT_EQ(FiguraDaDica("retrair"), "\\bmp\\paradireita.bmp");
  // A text that is not one of the button's hints leaves the page as it is, so Muda must be checked
  // before Valor is used.
  EXPECT_FALSE(TamanhoDaPagina("Ampliar ou reduzir área de texto", 1000, 1200, 40).Muda);
}

TEST_F(TabListagemDados, CertificadoClienteEquipamentoEEprom) {
  limpa({"intervencao", "cliente", "veiculos"});
  p.executa("insert into cliente (fantasia,nome,cgc,endereco,bairro,cidade,InscricaoEstadual) values "
            "('POSTO SOL','Posto Sol Ltda','12.345.678/0001-90','Rua A, 10','Centro','Ilhéus','123.456')");
  // SER-1 is also the serial of another owner's equipment, entered first.
  p.executa("insert into veiculos (placa,modelo,ano,cor,chassi,marca,cliente) values "
            "('SER-1','OUTRO','9.9','ECF 1','EPR-0','Daruma','POSTO LUA'),"
            "('SER-1','MP-4000','01.00.05','ECF 7','EPR-9','Bematech','POSTO SOL'),"
            "('SER-2','IF-2','03.01','ECF 2','E-2','Elgin','')");
  p.executa("insert into intervencao (numero,cliente,placa,tipoequipamento,epromversao,eprometiqueta,motivo) values "
            "('77','POSTO SOL','SER-1','ECF-IF','','ETQ-55','Troca da memória'),"
            "('78','NINGUEM','SER-2','ECF-IF','02.00','',''),"
            "('79','POSTO SOL','SEM-SERIE','ECF-MR','9.9','X','')");
  TZQuery q(p.rede());
  q.SQL.SetText("select * from intervencao order by numero");
  q.Open();
  // The certificate is built from the row the query stands on, so the test moves with Next between
  // calls. Each call returns a fresh structure, and nothing of one customer may remain in the next
  // certificate.
  CertificadoIntervencao c = DadosCertificado(SessaoDoPrograma(), q);
  EXPECT_EQ(c.Numero, "77");
  EXPECT_TRUE(c.ClienteAchado);
  EXPECT_EQ(c.RazaoSocial, "Posto Sol Ltda");
  EXPECT_EQ(c.Endereco, "Rua A, 10 Centro");
  EXPECT_EQ(c.Municipio, "Ilhéus");
  EXPECT_EQ(c.TipoEquipamento, "ECF-IF");
  EXPECT_EQ(QString(c.Modelo + u'|' + c.Cor), QStringLiteral("MP-4000|ECF 7")) << "the customer's equipment of the serial";
  EXPECT_EQ(c.Ano, "01.00.05") << "a blank EPROM version gives the equipment's";
  EXPECT_EQ(c.Chassi, "ETQ-55") << "a filled EPROM label wins";
  EXPECT_EQ(c.Motivo, "Troca da memória");
  q.Next();
  c = DadosCertificado(SessaoDoPrograma(), q);
  EXPECT_FALSE(c.ClienteAchado);
  EXPECT_TRUE(c.RazaoSocial.isEmpty());
  EXPECT_EQ(c.Ano, "02.00");
  // Intervention 78 names an unknown customer, yet its equipment is still found by the serial
  // SER-2. Its blank EPROM label then gives the equipment's E-2, while its own version 02.00 wins
  // over the registered 03.01.
  EXPECT_EQ(c.Chassi, "E-2");
  q.Next();
  c = DadosCertificado(SessaoDoPrograma(), q);
  EXPECT_FALSE(c.EquipamentoAchado);
  // The row itself says ECF-MR, but the type is printed only along with equipment that was found.
  EXPECT_TRUE(c.TipoEquipamento.isEmpty()) << "no equipment: no equipment type either";
}

// The listings work in the session they are given: the customers, the product
// register and the settings read on its connection (temporary tables only it
// sees stand in front of the shared ones), the scratch tables of its
// workstation on its work connection, whatever the program holds now.
TEST_F(TabListagemDados, ListagensSeguemASessao) {
  limpa({"intervencao", "cliente", "estoque"});
  LimpaRascunho(SessaoDoPrograma());
  p.executa("insert into cliente (fantasia,nome) values ('POSTO SOL','Posto Sol da Rede')");
  // The same product costs 1 here and 5 on the second connection, and the customer's name differs
  // in the same way. A lookup that slipped back to the program's connection would thus return a
  // visibly different value.
  p.executa("insert into estoque (empresa,codigo,precovenda) values ('LOJA','P9',1)");
  p.executa("insert into intervencao (numero,cliente,placa) values ('77','POSTO SOL','')");
  TZConnection outra;
  outra.Assign(KvDb->Rede);
  outra.Connect();
  for (const char* t : {"cliente", "estoque", "configcalimo"}) {
    // The copy is made under another name and then renamed, because a table cannot be created like
    // itself. Once renamed, the temporary table hides the shared one of that name on this
    // connection alone.
    outra.ExecuteDirect(QStringLiteral("create temporary table %1_sombra like %1").arg(QLatin1String(t)));
    outra.ExecuteDirect(QStringLiteral("alter table %1_sombra rename to %1").arg(QLatin1String(t)));
  }
  for (const char* sql : {"insert into cliente (fantasia,nome) values ('POSTO SOL','Posto Sol da Outra')",
                          "insert into estoque (empresa,codigo,precovenda) values ('LOJA','P9',5)",
                          "insert into configcalimo (RodapePrecoweb) values ('Web da outra')"})
    outra.ExecuteDirect(QString::fromUtf8(sql));
  // GravaLinhasEmpacotadas needs the scratch table of workstation 07 to exist on the work
  // connection, so it is made with the structure of the program's own. Being temporary, it goes
  // away when the connection closes.
  outra.ExecuteDirect(QStringLiteral("create temporary table tempimptab07 like ") + p.amb.bancoTmp() +
                      QStringLiteral(".") + NomeRascunho(SessaoDoPrograma()));
  SessaoPrograma s = SessaoDoPrograma();
  // Both roles of the session point to the local connection, which must outlive every query opened
  // through s. Maquina supplies the suffix of the scratch names: "07" gives tempgeral07 and
  // tempimptab07.
  s.Rede = s.Tmp = &outra;
  s.Maquina = QStringLiteral("07");
  TZQuery q(p.rede());
  q.SQL.SetText("select * from intervencao");
  q.Open();
  ProgramaAoContrario contrario;
  EXPECT_EQ(DadosCertificado(s, q).RazaoSocial, "Posto Sol da Outra");
  EXPECT_EQ(RodapeTabelaPrecos(s, TecnologiaModulos::Web), "Web da outra");
  EXPECT_DOUBLE_EQ(PrecoLinhaKit(s, 0, "1", "LOJA", "P9"), 5);
  EXPECT_EQ(NomeGeral(s), "tempgeral07");
  // Asserted before writing, since under any other name the rows would go to a table this test did
  // not prepare.
  ASSERT_EQ(NomeRascunho(s), "tempimptab07");
  GravaLinhasEmpacotadas(s, {{"A", "B", "C", "D"}});
  auto r = AbreRascunho(s);
  ASSERT_EQ(r->RecordCount(), 1);
  EXPECT_EQ(r->FieldByName("CustoSecundario1")->AsString(), "A");
  // The result still reads through the second connection, so it is released before that connection
  // is closed.
  r.reset();
  q.Close();
  outra.Disconnect();
}

TEST_F(TabListagemDados, DosesDeVacinaComTelefoneDoDono) {
  limpa({"cliente"});
  p.executa("insert into cliente (id_cliente,fantasia,foneresidencial) values (5,'Maria','(73) 3231-0000')");
  TZQuery doses(p.rede());
  doses.SQL.SetText(
      "select cast('2026-03-10' as date) dataprevista, 'Maria' nomeproprietario, 'Rex' nomeanimal, 'V10' vacina, "
      "'Canina' Tipo, '2' dose, 5 id_cliente union all "
      "select cast('2026-03-01' as date), 'João D''Ávila', 'Mimi', 'Raiva', 'Felina', '1', 99");
  doses.Open();
  // Moving to the second dose first gives the rewind check below its meaning; from the first row
  // it would pass even if nothing were rewound.
  doses.Next();
  auto g = PreencheGeralVacinas(SessaoDoPrograma(), doses);
  EXPECT_EQ(doses.RecNo(), 1) << "the grid is rewound";
  ASSERT_EQ(g->RecordCount(), 2);
  // By date: the cat first.
  EXPECT_EQ(g->FieldByName("cliente")->AsString(), "João D'Ávila");
  // The general table has no columns of its own for vaccines, so existing ones are reused: produto
  // holds vaccine and kind, cliente the owner, codigo the animal, placa the dose and vendedor the
  // owner's phone.
  EXPECT_EQ(g->FieldByName("produto")->AsString(), "Raiva-Felina");
  EXPECT_TRUE(g->FieldByName("vendedor")->AsString().isEmpty()) << "an owner not found has no phone";
  g->Next();
  EXPECT_EQ(g->FieldByName("codigo")->AsString(), "Rex");
  EXPECT_EQ(g->FieldByName("placa")->AsString(), "2");
  EXPECT_EQ(g->FieldByName("vendedor")->AsString(), "(73) 3231-0000");
}

// The natures of operation packed two a line, each description as long as the
// register holds it (400 characters, the official text of a CFOP runs past 100):
// written whole, where the listing was refused and nothing printed.
TEST_F(TabListagemDados, NaturezasDeDescricaoDoTamanhoDoCadastro) {
  const QString longa = QStringLiteral("Venda de producao do estabelecimento em operacao com produto sujeito ao regime "
                                       "de substituicao tributaria, na condicao de contribuinte substituto ")
                            .leftJustified(400, u'X');
  TZQuery n(p.rede());
  n.SQL.SetText("select '5401' codigo, '" + longa + "' descricao union all select '5102', 'Venda de mercadoria'");
  n.Open();
  QList<QStringList> linhas;
  for (n.First(); !n.Eof(); n.Next()) linhas << TextosDaLinha(QStringLiteral("natureza"), n, QStringLiteral("R$"));
  // Each nature yields two texts, code and description, so two natures fill the four columns of
  // one row: descriptions land in the second and fourth.
  ASSERT_NO_THROW(GravaLinhasEmpacotadas(SessaoDoPrograma(), Empacota(linhas, 2)));
  auto r = AbreRascunho(SessaoDoPrograma());
  ASSERT_EQ(r->RecordCount(), 1);
  EXPECT_EQ(r->FieldByName("CustoSecundario2")->AsString(), longa);
  EXPECT_EQ(r->FieldByName("CustoSecundario4")->AsString(), QStringLiteral("Venda de mercadoria"));
}

// A vaccine of the 80 characters its register holds, of a kind of 10: the listing's
// line carries both whole, where the listing was refused and nothing printed.
TEST_F(TabListagemDados, DoseDeVacinaDeNomeDoTamanhoDoCadastro) {
  const QString vacina =
      QStringLiteral("VACINA POLIVALENTE V10 CONTRA CINOMOSE PARVOVIROSE HEPATITE LEPTOSPIROSE CANINAS");
  ASSERT_EQ(vacina.size(), 80);
  TZQuery doses(p.rede());
  doses.SQL.SetText("select cast('2026-03-10' as date) dataprevista, 'Maria' nomeproprietario, 'Rex' nomeanimal, '" +
                    vacina + "' vacina, 'Revacinaca' Tipo, '2' dose, 5 id_cliente");
  doses.Open();
  // Declared outside the macro, whose statement runs in a block of its own, so that the result can
  // still be read afterwards. The joined text is 80 + 1 + 10 = 91 characters.
  std::shared_ptr<TZQuery> g;
  ASSERT_NO_THROW(g = PreencheGeralVacinas(SessaoDoPrograma(), doses));
  ASSERT_EQ(g->RecordCount(), 1);
  EXPECT_EQ(g->FieldByName("produto")->AsString(), vacina + QStringLiteral("-Revacinaca"));
}

TEST_F(TabListagemDados, TabelasAnaliticasDosModelos) {
  limpa({"ccustop", "ccustos", "prisec"});
  p.executa("insert into ccustop (id_centroresultado,empresa,descricao,tipox,codigo,ativo) values "
            "(1,'LOJA','Vendas','R','1','S'),(2,'LOJA','Vazio','D','2','S')");
  p.executa("insert into ccustos (id_planoconta,empresa,descricao,tipox,codigo,ativo,dt_alt,cod_nat_cc,nivel) values "
            "(10,'LOJA','Balcão','R','3.1','S','2026-01-05','01','2'),(11,'LOJA','Entrega','R','1.2','S',null,'01','2'),"
            "(12,'LOJA','Site','R','2.7','S','2026-02-01','04','2')");
  p.executa("insert into prisec (id_centroresultado,principal,id_planoconta,secundario) values "
            "(1,'Vendas',10,'Balcão'),(1,'Vendas',11,'Entrega'),(1,'Vendas',12,'Site')");
  TZQuery centros(p.rede());
  centros.SQL.SetText("select * from ccustop order by id_centroresultado");
  centros.Open();
  const QString t = CriaAnaliticaCentros(SessaoDoPrograma(), centros);
  // The centre Vazio has no rows in prisec and adds no line. The codes are those of the accounts,
  // not the centre's own 1.
  EXPECT_EQ(linhas("select concat(principal,'|',codigo,'|',coalesce(dt_alt,'-'),'|',cod_nat_cc) from " + t +
                   " order by codigo"),
            (QStringList{"Vendas|1.2|-|01", "Vendas|2.7|2026-02-01|04", "Vendas|3.1|2026-01-05|01"}));
  ApagaAnalitica(SessaoDoPrograma(), t);
  EXPECT_TRUE(linhas("show tables like '" + t + "'").isEmpty()) << "dropped after the listing";

  TZQuery contas(p.rede());
  contas.SQL.SetText("select * from ccustos order by codigo");
  contas.Open();
  const QString u = CriaAnaliticaPlano(SessaoDoPrograma(), contas);
  EXPECT_EQ(valor("select count(*) from " + u + " where dt_alt is null"), "1") << "an empty date is null";
  EXPECT_EQ(valor("select count(*) from " + u), "3");
  ApagaAnalitica(SessaoDoPrograma(), u);

  // A copy that fails (its rows cannot be read) leaves no table behind.
  const auto temporarias = [&] {
    return linhas("select table_name from information_schema.tables where table_schema=database() and "
                  "table_name regexp '^tmp[0-9]*g[0-9]+$'");
  };
  const QStringList antes = temporarias();
  // Never opened, so reading its rows raises an error inside the copy.
  TZQuery fechada(p.rede());
  fechada.SQL.SetText("select * from ccustos");
  EXPECT_ANY_THROW(CriaAnaliticaPlano(SessaoDoPrograma(), fechada));
  EXPECT_ANY_THROW(CriaAnaliticaCentros(SessaoDoPrograma(), fechada));
  EXPECT_EQ(temporarias(), antes);
}

TEST_F(TabListagemDados, TotaisComOFiltroERodapeDosModulos) {
  criaTabelasForaDaPartida();
  limpa({"sint60a", "sindicatohomologacao", "configcalimo"});
  p.executa("insert into sint60a (empresa,vendabruta,impdesconto,impcancelamento) values "
            "('A',1000,10,5),('A',500,0,0),('B',2000,100,0)");
  EXPECT_EQ(LiquidoSint60A(""), "3.385,00") << "no filter: the whole table";
  // Company A nets 1000 - 10 - 5 = 985 plus 500, which is 1.485,00; company B adds 2000 - 100 =
  // 1900 for the unfiltered 3.385,00.
  EXPECT_EQ(LiquidoSint60A("where empresa='A'"), "1.485,00");
  p.executa("insert into sindicatohomologacao (sede,valor) values ('S',100.5),('S',20),('T',1)");
  // The filter leaves 100,50 + 20,00; without it the row of T would make 121,50.
  EXPECT_EQ(TotalHomologacao(2, "where sede='S'"), "Qtde= 2 Total = 120,50");

  EXPECT_TRUE(RodapeTabelaPrecos(SessaoDoPrograma(), TecnologiaModulos::Halvani).isEmpty()) << "no settings row";
  p.executa("insert into configcalimo (RodapePrecohalvani,RodapePrecoweb,RodapePrecodesktop) values "
            "('Halvani: valores mensais','Web: por acesso','Desktop: por máquina')");
  EXPECT_EQ(RodapeTabelaPrecos(SessaoDoPrograma(), TecnologiaModulos::Web), "Web: por acesso");
  EXPECT_EQ(RodapeTabelaPrecos(SessaoDoPrograma(), TecnologiaModulos::Desktop), "Desktop: por máquina");
  EXPECT_TRUE(RodapeTabelaPrecos(SessaoDoPrograma(), TecnologiaModulos::Outra).isEmpty()) << "App: no closing line";
  EXPECT_EQ(TituloDownload("APP"), "Módulos para download tecnologia (APP)");
}

}  // namespace
}  // namespace kvtest
