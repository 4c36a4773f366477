#pragma once
// Deleting in the organizer: a progress entry (by its owner's activity creator or
// responsible while it is open, or by the right orvantaexcluir), and a whole
// activity (right orvantaexcluir, only while it has no progress entry).
#include <QString>

class TZConnection;

// The entry grid's "Excluir" is enabled.
bool PodeExcluirEntrada(bool DireitoExcluir, bool EntradaAberta, const QString& Apelido, const QString& Responsavel,
                        const QString& Criador);
QString PerguntaExcluirEntrada(const QString& Apelido, const QString& Dono);
// Who deletes an entry, of which activity, and whose entry it is.
struct ExclusaoEntrada {
  bool DireitoExcluir = false;  // orvantaexcluir
  QString Apelido, Numero, Dono;
};
// Deletes one entry of the view's progress table by its key. Without the right
// only while it is open and of an activity whose responsible or creator is the
// user, both read again on the locked rows: else the message naming what
// another workstation did meanwhile, and nothing deleted; empty when deleted.
QString ExcluiEntrada(TZConnection* Rede, const QString& TabelaAndamento, int Recno, const ExclusaoEntrada& E);

// What stops deleting the chosen activity; empty text when it may be asked.
struct RecusaExclusao {
  QString Texto;
  bool NaGrade = false;  // the focus goes to the entry grid, else to the tree
};
RecusaExclusao ChecaExclusaoAtividade(TZConnection* Rede, const QString& TabelaAndamento, const QString& Numero,
                                      const QString& Apelido);
QString PerguntaExcluirAtividade(const QString& Apelido, const QString& Numero, const QString& Cliente);
// Deletes the activity row by its key, only while it still has no entry; false
// when an entry came meanwhile.
bool ExcluiAtividade(TZConnection* Rede, const QString& TabelaAtividade, const QString& TabelaAndamento, int Recno);
// What the user is told when ExcluiAtividade deleted nothing: the entry that
// came meanwhile, else the activity archived or deleted at another workstation.
RecusaExclusao RecusaAposExcluirAtividade(TZConnection* Rede, const QString& TabelaAndamento, const QString& Numero,
                                          const QString& Apelido);
