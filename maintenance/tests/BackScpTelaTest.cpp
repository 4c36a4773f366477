// The backup window as the utilities menu and the schedule open it, against a
// whole schema: the tables each machine is offered, a backup of two ticked tables
// into the day folder with its stamp, a failing scheduled run that leaves the
// stamp alone, and a restore from a chosen folder; the zip window's backup with
// the tables checked, and its restore, which ends the program and leaves a table
// whose zip is damaged as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QSet>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/MarcaExecucao.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "maintenance/gui/BackScp.h"
#include "maintenance/gui/BackZip.h"
#include "maintenance/tests/BackupTeste.h"
#include "platform/KvAbort.h"
#include <QFile>
#include "platform/KvArquivos.h"
#include "platform/gui/KvDialogoGui.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

using namespace kv::teste;

namespace {

class BackScpTelaTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    FuncaoRede = QStringLiteral("SERVIDOR");
    microbackuprede.clear();
  }
  void TearDown() override { kv::backupscript::DefineFerramentas({}, {}); }
  QString ultimo() {
    return PegaValorSql(QStringLiteral("select ultimobackup from ") + TabelaConfigMaquina,
                        EscolheConexao(&KvDb->Local, &KvDb->Rede));
  }
  // Ticks only the lines of the tables given.
  static void marcaSo(TBackupScript* b, const QStringList& tabelas) {
    for (int i = 0; i < b->Box->count(); ++i)
      b->Box->item(i)->setCheckState(tabelas.contains(b->Itens()[i].Tabela) ? Qt::Checked : Qt::Unchecked);
  }
  // Today's folder under the method's folder.
  QString dia(const char* raiz = "backupscp") const {
    return QDir(kv::pastaPrograma()).filePath(QLatin1String(raiz) + u'/' +
                                              RelogioDaLoja().date().toString(QStringLiteral("yyyyMMdd")));
  }
  // The zip restore of the folder's zips, every line the folder has ticked: it
  // ends the program.
  void restauraZip(std::initializer_list<const char*> Respostas = {"SIM", "SIM", "OK"}) {
    for (const char* resposta : Respostas) p_.roteiro.responde(QLatin1String(resposta));
    p_.roteiro.janela({comoJanela<TBackupArq>([this](TBackupArq* b) {
      EXPECT_EQ(b->Caption(), u"Restaurar BackUp");
      EXPECT_FALSE(b->CkReparar->isVisible());  // the check belongs to a backup
      b->Diretorio->setText(dia("backup"));
      b->DiretorioChange();
      EXPECT_EQ(b->Box->count(), 2);
      EXPECT_EQ(b->ListaArquivo->rowCount(), 2);
      kvtest::clica(b->Marcar);
      EXPECT_THROW(kvtest::clica(b->ExecutaBackup), kv::EProgramaEncerrado);
      b->Close();
    })});
    AbreBackupArq(2, kv::pastaPrograma());
  }

  kvtest::Partida p_;
  kvtest::GuardaLogin login_;
  kvtest::GuardaGlobal funcao_{FuncaoRede};
  kvtest::GuardaGlobal micro_{microbackuprede};
  kvtest::GuardaGlobal identidade_{IdentificacaoMicro};
  kvtest::GuardaGlobal ultimoBackup_{UltimoBackup};
};

TEST_F(BackScpTelaTest, TabelasOferecidasPorMaquina) {
  struct Caso {
    const char* funcao;
    const char* microBackup;
    bool soLocais;
  } casos[] = {
      {"SERVIDOR", "OUTRA", false},  // the server copies everything
      {"UNICO", "OUTRA", false},     // so does a single machine
      {"ESTACAO", "OUTRA", true},    // a workstation only its own tables
      {"ESTACAO", "", false},        // unless every machine backs up
      {"ESTACAO", "HW-123", false},  // or it is the one named
  };
  IdentificacaoMicro = QStringLiteral("HW-123");
  for (const Caso& c : casos) {
    FuncaoRede = QLatin1String(c.funcao);
    microbackuprede = QLatin1String(c.microBackup);
    p_.roteiro.janela({comoJanela<TBackupScript>([&](TBackupScript* b) {
                         EXPECT_EQ(b->Caption(), u"Backup de Arquivos");
                         QStringList tabelas;
                         bool soLocais = true;
                         for (const auto& l : b->Itens()) {
                           tabelas << l.Tabela;
                           soLocais = soLocais && l.Local;
                         }
                         EXPECT_EQ(soLocais, c.soLocais) << c.funcao << " " << c.microBackup;
                         EXPECT_EQ(tabelas.contains(u"cliente"_qs), !c.soLocais) << c.funcao;
                         // The month's log table, and only tables the database has.
                         EXPECT_EQ(tabelas.contains(TabelaLogAtual), !c.soLocais) << c.funcao;
                         EXPECT_FALSE(tabelas.contains(u"pocketof"_qs));
                         EXPECT_EQ(b->TituloArquivos->text(),
                                   QStringLiteral("  Selecione os Arquivos Total = %1").arg(b->Box->count()));
                         // One line per script written: a table of several trades counts once,
                         // its line naming them.
                         QSet<QString> scripts;
                         for (const auto& l : b->Itens()) scripts.insert((l.Local ? u"L:"_qs : u"R:"_qs) + l.Tabela);
                         EXPECT_EQ(scripts.size(), b->Box->count()) << c.funcao;
                         if (!c.soLocais)
                           EXPECT_EQ(b->Box->findItems(u"Den - Dentistas / Jur - Advogados / Pet - Veterinários"_qs,
                                                       Qt::MatchExactly).size(), 1);
                       }),
                       tecla(Qt::Key_Escape)});
    EXPECT_FALSE(AbreBackupScript(1, kv::pastaPrograma()));
  }
}

