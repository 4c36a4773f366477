// Banco Daycoval (707): slips against the python3 reference (wallets 116 and 121, the
// branch in the digit of the second only), the CNAB 400 remittance with the invoice
// records (four invoices: two records, the second with two empty blocks) against a
// golden file and the reference, the wallet code of layout version 4, the file names,
// the return of every occurrence code, the code tables and the refusals.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "BoletoTeste.h"
#include "BoletoTesteExtras.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"

using namespace kvboleto;
using namespace kvboleto::teste;

namespace {

// Names both the test data and the reference module. It is initialized before main runs the tests,
// so the test bodies can rely on it.
const QString kModuloDaycoval = QStringLiteral("daycoval");

// The set has 37 slips: two wallets by three own numbers, one slip without a due date, and 30
// drawn ones.
TEST(Daycoval, BoletosComoAReferencia) {
  const QJsonObject d = Dados(kModuloDaycoval);
  QJsonArray casos;
  // 9999999999 is the widest own number, ten digits. It has to be listed here, since the upper
  // bound of the random draw below is exclusive and can never give it.
  for (const char* carteira : {"116", "121"})
    for (const char* nosso : {"1234", "1", "9999999999"}) casos.append(CasoDeBoleto("", carteira, nosso, "2025-03-10", "10.50"));
  casos.append(CasoDeBoleto("", "168", "77", "", "0.01"));
  // The fixed seed repeats the same slips on every run, so a failure can be reproduced. Adding or
  // reordering draws changes all the slips that follow.
  QRandomGenerator r(707);
  // These dates surround the restart of the barcode's due date factor: 2000-07-03 is 1000,
  // 2025-02-21 is 9999, the next day is 1000 again, and 2031-01-17 is 3155.
  const char* vencimentos[] = {"2000-07-03", "2025-02-21", "2025-02-22", "2031-01-17"};
  const char* carteiras[] = {"116", "121", "212", "500"};
  // The cents are padded to two digits, so 5 gives ".05" and not ".5". The own number is drawn in
  // 64 bits because its bound does not fit in 32.
  for (int i = 0; i < 30; ++i)
    casos.append(QJsonObject{
        {QStringLiteral("carteira"), QString::fromLatin1(carteiras[r.bounded(4)])},
        {QStringLiteral("nosso_numero"), QString::number(r.bounded(Q_INT64_C(1), Q_INT64_C(9999999999)))},
        {QStringLiteral("vencimento"), QString::fromLatin1(vencimentos[r.bounded(4)])},
        {QStringLiteral("valor"), QStringLiteral("%1.%2").arg(r.bounded(100000000)).arg(r.bounded(100), 2, 10, QLatin1Char('0'))}});
  ConfereBoletos(cobDaycoval, kModuloDaycoval, d, casos);

  TKvBoleto b;
  CarregaCompleto(b, cobDaycoval, d);
  const QString impresso = b.Banco().MontarCampoNossoNumero(*b.ListadeBoletos[0]);
  EXPECT_EQ(impresso.left(15), QStringLiteral("116/0000001234-"));
  // Three digits of wallet, the slash, ten of own number and the dash make 15, so one character is
  // left for the digit, whose value is not asserted here.
  EXPECT_EQ(impresso.size(), 16);
}

TEST(Daycoval, RemessaIgualAoGoldenEConferidaPelaReferencia) {
  // Layout version 0: wallet code "6" and 13 blanks; "dm" is "01", "CH" as it is.
  ConfereRemessa(cobDaycoval, kModuloDaycoval, Dados(kModuloDaycoval), c400, QStringLiteral("daycoval.400.rem"));
  // Version 4: wallet code "4" and the own number's last eight digits after five zeros.
  QJsonObject v4 = Dados(kModuloDaycoval);
  // A changed copy of the data; the run above used the data as it stands. Each version has its own
  // golden file.
  v4[QStringLiteral("versao_lote")] = 4;
  ConfereRemessa(cobDaycoval, kModuloDaycoval, v4, c400, QStringLiteral("daycoval_v4.400.rem"));
}

// The steps share one object and one folder, and each builds on the settings and files left by the
// step before, so their order matters.
TEST(Daycoval, NomeDoArquivoDeRemessa) {
  // A new, empty folder, so no earlier remittance can affect the sequence digit; it is removed
  // when the test ends.
  QTemporaryDir pasta;
  TKvBoleto b;
  CarregaCompleto(b, cobDaycoval, Dados(kModuloDaycoval));
  b.DirArqRemessa = pasta.path();
  TKvBancoClass& banco = b.Banco().BancoClass();
  EXPECT_TRUE(banco.CalcularNomeArquivoRemessa().endsWith(QStringLiteral("/2HQ05031.txt")));
  // Opening for writing creates the empty file, and the temporary QFile closes it at the end of
  // the statement. The name ending in 1 is now taken, so the next one must end in 2.
  QFile(pasta.filePath(QStringLiteral("2HQ05031.txt"))).open(QIODevice::WriteOnly);
  EXPECT_TRUE(banco.CalcularNomeArquivoRemessa().endsWith(QStringLiteral("/2HQ05032.txt")));
  // The prefix replaces "2HQ", and the sequence is back at 1 because no file with the new prefix
  // exists.
  b.PrefixArqRemessa = QStringLiteral("CB");
  EXPECT_TRUE(banco.CalcularNomeArquivoRemessa().endsWith(QStringLiteral("/CB05031.txt")));
  // The prefix is still set, which shows that a name given outright wins over both prefix and
  // sequence.
  b.NomeArqRemessa = QStringLiteral("remessa.txt");
  EXPECT_TRUE(banco.CalcularNomeArquivoRemessa().endsWith(QStringLiteral("/remessa.txt")));
}

TEST(Daycoval, RetornoComoAReferencia) {
  // Reasons at 378-379 kept as read ("14", "AB", "7"); blanks record none.
  ConfereRetornoComCedente(cobDaycoval, kModuloDaycoval, Dados(kModuloDaycoval), "400", [](const TKvCedente& c, const QJsonObject& e) {
    EXPECT_EQ(c.Nome, e.value(u"nome").toString());
    // The company code keeps all its 20 characters, leading zeros included.
    EXPECT_EQ(c.CodigoCedente, QStringLiteral("00000012345678901234"));
    EXPECT_EQ(c.CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
  });
}

// The tables depend on the bank alone, so no data is loaded, only the bank chosen.
TEST(Daycoval, CodigosDasTabelas) {
  TKvBoleto b;
  b.Banco().SetTipoCobranca(cobDaycoval);
  TKvBancoClass& s = b.Banco().BancoClass();
  // toStdString gives UTF-8, which lets the accents and the long dash be compared with a plain
  // literal. The descriptions here have a space after the code, not a hyphen.
  EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoDebitoTarifasCustas).toStdString(),
            "28 Débito de tarifas/custas – Correspondentes");
  EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoProtestado).toStdString(), "43 Baixado por ter sido protestado");
  EXPECT_EQ(s.TipoOcorrenciaToCod(toRetornoLiquidadoParcialmente), QStringLiteral("02"));
  // The codes are this bank's own: 10 stops the protest and keeps the title in the wallet, while
  // the Cresol test expects 10 to write the title off, which is 18 here.
  const std::pair<int, TKvTipoOcorrencia> remessa[] = {
      {2, toRemessaBaixar},   {7, toRemessaTipo25},  {8, toRemessaTipo18},  {10, toRemessaSustarProtestoManterCarteira},
      {11, toRemessaTipo27},  {18, toRemessaSustarProtestoBaixarTitulo}, {30, toRemessaTipo39},
      {31, toRemessaTipo33},  {34, toRemessaTipo28}, {35, toRemessaTipo29}, {37, toRemessaTipo08},
      {38, toRemessaTipo31},  {47, toRemessaTipo32}, {3, toRemessaRegistrar}};
  // The code is added to the message because a failure inside the loop would not say which pair it
  // was.
  for (const auto& [codigo, tipo] : remessa) EXPECT_EQ(s.CodOcorrenciaToTipoRemessa(codigo), tipo) << codigo;
}

