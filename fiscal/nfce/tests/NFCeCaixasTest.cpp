// Two tills issuing NFC-e at the same moment, each a process of its own on the
// shared database and the same test authority: no number is drawn twice.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

#include "fiscal/nfce/tests/NFCeTeste.h"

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
  ApelidoLogado = QStringLiteral("ana");
  Variaveis->SistemaAtivo.SetText(QStringLiteral("Frente de Caixa"));
  TesteInternetLigado = false;
  EstadoIbptax = QStringLiteral("SP");
  emitirnfcefinalvenda = true;
  EmissaoAutomatica = true;
  kv::teste::defineEscalaPausasNFCe(1000000);
  ImplantacaoNFCe = TImplantacaoNFCe();
  ImplantacaoNFCe.ServicosNFCe = qEnvironmentVariable("KV_NFCE_SERVICOS");
  ImplantacaoNFCe.ArquivoCANFCe = qEnvironmentVariable("KV_NFCE_CA");
  ImplantacaoNFCe.OrigemSchemas = qEnvironmentVariable("KV_NFCE_SCHEMAS");
  ASSERT_TRUE(VerificaSchemas(true));
  for (const QString& numero : qEnvironmentVariable("KV_NFCE_VENDAS").split(u',')) {
    TentativasCorrecao = 0;
    GerarNFCe(QStringLiteral("LOJA"), numero, false);
  }
  EXPECT_EQ(roteiro.textos(), QStringList());
}

class NFCeCaixasTest : public NFCe {};

TEST_F(NFCeCaixasTest, DuasCaixasAoMesmoTempoNuncaTiramOMesmoNumero) {
  constexpr int Caixas = 2, Vendas = 6;
  // Each till has its workstation's work tables, as this one's ("...a0").
  const QStringList tabelasMaquina =
      p.linhas(QStringLiteral("select left(table_name,length(table_name)-2) from information_schema.tables where "
                              "table_schema='%1' and table_name like '%a0' and table_name<>'configgrla0'")
                   .arg(p.amb.banco()));
  for (int c = 1; c <= Caixas; ++c)
    for (const QString& t : tabelasMaquina)
      p.amb.executa(QStringLiteral("create table if not exists %1.%2c%3 like %1.%2a0").arg(p.amb.banco(), t).arg(c));
  QList<QProcess*> caixas;
  for (int c = 0; c < Caixas; ++c) {
    QStringList vendas;
    for (int v = 0; v < Vendas; ++v) vendas << venda(600 + c * Vendas + v, QStringLiteral("DINHEIRO"), 1);
    auto* pr = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KV_NFCE_BANCO", p.amb.banco());
    env.insert("KV_NFCE_MAQUINA", QStringLiteral("c%1").arg(c + 1));
    env.insert("KV_NFCE_VENDAS", vendas.join(u','));
    env.insert("KV_NFCE_SERVICOS", ImplantacaoNFCe.ServicosNFCe);
    env.insert("KV_NFCE_CA", ImplantacaoNFCe.ArquivoCANFCe);
    env.insert("KV_NFCE_SCHEMAS", ImplantacaoNFCe.OrigemSchemas);
    pr->setProcessEnvironment(env);
    pr->setProcessChannelMode(QProcess::MergedChannels);
    pr->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=NFCeCaixaFilho.Caixa"});
    caixas << pr;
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

}  // namespace
