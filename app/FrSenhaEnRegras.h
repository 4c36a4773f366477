#pragma once
// The rules of the login frame (app/FrSenhaEn.h): the captions, the first-password
// mode, the check of a name and password, the creation of the first user, the
// loading of the logged user and his rights, the change of one's own password and
// of the reply e-mail address. No widgets: the frame passes the typed texts in and
// shows what comes back.
//
// Passwords are kept as the verifier of common/core (GeraVerificadorSenha); a
// password stored in the older transform is accepted once and stored again as a
// verifier. The network setting configgeral.SenhaMestre may hold a master
// password that opens any existing user's account, kept only as a verifier
// (GeraVerificadorSenha): unset or empty opens nothing, and a stored value that is
// not a verifier is never compared as typed text; each use is logged. The first
// user is created only when the users were read and none has a password, and
// never under a name already registered; workstations showing the first
// password at once make one first user between them, and one whose rights could
// not be written is not kept.
#include <QString>

#include "app/core/MarcaExecucao.h"
#include <QStringList>
#include <functional>

// Where a refusal sends the focus.
enum class CampoLogin { Nenhum, Usuario, Senha, SenhaAntiga, SenhaNova, Email };

// A refusal (empty Texto: accepted), with the message's title and kind.
struct RecusaLogin {
  QString Texto;
  QString Titulo;
  QString Tipo;
  CampoLogin Foco = CampoLogin::Nenhum;
  bool Aceito() const { return Texto.isEmpty(); }
};

// " Acesso ao " + module + " - " + edition (+ " - " + version with ComVersao),
// names with capital initials; "Brisvel" stands for the module "DURUDUD".
QString TituloAcesso(bool ComVersao);

// What a fresh login frame needs, read when it is prepared.
struct PreparoLogin {
  bool PrimeiraSenha = false;  // no user but a model has a password yet
  QStringList Usuarios;        // users with a password who are not dismissed
  QString ServidorLoginRede;   // configgeral.EnderecoServidorLoginRede
};
// Ends the previous user's session (activity cleared, marker deleted, exit logged,
// user values cleared) and reads what the frame shows.
PreparoLogin PreparaLogin();

// Checks the name and password typed (the name upper case). Usuarios is the
// frame's list of users. On an installation where no user has a password the
// first name and password create the supervisor with every right. JaVerificada
// is the automatic login of a configured user, whose password the program read
// itself. On success IdVendedor and Primeira tell who and whether it was the
// first user.
struct EntradaLogin {
  RecusaLogin Recusa;
  QString IdVendedor;
  bool Primeira = false;
};
EntradaLogin VerificaEntrada(const QString& Nome, const QString& Senha, const QStringList& Usuarios,
                             bool JaVerificada = false);

// Loads the user who passed VerificaEntrada: the logged user's values, his rights
// rows (migrated, refreshed against the catalogue) and rights list, the settings,
// the run marker (telling an abnormal end of the previous run), the login record
// and the log. Etapa is told each stage's text; Progresso (done, total) the rows
// of the rights list.
// Proverbios shows the message panel after the settings are loaded, when
// MostraProverbios says so.
void CarregaUsuarioLogado(const QString& Nome, bool Primeira, const std::function<void(const QString&)>& Etapa = {},
                          const std::function<void(int, int)>& Progresso = {},
                          const std::function<void()>& Proverbios = {});
// Builds again what the login built from the database (the settings, the
// workstation's company, the companies the user sees and their filter), for the
// logged user: after a restore changed the data under it.
void RecarregaEstadoDoLogin();
// Whether the login shows a message of the table biblia: the logged user holds
// the right "biblia", the module is neither "CALIMO" nor "VOX" and the table
// has rows.
bool MostraProverbios();

// The change of one's own password (empty NovaSenha and Repetida: nothing stored).
RecusaLogin AlteraSenha(const QString& Apelido, const QString& Antiga, const QString& Nova, const QString& Repetida);
// The reply e-mail address of a user, after his password.
RecusaLogin GravaEmailAssinatura(const QString& Apelido, const QString& Senha, const QString& Email);
// The stored reply address when the password matches; a refusal otherwise.
RecusaLogin LeEmailAssinatura(const QString& Apelido, const QString& Senha, QString& Email);
// The users with a password (for the e-mail panel), upper case.
QStringList UsuariosComSenha();

// The automatic login of the module "CALIMO": the configured user of this
// workstation (configgrl.calimologin); a refusal when none is configured or he has
// no password.
RecusaLogin UsuarioEntradaAutomatica(QString& Nome);
