// The operational procedures driven as a user does: opened by the lookup tables'
// opener, the tree by sector with its pictures, a kind typed and written through
// its checks and lookups, the pick lists, deletion refusals, the rights, and the
// documents against a local FTP server standing in for the update server.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "app/core/FrmVariaveis.h"
#include "common/UntFuncoesGenericas_Atualizacao.h"
#include "common/gui/F3Sql.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "organizer/gui/KvProcedimento.h"
#include "organizer/gui/OvGestaoAtividade.h"
#include "organizer/tests/ProcedimentosTeste.h"
#include "platform/KvZip.h"
#include "platform/gui/KvDialogoGui.h"
#include "tables/gui/UntFuncoesTabelas.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvDireitosTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvServidorArquivosTeste.h"
#include "tests/support/KvSondaInternetTeste.h"

namespace {

using namespace kv::teste;
using P = TProcedimentoOperacional;

class KvProcedimentoTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    kvtest::InsereProcedimentosTeste(p_);
    p_.executa("delete from vendedor");
    p_.executa("insert into vendedor (id_vendedor,apelido,direitosenha) values (40,'BIA','x')");
    InstalaOrganizador();
  }
  void TearDown() override {
    if (f_) delete f_.data();
    DefineServidorAtualizacao({});
  }
  P* abre() {
    AbreDocumentoHistorico(QStringLiteral("Procedimento"), QString());
    f_ = qobject_cast<P*>(QApplication::activeWindow());
    if (f_) QApplication::processEvents();
    return f_;
  }
  // Keys as the keyboard gives them: each to the control that has the focus
  // then (a cell's editor once the first key opened it).
  void tecla(int k) {
    QWidget* w = QApplication::focusWidget();
    QTest::keyClick(w ? w : f_->DbgAtividade, Qt::Key(k), Qt::NoModifier);
  }
  void digita(const QString& texto) {
    for (QChar c : texto) QTest::keyClicks(QApplication::focusWidget(), QString(c));
  }
  void celula(int linha, int coluna) {
    f_->DbgAtividade->setFocus();
    f_->DbgAtividade->setCurrentCell(linha, coluna);
  }
  QString texto(int linha, int coluna) const { return f_->DbgAtividade->item(linha, coluna)->text(); }
  int linhaDe(const QString& nome) const {
    for (int l = 0; l < f_->DbgAtividade->rowCount(); ++l)
      if (texto(l, P::CNome) == nome) return l;
    return -1;
  }
  kvtest::Partida p_;
  QPointer<P> f_;
};

// The tree by sector (a kind without one under "Vazio") with each kind's picture;
// a kind's node shows that kind alone, a sector's hides the data.
TEST_F(KvProcedimentoTest, ArvorePorSetorENavegacao) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  ASSERT_NE(abre(), nullptr);
  EXPECT_EQ(f_->windowTitle(), "Navegue para ver o conteúdo dos procedimentos");
  EXPECT_TRUE(f_->isMaximized());
  QStringList arvore;
  for (QTreeWidgetItemIterator it(f_->TrAtual); *it; ++it)
    arvore << ((*it)->parent() ? "  " + (*it)->text(0) + " " + (*it)->data(0, Qt::UserRole).toString()
                               : (*it)->text(0));
  EXPECT_EQ(arvore, QStringList({"SUPORTE", "  Backup [3] 4", "  Conferência [5] 1", "  Instalação [1] 2",
                                 "  Limpeza [4] 1", "Vazio", "  Visita [2] 1"}));
  EXPECT_EQ(f_->DbgAtividade->rowCount(), 5);
  EXPECT_EQ(f_->PgApoio->currentWidget(), f_->PgDescricao);
  EXPECT_TRUE(f_->DbgAtividade->hasFocus());
  EXPECT_EQ(texto(linhaDe("Visita"), P::CSetor), "* ");
  EXPECT_EQ(texto(linhaDe("Backup"), P::CSetor), "SUPORTE");

  const auto clica = [this](const QString& comeco) {
    for (QTreeWidgetItemIterator it(f_->TrAtual); *it; ++it)
      if ((*it)->text(0).startsWith(comeco)) {
        f_->TrAtual->scrollToItem(*it);
        QTest::mouseClick(f_->TrAtual->viewport(), Qt::LeftButton, {},
                          f_->TrAtual->visualItemRect(*it).center());
        return;
      }
    ADD_FAILURE() << comeco.toStdString();
  };
  clica("Instalação");
  ASSERT_EQ(f_->DbgAtividade->rowCount(), 1);
  EXPECT_EQ(texto(0, P::CRegistro), "1");
  EXPECT_EQ(f_->DbNuvemPdf->text(), "pdf1.zip");
  clica("SUPORTE");
  EXPECT_FALSE(f_->PnDados->isVisible());
}

