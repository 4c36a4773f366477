#pragma once
// Service status request (consStatServ).
#include "fiscal/dfeGerador.h"
#include "fiscal/pcnConversao.h"

class TConsStatServ {
public:
  TConsStatServ(const QString& versao, const QString& ns, const QString& tagGrupoMsg, bool gerarcUF)
      : Versao(versao), Namespace(ns), TagGrupoMsg(tagGrupoMsg), GerarcUF(gerarcUF) {}
  bool GerarXML();

  TGerador Gerador;
  TdfeTipoAmbiente tpAmb = taHomologacao;
  int cUF = 0;
  QString Versao, Namespace, TagGrupoMsg;
  bool GerarcUF = true;
};
