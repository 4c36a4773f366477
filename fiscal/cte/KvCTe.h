#pragma once
// The CT-e (model 57, layout 4.00, road modal): the document model of the groups
// the bill's build fills, its access key, the XML writer with the consultation
// QR code (infCTeSupl), the enveloped signature, the validation against the
// layout's schemas and the reader of a CT-e or of an authorised one (cteProc)
// with its protocol.
//
// The model holds everything the bill supplies; the writer writes what layout
// 4.00 defines. The road modal of 4.00 keeps only the RNTRC and the collection
// orders: the vehicles, drivers, seals, toll vouchers, CIOT, "lotação" and the
// delivery forecast there stay in the model and are not written.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <vector>

#include "fiscal/mdfe/UnidadesTransporte.h"

class TDFeSSL;
namespace mdfe {
struct XmlNo;
}

namespace cte {

inline constexpr const char* NamespaceCTe = "http://www.portalfiscal.inf.br/cte";
inline constexpr const char* VersaoCTe = "4.00";

struct Endereco {
  QString xLgr, nro, xCpl, xBairro;
  int cMun = 0;
  QString xMun;
  int CEP = 0;
  QString UF;
  int cPais = 0;  // 0: not written
  QString xPais;
};

// A party of the bill (taker "Outros", sender, dispatcher, receiver, recipient).
struct Participante {
  QString CNPJCPF;  // digits: 14 a CNPJ, 11 a CPF
  QString IE;
  QString xNome, xFant, fone, email;
  Endereco ender;
  bool preenchido() const { return !CNPJCPF.isEmpty() || !xNome.isEmpty(); }
};

struct Emitente {
  QString CNPJ, IE, xNome, xFant;
  QString xLgr, nro, xCpl, xBairro;
  int cMun = 0;
  QString xMun;
  int CEP = 0;
  QString UF, fone;
  // Tax regime: 1 Simples Nacional, 2 its excess of gross revenue, 3 normal, 4 MEI.
  int CRT = 3;
  bool simplesNacional() const { return CRT == 1 || CRT == 2 || CRT == 4; }
};

struct Observacao {
  QString xCampo, xTexto;
};

// Transport units 1 road traction ... 7 other; cargo units 1 container, 2 ULD,
// 3 pallet, 4 other.
using mdfe::UnidadeCarga;
using mdfe::UnidadeTransporte;

// An NF-e carried, by its key.
struct DocumentoNFe {
  QString chave, PIN;
  QDate dPrev;
  std::vector<UnidadeTransporte> unidades;
};

struct QuantidadeCarga {
  int cUnid = 1;  // 0 M3, 1 KG, 2 TON, 3 UND, 4 LITROS, 5 MMBTU
  QString tpMed;
  double qCarga = 0;
};

struct Seguro {
  int respSeg = 4;  // 0 sender ... 4 issuer, 5 taker
  QString xSeg, nApol, nAver;
  double vCarga = 0;
};

struct OrdemColeta {
  QString serie, nOcc;
  QDate dEmi;
  QString CNPJ, cInt, IE, UF, fone;
};

struct Veiculo {
  QString cInt, RENAVAM, placa;
  int tara = 0, capKG = 0, capM3 = 0;
  bool proprio = false;  // tpProp "P" (else "T")
  int tpVeic = 0, tpRod = 0, tpCar = 0;
  QString UF;
  QString propCNPJCPF, propRNTRC, propNome, propIE, propUF;
  int propTpProp = 2;
};

struct ValePedagio {
  QString CNPJForn, nCompra, CNPJPg;
  double vValePed = 0;
};

struct Condutor {
  QString xNome, CPF;
};

// The protocol the authority gave the CT-e.
struct Protocolo {
  int tpAmb = 0;
  QString verAplic, chCTe, dhRecbto, nProt, digVal, xMotivo;
  int cStat = 0;
};

// The delivery forecast kinds (compl/Entrega). -1: not set.
struct Entrega {
  int tipoData = -1;  // 0 no date, 1 on, 2 until, 3 from, 4 in the period, 5 not informed
  QDate dataIni, dataFim;
  int tipoHora = -1;  // 0 no time, 1 at, 2 until, 3 from, 4 in the interval, 5 not informed
  QTime horaIni, horaFim;
};

struct Conhecimento {
  // ide
  int cUF = 0;
  int cCT = 0;
  int CFOP = 0;
  QString natOp;
  int serie = 0;
  int nCT = 0;
  QDateTime dhEmi;  // in the issuer's zone
  int tpImp = 1;     // 1 portrait, 2 landscape
  int tpEmis = 1;    // 1 normal, 4 EPEC, 5 FS-DA, 7 SVC-RS, 8 SVC-SP
  int tpAmb = 2;
  int tpCTe = 0;     // 0 normal, 1 complement, 2 annulment, 3 substitute
  int procEmi = 0;
  QString verProc;
  QString refCTE;    // the CT-e referred to (kept; 4.00 has no such tag in ide)
  int cMunEnv = 0;
  QString xMunEnv, UFEnv;
  int modal = 1;     // 01 road
  int tpServ = 0;
  int cMunIni = 0;
  QString xMunIni, UFIni;
  int cMunFim = 0;
  QString xMunFim, UFFim;
  int retira = 1;    // 0 yes, 1 no
  QString xDetRetira;
  int toma = -1;     // 0..3 toma3, 4 toma4; -1 none set
  Participante tomador;  // toma4
  QDateTime dhCont;
  QString xJust;
  // compl
  QString xCaracAd, xCaracSer, xEmi;
  QString xOrig, xDest, xRota;
  QStringList passagens;
  Entrega entrega;
  QString origCalc, destCalc, xObs;
  std::vector<Observacao> obsCont, obsFisco;
  // parties
  Emitente emit;
  Participante rem, exped, receb, dest;
  // service value
  double vTPrest = 0, vRec = 0;
  // infCTeNorm
  double vCarga = 0;
  QString proPred, xOutCat;
  std::vector<QuantidadeCarga> infQ;
  std::vector<DocumentoNFe> nfes;
  std::vector<Seguro> seguros;
  // road modal
  QString RNTRC;
  std::vector<OrdemColeta> ordensColeta;
  // kept for the bill, not written by layout 4.00
  QString CIOT;
  bool lotacao = false;
  QDate dPrev;
  std::vector<Veiculo> veiculos;
  std::vector<ValePedagio> valesPedagio;
  std::vector<Condutor> motoristas;
  QStringList lacresRodo;
  QStringList autXML;  // CNPJ or CPF digits

