#pragma once
// A function that runs before any statement reaches the server through a
// connection (and before a value is escaped on a link), on whichever thread sends
// it. The table creator finishes there a table it is still putting together, so
// that no statement ever finds it missing. One function at a time; nullptr
// removes it.
using TZAntesDoComando = void (*)();
void DefineAntesDoComando(TZAntesDoComando Funcao);
