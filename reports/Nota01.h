#pragma once
// The A5 note (TNSimplesA5): a sale, a quotation or a counter note on the left
// half of a landscape A4 page, the size of an A5 sheet. The page header holds
// the company heading, the document and the customer, the detail one line per
// item, the page footer the totals, the seller, the instalments or remarks
// (QRMemo1) and the maker's credit. The caller opens VendaX, ClienteX and
// VendaDetX with its own statements, fills the labels and the memo, sets the
// heights of QRMemo1 and Rodape and runs ImprimeVisualizaRelatorio; it frees the
// form afterwards.
#include <QString>
#include <memory>

#include "app/core/SessaoCaixa.h"
#include "platform/KvBanco.h"
#include "platform/KvRelatorio.h"

class TNSimplesA5 {
public:
  // The form's queries open on the session's shared database; the maker's
  // credit shows the session's brand picture.
  explicit TNSimplesA5(const SessaoCaixa& Sessao);
  ~TNSimplesA5();

  TZQuery ClienteX, VendaX, VendaDetX;
  TDataSource DsClienteX{&ClienteX}, DsVendaX{&VendaX}, DsVendaDetX{&VendaDetX};

  std::unique_ptr<TRLReport> NSimplesA5;
  TRLBand *Cabecalho, *Detalhe, *Rodape;
  TRLImage *Imagem, *QrVeravovo;
  TRLLabel *EmpresaVenda, *QrDados, *QrMensagem, *QrTipoNota, *LnNf, *QrNF, *DataVenda, *CpfCnpj, *QrEmissao;
  TRLMemo *QrCpf, *QRMemo1;
  TRLDraw* Linha1;
  TRLDBMemo* QrDescricao;
  TRLLabel *LbVendedor, *TotSoma, *TotDesconto, *Liquido, *QrAutomacao, *QrSite;

  // Before the first page: the seller's title, the logo at its size in the note.
  void NSimplesA5BeforePrint(TRLReport* Sender, bool& PrintIt);
  // Closes the three datasets (the caller frees the form afterwards).
  void Fecha();
};
