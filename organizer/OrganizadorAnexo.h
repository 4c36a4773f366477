#pragma once
// The rules of an activity's attachments on the shop's file server, without
// widgets: the name an attachment is stored under, the folder a fetched one goes
// to, who may remove one, and the check of the FTP settings.
#include <QString>

// "AT" + the digits of the activity number + the attachment row's own key (the
// row is inserted first, so two attachments never share a name).
QString NomeAnexoAtividade(const QString& NumeroAtividade, int RecnoAnexo);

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
