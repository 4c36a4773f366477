/*
 * Builds the XML text of a fiscal document piece by piece and, when a layout is loaded, a TXT
 * version beside it. wGrupo writes the group tags and wCampo the leaf elements; both append to
 * ArquivoFormatoXML, so the order of the calls is the order of the document. wGrupo also keeps
 * TagNivel, the path shown in alerts, and IDNivel, which tells gtCampo the TXT lines a value
 * belongs to. A value that breaks a size or content rule adds to ListaDeAlertas and writing goes
 * on, but a date that cannot be converted raises. gtFinalizarTXT comes last, after the groups and
 * fields.
 */
#include "fiscal/dfeGerador.h"

#include "fiscal/dfeAuxiliar.h"
#include "platform/KvFiscalUtil.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <charconv>
#include <cmath>

using kvfiscal::PreencherEsquerda;

// ---------------------------------------------------------------------------------
// Value conversions
// ---------------------------------------------------------------------------------
QString KvValorComoTexto(const QVariant& valor) {
  // Null is tested before the type, because a null variant of type double would otherwise show as
  // 0.
  if (!valor.isValid() || valor.isNull()) return QString();
  switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
      return FloatToStr(valor.toDouble());  // as the program shows numbers
    case QMetaType::Bool:
      return valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
      return valor.toString();
  }
}

QString KvFormatarDecimal(double valor, int casas, QChar separador) {
  // NaN and infinity have no digits to lay out, so they are written as zero.
  if (!std::isfinite(valor)) valor = 0;
  // The limit keeps the work inside digitos: 309 integer digits of the largest double, 300
  // decimals and one digit for rounding make 610 of its 700 places.
  casas = std::clamp(casas, 0, 300);
  // The 15 significant digits of the value ("d.dddddddddddddde+xx"), then rounded half
  // away from zero on the digits kept. A value whose shortest form has no more digits
  // (most amounts) has those digits: a double lies nearer to it than half a unit of
  // its 15th digit.
  char cientifica[32];
  const double absoluto = std::fabs(valor);
  const char* fimCientifica =
      std::to_chars(cientifica, cientifica + sizeof cientifica, absoluto, std::chars_format::scientific).ptr;
  const char* e = std::find(static_cast<const char*>(cientifica), fimCientifica, 'e');
  // One digit, the point and 14 more digits take 16 characters. A longer mantissa is produced
  // again with 14 decimals, which are the 15 significant digits.
  if (e - cientifica > 16) {
    fimCientifica =
        std::to_chars(cientifica, cientifica + sizeof cientifica, absoluto, std::chars_format::scientific, 14).ptr;
    e = std::find(static_cast<const char*>(cientifica), fimCientifica, 'e');
  }
  int expoente = 0;
  // from_chars does not accept a plus sign, so it is stepped over; a minus sign is read as part of
  // the number.
  std::from_chars(e + 1 + (e[1] == '+'), fimCientifica, expoente);
  // Room for every digit of the largest and of the smallest double, and the decimals.
  char digitos[700];
  int n = 0;
  int ponto = expoente + 1;  // digits before the decimal point
  if (ponto <= 0) {
    // A value below 1 gets its zeros written out: 0.05 is "5e-02", so ponto is -1, two zeros go in
    // and digitos becomes "005" with the point after the first.
    n = 1 - ponto;
    std::fill_n(digitos, n, '0');
    ponto = 1;
  }
  digitos[n++] = cientifica[0];
  // Starts after the point. For a mantissa of a single digit, as in "5e-02", this position is
  // already past e and the loop does not run.
  for (const char* c = cientifica + 2; c < e; ++c) digitos[n++] = *c;
  // Index of the first digit that is dropped, which alone decides the rounding. For 2.345 with two
  // decimals corte is 3, the digit there is 5, and "234" becomes "235", written as 2.35.
  const int corte = ponto + casas;
  while (n < corte + 1) digitos[n++] = '0';
  if (digitos[corte] >= '5') {
    int i = corte - 1;
    for (; i >= 0 && digitos[i] == '9'; --i) digitos[i] = '0';
    if (i >= 0) {
      ++digitos[i];
    } else {
      // The carry ran through nines to the front, so the number gains a digit: 9.996 with two
      // decimals turns into "000", is shifted right by one, gets the leading 1 and reads 10.00.
      std::move_backward(digitos, digitos + corte, digitos + corte + 1);
      digitos[0] = '1';
      ++ponto;
    }
  }
  const int fim = ponto + casas;
  int inicio = 0;  // leading zeros of the integer part are left out, all but the last
  while (inicio < ponto - 1 && digitos[inicio] == '0') ++inicio;
  // Looks at the rounded digits, so -0.001 with two decimals gives 0.00 without a minus sign.
  const bool zero = std::all_of(digitos + inicio, digitos + fim, [](char c) { return c == '0'; });
  QString r;
  r.reserve(fim - inicio + 2);
  if (valor < 0 && !zero) r += QLatin1Char('-');
  r += QLatin1StringView(digitos + inicio, ponto - inicio);
  if (casas > 0) {
    r += separador;
    r += QLatin1StringView(digitos + ponto, casas);
  }
  return r;
}

