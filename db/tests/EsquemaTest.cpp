// The whole schema on the test server: every table routine creates its table as it
// declares it, a second run changes nothing, and the seed rows the program starts
// from are there.
#include <gtest/gtest.h>

#include <QHash>
#include <QMap>
#include <QSet>
#include <QRegularExpression>

#include "app/core/FrmVariaveis.h"
#include "db/CriadorTabelas.h"
#include "db/DadosReferencia.h"
#include "db/GenericoDb.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvDialogo.h"
#include "tests/support/KvAmbienteBanco.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

// What information_schema must show for a declared column.
QString tipoEsperado(const kv::criador::Coluna& c) {
  if (c.Texto) return QStringLiteral("text");
  if (c.Tipo == u"integer") return QStringLiteral("int");
  if (c.Tipo == u"boolean") return QStringLiteral("tinyint");
  return c.Tipo;
}

class EsquemaTest : public ::testing::Test {
protected:
  void SetUp() override {
    kvtest::InstalaValoresDoPrograma(modulo_);
    kv::criador::defineObservadores(
        [this](const kv::criador::Tabela& t) { tabelas_[t.Banco + u'.' + t.Nome] = t; },
        [this](const kv::criador::Indice& i) { indices_[i.Banco + u'.' + i.Tabela + u'.' + i.Nome.toLower()] = i; });
  }
  void TearDown() override { kv::criador::defineObservadores({}, {}); }
  void roda() {
    for (const auto& r : TGenericoDb::RotinasTabelas()) r.Executa(modulo_, &amb_.db().Rede);
  }

  kvtest::AmbienteBanco amb_;
  TGenericoDb modulo_;
  kvtest::GuardaGlobal maquina_{NumeroMaquina, QStringLiteral("a3")};
  QMap<QString, kv::criador::Tabela> tabelas_;
  QMap<QString, kv::criador::Indice> indices_;
};

