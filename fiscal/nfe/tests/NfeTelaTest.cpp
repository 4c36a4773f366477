// The NF-e screen driven headless as a clerk drives it, on the test server: opened
// through the movement's opener, its list and filter, the data and settings
// pages, the referenced documents and the carrier; rights closing the settings;
// the certificate window's mistyped password and its store chooser.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include "common/UntFuncoesGenericas_Atualizacao.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/gui/KvCalendario.h"
#include "fiscal/gui/CertificadoDigital.h"
#include "fiscal/gui/CertificadoRepositorio.h"
#include "fiscal/gui/KvXmlContador.h"
#include "fiscal/gui/Nfe.h"
#include "fiscal/nfe/NfeContabilidade.h"
#include "db/GenericoDb.h"
#include "fiscal/nfce/NFCeLinhaComando.h"
#include "fiscal/nfce/UntFuncoesNFCe_Interno.h"
#include "fiscal/nfce/RepositorioCertificados.h"
#include "fiscal/nfe/DanfeNFe.h"
#include "fiscal/nfe/NfeAbertura.h"
#include "fiscal/nfe/tests/NfeTeste.h"
#include "fiscal/tests/NFeTesteComum.h"
#include "platform/KvIniMemoria.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvImageGen.h"
#include "reports/gui/PreImpNw.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvCorCelulaTeste.h"
#include "tests/support/KvImpressoraPdfTeste.h"
#include "tests/support/KvServidorArquivosTeste.h"
#include "tests/support/KvDireitosTeste.h"
#include "tests/support/KvSondaInternetTeste.h"

