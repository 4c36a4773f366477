#pragma once
// Whether the logged user holds a right and whether an option of this workstation
// or of the network is on; the dollar rate of a day.
#include <QString>
#include <QStringList>

class TZConnection;
struct SessaoCaixa;

// The logged user's granted right keys, lower case: given by the login
// (DefineDireitosDoLogado, app/FrSenhaEnRegras.cpp), emptied when he leaves, and
// only read by everyone else.
const QStringList& DireitosDoLogado();
void DefineDireitosDoLogado(const QStringList& Direitos);

// True when the key, lower-cased, is one of the logged user's rights
// (DireitosDoLogado). When it is not and Mostra is set, the refusal is
// shown first (without ending the caller's operation).
bool TemDireito(const QString& Chave, bool Mostra = false);
// The same for the user of a till's session (the rights it loaded).
bool TemDireito(const SessaoCaixa& Sessao, const QString& Chave, bool Mostra = false);
// True when the key, lower-cased, is one of this workstation's options that are on
// (Variaveis->ListaConfigLocal).
bool ConfigLocalAtiva(const QString& Chave);
// Reads the database at every call: with a company, true when that company's column
// named Chave in empresa holds exactly "T"; without, true when the row of cfblob
// named Chave has status exactly "T". A missing row or column reads as off.
// Conexao: where the option is read (the shared connection when null).
bool ConfigRedeAtiva(const QString& Chave, const QString& Empresa = QString(), TZConnection* Conexao = nullptr);
// The dollar rate of a date (dd/mm/yyyy) from table dolar: 1 when the network option
// converterdolar is on, when the date has no row or its value is not above 0 (with
// Mostra "S" those two cases are told).
double ValorDolarDia(const QString& Data, const QString& Mostra);

// The program-wide marks (Variaveis->CbMarca): record keys the user ticked in a grid.
// Index of the text among the marks, -1 when absent.
int PosicaoMarca(const QString& Texto);
// Appends the text (duplicates allowed); true.
bool AdicionaMarca(const QString& Texto);
// "e" clears every mark; any other text is removed once when present; true.
bool RemoveMarca(const QString& Texto);
