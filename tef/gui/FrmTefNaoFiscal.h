#pragma once
// The till's TEF window ("TEF - Comunicação"): hosts the TEF component, answers its
// events (plays the fiscal printer, prints the vouchers on the consumer-note printer,
// shows operator and customer messages, waits with the message loop running) and
// records each confirmed transaction in teftemp. Two entries: the card payment of a
// sale and the administrative function of the configured network.
#include <QList>
#include <QListWidget>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "app/core/SessaoCaixa.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "platform/KvAbort.h"
#include "platform/KvRawPrinter.h"
#include "platform/gui/KvForm.h"
#include "tef/FrmTefNaoFiscalOpcoesRegras.h"
#include "tef/FrmTefNaoFiscalRegras.h"
#include "tef/KvTEFD.h"
#include "tef/gui/ui_FrmTefNaoFiscal.h"

// What the TEF window takes of the till it works for: the company and the
// workstation's sale header the card lines are read from, the user its messages
// name, the TEF kind configured and the printer of the vouchers.
struct CaixaTef {
  QString Empresa, TabelaBalcao, Apelido, TipoTef, ImpressoraNotaConsumidor;
  int ViaTef = 0;                                 // the copies of each receipt
  bool CabecalhoVia = false, Guilhotina = false;  // the company's heading on the copies; the cut
  AutorLog Log;                                   // whom its log rows name (empty: the program's user)
  QString Maquina;                                // the workstation's number, on its rows of teftemp
  // The till's shared database and its workstation's own (null: none), and the
  // workstation's settings table (its D-TEF terminal number).
  TZConnection* Rede = nullptr;
  TZConnection* Local = nullptr;
  QString TabelaConfig;
};
// The workstation's own database of the till, the shared one when it has none:
// the sale header, teftemp and the settings row are read and written there.
TZConnection* ConexaoEstacaoTef(const CaixaTef& Caixa);
// The till's session's.
CaixaTef CaixaTefDaSessao(const SessaoCaixa& Sessao);
// The program's, for the company given (the administrative function, callers
// without a session).
CaixaTef CaixaTefDoPrograma(const QString& Empresa);

class TTefNaoFiscal : public TForm, public Ui::TTefNaoFiscal {
  Q_OBJECT
public:
  explicit TTefNaoFiscal(const CaixaTef& Caixa, QWidget* owner = nullptr);
  ~TTefNaoFiscal() override;

  TKvTEFD KvTEFD1;
  TRAWPrinter PrintDos;
  CupomTefNaoFiscal Cupom;
  QList<CartaoTef> ListaCartoes;
  QStringList ListaRedes;  // "Todos", then the networks in their order
  int PosicaoRede = 0;
  QPointer<TForm> FormChamador;
  TFormStyle EstiloFormChamador = fsNormal;
  bool CancelarEspera = false;
  bool Inicializou = false;
  // The till the window works for, given when it is made.
  CaixaTef Caixa;
  // Copies of the transactions this window confirmed, in their order.
  TKvTEFDRespostas Confirmadas;

  void AtualizarIndicadores();
  Currency CalcularSaldoRestante() const { return SaldoRestanteCupomTef(KvTEFD1, Cupom); }
  void ExibirSaldoRestante();
  // Initialises the component on the configured network; false (with a message)
  // when the setting names no network.
  bool InicializarTefConfigurado();
  void Registra(const QString& Linha);
  // The window's tear-off countdown and waits read the component's clock.
  bool ImprimirLinhas(const QStringList& Linhas);
  void CortarPapel();

