// The movement documents screen driven as a clerk does: opened with the types
// his rights offer, on a document a caller hands it, one at a time, giving back
// the window it came from; its buttons through the button-right service, those
// whose work is not installed disabled; the percentage discount typed in.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "app/GrLiberarSenha.h"
#include "app/core/KvIcones.h"
#include "common/gui/F3Sql.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/gui/UntFuncoesGenericasDireitosForm.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvImageGen.h"
#include "stock/gui/EstMov.h"
#include "stock/tests/EstMovTeste.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvEntradaReal.h"

namespace kvtest {
namespace {

using namespace kv::teste;

// The buttons whose work comes with the later parts of the screen.
const QStringList& botoesDeTrabalho() {
  static const QStringList b{"BtIncluir",  "BtExcluir",   "BtGravar",    "BtCancelar",     "BtHistorico",
                             "PreviewGeral", "BtImprimir", "BtConverter", "BtCancelaVenda", "BtComoPagar",
                             "BtSerie",    "BtKit",       "BtBoleto",    "BtNfe",          "BtNfc",
                             "BtRecPagRecibo", "BtVidro", "FiltroOn"};
  return b;
}

class EstMovTelaTest : public EstMovTeste {
protected:
  void TearDown() override {
    for (const QString& b : botoesDeTrabalho()) DefineAcaoMovimento(b, {});
    if (TEstoqueSaida* t = MovimentoEstoqueAberto()) t->Free();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  static QStringList tipos(const TEstoqueSaida& t) {
    QStringList r;
    for (int i = 0; i < t.CbTipo->count(); ++i) r << t.CbTipo->itemText(i);
    return r;
  }
  static QStringList numeros(TEstoqueSaida& t) {
    QStringList r;
    for (t.Arq->Venda.First(); !t.Arq->Venda.Eof(); t.Arq->Venda.Next())
      r << t.Arq->Venda.FieldByName(QStringLiteral("Numero"))->AsString();
    t.Arq->Venda.First();
    return r;
  }
};

TEST_F(EstMovTelaTest, TiposPelosDireitosEONomeDoUsuario) {
  cabecalho("venda", "VN-00000001/a0", "1", "JOSE", 10);
  cabecalho("venda", "PE-00000001/a0", "P", "JOSE", 10);
  const struct {
    QStringList Direitos;
    const char* Modulo;
    QStringList Tipos;
    const char* Escolhido;
    const char* Legenda;
  } casos[] = {
      {{"vendaver"}, "KELVOR CAIXA", {"Venda"}, "Venda",
       "Venda de Produtos (Qtde Itens=0) (Total 1 registros use filtro)"},
      {{"perdaver"}, "KELVOR CAIXA", {"Perdas"}, "Perdas", "Perda (Qtde Itens=0) (Total 1 registros use filtro)"},
      {{}, "KELVOR CAIXA", {}, "", " (Qtde Itens=0) (Total 0 registros use filtro)"},
      {{"osver", "pedidover", "TesteVer"}, kModuloNuvem, {"Adesão", "Desenvolvimento", "Teste"}, "Adesão",
       "Ordem de Serviço (Qtde Itens=0) (Total 0 registros use filtro)"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Escolhido);
    SessaoMovimento s = sessao(c.Direitos);
    s.Base.Modulo = QString::fromLatin1(c.Modulo);
    TEstoqueSaida tela(s);
    tela.Show();
    EXPECT_EQ(tipos(tela), c.Tipos);
    EXPECT_EQ(tela.CbTipo->currentText(), QString::fromUtf8(c.Escolhido));
    EXPECT_EQ(tela.Caption(), QString::fromUtf8(c.Legenda));
    EXPECT_EQ(tela.NomeUsuarioMovimento->toPlainText(), "A\nn\na");
    EXPECT_EQ(QApplication::activeWindow(), &tela);
  }
}

// The movement screen empties the workstation's mark table as it opens: a
// payable the accounts list marked there (its grouping mark "Z" in front of a
// stamp) loses the mark with the table, where it kept "Z" for good and every
// workstation's "Agrupar" listed it first; another workstation's mark stays.
TEST_F(EstMovTelaTest, AberturaTerminaAsMarcasDaListaDeContas) {
  p.executa("delete from recpag");
  p.executa("insert into recpag (tipo,documento,valorprevisto,anexado) values ('1','A1',10,'ZD'),('1','B1',10,'Z')");
  p.executa("delete from " + p.amb.bancoTmp() + ".marcaa0");
  p.executa("insert into " + p.amb.bancoTmp() + ".marcaa0 (marca) select recno from recpag where documento='A1'");
  TEstoqueSaida tela(sessao({"vendaver"}));
  tela.Show();
  EXPECT_EQ(p.linhas("select concat(documento,':',anexado) from recpag order by documento"),
            (QStringList{"A1:D", "B1:Z"}));
  EXPECT_EQ(p.valor("select count(*) from " + p.amb.bancoTmp() + ".marcaa0"), QStringLiteral("0"));
}

TEST_F(EstMovTelaTest, BotoesPeloDireitoEOsSemTrabalhoDesabilitados) {
  cabecalho("venda", "VN-00000001/a0", "1", "JOSE", 10);
  TFrmIcones icones;  // the no-right picture
  icones.CriarSubPasta();
  icones.CriarIcones();
  {
    // No work installed: disabled whatever the rights, without the no-right mark.
    TEstoqueSaida tela(sessao({"vendaver", "VendaIncluir", "VendaExcluir"}));
    tela.Show();
    EXPECT_TRUE(tela.BtIncluir->isVisible());
    EXPECT_FALSE(tela.BtIncluir->isEnabled());
    EXPECT_FALSE(tela.BtIncluir->toolTip().endsWith(MarcaSemDireito));
    EXPECT_TRUE(tela.BtHelp->isEnabled());
  }
  for (const QString& b : botoesDeTrabalho()) DefineAcaoMovimento(b, [](TEstoqueSaida&) {});
  {
    TEstoqueSaida tela(sessao({"vendaver", "VendaIncluir", "vendacancelar", "movimentolancarpagamento"}));
    tela.Show();
    EXPECT_TRUE(tela.BtIncluir->isEnabled());
    EXPECT_FALSE(tela.BtExcluir->isEnabled());
    EXPECT_TRUE(tela.BtExcluir->toolTip().endsWith(MarcaSemDireito));
    EXPECT_FALSE(tela.BtExcluir->Picture3.isNull());
    EXPECT_TRUE(tela.BtCancelaVenda->isVisible());
    EXPECT_TRUE(tela.BtCancelaVenda->isEnabled());
    EXPECT_EQ(tela.BtCancelaVenda->toolTip(), "Cancelar Venda");
    EXPECT_TRUE(tela.BtComoPagar->isEnabled());
    // The real buttons agree with the rules' account of them.
    const QMap<QString, EstadoControle> regras =
        AplicaAcoes(tela.TipoAtual().Acoes, [&tela](const QString& d) { return tela.Sessao().TemDireito(d); });
    for (const QString& b : botoesDeTrabalho()) {
      auto* w = tela.findChild<TImageGen*>(b);
      if (!regras.contains(b)) continue;
      EXPECT_EQ(w->isEnabled(), regras[b].Habilitado) << b.toStdString();
      EXPECT_EQ(kv::Visivel(w), regras[b].Visivel) << b.toStdString();
    }
  }
}

// With the program's pictures laid out, the entries' receipt and promissory
// buttons still tell themselves apart: each picture carries its caption.
TEST_F(EstMovTelaTest, BotoesDoFinanceiroComLegendaSobreAFigura) {
  cabecalho("venda", "VN-00000001/a0", "1", "JOSE", 10);
  TFrmIcones icones;
  icones.CriarSubPasta();
  icones.CriarIcones();
  ASSERT_TRUE(QFile::exists(CaminhoPrograma("\\bmp\\recibo.bmp")));
  ASSERT_TRUE(QFile::exists(CaminhoPrograma("\\bmp\\carne.bmp")));
  TEstoqueSaida tela(sessao({"vendaver"}));
  tela.Show();
  const QImage recibo = tela.BtRecPagRecibo->Picture1.toImage();
  const QImage promissoria = tela.BtRecPagPromissoria->Picture1.toImage();
  ASSERT_FALSE(recibo.isNull());
  EXPECT_NE(recibo, promissoria);
  // The longest caption fits its plate (bold, as the plate writes it).
  QFont f = tela.BtRecPagPromissoria->font();
  f.setBold(true);
  f.setPixelSize(9);
  EXPECT_GE(tela.BtRecPagPromissoria->Picture1.width(), QFontMetrics(f).horizontalAdvance("Promissória") + 8);
}

TEST_F(EstMovTelaTest, NumeroEntregueEscolheOTipo) {
  const QString os = cabecalho("os", "OS-00000001/a0", "0", "JOSE", 10);
  cabecalho("os", "OS-00000002/a0", "0", "MARIA", 20);
  const QString orc = cabecalho("os", "OR-00000001/OS-1", "3", "JOSE", 10);
  const struct {
    const char* Numero;
    QString Recno;
    QStringList Tipos;
    QStringList Lista;
  } casos[] = {{"OS-00000001/a0", os, {"Ordem de Serviço"}, {"OS-00000001/a0"}},
               {"EX-00000001/a0", "1", {}, {}},
               {"OR-00000001/OS-1", orc, {"Orçamento"}, {"OR-00000001/OS-1"}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Numero);
    PresetsMovimento p;
    p.Numero = QString::fromLatin1(c.Numero);
    p.Recno = c.Recno;
    const SessaoMovimento s = sessao({"vendaver", "osver", "orcamentover"});
    this->p.roteiro.janela({comoJanela<TEstoqueSaida>([&](TEstoqueSaida* t) {
                              EXPECT_EQ(tipos(*t), c.Tipos);
                              EXPECT_EQ(numeros(*t), c.Lista);
                              EXPECT_EQ(QApplication::activeWindow(), t);
                            }),
                            saiDoMovimento(this->p.roteiro)});
    AbreMovimentoEstoqueModal(p, nullptr, &s);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(MovimentoEstoqueAberto(), nullptr);
  }
}

// The NFC-e screen's sale of LOJA: FILIAL's sale of the same number stays out.
TEST_F(EstMovTelaTest, TelaDaNFCeListaSoAVendaComOFiltroTravado) {
  cabecalho("venda", "VN-00000001/a0", "1", "JOSE", 10);
  cabecalho("venda", "VN-00000002/a0", "1", "MARIA", 20);
  cabecalho("venda", "VN-00000002/a0", "1", "PEDRO", 30, "empresa='FILIAL'");
  TFrmIcones icones;
  icones.CriarSubPasta();
  icones.CriarIcones();
  PresetsMovimento p;
  p.Documento = QStringLiteral("VN-00000002/a0");
  p.Empresa = QStringLiteral("LOJA");
  p.Tipos = QStringList{QStringLiteral("Venda")};
  p.Modelo = QStringLiteral("Venda");
  const SessaoMovimento s = sessao({"vendaver", "compraver"});
  this->p.roteiro.janela({comoJanela<TEstoqueSaida>([](TEstoqueSaida* t) {
                            EXPECT_EQ(tipos(*t), QStringList{"Venda"});
                            EXPECT_EQ(numeros(*t), QStringList{"VN-00000002/a0"});
                            EXPECT_EQ(t->Arq->Venda.FieldByName(QStringLiteral("cliente"))->AsString(), "MARIA");
                            EXPECT_TRUE(t->FiltroOn->isVisible());
                            EXPECT_FALSE(t->FiltroOn->isEnabled());
                            EXPECT_TRUE(t->FiltroOn->toolTip().endsWith(MarcaSemDireito));
                            EXPECT_TRUE(t->Caption().startsWith("Venda de Produtos (Qtde Itens=0) (Total 1 "));
                          }),
                          saiDoMovimento(this->p.roteiro)});
  AbreMovimentoEstoqueModal(p, nullptr, &s);
}

TEST_F(EstMovTelaTest, UmaTelaPorVezEOChamadorDeVolta) {
  QWidget chamador;
  chamador.show();
  auto* primeira = AbreMovimentoEstoque(&chamador);
  ASSERT_NE(primeira, nullptr);
  EXPECT_TRUE(chamador.isMinimized());
  EXPECT_EQ(AbreMovimentoEstoque(&chamador), primeira);
  EXPECT_EQ(MovimentoEstoqueAberto(), primeira);
  // Another caller closes the open one before its own, modal.
  p.roteiro.janela({comoJanela<TEstoqueSaida>([primeira](TEstoqueSaida* t) {
                      EXPECT_NE(t, primeira);
                      EXPECT_EQ(MovimentoEstoqueAberto(), t);
                    }),
                    saiDoMovimento(p.roteiro)});
  AbreMovimentoEstoqueModal();
  // The screen that closed gave back the window that opened it, maximised.
  EXPECT_FALSE(chamador.isMinimized());
  EXPECT_TRUE(chamador.isMaximized());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(MovimentoEstoqueAberto(), nullptr);
}

// "Saída" and Esc ask before closing (the header being typed is stored when the
// items are entered: OperacoesTelaTest).
TEST_F(EstMovTelaTest, SaidaEEscPerguntamAntesDeFechar) {
  cabecalho("venda", "VN-00000001/a0", "1", "JOSE", 100, "data=curdate()");
  TEstoqueSaida tela(sessao({"vendaver"}));
  tela.Show();
  tela.activateWindow();
  ASSERT_TRUE(tela.isVisible());
  ASSERT_TRUE(tela.SaidaGeral->isVisible() && tela.SaidaGeral->isEnabled());
  p.roteiro.responde("NAO");
  clica(tela.SaidaGeral);
  EXPECT_TRUE(tela.isVisible());
  EXPECT_EQ(p.roteiro.ultima().texto, "Deseja Sair do Movimento de Estoque ana?");
  p.roteiro.responde("NAO");
  teclaEm(tela.DbgVenda, Qt::Key_Escape);
  EXPECT_TRUE(tela.isVisible());
  EXPECT_EQ(p.roteiro.ultima().texto, "ana, deseja sair do módulo de movimentação de estoque ?");
  p.roteiro.responde("SIM");
  clica(tela.SaidaGeral);
  EXPECT_FALSE(tela.isVisible());
}

TEST_F(EstMovTelaTest, DescontoPercentualDigitado) {
  const QString recno = cabecalho("venda", "VN-00000001/a0", "1", "JOSE", 100);
  item("vendadet", "VN-00000001/a0", "A", 80);
  item("vendadet", "VN-00000001/a0", "B", 20, "R");
  TEstoqueSaida tela(sessao({"vendaver"}));
  tela.Show();
  EXPECT_EQ(tela.EdDescontoPercentual->text(), "0,00");
  tela.EdDescontoPercentual->setFocus();
  tela.EdDescontoPercentual->selectAll();
  QTest::keyClicks(tela.EdDescontoPercentual, QStringLiteral("10"));
  QTest::keyClick(tela.EdDescontoPercentual, Qt::Key_Tab);
  EXPECT_EQ(valor("select concat_ws('|',cast(descontototal as double),cast(total as double)) from venda where recno=" +
                  recno),
            "8|72");
  EXPECT_EQ(tela.EdDescontoPercentual->text(), "10,00");
  EXPECT_EQ(tela.DbDescontoTotal->text(), "8,00");
  // With a payment the discount stays, and the message names the document.
  financeiro("recpag", "VN-00000001/a0-1", "JOSE", 2, 72);
  tela.Arq->ScrollVenda();
  tela.EdDescontoPercentual->setFocus();
  tela.EdDescontoPercentual->selectAll();
  QTest::keyClicks(tela.EdDescontoPercentual, QStringLiteral("50"));
  QTest::keyClick(tela.EdDescontoPercentual, Qt::Key_Tab);
  EXPECT_TRUE(p.roteiro.ultima().texto.contains("referentes a [VN-00000001/a0] no módulo financeiro."));
  EXPECT_EQ(tela.EdDescontoPercentual->text(), "10,00");
  EXPECT_EQ(tela.focusWidget(), tela.DbgVenda);
  EXPECT_EQ(valor("select cast(descontototal as double) from venda where recno=" + recno), "8");
  EXPECT_EQ(QApplication::activeWindow(), &tela);
}


// A clerk types the seller of a sale into the list and moves to the next row:
// the rule asks the supervisor's release in its window, the row is posted with
// its till rows, and the screen stays the window in use.
TEST_F(EstMovTelaTest, VendedorDigitadoNaListaComALiberacao) {
  for (const char* t : {"vendedor", "caixa", "empresa", "vensenblob"}) p.executa(QStringLiteral("delete from ") + t);
  p.executa("insert into empresa (descricao,id_empresa) values ('LOJA',1)");
  p.executa("insert into cliente (fantasia) values ('JOSE')");
  p.executa("insert into vendedor (id_vendedor,nome) values (1,'Maria Souza'),(2,'Pedro Lima')");
  p.executa("insert into vendedor (id_vendedor,apelido,nome,tipousuario,direitosenha,algoritimo) values "
            "(91,'SUP','Sup','SUPERVISOR','" +
            GeraVerificadorSenha("chefe") + "',null)");
  p.executa("insert into vensenblob (id_vendedor,nome,status) values (91,'vendaalterarvendedor','T')");
  cabecalho("venda", "VN-00000001/a0", "1", "JOSE", 10, "data=curdate(),vendedor='Maria Souza'");
  cabecalho("venda", "VN-00000002/a0", "1", "JOSE", 20, "data=curdate(),vendedor='Maria Souza'");
  p.executa("insert into caixa (empresa,documento,vendedor) values ('LOJA','VN-00000002/a0-1','Maria Souza')");
  InstalaLiberacaoSupervisor();
  TEstoqueSaida tela(sessao({"vendaver", "vendaalterar"}));
  tela.Show();
  ASSERT_EQ(numeros(tela), QStringList({"VN-00000002/a0", "VN-00000001/a0"}));
  tela.FocaCampo("DbgVenda", "vendedor");
  ASSERT_EQ(tela.ColunaSelecionada("DbgVenda"), "vendedor");
  p.roteiro.janela(comoJanela<TSenhaLiberacao>([](TSenhaLiberacao* f) {
    EXPECT_EQ(QApplication::activeModalWidget(), f);
    EXPECT_EQ(f->windowTitle(), "Alteração vendedor venda");
    EXPECT_TRUE(kvtest::escolheNaListaAberta(f->ApelidoAutorizacaoSenha, "SUP"));
    f->SenhaAutorizacaoSenha->setText("chefe");
    f->AutorizacaoSenhaSigaClick(f);
  }));
  digita("Pedro Lima")(&tela);
  tecla(Qt::Key_Return)(&tela);
  EXPECT_EQ(tela.Arq->Venda.State(), dsEdit);
  EXPECT_EQ(tela.StatusTexto->text(), "Alteração");
  // The release window closed and nothing blocks the screen (the headless
  // platform activates no window by itself after a modal one).
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  tela.DbgVenda->setFocus();
  tecla(Qt::Key_Down)(&tela);
  EXPECT_EQ(valor("select vendedor from venda where numero='VN-00000002/a0'"), "Pedro Lima");
  EXPECT_EQ(valor("select vendedor from caixa"), "Pedro Lima");
  EXPECT_EQ(tela.Arq->Venda.State(), dsBrowse);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(tela.focusWidget(), tela.DbgVenda);
  DefineLiberacaoSupervisor(nullptr);
}

// The return work table of a consignment is the workstation's own: opening the
// screen on workstation 07 makes detx07 again, and workstation 08's table, with
// the return it is building, is left as it was.
TEST_F(EstMovTelaTest, TabelaDeDevolucoesDaEstacao) {
  const QString tmp = p.amb.bancoTmp();
  const auto existe = [&](const QString& t) {
    return valor(QStringLiteral("select count(*) from information_schema.tables where table_schema='%1' and "
                                "table_name='%2'")
                     .arg(tmp, t)) == u"1";
  };
  // Workstation 07's work tables, as its start-up makes them.
  for (const QString& banco : {p.amb.banco(), tmp})
    for (const QString& t : p.amb.linhas(QStringLiteral("select table_name from information_schema.tables where "
                                                        "table_schema='%1' and table_name like '%a0'")
                                             .arg(banco)))
      p.executa(QStringLiteral("create table if not exists %1.%2 like %1.%3").arg(banco, t.chopped(2) + u"07", t));
  p.amb.executaTmp("drop table if exists detx08");
  p.amb.executaTmp("create table detx08 like tempdetalhea0");
  p.amb.executaTmp("insert into detx08 (numero,codigo) values ('VC-00000001/08','123')");
  p.amb.executaTmp("drop table if exists detx07");
  SessaoMovimento s = sessao({"consignacaover"});
  s.Base.Maquina = QStringLiteral("07");
  TEstoqueSaida tela(s);
  tela.Show();
  ASSERT_EQ(tela.CbTipo->currentText(), "Venda Consignada");
  EXPECT_TRUE(existe("detx07"));
  EXPECT_FALSE(existe("detx"));
  EXPECT_EQ(valor(QStringLiteral("select count(*) from %1.detx07").arg(tmp)), "0");
  EXPECT_EQ(valor(QStringLiteral("select codigo from %1.detx08").arg(tmp)), "123");
  EXPECT_EQ(QApplication::activeWindow(), &tela);
}

// A sale's item typed in the item grid as a clerk does: Ins begins it, the code
// brings the product's data and price, the quantity; a move down keeps it in
// its edit, leaving the grid stores it; the balance falls and the header's
// total follows.
TEST_F(EstMovTelaTest, ItemDigitadoNaGradeDaVenda) {
  for (const char* t : {"empresa", "estoque", "unidade"}) p.executa(QStringLiteral("delete from ") + t);
  p.executa("insert into empresa (descricao,id_empresa) values ('LOJA',1)");
  p.executa("insert into unidade (descricao,unidade,relacao) values ('UN','UN',1)");
  p.executa("insert into estoque (codigo,empresa,descricao,saldo,precovenda,unidade,ativo) values "
            "('A','LOJA','PARAFUSO',10,2.5,'UN','S')");
  p.executa("insert into cliente (fantasia) values ('JOSE')");
  cabecalho("venda", "VN-00000001/a0", "1", "JOSE", 0, "data=curdate()");
  TEstoqueSaida tela(sessao({"vendaver", "vendaalterar", "VendaValor"}));
  tela.Show();
  ASSERT_TRUE(tela.Arq->Itens().IsEmpty());
  tela.DbgVendaDetalhe->setFocus();
  tecla(Qt::Key_Insert)(&tela);
  ASSERT_EQ(tela.Arq->Itens().State(), dsInsert);
  EXPECT_EQ(tela.StatusTexto->text(), "Inclusão");
  tela.FocaCampo("DbgVendaDetalhe", "codigo");
  digita("A")(&tela);
  tecla(Qt::Key_Return)(&tela);
  EXPECT_EQ(tela.Arq->Itens().FieldByName("descricao")->AsString(), "PARAFUSO");
  EXPECT_EQ(tela.Arq->Itens().FieldByName("precovenda")->AsFloat(), 2.5);
  tela.FocaCampo("DbgVendaDetalhe", "qtde");
  digita("4")(&tela);
  tecla(Qt::Key_Return)(&tela);
  EXPECT_EQ(tela.Arq->Itens().FieldByName("total")->AsFloat(), 10);
  // Down on the item being typed is swallowed: nothing stored, the edit stays.
  tecla(Qt::Key_Down)(&tela);
  EXPECT_EQ(valor("select count(*) from vendadet"), "0");
  EXPECT_EQ(tela.Arq->Itens().State(), dsInsert);
  EXPECT_TRUE(tela.DbgVendaDetalhe->hasFocus());
  // Leaving the grid for the observation stores it.
  clicaPelaTela(tela.MemoVenda);
  EXPECT_EQ(valor("select qtde+0e0 from vendadet"), "4");
  EXPECT_EQ(valor("select saldo+0e0 from estoque"), "6");
  EXPECT_EQ(valor("select total+0e0 from venda"), "10");
  EXPECT_EQ(tela.Arq->Itens().State(), dsBrowse);
  EXPECT_EQ(tela.StatusTexto->text(), "Gravado");
  EXPECT_TRUE(tela.Caption().contains("(Qtde Itens=1)")) << tela.Caption().toStdString();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(QApplication::activeWindow(), &tela);
}


// An item typed and the clerk clicks straight into the observation: the item
// is stored first (the delete button then acts on the document), and the
// observation typed there is the document's when he goes back to the items.
TEST_F(EstMovTelaTest, ItemGravadoAoEntrarNaObservacao) {
  for (const char* t : {"empresa", "estoque", "unidade"}) p.executa(QStringLiteral("delete from ") + t);
  p.executa("insert into empresa (descricao,id_empresa) values ('LOJA',1)");
  p.executa("insert into unidade (descricao,unidade,relacao) values ('UN','UN',1)");
  p.executa("insert into estoque (codigo,empresa,descricao,saldo,precovenda,unidade,ativo) values "
            "('A','LOJA','PARAFUSO',10,2.5,'UN','S')");
  p.executa("insert into cliente (fantasia) values ('JOSE')");
  const QString recno = cabecalho("venda", "VN-00000001/a0", "1", "JOSE", 0, "data=curdate()");
  TEstoqueSaida tela(sessao({"vendaver", "vendaalterar", "VendaValor", "vendaexcluir", "vendaalteralivre"}));
  tela.Show();
  tela.DbgVendaDetalhe->setFocus();
  tecla(Qt::Key_Insert)(&tela);
  tela.FocaCampo("DbgVendaDetalhe", "codigo");
  digita("A")(&tela);
  tecla(Qt::Key_Return)(&tela);
  tela.FocaCampo("DbgVendaDetalhe", "qtde");
  digita("4")(&tela);
  ASSERT_EQ(tela.Arq->Itens().State(), dsInsert);
  EXPECT_EQ(kv::Tag(tela.BtExcluir), 2);
  clicaPelaTela(tela.MemoVenda);
  EXPECT_EQ(QApplication::focusWidget(), tela.MemoVenda);
  EXPECT_EQ(tela.Arq->Itens().State(), dsBrowse);
  EXPECT_EQ(valor("select qtde+0e0 from vendadet"), "4");
  EXPECT_EQ(valor("select total+0e0 from venda"), "10");
  EXPECT_EQ(kv::Tag(tela.BtExcluir), 1);
  QTest::keyClicks(tela.MemoVenda, QStringLiteral("ENTREGAR CEDO"));
  clicaPelaTela(tela.DbgVendaDetalhe);
  EXPECT_EQ(QApplication::focusWidget(), tela.DbgVendaDetalhe);
  EXPECT_EQ(valor("select observacao from venda where recno=" + recno), "ENTREGAR CEDO");
  EXPECT_EQ(kv::Tag(tela.BtExcluir), 2);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(QApplication::activeWindow(), &tela);
}

// A sale reopened from the list: entering its items reads its customer's price
// list (the related units and the credit check of the items price by it).
TEST_F(EstMovTelaTest, ItensDaVendaReabertaUsamATabelaDoCliente) {
  p.executa("insert into cliente (fantasia,preco) values ('JOSE','3')");
  cabecalho("venda", "VN-00000001/a0", "1", "JOSE", 0);
  TEstoqueSaida tela(sessao({"vendaver", "vendaalterar"}));
  tela.Show();
  ASSERT_TRUE(tela.Arq->TabelaPrecoCliente.isEmpty());
  clicaPelaTela(tela.DbgVendaDetalhe);
  EXPECT_EQ(tela.Arq->TabelaPrecoCliente, "3");
  EXPECT_EQ(QApplication::activeWindow(), &tela);
}

// A kit's code typed on a new item of a sale: its components join the
// document (one already there grows), the row typed is dropped, and the item
// list and the total on the screen show the document as stored.
TEST_F(EstMovTelaTest, KitDigitadoNoCodigoDoItem) {
  for (const char* t : {"empresa", "estoque", "unidade", "kit"}) p.executa(QStringLiteral("delete from ") + t);
  p.executa("insert into empresa (descricao,id_empresa) values ('LOJA',1)");
  p.executa("insert into unidade (descricao,unidade,relacao) values ('UN','UN',1)");
  p.executa("insert into estoque (codigo,empresa,descricao,saldo,precovenda,unidade,ativo) values "
            "('A','LOJA','PARAFUSO',100,2.5,'UN','S'),('B','LOJA','PORCA',50,5,'UN','S')");
  p.executa("insert into kit (kitcodigo,codigoproduto,kitqtde,kitdoubleqtde,tipopreco,valor,descricao,empresa) values "
            "('K1','A',10,10,'',2.5,'KIT FIXACAO','LOJA'),('K1','B',2,2,'',5,'KIT FIXACAO','LOJA')");
  p.executa("insert into cliente (fantasia) values ('JOSE')");
  cabecalho("venda", "VN-00000001/a0", "1", "JOSE", 10, "data=curdate()");
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade) values "
            "('LOJA','VN-00000001/a0','A','PARAFUSO',4,2.5,10,'1','UN')");
  TEstoqueSaida tela(sessao({"vendaver", "vendaalterar", "VendaValor"}));
  tela.Show();
  tela.DbgVendaDetalhe->setFocus();
  tecla(Qt::Key_Insert)(&tela);
  ASSERT_EQ(tela.Arq->Itens().State(), dsInsert);
  tela.FocaCampo("DbgVendaDetalhe", "codigo");
  digita("K1")(&tela);
  tecla(Qt::Key_Return)(&tela);
  EXPECT_EQ(valor("select group_concat(concat(codigo,'=',qtde+0e0) order by recno) from vendadet"), "A=14,B=2");
  EXPECT_EQ(valor("select total+0e0 from venda"), "45");
  TZQuery& it = tela.Arq->Itens();
  EXPECT_EQ(it.State(), dsBrowse);
  QStringList mostrados;
  for (it.First(); !it.Eof(); it.Next())
    mostrados << it.FieldByName("codigo")->AsString() + u'=' + it.FieldByName("qtde")->AsString();
  EXPECT_EQ(mostrados, (QStringList{"A=14", "B=2"}));
  EXPECT_EQ(tela.TotalGeral->text(), "45,00");
  EXPECT_TRUE(tela.Caption().contains("(Qtde Itens=2)")) << tela.Caption().toStdString();
  EXPECT_EQ(QApplication::activeWindow(), &tela);
}

// A grid product's item stored from the item grid: the grid window opens over
// the screen before anything is written; left without distributing, the item is
// refused and nothing is stored.
TEST_F(EstMovTelaTest, GradeDoItemAntesDeGravar) {
  for (const char* t : {"empresa", "estoque", "unidade", "grade", "grademovimento", "gradedesc1"})
    p.executa(QStringLiteral("delete from ") + t);
  p.executa("insert into empresa (descricao,id_empresa) values ('LOJA',1)");
  p.executa("insert into unidade (descricao,unidade,relacao) values ('UN','UN',1)");
  p.executa("insert into estoque (codigo,empresa,descricao,saldo,precovenda,unidade,ativo) values "
            "('C','LOJA','CAMISETA',10,30,'UN','S')");
  p.executa("insert into gradedesc1 (gradedesc1) values ('P'),('M')");
  p.executa("insert into grade (id_estoque,id_gradedesc1,codigofornecedor) select e.recno,g.recno,concat('C-',"
            "g.gradedesc1) from estoque e, gradedesc1 g");
  p.executa("insert into cliente (fantasia) values ('JOSE')");
  cabecalho("venda", "VN-00000001/a0", "1", "JOSE", 0, "data=curdate()");
  TEstoqueSaida tela(sessao({"vendaver", "vendaalterar", "VendaValor"}));
  tela.Show();
  tela.DbgVendaDetalhe->setFocus();
  tecla(Qt::Key_Insert)(&tela);
  tela.FocaCampo("DbgVendaDetalhe", "codigo");
  digita("C")(&tela);
  tecla(Qt::Key_Return)(&tela);
  tela.FocaCampo("DbgVendaDetalhe", "qtde");
  digita("2")(&tela);
  tecla(Qt::Key_Return)(&tela);
  QString ativa;
  p.roteiro.janela([&](QObject* j) {
    ativa = kv::DescricaoJanela(QApplication::activeWindow());
    pressiona("BtSair")(j);
  });
  clicaPelaTela(tela.MemoVenda);
  EXPECT_EQ(p.roteiro.janelas().size(), 1);
  EXPECT_TRUE(ativa.contains("TGradeLancamento")) << ativa.toStdString();
  EXPECT_EQ(valor("select count(*) from vendadet"), "0");
  EXPECT_EQ(valor("select count(*) from grademovimento"), "0");
  EXPECT_EQ(valor("select saldo+0e0 from estoque"), "10");
  EXPECT_EQ(QApplication::activeWindow(), &tela);
}

// A code typed in a consignment return as a clerk does: the list of the
// consigned sale's items still with the customer opens over the screen instead
// of a product lookup (an item fully returned is left out); the one chosen
// fills the row with no quantity, the quantity column ready for what comes back.
TEST_F(EstMovTelaTest, CodigoDigitadoNaDevolucaoDaConsignacao) {
  for (const char* t : {"empresa", "estoque", "unidade"}) p.executa(QStringLiteral("delete from ") + t);
  p.executa("insert into empresa (descricao,id_empresa) values ('LOJA',1)");
  p.executa("insert into estoque (codigo,empresa,descricao,saldo,precovenda,unidade,ativo) values "
            "('A','LOJA','PRODUTO A',10,12,'UN','S'),('B','LOJA','PRODUTO B',10,12,'UN','S')");
  p.executa("insert into cliente (fantasia) values ('JOSE')");
  cabecalho("venda", "VC-00000001/a0", "A", "JOSE", 40);
  p.executa("insert into vendadet (empresa,numero,codigo,codigofornecedor,descricao,unidade,qtde,precovenda,total,"
            "tipo) values ('LOJA','VC-00000001/a0','A','FA','PRODUTO A','UN',3,10,30,'A'),"
            "('LOJA','VC-00000001/a0','B','FB','PRODUTO B','UN',1,10,10,'A')");
  cabecalho("venda", "CD-00000001/a0", "B", "JOSE", 10, "placa='VC-00000001/a0',data=curdate()");
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo) values "
            "('LOJA','CD-00000001/a0','B','PRODUTO B',1,10,10,'B')");
  const QString recnoA = valor("select recno from vendadet where numero='VC-00000001/a0' and codigo='A'");
  TEstoqueSaida tela(sessao({"DevConsignacaoVer", "devconsignacaoalterar", "devconsignacaovalor"}));
  tela.Show();
  ASSERT_EQ(tela.CbTipo->currentText(), "Devolução Venda Consignada");
  tela.DbgVendaDetalhe->setFocus();
  tecla(Qt::Key_Insert)(&tela);
  ASSERT_EQ(tela.Arq->Itens().State(), dsInsert) << p.roteiro.textos().join("|").toStdString();
  tela.FocaCampo("DbgVendaDetalhe", "codigo");
  QString titulo;
  QStringList listados;
  bool sobreATela = false;
  p.roteiro.janela({comoJanela<TF3AjudaSql>([&](TF3AjudaSql* j) {
                      titulo = j->windowTitle();
                      sobreATela = QApplication::activeWindow() == j;
                      for (j->Query.First(); !j->Query.Eof(); j->Query.Next()) listados << j->Query.Fields(0)->AsString();
                    }),
                    digita("A"), tecla(Qt::Key_Return)});
  digita("A")(&tela);
  tecla(Qt::Key_Return)(&tela);
  EXPECT_EQ(titulo, "Relação de Itens Consignados na Venda [VC-00000001/a0]");
  EXPECT_TRUE(sobreATela);
  EXPECT_EQ(listados, QStringList{"A"});
  EXPECT_EQ(p.roteiro.textos(), QStringList());
  TZQuery& it = tela.Arq->Itens();
  EXPECT_EQ(it.FieldByName("codigo")->AsString(), "A");
  EXPECT_EQ(it.FieldByName("codigofornecedor")->AsString(), "FA");
  EXPECT_EQ(it.FieldByName("precovenda")->AsFloat(), 10);
  EXPECT_EQ(it.FieldByName("qtde")->AsFloat(), 0);
  EXPECT_EQ(it.FieldByName("classificacaofiscal")->AsString(), recnoA);
  EXPECT_EQ(tela.ColunaSelecionada("DbgVendaDetalhe").toLower(), "qtde");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(QApplication::activeWindow(), &tela);
  // More than was consigned comes back as the consigned quantity.
  digita("5")(&tela);
  tecla(Qt::Key_Return)(&tela);
  EXPECT_EQ(p.roteiro.textos().join(u'|'), "ana, quantidade Devolvida maior que a Quantidade Consignada=3 !!!");
  EXPECT_EQ(it.FieldByName("qtde")->AsFloat(), 3);
  it.Cancel();
  // F3 on the code offers the same list.
  tecla(Qt::Key_Insert)(&tela);
  tela.FocaCampo("DbgVendaDetalhe", "codigo");
  p.roteiro.janela(tecla(Qt::Key_Return));
  tecla(Qt::Key_F3)(&tela);
  EXPECT_EQ(it.FieldByName("classificacaofiscal")->AsString(), recnoA);
  EXPECT_EQ(tela.ColunaSelecionada("DbgVendaDetalhe").toLower(), "qtde");
  EXPECT_EQ(QApplication::activeWindow(), &tela);
  it.Cancel();
}

