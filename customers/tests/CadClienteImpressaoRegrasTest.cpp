// What the customer register prints: the entries, the code and name of the
// analytic listing and the shop's forms of impressaotipo.
#include <gtest/gtest.h>

#include "customers/CadClienteImpressaoRegras.h"
#include "db/KvConnect.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

TEST(CadClienteImpressaoRegras, CodigoENomeETipos) {
  const struct {
    const char *Codigo, *Fantasia, *Esperado;
  } casos[] = {{"000123", "MERCADO X", "123 - MERCADO X"}, {"", "MERCADO X", "MERCADO X"},
               {"   ", "MERCADO X", "MERCADO X"},          {"45", "D'AVILA", "45 - D'AVILA"}};
  for (const auto& c : casos)
    EXPECT_EQ(CodigoFantasiaCliente(QString::fromLatin1(c.Codigo), QString::fromLatin1(c.Fantasia)),
              QString::fromLatin1(c.Esperado));
  const QStringList e = EntradasImpressaoCliente();
  ASSERT_EQ(e.size(), 7);
  EXPECT_EQ(e.last(), QStringLiteral("Ficha individual com dependente e financeiro "));
  for (int i = 0; i < e.size(); ++i) EXPECT_EQ(int(TipoImpressaoCliente(e[i])), i);
  // Without the trailing blank it is no built-in entry.
  EXPECT_EQ(TipoImpressaoCliente(e.last().trimmed()), ImpressaoCliente::Usuario);
  // The analytic listing's 22 pairs fill the form's 22 places.
  EXPECT_EQ(CamposAnaliticoCliente().size(), 22);
}

TEST(CadClienteImpressaoRegras, FormulariosDaLoja) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  p.executa("delete from impressaotipo");
  p.executa("insert into impressaotipo (tituloformulario,nomeformulario,modulo,ativo) values "
            "('Z Carteirinha','carteira.fr3','Cadastro Cliente','S'),('A Ficha D''Ouro','ouro.fr3','Cadastro Cliente','S'),"
            "('Inativo','inativo.fr3','Cadastro Cliente','N'),('Pedido','pedido.fr3','Venda','S')");
  EXPECT_EQ(FormulariosImpressaoCliente(&KvDb->Rede), (QStringList{"A Ficha D'Ouro", "Z Carteirinha"}));
  EXPECT_EQ(ArquivoFormularioCliente(QStringLiteral("A Ficha D'Ouro"), &KvDb->Rede), "ouro.fr3");
  for (const char* t : {"Inativo", "Pedido", "x' or '1'='1"})
    EXPECT_EQ(ArquivoFormularioCliente(QString::fromLatin1(t), &KvDb->Rede), QString()) << t;
}

}  // namespace
