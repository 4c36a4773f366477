// The accounts screen driven as a clerk would, against the test server: each
// kind opened from the finance menu's opener, the caption, the colours of the
// rows, the order of a title click and the archive view, the filter panel and
// its refusals, the record opener's preset screen, "Ver doc" against a file
// server of the test's own, and the re-sorting when the screen closes.
#include <QDir>
#include <QHeaderView>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "app/core/FrmVariaveis_Recibos.h"
#include "common/KvTimer.h"
#include "common/SessaoPrograma.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/UntFuncoesGenericas_Email.h"
#include "common/UntFuncoesGenericas_Organizador.h"
#include "common/UntFuncoesImpressao.h"
#include "common/gui/F3Combo.h"
#include "common/gui/UntFuncoesGenericasDireitosForm.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvSigilo.h"
#include "finance/ChequeRegras.h"
#include "finance/CprDocumento.h"
#include "finance/CprImpressaoRegras.h"
#include "finance/CprNfeServico.h"
#include "finance/gui/BaixaMultipla.h"
#include "finance/gui/CprArq.h"
#include "finance/gui/CprBaixaUnica.h"
#include "finance/gui/CprCheque.h"
#include "finance/gui/CprLancarComissao.h"
#include "finance/gui/CprListagens.h"
#include "finance/gui/DefineCheque.h"
#include "finance/gui/ReciboNovo.h"
#include "finance/gui/UntFuncoesFinanceiro_Impressao.h"
#include "finance/tests/CprContasTeste.h"
#include "platform/KvArquivos.h"
#include "platform/KvImpressoras.h"
#include "platform/KvRelatorio.h"
#include "platform/KvRelatorioExporta.h"
#include "platform/KvTelaImpressao.h"
#include "platform/KvTimer.h"
#include "platform/KvZip.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvImageGen.h"
#include "platform/gui/KvRelatorioPintor.h"
#include "reports/ModelosRelatorio.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "stock/gui/EstMov.h"
#include "tables/gui/Tabelas.h"
#include "tables/gui/UntFuncoesTabelas.h"
#include "tests/support/KvAjudaTeste.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvDireitosTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvEntradaReal.h"
#include "tests/support/KvImpressoraPdfTeste.h"
#include "tests/support/KvServidorArquivosTeste.h"
#include "tests/support/KvTelasReaisTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

class CprArqTela : public CprContasTeste {
protected:
  void SetUp() override {
    CprContasTeste::SetUp();
    InstalaTelasFinanceiro();
  }
  void TearDown() override {
    fecha();
    DefineAberturaFinanceiro({});
    CprContasTeste::TearDown();
  }
  // The rows of the fixtures belong to LOJA unless they name their company.
  void daLoja() const {
    for (const char* t : {"recpag", "hstconta"})
      p.executa(QStringLiteral("update %1 set empresa='LOJA' where empresa is null or empresa=''").arg(QLatin1String(t)));
  }
  TCprContas* abre(const char* Item) {
    daLoja();
    AbreContasFinanceiro(QString::fromUtf8(Item));
    if (CprContas) {
      CprContas->setGeometry(0, 0, 1366, 740);
      QCoreApplication::processEvents();
    }
    return CprContas;
  }
  static void fecha() {
    if (CprContas) CprContas->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  static QStringList titulos(TCprContas* t) {
    QStringList r;
    for (TColumn* c : t->DbgRecPag->ColunasVisiveis()) r << c->Field()->DisplayLabel();
    return r;
  }
  static QStringList botoesVisiveis(TCprContas* t) {
    QStringList r;
    for (TImageGen* b : t->PnIconis->findChildren<TImageGen*>())
      if (kv::Visivel(b)) r << b->objectName();
    r.sort();
    return r;
  }
  static int coluna(TCprContas* t, const char* Campo) {
    const QList<TColumn*> c = t->DbgRecPag->ColunasVisiveis();
    for (int i = 0; i < c.size(); ++i)
      if (c[i]->FieldName().compare(QLatin1String(Campo), Qt::CaseInsensitive) == 0) return i;
    return -1;
  }
  // A click on a column title, through the window system.
  static void clicaTitulo(TCprContas* t, const char* Campo) {
    QHeaderView* h = t->DbgRecPag->horizontalHeader();
    const int i = coluna(t, Campo);
    ASSERT_GE(i, 0) << Campo;
    const QPoint centro(h->sectionViewportPosition(i) + h->sectionSize(i) / 2, h->height() / 2);
    QWindow* janela = t->windowHandle();
    QTest::mouseClick(janela, Qt::LeftButton, Qt::NoModifier, janela->mapFromGlobal(h->viewport()->mapToGlobal(centro)));
    QCoreApplication::processEvents();
  }
  // The picture of one cell of the grid as painted.
  static QImage celula(TCprContas* t, int Linha, const char* Campo) {
    TDBGrid* g = t->DbgRecPag;
    const QRect r = g->visualRect(g->model()->index(Linha, coluna(t, Campo)));
    return g->viewport()->grab(r).toImage();
  }
  // Whether some pixel of the image is near the colour (text is antialiased).
  static bool temCor(const QImage& Imagem, QColor Cor) {
    for (int y = 0; y < Imagem.height(); ++y)
      for (int x = 0; x < Imagem.width(); ++x) {
        const QColor c = Imagem.pixelColor(x, y);
        if (std::abs(c.red() - Cor.red()) < 40 && std::abs(c.green() - Cor.green()) < 40 &&
            std::abs(c.blue() - Cor.blue()) < 40)
          return true;
      }
    return false;
  }
  static QColor fundo(const QImage& Imagem) { return Imagem.pixelColor(1, 1); }
  QStringList documentos(TCprContas* t) {
    QStringList r;
    TZQuery& q = t->Arquivos->RecPag;
    for (q.First(); !q.Eof(); q.Next()) r << q.FieldByName(QStringLiteral("Documento"))->AsString();
    q.First();
    return r;
  }
};

TEST_F(CprArqTela, CadaTipoAbreComSeuTituloColunasBotoesEDireitos) {
  p.executa("delete from conta");
  p.executa("insert into conta (clienteconta,ativa,layoutcnab) values ('BANCO 1','S','240')");
  opcao("contavisivelprotocolonfse", true);
  kvtest::DireitosDoLogado() << QStringLiteral("cprpagamentoretroativocompagas");
  const QString cliD = QStringLiteral("Fornec[F3] Funcion[F4] Indica[F5] Reven[F6]");
  const QString cliR = QStringLiteral("Cliente[F3] Func[F4] Reven[F5]");
  const QString cliC = QStringLiteral("Revenda [ F3 ] Funcionário [ F4 ]");
  const QStringList base = {QStringLiteral("Empresa [ F3 ]"), QString(), QStringLiteral("Documento")};
  const QStringList meio = {QStringLiteral("Emissão"),   QStringLiteral("Vencimento"), QStringLiteral("R$ Previsto"),
                            QStringLiteral("Pagamento"), QStringLiteral("R$ Pago"),    QStringLiteral("Con")};
  struct Caso {
    const char* item;
    const char* titulo;
    const char* clausula;
    const char* deposito;
    QString cliente;
    QStringList extrasAntes, extrasDepois;  // the optional columns around the fixed ones
    QStringList botoes;                     // the kind's own buttons shown
  };
  const QStringList comuns = {"BtAlterar", "BtCancelar", "BtExcluir", "BtFiltro", "BtGravar",
                              "BtImprimir", "BtIncluir", "BtRefresh", "BtSair"};
  const Caso casos[] = {
      {"Pagar", "Contas a Pagar =>  Nenhum Evento", "(recpag.tipo='1' or recpag.tipo='A')", "Conta Saque", cliD, {},
       {"Dias"}, {"BtAgrupar", "BtBaixaMultipla", "BtCheque", "BtClonar", "BtDistribuir", "BtRateio", "BtRecibo"}},
      {"Receber", "Contas a Receber =>  Nenhum Evento", "(recpag.tipo='2' or recpag.tipo='B')", "Conta Depósito", cliR,
       {"Lote Banco [F3]", "NFSe"}, {"Dias", "Corrigido"},
       {"BtAgrupar", "BtBaixaMultipla", "BtBoleto", "BtClonar", "BtComissao", "BtCustodia", "BtDistribuir",
        "BtNfeServico", "BtPerdido", "BtRateio", "BtRecibo"}},
      {"Pagas", "Contas Pagas =>  Nenhum Evento", "(recpag.tipo='3' or recpag.tipo='C')", "Conta Saque", cliD, {}, {},
       {"BtDistribuir", "BtHistorico", "BtRateio", "BtRecibo"}},
      {"Recebido", "Contas Recebidas =>  Nenhum Evento", "(recpag.tipo='4' or recpag.tipo='D')", "Conta Depósito", cliR,
       {"Lote Banco [F3]", "NFSe"}, {},
       {"BtAgrupar", "BtClonar", "BtComissao", "BtCustodia", "BtDistribuir", "BtHistorico", "BtNfeServico",
        "BtRateio", "BtRecibo"}},
      {"Comiss Pagar", "Comissões a Pagar =>  Nenhum Evento", "(recpag.tipo='5' or recpag.tipo='X')", "Conta Saque",
       cliC, {}, {"Dias"}, {"BtBaixaMultipla", "BtCheque", "BtClonar", "BtRateio", "BtRecibo"}},
      {"Comiss Paga", "Comissões Pagas =>  Nenhum Evento", "(recpag.tipo='6' or recpag.tipo='Y')", "Conta Saque", cliC,
       {}, {}, {"BtHistorico", "BtRecibo"}},
      {"Perdido", "Contas não Recebidas =>  Nenhum Evento", "(recpag.tipo='8' or recpag.tipo='P')", "Conta Depósito",
       cliR, {}, {"Dias", "Corrigido"}, {"BtAtivarPerdido"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.item);
    TCprContas* t = abre(c.item);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Caption(), QString::fromUtf8(c.titulo));
    EXPECT_EQ(t->Estado.ClausulaTipo, QString::fromUtf8(c.clausula));
    EXPECT_EQ(t->LbDeposito->text(), QString::fromUtf8(c.deposito));
    QStringList esperadas = base;
    esperadas[1] = c.cliente;
    esperadas = esperadas + c.extrasAntes + meio + c.extrasDepois + QStringList{QStringLiteral("NF")};
    EXPECT_EQ(titulos(t), esperadas);
    QStringList botoes = comuns + c.botoes;
    botoes.sort();
    EXPECT_EQ(botoesVisiveis(t), botoes);
    // The buttons that work are enabled by right (the include right is held
    // for payables and receivables); those still to come stay disabled.
    if (kv::Visivel(t->BtAgrupar)) {
      EXPECT_TRUE(t->BtAgrupar->isEnabled());
    }
    EXPECT_EQ(t->BtIncluir->isEnabled(), QByteArray("Pagar Receber").contains(c.item));
    if (kv::Visivel(t->BtRecibo)) {
      EXPECT_TRUE(t->BtRecibo->isEnabled());
    }
    if (kv::Visivel(t->BtCheque)) {
      EXPECT_TRUE(t->BtCheque->isEnabled());
    }
    if (QByteArray(c.item) == "Pagar") {
      EXPECT_TRUE(t->BtRateio->isEnabled());
      EXPECT_TRUE(t->BtDistribuir->isEnabled());
    }
    EXPECT_TRUE(t->BtRefresh->isEnabled());
    EXPECT_EQ(t->DbEcommerce->isVisible(), QByteArray("Receber Recebido Perdido").contains(c.item));
  }
  // Rights: the include right held for payables and receivables only.
  TCprContas* t = abre("Pagar");
  EXPECT_FALSE(t->BtIncluir->toolTip().endsWith(MarcaSemDireito));
  t = abre("Pagas");
  EXPECT_TRUE(t->BtIncluir->toolTip().endsWith(MarcaSemDireito));
  t = abre("Pagar");
  EXPECT_FALSE(t->BtIncluir->toolTip().endsWith(MarcaSemDireito));
  // The retroactive flags of commissions, each from its own right.
  t = abre("Comiss Paga");
  EXPECT_TRUE(t->Estado.RetroativoComissaoPaga);
  EXPECT_FALSE(t->Estado.RetroativoComissaoPagar);
  // Kind 2's field rights end with it.
  kvtest::DireitosDoLogado().removeAll(QStringLiteral("cpraltclireceber"));
  kvtest::DireitosDoLogado().removeAll(QStringLiteral("cpraltdocreceber"));
  fecha();
  t = abre("Receber");
  EXPECT_EQ(t->Arquivos->RecPag.FieldByName(QStringLiteral("Documento"))->Origin(), QStringLiteral("R"));
  t = abre("Pagar");
  EXPECT_TRUE(t->Arquivos->RecPag.FieldByName(QStringLiteral("Documento"))->Origin().isEmpty());
  EXPECT_TRUE(t->Arquivos->RecPag.FieldByName(QStringLiteral("Cliente"))->Origin().isEmpty());
}

// Alt+B on the receivables turns the listed ones into slips (the hint names the
// key): none listed, the message. Alt+O does nothing.
// The window fits a 1366 x 768 screen whatever buttons the user's rights show:
// the toolbar goes on in a second row, every button in sight, none over another.
TEST_F(CprArqTela, CabeNumaTelaDe1366Por768) {
  for (const char* item : {"Pagar", "Receber", "Pagas", "Recebido"}) {
    TCprContas* t = abre(item);
    ASSERT_TRUE(t) << item;
    // Every button of the toolbar shown, as a user with every right sees it.
    QList<TImageGen*> botoes = t->PnIconis->findChildren<TImageGen*>();
    for (TImageGen* b : botoes) b->setVisible(true);
    t->setGeometry(0, 0, 1366, 740);
    QCoreApplication::processEvents();
    EXPECT_LE(t->minimumSizeHint().width(), 1366) << item;
    EXPECT_LE(t->width(), 1366) << item;
    for (TImageGen* b : botoes) {
      const QRect r(b->mapTo(t, QPoint(0, 0)), b->size());
      EXPECT_TRUE(t->rect().contains(r)) << item << " " << b->objectName().toStdString();
      for (TImageGen* o : botoes) {
        if (o == b) continue;
        EXPECT_FALSE(r.intersects(QRect(o->mapTo(t, QPoint(0, 0)), o->size())))
            << b->objectName().toStdString() << " over " << o->objectName().toStdString();
      }
    }
    EXPECT_GT(t->DbgRecPag->height(), 200) << item;
    fecha();
  }
}

TEST_F(CprArqTela, BoletoPeloAltB) {
  TCprContas* t = abre("Receber");
  ASSERT_TRUE(t);
  t->DbgRecPag->setFocus();
  EXPECT_TRUE(t->BtBoleto->isVisible());
  EXPECT_TRUE(t->BtBoleto->isEnabled());
  EXPECT_FALSE(t->PnFiltro->isVisible());
  EXPECT_FALSE(t->Pndiferenca->isVisible());
  EXPECT_EQ(t->BtBoleto->toolTip(), "Boleto Bancário (Alt + B)");
  teclaPeloTeclado(Qt::Key_O, Qt::AltModifier);
  EXPECT_TRUE(p.roteiro.textos().isEmpty());
  teclaPeloTeclado(Qt::Key_B, Qt::AltModifier);
  EXPECT_EQ(p.roteiro.textos(), QStringList{"ANA não foram encontrados registros para gerar boleto !!!"});
}

TEST_F(CprArqTela, SemODireitoDoTipoOMenuNaoAbreNada) {
  kvtest::DireitosDoLogado().removeAll(QStringLiteral("cprverpagar"));
  EXPECT_EQ(abre("Pagar"), nullptr);
  TCprContas* t = abre("Receber");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->CbTipoConta->findText(QStringLiteral("Pagar")), -1);
  AbreContasFinanceiro(QStringLiteral("Pagar"));  // the open screen stays on its kind
  EXPECT_EQ(t->Estado.Tipo, TipoConta::Receber);
}

TEST_F(CprArqTela, TituloContaOsEventosESomaEMostrar50) {
  p.executa("insert into recpag (tipo,documento,valorprevisto,datavencimento,tipolancamento) values "
            "('1','P1',500,'2026-06-20','NORMAL'),('A','P2',700,'2026-06-21','NORMAL'),"
            "('1','P3',300,'2026-06-22','NORMAL')");
  TCprContas* t = abre("Pagar");
  EXPECT_EQ(t->Caption(), QStringLiteral("Contas a Pagar => 3 Eventos ( R$ 1.500,00 )"));
  fecha();
  for (int i = 1; i <= 120; ++i)
    p.executa(QStringLiteral("insert into recpag (tipo,documento,valorprevisto,datavencimento,tipolancamento) values "
                             "('2','R%1',10,'2026-06-20','NORMAL')")
                  .arg(i, 3, 10, QChar(u'0')));
  Variaveis->ListaConfigLocal << QStringLiteral("financeirorecarrega50");
  t = abre("Receber");
  EXPECT_TRUE(t->CkFirst50->isChecked());
  EXPECT_EQ(t->Arquivos->RecPag.RecordCount(), 50);
  EXPECT_EQ(t->DbgRecPag->model()->rowCount(), 50);
  EXPECT_EQ(t->Caption(), QStringLiteral("Contas a Receber => 120 Eventos ( R$ 1.200,00 )(Exibido 50 registros use filtro)"));
}

TEST_F(CprArqTela, CoresDasLinhasComoPintadas) {
  p.executa("insert into recpag (tipo,documento,valorprevisto,valorreal,datavencimento,datapagamento,tipolancamento) "
            "values ('1','a-ontem',10,0,'2026-06-14',null,'NORMAL'),('1','b-hoje',10,0,'2026-06-15',null,'NORMAL'),"
            "('1','c-31dias',10,0,'2026-07-16',null,'NORMAL'),('1','d-30dias',10,0,'2026-07-15',null,'NORMAL'),"
            "('1','e-pago',10,4,'2026-06-20',null,'NORMAL'),('1','f-ontem-pago',10,0,'2026-06-14','2026-06-14','NORMAL')");
  TCprContas* t = abre("Pagar");
  clicaTitulo(t, "Documento");
  ASSERT_EQ(documentos(t),
            QStringList({"a-ontem", "b-hoje", "c-31dias", "d-30dias", "e-pago", "f-ontem-pago"}));
  struct Caso {
    int linha;
    QColor texto;
    bool temTexto;
  };
  const Caso casos[] = {{0, Qt::red, true},          {1, Qt::blue, true},          {2, QColor(0, 128, 0), true},
                        {3, Qt::red, false},         {4, QColor(0, 0, 128), true}, {5, Qt::red, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linha);
    const QImage img = celula(t, c.linha, "Empresa");
    EXPECT_EQ(fundo(img), QColor(Qt::white));
    EXPECT_EQ(temCor(celula(t, c.linha, "Documento"), c.texto), c.temTexto);
  }
  // Read-only cells are silver; marked rows (a mark table with rows) aqua.
  EXPECT_EQ(fundo(celula(t, 0, "Nf")), QColor(192, 192, 192));
  const QString recno = valor("select recno from recpag where documento='c-31dias'");
  TZQuery marca(t->Sessao.Tmp);
  marca.SQL.SetText(QStringLiteral("insert into %1 (marca) values ('%2')").arg(t->Sessao.TabelaMaquina("marca"), recno));
  marca.ExecSQL();
  AdicionaMarca(recno);
  t->RefreshClick();
  EXPECT_EQ(fundo(celula(t, 2, "Empresa")), QColor(0, 255, 255));
  RemoveMarca(QStringLiteral("e"));
  fecha();
  // A receivable written off while the list is open: white on red.
  p.executa("insert into recpag (tipo,documento,valorprevisto,datavencimento,tipolancamento) values "
            "('2','w-baixado',10,'2026-06-20','NORMAL')");
  t = abre("Receber");
  TZQuery& r = t->Arquivos->RecPag;
  ASSERT_TRUE(r.Locate(QStringLiteral("Documento"), QStringLiteral("w-baixado")));
  r.Edit();
  r.FieldByName(QStringLiteral("Tipo"))->SetAsString(QStringLiteral("8"));
  r.Post();
  const QImage baixado = celula(t, r.RecNo() - 1, "Empresa");
  EXPECT_EQ(fundo(baixado), QColor(Qt::red));
  fecha();
  // The archive view is silver.
  p.executa("insert into hstconta (tipo,documento,valorprevisto,valorreal,datapagamento,datadocumento,tipolancamento) "
            "values ('3','H1',10,10,'2026-01-10','2026-01-01','NORMAL')");
  t = abre("Pagas");
  clicaPelaTela(t->BtHistorico);
  ASSERT_EQ(t->Arquivos->RecPag.RecordCount(), 1);
  EXPECT_EQ(fundo(celula(t, 0, "Empresa")), QColor(192, 192, 192));
}

TEST_F(CprArqTela, OrdemPeloTituloEVistaDeArquivo) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,datavencimento,datadocumento,tipolancamento) values "
            "('2','R1','MARIA',10,'2026-06-20','2026-06-03','NORMAL'),('2','R2','JOAO',10,'2026-06-10','2026-06-01','NORMAL'),"
            "('2','R3','ANTONIO',10,'2026-06-30','2026-06-02','NORMAL')");
  TCprContas* t = abre("Receber");
  EXPECT_EQ(documentos(t), QStringList({"R2", "R1", "R3"}));  // the kind's default: due date
  clicaTitulo(t, "Cliente");
  EXPECT_EQ(t->Estado.OrdemLista, QStringLiteral("recpag.Cliente"));
  EXPECT_EQ(documentos(t), QStringList({"R3", "R2", "R1"}));
  // "Dias" orders by the due date and highlights "Vencimento".
  clicaTitulo(t, "DiasAtraso");
  EXPECT_EQ(t->Estado.OrdemLista, QStringLiteral("recpag.datavencimento"));
  EXPECT_EQ(t->Estado.ColunaOrdem, coluna(t, "DATAVENCIMENTO"));
  EXPECT_EQ(t->DbgRecPag->ColunasVisiveis()[coluna(t, "DATAVENCIMENTO")]->Title.Color, clGreen);
  EXPECT_EQ(documentos(t), QStringList({"R2", "R1", "R3"}));
  fecha();
  // The archive view: its own table and order; leaving it, the kind's default.
  p.executa("insert into hstconta (tipo,documento,cliente,valorprevisto,valorreal,datapagamento,datadocumento,"
            "tipolancamento) values ('4','H1','MARIA',10,10,'2026-01-10','2026-01-02','NORMAL'),"
            "('4','H2','ANTONIO',20,20,'2026-01-11','2026-01-03','NORMAL'),('2','H3','JOAO',30,0,null,'2026-01-04','NORMAL')");
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datapagamento,datadocumento,"
            "tipolancamento) values ('4','E1','JOAO',5,5,'2026-06-01','2026-05-01','NORMAL'),"
            "('4','E2','MARIA',6,6,'2026-06-02','2026-05-02','NORMAL')");
  t = abre("Recebido");
  clicaPelaTela(t->BtHistorico);
  EXPECT_TRUE(kv::Visivel(t->BtAtivo));
  EXPECT_FALSE(kv::Visivel(t->BtHistorico));
  EXPECT_EQ(t->Caption(), QStringLiteral("Histórico de Contas Recebidas => 2 Eventos ( R$ 30,00 )"));
  EXPECT_EQ(t->Estado.OrdemLista, QStringLiteral("hstconta.datadocumento"));
  clicaTitulo(t, "Cliente");
  EXPECT_EQ(t->Estado.OrdemLista, QStringLiteral("hstconta.Cliente"));
  EXPECT_EQ(documentos(t), QStringList({"H2", "H1"}));
  clicaPelaTela(t->BtAtivo);
  EXPECT_FALSE(t->Estado.Arquivo);
  EXPECT_EQ(t->Estado.OrdemLista, QStringLiteral("recpag.datadocumento"));
  EXPECT_EQ(t->Caption(), QStringLiteral("Contas Recebidas => 2 Eventos ( R$ 11,00 )"));
  // Opening a kind without an archive ends the archive view too.
  clicaPelaTela(t->BtHistorico);
  ASSERT_TRUE(t->Estado.Arquivo);
  t = abre("Receber");
  EXPECT_FALSE(t->Estado.Arquivo);
  EXPECT_FALSE(kv::Visivel(t->BtAtivo));
  EXPECT_EQ(t->Estado.OrdemLista, QStringLiteral("recpag.datavencimento"));
}

TEST_F(CprArqTela, TrocarDeFamiliaLimpaOFiltroSalvoPelaConfiguracao) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,tipolancamento) values "
            "('1','P1','JOAO',10,'NORMAL'),('1','P2','MARIA',10,'NORMAL'),('3','G1','JOAO',10,'NORMAL'),"
            "('2','R1','MARIA',10,'NORMAL')");
  for (bool manter : {false, true}) {
    SCOPED_TRACE(manter);
    opcao("financeiromanterfiltro", manter);
    TCprContas* t = abre("Pagar");
    clicaPelaTela(t->BtFiltro);
    ASSERT_TRUE(t->PnFiltro->isVisible());
    t->ClienteFilter->setFocus();
    digitaPeloTeclado(QStringLiteral("JOAO"));
    clicaPelaTela(t->BtFiltroSiga);
    EXPECT_FALSE(t->PnFiltro->isVisible());
    EXPECT_EQ(documentos(t), QStringList{"P1"});
    t = abre("Pagas");  // the same family
    EXPECT_EQ(t->ClienteFilter->text(), QStringLiteral("JOAO"));
    EXPECT_EQ(documentos(t), QStringList{"G1"});
    t = abre("Receber");  // another family
    EXPECT_EQ(t->ClienteFilter->text().isEmpty(), !manter);
    EXPECT_EQ(documentos(t), manter ? QStringList() : QStringList{"R1"});
    fecha();
  }
}

// A filter date typed by keys with a blank inside its day or month ("2_/06/2026",
// "20/6_/2026") is refused naming its box, the panel kept open, where it was read
// as the 2nd (or June) and the list filtered by a date the box did not show; the
// day's first place left blank is that day.
TEST_F(CprArqTela, DataDoFiltroDigitadaComBrancoNoDiaRecusada) {
  p.executa("insert into recpag (tipo,empresa,documento,cliente,valorprevisto,datavencimento,tipolancamento) values "
            "('2','LOJA','VC-1','JOAO',10,'2026-06-02','NORMAL'),('2','LOJA','VC-2','MARIA',20,'2026-06-21','NORMAL')");
  const struct {
    int cursor;
    const char *digitos, *mostra;
    QStringList lista;  // empty: refused
  } casos[] = {{0, "2|062026", "2_/06/2026", {}},
               {0, "20|6", "20/6_/____", {}},
               {1, "3|062026", "_3/06/2026", {"VC-2"}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mostra);
    TCprContas* t = abre("Receber");
    ASSERT_EQ(documentos(t), QStringList({"VC-1", "VC-2"}));
    clicaPelaTela(t->BtFiltro);
    p.roteiro.limpa();
    digitaDataNoCampo(t->InicioPrevisto, c.cursor, QString::fromLatin1(c.digitos));
    EXPECT_EQ(t->InicioPrevisto->displayText(), QString::fromLatin1(c.mostra));
    clicaPelaTela(t->BtFiltroSiga);
    if (c.lista.isEmpty()) {
      ASSERT_FALSE(p.roteiro.textos().isEmpty());
      EXPECT_TRUE(p.roteiro.ultima().texto.endsWith(QStringLiteral(" está Incorreta, por favor Verifique.")))
          << p.roteiro.ultima().texto.toStdString();
      EXPECT_TRUE(t->PnFiltro->isVisible());
      EXPECT_EQ(documentos(t), QStringList({"VC-1", "VC-2"}));
    } else {
      EXPECT_EQ(p.roteiro.textos(), QStringList{});
      EXPECT_EQ(documentos(t), c.lista);
    }
    fecha();
  }
}

TEST_F(CprArqTela, PainelDeFiltroComoOUsuarioUsa) {
  p.executa("insert into recpag (tipo,empresa,documento,cliente,valorprevisto,datavencimento,tipolancamento) values "
            "('2','LOJA','VC-1','JOAO',10,'2026-06-20','NORMAL'),('2','FILIAL','VC-2','MARIA',20,'2026-06-21','NORMAL'),"
            "('2','LOJA','VC-3','D''AVILA',30,'2026-06-22','NORMAL')");
  TCprContas* t = abre("Receber");
  ASSERT_EQ(t->Estado.QuantidadeLista, 3);
  clicaPelaTela(t->BtFiltro);
  EXPECT_TRUE(t->PnFiltro->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), t->DocumentoFilter);
  // A quote filters verbatim.
  t->ClienteFilter->setFocus();
  digitaPeloTeclado(QStringLiteral("D'AV"));
  clicaPelaTela(t->BtFiltroSiga);
  EXPECT_EQ(documentos(t), QStringList{"VC-3"});
  EXPECT_EQ(t->BtFiltro->toolTip(), QStringLiteral("Filtro ativo"));
  EXPECT_TRUE(t->Estado.DescricaoFiltro.contains(QStringLiteral("(Cliente=D'AV)")));
  // An impossible date stops with its label; the list stays as it was.
  clicaPelaTela(t->BtFiltro);
  t->InicioPrevisto->setFocus();
  t->InicioPrevisto->SetText(QStringLiteral("31/02/2024"));
  clicaPelaTela(t->BtFiltroSiga);
  EXPECT_EQ(p.roteiro.ultima().texto, QStringLiteral("ANA a data Início Vencimento está Incorreta, por favor Verifique."));
  EXPECT_EQ(QApplication::focusWidget(), t->InicioPrevisto);
  EXPECT_TRUE(t->PnFiltro->isVisible());
  EXPECT_EQ(documentos(t), QStringList{"VC-3"});
  // Limpar empties the fields (the list is not read again); the companies come back all ticked.
  t->CbEmpresa->item(0)->setCheckState(Qt::Unchecked);
  clicaPelaTela(t->BtLimparCampo);
  EXPECT_TRUE(t->ClienteFilter->text().isEmpty());
  EXPECT_EQ(t->InicioPrevisto->Text().trimmed(), QStringLiteral("/  /"));
  EXPECT_EQ(t->EmpresaSelecionada(), QString());
  EXPECT_EQ(documentos(t), QStringList{"VC-3"});
  // One company ticked.
  for (int i = 0; i < t->CbEmpresa->count(); ++i)
    t->CbEmpresa->item(i)->setCheckState(t->CbEmpresa->item(i)->text() == u"FILIAL" ? Qt::Checked : Qt::Unchecked);
  EXPECT_EQ(t->EmpresaSelecionada(), QStringLiteral("FILIAL"));
  clicaPelaTela(t->BtFiltroSiga);
  EXPECT_EQ(documentos(t), QStringList{"VC-2"});
  // Alt+C cancels the filter: the ticks that stay (the launch types) still apply.
  clicaPelaTela(t->BtFiltro);
  teclaPeloTeclado(Qt::Key_C, Qt::AltModifier);
  EXPECT_FALSE(t->PnFiltro->isVisible());
  EXPECT_EQ(documentos(t), QStringList({"VC-1", "VC-2", "VC-3"}));
  EXPECT_EQ(t->BtFiltro->toolTip(), QStringLiteral("Filtro ativo"));
  // Leaving a date whose day makes no date says so and goes back to it; a
  // day of 0 passes.
  clicaPelaTela(t->BtFiltro);
  t->InicioEmissao->setFocus();
  t->InicioEmissao->SetText(QStringLiteral("32/01/2026"));
  teclaPeloTeclado(Qt::Key_Return);
  EXPECT_EQ(p.roteiro.ultima().texto, QStringLiteral("ANA a Data está Incorreta, por favor Verifique."));
  EXPECT_EQ(QApplication::focusWidget(), t->InicioEmissao);
  const qsizetype avisos = p.roteiro.textos().size();
  t->InicioEmissao->SetText(QStringLiteral("00/13/2026"));
  teclaPeloTeclado(Qt::Key_Return);
  EXPECT_EQ(p.roteiro.textos().size(), avisos);
  EXPECT_NE(QApplication::focusWidget(), t->InicioEmissao);
  // Esc in a date of the panel closes it.
  t->FimPrevisto->setFocus();
  teclaPeloTeclado(Qt::Key_Escape);
  EXPECT_FALSE(t->PnFiltro->isVisible());
}

