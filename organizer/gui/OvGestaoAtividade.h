#pragma once
#include <QHash>
// The organizer's window: the activities a filter selects in a tree by sector and
// responsible, the chosen activity on its pages with its progress entries in a
// grid (unseen, seen, acknowledged, concluded), the two views (open and archived)
// and the floating filter panel. Rules without widgets: organizer/OrganizadorFiltro.h,
// OrganizadorArvore.h, OrganizadorJanela.h.
#include <QPointer>
#include <QSet>
#include <functional>

#include "organizer/OrganizadorAlerta.h"
#include "organizer/OrganizadorAnexo.h"
#include "organizer/OrganizadorPagamento.h"
#include "organizer/OrganizadorComentario.h"
#include "organizer/OrganizadorEncaminhamento.h"
#include "organizer/OrganizadorArvore.h"
#include "organizer/OrganizadorConclusao.h"
#include "organizer/OrganizadorFiltro.h"
#include "organizer/OrganizadorInclusao.h"
#include "organizer/OrganizadorJanela.h"
#include "organizer/OrganizadorRegistro.h"
#include "organizer/gui/ui_OvGestaoAtividade.h"
#include "platform/gui/KvForm.h"

class QRubberBand;

class TOrvantaOrganizerGestaoAtividade : public TForm, public Ui::TOrvantaOrganizerGestaoAtividade {
  Q_OBJECT
public:
  explicit TOrvantaOrganizerGestaoAtividade(QWidget* owner = nullptr);

  void FormCreate(QObject* Sender);
  // Opens on the open activities with the filter's fields as the caller preset them.
  void MostraTela();

  void BtAtivoClick(QObject* Sender);
  void FiltroOffClick(QObject* Sender);
  void BtFiltroSigaClick(QObject* Sender);
  void BtFiltroEscClick(QObject* Sender);
  void LimparCamposClick(QObject* Sender);
  void BtAnulaFiltroClick(QObject* Sender);
  void MontaTree();
  void TreeAtividadeChange();
  void TreeAtividadeEnter();
  // Where Enter takes the focus from a field of the inclusion, the forward panel
  // or the first page;
  // nullptr: to the next field in tab order.
  QWidget* proximoPeloEnter(QWidget* Atual) const;
  void DbgAcompanhamentoEnter();
  void DbgAcompanhamentoTitleClick(int Coluna);
  void DbgAcompanhamentoDblClick();
  void LancaModulo(QWidget* Icone);
  void BtSairClick(QObject* Sender);
  // Closing: the alert "Transferindo para Concluído" while the activity is let go.
  void FormClose(TCloseAction& Acao);
  void BtCapturarClick(QObject* Sender);
  void BtExcluirClick(QObject* Sender);
  // The user's own entry concluded: a follower's part at once, the responsible's
  // through the conclusion panel.
  void ConcluiEntrada(int Linha);
  void SigaConclusaoClick(QObject* Sender);
  // A double click on the activity's name or conclusion field concludes it; one on
  // its other data stamps the return to the customer. Both are written by the next
  // save.
  void DbConcluidoDblClick();
  void DbRetornoClienteDblClick();
  // A double click on the conclusion panel's "Retorno ao Cliente" stamps the
  // return there, without the return date's rule.
  void DbRetornoDblClick();
  void SaidaConclusaoClick(QObject* Sender);
  // A floating panel dragged by its title label.
  void ArrastaPainel(QWidget* Titulo, QWidget* Painel);
  // The alert panel of the user's own entry.
  void AbreAlerta(int Linha, bool PrimeiroAlerta);
  void SigaPrevisaoAlertaClick(QObject* Sender);
  void SaidaPrevisaoAlertaClick(QObject* Sender);
  void ExcluirClick(QObject* Sender);
  // Saves the edited activity (after its field checks) or puts the pages back.
  void BtSalvarClick(QObject* Sender);
  void BtCancelarClick(QObject* Sender);
  // The comment panel on an entry (ColunaPrazo: opened from its deadline) and the
  // complement panel of the description; "Siga" writes the one shown.
  void DbAndamentoDblClick(int Linha, bool ColunaPrazo);
  void DbProblemaDblClick();
  void SigaAndamentoClick(QObject* Sender);
  void SaidaAndamentoClick(QObject* Sender);
  // The "Encaminhar" panel: followers only, or the responsible choice too.
  void BtNovoAcompanhamentoClick(QObject* Sender);
  void BtEncaminharClick(QObject* Sender);
  void MarcarAndamentoEnvolvidoClick(QObject* Sender);
  void SigaNovoAndamentoClick(QObject* Sender);
  void SaidaNovoAndamentoClick(QObject* Sender);

