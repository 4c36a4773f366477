#pragma once
// The organizer's speed statistics window: after "Siga" the period's counts per
// person and kind in charts, the average time per company and person with their
// activities, and the ranking of the people by points per day, the logged user's
// row in orange. Opened non-modally by the organizer's speed button
// (AbreVelocidadeAtividades).
#include <functional>

#include "organizer/KvVeloRegras.h"
#include "organizer/gui/ui_KvVelo.h"
#include "platform/gui/KvForm.h"

class TKvVelocidade : public TForm, public Ui::TKvVelocidade {
  Q_OBJECT
public:
  explicit TKvVelocidade(QWidget* owner = nullptr);

  // The run: every statistic of the period typed, shown.
  void SigaGraficoClick();
  const EstatisticaVelocidade& Estatistica() const { return e_; }

protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  void mostraAtendimentos(int Linha);
  void abreAtividade(int Linha);
  EstatisticaVelocidade e_;
  bool mostrado_ = false;
};

// Opens the window (the organizer's speed button).
void AbreVelocidadeAtividades();

// How a double click on an activity of the average time opens it in the
// organizer (its number, and whether it is archived); installed by the organizer
// window. Without it the double click does nothing.
using AberturaAtividadeVelocidade = std::function<void(const QString& Numero, bool Arquivada)>;
void DefineAberturaAtividadeVelocidade(AberturaAtividadeVelocidade Abertura);
