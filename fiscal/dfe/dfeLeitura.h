#pragma once
// Typed field reads of the answer readers, on the reader's current group.
#include "fiscal/KvDFeUtil.h"
#include "fiscal/dfeAuxiliar.h"
#include "fiscal/dfeLeitor.h"
#include "fiscal/pcnConversao.h"
#include "platform/KvDateTime.h"

inline QString LerTexto(TLeitor& l, const QString& tag) { return l.rCampo(fcTexto, tag).toString(); }
// The authority's codes and numbers are digits only: "10,0" is no status 100.
inline int LerInteiro(TLeitor& l, const QString& tag) { return l.rInteiroSoDigitos(tag); }
// A registry number many states write with its punctuation (a CEP 01310-100, a CNAE
// 4751-2/01): its digits, the separators dropped; a letter in it is still refused.
inline int LerInteiroPontuado(TLeitor& l, const QString& tag) { return l.rCampo(fcInteiro, tag).toInt(); }
inline qint64 LerInteiro64(TLeitor& l, const QString& tag) { return l.rCampo(fcInteiro64, tag).toLongLong(); }
inline TDateTime LerDataHora(TLeitor& l, const QString& tag) { return l.rCampo(fcDataHora, tag).toDouble(); }
inline TDateTime LerData(TLeitor& l, const QString& tag) { return l.rCampo(fcData, tag).toDouble(); }
inline double LerDecimal(TLeitor& l, const QString& tag, TdfeFormatoCampo tipo = fcDecimal2) {
  return l.rCampo(tipo, tag).toDouble();
}
inline TdfeTipoAmbiente LerTpAmb(TLeitor& l) {
  bool ok = false;
  return StrToTpAmb(ok, LerTexto(l, QStringLiteral("tpAmb")));
}
// The head most answers share: the root's versao, tpAmb, verAplic, cStat, xMotivo, cUF.
inline void LerCabecalho(TLeitor& l, QString& versao, TdfeTipoAmbiente& tpAmb, QString& verAplic, int& cStat,
                         QString& xMotivo, int& cUF) {
  versao = l.rAtributo(QStringLiteral("versao"));
  tpAmb = LerTpAmb(l);
  verAplic = LerTexto(l, QStringLiteral("verAplic"));
  cStat = LerInteiro(l, QStringLiteral("cStat"));
  xMotivo = LerTexto(l, QStringLiteral("xMotivo"));
  cUF = LerInteiro(l, QStringLiteral("cUF"));
}
// A note's protocol read as authorised (100, or 150 out of time) is refused
// when its number is missing or no number: stored, the note's cancellation
// would later go out naming no protocol.
inline void ExigeProtocoloAutorizado(int cStat, const QString& nProt) {
  if (cStat != 100 && cStat != 150) return;
  if (const QString falha = FalhaDoProtocoloAutorizado(nProt); !falha.isEmpty()) throw EConvertError(falha);
}
// An event read as registered (135, 136 not linked, 155 cancelled out of time)
// is refused when its protocol number is missing or no number: stored, the
// event would be kept and printed with no protocol to prove it.
inline void ExigeProtocoloDoEvento(int cStat, const QString& nProt) {
  if (cStat != 135 && cStat != 136 && cStat != 155) return;
  if (const QString falha = FalhaDoProtocoloDoEvento(nProt); !falha.isEmpty()) throw EConvertError(falha);
}
