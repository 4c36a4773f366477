#pragma once
// This machine's MySQL server as the access layer sees it: pointing the
// connections at it and starting it when it does not answer (AtivaSqlClient),
// testing the shop's server with a checklist for the user (AtivaSqlRede), and
// repairing this machine's server (ReinstalaMySql). The server itself, its files
// and its process: db/KvServidorLocal.h.
#include <QString>
#include <functional>

// Points the connections: on a workstation Tmp and Local at this machine's work
// and program databases and Rede at the program database of the shop's server
// (UsuarioRede, "root" when empty, and SenhaRede); on the server or a single
// machine all three at this machine's server with UsuarioLocal and SenhaLocal.
// Then connects Local. When that fails it tells the user ("Atenção (A1) !!!"),
// tries the local login again and root (when Rede has a password), starts this
// machine's server and tries again, telling each failure ("Atenção (A2) !!!" to
// "Atenção (A5) !!!"). A failure it cannot repair ends the calling operation
// silently (EAbort) after the message "Atenção (A4) !!!" or "Atenção (03) !!!".
void AtivaSqlClient(const QString& Apelido);

// Tests the shop's server when IpDoServidor is set: points Rede at it (root when
// Rede has no password), connects and disconnects. When it cannot be reached it
// tells the user ("Atenção (02H) !!!") and offers the checklist of "Erro de Acesso
// a Rede (01) !!!": any answer but "SIM" ends the program; "SIM" opens the
// location dialog ("EDICAO") and then ends the calling operation silently. A
// module whose splash caption holds "FTP" ends at once ("Atenção (02U) !!!").
void AtivaSqlRede(const QString& Apelido);

// The drive of the local MySQL installation. This system has no drives: always
// empty, so PastaMysql keeps the program's.
QString UnidadeExisteMysql();

// Repairs this machine's server: asks its version and, without an answer, starts
// it. When the server ended on its own data, the data folder is moved aside whole
// and laid out anew (the user is told where the old one is kept); when its
// programs are missing the user is told. Then points the connections, opens the
// location dialog ("CRIACAO"; not for modules whose title holds "Relatório" or
// "FTP"), runs AtivaSqlClient and, after a server that did not answer, reloads
// the connection settings and tests the shop's server. Ends connecting Tmp and
// Rede; a failure of Tmp reaches the caller.
void ReinstalaMySql(const QString& Apelido);

// The database location dialog in a mode: "EDICAO" shows it; any other mode
// shows it only while kelvor.ini names no server, and otherwise reads the connection
// files and tests the shop's server. The screens install the dialog
// (InstalaConfiguracaoMySql, db/gui/KvMySql.h); without screens a mode that needs
// the window does nothing.
// Apelido, here and in the routines above, is the user the notices name ("" before
// the login); the dialog passes it on to what it runs.
using AberturaConfiguracaoMySql = std::function<void(const QString& Apelido, const QString& Modo)>;
void DefineAberturaConfiguracaoMySql(AberturaConfiguracaoMySql Abertura);
void AbreConfiguracaoMySql(const QString& Apelido, const QString& Modo);
