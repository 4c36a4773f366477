#pragma once
// Text, number, date and check-digit utilities of the slip component and its bank
// classes: filling and cutting to a width, digits only, the accent rule of the bank
// files, amounts in cents, rounding, working days and the check-digit calculator.
#include <QString>

#include "platform/KvCurrency.h"
#include "platform/KvDateTime.h"

namespace kvboleto {

// The text filled on the left with the character up to the width; a text as long or
// longer keeps its first `Tamanho` characters.
QString PreencheEsquerda(const QString& Texto, int Tamanho, QChar Caractere = QLatin1Char('0'));
// The text filled on the right; a longer text keeps its first `Tamanho` characters.
QString PreencheDireita(const QString& Texto, int Tamanho, QChar Caractere = QLatin1Char(' '));
// The decimal text of the number filled with zeros on the left; a longer number keeps
// its first `Tamanho` digits.
QString InteiroComZeros(qint64 Numero, int Tamanho);
// The characters 0 to 9 of the text, in order.
QString SoDigitos(const QString& Texto);
// True when the text is not empty and made of 0 to 9 only.
bool SoTemDigitos(const QString& Texto);
QString Espacos(int Quantidade);
// Each Latin-1 letter becomes its plain letter (À..Æ A, Ç C, Ð D, × x, Ø 0, Þ b, ß B,
// ÷ / ...); every other character outside printable ASCII, except backspace, line
// feed and carriage return, becomes a blank. One character gives one character.
QString SemAcentos(const QString& Texto);
// The letters a to z as A to Z; nothing else changes, so widths never change.
QString MaiusculasAZ(const QString& Texto);
// Every letter in its capital within the files' code page (Windows-1252): "é" as
// "É", "ÿ" as "Ÿ"; a letter whose capital is none of the page's one character
// ("µ", "ß") stays as it is, so widths never change.
QString MaiusculasDoArquivo(const QString& Texto);
// The text without its leading zeros, at least one character kept.
QString SemZerosEsquerda(const QString& Texto);
// The text without one final line break.
QString SemQuebraFinal(const QString& Texto);
// The text as an integer (blanks around allowed); false when it is not one.
bool LeInteiro(const QString& Texto, qint64& Valor);
// A field of a bank file as a number: its digits, blanks around them allowed; false
// for anything else (a sign, a letter, nothing but blanks).
bool LeDigitos(const QString& Texto, qint64& Valor);

// Dates of the bank files: "DD/MM/YY" or "DD/MM/YYYY" (and the same without
// separators: "DDMMYY", "DDMMYYYY"). Empty text or "0" gives the default, and so
// does a text that makes no date. A two-digit year falls in the hundred years that
// begin fifty years before `AnoAtual`.
TDateTime DataDeTexto(const QString& Texto, const QString& Formato, TDateTime Padrao, int AnoAtual);
// The date in a mask of d, m, y letters ("ddmmyy", "ddmmyyyy", "yyyymmdd") or of
// time letters ("hhnnss"); an empty date (0) gives zeros of the mask's length.
QString FormataData(TDateTime Data, const QString& Mascara);
int AnoDe(TDateTime Data);

// ---- Money ----

// The amount in whole cents, half to the even neighbour (10,005 gives 1000 cents,
// 10,015 gives 1002).
qint64 Centavos(Currency Valor);
// The amount rounded to two decimals by ABNT NBR 5891: a dropped part below half
// goes, above half rounds up, exactly half rounds to the even digit.
Currency ArredondaABNT(Currency Valor);
// The amount times the rate in percent, in cents, half to even; exact for the four
// decimals of both.
qint64 CentavosDoPercentual(Currency Valor, double Percentual);
// How a share in percent drops what is below its last unit.
enum class TArredondaPercentual { Trunca, MeioPar };
// What Parte is of Todo in percent, counted in 1/Escala of a percent (Escala 1:
// whole percent, 100: hundredths), exact from the four decimals of both (a floating
// quotient gives 5,60 of 80,00 as 6.999...); 0 when Todo is not above 0.
qint64 PercentualDoValor(Currency Parte, Currency Todo, qint64 Escala, TArredondaPercentual Modo);

// ---- Days ----

// Monday to Friday.
bool DiaUtil(TDateTime Data);
// The date itself when it is a working day, else the next working day.
TDateTime ProximoDiaUtil(TDateTime Data);
// Whole days from one date to the other, without sign.
int DiasEntre(TDateTime De, TDateTime Ate);
// Working days after `De` up to and including `Ate` (0 when `Ate` is not later).
int DiasUteisEntre(TDateTime De, TDateTime Ate);
// The date `Dias` working days after `De` (each step lands on a working day).
TDateTime SomaDiasUteis(TDateTime De, int Dias);

// ---- Check digits ----

// The check-digit calculator: the digits of `Documento` from the rightmost, each times
// a weight that starts at `PesoAtual` when it lies between the first and last weight
// (else at the first), steps towards the last and wraps back to the first; a
// non-digit counts as 0. Formula 0: 11 - (sum mod 11), 0 when the remainder is 0 or
// 1. Formula 1: 11 - (sum mod 11), 0 when above 9. Formula 2: products above 9 count
// as the sum of their digits; 10 - (sum mod 10), 0 when above 9.
class TKvCalcDigito {
public:
  QString Documento;
  int PesoInicial = 2;
  int PesoFinal = 9;
  int PesoAtual = 0;
  int Formula = 0;

  // Weights 2 and 9, no current weight, formula 0; the document stays.
  void Limpar();
  // Modulo 10 with weights 2 and 1 (2 on the rightmost digit).
  void Modulo10();
  void Calcular();
  int SomaDigitos() const { return soma_; }
  int RestoDigito() const { return resto_; }
  int DigitoFinal() const { return digito_; }

private:
  int soma_ = 0;
  int resto_ = 0;
  int digito_ = 0;
};

}  // namespace kvboleto
