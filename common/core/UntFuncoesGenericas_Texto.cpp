/*
 * Turns texts into the forms the program needs: SQL literals, trimmed and case-mapped texts,
 * numbers read with a decimal comma, fixed-width fields and protected credentials or passwords.
 * Most routines are pure functions built on a few small helpers: one blank test, one remover of
 * characters and one strict parser of numbers that both number readers try first. The checks show
 * a notice through one helper and answer with a bool. Protected texts take the path text, UTF-8,
 * AES-256-GCM, base64 and prefix, and the way back tests each stage in reverse. The key file is
 * the only state kept between calls; it is created on the first protection and never on a read.
 */
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/core/KvCifra.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cmath>
#include <memory>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "platform/KvAbort.h"
#include "platform/KvSysUtils.h"
#include "platform/KvVigiaNumeros.h"

namespace {

const QChar Apostrofo = QLatin1Char('\'');

// Control characters such as tab, CR and LF count as blanks along with the space; the no-break
// space (160) does not.
bool branco(QChar c) { return c.unicode() <= 32; }

QString apagaApostrofos(const QString& t) {
  QString r = t;
  r.remove(Apostrofo);
  return r;
}

// The characters are taken out, not replaced, so the neighbours of a removed one end up side by
// side.
QString removeCaracteres(const QString& t, const QString& conjunto) {
  QString r;
  r.reserve(t.size());
  for (const QChar c : t)
    if (!conjunto.contains(c)) r += c;
  return r;
}

QString aparaEsquerda(const QString& t) {
  int i = 0;
  while (i < t.size() && branco(t[i])) ++i;
  return t.mid(i);
}

// Windows-1252 codes of the characters 128-159, as Unicode; the five codes the
// code page leaves undefined keep their own value.
constexpr char16_t Cp1252Alto[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                     0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The Windows-1252 code of a character; "?" for one the code page does not hold.
int codigoAnsi(QChar c) {
  // Below 128 and from 160 to 255 both codes agree, so only the 32 codes between need the table:
  // the euro sign, U+20AC, stands at index 0 and gives 128.
  const char16_t u = c.unicode();
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
  for (int i = 0; i < 32; ++i)
    if (Cp1252Alto[i] == u) return 0x80 + i;
  return '?';
}

QChar caractereAnsi(int codigo) {
  // The mask keeps the table index within 0 to 31 whatever number comes in. DecodificaTexto can
  // pass a negative one: the group "000" gives (0 - 17) / 3 = -5, which becomes 251 here.
  codigo &= 0xFF;
  if (codigo >= 0x80 && codigo < 0xA0) return QChar(Cp1252Alto[codigo - 0x80]);
  return QChar(codigo);
}

QChar maiusculo(QChar c) {
  const char16_t u = c.unicode();
  // The accented letters from 224 to 246, and 249 and 250, lie 32 above their capitals, as a to z
  // do. Other characters, û and ü among them, stay as they are.
  if ((u >= 97 && u <= 122) || (u >= 224 && u <= 246) || u == 249 || u == 250) return QChar(u - 32);
  return c;
}

QChar minusculo(QChar c) {
  // Only the capitals listed are lowered besides A to Z; others, such as Ü or Ñ, stay. Each one
  // listed lies 32 below its small letter, so one addition serves both cases.
  static const QString maiusculas = QStringLiteral("ÁÂÃÀÉÊÈÍÌÓÔÕÒÚÛÙÇ");
  const char16_t u = c.unicode();
  if ((u >= 'A' && u <= 'Z') || maiusculas.contains(c)) return QChar(u + 32);
  return c;
}

QString mapeia(const QString& t, QChar (*f)(QChar)) {
  QString r = t;
  for (QChar& c : r) c = f(c);
  return r;
}

void avisa(const QString& texto, TColor cor = clRed, const QString& tipo = QStringLiteral("OK")) {
  MostraMensagem(texto, QStringLiteral("Atenção"), tipo, 0, cor, 0, 0);
}

}  // namespace

// ---------------------------------------------------------------------------
// SQL literals
// ---------------------------------------------------------------------------

QString PadraoLiteral(const QString& Texto) {
  QString t = Texto;
  // The backslash goes first: done later, it would double the backslashes just put before % and _.
  // The text a_b% becomes a\_b\%.
  t.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
  return t;
}

// Only the added % is a wildcard. The result is a pattern and not yet a literal: it still has to
// pass through EntreAspas, whose doubling of the backslashes the server undoes before it matches
// the pattern.
QString PadraoComecaCom(const QString& Texto) { return PadraoLiteral(Texto) + u'%'; }

QString EscapaSql(const QString& Texto) {
  QString r;
  r.reserve(Texto.size() + 8);
  // One pass over the source, so that a backslash added for one character is never escaped again.
  // The backslash forms need a server that reads the backslash as an escape character within
  // literals.
  for (const QChar c : Texto) {
    switch (c.unicode()) {
      case '\'':
        r += QLatin1String("''");
        break;
      case '\\':
        r += QLatin1String("\\\\");
        break;
      case 0:
        r += QLatin1String("\\0");
        break;
      case '\r':
        r += QLatin1String("\\r");
        break;
      case '\n':
        r += QLatin1String("\\n");
        break;
      case 0x1A:
        r += QLatin1String("\\Z");
        break;
      default:
        r += c;
    }
  }
  return r;
}

// The result brings its own quotes, so the statement around it adds none: D'Agua gives 'D''Agua'.
QString EntreAspas(const QString& Texto) { return Apostrofo + EscapaSql(Texto) + Apostrofo; }

QString EntreAspasBarrasDuplicadas(const QString& TextoBarrasDuplicadas) {
  QString original = TextoBarrasDuplicadas;
  // EntreAspas doubles each backslash itself, so a text that comes with doubled ones is halved
  // first: C:\\tmp becomes C:\tmp and ends as 'C:\\tmp'. Without this step the literal would hold
  // four.
  original.replace(QLatin1String("\\\\"), QLatin1String("\\"));
  return EntreAspas(original);
}

// This alters the value instead of escaping it: D'Agua 10% gives DAgua 10. A text that must reach
// the database unchanged goes through EntreAspas.
QString RetiraCaracteresSql(const QString& Texto) { return removeCaracteres(Texto, QStringLiteral("'%;\"\\`")); }

QString TrocaApostrofo(const QString& Texto) {
  QString r = Texto;
  return r.replace(Apostrofo, QLatin1Char('"'));
}

QString DuplicaBarras(const QString& Texto) {
  QString r = Texto;
  return r.replace(QLatin1String("\\"), QLatin1String("\\\\"));
}

QString NumeroSql(double Valor) {
  // Negative zero also compares equal to 0, so it is written without a sign.
  if (Valor == 0) return QStringLiteral("0");
  static const TFormatSettings formato;  // the comma, whatever the process settings hold
  QString s = FloatToStr(Valor, formato);
  // The fixed settings write 1.5 as "1,5"; the one comma becomes the point that SQL expects.
  const int virgula = s.indexOf(QLatin1Char(','));
  if (virgula >= 0) s[virgula] = QLatin1Char('.');
  return s;
}

// ---------------------------------------------------------------------------
// Trimming, case and substitution
// ---------------------------------------------------------------------------

QString TiraEspacos(const QString& Texto) {
  int i = 0, n = Texto.size();
  while (n > 0 && branco(Texto[n - 1])) --n;
  while (i < n && branco(Texto[i])) ++i;
  return Texto.mid(i, n - i);
}

QString MaiusculoSemAspas(const QString& Texto) {
  // The trim comes before the removal of the SQL characters, so a blank beside a removed one
  // stays: "; abc" gives " ABC".
  return RetiraCaracteresSql(TiraEspacos(mapeia(apagaApostrofos(Texto), maiusculo)));
}

QString MinusculoSemAspas(const QString& Texto) {
  return RetiraCaracteresSql(TiraEspacos(mapeia(apagaApostrofos(Texto), minusculo)));
}

QString PrimeiraMaiuscula(const QString& Texto) {
  QString t = MinusculoSemAspas(Texto);
  if (t.isEmpty()) return t;
  t[0] = maiusculo(t[0]);
  const int n = t.size();
  auto ehBranco = [&](int i) { return i < n && t[i] == QLatin1Char(' '); };
  for (int p = 0; p < n; ++p) {
    if (t[p] != QLatin1Char(' ') || p + 1 >= n) continue;
    // A word after a blank gets its capital only when none of the next four positions is a blank,
    // which keeps short words inside a name small: "jose dos santos" gives "Jose dos Santos".
    // Positions past the end count as no blank, so a short last word is raised: "maria de sa"
    // gives "Maria de Sa".
    if (!ehBranco(p + 1) && !ehBranco(p + 2) && !ehBranco(p + 3) && !ehBranco(p + 4)) t[p + 1] = maiusculo(t[p + 1]);
  }
  return RetiraCaracteresSql(t);
}

QString RetiraTexto(const QString& Texto, const QString& Trecho) {
  QString r = Texto;
  // An empty Trecho is left out because every text contains it and the loop would not end. The
  // loop repeats since a removal can form the passage anew: "ab" taken from "aabb" leaves "ab",
  // which goes in the next round.
  if (!Trecho.isEmpty())
    while (r.contains(Trecho)) r.remove(Trecho);
  return TiraEspacos(r);
}

QString TrocaCaractere(QChar Caractere, const QString& Novo, const QString& Texto) {
  QString r;
  r.reserve(Texto.size());
  for (const QChar c : Texto) {
    if (c == Caractere) r += Novo;
    else r += c;
  }
  // The trim follows the substitution, so blanks that Novo brings to either end are lost too.
  return TiraEspacos(r);
}

QString TrocaTexto(const QString& Antigo, const QString& Novo, const QString& Texto) {
  // Only the first occurrence is replaced, and nothing is trimmed. An empty Antigo counts as not
  // found, because indexOf would report it at position 0 and Novo would be put in front.
  const int i = Antigo.isEmpty() ? -1 : Texto.indexOf(Antigo);
  if (i < 0) return Texto;
  return Texto.left(i) + Novo + Texto.mid(i + Antigo.size());
}

QString RemoveAcentos(const QString& Texto) {
  static const struct {
    const char16_t* de;
    char para;
  } mapa[] = {
      {u"áãâà", 'a'}, {u"ÁÃÂÀ", 'A'}, {u"éê", 'e'},  {u"ÉÊ", 'E'}, {u"íì", 'i'}, {u"ÍÎ", 'I'}, {u"óõôò", 'o'},
      {u"ÓÕÔÒ", 'O'}, {u"úùü", 'u'},  {u"ÚÙÜ", 'U'}, {u"ç", 'c'},  {u"Ç", 'C'},  {u"`~", ' '},
  };
  QString r = apagaApostrofos(Texto);
  for (QChar& c : r) {
    for (const auto& m : mapa) {
      if (QStringView(m.de).contains(c)) {
        c = QLatin1Char(m.para);
        // Each character is replaced at most once, by the first entry that holds it. Characters in
        // no entry stay, so the result is not sure to be plain ASCII.
        break;
      }
    }
  }
  // Only the left side is trimmed; blanks at the end stay: "~João " gives "Joao ".
  return aparaEsquerda(r);
}

QString LimpaCaracteresEspeciais(const QString& Texto) {
  // The accents go first, so that an accented letter survives as its base letter instead of
  // turning into a blank below: "São/João" gives "Sao Joao". Apostrophes are already gone after
  // this step.
  QString r = RemoveAcentos(Texto);
  for (QChar& c : r) {
    const char16_t u = c.unicode();
    const bool mantem = u == ' ' || u == '@' || u == '.' || u == '-' || u == '_' || (u >= '0' && u <= '9') ||
                        (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
    if (!mantem) c = QLatin1Char(' ');
  }
  return TiraEspacos(r);
}

QString RetiraCaracteresEspeciais(const QString& Texto) {
  return TiraEspacos(removeCaracteres(Texto, QStringLiteral("'ª°º¼½¾µ´Ñ~^|¨")));
}

QString RetiraNumeros(const QString& Texto) {
  return TiraEspacos(removeCaracteres(Texto, QStringLiteral("0123456789\\/")));
}

QString SoNumeros(const QString& Texto, qint64 Tamanho) {
  QString r;
  // A text with the word ISENTO, in capitals or not, is returned whole, with its punctuation,
  // since it stands in place of a number.
  if (MaiusculoSemAspas(Texto).contains(QLatin1String("ISENTO"))) {
    r = Texto;
  } else {
    for (const QChar c : Texto)
      if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) r += c;
  }
  // Pads with blanks on the right and never cuts: "12.345-6" with 8 gives "123456" and two blanks,
  // while a longer result stays as it is. The width is capped at 1048576 characters.
  if (Tamanho > r.size()) r = r.leftJustified(int(qMin<qint64>(Tamanho, 1 << 20)), QLatin1Char(' '));
  return r;
}

QString LimpaTexto(const QString& Texto, int Tamanho, bool AlinhaEsquerda, QChar Preenchimento) {
  const char16_t p = Preenchimento.unicode();
  // Only a digit or an unaccented letter is taken as filler; any other character is replaced by a
  // blank.
  const bool preenchimentoValido = (p >= '0' && p <= '9') || (p >= 'A' && p <= 'Z') || (p >= 'a' && p <= 'z');
  const QChar fill = preenchimentoValido ? Preenchimento : QLatin1Char(' ');
  static const QString pontuacao = QStringLiteral("`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>");

  QString t = Texto;
  // Raising the case before the replacement below means that only accented capitals, codes 192 to
  // 220, have to be mapped there.
  for (QChar& c : t) c = c.toUpper();  // one character for one: the length stays
  t = TiraEspacos(t);
  // Each character is replaced by exactly one, so the columns of the field do not shift. The trim
  // is already done, so a blank that arises here at either end stays and counts for the width.
  for (QChar& c : t) {
    const char16_t u = c.unicode();
    if (u == ' ' || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || pontuacao.contains(c))
      continue;
    if (u >= 192 && u <= 196) c = QLatin1Char('A');
    else if (u == 199) c = QLatin1Char('C');
    else if (u >= 200 && u <= 203) c = QLatin1Char('E');
    else if (u >= 204 && u <= 207) c = QLatin1Char('I');
    else if (u == 209) c = QLatin1Char('N');
    else if (u >= 210 && u <= 214) c = QLatin1Char('O');
    else if (u >= 217 && u <= 220) c = QLatin1Char('U');
    else c = QLatin1Char(' ');
  }
  // A negative width counts as 0 and gives an empty text.
  const int tamanho = qMax(0, Tamanho);
  const QString enchimento(qMax(0, tamanho - int(t.size())), fill);
  // The result has exactly the width asked. Aligned left, it keeps the start and fills at the end;
  // otherwise it keeps the end and fills in front: with width 5 and filler 0, "123" gives "00123"
  // and "1234567" gives "34567".
  QString r = AlinhaEsquerda ? t.left(tamanho) + enchimento : enchimento + t.right(tamanho);
  // The filler joined the text after the first change of case, so a small letter given as filler
  // is raised here.
  for (QChar& c : r) c = c.toUpper();
  return r;
}

// ---------------------------------------------------------------------------
// Numbers as text
// ---------------------------------------------------------------------------

QString InteiroParaTexto(qint64 Valor) { return QString::number(Valor); }

namespace {

bool algarismoNumero(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The parts of a number in the program's form: its sign, its integer digits
// (thousands marks taken out) and its decimals; false when the text is none.
bool partesDoNumero(const QString& Texto, bool& Negativo, QString& Inteiro, QString& Decimais, bool& Virgula) {
  const QString t = TiraEspacos(Texto);
  const int n = int(t.size());
  int i = 0;
  // Only a minus is taken as sign; a leading plus falls through to the loop and makes the text no
  // number.
  Negativo = n > 0 && t[0] == QLatin1Char('-');
  if (Negativo) ++i;
  Inteiro.clear();
  Decimais.clear();
  Virgula = false;
  int grupo = 0;  // digits since the start or the last thousands mark
  bool marcou = false;
  for (; i < n && t[i] != QLatin1Char(','); ++i) {
    if (algarismoNumero(t[i])) {
      Inteiro += t[i];
      ++grupo;
      continue;
    }
    if (t[i] != QLatin1Char('.')) return false;
    // A thousands mark follows one to three digits (the first group, which
    // never begins with a 0: "0.125" is no thousand) or exactly three (the
    // others), and is followed by three more.
    if (grupo == 0 || (marcou ? grupo != 3 : grupo > 3 || Inteiro[0] == QLatin1Char('0'))) return false;
    marcou = true;
    grupo = 0;
  }
  // At least one digit must stand before the comma, so ",5" is refused. The last group must be
  // complete as well: "1.23" ends with two digits after its mark and is refused, while "1.234"
  // passes as 1234.
  if (Inteiro.isEmpty() || (marcou && grupo != 3)) return false;
  if (i < n) {
    // Virgula tells "12," from "12": both have empty decimals, but the integer reader refuses the
    // first.
    Virgula = true;
    for (++i; i < n; ++i) {
      if (!algarismoNumero(t[i])) return false;
      Decimais += t[i];
    }
  }
  return true;
}

// A number written with one decimal point and no comma, as a routine's
// QString::number or a server's text gives it ("12.5", "-0.25", "1234.567");
// none for any other text.
std::optional<double> numeroComPontoDecimal(const QString& Texto) {
  const QString t = TiraEspacos(Texto);
  const int ponto = int(t.indexOf(QLatin1Char('.')));
  // There must be exactly one point with something after it; the digits are tested below.
  if (ponto < 0 || t.indexOf(QLatin1Char('.'), ponto + 1) >= 0 || ponto + 1 >= t.size()) return std::nullopt;
  const int inicio = t.startsWith(QLatin1Char('-')) ? 1 : 0;
  // A digit must stand before the point, so ".5" and "-.5" are refused.
  if (ponto == inicio) return std::nullopt;
  for (int i = inicio; i < t.size(); ++i)
    if (i != ponto && !algarismoNumero(t[i])) return std::nullopt;
  bool ok = false;
  const double v = t.toDouble(&ok);
  return ok ? std::optional<double>(v) : std::nullopt;
}

// The test run's watch over a text whose "." cannot mark thousands.
void vigiaPontoDoNumero(const char* Leitor, const QString& Texto) {
  if (const kv::VigiaNumeros v = kv::VigiaNumerosInstalada(); v && PontoForaDoMilhar(Texto)) v(Leitor, Texto);
}

}  // namespace

std::optional<double> DecimalDoTexto(const QString& Texto) {
  bool negativo = false, virgula = false;
  QString inteiro, decimais;
  if (!partesDoNumero(Texto, negativo, inteiro, decimais, virgula)) return std::nullopt;
  bool ok = false;
  const double v = QString(inteiro + QLatin1Char('.') + (decimais.isEmpty() ? QStringLiteral("0") : decimais)).toDouble(&ok);
  if (!ok) return std::nullopt;
  return negativo ? -v : v;
}

std::optional<qint64> InteiroDoTexto(const QString& Texto) {
  bool negativo = false, virgula = false;
  QString inteiro, decimais;
  // Any comma refuses the text, even "12," or "12,0".
  if (!partesDoNumero(Texto, negativo, inteiro, decimais, virgula) || virgula) return std::nullopt;
  bool ok = false;
  // The sign is joined before the conversion, because the smallest qint64 has no positive
  // counterpart and its digits alone would overflow. A value out of range gives none.
  const qint64 v = (negativo ? QLatin1Char('-') + inteiro : inteiro).toLongLong(&ok);
  return ok ? std::optional<qint64>(v) : std::nullopt;
}

bool PontoForaDoMilhar(const QString& Texto) {
  const QString t = TiraEspacos(Texto);
  const int n = int(t.size());
  bool virgula = false, marcou = false;
  int grupo = 0;  // digits right before, since a non-digit or a thousands mark
  // Ends with true at the first point that cannot mark thousands: "1.234,56" gives false, while
  // "12.5", "0.125" and "1.2345" give true. Unlike partesDoNumero it accepts other characters
  // around the digits, so it also serves for texts that are no number as a whole.
  for (int i = 0; i < n; ++i) {
    const QChar c = t[i];
    if (algarismoNumero(c)) {
      ++grupo;
      continue;
    }
    if (c == QLatin1Char('.')) {
      int seguintes = 0;
      while (i + 1 + seguintes < n && algarismoNumero(t[i + 1 + seguintes])) ++seguintes;
      // The first group of a thousands-marked number never begins with a 0.
      if (virgula || grupo == 0 || seguintes != 3 ||
          (marcou ? grupo != 3 : grupo > 3 || t[i - grupo] == QLatin1Char('0')))
        return true;
      marcou = true;
    } else {
      // A comma holds for the rest of the text, so any later point is reported. Any other
      // character only starts a new number, whose first group may again have one to three digits.
      if (c == QLatin1Char(',')) virgula = true;
      marcou = false;
    }
    grupo = 0;
  }
  return false;
}

qint64 TextoParaInteiro(const QString& Texto) {
  vigiaPontoDoNumero("TextoParaInteiro", Texto);
  // The order of the attempts decides the meaning of a point: "1.234" is taken here as 1234, and
  // only a text refused here can be read with a decimal point.
  if (const std::optional<qint64> v = InteiroDoTexto(Texto)) return *v;
  // The bound lies just below the largest qint64, because converting a double outside that range
  // is undefined. "12.0" gives 12, while "12.5" gives 0 and does not reach the removal below,
  // which would make it 125.
  if (const std::optional<double> v = numeroComPontoDecimal(Texto)) {
    // A whole number written with a point ("12.0"); a fraction is no integer.
    if (*v != std::trunc(*v) || std::fabs(*v) >= 9.2e18) return 0;
    return qint64(*v);
  }
  QString t = TiraEspacos(Texto);
  // Only one character is removed, of the first kind present in this order: "12/34" gives 1234,
  // while "1/2/3" keeps a slash, is no integer and gives 0.
  for (const QChar c : {QLatin1Char('.'), QLatin1Char('/'), QLatin1Char('*')}) {
    const int i = t.indexOf(c);
    if (i >= 0) {
      t.remove(i, 1);
      break;
    }
  }
  qint64 v = 0;
  return TryStrToInt64(t, v) ? v : 0;
}

double TextoParaDecimal(const QString& Texto) {
  vigiaPontoDoNumero("TextoParaDecimal", Texto);
  // The thousands reading has precedence: "1.234" gives 1234, while "12.5" fails here and is read
  // as 12.5 by the next attempt.
  if (const std::optional<double> v = DecimalDoTexto(Texto)) return *v;
  if (const std::optional<double> v = numeroComPontoDecimal(Texto)) return *v;
  static const TFormatSettings formato;  // the comma as decimal separator
  QString t = Texto;
  // The last attempt drops every point, wherever it stands, and reads the rest with the comma:
  // "1.23,4" gives 123.4. What is still no number gives 0, which the caller cannot tell from a
  // real zero.
  t.remove(QLatin1Char('.'));
  double v = 0;
  return TryStrToFloat(TiraEspacos(t), v, formato) ? v : 0;
}

QString CompletaZeros(qint64 Valor, qint64 Tamanho) {
  QString digitos = QString::number(Valor);
  const bool negativo = Valor < 0;
  // The sign is cut from the text instead of negating Valor, which would overflow for the smallest
  // qint64.
  if (negativo) digitos.remove(0, 1);
  // The minus counts in the width: -5 with 4 gives "-005". A number longer than Tamanho is not
  // cut.
  const int largura = int(qBound<qint64>(qint64(0), Tamanho - (negativo ? 1 : 0), qint64(1) << 20));
  digitos = digitos.rightJustified(largura, QLatin1Char('0'));
  return negativo ? QLatin1Char('-') + digitos : digitos;
}

QString RepeteTexto(const QString& Texto, int Vezes) { return Vezes > 0 ? Texto.repeated(Vezes) : QString(); }

// ---------------------------------------------------------------------------
// Positions and choices
// ---------------------------------------------------------------------------

int UltimaPosicao(const QString& Texto, QChar Caractere) { return int(Texto.lastIndexOf(Caractere)) + 1; }

QString ParteDireita(const QString& Texto, int Quantidade) {
  // QString::right gives the whole text for a negative count, hence the test.
  return Quantidade > 0 ? Texto.right(Quantidade) : QString();
}

bool ItemDaListaVirgulas(const QString& Lista, const QString& Item) {
  const QString item = Item.trimmed();
  // An empty item is never in the list, even when the list has an empty entry, as in "a,,b".
  if (item.isEmpty()) return false;
  for (const QString& nome : Lista.split(u','))
    if (nome.trimmed().compare(item, Qt::CaseInsensitive) == 0) return true;
  return false;
}

QString PrimeiroPreenchido(const QString& Texto1, const QString& Texto2, const QString& Texto3, const QString& Texto4) {
  // A text of blanks alone counts as empty, but the one chosen is returned untrimmed.
  for (const QString* t : {&Texto1, &Texto2, &Texto3, &Texto4})
    if (!TiraEspacos(*t).isEmpty()) return *t;
  return QString();
}

int PosicaoNaLista(const QString& Texto, const QStringList& Lista) {
  // Only a to z are folded, so é and É count as different.
  auto dobra = [](QChar c) { return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ? QChar(c.unicode() - 32) : c; };
  auto iguais = [&](const QString& a, const QString& b) {
    if (a.size() != b.size()) return false;
    for (int i = 0; i < a.size(); ++i)
      if (dobra(a[i]) != dobra(b[i])) return false;
    return true;
  };
  // The first empty entry ends the list: entries after it are not searched. The position counts
  // from 0.
  for (int i = 0; i < Lista.size() && !Lista[i].isEmpty(); ++i)
    if (iguais(Lista[i], Texto)) return i;
  return -1;
}

// ---------------------------------------------------------------------------
// Checks with notices
// ---------------------------------------------------------------------------

bool VerificaCaracteresProibidos(const QString& Apelido, const QString& Texto, const QString& Proibidos) {
  QChar achado;
  bool algum = false;
  // The loop runs to the end, so a single notice names the last forbidden character found. The
  // result is true when there is one, so true means refused.
  for (const QChar c : Texto) {
    if (Proibidos.contains(c)) {
      achado = c;
      algum = true;
    }
  }
  if (algum)
    avisa(Apelido + QStringLiteral(" não é permitido usar [ ") + achado + QStringLiteral(" ] por favor verifique !!!"),
          clYellow);
  return algum;
}

bool ValidaCaracteresEspeciais(const QString& Apelido, const QString& Texto) {
  for (const QChar c : Texto) {
    // True means refused here as well; the first hit shows the notice and ends the search.
    if (QStringLiteral("'\"/\\`").contains(c)) {
      avisa(Apelido + QStringLiteral(" não são permitidos Caracteres Especiais (") + QLatin1Char('"') +
            QStringLiteral("\\/`) , Por Favor Verifique !!!"));
      return true;
    }
  }
  return false;
}

bool ValidaEmail(const QString& Apelido, const QString& Texto, bool Obrigatorio) {
  // The semicolon is not listed because it separates addresses. The blank is, so a blank inside
  // the text is refused, even after a semicolon.
  static const QString proibidos = QStringLiteral("ãá àâäõôóòöëéèêïíìúùü/$#!$%^&*()+=|{}[]~?<>,'");
  const QString aparado = TiraEspacos(Texto);
  if (Obrigatorio && aparado.isEmpty()) {
    avisa(Apelido + QStringLiteral(" email não pode ficar em branco !!!"), clRed, QStringLiteral("Erro"));
    return false;
  }
  // The text is lowered first, so that the small accented letters of the list also catch their
  // capitals. A hit shows two notices: the one of VerificaCaracteresProibidos with the character,
  // then the explanation here.
  if (!aparado.isEmpty() && VerificaCaracteresProibidos(Apelido, MinusculoSemAspas(Texto), proibidos)) {
    avisa(Apelido + QStringLiteral(" se você quer informar 2 ou mais ") +
          QStringLiteral(" emails coloque [ ; ponto e virgula para separar ] nenhum ") +
          QStringLiteral("caracter especial ou acentuado são permitidos!!!"));
    return false;
  }
  // The check above cannot see an apostrophe, because MinusculoSemAspas has taken it out; the text
  // as typed is tested for it.
  if (Texto.contains(Apostrofo)) {
    avisa(Apelido + QStringLiteral(" não é permitido usar [ apostrofo ] por ") + QStringLiteral("favor verifique !!!"));
    return false;
  }
  if (aparado.isEmpty()) return true;
  // Each address between the semicolons is a name, one at sign and a domain:
  // "ana@" or "@loja.com" is no address, nor is a text without the at sign.
  bool correto = true;
  for (const QString& endereco : aparado.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const QString e = endereco.trimmed();
    if (e.isEmpty()) continue;
    const qsizetype arroba = e.indexOf(QLatin1Char('@'));
    // The first comparison covers both a missing at sign (-1) and one in front (0). The domain
    // needs no point: "ana@loja" passes.
    if (arroba <= 0 || arroba == e.size() - 1 || e.indexOf(QLatin1Char('@'), arroba + 1) >= 0) correto = false;
  }
  if (correto) return true;
  avisa(Apelido + QStringLiteral(" formato do email incorreto !!!"), clRed, QStringLiteral("Erro"));
  return false;
}

// ---------------------------------------------------------------------------
// Credentials scrambler
// ---------------------------------------------------------------------------

namespace {
// A character code c is written as 3c + 17 in three digits: A, code 65, gives 212. The largest
// code, 255, gives 782, so three digits are enough. Values already stored depend on both numbers.
constexpr int FatorEmbaralha = 3;
constexpr int DeslocaEmbaralha = 17;

// Digits only, in groups of three that each stand for a printable character.
bool pareceEmbaralhado(const QString& t) {
  if (t.isEmpty() || t.size() % 3 != 0) return false;
  for (int i = 0; i < t.size(); i += 3) {
    int k = 0;
    for (int j = i; j < i + 3; ++j) {
      if (t[j] < QLatin1Char('0') || t[j] > QLatin1Char('9')) return false;
      k = k * 10 + (t[j].unicode() - '0');
    }
    // The division drops the remainder, so the test below refuses a group that is no multiple: 123
    // - 17 = 106 leaves 1. Valid groups lie between 113 (code 32) and 782 (code 255).
    const int c = (k - DeslocaEmbaralha) / FatorEmbaralha;
    // placeholder
    if (k < DeslocaEmbaralha || (k - DeslocaEmbaralha) % FatorEmbaralha != 0 || c < 32 || c > 255 || c == 127)
      return false;
  }
  return true;
}
}  // namespace

QString CodificaTexto(const QString& Texto) {
  QString r;
  r.reserve(Texto.size() * 3);
  // placeholder
  for (const QChar c : Texto)
    r += QString::number(FatorEmbaralha * codigoAnsi(c) + DeslocaEmbaralha).rightJustified(3, QLatin1Char('0'));
  return r;
}

QString DecodificaTexto(const QString& Texto) {
  QString r;
  for (int i = 0; i < Texto.size(); i += 3) {
    // The last group may be shorter than three digits; a group that is no integer counts as 0.
    const qint64 k = InteiroDoTexto(Texto.mid(i, 3)).value_or(0);
    r += caractereAnsi(int((k - DeslocaEmbaralha) / FatorEmbaralha));
  }
  return r;
}

// ---------------------------------------------------------------------------
// Protection of the credentials file values
// ---------------------------------------------------------------------------

namespace {

constexpr int TamanhoChave = 32;
constexpr int TamanhoNonce = 12;
constexpr int TamanhoTag = 16;
// DesprotegeTexto recognises a protected value by this prefix alone; with another one, values
// already stored would be taken for scrambled or clear text.
const QString PrefixoProtegido = QStringLiteral("KV1:");
// These bytes enter the authentication tag but not the output. Encryption and decryption must feed
// the same ones, or the tag does not match and the text is refused.
const QByteArray DadosAssociados = QByteArrayLiteral("KV1");

struct LiberaCtx {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, LiberaCtx>;

// Holds the key and wipes it when done.
struct Chave {
  QByteArray bytes;
  ~Chave() {
    // data() detaches a shared buffer, so the wipe reaches only this object's bytes. A copy of the
    // array that is still alive would keep the key; pass it by reference.
    if (!bytes.isEmpty()) OPENSSL_cleanse(bytes.data(), bytes.size());
  }
};

// Ausente is the only state in which ProtegeTexto creates a key. An unreadable or wrong-sized file
// is Danificada and stays untouched, because a new key could not open the values protected with
// the old one.
enum class LeituraChave { Lida, Ausente, Danificada };

LeituraChave leChave(const QByteArray& caminho, Chave& chave) {
  const int fd = ::open(caminho.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? LeituraChave::Ausente : LeituraChave::Danificada;
  // One byte more than the key is asked for, so that a file that is too long shows up as 33 bytes
  // read and is refused like a short one.
  chave.bytes.resize(TamanhoChave + 1);
  qsizetype lidos = 0;
  while (lidos < chave.bytes.size()) {
    const ssize_t n = ::read(fd, chave.bytes.data() + lidos, size_t(chave.bytes.size() - lidos));
    // A read interrupted by a signal is repeated; the end of the file or another error ends the
    // loop, and the length test below decides.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    lidos += n;
  }
  ::close(fd);
  if (lidos != TamanhoChave) return LeituraChave::Danificada;
  chave.bytes.resize(TamanhoChave);
  return LeituraChave::Lida;
}

// Writes a new random key beside the final name (mode 0600 from the start) and
// links it into place, so that a reader never sees a half-written key and two
// programs creating it at once end up with the same one.
void criaChave(const QByteArray& caminho, const QString& arquivo) {
  const QString erro = QStringLiteral("Não foi possível criar o arquivo de chave [%1] !!!").arg(arquivo);
  unsigned char bytes[TamanhoChave];
  if (RAND_bytes(bytes, TamanhoChave) != 1) throw EKvErro(erro);
  // mkstemp writes the final name into this buffer, which link and unlink then use. The temporary
  // file lies in the directory of the key because a hard link cannot cross file systems.
  QByteArray modelo = caminho + ".XXXXXX";
  const int fd = ::mkstemp(modelo.data());
  if (fd < 0) throw EKvErro(erro);
  // The data is flushed to disk before the file gets its final name, so that a crash does not
  // leave that name on an empty key.
  const bool gravou = ::write(fd, bytes, TamanhoChave) == TamanhoChave && ::fsync(fd) == 0;
  OPENSSL_cleanse(bytes, TamanhoChave);
  ::close(fd);
  // link does not replace an existing file, as rename would. EEXIST therefore counts as success:
  // another program's key is in place and must be used, not the one drawn here.
  const bool ligou = gravou && (::link(modelo.constData(), caminho.constData()) == 0 || errno == EEXIST);
  ::unlink(modelo.constData());
  if (!ligou) throw EKvErro(erro);
}

}  // namespace

namespace {

// AES-256-GCM of the text under a 32-byte key: nonce | ciphertext | tag.
bool cifra(const QByteArray& claro, const QByteArray& chave, QByteArray& saida) {
  if (chave.size() != TamanhoChave) return false;
  // Five clear bytes give 12 + 5 + 16 = 33 bytes, since GCM does not pad.
  saida = QByteArray(TamanhoNonce + claro.size() + TamanhoTag, '\0');
  auto* nonce = reinterpret_cast<unsigned char*>(saida.data());
  auto* cifrado = nonce + TamanhoNonce;
  const auto* k = reinterpret_cast<const unsigned char*>(chave.constData());
  int n = 0, fim = 0;
  Ctx ctx(EVP_CIPHER_CTX_new());
  // The chain stops at the first step that fails, and its order matters: the cipher, the nonce
  // length, then key and nonce, then the associated bytes (no output buffer), the text, and the
  // tag only after the final step. Each call draws a new nonce, because GCM must not use one twice
  // under the same key.
  return ctx && RAND_bytes(nonce, TamanhoNonce) == 1 &&
         EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
         EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, TamanhoNonce, nullptr) == 1 &&
         EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, k, nonce) == 1 &&
         EVP_EncryptUpdate(ctx.get(), nullptr, &n, reinterpret_cast<const unsigned char*>(DadosAssociados.constData()),
                           int(DadosAssociados.size())) == 1 &&
         EVP_EncryptUpdate(ctx.get(), cifrado, &n, reinterpret_cast<const unsigned char*>(claro.constData()),
                           int(claro.size())) == 1 &&
         EVP_EncryptFinal_ex(ctx.get(), cifrado + n, &fim) == 1 &&
         EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TamanhoTag, cifrado + claro.size()) == 1;
}

// The clear bytes of nonce | ciphertext | tag; false when they do not decrypt.
bool decifra(const QByteArray& dados, const QByteArray& chave, QByteArray& claro) {
  // Nonce and tag alone take 28 bytes; exactly 28 is a valid empty text.
  if (chave.size() != TamanhoChave || dados.size() < TamanhoNonce + TamanhoTag) return false;
  const auto* nonce = reinterpret_cast<const unsigned char*>(dados.constData());
  const auto* cifrado = nonce + TamanhoNonce;
  const int tamanho = int(dados.size()) - TamanhoNonce - TamanhoTag;
  claro = QByteArray(tamanho, '\0');
  auto* destino = reinterpret_cast<unsigned char*>(claro.data());
  unsigned char tag[TamanhoTag];
  memcpy(tag, cifrado + tamanho, TamanhoTag);
  int n = 0, fim = 0;
  Ctx ctx(EVP_CIPHER_CTX_new());
  // The tag has to be set before the final step, which compares it. Until that step succeeds the
  // bytes in claro are unverified and must not be used.
  const bool ok =
      ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, TamanhoNonce, nullptr) == 1 &&
      EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(chave.constData()),
                         nonce) == 1 &&
      EVP_DecryptUpdate(ctx.get(), nullptr, &n, reinterpret_cast<const unsigned char*>(DadosAssociados.constData()),
                        int(DadosAssociados.size())) == 1 &&
      EVP_DecryptUpdate(ctx.get(), destino, &n, cifrado, tamanho) == 1 &&
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TamanhoTag, tag) == 1 &&
      EVP_DecryptFinal_ex(ctx.get(), destino + n, &fim) == 1;
  // After a failure, such as a wrong key or altered data, the unverified bytes are wiped and the
  // caller gets an empty array.
  if (!ok) {
    OPENSSL_cleanse(claro.data(), claro.size());
    claro.clear();
  }
  return ok;
}

