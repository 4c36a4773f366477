#include "platform/KvBancoFormato.h"

#include <QStringList>
#include <cmath>

namespace kvbanco {

namespace {
const QDate kBase(1899, 12, 30);
constexpr double kMsDia = 86400000.0;

const char* const kDiasCurtos[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
const char* const kDiasLongos[] = {"domingo", "segunda-feira", "terça-feira", "quarta-feira",
                                   "quinta-feira", "sexta-feira", "sábado"};
const char* const kMesesCurtos[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                    "jul", "ago", "set", "out", "nov", "dez"};
const char* const kMesesLongos[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho",
                                    "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"};

QString agrupaMilhar(const QString& inteiro) {
  QString r;
  const qsizetype n = inteiro.size();
  for (qsizetype i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) r += u'.';
    r += inteiro[i];
  }
  return r;
}

// Splits at ';' outside quotes.
QStringList secoes(const QString& m) {
  QStringList r;
  QString atual;
  QChar aspas;
  for (QChar c : m) {
    if (!aspas.isNull()) {
      atual += c;
      if (c == aspas) aspas = QChar();
    } else if (c == u'\'' || c == u'"') {
      aspas = c;
      atual += c;
    } else if (c == u';') {
      r << atual;
      atual.clear();
    } else {
      atual += c;
    }
  }
  r << atual;
  return r;
}

QString semAspas(const QString& s) {
  QString r;
  QChar aspas;
  for (QChar c : s) {
    if (!aspas.isNull()) {
      if (c == aspas) aspas = QChar();
      else r += c;
    } else if (c == u'\'' || c == u'"') {
      aspas = c;
    } else {
      r += c;
    }
  }
  return r;
}

QString formataSecao(const QString& sec, double v, bool comSinal) {
  // Locate the numeric part: the first to the last placeholder outside quotes.
  qsizetype ini = -1, fim = -1;
  QChar aspas;
  for (qsizetype i = 0; i < sec.size(); ++i) {
    const QChar c = sec[i];
    if (!aspas.isNull()) {
      if (c == aspas) aspas = QChar();
      continue;
    }
    if (c == u'\'' || c == u'"') {
      aspas = c;
      continue;
    }
    if (c == u'0' || c == u'#' || c == u'.' || c == u',') {
      if (ini < 0) ini = i;
      fim = i;
    }
  }
  if (ini < 0) return semAspas(sec);
  const QString antes = semAspas(sec.left(ini)), depois = semAspas(sec.mid(fim + 1));
  const QString num = sec.mid(ini, fim - ini + 1);
  const qsizetype ponto = num.indexOf(u'.');
  const QString parteInt = ponto < 0 ? num : num.left(ponto);
  const QString parteDec = ponto < 0 ? QString() : num.mid(ponto + 1);
  const bool milhar = parteInt.contains(u',');
  const int minInt = static_cast<int>(parteInt.count(u'0'));
  const int minDec = static_cast<int>(parteDec.count(u'0'));
  const int maxDec = minDec + static_cast<int>(parteDec.count(u'#'));

  const double a = std::fabs(v);
  QString txt = QString::number(a, 'f', maxDec);
  QString inteiro = txt, dec;
  if (const qsizetype p = txt.indexOf(u'.'); p >= 0) {
    inteiro = txt.left(p);
    dec = txt.mid(p + 1);
  }
  while (dec.size() > minDec && dec.endsWith(u'0')) dec.chop(1);
  if (inteiro == QLatin1String("0") && minInt == 0) inteiro.clear();
  while (inteiro.size() < minInt) inteiro.prepend(u'0');
  if (milhar) inteiro = agrupaMilhar(inteiro);
  QString r = inteiro;
  if (!dec.isEmpty()) r += u',' + dec;
  if (r.isEmpty()) r = QStringLiteral("0");
  bool zero = true;
  for (QChar c : r)
    if (c.isDigit() && c != u'0') zero = false;
  const QString sinal = (comSinal && v < 0 && !zero) ? QStringLiteral("-") : QString();
  return sinal + antes + r + depois;
}


}  // namespace

TDateTime paraTDateTime(const QDate& d, const QTime& t) {
  if (!d.isValid()) return 0;
  const double dias = static_cast<double>(kBase.daysTo(d));
  const double frac = t.isValid() ? t.msecsSinceStartOfDay() / kMsDia : 0.0;
  return dias >= 0 ? dias + frac : dias - frac;
}

TDateTime paraTDateTime(const QDateTime& dt) { return paraTDateTime(dt.date(), dt.time()); }

QDateTime deTDateTime(TDateTime v) {
  double dias = std::trunc(v);
  double frac = std::fabs(v - dias);
  qint64 ms = std::llround(frac * kMsDia);
  if (ms >= 86400000) {
    ms -= 86400000;
    dias += v >= 0 ? 1 : -1;
  }
  return QDateTime(kBase.addDays(static_cast<qint64>(dias)), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)),
                   Qt::UTC);
}

