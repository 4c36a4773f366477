/*
 * Keeps the lines of an INI text as the one source of its content and, beside them, an index of
 * sections and keys that stores line numbers, not values. A lookup goes from section to key to
 * line and cuts the value out of that line on the spot. Whatever replaces or inserts lines has to
 * rebuild the index, or its numbers would point at the wrong lines. Loading notes the line end,
 * the final line end and the byte order mark, and saving puts them back around the lines.
 */
#include "platform/KvIniMemoria.h"

#include <QFile>

#include "platform/KvGravaArquivo.h"

namespace {

bool ehComentario(const QString& l) { return l.startsWith(u';') || l.startsWith(u'#'); }

bool ehSecao(const QString& l) { return l.startsWith(u'[') && l.endsWith(u']'); }

}  // namespace

void TKvIniMemoria::SetStrings(const QStringList& linhas) {
  linhas_ = linhas;
  indexa();
}

void TKvIniMemoria::indexa() {
  secoes_.clear();
  int atual = -1;
  for (int i = 0; i < linhas_.size(); ++i) {
    const QString l = linhas_[i].trimmed();
    if (l.isEmpty() || ehComentario(l)) continue;
    if (ehSecao(l)) {
      const QString nome = l.mid(1, l.size() - 2).trimmed();
      const Secao* s = acha(nome);
      if (s) {
        // An index rather than a pointer is kept, because a later push_back may move the sections.
        atual = int(s - secoes_.data());
      } else {
        secoes_.push_back({nome, {}, i});
        atual = int(secoes_.size()) - 1;
      }
      secoes_[atual].ultimaLinha = i;
      continue;
    }
    if (atual < 0) continue;  // before the first section: not a key of any
    Secao& s = secoes_[atual];
    const qsizetype p = l.indexOf(u'=');
    // A line without "=" is a key too, named by its whole text and read as an empty value.
    const QString chave = (p < 0 ? l : l.left(p)).trimmed();
    s.ultimaLinha = i;
    bool achou = false;
    for (Chave& c : s.chaves)
      if (c.nome.compare(chave, Qt::CaseInsensitive) == 0) {
        c.linha = i;  // the last line of a repeated key wins
        achou = true;
      }
    if (!achou) s.chaves.push_back({chave, i});
  }
}

bool TKvIniMemoria::LeArquivo(const QString& caminho) {
  fimDeLinha_ = QStringLiteral("\r\n");
  fimNoFinal_ = true;
  bom_ = false;
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) {
    SetStrings({});
    return false;
  }
  QByteArray dados = f.readAll();
  if (dados.startsWith("\xEF\xBB\xBF")) {
    bom_ = true;
    dados.remove(0, 3);
  }
  QStringList linhas = QString::fromUtf8(dados).split(u'\n');
  if (linhas.size() > 1) {
    // "a\r\nb\r\n" splits into "a\r", "b\r" and an empty piece: that piece only tells that the
    // text ended with a line end, so it is not kept as a line.
    fimNoFinal_ = linhas.constLast().isEmpty();
    if (fimNoFinal_) linhas.removeLast();
    if (!linhas.constFirst().endsWith(u'\r')) fimDeLinha_ = QStringLiteral("\n");
  } else {
    fimNoFinal_ = linhas.constFirst().isEmpty();  // an empty file, or one line without an end
    if (fimNoFinal_) linhas.clear();
  }
  for (QString& l : linhas)
    if (l.endsWith(u'\r')) l.chop(1);
  SetStrings(linhas);
  return true;
}

bool TKvIniMemoria::GravaArquivo(const QString& caminho, QString* erro) const {
  QByteArray dados;
  if (bom_) dados = "\xEF\xBB\xBF";
  dados += linhas_.join(fimDeLinha_).toUtf8();
  // Without lines no line end is added, so an empty file stays empty.
  if (!linhas_.isEmpty() && fimNoFinal_) dados += fimDeLinha_.toUtf8();
  return GravaArquivoInteiro(caminho, dados, erro);
}

const TKvIniMemoria::Secao* TKvIniMemoria::acha(const QString& nome) const {
  for (const Secao& s : secoes_)
    if (s.nome.compare(nome, Qt::CaseInsensitive) == 0) return &s;
  return nullptr;
}

const TKvIniMemoria::Chave* TKvIniMemoria::achaChave(const QString& secao, const QString& chave) const {
  if (const Secao* s = acha(secao))
    for (const Chave& c : s->chaves)
      if (c.nome.compare(chave, Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

// The line must come from the current index. Only the first "=" divides it: "a=b=c" gives "b=c".
QString TKvIniMemoria::valorDaLinha(int linha) const {
  const QString& l = linhas_[linha];
  const qsizetype p = l.indexOf(u'=');
  return p < 0 ? QString() : l.mid(p + 1).trimmed();
}

bool TKvIniMemoria::SectionExists(const QString& secao) const { return acha(secao) != nullptr; }

QStringList TKvIniMemoria::ReadSection(const QString& secao) const {
  QStringList r;
  if (const Secao* s = acha(secao))
    for (const Chave& c : s->chaves) r << c.nome;
  return r;
}

bool TKvIniMemoria::ValueExists(const QString& secao, const QString& chave) const {
  return achaChave(secao, chave) != nullptr;
}

QString TKvIniMemoria::ReadString(const QString& secao, const QString& chave, const QString& padrao) const {
  const Chave* c = achaChave(secao, chave);
  // The default is for a missing key only; a key with nothing after "=" gives an empty text.
  return c ? valorDaLinha(c->linha) : padrao;
}

int TKvIniMemoria::ReadInteger(const QString& secao, const QString& chave, int padrao) const {
  bool ok = false;
  const int v = ReadString(secao, chave, QString()).toInt(&ok);
  return ok ? v : padrao;
}

bool TKvIniMemoria::ReadBool(const QString& secao, const QString& chave, bool padrao) const {
  const QString v = ReadString(secao, chave, QString());
  if (v.isEmpty()) return padrao;
  bool ok = false;
  const int n = v.toInt(&ok);
  // Any number but zero is true, so "-1" is; a text that is neither a number nor "true" is false,
  // whatever the default.
  if (ok) return n != 0;
  return v.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

void TKvIniMemoria::WriteString(const QString& secao, const QString& chave, const QString& valor) {
  if (const Chave* c = achaChave(secao, chave)) {
    // The key's line keeps its own spelling and spacing up to the value.
    if (valorDaLinha(c->linha) == valor) return;
    QString& l = linhas_[c->linha];
    const qsizetype p = l.indexOf(u'=');
    if (p < 0) {
      l = l.trimmed() + u'=' + valor;
    } else {
      // Blanks after the "=" are kept: "x =  5" written with 7 becomes "x =  7".
      qsizetype inicio = p + 1;
      while (inicio < l.size() && (l[inicio] == u' ' || l[inicio] == u'\t')) ++inicio;
      l = l.left(inicio) + valor;
    }
    return;  // no line moved: the index holds
  }
  if (const Secao* s = acha(secao)) {
    // The new line goes right after the section's last key or header, ahead of blank lines and
    // comments that follow it.
    linhas_.insert(s->ultimaLinha + 1, chave + u'=' + valor);
  } else {
    if (!linhas_.isEmpty() && !linhas_.constLast().trimmed().isEmpty()) linhas_ << QString();
    linhas_ << u'[' + secao + u']' << chave + u'=' + valor;
  }
  indexa();
}
