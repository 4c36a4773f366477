#pragma once
// The flat generic list form TImpGenerico01. A page header with the company logo,
// two centred titles, the filter line, the page, date, time and version block and
// the column headers Lb01..Lb14 with their separators Sh01..Sh13; one row per
// record of the report's dataset (BandaDados: the data texts Db01..Db14, their
// separators Shd01..Shd13 and the computed value F01 at the right end); the grand
// sums (Totalizador: SomaLabel1..4 and Soma1..5) and, after them, a closing memo
// (Rodape with Observacao) that a caller shows when it needs one.
//
// The caller sets the titles, the report's dataset, each column's header caption,
// left and width and its field, and the sums with their captions. When the report
// runs, a column whose field is empty or still its own name ("Db05") stays out
// with its header and the separator before it; each data text takes its header's
// left and width and the report's dataset (column 3 keeps a dataset of its own
// when given); with the workstation option "ImprimeAmarelo" on in the session it
// is made in, the rows alternate light yellow and white. Run it through ImprimeVisualizaRelatorio with its three
// titles; the caller frees the form afterwards.
#include <QString>
#include <memory>
#include <vector>

#include "platform/KvRelatorio.h"
#include "reports/ImpGenericoComum.h"

struct SessaoPrograma;

class TImpGenerico01 : public BlocoDireitoLista, public ColunasLista {
public:
  static constexpr int Colunas = 14;
  static constexpr int Somas = 5;
  static constexpr int Legendas = 4;
  explicit TImpGenerico01(const SessaoPrograma& Sessao);
  ~TImpGenerico01();

  std::unique_ptr<TRLReport> Relatorio;
  TRLBand* Cabecalho;
  TRLImage* Imagem;
  TRLLabel *TituloPrincipal, *TituloSecundario, *TituloTerciario;
  TRLDraw *QrLinha1, *QrLinha2, *QrLinha3;

  TRLBand* BandaDados;
  TRLDBText* F01;
  TRLBand* Totalizador;
  TRLBand* Rodape;
  TRLMemo* Observacao;

  // Columns 1 to 14 (Lb, Db, Sh and Shd of ColunasLista), k from 1 to 5 (captions 1 to 4).
  TRLDBResult* Soma(int k) const { return soma_.at(static_cast<size_t>(k - 1)); }
  TRLLabel* SomaLabel(int k) const { return somaLabel_.at(static_cast<size_t>(k - 1)); }

  // Runs when the report starts: the header's right block, the date, time and
  // version, the columns and separators in use, the sums and the striping.
  void ImpGenerico01BeforePrint(TRLReport* Sender, bool& PrintIt);
  // Each row: the alternating colour, while the striping is on.
  void BandaDadosBeforePrint(TRLBand* Sender, bool& PrintIt);

private:
  std::vector<TRLDBResult*> soma_;
  std::vector<TRLLabel*> somaLabel_;
  bool listrado_ = false;  // the session's option "ImprimeAmarelo"
};
