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
// Entries are included, changed, saved, undone and deleted in the grid and
// the detail panel through the data module's rules; "Realizado" settles,
// "Conciliado" reconciles, a receivable goes to "Fundos Perdidos" and comes
// back, the grid's double click reconciles, settles or marks, and the
// difference panel posts a paid amount other than the expected one.
// The apportionment and distribution panel splits an entry over cost centres
// or settles the marked entries with the payments typed in it; the clone
// panel copies an entry or tags the listed histories; "Baixa múltipla",
// "Lançar comissão" and "Enviar" open their windows, and the organizer and the
// linked documents theirs. The buttons show by kind and right.
#include <QDate>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <functional>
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

  // ---- Entering and changing an entry
  void IncluirClick();
  void BtAlterarClick();
  void GravarClick();
  void CancelarClick();
  void ExcluirClick();
  // Entering the plan of accounts: the kind's default history.
  void SecundarioEntrada();
  // Entering an edit of the detail panel drops the list of its table under it.
  void ListaDoDetalhe(QLineEdit* Edit);
  // Entering the distribution row's centre or plan drops their list.
  void ListaDaDistribuicao(QLineEdit* Edit);
  // A launch type picked for the origin of an apportionment undoes the edit.
  void ELancamentoChange();
  // The labels that open the lookup tables of the detail panel.
  void LbCustoPrincipalClick();
  void ImCustoSecundarioClick();
  void LbFormaClick();
  void LbDepositoClick();

  // ---- Settling, reconciling, writing off and marking
  void BtRealizarClick();
  void ConciliarClick();
  void PerdidoClick();
  void AtivarPerdidoClick();
  // The grid's double click on the selected column.
  void DuploClick();

  // ---- The difference panel
  // Opens it over the entry whose save the posting rules stopped.
  void Diferenca();
  void SigaDiferencaClick();
  // The options "A Pagar", "A Receber", "Comissão Pagar", "Comissão Paga"
  // show the due date; "Pago" and "Recebido" clear and hide it.
  void DfAberto();
  void DfFechado();
  // The state the radio buttons were left in.
  OpcoesDiferenca OpcoesPainel;

  // ---- Panels and small handlers
  void SaidaObjetos(QObject* Sender);
  void SairClick();
  void BtCalculadoraClick();
  // The listed (or marked) receivables as bank slips (Alt+B).
  void BtBoletoClick();
  void NewLupaClick();
  // Whether the screen was opened by another one (its record filter preset).
  bool AbertaPorOutraTela() const;
  bool Mostrada() const { return mostrada_; }

  // ---- The apportionment and distribution panel, the clone panel and the
  // commands that open other windows (CprArq_Operacoes.cpp)
  // Sender: the button (its hint offers the undo) or none.
  void RateioClick(QObject* Sender);
  void DistribuirClick(QObject* Sender);
  void BtIncluirDistribuirClick();
  void BtExcluirDistribuirClick();
  void BtGravarDistribuirClick();
  void CancelarDistribuirClick();
  void NChequeExit();
  void BtExecutaDistribuicaoClick();
  void ClonarClick();
  void SigaClonarClick();
  void BtBaixaMultiplaClick();
  void BtReciboClick();
  void ComissaoClick();
  // Alt+K: the organizer's activity linked to the entry ("Fin=" document [recno]).
  void OrvantaClick();
  // Alt+V: the documents linked to the entry's document, at the mouse.
  void BtVinculadoClick();
  void NewUploadClick();

  // ---- The print panel, the listings, the cheques and the custody
  // (CprArq_Impressao.cpp)
  // "P" prints straight to the printer, "V" previews; set as the panel opens.
  QString ModoImpressao = QStringLiteral("V");
  // Sender: BtImprime prints, any other previews.
  void EscolheImpressao(QObject* Sender);
  void CbTipoListagemClick();
  void imprimirClick();
  void BtSaidaImprimirClick();
  void DefineImpressora1Click();
  // The built-in list layouts ("CprSintetico" ... "Boletos Emitidos").
  void MontaImpressao(const QString& Layout);
  // The same layouts on the program's templates.
  void MontarCprFast(const QString& Layout);
  void MontaDuplicata();
  void GerarFaturaCompleta();
  void MontaCopiaCheque(const QString& Numero, const QString& Valor, const QString& Favorecido, const QString& Conta);
  void ChequeClick();
  void CustodiaClick();
  void SigaCustodiaClick();
  void PreviewCustodiaClick();
  // The receivable as a service order, opened in the movement documents
  // screen for its service invoice (the order made once, then reused).
  void BtNfeServicoClick();

  // ---- The keyboard (CprArq_Teclado.cpp): the key down and the character
  // handlers of the form and its grids and fields; true when the key was taken.
  bool AtalhoDown(QObject* Sender, int& Key, TShiftState Shift);
  void AtalhoPress(QObject* Sender, QChar& Key);
  // The network option: a saved entry's history is only complemented.
  bool HistoricoSoComplementa() const;
  // Saves the entry and opens the history's complement window.
  void ComplementaHistorico();
  // The lookups F3 to F6 of the list's and the distribution panel's focused column.
  bool ConsultaLista(int& Key);
  bool ConsultaDistribuicao(int& Key);
  // F3 in the result centre or the account plan of the detail panel: their list.
  bool ConsultaDetalhe(int& Key, const QString& Campo);
  // The customer account centre on the entry's customer and company, the screen
  // minimised meanwhile; the customer chosen there (empty when none).
  QString VerClienteClick();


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
  bool ListaLiberada() const override;
  bool ConciliarLiberado() const override;
  bool AlterarLiberado() const override;
  bool ExcluirLiberado() const override;
  bool DiferencaVisivel() const override;
  void Foca(const QString& Controle) override;
  void SelecionaColuna(const QString& Campo) override;
  void CancelaEdicao() override;
  QString Legenda() const override;
  void DefineLegenda(const QString& Texto) override;
  QString RotuloDocumento() const override;
  void AbreDiferenca(const QString& Diferenca) override;
  void AbreTabela(const QString& Tabela, const QString& Modo, const QString& Direito) override;
  void CadastraFuncionario(const QString& Nome) override;
  bool CadastraFornecedor(const QString& Empresa, const QString& Nome) override;
  void CadastraCliente(const QString& Nome, const QString& Empresa) override;
  void Refresca() override;
  void ContadoresDistribuicao(const QString& Distribuir, const QString& Distribuido, const QString& Restante,
                              bool Liberado) override;
  void SelecionaColunaDistribuir(const QString& Campo) override;
  void EscreveStatusDistribuir(const QString& Texto) override;
  void ligaOperacoes();
  void ligaImpressao();
  bool teclaImpressao(int& Key, TShiftState Shift);
  void copiaCheque();
  void exportaTexto();
  void totalPor();
  void listagemTemplate(const QString& Modelo, const QString& Titulo);
  QSet<QString> marcasImpressao() const;
  // The recnos of the list on show, and the marked ones among them, in the
  // list's order (the list stays on its row): a mark left on an entry of
  // another list (another kind, a filter since changed) is none of them.
  QList<qint64> recnosDaLista();
  QList<qint64> marcadosDaLista();
  void ligaTeclado();
  // Esc and Enter typed where no panel took them.
  void escTeclado(QChar& Key);
  void enterTeclado(QChar& Key);
  bool teclaOperacoes(int& Key, TShiftState Shift);
  void abrePainelDistribuicao(bool Rateio);
  bool fechaDistribuicao(QObject* Sender);

  void FormCreate(QObject* Sender);
  void FormShow(QObject* Sender);
  void FormClose(QObject* Sender, TCloseAction& Action);
  void FormDestroy(QObject* Sender);
  void preencheListas();
  void preencheEmpresas();
  void aplicaTipo(TipoConta Tipo);
  void desenhaCelula(const QRect& Rect, int DataCol, TColumn* Coluna, TGridDrawState Estado);
  // Leaving a date field of the filter: a day typed that makes no date is refused.
  void TesteData(TMaskEdit* Campo);
  void teclaData(QObject* Sender, QChar& Key);
  void alternaLista(QLabel* Rotulo, QListWidget* Lista);
  // Fase 0 grabs Painel (the mouse captured by Pegador, the panel itself when
  // none), 1 follows the mouse with a frame, 2 moves the panel and lets go.
  void arrasta(QWidget* Painel, int Fase, const QPoint& Global, QWidget* Pegador = nullptr);
  void ligaEventos();
  void ligaLancamento();
  void limpaMarcas();
  void abreTabelaDoRotulo(const QString& Tabela, const QString& Direito);
  bool teclaLancamento(int& Key, TShiftState Shift);
  void preencheCentrosDiferenca();

  bool mostrada_ = false;
  // The custody date and monthly rate of the last simulation (invalid date: none
  // since the custody strip was prepared).
  QDate custodiaData_;
  double custodiaTaxa_ = 0;
  QPointer<QWidget> arrastado_, pegador_;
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
// The employees register the posting rules offer for an unknown employee
// (the program installs it; until then the offer opens nothing).
using AberturaFuncionarioFinanceiro = std::function<void(const QString& Nome)>;
void DefineAbreFuncionarioFinanceiro(AberturaFuncionarioFinanceiro Abertura);
