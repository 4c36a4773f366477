#pragma once
// The import expenses of a purchase (TEstoqueMovimentoImportacao,
// "Despesas de importação"): sixteen amounts of the header, saved through the
// audited update ("Gravar"); "Saída" and Esc close. The rules are in
// stock/EstMovImportacaoRegras.h.
#include "platform/gui/KvForm.h"
#include "stock/EstMovImportacaoRegras.h"
#include "stock/EstMovSessao.h"
#include "stock/gui/ui_EstMovImportacao.h"

class TEstoqueMovimentoImportacao : public TForm, public Ui::TEstoqueMovimentoImportacao {
  Q_OBJECT
public:
  explicit TEstoqueMovimentoImportacao(const SessaoMovimento& Sessao, QWidget* owner = nullptr);
  // Opens the header of recno Recno and shows the window modally.
  void MostraImportacao(const QString& Recno);
  // Writes the changed amounts; false (told) when one is no amount.
  bool BtGravarClick();

private:
  void mostra();
  SessaoMovimento sessao_;
  QString recno_;
  ValoresLinha lido_;
};