namespace {

TDateTime valorComoDataHora(const QVariant& valor) {
  switch (valor.typeId()) {
    case QMetaType::QDateTime:
      return QDateTimeToDateTime(valor.toDateTime());
    case QMetaType::QDate:
      return QDateToDate(valor.toDate());
    case QMetaType::QTime: {
      const QTime t = valor.toTime();
      // A time alone becomes a fraction of day zero: 06:00 gives 21600000 / 86400000 = 0.25.
      return (t.msecsSinceStartOfDay()) / 86400000.0;
    }
    default:
      break;
  }
  bool ok = false;
  // The remaining types must convert to a number, taken as the day count. 0 passes and wCampo
  // treats it as no date, while an empty variant or a text that is no number raises.
  const double d = valor.toDouble(&ok);
  if (!ok || !std::isfinite(d))
    throw EConvertError(QStringLiteral("'%1' não é uma data e hora válida").arg(KvValorComoTexto(valor)));
  return d;
}

bool valorComoNumero(const QVariant& valor, double& numero) {
  bool ok = false;
  if (valor.typeId() == QMetaType::QString) {
    const QString t = valor.toString().trimmed();
    // The point is tried first, then commas are turned into points, so "12,5" gives 12.5.
    // "1.234,56" would become "1.234.56" and is not a number, so texts with thousands separators
    // give false.
    numero = t.toDouble(&ok);
    if (!ok) numero = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
  } else {
    numero = valor.toDouble(&ok);
  }
  // Callers can use numero whatever the result, because it is finite in each case and 0 on
  // failure.
  if (!ok || !std::isfinite(numero)) numero = 0;
  return ok;
}

QString doisDigitos(int n) { return PreencherEsquerda(QString::number(n), 2); }

int casasDecimais(TdfeFormatoCampo tipo) {
  switch (tipo) {
    case fcDecimal2:
      return 2;
    case fcDecimal3:
      return 3;
    case fcDecimal4:
      return 4;
    case fcDecimal6:
      return 6;
    case fcDecimal8:
      return 8;
    case fcDecimal10:
      return 10;
    default:
      return 0;
  }
}

}  // namespace

QStringList KvDividirLinhas(const QString& texto) {
  QStringList linhas;
  QString atual;
  for (int i = 0; i < texto.size(); ++i) {
    const QChar c = texto.at(i);
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      linhas << atual;
      atual.clear();
      // CR LF counts as one break. A lone CR is a break as well, which gtGrupo relies on when it
      // ends its lines with CR.
      if (c == QLatin1Char('\r') && i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('\n')) ++i;
    } else {
      atual += c;
    }
  }
  // A break at the very end adds no empty line, so a text made by juntarLinhas splits back into
  // the same list.
  if (!atual.isEmpty()) linhas << atual;
  return linhas;
}

namespace {

QString juntarLinhas(const QStringList& linhas) {
  QString r;
  for (const QString& l : linhas) r += l + QLatin1StringView("\r\n");
  return r;
}

const QChar kMarcaCampo(0xA8);  // closes a field placeholder of the TXT layout

}  // namespace

