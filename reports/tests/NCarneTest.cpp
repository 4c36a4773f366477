// The instalment book's layout designer driven with the mouse as a supervisor
// would: labels dragged and resized, the layout saved into its one row, the
// close question only after a drag, and the test page of two pages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QStatusBar>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "customers/VidaCarneRegras.h"
#include "common/UntFuncoesImpressao.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvRelatorioPaginas.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "reports/NCarneRegras.h"
#include "reports/gui/NCarne.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

void mouseCarne(QWidget* w, QEvent::Type tipo, QPoint p, Qt::MouseButton botao, Qt::MouseButtons botoes) {
  QMouseEvent e(tipo, QPointF(p), w->mapToGlobal(QPointF(p)), botao, botoes, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}
// Press at De, the moves given with the left button held (each in the label's
// coordinates at that moment), release.
void arrastaCarne(QWidget* w, QPoint De, const QList<QPoint>& Passos) {
  mouseCarne(w, QEvent::MouseMove, De, Qt::NoButton, Qt::NoButton);
  mouseCarne(w, QEvent::MouseButtonPress, De, Qt::LeftButton, Qt::LeftButton);
  for (const QPoint& p : Passos) mouseCarne(w, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
  mouseCarne(w, QEvent::MouseButtonRelease, Passos.isEmpty() ? De : Passos.last(), Qt::LeftButton, Qt::NoButton);
}

class DefineCarneTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("Ana"));
    local_ = EscolheConexao(&KvDb->Local, &KvDb->Rede);
    ExecutaSqlLancamento(QStringLiteral("drop table if exists configcarne"), {}, local_);
    p_.modulo->CriaLocConfigCarne(nullptr, local_);
    p_.modulo->CriaLocImpCarne(nullptr, local_);
  }
  void TearDown() override {
    if (f_) delete f_.data();
  }
  QString valor(const QString& sql) {
    TZQuery q(local_);
    AbreConsultaParametros(&q, local_, sql, {});
    return q.IsEmpty() ? QString() : q.Fields(0)->AsString();
  }
  TDefineCarne* abre() {
    f_ = new TDefineCarne();
    f_->Show();
    QCoreApplication::processEvents();
    return f_;
  }
  QLabel* rotulo(const char* nome) { return f_->ModeloNotaFiscal->findChild<QLabel*>(QLatin1String(nome)); }
  void liberado() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  kvtest::Partida p_;
  kvtest::GuardaLogin login_;
  TZConnection* local_ = nullptr;
  QPointer<TDefineCarne> f_;
};

