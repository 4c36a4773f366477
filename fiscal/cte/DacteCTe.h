#pragma once
// The DACTE of a CT-e on the report kit's pages, portrait or landscape: the
// issuer with its logo, the key as a Code 128 bar code and in groups of four
// digits, model, series, number, date, kinds of CT-e and of service, the
// authorisation protocol, the consultation QR code, nature of the operation and
// route, the parties (sender, recipient, dispatcher, receiver, taker), the
// cargo and its quantities, the service value, the NF-e carried, the road modal
// and the remarks, with the homologation, cancelled and contingency (EPEC, FS-DA
// on the security form) marks; and the print of
// the cancellation event. Widget-free: the pages go to the preview the screens
// install, a PDF or the program's current printer.
#include <QString>
#include <functional>

#include "fiscal/cte/KvCTeServicos.h"
#include "platform/KvRelatorioPaginas.h"

namespace ctetela {

struct OpcoesDacte {
  bool Paisagem = false;
  QString Logo;  // picture file (none: no logo)
  bool ExpandeLogo = false;
  bool Cancelado = false;
  // The protocol of the EPEC registered for a CT-e not yet authorised.
  QString ProtocoloEPEC;
};

kv::rel::Paginas PaginasDacte(const cte::Conhecimento& C, const OpcoesDacte& Opcoes);
kv::rel::Paginas PaginasEventoCTe(const cte::EventoCTe& E, const cte::Conhecimento* C, const OpcoesDacte& Opcoes);

class TKvCTeDACTe {
public:
  OpcoesDacte Opcoes;
  bool MostraPreview = true;
  std::function<void(const kv::rel::Paginas&)> Visualiza;
  QString ArquivoPdf;
  // The folder of a PDF named without one: the component's working (month) folder.
  QString PastaPdf;
  kv::rel::Paginas UltimasPaginas;
  // Raise with the reason when the pages could not go out.
  void ImprimirDACTE(const cte::Conhecimento& C);
  void ImprimirEvento(const cte::EventoCTe& E, const cte::Conhecimento* C);
};

}  // namespace ctetela
