#pragma once
// The rules of the workstation number chooser (app/KvMaquina): the caption, the
// number made of a letter and a digit, the registration of the number in
// maquinarede and the preparation of the workstation's tables. No widgets.
#include <QString>
#include <QStringList>
#include <functional>

// " Definir número da máquina.  [ Atualmente = a0 ]", or the text of no number.
QString TituloEscolherMaquina(const QString& NumeroAtual);
// The letters "a" to "z" and the digits "0" to "9" of the two combos.
QStringList LetrasMaquina();
QStringList NumerosMaquina();
// The 49 shared tables whose rows without a workstation get the new number.
QStringList TabelasCarimbadas();

// What assigning a number came to.
enum class ResultadoMaquina {
  FaltaLetra,   // no letter chosen: told, nothing changed
  FaltaNumero,  // no digit chosen: told, nothing changed
  EmUso,        // another machine holds the number: told, nothing changed
  Falhou,       // the number could not be registered: told, nothing changed
  Definido,     // NumeroMaquina holds the new number and the tables are ready
};
// The grid's rows: "maquina|dd/mm/yyyy|operador|recno|numeroserie", newest first
// (the table is created when missing).
QStringList MaquinasAtivadas();
// Checks and registers Letra + Digito (the letter lower-cased) for this machine
// (IdentificacaoMicro), tells the user what is wrong, and on success makes it the
// workstation number: stored in maq and the settings row, the workstation's tables
// named and made, the shared tables stamped. Aviso shows a progress notice (an
// empty text hides it). SoNestaExecucao (a second program that found its number
// held by another) makes it the number of this run only: maq, which the next
// start reads, keeps the number the program folder is known by.
ResultadoMaquina AtribuiNumeroMaquina(const QString& Letra, const QString& Digito,
                                      const std::function<void(const QString&)>& Aviso, bool SoNestaExecucao = false);
// Asks and deletes the history row Recno of the machine Maquina; true when deleted.
bool ExcluiMaquinaAtivada(const QString& Maquina, const QString& Recno);
