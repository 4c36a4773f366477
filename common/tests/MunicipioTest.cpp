// The city code of a state and city name, read from the shared database.
#include <gtest/gtest.h>

#include "app/core/FrmVariaveis.h"
#include "common/UntFuncoesGenericas_Municipio.h"
#include "tests/support/KvAmbienteBanco.h"
#include "tests/support/KvGuardaGlobal.h"

namespace {

// The state narrows the search by the first two digits of the code, and the city name must match
// within that range.
TEST(CodigoMunicipio, LeOCodigoEAvisaQuandoAConsultaFalha) {
  kvtest::AmbienteBanco amb;
  kv::teste::RoteiroDialogos roteiro;
  const QString cidade = amb.banco() + QStringLiteral(".cidade");
  amb.executa(QStringLiteral("create table %1 (recno int auto_increment primary key, cidade varchar(60), "
                             "cidadecodigo varchar(7))")
                  .arg(cidade));
  // SAO PAULO is stored twice, under codes starting with 35 and 33, so the name alone is
  // ambiguous: "SP" has to pick 3550308. The doubled apostrophe is SQL escaping; the stored name
  // is PINGO D'AGUA.
  amb.executa(QStringLiteral("insert into %1 (cidade,cidadecodigo) values ('SAO PAULO','3550308'),"
                             "('SAO PAULO','3304557'),('PINGO D''AGUA','3150539')")
                  .arg(cidade));
  const struct {
    const char* uf;
    const char* cidade;
    const char* codigo;
  } casos[] = {
      {"SP", "SAO PAULO", "3550308"},
      {"MG", "PINGO D'AGUA", "3150539"},
      {"sp", "SAO PAULO", ""},  // the state list is case-sensitive
      {"XX", "SAO PAULO", ""},
      {"RJ", "NITEROI", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cidade);
    EXPECT_EQ(CodigoMunicipio(&amb.db().Rede, QString::fromUtf8(c.uf), QString::fromUtf8(c.cidade)),
              QString::fromUtf8(c.codigo));
  }
  // An unknown state or a city without a row is an ordinary empty result, with no message to the
  // user.
  EXPECT_TRUE(roteiro.textos().isEmpty());

  // A failing query says so and gives nothing.
  amb.executa(QStringLiteral("drop table ") + cidade);
  // The answer is scripted beforehand because the error notice comes up inside the call.
  roteiro.responde(QStringLiteral("OK"));
  EXPECT_EQ(CodigoMunicipio(&amb.db().Rede, QStringLiteral("SP"), QStringLiteral("SAO PAULO")), QString());
  // The text shows the statement as built: SP turned into the prefix 35%, and the city in double
  // quotes, where an apostrophe needs no doubling.
  EXPECT_EQ(roteiro.textos(), QStringList{QStringLiteral("Erro ao gerar comando select cidade, cidadecodigo from cidade "
                                                         "where cidadecodigo like \"35%\" and cidade=\"SAO PAULO\"")});
}

}  // namespace
