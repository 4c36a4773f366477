// The screens' layouts (.ui files) of the whole program, read as files.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QXmlStreamReader>

namespace {

// Every data-bound check box names the values its column stores ("T|F", "S|N",
// "1|0"): without them it would write "True" or "False", which no rule reads, and
// show a stored "T" unticked.
TEST(Layouts, EveryBoundCheckBoxCarriesItsColumnsValues) {
  int caixas = 0;
  QStringList sem;
  QDirIterator it(QStringLiteral(KV_RAIZ_FONTES), {QStringLiteral("*.ui")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString caminho = it.next();
    const QString relativo = caminho.mid(QStringLiteral(KV_RAIZ_FONTES).size());
    if (relativo.startsWith(QLatin1String("/build")) || relativo.contains(QLatin1String("/."))) continue;
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    QXmlStreamReader x(&f);
    QString caixa;  // the check box being read
    QString propriedade;
    QString valores;
    while (!x.atEnd()) {
      x.readNext();
      if (x.isStartElement()) {
        if (x.name() == u"widget" && x.attributes().value(QStringLiteral("class")) == u"TDBCheckBox") {
          caixa = x.attributes().value(QStringLiteral("name")).toString();
          valores.clear();
          ++caixas;
        } else if (!caixa.isEmpty() && x.name() == u"property") {
          propriedade = x.attributes().value(QStringLiteral("name")).toString();
        } else if (!caixa.isEmpty() && propriedade == u"marcado" && x.name() == u"string") {
          valores = x.readElementText();
        }
      } else if (x.isEndElement()) {
        if (x.name() == u"property") propriedade.clear();
        if (x.name() == u"widget" && !caixa.isEmpty()) {
          if (valores.split(u'|').size() != 2 || valores.split(u'|').contains(QString()))
            sem << relativo + u' ' + caixa;
          caixa.clear();
        }
      }
    }
    EXPECT_FALSE(x.hasError()) << caminho.toStdString() << ": " << x.errorString().toStdString();
  }
  EXPECT_GT(caixas, 0);
  EXPECT_TRUE(sem.isEmpty()) << sem.join(u'\n').toStdString();
}

}  // namespace
