#pragma once
// The grid columns of the till-control screens (the closings and the movement
// editor): each column's field, title and display format, laid on a grid and on
// the fields of the dataset it shows.
#include <QString>
#include <initializer_list>

#include "platform/KvBancoDataSet.h"
#include "platform/gui/KvGrade.h"

struct ColunaCaixa {
  const char* Campo;
  const char* Titulo;  // UTF-8
  const char* Formato;
};

// The grid's own columns, in order.
inline void MontaColunas(TDBGrid* Grade, std::initializer_list<ColunaCaixa> Colunas) {
  Grade->Columns().Clear();
  for (const ColunaCaixa& c : Colunas) {
    TColumn* coluna = Grade->Columns().Add();
    coluna->SetFieldName(QString::fromLatin1(c.Campo));
    coluna->Title.Caption = QString::fromUtf8(c.Titulo);
  }
}

// The titles and display formats on the fields of an open dataset.
inline void FormataCampos(TDataSet& Dados, std::initializer_list<ColunaCaixa> Colunas) {
  for (const ColunaCaixa& c : Colunas)
    if (TField* f = Dados.FindField(QString::fromLatin1(c.Campo))) {
      f->SetDisplayLabel(QString::fromUtf8(c.Titulo));
      if (*c.Formato) f->SetDisplayFormat(QString::fromLatin1(c.Formato));
    }
}

// A column of the current row as text (empty without the column).
inline QString TextoCampo(const TDataSet& Dados, const char* Campo) {
  const TField* f = Dados.FindField(QString::fromLatin1(Campo));
  return f ? f->AsString() : QString();
}

// The index of the grid's column of a field (hidden columns counted), or -1:
// the column whose title a sort marks.
inline int ColunaDoCampo(TDBGrid* Grade, const QString& Campo) {
  TDBGridColumns& colunas = Grade->Columns();
  for (int i = 0; i < colunas.Count(); ++i)
    if (colunas[i]->FieldName().compare(Campo, Qt::CaseInsensitive) == 0) return i;
  return -1;
}
