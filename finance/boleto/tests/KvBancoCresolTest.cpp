// Cresol SC/RS (133 through Bradesco, 237) and Cresol (133): slips against the python3
// reference (branch "01234", own number 123 with digit 4), the CNAB 400 remittances and
// Cresol's CNAB 240 against golden files re-read by the reference (two remittances in a
// row from one object), the returns of every occurrence code with the text-keyed
// reasons, the reason table and the refusals.
#include <gtest/gtest.h>

#include "BoletoTeste.h"
#include "BoletoTesteExtras.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"

using namespace kvboleto;
using namespace kvboleto::teste;

namespace {

// The four cases are chosen for their check digits and widths. With weights 2 to 7 cycling from
// the right over wallet and number, 10 and 123 sum to 18, remainder 7, digit 4. Wallet 09 gives
// remainder 1 with own number 2 (sum 67) and remainder 0 with 7 (sum 77), where 11 minus the
// remainder is no single digit. The last case fills the eleven digits of the own number, and the
// third has no due date.
TEST(Cresol, BoletosComoAReferencia) {
  const QJsonArray casos{CasoDeBoleto("", "10", "123", "2025-03-10", "200.00"),
                         CasoDeBoleto("", "09", "2", "2025-03-10", "1.00"), CasoDeBoleto("", "09", "7", "", "0.01"),
                         CasoDeBoleto("", "1", "99999999999", "2031-01-17", "99999999.99")};
  // Both classes run over the same cases, each with its own account data, so a difference between
  // them shows up under its own module name.
  ConfereBoletos(cobBancoCresolSCRS, QStringLiteral("cresol_scrs"), Dados(QStringLiteral("cresol_scrs")), casos);
  ConfereBoletos(cobBancoCresol, QStringLiteral("cresol"), Dados(QStringLiteral("cresol")), casos);
  TKvBoleto b;
  CarregaCompleto(b, cobBancoCresol, Dados(QStringLiteral("cresol")));
  // Index 2 is the third slip of the data. The own number is padded to eleven digits before the
  // dash and its digit.
  EXPECT_EQ(b.Banco().MontarCampoNossoNumero(*b.ListadeBoletos[2]), QStringLiteral("00000000123-4"));
  // The printed form has the branch in four digits and the account in seven, each followed by its
  // own digit.
  EXPECT_EQ(b.Banco().BancoClass().MontarCampoCodigoCedente(*b.ListadeBoletos[0]), QStringLiteral("1234-5/0012345-6"));
}

// The SC/RS class is built in CNAB 400 only, because it refuses CNAB 240, as the first case of
// Recusas expects. Cresol is built in both layouts from the same data.
TEST(Cresol, RemessasIguaisAoGoldenEConferidasPelaReferencia) {
  ConfereRemessa(cobBancoCresolSCRS, QStringLiteral("cresol_scrs"), Dados(QStringLiteral("cresol_scrs")), c400,
                 QStringLiteral("cresol_scrs.400.rem"));
  ConfereRemessa(cobBancoCresol, QStringLiteral("cresol"), Dados(QStringLiteral("cresol")), c400,
                 QStringLiteral("cresol.400.rem"));
  ConfereRemessa(cobBancoCresol, QStringLiteral("cresol"), Dados(QStringLiteral("cresol")), c240,
                 QStringLiteral("cresol.240.rem"));
}

// Building a remittance must read the titles and not write to them. The test gives one title
// values that differ from what its records must show, then checks both the title and the records.
TEST(Cresol, Remessa240DeixaOsTitulosComoEstavam) {
  // The interest code and the payer's kind are the record's: the titles keep theirs.
  TKvBoleto b;
  CarregaCompleto(b, cobBancoCresol, Dados(QStringLiteral("cresol")));
  b.LayoutRemessa = c240;
  // The second slip is used so that its records come after another title's: the file header, the
  // lot header, P and Q of the first slip, then P and Q of this one at indexes 4 and 5.
  TKvTitulo& t = *b.ListadeBoletos[1];
  // The title says "2" but has no interest to charge, so the code in the record has to be worked
  // out and cannot be copied from here.
  t.SetCodigoMoraJuros(QStringLiteral("2"));
  // This contradicts the payer's document on purpose: a record that trusted the field would not
  // write the company kind.
  t.Sacado.Pessoa = pFisica;
  const QStringList l = LinhasDe(b.MontarRemessa(1));
  // These two come after the build, since a value written back into the title would change what a
  // later remittance or slip reads from it.
  EXPECT_EQ(t.CodigoMoraJuros(), QStringLiteral("2"));
  EXPECT_EQ(t.Sacado.Pessoa, pFisica);
  // Without interest the code written is "0"; the payer's CNPJ makes it a company.
  EXPECT_EQ(l[4].mid(117, 9), QStringLiteral("000000000"));
  // mid counts from 0, so this is position 18 of segment Q, the kind of the payer's document.
  EXPECT_EQ(l[5].mid(17, 1), QStringLiteral("2"));
}

// The returns run in the layouts the remittance test covers: CNAB 400 for both classes and CNAB
// 240 for Cresol only.
TEST(Cresol, RetornosComoAReferencia) {
  // The expected JSON is left unnamed because the beneficiary is checked against a literal, the
  // CNPJ in its punctuated form.
  auto cedente = [](const TKvCedente& c, const QJsonObject&) {
    EXPECT_EQ(c.CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
  };
  ConfereRetornoComCedente(cobBancoCresolSCRS, QStringLiteral("cresol_scrs"), Dados(QStringLiteral("cresol_scrs")),
                           "400", cedente);
  ConfereRetornoComCedente(cobBancoCresol, QStringLiteral("cresol"), Dados(QStringLiteral("cresol")), "400", cedente);
  ConfereRetornoComCedente(cobBancoCresol, QStringLiteral("cresol"), Dados(QStringLiteral("cresol")), "240", cedente);
}

// A CNAB 400 return read with the file's beneficiary (as the settlement reads it) gives
// the beneficiary the file's company code as its agreement, for both classes.
TEST(Cresol, RetornoDaOutraEmpresaLevaSeuConvenio) {
  // std::pair deduces const char* for both literals though their lengths differ, so the two pairs
  // have one type, which the braced list needs for its own type to be deduced.
  for (const auto& [tipo, modulo] : {std::pair{cobBancoCresolSCRS, "cresol_scrs"}, std::pair{cobBancoCresol, "cresol"}}) {
    SCOPED_TRACE(modulo);
    TKvBoleto b;
    CarregaCompleto(b, tipo, Dados(QLatin1String(modulo)), false);
    // The beneficiary is taken from the file here, so a foreign company code is adopted.
    // RetornosRecusados covers the opposite, an agreement that does not match and is refused.
    b.LeCedenteRetorno = true;
    QStringList l = RetornoDaReferencia(QLatin1String(modulo), Dados(QLatin1String(modulo)), "400");
    // Positions 27 to 46 of the header. The new text has exactly the 20 characters it replaces,
    // otherwise every later column of the line would move.
    l[0].replace(26, 20, QStringLiteral("00000000000001111111"));
    EXPECT_EQ(MensagemDoRetorno(b, l), QString());
    // The agreement is kept as the full 20 characters, leading zeros included, not trimmed to
    // 1111111.
    EXPECT_EQ(b.Cedente.Convenio, QStringLiteral("00000000000001111111"));
    // A code of zeros names no agreement: the account's stays.
    TKvBoleto z;
    // A fresh object is needed: the first one now holds the file's agreement, so it could no
    // longer show that the account's own one survives.
    CarregaCompleto(z, tipo, Dados(QLatin1String(modulo)), false);
    z.LeCedenteRetorno = true;
    // The same list is edited again. Only these 20 columns change, so the rest of the return is
    // the one just accepted.
    l[0].replace(26, 20, QString(20, u'0'));
    EXPECT_EQ(MensagemDoRetorno(z, l), QString());
    EXPECT_EQ(z.Cedente.Convenio, QStringLiteral("7654321"));
  }
}

// Reasons are looked up by text because codes such as "A4" are not numbers.
TEST(Cresol, MotivosPorTexto) {
  TKvBoleto b;
  b.Banco().SetTipoCobranca(cobBancoCresolSCRS);
  TKvBancoClass& s = b.Banco().BancoClass();
  struct Caso {
    TKvTipoOcorrencia tipo;
    const char* codigo;
    // UTF-16 text, so that the accents do not depend on a byte encoding; fromUtf16 reads it up to
    // the terminating zero.
    const char16_t* texto;
  };
  // The rows cover the key rules: "7" finds the entry "07", a lone letter "A" is not padded, and
  // the match is case-sensitive, so "a4" misses "A4" and falls to "Outros Motivos". A fallback
  // repeats the code as read, even two blanks, and puts spaces around the dash. The last two rows
  // expect the other fallback text.
  const Caso casos[] = {
      {toRetornoEntradaRejeitada, "7", u"07-Agência/Conta/DV Inválido"},
      {toRetornoComandoRecusado, "A4", u"A4-Sacado DDA"},
      {toRetornoBaixaRejeitada, "77", u"70-Transferencia para desconto nao permitido para a carteira"},
      {toRetornoOcorrenciasPagador, "116", u"116-Sacado aceita/reconhece o faturamento"},
      {toRetornoConfirmacaoRecebimentoInstrucaoProtesto, "A", u"A-Aceito"},
      {toRetornoEntradaRejeitada, "a4", u"a4 - Outros Motivos"},
      {toRetornoEntradaRejeitada, "  ", u"   - Outros Motivos"},
      {toRetornoEntradaNegativacaoRejeitada, "S2", u"S2 - Motivos não identificados"},
      {toRetornoTituloDdaReconhecidoSacado, "01", u"01 - Motivos não identificados"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    EXPECT_EQ(s.CodMotivoRejeicaoTextoToDescricao(c.tipo, QString::fromLatin1(c.codigo)), QString::fromUtf16(c.texto));
  }
  EXPECT_EQ(s.CodOcorrenciaToTipoRemessa(10), toRemessaSustarProtestoBaixarTitulo);
  EXPECT_EQ(s.CodOcorrenciaToTipoRemessa(18), toRemessaRegistrar);
}

// A value wider than its columns must be refused with the field named, not cut to fit: a ten-digit
// CEP against the eight columns 327 to 334, or "61" against the single column 37. Positions in the
// messages count from 1.
TEST(Cresol, Recusas) {
  ConfereRecusas(cobBancoCresolSCRS, Dados(QStringLiteral("cresol_scrs")),
                 {{"CNAB 240", [](TKvBoleto&, TKvTitulo&) {}, c240, false, "CNAB 240 não implementado para esse Banco!"},
                  {"CEP de dez dígitos", [](TKvBoleto&, TKvTitulo& t) { t.Sacado.CEP = QStringLiteral("0131010099"); },
                   c400, false, "o CEP do pagador (posições 327 a 334)"},
                  {"dígito da conta de dois caracteres",
                   [](TKvBoleto& b, TKvTitulo&) { b.Cedente.ContaDigito = QStringLiteral("61"); }, c400, false,
                   "o dígito da conta (posições 37 a 37)"}});
  // The same CEP and account digit are tried again because each layout places them elsewhere: 129
  // to 136 of segment Q and 36 of segment P. A protest after 120 days needs three digits and has
  // two.
  ConfereRecusas(cobBancoCresol, Dados(QStringLiteral("cresol")),
                 {{"pré-emitido pelo banco", [](TKvBoleto& b, TKvTitulo&) { b.Cedente.ResponEmissao = tbBancoPreEmite; },
                   c240, false, "a identificação da emissão (posições 61 a 61) do registro segmento P"},
                  {"protesto de 120 dias", [](TKvBoleto&, TKvTitulo& t) { t.SetDataProtesto(t.Vencimento() + 120); },
                   c240, false, "os dias de protesto (posições 222 a 223)"},
                  {"CEP de dez dígitos no segmento Q",
                   [](TKvBoleto&, TKvTitulo& t) { t.Sacado.CEP = QStringLiteral("0131010099"); }, c240, false,
                   "o CEP do pagador (posições 129 a 136) do registro segmento Q"},
                  {"dígito da conta de dois caracteres no segmento P",
                   [](TKvBoleto& b, TKvTitulo&) { b.Cedente.ContaDigito = QStringLiteral("61"); }, c240, false,
                   "o dígito da conta (posições 36 a 36)"}});
}

TEST(Cresol, RetornosRecusados) {
  // The first two cases change the account and leave the file alone, so the comparison fails from
  // the other side. The third keeps only the header, which is then also the last line, where a
  // trailer is expected.
  ConfereRetornosRecusados(
      cobBancoCresolSCRS, QStringLiteral("cresol_scrs"), Dados(QStringLiteral("cresol_scrs")),
      {{"outro convênio", "400", [](TKvBoleto& b, QStringList&) { b.Cedente.Convenio = QStringLiteral("1"); },
        "Código da Empresa do arquivo inválido"},
       {"outra agência", "400", [](TKvBoleto& b, QStringList&) { b.Cedente.SetAgencia(QStringLiteral("4321")); },
        "não correspondem aos dados do Cedente"},
       {"só o header", "400", [](TKvBoleto&, QStringList& l) { l = QStringList{l[0]}; }, "não é um trailer"}});
  ConfereRetornosRecusados(cobBancoCresol, QStringLiteral("cresol"), Dados(QStringLiteral("cresol")),
                           {{"outro CNPJ no CNAB 240", "240",
                             [](TKvBoleto& b, QStringList&) { b.Cedente.SetCNPJCPF(QStringLiteral("11.444.777/0001-61")); },
                             "do arquivo não corresponde aos dados do Cedente"}});
}

}  // namespace
