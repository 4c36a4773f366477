#pragma once
// Free routines every fiscal-document writer and reader shares: state codes, the
// validators of the identifiers of a fiscal document (access key, CNPJ, CPF, state
// registration, GTIN, municipality, country, service-list item, SUFRAMA, random
// code), field extraction from an access key, the text routines of the XML
// generator and reader, and the UTC offset written after every date-time.
#include <QString>
#include <QVariant>

#include "platform/KvDateTime.h"

#include <cstdint>

class QTimeZone;

// ---- State codes and small text routines ----
// Abbreviation of a state code (90 and 91 give "DF"); empty when not a state code.
QString CodigoParaUF(int codigo);
// Code of the abbreviation (case-sensitive); 0 when not valid or "EX".
int UFparaCodigo(const QString& UF);
// True for the 27 state codes, 90 and 91.
bool ValidarCodigoUF(int codigo);
// True for the 27 abbreviations and "EX" (case-sensitive).
bool ValidarUF(const QString& UF);
// YYYY-MM-DDThh:nn:ss
QString DateTimeTodh(TDateTime dataHora);
// The last `tamanho` characters of `tamanho` zeros followed by the value.
QString IntToStrZero(qint64 valor, int tamanho);
// The trimmed number; with `ajustar`, a number of 1 or 2 digits is padded to 3.
QString AjustarTagNro(bool ajustar, const QString& numero);
QVariant IIf(bool condicao, const QVariant& seVerdadeiro, const QVariant& seFalso);
// Non-empty and made of 0..9 only.
bool TextoNumerico(const QString& texto);
// True when the text begins with a non-empty entry of the "|"-separated list.
bool IniciaComItemDaLista(const QString& texto, const QString& lista);
// 1-based position of the first occurrence at or after `inicio`; 0 when none.
int PosicaoDesde(const QString& procurado, const QString& texto, int inicio);
// Prepares a value for an XML element: accents removed (optional), XML special
// characters escaped, runs of blanks collapsed (optional), line breaks replaced by
// `quebraDeLinha` (optional), trimmed.
QString FiltrarTextoXML(bool retirarEspacos, const QString& texto, bool retirarAcentos = true,
                        bool substituirQuebrasLinha = true, const QString& quebraDeLinha = QString());
// Every XML escape decoded in one pass (the five predefined entities and decimal and
// hexadecimal character references), or the CDATA wrapper removed; trimmed. Text that
// is no well-formed escape stays as written.
// The character a reference names, given what lies between "&" and ";": a predefined
// entity, "#" and decimal digits or "#x" and hexadecimal digits (any number of them, of
// a character XML allows); 0 for anything else.
char32_t CaractereDaReferenciaXML(QStringView nome);
QString DecodificarTextoXML(const QString& texto);

// ---- Access keys (44 digits) ----
bool ValidarChave(const QString& chave);
QString ExtrairModeloChaveAcesso(const QString& chave);
int ExtrairUFChaveAcesso(const QString& chave);
QString ExtrairCNPJCPFChaveAcesso(const QString& chave);
int ExtrairSerieChaveAcesso(const QString& chave);
int ExtrairCodigoNumericoChaveAcesso(const QString& chave);
int ExtrairTipoEmissaoChaveAcesso(const QString& chave);
int DigitoVerificadorDaChave(const QString& chave);

// ---- Validators ----
bool ValidarCNPJ(const QString& numero);
bool ValidarCPF(const QString& numero);
// As a CNPJ when it holds more than 11 digits, else as a CPF.
bool ValidarCNPJouCPF(const QString& numero);
// "ISENTO", in any letter case, is valid for every state.
bool ValidarIE(const QString& IE, const QString& UF);
// The registration as an IE element holds it: "ISENTO" for that word in any letter
// case, otherwise its digits.
QString IEParaXML(const QString& IE);
bool ValidarGTIN(const QString& GTIN);
bool ValidarPrefixoGTIN(const QString& GTIN);
bool ValidarMunicipio(int codigo);
// 1 when the code is in the country table; else 0 or -1 by its check digit.
int16_t VerificarCodigoPais(int codigo);
bool ValidarCListServ(int codigo);
// Nine digits (and nothing after them but blanks) whose last is the modulus-11 check
// digit of the first eight (weights 9 down to 2). Raises EConvertError when one of the
// first nine characters is not a digit.
bool ValidarInscricaoSuframa(const QString& inscricao);
// Four digits whose last two lie between 1 and 12.
bool ValidarAnoMes(const QString& anoMes);
bool ValidarModeloNFReferenciada(int modelo, double versao);
// The random code must differ from the number and from the 20 forbidden codes.
bool ValidarCodigoDFe(qint64 codigo, qint64 numero);

// ---- Time zone of the fiscal date-times ----
enum TTimeZoneModoDeteccao : uint8_t { tzSistema, tzPCN, tzManual };

// The zone of every fiscal date-time: the issuer's state's (tzPCN, the default: the
// document's date-times are the issuer's local time, whatever zone this computer runs
// in), a zone or fixed offset named by a setting (tzManual), or this computer's
// (tzSistema). One program-wide object without a lock: the fiscal exchange sets it
// before it writes a document.
class TTimeZoneConf {
public:
  TTimeZoneModoDeteccao ModoDeteccao() const { return modo_; }
  const QString& TimeZoneStr() const { return texto_; }
  void SetModoDeteccao(TTimeZoneModoDeteccao modo);
  // In tzManual the text must be "+hh:mm" or "-hh:mm", or the name of a zone of the
  // time-zone database ("America/Manaus") (EKvException otherwise); a blank text takes
  // the system's offset. In other modes the text stays empty.
  void SetTimeZoneStr(const QString& texto);
  // Copies the mode and the text directly, without validation.
  void Assign(const TTimeZoneConf& origem);

private:
  TTimeZoneModoDeteccao modo_ = tzPCN;
  QString texto_;
};

TTimeZoneConf& TimeZoneConf();
// The zone the fiscal date-times of the state are expressed in under the settings.
QTimeZone FusoDFe(const TTimeZoneConf& conf, const QString& UF);
// The UTC offset to write after a local date-time of the state ("-03:00" style), under
// the program-wide settings: the offset of FusoDFe at that date-time (a fixed text in
// tzManual is written as it is).
QString GetUTC(const QString& UF, TDateTime dataHora);
// A date-time of an authority's protocol ("2024-05-10T10:46:38-03:00", with the
// authority's offset) as the local time of the issuer's zone, the zone the note's own
// date-times are written in: FusoDFe under the program-wide settings for the state the
// note's key names (its first two digits). So a note of Acre authorised by a shared
// authority in Brasília's time prints and writes its authorisation in Acre's time. A
// text without an offset reads as it stands; an empty text is 0. A text that is no
// date-time (or whose offset is none) raises EConvertError: an authority's answer
// is refused, never read as no moment.
TDateTime DataHoraNoFusoDoEmitente(const QString& texto, const QString& chave);
// Daylight saving in force for the state on the local date-time, as the time-zone
// database says.
bool IsHorarioDeVerao(const QString& UF, TDateTime dataHora);
// The system's current offset, "-03:00" style.
QString FusoHorarioSistema();
