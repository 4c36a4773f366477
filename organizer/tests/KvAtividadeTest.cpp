// "Minhas responsabilidades" driven by keys: the user's kinds with the summary,
// the description of the chosen row, Enter on a kind without a procedure and on
// one whose PDF needs the update server while none is configured; Esc closes.
#include <gtest/gtest.h>

#include <QPointer>

#include "common/UntFuncoesGenericas_Atualizacao.h"
#include "organizer/gui/KvAtividade.h"
#include "organizer/gui/KvEtapa.h"
#include "organizer/gui/OvGestaoAtividade.h"
#include "tables/gui/UntFuncoesTabelas.h"
#include "platform/KvDialogo.h"
#include "platform/gui/KvDialogoGui.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

using namespace kv::teste;

TEST(KvAtividadeTest, ListaResumoERecusasSemProcedimentoOuServidor) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  for (const char* t : {"icatividade", "vendedoratividade"}) p.executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
  p.executa("insert into icatividade (recno,nomeatividade,descricaoatividade,linknuvempdf) values "
            "(1,'Instalação','Instalar o sistema','pdf1.zip'),(2,'Visita','Visitar o cliente',''),(3,'Outra','','')");
  p.executa("insert into vendedoratividade (id_vendedor,id_atividade) values (10,1),(10,2),(11,3)");
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  kvtest::MudaLogin(&TLogin::IdVendedor, QStringLiteral("10"));
  const ConfiguracaoAtualizacao antes = ServidorAtualizacao();
  DefineServidorAtualizacao({});
  QStringList alertas;
  auto alerta_ = kvtest::GuardaGlobal::servico(kv::apresentadorAlerta, kv::defineApresentadorAlerta);
  kv::defineApresentadorAlerta([&](const QString& t, int) { alertas << t; });

  p.roteiro.janela(comoJanela<TFrmKvAtividade>([&](TFrmKvAtividade* f) {
    EXPECT_EQ(alertas, (QStringList{"Montando atividades", ""})) << "the banner shows while the window is built";
    EXPECT_EQ(f->windowTitle(), " Atividades com procedimentos de ANA");
    EXPECT_EQ(f->PnResumo->text(), " Qtde =2 com Procedimento =1 Concluído = 50,00 %");
    ASSERT_EQ(f->DbgAtividade->rowCount(), 2);
    EXPECT_EQ(f->DbgAtividade->item(0, 1)->text(), "Instalação");
    // The procedure column is a picture: the one with a PDF, the one without.
    const QIcon com = f->DbgAtividade->item(0, 0)->icon(), sem = f->DbgAtividade->item(1, 0)->icon();
    ASSERT_FALSE(com.isNull());
    ASSERT_FALSE(sem.isNull());
    EXPECT_NE(com.pixmap(16, 16).toImage(), sem.pixmap(16, 16).toImage());
    EXPECT_TRUE(f->DbgAtividade->item(1, 0)->text().isEmpty());
    EXPECT_EQ(f->MnResumo->toPlainText(), "Instalar o sistema");
    EXPECT_TRUE(f->DbgAtividade->hasFocus());
    tecla(Qt::Key_Return)(f);  // a PDF, but no update server
    EXPECT_EQ(p.roteiro.textos().value(0), "ANA, o servidor de atualização não está configurado: não é possível "
                                           "baixar o procedimento de [Instalação] !!!");
    tecla(Qt::Key_Down)(f);
    EXPECT_EQ(f->MnResumo->toPlainText(), "Visitar o cliente");
    tecla(Qt::Key_Return)(f);
    EXPECT_EQ(p.roteiro.textos().value(1), "ANA não existe Procedimento para [Visita] cobre o gestor de qualidade !!!");
    EXPECT_TRUE(f->DbgAtividade->hasFocus());
    tecla(Qt::Key_Escape)(f);
  }));
  AbreMinhasResponsabilidades();
  EXPECT_EQ(p.roteiro.textos().size(), 2);
  DefineServidorAtualizacao(antes);
}

// The lookup tables' opener of a "Projeto": the project-stage window modal and
// maximised over a hidden caller, which comes back when it closes.
TEST(KvEtapaTest, ProjetoAbreEtapaEscondendoOChamador) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  InstalaOrganizador();
  TForm chamador;
  chamador.Show();
  p.roteiro.janela(comoJanela<TEtapaKelvor>([&](TEtapaKelvor* f) {
    EXPECT_EQ(f->windowTitle(), " Gerenciamento de Projetos");
    EXPECT_TRUE(f->isMaximized());
    EXPECT_EQ(QApplication::activeWindow(), f);
    EXPECT_FALSE(chamador.isVisible());
    tecla(Qt::Key_Escape)(f);
  }));
  AbreDocumentoHistorico(QStringLiteral("Projeto"), QString(), &chamador);
  EXPECT_TRUE(chamador.isVisible());
}

// The 2 seconds' pause lets a window that was open go before the new one comes:
// with none open there is no pause.
TEST(KvEtapaTest, PausaSoQuandoUmaJanelaFoiFechada) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  TForm chamador;
  chamador.Show();
  QList<int> pausas;
  const auto pausa = [&](int ms) { pausas << ms; };
  const auto fecha = comoJanela<TEtapaKelvor>([](TEtapaKelvor* f) { tecla(Qt::Key_Escape)(f); });
  p.roteiro.janela(fecha);
  AbreEtapaProjeto(&chamador, pausa);
  EXPECT_TRUE(pausas.isEmpty());
  // A window left open: closed first, then the pause, then the new one alone.
  QPointer<TEtapaKelvor> antiga = new TEtapaKelvor;
  antiga->Show();
  p.roteiro.janela(comoJanela<TEtapaKelvor>([&](TEtapaKelvor* f) {
    EXPECT_TRUE(antiga.isNull());
    EXPECT_EQ(pausas, QList<int>{2000});
    tecla(Qt::Key_Escape)(f);
  }));
  AbreEtapaProjeto(&chamador, pausa);
  EXPECT_EQ(pausas, QList<int>{2000});
  EXPECT_TRUE(chamador.isVisible());
  EXPECT_TRUE(p.roteiro.falhas().isEmpty()) << p.roteiro.falhas().join('\n').toStdString();
}

}  // namespace
