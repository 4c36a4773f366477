#pragma once
// E-mail and SMS routines of the generic routine unit: the message an e-mail
// sender takes, the shop's e-mail account, the HTML e-mail with its log in table
// email, the SMS queue (table torpedo), and the openers of the e-mail composer
// and of the SMS window.
//
// The sender, the HTML e-mail and the two windows belong to the messaging
// module, a layer above: it installs them (Define...), so that every screen and
// routine reaches them from here.
#include <QString>
#include <QStringList>
#include <functional>

class TZConnection;
struct SessaoPrograma;

// ---- The sender

// One e-mail as the sender takes it. Seguranca: 0 none, 1 implicit TLS, 2
// STARTTLS. Para and Copia may hold several addresses separated by "," or ";".
// Imagens go inline: the HTML refers to the n-th as "cid:IMAGE" + n (from 1).
struct MensagemEmail {
  QStringList Anexos, Imagens, Texto, Html;
  QString Referencia1, Referencia2;  // named in the rejection ticket
  QString Servidor, Porta, NomeRemetente, Remetente, ResponderPara, Para, Copia, Assunto, Usuario, Senha;
  int Seguranca = 0;
  int TempoLimite = 60;  // seconds
  // A shop server's own certificate accepted for that host (SHA-256, hex).
  QString ExcecaoServidor, ExcecaoSha256;
};
struct ResultadoEmail {
  bool Enviado = false;
  QString Status;  // the sender's last status or error text
};
using EnviadorEmail = std::function<ResultadoEmail(const MensagemEmail& Mensagem)>;
void DefineEnviadorEmail(EnviadorEmail Enviador);
// Sends through the installed sender; none installed: not sent.
ResultadoEmail EnviaMensagemEmail(const MensagemEmail& Mensagem);

// The TLS mode of the settings' text: "Implicit (TLS Connection)" 1, "Explicit
// (STARTTLS)" 2, anything else ("Não usar", empty) 0.
int ModoTlsEmail(const QString& Protocolo);

// The shop's account (configgeral): the password read through the secret store;
// an empty port is "25".
struct ContaEmail {
  QString Conta, Senha, Servidor, Porta, Protocolo;
  QString ExcecaoServidor, ExcecaoSha256;
};
ContaEmail LeContaEmail(TZConnection* Rede);
// An account without a port takes the usual SMTP one ("25"), stored for the next
// time only while the port is still empty: one another workstation saved
// meanwhile stays. Failures are passed over (the account reads "25" anyway).
void GuardaPortaEmailPadrao(TZConnection* Rede);

// ---- The HTML e-mail

// Sends one HTML e-mail with the shop's account (or the one given, when Conta is
// not empty) and records it in table email: the pictures go inline, the body is
// built around them (with none, the shop's "\estoque\email.htm" or "\email.htm");
// an incomplete account is refused with a message, a failure shown as an alert.
// True when sent. Numero: the document the e-mail is about (column numero).
struct PedidoEmailHtml {
  QStringList Imagens;
  QString Titulo, Destino, Copia, Assunto, Conta, Senha, Servidor, Porta, Protocolo, Referencia1, Referencia2;
  QStringList Anexos;
  QString Numero;
};
// Apelido: the user told when no sender is installed.
bool EnviaEmailHtml(const QString& Apelido, const QStringList& Imagens, const QString& Titulo, const QString& Destino,
                    const QString& Copia, const QString& Assunto, const QString& Conta, const QString& Senha,
                    const QString& Servidor, const QString& Porta, const QString& Protocolo, const QString& Referencia1,
                    const QString& Referencia2, const QStringList& Anexos, const QString& Numero = QString());
using ServicoEmailHtml = std::function<bool(const PedidoEmailHtml& Pedido)>;
void DefineServicoEmailHtml(ServicoEmailHtml Servico);

// ---- The SMS queue

// Queues one SMS in table torpedo for the dispatcher, on the session's shared
// database with its user and seller (a failure told to him), tentativa 1 and the server's time: the name and the
// recipient's table cut to 100 characters, the kind to 50 and the subject to 40; the text whole; an empty date or
// hour of the sending window stored as null. The phone is stored as given (its blanks around it aside): one longer
// than the queue's 20 characters is refused, told and logged, and nothing is queued, as a cut phone is another
// number. True when the row was stored (a failure is shown and logged).
bool GravaTorpedo(const SessaoPrograma& Sessao, const QString& TabelaDoc, const QString& CampoDoc, const QString& IdDoc,
                  const QString& NomeDestino, const QString& TabelaDestino, const QString& IdDestino,
                  const QString& CampoDestino, const QString& Origem, const QString& Assunto, const QString& Telefone,
                  const QString& Mensagem, const QString& DataInicio, const QString& HoraInicio, const QString& DataFim,
                  const QString& HoraFim);

// ---- The windows

// The SMS window for one recipient (document, recipient, kind, number, subject).
struct DestinoTorpedo {
  QString TabelaDoc, CampoDoc, IdDoc, NomeDestino, TabelaDestino, IdDestino, CampoDestino, Origem, Telefone, Assunto;
};
using JanelaTorpedo = std::function<void(const DestinoTorpedo& Destino)>;
void DefineJanelaTorpedo(JanelaTorpedo Janela);
bool TemJanelaTorpedo();
void AbreJanelaTorpedo(const DestinoTorpedo& Destino);

// The e-mail composer over a prepared message: the HTML body file, the page its
// preview shows, the pictures that go inline, the customer and the seller whose
// addresses it offers (the customer of company Empresa, the document's, where
// another shop's customer bears the name too); the recipient and subject it
// starts with, when given.
// With TextoDireto the body is instead the short page over that typed message
// (the composer's "Direto" mode), and AssuntoFixo locks the subject given.
struct PedidoCompositorEmail {
  QString ArquivoCorpo, ArquivoPagina;
  QStringList Imagens;
  QString Cliente, Vendedor;
  QString Destino, Assunto;
  QString TextoDireto;
  bool AssuntoFixo = false;
  QString Empresa;
};
// The customer in focus and the seller of the current document, which the report
// previews offer the composer (Cliente, Vendedor): set by the screen that prints
// or mails a document, cleared when the preview closes. The previews give the
// composer the workstation's company as the customer's.
extern QString NomeClienteEmail;
extern QString NomeVendedorEmail;
using CompositorEmail = std::function<void(const PedidoCompositorEmail& Pedido)>;
void DefineCompositorEmail(CompositorEmail Compositor);
bool TemCompositorEmail();
void AbreCompositorEmail(const PedidoCompositorEmail& Pedido);