namespace {

using namespace kv::teste;
using kvtest::clica;
using kvtest::teclaEm;
using kvtest::nfe::NFe;

// With KV_CAPTURA_TELAS set, the window as the user sees it, as a PNG there.
void capturaNFe(QWidget* janela, const QString& nome) {
  const QString pasta = qEnvironmentVariable("KV_CAPTURA_TELAS");
  if (pasta.isEmpty() || !janela) return;
  janela->show();
  QCoreApplication::processEvents();
  janela->window()->grab().save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

// The window the user works in is this one, and no other window blocks it.
void ativa(QWidget* j) {
  j->activateWindow();
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::activeModalWidget(), j);
  EXPECT_TRUE(j->isVisible());
}

class TelaNFe : public NFe {
protected:
  void SetUp() override {
    NFe::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    for (const char* d : {"notaeletronicaconfigurar", "notaeletronicaemitir", "certificadoalteraconfigfiscal",
                          "nfealteraconfigfiscal", "nfcealteraconfigfiscal"})
      kvtest::DireitosDoLogado().append(QLatin1String(d));
    InstalaAberturaNFe();
    movimento(QStringLiteral("venda"), QStringLiteral("VN-00002001"), QStringLiteral("ANA"));
    p.executa("insert into danfe (empresa,numero,notafiscal,cliente,autorizacao,tiponfcnfe,danfe,xmlx,ambiente) values "
              "('LOJA','VN-00002001','00000077','ANA','Autorizado','NFE','352403112223330001815500100000007710000"
              "07701-nfe','<NFe><ide><mod>55</mod><cNF>00000770</cNF><nNF>77</nNF></ide></NFe>','Homologação'),"
              "('LOJA','VN-00002002','00000078','BETO','Pendente Autorização','NFE','','','Homologação'),"
              "('LOJA','VN-00002003','00000079','CARLA','Cancelada','NFE','','','Homologação')");
  }
  void TearDown() override {
    nfetela::DefineAberturaNotaFiscalEletronica({});
    NFe::TearDown();
  }
  // The NF-e screen opened through the movement screen's opener on a sale of LOJA.
  static bool abreNaVenda(const QString& Numero = QStringLiteral("VN-00002001")) {
    nfetela::MovimentoNFe m;
    m.Empresa = QStringLiteral("LOJA");
    m.Numero = Numero;
    return nfetela::AbreNotaFiscalEletronica(m);
  }
  kvtest::GuardaGlobal direitos_{kvtest::DireitosDoLogado()};
};

TEST_F(TelaNFe, AbertaPeloMovimentoComListaFiltroEPaginas) {
  kvtest::GuardaGlobal cliente(NomeClienteEmail), vendedor(NomeVendedorEmail);
  p.executa("update venda set vendedor='JOAO' where numero='VN-00002001'");
  p.roteiro.janela(comoJanela<TNotaFiscalEletronica>([&](TNotaFiscalEletronica* j) {
    ativa(j);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Nota Fiscal Eletrônica - NF-e"));
    // A preview's e-mail composer offers the note's recipient and the movement's seller.
    EXPECT_EQ(NomeClienteEmail, QStringLiteral("ANA"));
    EXPECT_EQ(NomeVendedorEmail, QStringLiteral("JOAO"));
    // The movement's notes, and its data on the pages.
    ASSERT_EQ(j->DbgNFE->model()->rowCount(), 1);
    EXPECT_EQ(j->DbgNFE->model()->index(0, 3).data().toString(), QStringLiteral("00000077"));
    EXPECT_EQ(j->DbgNFE->model()->index(0, 7).data().toString(), QStringLiteral("Autorizado"));
    EXPECT_EQ(j->EdtNumeroDocumento->text(), QStringLiteral("VN-00002001"));
    EXPECT_FALSE(j->Edt_cNF->text().isEmpty());
    EXPECT_EQ(j->DbQuantidade->text(), QStringLiteral("2"));
    EXPECT_TRUE(j->btnCriarEnviar->isEnabled());  // the user has the right to issue
    EXPECT_TRUE(j->BtnConfigurar->isEnabled());

    // The filter panel by its picture; every NF-e of status "Pend...".
    clica(j->DanfFiltroOff);
    EXPECT_TRUE(j->PnFiltro->isVisible());
    j->NotaFiscalStatus->clear();
    teclaEm(j->NotaFiscalStatus, Qt::Key_P, QStringLiteral("P"));
    teclaEm(j->NotaFiscalStatus, Qt::Key_E, QStringLiteral("e"));
    j->NotaFiscalEmpresa->clear();
    capturaNFe(j, QStringLiteral("nfe_filtro"));
    clica(j->FiltroSiga);
    EXPECT_FALSE(j->PnFiltro->isVisible());
    EXPECT_TRUE(j->DanfFiltroOn->isVisible());
    ASSERT_EQ(j->DbgNFE->model()->rowCount(), 1);
    EXPECT_EQ(j->DbgNFE->model()->index(0, 4).data().toString(), QStringLiteral("BETO"));
    // Every status: three rows, each with its picture.
    clica(j->DanfFiltroOn);
    j->NotaFiscalStatus->clear();
    clica(j->FiltroSiga);
    EXPECT_EQ(j->DbgNFE->model()->rowCount(), 3);
    EXPECT_FALSE(j->DbgNFE->model()->index(2, 3).data(Qt::DecorationRole).isNull());
    capturaNFe(j, QStringLiteral("nfe_lista"));
    // Esc on the filter panel closes it.
    clica(j->DanfFiltroOn);
    teclaEm(j->DbgNFE, Qt::Key_Escape, QStringLiteral("\x1b"));
    EXPECT_FALSE(j->PnFiltro->isVisible());

    // The data pages over the list, from the issuer's.
    clica(j->BtnConfigurar);
    EXPECT_TRUE(j->PnGeral->isVisible());
    EXPECT_EQ(j->PgDados1->currentWidget(), j->TsEmitente);
    EXPECT_EQ(j->edtEmitRazao->text(), QStringLiteral("Mercearia Boa Vista Ltda"));
    capturaNFe(j, QStringLiteral("nfe_emitente"));
    j->PgDados1->setCurrentWidget(j->TsDestinatario);
    EXPECT_EQ(j->EdtClienteRazaoSocial->text(), QStringLiteral("Ana Souza"));
    capturaNFe(j, QStringLiteral("nfe_destinatario"));
    // A reference by key through its panel.
    j->PgDados1->setCurrentWidget(j->NotaReferenciadas);
    clica(j->ImIncluirReferenciadas);
    EXPECT_TRUE(j->PnReferencias->isVisible());
    j->EdtRefChaveAcesso->setText(QStringLiteral("35240311222333000181550010000001231000001234"));
    clica(j->SpeedButton3);
    EXPECT_FALSE(j->PnReferencias->isVisible());
    EXPECT_EQ(j->DBGrid1->rowCount(), 1);
    capturaNFe(j, QStringLiteral("nfe_referencias"));
    // The carrier chosen from the register: its data in the row.
    j->Page->setCurrentWidget(j->TsTransportadora);
    j->DbgTransportadora->setCurrentText(QStringLiteral("RODO CARGAS"));
    EXPECT_EQ(j->DbPlaca->text(), QStringLiteral("ABC1D23"));
    j->EdtFreteValor->setText(QStringLiteral("1234,5"));
    teclaEm(j->EdtFreteValor, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(j->EdtFreteValor->text(), QStringLiteral("1.234,50"));
    capturaNFe(j, QStringLiteral("nfe_transportadora"));
    j->Page->setCurrentWidget(j->TsConfiguracao);
    j->PageConfiguracao->setCurrentWidget(j->TsCertificado);
    EXPECT_TRUE(j->LbDadosCertificado->text().startsWith(QStringLiteral("Razão Social: ")));
    capturaNFe(j, QStringLiteral("nfe_certificado"));
    j->PageConfiguracao->setCurrentWidget(j->TsWebService);
    // The purpose chosen goes into the document the build reads.
    EXPECT_TRUE(j->RdNotaNormal->isChecked());
    teclaEm(j->RdDevolucao, Qt::Key_Space, QStringLiteral(" "));
    j->DaTela();
    EXPECT_EQ(j->Fluxo->Doc.Finalidade, nfetela::FinalidadeNFe::Devolucao);
    capturaNFe(j, QStringLiteral("nfe_webservice"));
    teclaEm(j->RdNotaNormal, Qt::Key_Space, QStringLiteral(" "));
    j->DaTela();
    EXPECT_EQ(j->Fluxo->Doc.Finalidade, nfetela::FinalidadeNFe::Normal);
    clica(j->BtnSaida);
    EXPECT_FALSE(j->PnGeral->isVisible());

    // Leaving asks first.
    p.roteiro.responde(QStringLiteral("SIM"));
    teclaEm(j->DbgNFE, Qt::Key_Escape, QStringLiteral("\x1b"));
  }));
  EXPECT_TRUE(abreNaVenda());
  EXPECT_EQ(p.roteiro.ultima().texto, QStringLiteral("ana, deseja sair da nota fiscal eletrônica ?"));
  EXPECT_EQ(p.valor(QStringLiteral("select transnome from ") + tabelaTransporte), QStringLiteral("RODO CARGAS"));
  EXPECT_EQ(p.valor("select count(*) from nfeconhecimento where numero='VN-00002001'"), QStringLiteral("1"));
}

// The purpose buttons: "Complementar" hides the send button, opens its values
// and brings "Cálculo do Imposto" forward with the note's freight; "Normal" puts
// everything back.
TEST_F(TelaNFe, FinalidadeComplementarMostraOCalculoComOFrete) {
  p.roteiro.janela(comoJanela<TNotaFiscalEletronica>([&](TNotaFiscalEletronica* j) {
    ativa(j);
    clica(j->BtnConfigurar);
    j->Page->setCurrentWidget(j->TsTransportadora);
    j->EdtFreteValor->setReadOnly(false);
    j->EdtFreteValor->clear();
    for (QChar ch : QStringLiteral("12,5")) teclaEm(j->EdtFreteValor, 0, QString(ch));
    teclaEm(j->EdtFreteValor, Qt::Key_Return, QStringLiteral("\r"));
    const int calculo = j->PgDados1->indexOf(j->TsCalculoImposto);
    EXPECT_FALSE(j->PgDados1->isTabVisible(calculo));
    EXPECT_FALSE(j->edtBaseCalcIcms->isEnabled() && !j->edtBaseCalcIcms->isReadOnly());
    j->Page->setCurrentWidget(j->TsConfiguracao);
    j->PageConfiguracao->setCurrentWidget(j->TsWebService);
    teclaEm(j->RdNotaComplementar, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_FALSE(j->btnCriarEnviar->isVisible());
    EXPECT_EQ(j->Page->currentWidget(), j->TsDados);
    EXPECT_TRUE(j->PgDados1->isTabVisible(calculo));
    EXPECT_EQ(j->PgDados1->currentWidget(), j->TsCalculoImposto);
    for (QLineEdit* e : {j->edtBaseCalcIcms, j->edtValoricms, j->EdtBaseCalcIcmsSt, j->edtValoricmsSt,
                         j->EdtValorIPI, j->EdtTotalNota, j->EdtFreteValorComplementar})
      EXPECT_TRUE(e->isEnabled() && !e->isReadOnly()) << e->objectName().toStdString();
    EXPECT_EQ(j->EdtFreteValorComplementar->text(), QStringLiteral("12,50"));
    // The freight typed there is the note's.
    j->EdtFreteValorComplementar->clear();
    for (QChar ch : QStringLiteral("3,00")) teclaEm(j->EdtFreteValorComplementar, 0, QString(ch));
    j->DaTela();
    EXPECT_EQ(j->Fluxo->Doc.EdtFreteValorComplementar, QStringLiteral("3,00"));
    EXPECT_EQ(j->Fluxo->Doc.Finalidade, nfetela::FinalidadeNFe::Complementar);
    capturaNFe(j, QStringLiteral("nfe_complementar"));
    j->Page->setCurrentWidget(j->TsConfiguracao);
    teclaEm(j->RdNotaNormal, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_FALSE(j->PgDados1->isTabVisible(calculo));
    EXPECT_FALSE(j->edtBaseCalcIcms->isEnabled());
    clica(j->BtnSaida);
    EXPECT_TRUE(j->btnCriarEnviar->isVisible());
    p.roteiro.responde(QStringLiteral("SIM"));
    teclaEm(j->DbgNFE, Qt::Key_Escape, QStringLiteral("\x1b"));
  }));
  EXPECT_TRUE(abreNaVenda());
}

// The list's issue period is read as its boxes show it: a blank inside the
// start's day ("5 /03/2026", the month typed after one digit) is refused naming
// the start, where the period began on the 5th.
TEST_F(TelaNFe, EmissaoDoFiltroLidaComoMostrada) {
  QStringList ditas;
  p.roteiro.janela(comoJanela<TNotaFiscalEletronica>([&](TNotaFiscalEletronica* j) {
    ativa(j);
    j->EmissaoInicio->setFocus();
    j->EmissaoInicio->clear();
    QTest::keyClicks(j->EmissaoInicio, QStringLiteral("5"));
    j->EmissaoInicio->setCursorPosition(3);
    QTest::keyClicks(j->EmissaoInicio, QStringLiteral("0320260000"));
    j->EmissaoFim->setFocus();
    j->EmissaoFim->clear();
    QTest::keyClicks(j->EmissaoFim, QStringLiteral("310320262359"));
    p.roteiro.limpa();
    j->FiltroSigaClick(j);
    ditas = p.roteiro.textos();
    p.roteiro.responde(QStringLiteral("SIM"));
    teclaEm(j->DbgNFE, Qt::Key_Escape, QStringLiteral("\x1b"));
  }));
  EXPECT_TRUE(abreNaVenda());
  EXPECT_EQ(ditas, QStringList{QStringLiteral("ana, a data de emissão inicial informada não é válida, verifique!")});
}

TEST_F(TelaNFe, PreviaLigadaNaoCortaAsLegendasDosComandos) {
  p.roteiro.janela(comoJanela<TNotaFiscalEletronica>([&](TNotaFiscalEletronica* j) {
    ativa(j);
    // "Gerar prévia da NFe" ticked and saved: "Prévia" joins the command bar.
    clica(j->BtnConfigurar);
    j->Page->setCurrentWidget(j->TsConfiguracao);
    j->PageConfiguracao->setCurrentWidget(j->TsWebService);
    teclaEm(j->CkGerarPrevia, Qt::Key_Space, QStringLiteral(" "));
    ASSERT_TRUE(j->CkGerarPrevia->isChecked());
    clica(j->btnSalvarConfig);
    clica(j->BtnSaida);
    ASSERT_TRUE(j->btnVisualizarNfe->isVisible());
    // In a window narrower than the bar wants, no caption is cut inside a word.
    j->resize(1100, j->height());
    j->layout()->activate();
    j->PnBotoes->layout()->activate();
    for (TImageGen* b : j->PnBotoes->findChildren<TImageGen*>()) {
      if (!b->isVisible()) continue;
      for (const QString& w : b->text().split(u' ', Qt::SkipEmptyParts))
        EXPECT_GE(b->contentsRect().width(), b->fontMetrics().horizontalAdvance(w))
            << b->objectName().toStdString() << ": " << w.toStdString();
    }
    p.roteiro.responde(QStringLiteral("SIM"));
    teclaEm(j->DbgNFE, Qt::Key_Escape, QStringLiteral("\x1b"));
  }));
  EXPECT_TRUE(abreNaVenda());
}

TEST_F(TelaNFe, SemDireitoNaoConfiguraEMovimentoIncompletoNaoAbre) {
  kvtest::DireitosDoLogado().removeAll(QStringLiteral("notaeletronicaconfigurar"));
  p.roteiro.janela(comoJanela<TNotaFiscalEletronica>([&](TNotaFiscalEletronica* j) {
    ativa(j);
    EXPECT_FALSE(j->BtnConfigurar->isEnabled());
    clica(j->BtnConfigurar);
    EXPECT_FALSE(j->PnGeral->isVisible());
    j->Close();
  }));
  EXPECT_TRUE(abreNaVenda());
  // A recipient without an address: told, and no screen.
  movimento(QStringLiteral("venda"), QStringLiteral("VN-00002004"), QStringLiteral("SEM ENDERECO"));
  p.roteiro.responde(QStringLiteral("OK"));
  p.roteiro.responde(QStringLiteral("NAO"));
  EXPECT_FALSE(abreNaVenda(QStringLiteral("VN-00002004")));
  // A movement that is not stored.
  EXPECT_FALSE(abreNaVenda(QStringLiteral("VN-09999999")));
}

TEST_F(TelaNFe, CertificadoComSenhaErradaFicaEPedeASenhaDeNovo) {
  const auto& ct = kvtest::certificadosTeste();
  p.executa("update configfiscal set senha='outra',SSLLib=4");
  const QString antes = p.valor("select length(arquivo) from configfiscal");
  // The stored password does not open it: told, the password asked again, and
  // stored when it opens the certificate.
  p.roteiro.responde(QStringLiteral("OK"));
  p.roteiro.respondeDialogo(ct.senha);
  p.roteiro.janela(comoJanela<TCertificadoDigital>([&](TCertificadoDigital* j) {
    ativa(j);
    EXPECT_TRUE(j->LbDadosCertificado->text().startsWith(QStringLiteral("Razão Social: ")));
    capturaNFe(j, QStringLiteral("certificado_senha_de_novo"));
    j->Close();
  }));
  MostrarCertificadoDigital(QStringLiteral("LOJA"), nullptr);
  EXPECT_TRUE(p.roteiro.mensagens().front().texto.contains(QStringLiteral("Senha do certificado digital incorreta")));
  EXPECT_EQ(p.valor("select length(arquivo) from configfiscal"), antes);
  EXPECT_TRUE(p.valor("select senha from configfiscal").startsWith(QStringLiteral("KV2:")));

  // Typed wrong again (or left): the certificate stays in the row.
  p.executa("update configfiscal set senha='outra'");
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("OK"));
  p.roteiro.respondeDialogo(QStringLiteral("errada"));
  p.roteiro.responde(QStringLiteral("OK"));
  p.roteiro.janela(comoJanela<TCertificadoDigital>([&](TCertificadoDigital* j) { j->Close(); }));
  MostrarCertificadoDigital(QStringLiteral("LOJA"), nullptr);
  EXPECT_EQ(p.valor("select concat_ws('|',length(arquivo),senha) from configfiscal"), antes + QStringLiteral("|outra"));
}

TEST_F(TelaNFe, CertificadoEscolhidoNoRepositorioDoPrograma) {
  const auto& ct = kvtest::certificadosTeste();
  // The store's chooser: a PFX imported with its password, then chosen.
  p.roteiro.respondeDialogo(ct.pfxEmpresa());
  p.roteiro.respondeDialogo(ct.senha);
  p.roteiro.janela(comoJanela<TCertificadoDigital>([&](TCertificadoDigital* j) {
    ativa(j);
    pressiona(QStringLiteral("btnCertificadoSerial"))(j);
    EXPECT_FALSE(j->DbeEdtSerialCertificado->text().isEmpty());
    EXPECT_TRUE(j->LbDadosCertificado->text().contains(j->DbeEdtSerialCertificado->text()));
    j->Close();
  }));
  p.roteiro.janela(comoJanela<TCertificadoRepositorio>([&](TCertificadoRepositorio* j) {
    ativa(j);
    EXPECT_EQ(j->GrdCertificados->rowCount(), 0);
    pressiona(QStringLiteral("BtImportar"))(j);
    ASSERT_EQ(j->GrdCertificados->rowCount(), 1);
    capturaNFe(j, QStringLiteral("certificado_repositorio"));
    pressiona(QStringLiteral("BtEscolher"))(j);
  }));
  MostrarCertificadoDigital(QStringLiteral("LOJA"), nullptr);
  EXPECT_EQ(p.valor("select concat_ws('|',length(arquivo),caminho,senha,SSLLib) from configfiscal"),
            QStringLiteral("0|||3"));
  // The issuing reads it from the store.
  TKvNFe nfe;
  certificado::CarregarConfiguracaoNFe(QStringLiteral("LOJA"), nfe);
  EXPECT_EQ(nfe.SSL()->CertNumeroSerie(), p.valor("select serial from configfiscal"));
  QDir(certificado::PastaRepositorio()).removeRecursively();
}

// A clerk issues the sale's note with "Gera e envia", then cancels it keeping the
// sale, and tries a voiding with a wrong year: each panel opened by its button,
// typed into with the keyboard, the screen active throughout.
// The complementary note from its three commands: the first opens its values
// with the purpose set, the second closes the panel in the adjustment mode and
// switches the send on, the third sends it with the values as they were typed.
TEST_F(TelaNFe, NotaComplementarPelosSeusTresComandos) {
  kvtest::ImpressoraPdf pdf;
  p.executa("update estoque set ncm='22021000',saldo=10 where codigo='0001'");
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,detalhada,unidade,qtde,precovenda,total,natureza,"
            "sittrib,icms,tipo,data,codigofornecedor,piscst,tipodecalculopis,pisvbc,pisppis,pisvpis,cofcst,"
            "tipodecalculocofins,cofvbc,cofpcofins,cofvcofins) values ('LOJA','VN-00002501','0001','Refrigerante',"
            "'Refrigerante','UN',2,10,20,'5102','000',18,'1',curdate(),'','01','PERCENTUAL',20,1.65,0.33,'01',"
            "'PERCENTUAL',20,7.6,1.52)");
  p.executa("insert into venda (empresa,numero,cliente,tipo,natureza,total,descontototal,nf,modelo,serie,data,"
            "observacao,acrescimototal,importacao,vendedor) values ('LOJA','VN-00002501','ANA','1','5102',20,0,'','',"
            "'1',curdate(),'',0,0,'ANA')");
  p.roteiro.janela(comoJanela<TNotaFiscalEletronica>([&](TNotaFiscalEletronica* j) {
    ativa(j);
    j->Fluxo->Doc.LboxCpjCnpjAutXml = QStringList{QStringLiteral("11222333000181")};
    j->Fluxo->Config.Tentativas = QStringLiteral("1");
    clica(j->btnCriarEnviar);
    ASSERT_EQ(p.valor("select autorizacao from danfe where numero='VN-00002501'"), "Autorizado")
        << p.roteiro.textos().join(u'\n').toStdString();
    aut->limpaRequisicoes();
    ativa(j);
    EXPECT_FALSE(j->DanfEnviarComplementar->isEnabled());
    clica(j->ImNotaComplementar);
    EXPECT_TRUE(j->PnGeral->isVisible());
    EXPECT_TRUE(j->RdNotaComplementar->isChecked());
    EXPECT_EQ(j->PgDados1->currentWidget(), j->TsCalculoImposto);
    EXPECT_FALSE(j->btnCriarEnviar->isVisible());
    EXPECT_TRUE(j->ImComplementar->isVisible());
    j->edtValoricms->clear();
    for (QChar ch : QStringLiteral("5,00")) teclaEm(j->edtValoricms, 0, QString(ch));
    j->EdtFreteValorComplementar->clear();
    for (QChar ch : QStringLiteral("3,00")) teclaEm(j->EdtFreteValorComplementar, 0, QString(ch));
    // Enter there puts the note's own freight in its pattern, the typed value as it is.
    j->EdtFreteValor->setText(QStringLiteral("4"));
    teclaEm(j->EdtFreteValorComplementar, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(j->EdtFreteValor->text(), QStringLiteral("4,00"));
    EXPECT_EQ(j->EdtFreteValorComplementar->text(), QStringLiteral("3,00"));
    clica(j->ImComplementar);
    EXPECT_FALSE(j->PnGeral->isVisible());
    EXPECT_EQ(j->PnTipo->text(), QStringLiteral("Ajuste/Complementar"));
    EXPECT_TRUE(j->DanfEnviarComplementar->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), j->DbgNFE);
    EXPECT_TRUE(aut->requisicoes().empty());
    clica(j->DanfEnviarComplementar);
    bool enviou = false;
    for (const auto& r : aut->requisicoes())
      if (r.servico == u"NFeAutorizacao4") {
        enviou = true;
        EXPECT_TRUE(r.mensagem.contains("<finNFe>2</finNFe>")) << r.mensagem.toStdString();
      }
    EXPECT_TRUE(enviou) << p.roteiro.textos().join(u'\n').toStdString();
    EXPECT_TRUE(j->RdNotaComplementar->isChecked());
    EXPECT_EQ(j->Fluxo->Doc.EdtFreteValorComplementar, QStringLiteral("3,00"));
    EXPECT_TRUE(j->DanfEnviarComplementar->isEnabled());
    p.roteiro.responde(QStringLiteral("SIM"));
    teclaEm(j->DbgNFE, Qt::Key_Escape, QStringLiteral("\x1b"));
  }));
  EXPECT_TRUE(abreNaVenda(QStringLiteral("VN-00002501")));
}

TEST_F(TelaNFe, GeraEnviaCancelaEInutilizaPelaTela) {
  kvtest::ImpressoraPdf pdf;
  p.executa("update estoque set ncm='22021000',saldo=10 where codigo='0001'");
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,detalhada,unidade,qtde,precovenda,total,natureza,"
            "sittrib,icms,tipo,data,codigofornecedor,piscst,tipodecalculopis,pisvbc,pisppis,pisvpis,cofcst,"
            "tipodecalculocofins,cofvbc,cofpcofins,cofvcofins) values ('LOJA','VN-00002101','0001','Refrigerante',"
            "'Refrigerante','UN',2,10,20,'5102','000',18,'1',curdate(),'','01','PERCENTUAL',20,1.65,0.33,'01',"
            "'PERCENTUAL',20,7.6,1.52)");
  p.executa("insert into venda (empresa,numero,cliente,tipo,natureza,total,descontototal,nf,modelo,serie,data,"
            "observacao,acrescimototal,importacao,vendedor) values ('LOJA','VN-00002101','ANA','1','5102',20,0,'','',"
            "'1',curdate(),'',0,0,'ANA')");
  p.roteiro.janela(comoJanela<TNotaFiscalEletronica>([&](TNotaFiscalEletronica* j) {
    ativa(j);
    j->Fluxo->Doc.LboxCpjCnpjAutXml = QStringList{QStringLiteral("11222333000181")};
    j->Fluxo->Config.Tentativas = QStringLiteral("1");
    clica(j->btnCriarEnviar);
    EXPECT_EQ(p.valor("select autorizacao from danfe where numero='VN-00002101'"), "Autorizado")
        << p.roteiro.textos().join(u'\n').toStdString();
    EXPECT_EQ(pdf.trabalhos().size(), 1);
    ativa(j);
    // The cancellation panel: motive typed, the sale kept, the question answered.
    clica(j->btnCancNF);
    QFrame* pn = j->Paineis.PnCancelamento;
    ASSERT_TRUE(pn->isVisible());
    EXPECT_TRUE(j->Paineis.EdMotivoCancelamento->hasFocus() || QApplication::focusWidget() == j->Paineis.EdMotivoCancelamento);
    capturaNFe(j, QStringLiteral("nfe_cancelamento"));
    EXPECT_EQ(j->btnCancNF->toolTip(), QStringLiteral("Cancelamento de Nota Fiscal"));
    // A motive too short is refused and the panel comes back with it, to be completed.
    for (QChar ch : QStringLiteral("Cliente")) teclaEm(j->Paineis.EdMotivoCancelamento, 0, QString(ch));
    clica(j->Paineis.CkManterNota);
    p.roteiro.responde(QStringLiteral("SIM"));
    clica(j->Paineis.CancelamentoSiga);
    EXPECT_TRUE(p.roteiro.textos().contains(QStringLiteral("Preencha pelo menos 15 caracteres no motivo do cancelamento!")))
        << p.roteiro.textos().join(u'\n').toStdString();
    ASSERT_TRUE(pn->isVisible());
    EXPECT_TRUE(pn->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), j->Paineis.EdMotivoCancelamento);
    EXPECT_EQ(j->Paineis.EdMotivoCancelamento->toPlainText(), QStringLiteral("Cliente"));
    EXPECT_EQ(p.valor("select autorizacao from danfe where numero='VN-00002101'"), "Autorizado");
    for (QChar ch : QStringLiteral(" desistiu da compra"))
      teclaEm(j->Paineis.EdMotivoCancelamento, 0, QString(ch));
    EXPECT_TRUE(j->Paineis.LbCaracteresCancelar->text().contains(QStringLiteral("já foi atingindo")));
    p.roteiro.responde(QStringLiteral("SIM"));
    clica(j->Paineis.CancelamentoSiga);
    EXPECT_FALSE(pn->isVisible());
    ativa(j);
    // The voiding panel: a four-digit year is refused and keeps the panel open on the year.
    clica(j->btnInutilizar);
    ASSERT_TRUE(j->Paineis.PnInutiliza->isVisible());
    capturaNFe(j, QStringLiteral("nfe_inutilizacao"));
    for (QChar ch : QStringLiteral("2026")) teclaEm(j->Paineis.EdInutilizaAno, 0, QString(ch));
    clica(j->Paineis.ImSigaInutilizar);
    EXPECT_TRUE(j->Paineis.PnInutiliza->isVisible());
    EXPECT_TRUE(p.roteiro.textos().contains(QStringLiteral("ana, o ano deve ter apenas 2 dígitos (09, 10, 11 ...) , Verifique !!!")));
    // Mended, the range is voided and the screen says so, as the success it is.
    j->Paineis.EdInutilizaAno->selectAll();
    for (QChar ch : QStringLiteral("26")) teclaEm(j->Paineis.EdInutilizaAno, 0, QString(ch));
    for (QChar ch : QStringLiteral("5")) teclaEm(j->Paineis.EdInutilizaInicio, 0, QString(ch));
    for (QChar ch : QStringLiteral("6")) teclaEm(j->Paineis.EdInutilizaFim, 0, QString(ch));
    for (QChar ch : QStringLiteral("Numero pulado por falha no sistema"))
      teclaEm(j->Paineis.MeInutilizaMotivo, 0, QString(ch));
    p.roteiro.limpa();
    clica(j->Paineis.ImSigaInutilizar);
    EXPECT_FALSE(j->Paineis.PnInutiliza->isVisible()) << p.roteiro.textos().join(u'\n').toStdString();
    ASSERT_FALSE(p.roteiro.mensagens().empty());
    EXPECT_TRUE(p.roteiro.ultima().texto.startsWith(QStringLiteral("ana, a numeração de 5 a 6 (série 1) foi inutilizada: 102 - ")))
        << p.roteiro.ultima().texto.toStdString();
    EXPECT_EQ(p.roteiro.ultima().titulo, "Sucesso");
    ativa(j);
    p.roteiro.responde(QStringLiteral("SIM"));
    teclaEm(j->DbgNFE, Qt::Key_Escape, QStringLiteral("\x1b"));
  }));
  nfetela::MovimentoNFe m;
  m.Empresa = QStringLiteral("LOJA");
  m.Numero = QStringLiteral("VN-00002101");
  EXPECT_TRUE(nfetela::AbreNotaFiscalEletronica(m));
  const QString cv = p.valor("select numero from venda where placa='VN-00002101' and tipo='C'");
  EXPECT_TRUE(cv.startsWith(QLatin1String("CV"))) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(cv)), "Cancelada");
}

