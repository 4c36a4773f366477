// Uniprime (099) and Uniprime Norte PR (084): slips against the python3 reference
// (remainders 0 and 1 of the own-number digit), the CNAB 400 remittances against golden
// files re-read by the reference (one, three and seven message lines), the returns of
// every occurrence code, the kinds of the codes and the refusals.
#include <gtest/gtest.h>

#include "BoletoTeste.h"
#include "BoletoTesteExtras.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"
#include "finance/boleto/banks/KvUniprime.h"

using namespace kvboleto;
using namespace kvboleto::teste;

namespace {

// Pairs a bank with the name its reference module, data file and golden files go by. Dados() and
// the Confere helpers take that one name, so a wrong entry makes a bank run on another's data.
struct BancoUniprime {
  TKvTipoCobranca tipo;
  const char* modulo;
};
// Loops over this table hold the cases where both banks must answer alike. Cases that only one of
// them is asked stand outside the loops, with the bank written out.
const BancoUniprime kUniprimes[] = {{cobUniprime, "uniprime"}, {cobUniprimeNortePR, "uniprime_norte"}};

TEST(Uniprime, BoletosComoAReferencia) {
  for (const BancoUniprime& u : kUniprimes) {
    SCOPED_TRACE(u.modulo);
    const QString modulo = QString::fromLatin1(u.modulo);
    // Own number 2 of wallet 09 leaves remainder 1 ("P"), 7 remainder 0.
    ConfereBoletos(u.tipo, modulo, Dados(modulo),
                   {CasoDeBoleto("", "09", "2", "2025-03-10", "200.00"), CasoDeBoleto("", "09", "7", "", "0.01"),
                    CasoDeBoleto("", "9", "99999999999", "2031-01-17", "99999999.99"),
                    CasoDeBoleto("", "1", "123", "2025-02-22", "10.00")});
  }
  TKvBoleto b;
  CarregaCompleto(b, cobUniprime, Dados(QStringLiteral("uniprime")));
  // Written out by hand, so these two hold even if the reference and the class were wrong in the
  // same way. Own number 2 is padded to eleven digits and its digit is the letter P.
  EXPECT_EQ(b.Banco().MontarCampoNossoNumero(*b.ListadeBoletos[0]), QStringLiteral("09/00000000002-P"));
  EXPECT_EQ(b.Banco().BancoClass().MontarCampoCodigoCedente(*b.ListadeBoletos[0]), QStringLiteral("0101-5/0012345-6"));
}

TEST(Uniprime, RemessasIguaisAoGoldenEConferidasPelaReferencia) {
  ConfereRemessa(cobUniprime, QStringLiteral("uniprime"), Dados(QStringLiteral("uniprime")), c400,
                 QStringLiteral("uniprime.400.rem"));
  ConfereRemessa(cobUniprimeNortePR, QStringLiteral("uniprime_norte"), Dados(QStringLiteral("uniprime_norte")), c400,
                 QStringLiteral("uniprime_norte.400.rem"));
}

TEST(Uniprime, RemessaDeBoletoEmitidoPeloBanco) {
  // The bank issues a slip of no own number: eleven zeros and digit "0".
  TKvBoleto b;
  CarregaCompleto(b, cobUniprime, Dados(QStringLiteral("uniprime")));
  b.Cedente.ResponEmissao = tbBancoEmite;
  // Only the first title loses its number, so a single file shows both the zeros of the bank's
  // numbering and a title that keeps its own.
  b.ListadeBoletos[0]->SetNossoNumero(QString());
  const QStringList l = LinhasDe(b.MontarRemessa(1));
  EXPECT_EQ(l[1].mid(70, 12), QStringLiteral("000000000000"));
  EXPECT_EQ(l[1].mid(92, 1), QStringLiteral("1"));
  // The other slips keep their numbers and digits.
  EXPECT_EQ(l[2].mid(70, 12), QStringLiteral("000000000070"));
}

TEST(Uniprime, RetornosComoAReferencia) {
  auto cedente = [](const TKvCedente& c, const QJsonObject&) {
    EXPECT_EQ(c.CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
  };
  ConfereRetornoComCedente(cobUniprime, QStringLiteral("uniprime"), Dados(QStringLiteral("uniprime")), "400", cedente);
  // CNAB 240 is only read for this bank: the same layout is refused when a remittance is asked
  // for, as the Recusas test checks.
  ConfereRetornoComCedente(cobUniprime, QStringLiteral("uniprime"), Dados(QStringLiteral("uniprime")), "240", cedente);
  ConfereRetornoComCedente(cobUniprimeNortePR, QStringLiteral("uniprime_norte"), Dados(QStringLiteral("uniprime_norte")),
                           "400", cedente);
}

TEST(Uniprime, RetornoCnab240DeixaOTamanhoDoNossoNumero) {
  // After a CNAB 240 return the class still takes own numbers of eleven digits.
  TKvBoleto b;
  CarregaCompleto(b, cobUniprime, Dados(QStringLiteral("uniprime")), false);
  EXPECT_EQ(MensagemDoRetorno(b, RetornoDaReferencia(QStringLiteral("uniprime"), Dados(QStringLiteral("uniprime")), "240")),
            QString());
  // The title must be created on the same TKvBoleto that read the return, since a fresh one could
  // not show a length left behind by the reader. Eleven nines fail if the limit became any
  // shorter.
  TKvTitulo& t = *b.CriarTituloNaLista();
  EXPECT_EQ(MensagemDe([&] { t.SetNossoNumero(QStringLiteral("99999999999")); }), QString());
}

TEST(Uniprime, CodigosDasTabelas) {
  // A code, the type it reads as, and the code that type gives back. The way back is not always
  // the inverse: in CNAB 240 both 20 and 46 read as one type, which returns "46", and 99 in CNAB
  // 400 comes back as "02".
  struct Caso {
    TKvLayoutRemessa layout;
    int codigo;
    TKvTipoOcorrencia tipo;
    const char* volta;
  };
  const Caso casos[] = {
      {c400, 6, toRetornoLiquidacaoNormal, "06"},          {c400, 16, toRetornoTituloPagoChequeVinculado, "16"},
      {c400, 40, toRetornoTipo185, "40"},                   {c400, 74, toRetornoTipo136, "74"},
      {c400, 99, toRetornoTipo206, "02"},                   {c240, 20, toRetornoConfirmacaoRecebimentoInstrucaoSustacaoProtesto, "46"},
      {c240, 46, toRetornoConfirmacaoRecebimentoInstrucaoSustacaoProtesto, "46"},
      {c240, 48, toRemessaTipo20, "48"},                    {c240, 15, toRetornoBaixadoEntregaFrancoPagamento, "15"},
      {c240, 10, toRetornoTipo206, "02"},
  };
  for (const BancoUniprime& u : kUniprimes) {
    TKvBoleto b;
    b.Banco().SetTipoCobranca(u.tipo);
    TKvBancoClass& s = b.Banco().BancoClass();
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.codigo);
      // The layout has to be set before either conversion, because both choose their table by it.
      b.LayoutRemessa = c.layout;
      EXPECT_EQ(s.CodOcorrenciaToTipo(c.codigo), c.tipo);
      EXPECT_EQ(s.TipoOcorrenciaToCod(c.tipo), QString::fromLatin1(c.volta));
    }
    b.LayoutRemessa = c400;
    EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoProtestado), QStringLiteral("02-Entrada Confirmada"));
    // The number in a type's name is not the bank's code: 22 gives toRemessaTipo19.
    EXPECT_EQ(s.CodOcorrenciaToTipoRemessa(22), toRemessaTipo19);
    EXPECT_EQ(s.CodOcorrenciaToTipoRemessa(20), toRemessaRegistrar);
  }
  TKvBoleto b;
  b.Banco().SetTipoCobranca(cobUniprimeNortePR);
  // A reason's text depends on the occurrence it comes with, and the two tables differ in form: 45
  // of a rejected entry has no number in front, 27 of a confirmed one starts with "27-".
  EXPECT_EQ(b.Banco().BancoClass().CodMotivoRejeicaoToDescricao(toRetornoEntradaRejeitada, 45),
            QStringLiteral("Nome do pagador nao informado"));
  EXPECT_EQ(b.Banco().BancoClass().CodMotivoRejeicaoToDescricao(toRetornoEntradaConfirmada, 27),
            QStringLiteral("27-Valor/taxa de juros mora inválido"));
}