// A new kind typed by keys: the lists refuse a value they do not hold, the blank
// name and the missing sector are refused in order, the sector comes by F3; Esc
// leaves the window.
TEST_F(KvProcedimentoTest, IncluiComPickupF3EChecagens) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  kvtest::GuardaGlobal direitos{kvtest::DireitosDoLogado()};
  kvtest::DireitosDoLogado() << "orvantaatividadeincluir" << "orvantaatividadealterar";
  ASSERT_NE(abre(), nullptr);
  f_->DbgAtividade->setFocus();
  tecla(Qt::Key_Insert);
  ASSERT_EQ(f_->EstadoEdicao, P::Estado::Inclui);
  const int nova = f_->DbgAtividade->rowCount() - 1;
  EXPECT_EQ(f_->DbgAtividade->currentRow(), nova);

  p_.roteiro.responde("OK");
  kvtest::clica(f_->BtGravar);
  EXPECT_EQ(p_.roteiro.textos().value(0), "ANA, o nome da atividade não pode ficar em branco.");

  celula(nova, P::CNome);
  digita("Troca");
  tecla(Qt::Key_Return);  // commits the cell
  EXPECT_EQ(texto(nova, P::CNome), "Troca");
  celula(nova, P::CPeriodicidade);
  p_.roteiro.responde("OK");
  digita("Semanal");
  tecla(Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(p_.roteiro.textos().value(1), "ANA [Semanal] está incorreto, esse campo só pode ser alterado clicando e "
                                          "escolhendo entre as opções disponíveis !!!");
  EXPECT_EQ(texto(nova, P::CPeriodicidade), "");
  // A piece of an entry is no entry.
  celula(nova, P::CPeriodicidade);
  p_.roteiro.responde("OK");
  digita("min");
  tecla(Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(p_.roteiro.textos().value(2), "ANA [min] está incorreto, esse campo só pode ser alterado clicando e "
                                          "escolhendo entre as opções disponíveis !!!");
  EXPECT_EQ(texto(nova, P::CPeriodicidade), "");
  celula(nova, P::CPeriodicidade);
  digita("10 MIN");  // still in the cell's editor when Gravar is pressed
  p_.roteiro.responde("OK");
  kvtest::clica(f_->BtGravar);
  EXPECT_EQ(texto(nova, P::CPeriodicidade), "10 min");
  EXPECT_EQ(p_.roteiro.textos().value(3), "ANA, setor não pode ficar em branco !!!");
  EXPECT_EQ(f_->DbgAtividade->currentColumn(), int(P::CSetor));

  p_.roteiro.janela({comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) { EXPECT_EQ(j->windowTitle(), "Relação de Setores"); }),
                     kv::teste::digita("VENDAS"), kv::teste::tecla(Qt::Key_Return)});
  celula(nova, P::CSetor);
  tecla(Qt::Key_F3);
  EXPECT_EQ(texto(nova, P::CSetor), "VENDAS");
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), f_.data());
  EXPECT_EQ(f_->DbgAtividade->currentColumn(), int(P::CPrazo));
  f_->MemoRegra->setPlainText("Trocar o óleo d'água");
  kvtest::clica(f_->BtGravar);
  EXPECT_EQ(f_->EstadoEdicao, P::Estado::Navega);
  EXPECT_EQ(p_.valor("select concat_ws('|',nomeatividade,id_setor,setor,periodicidade,tipoatividade,"
                     "descricaoatividade) from icatividade where nomeatividade='Troca'"),
            "Troca|8|VENDAS|10 min|Operação Manual|Trocar o óleo d'água");
  EXPECT_NE(texto(nova, P::CRegistro), "");
  EXPECT_EQ(p_.roteiro.textos().size(), 4);
  tecla(Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(f_.isNull());
}

// The deadline and the score are typed as the shop writes numbers: "1.000" is a
// thousand; a score with decimals is refused naming its column, which takes the
// focus, and the row keeps what it had until it is mended.
TEST_F(KvProcedimentoTest, PrazoEPontuacaoDigitadosComoALojaEscreve) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  kvtest::GuardaGlobal direitos{kvtest::DireitosDoLogado()};
  kvtest::DireitosDoLogado() << "orvantaatividadealterar";
  p_.executa("update icatividade set prazo=5,pontuacao=7 where recno=4");
  ASSERT_NE(abre(), nullptr);
  const int l = linhaDe("Limpeza");
  ASSERT_GE(l, 0);
  celula(l, P::CPrazo);
  digita("1.000");
  tecla(Qt::Key_Return);
  celula(l, P::CPontuacao);
  digita("2,5");
  tecla(Qt::Key_Return);
  p_.roteiro.responde("OK");
  kvtest::clica(f_->BtGravar);
  EXPECT_EQ(p_.roteiro.textos(), QStringList{"ANA, o campo [Pontuação] não aceita casas decimais !!!"});
  EXPECT_EQ(f_->DbgAtividade->currentColumn(), int(P::CPontuacao));
  EXPECT_EQ(p_.valor("select concat(prazo,'|',pontuacao) from icatividade where recno=4"), "5|7");
  celula(l, P::CPontuacao);
  digita("3");
  tecla(Qt::Key_Return);
  kvtest::clica(f_->BtGravar);
  EXPECT_EQ(f_->EstadoEdicao, P::Estado::Navega) << p_.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(p_.valor("select concat(prazo,'|',pontuacao) from icatividade where recno=4"), "1000|3");
}