TEST_F(BackScpTelaTest, BackupDeDuasTabelasMarcaODiaERestauraDeUmaPastaEscolhida) {
  p_.executa("insert into banco (descricao) values ('Banco Açaí\\tdo Norte')");
  const QString antes = ultimo();
  p_.roteiro.janela({comoJanela<TBackupScript>([](TBackupScript* b) {
    marcaSo(b, {"banco", "dolar"});
    kvtest::clica(b->ExecutaBackup);
  })});
  EXPECT_TRUE(AbreBackupScript(1, kv::pastaPrograma()));
  EXPECT_TRUE(QFileInfo::exists(dia() + QStringLiteral("/banco.sql")));
  EXPECT_TRUE(QFileInfo::exists(dia() + QStringLiteral("/dolar.sql")));
  EXPECT_FALSE(QFileInfo::exists(dia() + QStringLiteral("/cliente.sql")));
  EXPECT_NE(ultimo(), antes);
  EXPECT_FALSE(UltimoBackup.isEmpty());

  // The restore: the folder's scripts, the dangerous operation confirmed, every
  // user out, the check asked for.
  p_.executa("delete from banco");
  for (const char* resposta : {"SIM", "SIM", "NAO", "SIM"}) p_.roteiro.responde(QLatin1String(resposta));
  p_.roteiro.janela({comoJanela<TBackupScript>([this](TBackupScript* b) {
    EXPECT_EQ(b->Caption(), u"Restaurar BackUp");
    EXPECT_TRUE(b->ListaArquivo->isVisible());
    b->Diretorio->setText(dia());
    b->DiretorioChange();
    EXPECT_EQ(b->Box->count(), 2);
    EXPECT_EQ(b->ListaArquivo->rowCount(), 2);
    kvtest::clica(b->Marcar);
    kvtest::clica(b->ExecutaBackup);
  })});
  AbreBackupScript(2, kv::pastaPrograma());
  EXPECT_EQ(p_.valor("select count(*) from banco where descricao='Banco Açaí\\tdo Norte'"), u"1");
  EXPECT_TRUE(p_.roteiro.ultima().texto.contains(u"deseja fazer a verificação de arquivos agora"));
  // "SIM" ran the start-up maintenance at once: it took the mark the answer left.
  EXPECT_FALSE(QFileInfo::exists(QDir(kv::pastaPrograma()).filePath(QStringLiteral("restaura.txt"))));
  EXPECT_EQ(p_.valor("select count(*) from information_schema.tables where table_schema=database() and "
                     "(table_name like 'kvrst%' or table_name like 'kvold%')"),
            u"0");
}

