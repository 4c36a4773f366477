/*
 * Measures and wraps report text at one reference size of 100 pixels and scales the result to the
 * font's real size in report units. Font names are first reduced to one of three faces; metrics
 * and text widths are cached per face, bold and italic, so all sizes share them. The cache is
 * static and has no lock, so calls belong on one thread.
 */
#include "platform/KvRelatorioFonte.h"

#include <QFontMetricsF>
#include <QHash>
#include <QStringList>

namespace kv::rel {

namespace {

constexpr double TamanhoBase = 100.0;

// Points become report units, then a factor of the reference size: 12 points are 12 * 96 / 72 = 16
// units, so the factor is 0.16.
double escala(const Fonte& f) { return f.Tamanho * UnidadesPorPolegada / 72.0 / TamanhoBase; }

struct Metricas {
  QFontMetricsF m;
  QHash<QString, double> larguras;
};

Metricas& metricasDe(const Fonte& f) {
  static QHash<QString, Metricas*> cache;
  // Size, colour, underline and strike-out are not in the key, so fonts that differ just in those
  // share one entry.
  const QString chave = FaceDe(f.Nome) + QLatin1Char(f.Negrito ? 'b' : '-') + QLatin1Char(f.Italico ? 'i' : '-');
  auto it = cache.find(chave);
  // The hash holds pointers so that a returned reference stays valid when later insertions move
  // its entries. The entries live until the program ends.
  if (it == cache.end()) it = cache.insert(chave, new Metricas{QFontMetricsF(FonteQt(f)), {}});
  return **it;
}

const QStringList& nomesPassoFixo() {
  static const QStringList nomes{QStringLiteral("Fixedsys"), QStringLiteral("Courier New"), QStringLiteral("Courier"),
                                 QStringLiteral("Terminal"), QStringLiteral("Lucida Console")};
  return nomes;
}

}  // namespace

bool PassoFixo(const QString& nome) {
  const QString n = nome.trimmed().toLower();
  for (const char* parte : {"courier", "console", "mono", "fixedsys", "terminal"})
    if (n.contains(QLatin1String(parte))) return true;
  return false;
}

void SubstituiFontesPassoFixo() {
  for (const QString& nome : nomesPassoFixo())
    QFont::insertSubstitutions(nome, {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
}

QString FaceDe(const QString& nome) {
  const QString n = nome.trimmed().toLower();
  if (PassoFixo(nome)) return QStringLiteral("Liberation Mono");
  // A name like "MS Sans Serif" holds both words, so the test for "sans" keeps it out of the serif
  // face.
  if (n.contains(QLatin1String("times")) || (n.contains(QLatin1String("serif")) && !n.contains(QLatin1String("sans"))))
    return QStringLiteral("Liberation Serif");
  return QStringLiteral("Liberation Sans");
}

QFont FonteQt(const Fonte& f) {
  QFont q(FaceDe(f.Nome));
  q.setPixelSize(static_cast<int>(TamanhoBase));
  q.setBold(f.Negrito);
  q.setItalic(f.Italico);
  q.setUnderline(f.Sublinhado);
  q.setStrikeOut(f.Riscado);
  q.setKerning(false);
  q.setHintingPreference(QFont::PreferNoHinting);
  q.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::NoFontMerging));
  return q;
}

double LarguraTexto(const Fonte& f, const QString& texto) {
  if (texto.isEmpty()) return 0;
  Metricas& m = metricasDe(f);
  auto it = m.larguras.constFind(texto);
  double w;
  if (it != m.larguras.cend()) {
    w = *it;
  } else {
    w = m.m.horizontalAdvance(texto);
    // The cap bounds the memory: once 20000 texts are stored, a new one is measured at each call.
    if (m.larguras.size() < 20000) m.larguras.insert(texto, w);
  }
  return w * escala(f);
}

double AlturaLinha(const Fonte& f) { return metricasDe(f).m.height() * escala(f); }

double Ascendente(const Fonte& f) { return metricasDe(f).m.ascent() * escala(f); }

QStringList QuebraLinhas(const Fonte& f, const QString& texto, double largura, bool quebra) {
  QString t = texto;
  // The pair goes first; replacing the lone carriage return before it would turn one line break
  // into two.
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  const QStringList paragrafos = t.split(QLatin1Char('\n'));
  if (!quebra || largura <= 0) return paragrafos;
  QStringList linhas;
  for (const QString& p : paragrafos) {
    if (LarguraTexto(f, p) <= largura) {
      linhas << p;
      continue;
    }
    QString atual;
    const QStringList palavras = p.split(QLatin1Char(' '));
    for (const QString& palavra : palavras) {
      const QString tentativa = atual.isEmpty() ? palavra : atual + QLatin1Char(' ') + palavra;
      if (LarguraTexto(f, tentativa) <= largura) {
        atual = tentativa;
        continue;
      }
      // A word wider than the line stays whole on a line of its own (the box
      // clips it when drawn), as the report engines of the layouts do.
      if (!atual.isEmpty()) linhas << atual;
      atual = palavra;
    }
    linhas << atual;
  }
  return linhas;
}

}  // namespace kv::rel
