// The SAT network settings document.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "fiscal/sat/dfeRede.h"
#include "fiscal/sat/dfeRedeW.h"
#include "fiscal/tests/KvTesteQString.h"
#include "platform/KvSysUtils.h"

namespace {

// Every field filled: what is written depends on the kinds only.
TRede redeCheia(TTipoInterface inter, TSegSemFio seg, TTipoLan lan, int proxy) {
  TRede r;
  r.tipoInter = inter;
  r.SSID = QStringLiteral("LojaWiFi");
  r.seg = seg;
  r.codigo = QStringLiteral("frase secreta");
  r.tipoLan = lan;
  r.lanIP = QStringLiteral("192.168.0.10");
  r.lanMask = QStringLiteral("255.255.255.0");
  r.lanGW = QStringLiteral("192.168.0.1");
  r.lanDNS1 = QStringLiteral("8.8.8.8");
  r.lanDNS2 = QStringLiteral("8.8.4.4");
  r.usuario = QStringLiteral("usuario");
  r.senha = QStringLiteral("senha");
  r.proxy = proxy;
  r.proxy_ip = QStringLiteral("10.0.0.1");
  r.proxy_porta = 3128;
  r.proxy_user = QStringLiteral("px");
  r.proxy_senha = QStringLiteral("pxs");
  return r;
}

}  // namespace

// A default TRede stands for Ethernet, DHCP and no proxy, and only those three elements are
// written. ObterXML gives the indented form: three spaces before each child, CR LF after each
// line, the closing tag included. The next test compares the flat form, which the writer leaves in
// Gerador.ArquivoFormatoXML.
TEST(RedeSAT, ModeloLimpoEscreveSoOObrigatorio) {
  TRede r;
  EXPECT_EQ(r.ObterXML(), QStringLiteral("<config>\r\n   <tipoInter>ETHE</tipoInter>\r\n   <tipoLan>DHCP</tipoLan>\r\n"
                                         "   <proxy>0</proxy>\r\n</config>\r\n"));
}

// Since redeCheia fills every field, an element missing from the expected text was held back by
// the interface, security, LAN or proxy kind, not by an empty value. The third case shows it:
// infETHE with segWEP writes neither SSID, seg nor codigo.
TEST(RedeSAT, CadaInterfaceRedeEProxy) {
  struct Caso {
    TTipoInterface inter;
    TSegSemFio seg;
    TTipoLan lan;
    int proxy;
    // Null skips the comparison of the exact text; the round trip below is still checked.
    const char* esperado;
  };
  // In the first case segNONE drops the seg element, while codigo is written all the same.
  const Caso casos[] = {
      {infWIFI, segNONE, lanDHCP, 0,
       "<config><tipoInter>WIFI</tipoInter><SSID>LojaWiFi</SSID><codigo>frase secreta</codigo><tipoLan>DHCP</tipoLan>"
       "<proxy>0</proxy></config>"},
      {infWIFI, segWPA_PERSONAL, lanPPPoE, 1,
       "<config><tipoInter>WIFI</tipoInter><SSID>LojaWiFi</SSID><seg>WPAPERSONAL</seg><codigo>frase secreta</codigo>"
       "<tipoLan>PPPoE</tipoLan><usuario>usuario</usuario><senha>senha</senha><proxy>1</proxy>"
       "<proxy_ip>10.0.0.1</proxy_ip><proxy_porta>3128</proxy_porta><proxy_user>px</proxy_user>"
       "<proxy_senha>pxs</proxy_senha></config>"},
      {infETHE, segWEP, lanIPFIX, 2,
       "<config><tipoInter>ETHE</tipoInter><tipoLan>IPFIX</tipoLan><lanIP>192.168.0.10</lanIP>"
       "<lanMask>255.255.255.0</lanMask><lanGW>192.168.0.1</lanGW><lanDNS1>8.8.8.8</lanDNS1><lanDNS2>8.8.4.4</lanDNS2>"
       "<proxy>2</proxy><proxy_ip>10.0.0.1</proxy_ip><proxy_porta>3128</proxy_porta><proxy_user>px</proxy_user>"
       "<proxy_senha>pxs</proxy_senha></config>"},
      {infWIFI, segWPA2, lanIPFIX, 0, nullptr},
      {infWIFI, segWPA_ENTERPRISE, lanDHCP, 0, nullptr},
      {infWIFI, segWPA, lanPPPoE, 0, nullptr},
  };
  for (const Caso& caso : casos) {
    TRede r = redeCheia(caso.inter, caso.seg, caso.lan, caso.proxy);
    TRedeW w(&r);
    EXPECT_TRUE(w.GerarXml());
    if (caso.esperado) {
      EXPECT_EQ(w.Gerador.ArquivoFormatoXML, QString::fromUtf8(caso.esperado));
    }
    // Read back, the written fields come back and the others stay empty.
    const QString texto = r.ObterXML();
    // The target starts full on purpose: CarregarXML has to clear what the text lacks. With proxy
    // 0 the port is not written, so the 3128 set here must come back as 0.
    TRede lida = redeCheia(infETHE, segNONE, lanDHCP, 0);
    lida.CarregarXML(texto);
    EXPECT_EQ(lida.ObterXML(), texto);
    EXPECT_EQ(lida.tipoInter, caso.inter);
    // For Ethernet the security kind is never written, so segWEP in the third case reads back as
    // segNONE.
    EXPECT_EQ(lida.seg, caso.inter == infWIFI ? caso.seg : segNONE);
    EXPECT_EQ(lida.tipoLan, caso.lan);
    EXPECT_EQ(lida.proxy_porta, caso.proxy > 0 ? 3128 : 0);
    EXPECT_EQ(lida.lanIP.isEmpty(), caso.lan != lanIPFIX);
  }
}

