// The organizer's page "Anexo nuvem" driven as a user does against a local FTP
// server: send, list, fetch and remove; removal by the sender or the activity's
// creator only; the settings' message when the FTP account is incomplete.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "organizer/gui/OvGestaoAtividade.h"
#include "platform/KvZip.h"
#include "platform/gui/KvDialogoGui.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvServidorArquivosTeste.h"

namespace {

using namespace kv::teste;

class OvAnexoTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(ftp_.ativo());
    ASSERT_TRUE(p_.iniciaDoModelo());
    for (const char* t : {"atendcli", "andamat", "atendclianexo", "vendedor"})
      p_.executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    p_.executa("insert into vendedor (apelido,setor,direitosenha,tipousuario) values "
               "('CHEFE','SUPORTE','x','SUPERVISOR'),('ANA','SUPORTE','x',''),('BETO','SUPORTE','x','')");
    p_.executa("insert into atendcli (recno,numero,setor,responsavel,atendente,cliente,inicio,privado,problema,objeto) "
               "values (7,'AT-00000007/a0','SUPORTE','ANA','CHEFE','Padaria São João','2026-01-10 08:00','F',"
               "'Trocar o cabo','')");
    p_.executa("insert into andamat (numero,atendente,inicio,andamento) values "
               "('AT-00000007/a0','CHEFE','2026-01-10 08:00','<- Criador -> '),"
               "('AT-00000007/a0','ANA','2026-01-10 08:00','<- Responsável Atenção -> '),"
               "('AT-00000007/a0','BETO','2026-01-10 08:00','<- Acompanhe -> ')");
    QDir(ftp_.pasta()).mkpath("anexos");
    arquivo_ = fora_.filePath("foto do cabo.jpg");
    QFile f(arquivo_);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("JFIF cabo");
  }
  void TearDown() override {
    if (f_) delete f_.data();
  }
  // The organizer on the activity, its page "Anexo nuvem" chosen by the mouse.
  TOrvantaOrganizerGestaoAtividade* abre() {
    f_ = AbreOrganizador([](TOrvantaOrganizerGestaoAtividade* f) { f->FtNumero->setText("AT-00000007/a0"); });
    QApplication::processEvents();
    QTreeWidgetItemIterator it(f_->TreeAtividade);
    for (; *it; ++it)
      if ((*it)->text(0).startsWith("AT-00000007/a0")) break;
    EXPECT_TRUE(*it) << f_->windowTitle().toStdString();
    if (*it) f_->TreeAtividade->setCurrentItem(*it);
    QTabBar* abas = f_->PgEsquerdo->tabBar();
    QTest::mouseClick(abas, Qt::LeftButton, Qt::NoModifier,
                      abas->tabRect(f_->PgEsquerdo->indexOf(f_->PgAtendAnexo)).center());
    QApplication::processEvents();
    EXPECT_EQ(f_->PgEsquerdo->currentWidget(), f_->PgAtendAnexo);
    return f_;
  }
  QStringList noServidor() const { return QDir(ftp_.pasta() + "/anexos").entryList(QDir::Files, QDir::Name); }
  QString celula(int linha, int coluna) const { return f_->DbgAtendAnexo->item(linha, coluna)->text(); }
  void envia(RoteiroDialogos& r, const QString& arquivo) {
    r.respondeDialogo(arquivo);
    kvtest::clica(f_->BtAtendAnexoEnviar);
    EXPECT_FALSE(f_->isMinimized());
  }

  kvtest::ServidorArquivos ftp_;
  kvtest::Partida p_;
  QTemporaryDir programa_, fora_;
  kvtest::GuardaGlobal pasta_{PastaPrograma, programa_.path()};
  kvtest::GuardaGlobal endereco_{FtpEndereco, ftp_.endereco()}, pastaFtp_{FtpPasta, QStringLiteral("anexos")},
      usuario_{FtpUsuario, ftp_.usuario()}, senha_{FTPSenha, ftp_.senha()};
  QPointer<TOrvantaOrganizerGestaoAtividade> f_;
  QString arquivo_;
};

