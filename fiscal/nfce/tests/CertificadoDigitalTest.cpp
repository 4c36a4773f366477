// The certificate and emission settings window driven headless on the test server
// with the test certificates: a certificate chosen with its password is stored and
// the NFC-e screen's label follows it; a wrong password, a damaged file or no
// password keep the old setting; the password is not readable in the table, the
// log or the messages; the emission pages save as their rules say.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTest>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/KvConnect.h"
#include "db/KvSigilo.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/gui/CertificadoDigital.h"
#include "fiscal/gui/NFCe.h"
#include "fiscal/nfce/CertificadoDigitalRegras.h"
#include "fiscal/nfce/NFCeFluxo.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvCertificado.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/tests/KvTelaTestUtil.h"
#include "tests/support/KvCertificadosTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvDireitosTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvEntradaReal.h"

namespace {

using namespace kv::teste;

const QString Senha = QStringLiteral("teste-a1");

// With KV_CAPTURA_TELAS set, the window as the user sees it, as a PNG there.
void capturaCertificado(QWidget* janela, const QString& nome) {
  const QString pasta = qEnvironmentVariable("KV_CAPTURA_TELAS");
  if (pasta.isEmpty() || !janela) return;
  janela->show();
  QCoreApplication::processEvents();
  janela->window()->grab().save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

// A click on the page's tab, as the user changes pages.
void clicaAba(QTabWidget* paginas, QWidget* pagina) {
  QTabBar* abas = paginas->tabBar();
  QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(paginas->indexOf(pagina)).center());
  ASSERT_EQ(paginas->currentWidget(), pagina);
}

QString serieDe(const QString& pfx) { return kv::KvCertificado::deArquivoPfx(pfx, Senha).numeroSerie(); }

class CertificadoDigital : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("ana"));
    kvtest::DireitosDoLogado().clear();
    for (const char* d : {"certificadoalteraconfigfiscal", "nfealteraconfigfiscal", "nfcealteraconfigfiscal"})
      kvtest::DireitosDoLogado().append(QLatin1String(d));
    p_.executa("delete from empresa");
    p_.executa(
        "insert into empresa (descricao,cnpj,RazaoSocial,SiglaEstado) values ('LOJA','11.222.333/0001-81',"
        "'Mercearia Boa Vista Ltda','SP'),('FILIAL','11.222.333/0002-62','Mercearia Boa Vista Ltda','SP')");
    recno_ = p_.valor("select recno from empresa where descricao='LOJA'");
    // The company's certificate as an older version stored it: the PFX in the
    // row, the password in clear.
    p_.executa("delete from configfiscal");
    p_.executa(QStringLiteral("insert into configfiscal (id_empresa,senha,SSLLib,CryptLib,HttpLib,XmlSignLib,SSLType,"
                              "crt,nfceambiente,nfceformaemissao) values (%1,%2,4,3,2,4,0,'3','1','0')")
                   .arg(recno_, EntreAspas(ct_.senha)));
    QFile pfx(ct_.pfxEmpresa());
    ASSERT_TRUE(pfx.open(QIODevice::ReadOnly));
    TZQuery q(&KvDb->Rede);
    q.SQL.SetText(QStringLiteral("update configfiscal set arquivo=:pfx where id_empresa=") + recno_);
    q.ParamByName(QStringLiteral("pfx"))->SetAsBlob(pfx.readAll());
    q.ExecSQL();
  }
  QString linha() const {
    return p_.valor(
        QStringLiteral("select concat_ws('|',ifnull(length(arquivo),0)>0,ifnull(caminho,''),ifnull(serial,''),"
                       "SSLLib) from configfiscal where id_empresa=") +
        recno_);
  }
  // The statement choosing the certificate file Caminho for LOJA, the other
  // sources emptied, as a workstation's choice writes it.
  QString escolheArquivo(const QString& Caminho) const {
    return QStringLiteral("update configfiscal set arquivo='',serial='',caminho=%1,SSLLib=3 where id_empresa=%2")
        .arg(EntreAspas(Caminho), recno_);
  }
  QString senhaGuardada() const {
    return p_.valor(QStringLiteral("select senha from configfiscal where id_empresa=") + recno_);
  }
  // Every row of the log tables of the test's database, as one text.
  QString log() const {
    QString t;
    for (const QString& tabela :
         p_.linhas(QStringLiteral("select table_name from information_schema.tables where table_schema=database() "
                                  "and table_name like 'lg%'")))
      t += p_.linhas(QStringLiteral("select concat_ws('|',operacao,detalhe) from ") + tabela).join(u'\n');
    return t;
  }
  // The window opened for LOJA, the scripted steps run in it.
  void abre(std::function<void(TCertificadoDigital*)> passos) {
    p_.roteiro.janela(comoJanela<TCertificadoDigital>([passos = std::move(passos)](TCertificadoDigital* j) {
      passos(j);
      j->Close();
    }));
    MostrarCertificadoDigital(QStringLiteral("LOJA"), nullptr);
  }

  kvtest::Partida p_;
  const kvtest::CertificadosTeste& ct_ = kvtest::certificadosTeste();
  QString recno_;
  kvtest::GuardaLogin login_;
  kvtest::GuardaGlobal balcao_{TabelaBalcaoMaquina};
};

