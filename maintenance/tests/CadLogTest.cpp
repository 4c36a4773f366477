// The activity log viewer driven as a supervisor uses it from the utilities menu:
// a period across the year's turn over monthly tables (one of an older layout),
// prefix and text filters, a bad date, sorting by a title, "Cancelar", the
// printed listing read back from its PDF, and no result table left behind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QTest>

#include <QTimer>

#include "app/core/FrmVariaveis.h"
#include "common/gui/DisPlay.h"
#include "maintenance/gui/CadLog.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvGrade.h"
#include "reports/gui/PreImpNw.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvImpressoraPdfTeste.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvRelogioTeste.h"

namespace {

class CadLogTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    for (const char* t : {"lg112025", "lg012026", "lg022026"})
      p_.executa(QStringLiteral("create table %1 like %2").arg(QLatin1String(t), TabelaLogAtual));
    // December in the layout of an older version: no company, another order.
    p_.executa("create table lg122025 (recno int auto_increment primary key, data datetime, sistema varchar(20), "
               "usuario varchar(40), operacao varchar(30), detalhe blob)");
  }
  void TearDown() override {
    QList<QPointer<TCadastroLog>> abertos;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* v = qobject_cast<TCadastroLog*>(w)) abertos << v;
    for (const QPointer<TCadastroLog>& v : abertos) delete v.data();
  }
  void entrada(const char* tabela, const char* data, const char* operacao, const char* usuario, const char* detalhe,
               const char* sistema = "Frente de Caixa") {
    const auto sql = [](const char* t) { return QString::fromUtf8(t).replace(u'\'', QStringLiteral("''")); };
    p_.executa(QStringLiteral("insert into %1 (sistema,data,usuario,operacao,detalhe) values ('%2','%3','%4','%5','%6')")
                   .arg(QLatin1String(tabela), sql(sistema), QLatin1String(data), sql(usuario), sql(operacao),
                        sql(detalhe)));
  }
  // The viewer as the menu opens it: the notice, then the filter panel.
  TCadastroLog* abre() {
    AbreLogAtividades();
    TCadastroLog* v = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* c = qobject_cast<TCadastroLog*>(w); c && c->isVisible()) v = c;
    EXPECT_TRUE(v && v->PnFiltroLog->isVisible());
    EXPECT_EQ(p_.roteiro.ultima().texto, u"Defina no Filtro o que deseja Ver !!!");
    return v;
  }
  void periodo(TCadastroLog* v, const char* inicio, const char* fim) {
    v->LogFiltroInicio->SetText(QLatin1String(inicio));
    v->LogFiltroFim->SetText(QLatin1String(fim));
  }
  // Enter in the end field runs the search.
  void busca(TCadastroLog* v) { kvtest::teclaEm(v->LogFiltroFim, Qt::Key_Return, QStringLiteral("\r")); }
  QStringList linhasGrade(TCadastroLog* v, const char* campo) {
    QStringList r;
    for (v->Log.First(); !v->Log.Eof(); v->Log.Next()) r << v->Log.FieldByName(QLatin1String(campo))->AsString();
    return r;
  }
  bool existeTabela(const QString& t) {
    return p_.valor(QStringLiteral("select count(*) from information_schema.tables where table_schema=database() "
                                   "and table_name='") + t + u'\'') == u"1";
  }

  kvtest::Partida p_;
  kvtest::GuardaLogin login_;
};

