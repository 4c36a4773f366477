// The bank statement and the income statement (DRE) driven as a clerk would,
// against the test server, with the printouts the program installs: the
// statement typed and run with Alt+S into the generic list preview, the DRE run
// with Alt+S, its drill-down opening the accounts screen on the cell's entries,
// the chart of the balance line, and the template printout; both prints written
// as PDF and checked with qpdf and pdftotext.
#include <QProcess>
#include <QTemporaryDir>

#include "app/ImpressaoExtrato.h"
#include "finance/gui/CprArq.h"
#include "finance/gui/CprDre.h"
#include "finance/gui/CprDreGrafico.h"
#include "finance/gui/CprExtrato.h"
#include "finance/tests/CprContasTeste.h"
#include "platform/KvRelatorioFonte.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvRelatorioPintor.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "reports/gui/PreImpNw.h"
#include "tables/gui/UntFuncoesTabelas.h"
#include "tests/support/KvEntradaReal.h"

namespace kvtest {
namespace {
using namespace kv::teste;

// The PDF's text (pdftotext -layout) after qpdf --check passed on it.
QString textoConferido(const QString& Arquivo) {
  QProcess q;
  q.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), Arquivo});
  q.waitForFinished(60000);
  EXPECT_EQ(q.exitCode(), 0) << "qpdf --check " << Arquivo.toStdString();
  QProcess t;
  t.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), Arquivo, QStringLiteral("-")});
  t.waitForFinished(60000);
  return QString::fromUtf8(t.readAllStandardOutput());
}

class ExtratoDreTela : public CprContasTeste {
protected:
  void SetUp() override {
    CprContasTeste::SetUp();
    cadastros();
    InstalaImpressaoExtrato();
    InstalaTelasFinanceiro();
    ASSERT_TRUE(pasta.isValid());
  }
  void TearDown() override {
    DefineImpressaoExtrato({});
    DefineJanelaRelatorioFast({});
    DefineAberturaFinanceiro({});
    CprContasTeste::TearDown();
  }
  template <class T>
  static void ativa(T* f) {
    f->activateWindow();
    QApplication::setActiveWindow(f);
    QCoreApplication::processEvents();
  }
  // A row: company, kind, centre, expected and paid amounts, due and pay dates, number, reconciled.
  void rp(const char* Empresa, const char* Tipo, const char* Centro, double Previsto, double Real, const char* Venc,
          const char* Pag, const char* Numero = "", const char* Conc = "SIM") const {
    p.executa(QStringLiteral("insert into recpag (empresa,cliente,documento,clienteconta,tipo,custoprincipal,"
                             "custosecundario,historico,formapagamento,numerodocumento,valorprevisto,valorreal,"
                             "datavencimento,datapagamento,conciliado,tipolancamento) values ('%1','X','D%8','BANCO 1',"
                             "'%2','%3','GERAL','Lançamento %8','DINHEIRO','%8',%4,%5,'%6',%7,'%9','NORMAL')")
                  .arg(QLatin1String(Empresa), QLatin1String(Tipo), QLatin1String(Centro), QString::number(Previsto),
                       QString::number(Real), QLatin1String(Venc),
                       *Pag ? u'\'' + QLatin1String(Pag) + u'\'' : QStringLiteral("null"), QLatin1String(Numero),
                       QString::fromUtf8(Conc)));
  }
  // The statement window opened, its account picked by the arrow key (the first, BANCO 1).
  TExtratoBancario* extratoDoBanco1() {
    auto* f = new TExtratoBancario();
    f->GeraExtrato();
    ativa(f);
    teclaPeloTeclado(Qt::Key_Down);
    return f;
  }
  QTemporaryDir pasta;
};

