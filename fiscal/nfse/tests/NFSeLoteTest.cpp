// The NFS-e screen's rules without a window and the RPS as the TX2 batch: each
// movement written in the tables of the test server gives, byte for byte, the
// batch of its golden file (lotes/<case>.tx2); the RPS number drawn once.
#include <gtest/gtest.h>

#include <optional>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <vector>

#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "fiscal/nfse/NFSeLote.h"
#include "fiscal/nfse/tests/NFSeForaDaVendaTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace kvtest {
namespace {

using namespace nfse;

TEST(NFSeRegras, TabelasETomadorPeloPrefixo) {
  struct Caso {
    const char* numero;
    const char* cab;
    const char* det;
    bool fornecedor;
  };
  for (const Caso& c : {Caso{"OS-000012", "os", "osdet", false}, Caso{"OP-000003", "producao", "produtos", false},
                        Caso{"VN-000001", "venda", "vendadet", false}, Caso{"OP-OS0001", "os", "osdet", false},
                        Caso{"DF-000009", "venda", "vendadet", true}, Caso{"FR-1", "venda", "vendadet", true},
                        Caso{"CP-1", "venda", "vendadet", true}, Caso{"EI-1", "venda", "vendadet", true},
                        Caso{"CC-1", "venda", "vendadet", true}, Caso{"XDF-1", "venda", "vendadet", false}}) {
    const TabelasMovimentoNFSe t = TabelasDoMovimentoNFSe(QString::fromLatin1(c.numero));
    EXPECT_EQ(t.Cabecalho, QLatin1String(c.cab)) << c.numero;
    EXPECT_EQ(t.Itens, QLatin1String(c.det)) << c.numero;
    EXPECT_EQ(TomadorEhFornecedor(QString::fromLatin1(c.numero)), c.fornecedor) << c.numero;
  }
}

TEST(NFSeRegras, DestinoTotalEOrdem) {
  EXPECT_EQ(IdDestinoNFSe("ex", "SC"), "3");
  EXPECT_EQ(IdDestinoNFSe("SC", "SC"), "1");
  EXPECT_EQ(IdDestinoNFSe("PR", "SC"), "2");
  // The total guard: zero, negative or no number refused; a fraction passes.
  for (const double t : {0.0, -5.0, -0.01, std::nan("")}) EXPECT_TRUE(TotalRecusadoNFSe(t)) << t;
  for (const double t : {0.5, 0.01, 150.0}) EXPECT_FALSE(TotalRecusadoNFSe(t)) << t;
  // The order column reaches the statement only as a plain column name.
  EXPECT_EQ(OrdemItensNFSe(" descricao "), "descricao");
  for (const char* o : {"", "codigo;drop table os", "descricao desc", "(select 1)"})
    EXPECT_EQ(OrdemItensNFSe(o), "codigo") << o;
}

TEST(NFSeRegras, ConferenciasNaOrdemDaTela) {
  TelaNFSe t;
  t.TipoTrib = "6 - Tributável dentro do município ";
  t.IssRetido = "2 - Não retido";
  t.IncCultural = "2 - Não";
  EXPECT_FALSE(ConfereLoteNFSe(t));
  struct Caso {
    QString TelaNFSe::*campo;
    const char* controle;
  };
  for (const Caso& c : {Caso{&TelaNFSe::TipoTrib, "cbTipoTrib"}, Caso{&TelaNFSe::IssRetido, "cbIssRetido"},
                        Caso{&TelaNFSe::IncCultural, "cbIncCultural"}}) {
    TelaNFSe u = t;
    u.*c.campo = QString();
    const auto a = ConfereLoteNFSe(u);
    ASSERT_TRUE(a) << c.controle;
    EXPECT_EQ(a->Controle, QLatin1String(c.controle));
  }
  TelaNFSe nada;
  EXPECT_EQ(ConfereLoteNFSe(nada)->Texto, QStringLiteral(", necessário informar qual Tipo de Tributação."));
}

TEST(NFSeRegras, ValoresDoLote) {
  EXPECT_EQ(ValorTx2(Currency(1234.5)), "1234,50");
  EXPECT_EQ(ValorTx2(Currency(0.005)), "0,01");
  EXPECT_EQ(ValorTx2(Currency(-3)), "-3,00");
  EXPECT_EQ(ValorTx2(Currency(1234567.891)), "1234567,89");
}

class NFSeLote : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    ASSERT_TRUE(p.iniciaDoModelo());
    for (const char* t : {"os", "osdet", "estoque", "empresa"}) p.executa(QStringLiteral("delete from ") + t);
    p.executa("insert into empresa (descricao,empresasimplesnacional) values ('LOJA','T')");
    p.executa(
        "insert into estoque (empresa,codigo,descricao,codigoservico,codigocnae) values "
        "('LOJA','0001','Troca de oleo','14.01','4520001'),('LOJA','0002','Alinhamento','14.02','')");
    t.Empresa = "LOJA";
    t.NumeroDocumento = "OS-000012";
    t.Tabelas = TabelasDoMovimentoNFSe(t.NumeroDocumento);
    t.EmitCNPJ = "11.222.333/0001-81";
    t.EmitInscricaoMunicipal = "123456";
    t.EmitRazao = "Oficina São José Ltda";
    t.EmitCodCidade = "4205407";
    t.EmitCidade = "Florianópolis";
    t.EmitFone = "(48) 3222-1100";
    t.EmitCodCNAE = "4520005";
    t.ClienteCnpj = "12.345.678/0001-90";
    t.ClienteRazaoSocial = "Transportes União SA";
    t.ClienteInscricaoMunicipal = "998877";
    t.ClienteInscricaoEstadual = "254000111";
    t.ClienteEndereco = "Rua das Flores";
    t.ClienteNumero = "100";
    t.ClienteComplemento = "Sala 2";
    t.ClienteBairro = "Centro";
    t.ClienteCodigoCidade = "4205407";
    t.ClienteCidade = "Florianópolis";
    t.ClienteUf = "SC";
    t.ClienteCep = "88010-000";
    t.ClienteTelefone = "(48) 9999-0000";
    t.ClienteEmail = "compras@uniao.com.br";
    t.TipoTrib = "6 - Tributável dentro do município ";
    t.IssRetido = "2 - Não retido";
    t.IncCultural = "2 - Não";
    t.NaturezaTrib = "1 - Simples Nacional";
    t.RegEspTrib = "6 - Micro. e Emp. Peq. Porte, (ME EPP) ";
    t.CodigoTributacaoMunicipio = "1401";
  }
  // The header (with its RPS number, empty for none) and its items:
  // codigo, descricao, total, discount, ISS rate, detailed text.
  void movimento(const QString& rps, double servpis, const QStringList& itens) {
    p.executa(QStringLiteral("insert into os (numero,empresa,total,servpis,servcofins,servir,servinss,servcsll,rps) "
                             "values ('OS-000012','LOJA',150,%1,0,0,0,0,%2)")
                  .arg(servpis)
                  .arg(rps.isEmpty() ? QStringLiteral("null") : QLatin1Char('\'') + rps + QLatin1Char('\'')));
    t.Recno = p.valor("select recno from os where numero='OS-000012'");
    t.NumeroRPS = rps;
    for (const QString& i : itens) p.executa(QStringLiteral("insert into osdet (numero,empresa,codigo,descricao,total,"
                                                            "vldesconto,iss,detalhada) values ('OS-000012','LOJA',") +
                                             i + QLatin1Char(')'));
  }
  // The batch written for the movement against its golden file; the bytes
  // written are left beside the build for a look when they differ.
  void confere(const char* caso) {
    QString erro;
    ASSERT_TRUE(GerarLoteTx2(p.rede(), sorteio(), t, pasta.path(), agora, &erro)) << erro.toStdString();
    QFile gerado(ArquivoLoteTx2(pasta.path()));
    ASSERT_TRUE(gerado.open(QIODevice::ReadOnly));
    const QByteArray bytes = gerado.readAll();
    QFile esperado(QStringLiteral(KV_NFSE_LOTES_DIR "/") + caso + QStringLiteral(".tx2"));
    ASSERT_TRUE(esperado.open(QIODevice::ReadOnly)) << caso;
    const QByteArray gold = esperado.readAll();
    if (bytes != gold) {
      QFile f(QStringLiteral("nfse-") + caso + QStringLiteral(".tx2"));
      if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    }
    EXPECT_EQ(QString::fromLatin1(bytes).toStdString(), QString::fromLatin1(gold).toStdString()) << caso;
  }
  SorteioNumero sorteio() { return SorteioNumero{p.rede(), false, QStringLiteral("01"), QStringLiteral("teste")}; }

  QTemporaryDir pasta;
  Partida p;
  TelaNFSe t;
  const QDateTime agora{QDate(2026, 3, 5), QTime(14, 7, 9)};
};