QString textoClaro(QByteArray& claro) {
  const QString r = QString::fromUtf8(claro);
  // Wipes the caller's array as well, so it holds only zeros afterwards; the returned QString is
  // the one copy left to the caller.
  OPENSSL_cleanse(claro.data(), claro.size());
  return r;
}

}  // namespace

QString ProtegeTexto(const QString& Texto, const QString& ArquivoChave) {
  const QByteArray caminho = QFile::encodeName(ArquivoChave);
  Chave chave;
  LeituraChave estado = leChave(caminho, chave);
  if (estado == LeituraChave::Ausente) {
    criaChave(caminho, ArquivoChave);
    // The key is read back from the file instead of being handed over by criaChave, since another
    // program may have put its own there first.
    estado = leChave(caminho, chave);
  }
  if (estado != LeituraChave::Lida)
    throw EKvErro(QStringLiteral("O arquivo de chave [%1] não pode ser lido ou está danificado !!!").arg(ArquivoChave));
  QByteArray saida;
  if (!cifra(Texto.toUtf8(), chave.bytes, saida))
    throw EKvErro(QStringLiteral("Não foi possível proteger o texto com a chave [%1] !!!").arg(ArquivoChave));
  // With a new nonce each time, the same text gives a different result on every call, so two
  // protected texts cannot be compared for equality.
  return PrefixoProtegido + QString::fromLatin1(saida.toBase64());
}