// The voiding panel's count of the motive starts at the form's caption, follows the
// motive as it is typed and stays whole on the panel, its count kept between openings.
TEST_F(TelaNFe, ContagemDoMotivoDaInutilizacaoInteiraDesdeAAbertura) {
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,detalhada,unidade,qtde,precovenda,total,natureza,"
            "sittrib,icms,tipo,data,codigofornecedor) values ('LOJA','VN-00002151','0001','Refrigerante',"
            "'Refrigerante','UN',2,10,20,'5102','000',18,'1',curdate(),'')");
  p.executa("insert into venda (empresa,numero,cliente,tipo,natureza,total,descontototal,nf,modelo,serie,data,"
            "observacao,acrescimototal,importacao,vendedor) values ('LOJA','VN-00002151','ANA','1','5102',20,0,'','',"
            "'1',curdate(),'',0,0,'ANA')");
  p.roteiro.janela(comoJanela<TNotaFiscalEletronica>([&](TNotaFiscalEletronica* j) {
    ativa(j);
    QLabel* lb = j->Paineis.Lbcaracteres;
    const auto inteira = [&] { return lb->width() >= lb->sizeHint().width(); };
    clica(j->btnInutilizar);
    ASSERT_TRUE(j->Paineis.PnInutiliza->isVisible());
    // Until the motive changes, the count shows the form's own caption.
    EXPECT_EQ(lb->text(), QStringLiteral("Caracteres digitados: 0 , mínimo de 15"));
    EXPECT_TRUE(inteira()) << lb->width() << " < " << lb->sizeHint().width();
    const QRect siga = j->Paineis.ImSigaInutilizar->geometry();
    const int largura = j->Paineis.PnInutiliza->width();
    clica(j->Paineis.MeInutilizaMotivo);
    teclaEm(j->Paineis.MeInutilizaMotivo, 0, QStringLiteral("N"));
    EXPECT_EQ(lb->text(), QStringLiteral("Caracteres digitados: 1, Não atingiu o mínimo obrigatório de 15"));
    EXPECT_TRUE(inteira()) << lb->width() << " < " << lb->sizeHint().width();
    // The panel opened wide enough: typing neither widens it nor moves "Siga".
    EXPECT_EQ(j->Paineis.PnInutiliza->width(), largura);
    EXPECT_EQ(j->Paineis.ImSigaInutilizar->geometry(), siga);
    teclaEm(j->Paineis.MeInutilizaMotivo, Qt::Key_Backspace, QString());
    for (QChar ch : QStringLiteral("Numero pulado por falha no sistema"))
      teclaEm(j->Paineis.MeInutilizaMotivo, 0, QString(ch));
    EXPECT_EQ(lb->text(), QStringLiteral("Caracteres digitados: 34, mínimo obrigatório já foi atingindo"));
    EXPECT_TRUE(inteira()) << lb->width() << " < " << lb->sizeHint().width();
    // Left and opened again: the motive kept, and its count with it.
    clica(j->Paineis.InutilizarSaida);
    clica(j->btnInutilizar);
    EXPECT_EQ(lb->text(), QStringLiteral("Caracteres digitados: 34, mínimo obrigatório já foi atingindo"));
    EXPECT_TRUE(inteira()) << lb->width() << " < " << lb->sizeHint().width();
    clica(j->Paineis.InutilizarSaida);
    p.roteiro.responde(QStringLiteral("SIM"));
    teclaEm(j->DbgNFE, Qt::Key_Escape, QStringLiteral("\x1b"));
  }));
  EXPECT_TRUE(abreNaVenda(QStringLiteral("VN-00002151")));
}

