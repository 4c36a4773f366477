#pragma once
// The messenger's user window without widgets: presence, the list of users with
// their pictures, the first unread message's sender and the picture rule.
#include <QDateTime>
#include <QList>
#include <QSize>
#include <QString>

class TZConnection;

// Positions of the fixed pictures of the user list.
constexpr int FotoQuastroHomem = 1;
constexpr int FotoQuastroOffLine = 2;
constexpr int FotoQuastroMensagem = 3;
constexpr int FotoQuastroOutros = 5;
constexpr int FotosQuastroFixas = 6;

// Puts off line (null) every user whose last heartbeat lies more than 60.48
// seconds before Agora. A failure is written to the activity log, not shown.
void ApagaPresencaVencida(TZConnection* Rede, const QDateTime& Agora);
// The cut-off of presence for the server time Agora.
QDateTime CortePresencaQuastro(const QDateTime& Agora);

// The picture of a user: -1 for the user's own 32 by 32 picture, else the fixed
// picture for men ("M") or for everybody else. Tamanho is that of the stored
// picture, invalid when there is none or it does not decode.
int FotoPadraoQuastro(const QSize& Tamanho, const QString& Sexo);

// One user of the list, in displayed form, with its picture's position.
struct UsuarioQuastro {
  QString Nome;
  bool OnLine = false;
  int Foto = FotoQuastroOffLine;
};
// Every user but Usuario: on line first by most recent activity, then off line by
// name; the picture is IdFoto22 on line and the off-line icon otherwise.
QList<UsuarioQuastro> ListaUsuariosQuastro(TZConnection* Leitura, const QString& Usuario);

// The sender of one unread message to Usuario (the first the server returns),
// empty when there is none.
QString RemetenteNaoLido(TZConnection* Leitura, const QString& Usuario);

// Two partners' names are the same conversation: lower case, apostrophes removed.
bool MesmoParceiroQuastro(const QString& A, const QString& B);
