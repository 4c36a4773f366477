/*
 * Converts between typed values and the text of TEF exchange files, and keeps such a file in
 * memory. TKvTEFArquivo holds sorted "number-sequence = value" lines: LerArquivo checks the raw
 * lines for irregularities before DefineLinhas stores them, and Texto puts them back together for
 * GravarArquivo. TKvTEFResp loads its Conteudo this way and then has LerConteudo fill the fields.
 * The Campo parsers answer zero for text they refuse and note it, so a zero is to be read together
 * with TextoRecusa, which gathers those notes. Failures on the files themselves are thrown as
 * EKvTEFArquivo.
 */
#include "tef/KvTEFComum.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/KvArquivos.h"
#include "platform/KvGravaArquivo.h"

// The raw value counts ten-thousandths, and halves round away from zero: 12,345 is 123450 raw, and
// (123450 + 50) / 100 gives 1235 cents. Negative values are rounded as positive ones and negated,
// because integer division cuts toward zero; -12,345 gives -1235.
qint64 CentavosTef(Currency Valor) {
  const qint64 b = Valor.bruto();
  return b >= 0 ? (b + 50) / 100 : -((-b + 50) / 100);
}

// The exact inverse for whole cents: 1235 becomes 123500 raw, which CentavosTef turns back into
// 1235.
Currency MoedaDeCentavosTef(qint64 Centavos) { return Currency::deBruto(Centavos * 100); }

// The sign is written by hand because -5 / 100 is 0 and would lose it: -5 cents with a comma as
// separator gives "-0,05".
QString TextoValorTef(Currency Valor, QChar Separador) {
  const qint64 c = CentavosTef(Valor);
  const qint64 a = c < 0 ? -c : c;
  return (c < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 100) + Separador +
         QString::number(a % 100).rightJustified(2, QLatin1Char('0'));
}

