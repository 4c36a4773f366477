#pragma once
// The XML writer of an NF-e or NFC-e (layouts 2.00 to 4.00).
//
// TNFeW writes one document model (TNFe, not owned) through a generator of its own.
// It never stops on bad data: every value is formatted and written, and every breach
// of a size, occurrence or content rule becomes one line of the generator's alert list;
// GerarXml returns true exactly when that list is empty. Writing also settles a few
// values in the model: the Id of infNFe and the cNF and cDV of ide (from the access
// key), the indIEDest of dest below layout 3.10, "SEM GTIN" in empty GTIN fields from
// layout 4.00 and "999" in an empty cEnq of a written IPI group.
#include <QString>

#include "fiscal/dfeGerador.h"
#include "fiscal/pcnNFe.h"

// Whether the writer appends the Signature element of the note.
enum TdfeTagAssinatura : uint8_t { taSempre, taNunca, taSomenteSeAssinada, taSomenteParaNaoAssinada };

// When the retained-ST fields of ICMS60, ICMSST and ICMSSN500 are written even at zero.
enum TForcarGeracaoTag : uint8_t { fgtNunca, fgtSomenteProducao, fgtSomenteHomologacao, fgtSempre };

// The recipient's name as the XML holds it: outside production the authority's
// homologation text stands in place of the name typed for the note.
QString NomeDestinatarioXml(const TNFe& nfe);

// Whether the ICMS group the writer writes for an item, by the note's regime (CRT)
// and the item's CST or CSOSN, holds the item's own ICMS (vBC, vICMS) and its
// substitution (vBCST, vICMSST): a value the group does not hold goes nowhere.
bool IcmsProprioNoXml(const TNFe& Nfe, const TICMS& Icms);
bool IcmsSTNoXml(const TNFe& Nfe, const TICMS& Icms);

class TNFeW {
public:
  // The writer's own options (distinct from the generator's options of the same name).
  class TGeradorOpcoes {
  public:
    // Read-only: fixed when the writer is created.
    bool GerarTagIPIparaNaoTributado() const { return FGerarTagIPIparaNaoTributado; }
    bool ValidarInscricoes() const { return FValidarInscricoes; }
    bool ValidarListaServicos() const { return FValidarListaServicos; }

    bool GerarTXTSimultaneamente = false;
    bool NormatizarMunicipios = false;
    TdfeTagAssinatura GerarTagAssinatura = taSomenteSeAssinada;
    QString PathArquivoMunicipios;
    bool CamposFatObrigatorios = true;
    TForcarGeracaoTag ForcarGerarTagRejeicao938 = fgtNunca;

  private:
    bool FGerarTagIPIparaNaoTributado = true;
    bool FValidarInscricoes = false;
    bool FValidarListaServicos = false;
  };

  explicit TNFeW(TNFe* nfe);
  TNFeW(const TNFeW&) = delete;
  TNFeW& operator=(const TNFeW&) = delete;

  TGerador Gerador;
  TNFe* NFe;
  TGeradorOpcoes Opcoes;
  int IdCSRT = 0;  // identifier of the technical responsible's security code; 0 none
  QString CSRT;    // the security code itself (only its hash goes into the document)

  // Writes the whole document into Gerador.ArquivoFormatoXML; true when no alert was
  // recorded. A date-time that cannot be converted raises the conversion error.
  bool GerarXml();

private:
  bool EhVersao310 = false;
  QString VersaoLayout;
  QString ChaveAcesso;

  // The document frame and the groups up to autXML.
  void GerarInfNFe();
  void GerarIde();
  void GerarIdeNFref();
  void GerarRefNFe(int i);
  void GerarRefNF(int i);
  void GerarRefNFP(int i);
  void GerarRefCTe(int i);
  void GerarRefECF(int i);
  void GerarEmit();
  void GerarEnderEmit();
  void GerarAvulsa();
  void GerarDest();
  void GerarEnderDest(QString& UF);
  void GerarRetirada();
  void GerarEntrega();
  void GerarAutXML();
  void AjustarMunicipioUF(int cPais, int& cMun, QString& xMun, QString& UF) const;

  // Items and products.
  void GerarDet();
  void GerarProd(int i);
  void GerarNVE(int i);
  void GerarDI(int i);
  void GerarAdi(int i, int j);
  void GerarDetExport(int i);
  void GerarRastro(int i);
  void GerarVeicProd(int i);
  void GerarMed(int i);
  void GerarArma(int i);
  void GerarComb(int i);
  void GerarCIDE(int i);
  void GerarEncerrante(int i);
  void GerarICMSComb(int i);
  void GerarICMSInter(int i);
  void GerarICMSCons(int i);
  void GerarImposto(int i);

  // Item taxes.
  void GerarICMS(int i);
  void GerarIPI(int i);
  void GerarII(int i);
  void GerarPIS(int i);
  void GerarPISST(int i);
  void GerarCOFINS(int i);
  void GerarCOFINSST(int i);
  void GerarISSQN(int i);
  void GerarImpostoDevol(int i);
  void GerarICMSUFDest(int i);
  void GerarObsItem(int i);

  // Totals, transport and billing.
  void GerarTotal();
  void GerarICMSTot();
  void GerarISSQNtot();
  void GerarRetTrib();
  void GerarTransp();
  void GerarTransporta();
  void GerarRetTransp();
  void GerarVeicTransp();
  void GerarReboque();
  void GerarVol();
  void GerarLacres(int i);
  void GerarCobr();
  void GerarFat();
  void GerarDup();

  // Payment and closing groups.
  void GerarPag();
  void GerarInfIntermed();
  void GerarInfAdic();
  void GerarObsCont();
  void GerarObsFisco();
  void GerarProcRef();
  void GerarExporta();
  void GerarCompra();
  void GerarCana();
  void GerarForDia();
  void GerarDeduc();
  void GerarInfRespTec();

  // Helpers shared by the groups.
  QString DataHoraUTC(TDateTime dh) const;
  void AlertaMaximo(const QString& id, const QString& tag, const QString& descricao, int quantidade, int maximo);
  void GerarObservacao(const QString& grupo, const QString& idGrupo, const QString& idAlerta, const QString& idTexto,
                       const QString& xCampo, const QString& xTexto);
  bool ForcarRetencao() const;
};

// Accepts every text whose length is not 6 and the 6-character text "ISENTO".
bool ValidarCodigoANVISA(const QString& codigo);
