#pragma once
// The grouped list form TGenerico02: one group line per row of the report's
// dataset (the group title, an optional second value and the column headers),
// under it the group's rows from a second dataset (the caller keeps them in step
// with the current group), up to five partial sums per group (a page break after
// them by default) and three grand sums over the groups.
#include <vector>

#include "reports/gui/PrGen01.h"

class TGenerico02 : public TGenericoBase {
  Q_OBJECT
public:
  TGenerico02();
  TRLReport* PrGenerico02() const { return Relatorio.get(); }

  TRLLabel* TituloTerciario;
  TRLDraw* Linha59;
  TRLBand* Det;
  TRLDraw* LInhaX;
  TRLLabel* MasterLabel;
  TRLDBMemo* MasterDb;
  TRLLabel* MasterComplementoLabel;
  TRLDBText* MasterComplemento;
  TRLPanel* PnColunas;
  TRLLabel* Lbx;
  TRLSubDetail* Sub;
  TRLBand* BandaDados;
  TRLDBMemo* Mbx;
  TRLDBMemo* MbDetalhada;
  TRLBand* TotalizadorParcial;
  TRLBand* Totalizador;
  TRLBand* QrRodape;
  TRLMemo* QrMemo1;

  TRLLabel* Lb(int n) const { return lb_.at(n - 1); }
  TRLDBText* Db(int n) const { return db_.at(n - 1); }
  TRLDraw* Sh(int n) const { return sh_.at(n - 1); }
  TRLDraw* Shd(int n) const { return shd_.at(n - 1); }
  TRLDBResult* SomaParcial(int k) const { return somaParcial_.at(k - 1); }
  TRLLabel* SomaParcialLabel(int k) const { return somaParcialLabel_.at(k - 1); }
  TRLDBResult* Soma(int k) const { return soma_.at(k - 1); }
  TRLLabel* SomaLabel(int k) const { return somaLabel_.at(k - 1); }

  void RelatorioBeforePrint(TRLReport* Sender, bool& PrintIt);
  void DetBeforePrint(TRLBand* Sender, bool& PrintIt);
  void BandaDadosBeforePrint(TRLBand* Sender, bool& PrintIt);

private:
  bool colunaEmUso(int n) const;
  std::vector<TRLLabel*> lb_;
  std::vector<TRLDBText*> db_;
  std::vector<TRLDraw*> sh_, shd_;
  std::vector<TRLDBResult*> somaParcial_, soma_;
  std::vector<TRLLabel*> somaParcialLabel_, somaLabel_;
  bool listra_ = false;
  bool alterna_ = false;  // each report of this form starts with a white row
};

struct ListagemAgenda;
// The visit agenda's listing: a group per seller, its open visits under it, a
// growing memo for a column that asks for one; previewed on screen.
void ImprimeListagemAgenda(const ListagemAgenda& l);
