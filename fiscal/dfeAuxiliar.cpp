/*
 * Turns the identifiers, texts and date-times of Brazilian fiscal documents into the forms their
 * XML needs, and checks them or reads them back. The functions are free and keep no state apart
 * from constant tables and the one TTimeZoneConf object that TimeZoneConf hands out. ValidarChave
 * sits on top of the key routines: it tests the modulus 11 digit, then reuses the state,
 * year-month and issuer checks. FusoDFe picks the zone from the shared settings for GetUTC, when
 * writing, and for DataHoraNoFusoDoEmitente, when reading, so the mode has to be set before either
 * is called.
 */
#include "fiscal/dfeAuxiliar.h"

#include "fiscal/pcnConversao.h"
#include "platform/KvFiscalUtil.h"
#include "platform/KvSysUtils.h"
#include "platform/KvValidador.h"

#include <QDateTime>
#include <QSet>
#include <QTimeZone>

using kvfiscal::SomenteDigitos;

// ---------------------------------------------------------------------------------
// State codes and small text routines
// ---------------------------------------------------------------------------------
QString CodigoParaUF(int codigo) {
  // Handled ahead of the table because ValidarCodigoUF accepts whatever gets an abbreviation here,
  // and ValidarChave relies on that for the first two digits of a key.
  if (codigo == 90 || codigo == 91) return QStringLiteral("DF");
  return CUFtoUF(codigo);
}

int UFparaCodigo(const QString& UF) {
  const int c = UFtoCUF(UF);
  return c < 0 ? 0 : c;
}

bool ValidarCodigoUF(int codigo) { return !CodigoParaUF(codigo).isEmpty(); }

bool ValidarUF(const QString& UF) {
  // Entries have a dot on both sides and the search adds the same dots, so a lone "C" looks for
  // ".C." and fails, and an empty text looks for ".." and fails too.
  static const QString lista =
      QStringLiteral(".AC.AL.AP.AM.BA.CE.DF.ES.GO.MA.MT.MS.MG.PA.PB.PR.PE.PI.RJ.RN.RS.RO.RR.SC.SP.SE.TO.EX.");
  return lista.contains(QLatin1Char('.') + UF + QLatin1Char('.'));
}

QString DateTimeTodh(TDateTime dataHora) {
  const auto p = kvfiscal::DecodificarDataHora(dataHora);
  return QStringLiteral("%1-%2-%3T%4:%5:%6")
      .arg(p.ano, 4, 10, QLatin1Char('0'))
      .arg(p.mes, 2, 10, QLatin1Char('0'))
      .arg(p.dia, 2, 10, QLatin1Char('0'))
      .arg(p.hora, 2, 10, QLatin1Char('0'))
      .arg(p.minuto, 2, 10, QLatin1Char('0'))
      .arg(p.segundo, 2, 10, QLatin1Char('0'));
}

QString IntToStrZero(qint64 valor, int tamanho) {
  if (tamanho <= 0) return QString();
  // A value longer than the width loses its leading digits: 12345 in 3 is built as "00012345" and
  // cut to "345".
  return QString(QString(tamanho, QLatin1Char('0')) + QString::number(valor)).right(tamanho);
}

QString AjustarTagNro(bool ajustar, const QString& numero) {
  const QString n = kvfiscal::Aparar(numero);
  // "7" becomes "007", while "7A" and "1234" come back trimmed but otherwise unchanged.
  if (ajustar && (n.size() == 1 || n.size() == 2) && kvfiscal::SoDigitos(n)) return kvfiscal::PreencherEsquerda(n, 3);
  return n;
}

QVariant IIf(bool condicao, const QVariant& seVerdadeiro, const QVariant& seFalso) {
  return condicao ? seVerdadeiro : seFalso;
}

bool TextoNumerico(const QString& texto) { return kvfiscal::SoDigitos(texto); }

bool IniciaComItemDaLista(const QString& texto, const QString& lista) {
  // An empty list or a doubled bar gives empty entries, and startsWith is true for an empty text,
  // so those entries have to be skipped.
  for (const QString& item : lista.split(QLatin1Char('|')))
    if (!item.isEmpty() && texto.startsWith(item)) return true;
  return false;
}

