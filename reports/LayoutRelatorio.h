#pragma once
// Helpers of the report layouts written in C++ (the list forms, the notes, the
// built-in templates): fonts, placed elements, labels and rules.
#include <QString>
#include <initializer_list>

#include "platform/KvRelatorio.h"

namespace prgen {

// A form printed on its own paper (millimetres): kept also when the print gives
// the report the printer's paper before preparing it.
inline void papelProprio(TRLReport* r, double largura, double altura, TRLMargins margens) {
  r->BeforePrint = [largura, altura, margens](TRLReport* s, bool&) {
    s->PageSetup.PaperSize = fpCustom;
    s->PageSetup.PaperWidth = largura;
    s->PageSetup.PaperHeight = altura;
    s->Margins = margens;
  };
}

// The name of the n-th element of a numbered family: "Lb" and 7 give "Lb07".
inline QString nome2(const char* prefixo, int n) {
  return QString::fromLatin1(prefixo) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The printable width of an A4 page between its 10 mm margins.
constexpr double LarguraA4 = 718;

inline kv::rel::Fonte fonte(double tamanho, bool negrito = false, const QString& nome = QStringLiteral("Arial")) {
  kv::rel::Fonte f;
  f.Nome = nome;
  f.Tamanho = tamanho;
  f.Negrito = negrito;
  return f;
}

template <typename T>
inline T* poe(T* e, double left, double top, double width, double height) {
  e->Left = left;
  e->Top = top;
  e->Width = width;
  e->Height = height;
  return e;
}

inline TRLLabel* rotulo(TRLContainer* pai, const QString& nome, const QString& texto, double left, double top,
                        double width, double tamanho = 7, bool negrito = false) {
  auto* l = poe(new TRLLabel(pai, nome, texto), left, top, width, 12);
  l->SetFont(fonte(tamanho, negrito));
  return l;
}

inline TRLDraw* linha(TRLContainer* pai, const QString& nome, double top) {
  auto* d = poe(new TRLDraw(pai, nome, dkLine), 0, top, 10, 1);
  d->Align = faWidth;
  return d;
}

// A data text of a dataset's field.
inline TRLDBText* campo(TRLContainer* pai, const QString& nome, TDataSource* fonteDados, const QString& nomeCampo,
                        double left, double top, double width, double tamanho = 7, bool negrito = false) {
  auto* t = poe(new TRLDBText(pai, nome), left, top, width, 12);
  t->DataSource = fonteDados;
  t->DataField = nomeCampo;
  t->SetFont(fonte(tamanho, negrito));
  return t;
}

// The heading of the small list forms (TImpGenerico02, TImpGenerico03): the
// report in 8 points with 10 mm margins, a header band with the company logo at
// the left and the main and second titles centred between 130 units from either
// edge, where the page, date and version block stands.
struct CabecalhoLista {
  TRLBand* Banda;
  TRLImage* Imagem;
  TRLLabel* Principal;
  TRLLabel* Secundario;
};
inline CabecalhoLista cabecalhoLista(TRLReport* r) {
  r->Font = fonte(8);
  r->Margins = {10, 10, 10, 10};
  const double tw = r->LarguraUtil() - 2 * 130;
  CabecalhoLista c;
  c.Banda = new TRLBand(r, btHeader, QStringLiteral("Cabecalho"));
  c.Banda->Height = 72;
  c.Imagem = poe(new TRLImage(c.Banda, QStringLiteral("Imagem")), 0, 0, 100, 51);
  c.Imagem->Stretch = c.Imagem->Center = c.Imagem->Proportional = true;
  c.Principal = rotulo(c.Banda, QStringLiteral("TituloPrincipal"), QString(), 130, 2, tw, 12, true);
  c.Principal->Height = 19;
  c.Secundario = rotulo(c.Banda, QStringLiteral("TituloSecundario"), QString(), 130, 22, tw, 10, true);
  c.Secundario->Height = 16;
  for (TRLLabel* l : {c.Principal, c.Secundario}) l->Alignment = kv::rel::Alinhamento::Centro;
  return c;
}

// Labels and data texts laid out from tables: name, text or field, left, top,
// width, font size, bold.
struct Rotulo {
  const char* nome;
  const char* texto;
  double x, y, w;
  double tamanho = 7;
  bool negrito = false;
};
inline void rotulos(TRLContainer* pai, std::initializer_list<Rotulo> lista) {
  for (const Rotulo& r : lista)
    rotulo(pai, QString::fromUtf8(r.nome), QString::fromUtf8(r.texto), r.x, r.y, r.w, r.tamanho, r.negrito);
}
inline void campos(TRLContainer* pai, TDataSource* fonteDados, std::initializer_list<Rotulo> lista) {
  for (const Rotulo& r : lista)
    campo(pai, QString::fromUtf8(r.nome), fonteDados, QString::fromUtf8(r.texto), r.x, r.y, r.w, r.tamanho, r.negrito);
}

// Caption and value pairs of a record's card: each caption (bold, LarguraRotulo
// wide) at its place and the field's value right after it; named Prefixo +
// "Lb"/"Db" and the pair's number.
struct ParRotuloCampo {
  const char* rotulo;
  const char* campo;
  double x, y, w;
};
inline void paresRotuloCampo(TRLContainer* pai, TDataSource* fonteDados, const char* prefixo,
                             std::initializer_list<ParRotuloCampo> lista, double larguraRotulo, double tamanho = 8) {
  int n = 0;
  const QString p = QString::fromLatin1(prefixo);
  for (const ParRotuloCampo& c : lista) {
    ++n;
    rotulo(pai, p + QStringLiteral("Lb%1").arg(n, 2, 10, QLatin1Char('0')), QString::fromUtf8(c.rotulo), c.x, c.y,
           larguraRotulo, tamanho, true);
    campo(pai, p + QStringLiteral("Db%1").arg(n, 2, 10, QLatin1Char('0')), fonteDados, QString::fromLatin1(c.campo),
          c.x + larguraRotulo + 2, c.y, c.w, tamanho);
  }
}

// Whether the data source's dataset is open and has a row.
inline bool TemLinhas(TDataSource* ds) {
  return ds && ds->DataSet() && ds->DataSet()->Active() && !ds->DataSet()->IsEmpty();
}

// Whether the current row of a document's item list is an item removed from
// it (kind "R"): its row stays on the list but counts in no total, so the
// forms that print the list leave it out.
inline bool ItemRemovido(TDataSource* ds) {
  const TDataSet* d = ds ? ds->DataSet() : nullptr;
  const TField* tipo = d && d->Active() && !d->IsEmpty() ? d->FindField(QStringLiteral("tipo")) : nullptr;
  return tipo && tipo->AsString() == u"R";
}

// A listing of one dataset under a report: a header band with the heading the
// caller puts in it, the column titles and a rule under them, then one line per
// row; nothing at all is printed when the dataset has no row.
struct ColunaListagem {
  const char* nome;
  const char* titulo;
  const char* campo;
  double x, w;
  bool direita = false;
  const char* mascara = nullptr;
};
struct MedidasListagem {
  double alturaCabecalho;  // the rule lies 2 points above its bottom
  double topoTitulos;
  double tamanhoTitulos;
  double tamanhoCampos;
};
template <typename Titulo>
TRLSubDetail* listagem(TRLReport* r, const QString& nome, TDataSource* ds, const MedidasListagem& m,
                       const Titulo& poeTitulo, std::initializer_list<ColunaListagem> colunas) {
  auto* s = new TRLSubDetail(r, nome);
  s->DataSource = ds;
  s->BeforePrint = [ds](TRLSubDetail*, bool& imprime) { imprime = TemLinhas(ds); };
  auto* h = new TRLBand(s, btHeader, nome + QStringLiteral("Titulo"));
  h->Height = m.alturaCabecalho;
  poeTitulo(h);
  for (const ColunaListagem& c : colunas) {
    auto* l = rotulo(h, QString::fromLatin1(c.nome) + QStringLiteral("Tit"), QString::fromUtf8(c.titulo), c.x,
                     m.topoTitulos, c.w, m.tamanhoTitulos, true);
    if (c.direita) l->Alignment = kv::rel::Alinhamento::Direita;
  }
  linha(h, nome + QStringLiteral("Traco"), m.alturaCabecalho - 2);
  auto* d = new TRLBand(s, btDetail, nome + QStringLiteral("Linhas"));
  d->Height = 13;
  for (const ColunaListagem& c : colunas) {
    auto* f = campo(d, QString::fromLatin1(c.nome), ds, QString::fromLatin1(c.campo), c.x, 0, c.w, m.tamanhoCampos);
    if (c.direita) f->Alignment = kv::rel::Alinhamento::Direita;
    if (c.mascara) f->DisplayMask = QString::fromLatin1(c.mascara);
  }
  return s;
}

// A vertical rule of a column grid.
inline TRLDraw* coluna(TRLContainer* pai, const QString& nome, double left, double top, double altura) {
  return poe(new TRLDraw(pai, nome, dkLine), left, top, 0, altura);
}

// The element of that name below the container, of the type asked (nullptr when
// there is none of that type).
template <typename T>
inline T* ache(const TRLContainer* pai, const char* nome) {
  return dynamic_cast<T*>(pai->FindChild(QString::fromUtf8(nome)));
}

}  // namespace prgen
