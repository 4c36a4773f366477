// The proverbs and credits windows as the shell opens them: F2 on the main form
// shows the credits, the login of a user with the right "biblia" shows one
// message of the table biblia; Esc or Enter closes them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include "app/FrSenhaEn.h"
#include "app/FrSenhaEnRegras.h"
#include "app/Menu.h"
#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Usuario.h"
#include "app/tests/MenuPrincipalTeste.h"
#include "app/FrMenuModulos.h"
#include "db/GenericoDb.h"
#include "db/KvConnect.h"
#include <QMouseEvent>
#include "maintenance/gui/Autor.h"
#include "maintenance/gui/KvTelefone.h"
#include "maintenance/gui/Teacher.h"
#include "common/KvTimer.h"
#include "common/gui/KvTempoTela.h"
#include <QMenu>
#include <QPointer>
#include <QMenuBar>
#include "platform/KvTimer.h"
#include "app/FrameTransparent.h"
#include <QImage>
#include "common/UntFuncoesImpressao.h"
#include "customers/gui/EtiquetaTela.h"
#include "db/CriadorTabelas.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvRelatorio.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvArquivos.h"
#include "tests/support/KvCliqueTeste.h"
#include <QDir>
#include <QTest>
#include <QTemporaryDir>
#include <QFile>
#include "platform/gui/KvDialogoGui.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvServidorArquivosTeste.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "maintenance/IntercambioRegras.h"
#include "maintenance/tests/BackupTeste.h"
#include "stock/EstContagem.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvDireitosTeste.h"

using namespace kv::teste;

namespace {

// The exchange's FTP account and companies for one test: the account of Ftp,
// the branch and the head office named; all put back at the end.
struct TrocaPeloFtp {
  TrocaPeloFtp(kvtest::ServidorArquivos& Ftp, const QString& Filial, const QString& Matriz) {
    EnderecoFTP = Ftp.endereco();
    UsuarioFTP = Ftp.usuario();
    SenhaFTP = Ftp.senha();
    FilialFTP = Filial;
    MatrizFTP = Matriz;
  }
  kvtest::GuardaGlobal g1{EnderecoFTP}, g2{UsuarioFTP}, g3{SenhaFTP}, g4{FilialFTP}, g5{MatrizFTP};
};

class AutorTest : public ::testing::Test {
protected:
  void SetUp() override {
    kvtest::SemUsuarios(p_);
    p_.executa("delete from biblia");
  }
  void TearDown() override { kvtest::DireitosDoLogado().clear(); }

