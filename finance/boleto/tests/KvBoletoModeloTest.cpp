// The slip model and the selector: defaults and setters of the title and the
// beneficiary, the bank registry and its stand-ins, the links to the print and mail
// components, the print base's names, the default instruction lines and the base
// readers' reason rules.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include "BoletoTeste.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"
#include "finance/boleto/KvBoletoFCClass.h"
#include "platform/KvArquivos.h"
#include "platform/KvSysUtils.h"

using namespace kvboleto;

namespace {

// Runs f and returns the message of the EKvErro it throws, or an empty string when it throws none.
// An exception of another type is not caught here and fails the test that called it. Tests use the
// empty result both ways: to prove a refusal and to prove a call went through.
template <typename F>
QString mensagemModelo(F&& f) {
  try {
    f();
  } catch (const EKvErro& e) {
    return e.mensagem();
  }
  return QString();
}

TEST(BoletoModelo, TituloNovoESeusSetters) {
  TKvBoleto b;
  const TDateTime agora = EncodeDate(2025, 3, 1) + EncodeTime(9, 0, 0);
  // The clock is fixed before the title is created, since the new title's DataProcessamento is
  // expected to equal this exact moment. The bank is chosen before creation too, as the title's
  // LocalPagamento carries its name.
  b.Relogio = [agora] { return agora; };
  b.Banco().SetTipoCobranca(cobUnicredRS);
  b.Banco().SetTamanhoMaximoNossoNum(8);
  TKvTitulo& t = *b.CriarTituloNaLista();
  EXPECT_EQ(t.EspecieDoc, QStringLiteral("DM"));
  EXPECT_EQ(t.Aceite, atNao);
  EXPECT_EQ(t.CodigoGeracao, QStringLiteral("2"));
  EXPECT_EQ(t.TipoImpressao, tipNormal);
  EXPECT_EQ(t.DataProcessamento, agora);
  EXPECT_EQ(t.LocalPagamento, QStringLiteral("Pagar preferencialmente nas agencias do UNICRED"));
  // The dot is dropped and the five digits are padded on the left to the maximum of 8 set above:
  // 12.345 gives 00012345. Nine digits do not fit and are refused rather than cut.
  t.SetNossoNumero(QStringLiteral("12.345"));
  EXPECT_EQ(t.NossoNumero(), QStringLiteral("00012345"));
  EXPECT_EQ(mensagemModelo([&] { t.SetNossoNumero(QStringLiteral("123456789")); }),
            QStringLiteral("Tamanho Máximo do Nosso Número é: 8"));
  // A numeric Carteira is padded to three digits; one with letters is kept as typed.
  t.SetCarteira(QStringLiteral("9"));
  EXPECT_EQ(t.Carteira(), QStringLiteral("009"));
  t.SetCarteira(QStringLiteral("CR"));
  EXPECT_EQ(t.Carteira(), QStringLiteral("CR"));
  EXPECT_EQ(mensagemModelo([&] { t.SetCodigoMoraJuros(QStringLiteral("3")); }),
            QStringLiteral("Código de Mora/Juros informado não é permitido para este banco!"));
  t.SetCodigoMoraJuros(QStringLiteral("2"));
  EXPECT_EQ(t.CodigoMoraJuros(), QStringLiteral("2"));
  // bruto() counts ten-thousandths, so 100000 is 10.00. The setter rounds to whole cents: 10.0049
  // lies under the half cent and falls to 10.00, 10.0051 lies over it and rises to 10.01.
  t.SetValorDocumento(Currency(10.0049));
  EXPECT_EQ(t.ValorDocumento().bruto(), 100000);
  t.SetValorDocumento(Currency(10.0051));
  EXPECT_EQ(t.ValorDocumento().bruto(), 100100);
  // Protest on a Saturday in working days: the Monday, counted from the day after the due date.
  t.SetVencimento(EncodeDate(2025, 2, 17));  // a Monday
  // The day type must be in place before the protest date is set, because that setter both moves
  // the date off the weekend and counts the days.
  t.TipoDiasProtesto = diUteis;
  t.SetDataProtesto(EncodeDate(2025, 2, 22));
  EXPECT_EQ(t.DataProtesto(), EncodeDate(2025, 2, 24));
  // Tuesday 18 to Friday 21 are four working days and Monday 24 is the fifth; counting calendar
  // days would give 7.
  EXPECT_EQ(t.DiasDeProtesto, 5);
  // Protest days without a date give the date.
  TKvTitulo& u = *b.CriarTituloNaLista();
  // Here the days come first and the due date completes the pair: Friday 21 plus 3 calendar days
  // is Monday 24.
  u.DiasDeProtesto = 3;
  u.SetVencimento(EncodeDate(2025, 2, 21));
  EXPECT_EQ(u.DataProtesto(), EncodeDate(2025, 2, 24));
  // Instalments of a carnê.
  TKvBoletoFCClass fc;
  fc.LayOut = lCarne;
  // fc is declared after b and so is destroyed first; its destructor has to clear the link b
  // holds, which LigacoesEComponenteDeImpressao checks.
  b.SetKvBoletoFC(&fc);
  // Instalment 2 is refused until the total has been raised to 3. Once it is set, the total cannot
  // drop to 1, below the current instalment, so callers must set the total first.
  EXPECT_FALSE(mensagemModelo([&] { u.SetParcela(2); }).isEmpty());
  u.SetTotalParcelas(3);
  u.SetParcela(2);
  EXPECT_FALSE(mensagemModelo([&] { u.SetTotalParcelas(1); }).isEmpty());
  // The slip's own logo: a file that exists is loaded, a missing one leaves the picture.
  QTemporaryDir pasta;
  QFile logo(pasta.filePath(QStringLiteral("logo.bmp")));
  ASSERT_TRUE(logo.open(QIODevice::WriteOnly));
  // The bytes are not a real bitmap: CarregarLogoEmp is expected to hand over the file's content
  // as it is, without decoding it.
  logo.write("BMlogo");
  logo.close();
  QByteArray imagem("anterior");
  u.ArquivoLogoEmp = pasta.filePath(QStringLiteral("falta.bmp"));
  u.CarregarLogoEmp(imagem);
  EXPECT_EQ(imagem, QByteArray("anterior"));
  u.ArquivoLogoEmp = logo.fileName();
  u.CarregarLogoEmp(imagem);
  EXPECT_EQ(imagem, QByteArray("BMlogo"));
}

TEST(BoletoModelo, Beneficiario) {
  TKvBoleto b;
  b.Banco().SetTipoCobranca(cobUnicredRS);
  b.Cedente.SetCNPJCPF(QStringLiteral("11222333000181"));
  EXPECT_EQ(b.Cedente.CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
  // Only the last check digit differs from the valid number. The setter refuses it and leaves the
  // earlier value in place.
  EXPECT_FALSE(mensagemModelo([&] { b.Cedente.SetCNPJCPF(QStringLiteral("11.222.333/0001-82")); }).isEmpty());
  EXPECT_EQ(b.Cedente.CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
  // The kind of registration decides which document is accepted, so it is switched before the CPF
  // is given.
  b.Cedente.TipoInscricao = pFisica;
  b.Cedente.SetCNPJCPF(QStringLiteral("529.982.247-25"));
  EXPECT_EQ(b.Cedente.CNPJCPF(), QStringLiteral("529.982.247-25"));
  // Text without digits clears the document instead of raising an error.
  b.Cedente.SetCNPJCPF(QStringLiteral("--"));
  EXPECT_TRUE(b.Cedente.CNPJCPF().isEmpty());
  // The branch is trimmed and padded to four digits, while the account below keeps its leading
  // zeros and its hyphen.
  b.Cedente.SetAgencia(QStringLiteral(" 12 "));
  EXPECT_EQ(b.Cedente.Agencia(), QStringLiteral("0012"));
  b.Cedente.SetConta(QStringLiteral("0000123"));
  EXPECT_EQ(b.Cedente.Conta(), QStringLiteral("0000123"));
  b.Cedente.SetConta(QStringLiteral("12345-6"));
  EXPECT_EQ(b.Cedente.Conta(), QStringLiteral("12345-6"));
}

TEST(BoletoModelo, SeletorERegistro) {
  TKvBoleto b;
  EXPECT_EQ(b.Banco().Numero(), 0);
  EXPECT_EQ(b.Banco().Nome(), QStringLiteral("Não definido"));
  EXPECT_EQ(b.Banco().LocalPagamento(), QStringLiteral("Pagar preferencialmente nas agencias do Não definido"));
  b.Banco().SetTipoCobranca(cobBradesco);
  EXPECT_EQ(b.Banco().LocalPagamento(), QStringLiteral("Pagar preferencialmente nas agencias do BRADESCO"));
  // A text set by hand, stripped of its trailing blanks, outlives a change of bank; the default
  // one is built from the current bank's name.
  b.Banco().SetLocalPagamento(QStringLiteral("Em qualquer banco  "));
  b.Banco().SetTipoCobranca(cobUnicredRS);
  EXPECT_EQ(b.Banco().LocalPagamento(), QStringLiteral("Em qualquer banco"));
  // Choosing another bank type discards the layout version set before, so a version must be set
  // after the bank.
  b.Banco().SetLayoutVersaoArquivo(84);
  b.Banco().SetTipoCobranca(cobBancoDoBrasilAPI);
  EXPECT_EQ(b.Banco().LayoutVersaoArquivo(), 0);
  EXPECT_EQ(b.Banco().TipoCobranca(), cobBancoDoBrasilAPI);
  EXPECT_EQ(b.Banco().Numero(), 1);
  // Every bank number the component knows selects a class with that number or correspondent.
  for (int n : {1, 3, 4, 8, 21, 25, 33, 41, 47, 70, 77, 84, 85, 91, 97, 99, 104, 133, 136, 218, 237, 246, 274, 336, 341,
                389, 399, 422, 633, 637, 643, 707, 745, 748, 756}) {
    b.Banco().SetTipoCobranca(TKvBoleto::GetTipoCobranca(n));
    // Number 8 is exempt from the comparison, so for it the loop shows only that the selection
    // raises no error.
    EXPECT_TRUE(b.Banco().Numero() == n || b.Banco().NumeroCorrespondente() == n || n == 8 || n == 353) << n;
  }
  // Two types share 643, and the second argument tells them apart; without it the plain one is
  // chosen.
  EXPECT_EQ(TKvBoleto::GetTipoCobranca(643, QStringLiteral("9")), cobBancoPineBradesco);
  EXPECT_EQ(TKvBoleto::GetTipoCobranca(643), cobBancoPine);
  EXPECT_EQ(mensagemModelo([] { TKvBoleto::GetTipoCobranca(5); }),
            QStringLiteral("Erro ao configurar o tipo de cobrança.\r\nNúmero do Banco inválido: 5"));
  b.Banco().SetTipoCobranca(cobBanrisul);
  b.Banco().Loaded();
  EXPECT_EQ(b.Banco().LayoutVersaoArquivo(), 40);
  EXPECT_EQ(b.Banco().LayoutVersaoLote(), 20);
}

TEST(BoletoModelo, LigacoesEComponenteDeImpressao) {
  // Held by pointer so that it can be destroyed while fc and mail are still alive: its destructor
  // must clear the pointer fc keeps. The block further down checks the opposite order.
  auto b = std::make_unique<TKvBoleto>();
  TKvBoletoFCClass fc;
  fc.SetKvBoleto(b.get());
  EXPECT_EQ(b->KvBoletoFC(), &fc);
  TKvMail mail;
  b->SetMAIL(&mail);
  b.reset();
  EXPECT_EQ(fc.KvBoleto(), nullptr);
  TKvBoleto outro;
  {
    TKvBoletoFCClass temporario;
    outro.SetKvBoletoFC(&temporario);
    EXPECT_EQ(temporario.KvBoleto(), &outro);
  }
  EXPECT_EQ(outro.KvBoletoFC(), nullptr);
  fc.SetNumCopias(0);
  EXPECT_EQ(fc.NumCopias(), 1);
  fc.SetDirLogo(QStringLiteral("/x/Logos/"));
  EXPECT_EQ(fc.DirLogo(), QStringLiteral("/x/Logos"));
  EXPECT_EQ(fc.ArquivoLogo(91), QStringLiteral("/x/Logos/091.bmp"));
  fc.SetNomeArquivo(QString());
  EXPECT_EQ(fc.NomeArquivo(), kv::pastaPrograma() + QStringLiteral("/boleto"));
  // fc lost its slip component when b was reset, so printing is refused.
  EXPECT_EQ(mensagemModelo([&] { fc.Imprimir(); }), QStringLiteral("Componente não está associado a KvBoleto"));
  outro.Banco().SetTipoCobranca(cobUnicredRS);
  fc.SetKvBoleto(&outro);
  fc.SetNomeArquivo(QStringLiteral("/x/lote.pdf"));
  TKvTitulo& t = *outro.CriarTituloNaLista();
  // t is used after a second title is added, so growing the list must not move the titles already
  // in it.
  outro.CriarTituloNaLista()->NumeroDocumento = QStringLiteral("NF-123");
  t.NumeroDocumento = QStringLiteral("1");
  // Index 1 is the second title, and only the digits of its NF-123 go into the name.
  // GerarPDFIndividual uses such a name for its run and must put the batch name and the filter
  // back.
  EXPECT_EQ(fc.NomeArquivoPDFIndividual(1, fc.NomeArquivo()), QStringLiteral("/x/lote_123.pdf"));
  fc.GerarPDFIndividual(1);
  EXPECT_EQ(fc.NomeArquivo(), QStringLiteral("/x/lote.pdf"));
  EXPECT_EQ(fc.Filtro, fiNenhum);
  fc.SetNomeArquivo(QStringLiteral("/x/lote.txt"));
  fc.GerarPDF();
  EXPECT_EQ(fc.NomeArquivo(), QStringLiteral("/x/lote.pdf"));
  EXPECT_EQ(mensagemModelo([&] { outro.Imprimir(); }), QStringLiteral("Nome do cedente não informado"));
}

TEST(BoletoModelo, MensagensPadroes) {
  TKvBoleto b;
  b.Banco().SetTipoCobranca(cobUnicredRS);
  TKvTitulo& t = *b.CriarTituloNaLista();
  t.SetVencimento(EncodeDate(2025, 3, 10));
  t.SetValorDocumento(Currency(200));
  t.ValorDesconto = Currency(10);
  // This type makes ValorDesconto a percentage: 10 % of 200 is the R$ 20,00 expected below.
  t.TipoDesconto = tdPercentualAteData;
  t.DataDesconto = EncodeDate(2025, 3, 5);
  t.ValorMoraJuros = Currency(0.5);
  t.PercentualMulta = 2;
  // From 10 March to 9 April there are 30 days, the number in the last line. The protest date, a
  // Saturday, stays where it is because calendar days are counted: 5.
  t.DataLimitePagto = EncodeDate(2025, 4, 9);
  t.SetDataProtesto(EncodeDate(2025, 3, 15));
  QStringList l;
  b.AdicionarMensagensPadroes(t, l);
  // The whole list is compared, so the order of the lines and their exact spacing are part of what
  // is checked.
  EXPECT_EQ(l, QStringList({QStringLiteral("Protestar em 5 dias corridos após o vencimento"),
                            QStringLiteral("Conceder desconto de R$ 20,00 para pagamento até 05/03/2025"),
                            QStringLiteral("Cobrar juros de R$ 0,50 por dia de atraso para pagamento  por dia de atraso."),
                            QStringLiteral("Cobrar multa de R$4,00 para pagamento após o vencimento."),
                            QStringLiteral("Não Receber após 30 dias")}));
  b.ImprimirMensagemPadrao = false;
  QStringList vazia;
  b.AdicionarMensagensPadroes(t, vazia);
  EXPECT_TRUE(vazia.isEmpty());
}

// The fine and a discount by percentage printed on the slip are the cents of the
// exact product, those a remittance sends for the fine (106,75 at 2 % is 2,135,
// 2,14): the product in double lies just under the half and printed 2,13.
TEST(BoletoModelo, MensagensPercentuaisNoCentavoDaRemessa) {
  const struct {
    double Valor, Percentual;
    const char* Multa;
    const char* Desconto;
  } casos[] = {
      {106.75, 2, "Cobrar multa de R$2,14 para pagamento após o vencimento.",
       "Conceder desconto de R$ 2,14 para pagamento até 05/03/2025"},
      {3.75, 2, "Cobrar multa de R$0,08 para pagamento após o vencimento.",
       "Conceder desconto de R$ 0,08 para pagamento até 05/03/2025"},
      {1.55, 10, "Cobrar multa de R$0,16 para pagamento após o vencimento.",
       "Conceder desconto de R$ 0,16 para pagamento até 05/03/2025"},
      {200, 2, "Cobrar multa de R$4,00 para pagamento após o vencimento.",
       "Conceder desconto de R$ 4,00 para pagamento até 05/03/2025"},
  };
  for (const auto& c : casos) {
    TKvBoleto b;
    b.Banco().SetTipoCobranca(cobUnicredRS);
    TKvTitulo& t = *b.CriarTituloNaLista();
    t.SetVencimento(EncodeDate(2025, 3, 10));
    t.SetValorDocumento(Currency(c.Valor));
    t.PercentualMulta = c.Percentual;
    // The discount takes the same percentage as the fine, so both lines must show the same amount:
    // 3.75 at 2 % is 0.075, printed 0,08 in each.
    t.ValorDesconto = Currency(c.Percentual);
    t.TipoDesconto = tdPercentualAteData;
    t.DataDesconto = EncodeDate(2025, 3, 5);
    QStringList l;
    b.AdicionarMensagensPadroes(t, l);
    // Interest, protest and payment limit are left unset, so just these two lines may appear, the
    // discount first.
    EXPECT_EQ(l, QStringList({QString::fromUtf8(c.Desconto), QString::fromUtf8(c.Multa)})) << c.Valor;
  }
}

}  // namespace