// "Fim Atualizado" typed as a date alone (its time left blank) passes its exit
// and filters to the end of that day; "Início Atualizado" from its midnight.
TEST_F(CprArqTela, AtualizadoDigitadoSemHoraValeODiaInteiro) {
  p.executa("insert into recpag (tipo,empresa,documento,cliente,valorprevisto,datavencimento,tipolancamento,"
            "datahoraatualizado) values ('2','LOJA','VC-1','JOAO',10,'2026-06-20','NORMAL','2026-05-31 23:00:00'),"
            "('2','LOJA','VC-2','JOAO',20,'2026-06-21','NORMAL','2026-06-01 18:30:00'),"
            "('2','LOJA','VC-3','JOAO',30,'2026-06-22','NORMAL','2026-06-02 08:00:00')");
  TCprContas* t = abre("Receber");
  clicaPelaTela(t->BtFiltro);
  const qsizetype avisos = p.roteiro.textos().size();
  for (TMaskEdit* e : {t->InicioAtualizado, t->FimAtualizado}) {
    e->setFocus();
    digitaPeloTeclado(QStringLiteral("010626"));
    teclaPeloTeclado(Qt::Key_Return);
  }
  EXPECT_EQ(p.roteiro.textos().size(), avisos) << p.roteiro.textos().join(u'|').toStdString();
  clicaPelaTela(t->BtFiltroSiga);
  EXPECT_EQ(p.roteiro.textos().size(), avisos) << p.roteiro.textos().join(u'|').toStdString();
  EXPECT_EQ(documentos(t), QStringList{"VC-2"});
  fecha();
}

TEST_F(CprArqTela, UsuarioLimitadoSemEmpresaMarcadaNaoVeNada) {
  p.executa("insert into recpag (tipo,empresa,documento,valorprevisto,tipolancamento) values "
            "('1','LOJA','P1',10,'NORMAL'),('1','FILIAL','P2',10,'NORMAL')");
  empresas({QStringLiteral("LOJA")});
  TCprContas* t = abre("Pagar");
  EXPECT_EQ(documentos(t), QStringList{"P1"});
  clicaPelaTela(t->BtFiltro);
  clicaPelaTela(t->LbFiltroEmpresa);  // unticks every company
  clicaPelaTela(t->BtFiltroSiga);
  EXPECT_TRUE(documentos(t).isEmpty());
  fecha();
  empresas({});
  t = abre("Pagar");
  clicaPelaTela(t->BtFiltro);
  clicaPelaTela(t->LbFiltroEmpresa);
  clicaPelaTela(t->BtFiltroSiga);
  EXPECT_EQ(documentos(t), QStringList({"P1", "P2"}));
}

// The movement screen's entry under the cursor opens here, the movement screen
// minimised meanwhile and back, maximised, on the same entry afterwards.
TEST_F(CprArqTela, LancamentoDoMovimentoEditadoAqui) {
  p.executa("delete from venda");
  p.executa("insert into venda (empresa,numero,tipo,cliente,total,data,maquina) values "
            "('LOJA','VN-00000001/a0','1','JOSE',30,curdate(),'a0')");
  p.executa("insert into recpag (tipo,empresa,cliente,documento,valorprevisto,datavencimento,tipolancamento) values "
            "('2','LOJA','JOSE','VN-00000001/a0-1',10,'2026-06-01','NORMAL'),"
            "('2','LOJA','JOSE','VN-00000001/a0-2',20,'2026-07-01','NORMAL')");
  const QString segundo = valor("select recno from recpag where documento='VN-00000001/a0-2'");
  SessaoMovimento sm = SessaoMovimentoDoPrograma(SessaoDoPrograma());
  sm.Base.Config.ListaDireitos = {"vendaver", "vendaretroativo", "movimentooutrosver", "movimentovendedorloginver"};
  TEstoqueSaida tela(sm);
  tela.Show();
  tela.activateWindow();
  ASSERT_TRUE(tela.BtRecPagEditar->isVisible() && tela.BtRecPagEditar->isEnabled());
  ASSERT_TRUE(tela.Arq->RecPag.Locate("recno", segundo));
  QStringList abertos;
  bool minimizada = false;
  p.roteiro.janela({comoJanela<TCprContas>([&](TCprContas* t) {
    EXPECT_EQ(QApplication::activeModalWidget(), t);
    minimizada = tela.WindowState() == wsMinimized;
    abertos = documentos(t);
    t->SairClick();
  })});
  // Opened once: the accounts screen, made while the click that opens it is
  // still being delivered, would have that click handed to the program again.
  clicaPelaTela(tela.BtRecPagEditar);
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(abertos, QStringList{"VN-00000001/a0-2"});
  EXPECT_EQ(p.roteiro.janelas().size(), 1) << p.roteiro.janelas().join('|').toStdString();
  EXPECT_TRUE(minimizada);
  EXPECT_EQ(tela.WindowState(), wsMaximized);
  EXPECT_EQ(tela.Arq->RecPag.FieldByName("recno")->AsString(), segundo);
  DefineAcaoMovimento(QStringLiteral("BtRecPagEditar"), {});
  DefineAcaoMovimento(QStringLiteral("BtBoleto"), {});
  DefineAcaoMovimento(QStringLiteral("BtRecPagRecibo"), {});
}

TEST_F(CprArqTela, RegistroAbertoPorOutraTelaComFiltroFixo) {
  p.executa("insert into recpag (tipo,documento,valorprevisto,valorreal,datapagamento,tipolancamento) values "
            "('4','E1',10,10,'2026-06-01','NORMAL'),('4','E2',20,20,'2026-06-02','NORMAL')");
  daLoja();
  const QString recno = valor("select recno from recpag where documento='E2'");
  p.roteiro.janela({comoJanela<TCprContas>([](TCprContas* t) {
                      EXPECT_EQ(t->Caption(), QStringLiteral("Contas Recebidas => 1 Eventos ( R$ 20,00 )"));
                      EXPECT_TRUE(t->RegistroFilter->isReadOnly());
                      EXPECT_FALSE(t->CbTipoConta->isEnabled());
                      EXPECT_EQ(QApplication::activeModalWidget(), t);
                      // "Limpar" keeps the presets.
                      t->LimpaCamposClick();
                      EXPECT_FALSE(t->RegistroFilter->text().isEmpty());
                      t->SairClick();
                    })});
  AbreDocumentoHistorico(QStringLiteral("Financeiro"), recno);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(CprContas, nullptr);
  // A cost centre over a period: the kinds of the period, the companies the
  // caller left, the dates.
  p.executa("insert into recpag (tipo,empresa,documento,custoprincipal,valorprevisto,datavencimento,tipolancamento) "
            "values ('2','LOJA','R1','VENDAS',30,'2026-06-10','NORMAL'),('2','FILIAL','R2','VENDAS',40,'2026-06-11','NORMAL'),"
            "('2','LOJA','R3','OUTRO',50,'2026-06-12','NORMAL'),('2','LOJA','R4','VENDAS',60,'2026-07-12','NORMAL')");
  GuardaGlobal filtro(Variaveis->CkFiltro, QStringList{QStringLiteral("LOJA")});
  p.roteiro.janela({comoJanela<TCprContas>([](TCprContas* t) {
                      QStringList itens;
                      for (int i = 0; i < t->CbTipoConta->count(); ++i) itens << t->CbTipoConta->itemText(i);
                      EXPECT_EQ(itens, QStringList({"Receber", "Recebido"}));
                      EXPECT_EQ(t->EdPrincipal->currentText(), QStringLiteral("VENDAS"));
                      EXPECT_EQ(t->InicioPrevisto->Text(), QStringLiteral("01/06/2026"));
                      EXPECT_EQ(t->EmpresaSelecionada(), QStringLiteral("LOJA"));
                      EXPECT_EQ(t->Caption(), QStringLiteral("Contas a Receber => 1 Eventos ( R$ 30,00 )"));
                      t->LimpaCamposClick();
                      EXPECT_EQ(t->InicioPrevisto->Text(), QStringLiteral("01/06/2026"));
                      EXPECT_EQ(t->EmpresaSelecionada(), QStringLiteral("LOJA"));
                      t->SairClick();
                    })});
  AbreDocumentoHistorico(QStringLiteral("Financeiro"), QStringLiteral("VENDAS"), nullptr, QStringLiteral("24"),
                         QStringLiteral("01/06/2026"), QStringLiteral("30/06/2026"));
}

TEST_F(CprArqTela, AoFecharDepoisDeGravarReorganizaSemGravarNaoMexe) {
  p.executa("insert into recpag (tipo,documento,valorprevisto,valorreal,datapagamento,tipolancamento,clienteconta,"
            "datavencimento) values ('1','P1',10,0,null,'NORMAL','BANCO 1','2026-06-20'),"
            "('1','P2',10,10,'2026-06-01','NORMAL','BANCO 1','2026-06-01')");
  p.executa("delete from conta");
  p.executa("insert into conta (clienteconta,ativa) values ('BANCO 1','S')");
  QStringList comandos;
  kv::teste::defineFalhaLancamento([&](const QString& Sql) {
    comandos << Sql;
    return 0;
  });
  abre("Pagar");
  fecha();
  EXPECT_TRUE(comandos.isEmpty());
  EXPECT_EQ(valor("select tipo from recpag where documento='P2'"), QStringLiteral("1"));
  TCprContas* t = abre("Pagar");
  TZQuery& r = t->Arquivos->RecPag;
  ASSERT_TRUE(r.Locate(QStringLiteral("Documento"), QStringLiteral("P1")));
  r.Edit();
  r.FieldByName(QStringLiteral("DATAPAGAMENTO"))->SetValue(QDate(2026, 6, 15));
  r.FieldByName(QStringLiteral("VALORREAL"))->SetAsFloat(10);
  r.Post();
  fecha();
  EXPECT_FALSE(comandos.isEmpty());
  EXPECT_EQ(linhas("select concat(documento,':',tipo) from recpag order by documento"),
            QStringList({"P1:3", "P2:3"}));
}

// "Ver doc": the entry's zip on the finance FTP folder, unpacked beside the
// program, and its PDF handed to the desktop's viewer.
class CprVerDoc : public CprArqTela {
protected:
  void SetUp() override {
    CprArqTela::SetUp();
    ASSERT_TRUE(srv.ativo());
    ASSERT_TRUE(pasta.isValid());
    kv::teste::defineAbridorSistema([this](const QUrl& u) {
      abertos << u.toLocalFile();
      return true;
    });
    QDir().mkpath(srv.pasta() + QStringLiteral("/financeiro"));
  }
  void TearDown() override {
    kv::teste::defineAbridorSistema({});
    CprArqTela::TearDown();
  }
  // A zip on the server holding the members (name -> content), made by Python's zipfile.
  void zip(const QString& Nome, const QList<std::pair<QString, QByteArray>>& Membros) {
    QString script = QStringLiteral("import sys,zipfile\nz=zipfile.ZipFile(sys.argv[1],'w')\n");
    for (const auto& [n, c] : Membros)
      script += QStringLiteral("z.writestr(%1,%2)\n").arg(u'"' + n + u'"', u"b\"" + QString::fromLatin1(c) + u'"');
    script += QStringLiteral("z.close()\n");
    QProcess py;
    py.start(QStringLiteral("python3"),
             {QStringLiteral("-c"), script, srv.pasta() + QStringLiteral("/financeiro/") + Nome + QStringLiteral(".zip")});
    ASSERT_TRUE(py.waitForFinished(20000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
  }
  // The screen on the entry of DocFtp, with the finance FTP settings (Senha in clear).
  TCprContas* tela(const QString& DocFtp, const QString& Senha) {
    p.executa("delete from recpag");
    p.executa("insert into recpag (tipo,documento,valorprevisto,docftp,tipolancamento) values ('2','R1',10,'" + DocFtp +
              "','NORMAL')");
    SessaoFinanceiro s = SessaoFinanceiroDoPrograma(SessaoDoPrograma());
    s.PastaPrograma = pasta.path();
    s.Ftp = FtpFinanceiro{srv.endereco(), QStringLiteral("/financeiro"), srv.usuario(),
                          Senha.isEmpty() ? QString() : ProtegeSegredo(kvrede::rede(), Senha)};
    daLoja();
    auto* t = new TCprContas(nullptr, &s);
    t->CbTipoConta->setCurrentIndex(t->CbTipoConta->findText(QStringLiteral("Receber")));
    t->CbTipoContaChange();
    return t;
  }
  ServidorArquivos srv;
  QTemporaryDir pasta;
  QStringList abertos;
};

TEST_F(CprVerDoc, BaixaDescompactaEAbreOPdf) {
  zip(QStringLiteral("DOC1"), {{QStringLiteral("DOC1.pdf"), "%PDF-1.4 doc"}, {QStringLiteral("outro.pdf"), "%PDF"}});
  TCprContas* t = tela(QStringLiteral("DOC1"), srv.senha());
  ASSERT_TRUE(t->NewLupa->isEnabled());
  clicaPelaTela(t->NewLupa);
  const QString pdf = QDir(pasta.path()).filePath(QStringLiteral("nuvem/finpdf/DOC1.pdf"));
  EXPECT_EQ(abertos, QStringList{pdf});
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("%PDF-1.4 doc"));
  EXPECT_TRUE(p.roteiro.textos().isEmpty());
}

TEST_F(CprVerDoc, SemSenhaRecusaComAMensagemDaConfiguracao) {
  zip(QStringLiteral("DOC1"), {{QStringLiteral("DOC1.pdf"), "%PDF"}});
  TCprContas* t = tela(QStringLiteral("DOC1"), QString());
  clicaPelaTela(t->NewLupa);
  EXPECT_EQ(p.roteiro.textos(),
            QStringList{QStringLiteral("ANA, defina primeiro na configuração de FTP do financeiro qual o endereço, "
                                       "pasta, usuário e senha na web para armazenar os arquivos !!!")});
  EXPECT_TRUE(abertos.isEmpty());
  EXPECT_FALSE(QDir(pasta.path() + QStringLiteral("/nuvem/finpdf")).exists(QStringLiteral("DOC1.zip")));
}

// A document far beyond any scan (a server gone wrong) is not written to the
// disk: the transfer stops at the bound and says so.
TEST_F(CprVerDoc, DocumentoAlemDoLimiteNaoEBaixado) {
  srv.escreve(QStringLiteral("financeiro/DOC3.zip"), QByteArray((qint64(64) << 20) + 1, 'x'));
  TCprContas* t = tela(QStringLiteral("DOC3"), srv.senha());
  clicaPelaTela(t->NewLupa);
  EXPECT_TRUE(abertos.isEmpty());
  EXPECT_EQ(QDir(pasta.path() + QStringLiteral("/nuvem/finpdf")).entryList(QDir::Files | QDir::Hidden), QStringList());
  EXPECT_EQ(p.roteiro.textos(),
            QStringList{QStringLiteral("ANA, o documento [DOC3.zip] passa de 64 MB e não foi baixado !!!")});
}

TEST_F(CprVerDoc, MembroQueSaiDaPastaERecusado) {
  zip(QStringLiteral("DOC2"), {{QStringLiteral("../fora.pdf"), "%PDF mal"}, {QStringLiteral("DOC2.pdf"), "%PDF"}});
  TCprContas* t = tela(QStringLiteral("DOC2"), srv.senha());
  clicaPelaTela(t->NewLupa);
  EXPECT_TRUE(abertos.isEmpty());
  EXPECT_FALSE(QFile::exists(pasta.path() + QStringLiteral("/nuvem/fora.pdf")));
  EXPECT_FALSE(QFile::exists(pasta.path() + QStringLiteral("/nuvem/finpdf/DOC2.pdf")));
  ASSERT_EQ(p.roteiro.textos().size(), 1);
  // A document that names a folder is refused before any transfer.
  p.roteiro.limpa();
  fecha();
  t = tela(QStringLiteral("../DOC2"), srv.senha());
  clicaPelaTela(t->NewLupa);
  EXPECT_EQ(p.roteiro.textos(),
            QStringList{QStringLiteral("ANA, o documento [../DOC2] deste lançamento não é um nome de arquivo válido !!!")});
}


// ---- Entries entered and changed as a clerk does

class CprArqEntrada : public CprArqTela {
protected:
  void SetUp() override {
    CprArqTela::SetUp();
    cadastros();
    empresas({QStringLiteral("LOJA")});
    kvtest::DireitosDoLogado() << QStringLiteral("cprconciliarreceber") << QStringLiteral("cprconciliarpago")
                            << QStringLiteral("cpralterarperdido") << QStringLiteral("cprexcluirrecebido")
                            << QStringLiteral("cpralterarpago") << QStringLiteral("cprmudavalorpagar")
                            << QStringLiteral("cpralterartipolancamentopagar") << QStringLiteral("cprverperdido");
  }
  // A cell of the grid, clicked (or double clicked) through the window system.
  static QPoint centroCelula(TCprContas* t, int Linha, const char* Campo) {
    TDBGrid* g = t->DbgRecPag;
    const QRect r = g->visualRect(g->model()->index(Linha, coluna(t, Campo)));
    return r.center();
  }
  static void clicaCelula(TCprContas* t, int Linha, const char* Campo) {
    QTest::mouseClick(t->DbgRecPag->viewport(), Qt::LeftButton, Qt::NoModifier, centroCelula(t, Linha, Campo));
    QCoreApplication::processEvents();
  }
  static void duploCliqueCelula(TCprContas* t, int Linha, const char* Campo) {
    clicaCelula(t, Linha, Campo);
    QTest::mouseDClick(t->DbgRecPag->viewport(), Qt::LeftButton, Qt::NoModifier, centroCelula(t, Linha, Campo));
    QCoreApplication::processEvents();
  }
  // Types into a cell of the current row and confirms with Enter.
  static void digitaNaCelula(TCprContas* t, const char* Campo, const QString& Texto) {
    TDBGrid* g = t->DbgRecPag;
    clicaCelula(t, g->currentIndex().row(), Campo);
    digitaPeloTeclado(Texto);
    teclaPeloTeclado(Qt::Key_Return);
    QCoreApplication::processEvents();
  }
};

TEST_F(CprArqEntrada, IncluiPeloTecladoDigitaNaGradeEGrava) {
  TCprContas* t = abre("Pagar");
  ASSERT_TRUE(t->BtIncluir->isEnabled());
  EXPECT_EQ(t->BtIncluir->toolTip(), QStringLiteral("Incluir Lançamento (Insert)"));
  t->DbgRecPag->setFocus();
  teclaPeloTeclado(Qt::Key_Insert);
  TZQuery& r = t->Arquivos->RecPag;
  ASSERT_EQ(r.State(), dsInsert);
  EXPECT_EQ(t->StatusPainel0->text(), QStringLiteral("Inclusão"));
  EXPECT_EQ(t->ECustoPrincipal->text(), QStringLiteral("DESPESAS"));  // the kind's defaults in the detail panel
  digitaNaCelula(t, "Documento", QStringLiteral("NF 10"));
  digitaNaCelula(t, "VALORPREVISTO", QStringLiteral("150,00"));
  digitaNaCelula(t, "DATAVENCIMENTO", QStringLiteral("17062026"));
  t->EHistorico->setFocus();
  t->EHistorico->selectAll();
  digitaPeloTeclado(QStringLiteral("Aluguel"));
  clicaPelaTela(t->BtGravar);
  EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(r.State(), dsBrowse);
  EXPECT_EQ(linhas("select concat(documento,'|',round(valorprevisto,2),'|',datavencimento,'|',historico,'|',operador) "
                   "from recpag"),
            QStringList{"NF 10|150.00|2026-06-17|Aluguel|ANA"});
  // The title counts and adds what the list holds after the save.
  EXPECT_EQ(t->Caption(), QStringLiteral("Contas a Pagar => 1 Eventos ( R$ 150,00 )"));
  EXPECT_EQ(t->StatusPainel0->text(), QStringLiteral("Gravado"));
  EXPECT_EQ(t->DbRegistro->text(), valor("select recno from recpag"));
  // Alt+L undoes a change; the row stays as stored.
  clicaPelaTela(t->BtAlterar);
  digitaNaCelula(t, "Documento", QStringLiteral("OUTRO"));
  teclaPeloTeclado(Qt::Key_L, Qt::AltModifier);
  EXPECT_EQ(r.State(), dsBrowse);
  EXPECT_EQ(valor("select documento from recpag"), QStringLiteral("NF 10"));
  // A refused save keeps the entry in edit, its message shown, the grid on the column.
  clicaPelaTela(t->BtAlterar);
  digitaNaCelula(t, "VALORPREVISTO", QStringLiteral("0"));
  clicaPelaTela(t->BtGravar);
  EXPECT_EQ(p.roteiro.ultima().texto, QStringLiteral("ANA, Valor Previsto Menor ou Igual a 0 !!! "));
  EXPECT_EQ(r.State(), dsEdit);
  EXPECT_EQ(t->DbgRecPag->SelectedField()->FieldName(), QStringLiteral("VALORPREVISTO"));
  EXPECT_TRUE(t->isActiveWindow());
  teclaPeloTeclado(Qt::Key_L, Qt::AltModifier);
  // A changed amount saved: the title adds the new one.
  clicaPelaTela(t->BtAlterar);
  digitaNaCelula(t, "VALORPREVISTO", QStringLiteral("200,00"));
  clicaPelaTela(t->BtGravar);
  EXPECT_EQ(r.State(), dsBrowse) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(valor("select round(valorprevisto,2) from recpag"), QStringLiteral("200.00"));
  EXPECT_EQ(t->Caption(), QStringLiteral("Contas a Pagar => 1 Eventos ( R$ 200,00 )"));
  // Paid elsewhere (another window, a bank's return): "Atualizar" no longer lists
  // the entry this window saved, nor counts it.
  p.executa("update recpag set tipo='3',valorreal=valorprevisto,datapagamento='2026-06-15'");
  clicaPelaTela(t->BtRefresh);
  EXPECT_TRUE(r.IsEmpty());
  EXPECT_TRUE(t->Caption().contains(QStringLiteral("Nenhum Evento"))) << t->Caption().toStdString();
}

// Gravar takes what the open cell shows: "65" typed over a saved 60,00 and no
// Enter nor Tab before the click, on a saved row and on a new one.
TEST_F(CprArqEntrada, GravarLevaOTextoDaCelulaAberta) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datadocumento,datavencimento,"
            "tipolancamento,empresa) values ('1','P1','FORNECEDOR X',60,0,'2026-06-01','2026-06-17','NORMAL','LOJA')");
  TCprContas* t = abre("Pagar");
  ASSERT_NE(t, nullptr);
  clicaCelula(t, 0, "VALORPREVISTO");
  digitaPeloTeclado(QStringLiteral("65"));
  ASSERT_NE(t->DbgRecPag->indexWidget(t->DbgRecPag->currentIndex()), nullptr);  // the cell is open
  clicaPelaTela(t->BtGravar);
  EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(t->StatusPainel0->text(), QStringLiteral("Gravado"));
  EXPECT_EQ(valor("select round(valorprevisto,2) from recpag where documento='P1'"), QStringLiteral("65.00"));
  clicaPelaTela(t->BtRefresh);
  EXPECT_EQ(t->Arquivos->RecPag.FieldByName(QStringLiteral("VALORPREVISTO"))->AsFloat(), 65.0);
  // A refused text stops the save with its message and keeps the row in edit.
  clicaCelula(t, 0, "VALORPREVISTO");
  digitaPeloTeclado(QStringLiteral("0"));
  clicaPelaTela(t->BtGravar);
  EXPECT_EQ(p.roteiro.ultima().texto, QStringLiteral("ANA, Valor Previsto Menor ou Igual a 0 !!! "));
  EXPECT_EQ(t->Arquivos->RecPag.State(), dsEdit);
  EXPECT_EQ(valor("select round(valorprevisto,2) from recpag where documento='P1'"), QStringLiteral("65.00"));
}

// A text that is no amount, typed into the open cell of a saved row and saved
// with a click on Gravar, is refused once: one message window, the row kept in
// edit, the cell back at the stored amount and nothing written; in the payables
// and in the receivables.
TEST_F(CprArqEntrada, GravarRecusaONumeroInvalidoUmaSoVez) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datadocumento,datavencimento,"
            "tipolancamento,empresa) values ('1','P1','FORNECEDOR X',60,0,'2026-06-01','2026-06-17','NORMAL','LOJA'),"
            "('2','R1','MARIA',60,0,'2026-06-01','2026-06-17','NORMAL','LOJA')");
  kvtest::DireitosDoLogado() << QStringLiteral("cprmudavalorreceber");
  kvtest::GuardaTelasReais telas;
  for (const auto& [item, documento] : {std::pair{"Pagar", "P1"}, std::pair{"Receber", "R1"}}) {
    SCOPED_TRACE(item);
    TCprContas* t = abre(item);
    ASSERT_NE(t, nullptr);
    QApplication::setActiveWindow(t);
    clicaCelula(t, 0, "VALORPREVISTO");
    digitaPeloTeclado(QStringLiteral("6x5"));
    QWidget* celula = t->DbgRecPag->indexWidget(t->DbgRecPag->currentIndex());
    ASSERT_NE(celula, nullptr);
    {
      RoteiroDialogos r(true);
      r.janela(pressiona(QStringLiteral("BtOk")));
      clicaPelaTela(t->BtGravar);
      QCoreApplication::processEvents();
      EXPECT_EQ(r.textos(), QStringList{"ANA, o campo [R$ Previsto] não é um número válido !!!"});
      EXPECT_TRUE(r.tomaFalhas().isEmpty());
    }
    EXPECT_EQ(t->Arquivos->RecPag.State(), dsEdit);
    EXPECT_EQ(t->DbgRecPag->currentIndex().data(Qt::EditRole).toString(), QStringLiteral("60,00"));
    if (auto* e = qobject_cast<QLineEdit*>(t->DbgRecPag->indexWidget(t->DbgRecPag->currentIndex())))
      EXPECT_EQ(e->text(), QStringLiteral("60,00"));
    EXPECT_EQ(valor(QStringLiteral("select round(valorprevisto,2) from recpag where documento='") + documento + u'\''),
              QStringLiteral("60.00"));
    // Closing the cell afterwards brings no message back.
    {
      RoteiroDialogos r(true);
      teclaPeloTeclado(Qt::Key_Escape);
      teclaPeloTeclado(Qt::Key_Escape);
      QCoreApplication::processEvents();
      EXPECT_TRUE(r.textos().isEmpty()) << r.textos().join(u'\n').toStdString();
    }
    fecha();
  }
}

// Counts the restarts of the idle film's countdown while it lives.
struct ContaReiniciosOcioso {
  TKvTempo tempo;
  int reinicios = 0;
  ContaReiniciosOcioso() { kv::defineReinicioOcioso([this] { ++reinicios; }); }
  ~ContaReiniciosOcioso() { kv::defineReinicioOcioso({}); }
};

// Typing, clicking and moving the mouse on the accounts screen keep the idle
// film away: each act restarts the film's countdown.
TEST_F(CprArqEntrada, DigitarNaTelaAfastaOFilmeOcioso) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datadocumento,datavencimento,"
            "tipolancamento,empresa) values ('1','P1','FORNECEDOR X',60,0,'2026-06-01','2026-06-17','NORMAL','LOJA')");
  ContaReiniciosOcioso conta;
  int& reinicios = conta.reinicios;
  TCprContas* t = abre("Pagar");
  ASSERT_NE(t, nullptr);
  reinicios = 0;
  clicaCelula(t, 0, "Documento");
  const int depoisDoClique = reinicios;
  EXPECT_GT(depoisDoClique, 0);
  digitaPeloTeclado(QStringLiteral("NF"));
  const int depoisDaDigitacao = reinicios;
  EXPECT_GT(depoisDaDigitacao, depoisDoClique);
  QTest::mouseMove(t->windowHandle(), t->windowHandle()->mapFromGlobal(t->BtGravar->mapToGlobal(QPoint(2, 2))));
  QCoreApplication::processEvents();
  EXPECT_GT(reinicios, depoisDaDigitacao);
  teclaPeloTeclado(Qt::Key_Escape);
}

// A mouse move Qt sends by itself under a still cursor (a control shown or hidden
// there) or one sent by code is no one at the mouse: the film's countdown goes on.
TEST_F(CprArqEntrada, MovimentoSinteticoNaoAfastaOFilmeOcioso) {
  ContaReiniciosOcioso conta;
  int& reinicios = conta.reinicios;
  TCprContas* t = abre("Pagar");
  ASSERT_NE(t, nullptr);
  QTest::mouseMove(t->windowHandle(), t->windowHandle()->mapFromGlobal(t->BtGravar->mapToGlobal(QPoint(3, 3))));
  QCoreApplication::processEvents();
  reinicios = 0;
  const QPoint local = t->BtGravar->rect().center();
  QMouseEvent movimento(QEvent::MouseMove, QPointF(local), QPointF(t->BtGravar->mapToGlobal(local)), Qt::NoButton,
                        Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(t->BtGravar, &movimento);
  EXPECT_EQ(reinicios, 0);
  t->BtGravar->hide();
  t->BtGravar->show();
  QCoreApplication::processEvents();
  EXPECT_EQ(reinicios, 0);
  QTest::mouseMove(t->windowHandle(), t->windowHandle()->mapFromGlobal(t->BtGravar->mapToGlobal(QPoint(6, 6))));
  QCoreApplication::processEvents();
  EXPECT_GT(reinicios, 0);
}

// The status line tells the row shown: a new row after a paid one starts with
// none of that row's notice, and takes its own as its amount and due date are
// typed (today's date in the tests: 15/06/2026).
TEST_F(CprArqEntrada, StatusDaLinhaNovaEODelaAoDigitar) {
  p.executa("insert into recpag (tipo,documento,valorprevisto,valorreal,datavencimento,datapagamento,tipolancamento) "
            "values ('1','PAGO',10,10,'2026-06-20','2026-06-15','NORMAL')");
  TCprContas* t = abre("Pagar");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->StatusPainel3->text(), QStringLiteral("Documento Será Transferido para Contas Pagas."));
  t->DbgRecPag->setFocus();
  teclaPeloTeclado(Qt::Key_Insert);
  ASSERT_EQ(t->Arquivos->RecPag.State(), dsInsert);
  EXPECT_EQ(t->StatusPainel3->text(), QString());
  digitaNaCelula(t, "VALORPREVISTO", QStringLiteral("150,00"));
  digitaNaCelula(t, "DATAVENCIMENTO", QStringLiteral("15062026"));
  EXPECT_EQ(t->StatusPainel3->text(), QStringLiteral("Atenção. Documento Vence Hoje !!!"));
  digitaNaCelula(t, "DATAVENCIMENTO", QStringLiteral("20082026"));
  EXPECT_EQ(t->StatusPainel3->text(), QStringLiteral("Documento a Vencer com mais de 30 dias !!!"));
  teclaPeloTeclado(Qt::Key_L, Qt::AltModifier);
}

