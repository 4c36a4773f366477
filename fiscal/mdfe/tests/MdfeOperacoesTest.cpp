// The manifest's build from its tables and the register's operations, on the
// test server against the test authority, the messages and input boxes
// scripted: send, status, query, cancellation, closing, the manifests still
// open, the DAMDFE as a PDF read back by outside tools, the export's zip, and
// the company's settings file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <QApplication>
#include <QCoreApplication>
#include "app/core/FrmVariaveis.h"
#include "db/KvConnect.h"
#include "db/KvSigilo.h"
#include "db/TravaRede.h"
#include "fiscal/dfe/tests/autoridade/AutoridadeTeste.h"
#include "fiscal/dfeAuxiliar.h"
#include "fiscal/gui/MDFeConfiguracao.h"
#include "fiscal/mdfe/MDFeXmlArvore.h"
#include "fiscal/mdfe/MdfeMontagem.h"
#include "fiscal/mdfe/MdfeOperacoes.h"
#include "fiscal/mdfe/tests/MDFeTesteComum.h"
#include "fiscal/mdfe/tests/MdfeLojaTeste.h"
#include "tests/support/KvRelogioTeste.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvRelatorioPintor.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvRelogioTeste.h"
#include "tests/support/KvCertificadosTeste.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "fiscal/KvDFeUtil.h"
#include "fiscal/gui/CertificadoDigital.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvTestPaths.h"

using namespace mdfetela;

namespace {

// With KV_CAPTURA_TELAS set, the window as the user sees it, as a PNG there.
void capturaMDFe(QWidget* janela, const QString& nome) {
  const QString pasta = qEnvironmentVariable("KV_CAPTURA_TELAS");
  if (pasta.isEmpty() || !janela) return;
  janela->show();
  QCoreApplication::processEvents();
  janela->window()->grab().save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

int rodaMdfeTeste(const QString& programa, const QStringList& args, QString* saida = nullptr) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(programa, args);
  p.waitForFinished(120000);
  if (saida) *saida = QString::fromUtf8(p.readAll());
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

class MdfeLoja : public ::testing::Test {
protected:
  void SetUp() override {
    if (kvtest::mdfe::pastaSchemasMDFe().isEmpty()) GTEST_SKIP() << "schemas do MDF-e ausentes";
    ASSERT_TRUE(pasta.isValid());
    QString erro;
    ASSERT_TRUE(loja.prepara(p, pasta.path(), S, &erro)) << erro.toStdString();
    aut = loja.aut.get();
  }
  int manifesto(int id, const QString& nf = QString()) { return loja.manifesto(p, id, nf); }
  QString coluna(int recno, const char* c) const {
    return p.valor(QStringLiteral("select %1 from danfemdfe where recno=%2").arg(QLatin1String(c)).arg(recno));
  }
  QStringList mensagens() const { return p.roteiro.textos(); }

  kvtest::Partida p;
  kvtest::GuardaLogin login;
  QTemporaryDir pasta;
  kvtest::mdfe::LojaMDFe loja;
  kvtest::AutoridadeTeste* aut = nullptr;
  SessaoMDFe S;
};

TEST(MdfeTabelas, TextosViramCodigos) {
  struct Caso {
    std::function<QString(const QString&)> f;
    const char* texto;
    const char* codigo;
  } casos[] = {
      {[](const QString& t) { return QString::number(CodigoTpEmit(t)); }, "Transporta Carga Própria", "2"},
      {[](const QString& t) { return QString::number(CodigoTpEmit(t)); }, "Transportadora", "1"},
      {[](const QString& t) { return QString::number(CodigoTpEmit(t)); }, "", "1"},
      {[](const QString& t) { return QString::number(CodigoModal(t)); }, "Aquaviário", "3"},
      {[](const QString& t) { return QString::number(CodigoModal(t)); }, "rodoviário", "1"},
      {[](const QString& t) { return CodigoTpRod(t); }, "Cavalo mecânico", "03"},
      {[](const QString& t) { return CodigoTpRod(t); }, "Utilitário", "05"},
      {[](const QString& t) { return CodigoTpRod(t); }, "Bitrem", "06"},
      {[](const QString& t) { return CodigoTpCar(t); }, "Fechada/Baú", "02"},
      {[](const QString& t) { return CodigoTpCar(t); }, "Não aplicável", "00"},
      {[](const QString& t) { return QString::number(CodigoTpUnidTransp(t)); }, "Vagão", "6"},
      {[](const QString& t) { return QString::number(CodigoTpUnidTransp(t)); }, "Caminhão", "7"},
      {[](const QString& t) { return QString::number(CodigoTpUnidCarga(t)); }, "Pallet", "3"},
      {[](const QString& t) { return QString::number(CodigoTpUnidCarga(t)); }, "Caixa", "4"},
      {[](const QString& t) { return CodigoUnidadePeso(t); }, "M3", "00"},
      {[](const QString& t) { return CodigoUnidadePeso(t); }, "TON", "02"},
      {[](const QString& t) { return CodigoUnidadePeso(t); }, "LT", "04"},
      {[](const QString& t) { return CodigoUnidadePeso(t); }, "UND", "03"},
      {[](const QString& t) { return CodigoUnidadePeso(t); }, "", "03"},
  };
  for (const Caso& c : casos) EXPECT_EQ(c.f(QString::fromUtf8(c.texto)), QLatin1String(c.codigo)) << c.texto;
}

TEST_F(MdfeLoja, MontagemDasTabelasValidaEAssinada) {
  const int recno = manifesto(1, QStringLiteral("00000007"));
  ASSERT_TRUE(GerarMDFe(S.Rede, S.Componente, {S.Emitente.Emitente, QStringLiteral("RS"), S.VersaoPrograma}, 1));
  const mdfe::Manifesto& m = S.Componente.Manifestos.front();
  EXPECT_EQ(coluna(recno, "chv_mdfe"), m.chave);
  EXPECT_TRUE(ValidarChave(m.chave));
  EXPECT_EQ(m.chave.mid(20, 2), QStringLiteral("58"));
  const QString xml = QString::fromUtf8(QByteArray::fromStdString(coluna(recno, "xml").toStdString()));
  EXPECT_TRUE(xml.contains(QStringLiteral("<nMDF>7</nMDF>")));
  // Only the MDFe rows; the loading place of RS, not of PI.
  EXPECT_EQ(m.percurso, (QStringList{QStringLiteral("SC"), QStringLiteral("PR")}));
  ASSERT_EQ(m.carregamento.size(), 1u);
  EXPECT_EQ(m.carregamento[0].cMun, 4302303);
  // Model 58 and a short key left out of the documents and the counts.
  EXPECT_EQ(m.qNFe, 1);
  EXPECT_EQ(m.qCTe, 1);
  ASSERT_EQ(m.descargas.size(), 2u);
  EXPECT_EQ(m.descargas[0].cMun, 3550308);
  const mdfe::UnidadeTransporte& u = m.descargas[0].nfes.at(0).unidades.at(0);
  EXPECT_EQ(u.idUnidTransp, QStringLiteral("ABC1D23"));
  EXPECT_EQ(u.lacres, QStringList{QStringLiteral("L-100")});
  EXPECT_EQ(u.cargas.at(0).idUnidCarga, QStringLiteral("CONT01"));
  EXPECT_EQ(u.cargas.at(0).lacres, QStringList{QStringLiteral("C-200")});
  EXPECT_EQ(m.lacres, (QStringList{QStringLiteral("LAC-2"), QStringLiteral("LAC-1")}));
  EXPECT_EQ(m.autXML, (QStringList{QStringLiteral("33444555000181"), QStringLiteral("12345678909")}));
  EXPECT_EQ(m.tracao.tpRod, QStringLiteral("03"));
  EXPECT_EQ(m.reboques.at(0).tpCar, QStringLiteral("05"));
  EXPECT_TRUE(xml.contains(QStringLiteral("<vValePed>57.40</vValePed>")));
  QString saida;
  EXPECT_TRUE(kvtest::mdfe::xmllintAceita(
      xml.toUtf8(), QDir(kvtest::mdfe::pastaSchemasMDFe()).filePath(QStringLiteral("mdfe_v3.00.xsd")), &saida))
      << saida.toStdString();
  EXPECT_TRUE(kvtest::mdfe::xmlsec1Aceita(xml.toUtf8(), QStringLiteral("infMDFe")));
  // No such manifest: false, the list empty.
  EXPECT_FALSE(GerarMDFe(S.Rede, S.Componente, {S.Emitente.Emitente, QStringLiteral("RS"), S.VersaoPrograma}, 99));
  EXPECT_TRUE(S.Componente.Manifestos.empty());
}

// A negative cargo value or weight typed on the manifest stops its build with a
// message naming the field, where the manifest went out without it (as zero)
// and the user was told nothing.
TEST_F(MdfeLoja, ValorOuPesoNegativoDaCargaRecusaAMontagem) {
  struct Caso {
    const char* coluna;
    const char* rotulo;
  };
  const Caso casos[] = {{"valortotalcarga", "Valor total da mercadoria/carga transportada"},
                        {"pesototalcarga", "Peso bruto total da carga / mercadoria tranportada"}};
  int id = 40;
  for (const Caso& k : casos) {
    const int recno = manifesto(++id);
    p.executa(QStringLiteral("update danfemdfe set %1=-12.5 where recno=%2").arg(QLatin1String(k.coluna)).arg(recno));
    try {
      GerarMDFe(S.Rede, S.Componente, {S.Emitente.Emitente, QStringLiteral("RS"), S.VersaoPrograma}, id);
      ADD_FAILURE() << "montou com " << k.coluna << " negativo";
    } catch (const EKvDFeException& x) {
      EXPECT_EQ(QString::fromUtf8(x.what()),
                QStringLiteral("o valor \"") + QString::fromUtf8(k.rotulo) +
                    QStringLiteral("\" do manifesto está negativo (-12,50): corrija-o antes de gerar o documento. "
                                   "Operação abortada!"));
    }
    EXPECT_TRUE(coluna(recno, "chv_mdfe").isEmpty()) << k.coluna;
  }
}

// The manifest's number is drawn in the register's session, with its
// workstation and its numbering (the shop's counter, not the company's),
// whatever the program holds now: a session without a workstation number
// brings the counter's year to this one.
TEST_F(MdfeLoja, NumeroSorteadoNaSessaoDoCadastro) {
  const int recno = manifesto(1);
  p.executa("update contador set anoatual='00'");
  kvtest::ProgramaAoContrario contrario;
  ASSERT_TRUE(EnviaManifestoMDFe(S, recno)) << mensagens().join(u'\n').toStdString();
  EXPECT_EQ(coluna(recno, "nf"), QStringLiteral("00000001"));
  EXPECT_EQ(p.valor("select concat(NumMDFe,'|',anoatual) from contador"),
            QStringLiteral("1|") + p.valor("select date_format(now(),'%y')"));
}

TEST_F(MdfeLoja, EnvioConsultaCancelamentoEDamdfe) {
  const int recno = manifesto(1);
  ASSERT_TRUE(EnviaManifestoMDFe(S, recno)) << mensagens().join(u'\n').toStdString();
  EXPECT_EQ(coluna(recno, "autorizacao"), QStringLiteral("Autorizado"));
  EXPECT_EQ(coluna(recno, "nf"), QStringLiteral("00000001"));
  EXPECT_EQ(coluna(recno, "ambiente"), QStringLiteral("Homologação"));
  EXPECT_FALSE(p.valor(QStringLiteral("select emissao from danfemdfe where recno=%1").arg(recno)).isEmpty());
  const QString chave = coluna(recno, "chv_mdfe");
  EXPECT_TRUE(coluna(recno, "xmlautorizado").startsWith(QStringLiteral("<mdfeProc")));
  EXPECT_EQ(aut->situacaoMDFe(chave), 100);
  EXPECT_TRUE(QFile::exists(QDir(pasta.path()).filePath(QStringLiteral("nfe/") + chave + QStringLiteral("-mdfe.xml"))));

  // The DAMDFE as a PDF: sound, and its bar code and QR code read back at 300 dpi.
  const QString pdf = S.Damdfe.ArquivoPdf;
  ASSERT_TRUE(QFile::exists(pdf));
  QString saida;
  EXPECT_EQ(rodaMdfeTeste(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &saida), 0) << saida.toStdString();
  ASSERT_EQ(
      rodaMdfeTeste(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                                 pdf, pasta.filePath(QStringLiteral("pagina"))}),
      0);
  const QString png = QDir(pasta.path()).entryList({QStringLiteral("pagina*.png")}).value(0);
  if (!qEnvironmentVariable("KV_CAPTURA_TELAS").isEmpty())
    QFile::copy(QDir(pasta.path()).filePath(png), qEnvironmentVariable("KV_CAPTURA_TELAS") + QStringLiteral("/damdfe.png"));
  rodaMdfeTeste(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QDir(pasta.path()).filePath(png)}, &saida);
  EXPECT_TRUE(saida.contains(QStringLiteral("CODE-128:") + chave)) << saida.toStdString();
  EXPECT_TRUE(saida.contains(QStringLiteral("QR-Code:https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=") + chave))
      << saida.toStdString();