int PosicaoDesde(const QString& procurado, const QString& texto, int inicio) {
  if (procurado.isEmpty()) return 0;
  // Converts between the 1-based positions of the callers and the 0-based ones of QString. Looking
  // for "a" in "banana" from 3 starts at index 2, finds index 3 and returns 4.
  const int i = texto.indexOf(procurado, qMax(inicio, 1) - 1);
  return i < 0 ? 0 : i + 1;
}

QString FiltrarTextoXML(bool retirarEspacos, const QString& texto, bool retirarAcentos, bool substituirQuebrasLinha,
                        const QString& quebraDeLinha) {
  // Printable ASCII without the XML special characters, without blanks at the ends (nor
  // two in a row when they are collapsed) passes every step unchanged.
  const auto ascii = [retirarEspacos](QStringView t) {
    for (qsizetype i = 0; i < t.size(); ++i) {
      const char16_t c = t[i].unicode();
      if (c < 32 || c > 126 || c == u'&' || c == u'<' || c == u'>' || c == u'"' || c == u'\'') return false;
      if (c == u' ' && (i == 0 || i + 1 == t.size() || (retirarEspacos && t[i + 1] == u' '))) return false;
    }
    return true;
  };
  if (ascii(texto)) return texto;
  QString r = retirarAcentos ? kvfiscal::RemoverAcentos(texto) : texto;
  // Escaping comes before the line breaks are replaced, so quebraDeLinha enters the text exactly
  // as given, unescaped.
  r = kvfiscal::EscaparXML(r);
  if (retirarEspacos)
    while (r.contains(QLatin1StringView("  "))) r.replace(QLatin1StringView("  "), QLatin1StringView(" "));
  if (substituirQuebrasLinha && !kvfiscal::Aparar(r).isEmpty()) {
    // CR LF is reduced to LF first, otherwise one such line end would insert quebraDeLinha twice.
    // With the default empty quebraDeLinha the lines are joined without a blank between them.
    r.replace(QLatin1StringView("\r\n"), QLatin1StringView("\n"));
    r.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    r.replace(QLatin1Char('\n'), quebraDeLinha);
  }
  return kvfiscal::Aparar(r);
}

