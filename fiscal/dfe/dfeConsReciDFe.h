#pragma once
// Result request of a submitted batch by its receipt (consReciNFe for NF-e).
#include "fiscal/dfeGerador.h"
#include "fiscal/pcnConversao.h"

class TConsReciDFe {
public:
  TConsReciDFe(const QString& versao, const QString& ns, const QString& tagGrupoMsg)
      : Versao(versao), Namespace(ns), TagGrupoMsg(tagGrupoMsg) {}
  bool GerarXML();

  TGerador Gerador;
  TdfeTipoAmbiente tpAmb = taHomologacao;
  QString nRec;
  QString Versao, Namespace, TagGrupoMsg;
};
