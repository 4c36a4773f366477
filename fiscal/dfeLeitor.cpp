#include "fiscal/dfeLeitor.h"

#include "fiscal/dfeAuxiliar.h"
#include "platform/KvFiscalUtil.h"
#include "platform/KvObjectList.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kNiveis = 11;

// Blanks that may follow a tag name when attributes come after it.
const char* const kSeparadoresAtributo[] = {" ", "\r", "\n", "\t"};

// A 1-based position (0 when absent), as the search rules count.
int posicao(QStringView texto, QStringView procurado) { return static_cast<int>(texto.indexOf(procurado)) + 1; }

// Part of a text read as a date or time number; raises on a part that is not a number.
int parteNumerica(const QString& texto, int de, int tamanho, bool segundos = false) {
  bool ok = false;
  const int n = texto.mid(de - 1, tamanho).toInt(&ok);
  if (ok) return n;
  if (segundos) return 0;
  throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto.mid(de - 1, tamanho)));
}

// The text with every code point replaced by its simple case folding. Folding keeps the
// number of UTF-16 units of every code point, so a position in the folded text is the
// same position in the text: a plain search in the folded text finds what a search
// that ignores the letter case finds in the text.
QString dobrarCaixa(const QString& texto) {
  QString r = texto;
  char16_t* p = reinterpret_cast<char16_t*>(r.data());
  const qsizetype n = r.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = p[i];
    if (c < 0x80) {
      if (c >= u'A' && c <= u'Z') p[i] = static_cast<char16_t>(c + 32);
      continue;
    }
    if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) {
      const char32_t f = QChar::toCaseFolded(QChar::surrogateToUcs4(c, p[i + 1]));
      if (QChar::requiresSurrogates(f)) {
        p[i] = QChar::highSurrogate(f);
        p[i + 1] = QChar::lowSurrogate(f);
      }
      ++i;
      continue;
    }
    const char32_t f = QChar::toCaseFolded(char32_t(c));
    if (!QChar::requiresSurrogates(f)) p[i] = static_cast<char16_t>(f);
  }
  return r;
}

// The 1-based positions of the first "<nome>" and of the first "</nome>" in the text (0
// when absent), found in one pass: only the places of a "<" can start either.
void posicoesTag(QStringView texto, QStringView nome, int& ini, int& fim) {
  ini = fim = 0;
  const char16_t* t = texto.utf16();
  const qsizetype n = nome.size();
  // The name, then ">", at position p of the text.
  auto nomeEm = [&](qsizetype p) {
    return texto.size() - p > n && std::equal(nome.utf16(), nome.utf16() + n, t + p) && t[p + n] == u'>';
  };
  for (qsizetype p = texto.indexOf(u'<'); p >= 0 && (ini == 0 || fim == 0); p = texto.indexOf(u'<', p + 1)) {
    if (ini == 0 && nomeEm(p + 1)) ini = static_cast<int>(p) + 1;
    if (fim == 0 && p + 1 < texto.size() && t[p + 1] == u'/' && nomeEm(p + 2)) fim = static_cast<int>(p) + 1;
  }
}

}  // namespace

QString KvRemoverPrefixosXML(const QString& xml) {
  static const QRegularExpression prefixo(QStringLiteral("<(/?)[A-Za-z_][A-Za-z0-9_.\\-]*:(?=[A-Za-z_])"));
  if (!xml.contains(QLatin1Char(':'))) return xml;
  QString r = xml;
  return r.replace(prefixo, QStringLiteral("<\\1"));
}

namespace {
// The encoding named by the XML declaration that opens the bytes; empty when none.
QString codificacaoDeclarada(QByteArrayView bytes) {
  static const QRegularExpression declaracao(
      QStringLiteral("^\\s*<\\?xml\\s[^>]*?\\bencoding\\s*=\\s*([\"'])([A-Za-z][A-Za-z0-9._-]*)\\1"));
  const QByteArrayView inicio = bytes.first(qMin<qsizetype>(bytes.size(), 256));
  const qsizetype fim = inicio.indexOf("?>");
  if (fim < 0) return QString();
  return declaracao.match(QString::fromLatin1(inicio.first(fim))).captured(2);
}
}  // namespace

