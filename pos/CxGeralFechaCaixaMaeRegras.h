#pragma once
// The rules of the mother till (the "Caixa Mãe" mode of the till-closing
// screen, pos/gui/CxGeralFechaCaixaSupervisor) without widgets: the operator
// closings of a period consolidated into one mother row per company and shift
// start (apuradomae, with its forms in apuradomaedet; it ends with the latest
// of its closings) and one "TOTAL" row per start with the forms of every
// company.
//
// A run rebuilds the unsupervised mother rows and every "TOTAL" row of the
// starts it covers from zero, so running it again gives the same rows; a
// supervised mother row is left as it is.
#include <QString>
#include <functional>

class TZConnection;
struct SessaoPrograma;

// Builds the mother till of the closings whose span lies between Inicio and
// Fim (dd/mm/yyyy hh:mm) in one posting on Rede (the screen's shared
// connection); Abertura is the working date-time. Progresso gets the position
// and the count of each pass.
void MontaCaixaMae(TZConnection* Rede, const QString& Inicio, const QString& Fim, const QString& Abertura,
                   const std::function<void(int Posicao, int Maximo)>& Progresso = {});
// The statement of the mother rows of the period, newest first.
QString SqlCaixaMae(const QString& Inicio, const QString& Fim);
QString SqlFormasMae(const QString& Empresa, const QString& InicioTurno);

// Supervises a mother row, read again under its lock: the recno of its first
// form without a counted value (nothing changed), or empty when it was
// supervised. With Recusa, a row another workstation supervised or built anew
// since it was read is left as it is and Recusa says why (empty otherwise),
// addressed to the session's user. On the session's shared connection.
QString SupervisionaMae(const SessaoPrograma& Sessao, const QString& Recno, const QString& DataHora,
                        const QString& Supervisor, QString* Recusa = nullptr);
// Why the mother row Recno, as stored now, no longer takes the values typed
// into it (supervised, or built anew by another workstation): empty when it does.
// Inside a posting its read holds the row until the posting ends.
QString RecusaGravacaoMae(const SessaoPrograma& Sessao, const QString& Recno);
// The same for a mother row's form, the mother row found by the form's company
// and period start (its datahora).
QString RecusaGravacaoFormaMae(const SessaoPrograma& Sessao, const QString& Empresa, const QString& InicioTurno);
// The notices, addressed to the user.
QString TextoFormasAConferir(const QString& Apelido);
QString TextoMaeFechada(const QString& Apelido);
QString TextoMaeRefeita(const QString& Apelido);
