#pragma once
// The distribution panel of the account centre ("Distribuir Recebimento"): one
// payment spread over parts paid now and new instalments, for one instalment
// or for several marked ones. It edits the distribution in progress
// (DistribuicaoVida) of the settlement the account centre passed in; the rules
// are customers/VidaDistribuirRegras.
#include "customers/VidaDistribuirRegras.h"
#include "customers/gui/ui_VidaDistribuir.h"
#include "platform/gui/KvForm.h"

class TVidaDistribuir : public TForm, public Ui::TVidaDistribuir {
  Q_OBJECT
public:
  TVidaDistribuir(BaixaVida& Baixa, DistribuicaoVida& Distribuicao, QWidget* owner = nullptr);

  // Grid columns.
  enum Coluna { CVencimento, CPrevisto, CPagamento, CReal, CForma, CNumero, CConta, CDocumento, CTaxa, CColunas };

  void FormShow(QObject* Sender);
  void IncluirClick(QObject* Sender);
  void GravarClick(QObject* Sender);
  void CancelarClick(QObject* Sender);
  void ExcluirClick(QObject* Sender);
  void SaidaDistribuirClick(QObject* Sender);
  void SigaDistribuirClick(QObject* Sender);
  void DbgPagarTmpKeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void CelulaAlterada(int Linha, int Coluna);

private:
  void mostra();
  void editaLinha(int linha);
  // Posts the row being edited (true when posted or none is); refused, the
  // message is shown and the cursor is back on it.
  bool gravaEdicao();
  // Posts the row being edited, giving where row Linha is after it (-1 refused).
  int linhaDepoisDaEdicao(int Linha);
  void escolheF3(int coluna);
  QString pergunta(const AvisoBaixa& a);
  int colunaDe(const QString& nome) const;
  BaixaVida& b_;
  DistribuicaoVida& d_;
  LinhaDistribuicao edicao_;
  int indice_ = -1;  // the row being edited (-1: a new one)
  bool editando_ = false;
  bool mostrando_ = false;
};
