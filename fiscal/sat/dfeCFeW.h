#pragma once
// The XML writer of a CF-e SAT, in its two forms: the sale data the till sends to the
// SAT device (SomenteDadosVenda) and the full authorised document. It never refuses
// to write: every check becomes an alert of the generator and the element is still
// written; GerarXml answers whether no alert was recorded.
#include "fiscal/dfeGerador.h"
#include "fiscal/dfeNFeW.h"
#include "fiscal/sat/dfeCFe.h"

class TCFeW {
public:
  // The writer's own options (the CF-e reads AjustarTagNro, GerarTagAssinatura and
  // ValidarListaServicos).
  class TGeradorOpcoes {
  public:
    bool AjustarTagNro = true;
    bool GerarTXTSimultaneamente = false;
    bool GerarTagIPIparaNaoTributado = true;
    bool NormatizarMunicipios = false;
    TdfeTagAssinatura GerarTagAssinatura = taSomenteSeAssinada;
    bool ValidarInscricoes = false;
    bool ValidarListaServicos = false;
    QString PathArquivoMunicipios;
  };

  explicit TCFeW(TCFe* cfe);
  TCFeW(const TCFeW&) = delete;
  TCFeW& operator=(const TCFeW&) = delete;

  TGerador Gerador;
  TCFe* CFe;  // not owned
  TGeradorOpcoes Opcoes;
  bool SomenteDadosVenda = false;

  // Writes the document into Gerador.ArquivoFormatoXML; true when the alert list is
  // empty (alerts of an earlier call stay).
  bool GerarXml(bool somenteDadosVenda);

private:
  bool completo() const { return !SomenteDadosVenda; }
  void GerarIde();
  void GerarEmit();
  void GerarDest();
  void GerarEntrega();
  void GerarDet();
  void GerarProd(cfe::TProd& prod);
  void GerarImposto(const cfe::TImposto& imposto);
  void GerarICMS(const cfe::TICMS& icms);
  void GerarPIS(const cfe::TPIS& pis);
  void GerarCOFINS(const cfe::TCOFINS& cofins);
  void GerarPISST(const cfe::TPISST& pisst);
  void GerarCOFINSST(const cfe::TCOFINSST& cofinsst);
  void GerarISSQN(const cfe::TISSQN& issqn);
  void GerarTotal();
  void GerarPgto();
  void GerarInfAdic();
};

// Pieces the CF-e and its cancellation write alike.
// The observation entries for the tax authority (groups obsFisco with their xTexto).
void CFeGerarObservacoes(TGerador& gerador, const cfe::TobsFiscoCollection& lista, const char* idGrupo,
                         const char* idCampo, const char* idTexto);
// The issuer's state registration: its digits, an empty element when it has none.
void CFeGerarIE(TGerador& gerador, const QString& IE);
// Appends the Signature element when the option asks for it, its reference naming
// the digits of the key.
void CFeGerarAssinatura(TGerador& gerador, TSignature& assinatura, TdfeTagAssinatura opcao, const QString& id);
