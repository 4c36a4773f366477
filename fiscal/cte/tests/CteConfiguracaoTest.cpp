// The CT-e settings of a company on the test server: the settings file, the
// issuer and its tax regime from table empresa, the component configured with
// the company's certificate of configfiscal and sending to the test authority.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "app/core/FrmVariaveis.h"
#include "common/UntFuncoesGenericas_Email.h"
#include "db/KvConnect.h"
#include "db/KvSigilo.h"
#include "db/TravaRede.h"
#include "fiscal/KvDFeException.h"
#include "fiscal/cte/CteConfiguracao.h"
#include "fiscal/cte/CteMontagem.h"
#include "fiscal/cte/CteOperacoes.h"
#include "fiscal/cte/DacteCTe.h"
#include "fiscal/cte/KvCTeServicos.h"
#include "fiscal/cte/tests/CTeTesteComum.h"
#include "fiscal/cte/tests/CteLojaTeste.h"
#include "fiscal/mdfe/MdfeMontagem.h"
#include "fiscal/dfe/tests/autoridade/AutoridadeTeste.h"
#include "fiscal/gui/CTeConfiguracao.h"
#include "platform/gui/KvDialogoGui.h"
#include "fiscal/mdfe/tests/MDFeTesteComum.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvZip.h"
#include "platform/gui/KvRelatorioPintor.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvCertificadosTeste.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvRelogioTeste.h"
#include "tests/support/KvTestPaths.h"

using namespace ctetela;