QString KvTextoDeArquivoXML(const QByteArray& arquivo) {
  QByteArrayView bytes(arquivo);
  const bool marcaUtf8 = bytes.startsWith("\xEF\xBB\xBF");
  if (marcaUtf8) bytes = bytes.sliced(3);
  // A declaration read as ASCII names an 8-bit encoding: a UTF-16 or UTF-32 name on such
  // bytes is wrong (the XML library ignores it too), and UTF-8 is the default below.
  const QString nome = marcaUtf8 ? QString() : codificacaoDeclarada(bytes);
  if (!nome.isEmpty() && !nome.startsWith(QLatin1StringView("UTF"), Qt::CaseInsensitive) &&
      !nome.startsWith(QLatin1StringView("UCS"), Qt::CaseInsensitive)) {
    QStringDecoder declarada(nome.toLatin1().constData());
    if (declarada.isValid()) {
      const QString texto = declarada.decode(bytes);
      if (!declarada.hasError()) return texto;
    }
  }
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString texto = utf8.decode(bytes);
  return utf8.hasError() ? QString::fromLatin1(bytes) : texto;
}

TLeitor::TLeitor() {
  for (int i = 0; i < kNiveis; ++i) niveis_ << QString();
}

bool TLeitor::LerArquivo(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly))
    throw EKvErro(QStringLiteral("Não foi possível abrir o arquivo %1: %2 !!!").arg(caminho, f.errorString()));
  const QString texto = KvTextoDeArquivoXML(f.readAll());
  QString r;
  r.reserve(texto.size() + 64);
  int inicio = 0;
  for (int i = 0; i < texto.size(); ++i) {
    const QChar c = texto.at(i);
    if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
    r += texto.mid(inicio, i - inicio) + QLatin1StringView("\r\n");
    if (c == QLatin1Char('\r') && i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('\n')) ++i;
    inicio = i + 1;
  }
  if (inicio < texto.size()) r += texto.mid(inicio) + QLatin1StringView("\r\n");
  Arquivo = r;
  return true;
}

QString TLeitor::rExtrai(int nivel, const QString& tagInicioParam, const QString& tagFimParam, int ocorrencia) {
  if (!Arquivo.isSharedWith(arquivoOriginal_) && Arquivo != arquivoOriginal_) {
    arquivoOriginal_ = Arquivo;
    arquivoSemPrefixos_ = KvRemoverPrefixosXML(Arquivo);
  }
  niveis_[0] = arquivoSemPrefixos_;
  const QString tagInicio = tagInicioParam.trimmed();
  QString tagFim = tagFimParam.trimmed();
  if (tagFim.isEmpty()) tagFim = tagInicio;
  if (nivel - 1 < 0 || nivel - 1 >= kNiveis) throw EKvListError(nivel - 1);
  // The text of the level above is only looked at: views, no copies of it.
  const QString base = niveis_[nivel - 1];
  QStringView texto = base;
  Grupo.clear();

  const QString fecho = QStringLiteral("</") + tagFim + QLatin1Char('>');
  const QString fechoPrefixo = QStringLiteral("</") + tagFim + QLatin1Char(':');
  for (int i = 1; i < ocorrencia; ++i) {
    const qsizetype p = texto.indexOf(fecho);
    const qsizetype corte = p >= 0 ? p + fecho.size() : tagFim.size() + 2;
    texto = corte < texto.size() ? texto.sliced(corte) : QStringView();
  }

  auto posFecho = [&](QStringView t) {
    int p = posicao(t, fecho);
    if (p == 0) p = posicao(t, fechoPrefixo);
    return p;
  };
  texto = texto.left(posFecho(texto) + tagFim.size() + 3);

  int inicio = posicao(texto, QString(QLatin1Char('<') + tagInicio + QLatin1Char('>')));
  for (const char* sep : kSeparadoresAtributo) {
    if (inicio > 0) break;
    inicio = posicao(texto, QString(QLatin1Char('<') + tagInicio + QLatin1StringView(sep)));
  }
  if (inicio == 0) inicio = posicao(texto, QString(QLatin1Char('<') + tagInicio + QLatin1Char(':')));
  if (inicio == 0) return QString();

  texto = texto.sliced(inicio - 1);
  const int fim = posFecho(texto);
  QStringView achado = fim > 0 ? texto.left(fim + tagFim.size() + 2) : QStringView();
  while (!achado.isEmpty() && achado.back().unicode() <= 32) achado.chop(1);
  if (achado.isEmpty()) return QString();
  if (nivel >= kNiveis) throw EKvListError(nivel);
  const QString resultado = achado.toString();
  niveis_[nivel] = resultado;
  Grupo = resultado;
  return resultado;
}

