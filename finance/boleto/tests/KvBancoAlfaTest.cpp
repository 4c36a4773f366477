// Banco Alfa (025): slips of the wallets 11, 21, 31, 41 and 12 against the python3
// reference (an own number above 2147483647 whole in the free field), the CNAB 400
// remittance against a golden file re-read by the reference, the return of every
// occurrence code (branches read in four positions) and the refusals.
#include <gtest/gtest.h>

#include "BoletoTeste.h"
#include "BoletoTesteExtras.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"

using namespace kvboleto;
using namespace kvboleto::teste;

namespace {

// The generated cases go through the reference comparison; the two literal checks after it need
// the data file's own titles, at least three of them, because they index the loaded list.
TEST(Alfa, BoletosComoAReferencia) {
  QJsonArray casos;
  // Number, due date and amount stay fixed, so a mismatch in one case points to its wallet.
  for (const char* carteira : {"11", "21", "31", "41", "12"})
    casos.append(CasoDeBoleto("", carteira, "123", "2025-03-10", "200.00"));
  // The amount is 9999999999 in cents, which fills all ten value digits of the barcode.
  casos.append(CasoDeBoleto("", "12", "3000000000", "2031-01-17", "99999999.99"));
  // The other extreme: the largest number that fits ten digits, no due date and an amount of one
  // cent.
  casos.append(CasoDeBoleto("", "11", "9999999999", "", "0.01"));
  ConfereBoletos(cobBancoAlfa, QStringLiteral("alfa"), Dados(QStringLiteral("alfa")), casos);
  TKvBoleto b;
  CarregaCompleto(b, cobBancoAlfa, Dados(QStringLiteral("alfa")));
  EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(*b.ListadeBoletos[2]), QStringLiteral("6"));
  EXPECT_EQ(b.Banco().BancoClass().MontarCampoCodigoCedente(*b.ListadeBoletos[0]), QStringLiteral("0101/00123456"));
}

TEST(Alfa, RemessaIgualAoGoldenEConferidaPelaReferencia) {
  ConfereRemessa(cobBancoAlfa, QStringLiteral("alfa"), Dados(QStringLiteral("alfa")), c400, QStringLiteral("alfa.400.rem"));
}

TEST(Alfa, RetornoComoAReferencia) {
  // Only the bank is set here, with no beneficiary or titles; that is enough for the code tables
  // checked at the end.
  TKvBoleto b;
  b.Banco().SetTipoCobranca(cobBancoAlfa);
  ConfereRetornoComCedente(cobBancoAlfa, QStringLiteral("alfa"), Dados(QStringLiteral("alfa")), "400",
                           [](const TKvCedente& c, const QJsonObject&) { EXPECT_EQ(c.Agencia(), QStringLiteral("0101")); });
  TKvBoleto l;
  // Loaded without titles, so the return is read into a component that holds only the beneficiary.
  CarregaCompleto(l, cobBancoAlfa, Dados(QStringLiteral("alfa")), false);
  EXPECT_EQ(MensagemDoRetorno(l, RetornoDaReferencia(QStringLiteral("alfa"), Dados(QStringLiteral("alfa")), "400")),
            QString());
  // Checked after a successful read: taking a four-character branch such as 0101 from the file
  // must leave the class's branch size at 5.
  EXPECT_EQ(l.Banco().BancoClass().TamanhoAgencia, 5);
  TKvBancoClass& s = b.Banco().BancoClass();
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoBaixadoAutomaticamenteArquivo, 10),
            QStringLiteral("10- Baixa comandada pelo cliente"));
  // Reason 0 has no text of its own for this kind, so it gets the general one, with the code
  // padded to two digits.
  EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoBaixadoAutomaticamenteArquivo, 0), QStringLiteral("00 - Outros Motivos"));
  EXPECT_EQ(s.TipoOcorrenciaToCodRemessa(toRemessaTipo75), QStringLiteral("19"));
  // The opposite direction, from code to kind, checked with a different pair than the line above.
  EXPECT_EQ(s.CodOcorrenciaToTipoRemessa(10), toRemessaTipo26);
  EXPECT_EQ(s.DefineLocalPagamento(), QStringLiteral("Pagável em qualquer Banco, mesmo após o vencimento."));
}

TEST(Alfa, Recusas) {
  // Each value is too long for its field and must be refused, not cut: eleven digits for positions
  // 7 to 16, which hold ten, and ten digits for 327 to 334, which hold eight. The CNAB 240 case
  // changes nothing, so the layout alone causes its refusal.
  ConfereRecusas(cobBancoAlfa, Dados(QStringLiteral("alfa")),
                 {{"CNAB 240", [](TKvBoleto&, TKvTitulo&) {}, c240, false,
                   "Layout CNAB 240 não disponível para o banco BANCO ALFA S.A."},
                  {"nosso número de onze dígitos no código de barras",
                   [](TKvBoleto&, TKvTitulo& t) { t.SetNossoNumero(QStringLiteral("12345678901")); }, c400, true,
                   "o nosso número (posições 7 a 16) do registro campo livre"},
                  {"CEP de dez dígitos", [](TKvBoleto&, TKvTitulo& t) { t.Sacado.CEP = QStringLiteral("0131010099"); },
                   c400, false, "o CEP do pagador (posições 327 a 334)"}});
}

}  // namespace
