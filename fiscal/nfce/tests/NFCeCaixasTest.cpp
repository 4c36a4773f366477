// Two tills issuing NFC-e at the same moment, each a process of its own on the
// shared database and the same test authority: no number is drawn twice.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

#include "app/ServicosPartida.h"
#include "fiscal/nfce/tests/NFCeTeste.h"
#include "tests/support/KvLoginTeste.h"

using namespace kvtest::nfce;

namespace {

// One till of the test below, run as a process of its own against the database
// the test prepared: issues the NFC-e of the sales it is given, unattended.
TEST(NFCeCaixaFilho, Caixa) {
  const QString banco = qEnvironmentVariable("KV_NFCE_BANCO");
  if (banco.isEmpty()) GTEST_SKIP() << "só como caixa do teste de duas caixas";
  kvtest::AmbienteBanco amb;
  KvDb->Rede.SetDatabase(banco);
  KvDb->Local.SetDatabase(banco);
  kv::teste::RoteiroDialogos roteiro;
  NumeroMaquina = qEnvironmentVariable("KV_NFCE_MAQUINA");
  kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("ana"));
  DefineSistemaEmExecucao(QStringLiteral("Frente de Caixa"));
  TesteInternetLigado = false;
  EstadoIbptax = QStringLiteral("SP");
  emitirnfcefinalvenda = true;
  kv::teste::defineEscalaPausasNFCe(1000000);
  ImplantacaoNFCe = TImplantacaoNFCe();
  ImplantacaoNFCe.ServicosNFCe = qEnvironmentVariable("KV_NFCE_SERVICOS");
  ImplantacaoNFCe.ArquivoCANFCe = qEnvironmentVariable("KV_NFCE_CA");
  InstalaServicosSchemas();  // the program's own schema package, as the program installs it
  ASSERT_TRUE(VerificaSchemas(true));
  VendaNFCe automatica;
  automatica.Automatica = true;
  for (const QString& numero : qEnvironmentVariable("KV_NFCE_VENDAS").split(u',')) {
    GerarNFCe(QStringLiteral("LOJA"), numero, false, automatica);
  }
  EXPECT_EQ(roteiro.textos(), QStringList());
}

class NFCeCaixasTest : public NFCe {
protected:
  // Starts a till process issuing the sales given, on this test's database.
  QProcess* caixa(int n, const QStringList& vendas) {
    auto* pr = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KV_NFCE_BANCO", p.amb.banco());
    env.insert("KV_NFCE_MAQUINA", QStringLiteral("c%1").arg(n));
    env.insert("KV_NFCE_VENDAS", vendas.join(u','));
    env.insert("KV_NFCE_SERVICOS", ImplantacaoNFCe.ServicosNFCe);
    env.insert("KV_NFCE_CA", ImplantacaoNFCe.ArquivoCANFCe);
    pr->setProcessEnvironment(env);
    pr->setProcessChannelMode(QProcess::MergedChannels);
    pr->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=NFCeCaixaFilho.Caixa"});
    return pr;
  }
  // Each till has its workstation's work tables, as this one's ("...a0").
  void tabelasDasCaixas(int caixas) {
    const QStringList tabelas =
        p.linhas(QStringLiteral("select left(table_name,length(table_name)-2) from information_schema.tables where "
                                "table_schema='%1' and table_name like '%a0' and table_name<>'configgrla0'")
                     .arg(p.amb.banco()));
    for (int c = 1; c <= caixas; ++c)
      for (const QString& t : tabelas)
        p.amb.executa(QStringLiteral("create table if not exists %1.%2c%3 like %1.%2a0").arg(p.amb.banco(), t).arg(c));
  }
};

TEST_F(NFCeCaixasTest, DuasCaixasAoMesmoTempoNuncaTiramOMesmoNumero) {
  constexpr int Caixas = 2, Vendas = 6;
  tabelasDasCaixas(Caixas);
  QList<QProcess*> caixas;
  for (int c = 0; c < Caixas; ++c) {
    QStringList vendas;
    for (int v = 0; v < Vendas; ++v) vendas << venda(600 + c * Vendas + v, QStringLiteral("DINHEIRO"), 1);
    caixas << caixa(c + 1, vendas);
  }
  for (QProcess* pr : caixas) {
    ASSERT_TRUE(pr->waitForFinished(280000));
    EXPECT_EQ(pr->exitCode(), 0) << pr->readAll().toStdString();
    delete pr;
  }
  const QString total = QString::number(Caixas * Vendas);
  EXPECT_EQ(p.valor("select count(distinct nf) from venda where nf<>''"), total);
  EXPECT_EQ(p.valor("select count(*) from danfe where autorizacao='Autorizado'"), total);
  EXPECT_EQ(p.valor("select count(*) from venda v join recpag r on r.documento like concat(v.numero,'%') where "
                    "r.nf<>v.nf or v.modelo<>'65' or v.tiponota<>'E'"),
            "0");
  EXPECT_EQ(p.valor("select NumNotaFiscalConsumidorEletronica from contador"), total);
  EXPECT_EQ(aut->notasAutorizadas(), Caixas * Vendas);
}

// A till stopped while the authority had its note: the number stays on the sale
// and its receivables, and the next call issues the note with that number.
TEST_F(NFCeCaixasTest, CaixaMortaDepoisDeNumerarReaproveitaONumero) {
  tabelasDasCaixas(1);
  const QString numero = venda(700, QStringLiteral("DINHEIRO"));
  aut->defineAtrasoMs(60000, QStringLiteral("NFeAutorizacao4"));
  QProcess* pr = caixa(1, {numero});
  bool enviando = false;
  for (int i = 0; i < 600 && !enviando; ++i) {
    enviando = !p.valor(QStringLiteral("select recno from danfe where numero='%1'").arg(numero)).isEmpty() &&
               pr->state() == QProcess::Running;
    if (!enviando) pr->waitForFinished(100);
  }
  ASSERT_TRUE(enviando) << pr->readAll().toStdString();
  pr->kill();
  pr->waitForFinished(10000);
  delete pr;
  aut->defineAtrasoMs(0);
  EXPECT_EQ(p.valor(QStringLiteral("select concat(nf,'|',(select nf from recpag where documento like '%1%')) from "
                                   "venda where numero='%1'")
                        .arg(numero)),
            "000001|000001");

  GerarNFCe(QStringLiteral("LOJA"), numero, true);
  EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(numero)), "Autorizado");
  EXPECT_TRUE(xmlDe(numero).contains(QLatin1String("<nNF>1</nNF>")));
  EXPECT_EQ(p.valor("select NumNotaFiscalConsumidorEletronica from contador"), "1");
  EXPECT_EQ(aut->notasAutorizadas(), 1);
  p.roteiro.limpa();
}

}  // namespace
