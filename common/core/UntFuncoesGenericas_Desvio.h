#pragma once
// A worker thread shows no window and writes nothing on the program's connection:
// it diverts, for itself only, the activity log lines (GravaLog) and every
// message, notice, alert and progress step of UntFuncoesGenericas_Mensagem.h and
// UntFuncoesGenericas_Progresso.h to its hook (operation, detail), which hands
// them to the main thread. On a diverted thread a question answers "NAO".
#include <QString>
#include <functional>

using DesvioMensagens = std::function<void(const QString& Operacao, const QString& Detalhe)>;
// Sets the calling thread's diversion; an empty hook ends it.
void DefineDesvioMensagensThread(DesvioMensagens Desvio);
// The calling thread's diversion (null when it shows and logs as usual).
const DesvioMensagens* DesvioMensagensThread();
