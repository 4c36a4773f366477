// The disk capture page as the utilities menu's "Capturar dados de empresa
// remota" opens it, driven by keys and clicks: a backup of company Loja2's
// products made by the backup of the data files lies in internet/local.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTest>

#include "app/FrMenuUtil.h"
#include "app/core/FrmVariaveis.h"
#include "db/KvConnect.h"
#include "maintenance/BackZipRegras.h"
#include "maintenance/CapturaHdRegras.h"
#include "maintenance/gui/Autor.h"
#include "platform/KvArquivos.h"
#include "platform/gui/KvDialogoGui.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvDireitosTeste.h"

using namespace kv::teste;

namespace {

// Moves the list's current row to Linha and ticks or unticks it with the space bar.
void marcaCaptura(QListWidget* Lista, int Linha) {
  kvtest::teclaEm(Lista, Qt::Key_Home);
  for (int i = 0; i < Linha; ++i) kvtest::teclaEm(Lista, Qt::Key_Down);
  kvtest::teclaEm(Lista, Qt::Key_Space, QStringLiteral(" "));
}

void cliqueDireito(QWidget* w) {
  const QPointF c(w->width() / 2.0, w->height() / 2.0);
  QMouseEvent p(QEvent::MouseButtonPress, c, w->mapToGlobal(c), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(w, &p);
  QMouseEvent s(QEvent::MouseButtonRelease, c, w->mapToGlobal(c), Qt::RightButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &s);
}

// Company Loja2's service order OS-1 of 05/01/2026 (product C1 with a balance
// of 99) in a backup of its orders, then lost by the shop; the page then
// captures the orders of Loja2 in the period typed into its date fields.
void capturaOrdemDoBackup(kvtest::Partida& p, const char* Inicio, const char* Fim) {
  p.executa("insert into empresa (descricao) values ('Loja2')");
  p.executa("insert into estoque (codigo, descricao, empresa, saldo) values ('C1','PECA','Loja2',99)");
  p.executa("insert into os (numero, empresa, data) values ('OS-1','Loja2','2026-01-05')");
  p.executa("insert into osdet (numero, empresa, codigo, data, qtde, tipo) values "
            "('OS-1','Loja2','C1','2026-01-05',2,'0')");
  const QString local = kv::capturahd::PastaArquivos(kv::pastaPrograma());
  ASSERT_TRUE(kv::backupzip::FazBackupZip(KvDb->Rede, {QStringLiteral("os"), QStringLiteral("osdet")}, local,
                                          QDir(kv::pastaPrograma()).filePath(QStringLiteral("trabalho")), false)
                  .Ok());
  // Since the backup the shop lost the order.
  p.executa("delete from osdet");
  p.executa("delete from os");

  p.roteiro.janela({comoJanela<TAutoria>([&](TAutoria* a) {
    ASSERT_EQ(a->CbCaptura->item(10)->text(), u"Ordem de Serviço e Orçamento");
    marcaCaptura(a->CbCaptura, 10);
    EXPECT_EQ(a->CbCaptura->item(10)->checkState(), Qt::Checked);
    a->CbEmpresaWinchester->setFocus();
    QTest::keyClicks(a->CbEmpresaWinchester, QStringLiteral("Loja2"));
    for (auto [edit, data] : {std::pair{a->InicioWinchester, Inicio}, {a->FimWinchester, Fim}}) {
      edit->setFocus();
      edit->selectAll();
      QTest::keyClicks(edit, QString::fromLatin1(data));
    }
    kvtest::clica(a->SigaCapturar);
  })});
  EXPECT_TRUE(AbreCapturaEmpresa());
}

}  // namespace

TEST(CapturaHdTela, CapturaPelaPaginaDoDiscoComMarcasConferidas) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  kvtest::GuardaLogin login;
  p.executa("insert into empresa (descricao) values ('Loja2')");
  p.executa("insert into estoque (codigo, descricao, empresa) values ('C1','CAPTURADO','Loja2'),"
            "('C2','OUTRO','Loja2')");
  const QString local = kv::capturahd::PastaArquivos(kv::pastaPrograma());
  ASSERT_TRUE(kv::backupzip::FazBackupZip(KvDb->Rede, {QStringLiteral("estoque"), QStringLiteral("fornec")}, local,
                                          QDir(kv::pastaPrograma()).filePath(QStringLiteral("trabalho")), false)
                  .Ok());
  // Since the backup the shop lost one product and has a stale one.
  p.executa("delete from estoque where empresa='Loja2'");
  p.executa("insert into estoque (codigo, descricao, empresa) values ('C9','VELHO','Loja2')");
  const QString invalida = ApelidoLogado + QStringLiteral(" a data de Início  está Incorreta, por favor Verifique.");

