#include "platform/KvFiscalUtil.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>

namespace kvfiscal {

QString Aparar(const QString& texto) {
  int i = 0, f = texto.size();
  while (i < f && texto.at(i).unicode() <= 32) ++i;
  while (f > i && texto.at(f - 1).unicode() <= 32) --f;
  return texto.mid(i, f - i);
}

QString SomenteDigitos(const QString& texto) {
  QString r;
  r.reserve(texto.size());
  for (QChar c : texto)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) r += c;
  return r;
}

bool SoDigitos(const QString& texto) {
  if (texto.isEmpty()) return false;
  for (QChar c : texto)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

QString PreencherEsquerda(const QString& texto, int tamanho, QChar caractere) {
  if (texto.size() >= tamanho) return texto.left(tamanho);
  return QString(tamanho - texto.size(), caractere) + texto;
}

QString PreencherDireita(const QString& texto, int tamanho, QChar caractere) {
  if (texto.size() >= tamanho) return texto.left(tamanho);
  return texto + QString(tamanho - texto.size(), caractere);
}

double DecimalTolerante(const QString& texto, double padrao) {
  QString t = texto.trimmed();
  if (t.isEmpty()) return padrao;
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  while (t.count(QLatin1Char('.')) > 1) t.remove(t.indexOf(QLatin1Char('.')), 1);
  bool ok = false;
  const double v = t.toDouble(&ok);
  return ok ? v : padrao;
}

QString RemoverAcentos(const QString& texto) {
  static const QString com = QStringLiteral("ÀÁÂÃÄÅàáâãäåÇçÈÉÊËèéêëÌÍÎÏìíîïÑñÒÓÔÕÖòóôõöÙÚÛÜùúûüÝýÿ");
  static const QString sem = QStringLiteral("AAAAAAaaaaaaCcEEEEeeeeIIIIiiiiNnOOOOOoooooUUUUuuuuYyy");
  const QString n = texto.normalized(QString::NormalizationForm_C);
  QString r;
  r.reserve(n.size());
  for (QChar c : n) {
    const ushort u = c.unicode();
    if ((u >= 32 && u < 127) || u == 10 || u == 13 || u == 8) {
      r += c;
      continue;
    }
    const int i = com.indexOf(c);
    r += i >= 0 ? sem.at(i) : QLatin1Char(' ');
  }
  return r;
}

QString EscaparXML(const QString& texto) {
  QString r;
  r.reserve(texto.size() + 16);
  for (QChar c : texto) {
    switch (c.unicode()) {
      case '&': r += QLatin1StringView("&amp;"); break;
      case '<': r += QLatin1StringView("&lt;"); break;
      case '>': r += QLatin1StringView("&gt;"); break;
      case '"': r += QLatin1StringView("&quot;"); break;
      case '\'': r += QLatin1StringView("&#39;"); break;
      default: r += c;
    }
  }
  return r;
}

QString TextoEntre(const QString& texto, const QString& inicio, const QString& fim) {
  const int i = texto.indexOf(inicio);
  if (i < 0) return QString();
  const int de = i + inicio.size();
  const int f = texto.indexOf(fim, de);
  if (f < 0) return QString();
  return texto.mid(de, f - de);
}

QString ConteudoElemento(const QString& xml, const QString& nome) {
  // Start tag: "<" [prefix ":"] name, then a blank or ">" (or "/>" for an empty element).
  int pos = 0;
  while (true) {
    const int lt = xml.indexOf(QLatin1Char('<'), pos);
    if (lt < 0) return QString();
    pos = lt + 1;
    int fimNome = pos;
    while (fimNome < xml.size() && !xml.at(fimNome).isSpace() && xml.at(fimNome) != QLatin1Char('>') &&
           xml.at(fimNome) != QLatin1Char('/'))
      ++fimNome;
    const QString nomeCompleto = xml.mid(pos, fimNome - pos);
    const int doisPontos = nomeCompleto.indexOf(QLatin1Char(':'));
    if (nomeCompleto.mid(doisPontos + 1).compare(nome, Qt::CaseInsensitive) != 0) continue;
    const int gt = xml.indexOf(QLatin1Char('>'), fimNome);
    if (gt < 0) return QString();
    if (xml.at(gt - 1) == QLatin1Char('/')) return QString();  // empty element
    const int f = xml.indexOf(QStringLiteral("</") + nomeCompleto + QLatin1Char('>'), gt + 1, Qt::CaseInsensitive);
    if (f < 0) return QString();
    return xml.mid(gt + 1, f - gt - 1);
  }
}

int DigitoModulo11(const QString& digitos, int pesoInicial, int pesoFinal) {
  int soma = 0;
  int peso = pesoInicial;
  for (int i = digitos.size() - 1; i >= 0; --i) {
    soma += digitos.at(i).digitValue() * peso;
    peso = peso >= pesoFinal ? pesoInicial : peso + 1;
  }
  const int r = soma % 11;
  return r < 2 ? 0 : 11 - r;
}

// ---- Date-time ----
namespace {
// Julian day of 30/12/1899 (a constant, so dates made during static initialisation are right).
constexpr qint64 kDiaZero = 2415019;
constexpr qint64 kMsPorDia = 86400000;
}  // namespace

bool TentarCodificarData(int ano, int mes, int dia, TDateTime& resultado) {
  const QDate d(ano, mes, dia);
  if (!d.isValid() || ano < 1 || ano > 9999) return false;
  resultado = static_cast<double>(d.toJulianDay() - kDiaZero);
  return true;
}

TDateTime CodificarDataHora(int ano, int mes, int dia, int hora, int minuto, int segundo, int milissegundo) {
  TDateTime data = 0;
  if (!TentarCodificarData(ano, mes, dia, data))
    throw EKvErroConversao(QStringLiteral("Data inválida: %1/%2/%3").arg(dia).arg(mes).arg(ano));
  if (hora < 0 || hora > 23 || minuto < 0 || minuto > 59 || segundo < 0 || segundo > 59 || milissegundo < 0 ||
      milissegundo > 999)
    throw EKvErroConversao(QStringLiteral("Hora inválida: %1:%2:%3").arg(hora).arg(minuto).arg(segundo));
  const double fracao = (((hora * 60.0 + minuto) * 60.0 + segundo) * 1000.0 + milissegundo) / kMsPorDia;
  // Negative dates keep the time as a positive distance from midnight of the day.
  return data >= 0 ? data + fracao : data - fracao;
}

PartesDataHora DecodificarDataHora(TDateTime dt) {
  qint64 ms = std::llround(std::fabs(dt) * kMsPorDia);
  qint64 dias = ms / kMsPorDia;
  qint64 resto = ms % kMsPorDia;
  if (dt < 0) dias = -dias;
  const QDate d = QDate::fromJulianDay(kDiaZero + dias);
  PartesDataHora p;
  p.ano = d.year();
  p.mes = d.month();
  p.dia = d.day();
  p.hora = static_cast<int>(resto / 3600000);
  resto %= 3600000;
  p.minuto = static_cast<int>(resto / 60000);
  resto %= 60000;
  p.segundo = static_cast<int>(resto / 1000);
  p.milissegundo = static_cast<int>(resto % 1000);
  return p;
}

int DiaDaSemana(TDateTime dt) {
  const PartesDataHora p = DecodificarDataHora(dt);
  return QDate(p.ano, p.mes, p.dia).dayOfWeek() % 7 + 1;
}

TDateTime Agora() {
  const QDateTime agora = QDateTime::currentDateTime();
  const QDate d = agora.date();
  const QTime t = agora.time();
  return CodificarDataHora(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec());
}

QString FusoHorarioSistema() {
  const int segundos = QDateTime::currentDateTime().offsetFromUtc();
  const int minutos = std::abs(segundos) / 60;
  return QStringLiteral("%1%2:%3")
      .arg(segundos < 0 ? QLatin1Char('-') : QLatin1Char('+'))
      .arg(minutos / 60, 2, 10, QLatin1Char('0'))
      .arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace kvfiscal
