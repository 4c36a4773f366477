#pragma once
// The background re-send of this workstation's NFC-e left offline or pending.
// Every 30 s the timer step (VerificaReenvioNFCe) looks for such a row with fewer
// than five attempts; when there is one and no re-send runs, it starts the thread
// TNFCeAuto. The thread works in an NFC-e context of its own (its own database
// connection, its own NF-e component), runs the screen's widget-free flow
// unattended and shows nothing: its log lines and messages are handed to the main
// thread, which writes them. Every attempt on a row adds one to its QtTentou.
#include <QString>
#include <QThread>
#include <functional>

#include "app/core/SessaoCaixa.h"

class TKvTempo;

namespace nfcetela {

// The re-send thread: created by the timer step, it frees itself when it ends. It
// works in the session it is given (its workstation, user and settings), on a
// connection of its own copied from the session's shared one.
class TNFCeAuto : public QThread {
public:
  TNFCeAuto(SessaoCaixa Sessao, QString Empresa);
  // The re-send of the company's rows (offline first, then pending), five of each
  // at most, newest first, of the session's workstation and environment only.
  void EnviarNFCeContingencia(const QString& Empresa);

protected:
  void run() override;

private:
  SessaoCaixa sessao_;
  QString empresa_;
};

// The timer step: starts a re-send of the session's company and workstation
// when one is due, looked for on its shared database. Does nothing while a
// re-send runs or the management menu's contingency batch runs.
void VerificaReenvioNFCe(const SessaoCaixa& Sessao);
// Whether a re-send runs now.
bool ReenvioNFCeEmExecucao();
// A re-send that ends is told on the main thread (AvisoEnvioNFCe).
// Waits (letting the main thread's events run) until no re-send runs; false when
// the time ran out.
bool AguardaReenvioNFCe(int LimiteMs);

// After the login: the timer module's NFCeReenvioX runs the step in the program's
// session as it is at each tick, and is
// switched on when this workstation issues the NFC-e at the end of the sale
// (emitirnfcefinalvenda); off otherwise.
void IniciaReenvioNFCe(TKvTempo& Tempo);

}  // namespace nfcetela