// ---------------------------------------------------------------------------------
// Alerts, raw text, leaf elements
// ---------------------------------------------------------------------------------
void TGerador::wAlerta(const QString& id, const QString& tag, const QString& descricao, const QString& mensagem) {
  if (mensagem.trimmed().isEmpty()) return;
  QString linha = Opcoes.FormatoAlerta;
  // TagNivel holds the groups open at this moment, so an alert has to be raised before its group
  // is closed.
  linha.replace(QLatin1StringView("%TAGNIVEL%"), TagNivel);
  linha.replace(QLatin1StringView("%TAG%"), tag);
  linha.replace(QLatin1StringView("%ID%"), id);
  linha.replace(QLatin1StringView("%MSG%"), mensagem);
  linha.replace(QLatin1StringView("%DESCRICAO%"), descricao.trimmed());
  ListaDeAlertas << linha;
}

void TGerador::wTextoBruto(const QString& texto) { ArquivoFormatoXML += texto; }

namespace {

// Appends a text given in any form (the fixed names of the writers come as UTF-8).
void anexar(QString& destino, QAnyStringView texto) {
  // ASCII bytes mean the same in Latin-1 and UTF-8, so plain names are appended without decoding;
  // a single byte from 128 up sends the whole name through fromUtf8.
  texto.visit([&destino](auto v) {
    if constexpr (std::is_same_v<decltype(v), QUtf8StringView>) {
      if (std::all_of(v.begin(), v.end(), [](auto c) { return static_cast<unsigned char>(c) < 0x80; }))
        destino += QLatin1StringView(reinterpret_cast<const char*>(v.data()), v.size());
      else destino += QString::fromUtf8(v.data(), v.size());
    } else {
      destino += v;
    }
  });
}

bool branco(QChar c) { return c.isSpace(); }

// The text without blanks at both ends, as QString::trimmed gives it.
QString aparado(QAnyStringView texto) { return texto.toString().trimmed(); }

}  // namespace

