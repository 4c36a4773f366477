#pragma once
// What the generic list forms share: the page header's right block (page, date,
// time and version), placed from the page's width when the report runs, and the
// columns (headers Lb, data texts Db and the separators before them, Sh in the
// header and Shd in the row), of which only those in use print.
#include <vector>

#include "platform/KvRelatorio.h"

class BlocoDireitoLista {
public:
  TRLLabel *QrPagina = nullptr, *QrData = nullptr, *QrHora = nullptr, *Versao = nullptr;
  TRLSystemInfo* Pagina = nullptr;
  TRLLabel *Data = nullptr, *Hora = nullptr, *QrVersao = nullptr;

protected:
  // The block's labels and values in the header band, 7 pt, from the band's top.
  void criaBlocoDireito(TRLBand* Cabecalho);
  // The labels 99 and the values 57 units from the page's right edge (a landscape
  // page moves them); the server's date and time and the program's version.
  void preencheBlocoDireito(double LarguraUtil);
};

class ColunasLista {
public:
  // n from 1 to the form's columns (separators one fewer).
  TRLLabel* Lb(int n) const { return lb_.at(static_cast<size_t>(n - 1)); }
  TRLDBText* Db(int n) const { return db_.at(static_cast<size_t>(n - 1)); }
  TRLDraw* Sh(int n) const { return sh_.at(static_cast<size_t>(n - 1)); }
  TRLDraw* Shd(int n) const { return shd_.at(static_cast<size_t>(n - 1)); }

protected:
  // The centred 8 pt headers at Topo and the separators between them.
  void criaCabecalhos(TRLContainer* Banda, int Colunas, double Topo, double TopoSeparador, double AlturaSeparador);
  // The 7 pt data texts (each named after itself until the caller gives a field)
  // and the separators, as high as the band.
  void criaDados(TRLBand* Banda, int Colunas, double Topo);
  // When the report runs: a data text with a field of its own prints, with its
  // header; it takes the header's place and the rows' dataset (column 3 keeps one
  // of its own when Terceira says so). The separator before column 2 always
  // prints, before column n (3 and on) when it prints.
  void poeColunas(TDataSource* Dados, bool TerceiraPropria);

private:
  std::vector<TRLLabel*> lb_;
  std::vector<TRLDBText*> db_;
  std::vector<TRLDraw*> sh_, shd_;
};
