// The NFS-e screen on a 200-item service order: the screen opened on the
// movement until shown, the RPS batch written from the click, the RPS's pages
// ready for the preview, the note's e-mail prepared (its PDF and the pictures
// of its three pages), and the order sent from "Enviar RPS" to the local
// stand-in of the national API until its NFS-e number is stored (the DPS made,
// signed and checked, the asynchronous send and the query). Times per run in
// milliseconds (p50, p95).
//
// Run with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info.
#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>

#include "common/SessaoPrograma.h"
#include "fiscal/gui/NFSe.h"
#include "fiscal/nfse/NFSeImpressao.h"
#include "fiscal/nfse/tests/NFSeLojaTeste.h"
#include "fiscal/nfse/tests/NFSeNacionalTeste.h"
#include "platform/gui/KvRelatorioPintor.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

kvtest::Partida& lojaNFSe() {
  return kvbench::Loja([](kvtest::Partida& l) {
    // The sending tests' shop (the company with its certificate, the taker, the
    // service's product), its order with 200 services.
    kvtest::nfse::preparaLojaNFSe(l);
    l.executa(QStringLiteral("delete from osdet where numero='OS-000012'"));
    l.executa(QStringLiteral("update os set total=20000 where numero='OS-000012'"));
    l.executa(QStringLiteral(
        "insert into osdet (numero,empresa,codigo,descricao,qtde,unidade,precovenda,total,iss,detalhada) select "
        "'OS-000012','LOJA','S01',concat('Servico ',seq),1,'UN',100,100,5,lpad(seq,3,'0') from seq_1_to_200"));
  });
}

enum class MedidaNFSe { Abertura, Lote, Previa, Email, Envio };

void medeNFSe(benchmark::State& state, MedidaNFSe Medida) {
  const bool Lote = Medida != MedidaNFSe::Abertura;
  kv::rel::InstalaSaidaRelatorio();
  kvtest::Partida& loja = lojaNFSe();
  std::unique_ptr<kvtest::NFSeNacionalTeste> api;
  if (Medida == MedidaNFSe::Envio) {
    api = std::make_unique<kvtest::NFSeNacionalTeste>(kvtest::nfse::pastaSchemasNFSe());
    api->inicia();
  }
  std::vector<double> ms;
  for (auto _ : state) {
    QElapsedTimer t;
    // A new RPS (and so a new DPS) for each send.
    if (api)
      loja.executa(QStringLiteral("update os set rps='',protocolo='',nf='',emissao=null where numero='OS-000012'"));
    auto* f = new TNFSEletronica(SessaoCaixaDosGlobais(SessaoDoPrograma()));
    if (api) f->Enderecos = api->enderecos();
    f->resize(1366, 768);
    if (!Lote) t.start();
    f->MostrarNotaFiscal(nullptr, QStringLiteral("LOJA"), QStringLiteral("OS-000012"), QStringLiteral("DENTRO"), {});
    f->FormShow();  // a certificate is named: no question
    f->grab();  // shown
    if (Lote && Medida != MedidaNFSe::Envio) {
      f->cbTipoTrib->setCurrentIndex(5);
      f->cbIssRetido->setCurrentIndex(1);
      f->cbIncCultural->setCurrentIndex(1);
      f->edtLogoMarca->setText(QStringLiteral("logo.bmp"));
      if (Medida == MedidaNFSe::Lote) t.start();
      lojaNFSe().roteiro.responde(QStringLiteral("NAO"));  // see the RPS's preview?
      f->btnGerarPreviaClick();
    }
    if (Medida == MedidaNFSe::Previa) {
      kv::rel::Paginas paginas;
      f->Visualiza = [&paginas](const kv::rel::Paginas& p) { paginas = p; };
      t.start();
      f->VisualizarNota();
      if (paginas.Quantidade() != 3) state.SkipWithError("a prévia não tem três páginas");
    }
    if (Medida == MedidaNFSe::Email) {
      nfse::DocumentoNFSe d;
      const SessaoCaixa sessao = SessaoCaixaDosGlobais(SessaoDoPrograma());
      t.start();
      nfse::LeDocumentoNFSe(sessao.Rede, f->Tela, QString(), QDateTime::currentDateTime(), d);
      const auto imagens =
          nfse::PreparaEmailNFSe(SessaoDoPrograma().Apelido(), nfse::PaginasNFSe(d, {nfse::ModoImpressaoNFSe::NFSe}));
      if (!imagens || imagens->size() != 3) state.SkipWithError("o e-mail não tem três páginas");
    }
    if (Medida == MedidaNFSe::Envio) {
      loja.roteiro.responde(QStringLiteral("NAO"));  // see the note?
      loja.roteiro.responde(QStringLiteral("NAO"));  // the taker has no e-mail
      t.start();
      f->btnCriarEnviarClick();
      if (f->EdtNumeroNF->text().isEmpty() || f->EdtNumeroNF->text() == f->EdtClienteProtocolo->text())
        state.SkipWithError("a NFS-e não voltou");
    }
    ms.push_back(t.nsecsElapsed() / 1e6);
    delete f;
  }
  std::sort(ms.begin(), ms.end());
  state.counters["p50_ms"] = ms.at(ms.size() / 2);
  state.counters["p95_ms"] = ms.at(std::min(ms.size() - 1, ms.size() * 95 / 100));
}

void BM_NFSe_OS200Itens_Abertura(benchmark::State& state) { medeNFSe(state, MedidaNFSe::Abertura); }
void BM_NFSe_OS200Itens_LoteRps(benchmark::State& state) { medeNFSe(state, MedidaNFSe::Lote); }
void BM_NFSe_OS200Itens_PreviaRps(benchmark::State& state) { medeNFSe(state, MedidaNFSe::Previa); }
void BM_NFSe_OS200Itens_EmailNota(benchmark::State& state) { medeNFSe(state, MedidaNFSe::Email); }
void BM_NFSe_OS200Itens_EnvioENumero(benchmark::State& state) { medeNFSe(state, MedidaNFSe::Envio); }

}  // namespace

BENCHMARK(BM_NFSe_OS200Itens_Abertura)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NFSe_OS200Itens_LoteRps)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NFSe_OS200Itens_PreviaRps)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NFSe_OS200Itens_EmailNota)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NFSe_OS200Itens_EnvioENumero)->Iterations(10)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
