// The attachments' rules: the stored name by the row's own key, the fetch folder,
// who may remove, and the FTP settings check; the rows with their transfers
// against a local FTP server.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/core/FrmVariaveis.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "organizer/OrganizadorAnexo.h"
#include "organizer/OrganizadorArquivo.h"
#include "organizer/OrganizadorSql.h"
#include "platform/KvTransferencia.h"
#include "platform/KvZip.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvServidorArquivosTeste.h"

namespace {

TEST(OrganizadorAnexo, NomeEPastaDoAnexo) {
  // Two attachments of one activity get two names.
  EXPECT_EQ(NomeAnexoAtividade("AT-00000012/a0", 7), "AT000000120_7");
  EXPECT_NE(NomeAnexoAtividade("AT-00000012/a0", 7), NomeAnexoAtividade("AT-00000012/a0", 8));
  // Nor do attachments of two activities whose number's digits and key run into
  // each other, nor an archived activity's and an open one's of the same key.
  EXPECT_NE(NomeAnexoAtividade("AT-00000012/a1", 25), NomeAnexoAtividade("AT-00000012/12", 5));
  EXPECT_NE(NomeAnexoAtividade("AT-00000012/a1", 5), NomeAnexoAtividade("AT-00000012/b1", 5, true));
  EXPECT_EQ(NomeAnexoAtividade("AT-00000012/b1", 5, true), "AT000000121H5");
  EXPECT_EQ(PastaRecebidoAnexo("Padaria São João", "AT-00000012/a0", "ANA"),
            "\\orvanta\\anexo\\recebido\\padaria sao joao_at-00000012a0_ana");
  // A name holding separators stays one folder under "recebido".
  EXPECT_EQ(PastaRecebidoAnexo("Casa S/A", "AT-00000012/a0", "ANA"),
            "\\orvanta\\anexo\\recebido\\casa s_a_at-00000012a0_ana");
  EXPECT_EQ(PastaRecebidoAnexo("..\\..\\..\\..\\tmp\\x", "AT-1", "../ANA"),
            "\\orvanta\\anexo\\recebido\\.._.._.._.._tmp_x_at-1_.._ana");
}

TEST(OrganizadorAnexo, SoRemetenteOuCriadorRemovem) {
  struct Caso {
    const char* apelido;
    bool aceito;
  } casos[] = {{"ANA", true}, {"d'avila", true}, {"BETO", false}};
  for (const Caso& c : casos) {
    const QString r = RecusaRemocaoAnexo(c.apelido, "ANA", "D'AVILA");
    EXPECT_EQ(r.isEmpty(), c.aceito) << c.apelido;
  }
  EXPECT_EQ(RecusaRemocaoAnexo("BETO", "ANA", "RUI"),
            "BETO só quem pode remover esse arquivo é [ANA] ou [RUI] que é o responsável pelo atendimento !!!");
}

TEST(OrganizadorAnexo, ConfiguracaoFtpIncompleta) {
  EXPECT_TRUE(RecusaFtpAnexo("ANA", "ftp.loja", "/anexos", "loja", "s").isEmpty());
  for (int vazio = 0; vazio < 4; ++vazio) {
    QStringList v{"ftp.loja", "/anexos", "loja", "s"};
    v[vazio] = " ";
    EXPECT_TRUE(RecusaFtpAnexo("ANA", v[0], v[1], v[2], v[3]).startsWith("ANA, defina primeiro na configuração de FTP"))
        << vazio;
  }
}

class AnexoFtpTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(ftp_.ativo());
    ASSERT_TRUE(p_.iniciaDoModelo());
    p_.executa("delete from atendclianexo");
    p_.executa("delete from concluidanexo");
    p_.executa("delete from atendcli");
    p_.executa("insert into atendcli (recno,numero) values (5,'AT-00000012/a0')");
    QDir(ftp_.pasta()).mkpath("anexos");
    servidor_.endereco = ftp_.endereco();
    servidor_.usuario = ftp_.usuario();
    servidor_.senha = ftp_.senha();
    arquivo_ = fora_.filePath("orçamento.pdf");
    QFile f(arquivo_);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4 cabo");
  }
  // The send as the page hands it in: the zip to the server's "anexos" folder.
  EnviaZipAnexo envia() {
    return [this](const QString& pasta, const QString& zip) {
      try {
        kv::EnviaArquivoRemoto(servidor_, pasta + zip, "/anexos/" + zip);
        return true;
      } catch (const kv::ETransferencia&) {
        return false;
      }
    };
  }
  EnvioAnexo envio(int atividade = 5) {
    return EnviaAnexoAtividade(p_.rede(), "atendclianexo", atividade, "AT-00000012/a0", arquivo_, "ANA", envia());
  }
  // The archive of activity 5 as another workstation writes it: the row and its
  // attachments (their names kept) moved to the history.
  static QStringList arquivamento() {
    return {"insert into concluid (numero) select numero from atendcli where recno=5",
            "insert into concluidanexo (id_Atendimento,arquivocaminho,arquivotipo,atendente,obs) select "
            "last_insert_id(),arquivocaminho,arquivotipo,atendente,obs from atendclianexo where id_Atendimento=5",
            "delete from atendcli where recno=5", "delete from atendclianexo where id_Atendimento=5"};
  }
  QStringList noServidor() const { return QDir(ftp_.pasta() + "/anexos").entryList(QDir::Files, QDir::Name); }
  // The attachment removed at a0 from the server's "anexos" folder, each zip the
  // removal asked for kept in Pedidos.
  bool removeDoServidor(const AnexoAtividade& Lido, QStringList& Pedidos, QString& Erro) {
    return RemoveAnexoAtividade(
        p_.rede(), "atendclianexo", Lido,
        [&](const QString& zip) {
          Pedidos << zip;
          return QFile::remove(ftp_.pasta() + "/anexos/" + zip) ? RemocaoAnexo::Removido : RemocaoAnexo::Falhou;
        },
        &Erro);
  }
  kvtest::ServidorArquivos ftp_;
  kvtest::Partida p_;
  QTemporaryDir programa_, fora_;
  kvtest::GuardaGlobal pasta_{PastaPrograma, programa_.path()};
  kv::ServidorArquivos servidor_;
  QString arquivo_;
};

