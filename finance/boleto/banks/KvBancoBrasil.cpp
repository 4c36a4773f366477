/*
 * Writes CNAB 400 and CNAB 240 remittances, reads both kinds of return, and builds own numbers and
 * barcodes for bank 001. Nearly everything turns on the length of the agreement that Convenio()
 * checks: with the wallet and the own number it picks a layout, and FormatarNossoNumero produces
 * the number that the check digit, the barcode and the detail records share. Remittance records
 * must be generated in file order, because CNAB 400 lines are numbered from the list written so
 * far and CNAB 240 segments from a lot counter that the header resets. During a return lendo_ is
 * set, which lets own numbers exceed the computed width.
 */
#include "finance/boleto/banks/KvBancoBrasil.h"

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "finance/boleto/banks/KvCnabBancos.h"
#include "platform/KvSysUtils.h"

namespace kvboleto {

namespace {

const QString kRequerConvenioBB = QStringLiteral("Banco do Brasil requer que o Convênio do Cedente seja informado.");
const QString kRequerCarteiraBB =
    QStringLiteral("Banco do Brasil requer que a carteira seja informada antes do Nosso Número.");

// The instruction code of a CNAB 400 detail.
QString instrucao400BB(TKvTipoOcorrencia Tipo) {
  // The result steers more than the command field of the detail: "01" and "39" also bring in the
  // payment limit, and "01" adds the fine record.
  switch (Tipo) {
    case toRemessaBaixar: return QStringLiteral("02");
    case toRemessaConcederAbatimento: return QStringLiteral("04");
    case toRemessaCancelarAbatimento: return QStringLiteral("05");
    case toRemessaCancelarDesconto: return QStringLiteral("32");
    case toRemessaAlterarVencimento: return QStringLiteral("06");
    case toRemessaProtestar: return QStringLiteral("09");
    case toRemessaCancelarInstrucaoProtestoBaixa:
    case toRemessaCancelarInstrucaoProtesto: return QStringLiteral("10");
    case toRemessaDispensarJuros: return QStringLiteral("11");
    case toRemessaAlterarNomeEnderecoSacado: return QStringLiteral("12");
    case toRemessaAlterarNumeroControle: return QStringLiteral("08");
    case toRemessaOutrasOcorrencias: return QStringLiteral("31");
    case toRemessaAlterarControleParticipante: return QStringLiteral("07");
    case toRemessaAlterarModalidade: return QStringLiteral("40");
    case toRemessaDispensarCobrancaDeMulta: return QStringLiteral("36");
    case toRemessaAlterarPrazoLimiteDeRecebimento: return QStringLiteral("39");
    case toRemessaDispensarPrazoLimiteDeRecebimento: return QStringLiteral("38");
    // Registration and every occurrence without a case of its own end up here, so an unlisted
    // occurrence is sent as an entry, fine record included.
    default: return QStringLiteral("01");
  }
}

// The document kind of a CNAB 400 detail; a kind the table does not list is "00".
QString especie400BB(const QString& Especie) {
  static const struct {
    const char* especie;
    const char* codigo;
  } tabela[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"LC", "08"}, {"DS", "12"}, {"ND", "13"}};
  // Only the surrounding blanks are dropped; the comparison is case-sensitive, so "dm" is not
  // found and gives "00".
  const QString e = Especie.trimmed();
  for (const auto& p : tabela)
    if (e == QLatin1String(p.especie)) return QString::fromLatin1(p.codigo);
  return QStringLiteral("00");
}

// The document kind of a CNAB 240 segment P.
const char* const kEspecies240BB[] = {"CH", "DM", "DMI", "DS", "DSI", "DR", "LC", "NCC", "NCE", "NCI", "NCR",
                                      "NP", "NPR", "TM", "TS", "NS", "RC", "FAT", "ND", "AP", "ME", "PC"};

// The wallet as a number, 0 when it is not one.
qint64 carteiraNumeroBB(const TKvTitulo& Titulo) {
  qint64 w = 0;
  // The parsed value counts only when the parse succeeds. Segment P therefore treats a wallet that
  // is not a number as 0, which matches none of its wallet tests, whereas the CNAB 400 detail
  // refuses such a wallet.
  return LeInteiro(Titulo.Carteira().trimmed(), w) ? w : 0;
}

// A count of days after the due date, refused when it does not fit its field (a
// protest of 120 days in two positions would read as 12).
int diasQueCabemBB(const TKvTitulo& Titulo, int n, int Largura, const QString& Campo, const QString& Banco) {
  // The limit is ten to the power of the width: two positions give 100, so 99 days pass and 100
  // are refused. Only the upper side is checked here; the callers make sure that there is a later
  // date before they ask.
  int limite = 1;
  for (int i = 0; i < Largura; ++i) limite *= 10;
  if (n >= limite)
    throw EKvBoletoRecusa(QStringLiteral("Remessa %1: %2 de %3 dias do %4 não cabem em %5 posições")
                              .arg(Banco, Campo)
                              .arg(n)
                              .arg(Titulo.Identificacao())
                              .arg(Largura));
  return n;
}

// A branch or account digit of the 240 records: "0" when empty, refused when longer
// than one character.
QString digito240BB(const QString& Digito) { return Digito.trimmed().isEmpty() ? QStringLiteral("0") : Digito; }

// A fine in hundredths (of a percent or of a real), half to even.
qint64 centesimosMultaBB(double Multa) { return CentavosDoPercentual(Currency(100), Multa); }

}  // namespace

