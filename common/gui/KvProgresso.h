#pragma once
// The progress window of long jobs, driven by MostraProgresso
// (common/core/UntFuncoesGenericas_Progresso.h): a main gauge of the job's
// steps, a small side gauge and the text of the step. It shows without waiting,
// stays on top and frees itself when it closes.
#include "common/gui/ui_KvProgresso.h"
#include "platform/gui/KvForm.h"

struct EstadoProgresso;

class TKelvorProgresso : public TForm, public Ui::TKelvorProgresso {
  Q_OBJECT
public:
  explicit TKelvorProgresso(QWidget* owner = nullptr);
  ~TKelvorProgresso() override;

  // The gauges and texts as the rules see them, and back.
  EstadoProgresso Estado() const;
  void Aplica(const EstadoProgresso& Estado);

  void FormCreate(QObject* Sender);
  void FormClose(QObject* Sender, TCloseAction& Action);
};

// The newest progress window (the global form variable); nullptr when none.
extern TKelvorProgresso* KelvorProgresso;

// The presenter of MostraProgresso that drives the window.
void ApresentaProgresso(const QString& Titulo, const QString& Comando, const QString& Texto, int Passo, int Maximo);
// Installs the window as the presenter of MostraProgresso; the program body
// calls it beside InstalaTelasDeMensagem.
void InstalaTelaDeProgresso();

namespace kv::teste {
// The wait of "fechar" in milliseconds (2000 unless changed).
void defineEsperaFechamentoProgresso(int ms);
}  // namespace kv::teste
