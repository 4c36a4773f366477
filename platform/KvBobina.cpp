/*
 * Builds one page by moving a cursor, y_, downwards: the text, rule and picture calls place their
 * items at it and then advance it, and Fim sets the page height from where it ended.
 */
#include "platform/KvBobina.h"

#include <QRegularExpression>
#include <algorithm>

namespace kv::rel {

Bobina::Bobina(int LarguraBobina, double MargemEsquerdaMm, double MargemDireitaMm, const QString& Elemento)
    : elemento_(Elemento) {
  // Width 280 stands for 80 mm, so 140 gives 40 mm, then converted to report units.
  const double largura = LarguraBobina / 280.0 * 80.0 * UnidadesPorMm;
  esq_ = std::max(0.0, MargemEsquerdaMm) * UnidadesPorMm;
  util_ = largura - esq_ - std::max(0.0, MargemDireitaMm) * UnidadesPorMm;
  pg_.Largura = largura;
  y_ = 4 * UnidadesPorMm;
  Normal.Nome = QStringLiteral("Lucida Console");
  Normal.Tamanho = 7;
  Negrito = Normal;
  Negrito.Negrito = true;
  // A printable width of 300 units gives 50 columns. The floor of 20 also keeps the wrapping loop
  // of Paragrafo advancing when the margins leave no width.
  colunas_ = std::max(20, int(util_ / 6.0));
}

void Bobina::poeTexto(const QString& t, bool negrito, Alinhamento a) {
  Item i;
  i.Tipo = TipoItem::Texto;
  i.Elemento = elemento_;
  i.Ret = QRectF(esq_, y_, util_, Altura);
  i.Texto = t;
  i.FonteTexto = negrito ? Negrito : Normal;
  i.Alinha = a;
  pg_.Itens.push_back(i);
}

void Bobina::Texto(const QString& t, bool negrito, Alinhamento a) {
  poeTexto(t, negrito, a);
  y_ += Altura;
}

void Bobina::Paragrafo(const QString& t, bool negrito, Alinhamento a) {
  static const QRegularExpression quebra(QStringLiteral("\r\n|\n|\r"));
  for (const QString& bloco : t.split(quebra)) {
    QString resto = bloco.trimmed();
    while (resto.size() > colunas_) {
      // The search starts at index colunas_, so with 20 columns a space at index 20 still allows a
      // full line of 20. A word with no space to break at is cut at the column limit.
      int corte = resto.lastIndexOf(u' ', colunas_);
      if (corte <= 0) corte = colunas_;
      Texto(resto.left(corte), negrito, a);
      resto = resto.mid(corte).trimmed();
    }
    // Blank lines are dropped and take no height.
    if (!resto.isEmpty()) Texto(resto, negrito, a);
  }
}

void Bobina::Duas(const QString& esquerda, const QString& direita, bool negrito) {
  poeTexto(esquerda, negrito, Alinhamento::Esquerda);
  poeTexto(direita, negrito, Alinhamento::Direita);
  y_ += Altura;
}

void Bobina::Regua() {
  Item i;
  i.Tipo = TipoItem::Linha;
  i.Ret = QRectF(esq_, y_ + 3, util_, 0);
  pg_.Itens.push_back(i);
  y_ += 6;
}

void Bobina::FiguraCentro(const QImage& img, double Lado, const QString& Elemento) {
  if (img.isNull()) return;
  const double lado = std::min(util_, Lado);
  Item i;
  i.Tipo = TipoItem::Figura;
  i.Elemento = Elemento;
  i.Figura = img;
  i.Ret = QRectF(esq_ + (util_ - lado) / 2, y_ + 4, lado, lado);
  i.Estica = true;
  pg_.Itens.push_back(i);
  // The 8 units are the 4 above the picture and 4 below it.
  y_ += lado + 8;
}

Paginas Bobina::Fim(const QString& Titulo) {
  pg_.Altura = y_ + 8 * UnidadesPorMm;
  Paginas r;
  r.Titulo = Titulo;
  r.Lista.push_back(pg_);
  return r;
}

}  // namespace kv::rel
