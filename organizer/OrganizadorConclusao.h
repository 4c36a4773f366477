#pragma once
// Who may stamp an activity's return to the customer, and when.
#include <QDateTime>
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
enum class DestinoRecusaRetorno { Nenhum, Arvore, Solucao, Conclusao, Acompanhamento, Valor };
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
// the server's moment where empty. The activity is read again on its locked row:
// the message naming what another workstation did meanwhile, and nothing written,
// when it is no longer open (archived or deleted) or Apelido became its
// responsible there (whose entry ends only with the activity's conclusion), or
// the entry, locked too, is gone or lost its "Ciente" there (re-opened by a
// comment, a forwarding or a complement its owner has not seen); empty when
// written.
QString ConcluiParteDoSeguidor(TZConnection* Rede, const QString& Numero, int RecnoEntrada, const QString& Apelido);

// The responsible's conclusion panel: its title and the solution it starts with.
struct PainelConclusao {
  QString Titulo;   // "Conclusão da Atividade AT-..." or "Reativação da Atividade AT-..."
  QString Solucao;  // the stored solution when re-activating, else empty
  bool Reativacao = false;
};
PainelConclusao AbrePainelConclusao(const QString& Numero, bool EntradaConcluida, const QString& Solucao);
// The panel's "Concluído" and "Retorno ao Cliente" as they open ("dd/MM/yy HH:mm",
// empty when blank): re-activating, the activity's own; concluding, its end or now,
// and its return or, with the return set at the conclusion, now.
struct DatasPainelConclusao {
  QString Fim, Retorno;
};
DatasPainelConclusao DatasDoPainelConclusao(const PainelConclusao& P, const QString& Fim, const QString& Retorno,
                                            const QDateTime& Agora, bool RetornoNaConclusao);
// The two dates as typed in the panel: an invalid one, or a return without a
// conclusion, refused (Destino Conclusao for "Concluído", Arvore for the return);
// else Fim and Retorno hold them (invalid when blank).
RecusaRetorno LeDatasPainelConclusao(const QString& FimDigitado, const QString& RetornoDigitado, QDateTime& Fim,
                                     QDateTime& Retorno);
// "Siga": refused without a solution when concluding (not re-activating).
QString RecusaConclusao(const QString& Apelido, const PainelConclusao& P, const QString& Solucao);
// Writes the conclusion in one transaction: the entry's "Visto", "Ciente" and
// "Conclusão" where empty, the activity's solution and, when concluding, its end
// (and its return with RetornoNaConclusao) where empty. True when the activity has
// its return (it is then archived once no entry of it is open).
bool GravaConclusao(TZConnection* Rede, const QString& Numero, int RecnoEntrada, const QString& Solucao,
                    bool Reativacao, bool RetornoNaConclusao);
// The activity as the panel opened on it: the user it opened for, its
// responsible then, and its end ("dd/mm/yyyy hh:mm:ss", empty when none) and
// solution as the window read them.
struct ConclusaoLida {
  QString Apelido, Fim, Solucao;
};
// What "Siga" stored: whether the activity has its return; or, with nothing
// written, the message naming what another workstation did meanwhile.
struct GravacaoConclusao {
  QString Recusa;
  bool Retornada = false;
};
// The same with the panel's dates, written as they stand (null when blank): the
// activity's end and return are what "Concluído" and "Retorno ao Cliente" show.
// The activity is read again on its locked row first: archived or deleted, now
// another's, re-opened, or concluded (its end or solution changed) since Lida,
// it is refused and nothing is written; so is it when the user's entry, locked
// next, is gone or lost its "Ciente" (re-opened by what he has not seen).
GravacaoConclusao GravaConclusao(TZConnection* Rede, const QString& Numero, int RecnoEntrada, const QString& Solucao,
                                 const QDateTime& Fim, const QDateTime& Retorno, const ConclusaoLida& Lida);

// Concluding by a double click on the activity's name or conclusion field: refused
// without a solution, and, for an activity with a value above zero, until a
// receivable's document starts with the activity's number. Empty when it may.
RecusaRetorno ChecaConclusaoDireta(TZConnection* Rede, const QString& Numero, const QString& Solucao, double Total);
// Whether a payment of the activity was posted: a receivable whose document starts
// with its number, in the accounts or in their history. Travando reads the rows
// under a shared lock (inside a posting: a deletion of them at another
// workstation waits for it, and one committed before is seen).
bool PagamentoLancadoAtividade(TZConnection* Rede, const QString& Numero, bool Travando = false);
// The return to the customer by a double click on the activity's data: only the
// responsible, the creator or a supervisor (names equal, as PodeDarRetorno), and
// only once the activity is concluded; each refusal led by the user's nickname.
RecusaRetorno ChecaRetornoDuploClique(const RetornoAtividade& A);
// The description with the return's mark added on a line of its own.
QString ProblemaComRetorno(const QString& Problema, const QString& Apelido);