  // A second send of an authorised manifest is refused; nothing reaches the authority.
  aut->limpaRequisicoes();
  EXPECT_FALSE(EnviaManifestoMDFe(S, recno));
  EXPECT_TRUE(mensagens().last().contains(QStringLiteral("não será enviado novamente")))
      << mensagens().last().toStdString();
  EXPECT_TRUE(aut->requisicoes().empty());

  // Status and query.
  StatusServicoMDFe(S);
  EXPECT_TRUE(mensagens().last().contains(QStringLiteral("Status Código: 107")));
  ConsultaManifestoMDFe(S, recno);
  EXPECT_TRUE(mensagens().last().contains(QStringLiteral("Status Código: 100")));
  EXPECT_TRUE(S.Resposta.startsWith(QStringLiteral("<retConsSitMDFe")));

  // The cancellation, its event print declined, then the same again: a duplicate.
  CancelaManifestoMDFe(S, recno, QStringLiteral("Viagem desfeita pelo cliente"));
  EXPECT_EQ(coluna(recno, "autorizacao"), QStringLiteral("Cancelado"));
  EXPECT_TRUE(coluna(recno, "xmlcancelado").startsWith(QStringLiteral("<procEventoMDFe")));
  EXPECT_EQ(aut->situacaoMDFe(chave), 101);
  p.executa(QStringLiteral("update danfemdfe set autorizacao='Autorizado',ambiente='' where recno=%1").arg(recno));
  CancelaManifestoMDFe(S, recno, QStringLiteral("Viagem desfeita pelo cliente"));
  EXPECT_TRUE(mensagens().last().startsWith(QStringLiteral("Documento já foi cancelado: \n")))
      << mensagens().last().toStdString();
  EXPECT_EQ(coluna(recno, "autorizacao"), QStringLiteral("Cancelado"));
  EXPECT_EQ(coluna(recno, "ambiente"), QStringLiteral("Homologação"));
}

