#include "maintenance/BackScpRegras.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <memory>

#include "platform/KvBancoConexao.h"

namespace kv::backupscript {

namespace {

struct FerramentasScript {
  QString Dump = QStringLiteral("mariadb-dump");
  QString Cliente = QStringLiteral("mariadb");
};
FerramentasScript& ferramentasScript() {
  static FerramentasScript f;
  return f;
}

// A value of the option file: quoted, with its backslashes and quotes escaped.
QByteArray valorOpcaoScript(const QString& v) {
  QString s = v;
  s.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
  return '"' + s.toUtf8() + '"';
}

// The option file of one run: 0600 from its creation, removed with the value.
std::unique_ptr<QTemporaryFile> criaOpcoesScript(const AcessoServidor& Acesso, QString* Erro) {
  auto f = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/kelvor-cliente-XXXXXX.cnf"));
  if (!f->open()) {
    *Erro = f->errorString();
    return nullptr;
  }
  f->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  f->write(TextoOpcoesCliente(Acesso));
  f->flush();
  return f;
}

QString erroDoProcessoScript(QProcess& p) {
  const QString erro = QString::fromUtf8(p.readAllStandardError()).trimmed();
  if (p.exitStatus() != QProcess::NormalExit) return erro.isEmpty() ? p.errorString() : erro;
  return erro.isEmpty() ? QStringLiteral("código de saída %1").arg(p.exitCode()) : erro;
}

}  // namespace

void DefineFerramentas(const QString& Dump, const QString& Cliente) {
  ferramentasScript().Dump = Dump.isEmpty() ? QStringLiteral("mariadb-dump") : Dump;
  ferramentasScript().Cliente = Cliente.isEmpty() ? QStringLiteral("mariadb") : Cliente;
}

AcessoServidor AcessoDaConexao(const TZConnection& c) {
  AcessoServidor a;
  a.Host = c.HostName().trimmed().isEmpty() ? QStringLiteral("localhost") : c.HostName().trimmed();
  a.Porta = c.Port();
  a.Usuario = c.User();
  a.Senha = c.Password();
  a.Banco = c.Database();
  return a;
}

QByteArray TextoOpcoesCliente(const AcessoServidor& a) {
  QByteArray t = "[client]\nhost=" + valorOpcaoScript(a.Host) + '\n';
  if (a.Porta > 0) t += "port=" + QByteArray::number(a.Porta) + '\n';
  // A named host other than localhost is reached over TCP; localhost by its socket.
  if (a.Host != u"localhost") t += "protocol=tcp\n";
  t += "user=" + valorOpcaoScript(a.Usuario) + '\n';
  t += "password=" + valorOpcaoScript(a.Senha) + '\n';
  return t;
}

QStringList ArgumentosDump(const QString& ArquivoOpcoes, const QString& Banco, const QString& Tabela,
                           const QString& Pasta) {
  return {QStringLiteral("--defaults-extra-file=") + ArquivoOpcoes,
          QStringLiteral("--compress"),
          QStringLiteral("--complete-insert"),
          QStringLiteral("--single-transaction"),
          QStringLiteral("--result-file=") + QDir(Pasta).filePath(Tabela + QStringLiteral(".sql")),
          QStringLiteral("--"),
          Banco,
          Tabela};
}

QStringList ArgumentosCliente(const QString& ArquivoOpcoes, const QString& Banco) {
  return {QStringLiteral("--defaults-extra-file=") + ArquivoOpcoes, QStringLiteral("--unbuffered"),
          QStringLiteral("--database=") + Banco};
}

QString PastaDoDia(const QDate& Dia) { return Dia.toString(QStringLiteral("yyyyMMdd")); }

QString MensagemFaltaFerramenta(const QString& Usuario, const QString& Ferramenta) {
  return QStringLiteral("  ") + Usuario + QStringLiteral(", não encontrei o programa [ ") + Ferramenta +
         QStringLiteral(" ] sem ele não será possível fazer o backup nem a restauração. Peça ao suporte que "
                        "instale o pacote mariadb-client deste computador.");
}

namespace {

ResultadoScript rodaScript(bool Backup, const AcessoServidor& Acesso, const QStringList& Tabelas,
                           const QString& Pasta, const AcompanhaScript& Acompanha) {
  ResultadoScript r;
  const QString programa = Backup ? ferramentasScript().Dump : ferramentasScript().Cliente;
  if (QStandardPaths::findExecutable(programa).isEmpty() && !QFileInfo(programa).isExecutable()) {
    r.FaltaFerramenta = programa;
    return r;
  }
  QString erro;
  const std::unique_ptr<QTemporaryFile> opcoes = criaOpcoesScript(Acesso, &erro);
  if (!opcoes) {
    r.Falhas << QStringLiteral("opções do cliente: ") + erro;
    return r;
  }
  for (int i = 0; i < Tabelas.size(); ++i) {
    const QString& tabela = Tabelas[i];
    if (Acompanha.Tabela) Acompanha.Tabela(i, tabela);
    const QString script = QDir(Pasta).filePath(tabela + QStringLiteral(".sql"));
    QProcess p;
    if (Backup) {
      p.setProgram(programa);
      p.setArguments(ArgumentosDump(opcoes->fileName(), Acesso.Banco, tabela, Pasta));
    } else {
      if (!QFileInfo::exists(script)) {
        r.Falhas << tabela + QStringLiteral(": o arquivo ") + script + QStringLiteral(" não existe");
        continue;
      }
      p.setProgram(programa);
      p.setArguments(ArgumentosCliente(opcoes->fileName(), Acesso.Banco));
      p.setStandardInputFile(script);
    }
    p.start();
    if (!p.waitForStarted(30000)) {
      r.Falhas << tabela + QStringLiteral(": ") + p.errorString();
      continue;
    }
    if (Acompanha.Processo) Acompanha.Processo(p.processId(), opcoes->fileName());
    p.waitForFinished(-1);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
      r.Falhas << tabela + QStringLiteral(": ") + erroDoProcessoScript(p);
      if (Backup) QFile::remove(script);  // a half-written script is no backup
    }
  }
  return r;
}

}  // namespace

