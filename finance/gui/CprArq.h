#pragma once
// The accounts screen "CprContas" (TCprContas): the payables, receivables,
// settled entries, commissions and written-off debts of table recpag, one kind
// at a time, with count and total in the caption, the colours of overdue, due
// and far-off rows, ordering by a column title, the archive view over
// hstconta, the filter panel and the scanned document of an entry.
//
// The screen is made over a session (finance/SessaoFinanceiro.h) when it
// opens; its data module (finance/CprDB.h) and its rules
// (finance/CprArqRegras.h, finance/CprFiltroRegras.h) work in it.
//
// Entering, changing, settling, marking, apportioning, distributing, cloning,
// printing and the hand-over buttons come with their own Parts: their buttons
// show by kind and right and stay disabled until then.
#include <QPoint>
#include <QPointer>
#include <memory>

#include "finance/CprDB.h"
#include "finance/gui/ui_CprArq.h"
#include "platform/gui/KvForm.h"

class QListWidget;
class QRubberBand;

class TCprContas : public TForm, public Ui::TCprContas, private TelaContas {
  Q_OBJECT
public:
  // Sessao: the session to work in (none: the program's, made now).
  explicit TCprContas(QWidget* owner = nullptr, const SessaoFinanceiro* Sessao = nullptr);
  ~TCprContas() override;

  SessaoFinanceiro Sessao;
  EstadoContas Estado;
  std::unique_ptr<TCprArquivos> Arquivos;  // the data module (CprArquivos)
  // The screen that opened this one, brought back maximised when it is freed.
  QPointer<TForm> Chamador;
  bool DesfazerRateio = false, DesfazerDistribuir = false;

  // ---- Opening a kind and the list
  // The item chosen in CbTipoConta opens its kind (any other text: nothing).
  void CbTipoContaChange();
  // Sets the screen up for the kind and opens its list; Topo places the screen
  // the first time it is sized (-1: centred).
  void EditarContasRecPag(TipoConta Tipo, const QString& OrdemCampo, int Topo = -1);
  // Count, total and rows in the order; then the widths and the caption.
  void AbrirContas(const QString& Ordem);
  void MontaDbg();
  void TituloFormulario();
  void RefreshClick();
  void HistoricoClick();
  void AtivoClick();
  void BtAgruparClick();
  // A click on a column title.
  void DbgRecPagTitleClick(const QString& Campo);
  void ColorirRecpag();

  // ---- The filter panel
  void FiltroOffClick();
  // Sender: the button used (BtFiltroSiga empties the default order; BtImprime
  // and BtPreview keep the panels open), or none.
  void FiltroSigaClick(QObject* Sender);
  void LimpaCamposClick();
  void CancelaFiltroEstoqueClick();
  void ImagemFiltro(bool Ligado);
  QString EmpresaSelecionada() const;
  // The panel's fields as the filter reads them.
  ValoresFiltroContas ValoresFiltro() const;
  void FtCodigoClienteExit();

  // ---- Panels and small handlers
  void SaidaObjetos(QObject* Sender);
  void SairClick();
  void BtCalculadoraClick();
  void NewLupaClick();
  // Whether the screen was opened by another one (its record filter preset).
  bool AbertaPorOutraTela() const;
  bool Mostrada() const { return mostrada_; }

  // The buttons whose Parts are still to come (disabled whatever the rights).
  static const QStringList& BotoesPendentes();

private:
  // TelaContas
  void EscreveStatus(int Painel, const QString& Texto) override;
  QString Status(int Painel) const override;
  bool GradeLiberada() const override;
  bool IncluirLiberado() const override;
  void FocaGrade() override;
  void DicaRateio(const QString& Dica) override;
  void DicaDistribuir(const QString& Dica) override;
  void LiberaVerDoc(bool Liberado) override;
  bool SemLoteMarcado() const override;
  void DesmarcaSemLote() override;
  void DefinePrimeiros50(bool Marcado) override;

  void FormCreate(QObject* Sender);
  void FormShow(QObject* Sender);
  void FormClose(QObject* Sender, TCloseAction& Action);
  void FormDestroy(QObject* Sender);
  void preencheListas();
  void preencheEmpresas();
  void aplicaTipo(TipoConta Tipo);
  void desenhaCelula(const QRect& Rect, int DataCol, TColumn* Coluna, TGridDrawState Estado);
  void teclaData(QObject* Sender, QChar& Key);
  void alternaLista(QLabel* Rotulo, QListWidget* Lista);
  void arrasta(QWidget* Painel, int Fase, const QPoint& Global);
  void ligaEventos();
  void limpaMarcas();

  bool mostrada_ = false;
  QPointer<QWidget> arrastado_;
  QPoint inicioArraste_;
  QRubberBand* faixa_ = nullptr;
};

// The open accounts screen (nullptr when none).
extern TCprContas* CprContas;

// The finance menu's kind buttons: the screen (made when none is open) on the
// chooser's item ("Pagar", "Comiss Paga" ...); a kind the user may not see
// opens nothing.
void AbreContasFinanceiro(const QString& Item);
// The opener of a stored entry (by record number, its kind code) and of a cost
// centre's entries over a period, as AbreDocumentoHistorico asks: the screen
// opens modally on a preset filter.
void AbreContasDoRegistro(const QString& Recno, const QString& Tipo, TForm* Chamador);
void AbreContasDoCentro(const QString& Centro, const QString& Periodo, const QString& Inicio, const QString& Fim,
                        TForm* Chamador);
// Installs the accounts screen as AbreDocumentoHistorico's "Financeiro".
void InstalaTelasFinanceiro();
