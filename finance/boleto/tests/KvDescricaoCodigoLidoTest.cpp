// The text a return shows for the code it read: the bank's own text for that code,
// also where the code's kind maps back to another code (CrediSIS's 07 reads as the
// kind whose code is 08); a code without a text of its own in the layout stays
// "NN - Ocorrência sem descrição".
#include <gtest/gtest.h>

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"
#include "finance/boleto/KvBoleto.h"

using namespace kvboleto;

namespace {

TEST(DescricaoCodigoLido, TextoDoProprioCodigo) {
  struct Caso {
    TKvTipoCobranca banco;
    TKvLayoutRemessa layout;
    const char* codigo;
    const char16_t* texto;
  };
  const Caso casos[] = {
      {cobCrediSIS, c400, "03", u"03-Comando recusado"},
      {cobCrediSIS, c400, "07", u"07-Liquidação por Conta"},
      {cobCrediSIS, c400, "08", u"08-Liquidação por Saldo"},
      {cobCrediSIS, c400, "09", u"09-Baixa de Título"},
      {cobCrediSIS, c400, "97", u"97-Despesas de Sustação de Protesto"},
      {cobCrediSIS, c240, "09", u"09 – Baixa"},
      {cobCrediSIS, c240, "07", u"07 - Ocorrência sem descrição"},
      {cobCrediSIS, c400, "50", u"50 - Ocorrência sem descrição"},
      {cobDaycoval, c400, "22", u"22 Seu Número Alterado"},
      {cobDaycoval, c400, "05", u"05 Campo Livre Alterado"},
      {cobDaycoval, c400, "40", u"40 Tarifa de entrada (debitada na liquidação)"},
      {cobDaycoval, c400, "28", u"28 Débito de tarifas/custas – Correspondentes"},
      {cobDaycoval, c400, "99", u"99 Tarifa sobre instrução de protesto/sustação – mês anterior"},
      {cobHSBC, c400, "16", u"16-Titulo Pago em Cheque - Vinculado"},
      {cobHSBC, c400, "33", u"33 - Ocorrência sem descrição"},
      {cobBancoDoNordeste, c400, "16", u"16-Titulo Pago em Cheque - Vinculado"},
      {cobBancoDoNordeste, c400, "51", u"51-Entrada Rejeitada"},
      {cobBancoDoNordeste, c400, "31", u"31 - Ocorrência sem descrição"},
      {cobBancoSofisaSantander, c240, "15", u"15-Confirmação de Protesto"},
      {cobBancoSofisaSantander, c240, "22", u"22-Tít. Retirado de Cartório"},
      {cobBancoSofisaSantander, c240, "25", u"25-Protestado e Baixado"},
      {cobBancoSofisaSantander, c400, "19", u"19-Recebimento da Instrução Protesto"},
      {cobBancoSofisaSantander, c400, "20", u"20-Recebimento da Instrução Não Protestar"},
      {cobBancoSofisaSantander, c400, "25", u"25-Protestar Título"},
  };
  for (const Caso& c : casos) {
    TKvBoleto b;
    b.Banco().SetTipoCobranca(c.banco);
    b.LayoutRemessa = c.layout;
    EXPECT_EQ(b.Banco().BancoClass().DescricaoCodigoLido(QLatin1String(c.codigo)).toStdString(),
              QString::fromUtf16(c.texto).toStdString())
        << b.Banco().BancoClass().Nome.toStdString() << ' ' << (c.layout == c240 ? 240 : 400) << ' ' << c.codigo;
  }
}

}  // namespace
