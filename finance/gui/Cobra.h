#pragma once
// The debt collection screen "Cobranca" (TCobranca): the overdue receivables the
// debt filter lists, with the count and total in the caption and the four ageing
// buckets on the toolbar, the debtor's phones, seller and notes, the debtor's
// occurrences (live and archived) on the lower page, marks of the debts one
// customer pays (double click), new occurrences (Insert), concluding one
// (double click on "Concluído"), deleting a pending one, and the SMS to the
// debtor from the phone labels; the payment panel that renegotiates the marked
// debts in instalments and prints the debt confession (Cobra_Pagamento.cpp),
// and the print panel with the listings, the debit notice, the letters and the
// receipt (Cobra_Impressao.cpp).
//
// The screen is made over a session (finance/SessaoFinanceiro.h) when it opens;
// its data (finance/CobraDb.h) and rules (finance/CobraRegras.h) work in it.
#include <memory>

#include "finance/CobraDb.h"
#include "finance/gui/ui_Cobra.h"
#include "platform/gui/KvForm.h"

class TDataSource;

class TCobranca : public TForm, public Ui::TCobranca {
  Q_OBJECT
public:
  explicit TCobranca(QWidget* owner = nullptr, const SessaoFinanceiro* Sessao = nullptr);
  ~TCobranca() override;

  SessaoFinanceiro Sessao;
  std::unique_ptr<TCobraArq> Arquivos;
  std::unique_ptr<TDataSource> DsRecPag, DsOcorreu, DsTorpedo, DsAtendcli, DsParcela;

  // Opens the screen: Registro empty or the record number of one receivable.
  void EditarCobranca(const QString& Registro);
  // The filter panel's run (Sender: the button, or none when the screen opens).
  void FiltroSigaClick(QObject* Sender);
  void FiltroOffClick();
  void LimpaCamposClick();
  void SaidaObjetos();
  // "desfazer última alteração": the current dataset's pending change cancelled.
  void CancelarClick();
  // The dataset of the grid that last took the focus (the debts, the occurrences
  // or the attendance tickets), on which the cancel button acts.
  TDataSet* DadosAtuais() const { return atuais_; }
  void DuploClick();
  void IncluirClick();
  void DbgOcorrenciaDblClick();
  void ExcluirClick();
  void Scroll();
  void MontaDbg();
  void SmsClick(bool Cobranca);
  // The lower page shown: its rows for the current debt.
  void PgSubCobChange();
  void BtEditarFinanceiroClick();
  void BtClienteClick();
  void BtServicoMaximizarClick();
  void OrvantaClick();

  // The payment panel.
  void BtPagamentoClick();
  // Leaving the charges or the discount: the corrected value with both.
  bool RecalculaCorrigido();
  void PagamentoSigaClick();
  void EfetivarParcelamentoClick();
  void BtParcelamentoClick();
  void BtBoletoClick();
  void BtReciboClick();
  void VerClienteClick();

  // The print panel.
  void EscolheImpressao();
  void imprimirClick(QObject* Sender);
  void SaidaImprimirClick();

private:
  void mostraPainel(QWidget* Painel, QWidget* Foco, int Largura, int Altura);
  void montaDbgParcelamento();
  void mostraTotalParcelamento();
  void imprimeInstrumento();
  void recarregaLista();
  // A refusal of a rule: the message, and the focus on the field it names.
  void recusa(const QString& Texto, const QString& Campo, const QString& Titulo = QStringLiteral("Atenção"));
  ValoresFiltroCobranca valoresFiltro() const;
  void mostraTotais();
  void desenhaDebito(const QRect& r, int col, TColumn* c, TGridDrawState e);
  void desenhaOcorrencia(const QRect& r, int col, TColumn* c, TGridDrawState e);
  bool filtroAtivo_ = false;
  ConfigCobranca config_;      // the place text and the proposed charges
  DebitosPagamento pagamento_;  // what the payment panel opened on
  Currency corrigido_;          // the corrected value with charges and discount
  QList<int> renegociados_;     // the receivables the last renegotiation on the panel wrote
  TDataSet* atuais_ = nullptr;
};

// The open collection screen (nullptr when none).
// The collection screen open now, or none.
// A refusal on the collection screens: the notice (kind "ERRO" unless given), then
// the field it names focused with its text selected for the correction.
void AvisoCobranca(const QString& Texto, const QString& Titulo, QWidget* Campo,
                   const QString& Tipo = QStringLiteral("ERRO"));
TCobranca* CobrancaAberta();
// The collection menu's "Relação de clientes em débito" and the record opener's
// "Cobrança": the screen (made when none is open) on the list.
void AbreCobranca(const QString& Registro = QString());
