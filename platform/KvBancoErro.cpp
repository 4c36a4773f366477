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
    default:
      break;
  }
  return EDatabaseError(TDatabaseErrorKind::Other, code, texto);
}