// The DAMDFE's PDF folder is the component's MDF-e folder of the month: a PDF named
// without a folder goes there.
TEST_F(MdfeLoja, PdfDoDamdfeNaPastaDoComponente) {
  const QString pastaMdfe = S.Componente.Config.PastaSalvar;
  ASSERT_TRUE(pastaMdfe.startsWith(pasta.path() + QStringLiteral("/mdfe/MDFe/"))) << pastaMdfe.toStdString();
  QFile::remove(QStringLiteral("damdfe-na-pasta.pdf"));
  S.Damdfe.ArquivoPdf = QStringLiteral("damdfe-na-pasta.pdf");
  const int recno = manifesto(1);
  ASSERT_TRUE(EnviaManifestoMDFe(S, recno)) << mensagens().join(u'\n').toStdString();
  EXPECT_TRUE(QFile::exists(QDir(pastaMdfe).filePath(QStringLiteral("damdfe-na-pasta.pdf"))));
  EXPECT_FALSE(QFile::exists(QStringLiteral("damdfe-na-pasta.pdf")));
}

TEST_F(MdfeLoja, ConsultaMarcaOStatusDaResposta) {
  const int recno = manifesto(1);
  ASSERT_TRUE(EnviaManifestoMDFe(S, recno));
  struct Caso {
    int cStat;
    const char* status;
  } casos[] = {{101, "Cancelado"}, {135, "Cancelado"}, {132, "Encerrado"}, {100, "Autorizado"}, {217, "Autorizado"}};
  for (const Caso& c : casos) {
    aut->programaConsultaMDFe(c.cStat, QStringLiteral("Resposta programada"));
    ConsultaManifestoMDFe(S, recno);
    EXPECT_EQ(coluna(recno, "autorizacao"), QLatin1String(c.status)) << c.cStat;
  }
  // The consult a send left without an answer begins with reads the answer
  // alike: a state it gives is stored and nothing is sent again.
  for (const Caso& c : casos) {
    if (c.cStat == 217) continue;  // unknown there: built and sent again
    p.executa(QStringLiteral("update danfemdfe set autorizacao='Pendente' where recno=%1").arg(recno));
    aut->programaConsultaMDFe(c.cStat, QStringLiteral("Resposta programada"));
    aut->limpaRequisicoes();
    EXPECT_EQ(EnviaManifestoMDFe(S, recno), c.cStat == 100) << c.cStat;
    EXPECT_EQ(coluna(recno, "autorizacao"), QLatin1String(c.status)) << c.cStat;
    EXPECT_EQ(aut->requisicoes().size(), 1u) << c.cStat;  // the consult alone
  }
}

// The consult of a manifest authorised whose answer never came (no authorised
// XML kept) stores it with the signed manifest and the consult's protocol, when
// the protocol is that manifest's.
TEST_F(MdfeLoja, ConsultaGuardaOAutorizadoQueNaoVeio) {
  const int recno = manifesto(1);
  ASSERT_TRUE(EnviaManifestoMDFe(S, recno)) << mensagens().join(u'\n').toStdString();
  p.executa(QStringLiteral("update danfemdfe set autorizacao='Pendente',xmlautorizado=null where recno=%1").arg(recno));
  ConsultaManifestoMDFe(S, recno);
  EXPECT_EQ(coluna(recno, "autorizacao"), QStringLiteral("Autorizado"));
  EXPECT_TRUE(coluna(recno, "xmlautorizado").startsWith(QStringLiteral("<mdfeProc")));
  EXPECT_TRUE(coluna(recno, "xmlautorizado").contains(QStringLiteral("<protMDFe")));
  // A stored manifest the protocol's digest does not match (signed again
  // meanwhile) is not paired with it: the state alone is stored.
  p.executa(QStringLiteral("update danfemdfe set autorizacao='Pendente',xmlautorizado=null,"
                           "xml=replace(xml,'<DigestValue>','<DigestValue>AAAA') where recno=%1")
                .arg(recno));
  ConsultaManifestoMDFe(S, recno);
  EXPECT_EQ(coluna(recno, "autorizacao"), QStringLiteral("Autorizado"));
  EXPECT_TRUE(coluna(recno, "xmlautorizado").isEmpty());
}

// A consult finding the manifest closed whose protocol group does not say it
// authorised (no status, no protocol number) gives it no authorised XML: it was
// stored as the manifest's authorised XML with no protocol to prove it.
TEST_F(MdfeLoja, ConsultaComProtocoloQueNaoAutorizaNaoGuardaOAutorizado) {
  const int recno = manifesto(1);
  ASSERT_TRUE(EnviaManifestoMDFe(S, recno)) << mensagens().join(u'\n').toStdString();
  ConsultaManifestoMDFe(S, recno);
  QString resposta = S.Componente.Resposta.XmlCompleto;
  const qsizetype situacao = resposta.indexOf(QStringLiteral("<cStat>100</cStat>"));
  const qsizetype protocolo = resposta.indexOf(QStringLiteral("<protMDFe"));
  ASSERT_TRUE(situacao >= 0 && protocolo > situacao);
  QString grupo = resposta.mid(protocolo);
  grupo.remove(QRegularExpression(QStringLiteral("<nProt>[^<]*</nProt>|<cStat>[^<]*</cStat>")));
  resposta = resposta.left(protocolo).replace(situacao, 18, QStringLiteral("<cStat>132</cStat>")) + grupo;
  aut->defineRespostaBrutaDoServico(QStringLiteral("MDFeConsulta"), resposta.toUtf8());
  p.executa(QStringLiteral("update danfemdfe set autorizacao='Pendente',xmlautorizado=null where recno=%1").arg(recno));
  ConsultaManifestoMDFe(S, recno);
  aut->defineRespostaBruta(QByteArray());
  EXPECT_EQ(coluna(recno, "autorizacao"), QStringLiteral("Encerrado"));
  EXPECT_TRUE(coluna(recno, "xmlautorizado").isEmpty()) << coluna(recno, "xmlautorizado").toStdString();
}

// The print of a manifest sent whose answer never came (authorised at the
// authority, "Pendente" here) and edited since builds it for the page only: the
// signed XML that went stays, and the consult still pairs the protocol with it.
TEST_F(MdfeLoja, ImpressaoDoPendenteGuardaOXmlEnviado) {
  const int recno = manifesto(1);
  ASSERT_TRUE(EnviaManifestoMDFe(S, recno)) << mensagens().join(u'\n').toStdString();
  p.executa(QStringLiteral("update danfemdfe set autorizacao='Pendente',xmlautorizado=null,"
                           "observacao='Descarga na doca 2' where recno=%1")
                .arg(recno));
  const QString enviado = coluna(recno, "xml"), chave = coluna(recno, "chv_mdfe");
  ImprimeDamdfeMDFe(S, recno);
  EXPECT_TRUE(coluna(recno, "xml") == enviado) << "signed XML overwritten by the print";
  EXPECT_EQ(coluna(recno, "chv_mdfe"), chave);
  ConsultaManifestoMDFe(S, recno);
  EXPECT_EQ(coluna(recno, "autorizacao"), QStringLiteral("Autorizado"));
  EXPECT_TRUE(coluna(recno, "xmlautorizado").contains(QStringLiteral("<protMDFe")));
}

