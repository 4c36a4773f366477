// The conversion and cancellation windows opened from the movement screen's
// buttons and driven by keys as a clerk drives them: the screen hidden while
// the conversion window works and shown again after it (also when nothing was
// converted), the cancellation window after its release, and the screen the
// user needs active again.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QRadioButton>

#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvDialogoGui.h"
#include "stock/gui/EstMov.h"
#include "stock/gui/EstMovCancela.h"
#include "stock/gui/EstMovConversao.h"
#include "stock/gui/EstMovConverter.h"
#include "stock/gui/EstMovFiltro.h"
#include "stock/tests/EstMovConversaoTeste.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

class ConversaoTelaTest : public ConversaoTeste {
protected:
  void SetUp() override {
    ConversaoTeste::SetUp();
    InstalaConversaoMovimento();
    p.executa("insert into cliente (fantasia) values ('JOSE')");
  }
  void TearDown() override {
    for (const char* b : {"BtConverter", "BtCancelaVenda"}) DefineAcaoMovimento(QString::fromLatin1(b), {});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ConversaoTeste::TearDown();
  }
};

TEST_F(ConversaoTelaTest, OrcamentoViraVendaMantendoOOriginal) {
  documento("os", "OR-00000001/24", "3", {"A:2:10"}, "data=curdate()");
  TEstoqueSaida tela(sessao({"orcamentover", "orcamentoconverter"}));
  tela.Show();
  ASSERT_EQ(tela.CbTipo->currentText(), "Orçamento");
  ASSERT_TRUE(tela.BtConverter->isEnabled());
  p.roteiro.janela({comoJanela<TEstoqueMovimentoConverter>([&](TEstoqueMovimentoConverter* j) {
                      EXPECT_EQ(QApplication::activeWindow(), j);
                      EXPECT_FALSE(tela.isVisible());
                      EXPECT_TRUE(j->CkManterOrcamento->isVisible());
                      EXPECT_FALSE(j->CkManterPrePedido->isVisible());
                      EXPECT_EQ(j->CbConverter->currentText(), "Orçamento -> Adesão");
                      EXPECT_EQ(j->Caption(), "Converter OR-00000001/24 LOJA");
                    }),
                    foca("CbConverter"), tecla(Qt::Key_End), foca("CkManterOrcamento"), tecla(Qt::Key_Space),
                    comoJanela<TEstoqueMovimentoConverter>([](TEstoqueMovimentoConverter* j) {
                      EXPECT_EQ(j->CbConverter->currentText(), "Orçamento -> Venda");
                      EXPECT_TRUE(j->CkManterOrcamento->isChecked());
                    }),
                    tecla(Qt::Key_Return)});
  clica(tela.BtConverter);
  const QString venda = valor("select numero from venda where tipo='1'");
  ASSERT_TRUE(venda.startsWith("VN-")) << p.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(p.roteiro.ultima().texto, "Orçamento (OR-00000001/24) convertido para (" + venda + ")");
  EXPECT_EQ(valor("select count(*) from os"), "1");  // kept
  EXPECT_EQ(saldo("A"), "8");
  EXPECT_TRUE(tela.isVisible());
  EXPECT_EQ(QApplication::activeWindow(), &tela);
}

// A refusal leaves the window open, Enter tries again; Esc leaves and the
// screen comes back with nothing converted.
TEST_F(ConversaoTelaTest, RecusaDeixaAJanelaEEscVolta) {
  documento("os", "OR-00000001/24", "3", {"A:20:10"}, "data=curdate()");
  TEstoqueSaida tela(sessao({"orcamentover", "orcamentoconverter"}));
  tela.Show();
  p.roteiro.janela({foca("CbConverter"), tecla(Qt::Key_End), tecla(Qt::Key_Return),
                    comoJanela<TEstoqueMovimentoConverter>([](TEstoqueMovimentoConverter* j) {
                      EXPECT_EQ(QApplication::activeWindow(), j);
                      EXPECT_FALSE(j->BtSigaConverter->isEnabled());
                    }),
                    tecla(Qt::Key_Return), tecla(Qt::Key_Escape)});
  clica(tela.BtConverter);
  EXPECT_EQ(p.roteiro.textos(),
            QStringList(2, "O ítem [Produto A] não tem saldo suficiente em estoque conversão abortada."));
  EXPECT_EQ(valor("select count(*) from venda"), "0");
  EXPECT_TRUE(tela.isVisible());
  EXPECT_EQ(QApplication::activeWindow(), &tela);
}