TEST_F(CadLogTest, PeriodoNaViradaDoAnoEFiltrosDePrefixoETexto) {
  entrada("lg112025", "2025-11-14 23:00:00", "Backup", "ANA", "antes do início");
  entrada("lg112025", "2025-11-20 10:00:00", "Backup", "ANA", "cópia de novembro");
  entrada("lg122025", "2025-12-24 08:00:00", "BACKUP PROGRAMADO", "JOAO", "cópia de dezembro");
  entrada("lg012026", "2026-01-05 09:00:00", "Venda", "ANA", "Pão D'Água vendido");
  entrada("lg012026", "2026-01-06 09:00:00", "Backup", "ERRO", "Pão D'Água na cópia");
  entrada("lg022026", "2026-02-09 18:00:00", "Backup", "ANA", "cópia de fevereiro");
  entrada("lg022026", "2026-02-11 08:00:00", "Backup", "ANA", "depois do fim");
  TCadastroLog* v = abre();
  ASSERT_NE(v, nullptr);

  periodo(v, "15/11/2025 00:00", "10/02/2026 23:59");
  v->LogFiltroOperacao->setEditText(QStringLiteral("Back"));
  busca(v);
  EXPECT_FALSE(v->PnFiltroLog->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), v->DbgLog);
  EXPECT_EQ(v->Caption(), u"4 Evento(s)");
  // Newest first; the older table's entry came by the columns it has.
  EXPECT_EQ(linhasGrade(v, "detalhe"), (QStringList{u"cópia de fevereiro"_qs, u"Pão D'Água na cópia"_qs,
                                                     u"cópia de dezembro"_qs, u"cópia de novembro"_qs}));
  EXPECT_EQ(linhasGrade(v, "operacao")[2], u"BACKUP PROGRAMADO");
  EXPECT_TRUE(v->BtPreview->isEnabled());

  // A quote in the text filter is a value like any other.
  kvtest::clica(v->BtFiltro);
  ASSERT_TRUE(v->PnFiltroLog->isVisible());
  QWidget* foco = QApplication::focusWidget();
  EXPECT_TRUE(foco == v->LogFiltroOperacao || v->LogFiltroOperacao->isAncestorOf(foco));
  v->LogFiltroOperacao->setEditText(QString());
  QTest::keyClicks(v->LogFiltroTexto, QStringLiteral("D'Água"));
  kvtest::clica(v->SigaFiltroLog);
  EXPECT_EQ(linhasGrade(v, "operacao"), (QStringList{u"Backup"_qs, u"Venda"_qs}));
  EXPECT_EQ(v->DescricaoFiltro(), u"(Texto=D'Água)(Data>=2025-11-15 00:00:00)(Data<=2026-02-10 23:59:00)");
  // The detail below follows the row; an error entry shows in red.
  v->Log.First();
  EXPECT_EQ(v->DbDetalhe->toPlainText(), u"Pão D'Água na cópia");
  EXPECT_TRUE(v->DbDetalhe->styleSheet().contains(u"red"));
  v->Log.Next();
  EXPECT_FALSE(v->DbDetalhe->styleSheet().contains(u"red"));
  EXPECT_TRUE(p_.roteiro.tomaFalhas().isEmpty());
}

// The period holds its end minute whole, and the viewer opens on the whole of today.
TEST_F(CadLogTest, PeriodoTomaOMinutoFinalInteiro) {
  entrada("lg012026", "2026-01-31 00:00:00", "Venda", "ANA", "meia-noite");
  entrada("lg012026", "2026-01-31 23:59:30", "Venda", "ANA", "último minuto");
  entrada("lg022026", "2026-02-01 00:00:00", "Venda", "ANA", "dia seguinte");
  TCadastroLog* v = abre();
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(v->LogFiltroInicio->EditText().endsWith(u" 00:00")) << qPrintable(v->LogFiltroInicio->EditText());
  periodo(v, "31/01/2026 00:00", "31/01/2026 23:59");
  busca(v);
  EXPECT_EQ(linhasGrade(v, "detalhe"), (QStringList{u"último minuto"_qs, u"meia-noite"_qs}));
}

// The period typed with two-digit years ("31/01/26__ 00:00" in the field of
// four) is searched, where it was refused as an invalid start date.
TEST_F(CadLogTest, PeriodoDigitadoComAnoCurto) {
  entrada("lg012026", "2026-01-30 23:00:00", "Venda", "ANA", "véspera");
  entrada("lg012026", "2026-01-31 10:00:00", "Venda", "ANA", "no dia");
  TCadastroLog* v = abre();
  ASSERT_NE(v, nullptr);
  for (TMaskEdit* e : {v->LogFiltroInicio, v->LogFiltroFim}) {
    e->setFocus();
    e->clear();
    e->setCursorPosition(0);
    QTest::keyClicks(e, QStringLiteral("310126"));
    e->setCursorPosition(11);
    QTest::keyClicks(e, e == v->LogFiltroInicio ? QStringLiteral("0000") : QStringLiteral("2359"));
  }
  EXPECT_EQ(v->LogFiltroInicio->EditText(), u"31/01/26__ 00:00");
  busca(v);
  EXPECT_FALSE(v->PnFiltroLog->isVisible()) << qPrintable(p_.roteiro.ultima().texto);
  EXPECT_EQ(linhasGrade(v, "detalhe"), QStringList{u"no dia"_qs});
}

