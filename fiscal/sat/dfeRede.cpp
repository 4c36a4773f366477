/*
 * Moves the network settings of a TRede between the object, XML text and files, and maps their
 * enumerations to the words used in that XML. Saving goes through ObterXML and loading through
 * CarregarXML, so text and file share one format. Both file methods return only true; a file that
 * can't be opened for reading ends in an exception.
 */
#include "fiscal/sat/dfeRede.h"

#include <QFile>

#include "fiscal/pcnConversao.h"
#include "fiscal/sat/dfeCFe.h"
#include "fiscal/sat/dfeRedeR.h"
#include "fiscal/sat/dfeRedeW.h"
#include "platform/KvSysUtils.h"

// Words and values are paired by position, and the reverse function repeats both lists, so a new
// entry goes at the same place in all four.
QString TipoInterfaceToStr(TTipoInterface t) { return EnumeradoToStr(t, {"ETHE", "WIFI"}, {infETHE, infWIFI}); }
TTipoInterface StrToTipoInterface(bool& ok, const QString& s) {
  return StrToEnumerado(ok, s, {"ETHE", "WIFI"}, {infETHE, infWIFI});
}

QString SegSemFioToStr(TSegSemFio t) {
  return EnumeradoToStr(t, {"", "WEP", "WPA", "WPA2", "WPAPERSONAL", "WPAENTERPRISE"},
                        {segNONE, segWEP, segWPA, segWPA2, segWPA_PERSONAL, segWPA_ENTERPRISE});
}
TSegSemFio StrToSegSemFio(bool& ok, const QString& s) {
  return StrToEnumerado(ok, s, {"", "WEP", "WPA", "WPA2", "WPAPERSONAL", "WPAENTERPRISE"},
                        {segNONE, segWEP, segWPA, segWPA2, segWPA_PERSONAL, segWPA_ENTERPRISE});
}

QString TipoLanToStr(TTipoLan t) { return EnumeradoToStr(t, {"DHCP", "PPPoE", "IPFIX"}, {lanDHCP, lanPPPoE, lanIPFIX}); }
TTipoLan StrToTipoLan(bool& ok, const QString& s) {
  return StrToEnumerado(ok, s, {"DHCP", "PPPoE", "IPFIX"}, {lanDHCP, lanPPPoE, lanIPFIX});
}

QString TRede::ObterXML() {
  TRedeW escritor(this);
  escritor.Gerador.Opcoes.IdentarXML = true;
  escritor.Gerador.Opcoes.TamanhoIdentacao = 3;
  escritor.GerarXml();
  return escritor.Gerador.ArquivoFormatoXML;
}

void TRede::CarregarXML(const QString& texto) {
  TRedeR leitor(this);
  leitor.Leitor.Arquivo = texto;
  leitor.LerXml();
}

bool TRede::SalvarArquivo(const QString& arquivo) {
  cfe::CFeGravarTexto(arquivo, ObterXML());
  return true;
}

bool TRede::CarregarArquivo(const QString& arquivo) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly))
    throw EKvErro(QStringLiteral("Não foi possível ler o arquivo \"") + arquivo + QStringLiteral("\": ") +
                  f.errorString());
  // The bytes are always read as UTF-8, whatever encoding the XML declares.
  CarregarXML(QString::fromUtf8(f.readAll()));
  return true;
}
