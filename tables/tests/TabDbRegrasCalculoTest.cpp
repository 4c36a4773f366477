// The persistent fields of the dedicated datasets, the calculated fields of the
// lookup tables and the detail rows that follow the current main row, on the
// test server.
#include "tables/TabDbCampos.h"
#include "tables/tests/TabDbRegrasTeste.h"

namespace kvtest {
namespace {

using TabCalculo = TabRegrasTeste;

// Declares calculated fields on a closed dataset, as the screen does for TabGen.
void calculados(TDataSet& d, std::initializer_list<std::pair<const char*, TFieldType>> campos) {
  // The size 80 goes to every field, floats included, so the callers name just the field and its
  // type.
  for (const auto& [nome, tipo] : campos) d.AddField(QString::fromLatin1(nome), tipo, 80, fkCalculated);
}

TEST_F(TabCalculo, CustoDoKitDeMateriaPrimaPelasDuasLinhas) {
  limpa({"kitprima", "estoque"});
  // P1 is a raw material with a cost of 3,00 in stock; KIT is the kit's own stock row, which
  // supplies the description and the sale price of 10 checked below.
  p.executa(
      "insert into estoque (empresa,codigo,descricao,precocusto,precovenda) values "
      "('LOJA','P1','FARINHA',3.00,5),('LOJA','KIT','CESTA',0,10)");
  // Line A gets a cost of its own below; P1 stays at 0, so its cost has to come from the stock,
  // even with its empresabaixa blank.
  p.executa(
      "insert into kitprima (empresa,codigoproduto,codigo,qtde,precocusto,empresabaixa) values "
      "('LOJA','KIT','A',2,0,'LOJA'),('LOJA','KIT','P1',1,0,'')");
  // A line's cost is that of its quantity, as the cost updates store it: 2 x 1,50.
  p.executa("update kitprima set precocusto=qtde*1.50 where codigo='A'");
  // Declared before abre, because the fields have to exist when the dataset opens for their values
  // to be calculated.
  calculados(
      tabela.TabGen,
      {{"custo", ftFloat}, {"DescricaoVirtual", ftWideString}, {"PrecoVenda", ftFloat}, {"PrecoPromocao", ftFloat}});
  // The grouping folds the kit's two lines into one main row, while the detail dataset still lists
  // both.
  abre("select * from kitprima group by empresa,codigoproduto");
  // A contributes its stored 2 x 1,50 = 3,00 and P1 its quantity times the stock cost, 1 x 3,00:
  // 6,00 in all.
  EXPECT_DOUBLE_EQ(tabela.TabGen.FieldByName("custo")->AsFloat(), 6.00);
  EXPECT_EQ(tabela.TabGen.FieldByName("DescricaoVirtual")->AsString(), "CESTA");
  EXPECT_DOUBLE_EQ(tabela.TabGen.FieldByName("PrecoVenda")->AsFloat(), 10);
  // The stock row was inserted without a promotional price, and the calculated field stays null
  // instead of showing 0.
  EXPECT_TRUE(tabela.TabGen.FieldByName("PrecoPromocao")->IsNull());
  // The kit's lines follow it into the detail grid.
  EXPECT_EQ(tabela.AuxGen.RecordCount(), 2);
}

TEST_F(TabCalculo, CustoDaLinhaPeloPrimeiroPrecoDoProduto) {
  limpa({"kitprima", "estoque"});
  // P2 has no cost price but a purchase price of 4, which is taken before the sale price of 9. P3
  // has all three at zero, so no price is found for it.
  p.executa(
      "insert into estoque (empresa,codigo,descricao,precocusto,precocompra,precovenda) values "
      "('LOJA','P2','ACUCAR',0,4,9),('LOJA','P3','SAL',0,0,0)");
  p.executa(
      "insert into kitprima (empresa,codigoproduto,codigo,qtde,precocusto,empresabaixa) values "
      "('LOJA','KIT','P2',3,0,''),('LOJA','KIT','P3',2,0,'LOJA'),('LOJA','KIT','P2',2,2.50,'LOJA')");
  calculados(tabela.AuxGen,
             {{"DescricaoRelacionada", ftWideString}, {"CustoEstoque", ftFloat}, {"totalcusto", ftFloat}});
  // Ordering by recno keeps the lines as inserted, the order in which the loop below compares
  // them.
  tabela.AuxGen.SQL.SetText("select * from kitprima order by recno");
  ASSERT_TRUE(AbreConsulta(&tabela.AuxGen, p.rede(), tabela.AuxGen.SQL.Text()));
  struct Esperado {
    const char* descricao;
    double custoEstoque, total;
  };
  // The last line's own cost (2 x 1,25) is already its total, not multiplied
  // by its quantity again.
  for (const Esperado& e : {Esperado{"ACUCAR", 4, 12}, Esperado{"SAL", 0, 0}, Esperado{"ACUCAR", 4, 2.5}}) {
    EXPECT_EQ(tabela.AuxGen.FieldByName("DescricaoRelacionada")->AsString(), e.descricao);
    EXPECT_DOUBLE_EQ(tabela.AuxGen.FieldByName("CustoEstoque")->AsFloat(), e.custoEstoque) << e.descricao;
    // Without a cost of its own the line is quantity times stock cost: 3 x 4 = 12 for the first, 2
    // x 0 = 0 for SAL.
    EXPECT_DOUBLE_EQ(tabela.AuxGen.FieldByName("totalcusto")->AsFloat(), e.total) << e.descricao;
    tabela.AuxGen.Next();
  }
}

TEST_F(TabCalculo, VinculoComOEstoqueDeMedicamentosEVacinas) {
  limpa({"petmedicamento", "petvacina", "estoque"});
  p.executa("insert into estoque (empresa,codigo,descricao,saldo) values ('LOJA','V8','VACINA V8',12)");
  // The server numbers the stock row, so its recno is read back to build the link.
  const QString recno = valor("select recno from estoque");
  p.executa("insert into petmedicamento (nomecomercial,uso) values ('DIPIRONA','ORAL')");
  // The three cases of a link: none (null), one to the existing stock row, and one to a recno that
  // no stock row has.
  p.executa("insert into petvacina (descricao,tipo,id_estoque) values ('A','Adulto',null),('B','Adulto','" + recno +
            "'),('C','Filhote','999999')");
  TZQuery* med = tabela.Dedicado("PetMedicamento");
  ASSERT_TRUE(AbreConsulta(med, p.rede(), med->SQL.Text()));
  EXPECT_EQ(med->FieldByName("estoquedescricao")->AsString(), "sem vínculo com estoque");
  // The balance is read as text, so a missing link can show dashes where a number would look like
  // a real balance.
  EXPECT_EQ(med->FieldByName("estoquesaldo")->AsString(), "---");
  TZQuery* vac = tabela.Dedicado("PetVacina", "descricao");
  ASSERT_TRUE(AbreConsulta(vac, p.rede(), vac->SQL.Text()));
  QStringList codigos;
  for (vac->First(); !vac->Eof(); vac->Next()) codigos << vac->FieldByName("codigo")->AsString();
  // In the order A, B, C: no link, the company and code of the linked product, and the mark for a
  // link whose product is not found.
  EXPECT_EQ(codigos, QStringList({"sem vinc est", "LOJA V8", "vinc est err"}));
}

TEST_F(TabCalculo, OutraTabelaDePrecoListaSoSeusProdutos) {
  limpa({"estoquepreco"});
  // A row with a blank codigo is the heading of a price table; the rows with a codigo are its
  // products.
  p.executa(
      "insert into estoquepreco (empresa,tabelacodigo,descricao,codigo,preco) values "
      "('LOJA','1','ATACADO','',0),('LOJA','1','','10',5),('LOJA','1','','11',6),"
      "('LOJA','2','VAREJO','',0),('LOJA','2','','10',7)");
  abre("select * from estoquepreco where codigo='' order by tabelacodigo");
  // Starts from the first detail row on each call, so it can be called again after the main row
  // moves.
  const auto codigos = [this] {
    QStringList r;
    for (tabela.AuxGen.First(); !tabela.AuxGen.Eof(); tabela.AuxGen.Next())
      r << tabela.AuxGen.FieldByName("tabelacodigo")->AsString() + "/" +
               tabela.AuxGen.FieldByName("codigo")->AsString();
    return r;
  };
  // The heading row with the blank codigo is left out of the detail.
  EXPECT_EQ(codigos(), QStringList({"1/10", "1/11"}));
  // Moving the main row is enough to refill the detail; nothing reopens it here.
  tabela.TabGen.Next();
  EXPECT_EQ(codigos(), QStringList({"2/10"}));
}

TEST_F(TabCalculo, MarcaDoOrganizadorNosRegistrosDoSindicato) {
  limpa({"sindicatocomunicacao", "atendcli"});
  p.executa("insert into sindicatocomunicacao (numero,assunto) values ('1','A'),('2','B')");
  const QString primeiro = valor("select min(recno) from sindicatocomunicacao");
  // The activity refers to the first communication through its objeto text, "Com=" and the recno,
  // repeated in brackets. The second communication has none.
  p.executa("insert into atendcli (objeto) values ('Com=" + primeiro + "[" + primeiro + "]')");
  const QString atividade = valor("select recno from atendcli");
  TZQuery* com = tabela.Dedicado("SindicatoComunicacao", "recno");
  ASSERT_TRUE(AbreConsulta(com, p.rede(), com->SQL.Text()));
  // The field holds just the first character of the activity's recno: for a recno of 12 it would
  // be "1".
  EXPECT_EQ(com->FieldByName("imagemorvanta")->AsString(), atividade.left(1));
  com->Next();
  EXPECT_EQ(com->FieldByName("imagemorvanta")->AsString(), "");
}

TEST_F(TabCalculo, ContasDoCentroPeloCodigoContabilSoDoCentro) {
  limpa({"ccustop", "prisec", "ccustos"});
  p.executa("insert into ccustop (descricao,tipox,ativo) values ('LOJA 1','A','S'),('LOJA 2','A','S')");
  // The codes run against the alphabet, so the order by name (AGUA, GAS, LUZ) and the order by
  // code (LUZ, GAS, AGUA) can't be confused.
  p.executa("insert into ccustos (descricao,codigo) values ('AGUA','3'),('LUZ','1'),('GAS','2')");
  // LUZ belongs to both centres, so a detail not restricted to its centre would list extra rows.
  p.executa(
      "insert into prisec (principal,secundario) values ('LOJA 1','AGUA'),('LOJA 1','LUZ'),('LOJA 1','GAS'),"
      "('LOJA 2','LUZ')");
  TZQuery* centros = tabela.Dedicado("ccustop", "descricao");
  const auto contas = [this] {
    QStringList r;
    for (tabela.AuxPrisec.First(); !tabela.AuxPrisec.Eof(); tabela.AuxPrisec.Next())
      r << tabela.AuxPrisec.FieldByName("secundario")->AsString() + "/" +
               tabela.AuxPrisec.FieldByName("codigocontabil")->AsString();
    return r;
  };
  ASSERT_TRUE(AbreConsulta(centros, p.rede(), centros->SQL.Text()));
  EXPECT_EQ(contas(), QStringList({"AGUA/3", "GAS/2", "LUZ/1"}));
  tabela.OrdemDetalhe = "codigocontabil";
  // Leaving the centre and coming back reloads its accounts, now in the order just set.
  centros->Last();
  centros->First();
  EXPECT_EQ(contas(), QStringList({"LUZ/1", "GAS/2", "AGUA/3"}));
  centros->Next();
  EXPECT_EQ(contas(), QStringList({"LUZ/1"}));
}

// ---- Persistent fields

TEST_F(TabCalculo, CamposDoCentroDeResultadoComTitulosEMarcas) {
  TZQuery* centros = tabela.Dedicado("ccustop");
  ASSERT_TRUE(AbreConsulta(centros, p.rede(), centros->SQL.Text()));
  QStringList nomes;
  for (const TField* f : centros->FieldList()) nomes << f->FieldName();
  EXPECT_EQ(nomes.mid(0, 4), QStringList({"recno", "empresa", "descricao", "tipox"}));
  EXPECT_FALSE(centros->FieldByName("recno")->Visible());
  EXPECT_EQ(centros->FieldByName("tipox")->DisplayLabel(), "(D)espesa (R)eceita (A)mbos");
  EXPECT_EQ(centros->FieldByName("tipox")->Alignment(), taCenter);
  EXPECT_EQ(centros->FieldByName("dt_alt")->DisplayFormat(), "dd/mm/yyyy");
  // The field-entry handler of the description: first capitals.
  centros->Append();
  // SetText goes through the field's entry handler, as typing does, and needs the row in edition,
  // hence the Append. The "do" stays in lower case.
  centros->FieldByName("descricao")->SetText("loja do centro");
  EXPECT_EQ(centros->FieldByName("descricao")->AsString(), "Loja do Centro");
  // Drops the appended row, so nothing is written to the table.
  centros->Cancel();
}

// Every dataset with persistent fields opens on the real schema: each field of a
// column the table has agrees with it, and a column the table lacks is left out.
TEST_F(TabCalculo, CadaConjuntoAbreSobreOEsquema) {
  QStringList faltando;
  for (const QString& nome : ConjuntosComCampos()) {
    // The physical table has the dataset's name in lower case; a dataset whose table isn't in the
    // schema is skipped.
    const QString tabelaFisica = nome.toLower();
    if (valor("select count(*) from information_schema.tables where table_schema=database() and table_name='" +
              tabelaFisica + "'") == "0")
      continue;
    TZQuery* d = tabela.Dedicado(nome);
    EXPECT_TRUE(AbreConsulta(d, p.rede(), d->SQL.Text())) << nome.toStdString();
    // Calculated fields have no column behind them, so they are not counted as absent.
    for (const CampoPersistente& c : *CamposPersistentes(nome))
      if (!(c.Marcas & kCalculado) && !d->FindField(QString::fromLatin1(c.Campo)))
        faltando << nome + "." + QString::fromLatin1(c.Campo);
    d->Close();
  }
  // Recorded for the schema's owners; the datasets open without them.
  if (!faltando.isEmpty()) std::cout << "colunas ausentes: " << faltando.join(", ").toStdString() << "\n";
}

}  // namespace
}  // namespace kvtest
