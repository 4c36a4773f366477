// The documents a reference points to, on the whole schema: every prefix and tag
// as a table of cases, with and without a company; nothing found.
#include <gtest/gtest.h>

#include "common/KvAcessoModRegras.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

class KvAcessoModRegrasTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    for (const char* t : {"producao", "os", "venda", "recpag", "projeto", "clicont", "ata", "procedimento",
                          "sindicatolicitacao", "sindicatodespesa"})
      p_.executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    // OR-00000046 is a production order only; the service order of its recno (33)
    // is another document.
    p_.executa("insert into producao (recno,empresa,numero) values (31,'LOJA','OR-00000045/a0'),"
               "(32,'LOJA','OP-00000007/a0'),(33,'LOJA','OR-00000046/a0')");
    p_.executa("insert into os (recno,empresa,numero) values (41,'LOJA','OR-00000045/a0'),"
               "(42,'LOJA','OS-00000009/a0'),(9,'LOJA','X'),(33,'LOJA','OS-00000033/a0')");
    // Two sales carry one number: the lowest recno is taken.
    p_.executa("insert into venda (recno,empresa,numero) values (52,'LOJA','001-VN-000123'),"
               "(51,'LOJA','001-VN-000123'),(53,'LOJA','VN-000123'),(54,'OUTRA','VN-000777')");
    p_.executa("insert into recpag (recno) values (15)");
    p_.executa("insert into projeto (recno) values (8)");
    p_.executa("insert into clicont (recno) values (4)");
    p_.executa("insert into ata (recno) values (5)");
    p_.executa("insert into procedimento (recno) values (6)");
    p_.executa("insert into sindicatolicitacao (recno) values (3)");
    p_.executa("insert into sindicatodespesa (recno) values (2)");
  }
  // "caption:kind:recno" of each entry, joined by "|".
  QString menu(const QString& referencia, const QString& empresa) {
    QStringList r;
    for (const auto& e : DocumentosVinculados(p_.rede(), referencia, empresa))
      r << e.Legenda + u':' + e.Tipo + u':' + e.Recno;
    return r.join(u'|');
  }
  kvtest::Partida p_;
};

TEST_F(KvAcessoModRegrasTest, EntradasDeCadaReferencia) {
  struct Caso {
    const char* referencia;
    const char* empresa;
    const char* esperado;
  };
  const Caso casos[] = {
      // A movement prefix at characters 5 to 7: through the number, lowest recno.
      {"001-VN-000123", "", "Movimento:Movimento:51"},
      {"001-VN-000123", "LOJA", "Movimento:Movimento:51"},
      // Starting with the prefix: only by company and number.
      {"VN-000123", "", ""},
      {"VN-000123", "LOJA", "Movimento:Movimento:53"},
      {"VN-000777", "LOJA", ""},
      {"OP-00000007/a0", "LOJA", "Produção:Produção:32"},
      {"OP-00000007/a0", "", "Produção:Produção:32"},
      {"OR-00000045/a0", "LOJA", "Produção:Produção:31|Orçamento:Orçamento:41|Oficina:Oficina:41"},
      {"OR-00000045/a0", "", "Orçamento:Orçamento:41|Oficina:Oficina:41"},
      // A number found only among the production orders offers no service order
      // of that recno, which is another document.
      {"OR-00000046/a0", "LOJA", "Produção:Produção:33"},
      {"OR-00000046/a0", "", ""},
      {"OS-00000009/a0", "", "Ordem de Serviço:Ordem de Serviço:42|Oficina:Oficina:42"},
      {"OS-00000009/a0-F2", "", "Ordem de Serviço:Ordem de Serviço:42|Oficina:Oficina:42"},
      {"FIN=[15]", "", "Financeiro:Financeiro:15"},
      {"cob=[15]", "LOJA", "Financeiro:Financeiro:15"},
      {"PRJ=[8]", "", "Projeto:Projeto:8"},
      {"CTR=[4]", "", "Contrato Kelvor:Contrato Kelvor:4"},
      {"ATA=[5]", "", "Ata:Ata:5"},
      {"PRO=[6]", "", "Procedimento:Procedimento:6"},
      // A union tag beside OS- offers only the union entry.
      {"LIC=[3] OS-00000009/a0", "", "Sindicato:sindicatolicitacao:3"},
      {"DPS=[2]", "", "Sindicato:sindicatodespesa:2"},
      // Not found, or a quote in the reference: nothing, and no failure.
      {"FIN=[16]", "", ""},
      {"PRJ=[abc]", "", ""},
      {"001-VN-0'0123", "LO'JA", ""},
      {"texto qualquer", "", ""},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(menu(QString::fromUtf8(c.referencia), QString::fromUtf8(c.empresa)), QString::fromUtf8(c.esperado))
        << c.referencia << " / " << c.empresa;
}

TEST_F(KvAcessoModRegrasTest, FiguraDoModuloEOficina) {
  const auto entradas = DocumentosVinculados(p_.rede(), QStringLiteral("PRJ=[8]"), QString());
  ASSERT_EQ(entradas.size(), 1u);
  EXPECT_EQ(entradas[0].Imagem, 20);
  const auto os = DocumentosVinculados(p_.rede(), QStringLiteral("OS-00000009/a0"), QString());
  ASSERT_EQ(os.size(), 2u);
  EXPECT_FALSE(EntradaDeOficina(os[0]));
  EXPECT_TRUE(EntradaDeOficina(os[1]));
  EXPECT_EQ(MensagemSemDocumentoVinculado(QStringLiteral("ANA"), QStringLiteral("FIN=[16]")),
            QStringLiteral("ANA não foi encontrado nenhum documento relacionado a [FIN=[16]] !!!"));
}

}  // namespace
