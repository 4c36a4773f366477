// Where a clerk waits on a conversion and a cancellation, on a shop of 50,000
// sales with 250,000 items: a 200-item quotation made a sale, from "Executar"
// to the movement list rebuilt, with the statements per item, the floor of the
// same server beside it (200 single-row statements in one transaction) and
// whether the first sale's rows equal those the item-by-item writing leaves for
// the same quotation in the same run; a
// 200-item sale cancelled keeping it under a new number.
//
// Run on a durable server (scripts/testdb.sh durable <folder>) and
// KV_TESTDB_INFO=<folder>/info. Times in milliseconds; p50 and p95 per call.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QElapsedTimer>
#include <cstdio>
#include <algorithm>
#include <vector>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "platform/KvDialogo.h"
#include "stock/EstMovCancelaRegras.h"
#include "stock/EstMovConverterRegras.h"
#include "stock/gui/EstMov.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

// Times two operations of the movement screen, a conversion and a cancellation, and publishes
// their percentiles as benchmark counters. Both runs take the shop filled by lojaConversao, move
// the sale counter past its numbers and build a session holding just the rights they need. Each
// round writes a new 200-item document with the timing paused, runs the operation and counts the
// items that came out. Before its timed rounds, the conversion run converts one quotation step by
// step, keeps a text of the written rows and puts the tables back, so that the first timed round
// can be compared with that text.
kvtest::Partida& lojaConversao() {
  return kvbench::Loja([](kvtest::Partida& p) {
    DefineEmpresaLogada(QStringLiteral("LOJA"));
    for (const char* t : {"venda", "vendadet", "os", "osdet", "recpag", "cliente", "estoque", "unidade"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa(QStringLiteral("insert into unidade (descricao,unidade,relacao) values ('UN','UN',1)"));
    p.executa(QStringLiteral("insert into estoque (codigo,empresa,descricao,saldo,unidade,precovenda,tipoproduto) "
                             "select lpad(seq,6,'0'),'LOJA',concat('Produto ',seq),1000000,'UN',10,'Produto' from "
                             "seq_1_to_10000"));
    p.executa(QStringLiteral(
        "insert into venda (empresa,numero,tipo,data,cliente,total,maquina,operador) select 'LOJA',"
        "concat('VN-',lpad(seq,8,'0'),'/a0'),'1',date('2025-01-01')+interval (seq % 365) day,concat('CLIENTE ',"
        "1+seq%5000),50,'a0','BENCH' from seq_1_to_50000"));
    // The integer division puts five consecutive rows on one sale: seq 1 to 5 give VN-00000001/a0,
    // and seq 250000 gives 1 + 249999 div 5 = 50000, the last header. Five items of 10 make up the
    // header's total of 50.
    p.executa(QStringLiteral(
        "insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade) select 'LOJA',"
        "concat('VN-',lpad(1+(seq-1) div 5,8,'0'),'/a0'),lpad(1+seq%10000,6,'0'),concat('Produto ',seq%10000),1,10,"
        "10,'1','UN' from seq_1_to_250000"));
    // The tables were just refilled in bulk, so the optimizer's statistics are refreshed before
    // anything is timed; query plans could otherwise rest on the earlier contents.
    p.executa(QStringLiteral("analyze table venda, vendadet, estoque"));
  });
}

// The sale counter past the shop's own numbers.
void contadorDepoisDaLoja(kvtest::Partida& p) {
  // The coalesce is needed because greatest returns null when one argument is null. A counter of
  // null or 12 becomes 60000, while one already at 60020 keeps its value, so calling this again
  // does not take the counter back to numbers already used.
  p.executa(QStringLiteral("update contador set Venda=greatest(coalesce(Venda,0),60000)"));
}

// The session only borrows pointers to the three databases of p, so p must outlive it. The rights
// passed in are the only ones added here, which makes an operation that needs another right depend
// on extending the caller's list.
SessaoMovimento sessaoConversao(kvtest::Partida& p, std::initializer_list<const char*> Direitos) {
  SessaoMovimento s;
  s.Base.Login.Apelido = QStringLiteral("Bench");
  s.Base.Empresa = QStringLiteral("LOJA");
  s.Base.Modulo = QStringLiteral("KELVOR CAIXA");
  s.Base.Maquina = QStringLiteral("a0");
  s.Base.Rede = &p.amb.db().Rede;
  s.Base.Local = &p.amb.db().Local;
  s.Base.Tmp = &p.amb.db().Tmp;
  for (const char* d : Direitos)
    s.Base.Config.ListaDireitos << QString::fromLatin1(d).toLower();
  s.Config.SimboloMoeda = QStringLiteral("R$");
  s.Config.CampoConversao = Variaveis->CampoConversao;
  s.EmpresasVisiveis = s.EmpresasGrupo = QStringList{QStringLiteral("LOJA")};
  return s;
}

// Sorts the caller's vector in place, so the order of the rounds is lost. With 20 samples the
// indexes are 10 and 20*95/100 = 19: the 11th smallest and the slowest one. The vector needs at
// least one sample, because at() throws on an empty one.
void percentisConversao(benchmark::State& state, std::vector<double>& ms) {
  std::sort(ms.begin(), ms.end());
  state.counters["p50_ms"] = ms.at(ms.size() / 2);
  state.counters["p95_ms"] = ms.at(ms.size() * 95 / 100);
  state.counters["chamadas"] = double(ms.size());
}

double msConversao(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// A 200-item document written for a run: its recno.
QString documento200(kvtest::Partida& p, const QString& Tabela, const QString& Numero, const QString& Tipo) {
  p.executa(QStringLiteral("insert into %1 (empresa,numero,tipo,data,cliente,total,maquina,operador) values "
                           "('LOJA','%2','%3',curdate(),'CLIENTE 1',2000,'a0','BENCH')")
                .arg(Tabela, Numero, Tipo));
  // The codes go up in steps of 37, from 000037 to 007400, so the 200 items are distinct products
  // that exist among the shop's 10,000. Their 200 x 10 equals the 2000 written in the header.
  p.executa(QStringLiteral("insert into %1 (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade) "
                           "select 'LOJA','%2',lpad(seq*37,6,'0'),concat('Produto ',seq),1,10,10,'%3','UN' from "
                           "seq_1_to_200")
                .arg(Tabela == u"os" ? QStringLiteral("osdet") : QStringLiteral("vendadet"), Numero, Tipo));
  // The row is looked up by its number alone, so the caller must pass a number not yet used in
  // that table.
  return p.valor(QStringLiteral("select recno from %1 where numero='%2'").arg(Tabela, Numero));
}

// What the conversion wrote, as one text.
QString retratoDaConversao(kvtest::Partida& p, const QString& Numero) {
  const QString n = QStringLiteral("'") + Numero + u'\'';
  // The header's number, date and recno are left out of the compared columns. The stock part finds
  // its products through vendadet, so the text must be taken while the sale's items still exist.
  // The items are ordered by recno, so a different writing order also shows up as a difference.
  return p.linhas(QStringLiteral("select concat_ws('|',empresa,cliente,tipo,natureza,total,descontototal,"
                                 "acrescimototal,operador,maquina) from venda where numero=") +
                  n)
             .join(u'\n') +
         u'\n' +
         kvbench::RetratoDaTabela(p, QStringLiteral("vendadet"), QStringLiteral("numero=") + n, QStringLiteral("recno"),
                                  Numero) +
         kvbench::RetratoDaTabela(p, QStringLiteral("estoque"),
                                  QStringLiteral("codigo in (select codigo from vendadet where numero=") + n + u')',
                                  QStringLiteral("codigo,empresa,recno"), Numero);
}

double perguntasDaConversao(kvtest::Partida& p) {
  // This status value counts the statements of the whole server, not of one connection, so other
  // clients working during a run raise the result.
  return p.valor("select variable_value from information_schema.global_status where variable_name='QUESTIONS'")
      .toDouble();
}

// "Executar" on a 200-item quotation made a sale, until the list is rebuilt.
void BM_OrcamentoDe200ItensEmVenda(benchmark::State& state) {
  kvtest::Partida& p = lojaConversao();
  contadorDepoisDaLoja(p);
  // The screen on the quotations, as the clerk has it when he converts one.
  const SessaoMovimento s = sessaoConversao(p, {"orcamentover", "orcamentoconverter"});
  TEstoqueSaida tela(s);
  tela.Show();
  // Besides filling the request, each call inserts the quotation it describes, so it needs a fresh
  // number and belongs outside the timed part.
  const auto pedido = [&](const QString& Numero) {
    PedidoConversao pc;
    pc.Recno = documento200(p, QStringLiteral("os"), Numero, QStringLiteral("3")).toLongLong();
    pc.Tabela = QStringLiteral("os");
    pc.TipoOrigem = QStringLiteral("Orçamento");
    pc.Itens = SqlItensMovimento(tela.Movimento, Numero, QStringLiteral("LOJA"), QStringLiteral("recno"), false);
    pc.Cliente = QStringLiteral("CLIENTE 1");
    return pc;
  };
  OpcoesConversao o;
  o.Conversao = QStringLiteral("Orçamento -> Venda");
  // The first quotation converted item by item, its sale taken and undone (the
  // quotation, the sale, the products' balances and the counter as they were):
  // the timed runs start from the same rows with the same quotation.
  QString lenta;
  {
    // Gives OR-90000001/a0, the same number the first timed round builds from n = 1. That round
    // can insert it again only because the quotation is deleted below.
    const QString numero = QStringLiteral("OR-9%1/a0").arg(1, 7, 10, QChar(u'0'));
    // Copies the two tables whose rows are put back after the untimed conversion.
    for (const char* t : {"estoque", "contador"})
      p.executa(QStringLiteral("create table kvguarda_%1 as select * from %1").arg(QLatin1String(t)));
    kv::teste::RoteiroDialogos mensagens;
    // The switch is not tied to the conversion object, so it is turned off right after Executa and
    // before the early return; left on, the timed rounds would take the step-by-step path too.
    kv::teste::definePassoAPassoConversao(true);
    ConversaoMovimento c(s, pedido(numero));
    const ResultadoConversao r = c.Executa(o);
    kv::teste::definePassoAPassoConversao(false);
    if (!r.Feita) {
      state.SkipWithError(QString(QStringLiteral("conversão item a item não feita: ") +
                                  mensagens.textos().join(QStringLiteral(" | ")))
                              .toStdString()
                              .c_str());
      return;
    }
    // Must come before the deletions below, since the text is read from the rows of this sale.
    lenta = retratoDaConversao(p, r.Numero);
    // The items of each document go before its header, first for the sale and then for the
    // quotation it came from.
    for (const auto& [tabela, numeroDaTabela] : {std::pair{"vendadet", r.Numero}, {"venda", r.Numero},
                                                 {"osdet", numero}, {"os", numero}})
      p.executa(QStringLiteral("delete from %1 where numero='%2'").arg(QLatin1String(tabela), numeroDaTabela));
    // Puts back the balances and the counter, so the first timed sale starts from the same values
    // as this one. The select * fits because the copy was created with the same columns in the
    // same order.
    for (const char* t : {"estoque", "contador"}) {
      p.executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
      p.executa(QStringLiteral("insert into %1 select * from kvguarda_%1").arg(QLatin1String(t)));
      p.executa(QStringLiteral("drop table kvguarda_%1").arg(QLatin1String(t)));
    }
  }
  std::vector<double> ms, pisos;
  double comandos = 0;
  QString impressao;
  int n = 0;
  for (auto _ : state) {
    // Writing the quotation is kept out of the library's clock. That clock does run over the
    // checks and the floor further down, so the time of the operation itself is in p50_ms and
    // p95_ms, which come from t.
    state.PauseTiming();
    const QString numero = QStringLiteral("OR-9%1/a0").arg(++n, 7, 10, QChar(u'0'));
    const PedidoConversao pc = pedido(numero);
    state.ResumeTiming();
    kv::teste::RoteiroDialogos mensagens;
    // Read before t starts, so this query is not part of the measured time. The difference taken
    // later covers both the conversion and the rebuilding of the list.
    const double antes = perguntasDaConversao(p);
    QElapsedTimer t;
    t.start();
    ConversaoMovimento c(s, pc);
    const ResultadoConversao r = c.Executa(o);
    tela.MontaMovimento(tela.Movimento.Lista.CampoOrdem);
    ms.push_back(msConversao(t));
    // The reading of the count is one statement of its own.
    comandos += perguntasDaConversao(p) - antes - 1;
    // Only the first converted sale is kept, as it is the one that shares its quotation number and
    // starting rows with the step-by-step one.
    if (impressao.isEmpty() && r.Feita) impressao = retratoDaConversao(p, r.Numero);
    // Measured in every round, next to the conversion it is compared with, and after the statement
    // count was closed, so its own statements are not counted as the conversion's.
    pisos.push_back(kvbench::PisoDeComandos(s.Rede(), 200));
    // A conversion that reports success must also have left exactly 200 items. The break is
    // required because SkipWithError does not leave the loop by itself.
    if (!r.Feita ||
        p.valor(QStringLiteral("select count(*) from vendadet where numero='%1'").arg(r.Numero)) != u"200") {
      state.SkipWithError(QString(QStringLiteral("orçamento não convertido: ") + mensagens.textos().join(QStringLiteral(" | "))).toStdString().c_str());
      break;
    }
  }
  percentisConversao(state, ms);
  if (!ms.empty()) {
    // The sum is divided by the rounds and then by the items: 20 rounds with 10,000 statements in
    // total would give 10000 / 20 / 200 = 2.5 per item.
    state.counters["comandos_por_item"] = comandos / double(ms.size()) / 200;
    state.counters["piso_200_comandos_ms"] = kvbench::percentil(pisos, 0.5);
    // An empty text counts as different, so a first conversion that wrote nothing to compare
    // cannot be reported as equal.
    const bool igual = !impressao.isEmpty() && impressao == lenta;
    state.counters["igual_a_conversao_lenta"] = igual ? 1 : 0;
    if (!igual) {
      std::fprintf(stderr, "a primeira conversão difere da item a item\n");
      // Only on a difference, and only when the variable names a file, both texts are written
      // there for comparison: the timed one first, then the step-by-step one after the separator.
      if (!qEnvironmentVariableIsEmpty("KV_RETRATO_CONVERSAO")) {
        QFile f(qEnvironmentVariable("KV_RETRATO_CONVERSAO"));
        if (f.open(QIODevice::WriteOnly)) f.write((impressao + QStringLiteral("==== item a item\n") + lenta).toUtf8());
      }
    }
  }
}

// A 200-item sale cancelled keeping the business under a new number.
void BM_CancelaVendaDe200ItensMantendo(benchmark::State& state) {
  kvtest::Partida& p = lojaConversao();
  contadorDepoisDaLoja(p);
  // The supervisor's release is answered with true for any request, so no round waits for a
  // person.
  DefineLiberacaoSupervisorSessao([](const SessaoCaixa*, const QString&, const QString&, const QString&, quint8, int,
                                     double, const QString&) { return true; });
  const SessaoMovimento s = sessaoConversao(p, {"vendaver", "vendacancelar"});
  std::vector<double> ms;
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Round 1 gives VN-90000001/a0, far past both the shop's last number, 50000, and the counter's
    // start at 60000, so the inserted sales do not collide with numbers drawn from the counter.
    const QString numero = QStringLiteral("VN-9%1/a0").arg(++n, 7, 10, QChar(u'0'));
    PedidoCancelamento pc;
    pc.Recno = documento200(p, QStringLiteral("venda"), numero, QStringLiteral("1")).toLongLong();
    pc.TipoNome = QStringLiteral("Venda");
    pc.TipoCodigo = QStringLiteral("1");
    pc.Numero = numero;
    pc.Empresa = QStringLiteral("LOJA");
    pc.Cliente = QStringLiteral("CLIENTE 1");
    pc.DireitoCancelar = QStringLiteral("vendacancelar");
    state.ResumeTiming();
    kv::teste::RoteiroDialogos mensagens;
    QElapsedTimer t;
    t.start();
    CancelamentoMovimento c(s, pc);
    // The && keeps the order and stops at the first refusal: Executa runs only after Checa and
    // Libera have both returned true.
    const bool ok = c.Checa() && c.Libera() && c.Executa(FormaCancelamento::Mantem);
    ms.push_back(msConversao(t));
    // The items are counted under the number the cancellation handed out, not under the one
    // inserted above.
    if (!ok || p.valor(QStringLiteral("select count(*) from vendadet where numero='%1'").arg(c.NumeroMantido())) !=
                   u"200") {
      state.SkipWithError(QString(QStringLiteral("venda não cancelada: ") + mensagens.textos().join(QStringLiteral(" | "))).toStdString().c_str());
      break;
    }
  }
  percentisConversao(state, ms);
}

}  // namespace

// A fixed count spares the library's trial calls to find one, each of which would repeat the
// step-by-step conversion and start the numbering at 1 again.
BENCHMARK(BM_OrcamentoDe200ItensEmVenda)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CancelaVendaDe200ItensMantendo)->Iterations(20)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