const QString ItemOleo = "'0001','Troca de oleo',100,10,5,'Troca de óleo'";
const QString ItemRevisao = "'0002','Alinhamento',50,0,2,'Revisão'";

// Totals 100 and 50, discounts 10 and 0, ISS rates 5 and 2, PIS 1,50: the
// batch totals from the first item, the RPS sums over both, the stored RPS
// number kept, the detailed texts joined without accents while the names and
// cities keep theirs (in the Windows code page), the issuer's digits and the
// taker's CNPJ as shown.
TEST_F(NFSeLote, TotaisDoPrimeiroItemESomasDoRps) {
  movimento("000077", 1.5, {ItemOleo, ItemRevisao});
  confere("totais");
  EXPECT_EQ(t.NumeroRPS, "000077");
  EXPECT_EQ(p.valor("select count(*) from os where loterecibo is not null"), "0");
}

// An item that is not the movement's sale keeps its row but is no longer
// billed: one removed (kind "R") and the goods given back in an exchange
// (kind "X", or "[Troca]" in the text), which the movement's total leaves out.
// The batch is the one of the two items left, byte for byte, where the line,
// first in the order, gave the batch's totals, its service code, its ISS and
// its text.
TEST_F(NFSeLote, ItemForaDaVendaForaDoLote) {
  for (const kvtest::LinhaForaDaVendaNFSe& c : kvtest::kLinhasForaDaVendaNFSe) {
    SCOPED_TRACE(c.Detalhada);
    p.executa("delete from os");
    p.executa("delete from osdet");
    p.executa("delete from estoque where codigo='0000'");
    movimento("000077", 1.5, {ItemOleo, ItemRevisao});
    p.executa("insert into estoque (empresa,codigo,codigoservico,codigocnae) values ('LOJA','0000','99.99','9999999')");
    p.executa(QStringLiteral("insert into osdet (numero,empresa,codigo,descricao,total,vldesconto,iss,detalhada,tipo) "
                             "values ('OS-000012','LOJA','0000','Fora',999,9,5,'%1','%2')")
                  .arg(QLatin1String(c.Detalhada), QLatin1String(c.Tipo)));
    confere("totais");
  }
}

