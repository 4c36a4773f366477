#pragma once
// The dialog "Baixa multipla com cheque" (TFrmCprBaixaUnica): several payables
// or commissions paid with one cheque or card payment, recorded as a
// distribution by finance/CprBaixaUnica.h, the cheque printed on the way.
#include "finance/SessaoFinanceiro.h"
#include "finance/SituacaoLancamento.h"
#include "finance/gui/ui_CprBaixaUnica.h"
#include "platform/gui/KvForm.h"

class TFrmCprBaixaUnica : public TForm, public Ui::TFrmCprBaixaUnica {
  Q_OBJECT
public:
  explicit TFrmCprBaixaUnica(QWidget* owner = nullptr, const SessaoFinanceiro* Sessao = nullptr);
  ~TFrmCprBaixaUnica() override;

  SessaoFinanceiro Sessao;
  // The rows the cheque pays, as the list read them (its marked rows); none:
  // every marked row.
  QList<SituacaoLancamento> Lidas;

  // Fills the controls and shows the dialog modally; NovasCondicoes receives
  // the list's conditions afterwards (extended by the rows written).
  void Executar(const QString& Total, const QString& Fornecedor, const QString& TipoConta, const QString& CustoPrincipal,
                const QString& CustoSecundario, const QString& Forma, const QString& Conta, const QString& Documentos,
                const QString& Condicoes, QString& NovasCondicoes);
  void SigaChequeClick();

private:
  QString tipo_, documentos_, condicoes_;
  QStringList destinos_;
};