// Without the rights nothing is appended or edited, by the buttons or the grid.
TEST_F(KvProcedimentoTest, SemDireitoNaoIncluiNemAltera) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  kvtest::GuardaGlobal direitos{kvtest::DireitosDoLogado(), QStringList()};
  ASSERT_NE(abre(), nullptr);
  EXPECT_FALSE(f_->BtIncluir->isEnabled());
  EXPECT_FALSE(f_->BtExcluir->isEnabled());
  EXPECT_FALSE(f_->BtFiltro->isEnabled());
  celula(0, P::CNome);
  tecla(Qt::Key_Insert);
  digita("X");
  tecla(Qt::Key_F2);
  EXPECT_EQ(f_->EstadoEdicao, P::Estado::Navega);
  EXPECT_EQ(f_->DbgAtividade->rowCount(), 5);
  EXPECT_EQ(p_.valor("select count(*) from icatividade where nomeatividade like 'X%'"), "0");
}

// Deleting asks first; a kind with a document on the server or of the automatic
// profile is refused and kept; one in use asks again.
TEST_F(KvProcedimentoTest, ExclusaoPerguntaERecusa) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  kvtest::GuardaGlobal direitos{kvtest::DireitosDoLogado()};
  kvtest::DireitosDoLogado() << "orvantaatividadeexcluir";
  ASSERT_NE(abre(), nullptr);
  struct Caso {
    const char* nome;
    QStringList respostas;
    bool excluida;
  } casos[] = {{"Instalação", {"SIM", "OK"}, false},
               {"Limpeza", {"SIM", "OK"}, false},
               {"Conferência", {"SIM", "NAO"}, false},
               {"Conferência", {"SIM", "SIM"}, true},
               {"Backup", {"NAO"}, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    p_.roteiro.limpa();
    celula(linhaDe(c.nome), P::CNome);
    for (const QString& r : c.respostas) p_.roteiro.responde(r);
    kvtest::clica(f_->BtExcluir);
    EXPECT_EQ(p_.roteiro.textos().value(0), "ANA deseja excluir [" + QString::fromUtf8(c.nome) + "] ?");
    EXPECT_EQ(linhaDe(c.nome) < 0, c.excluida);
    EXPECT_EQ(p_.valor("select count(*) from icatividade where nomeatividade='" + QString::fromUtf8(c.nome) + "'"),
              c.excluida ? "0" : "1");
  }
}

// "12" names the kind in the automatic profile or links its PDF while a0
// deletes it, answering "SIM" to each question, or
// deletes it first: a0 keeps it with the register's refusal, or is told it is
// gone and its line leaves the grid.
TEST_F(KvProcedimentoTest, ExclusaoConfereOQueOutraEstacaoGravou) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  kvtest::GuardaGlobal direitos{kvtest::DireitosDoLogado()};
  kvtest::DireitosDoLogado() << "orvantaatividadeexcluir";
  kvtest::DuasEstacoes e(p_.amb);
  const QString perfil =
      "ANA não é possível excluir Conferência pois ela esta na relação das atividades do perfil do "
      "calimo será necessário excluir do perfil  primeiro !!!";
  const QString documento =
      "ANA não é possível excluir Conferência pois existe PDF ou DOC associada nas halvani, será "
      "necessário remover primeiro os arquivos nas halvani !!!";
  const struct {
    const char* caso;
    const char* deB;  // in a transaction of 12's while a0 deletes; null: stored before
    const char* antes;
    QStringList respostas, textos;
    bool fica;
  } casos[] = {
      {"perfil",
       "insert into calimoperfil (nomeatividade) values ('Conferência')",
       nullptr,
       {"SIM", "SIM"},
       {"ANA deseja excluir [Conferência] ?", perfil},
       true},
      {"documento",
       "update icatividade set linknuvempdf='pdf5.zip' where recno=5",
       nullptr,
       {"SIM", "SIM"},
       {"ANA deseja excluir [Conferência] ?", documento},
       true},
      {"excluída",
       nullptr,
       "delete from icatividade where recno=5",
       {"SIM", "OK"},
       {"ANA deseja excluir [Conferência] ?", "ANA, esta atividade já foi excluída por outra estação !!!"},
       false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    kvtest::InsereProcedimentosTeste(p_);
    ASSERT_NE(abre(), nullptr);
    p_.roteiro.limpa();
    celula(linhaDe("Conferência"), P::CNome);
    for (const QString& r : c.respostas) p_.roteiro.responde(r);
    if (c.antes) e.B.executa(QString::fromUtf8(c.antes));
    if (c.deB) e.B.duranteTransacao({QString::fromUtf8(c.deB)}, [&] { kvtest::clica(f_->BtExcluir); });
    else kvtest::clica(f_->BtExcluir);
    EXPECT_EQ(p_.roteiro.textos(), c.textos);
    EXPECT_EQ(linhaDe("Conferência") >= 0, c.fica);
    EXPECT_EQ(p_.valor("select count(*) from icatividade where recno=5"), c.fica ? "1" : "0");
    delete f_.data();
  }
}

