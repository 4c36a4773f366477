#pragma once
// The potential-customer register "Cliente Potencial" (TClientePotencial): the
// list of prospects with its filter, synthetic listing and e-mail list, the
// pages of the current prospect and its visits, and the save and delete through
// the rules (customers/MktCliPotRegras.h). Other screens open it through
// AbreClientePotencial.
#include <QString>
#include <QList>
#include <functional>

#include "customers/MktCliPotRegras.h"
#include "customers/MktCliPotSeguimento.h"
#include "customers/gui/ui_MktCliPot.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvForm.h"

class TClientePotencial : public TForm, public Ui::TClientePotencial {
  Q_OBJECT
public:
  explicit TClientePotencial(QWidget* owner = nullptr);
  ~TClientePotencial() override;

  TZQuery CliPot;
  TDataSource DsCliPot{&CliPot};
  TZQuery Agenda;
  TDataSource DsAgenda{&Agenda};

  QString CondicaoFiltro, DescricaoFiltro, CampoOrdem = QStringLiteral("Inclusao"), ModoAbertura;
  int ColunaOrdem = 0;
  qint64 TotalClientesPotenciais = 0;
  // Receives the trade name saved in the mode "Modal" (the caller's choice).
  std::function<void(const QString&)> AoEscolher;

  // Non-empty Modo opens modally; Fantasia opens the list on that trade name
  // (asking to register it when missing).
  void EditarCliente(const QString& Modo, const QString& Fantasia);
  void MontaPrincipal(const QString& Modo);

  void Incluir();
  bool Gravar();
  void Cancelar();
  void Excluir();
  void Atualizar();
  void Scroll();
  void Ordena(int Coluna, const QString& Campo);
  void ExecutaFiltro();
  void CancelarFiltro();
  void LimpaFiltro();
  void ExecutaImpressao();
  void GeraListaEmail();
  // The e-mail to the current prospect: the message typed first (none: nothing
  // more), then the composer on his address and the subject "(Retorno) " + name.
  void BtEmailClick();
  void StandByClick();
  void ConverterClick();
  void BtOrvantaClick();
  void SigaProspectarClick();
  void BtImportarClick();
  void SigaTxtClick();

private:
  bool mostra(const AvisoRegistro& Aviso);
  qint64 prospectoSalvo();
  void depoisDoSeguimento(const ResultadoSeguimento& R);
  void ligaCampos();
  // The filter panel's "Esc" (and Esc in its fields): hidden, the grid
  // focused, the list read again.
  void saidaFiltro();
  // A visit being typed on the visits page stored before the prospects (and so
  // their visits) are moved over or read again; refused, the message is shown
  // and the operation aborted, the visit left as typed.
  void guardaVisitaDigitada();
  void formataTitulos();
  bool consultaF3();
  void teclaEnterGrade();
  void mostraListaCampo(QLineEdit* w);
  void apagaCampo(QWidget* Foco);
  void esticaObservacao();
  int alturaObservacao_ = 0;
  // The dataset the Gravar, Cancelar, Refresh and Excluir buttons act on: the
  // prospects, or their visits while the visits grid was entered last.
  TZQuery* consultaAtual_ = &CliPot;
  bool incluindo_ = false;
  bool gravando_ = false;
};

// A synthetic listing of the list's rows: titles and columns (header, width,
// field). The report screens install the runner that previews it.
struct ColunaSintetica {
  QString Titulo;
  int Largura = 0;
  QString Campo;
};
struct ListagemSintetica {
  TForm* Tela = nullptr;
  TDataSource* Dados = nullptr;
  QString TituloPrincipal, TituloSecundario, TituloTerciario;
  QList<ColunaSintetica> Colunas;
};
void DefineListagemSintetica(std::function<void(const ListagemSintetica&)> Listagem);

// Opens the register as the other screens do; gives the trade name saved in the
// mode "Modal" (empty otherwise).
// SemSeguimento disables the stand-by and visit-agenda buttons (the account
// centre opens it so, to register or look up a prospect for its choice).
QString AbreClientePotencial(const QString& Modo = QString(), const QString& Fantasia = QString(),
                             bool SemSeguimento = false);