TEST_F(CertificadoDigital, EscolhidoComSenhaCertaGuardadoEORotuloDaTelaNFCeAtualizado) {
  TabelaBalcaoMaquina = QStringLiteral("cfbalcao") + NumeroMaquina;
  p_.modulo->CriaLocMaqCfBalcao(nullptr, EscolheConexao(&KvDb->Local, &KvDb->Rede));
  p_.modulo->CriaLocMaqDadosNF(nullptr, EscolheConexao(&KvDb->Local, &KvDb->Rede));
  DefineEdicaoCertificadoDigital(MostrarCertificadoDigital);
  DefineEscolheEmpresa([](const QString&, const QString&, const QString&, const QString&, const QString&,
                          QString& escolhida) { escolhida = QStringLiteral("LOJA"); });
  const QString outro = ct_.arquivo(QStringLiteral("semsan.pfx"));
  {
    TNotaFiscalEletronicaConsumidor f;
    EXPECT_TRUE(f.btnCertificado->isEnabled());
    f.Fluxo->Empresa = QStringLiteral("LOJA");
    f.FormShow(&f);
    EXPECT_TRUE(f.LbDadosCertificado->text().contains(serieDe(ct_.pfxEmpresa())));

    p_.roteiro.respondeDialogo(outro);
    p_.roteiro.respondeDialogo(ct_.senha);
    p_.roteiro.janela(comoJanela<TCertificadoDigital>([&](TCertificadoDigital* j) {
      EXPECT_EQ(j->windowTitle(), QStringLiteral(" Certificado digital da empresa (LOJA)"));
      // The PFX kept in the row, read with the password stored in clear.
      EXPECT_TRUE(j->LbDadosCertificado->text().contains(serieDe(ct_.pfxEmpresa())));
      EXPECT_TRUE(j->ImageCertificado->isVisibleTo(j));
      EXPECT_TRUE(j->DbEdtSenhaCertificado->text().isEmpty());  // never shown back
      pressiona(QStringLiteral("btnCertificadoCaminho"))(j);
      EXPECT_TRUE(j->LbDadosCertificado->text().contains(serieDe(outro)));
      EXPECT_TRUE(j->LbDadosCertificado->text().startsWith(QStringLiteral("Razão Social: ")));
      EXPECT_FALSE(j->ImageCertificado->isVisibleTo(j));
      EXPECT_EQ(j->DbeEdtCaminhoCertificado->text(), outro);
      capturaCertificado(j, QStringLiteral("certificado_digital"));
      j->Close();
    }));
    f.btnCertificadoClick(&f);
    EXPECT_TRUE(f.LbDadosCertificado->text().contains(serieDe(outro)));
    EXPECT_EQ(p_.roteiro.dialogos().at(0).titulo, QStringLiteral("Selecione o Certificado"));
    EXPECT_TRUE(p_.roteiro.dialogos().at(1).senha);
  }
  // Stored where the issuing reads it: the file's path, the other sources emptied.
  EXPECT_EQ(linha(), QStringLiteral("0|") + outro + QStringLiteral("||3"));
  DefineEdicaoCertificadoDigital({});
  DefineEscolheEmpresa({});

  // The password is not readable in the table, the log or any message.
  const QString guardada = senhaGuardada();
  // Kept through the shop's secret store: every workstation of the shop reads it.
  EXPECT_TRUE(guardada.startsWith(QStringLiteral("KV2:")));
  EXPECT_FALSE(guardada.contains(ct_.senha));
  EXPECT_EQ(LeSegredo(kvrede::rede(), guardada), ct_.senha);
  EXPECT_FALSE(log().contains(ct_.senha));
  for (const QString& t : p_.roteiro.textos()) EXPECT_FALSE(t.contains(ct_.senha)) << t.toStdString();

  // The issuing component signs with the new certificate.
  EXPECT_EQ(KvNFCe().SSL()->CertNumeroSerie(), serieDe(outro));
}

// The NFC-e screen stays open while the certificate is set in another window
// (as the company register opens it): back in front, its summary shows the new
// certificate without being opened again.
TEST_F(CertificadoDigital, ResumoDaTelaNFCeSegueOCertificadoDefinidoEmOutraJanela) {
  TabelaBalcaoMaquina = QStringLiteral("cfbalcao") + NumeroMaquina;
  p_.modulo->CriaLocMaqCfBalcao(nullptr, EscolheConexao(&KvDb->Local, &KvDb->Rede));
  p_.modulo->CriaLocMaqDadosNF(nullptr, EscolheConexao(&KvDb->Local, &KvDb->Rede));
  const QString outro = ct_.arquivo(QStringLiteral("semsan.pfx"));
  TNotaFiscalEletronicaConsumidor f;
  f.Fluxo->Empresa = QStringLiteral("LOJA");
  kvtelateste::ativa(f);
  EXPECT_TRUE(f.LbDadosCertificado->text().contains(serieDe(ct_.pfxEmpresa())));

  p_.roteiro.respondeDialogo(outro);
  p_.roteiro.respondeDialogo(ct_.senha);
  abre([&](TCertificadoDigital* j) { pressiona(QStringLiteral("btnCertificadoCaminho"))(j); });
  kvtelateste::ativa(f);
  EXPECT_TRUE(f.LbDadosCertificado->text().contains(serieDe(outro))) << f.LbDadosCertificado->text().toStdString();
  f.Close();
}

// "Definir Certificado" on the NFC-e screen reads the company's issuer fields
// again; the ST registration, which the register does not hold, keeps what the
// user typed.
TEST_F(CertificadoDigital, DefinirCertificadoNaTelaNFCeGuardaAIESTDigitada) {
  TabelaBalcaoMaquina = QStringLiteral("cfbalcao") + NumeroMaquina;
  p_.modulo->CriaLocMaqCfBalcao(nullptr, EscolheConexao(&KvDb->Local, &KvDb->Rede));
  p_.modulo->CriaLocMaqDadosNF(nullptr, EscolheConexao(&KvDb->Local, &KvDb->Rede));
  DefineEdicaoCertificadoDigital([](const QString&, QObject*) {});
  DefineEscolheEmpresa([](const QString&, const QString&, const QString&, const QString&, const QString&,
                          QString& escolhida) { escolhida = QStringLiteral("LOJA"); });
  TNotaFiscalEletronicaConsumidor f;
  f.Fluxo->Empresa = QStringLiteral("LOJA");
  kvtelateste::ativa(f);
  const QString cnpj = f.edtEmitCNPJ->text();
  ASSERT_EQ(cnpj, QStringLiteral("11.222.333/0001-81"));
  f.PageDados->setCurrentWidget(f.TsEmitente);
  f.edtEmitIESubstituicao->setFocus();
  QTest::keyClicks(f.edtEmitIESubstituicao, QStringLiteral("123456789"));
  f.edtEmitCNPJ->clear();
  QTest::mouseClick(f.btnCertificado, Qt::LeftButton);
  EXPECT_EQ(f.edtEmitIESubstituicao->text(), QStringLiteral("123456789"));
  EXPECT_EQ(f.edtEmitCNPJ->text(), cnpj);
  f.Close();
  DefineEdicaoCertificadoDigital({});
  DefineEscolheEmpresa({});
}

