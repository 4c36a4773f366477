#include "finance/boleto/KvRegistroCnab.h"

#include <QRegularExpression>

#include <stdexcept>

#include "finance/boleto/KvBoletoTexto.h"
#include "platform/KvWindows1252.h"

namespace kvboleto {

QString TextoArquivoBanco(const QString& Texto) {
  QString r;
  r.reserve(Texto.size());
  for (qsizetype i = 0; i < Texto.size(); ++i) {
    const char16_t c = Texto.at(i).unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < Texto.size() && Texto.at(i + 1).isLowSurrogate()) ++i;
    const int b = ByteWindows1252(c);
    // Control characters (a line break in a name) would break the record apart.
    r += b < 0x20 || b == 0x7F || (b >= 0x80 && b < 0xA0 && c < 0xA0) ? QChar(u' ') : QChar(c);
  }
  return r;
}

TRegistroCnab::TRegistroCnab(int Tamanho, QString Banco, QString Registro, std::function<QString()> Titulo)
    : tamanho_(Tamanho), banco_(std::move(Banco)), registro_(std::move(Registro)), titulo_(std::move(Titulo)) {
  texto_.reserve(Tamanho);
}

void TRegistroCnab::posicao(int De, int Ate) {
  // Fields come in order and inside the record: a layout error is the program's own.
  if (De != texto_.size() + 1 || Ate < De || Ate > tamanho_)
    throw std::logic_error(QStringLiteral("Registro %1 de %2: campo %3 a %4 fora de ordem (posição atual %5)")
                               .arg(registro_, banco_)
                               .arg(De)
                               .arg(Ate)
                               .arg(texto_.size() + 1)
                               .toStdString());
}

QString TRegistroCnab::Mensagem(int De, int Ate, const QString& Campo, const QString& Motivo) const {
  QString m = QStringLiteral("Remessa %1: %2 (posições %3 a %4) do registro %5").arg(banco_, Campo).arg(De).arg(Ate).arg(registro_);
  const QString titulo = titulo_ ? titulo_() : QString();
  if (!titulo.isEmpty()) m += QStringLiteral(" do ") + titulo;
  return m + u' ' + Motivo;
}

void TRegistroCnab::Recusa(int De, int Ate, const QString& Campo, const QString& Motivo) const {
  throw EKvBoletoRecusa(Mensagem(De, Ate, Campo, Motivo));
}

TRegistroCnab& TRegistroCnab::A(int De, int Ate, const QString& Texto) {
  posicao(De, Ate);
  texto_ += PreencheDireita(TextoArquivoBanco(Texto), Ate - De + 1);
  return *this;
}

TRegistroCnab& TRegistroCnab::ADireita(int De, int Ate, const QString& Texto) {
  posicao(De, Ate);
  texto_ += PreencheEsquerda(TextoArquivoBanco(Texto), Ate - De + 1, QLatin1Char(' '));
  return *this;
}

TRegistroCnab& TRegistroCnab::N(int De, int Ate, const QString& Digitos, const QString& Campo) {
  posicao(De, Ate);
  const int largura = Ate - De + 1;
  const QString d = Digitos.trimmed();
  if (!d.isEmpty() && !SoTemDigitos(d))
    Recusa(De, Ate, Campo, QStringLiteral("não é um número: \"%1\"").arg(TextoArquivoBanco(d)));
  const QString significativos = d.isEmpty() ? QString() : SemZerosEsquerda(d);
  if (significativos.size() > largura && significativos != u"0")
    Recusa(De, Ate, Campo, QStringLiteral("não cabe em %1 posições: %2").arg(largura).arg(significativos));
  texto_ += PreencheEsquerda(significativos == u"0" ? QString() : significativos, largura);
  return *this;
}

