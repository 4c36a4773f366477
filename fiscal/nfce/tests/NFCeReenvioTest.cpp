// The background re-send against the test server and the test authority: with
// the timer on, this workstation's offline and pending rows are sent by the
// thread while a sale is issued at the till on the main thread; the main thread's
// event loop is never held up by the re-send; a pending row is left alone while
// a note is being issued at the till; QtTentou grows per attempt and rows at
// five start no re-send (an offline one is still sent by a re-send started for
// others); a second tick while one runs starts nothing; the thread's log
// lines are written by the main thread.
#include <gtest/gtest.h>

#include <QTimer>

#include "common/KvTimer.h"
#include "fiscal/nfce/NFCeAvisoEnvio.h"
#include "fiscal/nfce/NFCeReenvio.h"
#include "fiscal/nfce/tests/NFCeTeste.h"
#include "platform/KvTimer.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvLoginTeste.h"

using namespace kvtest::nfce;
using namespace nfcetela;

namespace {

class NFCeReenvioTest : public NFCe {
protected:
  void SetUp() override {
    NFCe::SetUp();
    if (IsSkipped()) return;
    DefineEmpresaLogada(QStringLiteral("LOJA"));
    NumeroMaquina = QStringLiteral("a0");
  }
  QString estado(const QString& numero) const {
    return p.valor(QStringLiteral("select concat(autorizacao,'|',coalesce(qttentou,0)) from danfe where numero=") +
                   EntreAspas(numero));
  }
  kvtest::GuardaEmpresa empresa_;
  kvtest::GuardaGlobal maquina_{NumeroMaquina};
};

TEST_F(NFCeReenvioTest, TimerLigadoSoComEmissaoNoFimDaVenda) {
  TKvTempo tempo;
  emitirnfcefinalvenda = false;
  IniciaReenvioNFCe(tempo);
  EXPECT_FALSE(tempo.NFCeReenvioX->Enabled());
  emitirnfcefinalvenda = true;
  IniciaReenvioNFCe(tempo);
  EXPECT_TRUE(tempo.NFCeReenvioX->Enabled());
  EXPECT_EQ(tempo.NFCeReenvioX->Interval(), 30000);
  ASSERT_TRUE(static_cast<bool>(tempo.Servicos.VerificaReenvioNFCe));
  tempo.NFCeReenvioX->SetEnabled(false);
}

TEST_F(NFCeReenvioTest, EnviaEmSegundoPlanoSemPrenderOCaixa) {
  // Two offline notes of this workstation, one of another workstation, one that
  // was tried five times already, and a pending note the authority holds.
  aut->para();
  QStringList off;
  for (int i = 0; i < 4; ++i) {
    const QString numero = venda(301 + i, QStringLiteral("DINHEIRO"));
    p.roteiro.limpa();
    if (i == 0) p.roteiro.respondeContagem();
    p.roteiro.responde(QStringLiteral("SIM"));
    GerarNFCe(QStringLiteral("LOJA"), numero, true);
    ASSERT_EQ(estado(numero), "NFCEOFFLINE|0") << p.roteiro.textos().join(u'\n').toStdString();
    off << numero;
  }
  p.executa(QStringLiteral("update danfe set maquina='b7' where numero=") + EntreAspas(off[2]));
  // Tried five times already: parked at another workstation until the end.
  p.executa(QStringLiteral("update danfe set qttentou=5,maquina='b7' where numero=") + EntreAspas(off[3]));
  aut->inicia();
  const QString pendente = venda(306, QStringLiteral("DINHEIRO"));
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("SIM"));  // leave contingency at the till
  GerarNFCe(QStringLiteral("LOJA"), pendente, true);
  ASSERT_EQ(estado(pendente), "Autorizado|0");
  p.executa(QStringLiteral("update danfe set autorizacao='Pendente Autorização' where numero=") + EntreAspas(pendente));
  const int autorizadas = aut->notasAutorizadas();

  // The authority holds every answer until the delay changes: the main thread
  // comes back from the tick and its loop runs on while the thread waits.
  aut->limpaRequisicoes();
  aut->defineAtrasoMs(600000);
  p.roteiro.limpa();
  int fins = 0;
  QObject ouvinte;
  QObject::connect(&AvisoEnvioNFCe::Instancia(), &AvisoEnvioNFCe::FimDoEnvio, &ouvinte, [&fins](const QString& e) {
    EXPECT_EQ(e, u"LOJA");
    ++fins;
  });
  VerificaReenvioNFCe(SessaoCaixaDosGlobais(SessaoDoPrograma()));
  ASSERT_TRUE(ReenvioNFCeEmExecucao());
  VerificaReenvioNFCe(SessaoCaixaDosGlobais(SessaoDoPrograma()));  // a second tick while it runs starts nothing
  int batidas = 0;
  QTimer batida;
  batida.setInterval(5);
  QObject::connect(&batida, &QTimer::timeout, [&batidas] { ++batidas; });
  batida.start();
  ASSERT_TRUE(kv::AguardaAte([&] { return !aut->requisicoes().empty(); }, 60000));
  ASSERT_TRUE(kv::AguardaAte([&] { return batidas >= 10; }, 60000));
  EXPECT_TRUE(ReenvioNFCeEmExecucao());
  EXPECT_EQ(aut->requisicoes().size(), 1u);
  batida.stop();
  aut->defineAtrasoMs(150);  // released; the later answers come slowly