  kvtest::Partida p_;
  kvtest::GuardaLogin login_;
  kvtest::GuardaGlobal chave_{ChaveModulo};
  kvtest::GuardaGlobal nuvem_{ChaveHalvani};
};

TEST_F(AutorTest, F2MostraOsCreditosEEscFecha) {
  TMenuPrincipal m;
  m.Show();
  p_.roteiro.janela({comoJanela<TAutoria>([](TAutoria* a) {
                       EXPECT_EQ(a->Caption(), u" Créditos do Kelvor Caixa");
                       EXPECT_TRUE(a->PnAutor->isVisible());
                       EXPECT_FALSE(a->PnPapiro->isVisible());
                       // One picture only: the first or the third.
                       EXPECT_FALSE(a->Image2->isVisible());
                       EXPECT_NE(a->Image1->isVisible(), a->Image3->isVisible());
                       EXPECT_TRUE(a->Memo1->isReadOnly());
                       EXPECT_TRUE(a->Memo1->toPlainText().startsWith(u"\nKelvor Caixa"));
                       const QLabel* figura = a->Image1->isVisible() ? a->Image1 : a->Image3;
                       EXPECT_EQ(a->width(), figura->pixmap().width());
                       EXPECT_EQ(a->height(), a->Image3->pixmap().height() + a->Memo1->minimumHeight() + 30);
                     }),
                     kv::teste::tecla(Qt::Key_Escape)});
  // The key goes where the user's focus is (the login's name box).
  kvtest::Tecla(QApplication::focusWidget() ? QApplication::focusWidget() : &m, Qt::Key_F2);
  EXPECT_TRUE(m.isVisible());
}

TEST_F(AutorTest, LoginComDireitoBibliaMostraUmaMensagemEEnterSegue) {
  const QString mensagem = QStringLiteral("O SENHOR É O MEU PASTOR, NADA ME FALTARÁ.");
  p_.executa(QStringLiteral("insert into biblia (descricao) values ('") + mensagem + QStringLiteral("')"));
  TMenuPrincipal m;
  m.Show();
  // The first user gets every right, "biblia" among them.
  p_.roteiro.janela({comoJanela<TAutoria>([mensagem](TAutoria* a) {
                       EXPECT_EQ(a->Caption(), u" Mensagens Bíblicas");
                       EXPECT_TRUE(a->PnPapiro->isVisible());
                       EXPECT_FALSE(a->PnAutor->isVisible());
                       EXPECT_EQ(a->L01->text(), mensagem);
                       EXPECT_GE(a->height(), 175);
                       EXPECT_EQ(a->width(), a->L01->width() + a->L01->width() / 2);
                       EXPECT_EQ(QApplication::focusWidget(), a->SigaProverbios);
                     }),
                     kv::teste::tecla(Qt::Key_Return)});
  kvtest::Entra(m, QStringLiteral("ana"), QStringLiteral("segredo1"));
  EXPECT_EQ(ApelidoLogado, u"ANA");
  EXPECT_NE(m.FrameModulo(), nullptr);
}

TEST_F(AutorTest, SemODireitoOuSemMensagensOLoginSegueDireto) {
  // No rows in biblia: the first login goes straight to the menus.
  TMenuPrincipal m;
  m.Show();
  kvtest::Entra(m, QStringLiteral("ana"), QStringLiteral("segredo1"));
  EXPECT_EQ(ApelidoLogado, u"ANA");
  // Rows, but the right withdrawn, or the module without messages.
  p_.executa("insert into biblia (descricao) values ('UMA MENSAGEM')");
  EXPECT_TRUE(MostraProverbios());
  kvtest::DireitosDoLogado().removeAll(QStringLiteral("biblia"));
  EXPECT_FALSE(MostraProverbios());
  kvtest::DireitosDoLogado() << QStringLiteral("biblia");
  kvtest::GuardaGlobal modulo{kvtest::GuardaGlobal::servico(ModuloEmExecucao, DefineModuloEmExecucao)};
  DefineModuloEmExecucao(QStringLiteral("CALIMO"));
  EXPECT_FALSE(MostraProverbios());
}

TEST_F(AutorTest, ListasDaFerramentaDeDadosEFechamentoQueDevolveOTemporario) {
  const QString tmp = KvDb->Tmp.Database();
  struct Caso {
    const char* legenda;
    QStringList itens;
    bool nuvem;
  } casos[] = {
      {"Importar Arquivo Txt", {"Cliente", "Estoque", "Fornecedor"}, true},
  };
  for (const Caso& c : casos) {
    ChaveHalvani = c.nuvem ? QStringLiteral("nuvem") : QString();
    // The exchange points the temporary connection elsewhere; closing brings it back
    // (in cloud mode it is left alone).
    KvDb->Tmp.SetDatabase(QStringLiteral("outrotmp"));
    p_.roteiro.janela({comoJanela<TAutoria>([&](TAutoria* a) {
                         EXPECT_EQ(a->Caption(), QString::fromUtf8(c.legenda));
                         EXPECT_TRUE(a->PnFilial->isVisible());
                         EXPECT_FALSE(a->PnAutor->isVisible());
                         EXPECT_FALSE(a->PnPapiro->isVisible());
                         QStringList itens, marcados;
                         for (int i = 0; i < a->BoxFilial->count(); ++i) {
                           itens << a->BoxFilial->item(i)->text();
                           if (a->BoxFilial->item(i)->checkState() == Qt::Checked) marcados << itens.last();
                         }
                         EXPECT_EQ(itens, c.itens);
                         EXPECT_EQ(marcados, c.nuvem ? QStringList() : QStringList{u"Estoque"_qs});
                         // The TXT import runs.
                         EXPECT_EQ(a->EscolhaSiga->isEnabled(), c.nuvem);
                         EXPECT_EQ(QApplication::focusWidget(), a->BoxFilial);
                       }),
                       kv::teste::tecla(Qt::Key_Escape)});
    auto* a = new TAutoria();
    a->MostraCapturarTxt();
    EXPECT_EQ(KvDb->Tmp.Database(), c.nuvem ? u"outrotmp"_qs : tmp) << c.legenda;
  }
  ChaveHalvani.clear();
  KvDb->Tmp.SetDatabase(tmp);
}

TEST_F(AutorTest, PainelDeTrocaECapturaPorModo) {
  const QString programa = kv::pastaPrograma();
  const QStringList empresas = [this] {
    QStringList r;
    for (const QString& e : p_.valor("select group_concat(descricao order by descricao separator '|') from empresa")
                                .split(u'|', Qt::SkipEmptyParts))
      if (!r.contains(e)) r << e;
    return r;
  }();
  struct Caso {
    const char* modo;
    const char* legenda;
    bool matriz, filial, velox;
    int ativa;
  } casos[] = {
      {"LOCAL", "Capturar Dados", false, false, false, 2},
      {"FILIAL", "Capturar Dados FTP", false, true, true, 1},
      {"MATRIZ", "Capturar Dados FTP", true, false, true, 0},
  };
  for (const Caso& c : casos) {
    // An earlier exchange's packages and marks are deleted as the panel opens.
    for (const char* f : {"internet/enviar/loja.zip", "internet/recebido/sucesso.db"}) {
      QDir().mkpath(QFileInfo(QDir(programa).filePath(QLatin1String(f))).path());
      QFile arquivo(QDir(programa).filePath(QLatin1String(f)));
      ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    }
    p_.roteiro.janela({comoJanela<TAutoria>([&](TAutoria* a) {
                         SCOPED_TRACE(c.modo);
                         EXPECT_EQ(QApplication::activeWindow(), a);
                         EXPECT_EQ(a->Caption(), QString::fromUtf8(c.legenda));
                         EXPECT_TRUE(a->PnAntena->isVisible());
                         EXPECT_FALSE(a->PnFilial->isVisible());
                         EXPECT_FALSE(a->PnPeriodo->isVisible());
                         EXPECT_EQ(a->PgAntena->isTabVisible(0), c.matriz);
                         EXPECT_EQ(a->PgAntena->isTabVisible(1), c.filial);
                         EXPECT_TRUE(a->PgAntena->isTabVisible(2));
                         EXPECT_EQ(a->PgAntena->currentIndex(), c.ativa);
                         EXPECT_EQ(a->Velox->isVisible(), c.velox);
                         EXPECT_TRUE(a->SigaCapturar->isEnabled());
                         EXPECT_TRUE(a->BtMatrizEnviarFilial->isEnabled());
                         EXPECT_EQ(a->CbCaptura->count(), 12);
                         EXPECT_EQ(a->CbCaptura->item(0)->text(), u"Apuração de Caixa");
                         EXPECT_TRUE(QDir(QDir(programa).filePath("internet/enviar")).isEmpty());
                         EXPECT_TRUE(QDir(QDir(programa).filePath("internet/recebido")).isEmpty());
                         // Centred across, 55 pixels below the centre.
                         const QRect tela = a->screen()->geometry();
                         EXPECT_EQ(a->x(), (tela.width() - a->width()) / 2);
                         EXPECT_EQ(a->y(), (tela.height() + 100 - a->height()) / 2 + 5);
                         if (c.ativa == 1) {
                           // Tab from "Receber dados da Matriz" comes back to the sending.
                           kvtest::teclaEm(a->BtFilialReceberMatriz, Qt::Key_Tab, QStringLiteral("\t"));
                           EXPECT_EQ(QApplication::focusWidget(), a->BtFilialEnviarMatriz);
                         }
                         if (c.ativa == 2) {
                           QStringList nomes;
                           for (int i = 0; i < a->CbEmpresaWinchester->count(); ++i)
                             nomes << a->CbEmpresaWinchester->itemText(i);
                           EXPECT_EQ(nomes, empresas);
                           const QDate hoje = RelogioDaLoja().date();
                           EXPECT_EQ(a->InicioWinchester->text(), QStringLiteral("01/") + hoje.toString("MM/yyyy"));
                           EXPECT_EQ(a->FimWinchester->text(), hoje.toString("dd/MM/yyyy"));
                           // Enter in a date of the capture page leaves the window open.
                           kvtest::teclaEm(a->InicioWinchester, Qt::Key_Return);
                           EXPECT_TRUE(a->isVisible());
                         }
                       }),
                       kv::teste::tecla(Qt::Key_Escape)});
    auto* a = new TAutoria();
    EXPECT_FALSE(a->MostraAntena(QLatin1String(c.modo)));
  }
}

// A right click on the exchange's buttons and on the period panel's captions opens
// the help topic named after the control (a left click only does its work); and
// closing the window closes the schema module's shared product dataset.
TEST_F(AutorTest, AjudaPeloCliqueDireitoEEstoqueFreeFechadoAoFechar) {
  const auto cliqueDireito = [](QWidget* w) {
    const QPointF c(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent p(QEvent::MouseButtonPress, c, w->mapToGlobal(c), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(w, &p);
    QMouseEvent s(QEvent::MouseButtonRelease, c, w->mapToGlobal(c), Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &s);
  };
  GenericoDb->EstoqueFree.SetConnection(&KvDb->Rede);
  GenericoDb->EstoqueFree.SQL.SetText(QStringLiteral("select codigo from estoque limit 1"));
  GenericoDb->EstoqueFree.Open();
  ASSERT_TRUE(GenericoDb->EstoqueFree.Active());
  QStringList sem;
  p_.roteiro.janela({comoJanela<TAutoria>([&](TAutoria* a) {
                       for (QWidget* w : {static_cast<QWidget*>(a->AntenaSaida),
                                          static_cast<QWidget*>(a->BtMatrizEnviarFilial),
                                          static_cast<QWidget*>(a->BtMatrizReceberFilial),
                                          static_cast<QWidget*>(a->BtFilialEnviarMatriz1),
                                          static_cast<QWidget*>(a->BtFilialReceberMatriz1),
                                          static_cast<QWidget*>(a->BtFilialEnviarMatriz),
                                          static_cast<QWidget*>(a->BtFilialReceberMatriz),
                                          static_cast<QWidget*>(a->LbInicio), static_cast<QWidget*>(a->LbFim)}) {
                         const qsizetype antes = p_.roteiro.textos().size();
                         cliqueDireito(w);
                         if (p_.roteiro.textos().size() != antes + 1 ||
                             !p_.roteiro.textos().last().contains(w->objectName() + QStringLiteral(".html")))
                           sem << w->objectName();
                       }
                       EXPECT_TRUE(a->isVisible()) << "a right click runs no exchange";
                     }),
                     kv::teste::tecla(Qt::Key_Escape)});
  auto* a = new TAutoria();
  EXPECT_FALSE(a->MostraAntena(QStringLiteral("MATRIZ")));
  EXPECT_TRUE(sem.isEmpty()) << qPrintable(sem.join(u','));
  EXPECT_FALSE(GenericoDb->EstoqueFree.Active());
}

// The head office's sending as the window offers it: its button, the period, and
// the list of what goes to the branches with "Estoque" ticked and "Siga" ready.
TEST_F(AutorTest, MatrizEscolheOQueEnviaAsFiliais) {
  kvtest::GuardaGlobal g1{EnderecoFTP}, g2{UsuarioFTP}, g3{SenhaFTP}, g4{FilialFTP}, g5{MatrizFTP};
  EnderecoFTP = QStringLiteral("127.0.0.1");
  UsuarioFTP = QStringLiteral("kvteste");
  SenhaFTP = QStringLiteral("kvteste");
  FilialFTP = QStringLiteral("filial01");
  MatrizFTP = QStringLiteral("Matriz");
  p_.roteiro.janela({comoJanela<TAutoria>([&](TAutoria* a) {
                       kvtest::clica(a->BtMatrizEnviarFilial);
                       ASSERT_TRUE(a->PnPeriodo->isVisible());
                       kvtest::teclaEm(a->Fim, Qt::Key_Return);
                       EXPECT_EQ(a->Caption(), QStringLiteral("Escolha os Arquivos"));
                       EXPECT_TRUE(a->PnFilial->isVisible());
                       QStringList itens, marcados;
                       for (int i = 0; i < a->BoxFilial->count(); ++i) {
                         itens << a->BoxFilial->item(i)->text();
                         if (a->BoxFilial->item(i)->checkState() == Qt::Checked) marcados << itens.last();
                       }
                       EXPECT_EQ(itens, kv::intercambio::ItensMatriz());
                       EXPECT_EQ(marcados, QStringList{u"Estoque"_qs});
                       EXPECT_TRUE(a->EscolhaSiga->isEnabled());
                       a->Close();
                     })});
  auto* a = new TAutoria();
  a->MostraAntena(QStringLiteral("MATRIZ"));
  EXPECT_TRUE(p_.roteiro.falhas().isEmpty()) << qPrintable(p_.roteiro.falhas().join(u'\n'));
}

// The exchange buttons as a clerk uses them: without the FTP settings the
// message and no period; with them the period panel with today's date, Esc back
// to the buttons, Enter from "Início" to "Fim", and Enter in "Fim" builds the
// branch's package and sends it to the FTP server.
TEST_F(AutorTest, TrocaPedeConfiguracaoDepoisPeriodoEFilialEnviaPeloFtp) {
  kvtest::ServidorArquivos ftp;
  ASSERT_TRUE(ftp.ativo());
  // A machine number of its own: the tests running at once never share work databases.
  kvtest::GuardaGlobal maquina{NumeroMaquina, QStringLiteral("c3")};
  kvtest::GuardaGlobal g1{EnderecoFTP}, g2{UsuarioFTP}, g3{SenhaFTP}, g4{FilialFTP}, g5{MatrizFTP};
  EnderecoFTP.clear();
  FilialFTP = QStringLiteral("filial01");
  MatrizFTP = QStringLiteral("Matriz");
  const QString hoje = RelogioDaLoja().date().toString(QStringLiteral("dd/MM/yyyy"));
  p_.executa("insert into venda (numero, empresa, data, tipo) values ('1', 'Filial01', curdate(), '1')");
  p_.roteiro.janela({comoJanela<TAutoria>([&](TAutoria* a) {
    // The branch's first button has the focus, and Enter presses it.
    ASSERT_EQ(QApplication::focusWidget(), a->BtFilialEnviarMatriz);
    kvtest::teclaEm(a->BtFilialEnviarMatriz, Qt::Key_Return);
    EXPECT_TRUE(a->isVisible());
    ASSERT_FALSE(p_.roteiro.mensagens().empty());
    EXPECT_EQ(p_.roteiro.ultima().titulo, QStringLiteral("Falta de Configuração"));
    EXPECT_FALSE(a->PnPeriodo->isVisible());
    EnderecoFTP = ftp.endereco();
    UsuarioFTP = ftp.usuario();
    SenhaFTP = ftp.senha();
    kvtest::clica(a->BtFilialEnviarMatriz);
    EXPECT_TRUE(a->PnPeriodo->isVisible());
    EXPECT_EQ(a->Caption(), QStringLiteral("Defina o Período"));
    EXPECT_EQ(a->Inicio->text(), hoje);
    EXPECT_EQ(a->Fim->text(), hoje);
    kvtest::teclaEm(a->Inicio, Qt::Key_Escape);
    EXPECT_TRUE(a->PnAntena->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), a->BtFilialEnviarMatriz);
    EXPECT_FALSE(a->PnPeriodo->isVisible());
    EXPECT_TRUE(a->isVisible());
    kvtest::clica(a->BtFilialEnviarMatriz);
    EXPECT_EQ(a->ModoAntena(), QStringLiteral("FILIAL-ENVIAR-MATRIZ"));
    kvtest::teclaEm(a->Inicio, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), a->Fim);
    // A day that does not exist is told and nothing runs.
    p_.roteiro.limpa();
    a->Fim->setText(QStringLiteral("31/02/2026"));
    kvtest::teclaEm(a->Fim, Qt::Key_Return);
    ASSERT_EQ(p_.roteiro.mensagens().size(), 1u);
    EXPECT_TRUE(p_.roteiro.ultima().texto.contains(u"a data Fim está Incorreta")) << qPrintable(p_.roteiro.ultima().texto);
    EXPECT_TRUE(a->PnPeriodo->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), a->Fim);
    a->Fim->setText(hoje);
    kvtest::teclaEm(a->Fim, Qt::Key_Return);
  })});
  auto* a = new TAutoria();
  EXPECT_FALSE(a->MostraAntena(QStringLiteral("FILIAL")));
  EXPECT_TRUE(p_.roteiro.falhas().isEmpty()) << qPrintable(p_.roteiro.falhas().join(u'\n'));
  EXPECT_TRUE(QFileInfo::exists(QDir(ftp.pasta()).filePath(QStringLiteral("Filial01.zip"))))
      << qPrintable(p_.roteiro.textos().join(u'\n'));
}

