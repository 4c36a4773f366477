#pragma once
// Who may stamp an activity's return to the customer, and when.
#include <QString>

// The activity as the return rules read it.
struct RetornoAtividade {
  QString Apelido;      // the logged user
  QString TipoUsuario;  // "SUPERVISOR" may always
  QString Responsavel;
  QString Criador;
  QString Solucao;
  bool Concluida = false;  // Fim set
};

// What stops a return date and where the window takes the user.
enum class DestinoRecusaRetorno { Nenhum, Arvore, Solucao, Conclusao };
struct RecusaRetorno {
  QString Texto;
  DestinoRecusaRetorno Destino = DestinoRecusaRetorno::Nenhum;
  bool Recusou() const { return !Texto.isEmpty(); }
};

// True when the user is the responsible or the creator (upper-cased, apostrophes
// removed, equal: "ANA" is not "MARIANA") or a supervisor.
bool PodeDarRetorno(const RetornoAtividade& A);

// The return-date rule, for a new return date that is not empty: the user, then
// the solution, then the conclusion.
RecusaRetorno ChecaRetornoCliente(const RetornoAtividade& A);
