#pragma once
// Helpers shared by the generic list forms' layouts.
#include <QString>

#include "app/core/FrmVariaveis.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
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

inline QString nome2(const char* prefixo, int n) {
  return QString::fromLatin1(prefixo) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

}  // namespace prgen
