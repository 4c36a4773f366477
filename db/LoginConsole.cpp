#include "db/LoginConsole.h"

#include <QCryptographicHash>

#include "common/core/KvCifra.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/KvSigilo.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"

namespace kv::consolesql {

namespace {

// The server keeps login names of up to 80 characters.
constexpr qsizetype TamanhoMaximoLogin = 80;
const QString PrefixoLogin = QStringLiteral("kvsql_");

// The hosts the login is made for: any address, and this machine by its socket
// (where an anonymous local login would otherwise be taken first).
const QStringList HostsConsole{QStringLiteral("%"), QStringLiteral("localhost")};

const char* const DireitosConsole =
    "select, insert, update, delete, create, alter, drop, index, create temporary tables, lock tables";

// A database name in a grant: quoted as a name, its "_" and "%" (patterns in a
// grant's database name) taken as themselves.
QString bancoNaConcessao(const QString& Banco) {
  QString n = Banco;
  n.replace(u'`', QStringLiteral("``"));
  n.replace(u'\\', QStringLiteral("\\\\"));
  n.replace(u'_', QStringLiteral("\\_"));
  n.replace(u'%', QStringLiteral("\\%"));
  return u'`' + n + u'`';
}

QString conta(TZConnection* c, const QString& Usuario, const QString& Host) {
  return c->QuotedString(Usuario) + u'@' + c->QuotedString(Host);
}

// The password as the server keeps it for its native login ("*" and the hex of
// SHA-1 over SHA-1): the statements that make or change the login carry this
// alone, so the password itself never reaches the server's general or slow log,
// its binary log (a replica, a cluster's other nodes) or its process list.
QString senhaNoServidor(const QString& Senha) {
  const QByteArray uma = QCryptographicHash::hash(Senha.toUtf8(), QCryptographicHash::Sha1);
  return u'*' + QString::fromLatin1(QCryptographicHash::hash(uma, QCryptographicHash::Sha1).toHex().toUpper());
}

void criaTabelaSenhas(TZConnection* c) {
  c->ExecuteDirect(QStringLiteral(
      "create table if not exists loginconsole (usuario varchar(80) not null primary key, senha text not null) "
      "default charset=utf8mb4"));
}

QString senhaGuardada(TZConnection* c, const QString& Usuario) {
  TZQuery q(c);
  q.SQL.SetText(QStringLiteral("select senha from loginconsole where usuario=:u"));
  q.ParamByName(QStringLiteral("u"))->SetAsString(Usuario);
  q.Open();
  if (q.IsEmpty()) return QString();
  bool ok = false;
  const QString senha = LeSegredo(q.FieldByName(QStringLiteral("senha"))->AsString(), &ok);
  return ok ? senha : QString();
}

void guardaSenha(TZConnection* c, const QString& Usuario, const QString& Selada) {
  TZQuery q(c);
  q.SQL.SetText(QStringLiteral("replace into loginconsole (usuario, senha) values (:u, :s)"));
  q.ParamByName(QStringLiteral("u"))->SetAsString(Usuario);
  q.ParamByName(QStringLiteral("s"))->SetAsString(Selada);
  q.ExecSQL();
}

bool existeTabelaSenhas(TZConnection* c) {
  TZQuery q(c);
  q.SQL.SetText(QStringLiteral(
      "select count(*) as n from information_schema.tables where table_schema=database() and "
      "table_name='loginconsole'"));
  q.Open();
  return q.FieldByName(QStringLiteral("n"))->AsString() != u"0";
}

}  // namespace

QString NomeLoginConsole(const QString& Banco) {
  const QString nome = PrefixoLogin + Banco.trimmed().toLower();
  if (nome.size() <= TamanhoMaximoLogin) return nome;
  return PrefixoLogin +
         QString::fromLatin1(
             QCryptographicHash::hash(Banco.trimmed().toLower().toUtf8(), QCryptographicHash::Sha256).toHex().left(40));
}

QStringList BancosDoConsole(const QString& Banco) {
  return {Banco.trimmed(), Banco.trimmed() + QStringLiteral("tmp")};
}

QString GaranteLoginConsole(TZConnection* Conexao) {
  if (!Conexao || Conexao->Database().trimmed().isEmpty()) return QStringLiteral("sem banco de dados");
  const QString usuario = NomeLoginConsole(Conexao->Database());
  try {
    criaTabelaSenhas(Conexao);
    QString senha = senhaGuardada(Conexao, usuario);
    const bool nova = senha.isEmpty();
    if (nova) senha = QString::fromLatin1(ChaveAleatoria().toBase64(QByteArray::OmitTrailingEquals));
    // Sealed before the server takes it: a password that cannot be kept (no shop
    // key on this login) never becomes the login's.
    const QString selada = nova ? ProtegeSegredo(senha) : QString();
    const QString identificada =
        QStringLiteral(" identified with mysql_native_password as ") + Conexao->QuotedString(senhaNoServidor(senha));
    for (const QString& host : HostsConsole) {
      const QString quem = conta(Conexao, usuario, host);
      Conexao->ExecuteDirect(QStringLiteral("create user if not exists ") + quem + identificada);
      // A login that was there before (another copy of this database, a change
      // made by hand) takes the password kept here and only the rights below.
      Conexao->ExecuteDirect(QStringLiteral("alter user ") + quem + identificada);
      Conexao->ExecuteDirect(QStringLiteral("revoke all privileges, grant option from ") + quem);
      for (const QString& banco : BancosDoConsole(Conexao->Database()))
        Conexao->ExecuteDirect(QStringLiteral("grant ") + QLatin1String(DireitosConsole) + QStringLiteral(" on ") +
                               bancoNaConcessao(banco) + QStringLiteral(".* to ") + quem);
    }
    if (nova) guardaSenha(Conexao, usuario, selada);
  } catch (const EDatabaseError& e) {
    // Only the server's reason is kept: its quote of a statement (which may
    // carry the password's digest) is left out.
    QString motivo = e.Message();
    const qsizetype perto = motivo.indexOf(QLatin1String(" near '"));
    if (perto >= 0) motivo.truncate(perto);
    return motivo;
  } catch (const EKvErro& e) {
    return e.mensagem();
  }
  return QString();
}

AcessoConsole LeLoginConsole(TZConnection* Conexao) {
  AcessoConsole a;
  if (!Conexao || Conexao->Database().trimmed().isEmpty()) return a;
  try {
    if (!existeTabelaSenhas(Conexao)) return a;
    const QString usuario = NomeLoginConsole(Conexao->Database());
    a.Senha = senhaGuardada(Conexao, usuario);
    if (!a.Senha.isEmpty()) a.Usuario = usuario;
  } catch (const EDatabaseError&) {
    return {};
  } catch (const EKvErro&) {
    return {};
  }
  return a;
}

}  // namespace kv::consolesql
