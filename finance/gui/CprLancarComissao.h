#pragma once
// The commission posting dialog "Lançar comissão" (TFrmCprLancarComissao):
// for the document of a receivable, one commission row per seller, a rate of
// the receivable's expected amount, paid (kind 6) when a payment date is
// given, else to pay (kind 5); after each the user may post another one for
// another seller. The rules and the row are finance/CprLancarComissao.h's.
#include <QString>

#include "finance/CprLancarComissao.h"
#include "finance/SessaoFinanceiro.h"
#include "finance/gui/ui_CprLancarComissao.h"
#include "platform/gui/KvForm.h"

class TFrmCprLancarComissao : public TForm, public Ui::TFrmCprLancarComissao {
  Q_OBJECT
public:
  // Sessao: the session to work in (none: the program's, made now).
  explicit TFrmCprLancarComissao(QWidget* owner = nullptr, const SessaoFinanceiro* Sessao = nullptr);
  ~TFrmCprLancarComissao() override;

  SessaoFinanceiro Sessao;

  // Base: the source row's expected amount ("1.000,00"); Recno its record, of
  // the archive (hstconta) with Arquivo.
  void Executar(const QString& Base, const QString& Recno, bool Arquivo = false);
  // Prepares the next commission on the same document.
  void DentroComissao();
  void SigaComissaoClick();
  void PercentualExit();
  void CbVendedorExit();
  void DtPagamentoExit();
  // The commission as the controls hold it.
  ComissaoNova Comissao() const;
  int Gravadas() const { return gravadas_; }

private:
  void FormCreate(QObject* Sender);
  void tecla(QObject* Sender, int& Key, TShiftState Shift);
  OrigemComissao origem_;
  Currency base_;
  Currency previsto_;
  int gravadas_ = 0;
  QString conciliado_;  // "NÃO" when the source row is paid or "Não Conciliado" was clicked, else empty
};
