#pragma once
// The two windows that bring a document prepared elsewhere into the till's
// sale: a service order ("Capturar Ordem de Serviço", TCaixaCapturarOrdemServico)
// and a quotation ("Capturar Orçamento", TCaixaCapturarOrcamento). Each lists the
// company's documents, searches by number, client and dates, asks and copies
// the chosen one into the sale given, in the till's session it is given (its
// company's documents, its work tables, its user). The rules are in
// pos/CxCaixaCapturaOsRegras.h.
#include "app/core/SessaoCaixa.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvForm.h"
#include "pos/gui/ui_CxCaixaCapturaOr.h"
#include "pos/gui/ui_CxCaixaCapturaOs.h"

struct TVendaEmCurso;

class TCaixaCapturarOrdemServico : public TForm, public Ui::TCaixaCapturarOrdemServico {
  Q_OBJECT
public:
  TCaixaCapturarOrdemServico(const SessaoCaixa& Sessao, TVendaEmCurso& Venda, QWidget* owner = nullptr);

  // Shows the window modally; the caller sees in the item table whether items came.
  int CapturarOrdemServico();

  QString ColunaPreco;  // the sale's price column, where its items enter

  TZQuery Os;
  TDataSource DsOs{&Os};

  void FormShow(QObject* Sender);
  // Enter in the end date: the search.
  void Busca();
  // Enter or double click in the list, "Capturar Agora", or a single result.
  void CapturarOrdemSigaClick(QObject* Sender);
  void KeyPress(QObject* Sender, QChar& Key);
  void KeyDown(QObject* Sender, int& Key, TShiftState Shift);

private:
  SessaoCaixa sessao_;
  TVendaEmCurso& venda_;
};

class TCaixaCapturarOrcamento : public TForm, public Ui::TCaixaCapturarOrcamento {
  Q_OBJECT
public:
  TCaixaCapturarOrcamento(const SessaoCaixa& Sessao, TVendaEmCurso& Venda, QWidget* owner = nullptr);

  // Origin "caixa" or "balcao"; VerLista shows the list of quotations (else the
  // search fields only). True when a quotation was captured.
  bool CapturarOrcamento(const QString& Origem, bool VerLista);

  TZQuery Os;
  TDataSource DsOs{&Os};
  QString OrigemCaptura;
  bool Capturou = false;
  QString ColunaPreco;  // the sale's price column, where its items enter

  // Enter in the name: the search.
  void Busca();
  // Enter or double click in the list: the question, then the capture.
  void DbgCapturarOrcamentoDblClick(QObject* Sender);
  void CapturarOrcamentoSigaClick(QObject* Sender);
  void KeyPress(QObject* Sender, QChar& Key);
  void KeyDown(QObject* Sender, int& Key, TShiftState Shift);

private:
  void pintaCelula(const QRect& Rect, int DataCol, TColumn* Column, TGridDrawState State);
  SessaoCaixa sessao_;
  TVendaEmCurso& venda_;
};
