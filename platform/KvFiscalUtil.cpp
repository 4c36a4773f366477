/*
 * Text, number and time-zone helpers for fiscal documents; the functions keep no state beyond
 * constant tables. Most take a text and return a new one, answering unreadable input with an empty
 * text, a default or an invalid zone instead of an exception. The zone functions build on each
 * other: siglaDoEstado reduces a state to its abbreviation, FusoDoEstado looks that up in a zone
 * database, and FusoFixoDoEstado supplies the offset when the database has no such zone.
 * CodificarDataHora is the exception to the quiet rule, since it raises on an impossible date.
 */
#include "platform/KvFiscalUtil.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>

namespace kvfiscal {

// Works by code, 32 and below, and so differs from QString::trimmed: a control character such as
// 0x01 is removed, while a no-break space (160) stays.
QString Aparar(const QString& texto) {
  int i = 0, f = texto.size();
  while (i < f && texto.at(i).unicode() <= 32) ++i;
  while (f > i && texto.at(f - 1).unicode() <= 32) --f;
  return texto.mid(i, f - i);
}

QString SomenteDigitos(const QString& texto) {
  QString r;
  r.reserve(texto.size());
  // Compares with '0' and '9' instead of using QChar::isDigit, which would also accept the digits
  // of other scripts.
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
  // Only digits, separators and a leading minus: "1e5" (an exponent), "+3" or "0x1A"
  // is no amount a document writes, however a number parser would read it.
  for (qsizetype i = 0; i < t.size(); ++i) {
    const QChar c = t.at(i);
    if (!(c >= u'0' && c <= u'9') && c != u'.' && c != u',' && !(c == u'-' && i == 0)) return padrao;
  }
  // With a single kind of separator left, dropping all but the last makes the last one the decimal
  // point: "1.234,56" becomes "1.234.56" and then 1234.56. A lone separator is therefore always
  // decimal, so "1.234" reads as 1.234 and not as 1234.
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  while (t.count(QLatin1Char('.')) > 1) t.remove(t.indexOf(QLatin1Char('.')), 1);
  bool ok = false;
  const double v = t.toDouble(&ok);
  // "nan" and "inf" read as numbers but are no amount a document can carry.
  return ok && std::isfinite(v) ? v : padrao;
}

QString RemoverAcentos(const QString& texto) {
  // com and sem are parallel: the letter at a position in com becomes the one at the same position
  // in sem. Add to both at the same place, or every later letter maps wrongly.
  static const QString com = QStringLiteral("ÀÁÂÃÄÅàáâãäåÇçÈÉÊËèéêëÌÍÎÏìíîïÑñÒÓÔÕÖòóôõöÙÚÛÜùúûüÝýÿ");
  static const QString sem = QStringLiteral("AAAAAAaaaaaaCcEEEEeeeeIIIIiiiiNnOOOOOoooooUUUUuuuuYyy");
  // Composes a letter and its separate combining accent into one character; otherwise the accent
  // alone would miss the table and leave a blank after the letter.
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

// Expects raw text. One pass over the input keeps the "&" of a new entity from being escaped
// again, but text that is already escaped gets a second layer: "&amp;" becomes "&amp;amp;".
QString EscaparXML(const QString& texto) {
  QString r;
  r.reserve(texto.size() + 16);
  for (QChar c : texto) {
    switch (c.unicode()) {
      case '&':
        r += QLatin1StringView("&amp;");
        break;
      case '<':
        r += QLatin1StringView("&lt;");
        break;
      case '>':
        r += QLatin1StringView("&gt;");
        break;
      case '"':
        r += QLatin1StringView("&quot;");
        break;
      case '\'':
        r += QLatin1StringView("&#39;");
        break;
      default:
        r += c;
    }
  }
  return r;
}

// Empty also when the two markers touch, so an empty result does not prove that a marker is
// absent.
QString TextoEntre(const QString& texto, const QString& inicio, const QString& fim) {
  const int i = texto.indexOf(inicio);
  if (i < 0) return QString();
  const int de = i + inicio.size();
  // Searching from the end of the first marker ignores an earlier `fim`: in "a=1;b=2;" with "b="
  // and ";" the result is "2".
  const int f = texto.indexOf(fim, de);
  if (f < 0) return QString();
  return texto.mid(de, f - de);
}

// Scans tag by tag without parsing the document, and returns the inner XML as it stands, child
// tags and entities included. A closing tag yields an empty name, because the name stops at "/",
// and so is passed over.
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
    // Without a prefix doisPontos is -1 and mid(0) compares the whole name. "ns:cStat" matches
    // "cStat" because only the part after the colon counts.
    if (nomeCompleto.mid(doisPontos + 1).compare(nome, Qt::CaseInsensitive) != 0) continue;
    const int gt = xml.indexOf(QLatin1Char('>'), fimNome);
    if (gt < 0) return QString();
    if (xml.at(gt - 1) == QLatin1Char('/')) return QString();  // empty element
    // The closing tag is sought with the prefix of the start tag, so "<ns:cStat>100</ns:cStat>"
    // gives "100". The first such tag ends the content.
    const int f = xml.indexOf(QStringLiteral("</") + nomeCompleto + QLatin1Char('>'), gt + 1, Qt::CaseInsensitive);
    if (f < 0) return QString();
    return xml.mid(gt + 1, f - gt - 1);
  }
}