// A build stopped for a missing value opens the data panel on the page that holds
// it, with the focus in its field; the carrier page's values typed since the last
// save are those the note carries; once issued, the note is printed again.
TEST_F(TelaNFe, RecusaLevaAoCampoETransporteDigitadoVaiNaNota) {
  kvtest::ImpressoraPdf pdf;
  p.executa("insert into cfblob (nome,status) values ('nfqtdetransporte','T')");
  p.executa("update estoque set ncm='22021000',saldo=10 where codigo='0001'");
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,detalhada,unidade,qtde,precovenda,total,natureza,"
            "sittrib,icms,tipo,data,codigofornecedor,piscst,tipodecalculopis,pisvbc,pisppis,pisvpis,cofcst,"
            "tipodecalculocofins,cofvbc,cofpcofins,cofvcofins) values ('LOJA','VN-00002601','0001','Refrigerante',"
            "'Refrigerante','UN',2,10,20,'5102','000',18,'1',curdate(),'','01','PERCENTUAL',20,1.65,0.33,'01',"
            "'PERCENTUAL',20,7.6,1.52)");
  p.executa("insert into venda (empresa,numero,cliente,tipo,natureza,total,descontototal,nf,modelo,serie,data,"
            "observacao,acrescimototal,importacao,vendedor) values ('LOJA','VN-00002601','ANA','1','5102',20,0,'','',"
            "'1',curdate(),'',0,0,'ANA')");
  p.roteiro.janela(comoJanela<TNotaFiscalEletronica>([&](TNotaFiscalEletronica* j) {
    ativa(j);
    j->Fluxo->Config.Tentativas = QStringLiteral("1");
    j->Fluxo->Doc.LboxCpjCnpjAutXml.clear();
    clica(j->btnCriarEnviar);
    EXPECT_EQ(p.roteiro.ultima().texto,
              QStringLiteral("Deve ser identificado por CNPJ ou CPF uma entidade que poderá realizar o download do XML!"));
    EXPECT_TRUE(j->PnGeral->isVisible());
    EXPECT_EQ(j->Page->currentWidget(), j->TsDados);
    EXPECT_EQ(j->PgDados1->currentWidget(), j->TbCpfCnpjAutXML);
    EXPECT_EQ(QApplication::focusWidget(), j->EdtCnpjCpfAutXML);
    for (QChar ch : QStringLiteral("11222333000181")) teclaEm(j->EdtCnpjCpfAutXML, 0, QString(ch));
    clica(j->BtnIncluirAutXml);
    // The quantity emptied on the carrier page, not saved.
    j->Page->setCurrentWidget(j->TsTransportadora);
    ASSERT_TRUE(j->DbQuantidade->isEnabled());
    j->DbQuantidade->selectAll();
    teclaEm(j->DbQuantidade, Qt::Key_Delete, QString());
    clica(j->BtnSaida);
    clica(j->btnCriarEnviar);
    EXPECT_EQ(p.roteiro.ultima().texto, QStringLiteral("O campo quantidade está vazio na aba de dados da transportadora !"));
    EXPECT_TRUE(j->PnGeral->isVisible());
    EXPECT_EQ(j->Page->currentWidget(), j->TsTransportadora);
    EXPECT_EQ(QApplication::focusWidget(), j->DbQuantidade);
    EXPECT_EQ(p.valor("select count(*) from danfe where numero='VN-00002601'"), "0");
    for (QChar ch : QStringLiteral("3")) teclaEm(j->DbQuantidade, 0, QString(ch));
    clica(j->BtnSaida);
    clica(j->btnCriarEnviar);
    EXPECT_EQ(p.valor("select autorizacao from danfe where numero='VN-00002601'"), "Autorizado")
        << p.roteiro.textos().join(u'\n').toStdString();
    EXPECT_TRUE(p.valor("select xmlx from danfe where numero='VN-00002601'").contains(QLatin1String("<qVol>3</qVol>")));
    EXPECT_EQ(pdf.trabalhos().size(), 1);
    EXPECT_EQ(j->Fluxo->Envio.Chave, QString());
    // Issued now: "Gera e envia" again prints the stored note and sends nothing.
    clica(j->btnCriarEnviar);
    EXPECT_EQ(pdf.trabalhos().size(), 2);
    EXPECT_EQ(p.valor("select count(*) from danfe where numero='VN-00002601'"), "1");
    ativa(j);
    p.roteiro.responde(QStringLiteral("SIM"));
    teclaEm(j->DbgNFE, Qt::Key_Escape, QStringLiteral("\x1b"));
  }));
  EXPECT_TRUE(abreNaVenda(QStringLiteral("VN-00002601")));
}

