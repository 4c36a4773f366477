#pragma once
// The customer account centre "Vida do Cliente com a Empresa" (TVidaCliente): the
// seven search boxes over the customers (or the prospects), the account of the
// current customer in its header figures and seven tabs, and the choice handed
// back to the calling screen through VidaMostrar. The rules are in
// customers/VidaClienteRegras.h.
//
// The settlement of the marked instalments (customers/gui/VidaBaixa.h) opens from
// the settlement button; the fine and interest fields change under a
// supervisor's release and the fine can be projected into the instalments
// (customers/VidaTaxasRegras.h).
#include <QString>
#include <functional>
#include <QStringList>

#include "customers/VidaBaixaRegras.h"
#include "customers/VidaClienteRegras.h"
#include "customers/gui/ui_VidaCliente.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvForm.h"

class TVidaCliente : public TForm, public Ui::TVidaCliente {
  Q_OBJECT
public:
  explicit TVidaCliente(QWidget* owner = nullptr);
  ~TVidaCliente() override;

  TZQuery Cliente, RecPag, Pago, Contat, Creditos, ClienteFidelidade, PetAnimal;
  TDataSource DsCliente{&Cliente}, DsRecPag{&RecPag}, DsPago{&Pago}, DsContat{&Contat}, DsCreditos{&Creditos},
      DsClienteFidelidade{&ClienteFidelidade}, DsPetAnimal{&PetAnimal};

  ModoVida Modo;
  // What the caller reads once the screen closed (empty Nome: nothing chosen).
  TClienteEscolhido ClienteEscolhido;
  FigurasVida Figuras;
  QString OrdemPago = QStringLiteral("datapagamento");
  int ColunaPago = 5;

  // Opens on NomeCliente (empty: a short list) modally and returns the choice.
  TClienteEscolhido VidaMostrar(const QString& NomeCliente, const QString& EmpresaCliente,
                                const QString& ClientePadrao, const QString& OrigemChamada,
                                const QString& TipoCadastro, const QString& ContextoChamada);

  // Shows the account of the name box's customer (first Enter), chooses it
  // (second Enter) or offers to register a name not found.
  void SigaClienteClick();
  // A click in a search box: the touch keypad over it (on a workstation that
  // works by touch); the text confirmed there is searched as Enter would.
  void AtivarClick(QObject* Sender);
  // The header figures; with the list, the open instalments reloaded too.
  // MantemTaxas keeps the fine and interest typed on the screen (a released
  // change) instead of refilling them from the customer.
  void AnalisaCredito(bool ComLista, bool MantemTaxas = false);
  // Loads the active tab.
  void PageChange();
  // Whether an account is on the screen (the second Enter chooses).
  bool ContaMostrada() const { return contaMostrada_; }
  // After a settlement: the figures, the instalments and the active tab again.
  void AtualizaConta();
  // Marks or unmarks one instalment (its recno): the marks list, its anexado,
  // the list read again on the same row and the selected total. A toggle asked
  // while one runs is ignored.
  void MarcaParcela(const QString& Recno);
  // The settlement button (Alt+X): the marked instalments, or the current one,
  // to the settlement panels; the account read again after a stored settlement.
  void BaixaClick();
  // The statement button (Alt+T): the pending instalments with the fine and
  // interest of the screen, to the text viewer and its printer.
  void ExtratoClick();
  // The invoice of the marked instalments (VidaClienteFatura.cpp).
  void FaturaClick();
  // The customer's stored document (VidaClienteDocumento.cpp).
  void DocumentoClick();
  // The instalment book (Alt+E, VidaClienteCarne.cpp): the panel of kinds,
  // issue date, sale and printer; Enter prints the chosen kind, Esc leaves.
  void CarneClick();
  void CarneTipoClick();
  void CarneSigaClick();
  void SaidaCarne();
  // The report button (Alt+R): the period panel; Enter in its end date (or its
  // Enter button) previews the purchase history; Esc leaves it.
  void RelatoClick();
  void RelatoSigaClick();
  void SaidaRelatorio();
  // Leaving the fine (Multa true) or the interest box: a changed rate stays
  // only with a supervisor's release.
  void TaxaSaida(bool Multa);
  // "Projetar multa" checked: the fine written into the listed instalments.
  void ProjetarClick(bool Marcado);
  QStringList ParcelasMarcadas() const;
  // The selected total in EdSelecionado.
  void SomaMarca();
  // Alt+S: every listed instalment marked, or every mark cleared.
  void SelecionarClick();
  // Alt+A: the customer (or prospect) register.
  void AcessoCompletoClick();
  // The slip button (Alt+B): the marked instalments, or the listed ones when none
  // is marked, to the slip issuing; the instalments read again after.
  void BtBoletoClick();
  // The refused customer (Alt+U, on while the debt is above a positive limit):
  // the screen leaves without a customer.
  void RejeitadoClick();
  // The exit button: an empty choice.
  void SaidaClienteClick();
  // The payments re-sorted by a title click.
  void PagoTitulo(int Coluna, const QString& Campo);

private:
  enum class AbaVida { Debitos, Pago, Contatos, Assinatura, Creditos, Fidelidade, Animal };
  QLineEdit* caixa(CaixaVida c) const;
  bool caixaDe(QObject* w, CaixaVida& c) const;
  void teclaBusca(QObject* Origem, QChar& Key);
  void enter(QObject* Origem);
  void regraDez(bool DaLista);
  bool abreLista(const QString& Sql);
  void escondeConta();
  void mostraConta();
  void clienteMudou(bool Rolagem);
  void carregaFidelidade();
  void mostraFigura(QLabel* Rotulo, TDataSet* Dados, const char* Campo);
  void larguras();
  void aviso(const QString& Texto, const QString& Titulo, const QString& Tipo, QWidget* Foco);
  // The current customer outside the profile the settings show
  // (VidaExibirTipoCliente): the message, and true.
  bool recusaForaDoPerfil(QWidget* Foco);
  void registraNaoEncontrado(const QString& Nome);
  QString rotuloNome() const;
  QString fantasiaAtual() const;
  QString campoCliente(const QString& Campo) const;
  void GravaEnderecoComercial();
  static bool sistemaDental();
  int impressoraCarne_ = -1;  // the current printer when the book's panel opened
  TaxasAtraso taxas() const;
  QString avisoBaixa(const AvisoBaixa& a);

  bool contaMostrada_ = false;
  bool direitoFinanceiro_ = false;
  bool incluirCliente_ = false;
  bool petInstalado_ = false;
  bool reabrindo_ = false;
  bool marcando_ = false;        // a mark toggle runs
  bool saindoTaxa_ = false;      // a rate's release is being asked
  bool taxasLiberadas_ = false;  // the shown account keeps the typed rates
  QString multaAnterior_, jurosAnterior_;
  QString operador_;             // written as recpag.operador by the settlements
};

// Creates the account centre, runs VidaMostrar and gives the choice back: the
// till screens, the counter and the other callers open it this way.
// The slip issuing of instalments (their recnos, in the list's order) for the
// calling screen, installed by the finance screens; without it the slip button
// stays off.
using EmissaoBoletosVida = std::function<void(const QStringList& Recnos, TForm* Chamador)>;
void DefineEmissaoBoletosVida(EmissaoBoletosVida Emissao);

TClienteEscolhido VidaMostrar(const QString& NomeCliente, const QString& EmpresaCliente, const QString& ClientePadrao,
                              const QString& OrigemChamada, const QString& TipoCadastro,
                              const QString& ContextoChamada, QWidget* Dono = nullptr);
