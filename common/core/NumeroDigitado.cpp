/*
 * Reads a typed number through a chain of checks, each ending with its own reason, and converts
 * only a text that passes the checks on its form. The more specific refusals come before the
 * general pattern, so the user is told what is wrong rather than just "not valid". The upper limit
 * is checked after the conversion. The list reader applies the same chain field by field and stops
 * at the first refusal, worded with the field's caption.
 */
#include "common/core/NumeroDigitado.h"

#include <QRegularExpression>

#include "app/core/FrmVariaveis.h"

namespace {
// The form a field of these limits expects, shown with a refused separator.
QString formaEsperadaNumero(const LimitesNumero& Limites) {
  // Two places give ", digite como 1.234,56", one gives "1.234,5" and none gives "1.234"; above
  // two the example still shows two.
  return QStringLiteral(", digite como 1.234") +
         (Limites.Casas <= 0 ? QString() : u',' + QStringLiteral("56789").left(qMin(Limites.Casas, 2)));
}
}  // namespace

NumeroDigitado LeNumeroDigitado(const QString& Texto, const LimitesNumero& Limites) {
  NumeroDigitado r;
  QString t = Texto.trimmed();
  // A lone point followed by one or two digits can only be a decimal point
  // (a thousands mark is always followed by three): "12.50" reads as "12,50".
  static const QRegularExpression pontoDecimal(QStringLiteral("^-?\\d+\\.\\d{1,2}$"));
  // Three digits after the point do not match, so "12.500" stays twelve thousand five hundred.
  if (pontoDecimal.match(t).hasMatch()) t.replace(u'.', u',');
  // Valido is still false and Valor 0 at every refusal, as both are set only at the end.
  auto recusa = [&r](const QString& motivo) {
    r.Motivo = motivo;
    return r;
  };
  if (t.isEmpty()) return recusa(QStringLiteral("está vazio"));
  static const QRegularExpression exponencial(QStringLiteral("^[-+]?[0-9.,]+[eE][-+]?[0-9]+$"));
  if (t.contains(u'e', Qt::CaseInsensitive) && exponencial.match(t).hasMatch())
    return recusa(QStringLiteral("não aceita número em notação exponencial, digite todos os algarismos"));
  const int virgula = int(t.indexOf(u','));
  // Catches "1,234.56", where a point comes after the first comma.
  if (virgula >= 0 && t.indexOf(u'.', virgula) > virgula)
    return recusa(QStringLiteral("tem os separadores em ordem trocada") + formaEsperadaNumero(Limites));
  if (t.count(u',') > 1) return recusa(QStringLiteral("tem mais de uma vírgula") + formaEsperadaNumero(Limites));
  // The groups are sign, whole part and decimals: "-1.234,5" gives "-", "1.234" and "5". A comma
  // with nothing after it is accepted, so "12," reads as 12.
  static const QRegularExpression forma(QStringLiteral("^(-?)(\\d{1,3}(?:\\.\\d{3})+|\\d+)(?:,(\\d*))?$"));
  const QRegularExpressionMatch m = forma.match(t);
  if (!m.hasMatch()) {
    static const QRegularExpression pontoForaDoLugar(QStringLiteral("^-?[\\d.]+(,\\d*)?$"));
    if (pontoForaDoLugar.match(t).hasMatch())
      return recusa(QStringLiteral("tem o ponto fora do lugar de milhar") + formaEsperadaNumero(Limites));
    return recusa(QStringLiteral("não é um número válido"));
  }
  // A first group that begins with a 0 is no thousand: "0.125" is a fraction
  // written with a point (a weighed 0,125 kg), never 125.
  if (m.captured(2).contains(u'.') && m.captured(2).startsWith(u'0'))
    return recusa(QStringLiteral("tem o ponto fora do lugar de milhar") + formaEsperadaNumero(Limites));
  if (!m.captured(1).isEmpty() && !Limites.Negativo) return recusa(QStringLiteral("não pode ser negativo"));
  const QString casas = m.captured(3);
  // Places are counted as typed, so with two allowed "1,500" is refused even though its last zero
  // adds nothing.
  if (casas.size() > Limites.Casas)
    return recusa(Limites.Casas == 0 ? QStringLiteral("não aceita casas decimais")
                                     : QStringLiteral("aceita no máximo %1 casas decimais").arg(Limites.Casas));
  const QString inteiro = QString(m.captured(2)).remove(u'.');
  bool ok = false;
  const double v = QString(inteiro + u'.' + (casas.isEmpty() ? QStringLiteral("0") : casas)).toDouble(&ok);
  if (!ok) return recusa(QStringLiteral("não é um número válido"));
  // The sign is not applied yet, so the limit holds for the absolute value.
  if (v > Limites.Maximo) {
    QString maximo = QString::number(Limites.Maximo, 'f', Limites.Casas);
    QString parteInteira = maximo.section(u'.', 0, 0), decimais = maximo.section(u'.', 1);
    // Points go in from the right so that earlier positions stay valid: "999999999" takes one at
    // 6, then at 3, giving "999.999.999".
    for (int i = int(parteInteira.size()) - 3; i > 0; i -= 3) parteInteira.insert(i, u'.');
    return recusa(QStringLiteral("aceita no máximo ") + parteInteira + (decimais.isEmpty() ? QString() : u',' + decimais));
  }
  r.Valido = true;
  r.Valor = m.captured(1).isEmpty() ? v : -v;
  return r;
}

QString TextoNumeroRecusado(const QString& Apelido, const QString& Campo, const NumeroDigitado& Numero) {
  return Apelido + QStringLiteral(", o campo [") + Campo.trimmed() + QStringLiteral("] ") + Numero.Motivo +
         QStringLiteral(" !!!");
}

InteiroRecusado LeInteirosDigitados(const QString& Apelido, const std::vector<std::pair<QString, QString>>& Campos,
                                    std::vector<qint64>& Lidos, LimitesNumero Limites) {
  // Limites is the function's own copy, so the caller's limits do not change.
  Limites.Casas = 0;
  Lidos.clear();
  for (int i = 0; i < int(Campos.size()); ++i) {
    const QString t = Campos[size_t(i)].first.trimmed();
    const NumeroDigitado n = LeNumeroDigitado(t.isEmpty() ? QStringLiteral("0") : t, Limites);
    // On a refusal Lidos keeps the values read before this field.
    if (!n.Valido) return {i, TextoNumeroRecusado(Apelido, Campos[size_t(i)].second, n)};
    Lidos.push_back(qint64(n.Valor));
  }
  return {};
}