// "Sair e gerar" of the referenced documents' page closes the data panel and,
// once the user says so, generates and sends the note.
TEST_F(TelaNFe, SairEGerarDasReferenciadas) {
  kvtest::ImpressoraPdf pdf;
  p.executa("update estoque set ncm='22021000',saldo=10 where codigo='0001'");
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,detalhada,unidade,qtde,precovenda,total,natureza,"
            "sittrib,icms,tipo,data,codigofornecedor,piscst,tipodecalculopis,pisvbc,pisppis,pisvpis,cofcst,"
            "tipodecalculocofins,cofvbc,cofpcofins,cofvcofins) values ('LOJA','VN-00002401','0001','Refrigerante',"
            "'Refrigerante','UN',2,10,20,'5102','000',18,'1',curdate(),'','01','PERCENTUAL',20,1.65,0.33,'01',"
            "'PERCENTUAL',20,7.6,1.52)");
  p.executa("insert into venda (empresa,numero,cliente,tipo,natureza,total,descontototal,nf,modelo,serie,data,"
            "observacao,acrescimototal,importacao,vendedor) values ('LOJA','VN-00002401','ANA','1','5102',20,0,'','',"
            "'1',curdate(),'',0,0,'ANA')");
  p.roteiro.janela(comoJanela<TNotaFiscalEletronica>([&](TNotaFiscalEletronica* j) {
    ativa(j);
    j->Fluxo->Doc.LboxCpjCnpjAutXml = QStringList{QStringLiteral("11222333000181")};
    j->Fluxo->Config.Tentativas = QStringLiteral("1");
    clica(j->BtnConfigurar);
    j->PgDados1->setCurrentWidget(j->NotaReferenciadas);
    p.roteiro.responde(QStringLiteral("NAO"));
    clica(j->ImSigaReferenciadas);
    EXPECT_FALSE(j->PnGeral->isVisible());
    EXPECT_EQ(p.roteiro.ultima().texto, QStringLiteral("ana, deseja gerar a nota fiscal ao fechar a tela de configuração?"));
    EXPECT_EQ(p.valor("select count(*) from danfe where numero='VN-00002401'"), "0");
    clica(j->BtnConfigurar);
    j->PgDados1->setCurrentWidget(j->NotaReferenciadas);
    p.roteiro.responde(QStringLiteral("SIM"));
    clica(j->ImSigaReferenciadas);
    EXPECT_EQ(p.valor("select autorizacao from danfe where numero='VN-00002401'"), "Autorizado")
        << p.roteiro.textos().join(u'\n').toStdString();
    ativa(j);
    p.roteiro.responde(QStringLiteral("SIM"));
    teclaEm(j->DbgNFE, Qt::Key_Escape, QStringLiteral("\x1b"));
  }));
  EXPECT_TRUE(abreNaVenda(QStringLiteral("VN-00002401")));
}

// The coupons of a period whose start has a blank inside its day ("5_/03/2024",
// the month typed after one digit) are refused naming the start, where the
// period began on the 5th and its coupons went in.
TEST_F(TelaNFe, CuponsDoPeriodoComInicioDigitadoEmParteRecusa) {
  p.executa("insert into venda (empresa,numero,data,tipo,cupomfiscal) values "
            "('LOJA','VN-00002950','2024-03-07','1','000321')");
  p.roteiro.janela(comoJanela<TNotaFiscalEletronica>([&](TNotaFiscalEletronica* j) {
    ativa(j);
    clica(j->BtnConfigurar);
    j->PgDados1->setCurrentWidget(j->NotaReferenciadas);
    j->CbTipoReferencia->setCurrentIndex(2);
    clica(j->ImIncluirReferenciadas);
    j->CbTipoIncCupom->setCurrentIndex(0);
    j->DocumentoInicio->setFocus();
    j->DocumentoInicio->clear();
    QTest::keyClicks(j->DocumentoInicio, QStringLiteral("5"));
    j->DocumentoInicio->setCursorPosition(3);
    QTest::keyClicks(j->DocumentoInicio, QStringLiteral("032024"));
    ASSERT_EQ(j->DocumentoInicio->displayText(), QStringLiteral("5_/03/2024"));
    j->DocumentoFim->setText(QStringLiteral("31/03/2024"));
    p.roteiro.limpa();
    clica(j->SpeedButton9);
    EXPECT_EQ(p.valor("select count(*) from nfeconhecimento"), QStringLiteral("0"));
    EXPECT_EQ(p.roteiro.textos(), QStringList{"ana, a data inicial do período não é válida, verifique!"});
    j->close();
  }));
  EXPECT_TRUE(abreNaVenda());
}

// A company carried from an older database: nothing saved in the certificate
// window, the structuring run fills the settings but leaves the environments
// empty. The window shows the regime of the company's "Simples Nacional" box and
// homologation; the note's first reading tells the shop, once, that it issues in
// homologation and stores it, and the note issued without saving carries exactly
// that (an item whose CSOSN was typed "102" included).
TEST_F(TelaNFe, CertificadoDeUmaLojaNovaMostraOQueANotaUsa) {
  kvtest::ImpressoraPdf pdf;
  p.executa("update configfiscal set crt=null,nfeambiente=null,nfceambiente=null,nfeformaemissao=null,"
            "nfceformaemissao=null,nfetipodanfe=null,nfcetipodanfe=null");
  p.executa("update empresa set empresasimplesnacional='T' where descricao='LOJA'");
  TGenericoDb().CriaConfigFiscal(nullptr, &KvDb->Rede);  // the structuring run of a new database
  p.executa("update estoque set ncm='22021000',saldo=10 where codigo='0001'");
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,detalhada,unidade,qtde,precovenda,total,natureza,"
            "sittrib,icms,tipo,data,codigofornecedor,piscst,cofcst) values ('LOJA','VN-00002301','0001','Refrigerante',"
            "'Refrigerante','UN',2,10,20,'5102','102',0,'1',curdate(),'','49','49')");
  p.executa("insert into venda (empresa,numero,cliente,tipo,natureza,total,descontototal,nf,modelo,serie,data,"
            "observacao,acrescimototal,importacao,vendedor) values ('LOJA','VN-00002301','ANA','1','5102',20,0,'','',"
            "'1',curdate(),'',0,0,'ANA')");
  p.roteiro.janela(comoJanela<TCertificadoDigital>([&](TCertificadoDigital* j) {
    EXPECT_EQ(j->cbCrtNFe->currentIndex(), 0);  // "CRT 1 - Simples nacional"
    EXPECT_EQ(j->cbCrtNFCe->currentIndex(), 0);
    EXPECT_TRUE(j->rbHomologacaoNFe->isChecked());
    EXPECT_TRUE(j->rbHomologacaoNFCe->isChecked());
    j->Close();  // nothing saved
  }));
  MostrarCertificadoDigital(QStringLiteral("LOJA"), nullptr);
  EXPECT_EQ(p.valor("select coalesce(nfeambiente,'vazio') from configfiscal"), "vazio");
  p.roteiro.responde(QStringLiteral("OK"));
  nfetela::FluxoNFe f;
  f.MostrarNotaFiscal(QStringLiteral("LOJA"), QStringLiteral("VN-00002301"), QStringLiteral("ANA"), QString());
  EXPECT_EQ(p.roteiro.textos(),
            QStringList{"ana, a empresa LOJA não tinha o ambiente da NF-e configurado: as NF-e serão emitidas em "
                        "homologação, sem valor fiscal. Para emitir em produção, escolha Produção no ambiente da NF-e "
                        "na configuração do certificado da empresa."});
  EXPECT_EQ(p.valor("select nfeambiente from configfiscal"), "1");
  // Read again: nothing more to tell.
  p.roteiro.limpa();
  f.MostrarNotaFiscal(QStringLiteral("LOJA"), QStringLiteral("VN-00002301"), QStringLiteral("ANA"), QString());
  EXPECT_EQ(p.roteiro.textos(), QStringList());
  f.LerConfiguracao();
  f.Config.Tentativas = QStringLiteral("1");
  f.Doc.LboxCpjCnpjAutXml = QStringList{QStringLiteral("11222333000181")};
  EXPECT_TRUE(f.CriarEnviar(nfetela::RemetenteNFe::CriarEnviar)) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(p.valor("select autorizacao from danfe where numero='VN-00002301'"), "Autorizado")
      << p.roteiro.textos().join(u'\n').toStdString();
  const QString xml = p.valor("select xmlx from danfe where numero='VN-00002301'");
  EXPECT_TRUE(xml.contains(QLatin1String("<CRT>1</CRT>"))) << xml.toStdString();
  EXPECT_TRUE(xml.contains(QLatin1String("<tpAmb>2</tpAmb>")));
  EXPECT_TRUE(xml.contains(QLatin1String("<CSOSN>102</CSOSN>")));
  // The NFC-e's settings read the same: homologation, the box's regime.
  nfce::ContextoNFCe c;
  c.LeConfigFiscalNFCe(QStringLiteral("LOJA"));
  EXPECT_EQ(c.ConfigNFCe.Ambiente, 1);
  EXPECT_EQ(c.ConfigNFCe.Crt, QStringLiteral("1"));
}

