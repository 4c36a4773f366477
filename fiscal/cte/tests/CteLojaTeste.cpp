/*
 * Fills the test database with the rows the CT-e tests read: a company with its certificate, the
 * registers, and bills with their details. The steps build on each other: the company step empties
 * the cities and adds Porto Alegre, the register step adds São Paulo to them and clears the bill
 * tables, and each bill then refers to those rows. Most links are by name rather than by number,
 * such as the company's description, a party's trade name or a city's name, so a text changed in
 * one insert must be changed in the others that repeat it.
 */
#include "fiscal/cte/tests/CteLojaTeste.h"

#include <QFile>
#include <gtest/gtest.h>

#include "db/KvConnect.h"
#include "db/KvSigilo.h"
#include "platform/KvBancoQuery.h"
#include "tests/support/KvCertificadosTeste.h"

namespace kvtest::cte {

void preparaEmpresaCTe(kvtest::Partida& p) {
  p.executa("delete from empresa");
  p.executa(
      "insert into empresa (descricao,cnpj,InscricaoEstadual,RazaoSocial,fantasia,Endereco,numero,bairro,cidade,"
      "siglaestado,cep,FaxEstado,empresasimplesnacional) values ('TRANSP','11.222.333/0001-81','096/0000000',"
      "'Transportes Kelvor Ltda','Kelvor Cargas','Av. Ipiranga','1000','Azenha','Porto Alegre','RS','90160-093',"
      "'(51) 3333-4444','T')");
  // The insert gives no recno, so the value is read back by description; configfiscal needs it as
  // id_empresa.
  const QString recno = p.valor("select recno from empresa where descricao='TRANSP'");
  p.executa("delete from configfiscal");
  // The certificate is binary, so this row goes in through a query with parameters instead of as
  // SQL text like the others.
  TZQuery q(&KvDb->Rede);
  q.SQL.SetText(QStringLiteral("insert into configfiscal (id_empresa,arquivo,senha,SSLLib) values (:e,:a,:s,4)"));
  QFile pfx(kvtest::certificadosTeste().pfxEmpresa());
  // On failure ASSERT_TRUE returns from this function only: configfiscal stays empty, the cities
  // are left as they were, and the caller carries on unless it checks for the failure.
  ASSERT_TRUE(pfx.open(QIODevice::ReadOnly));
  q.ParamByName(QStringLiteral("e"))->SetAsString(recno);
  q.ParamByName(QStringLiteral("a"))->SetAsBlob(pfx.readAll());
  q.ParamByName(QStringLiteral("s"))->SetAsString(ProtegeSegredo(kvrede::rede(), kvtest::certificadosTeste().senha));
  q.ExecSQL();
  // This empties the whole table, so calling this function after preparaCadastrosCTe would drop
  // São Paulo, the city of REC, DEST and TOMA.
  p.executa("delete from cidade");
  p.executa("insert into cidade (cidade,cidadecodigo) values ('Porto Alegre','4314902')");
}

void preparaCadastrosCTe(kvtest::Partida& p) {
  p.executa("delete from natureza");
  p.executa("insert into natureza (codigo,descricao) values ('5353','Prestação de serviço de transporte')");
  // Added without a delete, to keep the Porto Alegre row of preparaEmpresaCTe; a second call
  // without that one in between would insert São Paulo again.
  p.executa("insert into cidade (cidade,cidadecodigo) values ('São Paulo','3550308')");
  p.executa("delete from pais");
  p.executa("insert into pais (codigo,pais) values ('1058','Brasil')");
  p.executa("delete from cliente");
  // The rows differ on purpose-relevant points: REC's country has no row in pais, and the
  // ampersand in TOMA's name must be escaped once it is written to XML.
  p.executa(
      "insert into cliente (fantasia,nome,cgc,inscricaoestadual,cpf,endereco,numero,bairro,cidade,uf,cep,pais,"
      "fonecomercial,referencia) values "
      "('ZE','José Remetente','','','123.456.789-09','Rua A','1','Centro','Porto Alegre','RS','90000-000','Brasil',"
      "'(51) 3000-0000','Fundos'),"
      "('EXP','Expedidor Ltda','22.333.444/0001-81','1234567890','','Rua B','2','Centro','Porto Alegre','RS',"
      "'90000-000','Brasil','',''),"
      "('REC','Recebedor SA','44.555.666/0001-81','111222333444','','Rua C','3','Centro','São Paulo','SP',"
      "'01000-000','Terra Incógnita','',''),"
      "('DEST','Destinatário Ltda','55.666.777/0001-81','222333444555','','Rua D','4','Centro','São Paulo','SP',"
      "'01000-000','Brasil','',''),"
      "('TOMA','Tomador & Cia','33.444.555/0001-81','ISENTO','','Rua E','5','Centro','São Paulo','SP','01000-000',"
      "'Brasil','','')");
  p.executa("delete from veiculofiscal");
  // The ids are fixed because relacaoreboque refers to them. Vehicle 7 carries the CNPJ of TRANSP
  // in bare digits, while vehicle 8 belongs to a third party.
  p.executa(
      "insert into veiculofiscal (id_veiculo,tipoveiculo,placa,ufveiculo,tiporodado,tipocarroceria,tipoproprietario,"
      "cpfcnpj,uf) values (7,'Veículo Tração','ABC1D23','RS','Truck','Aberta','','11222333000181','RS'),"
      "(8,'Reboque','XYZ9876','RS','','Sider','TAC independente','99888777000166','RS')");
  // These are the tables conhecimentoCTe writes to; a table added there belongs here too, or its
  // rows outlive the test that made them.
  for (const char* t : {"danfecte", "codpass", "obscontribuinte", "obsfisco", "autorizadownload", "ordemcoleta",
                        "detalhecarga", "notareferencia", "unidadetransportecarga", "lacres", "condutores",
                        "seguro", "valepedagio", "relacaoreboque"})
    p.executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
}

void conhecimentoCTe(kvtest::Partida& p, int id, const QString& tomador, const QString& fantasiaTomador) {
  const QString i = QString::number(id);
  // The three-argument arg fills the markers in one pass, so a percent sign in a given text is not
  // taken for a marker. The id serves as both id_cte and nf.
  p.executa(QStringLiteral(
                "insert into danfecte (id_cte,operador,empresa,serie,nf,rntrc,ciot,emissao,natureza,uf,cidade,"
                "ufdescarregamento,cidadedescarregamento,tiposervico,tipoemissao,tipodataentrega,tipohoraentrega,"
                "tipotomador,dataentregainicio,dataentregafim,horaentregainicio,horaentregafim,xCaracAd,xCaracSer,"
                "xRota,xOrig,xDest,fantasiatomador,fantasiaremetente,fantasiaexpedidor,fantasiarecebedor,"
                "fantasiadestinatario,modalidade,lota,valortotalcarga,propred,xoutcat,vTPrest,vRec,observacao,"
                "detalheretirada) values (%1,'ANA','TRANSP','1','%1','12345678','123456789012',"
                "'2026-12-17 10:30:00','5353','RS','Porto Alegre','SP','São Paulo','Normal','Normal','no período',"
                "'na hora','%2','2026-12-18','2026-12-20','09:00:00',null,'Frágil','Expresso','BR116','POA','SAO',"
                "'%3','ZE','EXP','REC','DEST','Rodoviário','1',35000,'Eletrônicos','Frágil',1250.5,1250.5,"
                "'Conferir lacres','')")
                .arg(i, tomador, fantasiaTomador));
  // Detail rows point to their bill by id_tabela together with tipo 'CTe'. One arg call replaces
  // each %1, so both rows get the same id.
  p.executa(QStringLiteral("insert into codpass (id_tabela,tipo,xpass) values (%1,'CTe','SC'),(%1,'CTe','PR')").arg(i));
  p.executa(QStringLiteral("insert into obscontribuinte (id_tabela,tipo,xcampo,xtexto) values (%1,'CTe','Pedido','PED-77')").arg(i));
  p.executa(QStringLiteral("insert into obsfisco (id_tabela,tipo,xcampo,xtexto) values (%1,'CTe','Regime','Simples')").arg(i));
  p.executa(QStringLiteral("insert into autorizadownload (id_tabela,tipo,cpf_cnpj) values (%1,'CTe','123.456.789-09')").arg(i));
  // The CNPJ and state registration are those of the party EXP, without punctuation.
  p.executa(QStringLiteral("insert into ordemcoleta (id_tabela,tipo,serie,nocc,demi,cnpj,cint,ie,uf) values "
                           "(%1,'CTe','1','991','2026-12-16','22333444000181','77','1234567890','RS')").arg(i));
  p.executa(QStringLiteral("insert into detalhecarga (id_tabela,tipo,cunid,tpmed,qcarga) values "
                           "(%1,'CTe','kg','PESO BRUTO',1520.125),(%1,'CTe','UND','VOLUMES',12)").arg(i));
  // The references are numbered from the bill: bill 45 gets 45001 and 45002. The second has no PIN
  // or expected date, so both the filled and the empty case occur.
  p.executa(QStringLiteral("insert into notareferencia (id_tabela,tipo,id_referencia,chave,pin,dprev) values "
                           "(%1,'CTe',%2,'43261211222333000181550010000001231000001230','12345','2026-12-20'),"
                           "(%1,'CTe',%3,'43261211222333000181570010000000451000000450','',null)")
                .arg(i).arg(id * 1000 + 1).arg(id * 1000 + 2));
  // The markers are numbered afresh here. For bill 45 the vehicle unit 45101 hangs on reference
  // 45001, and the container 45102 hangs on unit 45101, not on a reference; destino 'T' or 'C'
  // tells the two kinds of parent apart.
  p.executa(QStringLiteral("insert into unidadetransportecarga (id_undtransporte,id_referencia,tipo,destino,"
                           "tipotransporte,identificacao,qtderateada) values (%1,%2,'CTe','T',"
                           "'Rodoviário tração','ABC1D23',1.5),(%3,%1,'CTe','C','Container','CONT01',2.5)")
                .arg(id * 1000 + 101).arg(id * 1000 + 1).arg(id * 1000 + 102));
  // The same column holds unit ids and, for the 'Cabeçalho' seal, the bill's own id: for bill 45
  // these are 45101, 45102 and 45. Keep test ids small, since bill 1101 would share its number
  // with the first unit of bill 1.
  p.executa(QStringLiteral("insert into lacres (id_undtransporte,tipo,numerolacre,destinolacre) values "
                           "(%2,'CTe','L100','Transporte'),(%3,'CTe','C200','Carga'),(%1,'CTe','LR1','Cabeçalho')")
                .arg(i).arg(id * 1000 + 101).arg(id * 1000 + 102));
  p.executa(QStringLiteral("insert into condutores (id_tabela,tipo,nome,cpf) values (%1,'CTe','João','123.456.789-09')").arg(i));
  // The insured value repeats valortotalcarga of the bill, 35000.
  p.executa(QStringLiteral("insert into seguro (id_tabela,tipo,respseg,xseg,napol,naver,vcarga) values "
                           "(%1,'CTe','Emitente CTe','Seguradora Boa','AP-1','AV-2',35000)").arg(i));
  // EXP supplies the toll voucher and TRANSP pays for it, both given by CNPJ in bare digits.
  p.executa(QStringLiteral("insert into valepedagio (id_tabela,tipo,cnpjfornecvale,numcomprovantecompra,"
                           "cnpjresponsavelpagto,valorvale) values (%1,'CTe','22333444000181','998877','11222333000181',57.4)").arg(i));
  // Both vehicles are linked, the traction one included, so preparaCadastrosCTe must have created
  // 7 and 8.
  p.executa(QStringLiteral("insert into relacaoreboque (id_tabela,tipo,id_veiculo) values (%1,'CTe',7),(%1,'CTe',8)").arg(i));
}

}  // namespace kvtest::cte
