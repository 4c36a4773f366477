#pragma once
// The duplicates on the pre-printed form (TQrNotaFatura): one band per row of
// a workstation's duplicate table (impdup), each field at its position and
// width of the layout row of configdp (paper height and width too). The
// accounts screen and the movement screen fill the table and run the form
// through the Fortes runner.
#include <QString>
#include <memory>

#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvRelatorio.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"

class TFormularioDuplicata : public TFormularioImpressao {
public:
  // Tabela: the duplicate table, on the connection Local.
  TFormularioDuplicata(TZConnection* Local, const QString& Tabela);
  TRLReport* Relatorio() override { return relatorio_.get(); }
  void FormClose() override { ImpDup.Close(); }
  TZQuery ImpDup;
  TDataSource DsImpDup{&ImpDup};

private:
  std::unique_ptr<TRLReport> relatorio_;
};