// The page printed for a manifest sent whose answer never came is the one sent:
// what was edited since (a new observation) is not on it, where the print showed
// a manifest the authority does not hold.
TEST_F(MdfeLoja, ImpressaoDoPendenteMostraOEnviado) {
  const int recno = manifesto(1);
  ASSERT_TRUE(EnviaManifestoMDFe(S, recno)) << mensagens().join(u'\n').toStdString();
  const QString observacao = S.Componente.Manifestos.front().infCpl;
  p.executa(QStringLiteral("update danfemdfe set autorizacao='Pendente',xmlautorizado=null,"
                           "observacao='Descarga na doca 2' where recno=%1")
                .arg(recno));
  ImprimeDamdfeMDFe(S, recno);
  ASSERT_EQ(S.Componente.Manifestos.size(), 1u);
  EXPECT_EQ(S.Componente.Manifestos.front().infCpl, observacao);
  EXPECT_EQ(S.Componente.Manifestos.front().chave, coluna(recno, "chv_mdfe"));
}

TEST_F(MdfeLoja, EnvioSemRespostaFicaPendenteEAConsultaResolveAntes) {
  const int recno = manifesto(1);
  aut->para();
  EXPECT_FALSE(EnviaManifestoMDFe(S, recno));
  EXPECT_EQ(coluna(recno, "autorizacao"), QStringLiteral("Pendente"));
  const QString nf = coluna(recno, "nf");
  EXPECT_EQ(nf, QStringLiteral("00000001"));
  // Authorised meanwhile, the answer lost: the next send queries and settles it.
  aut->inicia();
  aut->defineConsultasEmProcessamento(100);
  EXPECT_FALSE(EnviaManifestoMDFe(S, recno));  // the result never came
  EXPECT_EQ(coluna(recno, "autorizacao"), QStringLiteral("Pendente"));
  aut->defineConsultasEmProcessamento(0);
  aut->limpaRequisicoes();
  EXPECT_TRUE(EnviaManifestoMDFe(S, recno));
  ASSERT_FALSE(aut->requisicoes().empty());
  EXPECT_EQ(aut->requisicoes().front().servico, QStringLiteral("MDFeConsulta"));
  EXPECT_EQ(aut->requisicoes().size(), 1u);  // not sent again
  EXPECT_EQ(coluna(recno, "autorizacao"), QStringLiteral("Autorizado"));
  EXPECT_EQ(coluna(recno, "nf"), nf);  // the same number
  EXPECT_TRUE(coluna(recno, "xmlautorizado").startsWith(QStringLiteral("<mdfeProc")));
}

// Two workstations sending one manifest: "12" numbers it while "a0" draws its
// number (a0 is told that number and sends nothing, its draw undone), and
// "12" has it authorised while a0's send goes unanswered (its state stays).
TEST_F(MdfeLoja, DuasEstacoesEnviandoOMesmoManifesto) {
  kvtest::DuasEstacoes estacoes(p.amb);
  const int recno = manifesto(1);
  const QString contador = p.valor("select NumMDFe from contador");
  {
    kvtest::AntesDoComando outra(
        [](const QString& sql) { return sql.startsWith(QLatin1String("update danfemdfe set nf=")); },
        [&] { estacoes.B.executa(QStringLiteral("update danfemdfe set nf='00000077' where recno=%1").arg(recno)); });
    aut->limpaRequisicoes();
    EXPECT_FALSE(EnviaManifestoMDFe(S, recno));
    EXPECT_TRUE(outra.disparou());
  }
  ASSERT_FALSE(mensagens().isEmpty());
  EXPECT_EQ(mensagens().last(), QStringLiteral("ana, o manifesto recebeu o número [00000077] em outra estação, que o "
                                               "está enviando: nada foi enviado aqui; consulte-o antes de enviar de "
                                               "novo."));
  EXPECT_TRUE(aut->requisicoes().empty());
  EXPECT_EQ(coluna(recno, "nf"), "00000077");
  EXPECT_EQ(p.valor("select NumMDFe from contador"), contador);

  const int outro = manifesto(2);
  aut->para();
  kvtest::AntesDoComando autorizado(
      [](const QString& sql) { return sql.startsWith(QLatin1String("update danfemdfe set autorizacao=")); },
      [&] {
        estacoes.B.executa(QStringLiteral("update danfemdfe set autorizacao='Autorizado' where recno=%1").arg(outro));
      });
  EXPECT_FALSE(EnviaManifestoMDFe(S, outro));
  EXPECT_TRUE(autorizado.disparou());
  EXPECT_EQ(coluna(outro, "autorizacao"), "Autorizado");
}

// "12" transmitting a manifest (its send, closing or cancellation holds the
// manifest's transmission): "a0", which reads it unsent (or authorised), sends
// nothing, draws no number and says so, where both reached the authority and
// the second was answered as a duplicate or refused on a manifest the first had
// settled; once "12" is done, a0's operation goes.
TEST_F(MdfeLoja, TransmissaoEmOutraEstacaoNaoEnviaDeNovo) {
  kvtest::DuasEstacoes estacoes(p.amb);
  const int um = manifesto(1);
  const int dois = manifesto(2);
  const int tres = manifesto(3);
  ASSERT_TRUE(EnviaManifestoMDFe(S, dois)) << mensagens().join(u'\n').toStdString();
  ASSERT_TRUE(EnviaManifestoMDFe(S, tres)) << mensagens().join(u'\n').toStdString();
  // The authority's list of open manifests, the third one closed in Porto Alegre
  // (the others are settled by then).
  const auto semXml = [&] {
    p.roteiro.responde(QStringLiteral("SIM"));
    p.roteiro.respondeDialogo(QStringLiteral("RS"));
    p.roteiro.respondeDialogo(QStringLiteral("4314902"));
    p.roteiro.responde(QStringLiteral("NAO"));  // the event's print
    ConsultaNaoEncerradosMDFe(S);
  };
  const struct {
    const char* nome;
    int recno;
    std::function<void()> faz;
    const char* depois;
  } casos[] = {
      {"envio", um, [&] { EnviaManifestoMDFe(S, um); }, "Autorizado"},
      {"encerramento", um, [&] { EncerraManifestoMDFe(S, um); }, "Encerrado"},
      {"cancelamento", dois, [&] { CancelaManifestoMDFe(S, dois, QStringLiteral("Viagem desfeita pelo cliente")); },
       "Cancelado"},
      {"encerramento sem XML", tres, semXml, "Encerrado"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const QString antes = coluna(c.recno, "nf") + u'|' + coluna(c.recno, "autorizacao");
    TTravaRede outra(NomeTravaTransmissao(QStringLiteral("danfemdfe"), c.recno));
    ASSERT_TRUE(outra.Toma(estacoes.B.Rede.get()));
    p.roteiro.limpa();
    aut->limpaRequisicoes();
    c.faz();
    for (const auto& r : aut->requisicoes())  // only the list of open manifests is asked
      EXPECT_EQ(r.servico, QLatin1String("MDFeConsNaoEnc")) << "sent while 12 transmits it";
    EXPECT_EQ(QString(coluna(c.recno, "nf") + u'|' + coluna(c.recno, "autorizacao")), antes);
    const QString nf = coluna(c.recno, "nf");
    EXPECT_TRUE(mensagens().contains(QStringLiteral("ana, o manifesto") +
                                     (nf.isEmpty() ? QString() : QStringLiteral(" [") + nf + u']') +
                                     QStringLiteral(" está sendo transmitido à Sefaz em outra estação (envio ou "
                                                    "evento): nada foi enviado daqui; aguarde o fim e confira a "
                                                    "situação dele !!!")))
        << mensagens().join(u'\n').toStdString();
    outra.Libera();
    p.roteiro.limpa();
    c.faz();
    EXPECT_EQ(coluna(c.recno, "autorizacao"), QLatin1String(c.depois)) << mensagens().join(u'\n').toStdString();
  }
}

// While "a0"'s send is at the authority the manifest is claimed: "12" finds
// its transmission held and the manifest "Pendente" (what a workstation stopped
// in the middle of the send leaves, which the next send asks the authority
// about first), where it read it unsent and sent it too. A send the authority
// answers with a refusal gives the manifest back its state, nothing stored.
TEST_F(MdfeLoja, EnvioNaAutoridadeDeixaOManifestoReservado) {
  kvtest::DuasEstacoes estacoes(p.amb);
  const struct {
    const char* nome;
    int cStat;
    bool autorizado;
    const char* depois;
  } casos[] = {{"autorizado", 100, true, "Autorizado"}, {"recusado", 611, false, ""}};
  int id = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const int recno = manifesto(++id);
    aut->programaAutorizacaoMDFe(c.cStat, c.cStat == 100 ? QStringLiteral("Autorizado o uso do MDF-e")
                                                         : QStringLiteral("Rejeicao: Existe MDF-e nao encerrado para esta placa"));
    QString visto;
    aut->defineAntesDeResponder([&](const QString& Servico) {
      if (Servico != QLatin1String("MDFeRecepcao")) return;
      TTravaRede outra(NomeTravaTransmissao(QStringLiteral("danfemdfe"), recno));
      visto = estacoes.B.valor(QStringLiteral("select coalesce(autorizacao,'') from danfemdfe where recno=%1").arg(recno)) +
              (outra.Toma(estacoes.B.Rede.get()) ? QStringLiteral("|livre") : QStringLiteral("|reservado"));
    });
    EXPECT_EQ(EnviaManifestoMDFe(S, recno), c.autorizado) << mensagens().join(u'\n').toStdString();
    aut->defineAntesDeResponder({});
    EXPECT_EQ(visto, QStringLiteral("Pendente|reservado"));
    EXPECT_EQ(coluna(recno, "autorizacao"), QLatin1String(c.depois));
  }
}