namespace {
// The character ranges XML 1.0 allows. Surrogates, U+FFFE, U+FFFF and the controls below 0x20
// other than tab, LF and CR are out, so a reference to one of them stays undecoded.
bool caractereXml(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

// The value of an ASCII digit in the base (10 or 16); -1 for any other character.
int valorDigito(char16_t d, int base) {
  if (d >= u'0' && d <= u'9') return d - u'0';
  if (base == 16 && d >= u'a' && d <= u'f') return d - u'a' + 10;
  if (base == 16 && d >= u'A' && d <= u'F') return d - u'A' + 10;
  return -1;
}

bool caractereDeEscape(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == u'#';
}
}  // namespace

// The failure value 0 cannot clash with a real result, because XML does not allow character 0.
char32_t CaractereDaReferenciaXML(QStringView nome) {
  if (nome == u"amp") return U'&';
  if (nome == u"lt") return U'<';
  if (nome == u"gt") return U'>';
  if (nome == u"quot") return U'"';
  if (nome == u"apos") return U'\'';
  if (!nome.startsWith(u'#')) return 0;
  // The x must be lower case: "#x41" gives 4 * 16 + 1 = 65, the letter A. With "#X41" the base
  // stays 10, the X is no digit and the answer is 0.
  const int base = nome.size() > 1 && nome.at(1) == u'x' ? 16 : 10;
  const QStringView digitos = nome.sliced(base == 16 ? 2 : 1);
  if (digitos.isEmpty()) return 0;
  char32_t c = 0;
  for (const QChar d : digitos) {
    const int v = valorDigito(d.unicode(), base);
    if (v < 0) return 0;
    c = c * base + static_cast<char32_t>(v);
    // Tested after each digit, so c is at most 0x10FFFF before the next multiplication and cannot
    // wrap in 32 bits, however many digits follow.
    if (c > 0x10FFFF) return 0;
  }
  return caractereXml(c) ? c : 0;
}

QString DecodificarTextoXML(const QString& texto) {
  // Text with a CDATA section is taken literally: the wrapper goes and no escape inside it is
  // decoded.
  const qsizetype cdata = texto.indexOf(QLatin1StringView("<![CDATA["));
  if (cdata >= 0) {
    QString r = texto;
    r.remove(cdata, 9);
    const qsizetype fim = r.indexOf(QLatin1StringView("]]>"));
    if (fim >= 0) r.remove(fim, 3);
    return kvfiscal::Aparar(r);
  }
  qsizetype amp = texto.indexOf(QLatin1Char('&'));
  if (amp < 0) return kvfiscal::Aparar(texto);
  // One pass from left to right: what an escape decodes to is never read again, so
  // "&amp;lt;" gives "&lt;".
  QString r;
  r.reserve(texto.size());
  qsizetype copiado = 0;
  for (; amp >= 0; amp = texto.indexOf(QLatin1Char('&'), amp + 1)) {
    qsizetype fim = amp + 1;
    while (fim < texto.size() && caractereDeEscape(texto.at(fim))) ++fim;
    // An ampersand without a semicolon right after its name characters is left alone. Nothing is
    // copied at this point; the text goes over with the next slice that starts at copiado, or with
    // the last one after the loop.
    if (fim >= texto.size() || texto.at(fim) != QLatin1Char(';')) continue;
    const char32_t c = CaractereDaReferenciaXML(QStringView(texto).sliced(amp + 1, fim - amp - 1));
    if (c == 0) continue;
    r += QStringView(texto).sliced(copiado, amp - copiado);
    r += QChar::fromUcs4(c);
    // In "a&lt;b" amp is 1 and fim is 4, so copiado becomes 5 and the search also resumes at 5,
    // past the decoded escape.
    copiado = fim + 1;
    amp = fim;
  }
  r += QStringView(texto).sliced(copiado);
  return kvfiscal::Aparar(r);
}

// ---------------------------------------------------------------------------------
// Access keys
// ---------------------------------------------------------------------------------
namespace {
// Digits de..ate (1-based, inclusive) of the key's digits as a number; 0 when not a number.
int trechoNumerico(const QString& digitos, int de, int ate) {
  // The longest field asked for has 9 digits, which fits an int. A key that ends before the field
  // gives 0, the same as a field of zeros.
  bool ok = false;
  const int n = digitos.mid(de - 1, ate - de + 1).toInt(&ok);
  return ok ? n : 0;
}

// Keys of model 59 divide positions 23 to 43 differently, with a series of nine digits and a code
// of six instead of three and eight. The argument must already be reduced to digits.
bool modelo59(const QString& digitos) { return digitos.mid(20, 2) == QLatin1StringView("59"); }
}  // namespace

QString ExtrairModeloChaveAcesso(const QString& chave) { return chave.mid(20, 2); }

int ExtrairUFChaveAcesso(const QString& chave) { return trechoNumerico(SomenteDigitos(chave), 1, 2); }

int ExtrairSerieChaveAcesso(const QString& chave) {
  const QString d = SomenteDigitos(chave);
  return modelo59(d) ? trechoNumerico(d, 23, 31) : trechoNumerico(d, 23, 25);
}

int ExtrairCodigoNumericoChaveAcesso(const QString& chave) {
  const QString d = SomenteDigitos(chave);
  return modelo59(d) ? trechoNumerico(d, 38, 43) : trechoNumerico(d, 36, 43);
}

int ExtrairTipoEmissaoChaveAcesso(const QString& chave) {
  const QString d = SomenteDigitos(chave);
  return modelo59(d) ? 0 : trechoNumerico(d, 35, 35);
}

int DigitoVerificadorDaChave(const QString& chave) {
  // Reads the digit the key carries without computing it; the comparison is made in ValidarChave.
  const QString d = SomenteDigitos(chave);
  return d.isEmpty() ? 0 : d.right(1).toInt();
}

QString ExtrairCNPJCPFChaveAcesso(const QString& chave) {
  bool ok = false;
  int modelo = ExtrairModeloChaveAcesso(chave).toInt(&ok);
  if (!ok) modelo = 0;
  const int serie = ExtrairSerieChaveAcesso(chave);
  // The issuer field takes 14 digits from position 7. In this range of series it holds a CPF
  // behind three filler digits, so the last 11 are taken: series 915 gives 11 digits, series 1
  // gives 14. ValidarChave chooses its check by that length.
  if (modelo == 55 || modelo == 65) return (serie >= 910 && serie <= 969) ? chave.mid(9, 11) : chave.mid(6, 14);
  // In model 58 the CPF range begins at 920, so series 915 is still read as a CNPJ here.
  if (modelo == 58) return (serie >= 920 && serie <= 969) ? chave.mid(9, 11) : chave.mid(6, 14);
  return SomenteDigitos(chave).mid(6, 14);
}

bool ValidarChave(const QString& chave) {
  const QString d = SomenteDigitos(chave);
  if (d.size() != 44) return false;
  int soma = 0;
  // The weights run from 2 to 9 and start over, going left from the digit next to the check digit.
  for (int i = 42, peso = 2; i >= 0; --i, peso = peso == 9 ? 2 : peso + 1) soma += d.at(i).digitValue() * peso;
  const int r = soma % 11;
  // Remainders 0 and 1 would give 11 and 10, which are no single digit, so both become 0. A
  // remainder of 4 gives 7.
  const int dv = r < 2 ? 0 : 11 - r;
  if (dv != d.at(43).digitValue()) return false;
  if (!ValidarCodigoUF(d.left(2).toInt()) || !ValidarAnoMes(d.mid(2, 4))) return false;
  // The filtered digits are passed on, not the original text, because the issuer is cut at fixed
  // positions that separators would shift.
  const QString emitente = ExtrairCNPJCPFChaveAcesso(d);
  return emitente.size() == 11 ? ValidarCPF(emitente) : ValidarCNPJ(emitente);
}

// ---------------------------------------------------------------------------------
// Validators
// ---------------------------------------------------------------------------------
bool ValidarCNPJ(const QString& numero) { return ValidarDocumento(docCNPJ, numero).isEmpty(); }
// ValidarDocumento answers with an error message, so an empty text means the number passed. The
// other wrappers read it the same way.
bool ValidarCPF(const QString& numero) { return ValidarDocumento(docCPF, numero).isEmpty(); }

bool ValidarCNPJouCPF(const QString& numero) {
  return SomenteDigitos(numero).size() > 11 ? ValidarCNPJ(numero) : ValidarCPF(numero);
}

bool ValidarIE(const QString& IE, const QString& UF) { return ValidarDocumento(docInscEst, IE, UF).isEmpty(); }
QString IEParaXML(const QString& IE) { return InscricaoIsenta(IE) ? QStringLiteral("ISENTO") : SomenteDigitos(IE); }
bool ValidarGTIN(const QString& GTIN) { return ValidarDocumento(docGTIN, GTIN).isEmpty(); }
bool ValidarPrefixoGTIN(const QString& GTIN) { return ValidarDocumento(docPrefixoGTIN, GTIN).isEmpty(); }

bool ValidarMunicipio(int codigo) {
  // Accepted up front, since 99 is no state code and the tests below would refuse it.
  if (codigo == 9999999) return true;
  static const QString excecoes =
      QStringLiteral("|2201919|2202251|2201988|2611533|3117836|3152131|4305871|5203939|5203962|");
  const QString texto = QString::number(codigo);
  // Codes whose last digit does not follow the formula below. Once the first six digits match an
  // entry, the code must be that entry: 2201919 passes, while 2201911, with the digit the formula
  // gives, is refused.
  if (texto.size() >= 6 && excecoes.contains(QLatin1Char('|') + texto.left(6)))
    return excecoes.contains(QLatin1Char('|') + texto + QLatin1Char('|'));
  if (texto.size() != 7 || !ValidarCodigoUF(texto.left(2).toInt()) || texto.mid(2, 4) == QLatin1StringView("0000"))
    return false;
  int soma = 0;
  for (int i = 0; i < 6; ++i) {
    const int produto = texto.at(i).digitValue() * (i % 2 == 0 ? 1 : 2);
    // The digits of each product are added, not the product itself. For 3550308 the terms are 3,
    // 1, 5, 0, 3 and 0; their sum 12 leaves 2, and 10 - 2 = 8 is the last digit.
    soma += produto / 10 + produto % 10;
  }
  const int r = soma % 10;
  return (r == 0 ? 0 : 10 - r) == texto.at(6).digitValue();
}

int16_t VerificarCodigoPais(int codigo) {
  static const QSet<int> paises = {
      9946, 132,  7560, 175,  230,  370,  400,  418,  434,  477,  531,  590,  639,  647,  655,  698,  728,  736,  779,
      809,  9950, 817,  833,  850,  876,  884,  2291, 906,  973,  990,  981,  1015, 1058, 1082, 1112, 310,  1155, 1198,
      1279, 1457, 1414, 1490, 1511, 1546, 1376, 1538, 7889, 1589, 1600, 1635, 5118, 7412, 1651, 1694, 1732, 1775, 8885,
      1830, 1872, 1902, 1937, 1961, 1988, 1953, 1996, 2003, 2321, 7838, 2356, 2402, 6874, 2445, 2399, 2437, 2470, 2461,
      2453, 2496, 2518, 7544, 2534, 2550, 2593, 8702, 2674, 2712, 1619, 2755, 2810, 2852, 2895, 2917, 2933, 2976, 3018,
      3050, 3093, 3131, 3174, 1504, 3379, 3255, 3298, 3344, 3310, 3417, 3450, 3514, 3557, 3573, 3611, 3654, 3727, 3697,
      3751, 3794, 3832, 3867, 3913, 3999, 1508, 3964, 4030, 4111, 4200, 4235, 4260, 4278, 4316, 4340, 4383, 4405, 4421,
      4456, 4472, 4499, 4502, 4525, 4553, 4588, 4618, 4642, 4677, 3595, 4723, 4740, 4766, 4774, 4855, 4880, 4885, 4936,
      930,  4995, 4901, 5053, 4944, 4952, 4979, 4985, 5010, 5070, 5088, 5177, 5215, 5258, 5282, 5312, 5355, 5380, 5428,
      5487, 5568, 9970, 5665, 5738, 5754, 5780, 5800, 5452, 5762, 5860, 5894, 5932, 5991, 6033, 6114, 6076, 9903, 6238,
      6254, 6289, 6408, 6475, 6602, 6700, 6750, 6769, 6858, 6781, 6777, 6904, 6912, 6971, 7102, 7153, 6955, 6980, 6998,
      699,  7005, 7200, 7056, 7285, 7358, 7370, 7315, 7447, 7480, 7501, 7595, 7600, 7641, 7676, 7706, 7722, 7765, 7803,
      7919, 7820, 7951, 8001, 8109, 8052, 8150, 8206, 8230, 8249, 8273, 8281, 8311, 8338, 8451, 8478, 5517, 8486, 8508,
      8583, 8630, 8664, 8737, 8907, 6653, 8958};
  // The table decides first, so 0 means a code that is absent from it but carries a fitting check
  // digit.
  if (paises.contains(codigo)) return 1;
  QString texto = QString::number(codigo);
  if (texto.size() < 4) texto = kvfiscal::PreencherEsquerda(texto, 4);
  if (texto.size() < 4 || !kvfiscal::SoDigitos(texto)) return -1;
  // For 1058 the sum is 4 + 0 + 10 = 14, the remainder 3, and 11 - 3 = 8 matches the last digit.
  // Shorter codes were padded above, so 132 is tested as 0132.
  const int soma = texto.at(0).digitValue() * 4 + texto.at(1).digitValue() * 3 + texto.at(2).digitValue() * 2;
  const int r = soma % 11;
  const int dv = r < 2 ? 0 : 11 - r;
  return dv == texto.at(3).digitValue() ? 0 : -1;
}

bool ValidarCListServ(int codigo) {
  // Filled once, on the first call. The gaps between the ranges count: 714, 715, 1301 and 1707 are
  // refused.
  static const QSet<int> itens = [] {
    QSet<int> s;
    auto faixa = [&s](int de, int ate) {
      for (int i = de; i <= ate; ++i) s.insert(i);
    };
    for (int c : {101, 102, 103, 104, 105, 106, 107, 108, 201, 302, 303, 304, 305}) s.insert(c);
    faixa(401, 423);
    faixa(501, 509);
    faixa(601, 605);
    faixa(701, 713);
    faixa(716, 722);
    for (int c : {801, 802, 901, 902, 903}) s.insert(c);
    faixa(1001, 1010);
    faixa(1101, 1104);
    faixa(1201, 1217);
    faixa(1302, 1305);
    faixa(1401, 1413);
    faixa(1501, 1518);
    s.insert(1601);
    faixa(1701, 1706);
    faixa(1708, 1724);
    for (int c : {1801, 1901, 2001, 2002, 2003, 2101, 2201, 2301, 2401}) s.insert(c);
    faixa(2501, 2504);
    // One code per hundred: 2601, 2701 and so on up to 4001.
    for (int c = 2601; c <= 4001; c += 100) s.insert(c);
    return s;
  }();
  return itens.contains(codigo);
}

bool ValidarInscricaoSuframa(const QString& inscricao) {
  // Gives false for a number that is too short, and also guarantees the nine characters that the
  // loop reads with at.
  if (SomenteDigitos(inscricao).size() < 9) return false;
  for (int i = 0; i < 9; ++i) {
    const QChar c = inscricao.at(i);
    // A separator among the first nine characters raises: "12.3456789" has enough digits but stops
    // at the dot. The limit of 127 excludes digits of other scripts, which isDigit accepts.
    if (!c.isDigit() || c.unicode() > 127)
      throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(c));
  }
  // The registration has nine digits: anything but blanks after them is a wrong number.
  if (!inscricao.mid(9).trimmed().isEmpty()) return false;
  // Modulus 11 over the first eight digits with the weights 9 down to 2.
  return kvfiscal::DigitoModulo11(inscricao.left(8)) == inscricao.at(8).digitValue();
}

