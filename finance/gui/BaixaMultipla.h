#pragma once
// The bulk settlement dialog "Baixa multipla" (TBaixaMultipla): the open rows
// of a kind chosen by due-date range, company, payment form, document, person
// and activity, settled at once with a payment date, account, launch type,
// form and reconciliation (finance/CprBaixaMultipla.h); and the automatic
// settlement from a bank return file, whose reader the collections module
// installs (until then its page refuses nothing more than its empty fields and
// its button stays disabled).
#include <QString>
#include <functional>

#include "finance/SessaoFinanceiro.h"
#include "finance/gui/ui_BaixaMultipla.h"
#include "platform/gui/KvForm.h"

class QPlainTextEdit;

// What the bank return reader gets: the file, its folder, the account, the
// interest and fee centres and plans, the report memo, the credit date
// choice and the interpretation choice.
struct PedidoRetornoBaixa {
  QString Arquivo, Pasta, Conta, JurosCentro, JurosPlano, TarifaCentro, TarifaPlano;
  bool DataCredito = true, Interpretar = false;
};
using LeitorRetornoBaixa = std::function<void(const PedidoRetornoBaixa& Pedido, QPlainTextEdit* Relatorio)>;
void DefineLeitorRetornoBaixa(LeitorRetornoBaixa Leitor);

class TBaixaMultipla : public TForm, public Ui::TBaixaMultipla {
  Q_OBJECT
public:
  // Sessao: the session to work in (none: the program's, made now).
  explicit TBaixaMultipla(QWidget* owner = nullptr, const SessaoFinanceiro* Sessao = nullptr);
  ~TBaixaMultipla() override;

  SessaoFinanceiro Sessao;
  QString TipoConta;  // "1", "2" or "5"

  // Keeps the kind, sets the captions of the kind and shows the dialog modally.
  void MontaBaixaMultipla(const QString& Tipo);
  void SigaMultiBaixaClick();
  void SigaBaixaAutomaticaClick();
  void ImLocalRetornoBancoClick();

private:
  void FormCreate(QObject* Sender);
  void tecla(QObject* Sender, int& Key, TShiftState Shift);
  QString pastaArquivo_;
};