// A numbered manifest without its emission date, sent at "a0" while "12"
// sending it too stamps it first: the date stamped there stays the row's and
// is the one the manifest goes out with, where a0 wrote its own over it.
TEST_F(MdfeLoja, EmissaoCarimbadaEmOutraEstacaoFica) {
  kvtest::DuasEstacoes estacoes(p.amb);
  const int recno = manifesto(1, QStringLiteral("00000005"));
  p.executa(QStringLiteral("update danfemdfe set emissao=null where recno=%1").arg(recno));
  kvtest::AntesDoComando outra(
      [](const QString& sql) { return sql.startsWith(QLatin1String("update danfemdfe set emissao=")); },
      [&] {
        estacoes.B.executa(
            QStringLiteral("update danfemdfe set emissao='2026-12-16 09:15:00' where recno=%1").arg(recno));
      });
  ASSERT_TRUE(EnviaManifestoMDFe(S, recno)) << mensagens().join(u'\n').toStdString();
  EXPECT_TRUE(outra.disparou());
  EXPECT_EQ(coluna(recno, "emissao"), QStringLiteral("2026-12-16 09:15:00"));
  EXPECT_TRUE(coluna(recno, "xmlautorizado").contains(QStringLiteral("<dhEmi>2026-12-16T09:15:00")));
}

// The statements that record an answer of the authority in the row: another
// workstation's cancellation goes in just before them.
bool gravaRespostaMDFe(const QString& sql) {
  return sql.startsWith(QLatin1String("update danfemdfe set ambiente=")) ||
         sql.startsWith(QLatin1String("select coalesce(autorizacao,'') as autorizacao from danfemdfe"));
}
// "12" cancels the manifest Recno, its event stored.
void cancelaNaOutraMDFe(const kvtest::DuasEstacoes& e, int Recno) {
  e.B.executa(QStringLiteral("update danfemdfe set autorizacao='Cancelado',xmlcancelado='<procEventoMDFe/>' "
                             "where recno=%1")
                  .arg(Recno));
}