// A consigned item returned as a clerk types it comes back as the consigned
// line took it out: in boxes of 12, one box back brings 12 units into stock
// (the line came back without its units and brought 1); taken from the branch's
// stock, the units go back to the branch (they went to the shop's).
TEST_F(EstMovTelaTest, DevolucaoDaConsignacaoVoltaComoSaiu) {
  const struct {
    const char *Linha, *Devolvida, *Saldos;
  } casos[] = {{"'CX',2,12,120,240,null", "CX|1|12|120", "FILIAL=10,LOJA=22"},
               {"'UN',3,null,10,30,'FILIAL'", "UN|1||10", "FILIAL=11,LOJA=10"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Linha);
    for (const char* t : {"empresa", "estoque", "unidade", "venda", "vendadet"})
      p.executa(QStringLiteral("delete from ") + t);
    p.executa("insert into empresa (descricao,id_empresa) values ('LOJA',1),('FILIAL',2)");
    p.executa("insert into unidade (descricao,unidade,relacao) values ('UN','UN',1),('CX','UN',12)");
    p.executa("insert into estoque (codigo,empresa,descricao,saldo,precovenda,unidade,ativo,tipoproduto) values "
              "('A','LOJA','PRODUTO A',10,12,'UN','S','Produto'),('A','FILIAL','PRODUTO A',10,12,'UN','S','Produto')");
    p.executa("delete from cliente");
    p.executa("insert into cliente (fantasia) values ('JOSE')");
    cabecalho("venda", "VC-00000001/a0", "A", "JOSE", 240);
    p.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,codigofornecedor,descricao,unidade,qtde,"
                             "qtderelacionada,precovenda,total,empresabaixa,tipo) values ('LOJA','VC-00000001/a0','A',"
                             "'FA','PRODUTO A',%1,'A')")
                  .arg(QString::fromLatin1(c.Linha)));
    cabecalho("venda", "CD-00000001/a0", "B", "JOSE", 0, "placa='VC-00000001/a0',data=curdate()");
    TEstoqueSaida tela(sessao({"DevConsignacaoVer", "devconsignacaoalterar", "devconsignacaovalor"}));
    tela.Show();
    ASSERT_EQ(tela.CbTipo->currentText(), "Devolução Venda Consignada");
    tela.DbgVendaDetalhe->setFocus();
    tecla(Qt::Key_Insert)(&tela);
    ASSERT_EQ(tela.Arq->Itens().State(), dsInsert) << p.roteiro.textos().join("|").toStdString();
    tela.FocaCampo("DbgVendaDetalhe", "codigo");
    p.roteiro.janela({digita("A"), tecla(Qt::Key_Return)});
    digita("A")(&tela);
    tecla(Qt::Key_Return)(&tela);
    ASSERT_EQ(tela.Arq->Itens().FieldByName("codigo")->AsString(), "A");
    digita("1")(&tela);
    tecla(Qt::Key_Return)(&tela);
    clicaPelaTela(tela.MemoVenda);
    EXPECT_EQ(valor("select concat_ws('|',unidade,qtde+0e0,coalesce(qtderelacionada+0e0,''),total+0e0) from vendadet "
                    "where numero='CD-00000001/a0'"),
              c.Devolvida);
    EXPECT_EQ(valor("select group_concat(concat(empresa,'=',saldo+0e0) order by empresa) from estoque"), c.Saldos);
  }
}