// A table restored from a backup made without the index the start-up adds
// (the till's by operator and day, the entries' by group) has it again once the
// restore ends, the later check of the files declined.
TEST_F(BackScpTelaTest, RestauracaoRecolocaOsIndicesDaPartida) {
  p_.executa("alter table caixa drop index CaixaOperadorDia");
  p_.executa("alter table recpag drop index RecPagGrupo");
  p_.roteiro.janela({comoJanela<TBackupScript>([](TBackupScript* b) {
    marcaSo(b, {"caixa", "recpag"});
    kvtest::clica(b->ExecutaBackup);
  })});
  EXPECT_TRUE(AbreBackupScript(1, kv::pastaPrograma()));
  ASSERT_TRUE(QFileInfo::exists(dia() + QStringLiteral("/caixa.sql")));
  for (const char* resposta : {"SIM", "SIM", "NAO", "NAO"}) p_.roteiro.responde(QLatin1String(resposta));
  p_.roteiro.janela({comoJanela<TBackupScript>([this](TBackupScript* b) {
    b->Diretorio->setText(dia());
    b->DiretorioChange();
    kvtest::clica(b->Marcar);
    kvtest::clica(b->ExecutaBackup);
  })});
  AbreBackupScript(2, kv::pastaPrograma());
  EXPECT_TRUE(p_.roteiro.ultima().texto.contains(u"deseja fazer a verificação de arquivos agora"));
  EXPECT_EQ(p_.valor("select group_concat(distinct concat(table_name,'.',index_name) order by table_name) from "
                     "information_schema.statistics where table_schema=database() and "
                     "index_name in ('CaixaOperadorDia','RecPagGrupo')"),
            u"caixa.CaixaOperadorDia,recpag.RecPagGrupo");
}

TEST_F(BackScpTelaTest, EscDuranteABackupNaoFechaAJanela) {
  // A table gone since the list was made fails its copy, so the window stays
  // open with the message; an Esc pressed meanwhile is not taken.
  p_.roteiro.janela({comoJanela<TBackupScript>([this](TBackupScript* b) {
    marcaSo(b, {"banco", "dolar"});
    p_.executa("rename table dolar to dolar_fora");
    // The key pressed once the run has begun: its first step moves the gauge.
    bool teclou = false;
    QObject::connect(b->Progresso, &QProgressBar::valueChanged, b, [&] {
      if (teclou) return;
      teclou = true;
      QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
      QApplication::sendEvent(b, &esc);
    });
    kvtest::clica(b->ExecutaBackup);
    EXPECT_TRUE(teclou);
    p_.executa("rename table dolar_fora to dolar");
    // Still open and not on its way out (a modal result would close it now).
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(b->ModalResult(), 0);
    ASSERT_FALSE(p_.roteiro.mensagens().empty());
    EXPECT_TRUE(p_.roteiro.ultima().texto.contains(u"estas tabelas não foram copiadas")) << qPrintable(p_.roteiro.ultima().texto);
    b->Close();
  })});
  EXPECT_FALSE(AbreBackupScript(1, kv::pastaPrograma()));
}

TEST_F(BackScpTelaTest, ProgramadoSemAFerramentaAvisaENaoMarcaODia) {
  kv::backupscript::DefineFerramentas(QStringLiteral("kv-dump-que-nao-existe"), QString());
  const QString antes = ultimo();
  EXPECT_FALSE(AbreBackupScript(6, kv::pastaPrograma()));
  ASSERT_EQ(p_.roteiro.mensagens().size(), 1u);
  EXPECT_TRUE(p_.roteiro.ultima().texto.contains(u"mariadb-client"));
  EXPECT_EQ(ultimo(), antes);
}