namespace bb {

// These codes are not interchangeable with those of the CNAB 400 detail: waiving interest is "31"
// here and "11" there, cancelling a discount "08" here and "32" there. An occurrence without a
// case becomes "01", and segment P then also writes the payment limit for it.
QString Movimento240(TKvTipoOcorrencia Tipo) {
  switch (Tipo) {
    case toRemessaBaixar: return QStringLiteral("02");
    case toRemessaConcederAbatimento: return QStringLiteral("04");
    case toRemessaCancelarAbatimento: return QStringLiteral("05");
    case toRemessaConcederDesconto: return QStringLiteral("07");
    case toRemessaCancelarDesconto: return QStringLiteral("08");
    case toRemessaAlterarVencimento: return QStringLiteral("06");
    case toRemessaProtestar: return QStringLiteral("09");
    case toRemessaCancelarInstrucaoProtesto: return QStringLiteral("10");
    case toRemessaDispensarJuros: return QStringLiteral("31");
    case toRemessaAlterarNomeEnderecoSacado: return QStringLiteral("12");
    default: return QStringLiteral("01");
  }
}

// The two characters fill positions 61 and 62 of segment P together. Whatever is not one of the
// three cases where the bank takes part, the client's own issue among them, gives "22".
QString EmissaoDistribuicao(TKvResponEmissao Respon) {
  switch (Respon) {
    case tbBancoEmite: return QStringLiteral("11");
    case tbBancoReemite: return QStringLiteral("41");
    case tbBancoNaoReemite: return QStringLiteral("52");
    default: return QStringLiteral("22");
  }
}

// Takes the later of the two dates and counts its days from the due date; a due date of 10 March
// with a limit of 9 April gives 30. When neither date lies after the due date, unset ones
// included, the answer is -1, so callers must test for a value of at least 0 before writing it.
int DiasLimite(const TKvTitulo& Titulo) {
  const TDateTime limite = qMax(Titulo.DataLimitePagto, Titulo.DataBaixa);
  return limite > Titulo.Vencimento() ? DiasEntre(Titulo.Vencimento(), limite) : -1;
}

// Builds both trailers and returns them as one text with a line break between. The counts come
// from the entries of the list, so each record has to be an entry of its own by then, although the
// header and the segments are generated as joined texts. One title gives 2 headers and 3 segments,
// 5 entries: the lot trailer says 5 (without the file header, with itself) and the file trailer 7.
QString Trailer240(TKvBancoClass& Banco, const QStringList& Remessa, const QString& UsoBanco) {
  // The records written so far are the two headers and the segments: the lot holds
  // them but the file header, and its trailer; the file adds its header and trailer.
  const int registros = int(Remessa.size());
  TRegistroCnab l(240, Banco.Nome, QStringLiteral("trailer de lote"));
  l.N(1, 3, Banco.Numero, QStringLiteral("o número do banco"))
      .L(4, 7, QStringLiteral("0001"))
      .L(8, 8, QStringLiteral("5"))
      .Brancos(9, 17)
      .N(18, 23, registros, QStringLiteral("a quantidade de registros do lote"))
      .Zeros(24, 115)
      .Brancos(116, 240);
  TRegistroCnab a(240, Banco.Nome, QStringLiteral("trailer de arquivo"));
  a.N(1, 3, Banco.Numero, QStringLiteral("o número do banco"))
      .L(4, 7, QStringLiteral("9999"))
      .L(8, 8, QStringLiteral("9"))
      .Brancos(9, 17)
      .L(18, 23, QStringLiteral("000001"))
      .N(24, 29, registros + 2, QStringLiteral("a quantidade de registros do arquivo"))
      .A(30, 35, UsoBanco)
      .Brancos(36, 240);
  return l.Texto() + QStringLiteral("\r\n") + a.Texto();
}

}  // namespace bb

TKvBancoBrasil::TKvBancoBrasil(TKvBanco* AOwner, bool Api)
    : TKvBancoTabelasBB(AOwner, bb::Variante::Brasil), api_(Api) {
  Numero = 1;
  Digito = 9;
  Nome = QStringLiteral("Banco do Brasil");
  // No fixed width: CalcularTamMaximoNossoNumero works it out for each title. It also takes the
  // larger of its result and this value while a return is read, so 0 widens nothing until
  // something raises it.
  TamanhoMaximoNossoNum = 0;
  TamanhoAgencia = 4;
  TamanhoCarteira = 2;
  TamanhoConta = 12;
  CodigosMoraAceitos = QStringLiteral("123");
}

bool TKvBancoBrasil::EscreveRemessa(TKvLayoutRemessa) const { return true; }

// With api_ set the base's check is skipped, here and for the account digit below;
// MontarCampoCodigoCedente likewise leaves both digits out in that mode.
void TKvBancoBrasil::ValidarAgenciaDigito() {
  if (!api_) TKvBancoClass::ValidarAgenciaDigito();
}

void TKvBancoBrasil::ValidarContaDigito() {
  if (!api_) TKvBancoClass::ValidarContaDigito();
}

// The single gate for the agreement: whoever calls it gets one to seven digits without surrounding
// blanks, or an exception. Zeros in front are kept on purpose, since the length selects the
// layout: "012345" is a six-digit agreement, and turning it into a number would make it a
// five-digit one.
QString TKvBancoBrasil::Convenio() const {
  const QString c = Cedente().Convenio.trimmed();
  if (c.isEmpty()) throw EKvBoletoRecusa(kRequerConvenioBB);
  if (!SoTemDigitos(c))
    throw EKvBoletoRecusa(QStringLiteral("Banco do Brasil: o convênio do cedente \"%1\" não é um número").arg(c));
  // Past seven digits the own number has no layout and the barcode falls short.
  if (c.size() > 7)
    throw EKvBoletoRecusa(
        QStringLiteral("Banco do Brasil: o convênio do cedente %1 tem mais de 7 dígitos; o banco usa convênios de até 7")
            .arg(c));
  return c;
}

// Gives the width of the own number from the agreement's length, the wallet and the digits the
// number already has. Wallets are compared as text after trimming, so "017" is not "17". An empty
// wallet is refused, because the width cannot be chosen without it.
int TKvBancoBrasil::CalcularTamMaximoNossoNumero(const QString& Carteira, const QString& NossoNumero,
                                                 const QString&) {
  const int L = int(Convenio().size());
  const QString w = Carteira.trimmed();
  if (w.isEmpty()) throw EKvBoletoRecusa(kRequerCarteiraBB);
  // The own number's significant digits: zeros in front (of a number already stored
  // at its width) do not make it longer.
  const int n = int(SemZerosEsquerda(SoDigitos(NossoNumero)).size());
  // The 17-digit case has to be tested first, since the same agreements and wallets also match a
  // shorter width further down. With a six-digit agreement and wallet 18, own number 123 gets
  // width 5, while one of 12 significant digits gets 17. With seven digits and wallet 17 the
  // widths are 10 and 17.
  int tamanho;
  if (n > 10 && ((L == 6 && (w == u"16" || w == u"18")) || (L == 7 && (w == u"17" || w == u"18"))))
    tamanho = 17;
  else if (L <= 4)
    tamanho = 7;
  else if (L == 5 || (L == 6 && (w == u"12" || w == u"15" || w == u"17" || w == u"18")))
    tamanho = 5;
  else if (L == 6)
    tamanho = 11;
  else
    tamanho = 10;
  // While a return is read the own numbers of the file may be wider.
  return lendo_ ? qMax(tamanho, TamanhoMaximoNossoNum) : tamanho;
}

