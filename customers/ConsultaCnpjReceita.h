#pragma once
// The tax office's CNPJ inquiry as the lookup window uses it: a captcha picture
// fetched from the inquiry site, then the query with the CNPJ and the code typed
// from the picture, whose answer page is read into the company's data. Both
// requests run in one conversation, so the site's cookies tie the code to the
// picture it came from.
#include <QByteArray>
#include <QString>
#include <memory>

#include "customers/ConsultaCnpjRegras.h"

namespace kv {
class SessaoHttp;
}

class TKvConsultaCNPJ {
public:
  // Host: the inquiry site's address from the settings (its own scheme;
  // "https://" when it names none).
  TKvConsultaCNPJ(const QString& Host, int TempoLimiteMs);
  ~TKvConsultaCNPJ();

  // The captcha picture (PNG); raises with the failure's text. Either request
  // raises as well when the site answers more than a megabyte, which is not
  // parsed.
  QByteArray Captcha();
  // True when the page brought the company's data (read into Dados); raises with
  // the site's or the transport's text otherwise.
  bool Consulta(const QString& Cnpj, const QString& Codigo);

  DadosCnpj Dados;

private:
  QString base_;
  std::unique_ptr<kv::SessaoHttp> sessao_;
};

// The paths of the inquiry site under its host.
QString CaminhoCaptchaReceita();
QString CaminhoConsultaReceita();
// The inquiry page a person opens in the browser.
QString CaminhoPaginaReceita();
QString BaseReceita(const QString& Host);

// Reads the answer page: each field is the first bold text after its caption
// ("NOME EMPRESARIAL", "LOGRADOURO" …); the company type is the second bold
// text after the inscription number; "*" fillers count as empty. Ok is false,
// with the page's own notice when it has one, when the page holds no company.
RespostaCnpj LePaginaReceita(const QByteArray& Html);