// The company without a phone: the finding and the offer of the register are
// told once, when the screen opens on the note to issue; "Cancelar", "Inutilizar"
// and the send that reload the movement do not tell them again, and the
// cancellation is confirmed by one message.
TEST_F(TelaNFe, AvisoDoCadastroUmaVezECancelamentoConfirmadoUmaVez) {
  p.executa("update estoque set ncm='22021000',saldo=10 where codigo='0001'");
  p.executa("update empresa set telefone='' where descricao='LOJA'");
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,detalhada,unidade,qtde,precovenda,total,natureza,"
            "sittrib,icms,tipo,data,codigofornecedor,piscst,tipodecalculopis,pisvbc,pisppis,pisvpis,cofcst,"
            "tipodecalculocofins,cofvbc,cofpcofins,cofvcofins) values ('LOJA','VN-00002301','0001','Refrigerante',"
            "'Refrigerante','UN',2,10,20,'5102','000',18,'1',curdate(),'','01','PERCENTUAL',20,1.65,0.33,'01',"
            "'PERCENTUAL',20,7.6,1.52)");
  p.executa("insert into venda (empresa,numero,cliente,tipo,natureza,total,descontototal,nf,modelo,serie,data,"
            "observacao,acrescimototal,importacao,vendedor) values ('LOJA','VN-00002301','ANA','1','5102',20,0,'','',"
            "'1',curdate(),'',0,0,'ANA')");
  const auto contagem = [&](const char* trecho) {
    const QStringList t = p.roteiro.textos();
    return static_cast<int>(
        std::count_if(t.begin(), t.end(), [&](const QString& x) { return x.contains(QString::fromUtf8(trecho)); }));
  };
  kvtest::ImpressoraPdf pdf;
  p.roteiro.janela(comoJanela<TNotaFiscalEletronica>([&](TNotaFiscalEletronica* j) {
    ativa(j);
    EXPECT_EQ(contagem("está faltando o TELEFONE"), 1) << p.roteiro.textos().join(u'\n').toStdString();
    j->Fluxo->Doc.LboxCpjCnpjAutXml = QStringList{QStringLiteral("11222333000181")};
    j->Fluxo->Config.Tentativas = QStringLiteral("1");
    clica(j->btnCriarEnviar);
    ASSERT_EQ(p.valor("select autorizacao from danfe where numero='VN-00002301'"), "Autorizado")
        << p.roteiro.textos().join(u'\n').toStdString();
    const QString nota = p.valor("select notafiscal from danfe where numero='VN-00002301'");
    ativa(j);
    clica(j->btnCancNF);
    for (QChar ch : QStringLiteral("Cliente desistiu da compra")) teclaEm(j->Paineis.EdMotivoCancelamento, 0, QString(ch));
    clica(j->Paineis.CkManterNota);
    p.roteiro.responde(QStringLiteral("SIM"));
    const qsizetype antes = p.roteiro.textos().size();
    clica(j->Paineis.CancelamentoSiga);
    ASSERT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where notafiscal='%1' and tiponfcnfe='NFE' and "
                                     "cliente='ANA' order by recno desc limit 1").arg(nota)),
              "Cancelada")
        << p.roteiro.textos().join(u'\n').toStdString();
    // The question, then one confirmation.
    EXPECT_EQ(p.roteiro.textos().mid(antes),
              (QStringList{QStringLiteral("ana, tem certeza que deseja cancelar a nota fiscal [ ") + nota +
                               QStringLiteral(" ] associado ao movimento de número [ VN-00002301 ] ? "),
                           QStringLiteral("Cancelamento de nota fiscal realizada com sucesso !!!")}));
    // A success, not in the red box of an error.
    EXPECT_EQ(p.roteiro.ultima().corFonte, clGreen);
    ativa(j);
    clica(j->btnInutilizar);
    ASSERT_TRUE(j->Paineis.PnInutiliza->isVisible());
    clica(j->Paineis.InutilizarSaida);
    EXPECT_EQ(contagem("está faltando o TELEFONE"), 1) << p.roteiro.textos().join(u'\n').toStdString();
    p.roteiro.responde(QStringLiteral("SIM"));
    teclaEm(j->DbgNFE, Qt::Key_Escape, QStringLiteral("\x1b"));
  }));
  EXPECT_TRUE(abreNaVenda(QStringLiteral("VN-00002301")));
  // Opened again on the movement whose note the authority holds: nothing told.
  p.roteiro.limpa();
  p.roteiro.janela(comoJanela<TNotaFiscalEletronica>([&](TNotaFiscalEletronica* j) {
    ativa(j);
    p.roteiro.responde(QStringLiteral("SIM"));
    teclaEm(j->DbgNFE, Qt::Key_Escape, QStringLiteral("\x1b"));
  }));
  EXPECT_TRUE(abreNaVenda());
  EXPECT_EQ(contagem("está faltando o TELEFONE"), 0) << p.roteiro.textos().join(u'\n').toStdString();
}

// Started in cancel mode ("CANCELA" on the command line): the cancellation panel
// over the movement; the sale not kept, the list shows the note cancelled, and the
// voiding that follows sends the company as the issuer.
TEST_F(TelaNFe, ModoCancelaSemManterAVendaEInutilizaDepois) {
  kvtest::ImpressoraPdf pdf;
  p.executa("update estoque set ncm='22021000',saldo=10 where codigo='0001'");
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,detalhada,unidade,qtde,precovenda,total,natureza,"
            "sittrib,icms,tipo,data,codigofornecedor,piscst,tipodecalculopis,pisvbc,pisppis,pisvpis,cofcst,"
            "tipodecalculocofins,cofvbc,cofpcofins,cofvcofins) values ('LOJA','VN-00002201','0001','Refrigerante',"
            "'Refrigerante','UN',2,10,20,'5102','000',18,'1',curdate(),'','01','PERCENTUAL',20,1.65,0.33,'01',"
            "'PERCENTUAL',20,7.6,1.52)");
  p.executa("insert into venda (empresa,numero,cliente,tipo,natureza,total,descontototal,nf,modelo,serie,data,"
            "observacao,acrescimototal,importacao,vendedor) values ('LOJA','VN-00002201','ANA','1','5102',20,0,'','',"
            "'1',curdate(),'',0,0,'ANA')");
  {
    nfetela::FluxoNFe f;
    f.MostrarNotaFiscal(QStringLiteral("LOJA"), QStringLiteral("VN-00002201"), QStringLiteral("ANA"), QString());
    f.LerConfiguracao();
    f.Config.Tentativas = QStringLiteral("1");
    f.Doc.LboxCpjCnpjAutXml = QStringList{QStringLiteral("11222333000181")};
    ASSERT_TRUE(f.CriarEnviar(nfetela::RemetenteNFe::CriarEnviar)) << p.roteiro.textos().join(u'\n').toStdString();
  }
  ASSERT_EQ(p.valor("select autorizacao from danfe where numero='VN-00002201'"), "Autorizado");
  p.roteiro.limpa();
  kvtest::GuardaGlobal parametros{nfcetela::ParametrosLinhaComando};
  nfcetela::ParametrosLinhaComando = {QStringLiteral("kelvor"), QString(), QStringLiteral("LOJA"),
                                      QStringLiteral("VN-00002201"), QStringLiteral("5102"), QStringLiteral("ANA"),
                                      QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                      QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                      QStringLiteral("ESTOQUE"), QStringLiteral("codigo"), QString(),
                                      QStringLiteral("CANCELA")};
  p.roteiro.janela(comoJanela<TNotaFiscalEletronica>([&](TNotaFiscalEletronica* j) {
    ativa(j);
    QFrame* pn = j->Paineis.PnCancelamento;
    ASSERT_TRUE(pn->isVisible());
    EXPECT_EQ(j->Paineis.LbCancelamento->text(), QStringLiteral("Cencelamento - Motivo"));
    EXPECT_EQ(j->PnTipo->text(), QStringLiteral("Cancelar"));
    for (QChar ch : QStringLiteral("Cliente desistiu da compra")) teclaEm(j->Paineis.EdMotivoCancelamento, 0, QString(ch));
    teclaEm(j->Paineis.CkApagarNota, Qt::Key_Space, QStringLiteral(" "));
    p.roteiro.responde(QStringLiteral("SIM"));
    clica(j->Paineis.CancelamentoSiga);
    EXPECT_FALSE(pn->isVisible());
    ASSERT_EQ(j->DbgNFE->model()->rowCount(), 1) << p.roteiro.textos().join(u'\n').toStdString();
    EXPECT_EQ(j->DbgNFE->model()->index(0, 7).data().toString(), QStringLiteral("Cancelada"));
    // The number voided afterwards: the company's CNPJ goes to the authority.
    clica(j->btnInutilizar);
    ASSERT_TRUE(j->Paineis.PnInutiliza->isVisible());
    for (auto [e, t] : {std::pair{j->Paineis.EdInutilizaAno, "26"}, std::pair{j->Paineis.EdInutilizaInicio, "910"},
                        std::pair{j->Paineis.EdInutilizaFim, "912"}}) {
      e->clear();
      for (QChar ch : QString::fromLatin1(t)) teclaEm(e, 0, QString(ch));
    }
    for (QChar ch : QStringLiteral("Numeracao pulada por falha no sistema"))
      teclaEm(j->Paineis.MeInutilizaMotivo, 0, QString(ch));
    clica(j->Paineis.ImSigaInutilizar);
    EXPECT_FALSE(j->Paineis.PnInutiliza->isVisible()) << p.roteiro.textos().join(u'\n').toStdString();
    EXPECT_TRUE(j->Fluxo->Respostas.contains(QLatin1String("<cStat>102</cStat>")))
        << j->Fluxo->Respostas.toStdString();
    // Leaving the panel of the cancel mode closes the screen.
    clica(j->btnCancNF);
    clica(j->Paineis.CancelamentoSaida);
  }));
  auto* tela = new TNotaFiscalEletronica;
  tela->ShowModal();
  const QString cv = p.valor("select numero from venda where placa='VN-00002201' and tipo='C'");
  EXPECT_TRUE(cv.startsWith(QLatin1String("CV"))) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(p.valor(QStringLiteral("select autorizacao from danfe where numero='%1'").arg(cv)), "Cancelada");
  bool inutilizou = false;
  for (const auto& r : aut->requisicoes())
    if (r.servico == u"NFeInutilizacao4") {
      inutilizou = true;
      const QString cnpj = SoNumeros(p.valor("select cnpj from empresa where descricao='LOJA'"));
      ASSERT_EQ(cnpj.size(), 14);
      EXPECT_TRUE(r.mensagem.contains(QStringLiteral("<CNPJ>%1</CNPJ>").arg(cnpj).toUtf8())) << r.mensagem.toStdString();
    }
  EXPECT_TRUE(inutilizou);
}

