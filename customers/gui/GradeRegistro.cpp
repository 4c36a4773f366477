#include "customers/gui/GradeRegistro.h"

#include "platform/gui/KvGrade.h"

void MontaColunasRegistro(TDBGrid* Grade, const QList<ColunaGradeRegistro>& Colunas) {
  TDBGridColumns& colunas = Grade->Columns();
  colunas.SetState(csCustomized);
  colunas.Clear();
  for (const ColunaGradeRegistro& g : Colunas) {
    TColumn* c = colunas.Add();
    c->SetFieldName(QString::fromLatin1(g.Campo));
    c->Title.Caption = QString::fromUtf8(g.Titulo);
    c->SetWidth(g.Largura);
  }
}
