// The shared rejection-reason table and its variants.
#include <gtest/gtest.h>

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvMotivosRejeicao.h"

using namespace kvboleto;

namespace {

// The expected texts are checked at two levels. The first test calls the shared table directly
// with an occurrence, a code and a variant. The second goes through the class of each bank, chosen
// by bank type and layout, and looks at the text given when the bank has none for the code. Texts
// are compared whole, so dashes, blanks and accents count: "NN-text" comes from a table, while "NN
// - Outros Motivos" with blanks around the dash is the general answer.
TEST(MotivosRejeicao, TabelaEVariantes) {
  using V = TVarianteMotivos;
  // The same code means different things under different occurrences, so a row needs all three
  // keys: under toRetornoEntradaConfirmada code 1 has a text and code 2 has none.
  const struct {
    TKvTipoOcorrencia tipo;
    // A number, not text, so the leading zero of "00" or "05" is put there by the function. Code
    // 109 without a text shows as 10, while 110 has its own text and keeps three digits; -1
    // already fills two characters and stays as it is.
    int codigo;
    // A variant can replace a text of the standard table (42 under toRetornoBaixaRejeitada differs
    // for Uniprime) or add one (27 under toRetornoEntradaConfirmada exists for UniprimeNortePR but
    // not for Padrao). What it does not change still reads as the standard, as code 0 does for
    // MoneyPlus.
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
      {toRetornoDebitoTarifasCustas, 109, V::Padrao, "10 - Outros Motivos"},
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
    // The trace leaves out the variant, so the two rows for code 42 carry the same trace; the
    // expected text in the failure tells them apart.
    SCOPED_TRACE(std::string(NomeTipoOcorrencia(c.tipo)) + " " + std::to_string(c.codigo));
    EXPECT_EQ(MotivoRejeicaoCompartilhado(c.tipo, c.codigo, c.variante), QString::fromUtf8(c.texto));
  }
}

// A reason without a text of its bank gives its code to as many digits as the
// bank's layout: two for most banks, a longer code keeping its first two (the
// code itself stays whole in MotivoRejeicaoComando); three or four for the banks
// whose reasons have them.
TEST(MotivosRejeicao, CodigoSemTextoComOsDigitosDoBanco) {
  // The code is filled with zeros to the bank's width and then, if longer, cut from the right: at
  // two digits 5 gives 05, and both 123 and 1234 give 12; at three 23 gives 023; at four 5 gives
  // 0005.
  const struct {
    TKvTipoCobranca banco;
    // The width can depend on the layout as well as the bank: the Santander row in c240 cuts 123
    // to 12, while the one in c400 writes 023.
    TKvLayoutRemessa layout;
    TKvTipoOcorrencia tipo;
    int codigo;
    const char* texto;
  } casos[] = {
      {cobUnicredRS, c400, toRetornoVencimentoAlterado, 123, "12 - Outros Motivos"},
      {cobUnicredRS, c240, toRetornoEntradaConfirmada, 123, "12 - Outros Motivos"},
      {cobUnicredRS, c400, toRetornoEntradaConfirmada, 5, "05 - Outros Motivos"},
      {cobBancoAlfa, c400, toRetornoVencimentoAlterado, 123, "12 - Outros Motivos"},
      {cobBancoPine, c400, toRetornoVencimentoAlterado, 123, "12 - Outros Motivos"},
      {cobBanese, c400, toRetornoBaixa, 120, "12 - Outros Motivos"},
      {cobBanestes, c240, toRetornoLiquidado, 123, "12 - Outros Motivos"},
      {cobBradescoSICOOB, c400, toRetornoVencimentoAlterado, 123, "12 - Outros Motivos"},
      {cobCaixaEconomica, c240, toRetornoLiquidado, 123, "12 - Outros Motivos"},
      {cobCaixaEconomica, c400, toRetornoLiquidado, 123, "12 - Outros Motivos"},
      {cobItau, c400, toRetornoLiquidado, 1234, "12 - Outros Motivos"},
      {cobSantander, c240, toRetornoBaixaAutomatica, 123, "12 - Outros Motivos"},
      {cobBancoob, c400, toRetornoRegistroRecusado, 123, "12 - Outros Motivos"},
      {cobBancoDoBrasil, c400, toRetornoBaixaSolicitada, 100, "10 - Outros Motivos"},
      {cobHSBC, c400, toRetornoDebitoTarifasCustas, 109, "10 - Outros Motivos"},
      {cobBradesco, c400, toRetornoDebitoTarifas, 111, "11 - Outros Motivos"},
      {cobUniprime, c400, toRetornoVencimentoAlterado, 123, "12 - Outros Motivos"},
      {cobBancoInter, c400, toRetornoEntradaConfirmada, 123, "12 - Outros Motivos"},
      {cobBancoAlfa, c400, toRetornoVencimentoAlterado, -1, "-1 - Outros Motivos"},
      // Reasons of three (and four) digits keep them.
      {cobSantander, c400, toRetornoRegistroRecusado, 23, "023 - Outros Motivos"},
      {cobBancoSafra, c400, toRetornoEntradaRejeitada, 100, "100 - Outros Motivos"},
      {cobSafraBradesco, c400, toRetornoEntradaRejeitada, 100, "100 - Outros Motivos"},
      {cobBancoSofisaSantander, c400, toRetornoEntradaRejeitada, 777, "777 - Outros Motivos"},
      {cobBancoC6, c400, toRetornoEntradaConfirmada, 5, "0005 - Outros Motivos"},
  };
  for (const auto& c : casos) {
    // The bank shows as the number of its enum value, followed by the occurrence and the code.
    SCOPED_TRACE(std::to_string(int(c.banco)) + " " + std::string(NomeTipoOcorrencia(c.tipo)) + " " +
                 std::to_string(c.codigo));
    // A new object for each row keeps the bank and layout of one row from reaching the next.
    TKvBoleto b;
    // The bank must be set before BancoClass() is asked for, because the description comes from
    // the class of the bank in force.
    b.Banco().SetTipoCobranca(c.banco);
    b.LayoutRemessa = c.layout;
    EXPECT_EQ(b.Banco().BancoClass().CodMotivoRejeicaoToDescricao(c.tipo, c.codigo), QString::fromUtf8(c.texto));
  }
  // Banrisul reads its reasons as text.
  TKvBoleto b;
  // The layout is not set here, so this case runs with the one a new TKvBoleto starts with.
  b.Banco().SetTipoCobranca(cobBanrisul);
  // The reason goes in as a string through a method of its own, yet the general answer follows the
  // two-digit rule: "123" shows as 12.
  EXPECT_EQ(b.Banco().BancoClass().CodMotivoRejeicaoTextoToDescricao(toRetornoRegistroRecusado, QStringLiteral("123")),
            QStringLiteral("12 - Outros Motivos"));
}

}  // namespace