// Keys in the window keep the idle timer from running out.
TEST_F(ConversaoTelaTest, TeclasReiniciamOOcioso) {
  documento("os", "OR-00000001/24", "3", {"A:2:10"}, "data=curdate()");
  TEstoqueSaida tela(sessao({"orcamentover", "orcamentoconverter"}));
  tela.Show();
  int reinicios = 0;
  kv::defineReinicioOcioso([&] { ++reinicios; });
  struct Volta {
    ~Volta() { kv::defineReinicioOcioso({}); }
  } volta;
  p.roteiro.janela({comoJanela<TEstoqueMovimentoConverter>([&](TEstoqueMovimentoConverter* j) {
                      QKeyEvent k(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
                      QApplication::sendEvent(j->CbConverter, &k);
                      EXPECT_GE(reinicios, 1);
                    }),
                    tecla(Qt::Key_Escape)});
  clica(tela.BtConverter);
  EXPECT_EQ(valor("select count(*) from venda"), "0");
}

TEST_F(ConversaoTelaTest, CancelaVendaMantendoOMovimento) {
  const QString recno = documento("venda", "VN-00000001/24", "1", {"A:2:10"}, "data=curdate()");
  financeiro("recpag", "VN-00000001/24-F01", "JOSE", 2, 20);
  TEstoqueSaida tela(sessao({"vendaver", "vendacancelar"}));
  tela.Show();
  ASSERT_EQ(tela.CbTipo->currentText(), "Venda");
  ASSERT_TRUE(tela.BtCancelaVenda->isEnabled());
  p.roteiro.janela({comoJanela<TEstoqueMovimentoCancelamento>([](TEstoqueMovimentoCancelamento* j) {
                      EXPECT_EQ(QApplication::activeWindow(), j);
                      EXPECT_TRUE(j->CkCancelaMantem->isVisible());
                      EXPECT_FALSE(j->CkCancelaExclui->isChecked());
                      EXPECT_EQ(j->Caption(), " Cancelar Movimento Número [VN-00000001/24]");
                    }),
                    tecla(Qt::Key_Return), tecla(Qt::Key_Return), tecla(Qt::Key_Return)});
  clica(tela.BtCancelaVenda);
  EXPECT_EQ(liberacoes, QStringList{"Cancelamento de Movimento"});
  EXPECT_EQ(valor("select concat(tipo,'|',placa) from venda where recno=" + recno), "C|VN-00000001/24");
  const QString novo = valor("select numero from venda where tipo='1'");
  EXPECT_TRUE(novo.startsWith("VN-") && novo != "VN-00000001/24");
  EXPECT_EQ(valor("select documento from recpag"), QString(novo + "-F01")) << novo.toStdString();
  EXPECT_EQ(QApplication::activeWindow(), &tela);
}

// A consigned sale offers only the delete way; a refusal never shows the
// window nor asks the release.
TEST_F(ConversaoTelaTest, ConsignadaSoExcluiERecusaSemJanela) {
  documento("venda", "VC-00000001/24", "A", {"A:2:10"}, "data=curdate(),nf='9'");
  p.executa("update estoque set saldo=8 where codigo='A'");
  TEstoqueSaida tela(sessao({"consignacaover", "consignacaocancelar"}));
  tela.Show();
  ASSERT_EQ(tela.CbTipo->currentText(), "Venda Consignada");
  p.roteiro.janela({comoJanela<TEstoqueMovimentoCancelamento>([](TEstoqueMovimentoCancelamento* j) {
                      EXPECT_FALSE(j->CkCancelaMantem->isVisible());
                      EXPECT_TRUE(j->CkCancelaExclui->isChecked());
                    }),
                    foca("BtAnimalSiga"), tecla(Qt::Key_Return)});
  clica(tela.BtCancelaVenda);
  EXPECT_EQ(saldo("A"), "10");
  EXPECT_EQ(valor("select tipo from venda"), "C");
  // Without its note it is refused before the window.
  documento("venda", "VC-00000002/24", "A", {"A:1:10"}, "data=curdate()");
  BtRefreshClick(tela);
  ASSERT_TRUE(tela.Arq->Venda.Locate("numero", "VC-00000002/24"));
  liberacoes.clear();
  clica(tela.BtCancelaVenda);
  EXPECT_EQ(p.roteiro.ultima().texto, "ana não existe nota Fiscal emitida para ser cancelado !!!");
  EXPECT_TRUE(liberacoes.isEmpty());
  EXPECT_EQ(QApplication::activeWindow(), &tela);
}

// The screen's own refusals before the window: history, a DAV document, a
// consignment return in progress, the consignment link, and a quotation's
// potential customer (answered "NAO", or "SIM" without its row). Nothing is
// written and the window never opens.
TEST_F(ConversaoTelaTest, RecusasDaTelaAntesDaJanela) {
  struct Caso {
    const char* Tipo;     // the type the screen opens on
    const char* Direito;  // its view right
    const char* Numero;
    const char* Codigo;
    const char* Extra;    // header columns
    const char* Cliente;
    const char* Resposta; // to the question ("" none)
    bool Historico;
    const char* Mensagem;
  };
  const Caso casos[] = {
      {"Orçamento", "orcamentover", "OR-00000001/24", "3", "", "JOSE", "", true,
       "ana não é possível converter no histórico !!!  Verifique Por Favor."},
      {"Orçamento", "orcamentover", "OR-DAV00001/24", "3", "", "JOSE", "", false,
       "ana, Este registro foi gerado em um aplicativo PAF, não pode ser editado ou alterado. De acordo com ATO "
       "COTEPE/ICMS Nº 06/08 !!!"},
      {"Venda Consignada", "consignacaover", "VC-00000001/24", "A", "destinatario='[CD-1]'", "JOSE", "", false,
       "ana não é possível converter pois já existe devolução em andamento [CD-1] !!!"},
      {"Venda", "vendaver", "VN-00000001/24", "1", "placa='VC-00000005/24'", "JOSE", "", false,
       "ana não é permitido fazer essa operação  pois existe uma Venda consignada efetivada [VC-00000005/24] !!!"},
      {"Orçamento", "orcamentover", "OR-00000001/24", "3", "", "MARIA", "NAO", false,
       "Conversão Abortada Tecle (Enter) !!!"},
      {"Orçamento", "orcamentover", "OR-00000001/24", "3", "", "MARIA", "SIM", false,
       "ana O cliente [MARIA] não existe no cadastro de Clientes Potencial será necessário você criar manualmente pois "
       "não existem dados para converter !!!"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Mensagem);
    for (const char* t : {"venda", "vendadet", "os", "osdet"}) p.executa(QString("delete from ") + t);
    // An effective sale carrying the consigned sale's number.
    documento("venda", "VN-00000099/24", "1", {}, "placa='VC-00000005/24'");
    documento(QString(c.Codigo) == "3" ? "os" : "venda", c.Numero, c.Codigo, {"A:1:10"},
              QString("data=curdate()") + (*c.Extra ? QString(",") + c.Extra : QString()), c.Cliente);
    const QString tipoDir = QString(c.Direito).replace("ver", "converter");
    TEstoqueSaida tela(sessao({c.Direito, tipoDir}));
    tela.Show();
    ASSERT_EQ(tela.CbTipo->currentText(), c.Tipo);
    ASSERT_TRUE(tela.Arq->Venda.Locate("numero", c.Numero));
    tela.Movimento.Historico = c.Historico;
    p.roteiro.limpa();
    if (*c.Resposta) p.roteiro.responde(c.Resposta);
    const QString antes = retrato();
    ConverterClick(tela);
    EXPECT_EQ(p.roteiro.ultima().texto, QString::fromUtf8(c.Mensagem));
    EXPECT_EQ(retrato(), antes);
    EXPECT_TRUE(tela.isVisible());
  }
}

// A quotation's potential customer answered "SIM": registered and removed
// from the potential ones together, then the window opens (and is left).
TEST_F(ConversaoTelaTest, ClientePotencialConvertidoAntesDaJanela) {
  p.executa("insert into clipot (fantasia,nome,empresa) values ('MARIA','MARIA SILVA','LOJA')");
  documento("os", "OR-00000001/24", "3", {"A:1:10"}, "data=curdate()", "MARIA");
  TEstoqueSaida tela(sessao({"orcamentover", "orcamentoconverter"}));
  tela.Show();
  p.roteiro.responde("SIM");
  p.roteiro.janela({comoJanela<TEstoqueMovimentoConverter>([&](TEstoqueMovimentoConverter* j) {
                      EXPECT_EQ(QApplication::activeWindow(), j);
                      EXPECT_EQ(valor("select count(*) from cliente where fantasia='MARIA'"), "1");
                      EXPECT_EQ(valor("select count(*) from clipot"), "0");
                    }),
                    tecla(Qt::Key_Escape)});
  clica(tela.BtConverter);
  EXPECT_EQ(valor("select count(*) from venda"), "0");
  EXPECT_EQ(QApplication::activeWindow(), &tela);
}

// A quotation's customer whose name holds an "_" is sought as written: a
// registered "ANAXB" does not stand for the potential "ANA_B", who is
// registered before the window opens, where the conversion went on for a
// customer never registered.
TEST_F(ConversaoTelaTest, ClienteDoOrcamentoProcuradoComoEscrito) {
  p.executa("insert into cliente (fantasia) values ('ANAXB')");
  p.executa("insert into clipot (fantasia,nome,empresa) values ('ANA_B','ANA BEATRIZ','LOJA')");
  documento("os", "OR-00000001/24", "3", {"A:1:10"}, "data=curdate()", "ANA_B");
  TEstoqueSaida tela(sessao({"orcamentover", "orcamentoconverter"}));
  tela.Show();
  p.roteiro.responde("SIM");
  p.roteiro.janela({comoJanela<TEstoqueMovimentoConverter>([&](TEstoqueMovimentoConverter*) {
                      EXPECT_EQ(valor("select count(*) from cliente where fantasia='ANA_B'"), "1");
                      EXPECT_EQ(valor("select count(*) from clipot"), "0");
                    }),
                    tecla(Qt::Key_Escape)});
  clica(tela.BtConverter);
  EXPECT_EQ(p.roteiro.textos().size(), 1) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(valor("select count(*) from cliente"), "3");  // JOSE, ANAXB and ANA_B
}

// The quotation's potential customer changed or converted by "12" after this
// screen read him and before the conversion's posting: changed, he is
// registered as "12" left him (his new mobile), where the copy read before
// was registered and "12"'s change lost with the potential row; converted,
// the conversion is refused, nothing written, where a customer was made of
// a potential row no longer stored.
TEST_F(ConversaoTelaTest, ClientePotencialMudadoEmOutraEstacaoConverteComoEstaGravado) {
  kvtest::DuasEstacoes e(p.amb);
  struct Caso {
    const char* nome;
    const char* deB;
    const char* cliente;  // the customer's mobile, empty: no customer
    const char* mensagem;
  };
  const Caso casos[] = {
      {"alterado", "update clipot set celular='99999-0000' where fantasia='MARIA'", "99999-0000", ""},
      {"convertido", "delete from clipot where fantasia='MARIA'", "",
       "ana, o cliente potencial [MARIA] foi convertido ou excluído em outra estação: nada foi gravado !!!"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa("delete from clipot");
    p.executa("delete from cliente where fantasia='MARIA'");
    p.executa("insert into clipot (fantasia,nome,empresa,celular) values ('MARIA','MARIA SILVA','LOJA','11111-0000')");
    documento("os", "OR-00000001/24", "3", {"A:1:10"}, "data=curdate()", "MARIA");
    TEstoqueSaida tela(sessao({"orcamentover", "orcamentoconverter"}));
    tela.Show();
    p.roteiro.limpa();
    p.roteiro.responde("SIM");
    if (!*c.cliente) p.roteiro.responde("OK");
    else p.roteiro.janela({tecla(Qt::Key_Escape)});
    // "12" writes after this screen read the potential customer, just before
    // the conversion's posting.
    kvtest::AntesDoComando meio([](const QString&) { return true; }, [&] { e.B.executa(QString::fromUtf8(c.deB)); });
    clica(tela.BtConverter);
    ASSERT_TRUE(meio.disparou());
    EXPECT_EQ(valor("select coalesce(max(celular),'') from cliente where fantasia='MARIA'"), c.cliente);
    if (*c.mensagem) EXPECT_EQ(p.roteiro.ultima().texto, QString::fromUtf8(c.mensagem));
    p.executa("delete from os");
    p.executa("delete from osdet");
  }
}

// Another shop's potential customer bears the quotation's one's name (entered
// first): LOJA's is the one registered and removed; the other's stays, where it
// gave the customer its data and was deleted with LOJA's.
TEST_F(ConversaoTelaTest, ClientePotencialDaEmpresaDoOrcamento) {
  p.executa("insert into clipot (fantasia,nome,empresa,celular) values ('MARIA','MARIA DE OUTRA','FILIAL','22222-0000'),"
            "('MARIA','MARIA SILVA','LOJA','11111-0000')");
  documento("os", "OR-00000001/24", "3", {"A:1:10"}, "data=curdate()", "MARIA");
  TEstoqueSaida tela(sessao({"orcamentover", "orcamentoconverter"}));
  tela.Show();
  p.roteiro.responde("SIM");
  p.roteiro.janela({tecla(Qt::Key_Escape)});
  clica(tela.BtConverter);
  EXPECT_EQ(p.linhas("select concat(nome,'|',celular,'|',empresa) from cliente where fantasia='MARIA'"),
            QStringList{"MARIA SILVA|11111-0000|LOJA"});
  EXPECT_EQ(p.linhas("select empresa from clipot"), QStringList{"FILIAL"});
}

// A potential customer the register refuses (no company): told what is
// missing, he stays a potential one and no conversion window opens.
TEST_F(ConversaoTelaTest, ClientePotencialRecusadoNaoConverte) {
  p.executa("insert into clipot (fantasia,nome,empresa) values ('MARIA','MARIA SILVA','')");
  documento("os", "OR-00000001/24", "3", {"A:1:10"}, "data=curdate()", "MARIA");
  TEstoqueSaida tela(sessao({"orcamentover", "orcamentoconverter"}));
  tela.Show();
  p.roteiro.responde("SIM");
  // Each message waits with no posting open (nothing stays locked meanwhile).
  const kv::ApresentadorMensagem roteiro = kv::apresentadorMensagem();
  QList<bool> emLancamento;
  kv::defineApresentadorMensagem([&](const kv::PedidoMensagem& m) {
    emLancamento << EmLancamento(p.rede());
    return roteiro(m);
  });
  clica(tela.BtConverter);
  kv::defineApresentadorMensagem(roteiro);
  EXPECT_EQ(emLancamento, (QList<bool>{false, false}));
  EXPECT_TRUE(p.roteiro.ultima().texto.contains("empresa não pode ficar em branco")) << p.roteiro.ultima().texto.toStdString();
  EXPECT_EQ(valor("select count(*) from cliente where fantasia='MARIA'"), "0");
  EXPECT_EQ(valor("select count(*) from clipot"), "1");
  EXPECT_EQ(valor("select count(*) from venda"), "0");
  EXPECT_TRUE(tela.isVisible());
  EXPECT_EQ(QApplication::activeWindow(), &tela);
}

// Pictures of the two windows over the movement screen for a look by eye (run
// on demand under a display with --gtest_also_run_disabled_tests; KV_FOTOS
// names the folder).
TEST_F(ConversaoTelaTest, DISABLED_Fotos) {
  const QString pasta = qEnvironmentVariable("KV_FOTOS", "/tmp");
  documento("os", "OR-00000001/24", "3", {"A:2:10", "B:1:10"}, "data=curdate()");
  documento("venda", "VN-00000001/24", "1", {"A:2:10"}, "data=curdate()");
  const auto foto = [pasta](QWidget* j, const char* nome) {
    QCoreApplication::processEvents();
    j->grab().save(pasta + "/" + nome + ".png");
  };
  {
    TEstoqueSaida tela(sessao({"orcamentover", "orcamentoconverter"}));
    tela.resize(1366, 740);
    tela.Show();
    p.roteiro.janela({foca("CbConverter"), tecla(Qt::Key_End), foca("CkManterOrcamento"), tecla(Qt::Key_Space),
                      comoJanela<TEstoqueMovimentoConverter>([&](TEstoqueMovimentoConverter* j) {
                        foto(j, "conversao");
                      }),
                      tecla(Qt::Key_Escape)});
    clica(tela.BtConverter);
  }
  TEstoqueSaida tela(sessao({"vendaver", "vendacancelar"}));
  tela.resize(1366, 740);
  tela.Show();
  p.roteiro.janela({comoJanela<TEstoqueMovimentoCancelamento>([&](TEstoqueMovimentoCancelamento* j) {
                      foto(j, "cancelamento");
                      foto(&tela, "movimento_com_cancelamento");
                    }),
                    tecla(Qt::Key_Escape)});
  clica(tela.BtCancelaVenda);
}

}  // namespace
}  // namespace kvtest