TRegistroCnab& TRegistroCnab::N(int De, int Ate, qint64 Numero, const QString& Campo) {
  if (Numero < 0) {
    posicao(De, Ate);
    Recusa(De, Ate, Campo, QStringLiteral("não pode ser negativo: %1").arg(Numero));
  }
  return N(De, Ate, QString::number(Numero), Campo);
}

TRegistroCnab& TRegistroCnab::Valor(int De, int Ate, Currency Quantia, const QString& Campo) {
  return Centavos(De, Ate, kvboleto::Centavos(Quantia), Campo);
}

TRegistroCnab& TRegistroCnab::Centavos(int De, int Ate, qint64 Quantia, const QString& Campo) {
  return N(De, Ate, Quantia, Campo);
}

TRegistroCnab& TRegistroCnab::Data(int De, int Ate, TDateTime Momento, const QString& Mascara) {
  posicao(De, Ate);
  if (Mascara.size() != Ate - De + 1) throw std::logic_error("máscara de data de outra largura que o campo");
  texto_ += FormataData(Momento, Mascara);
  return *this;
}

TRegistroCnab& TRegistroCnab::L(int De, int Ate, const QString& Literal) {
  posicao(De, Ate);
  if (Literal.size() != Ate - De + 1) throw std::logic_error("literal de outra largura que o campo");
  texto_ += Literal;
  return *this;
}

TRegistroCnab& TRegistroCnab::Brancos(int De, int Ate) {
  posicao(De, Ate);
  texto_ += Espacos(Ate - De + 1);
  return *this;
}

TRegistroCnab& TRegistroCnab::Zeros(int De, int Ate) {
  posicao(De, Ate);
  texto_ += QString(Ate - De + 1, QLatin1Char('0'));
  return *this;
}

TRegistroCnab& TRegistroCnab::Digito(int De, const QString& Valor, const QString& Campo) {
  posicao(De, De);
  const QString v = TextoArquivoBanco(Valor.trimmed());
  if (v.size() > 1) Recusa(De, De, Campo, QStringLiteral("tem mais de um caractere: \"%1\"").arg(v));
  texto_ += v.isEmpty() ? QStringLiteral(" ") : v;
  return *this;
}

QString TRegistroCnab::Texto() const {
  if (texto_.size() != tamanho_)
    throw std::logic_error(QStringLiteral("Registro %1 de %2 com %3 posições em vez de %4")
                               .arg(registro_, banco_)
                               .arg(texto_.size())
                               .arg(tamanho_)
                               .toStdString());
  return texto_;
}

// ---- Reading ----

TLinhaRetorno::TLinhaRetorno(const QString& Linha, const ArquivoRetorno& Arquivo, int Numero)
    : linha_(Linha), arquivo_(Arquivo.Nome), recusas_(Arquivo.Recusas), numero_(Numero) {
  if (recusas_) recusas_->LinhaAtual = Numero;
}

QString TLinhaRetorno::Texto(int De, int Tamanho) const {
  if (De < 1 || Tamanho <= 0 || De > linha_.size()) return QString();
  return linha_.mid(De - 1, Tamanho);
}

QString TLinhaRetorno::Aparado(int De, int Tamanho) const { return Texto(De, Tamanho).trimmed(); }

qint64 TLinhaRetorno::Inteiro(int De, int Tamanho, qint64 Padrao) const {
  const QString t = Texto(De, Tamanho);
  const QString aparado = t.trimmed();
  if (aparado.isEmpty()) return Padrao;
  qint64 v = 0;
  if (LeDigitos(aparado, v)) return v;
  // Letters, a sign or digits mixed with anything else ("AB", "1O0324", "-12") are
  // no number: the line is refused rather than read as the default or as some digits.
  RecusaLinha(De, Tamanho, QStringLiteral("o campo \"%1\" não é um número").arg(TextoArquivoBanco(t)));
  return Padrao;
}

