#pragma once
// The MDF-e (model 58, layout 3.00): the document model of the groups the
// manifest build fills, its access key, the XML writer with the consultation
// QR code (infMDFeSupl), the enveloped signature, the validation against the
// layout's schemas and the reader of a manifest or of a processed manifest
// (mdfeProc) with its protocol.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

#include "fiscal/mdfe/UnidadesTransporte.h"

class TDFeSSL;

namespace mdfe {

inline constexpr const char* NamespaceMDFe = "http://www.portalfiscal.inf.br/mdfe";
inline constexpr const char* VersaoMDFe = "3.00";

struct Municipio {
  int cMun = 0;
  QString xMun;
};

// A CT-e or NF-e carried, by its key.
struct DocumentoCarregado {
  QString chave;
  QString segCodBarra;
  std::vector<UnidadeTransporte> unidades;
};

struct MunicipioDescarga {
  int cMun = 0;
  QString xMun;
  std::vector<DocumentoCarregado> ctes;
  std::vector<DocumentoCarregado> nfes;
};

struct Veiculo {
  QString cInt, placa, renavam;
  int tara = 0, capKG = 0, capM3 = 0;
  QString tpRod;  // traction only ("01".."06")
  QString tpCar;  // "00".."05"
  QString UF;
};

struct Condutor {
  QString xNome, CPF;
};

struct ValePedagio {
  QString CNPJForn, CNPJPg, nCompra;
  double vValePed = 0;
};

struct Emitente {
  QString CNPJ, IE, xNome, xFant;
  QString xLgr, nro, xCpl, xBairro;
  int cMun = 0;
  QString xMun;
  int CEP = 0;
  QString UF, fone, email;
};

// The protocol the authority gave the manifest.
struct Protocolo {
  int tpAmb = 0;
  QString verAplic, chMDFe, dhRecbto, nProt, digVal, xMotivo;
  int cStat = 0;
};

struct Manifesto {
  // ide
  int cUF = 0;
  int tpAmb = 2;
  int tpEmit = 1;
  int serie = 0;
  int nMDF = 0;
  int cMDF = 0;
  int modal = 1;
  QDateTime dhEmi;  // in the issuer's zone
  int tpEmis = 1;
  int procEmi = 0;
  QString verProc;
  QString UFIni, UFFim;
  std::vector<Municipio> carregamento;
  QStringList percurso;
  QDateTime dhIniViagem;  // invalid: not written
  Emitente emit;
  // road modal
  QString RNTRC, CIOT;
  std::vector<ValePedagio> valesPedagio;
  Veiculo tracao;
  std::vector<Condutor> condutores;
  std::vector<Veiculo> reboques;
  QString codAgPorto;
  // documents
  std::vector<MunicipioDescarga> descargas;
  // totals
  int qCTe = 0, qNFe = 0;
  double vCarga = 0;
  QString cUnid = QStringLiteral("01");
  double qCarga = 0;
  QStringList lacres;
  QStringList autXML;  // CNPJ or CPF digits
  QString infAdFisco, infCpl;

  // Written by the writer (or read back).
  QString chave;   // 44 digits
  QString qrCode;  // infMDFeSupl
  QString xml;     // the MDFe element as last generated or signed
  Protocolo protocolo;
  // The mdfeProc when authorised (or as read); empty otherwise.
  QString xmlProcessado;

  // "MDFe" + the key, as the infMDFe Id.
  QString Id() const { return QStringLiteral("MDFe") + chave; }
  // The XML to keep: the processed manifest when there is one, else the signed one.
  QString XmlParaGuardar() const { return xmlProcessado.isEmpty() ? xml : xmlProcessado; }
};

// The 44-digit key of the manifest (model 58) with its check digit.
QString ChaveMDFe(const Manifesto& m);
// The consultation QR code's text for the key and environment.
QString UrlQRCodeMDFe(const QString& chave, int tpAmb);
// Writes the MDFe element (unsigned) into m.xml, forming the key and the QR code;
// false with the findings in Alertas when a value breaks the layout's sizes.
bool GerarXmlMDFe(Manifesto& m, QStringList* Alertas = nullptr);
// Signs m.xml with the facade's certificate (enveloped, infMDFe). Raises on failure.
void AssinarMDFe(TDFeSSL& ssl, Manifesto& m);
// Validates a manifest against the layout (the MDFe element and its road modal);
// false with the findings in Erros. A missing schema file is a finding too.
bool ValidarMDFe(TDFeSSL& ssl, const QString& xml, const QString& pastaSchemas, QString& Erros);
// Reads an MDFe element, or an mdfeProc with its protocol; false when the text
// holds neither.
bool LerXmlMDFe(const QString& xml, Manifesto& m);
struct XmlNo;
// The protocol of an infProt element.
Protocolo ProtocoloDoInfProt(const XmlNo& infProt);
// The date-time as the layout writes it ("yyyy-MM-ddTHH:mm:ss-03:00").
QString DataHoraMDFe(const QDateTime& d);

}  // namespace mdfe