QString textoDeReal(double v) {
  if (std::isnan(v)) return QStringLiteral("NAN");
  if (std::isinf(v)) return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  QString s = QString::number(v, 'g', 15);
  if (s.contains(u'e')) {
    s.replace(QLatin1String("e+"), QLatin1String("E+"));
    s.replace(QLatin1String("e-"), QLatin1String("E-"));
  }
  s.replace(u'.', u',');
  return s;
}

QString formataReal(const QString& mascara, double v) {
  if (mascara.isEmpty()) return textoDeReal(v);
  const QStringList s = secoes(mascara);
  if (v < 0 && s.size() >= 2 && !s[1].isEmpty()) return formataSecao(s[1], v, false);
  if (v == 0 && s.size() >= 3 && !s[2].isEmpty()) return formataSecao(s[2], v, false);
  return formataSecao(s[0], v, true);
}

QString formataDataHora(const QString& m, const QDateTime& dt) {
  const QDate d = dt.date();
  const QTime t = dt.time();
  QString r;
  const qsizetype n = m.size();
  bool ultimoFoiHora = false;
  auto conta = [&](qsizetype i, QChar c) {
    qsizetype k = i;
    while (k < n && m[k].toLower() == c) ++k;
    return static_cast<int>(k - i);
  };
  for (qsizetype i = 0; i < n;) {
    const QChar c = m[i];
    const QChar lc = c.toLower();
    if (c == u'\'' || c == u'"') {
      const qsizetype f = m.indexOf(c, i + 1);
      r += m.mid(i + 1, (f < 0 ? n : f) - i - 1);
      i = f < 0 ? n : f + 1;
      continue;
    }
    if (lc == u'd') {
      const int k = conta(i, u'd');
      if (k == 1) r += QString::number(d.day());
      else if (k == 2) r += QStringLiteral("%1").arg(d.day(), 2, 10, QChar(u'0'));
      else if (k == 3) r += QString::fromUtf8(kDiasCurtos[d.dayOfWeek() % 7]);
      else if (k == 4) r += QString::fromUtf8(kDiasLongos[d.dayOfWeek() % 7]);
      else if (k == 5) r += textoDeData(d);
      else r += formataDataHora(QStringLiteral("d 'de' mmmm 'de' yyyy"), dt);
      i += k;
      ultimoFoiHora = false;
      continue;
    }
    if (lc == u'm') {
      const int k = conta(i, u'm');
      if (ultimoFoiHora && k <= 2) {
        r += k == 1 ? QString::number(t.minute()) : QStringLiteral("%1").arg(t.minute(), 2, 10, QChar(u'0'));
      } else if (k == 1) r += QString::number(d.month());
      else if (k == 2) r += QStringLiteral("%1").arg(d.month(), 2, 10, QChar(u'0'));
      else if (k == 3) r += QString::fromUtf8(kMesesCurtos[d.month() - 1]);
      else r += QString::fromUtf8(kMesesLongos[d.month() - 1]);
      i += k;
      ultimoFoiHora = false;
      continue;
    }
    if (lc == u'y') {
      const int k = conta(i, u'y');
      r += k <= 2 ? QStringLiteral("%1").arg(d.year() % 100, 2, 10, QChar(u'0'))
                  : QStringLiteral("%1").arg(d.year(), 4, 10, QChar(u'0'));
      i += k;
      continue;
    }
    if (lc == u'h' || lc == u'n' || lc == u's') {
      const int k = conta(i, lc);
      const int val = lc == u'h' ? t.hour() : lc == u'n' ? t.minute() : t.second();
      r += k == 1 ? QString::number(val) : QStringLiteral("%1").arg(val, 2, 10, QChar(u'0'));
      i += k;
      ultimoFoiHora = lc == u'h';
      continue;
    }
    if (lc == u'z') {
      const int k = conta(i, u'z');
      r += k >= 3 ? QStringLiteral("%1").arg(t.msec(), 3, 10, QChar(u'0')) : QString::number(t.msec());
      i += k;
      continue;
    }
    if (lc == u'c' && conta(i, u'c') == 1) {
      r += textoDeDataHora(dt);
      ++i;
      continue;
    }
    r += c;
    ++i;
  }
  return r;
}

