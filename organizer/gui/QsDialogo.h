#pragma once
#include <QSet>
// The messenger's conversation window: one per partner (its caption). It shows the
// partner's unread messages every two seconds and moves them to history once
// shown, sends the user's replies, and distributes one text to many users.
// Created by the user window or the alert pop-up, shown non-modally; freed on close.
#include <QStringList>

#include "organizer/gui/ui_QsDialogo.h"
#include "platform/gui/KvForm.h"

class QTimer;
class TZConnection;

class TQuastroDialogo : public TForm, public Ui::TQuastroDialogo {
  Q_OBJECT
public:
  explicit TQuastroDialogo(QWidget* owner = nullptr);

  QTimer* Leitura;       // 2000 ms: the reading pass
  QTimer* TempoCalimo;   // 30000 ms: closes a conversation with an automatic sender

  // The reading pass: the partner's unread messages appended, stamped and moved.
  void LeituraTimer();
  void BtEnviarClick();
  void BtDistribuirClick();
  void BtDistribuirEnviarClick();
  void BtDistribuirSairClick();
  void BtMarcarOnLineClick();
  void BtMarcarOffLineClick();

protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void changeEvent(QEvent* e) override;

private:
  QString parceiro() const { return windowTitle(); }
  TZConnection* leitura() const;
  void escreve(const QString& Cabecalho, const QColor& Cor, const QString& Texto);
  void corDigitacao(bool Dentro);
  bool mostrado_ = false;
  QSet<int> naoArquivadas_;  // shown, their archiving failed: archived again, never shown again
};

// Opens the conversation with Parceiro (displayed name), or brings an open one up;
// the focus goes to its typing memo.
TQuastroDialogo* AbreConversaQuastro(const QString& Parceiro);
// The open conversation window with Parceiro, null when none.
TQuastroDialogo* ConversaAbertaQuastro(const QString& Parceiro);
