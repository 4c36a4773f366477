#pragma once
// The message dialog, the notice box, the alert banner and the activity log.
#include <QString>

#include "platform/KvCor.h"

class TZConnection;

class QWidget;
class TDataSet;

// Shows a notice or question and returns the answer, "SIM" or "NAO" (a notice
// always "NAO"). With GravaNoLog the message is logged first. Afterwards
// ControleFrente comes to the front; CampoFoco takes the focus, its text selected
// for the correction, and then, unless Tipo is exactly "?", the calling handler
// ends silently (EAbort); Consulta is closed and freed.
QString MostraMensagem(const QString& Texto, const QString& Titulo, const QString& Tipo, int Linhas, TColor CorFonte,
                       int Tempo, int Largura, QWidget* CampoFoco = nullptr, bool GravaNoLog = false,
                       QWidget* ControleFrente = nullptr, TDataSet* Consulta = nullptr, int Topo = 0,
                       const QString& Padrao = QStringLiteral("SIM"));

// The notice box: Tipo "+" adds a status line without waiting, "x" closes the box,
// "ok" shows a fresh modal notice with an OK button, "OK" (any case) or "ERRO" a
// modal notice in the open box. Returns the answer, "SIM" or "NAO". CampoFoco
// takes the focus afterwards (no abort).
QString MostraAviso(const QString& Texto, const QString& Titulo, const QString& Tipo, TColor CorFundo, TColor CorFonte,
                    int Extra, QWidget* CampoFoco = nullptr, int Tempo = 0);

// The alert banner in the middle of the screen, shown without blocking the caller;
// an empty text hides it, Segundos > 0 hides it by itself.
void MostraAlerta(const QString& Texto, int Segundos = 0);

// The pop-up of the internal messenger. The messenger installs its window; until
// then nothing is shown.
using AlertaMensageiro = void (*)(const QString& Texto, const QString& Titulo, const QString& Linha3, int Marca,
                                  TColor CorFundo, TColor CorFonte);
void DefineAlertaMensageiro(AlertaMensageiro a);
void MostraAlertaMensageiro(const QString& Texto, const QString& Titulo, const QString& Linha3, int Marca,
                            TColor CorFundo, TColor CorFonte);

// Whom a log row names and where it is written: the user, the company and the
// module, in the shared database Rede. What is left empty (or no connection) is
// the program's logged user, company, module and database.
struct AutorLog {
  QString Usuario, Empresa, Modulo;
  TZConnection* Rede = nullptr;
};

// The first letter upper-cased, as the log writes the logged user.
QString UsuarioDoLog(const QString& Apelido);

// The author of a session's log rows (a program's, till's or finance session:
// anything with Apelido(), Empresa, Modulo and Rede): its user as the log writes
// the logged user, its company and module, on its shared database.
template <class Sessao>
AutorLog AutorLogDe(const Sessao& S) {
  AutorLog a;
  a.Usuario = UsuarioDoLog(S.Apelido());
  a.Empresa = S.Empresa;
  a.Modulo = S.Modulo;
  a.Rede = S.Rede;
  return a;
}

// Appends one row to the activity log of the current month.
void GravaLog(const QString& Operacao, const QString& Detalhe, const QString& Usuario = QString());
void GravaLog(const AutorLog& Autor, const QString& Operacao, const QString& Detalhe);

// The log lives in the database, a layer above these routines: the connection
// module installs the writer when it is created and removes it when destroyed.
// Without a writer nothing is logged.
using GravadorLog = void (*)(const AutorLog& Autor, const QString& Operacao, const QString& Detalhe);
void DefineGravadorLog(GravadorLog g);
