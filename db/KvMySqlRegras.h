#pragma once
// Rules of the database location dialog (TConfiguracaoMySql, db/gui/KvMySql.h):
// where the shop's database lives (this machine alone, this machine as the
// network's server, or another machine by its address), written to the first
// line of kelvor.ini, and the MySQL login written to kvsql.ini. The formats are
// the ones TKvDb::CarregaSenha reads (db/KvConnect.h); the login and password are
// protected with ProtegeTexto under the installation's key file.
//
// Plain values in and out; the dialog shows what they say.
#include <QString>

class TKvDb;

// What the dialog shows.
struct EstadoConfigMySql {
  enum class Foco { Nenhum, EsteMicroServidor, IpServidor };
  QString nomeMicro;              // this machine's host name
  QString ipLocal;                // this machine's address
  bool usaRede = false;           // "Você está Instalando o Sistema em Rede ?"
  bool esteMicroServidor = true;  // "Este micro será o Servidor ?"
  bool mostraEsteMicroServidor = false;
  bool mostraEnderecoIp = false;  // "Qual o Endereço IP do Servidor ?"
  Foco foco = Foco::Nenhum;
};

// The dialog's start: this machine's name and address (PegaNomeMaquina), the
// answers read back from kelvor.ini, and the server address (IpDoServidor) and
// role (FuncaoRede) they give. *ArquivoExiste tells whether kelvor.ini is there
// and names the server (a file with only a "PORTA=" line does not).
EstadoConfigMySql PreparaConfigMySql(bool* ArquivoExiste);
// Whether the dialog is shown: always in mode "EDICAO" and while kelvor.ini
// names no server; otherwise ConectaConfigMySql runs instead.
bool MostraConfigMySql(const QString& Modo, bool ArquivoExiste);
// Reads the connection files (TKvDb::CarregaSenha) and tests the shop's server
// (AtivaSqlRede).
void ConectaConfigMySql(const QString& Apelido);

// The answers changed. "Não" in UsaRede also sets "Não" in EsteMicroServidor and
// clears the server address; "Sim" shows EsteMicroServidor (and the address when
// that reads "Não"). "Não" in EsteMicroServidor asks for the address; "Sim"
// hides it and clears the server address.
EstadoConfigMySql UsaRedeMudou(EstadoConfigMySql Estado, bool Sim);
EstadoConfigMySql EsteMicroServidorMudou(EstadoConfigMySql Estado, bool Sim);

// The first line of kelvor.ini for the answers: "LOCAL IP", "SERVIDOR IP" +
// address, or "REDE IPSERVIDOR=" + address + "  IPLOCAL=" + this machine's address.
QString LinhaConfigMySql(bool UsaRede, bool EsteMicroServidor, const QString& Endereco, const QString& IpLocal);
// Rewrites kelvor.ini with that first line, keeping the other lines (the local
// server's port, the settings): a file whose first line names no server gets
// the line in front of them. False, with the reason in *Erro, when it cannot be written.
bool GravaLinhaServidor(const QString& Linha, QString* Erro);
// Writes kvsql.ini: "senha:" and "usuario:" with the values protected.
bool GravaCredenciais(const QString& Login, const QString& Senha, QString* Erro);

// The answers of the dialog when "Gravar" is pressed.
struct DadosConfigMySql {
  bool usaRede = false;
  bool esteMicroServidor = true;
  bool ipServidorVisivel = false;
  QString ipServidor;  // the text of the address field
  QString ipLocal;
  QString login;
  QString senha;
};
// What the dialog does after "Gravar".
enum class DesfechoConfigMySql { Fechar, FocaIpServidor, FocaLogin, FocaSenha };
// Saves: checks and tests the address, writes kelvor.ini and, with a login,
// kvsql.ini after the user confirms (granting the login on this machine's server
// when the database lives here, then stopping that server so that it starts again
// with the new settings). Saving a login, or saving while a user is logged in,
// ends the program after telling the user. Apelido is the logged user ("" before
// the login): the notices name him.
DesfechoConfigMySql GravaConfigMySql(const QString& Apelido, const DadosConfigMySql& Dados);

// Lays this machine's server out (the MySQL installation): its data folder
// (moved aside and laid out anew with Forca), the folders of the program's
// databases, and the city, country, bible and tips tables whose table files lie
// in the program folder, for the connection module Modulo (db/KvServidorLocal.h).
// Returns where an old data folder was kept (empty when none was moved).
QString InstalarMySql5(TKvDb* Modulo, bool Forca);