// Two sends on one activity keep two files; each row names its own zip, which
// holds the chosen file under the stored name; the send folder is made.
TEST_F(AnexoFtpTest, DoisEnviosGuardamDoisArquivos) {
  const EnvioAnexo a = envio(), b = envio();
  ASSERT_GT(a.Recno, 0);
  ASSERT_GT(b.Recno, a.Recno);
  EXPECT_EQ(a.Nome, NomeAnexoAtividade("AT-00000012/a0", a.Recno));
  EXPECT_EQ(noServidor(), QStringList({a.Nome + ".zip", b.Nome + ".zip"}));
  EXPECT_EQ(kv::EntradasZip(ftp_.pasta() + "/anexos/" + a.Nome + ".zip"), QStringList{a.Nome + ".pdf"});
  const QList<AnexoAtividade> l = AnexosDaAtividade(p_.rede(), "atendclianexo", 5);
  ASSERT_EQ(l.size(), 2);
  EXPECT_EQ(l[0].Recno, a.Recno);
  EXPECT_EQ(l[0].Nome, a.Nome);
  EXPECT_EQ(l[0].Usuario, "ANA");
  EXPECT_EQ(l[0].Caminho, programa_.path() + "/orvanta/anexo/");
  EXPECT_FALSE(l[0].Atualizado.isEmpty());
  EXPECT_TRUE(AnexosDaAtividade(p_.rede(), "atendclianexo", 6).isEmpty());

  // The fetched zip unpacks the one file.
  QString erro;
  const QString volta = programa_.filePath("volta");
  const QString f = DesempacotaAnexo(ftp_.pasta() + "/anexos/" + a.Nome + ".zip", volta, a.Nome, &erro);
  ASSERT_EQ(f, volta + "/" + a.Nome + ".pdf") << erro.toStdString();
  QFile lido(f);
  ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
  EXPECT_EQ(lido.readAll(), "%PDF-1.4 cabo");
}

