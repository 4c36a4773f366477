#pragma once
// The rules of the SMS window (organizer/gui/GrTorpedo.h): whether it opens for a
// recipient, the characters left and the refusals before a text is queued. The
// text queued is the message, ":" and the user's SMS signature; the characters
// left count that ":" too, so a queued text never passes the limit.
#include <QString>

// The limit of the workstation's setting (the program reads "160" when it is
// empty or 0); 0 when it is no number above 0.
int LimiteTorpedo(const QString& SmsQtCaracter);

struct AberturaTorpedo {
  QString Recusa;     // not empty: the window closes after this message
  QString Telefone;   // the 11 digits
  QString Nome, Destino;  // as shown, with capital initials
  int Restantes = 0;  // characters left for an empty text
};
AberturaTorpedo AbreTorpedo(const QString& Nome, const QString& Origem, const QString& Telefone, int Limite,
                            const QString& Assinatura, const QString& Apelido);

// The signature as the window shows it after its caption: " :" + signature.
QString RotuloAssinaturaTorpedo(const QString& Assinatura);
// Characters left: the limit less the text, the ":" and the trimmed signature. It
// may be negative.
int RestantesTorpedo(int Limite, const QString& Assinatura, const QString& Texto);
// The text queued: the message, ":" and the trimmed signature.
QString TextoTorpedo(const QString& Texto, const QString& Assinatura);

// The refusals of the queueing, in order: no signature, a text of 10 characters
// or fewer, more than the limit. An empty text when it may be queued.
struct RecusaTorpedo {
  QString Texto, Titulo;
};
RecusaTorpedo ConfereTorpedo(const QString& Assinatura, const QString& Texto, int Limite, const QString& Apelido);
