// A company's certificate and emission settings loaded into an NF-e component
// (CarregarConfiguracaoNFe), on the test server with the test certificates: the
// source in force, the emission settings of each model, the note it adds, the
// saves of the emission pages, the program's own certificate store, and a note
// signed with what was loaded, checked by xmlsec1 against the test CA.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "db/KvSigilo.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/dfe/KvNFeNotasFiscais.h"
#include "fiscal/dfe/KvNFeWebServices.h"
#include "fiscal/dfe/dfeTempo.h"
#include "fiscal/nfce/CertificadoDigitalRegras.h"
#include "fiscal/nfce/RepositorioCertificados.h"
#include "fiscal/nfe/tests/NfeTeste.h"
#include "fiscal/tests/NFeTesteComum.h"
#include "platform/KvCertificado.h"
#include "platform/KvSysUtils.h"
#include "tests/support/KvDuasEstacoesTeste.h"

namespace {

using kvtest::nfe::NFe;

std::string certTexto(const QString& t) { return t.toStdString(); }

class ConfiguracaoCertificado : public NFe {
protected:
  void SetUp() override {
    NFe::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    const auto& ct = kvtest::certificadosTeste();
    QFile f(ct.pfxEmpresa());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    pfx_ = f.readAll();
    serie_ = kv::KvCertificado::dePfx(pfx_, ct.senha).numeroSerie();
  }
  // The company's row as a case stores it.
  void linha(bool arquivo, const QString& caminho, const QString& serial, const QString& sslLib,
             const QString& senha) {
    p.executa("delete from configfiscal");
    TZQuery q(&KvDb->Rede);
    q.SQL.SetText(QStringLiteral(
        "insert into configfiscal (id_empresa,arquivo,caminho,serial,SSLLib,senha,crt,nfeformaemissao,nfeambiente,"
        "nfetipodanfe,nfemotivocontingencia,nfedatahoracontingencia,SSLType) values (:e,:a,:c,:s,:l,:p,'1','5','0','1',"
        "'Sefaz fora do ar','2024-03-15 09:00:00',2)"));
    q.ParamByName(QStringLiteral("e"))->SetAsString(recnoEmpresa);
    q.ParamByName(QStringLiteral("a"))->SetAsBlob(arquivo ? pfx_ : QByteArray());
    q.ParamByName(QStringLiteral("c"))->SetAsString(caminho);
    q.ParamByName(QStringLiteral("s"))->SetAsString(serial);
    if (sslLib.isEmpty()) q.ParamByName(QStringLiteral("l"))->Clear();
    else q.ParamByName(QStringLiteral("l"))->SetAsString(sslLib);
    q.ParamByName(QStringLiteral("p"))->SetAsString(senha);
    q.ExecSQL();
  }
  QByteArray pfx_;
  QString serie_;
};

TEST_F(ConfiguracaoCertificado, FonteEmVigorEConfiguracaoDaNFe) {
  const auto& ct = kvtest::certificadosTeste();
  QString importada, erro;
  ASSERT_TRUE(certificado::ImportaParaRepositorio(ct.pfxEmpresa(), ct.senha, &importada, &erro)) << certTexto(erro);
  EXPECT_EQ(importada, serie_);
  const QString protegida = ProtegeSegredo(kvrede::rede(), ct.senha);
  enum Fonte { Banco, Arquivo, Serie, Nenhuma };
  struct Caso {
    const char* nome;
    bool arquivo;
    QString caminho, serial, sslLib, senha;
    Fonte fonte;
  } casos[] = {
      // The PFX kept in the row wins, with the password in clear (an older row) or protected.
      {"banco, senha antiga", true, ct.pfxEmpresa(), QString(), QString(), ct.senha, Banco},
      {"banco, senha protegida", true, ct.pfxEmpresa(), QString(), QStringLiteral("4"), protegida, Banco},
      // SSLLib 2 or 3: the serial, then the path.
      {"banco com SSLLib 3: o caminho", true, ct.pfxEmpresa(), QString(), QStringLiteral("3"), protegida, Arquivo},
      {"banco com SSLLib 2: a série", true, ct.pfxEmpresa(), serie_, QStringLiteral("2"), QString(), Serie},
      {"só a série", false, QString(), serie_, QStringLiteral("3"), QString(), Serie},
      {"só o caminho", false, ct.pfxEmpresa(), QString(), QStringLiteral("3"), protegida, Arquivo},
      {"nenhum", false, QString(), QString(), QStringLiteral("4"), QString(), Nenhuma},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    linha(c.arquivo, c.caminho, c.serial, c.sslLib, c.senha);
    TKvNFe nfe;
    nfe.Configuracoes()->Geral()->SetModeloDF(moNFe);
    nfe.Configuracoes()->WebServices()->SetUF(QStringLiteral("RJ"));
    nfe.Configuracoes()->Geral()->FormaEmissao = teOffLine;
    certificado::CarregarConfiguracaoNFe(QStringLiteral("LOJA"), nfe);
    TConfiguracoesNFe* cfg = nfe.Configuracoes();
    EXPECT_EQ(cfg->WebServices()->UF(), QStringLiteral("SP"));
    EXPECT_EQ(!cfg->Certificados()->DadosPFX().isEmpty(), c.fonte == Banco);
    EXPECT_EQ(!cfg->Certificados()->ArquivoPFX().isEmpty(), c.fonte == Arquivo);
    EXPECT_EQ(!cfg->Certificados()->NumeroSerie().isEmpty(), c.fonte == Serie);
    if (c.fonte == Nenhuma) {
      // Nothing but the state: no note, the emission settings as they were.
      EXPECT_EQ(nfe.NotasFiscais().Count(), 0);
      EXPECT_EQ(cfg->Geral()->FormaEmissao, teOffLine);
      continue;
    }
    // Each source reads the same certificate (the store by its serial).
    EXPECT_EQ(nfe.SSL()->CertNumeroSerie(), serie_);
    // The emission settings of the NF-e columns, and one note with CRT and contingency.
    EXPECT_EQ(cfg->Geral()->FormaEmissao, teSVCAN);
    EXPECT_EQ(cfg->WebServices()->Ambiente, taProducao);
    EXPECT_TRUE(cfg->Geral()->AtualizarXMLCancelado);
    EXPECT_EQ(cfg->WebServices()->SSLType(), LT_SSLv3);
    ASSERT_EQ(nfe.NotasFiscais().Count(), 1);
    const TNFe& n = nfe.NotasFiscais().GetItem(0)->NFe;
    EXPECT_EQ(n.emit.CRT, crtSimplesNacional);
    EXPECT_EQ(n.ide.xJust, QStringLiteral("Sefaz fora do ar"));
    EXPECT_EQ(DateTimeToQDateTime(n.ide.dhCont).toString(QStringLiteral("dd/MM/yyyy HH:mm")),
              QStringLiteral("15/03/2024 09:00"));
  }

  // Empty emission columns leave the component's values; a state that is none keeps its state.
  QDir(certificado::PastaRepositorio()).removeRecursively();
  linha(true, QString(), QString(), QString(), ct.senha);
  p.executa("update configfiscal set nfeformaemissao='',nfeambiente=null,crt='',nfemotivocontingencia=''");
  p.executa("update empresa set siglaestado='XX' where descricao='LOJA'");
  TKvNFe nfe;
  nfe.Configuracoes()->WebServices()->SetUF(QStringLiteral("RJ"));
  nfe.Configuracoes()->WebServices()->Ambiente = taHomologacao;
  nfe.Configuracoes()->Geral()->FormaEmissao = teFSDA;
  certificado::CarregarConfiguracaoNFe(QStringLiteral("LOJA"), nfe);
  EXPECT_EQ(nfe.Configuracoes()->WebServices()->UF(), QStringLiteral("RJ"));
  EXPECT_EQ(nfe.Configuracoes()->Geral()->FormaEmissao, teFSDA);
  EXPECT_EQ(nfe.Configuracoes()->WebServices()->Ambiente, taHomologacao);
  ASSERT_EQ(nfe.NotasFiscais().Count(), 1);
  EXPECT_TRUE(nfe.NotasFiscais().GetItem(0)->NFe.ide.xJust.isEmpty());
  // An unknown company: nothing loaded, no message.
  TKvNFe outra;
  certificado::CarregarConfiguracaoNFe(QStringLiteral("NAO EXISTE"), outra);
  EXPECT_TRUE(outra.Configuracoes()->Certificados()->DadosPFX().isEmpty());
  EXPECT_TRUE(p.roteiro.mensagens().empty());
}

TEST_F(ConfiguracaoCertificado, NotaAssinadaComOCertificadoCarregadoEStatusPorSSLAntigo) {
  // The row as the NFC-e fixture keeps it (the PFX, a clear password) with SSL 3.0 chosen.
  p.executa("update configfiscal set SSLType=2,nfeambiente='1'");
  TKvNFe nfe;
  nfe.Configuracoes()->Geral()->SetModeloDF(moNFe);
  certificado::CarregarConfiguracaoNFe(QStringLiteral("LOJA"), nfe);
  nfe.NotasFiscais().Clear();
  NotaFiscal* n = nfe.NotasFiscais().Add();
  nfeteste::preencherNota(n->NFe, 55);
  n->NFe.ide.tpAmb = taHomologacao;
  n->NFe.ide.dhEmi = AgoraDFe();
  const QString arquivo = p.amb.pasta() + QStringLiteral("/assinada.xml");
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(n->XMLAssinado().toUtf8());
  f.close();
  EXPECT_EQ(kvtest::nfe::verificaAssinatura(arquivo, QStringLiteral("infNFe")), QString());
  // The stored SSL 3.0 is used as TLS 1.2: the authority answers.
  nfe.Configuracoes()->WebServices()->SetParams(aut->tabelaServicos().split(QStringLiteral("\r\n")));
  nfe.Configuracoes()->WebServices()->SetArquivoCA(aut->arquivoCA());
  nfe.Configuracoes()->Arquivos()->SetPathSchemas(CaminhoPrograma(QStringLiteral("\\Schemas\\ve400")));
  EXPECT_EQ(nfe.SSL()->SSLType, LT_SSLv3);
  EXPECT_TRUE(nfe.WebServices().StatusServico->ExecutarChamada()) << certTexto(nfe.WebServices().StatusServico->Mensagem);
  EXPECT_EQ(nfe.WebServices().StatusServico->cStat, 107);
}

TEST_F(ConfiguracaoCertificado, RepositorioDoPrograma) {
  const auto& ct = kvtest::certificadosTeste();
  QString serie, erro;
  EXPECT_FALSE(certificado::ImportaParaRepositorio(ct.pfxEmpresa(), QStringLiteral("errada"), &serie, &erro));
  EXPECT_EQ(erro, QStringLiteral("Senha do certificado digital incorreta"));
  EXPECT_TRUE(certificado::ListaRepositorio().isEmpty());
  ASSERT_TRUE(certificado::ImportaParaRepositorio(ct.pfxEmpresa(), ct.senha, &serie, &erro)) << certTexto(erro);
  ASSERT_TRUE(certificado::ImportaParaRepositorio(ct.arquivo(QStringLiteral("semsan.pfx")), ct.senha, &serie, &erro));
  const QList<certificado::CertificadoGuardado> l = certificado::ListaRepositorio();
  ASSERT_EQ(l.size(), 2);
  EXPECT_EQ(l[0].Titular.localeAwareCompare(l[1].Titular) <= 0, true);
  EXPECT_FALSE(l[0].Emissor.isEmpty());
  EXPECT_TRUE(l[0].Validade.isValid());
  // Only the program's user reads the folder and its files; the password is not in clear.
  const QDir pasta(certificado::PastaRepositorio());
  EXPECT_EQ(QFile::permissions(pasta.path()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
  for (const QString& a : pasta.entryList(QDir::Files)) {
    EXPECT_EQ(QFile::permissions(pasta.filePath(a)) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions())
        << certTexto(a);
    if (a.endsWith(QLatin1String(".senha"))) {
      QFile f(pasta.filePath(a));
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      EXPECT_FALSE(f.readAll().contains(ct.senha.toUtf8()));
    }
  }
  // Chosen by serial: the row keeps the serial alone, and the facade reads the store.
  ASSERT_TRUE(certificado::GravaSerial(&KvDb->Rede, recnoEmpresa, serie, nullptr));
  EXPECT_EQ(p.valor(QStringLiteral("select concat_ws('|',length(arquivo),caminho,serial,senha,SSLLib) from configfiscal")),
            QStringLiteral("0||") + serie + QStringLiteral("||3"));
  certificado::InstalaRepositorio();
  EXPECT_EQ(kv::KvCertificado::doRepositorio(serie).numeroSerie(), serie);
  const certificado::Resultado r = certificado::GuardaEscolhido(
      &KvDb->Rede, recnoEmpresa, certificado::Fonte::Repositorio, QStringLiteral("FFFF"), QString(),
      QStringLiteral("ana"), QDate::currentDate());
  EXPECT_FALSE(r.Gravado);
  EXPECT_TRUE(r.Mensagem.contains(QStringLiteral("FFFF não está no repositório"))) << certTexto(r.Mensagem);
  QDir(certificado::PastaRepositorio()).removeRecursively();
}

TEST_F(ConfiguracaoCertificado, PaginasDeEmissaoGravamEPrimeiraGravacaoDaNFCeGuardaOsPadroes) {
  p.executa("delete from configfiscal");
  // The NF-e page of a company without a row inserts one with its columns and the CRT.
  certificado::Emissao e;
  e.FormaEmissao = 4;
  e.Crt = 0;
  e.Ambiente = 0;
  const QDateTime agora(QDate(2024, 3, 15), QTime(11, 0, 0));
  ASSERT_TRUE(certificado::GravaEmissao(&KvDb->Rede, recnoEmpresa, false, e, agora, nullptr));
  EXPECT_EQ(p.valor("select concat_ws('|',nfeformaemissao,nfeambiente,crt,nfedatahoracontingencia,"
                    "nfemotivocontingencia,nfceformaemissao is null) from configfiscal"),
            QStringLiteral("4|0|1|2024-03-15 11:00:00|Falta de comunicação com a internet|1"));
  // The NFC-e page updates the same row; the CRT written last wins for both.
  certificado::Emissao c;
  c.FormaEmissao = 8;
  c.Crt = 2;
  c.NcmPadrao = QStringLiteral("22021000");
  c.CstPadrao = QStringLiteral("0102");
  c.CfopPadrao = QStringLiteral("5102");
  c.MotivoContingencia = QStringLiteral("Sem rede");
  ASSERT_TRUE(certificado::GravaEmissao(&KvDb->Rede, recnoEmpresa, true, c, agora, nullptr));
  EXPECT_EQ(p.valor("select concat_ws('|',count(*),max(crt),max(nfceformaemissao),max(nfeformaemissao),"
                    "max(nfcemotivocontingencia)) from configfiscal"),
            QStringLiteral("1|3|8|4|Sem rede"));
  // A blank moment and motive take the stored ones.
  e.Crt = 1;
  e.DataHoraContingencia = QStringLiteral("__/__/____ __:__:__");
  ASSERT_TRUE(certificado::GravaEmissao(&KvDb->Rede, recnoEmpresa, false, e, agora.addDays(1), nullptr));
  EXPECT_EQ(p.valor("select concat_ws('|',crt,nfedatahoracontingencia,nfemotivocontingencia) from configfiscal"),
            QStringLiteral("2|2024-03-15 11:00:00|Falta de comunicação com a internet"));
  // A company's first save on the NFC-e page keeps its sale defaults.
  p.executa("delete from configfiscal");
  ASSERT_TRUE(certificado::GravaEmissao(&KvDb->Rede, recnoEmpresa, true, c, agora, nullptr));
  EXPECT_EQ(p.valor("select concat_ws('|',nfcencmpadraovenda,nfcecstpadraovenda,cfopnfcecab,crt) from configfiscal"),
            QStringLiteral("22021000|0102|5102|3"));
  // Contingency is no emission type of the NFC-e; offline is.
  EXPECT_FALSE(certificado::RecusaFormaNFCe(1).isEmpty());
  EXPECT_TRUE(certificado::RecusaFormaNFCe(8).isEmpty());
  EXPECT_TRUE(certificado::RecusaFormaNFCe(0).isEmpty());
}

// A company's first save of its emission page at "a0" while "12" saves its
// own (its row stored just after "a0" found none): "a0" updates that row, so
// the company keeps one row holding what was saved last, where a second row
// was inserted that no reader ever reaches (the first one is read).
TEST_F(ConfiguracaoCertificado, PrimeiraGravacaoNoutraEstacaoAoMesmoTempoFicaNumaLinha) {
  p.executa("delete from configfiscal");
  kvtest::DuasEstacoes estacoes(p.amb);
  bool inseriu = false;
  // "a0" asks the server's clock between its reading of the row and its write.
  kv::teste::defineInjecaoErroConsulta([&](const QString& sql) {
    if (!inseriu && sql.contains(QLatin1String("localtimestamp"))) {
      inseriu = true;
      estacoes.B.executa(QStringLiteral("insert into configfiscal (id_empresa,nfceformaemissao,crt) values (%1,'0','1')")
                             .arg(recnoEmpresa));
    }
    return QString();
  });
  certificado::Emissao c;
  c.FormaEmissao = 8;
  c.Crt = 2;
  QString erro;
  const bool gravou = certificado::GravaEmissao(&KvDb->Rede, recnoEmpresa, true, c, QDateTime(), &erro);
  kv::teste::defineInjecaoErroConsulta({});
  ASSERT_TRUE(gravou) << erro.toStdString();
  EXPECT_TRUE(inseriu);
  EXPECT_EQ(p.valor("select concat_ws('|',count(*),max(nfceformaemissao),max(crt)) from configfiscal"),
            QStringLiteral("1|8|3"));
}

}  // namespace
