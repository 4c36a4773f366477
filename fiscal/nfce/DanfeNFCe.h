#pragma once
// The DANFE NFC-e: the consumer's receipt of an NFC-e, one layout in two outputs.
// - Raw ESC/POS on a receipt printer (the workstation's ImpressoraNotaConsumidor):
//   text at the printer's columns in its code page, the QR code printed by the
//   printer's own QR command from infNFeSupl/qrCode exactly as the XML holds it,
//   and the paper cut.
// - Pages (the report display list) for the preview, page printers and PDF, the QR
//   code drawn from libqrencode.
// Blocks, in order: issuer; items (with nfceexibiritens); totals, payments and
// change; tax-burden text; consultation address and access key in groups of four
// digits; consumer (or "CONSUMIDOR NÃO IDENTIFICADO"); number, series, date-time
// and protocol; the QR code; the homologation and contingency notices.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>

#include "fiscal/dfe/KvNFe.h"
#include "platform/KvEscPos.h"
#include "platform/KvRelatorioPaginas.h"

class TNFe;

// The content of one DANFE NFC-e, in the order it prints.
struct ConteudoDanfeNFCe {
  struct Item {
    QString Codigo, Descricao, Unidade;
    double Qtde = 0, Unitario = 0, Total = 0;
  };
  struct Pagamento {
    QString Forma;
    double Valor = 0;
  };
  QStringList Emitente;  // name, CNPJ and IE, address
  bool ImprimeItens = true, ItemUmaLinha = false;
  int CasasQtde = 2, CasasVenda = 2;
  QList<Item> Itens;
  int QtdeItens = 0;
  double ValorProdutos = 0, Descontos = 0, Acrescimos = 0, ValorPagar = 0, Troco = 0;
  QList<Pagamento> Pagamentos;
  QString Tributos;       // the tax-burden text
  QString UrlConsulta;    // where the consumer queries the key
  QString Chave;          // the 44 digits in groups of four
  QString Consumidor;     // "CONSUMIDOR NÃO IDENTIFICADO" or "CONSUMIDOR CPF: ..."
  QString Identificacao;  // "NFC-e nº 000000123 Série 001 dd/mm/yyyy hh:mm:ss"
  QString Protocolo;      // "Protocolo de autorização: ..." and its date-time
  QString QrCode;         // infNFeSupl/qrCode as the XML holds it
  QStringList Avisos;     // homologation and contingency notices
  QString InformacoesAdicionais;
};

// The content of a note. Troco is the change of the sale; ProtocoloTexto, when
// set, replaces the protocol line (a DPEC note's registration).
ConteudoDanfeNFCe MontaDanfeNFCe(const TNFe& nfe, TKvNFe* componente, bool ImprimeItens, bool ItemUmaLinha,
                                 int CasasQtde, int CasasVenda, double Troco,
                                 const QString& ProtocoloTexto = QString());
// The raw receipt at the printer's columns (48 on an 80 mm roll, 32 on 58 mm).
QByteArray EscPosDanfeNFCe(const ConteudoDanfeNFCe& c, kv::escpos::Dialeto dialeto, int colunas = 48);
// The roll as pages: width in report units from LarguraBobina (280 points of the
// layout = 80 mm), margins in millimetres; the logo file when given.
kv::rel::Paginas PaginasDanfeNFCe(const ConteudoDanfeNFCe& c, int LarguraBobina = 280, int MargemEsquerda = -1,
                                  int MargemDireita = 0, const QString& Logo = QString());
// The QR code of a text as a picture, Escala pixels a module, with its quiet zone.
QImage ImagemQrCode(const QString& texto, int escala = 4);

// The print component of the NFC-e: prints the note on ImpressoraNotaConsumidor
// as raw ESC/POS when that printer is set, otherwise as pages on the program's
// current printer (a PDF on a file target).
class TKvNFeDANFCe : public TKvDFeDANFeReport {
public:
  TdfeTipoImpressao TipoDANFE() const override { return TipoImpressao; }
  void ImprimirDANFE(TNFe* nfe) override;

  TKvNFe* Componente = nullptr;
  TdfeTipoImpressao TipoImpressao = tiNFCe;
  int LarguraBobina = 280, MargemDireita = 0, MargemEsquerda = -1;
  int CasasQtde = 2, CasasVenda = 2;
  bool ImprimeItens = false, ItemUmaLinha = false;
  QString Logo;
  double Troco = 0;
  QString ProtocoloTexto;
  bool MostraPreview = false;
  // The receipt printer's name (ImpressoraNotaConsumidor) and its dialect.
  QString Impressora;
  kv::escpos::Dialeto Dialeto = kv::escpos::Dialeto::Epson;
  int Colunas = 48;
  // The preview of the pages, installed by the screens (none: no preview).
  std::function<void(const kv::rel::Paginas&)> Visualiza;
  // Why the last print failed; empty after a success.
  QString UltimoErro;
};
