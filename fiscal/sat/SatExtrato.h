#pragma once
// The CF-e extract: the consumer's printed receipt of a CF-e SAT, in three prints
// (full, short without the items, cancellation with both documents), in two
// outputs:
// - raw ESC/POS for a receipt printer (TKvSATExtratoESCPOS): text at the printer's
//   columns, the access key as a Code 128 bar code without its text, the QR code
//   printed by the printer's own QR command; the port names a program printer (a
//   print target), a serial device (opened with the serial parameters) or a file;
// - pages (TKvSATExtratoFortes) for a page printer, its preview or a PDF.
// Blocks, in order: issuer; extract number; consumer; items; totals, payments and
// change; tax-burden text; SAT serial number and date-time; the key in groups of
// four; the bar code; the QR code with the advice text; the system and its site.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

#include "fiscal/sat/KvSAT.h"
#include "fiscal/sat/SatConfiguracao.h"
#include "platform/KvEscPos.h"
#include "platform/KvRelatorioPaginas.h"

enum class TipoExtratoSat { Completo, Resumido, Cancelamento };

struct ConteudoExtratoSat {
  struct Item {
    int Numero = 0;
    QString Codigo, Ean, Descricao, Unidade;
    double Qtde = 0, Unitario = 0;
    Currency Total, Desconto;
  };
  struct Pagamento {
    QString Meio;
    Currency Valor;
  };
  TipoExtratoSat Tipo = TipoExtratoSat::Completo;
  QStringList Emitente;  // name, address, CNPJ, IE, IM
  QString Titulo;        // "Extrato No. 000123" and the document's name
  bool Homologacao = false;
  QString Consumidor;    // "CPF/CNPJ do Consumidor: ..." or empty
  QList<Item> Itens;
  bool ImprimeItens = true, ItemUmaLinha = false, ImprimeEan = false;
  Currency Bruto, Descontos, Acrescimos, Total, Troco, Tributos;
  QList<Pagamento> Pagamentos;
  QString SerieSat;   // "SAT No. 900000001"
  QString DataHora;   // dd/mm/yyyy - hh:mm:ss
  QString Chave;      // the 44 digits
  QString QrCode;
  // The cancellation's own block (cancellation extract).
  QString ChaveCancelamento, DataHoraCancelamento, QrCodeCancelamento;
  QString MsgAppQRCode;
  // The system that printed it and its site, at the foot (each when not empty).
  QString Sistema, Site;
};

// The published QR text of a CF-e: key, emission yyyymmddhhmmss, total, the
// consumer's document and the QR signature, joined by "|".
QString TextoQrCodeSat(const TCFe& cfe);
// The same for a cancellation: its own key, date-time, total, document and signature.
QString TextoQrCodeCancelamentoSat(const TCFeCanc& canc);
// The key in groups of four digits.
QString ChaveEmGruposSat(const QString& chave);

ConteudoExtratoSat MontaExtratoSat(const TCFe& cfe, TipoExtratoSat tipo, const TCFeCanc* canc = nullptr);
QByteArray EscPosExtratoSat(const ConteudoExtratoSat& c, kv::escpos::Dialeto dialeto, int colunas = 48,
                            int linhasEntreCupons = 0, bool cortar = true,
                            kv::escpos::PaginaCodigo pagina = kv::escpos::PaginaCodigo::Wpc1252, int espacoLinhas = 0);
kv::rel::Paginas PaginasExtratoSat(const ConteudoExtratoSat& c, int LarguraBobina = 280, int MargemEsquerda = 2,
                                   int MargemDireita = 2);
// The Code 128 (set C) bar code of a text of digits, without its text printed.
QByteArray CodigoBarrasEscPosSat(const QString& digitos);

// The advice text that names the consumer application.
QString MensagemAppQrCodeSat();

class TKvSATExtratoESCPOS : public TKvSATExtratoClass {
public:
  void ImprimirExtrato(TCFe* CFe = nullptr) override;
  void ImprimirExtratoResumido(TCFe* CFe = nullptr) override;
  void ImprimirExtratoCancelamento(TCFe* CFe = nullptr, TCFeCanc* CFeCanc = nullptr) override;

  int Modelo = 1;  // 0: plain text, others ESC/POS
  QString Porta;
  QString ParamsString;  // serial parameters: "BAUD=9600 DATA=8 PARITY=N STOP=1"
  int Colunas = 48, LinhasEntreCupons = 0, EspacoEntreLinhas = 0;
  // The printer's code page, as the settings' "Paginação Codigo" lists them.
  kv::escpos::PaginaCodigo PaginaDeCodigo = kv::escpos::PaginaCodigo::Wpc1252;
  bool CortaPapel = true, ImprimeQRCode = true, ImprimeEmUmaLinha = false, ImprimeCodigoEan = false;
  QString Sistema, Site;  // the foot's lines
  QString UltimoErro;

private:
  void envia(const ConteudoExtratoSat& c);
};

class TKvSATExtratoFortes : public TKvSATExtratoClass {
public:
  void ImprimirExtrato(TCFe* CFe = nullptr) override;
  void ImprimirExtratoResumido(TCFe* CFe = nullptr) override;
  void ImprimirExtratoCancelamento(TCFe* CFe = nullptr, TCFeCanc* CFeCanc = nullptr) override;

  int LarguraBobina = 280, MargemSuperior = 2, MargemInferior = 4, MargemEsquerda = 2, MargemDireita = 2;
  bool MostraPreview = false;
  QString Impressora;  // the program printer; the current one when empty
  // The preview of the pages (installed by the screens; none: printed).
  std::function<void(const kv::rel::Paginas&)> Visualiza;
  QString Sistema, Site;  // the foot's lines
  QString UltimoErro;

private:
  void envia(const ConteudoExtratoSat& c);
};

// The two extract layouts of a SAT window, set from the configuration's printing
// tab; Configura also makes the chosen one the component's extract.
struct ExtratosSat {
  TKvSATExtratoESCPOS EscPos;
  TKvSATExtratoFortes Fortes;
  void Configura(const ConfiguracaoSat& c, TKvSAT& Sat);
};
