// 10,000 titles of Banco do Brasil, Banco da Amazônia, Bradesco, Mercantil, Itaú,
// Santander, Banrisul, Sicoob, Banestes, Caixa (registered and SICOB), HSBC, Banco do
// Nordeste, Bic, Bradesco through SICOOB, Safra, Citibank, BRB, Cecred, Banco do Brasil
// through SICOOB, Banese, CrediSIS, Uniprime (and Norte PR), Cresol (and SC/RS), MoneyPlus,
// Alfa, Inter, BS2, Bradesco through Safra, Rendimento, Daycoval, Pine, Pine through
// Bradesco, Unicred ES, Unicred SC, C6, Sofisa through Santander and ABC Brasil: the
// remittance built
// in each layout the bank writes, and a return of 10,000 titles read in each layout it
// reads (Citibank's returns are the generic readers'). The returns are the tests' reference files (written once
// by tests/boleto_ref.py before the timing) with their details repeated.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "platform/KvSysUtils.h"

using namespace kvboleto;

namespace {

// Both benchmarks use this count: the remittance creates this many titles, and the return is
// stretched to it by repeating the reference's details.
constexpr int kTitulosBancos = 10000;

// Ties one benchmark index to its data, its bank class and its wallet. The modulo text also
// becomes the label of the run.
struct BancoBench {
  const char* modulo;  // tests/dados/<modulo>.json and boleto_ref.py <modulo>
  TKvTipoCobranca tipo;
  const char* carteira;
};

// The position of a row here is the first argument in both registrations below, counted from 0:
// {9, 240} runs caixa in CNAB 240. A row inserted in the middle would shift the ones after it to
// other banks' layouts without any error, so a new bank goes at the end.
const BancoBench kBancosBench[] = {
    {"brasil", cobBancoDoBrasil, "17"},
    {"amazonia", cobBancoDaAmazonia, "16"},
    {"bradesco", cobBradesco, "9"},
    {"mercantil", cobBancoMercantil, "1"},
    {"itau", cobItau, "109"},
    {"santander", cobSantander, "101"},
    {"banrisul", cobBanrisul, "1"},
    {"sicoob", cobBancoob, "1"},
    {"banestes", cobBanestes, "1"},
    {"caixa", cobCaixaEconomica, "RG"},
    {"caixa_sicob", cobCaixaSicob, "SR"},
    {"hsbc", cobHSBC, "CSB"},
    {"nordeste", cobBancoDoNordeste, "01"},
    {"bic", cobBicBanco, "09"},
    {"bradesco_sicoob", cobBradescoSICOOB, "09"},
    {"safra", cobBancoSafra, "1"},
    {"citibank", cobCitiBank, "112"},
    {"brb", cobBRB, "1"},
    {"cecred", cobBancoCECRED, "1"},
    {"brasil_sicoob", cobBancoDoBrasilSICOOB, "17"},
    {"banese", cobBanese, "1"},
    {"credisis", cobCrediSIS, "9"},
    {"uniprime", cobUniprime, "09"},
    {"uniprime_norte", cobUniprimeNortePR, "09"},
    {"cresol_scrs", cobBancoCresolSCRS, "09"},
    {"cresol", cobBancoCresol, "10"},
    {"moneyplus", cobMoneyPlus, "09"},
    {"alfa", cobBancoAlfa, "11"},
    {"inter", cobBancoInter, "112"},
    {"bs2", cobBS2, "1"},
    {"safra_bradesco", cobSafraBradesco, "09"},
    {"rendimento", cobBancoRendimento, "09"},
    {"daycoval", cobDaycoval, "116"},
    {"pine", cobBancoPine, "112"},
    {"pine_bradesco", cobBancoPineBradesco, "09"},
    {"unicred_es", cobUnicredES, "9"},
    {"unicred_sc", cobUnicredSC, "9"},
    {"c6", cobBancoC6, "20"},
    {"sofisa", cobBancoSofisaSantander, "101"},
    {"abc", cobBancoABCBrasil, "101"},
};

// A file that is missing or does not parse gives an empty object, and the fields taken from it
// then read as empty text.
QJsonObject dadosBench(const BancoBench& B) {
  QFile f(QStringLiteral(KV_BOLETO_TESTES "/dados/%1.json").arg(QLatin1String(B.modulo)));
  f.open(QIODevice::ReadOnly);
  return QJsonDocument::fromJson(f.readAll()).object();
}

// Sets the bank, the clock and the beneficiary but no titles, so the return benchmark can start
// from a component that holds none.
void preparaBancoBench(TKvBoleto& b, const BancoBench& B) {
  const QJsonObject c = dadosBench(B).value(u"cedente").toObject();
  // A TDateTime counts days, so adding 0.5 gives noon of 2025-03-01. With the clock fixed, the
  // files built do not depend on the day of the run.
  b.Relogio = [] { return EncodeDate(2025, 3, 1) + 0.5; };
  b.Banco().SetTipoCobranca(B.tipo);
  b.Cedente.Nome = c.value(u"nome").toString();
  b.Cedente.CodigoCedente = c.value(u"codigo").toString();
  b.Cedente.SetCNPJCPF(c.value(u"cnpjcpf").toString());
  b.Cedente.SetAgencia(c.value(u"agencia").toString());
  b.Cedente.AgenciaDigito = c.value(u"agencia_digito").toString();
  b.Cedente.SetConta(c.value(u"conta").toString());
  b.Cedente.ContaDigito = c.value(u"conta_digito").toString();
  // Where a bank's data has no convenio or modalidade, the missing key reads as empty text.
  b.Cedente.Convenio = c.value(u"convenio").toString();
  b.Cedente.Modalidade = c.value(u"modalidade").toString();
}

// args: bank index, layout.
void BM_RemessaBanco(benchmark::State& state) {
  const BancoBench& B = kBancosBench[state.range(0)];
  // The component and its titles are built once, before the timed loop, so only MontarRemessa is
  // measured.
  TKvBoleto b;
  preparaBancoBench(b, B);
  // A second argument other than 240 selects CNAB 400, here and in the label.
  b.LayoutRemessa = state.range(1) == 240 ? c240 : c400;
  for (int i = 0; i < kTitulosBancos; ++i) {
    TKvTitulo& t = *b.CriarTituloNaLista();
    t.SetCarteira(QString::fromLatin1(B.carteira));
    // Counting from 1 gives each title a number of its own and leaves zero out.
    t.SetNossoNumero(QString::number(i + 1));
    t.NumeroDocumento = QStringLiteral("NF-%1").arg(i + 1);
    // Due dates run through 60 days and start over: title 0 falls due on 2025-04-01, title 59 on
    // 2025-05-30 and title 60 on 2025-04-01 again.
    t.SetVencimento(EncodeDate(2025, 4, 1) + i % 60);
    t.DataDocumento = EncodeDate(2025, 3, 1);
    // Amounts go from 100 to 1099 and repeat after a thousand titles: i = 999 gives 1099, i = 1000
    // gives 100.
    t.SetValorDocumento(Currency(100 + i % 1000));
    // Odd titles carry a fine of 2 and even ones none, so the writer meets both cases in one file.
    t.PercentualMulta = i % 2 ? 2 : 0;
    t.Sacado.NomeSacado = QStringLiteral("Pagador %1 da Conceição").arg(i);
    t.Sacado.CNPJCPF = QStringLiteral("529.982.247-25");
    t.Sacado.Logradouro = QStringLiteral("Rua das Flores");
    t.Sacado.Numero = QString::number(i);
    t.Sacado.CEP = QStringLiteral("90010-000");
    t.Sacado.Cidade = QStringLiteral("Porto Alegre");
    t.Sacado.UF = QStringLiteral("RS");
  }
  qsizetype bytes = 0;
  // Each pass writes the whole file again from the same titles under remittance number 1.
  // ConfereRemessa in the tests checks that a second build gives the same bytes, which is what
  // makes the passes comparable.
  for (auto _ : state) bytes = b.MontarRemessa(1).size();
  state.SetLabel(std::string(B.modulo) + (state.range(1) == 240 ? " 240" : " 400"));
  state.counters["bytes"] = double(bytes);
}
// Only the pairs a bank writes are listed: bank 1 and bank 16 have 240 alone, bank 3 has 400
// alone. The benchmark catches nothing, so a layout refused with an exception would end the whole
// run.
BENCHMARK(BM_RemessaBanco)
    ->Args({0, 400})
    ->Args({0, 240})
    ->Args({1, 240})
    ->Args({2, 400})
    ->Args({2, 240})
    ->Args({3, 400})
    ->Args({4, 400})
    ->Args({4, 240})
    ->Args({5, 400})
    ->Args({5, 240})
    ->Args({6, 400})
    ->Args({6, 240})
    ->Args({7, 400})
    ->Args({7, 240})
    ->Args({8, 400})
    ->Args({8, 240})
    ->Args({9, 400})
    ->Args({9, 240})
    ->Args({10, 400})
    ->Args({10, 240})
    ->Args({11, 400})
    ->Args({12, 400})
    ->Args({13, 400})
    ->Args({14, 400})
    ->Args({15, 400})
    ->Args({15, 240})
    ->Args({16, 240})
    ->Args({17, 400})
    ->Args({18, 400})
    ->Args({18, 240})
    ->Args({19, 240})
    ->Args({20, 400})
    ->Args({20, 240})
    ->Args({21, 400})
    ->Args({21, 240})
    ->Args({22, 400})
    ->Args({23, 400})
    ->Args({24, 400})
    ->Args({25, 400})
    ->Args({25, 240})
    ->Args({26, 400})
    ->Args({26, 240})
    ->Args({27, 400})
    ->Args({28, 400})
    ->Args({29, 400})
    ->Args({30, 400})
    ->Args({31, 400})
    ->Args({32, 400})
    ->Args({33, 400})
    ->Args({34, 400})
    ->Args({35, 400})
    ->Args({35, 240})
    ->Args({36, 400})
    ->Args({36, 240})
    ->Args({37, 400})
    ->Args({38, 400})
    ->Args({39, 400})
    ->Args({39, 240})
    ->Unit(benchmark::kMillisecond);

// The reference's return of the bank with its details repeated to 10,000 titles.
QByteArray retornoBancoBench(const BancoBench& B, int Layout) {
  // The folder is deleted when the function returns; by then the file has been read into memory.
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("r.ret"));
  // Waits for the script to finish, so the file is there to be opened below. It needs python3 on
  // the path, and its time stays outside the measurement because the caller runs this before its
  // loop.
  QProcess::execute(QStringLiteral("python3"),
                    {QStringLiteral(KV_BOLETO_TESTES "/boleto_ref.py"), QString::fromLatin1(B.modulo),
                     QStringLiteral("retorno"), QString::number(Layout), arquivo,
                     QStringLiteral(KV_BOLETO_TESTES "/dados/%1.json").arg(QLatin1String(B.modulo))});
  QFile f(arquivo);
  f.open(QIODevice::ReadOnly);
  // Splitting at the line feed leaves a carriage return, where there is one, at the end of each
  // line, so adding the line feed back below restores the original ending.
  QList<QByteArray> l = f.readAll().split('\n');
  // The text ends with a line feed, so the split yields an empty last item. Left in, it would
  // count as a trailer and push a real one in among the details.
  l.removeLast();
  // 240: file and lot headers and a segment U before the first T; one T and one U a title.
  const int cabecas = Layout == 240 ? (QLatin1String(B.modulo) == u"brasil" || QLatin1String(B.modulo) == u"amazonia" ? 3 : 2) : 1;
  // A 240 file closes with a lot trailer and a file trailer, a 400 file with one record.
  const int trailers = Layout == 240 ? 2 : 1, porTitulo = Layout == 240 ? 2 : 1;
  // Keeps only the lines that can be repeated as titles. In 240 the segment letter is at index 13,
  // the 14th column; in 400 only records starting with 1 or 7 are taken.
  QList<QByteArray> detalhes;
  // With 10 lines, 2 headers and 2 trailers this takes 6 lines from index 2, so indexes 2 to 7.
  for (const QByteArray& d : l.mid(cabecas, l.size() - cabecas - trailers))
    // A segment W (a reason of its own) is left out: one T and one U a title.
    if (Layout == 240 ? d.mid(13, 1) != "W" : d.startsWith('1') || d.startsWith('7')) detalhes.append(d);
  QByteArray r;
  for (int i = 0; i < cabecas; ++i) r += l[i] + '\n';
  for (int i = 0; i < kTitulosBancos; ++i)
    for (int k = 0; k < porTitulo; ++k) r += detalhes[(i * porTitulo + k) % detalhes.size()] + '\n';
  // The trailers are copied as they stand, so whatever counts or totals they hold remain those of
  // the short reference file.
  for (int i = l.size() - trailers; i < l.size(); ++i) r += l[i] + '\n';
  return r;
}

