// The NF-e chain beside the XML library doing the least the same step needs, on the
// same document in the same run: a 50-item NF-e and a 10-item NFC-e (layout 4.00)
//   ler       our reader             / piso: libxml2 parse only
//   carregar  the note list's load   / piso: libxml2 parse only
//             (libxml2 delimits the note, then our reader reads it)
//   escrever  our writer             / piso: libxml2 parse and serialise
//   validar   our schema check       / piso: libxml2 parse and validate, schema loaded
//   assinar   our XML signature      / piso: libxml2 parse, C14N and one RSA-2048
//                                             signature through OpenSSL
// and the read time of an NF-e of 1 to 990 items. After the runs a table gives each
// step's time as a multiple of its floor (median and minimum of the repetitions, CPU
// time). Run it on a quiet core, e.g.
//   taskset -c 3 fiscal/bench/fiscal_nfe_bench --benchmark_repetitions=9
// (the schemas are read from the repository's data folder).
#include <benchmark/benchmark.h>
#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include <unistd.h>

#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/KvNFeNotasFiscais.h"
#include "fiscal/dfeNFeR.h"
#include "fiscal/dfeNFeW.h"
#include "fiscal/tests/NFeTesteComum.h"
#include "platform/KvAssinador.h"
#include "platform/KvCertificado.h"
#include "platform/KvXmlSchema.h"
#include "tests/support/KvCertificadosTeste.h"

namespace {

// A note of the model with `itens` items like its first one; signed in shape when asked
// (the Signature element with placeholders, as the schema wants it).
TNFe* nota(int modelo, int itens, bool assinada) {
  auto* nfe = new TNFe;
  nfeteste::preencherNota(*nfe, modelo);
  if (assinada) nfeteste::assinaturaFicticia(*nfe);
  const TDetCollectionItem* modelo1 = nfe->det.GetItem(0);
  while (nfe->det.Count() > itens) nfe->det.Delete(nfe->det.Count() - 1);
  for (int i = nfe->det.Count() + 1; i <= itens; ++i) {
    TDetCollectionItem* d = nfe->det.New();
    nfeteste::produtoSimples(d->prod, i, QStringLiteral("Produto de teste numero %1").arg(i),
                             QStringLiteral("09012100"));
    d->prod.cEAN = modelo1->prod.cEAN;
    d->prod.cEANTrib = modelo1->prod.cEANTrib;
    d->imposto.vTotTrib = modelo1->imposto.vTotTrib;
    d->imposto.ICMS = modelo1->imposto.ICMS;
    d->imposto.PIS = modelo1->imposto.PIS;
    d->imposto.COFINS = modelo1->imposto.COFINS;
  }
  return nfe;
}

QString escrever(TNFe& nfe) {
  TNFeW w(&nfe);
  w.GerarXml();
  return w.Gerador.ArquivoFormatoXML;
}

// One document of the comparison: its model, its XML signed in shape (read, written,
// validated) and without signature (signed), as text and as UTF-8 bytes.
struct Documento {
  Documento(const char* n, int m, int i) : nome(n), modelo(m), itens(i) {}
  const char* nome;
  int modelo;
  int itens;
  TNFe* nfe = nullptr;
  QString xml;
  QByteArray bytes, semAssinatura;

