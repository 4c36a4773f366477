#include "platform/KvBancoErro.h"

#include <QRegularExpression>

namespace {

// System error number that the client library appends to connect failures as " (n)".
int errnoDoTexto(const QString& texto) {
  static const QRegularExpression re(QStringLiteral("\\((\\d+)\\)\\s*$"));
  const auto m = re.match(texto);
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString semErrnoFinal(const QString& texto) {
  static const QRegularExpression re(QStringLiteral("\\s*\\(\\d+\\)\\s*$"));
  QString t = texto;
  t.remove(re);
  return t;
}

// The column a refused value was meant for, as the server names it: 'col', or
// `db`.`table`.`col` (the table is kept, the database dropped).
QString colunaRecusada(const QString& texto) {
  static const QRegularExpression completa(QStringLiteral("column `[^`]*`\\.`([^`]*)`\\.`([^`]*)`"));
  static const QRegularExpression simples(QStringLiteral("(?:column|Column|Field) '([^']*)'"));
  if (const auto m = completa.match(texto); m.hasMatch()) return m.captured(2) + QStringLiteral(" (tabela ") + m.captured(1) + u')';
  if (const auto m = simples.match(texto); m.hasMatch()) return m.captured(1);
  return QString();
}

// The value the server refused, as quoted in its text ("Incorrect integer value: 'abc' ...");
// false when the server quotes none.
bool valorRecusado(const QString& texto, QString* valor) {
  static const QRegularExpression re(QStringLiteral("value: '((?:[^']|'')*)' for"));
  const auto m = re.match(texto);
  if (m.hasMatch()) *valor = m.captured(1);
  return m.hasMatch();
}

// The strict session's refusals of a value, in words a user reads: which field and
// why; nothing of the statement was written. Empty for any other error.
QString textoValorRecusado(int code, const QString& texto) {
  const QString coluna = colunaRecusada(texto);
  if (coluna.isEmpty()) return QString();
  const QString campo = QStringLiteral("O campo [") + coluna + QStringLiteral("] ");
  const QString fim = QStringLiteral(": nada foi gravado");
  switch (code) {
    case 1264:  // out of range
      return campo + QStringLiteral("recebeu um valor fora do limite que ele guarda") + fim;
    case 1406:  // data too long
      return campo + QStringLiteral("recebeu um texto mais longo do que ele guarda, encurte o texto") + fim;
    case 1265:  // data truncated (a value the column cannot hold whole)
      return campo + QStringLiteral("recebeu um valor que ele não guarda por inteiro") + fim;
    case 1366:    // incorrect value for the column's type
    case 1292: {  // incorrect date or number
      QString v;
      if (!valorRecusado(texto, &v)) return campo + QStringLiteral("recebeu um valor que não é do seu tipo") + fim;
      if (v.trimmed().isEmpty()) return campo + QStringLiteral("não aceita um valor vazio") + fim;
      return campo + QStringLiteral("não aceita o valor \"") + v + QStringLiteral("\"") + fim;
    }
    case 1048:  // column cannot be null
    case 1364:  // no default value
      return campo + QStringLiteral("precisa ser preenchido") + fim;
    default:
      return QString();
  }
}

}  // namespace

EDatabaseError EDatabaseError::fromServer(int code, const QString& serverText, int osErrno) {
  const QString texto = serverText.trimmed();
  switch (code) {
    case 2006:  // server has gone away
    case 2013:  // lost connection during query
    case 2055:  // lost connection at ... system error
    case 1927:  // connection was killed
    case 4031:  // disconnected by the server for inactivity
      return EDatabaseError(TDatabaseErrorKind::ConnectionLost, code,
                            QStringLiteral("Lost connection to MySQL server (%1): %2").arg(code).arg(texto));
    case 2002:    // can't connect through socket / to local server
    case 2003: {  // can't connect to server on host
      const int sys = osErrno ? osErrno : errnoDoTexto(texto);
      const QString base = semErrnoFinal(texto);
      if (sys == 101 || sys == 113)  // network / host unreachable
        return EDatabaseError(TDatabaseErrorKind::NetworkUnreachable, code, base + QStringLiteral(" (10051)"));
      if (sys == 110)  // timed out
        return EDatabaseError(TDatabaseErrorKind::NetworkUnreachable, code, base + QStringLiteral(" (10060)"));
      // refused, in progress (non-blocking connect refused), or no socket file
      return EDatabaseError(TDatabaseErrorKind::ConnectionRefused, code, base + QStringLiteral(" (10061)"));
    }
    case 1146:  // table doesn't exist
      return EDatabaseError(
          TDatabaseErrorKind::TableMissing, code,
          texto.contains(QLatin1String("doesn't exist")) ? texto : texto + QStringLiteral(" (table doesn't exist)"));
    case 144:
    case 145:
    case 1194:
    case 1195:
      return EDatabaseError(
          TDatabaseErrorKind::TableCrashed, code,
          texto.contains(QLatin1String("crashed")) ? texto : texto + QStringLiteral(" (table is crashed)"));
    case 1054:
      return EDatabaseError(
          TDatabaseErrorKind::UnknownColumn, code,
          texto.contains(QLatin1String("Unknown column")) ? texto : QStringLiteral("Unknown column: ") + texto);
    case 1065:  // query was empty
      return EDatabaseError(TDatabaseErrorKind::EmptyQuery, code, QStringLiteral("Query is empty"));
    case 1264:
    case 1406:
    case 1265:
    case 1366:
    case 1292:
    case 1048:
    case 1364:
      if (const QString t = textoValorRecusado(code, texto); !t.isEmpty())
        return EDatabaseError(TDatabaseErrorKind::Other, code, t);
      break;
    default:
      break;
  }
  return EDatabaseError(TDatabaseErrorKind::Other, code, texto);
}