TEST_F(ExtratoDreTela, ExtratoPeloTecladoAteOPdf) {
  p.executa("update conta set limite=500,numeroconta='12345-6',nomebanco='BANCO X',agencia='0001' where "
            "clienteconta='BANCO 1'");
  rp("LOJA", "4", "VENDAS", 100, 100, "2026-05-31", "2026-05-31", "1");  // before the period
  rp("LOJA", "4", "VENDAS", 50, 50, "2026-06-05", "2026-06-05", "9");
  rp("LOJA", "3", "DESPESAS", 20, 20, "2026-06-03", "2026-06-03", "10", "NÃO");
  rp("LOJA", "1", "DESPESAS", 15, 0, "2026-06-12", "", "5", "NÃO");
  QPointer<TExtratoBancario> f = new TExtratoBancario();
  f->GeraExtrato();
  ativa(f.data());
  EXPECT_EQ(f->windowTitle(), "Extrato Bancário");
  EXPECT_EQ(f->Inicio->text(), "01/06/2026");
  EXPECT_EQ(f->Fim->text(), "15/06/2026");
  ASSERT_TRUE(f->ComboConta->hasFocus());
  EXPECT_EQ(f->LbPeriodoInicio->text(), "Pagamento início");
  // No account chosen: refused, the focus on the account.
  teclaPeloTeclado(Qt::Key_S, Qt::AltModifier);
  EXPECT_EQ(p.roteiro.textos(), QStringList{"Informe aconta para gerar o extrato !!!"});
  EXPECT_TRUE(f->ComboConta->hasFocus());
  p.roteiro.limpa();
  // The account by the arrow key, the future kind, the period typed.
  teclaPeloTeclado(Qt::Key_Down);
  EXPECT_EQ(f->ComboConta->currentText(), "BANCO 1");
  f->Futuro->setChecked(true);
  EXPECT_EQ(f->LbPeriodoInicio->text(), "Vencimento início");
  f->Fim->setFocus();
  f->Fim->selectAll();
  digitaPeloTeclado("30062026");
  const QString pdf = pasta.filePath("extrato.pdf");
  teclaPeloTeclado(Qt::Key_S, Qt::AltModifier);
  ASSERT_TRUE(PreImprimeNovo) << p.roteiro.textos().join(u'\n').toStdString();
  // The preview comes over the statement window, which makes way for it.
  EXPECT_TRUE(PreImprimeNovo->isVisible());
  EXPECT_TRUE(f->isMinimized());
  ASSERT_TRUE(GravaPdf(*PreImprimeNovo->Paginas(), pdf));
  PreImprimeNovo->BtSair->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(f);
  EXPECT_FALSE(f->isMinimized());
  EXPECT_EQ(f->focusWidget(), f->Futuro);
  const QString t = textoConferido(pdf);
  for (const char* e : {"Extrato Bancário Futuro", "Conta:BANCO 1  Número:12345-6  Banco:BANCO X  Agência:0001",
                        "Período de 01/06/2026 até 30/06/2026  Limite = 500,00  Saldo em: 31/05/2026 = 100,00",
                        "Total Entrada:", "Total Saídas:", "Saldo com Limite: 615,00", "Saldo: 115,00"})
    EXPECT_TRUE(t.simplified().contains(QString::fromUtf8(e).simplified())) << e << "\n" << t.toStdString();
  // Each line with its running balance: 80, 130, 115.
  EXPECT_TRUE(t.contains(QRegularExpression("Lançamento 10 \\[Forma=DINHEIRO\\]\\s+10\\s+-20,00\\s+80,00")))
      << t.toStdString();
  EXPECT_TRUE(t.contains(QRegularExpression("Lançamento 9 \\[Forma=DINHEIRO\\]\\s+9\\s+50,00\\s+130,00")));
  EXPECT_TRUE(t.contains(QRegularExpression("Lançamento 5 \\[Forma=DINHEIRO\\]\\s+5\\s+-15,00\\s+115,00")));
  EXPECT_TRUE(t.contains(QRegularExpression("Total Entrada:\\s+50,00")));
  EXPECT_TRUE(t.contains(QRegularExpression("Total Saídas:\\s+35,00")));
  ASSERT_TRUE(f);
  ativa(f.data());
  teclaPeloTeclado(Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(f);
}

// The period's end typed with a two-digit year passed the check and then ran
// the statement to no date at all; it is read as the check reads it, 20yy.
TEST_F(ExtratoDreTela, ExtratoComFimDeAnoCurto) {
  rp("LOJA", "4", "VENDAS", 100, 100, "2026-05-31", "2026-05-31", "1");  // before the period
  rp("LOJA", "4", "VENDAS", 50, 50, "2026-06-20", "2026-06-20", "9");
  QPointer<TExtratoBancario> f = extratoDoBanco1();
  ASSERT_EQ(f->ComboConta->currentText(), "BANCO 1");
  f->Fim->setFocus();
  f->Fim->selectAll();
  digitaPeloTeclado("300626");
  ASSERT_EQ(f->Fim->displayText(), "30/06/26__");
  const QString pdf = pasta.filePath("extrato-ano-curto.pdf");
  teclaPeloTeclado(Qt::Key_S, Qt::AltModifier);
  ASSERT_TRUE(PreImprimeNovo) << p.roteiro.textos().join(u'\n').toStdString();
  ASSERT_TRUE(GravaPdf(*PreImprimeNovo->Paginas(), pdf));
  PreImprimeNovo->BtSair->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const QString t = textoConferido(pdf);
  for (const char* e : {"Período de 01/06/2026 até 30/06/2026", "Saldo em: 31/05/2026 = 100,00", "Saldo: 150,00"})
    EXPECT_TRUE(t.simplified().contains(QString::fromUtf8(e).simplified())) << e << "\n" << t.toStdString();
  EXPECT_TRUE(t.contains(QRegularExpression("Lançamento 9 \\[Forma=DINHEIRO\\]\\s+9\\s+50,00\\s+150,00")))
      << t.toStdString();
  ASSERT_TRUE(f);
  ativa(f.data());
  teclaPeloTeclado(Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(f);
}

// The header's texts as printed: each text's box where its letters are drawn
// (aligned in its element's box, cut at its sides).
struct TextoImpresso {
  QString Elemento, Texto;
  QRectF Ret;
  bool Inteiro = true;  // not cut at its box's sides
};
std::vector<TextoImpresso> textosDoCabecalho(const kv::rel::Pagina& Pagina, double AteY) {
  std::vector<TextoImpresso> r;
  for (const kv::rel::Item& i : Pagina.Itens) {
    if (i.Tipo != kv::rel::TipoItem::Texto || i.Texto.trimmed().isEmpty() || i.Ret.top() > AteY) continue;
    const double inteira = kv::rel::LarguraTexto(i.FonteTexto, i.Texto);
    const double largura = std::min(inteira, i.Ret.width());
    double x = i.Ret.left();
    if (i.Alinha == kv::rel::Alinhamento::Direita) x = i.Ret.right() - largura;
    else if (i.Alinha == kv::rel::Alinhamento::Centro) x = i.Ret.left() + (i.Ret.width() - largura) / 2;
    r.push_back({i.Elemento, i.Texto, QRectF(x, i.Ret.top(), largura, kv::rel::AlturaLinha(i.FonteTexto)),
                 inteira <= i.Ret.width() + 0.5});
  }
  return r;
}

// A long account line keeps clear of the page, date and operator on the right
// and is printed whole.
TEST_F(ExtratoDreTela, CabecalhoDoExtratoSemSobreposicao) {
  p.executa("update conta set limite=0,numeroconta='123456789012-3',nomebanco='BANCO COOPERATIVO DO BRASIL SA',"
            "agencia='1234-5' where clienteconta='BANCO 1'");
  rp("LOJA", "4", "VENDAS", 50, 50, "2026-06-05", "2026-06-05", "9");
  QPointer<TExtratoBancario> f = extratoDoBanco1();
  ASSERT_EQ(f->ComboConta->currentText(), "BANCO 1");
  teclaPeloTeclado(Qt::Key_S, Qt::AltModifier);
  ASSERT_TRUE(PreImprimeNovo) << p.roteiro.textos().join(u'\n').toStdString();
  const auto paginas = PreImprimeNovo->Paginas();
  ASSERT_TRUE(paginas && !paginas->Vazia());
  const std::vector<TextoImpresso> textos = textosDoCabecalho(paginas->Lista.front(), 60);
  const auto achado = std::find_if(textos.begin(), textos.end(),
                                   [](const TextoImpresso& t) { return t.Elemento == u"TituloSecundario"; });
  ASSERT_NE(achado, textos.end());
  EXPECT_EQ(achado->Texto, "Conta:BANCO 1  Número:123456789012-3  Banco:BANCO COOPERATIVO DO BRASIL SA  Agência:1234-5");
  for (const TextoImpresso& t : textos) EXPECT_TRUE(t.Inteiro) << t.Elemento.toStdString() << " cut";
  for (size_t a = 0; a < textos.size(); ++a)
    for (size_t b = a + 1; b < textos.size(); ++b)
      EXPECT_FALSE(textos[a].Ret.adjusted(0.5, 0.5, -0.5, -0.5).intersects(textos[b].Ret))
          << textos[a].Elemento.toStdString() << " \"" << textos[a].Texto.toStdString() << "\" over "
          << textos[b].Elemento.toStdString() << " \"" << textos[b].Texto.toStdString() << "\"";
  PreImprimeNovo->BtSair->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  if (f) f->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class DreTela : public ExtratoDreTela {
protected:
  void SetUp() override {
    ExtratoDreTela::SetUp();
    rp("LOJA", "4", "VENDAS", 100, 100, "2026-05-10", "2026-05-10", "1");
    rp("LOJA", "3", "DESPESAS", 30, 30, "2026-05-05", "2026-05-05", "2");
    rp("LOJA", "4", "VENDAS", 40, 40, "2026-06-02", "2026-06-02", "3");
    rp("FILIAL", "2", "VENDAS", 25, 0, "2026-06-20", "", "4", "NÃO");
  }
  TFormDre* abreDre() {
    auto* f = new TFormDre();
    f->DataInicio->SetText("01/05/2026");
    f->DataFim->SetText("30/06/2026");
    f->SetWindowState(wsMaximized);
    f->Show();
    ativa(f);
    return f;
  }
  static QStringList grade(TFormDre* f) {
    QStringList r;
    QStringList c;
    for (int k = 0; k < f->SortGrid->columnCount(); ++k) c << f->SortGrid->horizontalHeaderItem(k)->text();
    r << c.join(u'|');
    for (int l = 0; l < f->SortGrid->rowCount(); ++l) {
      c.clear();
      for (int k = 0; k < f->SortGrid->columnCount(); ++k) c << f->SortGrid->item(l, k)->text();
      r << c.join(u'|');
    }
    return r;
  }
};

TEST_F(DreTela, SigaAcessoGraficoEImpressao) {
  QPointer<TFormDre> f = abreDre();
  EXPECT_TRUE(f->SortGrid->hasFocus());
  f->DataFim->setFocus();
  teclaPeloTeclado(Qt::Key_S, Qt::AltModifier);
  EXPECT_EQ(grade(f), (QStringList{"Centro Resultado|2026/05|2026/06|  Total ",
                                   "  (+) Vendas|100,00|65,00|165,00", "  (+) Sub Total |100,00|65,00|165,00",
                                   "  (-) Despesas|30,00||30,00", "  (-) Sub Total |30,00||30,00",
                                   "  Saldo |70,00|65,00|135,00"}));
  EXPECT_TRUE(f->SortGrid->hasFocus());
  // Enter on the grid offers the two actions.
  f->SortGrid->setCurrentCell(0, 0);
  teclaPeloTeclado(Qt::Key_Return);
  EXPECT_TRUE(f->PmOrvanta->isVisible());
  f->PmOrvanta->hide();
  // A title cell and a total cell are refused.
  f->MenuItem1->trigger();
  f->SortGrid->setCurrentCell(1, 1);
  f->MenuItem1->trigger();
  EXPECT_EQ(p.roteiro.textos(), (QStringList{"ANA, você não pode ver o financeiro de uma célula título !!!",
                                             "ANA, você não pode ver o financeiro de uma célula totalizadora !!!"}));
  p.roteiro.limpa();
  // The revenue of the current month opens the settled receipts of June, filtered on the centre.
  f->SortGrid->setCurrentCell(0, 2);
  QString tipo, centro, inicio, fim;
  int linhasVistas = -1;
  p.roteiro.janela({comoJanela<TCprContas>([&](TCprContas* t) {
    tipo = t->CbTipoConta->currentText();
    centro = t->EdPrincipal->currentText();
    inicio = t->InicioRealizado->text();
    fim = t->FimRealizado->text();
    linhasVistas = t->Arquivos->RecPag.RecordCount();
    t->Close();
  })});
  f->MenuItem1->trigger();
  ASSERT_EQ(p.roteiro.janelas().size(), 1) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(tipo, "Recebido");
  EXPECT_EQ(centro, "Vendas");
  EXPECT_EQ(inicio + "-" + fim, "01/06/2026-30/06/2026");
  EXPECT_EQ(linhasVistas, 1);
  EXPECT_EQ(Variaveis->CkFiltro, (QStringList{"FILIAL", "LOJA"}));
  // Without the right (the screen's session holds the rights), its message.
  f->Sessao.Direitos.removeAll("cprverpago");
  f->SortGrid->setCurrentCell(2, 1);
  f->MenuItem1->trigger();
  EXPECT_EQ(p.roteiro.textos(), QStringList{"ANA, você não tem direito a ver  financeiro pago !!!"});
  p.roteiro.limpa();

  // The chart of the balance line: the months and their average.
  f->SortGrid->setCurrentCell(4, 0);
  f->MenuItem2->trigger();
  TGraficoDre* g = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* c = qobject_cast<TGraficoDre*>(w); c && c->isVisible()) g = c;
  ASSERT_TRUE(g);
  EXPECT_EQ(g->Grafico1->Titulo, (QStringList{"Progressão de Saldo", "período de:01/05/2026 até 30/06/2026",
                                              "média mensal = 67,50"}));
  EXPECT_EQ(g->Grafico1->Series.value(0).Titulo, "Total Geral = 135,00");
  EXPECT_EQ(g->Grafico1->Series.value(1).Valores, (QList<double>{67.5, 67.5}));
  EXPECT_FALSE(g->Imprimir->isEnabled());
  if (qEnvironmentVariableIsSet("KV_GRAFICO_PNG")) g->grab().save(qEnvironmentVariable("KV_GRAFICO_PNG"));
  ativa(g);
  teclaPeloTeclado(Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // The printout through the template, written as PDF.
  const QString pdf = pasta.filePath("dre.pdf");
  int previas = 0;
  DefineJanelaRelatorioFast([&](TRLReport&, const kv::rel::Paginas& paginas) {
    ++previas;
    GravaPdf(paginas, pdf);
  });
  f->BtPreview->click();
  EXPECT_EQ(previas, 1);
  const QString t = textoConferido(pdf);
  for (const char* e : {"DRE - Demonstrativo resultado do exercício", "período de 01/05/2026 até 30/06/2026",
                        "empresas despesa(FILIAL,LOJA) | empresas receita(FILIAL,LOJA)", "Ano/Mês", "2026/05",
                        "2026/06"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
  EXPECT_TRUE(t.contains(QRegularExpression("\\(\\+\\) Vendas\\s+100,00\\s+65,00\\s+165,00"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QRegularExpression("Saldo\\s+70,00\\s+65,00\\s+135,00")));
  EXPECT_EQ(f->WindowState(), wsMaximized);
  // Thirteen months cannot be printed.
  for (int m = 1; m <= 13; ++m)
    rp("LOJA", "3", "DESPESAS", 1, 1, "2024-01-01",
       QDate(2025, 1, 1).addMonths(m - 1).toString("yyyy-MM-15").toLatin1().constData());
  f->DataInicio->SetText("01/01/2025");
  f->DataFim->SetText("31/01/2026");
  f->BtSigaClick();
  ASSERT_EQ(f->SortGrid->columnCount(), 15);
  previas = 0;
  f->BtPreview->click();
  EXPECT_EQ(previas, 0);
  EXPECT_EQ(p.roteiro.textos(),
            QStringList{"Para a geração de impressão, a quantidade máxima de colunas deve ser menor ou igual a 12 !!!"});
  f->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The companies panel: a label toggles its whole list, saving stores the ticked
// companies for the user, and the next window starts with them.
// The start typed with a two-digit year, or its day's first place left blank,
// passed the check and then ran the DRE from no date at all (no month); read now
// as the check reads it, a blank inside a number still refused.
TEST_F(DreTela, InicioDeAnoCurtoOuDiaDeUmAlgarismo) {
  const struct {
    int cursor;          // where the typing starts in the emptied field
    const char* digita;  // digits typed, a "|" moving the cursor to the month
    const char* cabecalho;
  } casos[] = {
      {0, "010526", "Centro Resultado|2026/05|2026/06|  Total "},
      {1, "10626", "Centro Resultado|2026/06|  Total "},
      {0, "1|052026", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.digita);
    QPointer<TFormDre> f = abreDre();
    digitaDataNoCampo(f->DataInicio, c.cursor, QString::fromLatin1(c.digita));
    p.roteiro.limpa();
    teclaPeloTeclado(Qt::Key_S, Qt::AltModifier);
    if (*c.cabecalho) {
      EXPECT_EQ(p.roteiro.textos(), QStringList{});
      EXPECT_EQ(grade(f).value(0), QString::fromLatin1(c.cabecalho));
    } else {
      EXPECT_EQ(p.roteiro.textos(), QStringList{QString::fromUtf8("ANA a data início está Incorreta, por favor Verifique.")});
      EXPECT_TRUE(f->DataInicio->hasFocus());
    }
    ASSERT_TRUE(f);
    delete f.data();
  }
}

TEST_F(DreTela, EmpresasGuardadasPorUsuario) {
  p.executa("delete from vendedor where apelido='ANA'");
  p.executa("insert into vendedor (nome,apelido,empresa) values ('ANA','ANA','LOJA')");
  p.executa("update vendedor set id_vendedor=recno where apelido='ANA'");
  MudaLogin(&TLogin::IdVendedor, valor("select id_vendedor from vendedor where apelido='ANA'"));
  QPointer<TFormDre> f = abreDre();
  const QRect gradeAntes = f->SortGrid->geometry();
  f->BtConfig->click();
  QCoreApplication::processEvents();
  ASSERT_TRUE(f->PnFiltro->isVisible());
  // The panel comes centred over the window, the grid staying where it was.
  EXPECT_LE((f->PnFiltro->geometry().center() - f->rect().center()).manhattanLength(), 2)
      << f->PnFiltro->geometry().center().x() << "," << f->PnFiltro->geometry().center().y();
  EXPECT_EQ(f->SortGrid->geometry(), gradeAntes);
  EXPECT_TRUE(f->CbEmpresaDespesa->hasFocus());
  QWidget* emCima = f->childAt(f->rect().center());
  EXPECT_TRUE(emCima == f->PnFiltro || f->PnFiltro->isAncestorOf(emCima));
  kv::Eventos(f->LbEmpresaReceita)->OnClick(f->LbEmpresaReceita);  // all off
  f->CbEmpresaReceita->item(1)->setCheckState(Qt::Checked);       // LOJA (sorted)
  f->BtSalvarFiltro->click();
  EXPECT_EQ(p.roteiro.textos(), QStringList{"ANA, dados armazenados !!!"});
  EXPECT_FALSE(f->PnFiltro->isVisible());
  f->BtSigaClick();
  EXPECT_EQ(f->Grade.Texto(1, 0) + "|" + f->Grade.Texto(1, 2), "  (+) Vendas|40,00");
  f->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QPointer<TFormDre> g = abreDre();
  EXPECT_EQ(g->CbEmpresaReceita->item(0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(g->CbEmpresaReceita->item(1)->checkState(), Qt::Checked);
  EXPECT_EQ(g->CbEmpresaDespesa->item(0)->checkState(), Qt::Checked);
  // Saved again as stored: nothing changes and it is told stored; with the
  // user's row deleted at another workstation it is refused, the panel kept.
  g->BtConfig->click();
  QCoreApplication::processEvents();
  p.roteiro.limpa();
  g->BtSalvarFiltro->click();
  EXPECT_EQ(p.roteiro.textos(), QStringList{"ANA, dados armazenados !!!"});
  g->BtConfig->click();
  QCoreApplication::processEvents();
  p.roteiro.limpa();
  p.executa("delete from vendedor where apelido='ANA'");
  g->BtSalvarFiltro->click();
  EXPECT_EQ(p.roteiro.textos(), QStringList{"ANA, o seu cadastro de usuário foi excluído em outra estação: as "
                                            "empresas não foram armazenadas !!!"});
  EXPECT_TRUE(g->PnFiltro->isVisible());
  g->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace kvtest
