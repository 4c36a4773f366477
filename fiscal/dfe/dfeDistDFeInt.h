#pragma once
// Distribution request of the documents addressed to a taxpayer (distDFeInt).
#include "fiscal/dfeGerador.h"
#include "fiscal/pcnConversao.h"

class TDistDFeInt {
public:
  TDistDFeInt(const QString& versao, const QString& ns, const QString& tagDadosMsg, const QString& tagGrupo,
              const QString& tagChave, bool gerarcUFAutor)
      : Versao(versao),
        Namespace(ns),
        TagDadosMsg(tagDadosMsg),
        TagGrupo(tagGrupo),
        TagChave(tagChave),
        GerarcUFAutor(gerarcUFAutor) {}
  bool GerarXML();

  TGerador Gerador;
  TdfeTipoAmbiente tpAmb = taHomologacao;
  int cUFAutor = 0;
  QString CNPJCPF, ultNSU, NSU, chDFe;
  QString Versao, Namespace, TagDadosMsg, TagGrupo, TagChave;
  bool GerarcUFAutor = true;
};
