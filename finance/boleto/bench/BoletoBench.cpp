// 10,000 titles of Unicred RS: the remittance built in CNAB 400 and 240, and a return
// of 10,000 titles read in each layout (the details of the fuzz seeds, repeated).
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFile>

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "platform/KvSysUtils.h"

using namespace kvboleto;

namespace {

// The size of the remittance and of the return, as in BancosBench.cpp, so the figures of the two
// can be set side by side.
constexpr int kTitulosBench = 10000;

// The beneficiary is written here instead of being read from JSON, so the setup repeated in each
// pass of BM_Retorno touches no file.
void preparaBench(TKvBoleto& b) {
  // Noon of 2025-03-01, fixed so that the output does not change with the day of the run.
  b.Relogio = [] { return EncodeDate(2025, 3, 1) + 0.5; };
  b.Banco().SetTipoCobranca(cobUnicredRS);
  b.Cedente.Nome = QStringLiteral("Padaria São João Ltda");
  b.Cedente.CodigoCedente = QStringLiteral("12345678");
  b.Cedente.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
  b.Cedente.SetAgencia(QStringLiteral("0101"));
  b.Cedente.AgenciaDigito = QStringLiteral("5");
  b.Cedente.SetConta(QStringLiteral("1234567"));
  b.Cedente.ContaDigito = QStringLiteral("8");
}

void BM_Remessa(benchmark::State& state) {
  TKvBoleto b;
  preparaBench(b);
  b.LayoutRemessa = state.range(0) == 240 ? c240 : c400;
  // Filling the list is outside the timed loop; only the writing of the file is measured.
  for (int i = 0; i < kTitulosBench; ++i) {
    TKvTitulo& t = *b.CriarTituloNaLista();
    t.SetCarteira(QStringLiteral("21"));
    t.SetNossoNumero(QString::number(i + 1));
    t.NumeroDocumento = QStringLiteral("NF-%1").arg(i + 1);
    // The due dates repeat after 60 titles and the amounts, from 100 to 1099, after 1000.
    t.SetVencimento(EncodeDate(2025, 4, 1) + i % 60);
    t.SetValorDocumento(Currency(100 + i % 1000));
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
  for (auto _ : state) bytes = b.MontarRemessa(1).size();
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_Remessa)->Arg(400)->Arg(240)->Unit(benchmark::kMillisecond);

// A return of 10,000 titles made of a seed's header, details and trailers.
QByteArray retornoBench(int Layout) {
  // The layout completes the folder name, so 240 reads unicred_retorno240/completo.ret.
  QFile f(QStringLiteral(KV_BOLETO_SEMENTES "/unicred_retorno%1/completo.ret").arg(Layout));
  f.open(QIODevice::ReadOnly);
  QList<QByteArray> l = f.readAll().split('\n');
  // Drops the empty item after the final line feed, which would otherwise be taken for a trailer.
  l.removeLast();
  // In 240 there are two headers, two trailers and two lines (T and U) to a title; in 400 there is
  // one of each.
  const int cabecas = Layout == 240 ? 2 : 1, trailers = Layout == 240 ? 2 : 1, porTitulo = Layout == 240 ? 2 : 1;
  const QList<QByteArray> detalhes = l.mid(cabecas, l.size() - cabecas - trailers);
  QByteArray r;
  for (int i = 0; i < cabecas; ++i) r += l[i] + '\n';
  // Wraps around the seed's details. The seed must have at least one, and in 240 whole pairs, for
  // the segments of a title to stay together.
  for (int i = 0; i < kTitulosBench; ++i)
    for (int k = 0; k < porTitulo; ++k) r += detalhes[(i * porTitulo + k) % detalhes.size()] + '\n';
  for (int i = l.size() - trailers; i < l.size(); ++i) r += l[i] + '\n';
  return r;
}

void BM_Retorno(benchmark::State& state) {
  QByteArray bytes = retornoBench(int(state.range(0)));
  int titulos = 0;
  // Each pass reads into an empty component, whose setup is included in the time.
  for (auto _ : state) {
    TKvBoleto b;
    preparaBench(b);
    QBuffer buffer(&bytes);
    b.LerRetorno(&buffer);
    titulos = b.ListadeBoletos.Count();
  }
  state.counters["titulos"] = titulos;
}
BENCHMARK(BM_Retorno)->Arg(400)->Arg(240)->Unit(benchmark::kMillisecond);

}  // namespace

// Supplies the main function, which runs the benchmarks registered in whatever files are linked
// with this one; BancosBench.cpp has no main of its own.
BENCHMARK_MAIN();
