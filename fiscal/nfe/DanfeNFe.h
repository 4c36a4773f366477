#pragma once
// The DANFE of an NF-e (model 55) on the report kit's pages, portrait or
// landscape, with the published blocks in their order: the receipt stub, the
// issuer with the logo, the DANFE box (entry/exit, number, series, sheet), the
// access key as a Code 128 bar code and in groups of four digits, the nature
// and the authorisation protocol (or a DPEC registration given by the caller),
// the issuer's registrations, the recipient, the invoice and its instalments,
// the tax totals, the carrier and volumes, the items table (continued on further
// sheets) and the additional data; the homologation and contingency notices.
// Widget-free: the pages go to a printer, a PDF or a preview through the print
// services the screens install (platform/KvImpressoras.h).
#include <QString>
#include <QStringList>
#include <functional>

#include "fiscal/dfe/KvNFe.h"
#include "platform/KvRelatorioPaginas.h"

class TNFe;

// What the layout takes besides the note.
struct OpcoesDanfeNFe {
  bool Paisagem = false;
  double MargemEsquerda = 0, MargemDireita = 0;  // millimetres, added to the layout's own
  int CasasQtde = 2, CasasVenda = 2;             // decimals of quantity and unit price
  QString Logo;                                  // picture file of the issuer's logo (none: no logo)
  QString ProtocoloTexto;                        // replaces the protocol (a DPEC note's registration)
  bool ImprimeEan = true;                        // the item's GTIN after its description
};

// The access key in groups of four digits.
QString ChaveEmGrupos(const QString& Chave);
// The note's pages.
kv::rel::Paginas PaginasDanfeNFe(const TNFe& NFe, const OpcoesDanfeNFe& Opcoes);

// The print component of the NF-e: prints each note on the program's current
// printer, or writes it as a PDF (ArquivoPdf), or hands the pages to the preview
// the screens install (Visualiza, when MostraPreview).
class TKvNFeDANFeRL : public TKvDFeDANFeReport {
public:
  TdfeTipoImpressao TipoDANFE() const override { return Opcoes.Paisagem ? tiPaisagem : tiRetrato; }
  void DefineTipoDANFE(TdfeTipoImpressao t) override { Opcoes.Paisagem = t == tiPaisagem; }
  void ImprimirDANFE(TNFe* nfe) override;

  TKvNFe* Componente = nullptr;
  OpcoesDanfeNFe Opcoes;
  bool MostraPreview = false;
  std::function<void(const kv::rel::Paginas&)> Visualiza;
  QString ArquivoPdf;  // not empty: the pages are written there instead of printed
  // The pages of the last note printed, and why the last print failed.
  kv::rel::Paginas UltimasPaginas;
  QString UltimoErro;
};