ResultadoScript FazBackupScript(const AcessoServidor& Acesso, const QStringList& Tabelas, const QString& Pasta,
                                const AcompanhaScript& Acompanha) {
  QDir().mkpath(Pasta);
  return rodaScript(true, Acesso, Tabelas, Pasta, Acompanha);
}

ResultadoScript RestauraScript(const AcessoServidor& Acesso, const QStringList& Tabelas, const QString& Pasta,
                               const AcompanhaScript& Acompanha) {
  return rodaScript(false, Acesso, Tabelas, Pasta, Acompanha);
}

}  // namespace kv::backupscript

namespace kv::backupscript {

bool LeLinhaCatalogo(const QString& Linha, LinhaCatalogo* r) {
  const qsizetype a = Linha.indexOf(u'('), f = Linha.indexOf(u')', a + 1);
  const qsizetype ta = Linha.indexOf(u'[', f + 1), tf = Linha.indexOf(u']', ta + 1);
  const qsizetype arroba = Linha.indexOf(u'@', tf + 1);
  if (a < 0 || f < 0 || ta < 0 || tf < 0) return false;
  r->Descricao = Linha.mid(a + 1, f - a - 1).trimmed();
  r->Tabela = Linha.mid(ta + 1, tf - ta - 1).trimmed().toLower();
  r->Local = arroba >= 0 && Linha.mid(arroba + 1, 1).compare(u"L", Qt::CaseInsensitive) == 0;
  return r->Tabela.size() > 0;
}

QString LinhaCatalogoLog(int Mes, int Ano) {
  const QString mes = QStringLiteral("%1").arg(Mes, 2, 10, QChar(u'0'));
  const QString ano = QStringLiteral("%1").arg(Ano, 4, 10, QChar(u'0'));
  return QStringLiteral("(Ger - Log de Atividades Mês/Ano ") + mes + u'/' + ano + QStringLiteral(")   [lg") + mes +
         ano + QStringLiteral("]      @R  <C>");
}

QStringList TabelasLogRecentes(const QDate& Hoje, int Passos) {
  QStringList r;
  for (int i = 0; i < Passos; ++i) {
    const QDate d = Hoje.addDays(-31 * i);
    const QString t = QStringLiteral("lg%1%2").arg(d.month(), 2, 10, QChar(u'0')).arg(d.year(), 4, 10, QChar(u'0'));
    if (!r.contains(t)) r << t;
  }
  return r;
}

bool MaquinaDeBackup(const QString& MicroBackupRede, const QString& Identidade) {
  return MicroBackupRede.trimmed().isEmpty() ||
         (!Identidade.trimmed().isEmpty() && MicroBackupRede.contains(Identidade.trimmed()));
}

QList<LinhaCatalogo> ListaDoBackup(const QStringList& Catalogo, bool Estacao, bool MaquinaBackup,
                                   const std::function<bool(const LinhaCatalogo&)>& Existe) {
  QList<LinhaCatalogo> r;
  for (const QString& linha : Catalogo) {
    LinhaCatalogo l;
    if (!LeLinhaCatalogo(linha, &l)) continue;
    if (Estacao && !l.Local && !MaquinaBackup) continue;
    if (Existe && !Existe(l)) continue;
    r << l;
  }
  return r;
}

}  // namespace kv::backupscript
