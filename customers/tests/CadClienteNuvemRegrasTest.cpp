// The customer's cloud document and cloning: the zip sent holds the customer's
// PDF alone; a fetched zip is unpacked only when that is all it holds; a clone
// waits alone under the placeholder, with a new id and today's date.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/UntFuncoesGenericas_Clona.h"
#include "customers/CadClienteNuvemRegras.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvZip.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "db/UntFuncoesSql_Lancamento.h"

namespace {

using namespace nuvem;

void escreveArquivoNuvem(const QString& Caminho, const QByteArray& Conteudo) {
  QFile f(Caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(Conteudo);
}

TEST(CadClienteNuvemRegras, EnvioEDesempacotamentoSoDoProprioPdf) {
  QTemporaryDir d;
  const QString escolhido = d.filePath("contrato assinado.pdf"), local = d.filePath("nuvem/clipdf");
  escreveArquivoNuvem(escolhido, "%PDF-1.4 cliente 42");
  QString erro;
  const QString zip = PreparaEnvio(escolhido, local, 42, &erro);
  ASSERT_FALSE(zip.isEmpty()) << erro.toStdString();
  EXPECT_EQ(QFileInfo(zip).fileName(), "arq42.zip");
  EXPECT_EQ(kv::EntradasZip(zip), QStringList{"arq42.pdf"});

  // The fetched zip, unpacked over a stale local copy.
  QFile::remove(QDir(local).filePath("arq42.pdf"));
  const QString pdf = DesempacotaDocumento(zip, local, 42, &erro);
  ASSERT_EQ(pdf, QDir(local).filePath("arq42.pdf")) << erro.toStdString();
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "%PDF-1.4 cliente 42");

  // Another customer's document, or an extra member, is refused whole.
  const QString outro = d.filePath("outro.zip"), extra = d.filePath("extra.zip");
  escreveArquivoNuvem(d.filePath("arq7.pdf"), "x");
  escreveArquivoNuvem(d.filePath("leia.txt"), "y");
  kv::AdicionaAoZip(outro, {d.filePath("arq7.pdf")});
  kv::AdicionaAoZip(extra, {d.filePath("leia.txt")});
  kv::AdicionaAoZip(extra, {QDir(local).filePath("arq42.pdf")});
  const QString vazio = d.filePath("destino");
  for (const QString& z : {outro, extra}) {
    erro.clear();
    EXPECT_TRUE(DesempacotaDocumento(z, vazio, 42, &erro).isEmpty()) << z.toStdString();
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_TRUE(QDir(vazio).entryList(QDir::Files).isEmpty());
  }

  EXPECT_FALSE(RecusaConfiguracaoFtp("ftp.loja", "pdf", "loja", "").isEmpty());
  EXPECT_TRUE(RecusaConfiguracaoFtp("ftp.loja", "pdf", "loja", "s").isEmpty());
}

class CadClienteCloneTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    p_.executa("delete from cliente");
    p_.executa("insert into cliente (recno,id_cliente,fantasia,nome,cidade,clientedesde) values "
               "(1,10,'ANA','ANA SILVA','SALVADOR','2020-01-01'),(2,25,'BETO','BETO','RECIFE','2021-01-01')");
  }
  kvtest::Partida p_;
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
};

TEST_F(CadClienteCloneTest, UmCloneDeCadaVezComNovoNumeroEData) {
  EXPECT_FALSE(ExisteClonePendente(p_.rede()));
  TZQuery c(p_.rede());
  c.SQL.SetText("select * from cliente where recno=1");
  c.Open();
  const qint64 recno = ClonaCliente(&c, p_.rede(), QDate(2026, 12, 17));
  ASSERT_GT(recno, 0);
  EXPECT_EQ(p_.valor(QString("select concat(fantasia,'|',nome,'|',cidade,'|',id_cliente>25,'|',clientedesde) from "
                             "cliente where recno=%1")
                         .arg(recno)),
            QString(kNomeClienteClonado) + "|ANA SILVA|SALVADOR|1|2026-12-17");
  EXPECT_TRUE(ExisteClonePendente(p_.rede()));
  EXPECT_TRUE(RecusaClone().startsWith(", Existe um Clone gerado pendente de alteração no nome Fantasia"));
  p_.executa(QString("update cliente set fantasia='ANA 2' where recno=%1").arg(recno));
  EXPECT_FALSE(ExisteClonePendente(p_.rede()));
}

// 12 is storing a clone when a0, whose screen found none pending, clones: a0
// waits for it, is refused with the pending clone's text and writes nothing.
TEST_F(CadClienteCloneTest, CloneDeOutraEstacaoRecusaOSegundo) {
  kvtest::DuasEstacoes e(p_.amb);
  TZQuery c(p_.rede());
  c.SQL.SetText("select * from cliente where recno=1");
  c.Open();
  ASSERT_FALSE(ExisteClonePendente(p_.rede()));
  QString recusa;
  e.B.duranteTransacao({QString("insert into cliente (fantasia) values ('%1')").arg(kNomeClienteClonado)}, [&] {
    try {
      ClonaCliente(&c, e.A.Rede.get(), QDate(2026, 12, 17));
    } catch (const ERecusaLancamento& r) {
      recusa = r.mensagem();
    }
  });
  EXPECT_EQ(recusa, RecusaClone());
  EXPECT_EQ(p_.valor(QString("select count(*) from cliente where fantasia='%1'").arg(kNomeClienteClonado)), "1");
  EXPECT_EQ(p_.valor("select count(*) from cliente"), "3");
}

}  // namespace
