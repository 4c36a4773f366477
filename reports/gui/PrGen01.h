#pragma once
// The generic list report forms: most listings of the system print on them. A
// caller creates the form (which creates a fresh preview window), sets the
// titles, the data source, each column's header caption and width, field and
// format keyword, the sums and the optional detail, photo and closing text, and
// runs ExecutaRelatorioFortes with the form and its report. The form hides the
// columns not in use, places the data under their headers, formats the text
// columns, stripes the rows and shows the sum bands by itself.
//
// TGenerico01: portrait, 14 columns (text columns 1-5, 8, 10, 12; field columns 6,
// 7, 9, 11, 13, 14), up to five sums, a detail text or rich text under each row,
// a photo column and a closing text. TGenerico05: landscape A4, 15 columns (field
// columns 1, 6, 7, 9, 10, 11, 13, 14, 15; text columns 2-5, 8, 12), five sums and
// a detail text. Columns, sums and labels are addressed by number (Lb(1) is
// "Lb01"); the report's elements also keep the names the layouts give them.
#include <array>
#include <memory>

#include "platform/KvRelatorio.h"
#include "platform/gui/KvForm.h"

// The heading and foot every list form shares: the company logo, the titles, the
// page, date, operator and version block, and the credit line.
class TGenericoBase : public TForm {
  Q_OBJECT
public:
  TGenericoBase(const QString& nome, bool paisagem, double alturaCabecalho);
  ~TGenericoBase() override;

  std::unique_ptr<TRLReport> Relatorio;
  TRLBand* Cabecalho;
  TRLImage* Imagem;
  TRLLabel* TituloPrincipal;
  TRLLabel* TituloSecundario;
  TRLLabel *QrPagina, *QrData, *QrDataHora, *QrHora, *QrOperador, *Versao, *QrVersao;
  TRLSystemInfo *Pagina, *RLSystemInfo1;
  TRLBand* RLBand1;
  TRLLabel* RLLabel1;

protected:
  // Version, date and time, operator.
  void preencheCabecalho();
  double largura() const { return Relatorio->LarguraUtil(); }
};

class TGenericoLista : public TGenericoBase {
  Q_OBJECT
public:
  enum class Variante { Retrato, Paisagem };
  TGenericoLista(const QString& nome, Variante v);

  int Colunas() const { return static_cast<int>(lb_.size()); }
  bool ColunaDeTexto(int n) const;
  TRLLabel* Lb(int n) const { return lb_.at(n - 1); }
  TRLDraw* Sh(int n) const { return sh_.at(n - 1); }
  TRLDraw* Shd(int n) const { return shd_.at(n - 1); }
  // The data control of column n: a memo (text columns) or a data text (field columns).
  TRLCustomText* Db(int n) const { return db_.at(n - 1); }
  TRLMemo* DbTexto(int n) const { return dynamic_cast<TRLMemo*>(Db(n)); }
  TRLDBText* DbCampo(int n) const { return dynamic_cast<TRLDBText*>(Db(n)); }
  TRLDBResult* Soma(int k) const { return soma_.at(k - 1); }
  TRLLabel* SomaLabel(int k) const { return somaLabel_.at(k - 1); }

  TRLPanel* RlTerciario = nullptr;
  TRLLabel* TituloTerciario = nullptr;
  TRLDraw* QrLinha1 = nullptr;
  TRLPanel* RLPanel1;
  TRLDraw *QrLinha2, *QrLinha3;
  TRLBand* BandaDados;
  TRLDBImage* DbImagem = nullptr;
  TRLDraw* Linha1;
  TRLBand* QrDetalhada;
  TRLDBMemo* MbDetalhada;
  TRLDBMemo* MbRich = nullptr;
  TRLDraw* Linha0;
  TRLBand* Totalizador;
  TRLBand* QrRodape = nullptr;
  TRLMemo* QrMemo1 = nullptr;

  // The report's before-print (once per run) and the rows' handlers.
  void RelatorioBeforePrint(TRLReport* Sender, bool& PrintIt);
  void PreencheColunas();
  void BandaDadosBeforePrint(TRLBand* Sender, bool& PrintIt);
  void QrDetalhadaBeforePrint(TRLBand* Sender, bool& PrintIt);

private:
  bool campoEmUso(int n) const;
  Variante variante_;
  std::vector<TRLLabel*> lb_;
  std::vector<TRLDraw*> sh_;
  std::vector<TRLDraw*> shd_;
  std::vector<TRLCustomText*> db_;
  std::vector<TRLDBResult*> soma_;
  std::vector<TRLLabel*> somaLabel_;
  bool listra_ = false;
};

class TGenerico01 : public TGenericoLista {
  Q_OBJECT
public:
  TGenerico01();
  TRLReport* PrGenerico01() const { return Relatorio.get(); }
};

class TGenerico05 : public TGenericoLista {
  Q_OBJECT
public:
  TGenerico05();
  TRLReport* PrGenerico05() const { return Relatorio.get(); }
};

// The striping flags of TGenerico01 and TGenerico05: alive for the whole run and
// never reset, so a new report continues the alternation of the previous one.
extern bool AlternaGenerico01;
extern bool AlternaGenerico05;