// Two files sent on one activity keep two rows and two zips; the note typed
// under a row is kept on leaving the memo; a fetch unpacks the file into the
// activity's folder; the sender removes his row and the file goes with it.
TEST_F(OvAnexoTest, EnviaListaTrazERemove) {
  kvtest::GuardaLogin login{QStringLiteral("BETO")};
  RoteiroDialogos r;
  abre();
  EXPECT_EQ(f_->DbgAtendAnexo->rowCount(), 0);
  envia(r, arquivo_);
  envia(r, arquivo_);
  ASSERT_EQ(f_->DbgAtendAnexo->rowCount(), 2) << r.textos().join('|').toStdString();
  const QString a = celula(0, 2), b = celula(1, 2);
  EXPECT_TRUE(a.startsWith("AT000000070"));
  EXPECT_NE(a, b);
  EXPECT_EQ(celula(0, 0), "BETO");
  EXPECT_EQ(noServidor(), QStringList({a + ".zip", b + ".zip"}));
  EXPECT_EQ(kv::EntradasZip(ftp_.pasta() + "/anexos/" + a + ".zip"), QStringList{a + ".jpg"});
  EXPECT_EQ(r.dialogos().at(0).titulo, "Informe o arquivo anexo que deseja enviar para halvani");

  // The note of the first row.
  f_->DbgAtendAnexo->setCurrentCell(0, 0);
  f_->activateWindow();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), f_.data());
  f_->MemoObsAnexo->setFocus();
  for (QChar c : QStringLiteral("cabo d'água")) {
    QKeyEvent k(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(c));
    QApplication::sendEvent(f_->MemoObsAnexo, &k);
  }
  f_->DbgAtendAnexo->setFocus();
  EXPECT_EQ(p_.valor("select obs from atendclianexo where arquivotipo='" + a + "'"), "cabo d'água");

  // Fetched into the activity's folder under the sender's name (the transfer
  // asks to accept a file it does not know).
  r.responde("SIM");
  r.respondeDialogo(QString());
  kvtest::clica(f_->BtAtendAnexoTrazer);
  const QString recebido = programa_.filePath("orvanta/anexo/recebido/padaria sao joao_at-00000007a0_beto/");
  QFile foto(recebido + a + ".jpg");
  ASSERT_TRUE(foto.open(QIODevice::ReadOnly)) << r.textos().join('|').toStdString();
  EXPECT_EQ(foto.readAll(), "JFIF cabo");
  EXPECT_EQ(r.dialogos().back().titulo, "Acessar arquivo baixado");
  EXPECT_FALSE(f_->isMinimized());

  kvtest::clica(f_->BtAtendAnexoExcluir);
  EXPECT_EQ(noServidor(), QStringList{b + ".zip"});
  ASSERT_EQ(f_->DbgAtendAnexo->rowCount(), 1);
  EXPECT_EQ(celula(0, 2), b);
  // A file already gone from the server lets its row go too.
  QFile::remove(ftp_.pasta() + "/anexos/" + b + ".zip");
  kvtest::clica(f_->BtAtendAnexoExcluir);
  EXPECT_EQ(f_->DbgAtendAnexo->rowCount(), 0);
  EXPECT_EQ(p_.valor("select count(*) from atendclianexo"), "0");
  EXPECT_EQ(r.textos().size(), 1) << r.textos().join('|').toStdString();
}

// The page listed a row still on its way from workstation 12, without a name;
// named there since, "Trazer" fetches and unpacks its file, where nothing
// happened until the list was read again.
TEST_F(OvAnexoTest, TrazAnexoListadoAntesDeTerNome) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  p_.executa("insert into atendclianexo (recno,id_Atendimento,atendente) values (31,7,'BETO')");
  RoteiroDialogos r;
  abre();
  ASSERT_EQ(f_->DbgAtendAnexo->rowCount(), 1);
  EXPECT_TRUE(celula(0, 2).isEmpty());
  // Workstation 12's send ends: its zip on the server and the row named.
  const QString nome = QStringLiteral("AT000000070_31");
  QTemporaryDir envio;
  QFile copia(envio.filePath(nome + ".jpg"));
  ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
  copia.write("JFIF cabo");
  copia.close();
  kv::AdicionaAoZip(ftp_.pasta() + "/anexos/" + nome + ".zip", {copia.fileName()});
  p_.executa("update atendclianexo set arquivotipo='" + nome + "' where recno=31");
  r.responde("SIM");
  r.respondeDialogo(QString());
  kvtest::clica(f_->BtAtendAnexoTrazer);
  QFile foto(programa_.filePath("orvanta/anexo/recebido/padaria sao joao_at-00000007a0_beto/") + nome + ".jpg");
  ASSERT_TRUE(foto.open(QIODevice::ReadOnly)) << r.textos().join('|').toStdString();
  EXPECT_EQ(foto.readAll(), "JFIF cabo");
  EXPECT_EQ(r.dialogos().back().titulo, "Acessar arquivo baixado");
}

