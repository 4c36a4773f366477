/*
 * Turns titles of bank 003 into own numbers, barcodes and CNAB 240 records, and hands return files
 * to the shared bb readers. The wallet and the length of the agreement drive most of it: they fix
 * the width of the own number and whether a check digit follows it in segment P.
 * NossoNumeroEmitido takes that digit off again on the way back, so the two must change together.
 * In a remittance the header comes first, since it clears the counter that numbers each title's
 * segments P, Q and R. Values that do not fit are refused by an exception.
 */
#include "finance/boleto/banks/KvBancoAmazonia.h"

#include <QFileInfo>

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "finance/boleto/banks/KvBancoBrasil.h"
#include "finance/boleto/banks/KvCnabBancos.h"
#include "platform/KvArquivos.h"

namespace kvboleto {

namespace {

// The document kind of segment P: the bank's code, or a kind of up to two characters
// as it is.
QString especie240Amazonia(const QString& Especie) {
  static const struct {
    const char* especie;
    const char* codigo;
  } tabela[] = {{"DM", "02"}, {"RC", "17"}, {"NP", "12"}, {"NS", "16"}, {"ND", "19"}, {"DS", "04"}};
  const QString e = Especie.trimmed();
  for (const auto& p : tabela)
    if (e == QLatin1String(p.especie)) return QString::fromLatin1(p.codigo);
  // A kind the table lacks passes through, so a bank code given directly, such as "99", reaches
  // the record. GerarRegistroTransacao240 refuses a result of more than two characters.
  return e;
}

}  // namespace

TKvBancoAmazonia::TKvBancoAmazonia(TKvBanco* AOwner) : TKvBancoTabelasBB(AOwner, bb::Variante::Amazonia) {
  Numero = 3;
  Digito = 5;
  Nome = QStringLiteral("Banco da Amazônia");
  // Sixteen is also the width to which digitoNossoNumero fills a number before weighing it, so a
  // change here would move digits under other weights and alter check digits.
  TamanhoMaximoNossoNum = 16;
  TamanhoAgencia = 3;
  TamanhoCarteira = 3;
  TamanhoConta = 7;
  CodigosMoraAceitos = QStringLiteral("123");
}

// CNAB 400 too: its writers refuse it with the bank's own message.
bool TKvBancoAmazonia::EscreveRemessa(TKvLayoutRemessa) const { return true; }

bool TKvBancoAmazonia::carteira001(const TKvTitulo& Titulo) const { return Titulo.Carteira().trimmed() == u"001"; }

int TKvBancoAmazonia::CalcularTamMaximoNossoNumero(const QString& Carteira, const QString&, const QString&) {
  const QString convenio = Cedente().Convenio.trimmed();
  if (convenio.isEmpty())
    throw EKvBoletoRecusa(QStringLiteral("Banco da Amazonia requer que o número do convênio seja informado."));
  // Wallet 001 is tested first, so its 20 stands whatever the agreement. Otherwise the agreement's
  // characters are counted, not its digits: "1234" gives 16 and "1234567" gives 10.
  const int tamanho = Carteira.trimmed() == u"001" ? 20 : convenio.size() <= 4 ? 16 : 10;
  // While a return is read the own numbers of the file may be wider.
  return lendo_ ? qMax(tamanho, TamanhoMaximoNossoNum) : tamanho;
}

// Leading zeros do not count against the width: with 16 allowed, "000123" has three significant
// digits and becomes "0000000000000123". Too many significant digits are refused, not cut.
QString TKvBancoAmazonia::FormatarNossoNumero(const TKvTitulo& Titulo) {
  const int S = CalcularTamMaximoNossoNumero(Titulo.Carteira(), Titulo.NossoNumero(), QString());
  const QString nn = SoDigitos(Titulo.NossoNumero());
  const QString significativos = SemZerosEsquerda(nn);
  if (significativos.size() > S && significativos != u"0")
    throw EKvBoletoRecusa(QStringLiteral("Boleto %1: o nosso número %2 do %3 não cabe em %4 dígitos")
                              .arg(Nome, significativos, Titulo.Identificacao())
                              .arg(S));
  // Wallet 001 keeps the zeros typed in front, as its number is aligned to the left. The cut to S
  // digits drops nothing but zeros, because the test above has refused more than S significant
  // ones.
  if (carteira001(Titulo)) return PreencheDireita(nn.size() > S ? nn.right(S) : nn, S);
  return PreencheEsquerda(significativos == u"0" ? QString() : significativos, S);
}

QString TKvBancoAmazonia::CalcularModulo11(const QString& Texto) {
  static const int pesos[11] = {7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
  int soma = 0;
  for (int i = 0; i < 11 && i < Texto.size(); ++i) {
    const QChar c = Texto.at(i);
    // A blank or other non-digit adds nothing but still uses up its weight, so the fill decides
    // which weight a digit meets. For "12345678901" the sum is 7+16+27+8+15+24+35+48+63+0+9 = 252,
    // and the result is "10".
    if (c >= u'0' && c <= u'9') soma += (c.unicode() - u'0') * pesos[i];
  }
  return QString::number(soma % 11);
}

QString TKvBancoAmazonia::digitoNossoNumero(const QString& Digitos, bool Carteira001) const {
  const QString texto = Carteira001 ? PreencheDireita(Digitos, TamanhoMaximoNossoNum)
                                    : PreencheEsquerda(Digitos, TamanhoMaximoNossoNum);
  const int r = CalcularModulo11(texto).toInt();
  // Subtracting from 11 would give 11 for remainder 0 and 10 for remainder 1, neither a single
  // character, hence "0" and "X". Remainder 10, as for "1234567890100000", gives "1".
  return r == 0 ? QStringLiteral("0") : r == 1 ? QStringLiteral("X") : QString::number(11 - r);
}

QString TKvBancoAmazonia::CalcularDigitoVerificador(const TKvTitulo& Titulo) {
  return digitoNossoNumero(SoDigitos(Titulo.NossoNumero()), carteira001(Titulo));
}

QString TKvBancoAmazonia::NossoNumeroEmitido(const QString& NossoNumeroLido) {
  const QString lido = NossoNumeroLido.trimmed();
  // Counterpart of the test in GerarRegistroTransacao240 that leaves the digit out. If one changed
  // alone, returned numbers would lose a real digit or keep the check digit.
  const bool semDigito = Cedente().Carteira.trimmed() == u"001" || Cedente().Convenio.trimmed().size() == 7;
  // The last character stays out of the digit test because it may be "X". Text too short for a
  // number and a digit goes to the base class's rule.
  if (semDigito || lido.size() < 2 || !SoTemDigitos(lido.chopped(1))) return TKvBancoClass::NossoNumeroEmitido(NossoNumeroLido);
  // With a 4-character agreement, "12345678901000001" splits into the number 1234567890100000 and
  // the digit 1. Dropping leading zeros does not alter the digit, as digitoNossoNumero fills them
  // in again.
  const QString numero = SemZerosEsquerda(lido.chopped(1));
  // A digit that is not the number's own names none of the titles: the field stays
  // whole, zero-filled to its twenty positions, as no receivable keeps it, and never
  // names the title whose number is the number and the digit together.
  if (digitoNossoNumero(numero, false) != lido.right(1)) return PreencheEsquerda(lido, 20);
  return numero;
}

QString TKvBancoAmazonia::MontarCampoNossoNumero(const TKvTitulo& Titulo) {
  const QString nn = FormatarNossoNumero(Titulo);
  // The slip shows the digit with an agreement of exactly four characters, as in
  // "1234567890100000.1". With another length, or in wallet 001, it bears the bare number.
  if (Cedente().Convenio.trimmed().size() == 4 && !carteira001(Titulo)) return nn + u'.' + CalcularDigitoVerificador(Titulo);
  return nn;
}

QString TKvBancoAmazonia::MontarCampoCodigoCedente(const TKvTitulo&) {
  const TKvCedente& c = Cedente();
  qint64 conta = 0;
  // Reading the account as a number drops its leading zeros, and an unreadable one is shown as 0:
  // account 0004567 with digit 8 ends the text as "4567-8".
  if (!LeInteiro(c.Conta(), conta)) conta = 0;
  return c.Agencia() + u'-' + c.AgenciaDigito + QStringLiteral(" / ") + QString::number(conta) + u'-' + c.ContaDigito;
}

QString TKvBancoAmazonia::MontarCodigoBarras(const TKvTitulo& Titulo) {
  // The width of the own number is checked first, with its message.
  FormatarNossoNumero(Titulo);
  const TKvCedente& c = Cedente();
  TRegistroCnab r = Registro(43, QStringLiteral("código de barras"), &Titulo);
  r.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 4, QStringLiteral("9"))
      .L(5, 8, CalcularFatorVencimento(Titulo.Vencimento()))
      .Valor(9, 18, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"));
  // Both branches must fill the 25 positions from 19 to 43. Wallet 001 gives seven to the own
  // number and six to the due date, so 5 March 2025 goes in as "050325", and closes with eight
  // zeros.
  if (carteira001(Titulo)) {
    r.N(19, 21, c.Agencia(), QStringLiteral("a agência"))
        .N(22, 22, c.AgenciaDigito, QStringLiteral("o dígito da agência"))
        .N(23, 29, SoDigitos(Titulo.NossoNumero()), QStringLiteral("o nosso número"))
        .Data(30, 35, Titulo.Vencimento(), QStringLiteral("ddmmyy"))
        .Zeros(36, 43);
  } else {
    r.N(19, 21, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
        .N(22, 22, SoDigitos(c.AgenciaDigito), QStringLiteral("o dígito da agência"))
        .N(23, 26, SoDigitos(c.Convenio), QStringLiteral("o convênio"))
        .N(27, 42, SoDigitos(Titulo.NossoNumero()), QStringLiteral("o nosso número"))
        .L(43, 43, QStringLiteral("8"));
  }
  const QString corpo = r.Texto();
  // The check digit is worked out from the 43 positions and put in as the fifth character, which
  // makes 44. Whatever the record above holds from position 5 on ends up one place further.
  return corpo.left(4) + CalcularDigitoCodigoBarras(corpo) + corpo.mid(4);
}

// ---- Remittance ----

void TKvBancoAmazonia::GerarRegistroHeader400(int, QStringList&) {
  throw EKvBoletoRecusa(QStringLiteral("Remessa %1: CNAB 400 não implementado.").arg(Nome));
}
void TKvBancoAmazonia::GerarRegistroTransacao400(TKvTitulo&, QStringList&) {
  throw EKvBoletoRecusa(QStringLiteral("Remessa %1: CNAB 400 não implementado.").arg(Nome));
}
void TKvBancoAmazonia::GerarRegistroTrailler400(QStringList&) {
  throw EKvBoletoRecusa(QStringLiteral("Remessa %1: CNAB 400 não implementado.").arg(Nome));
}

QString TKvBancoAmazonia::GerarRegistroHeader240(int NumeroRemessa) {
  // Cleared so that the first title's segments start at 1 again; a header built in the middle of a
  // batch would restart their numbering.
  QtdRegsLote = 0;
  QtdTitulosLote = 0;
  ValorTotalTitulos = Currency();
  const TKvCedente& c = Cedente();
  const QString tipo = c.TipoInscricao == pFisica ? QStringLiteral("1") : QStringLiteral("2");
  const QString convenio = SoDigitos(c.Convenio);
  const QString digitoAgencia = c.AgenciaDigito.trimmed().isEmpty() ? QStringLiteral("0") : c.AgenciaDigito;
  const QString digitoConta = c.ContaDigito.trimmed().isEmpty() ? QStringLiteral("0") : c.ContaDigito;
  const TDateTime agora = Boleto().Agora();

  TRegistroCnab a = Registro(240, QStringLiteral("header de arquivo"));
  a.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 7, QStringLiteral("0000"))
      .L(8, 8, QStringLiteral("0"))
      .Brancos(9, 17)
      .L(18, 18, tipo)
      .N(19, 32, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do cedente"));
  // An agreement too long for its 20 positions is refused here, with the field named. The batch
  // header writes the same text without a test of its own and relies on this one.
  if (convenio.size() > 20) a.Recusa(33, 52, QStringLiteral("o convênio"), QStringLiteral("tem mais de 20 dígitos"));
  a.A(33, 52, convenio)
      .N(53, 57, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .Digito(58, digitoAgencia, QStringLiteral("o dígito da agência"))
      .N(59, 70, c.Conta(), QStringLiteral("a conta"))
      .Digito(71, digitoConta, QStringLiteral("o dígito da conta"))
      .Brancos(72, 72)
      .A(73, 102, SemAcentos(c.Nome))
      .A(103, 132, QStringLiteral("BANCO DA AMAZONIA"))
      .Brancos(133, 142)
      .L(143, 143, QStringLiteral("1"))
      .Data(144, 151, agora, QStringLiteral("ddmmyyyy"))
      .Data(152, 157, agora, QStringLiteral("hhnnss"))
      .N(158, 163, NumeroRemessa, QStringLiteral("o número da remessa"))
      .L(164, 166, QStringLiteral("090"))
      .L(167, 171, QStringLiteral("00000"))
      .Brancos(172, 191)
      .A(192, 211, Boleto().Homologacao ? QStringLiteral("REMESSA-TESTE") : QStringLiteral("REMESSA-PRODUCAO"))
      .Brancos(212, 240);

  // The taxpayer number takes 15 positions here against 14 in the file header, so the fields after
  // it sit one further on: the agreement at 34 instead of 33, the account at 60 instead of 59.
  TRegistroCnab l = Registro(240, QStringLiteral("header de lote"));
  l.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 7, QStringLiteral("0001"))
      .L(8, 8, QStringLiteral("1"))
      .L(9, 9, QStringLiteral("R"))
      .L(10, 11, QStringLiteral("01"))
      .Brancos(12, 13)
      .L(14, 16, QStringLiteral("047"))
      .Brancos(17, 17)
      .L(18, 18, tipo)
      .N(19, 33, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do cedente"))
      .A(34, 53, convenio)
      .N(54, 58, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .Digito(59, digitoAgencia, QStringLiteral("o dígito da agência"))
      .N(60, 71, c.Conta(), QStringLiteral("a conta"))
      .Digito(72, digitoConta, QStringLiteral("o dígito da conta"))
      .Brancos(73, 73)
      .A(74, 103, SemAcentos(c.Nome))
      .Brancos(104, 183)
      .N(184, 191, NumeroRemessa, QStringLiteral("o número da remessa"))
      .Data(192, 199, agora, QStringLiteral("ddmmyyyy"))
      .Zeros(200, 207)
      .Brancos(208, 240);
  // One string carries two records, and a title's string carries three, so the number of strings
  // in a remittance is not its number of records.
  return a.Texto() + QStringLiteral("\r\n") + l.Texto();
}

QString TKvBancoAmazonia::GerarRegistroTransacao240(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  const QString movimento = bb::Movimento240(Titulo.OcorrenciaOriginal.Tipo);
  // The first title takes 1, 2 and 3, the second 4, 5 and 6. The counter itself moves at the end,
  // so a title refused halfway leaves no gap.
  const int primeiro = QtdRegsLote + 1;
  auto inicio = [&](TRegistroCnab& r, int Registro, const QString& Segmento) {
    cnab::InicioSegmento240(r, Numero, Registro, Segmento, movimento);
  };
  const QString digitoAgencia = c.AgenciaDigito.trimmed().isEmpty() ? QStringLiteral("0") : c.AgenciaDigito;
  const QString digitoConta = c.ContaDigito.trimmed().isEmpty() ? QStringLiteral("0") : c.ContaDigito;

  qint64 w = 0;
  if (!LeInteiro(Titulo.Carteira().trimmed(), w)) w = 0;
  qint64 numero = 0;
  LeInteiro(SoDigitos(Titulo.NossoNumero()), numero);
  QString nossoNumero, digito;
  // In these wallets, when the beneficiary does not issue the slip and the title has no number
  // yet, a plain 0 goes out without a check digit, and the width check is skipped.
  if ((w == 11 || w == 31 || w == 51 || w == 12 || w == 15 || w == 17) && c.ResponEmissao != tbCliEmite && numero == 0) {
    nossoNumero = QStringLiteral("0");
  } else {
    const int S = CalcularTamMaximoNossoNumero(Titulo.Carteira(), Titulo.NossoNumero(), QString());
    // The number loses its leading zeros and the check digit follows it directly.
    // NossoNumeroEmitido counts on that order when the return gives the field back.
    nossoNumero = SemZerosEsquerda(FormatarNossoNumero(Titulo));
    if (S != 20 && c.Convenio.trimmed().size() != 7) digito = CalcularDigitoVerificador(Titulo);
  }

  const QString especie = especie240Amazonia(Titulo.EspecieDoc);
  if (especie.size() > 2) RecusaValor(Titulo, QStringLiteral("a espécie do documento"), especie);
  const bool juros = Titulo.ValorMoraJuros > 0;
  const bool desconto = Titulo.ValorDesconto > 0;
  const bool protesto = Titulo.DataProtesto() > 0 && Titulo.DataProtesto() > Titulo.Vencimento();
  const int diasProtesto = protesto ? DiasEntre(Titulo.Vencimento(), Titulo.DataProtesto()) : 0;
  const int tipoDocumento = c.TipoDocumento == 0 ? 1 : int(c.TipoDocumento);

  TRegistroCnab p = Registro(240, QStringLiteral("segmento P"), &Titulo);
  inicio(p, primeiro, QStringLiteral("P"));
  // Position 58 takes the first figure of the wallet: 31 gives "3", 001 gives "1". A title due on
  // 10 March with protest on 16 March has 6 days and code 1; on 15 March it has 5 and code 2.
  // Without interest or discount their dates are sent as zero, so a leftover date stays out of the
  // record.
  p.N(18, 22, c.Agencia(), QStringLiteral("a agência"))
      .Digito(23, digitoAgencia, QStringLiteral("o dígito da agência"))
      .N(24, 35, c.Conta(), QStringLiteral("a conta"))
      .Digito(36, digitoConta, QStringLiteral("o dígito da conta"))
      .Brancos(37, 37)
      .A(38, 57, nossoNumero + digito)
      .L(58, 58, QString::number(w).left(1))
      .L(59, 59, QStringLiteral("1"))
      .N(60, 60, tipoDocumento, QStringLiteral("o tipo de documento"))
      .L(61, 62, bb::EmissaoDistribuicao(c.ResponEmissao))
      .A(63, 77, Titulo.NumeroDocumento)
      .Data(78, 85, Titulo.Vencimento(), QStringLiteral("ddmmyyyy"))
      .Valor(86, 100, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .N(101, 105, c.Agencia(), QStringLiteral("a agência"))
      .Digito(106, digitoAgencia, QStringLiteral("o dígito da agência"))
      .A(107, 108, especie)
      .L(109, 109, Titulo.Aceite == atSim ? QStringLiteral("A") : QStringLiteral("N"))
      .Data(110, 117, Titulo.DataDocumento, QStringLiteral("ddmmyyyy"))
      .L(118, 118, juros ? QStringLiteral("1") : QStringLiteral("3"))
      .Data(119, 126, juros ? Titulo.DataMoraJuros : 0, QStringLiteral("ddmmyyyy"))
      .Valor(127, 141, juros ? Titulo.ValorMoraJuros : Currency(), QStringLiteral("os juros"))
      .L(142, 142, !desconto ? QStringLiteral("0") : Titulo.DataDesconto > 0 ? QStringLiteral("1") : QStringLiteral("3"))
      .Data(143, 150, desconto ? Titulo.DataDesconto : 0, QStringLiteral("ddmmyyyy"))
      .Valor(151, 165, desconto ? Titulo.ValorDesconto : Currency(), QStringLiteral("o desconto"))
      .Valor(166, 180, Titulo.ValorIOF, QStringLiteral("o IOF"))
      .Valor(181, 195, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .A(196, 220, Titulo.SeuNumero)
      .L(221, 221, !protesto ? QStringLiteral("3") : diasProtesto > 5 ? QStringLiteral("1") : QStringLiteral("2"))
      .N(222, 223, diasProtesto, QStringLiteral("os dias de protesto"))
      .L(224, 224, QStringLiteral("0"))
      .L(225, 227, QStringLiteral("000"))
      .L(228, 229, QStringLiteral("09"))
      .Zeros(230, 239)
      .Brancos(240, 240);

  // The payer's texts without accents and aligned to the right; the postal code by its
  // digits (a "90010-000" as typed would lose its last digit).
  const QString cep = SoDigitos(s.CEP);
  TRegistroCnab q = Registro(240, QStringLiteral("segmento Q"), &Titulo);
  inicio(q, primeiro + 1, QStringLiteral("Q"));
  if (cep.size() > 8) q.Recusa(129, 136, QStringLiteral("o CEP do pagador"), QStringLiteral("tem mais de 8 dígitos: %1").arg(cep));
  q.L(18, 18, s.Pessoa == pJuridica ? QStringLiteral("2") : QStringLiteral("1"))
      .N(19, 33, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .ADireita(34, 73, SemAcentos(s.NomeSacado))
      .ADireita(74, 113, SemAcentos(s.Logradouro + u' ' + s.Numero + u' ' + s.Complemento))
      .ADireita(114, 128, SemAcentos(s.Bairro))
      .ADireita(129, 136, cep)
      .ADireita(137, 151, SemAcentos(s.Cidade))
      .ADireita(152, 153, SemAcentos(s.UF))
      .L(154, 154, QStringLiteral("0"))
      .Zeros(155, 169)
      .Brancos(170, 209)
      .L(210, 212, QStringLiteral("000"))
      .Brancos(213, 240);

  // The fine's date is the interest date. A fine in reais has its own code, as the
  // banks' CNAB 240 has it (a percentage code would make 5.00 reais read as 5%).
  const bool multa = Titulo.PercentualMulta > 0;
  TRegistroCnab r = Registro(240, QStringLiteral("segmento R"), &Titulo);
  inicio(r, primeiro + 2, QStringLiteral("R"));
  // The fine is written as its share of 100.00 in cents, so 2% becomes 200. A fixed fine of 5.00
  // becomes 500 by the same sum, and the code at position 66 tells the two apart.
  r.L(18, 18, QStringLiteral("0"))
      .Zeros(19, 26)
      .Zeros(27, 41)
      .L(42, 42, QStringLiteral("0"))
      .Zeros(43, 50)
      .Zeros(51, 65)
      .L(66, 66, !multa ? QStringLiteral("0") : Titulo.MultaValorFixo ? QStringLiteral("1") : QStringLiteral("2"))
      .Data(67, 74, multa ? Titulo.DataMoraJuros : 0, QStringLiteral("ddmmyyyy"))
      .N(75, 89, multa ? CentavosDoPercentual(Currency(100), Titulo.PercentualMulta) : 0, QStringLiteral("a multa"))
      .Brancos(90, 199)
      .Zeros(200, 231)
      .Brancos(232, 240);
  const QString texto = p.Texto() + QStringLiteral("\r\n") + q.Texto() + QStringLiteral("\r\n") + r.Texto();
  QtdRegsLote += 3;
  return texto;
}

QString TKvBancoAmazonia::GerarRegistroTrailler240(const QStringList& Remessa) {
  // Cleared before the call, so the shared trailer builder cannot take its count from here; it
  // gets the list of records instead.
  QtdRegsLote = 0;
  return bb::Trailer240(*this, Remessa, TamanhoMaximoNossoNum == 20 ? QStringLiteral("000003") : QString());
}

QString TKvBancoAmazonia::CalcularNomeArquivoRemessa() {
  TKvBoleto& b = Boleto();
  // A name set beforehand wins and is used as it stands, with no check of its characters and no
  // search for an existing file.
  if (!b.NomeArqRemessa.isEmpty()) return CaminhoSistema(b.DirArqRemessa + u'/' + b.NomeArqRemessa);
  // The beneficiary's code goes into the name: letters and digits only, so that it
  // can name no other folder.
  const QString codigo = Cedente().CodigoCedente.trimmed();
  // An empty code passes and is filled up to ten positions. The ASCII limit is needed beside
  // isLetterOrNumber, which also accepts accented letters.
  bool valido = codigo.size() <= 10;
  for (QChar ch : codigo) valido = valido && ch.isLetterOrNumber() && ch.unicode() < 0x80;
  if (!valido)
    throw EKvBoletoRecusa(QStringLiteral("Remessa %1: o código do cedente \"%2\" não serve para o nome do arquivo "
                                         "(até 10 letras ou dígitos)")
                              .arg(Nome, codigo));
  const QString base = QStringLiteral("VAN_AMZ") + FormataData(b.Agora(), QStringLiteral("yyyymmdd")) +
                       PreencheEsquerda(codigo, 10) +
                       (b.LayoutRemessa == c400 ? QStringLiteral("_CNAB400REM") : QStringLiteral("_CNAB240REM"));
  // The first free suffix is taken but no file is created here, so two calls before the first file
  // is saved get the same name.
  for (int n = 1; n <= 999; ++n) {
    const QString nome = CaminhoSistema(b.DirArqRemessa + u'/' + base + u'.' + InteiroComZeros(n, 3));
    if (!QFileInfo::exists(nome)) return nome;
  }
  throw EKvBoletoRecusa(QStringLiteral("Os 999 arquivos de remessa do dia (%1.001 a %1.999) já existem na pasta %2")
                            .arg(base, b.DirArqRemessa));
}

// ---- Returns ----

void TKvBancoAmazonia::LerRetorno400(const QStringList& Linhas) {
  // While the flag is set, CalcularTamMaximoNossoNumero allows at least 16 digits, even where the
  // agreement gives 10. The guard below clears it on an exception too; left on, it would loosen
  // the width check of later slips.
  lendo_ = true;
  RestauraAoSair fim([this] { lendo_ = false; });
  bb::LerRetorno400(*this, Linhas, Cedente().Convenio.trimmed().size() >= 7, bb::Variante::Amazonia);
}

void TKvBancoAmazonia::LerRetorno240(const QStringList& Linhas) {
  lendo_ = true;
  RestauraAoSair fim([this] { lendo_ = false; });
  bb::LerRetorno240(*this, Linhas, bb::Variante::Amazonia);
}

}  // namespace kvboleto
