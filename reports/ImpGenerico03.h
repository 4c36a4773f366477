#pragma once
// The small generic list form TImpGenerico03: the company logo and three
// centred titles with the page, date, operator and version block, over a free
// detail band (BandaDados) whose twenty-two labels Lb01..Lb22 and data texts
// Db01..Db22 the caller places with PoeRotulo and PoeCampo (the others do not
// print), and the line QrLinha at the band's foot. The summary QrSumario, with
// three captions QrTotal1..QrTotal3 and two results QrExpressao1, QrExpressao2
// (mask "#,##0.00"), prints only when the caller enables it and places them.
// The form lives while its report is prepared and shown; the caller previews or
// prints it through ImprimeVisualizaRelatorio.
#include <QString>
#include <memory>
#include <vector>

#include "platform/KvRelatorio.h"

class TDataSource;

class TImpGenerico03 {
public:
  static constexpr int Quantidade = 22;
  // The detail prints one band per row of Dados; Operador is the user the
  // heading names.
  TImpGenerico03(const QString& Operador, TDataSource* Dados);
  ~TImpGenerico03();

  std::unique_ptr<TRLReport> Relatorio;
  TRLBand* Cabecalho;
  TRLImage* Imagem;
  TRLLabel *TituloPrincipal, *TituloSecundario, *TituloTerciario;
  TRLLabel *QrPagina, *QrData, *QrDataHora, *QrOperador;
  TRLSystemInfo* Pagina;
  TRLBand* BandaDados;
  TRLDraw* QrLinha;
  TRLBand* QrSumario;
  TRLLabel *QrTotal1, *QrTotal2, *QrTotal3;
  TRLDBResult *QrExpressao1, *QrExpressao2;
  TRLBand* Rodape;

  // n from 1 to 22.
  TRLLabel* Lb(int n) const { return lb_.at(static_cast<size_t>(n - 1)); }
  TRLDBText* Db(int n) const { return db_.at(static_cast<size_t>(n - 1)); }
  // Places label n with its text, and data text n over the field (widths in
  // report units; a width of 0 sizes the element to its text).
  void PoeRotulo(int n, const QString& Texto, double X, double Y, double Largura);
  void PoeCampo(int n, const QString& Campo, double X, double Y, double Largura);

private:
  TDataSource* dados_;
  std::vector<TRLLabel*> lb_;
  std::vector<TRLDBText*> db_;
};