namespace {

class CteLoja : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    ASSERT_TRUE(p.iniciaDoModelo());
    kvtest::cte::preparaEmpresaCTe(p);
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

namespace {

using ctetela::DadosMontagemCTe;

class CteMontagemTeste : public CteLoja {
protected:
  void SetUp() override {
    CteLoja::SetUp();
    if (HasFatalFailure()) return;
    kvtest::cte::preparaCadastrosCTe(p);
    dados.Emitente = ctetela::LeEmitenteCTe(&KvDb->Rede, QStringLiteral("TRANSP")).Emitente;
    dados.UfWebService = QStringLiteral("RS");
    dados.VersaoPrograma = QStringLiteral("4.95.0");
    dados.Apelido = QStringLiteral("ana");
  }
  // A bill with every list.
  void conhecimento(int id, const QString& tomador = QStringLiteral("Outros"),
                    const QString& fantasiaTomador = QStringLiteral("TOMA")) {
    kvtest::cte::conhecimentoCTe(p, id, tomador, fantasiaTomador);
  }
  DadosMontagemCTe dados;
};

TEST_F(CteMontagemTeste, ConhecimentoDasTabelasValidaAssinaEGravaAChave) {
  conhecimento(1);
  cte::TKvCTe comp;
  ctetela::ConfiguraComponenteCTe(comp, dados.Configuracao, QStringLiteral("RS"), pasta.path(),
                                  kvtest::cte::pastaSchemasCTe(), &KvDb->Rede, QStringLiteral("TRANSP"));
  comp.Config.Ambiente = 2;
  ASSERT_TRUE(ctetela::GerarCTe(&KvDb->Rede, comp, dados, 1));
  const cte::Conhecimento& c = comp.Conhecimentos.front();
  EXPECT_EQ(p.valor("select CHV_CTe from danfecte where id_cte=1"), c.chave);
  const QString xml = p.valor("select xml from danfecte where id_cte=1");
  EXPECT_EQ(xml, c.xml);
  QString saida;
  EXPECT_TRUE(kvtest::mdfe::xmllintAceita(xml.toUtf8(),
                                          QDir(kvtest::cte::pastaSchemasCTe()).filePath(QStringLiteral("cte_v4.00.xsd")),
                                          &saida))
      << saida.toStdString();
  EXPECT_TRUE(kvtest::mdfe::xmlsec1Aceita(xml.toUtf8(), QStringLiteral("infCte")));
  // What the tables gave.
  EXPECT_EQ(c.natOp, QStringLiteral("Prestação de serviço de transporte"));
  EXPECT_EQ(c.toma, 4);
  EXPECT_EQ(c.tomador.xFant, QStringLiteral("TOMA"));
  EXPECT_EQ(c.rem.CNPJCPF, QStringLiteral("12345678909"));
  EXPECT_TRUE(c.rem.IE.isEmpty());
  EXPECT_EQ(c.receb.ender.cPais, 1058);  // a country missing from the table
  ASSERT_EQ(c.nfes.size(), 1u);          // the model-57 reference left out
  ASSERT_EQ(c.nfes[0].unidades.size(), 1u);
  EXPECT_EQ(c.nfes[0].unidades[0].lacres, QStringList{QStringLiteral("L100")});
  EXPECT_EQ(c.nfes[0].unidades[0].cargas.at(0).lacres, QStringList{QStringLiteral("C200")});
  ASSERT_EQ(c.veiculos.size(), 2u);
  EXPECT_TRUE(c.veiculos[0].proprio);
  EXPECT_FALSE(c.veiculos[1].proprio);
  // The wheel set, the body and the owner's kind by their names in the register.
  EXPECT_EQ(c.veiculos[0].tpRod, 1);       // Truck
  EXPECT_EQ(c.veiculos[0].tpCar, 1);       // Aberta
  EXPECT_EQ(c.veiculos[0].propTpProp, 2);  // none named: Outros
  EXPECT_EQ(c.veiculos[1].tpRod, 0);       // none named: not applicable
  EXPECT_EQ(c.veiculos[1].tpCar, 5);       // Sider
  EXPECT_EQ(c.veiculos[1].propTpProp, 1);  // TAC independente
  EXPECT_EQ(c.entrega.tipoData, 4);
  EXPECT_EQ(c.entrega.tipoHora, 1);
  EXPECT_EQ(c.infQ.size(), 2u);
  EXPECT_EQ(c.valesPedagio.size(), 1u);
  EXPECT_EQ(c.motoristas.size(), 1u);
  EXPECT_EQ(c.lacresRodo, QStringList{QStringLiteral("LR1")});
  EXPECT_EQ(c.autXML, QStringList{QStringLiteral("12345678909")});
  EXPECT_TRUE(c.lotacao);
  EXPECT_EQ(c.dPrev, QDate(2026, 12, 20));
  // No such bill: false, the list empty.
  EXPECT_FALSE(ctetela::GerarCTe(&KvDb->Rede, comp, dados, 99));
  EXPECT_TRUE(comp.Conhecimentos.empty());
}

TEST_F(CteMontagemTeste, TomadorETiposDeEntregaComoTabelaDeCasos) {
  struct Caso {
    const char* tomador;
    const char* fantasia;
    int toma;
    bool toma4Preenchido;
  };
  const Caso casos[] = {{"Remetente", "", 0, false},   {"Expedidor", "", 1, false}, {"Recebedor", "", 2, false},
                        {"Destinatário", "", 3, false}, {"Outros", "TOMA", 4, true},  {"Outros", "", 4, false},
                        {"Qualquer", "", -1, false}};
  int id = 10;
  for (const Caso& k : casos) {
    conhecimento(++id, QString::fromUtf8(k.tomador), QString::fromUtf8(k.fantasia));
    cte::Conhecimento c;
    ASSERT_TRUE(ctetela::MontaConhecimento(&KvDb->Rede, dados, id, 2, c));
    EXPECT_EQ(c.toma, k.toma) << k.tomador;
    EXPECT_EQ(c.tomador.preenchido(), k.toma4Preenchido) << k.tomador << k.fantasia;
  }
  struct Entrega {
    const char* texto;
    int data, hora;
  };
  const Entrega entregas[] = {{"", 0, 5},           {"SEM DATA", 0, -1},     {"na data", 1, -1},
                              {"ATÉ DATA", 2, -1},  {"APARTIR DA DATA", 3, -1}, {"NÃO INFORMADO", 5, 5},
                              {"outra", -1, -1}};
  for (const Entrega& e : entregas) {
    EXPECT_EQ(ctetela::CodigoTipoData(QString::fromUtf8(e.texto)), e.data) << e.texto;
    if (e.hora != -1 || QString::fromUtf8(e.texto).isEmpty())
      EXPECT_EQ(ctetela::CodigoTipoHora(QString::fromUtf8(e.texto)), e.hora) << e.texto;
  }
  EXPECT_EQ(ctetela::CodigoModalCTe(QStringLiteral("Aquaviário")), 3);
  EXPECT_EQ(ctetela::CodigoModalCTe(QStringLiteral("rodoviário")), -1);
  EXPECT_EQ(ctetela::CodigoUnidadeMedida(QStringLiteral("litros")), 4);
}

// A party's trade name another shop's customer bears too (entered first): the
// bill of TRANSP goes to TRANSP's customer, where it carried that one's CNPJ,
// name and address; a name of no TRANSP customer takes the first entered.
TEST_F(CteMontagemTeste, PartesSaoOsClientesDaEmpresaDoConhecimento) {
  p.executa("update cliente set recno=recno+1000");
  p.executa("update cliente set empresa='TRANSP' where fantasia='DEST'");
  p.executa("insert into cliente (recno,fantasia,nome,cgc,endereco,uf,cidade,empresa) values "
            "(1,'DEST','Outro Destino Ltda','99.888.777/0001-66','Rua Z','RS','Porto Alegre','OUTRA'),"
            "(2,'REC','Outro Recebedor','88.777.666/0001-55','Rua Y','RS','Porto Alegre','OUTRA')");
  conhecimento(30);
  cte::Conhecimento c;
  ASSERT_TRUE(ctetela::MontaConhecimento(&KvDb->Rede, dados, 30, 2, c));
  EXPECT_EQ(c.dest.xNome, QStringLiteral("Destinatário Ltda"));
  EXPECT_EQ(c.dest.CNPJCPF, QStringLiteral("55666777000181"));
  EXPECT_EQ(c.dest.ender.xLgr, QStringLiteral("Rua D"));
  EXPECT_EQ(c.receb.xNome, QStringLiteral("Outro Recebedor"));
}

// Another shop's customers bear the names of the bill's parties (entered first,
// of other documents and towns): the bill carries the parties of its company,
// where it carried the other shop's CNPJ and address; a name only the other
// shop's customer bears is still that customer.
TEST_F(CteMontagemTeste, PartesDaEmpresaDoConhecimento) {
  p.executa("update cliente set empresa='TRANSP'");
  p.executa("update cliente set recno=recno+100000");
  p.executa(
      "insert into cliente (fantasia,nome,cgc,cidade,uf,empresa,recno) values "
      "('TOMA','Outro Tomador','11.111.111/0001-91','Curitiba','PR','FILIAL',1),"
      "('DEST','Outro Destino','11.111.111/0001-91','Curitiba','PR','FILIAL',2),"
      "('SOFILIAL','Só da Filial','22.333.444/0001-81','Curitiba','PR','FILIAL',3)");
  conhecimento(30);
  cte::Conhecimento c;
  ASSERT_TRUE(ctetela::MontaConhecimento(&KvDb->Rede, dados, 30, 2, c));
  EXPECT_EQ(c.tomador.xNome, "Tomador & Cia");
  EXPECT_EQ(c.tomador.CNPJCPF, "33444555000181");
  EXPECT_EQ(c.dest.xNome, "Destinatário Ltda");
  EXPECT_EQ(c.dest.ender.xMun, "São Paulo");
  conhecimento(31, QStringLiteral("Outros"), QStringLiteral("SOFILIAL"));
  ASSERT_TRUE(ctetela::MontaConhecimento(&KvDb->Rede, dados, 31, 2, c));
  EXPECT_EQ(c.tomador.xNome, "Só da Filial");
}

TEST_F(CteMontagemTeste, ContingenciaSemMotivoEEmpresaForaDoSimplesSaoRecusadas) {
  conhecimento(2);
  dados.Configuracao.FormaEmissao = 3;
  cte::Conhecimento c;
  try {
    ctetela::MontaConhecimento(&KvDb->Rede, dados, 2, 2, c);
    ADD_FAILURE() << "montou sem o motivo da contingência";
  } catch (const EKvDFeException& x) {
    EXPECT_TRUE(QString::fromUtf8(x.what()).startsWith(QStringLiteral("ana, para contingência é necessário")))
        << x.what();
  }
  dados.Configuracao.ContingenciaMotivo = QStringLiteral("Problemas técnicos com o autorizador");
  dados.Configuracao.ContingenciaDataHora = QDateTime(QDate(2026, 12, 17), QTime(9, 0));
  ASSERT_TRUE(ctetela::MontaConhecimento(&KvDb->Rede, dados, 2, 2, c));
  EXPECT_EQ(c.tpEmis, 7);
  EXPECT_EQ(c.xJust, dados.Configuracao.ContingenciaMotivo);

  // Outside the Simples Nacional: the build stops before the row is written.
  dados.Configuracao = {};
  dados.Emitente.CRT = 3;
  cte::TKvCTe comp;
  comp.Config.PastaSchemas = kvtest::cte::pastaSchemasCTe();
  kvtest::cte::preparaAssinador(comp.SSL);
  EXPECT_THROW(ctetela::GerarCTe(&KvDb->Rede, comp, dados, 2), EKvDFeException);
  EXPECT_TRUE(p.valor("select coalesce(CHV_CTe,'') from danfecte where id_cte=2").isEmpty());
}

// A negative amount typed on the bill stops its build with a message naming the
// field, where the bill went out with 0 (the service value, the value to
// receive) or without it (the cargo's) and the user was told nothing.
TEST_F(CteMontagemTeste, ValorNegativoDoConhecimentoRecusaAMontagem) {
  struct Caso {
    const char* coluna;
    const char* rotulo;
  };
  const Caso casos[] = {{"vTPrest", "Total prestação serviço"},
                        {"vRec", "Valor a receber"},
                        {"valortotalcarga", "Valor total da carga"}};
  int id = 30;
  for (const Caso& k : casos) {
    conhecimento(++id);
    p.executa(QStringLiteral("update danfecte set %1=-1250.4 where id_cte=%2").arg(QLatin1String(k.coluna)).arg(id));
    cte::Conhecimento c;
    try {
      ctetela::MontaConhecimento(&KvDb->Rede, dados, id, 2, c);
      ADD_FAILURE() << "montou com " << k.coluna << " negativo";
    } catch (const EKvDFeException& x) {
      EXPECT_EQ(QString::fromUtf8(x.what()),
                QStringLiteral("ana, o valor \"") + QString::fromUtf8(k.rotulo) +
                    QStringLiteral("\" do CT-e está negativo (-1.250,40): corrija-o antes de gerar o documento. "
                                   "Operação abortada!"));
    }
  }
}

}  // namespace

namespace {

class CteOperacoesTeste : public CteMontagemTeste {
protected:
  void SetUp() override {
    CteMontagemTeste::SetUp();
    if (HasFatalFailure()) return;
    kv::rel::InstalaSaidaRelatorio();
    ConfiguracaoEmpresaCTe c;
    c.Ambiente = 1;
    ASSERT_TRUE(GravaConfiguracaoCTe(pasta.path(), QStringLiteral("TRANSP"), c));
    aut = std::make_unique<kvtest::AutoridadeTeste>(kvtest::arquivoCompartilhado(QStringLiteral("schemas/nfe/PL_009_V4")));
    aut->defineEsquemasCTe(kvtest::cte::pastaSchemasCTe());
    aut->inicia();
    S.Rede = &KvDb->Rede;
    S.PastaPrograma = pasta.path();
    S.Apelido = QStringLiteral("ana");
    S.VersaoPrograma = QStringLiteral("4.95.0");
    S.PastaSchemas = kvtest::cte::pastaSchemasCTe();
    SelecionaEmpresaCTe(S, QStringLiteral("TRANSP"));
    S.Componente.Config.TabelaServicos = aut->tabelaServicosCTe();
    S.Componente.SSL.ArquivoCA = aut->arquivoCA();
    S.Dacte.ArquivoPdf = pasta.filePath(QStringLiteral("dacte.pdf"));
  }
  int recno(int id) const { return p.valor(QStringLiteral("select recno from danfecte where id_cte=%1").arg(id)).toInt(); }
  QString coluna(int id, const char* c) const {
    return p.valor(QStringLiteral("select coalesce(%1,'') from danfecte where id_cte=%2").arg(QLatin1String(c)).arg(id));
  }
  QStringList mensagens() const { return p.roteiro.textos(); }
  // The company's form of emission saved on the panel (a contingency since an
  // hour ago) and made current, the component still on the test authority.
  void formaEmissao(int Forma) {
    ConfiguracaoEmpresaCTe c = LeConfiguracaoCTe(pasta.path(), QStringLiteral("TRANSP"));
    c.FormaEmissao = Forma;
    c.ContingenciaMotivo = QStringLiteral("Autorizador normal fora do ar");
    c.ContingenciaDataHora = QDateTime::currentDateTime().addSecs(-3600);
    ASSERT_TRUE(GravaConfiguracaoCTe(pasta.path(), QStringLiteral("TRANSP"), c));
    SelecionaEmpresaCTe(S, QStringLiteral("TRANSP"));
    S.Componente.Config.TabelaServicos = aut->tabelaServicosCTe();
    S.Componente.SSL.ArquivoCA = aut->arquivoCA();
  }
  std::unique_ptr<kvtest::AutoridadeTeste> aut;
  SessaoCTe S;
};

// The bill's number is drawn in the register's session, with its workstation and
// its numbering (the shop's counter, not the company's), whatever the program
// holds now: a session without a workstation number brings the counter's year
// to this one.
TEST_F(CteOperacoesTeste, NumeroSorteadoNaSessaoDoCadastro) {
  conhecimento(1);
  p.executa("update danfecte set nf=null, emissao=null, autorizacao=null where id_cte=1");
  p.executa("insert into contador (NumCTe) select 0 from dual where not exists (select 1 from contador)");
  p.executa("update contador set anoatual='00'");
  const QString antes = p.valor("select coalesce(NumCTe,0)+1 from contador");
  kvtest::ProgramaAoContrario contrario;
  ASSERT_TRUE(EnviaConhecimentoCTe(S, recno(1))) << mensagens().join(u'\n').toStdString();
  EXPECT_EQ(coluna(1, "nf").toInt(), antes.toInt());
  EXPECT_EQ(p.valor("select concat(NumCTe,'|',anoatual) from contador"),
            antes + u'|' + p.valor("select date_format(now(),'%y')"));
}

// A bill the authority authorised whose answer never came (left "Pendente", no
// authorised XML): the consult stores it authorised with its protocol, and a new
// send settles it by the authority's record without sending the number again;
// it then cancels as any authorised bill.
TEST_F(CteOperacoesTeste, AutorizadoSemRespostaAcertadoPelaConsulta) {
  conhecimento(1);
  ASSERT_TRUE(EnviaConhecimentoCTe(S, recno(1))) << mensagens().join(u'\n').toStdString();
  for (const bool reenvio : {false, true}) {
    SCOPED_TRACE(reenvio ? "reenvio" : "consulta");
    p.executa("update danfecte set autorizacao='Pendente', xmlautorizado=null where id_cte=1");
    aut->limpaRequisicoes();
    if (reenvio) EXPECT_TRUE(EnviaConhecimentoCTe(S, recno(1)));
    else ConsultaConhecimentoCTe(S, recno(1));
    EXPECT_EQ(coluna(1, "autorizacao"), QStringLiteral("Autorizado"));
    EXPECT_TRUE(coluna(1, "xmlautorizado").startsWith(QStringLiteral("<cteProc")));
    EXPECT_TRUE(coluna(1, "xmlautorizado").contains(QStringLiteral("<protCTe")));
    for (const auto& r : aut->requisicoes()) EXPECT_NE(r.servico, QStringLiteral("CTeRecepcaoSincV4")) << "sent again";
  }
  // A stored bill the protocol's digest does not match (signed again meanwhile)
  // is not paired with it: the state alone is stored.
  p.executa("update danfecte set autorizacao='Pendente', xmlautorizado=null, "
            "xml=replace(xml,'<DigestValue>','<DigestValue>AAAA') where id_cte=1");
  ConsultaConhecimentoCTe(S, recno(1));
  EXPECT_EQ(coluna(1, "autorizacao"), QStringLiteral("Autorizado"));
  EXPECT_TRUE(coluna(1, "xmlautorizado").isEmpty());
  p.executa("update danfecte set autorizacao='Pendente', xml=replace(xml,'<DigestValue>AAAA','<DigestValue>') "
            "where id_cte=1");
  ConsultaConhecimentoCTe(S, recno(1));
  EXPECT_TRUE(coluna(1, "xmlautorizado").startsWith(QStringLiteral("<cteProc")));
  p.roteiro.responde(QStringLiteral("NAO"));
  CancelaConhecimentoCTe(S, recno(1), QStringLiteral("Frete desfeito pelo cliente"));
  EXPECT_EQ(coluna(1, "autorizacao"), QStringLiteral("Cancelado"));
}

// A cancellation the authority registers with an alert on the bill's state
// (134) cancels it all the same: the row stayed "Autorizado" and the processed
// event was dropped, only its print offered. It is marked "Cancelado" with the
// processed event kept, as a plain registration (135) is.
TEST_F(CteOperacoesTeste, CancelamentoRegistradoComAlertaMarcaCancelado) {
  conhecimento(1);
  ASSERT_TRUE(EnviaConhecimentoCTe(S, recno(1))) << mensagens().join(u'\n').toStdString();
  p.roteiro.responde(QStringLiteral("NAO"));
  CancelaConhecimentoCTe(S, recno(1), QStringLiteral("Frete desfeito pelo cliente"));
  ASSERT_EQ(coluna(1, "autorizacao"), QStringLiteral("Cancelado"));
  QString alerta = S.Componente.Resposta.XmlCompleto;
  ASSERT_TRUE(alerta.contains(QStringLiteral("<cStat>135</cStat>")));
  alerta.replace(QStringLiteral("<cStat>135</cStat>"), QStringLiteral("<cStat>134</cStat>"));
  p.executa(QStringLiteral("update danfecte set autorizacao='Autorizado',xmlcancelado=null where id_cte=1"));
  aut->defineRespostaBrutaDoServico(QStringLiteral("CTeRecepcaoEventoV4"), alerta.toUtf8());
  p.roteiro.responde(QStringLiteral("NAO"));
  CancelaConhecimentoCTe(S, recno(1), QStringLiteral("Frete desfeito pelo cliente"));
  aut->defineRespostaBruta(QByteArray());
  EXPECT_EQ(coluna(1, "autorizacao"), QStringLiteral("Cancelado")) << mensagens().join(u'\n').toStdString();
  EXPECT_TRUE(coluna(1, "xmlcancelado").startsWith(QStringLiteral("<procEventoCTe")) &&
              coluna(1, "xmlcancelado").contains(QStringLiteral("<cStat>134</cStat>")))
      << coluna(1, "xmlcancelado").toStdString();
}

// The print of a bill sent whose answer never came (authorised at the
// authority, "Pendente" here) and edited since builds it for the page only: the
// signed XML that went stays, and the consult still pairs the protocol with it.
TEST_F(CteOperacoesTeste, ImpressaoDoPendenteGuardaOXmlEnviado) {
  conhecimento(1);
  ASSERT_TRUE(EnviaConhecimentoCTe(S, recno(1))) << mensagens().join(u'\n').toStdString();
  p.executa("update danfecte set autorizacao='Pendente', xmlautorizado=null, observacao='Entregar na doca 2' "
            "where id_cte=1");
  const QString enviado = coluna(1, "xml"), chave = coluna(1, "chv_cte");
  ImprimeDacteCTe(S, recno(1));
  EXPECT_TRUE(coluna(1, "xml") == enviado) << "signed XML overwritten by the print";
  EXPECT_EQ(coluna(1, "chv_cte"), chave);
  ConsultaConhecimentoCTe(S, recno(1));
  EXPECT_EQ(coluna(1, "autorizacao"), QStringLiteral("Autorizado"));
  EXPECT_TRUE(coluna(1, "xmlautorizado").contains(QStringLiteral("<protCTe")));
}

// The page printed for that bill is the one sent: what was edited since (a new
// observation) is not on it, where the print showed a bill the authority does
// not hold.
TEST_F(CteOperacoesTeste, ImpressaoDoPendenteMostraOEnviado) {
  conhecimento(1);
  ASSERT_TRUE(EnviaConhecimentoCTe(S, recno(1))) << mensagens().join(u'\n').toStdString();
  const QString observacao = S.Componente.Conhecimentos.front().xObs;
  p.executa("update danfecte set autorizacao='Pendente', xmlautorizado=null, observacao='Entregar na doca 2' "
            "where id_cte=1");
  ImprimeDacteCTe(S, recno(1));
  ASSERT_EQ(S.Componente.Conhecimentos.size(), 1u);
  EXPECT_EQ(S.Componente.Conhecimentos.front().xObs, observacao);
  EXPECT_EQ(S.Componente.Conhecimentos.front().chave, coluna(1, "chv_cte"));
}

// A numbered bill without its emission date, sent at "a0" while "12" sending
// it too stamps it first: the date stamped there stays the row's and is the
// one the bill goes out with, where a0 wrote its own over it.
TEST_F(CteOperacoesTeste, EmissaoCarimbadaEmOutraEstacaoFica) {
  kvtest::DuasEstacoes estacoes(p.amb);
  conhecimento(1);
  p.executa("update danfecte set emissao=null where id_cte=1");
  kvtest::AntesDoComando outra(
      [](const QString& sql) { return sql.startsWith(QLatin1String("update danfecte set emissao=")); },
      [&] { estacoes.B.executa("update danfecte set emissao='2026-12-16 09:15:00' where id_cte=1"); });
  ASSERT_TRUE(EnviaConhecimentoCTe(S, recno(1))) << mensagens().join(u'\n').toStdString();
  EXPECT_TRUE(outra.disparou());
  EXPECT_EQ(coluna(1, "emissao"), QStringLiteral("2026-12-16 09:15:00"));
  EXPECT_TRUE(coluna(1, "xmlautorizado").contains(QStringLiteral("<dhEmi>2026-12-16T09:15:00")));
}

TEST_F(CteOperacoesTeste, EnvioStatusConsultaCancelamentoImpressaoEExportacao) {
  conhecimento(1);
  p.executa("update danfecte set nf=null, emissao=null where id_cte=1");
  ASSERT_TRUE(EnviaConhecimentoCTe(S, recno(1))) << mensagens().join(u'\n').toStdString();
  EXPECT_EQ(coluna(1, "autorizacao"), QStringLiteral("Autorizado"));
  EXPECT_EQ(coluna(1, "ambiente"), QStringLiteral("Homologação"));
  EXPECT_FALSE(coluna(1, "nf").isEmpty());
  EXPECT_FALSE(coluna(1, "emissao").isEmpty());
  const QString chave = coluna(1, "chv_cte");
  EXPECT_TRUE(coluna(1, "xmlautorizado").startsWith(QStringLiteral("<cteProc")));
  EXPECT_EQ(aut->situacaoCTe(chave), 100);
  EXPECT_TRUE(QFile::exists(S.Dacte.ArquivoPdf));
  EXPECT_TRUE(QFile::exists(QDir(pasta.path()).filePath(QStringLiteral("cte/") + chave + QStringLiteral("-cte.xml"))));

  // An authorised bill is not sent again; nothing reaches the authority.
  aut->limpaRequisicoes();
  EXPECT_FALSE(EnviaConhecimentoCTe(S, recno(1)));
  EXPECT_TRUE(mensagens().last().contains(QStringLiteral("não será enviado novamente")));
  EXPECT_TRUE(aut->requisicoes().empty());

  StatusServicoCTe(S);
  EXPECT_TRUE(mensagens().last().contains(QStringLiteral("Status Código: 107")));
  ConsultaConhecimentoCTe(S, recno(1));
  EXPECT_TRUE(mensagens().last().contains(QStringLiteral("Status Código: 100")));

  // Cancellation (its print declined), then the same again: a duplicate keeps it cancelled.
  p.roteiro.responde(QStringLiteral("NAO"));
  CancelaConhecimentoCTe(S, recno(1), QStringLiteral("  Frete desfeito pelo cliente  "));
  EXPECT_EQ(coluna(1, "autorizacao"), QStringLiteral("Cancelado"));
  EXPECT_TRUE(coluna(1, "xmlcancelado").startsWith(QStringLiteral("<procEventoCTe")));
  EXPECT_EQ(aut->situacaoCTe(chave), 101);
  CancelaConhecimentoCTe(S, recno(1), QStringLiteral("Frete desfeito pelo cliente"));
  EXPECT_TRUE(mensagens().last().contains(QStringLiteral("Documento já foi cancelado"))) << mensagens().last().toStdString();
  EXPECT_EQ(coluna(1, "autorizacao"), QStringLiteral("Cancelado"));
  // A reason under 15 characters is refused before it is sent.
  aut->limpaRequisicoes();
  CancelaConhecimentoCTe(S, recno(1), QStringLiteral("curta demais"));
  EXPECT_TRUE(mensagens().last().contains(QStringLiteral("15 a 255 caracteres")));
  EXPECT_TRUE(aut->requisicoes().empty());
  EXPECT_EQ(CaracteresCancelamentoCTe(14), QStringLiteral("Caracteres digitados: 14, Não atingiu o mínimo obrigatório de 15"));
  EXPECT_EQ(CaracteresCancelamentoCTe(15), QStringLiteral("Caracteres digitados: 15, mínimo obrigatório já foi atingindo"));

  // The print of a cancelled bill carries the mark.
  ImprimeDacteCTe(S, recno(1));
  EXPECT_TRUE(S.Dacte.Opcoes.Cancelado);
  EXPECT_TRUE(textosDacte(S.Dacte.UltimasPaginas).contains(QStringLiteral("CT-e CANCELADO")));
  // A bill never sent is built for its print: the key and the signed XML stored.
  conhecimento(3);
  ImprimeDacteCTe(S, recno(3));
  EXPECT_EQ(coluna(3, "chv_cte").size(), 44);
  EXPECT_FALSE(S.Dacte.Opcoes.Cancelado);

  // Export: one "<key>-cte.xml" for the bill with XML, a sound zip; an empty screen gives an empty zip.
  const QString zip = ExportaXmlCTe(S, QStringLiteral("select chv_cte,xmlautorizado,xmlcancelado from danfecte where empresa=:e"),
                                    {{QStringLiteral("e"), QStringLiteral("TRANSP")}}, pasta.path());
  EXPECT_EQ(kv::EntradasZip(zip), QStringList{chave + QStringLiteral("-cte.xml")});
  QString saida;
  EXPECT_EQ(rodaCteTeste(QStringLiteral("unzip"), {QStringLiteral("-t"), zip}, &saida), 0) << saida.toStdString();
  QFile::remove(zip);
  const QString vazio = ExportaXmlCTe(S, QStringLiteral("select chv_cte,xmlautorizado,xmlcancelado from danfecte where 1=0"),
                                      {}, pasta.path());
  ASSERT_TRUE(QFile::exists(vazio));
  EXPECT_TRUE(kv::EntradasZip(vazio).isEmpty());

}

// Under EPEC and FS-DA the bill is issued in contingency: the EPEC registered
// at the contingency authoriser (FS-DA: nothing sent), the DACTE marked, the
// status "Contingência DPEC" or "Contingência FSDA"; once the authoriser is back the next send transmits
// the same CT-e, which is authorised under its key.
TEST_F(CteOperacoesTeste, EpecEFsdaEmitemEmContingenciaEDepoisTransmitem) {
  struct Caso {
    int forma, id;
    const char* tpEmis;
    const char* status;
    bool epec;
    const char* protocolo;
    const char* marca;
  };
  for (const Caso& k : {Caso{1, 6, "4", "Contingência DPEC", true, "EPEC registrado: ", "DACTE EMITIDO EM CONTINGÊNCIA EPEC"},
                        Caso{2, 7, "5", "Contingência FSDA", false, "CT-e emitido em contingência FS-DA",
                             "DACTE EM CONTINGÊNCIA FS-DA - IMPRESSO EM FORMULÁRIO DE SEGURANÇA"}}) {
    SCOPED_TRACE(k.tpEmis);
    formaEmissao(k.forma);
    conhecimento(k.id);
    aut->limpaRequisicoes();
    ASSERT_TRUE(EnviaConhecimentoCTe(S, recno(k.id))) << mensagens().join(u'\n').toStdString();
    EXPECT_EQ(coluna(k.id, "autorizacao"), QString::fromUtf8(k.status));
    const QString chave = coluna(k.id, "chv_cte");
    EXPECT_EQ(chave.mid(34, 1), QLatin1String(k.tpEmis));
    EXPECT_EQ(aut->epecCTe(chave), k.epec);
    EXPECT_EQ(aut->requisicoes().size(), k.epec ? 1u : 0u);
    EXPECT_EQ(aut->situacaoCTe(chave), 0);
    EXPECT_TRUE(coluna(k.id, "xmlautorizado").isEmpty());
    const QStringList dacte = textosDacte(S.Dacte.UltimasPaginas);
    EXPECT_TRUE(dacte.contains(QString::fromUtf8(k.marca))) << dacte.join(u'|').toStdString();
    EXPECT_TRUE(dacte.filter(QString::fromUtf8(k.protocolo)).size() == 1) << dacte.join(u'|').toStdString();
    if (k.epec)
      EXPECT_TRUE(QFile::exists(QDir(pasta.path()).filePath(QStringLiteral("cte/") + chave + QStringLiteral("-epec.xml"))));

    // The authoriser back, the settings normal again: the print is the CT-e
    // issued (not a new one), and the send authorises that same CT-e.
    formaEmissao(0);
    ImprimeDacteCTe(S, recno(k.id));
    EXPECT_EQ(coluna(k.id, "chv_cte"), chave);
    EXPECT_EQ(textosDacte(S.Dacte.UltimasPaginas), dacte);
    ASSERT_TRUE(EnviaConhecimentoCTe(S, recno(k.id))) << mensagens().join(u'\n').toStdString();
    EXPECT_EQ(coluna(k.id, "autorizacao"), QStringLiteral("Autorizado"));
    EXPECT_EQ(coluna(k.id, "chv_cte"), chave);
    EXPECT_EQ(aut->situacaoCTe(chave), 100);
    EXPECT_TRUE(coluna(k.id, "xmlautorizado").contains(QStringLiteral("<chCTe>") + chave));
    for (const auto& r : aut->requisicoes())
      EXPECT_TRUE(r.esquemaValido) << r.servico.toStdString() << r.errosEsquema.join(u'\n').toStdString();
  }
}

// A bill issued in contingency whose transmission the authority authorised but
// whose answer this workstation never stored (it stopped midway: the row still
// in contingency, no authorised XML) is asked of the authority at the next
// send: the authorisation found is stored with its protocol and nothing is sent
// again, where the same signed CT-e went again and was refused as a duplicate,
// the bill left in contingency.
TEST_F(CteOperacoesTeste, ContingenciaTransmitidaSemRespostaAcertadaPelaConsulta) {
  const struct {
    int forma, id;
    const char* estado;
  } casos[] = {{1, 6, "Contingência DPEC"}, {2, 7, "Contingência FSDA"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.estado);
    formaEmissao(c.forma);
    conhecimento(c.id);
    ASSERT_TRUE(EnviaConhecimentoCTe(S, recno(c.id))) << mensagens().join(u'\n').toStdString();
    ASSERT_EQ(coluna(c.id, "autorizacao"), QString::fromUtf8(c.estado));
    formaEmissao(0);
    ASSERT_TRUE(EnviaConhecimentoCTe(S, recno(c.id))) << mensagens().join(u'\n').toStdString();
    const QString chave = coluna(c.id, "chv_cte");
    ASSERT_EQ(aut->situacaoCTe(chave), 100);
    // What a workstation stopped between the authority's answer and its store leaves.
    p.executa(QStringLiteral("update danfecte set autorizacao='%1', xmlautorizado=null where id_cte=%2")
                  .arg(QString::fromUtf8(c.estado))
                  .arg(c.id));
    aut->limpaRequisicoes();
    p.roteiro.limpa();
    EXPECT_TRUE(EnviaConhecimentoCTe(S, recno(c.id))) << mensagens().join(u'\n').toStdString();
    for (const auto& r : aut->requisicoes())
      EXPECT_NE(r.servico, QLatin1String("CTeRecepcaoSincV4")) << "sent again";
    EXPECT_EQ(coluna(c.id, "autorizacao"), QStringLiteral("Autorizado"));
    EXPECT_EQ(coluna(c.id, "chv_cte"), chave);
    EXPECT_TRUE(coluna(c.id, "xmlautorizado").contains(QStringLiteral("<chCTe>") + chave))
        << coluna(c.id, "xmlautorizado").left(200).toStdString();
  }
}

// The cancellation and the EPEC carry the server's moment, in the issuer's
// state, whatever this computer's clock says (here a day ahead of the server).
TEST_F(CteOperacoesTeste, EventosNoMomentoDoServidor) {
  const QDateTime servidor = QDateTime::currentDateTime().addDays(-1);
  kvtest::FixaRelogio(servidor.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
  const QString dia = servidor.toString(QStringLiteral("yyyy-MM-dd"));
  ConfiguracaoEmpresaCTe c = LeConfiguracaoCTe(pasta.path(), QStringLiteral("TRANSP"));
  c.FormaEmissao = 1;
  c.ContingenciaMotivo = QStringLiteral("Autorizador normal fora do ar");
  c.ContingenciaDataHora = servidor.addSecs(-3600);
  ASSERT_TRUE(GravaConfiguracaoCTe(pasta.path(), QStringLiteral("TRANSP"), c));
  SelecionaEmpresaCTe(S, QStringLiteral("TRANSP"));
  S.Componente.Config.TabelaServicos = aut->tabelaServicosCTe();
  S.Componente.SSL.ArquivoCA = aut->arquivoCA();
  conhecimento(6);
  aut->limpaRequisicoes();
  ASSERT_TRUE(EnviaConhecimentoCTe(S, recno(6))) << mensagens().join(u'\n').toStdString();
  EXPECT_EQ(coluna(6, "autorizacao"), QStringLiteral("Contingência DPEC"));
  formaEmissao(0);
  conhecimento(1);
  ASSERT_TRUE(EnviaConhecimentoCTe(S, recno(1))) << mensagens().join(u'\n').toStdString();
  p.roteiro.responde(QStringLiteral("NAO"));
  CancelaConhecimentoCTe(S, recno(1), QStringLiteral("Frete desfeito pelo cliente"));
  EXPECT_EQ(coluna(1, "autorizacao"), QStringLiteral("Cancelado"));
  QStringList eventos;
  for (const auto& r : aut->requisicoes())
    if (r.servico.contains(QStringLiteral("Evento"))) {
      const QString m = QString::fromUtf8(r.mensagem);
      const qsizetype i = m.indexOf(QStringLiteral("<dhEvento>"));
      eventos << (i < 0 ? QString() : m.mid(i + 10, 10));
    }
  EXPECT_EQ(eventos, QStringList(2, dia));
  TZQuery q(&KvDb->Rede);
  q.SQL.Add(QStringLiteral("set timestamp=default"));
  q.ExecSQL();
}

// The e-mail settings and the view of the answers, saved on the panel, are
// what the component works with: the status shows each answer only with the
// view on, and the e-mail of the authorised bill goes out through the
// company's server, port, user, password, SSL, subject and message.
TEST_F(CteOperacoesTeste, EmailEVisualizacaoDaConfiguracaoSaoAplicados) {
  QList<MensagemEmail> enviadas;
  DefineEnviadorEmail([&enviadas](const MensagemEmail& m) {
    enviadas << m;
    return ResultadoEmail{true, QStringLiteral("250 OK")};
  });
  conhecimento(4);
  ASSERT_TRUE(EnviaConhecimentoCTe(S, recno(4))) << mensagens().join(u'\n').toStdString();
  // Without a server the e-mail is refused before the address is asked.
  EnviaEmailCTe(S, recno(4));
  EXPECT_TRUE(mensagens().last().contains(QStringLiteral("informe o servidor SMTP"))) << mensagens().last().toStdString();
  const qsizetype antes = mensagens().size();
  StatusServicoCTe(S);
  EXPECT_EQ(mensagens().size(), antes + 1);

  ConfiguracaoEmpresaCTe c = LeConfiguracaoCTe(pasta.path(), QStringLiteral("TRANSP"));
  c.Visualizar = true;
  c.SmtpHost = QStringLiteral("smtp.transp.local");
  c.SmtpPorta = QStringLiteral("465");
  c.SmtpUsuario = QStringLiteral("cte@transp.local");
  c.SmtpSenha = QStringLiteral("senha-smtp");
  c.SSL = true;
  c.Assunto = QStringLiteral("Seu conhecimento de transporte");
  c.Mensagem = QStringLiteral("Segue o XML.\nObrigado.");
  ASSERT_TRUE(GravaConfiguracaoCTe(pasta.path(), QStringLiteral("TRANSP"), c));
  SelecionaEmpresaCTe(S, QStringLiteral("TRANSP"));
  S.Componente.Config.TabelaServicos = aut->tabelaServicosCTe();
  S.Componente.SSL.ArquivoCA = aut->arquivoCA();

  const qsizetype inicio = mensagens().size();
  StatusServicoCTe(S);
  ASSERT_EQ(mensagens().size(), inicio + 2) << mensagens().join(u'\n').toStdString();
  EXPECT_EQ(mensagens()[inicio],
            QStringLiteral("Serviço: CTeStatusServicoV4\nStatus Código: 107\nMotivo: Serviço em Operação"));

  p.roteiro.respondeDialogo(QStringLiteral("cliente@tomador.local"));
  ASSERT_TRUE(EnviaEmailCTe(S, recno(4))) << mensagens().last().toStdString();
  ASSERT_EQ(enviadas.size(), 1);
  const MensagemEmail& m = enviadas.first();
  EXPECT_EQ(m.Servidor, QStringLiteral("smtp.transp.local"));
  EXPECT_EQ(m.Porta, QStringLiteral("465"));
  EXPECT_EQ(m.Usuario, QStringLiteral("cte@transp.local"));
  EXPECT_EQ(m.Senha, QStringLiteral("senha-smtp"));
  EXPECT_EQ(m.Seguranca, 1);
  EXPECT_EQ(m.Para, QStringLiteral("cliente@tomador.local"));
  EXPECT_EQ(m.Assunto, QStringLiteral("Seu conhecimento de transporte"));
  EXPECT_EQ(m.Texto, QStringList({QStringLiteral("Segue o XML."), QStringLiteral("Obrigado.")}));
  const QString chave = coluna(4, "chv_cte");
  ASSERT_EQ(m.Anexos.size(), 1);
  EXPECT_TRUE(m.Anexos.first().endsWith(chave + QStringLiteral("-cte.xml")));
  QFile anexo(m.Anexos.first());
  ASSERT_TRUE(anexo.open(QIODevice::ReadOnly));
  EXPECT_TRUE(anexo.readAll().startsWith("<cteProc"));
  EXPECT_EQ(mensagens().last(), QStringLiteral("ana, e-mail enviado para cliente@tomador.local!"));
  // A bill never authorised has nothing to send.
  conhecimento(5);
  EXPECT_FALSE(EnviaEmailCTe(S, recno(5)));
  EXPECT_EQ(enviadas.size(), 1);
  DefineEnviadorEmail({});
}

// Two workstations sending one bill: "12" numbers it while "a0" draws its
// number (a0 is told that number and sends nothing, its draw undone), and
// "12" has it authorised while a0's send goes unanswered (its state stays).
TEST_F(CteOperacoesTeste, DuasEstacoesEnviandoOMesmoConhecimento) {
  kvtest::DuasEstacoes estacoes(p.amb);
  conhecimento(1);
  p.executa("update danfecte set nf=null, emissao=null, autorizacao=null where id_cte=1");
  const QString contador = p.valor("select NumCTe from contador");
  {
    kvtest::AntesDoComando outra(
        [](const QString& sql) { return sql.startsWith(QLatin1String("update danfecte set nf=")); },
        [&] { estacoes.B.executa(QStringLiteral("update danfecte set nf='00000088' where id_cte=1")); });
    aut->limpaRequisicoes();
    EXPECT_FALSE(EnviaConhecimentoCTe(S, recno(1)));
    EXPECT_TRUE(outra.disparou());
  }
  ASSERT_FALSE(mensagens().isEmpty());
  EXPECT_EQ(mensagens().last(), QStringLiteral("ana, o CT-e recebeu o número [00000088] em outra estação, que o está "
                                               "enviando: nada foi enviado aqui; consulte-o antes de enviar de novo."));
  EXPECT_TRUE(aut->requisicoes().empty());
  EXPECT_EQ(coluna(1, "nf"), "00000088");
  EXPECT_EQ(p.valor("select NumCTe from contador"), contador);

  conhecimento(2);
  aut->para();
  kvtest::AntesDoComando autorizado(
      [](const QString& sql) { return sql.startsWith(QLatin1String("update danfecte set autorizacao=")); },
      [&] { estacoes.B.executa(QStringLiteral("update danfecte set autorizacao='Autorizado' where id_cte=2")); });
  EXPECT_FALSE(EnviaConhecimentoCTe(S, recno(2)));
  EXPECT_TRUE(autorizado.disparou());
  EXPECT_EQ(coluna(2, "autorizacao"), "Autorizado");
}

// A bill the authority holds, in any of the states its answers give the row
// (authorised, cancelled, closed by a consult answering 132), is not sent again:
// nothing reaches the authority, where a closed bill was built and sent again
// and refused there as a duplicate.
TEST_F(CteOperacoesTeste, ConhecimentoQueAAutoridadeTemNaoEEnviadoDeNovo) {
  conhecimento(1);
  ASSERT_TRUE(EnviaConhecimentoCTe(S, recno(1))) << mensagens().join(u'\n').toStdString();
  const struct {
    const char* estado;
    const char* dito;
  } casos[] = {{"Autorizado", "autorizado"}, {"Cancelado", "cancelado"}, {"Encerramento", "encerrado"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.estado);
    p.executa(QStringLiteral("update danfecte set autorizacao='%1' where id_cte=1").arg(QLatin1String(c.estado)));
    aut->limpaRequisicoes();
    p.roteiro.limpa();
    EXPECT_FALSE(EnviaConhecimentoCTe(S, recno(1)));
    EXPECT_TRUE(aut->requisicoes().empty());
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("ana, este CT-e já foi enviado e está %1, não será enviado "
                                                      "novamente!")
                                           .arg(QLatin1String(c.dito))});
    EXPECT_EQ(coluna(1, "autorizacao"), QLatin1String(c.estado));
  }
}

// "12" transmitting a bill (its send, or its cancellation, holds the bill's
// transmission): "a0", which reads it unsent (or authorised), sends nothing,
// draws no number and says so, where both reached the authority and the second
// was answered as a duplicate on a bill the first had authorised; once "12" is
// done, a0's send or cancellation goes.
TEST_F(CteOperacoesTeste, TransmissaoEmOutraEstacaoNaoEnviaDeNovo) {
  kvtest::DuasEstacoes estacoes(p.amb);
  conhecimento(1);
  p.executa("update danfecte set nf=null, emissao=null, autorizacao=null where id_cte=1");
  const struct {
    const char* nome;
    const char* antes;  // the bill's number and state, untouched while 12 holds it
    std::function<void()> faz;
    const char* depois;
  } casos[] = {
      {"envio", "|", [&] { EnviaConhecimentoCTe(S, recno(1)); }, "Autorizado"},
      {"cancelamento", nullptr, [&] { CancelaConhecimentoCTe(S, recno(1), QStringLiteral("Frete desfeito pelo cliente")); },
       "Cancelado"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const QString antes = c.antes ? QString::fromLatin1(c.antes) : coluna(1, "nf") + QStringLiteral("|Autorizado");
    TTravaRede outra(mdfetela::NomeTravaTransmissao(QStringLiteral("danfecte"), recno(1)));
    ASSERT_TRUE(outra.Toma(estacoes.B.Rede.get()));
    p.roteiro.limpa();
    aut->limpaRequisicoes();
    c.faz();
    EXPECT_TRUE(aut->requisicoes().empty()) << "sent while 12 transmits it";
    EXPECT_EQ(QString(coluna(1, "nf") + u'|' + coluna(1, "autorizacao")), antes);
    const QString nf = coluna(1, "nf");
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("ana, o CT-e") +
                                       (nf.isEmpty() ? QString() : QStringLiteral(" [") + nf + u']') +
                                       QStringLiteral(" está sendo transmitido à Sefaz em outra estação (envio ou "
                                                      "evento): nada foi enviado daqui; aguarde o fim e confira a "
                                                      "situação dele !!!")});
    outra.Libera();
    p.roteiro.limpa();
    p.roteiro.responde(QStringLiteral("NAO"));  // the cancellation's print
    c.faz();
    EXPECT_EQ(coluna(1, "autorizacao"), QLatin1String(c.depois)) << mensagens().join(u'\n').toStdString();
  }
}

