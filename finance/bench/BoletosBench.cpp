// Slips on the test server at a shop's month-end scale: 10,000 marked receivables of a
// Sicredi account checked, numbered from the account's counter, put in the work table
// and written as the account's CNAB 400 remittance; and a CNAB 400 return of 10,000
// paid titles settled in one transaction, with a fee entry for each. Beside them the
// floor (single-row statements in one transaction); each road's output is checked
// against the slow road's on the same data, and the statements each phase sent
// (the server's count) printed beside its time.
//
// Run with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info. Times are per call in milliseconds.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "db/GenericoDb.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesGenericas_Maquina.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "finance/BoletoBancarioRegras.h"
#include "finance/SessaoFinanceiro.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvTestDb.h"

#include <mysql.h>

namespace {

constexpr int kTitulosBench = 10000;

kvtest::Partida& lojaBoletos() {
  return kvbench::Loja(
      [](kvtest::Partida& p) {
        p.executa("delete from empresa");
        p.executa("insert into empresa (descricao,ativo) values ('LOJA','S')");
        p.executa("delete from banco");
        p.executa("insert into banco (codigo,descricao) values ('748','SICREDI')");
        p.executa("delete from conta");
        p.executa("insert into conta (clienteconta,nomebanco,agencia,numeroconta,codigocedente,cpfcnpj,nossonumero,"
                  "layoutcnab,carteira,modalidadecobrancacedente,empresa,nomecedente,jurosmora,multa,ativa) values "
                  "('SICREDI1','SICREDI','0710-03','12345-6','12345','11222333000181','0','CNAB400','1','1','LOJA',"
                  "'Cooperativa',2,2,'S')");
        p.executa("delete from formapag");
        p.executa("insert into formapag (descricao,usarboleto,ativo) values ('BOLETO','S','S')");
        // The return's fee entries go to a registered centre and plan.
        p.executa("delete from ccustop where descricao='DESPESAS'");
        p.executa("insert into ccustop (descricao,tipox) values ('DESPESAS','D')");
        p.executa("delete from ccustos where descricao='TARIFAS'");
        p.executa("insert into ccustos (descricao,tipox) values ('TARIFAS','D')");
        p.executa("delete from cliente");
        p.executa("insert into cliente (fantasia,nome,cpf,endereco,numero,bairro,cidade,uf,cep) select "
                  "concat('CLIENTE ',lpad(seq,5,'0')),concat('RAZAO ',seq),'529.982.247-25','Rua A','1','Centro',"
                  "'Porto Alegre','RS','90010-000' from seq_1_to_2000");
        p.executa("delete from recpag");
        p.executa(QStringLiteral("insert into recpag (empresa,tipo,documento,cliente,datadocumento,datavencimento,"
                                 "valorprevisto,valorreal,tipolancamento,formapagamento,clienteconta) select 'LOJA','2',"
                                 "concat('VN-',lpad(seq,8,'0')),concat('CLIENTE ',lpad(seq % 2000 + 1,5,'0')),"
                                 "'2026-03-02','2026-04-02' + interval (seq % 60) day,10 + seq % 990,0,'NORMAL','BOLETO',"
                                 "'SICREDI1' from seq_1_to_%1")
                      .arg(kTitulosBench));
        p.modulo->CriaTmpBoleto();
        p.modulo->CriaTmpMarca();
      },
      QStringLiteral("BENCH"));
}

// The statements the server has run (its Questions), read on a connection of its own:
// the difference between two readings is what the road sent, the reading itself left
// out.
class SentencasBoleto {
public:
  SentencasBoleto() : c_(kvtest::conectaServidor()) {}
  ~SentencasBoleto() {
    if (c_) mysql_close(c_);
  }
  SentencasBoleto(const SentencasBoleto&) = delete;
  SentencasBoleto& operator=(const SentencasBoleto&) = delete;
  qint64 agora() {
    if (!c_) return 0;
    const qint64 n =
        kvtest::valorSql(c_, QStringLiteral("select variable_value from information_schema.global_status where "
                                            "variable_name='QUESTIONS'"))
            .toLongLong() -
        lidas_;
    ++lidas_;
    return n;
  }

private:
  st_mysql* c_;
  qint64 lidas_ = 0;
};

SessaoFinanceiro sessaoBench(const QString& Pasta) {
  SessaoFinanceiro s = SessaoFinanceiroDoPrograma(SessaoDoPrograma());
  s.PastaPrograma = Pasta;
  return s;
}

void BM_RemessaDezMilMarcados(benchmark::State& state) {
  kvtest::Partida& p = lojaBoletos();
  QTemporaryDir pasta;
  const SessaoFinanceiro s = sessaoBench(pasta.path());
  const QString sql = QStringLiteral("select * from recpag where clienteconta='SICREDI1' order by documento");
  SentencasBoleto sentencas;
  for (auto _ : state) {
    state.PauseTiming();
    p.executa("update recpag set numerodocumento=null");
    p.executa("update conta set nossonumero='0',numerolote=0");
    QDir(pasta.path() + QStringLiteral("/txt")).removeRecursively();
    p.amb.executaTmp(QStringLiteral("delete from ") + s.TabelaMaquina(QStringLiteral("marca")));
    p.amb.executaTmp(QStringLiteral("insert into %1 (marca) select recno from %2.recpag")
                         .arg(s.TabelaMaquina(QStringLiteral("marca")), p.amb.banco()));
    const qint64 n0 = sentencas.agora();
    state.ResumeTiming();
    QElapsedTimer t;
    t.start();
    const boletobancario::SelecaoBoleto sel = boletobancario::ChecaRecebiveisBoleto(s, sql);
    const double checa = double(t.nsecsElapsed()) / 1e6;
    const qint64 n1 = sentencas.agora();
    boletobancario::PreencheTabelaBoletos(s, sel);
    const double preenche = double(t.nsecsElapsed()) / 1e6 - checa;
    const qint64 n2 = sentencas.agora();
    const boletobancario::ResultadoRemessa r = boletobancario::GeraRemessaBoletos(s, QString());
    const double remessa = double(t.nsecsElapsed()) / 1e6 - checa - preenche;
    state.PauseTiming();
    const qint64 n3 = sentencas.agora();
    state.counters["checagem_sentencas"] = double(n1 - n0);
    state.counters["numeracao_tabela_sentencas"] = double(n2 - n1);
    state.counters["remessa_sentencas"] = double(n3 - n2);
    // The slow road on the same data: each receivable numbered by a plain single-row
    // update (the counter's next numbers in the list's order), then the same
    // remittance: the file must be the same byte for byte.
    QByteArray rapido, lento;
    {
      QFile f(r.Arquivo);
      if (f.open(QIODevice::ReadOnly)) rapido = f.readAll();
    }
    p.executa("update recpag set numerodocumento=null");
    p.executa("update conta set nossonumero='0',numerolote=0");
    QDir(pasta.path() + QStringLiteral("/txt")).removeRecursively();
    ExecutaLancamento([&] {
      for (qsizetype i = 0; i < sel.Recnos.size(); ++i)
        ExecutaSqlLancamento(QStringLiteral("update recpag set numerodocumento=:n where recno=:r"),
                             {{QStringLiteral("n"), QString::number(i + 1)}, {QStringLiteral("r"), sel.Recnos[i]}});
      ExecutaSqlLancamento(QStringLiteral("update conta set nossonumero=:n where clienteconta='SICREDI1'"),
                           {{QStringLiteral("n"), QString::number(sel.Recnos.size())}});
    });
    boletobancario::PreencheTabelaBoletos(s, sel);
    {
      QFile f(boletobancario::GeraRemessaBoletos(s, QString()).Arquivo);
      if (f.open(QIODevice::ReadOnly)) lento = f.readAll();
    }
    if (rapido.isEmpty() || rapido != lento) state.SkipWithError("a remessa difere da do caminho lento");
    state.counters["igual_ao_lento"] = rapido == lento ? 1 : 0;
    state.counters["checagem_ms"] = checa;
    state.counters["numeracao_tabela_ms"] = preenche;
    state.counters["remessa_ms"] = remessa;
    state.counters["titulos"] = r.Titulos;
    state.counters["bytes"] = double(QFileInfo(r.Arquivo).size());
    state.ResumeTiming();
  }
}

// A CNAB 400 return of the account: every receivable paid (code 06), its sequence in
// a nine-digit own number, a fee of 1,90.
QString retornoBench(const QString& Pasta) {
  auto campo = [](QString& L, int De, const QString& V) { L.replace(De - 1, V.size(), V); };
  QStringList linhas;
  QString h(400, u' ');
  campo(h, 1, QStringLiteral("02RETORNO"));
  campo(h, 27, QStringLiteral("12345"));
  campo(h, 32, QStringLiteral("11222333000181"));
  campo(h, 77, QStringLiteral("748"));
  campo(h, 95, QStringLiteral("20260310"));
  campo(h, 111, QStringLiteral("0000001"));
  campo(h, 395, QStringLiteral("000001"));
  linhas << h;
  for (int i = 1; i <= kTitulosBench; ++i) {
    QString l(400, u' ');
    campo(l, 1, QStringLiteral("1"));
    campo(l, 14, QStringLiteral("A"));
    campo(l, 48, QStringLiteral("262%1").arg(i, 5, 10, QLatin1Char('0')) + QStringLiteral("0"));
    campo(l, 109, QStringLiteral("06"));
    campo(l, 111, QStringLiteral("100326"));
    campo(l, 153, QStringLiteral("%1").arg((10 + i % 990) * 100, 13, 10, QLatin1Char('0')));
    campo(l, 175, QStringLiteral("A"));
    campo(l, 176, QStringLiteral("%1").arg(190, 13, 10, QLatin1Char('0')));
    campo(l, 254, QStringLiteral("%1").arg((10 + i % 990) * 100, 13, 10, QLatin1Char('0')));
    campo(l, 319, QStringLiteral("00"));
    campo(l, 329, QStringLiteral("20260311"));
    campo(l, 395, QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')));
    linhas << l;
  }
  QString t(400, u' ');
  campo(t, 1, QStringLiteral("9"));
  campo(t, 395, QStringLiteral("%1").arg(kTitulosBench + 2, 6, 10, QLatin1Char('0')));
  linhas << t;
  const QString arquivo = Pasta + QStringLiteral("/retorno.crt");
  QFile f(arquivo);
  f.open(QIODevice::WriteOnly);
  f.write(linhas.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
  return arquivo;
}

// What a settlement leaves in the receivables, row by row in the order written:
// the receivables' state and amounts, then the entries it wrote with their
// numbers and texts (the time each was written only as set).
QString colunasDoRetrato(const QString& Lista) {
  QStringList c;
  for (const QString& n : Lista.split(u',')) c << QStringLiteral("coalesce(%1,'<nulo>')").arg(n);
  return QStringLiteral("concat_ws('|',") + c.join(u',') + u')';
}

QStringList retratoDaBaixa(kvtest::Partida& p) {
  QStringList r = p.linhas(
      QStringLiteral("select ") +
      colunasDoRetrato(QStringLiteral("recno,tipo,documento,empresa,cliente,clienteconta,conciliado,datapagamento,"
                                      "valorprevisto,valorreal,numerodocumento,historico")) +
      QStringLiteral(" from recpag where coalesce(historico,'') not like '%Baixa Autom%' order by recno"));
  r += p.linhas(QStringLiteral("select ") +
                colunasDoRetrato(QStringLiteral("tipo,documento,empresa,cliente,clienteconta,conciliado,datadocumento,"
                                                "datavencimento,datapagamento,valorprevisto,valorreal,custoprincipal,"
                                                "custosecundario,formapagamento,operador,tipolancamento,"
                                                "numerodocumento,historico,datahoraatualizado is not null")) +
                QStringLiteral(" from recpag where historico like '%Baixa Autom%' order by recno"));
  return r;
}

void BM_BaixaDezMilTitulosUmaTransacao(benchmark::State& state) {
  kvtest::Partida& p = lojaBoletos();
  QTemporaryDir pasta;
  const SessaoFinanceiro s = sessaoBench(pasta.path());
  boletobancario::OpcoesBaixaRetorno o;
  o.Arquivo = retornoBench(pasta.path());
  o.Conta = QStringLiteral("SICREDI1");
  o.TarifaCentro = QStringLiteral("DESPESAS");
  o.TarifaPlano = QStringLiteral("TARIFAS");
  SentencasBoleto sentencas;
  bool conferido = false;
  for (auto _ : state) {
    state.PauseTiming();
    const auto desfaz = [&p](const QString& Contador) {
      p.executa("delete from recpag where historico like '%Baixa Autom%'");
      p.executa("update recpag set tipo='2',datapagamento=null,valorreal=0,conciliado=null,"
                "numerodocumento=substring(documento,4)+0");
      if (!Contador.isEmpty()) p.executa(QStringLiteral("update contador set NumDocumento=%1").arg(Contador.toLongLong()));
    };
    desfaz(QString());
    const QString contador = p.valor("select coalesce(NumDocumento,0) from contador");
    const qint64 n0 = sentencas.agora();
    state.ResumeTiming();
    const boletobancario::ResultadoBaixaRetorno r = boletobancario::LerRetornoBaixa(s, o);
    state.PauseTiming();
    state.counters["sentencas"] = double(sentencas.agora() - n0);
    if (r.Falhou || r.Baixados != kTitulosBench) state.SkipWithError(r.Relatorio.join(u'\n').left(300).toStdString().c_str());
    state.counters["baixados"] = r.Baixados;
    // Once a run: the same file settled step by step from the same rows and the
    // same counter (each receivable by an update of its own, each fee's number
    // drawn alone and its entry inserted alone) must leave the same rows and the
    // counter where the fast road left it.
    if (!conferido) {
      conferido = true;
      const QStringList rapido = retratoDaBaixa(p);
      const QString depois = p.valor("select NumDocumento from contador");
      desfaz(contador);
      QElapsedTimer t;
      t.start();
      kv::teste::definePassoAPassoBaixa(true);
      const boletobancario::ResultadoBaixaRetorno l = boletobancario::LerRetornoBaixa(s, o);
      kv::teste::definePassoAPassoBaixa(false);
      state.counters["passo_a_passo_ms"] = double(t.nsecsElapsed()) / 1e6;
      const QStringList lento = retratoDaBaixa(p);
      const bool igual = !l.Falhou && l.Relatorio == r.Relatorio && rapido.size() == 2 * kTitulosBench &&
                         rapido == lento && p.valor("select NumDocumento from contador") == depois;
      if (!igual) state.SkipWithError("a baixa difere da do caminho passo a passo");
      state.counters["igual_ao_lento"] = igual ? 1 : 0;
    }
    state.ResumeTiming();
  }
}

// The floor beside them: 10,000 single-row updates of the receivables in one
// transaction (the numbering's least work), and 10,000 single-row updates and inserts
// (the settlement's with a fee each).
void BM_PisoDezMilUpdatesUmaTransacao(benchmark::State& state) {
  kvtest::Partida& p = lojaBoletos();
  QList<int> recnos;
  for (const QString& r : p.linhas("select recno from recpag order by recno")) recnos << r.toInt();
  for (auto _ : state) {
    ExecutaLancamento([&] {
      for (int recno : recnos)
        ExecutaSqlLancamento(QStringLiteral("update recpag set numerodocumento=:n where recno=:r"),
                             {{QStringLiteral("n"), QString::number(recno)}, {QStringLiteral("r"), recno}});
    });
  }
}

void BM_PisoDezMilUpdatesEInsertsUmaTransacao(benchmark::State& state) {
  kvtest::Partida& p = lojaBoletos();
  QList<int> recnos;
  for (const QString& r : p.linhas("select recno from recpag where historico is null order by recno")) recnos << r.toInt();
  for (auto _ : state) {
    state.PauseTiming();
    p.executa("delete from recpag where historico='piso'");
    state.ResumeTiming();
    ExecutaLancamento([&] {
      for (int recno : recnos) {
        ExecutaSqlLancamento(QStringLiteral("update recpag set tipo='2',valorreal=0 where recno=:r"), {{QStringLiteral("r"), recno}});
        ExecutaSqlLancamento(QStringLiteral("insert into recpag (empresa,tipo,valorprevisto,valorreal,historico) values "
                                            "('LOJA','3',1.9,1.9,'piso')"),
                             {});
      }
    });
  }
  p.executa("delete from recpag where historico='piso'");
}

}  // namespace

BENCHMARK(BM_PisoDezMilUpdatesUmaTransacao)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PisoDezMilUpdatesEInsertsUmaTransacao)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemessaDezMilMarcados)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaixaDezMilTitulosUmaTransacao)->Iterations(2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