  // Written by the writer (or read back).
  QString chave;   // 44 digits
  QString qrCode;  // infCTeSupl
  QString xml;     // the CTe element as last generated or signed
  Protocolo protocolo;
  QString xmlProcessado;  // cteProc when authorised (or as read); empty otherwise

  // "CTe" + the key, as the infCte Id.
  QString Id() const { return QStringLiteral("CTe") + chave; }
  QString XmlParaGuardar() const { return xmlProcessado.isEmpty() ? xml : xmlProcessado; }
};

// The 44-digit key of the CT-e (model 57) with its check digit.
QString ChaveCTe(const Conhecimento& c);
// The consultation QR code's text for the key and environment.
QString UrlQRCodeCTe(const QString& chave, int tpAmb);
// Writes the CTe element (unsigned) into c.xml, forming the key and the QR code;
// false with the findings in Alertas when a value breaks the layout's sizes or
// the tax group cannot be written (a company outside the Simples Nacional).
bool GerarXmlCTe(Conhecimento& c, QStringList* Alertas = nullptr);
// The refusal when the company's ICMS of the CT-e has no source (empty: none).
QString RecusaImpostoCTe(const Conhecimento& c);
// Signs c.xml with the facade's certificate (enveloped, infCte). Raises on failure.
void AssinarCTe(TDFeSSL& ssl, Conhecimento& c);
// Validates a CT-e (or the CTe of a cteProc) against the layout and its road
// modal; false with the findings in Erros. A missing schema file is a finding.
bool ValidarCTe(TDFeSSL& ssl, const QString& xml, const QString& pastaSchemas, QString& Erros);
// Reads a CTe element, or a cteProc with its protocol; false when the text holds neither.
bool LerXmlCTe(const QString& xml, Conhecimento& c);
// The protocol of an infProt element, read whole before it is given to a CT-e: a
// status or environment that is no number raises EKvDFeException.
Protocolo ProtocoloCTeDoInfProt(const mdfe::XmlNo& infProt);
// The date-time as the layout writes it ("yyyy-MM-ddTHH:mm:ss-03:00").
QString DataHoraCTe(const QDateTime& d);

}  // namespace cte