// A refused upload (no such folder on the server, a missing file) leaves no row.
TEST_F(AnexoFtpTest, EnvioRecusadoNaoDeixaLinha) {
  QDir(ftp_.pasta() + "/anexos").removeRecursively();
  EnvioAnexo r = envio();
  EXPECT_EQ(r.Recno, 0);
  // Told even when the transfer said nothing itself.
  EXPECT_EQ(r.Erro, "o arquivo [orçamento.pdf] não foi enviado, nada foi registrado");
  arquivo_ = fora_.filePath("sumiu.pdf");
  r = envio();
  EXPECT_EQ(r.Recno, 0);
  EXPECT_TRUE(r.Erro.contains("sumiu.pdf")) << r.Erro.toStdString();
  EXPECT_EQ(p_.valor("select count(*) from atendclianexo"), "0");
  EXPECT_THROW(AnexosDaAtividade(p_.rede(), "atendcli; drop table x", 5), std::exception);
}

// The transfer runs with no transaction open (the row already committed, without
// a name until the file is there); a name that cannot be written afterwards takes
// the file off the server and leaves no row.
TEST_F(AnexoFtpTest, EnvioForaDaTransacaoEFalhaDaGravacaoRemoveOArquivo) {
  QStringList durante;
  const EnviaZipAnexo envia_ = envia();
  const auto observa = [&](const QString& pasta, const QString& zip) {
    durante << LinhasOrganizador(p_.rede(), "select @@in_transaction").value(0).value(0);
    durante << p_.valor("select concat(count(*),'/',coalesce(max(arquivotipo),'')) from atendclianexo");
    return envia_(pasta, zip);
  };
  const EnvioAnexo a = EnviaAnexoAtividade(p_.rede(), "atendclianexo", 5, "AT-00000012/a0", arquivo_, "ANA", observa);
  ASSERT_GT(a.Recno, 0) << a.Erro.toStdString();
  EXPECT_EQ(durante, (QStringList{"0", "1/"}));
  EXPECT_EQ(p_.valor("select arquivotipo from atendclianexo"), a.Nome);

  // The name's write fails after the upload: the file leaves the server, the row goes.
  p_.executa("delete from atendclianexo");
  QStringList removidos;
  kv::teste::defineFalhaLancamento(
      [](const QString& sql) { return sql.startsWith("update atendclianexo set arquivotipo") ? 1406 : 0; });
  const EnvioAnexo b = EnviaAnexoAtividade(p_.rede(), "atendclianexo", 5, "AT-00000012/a0", arquivo_, "ANA", envia(),
                                           [&](const QString& zip) {
                                             removidos << zip;
                                             return QFile::remove(ftp_.pasta() + "/anexos/" + zip);
                                           });
  kv::teste::defineFalhaLancamento({});
  EXPECT_EQ(b.Recno, 0);
  EXPECT_TRUE(b.Erro.contains("ele foi removido do servidor")) << b.Erro.toStdString();
  ASSERT_EQ(removidos.size(), 1);
  EXPECT_EQ(noServidor(), QStringList{a.Nome + ".zip"});
  EXPECT_EQ(p_.valor("select count(*) from atendclianexo"), "0");
}