// A consult answered while "12" cancels the manifest (its cancellation stored
// between the answer and its recording) keeps the cancellation: the answer's
// state is not written over it, and the user who asked is told. The consult of
// a send left without an answer does the same and sends nothing.
TEST_F(MdfeLoja, ConsultaNaoGravaPorCimaDoCancelamentoDeOutraEstacao) {
  kvtest::DuasEstacoes estacoes(p.amb);
  const int recno = manifesto(1);
  ASSERT_TRUE(EnviaManifestoMDFe(S, recno)) << mensagens().join(u'\n').toStdString();
  const struct {
    const char* nome;
    const char* antes;
    std::function<void()> consulta;
  } casos[] = {
      {"consulta", "Autorizado", [&] { ConsultaManifestoMDFe(S, recno); }},
      {"envio pendente", "Pendente", [&] { EXPECT_FALSE(EnviaManifestoMDFe(S, recno)); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa(QStringLiteral("update danfemdfe set autorizacao='%1',xmlcancelado=null where recno=%2")
                  .arg(QLatin1String(c.antes))
                  .arg(recno));
    kvtest::AntesDoComando outra(
        gravaRespostaMDFe,
        [&] { cancelaNaOutraMDFe(estacoes, recno); });
    aut->limpaRequisicoes();
    c.consulta();
    EXPECT_TRUE(outra.disparou());
    EXPECT_EQ(QString(coluna(recno, "autorizacao") + u'|' + coluna(recno, "xmlcancelado")),
              QStringLiteral("Cancelado|<procEventoMDFe/>"));
    EXPECT_TRUE(mensagens().contains(QStringLiteral("ana, o manifesto [00000001] passou a [Cancelado] em outra "
                                                    "estação enquanto a Sefaz era consultada: a situação "
                                                    "[Autorizado] da consulta não foi gravada !!!")))
        << mensagens().join(u'\n').toStdString();
    ASSERT_FALSE(aut->requisicoes().empty());
    EXPECT_EQ(aut->requisicoes().size(), 1u);  // the consult alone, nothing sent
    p.roteiro.limpa();
  }
}

// A send whose authorisation comes back after "12" consulted the manifest
// (authorised meanwhile) and cancelled it keeps the cancellation: the send's
// authorisation is not written over it, and its user is told.
TEST_F(MdfeLoja, EnvioNaoGravaAutorizadoPorCimaDoCancelamentoDeOutraEstacao) {
  kvtest::DuasEstacoes estacoes(p.amb);
  const int recno = manifesto(1);
  kvtest::AntesDoComando outra(
      gravaRespostaMDFe,
      [&] { cancelaNaOutraMDFe(estacoes, recno); });
  EXPECT_FALSE(EnviaManifestoMDFe(S, recno));
  EXPECT_TRUE(outra.disparou());
  EXPECT_EQ(QString(coluna(recno, "autorizacao") + u'|' + coluna(recno, "xmlcancelado")),
            QStringLiteral("Cancelado|<procEventoMDFe/>"));
  EXPECT_TRUE(coluna(recno, "xmlautorizado").isEmpty());
  EXPECT_TRUE(mensagens().contains(QStringLiteral("ana, o manifesto [00000001] passou a [Cancelado] em outra estação "
                                                  "enquanto era enviado à Sefaz: a autorização deste envio não foi "
                                                  "gravada !!!")))
      << mensagens().join(u'\n').toStdString();
}

// A manifest cancelled, one closed from its row and one closed from the open
// list: each event carries the server's day and moment, and a closing its date,
// whatever this computer's clock says.
TEST_F(MdfeLoja, EncerramentoNaDataDoServidor) {
  const int a = manifesto(1), b = manifesto(2), c = manifesto(3);
  for (int r : {a, b, c}) ASSERT_TRUE(EnviaManifestoMDFe(S, r));
  kvtest::FixaRelogio(QStringLiteral("15/12/2025 10:00:00"));
  aut->limpaRequisicoes();
  CancelaManifestoMDFe(S, c, QStringLiteral("Viagem desfeita pelo cliente"));
  EXPECT_EQ(coluna(c, "autorizacao"), QStringLiteral("Cancelado"));
  EncerraManifestoMDFe(S, a);
  p.roteiro.responde(QStringLiteral("SIM"));
  p.roteiro.respondeDialogo(QStringLiteral("RS"));
  p.roteiro.respondeDialogo(QStringLiteral("4314902"));
  p.roteiro.responde(QStringLiteral("NAO"));
  ConsultaNaoEncerradosMDFe(S);
  EXPECT_EQ(coluna(a, "autorizacao") + u'|' + coluna(b, "autorizacao"), QStringLiteral("Encerrado|Encerrado"));
  QStringList datas;
  for (const auto& r : aut->requisicoes())
    if (r.servico == QLatin1String("MDFeRecepcaoEvento")) {
      const QString m = QString::fromUtf8(r.mensagem);
      const auto tag = [&m](const QString& t) {
        const qsizetype i = m.indexOf(u'<' + t + u'>');
        return i < 0 ? QString() : m.mid(i + t.size() + 2, 10);
      };
      datas << tag(QStringLiteral("dhEvento")) + u'|' + tag(QStringLiteral("dtEnc"));
    }
  EXPECT_EQ(datas, (QStringList{"2025-12-15|", "2025-12-15|2025-12-15", "2025-12-15|2025-12-15"}));
}

// The authority's answers of manifest a given for b (the send's result, the
// closing) change nothing in b's row: the send leaves it pending for the consult
// and the closing leaves it authorised (the consult by its key settles both), and
// the user is told whose key came.
TEST_F(MdfeLoja, RespostaDeOutroManifestoNaoMudaALinha) {
  const int a = manifesto(1), b = manifesto(2), c = manifesto(3);
  ASSERT_TRUE(EnviaManifestoMDFe(S, a));
  const QByteArray resultadoA = S.Componente.Resposta.XmlCompleto.toUtf8();
  ASSERT_TRUE(EnviaManifestoMDFe(S, b));
  EncerraManifestoMDFe(S, a);
  ASSERT_EQ(coluna(a, "autorizacao"), QStringLiteral("Encerrado"));
  const QByteArray encerramentoA = S.Componente.Resposta.XmlCompleto.toUtf8();
  const QString chaveA = coluna(a, "chv_mdfe");
  auto avisou = [&] {
    const QString m = mensagens().join(u'\n');
    return m.contains(chaveA) && m.contains(QStringLiteral("nada foi gravado"));
  };

  aut->defineRespostaBrutaDoServico(QStringLiteral("MDFeRetRecepcao"), resultadoA);
  p.roteiro.limpa();
  EXPECT_FALSE(EnviaManifestoMDFe(S, c));
  EXPECT_EQ(coluna(c, "autorizacao"), QStringLiteral("Pendente"));
  EXPECT_TRUE(coluna(c, "xmlautorizado").isEmpty());
  EXPECT_TRUE(avisou()) << mensagens().join(u'\n').toStdString();

  aut->defineRespostaBrutaDoServico(QStringLiteral("MDFeRecepcaoEvento"), encerramentoA);
  p.roteiro.limpa();
  EncerraManifestoMDFe(S, b);
  aut->defineRespostaBruta(QByteArray());
  EXPECT_EQ(coluna(b, "autorizacao"), QStringLiteral("Autorizado"));
  EXPECT_TRUE(avisou()) << mensagens().join(u'\n').toStdString();
}

TEST_F(MdfeLoja, EncerramentoENaoEncerrados) {
  const int a = manifesto(1), b = manifesto(2), c = manifesto(3), d = manifesto(4);
  for (int r : {a, b, c, d}) ASSERT_TRUE(EnviaManifestoMDFe(S, r));
  EncerraManifestoMDFe(S, a);
  EXPECT_EQ(coluna(a, "autorizacao"), QStringLiteral("Encerrado"));
  EXPECT_EQ(aut->situacaoMDFe(coluna(a, "chv_mdfe")), 132);
  // A duplicate closing still marks it closed.
  p.executa(QStringLiteral("update danfemdfe set autorizacao='Autorizado' where recno=%1").arg(a));
  EncerraManifestoMDFe(S, a);
  EXPECT_EQ(coluna(a, "autorizacao"), QStringLiteral("Encerrado"));

  // b, c, d still open: b declined, c closed with RS/Porto Alegre, then d's box cancelled.
  p.roteiro.responde(QStringLiteral("NAO"));
  p.roteiro.responde(QStringLiteral("SIM"));
  p.roteiro.respondeDialogo(QStringLiteral("RS"));
  p.roteiro.respondeDialogo(QStringLiteral("4314902"));
  p.roteiro.responde(QStringLiteral("NAO"));  // the event's print
  p.roteiro.responde(QStringLiteral("SIM"));
  p.roteiro.cancelaDialogo();
  ConsultaNaoEncerradosMDFe(S);
  EXPECT_EQ(coluna(b, "autorizacao"), QStringLiteral("Autorizado"));
  EXPECT_EQ(coluna(c, "autorizacao"), QStringLiteral("Encerrado"));
  EXPECT_EQ(coluna(d, "autorizacao"), QStringLiteral("Autorizado"));
  EXPECT_EQ(aut->situacaoMDFe(coluna(c, "chv_mdfe")), 132);

  // Two open manifests accepted: two events, one each.
  aut->limpaRequisicoes();
  for (int i = 0; i < 2; ++i) {
    p.roteiro.responde(QStringLiteral("SIM"));
    p.roteiro.respondeDialogo(QStringLiteral("RS"));
    p.roteiro.respondeDialogo(QStringLiteral("4314902"));
    p.roteiro.responde(QStringLiteral("NAO"));
  }
  ConsultaNaoEncerradosMDFe(S);
  EXPECT_EQ(coluna(b, "autorizacao"), QStringLiteral("Encerrado"));
  EXPECT_EQ(coluna(d, "autorizacao"), QStringLiteral("Encerrado"));
  int eventos = 0;
  for (const auto& r : aut->requisicoes())
    if (r.servico == QLatin1String("MDFeRecepcaoEvento")) {
      ++eventos;
      EXPECT_EQ(r.cStat, 135);
      EXPECT_TRUE(r.esquemaValido) << r.errosEsquema.join(u'\n').toStdString();
    }
  EXPECT_EQ(eventos, 2);
}

// The closing without XML with a place that is none (a state that does not
// exist, a municipality that is no seven-digit IBGE code, or one of another
// state) is refused with a message before anything is sent, and the manifest
// stays open, where the event went with 0 for the municipality.
TEST_F(MdfeLoja, EncerramentoSemXmlRecusaLocalInvalido) {
  const int a = manifesto(1);
  ASSERT_TRUE(EnviaManifestoMDFe(S, a));
  struct Caso {
    const char* uf;
    const char* municipio;
  };
  const Caso casos[] = {{"RS", "Porto Alegre"}, {"RS", "431490"}, {"XX", "4314902"}, {"RS", "3550308"}};
  for (const Caso& k : casos) {
    aut->limpaRequisicoes();
    p.roteiro.limpa();
    p.roteiro.responde(QStringLiteral("SIM"));
    p.roteiro.respondeDialogo(QString::fromUtf8(k.uf));
    p.roteiro.respondeDialogo(QString::fromUtf8(k.municipio));
    p.roteiro.responde(QStringLiteral("OK"));
    ConsultaNaoEncerradosMDFe(S);
    EXPECT_EQ(coluna(a, "autorizacao"), QStringLiteral("Autorizado")) << k.uf << k.municipio;
    for (const auto& r : aut->requisicoes())
      EXPECT_NE(r.servico, QLatin1String("MDFeRecepcaoEvento")) << k.uf << k.municipio;
    EXPECT_TRUE(p.roteiro.textos().join(u'\n').contains(QStringLiteral("não é um local de encerramento válido")))
        << k.uf << k.municipio << p.roteiro.textos().join(u'\n').toStdString();
  }
}

TEST_F(MdfeLoja, ExportaOsXmlDoRegistroEmZip) {
  const int a = manifesto(1), b = manifesto(2);
  manifesto(3);  // never sent: no XML, skipped
  ASSERT_TRUE(EnviaManifestoMDFe(S, a));
  ASSERT_TRUE(EnviaManifestoMDFe(S, b));
  QTemporaryDir destino;
  const QString zip = ExportaXmlMDFe(S, QStringLiteral("select * from danfemdfe where empresa=:e order by recno desc"),
                                     {{QStringLiteral("e"), QStringLiteral("TRANSP")}}, destino.path());
  ASSERT_FALSE(zip.isEmpty());
  QString saida;
  EXPECT_EQ(rodaMdfeTeste(QStringLiteral("unzip"), {QStringLiteral("-t"), zip}, &saida), 0) << saida.toStdString();
  EXPECT_EQ(rodaMdfeTeste(QStringLiteral("unzip"), {QStringLiteral("-Z1"), zip}, &saida), 0);
  QStringList nomes = saida.split(u'\n', Qt::SkipEmptyParts);
  nomes.sort();
  QStringList esperados{coluna(a, "chv_mdfe") + QStringLiteral("-mdfe.xml"),
                        coluna(b, "chv_mdfe") + QStringLiteral("-mdfe.xml")};
  esperados.sort();
  EXPECT_EQ(nomes, esperados);
}

// A program folder whose "nfe" is a file: the manifest's copy cannot be
// written there. The manifest is authorised and stored all the same and the
// user is told which copy is missing; the component's message copies go to the
// log; the export there stops with the reason, never saying it was done.
TEST_F(MdfeLoja, CopiaQueNaoPodeSerGravadaEDita) {
  const QString pastaNfe = QDir(pasta.path()).filePath(QStringLiteral("nfe"));
  QDir(pastaNfe).removeRecursively();
  {
    QFile f(pastaNfe);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  S.Componente.Config.PastaSalvar = pastaNfe + QStringLiteral("/MDFe");
  const int recno = manifesto(1);
  ASSERT_TRUE(EnviaManifestoMDFe(S, recno)) << mensagens().join(u'\n').toStdString();
  EXPECT_EQ(coluna(recno, "autorizacao"), QStringLiteral("Autorizado"));
  EXPECT_TRUE(coluna(recno, "xmlautorizado").startsWith(QStringLiteral("<mdfeProc")));
  ASSERT_FALSE(mensagens().isEmpty());
  EXPECT_TRUE(mensagens().last().startsWith(
      QStringLiteral("ana, o manifesto continua gravado no banco de dados, mas não foi possível gravar o arquivo ") +
      pastaNfe + u'/' + coluna(recno, "chv_mdfe") + QStringLiteral("-mdfe.xml: ")))
      << mensagens().join(u'\n').toStdString();
  EXPECT_TRUE(
      p.valor(QStringLiteral("select group_concat(detalhe) from ") + TabelaLogAtual +
              QStringLiteral(" where operacao='MDFe'"))
          .contains(QStringLiteral("Cópia da mensagem do MDF-e não gravada: não foi possível gravar o arquivo ") +
                    pastaNfe + QStringLiteral("/MDFe/")));

  const qsizetype antes = mensagens().size();
  EXPECT_TRUE(ExportaXmlMDFe(S, QStringLiteral("select * from danfemdfe"), {}, pastaNfe + u'/').isEmpty());
  ASSERT_EQ(mensagens().size(), antes + 1);
  EXPECT_TRUE(mensagens().last().startsWith(
      QStringLiteral("ana, a exportação não foi feita: não foi possível gravar o arquivo ") + pastaNfe +
      QStringLiteral("/Xml_")))
      << mensagens().last().toStdString();
}

TEST_F(MdfeLoja, AberturaApontaSchemasAusentes) {
  EXPECT_FALSE(VerificacoesAberturaMDFe(S));
  EXPECT_TRUE(mensagens().last().contains(QStringLiteral("mdfe/schemas"))) << mensagens().last().toStdString();
  const QString pastaSchemas = PastaSchemasPadraoMDFe(S.PastaPrograma);
  ASSERT_TRUE(QFile::copy(QDir(kvtest::mdfe::pastaSchemasMDFe()).filePath(QStringLiteral("enviMDFe_v3.00.xsd")),
                          QDir(pastaSchemas).filePath(QStringLiteral("enviMDFe_v3.00.xsd"))));
  p.roteiro.limpa();
  EXPECT_TRUE(VerificacoesAberturaMDFe(S));
  EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(MdfeLoja, ConfiguracaoPorEmpresaNoArquivo) {
  // A company without a section: the defaults.
  const ConfiguracaoEmpresaMDFe nova = LeConfiguracaoMDFe(pasta.path(), QStringLiteral("OUTRA"));
  EXPECT_EQ(nova.Ambiente, 1);
  EXPECT_EQ(nova.VersaoDF, 1);
  EXPECT_EQ(nova.FormaEmissao, 0);
  EXPECT_EQ(nova.DAMDFe, 0);
  EXPECT_TRUE(nova.Salvar);
  EXPECT_EQ(nova.PathSchemas, QDir(pasta.path()).filePath(QStringLiteral("mdfe/schemas")));
  // Save and read back; the proxy's password never in clear in the file.
  ConfiguracaoEmpresaMDFe c = nova;
  c.Ambiente = 0;
  c.DAMDFe = 1;
  c.ExpandirLogo = true;
  c.ProxyHost = QStringLiteral("proxy.local");
  c.ProxySenha = QStringLiteral("segredo-do-proxy");
  ASSERT_TRUE(GravaConfiguracaoMDFe(pasta.path(), QStringLiteral("OUTRA"), c));
  const ConfiguracaoEmpresaMDFe lida = LeConfiguracaoMDFe(pasta.path(), QStringLiteral("OUTRA"));
  EXPECT_EQ(lida.Ambiente, 0);
  EXPECT_EQ(lida.DAMDFe, 1);
  EXPECT_TRUE(lida.ExpandirLogo);
  EXPECT_EQ(lida.ProxySenha, QStringLiteral("segredo-do-proxy"));
  QFile f(ArquivoConfiguracaoMDFe(pasta.path()));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray texto = f.readAll();
  EXPECT_FALSE(texto.contains("segredo-do-proxy"));
  EXPECT_TRUE(texto.contains("[OUTRA]"));
  EXPECT_TRUE(texto.contains("[TRANSP]"));  // the other company's section kept
  // An older file: a plain password and version 1.00 read as they were meant.
  f.close();
  QFile velho(ArquivoConfiguracaoMDFe(pasta.path()));
  ASSERT_TRUE(velho.open(QIODevice::Append));
  velho.write("\r\n[VELHA]\r\nPass=antiga\r\nVersaoDF=0\r\n");
  velho.close();
  const ConfiguracaoEmpresaMDFe v = LeConfiguracaoMDFe(pasta.path(), QStringLiteral("VELHA"));
  EXPECT_EQ(v.ProxySenha, QStringLiteral("antiga"));
  EXPECT_EQ(v.VersaoDF, 1);
  // The expiry warning: at 9 days, not at 10.
  const QDate hoje(2026, 12, 17);
  EXPECT_FALSE(AvisoVencimentoMDFe(hoje.addDays(9), hoje).isEmpty());
  EXPECT_TRUE(AvisoVencimentoMDFe(hoje.addDays(10), hoje).isEmpty());
  EXPECT_FALSE(AvisoVencimentoMDFe(hoje.addDays(-1), hoje).isEmpty());
  // The issuer of the company and the same company whatever its case.
  EXPECT_EQ(S.Emitente.Emitente.CNPJ, QStringLiteral("11222333000181"));
  EXPECT_EQ(S.Emitente.Emitente.cMun, 4314902);
  EXPECT_EQ(S.Emitente.Emitente.IE, QStringLiteral("0960000000"));
  EXPECT_TRUE(MesmaEmpresaMDFe(QStringLiteral("Transp"), QStringLiteral("'TRANSP'")));
  EXPECT_TRUE(S.ValidadeCertificado.isValid());
}

// The settings window driven as a clerk would: the company's values shown,
// the landscape DAMDFE and a proxy password typed, saved, and read back.
TEST_F(MdfeLoja, JanelaDeConfiguracaoGravaOQueFoiDigitado) {
  using namespace kv::teste;
  p.roteiro.janela({comoJanela<TMDFeConfiguracao>([](TMDFeConfiguracao* j) {
                      EXPECT_EQ(QApplication::activeModalWidget(), j);
                      EXPECT_EQ(j->CbEmpresa->currentText(), QStringLiteral("TRANSP"));
                      EXPECT_TRUE(j->rgTipoAmb1->isChecked());  // homologation
                      EXPECT_TRUE(j->rgVersaoDF1->isChecked());
                      EXPECT_EQ(j->EdtUfEmitenteWebService->text(), QStringLiteral("RS"));
                      EXPECT_FALSE(j->EdtValidadeCertificado->text().isEmpty());
                      capturaMDFe(j, QStringLiteral("mdfe-configuracao-certificado"));
                      j->PgConfig->setCurrentIndex(1);
                      j->rgTipoDAMDFe1->click();
                      capturaMDFe(j, QStringLiteral("mdfe-configuracao-geral"));
                      j->PgConfig->setCurrentIndex(2);
                      capturaMDFe(j, QStringLiteral("mdfe-configuracao-webservice"));
                    }),
                    foca(QStringLiteral("edtProxySenha")), digita(QStringLiteral("senha-proxy")),
                    pressiona(QStringLiteral("BtGravarConfig"))});
  AbreConfiguracaoMDFe(S, {QStringLiteral("TRANSP")});
  EXPECT_TRUE(mensagens().last().endsWith(QStringLiteral(", configurações salvas!")))
      << mensagens().last().toStdString();
  const ConfiguracaoEmpresaMDFe c = LeConfiguracaoMDFe(pasta.path(), QStringLiteral("TRANSP"));
  EXPECT_EQ(c.DAMDFe, 1);
  EXPECT_EQ(c.ProxySenha, QStringLiteral("senha-proxy"));
  EXPECT_EQ(c.PathSchemas, kvtest::mdfe::pastaSchemasMDFe());
  // Saved, not applied: the component keeps its configuration until the company is read again.
  EXPECT_TRUE(S.Componente.SSL.ProxyPass.isEmpty());

  // No company chosen: refused, nothing written, the window stays open.
  p.roteiro.janela({comoJanela<TMDFeConfiguracao>([](TMDFeConfiguracao* j) { j->CbEmpresa->setCurrentIndex(-1); }),
                    pressiona(QStringLiteral("BtGravarConfig")),
                    comoJanela<TMDFeConfiguracao>([](TMDFeConfiguracao* j) { EXPECT_TRUE(j->isVisible()); }),
                    pressiona(QStringLiteral("imgSairConfig"))});
  AbreConfiguracaoMDFe(S, {QStringLiteral("TRANSP")});
  EXPECT_TRUE(mensagens().last().endsWith(QStringLiteral(", selecione uma empresa!")));
}

// "Visualizar Mensagem" on: each service's answer is shown as it arrives; off, only
// the screen's own message.
TEST_F(MdfeLoja, VisualizarMensagemMostraCadaResposta) {
  StatusServicoMDFe(S);
  EXPECT_TRUE(mensagens().filter(QStringLiteral("Serviço: ")).isEmpty()) << mensagens().join(u'\n').toStdString();
  ConfiguracaoEmpresaMDFe c = LeConfiguracaoMDFe(pasta.path(), QStringLiteral("TRANSP"));
  c.Visualizar = true;
  ASSERT_TRUE(GravaConfiguracaoMDFe(pasta.path(), QStringLiteral("TRANSP"), c));
  SelecionaEmpresaMDFe(S, QStringLiteral("TRANSP"));
  p.roteiro.limpa();
  StatusServicoMDFe(S);
  const QStringList respostas = mensagens().filter(QStringLiteral("Serviço: "));
  ASSERT_EQ(respostas.size(), 1) << mensagens().join(u'\n').toStdString();
  EXPECT_TRUE(respostas[0].contains(QStringLiteral("\nStatus Código: 107\nMotivo: "))) << respostas[0].toStdString();
}

// A certificate that cannot be read once chosen: the four lines of help, the last
// naming the e-CAC page, which is opened; the window stays.
TEST_F(MdfeLoja, CertificadoQueFalhaDaAAjudaEAbreOECac) {
  using namespace kv::teste;
  QStringList abertos;
  kv::teste::defineAbridorSistema([&abertos](const QUrl& u) {
    abertos << u.toString();
    return true;
  });
  p.roteiro.janela({comoJanela<TMDFeConfiguracao>([](TMDFeConfiguracao* j) { EXPECT_TRUE(j->isVisible()); }),
                    pressiona(QStringLiteral("btnCertificado")),
                    comoJanela<TMDFeConfiguracao>([](TMDFeConfiguracao* j) { EXPECT_TRUE(j->isVisible()); }),
                    pressiona(QStringLiteral("imgSairConfig"))});
  // The company's certificate window, closed once its certificate went bad.
  p.roteiro.janela(comoJanela<TCertificadoDigital>([this](TCertificadoDigital* j) {
    p.executa("update configfiscal set arquivo='nao e um certificado'");
    j->Close();
  }));
  AbreConfiguracaoMDFe(S, {QStringLiteral("TRANSP")});
  kv::teste::defineAbridorSistema({});
  EXPECT_TRUE(p.roteiro.falhas().isEmpty()) << p.roteiro.falhas().join(u'\n').toStdString();
  const QStringList ajuda = mensagens().filter(QStringLiteral("aconteceu um erro inesperado"));
  ASSERT_EQ(ajuda.size(), 1) << mensagens().join(u'\n').toStdString();
  const QStringList linhas = ajuda[0].split(QStringLiteral("\r\n"));
  ASSERT_EQ(linhas.size(), 5);
  EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("1 - Certifique que o seu certificado está instalado")));
  EXPECT_TRUE(linhas[3].startsWith(QStringLiteral("3 - Certifique a existência das dll capicom.dll")));
  EXPECT_EQ(linhas[4], QStringLiteral("4 - Faça um teste no site da Receita Federal para verificar a integridade de "
                                      "seu certificado: ") +
                           EnderecoEcac());
  EXPECT_EQ(abertos, QStringList{EnderecoEcac()});
}

}  // namespace
