#pragma once
// Fixed-width records of the bank files, written and read.
//
// TRegistroCnab builds one record field by field, in order of position: a text field
// is blank-filled on the right and cut to its width; a numeric field is zero-filled
// on the left and never cut: a number whose significant digits do not fit refuses the
// record with a message that names the bank, the record, the positions, the field and
// the title. Text is kept in characters the bank file can carry (Windows-1252 without
// control characters; anything else becomes a blank), so that one character is one
// byte of the file. The finished record is checked at its length.
//
// TLinhaRetorno reads one line of a return file that the reader already checked at
// its layout's length: texts, numbers whose field that is no number refuses its line
// (a blank one reads as the layout's default), and strict ones, which refuse the whole
// file naming file, line and positions. An amount or a date must be all digits (or all blanks): a
// field with anything else refuses its line, which the reading notes (the line's
// title is then not taken for settlement), or the whole file when nothing notes it.
#include <QString>

#include <functional>

#include "platform/KvAbort.h"
#include "platform/KvCurrency.h"
#include "platform/KvDateTime.h"

namespace kvboleto {

// A remittance or return refused: the bank file is not written, or nothing is read.
class EKvBoletoRecusa : public EKvErro {
public:
  using EKvErro::EKvErro;
};

// The text as the bank file can carry it: each character in Windows-1252 and not a
// control character, or a blank (a character outside the basic plane is one blank).
QString TextoArquivoBanco(const QString& Texto);

class TRegistroCnab {
public:
  // Banco: the bank's name; Registro: the record ("header", "detalhe", "segmento P");
  // Titulo: the title it belongs to ("título 3 (documento NF-12)"), empty for headers;
  // worked out only for a refusal.
  TRegistroCnab(int Tamanho, QString Banco, QString Registro, std::function<QString()> Titulo = {});
  TRegistroCnab(int Tamanho, QString Banco, QString Registro, const QString& Titulo)
      : TRegistroCnab(Tamanho, std::move(Banco), std::move(Registro), [Titulo] { return Titulo; }) {}

  // Text, blank-filled and cut to the width.
  TRegistroCnab& A(int De, int Ate, const QString& Texto);
  // A text right-aligned, blank-filled on the left and cut to its first characters.
  TRegistroCnab& ADireita(int De, int Ate, const QString& Texto);
  // A number given as its digits, zero-filled; refused when it holds anything but
  // digits or when its significant digits do not fit. Campo names it in the message.
  TRegistroCnab& N(int De, int Ate, const QString& Digitos, const QString& Campo);
  TRegistroCnab& N(int De, int Ate, qint64 Numero, const QString& Campo);
  // An amount in cents (half to even), zero-filled; a negative amount is refused.
  TRegistroCnab& Valor(int De, int Ate, Currency Quantia, const QString& Campo);
  TRegistroCnab& Centavos(int De, int Ate, qint64 Centavos, const QString& Campo);
  // A date in a mask of its width ("ddmmyy", "ddmmyyyy", "hhnnss"); 0 writes zeros.
  TRegistroCnab& Data(int De, int Ate, TDateTime Momento, const QString& Mascara);
  // A fixed text of exactly the field's width.
  TRegistroCnab& L(int De, int Ate, const QString& Literal);
  TRegistroCnab& Brancos(int De, int Ate);
  TRegistroCnab& Zeros(int De, int Ate);
  // One check digit or code taken as stored: at most one character (more is refused),
  // a blank when empty.
  TRegistroCnab& Digito(int De, const QString& Valor, const QString& Campo);

  // The record, checked complete.
  QString Texto() const;

  // The refusal message of a value that does not fit (also for the bank classes' own
  // checks): "Remessa <banco>: <campo> (posições a a b) do registro <r> [do título]
  // <motivo>".
  QString Mensagem(int De, int Ate, const QString& Campo, const QString& Motivo) const;
  [[noreturn]] void Recusa(int De, int Ate, const QString& Campo, const QString& Motivo) const;

private:
  void posicao(int De, int Ate);
  int tamanho_;
  QString banco_, registro_;
  std::function<QString()> titulo_;
  QString texto_;
};

// Where a reading notes the lines it refuses (the component while it reads a file).
class TRecusasRetorno {
public:
  virtual ~TRecusasRetorno() = default;
  virtual void RecusaLinha(int Linha, const QString& Motivo) = 0;
  // The line the reader took last (each TLinhaRetorno made sets it).
  int LinhaAtual = 0;
};

// The file a reader reads: its name for messages and where refused lines are noted
// (none: a refused line refuses the file).
struct ArquivoRetorno {
  ArquivoRetorno(const QString& Nome_, TRecusasRetorno* Recusas_ = nullptr) : Nome(Nome_), Recusas(Recusas_) {}
  operator QString() const { return Nome; }
  QString Nome;
  TRecusasRetorno* Recusas = nullptr;
};

class TLinhaRetorno {
public:
  // Arquivo: the file's name for messages; Numero: the line's number (1 = header).
  TLinhaRetorno(const QString& Linha, const ArquivoRetorno& Arquivo, int Numero);

  const QString& Linha() const { return linha_; }
  QString Texto(int De, int Tamanho) const;          // as it is (empty past the end)
  QString Aparado(int De, int Tamanho) const;        // blanks around removed
  // The field as a number (blanks around its digits allowed); `Padrao` when it is
  // blank. Anything else (letters, a sign, digits mixed with other characters)
  // refuses the line and answers `Padrao` once it is noted.
  qint64 Inteiro(int De, int Tamanho, qint64 Padrao = 0) const;
  // The field as a number (its digits, blanks around them allowed), else the whole
  // file is refused naming its positions.
  qint64 InteiroEstrito(int De, int Tamanho, const QString& Campo) const;
  // The field's digits as cents (0 when blank); a field that is not all digits
  // refuses the line (0 is answered once it is noted).
  Currency Valor(int De, int Tamanho) const;
  // A date in "DD/MM/YY" or "DD/MM/YYYY" order of its digits ("ddmmyy", "ddmmyyyy");
  // 0 when it makes no date or is zero; a field of other characters than digits and
  // blanks refuses the line.
  TDateTime Data(int De, int Tamanho, int AnoAtual) const;
  // A date of a "ddmmyyyy" field at Dia read from its day, its month (at Mes) and the
  // last two digits of its year (at Ano); 0 when it is zeros or blank; as with Data, a
  // field of other characters than digits and blanks, or a day that does not exist,
  // refuses the line.
  TDateTime DataDePartes(int Dia, int Mes, int Ano, int AnoAtual) const;
  [[noreturn]] void Recusa(int De, int Tamanho, const QString& Motivo) const;
  // The line refused for one field: noted where the file notes refusals, else the
  // whole file is refused.
  void RecusaLinha(int De, int Tamanho, const QString& Motivo) const;

private:
  QString linha_;
  QString arquivo_;
  TRecusasRetorno* recusas_;
  int numero_;
};

}  // namespace kvboleto