TEST_F(CprArqEntrada, PainelDeDiferencaPeloTeclado) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datavencimento,tipolancamento,empresa,"
            "clienteconta,custoprincipal,custosecundario) values "
            "('1','P1','FORNECEDOR X',100,0,'2026-06-17','NORMAL','LOJA','BANCO 1','DESPESAS','ALUGUEL'),"
            "('1','P2','FORNECEDOR X',100,0,'2026-06-18','NORMAL','LOJA','BANCO 1','DESPESAS','ALUGUEL')");
  TCprContas* t = abre("Pagar");
  TZQuery& r = t->Arquivos->RecPag;
  // Paid 90,00 of 100,00: "SIM" opens the panel over the list, "A Pagar" proposed.
  clicaCelula(t, 0, "VALORREAL");
  digitaNaCelula(t, "VALORREAL", QStringLiteral("90,00"));
  EXPECT_EQ(t->DbgRecPag->model()->index(0, coluna(t, "DATAPAGAMENTO")).data().toString(), QStringLiteral("15/06/2026"));
  p.roteiro.responde(QStringLiteral("SIM"));
  clicaPelaTela(t->BtGravar);
  ASSERT_TRUE(t->Pndiferenca->isVisible());
  EXPECT_FALSE(t->PnDbgRecPag->isEnabled());
  EXPECT_EQ(t->DfDiferenca->text(), QStringLiteral("R$ 10,00"));
  EXPECT_TRUE(t->DfPagar->isChecked());
  EXPECT_FALSE(t->DfReceber->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), t->DfPrincipal);
  EXPECT_EQ(r.State(), dsEdit);
  // The centre and plan typed, the due date, Enter posts.
  digitaPeloTeclado(QStringLiteral("GERAL"));
  t->DfSecundario->setFocus();
  digitaPeloTeclado(QStringLiteral("DIVERSOS"));
  t->DfDataVencimento->setFocus();
  t->DfDataVencimento->selectAll();
  digitaPeloTeclado(QStringLiteral("25062026"));
  teclaPeloTeclado(Qt::Key_Return);
  EXPECT_FALSE(t->Pndiferenca->isVisible());
  EXPECT_TRUE(t->PnDbgRecPag->isEnabled());
  EXPECT_EQ(linhas("select concat(documento,'|',tipo,'|',round(valorprevisto,2),'|',datavencimento,'|',custoprincipal,'|',"
                   "custosecundario) from recpag where documento like '%-D'"),
            QStringList{"P1-D|1|10.00|2026-06-25|GERAL|DIVERSOS"});
  EXPECT_EQ(valor("select concat(tipo,'|',anexado) from recpag where documento='P1'"), QStringLiteral("3|D"));
  // Esc leaves the panel: the difference is not posted, the entry waits in edit.
  ASSERT_TRUE(r.Locate(QStringLiteral("Documento"), QStringLiteral("P2")));
  t->DbgRecPag->sincronizaCursor();
  digitaNaCelula(t, "VALORREAL", QStringLiteral("120,00"));
  p.roteiro.responde(QStringLiteral("SIM"));
  clicaPelaTela(t->BtGravar);
  ASSERT_TRUE(t->Pndiferenca->isVisible());
  EXPECT_TRUE(t->DfPago->isChecked());
  EXPECT_FALSE(t->DfPagar->isEnabled());
  teclaPeloTeclado(Qt::Key_Escape);
  EXPECT_FALSE(t->Pndiferenca->isVisible());
  EXPECT_EQ(p.roteiro.ultima().texto,
            QStringLiteral("O Lançamento da Diferença foi abortado, o evento não foi realizado, verifique !!!"));
  EXPECT_EQ(r.State(), dsEdit);
  EXPECT_EQ(valor("select count(*) from recpag where documento like 'P2%'"), QStringLiteral("1"));
  teclaPeloTeclado(Qt::Key_L, Qt::AltModifier);
}

// The difference row's due date is read as its box shows it: the day's first
// place left blank is that day and a two-digit year is 20yy; a blank inside a
// number ("5 /07/2026") is refused naming the field, the panel kept open and no
// row posted, where the row fell due on the 5th.
TEST_F(CprArqEntrada, PainelDeDiferencaComDataDigitadaEmParte) {
  const struct {
    int cursor;          // where the typing starts in the emptied field
    const char* digita;  // digits typed, a "|" moving the cursor to the month
    const char* vence;   // the difference row's due date, "" when refused
  } casos[] = {
      {0, "25062026", "2026-06-25"},
      {1, "5072026", "2026-07-05"},
      {0, "250626", "2026-06-25"},
      {0, "5|072026", ""},
      {0, "0507202", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.digita);
    p.executa("delete from recpag");
    p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datavencimento,tipolancamento,empresa,"
              "clienteconta,custoprincipal,custosecundario) values "
              "('1','P1','FORNECEDOR X',100,0,'2026-06-17','NORMAL','LOJA','BANCO 1','DESPESAS','ALUGUEL')");
    TCprContas* t = abre("Pagar");
    clicaCelula(t, 0, "VALORREAL");
    digitaNaCelula(t, "VALORREAL", QStringLiteral("90,00"));
    p.roteiro.responde(QStringLiteral("SIM"));
    clicaPelaTela(t->BtGravar);
    ASSERT_TRUE(t->Pndiferenca->isVisible());
    digitaPeloTeclado(QStringLiteral("GERAL"));
    t->DfSecundario->setFocus();
    digitaPeloTeclado(QStringLiteral("DIVERSOS"));
    digitaDataNoCampo(t->DfDataVencimento, c.cursor, QString::fromLatin1(c.digita));
    p.roteiro.limpa();
    teclaPeloTeclado(Qt::Key_Return);
    const QStringList vencimentos = linhas("select datavencimento from recpag where documento like '%-D'");
    if (*c.vence) {
      EXPECT_EQ(p.roteiro.textos(), QStringList{}) << t->DfDataVencimento->displayText().toStdString();
      EXPECT_FALSE(t->Pndiferenca->isVisible());
      EXPECT_EQ(vencimentos, QStringList{QString::fromLatin1(c.vence)});
    } else {
      EXPECT_EQ(p.roteiro.textos(),
                QStringList{QStringLiteral("ANA a data de Vencimento está Incorreta, por favor Verifique.")})
          << t->DfDataVencimento->displayText().toStdString();
      EXPECT_EQ(QApplication::focusWidget(), t->DfDataVencimento);
      EXPECT_TRUE(t->Pndiferenca->isVisible());
      EXPECT_EQ(vencimentos, QStringList{});
      teclaPeloTeclado(Qt::Key_Escape);
    }
    teclaPeloTeclado(Qt::Key_L, Qt::AltModifier);
    fecha();
  }
}

TEST_F(CprArqEntrada, DuploCliqueRealizadoConciliadoEExclusao) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datavencimento,tipolancamento,empresa,"
            "clienteconta) values ('2','R1','JOAO',70,0,'2026-06-20','NORMAL','LOJA','CAIXA'),"
            "('2','R2','JOAO',80,0,'2026-06-21','NORMAL','LOJA','CAIXA'),"
            "('2','R3','JOAO',90,0,'2026-06-22','NORMAL','LOJA','CAIXA')");
  TCprContas* t = abre("Receber");
  TZQuery& r = t->Arquivos->RecPag;
  // On the document the double click marks the row, and again unmarks it.
  duploCliqueCelula(t, 0, "Documento");
  EXPECT_EQ(valor("select anexado from recpag where documento='R1'"), QStringLiteral("Z"));
  EXPECT_EQ(fundo(celula(t, 0, "Empresa")), QColor(255, 255, 157));
  duploCliqueCelula(t, 0, "Documento");
  EXPECT_EQ(valor("select anexado from recpag where documento='R1'"), QString());
  // On an empty pay date it settles at the expected amount, left in edit.
  duploCliqueCelula(t, 0, "DATAPAGAMENTO");
  EXPECT_EQ(r.State(), dsEdit);
  clicaPelaTela(t->BtGravar);
  EXPECT_EQ(valor("select concat(tipo,'|',round(valorreal,2),'|',datapagamento,'|',conciliado) from recpag where "
                  "documento='R1'"),
            QStringLiteral("4|70.00|2026-06-15|NÃO"));
  // Alt+R settles, Alt+C reconciles the current row.
  clicaCelula(t, 1, "Documento");
  teclaPeloTeclado(Qt::Key_R, Qt::AltModifier);
  EXPECT_EQ(valor("select concat(tipo,'|',round(valorreal,2)) from recpag where documento='R2'"), QStringLiteral("4|80.00"));
  clicaCelula(t, 2, "Documento");
  teclaPeloTeclado(Qt::Key_C, Qt::AltModifier);
  EXPECT_EQ(valor("select concat(tipo,'|',conciliado) from recpag where documento='R3'"), QStringLiteral("4|SIM"));
  EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join(u'\n').toStdString();
  // Alt+E deletes after the question; the copy is kept.
  opcao("confirmaexclusao", true);
  t = abre("Recebido");
  t->Sessao.OpcoesRede << QStringLiteral("confirmaexclusao");
  ASSERT_EQ(t->Estado.QuantidadeLista, 3);
  clicaCelula(t, 0, "Documento");
  const QString documento = t->Arquivos->RecPag.FieldByName(QStringLiteral("Documento"))->AsString();
  p.roteiro.responde(QStringLiteral("SIM"));
  teclaPeloTeclado(Qt::Key_E, Qt::AltModifier);
  EXPECT_EQ(p.roteiro.ultima().texto, QStringLiteral("ANA, Deseja excluir este registro ?"));
  EXPECT_EQ(valor("select count(*) from recpag"), QStringLiteral("2"));
  EXPECT_EQ(valor("select concat(documento,'|',status) from recpageco"), documento + QStringLiteral("|E"));
  EXPECT_TRUE(t->Caption().startsWith(QStringLiteral("Contas Recebidas => 2 Eventos")));
}

TEST_F(CprArqEntrada, FundosPerdidosEVolta) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datavencimento,tipolancamento,empresa) "
            "values ('2','R1','JOAO',70,0,'2026-06-15','NORMAL','LOJA')");
  TCprContas* t = abre("Receber");
  ASSERT_TRUE(kv::Visivel(t->BtPerdido));
  EXPECT_EQ(t->BtPerdido->toolTip(), QStringLiteral("Transfere para fundos perdidos"));
  p.roteiro.responde(QStringLiteral("SIM"));
  clicaPelaTela(t->BtPerdido);
  EXPECT_EQ(p.roteiro.textos(), QStringList{QStringLiteral(
                                    "ANA, deseja enviar este evento para contas não recebidas ( fundos perdido ) ?")});
  EXPECT_EQ(valor("select tipo from recpag"), QStringLiteral("8"));
  EXPECT_EQ(fundo(celula(t, 0, "Empresa")), QColor(Qt::red));  // written off while the list is open
  t = abre("Perdido");
  ASSERT_TRUE(t->BtAtivarPerdido->isEnabled());
  p.roteiro.responde(QStringLiteral("SIM"));
  clicaPelaTela(t->BtAtivarPerdido);
  EXPECT_EQ(valor("select tipo from recpag"), QStringLiteral("2"));
}

TEST_F(CprArqEntrada, TipoDaOrigemDeRateioERotulosDasTabelas) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,datavencimento,tipolancamento,empresa,"
            "documentoauxiliar) values ('1','O1','FORNECEDOR X',100,'2026-06-20','DISTRIBUIDOR','LOJA','RT-00000001/a0')");
  TCprContas* t = abre("Pagar");
  ASSERT_TRUE(t->ELancamento->isEnabled());
  clicaPelaTela(t->BtAlterar);
  t->ELancamento->setFocus();
  teclaPeloTeclado(Qt::Key_Up);
  QCoreApplication::processEvents();
  EXPECT_EQ(p.roteiro.ultima().texto, QStringLiteral("ANA, não é permitido alterar o tipo de lançamento pois existe "
                                                     "raterio [RT-00000001/a0] relacionado !!!"));
  EXPECT_EQ(t->Arquivos->RecPag.State(), dsBrowse);
  EXPECT_EQ(t->ELancamento->currentText(), QStringLiteral("DISTRIBUIDOR"));
  // The label of the payment forms opens its table (with the right to see it).
  p.roteiro.limpa();
  clicaPelaTela(t->LbForma);
  ASSERT_EQ(p.roteiro.textos().size(), 1);  // no right: refused
  kvtest::DireitosDoLogado() << QStringLiteral("formapagamentover");
  p.roteiro.janela({comoJanela<TTabelasAdmin>([](TTabelasAdmin* j) {
    EXPECT_TRUE(j->windowTitle().contains(QStringLiteral("Forma"))) << j->windowTitle().toStdString();
    j->Close();
  })});
  clicaPelaTela(t->LbForma);
  EXPECT_EQ(p.roteiro.janelas().size(), 1);
}

// ---- The operations on several entries, as a clerk drives them

class CprArqOperacoes : public CprArqEntrada {
protected:
  void SetUp() override {
    CprArqEntrada::SetUp();
    p.executa("delete from " + p.amb.bancoTmp() + ".marcaa0");
    RemoveMarca(QStringLiteral("e"));
    p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datadocumento,datavencimento,"
              "tipolancamento,empresa,clienteconta,custoprincipal,custosecundario,formapagamento,historico) values "
              "('1','P1','FORNECEDOR X',100,0,'2026-06-01','2026-06-17','NORMAL','LOJA','BANCO 1','DESPESAS','ALUGUEL',"
              "'BOLETO','Aluguel'),"
              "('1','P2','FORNECEDOR X',50,0,'2026-06-01','2026-06-18','NORMAL','LOJA','BANCO 1','DESPESAS','ALUGUEL',"
              "'BOLETO','Luz')");
  }
  static int colunaD(TCprContas* t, const char* Campo) {
    const QList<TColumn*> c = t->DbgDistribuir->ColunasVisiveis();
    for (int i = 0; i < c.size(); ++i)
      if (c[i]->FieldName().compare(QLatin1String(Campo), Qt::CaseInsensitive) == 0) return i;
    return -1;
  }
  // Types into a cell of the scratch grid's current row and confirms with Enter.
  static void digitaNaDistribuicao(TCprContas* t, const char* Campo, const QString& Texto) {
    TDBGrid* g = t->DbgDistribuir;
    const int c = colunaD(t, Campo);
    ASSERT_GE(c, 0) << Campo;
    const QRect r = g->visualRect(g->model()->index(g->currentIndex().row(), c));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    QCoreApplication::processEvents();
    digitaPeloTeclado(Texto);
    teclaPeloTeclado(Qt::Key_Return);
    QCoreApplication::processEvents();
  }
  static void vai(TCprContas* t, const char* Doc) {
    ASSERT_TRUE(t->Arquivos->RecPag.Locate(QStringLiteral("Documento"), QString::fromLatin1(Doc)));
    t->DbgRecPag->sincronizaCursor();
  }
  // The receivables screen on the one receivable R1 of 100,00, a day overdue
  // and paid by Forma, marked for a receipt.
  TCprContas* marcaRecebivelVencido(const QString& Forma) {
    p.executa("delete from recpag");
    p.executa(QStringLiteral("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datadocumento,"
                             "datavencimento,tipolancamento,empresa,clienteconta,formapagamento,historico) values "
                             "('2','R1','JOAO',100,0,'2026-06-01','2026-06-14','NORMAL','LOJA','CAIXA','%1',"
                             "'Venda a prazo')")
                  .arg(Forma)
                  .toStdString()
                  .c_str());
    TCprContas* t = abre("Receber");
    vai(t, "R1");
    duploCliqueCelula(t, t->DbgRecPag->currentIndex().row(), "Documento");
    p.roteiro.limpa();
    return t;
  }
  // R1's kind and paid value ("4|102,50").
  QString baixaDeR1() {
    return valor("select concat_ws('|',tipo,replace(format(valorreal,2,'de_DE'),'.','')) from recpag "
                 "where documento='R1'");
  }
};

// An apportionment run while another row is marked empties the mark table: the
// marked row loses its grouping mark "Z" with it, where it kept it for good and
// every workstation's "Agrupar" listed it first.
TEST_F(CprArqOperacoes, RateioComOutroMarcadoTiraAMarcaDeAgrupamento) {
  TCprContas* t = abre("Pagar");
  vai(t, "P2");
  duploCliqueCelula(t, t->DbgRecPag->currentIndex().row(), "Documento");
  ASSERT_EQ(valor("select anexado from recpag where documento='P2'"), QStringLiteral("Z"));
  vai(t, "P1");
  clicaPelaTela(t->BtRateio);
  ASSERT_TRUE(t->PnDistribuir->isVisible());
  digitaNaDistribuicao(t, "VALORPREVISTO", QStringLiteral("100,00"));
  teclaPeloTeclado(Qt::Key_S, Qt::AltModifier);
  ASSERT_TRUE(t->BtExecutaDistribuicao->isEnabled());
  p.roteiro.limpa();
  clicaPelaTela(t->BtExecutaDistribuicao);
  ASSERT_EQ(valor("select tipolancamento from recpag where documento='P1'"), QStringLiteral("DISTRIBUIDOR"));
  EXPECT_EQ(valor("select coalesce(anexado,'') from recpag where documento='P2'"), QString());
  EXPECT_TRUE(linhas("select marca from " + p.amb.bancoTmp() + ".marcaa0").isEmpty());
}

TEST_F(CprArqOperacoes, RateioPeloPainelComOTeclado) {
  TCprContas* t = abre("Pagar");
  vai(t, "P1");
  clicaPelaTela(t->BtRateio);
  ASSERT_TRUE(t->PnDistribuir->isVisible());
  EXPECT_EQ(t->PnLbDistribuir->text(), QStringLiteral(" Ratiar por Centro de Resultado"));
  EXPECT_FALSE(t->PnDbgRecPag->isEnabled());
  EXPECT_FALSE(t->NCheque->isVisible());
  EXPECT_EQ(colunaD(t, "DATAPAGAMENTO"), -1);
  EXPECT_EQ(t->LBDistribuir->text(), QStringLiteral("100,00"));
  EXPECT_FALSE(t->BtExecutaDistribuicao->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), t->DbgDistribuir);
  // 60,00 typed and saved (Alt+S); Insert proposes the 40,00 left.
  digitaNaDistribuicao(t, "VALORPREVISTO", QStringLiteral("60,00"));
  teclaPeloTeclado(Qt::Key_S, Qt::AltModifier);
  EXPECT_EQ(t->LBRestante->text(), QStringLiteral("40,00"));
  // Entering the plan drops its list (the row has the entry's centre); Enter
  // takes the plan typed into the row.
  t->DistribuirSecundario->setFocus();
  ASSERT_NE(F3ComboSql, nullptr);
  digitaPeloTeclado(QStringLiteral("DIVERSOS"));
  teclaPeloTeclado(Qt::Key_Return);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(t->Arquivos->ArqDistr.FieldByName(QStringLiteral("CUSTOSECUNDARIO"))->AsString(), QStringLiteral("DIVERSOS"));
  teclaPeloTeclado(Qt::Key_Insert);
  EXPECT_DOUBLE_EQ(t->Arquivos->ArqDistr.FieldByName(QStringLiteral("VALORPREVISTO"))->AsFloat(), 40);
  teclaPeloTeclado(Qt::Key_S, Qt::AltModifier);
  EXPECT_EQ(t->LBDistribuido->text(), QStringLiteral("100,00"));
  ASSERT_TRUE(t->BtExecutaDistribuicao->isEnabled());
  p.roteiro.limpa();
  clicaPelaTela(t->BtExecutaDistribuicao);
  EXPECT_FALSE(t->PnDistribuir->isVisible());
  EXPECT_TRUE(t->PnDbgRecPag->isEnabled());
  ASSERT_EQ(p.roteiro.textos().size(), 1);
  EXPECT_TRUE(p.roteiro.textos()[0].startsWith(QStringLiteral("Todos os valores foram ratiados. Número RT-")));
  EXPECT_EQ(linhas("select concat_ws('|',round(valorprevisto,2),custosecundario,tipo) from recpag where "
                   "tipolancamento='DISTRIBUIDO' order by recno"),
            (QStringList{"60.00|DIVERSOS|3", "40.00||3"}));
  EXPECT_EQ(valor("select tipolancamento from recpag where documento='P1'"), QStringLiteral("DISTRIBUIDOR"));
  // The origin offers the undo now.
  vai(t, "P1");
  EXPECT_EQ(t->BtRateio->toolTip(), QStringLiteral("Desfazer Rateio"));
  p.roteiro.responde(QStringLiteral("SIM"));
  clicaPelaTela(t->BtRateio);
  EXPECT_FALSE(t->PnDistribuir->isVisible());
  EXPECT_EQ(valor("select count(*) from recpag"), QStringLiteral("2"));
}

TEST_F(CprArqOperacoes, DistribuicaoPorAltUEEscQuePergunta) {
  TCprContas* t = abre("Pagar");
  // Alt+U without marks refuses.
  teclaPeloTeclado(Qt::Key_U, Qt::AltModifier);
  EXPECT_EQ(p.roteiro.ultima().texto, QStringLiteral("selecione os eventos a serem distribuidos com duplo click !!!"));
  EXPECT_FALSE(t->PnDistribuir->isVisible());
  duploCliqueCelula(t, 0, "Documento");
  duploCliqueCelula(t, 1, "Documento");
  teclaPeloTeclado(Qt::Key_U, Qt::AltModifier);
  ASSERT_TRUE(t->PnDistribuir->isVisible());
  EXPECT_EQ(t->PnLbDistribuir->text(), QStringLiteral(" Distribuir Valores Financeiros"));
  // The panel moves by its title, dragged with the left button.
  const QPoint antes = t->PnDistribuir->pos();
  QTest::mousePress(t->PnLbDistribuir, Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
  QMouseEvent movido(QEvent::MouseMove, QPointF(50, 30), t->PnLbDistribuir->mapToGlobal(QPointF(50, 30)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(t->PnLbDistribuir, &movido);
  QTest::mouseRelease(t->PnLbDistribuir, Qt::LeftButton, Qt::NoModifier, QPoint(50, 30));
  EXPECT_EQ(t->PnDistribuir->pos(), antes + QPoint(40, 25));
  EXPECT_TRUE(t->NCheque->isVisible());
  EXPECT_TRUE(t->DistribuirConta->isVisible());
  EXPECT_GE(colunaD(t, "formapagamento"), 0);
  EXPECT_EQ(t->LBDistribuir->text(), QStringLiteral("150,00"));
  // Esc asks; "NAO" keeps the panel and its work.
  p.roteiro.responde(QStringLiteral("NAO"));
  teclaPeloTeclado(Qt::Key_Escape);
  EXPECT_EQ(p.roteiro.ultima().texto, QStringLiteral("ANA, Deseja Abandonar a Distribuição de Valores ?"));
  ASSERT_TRUE(t->PnDistribuir->isVisible());
  // The cheque number typed and left: the row is saved, nothing remains.
  t->NCheque->setFocus();
  digitaPeloTeclado(QStringLiteral("000123"));
  t->DbgDistribuir->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(t->LBRestante->text(), QStringLiteral("0,00"));
  ASSERT_TRUE(t->BtExecutaDistribuicao->isEnabled());
  clicaPelaTela(t->BtExecutaDistribuicao);
  EXPECT_FALSE(t->PnDistribuir->isVisible());
  EXPECT_TRUE(p.roteiro.ultima().texto.startsWith(QStringLiteral("Todos os Valores Foram Distribuidos. Número DT-")));
  EXPECT_EQ(linhas("select concat_ws('|',tipo,round(valorprevisto,2),numerodocumento,formapagamento) from recpag where "
                   "tipolancamento='DISTRIBUIDOR'"),
            QStringList{"1|150.00|000123|BOLETO"});
  EXPECT_EQ(valor("select group_concat(tipo order by documento) from recpag where tipolancamento='DISTRIBUIDO'"),
            QStringLiteral("3,3"));
  EXPECT_TRUE(linhas("select marca from " + p.amb.bancoTmp() + ".marcaa0").isEmpty());
}

TEST_F(CprArqOperacoes, ClonarEMarcarPeloPainel) {
  TCprContas* t = abre("Pagar");
  vai(t, "P1");
  EXPECT_EQ(t->BtClonar->toolTip(), QStringLiteral("Clonar Lançamento (Alt + N)"));  // the hint names its key
  teclaPeloTeclado(Qt::Key_N, Qt::AltModifier);
  ASSERT_TRUE(t->PnClonar->isVisible());
  EXPECT_FALSE(t->PnDbgRecPag->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), t->EdQtde);
  // "1,5" is refused with the focus back on the field.
  digitaPeloTeclado(QStringLiteral("1,5"));
  clicaPelaTela(t->SigaClonar);
  EXPECT_TRUE(p.roteiro.ultima().texto.startsWith(QStringLiteral("ANA, o campo [O Valor da quantidade a Clonar]")))
      << p.roteiro.ultima().texto.toStdString();
  EXPECT_TRUE(t->PnClonar->isVisible());
  t->EdQtde->setFocus();
  t->EdQtde->selectAll();
  digitaPeloTeclado(QStringLiteral("2"));
  t->EdDias->setFocus();
  digitaPeloTeclado(QStringLiteral("30"));
  EXPECT_TRUE(t->CkClonarDias->isChecked());
  clicaPelaTela(t->SigaClonar);
  EXPECT_FALSE(t->PnClonar->isVisible());
  EXPECT_EQ(linhas("select concat(documento,'|',datavencimento) from recpag where documento like 'P1-C%' order by 1"),
            (QStringList{"P1-C01|2026-07-17", "P1-C02|2026-08-16"}));
  // The "Marcar" page appends to every listed history; Esc leaves.
  clicaPelaTela(t->BtClonar);
  ASSERT_TRUE(t->PnClonar->isVisible());
  t->PgClone->setCurrentWidget(t->PgMarcar);
  clicaPelaTela(t->SigaClonar);
  EXPECT_EQ(p.roteiro.ultima().texto,
            QStringLiteral("Você deve definir qual o texto que deve ser adicionado ao histórico !!!"));
  t->EdCloneHistorico->setFocus();
  digitaPeloTeclado(QStringLiteral("PAGO"));
  clicaPelaTela(t->SigaClonar);
  EXPECT_FALSE(t->PnClonar->isVisible());
  EXPECT_EQ(valor("select count(*) from recpag where historico like '%\r\nPAGO'"), QStringLiteral("4"));
  clicaPelaTela(t->BtClonar);
  teclaPeloTeclado(Qt::Key_Escape);
  EXPECT_FALSE(t->PnClonar->isVisible());
  EXPECT_TRUE(t->PnDbgRecPag->isEnabled());
}

// A received entry is not cloned: on the received list the clone panel offers only
// "Marcar"; the kinds that clone offer "Clonar" again.
TEST_F(CprArqOperacoes, RecebidoSoMarcaHistoricos) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datadocumento,datavencimento,"
            "datapagamento,tipolancamento,empresa) values "
            "('4','R4','JOAO',80,80,'2026-06-01','2026-06-10','2026-06-10','NORMAL','LOJA'),"
            "('2','R2','JOAO',70,0,'2026-06-01','2026-06-30',null,'NORMAL','LOJA')");
  TCprContas* t = abre("Recebido");
  ASSERT_TRUE(kv::Visivel(t->BtClonar));
  vai(t, "R4");
  teclaPeloTeclado(Qt::Key_N, Qt::AltModifier);
  ASSERT_TRUE(t->PnClonar->isVisible());
  const int clonar = t->PgClone->indexOf(t->PgClonar);
  EXPECT_FALSE(t->PgClone->isTabVisible(clonar));
  EXPECT_EQ(t->PgClone->currentWidget(), t->PgMarcar);
  EXPECT_EQ(QApplication::focusWidget(), t->EdCloneHistorico);
  digitaPeloTeclado(QStringLiteral("CONFERIDO"));
  clicaPelaTela(t->SigaClonar);
  EXPECT_FALSE(t->PnClonar->isVisible());
  EXPECT_EQ(valor("select count(*) from recpag where documento like 'R4-C%'"), QStringLiteral("0"));
  EXPECT_EQ(valor("select historico from recpag where documento='R4'"), QStringLiteral("CONFERIDO"));
  for (const char* item : {"Receber", "Pagar"}) {
    SCOPED_TRACE(item);
    t->CbTipoConta->setCurrentIndex(t->CbTipoConta->findText(QLatin1String(item)));
    t->CbTipoContaChange();
    EXPECT_TRUE(t->PgClone->isTabVisible(clonar));
  }
}

// After the received list was viewed, a kind that clones opens the panel on its
// copies with the focus on their number: "1" and Siga make one copy and touch no
// history.
TEST_F(CprArqOperacoes, DepoisDoRecebidoClonaDeNovoNaPaginaDasCopias) {
  TCprContas* t = abre("Recebido");
  ASSERT_NE(t, nullptr);
  t->CbTipoConta->setCurrentIndex(t->CbTipoConta->findText(QStringLiteral("Pagar")));
  t->CbTipoContaChange();
  vai(t, "P1");
  clicaPelaTela(t->BtClonar);
  ASSERT_TRUE(t->PnClonar->isVisible());
  EXPECT_EQ(t->PgClone->currentWidget(), t->PgClonar);
  EXPECT_EQ(QApplication::focusWidget(), t->EdQtde);
  digitaPeloTeclado(QStringLiteral("1"));
  clicaPelaTela(t->SigaClonar);
  EXPECT_FALSE(t->PnClonar->isVisible());
  EXPECT_EQ(linhas("select documento from recpag where documento like 'P1-C%'"), QStringList{"P1-C01"});
  EXPECT_EQ(linhas("select concat(documento,'|',historico) from recpag where documento in ('P1','P2') order by 1"),
            (QStringList{"P1|Aluguel", "P2|Luz"}));
}

