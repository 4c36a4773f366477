/*
 * Writes remittances and reads returns in CNAB 400 and CNAB 240 for bank 041, and builds the
 * barcode and the own number's two check digits, which printing and remittance share. A remittance
 * is a header call, one transaction call per title and a trailer call, in that order: the header
 * clears the running counts and totals, each title adds to them and the trailer writes them out.
 * The writers address a TRegistroCnab field by its first and last positions, whereas the readers
 * address a TLinhaRetorno field by first position and length. The readers check the file's bank
 * and beneficiary before they clear the list of titles and refill it from the detail lines.
 */
#include "finance/boleto/banks/KvBanrisul.h"

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "finance/boleto/banks/KvCnabBancos.h"

namespace kvboleto {

namespace {

// Thrown by GerarRegistroTransacao240 when the title's second instruction is none of the write-off
// codes it accepts.
const QString kBaixaIncorretaBanrisul = QStringLiteral("Código de Baixa/Devolução informado incorretamente!");

// The payer's postal code: its digits zero-filled to 8 (a "1310-100" that lost its
// leading zero is 01310100); more digits are refused.
QString cepBanrisul(TRegistroCnab& Registro, int De, int Ate, const QString& Cep) {
  // An empty postal code comes out as eight zeros and is not refused here. The positions are
  // passed in only so that the refusal can name the field.
  const QString d = SoDigitos(Cep);
  if (d.size() > 8)
    Registro.Recusa(De, Ate, QStringLiteral("o CEP do pagador"), QStringLiteral("tem mais de 8 dígitos: %1").arg(d));
  return PreencheEsquerda(d, 8);
}

// The state as two letters; anything else is refused.
QString ufBanrisul(TRegistroCnab& Registro, int De, int Ate, const QString& Uf) {
  const QString u = Uf.trimmed();
  // isLetter goes by Unicode, so an accented letter passes this test too. Only the CNAB 240
  // segment Q comes through here; the CNAB 400 detail writes the state without this check.
  const bool letras = u.size() == 2 && u.at(0).isLetter() && u.at(1).isLetter();
  if (!letras)
    Registro.Recusa(De, Ate, QStringLiteral("a UF do pagador"), QStringLiteral("não tem duas letras: \"%1\"").arg(u));
  return u;
}

// The beneficiary's code of seven digits: a code of nine carries its two check digits
// after them.
QString codigo7Banrisul(const QString& Codigo) {
  // 123456789 gives 1234567. A code of any length other than nine passes whole, so the width check
  // is left to the barcode field that receives it.
  const QString d = SoDigitos(Codigo);
  return d.size() == 9 ? d.left(7) : d;
}

// The first four characters of the branch and the beneficiary's code: 13 digits.
QString agenciaCodigoBanrisul(const TKvCedente& C) {
  // Thirteen digits come out only with a branch of four characters and a code of nine digits. The
  // branch is cut without removing punctuation, while the code is first reduced to its digits.
  return C.Agencia().trimmed().left(4) + SoDigitos(C.CodigoCedente);
}

// The movement code of a CNAB 240 title.
QString movimento240Banrisul(TKvTipoOcorrencia Tipo) {
  // A type without a case of its own goes out as 01, so a new kind of instruction needs a case
  // here before it can be sent. The CNAB 400 table below covers a different set: 18, 19 and 31
  // exist only here, 10 and 16 only there.
  switch (Tipo) {
    case toRemessaBaixar:
      return QStringLiteral("02");
    case toRemessaConcederAbatimento:
      return QStringLiteral("04");
    case toRemessaCancelarAbatimento:
      return QStringLiteral("05");
    case toRemessaAlterarVencimento:
      return QStringLiteral("06");
    case toRemessaProtestar:
      return QStringLiteral("09");
    case toRemessaCancelarInstrucaoProtestoBaixa:
      return QStringLiteral("18");
    case toRemessaCancelarInstrucaoProtesto:
      return QStringLiteral("19");
    case toRemessaOutrasOcorrencias:
      return QStringLiteral("31");
    default:
      return QStringLiteral("01");
  }
}

// The occurrence code of a CNAB 400 detail.
QString ocorrencia400Banrisul(TKvTipoOcorrencia Tipo) {
  // The same fallback to 01 applies here: a type that only the CNAB 240 table knows, such as
  // toRemessaOutrasOcorrencias, is written as 01 in this layout.
  switch (Tipo) {
    case toRemessaBaixar:
      return QStringLiteral("02");
    case toRemessaConcederAbatimento:
      return QStringLiteral("04");
    case toRemessaCancelarAbatimento:
      return QStringLiteral("05");
    case toRemessaAlterarVencimento:
      return QStringLiteral("06");
    case toRemessaProtestar:
      return QStringLiteral("09");
    case toRemessaSustarProtesto:
      return QStringLiteral("10");
    case toRemessaAlterarNumeroDiasProtesto:
      return QStringLiteral("16");
    default:
      return QStringLiteral("01");
  }
}

// An amount as the record writes it, or blanks when it is not above zero.
void valorOuBrancosBanrisul(TRegistroCnab& R, int De, int Ate, Currency Valor, const QString& Campo) {
  // Negative amounts also become blanks, so no sign ever reaches these fields.
  if (Valor > 0) R.Valor(De, Ate, Valor, Campo);
  else R.Brancos(De, Ate);
}

}  // namespace

// Sets the bank's identity and field sizes for the shared code. The own number's maximum of 8
// agrees with the eight positions it takes in the barcode and in the CNAB 400 detail; changing it
// alone would leave those fixed positions behind.
TKvBanrisul::TKvBanrisul(TKvBanco* AOwner) : TKvBancoClass(AOwner) {
  Digito = 8;
  Nome = QStringLiteral("Banrisul");
  Numero = 41;
  TamanhoMaximoNossoNum = 8;
  TamanhoAgencia = 4;
  TamanhoConta = 12;
  TamanhoCarteira = 1;
  LayoutVersaoArquivo = 40;
  // Stays below the 60 that GerarRegistroTrailler240 tests, so with this value the lot trailer
  // takes its second form.
  LayoutVersaoLote = 20;
  CodigosMoraAceitos = QStringLiteral("01");
  // The bank's service lines; their telephone numbers are the bank's to print.
  OrientacoesBanco.clear();
  OrientacoesBanco.append(QStringLiteral("SAC       BANRISUL\r\nOUVIDORIA BANRISUL"));
}

// Both layouts are written, so the argument is not looked at.
bool TKvBanrisul::EscreveRemessa(TKvLayoutRemessa) const { return true; }

// The empty body imposes no check on the branch digit, which MontarCampoCodigoCedente simply
// leaves out when it is blank.
void TKvBanrisul::ValidarAgenciaDigito() {}

// Returns two digits. The first is a modulus 10 over the number, the second a modulus 11 over the
// number followed by the first digit, and the second step may change the first. For 00009194 the
// modulus 10 sum is 8 + 9 + 2 + 9 = 28, giving 2; the modulus 11 sum is then 111, remainder 1, so
// the first digit becomes 3, the sum 113, the remainder 3 and the result 38.
QString TKvBanrisul::CalcularDigitosNossoNumero(const QString& Numero) {
  int soma = 0;
  for (int i = 0; i < Numero.size(); ++i) {
    // Digits are taken from the right, so leading zeros add nothing and the result does not depend
    // on how far the number was padded. A character that is not a digit counts as zero but still
    // uses up its weight.
    const int d = Numero.at(Numero.size() - 1 - i).digitValue();
    int p = (d < 0 ? 0 : d) * (i % 2 == 0 ? 2 : 1);
    // Taking 9 from a product of two digits equals adding its digits: 9 times 2 is 18, which
    // counts as 9.
    if (p > 9) p -= 9;
    soma += p;
  }
  int d1 = soma % 10 == 0 ? 0 : 10 - soma % 10;
  // Runs twice at most. A new first digit enters with weight 2, so a remainder of 1 becomes 3 when
  // the digit goes up by one, or 5 when it wraps from 9 to 0, and both end the loop.
  for (;;) {
    const QString s = Numero + QString::number(d1);
    int soma11 = 0;
    for (int i = 0; i < s.size(); ++i) {
      const int d = s.at(s.size() - 1 - i).digitValue();
      // The weights run 2, 3, 4, 5, 6, 7 from the right and start again at 2 on the seventh digit.
      soma11 += (d < 0 ? 0 : d) * (2 + i % 6);
    }
    const int r = soma11 % 11;
    // A remainder of 0 would give 11 by subtraction, which is not one digit, so 0 is written
    // instead.
    if (r == 0) return QString::number(d1) + u'0';
    if (r >= 2) return QString::number(d1) + QString::number(11 - r);
    // With remainder 1 the second digit would be 10. The first digit is therefore moved on, 9
    // wrapping to 0, and the modulus 11 is taken again with it.
    d1 = (d1 + 1) % 10;
  }
}

QString TKvBanrisul::CalcularDigitoVerificador(const TKvTitulo& Titulo) {
  // Uses the same eight-position form as MontarCampoNossoNumero, so the digits in the CNAB 400
  // record and those printed on the slip agree.
  return CalcularDigitosNossoNumero(PreencheEsquerda(Titulo.NossoNumero(), 8));
}

QString TKvBanrisul::MontarCampoNossoNumero(const TKvTitulo& Titulo) {
  const QString nn = PreencheEsquerda(Titulo.NossoNumero(), 8);
  // An own number of 9194 prints as 00009194.38. Segment P strips the point from this text to get
  // its ten digits, so any change of format here must still leave number and digits in that order.
  return nn + u'.' + CalcularDigitosNossoNumero(nn);
}

QString TKvBanrisul::MontarCampoCodigoCedente(const TKvTitulo&) {
  const TKvCedente& c = Cedente();
  // For branch 1234 with digit 5 and code 123456789 the result is 1234-5/123456.7.89. The code is
  // cut by position as it is held, without removing punctuation first.
  QString t = c.Agencia().left(4);
  if (!c.AgenciaDigito.isEmpty()) t += u'-' + c.AgenciaDigito;
  return t + u'/' + c.CodigoCedente.mid(0, 6) + u'.' + c.CodigoCedente.mid(6, 1) + u'.' + c.CodigoCedente.mid(7, 2);
}

QString TKvBanrisul::MontarCodigoBarras(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  // The free field has 25 positions. The first 23 are built as a record of their own because the
  // last two are check digits calculated over exactly those 23 characters.
  TRegistroCnab livre = Registro(23, QStringLiteral("campo livre do código de barras"), &Titulo);
  livre.L(1, 1, c.ResponEmissao == tbCliEmite ? QStringLiteral("2") : QStringLiteral("1"))
      .L(2, 2, QStringLiteral("1"))
      .N(3, 6, c.Agencia().trimmed().left(4), QStringLiteral("a agência"))
      .N(7, 13, codigo7Banrisul(c.CodigoCedente), QStringLiteral("o código do beneficiário"))
      .N(14, 21, Titulo.NossoNumero(), QStringLiteral("o nosso número"))
      .L(22, 23, QStringLiteral("40"));
  const QString campo = livre.Texto() + CalcularDigitosNossoNumero(livre.Texto());
  // The barcode is built without its general check digit, hence 43 positions. That digit can only
  // be calculated once everything else is in place.
  TRegistroCnab corpo = Registro(43, QStringLiteral("código de barras"), &Titulo);
  corpo.L(1, 3, QStringLiteral("041"))
      .L(4, 4, QStringLiteral("9"))
      .L(5, 8, CalcularFatorVencimento(Titulo.Vencimento()))
      .Valor(9, 18, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(19, 43, campo);
  const QString b = corpo.Texto();
  // The digit goes in as the fifth character, which makes 44 and moves the due date factor, the
  // amount and the free field one place to the right of the positions used above.
  return b.left(4) + CalcularDigitoCodigoBarras(b) + b.mid(4);
}

// ---- CNAB 400 ----

void TKvBanrisul::GerarRegistroHeader400(int, QStringList& Remessa) {
  // Must be cleared before the first title: GerarRegistroTransacao400 only adds to it and the
  // trailer writes what it finds.
  ValorTotalRemessa = Currency();
  const TKvCedente& c = Cedente();
  // The record number in 395 to 400 is the size of the list plus one, so the header gets 1 only
  // when the list arrives empty. The details and the trailer continue the numbering in the same
  // way.
  TRegistroCnab r = Registro(400, QStringLiteral("header"));
  r.L(1, 9, QStringLiteral("01REMESSA"))
      .Brancos(10, 26)
      .N(27, 39, agenciaCodigoBanrisul(c), QStringLiteral("a agência e o código do beneficiário"))
      .Brancos(40, 46)
      .A(47, 76, c.Nome)
      .L(77, 87, QStringLiteral("041BANRISUL"))
      .Brancos(88, 94)
      .Data(95, 100, Boleto().Agora(), QStringLiteral("ddmmyy"))
      .Brancos(101, 394)
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  Remessa.append(MaiusculasAZ(r.Texto()));
}

void TKvBanrisul::GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  // The codes the record writes; the title keeps its own.
  const QString mora = Titulo.CodigoMoraJuros().isEmpty() ? QStringLiteral("0") : Titulo.CodigoMoraJuros();
  // A protest date on or before the due date counts as no protest, both for the first instruction
  // and for the days in 370 and 371.
  const bool protesto = Titulo.DataProtesto() > 0 && Titulo.DataProtesto() > Titulo.Vencimento();
  QString instrucao1 = Titulo.Instrucao1.trimmed();
  // Without a protest the title's own first instruction is replaced by 23 whatever it held. With
  // one, the title's own code is kept and 09 is used only when it is empty.
  if (!protesto) instrucao1 = QStringLiteral("23");
  else if (instrucao1.isEmpty()) instrucao1 = QStringLiteral("09");
  QString instrucao2 = Titulo.Instrucao2.trimmed();
  // A fine brings in 18 only when the second instruction is free. An instruction already given
  // stays, and the fine then shows only in positions 322 to 324.
  if (Titulo.PercentualMulta > 0 && instrucao2.isEmpty()) instrucao2 = QStringLiteral("18");
  // The layout has the fine as a percentage only.
  if (Titulo.PercentualMulta > 0 && Titulo.MultaValorFixo)
    RecusaValor(Titulo, QStringLiteral("a multa em valor fixo"), QString::number(Titulo.PercentualMulta, 'f', 2));
  QString carac = QStringLiteral("1");
  if (Titulo.CaracTitulo == tcVinculada) carac = QStringLiteral("C");
  if (Titulo.CaracTitulo == tcVendor) carac = QStringLiteral("F");
  // The cases overwrite this starting value, so 08 remains for every way of issuing other than the
  // two tested below.
  QString cobranca = QStringLiteral("08");
  if (c.ResponEmissao == tbBancoEmite) cobranca = QStringLiteral("06");
  if (c.ResponEmissao == tbBancoReemite) cobranca = QStringLiteral("04");

  TRegistroCnab r = Registro(400, QStringLiteral("detalhe"), &Titulo);
  r.L(1, 1, QStringLiteral("1"))
      .Brancos(2, 17)
      .N(18, 30, agenciaCodigoBanrisul(c), QStringLiteral("a agência e o código do beneficiário"))
      .Brancos(31, 37)
      .A(38, 62, Titulo.SeuNumero)
      .N(63, 70, Titulo.NossoNumero(), QStringLiteral("o nosso número"))
      .L(71, 72, CalcularDigitoVerificador(Titulo))
      .A(73, 104, Titulo.Mensagem.value(0))
      .Brancos(105, 107)
      .L(108, 108, carac)
      .L(109, 110, ocorrencia400Banrisul(Titulo.OcorrenciaOriginal.Tipo))
      .A(111, 120, Titulo.NumeroDocumento)
      .Data(121, 126, Titulo.Vencimento(), QStringLiteral("ddmmyy"))
      .Valor(127, 139, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(140, 142, QStringLiteral("041"))
      .Brancos(143, 147)
      .L(148, 149, cobranca)
      .A(150, 150, AceiteToCodigo(Titulo))
      .Data(151, 156, Titulo.DataDocumento, QStringLiteral("ddmmyy"))
      .ADireita(157, 158, instrucao1)
      .ADireita(159, 160, instrucao2)
      .ADireita(161, 161, mora.trimmed());
  // Interest, discount, tax and rebate are left blank when they are not above zero, unlike segment
  // P in CNAB 240, which always writes the tax and the rebate as amounts.
  valorOuBrancosBanrisul(r, 162, 173, Titulo.ValorMoraJuros, QStringLiteral("os juros"));
  if (Titulo.DataDesconto > 0) r.Data(174, 179, Titulo.DataDesconto, QStringLiteral("ddmmyy"));
  else r.Brancos(174, 179);
  valorOuBrancosBanrisul(r, 180, 192, Titulo.ValorDesconto, QStringLiteral("o desconto"));
  valorOuBrancosBanrisul(r, 193, 205, Titulo.ValorIOF, QStringLiteral("o IOF"));
  valorOuBrancosBanrisul(r, 206, 218, Titulo.ValorAbatimento, QStringLiteral("o abatimento"));
  r.L(219, 220,
      s.Pessoa == pFisica     ? QStringLiteral("01")
      : s.Pessoa == pJuridica ? QStringLiteral("02")
                              : QStringLiteral("99"))
      .N(221, 234, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(235, 269, s.NomeSacado)
      .Brancos(270, 274)
      .A(275, 314, s.Logradouro + u' ' + s.Numero + u' ' + s.Complemento)
      .Brancos(315, 321);
  // A percentage of 10.00 in centavos is that percentage in tenths, which is how it fits three
  // positions: a fine of 2% gives 20, written 020, and 2.5% gives 025.
  if (Titulo.PercentualMulta > 0)
    r.N(322, 324, CentavosDoPercentual(Currency(10), Titulo.PercentualMulta), QStringLiteral("a multa"));
  else r.Brancos(322, 324);
  // Counts the days from the due date to the start of interest. Zero is written when there is no
  // such date or when it does not fall after the due date.
  r.N(325, 326,
      Titulo.DataMoraJuros > 0 && Titulo.DataMoraJuros > Titulo.Vencimento()
          ? DiasEntre(Titulo.Vencimento(), Titulo.DataMoraJuros)
          : 0,
      QStringLiteral("os dias para os juros"));
  // The record is handed to the postal code helper along with the positions so that a refusal
  // comes from this record and this title.
  r.L(327, 334, cepBanrisul(r, 327, 334, s.CEP)).A(335, 349, s.Cidade).A(350, 351, s.UF).Brancos(352, 369);
  if (protesto)
    r.N(370, 371, DiasEntre(Titulo.Vencimento(), Titulo.DataProtesto()), QStringLiteral("os dias de protesto"));
  else r.Brancos(370, 371);
  r.Brancos(372, 394).N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  // Appending comes after every field is filled, so an exception raised while filling them leaves
  // neither a line in the list nor an amount in the total.
  Remessa.append(MaiusculasAZ(r.Texto()));
  ValorTotalRemessa = ValorTotalRemessa + Titulo.ValorDocumento();
}

void TKvBanrisul::GerarRegistroTrailler400(QStringList& Remessa) {
  // Writes the total gathered since GerarRegistroHeader400 and leaves it as it is; the next header
  // is what clears it.
  TRegistroCnab r = Registro(400, QStringLiteral("trailer"));
  r.L(1, 1, QStringLiteral("9"))
      .Brancos(2, 27)
      .Valor(28, 40, ValorTotalRemessa, QStringLiteral("o valor total"))
      .Brancos(41, 394)
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  Remessa.append(MaiusculasAZ(r.Texto()));
}

// ---- CNAB 240 ----

QString TKvBanrisul::GerarRegistroHeader240(int NumeroRemessa) {
  // The lot starts from nothing here. GerarRegistroTransacao240 numbers its segments from
  // QtdRegsLote, so a value left over would make the first segment start above 1.
  QtdRegsLote = 0;
  QtdTitulosLote = 0;
  QtdSegmentosR = 0;
  ValorTotalTitulos = Currency();
  const TKvCedente& c = Cedente();
  // Read once, so the date and time of the file header and the date of the lot header all come
  // from the same instant.
  const TDateTime agora = Boleto().Agora();
  const QString tipo = c.TipoInscricao == pFisica     ? QStringLiteral("1")
                       : c.TipoInscricao == pJuridica ? QStringLiteral("2")
                                                      : QStringLiteral("9");
  TRegistroCnab a = Registro(240, QStringLiteral("header de arquivo"));
  a.L(1, 3, QStringLiteral("041"))
      .L(4, 7, QStringLiteral("0000"))
      .L(8, 8, QStringLiteral("0"))
      .Brancos(9, 17)
      .L(18, 18, tipo)
      .N(19, 32, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do beneficiário"))
      .N(33, 45, SoDigitos(c.Convenio), QStringLiteral("o convênio"))
      .Brancos(46, 52)
      .L(53, 53, QStringLiteral("0"))
      .N(54, 57, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .Digito(58, c.AgenciaDigito, QStringLiteral("o dígito da agência"))
      .N(59, 70, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .Digito(71, c.ContaDigito, QStringLiteral("o dígito da conta"))
      .Brancos(72, 72)
      .A(73, 102, c.Nome)
      .A(103, 132, Nome.toUpper())
      .Brancos(133, 142)
      .L(143, 143, QStringLiteral("1"))
      .Data(144, 151, agora, QStringLiteral("ddmmyyyy"))
      .Data(152, 157, agora, QStringLiteral("hhnnss"))
      .N(158, 163, NumeroRemessa, QStringLiteral("o número da remessa"))
      .N(164, 166, LayoutVersaoArquivo, QStringLiteral("a versão do layout do arquivo"))
      .L(167, 171, QStringLiteral("00000"))
      .Brancos(172, 240);
  // The beneficiary's document takes 15 positions here against 14 in the file header, so the
  // agreement, the branch and the account that follow sit one place further right than in the
  // record above.
  TRegistroCnab l = Registro(240, QStringLiteral("header de lote"));
  l.L(1, 3, QStringLiteral("041"))
      .L(4, 7, QStringLiteral("0001"))
      .L(8, 8, QStringLiteral("1"))
      .L(9, 9, QStringLiteral("R"))
      .L(10, 11, QStringLiteral("01"))
      .L(12, 13, versao103() ? QStringLiteral("  ") : QStringLiteral("00"))
      .N(14, 16, LayoutVersaoLote, QStringLiteral("a versão do layout do lote"))
      .Brancos(17, 17)
      .L(18, 18, tipo)
      .N(19, 33, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do beneficiário"))
      .N(34, 46, SoDigitos(c.Convenio), QStringLiteral("o convênio"))
      .Brancos(47, 53)
      .N(54, 58, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .Digito(59, c.AgenciaDigito, QStringLiteral("o dígito da agência"))
      .N(60, 71, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .Digito(72, c.ContaDigito, QStringLiteral("o dígito da conta"))
      .Brancos(73, 73);
  // The version decides three other things in this header: how the name is aligned, whether 12 and
  // 13 hold blanks or zeros, and whether 200 to 207 do.
  if (versao103()) l.A(74, 103, c.Nome);
  else l.ADireita(74, 103, c.Nome);
  l.Brancos(104, 183)
      .N(184, 191, NumeroRemessa, QStringLiteral("o número da remessa"))
      .Data(192, 199, agora, QStringLiteral("ddmmyyyy"));
  if (versao103()) l.Brancos(200, 207);
  else l.Zeros(200, 207);
  l.Brancos(208, 240);
  // Two records come back as one text joined by a line break, the file header and then the lot
  // header. The transaction and trailer methods join theirs in the same way.
  return a.Texto() + QStringLiteral("\r\n") + l.Texto();
}

QString TKvBanrisul::GerarRegistroTransacao240(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  const QString movimento = movimento240Banrisul(Titulo.OcorrenciaOriginal.Tipo);
  const bool multa = Titulo.PercentualMulta > 0;
  // The write-off code the record writes; the title keeps its own.
  QString baixa = Titulo.Instrucao2.trimmed();
  // Checked before any segment is built or any counter changes, so a refused title leaves the lot
  // as it was.
  if (!baixa.isEmpty() && baixa != u"0" && baixa != u"1" && baixa != u"2")
    throw EKvBoletoRecusa(kBaixaIncorretaBanrisul);
  // Without a code from the title, a write-off date after the due date chooses 1; otherwise the
  // position stays blank.
  if (baixa.isEmpty())
    baixa = Titulo.DataBaixa > 0 && Titulo.DataBaixa > Titulo.Vencimento() ? QStringLiteral("1") : QStringLiteral(" ");
  // The kind of title gives the wallet, and for two kinds also a contract. Any kind without a case
  // uses wallet 1 and no contract. The contract reaches the record only when versao103() holds.
  QString carteira = QStringLiteral("1"), contrato;
  switch (Titulo.CaracTitulo) {
    case tcSimples:
      contrato = QStringLiteral("805076");
      break;
    case tcVinculada:
      carteira = QStringLiteral("2");
      break;
    case tcCaucionada:
      carteira = QStringLiteral("3");
      break;
    case tcDescontada:
      carteira = QStringLiteral("4");
      contrato = QStringLiteral("603015");
      break;
    default:
      break;
  }
  // Each segment takes the next number of the lot.
  int registro = QtdRegsLote;
  // The number is raised before it is written, and P, Q and R share one sequence. If the lot
  // already has three segments, this title's P is 4, Q is 5 and R, when there is a fine, is 6. The
  // count is kept in a local variable and stored in QtdRegsLote only at the end.
  auto inicio = [&](TRegistroCnab& r, const QString& Segmento) {
    cnab::InicioSegmento240(r, Numero, ++registro, Segmento, movimento);
  };
  const bool desconto = Titulo.ValorDesconto > 0;

  TRegistroCnab p = Registro(240, QStringLiteral("segmento P"), &Titulo);
  inicio(p, QStringLiteral("P"));
  p.N(18, 22, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .Digito(23, c.AgenciaDigito, QStringLiteral("o dígito da agência"))
      .N(24, 35, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .Digito(36, c.ContaDigito, QStringLiteral("o dígito da conta"))
      .Brancos(37, 37)
      .N(38, 47, SoDigitos(MontarCampoNossoNumero(Titulo)), QStringLiteral("o nosso número"))
      .Brancos(48, 57)
      .L(58, 58, carteira)
      .L(59, 59, QStringLiteral("1"))
      .L(60, 60, versao103() ? QStringLiteral("1") : QStringLiteral("0"))
      .L(61, 61, c.ResponEmissao == tbCliEmite ? QStringLiteral("2") : QStringLiteral("1"))
      .L(62, 62,
         !versao103()                                ? QStringLiteral("0")
         : c.IdentDistribuicao == tbClienteDistribui ? QStringLiteral("2")
                                                     : QStringLiteral("1"))
      .A(63, 77, Titulo.NumeroDocumento)
      .Data(78, 85, Titulo.Vencimento(), QStringLiteral("ddmmyyyy"))
      .Valor(86, 100, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(101, 105, QStringLiteral("00000"))
      .L(106, 106, QStringLiteral("0"))
      .L(107, 108, QStringLiteral("02"))
      .A(109, 109, AceiteToCodigo(Titulo))
      .Data(110, 117, Titulo.DataProcessamento, QStringLiteral("ddmmyyyy"));
  // The date is what switches interest on: an amount without a date is not written, and the code,
  // date and amount are all zeros.
  if (Titulo.DataMoraJuros > 0)
    p.L(118, 118, QStringLiteral("1"))
        .Data(119, 126, Titulo.DataMoraJuros, QStringLiteral("ddmmyyyy"))
        .Valor(127, 141, Titulo.ValorMoraJuros, QStringLiteral("os juros"));
  else p.Zeros(118, 141);
  // A discount amount decides first: none gives 0, an amount with a date gives 1 and an amount
  // without a date gives 3. A date with no amount is therefore ignored.
  p.L(142, 142,
      !desconto                 ? QStringLiteral("0")
      : Titulo.DataDesconto > 0 ? QStringLiteral("1")
                                : QStringLiteral("3"))
      .Data(143, 150, desconto ? Titulo.DataDesconto : 0, QStringLiteral("ddmmyyyy"))
      .Valor(151, 165, desconto ? Titulo.ValorDesconto : Currency(), QStringLiteral("o desconto"))
      .Valor(166, 180, Titulo.ValorIOF, QStringLiteral("o IOF"))
      .Valor(181, 195, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .A(196, 220, Titulo.SeuNumero.isEmpty() ? Titulo.NumeroDocumento : Titulo.SeuNumero);
  const int diasProtesto = Titulo.DataProtesto() > 0 ? DiasEntre(Titulo.Vencimento(), Titulo.DataProtesto()) : 0;
  // The request not to protest is tested first, so it wins over a protest date, but only when
  // versao103() holds. In the other version such a title with a protest date still sends the days.
  if (versao103() && Titulo.CodigoNegativacao == cnNaoProtestar) p.L(221, 223, QStringLiteral("300"));
  else if (diasProtesto > 0)
    p.L(221, 221, QStringLiteral("1")).N(222, 223, diasProtesto, QStringLiteral("os dias de protesto"));
  else p.L(221, 223, QStringLiteral("000"));
  p.A(224, 224, baixa);
  if (Titulo.DataBaixa > 0)
    p.N(225, 227, DiasEntre(Titulo.Vencimento(), Titulo.DataBaixa), QStringLiteral("os dias para baixa"));
  else p.Brancos(225, 227);
  p.L(228, 229, QStringLiteral("09"))
      .N(230, 239, versao103() ? contrato : QString(), QStringLiteral("o contrato"))
      .L(240, 240, versao103() ? QStringLiteral("1") : QStringLiteral(" "));

  TRegistroCnab q = Registro(240, QStringLiteral("segmento Q"), &Titulo);
  inicio(q, QStringLiteral("Q"));
  q.L(18, 18,
      s.Pessoa == pFisica     ? QStringLiteral("1")
      : s.Pessoa == pJuridica ? QStringLiteral("2")
                              : QStringLiteral("9"))
      .N(19, 33, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(34, 73, s.NomeSacado)
      .A(74, 113, s.Logradouro)
      .A(114, 128, s.Bairro);
  q.L(129, 136, cepBanrisul(q, 129, 136, s.CEP)).A(137, 151, s.Cidade);
  // The state is checked in a call of its own once the fields before it are in place, with the
  // record passed so that a refusal can point to 152 and 153.
  q.A(152, 153, ufBanrisul(q, 152, 153, s.UF))
      .Zeros(154, 169)
      .Brancos(170, 209)
      .L(210, 212, QStringLiteral("000"))
      .Brancos(213, 240);
  QString texto = p.Texto() + QStringLiteral("\r\n") + q.Texto();

  // Either kind of fine reaches the record as an amount in centavos, which is why position 66
  // holds the same code for both. For a document of 150.00 a fine of 2% gives 300; a fixed fine of
  // 2.50 gives 250. A title without a fine has no segment R at all.
  if (multa) {
    // A fine in reais is its amount; a percentage is taken of the document's value.
    const qint64 valorMulta = Titulo.MultaValorFixo
                                  ? Centavos(Currency(Titulo.PercentualMulta))
                                  : CentavosDoPercentual(Titulo.ValorDocumento(), Titulo.PercentualMulta);
    TRegistroCnab r = Registro(240, QStringLiteral("segmento R"), &Titulo);
    inicio(r, QStringLiteral("R"));
    r.L(18, 18, QStringLiteral("0"))
        .Zeros(19, 26)
        .Zeros(27, 41)
        .L(42, 42, QStringLiteral("0"))
        .Zeros(43, 50)
        .Zeros(51, 65)
        .L(66, 66, QStringLiteral("1"))
        // A fine without its date starts the day after the due date.
        .L(67, 74, DefineDataMulta(Titulo, QStringLiteral("ddmmyyyy")))
        .N(75, 89, valorMulta, QStringLiteral("a multa"))
        .Brancos(90, 179);
    // Both branches fill the record from 180 to its end, differing in where zeros give way to
    // blanks. A change to one must still cover every position up to 240.
    if (versao103())
      r.Brancos(180, 199)
          .Zeros(200, 207)
          .Zeros(208, 210)
          .Zeros(211, 215)
          .Brancos(216, 216)
          .Zeros(217, 228)
          .Brancos(229, 230)
          .L(231, 231, QStringLiteral("0"))
          .Brancos(232, 240);
    else r.Zeros(180, 207).Brancos(208, 240);
    texto += QStringLiteral("\r\n") + r.Texto();
    ++QtdSegmentosR;
  }
  // The shared counters are updated only after all segments are built, so an exception while
  // filling one leaves the lot's numbering and total untouched.
  QtdRegsLote = registro;
  ++QtdTitulosLote;
  ValorTotalTitulos = ValorTotalTitulos + Titulo.ValorDocumento();
  return texto;
}

QString TKvBanrisul::GerarRegistroTrailler240(const QStringList&) {
  // The guard does its clearing when the method is left, by return or by exception, so the counts
  // are still there while the two trailers are built. Clearing them directly at this point would
  // write zeros.
  RestauraAoSair zera([this] {
    QtdRegsLote = 0;
    QtdTitulosLote = 0;
    QtdSegmentosR = 0;
    ValorTotalTitulos = Currency();
  });
  TRegistroCnab l = Registro(240, QStringLiteral("trailer de lote"));
  // The lot counts its segments plus its own header and trailer. Two titles, one of them with a
  // fine, make five segments and give 7.
  l.L(1, 3, QStringLiteral("041"))
      .L(4, 7, QStringLiteral("0001"))
      .L(8, 8, QStringLiteral("5"))
      .Brancos(9, 17)
      .N(18, 23, QtdRegsLote + 2, QStringLiteral("a quantidade de registros do lote"))
      .N(24, 29, QtdTitulosLote, QStringLiteral("a quantidade de títulos"))
      .Valor(30, 46, ValorTotalTitulos, QStringLiteral("o valor total dos títulos"));
  if (LayoutVersaoLote >= 60) l.Zeros(47, 115).Brancos(116, 240);
  else l.Zeros(47, 123).Brancos(124, 240);
  TRegistroCnab a = Registro(240, QStringLiteral("trailer de arquivo"));
  // The file adds its own header and trailer to the lot's records, so the same five segments give
  // 9 here. One lot is all that is written, hence the fixed count of lots.
  a.L(1, 3, QStringLiteral("041"))
      .L(4, 7, QStringLiteral("9999"))
      .L(8, 8, QStringLiteral("9"))
      .Brancos(9, 17)
      .L(18, 23, QStringLiteral("000001"))
      .N(24, 29, QtdRegsLote + 4, QStringLiteral("a quantidade de registros do arquivo"))
      .L(30, 35, QStringLiteral("000000"))
      .Brancos(36, 240);
  return l.Texto() + QStringLiteral("\r\n") + a.Texto();
}

// ---- Returns ----

void TKvBanrisul::LerRetorno400(const QStringList& Linhas) {
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  const int ano = AnoAtual();
  // Expects at least one line, since the first is read without checking the size.
  const TLinhaRetorno header(Linhas.at(0), arquivo, 1);
  // The bank's number stands in 77 to 79. A field that is not a number yields -1, which matches no
  // bank, so it is refused with the same message as another bank's file.
  if (header.Inteiro(77, 3, -1) != Numero)
    throw EKvBoletoRecusa(u'"' + b.NomeArqRetorno + QStringLiteral("\" não é um arquivo de retorno do(a) ") +
                          Nome.toUpper());

  const QString nomeEmpresa = header.Aparado(47, 30);
  QString agencia = header.Aparado(27, 4);
  QString conta = header.Aparado(31, 9);
  // Twelve digits instead of thirteen mean the branch was written with three. For 123123456789
  // followed by a blank, the first cut gives 1231 and 23456789; the second gives 123, filled to
  // 0123, and 123456789.
  if (SoDigitos(agencia + conta).size() == 12) {
    agencia = PreencheEsquerda(header.Aparado(27, 3), 4);
    conta = header.Aparado(30, 9);
  }
  b.NumeroArquivo = int(header.Inteiro(386, 9, 0));
  b.DataArquivo = header.Data(95, 6, ano);
  // The value read as the account is held against the beneficiary's code, not his account. The
  // check is skipped when the beneficiary is to be taken from the file itself.
  if (!b.LeCedenteRetorno && (agencia != SoDigitos(c.Agencia()) || conta != SoDigitos(c.CodigoCedente)))
    throw EKvBoletoRecusa(QStringLiteral("Agência\\Conta do arquivo inválido"));
  // The return names the beneficiary by his branch and, in the account's place, his
  // code: the code goes where the beneficiary's code is held against the account's,
  // and stands for the account, which the file does not give.
  b.NomeiaContaRetorno(agencia, conta);
  if (b.LeCedenteRetorno) {
    c.Nome = nomeEmpresa;
    c.SetAgencia(agencia);
    c.SetConta(conta);
    c.CodigoCedente = conta;
    // The agreement and the digits are not read from this header, so they are emptied to keep the
    // previous beneficiary's values from standing beside the new branch and code.
    c.Convenio.clear();
    c.AgenciaDigito.clear();
    c.ContaDigito.clear();
  }

  // Cleared only after the header is accepted, so a file refused for its bank or beneficiary
  // leaves the earlier titles in place.
  b.ListadeBoletos.Clear();
  // Leaves out the header and the last line, the trailer. A file with just those two yields an
  // empty list.
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    if (!l.Linha().startsWith(u'1')) continue;
    TKvTitulo* t = b.CriarTituloNaLista();
    // The own number without its two check digits, as the receivables keep it.
    t->SetNossoNumero(l.Texto(63, 8));
    t->SeuNumero = l.Texto(38, 25);
    t->NumeroDocumento = l.Texto(117, 10);
    t->SetValorDocumento(l.Valor(153, 13));
    t->ValorAbatimento = l.Valor(228, 13);
    t->ValorDesconto = l.Valor(241, 13);
    t->ValorRecebido = l.Valor(254, 13);
    t->ValorMoraJuros = l.Valor(267, 13);
    t->ValorOutrosCreditos = l.Valor(280, 13);
    t->ValorDespesaCobranca = l.Valor(176, 13);
    t->ValorOutrasDespesas = l.Valor(189, 13);
    // A due date or credit date of zeros or blanks is skipped, and the title keeps the value it
    // was created with.
    if (l.Inteiro(147, 6, 0) > 0) t->SetVencimento(l.Data(147, 6, ano));
    if (l.Inteiro(296, 6, 0) > 0) t->DataCredito = l.Data(296, 6, ano);
    t->DataOcorrencia = l.Data(111, 6, ano);
    const qint64 codigo = l.Inteiro(109, 2, 0);
    t->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(int(codigo));
    // The code is also kept as text, exactly as it came, beside the type it was translated to.
    t->OcorrenciaOriginal.CodigoLido = l.Texto(109, 2);
    // Reasons are read for these three occurrences only. The five codes of two characters start at
    // 383, 385, 387, 389 and 391, and blank ones are skipped.
    if (codigo == 3 || codigo == 16 || codigo == 18) {
      for (int k = 0; k < 5; ++k) {
        const QString m = l.Texto(383 + 2 * k, 2);
        if (m.trimmed().isEmpty()) continue;
        // The code and its description are added together, so the same index in both lists refers
        // to the same reason.
        t->MotivoRejeicaoComando.append(m);
        t->DescricaoMotivoRejeicaoComando.append(
            CodMotivoRejeicaoTextoToDescricao(t->OcorrenciaOriginal.Tipo, m.trimmed()));
      }
    }
  }
}

void TKvBanrisul::LerRetorno240(const QStringList& Linhas) {
  const TLinhaRetorno header(Linhas.at(0), NomeArquivoRetorno(), 1);
  // Tested before the try block, so the message for another bank's file reaches the user as it is,
  // without the general reading error around it.
  if (header.Inteiro(1, 3, -1) != Numero)
    throw EKvBoletoRecusa(u'"' + Boleto().NomeArqRetorno + QStringLiteral("\" não é um arquivo de retorno do(a) ") +
                          Nome.toUpper());
  // Any EKvErro from the reading is turned into one refusal that carries its message. Titles added
  // to the list before the failure are not removed here.
  try {
    lerRetorno240(Linhas);
  } catch (const EKvErro& e) {
    // One message for the user, with the cause that stopped the reading.
    throw EKvBoletoRecusa(
        QStringLiteral("Não foi possível realizar a leitura do arquivo de retorno \"%1\" do(a) %2: %3")
            .arg(Boleto().NomeArqRetorno, Nome.toUpper(), e.mensagem()));
  }
}

void TKvBanrisul::lerRetorno240(const QStringList& Linhas) {
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  const int ano = AnoAtual();
  const TLinhaRetorno header(Linhas.at(0), arquivo, 1);
  // value() gives an empty line when the file has no second one, where at() would go out of range.
  const TLinhaRetorno lote(Linhas.value(1), arquivo, 2);
  const QString agencia = lote.Aparado(54, 5);
  const QString conta = lote.Aparado(60, 12);
  // The field has 15 positions from 19; reading starts at 20 to take the last 14, the length of a
  // CNPJ.
  const QString documento = SoDigitos(lote.Texto(20, 14));
  b.NumeroArquivo = int(header.Inteiro(158, 6, 0));
  b.DataArquivo = header.Data(144, 8, ano);
  b.DataCreditoLanc = lote.Data(200, 8, ano);
  // The lot header names the beneficiary by his branch and account, the account's
  // digit in a place of its own.
  b.NomeiaContaRetorno(agencia, conta, lote.Aparado(72, 1));
  // Stands before the beneficiary is changed and before the list is cleared, so a file that fails
  // this check alters neither.
  ValidarDadosRetorno(agencia, conta, false, documento);
  if (b.LeCedenteRetorno) {
    c.Nome = header.Aparado(73, 30);
    c.TipoInscricao = header.Texto(18, 1) == u"1" ? pFisica : pJuridica;
    c.SetCNPJCPF(documento);
    c.Convenio = lote.Aparado(34, 13);
    c.SetAgencia(agencia);
    c.AgenciaDigito = lote.Aparado(59, 1);
    c.SetConta(conta);
    c.ContaDigito = lote.Aparado(72, 1);
  }
  b.ListadeBoletos.Clear();
  // Stops before the last three lines: the final U and the two trailers. In a file of six lines
  // only index 2 is visited, a T, with its U at index 3. This bound also keeps the reading of line
  // i + 1 within the list.
  for (int i = 2; i < Linhas.size() - 3; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    // Only a T starts a title. The line right after it is read as its U without testing its
    // segment letter, so the two must be adjacent.
    if (l.Texto(14, 1) != u"T") continue;
    TKvTitulo* t = b.CriarTituloNaLista();
    const QString pessoa = l.Texto(133, 1);
    t->Sacado.Pessoa = pessoa == u"1" ? pFisica : pessoa == u"2" ? pJuridica : pOutras;
    // The document is aligned to the right in the 15 positions from 134 to 148: a CPF is the last
    // 11, from 138, and a CNPJ the last 14, from 135. For any other kind of person the whole field
    // is kept.
    t->Sacado.CNPJCPF = t->Sacado.Pessoa == pFisica     ? l.Texto(138, 11)
                        : t->Sacado.Pessoa == pJuridica ? l.Texto(135, 14)
                                                        : l.Texto(134, 15);
    t->Sacado.NomeSacado = l.Aparado(149, 40);
    t->NumeroDocumento = l.Aparado(59, 15);
    // This layout's reader fills both numbers from the same field, whereas the CNAB 400 reader has
    // a place for each.
    t->SeuNumero = t->NumeroDocumento;
    t->SetCarteira(l.Texto(58, 1));
    // The own number without its two check digits, as the receivables keep it.
    t->SetNossoNumero(l.Aparado(38, 8));
    // The segment U read after the title and its own number, which name the T's line.
    const TLinhaRetorno u(Linhas.at(i + 1), arquivo, i + 2);
    t->SetVencimento(l.Data(74, 8, ano));
    t->SetValorDocumento(l.Valor(82, 15));
    t->ValorDespesaCobranca = l.Valor(199, 15);
    t->ValorMoraJuros = u.Valor(18, 15);
    t->ValorDesconto = u.Valor(33, 15);
    t->ValorAbatimento = u.Valor(48, 15);
    t->ValorIOF = u.Valor(63, 15);
    t->ValorPago = u.Valor(78, 15);
    t->ValorRecebido = u.Valor(93, 15);
    t->ValorOutrasDespesas = u.Valor(108, 15);
    t->ValorOutrosCreditos = u.Valor(123, 15);
    t->DataOcorrencia = u.Data(138, 8, ano);
    t->DataCredito = u.Data(146, 8, ano);
    const QString codigo = l.Texto(16, 2);
    // AB is the one code with letters handled here. It cannot be read as a number, so 999 stands
    // for it in the translation, while CodigoLido keeps the letters.
    t->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo == u"AB" ? 999 : int(l.Inteiro(16, 2, 0)));
    t->OcorrenciaOriginal.CodigoLido = codigo;
    // Unlike the CNAB 400 reader, this one takes the reasons for every occurrence, from five
    // places of two characters between 214 and 223.
    for (int k = 0; k < 5; ++k) {
      const QString m = l.Texto(214 + 2 * k, 2);
      if (m.trimmed().isEmpty()) continue;
      t->MotivoRejeicaoComando.append(m);
      t->DescricaoMotivoRejeicaoComando.append(
          CodMotivoRejeicaoTextoToDescricao(t->OcorrenciaOriginal.Tipo, m.trimmed()));
    }
  }
}

// The first lot header's document, agreement, branch and account, as the reader takes them.
QList<TKvBancoClass::CampoBeneficiario240> TKvBanrisul::BeneficiarioRetorno240(const QString&) {
  // Each entry gives a first position and a length, matching the lot header that
  // GerarRegistroHeader240 writes: the agreement, for instance, takes 34 to 46, which is 13
  // positions. The argument is ignored because nothing comes from the file header.
  return {CampoDoHeaderDeLote(QStringLiteral("o CNPJ/CPF"), 19, 15), CampoDoHeaderDeLote(QStringLiteral("o convênio"), 34, 13), CampoDoHeaderDeLote(QStringLiteral("a agência"), 54, 5), CampoDoHeaderDeLote(QStringLiteral("a conta"), 60, 12)};
}

}  // namespace kvboleto