  // The dialogues of the networks reached through a library or a service.
  void CliDTEFExibeMenu(const QString& Titulo, const QStringList& Opcoes, int& ItemSelecionado, bool& VoltarMenu);
  void BaneseObtemInformacao(int& ItemSelecionado);
  void KvTEFD1CliSiTefExibeMenu(const QString& Titulo, const QStringList& Opcoes, int& ItemSelecionado, bool& VoltarMenu);
  void KvTEFD1CliSiTefObtemCampo(const QString& Titulo, int TamanhoMinimo, int TamanhoMaximo, int TipoCampo,
                                 int OperacaoCampo, QString& Resposta, bool& Digitado, bool& VoltarMenu);
  void KvTEFD1VeSPagueExibeMenu(const QString& Titulo, const QStringList& Opcoes, const QStringList& Memo,
                                int& ItemSelecionado);
  void KvTEFD1VeSPagueObtemCampo(const QString& Titulo, QString& Resposta, bool& Digitado);

  void FormCloseQuery(QObject* Sender, bool& CanClose);
  void FormClose(QObject* Sender, TCloseAction& Action);

protected:
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  void exibeMsg(TKvTEFDOperacaoMensagem Operacao, const QString& Mensagem, int& AModalResult);
  void aguardaResp(const QString& Arquivo, int Segundos, bool& Interromper);
  void trataErros(const QString& Mensagem);
  // Shows a network's dialog with this window hidden; its modal result.
  int mostraDialogoRede(TForm& Dialogo);
  // Shows a list dialog with the options; what its end answers.
  EscolhaDialogoTef escolheNaLista(TForm& Dialogo, QListWidget* Lista, const QStringList& Opcoes);
  kv::ManipuladorErro anterior_;
};

namespace kvtef {

// What each new TEF window's component gets before it is used (tests: a quick
// pause and a clock they drive); none by default.
void DefinePreparoJanelaTef(std::function<void(TKvTEFD&)> Preparo);

// The card part of a sale's payment (header table of the workstation): one card
// request per card line, confirmation and vouchers by the component, teftemp rows
// labelled with the forms. True when every card line went through or there was none.
// Aprovadas, when given, gets copies of the transactions confirmed in this call
// (also when it answers false), to be cancelled if the sale is not stored.
bool EfetuarPagamentoTef(const CaixaTef& Caixa, const QString& NumeroDocumento, const QString& Origem,
                         double ValorDevido, TForm* FormChamador = nullptr, const QString& PrimeiraForma = QString(),
                         TKvTEFDRespostas* Aprovadas = nullptr);
// The same in the till's session.
inline bool EfetuarPagamentoTef(const SessaoCaixa& Sessao, const QString& NumeroDocumento, const QString& Origem,
                                double ValorDevido, TForm* FormChamador = nullptr,
                                const QString& PrimeiraForma = QString(), TKvTEFDRespostas* Aprovadas = nullptr) {
  return EfetuarPagamentoTef(CaixaTefDaSessao(Sessao), NumeroDocumento, Origem, ValorDevido, FormChamador,
                             PrimeiraForma, Aprovadas);
}
// The card payment of a till's sale as its payment screen asks it: Desfaz,
// when given, gets what cancels (CancelarPagamentoTef) the transactions this
// call confirmed, should the sale not be stored after them; it stays empty when
// none was confirmed.
bool EfetuarPagamentoTef(const SessaoCaixa& Sessao, const QString& NumeroDocumento, const QString& Origem,
                         double ValorDevido, TForm* FormChamador, std::function<bool()>* Desfaz);
// Cancels at their networks (CNC) the card transactions a payment had approved
// and confirmed, when the sale they paid was not stored after them: each
// cancellation refused is offered again ("Deseja tentar novamente ?"); those
// left are named by their NSU for the administrative functions. True when
// every one was cancelled (or there was none).
bool CancelarPagamentoTef(const CaixaTef& Caixa, const TKvTEFDRespostas& Transacoes, TForm* FormChamador = nullptr);
// The administrative TEF function of the configured network.
void ExecutarTefAdministrativo(const CaixaTef& Caixa, TForm* FormChamador = nullptr);
// The same with the program's values for the logged company.
void ExecutarTefAdministrativo(TForm* FormChamador = nullptr);

}  // namespace kvtef
