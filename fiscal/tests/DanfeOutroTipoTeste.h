#pragma once
// A register row of the other kind (NF-e beside an NFC-e, or the reverse) under
// a movement number of the company: the two kinds number apart, so one kind's
// recording or cancellation must leave it as it was.
#include <QString>

#include "common/core/UntFuncoesGenericas_Texto.h"

namespace kvtest {

// Plants the row (note 00000077, authorised, an XML of its own, no date) and
// gives the query of what it holds.
template <class Partida>
QString PlantaDanfeDeOutroTipo(Partida& p, const QString& Empresa, const QString& Numero, const QString& Tipo) {
  p.executa(QStringLiteral("insert into danfe (empresa,numero,tiponfcnfe,notafiscal,danfe,autorizacao,ambiente,xmlx) "
                           "values (%1,%2,%3,'00000077','35240311222333000181550010000000771','Autorizado',"
                           "'Homologação','<nfeProc>OUTRO TIPO 77</nfeProc>')")
                .arg(EntreAspas(Empresa), EntreAspas(Numero), EntreAspas(Tipo)));
  return QStringLiteral("select concat_ws('|',numero,tiponfcnfe,autorizacao,ambiente,xmlx,coalesce(datahora,'-')) "
                        "from danfe where notafiscal='00000077'");
}

}  // namespace kvtest
