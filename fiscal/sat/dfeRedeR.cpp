/*
 * Turns the text in Leitor.Arquivo into a TRede, first extracting the config group and then
 * reading its tags one by one.
 */
#include "fiscal/sat/dfeRedeR.h"

bool TRedeR::LerXml() {
  TRede& r = *Rede;
  r.Clear();
  // A text with no config group is no error: the model stays at its defaults, DHCP over Ethernet
  // without proxy.
  if (Leitor.rExtrai(1, QStringLiteral("config")).isEmpty()) return true;
  auto textoRede = [this](QStringView tag) { return Leitor.rCampo(fcTexto, tag).toString(); };
  bool ok = false;
  // An unknown code needs no check of ok, since it already comes back as the first value.
  r.tipoInter = StrToTipoInterface(ok, textoRede(u"tipoInter"));
  r.SSID = textoRede(u"SSID");
  r.seg = StrToSegSemFio(ok, textoRede(u"seg"));
  r.codigo = textoRede(u"codigo");
  r.tipoLan = StrToTipoLan(ok, textoRede(u"tipoLan"));
  r.lanIP = textoRede(u"lanIP");
  r.lanMask = textoRede(u"lanMask");
  r.lanGW = textoRede(u"lanGW");
  r.lanDNS1 = textoRede(u"lanDNS1");
  r.lanDNS2 = textoRede(u"lanDNS2");
  r.usuario = textoRede(u"usuario");
  r.senha = textoRede(u"senha");
  r.proxy = Leitor.rInteiroSoDigitos(u"proxy");
  r.proxy_ip = textoRede(u"proxy_ip");
  r.proxy_porta = Leitor.rInteiroSoDigitos(u"proxy_porta");
  r.proxy_user = textoRede(u"proxy_user");
  r.proxy_senha = textoRede(u"proxy_senha");
  return true;
}