void TLinhaRetorno::Recusa(int De, int Tamanho, const QString& Motivo) const {
  throw EKvBoletoRecusa(QStringLiteral("Arquivo de retorno %1, linha %2, posições %3 a %4: %5")
                            .arg(arquivo_)
                            .arg(numero_)
                            .arg(De)
                            .arg(De + Tamanho - 1)
                            .arg(Motivo));
}

void TLinhaRetorno::RecusaLinha(int De, int Tamanho, const QString& Motivo) const {
  if (!recusas_) Recusa(De, Tamanho, Motivo);
  recusas_->RecusaLinha(numero_, QStringLiteral("posições %1 a %2: %3").arg(De).arg(De + Tamanho - 1).arg(Motivo));
}

qint64 TLinhaRetorno::InteiroEstrito(int De, int Tamanho, const QString& Campo) const {
  qint64 v = 0;
  const QString t = Texto(De, Tamanho);
  // Digits only: a sign ("+3", "-1") makes no number of a field of the layout.
  if (!LeDigitos(t, v))
    Recusa(De, Tamanho, QStringLiteral("%1 não é um número: \"%2\"").arg(Campo, t));
  return v;
}

Currency TLinhaRetorno::Valor(int De, int Tamanho) const {
  const QString t = Texto(De, Tamanho);
  if (t.trimmed().isEmpty()) return Currency();
  // Every character a digit: a letter or a sign is never dropped to make a number.
  if (!SoTemDigitos(t)) {
    RecusaLinha(De, Tamanho, QStringLiteral("o valor \"%1\" não é um número").arg(TextoArquivoBanco(t)));
    return Currency();
  }
  // Up to 15 digits fit the money type's range.
  const QString d = SemZerosEsquerda(t);
  qint64 centavos = 0;
  if (d.size() > 15 || !LeInteiro(d, centavos)) {
    RecusaLinha(De, Tamanho, QStringLiteral("o valor %1 é grande demais").arg(d));
    return Currency();
  }
  return Currency::deBruto(centavos * 100);
}

TDateTime TLinhaRetorno::Data(int De, int Tamanho, int AnoAtual) const {
  const QString t = Texto(De, Tamanho);
  for (const QChar c : t)
    if (!(c.isDigit() && c.unicode() < 128) && c != u' ') {
      RecusaLinha(De, Tamanho, QStringLiteral("a data \"%1\" não é um número").arg(TextoArquivoBanco(t)));
      return 0;
    }
  const TDateTime r = DataDeTexto(t.left(2) + u'/' + t.mid(2, 2) + u'/' + t.mid(4),
                                  Tamanho == 6 ? QStringLiteral("DD/MM/YY") : QStringLiteral("DD/MM/YYYY"), 0, AnoAtual);
  // A day that does not exist ("310226") is no empty date: the line is refused.
  if (r == 0 && t.contains(QRegularExpression(QStringLiteral("[1-9]"))))
    RecusaLinha(De, Tamanho, QStringLiteral("a data \"%1\" não existe").arg(t));
  return r;
}

TDateTime TLinhaRetorno::DataDePartes(int Dia, int Mes, int Ano, int AnoAtual) const {
  const int tamanho = Ano + 2 - Dia;
  const QString t = Texto(Dia, tamanho);
  for (const QChar c : t)
    if (!(c.isDigit() && c.unicode() < 128) && c != u' ') {
      RecusaLinha(Dia, tamanho, QStringLiteral("a data \"%1\" não é um número").arg(TextoArquivoBanco(t)));
      return 0;
    }
  const QString partes = Texto(Dia, 2) + u'/' + Texto(Mes, 2) + u'/' + Texto(Ano, 2);
  const TDateTime r = DataDeTexto(partes, QStringLiteral("DD/MM/YY"), 0, AnoAtual);
  if (r == 0 && QString(partes).remove(u'/').contains(QRegularExpression(QStringLiteral("[1-9]"))))
    RecusaLinha(Dia, tamanho, QStringLiteral("a data \"%1\" não existe").arg(t));
  return r;
}

}  // namespace kvboleto