TEST_F(DefineCarneTest, ArrastaEstreitaAlargaEGravaNumaSoLinha) {
  TDefineCarne* f = abre();
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Definição do Formato do Carnê Pré-Impresso"));
  EXPECT_EQ(QApplication::activeWindow(), f);
  EXPECT_EQ(rotulo("Cli3")->geometry(), QRect(202, 204, 339, 17));
  EXPECT_EQ(rotulo("Val4")->geometry(), QRect(586, 316, 133, 17));
  EXPECT_EQ(f->DbPapelAlt->text(), QStringLiteral("450"));
  EXPECT_EQ(f->DbPapelLargura->text(), QStringLiteral("213"));
  EXPECT_TRUE(f->LbAtualizado->text().startsWith(QStringLiteral("Atualizado em ")));

  // Moved with the grab point kept under the pointer.
  arrastaCarne(rotulo("Cli1"), {10, 5}, {{40, 25}});
  EXPECT_EQ(rotulo("Cli1")->pos(), QPoint(44, 58));
  EXPECT_EQ(f->PosicaoObjeto->text(), QStringLiteral("( 44 , 58 )"));
  EXPECT_EQ(f->Status->currentMessage(), QStringLiteral("Em Foco -> Nome do Cliente"));
  EXPECT_TRUE(f->Alterado());
  // The right edge: narrowed to 3 pixels past the pointer, then widened past it.
  QLabel* end1 = rotulo("End1");
  mouseCarne(end1, QEvent::MouseMove, {337, 5}, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(end1->cursor().shape(), Qt::SplitHCursor);
  arrastaCarne(end1, {337, 5}, {{100, 5}});
  EXPECT_EQ(end1->width(), 103);
  EXPECT_EQ(end1->pos(), QPoint(14, 62));
  arrastaCarne(end1, {101, 5}, {{200, 5}});
  EXPECT_EQ(end1->width(), 202);
  EXPECT_EQ(f->Tamanho->text(), QStringLiteral("( 202 )"));

  f->DbPapelAlt->setText(QStringLiteral("297,5"));
  kvtest::clica(f->Gravar);
  EXPECT_FALSE(f->Alterado());
  EXPECT_EQ(valor("select count(*) from configcarne"), u"1");
  EXPECT_EQ(valor("select concat_ws('|',cli1Left,cli1Top,cli1Width,End1Width,Cli3Left,papelalt,papellargura) "
                  "from configcarne"),
            u"44|58|339|202|202|297.5000|213");
  const auto atualizado = [this] {
    TZQuery q(local_);
    AbreConsultaParametros(&q, local_, QStringLiteral("select Atualizado from configcarne"), {});
    return q.Fields(0)->Value().toDateTime();
  };
  EXPECT_EQ(f->LbAtualizado->text(), ncarne::TextoAtualizado(atualizado()));
  // A second save writes over the same row, with the new date, and only what
  // was changed since the first: a field another copy of the program changed
  // meanwhile on the same database (a shop in the cloud) stays.
  ExecutaSqlLancamento(QStringLiteral("update configcarne set Atualizado='2020-01-02 03:04:05'"), {}, local_);
  TZConnection outra(QStringLiteral("OutraCarne"));
  outra.Assign(*local_);
  ExecutaSqlLancamento(QStringLiteral("update configcarne set Val4Top=330"), {}, &outra);
  arrastaCarne(rotulo("Doc4"), {5, 5}, {{5, 15}});
  kvtest::clica(f->Gravar);
  outra.Disconnect();
  EXPECT_EQ(valor("select count(*) from configcarne"), u"1");
  EXPECT_EQ(valor("select concat(Doc4Top,'|',Val4Top) from configcarne"), u"294|330");
  EXPECT_EQ(rotulo("Val4")->y(), 330) << "the layout shown is the one stored";
  EXPECT_GT(atualizado(), QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)));
  EXPECT_EQ(f->LbAtualizado->text(), ncarne::TextoAtualizado(atualizado()));
  // Saved: closing asks nothing (the strict script has no answer for it).
  kvtest::clica(f->Sair);
  liberado();
  EXPECT_TRUE(f_.isNull());
}

// The layout is saved on the connection given and a conflict is told to the
// user given, whoever the program holds now.
TEST_F(DefineCarneTest, GravacaoSegueAConexaoEOUsuarioDados) {
  ncarne::GravaLayoutCarne(local_, QStringLiteral("Ana"), ncarne::LeLayoutCarne(local_), ncarne::LeLayoutCarne(local_));
  TZConnection outra(QStringLiteral("OutraCarne"));
  outra.Assign(*local_);
  outra.Connect();
  const ncarne::LayoutCarne lido = ncarne::LeLayoutCarne(&outra);
  ExecutaSqlLancamento(QStringLiteral("update configcarne set PapelAlt=300"), {}, local_);
  ncarne::LayoutCarne l = lido;
  l.PapelAlt = 310;
  kvtest::ProgramaAoContrario contrario;
  EXPECT_EQ(ncarne::GravaLayoutCarne(&outra, QStringLiteral("BIA"), l, lido).PapelAlt, 310);
  outra.Disconnect();
  EXPECT_EQ(valor("select cast(PapelAlt as double) from configcarne"), u"310");
  ASSERT_EQ(p_.roteiro.textos().size(), 1);
  EXPECT_TRUE(p_.roteiro.textos()[0].startsWith(QStringLiteral("BIA, outra estação alterou o lay-out do carnê")))
      << p_.roteiro.textos()[0].toStdString();
}