// While "a0"'s send is at the authority the bill is claimed: "12" finds its
// transmission held and the bill "Pendente" (what a workstation stopped in the
// middle of the send leaves, which the next send asks the authority about
// first), where it read it unsent and sent it too.
TEST_F(CteOperacoesTeste, EnvioNaAutoridadeDeixaOConhecimentoReservado) {
  kvtest::DuasEstacoes estacoes(p.amb);
  conhecimento(1);
  p.executa("update danfecte set nf=null, emissao=null, autorizacao=null where id_cte=1");
  QString visto;
  const int r = recno(1);
  aut->defineAntesDeResponder([&](const QString& Servico) {
    if (Servico != QLatin1String("CTeRecepcaoSincV4")) return;
    TTravaRede outra(mdfetela::NomeTravaTransmissao(QStringLiteral("danfecte"), r));
    visto = estacoes.B.valor(QStringLiteral("select coalesce(autorizacao,'') from danfecte where id_cte=1")) +
            (outra.Toma(estacoes.B.Rede.get()) ? QStringLiteral("|livre") : QStringLiteral("|reservado"));
  });
  EXPECT_TRUE(EnviaConhecimentoCTe(S, r)) << mensagens().join(u'\n').toStdString();
  aut->defineAntesDeResponder({});
  EXPECT_EQ(visto, QStringLiteral("Pendente|reservado"));
  EXPECT_EQ(coluna(1, "autorizacao"), QStringLiteral("Autorizado"));
}

