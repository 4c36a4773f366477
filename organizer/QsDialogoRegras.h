#pragma once
// The messenger's message store: the unread messages of one conversation, their
// move to history once shown, a reply, a text sent to many users, and the lists
// of users to send it to. Reads and writes bind every value as a parameter.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class TZConnection;

// One message of conversa.
struct MensagemQuastro {
  int Recno = 0;
  QString Origem;
  QString Destino;
  QDateTime Enviado;
  QString Assunto;
};

// The unread messages that Parceiro sent to Usuario, oldest first, read on Leitura.
QList<MensagemQuastro> MensagensNaoLidas(TZConnection* Leitura, const QString& Usuario, const QString& Parceiro);

// The reading pass's move: the rows shown (by Recno) are stamped received at
// Agora, copied to conversahst and deleted from conversa in one transaction on
// Rede, so a message is either still unread or in history exactly once. A message
// stored after the read is not among them and waits for the next pass.
// False when the transaction failed (written to the activity log, not shown).
bool ArquivaMensagensLidas(TZConnection* Rede, const QList<int>& Recnos, const QDateTime& Agora);

// Stores one message from Origem to Destino sent at Agora; the text as typed.
// False when the insert failed (written to the activity log, not shown).
bool GravaMensagemQuastro(TZConnection* Rede, const QString& Origem, const QString& Destino, const QString& Texto,
                          const QDateTime& Agora);
// The same text to each of Destinos, in one transaction.
bool DistribuiMensagemQuastro(TZConnection* Rede, const QString& Origem, const QStringList& Destinos,
                              const QString& Texto, const QDateTime& Agora);

// A partner that answers by itself (a name holding "CALIMO", or "QUASTRO"): a
// reply to it is not stored.
bool ParceiroAutomatico(const QString& Parceiro);
// A name that never shows in the distribution lists (begins with "CALIMO").
bool UsuarioOcultoQuastro(const QString& Usuario);

// The header line of a message: " Ana [ Escreve em 17/12/2026 10:00:00 ]".
QString CabecalhoMensagemQuastro(const QString& Usuario, const QDateTime& Quando);
// A name written downwards, one letter per line.
QString NomeVertical(const QString& Nome);

// The distribution lists, the user left out and hidden names skipped, in
// displayed form: on line by most recent activity then name, off line by name.
struct DestinosQuastro {
  QStringList OnLine;
  QStringList OffLine;
};
DestinosQuastro ListasDistribuicao(TZConnection* Leitura, const QString& Usuario);
