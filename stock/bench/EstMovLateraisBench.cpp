// The side operations of a movement where a user waits: transferring a
// 300-item purchase, each item with two grid cells, to another company (its
// exit and entry documents, their stock, cells and ICMS in one posting); and
// merging 200 sales of 5 items each into one pre-order, joining equal items.
//
// Run with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info.
#include <benchmark/benchmark.h>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/SessaoCaixa.h"
#include "stock/EstMovTransfereRegras.h"
#include "stock/GrUnirVendaRegras.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

kvtest::Partida& lojaLaterais() {
  return kvbench::Loja([](kvtest::Partida& l) {
    EstoqueNegativo = true;
    DefineEmpresaLogada(QStringLiteral("LOJA"));
    for (const char* t : {"estoque", "vendadet", "venda", "grade", "grademovimento", "cliente", "fornec", "contador"})
      l.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    l.executa(QStringLiteral("insert into contador (recno) values (1)"));
    l.executa(QStringLiteral("insert ignore into empresa (descricao) values ('LOJA'),('FILIAL')"));
    l.executa(QStringLiteral("insert into cliente (fantasia) values ('JOSE')"));
    l.executa(QStringLiteral("insert into fornec (fantasia) values ('LOJA')"));
    for (const char* e : {"LOJA", "FILIAL"})
      l.executa(QStringLiteral("insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto,ativo,"
                               "precovenda,precocusto) select '%1',lpad(seq,6,'0'),concat('Produto ',seq),'UN',1000,"
                               "'Produto','S',10,5 from seq_1_to_300")
                    .arg(QString::fromLatin1(e)));
    l.executa(QStringLiteral("insert into grade (id_estoque,id_gradedesc1,id_gradedesc2) select recno,d,1 from estoque,"
                             "(select 1 d union select 2) x"));
    // The purchase: 300 items, each in two cells.
    l.executa(QStringLiteral("insert into venda (empresa,numero,tipo,cliente,data,total) values ('LOJA','CP-BENCH','2',"
                             "'JOSE','2026-01-10',6000)"));
    l.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo) select "
                             "'LOJA','CP-BENCH',lpad(seq,6,'0'),concat('Produto ',seq),2,10,20,'2' from seq_1_to_300"));
    l.executa(QStringLiteral("insert into grademovimento (tabela,empresa,numero,codigo,id_vendadet,id_grade,tipo,qtde) "
                             "select 'vendadet','LOJA','CP-BENCH',d.codigo,d.recno,g.recno,'2',1 from vendadet d join estoque e on "
                             "e.codigo=d.codigo and e.empresa='LOJA' join grade g on g.id_estoque=e.recno"));
    // 200 sales of JOSE, 5 items each of 20 products.
    l.executa(QStringLiteral("insert into venda (empresa,numero,tipo,cliente,data,total) select 'LOJA',concat('VN-B',"
                             "seq),'1','JOSE','2026-01-15',50 from seq_1_to_200"));
    l.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo) select "
                             "'LOJA',concat('VN-B',1+(seq-1) div 5),lpad(1+seq%20,6,'0'),'Produto',1,10,10,'1' from "
                             "seq_1_to_1000"));
    l.amb.executa(QStringLiteral("create table if not exists %1.tempvendaa0 (recno int auto_increment primary key, "
                                 "empresa varchar(15), numero varchar(20), maquina varchar(2), data date, total double, "
                                 "descontototal double, nf varchar(25), cupomfiscal varchar(10))")
                      .arg(l.amb.bancoTmp()));
  });
}

SessaoCaixa sessaoLaterais(kvtest::Partida& l) {
  SessaoCaixa s;
  s.Login.Apelido = QStringLiteral("bench");
  s.Empresa = QStringLiteral("LOJA");
  s.Maquina = QStringLiteral("a0");
  s.Rede = l.rede();
  s.Local = &l.amb.db().Local;
  s.Tmp = &l.amb.db().Tmp;
  return s;
}

void BM_Transfere_Compra300ItensComGrade(benchmark::State& state) {
  kvtest::Partida& l = lojaLaterais();
  const SessaoCaixa s = sessaoLaterais(l);
  transfmov::PedidoTransferencia p;
  p.Tipo = QStringLiteral("Compra");
  p.EmpresaOrigem = p.EmpresaTransfere = QStringLiteral("LOJA");
  p.EmpresaEntrada = QStringLiteral("FILIAL");
  p.RecnoOrigem = l.valor(QStringLiteral("select recno from venda where numero='CP-BENCH'"));
  p.Cliente = QStringLiteral("JOSE");
  p.Fornecedor = QStringLiteral("LOJA");
  for (auto _ : state) {
    state.PauseTiming();
    l.executa(QStringLiteral("update venda set placa=null where numero='CP-BENCH'"));
    state.ResumeTiming();
    if (!transfmov::ChecaProdutosEGrades(s, p, QString(), QString()).Vazio()) state.SkipWithError("recusada");
    const transfmov::ResultadoTransferencia r = transfmov::Transfere(s, p);
    if (r.Numero.isEmpty()) state.SkipWithError(r.Erro.toStdString().c_str());
  }
}

void BM_Une_200Vendas(benchmark::State& state) {
  kvtest::Partida& l = lojaLaterais();
  const SessaoCaixa s = sessaoLaterais(l);
  unirvenda::FiltroUniao f;
  f.Cliente = QStringLiteral("JOSE");
  f.Empresa = QStringLiteral("LOJA");
  f.Inicio = f.Fim = QDate(2026, 1, 15);
  for (auto _ : state) {
    state.PauseTiming();
    if (unirvenda::CapturaUniao(s, f) != 200) state.SkipWithError("captura incompleta");
    state.ResumeTiming();
    const unirvenda::ResultadoUniao r = unirvenda::Une(s, unirvenda::ModoUniao::Venda, f.Empresa, f.Cliente, true);
    if (r.Numero.isEmpty()) state.SkipWithError(r.Erro.toStdString().c_str());
  }
}

}  // namespace

BENCHMARK(BM_Transfere_Compra300ItensComGrade)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Une_200Vendas)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
