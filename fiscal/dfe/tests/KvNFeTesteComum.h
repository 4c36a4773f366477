/*
 * Builds, before each test, a component configured to talk to an authority started for that test
 * alone, saving into a temporary folder. When the schemas are absent SetUp skips, and the test
 * body, which uses aut without checking it, does not run. Status changes are gathered in order, so
 * a test can check the path of a call.
 */
#pragma once
// A component set up against the local test authority: the test certificate, the
// authority's CA, its services table, the official schemas and a folder of its own.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/tests/KvErroTeste.h"
#include "fiscal/dfe/tests/autoridade/AutoridadeTeste.h"
#include "fiscal/tests/KvTesteQString.h"
#include "tests/support/KvCertificadosTeste.h"
#include "tests/support/KvTestPaths.h"

class ComAutoridade : public ::testing::Test {
protected:
  void SetUp() override {
    schemas = kvtest::arquivoCompartilhado(QStringLiteral("schemas/nfe/PL_009_V4"));
    if (schemas.isEmpty()) GTEST_SKIP() << "shared schemas missing";
    aut = std::make_unique<kvtest::AutoridadeTeste>(schemas);
    aut->inicia();
    const auto& ct = kvtest::certificadosTeste();
    TConfiguracoesNFe* c = nfe.Configuracoes();
    c->Certificados()->SetArquivoPFX(ct.pfxEmpresa());
    c->Certificados()->SetSenha(ct.senha);
    c->WebServices()->SetArquivoCA(aut->arquivoCA());
    c->WebServices()->SetParams(aut->tabelaServicos().split(QStringLiteral("\r\n")));
    c->WebServices()->SetUF(QStringLiteral("SP"));
    c->WebServices()->Ambiente = taHomologacao;
    c->Arquivos()->SetPathSchemas(schemas);
    c->Arquivos()->SetPathSalvar(pasta.path());
    nfe.OnStatusChange = [this] { status << nfe.Status(); };
  }
  template <typename F>
  QString erroDe(F f) {
    return MensagemDoErro(f);
  }
  QString schemas;
  QTemporaryDir pasta;
  TKvNFe nfe;
  // Declared after nfe, so the authority is destroyed before the component, and the folder
  // outlives both.
  std::unique_ptr<kvtest::AutoridadeTeste> aut;
  QList<int> status;
};