void TGerador::wCampo(TdfeFormatoCampo tipo, QAnyStringView idCampo, QAnyStringView tagCampo, int min, int max,
                      int ocorrencias, const QVariant& valor, QAnyStringView descricaoCampo, bool parseTextoXML,
                      QAnyStringView atributoCampo) {
  // A negative ocorrencias neither checks nor writes. 0 leaves an empty field out, and 1 writes
  // its element even when empty.
  if (ocorrencias < 0) return;
  // The tag as written: the prefix, then the trimmed tag. Made a text only for alerts and
  // the TXT capture; the element itself is written from the pieces.
  const bool tagAparada = tagCampo.isEmpty() || (!branco(tagCampo.front()) && !branco(tagCampo.back()));
  const QString tagComoTexto = tagAparada ? QString() : aparado(tagCampo);
  auto escreverTag = [&] {
    ArquivoFormatoXML += Prefixo;
    if (tagAparada) anexar(ArquivoFormatoXML, tagCampo);
    else ArquivoFormatoXML += tagComoTexto;
  };
  auto tag = [&]() -> QString { return Prefixo + (tagAparada ? tagCampo.toString() : tagComoTexto); };
  auto alerta = [&](const QString& mensagem) { wAlerta(aparado(idCampo), tag(), descricaoCampo.toString(), mensagem); };
  QString conteudo;
  bool vazio = false;

  switch (tipo) {
    case fcTexto:
    case fcTextoZeros:
      conteudo = KvValorComoTexto(valor).trimmed();
      // Done before vazio is set, so an empty text with a min of 3 becomes "000" and counts as
      // filled.
      if (tipo == fcTextoZeros && conteudo.size() < min) conteudo = PreencherEsquerda(conteudo, min);
      vazio = conteudo.isEmpty();
      break;
    case fcTextoIntegral:
      // Blanks at the ends are kept and count towards the size, though FiltrarTextoXML still trims
      // them when parseTextoXML is on.
      conteudo = KvValorComoTexto(valor);
      vazio = conteudo.isEmpty();
      break;
    case fcDigitos:
      conteudo = KvValorComoTexto(valor).trimmed();
      if (!kvfiscal::SoDigitos(conteudo)) alerta(QStringLiteral("Conteúdo inválido"));
      vazio = conteudo.isEmpty();
      break;
    case fcInteiro:
    case fcInteiro64: {
      // A whole number given as one is written as it is; anything else as its text converts.
      const int tipoValor = valor.typeId();
      if (tipoValor == QMetaType::Int || (tipo == fcInteiro64 && tipoValor == QMetaType::LongLong)) {
        conteudo = QString::number(valor.toLongLong());
      } else {
        bool ok = false;
        const QString texto = KvValorComoTexto(valor).trimmed();
        // A text that does not convert, or does not fit the 32 or 64 bits of the type, becomes "0"
        // and in an optional field then counts as empty.
        if (tipo == fcInteiro) {
          const int n = texto.toInt(&ok);
          conteudo = ok ? QString::number(n) : QStringLiteral("0");
        } else {
          const qint64 n = texto.toLongLong(&ok);
          conteudo = ok ? QString::number(n) : QStringLiteral("0");
        }
      }
      // Compared before the padding, while zero is still a single character. Zero is empty only in
      // an optional field; a required one writes it, as "000" for a min of 3.
      vazio = conteudo == QLatin1StringView("0") && ocorrencias == 0;
      if (conteudo.size() < min) conteudo = PreencherEsquerda(conteudo, min);
      break;
    }
    case fcData:
    case fcDataHora:
    case fcHora:
    case fcDataCompacta:
    case fcHoraCompacta:
    case fcDataBarras:
    case fcDataHoraCompacta: {
      const auto p = kvfiscal::DecodificarDataHora(valorComoDataHora(valor));
      const QString data = PreencherEsquerda(QString::number(p.ano), 4) + QLatin1Char('-') + doisDigitos(p.mes) +
                           QLatin1Char('-') + doisDigitos(p.dia);
      const QString hora =
          doisDigitos(p.hora) + QLatin1Char(':') + doisDigitos(p.minuto) + QLatin1Char(':') + doisDigitos(p.segundo);
      // Day zero of TDateTime is 1899-12-30, so a value of 0 arrives as this date and means that
      // no date was given, even if it carries a time. The two formats that write a time alone test
      // the time instead, which makes midnight empty there.
      const bool dataZero = p.ano == 1899 && p.mes == 12 && p.dia == 30;
      const bool horaZero = p.hora == 0 && p.minuto == 0 && p.segundo == 0;
      switch (tipo) {
        case fcData:
          conteudo = data;
          vazio = dataZero;
          break;
        case fcDataHora:
          conteudo = data + QLatin1Char('T') + hora;
          vazio = dataZero;
          break;
        case fcHora:
          conteudo = hora;
          vazio = horaZero;
          break;
        case fcDataCompacta:
          conteudo = kvfiscal::SomenteDigitos(data);
          vazio = dataZero;
          break;
        case fcHoraCompacta:
          conteudo = kvfiscal::SomenteDigitos(hora);
          vazio = horaZero;
          break;
        case fcDataBarras:
          conteudo = doisDigitos(p.dia) + QLatin1Char('/') + doisDigitos(p.mes) + QLatin1Char('/') +
                     PreencherEsquerda(QString::number(p.ano), 4);
          vazio = dataZero;
          break;
        default:
          conteudo = kvfiscal::SomenteDigitos(data + hora);
          vazio = dataZero;
          break;
      }
      break;
    }
    case fcBooleano:
      // vazio stays false, so "false" is written in an optional field too.
      conteudo = valor.toBool() ? QStringLiteral("true") : QStringLiteral("false");
      break;
    case fcDecimal2:
    case fcDecimal3:
    case fcDecimal4:
    case fcDecimal6:
    case fcDecimal8:
    case fcDecimal10: {
      const int casas = casasDecimais(tipo);
      // min and max are given without the separator, which takes one more character: a max of 15
      // admits 16, such as 13 digits, the separator and 2 decimals.
      if (!Opcoes.SuprimirDecimais) {
        ++min;
        ++max;
      }
      double numero = 0;
      conteudo = valorComoNumero(valor, numero) ? KvFormatarDecimal(numero, casas, Opcoes.DecimalChar)
                                                : QStringLiteral("0.00");
      // numero is the value before rounding, so 0.001 in an optional field with two decimals is
      // not empty and is written as 0.00.
      vazio = numero == 0 && ocorrencias == 0;
      const qsizetype pontoDecimal = conteudo.indexOf(Opcoes.DecimalChar) + 1;  // 1-based, 0 when absent
      bool ok = false;
      const int excesso = QStringView(conteudo).mid(pontoDecimal + casas, 10).toInt(&ok);
      if (ok && excesso > 0)
        alerta(QStringLiteral("Numero máximo de casas decimais permitidas ") + QString::number(casas));
      // Only whole amounts lose their decimals: 12.0 becomes "12", while 12.5 stays "12.50" with
      // two decimals.
      if (Opcoes.SuprimirDecimais && std::trunc(numero) == numero) conteudo = QString::number(std::llround(numero));
      if (conteudo.size() < min) conteudo = PreencherEsquerda(conteudo, min);
      break;
    }
    case fcDecimal5:
    case fcDecimal7:
      break;
  }

  // Sizes are measured before the escaping, so an ampersand counts as one character. One message
  // survives, and excess size replaces an earlier one.
  QString mensagem;
  if (ocorrencias == 1 && vazio && min > 0) mensagem = QStringLiteral("Nenhum valor informado");
  else if (conteudo.size() < min && !conteudo.isEmpty())
    mensagem = QStringLiteral("Tamanho menor que o mínimo permitido");
  if (conteudo.size() > max) mensagem = QStringLiteral("Tamanho maior que o máximo permitido");
  if (!mensagem.isEmpty()) {
    // The value is appended as it was received, not as formatted, so that its source can be found.
    if (!mensagem.contains(QLatin1StringView("Nenhum valor informado")) && !vazio)
      mensagem += QStringLiteral(" [") + KvValorComoTexto(valor) + QLatin1Char(']');
    alerta(mensagem);
  }

  // The checks are finished here, so a run that only validates fills the alerts and leaves both
  // output texts untouched.
  if (Opcoes.SomenteValidar) return;
  // An empty optional field is passed on as well. Its placeholder is cleared now, otherwise the
  // value from the next repetition of the group would also land in this line.
  if (!LayoutArquivoTXT.isEmpty()) gtCampo(tag(), vazio ? QString() : conteudo);
  if (!vazio || ocorrencias == 1) {
    // "<tag attribute/>", "<tag attribute></tag>" or "<tag attribute>body</tag>", indented
    // and ended by CR LF when asked.
    if (Opcoes.IdentarXML)
      ArquivoFormatoXML.resize(ArquivoFormatoXML.size() + qMax(0, Opcoes.NivelIdentacao * Opcoes.TamanhoIdentacao),
                               QLatin1Char(' '));
    ArquivoFormatoXML += QLatin1Char('<');
    escreverTag();
    if (!atributoCampo.isEmpty()) {
      const QString atributo = aparado(atributoCampo);
      if (!atributo.isEmpty()) ArquivoFormatoXML += QLatin1Char(' ') + atributo;
    }
    // An empty field gets this far only when ocorrencias is 1, so the short form concerns required
    // fields without a value.
    if (vazio && Opcoes.TagVaziaNoFormatoResumido) {
      ArquivoFormatoXML += QLatin1StringView("/>");
    } else {
      ArquivoFormatoXML += QLatin1Char('>');
      // Without parseTextoXML the content goes out unescaped, so the caller must pass text that is
      // already valid inside an element.
      if (!vazio)
        ArquivoFormatoXML += parseTextoXML ? FiltrarTextoXML(Opcoes.RetirarEspacos, conteudo, Opcoes.RetirarAcentos,
                                                             true, Opcoes.QuebraLinha)
                                           : conteudo;
      ArquivoFormatoXML += QLatin1StringView("</");
      escreverTag();
      ArquivoFormatoXML += QLatin1Char('>');
    }
    if (Opcoes.IdentarXML) ArquivoFormatoXML += QLatin1StringView("\r\n");
  }
}

