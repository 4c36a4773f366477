/*
 * Both functions fold and trim the text and the items alike, then prefer equality to a beginning;
 * they differ in what several beginnings give.
 */
#include "platform/KvItemLista.h"

#include "platform/KvFiscalUtil.h"

namespace {
// The text compared: accents dropped, case folded.
QString semAcentoNemCaixa(const QString& t) { return kvfiscal::RemoverAcentos(t).toCaseFolded(); }
}  // namespace

namespace kv {

int ItemDoTexto(const QStringList& itens, const QString& digitado) {
  const QString t = semAcentoNemCaixa(digitado).trimmed();
  if (t.isEmpty()) return -1;
  int primeiro = -1;
  for (int i = 0; i < itens.size(); ++i) {
    const QString item = semAcentoNemCaixa(itens.at(i)).trimmed();
    if (item == t) return i;
    // Only remembered, since an equal item may still follow: in "PARANAGUA", "PARANA" the text
    // "parana" gives 1, not 0.
    if (primeiro < 0 && item.startsWith(t)) primeiro = i;
  }
  return primeiro;
}

QList<int> ItensDoTexto(const QStringList& itens, const QString& lido) {
  const QString t = semAcentoNemCaixa(lido).trimmed();
  QList<int> comecados;
  if (t.isEmpty()) return comecados;
  for (int i = 0; i < itens.size(); ++i) {
    const QString item = semAcentoNemCaixa(itens.at(i)).trimmed();
    if (item == t) return {i};
    if (item.startsWith(t)) comecados << i;
  }
  return comecados;
}

}  // namespace kv
