#pragma once
// The rules of an activity's attachments on the shop's file server, without
// widgets: the name an attachment is stored under, the folder a fetched one goes
// to, who may remove one, and the check of the FTP settings.
#include <QString>

// "AT" + the digits of the activity number, "_" and the attachment row's own key
// (the row is inserted first), "H" instead of "_" for a row of the archived
// activities' table: every attachment on the server has a name of its own, the
// key never running into the digits of another activity's number
// ("AT-00000012/a1" with 25 and "AT-00000012/12" with 5), nor an archived
// activity's row into an open one's of the same key.
QString NomeAnexoAtividade(const QString& NumeroAtividade, int RecnoAnexo, bool Arquivada = false);

// The folder (under the program folder) a fetched attachment is unpacked into:
// "\orvanta\anexo\recebido\" + customer without accents + "_" + number without
// "/" + "_" + the sender, lower case as the folder is created.
QString PastaRecebidoAnexo(const QString& Cliente, const QString& NumeroAtividade, const QString& Remetente);

// The refusal of a removal, empty when the user is the attachment's sender or the
// activity's creator (names compared upper case, without apostrophes).
QString RecusaRemocaoAnexo(const QString& Apelido, const QString& Remetente, const QString& Criador);

// The message when any of the four FTP settings is empty; empty when complete.
QString RecusaFtpAnexo(const QString& Apelido, const QString& Endereco, const QString& Pasta, const QString& Usuario,
                       const QString& Senha);

// ---- The attachment rows and their transfers (the transfer itself is handed in
// by the page, so the rules run without the transfer window).
#include <QList>
#include <functional>

class TZConnection;

// The program folder's places of the attachments ("\" names under it).
QString PastaAnexos();        // "\orvanta\anexo\", kept in arquivocaminho
QString PastaEnvioAnexos();   // "\orvanta\anexo\enviado\", the copy and zip before sending

// One row of atendclianexo (or concluidanexo in the archived view).
struct AnexoAtividade {
  int Recno = 0;
  QString Usuario;     // atendente, the sender
  QString Atualizado;  // dd/mm/yyyy hh:mm:ss
  QString Nome;        // arquivotipo, the stored name
  QString Caminho;     // arquivocaminho
  QString Obs;
};
// The activity's attachments in the order they were sent. Tabela is one of the
// two attachment tables of the views.
QList<AnexoAtividade> AnexosDaAtividade(TZConnection* Rede, const QString& Tabela, int RecnoAtividade);

// Sends Pasta + Zip to the remote folder; true when the server has it.
using EnviaZipAnexo = std::function<bool(const QString& Pasta, const QString& Zip)>;
struct EnvioAnexo {
  int Recno = 0;    // the new row; 0 when nothing was recorded
  QString Nome;     // its stored name
  QString Erro;     // why nothing was recorded (the transfer may have told its own too)
};
// Removes Zip from the remote folder; true when it is gone.
using RemoveZipAnexo = std::function<bool(const QString& Zip)>;
// A chosen file sent as a new attachment: the row is inserted first, in a
// transaction of its own, and its Recno names the file; the file is copied and
// zipped in the send folder (created when missing) and sent with no transaction
// open; the row takes the stored name once the send succeeded. A refused send
// deletes the row again; a name that cannot be written removes the file from the
// server (Remove) and the row, so no row is left without its file nor a file
// without its row. An activity no longer in the view's table (archived or
// deleted at another workstation) takes no row, and one archived while the file
// travelled has its file removed again; either is told in Erro.
EnvioAnexo EnviaAnexoAtividade(TZConnection* Rede, const QString& Tabela, int RecnoAtividade,
                               const QString& NumeroAtividade, const QString& Arquivo, const QString& Usuario,
                               const EnviaZipAnexo& Envia, const RemoveZipAnexo& Remove = {});

// A fetched zip unpacked into its folder when it holds only the stored name's
// file (the stored name + one extension, no folder); the path of the file
// unpacked, or empty with the reason in Erro (nothing is written then).
QString DesempacotaAnexo(const QString& Zip, const QString& Pasta, const QString& Nome, QString* Erro);

// What the server said of a removal.
enum class RemocaoAnexo { Removido, Ausente, Falhou };
// Removes the attachment's zip (under the name its row holds now) from the server
// and, when it was removed or was already gone, its row, the row held meanwhile; a
// row still without a name asks the server nothing. True when the row was deleted.
// A row no longer in the table (its activity archived, or the attachment removed,
// at another workstation) keeps the file and is told in Erro.
bool RemoveAnexoAtividade(TZConnection* Rede, const QString& Tabela, const AnexoAtividade& Anexo,
                          const std::function<RemocaoAnexo(const QString& Zip)>& Remove, QString* Erro = nullptr);

// The name the attachment's row holds now (one listed while its file travelled
// took its name since); the name listed when the row is gone (its activity
// archived, the file kept for the history's row); empty while still unnamed.
// Guardada tells whether the row is still there.
QString NomeGuardadoAnexo(TZConnection* Rede, const QString& Tabela, const AnexoAtividade& Anexo,
                          bool* Guardada = nullptr);

// The note of an attachment written to its row; false, nothing written, when the
// row is gone (archived with its activity, or removed, at another workstation).
bool GravaObsAnexo(TZConnection* Rede, const QString& Tabela, int Recno, const QString& Obs);
