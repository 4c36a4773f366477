#pragma once
// The price chooser "Escolher Preço" (TFrmEscPreco) and the openers the till and
// the stock routines reach it by.
#include <QList>
#include <QString>

#include "platform/gui/KvForm.h"
#include "pos/KvEscPrecoRegras.h"
#include "pos/gui/ui_KvEscPreco.h"

// The controls come from KvEscPreco.ui (LbTitulo, GradePreco, BtSaida); the rules
// are in pos/KvEscPrecoRegras.h.
class TFrmEscPreco : public TForm, public Ui::TFrmEscPreco {
  Q_OBJECT
public:
  explicit TFrmEscPreco(QWidget* owner = nullptr);

  // Chooses the price of the product (recno) by the price column or, with two
  // rows or more, by the user: the chosen price as shown, "0" when none.
  std::optional<double> AtivarPrecoNovo(const QString& Recno, const QString& Coluna);

  void FormCreate(QObject* Sender);
  void GradeKeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void GradeKeyPress(QObject* Sender, QChar& Key);
  void BtSaidaClick(QObject* Sender);

private:
  void escolhe(const QString& Tecla);
  QList<LinhaPreco> linhas_;
  std::optional<double> escolhido_;
};

// Installs the price windows as the openers of the shared price chooser
// (EscolhePreco) and of the stock item's price choice (EscolhePrecoVenda).
void InstalaJanelasDePreco();
