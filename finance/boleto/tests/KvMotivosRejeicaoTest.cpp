// The shared rejection-reason table and its variants.
#include <gtest/gtest.h>

#include "finance/boleto/KvMotivosRejeicao.h"

using namespace kvboleto;

namespace {

TEST(MotivosRejeicao, TabelaEVariantes) {
  using V = TVarianteMotivos;
  const struct {
    TKvTipoOcorrencia tipo;
    int codigo;
    V variante;
    const char* texto;
  } casos[] = {
      {toRetornoEntradaConfirmada, 0, V::Padrao, "00-Ocorrencia aceita"},
      {toRetornoEntradaConfirmada, 1, V::Padrao, "01-Codigo de banco inválido"},
      {toRetornoEntradaConfirmada, 2, V::Padrao, "02 - Outros Motivos"},
      {toRetornoBaixaRejeitada, 77, V::Padrao, "70-Transferencia para desconto nao permitido para a carteira"},
      {toRetornoBaixaRejeitada, 70, V::Padrao, "70 - Outros Motivos"},
      {toRetornoBaixadoAutomaticamenteArquivo, 10, V::Padrao, "10=Baixa comandada pelo cliente"},
      {toRetornoEntradaRejeitada, 7, V::Padrao, "Agencia\\Conta\\Digito invalido"},
      {toRetornoOcorrenciasPagador, 116, V::Padrao, "116-Sacado aceita/reconhece o faturamento"},
      {toRetornoDebitoTarifasCustas, 109, V::Padrao, "109 - Outros Motivos"},
      {toRetornoDebitoTarifasCustas, 110, V::Padrao, "110-Tarifa reg/pagto Bradesco Expresso"},
      {toRetornoComandoRecusado, 94, V::Padrao, "94-Título Penhorado – Instrução Não Liberada pela Agência"},
      {toRetornoVencimentoAlterado, 5, V::Padrao, "05 - Outros Motivos"},
      {toRetornoEntradaConfirmada, -1, V::Padrao, "-1 - Outros Motivos"},
      {toRetornoBaixaRejeitada, 42, V::Uniprime, "42-Codigo para baixa/devolucao invalido"},
      {toRetornoBaixaRejeitada, 42, V::Padrao, "42-Codigo para baixa/devolucao via Telebradesco invalido"},
      {toRetornoComandoRecusado, 28, V::Uniprime, "28-Código de desconto inválido"},
      {toRetornoDebitoTarifasCustas, 13, V::Uniprime, "13-Tarifa titulo pago no Uniprime"},
      {toRetornoDebitoTarifasCustas, 110, V::Uniprime, "110-Tarifa reg/pagto Uniprime"},
      {toRetornoDebitoTarifasCustas, 13, V::UniprimeNortePR, "13-Tarifa titulo pago no banco cedente"},
      {toRetornoEntradaConfirmada, 27, V::UniprimeNortePR, "27-Valor/taxa de juros mora inválido"},
      {toRetornoEntradaConfirmada, 27, V::Padrao, "27 - Outros Motivos"},
      {toRetornoEntradaRejeitada, 45, V::UniprimeNortePR, "Nome do pagador nao informado"},
      {toRetornoEntradaConfirmada, 76, V::MoneyPlus,
       "76-Pagador Eletrônico DDA (NOVO)- Esse motivo somente será disponibilizado no arquivo retorno para as "
       "empresas cadastradas nessa condição"},
      {toRetornoEntradaConfirmada, 0, V::MoneyPlus, "00-Ocorrencia aceita"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(NomeTipoOcorrencia(c.tipo)) + " " + std::to_string(c.codigo));
    EXPECT_EQ(MotivoRejeicaoCompartilhado(c.tipo, c.codigo, c.variante), QString::fromUtf8(c.texto));
  }
}

}  // namespace