void TGerador::wCampoCNPJCPF(const QString& idCNPJ, const QString& idCPF, const QString& numero, bool obrigatorio,
                             bool preencherZeros) {
  QString doc = kvfiscal::SomenteDigitos(numero.trimmed());
  int tamanho = doc.size();
  const int ocorrencias = obrigatorio ? 1 : 0;
  // One to 11 digits are treated as a CPF. A text without digits takes the CNPJ branch, so a
  // required document that is missing gives an empty CNPJ element, or 14 zeros with
  // preencherZeros.
  if (tamanho >= 1 && tamanho <= 11) {
    // The zeros are added before the check, so 12345678 is written and judged as 00012345678.
    if (preencherZeros && tamanho != 11) {
      doc = PreencherEsquerda(doc, 11);
      tamanho = 11;
    }
    wCampo(fcTexto, idCPF, QStringLiteral("CPF"), 0, 11, ocorrencias, doc);
    if (!ValidarCPF(doc))
      wAlerta(idCPF, QStringLiteral("CPF"), QStringLiteral("CPF"), QStringLiteral("Conteúdo inválido"));
  } else {
    if (preencherZeros && (obrigatorio || tamanho > 0) && tamanho != 14) {
      doc = PreencherEsquerda(doc, 14);
      tamanho = 14;
    }
    // The min of 0 keeps wCampo from reporting a missing or short value; the validity tests here
    // raise the alerts instead.
    wCampo(fcTexto, idCNPJ, QStringLiteral("CNPJ"), 0, 14, ocorrencias, doc);
    if (tamanho > 0 && !ValidarCNPJ(doc))
      wAlerta(idCNPJ, QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), QStringLiteral("Conteúdo inválido"));
  }
  // Reports a length that fits neither document, as happens when preencherZeros is off, in
  // addition to an alert from the check digits.
  if (tamanho != 0 && tamanho != 11 && tamanho != 14)
    wAlerta(idCNPJ + QLatin1Char('-') + idCPF, QStringLiteral("CNPJ-CPF"), QStringLiteral("CNPJ/CPF"),
            QStringLiteral("Conteúdo inválido"));
}

