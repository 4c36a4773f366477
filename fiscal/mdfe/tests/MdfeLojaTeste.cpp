/*
 * Fills the test server's tables and a session so that the MDF-e operations can run from database
 * rows to a local authority and back. prepara comes first: it replaces the company, certificate,
 * city and vehicle rows, writes the settings file, starts the authority and points the session at
 * it. manifesto then writes one manifest and its child rows, which name the company, cities and
 * vehicles left by prepara. Child ids are derived from the manifest's id, so several manifests can
 * live side by side.
 */
#include "fiscal/mdfe/tests/MdfeLojaTeste.h"

#include <QDir>
#include <QFile>

#include "app/core/FrmVariaveis.h"
#include "db/KvConnect.h"
#include "db/KvSigilo.h"
#include "fiscal/mdfe/tests/MDFeTesteComum.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvRelatorioPintor.h"
#include "tests/support/KvCertificadosTeste.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvTestPaths.h"

namespace kvtest::mdfe {

using namespace mdfetela;

namespace {
// Returns false in every case, so a failed step can report its reason and leave in one statement;
// a null erro just drops the text.
bool falhaLoja(QString* erro, const QString& t) {
  if (erro) *erro = t;
  return false;
}
}  // namespace

// The steps depend on each other's order: database, rows, settings file, authority, session, and
// last the component's overrides. A failure returns at once and leaves the earlier steps as they
// are.
bool LojaMDFe::prepara(kvtest::Partida& p, const QString& pasta, SessaoMDFe& S, QString* erro) {
  if (!p.iniciaDoModelo()) return falhaLoja(erro, QStringLiteral("schema not made"));
  // The same nickname goes into S.Apelido below; the tests compare whole messages that begin with
  // "ana, ".
  kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("ana"));
  kv::rel::InstalaSaidaRelatorio();
  p.executa("delete from empresa");
  // CNPJ, state registration and postcode are punctuated as a user types them, and the issuer is
  // expected with digits only: 096/0000000 becomes 0960000000. The accountant's CNPJ is expected
  // as the first entry of autXML, ahead of the manifest's own.
  p.executa(
      "insert into empresa (descricao,cnpj,InscricaoEstadual,RazaoSocial,fantasia,Endereco,numero,bairro,cidade,"
      "siglaestado,cep,FaxEstado,seriemdfe,NumMDFe,SpedContadorCnpj,SpedContadorCpf) values ('TRANSP',"
      "'11.222.333/0001-81','096/0000000','Transportes Kelvor Ltda','Kelvor Cargas','Av. Ipiranga','1000','Azenha',"
      "'Porto Alegre','RS','90160-093','(51) 3333-4444','1',0,'33.444.555/0001-81','')");
  // The server gives the number, so it is read back to tie the certificate row to this company.
  const QString recno = p.valor("select recno from empresa where descricao='TRANSP'");
  p.executa("delete from configfiscal");
  TZQuery q(&KvDb->Rede);
  q.SQL.SetText(QStringLiteral("insert into configfiscal (id_empresa,arquivo,senha,SSLLib) values (:e,:a,:s,4)"));
  QFile pfx(kvtest::certificadosTeste().pfxEmpresa());
  if (!pfx.open(QIODevice::ReadOnly)) return falhaLoja(erro, QStringLiteral("test certificate missing"));
  q.ParamByName(QStringLiteral("e"))->SetAsString(recno);
  q.ParamByName(QStringLiteral("a"))->SetAsBlob(pfx.readAll());
  q.ParamByName(QStringLiteral("s"))->SetAsString(ProtegeSegredo(kvrede::rede(), kvtest::certificadosTeste().senha));
  q.ExecSQL();
  // The Bom Jesus of PI goes in first, so a search by name that took the first row would find
  // 2201903. The manifest loads in RS and must get 4302303, whose first two digits, 43, are the
  // state's IBGE code.
  p.executa("delete from cidade");
  // "Bom Jesus" is a city of RS and of PI: the state tells them apart.
  p.executa(
      "insert into cidade (cidade,cidadecodigo) values ('Bom Jesus','2201903'),('Porto Alegre','4314902'),"
      "('Bom Jesus','4302303'),('São Paulo','3550308'),('Campinas','3509502')");
  p.executa("delete from veiculofiscal");
  // The ids 1 and 2 are fixed because manifesto refers to them. The descriptions are turned into
  // codes by the build: "Cavalo mecânico" gives 03 and "Sider" gives 05.
  p.executa(
      "insert into veiculofiscal (id_veiculo,tipoveiculo,placa,ufveiculo,tipocarroceria,tiporodado,capacidadekg,"
      "capacidadem3,tarakg,renavam,uf) values (1,'Veículo Tração','ABC1D23','RS','Fechada/Baú','Cavalo mecânico',"
      "20000,60,8000,'123456789','RS'),(2,'Reboque','XYZ9876','RS','Sider','',25000,0,5000,'','RS')");
  // The settings: homologation, the repository's schemas.
  ConfiguracaoEmpresaMDFe c;
  c.PathSchemas = kvtest::mdfe::pastaSchemasMDFe();
  // Has to be on disk before SelecionaEmpresaMDFe, which takes the company's settings from there.
  if (!GravaConfiguracaoMDFe(pasta, QStringLiteral("TRANSP"), c))
    return falhaLoja(erro, QStringLiteral("settings not written"));
  aut =
      std::make_unique<kvtest::AutoridadeTeste>(kvtest::arquivoCompartilhado(QStringLiteral("schemas/nfe/PL_009_V4")));
  // Given before the start, so the first request can already be checked against the MDF-e schemas.
  aut->defineEsquemasMDFe(kvtest::mdfe::pastaSchemasMDFe());
  aut->inicia();
  S.Rede = &KvDb->Rede;
  S.PastaPrograma = pasta;
  S.Apelido = QStringLiteral("ana");
  S.VersaoPrograma = QStringLiteral("4.95.0");
  SelecionaEmpresaMDFe(S, QStringLiteral("TRANSP"));
  // Put in after the company is selected, since the selection sets up the component from the
  // stored settings; this way the test's values have the last word.
  S.Componente.Config.TabelaServicos = aut->tabelaServicosMDFe();
  S.Componente.SSL.ArquivoCA = aut->arquivoCA();
  S.Componente.Espera = [](int) {};
  // Named with its folder, because a bare file name would go to the component's MDF-e folder of
  // the month.
  S.Damdfe.ArquivoPdf = QDir(pasta).filePath(QStringLiteral("damdfe.pdf"));
  return true;
}