// The correction letter's page fetches the letter's schemas the program folder
// lacks from the update server; one already there is kept as it is.
TEST_F(TelaNFe, PaginaDaCartaBaixaOsEsquemasQueFaltam) {
  kvtest::ServidorArquivos srv;
  ASSERT_TRUE(srv.ativo());
  const QStringList nomes{QStringLiteral("envCCe_v1.00.xsd"), QStringLiteral("retEnvCCe_v1.00.xsd"),
                          QStringLiteral("procCCeNFe_v1.00.xsd"), QStringLiteral("leiauteCCe_v1.00.xsd"),
                          QStringLiteral("CCe_v1.00.xsd")};
  const ConfiguracaoAtualizacao antes = ServidorAtualizacao();
  ConfiguracaoAtualizacao c;
  c.Servidor.endereco = srv.endereco();
  c.Servidor.usuario = srv.usuario();
  c.Servidor.senha = srv.senha();
  for (const QString& n : nomes) {
    srv.escreve(QStringLiteral("public/schemas/") + n, QStringLiteral("<xs:schema id=\"%1\"/>").arg(n).toUtf8());
    c.Sha256Permitidos << Sha256Arquivo(srv.pasta() + QStringLiteral("/public/schemas/") + n);
  }
  DefineServidorAtualizacao(c);
  kvtest::GuardaSondaInternet sonda;
  sonda.aponta(QStringLiteral("127.0.0.1"), srv.porta());
  const QString pasta = CaminhoPrograma(QStringLiteral("\\Schemas\\"));
  QDir().mkpath(pasta);
  auto conteudo = [&](const QString& n) {
    QFile f(pasta + n);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  };
  for (const QString& n : nomes) QFile::remove(pasta + n);
  {
    QFile f(pasta + nomes.last());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("local");
  }
  p.roteiro.janela(comoJanela<TNotaFiscalEletronica>([&](TNotaFiscalEletronica* j) {
    ativa(j);
    clica(j->ImCartaDeCorrecao);
    EXPECT_EQ(j->PgDados1->currentWidget(), j->TsCartaCorrecao);
    for (const QString& n : nomes.mid(0, 4))
      EXPECT_EQ(conteudo(n), QStringLiteral("<xs:schema id=\"%1\"/>").arg(n)) << n.toStdString();
    EXPECT_EQ(conteudo(nomes.last()), QStringLiteral("local"));
    ativa(j);
    clica(j->RdNotaNormal);
    clica(j->BtnSaida);
    p.roteiro.responde(QStringLiteral("SIM"));
    teclaEm(j->DbgNFE, Qt::Key_Escape, QStringLiteral("\x1b"));
  }));
  EXPECT_TRUE(abreNaVenda()) << p.roteiro.textos().join(u'\n').toStdString();
  for (const QString& n : nomes) QFile::remove(pasta + n);
  DefineServidorAtualizacao(antes);
}

// The correction-letter page opened by its picture, the counter following the
// typed text; the accountant's window: its marks' rule, Enter runs the export
// of the month's note (the one the screen stamped on its sale).
TEST_F(TelaNFe, PaginaDaCartaEJanelaDoContador) {
  p.roteiro.janela(comoJanela<TNotaFiscalEletronica>([&](TNotaFiscalEletronica* j) {
    ativa(j);
    clica(j->ImCartaDeCorrecao);
    EXPECT_TRUE(j->PnGeral->isVisible());
    EXPECT_EQ(j->PgDados1->currentWidget(), j->TsCartaCorrecao);
    EXPECT_TRUE(j->RdNotaCartaDeCorrecao->isChecked());
    // The page says what the letter takes; its list numbers each letter as its event.
    const QList<QLabel*> textos = j->TsCartaCorrecao->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(textos.begin(), textos.end(), [](QLabel* l) {
      return l->isVisible() && l->text() == QStringLiteral("Texto livre de 15 a 1000 caracteres.");
    }));
    ASSERT_NE(j->DbgCartaCorrecao->horizontalHeaderItem(0), nullptr);
    EXPECT_EQ(j->DbgCartaCorrecao->horizontalHeaderItem(0)->text(), QStringLiteral("Evento"));
    for (QChar ch : QStringLiteral("Peso bruto 12kg")) teclaEm(j->MemoCartaCorrecao, 0, QString(ch));
    EXPECT_EQ(j->LbCartaCorrecao->text(), QStringLiteral("Preenchido: 15 caraceteres."));
    capturaNFe(j, QStringLiteral("nfe_carta_correcao"));
    clica(j->RdNotaNormal);
    clica(j->BtnSaida);
    p.roteiro.responde(QStringLiteral("SIM"));
    teclaEm(j->DbgNFE, Qt::Key_Escape, QStringLiteral("\x1b"));
  }));
  EXPECT_TRUE(abreNaVenda());

  p.roteiro.limpa();
  p.roteiro.janela(comoJanela<TFrmGerarXml>([&](TFrmGerarXml* j) {
    ativa(j);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Gerar XML para contabilidade"));
    // Neither kind: both and the separation ticked.
    clica(j->CkNFeXmlCont);
    clica(j->CkNFCeXmlCont);
    EXPECT_TRUE(j->CkNFeXmlCont->isChecked() && j->CkNFCeXmlCont->isChecked() && j->CkExpXmSepararPorModelo->isChecked());
    j->CbEmpresa->setCurrentText(QStringLiteral("LOJA"));
    if (j->CbEmpresa->currentText().isEmpty()) j->CbEmpresa->addItem(QStringLiteral("LOJA"));
    j->CbEmpresa->setCurrentIndex(j->CbEmpresa->findText(QStringLiteral("LOJA")));
    // The date captions open the calendar; the day picked goes into the field.
    const QString inicio = j->InicioEspecial->text();
    p.roteiro.janela({comoJanela<TCalendario>([](TCalendario* c) { c->MudaMes(c->Fevereiro); }), pressiona("BtOk")});
    clica(j->LbInicio);
    EXPECT_EQ(j->InicioEspecial->text().mid(2, 4), QStringLiteral("/02/")) << j->InicioEspecial->text().toStdString();
    j->InicioEspecial->setText(inicio);
    capturaNFe(j, QStringLiteral("nfe_contador"));
    // A day that does not exist is told as the date fields tell it, before anything is written.
    const QString fim = j->FimEspecial->text();
    j->FimEspecial->setText(QStringLiteral("31/02/") + fim.right(4));
    teclaEm(j->FimEspecial, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(p.roteiro.ultima().texto.endsWith(QStringLiteral(" a data do Fim está Incorreta, por favor Verifique.")))
        << p.roteiro.ultima().texto.toStdString();
    EXPECT_EQ(j->focusWidget(), j->FimEspecial);
    j->FimEspecial->setText(fim);
    teclaEm(j->FimEspecial, Qt::Key_Return, QStringLiteral("\r"));
    teclaEm(j->FimEspecial, Qt::Key_Escape, QStringLiteral("\x1b"));
  }));
  nfetela::AbreJanelaContabilidade();
  ASSERT_FALSE(p.roteiro.textos().isEmpty());
  EXPECT_TRUE(p.roteiro.textos().last().startsWith(QStringLiteral("Gerado no caminho (")))
      << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_FALSE(p.roteiro.textos().last().contains(QLatin1String("//")));
}