namespace kvtef {

namespace {
QString digitosTef(const QString& t) {
  QString r;
  for (QChar c : t)
    if (c.isDigit()) r += c;
  return r;
}
int parteTef(const QString& d, int inicio, int tam) { return d.mid(inicio, tam).toInt(); }
}  // namespace

// Amounts travel as cents without a separator, in at least three digits: 0,05 is "005" and 12,34
// is "1234". Zero gives an empty text, which GravaInformacao takes as an order to leave the field
// out.
QString MoedaParaTexto(Currency Valor) {
  const qint64 c = CentavosTef(Valor);
  if (c == 0) return {};
  QString t = QString::number(std::llabs(c)).rightJustified(3, QLatin1Char('0'));
  return c < 0 ? QLatin1Char('-') + t : t;
}

QString InteiroParaTexto(qint64 Valor) { return Valor == 0 ? QString() : QString::number(Valor); }

// An empty field counts as 0, while nullopt means the text is no usable number: a lone sign, a
// character other than 0 to 9 after the sign, or a value beyond 64 bits.
std::optional<qint64> InteiroDoCampo(const QString& Texto) {
  const QString t = Texto.trimmed();
  if (t.isEmpty()) return 0;
  const bool sinal = t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'));
  if (sinal && t.size() == 1) return std::nullopt;
  for (int i = sinal ? 1 : 0; i < t.size(); ++i)
    if (t[i] < QLatin1Char('0') || t[i] > QLatin1Char('9')) return std::nullopt;
  bool ok = false;
  const qint64 v = t.toLongLong(&ok);
  return ok ? std::optional<qint64>(v) : std::nullopt;
}

QString DataParaTexto(const QDate& Data) { return Data.isValid() ? Data.toString(QStringLiteral("ddMMyyyy")) : QString(); }

// Reads day, month, year and ignores separators. Six digits get the current century, so in the
// 2000s "120324" becomes "12032024". Fewer than eight digits after that give a null date, and
// digits past the eighth are ignored.
QDate TextoParaData(const QString& Texto) {
  QString d = digitosTef(Texto);
  if (d.size() == 6) d = d.left(4) + QString::number(QDate::currentDate().year() / 100) + d.mid(4);
  if (d.size() < 8) return {};
  return QDate(parteTef(d, 4, 4), parteTef(d, 2, 2), parteTef(d, 0, 2));
}

QString HoraParaTexto(const QTime& Hora) { return Hora.isValid() ? Hora.toString(QStringLiteral("HHmmss")) : QString(); }

QTime TextoParaHora(const QString& Texto) {
  const QString d = digitosTef(Texto);
  if (d.size() < 6) return {};
  return QTime(parteTef(d, 0, 2), parteTef(d, 2, 2), parteTef(d, 4, 2));
}

// The text is day, month, hour, minute and second with no year, so the current year is used:
// "0512143000" is 5 December at 14:30:00.
QDateTime TextoParaMomentoCurto(const QString& Texto) {
  const QString d = digitosTef(Texto);
  if (d.size() < 10) return {};
  const QDate data(QDate::currentDate().year(), parteTef(d, 2, 2), parteTef(d, 0, 2));
  const QTime hora(parteTef(d, 4, 2), parteTef(d, 6, 2), parteTef(d, 8, 2));
  // One bad half voids the whole moment, so a caller does not get a date with a made-up time.
  return data.isValid() && hora.isValid() ? QDateTime(data, hora) : QDateTime();
}

// Here the year comes first, unlike in TextoParaData: "20240312143000" is 12 March 2024 at
// 14:30:00.
QDateTime TextoParaMomentoLongo(const QString& Texto) {
  const QString d = digitosTef(Texto);
  if (d.size() < 14) return {};
  const QDate data(parteTef(d, 0, 4), parteTef(d, 4, 2), parteTef(d, 6, 2));
  const QTime hora(parteTef(d, 8, 2), parteTef(d, 10, 2), parteTef(d, 12, 2));
  return data.isValid() && hora.isValid() ? QDateTime(data, hora) : QDateTime();
}

QString Escapa(const QByteArray& Bytes) {
  QString r;
  for (char ch : Bytes) {
    // A plain char may be signed, and a byte such as 0xE9 would then be negative and not come out
    // as two hex digits.
    const auto b = static_cast<unsigned char>(ch);
    if (b < 32 || b >= 128)
      r += QStringLiteral("\\x") + QString::number(b, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    else
      r += QLatin1Char(ch);
  }
  return r;
}

// Turns "\x0D" back into the byte 13. A sequence that is cut short or whose two characters are not
// hex is copied as it stands.
QByteArray Desescapa(const QString& Texto) {
  const QByteArray t = Texto.toLatin1();
  QByteArray r;
  for (int i = 0; i < t.size(); ++i) {
    if (t[i] == '\\' && i + 3 < t.size() + 0 && t[i + 1] == 'x') {
      bool ok = false;
      const int b = t.mid(i + 2, 2).toInt(&ok, 16);
      if (ok) {
        r += static_cast<char>(b);
        // Three here and one from the loop step over the four characters of the sequence.
        i += 3;
        continue;
      }
    }
    r += t[i];
  }
  return r;
}

}  // namespace kvtef

// Pads to three digits, so 3 and 0 give "003-000". A longer number is not cut: 1234 keeps its four
// digits.
QString FormatarChaveTef(int Identificacao, int Sequencia) {
  return QString::number(Identificacao).rightJustified(3, QLatin1Char('0')) + QLatin1Char('-') +
         QString::number(Sequencia).rightJustified(3, QLatin1Char('0'));
}

void TKvTEFLinha::DefineLinha(const QString& Linha) {
  // A line with no value may have lost the blank after the equals sign; the added one lets
  // "010-000 =" be recognised. The value is still taken from Linha itself, so this blank does not
  // get into it.
  const QString t = Linha + QLatin1Char(' ');
  const int p = t.indexOf(QStringLiteral(" = "));
  // A line without the separator becomes key 0, sequence 0 with no value, instead of keeping what
  // the object held before.
  if (p < 0) {
    Identificacao = Sequencia = 0;
    Informacao.clear();
    return;
  }
  const QString chave = t.left(p);
  Informacao = Linha.mid(p + 3);
  const int traco = chave.indexOf(QLatin1Char('-'));
  // The number runs up to the dash when that stands at position 3 or later, else it is the first
  // three characters. The sequence takes three digits at most, so "003-0000" reads as 3 and 0.
  Identificacao = (traco >= 3 ? chave.left(traco) : chave.left(3)).toInt();
  Sequencia = traco >= 0 ? chave.mid(traco + 1, 3).toInt() : 0;
}

QString TKvTEFLinha::Linha() const {
  return FormatarChaveTef(Identificacao, Sequencia) + QStringLiteral(" = ") + Informacao;
}

namespace {
// Both insertions must use this same order: upper_bound needs a list already sorted by it.
bool menorLinhaTef(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; }
}  // namespace

// Compares the padded text of the key, not its numbers. The last test finds a line with no value
// that ends right at the equals sign.
int TKvTEFArquivo::IndiceLinha(int Identificacao, int Sequencia) const {
  const QString prefixo = FormatarChaveTef(Identificacao, Sequencia) + QStringLiteral(" = ");
  for (int i = 0; i < linhas_.size(); ++i)
    if (linhas_[i].startsWith(prefixo) || linhas_[i] == prefixo.trimmed() + QLatin1Char(' ') ||
        linhas_[i] == prefixo.left(prefixo.size() - 1))
      return i;
  return -1;
}

// The old line goes first, so a key is replaced rather than doubled. An empty value therefore
// deletes the field. The zero padding makes the text order follow the numbers for keys of up to
// three digits.
void TKvTEFArquivo::GravaInformacao(int Identificacao, int Sequencia, const QString& Valor) {
  const int i = IndiceLinha(Identificacao, Sequencia);
  if (i >= 0) linhas_.removeAt(i);
  if (Valor.isEmpty()) return;
  const QString linha = FormatarChaveTef(Identificacao, Sequencia) + QStringLiteral(" = ") + Valor;
  linhas_.insert(std::upper_bound(linhas_.begin(), linhas_.end(), linha, menorLinhaTef), linha);
}

// A missing field answers one blank, while a field present without a value answers an empty text;
// callers that treat both as empty must trim.
QString TKvTEFArquivo::LeInformacao(int Identificacao, int Sequencia) const {
  const int i = IndiceLinha(Identificacao, Sequencia);
  if (i < 0) return QStringLiteral(" ");
  TKvTEFLinha l;
  l.DefineLinha(linhas_[i]);
  return l.Informacao;
}

// For two lines with the same padded key the later one stays. Lines are stored as received, not
// rebuilt from their parts.
void TKvTEFArquivo::DefineLinhas(const QStringList& Linhas) {
  linhas_.clear();
  for (const QString& t : Linhas) {
    if (t.isEmpty()) continue;
    TKvTEFLinha l;
    l.DefineLinha(t);
    const int i = IndiceLinha(l.Identificacao, l.Sequencia);
    if (i >= 0) linhas_.removeAt(i);
    linhas_.insert(std::upper_bound(linhas_.begin(), linhas_.end(), t, menorLinhaTef), t);
  }
}

QString TKvTEFArquivo::Texto() const {
  // The end mark last, whatever key sorts after it: the program's copy of an
  // answer is read back as the gateway's files are.
  const int fim = IndiceLinha(999, 999);
  QString r;
  for (int i = 0; i < linhas_.size(); ++i)
    if (i != fim) r += linhas_[i] + QStringLiteral("\r\n");
  if (fim >= 0) r += linhas_[fim] + QStringLiteral("\r\n");
  return r;
}

QByteArray kvtef::LeArquivoTef(const QString& NomeArquivo) {
  QFile f(NomeArquivo);
  if (!f.open(QIODevice::ReadOnly))
    throw EKvTEFArquivo(QStringLiteral("Arquivo: %1 não encontrado").arg(NomeArquivo));
  // Asks for one byte more than the limit: getting it proves the file too big without loading the
  // rest, and a file of exactly the limit is accepted.
  QByteArray dados = f.read(LimiteArquivoTef + 1);
  if (dados.size() > LimiteArquivoTef)
    throw EKvTEFArquivo(
        QStringLiteral("Arquivo: %1 maior que %2 bytes, não foi lido").arg(NomeArquivo).arg(LimiteArquivoTef));
  return dados;
}

void TKvTEFArquivo::LerArquivo(const QString& NomeArquivo) {
  Clear();
  QString texto = QString::fromLatin1(kvtef::LeArquivoTef(NomeArquivo));
  if (texto.endsWith(QChar(0x1A))) texto.chop(1);  // DOS end of file
  QStringList ls = texto.split(QLatin1Char('\n'));
  for (QString& l : ls)
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
  // The lines of each key in the file's order, and what follows the end mark. A
  // numbered key is its number and sequence ("003-000" and "003-0000" are one); a
  // named one (the program's copy of V$Pague's answers) its name, in any case.
  struct ChaveLida {
    QString texto;
    std::optional<std::pair<int, int>> numero;
  };
  QList<ChaveLida> chaves;
  QHash<QString, QStringList> porChave;
  QStringList depoisDoFim, daResposta;
  bool fim = false;
  for (const QString& t : ls) {
    if (t.trimmed().isEmpty()) continue;
    if (fim) {
      depoisDoFim << t;
      continue;
    }
    // A line without the separator is kept in the content, but takes no part in the search for
    // repeated keys.
    daResposta << t;
    const qsizetype igual = QString(t + QLatin1Char(' ')).indexOf(QLatin1String(" = "));
    if (igual < 0) continue;
    const QString nome = t.left(igual).trimmed();
    ChaveLida chave;
    if (!nome.isEmpty() && nome[0].isDigit()) {
      TKvTEFLinha l;
      l.DefineLinha(t);
      chave.numero = std::pair{l.Identificacao, l.Sequencia};
      chave.texto = FormatarChaveTef(l.Identificacao, l.Sequencia);
    } else {
      // The equals sign in front keeps a name from ever meeting a numbered key in the same table.
      chave.texto = QLatin1Char('=') + nome.toLower();
    }
    if (!porChave.contains(chave.texto)) chaves << chave;
    porChave[chave.texto] << t;
    // A named key has no number and so does not compare equal; the mark is found by value, however
    // its digits were padded.
    fim = chave.numero == std::pair{999, 999};
  }
  for (const ChaveLida& chave : chaves)
    if (porChave[chave.texto].size() > 1) {
      // Repeats must be noted from the raw lines, since DefineLinhas below drops the earlier line
      // of a repeated key.
      if (chave.numero) repetidas_ << *chave.numero;
      AnotaIrregularidade(QStringLiteral("campo repetido [") + porChave[chave.texto].join(QStringLiteral("] [")) +
                          QLatin1Char(']'));
    }
  if (!depoisDoFim.isEmpty())
    AnotaIrregularidade(QStringLiteral("linha depois do fim da resposta (999-999) [") +
                        depoisDoFim.join(QStringLiteral("] [")) + QLatin1Char(']'));
  // Gets the lines up to and including the end mark; those after it were noted above and do not
  // enter the content.
  DefineLinhas(daResposta);
}

void GravaArquivoTef(const QString& NomeArquivo, const QByteArray& Dados) {
  QString erro;
  if (!GravaArquivoInteiro(NomeArquivo, Dados, &erro, true))
    throw EKvTEFArquivo(QStringLiteral("Erro ao gravar o arquivo:\r\n") + NomeArquivo + QStringLiteral("\r\n") + erro);
}

// QFile::rename does not replace an existing file, so a request still waiting under the final name
// makes this throw instead of being overwritten. Otherwise the request appears under its final
// name with its content already written.
void EntregaArquivoTef(const QString& Temporario, const QString& Requisicao) {
  if (!QFile::rename(Temporario, Requisicao))
    throw EKvTEFArquivo(QStringLiteral("Erro ao Renomear:\r\n") + Temporario + QStringLiteral("para:") +
                        QStringLiteral("\r\n") + Requisicao);
}

void TKvTEFArquivo::GravarArquivo(const QString& NomeArquivo, bool Descarregar) const {
  // With no lines nothing is written, and a file already under that name stays as it was.
  if (linhas_.isEmpty()) return;
  // Put in place whole and on disk (the save's commit syncs it) either way.
  Q_UNUSED(Descarregar);
  GravaArquivoTef(NomeArquivo, Texto().toLatin1());
}

// The table is indexed by the enum's value, so its order must follow TKvTEFDTipo, and a new
// network needs its name at its own ordinal. The "gp" prefix is what PosicaoRedeTef builds its
// search on.
QString NomeTipoTef(TKvTEFDTipo Tipo) {
  static const char* nomes[] = {"gpNenhum",   "gpTefDial", "gpTefDisc",   "gpHiperTef",   "gpCliSiTef",
                                "gpTefGpu",   "gpVeSPague", "gpBanese",   "gpTefAuttar",  "gpGoodCard",
                                "gpFoxWin",   "gpCliDTEF", "gpPetrocard", "gpCrediShop",  "gpTicketCar",
                                "gpConvCard", "gpCappta",  "gpPayGo",     "gpPayGoWeb"};
  return QString::fromLatin1(nomes[Tipo]);
}

// The fields are reset one by one, so a new field must be added here too; otherwise a reused
// response would carry the value of the previous transaction into the next.
void TKvTEFResp::Limpar() {
  const TKvTEFResp vazio;
  const TKvTEFArquivo c;
  Conteudo = c;
  LimpaRecusas();
  Cabecalho = vazio.Cabecalho;
  IdRequisicao = 0;
  DocumentoVinculado.clear();
  Valor = Currency();
  Moeda = 0;
  CMC7.clear();
  TipoPessoa = QLatin1Char(' ');
  DocumentoPessoa.clear();
  DataCheque = {};
  Status.clear();
  Rede.clear();
  NumeroCartao.clear();
  TipoTransacao = 0;
  NSU.clear();
  CodigoAutorizacao.clear();
  Lote = 0;
  DataHoraHost = DataHoraLocal = DataHoraComprovante = DataHoraCancelada = {};
  TipoParcelamento = QuantidadeParcelas = 0;
  Parcelas.clear();
  DataPreDatado = DataVencimento = {};
  NSUCancelado.clear();
  Finalizacao.clear();
  QuantidadeLinhas = 0;
  ComprovanteVia1.clear();
  ComprovanteVia2.clear();
  TextoOperador.clear();
  TextoCliente.clear();
  Autenticacao.clear();
  Banco.clear();
  Agencia.clear();
  AgenciaDigito.clear();
  Conta.clear();
  ContaDigito.clear();
  NumeroCheque.clear();
  ChequeDigito.clear();
  Administradora.clear();
  CodigoInstituicao.clear();
  NomeBandeira.clear();
  RegistroFinal.clear();
  ConfirmacaoEnviada = false;
  EntregueAoCaixa = false;
  ArqCopia.clear();
  ArqRespGP.clear();
  ViaClienteReduzida = false;
  Terminal.clear();
  Estabelecimento.clear();
  Aprovada = Confirmar = Debito = Credito = Digitado = false;
  ModalidadeParcelamento = FormaOperacao = 0;
  ValorOriginal = Saque = Desconto = TaxaServico = Currency();
  ModalidadePagto.clear();
  ModalidadeDescrita.clear();
  ModalidadeExtenso.clear();
  CodigoRede.clear();
  ValorEntrada = ValorRecarga = Currency();
  DataEntrada = {};
  OperadoraCelular.clear();
  NomeOperadoraCelular.clear();
  TelefoneRecarga.clear();
  IdCarteiraDigital.clear();
  NomeCarteiraDigital.clear();
  QRCode.clear();
  ReferenciaExterna.clear();
  NSUTef.clear();
  CorrespondentesBancarios = {};
  NFCeSAT = {};
}

void TKvTEFResp::Assign(const TKvTEFResp& Origem) {
  // Origem must be another object: clearing comes first and would wipe the source before it is
  // copied.
  Limpar();
  Conteudo = Origem.Conteudo;
  ArqCopia = Origem.ArqCopia;
  ArqRespGP = Origem.ArqRespGP;
  ViaClienteReduzida = Origem.ViaClienteReduzida;
  // The fields are derived again from the copied lines rather than copied one by one.
  LerConteudo();
  // Fields a network fills from its own codes are kept as the origin holds them.
  if (Conteudo.Count() == 0) *this = Origem;
}

// Reads an amount given in cents, so "1234" means R$ 12,34. An empty field is zero without a note;
// a sign, separator or letter is noted as not numeric and gives zero.
qint64 TKvTEFResp::CampoCentavos(const QString& Valor, int Identificacao, int Sequencia) {
  // Beyond this no card amount goes (ten trillion reais), and sums of cents stay
  // far from the ends of the money type.
  constexpr qint64 kMaximoCentavosTef = 999'999'999'999'999LL;
  const QString t = Valor.trimmed();
  if (t.isEmpty()) return 0;
  for (QChar c : t)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
      AnotaNaoNumerico(FormatarChaveTef(Identificacao, Sequencia), t);
      return 0;
    }
  // Leading zeros are skipped so that padding does not count against the fifteen digits:
  // "0000000000001234" is read as 1234. The last digit is kept, so "000" still has something to
  // convert.
  int inicio = 0;
  while (inicio < t.size() - 1 && t[inicio] == QLatin1Char('0')) ++inicio;
  bool ok = false;
  // Longer texts are not converted at all; ok stays false and the value is noted as out of range.
  const qint64 centavos = t.size() - inicio <= 15 ? t.mid(inicio).toLongLong(&ok) : 0;
  if (!ok || centavos > kMaximoCentavosTef) {
    AnotaForaDoLimite(FormatarChaveTef(Identificacao, Sequencia), t, 0, kMaximoCentavosTef);
    return 0;
  }
  return centavos;
}