// The first item's rate 0: no base, ISS or rate written, the net value still
// less the other item's ISS; a line break inside a detailed text disappears.
TEST_F(NFSeLote, PrimeiroItemSemIss) {
  movimento("000077", 1.5,
            {"'0001','Troca de oleo',100,10,0,'Troca de óleo\r\ncompleta'", ItemRevisao});
  confere("aliquota_zero");
}

// The movement screen's order column decides the first item.
TEST_F(NFSeLote, OrdemDaTelaDecideOPrimeiroItem) {
  movimento("000077", 0, {ItemOleo, ItemRevisao});
  t.Ordem = "descricao";
  t.RegEspTrib.clear();
  t.NaturezaTrib.clear();
  confere("ordem_descricao");
}

// No items: zero totals and an empty description, the file still written;
// the CNAE of the screen, the taker's CPF when it has no CNPJ.
TEST_F(NFSeLote, MovimentoSemItens) {
  movimento("000077", 0, {});
  t.ClienteCnpj.clear();
  t.ClienteCpf = "123.456.789-09";
  confere("sem_itens");
}

// The ISS withheld on the screen is the batch's withheld ISS (the first item's
// rate over the items, as ValorIss); not withheld, or without a rate, it is 0.
// The net value takes off the federal withholdings, INSS too, and the ISS only
// when it is withheld.
TEST_F(NFSeLote, IssRetidoVaiParaOLote) {
  MovimentoLoteNFSe m;
  ItemLoteNFSe a, b;
  a.Total = Currency(100.0);
  a.Iss = 5;
  b.Total = Currency(50.0);
  b.Iss = 2;
  m.Itens = {a, b};
  m.ServPis = Currency(1.5);
  m.ServInss = Currency(2.0);
  struct Caso {
    const char* retido;
    double iss;
    const char* linha;
    const char* liquido;
  };
  for (const Caso& c : {Caso{"1 - Retido", 5, "ValorIssRetido=6,00", "ValorLiquidoNfse=140,50"},
                        Caso{"2 - Não retido", 5, "ValorIssRetido=0.00", "ValorLiquidoNfse=146,50"},
                        Caso{"1 - Retido", 0, "ValorIssRetido=0.00", "ValorLiquidoNfse=146,50"}}) {
    t.IssRetido = QString::fromUtf8(c.retido);
    m.Itens[0].Iss = c.iss;
    const QStringList l = LinhasLoteTx2(t, m, agora);
    EXPECT_TRUE(l.contains(QLatin1String(c.linha))) << c.retido << " " << c.iss;
    EXPECT_TRUE(l.contains(QLatin1String(c.liquido))) << c.retido << " " << c.iss;
  }
}

