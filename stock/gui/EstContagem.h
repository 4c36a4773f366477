#pragma once
// The stock recount form "Contagem de Estoque" (TFrmContagemEstoque): the full
// run on "Siga", the short run on Alt+S, the steps shown as they go.
#include <QString>

#include "platform/gui/KvForm.h"
#include "stock/EstContagem.h"
#include "stock/gui/ui_EstContagem.h"

class TTimer;

// The controls come from EstContagem.ui (PnGeral, LbProgresso, BtSiga, BtSaida,
// PnProgresso with Etapa and Progresso, Memo1, CkContarHistorico,
// CkCriarArquivo); the recount itself is TContagemEstoque (stock/EstContagem.h).
class TFrmContagemEstoque : public TForm, public Ui::TFrmContagemEstoque {
  Q_OBJECT
public:
  explicit TFrmContagemEstoque(QWidget* owner = nullptr);

  TTimer* TempoSaida;
  TContagemEstoque Contagem{SessaoDoPrograma()};

  // Ticks "Contar histórico" with Historico and shows the form, modally when Modo
  // is "M".
  void MostraContagem(bool Historico, const QString& Modo);
  // The full run when Sender is BtSiga, the short run (then the form closes) for
  // any other sender.
  void BtSigaClick(QObject* Sender);
  void BtSaidaClick(QObject* Sender);
  void FormCreate(QObject* Sender);
  void FormShow(QObject* Sender);
  void FormKeyDown(QObject* Sender, int& Key, TShiftState Shift);
};