bool ValidarAnoMes(const QString& anoMes) {
  if (anoMes.size() != 4 || !kvfiscal::SoDigitos(anoMes)) return false;
  const int mes = anoMes.right(2).toInt();
  return mes >= 1 && mes <= 12;
}

bool ValidarModeloNFReferenciada(int modelo, double versao) {
  if (versao >= 4.0) return modelo == 1 || modelo == 2;
  return modelo == 1;
}

bool ValidarCodigoDFe(qint64 codigo, qint64 numero) {
  if (codigo == numero || codigo == 0) return false;
  for (int d = 1; d <= 9; ++d)
    if (codigo == d * 11111111LL) return false;
  // The ten windows of eight digits are the rising sequences that wrap after 9, from 12345678 to
  // 01234567, which is compared as 1234567. With zero and the nine repeated digits above they make
  // the 20 forbidden codes.
  static const QString sequencia = QStringLiteral("12345678901234567");
  for (int i = 0; i < 10; ++i)
    if (codigo == sequencia.mid(i, 8).toLongLong()) return false;
  return true;
}

// ---------------------------------------------------------------------------------
// Time zone
// ---------------------------------------------------------------------------------
void TTimeZoneConf::SetModoDeteccao(TTimeZoneModoDeteccao modo) {
  if (modo == modo_) return;
  modo_ = modo;
  // Leaving tzManual drops the text, and coming back does not restore it: an empty text then takes
  // the system's offset, so manual mode starts with a usable value.
  if (modo_ != tzManual) texto_.clear();
  else if (texto_.isEmpty()) texto_ = kvfiscal::FusoHorarioSistema();
}

