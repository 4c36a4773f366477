/*
 * Turns a CEP into an address by way of a web service and keeps table cidade in step with the city
 * code that comes back. Settings read from kelvor.ini land in one shared object, which each query
 * consults, so they have to be loaded before the first lookup. A query builds the URL, fetches the
 * answer under a size limit, then parses and checks it before the caller's TCep is touched.
 * ConsultaCepCidade runs such a query and then matches, updates or inserts the city. IndiceModulo
 * stands apart and just searches the module table.
 */
#include "common/UntFuncoesGenericas_Cep.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <QUrl>
#include <exception>
#include <memory>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/UntFuncoesGenericas_Municipio.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvXmlAtributos.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvHttpObtem.h"

namespace {

// An answer of the service is one small XML: what passes this is refused, and
// no more than it is read, however long the server goes on sending.
constexpr qsizetype kLimiteRespostaCep = 64 * 1024;

// The single copy of the settings, built empty on first use. ServicoCep reads it and
// DefineServicoCep overwrites it in place, so a reference obtained earlier sees the new values.
ConfiguracaoCep& servicoCepAtual() {
  static ConfiguracaoCep c;
  return c;
}

void registraFalhaCep(const QString& Motivo) {
  GravaLog(QStringLiteral("Consultar CEP ERRO"), QStringLiteral("Consulta de CEP retornou um erro: \r\n") + Motivo);
}

// The text of the root's child element of that name; Achou tells whether it exists.
QString filhoDaRaizCep(xmlNode* Raiz, const char* Nome, bool* Achou = nullptr) {
  // Cleared before the search, so a null root or a missing element leaves it false. An element
  // that exists but is empty gives the same empty text with true.
  if (Achou) *Achou = false;
  for (xmlNode* n = Raiz ? Raiz->children : nullptr; n; n = n->next) {
    // Direct children alone are looked at, and blank text between elements is skipped by the type
    // test. With a repeated name the first one wins.
    if (n->type != XML_ELEMENT_NODE || xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>(Nome)) != 0) continue;
    if (Achou) *Achou = true;
    // libxml2 hands over an allocated copy of the content; it is turned into a QString first and
    // then has to be released with xmlFree.
    xmlChar* t = xmlNodeGetContent(n);
    const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(t)).trimmed();
    xmlFree(t);
    return texto;
  }
  return QString();
}

// Valor changes only on success: empty text, letters or a number too big for an int give false and
// leave it as it was.
bool inteiroDaRespostaCep(const QString& Texto, int& Valor) {
  bool ok = false;
  const int v = Texto.toInt(&ok);
  if (!ok) return false;
  Valor = v;
  return true;
}

QString urlDoServicoCep(const ConfiguracaoCep& Servico, const QString& Chave, const QString& Digitos) {
  QString base = Servico.Endereco.trimmed();
  if (!base.contains(QStringLiteral("://"))) base = QStringLiteral("https://") + base;
  while (base.endsWith(u'/')) base.chop(1);
  return base + QStringLiteral("/cep?key=") + QString::fromLatin1(QUrl::toPercentEncoding(Chave)) +
         QStringLiteral("&val=") + Digitos;
}

}  // namespace

const ConfiguracaoCep& ServicoCep() { return servicoCepAtual(); }

void DefineServicoCep(const ConfiguracaoCep& Configuracao) { servicoCepAtual() = Configuracao; }

ConfiguracaoCep LeConfiguracaoCep(const QStringList& Linhas, const QString& ArquivoChave) {
  // The name stops at the first "=", so a value may itself contain that sign. Other names
  // beginning with CEP match as well, but neither branch below takes them.
  static const QRegularExpression linha(QStringLiteral(R"(^\s*(CEP\w*)\s*=(.*)$)"),
                                        QRegularExpression::CaseInsensitiveOption);
  ConfiguracaoCep c;
  for (const QString& l : Linhas) {
    const auto m = linha.match(l);
    if (!m.hasMatch()) continue;
    const QString nome = m.captured(1).toUpper();
    const QString valor = m.captured(2).trimmed();
    // A later line of the same name replaces an earlier one, and "CEP=" with nothing after it
    // switches the service off. An empty CEPCHAVE is passed over without trying to decrypt it.
    if (nome == QLatin1String("CEP")) {
      c.Endereco = valor;
    } else if (nome == QLatin1String("CEPCHAVE") && !valor.isEmpty()) {
      bool ok = true;
      c.Chave = DesprotegeTexto(valor, ArquivoChave, &ok);
      if (!ok)
        GravaLog(QStringLiteral("Credenciais danificadas"),
                 QStringLiteral("A chave do serviço de CEP em kelvor.ini não pôde ser lida"));
    }
  }
  return c;
}

