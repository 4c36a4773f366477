#pragma once
// The program's slip layouts drawn as report pages: the standard slip (payer's receipt
// over the compensation form), the booklet (three slips a page, each with its stub),
// the delivery receipt on top, the detailed invoice, the 80 mm roll and the services
// slip. Each carries the bank's barcode as an Interleaved 2 of 5 element and the
// digitable line the bank class gives. No database and no screen.
#include <functional>

#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvBoletoFCClass.h"
#include "platform/KvRelatorioPaginas.h"

namespace kvboleto {

// The pages of the titles (only title Indice when it is 0 or more) in the layout.
kv::rel::Paginas MontaPaginasBoleto(TKvBoleto& Boleto, TKvBolLayOut Layout, int Indice = -1,
                                    const QString& SoftwareHouse = QString());

// The print layout of the program: the pages above, written as PDF (Filtro fiPDF to
// NomeArquivo), shown (MostrarPreview) or printed, through the services the screens
// install (the report preview, the printer output).
class TKvBoletoKelvor : public TKvBoletoFCClass {
public:
  void Imprimir() override;
  // Shows the pages (the program's report preview); without it a preview prints.
  std::function<void(const kv::rel::Paginas&)> Previa;
  // The pages of the last Imprimir.
  const kv::rel::Paginas& Paginas() const { return paginas_; }

private:
  kv::rel::Paginas paginas_;
};

}  // namespace kvboleto
