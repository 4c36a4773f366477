#pragma once
// Generic text, number and date utilities of the fiscal document components: keep
// only digits, left filling, tolerant decimal conversion, accent removal, XML
// escaping, text between markers, the tolerant element search, the modulus-11 check
// digit, the fiscal date-time parts, and the exceptions of the component family.
#include <QByteArray>
#include <QString>
#include <functional>

#include "platform/KvAbort.h"
#include "platform/KvDateTime.h"
#include "platform/KvSysUtils.h"

#include <cstdint>

// Base exception of the fiscal document components: a plain exception with a message.
class EKvException : public EKvErro {
public:
  using EKvErro::EKvErro;
};

// Digest kinds of the signing and hashing routines.
enum TSSLDgst : uint8_t { dgstMD2, dgstMD4, dgstMD5, dgstRMD160, dgstSHA, dgstSHA1, dgstSHA256, dgstSHA512 };

class QDateTime;
class QTimeZone;

namespace kvfiscal {

// The text without the blanks and control characters at both ends.
QString Aparar(const QString& texto);
// The characters 0 to 9 of the text, in order.
QString SomenteDigitos(const QString& texto);
// True when the text is non-empty and made of the characters 0 to 9 only.
bool SoDigitos(const QString& texto);
// Fills on the left with the character up to the size; a longer text keeps its first
// `tamanho` characters.
QString PreencherEsquerda(const QString& texto, int tamanho, QChar caractere = QLatin1Char('0'));
// Fills on the right with the character up to the size; a longer text keeps its first
// `tamanho` characters.
QString PreencherDireita(const QString& texto, int tamanho, QChar caractere = QLatin1Char(' '));
// Tolerant decimal: "." and "," both serve as the decimal separator; while more than
// one separator remains the first is dropped (1.234,56 and 1,234.56 read 1234.56).
// Empty or unreadable text gives the default, and so does any text holding more than
// digits, separators and a leading minus (an exponent, a plus sign, a blank inside).
double DecimalTolerante(const QString& texto, double padrao = 0);
// Accented Latin-1 letters become plain letters; any other character outside
// printable ASCII, line feed, carriage return and backspace becomes a blank.
QString RemoverAcentos(const QString& texto);
// "&", "<", ">", double quote and apostrophe as the XML entities (&#39; for the apostrophe).
QString EscaparXML(const QString& texto);
// The text between the first `inicio` and the next `fim` after it; empty when either is missing.
QString TextoEntre(const QString& texto, const QString& inicio, const QString& fim);
// Content of the first element of that name, found in any letter case, with or
// without a namespace prefix, its start tag ending in a blank or ">"; empty when absent.
QString ConteudoElemento(const QString& xml, const QString& nome);
// Modulus-11 check digit over the digits of the text, right to left, weights from
// `pesoInicial` up to `pesoFinal` and again; 0 when the remainder is 0 or 1, else 11 - r.
int DigitoModulo11(const QString& digitos, int pesoInicial = 2, int pesoFinal = 9);

// ---- Date-time: date and time together, over the run-time conversions ----
struct PartesDataHora {
  int ano = 1899, mes = 12, dia = 30, hora = 0, minuto = 0, segundo = 0, milissegundo = 0;
};
// Raises EConvertError when the date or the time does not exist.
TDateTime CodificarDataHora(int ano, int mes, int dia, int hora = 0, int minuto = 0, int segundo = 0,
                            int milissegundo = 0);
PartesDataHora DecodificarDataHora(TDateTime dt);
// The system's current UTC offset, "-03:00" style.
QString FusoHorarioSistema();

// ---- The zone of a state: fiscal date-times are the issuer's local time ----
// The time zone of a Brazilian state, from Qt's time-zone database (daylight saving as
// it says): its abbreviation ("SP", "AM") or its name ("SÃO PAULO", "Amazonas"), in any
// letter case. An empty text gives Brasília's time (America/Sao_Paulo, the Federal
// District's), any other text (a foreign "EX") Brasília's offset, -03:00.
QTimeZone FusoDoEstado(const QString& estado);
// The same from the time-zone database given (the zone of an IANA name, invalid
// for a name it lacks): a state whose zone it lacks keeps its fixed offset
// (FusoFixoDoEstado), not Brasília's for every state.
QTimeZone FusoDoEstado(const QString& estado, const std::function<QTimeZone(const QByteArray&)>& Base);
// The fixed offset a state keeps when the time-zone database lacks its zone: Acre
// -05:00; Amazonas, Roraima, Rondônia, Mato Grosso and Mato Grosso do Sul -04:00;
// every other state (and a text that names none) Brasília's -03:00. No state has
// kept daylight saving since 2019.
QTimeZone FusoFixoDoEstado(const QString& estado);
// A zone named by a setting: an IANA name ("America/Rio_Branco") or a fixed offset
// ("-04:00", "+00:00"); an invalid zone for anything else.
QTimeZone FusoNomeado(const QString& nome);
// The UTC offset of the zone at a date-time, "-03:00" style.
QString DeslocamentoNoFuso(const QDateTime& momento);

}  // namespace kvfiscal
