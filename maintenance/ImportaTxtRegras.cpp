#include "maintenance/ImportaTxtRegras.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QStringDecoder>
#include <cmath>

#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/EstatisticasCarga.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoLote.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvItemLista.h"
#include "platform/KvWindows1252.h"
#include "products/EstBarras.h"
#include "products/EstCadRegras.h"

namespace kv::importatxt {

namespace {

constexpr int kMaximoLinhasTxt = 101;

// The kind of value a column takes from its slice.
enum class TipoColunaTxt { Texto, Decimal, Inteiro, Data };

TipoColunaTxt tipoDaColunaTxt(const QString& Tipo) {
  const QString t = Tipo.toLower();
  if (t == u"float" || t == u"double" || t == u"decimal" || t == u"real") return TipoColunaTxt::Decimal;
  if (t.endsWith(u"int")) return TipoColunaTxt::Inteiro;
  if (t == u"date" || t == u"datetime") return TipoColunaTxt::Data;
  return TipoColunaTxt::Texto;
}

struct ColunaTxt {
  QString Nome;
  TipoColunaTxt Tipo = TipoColunaTxt::Texto;
  qint64 Maximo = 0;  // characters a text column holds (0: no limit that matters)
  // The largest magnitude a number column holds (0: any finite value).
  double Limite = 0;
  bool SemSinal = false;
  int Casas = 10;  // decimal places a number column keeps
};

// The largest magnitude of a number column: the digits before the point of a
// decimal, or of a double or float given its digits (double(16,4)); an
// integer's width.
double limiteNumericoTxt(const QString& Tipo, qint64 Precisao, qint64 Escala, bool SemSinal) {
  if (Escala >= 0 && Precisao > 0 && (Tipo == u"decimal" || Tipo == u"double" || Tipo == u"float"))
    return std::pow(10.0, double(Precisao - Escala)) - std::pow(10.0, -double(Escala));
  const double fator = SemSinal ? 2.0 : 1.0;
  if (Tipo == u"tinyint") return 127.0 * fator + (SemSinal ? 1 : 0);
  if (Tipo == u"smallint") return 32767.0 * fator + (SemSinal ? 1 : 0);
  if (Tipo == u"mediumint") return 8388607.0 * fator + (SemSinal ? 1 : 0);
  if (Tipo == u"int") return 2147483647.0 * fator + (SemSinal ? 1 : 0);
  if (Tipo == u"bigint") return 9.2e18;
  if (Tipo == u"float") return 3.4e38;
  return 0;
}

// The table's columns in lower case with their types, in the table's order.
QList<ColunaTxt> colunasTxt(TZConnection* c, const QString& Tabela) {
  TZQuery q(c);
  q.SQL.SetText(QStringLiteral("select lower(column_name), data_type, ifnull(character_maximum_length,0), "
                               "ifnull(numeric_precision,0), ifnull(numeric_scale,-1), column_type like '%unsigned%' "
                               "from information_schema.columns where table_schema=database() and table_name=:t "
                               "order by ordinal_position"));
  q.ParamByName(QStringLiteral("t"))->SetAsString(Tabela);
  q.Open();
  QList<ColunaTxt> r;
  for (q.First(); !q.Eof(); q.Next()) {
    const QString tipo = q.Fields(1)->AsString().toLower();
    const bool curto = tipo == u"varchar" || tipo == u"char";
    const bool semSinal = q.Fields(5)->AsInteger() != 0;
    const qint64 escala = q.Fields(4)->AsLargeInt();
    r.append({q.Fields(0)->AsString(), tipoDaColunaTxt(tipo), curto ? q.Fields(2)->AsLargeInt() : 0,
              limiteNumericoTxt(tipo, q.Fields(3)->AsLargeInt(), escala, semSinal), semSinal,
              escala >= 0 ? int(qMin<qint64>(escala, 30)) : 10});
  }
  return r;
}

QString semBrancosAoFim(const QString& t) {
  qsizetype n = t.size();
  while (n > 0 && t.at(n - 1).isSpace()) --n;
  return t.left(n);
}

// Binds the slice by the column's type. A number is read as a typed amount is
// ("1.234,56"; a lone point before one or two digits is a decimal point), a date
// as dd/mm/yyyy; a slice that is neither, or a number that does not fit the
// column, raises naming the field (it once became 0, or another number or day,
// without a word). A blank slice is no value: 0, or the empty date, as before.
// In a whole-number field a point is always the thousands mark; in a field with
// decimals a lone point before three digits ("1.234", with no comma) may be
// either, and the file's other numbers do not tell: it is refused, naming the
// field (it became 1234 while "1.2" became 1,2).
void ligaValorTxt(TZQuery& q, const QString& Parametro, const ColunaTxt& Coluna, const QString& Fatia) {
  TParam* p = q.ParamByName(Parametro);
  const QString t = Fatia.trimmed();
  auto recusa = [&](const QString& Motivo) {
    throw EDatabaseError(QStringLiteral("o valor [%1] do campo %2 %3").arg(t, Coluna.Nome, Motivo));
  };
  auto cabe = [&](double v) {
    if (std::isfinite(v) && (Coluna.Limite <= 0 || std::fabs(v) <= Coluna.Limite) && !(Coluna.SemSinal && v < 0))
      return;
    recusa(QStringLiteral("não cabe no campo"));
  };
  auto numero = [&](int Casas) {
    LimitesNumero limites;
    limites.Casas = Casas;
    limites.Maximo = 1e300;
    limites.Negativo = true;
    const NumeroDigitado n = LeNumeroDigitado(t, limites);
    if (!n.Valido) recusa(n.Motivo);
    cabe(n.Valor);
    return n.Valor;
  };
  static const QRegularExpression pontoAmbiguo(QStringLiteral("^-?\\d{1,3}\\.\\d{3}$"));
  switch (Coluna.Tipo) {
    case TipoColunaTxt::Decimal:
      if (pontoAmbiguo.match(t).hasMatch())
        recusa(QStringLiteral("é ambíguo: o ponto pode separar o milhar ou os decimais; use a vírgula nos decimais "
                              "(1.234,00 ou 1,234)"));
      p->SetAsFloat(t.isEmpty() ? 0 : numero(Coluna.Casas));
      break;
    case TipoColunaTxt::Inteiro: {
      if (t.isEmpty()) {
        p->SetAsLargeInt(0);
        break;
      }
      numero(0);
      // The digits themselves: a double would round a large whole number.
      bool ok = false;
      const qint64 v = QString(t).remove(u'.').toLongLong(&ok);
      if (!ok) recusa(QStringLiteral("não cabe no campo"));
      p->SetAsLargeInt(v);
      break;
    }
    case TipoColunaTxt::Data: {
      static const QRegularExpression forma(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
      const QRegularExpressionMatch m = forma.match(t);
      if (!t.isEmpty() &&
          (!m.hasMatch() || !QDate::isValid(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt())))
        recusa(QStringLiteral("não é uma data válida (dd/mm/aaaa)"));
      p->SetAsDate(TextoParaData(Fatia));
      break;
    }
    case TipoColunaTxt::Texto: p->SetAsString(Fatia); break;
  }
}

}  // namespace

const QList<RegistroTxt>& RegistrosTxt() {
  static const QList<RegistroTxt> r = {
      {QStringLiteral("Estoque"), QStringLiteral("estoque"), QStringLiteral("estoque"), QStringLiteral("estoque.txt"),
       QStringLiteral("codigo")},
      {QStringLiteral("Cliente"), QStringLiteral("cliente"), QStringLiteral("cliente"), QStringLiteral("cliente.txt"),
       QStringLiteral("fantasia")},
      {QStringLiteral("Fornecedor"), QStringLiteral("fornec"), QStringLiteral("fornecedor"),
       QStringLiteral("fornecedor.txt"), QStringLiteral("fantasia")},
  };
  return r;
}

const RegistroTxt* RegistroTxtDe(const QString& Nome) {
  for (const RegistroTxt& r : RegistrosTxt())
    if (r.Nome.compare(Nome.trimmed(), Qt::CaseInsensitive) == 0) return &r;
  return nullptr;
}

QString EntradaCampo(const QString& Nome, int Inicio, int Tamanho) {
  const QString n = Nome.toLower();
  return QLatin1Char('(') + n + QLatin1Char(')') + QString(qMax(0, 25 - int(n.size())), u' ') +
         QStringLiteral("[Ini=%1 Fim=%2]").arg(Inicio, 3, 10, QLatin1Char('0')).arg(Tamanho, 3, 10, QLatin1Char('0'));
}

CampoTxt LeEntradaCampo(const QString& Linha) {
  CampoTxt c;
  const qsizetype fecha = Linha.indexOf(u')');
  c.Nome = (fecha > 0 ? Linha.mid(1, fecha - 1) : QString()).trimmed().toLower();
  const qsizetype abre = Linha.indexOf(u'[');
  if (abre >= 0) {
    // The stored layout's three digits; a damaged entry reads as no position.
    c.Inicio = int(InteiroDoTexto(Linha.mid(abre + 5, 3)).value_or(0));
    c.Tamanho = int(InteiroDoTexto(Linha.mid(abre + 13, 3)).value_or(0));
  }
  return c;
}

QString DescarteDoLayout(const QString& Layout) {
  if (!Layout.contains(QLatin1String("descartar"))) return {};
  const qsizetype a = Layout.indexOf(u'['), f = Layout.indexOf(u']');
  if (a < 0 || f <= a) return {};
  return Layout.mid(a + 1, f - a - 1).trimmed();
}

QString MontaLayout(const QString& Descarte, const QStringList& EntradasMarcadas) {
  QStringList l;
  if (!Descarte.isEmpty()) l << QStringLiteral("descartar[") + Descarte + QLatin1Char(']');
  l << EntradasMarcadas;
  return l.join(u'\n');
}

QList<EntradaPagina> EntradasDaPagina(const QString& Layout, const QStringList& Colunas) {
  const QString layout = Layout.toLower();
  QHash<QString, CampoTxt> definidos;
  for (const QString& linha : layout.split(u'\n')) {
    if (linha.contains(QLatin1String("descartar"))) continue;
    const CampoTxt c = LeEntradaCampo(linha.trimmed());
    if (!c.Nome.isEmpty() && !definidos.contains(c.Nome)) definidos.insert(c.Nome, c);
  }
  QList<EntradaPagina> r;
  for (const QString& coluna : Colunas) {
    const QString n = coluna.toLower();
    if (n == u"recno") continue;
    const auto i = definidos.constFind(n);
    if (i != definidos.cend())
      r.append({EntradaCampo(n, i->Inicio, i->Tamanho), true});
    else
      r.append({EntradaCampo(n, 0, 0), false});
  }
  return r;
}

QString RecusaPosicoes(const QString& Usuario, qint64 Inicio, qint64 Tamanho, int* Campo) {
  const auto recusa = [&](int c, const char* texto) -> QString {
    if (Campo) *Campo = c;
    return Usuario + QString::fromUtf8(texto);
  };
  if (Inicio <= 0) return recusa(1, ", Posição do Campo tem que ser maior que zero !!!");
  if (Tamanho <= 0) return recusa(2, ", Comprimento do Campo tem que ser maior que zero !!!");
  if (Inicio > 999) return recusa(1, ", Posição do Campo tem que ser no máximo 999 !!!");
  if (Tamanho > 999) return recusa(2, ", Comprimento do Campo tem que ser no máximo 999 !!!");
  if (Campo) *Campo = 0;
  return {};
}

QStringList ColunasDaTabela(TZConnection* Conexao, const QString& Tabela) {
  QStringList r;
  for (const ColunaTxt& c : colunasTxt(Conexao, Tabela)) r << c.Nome;
  return r;
}

QString LayoutGravado(TZConnection* Conexao, const RegistroTxt& Registro) {
  TZQuery q(Conexao);
  q.SQL.SetText(QStringLiteral("select ") + IdentificadorSql(Registro.Coluna) +
                QStringLiteral(" from migratxt order by recno limit 1"));
  q.Open();
  return q.Eof() ? QString() : q.Fields(0)->AsString();
}

namespace {
// The entries of a layout by field name, and its discard text.
struct PartesLayout {
  QString Descarte;
  QStringList Nomes;              // in the layout's order
  QHash<QString, QString> Linha;  // each field's entry as written
};
PartesLayout partesLayout(const QString& Layout) {
  PartesLayout p;
  p.Descarte = DescarteDoLayout(Layout);
  for (const QString& linha : Layout.split(u'\n')) {
    const QString l = QString(linha).remove(u'\r').trimmed();
    if (l.isEmpty() || l.contains(QLatin1String("descartar"))) continue;
    const CampoTxt c = LeEntradaCampo(l);
    if (c.Nome.isEmpty() || p.Linha.contains(c.Nome)) continue;
    p.Nomes << c.Nome;
    p.Linha.insert(c.Nome, EntradaCampo(c.Nome, c.Inicio, c.Tamanho));
  }
  return p;
}
}  // namespace

QString MesclaLayout(const QString& Lido, const QString& Novo, const QString& Gravado) {
  const PartesLayout lido = partesLayout(Lido), novo = partesLayout(Novo), gravado = partesLayout(Gravado);
  // A field this screen changed (its positions, or ticked or unticked) since it
  // read the layout takes this screen's entry; any other keeps the stored one.
  const auto mudou = [&](const QString& n) { return lido.Linha.value(n) != novo.Linha.value(n); };
  QMap<QString, QString> porNome;
  for (const QString& n : novo.Nomes)
    if (mudou(n)) porNome.insert(n, novo.Linha.value(n));
    else if (gravado.Linha.contains(n)) porNome.insert(n, gravado.Linha.value(n));
  for (const QString& n : gravado.Nomes)
    if (!novo.Linha.contains(n) && !mudou(n)) porNome.insert(n, gravado.Linha.value(n));
  // In the list's order, by column name, as the screen writes a layout: the
  // import takes its first field as the key when the layout has no key column,
  // so a field ticked at the other workstation is not moved behind this one's.
  return MontaLayout(lido.Descarte != novo.Descarte ? novo.Descarte : gravado.Descarte, porNome.values());
}

QString GravaLayout(TZConnection* Conexao, const RegistroTxt& Registro, const QString& Layout, const QString* Lido) {
  QString gravado = Layout;
  ExecutaLancamento(
      [&] {
        const QString coluna = IdentificadorSql(Registro.Coluna);
        TZQuery q(Conexao);
        q.SQL.SetText(QStringLiteral("select recno,") + coluna +
                      QStringLiteral(" from migratxt order by recno limit 1 for update"));
        q.Open();
        const bool tem = !q.Eof();
        const qint64 recno = tem ? q.Fields(0)->AsLargeInt() : 0;
        // Given what the screen read, the layout as stored now (read under the
        // row's lock) with only this screen's changes: another workstation's
        // change of the other fields meanwhile stays.
        gravado = Lido ? MesclaLayout(*Lido, Layout, tem ? q.Fields(1)->AsString() : QString()) : Layout;
        q.Close();
        q.SQL.SetText(tem ? QStringLiteral("update migratxt set ") + coluna + QStringLiteral("=:t where recno=:r")
                          : QStringLiteral("insert into migratxt (") + coluna + QStringLiteral(") values (:t)"));
        q.ParamByName(QStringLiteral("t"))->SetAsMemo(gravado);
        if (tem) q.ParamByName(QStringLiteral("r"))->SetAsLargeInt(recno);
        q.ExecSQL();
      },
      Conexao);
  return gravado;
}

LayoutTxt LeLayout(const QString& Texto, const QString& ColunaChave) {
  LayoutTxt l;
  QStringList linhas;
  for (const QString& s : Texto.split(u'\n'))
    if (!s.trimmed().isEmpty()) linhas << QString(s).remove(u'\r');
  if (linhas.size() > kMaximoLinhasTxt) {
    l.Erro = QStringLiteral("A definição dos campos tem mais de %1 linhas.").arg(kMaximoLinhasTxt);
    return l;
  }
  int chave = -1;
  for (const QString& linha : linhas) {
    if (linha.contains(QLatin1String("descartar"))) {
      QString resto = linha.mid(linha.indexOf(QLatin1String("descartar")) + 10);
      const qsizetype fim = resto.indexOf(u']');
      if (fim >= 0) resto.truncate(fim);
      const QStringList prefixos = resto.split(u',');
      if (prefixos.size() > kMaximoLinhasTxt) {
        l.Erro = QStringLiteral("A linha descartar tem mais de %1 valores.").arg(kMaximoLinhasTxt);
        return l;
      }
      for (const QString& p : prefixos)
        if (!p.trimmed().isEmpty()) l.Descarte << p.trimmed();
      continue;
    }
    const CampoTxt c = LeEntradaCampo(linha);
    if (c.Nome.isEmpty()) continue;
    if (chave < 0 && c.Nome == ColunaChave.toLower()) chave = int(l.Campos.size());
    l.Campos << c;
  }
  if (l.Campos.isEmpty()) l.Erro = QStringLiteral("A definição dos campos não tem nenhum campo.");
  l.Chave = qMax(0, chave);
  return l;
}

namespace {

// How the lines of a file without a mark read as UTF-8: the first that does not
// (0 when all do), and whether any holds more than plain ASCII.
struct Utf8DasLinhas {
  int PrimeiraRuim = 0;
  bool TemUtf8 = false;
};
Utf8DasLinhas utf8DasLinhasTxt(const QByteArray& Bytes) {
  Utf8DasLinhas r;
  int numero = 0;
  for (qsizetype inicio = 0; inicio < Bytes.size();) {
    qsizetype fim = Bytes.indexOf('\n', inicio);
    if (fim < 0) fim = Bytes.size();
    ++numero;
    const QByteArrayView linha = QByteArrayView(Bytes).sliced(inicio, fim - inicio);
    bool ascii = true;
    for (const char c : linha)
      if (uchar(c) >= 0x80) {
        ascii = false;
        break;
      }
    if (!ascii) {
      QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
      const QString lida = utf8.decode(linha);
      if (utf8.hasError() || lida.isNull()) {
        if (!r.PrimeiraRuim) r.PrimeiraRuim = numero;
      } else {
        r.TemUtf8 = true;
      }
    }
    inicio = fim + 1;
  }
  return r;
}

// A UTF-16 file without its mark: NULs at every other byte of its start.
bool pareceUtf16Txt(const QByteArray& Bytes) {
  const qsizetype n = qMin<qsizetype>(Bytes.size(), 1000);
  qsizetype pares = 0, impares = 0;
  for (qsizetype i = 0; i < n; ++i)
    if (Bytes[i] == '\0') (i % 2 ? impares : pares)++;
  return n >= 4 && (pares > n / 3 || impares > n / 3);
}

}  // namespace

namespace {

bool ignoravelTxt(char32_t Ponto) {
  // Default_Ignorable_Code_Point of Unicode's DerivedCoreProperties; the
  // property is closed by Unicode's stability policy, its ranges do not move.
  static constexpr std::pair<char32_t, char32_t> faixas[] = {
      {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C}, {0x115F, 0x1160}, {0x17B4, 0x17B5},
      {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E}, {0x2060, 0x206F}, {0x3164, 0x3164},
      {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3},
      {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF}};
  for (const auto& [de, ate] : faixas)
    if (Ponto >= de && Ponto <= ate) return true;
  return false;
}

}  // namespace

TextoTxt TextoDoArquivo(const QByteArray& Entrada) {
  TextoTxt r;
  QByteArray bytes = Entrada;
  if (bytes.endsWith('\x1a')) bytes.chop(1);  // DOS end of file
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    const Utf8DasLinhas u = utf8DasLinhasTxt(bytes.mid(3));
    if (u.PrimeiraRuim) {
      r.Erro = QStringLiteral("a linha %1 não é texto UTF-8 válido").arg(u.PrimeiraRuim);
      return r;
    }
    r.Texto = QString::fromUtf8(bytes.mid(3));
  } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
    QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                         QStringDecoder::Flag::Stateless);
    r.Texto = utf16.decode(QByteArrayView(bytes).sliced(2));
    if (utf16.hasError() || bytes.size() % 2) {
      r.Erro = QStringLiteral("o arquivo em UTF-16 tem bytes que não formam texto");
      r.Texto.clear();
      return r;
    }
  } else if (pareceUtf16Txt(bytes)) {
    r.Erro = QStringLiteral("o arquivo parece estar em UTF-16 sem a marca de início (BOM); salve-o em UTF-8");
    return r;
  } else {
    const Utf8DasLinhas u = utf8DasLinhasTxt(bytes);
    if (!u.PrimeiraRuim) {
      r.Texto = QString::fromUtf8(bytes);
    } else if (!u.TemUtf8) {
      r.Texto = TextoDeWindows1252(bytes);
    } else {
      r.Erro = QStringLiteral("a linha %1 não é texto UTF-8 válido, e as outras linhas estão em UTF-8")
                   .arg(u.PrimeiraRuim);
      return r;
    }
  }
  // No control character inside a record.
  int numero = 1;
  qsizetype inicioDaLinha = 0;
  for (qsizetype i = 0; i < r.Texto.size(); ++i) {
    const char16_t c = r.Texto[i].unicode();
    if (c == u'\n') {
      ++numero;
      inicioDaLinha = i + 1;
      continue;
    }
    const bool fimDeLinha = c == u'\r' && (i + 1 == r.Texto.size() || r.Texto[i + 1] == u'\n');
    if ((c < 0x20 && c != u'\t' && !fimDeLinha) || c == 0x7F || (c >= 0x80 && c <= 0x9F)) {
      r.Erro = QStringLiteral("a linha %1 tem um caractere de controle (código %2)").arg(numero).arg(int(c));
      r.Texto.clear();
      return r;
    }
    // The mark that starts a text is taken off at the start of the file only: one
    // further on is two files joined, and would become part of a code or shift
    // the line's fields.
    if (c == 0xFEFF) {
      r.Erro = QStringLiteral("a linha %1 tem uma marca de início de texto (BOM, U+FEFF) fora do início do arquivo; "
                              "o arquivo parece ser dois arquivos juntos")
                   .arg(numero);
      r.Texto.clear();
      return r;
    }
    // Nor a character that shows nothing (a zero-width space, a soft hyphen, a
    // direction mark: Unicode's format characters) or that is no character at
    // all (U+FFFE and the other noncharacters, and half of a pair of UTF-16
    // that a file in UTF-16 may hold alone, which no database text can keep):
    // it would become part of a code or shift the line's fields without anyone
    // seeing it.
    // The same for what Unicode lets a text show as nothing beyond the format
    // characters (its default-ignorable code points: the Hangul fillers that
    // look like a blank, the combining grapheme joiner, the variation selectors),
    // the blank Braille pattern, and the line and paragraph separators, which
    // break a line where the file has none: "42" with one of them is another
    // code that looks the same.
    char32_t ponto = c;
    if (QChar::isHighSurrogate(c) && i + 1 < r.Texto.size() && QChar::isLowSurrogate(r.Texto[i + 1].unicode()))
      ponto = QChar::surrogateToUcs4(c, r.Texto[i + 1].unicode());
    const bool naoCaractere = (ponto >= 0xFDD0 && ponto <= 0xFDEF) || (ponto & 0xFFFE) == 0xFFFE ||
                              QChar::isSurrogate(ponto);
    const bool separador = ponto == 0x2028 || ponto == 0x2029;
    if (naoCaractere || separador || QChar::category(ponto) == QChar::Other_Format || ignoravelTxt(ponto) ||
        ponto == 0x2800) {
      const qsizetype coluna = QStringView(r.Texto).mid(inicioDaLinha, i - inicioDaLinha).toUcs4().size() + 1;
      r.Erro = QStringLiteral("a linha %1, coluna %2, tem um caractere %3 (U+%4), que não pode fazer parte de um "
                              "registro")
                   .arg(numero)
                   .arg(coluna)
                   .arg(naoCaractere ? QStringLiteral("que não é texto")
                        : separador  ? QStringLiteral("que separa linhas")
                                     : QStringLiteral("invisível"))
                   .arg(QStringLiteral("%1").arg(uint(ponto), 4, 16, QChar(u'0')).toUpper());
      r.Texto.clear();
      return r;
    }
    if (ponto > 0xFFFF) ++i;
  }
  return r;
}

