#pragma once
// The grouped generic list form TImpGenerico02. A page header with the company
// logo, three centred titles and the page, date, time and version block; one
// group line per row of the report's dataset (BandaMaster: the caption
// MasterLabel and the group's value MasterDb between two rules, then the column
// headers Lb01..Lb12 with their separators Sh01..Sh11); under it the group's
// rows (SubDetalhe, whose dataset the caller keeps in step with the group) with
// the data texts Db01..Db12, their separators Shd01..Shd11 and the computed
// value F01 at the right end of the row; the group's total line (TotalParcial:
// "Total:" and DbSubTotal1, a field of the group's dataset) and the grand sums
// (Totalizador: SomaLabel1..5 and Soma1..5).
//
// The caller sets the titles, the report's dataset (the groups), MasterLabel's
// caption, MasterDb's dataset, field and left, SubDetalhe's dataset (the rows),
// each column's header caption, left and width and its field, and the sums with
// their captions. When the report runs, a column whose field is empty or still
// its own name ("Db05") stays out with its header and the separator before it;
// each data text takes its header's left and width and the rows' dataset (column
// 3 keeps a dataset of its own when given). Run it through
// ImprimeVisualizaRelatorio with its three titles; the caller frees the form
// afterwards.
#include <QString>
#include <memory>
#include <vector>

#include "platform/KvRelatorio.h"
#include "reports/ImpGenericoComum.h"

class TImpGenerico02 : public BlocoDireitoLista, public ColunasLista {
public:
  static constexpr int Colunas = 12;
  static constexpr int Somas = 5;
  TImpGenerico02();
  ~TImpGenerico02();

  std::unique_ptr<TRLReport> Relatorio;
  TRLBand* Cabecalho;
  TRLImage* Imagem;
  TRLLabel *TituloPrincipal, *TituloSecundario, *TituloTerciario;
  TRLDraw *QrLinha1, *QrLinha2;

  TRLBand* BandaMaster;
  TRLLabel* MasterLabel;
  TRLDBText* MasterDb;
  TRLDraw *LinhaMaster1, *LinhaMaster2, *LinhaMaster3;

  TRLSubDetail* SubDetalhe;
  TRLBand* BandaDados;
  TRLDBText* F01;
  // A second line of the row, out of use unless a caller shows it.
  TRLLabel* LbEspecial;
  TRLDBText* DbEspecial;
  TRLDraw *LinhaEspecial01, *LinhaEspecial02, *LinhaEspecial03;
  TRLBand* TotalParcial;
  TRLLabel* LbSubTotal1;
  TRLDBText* DbSubTotal1;
  TRLBand* Totalizador;

  // Columns 1 to 12 (Lb, Db, Sh and Shd of ColunasLista), k from 1 to 5.
  TRLDBResult* Soma(int k) const { return soma_.at(static_cast<size_t>(k - 1)); }
  TRLLabel* SomaLabel(int k) const { return somaLabel_.at(static_cast<size_t>(k - 1)); }

  // Runs when the report starts: the header's right block, the date, time and
  // version, the columns and separators in use, the sums and the group total.
  void ImpGenerico02BeforePrint(TRLReport* Sender, bool& PrintIt);

private:
  std::vector<TRLDBResult*> soma_;
  std::vector<TRLLabel*> somaLabel_;
};
