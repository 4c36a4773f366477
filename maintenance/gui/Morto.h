#pragma once
// The dead archive window (TArquivamento): a period, a group page with its kinds
// and a company; "Siga" moves the group's rows of the period into the history
// tables ("Enviar para Histórico") or back ("Trazer do Histórico"), the caption
// deciding the direction. The run is one transaction; the stock recount follows
// a stock run after its commit.
#include "maintenance/MortoRegras.h"
#include "maintenance/gui/ui_Morto.h"
#include "platform/gui/KvForm.h"

class TArquivamento : public TForm, public Ui::TArquivamento {
  Q_OBJECT
public:
  explicit TArquivamento(QWidget* owner = nullptr);

  // Sets the caption (the direction), fills the companies and shows the window modally.
  void MostraArquivarAtivar(const QString& Legenda);
  void SigaHistoricoClick(QObject* Sender);
  // What the window's controls choose.
  kv::arquivomorto::SelecaoArquivo Selecao() const;
};

// The utilities menu's archive (false) and restore (true) buttons.
void AbreArquivoMorto(bool Restaurar);