  // A sale at the till meanwhile, on the program's connection and component.
  const QString caixa = venda(307, QStringLiteral("DINHEIRO"));
  GerarNFCe(QStringLiteral("LOJA"), caixa, true);
  ASSERT_TRUE(AguardaReenvioNFCe(120000));
  // A pending row met while the till's sale was being issued was left to the
  // next tick, which settles it.
  VerificaReenvioNFCe(SessaoCaixaDosGlobais(SessaoDoPrograma()));
  ASSERT_TRUE(AguardaReenvioNFCe(120000));
  kv::Aguarda(50);

  EXPECT_EQ(p.roteiro.textos(), QStringList());
  EXPECT_EQ(fins, 2);  // told at the end of each re-send, on the main thread
  EXPECT_EQ(estado(caixa), "Autorizado|0");
  EXPECT_EQ(estado(off[0]), "Autorizado|1");
  EXPECT_EQ(estado(off[1]), "Autorizado|1");
  EXPECT_EQ(estado(off[2]), "NFCEOFFLINE|0");  // another workstation's
  EXPECT_EQ(estado(pendente), "Autorizado|1");
  EXPECT_EQ(aut->notasAutorizadas(), autorizadas + 3);
  EXPECT_NE(p.valor(QStringLiteral("select nf from venda where numero=") + EntreAspas(caixa)),
            p.valor(QStringLiteral("select nf from venda where numero=") + EntreAspas(off[1])));

  // Nothing due any more: a tick starts nothing, the offline row tried five
  // times included. A failing row is tried, counted and its failure logged by
  // the main thread; that re-send sends the offline row given up by the ticks.
  p.executa(QStringLiteral("update danfe set maquina='a0' where numero=") + EntreAspas(off[3]));
  VerificaReenvioNFCe(SessaoCaixaDosGlobais(SessaoDoPrograma()));
  EXPECT_FALSE(ReenvioNFCeEmExecucao());
  p.executa(QStringLiteral("update danfe set autorizacao='NFCEOFFLINE',qttentou=4,xmlx='<nada/>' where numero=") +
            EntreAspas(off[0]));
  VerificaReenvioNFCe(SessaoCaixaDosGlobais(SessaoDoPrograma()));
  ASSERT_TRUE(AguardaReenvioNFCe(120000));
  kv::Aguarda(50);
  EXPECT_EQ(estado(off[0]), "NFCEOFFLINE|5");
  EXPECT_EQ(estado(off[3]), "Autorizado|6");
  EXPECT_NE(p.valor(QStringLiteral("select count(*) from ") + TabelaLogAtual +
                    QStringLiteral(" where operacao='EnviarNFCeContingência' and detalhe like ") +
                    EntreAspas(QStringLiteral("%") + off[0] + QStringLiteral("%"))),
            "0");
  VerificaReenvioNFCe(SessaoCaixaDosGlobais(SessaoDoPrograma()));
  EXPECT_FALSE(ReenvioNFCeEmExecucao());
  aut->defineAtrasoMs(0);
}

// The re-send works in the session it is given: the offline row of its company
// and workstation is found and sent, whatever company and workstation the
// program holds now.
TEST_F(NFCeReenvioTest, ReenvioSegueASessao) {
  aut->para();
  const QString numero = venda(311, QStringLiteral("DINHEIRO"));
  p.roteiro.limpa();
  p.roteiro.respondeContagem();
  p.roteiro.responde(QStringLiteral("SIM"));
  GerarNFCe(QStringLiteral("LOJA"), numero, true);
  ASSERT_EQ(estado(numero), "NFCEOFFLINE|0") << p.roteiro.textos().join(u'\n').toStdString();
  aut->inicia();
  const SessaoCaixa sessao = SessaoCaixaDosGlobais(SessaoDoPrograma());
  kvtest::ProgramaAoContrario contrario;
  p.roteiro.limpa();
  VerificaReenvioNFCe(sessao);
  ASSERT_TRUE(ReenvioNFCeEmExecucao());
  ASSERT_TRUE(AguardaReenvioNFCe(120000));
  kv::Aguarda(50);
  EXPECT_EQ(estado(numero), "Autorizado|1");
  EXPECT_EQ(p.roteiro.textos(), QStringList());
}