// The branch's period typed with two-digit years passed the check and was then
// read as no period: the day's sale was left out and the clerk asked whether to
// send the package empty. Read as the check reads it, 20yy, the package goes
// with the sale and nothing is asked.
TEST_F(AutorTest, FilialEnviaOPeriodoDeAnoCurto) {
  kvtest::ServidorArquivos ftp;
  ASSERT_TRUE(ftp.ativo());
  // A machine number no other test of the exchange uses ("c4" was the
  // receiving test's too): a run drops its workstation's work databases, and
  // that test, run at once, dropped this one's under the package being built.
  kvtest::GuardaGlobal maquina{NumeroMaquina, QStringLiteral("d7")};
  const TrocaPeloFtp troca(ftp, QStringLiteral("filial01"), QStringLiteral("Matriz"));
  const QString hoje = RelogioDaLoja().date().toString(QStringLiteral("ddMMyy"));
  p_.executa("insert into venda (numero, empresa, data, tipo) values ('1', 'Filial01', curdate(), '1')");
  p_.roteiro.janela({comoJanela<TAutoria>([&](TAutoria* a) {
    kvtest::clica(a->BtFilialEnviarMatriz);
    ASSERT_TRUE(a->PnPeriodo->isVisible());
    for (QLineEdit* e : {a->Inicio, a->Fim}) {
      e->setFocus();
      e->selectAll();
      QTest::keyClicks(e, hoje);
    }
    p_.roteiro.limpa();
    kvtest::teclaEm(a->Fim, Qt::Key_Return);
  })});
  auto* a = new TAutoria();
  EXPECT_FALSE(a->MostraAntena(QStringLiteral("FILIAL")));
  EXPECT_TRUE(p_.roteiro.textos().filter(QStringLiteral("Não existe Movimento")).isEmpty())
      << qPrintable(p_.roteiro.textos().join(u'\n'));
  EXPECT_TRUE(QFileInfo::exists(QDir(ftp.pasta()).filePath(QStringLiteral("Filial01.zip"))))
      << qPrintable(p_.roteiro.textos().join(u'\n'));
}