TEST_F(CprArqOperacoes, ReciboPelaTelaBaixaEImprime) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datadocumento,datavencimento,"
            "tipolancamento,empresa,clienteconta,formapagamento,historico,numerodocumento,nf) values "
            "('2','R1','JOAO',100,0,'2026-06-01','2026-06-14','NORMAL','LOJA','CAIXA','DINHEIRO','Venda a prazo',"
            "'','NF9')");
  kvtest::DireitosDoLogado() << QStringLiteral("recibobaixafinanceiro");
  ImpressoraPdf impressora;
  TCprContas* t = abre("Receber");
  ASSERT_TRUE(kv::Visivel(t->BtRecibo));
  ASSERT_TRUE(t->BtRecibo->isEnabled());
  // Nothing marked: told, nothing opens.
  p.roteiro.limpa();
  clicaPelaTela(t->BtRecibo);
  EXPECT_EQ(p.roteiro.textos(),
            QStringList{QStringLiteral("ANA, você tem que dar duplo click sobre o Evento que quer emitir Recibo !!!, só é "
                                       "possível emitir um recibo por vez !!!")});
  p.executa("update cliente set endereco='RUA DAS FLORES',bairro='CENTRO',enderecocob='RUA B',bairrocob='SUL',"
            "nome='João Silva',fonecomercial='7133' where fantasia='JOAO'");
  vai(t, "R1");
  duploCliqueCelula(t, t->DbgRecPag->currentIndex().row(), "Documento");
  ASSERT_EQ(valor("select anexado from recpag where documento='R1'"), QStringLiteral("Z"));
  p.roteiro.limpa();
  // Due yesterday: fine 2 % and one day at 0,5 %; settled on print with the
  // cheque number typed.
  p.roteiro.janela({comoJanela<TReciboNovo>([](TReciboNovo* j) {
                      EXPECT_EQ(QApplication::activeModalWidget(), j);
                      EXPECT_EQ(j->windowTitle(), QStringLiteral("Emitir Recibo Para Cliente"));
                      EXPECT_EQ(j->RcPrincipal->text(), QStringLiteral("100,00"));
                      EXPECT_EQ(j->RcMulta->text(), QStringLiteral("2,00"));
                      EXPECT_EQ(j->RcJuros->text(), QStringLiteral("0,50"));
                      EXPECT_EQ(j->RcTotal->text(), QStringLiteral("102,50"));
                      EXPECT_EQ(j->RcNotaFiscal->text(), QStringLiteral("NF9"));
                      EXPECT_TRUE(j->RcCorpo->toPlainText().startsWith(
                          QStringLiteral("Recebemos de JOAO a importância de R$ 102,50 (CENTO E DOIS ")))
                          << j->RcCorpo->toPlainText().toStdString();
                      EXPECT_EQ(QApplication::focusWidget(), j->RcTaxas);
                      // The customer's data come before the sentence.
                      j->CkDadosCliente->setChecked(true);
                      j->Recalcular->click();
                      EXPECT_TRUE(j->RcCorpo->toPlainText().remove(u'\r').startsWith(
                          QStringLiteral("\nEndereço:RUA DAS FLORES Bairro:CENTRO\nNome :João Silva\nEndereço:RUA B "
                                         "Bairro:SUL\nTel. Com:7133\nRecebemos de JOAO")))
                          << j->RcCorpo->toPlainText().toStdString();
                      // "&Total" opens the calculator, without blocking the receipt.
                      j->Calculadora->click();
                      QWidget* calculadora = nullptr;
                      for (QWidget* w : QApplication::topLevelWidgets())
                        if (w != j && w->isVisible() && w->inherits("TCalculadora")) calculadora = w;
                      ASSERT_NE(calculadora, nullptr);
                      calculadora->close();
                      j->CkBaixaAutomatica->setChecked(true);
                      // A raw printer left from an earlier choice: "&Imprimir" takes the current one.
                      PrintDos.PrinterName = QStringLiteral("VELHA");
                      j->RcCheque->setFocus();
                    }),
                    digita(QStringLiteral("CH 55")), pressiona(QStringLiteral("BtReciboPrint"))});
  clicaPelaTela(t->BtRecibo);
  EXPECT_EQ(p.roteiro.janelas().size(), 1);
  EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(valor("select concat_ws('|',tipo,round(valorreal,2),datapagamento,numerodocumento,operador) from recpag "
                  "where documento='R1'"),
            QStringLiteral("4|102.50|2026-06-15|CH 55|ANA"));
  // The receipt consumed the mark: its row loses the grouping mark with the
  // table, where it kept "Z" for good and every "Agrupar" listed it first.
  EXPECT_TRUE(linhas("select marca from " + p.amb.bancoTmp() + ".marcaa0").isEmpty());
  EXPECT_EQ(valor("select anexado from recpag where documento='R1'"), QString());
  ASSERT_EQ(impressora.trabalhos().size(), 1);
  EXPECT_EQ(PrintDos.PrinterName, kv::impressao::ImpressoraAtual().Nome.trimmed());
  const QString texto = ImpressoraPdf::texto(impressora.trabalhos().first());
  for (const char* x : {"RECIBO", "R$ 102,50", "Recebemos de JOAO", "Ocorrendo devolução do cheque", "CH 55", "Visto",
                        "Nome :João Silva Tel.:7133"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(x))) << x << "\n" << texto.toStdString();
}

// A daily interest of four places (1 % a month is 0,0333 a day) is shown and
// settled as the settings hold it: the receipt printed with 9,99 of interest
// settles 1.029,99, where its field showed 0,03 and the settlement charged 9,00
// under a receipt of 1.029,99.
TEST_F(CprArqOperacoes, ReciboComJurosDeQuatroCasasBaixaOQueMostra) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datadocumento,datavencimento,"
            "tipolancamento,empresa,clienteconta,formapagamento,historico) values "
            "('2','R1','JOAO',1000,0,'2026-05-01','2026-05-16','NORMAL','LOJA','CAIXA','DINHEIRO','Venda a prazo')");
  JurosMora = 0.0333;
  kvtest::DireitosDoLogado() << QStringLiteral("recibobaixafinanceiro");
  ImpressoraPdf impressora;
  TCprContas* t = abre("Receber");
  vai(t, "R1");
  duploCliqueCelula(t, t->DbgRecPag->currentIndex().row(), "Documento");
  p.roteiro.limpa();
  p.roteiro.janela({comoJanela<TReciboNovo>([](TReciboNovo* j) {
                      EXPECT_EQ(j->EdMulta->text(), QStringLiteral("2,00"));
                      EXPECT_EQ(j->EdJuros->text(), QStringLiteral("0,0333"));
                      EXPECT_EQ(j->RcJuros->text(), QStringLiteral("9,99"));
                      EXPECT_EQ(j->RcTotal->text(), QStringLiteral("1.029,99"));
                      j->CkBaixaAutomatica->setChecked(true);
                    }),
                    pressiona(QStringLiteral("BtReciboPrint"))});
  clicaPelaTela(t->BtRecibo);
  EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(valor("select concat_ws('|',tipo,round(valorreal,2)) from recpag where documento='R1'"),
            QStringLiteral("4|1029.99"));
  ASSERT_EQ(impressora.trabalhos().size(), 1);
  EXPECT_TRUE(ImpressoraPdf::texto(impressora.trabalhos().first()).contains(QStringLiteral("R$ 1.029,99")));
}

// A receipt of one overdue receivable whose fine or interest its user changed
// (waived, typed, or a rate typed) settles the row with the amounts it shows
// and prints, where the settlement charged the settings' rates over them.
TEST_F(CprArqOperacoes, ReciboComMultaEJurosDigitadosBaixaOQueMostra) {
  const struct {
    const char* Campo;  // the amount edited, and what is typed
    const char* Digitado;
    const char* Total;  // shown, printed and settled
  } casos[] = {{"RcJuros", "0", "102,00"},      // interest waived
               {"RcMulta", "0", "100,50"},      // fine waived
               {"RcJuros", "3,25", "105,25"},   // interest typed
               {"EdMulta", "5", "105,50"}};     // a rate typed: 5 % of 100,00
  kvtest::DireitosDoLogado() << QStringLiteral("recibobaixafinanceiro");
  for (const auto& k : casos) {
    ImpressoraPdf impressora;
    TCprContas* t = marcaRecebivelVencido(QStringLiteral("DINHEIRO"));
    QLineEdit* campo = nullptr;
    p.roteiro.janela({comoJanela<TReciboNovo>([&](TReciboNovo* j) {
                        EXPECT_EQ(j->RcTotal->text(), QStringLiteral("102,50"));  // 2 % and a day at 0,5 %
                        campo = j->findChild<QLineEdit*>(QString::fromLatin1(k.Campo));
                        ASSERT_NE(campo, nullptr);
                        campo->setFocus();
                        campo->selectAll();
                      }),
                      digita(QString::fromUtf8(k.Digitado)),
                      comoJanela<TReciboNovo>([&](TReciboNovo* j) {
                        j->RcTaxas->setFocus();  // leaves the field: its rule runs
                        j->Recalcular->click();
                        EXPECT_EQ(j->RcTotal->text(), QString::fromUtf8(k.Total)) << k.Campo;
                        j->CkBaixaAutomatica->setChecked(true);
                      }),
                      pressiona(QStringLiteral("BtReciboPrint"))});
    clicaPelaTela(t->BtRecibo);
    EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join(u'\n').toStdString();
    EXPECT_EQ(baixaDeR1(), QStringLiteral("4|") + QString::fromUtf8(k.Total))
        << k.Campo << " " << k.Digitado;
    ASSERT_EQ(impressora.trabalhos().size(), 1);
    EXPECT_TRUE(ImpressoraPdf::texto(impressora.trabalhos().first()).contains(QString("R$ ") + k.Total));
    fecha();
  }
}

// The fine and interest the rates on the receipt give are settled by those
// rates over the row's own value (a form with a fee shows them grossed up); only
// an amount its user made different from them is settled as shown: a rate typed
// and the fine typed back to what it was settles that fine, not the rate's.
TEST_F(CprArqOperacoes, ReciboBaixaPelasTaxasOuPeloValorDigitado) {
  const struct {
    double Taxa;  // the form's administration fee
    std::vector<std::pair<const char*, const char*>> Digitados;
    const char *Mostrado, *Baixado;
  } casos[] = {{0, {{"EdMulta", "5"}, {"RcMulta", "2"}}, "102,50", "102,50"},
               {20, {{"EdMulta", "3"}}, "129,38", "103,50"},  // 3 % of 100,00, shown over 125,00
               {20, {{"RcJuros", "0"}}, "127,50", "102,00"},
               {20, {}, "128,13", "102,50"},
               // The fees, other amounts and costs the receipt adds are what the
               // customer paid, a discount under "Outros" included.
               {0, {{"RcOutros", "-10"}}, "92,50", "92,50"},
               {0, {{"RcTaxas", "5"}, {"RcProtesto", "3"}}, "110,50", "110,50"},
               {20, {{"RcOutros", "-10"}}, "118,13", "92,50"}};
  kvtest::DireitosDoLogado() << QStringLiteral("recibobaixafinanceiro");
  for (const auto& k : casos) {
    p.executa("delete from formapag");
    p.executa(QStringLiteral("insert into formapag (descricao,administracao,ativo) values ('CARTAO',%1,'S')")
                  .arg(k.Taxa)
                  .toStdString()
                  .c_str());
    ImpressoraPdf impressora;
    TCprContas* t = marcaRecebivelVencido(QStringLiteral("CARTAO"));
    std::vector<kv::teste::RoteiroDialogos::Acao> passos;
    for (const auto& [nome, texto] : k.Digitados) {
      const QString campo = QString::fromLatin1(nome);
      passos.push_back(comoJanela<TReciboNovo>([campo](TReciboNovo* j) {
        QLineEdit* e = j->findChild<QLineEdit*>(campo);
        ASSERT_NE(e, nullptr);
        e->setFocus();
        e->selectAll();
      }));
      passos.push_back(digita(QString::fromUtf8(texto)));
      passos.push_back(comoJanela<TReciboNovo>([](TReciboNovo* j) { j->RcTaxas->setFocus(); }));
    }
    passos.push_back(comoJanela<TReciboNovo>([&](TReciboNovo* j) {
      j->Recalcular->click();
      EXPECT_EQ(j->RcTotal->text(), QString::fromUtf8(k.Mostrado)) << k.Taxa;
      j->CkBaixaAutomatica->setChecked(true);
    }));
    passos.push_back(pressiona(QStringLiteral("BtReciboPrint")));
    p.roteiro.janela(passos);
    clicaPelaTela(t->BtRecibo);
    EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join(u'\n').toStdString();
    EXPECT_EQ(baixaDeR1(), QStringLiteral("4|") + QString::fromUtf8(k.Baixado))
        << k.Taxa << " " << k.Mostrado;
    fecha();
  }
}

// A discount that leaves the receipt above nothing but would settle the row below
// it (the principal shown grossed up by the form's fee, 125,00, the row worth
// 100,00) is refused whole: nothing settled nor printed, the window left open.
// So is one that would settle it at exactly nothing (the row's 102,50 off),
// where the row took today's payment date while staying an open receivable.
TEST_F(CprArqOperacoes, ReciboComDescontoAlemDoValorDaContaNaoBaixa) {
  p.executa("delete from formapag");
  p.executa("insert into formapag (descricao,administracao,ativo) values ('CARTAO',20,'S')");
  kvtest::DireitosDoLogado() << QStringLiteral("recibobaixafinanceiro");
  const struct {
    const char *Desconto, *Total, *Motivo;
  } casos[] = {{"-110", "18,13", "ficaria baixado com valor negativo"},
               {"-102,50", "25,63", "ficaria baixado sem nenhum valor recebido"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Desconto);
    p.roteiro.limpa();
    ImpressoraPdf impressora;
    TCprContas* t = marcaRecebivelVencido(QStringLiteral("CARTAO"));
    const QString total = QString::fromLatin1(c.Total);
    p.roteiro.janela({comoJanela<TReciboNovo>([](TReciboNovo* j) {
                        j->CkBaixaAutomatica->setChecked(true);
                        j->RcOutros->setFocus();
                        j->RcOutros->selectAll();
                      }),
                      digita(QString::fromLatin1(c.Desconto)), tecla(Qt::Key_Tab),
                      comoJanela<TReciboNovo>([total](TReciboNovo* j) { EXPECT_EQ(j->RcTotal->text(), total); }),
                      pressiona(QStringLiteral("BtReciboPrint")),
                      comoJanela<TReciboNovo>([](TReciboNovo* j) { EXPECT_TRUE(j->isVisible()); }),
                      pressiona(QStringLiteral("SaidaRecibo"))});
    clicaPelaTela(t->BtRecibo);
    EXPECT_EQ(p.roteiro.textos(),
              QStringList{QStringLiteral("ANA, não foi possível gravar o recibo, nada foi baixado !!!\r\n\r\no "
                                         "lançamento [R1] ") +
                          QString::fromUtf8(c.Motivo) + QStringLiteral("; nada foi baixado !!!")});
    EXPECT_EQ(valor("select concat(tipo,'|',round(coalesce(valorreal,0),2),'|',coalesce(datapagamento,'')) from "
                    "recpag where documento='R1'"),
              "2|0.00|");
    EXPECT_TRUE(impressora.trabalhos().isEmpty());
  }
}

// A receipt left open past midnight: its fine and interest were worked out on
// the day it opened, and settled the next day the rates gave another amount
// than the one printed (a day more of interest, 103,00 for 102,50 shown); the
// settlement is refused, nothing settled nor printed, the window left open. A
// later hour of the same day settles as shown.
TEST_F(CprArqOperacoes, ReciboAbertoNoDiaAnteriorNaoBaixa) {
  kvtest::DireitosDoLogado() << QStringLiteral("recibobaixafinanceiro");
  const struct {
    const char* Relogio;  // the server's clock when printing
    QStringList Textos;
    const char* Baixa;
    int Impressos;
  } casos[] = {{"16/06/2026 00:05:00",
                {QStringLiteral("ANA, não foi possível gravar o recibo, nada foi baixado !!!\r\n\r\no recibo foi "
                                "calculado em 15/06/2026 e hoje é 16/06/2026: a multa e os juros mudaram; nada foi "
                                "baixado, abra o recibo de novo !!!")},
                "2|0.00|",
                0},
               {"15/06/2026 23:55:00", {}, "4|102.50|2026-06-15", 1}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.Relogio);
    FixaRelogio(QStringLiteral("15/06/2026 10:00:00"));
    ImpressoraPdf impressora;
    TCprContas* t = marcaRecebivelVencido(QStringLiteral("DINHEIRO"));
    std::vector<kv::teste::RoteiroDialogos::Acao> passos{comoJanela<TReciboNovo>([&](TReciboNovo* j) {
                                                           EXPECT_EQ(j->RcTotal->text(), QStringLiteral("102,50"));
                                                           j->CkBaixaAutomatica->setChecked(true);
                                                           FixaRelogio(QString::fromLatin1(k.Relogio));
                                                         }),
                                                         pressiona(QStringLiteral("BtReciboPrint"))};
    // Refused, the window stays open and is left with its exit.
    if (k.Impressos == 0)
      passos.push_back(comoJanela<TReciboNovo>([](TReciboNovo* j) {
        EXPECT_TRUE(j->isVisible());
        j->SaidaRecibo->click();
      }));
    p.roteiro.janela(passos);
    clicaPelaTela(t->BtRecibo);
    EXPECT_EQ(p.roteiro.textos(), k.Textos);
    EXPECT_EQ(valor("select concat(tipo,'|',round(coalesce(valorreal,0),2),'|',coalesce(datapagamento,'')) from "
                    "recpag where documento='R1'"),
              QString::fromLatin1(k.Baixa));
    EXPECT_EQ(impressora.trabalhos().size(), k.Impressos);
    fecha();
  }
  FixaRelogio(QStringLiteral("15/06/2026 10:00:00"));
}

// A fee typed that is no number is refused naming its field, on leaving it and on
// printing, and stays as typed: nothing is settled or printed, where it was taken
// for 0,00 and the receipt printed and settled without it.
TEST_F(CprArqOperacoes, ReciboComValorQueNaoENumeroRecusaSemBaixar) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datadocumento,datavencimento,"
            "tipolancamento,empresa,clienteconta,formapagamento,historico) values "
            "('2','R1','JOAO',100,0,'2026-06-01','2026-06-20','NORMAL','LOJA','CAIXA','DINHEIRO','Venda a prazo')");
  kvtest::DireitosDoLogado() << QStringLiteral("recibobaixafinanceiro");
  ImpressoraPdf impressora;
  TCprContas* t = abre("Receber");
  vai(t, "R1");
  duploCliqueCelula(t, t->DbgRecPag->currentIndex().row(), "Documento");
  const QString recusa =
      QStringLiteral("ANA, o campo [Tx de Serviços] ") + LeNumeroDigitado(QStringLiteral("15,5O")).Motivo + " !!!";
  for (const char* campo : {"RcTaxas", "EdJuros"}) {
    SCOPED_TRACE(campo);
    p.roteiro.limpa();
    p.roteiro.janela({comoJanela<TReciboNovo>([campo](TReciboNovo* j) {
                        j->CkBaixaAutomatica->setChecked(true);
                        j->findChild<QLineEdit*>(QLatin1String(campo))->setFocus();
                        j->findChild<QLineEdit*>(QLatin1String(campo))->clear();
                      }),
                      digita(QStringLiteral("15,5O")), tecla(Qt::Key_Tab),
                      comoJanela<TReciboNovo>([campo](TReciboNovo* j) {
                        QLineEdit* e = j->findChild<QLineEdit*>(QLatin1String(campo));
                        EXPECT_EQ(e->text(), QStringLiteral("15,5O"));
                        EXPECT_EQ(QApplication::focusWidget(), e);
                        EXPECT_EQ(j->RcTotal->text(), QStringLiteral("100,00"));
                      }),
                      pressiona(QStringLiteral("BtReciboPrint")), pressiona(QStringLiteral("SaidaRecibo"))});
    clicaPelaTela(t->BtRecibo);
    const QString esperada = QString(recusa).replace(QStringLiteral("Tx de Serviços"),
                                                     QLatin1String(campo) == u"EdJuros" ? QStringLiteral("% Juros")
                                                                                        : QStringLiteral("Tx de Serviços"));
    EXPECT_EQ(p.roteiro.textos(), (QStringList{esperada, esperada}));
    EXPECT_EQ(valor("select concat_ws('|',tipo,round(coalesce(valorreal,0),2)) from recpag where documento='R1'"),
              QStringLiteral("2|0.00"));
    EXPECT_TRUE(impressora.trabalhos().isEmpty());
    EXPECT_FALSE(linhas("select marca from " + p.amb.bancoTmp() + ".marcaa0").isEmpty());
  }
}

// An amount typed with a sign is read with it, as the total sums the fields: "Outros"
// typed -10,00 takes a discount of 10,00 off the total, where it was refused; a
// rate has no sign, and a negative one is refused naming its field.
TEST_F(CprArqOperacoes, ReciboValorNegativoDescontaTaxaNegativaRecusa) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datadocumento,datavencimento,"
            "tipolancamento,empresa,clienteconta,formapagamento,historico) values "
            "('2','R1','JOAO',100,0,'2026-06-01','2026-06-20','NORMAL','LOJA','CAIXA','DINHEIRO','Venda a prazo')");
  TCprContas* t = abre("Receber");
  vai(t, "R1");
  duploCliqueCelula(t, t->DbgRecPag->currentIndex().row(), "Documento");
  p.roteiro.limpa();
  p.roteiro.janela({comoJanela<TReciboNovo>([](TReciboNovo* j) {
                      j->RcOutros->setFocus();
                      j->RcOutros->clear();
                    }),
                    digita(QStringLiteral("-10,00")), tecla(Qt::Key_Tab),
                    comoJanela<TReciboNovo>([](TReciboNovo* j) {
                      EXPECT_EQ(j->RcOutros->text(), QStringLiteral("-10,00"));
                      EXPECT_EQ(j->RcTotal->text(), QStringLiteral("90,00"));
                      EXPECT_TRUE(j->RcCorpo->toPlainText().contains(QStringLiteral("R$ 90,00")))
                          << j->RcCorpo->toPlainText().toStdString();
                      j->EdMulta->setFocus();
                      j->EdMulta->clear();
                    }),
                    digita(QStringLiteral("-2")), tecla(Qt::Key_Tab),
                    comoJanela<TReciboNovo>([](TReciboNovo* j) {
                      EXPECT_EQ(QApplication::focusWidget(), j->EdMulta);
                      EXPECT_EQ(j->RcMulta->text(), QStringLiteral("0,00"));
                    }),
                    pressiona(QStringLiteral("SaidaRecibo"))});
  clicaPelaTela(t->BtRecibo);
  EXPECT_EQ(p.roteiro.textos(), QStringList{QStringLiteral("ANA, o campo [% Multa] ") +
                                            LeNumeroDigitado(QStringLiteral("-2")).Motivo + " !!!"});
}

// A fine rate typed on the receipt takes its amount once at the cent, half a
// cent above, as the amount is written: 0,58 % of 25,00 is 0,15 (0,145) and
// 1,14 % is 0,29 (0,285), where the product in double (14,4999...) came to 0,14
// and 0,28.
TEST_F(CprArqOperacoes, ReciboMultaDigitadaArredondaOMeioCentavo) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datadocumento,datavencimento,"
            "tipolancamento,empresa,clienteconta,formapagamento,historico) values "
            "('2','R1','JOAO',25,0,'2026-06-01','2099-06-20','NORMAL','LOJA','CAIXA','DINHEIRO','Venda a prazo')");
  TCprContas* t = abre("Receber");
  vai(t, "R1");
  duploCliqueCelula(t, t->DbgRecPag->currentIndex().row(), "Documento");
  p.roteiro.limpa();
  std::vector<Acao> passos;
  for (const auto& [taxa, multa] : {std::pair{"0,58", "0,15"}, {"1,14", "0,29"}, {"2", "0,50"}}) {
    passos.push_back(comoJanela<TReciboNovo>([](TReciboNovo* j) {
      j->EdMulta->setFocus();
      j->EdMulta->clear();
    }));
    passos.push_back(digita(QLatin1String(taxa)));
    passos.push_back(tecla(Qt::Key_Tab));
    passos.push_back(comoJanela<TReciboNovo>(
        [taxa, multa](TReciboNovo* j) { EXPECT_EQ(j->RcMulta->text(), QLatin1String(multa)) << taxa; }));
  }
  passos.push_back(pressiona(QStringLiteral("SaidaRecibo")));
  p.roteiro.janela(passos);
  clicaPelaTela(t->BtRecibo);
  EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join(u'\n').toStdString();
}

// Amounts typed with a sign take off the total, never below nothing: "Outros"
// typed -150,00 on a principal of 100,00 makes a total of -50,00, and printing
// is refused with a message, nothing printed nor settled, the window left open.
TEST_F(CprArqOperacoes, ReciboDeTotalNegativoNaoImprimeNemBaixa) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datadocumento,datavencimento,"
            "tipolancamento,empresa,clienteconta,formapagamento,historico) values "
            "('2','R1','JOAO',100,0,'2026-06-01','2099-06-20','NORMAL','LOJA','CAIXA','DINHEIRO','Venda a prazo')");
  kvtest::DireitosDoLogado() << QStringLiteral("recibobaixafinanceiro");
  TCprContas* t = abre("Receber");
  vai(t, "R1");
  duploCliqueCelula(t, t->DbgRecPag->currentIndex().row(), "Documento");
  p.roteiro.limpa();
  p.roteiro.janela({comoJanela<TReciboNovo>([](TReciboNovo* j) {
                      j->CkBaixaAutomatica->setChecked(true);
                      j->RcOutros->setFocus();
                      j->RcOutros->clear();
                    }),
                    digita(QStringLiteral("-150,00")), tecla(Qt::Key_Tab),
                    comoJanela<TReciboNovo>([](TReciboNovo* j) { EXPECT_EQ(j->RcTotal->text(), QStringLiteral("-50,00")); }),
                    pressiona(QStringLiteral("BtReciboPrint")),
                    comoJanela<TReciboNovo>([](TReciboNovo* j) { EXPECT_TRUE(j->isVisible()); }),
                    pressiona(QStringLiteral("SaidaRecibo"))});
  clicaPelaTela(t->BtRecibo);
  EXPECT_EQ(p.roteiro.textos(), QStringList{QStringLiteral("ANA, o Total Geral do recibo não pode ser negativo, nada foi "
                                                           "impresso nem baixado !!!")});
  EXPECT_EQ(valor("select concat(tipo,'|',round(coalesce(valorreal,0),2),'|',coalesce(datapagamento,'')) from recpag "
                  "where documento='R1'"),
            "2|0.00|");
}

// A mark left on a payable (marked while the list showed payables) does not
// enter a customer's receipt: only the marked rows of the list on show count.
TEST_F(CprArqOperacoes, ReciboSoDasMarcasDaListaEmTela) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datadocumento,datavencimento,"
            "tipolancamento,empresa,clienteconta,formapagamento,historico) values "
            "('2','R1','JOAO',100,0,'2026-06-01','2026-06-15','NORMAL','LOJA','CAIXA','DINHEIRO','Venda a prazo'),"
            "('1','P1','FORNECEDOR',40,0,'2026-06-01','2026-06-15','NORMAL','LOJA','CAIXA','DINHEIRO','Compra')");
  TCprContas* t = abre("Receber");
  p.executa("insert into " + p.amb.bancoTmp() + ".marcaa0 (marca) select recno from recpag where documento='P1'");
  // Only the payable's mark: nothing of the list on show is marked.
  p.roteiro.limpa();
  clicaPelaTela(t->BtRecibo);
  EXPECT_EQ(p.roteiro.janelas().size(), 0);
  EXPECT_EQ(p.roteiro.textos().size(), 1);
  vai(t, "R1");
  duploCliqueCelula(t, t->DbgRecPag->currentIndex().row(), "Documento");
  p.roteiro.limpa();
  QString principal;
  p.roteiro.janela({comoJanela<TReciboNovo>([&principal](TReciboNovo* j) {
                      EXPECT_EQ(QApplication::activeModalWidget(), j);
                      principal = j->RcPrincipal->text();
                    }),
                    pressiona(QStringLiteral("SaidaRecibo"))});
  clicaPelaTela(t->BtRecibo);
  EXPECT_EQ(p.roteiro.janelas().size(), 1);
  EXPECT_EQ(principal, QStringLiteral("100,00"));
}

// A customer of one name in two shops, FILIAL's entered first: the receipt of a
// LOJA entry shows the data of LOJA's customer, where it showed FILIAL's.
TEST_F(CprArqOperacoes, ReciboComDadosDoClienteDaEmpresaDoLancamento) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datadocumento,datavencimento,"
            "tipolancamento,empresa,clienteconta,formapagamento,historico) values "
            "('2','R1','JOAO',100,0,'2026-06-01','2026-06-15','NORMAL','LOJA','CAIXA','DINHEIRO','Venda a prazo')");
  p.executa("update cliente set empresa='FILIAL',endereco='RUA DA FILIAL',bairro='NORTE',enderecocob='' "
            "where fantasia='JOAO'");
  p.executa("insert into cliente (fantasia,nome,empresa,endereco,bairro) values ('JOAO','JOAO','LOJA','RUA DA LOJA','SUL')");
  TCprContas* t = abre("Receber");
  vai(t, "R1");
  duploCliqueCelula(t, t->DbgRecPag->currentIndex().row(), "Documento");
  p.roteiro.limpa();
  QString corpo;
  p.roteiro.janela({comoJanela<TReciboNovo>([&corpo](TReciboNovo* j) {
                      j->CkDadosCliente->setChecked(true);
                      j->Recalcular->click();
                      corpo = j->RcCorpo->toPlainText().remove(u'\r');
                    }),
                    pressiona(QStringLiteral("SaidaRecibo"))});
  clicaPelaTela(t->BtRecibo);
  EXPECT_TRUE(corpo.startsWith(QStringLiteral("\nEndereço:RUA DA LOJA Bairro:SUL\nRecebemos de JOAO"))) << corpo.toStdString();
}

