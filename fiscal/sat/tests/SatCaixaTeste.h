/*
 * Builds a complete point-of-sale situation in which tests can issue fiscal receipts and read the
 * outcome. The scenario class owns a database, a temporary folder and the device options, and the
 * googletest fixture runs its setup before the test body and its cleanup after. A test stores a
 * sale, passes the returned number to the emission method, then looks at the result flag, the
 * collected log, the last sent text, the database rows or the printed file. Setup has to come
 * first, because the configuration file is filled from paths and device options that it sets.
 */
#pragma once
// The till's CF-e against the test SAT library: a shop database from the template
// with a company the test device is activated for, products, a paid sale as the
// till's posting stores it, the test device in a folder of the test's own and the
// workstation's KelvorSatConfig.ini pointing at the test library, the extract
// printed as ESC/POS into a file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/EstruturaTabelas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/sat/KvSAT.h"
#include "fiscal/sat/SatCFeVenda.h"
#include "fiscal/sat/SatConfiguracao.h"
#include "fiscal/sat/SatExtrato.h"
#include "fiscal/sat/tests/satteste/MotorSATTeste.h"
#include "platform/KvArquivos.h"
#include "platform/KvEscPos.h"
#include "tests/support/KvCertificadosTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace kvtest::sat {

// An unopenable file gives an empty array, so a missing file and an empty one look the same to the
// caller.
inline QByteArray bytesDoArquivoSat(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class CenarioSatCaixa {
public:
  bool prepara(QString* erro) {
    if (!p.iniciaDoModelo()) return falha(erro, QStringLiteral("schema not made"));
    kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("ana"));
    DefineSistemaEmExecucao(QStringLiteral("Frente de Caixa"));
    EstadoIbptax = QStringLiteral("SP");
    const auto& certs = kvtest::certificadosTeste();
    // The device folder reaches three places: the options, the prepared device and the environment
    // variable. They must agree, so the options are filled before PrepararDispositivo runs.
    aparelho = tmp.filePath(QStringLiteral("aparelho"));
    opcoes.pasta = aparelho;
    opcoes.certificado = certs.pfxEmpresa();
    opcoes.senhaCertificado = certs.senha;
    kvsatteste::PrepararDispositivo(opcoes);
    qputenv("KV_SAT_TESTE_PASTA", aparelho.toUtf8());
    extrato = tmp.filePath(QStringLiteral("extrato.prn"));

    // The template's own rows are deleted before each insert, so a test sees just the companies,
    // payment forms, customers and products listed here.
    p.executa("delete from empresa");
    p.executa("insert into empresa (descricao,cnpj,InscricaoEstadual,inscricaomunicipal,RazaoSocial,fantasia,cidade,"
              "siglaestado) values ('LOJA','11.222.333/0001-81','111.111.111.111','','Mercearia Boa Vista Ltda',"
              "'Boa Vista','Sao Paulo','SP')");
    p.executa("update configgeral set caixacfopnfcecab='5102',cstpis='49',cstcofins='49'");
    p.executa("delete from formapag");
    p.executa("insert into formapag (descricao,tipopagamento) values ('DINHEIRO','DINHEIRO'),"
              "('CARTÃO VISA CRÉDITO','crédito')");
    p.executa("delete from cliente");
    p.executa("insert into cliente (fantasia,nome,cpf,codigo) values ('CONSUMIDOR','CONSUMIDOR FINAL','','000001')");
    p.executa("delete from estoque");
    p.executa("insert into estoque (empresa,codigo,descricao,ncm,tipoproduto,ativo,tributaria,natureza,icms,piscst,"
              "cofcst,unidade) values ('LOJA','0001','Refrigerante cola 2L','22021000','produto','S','0102','5102',0,"
              "'49','49','UN'),('LOJA','0002','Biscoito recheado 140g','19053100','produto','S','0102','5102',0,"
              "'49','49','UN')");
    // Comes after the paths and device options are set, since the file takes its port, activation
    // code and signature from them.
    escreveConfiguracao();
    return true;
  }
  // The environment variable and the configuration file would outlive the test, unlike the
  // temporary folder. googletest calls TearDown even when SetUp fails, so both steps must cope
  // with nothing having been set yet.
  void encerra() {
    qunsetenv("KV_SAT_TESTE_PASTA");
    QFile::remove(ArquivoConfiguracaoSat());
  }
  // Returns false so that a caller can store the message and leave in one statement; erro may be
  // null.
  static bool falha(QString* erro, const QString& t) {
    if (erro) *erro = t;
    return false;
  }

  // The workstation's file: the test library, Simples Nacional, the extract as
  // ESC/POS into a file. Extra lines go at the end of their sections.
  void escreveConfiguracao(int ambiente = 1, const QString& extraSat = QString()) const {
    QFile f(ArquivoConfiguracaoSat());
    // ASSERT_TRUE needs a void method and leaves only this one. When called through SetUp, the
    // recorded fatal failure still keeps the test body from running.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Each arg call fills the lowest markers left: the first takes %1 to %3, ambiente takes %4,
    // the last takes %5 to %7, whatever their position in the text. extraSat therefore must not
    // contain a marker such as %4, and each of its lines needs its own \r\n, or [SwH] would join
    // the last one.
    f.write(QStringLiteral("[SAT]\r\nModelo=1\r\nArqLog=sat.log\r\nNomeDLL=%1\r\nCodigoAtivacao=%2\r\nNumeroCaixa=1\r\n"
                           "versaoDadosEnt=0.08\r\nSalvarCFe=0\r\nSalvarCFeCanc=0\r\nSalvarEnvio=0\r\n%3"
                           "[SwH]\r\nCNPJ=%6\r\nAssinatura=%7\r\n[LOJA]\r\nAmbiente=%4\r\nRegTributario=0\r\nserienota=7\r\n"
                           "[PosPrinter]\r\nModelo=1\r\nPorta=%5\r\nColunas=48\r\n[Fortes]\r\nUsarFortes=0\r\n")
                .arg(QStringLiteral(KV_SAT_BIBLIOTECA), opcoes.codigoAtivacao, extraSat)
                .arg(ambiente)
                .arg(extrato, opcoes.cnpjSoftwareHouse, opcoes.signAC)
                .toUtf8());
  }

  // A stored paid sale: two items (2 x 10,00 and 1 x 5,50), paid in Forma.
  QString venda(int n, const QString& forma = QStringLiteral("DINHEIRO")) {
    // Pads n with zeros to eight digits: 7 gives VN-00000007/a0. Rows are only added, so each sale
    // in a test needs its own n.
    const QString numero = QStringLiteral("VN-%1/a0").arg(n, 8, 10, QChar(u'0'));
    p.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,descricao,unidade,qtde,precovenda,total,"
                             "natureza,sittrib,icms,piscst,cofcst,tipo,data) values "
                             "('LOJA',%1,'0001','Refrigerante cola 2L','UN',2,10,20,'5102','0102',0,'49','49','1',"
                             "curdate()),('LOJA',%1,'0002','Biscoito recheado 140g','UN',1,5.5,5.5,'5102','0102',0,"
                             "'49','49','1',curdate())")
                  .arg(EntreAspas(numero)));
    // The total must match the items above: 2 x 10 + 1 x 5.5 = 25.5, the same amount the payment
    // row carries.
    p.executa(QStringLiteral("insert into venda (empresa,numero,cliente,tipo,natureza,total,descontototal,nf,modelo,"
                             "serie,data) values ('LOJA',%1,'CONSUMIDOR','1','5102',25.5,0,'','','',curdate())")
                  .arg(EntreAspas(numero)));
    // The payment is tied to the sale by its document, the sale number plus -F01.
    p.executa(QStringLiteral("insert into recpag (empresa,documento,cliente,formapagamento,valorprevisto,"
                             "valororiginal,valorreal,datavencimento,datapagamento,datadocumento,tipo,"
                             "tipolancamento) values ('LOJA',%1,'CONSUMIDOR',%2,25.5,25.5,25.5,curdate(),curdate(),"
                             "curdate(),'4','NORMAL')")
                  .arg(EntreAspas(numero + QStringLiteral("-F01")), EntreAspas(forma)));
    return numero;
  }

  // One emission as the SAT window runs it.
  bool emite(const QString& numero, const QString& cpf = QString(), const SessaoPrograma& sessao = SessaoDoPrograma()) {
    // Fresh objects for each emission. The lambdas capture them by reference, so extratos and sat
    // are declared before t and outlive it.
    TKvSAT sat;
    ExtratosSat extratos;
    TrabalhoSat t(sat, sessao);
    // t.Config is read when the callback runs, not when it is assigned here.
    t.ConfigurarImpressao = [&] { extratos.Configura(t.Config, sat); };
    t.Log = [this](const QString& l) { log << l; };
    const bool r = EmitirCFe(t, QStringLiteral("venda"), QStringLiteral("LOJA"), numero, QString(), cpf);
    // Kept even when the emission returns false, so a test can inspect what a failed attempt left;
    // log, by contrast, grows over successive emissions.
    ultimoEnviado = t.VendaEnviar;
    return r;
  }

  // A session of workstation "07" for company LOJA, the SAT rows of the activity
  // log cleared first; autoresSat() gives the user and company of those written after.
  SessaoPrograma sessaoDaEstacao07() const {
    // The log table's name is worked out from the server's time, here and again in autoresSat.
    p.executa("delete from " + NomeTabelaLog(AgoraServidor()) + " where operacao like 'SAT%'");
    SessaoPrograma s = SessaoDoPrograma();
    s.Empresa = QStringLiteral("LOJA");
    s.Maquina = QStringLiteral("07");
    return s;
  }
  QStringList autoresSat() const {
    // Each entry has the form user|company, and distinct folds repeated rows into one.
    return p.linhas("select distinct concat(usuario,'|',empresa) from " + NomeTabelaLog(AgoraServidor()) +
                    " where operacao like 'SAT%'");
  }

  // One column of the sale's DanfeCFe row.
  QString cfe(const QString& numero, const QString& coluna) const {
    // coluna goes into the SQL as it stands, so an expression such as count(*) works too; numero
    // is put between plain quotes and must hold no apostrophe.
    return p.valor(QStringLiteral("select %1 from danfecfe where numero='%2'").arg(coluna, numero));
  }

  kvtest::Partida p;
  QTemporaryDir tmp;
  QString aparelho, extrato;
  // Shared by the device and the configuration file, which keeps the activation code the same on
  // both sides.
  kvsatteste::OpcoesDispositivo opcoes;
  QStringList log;
  QString ultimoEnviado;
};

class SatCaixa : public ::testing::Test, public CenarioSatCaixa {
protected:
  void SetUp() override {
    QString erro;
    ASSERT_TRUE(prepara(&erro)) << erro.toStdString();
  }
  void TearDown() override { encerra(); }

  // Members are built before SetUp runs, so the guards exist before prepara changes the login, and
  // they are destroyed after TearDown but before the scenario's database and folder.
  kvtest::GuardaLogin login_;
  kvtest::GuardaGlobal sat_{emitircfesatfinalvenda};
  kvtest::GuardaGlobal modelo_{modelodocfiscalcx};
  kvtest::GuardaGlobal cfop_{CaixaCfopNfcecab};
};

}  // namespace kvtest::sat