QString Fatia(const QString& Registro, int Inicio, int Tamanho) {
  if (Inicio < 1 || Tamanho <= 0) return {};
  return Registro.mid(Inicio - 1, Tamanho);
}

QString ChaveProduto(const QString& Fatia) { return Fatia.left(11).replace(u' ', u'0'); }

ResultadoTxt ImportaTexto(TZConnection* Conexao, const RegistroTxt& Registro, const LayoutTxt& Layout,
                          const QString& Texto, const std::function<void(int)>& Contagem) {
  ResultadoTxt r;
  if (!Layout.Erro.isEmpty()) {
    r.Erro = Layout.Erro;
    return r;
  }
  // Only the table's own columns are written, by their names as the table
  // gives them; a layout naming any other is refused before anything runs.
  const auto colunas = colunasTxt(Conexao, Registro.Tabela);
  QHash<QString, ColunaTxt> tipos;
  for (const ColunaTxt& c : colunas) tipos.insert(c.Nome, c);
  for (const CampoTxt& c : Layout.Campos)
    if (!tipos.contains(c.Nome) || c.Nome == u"recno") {
      r.Erro = QStringLiteral("A coluna %1 da definição não existe na tabela %2.").arg(c.Nome, Registro.Tabela);
      return r;
    }
  const bool produto = Registro.Tabela == u"estoque";
  const CampoTxt& chave = Layout.Campos.at(Layout.Chave);
  QStringList sets, nomes, valores;
  QList<int> campos;  // the layout's column for each distinct column written
  {
    QHash<QString, int> ultimo;
    for (int i = 0; i < Layout.Campos.size(); ++i) ultimo.insert(Layout.Campos[i].Nome, i);
    for (int i = 0; i < Layout.Campos.size(); ++i) {
      const QString& n = Layout.Campos[i].Nome;
      if (ultimo.value(n) != i) continue;  // a column named twice takes its last line, as each line overwrites it
      campos << i;
      const QString p = QStringLiteral("c%1").arg(i);
      sets << IdentificadorSql(n) + QStringLiteral("=:") + p;
      nomes << IdentificadorSql(n);
      valores << QLatin1Char(':') + p;
    }
  }
  // A new row's defaults for the columns the layout leaves alone.
  QList<std::pair<QString, QString>> padroes =
      produto ? QList<std::pair<QString, QString>>{{QStringLiteral("tipoproduto"), QStringLiteral("Produto")},
                                                   {QStringLiteral("unidade"), QStringLiteral("UND")},
                                                   {QStringLiteral("ativo"), QStringLiteral("S")}}
              : QList<std::pair<QString, QString>>{{QStringLiteral("tipocli"), QStringLiteral("BOM")}};
  QStringList nomesNovos = nomes, valoresNovos = valores;
  for (int i = 0; i < padroes.size(); ++i) {
    if (nomes.contains(IdentificadorSql(padroes[i].first))) continue;
    nomesNovos << IdentificadorSql(padroes[i].first);
    valoresNovos << QStringLiteral(":d%1").arg(i);
  }
  const QString tabela = IdentificadorSql(Registro.Tabela);
  const QString colunaChave = IdentificadorSql(Registro.Chave);
  const bool codigoFornecedor = produto && tipos.contains(QStringLiteral("codigofornecedor"));
  // A product file that names each record's company finds the product of that
  // company: the code alone would make one company's row take the record of
  // another (and its company), leaving that other without the product.
  int colunaEmpresa = -1;
  if (produto)
    for (int i = 0; i < Layout.Campos.size(); ++i)
      if (Layout.Campos[i].Nome == u"empresa") colunaEmpresa = i;  // the last line of a column counts

  // A customer's code names one customer across every company, as the
  // customer register keeps it: a file's code another customer holds is
  // refused, where the import left two customers of one code and a search by
  // code took either.
  int colunaCodigoCliente = -1;
  if (Registro.Tabela == u"cliente")
    for (int i = 0; i < Layout.Campos.size(); ++i)
      if (Layout.Campos[i].Nome == u"codigo") colunaCodigoCliente = i;

  int colunaUnidade = -1;
  if (produto)
    for (int i = 0; i < Layout.Campos.size(); ++i)
      if (Layout.Campos[i].Nome == u"unidade") colunaUnidade = i;
  // A product already moved in stock keeps its unit, as its register keeps it:
  // its sold and bought quantities were counted in that unit. Read under lock,
  // so a sale another workstation posts meanwhile is waited for and found.
  const auto recusaUnidadeVendida = [&](qint64 Recno, const QString& Unidade) {
    TZQuery q(Conexao);
    AbreConsultaParametros(&q, Conexao,
                           QStringLiteral("select coalesce(unidade,''),coalesce(empresa,''),coalesce(codigo,'') from "
                                          "estoque where recno=:r for update"),
                           {{QStringLiteral("r"), Recno}});
    if (q.IsEmpty() || q.Fields(0)->AsString().trimmed().compare(Unidade, Qt::CaseInsensitive) == 0) return;
    const QString antes = q.Fields(0)->AsString().trimmed(), empresa = q.Fields(1)->AsString(),
                  codigo = q.Fields(2)->AsString();
    for (const char* coluna : {"empresa", "empresabaixa"}) {
      TZQuery vendido(Conexao);
      AbreConsultaParametros(&vendido, Conexao,
                             QStringLiteral("select recno from vendadet where ") + QLatin1String(coluna) +
                                 QStringLiteral("=:e and codigo=:c limit 1 lock in share mode"),
                             {{QStringLiteral("e"), empresa}, {QStringLiteral("c"), codigo}});
      if (!vendido.IsEmpty())
        throw EDatabaseError(QStringLiteral("a unidade do produto %1 não pode passar de [%2] para [%3], pois já foram "
                                            "feitos lançamentos desse ítem na movimentação de estoque")
                                 .arg(codigo.trimmed(), antes, Unidade));
    }
  };

  int linha = 0;
  try {
    ExecutaLancamento(
        [&] {
          r.Lidos = 0;
          TZQuery busca(Conexao), muda(Conexao), novo(Conexao), limpa(Conexao);
          // A locking read: it finds a row another workstation stored since the
          // run began (a plain read sees the run's first snapshot and would add
          // the record a second time), and it holds the key until the run ends,
          // so a register's save of that key elsewhere waits and then finds it.
          busca.SQL.SetText(QStringLiteral("select recno from ") + tabela + QStringLiteral(" where ") + colunaChave +
                            (colunaEmpresa >= 0 ? QStringLiteral("=:k and empresa=:e") : QStringLiteral("=:k")) +
                            QStringLiteral(" order by recno limit 1 for update"));
          muda.SQL.SetText(QStringLiteral("update ") + tabela + QStringLiteral(" set ") + sets.join(u',') +
                           QStringLiteral(" where recno=:recno"));
          novo.SQL.SetText(QStringLiteral("insert into ") + tabela + QStringLiteral(" (") + nomesNovos.join(u',') +
                           QStringLiteral(") values (") + valoresNovos.join(u',') + QLatin1Char(')'));
          const QStringList linhas = Texto.split(u'\n');
          // The line that wrote each row of this run: a later line on the same
          // row (a product's code repeated, or the same first characters the
          // search keys on; a customer's or supplier's trade name repeated)
          // would overwrite it without a word. A line without a key writes a
          // row the run removes at its end, so it stands for no record.
          QHash<qint64, int> linhaDoRegistro;
          linha = 0;
          for (QString registro : linhas) {
            ++linha;
            if (registro.endsWith(u'\r')) registro.chop(1);
            if (registro.trimmed().isEmpty()) continue;
            ++r.Lidos;
            bool pula = false;
            for (const QString& p : Layout.Descarte)
              if (registro.startsWith(p)) pula = true;
            if (!pula) {
              QString k = semBrancosAoFim(Fatia(registro, chave.Inicio, chave.Tamanho));
              if (produto && !k.trimmed().isEmpty()) k = ChaveProduto(k);
              busca.Close();
              busca.ParamByName(QStringLiteral("k"))->SetAsString(k);
              if (colunaEmpresa >= 0) {
                const CampoTxt& e = Layout.Campos.at(colunaEmpresa);
                busca.ParamByName(QStringLiteral("e"))->SetAsString(semBrancosAoFim(Fatia(registro, e.Inicio, e.Tamanho)));
              }
              busca.Open();
              const bool existe = !busca.Eof();
              TZQuery& grava = existe ? muda : novo;
              QString barras;   // the product's barcode the record writes
              QString unidade;  // and its unit
              for (int i : campos) {
                const CampoTxt& c = Layout.Campos[i];
                // Blanks that only fill the field to its width are not kept.
                QString v = semBrancosAoFim(Fatia(registro, c.Inicio, c.Tamanho));
                // A product's codes keep no blanks: each becomes "0".
                if (produto && (c.Nome == u"codigo" || (c.Nome == u"codigofornecedor" && codigoFornecedor)) &&
                    !v.trimmed().isEmpty())
                  v.replace(u' ', u'0');
                // A product's kind is one of the register's kinds, stored as the
                // register stores it: the till and the movements tell a service
                // or a raw material by its exact kind.
                // A kind the text only begins is taken when it begins one kind
                // alone: "P" may be a product or an asset.
                if (produto && c.Nome == u"tipoproduto" && !v.trimmed().isEmpty()) {
                  const QList<int> lidos = kv::ItensDoTexto(TiposDeProduto(), v);
                  if (lidos.isEmpty())
                    throw EDatabaseError(QStringLiteral("o tipo [%1] do produto %2 não é um dos tipos do cadastro (%3)")
                                             .arg(v.trimmed(), k.trimmed(), TiposDeProduto().join(QStringLiteral(", "))));
                  if (lidos.size() > 1) {
                    QStringList possiveis;
                    for (int t : lidos) possiveis << TiposDeProduto().at(t);
                    throw EDatabaseError(
                        QStringLiteral("o tipo [%1] do produto %2 pode ser mais de um dos tipos do cadastro (%3): "
                                       "escreva o tipo inteiro")
                            .arg(v.trimmed(), k.trimmed(), possiveis.join(QStringLiteral(", "))));
                  }
                  v = TiposDeProduto().at(lidos.first());
                }
                const ColunaTxt& coluna = tipos[c.Nome];
                // The server would cut a longer text without a word.
                if (coluna.Tipo == TipoColunaTxt::Texto && coluna.Maximo > 0 && v.size() > coluna.Maximo)
                  throw EDatabaseError(QStringLiteral("o texto do campo %1 tem %2 caracteres e o campo guarda no "
                                                      "máximo %3")
                                           .arg(c.Nome)
                                           .arg(v.size())
                                           .arg(coluna.Maximo));
                ligaValorTxt(grava, QStringLiteral("c%1").arg(i), coluna, v);
                if (produto && c.Nome == u"codigofornecedor") barras = v.trimmed();
                if (produto && c.Nome == u"unidade") {
                  unidade = v.trimmed();
                  // A product is sold and printed in its unit, which its
                  // register never leaves blank (a line without a code is
                  // dropped at the end and needs none).
                  if (unidade.isEmpty() && !k.trimmed().isEmpty())
                    throw EDatabaseError(
                        QStringLiteral("a unidade do produto %1 não pode ficar em branco").arg(k.trimmed()));
                }
              }
              const bool semChave = k.trimmed().isEmpty();
              if (existe && produto && colunaUnidade >= 0 && !semChave)
                recusaUnidadeVendida(busca.Fields(0)->AsLargeInt(), unidade);
              if (existe) {
                grava.ParamByName(QStringLiteral("recno"))->SetAsLargeInt(busca.Fields(0)->AsLargeInt());
              } else {
                for (int i = 0; i < padroes.size(); ++i)
                  if (!nomes.contains(IdentificadorSql(padroes[i].first)))
                    grava.ParamByName(QStringLiteral("d%1").arg(i))->SetAsString(padroes[i].second);
              }
              grava.ExecSQL();
              const qint64 recno = existe ? busca.Fields(0)->AsLargeInt() : UltimoRecnoMySql(Conexao).toLongLong();
              if (!semChave) {
                const auto antes = linhaDoRegistro.constFind(recno);
                if (antes != linhaDoRegistro.cend())
                  throw EDatabaseError((produto                        ? QStringLiteral("o produto de código %1")
                                        : Registro.Tabela == u"cliente" ? QStringLiteral("o cliente de nome fantasia %1")
                                                                        : QStringLiteral("o fornecedor de nome fantasia %1"))
                                           .arg(k.trimmed()) +
                                       QStringLiteral(" já veio na linha %1 do arquivo").arg(antes.value()));
                linhaDoRegistro.insert(recno, linha);
              }
              if (colunaCodigoCliente >= 0 && !semChave) {
                const CampoTxt& c = Layout.Campos.at(colunaCodigoCliente);
                const QString codigo = Fatia(registro, c.Inicio, c.Tamanho).trimmed();
                TZQuery dono(Conexao);
                if (!codigo.isEmpty() &&
                    AbreConsultaParametros(&dono, Conexao,
                                           QStringLiteral("select fantasia from cliente where codigo=:c and recno<>:r "
                                                          "order by recno limit 1 lock in share mode"),
                                           {{QStringLiteral("c"), codigo}, {QStringLiteral("r"), recno}}) &&
                    !dono.IsEmpty())
                  throw EDatabaseError(QStringLiteral("o código %1 do cliente %2 já é do cliente %3")
                                           .arg(codigo, k.trimmed(), dono.Fields(0)->AsString().trimmed()));
              }
              // The till finds a product by its barcode: one another product
              // of its company already holds (or a grid cell, a related unit, a
              // reference) refuses the file, read under lock as the register's
              // save reads it, where the till found two products by it.
              if (!barras.isEmpty()) {
                const QString empresa = PegaValorSql(
                    QStringLiteral("select coalesce(empresa,'') from estoque where recno=") + QString::number(recno),
                    Conexao);
                const BarrasEmUso uso =
                    ProcuraBarras(Conexao, barras, empresa, {LugarBarras::Fornecedor, recno},
                                  {LugarBarras::Fornecedor, LugarBarras::Codigo, LugarBarras::Grade,
                                   LugarBarras::Unidade, LugarBarras::Referencia},
                                  true);
                if (uso)
                  throw EDatabaseError(QStringLiteral("o código de barras %1 já é do produto %2 da empresa %3")
                                           .arg(barras, uso.Codigo.trimmed(), uso.Empresa.trimmed()));
              }
            }
            if (Contagem) Contagem(r.Lidos);
          }
          linha = 0;
          busca.Close();
          limpa.SQL.SetText(QStringLiteral("delete from ") + tabela + QStringLiteral(" where ") + colunaChave +
                            QStringLiteral("='' or ") + colunaChave + QStringLiteral(" is null"));
          limpa.ExecSQL();
        },
        Conexao);
  } catch (const EDatabaseError& e) {
    r.Erro = linha > 0 ? QStringLiteral("Linha %1 do arquivo %2 recusada: %3").arg(linha).arg(Registro.Arquivo, e.Message())
                       : e.Message();
  }
  // The first reads after the import use the table's indexes.
  if (r.Erro.isEmpty() && Conexao) AtualizaEstatisticas(*Conexao, {Registro.Tabela});
  return r;
}

