#pragma once
// The fixture of the NF-e screen's tests: the NFC-e tests' shop (company LOJA with
// its certificate in configfiscal, the test authority and its services table, the
// official schemas) with what an NF-e needs besides: a customer and a supplier
// with whole addresses, stored movements (a sale in venda, a purchase, a service
// order in os) with their items, the workstation's transport row and a carrier.
#include <gtest/gtest.h>

#include <QProcess>

#include "fiscal/nfce/tests/NFCeTeste.h"
#include "fiscal/nfe/NfeFluxo.h"

namespace kvtest::nfe {

class CenarioNFe : public kvtest::nfce::CenarioNFCe {
public:
  bool preparaNFe(QString* erro) {
    if (!prepara(erro)) return false;
    p.executa("update empresa set serienotafiscal='1',complemento='Loja 1' where descricao='LOJA'");
    p.executa("delete from cliente");
    p.executa(
        "insert into cliente (id_cliente,fantasia,nome,cpf,cgc,endereco,numero,bairro,cidade,uf,cep,fonecomercial,"
        "InscricaoEstadual,pais,email,contribuinte,atividade,empresa,codigo) values "
        "(10,'ANA','Ana Souza','529.982.247-25','','Rua das Palmeiras','25','Centro','Sao Paulo','SP','01002-000',"
        "'(11) 5555-0000','','BRASIL','ana@exemplo.com.br','F','','LOJA','000010'),"
        "(11,'PAO & CIA & FILHOS','Pao e Cia Ltda','','11.444.777/0001-61','Av. Brasil','900','Jardins','Rio de "
        "Janeiro','RJ','20040-002','(21) 2222-0000','','BRASIL','','T','','LOJA','000011'),"
        "(12,'SEM ENDERECO','Sem Endereco','','','','','','','','','','','','','F','','LOJA','000012')");
    p.executa("insert into cidade (cidade,cidadecodigo) values ('Rio de Janeiro','3304557')");
    p.executa("delete from fornec");
    p.executa(
        "insert into fornec (id_fornecedor,fantasia,nome,cgc,cpf,endereco,numero,bairro,cidade,uf,cep,fonecomercial,"
        "InscricaoEstadual,pais,email,contribuinte,atividade) values (20,'DISTRIBUIDORA','Distribuidora Alfa "
        "Ltda','11.444.777/0001-61','','Rua do Porto','12','Centro','Sao Paulo','SP','01003-000','(11) 4444-0000',"
        "'110042490114','Brasil','','T','')");
    p.executa("update estoque set peso=0.5,pesoliquido=0.4 where codigo='0001'");
    p.executa("delete from transpor");
    p.executa(
        "insert into transpor (nome,placa,endereco,municipio,uf,inscricaoestadual,cnpj,uf2) values ('RODO "
        "CARGAS','abc1d23','Rua da Estrada 1','Campinas','SP','110042490114','11.444.777/0001-61','SP')");
    const QString dadosnf = QStringLiteral("dadosnf") + (NumeroMaquina.trimmed().isEmpty() ? QStringLiteral("a0")
                                                                                            : NumeroMaquina.toLower());
    p.modulo->CriaLocMaqDadosNF(nullptr, EscolheConexao(&KvDb->Local, &KvDb->Rede));
    tabelaTransporte = dadosnf;
    return true;
  }

  // A stored movement: its header in Tabela (venda or os), its items in Tabela +
  // "det": product 0001 with 1.5 units (it has a stock row) and product 9999 with
  // 1.2 units (none).
  void movimento(const QString& tabela, const QString& numero, const QString& cliente, const QString& modelo = QString(),
                 const QString& serie = QString(), const QString& natureza = QStringLiteral("5102")) const {
    p.executa(QStringLiteral("insert into %1 (empresa,numero,cliente,tipo,natureza,total,nf,modelo,serie,data,"
                             "observacao,acrescimototal,importacao,vendedor) values ('LOJA',%2,%3,'1',%4,25.5,'',%5,%6,"
                             "curdate(),'Entregar pela manhã',0,0,'ANA')")
                  .arg(tabela, EntreAspas(numero), EntreAspas(cliente), EntreAspas(natureza), EntreAspas(modelo),
                       EntreAspas(serie)));
    p.executa(QStringLiteral("insert into %1det (empresa,numero,codigo,descricao,codigofornecedor,unidade,qtde,"
                             "precovenda,total,natureza,sittrib,icms,tipo,data,vldesconto,vlipi,valorfrete) values "
                             "('LOJA',%2,'0001','Refrigerante cola 2L','F-1','UN',1.5,10,15,'5102','000',18,'1',"
                             "curdate(),0.5,1.25,0),('LOJA',%2,'9999','Item avulso','F-2','UN',1.2,8.75,10.5,'5102',"
                             "'000',18,'1',curdate(),0,0,0),('LOJA',%2,'0002','Removido','F-3','UN',4,1,4,'5102',"
                             "'000',18,'R',curdate(),0,0,0)")
                  .arg(tabela, EntreAspas(numero)));
  }

  // The workstation's transport row with its quantity left blank.
  static void semQuantidade() {
    ExecutaSql(QStringLiteral("update dadosnf") +
                   (NumeroMaquina.trimmed().isEmpty() ? QStringLiteral("a0") : NumeroMaquina.toLower()) +
                   QStringLiteral(" set transqtde=null"),
               EscolheConexao(&KvDb->Local, &KvDb->Rede));
  }

  QString tabelaTransporte;
};

class NFe : public ::testing::Test, public CenarioNFe {
protected:
  void SetUp() override {
    if (kvtest::arquivoCompartilhado(QStringLiteral("schemas/nfe/PL_009_V4")).isEmpty())
      GTEST_SKIP() << "shared schemas missing";
    QString erro;
    ASSERT_TRUE(preparaNFe(&erro)) << erro.toStdString();
  }
  void TearDown() override { encerra(); }

  kvtest::GuardaLogin login_;
  kvtest::GuardaGlobal nfce_{emitirnfcefinalvenda};
  kvtest::GuardaGlobal impressora_{ImpressoraNotaConsumidor};
  kvtest::GuardaGlobal internet_{TesteInternetLigado};
  kvtest::GuardaGlobal ibpt_{EstadoIbptax};
};

// xmlsec1 checks a signed file against the test CA: empty when it verifies.
inline QString verificaAssinatura(const QString& arquivo, const QString& elemento) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral("xmlsec1"), {QStringLiteral("--verify"), QStringLiteral("--id-attr:Id"), elemento,
                                      QStringLiteral("--trusted-pem"), kvtest::certificadosTeste().ca(), arquivo});
  p.waitForFinished(30000);
  return p.exitCode() == 0 ? QString() : QString::fromUtf8(p.readAll());
}

}  // namespace kvtest::nfe
