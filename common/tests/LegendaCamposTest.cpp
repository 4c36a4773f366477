/*
 * Passes column names one at a time to LegendaLegivelCampo and compares the captions exactly,
 * accents and capitals included.
 */
#include <gtest/gtest.h>

#include "common/core/LegendaCampos.h"

namespace {

// Column names as the product list and the other registers show them, and the
// caption the user reads instead.
TEST(LegendaCampos, NomesDeColunaViramPalavras) {
  // Names without separators are cut at known words: "comissaovalorproduto" gives three, and in
  // "xyzcodigo" the unknown "xyz" stays as a word of its own. "idcliente" becomes "Id Cliente",
  // but "identidade" must stay whole despite its first two letters.
  const std::pair<const char*, const char*> casos[] = {
      {"recno", "Registro"},
      {"codigofornecedor", "Código de Barras"},
      {"id_fornecedor", "Id Fornecedor"},
      {"id_estoque", "Id Estoque"},
      {"precovenda", "Preço Venda"},
      {"PRECOPROMOCAOREVENDA", "Preço Promoção Revenda"},
      {"atualizadodatahora", "Atualizado Data Hora"},
      {"descricao", "Descrição"},
      {"empresa", "Empresa"},
      {"preco2", "Preço 2"},
      {"obs1", "Observação 1"},
      {"comissaovalorproduto", "Comissão Valor Produto"},
      {"xyzcodigo", "Xyz Código"},
      {"d_empresa", "D Empresa"},
      {"foneresidencial", "Fone Residencial"},
      {"identidade", "Identidade"},
      {"atividade", "Atividade"},
      {"idcliente", "Id Cliente"},
      {"numeroorcamentocancelado", "Número Orçamento Cancelado"},
      {"qtd_cancelado", "Qtd Cancelado"},
      {"", ""},
  };
  // Both sides go through fromUtf8 because the captions hold accented letters.
  for (const auto& [campo, legenda] : casos)
    EXPECT_EQ(LegendaLegivelCampo(QString::fromUtf8(campo)), QString::fromUtf8(legenda)) << campo;
}

}  // namespace