const QString& TLeitor::grupoSemPrefixos() {
  if (!Grupo.isSharedWith(grupoOriginal_) && Grupo != grupoOriginal_) {
    grupoOriginal_ = Grupo;
    grupoSemPrefixos_ = KvRemoverPrefixosXML(Grupo);
    grupoDobrado_ = dobrarCaixa(grupoSemPrefixos_);
  }
  return grupoSemPrefixos_;
}

QVariant TLeitor::rCampo(TdfeFormatoCampo tipo, const QString& tagParam, const QString& tagParadaParam) {
  const QString& grupo = grupoSemPrefixos();
  const QString tag = tagParam.trimmed().toUpper();
  const QString parada = tagParadaParam.trimmed().toUpper();
  // Tags match in any letter case: the searches run on the case-folded copy of the group,
  // whose positions are those of the group (an upper-case copy would not do: ß becomes SS).
  int ini, fim;
  posicoesTag(grupoDobrado_, dobrarCaixa(tag), ini, fim);
  int limite;
  if (!parada.isEmpty()) {
    limite = posicao(grupoDobrado_, dobrarCaixa(QLatin1Char('<') + parada + QLatin1Char('>')));
    if (limite == 0) limite = ini;
  } else {
    limite = fim;
  }

  QString conteudo;
  if (limite >= ini) {
    int de;  // 1-based start of the content
    if (ini > 0) {
      de = ini + static_cast<int>(tag.size()) + 2;  // just after the start tag
    } else {
      const int gt = limite > 1 ? grupo.lastIndexOf(QLatin1Char('>'), limite - 2) : -1;
      de = gt >= 0 ? gt + 2 : 1;
    }
    if (fim - de > 0) conteudo = kvfiscal::Aparar(grupo.mid(de - 1, fim - de));
  }

  switch (tipo) {
    case fcTexto:
      return DecodificarTextoXML(conteudo).trimmed();
    case fcDigitos:
      return conteudo;
    case fcInteiro: {
      bool ok = false;
      const int n = kvfiscal::SomenteDigitos(conteudo).toInt(&ok);
      return ok ? n : 0;
    }
    case fcInteiro64: {
      bool ok = false;
      const qint64 n = kvfiscal::SomenteDigitos(conteudo).toLongLong(&ok);
      return ok ? n : qint64(0);
    }
    case fcData:
    case fcDataHora:
    case fcHora:
    case fcDataCompacta:
    case fcHoraCompacta:
    case fcDataBarras:
    case fcDataHoraCompacta: {
      if (conteudo.isEmpty()) return TDateTime(0);
      const QString& c = conteudo;
      auto dataHora = [&](int ano, int mes, int dia, int hora, int minuto, int segundo) {
        return QVariant(kvfiscal::CodificarDataHora(ano, mes, dia, hora, minuto, segundo));
      };
      auto hora = [&](int h, int n, int s) { return QVariant(kvfiscal::CodificarDataHora(1899, 12, 30, h, n, s)); };
      switch (tipo) {
        case fcData:
          return dataHora(parteNumerica(c, 1, 4), parteNumerica(c, 6, 2), parteNumerica(c, 9, 2), 0, 0, 0);
        case fcDataHora:
          if (c.contains(QLatin1Char('/'))) {
            const bool separado = c.size() >= 11 && (c.at(10) == QLatin1Char('T') || c.at(10) == QLatin1Char(' '));
            const int h = separado ? 12 : 11;
            return dataHora(parteNumerica(c, 7, 4), parteNumerica(c, 4, 2), parteNumerica(c, 1, 2),
                            parteNumerica(c, h, 2), parteNumerica(c, h + 3, 2), parteNumerica(c, h + 6, 2, true));
          }
          return dataHora(parteNumerica(c, 1, 4), parteNumerica(c, 6, 2), parteNumerica(c, 9, 2),
                          parteNumerica(c, 12, 2), parteNumerica(c, 15, 2), parteNumerica(c, 18, 2, true));
        case fcHora:
          return hora(parteNumerica(c, 1, 2), parteNumerica(c, 4, 2), parteNumerica(c, 7, 2, true));
        case fcDataCompacta:
          return dataHora(parteNumerica(c, 1, 4), parteNumerica(c, 5, 2), parteNumerica(c, 7, 2), 0, 0, 0);
        case fcHoraCompacta:
          return hora(parteNumerica(c, 1, 2), parteNumerica(c, 3, 2), parteNumerica(c, 5, 2, true));
        case fcDataBarras:
          return dataHora(parteNumerica(c, 7, 4), parteNumerica(c, 4, 2), parteNumerica(c, 1, 2), 0, 0, 0);
        default:
          return dataHora(parteNumerica(c, 1, 4), parteNumerica(c, 5, 2), parteNumerica(c, 7, 2),
                          parteNumerica(c, 9, 2), parteNumerica(c, 11, 2), parteNumerica(c, 13, 2, true));
      }
    }
    case fcDecimal2:
    case fcDecimal3:
    case fcDecimal4:
    case fcDecimal5:
    case fcDecimal6:
    case fcDecimal7:
    case fcDecimal8:
    case fcDecimal10: {
      if (!FloatIsIntString) return kvfiscal::DecimalTolerante(conteudo, 0);
      static const int casasPorTipo[] = {2, 3, 4, 5, 6, 7, 8, 10};
      const int casas = casasPorTipo[tipo - fcDecimal2];
      if (conteudo.isEmpty()) return 0.0;  // an absent tag reads as 0
      if (!kvfiscal::SoDigitos(conteudo))
        throw EConvertError(QStringLiteral("'%1' não é um valor numérico válido").arg(conteudo));
      const QString d = kvfiscal::PreencherEsquerda(conteudo, qMax(casas, static_cast<int>(conteudo.size())));
      return QString(d.left(d.size() - casas) + QLatin1Char('.') + d.right(casas)).toDouble();
    }
    default:
      throw EKvErro(QStringLiteral("Tag <") + tag + QStringLiteral("> com conteúdo inválido. ") + conteudo);
  }
}