void TTimeZoneConf::SetTimeZoneStr(const QString& texto) {
  if (texto == texto_) return;
  // The mode has to be set before the text, since a text given in another mode is dropped.
  if (modo_ != tzManual) {
    texto_.clear();
    return;
  }
  if (texto.trimmed().isEmpty()) {
    texto_ = kvfiscal::FusoHorarioSistema();
    return;
  }
  // Names are tried ahead of the length check, which most of them would fail. A text with a sign
  // skips this step and is judged by the format checks below.
  if (!texto.startsWith(u'+') && !texto.startsWith(u'-') && kvfiscal::FusoNomeado(texto).isValid()) {
    texto_ = texto.trimmed();
    return;
  }
  auto numero = [&texto](int de) {
    bool ok = false;
    const int n = texto.mid(de, 2).toInt(&ok);
    // -99 lies outside both ranges tested below, so letters end in the same error as a number out
    // of range.
    return ok ? n : -99;
  };
  if (texto.size() != 6) throw EKvException(QStringLiteral("Tamanho de TimeZone deve ser 6. Ex: -03:00"));
  if (texto.at(0) != QLatin1Char('+') && texto.at(0) != QLatin1Char('-'))
    throw EKvException(QStringLiteral("Primeiro caractere deve ser \"+,-\". Ex: -03:00"));
  if (texto.at(3) != QLatin1Char(':'))
    throw EKvException(QStringLiteral("Quarto caractere deve ser \":\". Ex: -03:00"));
  const int hora = numero(1);
  if (hora < -11 || hora > 14) throw EKvException(QStringLiteral("Hora deve estar entre -11 a +14. Ex: -03:00"));
  const int minuto = numero(4);
  if (minuto < 0 || minuto > 59) throw EKvException(QStringLiteral("Minuto deve estar entre 0 a 59. Ex: -03:00"));
  // Reached after all the checks, so an exception leaves the former text in place.
  texto_ = texto;
}