qint64 TKvTEFResp::CampoInteiro(const QString& Valor, int Identificacao, int Sequencia) {
  return CampoInteiro(Valor, FormatarChaveTef(Identificacao, Sequencia));
}

qint64 TKvTEFResp::CampoInteiro(const QString& Valor, const QString& Chave) {
  if (const std::optional<qint64> v = kvtef::InteiroDoCampo(Valor)) return *v;
  AnotaNaoNumerico(Chave, Valor);
  return 0;
}

int TKvTEFResp::CampoInteiro32(const QString& Valor, const QString& Chave) {
  const std::optional<qint64> v = kvtef::InteiroDoCampo(Valor);
  if (!v) {
    AnotaNaoNumerico(Chave, Valor);
    return 0;
  }
  // Checked before the conversion, because a cast would change the number without a word:
  // 2147483648 does not fit an int and is noted instead.
  if (*v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) {
    AnotaForaDoLimite(Chave, Valor, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return 0;
  }
  return int(*v);
}

// Both ends are allowed: with a Limite of 99, 0 and 99 pass, while -1 and 100 are noted and
// answered with 0.
int TKvTEFResp::CampoContagem(const QString& Valor, const QString& Chave, int Limite) {
  const std::optional<qint64> v = kvtef::InteiroDoCampo(Valor);
  if (!v) {
    AnotaNaoNumerico(Chave, Valor);
    return 0;
  }
  if (*v < 0 || *v > Limite) {
    AnotaForaDoLimite(Chave, Valor, 0, Limite);
    return 0;
  }
  return int(*v);
}

// The same key and value are noted once, so reading a field twice does not lengthen the refusal
// text.
void TKvTEFResp::AnotaNaoNumerico(const QString& Chave, const QString& Valor) {
  const QString chave = Chave + QStringLiteral(" = ") + Valor.trimmed();
  if (!CamposNaoNumericos.contains(chave)) CamposNaoNumericos << chave;
}

void TKvTEFResp::AnotaForaDoLimite(const QString& Chave, const QString& Valor, qint64 Minimo, qint64 Maximo) {
  const QString chave =
      Chave + QStringLiteral(" = ") + Valor.trimmed() + QStringLiteral(" (de %1 a %2)").arg(Minimo).arg(Maximo);
  if (!CamposForaDoLimite.contains(chave)) CamposForaDoLimite << chave;
}

Currency TKvTEFResp::CampoDecimal(const QString& Valor, const QString& Chave) {
  const QString t = Valor.trimmed();
  if (t.isEmpty()) return Currency();
  // Either mark may separate the decimals, and indexOf gives -1 for the one not there. With both
  // present the later one counts, so "1.234,56" leaves "1.234" as the whole part and is refused as
  // not numeric.
  const int p = std::max(int(t.indexOf(QLatin1Char(','))), int(t.indexOf(QLatin1Char('.'))));
  const QString inteiro = p < 0 ? t : t.left(p);
  const QString fracao = p < 0 ? QString() : t.mid(p + 1);
  auto soDigitos = [](const QString& d) {
    for (QChar c : d)
      if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
  };
  // The sign is kept apart because "-0" converts to plain 0: "-0,05" would otherwise turn
  // positive.
  const bool negativo = inteiro.startsWith(QLatin1Char('-'));
  const QString digitos = negativo ? inteiro.mid(1) : inteiro;
  // One separator with digits on both sides, or none; "10," and ",5" are no number.
  const bool numero = !digitos.isEmpty() && soDigitos(digitos) && (p < 0 || (!fracao.isEmpty() && soDigitos(fracao)));
  if (!numero) {
    AnotaNaoNumerico(Chave, Valor);
    return Currency();
  }
  // Thirteen digits of reais at most, the cents of the exchange files' bound.
  if (digitos.size() > 13) {
    AnotaForaDoLimite(Chave, Valor, negativo ? -9'999'999'999'999LL : 0, 9'999'999'999'999LL);
    return Currency();
  }
  // The fraction is filled to two digits, so "5" means 50 cents. For "12.345" this gives 1200 + 34
  // = 1234, and the third digit then rounds it up to 1235.
  qint64 centavos = digitos.toLongLong() * 100 + fracao.leftJustified(2, QLatin1Char('0')).left(2).toLongLong();
  if (fracao.size() > 2 && fracao[2] >= QLatin1Char('5')) ++centavos;
  return MoedaDeCentavosTef(negativo ? -centavos : centavos);
}

Currency TKvTEFResp::CampoDecimalNaoNegativo(const QString& Valor, const QString& Chave) {
  // Text that CampoDecimal refuses comes back as zero with its note already made, so it passes the
  // next test and is not noted twice.
  const Currency v = CampoDecimal(Valor, Chave);
  if (v.bruto() >= 0) return v;
  AnotaForaDoLimite(Chave, Valor, 0, 9'999'999'999'999LL);
  return Currency();
}

// Empty when nothing was noted, so an empty result means no recorded reason to refuse the answer.
QString TKvTEFResp::TextoRecusa() const {
  QStringList partes;
  for (const QString& i : Conteudo.Irregularidades()) partes << QStringLiteral("Resposta do TEF recusada: ") + i;
  if (!CamposNaoNumericos.isEmpty())
    partes << QStringLiteral("Resposta do TEF recusada: campo que deve ser numérico veio com outro conteúdo [") +
                  CamposNaoNumericos.join(QStringLiteral("] [")) + QStringLiteral("]");
  if (!CamposForaDoLimite.isEmpty())
    partes << QStringLiteral("Resposta do TEF recusada: número fora do que o campo pode ter [") +
                  CamposForaDoLimite.join(QStringLiteral("] [")) + QStringLiteral("]");
  if (!ValorDiferenteDoPedido.isEmpty())
    partes << QStringLiteral("Resposta do TEF recusada: ") + ValorDiferenteDoPedido;
  return partes.join(QStringLiteral("\r\n"));
}

// Records a difference in ValorDiferenteDoPedido without throwing; it comes out through
// TextoRecusa. Nothing is compared when no amount was asked for or the transaction was not
// approved.
void TKvTEFResp::ConfereValorPedido(Currency Pedido) {
  const qint64 pedido = CentavosTef(Pedido);
  if (pedido <= 0 || !TransacaoAprovada()) return;
  // Takes cash withdrawn out of the approved amount and puts the discount back to find the sale's
  // share. Asked 100,00 and approved 120,00 with 30,00 withdrawn and 10,00 of discount: 120 - 30 +
  // 10 = 100, so they agree.
  const qint64 daVenda = CentavosTef(Valor) - CentavosTef(Saque) + CentavosTef(Desconto);
  if (daVenda == pedido) return;
  ValorDiferenteDoPedido = QStringLiteral("valor aprovado para a venda (R$ %1) diferente do valor pedido (R$ %2)")
                               .arg(TextoValorTef(MoedaDeCentavosTef(daVenda), QLatin1Char(',')),
                                    TextoValorTef(Pedido, QLatin1Char(',')));
}

// Reads back the 899 lines, among them those the two Define methods below write. The flags are
// true for "S" in either case, and for any other content they are false.
void TKvTEFResp::LerCampoExtra(const TKvTEFLinha& Linha) {
  if (Linha.Identificacao != 899) return;
  switch (Linha.Sequencia) {
    case 1: ConfirmacaoEnviada = Linha.Informacao.trimmed().toUpper() == QLatin1String("S"); break;
    case 4: EntregueAoCaixa = Linha.Informacao.trimmed().toUpper() == QLatin1String("S"); break;
    case 100: Cabecalho = Linha.Informacao; break;
    case 101:
      IdRequisicao = CampoInteiro32(Linha);
      break;
    case 102: DocumentoVinculado = Linha.Informacao; break;
    // Adds to the amount already there, so Valor must be zero when a reading starts, as Limpar
    // leaves it.
    case 103: Valor = MoedaDeCentavosTef(CentavosTef(Valor) + CampoCentavos(Linha.Informacao, 899, 103)); break;
    case 104: Rede = Linha.Informacao; break;
    case 502: Terminal = Linha.Informacao; break;
    case 503: Estabelecimento = Linha.Informacao; break;
    default: break;
  }
}

void TKvTEFResp::LerArquivo(const QString& NomeArquivo) {
  // Clearing comes before the read that can throw, so after a failure the response is blank
  // instead of showing the earlier transaction.
  Limpar();
  Conteudo.LerArquivo(NomeArquivo);
  LerConteudo();
}

// Changes the field and its line together, so that saving the content and reading it again gives
// the same state through LerCampoExtra. The file itself changes only when the content is written.
void TKvTEFResp::DefineConfirmacaoEnviada(bool Valor) {
  ConfirmacaoEnviada = Valor;
  Conteudo.GravaInformacao(899, 1, Valor ? QStringLiteral("S") : QStringLiteral("N"));
}

void TKvTEFResp::DefineEntregueAoCaixa(bool Valor) {
  EntregueAoCaixa = Valor;
  Conteudo.GravaInformacao(899, 4, Valor ? QStringLiteral("S") : QStringLiteral("N"));
}

// Places a Windows-style path under Raiz: with Raiz "/srv", "C:\TEF\Req" becomes "/srv/TEF/Req"
// before CaminhoSistema gets it. Dropping the drive and leading slashes keeps the path relative,
// since QDir::filePath would return an absolute one without Raiz.
QString kvtef::CaminhoTef(const QString& Raiz, const QString& Caminho) {
  QString t = Caminho.trimmed();
  t.replace(u'\\', u'/');
  if (t.size() >= 2 && t[1] == u':' && t[0].isLetter()) t.remove(0, 2);
  QStringList partes;
  // The ".." parts are left out rather than followed, so "a/../b" becomes "a/b" and the path does
  // not climb above Raiz.
  for (const QString& p : t.split(u'/', Qt::SkipEmptyParts))
    if (p != QLatin1String(".") && p != QLatin1String("..")) partes << p;
  if (partes.isEmpty()) return QString();
  return CaminhoSistema(QDir(Raiz).filePath(partes.join(u'/')));
}
