// The stock adjustment, price adjustment and transfer windows driven as a stock
// keeper does: scanning, typing a row, capturing, posting; a price typed and
// applied; a capture and a transfer between stores, refused on a second
// workstation while the first has the window open.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/gui/F3Combo.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvDialogoGui.h"
#include "stock/EstoqueAjustePrecoRegras.h"
#include "stock/gui/EstTransferencia.h"
#include "stock/gui/EstoqueAjuste.h"
#include "stock/gui/EstoqueAjustePreco.h"
#include "stock/tests/EstoqueTeste.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"

namespace kvtest {
namespace {

// The program's session on another connection (another workstation's).
SessaoPrograma naConexao(TZConnection* Conexao) {
  SessaoPrograma s = SessaoDoPrograma();
  s.Rede = Conexao;
  return s;
}

using namespace kv::teste;

class AjusteTelaTest : public EstoqueTeste {
protected:
  void SetUp() override {
    EstoqueTeste::SetUp();
    PreparaTabelasAjuste(SessaoDoPrograma());
    for (const QString& t : {TabelaAjuste(SessaoDoPrograma()), TabelaAjustePreco(SessaoDoPrograma())})
      ExecutaSqlLancamento("delete from " + t, {}, ConexaoAjuste(SessaoDoPrograma()));
    p.executa("delete from " + TabelaGradeAjuste(SessaoDoPrograma()));
    p.executa("delete from transfere");
    p.executa("delete from empresa where descricao in ('LOJA','FILIAL')");
    p.executa("insert into empresa (descricao) values ('LOJA'),('FILIAL')");
  }
  static QString celula(QTableWidget* g, int l, int c) { return g->item(l, c) ? g->item(l, c)->text() : QString(); }
};

TEST_F(AjusteTelaTest, LeituraDigitacaoCapturaEPostagem) {
  produto("A", 7);
  produto("B", 3);
  produto("C", 1, "precocompra=2");
  p.roteiro.responde("NAO");  // no recount first
  p.roteiro.responde("SIM");  // capture the filtered products
  p.roteiro.janela(
      {comoJanela<TEstoqueAjuste>([](TEstoqueAjuste* j) {
         EXPECT_EQ(j->windowTitle(), " Ajuste de Estoque");
         EXPECT_EQ(j->CbEmpresa->currentText(), "LOJA");
         EXPECT_EQ(j->DbgAjuste->rowCount(), 0);
         j->Pg->setCurrentWidget(j->PgEspecial);
       }),
       foca("EdCodigo"), digita("A"), tecla(Qt::Key_Return),
       comoJanela<TEstoqueAjuste>([](TEstoqueAjuste* j) {
         ASSERT_EQ(j->DbgEspecial->rowCount(), 1);
         EXPECT_EQ(celula(j->DbgEspecial, 0, 4), "8");
         EXPECT_EQ(celula(j->DbgEspecial, 0, 5), "7");
         EXPECT_EQ(celula(j->DbgEspecial, 0, 6), "1");
         EXPECT_EQ(j->focusWidget(), j->EdCodigo);
         j->Pg->setCurrentWidget(j->PgPadrao);
       }),
       pressiona("Incluir"), digita("C"), tecla(Qt::Key_Return), digita("5"),
       tecla(Qt::Key_Return),
       comoJanela<TEstoqueAjuste>([](TEstoqueAjuste* j) {
         // The row stored, a new one open for typing.
         ASSERT_EQ(j->Linhas().size(), 3);
         EXPECT_EQ(j->Linhas()[1].Codigo, "C");
         EXPECT_EQ(j->Linhas()[1].SaldoDiferenca, 4);
         EXPECT_TRUE(j->Linhas()[2].Codigo.isEmpty());
       }),
       tecla(Qt::Key_Up), pressiona("Capturar"), foca("CapturaDescricao"), digita("Produto B"),
       pressiona("CapturaSiga"),
       comoJanela<TEstoqueAjuste>([](TEstoqueAjuste* j) {
         EXPECT_FALSE(j->PnCaptura->isVisible());
         ASSERT_EQ(j->Linhas().size(), 3);
         EXPECT_EQ(j->Linhas()[1].Codigo, "B");
         EXPECT_FALSE(j->Linhas()[1].TemDiferenca);
       }),
       pressiona("AjusteSiga")});
  TEstoqueAjuste ajuste;
  ajuste.MostraAjuste();
  EXPECT_EQ(p.roteiro.ultima().texto,
            "Ana, Ajuste de Estoque Realizado com Sucesso, o saldo dos produtos foram ajustados !!!");
  EXPECT_EQ(saldo("A"), "8");
  EXPECT_EQ(saldo("B"), "3");
  EXPECT_EQ(saldo("C"), "5");
  EXPECT_EQ(valor("select count(*) from venda where numero like 'EI-%'"), "1");
  EXPECT_TRUE(LinhasAjuste(SessaoDoPrograma()).isEmpty());
}

// A desired balance typed over a stored row is stored when another row is
// typed into or deleted before it is saved: 12 typed for A, then 6 for B, posts
// both, and 15 typed for A before deleting B keeps A's 15, where A went back to
// the 10 stored and the adjustment left A at 10.
TEST_F(AjusteTelaTest, LinhaEmEdicaoGravadaAoDigitarOuExcluirOutra) {
  produto("A", 7);
  produto("B", 3);
  const int desejado = 4;
  const auto naCelula = [desejado](int linha) {
    return comoJanela<TEstoqueAjuste>([linha, desejado](TEstoqueAjuste* j) {
      j->DbgAjuste->setFocus();
      j->DbgAjuste->setCurrentCell(linha, desejado);
    });
  };
  p.roteiro.responde("NAO");  // no recount first
  p.roteiro.responde("SIM");  // delete B
  p.roteiro.janela(
      {pressiona("Incluir"), digita("A"), tecla(Qt::Key_Return), digita("10"), tecla(Qt::Key_Return),
       digita("B"), tecla(Qt::Key_Return), digita("4"), tecla(Qt::Key_Return), tecla(Qt::Key_Up),
       naCelula(0), digita("12"), naCelula(1), digita("6"), tecla(Qt::Key_Return), tecla(Qt::Key_Up),
       comoJanela<TEstoqueAjuste>([](TEstoqueAjuste* j) {
         ASSERT_EQ(j->Linhas().size(), 2);
         EXPECT_EQ(j->Linhas()[0].SaldoDesejado, 12);
         EXPECT_EQ(j->Linhas()[1].SaldoDesejado, 6);
       }),
       naCelula(0), digita("15"), naCelula(1),
       pressiona("Excluir"),
       comoJanela<TEstoqueAjuste>([](TEstoqueAjuste* j) {
         ASSERT_EQ(j->Linhas().size(), 1);
         EXPECT_EQ(j->Linhas()[0].Codigo, "A");
         EXPECT_EQ(j->Linhas()[0].SaldoDesejado, 15);
       }),
       pressiona("AjusteSiga")});
  TEstoqueAjuste ajuste;
  ajuste.MostraAjuste();
  EXPECT_EQ(saldo("A"), "15");
  EXPECT_EQ(saldo("B"), "3");
}

// A desired balance typed and not yet saved when the clerk turns to the
// scanning page (the list read again there and back): it is stored first,
// where the row went back to its stored balance (12 typed for A stayed 10).
TEST_F(AjusteTelaTest, LinhaEmEdicaoGravadaAoMudarDePagina) {
  produto("A", 7);
  const int desejado = 4;
  p.roteiro.responde("NAO");  // no recount first
  p.roteiro.janela(
      {pressiona("Incluir"), digita("A"), tecla(Qt::Key_Return), digita("10"), tecla(Qt::Key_Return),
       tecla(Qt::Key_Up), comoJanela<TEstoqueAjuste>([desejado](TEstoqueAjuste* j) {
         j->DbgAjuste->setFocus();
         j->DbgAjuste->setCurrentCell(0, desejado);
       }),
       digita("12"), comoJanela<TEstoqueAjuste>([](TEstoqueAjuste* j) {
         j->Pg->setCurrentWidget(j->PgEspecial);
         j->Pg->setCurrentWidget(j->PgPadrao);
         ASSERT_EQ(j->Linhas().size(), 1);
         EXPECT_EQ(j->Linhas()[0].SaldoDesejado, 12);
       }),
       pressiona("AjusteSiga")});
  TEstoqueAjuste ajuste;
  ajuste.MostraAjuste();
  EXPECT_EQ(saldo("A"), "12");
}

// The count file layout typed in its panel and saved: only the setting typed
// is written; the quantity position 12 changed while the panel was open stays.
TEST_F(AjusteTelaTest, LayoutDaContagemGravaSoOQueFoiDigitado) {
  p.executa("update configgeral set ajustecodigoposicao='1',ajustecodigocomprimento='14',ajusteqtdeposicao='15',"
            "ajusteqtdecomprimento='6'");
  DuasEstacoes e(p.amb);
  p.roteiro.responde("NAO");  // no recount first
  p.roteiro.janela({pressiona("BtConfig"), comoJanela<TEstoqueAjuste>([&](TEstoqueAjuste* j) {
                      EXPECT_EQ(j->EdCodigoComprimento->text(), "14");
                      e.B.executa("update configgeral set ajusteqtdeposicao='20'");
                    }),
                    foca("EdCodigoComprimento"), tecla(Qt::Key_A, Qt::ControlModifier), digita("13"),
                    pressiona("ImConfigSalvar"), pressiona("AjusteSaida")});
  TEstoqueAjuste ajuste;
  ajuste.MostraAjuste();
  EXPECT_EQ(p.valor("select concat_ws('|',ajustecodigoposicao,ajustecodigocomprimento,ajusteqtdeposicao,"
                    "ajusteqtdecomprimento) from configgeral"),
            "1|13|20|6");
}

// A layout setting typed that is no number is refused on its edit with the
// panel left open as typed, nothing written.
TEST_F(AjusteTelaTest, LayoutDaContagemRecusaTextoQueNaoENumero) {
  p.executa("update configgeral set ajustecodigoposicao='1',ajustecodigocomprimento='14',ajusteqtdeposicao='15',"
            "ajusteqtdecomprimento='6'");
  p.roteiro.responde("NAO");  // no recount first
  p.roteiro.janela({pressiona("BtConfig"), foca("EdCodigoComprimento"), tecla(Qt::Key_A, Qt::ControlModifier),
                    digita("13"), foca("EdQtdePosicao"), tecla(Qt::Key_A, Qt::ControlModifier), digita("1S"),
                    pressiona("ImConfigSalvar"), comoJanela<TEstoqueAjuste>([&](TEstoqueAjuste* j) {
                      EXPECT_EQ(p.roteiro.ultima().texto, "Ana, o campo [Qtde posição] não é um número válido !!!");
                      EXPECT_TRUE(j->PnConfig->isVisible());
                      EXPECT_EQ(j->EdQtdePosicao->text(), "1S");
                      EXPECT_EQ(j->focusWidget(), j->EdQtdePosicao);
                    }),
                    pressiona("AjusteSaida")});
  TEstoqueAjuste ajuste;
  ajuste.MostraAjuste();
  EXPECT_EQ(p.valor("select concat_ws('|',ajustecodigoposicao,ajustecodigocomprimento,ajusteqtdeposicao,"
                    "ajusteqtdecomprimento) from configgeral"),
            "1|14|15|6");
}

// The count import through its button: each line left out is told in its own
// message, and the lines found fill the list.
TEST_F(AjusteTelaTest, ImportacaoDaContagemAvisaCadaLinha) {
  produto("A", 7);
  const QString pasta = PastaPrograma + QStringLiteral("/txt");
  ASSERT_TRUE(QDir().mkpath(pasta));
  QFile f(pasta + QStringLiteral("/contagem.txt"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("A             3     \r\nZZ            1     \r\nQQ            2     \r\n");
  f.close();
  p.roteiro.responde("NAO");  // no recount first
  p.roteiro.janela({pressiona("Importar"), comoJanela<TEstoqueAjuste>([](TEstoqueAjuste* j) {
                      ASSERT_EQ(j->Linhas().size(), 1);
                      EXPECT_EQ(j->Linhas()[0].Codigo, "A");
                    }),
                    pressiona("AjusteSaida")});
  TEstoqueAjuste ajuste;
  ajuste.MostraAjuste();
  QFile::remove(pasta + QStringLiteral("/contagem.txt"));
  QStringList codigos;
  for (const QString& t : p.roteiro.textos())
    if (t.contains(QStringLiteral("não encontrado"))) codigos << t;
  EXPECT_EQ(codigos, (QStringList{QStringLiteral("Ana código [ZZ            ] não encontrado, Verifique !!!"),
                                  QStringLiteral("Ana código [QQ            ] não encontrado, Verifique !!!")}))
      << p.roteiro.textos().join(u'|').toStdString();
}

TEST_F(AjusteTelaTest, MarcaSigaAjusteFazARecontagemEESomeDepois) {
  produto("A", 7);  // no movement: a recount brings it to 0
  EXPECT_FALSE(RecontaSePedidaAposAjuste());
  EXPECT_EQ(saldo("A"), "7");
  const QString marca = CaminhoPrograma("\\sigaajuste.db");
  {
    QFile f(marca);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  EXPECT_TRUE(RecontaSePedidaAposAjuste());
  EXPECT_FALSE(QFile::exists(marca));
  EXPECT_EQ(saldo("A"), "0");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(AjusteTelaTest, PrecoDigitadoEAplicado) {
  produto("A", 1);
  p.roteiro.janela({foca("EdCodigo"), digita("A"), tecla(Qt::Key_Return),
                    comoJanela<TEstoqueAjustePreco>([](TEstoqueAjustePreco* j) {
                      EXPECT_EQ(j->EdDescricao->text(), "Produto A");
                      EXPECT_EQ(j->EdPrecoAtual->text(), "10,00");
                      EXPECT_EQ(j->focusWidget(), j->EdPrecoNovo);
                    }),
                    digita("0"), tecla(Qt::Key_Return),
                    comoJanela<TEstoqueAjustePreco>([](TEstoqueAjustePreco* j) {
                      EXPECT_EQ(j->Linhas().size(), 0);
                      EXPECT_EQ(j->focusWidget(), j->EdPrecoNovo);
                      j->EdPrecoNovo->clear();
                    }),
                    // A "." typed in the new price is its decimal comma, in the entry
                    // and in the grid's "R$ novo" alike.
                    digita("12.50"), tecla(Qt::Key_Return),
                    comoJanela<TEstoqueAjustePreco>([](TEstoqueAjustePreco* j) {
                      ASSERT_EQ(j->Linhas().size(), 1);
                      EXPECT_EQ(j->DbgEspecial->item(0, 4)->text(), "12,50");
                      EXPECT_EQ(double(j->Linhas()[0].PrecoNovo), 12.5);
                      EXPECT_EQ(j->focusWidget(), j->EdCodigo);
                      j->DbgEspecial->setFocus();
                      j->DbgEspecial->setCurrentCell(0, 4);
                    }),
                    digita("15.75"), tecla(Qt::Key_Return),
                    comoJanela<TEstoqueAjustePreco>([](TEstoqueAjustePreco* j) {
                      ASSERT_EQ(j->Linhas().size(), 1);
                      EXPECT_EQ(double(j->Linhas()[0].PrecoNovo), 15.75);
                    }),
                    pressiona("AjusteSiga")});
  TEstoqueAjustePreco ajuste;
  ajuste.MostraAjuste();
  EXPECT_TRUE(p.roteiro.textos().contains("o valor não pode ser menor ou igual a zero !!!"));
  EXPECT_EQ(p.roteiro.ultima().texto, "Ana, Alteraão de preço Realizado com Sucesso !!!");
  EXPECT_EQ(valor("select concat_ws('|',cast(precovenda as double),cast(precovendaantigo as double)) from estoque"),
            "15.75|10");
}

TEST_F(AjusteTelaTest, TransferenciaCapturadaEEfetivada) {
  produto("A", 9, "minimo=0,precocusto=2");
  p.executa("insert into estoque (empresa,codigo,descricao,unidade,saldo,minimo,tipoproduto,ativo) values "
            "('FILIAL','A','Produto A','UN',1,5,'Produto','S')");
  // Another workstation has the window open: this one is told and nothing opens.
  {
    TZConnection outra;
    CopiaConexaoRede(&outra);
    TravaTransferencia trava;
    ASSERT_TRUE(trava.Toma(naConexao(&outra)).Vazio());
    TEstoqueTransferencia t;
    t.MostraTransfere();
    EXPECT_TRUE(p.roteiro.ultima().texto.startsWith("Ana, a transferência de produtos já está sendo preparada"));
    trava.Libera();
    outra.Disconnect();
  }
  p.roteiro.responde("NAO");  // no recount first
  p.roteiro.janela({pressiona("Capturar"), comoJanela<TEstoqueTransferencia>([](TEstoqueTransferencia* j) {
                      EXPECT_TRUE(j->PnEmpCap->isVisible());
                      j->CbCapOrigem->setCurrentText("LOJA");
                      j->CbCapDestino->setCurrentText("FILIAL");
                    }),
                    pressiona("SigaCap"), comoJanela<TEstoqueTransferencia>([](TEstoqueTransferencia* j) {
                      ASSERT_EQ(j->Linhas().size(), 1);
                      EXPECT_EQ(j->Linhas()[0].Sugestao, 4);
                      EXPECT_EQ(j->DbgOrigem->item(0, 13)->text(), "4");
                    }),
                    pressiona("SigaTransfere"), comoJanela<TEstoqueTransferencia>([](TEstoqueTransferencia* j) {
                      EXPECT_EQ(j->Linhas().size(), 0);
                    }),
                    pressiona("SaidaTransfere")});
  TEstoqueTransferencia t;
  t.MostraTransfere();
  EXPECT_TRUE(p.roteiro.ultima().texto.startsWith("Ana, Transferência efetivada com Sucesso"));
  EXPECT_EQ(saldo("A"), "5");
  EXPECT_EQ(saldo("A", "FILIAL"), "5");
  // The window let its lock go: another workstation may open it now.
  TZConnection outra;
  CopiaConexaoRede(&outra);
  TravaTransferencia trava;
  EXPECT_TRUE(trava.Toma(naConexao(&outra)).Vazio());
  trava.Libera();
  outra.Disconnect();
}


// F3 in the unit column opens the product's related units (the chooser given
// the product of the origin company, no barcode): the row takes the box. The
// chooser got the product's code as a box's barcode too, which it looks up
// first: it found no box and told "não tem unidade relacionada".
TEST_F(AjusteTelaTest, TransferenciaF3AbreAsUnidadesDoProduto) {
  produto("A", 500, "minimo=0,precocusto=2");
  p.executa("insert into estoque (empresa,codigo,descricao,unidade,saldo,minimo,tipoproduto,ativo) values "
            "('FILIAL','A','Produto A','UN',1,3,'Produto','S')");
  const QString recnoA = valor("select recno from estoque where empresa='LOJA' and codigo='A'");
  GuardaGlobal usa(UsaUnidadeRelacionada, true);
  QStringList chamadas;
  // The chooser as its callers know it: a barcode is looked for among the
  // boxes' barcodes (no box here bears one), a product shows its boxes.
  DefineEscolheUnidadeRelacionada(
      [&](const QString& Recno, const QString& Codigo, const QString&, const QString& Empresa) {
        chamadas << Recno + u'|' + Codigo + u'|' + Empresa;
        if (!Codigo.isEmpty() || Recno != recnoA) return EscolhaUnidadeRelacionada();
        return EscolhaUnidadeRelacionada{QStringLiteral("CX"), 12, 0, recnoA, QString()};
      });
  struct Volta {
    ~Volta() { DefineEscolheUnidadeRelacionada({}); }
  } volta;
  p.roteiro.responde("NAO");  // no recount first
  p.roteiro.janela({pressiona("Capturar"), comoJanela<TEstoqueTransferencia>([](TEstoqueTransferencia* j) {
                      j->CbCapOrigem->setCurrentText("LOJA");
                      j->CbCapDestino->setCurrentText("FILIAL");
                    }),
                    pressiona("SigaCap"), comoJanela<TEstoqueTransferencia>([](TEstoqueTransferencia* j) {
                      ASSERT_EQ(j->Linhas().size(), 1);
                      j->DbgOrigem->setFocus();
                      j->DbgOrigem->setCurrentCell(0, 4);
                      teclaEm(j->DbgOrigem, Qt::Key_F3);
                    }),
                    pressiona("SaidaTransfere")});
  TEstoqueTransferencia t;
  t.MostraTransfere();
  EXPECT_EQ(chamadas, QStringList{recnoA + "||LOJA"});
  EXPECT_EQ(valor("select concat(unidade,'|',cast(qtderelacionada as double)) from transfere where codigo='A'"), "CX|12");
  for (const auto& m : p.roteiro.mensagens())
    EXPECT_FALSE(m.texto.contains("não tem unidade relacionada")) << m.texto.toStdString();
}

// Entering the destination drops the companies' list, whose choice fills it
// and moves on to "Siga"; keys in the window restart the idle timer.
TEST_F(AjusteTelaTest, TransferenciaDestinoPelaListaEOcioso) {
  int reinicios = 0;
  kv::defineReinicioOcioso([&] { ++reinicios; });
  struct Volta {
    ~Volta() { kv::defineReinicioOcioso({}); }
  } volta;
  p.roteiro.responde("NAO");  // no recount first
  p.roteiro.janela({comoJanela<TEstoqueTransferencia>([&](TEstoqueTransferencia* j) {
                      teclaEm(j->DbgOrigem, Qt::Key_Shift);
                      EXPECT_GE(reinicios, 1);
                      j->CbDestino->setFocus();
                      QCoreApplication::processEvents();
                      ASSERT_NE(F3ComboSql, nullptr);
                      ASSERT_TRUE(F3ComboSql->isVisible());
                      QTest::keyClicks(F3ComboSql->EditF2, "FIL");
                      teclaEm(F3ComboSql->EditF2, Qt::Key_Return);
                      QCoreApplication::processEvents();
                      EXPECT_EQ(j->CbDestino->text(), "FILIAL");
                      EXPECT_EQ(QApplication::focusWidget(), j->SigaTransfere);
                    }),
                    pressiona("SaidaTransfere")});
  TEstoqueTransferencia t;
  t.MostraTransfere();
  if (F3ComboSql) F3ComboSql->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The capture's group, subgroup and supplier drop the lists of their tables on
// entry, in the quantity and the price adjustments; keys restart the idle timer.
TEST_F(AjusteTelaTest, CapturaPelasListasEOcioso) {
  p.executa("delete from grupo");
  p.executa("insert into grupo (descricao) values ('BEBIDAS'),('LIMPEZA')");
  int reinicios = 0;
  kv::defineReinicioOcioso([&] { ++reinicios; });
  struct Volta {
    ~Volta() { kv::defineReinicioOcioso({}); }
  } volta;
  const auto escolheGrupo = [&](QWidget* Janela, TButton* Captura, QLineEdit* Grupo) {
    reinicios = 0;
    teclaEm(Janela->focusWidget() ? Janela->focusWidget() : Janela, Qt::Key_Shift);
    EXPECT_GE(reinicios, 1);
    clica(Captura);
    QCoreApplication::processEvents();
    ASSERT_NE(F3ComboSql, nullptr);
    ASSERT_TRUE(F3ComboSql->isVisible());
    // The list is not strict: the row is taken from the list itself.
    QTest::keyClicks(F3ComboSql->EditF2, "LIMP");
    teclaEm(F3ComboSql->EditF2, Qt::Key_Down);
    teclaEm(F3ComboSql->Lista, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Grupo->text(), "LIMPEZA");
  };
  p.roteiro.responde("NAO");  // no recount first
  p.roteiro.janela({comoJanela<TEstoqueAjuste>([&](TEstoqueAjuste* j) { escolheGrupo(j, j->Captura, j->CapturaGrupo); }),
                    pressiona("AjusteSaida")});
  TEstoqueAjuste a;
  a.MostraAjuste();
  if (F3ComboSql) F3ComboSql->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  p.roteiro.janela({comoJanela<TEstoqueAjustePreco>(
                        [&](TEstoqueAjustePreco* j) { escolheGrupo(j, j->Captura, j->CapturaGrupo); }),
                    pressiona("AjusteSaida")});
  TEstoqueAjustePreco pr;
  pr.MostraAjuste();
  if (F3ComboSql) F3ComboSql->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Pictures of the windows for a look by eye (run on demand with
// --gtest_also_run_disabled_tests; KV_FOTOS names the folder).
TEST_F(AjusteTelaTest, DISABLED_Fotos) {
  const QString pasta = qEnvironmentVariable("KV_FOTOS", "/tmp");
  for (int i = 1; i <= 12; ++i)
    produto(QString("P%1").arg(i, 2, 10, QChar('0')), i, QString("precocusto=2,minimo=1,grupo='GERAL'"));
  p.executa("insert into estoque (empresa,codigo,descricao,unidade,saldo,minimo,tipoproduto,ativo) select 'FILIAL',"
            "codigo,descricao,'UN',0,6,'Produto','S' from estoque where empresa='LOJA'");
  const auto foto = [pasta](QWidget* j, const char* nome) {
    j->resize(1100, 650);
    QCoreApplication::sendPostedEvents();
    j->layout()->activate();
    j->grab().save(pasta + "/" + nome + ".png");
  };
  p.roteiro.responde("NAO");
  p.roteiro.responde("SIM");
  p.roteiro.janela({pressiona("Capturar"), comoJanela<TEstoqueAjuste>([&](TEstoqueAjuste* j) {
                      foto(j, "ajuste_captura");
                    }),
                    pressiona("CapturaSiga"), comoJanela<TEstoqueAjuste>([&](TEstoqueAjuste* j) {
                      foto(j, "ajuste_padrao");
                      j->Pg->setCurrentWidget(j->PgEspecial);
                    }),
                    foca("EdCodigo"), digita("P03"), tecla(Qt::Key_Return), comoJanela<TEstoqueAjuste>([&](TEstoqueAjuste* j) {
                      foto(j, "ajuste_concumitante");
                    }),
                    pressiona("Preview"), comoJanela<TEstoqueAjuste>([&](TEstoqueAjuste* j) { foto(j, "ajuste_imprimir"); }),
                    pressiona("AjusteSaida")});
  TEstoqueAjuste ajuste;
  ajuste.MostraAjuste();
  p.roteiro.janela({foca("EdCodigo"), digita("P05"), tecla(Qt::Key_Return), digita("15,90"), tecla(Qt::Key_Return),
                    foca("EdCodigo"), digita("P07"), tecla(Qt::Key_Return),
                    comoJanela<TEstoqueAjustePreco>([&](TEstoqueAjustePreco* j) { foto(j, "preco"); }),
                    pressiona("AjusteSaida")});
  TEstoqueAjustePreco preco;
  preco.MostraAjuste();
  p.roteiro.responde("NAO");
  p.roteiro.janela({pressiona("Capturar"), comoJanela<TEstoqueTransferencia>([&](TEstoqueTransferencia* j) {
                      j->CbCapOrigem->setCurrentText("LOJA");
                      j->CbCapDestino->setCurrentText("FILIAL");
                      foto(j, "transferencia_captura");
                    }),
                    pressiona("SigaCap"),
                    comoJanela<TEstoqueTransferencia>([&](TEstoqueTransferencia* j) { foto(j, "transferencia"); }),
                    pressiona("SaidaTransfere")});
  TEstoqueTransferencia t;
  t.MostraTransfere();
}

}  // namespace
}  // namespace kvtest
