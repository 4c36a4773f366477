#pragma once
// The label settings of the workstation "Configuração de Etiqueta"
// (TEstoqueConfigEtiqueta): the label type, geometry, fonts and print options of
// its settings row, saved with "Gravar" and tried with "Testar Código Barra".
#include "platform/gui/KvForm.h"
#include "reports/gui/ui_EtqConfig.h"

class TEstoqueConfigEtiqueta : public TForm, public Ui::TEstoqueConfigEtiqueta {
  Q_OBJECT
public:
  explicit TEstoqueConfigEtiqueta(QWidget* owner = nullptr);
  void FormCreate(QObject* Sender);

  void AplicaVisibilidade();
  void BtGravarClick(QObject* Sender);
  void GeraCodigoTesteClick(QObject* Sender);

private:
  // Saves the settings; false (and nothing saved) when a number field is refused.
  bool grava();
  QString tabela_;
};

// Shows the settings modally (the register empties the batch before).
void AbreConfiguracaoEtiqueta();