// An end typed without its time ("31/01/2026 __:__") holds that whole day, where
// it was read as its midnight and the day's entries were left out.
TEST_F(CadLogTest, FimSemHoraTomaODiaInteiro) {
  entrada("lg012026", "2026-01-31 10:00:00", "Venda", "ANA", "no dia");
  entrada("lg022026", "2026-02-01 00:00:00", "Venda", "ANA", "dia seguinte");
  TCadastroLog* v = abre();
  ASSERT_NE(v, nullptr);
  v->LogFiltroInicio->setFocus();
  v->LogFiltroInicio->clear();
  v->LogFiltroInicio->setCursorPosition(0);
  QTest::keyClicks(v->LogFiltroInicio, QStringLiteral("010120260000"));
  v->LogFiltroFim->setFocus();
  v->LogFiltroFim->clear();
  v->LogFiltroFim->setCursorPosition(0);
  QTest::keyClicks(v->LogFiltroFim, QStringLiteral("31012026"));
  EXPECT_EQ(v->LogFiltroFim->EditText(), u"31/01/2026 __:__");
  busca(v);
  EXPECT_FALSE(v->PnFiltroLog->isVisible()) << qPrintable(p_.roteiro.ultima().texto);
  EXPECT_EQ(linhasGrade(v, "detalhe"), QStringList{u"no dia"_qs});
}

TEST_F(CadLogTest, DataInvalidaNomeiaOCampoENaoTocaNada) {
  entrada("lg012026", "2026-01-05 09:00:00", "Venda", "ANA", "uma venda");
  TCadastroLog* v = abre();
  ASSERT_NE(v, nullptr);
  periodo(v, "01/01/2026 00:00", "31/01/2026 23:59");
  busca(v);
  ASSERT_EQ(v->Caption(), u"1 Evento(s)");
  kvtest::clica(v->BtFiltro);
  v->LogFiltroFim->SetText(QStringLiteral("31/13/2026 23:59"));
  kvtest::clica(v->SigaFiltroLog);
  EXPECT_TRUE(p_.roteiro.ultima().texto.startsWith(u"Data fim inválida")) << qPrintable(p_.roteiro.ultima().texto);
  EXPECT_TRUE(v->PnFiltroLog->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), v->LogFiltroFim);
  EXPECT_EQ(p_.valor(QStringLiteral("select count(*) from ") + v->TabelaResultado()), u"1");
  EXPECT_EQ(v->Caption(), u"1 Evento(s)");
}

TEST_F(CadLogTest, CliqueNaLegendaDaDataAbreOCalendario) {
  kvtest::FixaRelogio(QStringLiteral("15/03/2026 10:20:00"));
  TCadastroLog* v = abre();
  ASSERT_NE(v, nullptr);
  // The day picked with the server's time, as the field holds a time.
  for (const auto& [legenda, data] : {std::pair{v->LbInicio, v->LogFiltroInicio}, std::pair{v->LbFim, v->LogFiltroFim}}) {
    p_.roteiro.janela(pressiona(QStringLiteral("BtOk")));
    kvtest::clica(legenda);
    EXPECT_EQ(data->text(), u"15/03/2026 10:20") << legenda->objectName().toStdString();
  }
  EXPECT_TRUE(v->PnFiltroLog->isVisible());
}

