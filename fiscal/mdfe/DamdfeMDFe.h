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

namespace kv::rel {
struct FolhaDanfe;
}

namespace mdfetela {

struct OpcoesDamdfe {
  bool Paisagem = false;
  QString Logo;  // picture file (none: no logo)
  bool ExpandeLogo = false;
  bool Cancelado = false;
  bool Encerrado = false;
};

// Shared with the DACTE: the QR code drawn in runs of modules, a CNPJ or CPF
// with its marks, and the pages' way out (the preview the screens install when
// asked and no PDF is named, a PDF, or the program's current printer; raises
// with the reason when they could not go out).
void DesenhaQrCodeDfe(kv::rel::Pagina& P, double x, double y, double lado, const QString& texto);
QString CnpjCpfFormatado(const QString& digitos);
// A PDF named without a folder goes into PastaPdf (created when missing).
void SaidaPaginasDfe(const kv::rel::Paginas& p, bool MostraPreview,
                     const std::function<void(const kv::rel::Paginas&)>& Visualiza, const QString& ArquivoPdf,
                     const QString& PastaPdf = QString());

// The issuer's logo in the head's box at (x, y); the x where the issuer's
// texts start (x + 6 without a logo).
double DesenhaLogoDfe(kv::rel::FolhaDanfe& f, double x, double y, const QString& Logo, bool Expande);
// The fiscal control block of the head: the key as a Code 128 bar code and in
// groups of four digits.
void DesenhaChaveDfe(kv::rel::FolhaDanfe& f, double x, double y, double w, const QString& chave);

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
  // The folder of a PDF named without one: the component's MDF-e folder.
  QString PastaPdf;
  kv::rel::Paginas UltimasPaginas;
  // Raises with the reason when the pages could not go out.
  void ImprimirDAMDFE(const mdfe::Manifesto& M);
  void ImprimirEvento(const mdfe::EventoMDFe& E, const mdfe::Manifesto* M);

private:
  void saida(const kv::rel::Paginas& p);
};

}  // namespace mdfetela
