/*
 * Builds the address of the portal's query page, supplies the two scripts run inside it and writes
 * the note rebuilt from the result page to disk. The host comes from the settings file and feeds
 * the address; the page's HTML goes through ConverterHtmlNFe, and the XML it gives is saved under
 * the digits of the key. The functions share no state, so each call depends on its arguments and
 * the files it touches.
 */
#include "fiscal/nfe/NfePortalConsulta.h"
#include "platform/KvGravaArquivo.h"

#include <QDir>
#include <QFile>

#include "fiscal/nfe/NfePortalPagina.h"
#include "platform/KvIniMemoria.h"

namespace nfeportal {

QString HostPortal(const QString& ArquivoIni) {
  TKvIniMemoria ini;
  ini.LeArquivo(ArquivoIni);
  const QString h = ini.ReadString(QStringLiteral("NFE"), QStringLiteral("portalconsulta"), QString()).trimmed();
  return h.isEmpty() ? QStringLiteral("www.nfe.fazenda.gov.br") : h;
}

QUrl EnderecoConsulta(const QString& Host, const QString& Chave) {
  QString base = Host;
  if (!base.contains(QLatin1String("://"))) base = QStringLiteral("https://") + base;
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  // The key goes in as digits only: nothing typed reaches the address otherwise.
  QString chave;
  for (QChar c : Chave)
    if (c.isDigit()) chave += c;
  return QUrl(base + QStringLiteral("/portal/consultaRecaptcha.aspx?tipoConsulta=completa&tipoConteudo=XbSeqxE8pl8=&nfe=") +
              chave);
}

QString ScriptPreparaConsulta() {
  // Ids and classes are compared in lower case and a missing element is passed over, so with a
  // body present the captcha element alone decides between true and false.
  return QStringLiteral(R"JS((function () {
  if (!document || !document.documentElement) throw new Error('Documento HTML inválido');
  if (!document.body) throw new Error('BODY não encontrado');
  var porId = function (id) {
    var todos = document.body.getElementsByTagName('*');
    for (var i = 0; i < todos.length; i++) if ((todos[i].id || '').toLowerCase() === id.toLowerCase()) return todos[i];
    return null;
  };
  var porClasse = function (c) {
    var todos = document.body.getElementsByTagName('*');
    for (var i = 0; i < todos.length; i++)
      if ((todos[i].className || '').toString().toLowerCase() === c.toLowerCase()) return todos[i];
    return null;
  };
  if (!porId('g-recaptcha-response')) return false;
  var chave = porId('ctl00_ContentPlaceHolder1_txtChaveAcessoCompleta');
  if (chave) chave.setAttribute('readonly', 'readonly');
  ['cabecalho', 'barraDireita', 'wrapper-barra-brasil', 'voceEstaAqui', 'conteudoRodape', 'rodape', 'localizacao',
   'zoomAcessibilidade'].forEach(function (id) { var e = porId(id); if (e) e.style.display = 'none'; });
  var indentacao = porClasse('indentacaoConteudo');
  if (indentacao) indentacao.style.display = 'none';
  return true;
})())JS");
}

QString ScriptPaginaResultado() {
  // The whole class attribute is compared, so an element carrying a second class beside
  // "aba_container" does not count.
  return QStringLiteral(R"JS((function () {
  if (!document.body) return '';
  var todos = document.body.getElementsByTagName('*');
  for (var i = 0; i < todos.length; i++)
    if ((todos[i].className || '').toString().toLowerCase() === 'aba_container') return document.body.outerHTML;
  return '';
})())JS");
}

bool GravaNotaDoPortal(const QString& Html, const QString& Pasta, const QString& Chave, QString& Erro,
                       bool& FalhaGravacao) {
  // Cleared first, so that after a false answer it tells a saving problem (true) from a page
  // problem (false).
  FalhaGravacao = false;
  if (Html.trimmed().isEmpty()) {
    Erro = QStringLiteral("página de resultado vazia");
    return false;
  }
  QString recusa;
  const QString xml = ConverterHtmlNFe(Html, &recusa);
  if (xml.isEmpty()) {
    Erro = recusa.isEmpty() ? QStringLiteral("a página não pôde ser convertida") : recusa;
    return false;
  }
  QString chave;
  for (QChar c : Chave)
    if (c.isDigit()) chave += c;
  // A key without digits would give a file named just ".XML"; the test stops before writing and
  // reports it as a saving failure.
  if (chave.isEmpty() || !GravaArquivoInteiro(QDir(Pasta).filePath(chave + QStringLiteral(".XML")), xml.toUtf8())) {
    FalhaGravacao = true;
    Erro = QStringLiteral("Verifique o Diretório de Dowload do XML!\r") + Pasta;
    return false;
  }
  return true;
}

}  // namespace nfeportal