ExecucaoTxt ImportaMarcados(TZConnection* Conexao, const QStringList& Marcados, const QString& PastaPrograma,
                            const std::function<void(int)>& Contagem) {
  ExecucaoTxt x;
  static const char* const semLayout[] = {"do estoque", "de cliente", "de fornecedor"};
  static const char* const nomeArquivo[] = {"Estoque.txt", "Cliente.txt", "fornecedor.txt"};
  for (int i = 0; i < RegistrosTxt().size(); ++i) {
    const RegistroTxt& reg = RegistrosTxt()[i];
    if (!Marcados.contains(reg.Nome, Qt::CaseInsensitive)) continue;
    const QString texto = LayoutGravado(Conexao, reg);
    if (texto.trimmed().isEmpty()) {
      x.Erro = QStringLiteral("Não existe definição dos campos para importação %1, defina isso em Configuração Global !!!")
                   .arg(QString::fromUtf8(semLayout[i]));
      return x;
    }
    QFile f(CaminhoSistema(PastaPrograma + QStringLiteral("/txt/") + reg.Arquivo));
    if (!f.exists() || !f.open(QIODevice::ReadOnly)) {
      x.Erro = QStringLiteral("Não foi encontrado o arquivo [%1] na pasta %2/txt impossível fazer importação !!!")
                   .arg(QString::fromLatin1(nomeArquivo[i]), PastaPrograma);
      return x;
    }
    // The count starts with the file: a run stopped before it shows none.
    if (Contagem) Contagem(0);
    // A file still growing is read up to the ceiling and one byte more.
    const QByteArray bytes = f.size() > TamanhoMaximoTxt ? QByteArray() : f.read(TamanhoMaximoTxt + 1);
    if (f.size() > TamanhoMaximoTxt || bytes.size() > TamanhoMaximoTxt) {
      x.Erro = QStringLiteral("O arquivo [%1] foi recusado: ele tem %2 bytes, mais do que a importação aceita (até %3 "
                              "MB), nada foi importado dele.")
                   .arg(QString::fromLatin1(nomeArquivo[i]))
                   .arg(qMax<qint64>(f.size(), bytes.size()))
                   .arg(TamanhoMaximoTxt >> 20);
      return x;
    }
    const TextoTxt arquivo = TextoDoArquivo(bytes);
    if (!arquivo.Erro.isEmpty()) {
      x.Erro = QStringLiteral("O arquivo [%1] foi recusado: %2, nada foi importado dele.")
                   .arg(QString::fromLatin1(nomeArquivo[i]), arquivo.Erro);
      return x;
    }
    const ResultadoTxt r = ImportaTexto(Conexao, reg, LeLayout(texto, reg.Chave), arquivo.Texto, Contagem);
    x.Lidos = r.Lidos;
    if (!r.Erro.isEmpty()) {
      x.Erro = r.Erro;
      return x;
    }
    x.Importados << reg.Nome;
  }
  return x;
}

}  // namespace kv::importatxt
