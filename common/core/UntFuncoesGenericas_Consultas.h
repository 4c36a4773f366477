#pragma once
// Dataset helpers of the generic routine unit: freeing temporary queries,
// switching a dataset's events off and on, and totalling a field.
#include <QString>

class TDataSet;

// Closes and frees each given dataset (the last two may be null); each close and
// each free ignores its own errors.
void LiberaConsultas(TDataSet* Consulta1, TDataSet* Consulta2 = nullptr, TDataSet* Consulta3 = nullptr);

// Saves the dataset's eighteen event handlers (AfterCancel ... BeforeScroll,
// OnCalcFields, OnFilterRecord) in the one program-wide save area, stops the
// update of its bound controls and clears those handlers. A second call before
// RestauraEventos overwrites the saved set.
void DesligaEventos(TDataSet* Consulta);
// Puts the saved handlers back (the record filter last; its errors ignored) and
// lets the bound controls update again.
void RestauraEventos(TDataSet* Consulta);

// The sum of a numeric field over the dataset (its text read as a number). Filtro,
// when given, is the dataset's filter text during the sum; a closed dataset is
// opened (its statement lower-cased). The dataset ends on its first row.
// Progresso names the job for the progress window, which this build does not
// show yet.
double TotalizaCampo(TDataSet* Dados, const QString& Campo, const QString& Filtro = QString(),
                     const QString& Progresso = QString());
