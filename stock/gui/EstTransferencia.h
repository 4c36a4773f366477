#pragma once
// The transfer window " Transferência de Produtos entre Filiais"
// (TEstoqueTransferencia): the origin store's products the destination lacks,
// captured into the shared list, their suggested quantities edited, and the
// transfer posted ("Siga"). Only one workstation prepares the list at a time.
// The rules are in stock/EstoqueTransferenciaRegras.h.
#include <QList>

#include "common/SessaoPrograma.h"
#include "platform/gui/KvForm.h"
#include "stock/EstoqueTransferenciaRegras.h"
#include "stock/gui/ui_EstTransferencia.h"

class QListWidget;

class TEstoqueTransferencia : public TForm, public Ui::TEstoqueTransferencia {
  Q_OBJECT
public:
  explicit TEstoqueTransferencia(QWidget* owner = nullptr);
  ~TEstoqueTransferencia() override;

  // Takes the lock (a refusal is told and the window does not open), offers the
  // recount, opens the list and shows the window modally.
  void MostraTransfere();
  void FormCreate(QObject* Sender);
  void SigaCapClick(QObject* Sender);
  void SigaTransfereClick(QObject* Sender);
  void ExcluirTransfereClick(QObject* Sender);
  void PreviewTransfereClick(QObject* Sender);
  void SaidaTransfereClick(QObject* Sender);
  void FormKeyDown(QObject* Sender, int& Key, TShiftState Shift);

  const QList<LinhaTransferencia>& Linhas() const { return linhas_; }

private:
  void recarrega();
  bool mostra(const AvisoAjuste& Aviso);
  void sugestaoMudou(int Linha, int Coluna);
  // A suggestion being typed in the grid is stored.
  void confirmaEdicao();
  static QStringList marcados(QListWidget* Lista);
  // The program's session the window works in, taken when it opens.
  const SessaoPrograma sessao_ = SessaoDoPrograma();
  QList<LinhaTransferencia> linhas_;
  QString ordem_;
  TravaTransferencia trava_;
  bool mostrando_ = false;
};
