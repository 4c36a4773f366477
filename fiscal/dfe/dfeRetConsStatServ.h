#pragma once
// Service status answer (retConsStatServ).
#include "fiscal/dfeLeitor.h"
#include "fiscal/pcnConversao.h"
#include "platform/KvDateTime.h"

class TRetConsStatServ {
public:
  explicit TRetConsStatServ(const QString& tagGrupoMsg) : TagGrupoMsg(tagGrupoMsg) {}
  bool LerXml();

  TLeitor Leitor;
  QString versao;
  TdfeTipoAmbiente tpAmb = taHomologacao;
  QString verAplic;
  int cStat = 0;
  QString xMotivo;
  int cUF = 0;
  TDateTime dhRecbto = 0;
  int TMed = 0;
  TDateTime dhRetorno = 0;
  QString xObs;
  QString TagGrupoMsg;
  // Why the last read ended before the end of the text (a value that is no number,
  // no date); empty when the answer read whole.
  QString ErroLeitura;
};
