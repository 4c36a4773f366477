/*
 * Couples the till with the card network clients: it owns the clients, forwards requests to the
 * active one, and reaches the fiscal printer and the operator through events the host program
 * fills in. The active network (gp_) and the list RespostasPendentes are shared by nearly
 * everything here, so a method that changes the network for a moment puts it back. A network has
 * to be selected and initialised before a request is forwarded. During a sale, accepted payments
 * are numbered on the coupon, the coupon is closed, the vouchers are printed and the networks are
 * told to confirm; when a step is given up, the coupon is cancelled and the pending transactions
 * are undone.
 */
#include "tef/KvTEFD.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <algorithm>

#include "tef/KvTEFDBanese.h"
#include "tef/KvTEFDCappta.h"
#include "tef/KvTEFDCliDTEF.h"
#include "tef/KvTEFDCliSiTef.h"
#include "tef/KvTEFDPayGoWeb.h"
#include "tef/KvTEFDRedes.h"
#include "tef/KvTEFDTicketCar.h"
#include "tef/KvTEFDVeSPague.h"

namespace {
QString valorTextoComponenteTef(Currency v) { return TextoValorTef(v); }
}  // namespace

// Counts the responses not yet registered on the coupon (OrdemPagamento 0), since PagamentoNoCupom
// already took the others off SaldoAPagar and they would be deducted twice. With 100.00 to pay and
// one response of 60.00, cash-back 10.00 and discount 5.00, it deducts 60 - 10 + 5 = 55.00 and
// gives 45.00.
Currency TKvTEFDRespostasPendentes::SaldoRestante() const {
  qint64 soma = 0;
  for (const auto& r : *this)
    if (r->OrdemPagamento == 0) soma += CentavosTef(r->Valor) - CentavosTef(r->Saque) + CentavosTef(r->Desconto);
  return MoedaDeCentavosTef(CentavosTef(SaldoAPagar) - soma);
}

// The discounts of the pending responses as a signed adjustment: 5.00 and 2.00 of discount give
// -7.00, the form FinalizarCupom hands to ECFSubtotaliza.
Currency TKvTEFDRespostasPendentes::DescAcreTotal() const {
  qint64 soma = 0;
  for (const auto& r : *this) soma += CentavosTef(r->Desconto);
  return MoedaDeCentavosTef(-soma);
}

// Creates the clients, which this object owns, and sorts them once. An empty folder means the
// folder of the executable; it has to be settled before the clients are created, because several
// receive it.
TKvTEFD::TKvTEFD(const QString& PastaPrograma) : pastaPrograma_(PastaPrograma) {
  if (pastaPrograma_.isEmpty()) pastaPrograma_ = QCoreApplication::applicationDirPath();
  CriaClientesArquivoTef(this, pastaPrograma_, clientes_);
  clientes_.push_back(std::make_unique<TKvTEFDBanese>(this, pastaPrograma_));
  clientes_.push_back(std::make_unique<TKvTEFDTicketCar>(this, pastaPrograma_));
  clientes_.push_back(std::make_unique<TKvTEFDCliDTEF>(this, pastaPrograma_));
  clientes_.push_back(std::make_unique<TKvTEFDCappta>(this));
  clientes_.push_back(std::make_unique<TKvTEFDPayGoWeb>(this));
  clientes_.push_back(std::make_unique<TKvTEFDCliSiTef>(this));
  clientes_.push_back(std::make_unique<TKvTEFDVeSPague>(this));
  // The component's order of creation, which the start of every enabled client follows.
  static const TKvTEFDTipo ordem[] = {gpPayGo,   gpPayGoWeb,  gpTefDial,   gpTefDisc,   gpHiperTef, gpCliSiTef,
                                      gpVeSPague, gpTefGpu,   gpBanese,    gpTefAuttar, gpGoodCard, gpFoxWin,
                                      gpCliDTEF, gpPetrocard, gpCrediShop, gpTicketCar, gpConvCard, gpCappta};
  // A type absent from the table gets the position past its end and so sorts last; the stable sort
  // keeps clients of equal position in the order they were created.
  auto posicao = [](TKvTEFDTipo t) { return int(std::find(std::begin(ordem), std::end(ordem), t) - std::begin(ordem)); };
  std::stable_sort(clientes_.begin(), clientes_.end(),
                   [&](const auto& a, const auto& b) { return posicao(a->Tipo) < posicao(b->Tipo); });
  // The wait is a replaceable function, so a host can put its own in place of blocking the thread;
  // Pausa does nothing when it is empty.
  Dorme = [](int ms) { QThread::msleep(ulong(ms)); };
}

TKvTEFD::~TKvTEFD() = default;

// The pointer is borrowed: the client stays owned by this object. Null means that no client of
// that type was created, which DefineGP turns into an error.
TKvTEFDClass* TKvTEFD::Cliente(TKvTEFDTipo Tipo) const {
  for (const auto& c : clientes_)
    if (c->Tipo == Tipo) return c.get();
  return nullptr;
}

// gpNenhum leaves the current network selected, so it cannot be used to deselect one. An
// unavailable type raises before gp_ changes, and the former network stays active.
void TKvTEFD::DefineGP(TKvTEFDTipo Tipo) {
  if (Tipo == gp_ || Tipo == gpNenhum) return;
  if (!Cliente(Tipo))
    throw EKvTEFDErro(QStringLiteral("Rede TEF não disponível neste sistema: ") + NomeTipoTef(Tipo));
  gp_ = Tipo;
}

// The new state is stored before the event runs, so a handler that reads it sees the new value;
// setting the same state again raises no event.
void TKvTEFD::DefineEstadoReq(TKvTEFDReqEstado e) {
  if (e == estadoReq_) return;
  estadoReq_ = e;
  if (OnMudaEstadoReq) OnMudaEstadoReq(e);
}

void TKvTEFD::DefineEstadoResp(TKvTEFDRespEstado e) {
  if (e == estadoResp_) return;
  estadoResp_ = e;
  if (OnMudaEstadoResp) OnMudaEstadoResp(e);
}

