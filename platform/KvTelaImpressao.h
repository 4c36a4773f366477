#pragma once
// The print canvas of driver printing: what the receipt and memo prints draw on
// a printer's page through its driver (text at a position in a font, rules, new
// pages), in the printer's device units. The screen layer installs the real
// canvas (Qt's print support on a CUPS destination, a PDF on a file target);
// tests install the recording canvas and compare its drawing list.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/KvImpressoras.h"

namespace kv::impressao {

class TelaImpressao {
public:
  virtual ~TelaImpressao() = default;
  // Starts the document; false (with Erro()) when the printer cannot be opened.
  virtual bool Inicia(const QString& Titulo) = 0;
  virtual void Fonte(const QString& Nome, int Tamanho, bool Negrito) = 0;
  virtual void Texto(int X, int Y, const QString& Texto) = 0;
  virtual void Linha(int X1, int Y1, int X2, int Y2) = 0;
  // Height of the text in the current font, in device units.
  virtual int AlturaTexto(const QString& Texto) = 0;
  virtual int AlturaPagina() = 0;
  virtual void NovaPagina() = 0;
  // Ends the document; false (with Erro()) when it did not reach the printer.
  virtual bool Termina() = 0;
  virtual QString Erro() const { return QString(); }
};

using FabricaTela = std::function<std::unique_ptr<TelaImpressao>(const Impressora&)>;
void DefineFabricaTela(FabricaTela Fabrica);
// A canvas on the printer; none when no canvas is installed.
std::unique_ptr<TelaImpressao> CriaTela(const Impressora& Impressora);

// The recording canvas: keeps every drawing as a line of text,
//   "p<page> texto x,y <font> <size>[ negrito] |<text>|" and "p<page> linha x1,y1-x2,y2",
// one list per document. Text height is the size times 3 device units; the page
// is AlturaPaginaGravada units high.
class TelaGravadora : public TelaImpressao {
public:
  explicit TelaGravadora(const Impressora& Impressora);
  bool Inicia(const QString& Titulo) override;
  void Fonte(const QString& Nome, int Tamanho, bool Negrito) override;
  void Texto(int X, int Y, const QString& Texto) override;
  void Linha(int X1, int Y1, int X2, int Y2) override;
  int AlturaTexto(const QString& Texto) override;
  int AlturaPagina() override;
  void NovaPagina() override;
  bool Termina() override;

  // The documents drawn since the recording began, each a drawing list headed by
  // "documento <printer> |<title>|".
  static QList<QStringList>& Documentos();
  static int AlturaPaginaGravada;

private:
  Impressora impressora_;
  QStringList itens_;
  QString fonte_;
  int tamanho_ = 10;
  bool negrito_ = false;
  int pagina_ = 1;
};

// Installs the recording canvas for every printer and clears its documents.
void GravaTelas();

}  // namespace kv::impressao