QString DesprotegeTexto(const QString& Texto, const QString& ArquivoChave, bool* Ok) {
  if (Ok) *Ok = true;
  // A value without the prefix is either scrambled digits, which are decoded, or clear text, which
  // is returned as it is; both leave Ok true and need no key file.
  if (!Texto.startsWith(PrefixoProtegido)) return pareceEmbaralhado(Texto) ? DecodificaTexto(Texto) : Texto;

  // From here on, every early return means failure with an empty text. Ok is what tells that from
  // a protected text that is itself empty.
  if (Ok) *Ok = false;
  const auto decodificado = QByteArray::fromBase64Encoding(Texto.mid(PrefixoProtegido.size()).toLatin1(),
                                                           QByteArray::AbortOnBase64DecodingErrors);
  if (!decodificado) return QString();
  Chave chave;
  if (leChave(QFile::encodeName(ArquivoChave), chave) != LeituraChave::Lida) return QString();
  QByteArray claro;
  if (!decifra(decodificado.decoded, chave.bytes, claro)) return QString();
  if (Ok) *Ok = true;
  return textoClaro(claro);
}

QString CifraComChave(const QString& Texto, const QByteArray& Chave, const QString& Prefixo) {
  QByteArray saida;
  // The key must have exactly 32 bytes, as ChaveAleatoria and DerivaChave give it; any other
  // length ends in EKvErro.
  if (!cifra(Texto.toUtf8(), Chave, saida)) throw EKvErro(QStringLiteral("Não foi possível proteger o texto !!!"));
  return Prefixo + QString::fromLatin1(saida.toBase64());
}

