// The side windows of a movement driven as a clerk does: the clone button of
// the movement screen and the periodic cloning window, the transfer window,
// the PIS/COFINS window with its ICMS page, the tax composition, the import
// expenses, the product's prices and the merge window.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QTest>

#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/KvIcones.h"
#include "common/UntFuncoesGenericas_Organizador.h"
#include "common/gui/F3Combo.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvDialogoGui.h"
#include "stock/gui/EstAlterarPreco.h"
#include "stock/gui/EstMov.h"
#include "stock/gui/EstMovImportacao.h"
#include "stock/gui/EstMovFiltro.h"
#include "stock/gui/EstMovImposto.h"
#include "stock/gui/EstMovLaterais.h"
#include "stock/gui/EstMovTransfere.h"
#include "stock/gui/EstSaiComplemento.h"
#include "stock/gui/GrClonar.h"
#include "stock/gui/GrUnirVenda.h"
#include "products/gui/GrLancamentoSerial.h"
#include "stock/tests/EstMovTeste.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "db/UntFuncoesGenericas_Maquina.h"
#include "platform/KvAbort.h"

namespace kvtest {
namespace {

using namespace kv::teste;

class LateraisTelaTest : public EstMovTeste {
protected:
  // The customer JOSE and the workstation's table of the sales being joined.
  void clienteEUniaoDeVendas() {
    p.executa("insert into cliente (fantasia) values ('JOSE')");
    p.amb.executa(QStringLiteral("create table if not exists %1.%2 (recno int auto_increment primary key, empresa "
                                 "varchar(15), numero varchar(20), maquina varchar(2), data date, total double, "
                                 "descontototal double, nf varchar(25), cupomfiscal varchar(10))")
                      .arg(p.amb.bancoTmp(), sessao().TabelaMaquina("tempvenda")));
  }
  // A sale of LOJA to transfer, to the customer FILIAL CLIENTE, with only the
  // natures given (codigo,descricao rows) in the natures' table; its recno.
  QString vendaATransferir(const char* Naturezas) {
    p.executa("insert into cliente (fantasia) values ('FILIAL CLIENTE')");
    p.executa("delete from natureza");
    p.executa(QStringLiteral("insert into natureza (codigo,descricao) values ") + QString::fromUtf8(Naturezas));
    const QString recno = cabecalho("venda", "VN-00000001/a0", "1", "FILIAL CLIENTE", 60, "data=curdate()");
    item("vendadet", "VN-00000001/a0", "A", 60);
    return recno;
  }
  SessaoMovimento sessaoDoGrupo() {
    SessaoMovimento s = sessao({"vendaver"});
    s.EmpresasGrupo = QStringList{"LOJA", "FILIAL"};
    return s;
  }
  void SetUp() override {
    EstMovTeste::SetUp();
    EstoqueNegativo = false;
    for (const char* t : {"estoque", "contador", "empresa", "configsped", "tribpiscofins", "grade", "grademovimento",
                          "serie", "seriecp", "serievn", "danfe", "vendedor"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("insert into contador (recno) values (1)");
    p.executa("insert into configsped (recno,lb_li) values (1,'')");
    p.executa("insert into empresa (descricao,id_empresa) values ('LOJA',1),('FILIAL',2)");
    p.executa("insert into estoque (empresa,codigo,descricao,unidade,saldo,ativo,precovenda,precocompra,precocusto) values "
              "('LOJA','A','Produto A','UN',10,'S',30,18,18),('FILIAL','A','Produto A','UN',0,'S',30,18,18)");
    InstalaLateraisMovimento();
  }
  void TearDown() override {
    for (const char* b : {"BtClonar", "BtTransfere", "BtImposto", "BtPisCofins", "ImDespesaImportacao", "DuploPrecoCompra",
                          "BtOrvanta", "BtKit"})
      DefineAcaoMovimento(QString::fromLatin1(b), {});
    if (TEstoqueSaida* t = MovimentoEstoqueAberto()) t->Free();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The window is the active one, not blocked by another.
  template <typename T>
  static std::function<void(T*)> ativa(std::function<void(T*)> f) {
    return [f](T* w) {
      w->activateWindow();
      QCoreApplication::processEvents();
      EXPECT_EQ(QApplication::activeModalWidget(), w);
      f(w);
    };
  }
  // A purchase of 10 units of A at 10,00 with 10,00 of freight: its header's
  // and its item's recno.
  std::pair<QString, QString> compraDeDezA() {
    const QString cab = cabecalho("venda", "CP-00000001/a0", "2", "FORNEC", 100, "frete=10");
    p.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,icms) values "
              "('LOJA','CP-00000001/a0','A','Produto A',10,10,100,'2',18)");
    return {cab, valor("select max(recno) from vendadet")};
  }
  // A sale Numero of one item A of 100,00 (the header's columns Extra): the
  // item's recno.
  QString vendaDeUmItem(const QString& Numero, const QString& Extra) {
    cabecalho("venda", Numero, "1", "JOSE", 100, Extra);
    item("vendadet", Numero, "A", 100);
    return valor("select max(recno) from vendadet");
  }
  // A session whose network option opens the detail's ICMS page.
  SessaoMovimento sessaoIcms() {
    SessaoMovimento s = sessao();
    s.Config.editarbaseeicms = true;
    return s;
  }
  GuardaGlobal g4{EstoqueNegativo};
};

TEST_F(LateraisTelaTest, ClonarPeloBotaoDaTelaEPeriodico) {
  TFrmIcones icones;
  icones.CriarSubPasta();
  icones.CriarIcones();
  cabecalho("os", "OR-00000099/a0", "3", "JOSE", 20, "data=curdate(),nf='77'");
  item("osdet", "OR-00000099/a0", "A", 20, "3");
  PresetsMovimento pr;
  pr.Documento = QStringLiteral("OR-00000099/a0");
  pr.Tipos = QStringList{QStringLiteral("Orçamento")};
  pr.Modelo = QStringLiteral("Orçamento");
  const SessaoMovimento s = sessao({"orcamentover"});
  p.roteiro.janela({comoJanela<TEstoqueSaida>([&](TEstoqueSaida* t) {
                      ASSERT_TRUE(t->BtClonar->isVisible() && t->BtClonar->isEnabled());
                      p.roteiro.responde(QStringLiteral("SIM"));
                      clica(t->BtClonar);
                      EXPECT_EQ(QApplication::activeModalWidget(), t);
                    }),
                    saiDoMovimento(p.roteiro)});
  AbreMovimentoEstoqueModal(pr, nullptr, &s);
  const QStringList t = p.roteiro.textos();
  ASSERT_EQ(t.size(), 3) << t.join('|').toStdString();
  EXPECT_EQ(t[0], "ana, deseja clonar Orçamento ?");
  EXPECT_TRUE(t[1].startsWith("Orçamento (OR-00000099/a0) Clonado para (OR-")) << t[1].toStdString();
  EXPECT_EQ(valor("select count(*) from os where nf='77'"), "2");

  // The periodic window: no weekday, then a blank date, then Mondays weekly.
  p.roteiro.limpa();
  cabecalho("os", "OS-00000099/a0", "0", "JOSE", 5, "data=curdate()");
  TGeralClonar c(s.Base);
  p.roteiro.janela({comoJanela<TGeralClonar>(ativa<TGeralClonar>([&](TGeralClonar* w) {
                      clica(w->BtSiga);
                      w->InicioFiltro->setFocus();
                    })),
                    digita(QStringLiteral("05012026")),
                    comoJanela<TGeralClonar>([&](TGeralClonar* w) {
                      w->ClSemana->item(0)->setCheckState(Qt::Checked);
                      clica(w->BtSiga);  // the end date is blank
                      w->FimFiltro->setFocus();
                    }),
                    digita(QStringLiteral("25012026")), pressiona(QStringLiteral("BtSiga"))});
  c.ExibirClonar(QStringLiteral("Ordem de Serviço"), "os", "osdet", "LOJA", "OS-00000099/a0", "S");
  EXPECT_EQ(p.roteiro.textos(), (QStringList{"ana, defina o dia da semana para geração dos clones !!!",
                                             "ana a data fim está Incorreta, por favor Verifique.",
                                             "ana, clonagem concluída com sucesso !!!"}));
  EXPECT_EQ(p.linhas("select data from os where numero<>'OS-00000099/a0' and tipo='0' order by data"),
            (QStringList{"2026-01-05", "2026-01-12", "2026-01-19"}));
}

// The periodic clone's dates typed with a two-digit year, or the day's first
// place left blank, are the dates shown, where they were refused as incorrect.
TEST_F(LateraisTelaTest, ClonarPeriodicoComAnoCurto) {
  const SessaoMovimento s = sessao({"orcamentover"});
  cabecalho("os", "OS-00000099/a0", "0", "JOSE", 5, "data=curdate()");
  TGeralClonar c(s.Base);
  p.roteiro.janela({comoJanela<TGeralClonar>(ativa<TGeralClonar>([&](TGeralClonar* w) {
                      w->ClSemana->item(0)->setCheckState(Qt::Checked);
                      w->InicioFiltro->setFocus();
                      w->InicioFiltro->setCursorPosition(1);
                    })),
                    digita(QStringLiteral("50126")),
                    comoJanela<TGeralClonar>([&](TGeralClonar* w) {
                      EXPECT_EQ(w->InicioFiltro->displayText(), "_5/01/26__");
                      w->FimFiltro->setFocus();
                      w->FimFiltro->setCursorPosition(0);
                    }),
                    digita(QStringLiteral("190126")), pressiona(QStringLiteral("BtSiga"))});
  c.ExibirClonar(QStringLiteral("Ordem de Serviço"), "os", "osdet", "LOJA", "OS-00000099/a0", "S");
  EXPECT_EQ(p.roteiro.textos(), QStringList{"ana, clonagem concluída com sucesso !!!"});
  EXPECT_EQ(p.linhas("select data from os where numero<>'OS-00000099/a0' and tipo='0' order by data"),
            (QStringList{"2026-01-05", "2026-01-12", "2026-01-19"}));
}

// The organizer's button opens the activity linked to the document, the screen
// minimised meanwhile; after the kit window the side panels are closed.
TEST_F(LateraisTelaTest, OrganizadorEKitDoMovimento) {
  cabecalho("os", "OR-00000098/a0", "3", "JOSE", 20, "data=curdate()");
  item("osdet", "OR-00000098/a0", "A", 20, "3");
  PresetsMovimento pr;
  pr.Documento = QStringLiteral("OR-00000098/a0");
  pr.Tipos = QStringList{QStringLiteral("Orçamento")};
  pr.Modelo = QStringLiteral("Orçamento");
  QStringList abertas;
  DefineAbreAtividadeVinculada([&](const QString& d, const QString& c) { abertas << d + u'|' + c; });
  const QString recno = valor("select recno from os where numero='OR-00000098/a0'");
  const SessaoMovimento s = sessao({"orcamentover"});
  p.roteiro.janela({comoJanela<TEstoqueSaida>([&](TEstoqueSaida* t) {
                      ASSERT_TRUE(t->BtOrvanta->isVisible() && t->BtOrvanta->isEnabled());
                      clica(t->BtOrvanta);
                      EXPECT_EQ(abertas, QStringList{"Est=OR-00000098/a0[" + recno + "]|JOSE"});
                      EXPECT_TRUE(t->isMinimized());
                      t->SetWindowState(wsNormal);
                      t->activateWindow();
                      QCoreApplication::processEvents();
                      t->PnImprimir->setVisible(true);
                      ASSERT_TRUE(t->BtKit->isVisible() && t->BtKit->isEnabled());
                      clica(t->BtKit);  // the kit window, left with Esc
                      EXPECT_FALSE(t->PnImprimir->isVisible());
                    }),
                    tecla(Qt::Key_Escape), saiDoMovimento(p.roteiro)});
  AbreMovimentoEstoqueModal(pr, nullptr, &s);
  DefineAbreAtividadeVinculada({});
}

// A purchase's item of 1 whose quantity the clerk types over to 3, then opens
// the serial window from its button. Closing with every serial launched stores
// the item as typed (through its posting: the stock follows) and marks it "G";
// aborting the launch deletes the serials launched and cancels the item's
// edit, which stays at 1 as stored.
TEST_F(LateraisTelaTest, SerialDoItemEmEdicaoGravaOuCancelaOItemAoFechar) {
  const struct {
    const char* nome;
    bool aborta;
    const char *qtde, *converte, *seriais, *saldo;
  } casos[] = {
      {"todos lançados", false, "3", "G", "S1|S2|S3", "12"},
      // The purchase's serial deleted marks the item by what it now lacks.
      {"lançamento abortado", true, "1", "R", "", "10"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const char* t : {"venda", "vendadet", "serie", "seriecp", "unidade"})
      p.executa(QStringLiteral("delete from ") + t);
    p.executa("insert into unidade (descricao,unidade,relacao) values ('UN','UN',1)");
    p.executa("update estoque set saldo=10 where empresa='LOJA' and codigo='A'");
    cabecalho("venda", "CP-00000001/a0", "2", "FORNEC", 30, "data=curdate()");
    item("vendadet", "CP-00000001/a0", "A", 30, "2");
    p.executa("update vendadet set unidade='UN'");
    p.roteiro.limpa();
    TEstoqueSaida tela(sessao({"compraver", "compraalterar", "compravalor", "compranumeroserie"}));
    tela.Show();
    ASSERT_EQ(tela.CbTipo->currentText(), "Compra");
    tela.DbgVendaDetalhe->setFocus();
    tela.FocaCampo("DbgVendaDetalhe", "qtde");
    digita("3")(&tela);
    tecla(Qt::Key_Return)(&tela);
    ASSERT_EQ(tela.Arq->Itens().State(), dsEdit);
    ASSERT_EQ(tela.Arq->Itens().FieldByName("qtde")->AsFloat(), 3);
    if (c.aborta) {
      p.roteiro.responde(QStringLiteral("SIM"));
      p.roteiro.janela({pressiona(QStringLiteral("BtIncluir")), digita(QStringLiteral("S1")),
                        pressiona(QStringLiteral("BtGravar")),
                        comoJanela<TLancSeriais>([](TLancSeriais* j) { EXPECT_EQ(j->QtResta->text(), "2"); }),
                        tecla(Qt::Key_Escape)});
    } else {
      p.roteiro.janela({pressiona(QStringLiteral("BtIncluir")), digita(QStringLiteral("S1")), tecla(Qt::Key_Return),
                        digita(QStringLiteral("S2")), tecla(Qt::Key_Return), digita(QStringLiteral("S3")),
                        pressiona(QStringLiteral("SaidaGeral"))});
    }
    ASSERT_TRUE(tela.BtSerie->isVisible() && tela.BtSerie->isEnabled());
    clica(tela.BtSerie);
    // Only the question of the abort: the item stored with no refusal.
    const QStringList textos = p.roteiro.textos();
    ASSERT_EQ(textos.size(), c.aborta ? 1 : 0) << textos.join(u'|').toStdString();
    if (c.aborta) EXPECT_TRUE(textos[0].endsWith("ainda existem seriais a serem lançados, deseja abortar o lançamento?"));
    EXPECT_EQ(tela.Arq->Itens().State(), dsBrowse);
    EXPECT_EQ(tela.Arq->Itens().FieldByName("qtde")->AsString(), c.qtde);
    EXPECT_EQ(valor("select qtde+0e0 from vendadet"), c.qtde);
    EXPECT_EQ(valor("select coalesce(converte,'') from vendadet"), c.converte);
    EXPECT_EQ(p.linhas("select codigobarra from seriecp order by codigobarra").join(u'|'), c.seriais);
    EXPECT_EQ(p.linhas("select codigobarra from serie order by codigobarra").join(u'|'), c.seriais);
    EXPECT_EQ(valor("select saldo+0e0 from estoque where empresa='LOJA' and codigo='A'"), c.saldo);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
}

TEST_F(LateraisTelaTest, BotoesDaCompraAbremAsJanelas) {
  TFrmIcones icones;
  icones.CriarSubPasta();
  icones.CriarIcones();
  cabecalho("venda", "CP-00000001/a0", "2", "FORNEC", 30, "data=curdate()");
  item("vendadet", "CP-00000001/a0", "A", 30, "2");
  PresetsMovimento pr;
  pr.Documento = QStringLiteral("CP-00000001/a0");
  pr.Tipos = QStringList{QStringLiteral("Compra")};
  pr.Modelo = QStringLiteral("Compra");
  QStringList abertas;
  const auto anota = [&](QObject* j) {
    abertas << j->objectName();
    EXPECT_EQ(QApplication::activeModalWidget(), j);
  };
  // A double click on the purchase item's sale price.
  const auto duploNoPreco = [](TEstoqueSaida* t) {
    const QList<TColumn*> cols = t->DbgVendaDetalhe->ColunasVisiveis();
    for (int i = 0; i < cols.size(); ++i)
      if (cols[i]->FieldName().compare(QStringLiteral("precovenda"), Qt::CaseInsensitive) == 0)
        t->DbgVendaDetalhe->SetSelectedIndex(i);
    ASSERT_TRUE(t->DbgVendaDetalhe->SelectedField());
    kv::Eventos(t->DbgVendaDetalhe)->OnDblClick(t->DbgVendaDetalhe);
  };
  SessaoMovimento s = sessao({"compraver", "compraverprecovenda"});
  s.Config.VisivelPrecoVenda = true;
  p.roteiro.janela({comoJanela<TEstoqueSaida>([&](TEstoqueSaida* t) {
                      ASSERT_TRUE(t->BtImposto->isVisible() && t->BtImposto->isEnabled());
                      ASSERT_TRUE(t->BtPisCofins->isVisible() && t->BtPisCofins->isEnabled());
                      clica(t->BtImposto);
                      p.roteiro.respondeContagem();  // closing without a PIS code
                      clica(t->BtPisCofins);
                      clica(t->ImDespesaImportacao);
                      duploNoPreco(t);
                      ASSERT_TRUE(t->BtTransfere->isVisible() && t->BtTransfere->isEnabled());
                      clica(t->BtTransfere);
                      // A document linked to an existing one is not transferred again.
                      p.executa("update venda set placa='CP-00000001/a0' where numero='CP-00000001/a0'");
                      clica(t->BtTransfere);
                      EXPECT_EQ(QApplication::activeModalWidget(), t);
                    }),
                    saiDoMovimento(p.roteiro)});
  for (int i = 0; i < 5; ++i) p.roteiro.janela({anota, tecla(Qt::Key_Escape)});
  AbreMovimentoEstoqueModal(pr, nullptr, &s);
  EXPECT_EQ(abertas, (QStringList{"EstoqueMovimentoImposto", "FormDetalheItem", "EstoqueMovimentoImportacao",
                                  "EstoqueAlterarPreco", "EstoqueMovimentoTransferencia"}));
  EXPECT_EQ(p.roteiro.textos().value(p.roteiro.textos().size() - 2),
            "ana, este movimento já esta vinculado a outro movimento = CP-00000001/a0 !!!");
  // Without the right to the purchase's sale price the window does not open.
  p.roteiro.limpa();
  const SessaoMovimento semDireito = sessao({"compraver"});
  p.roteiro.janela({comoJanela<TEstoqueSaida>([&](TEstoqueSaida* t) { duploNoPreco(t); }), saiDoMovimento(p.roteiro)});
  AbreMovimentoEstoqueModal(pr, nullptr, &semDireito);
  EXPECT_EQ(p.roteiro.textos(), (QStringList{"ana você não tem direito a alterar preço de venda !!!",
                                             "ana, deseja sair do módulo de movimentação de estoque ?"}));
}

// The header's freight is shared among the items the purchase holds: no line
// that does not count in it is part of the total it is shared over, neither a
// removed one (kind R) nor one given back in an exchange (kind X, or its detail
// marked "[Troca]"). 50,00 of freight on the item of 30,00 left alone is all of
// it, where each such line of 60,00 took its share and the item was costed
// with less.
TEST_F(LateraisTelaTest, ImpostosRateiamSoOsItensDaCompra) {
  cabecalho("venda", "CP-00000001/a0", "2", "FORNEC", 30, "data=curdate(),frete=50");
  item("vendadet", "CP-00000001/a0", "A", 30, "2");
  item("vendadet", "CP-00000001/a0", "B", 60, "R");
  item("vendadet", "CP-00000001/a0", "C", 60, "X");
  item("vendadet", "CP-00000001/a0", "D", 60, "2");
  p.executa("update vendadet set detalhada='[Troca] Produto D' where codigo='D'");
  PresetsMovimento pr;
  pr.Documento = QStringLiteral("CP-00000001/a0");
  pr.Tipos = QStringList{QStringLiteral("Compra")};
  pr.Modelo = QStringLiteral("Compra");
  SessaoMovimento s = sessao({"compraver"});
  // The freight the window shows on each item, and the one it stores: a line
  // given back takes none of it, where it took twice the freight (60,00 over a
  // total of 30,00).
  const struct {
    const char *codigo, *mostrado, *gravado;
  } casos[] = {{"A", "50,0000", "50"}, {"C", "0,0000", "0"}, {"D", "0,0000", "0"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    QString frete;
    p.roteiro.limpa();
    p.roteiro.janela({comoJanela<TEstoqueSaida>([&](TEstoqueSaida* t) {
                        TZQuery& it = t->Arq->Itens();
                        for (it.First(); !it.Eof() && it.FieldByName("codigo")->AsString() != c.codigo; it.Next()) {
                        }
                        ASSERT_EQ(it.FieldByName("codigo")->AsString(), c.codigo);
                        clica(t->BtImposto);
                      }),
                      saiDoMovimento(p.roteiro)});
    p.roteiro.janela({comoJanela<TEstoqueMovimentoImposto>([&](TEstoqueMovimentoImposto* j) {
                        if (auto* e = j->findChild<QLineEdit*>(QStringLiteral("Db_imp_frete"))) frete = e->text();
                      }),
                      tecla(Qt::Key_Escape)});
    AbreMovimentoEstoqueModal(pr, nullptr, &s);
    EXPECT_EQ(frete, c.mostrado);
    EXPECT_EQ(valor(QString("select cast(coalesce(imp_frete,0) as double) from vendadet where codigo='%1'").arg(c.codigo)),
              c.gravado);
  }
}

// The cost window's Gravar after another workstation took the item from 10 to
// 20 units: the user is told, nothing is written (the product's cost stays as
// the opening set it on 10 units) and the window closes (no key closes it
// here).
TEST_F(LateraisTelaTest, ImpostosGravarDeItemAlteradoEmOutraEstacao) {
  const auto [cab, item] = compraDeDezA();
  p.executa("update venda set data=curdate() where recno=" + cab);
  PresetsMovimento pr;
  pr.Documento = QStringLiteral("CP-00000001/a0");
  pr.Tipos = QStringList{QStringLiteral("Compra")};
  pr.Modelo = QStringLiteral("Compra");
  SessaoMovimento s = sessao({"compraver"});
  QString custo;
  p.roteiro.janela({comoJanela<TEstoqueSaida>([&](TEstoqueSaida* t) { clica(t->BtImposto); }),
                    saiDoMovimento(p.roteiro)});
  p.roteiro.janela({comoJanela<TEstoqueMovimentoImposto>([&](TEstoqueMovimentoImposto* j) {
    custo = valor("select cast(precocusto as double) from estoque where empresa='LOJA' and codigo='A'");
    p.executa("update vendadet set qtde=20,total=200 where recno=" + item);
    clica(j->BtGravar);
  })});
  AbreMovimentoEstoqueModal(pr, nullptr, &s);
  EXPECT_TRUE(p.roteiro.textos().contains(
      "ana, o ítem foi alterado em outra estação depois que a janela o leu (quantidade 20, total 200,00), os custos "
      "rateados sobre ele ficariam errados, nada foi gravado !!!"))
      << p.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(valor("select cast(precocusto as double) from estoque where empresa='LOJA' and codigo='A'"), custo);
}

TEST_F(LateraisTelaTest, TransferenciaPelaJanela) {
  p.executa("insert into cliente (fantasia) values ('FILIAL CLIENTE')");
  p.executa("update configgeral set TrEmpOri1='LOJA',TrEmpDes1='FILIAL',TrNat1='5152'");
  const QString recno = cabecalho("venda", "VN-00000001/a0", "1", "FILIAL CLIENTE", 60, "data=curdate()");
  item("vendadet", "VN-00000001/a0", "A", 60);
  SessaoMovimento s = sessao({"vendaver"});
  s.EmpresasGrupo = QStringList{"LOJA", "FILIAL"};
  TEstoqueMovimentoTransferencia w(s);
  p.roteiro.janela({comoJanela<TEstoqueMovimentoTransferencia>(ativa<TEstoqueMovimentoTransferencia>(
                        [&](TEstoqueMovimentoTransferencia* j) {
                          EXPECT_FALSE(j->CbEmpresaEntrada->isVisible());
                          j->CbEmpresaTransfere->setFocus();
                        })),
                    tecla(Qt::Key_Down),
                    comoJanela<TEstoqueMovimentoTransferencia>([&](TEstoqueMovimentoTransferencia* j) {
                      EXPECT_EQ(j->CbEmpresaTransfere->currentText(), "FILIAL");
                      EXPECT_EQ(j->CfopTransfere->text(), "5152");
                      EXPECT_TRUE(j->CfopTransfere->isReadOnly());
                      j->CbEmpresaTransfere->setCurrentIndex(0);  // no pair: emptied and open
                      EXPECT_TRUE(j->CfopTransfere->text().isEmpty());
                      EXPECT_FALSE(j->CfopTransfere->isReadOnly());
                      j->CbEmpresaTransfere->setCurrentText("FILIAL");
                    }),
                    pressiona(QStringLiteral("BtSiga"))});
  w.MostraTransferencia(QStringLiteral("Venda"), "LOJA", recno);
  ASSERT_FALSE(w.Resultado.Numero.isEmpty()) << p.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(p.roteiro.textos().last(),
            "Transferência Efetivada com Sucesso entrada interna gerada com número (" + w.Resultado.Numero + ")");
  EXPECT_EQ(valor("select concat(cast(saldo as double)) from estoque where empresa='FILIAL'"), "1");
}

// A nature typed that the natures' table does not hold is refused on the
// field, nothing written; the list's own code goes through.
TEST_F(LateraisTelaTest, TransferenciaRecusaNaturezaQueATabelaNaoTem) {
  const QString recno = vendaATransferir("('5152','Transferencia')");
  SessaoMovimento s = sessaoDoGrupo();
  TEstoqueMovimentoTransferencia w(s);
  const auto natureza = [&](const char* Codigo) {
    return comoJanela<TEstoqueMovimentoTransferencia>([=](TEstoqueMovimentoTransferencia* j) {
      j->CbEmpresaTransfere->setCurrentText("FILIAL");
      ASSERT_FALSE(j->CfopTransfere->isReadOnly());
      j->CfopTransfere->clear();
      QTest::keyClicks(j->CfopTransfere, QString::fromLatin1(Codigo));
      if (F3ComboSql) F3ComboSql->Close();
    });
  };
  p.roteiro.janela({comoJanela<TEstoqueMovimentoTransferencia>(ativa<TEstoqueMovimentoTransferencia>(
                        [&](TEstoqueMovimentoTransferencia*) {})),
                    natureza("5153"), pressiona(QStringLiteral("BtSiga")),
                    comoJanela<TEstoqueMovimentoTransferencia>([&](TEstoqueMovimentoTransferencia* j) {
                      EXPECT_EQ(p.roteiro.textos().value(0), "ana, Natureza da Operação não existe, verifique !!!");
                      EXPECT_TRUE(j->Resultado.Numero.isEmpty());
                      EXPECT_EQ(valor("select count(*) from venda"), "1");
                    }),
                    natureza("5152"), pressiona(QStringLiteral("BtSiga"))});
  w.MostraTransferencia(QStringLiteral("Venda"), "LOJA", recno);
  ASSERT_FALSE(w.Resultado.Numero.isEmpty()) << p.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(valor("select natureza from venda where numero='" + w.Resultado.Numero + "'"), "5152");
  if (F3ComboSql) F3ComboSql->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Enter walks the window's fields; an open nature drops the natures' list,
// whose choice fills it and moves on; keys restart the idle timer.
TEST_F(LateraisTelaTest, TransferenciaEnterAvancaEListaDasNaturezas) {
  const QString recno = vendaATransferir("('5152','Transferencia'),('5949','Outras')");
  SessaoMovimento s = sessaoDoGrupo();
  TEstoqueMovimentoTransferencia w(s);
  int reinicios = 0;
  kv::defineReinicioOcioso([&] { ++reinicios; });
  struct Volta {
    ~Volta() { kv::defineReinicioOcioso({}); }
  } volta;
  p.roteiro.janela({comoJanela<TEstoqueMovimentoTransferencia>(ativa<TEstoqueMovimentoTransferencia>(
                        [&](TEstoqueMovimentoTransferencia* j) {
                          j->CbEmpresaTransfere->setCurrentText("FILIAL");
                          j->CbEmpresaTransfere->setFocus();
                          reinicios = 0;
                          teclaEm(j->CbEmpresaTransfere, Qt::Key_Shift);
                          EXPECT_GE(reinicios, 1);  // keys keep the idle timer from running out
                          teclaEm(j->CbEmpresaTransfere, Qt::Key_Return);
                          EXPECT_EQ(QApplication::focusWidget(), j->EdClienteSaida);
                          teclaEm(j->EdClienteSaida, Qt::Key_Return);
                          QCoreApplication::processEvents();
                          EXPECT_EQ(j->Resultado.Numero, "");  // Enter in a field never transfers
                          ASSERT_NE(F3ComboSql, nullptr);
                          ASSERT_TRUE(F3ComboSql->isVisible());
                          QTest::keyClicks(F3ComboSql->EditF2, "5949");
                          teclaEm(F3ComboSql->EditF2, Qt::Key_Return);
                          QCoreApplication::processEvents();
                          EXPECT_EQ(j->CfopTransfere->text(), "5949");
                          EXPECT_NE(QApplication::focusWidget(), j->CfopTransfere);
                        })),
                    tecla(Qt::Key_Escape)});
  w.MostraTransferencia(QStringLiteral("Venda"), "LOJA", recno);
  EXPECT_TRUE(w.Resultado.Numero.isEmpty());
  EXPECT_EQ(valor("select count(*) from venda"), "1");
  if (F3ComboSql) F3ComboSql->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(LateraisTelaTest, PisCofinsComPaginaIcms) {
  p.executa("insert into tribpiscofins (codigo,descricao,aliquotapis,aliquotacofins) values ('01','Tributavel',1.65,7.6)");
  cabecalho("venda", "VN-00000001/a0", "1", "JOSE", 100, "nf='000123'");
  item("vendadet", "VN-00000001/a0", "A", 100);
  const QString recno = valor("select max(recno) from vendadet");
  SessaoMovimento s = sessao();
  s.Config.editarbaseeicms = true;
  TFormDetalheItem w(s);
  p.roteiro.janela({comoJanela<TFormDetalheItem>(ativa<TFormDetalheItem>([&](TFormDetalheItem* j) {
                      EXPECT_TRUE(j->PgDetalhe->isTabVisible(j->PgDetalhe->indexOf(j->TabSheet2)));
                      j->DBEditpiscst->setFocus();
                    })),
                    digita(QStringLiteral("01")), tecla(Qt::Key_Return),
                    comoJanela<TFormDetalheItem>([&](TFormDetalheItem* j) {
                      EXPECT_EQ(j->CbTipoPis->currentText(), "Percentual");
                      EXPECT_EQ(j->DbBasePis->text(), "100,00");
                      EXPECT_EQ(j->DbTotalPis->text(), "1,65");
                      EXPECT_EQ(j->LbDescricaoPis->text(), "Tributavel");
                      j->DBEpisstvpis->setFocus();
                    }),
                    tecla(Qt::Key_Return),
                    comoJanela<TFormDetalheItem>([&](TFormDetalheItem* j) {
                      EXPECT_EQ(j->PgDetalhe->currentWidget(), j->TabCofins);
                      EXPECT_TRUE(j->DBEditcofcst->hasFocus());
                    }),
                    digita(QStringLiteral("01")), tecla(Qt::Key_Return),
                    comoJanela<TFormDetalheItem>([&](TFormDetalheItem* j) {
                      j->PgDetalhe->setCurrentWidget(j->TabSheet2);
                      j->DBTotalValorIcms->setFocus();
                      j->DBTotalValorIcms->selectAll();
                    }),
                    digita(QStringLiteral("7,5")), tecla(Qt::Key_Return),
                    [&](QObject*) { p.roteiro.respondeContagem(); }, pressiona(QStringLiteral("BtSalvar")),
                    tecla(Qt::Key_Escape)});
  ASSERT_TRUE(w.CarregarDetalhe(recno, "1", "Produto A", QString()));
  EXPECT_EQ(valor("select concat_ws('|',piscst,tipodecalculopis,cast(pisvpis as double),cofcst,cast(cofvcofins as double),"
                  "cast(valoricms as double),useraltbasereg) from vendadet"),
            "01|Percentual|1.65|01|7.6|7.5|S");
  EXPECT_EQ(valor("select coalesce(useraltbasereg,'') from venda"), "");
  EXPECT_TRUE(p.roteiro.textos().first().startsWith("ana, alterando manualmente o sistema não fará mais"));

  // An authorised note: read-only; closing with an empty code drops the changes.
  p.roteiro.limpa();
  p.executa("insert into danfe (empresa,numero,notafiscal,danfe,autorizacao) values ('LOJA','VN-00000001/a0','000123','35X','Autorizado')");
  p.executa("update vendadet set piscst='' ");
  TFormDetalheItem w2(s);
  p.roteiro.janela({comoJanela<TFormDetalheItem>([&](TFormDetalheItem* j) {
                      ASSERT_TRUE(j->Documento());
                      EXPECT_TRUE(j->Documento()->NotaFechada());
                      EXPECT_TRUE(j->DBTotalValorIcms->isReadOnly());
                      EXPECT_TRUE(j->DbCabIcms->isReadOnly());
                    }),
                    tecla(Qt::Key_Escape)});
  w2.CarregarDetalhe(recno, "1", "Produto A", QString());
  s.Config.editarbaseeicms = false;
  TFormDetalheItem w3(s);
  p.roteiro.janela({comoJanela<TFormDetalheItem>([&](TFormDetalheItem* j) {
                      EXPECT_FALSE(j->PgDetalhe->isTabVisible(j->PgDetalhe->indexOf(j->TabSheet2)));
                      j->DbTotalCofins->setFocus();
                      j->DbTotalCofins->selectAll();
                    }),
                    digita(QStringLiteral("9")), tecla(Qt::Key_Return), [&](QObject*) { p.roteiro.respondeContagem(); },
                    tecla(Qt::Key_Escape)});
  w3.CarregarDetalhe(recno, "1", "Produto A", QString());
  EXPECT_TRUE(p.roteiro.textos().contains("ana código do Pis não pode ficar em branco esses dados adicionais da nota "
                                          "serão descartados !!!"))
      << p.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(valor("select cast(cofvcofins as double) from vendadet"), "7.6");
}

// The codes typed for an item of the store take the store's own rates, not
// those of another store's row of the same code written before it.
TEST_F(LateraisTelaTest, PisCofinsDigitadoTomaALinhaDaEmpresaDoItem) {
  p.executa("insert into tribpiscofins (empresa,codigo,descricao,aliquotapis,aliquotacofins) values "
            "('MATRIZ','01','Cumulativo',0.65,3),('LOJA','01','Não cumulativo',1.65,7.6)");
  cabecalho("venda", "VN-00000001/a0", "1", "JOSE", 100);
  item("vendadet", "VN-00000001/a0", "A", 100);
  const QString recno = valor("select max(recno) from vendadet");
  TFormDetalheItem w(sessao());
  p.roteiro.janela({comoJanela<TFormDetalheItem>(ativa<TFormDetalheItem>([&](TFormDetalheItem* j) {
                      j->DBEditpiscst->setFocus();
                    })),
                    digita(QStringLiteral("01")), tecla(Qt::Key_Return),
                    comoJanela<TFormDetalheItem>([&](TFormDetalheItem* j) {
                      EXPECT_EQ(j->LbDescricaoPis->text(), QString::fromUtf8("Não cumulativo"));
                      EXPECT_EQ(j->DbTotalPis->text(), "1,65");
                      j->DBEditcofcst->setFocus();
                    }),
                    digita(QStringLiteral("01")), tecla(Qt::Key_Return),
                    comoJanela<TFormDetalheItem>([&](TFormDetalheItem* j) {
                      EXPECT_EQ(j->DbTotalCofins->text(), "7,60");
                    }),
                    pressiona(QStringLiteral("BtSalvar")), tecla(Qt::Key_Escape)});
  ASSERT_TRUE(w.CarregarDetalhe(recno, "1", "Produto A", QString()));
  EXPECT_EQ(valor("select concat_ws('|',piscst,cast(pisppis as double),cast(pisvpis as double),cofcst,"
                  "cast(cofpcofins as double),cast(cofvcofins as double)) from vendadet"),
            "01|1.65|1.65|01|7.6|7.6");
}

// "Gravar" with the item's PIS and the note's ICMS typed: declining the note's
// question drops only the note's values, the item is saved as typed and the
// note keeps its automatic ICMS; a code missing from the table stops the save
// before that question is asked.
TEST_F(LateraisTelaTest, PisCofinsRecusaDaNotaGravaOItem) {
  p.executa("insert into tribpiscofins (codigo,descricao) values ('01','Tributavel')");
  cabecalho("venda", "VN-00000003/a0", "1", "JOSE", 100, "valoricms=12");
  item("vendadet", "VN-00000003/a0", "A", 100);
  p.executa("update vendadet set piscst='01',cofcst='01'");
  const QString recno = valor("select max(recno) from vendadet");
  SessaoMovimento s = sessao();
  s.Config.editarbaseeicms = true;
  const auto digitaEm = [](QLineEdit* e, const char* t) {
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, QString::fromLatin1(t));
  };
  TFormDetalheItem w(s);
  p.roteiro.janela({comoJanela<TFormDetalheItem>(ativa<TFormDetalheItem>([&](TFormDetalheItem* j) {
                      digitaEm(j->DbTotalPis, "2,5");
                      j->PgDetalhe->setCurrentWidget(j->TabSheet2);
                      digitaEm(j->DbCabIcms, "9");
                      p.roteiro.responde("NAO");
                    })),
                    pressiona(QStringLiteral("BtSalvar")),
                    comoJanela<TFormDetalheItem>([&](TFormDetalheItem* j) {
                      EXPECT_EQ(valor("select cast(pisvpis as double) from vendadet"), "2.5");
                      EXPECT_EQ(j->DbCabIcms->text(), "12,00");
                    }),
                    tecla(Qt::Key_Escape)});
  ASSERT_TRUE(w.CarregarDetalhe(recno, "1", "Produto A", QString()));
  EXPECT_EQ(valor("select cast(pisvpis as double) from vendadet"), "2.5");
  EXPECT_EQ(valor("select concat(cast(valoricms as double),'/',coalesce(useraltbasereg,'')) from venda"), "12/");
  EXPECT_TRUE(p.roteiro.textos().contains("ana, alterando manualmente o sistema não fará mais o cáclculo automático "
                                          "de ICMS e ICMS-ST para o total da nota, deseja alterar continuar ?"))
      << p.roteiro.textos().join('|').toStdString();
  EXPECT_FALSE(p.roteiro.textos().contains("ana houve modificações que não foram salvas deseja salvar?"));

  // An unknown COFINS code: refused, no question about the note, nothing saved.
  p.roteiro.limpa();
  p.executa("update vendadet set cofcst='98'");
  TFormDetalheItem w2(s);
  p.roteiro.janela({comoJanela<TFormDetalheItem>(ativa<TFormDetalheItem>([&](TFormDetalheItem* j) {
                      digitaEm(j->DbTotalPis, "3");
                      j->PgDetalhe->setCurrentWidget(j->TabSheet2);
                      digitaEm(j->DbCabIcms, "9");
                    })),
                    pressiona(QStringLiteral("BtSalvar")),
                    comoJanela<TFormDetalheItem>([&](TFormDetalheItem* j) {
                      EXPECT_EQ(j->PgDetalhe->currentWidget(), j->TabCofins);
                      p.roteiro.responde("NAO");
                    }),
                    tecla(Qt::Key_Escape)});
  w2.CarregarDetalhe(recno, "1", "Produto A", QString());
  EXPECT_EQ(p.roteiro.textos().value(0), "ana, código tributário cofins [ 98 ] não encontrado na tabela, operação abortada!")
      << p.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(valor("select concat(cast(pisvpis as double),'/',cast(v.valoricms as double)) from vendadet, venda v"),
            "2.5/12");
}

// Only the note's ICMS typed on an item without PIS and COFINS codes: Gravar
// saves the note (its question answered), the item is not saved and its codes
// are not asked for, where the save was refused for the item's blank PIS code
// and the note's values could not be saved at all.
TEST_F(LateraisTelaTest, PisCofinsSoDaNotaNaoPedeOsCodigosDoItem) {
  const QString recno = vendaDeUmItem("VN-00000003/a0", "valoricms=12");
  TFormDetalheItem w(sessaoIcms());
  p.roteiro.janela({comoJanela<TFormDetalheItem>(ativa<TFormDetalheItem>([&](TFormDetalheItem* j) {
                      j->PgDetalhe->setCurrentWidget(j->TabSheet2);
                      j->DbCabIcms->setFocus();
                      j->DbCabIcms->selectAll();
                      QTest::keyClicks(j->DbCabIcms, QStringLiteral("9"));
                      p.roteiro.responde("SIM");
                      p.roteiro.respondeContagem();  // closing without a PIS code
                    })),
                    pressiona(QStringLiteral("BtSalvar")), tecla(Qt::Key_Escape)});
  ASSERT_TRUE(w.CarregarDetalhe(recno, "1", "Produto A", QString()));
  EXPECT_FALSE(p.roteiro.textos().contains("ana, código tributário Pis [  ] não encontrado na tabela, operação abortada!"))
      << p.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(valor("select concat(cast(valoricms as double),'/',coalesce(useraltbasereg,'')) from venda"), "9/S");
  EXPECT_EQ(valor("select coalesce(useraltbasereg,'') from vendadet"), "");
}

// The PIS/COFINS button on a document listed from history is refused and
// opens nothing: the history item's recno names another document's live item
// (here an item of VN-00000001 of the same recno), whose taxes the window
// would have shown and saved.
TEST_F(LateraisTelaTest, PisCofinsNoHistoricoNaoAbre) {
  cabecalho("venda", "VN-00000001/a0", "1", "JOSE", 100, "data=curdate()");
  item("vendadet", "VN-00000001/a0", "A", 100);
  const QString vivo = valor("select max(recno) from vendadet");
  cabecalho("movihst", "VN-00000003/a0", "1", "ANTIGO", 30, "data='2020-01-01'");
  p.executa("insert into dethst (recno,empresa,numero,codigo,descricao,qtde,precovenda,total,tipo) values (" + vivo +
            ",'LOJA','VN-00000003/a0','A','Produto A',1,30,30,'1')");
  TEstoqueSaida tela(sessao({"vendaver", "vendaretroativo"}));
  tela.Show();
  tela.activateWindow();
  HistoricoClick(tela);
  ASSERT_TRUE(tela.Movimento.Historico);
  ASSERT_TRUE(tela.Arq->Venda.Locate("numero", "VN-00000003/a0"));
  tela.Arq->ScrollVenda();
  ASSERT_EQ(tela.Arq->Itens().FieldByName("recno")->AsString(), vivo);
  // No window is scripted: one opening fails the test.
  clica(tela.BtPisCofins);
  EXPECT_EQ(p.roteiro.textos().value(0), "ana não é permitido alterar histórico !!!")
      << p.roteiro.textos().join('|').toStdString();
  p.roteiro.limpa();
}

// The purchase's tax window and the import expenses on a document listed
// from history are refused and open nothing: the history rows' recnos name a
// live purchase's item and header (CP-00000001/a0), whose expense shares and
// product cost the tax window wrote as it opened, and whose expenses the other
// window edited. A quotation's header (in os) names a venda row just as well.
TEST_F(LateraisTelaTest, ImpostoEDespesasNoHistoricoENaOsNaoAbrem) {
  const auto [cabVivo, vivo] = compraDeDezA();
  p.executa("update venda set data=curdate() where recno=" + cabVivo);
  cabecalho("movihst", "CP-00000009/a0", "2", "ANTIGO", 30, "data='2020-01-01',recno=" + cabVivo);
  p.executa("insert into dethst (recno,empresa,numero,codigo,descricao,qtde,precovenda,total,tipo) values (" + vivo +
            ",'LOJA','CP-00000009/a0','A','Produto A',1,30,30,'2')");
  cabecalho("os", "OR-00000009/a0", "3", "JOSE", 30, "data=curdate(),recno=" + cabVivo);
  TEstoqueSaida tela(sessao({"compraver", "orcamentover"}));
  tela.Show();
  tela.activateWindow();
  tela.CbTipo->setCurrentIndex(tela.CbTipo->findText(QStringLiteral("Compra")));
  HistoricoClick(tela);
  ASSERT_TRUE(tela.Movimento.Historico);
  ASSERT_TRUE(tela.Arq->Venda.Locate("numero", "CP-00000009/a0"));
  tela.Arq->ScrollVenda();
  ASSERT_EQ(tela.Arq->Itens().FieldByName("recno")->AsString(), vivo);
  // No window is scripted: one opening fails the test.
  for (QWidget* b : {static_cast<QWidget*>(tela.BtImposto), static_cast<QWidget*>(tela.ImDespesaImportacao)}) {
    SCOPED_TRACE(b->objectName().toStdString());
    p.roteiro.limpa();
    clica(b);
    EXPECT_EQ(p.roteiro.textos(), QStringList{"ana não é permitido alterar histórico !!!"});
  }
  EXPECT_EQ(valor("select cast(coalesce(imp_frete,-1) as double) from vendadet where recno=" + vivo), "-1");
  EXPECT_EQ(valor("select cast(precocusto as double) from estoque where empresa='LOJA' and codigo='A'"), "18");
  AtivoClick(tela);
  tela.CbTipo->setCurrentIndex(tela.CbTipo->findText(QStringLiteral("Orçamento")));
  ASSERT_TRUE(tela.Arq->Venda.Locate("numero", "OR-00000009/a0"));
  ASSERT_EQ(tela.Arq->Venda.FieldByName("recno")->AsString(), cabVivo);
  p.roteiro.limpa();
  clica(tela.ImDespesaImportacao);
  EXPECT_EQ(p.roteiro.textos(), QStringList{"ana, este tipo de movimento não tem despesas de importação !!!"});
  p.roteiro.limpa();
}

// The note authorised after the window opened on it pending (its
// authorisation rewrote the item's ICMS to 12): the save is refused with the
// message naming it, the window shows the item as stored now, read-only and
// silver as a closed note is, nothing is written, nor asked again when the
// window closes.
TEST_F(LateraisTelaTest, PisCofinsNotaAutorizadaDepoisDeAbrir) {
  p.executa("insert into tribpiscofins (codigo,descricao,aliquotapis,aliquotacofins) values ('01','Tributavel',1.65,7.6)");
  cabecalho("venda", "VN-00000001/a0", "1", "JOSE", 100, "nf='000123'");
  item("vendadet", "VN-00000001/a0", "A", 100);
  p.executa("update vendadet set piscst='01',cofcst='01',valoricms=10");
  p.executa("insert into danfe (empresa,numero,notafiscal,danfe,autorizacao) values ('LOJA','VN-00000001/a0','000123','35X','')");
  const QString recno = valor("select max(recno) from vendadet");
  SessaoMovimento s = sessao();
  s.Config.editarbaseeicms = true;
  TFormDetalheItem w(s);
  p.roteiro.janela({comoJanela<TFormDetalheItem>(ativa<TFormDetalheItem>([&](TFormDetalheItem* j) {
                      ASSERT_FALSE(j->DBTotalValorIcms->isReadOnly());
                      j->PgDetalhe->setCurrentWidget(j->TabSheet2);
                      j->DBTotalValorIcms->setFocus();
                      j->DBTotalValorIcms->selectAll();
                    })),
                    digita(QStringLiteral("7,5")), tecla(Qt::Key_Return),
                    [&](QObject*) {
                      p.executa("update danfe set autorizacao='Autorizado'");
                      p.executa("update vendadet set valoricms=12");
                      p.roteiro.respondeContagem();
                    },
                    pressiona(QStringLiteral("BtSalvar")),
                    comoJanela<TFormDetalheItem>([&](TFormDetalheItem* j) {
                      EXPECT_EQ(j->DBTotalValorIcms->text(), "12,00");
                      EXPECT_TRUE(j->DBTotalValorIcms->isReadOnly());
                      EXPECT_TRUE(j->DBEditpiscst->isReadOnly());
                      EXPECT_FALSE(j->CbTipoPis->isEnabled());
                      QCoreApplication::processEvents();
                      EXPECT_EQ(j->DbAliqPis->grab().toImage().pixelColor(j->DbAliqPis->width() - 4, j->DbAliqPis->height() / 2).name(),
                                "#c0c0c0");
                    }),
                    tecla(Qt::Key_Escape)});
  ASSERT_TRUE(w.CarregarDetalhe(recno, "1", "Produto A", QString()));
  EXPECT_EQ(p.roteiro.textos().value(1), "ana, a nota fiscal [000123] deste movimento foi fechada em outra estação "
                                         "depois que a janela a leu (AUTORIZADO), os tributos do ítem e da nota ficam "
                                         "como estão, nada foi gravado !!!");
  EXPECT_EQ(p.roteiro.textos().size(), 2) << p.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(valor("select concat(cast(valoricms as double),'/',coalesce(useraltbasereg,'')) from vendadet"), "12/");
}

// The detail's edits as the clerk sees them: an open one white and light yellow
// while it has the focus, a closed one silver; the ICMS edits of an authorised
// note silver, and light yellow too while one has the focus.
TEST_F(LateraisTelaTest, PisCofinsCoresDosCampos) {
  cabecalho("venda", "VN-00000001/a0", "1", "JOSE", 100, "");
  item("vendadet", "VN-00000001/a0", "A", 100);
  p.executa("update vendadet set tipodecalculopis='Percentual',piscst='01',cofcst='01'");
  const QString recno = valor("select max(recno) from vendadet");
  SessaoMovimento s = sessao();
  s.Config.editarbaseeicms = true;
  // The colour of the edit's text area beside its text.
  const auto cor = [](QLineEdit* e) { return e->grab().toImage().pixelColor(e->width() - 4, e->height() / 2).name(); };
  const auto focado = [](QLineEdit* e) {
    e->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(e->hasFocus());
  };
  TFormDetalheItem w(s);
  p.roteiro.janela({comoJanela<TFormDetalheItem>(ativa<TFormDetalheItem>([&](TFormDetalheItem* j) {
                      // "Percentual": base and rate open, value per unit closed.
                      ASSERT_FALSE(j->DbValorPis->isEnabled());
                      EXPECT_EQ(cor(j->DbValorPis), "#c0c0c0");
                      EXPECT_EQ(cor(j->DbAliqPis), "#ffffff");
                      focado(j->DbAliqPis);
                      EXPECT_EQ(cor(j->DbAliqPis), "#ffff80");
                      focado(j->DbBasePis);
                      EXPECT_EQ(cor(j->DbAliqPis), "#ffffff");
                    })),
                    [&](QObject*) { p.roteiro.respondeContagem(); }, tecla(Qt::Key_Escape)});
  ASSERT_TRUE(w.CarregarDetalhe(recno, "1", "Produto A", QString()));

  p.executa("update venda set nf='000123'");
  p.executa("insert into danfe (empresa,numero,notafiscal,danfe,autorizacao) values ('LOJA','VN-00000001/a0','000123','35X','Autorizado')");
  TFormDetalheItem w2(s);
  p.roteiro.janela({comoJanela<TFormDetalheItem>(ativa<TFormDetalheItem>([&](TFormDetalheItem* j) {
                      j->PgDetalhe->setCurrentWidget(j->TabSheet2);
                      ASSERT_TRUE(j->DBTotalValorIcms->isReadOnly());
                      EXPECT_EQ(cor(j->DBTotalValorIcms), "#c0c0c0");
                      focado(j->DBTotalValorIcms);
                      EXPECT_EQ(cor(j->DBTotalValorIcms), "#ffff80");
                      focado(j->DBTotalValorBCIcms);
                      EXPECT_EQ(cor(j->DBTotalValorIcms), "#c0c0c0");
                    })),
                    tecla(Qt::Key_Escape)});
  w2.CarregarDetalhe(recno, "1", "Produto A", QString());
}

// Enter walks the detail's fields: to the next control on the PIS page, along
// the ICMS pages' own order across their two sub-pages and back.
TEST_F(LateraisTelaTest, PisCofinsEnterAvancaPelosCampos) {
  const QString recno = vendaDeUmItem("VN-00000001/a0", "");
  TFormDetalheItem w(sessaoIcms());
  p.roteiro.janela({comoJanela<TFormDetalheItem>(ativa<TFormDetalheItem>([&](TFormDetalheItem* j) {
                      j->DBEditpiscst->setFocus();
                      teclaEm(j->DBEditpiscst, Qt::Key_Return);
                      EXPECT_NE(QApplication::focusWidget(), j->DBEditpiscst);
                      EXPECT_TRUE(j->TabPis->isAncestorOf(QApplication::focusWidget()));
                      j->PgDetalhe->setCurrentWidget(j->TabSheet2);
                      j->DBTotalValorTotal->setFocus();
                      teclaEm(j->DBTotalValorTotal, Qt::Key_Return);
                      EXPECT_EQ(QApplication::focusWidget(), j->DBeServINSS);
                      EXPECT_TRUE(j->DBeServINSS->isVisible());
                      j->DbeServCsll->setFocus();
                      teclaEm(j->DbeServCsll, Qt::Key_Return);
                      EXPECT_EQ(QApplication::focusWidget(), j->DBTotalValorBCIcms);
                      EXPECT_TRUE(j->DBTotalValorBCIcms->isVisible());
                    })),
                    tecla(Qt::Key_Escape)});
  ASSERT_TRUE(w.CarregarDetalhe(recno, "1", "Produto A", QString()));
  EXPECT_EQ(valor("select coalesce(useraltbasereg,'') from vendadet"), "");
}

// "Atualizar Preço" of an item whose product another workstation deleted since
// the window read it writes no price and says so, where it told the price
// updated with no product row written; the window stays open.
TEST_F(LateraisTelaTest, AtualizarPrecoDeProdutoExcluidoEmOutraEstacao) {
  const auto [cab, item] = compraDeDezA();
  const SessaoMovimento s = sessao();
  TEstoqueMovimentoImposto w(s);
  p.roteiro.janela({comoJanela<TEstoqueMovimentoImposto>([&](TEstoqueMovimentoImposto* j) {
                      p.executa("delete from estoque where empresa='LOJA' and codigo='A'");
                      j->EdPrecoVenda->setFocus();
                      j->EdPrecoVenda->selectAll();
                    }),
                    digita(QStringLiteral("35")), pressiona(QStringLiteral("BtAtualizar")),
                    comoJanela<TEstoqueMovimentoImposto>([](TEstoqueMovimentoImposto* j) {
                      EXPECT_TRUE(j->isVisible());
                      EXPECT_EQ(j->DbPrecoVendaAtual->text(), "30,00");
                    }),
                    tecla(Qt::Key_Escape)});
  w.MostraImposto(item, cab, 100);
  EXPECT_EQ(p.roteiro.textos().last(), "ana, o produto [A] não está no cadastro do estoque da empresa [LOJA], foi "
                                       "excluído em outra estação: o preço não foi atualizado !!!");
  EXPECT_EQ(valor("select count(*) from estoque where empresa='LOJA' and codigo='A'"), "0");
}

// The rates are shown with two decimals but stored with more (a base reduction
// of 33,3333 %, an MVA of 46,5934567 %): going through their fields with Enter
// and saving keeps each rate as stored, and the product's cost is worked out on
// them, where each field left turned its rate into the two decimals shown
// (33,33 and 46,59) and the cost came out 48,376 instead of 48,378. A rate
// typed over the one shown is still taken.
TEST_F(LateraisTelaTest, ImpostosTaxasComMaisCasasPassandoPelosCampos) {
  const auto [cab, item] = compraDeDezA();
  p.executa("update vendadet set reducaobase=33.3333,mva=46.5934567 where recno=" + item);
  const SessaoMovimento s = sessao();
  const struct {
    const char* icms;  // typed over the field, or null to leave it
    const char *gravado, *custo;
  } casos[] = {{nullptr, "18/33.3333/46.5934567", "48.378"}, {"12", "12/33.3333/46.5934567", "46.578"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.icms ? c.icms : "-");
    p.executa("update vendadet set icms=18 where recno=" + item);
    p.roteiro.limpa();
    TEstoqueMovimentoImposto w(s);
    std::vector<RoteiroDialogos::Acao> passos{comoJanela<TEstoqueMovimentoImposto>(ativa<TEstoqueMovimentoImposto>(
        [](TEstoqueMovimentoImposto* j) {
          EXPECT_EQ(j->findChild<QLineEdit*>("Db_reducaobase")->text(), "33,33");
          j->Db_icms->setFocus();
          j->Db_icms->selectAll();
        }))};
    if (c.icms) passos.push_back(digita(QString::fromLatin1(c.icms)));
    for (int i = 0; i < 3; ++i) passos.push_back(tecla(Qt::Key_Return));
    passos.push_back(comoJanela<TEstoqueMovimentoImposto>([](TEstoqueMovimentoImposto* j) {
      EXPECT_EQ(QApplication::focusWidget(), j->findChild<QLineEdit*>("Db_iss"));
    }));
    passos.push_back(pressiona(QStringLiteral("BtGravar")));
    p.roteiro.janela(passos);
    ASSERT_TRUE(w.MostraImposto(item, cab, 100));
    EXPECT_EQ(valor("select concat(cast(icms as double),'/',cast(reducaobase as double),'/',cast(mva as double)) "
                    "from vendadet where recno=" + item),
              c.gravado);
    EXPECT_EQ(valor("select cast(precocusto as double) from estoque where empresa='LOJA' and codigo='A'"), c.custo);
  }
}

TEST_F(LateraisTelaTest, ComposicaoImportacaoEPrecos) {
  const auto [cab, item] = compraDeDezA();
  const SessaoMovimento s = sessao();
  // Esc writes nothing beyond the load.
  {
    TEstoqueMovimentoImposto w(s);
    p.roteiro.janela({comoJanela<TEstoqueMovimentoImposto>(ativa<TEstoqueMovimentoImposto>([](TEstoqueMovimentoImposto* j) {
                        EXPECT_EQ(j->DbLucroRs->text(), "5,60");  // 30 - (5.40 + 1.00 + 18)
                        EXPECT_EQ(j->DbPerRateio->text(), "10,00");
                        j->Db_icms->setFocus();
                        j->Db_icms->selectAll();
                      })),
                      digita(QStringLiteral("12")), tecla(Qt::Key_Return), tecla(Qt::Key_Escape)});
    ASSERT_TRUE(w.MostraImposto(item, cab, 100));
    EXPECT_EQ(valor("select cast(icms as double) from vendadet"), "18");
  }
  // "Atualizar Preço" writes both prices and keeps the window open; "Gravar" saves and closes.
  TEstoqueMovimentoImposto w(s);
  p.roteiro.janela({comoJanela<TEstoqueMovimentoImposto>([](TEstoqueMovimentoImposto* j) {
                      j->EdPrecoVenda->setFocus();
                      j->EdPrecoVenda->selectAll();
                    }),
                    digita(QStringLiteral("35")), pressiona(QStringLiteral("BtAtualizar")),
                    comoJanela<TEstoqueMovimentoImposto>([](TEstoqueMovimentoImposto* j) {
                      EXPECT_TRUE(j->isVisible());
                      EXPECT_EQ(j->DbPrecoVendaAtual->text(), "35,00");
                    }),
                    pressiona(QStringLiteral("BtGravar"))});
  w.MostraImposto(item, cab, 100);
  EXPECT_EQ(valor("select concat(cast(precovenda as double),'/',cast(precocusto as double)) from estoque where empresa='LOJA'"),
            "35/25.3");
  EXPECT_EQ(p.roteiro.textos().last(), "ana preço atualizado com sucesso.");

  // Import expenses: a hidden caption keeps its edit; saving twice writes once.
  TEstoqueMovimentoImportacao imp(s);
  p.roteiro.janela({comoJanela<TEstoqueMovimentoImportacao>(ativa<TEstoqueMovimentoImportacao>([](TEstoqueMovimentoImportacao* j) {
                      EXPECT_FALSE(j->LbImp03->isVisible());
                      EXPECT_TRUE(j->DbImp18->isVisible());
                      j->DbImp17->setFocus();
                      j->DbImp17->selectAll();
                    })),
                    digita(QStringLiteral("2,5")), pressiona(QStringLiteral("BtGravar")), pressiona(QStringLiteral("BtGravar")),
                    tecla(Qt::Key_Escape)});
  imp.MostraImportacao(cab);
  EXPECT_EQ(valor("select cast(imp_seguro as double) from venda"), "2.5");

  // The product's prices: only the sale price shown; Alt+G saves.
  SessaoMovimento sp = s;
  sp.Config.VisivelPrecoVenda = true;
  sp.Config.VisivelPrecoRevenda = true;  // without the right: hidden
  TEstoqueAlterarPreco pr(sp);
  p.roteiro.janela({comoJanela<TEstoqueAlterarPreco>(ativa<TEstoqueAlterarPreco>([](TEstoqueAlterarPreco* j) {
                      EXPECT_TRUE(j->PrecoVenda->isVisible());
                      EXPECT_FALSE(j->PrecoRevenda->isVisible());
                      EXPECT_TRUE(j->DbVenda->hasFocus());
                      j->DbVenda->selectAll();
                    })),
                    digita(QStringLiteral("40")), tecla(Qt::Key_G, Qt::AltModifier)});
  pr.Executar("LOJA", "A");
  EXPECT_EQ(valor("select cast(precovenda as double) from estoque where empresa='LOJA'"), "40");
  // Esc leaves without writing.
  TEstoqueAlterarPreco esc(sp);
  p.roteiro.janela({comoJanela<TEstoqueAlterarPreco>([](TEstoqueAlterarPreco* j) { j->DbVenda->selectAll(); }),
                    digita(QStringLiteral("99")), tecla(Qt::Key_Escape)});
  esc.Executar("LOJA", "A");
  EXPECT_EQ(valor("select cast(precovenda as double) from estoque where empresa='LOJA'"), "40");
}

// Keys in the import expenses and the product's prices keep the idle timer
// from running out.
TEST_F(LateraisTelaTest, DespesasEPrecosReiniciamOOcioso) {
  const QString cab = cabecalho("venda", "CP-00000001/a0", "2", "FORNEC", 100, "");
  const SessaoMovimento s = sessao();
  int reinicios = 0;
  kv::defineReinicioOcioso([&] { ++reinicios; });
  struct Volta {
    ~Volta() { kv::defineReinicioOcioso({}); }
  } volta;
  const auto tecla_ = [](QWidget* w) {
    QKeyEvent k(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    QApplication::sendEvent(w, &k);
  };
  TEstoqueMovimentoImportacao imp(s);
  p.roteiro.janela({comoJanela<TEstoqueMovimentoImportacao>([&](TEstoqueMovimentoImportacao* j) {
                      reinicios = 0;
                      tecla_(j->DbImp01);
                      EXPECT_GE(reinicios, 1);
                    }),
                    tecla(Qt::Key_Escape)});
  imp.MostraImportacao(cab);

  SessaoMovimento sp = s;
  sp.Config.VisivelPrecoVenda = true;
  TEstoqueAlterarPreco pr(sp);
  p.roteiro.janela({comoJanela<TEstoqueAlterarPreco>([&](TEstoqueAlterarPreco* j) {
                      reinicios = 0;
                      tecla_(j->DbVenda);
                      EXPECT_GE(reinicios, 1);
                    }),
                    tecla(Qt::Key_Escape)});
  pr.Executar("LOJA", "A");
}

TEST_F(LateraisTelaTest, UnirVendasPelaJanela) {
  clienteEUniaoDeVendas();
  for (const char* n : {"VN-1", "VN-2"}) {
    cabecalho("venda", n, "1", "JOSE", 20, "data='2026-01-10'");
    item("vendadet", n, "A", 20);
  }
  TNotaFiscalUnica w(sessao());
  w.CkJuntarProdutoIgual->setChecked(true);
  w.Show();
  w.activateWindow();
  // Entering the customer drops the customers' list; the choice fills it and
  // the start date comes next.
  w.EdUnirVendaFim->setFocus();
  QCoreApplication::processEvents();
  if (F3ComboSql) F3ComboSql->Close();
  w.EdUnirVendaCliente->setFocus();
  QCoreApplication::processEvents();
  ASSERT_NE(F3ComboSql, nullptr);
  ASSERT_TRUE(F3ComboSql->isVisible());
  // Esc closes the list and leaves the customer in the field, without the list
  // dropping again.
  teclaEm(F3ComboSql->EditF2, Qt::Key_Escape);
  QCoreApplication::processEvents();
  w.activateWindow();
  QCoreApplication::processEvents();
  EXPECT_TRUE(!F3ComboSql || !F3ComboSql->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), w.EdUnirVendaCliente);
  w.EdUnirVendaFim->setFocus();
  w.EdUnirVendaCliente->setFocus();
  QCoreApplication::processEvents();
  ASSERT_NE(F3ComboSql, nullptr);
  ASSERT_TRUE(F3ComboSql->isVisible());
  // The list is not strict: the customer is taken from the list itself.
  QTest::keyClicks(F3ComboSql->EditF2, "JO");
  teclaEm(F3ComboSql->EditF2, Qt::Key_Down);
  teclaEm(F3ComboSql->Lista, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(w.EdUnirVendaCliente->text(), "JOSE");
  EXPECT_EQ(QApplication::focusWidget(), w.EdUnirVendaInicio);
  w.EdUnirVendaInicio->setText("01/01/2026");
  w.EdUnirVendaFim->setText("31/01/2026");
  clica(w.BtUnirVendaCaptura);
  EXPECT_EQ(w.DbgUnirVenda->rowCount(), 2);
  EXPECT_FALSE(w.EdUnirVendaCliente->isEnabled());
  EXPECT_TRUE(w.BtUnirVendaSiga->isEnabled());
  clica(w.BtUnirVendaSiga);
  ASSERT_FALSE(w.UltimoPrePedido.isEmpty()) << p.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(valor("select concat(count(*),'/',cast(sum(qtde) as double)) from vendadet where numero='" + w.UltimoPrePedido + "'"),
            "1/2");
  EXPECT_TRUE(w.EdUnirVendaCliente->isEnabled());
  EXPECT_EQ(QApplication::activeWindow(), &w);
  teclaEm(w.DbgUnirVenda, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
}

// The period typed with a two-digit year, or the day's first place left blank,
// captures the sales in it; a blank inside a number is refused naming the field.
TEST_F(LateraisTelaTest, UnirVendasPeriodoComAnoCurto) {
  clienteEUniaoDeVendas();
  cabecalho("venda", "VN-1", "1", "JOSE", 20, "data='2026-01-05'");
  item("vendadet", "VN-1", "A", 20);
  cabecalho("venda", "VN-2", "1", "JOSE", 20, "data='2026-01-04'");
  item("vendadet", "VN-2", "A", 20);
  const struct {
    int cursor;
    const char* inicio;  // typed from the cursor in the emptied start date
    const char* mostra;
    int linhas;          // the sales captured; -1 when refused
  } casos[] = {
      {0, "050126", "05/01/26__", 1},
      {1, "50126", "_5/01/26__", 1},
      {0, "040126", "04/01/26__", 2},
      {0, "5|012026", "5_/01/2026", -1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mostra);
    TNotaFiscalUnica w(sessao());
    w.Show();
    w.activateWindow();
    w.EdUnirVendaCliente->setText("JOSE");
    w.EdUnirVendaFim->setText("31/01/2026");
    w.EdUnirVendaInicio->setFocus();
    QCoreApplication::processEvents();
    if (F3ComboSql) F3ComboSql->Close();
    w.EdUnirVendaInicio->clear();
    w.EdUnirVendaInicio->setCursorPosition(c.cursor);
    const QStringList partes = QString::fromLatin1(c.inicio).split(u'|');
    QTest::keyClicks(w.EdUnirVendaInicio, partes[0]);
    if (partes.size() > 1) {
      w.EdUnirVendaInicio->setCursorPosition(3);
      QTest::keyClicks(w.EdUnirVendaInicio, partes[1]);
    }
    ASSERT_EQ(w.EdUnirVendaInicio->displayText(), QString::fromLatin1(c.mostra));
    p.roteiro.limpa();
    clica(w.BtUnirVendaCaptura);
    if (c.linhas < 0) {
      EXPECT_EQ(p.roteiro.textos(), QStringList{"ana a data do Início está Incorreta, por favor Verifique."});
      EXPECT_EQ(QApplication::focusWidget(), w.EdUnirVendaInicio);
    } else {
      EXPECT_EQ(p.roteiro.textos(), QStringList{});
      EXPECT_EQ(w.DbgUnirVenda->rowCount(), c.linhas);
    }
    w.Close();
  }
}

// "Unir movimentação" from the stock menu: a workstation without a till number is
// told where to set it and nothing opens; a second call brings the open window up
// instead of making another.
TEST_F(LateraisTelaTest, UnirVendasExigeONumeroDoCaixaEAbreUmaVez) {
  {
    GuardaGlobal numero{NumeroMaquina};
    NumeroMaquina.clear();
    p.roteiro.responde(QStringLiteral("OK"));
    EXPECT_THROW(AbreUnirMovimentacao(), EAbort);
    ASSERT_FALSE(p.roteiro.textos().isEmpty());
    EXPECT_TRUE(p.roteiro.textos().last().contains(QStringLiteral("é obrigatório definir o número do caixa")));
  }
  ASSERT_FALSE(NumeroMaquina.isEmpty());
  TNotaFiscalUnica* primeira = AbreUnirMovimentacao();
  ASSERT_NE(primeira, nullptr);
  EXPECT_TRUE(primeira->isVisible());
  EXPECT_EQ(AbreUnirMovimentacao(), primeira);
  primeira->Close();
  QApplication::processEvents();
}

}  // namespace
}  // namespace kvtest
