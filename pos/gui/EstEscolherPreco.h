#pragma once
// The stock item's price choice "Escolha o Preço de Venda" (TEstoqueEscolherPreco).
#include <QList>
#include <QString>

#include "platform/gui/KvForm.h"
#include "pos/KvEscPrecoRegras.h"
#include "pos/gui/ui_EstEscolherPreco.h"

class TEstoqueEscolherPreco : public TForm, public Ui::TEstoqueEscolherPreco {
  Q_OBJECT
public:
  explicit TEstoqueEscolherPreco(QWidget* owner = nullptr);

  // The chosen price, "0" when none was chosen.
  std::optional<double> Executar(const QString& Recno, const QString& Ignorado, const QString& Data);

  void FormCreate(QObject* Sender);
  void EdEscolhaKeyPress(QObject* Sender, QChar& Key);
  void BtSaidaClick(QObject* Sender);

private:
  QList<OpcaoPrecoVenda> opcoes_;
  double dolar_ = 1;
  std::optional<double> escolhido_;
};