// The head office's receiving through the window: the period, the list of the
// group's companies (all ticked), then each one's package fetched; a company
// without a package is told and the run goes on to the final message.
TEST_F(AutorTest, MatrizRecebeFiliaisPelaJanela) {
  kvtest::ServidorArquivos ftp;
  ASSERT_TRUE(ftp.ativo());
  // A machine number of its own: the tests running at once never share work databases.
  kvtest::GuardaGlobal maquina{NumeroMaquina, QStringLiteral("c1")};
  const TrocaPeloFtp troca(ftp, QStringLiteral("Matriz"), QStringLiteral("Matriz"));
  p_.executa("insert into empresa (descricao) values ('Filial01')");
  p_.executa("insert into venda (numero, empresa, data, tipo) values ('7', 'Filial01', curdate(), '1')");
  // The package's sale takes P7 from the branch's own stock and, in a second
  // item, from the head office's.
  p_.executa("insert into vendadet (numero, empresa, codigo, unidade, qtde, data, tipo, empresabaixa) values "
             "('7', 'Filial01', 'P7', 'UN', 2, curdate(), '1', ''), "
             "('7', 'Filial01', 'P7', 'UN', 3, curdate(), '1', 'Matriz')");
  p_.executa("delete from estoque where codigo in ('P7', 'P8')");
  p_.executa("insert into estoque (codigo, empresa, unidade, saldo) values ('P7', 'Filial01', 'UN', 99), "
             "('P7', 'Matriz', 'UN', 99)");
  QTemporaryDir pasta;
  const QDate hoje = RelogioDaLoja().date();
  const kv::intercambio::Pacote pacote = kv::intercambio::MontaPacoteFilial(
      KvDb->Rede, 77, QStringLiteral("Filial01"), {hoje, hoje}, hoje, pasta.path());
  QFile zip(pacote.Zip);
  ASSERT_TRUE(zip.open(QIODevice::ReadOnly));
  const QByteArray bytesPacote = zip.readAll();
  ftp.escreve(QStringLiteral("Filial01.zip"), bytesPacote);
  p_.executa("delete from venda where numero='7'");
  p_.executa("delete from vendadet where numero='7'");
  // The history of both companies, outside the package: P7's earlier entries.
  p_.executa("insert into venda (numero, empresa, data, tipo) values "
             "('H1', 'Filial01', curdate() - interval 30 day, '2'), ('H2', 'Matriz', curdate() - interval 30 day, '2')");
  p_.executa("insert into vendadet (numero, empresa, codigo, unidade, qtde, data, tipo) values "
             "('H1', 'Filial01', 'P7', 'UN', 10, curdate() - interval 30 day, '2'), "
             "('H2', 'Matriz', 'P7', 'UN', 20, curdate() - interval 30 day, '2')");
  // A balance no movement explains, of a product the package did not move: left
  // as it was, where a whole recount would bring it to what the movements say.
  p_.executa("insert into estoque (codigo, empresa, saldo) values ('P8', 'Filial01', 55)");
  // The head office's history of P7, moved to the history tables.
  p_.executa("insert into saldohst (codigo, empresa, unidade, saldo) values ('P7', 'Matriz', 'UN', 4)");
  QStringList empresas;
  // The group's other company ("Empresa") has no package: the transfer window's
  // notice and ours. The fetched package is data, taken without the question
  // about the update server's known files.
  for (int i = 0; i < 2; ++i) p_.roteiro.responde(QStringLiteral("SIM"));
  p_.roteiro.janela({comoJanela<TAutoria>([&](TAutoria* a) {
    kvtest::teclaEm(a->BtMatrizReceberFilial, Qt::Key_Return);
    ASSERT_TRUE(a->PnPeriodo->isVisible());
    kvtest::teclaEm(a->Fim, Qt::Key_Return);
    ASSERT_TRUE(a->PnFilial->isVisible());
    for (int i = 0; i < a->BoxFilial->count(); ++i) {
      empresas << a->BoxFilial->item(i)->text();
      EXPECT_EQ(a->BoxFilial->item(i)->checkState(), Qt::Checked);
    }
    kvtest::teclaEm(a->BoxFilial, Qt::Key_Return);
  })});
  // As the utilities' transfer button opens it.
  EXPECT_TRUE(AbreTrocaDeDados(QStringLiteral("MATRIZ")));
  // P7 recounted in both companies whose stock the package moved, as a whole
  // recount finds them; P8 as it was.
  const auto saldos = [&] {
    return p_.linhas("select concat(codigo,'/',empresa,'/',cast(saldo as double),'/',cast(reservado as double),'/',"
                     "cast(saldohistorico as double)) from estoque where codigo='P7' order by empresa");
  };
  const QStringList recontados = saldos();
  EXPECT_EQ(recontados, (QStringList{"P7/Filial01/8/0/0", "P7/Matriz/21/0/4"}));
  EXPECT_EQ(p_.valor("select saldo from estoque where codigo='P8' and empresa='Filial01'").toDouble(), 55);
  TContagemEstoque completa(SessaoDoPrograma());
  completa.Progresso.Texto = [](const QString&) {};
  ASSERT_TRUE(completa.ExecutaCurta(false, false));
  EXPECT_EQ(saldos(), recontados);
  EXPECT_EQ(p_.valor("select saldo from estoque where codigo='P8' and empresa='Filial01'").toDouble(), 0);
  EXPECT_EQ(QDir::currentPath(), QDir(kv::pastaPrograma()).absolutePath());
  EXPECT_TRUE(empresas.contains(QStringLiteral("Filial01")));
  EXPECT_FALSE(empresas.contains(QStringLiteral("Matriz")));
  EXPECT_EQ(p_.valor("select count(*) from venda where numero='7' and empresa='Filial01'"), u"1");
  // The product the incorporated sale moved was recounted from its movements:
  // its stale balance is gone, and a recount now finds it as it stands.
  const QString saldo = p_.valor("select saldo from estoque where codigo='P7' and empresa='Filial01'");
  EXPECT_NE(saldo.toDouble(), 99);
  EXPECT_EQ(RecontaProduto(SessaoDoPrograma(), QStringLiteral("P7"), QStringLiteral("Filial01"), false, false),
            saldo.toDouble());
  const QStringList textos = p_.roteiro.textos();
  ASSERT_FALSE(textos.isEmpty());
  // The companies without a package are named again at the end: the capture is
  // not told a success without their data.
  QStringList semPacote = empresas;
  semPacote.removeAll(QStringLiteral("Filial01"));
  ASSERT_FALSE(semPacote.isEmpty());
  EXPECT_TRUE(textos.last().startsWith(QStringLiteral("Captura Internet concluída sem os dados de [ ") +
                                       semPacote.join(QStringLiteral(", ")) +
                                       QStringLiteral(" ] (veja os avisos de cada uma) Duracao = ")))
      << qPrintable(textos.join(u'\n'));
  EXPECT_EQ(textos.filter(QStringLiteral("Arquivo da Filial [")).size(), empresas.size() - 1) << qPrintable(textos.join(u'\n'));
  // The sales step's start and end entries in the activity log.
  EXPECT_EQ(p_.linhas(QStringLiteral("select substring_index(substring_index(detalhe,'Arquivo ',-1),'=',1) from ") +
                      TabelaLogAtual +
                      QStringLiteral(" where operacao='Capturar Internet' and detalhe like '%Empresa=Filial01 %' "
                                     "and detalhe like '%Arquivo [Vend%' order by recno")),
            (QStringList{"[Vendas]", "[Venda] ( Duração"}));
  // With only the company whose package is there ticked, the capture is told a
  // success.
  ftp.escreve(QStringLiteral("Filial01.zip"), bytesPacote);
  p_.roteiro.limpa();
  for (int i = 0; i < 2; ++i) p_.roteiro.responde(QStringLiteral("SIM"));
  p_.roteiro.janela({comoJanela<TAutoria>([&](TAutoria* a) {
    kvtest::teclaEm(a->BtMatrizReceberFilial, Qt::Key_Return);
    kvtest::teclaEm(a->Fim, Qt::Key_Return);
    for (int i = 0; i < a->BoxFilial->count(); ++i)
      if (a->BoxFilial->item(i)->text() != u"Filial01") a->BoxFilial->item(i)->setCheckState(Qt::Unchecked);
    kvtest::teclaEm(a->BoxFilial, Qt::Key_Return);
  })});
  EXPECT_TRUE(AbreTrocaDeDados(QStringLiteral("MATRIZ")));
  ASSERT_FALSE(p_.roteiro.textos().isEmpty());
  EXPECT_TRUE(p_.roteiro.textos().last().startsWith(QStringLiteral("Captura Internet concluída com Sucesso")))
      << qPrintable(p_.roteiro.textos().join(u'\n'));
}

