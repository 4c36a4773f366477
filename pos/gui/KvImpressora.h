#pragma once
// The printer chooser ("Escolher Impressora"): the program's printers in a list,
// the current one selected; confirming makes the chosen printer the current one
// and the program's default. Opened by AbreEscolhaImpressora once the program
// installs it (InstalaImpressaoRecibos); the rules are in common/UntFuncoesImpressao.h.
#include <QChar>

#include "platform/gui/KvForm.h"
#include "pos/gui/ui_KvImpressora.h"

class TFrmEscolherImpressora : public TForm, public Ui::TFrmEscolherImpressora {
  Q_OBJECT
public:
  explicit TFrmEscolherImpressora(QWidget* owner = nullptr);

  void FormCreate(QObject* Sender);
  void FormShow(QObject* Sender);
  void BtSigaClick(QObject* Sender);
  void BtSaidaClick(QObject* Sender);
  void KeyPress(QObject* Sender, QChar& Key);
};