// When the file does not open, the list stays empty and default settings replace those in force,
// which leaves the service undefined.
void CarregaConfiguracaoCep() {
  QStringList linhas;
  QFile f(CaminhoPrograma(QStringLiteral("\\kelvor.ini")));
  if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
    QTextStream in(&f);
    while (!in.atEnd()) linhas << in.readLine();
  }
  DefineServicoCep(LeConfiguracaoCep(linhas, ArquivoChaveCredenciais()));
}

bool LeRespostaCep(const QByteArray& Xml, TCep& Cep, QString& Erro) {
  Erro.clear();
  // Runs on the raw bytes, ahead of the parser, so that a refused document is not built into a
  // tree at all.
  if (const QString excesso = kv::ExcessoDeAtributosXml(Xml); !excesso.isEmpty()) {
    Erro = QStringLiteral("Resposta do serviço de CEP recusada: ") + excesso;
    return false;
  }
  // The document owns all its nodes, raiz included, and is freed on every return path. NONET keeps
  // the parser from fetching anything over the network, and the other two flags keep its messages
  // quiet.
  std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
      xmlReadMemory(Xml.constData(), static_cast<int>(Xml.size()), "cep.xml", nullptr,
                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
      &xmlFreeDoc);
  xmlNode* raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
  if (!raiz) {
    Erro = QStringLiteral("Resposta do serviço de CEP não é um XML válido.");
    return false;
  }
  bool achou = false;
  int resultado = 0;
  const QString textoResultado = filhoDaRaizCep(raiz, "resultado", &achou);
  if (!achou || !inteiroDaRespostaCep(textoResultado, resultado)) {
    Erro = QStringLiteral("Resposta do serviço de CEP sem resultado válido.");
    return false;
  }
  // Zero alone means not found; any other number goes on to be read as an address.
  if (resultado == 0) {
    Erro = filhoDaRaizCep(raiz, "msg_error");
    if (Erro.isEmpty()) Erro = QStringLiteral("CEP não encontrado.");
    return false;
  }
  // Filled aside and copied to Cep at the end, so a refusal further down leaves the caller's
  // record untouched.
  TCep lido;
  lido.Cep = filhoDaRaizCep(raiz, "cep");
  lido.Logradouro = filhoDaRaizCep(raiz, "logradouro");
  lido.Bairro = filhoDaRaizCep(raiz, "bairro");
  lido.Cidade = filhoDaRaizCep(raiz, "cidade");
  lido.Uf = filhoDaRaizCep(raiz, "uf");
  const QString municipio = filhoDaRaizCep(raiz, "cod_ibge_municipio");
  const QString estado = filhoDaRaizCep(raiz, "cod_ibge_estado");
  // A municipality's code is the IBGE's seven digits, the first two its state's:
  // any other goes into no city of the shop (the fiscal documents carry it).
  static const QRegularExpression seteDigitos(QStringLiteral("^[1-9][0-9]{6}$"));
  const QString estadoDaUf = CodigoEstadoIbge(lido.Uf);
  // The codes are compared as text. With uf SP, whose state code is 35, "3550308" passes and
  // "3304557" is refused; cod_ibge_estado must be absent or "35". An absent municipality code also
  // passes and leaves CodigoMunicipio at 0.
  const bool municipioConfere = municipio.isEmpty() ||
                                (seteDigitos.match(municipio).hasMatch() && !estadoDaUf.isEmpty() &&
                                 municipio.startsWith(estadoDaUf) && (estado.isEmpty() || estado == estadoDaUf));
  // The conversions happen inside this condition and store into lido. They come after the pattern
  // test, and seven digits fit an int.
  if (!municipioConfere || (!municipio.isEmpty() && !inteiroDaRespostaCep(municipio, lido.CodigoMunicipio)) ||
      (!estado.isEmpty() && !inteiroDaRespostaCep(estado, lido.CodigoEstado))) {
    Erro = QStringLiteral("Resposta do serviço de CEP com código IBGE inválido.");
    return false;
  }
  Cep = lido;
  return true;
}

// The key is settled here, at construction, while the address and the time limit are read again at
// each Consulta.
TConsultaCep::TConsultaCep(const QString& Chave) : chave_(Chave.isEmpty() ? ServicoCep().Chave : Chave) {}

