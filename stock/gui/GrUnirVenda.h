#pragma once
// Merging sales or production orders into one pre-order (TNotaFiscalUnica,
// "Unir movimentação"): the customer, period and company chosen, the
// documents captured and reviewed (a row may be removed), then merged
// ("Siga"). The stock menu opens it without waiting, in sales mode or, when
// the program runs as "Producao", in production mode. The rules are in
// stock/GrUnirVendaRegras.h.
#include "platform/gui/KvForm.h"
#include "stock/EstMovSessao.h"
#include "stock/GrUnirVendaRegras.h"
#include "stock/gui/ui_GrUnirVenda.h"

class TNotaFiscalUnica : public TForm, public Ui::TNotaFiscalUnica {
  Q_OBJECT
public:
  explicit TNotaFiscalUnica(const SessaoMovimento& Sessao, QWidget* owner = nullptr);

  // What the stock menu sets: the one mode offered, ticked and locked, and
  // the coupon box shown.
  void DefineModo(unirvenda::ModoUniao Modo);
  void BtUnirVendaCapturaClick();
  void BtUnirVendaSigaClick();
  void BtUnirVendaExcluirClick();
  void BtCancelarClick();
  // The pre-order last made.
  QString UltimoPrePedido;

private:
  void recarrega();
  void selecionando(bool Sim);
  unirvenda::ModoUniao modo() const;
  SessaoMovimento sessao_;
  QList<unirvenda::Capturado> linhas_;
};

// The stock menu's opening: the window shown without waiting, in the
// program's session.
TNotaFiscalUnica* AbreUnirMovimentacao(QWidget* Chamador = nullptr);