TEST_F(CertificadoDigital, RecusasGuardamAConfiguracaoAnterior) {
  const QString antes = linha(), senhaAntes = senhaGuardada();
  struct Caso {
    const char* botao;
    QString arquivo, senha;
    QString texto;  // the message's ending
  };
  const Caso casos[] = {
      {"btnCertificadoCaminho", ct_.arquivo(QStringLiteral("semsan.pfx")), QStringLiteral("errada"),
       QStringLiteral("não foi possível usar este certificado: Senha do certificado digital incorreta. A "
                      "configuração anterior foi mantida.")},
      {"btnCertificadoBanco", ct_.arquivo(QStringLiteral("semsan.pfx")), QStringLiteral("errada"),
       QStringLiteral("Senha do certificado digital incorreta. A configuração anterior foi mantida.")},
      {"btnCertificadoCaminho", ct_.ca(), Senha,
       QStringLiteral("Arquivo do certificado digital inválido ou danificado (não é um PFX). A configuração anterior "
                      "foi mantida.")},
      {"btnCertificadoCaminho", ct_.arquivo(QStringLiteral("nenhum.pfx")), Senha,
       QStringLiteral("A configuração anterior foi mantida.")},
      {"btnCertificadoCaminho", ct_.arquivo(QStringLiteral("semsan.pfx")), QString(),
       QStringLiteral("ana, defina a senha do certificado!")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto.toStdString());
    if (!c.arquivo.isEmpty()) {
      p_.roteiro.respondeDialogo(c.arquivo);
      p_.roteiro.respondeDialogo(c.senha);
    }
    p_.roteiro.limpa();
    abre([&](TCertificadoDigital* j) {
      pressiona(QLatin1String(c.botao))(j);
      EXPECT_TRUE(j->LbDadosCertificado->text().contains(serieDe(ct_.pfxEmpresa())));
    });
    ASSERT_FALSE(p_.roteiro.mensagens().empty());
    EXPECT_TRUE(p_.roteiro.ultima().texto.endsWith(c.texto)) << p_.roteiro.ultima().texto.toStdString();
    EXPECT_EQ(linha(), antes);
    EXPECT_EQ(senhaGuardada(), senhaAntes);
  }
  // A typed password that does not open the stored PFX is refused the same way.
  abre([&](TCertificadoDigital* j) {
    j->DbEdtSenhaCertificado->setText(QStringLiteral("errada"));
    pressiona(QStringLiteral("BtSalvarCertificado"))(j);
  });
  EXPECT_TRUE(p_.roteiro.ultima().texto.contains(QStringLiteral("Senha do certificado digital incorreta")));
  EXPECT_EQ(senhaGuardada(), senhaAntes);
}

TEST_F(CertificadoDigital, GuardadoNoBancoVencidoAvisadoERetirado) {
  // Into the database: the bytes of the file with its libraries; an expired
  // certificate is stored and its expiry told.
  const QString vencido = ct_.arquivo(QStringLiteral("vencido.pfx"));
  p_.roteiro.respondeDialogo(vencido);
  p_.roteiro.respondeDialogo(ct_.senha);
  abre([&](TCertificadoDigital* j) {
    pressiona(QStringLiteral("btnCertificadoBanco"))(j);
    EXPECT_TRUE(j->ImageCertificado->isVisibleTo(j));
    EXPECT_TRUE(j->LbDadosCertificado->text().contains(serieDe(vencido)));
  });
  EXPECT_TRUE(
      p_.roteiro.ultima().texto.startsWith(QStringLiteral("ana, o certificado selecionado está vencido desde ")));
  EXPECT_EQ(linha(), QStringLiteral("1|||4"));
  EXPECT_EQ(p_.valor("select concat_ws('|',CryptLib,HttpLib,XmlSignLib,SSLType) from configfiscal"),
            QStringLiteral("3|2|4|0"));
  EXPECT_TRUE(senhaGuardada().startsWith(QStringLiteral("KV2:")));

  // "Retirar certificado" empties the certificate and keeps the libraries.
  abre([&](TCertificadoDigital* j) {
    pressiona(QStringLiteral("BtnLimparCertificado"))(j);
    EXPECT_EQ(j->LbDadosCertificado->text(), QStringLiteral("Certificado não selecionado"));
  });
  EXPECT_EQ(linha(), QStringLiteral("0|||4"));
  EXPECT_TRUE(senhaGuardada().isEmpty());
}

// The page shows the certificate kept in the row when the other workstation
// chooses the shop's new one (a file): "Retirar certificado" here leaves the new
// certificate, says why and shows it; pressed again on it, it is taken out.
TEST_F(CertificadoDigital, RetirarLevaSoOCertificadoQueATelaMostrou) {
  kvtest::DuasEstacoes estacoes(p_.amb);
  const QString novo = ct_.arquivo(QStringLiteral("semsan.pfx"));
  p_.roteiro.limpa();
  abre([&](TCertificadoDigital* j) {
    ASSERT_TRUE(j->ImageCertificado->isVisibleTo(j));
    estacoes.B.executa(QStringLiteral("update configfiscal set arquivo='',serial='',caminho=%1,SSLLib=3 where "
                                      "id_empresa=%2")
                           .arg(EntreAspas(novo), recno_));
    pressiona(QStringLiteral("BtnLimparCertificado"))(j);
    EXPECT_EQ(j->DbeEdtCaminhoCertificado->text(), novo);
  });
  EXPECT_EQ(linha(), QStringLiteral("0|") + novo + QStringLiteral("||3"));
  EXPECT_FALSE(senhaGuardada().isEmpty());
  ASSERT_FALSE(p_.roteiro.mensagens().empty());
  EXPECT_EQ(p_.roteiro.ultima().texto,
            QStringLiteral("ana, não foi possível retirar o certificado: o certificado foi alterado em outra estação "
                           "depois que esta tela o mostrou: nada foi retirado !!!"));
  abre([&](TCertificadoDigital* j) { pressiona(QStringLiteral("BtnLimparCertificado"))(j); });
  EXPECT_EQ(linha(), QStringLiteral("0|||3"));
  EXPECT_TRUE(senhaGuardada().isEmpty());
}

