// The column catalogue and the pick lists laid on a bare data grid over the data
// module's generic dataset, as the lookup-table screen does after an opening, a
// filter, a title click and a save.
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/gui/KvGrade.h"
#include "tables/gui/TabCatalogoGrade.h"
#include "tables/tests/TabelasTeste.h"

namespace kvtest {
namespace {

using namespace Qt::StringLiterals;

class TabCatalogoGrade : public TabelasTeste {
protected:
  void SetUp() override {
    TabelasTeste::SetUp();
    grade.SetDataSource(&tabela.DsTabGen);
  }
  QStringList titulos() const {
    QStringList r;
    for (TColumn* c : grade.ColunasVisiveis()) r << c->Title.Caption;
    return r;
  }
  QStringList lista(const QString& coluna) const {
    return grade.Columns()[IndiceColunaGrade(&grade, coluna)]->PickList;
  }
  // The screen's way: the catalogue, then the lists.
  void aplica(const QString& tabelaChave, const ContextoListas& listas = {}) {
    AplicaCatalogoGrade(&grade, &tabela, tabelaChave, camposCriados, contexto);
    AplicaListasGrade(&grade, listas);
  }

  TDBGrid grade;
  QString camposCriados;
  ContextoCatalogo contexto;
};

TEST_F(TabCatalogoGrade, ColunasNaOrdemComLegendasEMascaras) {
  abre(u"select * from cep"_s);
  aplica(u"cep"_s);
  EXPECT_EQ(titulos(), (QStringList{"Nome", "UF", "Cidade", "Bairro", "Logradouro", "Tipo Logradouro"}));
  EXPECT_EQ(tabela.TabGen.FieldByName(u"cep"_s)->EditMask(), u"99999-999");
  EXPECT_EQ(grade.ColunasVisiveis()[1]->Alignment(), taCenter);
  // Each column as wide as its title ("Código Nacional" of the cities was cut).
  abre(u"select * from cidade"_s);
  aplica(u"cidade"_s);
  for (TColumn* c : grade.ColunasVisiveis())
    EXPECT_GE(grade.columnWidth(c->Index()), QFontMetrics(c->Title.Font.ParaQt()).horizontalAdvance(c->Title.Caption))
        << c->Title.Caption.toStdString();
  // Another table without an entry in the same grid: raw columns again, in table order.
  abre(u"select recno,descricao from setor"_s);
  aplica(u"semcatalogo"_s);
  EXPECT_EQ(grade.Columns().State(), csDefault);
  EXPECT_EQ(titulos(), (QStringList{"recno", "descricao"}));
}

// Two filters re-open the kit table: its fields are built once, and the captions
// and the order are back after each.
TEST_F(TabCatalogoGrade, CamposDoKitCriadosUmaVezEmDoisFiltros) {
  limpa({"kitprima"});
  p.executa(
      u"insert into kitprima (empresa,codigoproduto,codigo,qtde) values ('LOJA','10','20',2),"
      "('FILIAL','11','21',1)"_s);
  abre(u"select * from kitprima"_s);
  aplica(u"kitprima"_s);
  EXPECT_EQ(camposCriados, u"S");
  const int campos = tabela.TabGen.FieldCount();
  const QStringList esperados = titulos();
  EXPECT_EQ(esperados.mid(0, 3), (QStringList{"Empresa [F3]", "Código Prod/Serv [F3]", "Descrição"}));
  for (const char* filtro : {" where empresa='LOJA'", " where codigoproduto like '1%'"}) {
    abre(u"select * from kitprima"_s + QString::fromLatin1(filtro));
    aplica(u"kitprima"_s);
    EXPECT_EQ(tabela.TabGen.FieldCount(), campos) << filtro;
    EXPECT_EQ(titulos(), esperados) << filtro;
  }
  EXPECT_EQ(tabela.TabGen.RecordCount(), 2);
}

// The lists are there after the opening, after a filter, and after the grid takes
// its data source again (a title click, a save); typed text must be in them.
TEST_F(TabCatalogoGrade, ListasRefeitasEDigitacaoConferida) {
  limpa({"formapag"});
  p.executa(u"insert into formapag (empresa,descricao) values ('LOJA','CARTAO')"_s);
  ContextoListas listas;
  listas.RedesEstacao = u"sicredi"_s;
  abre(u"select * from formapag"_s);
  aplica(u"formapag"_s, listas);
  EXPECT_EQ(lista(u"tefredecartao"_s).last(), u"SICREDI");
  abre(u"select * from formapag where descricao like 'CAR%'"_s);
  aplica(u"formapag"_s, listas);
  EXPECT_EQ(lista(u"tipopagamento"_s).size(), 13);
  grade.SetDataSource(nullptr);
  grade.SetDataSource(&tabela.DsTabGen);
  aplica(u"formapag"_s, listas);
  EXPECT_EQ(lista(u"tefredecartao"_s).last(), u"SICREDI");

  grade.SetSelectedIndex(
      grade.ColunasVisiveis().indexOf(grade.Columns()[IndiceColunaGrade(&grade, u"tefredecartao"_s)]));
  tela.lista = grade.SelectedColumn()->PickList;
  TField* rede = tabela.TabGen.FieldByName(u"tefredecartao"_s);
  tabela.TabGen.Edit();
  // The column keeps the network the typed text begins, never the text as typed.
  rede->SetText(u"visa"_s);
  EXPECT_EQ(rede->AsString(), u"VISANET");
  EXPECT_THROW(rede->SetText(u"BANRICOMPRAS"_s), EAbort);
  EXPECT_EQ(rede->AsString(), u"VISANET");
  rede->SetText(u"sicredi"_s);
  EXPECT_EQ(rede->AsString(), u"SICREDI");
  EXPECT_EQ(textos().size(), 1);
}

// The registers kept two to a table: raw names when the grid opens without a key,
// their layout by position once the catalogue runs for the table's name (a title
// click, a filter); 1200 and 1210 get theirs on opening as well.
TEST_F(TabCatalogoGrade, RegistrosDoSpedPorPosicao) {
  criaTabelasForaDaPartida();
  p.executa(u"delete from spedE520_E530"_s);
  p.executa(u"insert into spedE520_E530 (empresa,registro,VL_AJ) values ('LOJA','E530',12.5)"_s);
  const QString e530 =
      u"select recno,empresa,registro,data, IND_AJ,VL_AJ,COD_AJ,IND_DOC,NUM_DOC,DESCR_AJ from spedE520_E530 where "
      "locate(registro,'|E530|')>0"_s;
  abre(e530);
  EXPECT_EQ(titulos().mid(0, 2), (QStringList{"recno", "empresa"}));
  aplica(u"spede520_e530"_s);
  EXPECT_EQ(titulos(), (QStringList{"Recno", "EMPRESA [F3]", "Registro", "Data", "IND_AJ(0,1)", "VL_AJ", "COD_AJ",
                                    "IND_DOC(0,1,2,9)", "NUM_DOC", "DESCR_AJ"}));
  EXPECT_TRUE(tabela.TabGen.Fields(0)->ReadOnly());
  EXPECT_EQ(tabela.TabGen.Fields(5)->DisplayFormat(), u"#,##0.00");
  EXPECT_EQ(tabela.TabGen.Fields(4)->DisplayFormat(), QString());
  abre(u"select recno,empresa,registro,data, VL_SD_ANT_IPI,VL_DEB_IPI,VL_CRED_IPI,VL_OD_IPI,VL_OC_IPI,VL_SC_IPI,"
       "VL_SD_IPI from spedE520_E530 where locate(registro,'|E520|')>0 order by empresa"_s);
  aplica(u"spede520_e530"_s);
  EXPECT_EQ(titulos().front(), u"Recno");
  for (int i = 4; i <= 10; ++i) EXPECT_EQ(tabela.TabGen.Fields(i)->DisplayFormat(), u"#,##0.00") << i;
  // Register 1210 as it opens.
  abre(u"select recno,empresa,registro,data,  TIPO_UTIL, NR_DOC, VL_CRED_UTIL from Sped1200_1210 where "
       "registro='1210'"_s);
  AplicaLayoutAbertura(&grade, &tabela);
  EXPECT_EQ(titulos(),
            (QStringList{"Recno", "EMPRESA [F3]", "Registro", "Data", "TIPO_UTIL", "NR_DOC", "VL_CRED_UTIL"}));
  EXPECT_EQ(tabela.TabGen.Fields(6)->DisplayFormat(), u"#,##0.00");
  EXPECT_EQ(tabela.TabGen.Fields(3)->DisplayWidth(), 12);
  // Any other statement keeps its columns.
  abre(u"select recno,descricao from setor"_s);
  AplicaLayoutAbertura(&grade, &tabela);
  EXPECT_EQ(titulos(), (QStringList{"recno", "descricao"}));
}

TEST_F(TabCatalogoGrade, ListaDeColunaAusenteIgnorada) {
  abre(u"select recno,descricao,tipopagamento from formapag"_s);
  EXPECT_NO_THROW(aplica(u"formapag"_s));
  EXPECT_EQ(lista(u"tipopagamento"_s).size(), 13);
}

}  // namespace
}  // namespace kvtest
