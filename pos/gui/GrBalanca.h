#pragma once
// The till's scale window (TGeralBalanca): a small borderless window on top of the
// till that shows the weight of the serial scale; the weighing reads it.
#include <QString>

#include "platform/gui/KvForm.h"
#include "pos/GrBalancaRegras.h"
#include "pos/gui/ui_GrBalanca.h"

class TGeralBalanca : public TForm, public Ui::TGeralBalanca {
  Q_OBJECT
public:
  // The scale of the given model, port and speed (the index of the speeds offered).
  TGeralBalanca(const QString& Modelo, const QString& Porta, int Velocidade, QWidget* owner = nullptr);
  ~TGeralBalanca() override;

  TCapturaBalanca Captura;

  // Places the window at Topo, Esquerda in the colour, Largura wide (when above 0),
  // and shows it without blocking.
  void ExibirBalanca(int Topo, int Esquerda, int Cor, int Largura);
  // Reads the scale and shows the weight (the weighing routine reads it).
  void CapturaPeso(const QString& Apelido, const QString& Produto, int TempoLimiteMs);

  void FormCreate(const QString& Modelo, const QString& Porta, int Velocidade);
  void FormClose(QObject* Sender, TCloseAction& Action);
};
