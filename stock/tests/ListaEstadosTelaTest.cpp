// The technical responsible's state list on a new installation: missing, it is
// fetched from the update server (published with a known hash) and read; with
// downloads off nothing is asked and the data stay empty.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/UntFuncoesGenericas_Atualizacao.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/gui/KvTransfer.h"
#include "platform/KvArquivos.h"
#include "platform/KvDialogo.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvServidorAtualizacaoTeste.h"

namespace kvtest {
namespace {

TEST(ListaEstadosCsrt, PartidaSemAListaABuscaNoServidorDeAtualizacao) {
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const QString antes = PastaPrograma;
  DefinePastaPrograma(pasta.path());
  GuardaGlobal nt(sefaznt005, true);
  kv::teste::RoteiroDialogos roteiro;
  InstalaBaixaArquivoDoServidor();
  const auto lista = [] { return CaminhoPrograma(QStringLiteral("\\Schemas\\idcsrt\\listaestados.ini")); };
  QString id, csrt, validade, modelos;
  {
    // Downloads off: nothing fetched, nothing asked.
    const ConfiguracaoAtualizacao semServidor = ServidorAtualizacao();
    DefineServidorAtualizacao({});
    LerCsrtEstado(QStringLiteral("ba"), id, csrt, false, validade, modelos);
    EXPECT_EQ(id + u'|' + csrt + u'|' + modelos, QStringLiteral("||"));
    EXPECT_FALSE(QFile::exists(lista()));
    DefineServidorAtualizacao(semServidor);
  }
  {
    ServidorAtualizacaoTeste srv;
    ASSERT_TRUE(srv.ativo());
    srv.publica(QStringLiteral("public/idcsrt/listaestados.ini"),
                "[SP]\nidcsrt=9\n[BA]\nidcsrt=01\ncsrt=SEGREDO\nusarhashmod65=1\n");
    LerCsrtEstado(QStringLiteral("ba"), id, csrt, false, validade, modelos);
    EXPECT_EQ(id + u'|' + csrt + u'|' + validade + u'|' + modelos, QStringLiteral("01|SEGREDO|01/01/2019|,65"));
    EXPECT_TRUE(QFile::exists(lista()));
  }
  EXPECT_TRUE(roteiro.mensagens().empty());
  DefineBaixaArquivoDoServidor({});
  QDir::setCurrent(QDir::tempPath());
  DefinePastaPrograma(antes);
}

}  // namespace
}  // namespace kvtest
