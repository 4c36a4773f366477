#pragma once
// The fixture of the NFC-e tests: a shop database from the template with the
// company, its fiscal settings (the test PFX in configfiscal, the CSC), products,
// forms of payment and stored sales as the till's payment posting writes them
// (venda, vendadet, recpag, caixa); the local test authority and its services
// table; the official schemas in the program folder; a raw file target as the
// consumer-note printer. The fixed pauses of the issue are shortened.
//
// This is the contract the certificate window and the company screen replace
// later: what they store is what the fixture stores here.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/ServicosPartida.h"
#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/KvNFeNotasFiscais.h"
#include "fiscal/dfe/tests/autoridade/AutoridadeTeste.h"
#include "fiscal/nfce/DanfeNFCe.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvImpressoras.h"
#include "tests/support/KvCertificadosTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvTestPaths.h"

namespace kvtest::nfce {

using kv::impressao::FormatoAlvo;
using kv::impressao::TipoImpressora;

inline QString lerArquivo(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The scenario itself, for the tests and the benchmarks.
class CenarioNFCe {
public:
  // False, with the reason, when the scenario cannot be set up.
  bool prepara(QString* erro) {
    schemas_ = kvtest::arquivoCompartilhado(QStringLiteral("schemas/nfe/PL_009_V4"));
    if (schemas_.isEmpty()) return falha(erro, QStringLiteral("shared schemas missing"));
    if (!p.iniciaDoModelo()) return falha(erro, QStringLiteral("schema not made"));
    aut = std::make_unique<kvtest::AutoridadeTeste>(schemas_);
    aut->inicia();
    kv::teste::defineEscalaPausasNFCe(1000);
    kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("ana"));
    emitirnfcefinalvenda = true;
    DefineSistemaEmExecucao(QStringLiteral("Frente de Caixa"));
    TesteInternetLigado = false;
    EstadoIbptax = QStringLiteral("SP");

    // The authority's services table and CA, and the schema set of the installation.
    const QString servicos = p.amb.pasta() + QStringLiteral("/servicos-teste.ini");
    QFile f(servicos);
    if (!f.open(QIODevice::WriteOnly)) return falha(erro, servicos);
    f.write(aut->tabelaServicos().toUtf8());
    f.close();
    ImplantacaoNFCe = TImplantacaoNFCe();
    ImplantacaoNFCe.ServicosNFCe = servicos;
    ImplantacaoNFCe.ArquivoCANFCe = aut->arquivoCA();
    InstalaServicosSchemas();  // the program's own schema package, as the program installs it
    if (!VerificaSchemas(true)) return falha(erro, QStringLiteral("schemas not installed"));

    // The consumer-note printer: a raw file target.
    kv::impressao::DefineLeitorCups({});
    kv::impressao::DefineAlvos({{QStringLiteral("NFCE"), TipoImpressora::Arquivo,
                                 p.amb.pasta() + QStringLiteral("/impressao/nfce/danfe.prn"), FormatoAlvo::Bruto},
                                {QStringLiteral("ARQUIVO PDF"), TipoImpressora::Arquivo,
                                 p.amb.pasta() + QStringLiteral("/impressao/pdf/danfe.pdf"), FormatoAlvo::Paginas}});
    ImpressoraNotaConsumidor = QStringLiteral("NFCE");

    if (!empresa()) return falha(erro, QStringLiteral("test certificate unreadable"));
    produtos();
    return true;
  }
  void encerra() {
    kv::teste::defineEscalaPausasNFCe(1);
    kv::impressao::DefineAlvos({});
    KvNFCe().NotasFiscais().Clear();
  }

  static bool falha(QString* erro, const QString& t) {
    if (erro) *erro = t;
    return false;
  }

  bool empresa() {
    const auto& ct = kvtest::certificadosTeste();
    p.executa("delete from empresa");
    p.executa(QStringLiteral(
                  "insert into empresa (descricao,cnpj,InscricaoEstadual,RazaoSocial,fantasia,Endereco,numero,bairro,"
                  "cidade,siglaestado,cep,telefone,NfceToken,NfceCSC,serienotafiscal,SpedContadorCnpj) values "
                  "('LOJA','11.222.333/0001-81','110.042.490.114','Mercearia Boa Vista Ltda','Boa Vista',"
                  "'Rua das Flores','100','Centro','Sao Paulo','SP','01001-000','(11) 3333-4444','1',%1,'1','')")
                  .arg(EntreAspas(QStringLiteral("A1B2C3D4E5F6G7H8"))));
    recnoEmpresa = p.valor("select recno from empresa where descricao='LOJA'");
    p.executa("delete from cidade");
    p.executa("insert into cidade (cidade,cidadecodigo) values ('Sao Paulo','3550308')");
    p.executa("delete from pais");
    p.executa("insert into pais (pais,codigo) values ('BRASIL','1058')");
    p.executa("delete from natureza");
    p.executa(
        "insert into natureza (codigo,descricao,contanaliticacontabil) values ('5102','VENDA DE MERCADORIA','1')");
    p.executa("update configgeral set caixacfopnfcecab='5102',cstipi='99',cstpis='49',cstcofins='49'");
    p.executa("delete from configfiscal");
    p.executa(QStringLiteral("insert into configfiscal (id_empresa,crt,nfceambiente,nfeambiente,nfceformaemissao,"
                             "nfcetipodanfe,senha,SSLType,cfopnfcecab,nfcencmpadraovenda,nfcecstpadraovenda) values "
                             "(%1,'3','1','1','0','3',%2,0,'5102','22021000','000')")
                  .arg(recnoEmpresa, EntreAspas(ct.senha)));
    QFile pfx(ct.pfxEmpresa());
    if (!pfx.open(QIODevice::ReadOnly)) return false;
    TZQuery q(&KvDb->Rede);
    q.SQL.SetText(QStringLiteral("update configfiscal set arquivo=:pfx where id_empresa=") + recnoEmpresa);
    q.ParamByName(QStringLiteral("pfx"))->SetAsBlob(pfx.readAll());
    q.ExecSQL();
    p.executa("delete from formapag");
    p.executa(
        "insert into formapag (descricao,tipopagamento,TefRedeCartao,cgc) values ('DINHEIRO','DINHEIRO','',''),"
        "('CARTÃO VISA CRÉDITO','CRÉDITO','REDE','01.425.787/0001-04'),('ELO DÉBITO','','REDE','01.425.787/0001-04')");
    p.executa("delete from cliente");
    p.executa("insert into cliente (fantasia,nome,cpf,codigo) values ('CONSUMIDOR','CONSUMIDOR FINAL','','000001')");
    p.executa("update contador set NumNotaFiscalConsumidorEletronica=0");
    return true;
  }

  void produtos() {
    p.executa("delete from estoque");
    p.executa(
        "insert into estoque (empresa,codigo,descricao,ncm,tipoproduto,ativo,tributaria,natureza,icms,piscst,cofcst,"
        "unidade) values ('LOJA','0001','Refrigerante cola 2L','22021000','produto','S','000','5102',18,'01','01','UN'),"
        "('LOJA','0002','Biscoito recheado 140g','19053100','produto','S','000','5102',18,'01','01','UN'),"
        "('LOJA','0003','Detergente neutro 500ml','34022000','produto','S','000','5102',18,'01','01','UN')");
  }

  // The stored sale Venda made the movement Numero kept in os (a DAV, a
  // service order), its note's register row following it.
  void paraOs(const QString& Venda, const QString& Numero) const {
    const QString de = EntreAspas(Venda), para = EntreAspas(Numero);
    p.executa(QStringLiteral("insert into os (empresa,numero,cliente,tipo,natureza,total,nf,modelo,serie,data,"
                             "maquina,emissao,cnf) select empresa,%1,cliente,'0',natureza,total,nf,modelo,serie,data,"
                             "maquina,emissao,cnf from venda where numero=%2")
                  .arg(para, de));
    p.executa(QStringLiteral("insert into osdet (empresa,numero,codigo,descricao,detalhada,unidade,qtde,precovenda,"
                             "total,natureza,sittrib,icms,piscst,cofcst,tipo,data) select empresa,%1,codigo,descricao,"
                             "detalhada,unidade,qtde,precovenda,total,natureza,sittrib,icms,piscst,cofcst,tipo,data "
                             "from vendadet where numero=%2")
                  .arg(para, de));
    for (const char* t : {"venda", "vendadet"})
      p.executa(QStringLiteral("delete from %1 where numero=%2").arg(QLatin1String(t), de));
    p.executa(QStringLiteral("update danfe set numero=%1 where numero=%2").arg(para, de));
  }

  // A stored sale as the till's payment posting leaves it: header, items, the till
  // movement and its receivable (paid on the spot).
  QString venda(int n, const QString& forma, int itens = 2, const QString& numeroDocumento = QString()) {
    const QString numero = QStringLiteral("VN-%1/a0").arg(n, 8, 10, QChar(u'0'));
    double total = 0;
    for (int i = 0; i < itens; ++i) {
      const int prod = i % 3 + 1;
      const double preco = 4.5 + prod;
      const double qtde = 1 + i % 2;
      total += preco * qtde;
      p.executa(
          QStringLiteral("insert into vendadet (empresa,numero,codigo,descricao,detalhada,unidade,qtde,precovenda,"
                         "total,natureza,sittrib,icms,piscst,cofcst,tipo,data) values ('LOJA',%1,'%2',"
                         "(select descricao from estoque where codigo='%2'),'','UN',%3,%4,%5,'5102','000',18,"
                         "'01','01','1',curdate())")
              .arg(EntreAspas(numero), CompletaZeros(prod, 4), NumeroSql(qtde), NumeroSql(preco),
                   NumeroSql(preco * qtde)));
    }
    p.executa(QStringLiteral("insert into venda (empresa,numero,cliente,tipo,natureza,total,descontototal,nf,modelo,"
                             "serie,data) values ('LOJA',%1,'CONSUMIDOR','1','5102',%2,0,'','','',curdate())")
                  .arg(EntreAspas(numero), NumeroSql(total)));
    p.executa(QStringLiteral("insert into caixa (NumeroCaixa,NumeroDocumento,Documento,FormaPagamento,Valor,Empresa,"
                             "DataEmissao) values ('a0','PRODUTO',%1,%2,%3,'LOJA',curdate())")
                  .arg(EntreAspas(numero + QStringLiteral("-F01")), EntreAspas(forma), NumeroSql(total)));
    p.executa(QStringLiteral("insert into recpag (empresa,documento,cliente,formapagamento,valorprevisto,"
                             "valororiginal,valorreal,datavencimento,datapagamento,datadocumento,tipo,"
                             "tipolancamento,numerodocumento) values ('LOJA',%1,'CONSUMIDOR',%2,%3,%3,%3,curdate(),"
                             "curdate(),curdate(),'4','NORMAL',%4)")
                  .arg(EntreAspas(numero + QStringLiteral("-F01")), EntreAspas(forma), NumeroSql(total),
                       EntreAspas(numeroDocumento)));
    return numero;
  }

  // The raw jobs the consumer-note printer received, in order.
  QList<QByteArray> trabalhos() const {
    QList<QByteArray> l;
    const QDir d(p.amb.pasta() + QStringLiteral("/impressao/nfce"));
    for (const QString& a : d.entryList({QStringLiteral("*.prn")}, QDir::Files, QDir::Name)) {
      QFile f(d.filePath(a));
      if (f.open(QIODevice::ReadOnly)) l << f.readAll();
    }
    return l;
  }

  // The note's qrCode text as the XML holds it.
  static QString qrDoXml(const QString& xml) {
    QString q = xml.section(QStringLiteral("<qrCode>"), 1).section(QStringLiteral("</qrCode>"), 0, 0);
    if (q.startsWith(QLatin1String("<![CDATA["))) q = q.mid(9, q.size() - 12);
    return q.replace(QLatin1String("&amp;"), QLatin1String("&"));
  }

  // An earlier note of the movement the authority did not authorise: its
  // register row (state Estado, note number Nota, no key nor XML unless given)
  // comes before the rows already written, which move to record numbers above 100.
  void notaAnteriorSemAutorizacao(const QString& numero, const QString& estado = QStringLiteral("Rejeitada"),
                                  const QString& nota = QStringLiteral("1"), const QString& chave = QString(),
                                  const QString& xml = QString()) {
    p.executa(QStringLiteral("update danfe set recno=recno+100 where numero='%1'").arg(numero));
    p.executa(QStringLiteral("insert into danfe (recno,empresa,numero,notafiscal,cliente,autorizacao,tiponfcnfe,danfe,"
                             "xmlx) values (1,'LOJA','%1','%2','CONSUMIDOR','%3','NFC',%4,%5)")
                  .arg(numero, nota, estado, chave.isEmpty() ? QStringLiteral("null") : u'\'' + chave + u'\'',
                       xml.isEmpty() ? QStringLiteral("null") : u'\'' + xml + u'\''));
  }

  QString xmlDe(const QString& numero) const {
    return p.valor(QStringLiteral("select xmlx from danfe where numero='%1'").arg(numero));
  }

  QString schemas_;
  kvtest::Partida p;
  std::unique_ptr<kvtest::AutoridadeTeste> aut;
  QString recnoEmpresa;
};

class NFCe : public ::testing::Test, public CenarioNFCe {
protected:
  void SetUp() override {
    if (kvtest::arquivoCompartilhado(QStringLiteral("schemas/nfe/PL_009_V4")).isEmpty())
      GTEST_SKIP() << "shared schemas missing";
    QString erro;
    ASSERT_TRUE(prepara(&erro)) << erro.toStdString();
  }
  void TearDown() override { encerra(); }

  kvtest::GuardaLogin login_;
  kvtest::GuardaGlobal nfce_{emitirnfcefinalvenda};
  kvtest::GuardaGlobal impressora_{ImpressoraNotaConsumidor};
  kvtest::GuardaGlobal internet_{TesteInternetLigado};
  kvtest::GuardaGlobal ibpt_{EstadoIbptax};
};

}  // namespace kvtest::nfce