// The ISS is that of the service's total, rounded once: items of 10,05 at 5 %
// come to 0,5025 each, 1,51 for three (not 1,50 from 0,50 item by item), the
// withheld ISS and the net value with it; items at rates of their own too.
TEST_F(NFSeLote, IssArredondadoSobreASomaDosItens) {
  struct Caso {
    std::vector<std::pair<double, double>> itens;  // total, rate
    const char* iss;
    const char* liquido;
  };
  t.IssRetido = "1 - Retido";
  for (const Caso& c : {Caso{{{10.05, 5}, {10.05, 5}, {10.05, 5}}, "ValorIss=1,51", "ValorLiquidoNfse=28,64"},
                        Caso{{{10.07, 5}, {10.07, 5}}, "ValorIss=1,01", "ValorLiquidoNfse=19,13"},
                        Caso{{{10.05, 5}, {20.15, 2.5}}, "ValorIss=1,01", "ValorLiquidoNfse=29,19"}}) {
    MovimentoLoteNFSe m;
    for (const auto& [total, iss] : c.itens) {
      ItemLoteNFSe it;
      it.Total = Currency(total);
      it.Iss = iss;
      m.Itens << it;
    }
    const QStringList l = LinhasLoteTx2(t, m, agora);
    EXPECT_TRUE(l.contains(QLatin1String(c.iss))) << c.iss << " " << l.filter("ValorIss=").join(' ').toStdString();
    EXPECT_TRUE(l.contains(QString::fromLatin1(c.iss).replace("ValorIss=", "ValorIssRetido="))) << c.iss;
    EXPECT_TRUE(l.contains(QLatin1String(c.liquido))) << c.liquido;
  }
}

// A first draw that gives nothing is followed by a second one; when that too
// gives nothing the batch is refused instead of written without a number.
TEST_F(NFSeLote, SegundoSorteioDoRpsENuncaLoteSemNumero) {
  movimento(QString(), 0, {ItemOleo});
  int sorteios = 0, falhas = 1;
  kv::teste::defineFalhaLancamento([&](const QString& sql) {
    if (!sql.contains(QLatin1String("LAST_INSERT_ID"))) return 0;
    ++sorteios;
    return sorteios <= falhas ? 1142 : 0;
  });
  QString erro;
  const bool feito = GerarLoteTx2(p.rede(), sorteio(), t, pasta.path(), agora, &erro);
  EXPECT_TRUE(feito) << erro.toStdString();
  EXPECT_EQ(sorteios, 2);
  EXPECT_FALSE(t.NumeroRPS.isEmpty());
  EXPECT_EQ(p.valor("select rps from os where numero='OS-000012'"), t.NumeroRPS);
  QFile f(ArquivoLoteTx2(pasta.path()));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().contains(("\r\nNumeroRps=" + t.NumeroRPS + "\r\n").toLatin1()));
  f.close();

  p.executa("update os set rps=null");
  QFile::remove(ArquivoLoteTx2(pasta.path()));
  t.NumeroRPS.clear();
  sorteios = 0;
  falhas = 2;
  EXPECT_FALSE(GerarLoteTx2(p.rede(), sorteio(), t, pasta.path(), agora, &erro));
  kv::teste::defineFalhaLancamento({});
  EXPECT_EQ(sorteios, 2);
  EXPECT_TRUE(erro.startsWith(QStringLiteral("não foi possível obter o número do RPS"))) << erro.toStdString();
  EXPECT_FALSE(QFile::exists(ArquivoLoteTx2(pasta.path())));
}