// The page shows the shop's certificate file when the other workstation
// chooses the new one: "Salvar" here, with the password typed for the file
// shown, keeps the new certificate and says why; a path typed here is saved.
TEST_F(CertificadoDigital, SalvarOCaminhoMostradoNaoVoltaOCertificadoDeOutraEstacao) {
  const QString antigo = ct_.arquivo(QStringLiteral("vencido.pfx"));
  const QString novo = ct_.arquivo(QStringLiteral("semsan.pfx"));
  p_.executa(escolheArquivo(antigo));
  kvtest::DuasEstacoes estacoes(p_.amb);
  p_.roteiro.limpa();
  abre([&](TCertificadoDigital* j) {
    ASSERT_EQ(j->DbeEdtCaminhoCertificado->text(), antigo);
    estacoes.B.executa(escolheArquivo(novo));
    j->DbEdtSenhaCertificado->setText(ct_.senha);
    pressiona(QStringLiteral("BtSalvarCertificado"))(j);
  });
  EXPECT_EQ(linha(), QStringLiteral("0|") + novo + QStringLiteral("||3"));
  ASSERT_FALSE(p_.roteiro.mensagens().empty());
  EXPECT_TRUE(p_.roteiro.ultima().texto.contains(
      QStringLiteral("não foi possível gravar o certificado: o certificado foi alterado em outra estação depois que "
                     "esta tela o mostrou. A configuração anterior foi mantida.")))
      << p_.roteiro.ultima().texto.toStdString();
  abre([&](TCertificadoDigital* j) {
    j->DbeEdtCaminhoCertificado->setText(antigo);
    j->DbEdtSenhaCertificado->setText(ct_.senha);
    pressiona(QStringLiteral("BtSalvarCertificado"))(j);
  });
  EXPECT_EQ(linha(), QStringLiteral("0|") + antigo + QStringLiteral("||3"));
}

// The same refusal on the window left open: the page then shows the
// certificate the other workstation chose, and "Salvar" with its password
// stores it, where the page kept the old path and every "Salvar" was refused.
TEST_F(CertificadoDigital, SalvarRecusadoMostraOCertificadoDaOutraEstacao) {
  const QString antigo = ct_.arquivo(QStringLiteral("vencido.pfx"));
  const QString novo = ct_.arquivo(QStringLiteral("semsan.pfx"));
  p_.executa(escolheArquivo(antigo));
  kvtest::DuasEstacoes estacoes(p_.amb);
  p_.roteiro.limpa();
  abre([&](TCertificadoDigital* j) {
    estacoes.B.executa(escolheArquivo(novo));
    j->DbEdtSenhaCertificado->setText(ct_.senha);
    pressiona(QStringLiteral("BtSalvarCertificado"))(j);
    EXPECT_EQ(j->DbeEdtCaminhoCertificado->text(), novo);
    j->DbEdtSenhaCertificado->setText(ct_.senha);
    p_.roteiro.limpa();
    pressiona(QStringLiteral("BtSalvarCertificado"))(j);
  });
  EXPECT_EQ(linha(), QStringLiteral("0|") + novo + QStringLiteral("||3"));
  for (const auto& m : p_.roteiro.mensagens())
    EXPECT_FALSE(m.texto.contains(QStringLiteral("outra estação"))) << m.texto.toStdString();
  // Written by that "Salvar": the password kept through the secret store.
  EXPECT_TRUE(senhaGuardada().startsWith(QStringLiteral("KV2:")));
}

// Going to another page and back keeps what the user typed and did not save yet
// (a path and its password, a page's settings), and "Salvar" then stores it; a
// page with nothing typed still shows what another page saved (the shared CRT).
TEST_F(CertificadoDigital, TrocarDePaginaMantemODigitado) {
  p_.executa("update configfiscal set arquivo=null,senha=null");
  const QString pfx = ct_.arquivo(QStringLiteral("semsan.pfx"));
  auto digita = [](QLineEdit* e, const QString& texto) {
    QTest::mouseClick(e, Qt::LeftButton);
    QTest::keyClicks(e, texto);
  };
  abre([&](TCertificadoDigital* j) {
    j->show();
    clicaAba(j->PgConfig, j->PgCertificado);
    digita(j->DbeEdtCaminhoCertificado, pfx);
    digita(j->DbEdtSenhaCertificado, ct_.senha);
    clicaAba(j->PgConfig, j->PgNFCe);
    digita(j->edtNcmPadraoVendaNFCe, QStringLiteral("22021000"));
    clicaAba(j->PgConfig, j->PgNFe);
    j->cbCrtNFe->setCurrentIndex(0);
    pressiona(QStringLiteral("btnSalvarNFe"))(j);
    clicaAba(j->PgConfig, j->PgCertificado);
    EXPECT_EQ(j->DbeEdtCaminhoCertificado->text(), pfx);
    EXPECT_EQ(j->DbEdtSenhaCertificado->text(), ct_.senha);
    pressiona(QStringLiteral("BtSalvarCertificado"))(j);
    EXPECT_TRUE(j->LbDadosCertificado->text().contains(serieDe(pfx)));
    clicaAba(j->PgConfig, j->PgNFCe);
    EXPECT_EQ(j->edtNcmPadraoVendaNFCe->text(), QStringLiteral("22021000"));
    pressiona(QStringLiteral("GravarNFCe"))(j);
    // Saved, the page follows the table again.
    p_.executa("update configfiscal set nfcencmpadraovenda='19059090'");
    clicaAba(j->PgConfig, j->PgNFe);
    clicaAba(j->PgConfig, j->PgNFCe);
    EXPECT_EQ(j->edtNcmPadraoVendaNFCe->text(), QStringLiteral("19059090"));
  });
  EXPECT_EQ(linha(), QStringLiteral("0|") + pfx + QStringLiteral("||3"));
  EXPECT_EQ(LeSegredo(kvrede::rede(), senhaGuardada()), ct_.senha);

  // Nothing typed on a page: coming back to it shows what the other page saved.
  abre([&](TCertificadoDigital* j) {
    j->show();
    clicaAba(j->PgConfig, j->PgNFe);
    j->cbCrtNFe->setCurrentIndex(2);
    pressiona(QStringLiteral("btnSalvarNFe"))(j);
    clicaAba(j->PgConfig, j->PgNFCe);
    EXPECT_EQ(j->cbCrtNFCe->currentIndex(), 2);
  });
}