// Puts the agreement in front of the zero-filled sequence, so that own number 56 of agreement 1234
// becomes 12340000056, and 89 of agreement 1234567 becomes 12345670000000089. Zeros in front of
// the stored number are dropped first, so a number already filled to its width gives the same
// result as the bare one. NossoNumeroEmitido undoes the shorter forms when a return is read.
QString TKvBancoBrasil::FormatarNossoNumero(const TKvTitulo& Titulo) {
  const int S = CalcularTamMaximoNossoNumero(Titulo.Carteira(), Titulo.NossoNumero(), QString());
  const QString conv = Convenio();
  const int L = int(conv.size());
  const QString w = Titulo.Carteira().trimmed();
  const QString nn = SemZerosEsquerda(SoDigitos(Titulo.NossoNumero()));
  // The sequence zero-filled to its width; more significant digits are refused.
  auto sequencia = [&](int Largura) {
    if (nn.size() > Largura && nn != u"0")
      throw EKvBoletoRecusa(QStringLiteral("Boleto %1: o nosso número %2 do %3 não cabe nos %4 dígitos do convênio de %5 dígitos")
                                .arg(Nome, nn, Titulo.Identificacao())
                                .arg(Largura)
                                .arg(L));
    // An own number of zero is filled from an empty text, so it yields a sequence of nothing but
    // zeros.
    return PreencheEsquerda(nn == u"0" ? QString() : nn, Largura);
  };
  QString r;
  // Here the 17 digits are the whole own number and the agreement is not put in front; the barcode
  // carries the agreement separately for this case. This must come before the general branch for
  // agreements of up to six digits, which would allow only five digits.
  if ((w == u"16" || w == u"18") && L == 6 && S == 17) {
    r = sequencia(17);
  } else if (L <= 4) {
    r = PreencheEsquerda(conv, 4) + sequencia(7);
  } else if (L <= 6) {
    // The sequence has five digits for every other agreement of five or six digits, even where the
    // width function answers 11: that is the total, six of agreement and five of sequence.
    // Agreement 12345 is filled to 012345, so number 78 gives 01234500078.
    r = PreencheEsquerda(conv, 6) + sequencia(5);
  } else if (nn.size() > 10) {
    // A 17-digit own number of a 7-digit agreement is the agreement and the sequence.
    const QString completo = sequencia(17);
    // Filling to 17 first gives back the zeros that were stripped: for agreement 0123456 the
    // stored number has lost its first zero, and only the refilled one starts with the agreement.
    // This branch looks at the digits alone, not at the wallet, so a full number is accepted for
    // wallets outside 17 and 18 too.
    if (!completo.startsWith(conv))
      throw EKvBoletoRecusa(QStringLiteral("Boleto %1: o nosso número %2 do %3 não começa pelo convênio %4")
                                .arg(Nome, nn, Titulo.Identificacao(), conv));
    r = completo;
  } else {
    r = conv + sequencia(10);
  }
  // MontarCodigoBarras cuts off exactly these three zeros again; a change of the prefix has to be
  // made in both places.
  return api_ ? QStringLiteral("000") + r : r;
}

// The digit is the remainder itself, not its complement, and a remainder of 10 is written "X". It
// is taken over the formatted number, agreement included, so anything that changes
// FormatarNossoNumero changes the digit as well. The calculator keeps its settings between uses,
// which is why it is cleared before the weights 9 to 2 are set.
QString TKvBancoBrasil::CalcularDigitoVerificador(const TKvTitulo& Titulo) {
  const QString nn = FormatarNossoNumero(Titulo);
  KvCalcDigito.Limpar();
  KvCalcDigito.PesoInicial = 9;
  KvCalcDigito.PesoFinal = 2;
  KvCalcDigito.Documento = nn;
  KvCalcDigito.Calcular();
  const int resto = KvCalcDigito.RestoDigito();
  return resto == 10 ? QStringLiteral("X") : QString::number(resto);
}

// Tells whether the own number goes without a check digit: with a seven-digit agreement, or with a
// six-digit one whose own number fills 17 digits. The printed field and segment P both ask here,
// so the two agree.
bool TKvBancoBrasil::semDigito(const TKvTitulo& Titulo) {
  const int L = int(Convenio().size());
  return L == 7 ||
         (L == 6 && CalcularTamMaximoNossoNumero(Titulo.Carteira(), SoDigitos(Titulo.NossoNumero()), QString()) == 17);
}

QString TKvBancoBrasil::MontarCampoNossoNumero(const TKvTitulo& Titulo) {
  const QString nn = FormatarNossoNumero(Titulo);
  return semDigito(Titulo) ? nn : nn + u'-' + CalcularDigitoVerificador(Titulo);
}

QString TKvBancoBrasil::MontarCampoCodigoCedente(const TKvTitulo&) {
  const TKvCedente& c = Cedente();
  qint64 conta = 0;
  // Going through a number drops the zeros in front of the account, so 00012345 is shown as 12345;
  // an account that is not a number is shown as 0.
  if (!LeInteiro(c.Conta(), conta)) conta = 0;
  if (api_) return c.Agencia() + u'/' + QString::number(conta);
  return ComDigitoSeHouver(c.Agencia(), c.AgenciaDigito) + u'/' + ComDigitoSeHouver(QString::number(conta), c.ContaDigito);
}

QString TKvBancoBrasil::MontarCampoCarteira(const TKvTitulo& Titulo) {
  // With a modality the wallet is shown as 17/019, without one as plain 17.
  const QString m = Cedente().Modalidade;
  return m.isEmpty() ? Titulo.Carteira() : Titulo.Carteira() + u'/' + m;
}

// Fills 43 positions, works out the barcode's own check digit over them and then inserts it as the
// fifth, which gives the usual 44. The last 25 positions, 19 to 43, have three layouts, chosen by
// the agreement's length and the width of the own number; each of them has to add up to 25.
QString TKvBancoBrasil::MontarCodigoBarras(const TKvTitulo& Titulo) {
  const int S = CalcularTamMaximoNossoNumero(Titulo.Carteira(), Titulo.NossoNumero(), QString());
  const QString conv = Convenio();
  const int L = int(conv.size());
  const QString w = Titulo.Carteira().trimmed();
  QString nn = FormatarNossoNumero(Titulo);
  // Takes off the three zeros that FormatarNossoNumero adds in this mode, since the fields below
  // are sized for 11 or 17 digits.
  if (api_) nn = nn.mid(3);
  const TKvCedente& c = Cedente();
  TRegistroCnab r = Registro(43, QStringLiteral("código de barras"), &Titulo);
  r.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 4, QStringLiteral("9"))
      .L(5, 8, CalcularFatorVencimento(Titulo.Vencimento()))
      .Valor(9, 18, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"));
  // The own number holds no agreement in this case, so the agreement is written before it: 6 + 17
  // digits and the fixed "21" make 25. The condition has to stay the same as that of the first
  // branch of FormatarNossoNumero.
  if ((w == u"16" || w == u"18") && L == 6 && S == 17) {
    r.N(19, 24, conv, QStringLiteral("o convênio")).N(25, 41, nn, QStringLiteral("o nosso número")).L(42, 43, QStringLiteral("21"));
  } else if (L == 7) {
    // The 17 digits already begin with the seven-digit agreement, so zeros fill the front: 6 + 17
    // + 2 = 25.
    r.Zeros(19, 24).N(25, 41, nn, QStringLiteral("o nosso número")).N(42, 43, w, QStringLiteral("a carteira"));
  } else {
    // Agreements of up to six digits have an own number of 11 digits here, followed by branch,
    // account and wallet: 11 + 4 + 8 + 2 = 25.
    r.N(19, 29, nn, QStringLiteral("o nosso número"))
        .N(30, 33, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
        .N(34, 41, SoDigitos(c.Conta()), QStringLiteral("a conta"))
        .N(42, 43, w, QStringLiteral("a carteira"));
  }
  const QString corpo = r.Texto();
  // The digit can only be computed once all the other positions are known. The first four
  // characters are "0019", the digit follows, and the due date factor starts at position 6.
  return corpo.left(4) + CalcularDigitoCodigoBarras(corpo) + corpo.mid(4);
}

// ---- Codes ----

TKvTipoOcorrencia TKvBancoBrasil::CodOcorrenciaToTipoRemessa(int Codigo) { return bb::CodOcorrenciaToTipoRemessa(Codigo); }

// ---- CNAB 400 ----

void TKvBancoBrasil::GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  const QString conv = Convenio();
  // Convenio() lets no more than seven digits through, so this means exactly seven. Such an
  // agreement does not fit the six positions 41 to 46 and goes to 130 to 136 instead.
  const bool convenio7 = conv.size() >= 7;
  TRegistroCnab r = Registro(400, QStringLiteral("header"));
  r.L(1, 11, QStringLiteral("01REMESSA01"))
      .A(12, 26, QStringLiteral("COBRANCA"))
      .N(27, 30, c.Agencia(), QStringLiteral("a agência"))
      .Digito(31, c.AgenciaDigito, QStringLiteral("o dígito da agência"))
      .N(32, 39, c.Conta(), QStringLiteral("a conta"))
      .Digito(40, c.ContaDigito, QStringLiteral("o dígito da conta"))
      .N(41, 46, convenio7 ? QString() : conv, QStringLiteral("o convênio"))
      .A(47, 76, c.Nome)
      .N(77, 79, Numero, QStringLiteral("o número do banco"))
      .A(80, 94, QStringLiteral("BANCO DO BRASIL"))
      .Data(95, 100, Boleto().Agora(), QStringLiteral("ddmmyy"))
      .N(101, 107, NumeroRemessa, QStringLiteral("o número da remessa"));
  if (convenio7)
    r.Brancos(108, 129).N(130, 136, conv, QStringLiteral("o convênio")).Brancos(137, 394);
  else
    r.Brancos(108, 394);
  // The number is fixed, so the header has to be the first entry of the list; details take the
  // list's size plus one and so start at 2.
  r.L(395, 400, QStringLiteral("000001"));
  Remessa.append(MaiusculasAZ(r.Texto()));
}

