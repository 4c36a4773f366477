#pragma once
// The writer of the SAT network settings document (group config).
#include "fiscal/dfeGerador.h"
#include "fiscal/sat/dfeRede.h"

class TRedeW {
public:
  explicit TRedeW(TRede* rede) : Rede(rede) {}
  TRedeW(const TRedeW&) = delete;
  TRedeW& operator=(const TRedeW&) = delete;

  TGerador Gerador;
  TRede* Rede;  // not owned
  TGeradorOpcoes& Opcoes = Gerador.Opcoes;

  // Writes the document into Gerador.ArquivoFormatoXML; true when no alert was recorded.
  bool GerarXml();
};