void TTimeZoneConf::Assign(const TTimeZoneConf& origem) {
  modo_ = origem.modo_;
  texto_ = origem.texto_;
}

TTimeZoneConf& TimeZoneConf() {
  static TTimeZoneConf conf;
  return conf;
}

QString FusoHorarioSistema() { return kvfiscal::FusoHorarioSistema(); }

namespace {
// The local date-time of the zone.
QDateTime noFusoDFe(const QTimeZone& fuso, TDateTime dataHora) {
  const kvfiscal::PartesDataHora p = kvfiscal::DecodificarDataHora(dataHora);
  return QDateTime(QDate(p.ano, p.mes, p.dia), QTime(p.hora, p.minuto, p.segundo), fuso);
}
}  // namespace

QTimeZone FusoDFe(const TTimeZoneConf& conf, const QString& UF) {
  switch (conf.ModoDeteccao()) {
    case tzSistema:
      return QTimeZone::systemTimeZone();
    case tzManual: {
      // A manual text that names no zone falls through to the state's zone instead of failing.
      const QTimeZone fuso = kvfiscal::FusoNomeado(conf.TimeZoneStr());
      if (fuso.isValid()) return fuso;
      break;
    }
    case tzPCN:
      break;
  }
  // The codes 90 and 91 may arrive as text in place of an abbreviation; they are passed on as an
  // empty state.
  return kvfiscal::FusoDoEstado(UF == QLatin1StringView("90") || UF == QLatin1StringView("91") ? QString() : UF);
}

