#pragma once
// The connection data module: every MySQL connection of the program and the
// routine that points them at the right server, database and login from the two
// files of the program folder.
//
// Files of the program folder:
// - "kelvor.ini", the server-address file. Its first line says where the shop
//   database lives:
//     "LOCAL IP"                                   this machine alone
//     "SERVIDOR IP"                                this machine serves the network
//     "REDE IPSERVIDOR=<ip>  IPLOCAL=<this ip>"    a workstation of the server <ip>
//     any other text                               the server's address
//   The server's address may end in ":<port>" when its server does not listen on
//   3306. A line "PORTA=<port>", anywhere in the file, gives the port of this
//   machine's own server (3306 without it); a file that holds only such lines
//   names no server yet, and the first start asks where the database is. The connections to this machine go over TCP to
//   127.0.0.1 at that port: this machine's server is the program's own instance
//   (db/KvServidorLocal.h), whose socket lives in the program folder.
//   Writers of the file keep the lines after the first.
// - "kvsql.ini", the credentials file: "senha:<password>" and "usuario:<user>" on
//   two lines (or a bare first line holding only the password). The values are
//   written with ProtegeTexto under the key file "kvsql.chave" of the program folder;
//   older files with scrambled or bare values are still read.
#include <QString>
#include <QStringList>

#include "platform/KvBancoConexao.h"

// The workstation whose settings tables the connection module makes, as its
// caller holds it and read when each step runs: the workstation's number (an
// empty one names the tables "...a0") and the workstation option catalogue an
// empty option table is filled from.
struct EstacaoDaConfiguracao {
  const QString& Numero;
  const QStringList& OpcoesEstacao;
};

class TKvDb {
public:
  // The first module created becomes the program's (KvDb); it leaves that place
  // when destroyed.
  TKvDb();
  ~TKvDb();
  TKvDb(const TKvDb&) = delete;
  TKvDb& operator=(const TKvDb&) = delete;

  TZConnection Halvani{QStringLiteral("Halvani")};          // cloud database (table creator, cloud mode)
  TZConnection zCriar{QStringLiteral("zCriar")};            // connection of the table creator
  TZConnection zComparador{QStringLiteral("zComparador")};  // the table creator's second connection
  TZConnection zReplicacao{QStringLiteral("zReplicacao")};
  TZConnection ArqCaptura{QStringLiteral("ArqCaptura")};          // capture database of the branch exchange
  TZConnection ConexaoQuastro{QStringLiteral("ConexaoQuastro")};  // assistant and messenger
  TZConnection Tmp{QStringLiteral("Tmp")};                        // this machine's work database
  TZConnection SoNuvem{QStringLiteral("SoNuvem")};
  TZConnection SoLocal{QStringLiteral("SoLocal")};
  TZConnection Local{QStringLiteral("Local")};  // this machine's local database
  TZConnection Rede{QStringLiteral("Rede")};    // the shared shop database
  TZConnection Google{QStringLiteral("Google")};
  TZConnection Cliente{QStringLiteral("Cliente")};
  TZConnection Net{QStringLiteral("Net")};

  // Reads the two files, sets the network role (FuncaoRede, IpDoServidor) and the
  // logins (UsuarioLocal, SenhaLocal, UsuarioRede, SenhaRede), and points the
  // connections. On a workstation it connects Rede and, when that fails, shows
  // "Erro de Acesso a Rede (02K)!!!" and ends the program (FecharModulo). A value
  // of kvsql.ini that does not decrypt counts as empty after the message "Arquivo
  // de credenciais danificado" naming it; its log row is written when Rede connects.
  void CarregaSenha();
  // The connections to this machine's server as root (and SenhaLocal, when the
  // local login is root) take root's password of the install (db/KvServidorLocal.h),
  // when it has one: after CarregaSenha and after the server is laid out anew.
  void AplicaSenhaRootLocal();
  // After-connect handler of Rede and Net: the server's clock becomes the
  // program's current date and time; Rede's first link puts the connections in the
  // shop's zone.
  void RedeAfterConnect(TZConnection* Sender);
  // Puts every connection of the module in the shop's zone (db/FusoDaLoja.h) for the
  // workstation's company: run when the company is set (DefineEmpresaLogada) and when
  // Rede connects. A connection that copies Rede's address takes its zone too.
  void AjustaFusoHorario();
  // Deletes the running module's marker file ("<NomeModulo>.txt" in the program
  // folder) and ends the program at once (the timers stop through the program's
  // end hooks).
  [[noreturn]] void FecharModulo();
  // The logged user every connection of the module works for (TZConnection's
  // Operador): the login gives his nickname, and an empty one when he leaves.
  void DefineOperador(const QString& Apelido);
  // Disconnects the connections (run by the destructor).
  void DataModuleDestroy();
  // Sets the host (and port) of Rede to the server address.
  void CargaHostTramul();

  // This workstation's settings tables (db/KvConnect_Configuracao.cpp), made on
  // this module's connections for the workstation the caller describes.
  // Creates or upgrades configversao on Conexao (Rede or Local) and gives an empty
  // one its first row.
  void CriaConfigVersao(TZConnection* Conexao);
  // Creates, upgrades or carries over (from the older configgrl and cfgrlblob
  // without the machine number) TabelaConfigMaquina and TabelaOpcoesMaquina.
  void CriaConfigMaq(const EstacaoDaConfiguracao& Estacao);
  // Creates or upgrades TabelaOpcoesMaquina and fills it when it is empty: from
  // the older options text of the settings row when one is stored, else from the
  // workstation option catalogue.
  void CriaMaqCfGrlBlob(const EstacaoDaConfiguracao& Estacao);
  // Gives an empty TabelaConfigMaquina its default row and repairs a few columns
  // (the row's workstation number is Numero).
  void EfetivaCriacaoConfigLocal(const QString& Numero);

  // Port of this machine's own server from the "PORTA=" line (0 when not given).
  int PortaLocal() const { return portaLocal_; }
  // The port this machine's own server listens on: PortaLocal(), else 3306.
  int PortaServidorLocal() const { return portaLocal_ > 0 ? portaLocal_ : 3306; }
  // Points a connection at this machine's own server (host and port only).
  void ApontaServidorLocal(TZConnection& c) const;

private:
  void apontaLocal(TZConnection& c, const QString& banco, const QString& usuario, const QString& senha);
  // A credentials file whose values do not decrypt: the message naming them, and
  // its log row, written when Rede of the program's module is connected.
  void avisaCredenciaisDanificadas(bool senhaOk, bool usuarioOk);
  void registraCredenciaisDanificadas();
  QString avisoCredenciais_;
  int portaLocal_ = 0;
  bool atualizandoRelogio_ = false;
  bool fusoAjustado_ = false;  // the zone was read from the company's register
};

// The program's connection module (null before it is created).
extern TKvDb* KvDb;

// The connection of the program's module, as the units that use it often write it
// (`using kvrede::rede;` inside the unit's unnamed namespace); null before the
// module exists.
namespace kvrede {
inline TZConnection* rede() { return KvDb ? &KvDb->Rede : nullptr; }
// The program's connection module itself, read at the call (null before it exists).
inline TKvDb* modulo() { return KvDb; }
}  // namespace kvrede

namespace kv::sql {
// The program's connection module, for a routine that works on it; raises EKvErro
// ("O módulo de conexões não foi criado.") when it was not created.
TKvDb& modulo();
}  // namespace kv::sql

// The key file under which the credentials file's values are protected
// ("kvsql.chave" in the program folder); the writer of kvsql.ini uses it too.
QString ArquivoChaveCredenciais();