// The own number of ten digits is valid on a slip, as BoletosComoAReferencia shows, but the
// remittance has only the eight columns 63 to 70 for it. The operation of nine digits fails in the
// barcode's free field, where it has seven, 8 to 14.
TEST(Daycoval, Recusas) {
  ConfereRecusas(cobDaycoval, Dados(kModuloDaycoval),
                 {{"CNAB 240", [](TKvBoleto&, TKvTitulo&) {}, c240, false,
                   "Layout CNAB 240 não disponível para o banco Banco Daycoval"},
                  {"espécie de três letras", [](TKvBoleto&, TKvTitulo& t) { t.EspecieDoc = QStringLiteral("DMI"); },
                   c400, false, "a espécie do documento \"DMI\" (posições 148 a 149)"},
                  {"nosso número de dez dígitos",
                   [](TKvBoleto&, TKvTitulo& t) { t.SetNossoNumero(QStringLiteral("1234567890")); }, c400, false,
                   "o nosso número (posições 63 a 70)"},
                  {"chave de nota fiscal com letras",
                   [](TKvBoleto&, TKvTitulo& t) { t.ListaDadosNFe.GetItem(0)->ChaveNFe = QStringLiteral("NFe35"); },
                   c400, false, "a chave da nota fiscal"},
                  {"operação que não cabe no código de barras",
                   [](TKvBoleto& b, TKvTitulo&) { b.Cedente.Operacao = QStringLiteral("123456789"); }, c400, true,
                   "a operação (posições 8 a 14) do registro campo livre"}});
}

TEST(Daycoval, RetornosRecusados) {
  // The bank is changed in the file, at positions 77 to 79 of the header, while the company is
  // changed in the account. The company is matched by CodigoCedente here, where the Cresol test
  // changes Convenio. A lone header is reported as an incomplete file.
  ConfereRetornosRecusados(
      cobDaycoval, kModuloDaycoval, Dados(kModuloDaycoval),
      {{"Bradesco", "400", [](TKvBoleto&, QStringList& l) { l[0].replace(76, 3, QStringLiteral("237")); },
        "banco diferente do Cedente"},
       {"outra empresa", "400", [](TKvBoleto& b, QStringList&) { b.Cedente.CodigoCedente = QStringLiteral("7654321"); },
        "Código da Empresa do arquivo inválido."},
       {"só o header", "400", [](TKvBoleto&, QStringList& l) { l = l.mid(0, 1); }, "o arquivo está incompleto"}});
}

}  // namespace