// The path and password typed on the Certificados page, then the NFCe page's
// own Salvar pressed: whatever road closes the window (its close box, Esc), the
// user is asked about the page left unsaved; "Sim" saves it as its own Salvar
// does, "Não" leaves the row as it was. A window with nothing left unsaved
// closes without a question.
TEST_F(CertificadoDigital, FecharComODigitadoSemSalvarPergunta) {
  const QString pfx = ct_.arquivo(QStringLiteral("semsan.pfx"));
  const QString pergunta =
      QStringLiteral("ana, as alterações digitadas em Certificados não foram salvas. Deseja salvá-las antes de fechar?");
  const struct Caso {
    const char* nome;
    bool esc;
    const char* resposta;
  } casos[] = {{"botão fechar, Sim", false, "SIM"},
               {"Esc, Sim", true, "SIM"},
               {"botão fechar, Não", false, "NAO"},
               {"Esc, Não", true, "NAO"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    p_.executa("update configfiscal set arquivo=null,senha=null,caminho=null,serial=null,SSLLib=4,cfopnfcecab=null");
    p_.roteiro.limpa();
    p_.roteiro.responde(QString::fromLatin1(c.resposta));
    p_.roteiro.janela(comoJanela<TCertificadoDigital>([&](TCertificadoDigital* j) {
      j->show();
      clicaAba(j->PgConfig, j->PgCertificado);
      QTest::mouseClick(j->DbeEdtCaminhoCertificado, Qt::LeftButton);
      QTest::keyClicks(j->DbeEdtCaminhoCertificado, pfx);
      QTest::mouseClick(j->DbEdtSenhaCertificado, Qt::LeftButton);
      QTest::keyClicks(j->DbEdtSenhaCertificado, ct_.senha);
      clicaAba(j->PgConfig, j->PgNFCe);
      QTest::mouseClick(j->edtCfopPadraoVendaNFCe, Qt::LeftButton);
      QTest::keyClicks(j->edtCfopPadraoVendaNFCe, QStringLiteral("5102"));
      QTest::mouseClick(j->GravarNFCe, Qt::LeftButton);
      capturaCertificado(j, QStringLiteral("certificado-nfce-salvo"));
      if (c.esc) QTest::keyClick(j->PgConfig->tabBar(), Qt::Key_Escape);
      else j->close();
    }));
    MostrarCertificadoDigital(QStringLiteral("LOJA"), nullptr);
    EXPECT_EQ(p_.roteiro.textos(), QStringList{pergunta});
    EXPECT_EQ(p_.valor("select cfopnfcecab from configfiscal"), QStringLiteral("5102"));
    if (*c.resposta == 'S') {
      EXPECT_EQ(linha(), QStringLiteral("0|") + pfx + QStringLiteral("||3"));
      EXPECT_EQ(LeSegredo(kvrede::rede(), senhaGuardada()), ct_.senha);
    } else {
      EXPECT_EQ(linha(), QStringLiteral("0|||4"));
    }
    EXPECT_TRUE(p_.roteiro.falhas().isEmpty()) << p_.roteiro.falhas().join(u'\n').toStdString();
  }

  // Nothing typed, or all of it saved: closed at once.
  p_.roteiro.limpa();
  abre([&](TCertificadoDigital* j) {
    j->show();
    clicaAba(j->PgConfig, j->PgNFe);
    QTest::mouseClick(j->EdtMotivoContingenciaNFe, Qt::LeftButton);
    QTest::keyClicks(j->EdtMotivoContingenciaNFe, QStringLiteral("Sem internet"));
    QTest::mouseClick(j->btnSalvarNFe, Qt::LeftButton);
  });
  EXPECT_EQ(p_.roteiro.textos(), QStringList());
  EXPECT_EQ(p_.valor("select nfemotivocontingencia from configfiscal"), QStringLiteral("Sem internet"));
}

// "Sim" to the question on closing, and the page's save refuses what was typed
// (a contingency emission for the NFC-e): the refusal is told once, by the
// save's own notice, and the window stays open on the page as typed; stored
// nothing. Closed again with "Não", it closes.
TEST_F(CertificadoDigital, FecharComAPaginaRecusadaAvisaUmaVezEFicaAberta) {
  p_.executa("update configfiscal set nfceformaemissao='0',nfcemotivocontingencia=null");
  const QString pergunta =
      QStringLiteral("ana, as alterações digitadas em NFCe não foram salvas. Deseja salvá-las antes de fechar?");
  p_.roteiro.limpa();
  for (const char* r : {"SIM", "SIM", "NAO"}) p_.roteiro.responde(QString::fromLatin1(r));
  p_.roteiro.janela(comoJanela<TCertificadoDigital>([&](TCertificadoDigital* j) {
    j->show();
    clicaAba(j->PgConfig, j->PgNFCe);
    j->cbFormaEmissaoNFCe->setFocus();
    QTest::keyClick(j->cbFormaEmissaoNFCe, Qt::Key_Down);
    ASSERT_EQ(j->cbFormaEmissaoNFCe->currentIndex(), 1);
    QTest::mouseClick(j->edtMotivoContingenciaNFCe, Qt::LeftButton);
    QTest::keyClicks(j->edtMotivoContingenciaNFCe, QStringLiteral("Queda de energia"));
    clicaAba(j->PgConfig, j->PgNFe);
    j->close();
    QCoreApplication::processEvents();  // the modal loop's close runs once the step yields
    EXPECT_EQ(p_.roteiro.textos().size(), 2);
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(j->PgConfig->currentWidget()->objectName(), j->PgNFCe->objectName());
    EXPECT_EQ(j->edtMotivoContingenciaNFCe->text(), QStringLiteral("Queda de energia"));
    EXPECT_EQ(j->cbFormaEmissaoNFCe->currentIndex(), 1);
    j->close();
  }));
  MostrarCertificadoDigital(QStringLiteral("LOJA"), nullptr);
  EXPECT_EQ(p_.roteiro.textos(),
            (QStringList{pergunta,
                         QStringLiteral("ana, para NFCe utilize somente uma das opões de emissão [ Normal ou "
                                        "Contingência off-line ]!"),
                         pergunta}));
  EXPECT_EQ(p_.valor("select concat_ws('|',nfceformaemissao,ifnull(nfcemotivocontingencia,'-')) from configfiscal"),
            QStringLiteral("0|-"));
  EXPECT_TRUE(p_.roteiro.falhas().isEmpty()) << p_.roteiro.falhas().join(u'\n').toStdString();
}

TEST(CertificadoDigitalRegras, AvisoDeValidade) {
  const QDate hoje(2025, 6, 10);
  EXPECT_TRUE(certificado::AvisoValidade(QStringLiteral("ana"), hoje.addDays(11), hoje).isEmpty());
  EXPECT_EQ(certificado::AvisoValidade(QStringLiteral("ana"), hoje.addDays(3), hoje),
            QStringLiteral("ana, Verifique o vencimento do certificado selecionado! O vencimento está para o dia "
                           "13/06/25."));
  EXPECT_EQ(certificado::AvisoValidade(QStringLiteral("ana"), hoje.addDays(-1), hoje),
            QStringLiteral("ana, o certificado selecionado está vencido desde 09/06/25! Ele não serve para emitir "
                           "notas."));
}

// On a 1366x768 screen each library list shows the whole of its longest
// choice, so the current one is never cut.
TEST_F(CertificadoDigital, ListasDeBibliotecasMostramOTextoInteiro) {
  abre([&](TCertificadoDigital* j) {
    // As it opens.
    QCoreApplication::processEvents();
    EXPECT_LE(j->frameGeometry().width(), 1366);
    for (QComboBox* c : {j->cbSSLLib, j->cbCryptLib, j->cbHttpLib, j->cbXmlSignLib, j->cbSSLType}) {
      ASSERT_TRUE(c->isVisible()) << c->objectName().toStdString();
      QStyleOptionComboBox o;
      o.initFrom(c);
      const int campo =
          c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c).width();
      for (int i = 0; i < c->count(); ++i)
        EXPECT_GE(campo, c->fontMetrics().horizontalAdvance(c->itemText(i)))
            << c->objectName().toStdString() << ": " << c->itemText(i).toStdString();
    }
  });
}