// Appends the detail of one title and, for an entry, a second record with the fine. A seven-digit
// agreement selects record type 7, whose own number has 17 positions and no digit; shorter ones
// select type 1 with 11 positions and a digit. Values are worked out first in local variables, so
// the title's own instructions stay as they were.
void TKvBancoBrasil::GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  const TKvSacadoAvalista& av = s.SacadoAvalista;
  const QString conv = Convenio();
  const bool variante7 = conv.size() > 6;
  const QString carteira = Titulo.Carteira().trimmed();
  qint64 w = 0;
  if (!LeInteiro(carteira, w)) RecusaValor(Titulo, QStringLiteral("a carteira"), carteira);

  // Wallets whose own number the bank gives: twenty zeros and no digit.
  QString nn, dv;
  // For wallets 11, 31 and 51 the stored own number is ignored here whoever issues the slip; 12,
  // 15 and 17 keep it only when the client issues. Segment P uses a different condition, so the
  // two should not be merged unthinkingly.
  if (w == 11 || w == 31 || w == 51 || ((w == 12 || w == 15 || w == 17) && c.ResponEmissao != tbCliEmite)) {
    nn = QString(20, QLatin1Char('0'));
    dv = QStringLiteral(" ");
  } else {
    nn = FormatarNossoNumero(Titulo);
    dv = CalcularDigitoVerificador(Titulo);
  }
  // Five characters in each case, as the field at 102 to 106 is that wide; any other wallet or
  // kind leaves it blank.
  QString tipoCobranca = QStringLiteral("     ");
  if (w == 11 || w == 17) {
    switch (c.CaracTitulo) {
      case tcVinculada: tipoCobranca = QStringLiteral("02VIN"); break;
      case tcDescontada: tipoCobranca = QStringLiteral("04DSC"); break;
      case tcVendor: tipoCobranca = QStringLiteral("08VDR"); break;
      default: break;
    }
  }
  const QString instrucao = instrucao400BB(Titulo.OcorrenciaOriginal.Tipo);

  // The instructions and the protest days, worked out for this record only.
  auto dois = [](const QString& i) { return i.isEmpty() ? QStringLiteral("00") : PreencheEsquerda(i, 2); };
  const QString i1 = Titulo.Instrucao1.trimmed(), i2 = Titulo.Instrucao2.trimmed();
  QString instrucao1 = i1, instrucao2 = i2;
  QString diasProtesto = QStringLiteral("  ");
  // An instruction 88 in either place switches the derivation off: both instructions stay as given
  // and the days come from the title's own count.
  if (i1 != u"88" && i2 != u"88") {
    if (Titulo.DataProtesto() > 0 && Titulo.DataProtesto() > Titulo.Vencimento()) {
      // Protest needs a date after the due date; 100 days or more are refused even if the
      // instruction given by the user is kept in the end.
      const int d = diasQueCabemBB(Titulo, DiasEntre(Titulo.Vencimento(), Titulo.DataProtesto()), 2,
                                   QStringLiteral("o protesto"), Nome);
      // Three to five days have a code of their own and need no day count: 4 days give "04" and a
      // blank count. Any other number uses "06" with the count beside it, so 10 days give "06" and
      // "10".
      const QString codigo = d >= 3 && d <= 5 ? InteiroComZeros(d, 2) : QStringLiteral("06");
      // A different instruction already given by the user is not overwritten. Comparing the
      // two-digit form makes "6" and "06" count as the same.
      if (i1.isEmpty() || dois(i1) == codigo) instrucao1 = codigo;
      if (codigo == u"06") diasProtesto = InteiroComZeros(d, 2);
    } else {
      // Without a later protest date the first instruction is replaced by "07", even when the
      // title had one of its own; the second is left alone.
      instrucao1 = QStringLiteral("07");
    }
  } else {
    diasProtesto = QString::number(Titulo.DiasDeProtesto);
  }
  const int limite = bb::DiasLimite(Titulo);
  QString diasLimite = QStringLiteral("   ");
  // The limit goes only with an entry or with the command that changes it; for other commands the
  // three positions stay blank even if the title has a limit date.
  if ((instrucao == u"01" || instrucao == u"39") && limite >= 0)
    diasLimite = InteiroComZeros(diasQueCabemBB(Titulo, limite, 3, QStringLiteral("o prazo limite"), Nome), 3);
  QString dataDesconto = QStringLiteral("000000");
  // A discount dated 1 January 2000 or earlier counts as having no date, which covers an unset
  // one, and gets the marker of sevens instead of a date.
  if (Titulo.ValorDesconto > 0)
    dataDesconto = Titulo.DataDesconto <= EncodeDate(2000, 1, 1) ? QStringLiteral("777777")
                                                                 : FormataData(Titulo.DataDesconto, QStringLiteral("ddmmyy"));
  // The command that changes the limit reuses the discount date's six positions for the days: 30
  // days are written 030000. It has to run after the instructions and the discount date have been
  // worked out, because it replaces them.
  if (instrucao == u"39") {
    instrucao1 = instrucao2 = QStringLiteral("00");
    dataDesconto = diasLimite + QStringLiteral("000");
  }

  // The guarantor counts as present only when the tax number holds at least one digit; a name
  // alone does not set the "A" mark.
  const bool comAvalista = !SoDigitos(av.CNPJCPF).isEmpty();
  QString observacao;
  // The title's first message has priority over the guarantor's data, as both want positions 352
  // to 391. The guarantor's text is built for those 40 characters: 21 + 5 + 14 with a CNPJ, 25 + 4
  // + 11 with a CPF.
  if (!Titulo.Mensagem.isEmpty())
    observacao = Titulo.Mensagem.first();
  else if (comAvalista)
    observacao = av.Pessoa == pJuridica
                     ? PreencheDireita(av.NomeAvalista, 21) + QStringLiteral(" CNPJ") + PreencheEsquerda(SoDigitos(av.CNPJCPF), 14)
                     : PreencheDireita(av.NomeAvalista, 25) + QStringLiteral(" CPF") + PreencheEsquerda(SoDigitos(av.CNPJCPF), 11);
  const QString cep = SoDigitos(s.CEP);
  const QString tipoPagador = s.Pessoa == pFisica ? QStringLiteral("01") : s.Pessoa == pJuridica ? QStringLiteral("02")
                                                                                                   : QStringLiteral("00");

  TRegistroCnab r = Registro(400, QStringLiteral("detalhe"), &Titulo);
  r.L(1, 1, variante7 ? QStringLiteral("7") : QStringLiteral("1"))
      .N(2, 3, c.TipoInscricao == pFisica ? QStringLiteral("01") : QStringLiteral("02"), QStringLiteral("o tipo de inscrição"))
      .N(4, 17, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do cedente"))
      .N(18, 21, c.Agencia(), QStringLiteral("a agência"))
      .Digito(22, c.AgenciaDigito, QStringLiteral("o dígito da agência"))
      .N(23, 30, c.Conta(), QStringLiteral("a conta"))
      .Digito(31, c.ContaDigito, QStringLiteral("o dígito da conta"));
  // The two layouts differ only from position 32 to 101. Each branch must fill that stretch
  // completely, since the fields from 102 on are common to both.
  if (variante7) {
    r.ADireita(32, 38, conv)
        .A(39, 63, Titulo.SeuNumero)
        .N(64, 80, nn, QStringLiteral("o nosso número"))
        .L(81, 84, QStringLiteral("0000"))
        .Brancos(85, 87)
        .A(88, 88, comAvalista ? QStringLiteral("A") : QString())
        .Brancos(89, 91)
        .N(92, 94, c.Modalidade, QStringLiteral("a variação da carteira"))
        .Zeros(95, 101);
  } else {
    r.ADireita(32, 37, conv)
        .A(38, 62, Titulo.SeuNumero)
        .N(63, 73, nn, QStringLiteral("o nosso número"))
        .Digito(74, dv, QStringLiteral("o dígito do nosso número"))
        .L(75, 78, QStringLiteral("0000"))
        .Brancos(79, 81)
        .A(82, 82, comAvalista ? QStringLiteral("A") : QString())
        .Brancos(83, 85)
        .N(86, 88, c.Modalidade, QStringLiteral("a variação da carteira"))
        .Zeros(89, 101);
  }
  r.A(102, 106, tipoCobranca)
      .N(107, 108, carteira, QStringLiteral("a carteira"))
      .N(109, 110, instrucao, QStringLiteral("o comando"))
      .A(111, 120, Titulo.NumeroDocumento)
      .Data(121, 126, Titulo.Vencimento(), QStringLiteral("ddmmyy"))
      .Valor(127, 139, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(140, 142, QStringLiteral("001"))
      .L(143, 146, QStringLiteral("0000"))
      .Brancos(147, 147)
      .L(148, 149, especie400BB(Titulo.EspecieDoc))
      .L(150, 150, Titulo.Aceite == atSim ? QStringLiteral("A") : QStringLiteral("N"))
      .Data(151, 156, Titulo.DataDocumento, QStringLiteral("ddmmyy"))
      .N(157, 158, instrucao1, QStringLiteral("a instrução 1"))
      .N(159, 160, instrucao2, QStringLiteral("a instrução 2"))
      .Valor(161, 173, Titulo.ValorMoraJuros, QStringLiteral("os juros"))
      .L(174, 179, dataDesconto)
      .Valor(180, 192, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .Valor(193, 205, Titulo.ValorIOF, QStringLiteral("o IOF"))
      .Valor(206, 218, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .L(219, 220, tipoPagador)
      .N(221, 234, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(235, 271, s.NomeSacado)
      .Brancos(272, 274)
      .A(275, 314, s.Logradouro.trimmed() + QStringLiteral(", ") + s.Numero.trimmed() + QStringLiteral(", ") +
                       s.Complemento.trimmed())
      .A(315, 326, s.Bairro.trimmed());
  // Checked before writing so that a postal code with too many digits is refused with its value in
  // the message.
  if (cep.size() > 8) r.Recusa(327, 334, QStringLiteral("o CEP do pagador"), QStringLiteral("tem mais de 8 dígitos: %1").arg(cep));
  r.ADireita(327, 334, cep).A(335, 349, s.Cidade.trimmed()).A(350, 351, s.UF).A(352, 391, observacao);
  // Days of negative listing and days of protest share positions 392 and 393, and the former win
  // when both are set.
  if (Titulo.DiasDeNegativacao > 0)
    r.N(392, 393, Titulo.DiasDeNegativacao, QStringLiteral("os dias de negativação"));
  else if (diasProtesto.trimmed().isEmpty())
    r.Brancos(392, 393);
  else
    r.N(392, 393, diasProtesto, QStringLiteral("os dias de protesto"));
  r.Brancos(394, 394).N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  Remessa.append(MaiusculasAZ(r.Texto()));

  // A command other than an entry ends with the detail. For an entry the second record follows
  // even without a fine, marked "9", so each entry takes two lines: after the header come 2 and 3
  // for the first title, 4 and 5 for the next.
  if (instrucao != u"01") return;
  // The one field PercentualMulta holds either a percentage or an amount, and MultaValorFixo tells
  // which. Both are sent in hundredths, so 2.5 becomes 250, meaning 2.50% or R$ 2.50 according to
  // the code in position 4.
  const bool multa = Titulo.PercentualMulta > 0;
  TRegistroCnab m = Registro(400, QStringLiteral("multa (registro 5)"), &Titulo);
  m.L(1, 1, QStringLiteral("5"))
      .L(2, 3, QStringLiteral("99"))
      .L(4, 4, !multa ? QStringLiteral("9") : Titulo.MultaValorFixo ? QStringLiteral("1") : QStringLiteral("2"))
      .Data(5, 10, multa ? Titulo.DataMulta : 0, QStringLiteral("ddmmyy"))
      .N(11, 22, centesimosMultaBB(Titulo.PercentualMulta), QStringLiteral("a multa"))
      .A(23, 25, diasLimite)
      .Brancos(26, 394)
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  // The record number above relies on the detail having been appended already; building both
  // records before appending would give them the same number.
  Remessa.append(MaiusculasAZ(m.Texto()));
}

// ---- CNAB 240 ----

QString TKvBancoBrasil::GerarRegistroHeader240(int NumeroRemessa) {
  // Starts a new lot: GerarRegistroTransacao240 numbers its segments from QtdRegsLote, so this has
  // to run before the first title.
  QtdRegsLote = 0;
  QtdTitulosLote = 0;
  ValorTotalTitulos = Currency();
  const TKvCedente& c = Cedente();
  const QString conv = Convenio();
  int v = LayoutVersaoArquivo;
  // Pairs of file layout version and lot layout version, which must be sent together: 84 goes with
  // 43. A version outside the table, such as 85, falls back to the pair 30 and 20.
  static const int versoes[][2] = {{30, 20}, {40, 30}, {80, 40}, {82, 41}, {83, 42}, {84, 43}, {87, 45}};
  int lote = 20;
  bool conhecida = false;
  for (const auto& p : versoes)
    if (p[0] == v) {
      lote = p[1];
      conhecida = true;
    }
  if (!conhecida) v = 30;
  // The wallet of the file is the first title's.
  const TListadeBoletos& lista = Boleto().ListadeBoletos;
  // An empty list leaves the wallet blank. More than two characters are refused, because both
  // headers have only two positions for it.
  const QString carteira = lista.isEmpty() ? QString() : lista[0]->Carteira().trimmed();
  if (carteira.size() > 2) RecusaValor(*lista[0], QStringLiteral("a carteira"), carteira);
  const QString tipo = c.TipoInscricao == pJuridica ? QStringLiteral("2") : QStringLiteral("1");
  const TDateTime agora = Boleto().Agora();

  TRegistroCnab a = Registro(240, QStringLiteral("header de arquivo"));
  a.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 7, QStringLiteral("0000"))
      .L(8, 8, QStringLiteral("0"))
      .Brancos(9, 17)
      .L(18, 18, tipo)
      .N(19, 32, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do cedente"))
      .N(33, 41, conv, QStringLiteral("o convênio"))
      .L(42, 45, QStringLiteral("0014"))
      .A(46, 47, carteira)
      .N(48, 50, c.Modalidade, QStringLiteral("a variação da carteira"))
      .Brancos(51, 52)
      .N(53, 57, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .Digito(58, digito240BB(c.AgenciaDigito), QStringLiteral("o dígito da agência"))
      .N(59, 70, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .Digito(71, digito240BB(c.ContaDigito), QStringLiteral("o dígito da conta"))
      .Brancos(72, 72)
      .A(73, 102, MaiusculasAZ(SemAcentos(c.Nome)))
      .A(103, 132, QStringLiteral("BANCO DO BRASIL"))
      .Brancos(133, 142)
      .L(143, 143, QStringLiteral("1"))
      .Data(144, 151, agora, QStringLiteral("ddmmyyyy"))
      .Data(152, 157, agora, QStringLiteral("hhnnss"))
      .N(158, 163, NumeroRemessa, QStringLiteral("o número da remessa"))
      .N(164, 166, v, QStringLiteral("a versão do layout do arquivo"))
      .L(167, 171, QStringLiteral("00000"))
      .Brancos(172, 191)
      .Zeros(192, 211)
      .Brancos(212, 222)
      .A(223, 228, v == 30 ? QStringLiteral("CSP000") : QString())
      .Brancos(229, 240);

  // Repeats much of the file header, but the tax number has 15 positions here instead of 14, so
  // the agreement and the fields after it sit one position further on. A position cannot be copied
  // from one header to the other.
  TRegistroCnab l = Registro(240, QStringLiteral("header de lote"));
  l.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 7, QStringLiteral("0001"))
      .L(8, 8, QStringLiteral("1"))
      .L(9, 9, QStringLiteral("R"))
      .L(10, 11, QStringLiteral("01"))
      .Brancos(12, 13)
      .N(14, 16, lote, QStringLiteral("a versão do layout do lote"))
      .Brancos(17, 17)
      .L(18, 18, tipo)
      .N(19, 33, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do cedente"))
      .N(34, 42, conv, QStringLiteral("o convênio"))
      .L(43, 46, QStringLiteral("0014"))
      .A(47, 48, carteira)
      .N(49, 51, c.Modalidade, QStringLiteral("a variação da carteira"))
      .Brancos(52, 53)
      .N(54, 58, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .Digito(59, digito240BB(c.AgenciaDigito), QStringLiteral("o dígito da agência"))
      .N(60, 71, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .Digito(72, digito240BB(c.ContaDigito), QStringLiteral("o dígito da conta"))
      .Brancos(73, 73)
      .A(74, 103, c.Nome)
      .Brancos(104, 183)
      .N(184, 191, NumeroRemessa, QStringLiteral("o número da remessa"))
      .Data(192, 199, agora, QStringLiteral("ddmmyyyy"))
      .Zeros(200, 207)
      .Brancos(208, 240);
  // Two records in one text, separated by a line break; the caller gets no separate entries.
  return a.Texto() + QStringLiteral("\r\n") + l.Texto();
}

// Builds the segments P, Q and R of one title as a single text of three lines. It writes nothing
// to a list and changes no field of the title; its one lasting effect is to advance the lot's
// counter.
QString TKvBancoBrasil::GerarRegistroTransacao240(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  const TKvSacadoAvalista& av = s.SacadoAvalista;
  const QString movimento = bb::Movimento240(Titulo.OcorrenciaOriginal.Tipo);
  // The three segments take this number and the next two, so the first title has 1 to 3 and the
  // second 4 to 6.
  const int primeiro = QtdRegsLote + 1;
  auto inicio = [&](TRegistroCnab& r, int Registro, const QString& Segmento) {
    cnab::InicioSegmento240(r, Numero, Registro, Segmento, movimento);
  };

  // The own number: zeros while the bank is to give it, else with the agreement and,
  // but for a 7-digit agreement or a 17-digit own number, its digit.
  const qint64 w = carteiraNumeroBB(Titulo);
  qint64 numero = 0;
  LeInteiro(SoDigitos(Titulo.NossoNumero()), numero);
  QString nossoNumero;
  // All three conditions are needed: a wallet of this group, slips not issued by the client, and
  // no own number yet. A title that already has a number sends it, even when the bank issues the
  // slip.
  if ((w == 11 || w == 31 || w == 51 || w == 12 || w == 15 || w == 17) && c.ResponEmissao != tbCliEmite && numero == 0)
    nossoNumero = QString(20, QLatin1Char('0'));
  else
    nossoNumero = FormatarNossoNumero(Titulo) + (semDigito(Titulo) ? QString() : CalcularDigitoVerificador(Titulo));
  // The field has 20 positions, and a longer number is refused here before segment P is filled.
  if (nossoNumero.size() > 20)
    RecusaValor(Titulo, QStringLiteral("o nosso número com o dígito"), nossoNumero);

  QString caracteristica;
  switch (Titulo.CaracTitulo) {
    case tcVinculada: caracteristica = QStringLiteral("2"); break;
    case tcCaucionada: caracteristica = QStringLiteral("3"); break;
    case tcDescontada: caracteristica = QStringLiteral("4"); break;
    case tcVendor: caracteristica = QStringLiteral("5"); break;
    case tcDiretaEspecial: caracteristica = QStringLiteral("7"); break;
    default: caracteristica = QStringLiteral("1"); break;
  }
  QString codigoCarteira;
  // The wallet and the kind of collection together give the code: wallet 11 with simple collection
  // gives "1", wallet 17 with linked collection "2", wallets 31 and 51 pass the kind on unchanged.
  // Every other pair, such as wallet 17 with simple collection, gives "7".
  if ((w == 11 || w == 12) && caracteristica == u"1")
    codigoCarteira = QStringLiteral("1");
  else if (((w == 11 || w == 17) && (caracteristica == u"2" || caracteristica == u"3")) || w == 31)
    codigoCarteira = caracteristica;
  else if (((w == 11 || w == 17) && caracteristica == u"4") || w == 51)
    codigoCarteira = caracteristica;
  else
    codigoCarteira = QStringLiteral("7");

  // The document kind's code, or a kind of up to two characters as it is.
  QString especie = Titulo.EspecieDoc.trimmed();
  // The code is the place in the list counted from 1: DM is second and becomes "02", PC is last
  // and becomes "22". The order of kEspecies240BB is therefore data; a kind inserted in the middle
  // would shift all the codes after it.
  for (int i = 0; i < int(sizeof kEspecies240BB / sizeof kEspecies240BB[0]); ++i)
    if (especie == QLatin1String(kEspecies240BB[i])) especie = InteiroComZeros(i + 1, 2);
  if (especie.size() > 2) RecusaValor(Titulo, QStringLiteral("a espécie do documento"), especie);

  QString protesto;
  switch (Titulo.CodigoNegativacao) {
    case cnProtestarCorrido: protesto = QStringLiteral("1"); break;
    case cnProtestarUteis: protesto = QStringLiteral("2"); break;
    case cnNaoProtestar: protesto = QStringLiteral("3"); break;
    case cnNegativar: protesto = QStringLiteral("8"); break;
    // Without an explicit choice the title's day type decides between calendar days and the other
    // kind.
    default: protesto = Titulo.TipoDiasProtesto == diCorridos ? QStringLiteral("1") : QStringLiteral("2"); break;
  }
  // The count follows the code: "8" uses the days of negative listing, "3" none, the others the
  // protest days. If the chosen count is not positive, the code falls back to "3", so no protest
  // is requested with zero days.
  const int diasProtesto = protesto == u"8" ? Titulo.DiasDeNegativacao : protesto == u"3" ? 0 : Titulo.DiasDeProtesto;
  if (diasProtesto <= 0) protesto = QStringLiteral("3");

  // The interest code the title has, else the one its interest gives.
  const QString codigoJuros = !Titulo.CodigoMoraJuros().trimmed().isEmpty() ? Titulo.CodigoMoraJuros().trimmed()
                              : Titulo.ValorMoraJuros > 0                   ? QStringLiteral("1")
                                                                            : QStringLiteral("3");
  // Date and amount depend on the interest being positive, not on the code; a title with a code
  // but no interest sends an empty date and amount.
  const bool juros = Titulo.ValorMoraJuros > 0;
  const bool desconto = Titulo.ValorDesconto > 0;
  // A discount without a date gets "3" whatever its type, so the date is tested before the type.
  // Segment R repeats this code for the second and third discounts.
  const QString codigoDesconto = !desconto                     ? QStringLiteral("0")
                                 : Titulo.DataDesconto <= 0    ? QStringLiteral("3")
                                 : Titulo.TipoDesconto == tdPercentualAteData ? QStringLiteral("2")
                                                                              : QStringLiteral("1");
  const int limite = bb::DiasLimite(Titulo);

  TRegistroCnab p = Registro(240, QStringLiteral("segmento P"), &Titulo);
  inicio(p, primeiro, QStringLiteral("P"));
  p.N(18, 22, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .Digito(23, digito240BB(c.AgenciaDigito), QStringLiteral("o dígito da agência"))
      .N(24, 35, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .Digito(36, digito240BB(c.ContaDigito), QStringLiteral("o dígito da conta"))
      .Brancos(37, 37)
      .A(38, 57, nossoNumero)
      .L(58, 58, codigoCarteira)
      .L(59, 59, QStringLiteral("1"))
      .N(60, 60, DefineTipoDocumento(), QStringLiteral("o tipo de documento"))
      .L(61, 62, bb::EmissaoDistribuicao(c.ResponEmissao))
      .A(63, 77, Titulo.NumeroDocumento)
      .Data(78, 85, Titulo.Vencimento(), QStringLiteral("ddmmyyyy"))
      .Valor(86, 100, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(101, 106, QStringLiteral("00000 "))
      .A(107, 108, especie)
      .L(109, 109, Titulo.Aceite == atSim ? QStringLiteral("A") : QStringLiteral("N"))
      .Data(110, 117, Titulo.DataDocumento, QStringLiteral("ddmmyyyy"))
      .Digito(118, codigoJuros, QStringLiteral("o código de juros"))
      .Data(119, 126, juros ? Titulo.DataMoraJuros : 0, QStringLiteral("ddmmyyyy"))
      .Valor(127, 141, juros ? Titulo.ValorMoraJuros : Currency(), QStringLiteral("os juros"))
      .L(142, 142, codigoDesconto)
      .Data(143, 150, desconto ? Titulo.DataDesconto : 0, QStringLiteral("ddmmyyyy"))
      .Valor(151, 165, desconto ? Titulo.ValorDesconto : Currency(), QStringLiteral("o desconto"))
      .Valor(166, 180, Titulo.ValorIOF, QStringLiteral("o IOF"))
      .Valor(181, 195, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .A(196, 220, Titulo.SeuNumero)
      .L(221, 221, protesto)
      .N(222, 223, protesto == u"3" ? 0 : diasProtesto, QStringLiteral("os dias de protesto"))
      .L(224, 224, QStringLiteral("0"));
  // The limit accompanies an entry only; a limit of -1 means there is none, and the positions stay
  // blank.
  if (movimento == u"01" && limite >= 0)
    p.N(225, 227, limite, QStringLiteral("os dias para baixa"));
  else
    p.Brancos(225, 227);
  p.L(228, 229, QStringLiteral("09")).Zeros(230, 239).Brancos(240, 240);

  const bool comAvalista = !SoDigitos(av.CNPJCPF).isEmpty();
  TRegistroCnab q = Registro(240, QStringLiteral("segmento Q"), &Titulo);
  inicio(q, primeiro + 1, QStringLiteral("Q"));
  q.L(18, 18, s.Pessoa == pJuridica ? QStringLiteral("2") : QStringLiteral("1"))
      .N(19, 33, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(34, 73, s.NomeSacado)
      .A(74, 113, s.Logradouro + u' ' + s.Numero + u' ' + s.Complemento)
      .A(114, 128, s.Bairro)
      .N(129, 136, SoDigitos(s.CEP), QStringLiteral("o CEP do pagador"))
      .A(137, 151, s.Cidade)
      .A(152, 153, s.UF)
      .L(154, 154, av.Pessoa == pJuridica ? QStringLiteral("2") : comAvalista ? QStringLiteral("1") : QStringLiteral("0"))
      .N(155, 169, SoDigitos(av.CNPJCPF), QStringLiteral("o CNPJ/CPF do avalista"))
      .A(170, 209, av.NomeAvalista)
      .L(210, 212, QStringLiteral("000"))
      .Brancos(213, 240);

  const bool multa = Titulo.PercentualMulta > 0;
  // The discount dates have to rise: a second date counts only if it is after the first, and a
  // third only if it is after the second. Otherwise the date is passed as 0.
  const bool desconto2 = Titulo.ValorDesconto2 > 0 && Titulo.DataDesconto2 > Titulo.DataDesconto;
  const bool desconto3 = Titulo.ValorDesconto3 > 0 && Titulo.DataDesconto3 > Titulo.DataDesconto2;
  TRegistroCnab r = Registro(240, QStringLiteral("segmento R"), &Titulo);
  inicio(r, primeiro + 2, QStringLiteral("R"));
  r.L(18, 18, codigoDesconto)
      .Data(19, 26, desconto2 ? Titulo.DataDesconto2 : 0, QStringLiteral("ddmmyyyy"))
      .Valor(27, 41, Titulo.ValorDesconto2 > 0 ? Titulo.ValorDesconto2 : Currency(), QStringLiteral("o segundo desconto"))
      .L(42, 42, codigoDesconto)
      .Data(43, 50, desconto3 ? Titulo.DataDesconto3 : 0, QStringLiteral("ddmmyyyy"))
      .Valor(51, 65, Titulo.ValorDesconto3 > 0 ? Titulo.ValorDesconto3 : Currency(), QStringLiteral("o terceiro desconto"))
      .L(66, 66, !multa ? QStringLiteral("0") : Titulo.MultaValorFixo ? QStringLiteral("1") : QStringLiteral("2"))
      .Data(67, 74, multa ? Titulo.DataMulta : 0, QStringLiteral("ddmmyyyy"))
      .N(75, 89, multa ? centesimosMultaBB(Titulo.PercentualMulta) : 0, QStringLiteral("a multa"))
      .Brancos(90, 99)
      .A(100, 139, Titulo.Mensagem.isEmpty() ? QString() : Titulo.Mensagem.first())
      .Brancos(140, 199)
      .Zeros(200, 231)
      .Brancos(232, 240);
  const QString texto = p.Texto() + QStringLiteral("\r\n") + q.Texto() + QStringLiteral("\r\n") + r.Texto();
  // Counted only after all three texts exist, so a title refused with an exception leaves the
  // numbering as it was.
  QtdRegsLote += 3;
  return texto;
}

// The totals come from the list that is passed in, not from QtdRegsLote, so clearing the counter
// first does not affect them.
QString TKvBancoBrasil::GerarRegistroTrailler240(const QStringList& Remessa) {
  QtdRegsLote = 0;
  return bb::Trailer240(*this, Remessa, QString());
}

// ---- Returns ----

void TKvBancoBrasil::LerRetorno400(const QStringList& Linhas) {
  TKvBoleto& b = Boleto();
  // Runs before the reading proper, so that the seven-digit test below already sees the agreement
  // found in the file. It reads the first line, so the list must not be empty when this option is
  // on.
  if (b.LeCedenteRetorno) {
    // The agreement of the file: positions 41 to 46, or 150 to 156 when those are
    // zeros; trimmed, its zeros kept (a six-digit agreement may start with 0).
    const TLinhaRetorno h(Linhas.at(0), NomeArquivoRetorno(), 1);
    const QString convenio = h.Inteiro(41, 6, 0) != 0 ? h.Aparado(41, 6) : h.Aparado(150, 7);
    b.Cedente.Convenio = bb::ConvenioDoRetorno(convenio, b.Cedente.Convenio);
  }
  lendo_ = true;
  // Clears the flag on every way out, also when a malformed line raises an exception; left set, it
  // would let a later remittance accept widths meant for returns.
  RestauraAoSair fim([this] { lendo_ = false; });
  // The last argument lets the shared reader ask, for each wallet it meets, whether the own number
  // is to be taken in its 11-digit form.
  bb::LerRetorno400(*this, Linhas, Cedente().Convenio.trimmed().size() >= 7, bb::Variante::Brasil,
                    [this](const QString& Carteira) { return regraNossoNumero11(Carteira); });
}

void TKvBancoBrasil::LerRetorno240(const QStringList& Linhas) {
  lendo_ = true;
  RestauraAoSair fim([this] { lendo_ = false; });
  bb::LerRetorno240(*this, Linhas, bb::Variante::Brasil);
}

// Decides from the computed width alone, so lendo_ is switched off for the call; otherwise a wider
// maximum set for the return would hide the 11. The earlier value is restored rather than assumed,
// since this is called in the middle of a reading. A six-digit agreement gives 11 unless the
// wallet is 12, 15, 17 or 18, and agreements of up to four digits qualify at any wallet.
bool TKvBancoBrasil::regraNossoNumero11(const QString& Carteira) {
  const bool antes = lendo_;
  lendo_ = false;
  RestauraAoSair volta([this, antes] { lendo_ = antes; });
  // Positions 69 to 73 would keep only five of a short agreement's seven digits.
  return CalcularTamMaximoNossoNumero(Carteira, QString(), QString()) == 11 || Convenio().size() <= 4;
}

// Turns the number read from a return back into the sequence the title was issued with: for
// agreement 1234, 12340000056 gives 56. It reads the agreement field directly instead of through
// Convenio(), so one that is not a number leads to the base's rule instead of an exception.
QString TKvBancoBrasil::NossoNumeroEmitido(const QString& NossoNumeroLido) {
  const QString d = SoDigitos(NossoNumeroLido);
  const QString c = Cedente().Convenio.trimmed();
  if (Boleto().LayoutRemessa == c400 && d.size() == 11 && SoTemDigitos(c) && c.size() < 7) {
    // The agreement as the remittance writes it in front: four digits, or six.
    const QString convenio = PreencheEsquerda(c, c.size() <= 4 ? 4 : 6);
    // Numbers that do not begin with the agreement are left to the base, so an own number that
    // merely has 11 digits is not shortened.
    if (d.startsWith(convenio)) return SemZerosEsquerda(d.mid(convenio.size()));
  }
  return TKvBancoClass::NossoNumeroEmitido(NossoNumeroLido);
}

}  // namespace kvboleto
