#pragma once
// Helpers of the report layouts written in C++ (the list forms, the notes, the
// built-in templates): fonts, placed elements, labels and rules.
#include <QString>
#include <initializer_list>

#include "platform/KvRelatorio.h"

namespace prgen {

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