// The branch "Filial01" of head office "Matriz" on a local FTP server, and its
// receiving through the window as the till utilities open it, of the package
// of the head office's stock as MontaPacoteMatriz builds it from this database,
// Muda rewriting its members.
struct FilialNoFtp {
  // Maquina and EstacaoMatriz are the test's own: a run clears its workstation's
  // leftover work databases, and the tests run at once on one server.
  FilialNoFtp(kvtest::Partida& P, const QString& Maquina, int EstacaoMatriz)
      : p(P), estacaoMatriz(EstacaoMatriz), maquina{NumeroMaquina, Maquina} {
    EXPECT_TRUE(ftp.ativo());
    EnderecoFTP = ftp.endereco();
    UsuarioFTP = ftp.usuario();
    SenhaFTP = ftp.senha();
    FilialFTP = QStringLiteral("Filial01");
    MatrizFTP = QStringLiteral("Matriz");
  }
  // Depois runs once the package is on the server, before the window opens.
  void recebe(const std::function<void()>& Depois, const std::function<QByteArray(QByteArray)>& Muda = {}) {
    QTemporaryDir pasta;
    const kv::intercambio::Pacote pacote = kv::intercambio::MontaPacoteMatriz(
        KvDb->Rede, estacaoMatriz, QStringLiteral("Matriz"), {QStringLiteral("Estoque")}, {}, pasta.path());
    if (Muda) kvtest::backup::reescreveZip(pacote.Zip, Muda);
    QFile zip(pacote.Zip);
    ASSERT_TRUE(zip.open(QIODevice::ReadOnly));
    ftp.escreve(QStringLiteral("Matriz.zip"), zip.readAll());
    if (Depois) Depois();
    p.roteiro.janela({comoJanela<TAutoria>([](TAutoria* a) {
      kvtest::teclaEm(a->BtFilialReceberMatriz, Qt::Key_Return);
      ASSERT_TRUE(a->PnPeriodo->isVisible());
      kvtest::teclaEm(a->Fim, Qt::Key_Return);
    })});
    AbreTrocaDeDados(QStringLiteral("FILIAL"));
  }
  kvtest::Partida& p;
  kvtest::ServidorArquivos ftp;
  int estacaoMatriz;
  kvtest::GuardaGlobal maquina;
  kvtest::GuardaGlobal g1{EnderecoFTP}, g2{UsuarioFTP}, g3{SenhaFTP}, g4{FilialFTP}, g5{MatrizFTP},
      g6{Variaveis->ListaConfigLocal};
};

