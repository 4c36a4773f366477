#pragma once
// A user's rights as rows of vensenblob (one row per user and key, status "T"
// granted), kept in step with the program's rights catalogue (CatalogoSenhaBase),
// and a user's list of granted keys (the login's DireitosDoLogado) read from them.
// Each routine works on the shared database Rede its caller gives, for the user it
// names.
#include <QString>
#include <QStringList>
#include <functional>

#include "db/GenericoDb.h"

class VezTravaRede;

// Runs Corpo holding the network lock of the user's rows of Tabela (every write
// of a user's rights goes through it); false when the turn was not had or was
// lost, the user told why, NaoFeito opening the message.
// Externa: the turn of the work that calls it holding a network lock of its own
// (the first user's creation), kept alive while this one is waited for and held.
bool ComDireitosDoUsuario(TZConnection* Rede, const QString& Tabela, const QString& Id, const QString& NaoFeito,
                          const std::function<void(VezTravaRede&)>& Corpo, VezTravaRede* Externa = nullptr);

// Inside a posting that writes a user's rights: the user of that id still
// stored, his row locked to the posting's end (his deletion at another
// workstation waits for it, or has already taken his rows with him).
bool UsuarioDosDireitosTravado(TZConnection* Rede, const QString& Id);
// What is told when the work NaoFeito names ("Os direitos do usuário não foram
// alterados") was not done because another workstation deleted the user.
QString TextoUsuarioExcluido(const QString& NaoFeito);
void AvisaUsuarioExcluido(const QString& NaoFeito);

// One right line of the catalogue: the fields as SeparaLinhaOpcao finds them, the
// status being the default, the letter after the first "#" ("F" when the line has
// none, or any letter but "T").
OpcaoCatalogo SeparaLinhaDireito(const QString& Linha);

// Gives the user of the nickname every catalogue right he has no row for, each
// with Status ("T" or "F"); rows already there keep theirs. A key that stands
// twice in the catalogue gets one row. The statements are also written to the
// program folder's "\txt\script.txt". The progress window tells
// "Ativando primeiro acesso". One workstation writes a user's rows at a time (a
// network lock); false when it could not have its turn, the user told why.
bool AtivaPrimeiroAcesso(TZConnection* Rede, const QString& Apelido, const QString& Status);
// The same for the user of that id: the register acts on the person on screen,
// whose login may be empty or not yet unique.
bool AtivaPrimeiroAcessoId(TZConnection* Rede, const QString& IdVendedor, const QString& Status);
// A user made with his rights, as one posting under his rights' lock: Cria writes
// his row inside the posting, then every catalogue right is given to him with
// Status. Nothing of him is kept unless all of it was written, so nothing is left
// to undo. False when not done: Recusa then holds the message of the
// ERecusaLancamento that Cria threw (his name taken meanwhile), or stays empty
// when the rights were not written (the user told why). A posting whose answer
// was lost after the server committed it is done when his row is there. Externa
// as above.
bool CriaUsuarioComDireitos(TZConnection* Rede, const QString& IdVendedor, const QString& Status,
                            const std::function<void()>& Cria, QString& Recusa, VezTravaRede* Externa = nullptr);
// The user's rows made anew: all deleted, then every catalogue right with Status,
// as one posting under the same lock; when the turn is not had or the posting
// fails the old rows stay (false, the user told why).
bool RecriaDireitosUsuario(TZConnection* Rede, const QString& IdVendedor, const QString& Status);

// Brings the user's rows of Tabela ("vensenblob", or "revsenblob" for resellers)
// into line with the catalogue: every row of a catalogue key takes the line's
// levels, handheld mark and the catalogue date and keeps its status; a key the
// user lacks gets a row with the line's default; rows whose key left the
// catalogue (and second rows of a key) are deleted; id_cfblob is renumbered.
// Progresso, when given, is told (done, total) as the lines go by. Under the same
// lock; false when not done (the user told why).
bool MontaDireitosUsuario(TZConnection* Rede, const QString& IdVendedor,
                          const QString& Tabela = QStringLiteral("vensenblob"),
                          const std::function<void(int, int)>& Progresso = {});

// True when the user has a row dated before the catalogue date or without a date.
bool DireitosDesatualizados(TZConnection* Rede, const QString& IdVendedor);
// The user's granted keys, lower case, in the order of the rows.
QStringList DireitosConcedidos(TZConnection* Rede, const QString& IdVendedor);
