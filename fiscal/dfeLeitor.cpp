#include "fiscal/dfeLeitor.h"

#include "fiscal/dfeAuxiliar.h"
#include "platform/KvFiscalUtil.h"
#include "platform/KvObjectList.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cmath>

namespace {
constexpr int kNiveis = 11;

// Blanks that may follow a tag name when attributes come after it.
const char* const kSeparadoresAtributo[] = {" ", "\r", "\n", "\t"};

// A 1-based position (0 when absent), as the search rules count.
int posicao(const QString& texto, const QString& procurado, int de = 0,
            Qt::CaseSensitivity caixa = Qt::CaseSensitive) {
  return texto.indexOf(procurado, de, caixa) + 1;
}

// Part of a text read as a date or time number; raises on a part that is not a number.
int parteNumerica(const QString& texto, int de, int tamanho, bool segundos = false) {
  bool ok = false;
  const int n = texto.mid(de - 1, tamanho).toInt(&ok);
  if (ok) return n;
  if (segundos) return 0;
  throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto.mid(de - 1, tamanho)));
}
}  // namespace

QString KvRemoverPrefixosXML(const QString& xml) {
  static const QRegularExpression prefixo(QStringLiteral("<(/?)[A-Za-z_][A-Za-z0-9_.\\-]*:(?=[A-Za-z_])"));
  if (!xml.contains(QLatin1Char(':'))) return xml;
  QString r = xml;
  return r.replace(prefixo, QStringLiteral("<\\1"));
}

TLeitor::TLeitor() {
  for (int i = 0; i < kNiveis; ++i) niveis_ << QString();
}

bool TLeitor::LerArquivo(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly))
    throw EKvErro(QStringLiteral("Não foi possível abrir o arquivo %1: %2 !!!").arg(caminho, f.errorString()));
  const QByteArray bytes = f.readAll();
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString texto = utf8.decode(bytes);
  if (utf8.hasError()) texto = QString::fromLatin1(bytes);
  if (texto.startsWith(QChar(0xFEFF))) texto.remove(0, 1);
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
  QString texto = niveis_[nivel - 1];
  Grupo.clear();

  const QString fecho = QStringLiteral("</") + tagFim + QLatin1Char('>');
  const QString fechoPrefixo = QStringLiteral("</") + tagFim + QLatin1Char(':');
  for (int i = 1; i < ocorrencia; ++i) {
    const int p = texto.indexOf(fecho);
    texto = p >= 0 ? texto.mid(p + fecho.size()) : texto.mid(tagFim.size() + 2);
  }

  auto posFecho = [&](const QString& t) {
    int p = posicao(t, fecho);
    if (p == 0) p = posicao(t, fechoPrefixo);
    return p;
  };
  texto = texto.left(posFecho(texto) + tagFim.size() + 3);

  int inicio = posicao(texto, QLatin1Char('<') + tagInicio + QLatin1Char('>'));
  for (const char* sep : kSeparadoresAtributo) {
    if (inicio > 0) break;
    inicio = posicao(texto, QLatin1Char('<') + tagInicio + QLatin1StringView(sep));
  }
  if (inicio == 0) inicio = posicao(texto, QLatin1Char('<') + tagInicio + QLatin1Char(':'));
  if (inicio == 0) return QString();

  texto = texto.mid(inicio - 1);
  const int fim = posFecho(texto);
  QString resultado = fim > 0 ? texto.left(fim + tagFim.size() + 2) : QString();
  while (!resultado.isEmpty() && resultado.back().unicode() <= 32) resultado.chop(1);
  if (resultado.isEmpty()) return QString();
  if (nivel >= kNiveis) throw EKvListError(nivel);
  niveis_[nivel] = resultado;
  Grupo = resultado;
  return resultado;
}

const QString& TLeitor::grupoSemPrefixos() {
  if (!Grupo.isSharedWith(grupoOriginal_) && Grupo != grupoOriginal_) {
    grupoOriginal_ = Grupo;
    grupoSemPrefixos_ = KvRemoverPrefixosXML(Grupo);
  }
  return grupoSemPrefixos_;
}

QVariant TLeitor::rCampo(TdfeFormatoCampo tipo, const QString& tagParam, const QString& tagParadaParam) {
  const QString& grupo = grupoSemPrefixos();
  const QString tag = tagParam.trimmed().toUpper();
  const QString parada = tagParadaParam.trimmed().toUpper();
  const QString abre = QLatin1Char('<') + tag + QLatin1Char('>');
  const QString fecha = QStringLiteral("</") + tag + QLatin1Char('>');
  // Tags match in any letter case. The search runs on the group itself: an upper-case
  // copy can be longer than the text (ß becomes SS), and its positions would then
  // point into the wrong place of the group.
  auto acha = [&grupo](const QString& procurado) { return posicao(grupo, procurado, 0, Qt::CaseInsensitive); };

  const int ini = acha(abre);
  int limite;
  if (!parada.isEmpty()) {
    limite = acha(QLatin1Char('<') + parada + QLatin1Char('>'));
    if (limite == 0) limite = ini;
  } else {
    limite = acha(fecha);
  }

  QString conteudo;
  if (limite >= ini) {
    int de;  // 1-based start of the content
    if (ini > 0) {
      de = ini + abre.size();
    } else {
      const int gt = limite > 1 ? grupo.lastIndexOf(QLatin1Char('>'), limite - 2) : -1;
      de = gt >= 0 ? gt + 2 : 1;
    }
    const int ate = acha(fecha);
    if (ate - de > 0) conteudo = kvfiscal::Aparar(grupo.mid(de - 1, ate - de));
  }

  switch (tipo) {
    case fcTexto: return DecodificarTextoXML(conteudo).trimmed();
    case fcDigitos: return conteudo;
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
      auto hora = [&](int h, int n, int s) {
        return QVariant(kvfiscal::CodificarDataHora(1899, 12, 30, h, n, s));
      };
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
        case fcHora: return hora(parteNumerica(c, 1, 2), parteNumerica(c, 4, 2), parteNumerica(c, 7, 2, true));
        case fcDataCompacta:
          return dataHora(parteNumerica(c, 1, 4), parteNumerica(c, 5, 2), parteNumerica(c, 7, 2), 0, 0, 0);
        case fcHoraCompacta: return hora(parteNumerica(c, 1, 2), parteNumerica(c, 3, 2), parteNumerica(c, 5, 2, true));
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