// With nf empty the row has no number and a null emission date, as before a first send; with
// "00000007" it has that number and 10:30 on the day of the trip. Returns the row's recno, which
// the send, consult and closing take, while GerarMDFe takes id.
int LojaMDFe::manifesto(kvtest::Partida& p, int id, const QString& nf, int notas) {
  const QString i = QString::number(id);
  p.executa(QStringLiteral(
                "insert into danfemdfe (id_mdfe,empresa,serie,nf,id_veiculo,rntrc,emissao,inicioviagem,uf,"
                "ufdescarregamento,emitprestaservicotransp,modalidade,valortotalcarga,pesototalcarga,undmedidapeso,"
                "observacao,observacaofisco,autorizacao) values (%1,'TRANSP','1','%2',1,'12345678',%3,"
                "'2026-12-17 11:00:00','RS','SP','Transportadora','Rodoviário',15432.1,12000.5,'KG','Entregar & "
                "conferir','Carga conferida','')")
                .arg(i, nf, nf.isEmpty() ? QStringLiteral("null") : QStringLiteral("'2026-12-17 10:30:00'")));
  // The CTe row shares the id on purpose: the build must filter by tipo as well, and the route
  // expected is SC, PR without MG.
  p.executa(QStringLiteral("insert into ufpercurso (id_tabela,tipo,uf) values (%1,'MDFe','SC'),(%1,'MDFe','PR'),"
                           "(%1,'CTe','MG')")
                .arg(i));
  p.executa(QStringLiteral("insert into localcargadescarga (id_tabela,tipo,cargadescarga,cidade,uf) values "
                           "(%1,'MDFe','C','Bom Jesus','RS'),(%1,'MDFe','D','São Paulo','SP'),"
                           "(%1,'MDFe','D','Campinas','SP')")
                .arg(i));
  p.executa(QStringLiteral("insert into condutores (id_tabela,tipo,nome,Cpf) values (%1,'MDFe','João da Silva',"
                           "'123.456.789-09')")
                .arg(i));
  p.executa(
      QStringLiteral("insert into relacaoreboque (id_tabela,tipo,id_veiculo,placa) values (%1,'MDFe',2,'XYZ9876')")
          .arg(i));
  p.executa(QStringLiteral("insert into valepedagio (id_tabela,tipo,cnpjfornecvale,numcomprovantecompra,"
                           "cnpjresponsavelpagto,valorvale) values (%1,'MDFe','22.333.444/0001-81','998877',"
                           "'11.222.333/0001-81',57.4)")
                .arg(i));
  // Documents hang from the unloading place, not from the manifest, so they need the recno the
  // server gave to São Paulo. Campinas stays without documents.
  const QString sp = p.valor(QStringLiteral("select recno from localcargadescarga where id_tabela=%1 and "
                                            "cidade='São Paulo'")
                                 .arg(i));
  // Ten ids for each manifest: the four rows below take 10 to 13 for id 1 and 20 to 23 for id 2.
  const QString ref = QString::number(id * 10);
  // Digits 21 and 22 of a key are the document's model: 55 is an NF-e and 57 a CT-e. The 58 and
  // the short key are there to be left out, so the build counts one of each.
  p.executa(QStringLiteral("insert into notareferencia (id_tabela,tipo,id_referencia,chave,segundachave) values "
                           "(%1,'MDFe',%2,'43261211222333000181550010000001231000001230',''),"
                           "(%1,'MDFe',%2+1,'43261211222333000181570010000000451000000450',''),"
                           "(%1,'MDFe',%2+2,'43261211222333000181580010000000011000000010',''),"
                           "(%1,'MDFe',%2+3,'432612112223330001815','')")
                .arg(sp, ref));
  // Further NF-e keys carried to the same place.
  QStringList chaves;
  // Starts at 1 because the first NF-e is already in: notas 3 adds two, notas 1 adds none. The
  // prefix has 25 digits and n is padded to 19, which makes the 44 of a key.
  for (int n = 1; n < notas; ++n)
    chaves << QStringLiteral("(%1,'MDFe',%2,'4326121122233300018155001%3','')")
                  .arg(sp)
                  .arg(id * 100000 + n)
                  .arg(n, 19, 10, QChar(u'0'));
  // With no extra keys the statement would end at "values", which is not valid SQL.
  if (!chaves.isEmpty())
    p.executa(QStringLiteral("insert into notareferencia (id_tabela,tipo,id_referencia,chave,segundachave) values ") +
              chaves.join(u','));
  // For id 1 the transport unit is 100 and points to document 10, the NF-e; the cargo unit is 101
  // and points to unit 100. The destino letter, T or C, tells which kind of parent id_referencia
  // names. The lower case names are expected in capitals in the manifest.
  const QString ut = QString::number(id * 100);
  p.executa(QStringLiteral("insert into unidadetransportecarga (id_undtransporte,id_referencia,tipo,destino,"
                           "tipotransporte,identificacao,qtderateada) values (%1,%2,'MDFe','T','Rodoviário tração',"
                           "'abc1d23',1.5),(%1+1,%1,'MDFe','C','Container','cont01',2.5)")
                .arg(ut, ref));
  // The same column holds a unit's id for the units' seals and the manifest's id for the
  // "Cabeçalho" ones, so destinolacre is needed to read it.
  p.executa(QStringLiteral("insert into lacres (id_undtransporte,tipo,numerolacre,destinolacre) values "
                           "(%1,'MDFe','L-100','Transporte'),(%1+1,'MDFe','C-200','Carga'),"
                           "(%2,'MDFe','LAC-1','Cabeçalho'),(%2,'MDFe','LAC-2','Cabeçalho')")
                .arg(ut, i));
  p.executa(QStringLiteral("insert into autorizadownload (id_tabela,tipo,cpf_cnpj) values (%1,'MDFe','123.456.789-09')")
                .arg(i));
  return p.valor(QStringLiteral("select recno from danfemdfe where id_mdfe=%1").arg(i)).toInt();
}

}  // namespace kvtest::mdfe
