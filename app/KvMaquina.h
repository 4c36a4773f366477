#pragma once
// The workstation number chooser: the user picks a letter and a digit, the number
// is registered for this machine and becomes the workstation number. The rules are
// in app/KvMaquinaRegras.h; this form only wires them.
#include <QString>

#include "app/ui_KvMaquina.h"
#include "platform/gui/KvForm.h"

class TFrmEscolherMaquina : public TForm, public Ui::TFrmEscolherMaquina {
  Q_OBJECT
public:
  explicit TFrmEscolherMaquina(QWidget* owner = nullptr);

  // Shows the chooser modally for the current number (empty when none); true when
  // it closes. The caller then reads NumeroMaquina. SoNestaExecucao: the number
  // chosen holds for this run only (AtribuiNumeroMaquina).
  bool Executar(const QString& NumeroAtual, bool SoNestaExecucao = false);

  void FormCreate(QObject* Sender);
  void BtSigaClick(QObject* Sender);
  void BtExcluirClick(QObject* Sender);

private:
  void abreMaquinas();
  QStringList linhas_;
  bool soNestaExecucao_ = false;
};
