/*
 * Builds Sicredi boletos (nosso número, check digits, barcode), writes their CNAB 400 and 240
 * remittances and reads the bank's returns back into titles. Remittance goes header, titles,
 * trailer: the 400 methods append numbered lines to a shared list, so the call order sets the
 * numbers, while the 240 methods return text that may hold several lines. MontarCampoNossoNumero
 * feeds the barcode and both remittance layouts, so a change there reaches all of them. The return
 * readers check the header first, then overwrite the beneficiary and the title list of the boleto
 * component. They also change TamanhoMaximoNossoNum while they work and set it back to 5 on
 * leaving.
 */
#include "finance/boleto/banks/KvBancoSicredi.h"

#include <QFileInfo>

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "finance/boleto/banks/KvBancoBrasil.h"
#include "finance/boleto/banks/KvCnabBancos.h"
#include "platform/KvArquivos.h"
#include "platform/KvSysUtils.h"
#include "platform/KvValidador.h"

namespace kvboleto {

namespace {

// Modulo 11 with weights 2 to 9 from the right, a non-digit counting 0 under its
// weight; 11 - remainder, 0 for a remainder of 0 or 1.
int modulo11Sicredi(const QString& Texto) {
  // For "19" the sum is 9*2 + 1*3 = 21, the remainder 10 and the digit 1. An empty text sums to 0
  // and gives 0.
  int soma = 0, peso = 2;
  for (int i = Texto.size() - 1; i >= 0; --i) {
    const QChar c = Texto.at(i);
    if (c >= u'0' && c <= u'9') soma += (c.unicode() - u'0') * peso;
    // There are eight weights, so the ninth character from the right starts again at 2.
    peso = peso == 9 ? 2 : peso + 1;
  }
  const int r = soma % 11;
  // Remainders 0 and 1 would give 11 and 10, two characters where the callers need one digit;
  // folding both into 0 keeps the result one digit long.
  return r <= 1 ? 0 : 11 - r;
}

// The control field of the CNAB 400 records.
QString controleSicredi(const TKvTitulo& T) { return T.SeuNumero.isEmpty() ? T.NumeroDocumento : T.SeuNumero; }

// Kept apart from movimento240Sicredi because the codes differ by layout:
// toRemessaCancelarInstrucaoProtestoBaixa is 18 here and 10 there,
// toRemessaCancelarInstrucaoProtesto 19 here and 11 there.
QString instrucao400Sicredi(TKvTipoOcorrencia Tipo) {
  switch (Tipo) {
    case toRemessaBaixar: return QStringLiteral("02");
    case toRemessaConcederAbatimento: return QStringLiteral("04");
    case toRemessaCancelarAbatimento: return QStringLiteral("05");
    case toRemessaAlterarVencimento: return QStringLiteral("06");
    case toRemessaProtestar: return QStringLiteral("09");
    case toRemessaCancelarInstrucaoProtestoBaixa: return QStringLiteral("18");
    case toRemessaCancelarInstrucaoProtesto: return QStringLiteral("19");
    case toRemessaOutrasOcorrencias: return QStringLiteral("31");
    case toRemessaNegativacaoSerasa: return QStringLiteral("45");
    case toRemessaExcluirNegativacaoSerasa: return QStringLiteral("75");
    case toRemessaExcluirNegativacaoSerasaEBaixar: return QStringLiteral("76");
    // A type without a case is sent as 01, with no refusal, so a new kind of instruction needs its
    // own case here.
    default: return QStringLiteral("01");
  }
}

// The code goes into segments P, Q and R of a title alike. GerarRegistroTransacao240 also compares
// it with 75 and 76, so changing those two codes means changing that test.
QString movimento240Sicredi(TKvTipoOcorrencia Tipo) {
  switch (Tipo) {
    case toRemessaBaixar: return QStringLiteral("02");
    case toRemessaConcederAbatimento: return QStringLiteral("04");
    case toRemessaCancelarAbatimento: return QStringLiteral("05");
    case toRemessaConcederDesconto: return QStringLiteral("07");
    case toRemessaCancelarDesconto: return QStringLiteral("08");
    case toRemessaAlterarVencimento: return QStringLiteral("06");
    case toRemessaProtestar: return QStringLiteral("09");
    case toRemessaCancelarInstrucaoProtestoBaixa: return QStringLiteral("10");
    case toRemessaCancelarInstrucaoProtesto: return QStringLiteral("11");
    case toRemessaDispensarJuros: return QStringLiteral("13");
    case toRemessaOutrasOcorrencias: return QStringLiteral("31");
    case toRemessaNegativacaoSerasa: return QStringLiteral("45");
    case toRemessaExcluirNegativacaoSerasa: return QStringLiteral("75");
    case toRemessaAlterarJurosEMora: return QStringLiteral("12");
    case toRemessaAlterarValorDataDeDesconto: return QStringLiteral("16");
    case toRemessaNaoConcederDesconto: return QStringLiteral("17");
    case toRemessaExcluirNegativacaoSerasaEBaixar: return QStringLiteral("76");
    default: return QStringLiteral("01");
  }
}

// The match is exact and case-sensitive, and the first hit wins. LerRetorno400 holds the reverse
// of this table, so a letter added here belongs there too.
QString especie400Sicredi(const QString& Especie) {
  static const char* const tabela[][2] = {{"DMI", "A"}, {"DR", "B"}, {"NP", "C"}, {"NR", "D"}, {"NS", "E"}, {"RC", "G"},
                                          {"LC", "H"},  {"ND", "I"}, {"DSI", "J"}, {"OS", "K"}};
  for (const auto& p : tabela)
    if (Especie == QLatin1String(p[0])) return QString::fromLatin1(p[1]);
  // An unknown or empty kind goes out with the same letter as DMI.
  return QStringLiteral("A");
}

// The list of kinds is not the one of CNAB 400: NPR and BP are known only here, while NR and OS
// have no entry and fall to 99.
QString especie240Sicredi(const QString& Especie) {
  static const char* const tabela[][2] = {{"DMI", "03"}, {"DSI", "05"}, {"DR", "06"}, {"LC", "07"},
                                          {"NP", "12"},  {"NPR", "13"}, {"NS", "16"}, {"RC", "17"},
                                          {"ND", "19"},  {"BP", "32"}};
  for (const auto& p : tabela)
    if (Especie == QLatin1String(p[0])) return QString::fromLatin1(p[1]);
  return QStringLiteral("99");
}

// A date of the CNAB 400 detail: zeros before 1 January 2000 or without one.
constexpr TDateTime inicio2000Sicredi = 36526;

QString linhaSicredi(const QStringList& Linhas, int I) { return I < Linhas.size() ? Linhas.at(I) : QString(); }

// The guarantor gets a record of his own only with every field of it.
bool avalistaCompletoSicredi(const TKvSacadoAvalista& A) {
  // Blanks alone count as missing. Number, district and complement are not tested, although the
  // record carries them in its address.
  for (const QString* c : {&A.NomeAvalista, &A.CNPJCPF, &A.Logradouro, &A.CEP, &A.UF, &A.Cidade})
    if (c->trimmed().isEmpty()) return false;
  return true;
}

}  // namespace

TKvBancoSicredi::TKvBancoSicredi(TKvBanco* AOwner) : TKvBancoClass(AOwner) {
  Digito = 10;
  Nome = QStringLiteral("Sicredi");
  Numero = 748;
  // The return readers raise this limit and restore it with a literal 5 in their RestauraAoSair
  // lambdas, so a new value here must be repeated in both.
  TamanhoMaximoNossoNum = 5;
  TamanhoAgencia = 4;
  TamanhoConta = 5;
  TamanhoCarteira = 1;
  CodigosMoraAceitos = QStringLiteral("AB012");
  // The generation code is one character of the nosso número, between the year and the five-digit
  // sequence; 0 and 1 are not in the accepted set.
  CodigosGeracaoAceitos = QStringLiteral("23456789");
  LayoutVersaoArquivo = 81;
  LayoutVersaoLote = 40;
}

// The answer is the same for both layouts, so the parameter is left unnamed.
bool TKvBancoSicredi::EscreveRemessa(TKvLayoutRemessa) const { return true; }

QString TKvBancoSicredi::DefineLocalPagamento() {
  return QStringLiteral("Pagável preferencialmente nas cooperativas de crédito do %1").arg(Nome);
}

// Only the two "until a date" discount types carry a date, and only with a positive value and a
// date set. Otherwise the result is zeros as wide as Formato, eight for "ddmmyyyy", so that the
// field in segment P keeps its width.
QString TKvBancoSicredi::DefineDataDesconto(const TKvTitulo& Titulo, const QString& Formato) {
  if (Titulo.ValorDesconto > 0 && Titulo.DataDesconto > 0 &&
      (Titulo.TipoDesconto == tdValorFixoAteData || Titulo.TipoDesconto == tdPercentualAteData))
    return FormataData(Titulo.DataDesconto, Formato);
  return QString(Formato.size(), QLatin1Char('0'));
}

// CNAB 240 uses the base class codes. CNAB 400 has two letters, B for the three percentage types
// and A for every other type, a title without discount included.
QString TKvBancoSicredi::TipoDescontoToString(TKvTipoDesconto Tipo) {
  if (cnab240()) return TKvBancoClass::TipoDescontoToString(Tipo);
  return Tipo == tdPercentualAteData || Tipo == tdPercentualValorNominalDiaCorrido ||
                 Tipo == tdPercentualValorNominalDiaUtil
             ? QStringLiteral("B")
             : QStringLiteral("A");
}

// Runs modulo 11 over branch, posto, beneficiary code, two-digit year, generation code and the
// last five digits of the number, in that order. Branch 0100, posto 02, code 12345, year 24,
// generation 2 and number 00002 give "0100021234524200002": sum 135, remainder 3, digit 8. Since
// the document date takes part, changing its year changes the digit.
QString TKvBancoSicredi::CalcularDigitoVerificador(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  const QString texto = c.Agencia() + PreencheEsquerda(c.AgenciaDigito, 2) + PreencheEsquerda(c.CodigoCedente, 5) +
                        FormataData(Titulo.DataDocumento, QStringLiteral("yy")) + Titulo.CodigoGeracao +
                        Titulo.NossoNumero().right(5);
  return QString::number(modulo11Sicredi(texto));
}

QString TKvBancoSicredi::MontarCampoNossoNumero(const TKvTitulo& Titulo) {
  const QString nn = Titulo.NossoNumero().trimmed();
  // When the bank issues the boleto and no number exists yet, the result is empty instead of a
  // formatted zero. Callers must expect that: the barcode refuses it, the remittances fill the
  // field up.
  if (Cedente().ResponEmissao == tbBancoEmite && (nn.isEmpty() || nn == u"00000")) return QString();
  // With the values of the check digit example this gives "24/200002-8".
  return FormataData(Titulo.DataDocumento, QStringLiteral("yy")) + u'/' + Titulo.CodigoGeracao +
         Titulo.NossoNumero().right(5) + u'-' + CalcularDigitoVerificador(Titulo);
}

// The same number without its punctuation: "24/200002-8" becomes "242000028", nine digits. The
// padding matters for the empty result of a number the bank has yet to assign, because the CNAB
// 400 fields still need nine positions.
QString TKvBancoSicredi::digitosNossoNumero(const TKvTitulo& Titulo) {
  return PreencheEsquerda(SoDigitos(MontarCampoNossoNumero(Titulo)), 9);
}

// Branch, posto and beneficiary code joined by dots, as in "0100.02.12345". The posto is kept in
// AgenciaDigito.
QString TKvBancoSicredi::MontarCampoCodigoCedente(const TKvTitulo&) {
  const TKvCedente& c = Cedente();
  return c.Agencia() + u'.' + PreencheEsquerda(c.AgenciaDigito, 2) + u'.' + PreencheEsquerda(c.CodigoCedente, 5);
}

// Works in two stages. A free field of 24 positions gets its own modulo 11 digit and becomes 25;
// bank, currency, due factor, value and that field then make 43 positions, from which the general
// check digit is computed.
QString TKvBancoSicredi::MontarCodigoBarras(const TKvTitulo& Titulo) {
  const QString campo = MontarCampoNossoNumero(Titulo);
  if (campo.isEmpty())
    throw EKvBoletoRecusa(QStringLiteral("Boleto %1: o %2 não tem nosso número (o banco o atribui ao registrar); "
                                         "sem ele não há código de barras para imprimir")
                              .arg(Nome, Titulo.Identificacao()));
  const TKvCedente& c = Cedente();
  const QString modalidade = c.Modalidade.trimmed();
  TRegistroCnab livre = Registro(24, QStringLiteral("campo livre"), &Titulo);
  // An empty modality counts as 1, and of a longer one only the first character is used.
  livre.L(1, 1, modalidade.isEmpty() ? QStringLiteral("1") : modalidade.left(1))
      .L(2, 2, QStringLiteral("1"))
      .N(3, 11, SoDigitos(campo), QStringLiteral("o nosso número"))
      .N(12, 15, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .N(16, 17, c.AgenciaDigito, QStringLiteral("o posto"))
      .N(18, 22, SoDigitos(c.CodigoCedente), QStringLiteral("o código do cedente"))
      .L(23, 23, QStringLiteral("1"))
      .L(24, 24, QStringLiteral("0"));
  // With "242000028", branch 0100, posto 02 and code 12345 the 24 positions are
  // "112420000280100021234510". Their sum is 243, the remainder 1 and the digit 0, which becomes
  // position 25.
  const QString campoLivre = livre.Texto() + QString::number(modulo11Sicredi(livre.Texto()));
  TRegistroCnab r = Registro(43, QStringLiteral("código de barras"), &Titulo);
  r.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 4, QStringLiteral("9"))
      .L(5, 8, CalcularFatorVencimento(Titulo.Vencimento()))
      .Valor(9, 18, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .N(19, 43, campoLivre, QStringLiteral("o campo livre"));
  const QString corpo = r.Texto();
  // The general digit belongs in position 5, but it is computed over the other 43, so it can only
  // be inserted after they are complete; the final code has 44.
  return corpo.left(4) + CalcularDigitoCodigoBarras(corpo) + corpo.mid(4);
}

// ---- CNAB 400 remittance ----

void TKvBancoSicredi::GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  TRegistroCnab r = Registro(400, QStringLiteral("header"));
  // The record number is the literal 000001, while the records after it use the size of the list
  // plus one. The header therefore has to be the first line appended to an empty list.
  r.L(1, 11, QStringLiteral("01REMESSA01"))
      .A(12, 26, QStringLiteral("COBRANCA"))
      .N(27, 31, SoDigitos(c.CodigoCedente), QStringLiteral("o código do cedente"))
      .N(32, 45, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do cedente"))
      .Brancos(46, 76)
      .L(77, 79, QStringLiteral("748"))
      .A(80, 94, QStringLiteral("SICREDI"))
      .Data(95, 102, Boleto().Agora(), QStringLiteral("yyyymmdd"))
      .Brancos(103, 110)
      .N(111, 117, NumeroRemessa, QStringLiteral("o número da remessa"))
      .Brancos(118, 390)
      .L(391, 394, QStringLiteral("2.00"))
      .L(395, 400, QStringLiteral("000001"));
  Remessa.append(MaiusculasAZ(r.Texto()));
}

// Appends the detail record of one title and, straight after it, the optional ones: message, up to
// two informative, guarantor and second discount. One title can thus take six lines. Each record
// reads its number from the size of the list just before it is appended, so building two before
// appending would give both the same number.
void TKvBancoSicredi::GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  const QString nn = digitosNossoNumero(Titulo);
  const QString controle = controleSicredi(Titulo);
  const QString instrucao = instrucao400Sicredi(Titulo.OcorrenciaOriginal.Tipo);
  qint64 modalidade = 1;
  // A modality that is empty or not a number counts as 1, the same default the barcode uses.
  if (!LeInteiro(c.Modalidade.trimmed(), modalidade)) modalidade = 1;
  // Chooses between two shapes of the record. They differ in positions 2 and 3, 57 to 74, 150, 157
  // to 160, 193 to 218, 220 and 275 to 394, and the informative records follow the same flag. A
  // change to one shape has to be weighed against the other.
  const bool tipoA = modalidade == 1;
  // B needs both conditions: the beneficiary issues the boleto and the bank does not send it.
  // Every other combination is A.
  const QString emissor = c.ResponEmissao != tbCliEmite || Titulo.EnvioBoleto == ebBanco ? QStringLiteral("A")
                                                                                          : QStringLiteral("B");
  // Gives "06" and the days after the due date, or "0000" with a date missing or less than three
  // days after it. For a due date of 10 March, 15 March gives "0605" and 12 March gives "0000".
  auto prazo = [&](TDateTime Data) {
    const bool com = Data > 0 && Titulo.Vencimento() > 0 && Data - Titulo.Vencimento() >= 3;
    return com ? QStringLiteral("06") + InteiroComZeros(DiasEntre(Titulo.Vencimento(), Data), 2) : QStringLiteral("0000");
  };
  const QString protesto = prazo(Titulo.DataProtesto());
  const QString negativacao = prazo(Titulo.DataNegativacao);
  const QString documento = SoDigitos(s.CNPJCPF);
  // The interest code: A or B, A for anything else (the title keeps its own).
  const QString mora = Titulo.CodigoMoraJuros().trimmed();
  const QString codigoMora = mora == u"A" || mora == u"B" ? mora : QStringLiteral("A");
  const bool carne = Titulo.TipoImpressao == tipCarne;
  // Instalment numbers are sent for a booklet only; otherwise, or without a positive number, the
  // two positions stay blank.
  const QString parcela = carne && Titulo.Parcela() >= 1 ? InteiroComZeros(Titulo.Parcela(), 2) : QStringLiteral("  ");
  const QString parcelas =
      carne && Titulo.TotalParcelas() > 0 ? InteiroComZeros(Titulo.TotalParcelas(), 2) : QStringLiteral("  ");
  const QString envio = Titulo.EnvioBoleto == ebBanco ? QStringLiteral("S") : QStringLiteral("N");
  const TDateTime hoje = Boleto().Agora();

  TRegistroCnab r = Registro(400, QStringLiteral("detalhe"), &Titulo);
  r.L(1, 1, QStringLiteral("1"))
      .L(2, 2, tipoA ? QStringLiteral("A") : QStringLiteral("C"))
      .L(3, 3, tipoA ? QStringLiteral("A") : QStringLiteral(" "))
      .L(4, 4, carne ? QStringLiteral("B") : QStringLiteral("A"))
      .Brancos(5, 16)
      .L(17, 17, QStringLiteral("A"))
      .L(18, 18, TipoDescontoToString(Titulo.TipoDesconto))
      .L(19, 19, codigoMora)
      .Brancos(20, 47)
      .N(48, 56, nn, QStringLiteral("o nosso número"));
  // For modality 1, position 71 carries the complement of the occurrence, and only with
  // instruction 31; with another instruction it is left empty.
  if (tipoA) {
    r.Brancos(57, 62)
        .Data(63, 70, hoje, QStringLiteral("yyyymmdd"))
        .A(71, 71, instrucao == u"31" ? ComplementoOcorrenciaToCodigo(Titulo.OcorrenciaOriginal.Complemento) : QString())
        .L(72, 72, envio)
        .Brancos(73, 73)
        .L(74, 74, emissor);
  } else {
    r.Brancos(57, 57).L(58, 58, QStringLiteral("B")).Brancos(59, 71).L(72, 72, envio).Brancos(73, 74);
  }
  // The fine is a percentage written in hundredths: taken over 100.00 it yields cents, so 2% gives
  // 200 in positions 93 to 96. The control in 111 to 120 is what the return brings back to
  // identify the title.
  r.L(75, 76, parcela)
      .L(77, 78, parcelas)
      .Brancos(79, 82)
      .Valor(83, 92, Titulo.ValorDescontoAntDia, QStringLiteral("o desconto por dia de antecipação"))
      .N(93, 96, Titulo.PercentualMulta > 0 ? CentavosDoPercentual(Currency(100), Titulo.PercentualMulta) : 0,
         QStringLiteral("a multa"))
      .Brancos(97, 108)
      .L(109, 110, instrucao)
      .A(111, 120, controle)
      .Data(121, 126, Titulo.Vencimento(), QStringLiteral("ddmmyy"))
      .Valor(127, 139, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .Brancos(140, 148)
      .L(149, 149, especie400Sicredi(Titulo.EspecieDoc))
      .L(150, 150, !tipoA ? QStringLiteral(" ") : Titulo.Aceite == atSim ? QStringLiteral("S") : QStringLiteral("N"))
      .Data(151, 156, Titulo.DataDocumento, QStringLiteral("ddmmyy"))
      .L(157, 160, tipoA ? protesto : QStringLiteral("    "))
      .Valor(161, 173, Titulo.ValorMoraJuros, QStringLiteral("os juros"))
      .Data(174, 179, Titulo.DataDesconto >= inicio2000Sicredi ? Titulo.DataDesconto : 0, QStringLiteral("ddmmyy"))
      .Valor(180, 192, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .L(193, 196, tipoA ? negativacao : QStringLiteral("    "));
  // The rebate has a field only in the modality 1 shape; in the other the whole stretch from 197
  // to 218 is zeros.
  if (tipoA)
    r.Zeros(197, 205).Valor(206, 218, Titulo.ValorAbatimento, QStringLiteral("o abatimento"));
  else
    r.Zeros(197, 218);
  // The length of the document tells the person: a CPF has 11 digits and gives 1, a CNPJ has 14
  // and gives 2. An empty document gives 1.
  r.L(219, 219, documento.size() < 12 ? QStringLiteral("1") : QStringLiteral("2"))
      .L(220, 220, tipoA ? QStringLiteral("0") : QStringLiteral(" "))
      .N(221, 234, documento, QStringLiteral("o CNPJ/CPF do pagador"))
      .A(235, 274, SemAcentos(s.NomeSacado));
  const QString cep = SoDigitos(s.CEP);
  // The CEP is written as text, so its length is tested beforehand and the refusal can name the
  // field and show the digits.
  if (cep.size() > 8) r.Recusa(327, 334, QStringLiteral("o CEP do pagador"), QStringLiteral("tem mais de 8 dígitos: %1").arg(cep));
  if (tipoA) {
    const TKvSacadoAvalista& a = s.SacadoAvalista;
    const QString avalista = SoDigitos(a.CNPJCPF);
    if (avalista.size() > 14)
      r.Recusa(340, 353, QStringLiteral("o CNPJ/CPF do avalista"), QStringLiteral("tem mais de 14 dígitos"));
    // In this shape city and state have no field of their own. They go at the end of the single
    // address field of 40 positions, and the room further on is used for the guarantor's document
    // and name.
    r.A(275, 314, SemAcentos(s.Logradouro + u',' + s.Numero + u',' + s.Bairro + u',' + s.Cidade + u',' + s.UF))
        .L(315, 319, QStringLiteral("00000"))
        .L(320, 325, QStringLiteral("000000"))
        .Brancos(326, 326)
        .A(327, 334, cep)
        .L(335, 339, QStringLiteral("00000"))
        .A(340, 353, avalista)
        .A(354, 394, SemAcentos(s.GetNomeAvalista()));
  } else {
    // Here the address stops at the district, because city and state have their own fields in 335
    // to 361. No guarantor goes into this shape of the detail.
    r.A(275, 314, SemAcentos(s.Logradouro + u',' + s.Numero + u',' + s.Bairro))
        .L(315, 319, QStringLiteral("00000"))
        .L(320, 325, QStringLiteral("000000"))
        .Brancos(326, 326)
        .A(327, 334, cep)
        .A(335, 359, SemAcentos(s.Cidade))
        .A(360, 361, s.UF)
        .L(362, 366, QStringLiteral("00000"))
        .Brancos(367, 394);
  }
  // The list already holds the header, so the first title gets 1 + 1 = 2.
  r.N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  Remessa.append(MaiusculasAZ(r.Texto()));

  // Message record.
  if (!Titulo.Mensagem.isEmpty() && Titulo.OcorrenciaOriginal.Tipo != toRemessaBaixar) {
    // A write-off carries no message. For other instructions the first four lines go, 80 positions
    // each; missing ones are left empty and any after the fourth are not sent.
    TRegistroCnab m = Registro(400, QStringLiteral("mensagem (2)"), &Titulo);
    m.L(1, 1, QStringLiteral("2"))
        .Brancos(2, 12)
        .N(13, 21, nn, QStringLiteral("o nosso número"))
        .A(22, 101, linhaSicredi(Titulo.Mensagem, 0))
        .A(102, 181, linhaSicredi(Titulo.Mensagem, 1))
        .A(182, 261, linhaSicredi(Titulo.Mensagem, 2))
        .A(262, 341, linhaSicredi(Titulo.Mensagem, 3))
        .A(342, 351, controle)
        .Brancos(352, 394)
        .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
    Remessa.append(MaiusculasAZ(m.Texto()));
  }

  // Informative records: four lines each, at most two.
  for (int bloco = 0; bloco < 2 && bloco * 4 < Titulo.Informativo.size(); ++bloco) {
    TRegistroCnab e = Registro(400, QStringLiteral("informativo (5E)"), &Titulo);
    e.L(1, 2, QStringLiteral("5E")).N(3, 7, SoDigitos(c.CodigoCedente), QStringLiteral("o código do cedente"));
    // The title is identified by its control in the modality 1 shape and by its nosso número in
    // the other.
    if (tipoA)
      e.A(8, 17, controle);
    else
      e.N(8, 17, nn, QStringLiteral("o nosso número"));
    e.Brancos(18, 18).L(19, 19, bloco == 0 && !tipoA ? QStringLiteral("C") : QStringLiteral("A"));
    for (int k = 0; k < 4; ++k) {
      const int de = 20 + 82 * k;
      const int n = bloco * 4 + k;
      e.N(de, de + 1, n + 1, QStringLiteral("a linha do informativo")).A(de + 2, de + 81, linhaSicredi(Titulo.Informativo, n));
    }
    e.Brancos(348, 394).N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
    Remessa.append(MaiusculasAZ(e.Texto()));
  }

  // Guarantor record.
  const TKvSacadoAvalista& a = s.SacadoAvalista;
  if (avalistaCompletoSicredi(a)) {
    // This record is written for both shapes of the detail, so a complete guarantor gets it even
    // when the detail already names him.
    TRegistroCnab g = Registro(400, QStringLiteral("avalista (6)"), &Titulo);
    g.L(1, 1, QStringLiteral("6"))
        .ADireita(2, 16, nn)
        .A(17, 26, controle)
        .L(27, 31, QStringLiteral("00000"))
        .N(32, 45, SoDigitos(a.CNPJCPF), QStringLiteral("o CNPJ/CPF do avalista"))
        .A(46, 86, SemAcentos(a.NomeAvalista))
        .A(87, 131, SemAcentos(a.Logradouro + u',' + a.Numero + u',' + a.Bairro + u',' + a.Complemento))
        .A(132, 151, SemAcentos(a.Cidade))
        .A(152, 159, a.CEP)
        .A(160, 161, a.UF)
        .Brancos(162, 394)
        .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
    Remessa.append(MaiusculasAZ(g.Texto()));
  }

  // Second discount record.
  if (Titulo.ValorDesconto2 > 0 && Titulo.DataDesconto2 > 0) {
    // Needs both the value and the date of the second discount. The guarantor's document is
    // written here even when his own record was left out for being incomplete.
    TRegistroCnab d = Registro(400, QStringLiteral("desconto adicional (7)"), &Titulo);
    d.L(1, 1, QStringLiteral("7"))
        .ADireita(2, 16, nn)
        .A(17, 26, controle)
        .N(27, 40, documento, QStringLiteral("o CNPJ/CPF do pagador"))
        .N(41, 54, SoDigitos(a.CNPJCPF), QStringLiteral("o CNPJ/CPF do avalista"))
        .Data(55, 60, Titulo.DataDesconto2 >= inicio2000Sicredi ? Titulo.DataDesconto2 : 0, QStringLiteral("ddmmyy"))
        .Valor(61, 73, Titulo.ValorDesconto2, QStringLiteral("o segundo desconto"))
        .Zeros(74, 79)
        .Zeros(80, 92)
        .Brancos(93, 394)
        .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
    Remessa.append(MaiusculasAZ(d.Texto()));
  }
}

void TKvBancoSicredi::GerarRegistroTrailler400(QStringList& Remessa) {
  TRegistroCnab r = Registro(400, QStringLiteral("trailer"));
  // The number is the size of the list plus one, so the trailer must come after the last title.
  r.L(1, 5, QStringLiteral("91748"))
      .N(6, 10, SoDigitos(Cedente().CodigoCedente), QStringLiteral("o código do cedente"))
      .Brancos(11, 394)
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  Remessa.append(MaiusculasAZ(r.Texto()));
}

// ---- CNAB 240 remittance ----

QString TKvBancoSicredi::GerarRegistroHeader240(int NumeroRemessa) {
  // Returns the file header and the batch header as one text joined by CRLF. One entry of the
  // remittance list can therefore stand for two lines, and the size of the list is not a line
  // count as it is in CNAB 400.
  const TKvCedente& c = Cedente();
  // Anything but a natural person is sent as 2, a type left unset included.
  const QString tipo = c.TipoInscricao == pFisica ? QStringLiteral("1") : QStringLiteral("2");
  const TDateTime agora = Boleto().Agora();
  // An empty account digit goes into position 71 of the file header as 0.
  const QString digitoConta = c.ContaDigito.isEmpty() ? QStringLiteral("0") : c.ContaDigito;
  TRegistroCnab a = Registro(240, QStringLiteral("header de arquivo"));
  a.L(1, 8, QStringLiteral("74800000"))
      .Brancos(9, 17)
      .L(18, 18, tipo)
      .N(19, 32, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do cedente"))
      .Brancos(33, 52)
      .N(53, 57, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .Brancos(58, 58)
      .N(59, 70, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .Digito(71, digitoConta, QStringLiteral("o dígito da conta"))
      .Digito(72, c.DigitoVerificadorAgenciaConta, QStringLiteral("o dígito da agência/conta"))
      .A(73, 102, c.Nome)
      .A(103, 132, QStringLiteral("SICREDI"))
      .Brancos(133, 142)
      .L(143, 143, QStringLiteral("1"))
      .Data(144, 151, agora, QStringLiteral("ddmmyyyy"))
      .Data(152, 157, agora, QStringLiteral("hhnnss"))
      .N(158, 163, NumeroRemessa, QStringLiteral("o número da remessa"))
      .N(164, 166, LayoutVersaoArquivo, QStringLiteral("a versão do layout"))
      .L(167, 171, QStringLiteral("01600"))
      .Brancos(172, 240);
  TRegistroCnab l = Registro(240, QStringLiteral("header de lote"));
  // The document field is one position wider here than in the file header, 19 to 33 against 19 to
  // 32, so branch, account and name all sit one position further right. Positions must not be
  // copied from one header to the other.
  l.L(1, 3, QStringLiteral("748"))
      .L(4, 7, QStringLiteral("0001"))
      .L(8, 8, QStringLiteral("1"))
      .L(9, 9, QStringLiteral("R"))
      .L(10, 11, QStringLiteral("01"))
      .Brancos(12, 13)
      .N(14, 16, LayoutVersaoLote, QStringLiteral("a versão do lote"))
      .Brancos(17, 17)
      .L(18, 18, tipo)
      .N(19, 33, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do cedente"))
      .Brancos(34, 53)
      .N(54, 58, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .Brancos(59, 59)
      .N(60, 71, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .Digito(72, c.ContaDigito, QStringLiteral("o dígito da conta"))
      .Digito(73, c.DigitoVerificadorAgenciaConta, QStringLiteral("o dígito da agência/conta"))
      .A(74, 103, c.Nome)
      .Brancos(104, 183)
      .N(184, 191, NumeroRemessa, QStringLiteral("o número da remessa"))
      .Data(192, 199, agora, QStringLiteral("ddmmyyyy"))
      .Zeros(200, 207)
      .Brancos(208, 240);
  return MaiusculasAZ(a.Texto() + QStringLiteral("\r\n") + l.Texto());
}

// Gives the three segments P, Q and R of one title as a single text joined by CRLF, in that order.
QString TKvBancoSicredi::GerarRegistroTransacao240(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  const QString movimento = movimento240Sicredi(Titulo.OcorrenciaOriginal.Tipo);
  // The place in the list numbers the segments: the third title has i = 2 and takes 7, 8 and 9.
  // The search compares addresses, so Titulo must be the object held by the list; a copy would not
  // be found and would be numbered as if it came after the last.
  int i = 0;
  const TListadeBoletos& lista = Boleto().ListadeBoletos;
  while (i < lista.Count() && lista[i] != &Titulo) ++i;

  QString emissao;
  // Issue and delivery are sent together as two digits. A kind without a case is refused by name
  // instead of getting a default.
  switch (c.ResponEmissao) {
    case tbCliEmite: emissao = QStringLiteral("22"); break;
    case tbBancoEmite: emissao = QStringLiteral("11"); break;
    case tbBancoReemite: emissao = QStringLiteral("41"); break;
    case tbBancoNaoReemite: emissao = QStringLiteral("52"); break;
    default: RecusaValor(Titulo, QStringLiteral("a emissão do boleto"), QStringLiteral("pré-emitido pelo banco"));
  }
  // Protest or negativation: the code and the days after the due date.
  QString protesto = QStringLiteral("3");
  int dias = 0;
  // Protest comes first: with both dates set, negativation is ignored. Protest needs only a date
  // after the due date, negativation at least three days. With neither, the code stays 3 and the
  // days 0.
  if (Titulo.DataProtesto() > 0 && Titulo.DataProtesto() > Titulo.Vencimento()) {
    protesto = QStringLiteral("1");
    dias = DiasEntre(Titulo.Vencimento(), Titulo.DataProtesto());
  } else if (Titulo.DataNegativacao > 0 && Titulo.DataNegativacao - Titulo.Vencimento() >= 3) {
    protesto = QStringLiteral("8");
    dias = DiasEntre(Titulo.Vencimento(), Titulo.DataNegativacao);
  }
  // For movements 75 and 76 the code is 9 whatever the dates gave, so this has to come after the
  // choice above. The days keep their computed value.
  if (movimento == u"75" || movimento == u"76") protesto = QStringLiteral("9");
  const QString mora = Titulo.CodigoMoraJuros().trimmed();
  // The title's own code is sent when it has one. Without it, 1 goes with a positive interest
  // value and 3 with none.
  const QString codigoMora = mora.isEmpty() ? (Titulo.ValorMoraJuros > 0 ? QStringLiteral("1") : QStringLiteral("3")) : mora;

  TRegistroCnab p = Registro(240, QStringLiteral("segmento P"), &Titulo);
  cnab::InicioSegmento240(p, Numero, 3 * i + 1, QStringLiteral("P"), movimento);
  // The nosso número is filled with zeros on the right: "242000028" becomes
  // "24200002800000000000". When the bank is still to assign it, the field is twenty zeros.
  p.N(18, 22, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .Brancos(23, 23)
      .N(24, 35, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .Digito(36, c.ContaDigito, QStringLiteral("o dígito da conta"))
      .Brancos(37, 37)
      .A(38, 57, PreencheDireita(SoDigitos(MontarCampoNossoNumero(Titulo)), 20, QLatin1Char('0')))
      .L(58, 58, QStringLiteral("1"))
      .L(59, 59, QStringLiteral("1"))
      .L(60, 60, DefineTipoDocumento())
      .L(61, 62, emissao)
      .A(63, 77, Titulo.NumeroDocumento)
      .Data(78, 85, Titulo.Vencimento(), QStringLiteral("ddmmyyyy"))
      .Valor(86, 100, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(101, 105, QStringLiteral("00000"))
      .Brancos(106, 106)
      .L(107, 108, especie240Sicredi(Titulo.EspecieDoc))
      .L(109, 109, Titulo.Aceite == atSim ? QStringLiteral("A") : QStringLiteral("N"))
      .Data(110, 117, Titulo.DataDocumento, QStringLiteral("ddmmyyyy"))
      .A(118, 118, codigoMora)
      .Data(119, 126, Titulo.DataMoraJuros, QStringLiteral("ddmmyyyy"))
      .Valor(127, 141, Titulo.ValorMoraJuros, QStringLiteral("os juros"))
      .A(142, 142, TipoDescontoToString(Titulo.TipoDesconto))
      .L(143, 150, DefineDataDesconto(Titulo, QStringLiteral("ddmmyyyy")))
      .Valor(151, 165, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .Valor(166, 180, Titulo.ValorIOF, QStringLiteral("o IOF"))
      .Valor(181, 195, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .A(196, 220, Titulo.SeuNumero)
      .L(221, 221, protesto)
      .N(222, 223, dias, QStringLiteral("os dias de protesto"))
      .L(224, 224, QStringLiteral("1"))
      .L(225, 227, QStringLiteral("060"))
      .L(228, 229, QStringLiteral("09"))
      .Zeros(230, 239)
      .Brancos(240, 240);

  // Outro is the code for a person who is neither natural nor legal. It differs by use: 9 for the
  // payer, 0 for the guarantor.
  auto tipoPessoa = [](TKvPessoa P, const char* Outro) {
    return P == pFisica ? QStringLiteral("1") : P == pJuridica ? QStringLiteral("2") : QString::fromLatin1(Outro);
  };
  // The CEP is split into its first five and last three digits, "01310100" into "01310" and "100".
  // That split loses nothing only at exactly eight digits, hence the padding here and the refusal
  // of a longer one below.
  const QString cep = PreencheEsquerda(SoDigitos(s.CEP), 8);
  const QString endereco = (s.Numero.isEmpty() ? s.Logradouro : s.Logradouro + QStringLiteral(", ") + s.Numero).trimmed();
  TRegistroCnab q = Registro(240, QStringLiteral("segmento Q"), &Titulo);
  if (cep.size() > 8) q.Recusa(129, 136, QStringLiteral("o CEP do pagador"), QStringLiteral("tem mais de 8 dígitos: %1").arg(cep));
  cnab::InicioSegmento240(q, Numero, 3 * i + 2, QStringLiteral("Q"), movimento);
  q.L(18, 18, tipoPessoa(s.Pessoa, "9"))
      .N(19, 33, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(34, 73, SemAcentos(s.NomeSacado))
      .A(74, 113, SemAcentos(endereco))
      .A(114, 128, SemAcentos(s.Bairro))
      .L(129, 133, cep.left(5))
      .L(134, 136, cep.right(3))
      .A(137, 151, SemAcentos(s.Cidade))
      .ADireita(152, 153, s.UF)
      .L(154, 154, tipoPessoa(s.SacadoAvalista.Pessoa, "0"))
      .N(155, 169, SoDigitos(s.SacadoAvalista.CNPJCPF), QStringLiteral("o CNPJ/CPF do avalista"))
      .A(170, 209, SemAcentos(s.GetNomeAvalista()))
      .L(210, 212, QStringLiteral("000"))
      .Brancos(213, 240);

  const QString tipoDesconto2 = TipoDescontoToString(Titulo.TipoDesconto2);
  TRegistroCnab r = Registro(240, QStringLiteral("segmento R"), &Titulo);
  cnab::InicioSegmento240(r, Numero, 3 * i + 3, QStringLiteral("R"), movimento);
  // A second or third discount date is sent only with a positive value, so a date left over on the
  // title goes out as empty. The fine is in hundredths of a percent, as in the CNAB 400 detail.
  // Only two message lines of 40 positions fit, against four of 80 there.
  r.A(18, 18, tipoDesconto2)
      .Data(19, 26, Titulo.ValorDesconto2 > 0 ? Titulo.DataDesconto2 : 0, QStringLiteral("ddmmyyyy"))
      .Valor(27, 41, Titulo.ValorDesconto2, QStringLiteral("o segundo desconto"))
      .A(42, 42, tipoDesconto2)
      .Data(43, 50, Titulo.ValorDesconto3 > 0 ? Titulo.DataDesconto3 : 0, QStringLiteral("ddmmyyyy"))
      .Valor(51, 65, Titulo.ValorDesconto3, QStringLiteral("o terceiro desconto"))
      .L(66, 66, QStringLiteral("2"))
      .Data(67, 74, Titulo.DataMulta, QStringLiteral("ddmmyyyy"))
      .N(75, 89, Titulo.PercentualMulta > 0 ? CentavosDoPercentual(Currency(100), Titulo.PercentualMulta) : 0,
         QStringLiteral("a multa"))
      .Brancos(90, 99)
      .A(100, 139, linhaSicredi(Titulo.Mensagem, 0))
      .A(140, 179, linhaSicredi(Titulo.Mensagem, 1))
      .Brancos(180, 199)
      .Zeros(200, 207)
      .L(208, 210, QStringLiteral("000"))
      .L(211, 215, QStringLiteral("00000"))
      .Brancos(216, 216)
      .Zeros(217, 228)
      .Brancos(229, 230)
      .L(231, 231, QStringLiteral("0"))
      .Brancos(232, 240);
  return MaiusculasAZ(p.Texto() + QStringLiteral("\r\n") + q.Texto() + QStringLiteral("\r\n") + r.Texto());
}

QString TKvBancoSicredi::GerarRegistroTrailler240(const QStringList& Remessa) {
  // Receives the records produced so far, so it is called after the last title.
  return bb::Trailer240(*this, Remessa, QStringLiteral("000000"));
}

QString TKvBancoSicredi::CalcularNomeArquivoRemessa() {
  TKvBoleto& b = Boleto();
  // A name set by the caller is used as it stands, even if a file of that name exists; the search
  // for a free name below is skipped.
  if (!b.NomeArqRemessa.isEmpty()) return CaminhoSistema(b.DirArqRemessa + u'/' + b.NomeArqRemessa);
  // The beneficiary's code names the file: letters and digits only.
  const QString codigo = Cedente().CodigoCedente.trimmed().left(5);
  // isLetterOrNumber accepts accented letters and foreign digits as well, so the 0x80 limit is
  // needed to keep the name in ASCII. Dots and path separators are refused by the first test.
  for (QChar ch : codigo)
    if (!ch.isLetterOrNumber() || ch.unicode() >= 0x80)
      throw EKvBoletoRecusa(QStringLiteral("Remessa %1: o código do cedente \"%2\" não serve para o nome do arquivo "
                                           "(letras ou dígitos)")
                                .arg(Nome, Cedente().CodigoCedente));
  const TDateTime hoje = b.Agora();
  const int mes = FormataData(hoje, QStringLiteral("mm")).toInt();
  // The month must fit one character: 1 to 9 as they are, then O, N and D for October, November
  // and December.
  const QString letra = mes <= 9 ? QString::number(mes) : mes == 10 ? QStringLiteral("O") : mes == 11 ? QStringLiteral("N")
                                                                                                      : QStringLiteral("D");
  // Code 12345 on 7 October gives the base "12345O07", and its first file is "12345O07.crm".
  const QString base = CaminhoSistema(b.DirArqRemessa + u'/' + codigo + letra + FormataData(hoje, QStringLiteral("dd")));
  QStringList candidatos{base + QStringLiteral(".crm")};
  // The extensions run .crm, .rm2 to .rm9 and at last .rm0, ten names for one code and day.
  for (int n = 2; n <= 9; ++n) candidatos << base + QStringLiteral(".rm") + QString::number(n);
  candidatos << base + QStringLiteral(".rm0");
  // The first name not on disk is returned, but no file is created here: two calls before the
  // first remittance is saved give the same name.
  for (const QString& nome : candidatos)
    if (!QFileInfo::exists(nome)) return nome;
  throw EKvBoletoRecusa(QStringLiteral("Número máximo de 10 arquivos de remessa alcançado"));
}

// ---- Returns ----

QString TKvBancoSicredi::NossoNumeroEmitido(const QString& NossoNumeroLido) {
  // Reduces a number read from a return to the sequence the title was issued with. Nine digits are
  // year, generation code, sequence and check digit, eight the same without the check digit:
  // "242000028" and "24200002" both give "00002" and then "2". Any other length comes back with
  // just its leading zeros removed.
  const QString d = SemZerosEsquerda(SoDigitos(NossoNumeroLido));
  if (d.size() == 8 || d.size() == 9) return SemZerosEsquerda(d.mid(3, 5));
  return d;
}

namespace {
// A date the CNAB 400 return writes year first ("20260302"); 0 for zeros or blanks,
// and a field of anything but digits refuses its line.
TDateTime dataAnoPrimeiroSicredi(const TLinhaRetorno& L, int De) {
  const QString t = L.Texto(De, 8);
  // An empty date is normal in a return, so it gives 0 without complaint; this must come before
  // the digit test, which blanks would fail.
  if (t.trimmed().isEmpty() || t == u"00000000") return 0;
  if (!SoTemDigitos(t)) {
    L.RecusaLinha(De, 8, QStringLiteral("a data \"%1\" não é um número").arg(TextoArquivoBanco(t)));
    return 0;
  }
  TDateTime r = 0;
  // Eight digits can still name no day: "20260302" is 2 March 2026, while "20260230" is refused
  // with its position in the line.
  if (!TryEncodeDate(t.left(4).toInt(), t.mid(4, 2).toInt(), t.mid(6, 2).toInt(), r))
    L.RecusaLinha(De, 8, QStringLiteral("a data \"%1\" não existe").arg(t));
  return r;
}
}  // namespace

void TKvBancoSicredi::LerRetorno400(const QStringList& Linhas) {
  // Undoes the changes of limit on every way out, a refusal in the middle of the file included;
  // otherwise later titles would be held to a limit meant for reading.
  RestauraAoSair fim([this] { TamanhoMaximoNossoNum = 5; });
  TamanhoMaximoNossoNum = 20;
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  const int ano = AnoAtual();
  // TLinhaRetorno takes a start and a length, unlike the record writer, which takes first and last
  // positions: Texto(77, 3) reads what L(77, 79) writes. Linhas must hold at least one line.
  const TLinhaRetorno header(Linhas.at(0), arquivo, 1);
  if (header.Texto(77, 3) != u"748")
    throw EKvBoletoRecusa(b.NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Nome);
  const QString codigo = header.Aparado(27, 5);
  const QString documento = header.Aparado(32, 14);
  // With LeCedenteRetorno set, the file's beneficiary is accepted without comparison. The test has
  // to run before the code in the component is replaced by the file's own further down.
  if (!b.LeCedenteRetorno && codigo != SoDigitos(c.CodigoCedente))
    throw EKvBoletoRecusa(QStringLiteral("Agencia\\Conta do arquivo inválido"));
  if (header.Inteiro(95, 8, 0) > 0) b.DataArquivo = dataAnoPrimeiroSicredi(header, 95);
  b.NumeroArquivo = int(header.Inteiro(111, 7, 0));

  // From here on the beneficiary is rebuilt from the file. Its name, branch and account are not
  // read in this layout, so they are left empty rather than keeping those of the previous
  // beneficiary.
  c.Nome.clear();
  c.SetAgencia(QString());
  c.AgenciaDigito.clear();
  c.SetConta(QString());
  c.ContaDigito.clear();
  c.TipoInscricao = pJuridica;
  // The document as the file gives it, zeros too: the settlement checks it.
  b.DocumentoRetorno = documento;
  b.DocumentoRetornoLido = true;
  // Ten zeros in front mean no document was given, and the one already in the component stays.
  if (documento.left(10) != u"0000000000") {
    const QString d = SoDigitos(documento);
    TKvValidador v;
    v.TipoDocto = docCNPJ;
    v.Documento = d;
    // The field is 14 wide for both kinds of person. It is taken as a CNPJ only if its check
    // digits agree; otherwise the three leading positions are dropped and the last 11 are taken as
    // a CPF.
    if (d.size() == 14 && v.Validar()) {
      c.SetCNPJCPF(documento);
    } else {
      c.TipoInscricao = pFisica;
      c.SetCNPJCPF(documento.mid(3, 11));
    }
  }
  c.CodigoCedente = codigo;

  // Cleared only after the header has been accepted, so a file of another bank or beneficiary
  // leaves the current titles in place.
  b.ListadeBoletos.Clear();
  TamanhoMaximoNossoNum = 9;
  // The first and last lines are skipped by position, as header and trailer. The i + 1 is the line
  // number counted from 1, for the messages.
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    if (!l.Linha().startsWith(u'1')) continue;
    TKvTitulo* t = b.CriarTituloNaLista();
    t->SetCarteira(l.Texto(14, 1));
    // This choice decides how the rest of the line is read: width of the nosso número, due date,
    // kind, expenses and number of rejection reasons.
    const bool simples = t->Carteira() == u"1" || t->Carteira() == u"A";
    // The limit is widened just around SetNossoNumero for the field of 15 and goes back to 9 for
    // the next title.
    if (simples) TamanhoMaximoNossoNum = 15;
    t->SetNossoNumero(simples ? l.Texto(48, 15) : l.Texto(48, 9));
    TamanhoMaximoNossoNum = 9;
    const QString cod = l.Texto(109, 2);
    const int ocorrencia = int(l.Inteiro(109, 2, 0));
    t->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
    t->OcorrenciaOriginal.CodigoLido = cod;
    if (l.Inteiro(111, 6, 0) > 0) t->DataOcorrencia = l.Data(111, 6, ano);
    // The remittance sends one control field, SeuNumero or, without it, NumeroDocumento. The
    // return cannot tell which it was, so both receive it.
    t->SeuNumero = l.Texto(117, 10);
    t->NumeroDocumento = l.Texto(117, 10);
    if (simples && l.Inteiro(147, 6, 0) > 0) t->SetVencimento(l.Data(147, 6, ano));
    t->SetValorDocumento(l.Valor(153, 13));
    if (simples) {
      // Reverses especie400Sicredi, with a blank also read as OS. A letter outside the table
      // leaves the kind of the new title as it was.
      const QString letra = l.Texto(175, 1);
      static const char* const especies[][2] = {{" ", "OS"}, {"K", "OS"}, {"A", "DMI"}, {"B", "DR"}, {"C", "NP"}, {"D", "NR"},
                                                {"E", "NS"}, {"G", "RC"}, {"H", "LC"},  {"I", "ND"}, {"J", "DSI"}};
      for (const auto& e : especies)
        if (letra == QLatin1String(e[0])) t->EspecieDoc = QString::fromLatin1(e[1]);
      t->ValorDespesaCobranca = l.Valor(176, 13);
      t->ValorOutrasDespesas = l.Valor(189, 13);
    }
    t->ValorAbatimento = l.Valor(228, 13);
    t->ValorDesconto = l.Valor(241, 13);
    t->ValorRecebido = l.Valor(254, 13);
    t->ValorMoraJuros = l.Valor(267, 13);
    t->ValorOutrosCreditos = l.Valor(280, 13);
    // Occurrence 19 has a single letter in position 295 instead of two-digit reasons. Any letter
    // but A is described as discarded.
    if (ocorrencia == 19) {
      const QString r = l.Texto(295, 1);
      t->MotivoRejeicaoComando.append(r);
      t->DescricaoMotivoRejeicaoComando.append(r == u"A" ? QStringLiteral("A - Aceito") : QStringLiteral("D - Desprezado"));
    } else {
      const int motivos = simples ? 5 : 1;
      for (int m = 0; m < motivos; ++m) {
        const QString motivo = l.Texto(319 + 2 * m, 2);
        // The first reason is kept even when it is 00 or blank, so the title has at least one
        // entry; the others are kept only when filled. The five pairs start at 319, 321, 323, 325
        // and 327 and end just before the credit date at 329.
        if (m > 0 && (motivo == u"00" || motivo.trimmed().isEmpty())) continue;
        t->MotivoRejeicaoComando.append(motivo);
        t->DescricaoMotivoRejeicaoComando.append(CodMotivoRejeicaoTextoToDescricao(t->OcorrenciaOriginal.Tipo, motivo));
      }
    }
    t->DataCredito = dataAnoPrimeiroSicredi(l, 329);
  }
}

void TKvBancoSicredi::LerRetorno240(const QStringList& Linhas) {
  RestauraAoSair fim([this] { TamanhoMaximoNossoNum = 5; });
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  const int ano = AnoAtual();
  const TLinhaRetorno h(Linhas.at(0), arquivo, 1);
  if (h.Texto(1, 3) != u"748")
    throw EKvBoletoRecusa(u'"' + b.NomeArqRetorno + u'"' + QStringLiteral(" não é um arquivo de retorno do(a) ") +
                          Nome.toUpper());
  const QString documento = h.Texto(19, 14);
  const QString codigo = h.Aparado(33, 5);
  const QString agencia = h.Aparado(54, 4);
  // Runs while the component still holds its own beneficiary, before the assignments below replace
  // it with the file's.
  ValidarDadosRetorno(agencia, codigo, true, QString());
  if (h.Inteiro(144, 8, 0) > 0) b.DataArquivo = h.Data(144, 8, ano);
  b.NumeroArquivo = int(h.Inteiro(158, 6, 0));
  if (Linhas.size() > 1) {
    const TLinhaRetorno lote(Linhas.at(1), arquivo, 2);
    const QString dia = lote.Texto(200, 2);
    // The credit date of the whole file comes from the batch header. A day of 00 or blank means
    // none, and DataCreditoLanc keeps its value.
    if (dia != u"00" && !dia.trimmed().isEmpty()) b.DataCreditoLanc = lote.Data(200, 8, ano);
  }
  c.Nome = h.Aparado(73, 30);
  c.CodigoCedente = codigo;
  c.SetAgencia(agencia);
  c.AgenciaDigito = h.Texto(58, 1);
  c.SetConta(h.Aparado(59, 12));
  c.ContaDigito = h.Texto(71, 1);
  b.DocumentoRetorno = documento;
  b.DocumentoRetornoLido = true;
  if (documento.left(10) != u"0000000000") c.SetCNPJCPF(documento);
  c.TipoInscricao = pJuridica;

  b.ListadeBoletos.Clear();
  TamanhoMaximoNossoNum = 9;
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    // Position 14 holds the segment letter, and lines other than T are passed over here. The
    // mid(13, 1) below looks at the same position, counted from 0.
    if (l.Texto(14, 1) != u"T") continue;
    // A segment T goes with the segment U that follows it; without one the file is
    // refused rather than read with half a title.
    if (i + 1 >= Linhas.size() - 1 || Linhas.at(i + 1).mid(13, 1) != u"U")
      l.Recusa(14, 1, QStringLiteral("o segmento T não é seguido de um segmento U"));
    TKvTitulo* t = b.CriarTituloNaLista();
    const QString cod = l.Texto(16, 2);
    const int ocorrencia = int(l.Inteiro(16, 2, 0));
    t->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
    t->OcorrenciaOriginal.CodigoLido = cod;
    // Eight digits leave out the check digit, nine include it: "24200002" or "242000028".
    // NossoNumeroEmitido accepts both.
    t->SetNossoNumero(l.Aparado(38, b.LerNossoNumeroCompleto ? 9 : 8));
    // The segment U read after the title and its own number, which name the T's line.
    const TLinhaRetorno u(Linhas.at(i + 1), arquivo, i + 2);
    t->SetCarteira(l.Texto(58, 1));
    t->NumeroDocumento = l.Aparado(59, 15);
    if (l.Inteiro(74, 8, 0) > 0) t->SetVencimento(l.Data(74, 8, ano));
    t->SetValorDocumento(l.Valor(82, 15));
    t->SeuNumero = l.Aparado(106, 25);
    const QString pessoa = l.Texto(133, 1);
    // The document is aligned to the right in 134 to 148, so the kind of person decides where it
    // starts: the last 11 positions for a CPF, the last 14 for a CNPJ, all 15 for anything else.
    t->Sacado.Pessoa = pessoa == u"1" ? pFisica : pessoa == u"2" ? pJuridica : pOutras;
    t->Sacado.CNPJCPF = t->Sacado.Pessoa == pFisica ? l.Texto(138, 11) : t->Sacado.Pessoa == pJuridica ? l.Texto(135, 14)
                                                                                                     : l.Texto(134, 15);
    t->Sacado.NomeSacado = l.Aparado(149, 40);
    t->ValorDespesaCobranca = l.Valor(199, 15);
    for (int m = 0; m < 5; ++m) {
      const QString motivo = l.Texto(214 + 2 * m, 2);
      // Unlike in CNAB 400, a blank reason is skipped in the first place too, so the list may be
      // empty, while 00 is kept.
      if (motivo.trimmed().isEmpty()) continue;
      t->MotivoRejeicaoComando.append(motivo);
      t->DescricaoMotivoRejeicaoComando.append(CodMotivoRejeicaoTextoToDescricao(t->OcorrenciaOriginal.Tipo, motivo));
    }
    t->ValorMoraJuros = u.Valor(18, 15);
    t->ValorDesconto = u.Valor(33, 15);
    t->ValorAbatimento = u.Valor(48, 15);
    t->ValorIOF = u.Valor(63, 15);
    t->ValorPago = u.Valor(78, 15);
    t->ValorRecebido = u.Valor(93, 15);
    t->ValorOutrasDespesas = u.Valor(108, 15);
    t->ValorOutrosCreditos = u.Valor(123, 15);
    t->DataOcorrencia = u.Data(138, 8, ano);
    // A blank credit date takes the occurrence date, which must therefore be read first.
    t->DataCredito = u.Texto(146, 2).trimmed().isEmpty() ? t->DataOcorrencia : u.Data(146, 8, ano);
    // Steps over the segment U just read; the loop's own increment then moves to the line after
    // it.
    ++i;
  }
}

// The file header's document, beneficiary code, branch and account.
QList<TKvBancoClass::CampoBeneficiario240> TKvBancoSicredi::BeneficiarioRetorno240(const QString&) {
  // Start and length of each field repeat those LerRetorno240 reads from the first line, so the
  // two must be changed together.
  return {CampoDoHeaderDeArquivo(QStringLiteral("o CNPJ/CPF"), 19, 14), CampoDoHeaderDeArquivo(QStringLiteral("o código do beneficiário"), 33, 5), CampoDoHeaderDeArquivo(QStringLiteral("a agência"), 54, 4), CampoDoHeaderDeArquivo(QStringLiteral("a conta"), 59, 12)};
}

TKvBancoClass::ContaSegmentoT240 TKvBancoSicredi::ContaDoSegmentoT240() {
  // Only Conta is set; the other members keep the defaults of the structure.
  ContaSegmentoT240 p;
  p.Conta = ContaNoSegmentoT::ContaOuCodigo;
  return p;
}

}  // namespace kvboleto
