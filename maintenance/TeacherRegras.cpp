/*
 * Builds the course menu from the files on disk and turns a chosen entry back into a path.
 * CatalogoCurso scans the folders and writes each base name between brackets in the hint;
 * BaseDoCurso cuts it out of the menu text again, and ArquivoDoCurso joins it to the folder and
 * extension that the Wmv flag selects. No state is kept between calls.
 */
#include "maintenance/TeacherRegras.h"

#include <QDir>
#include <QFileInfo>

#include "platform/KvArquivos.h"

namespace kv::curso {

QList<GrupoCurso> CatalogoCurso(const QString& PastaPrograma) {
  static const std::pair<const char*, const char*> grupos[] = {
      {"Apresentação", "APR"}, {"Sistemas Específicos", "SIS"}, {"Funções Gerais", "FUN"}, {"Quastro", "QUA"},
      {"Orvanta", "ORV"},      {"Tabelas Gerais", "TAB"},       {"Financeiro", "FIN"},     {"Estoque", "EST"},
      {"Utilitários", "UTI"},  {"System", "SYS"},               {"Relatórios", "REL"},     {"Gráficos", "GRA"},
      {"Caixa", "CX"}};
  QList<GrupoCurso> r;
  // Entries in r stand at the same index as in grupos, which r[grupo] relies on; a group without
  // videos stays, empty.
  for (const auto& g : grupos) r.append({QString::fromUtf8(g.first), {}});
  QStringList vistos;
  for (const QString& sub : {QStringLiteral("/curso"), QStringLiteral("/curso/wmv")}) {
    const QDir d(CaminhoSistema(PastaPrograma + sub));
    for (const QFileInfo& f : d.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
      const QString ext = f.suffix().toLower();
      if (ext != u"avi" && ext != u"wmv") continue;
      const QString base = f.completeBaseName().toUpper();
      // The first file seen keeps the name, so one in "/curso" hides its namesake in "/curso/wmv".
      if (base.size() > 20 || vistos.contains(base)) continue;
      vistos << base;
      int grupo = 0;
      // Starts at 1 because index 0 is already the fallback: "FIN01" gives 6, "XYZ" stays 0.
      for (int i = 1; i < int(std::size(grupos)); ++i)
        if (base.startsWith(QLatin1String(grupos[i].second))) grupo = i;
      r[grupo].Entradas.append(
          {base, QStringLiteral("[ ") + base + QStringLiteral(" ] (00:00:00)"), sub.endsWith(QLatin1String("wmv"))});
    }
  }
  return r;
}

QString BaseDoCurso(const QString& TextoMenu) {
  const qsizetype a = TextoMenu.indexOf(u'[');
  if (a < 0) return {};
  QString t = TextoMenu.mid(a + 1, 20);
  const qsizetype f = t.indexOf(u']');
  if (f >= 0) t.truncate(f);
  return t.trimmed();
}

QString LegendaDoCurso(const QString& TextoMenu) { return QString(TextoMenu).remove(u'&'); }

QString ArquivoDoCurso(const QString& PastaPrograma, const QString& Base, bool Wmv) {
  // The name comes from a menu or a caller: no separator may lead elsewhere.
  QString b = Base;
  b.remove(u'/').remove(u'\\');
  // Tested after the separators are gone: "./." has become ".." by now and yields an empty path.
  if (b.isEmpty() || b.contains(QLatin1String(".."))) return {};
  return CaminhoSistema(PastaPrograma + (Wmv ? QStringLiteral("/curso/wmv/") + b + QStringLiteral(".wmv")
                                             : QStringLiteral("/curso/") + b + QStringLiteral(".avi")));
}

QString CursoNaoEncontrado(const QString& Usuario, const QString& Arquivo) {
  return Usuario + QStringLiteral(" Arquivo de Som ") + Arquivo + QStringLiteral(" não encontrado !!! Tecle (Enter).");
}

}  // namespace kv::curso