TDateTime DataHoraNoFusoDoEmitente(const QString& texto, const QString& chave) {
  const QString t = texto.trimmed();
  if (t.isEmpty()) return 0;
  const QDate data = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
  // The positions are fixed: date in characters 0 to 9, separator at 10, time at 11 to 18, offset
  // from 19 on.
  const QTime hora = QTime::fromString(t.mid(11, 8), QStringLiteral("HH:mm:ss"));
  const QString resto = t.mid(19);
  const QTimeZone deslocamento = kvfiscal::FusoNomeado(resto == u"Z" ? QStringLiteral("+00:00") : resto);
  // The order of the tests matters: a valid time proves that the text has at least 19 characters,
  // so at(10) stays within it.
  if (!data.isValid() || !hora.isValid() || (t.at(10) != u'T' && t.at(10) != u' ') ||
      (!resto.isEmpty() && !deslocamento.isValid()))
    throw EConvertError(QStringLiteral("'%1' não é uma data e hora válida").arg(t));
  QDateTime d(data, hora, QTimeZone::utc());  // a wall-clock value, no zone's gaps
  if (deslocamento.isValid()) {
    bool ok = false;
    const int cUF = kvfiscal::SomenteDigitos(chave).left(2).toInt(&ok);
    // Keeps the instant and changes the zone: 10:46:38-03:00 with a key that starts with 12, Acre,
    // becomes 08:46:38 in the default mode. A key without digits leads to the empty state.
    d = QDateTime(data, hora, deslocamento).toTimeZone(FusoDFe(TimeZoneConf(), ok ? CodigoParaUF(cUF) : QString()));
  }
  return kvfiscal::CodificarDataHora(d.date().year(), d.date().month(), d.date().day(), d.time().hour(),
                                     d.time().minute(), d.time().second());
}

bool IsHorarioDeVerao(const QString& UF, TDateTime dataHora) {
  // Asks the state's own zone whatever the detection mode is, unlike GetUTC.
  const QTimeZone fuso = kvfiscal::FusoDoEstado(UF);
  return fuso.isDaylightTime(noFusoDFe(fuso, dataHora));
}

QString GetUTC(const QString& UF, TDateTime dataHora) {
  const TTimeZoneConf& conf = TimeZoneConf();
  if (conf.ModoDeteccao() == tzSistema) return FusoHorarioSistema();
  // A manual text that matches no zone is written as typed; FusoDFe would replace it by the
  // state's zone.
  if (conf.ModoDeteccao() == tzManual && !kvfiscal::FusoNomeado(conf.TimeZoneStr()).isValid())
    return conf.TimeZoneStr();
  // The offset is the one in force at dataHora, so a date inside a past daylight saving period
  // gets the offset of that period.
  return kvfiscal::DeslocamentoNoFuso(noFusoDFe(FusoDFe(conf, UF), dataHora));
}