TEST_F(EsquemaTest, CriaCadaTabelaComoDeclaradaESegundaRodadaNaoMudaNada) {
  kv::teste::RoteiroDialogos roteiro;
  roda();
  EXPECT_TRUE(roteiro.mensagens().empty()) << roteiro.textos().join(u'\n').toStdString();

  EXPECT_GE(tabelas_.size(), 480);
  // The server's view of every table in three reads (one per table made this test
  // cost seconds of round trips): columns in order, the primary key's columns,
  // and each index's columns in order.
  QSet<QString> bancos;
  for (const kv::criador::Tabela& t : tabelas_) bancos << t.Banco;
  for (const kv::criador::Indice& i : indices_) bancos << i.Banco;
  const QString onde =
      QStringLiteral("table_schema in ('%1')").arg(QStringList(bancos.begin(), bancos.end()).join(QStringLiteral("','")));
  QHash<QString, QStringList> colunasDe, chaveDe, indiceDe;
  for (const QString& l : amb_.linhas(QStringLiteral("select concat(table_schema,'.',lower(table_name)),lower(column_name),"
                                                     "data_type,coalesce(character_maximum_length,0),column_type from "
                                                     "information_schema.columns where %1 order by 1,ordinal_position")
                                          .arg(onde)))
    colunasDe[l.section(u'|', 0, 0)] << l.section(u'|', 1);
  for (const QString& l :
       amb_.linhas(QStringLiteral("select concat(table_schema,'.',lower(table_name)),group_concat(column_name) from "
                                  "information_schema.statistics where %1 and index_name='PRIMARY' group by 1")
                       .arg(onde)))
    chaveDe[l.section(u'|', 0, 0)] << l.section(u'|', 1);
  for (const QString& l : amb_.linhas(QStringLiteral("select concat(table_schema,'.',lower(table_name),'.',lower(index_name)),"
                                                     "group_concat(lower(column_name) order by seq_in_index) from "
                                                     "information_schema.statistics where %1 group by 1")
                                          .arg(onde)))
    indiceDe[l.section(u'|', 0, 0)] << l.section(u'|', 1);

  // Every declared table: its columns in order with the declared types and sizes,
  // the key on recno, and every declared index on its columns.
  for (const kv::criador::Tabela& t : tabelas_) {
    const QStringList colunas = colunasDe.value(t.Banco + u'.' + t.Nome);
    ASSERT_EQ(colunas.size(), t.Colunas.size()) << t.Nome.toStdString();
    for (int i = 0; i < colunas.size(); ++i) {
      const QStringList c = colunas[i].split(u'|');
      const kv::criador::Coluna& d = t.Colunas[i];
      EXPECT_EQ(c[0], d.Nome) << t.Nome.toStdString();
      EXPECT_EQ(c[1], tipoEsperado(d)) << t.Nome.toStdString() << "." << d.Nome.toStdString();
      if ((d.Tipo == u"varchar" || d.Tipo == u"char") && !d.Texto)
        EXPECT_EQ(c[2], d.Tamanho) << t.Nome.toStdString() << "." << d.Nome.toStdString();
      if (d.Tipo == u"double")
        EXPECT_EQ(c[3], QStringLiteral("double(%1)").arg(d.Tamanho))
            << t.Nome.toStdString() << "." << d.Nome.toStdString();
    }
    const QString chave = chaveDe.value(t.Banco + u'.' + t.Nome).value(0);
    EXPECT_EQ(chave, t.Colunas.first().Nome == u"recno" ? QStringLiteral("recno") : QString()) << t.Nome.toStdString();
  }
  for (const kv::criador::Indice& i : indices_) {
    QStringList esperadas;
    for (const QString& c : i.Colunas.split(u',')) esperadas << c.trimmed().toLower();
    const QString feitas = indiceDe.value(i.Banco + u'.' + i.Tabela + u'.' + i.Nome.toLower()).value(0);
    EXPECT_EQ(feitas, esperadas.join(u',')) << i.Tabela.toStdString() << "." << i.Nome.toStdString();
  }

  // The two tables made by literal statements (teftemp with the workstation's number).
  EXPECT_EQ(amb_.valor("select count(*) from information_schema.columns where table_schema=database() and "
                       "table_name in ('teftemp','ibptax')"),
            "16");
  EXPECT_EQ(amb_.valor("select count(*) from information_schema.columns where table_schema=database() and "
                       "table_name='teftemp' and column_name='maquina'"),
            "1");
  // History tables hold what their live tables hold.
  for (const auto& [viva, historico] : {std::pair{"caixa", "caixahst"},
                                        {"venda", "movihst"},
                                        {"vendadet", "dethst"},
                                        {"os", "oshst"},
                                        {"osdet", "osdethst"}}) {
    EXPECT_EQ(amb_.valor(QStringLiteral("select count(*) from information_schema.columns v join "
                                        "information_schema.columns h on h.table_schema=v.table_schema and "
                                        "h.table_name='%2' and h.column_name=v.column_name where "
                                        "v.table_schema=database() and v.table_name='%1' and "
                                        "(h.character_maximum_length<v.character_maximum_length or "
                                        "h.column_type<>v.column_type and v.data_type='double')")
                             .arg(QLatin1String(viva), QLatin1String(historico))),
              "0")
        << historico;
  }

  const QStringList antes = kvtest::EstruturaBancos(amb_);
  const QStringList linhasAntes = kvtest::ContagensBancos(amb_);
  const int falhasAntes = kvtest::FalhasNoLog(amb_).size();
  roda();
  EXPECT_TRUE(roteiro.mensagens().empty()) << roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(kvtest::EstruturaBancos(amb_), antes);
  EXPECT_EQ(kvtest::ContagensBancos(amb_), linhasAntes);
  // Every table is in place now, so no statement of the checks fails any more.
  EXPECT_EQ(kvtest::FalhasNoLog(amb_).mid(falhasAntes), QStringList());
}

