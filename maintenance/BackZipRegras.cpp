#include "maintenance/BackZipRegras.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <QRegularExpression>

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/EstatisticasCarga.h"
#include "db/EstruturaTabelas.h"
#include "db/KvArquivoTabela.h"
#include "maintenance/BackScpRegras.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoLote.h"
#include "platform/KvZip.h"

namespace kv::backupzip {

QString ZipDaTabela(const QString& Tabela) { return Tabela + QStringLiteral(".zip"); }
QString MembroDaTabela(const QString& Tabela) { return Tabela + QStringLiteral(".tsv"); }

namespace {

// The messages of a table maintenance statement (CHECK, REPAIR): type and text.
QList<std::pair<QString, QString>> mensagensDaTabela(TZConnection& Conexao, const QString& Sql) {
  QList<std::pair<QString, QString>> r;
  PercorreSelect(Conexao, Sql, {}, [&](const LinhaLida& v) {
    if (v.Colunas < 4) return;
    r.append({QString::fromUtf8(v.Valor(2)).toLower(), QString::fromUtf8(v.Valor(3))});
  });
  return r;
}

}  // namespace

QString VerificaTabela(TZConnection& Conexao, const QString& Tabela) {
  QString problema;
  for (const auto& [tipo, texto] : mensagensDaTabela(Conexao, QStringLiteral("check table ") + IdentificadorSql(Tabela)))
    if (tipo == u"error" || (tipo == u"status" && texto.compare(u"OK", Qt::CaseInsensitive) != 0))
      problema += (problema.isEmpty() ? QString() : QStringLiteral("; ")) + texto;
  return problema;
}

QString ReparaTabela(TZConnection& Conexao, const QString& Tabela) {
  const QString nome = IdentificadorSql(Tabela);
  bool semReparo = false;
  for (const auto& [tipo, texto] : mensagensDaTabela(Conexao, QStringLiteral("repair table ") + nome))
    if (texto.contains(QLatin1String("doesn't support repair"), Qt::CaseInsensitive)) semReparo = true;
  // An engine without REPAIR (InnoDB) rebuilds the table and its indexes from
  // the rows it can read.
  if (semReparo) {
    try {
      Conexao.ExecuteDirect(QStringLiteral("alter table ") + nome + QStringLiteral(" force"));
    } catch (const EDatabaseError& e) {
      return e.Message();
    }
  }
  return VerificaTabela(Conexao, Tabela);
}

namespace {

// One table into its zip in the work folder, then into the destination under
// its name only once whole.
void copiaTabelaZip(TZConnection& Conexao, const QString& Tabela, const QString& Pasta, const QString& Trabalho) {
  const QString dados = QDir(Trabalho).filePath(MembroDaTabela(Tabela));
  const QString zipTrabalho = QDir(Trabalho).filePath(ZipDaTabela(Tabela));
  struct Limpa {
    QString a, b;
    ~Limpa() {
      QFile::remove(a);
      QFile::remove(b);
    }
  } limpa{dados, zipTrabalho};
  QFile::remove(zipTrabalho);
  {
    QFile f(dados);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
      throw EKvErro(QStringLiteral("não foi possível criar ") + dados + QStringLiteral(": ") + f.errorString());
    arquivotabela::GravaTabela(Conexao, Tabela, f);
    if (!f.flush()) throw EKvErro(QStringLiteral("não foi possível gravar ") + dados + QStringLiteral(": ") + f.errorString());
  }
  AdicionaAoZip(zipTrabalho, {dados});
  QFile origem(zipTrabalho);
  QSaveFile destino(QDir(Pasta).filePath(ZipDaTabela(Tabela)));
  // Unbuffered: a short write (a full disk) is seen at the block that made it.
  if (!origem.open(QIODevice::ReadOnly) || !destino.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    throw EKvErro(QStringLiteral("não foi possível copiar para ") + destino.fileName() + QStringLiteral(": ") +
                  destino.errorString());
  char bloco[65536];
  qint64 n = 0;
  bool inteiro = true;
  while (inteiro && (n = origem.read(bloco, sizeof bloco)) > 0) inteiro = destino.write(bloco, n) == n;
  if (n < 0 || !inteiro || !destino.commit())
    throw EKvErro(QStringLiteral("não foi possível gravar ") + destino.fileName() + QStringLiteral(": ") +
                  destino.errorString());
}

QString textoDoErroZip(const std::exception& e) {
  if (const auto* b = dynamic_cast<const EDatabaseError*>(&e)) return b->Message();
  if (const auto* k = dynamic_cast<const EKvErro*>(&e)) return k->mensagem();
  return QString::fromUtf8(e.what());
}

}  // namespace

ResultadoZip FazBackupZip(TZConnection& Conexao, const QStringList& Tabelas, const QString& Pasta,
                          const QString& PastaTrabalho, bool Reparar, const AcompanhaZip& Acompanha) {
  ResultadoZip r;
  QDir().mkpath(Pasta);
  QDir().mkpath(PastaTrabalho);
  for (int i = 0; i < Tabelas.size(); ++i) {
    const QString& tabela = Tabelas[i];
    if (Acompanha.Tabela) Acompanha.Tabela(i, tabela);
    try {
      QString problema;
      if (Reparar) {
        if (Acompanha.Verificando) Acompanha.Verificando(tabela);
        const QString achado = VerificaTabela(Conexao, tabela);
        if (!achado.isEmpty()) {
          problema = ReparaTabela(Conexao, tabela);
          GravaLog(problema.isEmpty() ? QStringLiteral("Tabela reparada") : QStringLiteral("Tabela danificada"),
                   tabela + QStringLiteral(": ") + achado +
                       (problema.isEmpty() ? QString() : QStringLiteral(" (depois do reparo: ") + problema + u')'));
        }
      }
      copiaTabelaZip(Conexao, tabela, Pasta, PastaTrabalho);
      // A table the repair could not mend is copied all the same, and named.
      if (!problema.isEmpty()) r.Falhas << tabela + QStringLiteral(": verificação: ") + problema;
    } catch (const std::exception& e) {
      r.Falhas << tabela + QStringLiteral(": ") + textoDoErroZip(e);
    }
  }
  return r;
}

namespace {

QString qualificadoZip(const TZConnection& Conexao, const QString& Tabela) {
  return IdentificadorSql(Conexao.Database()) + u'.' + IdentificadorSql(Tabela);
}

// A month's activity log ("lg" + mm + yyyy) the database lacks: the start-up
// makes only the current month's, so a backup brought to a new installation, or
// to one whose older months were dropped, holds months the database has not. Its
// structure is the program's own, so it comes back as every other table does.
bool logDoMesAusente(TZConnection& Conexao, const QString& Tabela) {
  static const QRegularExpression log(QStringLiteral("^lg(0[1-9]|1[0-2])[0-9]{4}$"));
  if (!log.match(Tabela).hasMatch()) return false;
  bool existe = false;
  // The name is "lg" and digits only: it travels in the statement as it is.
  PercorreSelect(Conexao,
                 QStringLiteral("show tables from ") + IdentificadorSql(Conexao.Database()) +
                     QStringLiteral(" like '") + Tabela + u'\'',
                 {}, [&](const LinhaLida&) { existe = true; });
  return !existe;
}

// Drops the copies of a restore on each connection (the loaded ones, or the old rows).
void apagaCopiasZip(const QList<GrupoZip>& Grupos, const QString& Prefixo) {
  for (const GrupoZip& g : Grupos)
    for (const QString& t : g.Tabelas)
      g.Conexao->ExecuteDirect(QStringLiteral("drop table if exists ") + qualificadoZip(*g.Conexao, Prefixo + t));
}

}  // namespace

ResultadoZip RestauraZip(const QList<GrupoZip>& Grupos, const QString& Pasta, const AcompanhaZip& Acompanha) {
  ResultadoZip r;
  // The tables the backup holds; a missing zip names its table and leaves it.
  QList<GrupoZip> presentes;
  int indice = 0;
  for (const GrupoZip& g : Grupos) {
    GrupoZip p{g.Conexao, {}};
    for (const QString& t : g.Tabelas) {
      const QString zip = QDir(Pasta).filePath(ZipDaTabela(t));
      if (QFileInfo::exists(zip)) p.Tabelas << t;
      else r.Falhas << t + QStringLiteral(": Atenção: ") + zip + QStringLiteral(" não encontrado, não Restaurado.");
    }
    if (!p.Tabelas.isEmpty()) presentes << p;
  }
  if (presentes.isEmpty()) return r;
  QList<TZConnection*> conexoes;
  for (const GrupoZip& g : presentes) conexoes << g.Conexao;
  const kv::backupscript::TravaRestauracao trava(conexoes);
  if (!trava.Tomada()) {
    r.Falhas.prepend(kv::backupscript::MensagemRestauracaoEmAndamento());
    return r;
  }

  // Each table into its copy; the tables themselves untouched.
  const QString carga = kv::backupscript::TabelaCarga(QString());
  const QString antiga = kv::backupscript::TabelaAntiga(QString());
  QStringList falhas;
  for (const GrupoZip& g : presentes)
    for (const QString& t : g.Tabelas) {
      // Outside the catch below: a caller that stops the run here stops it as a
      // kill would, the copies left behind.
      if (Acompanha.Tabela) Acompanha.Tabela(indice++, t);
      try {
        TZConnection& c = *g.Conexao;
        c.ExecuteDirect(QStringLiteral("drop table if exists ") + qualificadoZip(c, carga + t));
        // The columns the backup's are matched against: the table's, or those
        // of the program's log when the database lacks that month's.
        const bool logAusente = logDoMesAusente(c, t);
        if (logAusente)
          c.ExecuteDirect(ComandoCriaTabelaLog(qualificadoZip(c, carga + t)));
        else
          c.ExecuteDirect(QStringLiteral("create table ") + qualificadoZip(c, carga + t) + QStringLiteral(" like ") +
                          qualificadoZip(c, t));
        const std::unique_ptr<QIODevice> membro = AbreMembroUnicoZip(QDir(Pasta).filePath(ZipDaTabela(t)), MembroDaTabela(t));
        QStringList fora;
        arquivotabela::CarregaCopiaTabela(c, logAusente ? carga + t : t, carga + t, *membro,
                                          arquivotabela::ColunaSemLugar::RecusaComValor, &fora);
        for (const QString& f : fora)
          r.Avisos << t + QStringLiteral(": a coluna [") + f +
                          QStringLiteral("] do backup não existe na tabela; vinha vazia em todas as linhas e ficou de "
                                         "fora");
      } catch (const std::exception& e) {
        falhas << t + QStringLiteral(": ") + textoDoErroZip(e);
      }
    }
  if (!falhas.isEmpty()) {
    r.Falhas = falhas + r.Falhas;
    try {
      apagaCopiasZip(presentes, carga);
    } catch (const std::exception& e) {
      r.Falhas << QStringLiteral("cópias da restauração: ") + textoDoErroZip(e);
    }
    return r;
  }
  if (Acompanha.Etapa) Acompanha.Etapa(QStringLiteral("carregada"));

  // One swap per server: every table and its copy change places at once.
  QList<QList<const GrupoZip*>> servidores;
  for (const GrupoZip& g : presentes) {
    bool posto = false;
    for (auto& s : servidores)
      if (kv::backupscript::MesmoServidor(*s.first()->Conexao, *g.Conexao)) {
        s << &g;
        posto = true;
        break;
      }
    if (!posto) servidores << QList<const GrupoZip*>{&g};
  }
  // The tables the database lacked (a month's log), made empty for the swap:
  // a swap given up drops them again, so that nothing stays of the restore.
  QList<QPair<TZConnection*, QString>> criadas;
  // A server's tables and their copies change places (Desfaz: back again).
  const auto troca = [&](const QList<const GrupoZip*>& Servidor, bool Desfaz) {
    QString pares;
    for (const GrupoZip* g : Servidor)
      for (const QString& t : g->Tabelas) {
        const QString atual = qualificadoZip(*g->Conexao, t), velha = qualificadoZip(*g->Conexao, antiga + t),
                      nova = qualificadoZip(*g->Conexao, carga + t);
        if (!Desfaz) {
          // A table the database lacks (a month's log) is made empty first, so
          // that one rename serves.
          if (logDoMesAusente(*g->Conexao, t)) {
            g->Conexao->ExecuteDirect(QStringLiteral("create table if not exists ") + atual +
                                      QStringLiteral(" like ") + nova);
            criadas.append({g->Conexao, atual});
          }
          g->Conexao->ExecuteDirect(QStringLiteral("drop table if exists ") + velha);
        }
        pares += (pares.isEmpty() ? QString() : QStringLiteral(", ")) +
                 (Desfaz ? atual + QStringLiteral(" to ") + nova + QStringLiteral(", ") + velha + QStringLiteral(" to ") +
                               atual
                         : atual + QStringLiteral(" to ") + velha + QStringLiteral(", ") + nova + QStringLiteral(" to ") +
                               atual);
      }
    Servidor.first()->Conexao->ExecuteDirect(QStringLiteral("rename table ") + pares);
  };
  qsizetype trocados = 0;
  try {
    for (; trocados < servidores.size(); ++trocados) troca(servidores[trocados], false);
  } catch (const std::exception& e) {
    r.Falhas.prepend(QStringLiteral("troca das tabelas: ") + textoDoErroZip(e));
    // The servers already swapped are put back: no table of the backup stays
    // restored beside the others left as they were.
    try {
      while (trocados > 0) troca(servidores[--trocados], true);
      // Every table back where it was: those made for the swap are empty again.
      for (const auto& [conexao, tabela] : criadas)
        conexao->ExecuteDirect(QStringLiteral("drop table if exists ") + tabela);
    } catch (const std::exception& d) {
      r.Trocadas = true;
      r.Falhas << QStringLiteral("volta das tabelas já trocadas: ") + textoDoErroZip(d);
    }
    try {
      apagaCopiasZip(presentes, carga);
    } catch (const std::exception&) {
      // Left for the next start, which drops them.
    }
    return r;
  }
  r.Trocadas = true;
  for (const GrupoZip& g : presentes) kv::backupscript::MarcaFechamentosRestaurados(g.Conexao, g.Tabelas);
  if (Acompanha.Etapa) Acompanha.Etapa(QStringLiteral("trocada"));
  try {
    apagaCopiasZip(presentes, antiga);
  } catch (const std::exception&) {
    // Left for the next start, which drops them.
  }
  // The first reads after the restore use the restored tables' indexes.
  for (const GrupoZip& g : presentes) AtualizaEstatisticas(*g.Conexao, g.Tabelas);
  return r;
}

ResultadoZip RestauraZip(TZConnection& Conexao, const QStringList& Tabelas, const QString& Pasta,
                         const AcompanhaZip& Acompanha) {
  return RestauraZip(QList<GrupoZip>{{&Conexao, Tabelas}}, Pasta, Acompanha);
}

}  // namespace kv::backupzip