void TGerador::wCampoCNPJPais(const QString& id, const QString& CNPJ, int cPais, bool obrigatorio) {
  if (cPais == 1058) {
    const QString doc = kvfiscal::SomenteDigitos(CNPJ.trimmed());
    wCampo(fcDigitos, id, QStringLiteral("CNPJ"), 14, 14, obrigatorio ? 1 : 0, doc, QStringLiteral("CNPJ(MF)"));
    if (!ValidarCNPJ(doc))
      wAlerta(id, QStringLiteral("CNPJ"), QStringLiteral("CNPJ(MF)"), QStringLiteral("Conteúdo inválido"));
  } else {
    // Other countries get the element without content: ocorrencias 1 forces it out, and a min and
    // max of 0 let the empty text pass without an alert.
    wCampo(fcTexto, id, QStringLiteral("CNPJ"), 0, 0, 1, QString());
  }
}

// ---------------------------------------------------------------------------------
// Group tags
// ---------------------------------------------------------------------------------
bool TGerador::ListaDeTags::iniciaCom(QStringView nome, const QString& lista) {
  // The list is split again only when it changed, since this runs twice for each group tag.
  // Strings that share one buffer and have the same size are equal without a comparison of their
  // characters.
  if (!(texto.isSharedWith(lista) && texto.size() == lista.size()) && texto != lista) {
    texto = lista;
    itens = lista.split(QLatin1Char('|'), Qt::SkipEmptyParts);
  }
  // Entries are compared as beginnings of the name, so "det" also matches "detPag". An empty list
  // matches nothing.
  return std::any_of(itens.cbegin(), itens.cend(), [nome](const QString& item) { return nome.startsWith(item); });
}

