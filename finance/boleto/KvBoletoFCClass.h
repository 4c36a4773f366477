#pragma once
// The base of the slip print layouts: the print settings, the output file names, the
// logo lookup and the checks every layout shares. The drawing belongs to the layout
// that derives from it; the base's operations check, set the filter and names, and
// call Imprimir, which a layout overrides to draw (calling the base first).
#include <QString>

#include <functional>

#include "finance/boleto/KvBoleto.h"

class QIODevice;

namespace kvboleto {

class TKvBoletoFCClass : public TKvComponente {
public:
  TKvBoletoFCClass();
  ~TKvBoletoFCClass() override;

  // Supplies the bank logo (the picture's file name is the layout's business; the
  // event gets the bank number and gives the picture's bytes).
  std::function<void(QByteArray& Imagem, int NumeroBanco)> OnObterLogo;
  TKvBoleto* KvBoleto() const { return boleto_; }
  void SetKvBoleto(TKvBoleto* Valor);
  TKvBolLayOut LayOut = lPadrao;
  bool MostrarPreview = true;
  bool MostrarSetup = true;
  bool MostrarProgresso = true;
  int NumCopias() const { return numCopias_; }
  void SetNumCopias(int Valor) { numCopias_ = Valor < 1 ? 1 : Valor; }
  TKvBoletoFCFiltro Filtro = fiNenhum;
  QString SoftwareHouse;
  QString PrinterName;
  // Trailing "\" and "/" removed; empty reads as the program folder + "Logos".
  QString DirLogo();
  void SetDirLogo(const QString& Valor);
  // Empty reads as the program folder + "boleto"; a name without folder gets the
  // program folder.
  QString NomeArquivo();
  void SetNomeArquivo(const QString& Valor);
  bool CalcularNomeArquivoPDFIndividual = true;
  // Not empty: the PDF files written ask for this password to open.
  QString PdfSenha;
  bool AlterarEscalaPadrao = false;
  int NovaEscala = 96;
  QString TituloPreview;
  int GetIndiceImprimirIndividual() const { return indiceIndividual_; }

  // The base checks; a layout calls them first and then draws every title (or only
  // title GetIndiceImprimirIndividual() when it is 0 or more).
  virtual void Imprimir();
  virtual void ImprimirStream(QIODevice* Stream);
  virtual void GerarPDF();
  virtual void GerarPDFIndividual(int Indice);
  virtual void GerarPDFStream(QIODevice* Stream);
  virtual void GerarPDFStreamIndividual(int Indice, QIODevice* Stream);
  virtual void GerarHTML();
  virtual void GerarJPG();

  QString MontarTituloPreview() const;
  // The bank's logo file: DirLogo + "/" + the bank number in 3 digits + ".bmp".
  QString ArquivoLogo(int NumeroBanco);
  // The logo's bytes from OnObterLogo or from its file; untouched when neither has one.
  void CarregarLogo(QByteArray& Imagem, int NumeroBanco);
  QString AceiteToCodigoSimNao(const TKvTitulo& Titulo) const;
  // The per-title PDF name: the base name without its extension + "_" + the digits of
  // the title's document number + ".pdf" (the program folder + the digits without a
  // base name).
  QString NomeArquivoPDFIndividual(int Indice, const QString& Base) const;

protected:
  void Notificacao(TKvComponente* Componente) override;

private:
  TKvBoleto* boleto_ = nullptr;
  int numCopias_ = 1;
  QString dirLogo_;
  QString nomeArquivo_;
  QString nomeCalculado_;
  int indiceIndividual_ = -1;
};

}  // namespace kvboleto