TEST(RedeSAT, LeituraDeCodigosEAlertas) {
  TRede r;
  // Codes are matched without regard to case: "wifi", "wpa2" and "pppoe" are found.
  r.CarregarXML(QStringLiteral("<config><tipoInter>wifi</tipoInter><seg>wpa2</seg><tipoLan>pppoe</tipoLan></config>"));
  EXPECT_EQ(r.tipoInter, infWIFI);
  EXPECT_EQ(r.seg, segWPA2);
  EXPECT_EQ(r.tipoLan, lanPPPoE);
  // Unknown codes raise nothing and fall back to infETHE and lanDHCP. The object still holds WIFI
  // and PPPoE from the load before, so the fallback can be told from a field left untouched.
  r.CarregarXML(QStringLiteral("<config><tipoInter>3G</tipoInter><tipoLan>X</tipoLan><proxy>2</proxy></config>"));
  EXPECT_EQ(r.tipoInter, infETHE);
  EXPECT_EQ(r.tipoLan, lanDHCP);
  EXPECT_EQ(r.proxy, 2);
  // A text with another root element still resets the object: proxy goes from 2 to 0.
  r.CarregarXML(QStringLiteral("<outro/>"));
  EXPECT_EQ(r.proxy, 0);
  // The proxy and its port allow only digits: "1,5" is no 15, "-1" no 1.
  for (const char* lixo : {"1O", "1,5", "1.5", "abc", "1e5", "-1"}) {
    const QString v = QString::fromLatin1(lixo);
    EXPECT_THROW(r.CarregarXML(QStringLiteral("<config><proxy>%1</proxy></config>").arg(v)), EConvertError) << lixo;
    EXPECT_THROW(r.CarregarXML(QStringLiteral("<config><proxy>1</proxy><proxy_porta>%1</proxy_porta></config>").arg(v)),
                 EConvertError)
        << lixo;
  }
  // A blank proxy counts as 0 instead of raising, and the port is read even though a proxy of 0
  // would keep it from being written.
  r.CarregarXML(QStringLiteral("<config><proxy> </proxy><proxy_porta>8080</proxy_porta></config>"));
  EXPECT_EQ(r.proxy, 0);
  EXPECT_EQ(r.proxy_porta, 8080);

  TRede longa;
  longa.tipoInter = infWIFI;
  // An SSID of 33 characters is too long: GerarXml reports it by returning false, yet the text
  // keeps the whole value uncut.
  longa.SSID = QString(33, QLatin1Char('s'));
  TRedeW w(&longa);
  EXPECT_FALSE(w.GerarXml());
  EXPECT_TRUE(w.Gerador.ArquivoFormatoXML.contains(longa.SSID));
}

TEST(RedeSAT, ArquivoGravadoELido) {
  QTemporaryDir pasta;
  const QString caminho = pasta.filePath(QStringLiteral("Rede.xml"));
  // WEP, a fixed IP and a proxy put most optional groups into the file.
  TRede r = redeCheia(infWIFI, segWEP, lanIPFIX, 1);
  EXPECT_TRUE(r.SalvarArquivo(caminho));
  TRede lida;
  EXPECT_TRUE(lida.CarregarArquivo(caminho));
  EXPECT_EQ(lida.ObterXML(), r.ObterXML());
  // A missing file or folder raises EKvErro; neither call reports it by returning false.
  EXPECT_THROW(lida.CarregarArquivo(pasta.filePath(QStringLiteral("nao-existe.xml"))), EKvErro);
  EXPECT_THROW(r.SalvarArquivo(pasta.filePath(QStringLiteral("nao/existe/Rede.xml"))), EKvErro);
}
