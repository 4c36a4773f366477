/*
 * Gives device tests a ready environment: SetUp prepares a test device in a temporary folder and
 * configures a component with the same identity, and a test then calls inicializar to bind a
 * library. prepararVenda fills the component's current document with a known sale. The component
 * asks for the activation code and signature through events that read the fixture's members, so a
 * test can change those between commands.
 */
#pragma once
// What the SAT component's tests share: a test device in a folder of the test's own,
// a SAT component set up for it, and a small sale.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "fiscal/sat/KvSAT.h"
#include "fiscal/sat/tests/satteste/MotorSATTeste.h"
#include "tests/support/KvCertificadosTeste.h"

namespace kvtest {

// A file that cannot be opened reads as empty text, just like an empty file.
inline QString textoDoArquivoSAT(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Two goods paid in cash: 2 x 10,00 and 1 x 5,50 less 0,50, total 25,00.
inline void prepararVendaTeste(TKvSAT& sat) {
  // Starts a new document from sat.Config, so the configuration has to be filled before this call.
  sat.InicializaCFe();
  auto* i1 = sat.CFe.Det.Add();
  i1->nItem = 1;
  i1->Prod.cProd = QStringLiteral("001");
  i1->Prod.xProd = QStringLiteral("CAFE TORRADO 500G");
  i1->Prod.NCM = QStringLiteral("09012100");
  i1->Prod.CFOP = QStringLiteral("5102");
  i1->Prod.uCom = QStringLiteral("UN");
  i1->Prod.qCom = 2;
  i1->Prod.vUnCom = 10;
  i1->Imposto.ICMS.orig = oeNacional;
  i1->Imposto.ICMS.CSOSN = csn102;
  i1->Imposto.PIS.CST = pis49;
  i1->Imposto.COFINS.CST = cof49;
  auto* i2 = sat.CFe.Det.Add();
  i2->nItem = 2;
  i2->Prod.cProd = QStringLiteral("002");
  i2->Prod.xProd = QStringLiteral("PAO DE QUEIJO");
  i2->Prod.NCM = QStringLiteral("19059090");
  i2->Prod.CFOP = QStringLiteral("5102");
  i2->Prod.uCom = QStringLiteral("UN");
  i2->Prod.qCom = 1;
  i2->Prod.vUnCom = 5.5;
  i2->Prod.vDesc = 0.5;
  i2->Imposto.ICMS.orig = oeNacional;
  i2->Imposto.ICMS.CSOSN = csn102;
  i2->Imposto.PIS.CST = pis49;
  i2->Imposto.COFINS.CST = cof49;
  auto* pg = sat.CFe.Pagto.Add();
  pg->cMP = mpDinheiro;
  // Pays 30,00 for a sale of 25,00, leaving 5,00 of change.
  pg->vMP = 30;
}

class AparelhoSATTeste : public ::testing::Test {
protected:
  // Declared before the component, so it is destroyed after it and the folder outlives whatever
  // the component still holds there.
  QTemporaryDir tmp;
  QString aparelho;
  TKvSAT sat;
  // Kept apart from the device's options, so a test can answer with a wrong code without changing
  // the device.
  QString codigo = QStringLiteral("12345678");
  QStringList linhasLog;
  kvsatteste::OpcoesDispositivo opcoes;

  void SetUp() override {
    // A fatal failure here makes GoogleTest skip the test body.
    ASSERT_TRUE(tmp.isValid());
    aparelho = tmp.filePath(QStringLiteral("aparelho"));
    const auto& certs = certificadosTeste();
    opcoes.pasta = aparelho;
    opcoes.certificado = certs.pfxEmpresa();
    opcoes.senhaCertificado = certs.senha;
    kvsatteste::PrepararDispositivo(opcoes);
    // The variable belongs to the whole process, which is why TearDown removes it.
    qputenv("KV_SAT_TESTE_PASTA", aparelho.toUtf8());

    // Taken from the options the device was prepared with, so both sides agree on the CNPJ and IE.
    sat.Config.ide_CNPJ = opcoes.cnpjSoftwareHouse;
    sat.Config.ide_numeroCaixa = 1;
    sat.Config.emit_CNPJ = opcoes.cnpjEmitente;
    sat.Config.emit_IE = opcoes.ieEmitente;
    sat.Config.infCFe_versaoDadosEnt = 0.08;
    sat.Config.PaginaDeCodigo = 65001;
    sat.OnGetcodigoDeAtivacao = [this](QString& c) { c = codigo; };
    sat.OnGetsignAC = [this](QString& s) { s = opcoes.signAC; };
    sat.OnGravarLog = [this](const QString& linha, bool&) { linhasLog << linha; };
    sat.ArqLOG = tmp.filePath(QStringLiteral("sat.log"));
    sat.ConfigArquivos.SetPastaCFeVenda(tmp.filePath(QStringLiteral("Vendas")));
    sat.ConfigArquivos.SetPastaCFeCancelamento(tmp.filePath(QStringLiteral("Cancelamentos")));
    sat.ConfigArquivos.SetPastaEnvio(tmp.filePath(QStringLiteral("Enviado")));
  }

  void TearDown() override { qunsetenv("KV_SAT_TESTE_PASTA"); }

  void prepararVenda() { prepararVendaTeste(sat); }

  // Inicializar comes last because it raises EKvSATErro while no model is chosen.
  void inicializar(const char* biblioteca, TKvSATModelo modelo = satDinamico_cdecl) {
    sat.SetNomeDLL(QString::fromUtf8(biblioteca));
    sat.SetModelo(modelo);
    sat.Inicializar();
  }
};

}  // namespace kvtest