// Refused while responses are pending, so that one sale is not handled under two settings. Setting
// the present value again returns before that check and is accepted at any time.
void TKvTEFD::DefineMultiplosCartoes(bool v) {
  if (v == multiplosCartoes_) return;
  if (!RespostasPendentes.empty())
    throw EKvTEFDErro(QStringLiteral("Existem Respostas Pendentes. Não é possível alterar \"MultiplosCartoes\""));
  multiplosCartoes_ = v;
}

// FinalizarCupom reads this setting to decide whether it must register the payments itself, so it
// may not change between a response and the closing of its coupon.
void TKvTEFD::DefineAutoEfetuarPagamento(bool v) {
  if (v == autoEfetuarPagamento_) return;
  if (!RespostasPendentes.empty())
    throw EKvTEFDErro(QStringLiteral("Existem Respostas Pendentes. Não é possível alterar \"AutoEfetuarPagamento\""));
  autoEfetuarPagamento_ = v;
}

void TKvTEFD::DefineAutoFinalizarCupom(bool v) {
  if (v == autoFinalizarCupom_) return;
  if (!RespostasPendentes.empty())
    throw EKvTEFDErro(QStringLiteral("Existem Respostas Pendentes. Não é possível alterar \"AutoFinalizarCupom\""));
  autoFinalizarCupom_ = v;
}

void TKvTEFD::DefineNumVias(int v) {
  // A client given its own number of copies keeps it.
  for (auto& c : clientes_)
    if (c->NumVias() == numVias_) c->DefineNumVias(v);
  // Replaced after the loop, because the loop compares against the old default. Going from 2 to 3,
  // a client at 2 moves to 3 and one set to 1 stays at 1; a client set by hand to 2 cannot be told
  // from the default and moves too.
  numVias_ = v;
}

// Follows the same rule as DefineNumVias, limited to the clients whose EhTXT is true: one with a
// different wait of its own keeps it.
void TKvTEFD::DefineEsperaSTS(int v) {
  for (auto& c : clientes_)
    if (c->EhTXT() && c->EsperaSTS == esperaSTS_) c->EsperaSTS = v;
  esperaSTS_ = v;
}

// Milliseconds between two looks at a condition, from 10 to 500 inclusive. A value outside raises
// and the former one remains in force.
void TKvTEFD::DefineEsperaSleep(int v) {
  if (v == esperaSleep_) return;
  if (v < 10) throw EKvTEFDErro(QStringLiteral("Valor mínimo de EsperaSleep deve ser: 10"));
  if (v > 500) throw EKvTEFDErro(QStringLiteral("Valor máximo de EsperaSleep deve ser: 500"));
  esperaSleep_ = v;
}

void TKvTEFD::DefineArqLOG(const QString& v) {
  // A client given its own log keeps it.
  for (auto& c : clientes_)
    if (c->ArqLOG == arqLOG_) c->ArqLOG = v;
  arqLOG_ = v;
}

// The default is worked out at the first reading and then kept. Setting an empty path brings the
// default back at the next reading.
QString TKvTEFD::PathBackup() {
  if (pathBackup_.isEmpty()) pathBackup_ = pastaPrograma_ + QStringLiteral("/TEF");
  return pathBackup_;
}

// One trailing separator is dropped before the comparison, so "/dados/TEF/" and "/dados/TEF" count
// as the same folder and give no error even when initialised. The folder is created by
// Inicializar, which is why it may not change afterwards.
void TKvTEFD::DefinePathBackup(const QString& v) {
  QString p = v.trimmed();
  if (p.endsWith(QLatin1Char('/')) || p.endsWith(QLatin1Char('\\'))) p.chop(1);
  if (p == pathBackup_) return;
  if (GPAtual() && GPAtual()->Inicializado())
    throw EKvTEFDErro(QStringLiteral("PathBackup não pode ser modificado com o KvTEFD Inicializado"));
  pathBackup_ = p;
}

// Raises for the first required event that is missing, before anything is started. OnAguardaResp
// is demanded just when gpCliSiTef is asked for by name; elsewhere its calls are guarded and it
// may stay empty.
void TKvTEFD::verificaEventos(TKvTEFDTipo GP) const {
  auto falta = [](const char* nome) {
    return EKvTEFDErro(QStringLiteral("Evento \"%1\" não programado").arg(QLatin1String(nome)));
  };
  if (!OnExibeMsg) throw falta("OnExibeMsg");
  if (!OnComandaECF) throw falta("OnComandaECF");
  if (GP == gpCliSiTef && !OnAguardaResp) throw falta("OnAguardaResp");
  if (!OnComandaECFAbreVinculado) throw falta("OnComandaECFAbreVinculado");
  if (!OnComandaECFImprimeVia) throw falta("OnComandaECFImprimeVia");
  if (!OnInfoECF) throw falta("OnInfoECF");
  if (!OnComandaECFPagamento) throw falta("OnComandaECFPagamento");
}