// F3 on an item's batch, seller and tax code columns as a clerk does: the
// lookup lists a sale's batches still valid (a purchase's every batch), the
// sellers not dismissed and the tax codes; the choice goes into the item, the
// screen comes back active, and after a tax code the next column is selected.
TEST_F(EstMovTelaTest, ConsultasDasColunasDoItem) {
  for (const char* t : {"empresa", "estoque", "unidade", "validade", "vendedor", "tributo"})
    p.executa(QStringLiteral("delete from ") + t);
  p.executa("insert into tributo (empresa,codigo,descricao) values ('LOJA','060','SUBSTITUICAO'),"
            "('LOJA','0102','SN SEM CREDITO')");
  p.executa("insert into empresa (descricao,id_empresa) values ('LOJA',1)");
  p.executa("insert into unidade (descricao,unidade,relacao) values ('UN','UN',1)");
  p.executa("insert into estoque (codigo,empresa,descricao,saldo,precovenda,unidade,ativo) values "
            "('A','LOJA','PARAFUSO',10,2.5,'UN','S')");
  p.executa("insert into validade (empresa,codigo,lote,saldo,validade) values ('LOJA','A','VELHO',5,'2000-01-01'),"
            "('LOJA','A','NOVO',5,'2099-01-01'),('FILIAL','A','OUTRA',5,'2099-01-01')");
  p.executa("insert into vendedor (id_vendedor,nome,tipo,demissao) values (1,'PEDRO','V',null),"
            "(2,'PAULO','V','2020-01-01')");
  const struct {
    const char* Tipo;
    QStringList Direitos;
    const char* Coluna;
    const char* Titulo;
    QStringList Listados;
    const char* Digitado;
    int Avanco = 0;             // columns the selection moves right afterwards
    const char* Gravado = nullptr;  // what the item keeps, when not what was typed
  } casos[] = {
      {"1", {"vendaver", "vendaalterar", "VendaValor"}, "lote", "Lote de Validade", {"NOVO"}, "NOVO"},
      {"2", {"compraver", "compraalterar", "compravalor"}, "lote", "Lote de Validade", {"NOVO", "VELHO"}, "VELHO"},
      {"1", {"vendaver", "vendaalterar", "VendaValor"}, "vendedor", "Relação de Funcionários", {"PEDRO"}, "PEDRO"},
      {"2", {"compraver", "compraalterar", "compravalor"}, "sittrib", "Situação tributária", {"0102", "060"}, "060", 1},
      // A CSOSN typed without its origin finds the code of origin 0.
      {"2", {"compraver", "compraalterar", "compravalor"}, "sittrib", "Situação tributária", {"0102", "060"}, "102", 1,
       "0102"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.Tipo) + c.Coluna);
    p.executa("delete from venda");
    p.executa("delete from vendadet");
    cabecalho("venda", QString::fromLatin1(c.Tipo) == u"1" ? "VN-00000001/a0" : "CP-00000001/a0", c.Tipo, "JOSE", 2.5,
              "data=curdate()");
    item("vendadet", QString::fromLatin1(c.Tipo) == u"1" ? "VN-00000001/a0" : "CP-00000001/a0", "A", 2.5);
    TEstoqueSaida tela(sessao(c.Direitos));
    tela.Show();
    ASSERT_FALSE(tela.Arq->Itens().IsEmpty());
    tela.FocaCampo("DbgVendaDetalhe", c.Coluna);
    ASSERT_EQ(tela.ColunaSelecionada("DbgVendaDetalhe").toLower(), c.Coluna);
    const int antes = tela.DbgVendaDetalhe->SelectedIndex();
    QStringList listados;
    QString titulo;
    bool sobreATela = false;
    int largura = 0;
    p.roteiro.janela({comoJanela<TF3AjudaSql>([&](TF3AjudaSql* j) {
                        titulo = j->windowTitle();
                        sobreATela = QApplication::activeWindow() == j;
                        // Wide enough to read: its columns are not cut to a few letters.
                        largura = j->DbgF3->width();
                        for (j->Query.First(); !j->Query.Eof(); j->Query.Next()) listados << j->Query.Fields(0)->AsString();
                      }),
                      digita(c.Digitado), tecla(Qt::Key_Return)});
    tecla(Qt::Key_F3)(&tela);
    listados.sort();
    EXPECT_EQ(titulo, QString::fromUtf8(c.Titulo));
    EXPECT_TRUE(sobreATela);
    EXPECT_GE(largura, 400);
    EXPECT_EQ(listados, c.Listados);
    EXPECT_EQ(tela.Arq->Itens().FieldByName(c.Coluna)->AsString(), c.Gravado ? c.Gravado : c.Digitado);
    EXPECT_EQ(tela.DbgVendaDetalhe->SelectedIndex(), antes + c.Avanco);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(QApplication::activeWindow(), &tela);
    tela.Arq->Itens().Cancel();
  }
}

}  // namespace
}  // namespace kvtest