  p.roteiro.janela({comoJanela<TAutoria>([&](TAutoria* a) {
    EXPECT_EQ(QApplication::activeWindow(), a);
    ASSERT_EQ(a->PgAntena->currentWidget(), a->PgWinchester);
    // A right click on a caption panel asks for its help topic (not installed
    // here); a left click does nothing.
    kvtest::clica(a->LbEmpresaWinchester);
    EXPECT_TRUE(p.roteiro.textos().isEmpty());
    cliqueDireito(a->LbEmpresaWinchester);
    ASSERT_EQ(p.roteiro.textos().size(), 1);
    EXPECT_TRUE(p.roteiro.textos().last().contains(u"não está instalada: LbEmpresaWinchester.html"))
        << qPrintable(p.roteiro.textos().last());
    ASSERT_EQ(a->CbCaptura->item(2)->text(), u"Cliente");
    // "Cliente" has no archive: told and unticked.
    marcaCaptura(a->CbCaptura, 2);
    EXPECT_EQ(a->CbCaptura->item(2)->checkState(), Qt::Unchecked);
    ASSERT_FALSE(p.roteiro.textos().isEmpty());
    EXPECT_EQ(p.roteiro.textos().last(), QStringLiteral("Não foi encontrado o Arquivo [") +
                                             QDir(local).filePath(QStringLiteral("cliente.zip")) +
                                             QStringLiteral(" não será possível capturar !!!"));
    marcaCaptura(a->CbCaptura, 1);  // Cadastro de Estoque
    marcaCaptura(a->CbCaptura, 4);  // Fornecedor
    EXPECT_EQ(a->CbCaptura->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(a->CbCaptura->item(4)->checkState(), Qt::Checked);
    a->CbEmpresaWinchester->setFocus();
    QTest::keyClicks(a->CbEmpresaWinchester, QStringLiteral("Loja2"));
    EXPECT_EQ(a->CbEmpresaWinchester->currentText(), u"Loja2");
    // A wrong date is refused and the window stays.
    a->InicioWinchester->setFocus();
    a->InicioWinchester->selectAll();
    QTest::keyClicks(a->InicioWinchester, QStringLiteral("32132026"));
    kvtest::clica(a->SigaCapturar);
    EXPECT_EQ(p.roteiro.textos().last(), invalida);
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), a->InicioWinchester);
    a->InicioWinchester->selectAll();
    QTest::keyClicks(a->InicioWinchester, QStringLiteral("01012026"));
    kvtest::clica(a->SigaCapturar);
  })});
  // The utilities menu's button, as the main form shows it to a user with the right.
  InstalaMenuUtil();
  kvtest::DireitosDoLogado() = {QStringLiteral("utilitariocapturarempresa")};
  QWidget principal;
  principal.resize(1366, 768);
  auto* menu = new TFrameMenuUtil(&principal);
  menu->MontaMenu();
  principal.show();
  QWidget* botao = menu->findChild<QWidget*>(QStringLiteral("CapturarEmpresa"));
  ASSERT_NE(botao, nullptr);
  EXPECT_TRUE(botao->isEnabled());
  kvtest::clica(botao);
  kvtest::DireitosDoLogado().clear();

  const QStringList textos = p.roteiro.textos();
  ASSERT_GE(textos.size(), 2);
  // The backup held no supplier of Loja2: told; then the run's end.
  EXPECT_EQ(textos[textos.size() - 2], u"Arquivo Fornecedor da empresa [Loja2] está vazio !!!");
  EXPECT_TRUE(textos.last().startsWith(u"Captura concluída com Sucesso Duracao = ")) << qPrintable(textos.last());
  EXPECT_EQ(p.linhas("select concat_ws('|',codigo,descricao) from estoque where empresa='Loja2' order by codigo"),
            (QStringList{"C1|CAPTURADO", "C2|OUTRO"}));
  EXPECT_TRUE(QDir(local).entryList(QDir::Files).isEmpty());
  EXPECT_EQ(p.valor("select count(*) from information_schema.tables where table_schema='captura'"), u"0");
  // The products' start and end entries and the suppliers' empty entry.
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from ") + TabelaLogAtual +
                    QStringLiteral(" where operacao='Capturar HD' and detalhe like '%Captura da Empresa=Loja2 %'")),
            u"3");
}

// A service order captured through the page: its rows are written, its product's
// balance is recounted from the movements and nothing is left marked for the
// next start.
TEST(CapturaHdTela, OrdemDeServicoCapturadaRecontaOProduto) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  kvtest::GuardaLogin login;
  capturaOrdemDoBackup(p, "01012026", "31012026");

  const QStringList textos = p.roteiro.textos();
  ASSERT_FALSE(textos.isEmpty());
  EXPECT_TRUE(textos.last().startsWith(u"Captura concluída com Sucesso Duracao = ")) << qPrintable(textos.join(u'\n'));
  EXPECT_EQ(p.linhas("select concat_ws('|',numero,codigo,cast(qtde as double)) from osdet"),
            QStringList{"OS-1|C1|2"});
  EXPECT_NE(p.valor("select cast(saldo as double) from estoque where codigo='C1'"), u"99");
  EXPECT_EQ(p.valor("select count(*) from recontagempendente"), u"0");
}

// The period typed with two-digit years passed the check and was then read as
// no date: the order of the period was not captured. Read as the check reads
// it, 20yy, the order is captured as with four-digit years.
TEST(CapturaHdTela, PeriodoDeAnoCurtoCapturaAOrdemDoPeriodo) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  kvtest::GuardaLogin login;
  capturaOrdemDoBackup(p, "010126", "310126");
  EXPECT_EQ(p.linhas("select concat_ws('|',numero,codigo,cast(qtde as double)) from osdet"),
            QStringList{"OS-1|C1|2"})
      << qPrintable(p.roteiro.textos().join(u'\n'));
}