  // The inclusion panel.
  void IncluirClick(QObject* Sender);
  void IncluirClienteExit();
  // F3 to F6 on the include panel's customer: the account centre on the
  // customers (F3) or the prospects (F4), the resellers' (F5) or the suppliers'
  // (F6) lookup; the choice fills the customer and, from the account centre, the
  // contact.
  void PesquisaClienteInclusao(int Tecla);
  // The activity's deadline by its calendar, for its creator.
  void Image12Click();
  // The lookup pictures beside the activity's customer, subject and name.
  void CapturaClick(QAbstractButton* Figura);
  // The labels that open the priority, subject and base-profile tables; the
  // subject lists are reloaded after the subject table closes.
  void LbPrioridadeClick();
  void AssuntoClick(const QString& Assunto);
  void ImIncluirPerfilClick();
  void IncluirProblemaChange();
  void IncluirResponsavelChange();
  // The number written; empty when a check refused.
  QString SigaInclusaoClick(QObject* Sender);
  void SaidaInclusaoClick(QObject* Sender);
  void MarcarTodosClick(QObject* Sender);
  void DesmarcarTodosClick(QObject* Sender);
  bool ClienteObrigatorio = false;
  QString SetorResponsavel;

  // The activity name's label: the operational procedures, modal.
  void AtividadeClick();
  // The page "Pagamento": the activity's receivables, its payment and boletos.
  void Debitos();
  void BtPagamentoClick(QObject* Sender);
  void BtBoletoClick(QObject* Sender);
  QList<RecebivelAtividade> Recebiveis;

  // The page "Anexo nuvem": the activity's files on the shop's FTP server.
  void PgEsquerdoChange();
  void BtAtendAnexoEnviarClick(QObject* Sender);
  void BtAtendAnexoTrazerClick(QObject* Sender);
  void BtAtendAnexoExcluirClick(QObject* Sender);
  QList<AnexoAtividade> Anexos;  // the grid's rows

  // The window's state.
  VisaoOrganizador Visao = VisaoOrganizador::Ativa;
  FiltroOrganizador Filtro;
  QString FiltroSql;              // the tail of the last tree's query
  ValoresOrganizador ValoresFiltro;
  QSet<int> Salvos;               // activities saved since the filter ran
  QString OrdemAndamento = QStringLiteral("LIDO");
  int ColunaMarcada = 3;
  VisibilidadeOrganizador Visivel;
  AtividadeOrganizador Atividade;  // the chosen activity; empty when none
  QList<EntradaAndamento> Entradas;

  CamposFiltro LeCamposFiltro() const;
  QuemDaGrade Quem() const;

protected:
  bool eventFilter(QObject* Objeto, QEvent* Evento) override;

private:
  void mostraAtividade();
  // A posting refused because another workstation changed the activity: the
  // refusal told and the activity read again and shown as it is now; false (the
  // tree focused) when it is no longer in the view.
  bool mostraRecusadaEmOutraEstacao(const QString& Recusa, const QString& Numero);
  // Which guarded fields the user may type into; the refusal of a grey one.
  QuemEditaAtividade quemEdita() const;
  QString recusaDoCampo(QWidget* Campo) const;
  void montaAndamento(int Recno);
  void montaTextoAndamento();
  // The user's own unseen entry under the cursor stamped seen.
  void marcaVisto();
  void habilitaExclusaoEntrada();
  // The follower's state buttons, at most one chosen.
  QList<QAbstractButton*> radios() const;
  void radioEscolhido(QAbstractButton* Radio);
  void centraliza(QWidget* Painel);
  // The account centre's choice for the field, on the customers or the prospects.
  struct TClienteEscolhido escolheCliente(QLineEdit* Campo, bool Potencial);
  void instalaAnexos();
  void instalaPagamento();
  void listaAnexos();
  void mostraObsAnexo();
  void gravaObsAnexo();
  // The FTP settings' message when one is missing (focus back on the grid).
  bool ftpAnexoDefinido();
  int recnoObsAnexo_ = 0;  // the row whose note the memo shows
  bool verificandoCliente_ = false;
  PainelConclusao conclusao_;
  int recnoConclusao_ = 0;
  ConclusaoLida conclusaoLida_;  // the activity as the panel opened on it
  int linhaAlerta_ = -1;
  // The entry and the activity the alert panel opened on: "Siga" stores the
  // alert there, whatever the grid shows by then.
  EntradaAndamento entradaAlerta_;
  AtividadeOrganizador atividadeAlerta_;
  int recnoComentario_ = 0;  // the entry commented on; 0 for a complement
  bool comentarioNaColunaPrazo_ = false;  // opened from the entry's deadline column
  QDateTime agoraServidor() const;
  // The conclusion the window stamped (not typed), written by the next save.
  QDateTime fimCarimbado_;
  void depoisDaConclusao(int Recno, bool Retornada);
  QRubberBand* contorno_ = nullptr;
  QWidget* arrastado_ = nullptr;
  QPoint inicioArraste_;
  QHash<QObject*, QWidget*> alcas_;  // the title labels that drag each panel
};

// Opens the organizer, or brings the open one to the front (then Preset is not
// run); with Recria an open one is closed and a new one made. Preset fills filter
// fields before the window lists.
TOrvantaOrganizerGestaoAtividade* AbreOrganizador(
    const std::function<void(TOrvantaOrganizerGestaoAtividade*)>& Preset = {}, bool Recria = false);
// The organizer's branch of the linked-activity opener and of the lookup tables'
// document opener ("Projeto", "Procedimento").
void InstalaOrganizador();
// The button "Telefone" opens the phone book, which the customer screens
// install; until then it stays disabled.
void DefineAberturaAgendaOrganizador(std::function<void()> Abertura);