// The person of the bulk settlement is picked from the drop-down list the field
// opens on entering it, over the kind's register; the choice moves the focus on.
TEST_F(CprArqOperacoes, BaixaMultiplaEscolheAPessoaNaLista) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datavencimento,tipolancamento,empresa) "
            "values ('2','R1','JOAO',10,0,'2026-06-20','NORMAL','LOJA'),('5','K1','PEDRO',10,0,'2026-06-20','NORMAL',"
            "'LOJA')");
  const struct {
    const char* item;
    const char* digitado;
    const char* pessoa;
    const char* proximo;
  } casos[] = {{"Pagar", "FORN", "FORNECEDOR X", "MultiPagamento"},
               {"Receber", "MAR", "MARIA", "MultiAtividade"},
               {"Comiss Pagar", "PED", "PEDRO", "MultiPagamento"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.item);
    TCprContas* t = abre(c.item);
    ASSERT_TRUE(kv::Visivel(t->BtBaixaMultipla));
    p.roteiro.responde(QStringLiteral("SIM"));
    p.roteiro.janela({comoJanela<TBaixaMultipla>([&c](TBaixaMultipla* j) {
                        // The dialog in front, as the clerk sees it, then the field entered.
                        QApplication::setActiveWindow(j);
                        QCoreApplication::processEvents();
                        j->DbMultiCliente->setFocus(Qt::TabFocusReason);
                        QCoreApplication::processEvents();
                        ASSERT_NE(F3ComboSql, nullptr);
                        ASSERT_TRUE(F3ComboSql->isVisible());
                        QTest::keyClicks(F3ComboSql->EditF2, QLatin1String(c.digitado));
                        // Down into the list, Enter on the row found.
                        teclaEm(F3ComboSql->EditF2, Qt::Key_Down);
                        teclaEm(QApplication::focusWidget(), Qt::Key_Return);
                        QCoreApplication::processEvents();
                        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                        EXPECT_EQ(j->DbMultiCliente->text(), QLatin1String(c.pessoa));
                        EXPECT_EQ(QApplication::focusWidget(), j->findChild<QWidget*>(QLatin1String(c.proximo)));
                      }),
                      tecla(Qt::Key_Escape)});
    clicaPelaTela(t->BtBaixaMultipla);
    EXPECT_EQ(p.roteiro.passosRestantes(), 0);
    EXPECT_EQ(p.roteiro.ultima().texto, QStringLiteral("ANA, deseja sair da baixa multipla ?"));
    p.roteiro.limpa();
    fecha();
  }
}

// The bulk settlement and the commission open over the accounts screen, which
// stays in sight under them (in the payables and the receivables), never
// minimised with the dialog left alone over the main form.
TEST_F(CprArqOperacoes, BaixaEComissaoSobreATelaQueAsAbriu) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datavencimento,tipolancamento,empresa) "
            "values ('2','VN-9','JOAO',1000,0,'2026-06-20','NORMAL','LOJA')");
  kvtest::DireitosDoLogado() << QStringLiteral("cprcomissaoreceber");
  const auto sobre = [](TCprContas* t) {
    return [t](QObject* o) {
      auto* j = qobject_cast<QWidget*>(o);
      ASSERT_NE(j, nullptr);
      EXPECT_TRUE(t->isVisible());
      EXPECT_FALSE(t->isMinimized());
      EXPECT_EQ(j->windowHandle()->transientParent(), t->windowHandle());
    };
  };
  for (const char* item : {"Pagar", "Receber"}) {
    SCOPED_TRACE(item);
    TCprContas* t = abre(item);
    const Qt::WindowStates antes = t->windowState();
    p.roteiro.responde(QStringLiteral("SIM"));
    p.roteiro.janela({sobre(t), tecla(Qt::Key_Escape)});
    clicaPelaTela(t->BtBaixaMultipla);
    EXPECT_EQ(p.roteiro.passosRestantes(), 0);
    EXPECT_EQ(t->windowState(), antes);
    if (kv::Visivel(t->BtComissao)) {
      p.roteiro.janela({sobre(t), tecla(Qt::Key_Escape)});
      clicaPelaTela(t->BtComissao);
      EXPECT_EQ(p.roteiro.passosRestantes(), 0);
      EXPECT_EQ(t->windowState(), antes);
    }
    p.roteiro.limpa();
    fecha();
  }
}

TEST_F(CprArqOperacoes, BaixaMultiplaEComissaoEmSuasJanelas) {
  TCprContas* t = abre("Pagar");
  // The hints name the keys that reach the two windows.
  EXPECT_EQ(t->BtBaixaMultipla->toolTip(), QStringLiteral("Baixa múltipla (Alt + X)"));
  EXPECT_EQ(t->BtComissao->toolTip(), QStringLiteral("Lançar comissão (Alt + M)"));
  // The bulk settlement: empty dates refused, the automatic page's two
  // refusals (a return reader installed, which never runs here), then the
  // period settled.
  int leituras = 0;
  DefineLeitorRetornoBaixa([&leituras](const PedidoRetornoBaixa&, QPlainTextEdit*) { ++leituras; });
  p.roteiro.janela({comoJanela<TBaixaMultipla>([](TBaixaMultipla* j) {
                      EXPECT_EQ(j->LbMulti->text(), QStringLiteral(" Nome Fornecededor"));
                      EXPECT_FALSE(j->MultiAtividade->isVisibleTo(j));
                    }),
                    pressiona(QStringLiteral("SigaMultiBaixa")),
                    comoJanela<TBaixaMultipla>([](TBaixaMultipla* j) {
                      EXPECT_EQ(QApplication::focusWidget(), j->InicioMultiVencimento);
                      j->PgBaixa->setCurrentWidget(j->PgBaixaAutomatica);
                    }),
                    pressiona(QStringLiteral("SigaBaixaAutomatica")),
                    comoJanela<TBaixaMultipla>([](TBaixaMultipla* j) {
                      EXPECT_EQ(QApplication::focusWidget(), j->EdArquivoBanco);
                      j->EdArquivoBanco->setText(QStringLiteral("retorno.ret"));
                    }),
                    pressiona(QStringLiteral("SigaBaixaAutomatica")),
                    comoJanela<TBaixaMultipla>([](TBaixaMultipla* j) {
                      EXPECT_EQ(j->PgBaixa->currentWidget(), j->PgBaixaAutomatica);
                      j->PgBaixa->setCurrentWidget(j->PgBaixaMultipla);
                      j->InicioMultiVencimento->setFocus();
                    }),
                    digita(QStringLiteral("01062026")), foca(QStringLiteral("FimMultiVencimento")),
                    digita(QStringLiteral("30062026")), pressiona(QStringLiteral("SigaMultiBaixa"))});
  clicaPelaTela(t->BtBaixaMultipla);
  EXPECT_EQ(p.roteiro.janelas().size(), 1);
  DefineLeitorRetornoBaixa({});
  EXPECT_EQ(leituras, 0);
  EXPECT_EQ(p.roteiro.textos(),
            (QStringList{QStringLiteral("ANA, a Data do Vencimento não pode Ficar em Branco !!!"),
                         QStringLiteral("ANA necessário definir o arquivo para leitura !!!"),
                         QStringLiteral("ANA necessário definir a conta corrente da baixa automática !!!"),
                         QStringLiteral("Foram Baixados ( 2 ) Lançamentos, ANA !!!")}));
  EXPECT_EQ(valor("select group_concat(concat(tipo,datapagamento) order by documento) from recpag"),
            QStringLiteral("32026-06-17,32026-06-18"));
  // Back on the payables, the list no longer shows the entries just settled.
  EXPECT_TRUE(t->Arquivos->RecPag.IsEmpty());
  fecha();
  // The commission on a receivable: 5 % of 1.000,00 paid today.
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datavencimento,tipolancamento,empresa) "
            "values ('2','VN-9','JOAO',1000,0,'2026-06-20','NORMAL','LOJA')");
  // PEDRO's commission on another company's VN-9 is no commission on this one.
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datavencimento,tipolancamento,empresa) "
            "values ('5','VN-9','PEDRO',10,0,'2026-06-20','NORMAL','FILIAL')");
  kvtest::DireitosDoLogado() << QStringLiteral("cprcomissaoreceber");
  t = abre("Receber");
  ASSERT_TRUE(kv::Visivel(t->BtComissao));
  p.roteiro.limpa();
  // "SIM" prepares the next commission on the same document; "NAO" closes.
  p.roteiro.responde(QStringLiteral("SIM"));
  p.roteiro.responde(QStringLiteral("NAO"));
  p.roteiro.janela({comoJanela<TFrmCprLancarComissao>([](TFrmCprLancarComissao* j) {
                      EXPECT_EQ(j->ValorBase->text(), QStringLiteral("1.000,00"));
                      EXPECT_EQ(j->DBEdit8->text(), QStringLiteral("VN-9"));
                      EXPECT_EQ(j->DtPagamento->text(), QStringLiteral("15/06/2026"));
                      j->CbVendedor->setCurrentText(QStringLiteral("PEDRO"));
                      j->Percentual->setFocus();
                    }),
                    digita(QStringLiteral("5")), foca(QStringLiteral("DBEdit3")),
                    comoJanela<TFrmCprLancarComissao>([](TFrmCprLancarComissao* j) {
                      EXPECT_EQ(j->DbValorPrevisto->text(), QStringLiteral("50,00"));
                    }),
                    tecla(Qt::Key_S, Qt::AltModifier),
                    comoJanela<TFrmCprLancarComissao>([](TFrmCprLancarComissao* j) {
                      // A fresh commission: no seller, no rate; a two-digit year is 20yy.
                      EXPECT_EQ(j->CbVendedor->currentText(), QString());
                      EXPECT_TRUE(j->Percentual->text().isEmpty());
                      j->CbVendedor->setCurrentText(QStringLiteral("PAULO"));
                      j->DtDocumento->SetText(QStringLiteral("01/03/2024"));
                      j->DtPagamento->setFocus();
                      j->DtPagamento->SetText(QStringLiteral("15/03/24"));
                      QTest::mouseClick(j->RadioButton2, Qt::LeftButton, {}, QPoint(4, j->RadioButton2->height() / 2));
                      j->Percentual->setFocus();
                    }),
                    digita(QStringLiteral("2,5")), tecla(Qt::Key_S, Qt::AltModifier)});
  clicaPelaTela(t->BtComissao);
  EXPECT_EQ(p.roteiro.janelas().size(), 2);
  EXPECT_EQ(valor("select concat_ws('|',tipo,round(valorprevisto,2),datapagamento,conciliado) from recpag where "
                  "cliente='PAULO'"),
            QStringLiteral("6|25.00|2024-03-15|NÃO"));
  // The first commission of the document (both carry its number; no order is implied by the indexes).
  EXPECT_EQ(valor("select concat_ws('|',tipo,round(valorprevisto,2),round(valorreal,2),cliente) from recpag where "
                  "documento='VN-9' and tipo='6' and empresa='LOJA' order by recno limit 1"),
            QStringLiteral("6|50.00|50.00|PEDRO"));
  EXPECT_EQ(p.roteiro.ultima().texto,
            QStringLiteral("ANA, Comissão efetivada. Deseja lançar comissão p/ outro vendedor neste mesmo documento ?"));
  // "Enviar" without the finance FTP settings refuses.
  p.roteiro.limpa();
  clicaPelaTela(t->NewUpload);
  ASSERT_EQ(p.roteiro.textos().size(), 1);
  EXPECT_TRUE(p.roteiro.textos()[0].startsWith(QStringLiteral("ANA, defina primeiro na configuração ")));
}


// A commission's date with its day's second place blanked (Delete on it) is told and
// nothing is posted, where a pay date so left was taken for none and the commission
// paid today posted as one to pay; the pay date wholly cleared posts one to pay; the
// day's first place blanked (" 5/06/2026") is the 5th, as in the entry's own fields.
TEST_F(CprArqOperacoes, ComissaoComDataDigitadaEmParte) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datavencimento,tipolancamento,empresa) "
            "values ('2','VN-9','JOAO',1000,0,'2026-06-20','NORMAL','LOJA')");
  kvtest::DireitosDoLogado() << QStringLiteral("cprcomissaoreceber");
  TCprContas* t = abre("Receber");
  struct Caso {
    const char* campo;
    int casa;  // the place of the day deleted, -1 the whole field cleared
    const char* gravado;  // the row posted, "" none
  } casos[] = {{"DtPagamento", 1, ""}, {"DtVencimento", 1, ""}, {"DtDocumento", 1, ""},
               {"DtPagamento", -1, "5|50.00|0.00|-"}, {"DtDocumento", 0, "6|50.00|50.00|2026-06-15"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.campo) + " " + std::to_string(c.casa));
    p.executa("delete from recpag where tipo in ('5','6')");
    p.roteiro.limpa();
    if (*c.gravado) p.roteiro.responde(QStringLiteral("NAO"));
    const char* campo = c.campo;
    const int casa = c.casa;
    std::vector<kv::teste::RoteiroDialogos::Acao> passos = {comoJanela<TFrmCprLancarComissao>([](TFrmCprLancarComissao* j) {
                                           j->CbVendedor->setCurrentText(QStringLiteral("PEDRO"));
                                           j->Percentual->setFocus();
                                         }),
                                         digita(QStringLiteral("5")), foca(QLatin1String(campo)),
                                         comoJanela<TFrmCprLancarComissao>([campo, casa](TFrmCprLancarComissao* j) {
                                           auto* e = j->findChild<TMaskEdit*>(QLatin1String(campo));
                                           ASSERT_TRUE(e);
                                           if (casa < 0) e->selectAll();
                                           else e->setCursorPosition(casa);
                                           QTest::keyClick(e, Qt::Key_Delete);
                                         }),
                                         tecla(Qt::Key_S, Qt::AltModifier)};
    if (!*c.gravado) passos.push_back(tecla(Qt::Key_Escape));
    p.roteiro.janela(passos);
    clicaPelaTela(t->BtComissao);
    if (*c.gravado) {
      EXPECT_EQ(p.roteiro.ultima().texto,
                QStringLiteral("ANA, Comissão efetivada. Deseja lançar comissão p/ outro vendedor neste mesmo documento ?"));
    } else {
      EXPECT_TRUE(p.roteiro.textos().contains(QStringLiteral("ANA data está Incorreta, por favor Verifique.")))
          << p.roteiro.textos().join(u'|').toStdString();
    }
    EXPECT_EQ(p.linhas("select concat_ws('|',tipo,round(valorprevisto,2),round(valorreal,2),coalesce(datapagamento,'-')) "
                       "from recpag where cliente='PEDRO'"),
              *c.gravado ? QStringList{QLatin1String(c.gravado)} : QStringList{});
  }
  fecha();
}

// The bulk settlement's pay date as typed by keys: the day's second place left blank
// ("1 /06/2026") is no date and is refused, nothing settled; its first place left
// blank (" 5/06/2026") is the 5th, each entry settled that day.
TEST_F(CprArqOperacoes, BaixaMultiplaComDiaDigitadoEmParte) {
  TCprContas* t = abre("Pagar");
  p.roteiro.janela({foca(QStringLiteral("InicioMultiVencimento")), digita(QStringLiteral("01062026")),
                    foca(QStringLiteral("FimMultiVencimento")), digita(QStringLiteral("30062026")),
                    foca(QStringLiteral("MultiPagamento")), digita(QStringLiteral("1")),
                    comoJanela<TBaixaMultipla>([](TBaixaMultipla* j) { j->MultiPagamento->setCursorPosition(3); }),
                    digita(QStringLiteral("062026")), pressiona(QStringLiteral("SigaMultiBaixa")),
                    comoJanela<TBaixaMultipla>([](TBaixaMultipla* j) {
                      EXPECT_EQ(QApplication::focusWidget(), j->MultiPagamento);
                      EXPECT_EQ(j->MultiPagamento->Text(), QStringLiteral("1 /06/2026"));
                      j->MultiPagamento->clear();
                      j->MultiPagamento->setCursorPosition(1);
                    }),
                    digita(QStringLiteral("5062026")), pressiona(QStringLiteral("SigaMultiBaixa"))});
  clicaPelaTela(t->BtBaixaMultipla);
  EXPECT_EQ(p.roteiro.textos(),
            (QStringList{QStringLiteral("ANA a data do Pagamento está Incorreta, por favor Verifique."),
                         QStringLiteral("Foram Baixados ( 2 ) Lançamentos, ANA !!!")}));
  EXPECT_EQ(valor("select group_concat(concat(tipo,datapagamento) order by documento) from recpag"),
            QStringLiteral("32026-06-05,32026-06-05"));
  fecha();
}

// The commission on a received entry of the archive view is worked out of that
// entry (its document, company and amount), not out of the receivable that bears
// the archive's number (another document) nor of none (a commission of no document).
TEST_F(CprArqOperacoes, ComissaoSobreLancamentoDoArquivo) {
  kvtest::DireitosDoLogado() << QStringLiteral("cprcomissaorecebido");
  for (const bool outroNoAtivo : {true, false}) {
    SCOPED_TRACE(outroNoAtivo ? "o número é de outro lançamento do ativo" : "nenhum lançamento do ativo tem o número");
    p.executa("delete from recpag where tipo in ('4','5','6')");
    p.executa("delete from hstconta");
    p.executa("insert into hstconta (recno,tipo,documento,cliente,valorprevisto,valorreal,datapagamento,datadocumento,"
              "tipolancamento,empresa) values (7001,'4','H-9','JOAO',1000,1000,'2026-01-10','2026-01-02','NORMAL','LOJA')");
    if (outroNoAtivo)
      p.executa("insert into recpag (recno,tipo,documento,cliente,valorprevisto,valorreal,datavencimento,datapagamento,"
                "tipolancamento,empresa) values (7001,'4','OUTRO','MARIA',800,800,'2026-06-01','2026-06-01','NORMAL',"
                "'FILIAL')");
    TCprContas* t = abre("Recebido");
    clicaPelaTela(t->BtHistorico);
    ASSERT_TRUE(t->Estado.Arquivo);
    ASSERT_EQ(t->Arquivos->RecPag.FieldByName(QStringLiteral("documento"))->AsString(), QStringLiteral("H-9"));
    ASSERT_TRUE(kv::Visivel(t->BtComissao));
    p.roteiro.limpa();
    p.roteiro.responde(QStringLiteral("NAO"));
    p.roteiro.janela({comoJanela<TFrmCprLancarComissao>([](TFrmCprLancarComissao* j) {
                        EXPECT_EQ(j->ValorBase->text(), QStringLiteral("1.000,00"));
                        EXPECT_EQ(j->DBEdit8->text(), QStringLiteral("H-9"));
                        j->CbVendedor->setCurrentText(QStringLiteral("PEDRO"));
                        j->Percentual->setFocus();
                      }),
                      digita(QStringLiteral("5")), foca(QStringLiteral("DBEdit3")), tecla(Qt::Key_S, Qt::AltModifier)});
    clicaPelaTela(t->BtComissao);
    EXPECT_EQ(p.roteiro.ultima().texto,
              QStringLiteral("ANA, Comissão efetivada. Deseja lançar comissão p/ outro vendedor neste mesmo documento ?"));
    EXPECT_EQ(p.linhas("select concat_ws('|',documento,empresa,round(valorprevisto,2)) from recpag where cliente='PEDRO'"),
              QStringList{QStringLiteral("H-9|LOJA|50.00")});
    fecha();
  }
}

// The receivable on show was deleted at another workstation since the list read
// it: "Comissão" tells so and opens no dialog, where it posted a commission of no
// document, worked out of the amount the list still showed.
TEST_F(CprArqOperacoes, ComissaoSobreLancamentoExcluidoEmOutraEstacao) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datavencimento,tipolancamento,empresa) "
            "values ('2','VN-9','JOAO',1000,0,'2026-06-20','NORMAL','LOJA')");
  kvtest::DireitosDoLogado() << QStringLiteral("cprcomissaoreceber");
  TCprContas* t = abre("Receber");
  vai(t, "VN-9");
  const QString recno = t->Arquivos->RecPag.FieldByName(QStringLiteral("recno"))->AsString();
  p.executa("delete from recpag where documento='VN-9'");
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("OK"));
  clicaPelaTela(t->BtComissao);
  EXPECT_TRUE(p.roteiro.janelas().isEmpty());
  EXPECT_EQ(p.roteiro.textos().value(0),
            "ANA, o lançamento [" + recno + "] foi excluído em outra estação; nada foi gravado !!!");
  EXPECT_EQ(valor("select count(*) from recpag where cliente='PEDRO'"), QStringLiteral("0"));
}

// The commands that act on the current entry take what its open cell shows:
// text typed, no Enter nor Tab before the click or the Alt key. "Comissão" saves
// the entry first (the amount typed over 1.000,00 is its base); "Orvanta" and
// "Vinculado" look the document typed up.
TEST_F(CprArqOperacoes, ComandosDaLinhaLevamOTextoDaCelulaAberta) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datavencimento,tipolancamento,empresa) "
            "values ('2','VN-9','JOAO',1000,0,'2026-06-20','NORMAL','LOJA')");
  kvtest::DireitosDoLogado() << QStringLiteral("cprcomissaoreceber") << QStringLiteral("cprmudavalorreceber");
  QStringList atividades;
  DefineAbreAtividadeVinculada([&](const QString& Documento, const QString&) { atividades << Documento; });
  struct Volta {
    ~Volta() { DefineAbreAtividadeVinculada({}); }
  } volta;
  // The commission's base, by the button and by Alt+M.
  for (const bool pelaTecla : {false, true}) {
    SCOPED_TRACE(pelaTecla);
    p.executa("update recpag set valorprevisto=1000 where documento='VN-9'");
    TCprContas* t = abre("Receber");
    ASSERT_TRUE(kv::Visivel(t->BtComissao));
    p.roteiro.limpa();
    clicaCelula(t, 0, "VALORPREVISTO");
    digitaPeloTeclado(pelaTecla ? QStringLiteral("1300") : QStringLiteral("1200"));
    ASSERT_NE(t->DbgRecPag->indexWidget(t->DbgRecPag->currentIndex()), nullptr);  // the cell is open
    p.roteiro.janela({comoJanela<TFrmCprLancarComissao>([pelaTecla](TFrmCprLancarComissao* j) {
                        EXPECT_EQ(j->ValorBase->text(), pelaTecla ? QStringLiteral("1.300,00") : QStringLiteral("1.200,00"));
                      }),
                      tecla(Qt::Key_Escape)});
    const auto antes = p.roteiro.janelas().size();
    if (pelaTecla) teclaPeloTeclado(Qt::Key_M, Qt::AltModifier);
    else clicaPelaTela(t->BtComissao);
    EXPECT_EQ(p.roteiro.janelas().size(), antes + 1);
    EXPECT_EQ(valor("select round(valorprevisto,2) from recpag where documento='VN-9'"),
              pelaTecla ? QStringLiteral("1300.00") : QStringLiteral("1200.00"));
    fecha();
  }
  // The document typed in the open cell, by each command's button.
  TCprContas* t = abre("Pagar");
  clicaCelula(t, 0, "Documento");
  digitaPeloTeclado(QStringLiteral("P9"));
  ASSERT_NE(t->DbgRecPag->indexWidget(t->DbgRecPag->currentIndex()), nullptr);
  clicaPelaTela(t->BtOrvanta);
  EXPECT_EQ(atividades, QStringList{"Fin=P9[" + t->Arquivos->RecPag.FieldByName(QStringLiteral("recno"))->AsString() + "]"});
  t->CancelarClick();
  clicaCelula(t, 0, "Documento");
  digitaPeloTeclado(QStringLiteral("P8"));
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("NAO"));
  clicaPelaTela(t->BtVinculado);
  EXPECT_EQ(p.roteiro.textos(), QStringList{"ANA não foi encontrado nenhum documento relacionado a [P8] !!!"});
  t->CancelarClick();
  EXPECT_EQ(valor("select group_concat(documento order by documento) from recpag where tipo='1'"), "P1,P2");
}

// ---- The print panel, the cheques and the custody

// The print forms the screen runs, written as PDFs and read back.
class CapturaImpressoes {
public:
  CapturaImpressoes() {
    DefineExecucaoFormularioFortes([this](std::shared_ptr<TFormularioImpressao> f, const QString& Modo, int,
                                          const QString&) {
      modos << Modo;
      ASSERT_TRUE(f->Relatorio()->Prepare());
      paginas << f->Relatorio()->Pages();
      const QString pdf = dir_.filePath(QStringLiteral("f%1.pdf").arg(textos.size()));
      ASSERT_TRUE(kv::rel::GravaPdf(f->Relatorio()->Pages(), pdf));
      pdfs << pdf;
      textos << ImpressoraPdf::texto(pdf);
      f->FormClose();
    });
    DefineVisualizacaoRelatorio([this](QObject*, TRLReport*, std::shared_ptr<const kv::rel::Paginas> p) {
      modos << QStringLiteral("VNF");
      paginas << *p;
      const QString pdf = dir_.filePath(QStringLiteral("f%1.pdf").arg(textos.size()));
      ASSERT_TRUE(kv::rel::GravaPdf(*p, pdf));
      pdfs << pdf;
      textos << ImpressoraPdf::texto(pdf);
    });
  }
  ~CapturaImpressoes() {
    DefineExecucaoFormularioFortes({});
    DefineVisualizacaoRelatorio({});
    DefineJanelaRelatorioFast({});
  }
  // The program's templates too, shown by their preview.
  void modelos() {
    DefineJanelaRelatorioFast([this](TRLReport& r, const kv::rel::Paginas& pg) {
      modos << QStringLiteral("FAST:") + r.Name;
      paginas << pg;
      const QString pdf = dir_.filePath(QStringLiteral("f%1.pdf").arg(textos.size()));
      ASSERT_TRUE(kv::rel::GravaPdf(pg, pdf));
      pdfs << pdf;
      textos << ImpressoraPdf::texto(pdf);
    });
  }
  QStringList modos, textos, pdfs;
  QList<kv::rel::Paginas> paginas;

private:
  QTemporaryDir dir_;
};

// The texts of the page items of an element, in page order.
QStringList textosDoElemento(const kv::rel::Paginas& P, const QString& Elemento) {
  QStringList r;
  for (const kv::rel::Pagina& pg : P.Lista)
    for (const kv::rel::Item& i : pg.Itens)
      if (i.Tipo == kv::rel::TipoItem::Texto && i.Elemento == Elemento) r << i.Texto;
  return r;
}

class CprArqImpressao : public CprArqOperacoes {
protected:
  // The payables' list with P1 and P2 marked by a double click, for a cheque on both.
  TCprContas* abreComP1EP2Marcados() {
    TCprContas* t = abre("Pagar");
    for (const char* d : {"P1", "P2"}) {
      vai(t, d);
      duploCliqueCelula(t, t->DbgRecPag->currentIndex().row(), "Documento");
    }
    p.roteiro.limpa();
    return t;
  }
  // The screen on the list De with the entry Doc marked by a double click, then
  // gone to the list Para: the mark stays, left on an entry Para does not show.
  TCprContas* marcaEVaiPara(const char* De, const char* Doc, const char* Para) {
    TCprContas* t = abre(De);
    vai(t, Doc);
    duploCliqueCelula(t, t->DbgRecPag->currentIndex().row(), "Documento");
    EXPECT_EQ(abre(Para), t);
    return t;
  }
  // Marks the listed entries of these documents with a double click and prints
  // "Fatura Completa".
  void imprimeFaturaCompleta(TCprContas* t, std::initializer_list<const char*> Documentos) {
    for (const char* d : Documentos) {
      vai(t, d);
      duploCliqueCelula(t, t->DbgRecPag->currentIndex().row(), "Documento");
    }
    clicaPelaTela(t->BtImprimir);
    escolhe(t, "Fatura Completa");
    clicaPelaTela(t->BtSigaImprimir);
  }
  // The custody's simulation at 3 % a month into BANCO 1 by BOLETO.
  void simulaCustodia(TCprContas* t) {
    t->TaxaCustodia->setFocus();
    t->TaxaCustodia->selectAll();
    digitaPeloTeclado(QStringLiteral("3"));
    t->ContaCustodia->setCurrentText(QStringLiteral("BANCO 1"));
    t->FormaCustodia->setCurrentText(QStringLiteral("BOLETO"));
    clicaPelaTela(t->SigaCustodia);
  }
  // CH1 (100,00 due 15/07/2026) and CH2 (200,00 due 05/06/2026), open
  // receivables of JOAO, taken into a custody simulated at 3 % a month.
  TCprContas* custodiaDeDoisCheques() {
    p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,datadocumento,datavencimento,tipolancamento,"
              "empresa,numerodocumento,conciliado) values "
              "('2','CH1','JOAO',100,'2026-06-01','2026-07-15','NORMAL','LOJA','111','NÃO'),"
              "('2','CH2','JOAO',200,'2026-06-01','2026-06-05','NORMAL','LOJA','222','NÃO')");
    TCprContas* t = abre("Receber");
    clicaPelaTela(t->BtCustodia);
    EXPECT_TRUE(t->PnDistribuir->isVisible());
    simulaCustodia(t);
    return t;
  }
  // The columns given of the cheques CH..., one line each joined by "|".
  QStringList cheques(const char* Colunas) {
    return linhas(QStringLiteral("select concat_ws('|',") + QLatin1String(Colunas) +
                  QStringLiteral(") from recpag where documento like 'CH%' order by documento"));
  }
  // The custody's execution refused with one message that holds Texto.
  void custodiaRecusada(TCprContas* t, const QString& Texto) {
    p.roteiro.limpa();
    clicaPelaTela(t->BtExecutaDistribuicao);
    ASSERT_EQ(p.roteiro.textos().size(), 1);
    EXPECT_TRUE(p.roteiro.textos()[0].contains(Texto)) << p.roteiro.textos()[0].toStdString();
  }
  // The one-cheque dialog for P1 and P2 filled in (the cheque printed too when
  // Imprime) while station 12 pays P1 with a cheque of its own; Antes: the rows
  // after 12's payment.
  kv::teste::Acao chequeComP1PagoEm12(DuasEstacoes& e, bool Imprime, QStringList& Antes) {
    return comoJanela<TFrmCprBaixaUnica>([this, &e, Imprime, &Antes](TFrmCprBaixaUnica* j) {
      j->ChequeFornecedor->setCurrentText(QStringLiteral("FORNECEDOR X"));
      j->ChequeCartao->setText(QStringLiteral("777"));
      j->EmpresaChequeCb->setCurrentText(QStringLiteral("LOJA"));
      j->ImprimaCheque->setChecked(Imprime);
      e.B.executa("update recpag set tipo='3',valorreal=100,datapagamento='2026-06-15',"
                  "tipolancamento='DISTRIBUIDO',numerodocumento='Ref.DC-9' where documento='P1'");
      Antes = linhas("select concat_ws('|',documento,tipo,round(coalesce(valorreal,0),2),"
                     "tipolancamento) from recpag order by recno");
    });
  }
  // Two cheques received into CAIXA, CH1 of 100,00 and CH2 of 200,00, not reconciled.
  void chequesRecebidos() {
    p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datadocumento,datavencimento,"
              "datapagamento,tipolancamento,empresa,numerodocumento,conciliado,clienteconta,formapagamento) values "
              "('4','CH1','JOAO',100,100,'2026-06-01','2026-07-15','2026-06-01','NORMAL','LOJA','111','NÃO','CAIXA',"
              "'CHEQUE'),"
              "('4','CH2','JOAO',200,200,'2026-06-01','2026-07-05','2026-06-01','NORMAL','LOJA','222','NÃO','CAIXA',"
              "'CHEQUE')");
  }
  void SetUp() override {
    CprArqOperacoes::SetUp();
    p.executa("delete from impressaotipo");
    p.executa("insert into impressaotipo (modulo,tituloformulario,nomeformulario,ativo) values "
              "('Financeiro','Carta do Financeiro','carta-propria.fr3','S'),"
              "('Financeiro','Inativa do Financeiro','inativa.fr3','N'),"
              "('Estoque','Outra de Estoque','outra.fr3','S'),"
              "('Financeiro','Listagem Sintética','sintetica-propria.fr3','S')");
  }
  static QStringList listagens(TCprContas* t) {
    QStringList r;
    for (int i = 0; i < t->CbTipoListagem->count(); ++i) r << t->CbTipoListagem->item(i)->text();
    return r;
  }
  // The service of the service invoice configured (SRV01) and a receivable S1 of
  // JOAO, with no service order yet.
  void servicoConfigurado() const {
  for (const char* t : {"os", "osdet"}) p.executa(QStringLiteral("delete from ") + QLatin1String(t));
  p.executa("delete from estoque where codigo='SRV01'");
  p.executa("insert into estoque (codigo,empresa,descricao,detalhada,iss,unidade,tributaria,classificacaofiscal) "
            "values ('SRV01','LOJA','MANUTENCAO','Manutenção mensal',5,'UN','090','00000000')");
  p.executa("update configveltrane set CprNfeServicoCodigoServico='SRV01'");
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,datadocumento,datavencimento,tipolancamento,"
            "empresa) values ('2','S1','JOAO',120,'2026-06-01','2026-07-01','NORMAL','LOJA')");
  }
  // Runs Espia with each run of the program's template Nome, before the template
  // itself; the template is given back when the object ends.
  struct EspiaModelo {
    EspiaModelo(const QString& Nome, std::function<void(const ContextoModelo&)> Espia)
        : nome(Nome), original(ModeloRelatorio(Nome)) {
      RegistraModeloRelatorio(nome, [o = original, e = std::move(Espia)](const ContextoModelo& m) {
        e(m);
        return o(m);
      });
    }
    ~EspiaModelo() { RegistraModeloRelatorio(nome, original); }
    QString nome;
    FabricaModelo original;
  };
  static void escolhe(TCprContas* t, const char* Nome) {
    const QList<QListWidgetItem*> i = t->CbTipoListagem->findItems(QString::fromUtf8(Nome), Qt::MatchExactly);
    ASSERT_EQ(i.size(), 1) << Nome;
    t->CbTipoListagem->setCurrentItem(i.first());
  }
};