TEST_F(BackScpTelaTest, BackupDeDuasTabelasERestauracaoQueEncerraOPrograma) {
  p_.executa("insert into banco (descricao) values ('Banco Açaí\\tdo Norte')");
  const QString antes = ultimo();
  p_.roteiro.janela({comoJanela<TBackupArq>([](TBackupArq* b) {
    EXPECT_EQ(b->Caption(), u"Backup de Arquivos");
    EXPECT_TRUE(b->CkReparar->isVisible());
    EXPECT_TRUE(b->CkReparar->isChecked());
    marcaSo(b, {"banco", "dolar"});
    kvtest::clica(b->ExecutaBackup);
  })});
  EXPECT_TRUE(AbreBackupArq(1, kv::pastaPrograma()));
  EXPECT_EQ(QDir(dia("backup")).entryList(QDir::Files), (QStringList{"banco.zip", "dolar.zip"}));
  EXPECT_TRUE(QDir(QDir(kv::pastaPrograma()).filePath(QStringLiteral("tmp/copia"))).isEmpty());
  EXPECT_NE(ultimo(), antes);

  p_.executa("delete from banco");
  // The running program's marker, as the login writes it.
  kvtest::GuardaGlobal numero{NumeroMaquina};
  NumeroMaquina = QStringLiteral("a1");
  {
    QFile marca(ArquivoMarcaExecucao());
    ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
    marca.write("a1\n");
  }
  restauraZip();
  EXPECT_EQ(p_.valor("select count(*) from banco where descricao='Banco Açaí\\tdo Norte'"), u"1");
  EXPECT_TRUE(p_.roteiro.ultima().texto.contains(u"O Sistema será Desligado agora"));
  EXPECT_TRUE(QFileInfo::exists(QDir(kv::pastaPrograma()).filePath(QStringLiteral("restaura.txt"))));
  // The end on purpose leaves no marker for the next start to take for a crash.
  EXPECT_FALSE(QFileInfo::exists(ArquivoMarcaExecucao()));
  // The marker is the given workstation's by its number, whatever the program's.
  for (const auto& [dono, fica] : {std::pair{"12", false}, std::pair{"a1", true}}) {
    {
      QFile marca(ArquivoMarcaExecucao());
      ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
      marca.write(QByteArray(dono) + '\n');
    }
    ApagaMarcaExecucaoPropria(QStringLiteral("12"));
    EXPECT_EQ(QFileInfo::exists(ArquivoMarcaExecucao()), fica) << dono;
    QFile::remove(ArquivoMarcaExecucao());
  }

  // A damaged zip: its table is named, and the backup comes back as one set or
  // not at all: the other table stays as it was too.
  p_.executa("insert into banco (descricao) values ('depois do backup')");
  const QString dolares = p_.valor("select count(*) from dolar");
  p_.executa("insert into dolar () values ()");
  QFile f(QDir(dia("backup")).filePath(QStringLiteral("banco.zip")));
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  QByteArray bytes = f.readAll();
  bytes.truncate(bytes.size() / 2);
  f.resize(0);
  f.write(bytes);
  f.close();
  restauraZip();
  EXPECT_EQ(p_.valor("select count(*) from dolar"), QString::number(dolares.toInt() + 1));
  EXPECT_EQ(p_.valor("select count(*) from banco where descricao='depois do backup'"), u"1");
  bool nomeada = false;
  for (const auto& m : p_.roteiro.mensagens())
    nomeada = nomeada || (m.texto.contains(u"banco: ") && m.texto.contains(u"nenhuma tabela foi alterada"));
  EXPECT_TRUE(nomeada);
}

// A backup of a newer version of the program, whose table has a column this one
// has not, null in every row: restored, and the user told what was left out
// (the restore was refused whole).
TEST_F(BackScpTelaTest, RestauracaoComColunaVaziaQueATabelaNaoTemAvisa) {
  p_.executa("delete from banco");
  p_.executa("insert into banco (descricao) values ('Banco Novo')");
  p_.roteiro.janela({comoJanela<TBackupArq>([](TBackupArq* b) {
    marcaSo(b, {"banco", "dolar"});
    kvtest::clica(b->ExecutaBackup);
  })});
  ASSERT_TRUE(AbreBackupArq(1, kv::pastaPrograma()));
  kvtest::backup::reescreveZip(QDir(dia("backup")).filePath(QStringLiteral("banco.zip")), [](QByteArray t) {
    QList<QByteArray> l = t.split('\n');
    for (qsizetype i = 0; i < l.size(); ++i)
      if (!l[i].isEmpty()) l[i] += i == 0 ? "\tcolunanova" : "\t\\N";
    return l.join('\n');
  });
  p_.executa("delete from banco");
  restauraZip({"SIM", "SIM", "OK", "OK"});
  EXPECT_EQ(p_.valor("select group_concat(descricao) from banco"), u"Banco Novo");
  bool avisada = false;
  for (const auto& m : p_.roteiro.mensagens())
    avisada = avisada || (m.texto.contains(u"a restauração foi feita, e ficou de fora o que estas tabelas não têm:\n"
                                           u"banco: a coluna [colunanova] do backup não existe na tabela; vinha vazia "
                                           u"em todas as linhas e ficou de fora"));
  EXPECT_TRUE(avisada);
  EXPECT_TRUE(p_.roteiro.ultima().texto.contains(u"O Sistema será Desligado agora"));
}

// The schedule's and the module end's kinds run at once, with nothing asked:
// every table the machine may copy, checked and written, and the stamp.
TEST_F(BackScpTelaTest, ZipAutomaticoCopiaTodasAsTabelasSemPerguntar) {
  const QString antes = ultimo();
  EXPECT_TRUE(AbreBackupArq(6, kv::pastaPrograma()));
  EXPECT_TRUE(p_.roteiro.mensagens().empty());
  const QStringList zips = QDir(dia("backup")).entryList({"*.zip"}, QDir::Files);
  EXPECT_GT(zips.size(), 300);
  for (const char* t : {"banco", "cliente", "configgeral"})
    EXPECT_TRUE(zips.contains(QLatin1String(t) + QStringLiteral(".zip"))) << t;
  EXPECT_NE(ultimo(), antes);
}

}  // namespace