// The statements that record an answer of the authority in the row: another
// workstation's cancellation goes in just before them.
bool gravaRespostaCTe(const QString& sql) {
  return sql.startsWith(QLatin1String("update danfecte set ambiente=")) ||
         sql.startsWith(QLatin1String("select coalesce(autorizacao,'') as autorizacao from danfecte"));
}
// "12" cancels bill 1, its event stored.
void cancelaNaOutraCTe(const kvtest::DuasEstacoes& e) {
  e.B.executa(QStringLiteral("update danfecte set autorizacao='Cancelado',xmlcancelado='<procEventoCTe/>' where id_cte=1"));
}

// A consult answered while "12" cancels the bill (its cancellation stored
// between the answer and its recording) keeps the cancellation, and the user
// who asked is told; the consult of a send left without an answer does the
// same and sends nothing.
TEST_F(CteOperacoesTeste, ConsultaNaoGravaPorCimaDoCancelamentoDeOutraEstacao) {
  kvtest::DuasEstacoes estacoes(p.amb);
  conhecimento(1);
  ASSERT_TRUE(EnviaConhecimentoCTe(S, recno(1))) << mensagens().join(u'\n').toStdString();
  const QString nf = coluna(1, "nf");
  const struct {
    const char* nome;
    const char* antes;
    std::function<void()> consulta;
  } casos[] = {
      {"consulta", "Autorizado", [&] { ConsultaConhecimentoCTe(S, recno(1)); }},
      {"envio pendente", "Pendente", [&] { EXPECT_FALSE(EnviaConhecimentoCTe(S, recno(1))); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa(QStringLiteral("update danfecte set autorizacao='%1',xmlcancelado=null where id_cte=1")
                  .arg(QLatin1String(c.antes)));
    kvtest::AntesDoComando outra(
        gravaRespostaCTe,
        [&] { cancelaNaOutraCTe(estacoes); });
    aut->limpaRequisicoes();
    c.consulta();
    EXPECT_TRUE(outra.disparou());
    EXPECT_EQ(QString(coluna(1, "autorizacao") + u'|' + coluna(1, "xmlcancelado")),
              QStringLiteral("Cancelado|<procEventoCTe/>"));
    EXPECT_TRUE(mensagens().contains(QStringLiteral("ana, o CT-e [") + nf +
                                     QStringLiteral("] passou a [Cancelado] em outra estação enquanto a Sefaz era "
                                                    "consultada: a situação [Autorizado] da consulta não foi gravada !!!")))
        << mensagens().join(u'\n').toStdString();
    for (const auto& r : aut->requisicoes()) EXPECT_NE(r.servico, QStringLiteral("CTeRecepcaoSincV4")) << "sent again";
    p.roteiro.limpa();
  }
}

// A send whose authorisation comes back after "12" consulted the bill
// (authorised meanwhile) and cancelled it keeps the cancellation: the send's
// authorisation is not written over it, and its user is told.
TEST_F(CteOperacoesTeste, EnvioNaoGravaAutorizadoPorCimaDoCancelamentoDeOutraEstacao) {
  kvtest::DuasEstacoes estacoes(p.amb);
  conhecimento(1);
  kvtest::AntesDoComando outra(
      gravaRespostaCTe,
      [&] { cancelaNaOutraCTe(estacoes); });
  EXPECT_FALSE(EnviaConhecimentoCTe(S, recno(1)));
  EXPECT_TRUE(outra.disparou());
  EXPECT_EQ(QString(coluna(1, "autorizacao") + u'|' + coluna(1, "xmlcancelado")),
            QStringLiteral("Cancelado|<procEventoCTe/>"));
  EXPECT_TRUE(coluna(1, "xmlautorizado").isEmpty());
  EXPECT_TRUE(mensagens().contains(QStringLiteral("ana, o CT-e [") + coluna(1, "nf") +
                                   QStringLiteral("] passou a [Cancelado] em outra estação enquanto era enviado à "
                                                  "Sefaz: a autorização deste envio não foi gravada !!!")))
      << mensagens().join(u'\n').toStdString();
}

// A bill issued here in contingency (EPEC registered, FS-DA printed) while "12"
// sent the same bill and had it authorised: the authorisation stays, the
// contingency state is not written over it, nothing is printed, and the user
// is told.
TEST_F(CteOperacoesTeste, ContingenciaNaoGravaPorCimaDaAutorizacaoDeOutraEstacao) {
  kvtest::DuasEstacoes estacoes(p.amb);
  for (const auto& [forma, id] : {std::pair{1, 1}, std::pair{2, 2}}) {
    SCOPED_TRACE(forma);
    formaEmissao(forma);
    conhecimento(id);
    S.Dacte.UltimasPaginas = {};
    kvtest::AntesDoComando outra(gravaRespostaCTe, [&] {
      estacoes.B.executa(QStringLiteral("update danfecte set autorizacao='Autorizado' where id_cte=%1").arg(id));
    });
    EXPECT_FALSE(EnviaConhecimentoCTe(S, recno(id)));
    EXPECT_TRUE(outra.disparou());
    EXPECT_EQ(coluna(id, "autorizacao"), "Autorizado");
    EXPECT_TRUE(S.Dacte.UltimasPaginas.Vazia());
    EXPECT_TRUE(mensagens().contains(QStringLiteral("ana, o CT-e [") + coluna(id, "nf") +
                                     QStringLiteral("] passou a [Autorizado] em outra estação enquanto era enviado à "
                                                    "Sefaz: a autorização deste envio não foi gravada !!!")))
        << mensagens().join(u'\n').toStdString();
  }
}

// A program folder whose "cte" is a file: no copy can be written there. The
// bills are authorised or registered and stay in the database all the same,
// the user is told which copy is missing (the component's message copies go to
// the log), and what needs the copy stops with the reason: the e-mail sends
// nothing and the export makes no zip, none of them said to be done.
TEST_F(CteOperacoesTeste, CopiaQueNaoPodeSerGravadaEDita) {
  QList<MensagemEmail> enviadas;
  DefineEnviadorEmail([&enviadas](const MensagemEmail& m) {
    enviadas << m;
    return ResultadoEmail{true, QStringLiteral("250 OK")};
  });
  const QString pastaCte = pasta.filePath(QStringLiteral("cte"));
  QDir(pastaCte).removeRecursively();
  {
    QFile f(pastaCte);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const auto configura = [&](int Forma) {
    ConfiguracaoEmpresaCTe c = LeConfiguracaoCTe(pasta.path(), QStringLiteral("TRANSP"));
    c.FormaEmissao = Forma;
    c.ContingenciaMotivo = QStringLiteral("Autorizador normal fora do ar");
    c.ContingenciaDataHora = QDateTime::currentDateTime().addSecs(-3600);
    c.SmtpHost = QStringLiteral("smtp.transp.local");
    ASSERT_TRUE(GravaConfiguracaoCTe(pasta.path(), QStringLiteral("TRANSP"), c));
    SelecionaEmpresaCTe(S, QStringLiteral("TRANSP"));
    S.Componente.Config.TabelaServicos = aut->tabelaServicosCTe();
    S.Componente.SSL.ArquivoCA = aut->arquivoCA();
  };
  const auto semSucesso = [&](qsizetype Desde) {
    for (qsizetype i = Desde; i < mensagens().size(); ++i) {
      EXPECT_FALSE(mensagens()[i].contains(QStringLiteral("enviado para"))) << mensagens()[i].toStdString();
      EXPECT_FALSE(mensagens()[i].contains(QStringLiteral("fim da exportação"))) << mensagens()[i].toStdString();
    }
  };
  const QString logs = QStringLiteral("select group_concat(detalhe separator '\n') from ") + TabelaLogAtual +
                       QStringLiteral(" where operacao='CTe'");

  configura(0);
  conhecimento(1);
  ASSERT_TRUE(EnviaConhecimentoCTe(S, recno(1))) << mensagens().join(u'\n').toStdString();
  EXPECT_EQ(coluna(1, "autorizacao"), QStringLiteral("Autorizado"));
  const QString chave = coluna(1, "chv_cte");
  const QString copia = pastaCte + u'/' + chave + QStringLiteral("-cte.xml");
  ASSERT_FALSE(mensagens().isEmpty());
  EXPECT_TRUE(mensagens().last().startsWith(
      QStringLiteral("ana, o CT-e continua gravado no banco de dados, mas não foi possível gravar o arquivo ") + copia +
      QStringLiteral(": ")))
      << mensagens().last().toStdString();
  EXPECT_TRUE(p.valor(logs).contains(QStringLiteral("Cópia da mensagem do CT-e não gravada: não foi possível gravar "
                                                    "o arquivo ") +
                                     pastaCte + QStringLiteral("/CTe/")))
      << p.valor(logs).toStdString();

  struct Caso {
    const char* nome;
    std::function<bool()> passo;
    QString mensagem;
  };
  const Caso casos[] = {
      {"e-mail",
       [&] {
         p.roteiro.respondeDialogo(QStringLiteral("cliente@tomador.local"));
         return EnviaEmailCTe(S, recno(1));
       },
       QStringLiteral("ana, o e-mail não foi enviado: não foi possível gravar o arquivo ") + copia},
      {"exportação",
       [&] {
         return !ExportaXmlCTe(S, QStringLiteral("select chv_cte,xmlautorizado,xmlcancelado from danfecte"), {},
                               pastaCte + u'/')
                     .isEmpty();
       },
       QStringLiteral("ana, a exportação não foi feita: não foi possível gravar o arquivo ") + pastaCte +
           QStringLiteral("/Xml_")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const qsizetype antes = mensagens().size();
    EXPECT_FALSE(c.passo());
    ASSERT_GT(mensagens().size(), antes);
    EXPECT_TRUE(mensagens().last().startsWith(c.mensagem)) << mensagens().last().toStdString();
    semSucesso(antes);
  }
  EXPECT_TRUE(enviadas.isEmpty());
  DefineEnviadorEmail({});

  // EPEC: registered, and the protocol the later print would take from the
  // event's copy is told.
  configura(1);
  conhecimento(6);
  ASSERT_TRUE(EnviaConhecimentoCTe(S, recno(6))) << mensagens().join(u'\n').toStdString();
  EXPECT_EQ(coluna(6, "autorizacao"), QStringLiteral("Contingência DPEC"));
  const QString epec = mensagens().filter(QStringLiteral("-epec.xml")).value(0);
  EXPECT_TRUE(epec.startsWith(QStringLiteral("ana, o EPEC foi registrado (protocolo ")) &&
              epec.contains(QStringLiteral("não foi possível gravar o arquivo ") + pastaCte + u'/' +
                            coluna(6, "chv_cte") + QStringLiteral("-epec.xml")) &&
              epec.endsWith(QStringLiteral("anote o protocolo, uma nova impressão do DACTE não o trará!")))
      << mensagens().join(u'\n').toStdString();
  EXPECT_FALSE(
      mensagens().filter(QStringLiteral("continua gravado no banco de dados")).filter(coluna(6, "chv_cte")).isEmpty());
}

TEST_F(CteOperacoesTeste, AutoridadeForaDoArDeixaPendente) {
  conhecimento(2);
  aut->para();
  EXPECT_FALSE(EnviaConhecimentoCTe(S, recno(2)));
  EXPECT_EQ(coluna(2, "autorizacao"), QStringLiteral("Pendente"));
  EXPECT_EQ(coluna(2, "chv_cte").size(), 44);
}

}  // namespace

namespace {

// With KV_CAPTURA_TELAS set, the window as the user sees it, as a PNG there.
void capturaCTe(QWidget* janela, const QString& nome) {
  const QString pasta = qEnvironmentVariable("KV_CAPTURA_TELAS");
  if (pasta.isEmpty() || !janela) return;
  janela->show();
  QCoreApplication::processEvents();
  janela->window()->grab().save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

// The settings window driven as a clerk would: the company's values shown,
// landscape, SVC-RS with its reason and time, a proxy and an SMTP password
// typed, saved and read back apart.
TEST_F(CteOperacoesTeste, JanelaDeConfiguracaoGravaOQueFoiDigitado) {
  using namespace kv::teste;
  p.roteiro.janela({comoJanela<TCTeConfiguracao>([](TCTeConfiguracao* j) {
                      EXPECT_EQ(QApplication::activeModalWidget(), j);
                      EXPECT_EQ(j->CbEmpresa->currentText(), QStringLiteral("TRANSP"));
                      EXPECT_TRUE(j->rgTipoAmb1->isChecked());
                      EXPECT_TRUE(j->rgFormaEmissao0->isChecked());
                      EXPECT_EQ(j->EdtUfEmitenteWebService->text(), QStringLiteral("RS"));
                      EXPECT_FALSE(j->EdtValidadeCertificado->text().isEmpty());
                      EXPECT_EQ(j->edtContingenciaMotivo->text(), QStringLiteral("Problemas técnicos com"));
                      capturaCTe(j, QStringLiteral("cte-configuracao-certificado"));
                      j->PgConfig->setCurrentIndex(1);
                      j->rgTipoDACTe1->click();
                      j->rgFormaEmissao3->click();
                      j->edtContingenciaMotivo->setText(QStringLiteral("Problemas técnicos com o autorizador"));
                      capturaCTe(j, QStringLiteral("cte-configuracao-geral"));
                      j->PgConfig->setCurrentIndex(2);
                      capturaCTe(j, QStringLiteral("cte-configuracao-webservice"));
                      j->PgConfig->setCurrentIndex(3);
                      capturaCTe(j, QStringLiteral("cte-configuracao-email"));
                    }),
                    foca(QStringLiteral("edtContingenciaDataHora")), digita(QStringLiteral("17122026081530")),
                    foca(QStringLiteral("edtSmtpHost")), digita(QStringLiteral("smtp.local")),
                    foca(QStringLiteral("edtSmtpSenha")), digita(QStringLiteral("senha-smtp")),
                    comoJanela<TCTeConfiguracao>([](TCTeConfiguracao* j) { j->PgConfig->setCurrentIndex(2); }),
                    foca(QStringLiteral("edtProxyHost")), digita(QStringLiteral("proxy.local")),
                    foca(QStringLiteral("edtProxySenha")), digita(QStringLiteral("senha-proxy")),
                    pressiona(QStringLiteral("BtGravarConfig"))});
  AbreConfiguracaoCTe(S, {QStringLiteral("TRANSP")});
  EXPECT_TRUE(mensagens().last().endsWith(QStringLiteral(", configurações salvas!"))) << mensagens().last().toStdString();
  const ConfiguracaoEmpresaCTe c = LeConfiguracaoCTe(pasta.path(), QStringLiteral("TRANSP"));
  EXPECT_EQ(c.DACTE, 1);
  EXPECT_EQ(c.FormaEmissao, 3);
  EXPECT_EQ(c.ContingenciaMotivo, QStringLiteral("Problemas técnicos com o autorizador"));
  EXPECT_EQ(c.ContingenciaDataHora, QDateTime(QDate(2026, 12, 17), QTime(8, 15, 30)));
  EXPECT_EQ(c.ProxyHost, QStringLiteral("proxy.local"));
  EXPECT_EQ(c.ProxySenha, QStringLiteral("senha-proxy"));
  EXPECT_EQ(c.SmtpHost, QStringLiteral("smtp.local"));
  EXPECT_EQ(c.SmtpSenha, QStringLiteral("senha-smtp"));

  // The contingency time is read as its box shows it: a two-digit year is 20yy;
  // a blank inside the day ("1 /12/2026", the month typed after one digit) stops
  // the save, where it was kept as the 1st; so does a date whose time is left
  // blank, where it was kept as an entry at midnight.
  const struct {
    const char* dia;    // typed from the box's start
    const char* resto;  // typed from the month on
    const char* hora;   // typed from the time on
    QDateTime fica;     // invalid: refused
  } casos[] = {{"17", "1226", "094510", QDateTime(QDate(2026, 12, 17), QTime(9, 45, 10))},
               {"1", "122026", "094510", QDateTime()},
               {"18", "122026", "", QDateTime()}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.dia);
    const qsizetype antes = mensagens().size();
    const auto cursor = [](int Posicao) {
      return comoJanela<TCTeConfiguracao>(
          [Posicao](TCTeConfiguracao* j) { j->edtContingenciaDataHora->setCursorPosition(Posicao); });
    };
    p.roteiro.janela({comoJanela<TCTeConfiguracao>([](TCTeConfiguracao* j) {
                        j->PgConfig->setCurrentIndex(1);
                        j->edtContingenciaDataHora->setFocus();
                        j->edtContingenciaDataHora->clear();
                      }),
                      cursor(0), digita(QString::fromLatin1(k.dia)), cursor(3), digita(QString::fromLatin1(k.resto)),
                      cursor(11), digita(QString::fromLatin1(k.hora)),
                      pressiona(QStringLiteral("BtGravarConfig")),
                      comoJanela<TCTeConfiguracao>([&](TCTeConfiguracao* j) {
                        if (j->isVisible()) j->close();
                      })});
    AbreConfiguracaoCTe(S, {QStringLiteral("TRANSP")});
    const QStringList ditas = mensagens().mid(antes);
    ASSERT_FALSE(ditas.isEmpty());
    if (k.fica.isValid()) {
      EXPECT_TRUE(ditas.last().endsWith(QStringLiteral(", configurações salvas!"))) << ditas.join('|').toStdString();
      EXPECT_EQ(LeConfiguracaoCTe(pasta.path(), QStringLiteral("TRANSP")).ContingenciaDataHora, k.fica);
    } else {
      EXPECT_TRUE(ditas.last().endsWith(QStringLiteral(", a data e hora da contingência não é válida!")))
          << ditas.join('|').toStdString();
      EXPECT_EQ(LeConfiguracaoCTe(pasta.path(), QStringLiteral("TRANSP")).ContingenciaDataHora,
                QDateTime(QDate(2026, 12, 17), QTime(9, 45, 10)));
    }
  }

  // No company chosen: refused, nothing written, the window stays open.
  QFile f(ArquivoConfiguracaoCTe(pasta.path()));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray antes = f.readAll();
  f.close();
  p.roteiro.janela({comoJanela<TCTeConfiguracao>([](TCTeConfiguracao* j) { j->CbEmpresa->setCurrentIndex(-1); }),
                    pressiona(QStringLiteral("BtGravarConfig")),
                    comoJanela<TCTeConfiguracao>([](TCTeConfiguracao* j) { EXPECT_TRUE(j->isVisible()); }),
                    pressiona(QStringLiteral("imgSairConfig"))});
  AbreConfiguracaoCTe(S, {QStringLiteral("TRANSP")});
  EXPECT_TRUE(mensagens().last().endsWith(QStringLiteral(", selecione uma empresa!")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), antes);
}

}  // namespace
