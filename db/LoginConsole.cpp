#include "db/LoginConsole.h"

#include <QCryptographicHash>

#include "common/core/KvCifra.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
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

QString GaranteLoginConsole(TZConnection* Conexao, QString* Senha, bool* FaltaDireito) {
  if (FaltaDireito) *FaltaDireito = false;
  if (!Conexao || Conexao->Database().trimmed().isEmpty()) return QStringLiteral("sem banco de dados");
  const QString usuario = NomeLoginConsole(Conexao->Database());
  try {
    // Earlier versions kept the password in a table of the shop's database,
    // where the console's own login could delete or block it. Its removal
    // waits a moment at most (a console may hold the table locked) and the
    // login is made whether it went or not: nothing reads the table.
    try {
      Conexao->ExecuteDirect(
          QStringLiteral("set statement lock_wait_timeout=2 for drop table if exists loginconsole"));
    } catch (const EDatabaseError&) {
    }
    // A new password each time, kept nowhere but in the memory of the console
    // that asked for it: nothing the console runs can take it away.
    const QString senha = QString::fromLatin1(ChaveAleatoria().toBase64(QByteArray::OmitTrailingEquals));
    const QString identificada =
        QStringLiteral(" identified with mysql_native_password as ") + Conexao->QuotedString(senhaNoServidor(senha));
    for (const QString& host : HostsConsole) {
      const QString quem = conta(Conexao, usuario, host);
      Conexao->ExecuteDirect(QStringLiteral("create user if not exists ") + quem + identificada);
      // A login that was there before (another copy of this database, a change
      // made by hand) takes the new password and only the rights below.
      Conexao->ExecuteDirect(QStringLiteral("alter user ") + quem + identificada);
      Conexao->ExecuteDirect(QStringLiteral("revoke all privileges, grant option from ") + quem);
      for (const QString& banco : BancosDoConsole(Conexao->Database()))
        Conexao->ExecuteDirect(QStringLiteral("grant ") + QLatin1String(DireitosConsole) + QStringLiteral(" on ") +
                               bancoNaConcessao(banco) + QStringLiteral(".* to ") + quem);
    }
    if (Senha) *Senha = senha;
  } catch (const EDatabaseError& e) {
    // Refused for a right: access denied to a database or table, a right the
    // statement needs (CREATE USER, GRANT OPTION), a user it may not create.
    static const QList<int> direitos{1044, 1045, 1142, 1143, 1227, 1370, 1410};
    if (FaltaDireito) *FaltaDireito = direitos.contains(e.code());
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

}  // namespace kv::consolesql