void TGerador::wGrupo(const QString& tagGrupo, const QString& id, bool identar) {
  const bool fechamento = tagGrupo.startsWith(QLatin1Char('/'));
  // The prefix goes behind the slash: "/det" with the prefix "ns:" gives "/ns:det".
  const QString nome = fechamento ? QString(QLatin1Char('/') + Prefixo + tagGrupo.mid(1)) : QString(Prefixo + tagGrupo);

  // Has to run before the attribute is captured below, because gtCampo fills the lines of the
  // IDNivel set here.
  gtGrupo(id);

  // TXT capture of an attribute written in the tag text.
  const int igual = nome.indexOf(QLatin1Char('='));
  if (igual >= 0 &&
      (nome.mid(igual + 1, 1) == QLatin1StringView("\"") || nome.mid(igual + 1, 2) == QLatin1StringView(" \""))) {
    // For a tag text of infNFe Id="A1" the quotes enclose the value A1, and the text between the
    // first blank and the equals sign after it is the attribute, Id. With several attributes the
    // first one is captured.
    const int aspas1 = nome.indexOf(QLatin1Char('"'));
    const int aspas2 = nome.indexOf(QLatin1Char('"'), aspas1 + 1);
    const QString valor = aspas2 > aspas1 ? nome.mid(aspas1 + 1, aspas2 - aspas1 - 1) : QString();
    const int branco = nome.indexOf(QLatin1Char(' '));
    const int igualAposBranco = nome.indexOf(QLatin1Char('='), branco + 1);
    const QString atributo =
        branco >= 0 && igualAposBranco > branco ? nome.mid(branco + 1, igualAposBranco - branco - 1) : QString();
    gtCampo(atributo, valor);
  }

  // A closing name begins with a slash, so a group stays out of the path on both calls only if the
  // list holds both forms.
  if (!foraDoNivel_.iniciaCom(nome, TagsForaDoNivel)) {
    if (!fechamento) {
      TagNivel += QLatin1Char('<') + nome + QLatin1Char('>');
    } else if (nome.mid(1).startsWith(QLatin1StringView("det"))) {
      // Cuts the path at the first open det group together with whatever is nested in it. The
      // exact comparison in the other branch would not find a tag that was opened with an
      // attribute.
      const int det = TagNivel.indexOf(QLatin1StringView("<det"));
      TagNivel = det < 0 ? QString() : TagNivel.left(det);
    } else {
      const QString aberto = QLatin1Char('<') + nome.mid(1) + QLatin1Char('>');
      const int i = TagNivel.indexOf(aberto);
      if (i >= 0) TagNivel.remove(i, aberto.size());
    }
  }

  // The level falls before a closing tag is written and rises after an opening one, so both stand
  // in the same column and the content one step deeper. A group must be opened and closed with the
  // same identar, or the level drifts.
  if (identar && fechamento) --Opcoes.NivelIdentacao;
  if (semIdentacao_.iniciaCom(nome, TagsSemIdentacao)) --Opcoes.NivelIdentacao;

  // The level can drop below zero through the list above; qMax then writes no blanks.
  if (Opcoes.IdentarXML)
    ArquivoFormatoXML += QString(qMax(0, Opcoes.NivelIdentacao * Opcoes.TamanhoIdentacao), QLatin1Char(' ')) +
                         QLatin1Char('<') + nome + QStringLiteral(">\r\n");
  else ArquivoFormatoXML += QLatin1Char('<') + nome + QLatin1Char('>');

  if (identar && !fechamento) ++Opcoes.NivelIdentacao;
}

// ---------------------------------------------------------------------------------
// TXT capture
// ---------------------------------------------------------------------------------
void TGerador::gtGrupo(const QString& id) {
  // Set even when there is no layout or the id is empty, so later fields do not attach to the
  // previous group.
  IDNivel = id.toUpper();
  if (LayoutArquivoTXT.isEmpty() || id.isEmpty()) return;
  const QString marca = QLatin1Char('<') + IDNivel + QLatin1Char('>');
  // Copies the layout lines of this group on each call, so a repeated group gets a fresh set of
  // placeholders each time.
  for (const QString& linha : LayoutArquivoTXT)
    if (linha.toUpper().contains(marca)) ArquivoFormatoTXT += linha + QLatin1Char('\r');
}

