// The movement screen's notes where a clerk waits, on a sale of 50 items with
// two entries: the A5 note filled and prepared for the preview, the A4 note
// (the A4 sale note) filled and prepared for the preview, and the 10 cm roll
// read, composed and written to a raw file target.
//
// Run with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info. Times in milliseconds.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "app/core/FrmVariaveis.h"
#include "platform/KvImpressoras.h"
#include "platform/KvRawPrinter.h"
#include "reports/EstMovBobinas.h"
#include "reports/EstMovNotas.h"
#include "reports/EstSai01.h"
#include "reports/UntFuncoesGenericas_NotaA4.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "stock/EstMovSessao.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

// Fills the test shop with one sale whose parts agree: 50 items of 10 make the total of 500, and
// two entries of 250 make the same 500. The benchmarks find it by company "LOJA" and number
// "VN-00000001/a0", so these texts must stay the same here and in their calls.
kvtest::Partida& lojaNotas() {
  return kvbench::Loja([](kvtest::Partida& p) {
    DefineEmpresaLogada(QStringLiteral("LOJA"));
    // The four tables are emptied before the inserts. Two of the benchmarks read recpag without a
    // filter, so rows from an earlier fill would end up on the note.
    for (const char* t : {"venda", "vendadet", "recpag", "cliente"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("insert into cliente (fantasia,nome,cpf,endereco,numero,bairro,cidade) values ('MARIA',"
              "'Maria da Conceição','123.456.789-09','Rua das Flores','120','Centro','São Paulo')");
    p.executa("insert into venda (empresa,numero,tipo,data,cliente,vendedor,total,maquina,operador,observacao) "
              "values ('LOJA','VN-00000001/a0','1','2025-06-01','MARIA','JOAO',500,'a0','BENCH','Entregar')");
    // seq_1_to_50 is MariaDB's sequence table: one row for each number, so the insert makes 50
    // items coded 000001 to 000050.
    p.executa(QStringLiteral(
        "insert into vendadet (empresa,numero,codigo,codigofornecedor,descricao,detalhada,unidade,qtde,precovenda,"
        "total,tipo,maquina) select 'LOJA','VN-00000001/a0',lpad(seq,6,'0'),concat('F',seq),concat('Produto ',seq),"
        "concat('Produto número ',seq),'UN',1,10,10,'1','a0' from seq_1_to_50"));
    p.executa("insert into recpag (empresa,documento,cliente,tipo,valorprevisto,datavencimento,formapagamento) "
              "values ('LOJA','VN-00000001/a0-1','MARIA',2,250,'2025-07-01','DINHEIRO'),"
              "('LOJA','VN-00000001/a0-2','MARIA',2,250,'2025-08-01','DINHEIRO')");
  });
}

// The session holds pointers to the connections of the Partida, not connections of its own, so it
// must not outlive it.
SessaoMovimento sessaoNotas(kvtest::Partida& p) {
  SessaoMovimento s;
  s.Base.Login.Apelido = QStringLiteral("Bench");
  s.Base.Empresa = QStringLiteral("LOJA");
  s.Base.Rede = &p.amb.db().Rede;
  s.Base.Local = &p.amb.db().Local;
  s.Base.Tmp = &p.amb.db().Tmp;
  s.Config.SimboloMoeda = QStringLiteral("R$");
  return s;
}

notamov::NotaMovimento notaBench(const SessaoMovimento& s) {
  notamov::NotaMovimento n;
  // The note keeps the address of the session. The caller's session therefore has to live as long
  // as the note built from it.
  n.Sessao = &s;
  n.TextoTipo = QStringLiteral("Venda");
  n.CodigoTipo = QStringLiteral("1");
  n.Empresa = QStringLiteral("LOJA");
  n.Numero = QStringLiteral("VN-00000001/a0");
  n.Listagem = QStringLiteral("Nota Simples A5");
  return n;
}

void BM_NotaA5AtePrevia(benchmark::State& st) {
  kvtest::Partida& p = lojaNotas();
  const SessaoMovimento s = sessaoNotas(p);
  // The entries are opened once, ahead of the timed loop, as the screen would already hold them.
  // The time covers reading them out of the open query, building the note and preparing its pages.
  TZQuery recpag(s.Rede());
  recpag.SQL.SetText(QStringLiteral("select * from recpag order by documento"));
  recpag.Open();
  for (auto _ : st) {
    auto nota = notamov::MontaNotaA5(notaBench(s), notamov::EntradasDaTela(s.Rede(), recpag));
    nota->Relatorio->Prepare();
    benchmark::DoNotOptimize(nota->Relatorio->Pages().Lista.size());
  }
}

void BM_NotaA4AtePrevia(benchmark::State& st) {
  kvtest::Partida& p = lojaNotas();
  // ImprimeNotaSimplesA4 hands its form to the installed runner. This one stands in for the
  // preview window: it prepares the pages and closes the form's datasets itself, and without it no
  // page would be prepared.
  DefineExecucaoFormularioFortes(
      [](std::shared_ptr<TFormularioImpressao> f, const QString&, int, const QString&) {
        f->Relatorio()->Prepare();
        benchmark::DoNotOptimize(f->Relatorio()->Pages().Lista.size());
        f->FormClose();
      });
  for (auto _ : st)
    ImprimeNotaSimplesA4(SessaoMovimentoDoPrograma(SessaoDoPrograma()), QStringLiteral("Venda"),
                         QStringLiteral("Nota Simples A4"), QStringLiteral("LOJA"), QStringLiteral("VN-00000001/a0"),
                         QStringLiteral("Frente de Caixa"),
                         QStringLiteral("select * from vendadet where numero='VN-00000001/a0' order by recno"),
                         QStringLiteral("select * from recpag order by documento"), 0, 0, QString(),
                         QStringLiteral("Pedido de Venda"), QStringLiteral("V"), QString(), QString());
  // The runner is shared by the whole program, so it is taken out again after the loop.
  DefineExecucaoFormularioFortes({});
  (void)p;
}

void BM_Bobina10NoArquivo(benchmark::State& st) {
  kvtest::Partida& p = lojaNotas();
  QTemporaryDir dir;
  kv::impressao::DefineLeitorCups({});
  // The target list is replaced by a single printer, "BOBINA", which writes raw bytes to a file in
  // the temporary folder. The name must match PrinterName below.
  kv::impressao::DefineAlvos({{QStringLiteral("BOBINA"), kv::impressao::TipoImpressora::Arquivo,
                               dir.filePath(QStringLiteral("r.prn")), kv::impressao::FormatoAlvo::Bruto}});
  // Reading the sale, composing the roll and writing the file are all inside the timed loop, with
  // a new printer object for each pass.
  for (auto _ : st) {
    bobinamov::DocumentoBruto d = bobinamov::LeDocumentoBruto(
        &p.amb.db().Rede, QStringLiteral("venda"), QStringLiteral("vendadet"), QStringLiteral("LOJA"),
        QStringLiteral("VN-00000001/a0"), QStringLiteral("recno"), bobinamov::EntradasBruto::DaTela);
    TRAWPrinter impressora;
    impressora.PrinterName = QStringLiteral("BOBINA");
    QString erro;
    if (!bobinamov::ImprimeBruto(impressora, bobinamov::LinhasBobina10(d), erro)) st.SkipWithError("impressão");
  }
  // The target points into dir, which is deleted when the function returns, so the list is cleared
  // first.
  kv::impressao::DefineAlvos({});
}

}  // namespace

// The count is fixed at 20 passes, instead of letting the library choose it from the running time.
BENCHMARK(BM_NotaA5AtePrevia)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NotaA4AtePrevia)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bobina10NoArquivo)->Iterations(20)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
