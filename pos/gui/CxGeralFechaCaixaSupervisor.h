#pragma once
// The till-closing screen "Fechamento de Caixa" (TCxFechaCaixaSupervidor): the
// operator types the counted amount of each form of a closing and closes it
// (operator mode); a supervisor compares, corrects, closes on the operator's
// behalf and checks the closings, lists the movements behind them and builds
// the mother till of a period (supervisor and mother modes). The rules are in
// pos/CxGeralFechaCaixaSupervisorRegras.h and pos/CxGeralFechaCaixaMaeRegras.h.
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvForm.h"
#include "pos/CxGeralFechaCaixaSupervisorRegras.h"
#include "pos/gui/CxGeralColunas.h"
#include "pos/gui/ui_CxGeralFechaCaixaSupervisor.h"

class TCxFechaCaixaSupervidor : public TForm, public Ui::TCxFechaCaixaSupervidor {
  Q_OBJECT
public:
  explicit TCxFechaCaixaSupervidor(QWidget* owner = nullptr);
  ~TCxFechaCaixaSupervidor() override;

  TFechamentoConferido Apurado, ApuradoDet, ApuradoMae, ApuradoMaeDet;
  TZQuery Caixa;
  TDataSource DsApurado{&Apurado}, DsApuradoDet{&ApuradoDet}, DsApuradoMae{&ApuradoMae},
      DsApuradoMaeDet{&ApuradoMaeDet}, DsCaixa{&Caixa};

  // Operator mode on the operator's own open closings; not modal.
  void EditarCaixaOperador(const QString& Operador);
  // Supervisor mode on the closings not yet supervised; modal when Modo is "Show".
  void EditarCaixaGerente(const QString& Modo);

  enum class Modo { Operador, Supervisor, Mae };
  Modo ModoAtual() const { return modo_; }

  void BtFecharClick(QObject* Sender);
  void DbgApuradoDblClick(QObject* Sender);
  void GravarClick(QObject* Sender);
  void CancelarClick(QObject* Sender);
  void ExcluirClick(QObject* Sender);
  void ImprimirClick(QObject* Sender);
  void ImpressaoSigaClick(QObject* Sender);
  void ImpressaoSaidaClick(QObject* Sender);
  void ListaClick(ListaMovimentos Lista);
  void BtSaldoFormaClick(QObject* Sender);
  void BtSaidaCucaClick(QObject* Sender);
  void BtCaixaMaeClick(QObject* Sender);
  void FechamentoSigaClick(QObject* Sender);
  void FechamentoSaidaClick(QObject* Sender);
  void BtFiltroClick(QObject* Sender);
  void SigaFiltroClick(QObject* Sender);
  void CancelaFiltroClick(QObject* Sender);
  void TitleClick(const QString& Campo);
  void FormKeyPress(QObject* Sender, QChar& Key);
  void FormKeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void FormCreate(QObject* Sender);

protected:
  bool event(QEvent* e) override;

private:
  // The closings (or mother rows) shown; their forms.
  TZQuery& fechamentos() { return modo_ == Modo::Mae ? ApuradoMae : Apurado; }
  TZQuery& formas() { return modo_ == Modo::Mae ? ApuradoMaeDet : ApuradoDet; }
  void abreFechamentos(const QString& Sql);
  void ligaGrades();
  void scroll();
  void enterFormas();
  bool naGrade(const QWidget* Grade) const;
  void enterFechamentos();
  void configuraFechamentos(TZQuery& q, bool mae);
  void configuraFormas(TZQuery& q);
  void travaFechamento(TDataSet* DataSet);
  // Before a closing or one of its forms is saved: its locks on the row as the
  // database holds it now (another workstation may have closed or supervised
  // it); a refusal is told and the save stops.
  void confereGravacao(const TDataSet& Linha);
  // The refusal of a save of Linha (a closing, a mother row or a form), read
  // now on the row of the closing it belongs to: a form's own keys name it.
  QString recusaGravacao(const TDataSet& Linha);
  // The list of closings of the mode after a filter, its clearing or a sort by
  // Campo: in the operator's mode only the operator's own open closings.
  QString sqlDoModo(const QString& Campo = {}) const;
  // Closes the current closing (in the operator's mode as the operator); a
  // refusal is told.
  void fecha(TZQuery& f);
  ContextoFechamento contexto();
  void mostraLista(const QString& Titulo, const ConsultaFechamento& Consulta, std::initializer_list<ColunaCaixa> Colunas);

  Modo modo_ = Modo::Supervisor;
  QString operador_;  // the operator of the operator's mode
  bool listaAberta_ = false;
  QString filtro_;
};
