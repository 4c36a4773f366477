// The movement screen's print chooser driven as a clerk does: "Preview Geral"
// opens the panel with the type's choices, the list is run by Enter, a double
// click or the panel's buttons; the print button runs the shop's default choice
// or says why it cannot; the receipt's registration check; a roll sent raw to
// the last chosen printer, its failure told with a reprint offered.
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "app/core/FrmVariaveis_Recibos.h"
#include "common/UntFuncoesImpressao.h"
#include "db/ManutencaoInicial.h"
#include "platform/KvImpressoras.h"
#include "platform/KvTelaImpressao.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvImageGen.h"
#include "reports/EstSai02.h"
#include "reports/Nota02.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "reports/gui/PreImpNw.h"
#include "stock/gui/EstMov.h"
#include "stock/gui/EstMovImprime.h"
#include "stock/tests/EstMovTeste.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvGuardaGlobal.h"

namespace kvtest {
namespace {

class EstMovImprimeTelaTest : public EstMovTeste {
protected:
  void SetUp() override {
    EstMovTeste::SetUp();
    ASSERT_TRUE(dir_.isValid());
    InstalaImpressaoMovimento();
    DefineExecucaoFormularioFortes([this](std::shared_ptr<TFormularioImpressao> f, const QString& Modo, int,
                                          const QString&) {
      modos << Modo;
      if (auto* n = dynamic_cast<TNotaSimplesA4*>(f.get())) {
        titulos << n->QrTipoNota->Caption;
        totais << n->Soma->Caption + u'|' + n->Liquido->Caption;
      }
      f->FormClose();
    });
    DefineVisualizacaoRelatorio([this](QObject*, TRLReport* r, std::shared_ptr<const kv::rel::Paginas>) {
      modos << QStringLiteral("V:") + r->Title;
    });
    p.executa("delete from impressaotipo");
    p.executa("insert into cliente (fantasia,apelido) values ('MARIA','Mari')");
    cabecalho("venda", "VN-00000001/a0", "1", "MARIA", 30);
    item("vendadet", "VN-00000001/a0", "A", 10);
    item("vendadet", "VN-00000001/a0", "B", 20);
    financeiro("recpag", "VN-00000001/a0", "MARIA", 2, 30, "formapagamento='DINHEIRO'");
  }
  void TearDown() override {
    for (const char* b : {"PreviewGeral", "BtImprimir", "BtSigaImprimir", "BtPrint", "BtSaidaImprimir", "Btx1"})
      DefineAcaoMovimento(QString::fromLatin1(b), {});
    DefineExecucaoFormularioFortes({});
    DefineVisualizacaoRelatorio({});
    kv::impressao::DefineAlvos({});
  }
  SessaoMovimento sessaoImp(const QString& Padrao = QString()) {
    SessaoMovimento s = sessao({"vendaver", "vendaimprimir"});
    s.Config.TipoImpressao = QStringLiteral(
        "[Venda] Nota Simples A4\n[Venda] Bobina 10 cm\n[Venda] Recibo\n[Venda] Fatura Completa\n[Compra] Nota "
        "Simples A5");
    s.Config.ImpressaoPadraoMovimento = Padrao;
    return s;
  }
  static QStringList entradas(const TEstoqueSaida& t) {
    QStringList r;
    for (int i = 0; i < t.CbTipoListagem->count(); ++i) r << t.CbTipoListagem->item(i)->text();
    return r;
  }
  static void escolhe(TEstoqueSaida& t, const QString& Texto) {
    const auto achados = t.CbTipoListagem->findItems(Texto, Qt::MatchExactly);
    ASSERT_FALSE(achados.isEmpty());
    t.CbTipoListagem->setCurrentItem(achados.first());
  }
  // The dispatch's page notes as printed: kind and number, items' quantity and
  // the codes listed, one entry a note.
  void anotaNotasDeExpedicao() {
    DefineExecucaoFormularioFortes([this](std::shared_ptr<TFormularioImpressao> f, const QString&, int,
                                          const QString&) {
      if (auto* n = dynamic_cast<TCaixaSimplesA4*>(f.get())) {
        QStringList codigos;
        for (n->VendaDetX.First(); !n->VendaDetX.Eof(); n->VendaDetX.Next())
          codigos << n->VendaDetX.FieldByName(QStringLiteral("codigo"))->AsString();
        notas << n->QrTipoNota->Caption + u'|' + n->QtdeItens->Caption + u'|' + codigos.join(u',');
      }
      f->FormClose();
    });
  }
  // The dispatch EX-00000001/a0 of the sale VN-00000002/a0, without lines.
  void expedicaoDaVenda() {
    cabecalho("venda", "EX-00000001/a0", "E", "MARIA", 30);
    cabecalho("venda", "VN-00000002/a0", "1", "MARIA", 30, "placa='EX-00000001/a0'");
  }
  SessaoMovimento sessaoExpedicao() {
    SessaoMovimento s = sessao({"expedicaover", "expedicaoimprimir"});
    s.Config.TipoImpressao = QStringLiteral("[Expedição] Nota Expedição\n[Expedição] Nota Custódia");
    return s;
  }
  // Prints the dispatch note and then the custody note of the dispatch EX-00000001/a0.
  void imprimeExpedicaoECustodia() {
    TEstoqueSaida tela(sessaoExpedicao());
    tela.Show();
    ASSERT_EQ(tela.CbTipo->currentText(), "Expedição");
    ASSERT_TRUE(tela.Arq->Venda.Locate("numero", "EX-00000001/a0"));
    for (const char* nota : {"Nota Expedição", "Nota Custódia"}) {
      clica(tela.PreviewGeral);
      ASSERT_TRUE(tela.PnImprimir->isVisible()) << p.roteiro.textos().join('|').toStdString();
      escolhe(tela, QString::fromUtf8(nota));
      clica(tela.BtSigaImprimir);
    }
  }
  QStringList modos, titulos, totais, notas;
  QTemporaryDir dir_;
};

TEST_F(EstMovImprimeTelaTest, PainelListaEscolhasEExecutaPorTeclaEBotao) {
  // A user form whose title is a built-in choice runs the built-in one.
  p.executa("insert into impressaotipo (modulo,ativo,tituloformulario) values ('venda','S','Recibo'),"
            "('venda','S','Formulario da Loja')");
  TEstoqueSaida tela(sessaoImp());
  tela.Show();
  ASSERT_TRUE(tela.PreviewGeral->isEnabled());
  clica(tela.PreviewGeral);
  ASSERT_TRUE(tela.PnImprimir->isVisible());
  EXPECT_EQ(entradas(tela), (QStringList{"Bobina 10 cm", "Fatura Completa", "Formulario da Loja", "Nota Simples A4",
                                         "Recibo", "Recibo"}));
  EXPECT_EQ(tela.Att->text(), QStringLiteral("Mari"));
  EXPECT_EQ(tela.EdPis->text(), QStringLiteral("0,65"));
  EXPECT_EQ(QApplication::focusWidget(), tela.CbTipoListagem);
  // The invoices are printed by this program: their entry may be chosen.
  EXPECT_TRUE(tela.CbTipoListagem->findItems(QStringLiteral("Fatura Completa"), Qt::MatchExactly)
                  .first()
                  ->flags()
                  .testFlag(Qt::ItemIsEnabled));

  escolhe(tela, QStringLiteral("Nota Simples A4"));
  teclaEm(tela.CbTipoListagem, Qt::Key_Return);
  clica(tela.BtPrint);
  clica(tela.BtSigaImprimir);
  EXPECT_EQ(modos, (QStringList{"V", "P", "V"}));
  // The A4 note done, the focus is back on the list.
  EXPECT_EQ(QApplication::focusWidget(), tela.DbgVenda);
  // The user form titled "Recibo" runs the receipt (a registered customer).
  tela.CbTipoListagem->setCurrentRow(5);
  clica(tela.BtSigaImprimir);
  EXPECT_EQ(modos.size(), 4);
  EXPECT_TRUE(tela.PnImprimir->isVisible());
  teclaEm(tela.CbTipoListagem, Qt::Key_Escape);
  EXPECT_FALSE(tela.PnImprimir->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), tela.DbgVenda);
}

TEST_F(EstMovImprimeTelaTest, RestanteDaVendaConsignadaImprimeDevolvidoETotal) {
  // A consigned sale of 30,00 of which 10,00 came back.
  cabecalho("venda", "VC-00000001/a0", "A", "MARIA", 30, "data=curdate()");
  item("vendadet", "VC-00000001/a0", "A", 10, "A");
  item("vendadet", "VC-00000001/a0", "B", 20, "A");
  cabecalho("venda", "CD-00000001/a0", "B", "MARIA", 10, "data=curdate(),placa='VC-00000001/a0'");
  item("vendadet", "CD-00000001/a0", "A", 10, "B");
  SessaoMovimento s = sessao({"consignacaover", "consignacaoimprimir"});
  s.Config.TipoImpressao = QStringLiteral("[Venda Consignada] Nota Simples A4 Restante da Venda");
  TEstoqueSaida tela(s);
  tela.Show();
  ASSERT_EQ(tela.CbTipo->currentText(), "Venda Consignada");
  ASSERT_TRUE(tela.Arq->Venda.Locate("numero", "VC-00000001/a0"));
  clica(tela.PreviewGeral);
  ASSERT_TRUE(tela.PnImprimir->isVisible()) << p.roteiro.textos().join('|').toStdString();
  escolhe(tela, QStringLiteral("Nota Simples A4 Restante da Venda"));
  clica(tela.BtSigaImprimir);
  ASSERT_EQ(totais.size(), 1) << p.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(totais[0], "10,00|20,00");
}

// The remaining-of-sale note lists its items by their product's group, as long as
// the register holds it (30 characters): both lines are printed, where the line
// of a product of a group longer than 10 characters was left out of the note.
TEST_F(EstMovImprimeTelaTest, RestanteDaVendaComGrupoDoTamanhoDoCadastro) {
  const QString grupo = QStringLiteral("FERRAGENS PARAFUSOS E PORCAS X");
  ASSERT_EQ(grupo.size(), 30);
  p.executa("delete from estoque where codigo in ('A','B')");
  p.executa("insert into estoque (empresa,codigo,descricao,grupo) values ('LOJA','A','Produto A','" + grupo +
            "'),('LOJA','B','Produto B','BAZAR')");
  cabecalho("venda", "VC-00000001/a0", "A", "MARIA", 30, "data=curdate()");
  item("vendadet", "VC-00000001/a0", "A", 10, "A");
  item("vendadet", "VC-00000001/a0", "B", 20, "A");
  SessaoMovimento s = sessao({"consignacaover", "consignacaoimprimir"});
  s.Config.TipoImpressao = QStringLiteral("[Venda Consignada] Nota Simples A4 Restante da Venda");
  TEstoqueSaida tela(s);
  tela.Show();
  ASSERT_TRUE(tela.Arq->Venda.Locate("numero", "VC-00000001/a0"));
  clica(tela.PreviewGeral);
  escolhe(tela, QStringLiteral("Nota Simples A4 Restante da Venda"));
  clica(tela.BtSigaImprimir);
  ASSERT_EQ(totais.size(), 1) << p.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(p.linhas(QStringLiteral("select concat(codigo,'|',coalesce(lote,'')) from ") + KvDb->Tmp.Database() + u'.' +
                     s.TabelaMaquina(QStringLiteral("tempvendadet")) + QStringLiteral(" order by codigo")),
            (QStringList{QStringLiteral("A|") + grupo, QStringLiteral("B|BAZAR")}));
}

TEST_F(EstMovImprimeTelaTest, BotaoImprimirUsaAEscolhaPadrao) {
  {
    TEstoqueSaida tela(sessaoImp());
    tela.Show();
    clica(tela.BtImprimir);
    EXPECT_TRUE(p.roteiro.textos().join(u'\n').contains(
        QStringLiteral("ana não foi definido na configuração o tipo de impressão padrão")));
    EXPECT_TRUE(tela.PnImprimir->isVisible());
    EXPECT_TRUE(modos.isEmpty());
    p.roteiro.limpa();
  }
  {
    TEstoqueSaida tela(sessaoImp(QStringLiteral("Nota Simples A5")));
    tela.Show();
    clica(tela.BtImprimir);
    EXPECT_TRUE(p.roteiro.textos().join(u'\n').contains(
        QStringLiteral("[Nota Simples A5] não foi encontrado na relação de tipo de impressões disponiveis para o "
                       "tipo de movimentação de estoque [Venda]")));
    EXPECT_TRUE(tela.PnImprimir->isVisible());
  }
  TEstoqueSaida tela(sessaoImp(QStringLiteral("Nota Simples A4")));
  tela.Show();
  clica(tela.BtImprimir);
  EXPECT_FALSE(tela.PnImprimir->isVisible());
  EXPECT_EQ(modos, QStringList{"V"});
}

// A dispatch of two lines, B removed from it ("R"): the dispatch and the custody
// notes list A alone, as their quantities count it (A: 2 ordered, 1 delivered),
// where both listed B as goods to hand over and the custody counted it too.
TEST_F(EstMovImprimeTelaTest, NotasDeExpedicaoECustodiaSemALinhaRetirada) {
  expedicaoDaVenda();
  item("vendadet", "EX-00000001/a0", "A", 10, "E");
  item("vendadet", "EX-00000001/a0", "B", 20, "R");
  p.executa("update vendadet set qtde=if(codigo='A',2,3),lucropresumido=if(codigo='A',1,0) where "
            "numero='EX-00000001/a0'");
  anotaNotasDeExpedicao();
  imprimeExpedicaoECustodia();
  EXPECT_EQ(notas, (QStringList{"Expedição EX-00000001/a0|2|A", "Custódia EX-00000001/a0|1|A"}))
      << p.roteiro.textos().join('|').toStdString();
  // A delivered whole: nothing is left in custody, the removed B counts for nothing.
  p.executa("update vendadet set lucropresumido=2 where numero='EX-00000001/a0' and codigo='A'");
  notas.clear();
  p.roteiro.limpa();
  TEstoqueSaida outra(sessaoExpedicao());
  outra.Show();
  ASSERT_TRUE(outra.Arq->Venda.Locate("numero", "EX-00000001/a0"));
  clica(outra.PreviewGeral);
  escolhe(outra, QStringLiteral("Nota Custódia"));
  clica(outra.BtSigaImprimir);
  EXPECT_TRUE(notas.isEmpty()) << notas.join('|').toStdString();
  ASSERT_FALSE(p.roteiro.textos().isEmpty());
  EXPECT_TRUE(p.roteiro.textos().last().endsWith(
      QStringLiteral(", todos os itens já foram entregues não é possível imprimir nota de custódia !!!")))
      << p.roteiro.textos().join('|').toStdString();
}

// A dispatch with goods given back in an exchange, one by its kind (C, "X")
// and one by its text (D, "[Troca]"), both handed over: the notes list them,
// but the custody note's delivered quantity is A's alone (1), as the dispatch
// note's is (2), where it counted the exchanged goods (3).
TEST_F(EstMovImprimeTelaTest, NotaDeCustodiaNaoContaAsLinhasDeTroca) {
  expedicaoDaVenda();
  item("vendadet", "EX-00000001/a0", "A", 10, "E");
  item("vendadet", "EX-00000001/a0", "C", 5, "X");
  item("vendadet", "EX-00000001/a0", "D", 5, "E");
  p.executa("update vendadet set qtde=if(codigo='A',2,1),lucropresumido=1,"
            "detalhada=if(codigo='D','[Troca] Produto D',detalhada) where numero='EX-00000001/a0'");
  anotaNotasDeExpedicao();
  imprimeExpedicaoECustodia();
  EXPECT_EQ(notas, (QStringList{"Expedição EX-00000001/a0|2|A,C,D", "Custódia EX-00000001/a0|1|A,C,D"}))
      << p.roteiro.textos().join('|').toStdString();
}

TEST_F(EstMovImprimeTelaTest, ReciboExigeClienteCadastrado) {
  p.executa("update venda set cliente='AVULSO'");
  p.executa("update recpag set cliente='AVULSO'");
  TEstoqueSaida tela(sessaoImp());
  tela.Show();
  clica(tela.PreviewGeral);
  escolhe(tela, QStringLiteral("Recibo"));
  teclaEm(tela.CbTipoListagem, Qt::Key_Return);
  EXPECT_TRUE(p.roteiro.textos().join(u'\n').contains(
      QStringLiteral("ana cliente não cadastrado, use F3 para pesquisar clientes.")));
  EXPECT_TRUE(modos.isEmpty());
  EXPECT_EQ(QApplication::focusWidget(), tela.DbgVenda);
}

TEST_F(EstMovImprimeTelaTest, BobinaNaImpressoraEscolhidaEFalhaComReimpressao) {
  kv::impressao::DefineLeitorCups({});
  kv::impressao::DefineAlvos({{QStringLiteral("BOBINA"), kv::impressao::TipoImpressora::Arquivo,
                               dir_.filePath(QStringLiteral("rolo/r.prn")), kv::impressao::FormatoAlvo::Bruto}});
  GuardaGlobal guarda(PrintDos.PrinterName);
  PrintDos.PrinterName = QStringLiteral("BOBINA");
  TEstoqueSaida tela(sessaoImp());
  tela.Show();
  clica(tela.PreviewGeral);
  escolhe(tela, QStringLiteral("Bobina 10 cm"));
  teclaEm(tela.CbTipoListagem, Qt::Key_Return);
  const QStringList rolos = QDir(dir_.filePath(QStringLiteral("rolo"))).entryList(QDir::Files);
  ASSERT_EQ(rolos.size(), 1);
  QFile f(dir_.filePath(QStringLiteral("rolo/")) + rolos.first());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_TRUE(bytes.contains("Numero  :VN-00000001/a0 Data:10/03/2024\n\r"));
  EXPECT_TRUE(bytes.contains("Produto A"));

  // A printer that is gone: told, a reprint offered; declining loses the print.
  PrintDos.PrinterName = QStringLiteral("SUMIU");
  p.roteiro.responde("SIM");
  p.roteiro.responde("NAO");
  teclaEm(tela.CbTipoListagem, Qt::Key_Return);
  const QStringList msgs = p.roteiro.textos();
  ASSERT_EQ(msgs.size(), 2);
  EXPECT_TRUE(msgs[0].contains(QStringLiteral("não chegou à impressora")));
  EXPECT_TRUE(msgs[0].contains(QStringLiteral("Deseja imprimir novamente ?")));
}

// The till's roll layouts chosen on the movement screen: a print that did not
// reach the printer (no canvas for the thermal roll, a raw printer gone) is
// told naming the movement, where the panel closed without a word as if it
// had printed.
TEST_F(EstMovImprimeTelaTest, BobinaDoCaixaQueFalhouEhAvisada) {
  kv::impressao::DefineLeitorCups({});
  GuardaGlobal guarda(PrintDos.PrinterName);
  PrintDos.PrinterName = QStringLiteral("SUMIU");
  GuardaGlobal balcao{TabelaBalcaoMaquina};
  TabelaBalcaoMaquina = QStringLiteral("cfbalcao") + NumeroMaquina;
  p.modulo->CriaLocMaqCfBalcao(nullptr, EscolheConexao(&KvDb->Local, &KvDb->Rede));
  kv::impressao::DefineFabricaTela([](const kv::impressao::Impressora&) { return nullptr; });
  const auto volta = qScopeGuard([] { kv::impressao::GravaTelas(); });
  for (const char* escolha : {"Bobina Térmica 48 colunas", "Bobina Térmica 41 colunas", "Bobina comprovante de serviço"}) {
    SCOPED_TRACE(escolha);
    SessaoMovimento s = sessaoImp();
    s.Config.TipoImpressao = QStringLiteral("[Venda] ") + QString::fromUtf8(escolha);
    // The till's settings the roll layouts read: the workstation's, as the program's session has them.
    s.Base.Maquina = NumeroMaquina;
    s.Base.TabelaConfig = TabelaConfigMaquina;
    TEstoqueSaida tela(s);
    tela.Show();
    p.roteiro.limpa();
    p.roteiro.responde("OK");
    clica(tela.PreviewGeral);
    escolhe(tela, QString::fromUtf8(escolha));
    teclaEm(tela.CbTipoListagem, Qt::Key_Return);
    const QStringList msgs = p.roteiro.textos();
    ASSERT_EQ(msgs.size(), 1) << msgs.join('|').toStdString();
    EXPECT_TRUE(msgs[0].contains(QStringLiteral("não foi possível imprimir o comprovante de VN-00000001/a0 (")))
        << msgs[0].toStdString();
    EXPECT_TRUE(msgs[0].endsWith(QStringLiteral("). Verifique a impressora !!!"))) << msgs[0].toStdString();
  }
}

// A report preview closed while the movement screen is open brings the screen
// back to the front maximised; the screen gone, nothing is left pointing at it.
// The A5 note and the photo note: the screen steps aside while the note is
// made, the photo's export brings it back at once, and the list takes the focus;
// a preview's e-mail offers the document's customer and seller.
TEST_F(EstMovImprimeTelaTest, NotasA5EComFotoAfastamATelaEVoltamALista) {
  kvtest::GuardaGlobal cliente(NomeClienteEmail), vendedor(NomeVendedorEmail);
  p.executa("update venda set vendedor='JOAO' where numero='VN-00000001/a0'");
  SessaoMovimento s = sessaoImp();
  s.Config.TipoImpressao = QStringLiteral("[Venda] Nota Simples A5\n[Venda] Nota Simples A4 com Imagem");
  TEstoqueSaida tela(s);
  tela.Show();
  QStringList vistos;
  DefineVisualizacaoRelatorio([&](QObject*, TRLReport*, std::shared_ptr<const kv::rel::Paginas>) {
    vistos << QString::number(int(tela.WindowState())) + u'|' + NomeClienteEmail + u'|' +
             NomeVendedorEmail;
  });
  DefineExecucaoFormularioFortes([&](std::shared_ptr<TFormularioImpressao> f, const QString& Modo, int,
                                     const QString&) {
    vistos << Modo + u'|' + QString::number(int(tela.WindowState()));
    f->FormClose();
  });
  clica(tela.PreviewGeral);
  escolhe(tela, QStringLiteral("Nota Simples A5"));
  clica(tela.BtSigaImprimir);
  EXPECT_EQ(QApplication::focusWidget(), tela.DbgVenda);
  clica(tela.PreviewGeral);
  escolhe(tela, QStringLiteral("Nota Simples A4 com Imagem"));
  clica(tela.BtSigaImprimir);
  EXPECT_EQ(vistos, (QStringList{QString::number(int(wsMinimized)) + "|MARIA|JOAO",
                                 "G|" + QString::number(int(wsMinimized))}));
  EXPECT_EQ(tela.WindowState(), wsMaximized);
  EXPECT_EQ(QApplication::focusWidget(), tela.DbgVenda);
}

TEST_F(EstMovImprimeTelaTest, PreviaFechadaTrazATelaDeMovimentoDeVolta) {
  {
    TEstoqueSaida tela(sessaoImp());
    tela.Show();
    tela.activateWindow();
    ASSERT_TRUE(kv::AguardaAte([&] { return EstoqueSaidaAberta == &tela; }, 2000));
    tela.SetWindowState(wsNormal);
    auto* previa = new TPreImprimeNovo();
    previa->Show();
    previa->activateWindow();
    ASSERT_TRUE(kv::AguardaAte([&] { return previa->isActiveWindow(); }, 2000));
    previa->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(tela.WindowState(), wsMaximized);
    EXPECT_TRUE(kv::AguardaAte([&] { return tela.isActiveWindow(); }, 2000));
  }
  EXPECT_EQ(EstoqueSaidaAberta, nullptr);
}

}  // namespace
}  // namespace kvtest
