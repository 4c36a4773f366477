#pragma once
// The till movement editor (TApuracaoCaixa): the till movements (caixa) or
// their history (caixahst) in a grid, filtered and sorted, corrected, added
// or deleted by the rights caixaeditaeditar, caixaeditaincluir and
// caixaeditaexcluir, every change written to the activity log. The rules are
// in pos/ApurarRegras.h.
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvForm.h"
#include "pos/ApurarRegras.h"
#include "pos/gui/ui_Apurar.h"

class TDBGrid;

// Paints the rows of a till-control grid by the colours of its screen.
void PintaGradeCaixa(TDBGrid* Grade, CorCelulaCaixa (*Cor)(int Registro, bool Focada, bool SoLeitura));

class TApuracaoCaixa : public TForm, public Ui::TApuracaoCaixa {
  Q_OBJECT
public:
  explicit TApuracaoCaixa(QWidget* owner = nullptr);
  ~TApuracaoCaixa() override;

  TZQuery Caixa;
  TDataSource DsCaixa{&Caixa};

  // The last 50 movements of the table ("Caixa", "caixa" or "caixahst"), modal;
  // while the window is open it only reloads the grid.
  void EditarCaixa(const QString& Tabela);

  void GravarClick(QObject* Sender);
  void CancelarClick(QObject* Sender);
  void ExcluirClick(QObject* Sender);
  void IncluirClick(QObject* Sender);
  void HistoricoClick(QObject* Sender);
  void AtivoClick(QObject* Sender);
  void FiltroOffClick(QObject* Sender);
  void SigaFiltroClick(QObject* Sender);
  void CancelaFiltroClick(QObject* Sender);
  void SaidaFiltrarClick(QObject* Sender);
  void Grid1TitleClick(const QString& Campo);
  void FormShow(QObject* Sender);
  void FormKeyPress(QObject* Sender, QChar& Key);
  // Right click on a control: the help topic numbered by its tag, when above 0.
  void Socorro(QObject* Sender, TMouseButton Button);

private:
  void direitos();
  void scroll();
  void abre(const QString& Sql, bool Ultimos);
  void abreAtivos(const QString& Sql);
  void antesDeGravar(TDataSet* DataSet);
  void enterNaGrade();

  QString tabela_ = QStringLiteral("caixa");
  QString filtro_;
  bool incluindo_ = false;
  bool aberta_ = false;
};