TEST_F(CertificadoDigital, PaginasDeEmissaoEDireitos) {
  p_.executa("update configfiscal set nfcedatahoracontingencia='2025-01-02 03:04:05',nfcemotivocontingencia=''");
  abre([&](TCertificadoDigital* j) {
    // As stored: CRT 3, homologation, normal emission.
    EXPECT_EQ(j->cbCrtNFCe->currentIndex(), 2);
    EXPECT_TRUE(j->rbHomologacaoNFCe->isChecked());
    EXPECT_EQ(j->cbFormaEmissaoNFCe->currentText(), QStringLiteral("Normal"));
    // Every list reads in the user's words, never a code's name.
    for (QComboBox* c : {j->cbSSLLib, j->cbCryptLib, j->cbHttpLib, j->cbXmlSignLib, j->cbSSLType,
                         j->cbFormaEmissaoNFe, j->cbFormaEmissaoNFCe})
      for (int i = 0; i < c->count(); ++i)
        EXPECT_FALSE(QRegularExpression(QStringLiteral("^(lib|cry|http|xs|te|LT_)[A-Z]")).match(c->itemText(i)).hasMatch())
            << c->objectName().toStdString() << ": " << c->itemText(i).toStdString();
    EXPECT_EQ(j->cbFormaEmissaoNFe->itemText(6), QStringLiteral("Contingência SVC-RS (Rio Grande do Sul)"));
    // Contingency is no choice for the NFC-e: told, nothing stored.
    j->PgConfig->setCurrentWidget(j->PgNFCe);
    j->cbFormaEmissaoNFCe->setCurrentIndex(1);
    pressiona(QStringLiteral("GravarNFCe"))(j);
    EXPECT_EQ(p_.roteiro.ultima().texto,
              QStringLiteral("ana, para NFCe utilize somente uma das opões de emissão [ Normal ou Contingência off-line ]!"));
    EXPECT_EQ(p_.valor("select nfceformaemissao from configfiscal"), QStringLiteral("0"));
    // Offline is; a blank moment keeps the stored one, an empty motive gets the default.
    j->cbFormaEmissaoNFCe->setCurrentIndex(8);
    j->rbProducaoNFCe->setChecked(true);
    j->cbCrtNFCe->setCurrentIndex(0);
    j->edtNcmPadraoVendaNFCe->setText(QStringLiteral("22021000"));
    pressiona(QStringLiteral("GravarNFCe"))(j);
    capturaCertificado(j, QStringLiteral("certificado_digital_nfce"));
  });
  EXPECT_EQ(p_.valor("select concat_ws('|',nfceformaemissao,nfceambiente,crt,nfcedatahoracontingencia,"
                     "nfcemotivocontingencia,nfcencmpadraovenda) from configfiscal"),
            QStringLiteral("8|0|1|2025-01-02 03:04:05|Falta de comunicação com a internet|22021000"));
  EXPECT_TRUE(log().contains(QStringLiteral("NFCe[teOffLine]")));

  // A company without a row: the NF-e page inserts one with its columns and the CRT.
  const QString filial = p_.valor("select recno from empresa where descricao='FILIAL'");
  certificado::Emissao e;
  e.FormaEmissao = 5;
  e.Crt = 1;
  ASSERT_TRUE(certificado::GravaEmissao(&KvDb->Rede, filial, false, e, QDateTime(), nullptr));
  EXPECT_EQ(p_.valor(QStringLiteral("select concat_ws('|',nfeformaemissao,nfeambiente,crt,nfceformaemissao is null,"
                                    "nfedatahoracontingencia is not null) from configfiscal where id_empresa=") +
                     filial),
            QStringLiteral("5|1|2|1|1"));

  // Without the certificate right its page is closed and says why.
  kvtest::DireitosDoLogado().removeAll(QStringLiteral("certificadoalteraconfigfiscal"));
  abre([&](TCertificadoDigital* j) {
    EXPECT_TRUE(j->LbDireitoCertificado->isVisibleTo(j));
    EXPECT_FALSE(j->btnCertificadoCaminho->isEnabled());
    EXPECT_FALSE(j->LbDireitoNFCe->isVisibleTo(j));
    EXPECT_TRUE(j->GravarNFCe->isEnabled());
  });

  // Past the disabled controls, the actions themselves refuse: nothing stored.
  kvtest::DireitosDoLogado().clear();
  const QString estado = QStringLiteral(
                             "select concat_ws('|',nfceformaemissao,nfeformaemissao,crt,ifnull(length(arquivo),0),"
                             "senha,SSLLib) from configfiscal where id_empresa=") +
                         recno_;
  const QString antes = p_.valor(estado);
  abre([&](TCertificadoDigital* j) {
    j->cbCrtNFCe->setCurrentIndex(2);
    j->btnNFCeClick(nullptr);
    j->btnSalvarNFeClick(nullptr);
    j->BtnLimparCertificadoClick(nullptr);
    j->BtSalvarCertificadoClick(nullptr);
    j->cbSSLLib->setCurrentIndex(1);
    j->AtualizaSSLLibsCombo();
  });
  EXPECT_EQ(p_.valor(estado), antes);
  EXPECT_EQ(p_.roteiro.ultima().texto, QStringLiteral("ana, você não tem direito a alterar esta configuração !!!"));
}

