/*
 * Turns a CURLcode into a reason in Portuguese for the user and passes the technical text to a log
 * writer. ErroDeRede joins the two halves: RegistraErroRede reports the failure, then
 * MotivoErroRede picks the sentence, both from the same code. The writer sits in one process-wide
 * slot that DefineRegistroErroRede fills and RegistraErroRede reads. No lock guards that slot, so
 * replacing the writer must not overlap a call that reports.
 */
#include "platform/KvErroRede.h"

#include <curl/curl.h>

namespace kv {

namespace {
// The static is built on the first call, so a writer can be installed even while other globals are
// still being initialised.
RegistroErroRede& registroErroRedeInstalado() {
  static RegistroErroRede r;
  return r;
}
}  // namespace

// The code travels as an int so that the header needs no curl include. CURLE_OK has no case of its
// own and would read as a general failure, so call this only after a transfer has failed.
QString MotivoErroRede(int CodigoCurl) {
  switch (static_cast<CURLcode>(CodigoCurl)) {
    case CURLE_COULDNT_RESOLVE_HOST:
      return QStringLiteral("o servidor não foi encontrado. Verifique a conexão com a internet e se o "
                            "endereço configurado está correto.");
    case CURLE_COULDNT_RESOLVE_PROXY:
      return QStringLiteral("o servidor proxy não foi encontrado. Verifique as configurações "
                            "de proxy e a conexão com a internet.");
    case CURLE_COULDNT_CONNECT:
      return QStringLiteral("não foi possível conectar ao servidor. Verifique a conexão com a internet, o "
                            "endereço e a porta configurados, e se o servidor está no ar.");
    case CURLE_OPERATION_TIMEDOUT:
      return QStringLiteral("o servidor não respondeu a tempo. Verifique a conexão com a internet e tente "
                            "novamente.");
    // All these TLS failures share one text. The clock is mentioned because a wrong date makes a
    // valid certificate look expired or not yet valid.
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
      return QStringLiteral("a conexão segura com o servidor foi recusada. Verifique a data e a hora deste "
                            "computador, o certificado digital e o endereço configurado.");
    // Kept apart from the TLS group above: here the server did not accept the move to a secure
    // connection, so the remedy is the port or the option, not the certificate.
    case CURLE_USE_SSL_FAILED:
      return QStringLiteral("o servidor não oferece conexão segura. Verifique a porta e a opção de conexão "
                            "segura (SSL/TLS) configuradas.");
    case CURLE_LOGIN_DENIED:
      return QStringLiteral("o servidor recusou o usuário ou a senha. Verifique-os nas configurações.");
    case CURLE_REMOTE_ACCESS_DENIED:
      return QStringLiteral("o servidor negou o acesso. Verifique o usuário configurado e as permissões da "
                            "pasta.");
    case CURLE_REMOTE_FILE_NOT_FOUND:
      return QStringLiteral("o arquivo pedido não existe no servidor. Verifique o caminho configurado.");
    case CURLE_REMOTE_DISK_FULL:
      return QStringLiteral("o servidor está sem espaço para gravar o arquivo. Avise o responsável pelo "
                            "servidor.");
    case CURLE_UPLOAD_FAILED:
      return QStringLiteral("o servidor não aceitou o arquivo enviado. Verifique as permissões da pasta e tente "
                            "novamente.");
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
      return QStringLiteral("a conexão com o servidor caiu durante a comunicação. Verifique a conexão com a "
                            "internet e tente novamente.");
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
      return QStringLiteral("o endereço do servidor está incorreto. Verifique-o nas configurações.");
    // Both codes concern the data being sent, read on this side, so the text points at the local
    // file and not at the server.
    case CURLE_FILE_COULDNT_READ_FILE:
    case CURLE_READ_ERROR:
      return QStringLiteral("não foi possível ler o arquivo a enviar. Verifique se ele existe e "
                            "se pode ser aberto.");
    case CURLE_WRITE_ERROR:
      return QStringLiteral("não foi possível gravar neste computador o que veio do servidor. Verifique o "
                            "espaço em disco e as permissões da pasta.");
    default:
      return QStringLiteral("a comunicação com o servidor falhou. Verifique a conexão com a internet e tente "
                            "novamente.");
  }
}

QString ErroDeRede(int CodigoCurl, const QString& Servidor, const QString& TextoTecnico) {
  RegistraErroRede(CodigoCurl, Servidor, TextoTecnico);
  return MotivoErroRede(CodigoCurl);
}

void RegistraErroRede(int CodigoCurl, const QString& Servidor, const QString& TextoTecnico) {
  // The test must come before the call, because calling an empty std::function throws
  // std::bad_function_call.
  if (const RegistroErroRede& r = registroErroRedeInstalado())
    r(QStringLiteral("Falha de rede com %1: código %2, %3").arg(Servidor.trimmed()).arg(CodigoCurl).arg(TextoTecnico));
}

void DefineRegistroErroRede(RegistroErroRede Registro) { registroErroRedeInstalado() = std::move(Registro); }

}  // namespace kv
