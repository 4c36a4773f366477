/*
 * Turns the tax office's HTML pages into company data by flattening them to a list of text pieces
 * marked bold or plain, where plain captions announce bold values. TKvConsultaCNPJ keeps one HTTP
 * session for its lifetime, so Captcha must run before Consulta on the same object. Consulta posts
 * the typed code, passes the page through the size check to LePaginaReceita and turns a refused
 * result into an exception. LePaginaReceita itself needs no network and reports failures in its
 * result.
 */
#include "customers/ConsultaCnpjReceita.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <QList>
#include <QPair>

#include "platform/KvAbort.h"
#include "platform/KvHttpObtem.h"
#include "platform/KvXmlAtributos.h"

namespace {

// The largest picture or answer page taken from the site: a real one is a few
// kilobytes; anything larger is refused before it is read.
constexpr qsizetype kLimiteRespostaReceita = 1024 * 1024;

// Throws on an oversized body, so neither the parser nor the caller gets it; a body of exactly
// 1048576 bytes still passes.
QByteArray limitaRespostaReceita(QByteArray corpo) {
  if (corpo.size() > kLimiteRespostaReceita)
    throw EKvErro(QStringLiteral("A Receita Federal respondeu com mais dados que o aceito (mais de %1 bytes)")
                      .arg(kLimiteRespostaReceita));
  return corpo;
}

// One text node of the page; the list keeps document order, which is what ties a value to the
// caption before it.
struct TrechoPaginaReceita {
  QString Texto;
  bool Negrito = false;
};

// Walks siblings in a loop and recurses only into children, so recursion depth follows the nesting
// of the page and not its length. Boldness is inherited: in "<b>A <i>B</i></b>" both A and B come
// out bold.
void juntaTrechosReceita(xmlNode* n, bool negrito, QList<TrechoPaginaReceita>& trechos) {
  for (; n; n = n->next) {
    if (n->type == XML_TEXT_NODE && n->content) {
      // Line breaks and runs of blanks inside a caption collapse to one space, without which the
      // exact comparison with the caption would fail; whitespace-only nodes are dropped so they
      // cannot end a run of bold values.
      const QString t = QString::fromUtf8(reinterpret_cast<const char*>(n->content)).simplified();
      if (!t.isEmpty()) trechos.push_back({t, negrito});
    } else if (n->type == XML_ELEMENT_NODE) {
      const QByteArray nome = QByteArray(reinterpret_cast<const char*>(n->name)).toLower();
      if (nome == "script" || nome == "style") continue;
      juntaTrechosReceita(n->children, negrito || nome == "b" || nome == "strong", trechos);
    }
  }
}

// Only a value made wholly of asterisks is emptied: "********" gives "", while "**A" stays as it
// is.
QString valorReceita(const QString& t) {
  QString v = t.trimmed();
  if (!v.isEmpty() && v.count(u'*') == v.size()) return QString();
  return v;
}

}  // namespace

QString CaminhoCaptchaReceita() { return QStringLiteral("/pessoajuridica/cnpj/cnpjreva/captcha.png"); }
QString CaminhoConsultaReceita() { return QStringLiteral("/pessoajuridica/cnpj/cnpjreva/consulta.asp"); }
QString CaminhoPaginaReceita() { return QStringLiteral("/pessoajuridica/cnpj/cnpjreva/cnpjreva_solicitacao3.asp"); }

QString BaseReceita(const QString& Host) {
  QString base = Host.trimmed();
  while (base.endsWith(u'/')) base.chop(1);
  if (!base.isEmpty() && !base.contains(QLatin1String("://"))) base = QStringLiteral("https://") + base;
  return base;
}