// Workstation 12 archives the activity (its row and its attachments moved to the
// history) before a0's send, or while a0's file travels: a0 records nothing and
// leaves no file on the server, told why, where its attachment stayed under a key
// no activity has (or went to the history without its name) and a0 was told the
// file was attached.
TEST_F(AnexoFtpTest, AtividadeArquivadaEmOutraEstacaoNaoRecebeAnexo) {
  kvtest::DuasEstacoes e(p_.amb);
  const QStringList arquiva = arquivamento();
  const EnviaZipAnexo envia_ = envia();
  for (const bool durante : {false, true}) {
    SCOPED_TRACE(durante ? "durante o envio" : "antes do envio");
    p_.executa("delete from concluid");
    p_.executa("delete from concluidanexo");
    p_.executa("insert ignore into atendcli (recno,numero) values (5,'AT-00000012/a0')");
    QDir(ftp_.pasta() + "/anexos").removeRecursively();
    QDir(ftp_.pasta()).mkpath("anexos");
    if (!durante)
      for (const QString& s : arquiva) e.B.executa(s);
    const EnvioAnexo r = EnviaAnexoAtividade(
        p_.rede(), "atendclianexo", 5, "AT-00000012/a0", arquivo_, "ANA",
        [&](const QString& pasta, const QString& zip) {
          if (durante)
            for (const QString& s : arquiva) e.B.executa(s);
          return envia_(pasta, zip);
        },
        [&](const QString& zip) { return QFile::remove(ftp_.pasta() + "/anexos/" + zip); });
    EXPECT_EQ(r.Recno, 0);
    EXPECT_TRUE(r.Erro.startsWith("a atividade [AT-00000012/a0] foi arquivada ou excluída em outra estação: o arquivo "
                                  "[orçamento.pdf] não foi registrado"))
        << r.Erro.toStdString();
    EXPECT_EQ(p_.valor("select count(*) from atendclianexo"), "0");
    EXPECT_TRUE(noServidor().isEmpty());
  }
}

// Workstation 12 archives the activity (returned, no entry open) while a0's file
// travels: the history takes the attachments that have a file, never a0's row
// still without its name, and a0's send finds the activity gone and takes its
// file off the server. The history kept a row naming no file.
TEST_F(AnexoFtpTest, ArquivoDuranteOEnvioNaoLevaAnexoSemNome) {
  kvtest::DuasEstacoes e(p_.amb);
  for (const char* t : {"andamat", "concluid", "andamhs"}) p_.executa(QStringLiteral("delete from %1").arg(t));
  p_.executa("update atendcli set fim=now(),retornocliente=now() where recno=5");
  p_.executa("insert into atendclianexo (id_Atendimento,arquivotipo,atendente) values (5,'foto','BIA')");
  const EnviaZipAnexo envia_ = envia();
  ArquivoAtividade arquivo = ArquivoAtividade::NaoEncontrada;
  const EnvioAnexo r = EnviaAnexoAtividade(
      p_.rede(), "atendclianexo", 5, "AT-00000012/a0", arquivo_, "ANA",
      [&](const QString& pasta, const QString& zip) {
        arquivo = ArquivaAtividade(e.B.Rede.get(), "AT-00000012/a0");
        return envia_(pasta, zip);
      },
      [&](const QString& zip) { return QFile::remove(ftp_.pasta() + "/anexos/" + zip); });
  EXPECT_EQ(arquivo, ArquivoAtividade::Arquivada);
  EXPECT_EQ(r.Recno, 0);
  EXPECT_TRUE(r.Erro.contains("foi arquivada ou excluída em outra estação")) << r.Erro.toStdString();
  EXPECT_EQ(p_.valor("select group_concat(ifnull(arquivotipo,'(sem nome)') order by recno) from concluidanexo"),
            "foto");
  EXPECT_EQ(p_.valor("select count(*) from atendclianexo"), "0");
  EXPECT_TRUE(noServidor().isEmpty());
}

