// The CT-e settings of a company on the test server: the settings file, the
// issuer and its tax regime from table empresa, the component configured with
// the company's certificate of configfiscal and sending to the test authority.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "db/KvConnect.h"
#include "db/KvSigilo.h"
#include "fiscal/KvDFeException.h"
#include "fiscal/cte/CteConfiguracao.h"
#include "fiscal/cte/DacteCTe.h"
#include "fiscal/cte/KvCTeServicos.h"
#include "fiscal/cte/tests/CTeTesteComum.h"
#include "fiscal/dfe/tests/autoridade/AutoridadeTeste.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvRelatorioPintor.h"
#include "tests/support/KvCertificadosTeste.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvTestPaths.h"

using namespace ctetela;

namespace {

class CteLoja : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    ASSERT_TRUE(p.iniciaDoModelo());
    p.executa("delete from empresa");
    p.executa(
        "insert into empresa (descricao,cnpj,InscricaoEstadual,RazaoSocial,fantasia,Endereco,numero,bairro,cidade,"
        "siglaestado,cep,FaxEstado,empresasimplesnacional) values ('TRANSP','11.222.333/0001-81','096/0000000',"
        "'Transportes Kelvor Ltda','Kelvor Cargas','Av. Ipiranga','1000','Azenha','Porto Alegre','RS','90160-093',"
        "'(51) 3333-4444','T')");
    const QString recno = p.valor("select recno from empresa where descricao='TRANSP'");
    p.executa("delete from configfiscal");
    TZQuery q(&KvDb->Rede);
    q.SQL.SetText(QStringLiteral("insert into configfiscal (id_empresa,arquivo,senha,SSLLib) values (:e,:a,:s,4)"));
    QFile pfx(kvtest::certificadosTeste().pfxEmpresa());
    ASSERT_TRUE(pfx.open(QIODevice::ReadOnly));
    q.ParamByName(QStringLiteral("e"))->SetAsString(recno);
    q.ParamByName(QStringLiteral("a"))->SetAsBlob(pfx.readAll());
    q.ParamByName(QStringLiteral("s"))->SetAsString(ProtegeSegredo(kvtest::certificadosTeste().senha));
    q.ExecSQL();
    p.executa("delete from cidade");
    p.executa("insert into cidade (cidade,cidadecodigo) values ('Porto Alegre','4314902')");
  }
  kvtest::Partida p;
  kvtest::GuardaLogin login;
  QTemporaryDir pasta;
};

