#include "organizer/InternetEnviarEmail.h"

#include <curl/curl.h>

#include <QFileInfo>
#include <QUuid>
#include <memory>

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "fiscal/nfce/NFCeServicos.h"

namespace {

// A header value on one line: line breaks would start a header of their own.
QString umaLinha(const QString& t) {
  QString r = t;
  r.replace(u'\r', u' ').replace(u'\n', u' ');
  return r.trimmed();
}

// RFC 2047 encoded word for text that is not plain ASCII.
QByteArray palavra(const QString& t) {
  const QString s = umaLinha(t);
  bool ascii = true;
  for (QChar c : s)
    if (c.unicode() > 126) ascii = false;
  if (ascii) return s.toUtf8();
  return "=?UTF-8?B?" + s.toUtf8().toBase64() + "?=";
}

QByteArray endereco(const QString& nome, const QString& email) {
  const QByteArray e = "<" + umaLinha(email).toUtf8() + ">";
  return nome.trimmed().isEmpty() ? e : palavra(nome) + " " + e;
}

struct Curl {
  CURL* c = curl_easy_init();
  curl_slist* cab = nullptr;
  curl_slist* destinos = nullptr;
  curl_mime* mime = nullptr;
  ~Curl() {
    if (mime) curl_mime_free(mime);
    curl_slist_free_all(cab);
    curl_slist_free_all(destinos);
    if (c) curl_easy_cleanup(c);
  }
};

}  // namespace

void TInternetEnviarEmail::Enviar(const QStringList& anexos, const QStringList& imagens, int tempoLimite, int seguranca,
                                  const QString& senha, const QString& usuario, const QString& assunto,
                                  const QStringList& copias, const QString& destinatario, const QString& responderPara,
                                  const QString& remetente, const QString& nomeRemetente, const QString& porta,
                                  const QString& servidor, const QStringList& html, const QStringList& texto) {
  EnvioFalhou = false;
  StatusMsg.clear();
  curl_global_init(CURL_GLOBAL_DEFAULT);
  Curl k;
  char erro[CURL_ERROR_SIZE] = {0};
  auto falha = [&](const QString& t) {
    EnvioFalhou = true;
    StatusMsg = QStringLiteral("ESmtp: ") + t;
    GravaLog(QStringLiteral("Email erro"), StatusMsg);
  };
  if (!k.c) return falha(QStringLiteral("não foi possível iniciar o cliente SMTP"));
  const QString host = umaLinha(servidor);
  if (host.isEmpty() || host.contains(u'/') || host.contains(u'@'))
    return falha(QStringLiteral("servidor SMTP inválido: ") + host);
  const QString p = porta.trimmed().isEmpty() ? QStringLiteral("25") : porta.trimmed();
  const QByteArray url =
      ((seguranca == 1 ? QStringLiteral("smtps://") : QStringLiteral("smtp://")) + host + u':' + p).toUtf8();
  curl_easy_setopt(k.c, CURLOPT_URL, url.constData());
  curl_easy_setopt(k.c, CURLOPT_ERRORBUFFER, erro);
  curl_easy_setopt(k.c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(k.c, CURLOPT_TIMEOUT, long(tempoLimite > 0 ? tempoLimite : 60));
  // The server's certificate is always checked; STARTTLS is required when chosen.
  curl_easy_setopt(k.c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(k.c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (seguranca == 2) curl_easy_setopt(k.c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
  const QByteArray u = usuario.toUtf8(), s = senha.toUtf8();
  if (!usuario.isEmpty() && !senha.isEmpty()) {
    curl_easy_setopt(k.c, CURLOPT_USERNAME, u.constData());
    curl_easy_setopt(k.c, CURLOPT_PASSWORD, s.constData());
  }
  const QByteArray de = "<" + umaLinha(remetente).toUtf8() + ">";
  curl_easy_setopt(k.c, CURLOPT_MAIL_FROM, de.constData());
  QStringList todos{destinatario};
  for (const QString& c : copias)
    if (!c.trimmed().isEmpty()) todos << c;
  for (const QString& d : todos)
    k.destinos = curl_slist_append(k.destinos, QByteArray("<" + umaLinha(d).toUtf8() + ">").constData());
  curl_easy_setopt(k.c, CURLOPT_MAIL_RCPT, k.destinos);

  QList<QByteArray> cab{"From: " + endereco(nomeRemetente, remetente), "To: " + endereco(QString(), destinatario),
                        "Subject: " + palavra(assunto)};
  QStringList cc;
  for (const QString& c : copias)
    if (!c.trimmed().isEmpty()) cc << umaLinha(c);
  if (!cc.isEmpty()) cab << "Cc: " + cc.join(QStringLiteral(", ")).toUtf8();
  if (!responderPara.trimmed().isEmpty() && responderPara.contains(u'@'))
    cab << "Reply-To: " + endereco(QString(), responderPara);
  cab << "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8() + "@kelvor>";
  for (const QByteArray& c : cab) k.cab = curl_slist_append(k.cab, c.constData());
  curl_easy_setopt(k.c, CURLOPT_HTTPHEADER, k.cab);

  // multipart/mixed: the alternative bodies, then the attachments and pictures.
  k.mime = curl_mime_init(k.c);
  curl_mime* alt = curl_mime_init(k.c);
  const QByteArray txt = texto.join(QStringLiteral("\r\n")).toUtf8(), htm = html.join(QStringLiteral("\r\n")).toUtf8();
  curl_mimepart* parte = curl_mime_addpart(alt);
  curl_mime_data(parte, txt.constData(), size_t(txt.size()));
  curl_mime_type(parte, "text/plain; charset=utf-8");
  curl_mime_encoder(parte, "quoted-printable");
  if (!htm.isEmpty()) {
    parte = curl_mime_addpart(alt);
    curl_mime_data(parte, htm.constData(), size_t(htm.size()));
    curl_mime_type(parte, "text/html; charset=utf-8");
    curl_mime_encoder(parte, "quoted-printable");
  }
  parte = curl_mime_addpart(k.mime);
  curl_mime_subparts(parte, alt);
  curl_mime_type(parte, "multipart/alternative");
  for (const QString& a : anexos + imagens) {
    if (!QFileInfo(a).isFile()) return falha(QStringLiteral("anexo não encontrado: ") + a);
    parte = curl_mime_addpart(k.mime);
    curl_mime_filedata(parte, a.toLocal8Bit().constData());
    curl_mime_filename(parte, QFileInfo(a).fileName().toUtf8().constData());
    curl_mime_encoder(parte, "base64");
  }
  curl_easy_setopt(k.c, CURLOPT_MIMEPOST, k.mime);
  const CURLcode r = curl_easy_perform(k.c);
  if (r != CURLE_OK) falha(QString::fromUtf8(*erro ? erro : curl_easy_strerror(r)));
}

void InstalaEnviadorEmailNFCe() {
  nfcetela::DefineEnviadorEmailNFCe([](const nfcetela::EmailNFCe& e, QString* status) {
    TInternetEnviarEmail m;
    m.Enviar(e.Anexos, {}, e.TempoLimite, e.Seguranca, e.Senha, e.Usuario, e.Assunto, {}, e.Destinatario,
             e.ResponderPara, e.Remetente, e.NomeRemetente, e.Porta, e.Servidor, e.Html, e.Texto);
    if (status) *status = m.StatusMsg;
    return !m.EnvioFalhou;
  });
}
