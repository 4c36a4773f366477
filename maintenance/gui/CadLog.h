#pragma once
// The activity log viewer (TCadastroLog): the user picks a period and optional
// conditions; the matching entries of every month of the period are gathered in
// a result table of its own and shown in a grid, the whole text of an entry
// below it, sortable by column and printable. Not modal, stays on top; the result
// table is dropped and its own connection released when it closes.
#include <QString>

#include "maintenance/CadLogRegras.h"
#include "maintenance/gui/ui_CadLog.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvForm.h"

class TCadastroLog : public TForm, public Ui::TCadastroLog {
  Q_OBJECT
public:
  explicit TCadastroLog(QWidget* owner = nullptr);
  ~TCadastroLog() override;

  // Prepares and shows the viewer, then opens the filter.
  void EditarLog();
  void SigaFiltroLogClick(QObject* Sender);
  void CancelarFiltroClick(QObject* Sender);
  void TituloClick(TColumn* Coluna);
  void ImprimirClick(QObject* Sender);
  void FiltroOffClick(QObject* Sender);
  void SaidaPesquisarClick(QObject* Sender);

  // The result table of this viewer and the text of its last filter.
  const QString& TabelaResultado() const { return resultado_; }
  const QString& DescricaoFiltro() const { return descricao_; }

  TZConnection Conexao{QStringLiteral("Log")};
  TZQuery Log;
  TDataSource DsLog{&Log};

private:
  void abreGrade(kv::logatividades::LeituraGrade Leitura);
  void mostraDetalhe();
  void KeyDown(QObject* Sender, int& Key, TShiftState Shift);

  QString resultado_;
  QString descricao_;
  QString coluna_ = QStringLiteral("data");
};

// The utilities menu's "Relação das principais atividades do sistema": the open
// viewer brought up, else a new one.
void AbreLogAtividades();