void TGerador::gtCampo(const QString& tag, const QString& valor) {
  if (LayoutArquivoTXT.isEmpty()) return;
  const QString marca = QLatin1Char('<') + IDNivel + QLatin1Char('>');
  const QString campo = QLatin1Char('|') + tag.toUpper() + kMarcaCampo;
  const QString campoAparado = QLatin1Char('|') + tag.trimmed().toUpper() + kMarcaCampo;
  // The captured text is split and joined again on each field. That also turns the CR endings from
  // gtGrupo into CR LF.
  QStringList linhas = KvDividirLinhas(ArquivoFormatoTXT);
  for (QString& linha : linhas) {
    if (!linha.contains(marca) || !linha.toUpper().contains(campo)) continue;
    // Searches the line as written for an upper-case name, so the layout needs its field names in
    // capitals. The bar stays and the closing mark goes: a column of bar, CUF and mark becomes
    // "|35". Lines of earlier repetitions have no placeholder left for this field and keep their
    // values.
    const int i = linha.indexOf(campoAparado);
    if (i >= 0) linha.replace(i, campoAparado.size(), QLatin1Char('|') + valor);
  }
  ArquivoFormatoTXT = juntarLinhas(linhas);
}

void TGerador::gtFinalizarTXT(const QString& idDocumento) {
  if (LayoutArquivoTXT.isEmpty()) return;
  QStringList linhas;
  // Drops lines still identical to the layout that contain placeholders, which means no field of
  // them was captured. This has to come before the replacements below, which would make the lines
  // differ from the layout.
  for (const QString& linha : KvDividirLinhas(ArquivoFormatoTXT))
    if (!(LayoutArquivoTXT.contains(linha) && linha.contains(kMarcaCampo))) linhas << linha;

  for (QString& linha : linhas) {
    // Replaced once per line, and not at position 0, where the line's id stands.
    const int i = linha.indexOf(QLatin1StringView("^ID^"));
    if (i > 0) linha.replace(i, 4, idDocumento);
  }

  QStringList marcadores;
  for (const QString& layout : LayoutArquivoTXT) {
    int pos = 0;
    while ((pos = layout.indexOf(QLatin1Char('|'), pos)) >= 0) {
      const int fim = layout.indexOf(kMarcaCampo, pos + 1);
      const int proximo = layout.indexOf(QLatin1Char('|'), pos + 1);
      if (fim < 0) break;
      // A bar opens a placeholder only if its closing mark comes before the next bar. In a fixed
      // column followed by a field, the mark found from the first bar lies past the second one, so
      // that column is not collected.
      if (proximo < 0 || fim < proximo) marcadores << layout.mid(pos, fim - pos + 1);
      pos = pos + 1;
    }
  }
  marcadores.removeDuplicates();
  for (QString& linha : linhas)
    for (const QString& m : marcadores) {
      // A field that was not captured leaves an empty column. Its bar is kept, because the columns
      // after it are known by their position.
      const int i = linha.indexOf(m);
      if (i >= 0) linha.replace(i, m.size(), QStringLiteral("|"));
    }

  for (QString& linha : linhas) {
    const int gt = linha.indexOf(QLatin1Char('>'));
    if (gt < 0) continue;
    // The group id up to the closing bracket served to match fields with lines and is not part of
    // the finished text.
    linha = linha.mid(gt + 1).trimmed();
    const int barra = linha.indexOf(QLatin1Char('|'));
    const QString chave = barra < 0 ? linha : linha.left(barra);
    // A final letter in the record name is written in lower case: C02A becomes C02a. Names of one
    // or two characters, names that end in a digit and the NOTA FISCAL header stay as they are.
    if (chave.size() > 2 && chave.toUpper() != QLatin1StringView("NOTA FISCAL") && !chave.back().isDigit()) {
      const QString nova = chave.left(chave.size() - 1) + chave.back().toLower();
      const int i = linha.indexOf(chave, 0, Qt::CaseInsensitive);
      if (i >= 0) linha.replace(i, chave.size(), nova);
    }
  }
  ArquivoFormatoTXT = juntarLinhas(linhas);
}
