#pragma once
// A number typed by shop staff, read the Brazilian way ("1.234,56"): refused,
// with the reason, when it is not written that way, instead of being reread.
#include <QString>
#include <utility>
#include <vector>

struct LimitesNumero {
  int Casas = 2;                       // decimal places kept; more is refused, never rounded
  double Maximo = 999999999.99;        // largest value accepted (absolute)
  bool Negativo = false;               // whether a leading "-" is accepted
};

struct NumeroDigitado {
  bool Valido = false;
  double Valor = 0;
  QString Motivo;  // what is wrong, to follow the field's caption in a message
};

// Digits, thousands in groups of three after ".", decimals after one ","; no
// exponent, no other signs, no letters.
NumeroDigitado LeNumeroDigitado(const QString& Texto, const LimitesNumero& Limites = {});

// Login name + ", o campo [" + caption + "] " + reason + " !!!", naming the user
// given.
QString TextoNumeroRecusado(const QString& Apelido, const QString& Campo, const NumeroDigitado& Numero);

// Whole numbers typed in a screen's fields, given as (text, caption): read the
// shop's way ("1.000" is a thousand) within Limites (its Casas taken as 0), a
// blank as 0. The first that is none gives its index and the message naming
// its caption (for Apelido); Indice -1 when every one is read, Lidos then
// holding them in order.
struct InteiroRecusado {
  int Indice = -1;
  QString Mensagem;
};
InteiroRecusado LeInteirosDigitados(const QString& Apelido, const std::vector<std::pair<QString, QString>>& Campos,
                                    std::vector<qint64>& Lidos, LimitesNumero Limites = {});
