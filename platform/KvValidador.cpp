/*
 * Decides whether a Brazilian tax document or a GTIN is well formed, using check digits, lengths
 * and prefixes alone, with no lookup anywhere. Control enters at Validar, which settles empty
 * input itself and otherwise sends the text to one checker by TipoDocto; ValidarDocumento wraps
 * that in a single call. State registrations go through validaIE, which screens the characters,
 * and then regraDaUF, which picks the state's rule. The rules share small helpers: one group makes
 * a weighted sum, another turns that sum into a digit. The helpers index digits without checking
 * bounds, so a rule has to test the length before it calls them.
 */
#include "platform/KvValidador.h"

#include "platform/KvFiscalUtil.h"

#include <initializer_list>
#include <vector>

using kvfiscal::DigitoModulo11;
using kvfiscal::SomenteDigitos;

namespace {

// The index must lie inside s; a character that is not a digit gives -1, which matches no check
// digit.
int dig(const QString& s, int i) { return s.at(i).digitValue(); }

// Sum of the first weights.size() digits of s times the weights, left to right.
int somaPesos(const QString& s, std::initializer_list<int> pesos) {
  // s needs at least as many digits as there are weights; digits beyond them are ignored, so
  // callers can pass the whole number with its check digits.
  int soma = 0;
  int i = 0;
  for (int p : pesos) soma += dig(s, i++) * p;
  return soma;
}

// Weights n, n-1, ..., 2 over the first n-1 digits.
int somaDecrescente(const QString& s, int n) {
  // n is one more than the count of digits read: with n = 9 the first eight digits get weights 9
  // to 2, and the check digit at index 8 stays out of the sum.
  int soma = 0;
  for (int i = 0; i < n - 1; ++i) soma += dig(s, i) * (n - i);
  return soma;
}

// 11 - r, with 10 and 11 giving 0.
int onzeMenos(int soma) {
  // d runs from 1 to 11: a sum of 24 gives 9, while 23 gives 10 and 22 gives 11, both turned into
  // 0.
  const int d = 11 - soma % 11;
  return d >= 10 ? 0 : d;
}
// 0 when the remainder is 0 or 1, else 11 - r.
int padrao(int soma) {
  const int r = soma % 11;
  return r < 2 ? 0 : 11 - r;
}
// (sum × 10) mod 11, with 10 giving 0.
int vezesDez(int soma) {
  // As 10 is -1 modulo 11, this yields the same digit as 11 - r: a sum of 25 gives 250 % 11 = 8,
  // and its remainder 3 gives 11 - 3 = 8.
  const int d = soma * 10 % 11;
  return d == 10 ? 0 : d;
}

// An empty string counts as all equal; the loop body, which reads the first character, does not
// run for it.
bool todosIguais(const QString& s) {
  for (QChar c : s)
    if (c != s.at(0)) return false;
  return true;
}

bool validaCPF(const QString& documento) {
  const QString s = SomenteDigitos(documento);
  // Repeated digits need their own refusal because they satisfy the arithmetic: for eleven ones
  // the sums are 54 and 65, both with remainder 10, so both check digits come out as 1.
  if (s.size() != 11 || todosIguais(s)) return false;
  // The second sum takes in the first check digit. For 12345678909 the first sum is 210, remainder
  // 1, digit 0; the second is 255, remainder 2, digit 9.
  return padrao(somaDecrescente(s, 10)) == dig(s, 9) && padrao(somaDecrescente(s, 11)) == dig(s, 10);
}

bool validaCNPJ(const QString& documento) {
  const QString s = SomenteDigitos(documento);
  if (s.size() != 14 || todosIguais(s)) return false;
  // The second digit is computed over thirteen digits, the first check digit among them, and only
  // once that one has matched.
  return DigitoModulo11(s.left(12)) == dig(s, 12) && DigitoModulo11(s.left(13)) == dig(s, 13);
}

// ---- State registrations: the check-digit rules each state's tax office publishes ----

bool comecaCom(const QString& s, std::initializer_list<const char*> inicios) {
  for (const char* inicio : inicios)
    if (s.startsWith(QLatin1StringView(inicio))) return true;
  return false;
}

// Acre and Distrito Federal: 13 digits, two check digits.
bool ieAcreDF(const QString& s, std::initializer_list<const char*> inicios) {
  if (s.size() != 13 || !comecaCom(s, inicios)) return false;
  const int d1 = onzeMenos(somaPesos(s, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
  // Twelve weights, one more than above, so the first check digit enters this sum as typed; a
  // wrong one is still refused by the comparison of d1.
  const int d2 = onzeMenos(somaPesos(s, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
  return d1 == dig(s, 11) && d2 == dig(s, 12);
}

// Nine digits, weights 9..2, one check digit by the given rule.
bool ieNove(const QString& s, int (*regra)(int)) { return s.size() == 9 && regra(somaDecrescente(s, 9)) == dig(s, 8); }

bool ieAL(const QString& s) {
  // The third digit once told the kind of company; the state no longer restricts it.
  if (s.size() != 9 || !s.startsWith(QLatin1StringView("24"))) return false;
  return vezesDez(somaDecrescente(s, 9)) == dig(s, 8);
}

bool ieAP(const QString& s) {
  if (s.size() != 9 || !s.startsWith(QLatin1StringView("03"))) return false;
  // The leading zero is lost in the conversion, so the bounds below have seven digits: "03017001"
  // is compared as 3017001.
  const int n = s.left(8).toInt();
  // p is added to the sum and d replaces a result of 11; both stay 0 for numbers outside the two
  // ranges.
  int p = 0, d = 0;
  if (n >= 3000001 && n <= 3017000) {
    p = 5;
    d = 0;
  } else if (n >= 3017001 && n <= 3019022) {
    p = 9;
    d = 1;
  }
  // Example: 03000001 falls in the first range, its sum is 26, (5 + 26) % 11 is 9 and the digit is
  // 2.
  int dv = 11 - (p + somaDecrescente(s, 9)) % 11;
  if (dv == 10) dv = 0;
  else if (dv == 11) dv = d;
  return dv == dig(s, 8);
}

bool ieAM(const QString& s) {
  if (s.size() != 9) return false;
  const int soma = somaDecrescente(s, 9);
  // The two branches differ only for a sum of 0: it gives 11 here, which no digit equals, so eight
  // leading zeros are refused.
  const int dv = soma < 11 ? 11 - soma : padrao(soma);
  return dv == dig(s, 8);
}

bool ieBA(const QString& s) {
  if (s.size() != 8 && s.size() != 9) return false;
  const int n = s.size();
  // Modulus 10 or 11 by the first digit (8 digits) or the second (9 digits).
  const int seletor = dig(s, n == 8 ? 0 : 1);
  // Selector digits 0 to 5 and 8 use modulus 10; 6, 7 and 9 use modulus 11. Both check digits
  // follow the same choice.
  const bool modulo10 = seletor != 6 && seletor != 7 && seletor != 9;
  auto digito = [&](int soma) {
    if (modulo10) {
      const int r = soma % 10;
      return r == 0 ? 0 : 10 - r;
    }
    return padrao(soma);
  };
  const int base = n - 2;  // digits before the two check digits
  // The second check digit first, over the base digits.
  int soma = 0;
  for (int i = 0; i < base; ++i) soma += dig(s, i) * (base + 1 - i);
  const int d2 = digito(soma);
  // The first over the base digits followed by the second.
  soma = 0;
  // The weights now end at 3, leaving weight 2 for the second check digit, which is why that one
  // has to be computed first.
  for (int i = 0; i < base; ++i) soma += dig(s, i) * (base + 2 - i);
  soma += d2 * 2;
  const int d1 = digito(soma);
  // The digits are stored in the opposite order to their calculation. For 12345663 the first sum
  // is 77, giving d2 = 3; the next is 98 + 6 = 104, giving d1 = 6.
  return d1 == dig(s, n - 2) && d2 == dig(s, n - 1);
}

bool ieGO(const QString& s) {
  if (s.size() != 9) return false;
  const int prefixo = s.left(2).toInt();
  if (prefixo != 10 && prefixo != 11 && prefixo != 15 && (prefixo < 20 || prefixo > 29)) return false;
  const int n = s.left(8).toInt();
  // This one number accepts two check digits. Its sum is 111, remainder 1, and it lies outside the
  // range below, so the general rule alone would accept only 0.
  if (n == 11094402) return dig(s, 8) == 0 || dig(s, 8) == 1;
  const int r = somaDecrescente(s, 9) % 11;
  // Remainder 1 would give 10, which is not a digit; it becomes 1 inside the inclusive range and 0
  // outside it.
  int dv;
  if (r == 0) dv = 0;
  else if (r == 1) dv = (n >= 10103105 && n <= 10119997) ? 1 : 0;
  else dv = 11 - r;
  return dv == dig(s, 8);
}

bool ieMT(QString s) {
  // Empty input is refused before the padding, which would otherwise turn it into a full-length
  // number.
  if (s.isEmpty() || s.size() > 11) return false;
  // Shorter registrations are brought to 11 digits so that the weights and the check digit at
  // index 10 line up.
  s = kvfiscal::PreencherEsquerda(s, 11);
  return padrao(somaPesos(s, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == dig(s, 10);
}

bool ieMS(const QString& s) {
  if (s.size() != 9 || !comecaCom(s, {"28", "50"})) return false;
  const int r = somaDecrescente(s, 9) % 11;
  int dv = r == 0 ? 0 : 11 - r;
  // Only remainder 1 gets here with a value above 9, namely 10.
  if (dv > 9) dv = 0;
  return dv == dig(s, 8);
}

bool ieMG(const QString& s) {
  if (s.size() != 13) return false;
  // First check digit: a zero inserted after the municipality code, weights 1,2
  // alternating, the digits of each product added, up to the next ten.
  const QString base = s.left(3) + QLatin1Char('0') + s.mid(3, 8);
  int soma = 0;
  for (int i = 0; i < 12; ++i) {
    const int produto = dig(base, i) * (i % 2 == 0 ? 1 : 2);
    // A product is at most 18, so tens plus units adds its digits: 9 × 2 = 18 adds 9.
    soma += produto / 10 + produto % 10;
  }
  // The outer modulus covers a sum already at a ten: 32 gives 8, but 30 would give 10 and becomes
  // 0.
  const int d1 = (10 - soma % 10) % 10;
  // This sum runs over s itself, without the inserted zero, and includes the first check digit.
  const int d2 = padrao(somaPesos(s, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
  return d1 == dig(s, 11) && d2 == dig(s, 12);
}

bool iePR(const QString& s) {
  if (s.size() != 10) return false;
  const int d1 = padrao(somaPesos(s, {3, 2, 7, 6, 5, 4, 3, 2}));
  // For 1234567850 the first sum is 138, remainder 6, digit 5; this one, with that 5 at weight 2,
  // is 166, remainder 1, digit 0.
  const int d2 = padrao(somaPesos(s, {4, 3, 2, 7, 6, 5, 4, 3, 2}));
  return d1 == dig(s, 8) && d2 == dig(s, 9);
}

bool iePE(const QString& s) {
  if (s.size() == 9) {
    // Seven digits with weights 8 to 2; the next sum adds the first check digit and starts at 9.
    const int d1 = padrao(somaDecrescente(s, 8));
    const int d2 = padrao(somaDecrescente(s, 9));
    return d1 == dig(s, 7) && d2 == dig(s, 8);
  }
  if (s.size() == 14) {  // former CACEPE numbering
    int dv = 11 - somaPesos(s, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    // Unlike the nine-digit form, 11 becomes 1 here and 10 becomes 0, so padrao cannot replace
    // this step.
    if (dv > 9) dv -= 10;
    return dv == dig(s, 13);
  }
  return false;
}

bool ieRJ(const QString& s) { return s.size() == 8 && padrao(somaPesos(s, {2, 7, 6, 5, 4, 3, 2})) == dig(s, 7); }

bool ieRN(const QString& s) {
  if ((s.size() != 9 && s.size() != 10) || !s.startsWith(QLatin1StringView("20"))) return false;
  // The length doubles as the starting weight: 9 or 10, down to 2 on the digit before the check
  // digit.
  return vezesDez(somaDecrescente(s, s.size())) == dig(s, s.size() - 1);
}

bool ieRS(const QString& s) {
  return s.size() == 10 && onzeMenos(somaPesos(s, {2, 9, 8, 7, 6, 5, 4, 3, 2})) == dig(s, 9);
}

bool ieRO(const QString& s) {
  int soma;
  if (s.size() == 14) {
    soma = somaPesos(s, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
  } else if (s.size() == 9) {  // former numbering: municipality, five digits, check digit
    // The three municipality digits take no part in the check.
    soma = somaPesos(s.mid(3), {6, 5, 4, 3, 2});
  } else {
    return false;
  }
  int dv = 11 - soma % 11;
  // 10 becomes 0 and 11 becomes 1: a sum of 22 gives the digit 1, where padrao would give 0.
  if (dv >= 10) dv -= 10;
  return dv == dig(s, s.size() - 1);
}

bool ieRR(const QString& s) {
  if (s.size() != 9 || !s.startsWith(QLatin1StringView("24"))) return false;
  // The weights rise and the remainder is itself the digit: 24000000 sums to 10 and needs 1. It
  // never exceeds 8, so a number ending in 9 is refused.
  return somaPesos(s, {1, 2, 3, 4, 5, 6, 7, 8}) % 9 == dig(s, 8);
}

bool ieSP(const QString& original) {
  // Works from the text as typed, because the P that selects the rural rule is gone once only
  // digits are kept.
  const QString t = original.toUpper();
  const bool rural = t.startsWith(QLatin1Char('P'));
  const QString s = SomenteDigitos(t);
  // The remainder is used directly, with 10 becoming 0; nothing is subtracted from 11.
  auto digitoSP = [](int soma) { return soma % 11 % 10; };
  if (rural) {
    // A rural number has one check digit, the ninth; the three digits after it are not checked.
    return s.size() == 12 && digitoSP(somaPesos(s, {1, 3, 4, 5, 6, 7, 8, 10})) == dig(s, 8);
  }
  if (s.size() != 12) return false;
  const int d1 = digitoSP(somaPesos(s, {1, 3, 4, 5, 6, 7, 8, 10}));
  // Covers the first eleven digits, including the first check digit in ninth place.
  const int d2 = digitoSP(somaPesos(s, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
  return d1 == dig(s, 8) && d2 == dig(s, 11);
}

bool ieTO(const QString& s) {
  if (s.size() == 9) return padrao(somaDecrescente(s, 9)) == dig(s, 8);
  if (s.size() != 11) return false;
  const QString tipo = s.mid(2, 2);
  if (tipo != QLatin1StringView("01") && tipo != QLatin1StringView("02") && tipo != QLatin1StringView("03") &&
      tipo != QLatin1StringView("99"))
    return false;
  // Digits three and four, the type, are left out of the sum, leaving eight digits.
  const QString base = s.left(2) + s.mid(4, 6);
  // The added zero only fills the place of the check digit; the sum stops before it.
  return padrao(somaDecrescente(base + QLatin1Char('0'), 9)) == dig(s, 10);
}

// The state's own rule over the registration's digits s; ufConhecida false when the
// state has no rule.
bool regraDaUF(const QString& s, const QString& documento, const QByteArray& u, bool& ufConhecida) {
  // Stays true once a state matches, so the caller can tell a failed check from an unknown state.
  // The codes are compared exactly, in upper case.
  ufConhecida = true;
  if (u == "AC") return ieAcreDF(s, {"01"});
  if (u == "AL") return ieAL(s);
  if (u == "AP") return ieAP(s);
  if (u == "AM") return ieAM(s);
  if (u == "BA") return ieBA(s);
  if (u == "CE" || u == "PB" || u == "PI" || u == "SE") return ieNove(s, onzeMenos);
  // Distrito Federal issues 08 since the numbers beginning 07 ran out.
  if (u == "DF") return ieAcreDF(s, {"07", "08"});
  if (u == "ES" || u == "SC") return ieNove(s, padrao);
  if (u == "GO") return ieGO(s);
  if (u == "MA") return s.startsWith(QLatin1StringView("12")) && ieNove(s, padrao);
  if (u == "MT") return ieMT(s);
  if (u == "MS") return ieMS(s);
  if (u == "MG") return ieMG(s);
  // Pará issues 75 to 79 besides 15 since October 2024.
  if (u == "PA") return comecaCom(s, {"15", "75", "76", "77", "78", "79"}) && ieNove(s, padrao);
  if (u == "PR") return iePR(s);
  if (u == "PE") return iePE(s);
  if (u == "RJ") return ieRJ(s);
  if (u == "RN") return ieRN(s);
  if (u == "RS") return ieRS(s);
  if (u == "RO") return ieRO(s);
  if (u == "RR") return ieRR(s);
  if (u == "SP") return ieSP(documento.trimmed());
  if (u == "TO") return ieTO(s);
  ufConhecida = false;
  return false;
}

bool validaIE(const QString& documento, const QString& uf, QString& erro) {
  // Comes before the state is looked at, so an exempt registration passes even with an unknown or
  // empty state.
  if (InscricaoIsenta(documento)) return true;
  const QString s = SomenteDigitos(documento);
  // Only digits and the usual separators may appear (and the P of São Paulo's rural producers).
  for (QChar c : documento.trimmed()) {
    if (c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('/') || c == QLatin1Char(' '))
      continue;
    if (uf == QLatin1StringView("SP") && (c == QLatin1Char('P') || c == QLatin1Char('p'))) continue;
    // erro stays empty here, and Validar then supplies the general message.
    return false;
  }
  bool ufConhecida = true;
  const bool valida = regraDaUF(s, documento, uf.toLatin1(), ufConhecida);
  if (!ufConhecida) {
    erro = QStringLiteral("UF inválida para a Inscrição Estadual: \"%1\"").arg(uf);
    return false;
  }
  // A registration of zeros passes the rules whose zero sum gives a zero check digit
  // (and Mato Grosso's left padding turns "0" into one), but no state issues it.
  return valida && s.count(QLatin1Char('0')) != s.size();
}

bool validaGTIN(const QString& documento) {
  const QString s = documento.trimmed();
  if (!kvfiscal::SoDigitos(s)) return false;
  if (s.size() != 8 && s.size() != 12 && s.size() != 13 && s.size() != 14) return false;
  int soma = 0;
  // Weights run from the right, 3 and 1 in turn (4 - peso swaps them), so one loop serves the four
  // lengths. For 12345670 the sum is 60 and the digit 0.
  for (int i = s.size() - 2, peso = 3; i >= 0; --i, peso = 4 - peso) soma += dig(s, i) * peso;
  return (10 - soma % 10) % 10 == dig(s, s.size() - 1);
}

// Three-digit GS1 prefixes assigned to member organisations (ranges, inclusive).
// Restricted-circulation, coupon and refund prefixes are not among them.
bool prefixoGS1Valido(int p) {
  static const int faixas[][2] = {
      {0, 19},    {30, 39},   {60, 139},  {300, 380}, {383, 383}, {385, 385}, {387, 387}, {389, 390}, {400, 440},
      {450, 471}, {474, 489}, {490, 509}, {520, 521}, {528, 531}, {535, 535}, {539, 549}, {560, 560}, {569, 579},
      {590, 590}, {594, 594}, {599, 601}, {603, 604}, {608, 609}, {611, 611}, {613, 613}, {615, 631}, {640, 649},
      {680, 681}, {690, 709}, {729, 746}, {750, 750}, {754, 755}, {759, 771}, {773, 773}, {775, 775}, {777, 780},
      {784, 784}, {786, 786}, {789, 790}, {800, 850}, {858, 860}, {865, 865}, {867, 880}, {883, 885}, {888, 888},
      {890, 890}, {893, 893}, {896, 896}, {899, 919}, {930, 951}, {955, 955}, {958, 958}, {960, 969}, {977, 979}};
  for (const auto& f : faixas)
    if (p >= f[0] && p <= f[1]) return true;
  return false;
}

bool validaPrefixoGTIN(const QString& documento) {
  // Only the prefix is judged: a number with a wrong check digit can pass here and fail in
  // validaGTIN.
  const QString s = documento.trimmed();
  if (!kvfiscal::SoDigitos(s)) return false;
  QString prefixo;
  switch (s.size()) {
    case 8:
      prefixo = s.left(3);
      break;
    case 12:
      // Twelve-digit codes are read as thirteen with a leading zero: one starting with 60 has
      // prefix 060 and is accepted, one starting with 40 has 040 and falls between ranges.
      prefixo = QLatin1Char('0') + s.left(2);
      break;
    case 13:
      prefixo = s.left(3);
      break;
    case 14:
      // The first digit of a GTIN-14 is the packaging indicator, so the prefix starts at the
      // second.
      prefixo = s.mid(1, 3);
      break;
    default:
      return false;
  }
  return prefixoGS1Valido(prefixo.toInt());
}

}  // namespace

bool InscricaoIsenta(const QString& documento) {
  return documento.trimmed().compare(QLatin1StringView("ISENTO"), Qt::CaseInsensitive) == 0;
}

bool TKvValidador::Validar() {
  // Clears the result of an earlier call; the registration case below also relies on an empty
  // message to know that validaIE gave no reason.
  msgErro_.clear();
  const bool vazio = Documento.trimmed().isEmpty();
  bool valido = false;
  if (vazio) {
    // Applies to every document type, and text made only of blanks counts as empty.
    valido = PermiteVazio;
    if (!valido) msgErro_ = QStringLiteral("Documento não informado");
  } else {
    switch (TipoDocto) {
      case docCPF:
        valido = validaCPF(Documento);
        if (!valido) msgErro_ = QStringLiteral("CPF inválido");
        break;
      case docCNPJ:
        valido = validaCNPJ(Documento);
        if (!valido) msgErro_ = QStringLiteral("CNPJ inválido");
        break;
      case docInscEst:
        // The state is trimmed and put in upper case here, so " sp" works as "SP".
        valido = validaIE(Documento, Complemento.trimmed().toUpper(), msgErro_);
        if (!valido && msgErro_.isEmpty()) msgErro_ = QStringLiteral("Inscrição Estadual inválida");
        break;
      case docGTIN:
        valido = validaGTIN(Documento);
        if (!valido) msgErro_ = QStringLiteral("GTIN inválido");
        break;
      case docPrefixoGTIN:
        valido = validaPrefixoGTIN(Documento);
        if (!valido) msgErro_ = QStringLiteral("Prefixo do GTIN inválido");
        break;
    }
  }
  // Thrown last, so MsgErro already holds the same reason when the exception is caught.
  if (!valido && RaiseExcept) throw EKvException(msgErro_);
  return valido;
}

QString ValidarDocumento(TKvValTipoDocto tipo, const QString& documento, const QString& complemento) {
  TKvValidador v;
  v.TipoDocto = tipo;
  v.Documento = documento;
  v.Complemento = complemento;
  // The result can be ignored because each failure leaves a message and success leaves none; with
  // RaiseExcept at its default of false, failure does not throw EKvException.
  v.Validar();
  return v.MsgErro();
}