// The documents through a local FTP server as the update server: a PDF sent
// twice (two history lines), fetched and opened from its folder, then removed;
// without an update server the buttons say so.
TEST_F(KvProcedimentoTest, DocumentosNoServidorDeAtualizacao) {
  kvtest::ServidorArquivos ftp;
  ASSERT_TRUE(ftp.ativo());
  QDir(ftp.pasta()).mkpath("public/procedimentos/pdf");
  QTemporaryDir programa, fora;
  kvtest::GuardaGlobal pasta(PastaPrograma, programa.path());
  kvtest::GuardaSondaInternet sonda;  // the internet probe reaches the local server
  sonda.aponta(QStringLiteral("127.0.0.1"), ftp.porta());
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  QStringList abertos;
  defineAbridorSistema([&abertos](const QUrl& u) {
    abertos << u.toLocalFile();
    return true;
  });
  struct Limpa {
    ~Limpa() { defineAbridorSistema({}); }
  } limpa;
  const QString pdf = fora.filePath("manual.pdf");
  {
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4 limpeza");
  }
  ASSERT_NE(abre(), nullptr);
  celula(linhaDe("Limpeza"), P::CNome);
  p_.roteiro.responde("OK");
  kvtest::clica(f_->ImPdfUpload);
  EXPECT_TRUE(p_.roteiro.textos().value(0).contains("servidor de atualização não está configurado"));

  ConfiguracaoAtualizacao c;
  c.Servidor.endereco = ftp.endereco();
  c.Servidor.usuario = ftp.usuario();
  c.Servidor.senha = ftp.senha();
  DefineServidorAtualizacao(c);
  for (int i = 0; i < 2; ++i) {
    p_.roteiro.respondeDialogo(pdf);
    kvtest::clica(f_->ImPdfUpload);
    EXPECT_FALSE(f_->isMinimized());
  }
  EXPECT_EQ(kv::EntradasZip(ftp.pasta() + "/public/procedimentos/pdf/pdf4.zip"), QStringList{"pdf4.pdf"});
  EXPECT_EQ(f_->DbNuvemPdf->text(), "pdf4.zip");
  EXPECT_EQ(p_.valor("select (length(pdflog)-length(replace(pdflog,'Upload PDF',''))) div 10 from icatividade "
                     "where recno=4"),
            "2");

  p_.roteiro.responde("SIM");  // a downloaded file the program does not know
  kvtest::clica(f_->ImPdfView);
  ASSERT_EQ(abertos.size(), 1) << p_.roteiro.textos().join('|').toStdString();
  EXPECT_TRUE(abertos[0].endsWith("procedimentos/pdf/pdf4.pdf")) << abertos[0].toStdString();

  p_.roteiro.responde("SIM");
  kvtest::clica(f_->ImPdfDel);
  EXPECT_EQ(p_.roteiro.textos().last(), "ANA deseja remover o PDF do procedimento Limpeza ?");
  EXPECT_FALSE(QFile::exists(ftp.pasta() + "/public/procedimentos/pdf/pdf4.zip"));
  EXPECT_EQ(p_.valor("select linknuvempdf from icatividade where recno=4"), "");
  EXPECT_EQ(f_->DbNuvemPdf->text(), "");

  // Sent for a procedure another workstation deleted meanwhile: told, and its
  // file does not stay on the server.
  p_.executa("delete from icatividade where recno=4");
  p_.roteiro.respondeDialogo(pdf);
  p_.roteiro.responde("OK");
  kvtest::clica(f_->ImPdfUpload);
  EXPECT_EQ(p_.roteiro.textos().last(),
            "ANA, o procedimento [Limpeza] foi excluído em outra estação: o documento não foi gravado !!!");
  EXPECT_FALSE(QFile::exists(ftp.pasta() + "/public/procedimentos/pdf/pdf4.zip"));
}

}  // namespace
