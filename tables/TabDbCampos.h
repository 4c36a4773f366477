#pragma once
// The persistent fields of the dedicated datasets of the lookup-table data module:
// the columns the lookup-table screen shows for those tables, in the grid's order,
// with their titles, entry masks, display and edit formats, and the field-entry
// handlers bound to them. Calculated fields are filled by the data module.
#include <QString>
#include <vector>

enum class TipoCampo { Texto, Inteiro, Decimal, Data, DataHora, Blob };

enum MarcaCampo : unsigned { kOculto = 1, kSomenteLeitura = 2, kCalculado = 4, kCentralizado = 8 };

struct CampoPersistente {
  const char* Campo;
  TipoCampo Tipo;
  int Tamanho;            // text fields: the maximum length
  const char* Rotulo;     // the grid's title ("": the column's name)
  unsigned Marcas;        // MarcaCampo flags
  const char* Mascara;    // entry mask
  const char* Exibe;      // display format
  const char* Edita;      // edit format
  const char* AoDigitar;  // the data module's field-entry handler (OnSetText)
  const char* AoValidar;  // the data module's validator (OnValidate)
};

// The fields of a dedicated dataset by its name (ccustop, Rateio, Kit ...), in
// order; null for a dataset without persistent fields.
const std::vector<CampoPersistente>* CamposPersistentes(const QString& Conjunto);
// The names of the datasets that have them.
std::vector<QString> ConjuntosComCampos();
