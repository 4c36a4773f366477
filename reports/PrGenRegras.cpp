/*
 * Decides how a report column is shown and produces its text. FormatoGenerico01 and
 * FormatoGenerico05 turn a column number and two mask strings into a Formato, and AplicaFormato
 * turns that format and the cell's values into the printed text. CorDaListra supplies the
 * alternating row colour, and the functions at the end build the credit line. Nothing here keeps
 * state: the stripe's flag belongs to the caller.
 */
#include "reports/PrGenRegras.h"

#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "platform/KvSysUtils.h"

namespace prgen {

namespace {

// Masks match in any letter case, so "dd/mm/aa" equals "DD/MM/AA", but they must otherwise be
// identical.
bool igual(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }
bool ouOK(const QString& o, const QString& k, const char* v) { return igual(o, v) || igual(k, v); }

struct Teste {
  Formato f;
  bool (*passa)(const QString& o, const QString& k);
};

bool n2(const QString& o, const QString& k) { return ouOK(o, k, "#,##0.00"); }
bool n3(const QString& o, const QString& k) { return ouOK(o, k, "#,##0.000"); }
bool hm(const QString& o, const QString&) { return igual(o, "hh:mm"); }
bool dt(const QString&, const QString& k) { return igual(k, "dd/mm/yy hh:mm"); }
bool dyOK(const QString& o, const QString& k) { return ouOK(o, k, "DD/MM/AA"); }
bool dyK(const QString&, const QString& k) { return igual(k, "DD/MM/AA"); }

// The first test that passes wins, so the order of each list is a rule. With o "#,##0.00" and k
// "DD/MM/AA", column 1 gives N2 while column 8, which tests the date first, gives DYCentro.
Formato primeiro(std::initializer_list<Teste> testes, const QString& o, const QString& k) {
  for (const Teste& t : testes)
    if (t.passa(o, k)) return t.f;
  return Formato::Simples;
}

}  // namespace

Formato FormatoGenerico01(int coluna, const QString& o, const QString& k) {
  switch (coluna) {
    case 1:
      return primeiro(
          {{Formato::N2, n2}, {Formato::N3, n3}, {Formato::HM, hm}, {Formato::DT, dt}, {Formato::DYCentro, dyOK}}, o,
          k);
    case 2:
      return primeiro({{Formato::N2, n2}, {Formato::N3, n3}, {Formato::HM, hm}, {Formato::DYCentro, dyOK}}, o, k);
    case 3:
      return primeiro({{Formato::N2, n2}, {Formato::N3, n3}, {Formato::HM, hm}}, o, k);
    case 4:
    case 5:
      // Here the date counts only in k. The same mask in o passes no test and leaves the text as
      // it is.
      return primeiro({{Formato::N2, n2}, {Formato::N3, n3}, {Formato::DY, dyK}, {Formato::HM, hm}}, o, k);
    case 8:
    case 10:
      return primeiro({{Formato::DYCentro, dyOK}, {Formato::N2, n2}, {Formato::N3, n3}, {Formato::HM, hm}}, o, k);
    case 12:
      return primeiro({{Formato::N2, n2}, {Formato::N3, n3}, {Formato::D4, dyK}, {Formato::HM, hm}}, o, k);
    default:
      return Formato::Simples;
  }
}

// No list here tests for three decimals, so "#,##0.000" ends as Simples.
Formato FormatoGenerico05(int coluna, const QString& o, const QString& k) {
  switch (coluna) {
    case 2:
      return primeiro({{Formato::N2, n2}, {Formato::HM, hm}, {Formato::DY, dyOK}}, o, k);
    case 3:
    case 5:
    case 8:
      return primeiro({{Formato::N2, n2}, {Formato::HM, hm}}, o, k);
    case 4:
      return primeiro({{Formato::N2, n2}, {Formato::DY, dyK}, {Formato::HM, hm}}, o, k);
    case 12:
      return primeiro({{Formato::N2, n2}, {Formato::D4, dyK}, {Formato::HM, hm}}, o, k);
    default:
      return Formato::Simples;
  }
}

TextoColuna AplicaFormato(Formato f, const QString& texto, TDateTime data, std::optional<double> numero) {
  // The short year comes from data, not from texto, so the two must describe the same date.
  const QString ano2 = AnoTexto(data).right(2);
  // A text column that holds no number in the program's form prints as it stands,
  // never as a made-up 0,00; an empty one is 0.
  const std::optional<double> valor =
      numero ? numero : (texto.trimmed().isEmpty() ? std::optional<double>(0) : DecimalDoTexto(texto));
  switch (f) {
    case Formato::N2:
      // No value means that texto is neither empty nor a number. A value passed in numero always
      // wins over the text.
      if (!valor) return {texto};
      return {FloatToStrF(*valor, TFloatFormat::ffNumber, 10, 2)};
    case Formato::N3:
      if (!valor) return {texto};
      return {FloatToStrF(*valor, TFloatFormat::ffNumber, 10, 3)};
    case Formato::HM:
      return {texto.left(5), true};
    case Formato::DT:
      // Expects dd/mm/yyyy hh:mm. "25/12/2024 14:30:00" gives "25/12/" + "24" + " 14:30", dropping
      // the seconds.
      return {texto.left(6) + ano2 + texto.mid(10, 6), true};
    case Formato::DYCentro:
      return {texto.left(6) + ano2, true};
    case Formato::DY:
      return {texto.left(6) + ano2};
    case Formato::D4:
      // Built from data alone, so texto has no influence on the result.
      return {DiaTexto(data) + QLatin1Char('/') + MesTexto(data) + QLatin1Char('/') + AnoTexto(data)};
    case Formato::Simples:
      break;
  }
  return {texto};
}

// Returns the colour for the current row and flips the flag for the next. Starting from false, the
// rows come out white, yellow, white.
TColor CorDaListra(bool& alterna) {
  if (alterna) {
    alterna = false;
    return CorListraAmarela;
  }
  alterna = true;
  return clWhite;
}

}  // namespace prgen

namespace prgen {
QString NomePrograma() { return QStringLiteral("Kelvor Caixa"); }
QString SitePrograma() { return QStringLiteral("www.kelvor.com.br"); }
// Wraps the same LinhaCredito text that the plain credit uses, so both versions stay alike.
QString CreditoHtml() {
  return QStringLiteral("<a href=\"https://") + SitePrograma() +
         QStringLiteral("\"><font face=\"Arial\" size=\"1\" color=\"#0000FF\">") + LinhaCredito() +
         QStringLiteral("</font></a>");
}
QString LinhaCredito() {
  return QStringLiteral("Software desenvolvido por ") + NomePrograma() + QStringLiteral(" - ") + SitePrograma();
}
}  // namespace prgen
