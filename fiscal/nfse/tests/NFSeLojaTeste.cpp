/*
 * Puts a known shop on disk and in the test database for tests that send NFS-e. Schemas and logo
 * go into the program folder first, then the tables are emptied and filled again, with the company
 * ahead of the settings row that needs its recno. The rows are tied together by plain text keys
 * such as LOJA and OS-000012, so a changed key must change in each insert that uses it.
 */
#include "fiscal/nfse/tests/NFSeLojaTeste.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include "db/KvConnect.h"
#include "db/KvSigilo.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoQuery.h"
#include "tests/support/KvCertificadosTeste.h"

namespace kvtest::nfse {

QString pastaSchemasNFSe() { return QStringLiteral(KV_NFSE_SCHEMAS_DIR); }

// The Partida must already have its database, since nothing here starts one. A failed ASSERT
// returns from this function only, so the calling test goes on unless it checks for the fatal
// failure itself.
void preparaLojaNFSe(Partida& p) {
  // The DPS schemas where the installation puts them.
  const QDir esquemas(CaminhoPrograma(QStringLiteral("\\nfse\\schemas")));
  ASSERT_TRUE(QDir().mkpath(esquemas.path()));
  for (const QString& f : QDir(pastaSchemasNFSe()).entryList({QStringLiteral("*.xsd")}, QDir::Files)) {
    // QFile::copy refuses to overwrite, so a schema left by an earlier run is removed first.
    QFile::remove(esquemas.filePath(f));
    ASSERT_TRUE(QFile::copy(QDir(pastaSchemasNFSe()).filePath(f), esquemas.filePath(f)));
  }
  // Emptying the tables lets the fixture run again on the same database without doubling its rows.
  for (const char* t : {"os", "osdet", "estoque", "empresa", "cliente", "cidade", "recpag", "configfiscal"})
    p.executa(QStringLiteral("delete from ") + QLatin1String(t));
  QImage logo(60, 40, QImage::Format_RGB32);
  logo.fill(Qt::darkBlue);
  ASSERT_TRUE(logo.save(CaminhoPrograma(QStringLiteral("\\logo.png"))));
  p.executa(QStringLiteral(
                "insert into empresa (descricao,cnpj,RazaoSocial,fantasia,cidade,SiglaEstado,InscricaoMunicipal,"
                "endereco,numero,bairro,cep,telefone,empresasimplesnacional,nfseNomeCertificado,nfseTipo,nfseIss,"
                "nfseIncentivo,nfseRegime,nfseNatureza,nfseEmail,nfseNomePrestadorLogo) values "
                "('LOJA','11.222.333/0001-81','Oficina Kelvor Ltda','Oficina','Florianópolis','SC','123456',"
                "'Rua das Flores','100','Centro','88010-000','(48) 3222-1000','F','Oficina Kelvor Ltda',"
                "'6 - Tributável dentro do município ','2 - Não retido','2 - Não','7 - Lucro Real. ',"
                "'1 - Simples Nacional','N','%1')")
                .arg(CaminhoPrograma(QStringLiteral("\\logo.png"))));
  // configfiscal refers to the company by recno, which is known only after the insert.
  const QString recno = p.valor(QStringLiteral("select recno from empresa where descricao='LOJA'"));
  TZQuery q(&KvDb->Rede);
  q.SQL.SetText(QStringLiteral("insert into configfiscal (id_empresa,arquivo,senha,SSLLib) values (:e,:a,:s,4)"));
  QFile pfx(certificadosTeste().pfxEmpresa());
  ASSERT_TRUE(pfx.open(QIODevice::ReadOnly));
  q.ParamByName(QStringLiteral("e"))->SetAsString(recno);
  // The certificate goes in as the bytes of the PFX file, not its path, and the password passes
  // through ProtegeSegredo before it is stored.
  q.ParamByName(QStringLiteral("a"))->SetAsBlob(pfx.readAll());
  q.ParamByName(QStringLiteral("s"))->SetAsString(ProtegeSegredo(kvrede::rede(), certificadosTeste().senha));
  q.ExecSQL();
  p.executa("insert into cidade (cidade,cidadecodigo) values ('Florianópolis','4205407')");
  p.executa("insert into cliente (fantasia,nome,cgc,uf,cidade,endereco,numero,bairro,cep,email) values "
            "('DENTRO','Cliente Dentro Ltda','12.345.678/0001-95','SC','Florianópolis','Av. Beira Mar','200',"
            "'Centro','88015-000','')");
  p.executa("insert into os (numero,empresa,total,rps,nf,protocolo) values ('OS-000012','LOJA',150,'77','',''),"
            "('OS-000013','LOJA',80,'78','','')");
  // The national service code has six digits (item, subitem and desdobro); the
  // register's column holds the five characters of the old list's item, so this
  // shop's is widened to take it.
  p.executa("alter table estoque modify codigoservico varchar(6)");
  p.executa("insert into estoque (empresa,codigo,descricao,codigoservico,codigocnae) values "
            "('LOJA','S01','Revisao','140101','4520001')");
  // One item for each order, its total equal to the header's: 150 for OS-000012 and 80 for
  // OS-000013.
  p.executa("insert into osdet (numero,empresa,codigo,descricao,detalhada,qtde,unidade,precovenda,total,iss) values "
            "('OS-000012','LOJA','S01','Revisao','Revisão completa',1,'UN',150,150,5),"
            "('OS-000013','LOJA','S01','Revisao','Revisão simples',1,'UN',80,80,5)");
  // R5 carries the same OS-000012 but belongs to OUTRA, so a query that filters by document alone
  // would take it along with R1 and R2.
  p.executa("insert into recpag (empresa,documento,documentoauxiliar,nf) values "
            "('LOJA','R1','OS-000012',''),('LOJA','R2','OS-000012',''),('LOJA','R3','',''),"
            "('LOJA','R4','OS-000013',''),('OUTRA','R5','OS-000012','')");
}

}  // namespace kvtest::nfse