// The library lists open here while the other workstation chooses another HTTP
// library: the signing library chosen here writes only its own list, the other's
// choice stays and the lists show it.
TEST_F(CertificadoDigital, ListaDeBibliotecaGravaSoOQueMudouAqui) {
  kvtest::DuasEstacoes estacoes(p_.amb);
  const QString bibliotecas = QStringLiteral(
                                  "select concat_ws('|',SSLLib,CryptLib,HttpLib,XmlSignLib,SSLType) from configfiscal "
                                  "where id_empresa=") +
                              recno_;
  abre([&](TCertificadoDigital* j) {
    ASSERT_EQ(j->cbHttpLib->currentIndex(), 2);
    ASSERT_EQ(j->cbXmlSignLib->currentIndex(), 4);
    // The other workstation, on its own window's reading of the row.
    TZConnection* outra = estacoes.B.Rede.get();
    const certificado::LinhaCertificado l = certificado::LeLinha(outra, recno_);
    certificado::Bibliotecas b = l.Libs;
    b.HttpLib = 3;
    ASSERT_TRUE(certificado::GravaBibliotecas(outra, l.Recno, b, nullptr, &l.Libs));
    // Here: the signing library one up in its list, from the keyboard.
    j->cbXmlSignLib->setFocus();
    QTest::keyClick(j->cbXmlSignLib, Qt::Key_Up);
    EXPECT_EQ(j->cbHttpLib->currentIndex(), 3);
  });
  EXPECT_EQ(p_.valor(bibliotecas), QStringLiteral("4|3|3|3|0"));
}

// Both pages open here while the other workstation saves its own pages (the CRT
// the two pages share, the NF-e environment, the NFC-e emission type): each page
// saved here writes what its user changed, and the other's settings stay.
// The contingency moment typed by keys into its emptied box on each page is read
// as the box shows it: the day's first place left blank is that day and stored,
// where the moment typed was put aside for the one stored before; a blank inside
// the day is refused on the box, the stored moment kept.
TEST_F(CertificadoDigital, MomentoDaContingenciaLidoComoMostrado) {
  const struct {
    bool nfce;
    int cursor;
    const char *mostra, *gravado;
  } casos[] = {{false, 1, "_5/03/2026 10:00:00", "2026-03-05 10:00:00"},
               {false, 0, "5_/03/2026 10:00:00", "2026-01-10 08:00:00"},
               {true, 1, "_6/03/2026 11:00:00", "2026-03-06 11:00:00"},
               {true, 0, "6_/03/2026 11:00:00", "2026-01-10 08:00:00"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mostra);
    p_.executa("update configfiscal set nfedatahoracontingencia='2026-01-10 08:00:00',"
               "nfcedatahoracontingencia='2026-01-10 08:00:00'");
    p_.roteiro.limpa();
    abre([&](TCertificadoDigital* j) {
      j->show();
      clicaAba(j->PgConfig, c.nfce ? j->PgNFCe : j->PgNFe);
      TMaskEdit* campo = c.nfce ? j->EdtDataHoraContingenciaNFCe : j->EdtDataHoraContingenciaNFe;
      kvtest::digitaDataNoCampo(campo, c.cursor, QString::fromLatin1(c.nfce ? "6|032026110000" : "5|032026100000"));
      EXPECT_EQ(campo->displayText(), QString::fromLatin1(c.mostra));
      pressiona(QString::fromLatin1(c.nfce ? "GravarNFCe" : "btnSalvarNFe"))(j);
      const bool recusado = c.cursor == 0;
      EXPECT_EQ(p_.roteiro.textos().join(u'|'),
                recusado ? QStringLiteral("ana a Data e Hora ocorrência Contingência está Incorreta, por favor Verifique.")
                         : QString());
      if (recusado) {
        EXPECT_EQ(QApplication::focusWidget(), campo);
        p_.roteiro.responde("Não");  // leaving unsaved
      }
    });
    EXPECT_EQ(p_.valor(QStringLiteral("select %1 from configfiscal where id_empresa=")
                           .arg(c.nfce ? "nfcedatahoracontingencia" : "nfedatahoracontingencia") +
                       recno_),
              QString::fromLatin1(c.gravado));
  }
}

