#pragma once
// The promotions screen "Promoções" (TPromocoesTela): the promotions of the
// companies with their period, and the products of each with their price.
#include <QString>

#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvForm.h"
#include "products/GrPromocoesRegras.h"
#include "products/gui/ui_GrPromocoes.h"

class TDBGrid;

// The controls come from GrPromocoes.ui (DbgPromocao, DbgPromocaoDet, the
// buttons and the filter panel PnFiltro); the rules are in
// products/GrPromocoesRegras.h.
class TPromocoesTela : public TForm, public Ui::TPromocoesTela {
  Q_OBJECT
public:
  explicit TPromocoesTela(QWidget* owner = nullptr);
  ~TPromocoesTela() override;

  TZQuery Promocao, PromocaoDet;
  TDataSource DsPromocao{&Promocao}, DsPromocaoDet{&PromocaoDet};

  void FormCreate(QObject* Sender);
  void FormShow(QObject* Sender);
  void FormKeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void BtIncluirClick(QObject* Sender);
  void BtGravarClick(QObject* Sender);
  void BtExcluirClick(QObject* Sender);
  void BtCancelarClick(QObject* Sender);
  void FiltroOffClick(QObject* Sender);
  void SigaClick(QObject* Sender);
  void AnularFiltroClick(QObject* Sender);
  void SaidaClick(QObject* Sender);

  // The grid the include and delete buttons act on (the last one focused).
  TDBGrid* GradeAtual() const { return grade_; }

private:
  void abre(const QString& Sql);
  void abreItens();
  // Appends a row: rows start only from the include action.
  void anexa(TDataSet& Dados);
  void incluiPromocao();
  void incluiItem();
  void escolheEmpresa(bool Inclusao);
  void antesDeGravarPromocao();
  void antesDeGravarItem();
  void codigoDoItem(const QString& Texto);
  void emEdicao();
  void enter(TDBGrid* Grade);
  DadosPromocao promocaoAtual() const;
  QString texto(const TDataSet& d, const char* Campo) const;

  TDBGrid* grade_ = nullptr;
  bool incluindo_ = false;
  QString nomeGravado_, empresaGravada_;
  DadosPromocao lida_;  // the promotion row as read when its edit began: the save writes what changed since
};

// Opens the promotions screen.
void AbrePromocoes();