TEST_F(CteLoja, ArquivoDeConfiguracaoPorEmpresa) {
  // A company without a section: the defaults.
  const ConfiguracaoEmpresaCTe nova = LeConfiguracaoCTe(pasta.path(), QStringLiteral("TRANSP"));
  EXPECT_EQ(nova.FormaEmissao, 0);
  EXPECT_EQ(nova.Ambiente, 0);
  EXPECT_EQ(nova.DACTE, 0);
  EXPECT_TRUE(nova.Salvar);
  EXPECT_TRUE(nova.PathSalvar.isEmpty());
  EXPECT_TRUE(nova.NumSerie.isEmpty());
  EXPECT_FALSE(nova.ContingenciaDataHora.isValid());

  // Proxy and SMTP kept apart, passwords never in clear, every key back.
  ConfiguracaoEmpresaCTe c = nova;
  c.FormaEmissao = 3;
  c.Ambiente = 1;
  c.DACTE = 1;
  c.ProxyHost = QStringLiteral("proxy.local");
  c.ProxyUsuario = QStringLiteral("pxuser");
  c.ProxySenha = QStringLiteral("segredo-do-proxy");
  c.SmtpHost = QStringLiteral("smtp.local");
  c.SmtpPorta = QStringLiteral("587");
  c.SmtpUsuario = QStringLiteral("mailuser");
  c.SmtpSenha = QStringLiteral("segredo-do-smtp");
  c.ContingenciaMotivo = QStringLiteral("Problemas técnicos com o autorizador");
  c.ContingenciaDataHora = QDateTime(QDate(2026, 12, 17), QTime(8, 15, 30));
  c.Mensagem = QStringLiteral("Segue o CT-e.\r\nAtenciosamente");
  ASSERT_TRUE(GravaConfiguracaoCTe(pasta.path(), QStringLiteral("TRANSP"), c));
  const ConfiguracaoEmpresaCTe l = LeConfiguracaoCTe(pasta.path(), QStringLiteral("TRANSP"));
  EXPECT_EQ(l.FormaEmissao, 3);
  EXPECT_EQ(l.Ambiente, 1);
  EXPECT_EQ(l.DACTE, 1);
  EXPECT_EQ(l.ProxyHost, QStringLiteral("proxy.local"));
  EXPECT_EQ(l.ProxyUsuario, QStringLiteral("pxuser"));
  EXPECT_EQ(l.ProxySenha, QStringLiteral("segredo-do-proxy"));
  EXPECT_EQ(l.SmtpHost, QStringLiteral("smtp.local"));
  EXPECT_EQ(l.SmtpPorta, QStringLiteral("587"));
  EXPECT_EQ(l.SmtpUsuario, QStringLiteral("mailuser"));
  EXPECT_EQ(l.SmtpSenha, QStringLiteral("segredo-do-smtp"));
  EXPECT_EQ(l.ContingenciaMotivo, c.ContingenciaMotivo);
  EXPECT_EQ(l.ContingenciaDataHora, c.ContingenciaDataHora);
  EXPECT_EQ(l.Mensagem, c.Mensagem);
  QFile f(ArquivoConfiguracaoCTe(pasta.path()));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray texto = f.readAll();
  EXPECT_FALSE(texto.contains("segredo-do-proxy"));
  EXPECT_FALSE(texto.contains("segredo-do-smtp"));
  EXPECT_FALSE(texto.contains("Caminho="));
  EXPECT_FALSE(texto.contains("Senha="));
  f.close();

  // No company chosen: nothing written, the Part's message.
  QString erro;
  EXPECT_FALSE(GravaConfiguracaoCTe(pasta.path(), QString(), c, &erro));
  EXPECT_EQ(erro, QStringLiteral(", selecione uma empresa!"));
  QFile de_novo(ArquivoConfiguracaoCTe(pasta.path()));
  ASSERT_TRUE(de_novo.open(QIODevice::ReadOnly));
  EXPECT_EQ(de_novo.readAll(), texto);

  // The expiry warning: at 9 days, not at 11.
  const QDate hoje(2026, 12, 17);
  EXPECT_FALSE(AvisoVencimentoCTe(hoje.addDays(9), hoje).isEmpty());
  EXPECT_TRUE(AvisoVencimentoCTe(hoje.addDays(11), hoje).isEmpty());

  // The forms of emission as the key writes them.
  const int tipos[] = {1, 4, 5, 7, 8};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(TipoEmissaoDaForma(i), tipos[i]);
}

