// The include and delete buttons of the movement screen, used as a clerk uses
// them: a new document begun over the ten newest, an item deleted from the item
// grid with its stock given back, a document deleted from the list, and an
// issued electronic note refusing both.
#include <QApplication>
#include <QComboBox>

#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvImageGen.h"
#include "stock/gui/EstMov.h"
#include "stock/gui/EstMovOperacoes.h"
#include "stock/tests/EstMovTeste.h"
#include "tests/support/KvCliqueTeste.h"

namespace kvtest {
namespace {

class OperacoesTelaTest : public EstMovTeste {
protected:
  void SetUp() override {
    EstMovTeste::SetUp();
    for (const char* t : {"estoque", "danfe", "unidade", "empresa"}) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("insert into unidade (descricao,unidade,relacao) values ('UN','UN',1)");
    p.executa("insert into empresa (descricao,id_empresa) values ('LOJA',1)");
    p.executa("insert into estoque (codigo,empresa,descricao,saldo,precovenda,unidade,ativo) values "
              "('A','LOJA','PRODUTO A',8,80,'UN','S'),('B','LOJA','PRODUTO B',9,20,'UN','S')");
    InstalaOperacoesMovimento();
    DefineEscolheEmpresa([](const QString&, const QString&, const QString&, const QString&, const QString&,
                            QString& Escolhida) { Escolhida = QStringLiteral("LOJA"); });
    // The releases asked; each names what it releases in its detail (no text preset).
    DefineLiberacaoSupervisorSessao([this](const SessaoCaixa*, const QString& Titulo, const QString&,
                                           const QString& Mensagem, quint8, int, double, const QString& Detalhe) {
      EXPECT_EQ(Mensagem, QString()) << Titulo.toStdString();
      EXPECT_NE(Detalhe, QString()) << Titulo.toStdString();
      liberacoes << Titulo;
      return true;
    });
  }
  void TearDown() override {
    for (const char* b : {"BtIncluir", "BtExcluir", "BtGravar", "BtCancelar"}) DefineAcaoMovimento(QString::fromLatin1(b), {});
    DefineLiberacaoSupervisor(nullptr);
    DefineEscolheEmpresa({});
    if (TEstoqueSaida* t = MovimentoEstoqueAberto()) t->Free();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  static QStringList Direitos() { return {"vendaver", "VendaIncluir", "VendaExcluir", "movimentoexcluiritem"}; }
  QStringList liberacoes;
};

TEST_F(OperacoesTelaTest, IncluiSobreOsDezMaisNovos) {
  for (int i = 1; i <= 12; ++i)
    cabecalho("venda", QStringLiteral("VN-%1/a0").arg(i, 8, 10, QChar(u'0')), "1", "JOSE", i, "data=curdate()");
  TEstoqueSaida tela(sessao(Direitos()));
  tela.Show();
  ASSERT_TRUE(tela.BtIncluir->isEnabled());
  clica(tela.BtIncluir);
  EXPECT_EQ(tela.Arq->Venda.State(), dsInsert) << p.roteiro.textos().join("|").toStdString();
  EXPECT_EQ(tela.CbOrdem->currentText(), "Recno");
  EXPECT_TRUE(tela.CkDecrescente->isChecked());
  EXPECT_TRUE(tela.Ck10->isChecked());
  tela.Arq->Venda.Cancel();
  QStringList numeros;
  for (tela.Arq->Venda.First(); !tela.Arq->Venda.Eof(); tela.Arq->Venda.Next())
    numeros << tela.Arq->Venda.FieldByName("Numero")->AsString().left(11);
  EXPECT_EQ(numeros.size(), 10);
  EXPECT_EQ(numeros.first(), "VN-00000012");
  EXPECT_EQ(numeros.last(), "VN-00000003");
  EXPECT_EQ(QApplication::activeWindow(), &tela);
}

TEST_F(OperacoesTelaTest, ExcluiItemEDocumentoPelosBotoes) {
  cabecalho("venda", "VN-00000001/a0", "1", "JOSE", 100, "data=curdate()");
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade) values "
            "('LOJA','VN-00000001/a0','A','PRODUTO A',1,80,80,'1','UN'),"
            "('LOJA','VN-00000001/a0','B','PRODUTO B',1,20,20,'1','UN')");
  TEstoqueSaida tela(sessao(Direitos()));
  tela.Show();
  // The item grid entered: item mode, the button by the item rights.
  tela.activateWindow();
  tela.DbgVendaDetalhe->setFocus();
  DbgVendaDetalheEnter(tela);
  EXPECT_EQ(kv::Tag(tela.BtExcluir), 2);
  ASSERT_TRUE(tela.BtExcluir->isEnabled());
  ASSERT_TRUE(tela.Arq->Itens().Locate("codigo", "B"));
  p.roteiro.responde("SIM");  // "confirmaexclusao" is on
  clica(tela.BtExcluir);
  EXPECT_EQ(p.roteiro.textos().last(), "ana, deseja excluir PRODUTO B ?");
  EXPECT_EQ(valor("select group_concat(codigo) from vendadet"), "A") << p.roteiro.textos().join("|").toStdString();
  EXPECT_EQ(valor("select saldo+0e0 from estoque where codigo='B'"), "10");
  EXPECT_EQ(valor("select total+0e0 from venda"), "80");
  EXPECT_EQ(QApplication::activeWindow(), &tela);
  // An issued electronic note refuses both modes.
  p.executa("update venda set nf='123'");
  p.executa("insert into danfe (notafiscal) values ('00000123')");  // as the NF-e stores it
  tela.Arq->Venda.Refresh();
  clica(tela.BtExcluir);
  EXPECT_EQ(p.roteiro.ultima().texto, "ana não é possível excluir este movimento pois existe Nota Fiscal Eletrônica "
                                      "associada, será necessário fazer o cancelamento da nota !!!");
  tela.DbgVenda->setFocus();
  DbgVendaEnter(tela);
  EXPECT_EQ(kv::Tag(tela.BtExcluir), 1);
  clica(tela.BtExcluir);
  EXPECT_EQ(p.roteiro.ultima().texto, "ana não é possível excluir este movimento pois existe Nota Fiscal Eletrônica "
                                      "associada, será necessário fazer o cancelamento da nota !!!");
  EXPECT_EQ(valor("select count(*) from venda"), "1");
  // Another note whose number begins with the document's is not its note: the
  // sale's own fiscal number refuses it further on.
  p.executa("update danfe set notafiscal='00012345'");
  p.roteiro.responde("SIM");  // the button's question
  clica(tela.BtExcluir);
  EXPECT_EQ(p.roteiro.ultima().texto, "ana, esta venda já tem número de nota fiscal e não deve ser excluída e sim "
                                      "cancelada !!!");
  EXPECT_EQ(valor("select count(*) from venda"), "1");
  // Without the note the document goes from the list, its stock back.
  p.executa("delete from danfe");
  p.executa("update venda set nf=''");
  tela.Arq->Venda.Refresh();
  p.roteiro.responde("SIM");  // the button's question
  p.roteiro.responde("SIM");  // the deletion's own
  clica(tela.BtExcluir);
  EXPECT_EQ(valor("select count(*) from venda"), "0");
  EXPECT_EQ(valor("select count(*) from vendadet"), "0");
  EXPECT_EQ(valor("select saldo+0e0 from estoque where codigo='A'"), "9");
  EXPECT_EQ(liberacoes, QStringList{"Exclusão de Movimento"});
  EXPECT_EQ(QApplication::activeWindow(), &tela);
}

// An item begun while a new header is still being typed: the header is posted
// first, through its checks; refused, no item row is begun, so nothing the
// clerk types is thrown away with the header's refusal.
TEST_F(OperacoesTelaTest, ItemSoDepoisDoCabecalhoGravado) {
  SessaoMovimento s = sessao(Direitos());
  s.Config.cfopobrigatorio = true;
  TEstoqueSaida tela(s);
  tela.Show();
  clica(tela.BtIncluir);
  ASSERT_EQ(tela.Arq->Venda.State(), dsInsert);
  // Entering the items stores the header first: refused, the list keeps it.
  p.roteiro.responde("OK");
  tela.DbgVendaDetalhe->setFocus();
  QCoreApplication::processEvents();
  ASSERT_EQ(p.roteiro.textos().size(), 1);
  EXPECT_TRUE(p.roteiro.textos().first().contains("a natureza não pode ficar em branco")) << p.roteiro.textos().first().toStdString();
  EXPECT_EQ(tela.Arq->Itens().State(), dsBrowse);
  EXPECT_EQ(tela.ColunaSelecionada("DbgVenda").toLower(), "natureza");
  EXPECT_EQ(p.valor("select count(*) from venda"), "0");
  p.roteiro.limpa();
  // With the nature and customer given the header is stored and the item begins.
  p.executa("insert into cliente (fantasia) values ('JOSE')");
  p.executa("insert into natureza (codigo,descricao) values ('5102','VENDA')");
  tela.Arq->Venda.FieldByName("natureza")->SetAsString("5102");
  tela.Arq->Venda.FieldByName("cliente")->SetAsString("JOSE");
  tela.DbgVendaDetalhe->setFocus();
  tecla(Qt::Key_Insert)(&tela);
  EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(p.valor("select count(*) from venda"), "1");
  EXPECT_EQ(tela.Arq->Itens().State(), dsInsert);
  EXPECT_EQ(QApplication::activeWindow(), &tela);
}

// Cancel drops the header being typed; Save stores it (the till's menus
// reach no other way of storing a new header with the mouse).
TEST_F(OperacoesTelaTest, CancelarEGravarPelosBotoes) {
  p.executa("insert into cliente (fantasia) values ('JOSE')");
  p.executa("insert into natureza (codigo,descricao) values ('5102','VENDA')");
  TEstoqueSaida tela(sessao(Direitos()));
  tela.Show();
  ASSERT_TRUE(tela.BtGravar->isEnabled());
  ASSERT_TRUE(tela.BtCancelar->isEnabled());
  clica(tela.BtIncluir);
  ASSERT_EQ(tela.Arq->Venda.State(), dsInsert);
  clica(tela.BtCancelar);
  EXPECT_EQ(tela.Arq->Venda.State(), dsBrowse);
  clica(tela.BtIncluir);
  tela.Arq->Venda.FieldByName("natureza")->SetAsString("5102");
  tela.Arq->Venda.FieldByName("cliente")->SetAsString("JOSE");
  clica(tela.BtGravar);
  EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(tela.Arq->Venda.State(), dsBrowse);
  EXPECT_EQ(p.valor("select count(*) from venda where cliente='JOSE'"), "1");
  EXPECT_EQ(QApplication::activeWindow(), &tela);
}

}  // namespace
}  // namespace kvtest
