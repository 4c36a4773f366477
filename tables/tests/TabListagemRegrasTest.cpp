// The lookup-table screen's listing rules without a window: the packing of rows,
// the print command's and the print panel's choices, the texts of the packed
// tables and the scratch rows of the product kits and the recipes, against the
// test server.
#include "common/SessaoPrograma.h"
#include "platform/KvBancoQuery.h"
#include "tables/TabListagemRegras.h"
#include "tables/tests/TabelasTeste.h"

namespace kvtest {
namespace {

using namespace tablist;

class TabListagem : public TabelasTeste {
protected:
  void SetUp() override {
    TabelasTeste::SetUp();
    limpa({"estoque", "kit", "kitprima"});
    LimpaRascunho(SessaoDoPrograma());
  }
  // The scratch rows as "c1|c2|c3|c4|s1|s2|d1|d2", in the order written.
  static QStringList rascunho() {
    QStringList r;
    auto q = AbreRascunho(SessaoDoPrograma());
    for (q->First(); !q->Eof(); q->Next()) {
      QStringList l;
      for (const char* c : {"CustoSecundario1", "CustoSecundario2", "CustoSecundario3", "CustoSecundario4",
                            "varstring1", "varstring2"})
        l << q->FieldByName(c)->AsString();
      for (const char* c : {"Vardouble1", "Vardouble2"})
        l << QString::number(q->FieldByName(c)->AsFloat(), 'f', 2);
      r << l.join('|');
    }
    return r;
  }
  QList<QStringList> umPorLinha(const QString& letras) const {
    QList<QStringList> r;
    for (QChar c : letras) r << QStringList{QString(c)};
    return r;
  }
};

TEST_F(TabListagem, EmpacotaQuatroOuDoisPorLinha) {
  using L = QList<QStringList>;
  EXPECT_EQ(Empacota(umPorLinha("ABCDEFGHI"), 4),
            (L{{"A", "B", "C", "D"}, {"E", "F", "G", "H"}, {"I", "", "", ""}}));
  EXPECT_EQ(Empacota(umPorLinha("1234567"), 4).at(1), (QStringList{"5", "6", "7", ""}));
  EXPECT_TRUE(Empacota({}, 4).isEmpty());
  EXPECT_EQ(Empacota({{"c1", "d1"}, {"c2", "d2"}, {"c3", "d3"}}, 2),
            (L{{"c1", "d1", "c2", "d2"}, {"c3", "d3", "", ""}}));

  // Written to the scratch table, they come back in the order they were packed.
  GravaLinhasEmpacotadas(SessaoDoPrograma(), Empacota(umPorLinha("ZYXWV"), 4));
  EXPECT_EQ(rascunho(), (QStringList{"Z|Y|X|W|||0.00|0.00", "V||||||0.00|0.00"}));
  auto q = AbreRascunho(SessaoDoPrograma());
  EXPECT_EQ(q->RecordCount(), 2);
  EXPECT_EQ(q->FieldByName("CustoSecundario1")->AsString(), "Z");
}

TEST_F(TabListagem, EscolhasDoComandoEDoPainel) {
  struct Caso {
    const char* dedicado;
    const char* tabela;
    Preparo como;
    const char* chave;
  };
  for (const Caso& c : {Caso{"", "extra2", Preparo::PorQuatro, "Extra1"}, Caso{"", "GRUPO", Preparo::PorQuatro, "Grupo"},
                        Caso{"", "natureza", Preparo::PorDois, "Natureza"}, Caso{"Kit", "kit", Preparo::Kit, "kit"},
                        Caso{"", "perfilbancostr", Preparo::FiltroExigido, "perfilbancostr"},
                        Caso{"", "kitprima", Preparo::Painel, ""}, Caso{"", "codorigfornec", Preparo::Painel, ""},
                        Caso{"", "cliente", Preparo::Nenhum, ""}, Caso{"Saldo", "saldo", Preparo::Direta, "Saldo"},
                        Caso{"Intervencao", "intervencao", Preparo::Certificado, ""},
                        Caso{"PetDoseVacina", "petdosevacina", Preparo::Vacinas, "PetDoseVacina"},
                        Caso{"TabelaSalario", "tabelasalario", Preparo::Direta, "vendedorsalario"},
                        Caso{"Trabalhador", "trabalhador", Preparo::Direta, "SindicatoTrabalhador"},
                        Caso{"Rateio", "rateio", Preparo::Nenhum, ""}}) {
    const DespachoListagem d = DespachoDaImpressao(c.dedicado, c.tabela);
    EXPECT_EQ(d.Como, c.como) << c.tabela;
    EXPECT_EQ(d.Chave, c.chave) << c.tabela;
  }
  const EscolhaPainel unica = EscolhaDoPainel("Receita única", "", "kitprima");
  EXPECT_EQ(unica.Qual, Painel::Receitas);
  EXPECT_TRUE(unica.SoAtual);
  EXPECT_EQ(unica.Chave, "KitPrimaReceitaUnica");
  EXPECT_EQ(EscolhaDoPainel("Receita Listagem", "", "kitprima").Chave, "KitPrimaReceitaListagem");
  EXPECT_EQ(EscolhaDoPainel("", "", "kitprima").Chave, "KitPrima");
  EXPECT_EQ(EscolhaDoPainel("Tabela de Preço modelo 2", "", "estoquepreco").Qual, Painel::PrecoModelo2);
  EXPECT_EQ(EscolhaDoPainel("Outro", "", "estoquepreco").Qual, Painel::Nenhum);
  EXPECT_EQ(EscolhaDoPainel("Listagem Centro de Resultados", "ccustop", "ccustop").Chave, "CustoPrincipal");
  EXPECT_EQ(EscolhaDoPainel("Papel Timbrado (1 folha)", "SindicatoTriagem", "").Qual, Painel::PapelTimbrado);
  EXPECT_EQ(EscolhaDoPainel("", "", "codorigfornec").Qual, Painel::CodOrigFornec);

  // A listing name the catalogue does not hold lists titles only.
  EXPECT_TRUE(LayoutDaListagem("grupo").Colunas.isEmpty());
  EXPECT_EQ(LayoutDaListagem("Estado").Colunas.at(1).Titulo, "Imposto");
  EXPECT_EQ(LayoutDaListagem("kit", true).Origem, OrigemListagem::Grade);
  EXPECT_EQ(LayoutDaListagem("kit").Origem, OrigemListagem::Rascunho);
}

TEST_F(TabListagem, TextosDasTabelasEmpacotadas) {
  TZQuery q(p.rede());
  q.SQL.SetText("select '01/02/2026' as Data, 5.25 as Valor, 1234.5 as Outro, 'Cartão' as Descricao, "
                "3.5 as Administracao, 30 as Dias, 'BA' as Codigo, 12 as IcmsCompra, 18 as IcmsVenda");
  q.Open();
  EXPECT_EQ(TextosDaLinha("dolar", q, "R$"), (QStringList{"01/02/2026", "5,250 R$"}));
  EXPECT_EQ(TextosDaLinha("formapag", q, "R$"), (QStringList{"Cartão", "3,50%  +  30 dias"}));
  EXPECT_EQ(TextosDaLinha("estado", q, "R$"), (QStringList{"BA - Cartão", "Icm Cp 12,00 Icm Vn 18,00"}));
  EXPECT_EQ(TextosDaLinha("grupo", q, "R$"), (QStringList{"Cartão"}));
}

// The packed listings put a whole description beside its code: a nature of
// operation of 80 characters, a state's code and name, fit the scratch table.
TEST_F(TabListagem, DescricoesLongasCabemNoRascunho) {
  const QString longa = QString(80, u'x');
  const QString estado = QStringLiteral("XX - ") + QString(40, u'y');
  LimpaRascunho(SessaoDoPrograma());
  GravaLinhasEmpacotadas(SessaoDoPrograma(), {{"5102", longa, estado, "Icm Cp 12,00 Icm Vn 18,00"}});
  const QStringList r = rascunho();
  ASSERT_EQ(r.size(), 1);
  EXPECT_TRUE(r.first().startsWith(QStringLiteral("5102|") + longa + u'|' + estado + u'|')) << r.first().toStdString();

  // The kit listing writes the product's description of 80 characters.
  p.executa(QStringLiteral("insert into estoque (empresa,codigo,descricao,precovenda) values ('LOJA','P9','%1',2)")
                .arg(longa));
  p.executa("insert into kit (kitcodigo,sequencia,empresa,codigoproduto,kitqtde,kitdoubleqtde,valor,tipopreco,"
            "descricao) values ('K9','1','LOJA','P9',1,1,0,'1 - Venda','Cesta')");
  TZQuery kit(p.rede());
  kit.SQL.SetText("select * from kit where kitcodigo='K9'");
  kit.Open();
  LimpaRascunho(SessaoDoPrograma());
  PreencheRascunhoKit(SessaoDoPrograma(), kit);
  EXPECT_EQ(rascunho(), QStringList{QStringLiteral("K9|P9|||") + longa + QStringLiteral("|Cesta|1.00|2.00")});
}

TEST_F(TabListagem, LinhasDoKitComPrecoEDescricao) {
  p.executa("insert into estoque (empresa,codigo,descricao,precovenda,precopromocao,precorevenda) values "
            "('LOJA','P1','Pão D''Água',10,8,7),('LOJA','P2','Leite',4,3.5,3)");
  // The decimal quantity the grid shows beside the whole one saving rounds it into.
  p.executa("insert into kit (kitcodigo,sequencia,empresa,codigoproduto,kitqtde,kitdoubleqtde,valor,tipopreco,"
            "descricao) values "
            "('K1','1','LOJA','P1',3,2.6,12.5,'1 - Venda','Cesta'),"
            "('K1','2','LOJA','P2',0,0.4,0,'2 - Promoção','Cesta'),"
            "('K1','3','LOJA','P2',1,1,0,'9','Cesta'),"
            "('K0','1','LOJA','PX',1,1,0,'1 - Venda','Outro')");
  TZQuery kit(p.rede());
  kit.SQL.SetText("select * from kit order by kitcodigo desc,sequencia");
  kit.Open();
  kit.Next();
  PreencheRascunhoKit(SessaoDoPrograma(), kit);
  EXPECT_EQ(kit.RecNo(), 1) << "the grid is rewound";
  // A typed price wins; else the price of the kind; an unknown kind or product 0.
  EXPECT_EQ(rascunho(), (QStringList{"K1|P1|||Pão D'Água|Cesta|2.60|12.50", "K1|P2|||Leite|Cesta|0.40|3.50",
                                     "K1|P2|||Leite|Cesta|1.00|0.00", "K0|PX||||Outro|1.00|0.00"}));
  // The kit listing reads them by kit code.
  auto q = AbreRascunho(SessaoDoPrograma(), true);
  EXPECT_EQ(q->FieldByName("custosecundario1")->AsString(), "K0");
  EXPECT_DOUBLE_EQ(PrecoLinhaKit(SessaoDoPrograma(), 0, "4", "LOJA", "P1"), 0);  // no resale promotion price
  EXPECT_DOUBLE_EQ(PrecoLinhaKit(SessaoDoPrograma(), 0, "3x", "LOJA", "P2"), 3);
}

TEST_F(TabListagem, ReceitasUmaOuTodas) {
  p.executa("insert into estoque (empresa,codigo,descricao,precovenda) values ('LOJA','B1','Bolo',50),"
            "('LOJA','T1','Torta',40),('LOJA','C1','Cuca',30),('LOJA','F','Farinha',0),('DEP','O','Ovos',0)");
  p.executa("insert into kitprima (empresa,codigoproduto,codigo,empresabaixa,qtde,precocusto,perdapercentual) values "
            "('LOJA','B1','F','LOJA',2,5,0),('LOJA','T1','F','LOJA',1,4,0),('LOJA','T1','O','DEP',6,9,1),"
            "('LOJA','T1','','LOJA',1,1,0),('LOJA','C1','F','LOJA',3,6,0),('LOJA','C1','A','',2,0,0)");
  // An item without a cost of its own costs what the register gives it, in the recipe's company when the line names none.
  p.executa("insert into estoque (empresa,codigo,descricao,precocusto) values ('LOJA','A','Açúcar',2.5)");
  // A line's cost is that of its quantity, as the cost updates store it: 6 eggs at 1,50.
  p.executa("update kitprima set precocusto=qtde*1.50 where codigo='O'");
  // The grid: one row per recipe.
  TZQuery grade(p.rede());
  grade.SQL.SetText("select min(recno) recno, empresa, codigoproduto from kitprima group by empresa, codigoproduto "
                    "order by field(codigoproduto,'B1','T1','C1')");
  grade.Open();
  grade.Next();  // T1, the second of three
  PreencheRascunhoReceitas(SessaoDoPrograma(), grade, true);
  EXPECT_EQ(grade.FieldByName("codigoproduto")->AsString(), "T1") << "back on the recipe listed";
  EXPECT_EQ(rascunho(), (QStringList{"LOJA|T1|F|LOJA|Torta|Farinha|1.00|4.00", "LOJA|T1|O|DEP|Torta|Ovos|6.00|9.00"}));
  auto r = AbreRascunho(SessaoDoPrograma());
  EXPECT_EQ(TerciarioReceitaUnica(*r), "Empresa: LOJA  Produto:T1 Torta");
  // The recipe costs what its lines cost, each already that of its quantity:
  // 4,00 + 9,00, the kit's cost, not 6 x 9,00 counted again.
  EXPECT_EQ(RodapeReceitaUnica(SessaoDoPrograma(), *r),
            "   Custo Total =13,00                Venda R$ 40,00                Lucro R$ 27,00");
  grade.Next();  // C1: 6,00 of its own + 2 x 2,50 of the register
  LimpaRascunho(SessaoDoPrograma());
  PreencheRascunhoReceitas(SessaoDoPrograma(), grade, true);
  EXPECT_EQ(rascunho().value(1), "LOJA|C1|A||Cuca|Açúcar|2.00|5.00");
  r = AbreRascunho(SessaoDoPrograma());
  EXPECT_EQ(RodapeReceitaUnica(SessaoDoPrograma(), *r),
            "   Custo Total =11,00                Venda R$ 30,00                Lucro R$ 19,00");
  grade.Prior();

  LimpaRascunho(SessaoDoPrograma());
  PreencheRascunhoReceitas(SessaoDoPrograma(), grade, false);
  EXPECT_EQ(rascunho().size(), 5);
  EXPECT_TRUE(rascunho().value(0).startsWith("LOJA|B1|")) << "from the grid's first row";
  EXPECT_EQ(grade.FieldByName("codigoproduto")->AsString(), "T1");
}

// Every field a listing's layout names exists where the listing reads it: the
// table's own columns for the tables printed as they are, the scratch table's
// for the packed tables and the kits.
TEST_F(TabListagem, CamposDosLayoutsExistemNasTabelas) {
  criaTabelasForaDaPartida();
  auto rascunho = AbreRascunho(SessaoDoPrograma());
  QStringList doRascunho;
  for (int i = 0; i < rascunho->FieldCount(); ++i) doRascunho << rascunho->Fields(i)->FieldName().toLower();
  ASSERT_FALSE(doRascunho.isEmpty());
  int conferidas = 0;
  for (const char* t : {"formapag", "grupo", "funcao", "subgrupo", "estado", "conta", "unidade", "perfilbancostr",
                        "bomba", "mesas", "indica", "petespecie", "civil", "atividad", "extra1", "extra2", "extra3",
                        "preco", "dolar", "petpelagem", "prodativ", "banco", "natureza", "tipocli"}) {
    const DespachoListagem d = DespachoDaImpressao(QString(), QString::fromLatin1(t));
    ASSERT_NE(d.Como, Preparo::Nenhum) << t;
    const bool direta = d.Como == Preparo::Direta || d.Como == Preparo::FiltroExigido;
    const QStringList colunas =
        direta ? linhas(QStringLiteral("select lower(column_name) from information_schema.columns where "
                                       "table_schema=database() and table_name='%1'")
                            .arg(QString::fromLatin1(t)))
               : doRascunho;
    ASSERT_FALSE(colunas.isEmpty()) << t;
    const LayoutListagem l = LayoutDaListagem(d.Chave);
    QStringList campos;
    for (const ColunaListagem& c : l.Colunas)
      if (!c.Campo.isEmpty()) campos << c.Campo.toLower();
    for (const QString& c : {l.Detalhe, l.Imagem})
      if (!c.isEmpty()) campos << c.toLower();
    for (const QString& c : campos) {
      ++conferidas;
      EXPECT_TRUE(colunas.contains(c)) << t << " (" << d.Chave.toStdString() << "): " << c.toStdString();
    }
  }
  EXPECT_GT(conferidas, 0);
}

}  // namespace
}  // namespace kvtest
