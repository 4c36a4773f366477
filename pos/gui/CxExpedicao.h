#pragma once
// The dispatch screen "Expedição" (TExpedicao): a stock clerk captures a sale
// paid at the till (F9), checks its items off as they are handed over (the code
// typed or scanned in DEntrada, or F10 on the current line), records serial
// numbers, notes the delivery place, and closes the dispatch complete or with
// goods left in custody (F5), printing the dispatch note. The rules are in
// pos/CxExpedicaoRegras.h, the capture in pos/gui/CxExpedicaoCaptura.h, the note
// in pos/CxExpedicaoNota.h.
#include <QHash>
#include <QTimer>
#include <functional>

#include "app/core/FrmVariaveis_Venda.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvForm.h"
#include "pos/CxExpedicaoRegras.h"
#include "pos/gui/ui_CxExpedicao.h"

class TColumn;

class TExpedicao : public TForm, public Ui::TExpedicao {
  Q_OBJECT
public:
  explicit TExpedicao(QWidget* owner = nullptr);
  ~TExpedicao() override;

  // Prepares the screen (the menu passes "EXPEDICAO" and "Expedição"); false
  // when the workstation's company is missing or unknown (told, work tables
  // emptied): the screen is not to be shown.
  bool FormaAtende(const QString& Chave, const QString& Nome);
  // FormaAtende, then the screen maximised until the clerk leaves.
  bool Executar();

  // The run's login of the main form (none: opened on its own).
  TLoginCaixa* Login = nullptr;
  // The dispatch in progress at this screen.
  TExpedicaoEmCurso Exp;
  // The item work table's dispatch lines (the grid) and the serial work table.
  TZQuery Itens, Seriais;
  TDataSource DsItens{&Itens}, DsSeriais{&Seriais};

  void MontaTela();
  void LimparDados();

  void DEntradaKeyPress(QObject* Sender, QChar& Key);
  void DEntradaKeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void DbgVendaKeyPress(QObject* Sender, QChar& Key);
  // F10 and BtCheck: the code typed, or the current line.
  void CheckClick(QObject* Sender);
  // F9: the capture window.
  void BtCapturarCaixaClick(QObject* Sender);
  // F5: the closing.
  void BtImprimeClick(QObject* Sender);
  void BtObsClick(QObject* Sender);
  void BtObsSigaClick(QObject* Sender);
  void SigaCodigoFabricaClick(QObject* Sender);
  void SaidaClick(QObject* Sender);
  // The serial panel.
  void BtSerieClick(QObject* Sender);
  void CodigoSerialKeyPress(QObject* Sender, QChar& Key);
  void SigaSerialClick(QObject* Sender);
  void SerieExcluirClick(QObject* Sender);
  void SerieSairClick(QObject* Sender);
  void FormCloseQuery(QObject* Sender, bool& CanClose);

private:
  void enterEsc(QWidget* Campo, std::function<void(QObject*)> Confirma, bool Maiusculas);
  void assimilaConfiguracao();
  void retomaExpedicao();
  void reabreItens(qint64 Recno = 0);
  void mostraLinha();
  void mostraCaptura();
  void mostraRelogio();
  void centraPainel(QWidget* Painel);
  void totalSerial();
  void reabreSeriais();
  qint64 recnoAtual() const;
  void DbgVendaDrawColumnCell(const QRect& Rect, int DataCol, TColumn* Column, TGridDrawState State);

  QString sistemaAnterior_, empresaAnterior_;
  qint64 checado_ = 0;  // the line the factory-code panel stands for
  QString obsLida_;     // the observation as the panel read it
  bool aberta_ = false;
  QHash<QString, QString> locais_;  // the products' storage places (empresa + code)
  QTimer relogio_;
};

// The sales menu's "Expedição": an open dispatch screen comes to the front
// maximised; otherwise one opens. Login: the run's login of the main form.
void AbreExpedicao(TLoginCaixa* Login);
