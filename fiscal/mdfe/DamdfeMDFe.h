#pragma once
// The DAMDFE of an MDF-e on the report kit's pages, portrait or landscape: the
// issuer with its logo, the manifest's model, series, number, date and states,
// the key as a Code 128 bar code and in groups of four digits, the
// authorisation protocol, the consultation QR code, the road modal (vehicles,
// drivers, toll vouchers), the totals, the documents carried and the
// additional data, with the homologation, cancelled and closed marks; and the
// print of an event (cancellation, closing). Widget-free: the pages go to a
// printer, a PDF or a preview through the print services the screens install.
#include <QString>
#include <functional>

#include "fiscal/mdfe/KvMDFeServicos.h"
#include "platform/KvRelatorioPaginas.h"

namespace mdfetela {

struct OpcoesDamdfe {
  bool Paisagem = false;
  QString Logo;  // picture file (none: no logo)
  bool ExpandeLogo = false;
  bool Cancelado = false;
  bool Encerrado = false;
};

kv::rel::Paginas PaginasDamdfe(const mdfe::Manifesto& M, const OpcoesDamdfe& Opcoes);
kv::rel::Paginas PaginasEventoMDFe(const mdfe::EventoMDFe& E, const mdfe::Manifesto* M, const OpcoesDamdfe& Opcoes);

// The print component: to the preview the screens install (Visualiza, when
// MostraPreview), to a PDF (ArquivoPdf) or to the program's current printer.
class TKvMDFeDAMDFe {
public:
  OpcoesDamdfe Opcoes;
  bool MostraPreview = true;
  std::function<void(const kv::rel::Paginas&)> Visualiza;
  QString ArquivoPdf;
  kv::rel::Paginas UltimasPaginas;
  // Raises with the reason when the pages could not go out.
  void ImprimirDAMDFE(const mdfe::Manifesto& M);
  void ImprimirEvento(const mdfe::EventoMDFe& E, const mdfe::Manifesto* M);

private:
  void saida(const kv::rel::Paginas& p);
};

}  // namespace mdfetela