// A row listed while workstation 12 is still sending its file (no name yet),
// or gone since without one: "Trazer" says so, fetches nothing and leaves no
// folder, where it did nothing and said nothing.
TEST_F(OvAnexoTest, TrazerAnexoSemNomeAvisa) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  const struct {
    const char* Caso;
    const char* Em12;  // what 12 does after the page listed the row
    const char* Aviso;
  } casos[] = {
      {"ainda enviando", nullptr,
       "ANA, o anexo de [BETO] ainda está sendo enviado em outra estação, tente trazê-lo quando o envio terminar !!!"},
      {"removido sem nome", "delete from atendclianexo where recno=31",
       "ANA, o anexo de [BETO], ainda sem nome na lista, foi arquivado com a atividade ou removido em outra estação: "
       "não há arquivo para trazer !!!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    p_.executa("delete from atendclianexo");
    p_.executa("insert into atendclianexo (recno,id_Atendimento,atendente) values (31,7,'BETO')");
    RoteiroDialogos r;
    abre();
    ASSERT_EQ(f_->DbgAtendAnexo->rowCount(), 1);
    if (c.Em12) p_.executa(c.Em12);
    kvtest::clica(f_->BtAtendAnexoTrazer);
    EXPECT_EQ(r.textos(), QStringList{QString::fromUtf8(c.Aviso)});
    EXPECT_TRUE(r.dialogos().empty());
    EXPECT_FALSE(QDir(programa_.filePath("orvanta/anexo/recebido")).exists());
    EXPECT_FALSE(f_->isMinimized());
    delete f_.data();
  }
}

// Only the sender or the activity's creator removes; anybody else is told who
// may, and the file and the row stay.
TEST_F(OvAnexoTest, SoRemetenteOuCriadorRemovem) {
  {
    kvtest::GuardaLogin login{QStringLiteral("BETO")};
    RoteiroDialogos r;
    abre();
    envia(r, arquivo_);
    delete f_.data();
  }
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  RoteiroDialogos r;
  abre();
  ASSERT_EQ(f_->DbgAtendAnexo->rowCount(), 1);
  r.responde("OK");
  kvtest::clica(f_->BtAtendAnexoExcluir);
  EXPECT_EQ(r.textos(),
            QStringList{"ANA só quem pode remover esse arquivo é [BETO] ou [CHEFE] que é o responsável pelo atendimento !!!"});
  EXPECT_EQ(noServidor().size(), 1);
  EXPECT_EQ(f_->DbgAtendAnexo->rowCount(), 1);
  delete f_.data();
  kvtest::GuardaLogin chefe{QStringLiteral("CHEFE")};
  abre();
  kvtest::clica(f_->BtAtendAnexoExcluir);
  EXPECT_TRUE(noServidor().isEmpty());
  EXPECT_EQ(f_->DbgAtendAnexo->rowCount(), 0);
}

// Without the FTP account nothing is asked, sent or recorded; a cancelled
// choice sends nothing and gives the window back.
TEST_F(OvAnexoTest, SemFtpOuSemArquivoNadaEnviado) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  RoteiroDialogos r;
  abre();
  {
    kvtest::GuardaGlobal semSenha(FTPSenha, QString());
    r.responde("OK");
    kvtest::clica(f_->BtAtendAnexoEnviar);
    EXPECT_TRUE(r.textos().value(0).startsWith("ANA, defina primeiro na configuração de FTP"));
    EXPECT_TRUE(r.dialogos().empty());
  }
  r.cancelaDialogo();
  kvtest::clica(f_->BtAtendAnexoEnviar);
  EXPECT_FALSE(f_->isMinimized());
  r.responde("OK");
  kvtest::clica(f_->BtAtendAnexoExcluir);
  EXPECT_EQ(r.textos().value(1), "ANA arquivo vazio !!!");
  EXPECT_TRUE(noServidor().isEmpty());
  EXPECT_EQ(p_.valor("select count(*) from atendclianexo"), "0");
}

}  // namespace
