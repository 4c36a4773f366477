#pragma once
// The generic label and the several-prices label as reports of the report kit over
// the label data table: their controls made at the layout's design geometry, then
// placed from the workstation's settings before the run.
#include <array>
#include <memory>

#include "reports/EtiquetaRegras.h"

class TDataSource;
class TRLReport;
class TRLElement;
class TRLBand;
class TRLLabel;
class TRLPanel;
class TRLDBText;
class TRLDBMemo;
class TRLDBBarcode;

namespace etiqueta {

// The generic label (TImpCodigoBarra): columns 1 to 7.
struct FormaGenerica {
  std::unique_ptr<TRLReport> QrCodigoBarra;
  TRLBand *Etiqueta = nullptr, *EntreLinhas = nullptr, *QrRodape = nullptr;
  TRLLabel* QrLinha = nullptr;
  std::array<TRLDBMemo*, 7> Descricao{};
  std::array<TRLDBBarcode*, 7> Barra{};
  std::array<TRLDBText*, 7> Fab{}, Cod{}, Preco{};
  FormaGenerica();
  ~FormaGenerica();
};
std::unique_ptr<FormaGenerica> CriaFormaGenerica(TDataSource* Dados);
// Barcode symbology from tipoeancodbarra: Interleaved 2 of 5 or Code 39.
void DefineSimbologia(FormaGenerica& F, const QString& TipoEan);
void ColocaDadosBarraGenerica(FormaGenerica& F, const Config& C);

// The several-prices label (TImpCodigoBarra3): columns 1 to 6, four price rows.
struct FormaPrecos {
  std::unique_ptr<TRLReport> QrCodigoBarra;
  TRLBand *Etiqueta = nullptr, *EntreLinhas = nullptr, *QrRodape = nullptr;
  TRLLabel* QrLinha = nullptr;
  TRLPanel *RlDescricao = nullptr, *RlBarra = nullptr, *RlCodigo = nullptr;
  std::array<TRLPanel*, 4> RlPreco{};
  std::array<TRLDBMemo*, 6> Descricao{};
  std::array<TRLDBBarcode*, 6> Barra{};
  std::array<TRLDBText*, 6> Cod{};
  std::array<std::array<TRLLabel*, 6>, 4> Dc{};       // [row][column]
  std::array<std::array<TRLDBText*, 6>, 4> Preco{};  // [row][column]
  FormaPrecos();
  ~FormaPrecos();
};
std::unique_ptr<FormaPrecos> CriaFormaPrecos(TDataSource* Dados);
void ColocaDadosBarraPrecos(FormaPrecos& F, const Config& C);

// The fixed JetForm layouts (TImpCodigoBarra1, 2, 4, 5 and 6): their controls at the
// layout's own geometry, by name; the few the print run adjusts are reached by name.
// "JetForm - 2 colunas" prints two columns, the left one slot 1 and the right one
// slot 2, every text turned by 180 degrees and filled before each row.
struct FormaFixa {
  std::unique_ptr<TRLReport> QrCodigoBarra;
  TRLBand *Etiqueta = nullptr, *QrRodape = nullptr;
  TRLElement* Controle(const QString& Nome) const;
  FormaFixa();
  ~FormaFixa();
};
// Null for a layout without a fixed form (the generic, several-prices and template
// layouts).
std::unique_ptr<FormaFixa> CriaFormaFixa(Layout L, TDataSource* Dados);
// What the print run sets: margins, footer, hidden prices and extra rows, the price
// font of "JetForm - 3 Linhas".
void PreparaFormaFixa(FormaFixa& F, Layout L, const Config& C);

}  // namespace etiqueta
