#pragma once
// The columns a register's grid shows, in the register's order, with their
// titles and widths.
#include <QList>
#include <QString>

class TDBGrid;

struct ColunaGradeRegistro {
  const char* Campo;
  const char* Titulo;
  int Largura;
};
void MontaColunasRegistro(TDBGrid* Grade, const QList<ColunaGradeRegistro>& Colunas);