TEST_F(EsquemaTest, BancoNovoComecaComAsLinhasPadrao) {
  roda();
  struct Caso {
    const char* sql;
    const char* esperado;
  };
  const Caso casos[] = {
      {"select concat(count(*),descricao,ativo,id_empresa=recno) from empresa", "1EmpresaS1"},
      {"select concat(count(*),anoatual=date_format(now(),'%y')) from contador", "11"},
      {"select count(*) from formapag where id_formapag=recno and ativo='S' and usarvenda='S' and usarboleto='S'",
       "10"},
      {"select count(*) from tributo where codigo in ('000','041','290','0102','0900','8900')", "6"},
      {"select count(*) from estado where pfcpufdest=2", "29"},
      {"select count(*) from estado where picmsinter=7", "6"},
      {"select count(*) from banco", "21"},
      {"select count(*) from mesas", "100"},
      {"select group_concat(mesa) from mesas where mesanumero in (1,100)", "001,100"},
      {"select concat(count(*),fantasia,ativo,id_pais) from cliente", "1TarceloS1"},
      {"select count(*) from vendedor where id_vendedor=recno", "2"},
      {"select count(*) from funcao", "6"},
      {"select count(*) from setor", "3"},
      {"select count(*) from estoque where codigo='00001' and precovenda=10 and unidade='UND' and ativo='S'", "1"},
      {"select count(*) from unidade where descricao in ('UN','UND','KG','L','CX','TON')", "6"},
      {"select count(*) from fornec", "1"},
      {"select count(*) from configgeral where pais='BRASIL' and metodocustomedio='Aritmética'", "1"},
      {"select count(*) from configsped where Lb_Ext08='Extra 8'", "1"},
      {"select count(*) from conta where clienteconta='CAIXA'", "1"},
      {"select count(*) from ccustop", "6"},
      {"select count(*) from ccustos", "11"},
      {"select count(*) from prisec where id_centroresultado>0 and id_planoconta>0", "9"},
      {"select count(*) from pais where id_pais=recno", "3"},
      // Brazil with its code, the consumer note's default tax codes, and the
      // company's fiscal settings a new shop issues with (homologation, normal form).
      {"select codigo from pais where pais='BRASIL'", "1058"},
      {"select concat_ws('|',cstipi,cstpis,cstcofins,caixacfopnfcecab) from configgeral", "99|49|49|5102"},
      {"select concat_ws('|',count(*),max(nfeambiente),max(nfceambiente),max(nfeformaemissao),max(nfceformaemissao),"
       "max(nfetipodanfe),max(nfcetipodanfe),coalesce(max(crt),'')) from configfiscal f join empresa e on "
       "e.recno=f.id_empresa",
       "1|1|1|0|0|0|0|"},
      {"select count(*) from taboco", "26"},
      {"select count(*) from sysmsg", "16"},
      {"select count(*) from anomalia where length(simbolo)>100", "20"},
      {"select count(*) from procede where planosaude='PARTICULAR'", "3"},
      {"select count(*) from religiao", "19"},
      {"select count(*) from icatividade", "6"},
      {"select count(*) from ciente where id_midiaindicacao=recno", "7"},
      {"select count(*) from configpet where qtdevacinaanual=1 and perfilservico like 'Tosa pente%'", "1"},
      {"select count(*) from configcalimo", "1"},
      {"select count(*) from cfbalcaoa3", "1"},
      {"select count(*) from configdp where papelalt=153", "1"},
      {"select count(*) from configcarne where papelalt='450' and cli3left='202'", "1"},
      {"select group_concat(numero) from maq", "a3"},
  };
  for (const Caso& c : casos) EXPECT_EQ(amb_.valor(QString::fromUtf8(c.sql)), QString::fromUtf8(c.esperado)) << c.sql;
  // A later run fills only what is empty: what the shop saved stays.
  ExecutaSql(QStringLiteral("update configfiscal set nfceambiente='0',nfeambiente=null,crt='1'"), &amb_.db().Rede);
  ExecutaSql(QStringLiteral("update pais set codigo='' where pais='BRASIL'"), &amb_.db().Rede);
  // The consumer note's default tax codes come with the row once: a code the shop
  // emptied stays empty.
  ExecutaSql(QStringLiteral("update configgeral set cstpis=''"), &amb_.db().Rede);
  roda();
  EXPECT_EQ(amb_.valor("select concat_ws('|',cstipi,cstpis,cstcofins) from configgeral"), "99||49");
  EXPECT_EQ(amb_.valor("select concat_ws('|',count(*),nfceambiente,coalesce(nfeambiente,'null'),crt) from "
                       "configfiscal"),
            "1|0|null|1");
  // An NF-e or NFC-e environment left empty stays so: the note tells the shop, not
  // this run.
  ExecutaSql(QStringLiteral("update configfiscal set nfceambiente='',nfeambiente=''"), &amb_.db().Rede);
  roda();
  EXPECT_EQ(amb_.valor("select concat('[',nfceambiente,'][',nfeambiente,']') from configfiscal"), "[][]");
  EXPECT_EQ(amb_.valor("select group_concat(codigo) from pais where pais='BRASIL'"), "1058");
  // The workstation's work tables are in the temporary database, empty.
  EXPECT_EQ(amb_.valor(QStringLiteral("select count(*) from %1.tempsaldoa3").arg(amb_.bancoTmp())), "0");
}

