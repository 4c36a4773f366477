#pragma once
// Who may stamp an activity's return to the customer, and when.
#include <QString>

class TZConnection;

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

// A follower ends their part: "Ciente" and "Conclusão" of their entry are set to
// the server's moment where empty, in one statement.
void ConcluiParteDoSeguidor(TZConnection* Rede, int RecnoEntrada);

// The responsible's conclusion panel: its title and the solution it starts with.
struct PainelConclusao {
  QString Titulo;   // "Conclusão da Atividade AT-..." or "Reativação da Atividade AT-..."
  QString Solucao;  // the stored solution when re-activating, else empty
  bool Reativacao = false;
};
PainelConclusao AbrePainelConclusao(const QString& Numero, bool EntradaConcluida, const QString& Solucao);
// "Siga": refused without a solution when concluding (not re-activating).
QString RecusaConclusao(const QString& Apelido, const PainelConclusao& P, const QString& Solucao);
// Writes the conclusion in one transaction: the entry's "Visto", "Ciente" and
// "Conclusão" where empty, the activity's solution and, when concluding, its end
// (and its return with RetornoNaConclusao) where empty. True when the activity has
// its return (it is then archived once no entry of it is open).
bool GravaConclusao(TZConnection* Rede, const QString& Numero, int RecnoEntrada, const QString& Solucao,
                    bool Reativacao, bool RetornoNaConclusao);