// The branch's receiving as the till utilities open it: the head office's
// stock rows replace the branch's company's; with the workstation's option "zerarestoque"
// their balances then start from zero, without it they stay as received. The other
// company's rows, kept by the receiving, keep their balances either way.
TEST_F(AutorTest, FilialRecebeDaMatrizEZeraOsSaldosComAOpcao) {
  FilialNoFtp f(p_, QStringLiteral("c2"), 78);
  for (const bool zera : {true, false}) {
    SCOPED_TRACE(zera);
    Variaveis->ListaConfigLocal = zera ? QStringList{"zerarestoque"} : QStringList{};
    p_.executa("delete from estoque");
    p_.executa("insert into estoque (codigo, empresa, saldo) values ('P1','Filial01',5),('P2','Matriz',7)");
    p_.roteiro.responde(QStringLiteral("OK"));  // "Sucesso na Recepção ..."
    f.recebe([this] { p_.executa("update estoque set saldo=9"); });
    EXPECT_EQ(p_.roteiro.textos().value(0), u"Sucesso na Recepção dos Arquivos Vindo da Matriz !!!")
        << qPrintable(p_.roteiro.textos().join(u'\n'));
    // The branch's company's rows replaced, the other company's kept.
    EXPECT_EQ(p_.linhas("select concat_ws('|',empresa,codigo,saldo) from estoque order by codigo"),
              (zera ? QStringList{QStringLiteral("Filial01|P1|0.0000"), QStringLiteral("Matriz|P2|9.0000")}
                    : QStringList{QStringLiteral("Filial01|P1|5.0000"), QStringLiteral("Matriz|P2|9.0000")}));
    p_.roteiro.limpa();
  }
  EXPECT_EQ(p_.roteiro.alertas().count(QStringLiteral("Zerando Saldo de Arquivo de Estoque")), 1);
}

// A head office on a newer version of the program, whose stock has a column the
// branch's has not: its rows come in, and the user is told (and the log keeps)
// that column left out (the package was refused as damaged).
TEST_F(AutorTest, FilialRecebeDaMatrizAvisaColunaQueNaoTem) {
  FilialNoFtp f(p_, QStringLiteral("c4"), 79);
  p_.executa("delete from estoque");
  p_.executa("insert into estoque (codigo, empresa, saldo) values ('P1','Filial01',5)");
  for (const char* r : {"OK", "OK"}) p_.roteiro.responde(QLatin1String(r));
  f.recebe({}, [](QByteArray t) {
    QList<QByteArray> l = t.split('\n');
    for (qsizetype i = 0; i < l.size(); ++i)
      if (!l[i].isEmpty()) l[i] += i == 0 ? "\tcolunadaversaonova" : "\tA1";
    return l.join('\n');
  });
  const QString aviso = QStringLiteral("Pacote de [ Matriz ]: a coluna [colunadaversaonova] de ftpestoque.tsv não "
                                       "existe na tabela estoque desta instalação e ficou de fora; atualize o programa para "
                                       "recebê-la");
  EXPECT_EQ(p_.roteiro.textos(), (QStringList{aviso, "Sucesso na Recepção dos Arquivos Vindo da Matriz !!!"}));
  EXPECT_EQ(p_.valor(QStringLiteral("select count(*) from ") + TabelaLogAtual +
                     QStringLiteral(" where operacao='Filial Receber' and detalhe like "
                                    "'%a coluna [colunadaversaonova] de ftpestoque%'")),
            u"1");
  EXPECT_EQ(p_.linhas("select concat_ws('|',empresa,codigo,saldo) from estoque"), QStringList{"Filial01|P1|5.0000"});
}

}  // namespace