TEST(Uniprime, Recusas) {
  for (const BancoUniprime& u : kUniprimes) {
    SCOPED_TRACE(u.modulo);
    // Each change leaves one value too wide for its field: ten digits for the eight positions 327
    // to 334, two characters for position 37. The layout case changes nothing in the title, so
    // only c240 can cause its refusal.
    ConfereRecusas(
        u.tipo, Dados(QString::fromLatin1(u.modulo)),
        {{"CNAB 240", [](TKvBoleto&, TKvTitulo&) {}, c240, false, "Layout CNAB 240 não disponível para o banco Uniprime"},
         {"CEP de dez dígitos", [](TKvBoleto&, TKvTitulo& t) { t.Sacado.CEP = QStringLiteral("0131010099"); }, c400,
          false, "o CEP do pagador (posições 327 a 334) do registro detalhe do título 1 (documento NF-0001)"},
         {"dígito da conta de dois caracteres", [](TKvBoleto& b, TKvTitulo&) { b.Cedente.ContaDigito = QStringLiteral("6X"); },
          c400, false, "o dígito da conta (posições 37 a 37)"}});
  }
  // 120 days need three digits and positions 159 to 160 hold two, so the remittance is refused
  // instead of carrying a cut number.
  ConfereRecusas(cobUniprime, Dados(QStringLiteral("uniprime")),
                 {{"protesto de 120 dias", [](TKvBoleto&, TKvTitulo& t) { t.SetDataProtesto(t.Vencimento() + 120); },
                   c400, false, "os dias de protesto (posições 159 a 160) do registro detalhe do título 1"}});
}