TEST_F(CteLoja, EmitenteDaEmpresaEComponenteConfiguradoEnviam) {
  const EmitenteEmpresaCTe e = LeEmitenteCTe(&KvDb->Rede, QStringLiteral("TRANSP"));
  ASSERT_TRUE(e.Achou);
  EXPECT_EQ(e.Emitente.CNPJ, QStringLiteral("11222333000181"));
  EXPECT_EQ(e.Emitente.cMun, 4314902);
  EXPECT_EQ(e.Emitente.CRT, 1);
  EXPECT_FALSE(LeEmitenteCTe(&KvDb->Rede, QStringLiteral("NENHUMA")).Achou);

  kvtest::AutoridadeTeste aut(kvtest::arquivoCompartilhado(QStringLiteral("schemas/nfe/PL_009_V4")));
  aut.defineEsquemasCTe(kvtest::cte::pastaSchemasCTe());
  aut.inicia();
  cte::TKvCTe comp;
  ConfiguracaoEmpresaCTe c;
  c.Ambiente = 1;
  // An empty schema field gives the program folder's "cte/schemas".
  ConfiguraComponenteCTe(comp, c, e.Emitente.UF, pasta.path(), QString(), &KvDb->Rede, QStringLiteral("TRANSP"));
  EXPECT_EQ(comp.Config.PastaSchemas, QDir(pasta.path()).filePath(QStringLiteral("cte/schemas")));
  const QDate validade = ConfiguraComponenteCTe(comp, c, e.Emitente.UF, pasta.path(),
                                                kvtest::cte::pastaSchemasCTe(), &KvDb->Rede, QStringLiteral("TRANSP"));
  EXPECT_TRUE(validade.isValid());
  EXPECT_EQ(comp.Config.Ambiente, 2);
  comp.Config.TabelaServicos = aut.tabelaServicosCTe();
  comp.SSL.ArquivoCA = aut.arquivoCA();
  comp.Config.Salvar = false;

  cte::Conhecimento k = kvtest::cte::conhecimentoCompleto();
  k.emit = e.Emitente;
  comp.Conhecimentos = {k};
  comp.GerarEAssinar();
  ASSERT_TRUE(comp.Enviar()) << comp.Resposta.xMotivo.toStdString();

  // The same company outside the Simples Nacional: refused, nothing sent.
  p.executa("update empresa set empresasimplesnacional='F'");
  k.emit = LeEmitenteCTe(&KvDb->Rede, QStringLiteral("TRANSP")).Emitente;
  EXPECT_EQ(k.emit.CRT, 3);
  comp.Conhecimentos = {k};
  aut.limpaRequisicoes();
  try {
    comp.GerarEAssinar();
    ADD_FAILURE() << "gerou o CT-e de empresa fora do Simples";
  } catch (const EKvDFeException& x) {
    EXPECT_TRUE(QString::fromUtf8(x.what()).contains(QStringLiteral("não é informado nesta tela"))) << x.what();
  }
  EXPECT_TRUE(aut.requisicoes().empty());
}

}  // namespace