// The header refusing the RPS drawn (first draw, or the second after a first
// that gave nothing): no batch is written and the screen holds no number, where
// the batch went with a number the movement did not hold and the next
// generation drew another for the same service.
TEST_F(NFSeLote, RpsNaoGravadoNoMovimentoNaoGeraLote) {
  for (const int falhasDoSorteio : {0, 1}) {
    SCOPED_TRACE(falhasDoSorteio);
    p.executa("delete from os");
    p.executa("delete from osdet");
    movimento(QString(), 0, {ItemOleo});
    t.NumeroRPS.clear();
    QFile::remove(ArquivoLoteTx2(pasta.path()));
    int sorteios = 0;
    kv::teste::defineFalhaLancamento([&](const QString& sql) {
      if (sql.contains(QLatin1String("LAST_INSERT_ID"))) return ++sorteios <= falhasDoSorteio ? 1142 : 0;
      return sql.contains(QLatin1String(" set rps=")) ? 1142 : 0;
    });
    QString erro;
    const bool feito = GerarLoteTx2(p.rede(), sorteio(), t, pasta.path(), agora, &erro);
    kv::teste::defineFalhaLancamento({});
    EXPECT_FALSE(feito);
    EXPECT_TRUE(erro.startsWith("o número do RPS não foi gravado no movimento, o lote não foi gerado: "))
        << erro.toStdString();
    EXPECT_EQ(t.NumeroRPS, "");
    EXPECT_EQ(p.valor("select coalesce(rps,'') from os where numero='OS-000012'"), "");
    EXPECT_FALSE(QFile::exists(ArquivoLoteTx2(pasta.path())));
  }
}

// A movement without RPS takes the counter's next number once: in the header's
// rps and loterecibo, and kept by the next generation.
TEST_F(NFSeLote, NumeroDoRpsSorteadoUmaVez) {
  movimento(QString(), 0, {ItemOleo});
  QString erro;
  ASSERT_TRUE(GerarLoteTx2(p.rede(), sorteio(), t, pasta.path(), agora, &erro)) << erro.toStdString();
  const QString rps = t.NumeroRPS;
  ASSERT_FALSE(rps.isEmpty());
  EXPECT_EQ(p.valor("select rps from os where numero='OS-000012'"), rps);
  EXPECT_EQ(p.valor("select loterecibo from os where numero='OS-000012'"), QString::number(rps.toLongLong()));
  QFile f(ArquivoLoteTx2(pasta.path()));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().contains(("\r\nNumeroRps=" + rps + "\r\n").toLatin1()));

  TelaNFSe reaberta = t;
  reaberta.NumeroRPS = p.valor("select rps from os where numero='OS-000012'");
  ASSERT_TRUE(GerarLoteTx2(p.rede(), sorteio(), reaberta, pasta.path(), agora, &erro));
  EXPECT_EQ(reaberta.NumeroRPS, rps);
  EXPECT_EQ(p.valor("select rps from os where numero='OS-000012'"), rps);
}

// An RPS counter set back (a backup restored, the company register typed) does
// not hand out an RPS another movement of the company already holds: the
// batch goes with the first free one.
TEST_F(NFSeLote, RpsJaUsadoEmOutroMovimentoEPulado) {
  p.executa("delete from venda");
  p.executa("insert into os (numero,empresa,total,rps) values ('OS-000011','LOJA',80,'000042')");
  p.executa("insert into venda (numero,empresa,total,rps) values ('VN-000011','LOJA',90,'000043')");
  p.executa("update contador set rps=41");
  movimento(QString(), 0, {ItemOleo});
  QString erro;
  ASSERT_TRUE(GerarLoteTx2(p.rede(), sorteio(), t, pasta.path(), agora, &erro)) << erro.toStdString();
  EXPECT_EQ(t.NumeroRPS, "000044");
  EXPECT_EQ(p.valor("select rps from os where numero='OS-000012'"), "000044");
  QFile f(ArquivoLoteTx2(pasta.path()));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().contains("\r\nNumeroRps=000044\r\n"));
}

// A movement given its RPS at another workstation after this screen read it
// keeps that RPS: the batch goes with it and the number drawn here is given
// back to the counter.
TEST_F(NFSeLote, RpsDadoEmOutraEstacaoFicaEVaiNoLote) {
  movimento(QString(), 0, {ItemOleo});
  kvtest::DuasEstacoes estacoes(p.amb);
  const QString contador = p.valor("select coalesce(rps,0) from contador");
  kvtest::AntesDoComando outra([](const QString& sql) { return sql.startsWith(QLatin1String("update os set rps=")); },
                               [&] { estacoes.B.executa("update os set rps='000042' where numero='OS-000012'"); });
  QString erro;
  ASSERT_TRUE(GerarLoteTx2(p.rede(), sorteio(), t, pasta.path(), agora, &erro)) << erro.toStdString();
  EXPECT_TRUE(outra.disparou());
  EXPECT_EQ(t.NumeroRPS, "000042");
  EXPECT_EQ(p.valor("select rps from os where numero='OS-000012'"), "000042");
  EXPECT_EQ(p.valor("select coalesce(rps,0) from contador"), contador);
  QFile f(ArquivoLoteTx2(pasta.path()));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().contains("\r\nNumeroRps=000042\r\n"));
}