QString DecifraComChave(const QString& Texto, const QByteArray& Chave, const QString& Prefixo, bool* Ok) {
  if (Ok) *Ok = false;
  // Unlike DesprotegeTexto, a text without the prefix is a failure here and is not passed through
  // as clear text.
  if (!Texto.startsWith(Prefixo)) return QString();
  const auto decodificado =
      QByteArray::fromBase64Encoding(Texto.mid(Prefixo.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  QByteArray claro;
  if (!decodificado || !decifra(decodificado.decoded, Chave, claro)) return QString();
  if (Ok) *Ok = true;
  return textoClaro(claro);
}

QByteArray ChaveAleatoria() {
  QByteArray k(TamanhoChave, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(k.data()), TamanhoChave) != 1)
    throw EKvErro(QStringLiteral("Não foi possível gerar uma chave !!!"));
  return k;
}

QByteArray DerivaChave(const QString& Segredo, const QByteArray& Sal) {
  QByteArray k(TamanhoChave, '\0');
  const QByteArray s = Segredo.toUtf8();
  // The same secret and salt always give the same key, so the caller has to keep the salt. The
  // iteration count is not stored with the data: changing it here gives other keys, and texts
  // encrypted before no longer open.
  if (PKCS5_PBKDF2_HMAC(s.constData(), int(s.size()), reinterpret_cast<const unsigned char*>(Sal.constData()),
                        int(Sal.size()), 100000, EVP_sha256(), TamanhoChave,
                        reinterpret_cast<unsigned char*>(k.data())) != 1)
    throw EKvErro(QStringLiteral("Não foi possível derivar a chave !!!"));
  return k;
}

// ---------------------------------------------------------------------------
// User passwords
// ---------------------------------------------------------------------------

namespace {
// A pair of digits, 0 to 99, is moved to 27 to 126; what falls below 48 is moved on by 42, to 69
// to 89. All codes therefore lie between 48 and 126.
constexpr int DeslocaSenha = 27;
constexpr int LimiteSenha = 48;
constexpr int SegundoDeslocaSenha = 42;

// Used for new verifiers only: each one carries its own count, so this number can change without
// invalidating those stored.
constexpr int IteracoesSenha = 100000;
constexpr int TamanhoSal = 16;
constexpr int TamanhoHash = 32;
const QString PrefixoVerificador = QStringLiteral("PBKDF2$");

bool derivaSenha(const QString& senha, const QByteArray& sal, int iteracoes, QByteArray& hash) {
  const QByteArray s = senha.toUtf8();
  hash.resize(TamanhoHash);
  return PKCS5_PBKDF2_HMAC(s.constData(), int(s.size()), reinterpret_cast<const unsigned char*>(sal.constData()),
                           int(sal.size()), iteracoes, EVP_sha256(), TamanhoHash,
                           reinterpret_cast<unsigned char*>(hash.data())) == 1;
}

bool iguaisTempoConstante(const QByteArray& a, const QByteArray& b) {
  // For equal lengths the time taken does not tell where the first difference lies; different
  // lengths return at once.
  return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}
}  // namespace

QString CodificaSenha(const QString& Senha, int Tamanho) {
  QString digitos;
  // The codes are joined without padding, so characters take one to three digits each.
  for (const QChar c : Senha) digitos += QString::number(codigoAnsi(c));
  QString r;
  r.reserve(digitos.size());
  for (int j = 0; j < digitos.size(); ++j) {
    // The pairs overlap, one starting at each digit, and the last has a single digit. "AB" gives
    // 6566 and the pairs 65, 56, 66 and 6; these become 92, 83, 93 and 33, the last raised to 75:
    // the text \S]K.
    int codigo = int(InteiroDoTexto(digitos.mid(j, 2)).value_or(0)) + DeslocaSenha;
    if (codigo < LimiteSenha) codigo += SegundoDeslocaSenha;
    r += QChar(codigo);
  }
  for (QChar& c : r)
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
  return r.left(qMax(0, Tamanho));
}

QString GeraVerificadorSenha(const QString& Senha) {
  QByteArray sal(TamanhoSal, '\0');
  QByteArray hash;
  // The salt is new on each call, so the same password gives different verifiers; only
  // VerificaSenha can compare them.
  if (RAND_bytes(reinterpret_cast<unsigned char*>(sal.data()), TamanhoSal) != 1 ||
      !derivaSenha(Senha, sal, IteracoesSenha, hash))
    throw EKvErro(QStringLiteral("Não foi possível gerar o verificador da senha !!!"));
  // Five parts joined by "$": the name, the hash function, the iterations, the salt and the hash.
  // Base64 has no "$", so splitting at it gives the parts back.
  return PrefixoVerificador + QStringLiteral("sha256$") + QString::number(IteracoesSenha) + QLatin1Char('$') +
         QString::fromLatin1(sal.toBase64()) + QLatin1Char('$') + QString::fromLatin1(hash.toBase64());
}

bool VerificaSenha(const QString& SenhaDigitada, const QString& Armazenada, bool* PrecisaRegravar) {
  if (PrecisaRegravar) *PrecisaRegravar = false;
  // The prefix tells the two forms apart: CodificaSenha gives only codes from 48 to 126, so its
  // result cannot contain the "$" (36).
  if (!Armazenada.startsWith(PrefixoVerificador)) {
    // The older stored form: accepted, and the caller stores the new one.
    const bool confere = iguaisTempoConstante(CodificaSenha(SenhaDigitada, 20).toUtf8(), Armazenada.toUtf8());
    // Set only after a match, so that a wrong password is never stored in the new form.
    if (PrecisaRegravar) *PrecisaRegravar = confere;
    return confere;
  }
  const QStringList partes = Armazenada.split(QLatin1Char('$'));
  // From here on, a malformed record counts as a password that does not match; nothing is raised.
  if (partes.size() != 5 || partes[1] != QLatin1String("sha256")) return false;
  bool numero = false;
  const int iteracoes = partes[2].toInt(&numero);
  // The count comes from the stored text: below 1 nothing can be derived, and the upper limit
  // keeps a damaged record from blocking the login for long.
  if (!numero || iteracoes < 1 || iteracoes > 10000000) return false;
  const auto sal = QByteArray::fromBase64Encoding(partes[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  const auto esperado = QByteArray::fromBase64Encoding(partes[4].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  // The stored hash must have the length that derivaSenha produces, or the comparison could not
  // succeed.
  if (!sal || !esperado || esperado.decoded.size() != TamanhoHash) return false;
  QByteArray hash;
  return derivaSenha(SenhaDigitada, sal.decoded, iteracoes, hash) && iguaisTempoConstante(hash, esperado.decoded);
}
