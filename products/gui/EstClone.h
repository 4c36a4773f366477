#pragma once
// The product clone window "Clonar estoque" (TEstoqueClone): copies of the
// product in focus under consecutive codes, every listed product into another
// company, the product in focus into every company, or the listed products
// brought into line with a chosen company. The rules are in
// products/EstCloneRegras.h.
#include <QString>

#include "platform/gui/KvForm.h"
#include "products/EstCloneRegras.h"
#include "products/gui/ui_EstClone.h"

class TEstoqueClone : public TForm, public Ui::TEstoqueClone {
  Q_OBJECT
public:
  explicit TEstoqueClone(QWidget* owner = nullptr);

  // The register's list statement and the product in focus (its recno); shows
  // the window modally.
  void Executar(const QString& SqlLista, const QString& RegistroOrigem);

  void FormCreate(QObject* Sender);
  void KeyPress(QObject* Sender, QChar& Key);
  void SigaCloneClick(QObject* Sender);
  void SaidaCloneClick(QObject* Sender);

  ModoClone Modo() const;

private:
  QString sqlLista_, registroOrigem_;
};

// Opens the clone window over the register's list and its product in focus.
void AbreCloneEstoque(const QString& SqlLista, const QString& RegistroOrigem);
