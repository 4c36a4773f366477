/*
 * Backs up and restores tables as zipped data files by overriding the steps that the script backup
 * window leaves open. A backup goes through rodaGrupo, one connection at a time, while a restore
 * goes through restaura, which hands the tables of both connections over in a single call.
 * restaura leaves its outcome in trocadas_ and avisos_, and concluiRestauracao reads them to
 * choose its messages, so it has to run after it. A confirmed restore finishes by ending the
 * program.
 */
#include "maintenance/gui/BackZip.h"
#include "common/SessaoPrograma.h"

#include <QDir>
#include <QFile>

#include "app/core/FrmVariaveis.h"
#include "app/core/MarcaExecucao.h"
#include "common/KvTimer.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "maintenance/BackZipRegras.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvDialogo.h"

using kv::backupscript::ResultadoScript;

TBackupArq::TBackupArq(QWidget* owner) : TBackupScript(owner, QStringLiteral("BackupArq")) {
  // The box belongs to the form shared with the script window; rodaGrupo reads it for a backup
  // only.
  CkReparar->setVisible(true);
}

ResultadoScript TBackupArq::rodaGrupo(bool Backup, bool Local, const QStringList& Tabelas, const QString& Pasta,
                                      const std::function<void(const QString&)>& Aviso) {
  kv::backupzip::AcompanhaZip a;
  // The index is ignored because the whole run is on one connection. Clearing the label removes
  // the checking text left by the table before.
  a.Tabela = [&](int, const QString& t) {
    Reparando->clear();
    Aviso(t);
  };
  TZConnection& conexao = *ConexaoDaLinhaBackup(Local);
  a.Verificando = [&](const QString& t) {
    Reparando->setText(QStringLiteral("Reparando: ") + conexao.Database() + QStringLiteral(" ") + t);
    // Lets the label repaint while the run holds the main thread.
    QCoreApplication::processEvents();
  };
  const QString copia = QDir(base_).filePath(QStringLiteral("tmp/copia"));
  const kv::backupzip::ResultadoZip r =
      Backup ? kv::backupzip::FazBackupZip(conexao, Tabelas, Pasta, copia, CkReparar->isChecked(), a)
             : kv::backupzip::RestauraZip(conexao, Tabelas, Pasta, a);
  Reparando->clear();
  // A backup leaves the warnings of the last restore as they were.
  if (!Backup) avisos_ = r.Avisos;
  ResultadoScript total;
  total.Falhas = r.Falhas;
  return total;
}

ResultadoScript TBackupArq::restaura(const QList<kv::backupscript::LinhaCatalogo>& Tabelas, const QString& Pasta,
                                     const std::function<void(bool Local, const QString&)>& Aviso) {
  // Every table of the run in one set: the shared database's and the
  // workstation's own loaded first, then all swapped at once.
  QList<kv::backupzip::GrupoZip> grupos;
  // Filled in step with the groups, so a position in the run tells which database the table is in.
  // With A local and B and C shared, the groups are {B, C} and {A}, localDe is false, false, true,
  // and index 2 reports A as local. A table listed twice for one database is taken once, but the
  // same name in both databases counts twice.
  QList<bool> localDe;  // of each table, in the order of the run
  for (const bool local : {false, true}) {
    kv::backupzip::GrupoZip g{ConexaoDaLinhaBackup(local), {}};
    for (const kv::backupscript::LinhaCatalogo& l : Tabelas)
      if (l.Local == local && !g.Tabelas.contains(l.Tabela)) {
        g.Tabelas << l.Tabela;
        localDe << local;
      }
    // A database without ticked tables adds no group.
    if (!g.Tabelas.isEmpty()) grupos << g;
  }
  kv::backupzip::AcompanhaZip a;
  a.Tabela = [&](int Indice, const QString& t) {
    Reparando->clear();
    Aviso(localDe.value(Indice), t);
  };
  const kv::backupzip::ResultadoZip r = kv::backupzip::RestauraZip(grupos, Pasta, a);
  trocadas_ = r.Trocadas;
  avisos_ = r.Avisos;
  ResultadoScript total;
  total.Falhas = r.Falhas;
  return total;
}

// Both questions must be answered yes; a refusal returns before the timers are touched, so the
// program carries on as it was.
bool TBackupArq::confirmaRestauracao() {
  if (!confirmaOperacaoPerigosa()) return false;
  if (MostraMensagem(ApelidoLogado + QStringLiteral(", Para Realizar a Restauração será necessário seguir os passos "
                                                    "abaixo: \n1 - Se você está em Rede todos os usuários tem que sair "
                                                    "do sistema. \n2 - Ao final da Restauração o Sistema será "
                                                    "desligado automaticamente."),
                     QStringLiteral("Atenção"), QStringLiteral("?"), 0, clBlack, 0, 0) != u"SIM")
    return false;
  // Nothing in the background writes while the tables are replaced.
  if (KvTempo) KvTempo->DesligaTimers();
  return true;
}

void TBackupArq::concluiRestauracao(const ResultadoScript& Total) {
  // With trocadas_ set, the failures are tables left out of a swap that took place; without it,
  // nothing was changed at all.
  if (!Total.Falhas.isEmpty())
    MostraMensagem(ApelidoLogado +
                       (trocadas_ ? QStringLiteral(", estas tabelas não foram restauradas e ficaram como estavam:\n")
                                  : QStringLiteral(", a restauração não foi feita e nenhuma tabela foi alterada:\n")) +
                       Total.Falhas.join(u'\n'),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  if (trocadas_ && !avisos_.isEmpty())
    MostraMensagem(ApelidoLogado + QStringLiteral(", a restauração foi feita, e ficou de fora o que estas tabelas não "
                                                  "têm:\n") +
                       avisos_.join(u'\n'),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clBlack, 0, 0);
  // The next start's maintenance acts on the mark.
  QFile marca(QDir(base_).filePath(QStringLiteral("restaura.txt")));
  // The file stays empty, as only its presence counts here. A failure to create it does not hold
  // up the shutdown.
  if (marca.open(QIODevice::WriteOnly | QIODevice::Truncate)) marca.close();
  MostraMensagem(ApelidoLogado + QStringLiteral(" O Sistema será Desligado agora, depois pode reativa-lo !!! Tecle "
                                                "(Enter)."),
                 QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clBlack, 0, 0);
  // An end on purpose: the next start must not take it for a crash.
  ApagaMarcaExecucaoPropria(SessaoDoPrograma().Maquina);
  kv::encerraPrograma(QStringLiteral("Restauração do backup"));
}

bool AbreBackupArq(int Tipo, const QString& Pasta) {
  // mkpath also creates missing parent folders and succeeds when the folder is already there.
  // rodaGrupo names the same subfolder for its copies.
  QDir().mkpath(QDir(Pasta).filePath(QStringLiteral("tmp/copia")));
  auto* janela = new TBackupArq();
  return janela->BackupGenerico(Tipo, Pasta);
}