RespostaCnpj LePaginaReceita(const QByteArray& Html) {
  RespostaCnpj r;
  // The HTML parser checks each attribute of an element against the ones
  // before: a page with attributes by the thousand is refused unread.
  if (const QString excesso = kv::ExcessoDeAtributosHtml(Html); !excesso.isEmpty()) {
    r.Erro = QStringLiteral("A resposta da Receita Federal foi recusada: ") + excesso;
    return r;
  }
  QList<TrechoPaginaReceita> trechos;
  // Recovery mode accepts malformed markup, and NONET keeps the parser off the network. When no
  // document comes back the list stays empty, which ends in the missing-caption refusal below.
  if (htmlDocPtr doc = htmlReadMemory(Html.constData(), static_cast<int>(Html.size()), nullptr, nullptr,
                                      HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET)) {
    juntaTrechosReceita(xmlDocGetRootElement(doc), false, trechos);
    // The pieces hold their own copies of the text, so the tree can be freed before they are read.
    xmlFreeDoc(doc);
  }
  // The n-th bold text after a caption, before the next caption: a caption
  // whose value the page leaves blank has none, never the next field's value.
  const auto depoisDe = [&trechos](const char* rotulo, int n) -> QString {
    const QString procurado = QString::fromUtf8(rotulo);
    for (qsizetype i = 0; i < trechos.size(); ++i) {
      // The whole caption must match, ignoring case, so "NÚMERO" does not stop at "NÚMERO DE
      // INSCRIÇÃO". The first match decides, even when it has no value.
      if (trechos[i].Negrito || trechos[i].Texto.toUpper() != procurado) continue;
      // For plain "NÚMERO DE INSCRIÇÃO" followed by bold "12.345" and bold "MATRIZ", n=2 drops to
      // 1 and then 0, returning "MATRIZ"; the next plain piece ends the search.
      for (qsizetype j = i + 1; j < trechos.size() && trechos[j].Negrito; ++j)
        if (--n == 0) return valorReceita(trechos[j].Texto);
      return QString();
    }
    return QString();
  };
  const auto temRotulo = [&trechos](const char* rotulo) {
    const QString procurado = QString::fromUtf8(rotulo);
    for (const TrechoPaginaReceita& t : trechos)
      if (!t.Negrito && t.Texto.toUpper() == procurado) return true;
    return false;
  };
  // The company name's caption marks a page that holds a company; its presence is enough, even if
  // the value is blank.
  if (!temRotulo("NOME EMPRESARIAL")) {
    // The page's own notice when it has one (a wrong code, an unknown CNPJ).
    QString aviso;
    for (const TrechoPaginaReceita& t : trechos)
      if (t.Negrito) {
        aviso = t.Texto;
        break;
      }
    r.Erro = aviso.isEmpty() ? QStringLiteral("A Receita Federal não devolveu os dados do CNPJ") : aviso;
    return r;
  }
  DadosCnpj& d = r.Dados;
  d.Tipo = depoisDe("NÚMERO DE INSCRIÇÃO", 2);
  d.RazaoSocial = depoisDe("NOME EMPRESARIAL", 1);
  d.Fantasia = depoisDe("TÍTULO DO ESTABELECIMENTO (NOME DE FANTASIA)", 1);
  d.Endereco = depoisDe("LOGRADOURO", 1);
  d.Numero = depoisDe("NÚMERO", 1);
  d.Complemento = depoisDe("COMPLEMENTO", 1);
  d.Cep = depoisDe("CEP", 1);
  d.Bairro = depoisDe("BAIRRO/DISTRITO", 1);
  d.Cidade = depoisDe("MUNICÍPIO", 1);
  d.Uf = depoisDe("UF", 1);
  d.Situacao = depoisDe("SITUAÇÃO CADASTRAL", 1);
  r.Ok = true;
  return r;
}

TKvConsultaCNPJ::TKvConsultaCNPJ(const QString& Host, int TempoLimiteMs)
    : base_(BaseReceita(Host)), sessao_(std::make_unique<kv::SessaoHttp>(TempoLimiteMs, kLimiteRespostaReceita)) {}

// Defined here because the header only forward-declares SessaoHttp, and unique_ptr needs the
// complete type to destroy it.
TKvConsultaCNPJ::~TKvConsultaCNPJ() = default;

QByteArray TKvConsultaCNPJ::Captcha() {
  if (base_.isEmpty()) throw EKvErro(QStringLiteral("Endereço da Receita Federal não configurado"));
  return limitaRespostaReceita(sessao_->obtem(base_ + CaminhoCaptchaReceita()));
}

bool TKvConsultaCNPJ::Consulta(const QString& Cnpj, const QString& Codigo) {
  if (base_.isEmpty()) throw EKvErro(QStringLiteral("Endereço da Receita Federal não configurado"));
  // Cleared before the request, so a failed inquiry cannot leave the previous company's data to be
  // taken for the new one.
  Dados = {};
  const QByteArray pagina = limitaRespostaReceita(sessao_->envia(
      base_ + CaminhoConsultaReceita(), {{QStringLiteral("cnpj"), Cnpj}, {QStringLiteral("captcha"), Codigo.trimmed()}}));
  const RespostaCnpj r = LePaginaReceita(pagina);
  if (!r.Ok) throw EKvErro(r.Erro);
  Dados = r.Dados;
  return true;
}