// Attachments of three activities of two companies, numbered 12 by each company's
// counter at workstations "a1", "12" and "b1" (the last one archived), whose keys
// run into the numbers' digits: each keeps its own file on the server, where the
// later sends wrote over the first one's zip (and fetching or removing one reached
// the others' file).
TEST_F(AnexoFtpTest, AnexosDeAtividadesDeMesmoNumeroGuardamCadaUmSeuArquivo) {
  p_.executa("insert into atendcli (recno,numero) values (6,'AT-00000012/a1'),(7,'AT-00000012/12')");
  p_.executa("delete from concluid");
  p_.executa("insert into concluid (recno,numero) values (9,'AT-00000012/b1')");
  const struct {
    const char* tabela;
    int atividade, chave;
    const char* numero;
  } envios[] = {{"atendclianexo", 7, 5, "AT-00000012/12"},
                {"atendclianexo", 6, 25, "AT-00000012/a1"},
                {"concluidanexo", 9, 25, "AT-00000012/b1"}};
  QStringList nomes;
  for (const auto& e : envios) {
    SCOPED_TRACE(e.numero);
    p_.executa(QStringLiteral("alter table %1 auto_increment=%2").arg(QLatin1String(e.tabela)).arg(e.chave));
    const EnvioAnexo a = EnviaAnexoAtividade(p_.rede(), e.tabela, e.atividade, e.numero, arquivo_, "ANA", envia());
    ASSERT_EQ(a.Recno, e.chave) << a.Erro.toStdString();
    nomes << a.Nome + ".zip";
  }
  nomes.sort();
  EXPECT_EQ(nomes.removeDuplicates(), 0) << nomes.join(',').toStdString();
  EXPECT_EQ(noServidor(), nomes);
}

// Only the stored name's file is unpacked: another name, a second member or a
// folder refuses the whole zip and writes nothing.
TEST_F(AnexoFtpTest, ZipComMembroInesperadoRecusado) {
  const auto arquivo = [this](const QString& nome) {
    const QString c = fora_.filePath(nome);
    QFile f(c);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    return c;
  };
  struct Caso {
    QStringList membros;
    bool aceito;
  } casos[] = {{{"AT127.pdf"}, true},        {{"at127.PDF"}, true},         {{"AT1270.pdf"}, false},
               {{"AT127"}, false},           {{"leiame.txt"}, false},       {{"AT127.pdf", "x.sh"}, false}};
  int n = 0;
  for (const Caso& c : casos) {
    const QString zip = fora_.filePath(QString("z%1.zip").arg(n++));
    QStringList arquivos;
    for (const QString& m : c.membros) arquivos << arquivo(m);
    kv::AdicionaAoZip(zip, arquivos);
    const QString destino = programa_.filePath(QString("d%1").arg(n));
    QString erro;
    const QString r = DesempacotaAnexo(zip, destino, "AT127", &erro);
    EXPECT_EQ(!r.isEmpty(), c.aceito) << c.membros.join(',').toStdString();
    if (!c.aceito) {
      EXPECT_TRUE(erro.contains("não contém só o anexo [AT127]")) << erro.toStdString();
      EXPECT_FALSE(QDir(destino).exists() && !QDir(destino).isEmpty());
    }
  }
}

// The row goes only when the server removed the file or it was already gone.
TEST_F(AnexoFtpTest, RemocaoApagaLinhaSoQuandoOServidorRemoveu) {
  const EnvioAnexo a = envio();
  const AnexoAtividade anexo = AnexosDaAtividade(p_.rede(), "atendclianexo", 5).value(0);
  QStringList pedidos;
  const auto com = [&pedidos](RemocaoAnexo r) {
    return [&pedidos, r](const QString& zip) {
      pedidos << zip;
      return r;
    };
  };
  EXPECT_FALSE(RemoveAnexoAtividade(p_.rede(), "atendclianexo", anexo, com(RemocaoAnexo::Falhou)));
  EXPECT_EQ(p_.valor("select count(*) from atendclianexo"), "1");
  EXPECT_TRUE(RemoveAnexoAtividade(p_.rede(), "atendclianexo", anexo, com(RemocaoAnexo::Ausente)));
  EXPECT_EQ(p_.valor("select count(*) from atendclianexo"), "0");
  EXPECT_EQ(pedidos, QStringList({a.Nome + ".zip", a.Nome + ".zip"}));
}

