#pragma once
// The mailing-label report TMalaDireta: one detail band per row of the label
// work table, up to six labels side by side, laid out from the workstation's
// label settings (MontaEtiqueta). Every mailing-label printout prints through it.
#include <memory>
#include <vector>

#include "customers/MalaDirRegras.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvRelatorio.h"

class TMalaDireta {
public:
  // Opens the rows of the work table Tabela on Conexao.
  TMalaDireta(const QString& Tabela, TZConnection* Conexao);
  ~TMalaDireta();

  TZQuery Etiqueta;
  TDataSource DsEtiqueta{&Etiqueta};
  std::unique_ptr<TRLReport> Relatorio;
  TRLBand* MargemSuperior;
  TRLBand* EtiquetaBanda;
  TRLBand* Rodape;
  TRLDBText* Etiquetas[6];

  // Paper, columns, sizes and gaps from the settings.
  void MontaEtiqueta(const ConfigEtiqueta& Config);
};