TEST_F(CadLogTest, TituloMostra500CancelarTodasEImpressao) {
  p_.executa("insert into lg022026 (sistema,data,usuario,operacao,detalhe,empresa) "
             "select 'Veltrane', '2026-02-01' + interval seq minute, concat('U', lpad(seq, 4, '0')), 'Venda', "
             "concat('venda ', seq), 'LOJA' from seq_1_to_2000");
  TCadastroLog* v = abre();
  ASSERT_NE(v, nullptr);
  periodo(v, "01/02/2026 00:00", "28/02/2026 23:59");
  busca(v);
  ASSERT_EQ(v->Log.RecordCount(), 2000);
  EXPECT_EQ(v->Caption(), u"2000 Evento(s)");

  // A click on the "Usuário" title: the first 500 by user, the caption kept.
  QHeaderView* h = v->DbgLog->horizontalHeader();
  int coluna = -1;
  for (int i = 0; i < v->DbgLog->Columns().Count(); ++i)
    if (v->DbgLog->Columns()[i]->FieldName() == u"usuario") coluna = i;
  ASSERT_GE(coluna, 0);
  QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(coluna) + 5, h->height() / 2));
  EXPECT_EQ(v->Log.RecordCount(), 500);
  v->Log.First();
  EXPECT_EQ(v->Log.FieldByName("usuario")->AsString(), u"U0001");
  EXPECT_EQ(v->Caption(), u"2000 Evento(s)");

  kvtest::clica(v->BtFiltro);
  kvtest::clica(v->CancelarFiltro);
  EXPECT_EQ(v->Log.RecordCount(), 2000);
  EXPECT_FALSE(v->PnFiltroLog->isVisible());

  // The listing of the search, printed from its preview and read back.
  kvtest::ImpressoraPdf pdf;
  kvtest::clica(v->BtPreview);
  ASSERT_TRUE(PreImprimeNovo);
  PreImprimeNovo->ImprimirPreImpressao->click();
  PreImprimeNovo->SigaImpressao->click();
  PreImprimeNovo->BtSair->click();
  const QStringList jobs = pdf.trabalhos();
  ASSERT_EQ(jobs.size(), 1);
  const QString texto = kvtest::ImpressoraPdf::texto(jobs[0]);
  for (const char* t : {"Log de Atividades", "(Data>=2026-02-01 00:00:00)(Data<=2026-02-28 23:59:00)", "Sistema",
                        "Usuário", "Operação", "Atividade", "U0001", "venda 1", "U2000", "venda 2000"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;

  // Enter walks the grid's columns; on the last one Enter, as Tab, goes on to
  // the detail below.
  v->DbgLog->setFocus();
  v->DbgLog->SetSelectedIndex(0);
  kvtest::teclaEm(v->DbgLog, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(v->DbgLog->SelectedIndex(), 1);
  EXPECT_TRUE(v->DbgLog->hasFocus());
  for (const auto& [tecla, texto] : {std::pair{Qt::Key_Return, "\r"}, std::pair{Qt::Key_Tab, "\t"}}) {
    v->DbgLog->setFocus();
    v->DbgLog->SetSelectedIndex(v->DbgLog->QuantasColunasVisiveis() - 1);
    kvtest::teclaEm(v->DbgLog, tecla, QString::fromLatin1(texto));
    EXPECT_TRUE(v->DbDetalhe->hasFocus()) << texto;
  }

  // Closing takes the result table with it.
  const QString resultado = v->TabelaResultado();
  ASSERT_TRUE(existeTabela(resultado));
  const QPointer<TCadastroLog> aberto(v);
  kvtest::teclaEm(v->DbgLog, Qt::Key_Escape);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(aberto.isNull());
  EXPECT_FALSE(existeTabela(resultado));
}

}  // namespace

// On a desktop the window manager activates the viewer a moment after it is
// shown; meanwhile the main form is still the active window. The notice must wait
// for the viewer: it opens as the viewer's child (kept above the viewer, which
// stays on top) and, answered, gives the keyboard back to the viewer's filter.
TEST_F(CadLogTest, AvisoAbreSobreOVisualizadorAtivadoDepoisEDevolveOTeclado) {
  InstalaTelasDeMensagem();
  TForm principal(nullptr, QStringLiteral("PrincipalTeste"));
  principal.resize(300, 200);
  principal.Show();
  ASSERT_TRUE(principal.isActiveWindow());

  // The late activation: the first activation of the viewer is taken back at
  // once and given again 150 ms later, as a window manager does.
  struct AtivacaoTardia : QObject {
    QWidget* anterior = nullptr;
    bool adiou = false;
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::WindowActivate && !adiou)
        if (auto* v = qobject_cast<TCadastroLog*>(o)) {
          adiou = true;
          QApplication::setActiveWindow(anterior);
          QTimer::singleShot(150, v, [v] { QApplication::setActiveWindow(v); });
        }
      return false;
    }
  } tardia;
  tardia.anterior = &principal;
  qApp->installEventFilter(&tardia);

  kv::teste::RoteiroDialogos r(true);
  r.janela(kv::teste::comoJanela<TDisplayKelvor>([](TDisplayKelvor* m) {
    TCadastroLog* v = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* c = qobject_cast<TCadastroLog*>(w); c && c->isVisible()) v = c;
    ASSERT_TRUE(v);
    EXPECT_TRUE(m->MemoMensagem->toPlainText().contains(u"Defina no Filtro"));
    ASSERT_TRUE(m->windowHandle());
    EXPECT_EQ(m->windowHandle()->transientParent(), v->windowHandle());
    kvtest::clica(m->BtOk);
  }));
  AbreLogAtividades();
  qApp->removeEventFilter(&tardia);
  EXPECT_TRUE(tardia.adiou);
  TCadastroLog* v = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* c = qobject_cast<TCadastroLog*>(w); c && c->isVisible()) v = c;
  ASSERT_TRUE(v);
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), v);
  EXPECT_TRUE(v->PnFiltroLog->isVisible());
  EXPECT_TRUE(v->PnFiltroLog->isAncestorOf(QApplication::focusWidget()));
}
