#pragma once
// Whether the user of a session holds a right and whether an option of the network
// is on; the dollar rate of a day. The program's own forms, which read the logged
// user's rights and options for a screen, are common/gui/DireitosDoPrograma.h.
#include <QString>
#include <QStringList>

class TZConnection;
struct SessaoCaixa;
struct SessaoPrograma;

// The logged user's granted right keys, lower case: given by the login
// (DefineDireitosDoLogado, app/FrSenhaEnRegras.cpp), emptied when he leaves, and
// only read by everyone else.
const QStringList& DireitosDoLogado();
void DefineDireitosDoLogado(const QStringList& Direitos);

// True when the key, lower-cased, is one of the rights of the session's user.
// When it is not and Mostra is set, the refusal, naming that user, is shown first
// (without ending the caller's operation).
bool TemDireito(const SessaoPrograma& Sessao, const QString& Chave, bool Mostra = false);
// The same for the user of a till's session (the rights it loaded).
bool TemDireito(const SessaoCaixa& Sessao, const QString& Chave, bool Mostra = false);
// Reads the database at every call, on Conexao (off when none is given): with a
// company, true when that company's column named Chave in empresa holds exactly
// "T"; without, true when the row of cfblob named Chave has status exactly "T". A
// missing row or column reads as off.
bool ConfigRedeAtiva(const QString& Chave, const QString& Empresa, TZConnection* Conexao);
// The dollar rate of a date (dd/mm/yyyy) from table dolar on Rede: 1 when the
// network option converterdolar is on, when the date has no row or its value is
// not above 0 (with Mostra "S" those two cases are told, naming Apelido).
double ValorDolarDia(TZConnection* Rede, const QString& Apelido, const QString& Data, const QString& Mostra);