TEST_F(CertificadoDigital, PaginaDeEmissaoSalvaSoOQueMudouAqui) {
  kvtest::DuasEstacoes estacoes(p_.amb);
  p_.executa("update configfiscal set nfeambiente='1',nfetipodanfe='0',nfeformaemissao='0',nfcencmpadraovenda=''");
  abre([&](TCertificadoDigital* j) {
    // Here the NFC-e page's NCM is typed, and the NF-e page is opened.
    clicaAba(j->PgConfig, j->PgNFCe);
    j->edtNcmPadraoVendaNFCe->clear();
    QTest::keyClicks(j->edtNcmPadraoVendaNFCe, QStringLiteral("22021000"));
    clicaAba(j->PgConfig, j->PgNFe);
    ASSERT_EQ(j->cbCrtNFe->currentIndex(), 2);
    // The other workstation, on its own window's reading of the row.
    TZConnection* outra = estacoes.B.Rede.get();
    certificado::Emissao nfe = certificado::LeEmissao(outra, recno_, false);
    const certificado::Emissao lidaNFe = nfe;
    nfe.Ambiente = 0;
    nfe.Crt = 0;
    ASSERT_TRUE(certificado::GravaEmissao(outra, recno_, false, nfe, QDateTime(), nullptr, &lidaNFe));
    certificado::Emissao nfce = certificado::LeEmissao(outra, recno_, true);
    const certificado::Emissao lidaNFCe = nfce;
    nfce.FormaEmissao = 8;
    ASSERT_TRUE(certificado::GravaEmissao(outra, recno_, true, nfce, QDateTime(), nullptr, &lidaNFCe));

    // Here: the NF-e page's DANFE turned to landscape and saved, then the
    // NFC-e page, still as typed, saved.
    QTest::mouseClick(j->rbPaisagemNFe, Qt::LeftButton);
    pressiona(QStringLiteral("btnSalvarNFe"))(j);
    clicaAba(j->PgConfig, j->PgNFCe);
    EXPECT_EQ(j->edtNcmPadraoVendaNFCe->text(), QStringLiteral("22021000"));
    pressiona(QStringLiteral("GravarNFCe"))(j);
  });
  EXPECT_EQ(p_.valor(QStringLiteral("select concat_ws('|',nfetipodanfe,nfeambiente,crt,nfceformaemissao,"
                                    "nfcencmpadraovenda) from configfiscal where id_empresa=") +
                     recno_),
            QStringLiteral("1|0|1|8|22021000"));
}

// A contingency moment typed whole that is no moment (a 31st of February, the
// hour 25) is told on either page, the page kept as typed and the stored moment
// kept (closing then asks about the page left unsaved), where the save reported
// nothing and wrote the stored moment in its place.
TEST_F(CertificadoDigital, DataHoraDaContingenciaImpossivelRecusada) {
  p_.executa("update configfiscal set nfedatahoracontingencia='2024-03-15 11:00:00',"
             "nfcedatahoracontingencia='2024-03-15 11:00:00'");
  const char* datas =
      "select concat_ws('|',nfedatahoracontingencia,nfcedatahoracontingencia) from configfiscal";
  for (const bool nfce : {false, true}) {
    for (const char* digitado : {"31022026100000", "05032026250000"}) {
      SCOPED_TRACE(std::string(nfce ? "NFCe " : "NFe ") + digitado);
      p_.roteiro.limpa();
      p_.roteiro.responde(QStringLiteral("NAO"));
      QString mostrado;
      abre([&](TCertificadoDigital* j) {
        j->show();
        clicaAba(j->PgConfig, nfce ? j->PgNFCe : j->PgNFe);
        TMaskEdit* e = nfce ? j->EdtDataHoraContingenciaNFCe : j->EdtDataHoraContingenciaNFe;
        QTest::mouseClick(e, Qt::LeftButton);
        e->setCursorPosition(0);
        QTest::keyClicks(e, QString::fromLatin1(digitado));
        mostrado = e->Text();
        pressiona(QString::fromLatin1(nfce ? "GravarNFCe" : "btnSalvarNFe"))(j);
        EXPECT_EQ(e->Text(), mostrado);
      });
      EXPECT_EQ(p_.roteiro.textos(),
                (QStringList{QStringLiteral("ana a Data e Hora ocorrência Contingência está Incorreta, por favor "
                                            "Verifique."),
                             QStringLiteral("ana, as alterações digitadas em ") + QString::fromLatin1(nfce ? "NFCe" : "NFe") +
                                 QStringLiteral(" não foram salvas. Deseja salvá-las antes de fechar?")}));
      EXPECT_EQ(p_.valor(datas), QStringLiteral("2024-03-15 11:00:00|2024-03-15 11:00:00"));
    }
  }
}

// A stored contingency moment that is no moment (a zero date the permissive
// session lets a column hold) is no moment typed here: the page shows none and
// saves what its user changed, the moment taken as now, where every save of the
// page was refused as an incorrect date the user never typed.
TEST_F(CertificadoDigital, MomentoGuardadoInvalidoNaoImpedeSalvar) {
  for (const bool nfce : {false, true}) {
    SCOPED_TRACE(nfce ? "NFCe" : "NFe");
    p_.executa("update configfiscal set nfedatahoracontingencia='0000-00-00 00:00:00',"
               "nfcedatahoracontingencia='0000-00-00 00:00:00',nfetipodanfe='0',nfcetipodanfe='0'");
    p_.roteiro.limpa();
    abre([&](TCertificadoDigital* j) {
      j->show();
      clicaAba(j->PgConfig, nfce ? j->PgNFCe : j->PgNFe);
      QTest::mouseClick(nfce ? j->rbPaisagemNFCe : j->rbPaisagemNFe, Qt::LeftButton);
      pressiona(QString::fromLatin1(nfce ? "GravarNFCe" : "btnSalvarNFe"))(j);
    });
    EXPECT_EQ(p_.roteiro.textos(), QStringList());
    const QString m = QString::fromLatin1(nfce ? "nfce" : "nfe");
    EXPECT_EQ(p_.valor(QStringLiteral("select concat_ws('|',%1tipodanfe,year(%1datahoracontingencia)>2000) "
                                      "from configfiscal").arg(m)),
              QStringLiteral("1|1"));
  }
}

}  // namespace