// The activity went to the history at workstation 12 after a0 listed its
// attachments: a0's removal leaves the file the history's row names on the
// server, told why, where it removed the archived attachment's file.
TEST_F(AnexoFtpTest, RemocaoDeAnexoArquivadoEmOutraEstacaoGuardaOArquivo) {
  kvtest::DuasEstacoes e(p_.amb);
  p_.executa("delete from concluid");
  const EnvioAnexo a = envio();
  const AnexoAtividade lido = AnexosDaAtividade(p_.rede(), "atendclianexo", 5).value(0);
  for (const QString& s : arquivamento()) e.B.executa(s);
  QStringList pedidos;
  QString erro;
  EXPECT_FALSE(removeDoServidor(lido, pedidos, erro));
  EXPECT_TRUE(pedidos.isEmpty());
  EXPECT_EQ(noServidor(), QStringList{a.Nome + ".zip"});
  EXPECT_EQ(p_.valor("select arquivotipo from concluidanexo"), a.Nome);
  EXPECT_EQ(erro, "o anexo [" + a.Nome + "] foi arquivado com a atividade em outra estação: o arquivo ficou no "
                  "servidor");
}

// The attachment a0 listed was removed at workstation 12, its file with it: a0's
// removal tells it so, where it said the file had stayed on the server.
TEST_F(AnexoFtpTest, RemocaoDeAnexoJaRemovidoEmOutraEstacaoDizQueOArquivoFoi) {
  kvtest::DuasEstacoes e(p_.amb);
  const EnvioAnexo a = envio();
  const AnexoAtividade lido = AnexosDaAtividade(p_.rede(), "atendclianexo", 5).value(0);
  ASSERT_TRUE(QFile::remove(ftp_.pasta() + "/anexos/" + a.Nome + ".zip"));
  e.B.executa("delete from atendclianexo");
  QStringList pedidos;
  QString erro;
  EXPECT_FALSE(removeDoServidor(lido, pedidos, erro));
  EXPECT_TRUE(pedidos.isEmpty());
  EXPECT_EQ(erro, "o anexo [" + a.Nome + "] já foi removido em outra estação, junto com o seu arquivo no servidor");
}

// A row listed before it had a name and gone since (its send undone, or its
// activity archived, at another workstation) is told by its sender, where the
// message named an attachment "[]" and a file left on the server.
TEST_F(AnexoFtpTest, RemocaoDeAnexoSemNomeJaIdoDizQuemEnviou) {
  kvtest::DuasEstacoes e(p_.amb);
  p_.executa("insert into atendclianexo (id_Atendimento,atendente) values (5,'BETO')");
  const AnexoAtividade lido = AnexosDaAtividade(p_.rede(), "atendclianexo", 5).value(0);
  ASSERT_GT(lido.Recno, 0);
  e.B.executa("delete from atendclianexo");
  QStringList pedidos;
  QString erro;
  EXPECT_FALSE(removeDoServidor(lido, pedidos, erro));
  EXPECT_TRUE(pedidos.isEmpty());
  EXPECT_EQ(erro, "o anexo de [BETO], ainda sem nome na lista, foi arquivado com a atividade ou removido em outra "
                  "estação: nada foi removido do servidor");
}

