#pragma once
// Taxpayer registry query (ConsCad): one identifier, IE before CNPJ before CPF.
#include "fiscal/dfeGerador.h"

class TConsCad {
public:
  bool GerarXML();

  TGerador Gerador;
  QString UF, IE, CNPJ, CPF, Versao;
};
