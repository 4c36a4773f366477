#pragma once
// Rules of the reprint screen (TCxReimprimirVenda): the number it starts with,
// the lookup of the stored sale or service order, the texts it asks and logs,
// and the reprint itself through the receipt printing. Each works in the till's
// session it is given (its user, company, connections and receipt type); the
// forms without one, in the program's.
#include <QString>

#include "app/core/SessaoCaixa.h"

class QObject;
struct SessaoPrograma;

namespace reimpressao {

// The number of the session's workstation's last sale ("ultimavenda" of its
// settings, written with every sale stored there); empty before the first.
QString UltimoDocumento(const SessaoPrograma& Sessao);

// The number typed without its prefix: the last document of this workstation
// (Ultimo without "VN-"), else "00000000/" and the year's last two digits.
QString NumeroInicial(const QString& Ultimo, const QString& AnoCurto);

// "VN-" or "OS-" and the typed number.
QString NumeroCompleto(bool Os, const QString& Texto);

// The stored document of the company: found or not, its number, client and
// seller as stored, and the refusal that names it when it is not there.
struct Documento {
  bool Achou = false;
  QString Numero;
  QString Cliente;
  QString Vendedor;
  QString Recusa;
};
Documento LocalizaDocumento(const SessaoCaixa& Sessao, bool Os, const QString& Texto);
Documento LocalizaDocumento(bool Os, const QString& Texto, const QString& Empresa);

// The question before the reprint.
QString Pergunta(const SessaoCaixa& Sessao, const Documento& d);
QString Pergunta(const Documento& d);
// The right a user needs to reprint without a supervisor, and the text of the
// release (it names a sale number also for a service order).
inline const char* DireitoReimpressao = "CaixaLiberaReimpressao";
QString TextoLiberacao(const QString& Texto);

// Prints the stored document again in the workstation's receipt layout (its
// receipt type forced, with the receivables of recpag) with the client and
// seller the document was stored with, or through the till's report template
// Formulario when one is given. False when the print failed (the operator was
// told).
bool Reimprime(const SessaoCaixa& Sessao, const QString& Formulario, bool Os, const Documento& Doc,
               QObject* Origem);
// The same with the shop's template of the till's paper (the session's, else read
// for it: FormularioDoPapelCaixa), in Sessao or in the program's session.
bool Reimprime(const SessaoCaixa& Sessao, bool Os, const Documento& Doc, QObject* Origem);
bool Reimprime(bool Os, const Documento& Doc, QObject* Origem);

// The log line of a reprint: it names the document reprinted.
QString DetalheLog(const QString& Numero);

}  // namespace reimpressao
