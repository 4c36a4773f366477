/*
 * Builds the XML of a TRede tag by tag in the Gerador. The kinds chosen in the model decide which
 * optional tags go in, so a value left over from another kind never reaches the document.
 */
#include "fiscal/sat/dfeRedeW.h"

bool TRedeW::GerarXml() {
  const TRede& r = *Rede;
  // The Gerador may have served an earlier call; its texts are emptied so that this document does
  // not follow the previous one.
  Gerador.LayoutArquivoTXT.clear();
  Gerador.ArquivoFormatoXML.clear();
  Gerador.ArquivoFormatoTXT.clear();
  Gerador.wGrupo(QStringLiteral("config"));
  Gerador.wCampo(fcTexto, "C01", "tipoInter", 1, 4, 1, TipoInterfaceToStr(r.tipoInter),
                 "Tipo de interface de rede utilizada pelo Equipamento");
  if (r.tipoInter == infWIFI) {
    Gerador.wCampo(fcTexto, "C02", "SSID", 1, 32, 0, r.SSID, "Nome da rede sem fio do estabelecimento");
    Gerador.wCampo(fcTexto, "C03", "seg", 1, 25, 0, SegSemFioToStr(r.seg),
                   "Se a rede sem fio possui algum tipo de segurança");
    Gerador.wCampo(fcTexto, "C04", "codigo", 1, 64, 0, r.codigo, "Frase ou chave de acesso à rede sem fio");
  }
  Gerador.wCampo(fcTexto, "C05", "tipoLan", 1, 8, 1, TipoLanToStr(r.tipoLan), "Tipo de Rede LAN utilizada");
  // The login and the fixed addresses exclude each other, so C11 standing before C06 in the code
  // never puts them out of order in a document. With lanDHCP neither block is written.
  if (r.tipoLan == lanPPPoE) {
    Gerador.wCampo(fcTexto, "C11", "usuario", 1, 64, 0, r.usuario,
                   "Se a rede necessitar de usuário para obtenção do endereço IP");
    Gerador.wCampo(fcTexto, "C12", "senha", 1, 64, 0, r.senha,
                   "Se a rede necessitar de senha para obtenção do endereço IP");
  }
  if (r.tipoLan == lanIPFIX) {
    Gerador.wCampo(fcTexto, "C06", "lanIP", 1, 15, 0, r.lanIP, "Endereço IP");
    Gerador.wCampo(fcTexto, "C07", "lanMask", 1, 15, 0, r.lanMask, "Máscara de sub-rede");
    Gerador.wCampo(fcTexto, "C08", "lanGW", 1, 15, 0, r.lanGW, "Gateway Padrão");
    Gerador.wCampo(fcTexto, "C09", "lanDNS1", 1, 15, 0, r.lanDNS1, "DNS preferencial");
    Gerador.wCampo(fcTexto, "C10", "lanDNS2", 1, 15, 0, r.lanDNS2, "DNS alternativo");
  }
  Gerador.wCampo(fcInteiro, "C13", "proxy", 1, 1, 1, r.proxy,
                 "0= Não usa proxy, 1= Proxy com configuração, 2= Proxy transparente");
  // Both proxy kinds, 1 and 2, write the server's tags; 0 ends the document at C13.
  if (r.proxy > 0) {
    Gerador.wCampo(fcTexto, "C14", "proxy_ip", 1, 15, 0, r.proxy_ip, "Endereço IP do Servidor Proxy");
    Gerador.wCampo(fcInteiro, "C15", "proxy_porta", 1, 5, 0, r.proxy_porta, "Porta TCP do Servidor Proxy");
    Gerador.wCampo(fcTexto, "C16", "proxy_user", 1, 64, 0, r.proxy_user, "Se o proxy necessitar de usuário para navegação");
    Gerador.wCampo(fcTexto, "C17", "proxy_senha", 1, 64, 0, r.proxy_senha, "Se o proxy necessitar de senha para navegação");
  }
  Gerador.wGrupo(QStringLiteral("/config"));
  // Alerts do not stop the writing: on false the document is still there, whole.
  return Gerador.ListaDeAlertas.isEmpty();
}