void BM_RetornoBanco(benchmark::State& state) {
  const BancoBench& B = kBancosBench[state.range(0)];
  // Made once, before the loop, since it starts a Python process.
  QByteArray bytes = retornoBancoBench(B, int(state.range(1)));
  int titulos = 0;
  for (auto _ : state) {
    // A new component for each pass starts without titles. Its setup, including the JSON read by
    // preparaBancoBench, falls inside the timed pass and is part of the figure reported.
    TKvBoleto b;
    preparaBancoBench(b, B);
    // The buffer works on bytes without copying them and starts at position 0, so each pass reads
    // the file from its beginning. It is handed to LerRetorno unopened.
    QBuffer buffer(&bytes);
    b.LerRetorno(&buffer);
    // Taken before the component is destroyed. The counter shows whether the reader found the
    // expected 10,000 titles.
    titulos = b.ListadeBoletos.Count();
  }
  state.SetLabel(std::string(B.modulo) + (state.range(1) == 240 ? " 240" : " 400"));
  state.counters["titulos"] = titulos;
}
// The pairs differ from the remittance's: bank 16 is absent, bank 1 also reads 400, banks 11, 22,
// 37 and 38 also read 240, and bank 39 reads 240 alone.
BENCHMARK(BM_RetornoBanco)
    ->Args({0, 400})
    ->Args({0, 240})
    ->Args({1, 400})
    ->Args({1, 240})
    ->Args({2, 400})
    ->Args({2, 240})
    ->Args({3, 400})
    ->Args({4, 400})
    ->Args({4, 240})
    ->Args({5, 400})
    ->Args({5, 240})
    ->Args({6, 400})
    ->Args({6, 240})
    ->Args({7, 400})
    ->Args({7, 240})
    ->Args({8, 400})
    ->Args({8, 240})
    ->Args({9, 400})
    ->Args({9, 240})
    ->Args({10, 400})
    ->Args({10, 240})
    ->Args({11, 400})
    ->Args({11, 240})
    ->Args({12, 400})
    ->Args({13, 400})
    ->Args({14, 400})
    ->Args({15, 400})
    ->Args({15, 240})
    ->Args({17, 400})
    ->Args({18, 400})
    ->Args({18, 240})
    ->Args({19, 240})
    ->Args({20, 400})
    ->Args({20, 240})
    ->Args({21, 400})
    ->Args({21, 240})
    ->Args({22, 400})
    ->Args({22, 240})
    ->Args({23, 400})
    ->Args({24, 400})
    ->Args({25, 400})
    ->Args({25, 240})
    ->Args({26, 400})
    ->Args({26, 240})
    ->Args({27, 400})
    ->Args({28, 400})
    ->Args({29, 400})
    ->Args({30, 400})
    ->Args({31, 400})
    ->Args({32, 400})
    ->Args({33, 400})
    ->Args({34, 400})
    ->Args({35, 400})
    ->Args({35, 240})
    ->Args({36, 400})
    ->Args({36, 240})
    ->Args({37, 400})
    ->Args({37, 240})
    ->Args({38, 400})
    ->Args({38, 240})
    ->Args({39, 240})
    ->Unit(benchmark::kMillisecond);

}  // namespace