// For "1234" the sum is 4*2 + 3*3 + 2*4 + 1*5 = 30; 30 % 11 is 8, so the digit is 3. Pass digits
// only: digitValue gives -1 for any other character and would distort the sum.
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
TDateTime CodificarDataHora(int ano, int mes, int dia, int hora, int minuto, int segundo, int milissegundo) {
  const TDateTime data = EncodeDate(ano, mes, dia);
  // Noon on 29 December 1899, a date of -1, must become -1.5; adding the time would give -0.5,
  // which belongs to another day.
  const TDateTime tempo = EncodeTime(hora, minuto, segundo, milissegundo);
  // A negative date keeps its time as a positive distance from midnight.
  return data >= 0 ? data + tempo : data - tempo;
}

PartesDataHora DecodificarDataHora(TDateTime dt) {
  PartesDataHora p;
  DecodeDate(dt, p.ano, p.mes, p.dia);
  DecodeTime(dt, p.hora, p.minuto, p.segundo, p.milissegundo);
  return p;
}

namespace {
QString textoDoDeslocamento(int segundos) {
  // The sign is split off first, since dividing a negative number would put a minus in both parts:
  // -12600 gives 210 minutes and "-03:30". Seconds beyond a whole minute are dropped.
  const int minutos = std::abs(segundos) / 60;
  return QStringLiteral("%1%2:%3")
      .arg(segundos < 0 ? QLatin1Char('-') : QLatin1Char('+'))
      .arg(minutos / 60, 2, 10, QLatin1Char('0'))
      .arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

// The state's abbreviation of an abbreviation or a name (in any letter case, with or
// without accents); empty for any other text.
QString siglaDoEstado(const QString& estado) {
  // Decomposes accented letters and drops the marks, so "São Paulo" becomes "SAO PAULO". The keys
  // of both tables below must therefore be in capitals without accents.
  QString t;
  for (QChar c : estado.trimmed().normalized(QString::NormalizationForm_D))
    if (c.category() != QChar::Mark_NonSpacing) t += c.toUpper();
  static const QSet<QString> siglas = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                                       "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
  if (siglas.contains(t)) return t;
  static const QHash<QString, QString> nomes = {
      {"ACRE", "AC"},          {"ALAGOAS", "AL"},           {"AMAPA", "AP"},           {"AMAZONAS", "AM"},
      {"BAHIA", "BA"},         {"CEARA", "CE"},             {"DISTRITO FEDERAL", "DF"}, {"ESPIRITO SANTO", "ES"},
      {"GOIAS", "GO"},         {"MARANHAO", "MA"},          {"MATO GROSSO", "MT"},      {"MATO GROSSO DO SUL", "MS"},
      {"MINAS GERAIS", "MG"},  {"PARA", "PA"},              {"PARAIBA", "PB"},          {"PARANA", "PR"},
      {"PERNAMBUCO", "PE"},    {"PIAUI", "PI"},             {"RIO DE JANEIRO", "RJ"},   {"RIO GRANDE DO NORTE", "RN"},
      {"RIO GRANDE DO SUL", "RS"}, {"RONDONIA", "RO"},      {"RORAIMA", "RR"},          {"SANTA CATARINA", "SC"},
      {"SAO PAULO", "SP"},     {"SERGIPE", "SE"},           {"TOCANTINS", "TO"}};
  return nomes.value(t);
}
}  // namespace

QString FusoHorarioSistema() { return textoDoDeslocamento(QDateTime::currentDateTime().offsetFromUtc()); }

QTimeZone FusoDoEstado(const QString& estado) {
  // QTimeZone built from a name the system does not know is invalid, which is the answer the other
  // overload expects for a missing zone.
  return FusoDoEstado(estado, [](const QByteArray& nome) { return QTimeZone(nome); });
}

QTimeZone FusoDoEstado(const QString& estado, const std::function<QTimeZone(const QByteArray&)>& Base) {
  // The zone of each state's capital; the states of one zone share Brasília's.
  static const QHash<QString, QByteArray> zonas = {
      {"AC", "America/Rio_Branco"},   {"AM", "America/Manaus"},    {"RR", "America/Boa_Vista"},
      {"RO", "America/Porto_Velho"},  {"MT", "America/Cuiaba"},    {"MS", "America/Campo_Grande"},
      {"PA", "America/Belem"},        {"AP", "America/Belem"},     {"MA", "America/Fortaleza"},
      {"PI", "America/Fortaleza"},    {"CE", "America/Fortaleza"}, {"RN", "America/Fortaleza"},
      {"PB", "America/Fortaleza"},    {"PE", "America/Recife"},    {"AL", "America/Maceio"},
      {"SE", "America/Maceio"},       {"BA", "America/Bahia"},     {"TO", "America/Araguaina"}};
  // Either two letters or empty, which is what the size test below relies on to tell a state from
  // any other text.
  const QString sigla = siglaDoEstado(estado);
  // A text that names no state (a foreign "EX") keeps Brasília's offset without its old
  // daylight saving.
  if (!estado.trimmed().isEmpty() && sigla.size() != 2) return QTimeZone(-3 * 3600);
  // An empty text and the states not in the table (DF, ES, GO, MG, PR, RJ, RS, SC, SP) take the
  // default zone.
  const QTimeZone fuso = Base(zonas.value(sigla, QByteArrayLiteral("America/Sao_Paulo")));
  // Without the zone in this computer's database, the state's own offset, not
  // Brasília's for every state.
  return fuso.isValid() ? fuso : FusoFixoDoEstado(sigla);
}

QTimeZone FusoFixoDoEstado(const QString& estado) {
  // An abbreviation maps to itself, so callers may pass a name or the result of an earlier
  // siglaDoEstado.
  const QString sigla = siglaDoEstado(estado);
  if (sigla == u"AC") return QTimeZone(-5 * 3600);
  if (QStringList{"AM", "RR", "RO", "MT", "MS"}.contains(sigla)) return QTimeZone(-4 * 3600);
  return QTimeZone(-3 * 3600);
}

QTimeZone FusoNomeado(const QString& nome) {
  const QString n = nome.trimmed();
  static const QRegularExpression deslocamento(QStringLiteral("^([+-])(\\d\\d):(\\d\\d)$"));
  const QRegularExpressionMatch m = deslocamento.match(n);
  if (m.hasMatch()) {
    // "-04:30" gives (4 * 60 + 30) * 60 = 16200 seconds, negated afterwards so that the minutes
    // follow the sign too.
    const int segundos = (m.captured(2).toInt() * 60 + m.captured(3).toInt()) * 60;
    return QTimeZone(m.captured(1) == u"-" ? -segundos : segundos);
  }
  // Only names of the "Area/City" kind go to the database; a short one such as "UTC" gives an
  // invalid zone.
  if (!n.contains(u'/')) return QTimeZone();
  return QTimeZone(n.toLatin1());
}

// Reads the offset from the zone the QDateTime itself carries, so convert it to the wanted zone
// before calling.
QString DeslocamentoNoFuso(const QDateTime& momento) { return textoDoDeslocamento(momento.offsetFromUtc()); }

}  // namespace kvfiscal