QString TLeitor::rCampoCNPJCPF(const QString& tagParada) {
  const QString cnpj = rCampo(fcTexto, QStringLiteral("CNPJ"), tagParada).toString();
  if (!cnpj.trimmed().isEmpty()) return cnpj;
  return rCampo(fcTexto, QStringLiteral("CPF"), tagParada).toString();
}

QString TLeitor::rAtributo(const QString& atributoParam, const QString& tagParam) {
  const QString atributo = atributoParam.trimmed();
  if (atributo.isEmpty()) return QString();
  const QString tag = tagParam.trimmed();
  const QString& grupo = grupoSemPrefixos();

  QString achado;  // the searched text that matched
  auto procura = [&](int de) {
    if (atributo.endsWith(QLatin1Char('='))) {
      achado = atributo;
      return static_cast<int>(grupo.indexOf(atributo, de));
    }
    achado = atributo + QLatin1Char('=');
    int p = static_cast<int>(grupo.indexOf(achado, de));
    if (p < 0) {
      achado = atributo + QLatin1Char(' ');
      p = static_cast<int>(grupo.indexOf(achado, de));
    }
    return p;
  };
  int pos = procura(0);
  if (!tag.isEmpty()) {
    const int posTag = grupo.indexOf(tag);
    if (posTag >= 0 && (pos < 0 || posTag > pos)) pos = procura(posTag);
  }
  if (pos < 0) return QString();

  const QString resto = grupo.mid(pos + achado.size()).trimmed();
  const int dupla = resto.indexOf(QLatin1Char('"'));
  const int simples = resto.indexOf(QLatin1Char('\''));
  int abre;
  if (dupla < 0) abre = simples;
  else if (simples < 0) abre = dupla;
  else abre = qMin(dupla, simples);
  if (abre < 0) return QString();
  const QChar aspas = resto.at(abre);
  int de = abre + 1;
  while (de < resto.size() && resto.at(de) == QLatin1Char(' ')) ++de;
  const int fecha = resto.indexOf(aspas, de);
  const QString valor = fecha < 0 ? resto.mid(de) : resto.mid(de, fecha - de);
  if (valor.isEmpty()) return QString();
  return DecodificarTextoXML(valor);
}
