#pragma once
// The XML writer of a CF-e cancellation: the request form the device receives and
// the full authorised form. Checks become alerts of the generator, as for the CF-e.
#include "fiscal/dfeGerador.h"
#include "fiscal/sat/dfeCFeCanc.h"
#include "fiscal/sat/dfeCFeW.h"

class TCFeCancW {
public:
  explicit TCFeCancW(TCFeCanc* canc);
  TCFeCancW(const TCFeCancW&) = delete;
  TCFeCancW& operator=(const TCFeCancW&) = delete;

  TGerador Gerador;
  TCFeCanc* CFeCanc;  // not owned
  TCFeW::TGeradorOpcoes Opcoes;

  // Writes the document into Gerador.ArquivoFormatoXML; true when no alert exists.
  bool GerarXml(bool somenteDadosVenda);

private:
  bool completo_ = false;
  void GerarIde();
  void GerarEmit();
  void GerarInfAdic();
};