TEST_F(CprArqImpressao, PainelPorTipoEListagensLidasDoPdf) {
  TCprContas* t = abre("Pagar");
  CapturaImpressoes c;
  // The hints name the keys of the three print buttons.
  EXPECT_EQ(t->BtImprimir->toolTip(), QStringLiteral("Visualiza Impressão (Alt + P)"));
  EXPECT_EQ(t->BtImprime->toolTip(), QStringLiteral("Enviar para Impressora (Alt + P)"));
  EXPECT_EQ(t->BtPreview->toolTip(), QStringLiteral("Visualiza Impressão (Alt + W)"));
  EXPECT_EQ(t->BtCheque->toolTip(), QStringLiteral("Cheque / Baixa (Alt + H)"));
  EXPECT_EQ(t->BtNfeServico->toolTip(), QStringLiteral("Nota Fiscal Eletrônica de Serviços"));
  t->DbgRecPag->setFocus();
  teclaPeloTeclado(Qt::Key_P, Qt::AltModifier);
  ASSERT_TRUE(t->PnImprimir->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), t->CbTipoListagem);
  EXPECT_EQ(t->ModoImpressao, QStringLiteral("V"));
  // The kind's listings and the finance module's active print types, sorted.
  QStringList esperadas = DadosDoTipoConta(TipoConta::Pagar).Listagens;
  esperadas << QStringLiteral("Carta do Financeiro");
  esperadas.sort(Qt::CaseInsensitive);
  QStringList obtidas = listagens(t);
  EXPECT_EQ(obtidas, esperadas);
  EXPECT_EQ(obtidas.count(QStringLiteral("Listagem Sintética")), 1);
  // "Apenas os selecionados": shown for a listing, hidden for the cheque copy,
  // the totals and a print type.
  const std::pair<const char*, bool> visiveis[] = {{"Listagem Analítica", true},
                                                   {"Cópia de Cheque", false},
                                                   {"Total por fornecedor", false},
                                                   {"Carta do Financeiro", false},
                                                   {"Listagem Sintética", false},
                                                   {"Gerar Arquivo TXT", true}};
  for (const auto& [nome, visivel] : visiveis) {
    escolhe(t, nome);
    EXPECT_EQ(t->CkApenasSelecionado->isVisible(), visivel) << nome;
  }
  // The synthetic listing (Enter in the list) and then the print type of the
  // same title, which the program has no template for.
  escolhe(t, "Listagem Sintética");
  p.roteiro.limpa();
  teclaPeloTeclado(Qt::Key_Return);
  EXPECT_FALSE(t->PnImprimir->isVisible());
  ASSERT_EQ(c.textos.size(), 1);
  EXPECT_EQ(c.modos, QStringList{QStringLiteral("V")});
  for (const char* x : {"Listagem Sintética de", "Fornecedor", "Chq/Ban/Agc", "Vencim.", "P1", "P2", "FORNECEDOR X",
                        "Total Previsto:", "150,00", "Forma Pag"})
    EXPECT_TRUE(c.textos[0].contains(QString::fromUtf8(x))) << x << "\n" << c.textos[0].toStdString();
  EXPECT_EQ(p.roteiro.textos(),
            QStringList{MensagemModeloAusente(SessaoDoPrograma().Apelido(), QStringLiteral("sintetica-propria.fr3"))});
  // Saved as a spreadsheet from the preview (XML Spreadsheet 2003), its cells
  // read back by Python's XML reader.
  {
    QTemporaryDir d;
    const QString xls = d.filePath(QStringLiteral("sintetica.xls"));
    ASSERT_TRUE(kv::rel::GravaArquivo(xls, kv::rel::PlanilhaDasPaginas(c.paginas[0])));
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import sys, xml.etree.ElementTree as ET\n"
                             "ns = {'ss': 'urn:schemas-microsoft-com:office:spreadsheet'}\n"
                             "for row in ET.parse(sys.argv[1]).getroot().iterfind('.//ss:Row', ns):\n"
                             "    print('|'.join((c.text or '') for c in row.iterfind('.//ss:Data', ns)))\n"),
              xls});
    ASSERT_TRUE(py.waitForFinished(60000));
    const QString planilha = QString::fromUtf8(py.readAllStandardOutput());
    EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    for (const char* x : {"Listagem Sintética de", "P1", "P2", "FORNECEDOR X", "Total Previsto:", "150"})
      EXPECT_TRUE(planilha.contains(QString::fromUtf8(x))) << x << "\n" << planilha.toStdString();
  }
  // From the filter's "Imprimir" the listing prints straight away ("P").
  clicaPelaTela(t->BtFiltro);
  ASSERT_TRUE(t->PnFiltro->isVisible());
  clicaPelaTela(t->BtImprime);
  EXPECT_EQ(t->ModoImpressao, QStringLiteral("P"));
  escolhe(t, "Listagem Sintética com Histórico");
  clicaPelaTela(t->BtSigaImprimir);
  ASSERT_EQ(c.textos.size(), 2);
  EXPECT_EQ(c.modos.last(), QStringLiteral("P"));
  for (const char* x : {"com Histórico", "Aluguel", "Luz", "Total Previsto..:"})
    EXPECT_TRUE(c.textos[1].contains(QString::fromUtf8(x))) << x << "\n" << c.textos[1].toStdString();
  // Esc leaves the panel and gives the grid the focus.
  if (t->PnFiltro->isVisible()) clicaPelaTela(t->BtSaidaFiltro);
  t->DbgRecPag->setFocus();
  teclaPeloTeclado(Qt::Key_P, Qt::AltModifier);
  ASSERT_TRUE(t->PnImprimir->isVisible());
  teclaPeloTeclado(Qt::Key_Escape);
  EXPECT_FALSE(t->PnImprimir->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), t->DbgRecPag);
}

TEST_F(CprArqImpressao, PerdidoMarcasECopiaDeCheque) {
  p.executa("update recpag set tipo='8' where documento='P2'");
  TCprContas* t = abre("Perdido");
  CapturaImpressoes c;
  clicaPelaTela(t->BtImprimir);
  escolhe(t, "Listagem Sintética sem quebrar texto");
  ASSERT_TRUE(t->CkApenasSelecionado->isVisible());
  clicaPelaTela(t->BtSigaImprimir);
  ASSERT_EQ(c.textos.size(), 1);
  EXPECT_TRUE(c.textos[0].contains(QStringLiteral("Vencido")));
  EXPECT_TRUE(c.textos[0].contains(QStringLiteral("Fornecedor")));
  // Only the marked rows: none marked lists nothing.
  clicaPelaTela(t->BtImprimir);
  escolhe(t, "Listagem Analítica");
  t->CkApenasSelecionado->setChecked(true);
  clicaPelaTela(t->BtSigaImprimir);
  ASSERT_EQ(c.textos.size(), 2);
  EXPECT_FALSE(c.textos[1].contains(QStringLiteral("P2")));
  EXPECT_TRUE(c.textos[1].contains(QStringLiteral("(apenas selecionados)")));
  // The cheque copy of payables: no mark refused, then the marked rows.
  t = abre("Pagar");
  clicaPelaTela(t->BtImprimir);
  escolhe(t, "Cópia de Cheque");
  p.roteiro.limpa();
  clicaPelaTela(t->BtSigaImprimir);
  EXPECT_EQ(p.roteiro.textos(),
            QStringList{QStringLiteral("ANA, marque com duplo click os registros que quer emitir cópia de cheque.")});
  vai(t, "P1");
  duploCliqueCelula(t, t->DbgRecPag->currentIndex().row(), "Documento");
  clicaPelaTela(t->BtImprimir);
  escolhe(t, "Cópia de Cheque");
  clicaPelaTela(t->BtSigaImprimir);
  ASSERT_EQ(c.textos.size(), 3);
  for (const char* x : {"Cópia de Cheque", "Usuário:ANA", "Favorecido:FORNECEDOR X", "Assinatura", "100,00", "Aluguel"})
    EXPECT_TRUE(c.textos[2].contains(QString::fromUtf8(x))) << x << "\n" << c.textos[2].toStdString();
}

TEST_F(CprArqImpressao, DuplicatasNasPosicoesDoFormulario) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,datadocumento,datavencimento,tipolancamento,"
            "empresa) values ('2','VN-7-F01','JOAO',100,'2026-06-01','2026-07-01','NORMAL','LOJA'),"
            "('2','VN-7-F02','JOAO',200,'2026-06-01','2026-08-01','NORMAL','LOJA'),"
            "('2','AVULSA','MARIA',300,'2026-06-01','2026-09-01','NORMAL','LOJA')");
  TCprContas* t = abre("Receber");
  CapturaImpressoes c;
  clicaPelaTela(t->BtImprimir);
  escolhe(t, "Fatura");
  EXPECT_FALSE(t->CkApenasSelecionado->isVisible());
  clicaPelaTela(t->BtSigaImprimir);
  ASSERT_EQ(c.paginas.size(), 1);
  const kv::rel::Paginas& pg = c.paginas[0];
  // One duplicate per listed row, in the list's order.
  const QStringList docs = documentos(t);
  EXPECT_EQ(textosDoElemento(pg, QStringLiteral("QrDuplicata")), docs);
  QStringList faturas;
  for (const QString& d : docs) faturas << FaturaDoDocumento(d);
  EXPECT_EQ(textosDoElemento(pg, QStringLiteral("QrFatura")), faturas);
  EXPECT_TRUE(faturas.contains(QStringLiteral("VN-7")));
  // Each band's fields at the layout's positions (pdftotext's boxes, points).
  TZQuery cfg(EscolheConexao(&KvDb->Local, &KvDb->Rede));
  AbreConsulta(&cfg, EscolheConexao(&KvDb->Local, &KvDb->Rede), QStringLiteral("select * from configdp"));
  const double dpnLeft = cfg.FieldByName(QStringLiteral("DPNLeft"))->AsFloat(),
               dpnTop = cfg.FieldByName(QStringLiteral("DPNTop"))->AsFloat();
  QProcess bbox;
  bbox.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), c.pdfs[0], QStringLiteral("-")});
  ASSERT_TRUE(bbox.waitForFinished(30000));
  const QString html = QString::fromUtf8(bbox.readAllStandardOutput());
  static const QRegularExpression palavra(
      QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"[0-9.]+\">([^<]*)</word>"));
  int pagina = -1, achadas = 0;
  double baseDaBanda = 0;
  for (auto it = palavra.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (m.captured(0).startsWith(QLatin1String("<page"))) {
      ++pagina;
      continue;
    }
    if (!m.captured(3).startsWith(QLatin1String("VN-7-F")) && m.captured(3) != u"AVULSA") continue;
    if (m.captured(3) == u"VN-7" ) continue;
    // Only the duplicate numbers stand at the layout's duplicate column.
    const double xMm = m.captured(1).toDouble() / 72 * 25.4, yMm = m.captured(2).toDouble() / 72 * 25.4;
    if (std::abs(xMm - dpnLeft / kv::rel::UnidadesPorMm) > 0.5) continue;
    ++achadas;
    (void)baseDaBanda;
    // The text's box starts within half a millimetre below the field's top.
    const double topoMm = dpnTop / kv::rel::UnidadesPorMm;
    const double bandaMm = std::fmod(yMm - topoMm + 1000 * 319 / kv::rel::UnidadesPorMm, 319 / kv::rel::UnidadesPorMm);
    EXPECT_LT(std::min(bandaMm, 319 / kv::rel::UnidadesPorMm - bandaMm), 1.0) << m.captured(3).toStdString();
  }
  EXPECT_EQ(achadas, 3);
  EXPECT_GE(pagina, 0);
}

TEST_F(CprArqImpressao, ChequeConfiguradoImpressoECopiado) {
  p.executa("delete from banco");
  p.executa("insert into banco (codigo,descricao) values ('999','BANCO NOVO')");
  p.executa("update conta set nomebanco='BANCO NOVO' where clienteconta='BANCO 1'");
  p.executa("update recpag set numerodocumento='A12' where documento='P1'");
  p.executa("update recpag set numerodocumento='000123', historico='Pagamento do aluguel' where documento='P2'");
  TCprContas* t = abre("Pagar");
  CapturaImpressoes c;
  // A cheque number with letters stops the single cheque.
  vai(t, "P1");
  duploCliqueCelula(t, t->DbgRecPag->currentIndex().row(), "Documento");
  p.roteiro.limpa();
  t->DbgRecPag->setFocus();
  teclaPeloTeclado(Qt::Key_H, Qt::AltModifier);
  EXPECT_EQ(p.roteiro.textos(), QStringList{QStringLiteral("O Número do Cheque está Incorreto, Verifique.")});
  // P2 alone: the bank is not laid out, then configured (a drag, preview
  // stores first), then printed with the payee; the copy too.
  p.executa("delete from " + p.amb.bancoTmp() + ".marcaa0");
  t->Arquivos->RecPag.Refresh();
  vai(t, "P2");
  duploCliqueCelula(t, t->DbgRecPag->currentIndex().row(), "Documento");
  p.roteiro.limpa();
  int previas = 0;
  p.roteiro.janela({comoJanela<TFrmCprCheque>([](TFrmCprCheque* j) {
                      EXPECT_EQ(QApplication::activeModalWidget(), j);
                      EXPECT_EQ(j->windowTitle(), QStringLiteral("Cheque"));
                      EXPECT_EQ(j->ValorCheque->text(), QStringLiteral("* 50,00 *"));
                      EXPECT_EQ(j->NumeroCheque->text(), QStringLiteral("000123"));
                      EXPECT_TRUE(j->ValorExtenso1->toPlainText().startsWith(QStringLiteral("( CINQUENTA")));
                    }),
                    pressiona(QStringLiteral("SigaImprimirCheque")),
                    pressiona(QStringLiteral("ConfigurarCheque")),
                    comoJanela<TFrmCprCheque>([](TFrmCprCheque* j) {
                      EXPECT_EQ(QApplication::activeModalWidget(), j);
                      j->CkChequeNominal->click();
                      EXPECT_EQ(j->ChequeNominal->text(), QStringLiteral("FORNECEDOR X"));
                      j->CkCopia->setChecked(true);
                      j->CkVerso->setChecked(true);
                    }),
                    pressiona(QStringLiteral("SigaImprimirCheque"))});
  // The designer, opened from the cheque window.
  p.roteiro.janela({comoJanela<TDefineCheque>([&previas](TDefineCheque* d) {
                      EXPECT_EQ(d->windowTitle(), QStringLiteral("Configuração de Impressão de Cheque"));
                      EXPECT_EQ(d->NomeBanco->currentText(), QStringLiteral("BANCO NOVO"));
                      EXPECT_EQ(d->Nominal->pos(), QPoint(26, 98));
                      d->Arrasta(ItemCheque::Nominal, 14, 2);
                      EXPECT_TRUE(d->Alterado());
                      previas = 1;
                    }),
                    pressiona(QStringLiteral("Imprimir")),
                    comoJanela<TDefineCheque>([](TDefineCheque* d) { EXPECT_FALSE(d->Alterado()); }),
                    tecla(Qt::Key_Escape)});
  p.roteiro.responde(QStringLiteral("OK"));
  p.roteiro.responde(QStringLiteral("SIM"));
  kv::impressao::GravaTelas();
  clicaPelaTela(t->BtCheque);
  EXPECT_EQ(previas, 1);
  EXPECT_EQ(p.roteiro.textos().value(0),
            QStringLiteral("O Banco [BANCO NOVO] não tem configuração definida para impressão de Cheque. Faça a Configuração."));
  EXPECT_EQ(valor("select concat_ws('|',chequenominaltop,chequenominalleft,chequevalortop) from banco"),
            QStringLiteral("100|40|14"));
  // The sample preview, the cheque and its copy.
  ASSERT_EQ(c.paginas.size(), 3) << c.modos.join(u',').toStdString();
  EXPECT_EQ(textosDoElemento(c.paginas[1], QStringLiteral("Nominal")), QStringList{QStringLiteral("FORNECEDOR X")});
  EXPECT_EQ(textosDoElemento(c.paginas[1], QStringLiteral("Valor")), QStringList{QStringLiteral("* 50,00 *")});
  for (const kv::rel::Item& i : c.paginas[1].Lista[0].Itens)
    if (i.Elemento == u"Nominal") EXPECT_NEAR(i.Ret.top(), 100, 2);
  EXPECT_TRUE(c.textos[2].contains(QStringLiteral("Cópia de Cheque")));
  EXPECT_TRUE(c.textos[2].contains(QStringLiteral("Pagamento do aluguel")));
  // The back: three blank lines, then the history after seven blanks.
  ASSERT_EQ(kv::impressao::TelaGravadora::Documentos().size(), 1);
  const QStringList verso = kv::impressao::TelaGravadora::Documentos().first();
  EXPECT_TRUE(verso.last().endsWith(QStringLiteral("|       Pagamento do aluguel|"))) << verso.join(u'\n').toStdString();
  const QStringList logCheque = linhas("select detalhe from lg062026 where operacao='Cheque Simples'");
  ASSERT_EQ(logCheque.size(), 1);
  EXPECT_TRUE(logCheque[0].endsWith(QStringLiteral("Documento=P2 Cheque:000123 Histórico Pagamento do aluguel")))
      << logCheque[0].toStdString();
}

// A cheque's copy lists what that cheque pays: a receivable left marked on the
// receivables' list (R9) is no entry of a payment of the payables. The single
// cheque of P2, the one marked of the list, copies P2; one cheque for P1 and P2
// copies those two.
TEST_F(CprArqImpressao, CopiaDoChequeSoDoQueElePaga) {
  p.executa("delete from banco");
  p.executa("insert into banco (codigo,descricao,chequevalortop,chequevalorleft,chequeextensotop,chequeextensoleft,"
            "chequenominaltop,chequenominalleft,chequecidadetop,chequecidadeleft,chequediatop,chequedialeft,"
            "chequemestop,chequemesleft,chequeanotop,chequeanoleft) values "
            "('999','BANCO NOVO',14,516,48,74,98,26,126,200,126,406,126,470,126,602)");
  p.executa("update conta set nomebanco='BANCO NOVO' where clienteconta='BANCO 1'");
  p.executa("update recpag set numerodocumento='000123' where documento in ('P1','P2')");
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,datadocumento,datavencimento,tipolancamento,"
            "empresa) values ('2','R9','JOAO',70,'2026-06-01','2026-07-01','NORMAL','LOJA')");
  TCprContas* t = marcaEVaiPara("Receber", "R9", "Pagar");
  CapturaImpressoes c;
  const auto copiados = [&] {
    return linhas("select documento from " + p.amb.bancoTmp() + ".temprecpaga0 order by recno");
  };
  const auto soACopia = comoJanela<TFrmCprCheque>([](TFrmCprCheque* j) {
    j->CkCheque->setChecked(false);
    j->CkCopia->setChecked(true);
  });
  vai(t, "P2");
  duploCliqueCelula(t, t->DbgRecPag->currentIndex().row(), "Documento");
  p.roteiro.limpa();
  p.roteiro.janela({soACopia, pressiona(QStringLiteral("SigaImprimirCheque"))});
  clicaPelaTela(t->BtCheque);
  EXPECT_EQ(copiados(), QStringList{QStringLiteral("P2")}) << p.roteiro.textos().join(u'\n').toStdString();
  ASSERT_EQ(c.textos.size(), 1);
  EXPECT_FALSE(c.textos[0].contains(QStringLiteral("R9"))) << c.textos[0].toStdString();
  vai(t, "P1");
  duploCliqueCelula(t, t->DbgRecPag->currentIndex().row(), "Documento");
  p.roteiro.limpa();
  p.roteiro.janela({comoJanela<TFrmCprBaixaUnica>([](TFrmCprBaixaUnica* j) {
                      j->ChequeFornecedor->setCurrentText(QStringLiteral("FORNECEDOR X"));
                      j->ChequeCartao->setText(QStringLiteral("777"));
                      j->EmpresaChequeCb->setCurrentText(QStringLiteral("LOJA"));
                      j->ImprimaCheque->setChecked(true);
                    }),
                    pressiona(QStringLiteral("SigaCheque"))});
  p.roteiro.janela({soACopia, pressiona(QStringLiteral("SigaImprimirCheque"))});
  clicaPelaTela(t->BtCheque);
  EXPECT_EQ(copiados(), (QStringList{QStringLiteral("P1"), QStringLiteral("P2")}))
      << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(valor("select tipolancamento from recpag where documento='P1'"), QStringLiteral("DISTRIBUIDO"));
}

// A layout saved for a bank workstation "12" deleted while "a0" laid it out is
// not told as saved: nothing was written, the user is told why and the moves
// stay pending; a bank still there is saved as before.
TEST_F(CprArqImpressao, LayoutDeBancoExcluidoPorOutraEstacaoNaoGrava) {
  p.executa("delete from banco");
  p.executa("insert into banco (codigo,descricao) values ('999','BANCO NOVO'),('998','BANCO VELHO')");
  DuasEstacoes e(p.amb);
  const SessaoFinanceiro s = sessao();
  TDefineCheque d(nullptr, &s);
  d.NomeBanco->setCurrentText(QStringLiteral("BANCO VELHO"));
  d.AssimilaBanco();
  d.show();
  QCoreApplication::processEvents();
  d.Arrasta(ItemCheque::Nominal, 1, 1);
  e.B.executa("delete from banco where codigo='998'");
  p.roteiro.limpa();
  clicaPelaTela(d.Gravar);
  EXPECT_EQ(p.roteiro.textos(),
            QStringList{"O Lay-Out não foi gravado: o banco [BANCO VELHO] foi excluído por outra estação."});
  EXPECT_TRUE(d.Alterado());
  EXPECT_EQ(valor("select count(*) from banco"), QStringLiteral("1"));
  d.NomeBanco->setCurrentText(QStringLiteral("BANCO NOVO"));
  d.AssimilaBanco();
  d.Arrasta(ItemCheque::Nominal, 5, 2);
  p.roteiro.limpa();
  clicaPelaTela(d.Gravar);
  EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_FALSE(d.Alterado());
  EXPECT_EQ(valor("select concat_ws('|',chequenominaltop,chequenominalleft) from banco where codigo='999'"),
            QStringLiteral("100|31"));
  d.close();
}

// The cheque layout designer by the mouse: a label narrows at its right edge (the
// split cursor there) and moves when dragged from elsewhere; the sample shows the
// vertical split at its bottom edge and a press on it counts as a change; F1 and
// the help button open the usage help, a right click on the sample or on the
// button its own topic.
TEST_F(CprArqImpressao, DesenhoDoChequePeloMouse) {
  p.executa("delete from banco");
  p.executa("insert into banco (codigo,descricao) values ('999','BANCO NOVO')");
  AjudaDeTeste ajuda;
  const SessaoFinanceiro s = sessao();
  TDefineCheque d(nullptr, &s);
  d.AssimilaBanco();
  d.show();
  d.activateWindow();
  QApplication::setActiveWindow(&d);
  QCoreApplication::processEvents();
  auto rato = [](QWidget* w, QEvent::Type Tipo, QPoint Ponto, Qt::MouseButton Botao, Qt::MouseButtons Botoes) {
    QMouseEvent e(Tipo, Ponto, w->mapToGlobal(QPointF(Ponto)), Botao, Botoes, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  };
  auto move = [&rato](QWidget* w, QPoint Ponto, Qt::MouseButtons Botoes) {
    rato(w, QEvent::MouseMove, Ponto, Qt::NoButton, Botoes);
  };
  QLabel* l = d.Nominal;
  const QPoint antes = l->pos();
  const int largura = l->width();
  move(l, QPoint(largura - 2, 5), Qt::NoButton);
  EXPECT_EQ(l->cursor().shape(), Qt::SplitHCursor);
  EXPECT_EQ(d.Status->text(), QStringLiteral("Em Foco -> Nominal"));
  EXPECT_FALSE(d.Alterado());
  rato(l, QEvent::MouseButtonPress, QPoint(largura - 2, 5), Qt::LeftButton, Qt::LeftButton);
  EXPECT_TRUE(d.Alterado());
  for (const int x : {largura - 10, largura - 20, largura - 30}) move(l, QPoint(x, 5), Qt::LeftButton);
  rato(l, QEvent::MouseButtonRelease, QPoint(largura - 30, 5), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(l->width(), largura - 3);
  EXPECT_EQ(l->pos(), antes);
  move(l, QPoint(10, 5), Qt::NoButton);
  EXPECT_EQ(l->cursor().shape(), Qt::ArrowCursor);
  rato(l, QEvent::MouseButtonPress, QPoint(10, 5), Qt::LeftButton, Qt::LeftButton);
  move(l, QPoint(30, 15), Qt::LeftButton);
  rato(l, QEvent::MouseButtonRelease, QPoint(30, 15), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(l->pos(), antes + QPoint(20, 10));
  EXPECT_EQ(l->width(), largura - 3);
  // The sample area.
  d.GravaBanco();
  ASSERT_FALSE(d.Alterado());
  QFrame* m = d.ModeloCheque;
  move(m, QPoint(m->width() - 5, m->height() - 2), Qt::NoButton);
  EXPECT_EQ(m->cursor().shape(), Qt::SplitVCursor);
  move(m, QPoint(m->width() - 5, m->height() - 20), Qt::NoButton);
  EXPECT_EQ(m->cursor().shape(), Qt::ArrowCursor);
  rato(m, QEvent::MouseButtonPress, QPoint(m->width() - 5, m->height() - 2), Qt::LeftButton, Qt::LeftButton);
  rato(m, QEvent::MouseButtonRelease, QPoint(m->width() - 5, m->height() - 2), Qt::LeftButton, Qt::NoButton);
  EXPECT_TRUE(d.Alterado());
  // The help.
  teclaPeloTeclado(Qt::Key_F1);
  rato(m, QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton, Qt::RightButton);
  EXPECT_EQ(d.BtAjuda->text(), QStringLiteral("F1 Help"));
  clicaPelaTela(d.BtAjuda);
  QTest::mousePress(d.BtAjuda, Qt::RightButton);
  EXPECT_EQ(ajuda.Topicos(), (QStringList{"COMOUSAR", "ModeloCheque", "COMOUSAR", "BtAjuda"}));
  p.roteiro.responde(QStringLiteral("NAO"));
  d.close();
}

TEST_F(CprArqImpressao, CustodiaSimuladaEImpressa) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,datadocumento,datavencimento,tipolancamento,"
            "empresa,numerodocumento,conciliado) values "
            "('2','CH1','JOAO',100,'2026-06-01','2026-07-15','NORMAL','LOJA','111','NÃO'),"
            "('2','CH2','JOAO',200,'2026-06-01','2026-06-05','NORMAL','LOJA','222','NÃO')");
  TCprContas* t = abre("Receber");
  CapturaImpressoes c;
  EXPECT_EQ(t->BtCustodia->toolTip(), QStringLiteral("Custódia de Cheque / Antecipação de Cartão"));
  clicaPelaTela(t->BtCustodia);
  ASSERT_TRUE(t->PnDistribuir->isVisible());
  EXPECT_TRUE(t->PnCustodia->isVisible());
  EXPECT_EQ(t->PnLbDistribuir->text(), QStringLiteral("Custódia de Cheque / Antecipação de Cartão"));
  EXPECT_EQ(t->CustodiaTotal->text(), QStringLiteral("300,00"));
  EXPECT_FALSE(t->BtExecutaDistribuicao->isEnabled());
  EXPECT_FALSE(t->PreviewCustodia->isEnabled());
  // Rate 0 refused.
  p.roteiro.limpa();
  clicaPelaTela(t->SigaCustodia);
  EXPECT_EQ(p.roteiro.textos(), QStringList{QStringLiteral("Taxa de Juros diária da Custódia não pode ser menor que zero !!!")});
  simulaCustodia(t);
  // 30 days early loses 3,00; 10 days after the due date gains 2,00.
  EXPECT_EQ(t->CustodiaLiquido->text(), QStringLiteral("299,00"));
  EXPECT_EQ(t->CustodiaPerda->text(), QStringLiteral("1,00"));
  EXPECT_EQ(linhas("select concat_ws('|',documento,round(valorreal,2),datapagamento) from " + p.amb.bancoTmp() +
                   ".tempdistra0 order by documento"),
            (QStringList{"CH1|97.00|2026-06-15", "CH2|202.00|2026-06-15"}));
  EXPECT_TRUE(t->BtExecutaDistribuicao->isEnabled());
  ASSERT_TRUE(t->PreviewCustodia->isEnabled());
  clicaPelaTela(t->PreviewCustodia);
  ASSERT_EQ(c.textos.size(), 1);
  for (const char* x : {"Custódia de Cheque / Cartão", "Taxa:3,00%", "Conta:BANCO 1", "Perda:1,00", "97,00", "202,00",
                        "299,00"})
    EXPECT_TRUE(c.textos[0].contains(QString::fromUtf8(x))) << x << "\n" << c.textos[0].toStdString();
  // Executed: each entry received on the custody date at its amount, to the
  // account and with the form chosen.
  p.roteiro.limpa();
  clicaPelaTela(t->BtExecutaDistribuicao);
  EXPECT_EQ(linhas("select concat_ws('|',documento,tipo,round(valorreal,2),datapagamento,clienteconta,formapagamento) "
                   "from recpag where documento like 'CH%' order by documento"),
            (QStringList{"CH1|4|97.00|2026-06-15|BANCO 1|BOLETO", "CH2|4|202.00|2026-06-15|BANCO 1|BOLETO"}));
}

// The custody of the marked cheque consumes its mark: the row loses the
// grouping mark "Z" with the mark table, where it kept it for good and every
// workstation's "Agrupar" listed it first.
TEST_F(CprArqImpressao, CustodiaDoMarcadoTiraAMarcaDeAgrupamento) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,datadocumento,datavencimento,tipolancamento,"
            "empresa,numerodocumento,conciliado) values "
            "('2','CH1','JOAO',100,'2026-06-01','2026-07-15','NORMAL','LOJA','111','NÃO'),"
            "('2','CH2','JOAO',200,'2026-06-01','2026-06-05','NORMAL','LOJA','222','NÃO')");
  TCprContas* t = abre("Receber");
  vai(t, "CH1");
  duploCliqueCelula(t, t->DbgRecPag->currentIndex().row(), "Documento");
  ASSERT_EQ(valor("select anexado from recpag where documento='CH1'"), QStringLiteral("Z"));
  CapturaImpressoes c;
  clicaPelaTela(t->BtCustodia);
  ASSERT_TRUE(t->PnCustodia->isVisible());
  EXPECT_EQ(t->CustodiaTotal->text(), QStringLiteral("100,00"));
  simulaCustodia(t);
  p.roteiro.limpa();
  clicaPelaTela(t->BtExecutaDistribuicao);
  EXPECT_EQ(linhas("select concat_ws('|',documento,tipo,coalesce(anexado,'')) from recpag where documento like 'CH%' "
                   "order by documento"),
            (QStringList{"CH1|4|", "CH2|2|"}));
  EXPECT_TRUE(linhas("select marca from " + p.amb.bancoTmp() + ".marcaa0").isEmpty());
}