// The accountant's period typed with a two-digit year, or the day's first place
// left blank, is exported, where it was refused as incorrect; a blank inside a
// number is still refused naming the field.
TEST_F(TelaNFe, JanelaDoContadorComAnoCurto) {
  const struct {
    const char* inicio;  // typed from the cursor in the emptied field, "|" moving it to the month
    int cursor;
    const char* mostra;
    bool aceita;
  } casos[] = {
      {"010126", 0, "01/01/26  ", true},
      {"10126", 1, " 1/01/26  ", true},
      {"1|012026", 0, "1 /01/2026", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mostra);
    p.roteiro.limpa();
    p.roteiro.janela(comoJanela<TFrmGerarXml>([&](TFrmGerarXml* j) {
      ativa(j);
      if (j->CbEmpresa->findText(QStringLiteral("LOJA")) < 0) j->CbEmpresa->addItem(QStringLiteral("LOJA"));
      j->CbEmpresa->setCurrentIndex(j->CbEmpresa->findText(QStringLiteral("LOJA")));
      j->InicioEspecial->setFocus();
      j->InicioEspecial->clear();
      j->InicioEspecial->setCursorPosition(c.cursor);
      const QStringList partes = QString::fromLatin1(c.inicio).split(u'|');
      QTest::keyClicks(j->InicioEspecial, partes[0]);
      if (partes.size() > 1) {
        j->InicioEspecial->setCursorPosition(3);
        QTest::keyClicks(j->InicioEspecial, partes[1]);
      }
      EXPECT_EQ(j->InicioEspecial->displayText(), QString::fromLatin1(c.mostra));
      j->FimEspecial->setFocus();
      teclaEm(j->FimEspecial, Qt::Key_Return, QStringLiteral("\r"));
      if (!c.aceita) {
        EXPECT_EQ(p.roteiro.textos().size(), 1);
        EXPECT_TRUE(p.roteiro.ultima().texto.endsWith(QStringLiteral(" a data de Início  está Incorreta, por favor Verifique.")))
            << p.roteiro.ultima().texto.toStdString();
      }
      teclaEm(j->FimEspecial, Qt::Key_Escape, QStringLiteral("\x1b"));
    }));
    nfetela::AbreJanelaContabilidade();
    // Past the dates: the period holds no document to export.
    if (c.aceita)
      EXPECT_EQ(p.roteiro.textos(), QStringList{QStringLiteral("Não foi encontrado movimento para exportar!")});
  }
}

// The DANFE's margins keep their millimetres' decimals: "2,5" typed on the
// "Danfe" page is saved, shown again by the next opening and handed to the
// DANFE, whose boxes end 2,5 mm further in; a number of the page that is none
// is refused naming its field, and nothing typed on the pages is saved then.
TEST_F(TelaNFe, MargensDoDanfeComDecimaisERecusaDoQueNaoENumero) {
  const QString ini = nfetela::ArquivoIniNFe();
  QFile::remove(ini);
  auto digita = [](QLineEdit* e, const QString& t) {
    e->setFocus();
    e->selectAll();
    teclaEm(e, Qt::Key_Delete);
    for (QChar ch : t) teclaEm(e, 0, QString(ch));
  };
  auto paginaDanfe = [](TNotaFiscalEletronica* j) {
    clica(j->BtnConfigurar);
    j->Page->setCurrentWidget(j->TsConfiguracao);
    j->PageConfiguracao->setCurrentWidget(j->TsDanfe);
  };
  auto sai = [&](TNotaFiscalEletronica* j) {
    clica(j->BtnSaida);
    p.roteiro.responde(QStringLiteral("SIM"));
    teclaEm(j->DbgNFE, Qt::Key_Escape, QStringLiteral("\x1b"));
  };
  auto guardado = [&](const char* chave) {
    TKvIniMemoria i;
    i.LeArquivo(ini);
    return i.ReadString(QStringLiteral("danfe"), QLatin1String(chave), QStringLiteral("(nada)"));
  };
  p.roteiro.janela(comoJanela<TNotaFiscalEletronica>([&](TNotaFiscalEletronica* j) {
    ativa(j);
    paginaDanfe(j);
    EXPECT_EQ(j->EdtMargemDireita->text(), QStringLiteral("0"));
    digita(j->EdtMargemDireita, QStringLiteral("2,5"));
    clica(j->btnSalvarDanfe);
    EXPECT_EQ(j->Fluxo->DanfeNFe().Opcoes.MargemDireita, 2.5);
    sai(j);
  }));
  EXPECT_TRUE(abreNaVenda());
  EXPECT_EQ(guardado("margemdireitanfe"), QStringLiteral("2,5"));

  TNFe nota;
  nfeteste::preencherNota(nota, 55);
  auto direita = [&nota](const OpcoesDanfeNFe& o) {
    const kv::rel::Paginas pg = PaginasDanfeNFe(nota, o);
    double d = 0;
    for (const kv::rel::Item& i : pg.Lista.front().Itens) d = std::max(d, i.Ret.right());
    return d;
  };
  p.roteiro.limpa();
  p.roteiro.janela(comoJanela<TNotaFiscalEletronica>([&](TNotaFiscalEletronica* j) {
    ativa(j);
    paginaDanfe(j);
    EXPECT_EQ(j->EdtMargemDireita->text(), QStringLiteral("2,5"));
    const OpcoesDanfeNFe o = j->Fluxo->DanfeNFe().Opcoes;
    EXPECT_EQ(o.MargemDireita, 2.5);
    EXPECT_NEAR(direita(OpcoesDanfeNFe()) - direita(o), 2.5 * kv::rel::UnidadesPorMm, 0.01);

    // What is no number is refused, naming the field, with the focus on it; the
    // page's other values typed with it are not saved.
    struct Caso {
      QLineEdit* campo;
      const char* texto;
      const char* recusa;
    } casos[] = {{j->EdtMargemEsquerda, "abc", "ana, o campo [Margem esquerda] não é um número válido !!!"},
                 {j->EdtCasasDecimaisQTDE, "2,5", "ana, o campo [Casas decimais da quantidade] não aceita casas decimais !!!"}};
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.texto);
      digita(j->EdtMargemDireita, QStringLiteral("4"));
      digita(j->edtProxyHost, QStringLiteral("proxy.loja"));
      digita(c.campo, QString::fromUtf8(c.texto));
      clica(j->btnSalvarDanfe);
      EXPECT_EQ(p.roteiro.ultima().texto, QString::fromUtf8(c.recusa));
      EXPECT_EQ(j->PageConfiguracao->currentWidget(), j->TsDanfe);
      EXPECT_EQ(QApplication::focusWidget(), c.campo);
      EXPECT_EQ(c.campo->text(), QString::fromUtf8(c.texto));
      EXPECT_EQ(guardado("margemdireitanfe"), QStringLiteral("2,5"));
      EXPECT_EQ(j->Fluxo->DanfeNFe().Opcoes.MargemDireita, 2.5);
      digita(c.campo, QStringLiteral("0"));
    }
    sai(j);
  }));
  EXPECT_TRUE(abreNaVenda());
  TKvIniMemoria i;
  i.LeArquivo(ini);
  EXPECT_EQ(i.ReadString(QStringLiteral("Proxy"), QStringLiteral("Host"), QString()), QString());
  QFile::remove(ini);
}

// The correction letters of the note in their grid's colours: every second row
// light blue, the current row yellow while the grid has the focus, the computed
// "Resultado" grey whatever the row.
TEST_F(TelaNFe, CartasDeCorrecaoNasCoresDaGrade) {
  const QString danfe = QStringLiteral("35240311222333000181550010000000771000007701-nfe");
  p.executa(QStringLiteral("insert into danfecc (danfe,correcao,nseqevento,xmlresp) values "
                           "(%1,'Peso bruto correto 12kg',1,'<retEvento><cStat>135</cStat></retEvento>'),"
                           "(%1,'Volume correto 3 caixas',2,'<retEvento><cStat>573</cStat></retEvento>'),"
                           "(%1,'Transportadora correta',3,'<retEvento><cStat>135</cStat></retEvento>')")
                .arg(EntreAspas(danfe)));
  auto rgb = [](const QColor& c) { return c.rgb() & 0xFFFFFFu; };
  p.roteiro.janela(comoJanela<TNotaFiscalEletronica>([&](TNotaFiscalEletronica* j) {
    ativa(j);
    clica(j->ImCartaDeCorrecao);
    QTableWidget* g = j->DbgCartaCorrecao;
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("3"));
    EXPECT_EQ(g->item(1, 2)->text(), QStringLiteral("Falha ao enviar"));
    EXPECT_EQ(g->item(2, 2)->text(), QStringLiteral("Enviada com sucesso"));
    // The first row chosen with the mouse: the grid has the focus.
    ativa(j);
    QCoreApplication::processEvents();
    QTest::mouseClick(j->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      g->viewport()->mapTo(j, g->visualRect(g->model()->index(0, 1)).center()));
    ASSERT_TRUE(g->hasFocus());
    ASSERT_EQ(g->currentRow(), 0);
    const unsigned branco = rgb(g->palette().color(QPalette::Base));
    struct Caso {
      int linha, coluna;
      unsigned cor;
    } comFoco[] = {{0, 0, 0xFFFF00u}, {0, 1, 0xFFFF00u}, {0, 2, 0xC8C8C8u}, {1, 0, 0xDFEFFFu},
                   {1, 2, 0xC8C8C8u}, {2, 0, branco},    {2, 2, 0xC8C8C8u}};
    for (const Caso& c : comFoco)
      EXPECT_EQ(rgb(kvtest::corDaCelula(g, c.linha, c.coluna)), c.cor) << c.linha << "," << c.coluna;
    capturaNFe(j, QStringLiteral("nfe_cartas_cores"));
    // The focus in the letter's text: the current row is painted as its row.
    j->MemoCartaCorrecao->setFocus();
    EXPECT_EQ(rgb(kvtest::corDaCelula(g, 0, 0)), branco);
    EXPECT_EQ(rgb(kvtest::corDaCelula(g, 0, 2)), 0xC8C8C8u);
    clica(j->RdNotaNormal);
    clica(j->BtnSaida);
    p.roteiro.responde(QStringLiteral("SIM"));
    teclaEm(j->DbgNFE, Qt::Key_Escape, QStringLiteral("\x1b"));
  }));
  EXPECT_TRUE(abreNaVenda());
}

}  // namespace
