#pragma once
// The rules of the supervisor release (app/GrLiberarSenha.h): who may release an
// operation, the challenge number and the password a personal formula gives for
// it, the check of the releaser's password, his discount limit and the log of
// every attempt. No widgets.
#include <QString>
#include <QStringList>
#include <functional>

class TZConnection;

// Who asks for the release and where the users are read: the user and shared
// database of the session the asking routine works in; empty, the program's
// logged user and connection.
struct ContextoLiberacao {
  QString Usuario;
  TZConnection* Rede = nullptr;
};

// Five digits, each 1 to 9, drawn with Sorteio (a number below 99999) until the
// text has five characters and no "0".
QString NumeroDesafio(const std::function<int()>& Sorteio);
// The password a formula gives for the challenge: each letter "A" to "E" replaced
// by the 1st to 5th digit, the result evaluated as arithmetic and its integer part
// written as text; empty when the formula cannot be evaluated.
QString SenhaDaFormula(const QString& Formula, const QString& Desafio);

// The users who may release the right: for "SUPERVISOR" (any case) the
// supervisors not dismissed, otherwise the users not dismissed who hold the right.
QStringList CandidatosLiberacao(const QString& Direito, const ContextoLiberacao& Contexto = {});

// Where a refusal of the confirmation sends the focus.
enum class CampoLiberacao { Nenhum, Usuario, Senha, Motivo };
struct RecusaLiberacao {
  QString Texto;
  CampoLiberacao Foco = CampoLiberacao::Nenhum;
  bool RespostaErrada = false;  // a wrong answer to the challenge of a personal formula
  bool Aceito() const { return Texto.isEmpty(); }
};
// Checks the confirmation: the reason (when asked), the user and his password
// (or the answer of his formula to the challenge), and that he holds the right
// (for "SUPERVISOR": that he is a supervisor), read again here whoever the list
// offered.
// Wrong answers to one challenge the dialog takes before it ends without release.
inline constexpr int MaximoRespostasErradas = 3;
RecusaLiberacao ConfereLiberador(const QString& Usuario, const QString& Senha, const QString& Direito,
                                 const QString& Desafio, bool PedeMotivo, const QString& Motivo,
                                 const ContextoLiberacao& Contexto = {});

// The releaser's discount limit covers Desconto: no discount, no limit (0) or
// a discount within it.
bool LimiteDoLiberadorCobre(const QString& Liberador, double Desconto, const ContextoLiberacao& Contexto = {});

// After the dialog: logs the outcome and enforces the releaser's discount limit;
// true when the operation is released (by Liberador). Mensagem receives the
// refusal of an insufficient limit.
bool ConcluiLiberacao(bool Liberado, const QString& Titulo, const QString& Detalhe, const QString& Liberador,
                      double Desconto, bool MostrouMotivo, const QString& Motivo, QString* Mensagem,
                      const ContextoLiberacao& Contexto = {});
