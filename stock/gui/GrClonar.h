#pragma once
// The cloning of a movement (TGeralClonar): the movement in hand copied once
// after a question (mode "N"), or the window of the periodic cloning of a
// service order on chosen weekdays between two dates. The rules are in
// stock/GrClonarRegras.h.
#include "app/core/SessaoCaixa.h"
#include "platform/gui/KvForm.h"
#include "stock/GrClonarRegras.h"
#include "stock/gui/ui_GrClonar.h"

class TGeralClonar : public TForm, public Ui::TGeralClonar {
  Q_OBJECT
public:
  explicit TGeralClonar(const SessaoCaixa& Sessao, QWidget* owner = nullptr);

  // Mode "N": one copy after the question; any other mode opens the window.
  void ExibirClonar(const QString& Tipo, const QString& TabelaCabecalho, const QString& TabelaItens,
                    const QString& Empresa, const QString& Numero, const QString& Modo);
  // One copy; mode "N" tells its number. The new number, empty when none.
  QString ExecutarClonar(const QString& Tipo, const QString& Empresa, const QString& Numero,
                         const QString& TabelaCabecalho, const QString& TabelaItens, const QString& Modo,
                         const QDate& Data);
  void BtSigaClick();

private:
  void alternaPeriodo(QRadioButton* Botao);
  QDate leData(QLineEdit* Campo, const QString& Rotulo);
  SessaoCaixa sessao_;
  QString empresa_, numero_;
};