// Workstation 12 listed the attachments while a0's file travelled, its row still
// without a name. Removed from that list once a0 named it, the file goes from the
// server with the row, where ".zip" was asked and the file stayed there with no row
// naming it; a row whose send never ended asks the server nothing.
TEST_F(AnexoFtpTest, RemocaoListadaDuranteOEnvioRemoveOArquivoGravado) {
  kvtest::DuasEstacoes e(p_.amb);
  const EnviaZipAnexo envia_ = envia();
  for (const bool nomeado : {true, false}) {
    SCOPED_TRACE(nomeado ? "nomeado depois da lista" : "envio que nunca terminou");
    p_.executa("delete from atendclianexo");
    AnexoAtividade lido;
    QString nome;
    if (nomeado) {
      const EnvioAnexo a = EnviaAnexoAtividade(
          p_.rede(), "atendclianexo", 5, "AT-00000012/a0", arquivo_, "ANA",
          [&](const QString& pasta, const QString& zip) {
            lido = AnexosDaAtividade(e.B.Rede.get(), "atendclianexo", 5).value(0);
            return envia_(pasta, zip);
          });
      ASSERT_GT(a.Recno, 0) << a.Erro.toStdString();
      nome = a.Nome;
      ASSERT_EQ(noServidor(), QStringList{nome + ".zip"});
    } else {
      p_.executa("insert into atendclianexo (id_Atendimento,atendente) values (5,'ANA')");
      lido = AnexosDaAtividade(e.B.Rede.get(), "atendclianexo", 5).value(0);
    }
    ASSERT_GT(lido.Recno, 0);
    EXPECT_TRUE(lido.Nome.isEmpty());
    QStringList pedidos;
    QString erro;
    EXPECT_TRUE(RemoveAnexoAtividade(
        e.B.Rede.get(), "atendclianexo", lido,
        [&](const QString& zip) {
          pedidos << zip;
          return QFile::remove(ftp_.pasta() + "/anexos/" + zip) ? RemocaoAnexo::Removido : RemocaoAnexo::Ausente;
        },
        &erro))
        << erro.toStdString();
    EXPECT_EQ(pedidos, nomeado ? QStringList{nome + ".zip"} : QStringList{});
    EXPECT_TRUE(noServidor().isEmpty());
    EXPECT_EQ(p_.valor("select count(*) from atendclianexo"), "0");
  }
}

// Workstation 12 removes a0's row, still without its name, while a0's file
// travels: a0 takes the file off the server and tells the attachment was removed
// there, where it told the activity had been archived or deleted.
TEST_F(AnexoFtpTest, EnvioCujoAnexoFoiRemovidoEmOutraEstacao) {
  kvtest::DuasEstacoes e(p_.amb);
  const EnviaZipAnexo envia_ = envia();
  bool removidoEm12 = false;
  const EnvioAnexo r = EnviaAnexoAtividade(
      p_.rede(), "atendclianexo", 5, "AT-00000012/a0", arquivo_, "ANA",
      [&](const QString& pasta, const QString& zip) {
        const AnexoAtividade lido = AnexosDaAtividade(e.B.Rede.get(), "atendclianexo", 5).value(0);
        removidoEm12 = RemoveAnexoAtividade(e.B.Rede.get(), "atendclianexo", lido,
                                            [](const QString&) { return RemocaoAnexo::Falhou; });
        return envia_(pasta, zip);
      },
      [&](const QString& zip) { return QFile::remove(ftp_.pasta() + "/anexos/" + zip); });
  EXPECT_TRUE(removidoEm12);
  EXPECT_EQ(r.Recno, 0);
  EXPECT_EQ(r.Erro, "o anexo foi removido em outra estação enquanto o arquivo [orçamento.pdf] era enviado: o arquivo "
                    "não foi registrado; ele foi removido do servidor");
  EXPECT_EQ(p_.valor("select count(*) from atendclianexo"), "0");
  EXPECT_TRUE(noServidor().isEmpty());
  EXPECT_EQ(p_.valor("select count(*) from atendcli where recno=5"), "1");
}

TEST_F(AnexoFtpTest, ObsDoAnexoGravadaComoDigitada) {
  const EnvioAnexo a = envio();
  EXPECT_TRUE(GravaObsAnexo(p_.rede(), "atendclianexo", a.Recno, "cabo d'água; 2ª via"));
  EXPECT_EQ(AnexosDaAtividade(p_.rede(), "atendclianexo", 5).value(0).Obs, "cabo d'água; 2ª via");
  // The same note again is still written; an attachment gone to the history
  // with its activity at another workstation takes no note, and says so.
  EXPECT_TRUE(GravaObsAnexo(p_.rede(), "atendclianexo", a.Recno, "cabo d'água; 2ª via"));
  kvtest::DuasEstacoes e(p_.amb);
  p_.executa("delete from concluid");
  for (const QString& s : arquivamento()) e.B.executa(s);
  EXPECT_FALSE(GravaObsAnexo(p_.rede(), "atendclianexo", a.Recno, "outra"));
  EXPECT_EQ(p_.valor("select obs from concluidanexo"), "cabo d'água; 2ª via");
}

}  // namespace