bool TConsultaCep::Consulta(const QString& CepTexto, TCep& Cep) {
  try {
    const ConfiguracaoCep& servico = ServicoCep();
    if (!servico.definido()) {
      registraFalhaCep(QStringLiteral("Serviço de CEP não configurado."));
      return false;
    }
    const QByteArray corpo = kv::obtemHttp(urlDoServicoCep(servico, chave_, SoNumeros(CepTexto)), servico.TempoLimiteMs,
                                           kLimiteRespostaCep);
    // An answer of exactly 65536 bytes is still accepted; one byte more is refused before parsing.
    if (corpo.size() > kLimiteRespostaCep) {
      registraFalhaCep(QStringLiteral("O serviço de CEP respondeu com mais dados que o aceito (mais de %1 bytes)")
                           .arg(kLimiteRespostaCep));
      return false;
    }
    QString erro;
    if (!LeRespostaCep(corpo, Cep, erro)) {
      registraFalhaCep(erro);
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    registraFalhaCep(QString::fromUtf8(e.what()));
  } catch (...) {
    registraFalhaCep(QStringLiteral("falha desconhecida"));
  }
  return false;
}

int ConsultaCepCidade(TZConnection* Rede, const QString& CepTexto) {
  MostraAlerta(QStringLiteral("Consultando cep..."));
  int resultado = 0;
  try {
    TCep cep;
    TConsultaCep consulta;
    // The result is not needed: after a failure cep is still blank, and the test below then skips
    // the table and leaves the result at 0.
    consulta.Consulta(SoNumeros(CepTexto), cep);
    if (!cep.Logradouro.isEmpty() && cep.CodigoMunicipio >= 1 && Rede) {
      TZConnection* rede = Rede;
      const QString codigo = QString::number(cep.CodigoMunicipio);
      TZQuery q(rede);
      q.SQL.SetText(QStringLiteral("select recno from cidade where cidadecodigo=:codigo"));
      q.ParamByName(QStringLiteral("codigo"))->SetAsString(codigo);
      // A row that already has this code ends the work on the table. The code is returned even
      // then, or when the query does not open.
      if (AbreConsulta(&q, rede, q.expandedSQL()) && q.IsEmpty()) {
        // A name is the city only within its state (the code's first two
        // digits): "BOM JESUS" of RS is no new code for "BOM JESUS" of PI, which
        // keeps its own, as the fiscal documents read it by state and name. A
        // row of that name without a municipality's code takes the code.
        q.SQL.SetText(QStringLiteral(
            "select recno,cidadecodigo from cidade where cidade=:cidade and (cidadecodigo like :estado or "
            "coalesce(cidadecodigo,'') not regexp '^[0-9]{7}$') order by cidadecodigo like :estado desc,recno "
            "limit 1"));
        q.ParamByName(QStringLiteral("cidade"))->SetAsString(cep.Cidade);
        // For 3550308 the pattern is "35%". Rows of that state sort first, so a row without a
        // valid code is taken only when the state has none of that name.
        q.ParamByName(QStringLiteral("estado"))->SetAsString(codigo.left(2) + u'%');
        if (AbreConsulta(&q, rede, q.expandedSQL())) {
          // The code checked again inside the insert, its rows read under
          // lock: another workstation looking up a CEP of the same new city
          // at one moment stores it once.
          const auto insereCidade = [&] {
            ExecutaSqlLancamento(
                QStringLiteral("insert into cidade (cidadecodigo,cidade,atualizado) select :codigo,:cidade,now() "
                               "from dual where not exists (select 1 from cidade where cidadecodigo=:codigo2)"),
                {{QStringLiteral("codigo"), codigo},
                 {QStringLiteral("cidade"), cep.Cidade},
                 {QStringLiteral("codigo2"), codigo}},
                rede);
          };
          if (q.IsEmpty()) {
            // Equal codes mean the row got this very code between the two queries, and nothing is
            // left to do. A null code reads as empty text, which the coalesce in the update
            // matches.
            insereCidade();
          } else if (const QString lido = q.FieldByName(QStringLiteral("cidadecodigo"))->AsString(); lido != codigo) {
            // The row takes the code only while it still holds the one read: a
            // code another workstation's lookup gave it meanwhile (the same
            // name in another state) stays, and this city is stored as new.
            if (ExecutaSqlLancamentoContando(
                    QStringLiteral("update cidade set cidadecodigo=:codigo, atualizado=now() where recno=:recno and "
                                   "coalesce(cidadecodigo,'')=:lido"),
                    {{QStringLiteral("codigo"), codigo},
                     {QStringLiteral("recno"), q.FieldByName(QStringLiteral("recno"))->AsLargeInt()},
                     {QStringLiteral("lido"), lido}},
                    rede) == 0)
              insereCidade();
          }
        }
      }
      resultado = cep.CodigoMunicipio;
    }
  } catch (const std::exception& e) {
    registraFalhaCep(QString::fromUtf8(e.what()));
    resultado = 0;
  }
  // Reached after a caught exception too, so the notice does not stay on the screen.
  MostraAlerta(QString());
  return resultado;
}

int IndiceModulo(const QString& Nome) {
  const QString nome = RetiraNumeros(Nome.toUpper());
  // An empty name, or one made of digits alone, leaves before the search and so cannot match an
  // empty table entry.
  if (nome.isEmpty()) return 24;
  for (int i = 0; i < 24; ++i)
    if (NomesModulos[static_cast<size_t>(i)] == nome) return i;
  return 24;
}