// The custody rows take no typing: a text typed into a cell is refused with the
// message and the value stays, and no row is added from the grid. An apportionment
// opened afterwards types into its rows with its commands shown again.
TEST_F(CprArqImpressao, CustodiaRecusaDigitacaoEORateioSegueEditavel) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,datadocumento,datavencimento,tipolancamento,"
            "empresa,numerodocumento,conciliado) values "
            "('2','CH1','JOAO',100,'2026-06-01','2026-07-15','NORMAL','LOJA','111','NÃO')");
  TCprContas* t = abre("Receber");
  vai(t, "CH1");
  clicaPelaTela(t->BtCustodia);
  ASSERT_TRUE(t->PnDistribuir->isVisible());
  TZQuery& c = t->Arquivos->Custodia;
  p.roteiro.limpa();
  digitaNaDistribuicao(t, "valorprevisto", QStringLiteral("5,00"));
  EXPECT_EQ(p.roteiro.textos(),
            QStringList{QStringLiteral("ANA, os Resigtros de Custódia só podem ser alterados na Origem dos Dados !!!")});
  EXPECT_EQ(c.State(), dsBrowse);
  EXPECT_DOUBLE_EQ(c.FieldByName(QStringLiteral("valorprevisto"))->AsFloat(), 100);
  t->DbgDistribuir->setFocus();
  teclaPeloTeclado(Qt::Key_Down);
  EXPECT_EQ(c.RecordCount(), 1);
  EXPECT_EQ(c.State(), dsBrowse);
  EXPECT_FALSE(t->BtIncluirDistribuir->isVisible());
  p.roteiro.responde(QStringLiteral("SIM"));
  teclaPeloTeclado(Qt::Key_Escape);
  ASSERT_FALSE(t->PnDistribuir->isVisible());
  vai(t, "CH1");
  clicaPelaTela(t->BtRateio);
  ASSERT_TRUE(t->PnDistribuir->isVisible());
  for (QWidget* b : {static_cast<QWidget*>(t->BtIncluirDistribuir), static_cast<QWidget*>(t->BtExcluirDistribuir),
                     static_cast<QWidget*>(t->BtGravarDistribuir), static_cast<QWidget*>(t->BtCancelarDistribuir)})
    EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
  digitaNaDistribuicao(t, "VALORPREVISTO", QStringLiteral("60,00"));
  EXPECT_DOUBLE_EQ(t->Arquivos->ArqDistr.FieldByName(QStringLiteral("VALORPREVISTO"))->AsFloat(), 60);
  p.roteiro.responde(QStringLiteral("SIM"));
  teclaPeloTeclado(Qt::Key_Escape);
}

TEST_F(CprArqImpressao, UmChequeParaVariosDocumentos) {
  // A receivable marked on the receivables' list stays as it was.
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,datadocumento,datavencimento,tipolancamento,"
            "empresa) values ('2','R9','JOAO',70,'2026-06-01','2026-07-01','NORMAL','LOJA')");
  p.executa("insert into " + p.amb.bancoTmp() + ".marcaa0 (marca) select recno from recpag where documento='R9'");
  TCprContas* t = abre("Pagar");
  for (const char* d : {"P1", "P2"}) {
    vai(t, d);
    duploCliqueCelula(t, t->DbgRecPag->currentIndex().row(), "Documento");
  }
  p.roteiro.limpa();
  p.roteiro.janela({comoJanela<TFrmCprBaixaUnica>([](TFrmCprBaixaUnica* j) {
                      EXPECT_EQ(QApplication::activeModalWidget(), j);
                      EXPECT_EQ(j->windowTitle(), QStringLiteral("Baixa multipla com cheque"));
                      EXPECT_EQ(j->ValorBaixa->text(), QStringLiteral("150,00"));
                      EXPECT_EQ(j->ChequeConta->currentText(), QStringLiteral("BANCO 1"));
                      j->ChequeFornecedor->setCurrentText(QStringLiteral("NINGUEM"));
                      j->ChequeCartao->setText(QStringLiteral("777"));
                      j->EmpresaChequeCb->setCurrentText(QStringLiteral("LOJA"));
                    }),
                    pressiona(QStringLiteral("SigaCheque")),
                    comoJanela<TFrmCprBaixaUnica>([](TFrmCprBaixaUnica* j) {
                      EXPECT_EQ(QApplication::focusWidget(), j->ChequeFornecedor);
                      j->ChequeFornecedor->setCurrentText(QStringLiteral("FORNECEDOR X"));
                    }),
                    pressiona(QStringLiteral("SigaCheque"))});
  t->DbgRecPag->setFocus();
  teclaPeloTeclado(Qt::Key_H, Qt::AltModifier);
  EXPECT_EQ(p.roteiro.textos(), QStringList{QStringLiteral("Nome destino do cheque não encontrado !!!")});
  EXPECT_EQ(valor("select concat_ws('|',tipo,round(coalesce(valorreal,0),2),tipolancamento) from recpag where "
                  "documento='R9'"),
            QStringLiteral("2|0.00|NORMAL"));
  EXPECT_EQ(linhas("select concat_ws('|',documento,tipo,round(valorreal,2),tipolancamento,numerodocumento) from recpag "
                   "where documento<>'R9' order by recno"),
            (QStringList{"P1|3|100.00|DISTRIBUIDO|Ref.DC-00000001/a0-D", "P2|3|50.00|DISTRIBUIDO|Ref.DC-00000001/a0-D",
                         "DC-00000001/a0-D|3|150.00|DISTRIBUIDOR|777"}));
  EXPECT_TRUE(linhas("select marca from " + p.amb.bancoTmp() + ".marcaa0").isEmpty());
  // The list shows the new and the settled rows through its extended conditions.
  QStringList docs = documentos(t);
  docs.sort();
  EXPECT_EQ(docs, (QStringList{"DC-00000001/a0-D", "P1", "P2"}));
}


// With none of the list's rows marked, the cheque and the custody take the whole
// list, though the workstation keeps a mark on an entry of another list: the
// payables' cheque pays P1 and P2 (not the current one alone), the custody of the
// receivables takes CH1 and CH2 (not none).
TEST_F(CprArqImpressao, ChequeECustodiaSemMarcaNaListaTomamAListaToda) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,datadocumento,datavencimento,tipolancamento,"
            "empresa,numerodocumento,conciliado) values "
            "('2','CH1','JOAO',100,'2026-06-01','2026-07-15','NORMAL','LOJA','111','NÃO'),"
            "('2','CH2','JOAO',200,'2026-06-01','2026-06-05','NORMAL','LOJA','222','NÃO')");
  TCprContas* t = abre("Pagar");
  p.executa("insert into " + p.amb.bancoTmp() + ".marcaa0 (marca) select recno from recpag where documento='CH1'");
  QString total;
  p.roteiro.limpa();
  p.roteiro.janela({comoJanela<TFrmCprBaixaUnica>([&total](TFrmCprBaixaUnica* j) { total = j->ValorBaixa->text(); }),
                    pressiona(QStringLiteral("SaidaCheque"))});
  t->DbgRecPag->setFocus();
  teclaPeloTeclado(Qt::Key_H, Qt::AltModifier);
  EXPECT_EQ(total, QStringLiteral("150,00")) << p.roteiro.textos().join(u'\n').toStdString();
  p.executa("delete from " + p.amb.bancoTmp() + ".marcaa0");
  p.executa("insert into " + p.amb.bancoTmp() + ".marcaa0 (marca) select recno from recpag where documento='P1'");
  EXPECT_EQ(abre("Receber"), t);
  clicaPelaTela(t->BtCustodia);
  ASSERT_TRUE(t->PnCustodia->isVisible());
  EXPECT_EQ(t->CustodiaTotal->text(), QStringLiteral("300,00"));
}

// The cheque's pay date typed with a two-digit year and the day's first place left
// blank (" 5/06/26") is the 5th of June 2026, as in the bulk settlement, where it was
// refused as incorrect and nothing could be paid without typing it again.
TEST_F(CprArqImpressao, ChequeComDataDeAnoCurto) {
  TCprContas* t = abreComP1EP2Marcados();
  p.roteiro.janela({comoJanela<TFrmCprBaixaUnica>([](TFrmCprBaixaUnica* j) {
                      j->ChequeFornecedor->setCurrentText(QStringLiteral("FORNECEDOR X"));
                      j->ChequeCartao->setText(QStringLiteral("777"));
                      j->EmpresaChequeCb->setCurrentText(QStringLiteral("LOJA"));
                      j->ChequeDataPagamento->setFocus();
                      j->ChequeDataPagamento->clear();
                      j->ChequeDataPagamento->setCursorPosition(1);
                      QTest::keyClicks(j->ChequeDataPagamento, QStringLiteral("50626"));
                      EXPECT_EQ(j->ChequeDataPagamento->displayText(), QStringLiteral(" 5/06/26  "));
                    }),
                    pressiona(QStringLiteral("SigaCheque"))});
  t->DbgRecPag->setFocus();
  teclaPeloTeclado(Qt::Key_H, Qt::AltModifier);
  EXPECT_EQ(p.roteiro.textos(), QStringList{});
  EXPECT_EQ(valor("select datapagamento from recpag where numerodocumento='777'"), QStringLiteral("2026-06-05"));
}

// The cheque's number takes no more than the 30 characters the entries keep:
// what is typed beyond is refused in the field, not cut on saving.
TEST_F(CprArqImpressao, NumeroDoChequeCabeNoLancamento) {
  TCprContas* t = abreComP1EP2Marcados();
  p.roteiro.janela({comoJanela<TFrmCprBaixaUnica>([](TFrmCprBaixaUnica* j) {
                      j->ChequeFornecedor->setCurrentText(QStringLiteral("FORNECEDOR X"));
                      j->ChequeCartao->setFocus();
                      j->ChequeCartao->clear();
                      QTest::keyClicks(j->ChequeCartao, QStringLiteral("CHQ 123456 BANCO DO BRASIL AG 0001"));
                      EXPECT_EQ(j->ChequeCartao->text(), QStringLiteral("CHQ 123456 BANCO DO BRASIL AG "));
                      j->EmpresaChequeCb->setCurrentText(QStringLiteral("LOJA"));
                    }),
                    pressiona(QStringLiteral("SigaCheque"))});
  t->DbgRecPag->setFocus();
  teclaPeloTeclado(Qt::Key_H, Qt::AltModifier);
  EXPECT_EQ(p.roteiro.textos(), QStringList{});
  EXPECT_EQ(valor("select numerodocumento from recpag where documento like '%-D'"),
            QStringLiteral("CHQ 123456 BANCO DO BRASIL AG "));
}

// The cheque's window is open on P1 and P2 when station 12 pays P1 with a
// cheque of its own: a0's cheque is refused, naming P1, and writes nothing.
TEST_F(CprArqImpressao, ChequeDeDocumentoQueOutraEstacaoPagouNaoGrava) {
  DuasEstacoes e(p.amb);
  TCprContas* t = abre("Pagar");
  for (const char* d : {"P1", "P2"}) {
    vai(t, d);
    duploCliqueCelula(t, t->DbgRecPag->currentIndex().row(), "Documento");
  }
  p.roteiro.limpa();
  QStringList antes;
  p.roteiro.janela({chequeComP1PagoEm12(e, false, antes), pressiona(QStringLiteral("SigaCheque")),
                    pressiona(QStringLiteral("SaidaCheque"))});
  t->DbgRecPag->setFocus();
  teclaPeloTeclado(Qt::Key_H, Qt::AltModifier);
  ASSERT_EQ(p.roteiro.textos().size(), 1);
  EXPECT_TRUE(p.roteiro.textos()[0].startsWith(QStringLiteral("ANA, a baixa não foi gravada, nada foi alterado !!!")));
  EXPECT_TRUE(p.roteiro.textos()[0].contains(QStringLiteral("o lançamento [P1] foi baixado ou alterado em outra estação")))
      << p.roteiro.textos()[0].toStdString();
  EXPECT_EQ(linhas("select concat_ws('|',documento,tipo,round(coalesce(valorreal,0),2),tipolancamento) from recpag "
                   "order by recno"),
            antes);
}

// The same with "Imprima Cheque" ticked: no cheque of 150,00 comes out for
// P1, which 12 paid meanwhile; the refusal comes before the print, the dialog
// stays open and nothing is written.
TEST_F(CprArqImpressao, ChequeNaoImprimeParaDocumentoQueOutraEstacaoPagou) {
  DuasEstacoes e(p.amb);
  TCprContas* t = abre("Pagar");
  CapturaImpressoes c;
  for (const char* d : {"P1", "P2"}) {
    vai(t, d);
    duploCliqueCelula(t, t->DbgRecPag->currentIndex().row(), "Documento");
  }
  p.roteiro.limpa();
  QStringList antes;
  p.roteiro.janela({chequeComP1PagoEm12(e, true, antes), pressiona(QStringLiteral("SigaCheque")),
                    comoJanela<TFrmCprBaixaUnica>([](TFrmCprBaixaUnica* j) {
                      EXPECT_EQ(QApplication::activeModalWidget(), j);
                    }),
                    pressiona(QStringLiteral("SaidaCheque"))});
  t->DbgRecPag->setFocus();
  teclaPeloTeclado(Qt::Key_H, Qt::AltModifier);
  ASSERT_EQ(p.roteiro.textos().size(), 1) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_TRUE(p.roteiro.textos()[0].startsWith(
      QStringLiteral("ANA, o cheque não foi impresso e a baixa não foi gravada, nada foi alterado !!!")))
      << p.roteiro.textos()[0].toStdString();
  EXPECT_TRUE(p.roteiro.textos()[0].contains(QStringLiteral("o lançamento [P1] foi baixado ou alterado em outra estação")))
      << p.roteiro.textos()[0].toStdString();
  EXPECT_TRUE(c.paginas.isEmpty()) << c.modos.join(u',').toStdString();
  EXPECT_EQ(linhas("select concat_ws('|',documento,tipo,round(coalesce(valorreal,0),2),tipolancamento) from recpag "
                   "order by recno"),
            antes);
}

// Two cheques in custody simulated at a0 while station 12 takes CH1 into a
// custody of its own: a0's execution is refused, naming CH1, and 12's bank,
// date and amount stay.
TEST_F(CprArqImpressao, CustodiaDeChequeQueOutraEstacaoCustodiouNaoGrava) {
  DuasEstacoes e(p.amb);
  TCprContas* t = custodiaDeDoisCheques();
  ASSERT_TRUE(t->BtExecutaDistribuicao->isEnabled());
  e.B.executa("update recpag set tipo='4',valorreal=98,datapagamento='2026-06-14',clienteconta='CAIXA',"
              "formapagamento='DINHEIRO' where documento='CH1'");
  custodiaRecusada(t, QStringLiteral("o lançamento [CH1] foi baixado ou alterado em outra estação (agora: tipo 4, "
                                     "NORMAL, pago R$ 98,00 em 14/06/2026, conta CAIXA, DINHEIRO)"));
  EXPECT_EQ(linhas("select concat_ws('|',documento,tipo,round(coalesce(valorreal,0),2),coalesce(datapagamento,'-'),"
                   "coalesce(clienteconta,'-'),coalesce(formapagamento,'-')) from recpag where documento like 'CH%' "
                   "order by documento"),
            (QStringList{"CH1|4|98.00|2026-06-14|CAIXA|DINHEIRO", "CH2|2|0.00|-|-|-"}));
  p.roteiro.responde(QStringLiteral("SIM"));
  teclaPeloTeclado(Qt::Key_Escape);
}

// Two cheques in custody simulated at a0 at 3 % a month while station 12
// moves CH1's due date a month on: the discount a0 counted from the old due
// date no longer holds, so its execution is refused naming CH1 and both due
// dates, and neither cheque is settled.
TEST_F(CprArqImpressao, CustodiaDeChequeComVencimentoMudadoEmOutraEstacaoNaoGrava) {
  DuasEstacoes e(p.amb);
  TCprContas* t = custodiaDeDoisCheques();
  ASSERT_TRUE(t->BtExecutaDistribuicao->isEnabled());
  e.B.executa("update recpag set datavencimento='2026-08-14' where documento='CH1'");
  const char* colunas = "documento,tipo,round(coalesce(valorreal,0),2),coalesce(datapagamento,'-'),datavencimento";
  const QStringList antes = cheques(colunas);
  custodiaRecusada(
      t, QStringLiteral("o vencimento do lançamento [CH1] foi alterado em outra estação de 15/07/2026 para 14/08/2026"));
  EXPECT_EQ(cheques(colunas), antes);
  EXPECT_EQ(antes, (QStringList{"CH1|2|0.00|-|2026-08-14", "CH2|2|0.00|-|2026-06-05"}));
  p.roteiro.responde(QStringLiteral("SIM"));
  teclaPeloTeclado(Qt::Key_Escape);
}

// After a refusal for a due date another workstation moved, simulating again
// counts from the due date the custody took from the list, and is refused
// again: the message sends the user to refresh the list and take the cheques
// anew, and the custody then taken counts from the due date stored (CH1 60
// days early at 3 %).
TEST_F(CprArqImpressao, CustodiaRecusadaPorVencimentoSeFazAoTomarOsChequesDeNovo) {
  DuasEstacoes e(p.amb);
  TCprContas* t = custodiaDeDoisCheques();
  e.B.executa("update recpag set datavencimento='2026-08-14' where documento='CH1'");
  const QString recusa = QStringLiteral("o vencimento do lançamento [CH1] foi alterado em outra estação de 15/07/2026 "
                                        "para 14/08/2026; feche a custódia, atualize a lista e faça-a de novo com "
                                        "o vencimento atual, nada foi gravado !!!");
  custodiaRecusada(t, recusa);
  clicaPelaTela(t->SigaCustodia);
  custodiaRecusada(t, recusa);
  p.roteiro.responde(QStringLiteral("SIM"));
  teclaPeloTeclado(Qt::Key_Escape);
  ASSERT_FALSE(t->PnDistribuir->isVisible());
  clicaPelaTela(t->BtRefresh);
  clicaPelaTela(t->BtCustodia);
  simulaCustodia(t);
  p.roteiro.limpa();
  clicaPelaTela(t->BtExecutaDistribuicao);
  EXPECT_EQ(p.roteiro.textos(), QStringList{QStringLiteral("Todos os valores foram custódiados.")});
  EXPECT_EQ(cheques("documento,tipo,round(valorreal,2),datapagamento"),
            (QStringList{"CH1|4|94.00|2026-06-15", "CH2|4|202.00|2026-06-15"}));
}

// The custody date typed with a two-digit year, or the day's first place left
// blank, is read as the bulk settlement reads it, where it was refused as
// incorrect; a blank inside a number is still refused, naming the field.
TEST_F(CprArqImpressao, CustodiaComDataDeAnoCurtoOuDiaDeUmAlgarismo) {
  const struct {
    int cursor;          // where the typing starts in the emptied field
    const char* digita;  // digits typed, a "|" moving the cursor to the month
    const char* mostra;
    const char* fica;  // the cheques' pay date once executed, "" when refused
  } casos[] = {
      {0, "200626", "20/06/26  ", "2026-06-20"},
      {1, "50726", " 5/07/26  ", "2026-07-05"},
      {0, "5|072026", "5 /07/2026", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mostra);
    p.executa("delete from recpag");
    TCprContas* t = custodiaDeDoisCheques();
    digitaDataNoCampo(t->DataCustodia, c.cursor, QString::fromLatin1(c.digita));
    ASSERT_EQ(t->DataCustodia->displayText(), QString::fromLatin1(c.mostra));
    p.roteiro.limpa();
    clicaPelaTela(t->SigaCustodia);
    if (!*c.fica) {
      EXPECT_EQ(p.roteiro.textos(),
                QStringList{QStringLiteral("ANA a Data da Custódia está Incorreta, por favor Verifique.")});
      EXPECT_EQ(QApplication::focusWidget(), t->DataCustodia);
      fecha();
      continue;
    }
    EXPECT_EQ(p.roteiro.textos(), QStringList{});
    clicaPelaTela(t->BtExecutaDistribuicao);
    EXPECT_EQ(p.roteiro.textos(), QStringList{QStringLiteral("Todos os valores foram custódiados.")});
    EXPECT_EQ(cheques("documento,datapagamento"),
              (QStringList{QStringLiteral("CH1|") + c.fica, QStringLiteral("CH2|") + c.fica}));
    fecha();
  }
}

// The custody date or rate typed again after the simulation: the execution
// would write the simulated figures under a date and rate the panel no longer
// shows, so it is refused until Siga simulates again; the same rate retyped
// executes at once.
TEST_F(CprArqImpressao, CustodiaComDataOuTaxaMudadaDepoisDaSimulacao) {
  const struct {
    const char* nome;
    bool data;           // the date retyped, else the rate
    const char* digita;  // what is typed
    bool recusa;
    QStringList fica;  // the cheques once executed
  } casos[] = {
      {"taxa", false, "6", true, {"CH1|4|94.00|2026-06-15", "CH2|4|204.00|2026-06-15"}},
      {"data", true, "15072026", true, {"CH1|4|100.00|2026-07-15", "CH2|4|208.00|2026-07-15"}},
      {"mesma taxa", false, "3,00", false, {"CH1|4|97.00|2026-06-15", "CH2|4|202.00|2026-06-15"}},
  };
  const char* colunas = "documento,tipo,round(coalesce(valorreal,0),2),coalesce(datapagamento,'-')";
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa("delete from recpag");
    TCprContas* t = custodiaDeDoisCheques();
    ASSERT_TRUE(t->BtExecutaDistribuicao->isEnabled());
    QLineEdit* campo = c.data ? static_cast<QLineEdit*>(t->DataCustodia) : t->TaxaCustodia;
    campo->setFocus();
    campo->selectAll();
    digitaPeloTeclado(QString::fromUtf8(c.digita));
    {
      // The printout shows the rate its amounts were simulated at.
      CapturaImpressoes impressao;
      clicaPelaTela(t->PreviewCustodia);
      ASSERT_EQ(impressao.textos.size(), 1);
      EXPECT_TRUE(impressao.textos[0].contains(QStringLiteral("Taxa:3,00%"))) << impressao.textos[0].toStdString();
    }
    if (c.recusa) {
      custodiaRecusada(t, QStringLiteral("ANA, a data ou a taxa da custódia foi alterada depois da simulação: clique "
                                         "em Siga para simular de novo, nada foi gravado !!!"));
      EXPECT_EQ(cheques(colunas), (QStringList{"CH1|2|0.00|-", "CH2|2|0.00|-"}));
      EXPECT_TRUE(t->PnDistribuir->isVisible());
      clicaPelaTela(t->SigaCustodia);
    }
    p.roteiro.limpa();
    clicaPelaTela(t->BtExecutaDistribuicao);
    EXPECT_EQ(p.roteiro.textos(), QStringList{QStringLiteral("Todos os valores foram custódiados.")});
    EXPECT_EQ(cheques(colunas), c.fica);
    fecha();
  }
}

// The other values the simulated discount was made of: station 12 changes
// CH1's amount, or makes it a payable, after a0 simulated; a0's execution is
// refused naming CH1 and what it holds now, and neither cheque is settled.
TEST_F(CprArqImpressao, CustodiaDeChequeComValorOuTipoMudadoEmOutraEstacaoNaoGrava) {
  DuasEstacoes e(p.amb);
  const struct {
    const char *muda, *recusa, *fica;
  } casos[] = {
      {"update recpag set valorprevisto=150 where documento='CH1'",
       "o valor previsto do lançamento [CH1] foi alterado em outra estação de R$ 100,00 para R$ 150,00",
       "CH1|2|150.00|0.00|-"},
      {"update recpag set tipo='1' where documento='CH1'",
       "o lançamento [CH1] foi baixado ou alterado em outra estação (agora: tipo 1, NORMAL)", "CH1|1|100.00|0.00|-"},
  };
  const char* colunas = "documento,tipo,round(valorprevisto,2),round(coalesce(valorreal,0),2),coalesce(datapagamento,'-')";
  for (const auto& c : casos) {
    SCOPED_TRACE(c.muda);
    p.executa("delete from recpag");
    TCprContas* t = custodiaDeDoisCheques();
    ASSERT_TRUE(t->BtExecutaDistribuicao->isEnabled());
    e.B.executa(QString::fromUtf8(c.muda));
    custodiaRecusada(t, QString::fromUtf8(c.recusa));
    EXPECT_EQ(cheques(colunas), (QStringList{QString::fromUtf8(c.fica), QStringLiteral("CH2|2|200.00|0.00|-")}));
    p.roteiro.responde(QStringLiteral("SIM"));
    teclaPeloTeclado(Qt::Key_Escape);
    fecha();
  }
}

// Two received cheques marked into a custody at a0, which refuses reconciled
// entries, while station 12 reconciles CH1 with the bank: a0's execution is
// refused, naming CH1, and neither cheque takes the custody's bank, date or
// amount (CH1 stays as it was reconciled).
TEST_F(CprArqImpressao, CustodiaDeChequeQueOutraEstacaoConciliouNaoGrava) {
  DuasEstacoes e(p.amb);
  chequesRecebidos();
  TCprContas* t = abre("Recebido");
  for (const char* d : {"CH1", "CH2"}) {
    vai(t, d);
    duploCliqueCelula(t, t->DbgRecPag->currentIndex().row(), "Documento");
  }
  clicaPelaTela(t->BtCustodia);
  ASSERT_TRUE(t->PnDistribuir->isVisible());
  EXPECT_EQ(t->CustodiaTotal->text(), QStringLiteral("300,00"));
  simulaCustodia(t);
  ASSERT_TRUE(t->BtExecutaDistribuicao->isEnabled());
  e.B.executa("update recpag set conciliado='SIM' where documento='CH1'");
  const char* colunas = "documento,tipo,round(valorreal,2),datapagamento,clienteconta,formapagamento,conciliado";
  const QStringList antes = cheques(colunas);
  custodiaRecusada(t, QStringLiteral("o lançamento [CH1] foi conciliado em outra estação; nada foi gravado !!!"));
  EXPECT_EQ(cheques(colunas), antes);
  EXPECT_EQ(antes, (QStringList{"CH1|4|100.00|2026-06-01|CAIXA|CHEQUE|SIM", "CH2|4|200.00|2026-06-01|CAIXA|CHEQUE|NÃO"}));
  p.roteiro.responde(QStringLiteral("SIM"));
  teclaPeloTeclado(Qt::Key_Escape);
}

// With nothing marked the custody takes the whole list: a received cheque of
// the list reconciled with the bank, or settled in a distribution, refuses it
// as a marked one does, wherever it stands in the list, and nothing is taken
// (its execution would write the custody's bank, date and amount over them).
TEST_F(CprArqImpressao, CustodiaSemMarcasRecusaConciliadoEDistribuido) {
  const struct {
    const char *coluna, *valor, *mensagem;
  } casos[] = {{"conciliado", "'SIM'", "ANA não é possível fazer Custódia de lançamentos Conciliados !!!"},
               {"tipolancamento", "'DISTRIBUIDO'",
                "ANA não é possível fazer Custódia de lançamentos do tipo Distribuído !!!"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.coluna);
    p.executa("delete from recpag");
    chequesRecebidos();
    p.executa(QStringLiteral("update recpag set %1=%2 where documento='CH2'").arg(QLatin1String(c.coluna),
                                                                                 QLatin1String(c.valor)));
    TCprContas* t = abre("Recebido");
    vai(t, "CH1");
    p.roteiro.limpa();
    clicaPelaTela(t->BtCustodia);
    EXPECT_EQ(p.roteiro.textos(), QStringList{QString::fromUtf8(c.mensagem)});
    EXPECT_FALSE(t->PnDistribuir->isVisible());
    EXPECT_TRUE(t->PnDbgRecPag->isEnabled());
    EXPECT_TRUE(linhas("select documento from " + p.amb.bancoTmp() + ".tempdistra0").isEmpty());
    fecha();
  }
}