// A movement given its RPS at another workstation just before this screen's
// number is written, whose RPS then cannot be read back: no batch is written and
// the screen holds no number, where the batch went with the number drawn here,
// which the movement does not hold; the number drawn goes back to the counter.
TEST_F(NFSeLote, RpsDeOutraEstacaoNaoLidoNaoGeraLote) {
  movimento(QString(), 0, {ItemOleo});
  QFile::remove(ArquivoLoteTx2(pasta.path()));
  kvtest::DuasEstacoes estacoes(p.amb);
  const QString contador = p.valor("select coalesce(rps,0) from contador");
  kvtest::AntesDoComando outra([](const QString& sql) { return sql.startsWith(QLatin1String("update os set rps=")); },
                               [&] { estacoes.B.executa("update os set rps='000042' where numero='OS-000012'"); });
  kv::teste::definePausaRecuperacao(0);
  kv::teste::defineInjecaoErroConsulta([](const QString& sql) {
    return sql.startsWith(QLatin1String("select rps from os")) ? QStringLiteral("Got error 4 from storage engine") : QString();
  });
  QString erro;
  const bool feito = GerarLoteTx2(p.rede(), sorteio(), t, pasta.path(), agora, &erro);
  kv::teste::defineInjecaoErroConsulta({});
  kv::teste::definePausaRecuperacao(1000);
  EXPECT_TRUE(outra.disparou());
  EXPECT_FALSE(feito);
  EXPECT_EQ(erro, "o número do RPS não foi gravado no movimento, o lote não foi gerado: o RPS do movimento não "
                  "pôde ser lido");
  EXPECT_EQ(t.NumeroRPS, "");
  EXPECT_EQ(p.valor("select rps from os where numero='OS-000012'"), "000042");
  EXPECT_EQ(p.valor("select coalesce(rps,0) from contador"), contador);
  EXPECT_FALSE(QFile::exists(ArquivoLoteTx2(pasta.path())));
}

// A movement deleted at another workstation after this screen read it, with its
// RPS already given or still to draw: no batch is written for it, the number
// drawn goes back to the counter and the screen keeps no number.
TEST_F(NFSeLote, MovimentoExcluidoEmOutraEstacaoNaoGeraLote) {
  kvtest::DuasEstacoes estacoes(p.amb);
  for (const char* rps : {"", "000007"}) {
    SCOPED_TRACE(rps);
    p.executa("delete from os");
    p.executa("delete from osdet");
    QFile::remove(ArquivoLoteTx2(pasta.path()));
    movimento(QString::fromLatin1(rps), 0, {ItemOleo});
    const QString contador = p.valor("select coalesce(rps,0) from contador");
    const auto exclui = [&] {
      estacoes.B.executa("delete from osdet where numero='OS-000012'");
      estacoes.B.executa("delete from os where numero='OS-000012'");
    };
    // Deleted just before the number is written, or (a number already given)
    // before the movement is read.
    std::optional<kvtest::AntesDoComando> outra;
    if (!*rps)
      outra.emplace([](const QString& sql) { return sql.startsWith(QLatin1String("update os set rps=")); }, exclui);
    else
      exclui();
    QString erro;
    EXPECT_FALSE(GerarLoteTx2(p.rede(), sorteio(), t, pasta.path(), agora, &erro));
    if (outra) EXPECT_TRUE(outra->disparou());
    EXPECT_EQ(erro, "o movimento OS-000012 não existe mais, foi excluído em outra estação: nada foi gerado !!!");
    EXPECT_EQ(t.NumeroRPS, QString::fromLatin1(rps));
    EXPECT_EQ(p.valor("select coalesce(rps,0) from contador"), contador);
    EXPECT_FALSE(QFile::exists(ArquivoLoteTx2(pasta.path())));
  }
}

}  // namespace
}  // namespace kvtest
