#pragma once
// The program's command line as the NFC-e screen reads it. Positions 1 to 13 are
// the load's arguments (note number, company, movement number, nature, the
// recipient's name, six amounts, a text and the item order field); position 15
// says what the screen does when it is shown: "VENDA" loads the movement, and
// "CANCELA" loads it and then opens its cancellation. Widget-free.
#include <QString>
#include <QStringList>
#include <array>

namespace nfcetela {

// The program's arguments as started, the program itself first; the program's
// main hands them over. Empty: no command-line mode.
extern QStringList ParametrosLinhaComando;

struct LinhaComandoNFCe {
  enum class Modo { Nenhum, Venda, Cancela };
  // Texto[1] to Texto[15]; Texto[0] is not used. A missing position is empty.
  std::array<QString, 16> Texto;
  // Positions 6 to 11 read as numbers (Valor[0] is position 6).
  std::array<double, 6> Valor{};
  Modo Acao = Modo::Nenhum;

  const QString& NotaFiscal() const { return Texto[1]; }
  const QString& Empresa() const { return Texto[2]; }
  const QString& Numero() const { return Texto[3]; }
  const QString& Natureza() const { return Texto[4]; }
  const QString& Cliente() const { return Texto[5]; }
  const QString& Ordem() const { return Texto[13]; }
};

// The command line of Argumentos (the program first, as ParametrosLinhaComando).
LinhaComandoNFCe LeLinhaComando(const QStringList& Argumentos);

}  // namespace nfcetela
