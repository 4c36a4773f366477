#pragma once
// The rules of the desk calculator (common/gui/Calculo, TCalculadora) without
// widgets: the display, the operation sign, the paper tape and the keys. One
// calculator at a time: its state lives on between uses until a key changes it
// (Limpa clears only the display, the accumulator, the tape and the sign).
//
// Numbers are shown with "," as decimal and "." as thousands separator; the
// display is always read back in that format, so a result of 1.000,00 or more
// works on with its value.
#include <QChar>
#include <QString>
#include <QStringList>

class TCalculoRegras {
public:
  QString Display = QStringLiteral("0");
  QString Operacao;    // the sign shown beside the display
  QStringList Bobina;  // the lines of the tape
  double Acumulador = 0;
  double UltimoValor = 0;     // the number being typed, as the display shows it
  double BasePercentual = 0;  // the accumulator the percent key saved
  bool NovoNumero = false;    // the next digit starts a new number
  QString UltimaTecla;        // the last digit, comma or sign
  QString UltimaOperacao;     // the last of "+", "-", "*", "/"

  // What a key asks of the window.
  struct Efeito {
    bool Fecha = false;  // close the calculator
    QString Erro;        // a notice to show (the display stayed as it was)
  };

  // A character typed on the keyboard: Esc closes, Enter is "=", "." and ","
  // are the comma (ignored when the display has one), back-space takes the last
  // character; digits and the signs + - * / = % act as their keys; any other
  // character is ignored. Apelido is the user a notice is addressed to.
  Efeito TeclaDigitada(const QString& Apelido, QChar Tecla);
  // A key of the calculator ("0" to "9", ",", "+", "-", "*", "/", "=", "%").
  Efeito Tecla(const QString& Apelido, const QString& Tecla);
  void MaisMenos();
  void Retrocede();
  void Limpa();
  // The tape shows its scroll bar from 16 lines on.
  bool BarraRolagem() const { return Bobina.size() >= 16; }

private:
  double valorDisplay() const;
  void numeroEditado();
  void linhasTotal(double x);
  Efeito soma();
  Efeito subtracao();
  Efeito produto();
  Efeito divisao(const QString& Apelido);
  // false when the key ended its work there (the percent's result).
  bool total(const QString& Apelido, Efeito& e);
  bool percentual(const QString& Apelido, Efeito& e);
};

// The notice of a division by zero, to the user given.
QString TextoDivisaoPorZero(const QString& Apelido);
