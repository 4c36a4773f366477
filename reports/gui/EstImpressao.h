#pragma once
// The stock listings screen "Estoque Impressão" (TEstoqueImpressao): the company
// and one of the 45 report types over the product register's current selection.
// The run and the rules are in reports/EstImpressao.h; this form only wires.
#include <QString>

#include "platform/KvBanco.h"
#include "platform/gui/KvForm.h"
#include "reports/gui/ui_EstImpressao.h"

class TEstoqueImpressao : public TForm, public Ui::TEstoqueImpressao {
  Q_OBJECT
public:
  explicit TEstoqueImpressao(QWidget* owner = nullptr);

  // The product query (the register's), its readable filter and its order
  // field; the screen shows modally and returns when it closes.
  void Executar(const QString& Consulta, const QString& Filtro, const QString& Ordem);

  void FormCreate(QObject* Sender);
  void BtSigaClick(QObject* Sender);
  void BtDefineImpressoraClick(QObject* Sender);
  void BtSairClick(QObject* Sender);
  void KeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void KeyPress(QObject* Sender, QChar& Key);

  // The product query of the last run (the register's with the company term).
  TZQuery Estoque;

private:
  QString consulta_, filtro_, ordem_;
};

// Opens the screen over the register's selection (the register's print button).
void AbreEstoqueImpressao(const QString& Consulta, const QString& Filtro, const QString& Ordem);
