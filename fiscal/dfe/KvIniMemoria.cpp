/*
 * Holds INI text in memory as an ordered list of sections, each with its ordered pairs of key and
 * value. SetStrings replaces the whole content and GetStrings writes it out again, without the
 * comment lines; reads and writes of single values find their section through acha. Section and
 * key names match in any letter case, and the spelling stored first is the one kept.
 */
#include "fiscal/dfe/KvIniMemoria.h"

void TKvIniMemoria::SetStrings(const QStringList& linhas) {
  secoes_.clear();
  Secao* atual = nullptr;
  for (const QString& bruta : linhas) {
    const QString l = bruta.trimmed();
    if (l.isEmpty() || l.startsWith(u';')) continue;
    if (l.startsWith(u'[') && l.endsWith(u']')) {
      const QString nome = l.mid(1, l.size() - 2).trimmed();
      atual = const_cast<Secao*>(acha(nome));
      // A header met again, in any letter case, continues the section already stored instead of
      // opening a second one.
      if (!atual) {
        secoes_.push_back({nome, {}});
        atual = &secoes_.back();
      }
      continue;
    }
    // Lines ahead of the first header belong to no section and are dropped.
    if (!atual) continue;
    // Only the first equals sign splits: "a=b=c" gives key "a" and value "b=c". A line without one
    // becomes a key with an empty value.
    const qsizetype p = l.indexOf(u'=');
    const QString chave = (p < 0 ? l : l.left(p)).trimmed();
    const QString valor = p < 0 ? QString() : l.mid(p + 1).trimmed();
    bool achou = false;
    for (auto& kv : atual->valores)
      if (kv.first.compare(chave, Qt::CaseInsensitive) == 0) {
        kv.second = valor;  // the last line of a repeated key wins
        achou = true;
      }
    if (!achou) atual->valores.emplace_back(chave, valor);
  }
}

QStringList TKvIniMemoria::GetStrings() const {
  QStringList r;
  for (const Secao& s : secoes_) {
    r << u'[' + s.nome + u']';
    for (const auto& kv : s.valores) r << kv.first + u'=' + kv.second;
    r << QString();
  }
  return r;
}

const TKvIniMemoria::Secao* TKvIniMemoria::acha(const QString& nome) const {
  for (const Secao& s : secoes_)
    if (s.nome.compare(nome, Qt::CaseInsensitive) == 0) return &s;
  return nullptr;
}

bool TKvIniMemoria::SectionExists(const QString& secao) const { return acha(secao) != nullptr; }

QStringList TKvIniMemoria::ReadSection(const QString& secao) const {
  QStringList r;
  if (const Secao* s = acha(secao))
    for (const auto& kv : s->valores) r << kv.first;
  return r;
}

bool TKvIniMemoria::ValueExists(const QString& secao, const QString& chave) const {
  if (const Secao* s = acha(secao))
    for (const auto& kv : s->valores)
      if (kv.first.compare(chave, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// A key present with an empty value returns that empty text; padrao stands in only for a missing
// section or key.
QString TKvIniMemoria::ReadString(const QString& secao, const QString& chave, const QString& padrao) const {
  if (const Secao* s = acha(secao))
    for (const auto& kv : s->valores)
      if (kv.first.compare(chave, Qt::CaseInsensitive) == 0) return kv.second;
  return padrao;
}

int TKvIniMemoria::ReadInteger(const QString& secao, const QString& chave, int padrao) const {
  bool ok = false;
  const int v = ReadString(secao, chave, QString()).toInt(&ok);
  return ok ? v : padrao;
}

bool TKvIniMemoria::ReadBool(const QString& secao, const QString& chave, bool padrao) const {
  const QString v = ReadString(secao, chave, QString());
  // A missing key and an empty value both give padrao. Other text decides by itself: "2" is true,
  // "TRUE" is true, "yes" is false.
  if (v.isEmpty()) return padrao;
  bool ok = false;
  const int n = v.toInt(&ok);
  if (ok) return n != 0;
  return v.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

void TKvIniMemoria::WriteString(const QString& secao, const QString& chave, const QString& valor) {
  Secao* s = const_cast<Secao*>(acha(secao));
  if (!s) {
    secoes_.push_back({secao, {}});
    s = &secoes_.back();
  }
  for (auto& kv : s->valores)
    if (kv.first.compare(chave, Qt::CaseInsensitive) == 0) {
      kv.second = valor;
      return;
    }
  s->valores.emplace_back(chave, valor);
}
