#pragma once
// The grouped generic list form TImpGenerico04. A page header with the company
// logo (48 high), the titles and the page, date, time and version block; one group
// line per row of the report's dataset (QrCabecalho: up to three caption and value
// pairs MLb01/MDb01 .. MLb03/MDb03, the first always shown, then the column
// headers Lb01..Lb10 with their separators Sh01..Sh09); under it the group's rows
// (SubDetalhe, whose dataset the caller keeps in step with the group) with the data
// texts Db01..Db10 and their separators Shd01..Shd09; one grand sum (Totalizador:
// SomaLabel1 and Soma1).
//
// The caller sets the titles, the report's dataset (the groups), the group pairs'
// captions, lefts and widths and their fields, SubDetalhe's dataset (the rows), the
// columns' headers and fields and the sum. When the report runs, a column whose
// field is empty or still its own name stays out with its header and the separator
// before it; a second or third group pair without a field stays out.
#include <QString>
#include <memory>
#include <vector>

#include "platform/KvRelatorio.h"
#include "reports/ImpGenericoComum.h"

class TImpGenerico04 : public BlocoDireitoLista, public ColunasLista {
public:
  static constexpr int Colunas = 10;
  static constexpr int Pares = 3;
  TImpGenerico04();
  ~TImpGenerico04();

  std::unique_ptr<TRLReport> Relatorio;
  TRLBand* Cabecalho;
  TRLImage* Imagem;
  TRLLabel *TituloPrincipal, *TituloSecundario, *TituloTerciario;

  TRLBand* QrCabecalho;
  TRLSubDetail* SubDetalhe;
  TRLBand* BandaDados;
  TRLBand* Totalizador;
  TRLLabel* SomaLabel1;
  TRLDBResult* Soma1;

  // Columns 1 to 10 (Lb, Db, Sh and Shd of ColunasLista), group pairs k from 1 to 3.
  TRLLabel* MLb(int k) const { return mlb_.at(static_cast<size_t>(k - 1)); }
  TRLDBText* MDb(int k) const { return mdb_.at(static_cast<size_t>(k - 1)); }

  // Runs when the report starts: the header's right block, the group pairs, the
  // columns and separators in use and the sum.
  void MovimentoProdutoBeforePrint(TRLReport* Sender, bool& PrintIt);

private:
  std::vector<TRLLabel*> mlb_;
  std::vector<TRLDBText*> mdb_;
};