// The offline notes and the pending note of a DAV and of a service order, kept
// in os: the re-send looked for their movements in venda only, and left them
// offline or pending for good. They are sent (the pending one asked for at the
// authority on its own movement) as a sale's are.
TEST_F(NFCeReenvioTest, NotasDeDavEOrdemDeServicoReenviadas) {
  aut->para();
  const QStringList offline{QStringLiteral("DAV0000000321"), QStringLiteral("OS-00000322/a0")};
  for (int i = 0; i < offline.size(); ++i) {
    const QString numero = venda(321 + i, QStringLiteral("DINHEIRO"));
    p.roteiro.limpa();
    if (i == 0) p.roteiro.respondeContagem();
    p.roteiro.responde(QStringLiteral("SIM"));
    GerarNFCe(QStringLiteral("LOJA"), numero, true);
    ASSERT_EQ(estado(numero), "NFCEOFFLINE|0") << p.roteiro.textos().join(u'\n').toStdString();
    paraOs(numero, offline[i]);
  }
  aut->inicia();
  const QString venda = this->venda(323, QStringLiteral("DINHEIRO")), pendente = QStringLiteral("OS-00000323/a0");
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("SIM"));  // leave contingency at the till
  GerarNFCe(QStringLiteral("LOJA"), venda, true);
  ASSERT_EQ(estado(venda), "Autorizado|0");
  p.executa(QStringLiteral("update danfe set autorizacao='Pendente Autorização' where numero=") + EntreAspas(venda));
  paraOs(venda, pendente);
  p.roteiro.limpa();
  VerificaReenvioNFCe(SessaoCaixaDosGlobais(SessaoDoPrograma()));
  ASSERT_TRUE(ReenvioNFCeEmExecucao());
  ASSERT_TRUE(AguardaReenvioNFCe(120000));
  kv::Aguarda(50);
  for (const QString& numero : offline + QStringList{pendente}) EXPECT_EQ(estado(numero), "Autorizado|1") << numero.toStdString();
  EXPECT_EQ(p.roteiro.textos(), QStringList());
}

// A pending note of a service order and of a DAV the authority holds already:
// the re-send asks for it on the order's own row in os. Looked for in venda
// under the order's recno, it met another stored sale's row there and asked
// the authority for that sale's note in its place.
TEST_F(NFCeReenvioTest, PendenteDeOsConsultadoNaPropriaLinha) {
  for (const char* numeroOs : {"OS-00000331/a0", "DAV0000000333"}) {
    SCOPED_TRACE(numeroOs);
    const int base = numeroOs[0] == 'O' ? 331 : 333;
    const QString outra = venda(base + 1, QStringLiteral("DINHEIRO")), pendente = QString::fromLatin1(numeroOs);
    const QString venda = this->venda(base, QStringLiteral("DINHEIRO"));
    for (const QString& numero : {outra, venda}) {
      p.roteiro.limpa();
      GerarNFCe(QStringLiteral("LOJA"), numero, true);
      ASSERT_EQ(estado(numero), "Autorizado|0") << p.roteiro.textos().join(u'\n').toStdString();
    }
    p.executa(QStringLiteral("update danfe set autorizacao='Pendente Autorização' where numero=") + EntreAspas(venda));
    paraOs(venda, pendente);
    // The order's recno is the other sale's in venda.
    p.executa(QStringLiteral("update os set recno=%1 where numero=%2")
                  .arg(p.valor(QStringLiteral("select recno from venda where numero=") + EntreAspas(outra)),
                       EntreAspas(pendente)));
    const QString chave = p.valor(QStringLiteral("select left(danfe,44) from danfe where numero=") + EntreAspas(pendente));
    ASSERT_EQ(chave.size(), 44);
    const int autorizadas = aut->notasAutorizadas();
    aut->limpaRequisicoes();
    p.roteiro.limpa();
    VerificaReenvioNFCe(SessaoCaixaDosGlobais(SessaoDoPrograma()));
    ASSERT_TRUE(ReenvioNFCeEmExecucao());
    ASSERT_TRUE(AguardaReenvioNFCe(120000));
    kv::Aguarda(50);
    EXPECT_EQ(estado(pendente), "Autorizado|1");
    EXPECT_EQ(estado(outra), "Autorizado|0");
    EXPECT_EQ(aut->notasAutorizadas(), autorizadas);  // asked for, never sent again
    int consultas = 0;
    for (const auto& r : aut->requisicoes()) {
      EXPECT_NE(r.servico, u"NFeAutorizacao4");
      if (r.servico != u"NFeConsultaProtocolo4") continue;
      ++consultas;
      EXPECT_TRUE(r.mensagem.contains(chave.toLatin1())) << r.mensagem.constData();
    }
    EXPECT_GE(consultas, 1);
    EXPECT_EQ(p.roteiro.textos(), QStringList());
  }
}

}  // namespace