TEST_F(DefineCarneTest, FechaPerguntandoSoDepoisDeUmArrasto) {
  // Opened and closed without a drag: no question.
  abre();
  kvtest::teclaEm(f_->DbPapelAlt, Qt::Key_Escape, QString(QChar(27)));
  liberado();
  ASSERT_TRUE(f_.isNull());
  // A drag that ends where it began asks; "NÃO" leaves the row as it was.
  abre();
  arrastaCarne(rotulo("Val4"), {5, 5}, {});
  p_.roteiro.responde(QStringLiteral("NAO"));
  kvtest::clica(f_->Sair);
  liberado();
  ASSERT_TRUE(f_.isNull());
  ASSERT_EQ(p_.roteiro.mensagens().size(), 1u);
  EXPECT_EQ(p_.roteiro.mensagens()[0].texto, QStringLiteral("Ana, O Lay-Out foi Alterado deseja grava-lo ?"));
  EXPECT_EQ(p_.roteiro.mensagens()[0].titulo, QStringLiteral("Responda-me"));
  // "SIM" with a height that is no number: refused by name, the designer stays
  // with its moves; once mended, it saves and closes.
  abre();
  arrastaCarne(rotulo("Val4"), {5, 5}, {{25, 5}});
  f_->DbPapelAlt->setText(QStringLiteral("abc"));
  p_.roteiro.responde(QStringLiteral("SIM"));
  p_.roteiro.responde(QStringLiteral("OK"));
  kvtest::clica(f_->Sair);
  liberado();
  ASSERT_FALSE(f_.isNull());
  EXPECT_TRUE(p_.roteiro.mensagens().back().texto.startsWith(QStringLiteral("Ana, o campo [Altura (mm)]")));
  EXPECT_EQ(rotulo("Val4")->x(), 606);
  EXPECT_EQ(valor("select Val4Left from configcarne"), u"586");
  f_->DbPapelAlt->setText(QStringLiteral("300"));
  p_.roteiro.responde(QStringLiteral("SIM"));
  kvtest::clica(f_->Sair);
  liberado();
  EXPECT_TRUE(f_.isNull());
  EXPECT_EQ(valor("select concat(Val4Left,'|',PapelAlt) from configcarne"), u"606|300.0000");
}

TEST_F(DefineCarneTest, ImpressaoDeTesteComDuasPaginasNoLayoutGravado) {
  std::vector<QString> paginas;
  QSizeF papel;
  QPointF cli1;
  struct LimpaPrevia {
    ~LimpaPrevia() { DefineVisualizacaoRelatorio({}); }
  } limpa;
  DefineVisualizacaoRelatorio([&](QObject*, TRLReport* r, std::shared_ptr<const kv::rel::Paginas> p) {
    papel = QSizeF(r->PageSetup.LarguraMm(), r->PageSetup.AlturaMm());
    for (const kv::rel::Item& i : p->Lista.at(0).Itens)
      if (i.Elemento == QLatin1String("Cli1")) cli1 = i.Ret.topLeft();
    for (int i = 1; i <= p->Quantidade(); ++i) paginas.push_back(kv::rel::TextoDasPaginas(p->Faixa(i, i)));
  });
  abre();
  // An unsaved move is not on the test page: it prints the stored layout.
  arrastaCarne(rotulo("Cli1"), {10, 5}, {{10, 200}});
  kvtest::clica(f_->Imprimir);
  EXPECT_EQ(papel, QSizeF(213, 450));
  EXPECT_EQ(cli1, QPointF(14, 38));
  ASSERT_EQ(paginas.size(), 2u);
  const QString hoje = QDate::fromString(AgoraServidor(local_).DataTexto, QStringLiteral("dd/MM/yyyy"))
                           .toString(QStringLiteral("dd/MM/yyyy"));
  for (const QString& p : paginas) {
    for (const char* s : {"Nome de cliente teste", "endereco de cliente teste", "Numero Venda", "123,45", "23,67"})
      EXPECT_EQ(p.count(QString::fromUtf8(s)), 4) << s << "\n" << p.toStdString();
    EXPECT_EQ(p.count(hoje), 8) << p.toStdString();
  }
  EXPECT_EQ(QApplication::activeWindow(), f_.data());
  EXPECT_EQ(valor("select count(*) from " + TabelaImpCarne(SessaoDoPrograma())), u"2");
}

}  // namespace
