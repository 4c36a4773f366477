#pragma once
// The SAT device's network settings (the config document of the network-interface
// configuration): interface, Wi-Fi, LAN addressing and proxy. The SAT component sends
// it to the device and fills its LAN fields from the device's status.
#include <QString>

enum TTipoInterface : uint8_t { infETHE, infWIFI };
enum TSegSemFio : uint8_t { segNONE, segWEP, segWPA, segWPA2, segWPA_PERSONAL, segWPA_ENTERPRISE };
enum TTipoLan : uint8_t { lanDHCP, lanPPPoE, lanIPFIX };

// Codes of the document; reading ignores letter case, an unknown code gives the first value.
QString TipoInterfaceToStr(TTipoInterface t);
TTipoInterface StrToTipoInterface(bool& ok, const QString& s);
QString SegSemFioToStr(TSegSemFio t);
TSegSemFio StrToSegSemFio(bool& ok, const QString& s);
QString TipoLanToStr(TTipoLan t);
TTipoLan StrToTipoLan(bool& ok, const QString& s);

class TRede {
public:
  TTipoInterface tipoInter = infETHE;
  QString SSID;
  TSegSemFio seg = segNONE;
  QString codigo;  // pass phrase of the wireless network
  TTipoLan tipoLan = lanDHCP;
  QString lanIP, lanMask, lanGW, lanDNS1, lanDNS2;
  QString usuario, senha;  // when the network asks for them to give the address
  int proxy = 0;           // 0 none, 1 proxy with configuration, 2 transparent proxy
  QString proxy_ip;
  int proxy_porta = 0;
  QString proxy_user, proxy_senha;

  void Clear() { *this = TRede(); }
  // The document, indented.
  QString ObterXML();
  void CarregarXML(const QString& texto);
  // Writes the document to the file (UTF-8, replaced); raises EKvErro when it cannot.
  bool SalvarArquivo(const QString& arquivo);
  // Reads the file's text; raises EKvErro when it cannot be read.
  bool CarregarArquivo(const QString& arquivo);
};