  void preparar() {
    if (nfe) return;
    nfe = nota(modelo, itens, true);
    xml = escrever(*nfe);
    bytes = xml.toUtf8();
    TNFe* sem = nota(modelo, itens, false);
    semAssinatura = escrever(*sem).toUtf8();
    delete sem;
  }
};

Documento documentos[] = {{"nfe-50itens", 55, 50}, {"nfce-10itens", 65, 10}};

QString arquivoEsquema() { return nfeteste::esquema(QStringLiteral("nfe_v4.00.xsd")); }

xmlDocPtr parse(const QByteArray& b) {
  return xmlReadMemory(b.constData(), int(b.size()), "nota.xml", nullptr, XML_PARSE_NONET | XML_PARSE_NOWARNING);
}

// ---- our steps ----

void ler(benchmark::State& estado, Documento* d) {
  d->preparar();
  for (auto _ : estado) {
    TNFe nfe;
    TNFeR r(&nfe);
    r.Leitor.Arquivo = d->xml;
    benchmark::DoNotOptimize(r.LerXml());
  }
}

void carregar(benchmark::State& estado, Documento* d) {
  d->preparar();
  TKvNFe componente;
  for (auto _ : estado) {
    componente.NotasFiscais().Clear();
    benchmark::DoNotOptimize(componente.NotasFiscais().LoadFromString(d->xml));
  }
}

void escreverNota(benchmark::State& estado, Documento* d) {
  d->preparar();
  for (auto _ : estado) {
    TNFeW w(d->nfe);
    benchmark::DoNotOptimize(w.GerarXml());
  }
}

void validar(benchmark::State& estado, Documento* d) {
  d->preparar();
  const QString xsd = arquivoEsquema();
  QStringList erros;
  if (!kv::KvXmlSchema::validar(d->xml, xsd, &erros)) {
    estado.SkipWithError(("a nota de teste nao confere com o esquema: " + erros.join(' ').toStdString()).c_str());
    return;
  }
  for (auto _ : estado) benchmark::DoNotOptimize(kv::KvXmlSchema::validar(d->xml, xsd));
}

const kv::KvCertificado& certificado() {
  static const kv::KvCertificado c =
      kv::KvCertificado::deArquivoPfx(kvtest::certificadosTeste().pfxEmpresa(), kvtest::certificadosTeste().senha);
  return c;
}

void assinar(benchmark::State& estado, Documento* d) {
  d->preparar();
  for (auto _ : estado)
    benchmark::DoNotOptimize(
        kv::assinaXml(d->semAssinatura, QStringLiteral("NFe"), QStringLiteral("infNFe"), certificado()));
}

// The whole chain of a note received: written, read back and validated.
void cadeia(benchmark::State& estado, Documento* d) {
  d->preparar();
  const QString xsd = arquivoEsquema();
  for (auto _ : estado) {
    TNFeW w(d->nfe);
    w.GerarXml();
    TNFe lida;
    TNFeR r(&lida);
    r.Leitor.Arquivo = w.Gerador.ArquivoFormatoXML;
    r.LerXml();
    benchmark::DoNotOptimize(kv::KvXmlSchema::validar(w.Gerador.ArquivoFormatoXML, xsd));
  }
}

// ---- the floors ----

void pisoLer(benchmark::State& estado, Documento* d) {
  d->preparar();
  for (auto _ : estado) {
    xmlDocPtr doc = parse(d->bytes);
    benchmark::DoNotOptimize(doc);
    xmlFreeDoc(doc);
  }
}

void pisoEscrever(benchmark::State& estado, Documento* d) {
  d->preparar();
  for (auto _ : estado) {
    xmlDocPtr doc = parse(d->bytes);
    xmlChar* saida = nullptr;
    int tamanho = 0;
    xmlDocDumpMemory(doc, &saida, &tamanho);
    benchmark::DoNotOptimize(saida);
    xmlFree(saida);
    xmlFreeDoc(doc);
  }
}

void pisoValidar(benchmark::State& estado, Documento* d) {
  d->preparar();
  const QByteArray caminho = arquivoEsquema().toLocal8Bit();
  xmlSchemaParserCtxtPtr pctx = xmlSchemaNewParserCtxt(caminho.constData());
  xmlSchemaPtr esquema = pctx ? xmlSchemaParse(pctx) : nullptr;
  if (pctx) xmlSchemaFreeParserCtxt(pctx);
  if (!esquema) {
    estado.SkipWithError("esquema nao carregado (pasta compartilhada?)");
    return;
  }
  for (auto _ : estado) {
    xmlDocPtr doc = parse(d->bytes);
    xmlSchemaValidCtxtPtr vctx = xmlSchemaNewValidCtxt(esquema);
    benchmark::DoNotOptimize(xmlSchemaValidateDoc(vctx, doc));
    xmlSchemaFreeValidCtxt(vctx);
    xmlFreeDoc(doc);
  }
  xmlSchemaFree(esquema);
}

void pisoAssinar(benchmark::State& estado, Documento* d) {
  d->preparar();
  EVP_PKEY* chave = certificado().chave();
  for (auto _ : estado) {
    xmlDocPtr doc = parse(d->semAssinatura);
    xmlChar* canonico = nullptr;
    const int tamanho = xmlC14NDocDumpMemory(doc, nullptr, XML_C14N_1_0, nullptr, 0, &canonico);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    unsigned char assinatura[512];
    size_t tamanhoAssinatura = sizeof assinatura;
    EVP_DigestSignInit(ctx, nullptr, EVP_sha1(), nullptr, chave);
    EVP_DigestSign(ctx, assinatura, &tamanhoAssinatura, canonico, size_t(tamanho));
    benchmark::DoNotOptimize(assinatura);
    EVP_MD_CTX_free(ctx);
    xmlFree(canonico);
    xmlFreeDoc(doc);
  }
}

// ---- read time by the number of items ----

void lerPorItens(benchmark::State& estado) {
  const int itens = int(estado.range(0));
  TNFe* nfe = nota(55, itens, true);
  const QString xml = escrever(*nfe);
  delete nfe;
  for (auto _ : estado) {
    TNFe lida;
    TNFeR r(&lida);
    r.Leitor.Arquivo = xml;
    benchmark::DoNotOptimize(r.LerXml());
  }
  estado.SetComplexityN(itens);
  estado.counters["us_por_item"] =
      benchmark::Counter(double(itens), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
                         benchmark::Counter::kIs1000);
}

double minimo(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }

void registrar() {
  struct Passo {
    const char* nome;
    void (*nosso)(benchmark::State&, Documento*);
    void (*piso)(benchmark::State&, Documento*);
  };
  const Passo passos[] = {{"ler", ler, pisoLer},
                          {"carregar", carregar, pisoLer},
                          {"escrever", escreverNota, pisoEscrever},
                          {"validar", validar, pisoValidar},
                          {"assinar", assinar, pisoAssinar}};
  for (Documento& d : documentos)
    for (const Passo& p : passos) {
      const std::string base = std::string(d.nome) + "/" + p.nome;
      benchmark::RegisterBenchmark(base.c_str(), p.nosso, &d)
          ->Unit(benchmark::kMicrosecond)
          ->ComputeStatistics("min", minimo);
      benchmark::RegisterBenchmark((base + ":piso").c_str(), p.piso, &d)
          ->Unit(benchmark::kMicrosecond)
          ->ComputeStatistics("min", minimo);
    }
  benchmark::RegisterBenchmark("nfe-50itens/escrever+ler+validar", cadeia, &documentos[0])
      ->Unit(benchmark::kMicrosecond)
      ->ComputeStatistics("min", minimo);
  benchmark::RegisterBenchmark("ler/itens", lerPorItens)
      ->Arg(1)
      ->Arg(10)
      ->Arg(100)
      ->Arg(330)
      ->Arg(990)
      ->Unit(benchmark::kMicrosecond)
      ->Complexity(benchmark::oN)
      ->ComputeStatistics("min", minimo);
}

// The console report, then each step's CPU time as a multiple of its floor.
class RelatorioComPisos : public benchmark::ConsoleReporter {
public:
  RelatorioComPisos() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      // A single run (no repetitions) counts as median and minimum at once.
      const std::string agregado = r.run_type == Run::RT_Aggregate ? r.aggregate_name : std::string();
      const std::string nome = r.run_name.str();
      if (agregado.empty() || agregado == "median") tempos_[nome]["median"] = r.GetAdjustedCPUTime();
      if (agregado.empty() || agregado == "min") tempos_[nome]["min"] = r.GetAdjustedCPUTime();
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-24s %12s %12s %9s %12s %12s %9s\n", "passo (CPU, us)", "mediana", "piso", "razao", "minimo",
                "piso", "razao");
    for (const auto& [nome, t] : tempos_) {
      const auto piso = tempos_.find(nome + ":piso");
      if (piso == tempos_.end() || !t.count("median") || !piso->second.count("median")) continue;
      const double m = t.at("median"), pm = piso->second.at("median");
      const double n = t.count("min") ? t.at("min") : m, pn = piso->second.count("min") ? piso->second.at("min") : pm;
      std::printf("%-24s %12.1f %12.1f %8.2fx %12.1f %12.1f %8.2fx\n", nome.c_str(), m, pm, m / pm, n, pn, n / pn);
    }
  }

private:
  std::map<std::string, std::map<std::string, double>> tempos_;
};

}  // namespace

int main(int argc, char** argv) {
  nfeteste::fixarFusoHorario();
  xmlInitParser();
  registrar();
  benchmark::Initialize(&argc, argv);
  RelatorioComPisos relatorio;
  benchmark::RunSpecifiedBenchmarks(&relatorio);
  benchmark::Shutdown();
  return 0;
}