// With a network given, selects and starts that one; with gpNenhum, starts the clients already
// marked Habilitado and leaves the active network as it was.
void TKvTEFD::Inicializar(TKvTEFDTipo GP) {
  verificaEventos(GP);
  const QString pasta = PathBackup();
  if (!QDir(pasta).exists()) {
    QDir().mkpath(pasta);
    // The new folder is restricted to its owner. A folder that already existed keeps the
    // permissions it has.
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  // The result of mkpath is not used; this second look at the disk is what detects a folder that
  // could not be created.
  if (!QDir(pasta).exists()) throw EKvTEFDErro(QStringLiteral("Diretório de Backup não existente:\r\n") + pasta);
  if (GP != gpNenhum) {
    DefineGP(GP);
    TKvTEFDClass* c = GPAtual();
    try {
      c->Inicializar();
      // Marked after the start succeeded, so a client whose first start fails does not join the
      // group operations, which go by this mark.
      c->Habilitado = true;
    } catch (...) {
      c->DesInicializar();
      throw;
    }
    return;
  }
  // One client that fails does not keep the others from starting. The failed one is shut down, its
  // text is gathered, and a single error with one line per failure is raised at the end, with the
  // successful clients left running.
  QString erros;
  for (auto& c : clientes_) {
    if (!c->Habilitado) continue;
    try {
      c->Inicializar();
    } catch (const std::exception& e) {
      c->DesInicializar();
      erros += QString::fromUtf8(e.what()) + QStringLiteral("\r\n");
    }
  }
  if (!erros.isEmpty()) throw EKvTEFDErro(erros);
}

// With gpNenhum shuts down the enabled clients; with a network given it also makes that network
// the active one, as AtivarGP does.
void TKvTEFD::DesInicializar(TKvTEFDTipo GP) {
  if (GP == gpNenhum) {
    for (auto& c : clientes_)
      if (c->Habilitado) c->DesInicializar();
    return;
  }
  DefineGP(GP);
  GPAtual()->DesInicializar();
}

void TKvTEFD::AtivarGP(TKvTEFDTipo GP) {
  if (GP == gpNenhum) {
    for (auto& c : clientes_)
      if (c->Habilitado) c->AtivarGP();
    return;
  }
  DefineGP(GP);
  GPAtual()->AtivarGP();
}

// Selects the network as a side effect and it stays selected. The result carries no information
// beyond the absence of an exception.
bool TKvTEFD::ATV(TKvTEFDTipo GP) {
  DefineGP(GP);
  GPAtual()->ATV();  // a manager that does not answer raises
  return true;
}

bool TKvTEFD::ADM(TKvTEFDTipo GP) {
  DefineGP(GP);
  return GPAtual()->ADM();
}

// Goes to the active network, so one must have been selected beforehand by Inicializar or a call
// that names the network; the same holds for CHQ, PRE, CNC, CNF and NCN.
bool TKvTEFD::CRT(Currency Valor, const QString& IndiceECF, const QString& DocumentoVinculado, int Moeda) {
  return GPAtual()->CRT(Valor, IndiceECF, DocumentoVinculado, Moeda);
}

bool TKvTEFD::CHQ(Currency Valor, const QString& IndiceECF, const QString& DocumentoVinculado, const QString& CMC7,
                  QChar TipoPessoa, const QString& DocumentoPessoa, const QDate& DataCheque, const QString& Banco,
                  const QString& Agencia, const QString& AgenciaDigito, const QString& Conta,
                  const QString& ContaDigito, const QString& NumeroCheque, const QString& ChequeDigito,
                  const QString& Compensacao) {
  return GPAtual()->CHQ(Valor, IndiceECF, DocumentoVinculado, CMC7, TipoPessoa, DocumentoPessoa, DataCheque, Banco,
                        Agencia, AgenciaDigito, Conta, ContaDigito, NumeroCheque, ChequeDigito, Compensacao);
}

bool TKvTEFD::PRE(Currency Valor, const QString& DocumentoVinculado, int Moeda) {
  return GPAtual()->PRE(Valor, DocumentoVinculado, Moeda);
}

bool TKvTEFD::CNC(const QString& Rede, const QString& NSU, const QDateTime& DataHoraTransacao, Currency Valor,
                  const QString& CodigoAutorizacao) {
  return GPAtual()->CNC(Rede, NSU, DataHoraTransacao, Valor, CodigoAutorizacao);
}

void TKvTEFD::CNF(const QString& Rede, const QString& NSU, const QString& Finalizacao, const QString& DocumentoVinculado) {
  GPAtual()->CNF(Rede, NSU, Finalizacao, DocumentoVinculado);
}

void TKvTEFD::NCN(const QString& Rede, const QString& NSU, const QString& Finalizacao, Currency Valor,
                  const QString& DocumentoVinculado) {
  GPAtual()->NCN(Rede, NSU, Finalizacao, Valor, DocumentoVinculado);
}

// Asking also selects the network, and a type without a client raises instead of giving false.
bool TKvTEFD::InicializadoGP(TKvTEFDTipo GP) {
  DefineGP(GP);
  return GPAtual() && GPAtual()->Inicializado();
}

// ---------------------------------------------------------------- services

void TKvTEFD::RegistrarLog(const QString& Texto) {
  // The line goes to the active client's log; while no network is selected it is dropped.
  if (TKvTEFDClass* c = GPAtual()) c->RegistrarLog(Texto);
}

void TKvTEFD::RegistrarLogComNome(const QString& Texto) {
  // The line begins with the network client's name, so a log shared by the
  // clients tells whose exchange each line belongs to.
  if (TKvTEFDClass* c = GPAtual()) c->RegistrarLog(c->Name + u' ' + Texto);
}

void TKvTEFD::Pausa(int Milissegundos) {
  if (Dorme) Dorme(Milissegundos);
}

// Shows a message through the host and returns its answer. Messages that need an answer get a
// usable keyboard for as long as they are up, and a message marked earlier is given its minimum
// time before the new one replaces it.
int TKvTEFD::DoExibeMsg(TKvTEFDOperacaoMensagem Operacao, const QString& Mensagem, bool MarcarMomento) {
  RegistrarLogComNome(QStringLiteral("DoExibeMsg: Oper: ") + NomeOperacaoMensagemTef(Operacao) +
                      QStringLiteral(" Mensagem: ") + Mensagem);
  // The customer's display has its own moment; the remaining operations share the operator's,
  // including the removal of the customer's message. It is a reference, so the assignment at the
  // end updates the stored moment.
  QDateTime& momento = Operacao == opmExibirMsgCliente ? momentoMsgCliente_ : momentoMsgOperador_;
  if (momento.isValid()) AguardarTempoMinimoDeExibicao(momento);
  if (Operacao == opmOK || Operacao == opmYesNo || Operacao == opmDestaqueVia) RestaurarFocoAplicacao();
  // Unlocked just when it was locked, and locked again on both ways out, including an exception of
  // the handler; otherwise the rest of the printing would run with the keyboard free.
  const bool desbloqueia = (Operacao == opmOK || Operacao == opmYesNo) && tecladoBloqueado_;
  if (desbloqueia) BloquearMouseTeclado(false);
  int resultado = 0;
  try {
    if (OnExibeMsg) OnExibeMsg(Operacao, Mensagem, resultado);
  } catch (...) {
    if (desbloqueia) BloquearMouseTeclado(true);
    throw;
  }
  if (desbloqueia) BloquearMouseTeclado(true);
  // Without MarcarMomento the moment is cleared, so the next message of the same display replaces
  // this one at once.
  momento = MarcarMomento ? Agora() : QDateTime();
  return resultado;
}

// A host without a QR code event gets the data as a customer message with the prefix "QRCODE=",
// which its message handler has to recognise.
void TKvTEFD::DoExibeQRCode(const QString& Dados) {
  if (OnExibeQRCode) OnExibeQRCode(Dados);
  else DoExibeMsg(opmExibirMsgCliente, QStringLiteral("QRCODE=") + Dados, false);
}

// Waits until the message has been up for EsperaMinimaMensagemFinal seconds, calling the host
// between pauses so that it can keep its window alive.
void TKvTEFD::AguardarTempoMinimoDeExibicao(const QDateTime& Momento) {
  for (;;) {
    const qint64 passados = Momento.secsTo(Agora());
    if (passados >= EsperaMinimaMensagemFinal) break;
    RegistrarLogComNome(QStringLiteral("AguardarTempoMinimoDeExibicao: %1 segundos").arg(passados));
    bool interromper = false;
    if (OnAguardaResp) OnAguardaResp(QStringLiteral("TempoMinimoMensagemFinal"), int(passados), interromper);
    Pausa(esperaSleep_);
  }
}

// Printer events share one convention: the result starts at -1 and stays so when nobody handled
// it, 0 is a failure and above 0 is success. Both failures become EKvTEFDECF, the exception that
// the retry loops of the coupon and the vouchers catch.
int TKvTEFD::ComandarECF(TKvTEFDOperacaoECF Operacao) {
  const QString nome = NomeOperacaoECFTef(Operacao);
  RegistrarLogComNome(QStringLiteral("ComandarECF: Oper: ") + nome);
  int ret = -1;
  // The handler receives the active client's own response, or null when no network is selected,
  // and must not keep or free it.
  if (OnComandaECF) OnComandaECF(Operacao, GPAtual() ? GPAtual()->Resp.get() : nullptr, ret);
  if (ret > 0) return ret;
  const QString erro = ret < 0 ? QString(QStringLiteral("Operação [") + nome + QStringLiteral("] não tratada em \"OnComandaECF\""))
                               : QString(QStringLiteral("Erro ao executar Operação: [") + nome + QLatin1Char(']'));
  RegistrarLog(erro);
  throw EKvTEFDECF(erro);
}

// The dedicated event receives the adjustment and is followed by the printing of the payments.
// Without it the general subtotal command is sent, which carries no amount.
void TKvTEFD::ECFSubtotaliza(Currency DescAcre) {
  RegistrarLogComNome(QStringLiteral("ECFSubtotaliza: DescAcres: ") + valorTextoComponenteTef(DescAcre));
  if (!OnComandaECFSubtotaliza) {
    ComandarECF(opeSubTotalizaCupom);
    return;
  }
  int ret = -1;
  OnComandaECFSubtotaliza(DescAcre, ret);
  if (ret < 0) throw EKvTEFDECF(QStringLiteral("\"OnComandaECFSubtotaliza\" não tratada"));
  if (ret == 0) throw EKvTEFDECF(QStringLiteral("Erro ao executar \"OnComandaECFSubtotaliza\""));
  ComandarECF(opeImprimePagamentos);
}

// Registers a payment on the coupon, asking the operator Pergunta after each printer failure.
// False means the operator gave up and the cancellation of the coupon was requested; the caller
// still has the card transaction to deal with.
bool TKvTEFD::PagamentoNoCupom(const QString& IndiceECF, Currency Valor, TKvTEFDResp& Copia,
                               const QString& Pergunta) {
  for (;;) {
    try {
      ECFPagamento(IndiceECF, Valor);
      // The balance falls after the printer accepted the payment, so a failed attempt that is
      // repeated does not deduct twice.
      RespostasPendentes.SaldoAPagar =
          MoedaDeCentavosTef(CentavosTef(RespostasPendentes.SaldoAPagar) - CentavosTef(Valor));
      // With two responses pending, this one gets order 3. An order other than 0 marks it as
      // registered, which keeps it out of SaldoRestante and out of the payments FinalizarCupom
      // sends.
      Copia.DefineOrdemPagamento(int(RespostasPendentes.size()) + 1);
      return true;
    } catch (const EKvTEFDECF&) {
      if (DoExibeMsg(opmYesNo, Pergunta) == RespostaSimTef) continue;
      // A failure to cancel is swallowed, because the answer is already false and a new exception
      // would hide that from the caller.
      try {
        ComandarECF(opeCancelaCupom);
      } catch (...) {
      }
      return false;
    }
  }
}

// The request is logged before the event runs, so the log shows what was asked even when the
// printer fails.
void TKvTEFD::ECFPagamento(const QString& IndiceECF, Currency Valor) {
  RegistrarLogComNome(QStringLiteral("ECFPagamento: Indice: ") + IndiceECF + QStringLiteral(" Valor: ") +
                      valorTextoComponenteTef(Valor));
  int ret = -1;
  if (OnComandaECFPagamento) OnComandaECFPagamento(IndiceECF, Valor, ret);
  if (ret < 0) throw EKvTEFDECF(QStringLiteral("\"OnComandaECFPagamento\" não tratada"));
  if (ret == 0) throw EKvTEFDECF(QStringLiteral("Erro ao executar \"OnComandaECFPagamento\""));
}

void TKvTEFD::ECFAbreVinculado(const QString& COO, const QString& IndiceECF, Currency Valor) {
  RegistrarLogComNome(QStringLiteral("ECFAbreVinculado: COO: ") + COO + QStringLiteral(" Indice: ") + IndiceECF +
                      QStringLiteral(" Valor: ") + valorTextoComponenteTef(Valor));
  int ret = -1;
  if (OnComandaECFAbreVinculado) OnComandaECFAbreVinculado(COO, IndiceECF, Valor, ret);
  if (ret < 0) throw EKvTEFDECF(QStringLiteral("\"OnComandaECFAbreVinculado\" não tratado"));
  if (ret == 0) throw EKvTEFDECF(QStringLiteral("Erro ao executar \"OnComandaECFAbreVinculado\""));
}

void TKvTEFD::ECFImprimeVia(TKvTEFDTipoRelatorio Tipo, int Via, const QStringList& Imagem) {
  RegistrarLogComNome(QStringLiteral("ECFImprimeVia: ") +
                      (Tipo == trGerencial ? QStringLiteral("trGerencial") : QStringLiteral("trVinculado")) +
                      QStringLiteral(" Via: ") + QString::number(Via));
  int ret = -1;
  if (OnComandaECFImprimeVia) OnComandaECFImprimeVia(Tipo, Via, Imagem, ret);
  if (ret < 0) throw EKvTEFDECF(QStringLiteral("\"OnComandaECFImprimeVia\" não tratado"));
  if (ret == 0) throw EKvTEFDECF(QStringLiteral("Erro ao executar \"OnComandaECFImprimeVia\""));
}

// Repeats the question until the printer gives a text, so the result is not empty. An error in the
// handler counts like an empty answer: the operator chooses between another try and an EKvTEFDECF
// carrying the original text.
QString TKvTEFD::InfoECF(TKvTEFDInfoECF Operacao) {
  RegistrarLog(QStringLiteral("InfoECF: ") + NomeInfoECFTef(Operacao));
  QString r;
  while (r.isEmpty()) {
    try {
      if (OnInfoECF) OnInfoECF(Operacao, r);
      if (r.isEmpty()) throw EKvTEFDECF(QStringLiteral("Impressora não responde"));
    } catch (const std::exception& e) {
      RegistrarLogComNome(QStringLiteral("   Erro: ") + QString::fromUtf8(e.what()));
      if (DoExibeMsg(opmYesNo, QStringLiteral("Impressora não responde.\r\nDeseja continuar ?")) != RespostaSimTef)
        throw EKvTEFDECF(QString::fromUtf8(e.what()));
      // The handler may have filled the text before raising; left there, it would end the loop and
      // be returned as a good answer.
      r.clear();
    }
  }
  RegistrarLog(QStringLiteral("    Ret: ") + r);
  return r;
}

// Padrao stands in for an answer that is no number; a silent printer still raises from InfoECF.
Currency TKvTEFD::InfoECFAsDouble(TKvTEFDInfoECF Operacao, std::optional<Currency> Padrao) {
  QString t = InfoECF(Operacao).trimmed();
  // "10,50" and "10.50" both give 10.50. With a thousands separator, "1.234,56" becomes
  // "1.234.56", which does not convert and gives Padrao or the error.
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (!ok) {
    if (Padrao) return *Padrao;
    throw EKvTEFDErro(QStringLiteral("Erro na conversão do Valor Retornado de: OnInfoECF( ") + NomeInfoECFTef(Operacao) +
                      QLatin1Char(')'));
  }
  return Currency(std::round(v * 100.0) / 100.0);
}

// The first letter decides, in either case: "livre" and "L" are both L. There is no trimming, so a
// leading blank is refused like an unknown letter.
QChar TKvTEFD::EstadoECF() {
  const QString r = InfoECF(ineEstadoECF);
  const QChar e = r.isEmpty() ? QLatin1Char(' ') : r[0].toUpper();
  if (!QStringLiteral("CGLNOPRV").contains(e))
    throw EKvTEFDECF(QStringLiteral(
        "Retorno de \"OnInfoEcf( ineEstadoECF, Retorno )\" deve ser:\r\n\"L\" = Livre\r\n\"V\" = Venda de Itens\r\n"
        "\"P\" - Pagamento (ou SubTotal efetuado)\r\n\"C\" ou \"R\" - CDC ou Cupom Vinculado\r\n\"G\" ou \"R\" - "
        "Relatório Gerencial\r\n\"N\" - Recebimento Não Fiscal\r\n\"O\" - Outro"));
  return e;
}

void TKvTEFD::BloquearMouseTeclado(bool Bloquear) {
  // Set before the event runs; DoExibeMsg relies on it to know whether it must unlock for a
  // question. Unlocking also asks the host to discard what was typed meanwhile.
  tecladoBloqueado_ = Bloquear;
  RegistrarLog(QStringLiteral("BloquearMouseTeclado: ") + (Bloquear ? QStringLiteral("SIM") : QStringLiteral("NAO")));
  bool tratado = false;
  if (OnBloqueiaMouseTeclado) OnBloqueiaMouseTeclado(Bloquear, tratado);
  if (!Bloquear) LimparTeclado();
  // The system's input is never grabbed: the host's window is disabled instead.
}

void TKvTEFD::LimparTeclado() {
  bool tratado = false;
  if (OnLimpaTeclado) OnLimpaTeclado(tratado);
}

void TKvTEFD::RestaurarFocoAplicacao() {
  bool tratado = false;
  if (OnRestauraFocoAplicacao) OnRestauraFocoAplicacao(tratado);
}

// Empty for a client whose EhTXT is false or when no network is selected.
QString TKvTEFD::ArqRespGP() const {
  TKvTEFDClass* c = GPAtual();
  return c && c->EhTXT() ? c->ArqResp : QString();
}

QString TKvTEFD::ArqSTSGP() const {
  TKvTEFDClass* c = GPAtual();
  return c && c->EhTXT() ? c->ArqSTS : QString();
}

bool TKvTEFD::PerguntaTentarNovamente(const QString& Texto) { return DoExibeMsg(opmYesNo, Texto) == RespostaSimTef; }

// ---------------------------------------------------------------- pending transactions of the sale

std::vector<TKvTEFDGrupoRespostas> TKvTEFD::AgruparRespostasPendentes() const {
  // Gathers the responses by payment index and order, because the printer receives one payment per
  // group. Two of order 0 on index "01", of 30.00 and 20.00, give one group of 50.00; one on "02"
  // stays apart. The groups come out by order, so unregistered ones (0) are first and those for
  // the management report (999) last.
  std::vector<TKvTEFDGrupoRespostas> g;
  for (const auto& r : RespostasPendentes) {
    auto it = std::find_if(g.begin(), g.end(), [&](const TKvTEFDGrupoRespostas& x) {
      return x.IndiceECF == r->IndiceECF && x.OrdemPagamento == r->OrdemPagamento;
    });
    if (it == g.end()) {
      g.push_back({r->IndiceECF, r->OrdemPagamento, Currency()});
      it = g.end() - 1;
    }
    it->Total = MoedaDeCentavosTef(CentavosTef(it->Total) + CentavosTef(r->Valor));
  }
  std::stable_sort(g.begin(), g.end(), [](const TKvTEFDGrupoRespostas& a, const TKvTEFDGrupoRespostas& b) {
    return a.OrdemPagamento < b.OrdemPagamento;
  });
  return g;
}

// Brings the coupon from its present state to free (L) by doing the step each state calls for and
// asking the printer again. Since progress is read from the printer, a retry resumes where the
// coupon stands instead of repeating finished steps.
void TKvTEFD::FinalizarCupom(bool DesbloquearMouseTecladoNoTermino) {
  RegistrarLog(QStringLiteral("FinalizarCupom") +
               (DesbloquearMouseTecladoNoTermino ? QStringLiteral(", DesbloquearMouseTecladoNoTermino") : QString()));
  bool feito = false;
  for (;;) {
    try {
      BloquearMouseTeclado(true);
      QChar simulado = QLatin1Char('N');
      QChar e = EstadoECF();
      const bool naoFiscal = e == QLatin1Char('N');
      while (e != QLatin1Char('L')) {
        if (e == QLatin1Char('O')) throw EKvTEFDECF(QStringLiteral("Erro ao obter Estado do ECF"));
        // A non-fiscal receipt is driven through simulated states in the order V, P, N, V and so
        // on: subtotal, then payments, then closing. The real state is still read after each step,
        // and L ends the loop.
        if (naoFiscal) {
          simulado = simulado == QLatin1Char('N') ? QLatin1Char('V')
                     : simulado == QLatin1Char('V') ? QLatin1Char('P')
                                                    : QLatin1Char('N');
          e = simulado;
        }
        bool sair = false;
        try {
          if (e == QLatin1Char('V')) {
            ECFSubtotaliza(RespostasPendentes.DescAcreTotal());
          } else if (e == QLatin1Char('P') || e == QLatin1Char('N')) {
            // When the till did not register the payments as they were made, they are sent here by
            // group.
            if (e == QLatin1Char('P') && !autoEfetuarPagamento_) {
              int ordem = 0;
              for (const auto& g : AgruparRespostasPendentes()) {
                // A group with an order is already on the coupon; passing over it keeps a later
                // round or a retry from paying it again.
                if (g.OrdemPagamento != 0) {
                  ordem = g.OrdemPagamento;
                  continue;
                }
                ++ordem;
                // Nothing is sent once the coupon is covered or for a group of zero, yet its
                // responses still receive their order below.
                if (CentavosTef(InfoECFAsDouble(ineSubTotal)) > 0 && CentavosTef(g.Total) > 0)
                  ECFPagamento(g.IndiceECF, g.Total);
                // A cheque printed in a management report takes 999 and gives
                // its number back to the payments that follow.
                bool devolve = false;
                for (auto& r : RespostasPendentes) {
                  if (r->IndiceECF != g.IndiceECF || r->OrdemPagamento != 0) continue;
                  if (r->Cabecalho == QLatin1String("CHQ") && CHQEmGerencial) {
                    r->DefineOrdemPagamento(999);
                    devolve = true;
                  } else {
                    r->DefineOrdemPagamento(ordem);
                  }
                }
                // If a cheque group drew number 1 and went to 999, the counter returns to 0 and
                // the next group becomes payment 1.
                if (devolve) --ordem;
              }
            }
            if (CentavosTef(InfoECFAsDouble(ineSubTotal)) > 0) {
              // An unreadable total counts as zero here. If the subtotal remains above zero after
              // the payments are printed, or nothing is left to send, the loop ends with the
              // coupon still open; this counts as done and the card transactions are kept.
              if (CentavosTef(InfoECFAsDouble(ineTotalAPagar, Currency())) > 0) {
                ComandarECF(opeImprimePagamentos);
                if (CentavosTef(InfoECFAsDouble(ineSubTotal)) > 0) sair = true;
              } else {
                sair = true;
              }
            } else {
              ComandarECF(opeFechaCupom);
            }
          } else {
            throw EKvTEFDErro(QStringLiteral("ECF deve estar em Venda ou Pagamento"));
          }
        } catch (...) {
          // On a non-fiscal receipt, a failure in the simulated subtotal or payment step is passed
          // over and the next step is tried; a failure while closing is raised. On a fiscal coupon
          // every failure is raised.
          if (simulado == QLatin1Char('N') || !naoFiscal) throw;
        }
        if (sair) break;
        e = EstadoECF();
      }
      feito = true;
      if (DesbloquearMouseTecladoNoTermino) BloquearMouseTeclado(false);
      break;
    } catch (const EKvTEFDECF&) {
      if (DesbloquearMouseTecladoNoTermino) BloquearMouseTeclado(false);
      if (DoExibeMsg(opmYesNo, QStringLiteral("Erro na impressão.\r\nDeseja tentar novamente ?")) != RespostaSimTef) {
        // An error while cancelling is ignored, so that the pending transactions are still undone
        // after the loop.
        try {
          ComandarECF(opeCancelaCupom);
        } catch (...) {
        }
        break;
      }
    }
  }
  if (!feito) CancelarTransacoesPendentes();
}

// Prints the vouchers of the sale and settles its transactions. ConfirmarAntesDosComprovantes
// decides the order: confirm first and then print, or print first and confirm what was printed.
void TKvTEFD::ImprimirTransacoesPendentes() {
  if (RespostasPendentes.empty()) return;
  RegistrarLog(QStringLiteral("ImprimirTransacoesPendentes"));
  // Leaves the printer free or raises. With cupom true an open sale coupon is finished as well;
  // before a management report just a voucher or report left open is closed.
  auto livre = [this](bool cupom) {
    const QChar e = EstadoECF();
    if (e == QLatin1Char('L')) return;
    if (e == QLatin1Char('C')) ComandarECF(opeFechaVinculado);
    else if (e == QLatin1Char('G') || e == QLatin1Char('R')) ComandarECF(opeFechaGerencial);
    else if (cupom && (e == QLatin1Char('N') || e == QLatin1Char('P') || e == QLatin1Char('V'))) FinalizarCupom(false);
    if (EstadoECF() != QLatin1Char('L')) throw EKvTEFDECF(QStringLiteral("ECF não está LIVRE"));
  };
  livre(true);
  // A transaction the network did not confirm (the operator gave up retrying)
  // was never captured: no voucher is printed and the sale does not stand; the
  // coupon and every pending transaction are undone, as when printing fails.
  const auto desfazCupom = [this] {
    try {
      ComandarECF(opeCancelaCupom);
    } catch (...) {
    }
    CancelarTransacoesPendentes();
  };
  // The copies are kept here (false) and removed after the printing, so they are still on disk if
  // the program stops between the two.
  if (ConfirmarAntesDosComprovantes && !ConfirmarTransacoesPendentes(false)) {
    desfazCupom();
    return;
  }
  QString texto;
  const auto grupos = AgruparRespostasPendentes();
  BloquearMouseTeclado(true);
  // One response of order 999 or above sends the vouchers of the whole sale to a single management
  // report.
  bool gerencial = std::any_of(grupos.begin(), grupos.end(), [](const auto& g) { return g.OrdemPagamento >= 999; });
  bool impresso = false;
  const int total = int(RespostasPendentes.size());
  for (;;) {
    try {
      texto.clear();
      if (gerencial) livre(false);
      bool relatorioAberto = false;
      int indice = 0;
      // Prints one response's copies; returns after its messages were taken down.
      auto imprimeResposta = [&](TKvTEFDResp& r, TKvTEFDTipoRelatorio tipo, const std::function<void()>& abre) {
        // Counts the responses of this attempt, those without a voucher included; comparing it
        // with total tells whether paper of another response may follow.
        ++indice;
        const TKvTEFDTipo antes = gp_;
        DefineGP(r.TipoGP);
        int vias = GPAtual()->NumVias();
        // Restored directly, since DefineGP ignores gpNenhum and would leave the response's
        // network selected if none was active before.
        gp_ = antes;
        // The order of these two tests matters: a missing second copy reduces the number to 1, and
        // a missing first copy then sets it to 0 whatever the second holds.
        if (r.ComprovanteVia2.isEmpty()) vias = 1;
        if (r.ComprovanteVia1.isEmpty()) vias = 0;
        bool mostrou = false;
        QDateTime momento;
        if (vias == 0) {
          // With nothing to print, both texts go into one message the operator must acknowledge;
          // otherwise they stay up during the printing.
          if (!r.TextoOperador.trimmed().isEmpty() || !r.TextoCliente.trimmed().isEmpty())
            DoExibeMsg(opmOK, r.TextoOperador +
                                  (r.TextoOperador.trimmed().isEmpty() ? QString() : QStringLiteral("\r\n\r\n")) +
                                  r.TextoCliente);
        } else {
          if (!r.TextoOperador.trimmed().isEmpty()) {
            DoExibeMsg(opmExibirMsgOperador, r.TextoOperador, true);
            mostrou = true;
          }
          if (!r.TextoCliente.trimmed().isEmpty()) {
            DoExibeMsg(opmExibirMsgCliente, r.TextoCliente, true);
            mostrou = true;
          }
          momento = Agora();
        }
        for (int via = 1; via <= vias; ++via) {
          // The document is opened at the first copy, so a response without a voucher does not
          // open an empty one.
          abre();
          ECFImprimeVia(tipo, via, via == 1 ? r.ComprovanteVia1 : r.ComprovanteVia2);
          // The operator is asked to tear off the paper while more may follow: two responses of
          // two copies give three prompts and none after the fourth copy.
          if (via < vias || indice < total) {
            ComandarECF(opePulaLinhas);
            DoExibeMsg(opmDestaqueVia, QStringLiteral("Destaque a %1ª Via").arg(via));
          }
        }
        if (mostrou) {
          // Printing may be faster than reading, so the messages keep their minimum time before
          // they are taken down.
          AguardarTempoMinimoDeExibicao(momento);
          DoExibeMsg(opmRemoverMsgOperador, {});
          DoExibeMsg(opmRemoverMsgCliente, {});
        }
        if (ExibirMsgAutenticacao && !r.Autenticacao.trimmed().isEmpty())
          texto = QStringLiteral("Favor anotar no verso do Cheque:\r\n") + r.Autenticacao;
        // The text of the last response waits until the printing is settled and the keyboard is
        // unlocked, at the end of the method.
        if (indice < total && !texto.isEmpty()) {
          DoExibeMsg(opmOK, texto);
          texto.clear();
        }
      };
      if (gerencial) {
        for (auto& r : RespostasPendentes)
          imprimeResposta(*r, trGerencial, [&] {
            if (!relatorioAberto) {
              ComandarECF(opeAbreGerencial);
              relatorioAberto = true;
            }
          });
        if (relatorioAberto) ComandarECF(opeFechaGerencial);
      } else {
        bool emGerencial = false;
        for (const auto& g : grupos) {
          if (g.OrdemPagamento >= 999) emGerencial = true;
          bool aberto = false;
          for (auto& r : RespostasPendentes) {
            if (r->OrdemPagamento != g.OrdemPagamento || r->IndiceECF != g.IndiceECF) continue;
            // One linked voucher serves the group: it is opened once, with the group's total and
            // the document of the first response that prints.
            imprimeResposta(*r, emGerencial ? trGerencial : trVinculado, [&] {
              if (aberto) return;
              if (emGerencial) {
                ComandarECF(opeAbreGerencial);
                relatorioAberto = true;
              } else {
                ECFAbreVinculado(r->DocumentoVinculado, g.IndiceECF, g.Total);
              }
              aberto = true;
            });
          }
          if (aberto) {
            if (relatorioAberto) ComandarECF(opeFechaGerencial);
            else ComandarECF(opeFechaVinculado);
          }
        }
      }
      impresso = true;
      break;
    } catch (const EKvTEFDECF&) {
      if (DoExibeMsg(opmYesNo, QStringLiteral("Erro na impressão.\r\nDeseja tentar novamente ?")) != RespostaSimTef) break;
      // A retry starts again from the first voucher, in one management report instead of vouchers
      // linked to the payments.
      gerencial = true;
    }
  }
  // Here the networks have already confirmed, so failed printing does not undo the sale and just
  // the files are removed. In the other order, printing that was given up skips the confirmation,
  // and the coupon and transactions are undone.
  if (ConfirmarAntesDosComprovantes) {
    ApagarRespostasPendentes();
  } else if (!impresso || !ConfirmarTransacoesPendentes(true)) {
    desfazCupom();
  }
  BloquearMouseTeclado(false);
  if (!texto.isEmpty()) DoExibeMsg(opmOK, texto);
  RespostasPendentes.clear();
}

// Confirms each pending response with its own network and returns true when none was given up.
// ApagarRespostas also removes the files and empties the list.
bool TKvTEFD::ConfirmarTransacoesPendentes(bool ApagarRespostas) {
  RegistrarLog(QStringLiteral("ConfirmarTransacoesPendentes"));
  const TKvTEFDTipo antes = gp_;
  // Only what the networks confirmed is handed on as confirmed: a response the
  // operator gave up confirming keeps its copy, so that it is undone.
  TKvTEFDRespostasPendentes confirmadas;
  bool todas = true;
  for (auto& r : RespostasPendentes) {
    for (;;) {
      try {
        DefineGP(r->TipoGP);
        // The loop also repeats when saving or deleting a file fails; this test keeps such a retry
        // from confirming the transaction again.
        if (!r->ConfirmacaoEnviada) {
          GPAtual()->CNF(r->Rede, r->NSU, r->Finalizacao, r->DocumentoVinculado);
          r->DefineConfirmacaoEnviada(true);
          // The mark is written to the copy at once, so that a restart finds the transaction
          // confirmed. A copy that is no longer there is not created again.
          if (!r->ArqCopia.isEmpty() && QFileInfo::exists(r->ArqCopia)) r->Conteudo.GravarArquivo(r->ArqCopia, true);
        }
        if (ApagarRespostas) {
          ApagarArquivoTef(r->ArqRespGP);
          ApagarArquivoTef(r->ArqCopia);
        }
        break;
      } catch (const std::exception& e) {
        RegistrarLog(QStringLiteral("ConfirmarTransacoesPendentes: ") + QString::fromUtf8(e.what()));
        if (!PerguntaTentarNovamente(QStringLiteral("Não foi possível confirmar a Transação TEF.\r\nDeseja tentar "
                                                    "novamente ?")))
          break;
      }
    }
    // Judged by the confirmation, not by the files: a response whose deletion was given up still
    // counts as confirmed. Copies are gathered because the originals stay in the list.
    if (r->ConfirmacaoEnviada) confirmadas.push_back(r->Copia());
    else todas = false;
  }
  gp_ = antes;
  // The host is told before the list is emptied. With three responses and one given up, it
  // receives the other two; with none confirmed, it is not called.
  if (!confirmadas.empty() && OnDepoisConfirmarTransacoes)
    OnDepoisConfirmarTransacoes(todas ? RespostasPendentes : confirmadas);
  if (ApagarRespostas) RespostasPendentes.clear();
  return todas;
}

// Removes the files of transactions already settled. If the operator gives up on one, its file
// stays on disk, while the list is emptied all the same.
void TKvTEFD::ApagarRespostasPendentes() {
  RegistrarLog(QStringLiteral("ApagarRespostasPendentes"));
  for (auto& r : RespostasPendentes) {
    for (;;) {
      try {
        ApagarArquivoTef(r->ArqRespGP);
        ApagarArquivoTef(r->ArqCopia);
        break;
      } catch (const std::exception&) {
        if (!PerguntaTentarNovamente(QStringLiteral("Não foi possível apagar a resposta TEF.\r\nDeseja tentar "
                                                    "novamente ?")))
          break;
      }
    }
  }
  RespostasPendentes.clear();
}

void TKvTEFD::CancelarTransacoesPendentes() {
  // Empties the list on leaving, after the clients have done their work and also when one of them
  // raises, so the next sale does not inherit these responses.
  struct Esvazia {
    TKvTEFDRespostasPendentes& l;
    ~Esvazia() { l.clear(); }
  } esvazia{RespostasPendentes};
  // Goes to the enabled clients and not just the active one, because the responses of a sale may
  // come from several networks.
  for (auto& c : clientes_)
    if (c->Habilitado) c->CancelarTransacoesPendentesClass();
}
