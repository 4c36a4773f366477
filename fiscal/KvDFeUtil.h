#pragma once
// Routines shared by the electronic fiscal documents: the access key and its random
// code, key and number formatting, checks of special item numbers (export
// registration, drawback, RECOPI, NVE), the technical responsible's hash, the
// municipality lookup, the signature template and the extraction of a document
// element or of its Id.
#include <QString>

#include "fiscal/KvDFeException.h"
#include "platform/KvDateTime.h"
#include "platform/KvFiscalUtil.h"

class TKvIBGE;

// Nine digits in groups of three: "1234" gives "000.001.234".
QString FormatarNumeroDocumento(const QString& numero);
// A random code 0..99999998 accepted by ValidarCodigoDFe for the number.
int SortearCodigoNumerico(int numero);
// The note's random code: the one kept (a movement's column) while ValidarCodigoDFe
// accepts it for the number, else a new one drawn (a kept code equal to the
// number, or forbidden, has every sending of the note refused).
int CodigoNumericoDaNota(qint64 guardado, qint64 numero);
// 44-digit key. The code -1 counts as 0, 0 is drawn (SortearCodigoNumerico), below -1
// becomes 00000000 without a draw.
QString MontarChaveAcesso(int codigoUF, TDateTime dataEmissao, const QString& CNPJCPF, int serie, int numero,
                          int tipoEmissao, int codigo, int modelo = 55);
// The digits in groups of four separated by one blank.
QString FormatarChaveEmGrupos(const QString& chave);
bool ValidarNumeroRE(const QString& nRE);
bool ValidarNumeroDrawback(const QString& nDraw);
bool ValidarNumeroRECOPI(const QString& nRECOPI);
bool ValidarCodigoNVE(const QString& NVE);
// True when the text holds a Signature element (any letter case).
bool XmlEstaAssinado(const QString& xml);
// The federal revenue's e-CAC login page, where a user tests a certificate: the
// help after a certificate failure names it and opens it.
QString EnderecoEcac();
// The XMLDSig Signature element with empty digest, signature and certificate, for the
// signer to fill. `atributoExtra` goes into the start tag as given (leading blank).
QString MontarModeloAssinatura(const QString& idReferencia, bool comCertificado, const QString& atributoExtra,
                               TSSLDgst digest = dgstSHA1);
// The value of the first Id attribute (in double quotes) at or after the element.
// Raises EKvDFeException when a quote is missing.
QString ExtrairURIDocumento(const QString& xml, const QString& elemento, const QString& atributoId = QString());
// The program-wide municipality table, its cache file in the folder (the program's
// folder when empty).
TKvIBGE& ObterServicoMunicipios(const QString& pasta);
QString BuscarNomeMunicipio(const QString& UF, int codigo, const QString& pasta);
int BuscarCodigoMunicipio(const QString& nome, const QString& UF, const QString& pasta);
// Base64 of the SHA-1 digest of the CSRT followed by the access key (28 characters).
QString GerarHashCSRT(const QString& CSRT, const QString& chave);
// The element with its namespace declaration, preceded by the document's XML declaration.
QString ObterDFeXML(const QString& xml, const QString& elemento, const QString& ns);
// Why the receipt of a batch received to be processed later (status 103) cannot
// be queried, empty when it can: the batch's result is fetched by that number
// alone, and one missing or that is no number would query nothing while the
// batch stands received at the authority.
QString FalhaDoReciboDoLote(const QString& nRec);
// Why an authorisation's protocol cannot be taken, empty when it can: the
// document's cancellation, closing or correction names it by that number, and
// one missing or that is no number would be stored and sent empty.
QString FalhaDoProtocoloAutorizado(const QString& nProt);
// Why a registered event's protocol cannot be taken, empty when it can: the
// cancellation, closing or EPEC is proved, printed and later named by that
// number, and one missing or that is no number would be stored and printed empty.
QString FalhaDoProtocoloDoEvento(const QString& nProt);
