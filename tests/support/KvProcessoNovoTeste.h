#pragma once
// The program's global values as a new process starts with them, for the tests
// that start the whole program more than once in one test process.
#include "app/core/FrmVariaveis.h"
#include "common/UntFuncoesGenericas_Atualizacao.h"
#include "db/ManutencaoInicial.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvVariaveisTeste.h"

namespace kvtest {

inline void ComoProcessoNovo() {
  kvtest::VariaveisNovas();
  BancoAtivado = false;
  ChaveModulo.clear();
  TituloAbertura.clear();
  IdentificacaoMicro.clear();
  VersaoPrograma.clear();
  NumeroMaquina = QStringLiteral("a0");
  TabelaConfigMaquina = QStringLiteral("configgrla0");
  TabelaOpcoesMaquina = QStringLiteral("cfgrlbloba0");
  UsuarioLocal = QStringLiteral("root");
  SenhaLocal.clear();
  UsuarioRede.clear();
  SenhaRede.clear();
  IpDoServidor.clear();
  FuncaoRede = QStringLiteral("UNICO");
  kvtest::MudaLogin(&TLogin::Apelido, {});
  PrimeiroParametroPrograma.clear();
  DefineServidorAtualizacao({});
}

}  // namespace kvtest
