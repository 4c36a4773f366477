#pragma once
// The price adjustment window " Ajuste de preço de produtos"
// (TEstoqueAjustePreco): products listed with a new sale price by code (F3 or
// factory code) and price, or captured from the register, then applied all at
// once ("Executar"). The rules are in stock/EstoqueAjustePrecoRegras.h.
#include <QList>

#include "common/SessaoPrograma.h"
#include "platform/gui/KvForm.h"
#include "stock/EstoqueAjustePrecoRegras.h"
#include "stock/gui/ui_EstoqueAjustePreco.h"

class TEstoqueAjustePreco : public TForm, public Ui::TEstoqueAjustePreco {
  Q_OBJECT
public:
  explicit TEstoqueAjustePreco(QWidget* owner = nullptr);

  void MostraAjuste();
  void FormCreate(QObject* Sender);
  void PegaPrecoTela();
  void IncluiPreco();
  void AjusteSigaClick(QObject* Sender);
  void AjusteSaidaClick(QObject* Sender);
  void CapturaSigaClick(QObject* Sender);
  void BuscaSigaClick(QObject* Sender);
  void ExcluirClick(QObject* Sender);
  void LimparClick(QObject* Sender);
  void FormKeyDown(QObject* Sender, int& Key, TShiftState Shift);

  const QList<LinhaAjustePreco>& Linhas() const { return linhas_; }

private:
  void recarrega();
  bool mostra(const AvisoAjuste& Aviso);
  void precoNovoMudou(int Linha, int Coluna);
  // The program's session the screen opened in: its workstation's list, its user.
  const SessaoPrograma sessao_ = SessaoDoPrograma();
  QList<LinhaAjustePreco> linhas_;
  ProdutoPreco lido_;  // the product the last lookup read
  QString ordem_;
  bool mostrando_ = false;
};