namespace {

// The workstation's label setup as stored, in the order of the window's edits.
QString setupEtiqueta() {
  TZQuery q(EscolheConexao(&KvDb->Local, &KvDb->Rede));
  q.SQL.SetText("select concat_ws('|',etqcoluna,etqaltura,etqcomprimento,etqdistlat,etqdistalt,etqtopo,etqmargem,"
                "etqalturapapel,etqlargurapapel) from " + TabelaConfigMaquina + " limit 1");
  q.Open();
  return q.Fields(0)->AsString();
}

// A named training video (the help menu's entry, a finished download) plays in
// the course window's player, not the system's; no idle film while the course
// window is open.
TEST_F(AutorTest, CursoNomeadoTocaNoPlayerDoCurso) {
  InstalaMenusModulos();
  const QString pasta = kv::pastaPrograma() + QStringLiteral("/curso/wmv");
  QDir().mkpath(pasta);
  QFile f(pasta + QStringLiteral("/EST01.wmv"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(200, 'x'));
  f.close();
  TKvTempo tempo;
  ASSERT_EQ(KvTempo, &tempo);
  InstalaServicosTempoTela(tempo);
  tempo.TempoFilme->SetEnabled(true);
  p_.roteiro.janela({comoJanela<TProfessorDisplay>([&](TProfessorDisplay* d) {
    EXPECT_EQ(d->Caption(), u"EST01");
    EXPECT_FALSE(tempo.TempoFilme->Enabled());
    d->Close();
  })});
  AbreCursoAudioVisual(QStringLiteral("EST01"));
  EXPECT_EQ(p_.roteiro.janelas().size(), 1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<TProfessor*>(w) && w->isVisible());
  EXPECT_TRUE(tempo.TempoFilme->Enabled());
  // The download timer plays the waited course the same way.
  p_.roteiro.janela({comoJanela<TProfessorDisplay>([](TProfessorDisplay* d) { d->Close(); })});
  tempo.AguardaCurso(QStringLiteral("EST01"));
  tempo.TmDownloadTimer(nullptr);
  EXPECT_EQ(p_.roteiro.janelas().size(), 2);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  DefineAberturaCurso({});
  QDir(kv::pastaPrograma() + QStringLiteral("/curso")).removeRecursively();
}

}  // namespace

// The mailing-label page setup as the customer register's "Configurar" opens
// it: Enter or Esc in an edit leave the stored setup as it was; the test print
// stores what was typed and previews four rows of sample labels laid out from
// it (the third label's left from the margin, width and gap).
TEST_F(AutorTest, ConfiguracaoDeEtiquetaEnterEscETesteDeImpressao) {
  {
    TZQuery q(EscolheConexao(&KvDb->Local, &KvDb->Rede));
    q.SQL.SetText("update " + TabelaConfigMaquina +
                  " set etqcoluna=2,etqaltura=20,etqcomprimento=60,etqdistlat=5,etqdistalt=3,etqtopo=4,etqmargem=2,"
                  "etqalturapapel=0,etqlargurapapel=0");
    q.ExecSQL();
  }
  const QString antes = setupEtiqueta();
  ASSERT_EQ(antes, u"2|20|60|5|3|4|2|0.0000|0.0000");
  InstalaMenusModulos();  // the main form's start installs the register's label setup
  for (int tecla : {Qt::Key_Return, Qt::Key_Escape}) {
    p_.roteiro.janela({comoJanela<TAutoria>([tecla](TAutoria* a) {
      EXPECT_EQ(a->Caption(), u"Configuração de Etiqueta");
      EXPECT_TRUE(a->PnConfiguracao->isVisible());
      EXPECT_EQ(a->EtqComprimento->text(), u"60");
      EXPECT_EQ(a->focusWidget(), a->EtqColuna);
      a->EtqColuna->setText(QStringLiteral("5"));
      kvtest::Tecla(a->EtqColuna, tecla, tecla == Qt::Key_Return ? QStringLiteral("\r") : QStringLiteral("\x1b"));
    })});
    AbreConfiguracaoEtiquetaRegistro();
    EXPECT_EQ(setupEtiqueta(), antes);
  }

  int previas = 0;
  double esquerdaTerceira = -1, altura = 0, largura = 0;
  bool terceiraVisivel = false, quartaVisivel = true;
  QString primeira;
  DefineVisualizacaoRelatorio([&](QObject*, TRLReport* r, std::shared_ptr<const kv::rel::Paginas>) {
    ++previas;
    auto* t3 = dynamic_cast<TRLDBText*>(r->FindChild(QStringLiteral("Etiqueta3")));
    auto* t4 = dynamic_cast<TRLDBText*>(r->FindChild(QStringLiteral("Etiqueta4")));
    ASSERT_TRUE(t3 && t4);
    esquerdaTerceira = t3->Left;
    terceiraVisivel = t3->Visible;
    quartaVisivel = t4->Visible;
    // The label sheet's own paper, not the printer's.
    altura = r->PageSetup.AlturaMm();
    largura = r->PageSetup.LarguraMm();
    TZQuery q(EscolheConexao(&KvDb->Tmp, &KvDb->Rede));
    q.SQL.SetText("select etiqueta1 from " + NomeTabelaMaquina("tempetiqueta") + " order by recno");
    q.Open();
    primeira = q.Fields(0)->AsString();
    EXPECT_EQ(q.RecordCount(), 4);
  });
  p_.roteiro.responde(QStringLiteral("OK"));
  p_.roteiro.responde(QStringLiteral("OK"));
  p_.roteiro.janela({comoJanela<TAutoria>([](TAutoria* a) {
                       a->EtqColuna->setText(QStringLiteral("3"));
                       // A label measure holds a whole number, as its column does:
                       // "7,5" is refused, not stored as 7 or 75.
                       a->EtqMargem->setText(QStringLiteral("7,5"));
                       kvtest::clica(a->ImprimirMalaDireta);
                       EXPECT_EQ(QApplication::focusWidget(), a->EtqMargem);
                       a->EtqMargem->setText(QStringLiteral("7"));
                       // A measure that is no number: refused, nothing stored or printed.
                       a->EtqAlturaPapel->setText(QStringLiteral("15O"));
                       kvtest::clica(a->ImprimirMalaDireta);
                       EXPECT_EQ(QApplication::focusWidget(), a->EtqAlturaPapel);
                       a->EtqAlturaPapel->setText(QStringLiteral("150,5"));
                       a->EtqLarguraPapel->setText(QStringLiteral("100"));
                       kvtest::clica(a->ImprimirMalaDireta);
                       EXPECT_TRUE(a->isVisible());
                     }),
                     kv::teste::tecla(Qt::Key_Escape)});
  AbreConfiguracaoMalaDireta();
  DefineVisualizacaoRelatorio({});
  EXPECT_EQ(previas, 1);
  ASSERT_EQ(p_.roteiro.textos().size(), 2);
  EXPECT_TRUE(p_.roteiro.textos()[0].contains(QStringLiteral("o campo [Margem Esquerda]")))
      << qPrintable(p_.roteiro.textos()[0]);
  EXPECT_TRUE(p_.roteiro.textos()[1].contains(QStringLiteral("o campo [Altura da Página em (mm)]")))
      << qPrintable(p_.roteiro.textos()[1]);
  EXPECT_EQ(setupEtiqueta(), u"3|20|60|5|3|4|7|150.5000|100.0000");
  EXPECT_EQ(esquerdaTerceira, 7 + 2 * (60 + 5));
  EXPECT_TRUE(terceiraVisivel);
  EXPECT_FALSE(quartaVisivel);
  EXPECT_EQ(altura, 150.5);
  EXPECT_EQ(largura, 100);
  EXPECT_EQ(primeira, u"1 - Nome Cliente\rRua do Cliente\rBairro do Cliente\rCidade + Estado do Cliente\rCEP do Cliente");

  // "Gravar" stores the setup, with no preview; a value that is no number stores nothing.
  p_.roteiro.responde(QStringLiteral("OK"));
  p_.roteiro.janela({comoJanela<TAutoria>([](TAutoria* a) {
                       a->EtqColuna->setText(QStringLiteral("2"));
                       a->EtqTopo->setText(QStringLiteral("x"));
                       kvtest::clica(a->GravarConfiguracao);
                       EXPECT_EQ(setupEtiqueta(), u"3|20|60|5|3|4|7|150.5000|100.0000");
                       a->EtqTopo->setText(QStringLiteral("9"));
                       kvtest::clica(a->GravarConfiguracao);
                       EXPECT_TRUE(a->isVisible());
                     }),
                     kv::teste::tecla(Qt::Key_Escape)});
  DefineVisualizacaoRelatorio([&](QObject*, TRLReport*, std::shared_ptr<const kv::rel::Paginas>) { ++previas; });
  AbreConfiguracaoMalaDireta();
  DefineVisualizacaoRelatorio({});
  EXPECT_EQ(previas, 1);
  EXPECT_EQ(setupEtiqueta(), u"2|20|60|5|3|9|7|150.5000|100.0000");
}

// The support phone window from the sub-menu's button: with the contacts
// picture in the program folder it shows it placed below the title, nothing
// asked; without it the notice and the offer to fetch it, declined (the update
// server is not set, so nothing is fetched), then an empty window Esc closes.
TEST_F(AutorTest, TelefonesDaKelvorComESemAFigura) {
  InstalaMenusModulos();
  const QString arquivo = kv::pastaPrograma() + QStringLiteral("/telefonekelvor.bmp");
  QImage figura(300, 120, QImage::Format_RGB32);
  figura.fill(Qt::white);
  ASSERT_TRUE(figura.save(arquivo, "BMP"));
  p_.roteiro.janela({comoJanela<TFrmTelefonesKelvor>([](TFrmTelefonesKelvor* t) {
                       EXPECT_EQ(t->Caption(), u"Telefones Kelvor");
                       EXPECT_EQ(t->ImContatoKelvor->pixmap().size(), QSize(300, 120));
                       EXPECT_EQ(t->ImContatoKelvor->pos(), QPoint(10, 10));
                       EXPECT_EQ(t->PnTelefoneKelvor->width(), 330);
                       EXPECT_EQ(t->width(), 350);
                     }),
                     kv::teste::tecla(Qt::Key_Escape)});
  ExecutaAberturaMenu(QStringLiteral("ImMenuTelefone"));
  EXPECT_TRUE(p_.roteiro.mensagens().empty());

  QFile::remove(arquivo);
  p_.roteiro.responde(QStringLiteral("NAO"));
  p_.roteiro.janela({comoJanela<TFrmTelefonesKelvor>([](TFrmTelefonesKelvor* t) {
                       EXPECT_TRUE(t->ImContatoKelvor->pixmap().isNull());
                     }),
                     kv::teste::tecla(Qt::Key_Escape)});
  ExecutaAberturaMenu(QStringLiteral("ImMenuTelefone"));
  EXPECT_EQ(p_.roteiro.textos(),
            (QStringList{ApelidoLogado + ", não encontrei o arquivo de contatos da Kelvor !!!",
                         ApelidoLogado + ", deseja atualizar o telefones da Kelvor via internet ?"}));
}

// The course window from the sub-menu's course button: the thirteen groups of
// its menu with the videos of the course folder, a missing one told and the
// window left open.
TEST_F(AutorTest, CursoAudioVisualTocaOQueAPastaTem) {
  InstalaMenusModulos();
  const QString pasta = kv::pastaPrograma() + QStringLiteral("/curso");
  QDir().mkpath(pasta);
  QFile(pasta + QStringLiteral("/TAB01.avi")).open(QIODevice::WriteOnly);
  // The button plays the stock course; its video missing, the window stays open.
  ExecutaAberturaMenu(QStringLiteral("ImMenuMestre"));
  ASSERT_EQ(p_.roteiro.mensagens().size(), 1u);
  EXPECT_TRUE(p_.roteiro.ultima().texto.endsWith(u"Estoque.avi não encontrado !!! Tecle (Enter)."))
      << qPrintable(p_.roteiro.ultima().texto);
  p_.roteiro.limpa();
  // A second click brings the open window to the front instead of another one.
  ExecutaAberturaMenu(QStringLiteral("ImMenuMestre"));
  EXPECT_TRUE(p_.roteiro.mensagens().empty());
  TProfessor* c = nullptr;
  int abertos = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<TProfessor*>(w); p && p->isVisible()) {
      c = p;
      ++abertos;
    }
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(abertos, 1);
  EXPECT_EQ(c->Caption(), u"Curso Audio Visual Kelvor ®");
  const QList<QAction*> grupos = c->MeuMenu->actions();
  ASSERT_EQ(grupos.size(), 13);
  EXPECT_EQ(grupos[5]->text(), u"Tabelas Gerais");
  ASSERT_EQ(grupos[5]->menu()->actions().size(), 1);
  EXPECT_FALSE(grupos[0]->isEnabled());  // no video of its own
  // A video named by a caller that the folder lacks: told, nothing played.
  QFile::remove(pasta + QStringLiteral("/TAB01.avi"));
  EXPECT_FALSE(c->TocaCurso(QStringLiteral("Tabelas [ GRINTERNET ] (00:00:00)")));
  ASSERT_EQ(p_.roteiro.mensagens().size(), 1u);
  EXPECT_TRUE(p_.roteiro.ultima().texto.endsWith(u"GRINTERNET.avi não encontrado !!! Tecle (Enter)."))
      << qPrintable(p_.roteiro.ultima().texto);
  EXPECT_TRUE(c->isVisible());
  // An entry of the catalogue plays its video in the player, from the folder it
  // was found in (a WMV of "curso/wmv" too): the course window minimised
  // meanwhile, the times from zero, "&Parar" and "&Ouvir" stopping and
  // restarting the clock; closing the player brings the course window back.
  QDir().mkpath(pasta + QStringLiteral("/wmv"));
  QFile(pasta + QStringLiteral("/wmv/CX02.wmv")).open(QIODevice::WriteOnly);
  {
    // The catalogue as the folder now holds it, in a window opened again.
    auto* novo = new TProfessor();
    novo->Mostrar(QString(), 0, QString(), QString(), QString());
    c->Close();
    QApplication::processEvents();
    c = novo;
  }
  QAction* cx02 = c->MeuMenu->actions()[12]->menu()->actions().value(0);
  ASSERT_NE(cx02, nullptr);
  EXPECT_EQ(cx02->toolTip(), u"[ CX02 ] (00:00:00)");
  p_.roteiro.limpa();
  p_.roteiro.janela({comoJanela<TProfessorDisplay>([c](TProfessorDisplay* d) {
    EXPECT_EQ(d->Caption(), u"CX02");
    EXPECT_EQ(c->WindowState(), wsMinimized);
    EXPECT_EQ(d->TempoDisplay->text(), u"00:00");
    EXPECT_TRUE(d->Relogio->Enabled());
    kvtest::clica(d->BtPausa);
    EXPECT_FALSE(d->Relogio->Enabled());
    kvtest::clica(d->BtOuvir);
    EXPECT_TRUE(d->Relogio->Enabled());
    d->Close();
  })});
  cx02->trigger();
  EXPECT_TRUE(p_.roteiro.mensagens().empty()) << qPrintable(p_.roteiro.textos().join(u'\n'));
  EXPECT_EQ(p_.roteiro.janelas().size(), 1);
  EXPECT_EQ(c->WindowState(), wsNormal);
  EXPECT_TRUE(c->isVisible());
  // Esc closes it (seen on screen: it stayed open).
  const QPointer<TProfessor> curso(c);
  kvtest::Tecla(c->MemoX, Qt::Key_Escape, QStringLiteral("\x1b"));
  QApplication::processEvents();
  EXPECT_TRUE(!curso || !curso->isVisible());
  QDir(pasta).removeRecursively();
}