namespace {

int rodaCteTeste(const QString& programa, const QStringList& args, QString* saida = nullptr) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(programa, args);
  p.waitForFinished(120000);
  if (saida) *saida = QString::fromUtf8(p.readAll());
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QStringList textosDacte(const kv::rel::Paginas& p) {
  QStringList t;
  for (const auto& pg : p.Lista)
    for (const auto& i : pg.Itens) t << i.Texto;
  return t;
}

TEST(Dacte, OrientacaoMarcasEFolhasDeContinuacao) {
  cte::Conhecimento c = kvtest::cte::conhecimentoCompleto();
  ASSERT_TRUE(cte::GerarXmlCTe(c));
  OpcoesDacte o;
  kv::rel::Paginas r = PaginasDacte(c, o);
  ASSERT_EQ(r.Quantidade(), 1);
  EXPECT_LT(r.Lista[0].Largura, r.Lista[0].Altura);
  EXPECT_TRUE(textosDacte(r).contains(QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL")));
  EXPECT_FALSE(textosDacte(r).contains(QStringLiteral("CT-e CANCELADO")));
  EXPECT_TRUE(textosDacte(r).contains(QStringLiteral("Tomador & Cia")));
  o.Paisagem = true;
  o.Cancelado = true;
  c.tpAmb = 1;
  r = PaginasDacte(c, o);
  EXPECT_GT(r.Lista[0].Largura, r.Lista[0].Altura);
  EXPECT_TRUE(textosDacte(r).contains(QStringLiteral("CT-e CANCELADO")));
  EXPECT_FALSE(textosDacte(r).contains(QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL")));
  // Nothing of the bill reaches the band of the foot's marks, in either orientation.
  for (bool paisagem : {false, true}) {
    o.Paisagem = paisagem;
    r = PaginasDacte(c, o);
    for (const auto& pg : r.Lista)
      for (const auto& i : pg.Itens)
        if (i.Elemento != QLatin1String("Marca") && !i.Texto.startsWith(QStringLiteral("Folha ")))
          EXPECT_LE(i.Ret.bottom(), pg.Altura - 60) << paisagem << " " << i.Texto.toStdString();
  }
  // 300 NF-e keys: every one printed, none below the page's foot, in both orientations.
  c.nfes.resize(300, c.nfes.front());
  for (bool paisagem : {false, true}) {
    o.Paisagem = paisagem;
    r = PaginasDacte(c, o);
    ASSERT_GT(r.Quantidade(), 1);
    int chaves = 0;
    for (const auto& pg : r.Lista)
      for (const auto& i : pg.Itens) {
        EXPECT_LE(i.Ret.bottom(), pg.Altura) << i.Texto.toStdString();
        if (i.Texto.startsWith(QStringLiteral("NF-e  "))) ++chaves;
      }
    EXPECT_EQ(chaves, 300);
    EXPECT_TRUE(textosDacte(r).contains(QStringLiteral("Folha %1/%1").arg(r.Quantidade())));
  }
  // The cancellation's print.
  cte::EventoCTe e;
  e.chCTe = c.chave;
  e.xJust = QStringLiteral("Frete desfeito pelo cliente");
  e.nProtEvento = QStringLiteral("143260000000009");
  r = PaginasEventoCTe(e, &c, {});
  EXPECT_TRUE(textosDacte(r).contains(QStringLiteral("EVENTO DE CANCELAMENTO DO CT-e")));
  EXPECT_TRUE(textosDacte(r).contains(QStringLiteral("Frete desfeito pelo cliente")));
}

TEST(Dacte, PdfSaoEComCodigoDeBarrasEQrCodeLegiveis) {
  kv::rel::InstalaSaidaRelatorio();
  QTemporaryDir pasta;
  cte::Conhecimento c = kvtest::cte::conhecimentoCompleto();
  ASSERT_TRUE(cte::GerarXmlCTe(c));
  for (bool paisagem : {false, true}) {
    TKvCTeDACTe d;
    d.Opcoes.Paisagem = paisagem;
    d.ArquivoPdf = pasta.filePath(paisagem ? QStringLiteral("paisagem.pdf") : QStringLiteral("retrato.pdf"));
    d.ImprimirDACTE(c);
    QString saida;
    EXPECT_EQ(rodaCteTeste(QStringLiteral("qpdf"), {QStringLiteral("--check"), d.ArquivoPdf}, &saida), 0)
        << saida.toStdString();
    const QString prefixo = pasta.filePath(paisagem ? QStringLiteral("p") : QStringLiteral("r"));
    ASSERT_EQ(rodaCteTeste(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"),
                                                         QStringLiteral("-png"), d.ArquivoPdf, prefixo}),
              0);
    const QString png = QDir(pasta.path())
                            .entryList({QFileInfo(prefixo).fileName() + QStringLiteral("*.png")})
                            .value(0);
    if (!qEnvironmentVariable("KV_CAPTURA_TELAS").isEmpty())
      QFile::copy(QDir(pasta.path()).filePath(png),
                  qEnvironmentVariable("KV_CAPTURA_TELAS") + QStringLiteral("/dacte-") + png);
    rodaCteTeste(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QDir(pasta.path()).filePath(png)}, &saida);
    EXPECT_TRUE(saida.contains(QStringLiteral("CODE-128:") + c.chave)) << paisagem << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("QR-Code:https://dfe-portal.svrs.rs.gov.br/cte/qrCode?chCTe=") + c.chave))
        << paisagem << saida.toStdString();
  }
}

}  // namespace