// A new shop works from the public reference data the program carries, and what the
// shop then changes is its own: a later run brings only the municipalities and the
// natures whose keys are missing; the units and the tax situations, filled once,
// keep what the shop deleted deleted.
TEST_F(EsquemaTest, BancoNovoTrazOsDadosDeReferenciaQueALojaDepoisGuarda) {
  roda();
  const QString municipios = QString::number(kvschema::MunicipiosIbge().size());
  EXPECT_GE(kvschema::MunicipiosIbge().size(), 5570);
  struct Caso {
    const char* sql;
    const char* esperado;
  };
  const Caso novos[] = {
      {"select cidade from cidade where cidadecodigo='3550308'", "São Paulo"},
      {"select cidade from cidade where cidadecodigo='2705903'", "Olho d'Água Grande"},
      {"select cidade from cidade where cidadecodigo='5105507'", "Vila Bela da Santíssima Trindade"},
      {"select count(*) from cidade where cidade='Salvador'", "1"},
      {"select concat(descricaounidade,relacao) from unidade where descricao='UN'", "Unidade0.0000"},
      {"select count(*) from natureza where codigo in ('5102','6102','5405','5403','6108','1102','2102','1403',"
       "'1202','5202','5152','1152','5910','1910')",
       "14"},
      {"select count(*) from tributo where codigo like '_102' and coalesce(empresa,'')=''", "9"},
      {"select count(*) from tributo where length(codigo)=3", "99"},
      {"select count(*) from tribpiscofins where codigo in ('01','05','49','99')", "4"},
      {"select count(*) from atividad where atividade=''", "1"},
      {"select serienotafiscal from empresa where descricao='Empresa'", "1"},
  };
  for (const Caso& c : novos) EXPECT_EQ(amb_.valor(QString::fromUtf8(c.sql)), QString::fromUtf8(c.esperado)) << c.sql;
  EXPECT_EQ(amb_.valor("select count(*) from cidade where cidadecodigo<>''"), municipios);

  // The shop renames, re-describes and deletes; a company's own situation is its own too.
  for (const char* sql :
       {"update %1.cidade set cidade='SAMPA' where cidadecodigo='3550308'",
        "update %1.unidade set descricaounidade='Unid.' where descricao='UN'", "delete from %1.unidade where descricao='ML'",
        "update %1.natureza set descricao='VENDA NA LOJA' where codigo='5102'", "delete from %1.natureza where codigo='6949'",
        "update %1.tributo set icms=18 where codigo='000'", "insert into %1.tributo (empresa,codigo) values ('Filial','041')",
        "delete from %1.tributo where codigo='041' and coalesce(empresa,'')=''",
        "update %1.tribpiscofins set aliquotapis=1.65 where codigo='01'"})
    amb_.executa(QString::fromUtf8(sql).arg(amb_.banco()));
  roda();
  const Caso guardados[] = {
      {"select count(*) from cidade where cidadecodigo='3550308'", "1"},
      {"select cidade from cidade where cidadecodigo='3550308'", "SAMPA"},
      {"select descricaounidade from unidade where descricao='UN'", "Unid."},
      {"select count(*) from unidade where descricao='ML'", "0"},
      {"select descricao from natureza where codigo='5102'", "VENDA NA LOJA"},
      {"select count(*) from natureza where codigo in ('5102','6949')", "1"},
      {"select icms from tributo where codigo='000'", "18.0000"},
      {"select count(*) from tributo where codigo='041'", "1"},
      {"select aliquotapis from tribpiscofins where codigo='01'", "1.6500"},
      {"select count(*) from atividad where atividade=''", "1"},
  };
  for (const Caso& c : guardados)
    EXPECT_EQ(amb_.valor(QString::fromUtf8(c.sql)), QString::fromUtf8(c.esperado)) << c.sql;
  EXPECT_EQ(amb_.valor("select count(*) from cidade where cidadecodigo<>''"), municipios);

  // A table that holds only a company's rows is the shop's too: no shared row is added.
  amb_.executa(QStringLiteral("delete from %1.tribpiscofins").arg(amb_.banco()));
  amb_.executa(QStringLiteral("insert into %1.tribpiscofins (empresa,codigo) values ('Filial','01')").arg(amb_.banco()));
  roda();
  EXPECT_EQ(amb_.valor("select group_concat(concat(empresa,':',codigo)) from tribpiscofins"), "Filial:01");
}

}  // namespace