TEST(Uniprime, RetornosRecusados) {
  // A case spoils either the registered beneficiary or the lines of the file, never both, so the
  // message can have only one cause. Cutting the file to its header makes that header the last
  // line, where a trailer is expected. Offset 76 is position 77 of the header.
  ConfereRetornosRecusados(
      cobUniprime, QStringLiteral("uniprime"), Dados(QStringLiteral("uniprime")),
      {{"outro beneficiário", "400", [](TKvBoleto& b, QStringList&) { b.Cedente.CodigoCedente = QStringLiteral("7"); },
        "Código da Empresa do arquivo inválido"},
       {"outra conta", "400", [](TKvBoleto& b, QStringList&) { b.Cedente.SetConta(QStringLiteral("54321")); },
        "não correspondem aos dados do Cedente"},
       {"outro CNPJ no CNAB 240", "240",
        [](TKvBoleto& b, QStringList&) { b.Cedente.SetCNPJCPF(QStringLiteral("11.444.777/0001-61")); },
        "CNPJ\\CPF do arquivo inválido"},
       {"só o header", "400", [](TKvBoleto&, QStringList& l) { l = QStringList{l[0]}; }, "não é um trailer"},
       {"outro banco", "400", [](TKvBoleto&, QStringList& l) { l[0].replace(76, 3, QStringLiteral("237")); },
        "banco diferente do Cedente"}});
  // Here the company code of the file is held against Convenio, while the first case for
  // cobUniprime gets the same message by changing CodigoCedente.
  ConfereRetornosRecusados(cobUniprimeNortePR, QStringLiteral("uniprime_norte"), Dados(QStringLiteral("uniprime_norte")),
                           {{"outro convênio", "400",
                             [](TKvBoleto& b, QStringList&) { b.Cedente.Convenio = QStringLiteral("1"); },
                             "Código da Empresa do arquivo inválido"}});
}

}  // namespace