QString textoDeData(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
QString textoDeHora(const QTime& t) { return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : QString(); }
QString textoDeDataHora(const QDateTime& dt) {
  if (!dt.isValid()) return {};
  const QTime t = dt.time();
  if (t == QTime(0, 0)) return textoDeData(dt.date());
  return textoDeData(dt.date()) + u' ' + textoDeHora(t);
}

bool semDigitos(const QString& texto) {
  for (QChar c : texto)
    if (c.isLetterOrNumber()) return false;
  return true;
}

bool leReal(const QString& texto, double& v) {
  QString s = texto.trimmed();
  if (s.isEmpty()) return false;
  s.remove(QLatin1String("R$"));
  s = s.trimmed();
  if (s.contains(u',')) {
    s.remove(u'.');
    s.replace(u',', u'.');
  }
  bool ok = false;
  v = s.toDouble(&ok);
  return ok;
}

bool leInteiro(const QString& texto, qint64& v) {
  const QString s = texto.trimmed();
  bool ok = false;
  v = s.toLongLong(&ok);
  return ok;
}

bool leData(const QString& texto, QDate& d) {
  const QString s = texto.trimmed();
  if (s.isEmpty()) return false;
  static const QString sep = QStringLiteral("/-.");
  QStringList p;
  QString atual;
  for (QChar c : s) {
    if (sep.contains(c)) {
      p << atual;
      atual.clear();
    } else if (c.isDigit()) {
      atual += c;
    } else {
      return false;
    }
  }
  p << atual;
  if (p.size() != 3) return false;
  for (const QString& x : p)
    if (x.isEmpty()) return false;
  int dia, mes, ano;
  if (p[0].size() == 4) {
    ano = p[0].toInt();
    mes = p[1].toInt();
    dia = p[2].toInt();
  } else {
    dia = p[0].toInt();
    mes = p[1].toInt();
    ano = p[2].toInt();
    if (p[2].size() <= 2) ano += ano < 50 ? 2000 : 1900;
  }
  d = QDate(ano, mes, dia);
  return d.isValid();
}

bool leHora(const QString& texto, QTime& t) {
  const QStringList p = texto.trimmed().split(u':');
  if (p.size() < 2 || p.size() > 3) return false;
  int v[3] = {0, 0, 0};
  int ms = 0;
  for (int i = 0; i < p.size(); ++i) {
    QString x = p[i].trimmed();
    if (i == 2) {
      const qsizetype ponto = x.indexOf(u'.') >= 0 ? x.indexOf(u'.') : x.indexOf(u',');
      if (ponto >= 0) {
        ms = qRound(QString(QLatin1String("0.") + x.mid(ponto + 1)).toDouble() * 1000);
        x = x.left(ponto);
      }
    }
    bool ok = false;
    v[i] = x.toInt(&ok);
    if (!ok) return false;
  }
  t = QTime(v[0], v[1], v[2], ms);
  return t.isValid();
}

bool leDataHora(const QString& texto, QDateTime& dt) {
  const QString s = texto.trimmed();
  const qsizetype esp = s.indexOf(u' ');
  QDate d;
  QTime t(0, 0);
  if (esp < 0) {
    if (!leData(s, d)) return false;
  } else {
    if (!leData(s.left(esp), d) || !leHora(s.mid(esp + 1), t)) return false;
  }
  dt = QDateTime(d, t, Qt::UTC);
  return true;
}

}  // namespace kvbanco
