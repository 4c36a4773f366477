#pragma once
// The HTML e-mail of the generic routines (EnviaEmailHtml,
// common/UntFuncoesGenericas_Email.h) as the messaging module sends it: the
// account (the one given, else the shop's), the body around the inline pictures
// or the shop's own template, the send through the program's sender, the
// failure alert and the row of table email of every message sent.
#include <QString>
#include <QStringList>

struct PedidoEmailHtml;
struct SessaoPrograma;

// The body for a title and n pictures: the page head, for each picture an image
// of "cid:IMAGEn", the credit line (a link to the program's site) and the end.
QStringList CorpoEmailHtml(const QString& Titulo, int Imagens);
// A text file of the program folder written by this program (UTF-8) or by hand
// (Windows-1252), as lines; empty when it cannot be read.
QStringList LeArquivoHtml(const QString& Arquivo);

// Sends the message in the session given: the shop's account and the row of
// table email on its shared database, its user in the refusal and on the row.
bool EnviaEmailHtmlOrganizador(const SessaoPrograma& Sessao, const PedidoEmailHtml& Pedido);
// Makes it the routine behind EnviaEmailHtml, in the program's session at each send.
void InstalaEmailHtml();
