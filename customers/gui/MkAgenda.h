#pragma once
// The sellers' visit agenda " Agendamento" (TAgendaVisita): the week grid by
// seller and time of day, the appointment panel that books, changes, confirms,
// concludes and deletes a visit through the rules (customers/MkAgendaRegras.h),
// its progress notes, the listing of the open visits of a seller and the filter
// panel. The appointment open in the panel is one value (Agendamento) the form
// holds; the grid shows the week as built.
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

#include "customers/MkAgendaRegras.h"
#include "customers/gui/ui_MkAgenda.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvForm.h"

class TAgendaVisita : public TForm, public Ui::TAgendaVisita {
  Q_OBJECT
public:
  explicit TAgendaVisita(QWidget* owner = nullptr);
  ~TAgendaVisita() override;

  SemanaAgenda Semana;
  bool SemanaMontada = false;
  bool Medico = false;
  int ColunaOrdenada = 0;
  // The appointment in the panel and its mode.
  Agendamento Edicao;
  bool Alteracao = false;
  // The listing's third title and its work tables (seller totals, visits).
  QString TituloListagem = QStringLiteral("Todo o Arquivo");
  TZQuery TotalMkt, RelMkt;
  TDataSource DsTotalMkt{&TotalMkt}, DsRelMkt{&RelMkt};

  // Fills the seller list, selects the caller's seller, puts today in the date
  // and shows the form; builds the week when a seller is chosen.
  void AgendaExecutar(const QString& Vendedor);
  void BtMontarClick();
  void DbgAgendaTitleClick(int Coluna);
  // Opens the panel on a cell (Coluna 0 and 1 open nothing); Linha -1 is the
  // toolbar's "Incluir".
  void AbrePainel(int Linha, int Coluna, bool DaGrade);
  void SigaDadosClick(bool IncluirNovoHorario);
  void BtConfirmadoClick();
  void DbDataConclusaoDblClick();
  void BtExcluirClick();
  void SaidaDadosClick();
  void DocumentoAssociadoClick();
  void ImVerObsClick();
  void ImVerConclusaoClick();
  // Progress notes: Enter in a filled observation opens the note panel.
  void AbreAndamento();
  void SigaAndamentoClick();
  void SaidaAndamentoClick();
  // The listing panel and the filter panel.
  void BtImprimirClick();
  void SigaImprimirClick();
  void SaidaImprimirClick();
  void FiltroOffClick();
  void LimparCamposClick();
  void CancelaFiltroClick();
  void SaidaFiltrarClick();

protected:
  bool eventFilter(QObject* Objeto, QEvent* Evento) override;

private:
  void mostraSemana();
  void mostraCliente(const QString& Nome, bool Potencial);
  void habilitaCampos(bool Habilita);
  void mostraPainel(QWidget* Painel, QWidget* Foco);
  // The enlarged editor of a memo, its text given back on save.
  void ampliaTexto(QPlainTextEdit* Memo, const QString& Titulo);
  void entraNoCampo(QWidget* Campo);
  void saiDoCampo(QWidget* Campo);
  void listaF3(QLineEdit* Campo, const QString& Tabela, const QString& Coluna, const QString& Filtro, int Linhas,
               QWidget* Proximo);
  Agendamento lePainel() const;
  bool direitoAlterar();
  QString login() const;
  QList<QLineEdit*> camposCliente() const;
  QPointer<QWidget> campoEntrado_;  // the panel's field last entered
};

// Opens the agenda (or brings the open one forward) for the seller's name; the
// main menu, the organizer's "Visita" and the prospects' screen call it.
void AbreAgendaVisita(const QString& Vendedor);

// The listing of the open visits: the seller totals (the group), the visits of
// the current seller (the rows, kept in step by the form), titles and columns.
// The report screens install the runner that previews it.
struct ListagemAgenda {
  TForm* Tela = nullptr;
  TDataSource* Totais = nullptr;
  TDataSource* Visitas = nullptr;
  QString TituloPrincipal, TituloSecundario, TituloTerciario;
  QList<ColunaListagemAgenda> Colunas;
  QWidget* Foco = nullptr;  // focused when the preview closes
};
void DefineListagemAgenda(std::function<void(const ListagemAgenda&)> Listagem);

// The screens a visit's linked document opens, installed by the program: the
// organizer on a ticket number, and the movement documents screen (which brings
// the agenda back when it closes).
void DefineDocumentosAgenda(std::function<void(const QString& Atendimento)> Organizador,
                            std::function<void(QWidget* Chamador)> Movimento);