// The full invoice is of the marked rows of the list on show: a payable left
// marked on the payables' list is not taken for a second customer, which
// refused the invoice.
TEST_F(CprArqImpressao, FaturaCompletaSoDaListaNaTela) {
  p.executa("update cliente set nome='JOAO DA SILVA ME',cpf='111.444.777-35' where fantasia='JOAO'");
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,datadocumento,datavencimento,tipolancamento,"
            "empresa) values ('2','R1-F01','JOAO',100,'2026-06-01','2026-07-10','NORMAL','LOJA'),"
            "('2','R1-F02','JOAO',60.5,'2026-06-01','2026-08-10','NORMAL','LOJA')");
  TCprContas* t = marcaEVaiPara("Pagar", "P1", "Receber");
  CapturaImpressoes c;
  c.modelos();
  imprimeFaturaCompleta(t, {"R1-F01", "R1-F02"});
  ASSERT_EQ(c.textos.size(), 1) << p.roteiro.textos().join(u'\n').toStdString();
  for (const char* x : {"JOAO DA SILVA ME", "R1-F01", "R1-F02", "160,50"})
    EXPECT_TRUE(c.textos[0].contains(QString::fromUtf8(x))) << x << "\n" << c.textos[0].toStdString();
  EXPECT_FALSE(c.textos[0].contains(QStringLiteral("P1"))) << c.textos[0].toStdString();
}

// The full invoice of a customer whose trade name holds an apostrophe or a
// double quote bills that customer: the register row is found by the name the
// entries carry, not by the form the marks are compared in (which drops them).
TEST_F(CprArqImpressao, FaturaCompletaDeClienteComApostrofoNoNome) {
  const struct {
    const char* Fantasia;  // as SQL text
    const char* Nome;
  } casos[] = {{"PAES D''OURO", "PAES D OURO COMERCIO LTDA"}, {"BAR \"O PONTO\"", "BAR O PONTO EIRELI"}};
  int impressos = 0;
  CapturaImpressoes c;
  c.modelos();
  for (const auto& k : casos) {
    p.executa(QString("delete from cliente where nome='%1'").arg(k.Nome));
    p.executa(QString("insert into cliente (fantasia,nome,cpf) values ('%1','%2','111.444.777-35')")
                  .arg(k.Fantasia, k.Nome));
    p.executa("delete from recpag");
    p.executa(QString("insert into recpag (tipo,documento,cliente,valorprevisto,datadocumento,datavencimento,"
                      "tipolancamento,empresa) values ('2','F1-F01','%1',70,'2026-06-01','2026-07-10','NORMAL','LOJA'),"
                      "('2','F1-F02','%1',30,'2026-06-01','2026-08-10','NORMAL','LOJA')")
                  .arg(k.Fantasia));
    TCprContas* t = abre("Receber");
    imprimeFaturaCompleta(t, {"F1-F01", "F1-F02"});
    ASSERT_EQ(c.textos.size(), ++impressos) << p.roteiro.textos().join(u'\n').toStdString();
    for (const char* x : {"FATURA", k.Nome, "F1-F01", "F1-F02", "100,00"})
      EXPECT_TRUE(c.textos.last().contains(QString::fromUtf8(x))) << x << "\n" << c.textos.last().toStdString();
    p.executa("delete from " + p.amb.bancoTmp() + ".marcaa0");
    RemoveMarca(QStringLiteral("e"));
    fecha();
  }
}

// The full invoice bills the customer of its entries' company: a name another
// shop's customer bears too (FILIAL's, entered first) put that shop's name on it.
TEST_F(CprArqImpressao, FaturaCompletaComClienteDaEmpresaDosLancamentos) {
  p.executa("delete from cliente where fantasia='JOAO'");
  p.executa("insert into cliente (fantasia,nome,cpf,empresa) values ('JOAO','JOAO DA FILIAL','111.444.777-35','FILIAL'),"
            "('JOAO','JOAO DA LOJA','529.982.247-25','LOJA')");
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,datadocumento,datavencimento,tipolancamento,"
            "empresa) values ('2','R1-F01','JOAO',100,'2026-06-01','2026-07-10','NORMAL','LOJA'),"
            "('2','R1-F02','JOAO',60.5,'2026-06-01','2026-08-10','NORMAL','LOJA')");
  TCprContas* t = abre("Receber");
  CapturaImpressoes c;
  c.modelos();
  imprimeFaturaCompleta(t, {"R1-F01", "R1-F02"});
  ASSERT_EQ(c.textos.size(), 1) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_TRUE(c.textos[0].contains(QStringLiteral("JOAO DA LOJA"))) << c.textos[0].toStdString();
  EXPECT_FALSE(c.textos[0].contains(QStringLiteral("JOAO DA FILIAL"))) << c.textos[0].toStdString();
}

TEST_F(CprArqImpressao, ModelosDoProgramaTotaisEFaturaCompleta) {
  p.executa("update cliente set nome='JOAO DA SILVA ME',cpf='111.444.777-35' where fantasia='JOAO'");
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,datadocumento,datavencimento,tipolancamento,"
            "empresa,nf) values ('2','R1-F01','JOAO',100,'2026-06-01','2026-07-10','NORMAL','LOJA','55'),"
            "('2','R1-F02','JOAO',60.5,'2026-06-01','2026-08-10','NORMAL','LOJA','55'),"
            "('2','R2','MARIA',40,'2026-06-01','2026-07-20','NORMAL','LOJA','')");
  TCprContas* t = abre("Receber");
  CapturaImpressoes c;
  c.modelos();
  // Totals per customer and month.
  clicaPelaTela(t->BtImprimir);
  escolhe(t, "Total por cliente");
  clicaPelaTela(t->BtSigaImprimir);
  ASSERT_EQ(c.textos.size(), 1) << c.modos.join(u',').toStdString() << p.roteiro.textos().join(u'\n').toStdString();
  for (const char* x : {"Totalizador financeiro (", "JOAO", "MARIA", "07/2026", "08/2026", "100,00", "60,50", "40,00",
                        "160,50"})
    EXPECT_TRUE(c.textos[0].contains(QString::fromUtf8(x))) << x << "\n" << c.textos[0].toStdString();
  // Only this test's databases (the shared one and the workstation's temporary
  // one, where the totals are kept): the tests running beside it on the server
  // keep work tables of their own.
  const auto tabelasDeTrabalho = [&] {
    return linhas("select table_name from information_schema.tables where table_schema in (database(),'" +
                  p.amb.bancoTmp() + "') and table_name like 'tmpcpr%'");
  };
  EXPECT_TRUE(tabelasDeTrabalho().isEmpty());
  // The full invoice: two marks of JOAO, written two ways.
  p.executa("update recpag set cliente='joao' where documento='R1-F02'");
  t->RefreshClick();
  imprimeFaturaCompleta(t, {"R1-F01", "R1-F02"});
  ASSERT_EQ(c.textos.size(), 2) << p.roteiro.textos().join(u'\n').toStdString();
  for (const char* x : {"FATURA", "JOAO DA SILVA ME", "R1-F01", "R1-F02", "160,50", "CEM"})
    EXPECT_TRUE(c.textos[1].contains(QString::fromUtf8(x))) << x << "\n" << c.textos[1].toStdString();
  EXPECT_TRUE(tabelasDeTrabalho().isEmpty());
  // "Fast report" lays the synthetic listing out on the program's template.
  clicaPelaTela(t->BtImprimir);
  escolhe(t, "Listagem Sintética");
  t->CkFr3->setChecked(true);
  clicaPelaTela(t->BtSigaImprimir);
  ASSERT_EQ(c.textos.size(), 3);
  for (const char* x : {"Listagem Sintética de", "R1-F01", "R2", "Total Previsto:", "200,50"})
    EXPECT_TRUE(c.textos[2].contains(QString::fromUtf8(x))) << x << "\n" << c.textos[2].toStdString();
  clicaPelaTela(t->BtImprimir);
  escolhe(t, "Listagem Fr3");
  clicaPelaTela(t->BtSigaImprimir);
  ASSERT_EQ(c.textos.size(), 4);
  EXPECT_TRUE(c.textos[3].contains(QStringLiteral("R2")));
  // The deposit commitment of one customer's listed receivables.
  p.executa("delete from " + p.amb.bancoTmp() + ".marcaa0");
  RemoveMarca(QStringLiteral("e"));
  p.executa("update recpag set cliente='JOAO' where cliente='joao'");
  p.executa("delete from recpag where cliente='MARIA'");
  t->RefreshClick();
  clicaPelaTela(t->BtImprimir);
  escolhe(t, "Compromisso de depósito");
  clicaPelaTela(t->BtSigaImprimir);
  ASSERT_EQ(c.textos.size(), 5) << p.roteiro.textos().join(u'\n').toStdString();
  for (const char* x : {"Compromisso de Deposito", "R1-F01", "R1-F02"})
    EXPECT_TRUE(c.textos[4].contains(QString::fromUtf8(x))) << x << "\n" << c.textos[4].toStdString();
}


// The deposit commitment is of the marked rows of the list on show, else of the
// whole list: a payable left marked on the payables' list is not printed as the
// customer's commitment, and a marked receivable of the list narrows it.
TEST_F(CprArqImpressao, CompromissoDeDepositoSoDaListaNaTela) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,datadocumento,datavencimento,tipolancamento,"
            "empresa) values ('2','R1','JOAO',100,'2026-06-01','2026-07-10','NORMAL','LOJA'),"
            "('2','R2','JOAO',40,'2026-06-01','2026-07-20','NORMAL','LOJA')");
  TCprContas* t = marcaEVaiPara("Pagar", "P1", "Receber");
  CapturaImpressoes c;
  c.modelos();
  RegistraModeloCompromissoDeposito();
  const auto imprime = [&] {
    clicaPelaTela(t->BtImprimir);
    escolhe(t, "Compromisso de depósito");
    clicaPelaTela(t->BtSigaImprimir);
  };
  imprime();
  ASSERT_EQ(c.textos.size(), 1) << p.roteiro.textos().join(u'\n').toStdString();
  for (const char* x : {"R1", "R2", "JOAO"}) EXPECT_TRUE(c.textos[0].contains(QString::fromUtf8(x))) << x;
  EXPECT_FALSE(c.textos[0].contains(QStringLiteral("P1"))) << c.textos[0].toStdString();
  for (const auto& [lista, d] : {std::pair{"Pagar", "P1"}, std::pair{"Receber", "R2"}}) {
    abre(lista);
    vai(t, d);
    duploCliqueCelula(t, t->DbgRecPag->currentIndex().row(), "Documento");
  }
  imprime();
  ASSERT_EQ(c.textos.size(), 2) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_TRUE(c.textos[1].contains(QStringLiteral("R2"))) << c.textos[1].toStdString();
  EXPECT_FALSE(c.textos[1].contains(QStringLiteral("R1"))) << c.textos[1].toStdString();
  EXPECT_FALSE(c.textos[1].contains(QStringLiteral("P1"))) << c.textos[1].toStdString();
}

// The deposit commitment of one customer's receivables is addressed to the
// customer of the row the cursor is on: the preview's e-mail starts on that
// customer, not on the party an earlier document left.
TEST_F(CprArqImpressao, CompromissoDeDepositoEnderecadoAoClienteDaLinha) {
  kvtest::GuardaGlobal foco(NomeClienteEmail, QStringLiteral("OUTRO"));
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,datadocumento,datavencimento,tipolancamento,"
            "empresa) values ('2','R1','JOAO',100,'2026-06-01','2026-07-10','NORMAL','LOJA'),"
            "('2','R2','JOAO',40,'2026-06-01','2026-07-20','NORMAL','LOJA')");
  TCprContas* t = abre("Receber");
  CapturaImpressoes c;
  c.modelos();
  RegistraModeloCompromissoDeposito();
  QStringList vistos;
  const EspiaModelo espia(QStringLiteral("compromissodeposito.fr3"),
                          [&](const ContextoModelo&) { vistos << NomeClienteEmail; });
  ASSERT_TRUE(espia.original);
  vai(t, "R2");
  clicaPelaTela(t->BtImprimir);
  escolhe(t, "Compromisso de depósito");
  clicaPelaTela(t->BtSigaImprimir);
  vistos.removeDuplicates();
  EXPECT_EQ(vistos, QStringList{QStringLiteral("JOAO")});
  ASSERT_EQ(c.textos.size(), 1) << p.roteiro.textos().join(u'\n').toStdString();
  for (const char* x : {"R1", "R2"}) EXPECT_TRUE(c.textos[0].contains(QString::fromUtf8(x))) << x;
}

// The listings' templates get the currency, the company block (the settings' when
// the company has no logo) and the sums besides the rows, as a layout of the
// shop's own reads them; the screen steps aside while one shows and comes back at
// its size.
TEST_F(CprArqImpressao, ListagemFr3TemMoedaEmpresaESomas) {
  p.executa("update configgeral set nomeprecovenda='R$ Venda', empresa='CONFIG LTDA'");
  p.executa("update empresa set empresanomecompleto='LOJA MODELO LTDA' where descricao='LOJA'");
  TCprContas* t = abre("Pagar");
  CapturaImpressoes c;
  c.modelos();
  RegistraModelosContas();
  QStringList lidos;
  bool minimizada = false;
  const EspiaModelo espia(QStringLiteral("cprcontassintetica.fr3"), [&](const ContextoModelo& m) {
    minimizada = t->isMinimized();
    auto primeiro = [&m](int n, const char* Campo, bool Numero) {
      TDataSet* d = m.Dados(n) ? m.Dados(n)->DataSet() : nullptr;
      if (!d || !d->Active() || d->IsEmpty()) return QStringLiteral("-");
      d->First();
      const TField* f = d->FindField(QLatin1String(Campo));
      return !f ? QStringLiteral("?") : Numero ? QString::number(f->AsFloat()) : f->AsString();
    };
    lidos = QStringList{primeiro(2, "moeda", false), primeiro(3, "empresanomecompleto", false),
                        primeiro(4, "tvalorprevisto", true)};
  });
  ASSERT_TRUE(espia.original);
  for (const auto& [logo, empresa] : {std::pair{"logo", "LOJA MODELO LTDA"}, std::pair{"", "CONFIG LTDA"}}) {
    SCOPED_TRACE(empresa);
    p.executa(QStringLiteral("update empresa set logomarca='%1' where descricao='LOJA'").arg(QLatin1String(logo)));
    lidos.clear();
    minimizada = false;
    clicaPelaTela(t->BtImprimir);
    escolhe(t, "Listagem Sintética");
    t->CkFr3->setChecked(true);
    clicaPelaTela(t->BtSigaImprimir);
    EXPECT_EQ(lidos, (QStringList{QStringLiteral("R$"), QLatin1String(empresa), QStringLiteral("150")}));
    EXPECT_TRUE(minimizada);
    EXPECT_FALSE(t->isMinimized());
  }
}

// The general template gets the current row's party: an employee of one name
// in two shops (FILIAL's entered first) gives the row of the commission's
// company, where it gave FILIAL's.
TEST_F(CprArqImpressao, ListagemFr3ComFuncionarioDaEmpresaDoLancamento) {
  p.executa("delete from vendedor where nome='PEDRO'");
  p.executa("insert into vendedor (nome,apelido,empresa,fonecomercial) values ('PEDRO','PEDRO2','FILIAL','3333-0000'),"
            "('PEDRO','PEDRO','LOJA','4444-0000')");
  p.executa("delete from recpag");
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,datadocumento,datavencimento,tipolancamento,"
            "empresa) values ('5','C9','PEDRO',100,'2026-06-01','2026-07-10','NORMAL','LOJA')");
  TCprContas* t = abre("Comiss Pagar");
  CapturaImpressoes c;
  c.modelos();
  RegistraModelosContas();
  QString fone = QStringLiteral("-");
  const EspiaModelo espia(QStringLiteral("financeiro.fr3"), [&](const ContextoModelo& m) {
    TDataSet* d = m.Dados(4) ? m.Dados(4)->DataSet() : nullptr;
    if (d && d->Active() && !d->IsEmpty()) {
      d->First();
      fone = d->FieldByName(QStringLiteral("fonecomercial"))->AsString();
    }
  });
  ASSERT_TRUE(espia.original);
  vai(t, "C9");
  clicaPelaTela(t->BtImprimir);
  escolhe(t, "Listagem Fr3");
  clicaPelaTela(t->BtSigaImprimir);
  EXPECT_EQ(fone, QStringLiteral("4444-0000"));
}

TEST_F(CprArqImpressao, NotaDeServicoPelaOrdemDeServico) {
  servicoConfigurado();
  kvtest::DireitosDoLogado() << QStringLiteral("cpraemitirnfes");
  QStringList abertas;
  TCprContas* t = nullptr;
  // The order opens while the accounts screen stands aside.
  DefineAberturaDocumentoMovimento([&abertas, &t](const QString& Numero, const QString& Recno) {
    abertas << Numero + u'|' + Recno;
    EXPECT_TRUE(t->isMinimized());
  });
  t = abre("Receber");
  ASSERT_TRUE(kv::Visivel(t->BtNfeServico));
  ASSERT_TRUE(t->BtNfeServico->isEnabled());
  vai(t, "S1");
  // "NAO" creates nothing and opens nothing; the screen comes back maximised.
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("NAO"));
  clicaPelaTela(t->BtNfeServico);
  EXPECT_EQ(p.roteiro.textos(),
            QStringList{QStringLiteral("ANA, deseja gerar nota fiscal eletrônica de serviço pra esse valor financeiro ?")});
  EXPECT_EQ(valor("select count(*) from os"), QStringLiteral("0"));
  EXPECT_TRUE(abertas.isEmpty());
  EXPECT_TRUE(t->isMaximized());
  EXPECT_EQ(QApplication::focusWidget(), t->DbgRecPag);
  t->SetWindowState(wsNormal);
  // "SIM": the order, its item and the link, and the order opened.
  p.roteiro.responde(QStringLiteral("SIM"));
  clicaPelaTela(t->BtNfeServico);
  const QString numero = valor("select numero from os");
  ASSERT_TRUE(numero.startsWith(QStringLiteral("OS"))) << numero.toStdString();
  EXPECT_EQ(valor("select documentoauxiliar from recpag where documento='S1'"), numero);
  const QString aberta = numero + u'|' + valor("select recno from os");
  EXPECT_EQ(abertas, QStringList{aberta});
  // The next press opens the same order without asking, never another
  // company's order of that number.
  p.executa("update os set recno=1000 where numero='" + numero + "'");
  p.executa("insert into os (recno,empresa,numero) values (5,'FILIAL','" + numero + "')");
  p.roteiro.limpa();
  vai(t, "S1");
  clicaPelaTela(t->BtNfeServico);
  EXPECT_TRUE(p.roteiro.textos().isEmpty());
  EXPECT_EQ(abertas, (QStringList{aberta, numero + "|1000"}));
  EXPECT_EQ(valor("select count(*) from os where empresa='LOJA'"), QStringLiteral("1"));
  EXPECT_TRUE(t->isMaximized());
  DefineAberturaDocumentoMovimento({});
}


// The entry the list showed under LOJA was passed to CENTRO at another
// workstation (12) before the button: the order is written under CENTRO, with
// CENTRO's service, and that order is the one opened, though the list read
// again no longer holds the entry.
TEST_F(CprArqImpressao, NotaDeServicoDeEntradaPassadaAOutraEmpresa) {
  servicoConfigurado();
  p.executa("insert into estoque (codigo,empresa,descricao,iss,unidade) values ('SRV01','CENTRO','CONSULTORIA',2,'HR')");
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,datadocumento,datavencimento,tipolancamento,"
            "empresa) values ('2','S2','MARIA',80,'2026-06-01','2026-07-02','NORMAL','LOJA')");
  kvtest::DireitosDoLogado() << QStringLiteral("cpraemitirnfes");
  QStringList abertas;
  DefineAberturaDocumentoMovimento([&abertas](const QString& Numero, const QString& Recno) {
    abertas << Numero + u'|' + Recno;
  });
  TCprContas* t = abre("Receber");
  vai(t, "S1");
  DuasEstacoes e(p.amb);
  e.B.executa("update recpag set empresa='CENTRO' where documento='S1'");
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("SIM"));
  clicaPelaTela(t->BtNfeServico);
  EXPECT_EQ(valor("select concat_ws('|',o.empresa,d.descricao,round(d.iss),d.unidade) from os o join osdet d on "
                  "d.numero=o.numero"),
            QStringLiteral("CENTRO|CONSULTORIA|2|HR"));
  EXPECT_EQ(abertas, QStringList{valor("select concat(numero,'|',recno) from os where empresa='CENTRO'")});
  DefineAberturaDocumentoMovimento({});
}

// While the question waits for "SIM", another workstation (12) makes the
// entry's order: no second order is made and that one is the one opened, where
// nothing was opened (the order was looked for under no company).
TEST_F(CprArqImpressao, NotaDeServicoComOrdemFeitaEmOutraEstacaoDuranteAPergunta) {
  servicoConfigurado();
  kvtest::DireitosDoLogado() << QStringLiteral("cpraemitirnfes");
  QStringList abertas;
  DefineAberturaDocumentoMovimento([&abertas](const QString& Numero, const QString& Recno) {
    abertas << Numero + u'|' + Recno;
  });
  TCprContas* t = abre("Receber");
  vai(t, "S1");
  DuasEstacoes e(p.amb);
  const kv::ApresentadorMensagem roteiro = kv::apresentadorMensagem();
  kv::defineApresentadorMensagem([&](const kv::PedidoMensagem& m) {
    if (m.pergunta()) {
      e.B.executa("insert into os (numero,empresa,cliente) values ('OS-000077','LOJA','JOAO')");
      e.B.executa("update recpag set documentoauxiliar='OS-000077' where documento='S1'");
    }
    return roteiro(m);
  });
  auto volta = qScopeGuard([&] { kv::defineApresentadorMensagem(roteiro); });
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("SIM"));
  clicaPelaTela(t->BtNfeServico);
  EXPECT_EQ(valor("select count(*) from os"), QStringLiteral("1"));
  EXPECT_EQ(abertas, QStringList{valor("select concat(numero,'|',recno) from os")});
  DefineAberturaDocumentoMovimento({});
}

// A receivable whose documentoauxiliar ties it to other rows (a transfer's pair,
// an apportionment's or a distribution's group) is given no service order: the
// order's link took that code's place, so the apportioned entry's shares lost
// their origin (left behind by its deletion, made a second time by its next
// save) and the transfer lost its pair. The refusal comes before the question,
// nothing is written; one tied to a group at another workstation after the
// check is refused inside the posting, under the entry's lock.
TEST_F(CprArqImpressao, NotaDeServicoNaoTomaOCodigoDeUmGrupo) {
  servicoConfigurado();
  kvtest::DireitosDoLogado() << QStringLiteral("cpraemitirnfes");
  QStringList abertas;
  DefineAberturaDocumentoMovimento([&abertas](const QString& Numero, const QString&) { abertas << Numero; });
  TCprContas* t = abre("Receber");
  for (const char* grupo : {"RTA-00007/a0", "DOC-00003/a0", "DT-00002/a0"}) {
    SCOPED_TRACE(grupo);
    p.executa(QStringLiteral("update recpag set documentoauxiliar='%1' where documento='S1'").arg(QLatin1String(grupo)));
    vai(t, "S1");
    p.roteiro.limpa();
    p.roteiro.responde(QStringLiteral("SIM"));
    clicaPelaTela(t->BtNfeServico);
    EXPECT_EQ(p.roteiro.textos(),
              QStringList{QStringLiteral("ANA, o lançamento [S1] pertence ao grupo [%1] (transferência, rateio ou "
                                         "distribuição) e não pode ser ligado a uma ordem de serviço, nada foi gerado !!!")
                              .arg(QLatin1String(grupo))});
    EXPECT_EQ(valor("select documentoauxiliar from recpag where documento='S1'"), QLatin1String(grupo));
    EXPECT_EQ(valor("select count(*) from os"), QStringLiteral("0"));
    EXPECT_TRUE(abertas.isEmpty());
    EXPECT_TRUE(t->isMaximized());
  }
  DefineAberturaDocumentoMovimento({});
  // Checked free, then apportioned at another workstation before the order is made.
  p.executa("update recpag set documentoauxiliar=null where documento='S1'");
  const qint64 recno = valor("select recno from recpag where documento='S1'").toLongLong();
  const SessaoFinanceiro s = sessao();
  EXPECT_TRUE(RecusaOrdemServico(s, recno).isEmpty());
  ServicoNfse servico;
  ASSERT_TRUE(LeServicoNfse(s, QStringLiteral("LOJA"), servico).isEmpty());
  p.executa("update recpag set documentoauxiliar='RTA-00008/a0',tipolancamento='DISTRIBUIDOR' where documento='S1'");
  const ResultadoOrdemServico r = GeraOrdemServico(s, recno, servico);
  EXPECT_TRUE(r.Numero.isEmpty());
  EXPECT_TRUE(r.Erro.contains(QStringLiteral("pertence ao grupo [RTA-00008/a0]"))) << r.Erro.toStdString();
  EXPECT_EQ(valor("select documentoauxiliar from recpag where documento='S1'"), QStringLiteral("RTA-00008/a0"));
  EXPECT_EQ(valor("select count(*) from os"), QStringLiteral("0"));
}

// Under the module that names the service orders "Adesão", the order opens in the
// movement screen under that kind.
TEST_F(CprArqImpressao, NotaDeServicoAbreAdesaoNoModuloDela) {
  servicoConfigurado();
  GuardaGlobal modulo(
      GuardaGlobal::servico(ModuloEmExecucao, DefineModuloEmExecucao, QStringLiteral("KELVOR HALVANI TOVARIN")));
  kvtest::DireitosDoLogado() << QStringLiteral("cpraemitirnfes") << QStringLiteral("osver");
  DefineAberturaDocumentoMovimento([](const QString& Numero, const QString& Recno) {
    PresetsMovimento pr;
    pr.Numero = Numero;
    pr.Recno = Recno;
    AbreMovimentoEstoqueModal(pr);
  });
  TCprContas* t = abre("Receber");
  ASSERT_TRUE(kv::Visivel(t->BtNfeServico));
  vai(t, "S1");
  QStringList tipos;
  p.roteiro.responde(QStringLiteral("SIM"));
  p.roteiro.janela({comoJanela<TEstoqueSaida>([&tipos](TEstoqueSaida* m) {
                      for (int i = 0; i < m->CbTipo->count(); ++i) tipos << m->CbTipo->itemText(i);
                    }),
                    [this](QObject* j) {
                      p.roteiro.responde(QStringLiteral("SIM"));
                      tecla(Qt::Key_Escape)(j);
                    }});
  clicaPelaTela(t->BtNfeServico);
  DefineAberturaDocumentoMovimento({});
  EXPECT_EQ(tipos, QStringList{QStringLiteral("Adesão")});
  EXPECT_EQ(p.roteiro.janelas().size(), 1);
}

TEST_F(CprArqImpressao, ReciboDoMovimentoDasEntradasMarcadas) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,datadocumento,datavencimento,tipolancamento,"
            "empresa,historico) values ('2','VN-9-F01','JOAO',80,'2026-06-01','2026-07-01','NORMAL','LOJA','Venda')");
  ASSERT_TRUE(TemAcaoMovimento(QStringLiteral("BtRecPagRecibo")));
  TZQuery cabecalho(&KvDb->Rede), entradas(&KvDb->Rede);
  AbreConsulta(&cabecalho, &KvDb->Rede, QStringLiteral("select 'JOAO' as cliente"));
  AbreConsulta(&entradas, &KvDb->Rede, QStringLiteral("select * from recpag where documento='VN-9-F01'"));
  QWidget tela;
  p.roteiro.limpa();
  ReciboDoMovimento(&tela, cabecalho, entradas, nullptr);
  EXPECT_EQ(p.roteiro.textos(),
            QStringList{QStringLiteral("ANA, você tem que dar duplo click sobre o Recebimento que quer emitir Recibo !!!, "
                                       "só é possível emitir um recibo por vez !!!")});
  p.executa("insert into " + p.amb.bancoTmp() + ".marcaa0 (marca) select recno from recpag where documento='VN-9-F01'");
  p.roteiro.janela({comoJanela<TReciboNovo>([](TReciboNovo* j) {
                      EXPECT_EQ(j->windowTitle(), QStringLiteral("Emitir Recibo Para Cliente"));
                      EXPECT_EQ(j->RcNumero->text(), QStringLiteral("VN-9-F01"));
                      EXPECT_EQ(j->RcPrincipal->text(), QStringLiteral("80,00"));
                    }),
                    pressiona(QStringLiteral("SaidaRecibo"))});
  ReciboDoMovimento(&tela, cabecalho, entradas, nullptr);
  EXPECT_EQ(p.roteiro.janelas().size(), 1);
}

// A mark left on an entry of another document (MARIA's, marked while the screen
// showed hers) does not enter JOAO's receipt, nor settle with it: only the marked
// entries of the document on show count, and with none of them marked the
// receipt is refused as without marks.
TEST_F(CprArqImpressao, ReciboDoMovimentoSoDasMarcasDoDocumento) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datadocumento,datavencimento,"
            "tipolancamento,empresa,historico) values "
            "('2','VN-9-F01','JOAO',80,0,'2026-06-01','2026-07-01','NORMAL','LOJA','Venda'),"
            "('2','VN-8-F01','MARIA',500,0,'2026-06-01','2026-07-01','NORMAL','LOJA','Venda')");
  kvtest::DireitosDoLogado() << QStringLiteral("recibobaixafinanceiro");
  ImpressoraPdf impressora;
  TZQuery cabecalho(&KvDb->Rede), entradas(&KvDb->Rede);
  AbreConsulta(&cabecalho, &KvDb->Rede, QStringLiteral("select 'JOAO' as cliente"));
  AbreConsulta(&entradas, &KvDb->Rede, QStringLiteral("select * from recpag where documento='VN-9-F01'"));
  QWidget tela;
  const QString marcas = p.amb.bancoTmp() + ".marcaa0";
  p.executa("insert into " + marcas + " (marca) select recno from recpag where documento='VN-8-F01'");
  p.roteiro.limpa();
  ReciboDoMovimento(&tela, cabecalho, entradas, nullptr);
  EXPECT_EQ(p.roteiro.textos(),
            QStringList{QStringLiteral("ANA, você tem que dar duplo click sobre o Recebimento que quer emitir Recibo !!!, "
                                       "só é possível emitir um recibo por vez !!!")});
  EXPECT_TRUE(p.roteiro.janelas().isEmpty());
  p.executa("insert into " + marcas + " (marca) select recno from recpag where documento='VN-9-F01'");
  p.roteiro.limpa();
  p.roteiro.janela({comoJanela<TReciboNovo>([](TReciboNovo* j) {
                      EXPECT_EQ(j->RcNumero->text(), QStringLiteral("VN-9-F01"));
                      EXPECT_EQ(j->RcPrincipal->text(), QStringLiteral("80,00"));
                      j->CkBaixaAutomatica->setChecked(true);
                    }),
                    pressiona(QStringLiteral("BtReciboPrint"))});
  ReciboDoMovimento(&tela, cabecalho, entradas, nullptr);
  EXPECT_EQ(linhas("select concat(documento,'|',tipo,'|',round(coalesce(valorreal,0),2)) from recpag where documento "
                   "like 'VN-%' order by documento"),
            (QStringList{"VN-8-F01|2|0.00", "VN-9-F01|4|80.00"}));
}

}  // namespace
}  // namespace kvtest
