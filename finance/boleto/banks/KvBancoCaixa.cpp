/*
 * Builds the own number, the barcode and the CNAB 400 and 240 remittance records of bank 104, and
 * reads its return files in both layouts. DefineCodigoCedente, DefineModalidade and
 * FormatarNossoNumero supply the digits that the barcode and the title records share, so a change
 * in one of them reaches all of these. The layout versions held by the object decide whether the
 * beneficiary's code has six or seven digits. A CNAB 240 file needs its header first, then the
 * titles, then the trailer, because the three share the counters QtdRegsLote, QtdTitulosLote and
 * ValorTotalTitulos. A return is checked against the bank number and the beneficiary before its
 * titles replace the list.
 */
#include "finance/boleto/banks/KvBancoCaixa.h"

#include <cmath>

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "finance/boleto/banks/KvBancoCaixaComum.h"
#include "platform/KvSysUtils.h"

namespace kvboleto {

namespace {

// The CNAB 400 detail's movement code (positions 109-110); another kind is "01".
const cnab::CodigoTipo kMovimento400Caixa[] = {
    {2, toRemessaBaixar},
    {3, toRemessaConcederAbatimento},
    {4, toRemessaCancelarAbatimento},
    {5, toRemessaAlterarVencimento},
    {6, toRemessaAlterarUsoEmpresa},
    {7, toRemessaAlterarPrazoProtesto},
    {8, toRemessaAlterarPrazoDevolucao},
    {9, toRemessaAlterarOutrosDados},
    {10, toRemessaAlterarDadosEmissaoBloqueto},
    {11, toRemessaAlterarProtestoDevolucao},
    {12, toRemessaAlterarDevolucaoProtesto},
    {13, toRemessaAlterarValorTitulo},
};

// Document kinds of the CNAB 400 detail (compared exactly); another is "00".
const cnab::EspecieCodigo kEspecies400Caixa[] = {{"DM", "01"}, {"NP", "02"}, {"DS", "03"},
                                                 {"NS", "05"}, {"LC", "06"}, {"OU", "09"}};

// The same choice in two widths: one digit for the CNAB 240 records, two for the CNAB 400 ones. A
// kind other than pFisica counts as a company, so it gives "2" or "02".
QString tipoInscricaoCaixa(const TKvCedente& C, bool Cnab240) {
  if (Cnab240) return C.TipoInscricao == pFisica ? QStringLiteral("1") : QStringLiteral("2");
  return C.TipoInscricao == pFisica ? QStringLiteral("01") : QStringLiteral("02");
}

// The rightmost `Tamanho` characters of a text.
QString direitaCaixa(const QString& Texto, int Tamanho) { return Texto.right(Tamanho); }

// A date of a return given as day, month and the year's last two digits; 0 for
// "00/00/00" or a text that makes no date.

[[noreturn]] void naoEDaCaixa(const TKvBoleto& Boleto, const QString& Nome) {
  // The exception ends the reading; both callers use it before they change the beneficiary or the
  // list of titles.
  throw EKvBoletoRecusa(Boleto.NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Nome);
}

}  // namespace

// The values set here are also the defaults of the layout: with file version 50 and lot version
// 30, LayoutSeteDigitos is false and the beneficiary's code has six digits. Changing the versions
// later changes the barcode and the remittance records too.
TKvCaixaEconomica::TKvCaixaEconomica(TKvBanco* AOwner) : TKvBancoClass(AOwner) {
  Digito = 0;
  Nome = QStringLiteral("Caixa Economica Federal");
  Numero = 104;
  TamanhoAgencia = 5;
  TamanhoMaximoNossoNum = 15;
  TamanhoCarteira = 2;
  LayoutVersaoArquivo = 50;
  LayoutVersaoLote = 30;
  CodigosMoraAceitos = QStringLiteral("123");
  // The bank's customer service, the site after the ombudsman's number.
  OrientacoesBanco.clear();
  OrientacoesBanco.append(caixa::Atendimento() + QStringLiteral(" - caixa.gov.br"));
}

// True whatever the layout, since both the CNAB 400 and the CNAB 240 records are written below.
bool TKvCaixaEconomica::EscreveRemessa(TKvLayoutRemessa) const { return true; }
QString TKvCaixaEconomica::DefineLocalPagamento() { return caixa::LocalPagamento(); }
// The accepted title gives "A", not "S"; any other state gives "N". Position 150 of the CNAB 400
// detail and position 109 of segment P both take this letter.
QString TKvCaixaEconomica::AceiteToCodigoSimNao(const TKvTitulo& Titulo) {
  return Titulo.Aceite == atSim ? QStringLiteral("A") : QStringLiteral("N");
}
// The empty override puts no condition on the branch digit. The CNAB 240 records pass that digit
// through DigitoOuZero when they write it.
void TKvCaixaEconomica::ValidarAgenciaDigito() {}

// File version 107 counts only together with lot version 67, while file version 7 is enough by
// itself. Every place that depends on the code's width asks this method, so a new seven-digit
// version has to be added here and nowhere else.
bool TKvCaixaEconomica::LayoutSeteDigitos() const {
  return (LayoutVersaoArquivo == 107 && LayoutVersaoLote == 67) || LayoutVersaoArquivo == 7;
}

// The code as a numeric field of exactly six or seven positions, after trimming. Other methods
// place the result in fixed columns and rely on this width, so they should take the code from here
// and not from CodigoCedente directly.
QString TKvCaixaEconomica::DefineCodigoCedente() {
  const int largura = LayoutSeteDigitos() ? 7 : 6;
  TRegistroCnab r = Registro(largura, QStringLiteral("código do cedente"));
  return r.N(1, largura, Cedente().CodigoCedente.trimmed(), QStringLiteral("o código do cedente")).Texto();
}

// The digit is calculated over the code in its full width of six or seven digits, not over the
// text as it was typed.
QString TKvCaixaEconomica::CalcularDigitoCodigoCedente() {
  return QString::number(caixa::Digito(DefineCodigoCedente()));
}

// The first digit comes from the wallet, "RG" giving 1 and "SR" giving 2; the second from who
// sends the slip, 1 for the bank and 4 otherwise. So "SR" sent by the beneficiary is "24". The
// comparison is case-sensitive after trimming, and another wallet throws, which also stops the own
// number, the barcode and the remittance records.
QString TKvCaixaEconomica::DefineModalidade(const TKvTitulo& Titulo) {
  const QString carteira = Titulo.Carteira().trimmed();
  const bool banco = Titulo.EnvioBoleto == ebBanco;
  if (carteira == u"RG") return banco ? QStringLiteral("11") : QStringLiteral("14");
  if (carteira == u"SR") return banco ? QStringLiteral("21") : QStringLiteral("24");
  throw EKvBoletoRecusa(
      QStringLiteral("Carteira Inválida.\r\nUtilize \"RG\" ou \"SR\"\r\n%1: o %2 tem a carteira \"%3\"")
          .arg(Nome, Titulo.Identificacao(), Titulo.Carteira()));
}

// Gives 17 digits: the two of the modality and the 15 of the number, from which anything but
// digits is removed first. With "RG" sent by the beneficiary, number 19 becomes
// "14000000000000019". Callers cut this text by position, so its length must not change.
QString TKvCaixaEconomica::FormatarNossoNumero(const TKvTitulo& Titulo) {
  const QString modalidade = DefineModalidade(Titulo);
  TRegistroCnab r = Registro(15, QStringLiteral("nosso número"), &Titulo);
  return modalidade + r.N(1, 15, SoDigitos(Titulo.NossoNumero()), QStringLiteral("o nosso número")).Texto();
}

// The modality takes part in the calculation, so the same number gets its digit from different
// input under "14" and "24".
QString TKvCaixaEconomica::CalcularDigitoVerificador(const TKvTitulo& Titulo) {
  return QString::number(caixa::Digito(FormatarNossoNumero(Titulo)));
}

QString TKvCaixaEconomica::MontarCampoNossoNumero(const TKvTitulo& Titulo) {
  return FormatarNossoNumero(Titulo) + u'-' + CalcularDigitoVerificador(Titulo);
}

// Only the last four characters of the branch are shown: "01234" gives "1234".
QString TKvCaixaEconomica::MontarCampoCodigoCedente(const TKvTitulo&) {
  const TKvCedente& c = Cedente();
  return direitaCaixa(c.Agencia(), 4) + u'/' + c.CodigoCedente + u'-' + CalcularDigitoCodigoCedente();
}

// The text has 43 positions until the general check digit, calculated over all of them, is put in
// as the fifth, which makes the 44 of a barcode. The free field has its own digit and must be
// complete before that.
QString TKvCaixaEconomica::MontarCodigoBarras(const TKvTitulo& Titulo) {
  const QString codigo = DefineCodigoCedente();
  // Seven digits in either case: a seven-digit code fills the place alone, a six-digit one is
  // followed by its check digit. The free field would lose its length if the digit were added to
  // both.
  const QString prefixo = LayoutSeteDigitos() ? codigo : codigo + CalcularDigitoCodigoCedente();
  const QString nn = FormatarNossoNumero(Titulo);
  // The two modality digits are spread between the parts of the number. For "14123456789012345"
  // the pieces after the prefix are "123", "1", "456", "4" and "789012345". With the seven digits
  // of the prefix that makes 24, and the digit added next fills the 25 positions from 19 to 43.
  QString livre = prefixo + nn.mid(2, 3) + nn.mid(0, 1) + nn.mid(5, 3) + nn.mid(1, 1) + nn.mid(8, 9);
  livre += QString::number(caixa::Digito(livre));
  TRegistroCnab r = Registro(43, QStringLiteral("código de barras"), &Titulo);
  r.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 4, QStringLiteral("9"))
      .L(5, 8, CalcularFatorVencimento(Titulo.Vencimento()))
      .Valor(9, 18, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(19, 43, livre);
  const QString corpo = r.Texto();
  return corpo.left(4) + CalcularDigitoCodigoBarras(corpo) + corpo.mid(4);
}

// ---- CNAB 400 remittance ----

void TKvCaixaEconomica::GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  const QString codigo = DefineCodigoCedente();
  TRegistroCnab r = Registro(400, QStringLiteral("header"));
  r.L(1, 11, QStringLiteral("01REMESSA01"))
      .A(12, 26, QStringLiteral("COBRANCA"))
      .N(27, 30, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .A(31, 37, codigo)
      .Brancos(38, 46)
      .A(47, 76, c.Nome)
      .L(77, 79, QStringLiteral("104"))
      .A(80, 94, QStringLiteral("C ECON FEDERAL"))
      .Data(95, 100, Boleto().Agora(), QStringLiteral("ddmmyy"))
      .A(101, 103, LayoutSeteDigitos() ? QStringLiteral("007") : QString())
      .Brancos(104, 389)
      .N(390, 394, NumeroRemessa, QStringLiteral("o número da remessa"))
      .L(395, 400, QStringLiteral("000001"));
  Remessa.append(MaiusculasAZ(r.Texto()));
}

// Appends one record for the title, or two when it has a message. Both are finished before the
// list is touched, so an exception while either is being built leaves the list, and with it the
// numbering, as it was.
void TKvCaixaEconomica::GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  const QString codigo = DefineCodigoCedente();
  const QString modalidade = DefineModalidade(Titulo);
  const QString nn = FormatarNossoNumero(Titulo);
  // Modality "11" sends 15 zeros in place of the own number; the others send the number without
  // its modality, which has positions 57-58 to itself. The message record repeats the same field.
  const QString campoNosso = modalidade == u"11" ? QString(15, u'0') : nn.mid(2);
  QString emissao;
  switch (c.ResponEmissao) {
    case tbCliEmite:
      emissao = QStringLiteral("20");
      break;
    case tbBancoEmite:
      emissao = QStringLiteral("11");
      break;
    // This layout has codes for two kinds of issue only; the CNAB 240 segments also have codes for
    // tbBancoReemite and tbBancoNaoReemite.
    default:
      RecusaValor(Titulo, QStringLiteral("a emissão do boleto"), cnab::NomeEmissao(c.ResponEmissao));
  }
  // CodigoDoTipo answers with a negative number for a kind that the table lacks, and the next line
  // turns that into movement 1.
  int movimento = cnab::CodigoDoTipo(kMovimento400Caixa, Titulo.OcorrenciaOriginal.Tipo);
  if (movimento < 0) movimento = 1;
  const TDateTime vencimento = Titulo.Vencimento();
  // A protest date counts only when it is later than the due date; one on the due date itself is
  // treated as no protest. This choice sets the instruction and also the number of days further
  // down.
  const bool protesto = Titulo.DataProtesto() > 0 && Titulo.DataProtesto() > vencimento;
  // The instructions the record carries, worked out without touching the title.
  const QString instrucoes = protesto ? QStringLiteral("0100") : QStringLiteral("0200");
  // The interest date is kept only with an interest value above zero; otherwise it is zero. The
  // fine uses the same text when it has no date of its own, so a change here also moves the fine's
  // date.
  const TDateTime dataJuros = Titulo.ValorMoraJuros > 0 && Titulo.DataMoraJuros >= 0.00125 ? Titulo.DataMoraJuros : 0;
  const QString textoJuros = FormataData(dataJuros, QStringLiteral("ddmmyy"));
  // Zeros stand for no discount. A discount whose date is not after 1 January 2000, which includes
  // an unset date of zero, is sent as "777777".
  QString dataDesconto = QStringLiteral("000000");
  if (Titulo.ValorDesconto > 0)
    dataDesconto = Titulo.DataDesconto <= EncodeDate(2000, 1, 1)
                       ? QStringLiteral("777777")
                       : FormataData(Titulo.DataDesconto, QStringLiteral("ddmmyy"));
  const bool multa = Titulo.PercentualMulta > 0;
  QString dataMulta = QStringLiteral("000000");
  if (multa) dataMulta = Titulo.DataMulta > 0 ? FormataData(Titulo.DataMulta, QStringLiteral("ddmmyy")) : textoJuros;
  // 99 is sent when neither date applies. Protest comes before the write-off date, so a title with
  // both sends the days to protest: due on 10 March, protest on 15 March and write-off on 30 March
  // gives 5, not 20.
  int prazo = 99;
  if (protesto) prazo = DiasEntre(vencimento, Titulo.DataProtesto());
  else if (Titulo.DataBaixa > 0 && Titulo.DataBaixa > vencimento) prazo = DiasEntre(vencimento, Titulo.DataBaixa);
  // Inside the range the number of the enum value itself is written, so the order of those
  // TKvTipoDesconto values is part of the file format. A discount of a kind outside the range is
  // sent as "1", and no discount as "0".
  QString codigoDesconto = QStringLiteral("0");
  if (Titulo.ValorDesconto > 0)
    codigoDesconto = Titulo.TipoDesconto >= tdValorFixoAteData && Titulo.TipoDesconto <= tdPercentualValorNominalDiaUtil
                         ? QString::number(int(Titulo.TipoDesconto))
                         : QStringLiteral("1");
  const char* especie = cnab::CodigoDaEspecie(kEspecies400Caixa, Titulo.EspecieDoc);
  const QString agencia = SoDigitos(c.Agencia());

  TRegistroCnab r = Registro(400, QStringLiteral("detalhe"), &Titulo);
  r.L(1, 1, QStringLiteral("1"))
      .L(2, 3, tipoInscricaoCaixa(c, false))
      .N(4, 17, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do cedente"));
  // Both forms fill positions 18 to 27. The seven-digit code takes one position more, so the
  // branch gives way to three zeros; with six digits, four positions of branch come first.
  if (LayoutSeteDigitos()) r.L(18, 20, QStringLiteral("000")).L(21, 27, codigo);
  else r.N(18, 21, agencia, QStringLiteral("a agência")).L(22, 27, codigo);
  // The fine is written as an amount, not as a rate: 2% of a document of 1,000.00 gives 2000
  // centavos in positions 358-367. The record number is the size of the list plus one, so the
  // first title after the header is 2.
  r.L(28, 29, emissao)
      .L(30, 31, QStringLiteral("00"))
      .A(32, 56, Titulo.SeuNumero)
      .L(57, 58, modalidade)
      .L(59, 73, campoNosso)
      .Brancos(74, 77)
      .L(78, 83, textoJuros)
      .L(84, 84, codigoDesconto)
      .Brancos(85, 106)
      .L(107, 108, QStringLiteral("01"))
      .N(109, 110, movimento, QStringLiteral("o código de movimento"))
      .A(111, 120, Titulo.NumeroDocumento)
      .Data(121, 126, vencimento, QStringLiteral("ddmmyy"))
      .Valor(127, 139, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(140, 142, QStringLiteral("104"))
      .L(143, 147, QStringLiteral("00000"))
      .L(148, 149, especie ? QString::fromLatin1(especie) : QStringLiteral("00"))
      .L(150, 150, AceiteToCodigoSimNao(Titulo))
      .Data(151, 156, Titulo.DataDocumento, QStringLiteral("ddmmyy"))
      .L(157, 160, instrucoes)
      .Valor(161, 173, Titulo.ValorMoraJuros, QStringLiteral("os juros"))
      .L(174, 179, dataDesconto)
      .Valor(180, 192, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .Valor(193, 205, Titulo.ValorIOF, QStringLiteral("o IOF"))
      .Valor(206, 218, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .L(219, 220, s.Pessoa == pFisica ? QStringLiteral("01") : QStringLiteral("02"))
      .N(221, 234, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(235, 274, s.NomeSacado)
      .A(275, 314, s.Logradouro.trimmed() + QStringLiteral(", ") + s.Numero.trimmed() + u' ' + s.Complemento.trimmed())
      .A(315, 326, s.Bairro)
      .N(327, 334, SoDigitos(s.CEP), QStringLiteral("o CEP do pagador"))
      .A(335, 349, s.Cidade.trimmed())
      .A(350, 351, s.UF)
      .L(352, 357, dataMulta)
      .Centavos(358, 367, multa ? CentavosDoPercentual(Titulo.ValorDocumento(), Titulo.PercentualMulta) : 0,
                QStringLiteral("a multa"))
      .A(368, 389, s.SacadoAvalista.NomeAvalista)
      .N(390, 391, Titulo.Instrucao3.trimmed(), QStringLiteral("a instrução 3"))
      .N(392, 393, prazo, QStringLiteral("os dias de protesto ou devolução"))
      .L(394, 394, QStringLiteral("1"))
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  const QString detalhe = MaiusculasAZ(r.Texto());
  // Without a message the title is this one record, and the next title takes the number right
  // after it.
  if (Titulo.Mensagem.isEmpty()) {
    Remessa.append(detalhe);
    return;
  }
  // The message record: lines 1 to 6 of the message; the rest is not sent.
  TRegistroCnab m = Registro(400, QStringLiteral("mensagem"), &Titulo);
  m.L(1, 1, QStringLiteral("2"))
      .L(2, 3, tipoInscricaoCaixa(c, false))
      .N(4, 17, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do cedente"))
      .N(18, 21, agencia, QStringLiteral("a agência"))
      .A(22, 28, codigo)
      .Brancos(29, 56)
      .L(57, 58, modalidade)
      .L(59, 73, campoNosso)
      .Brancos(74, 106)
      .L(107, 108, QStringLiteral("01"))
      .N(109, 110, movimento, QStringLiteral("o código de movimento"))
      .Brancos(111, 139)
      .L(140, 142, QStringLiteral("104"));
  // Six fields of 40 positions, from 143-182 for the first line to 343-382 for the sixth. value()
  // gives an empty text for a line the list does not have, so a shorter message needs no check.
  for (int i = 0; i < 6; ++i) m.A(143 + 40 * i, 182 + 40 * i, Titulo.Mensagem.value(i));
  // The detail has not been appended yet, so its place is counted too. With only the header in the
  // list the detail is 2 and this record is 3.
  m.Brancos(383, 394).N(395, 400, Remessa.size() + 2, QStringLiteral("o número do registro"));
  const QString mensagem = MaiusculasAZ(m.Texto());
  Remessa.append(detalhe);
  Remessa.append(mensagem);
}

// ---- CNAB 240 remittance ----

QString TKvCaixaEconomica::GerarRegistroHeader240(int NumeroRemessa) {
  QtdRegsLote = 0;
  QtdTitulosLote = 0;
  ValorTotalTitulos = Currency();
  const TKvCedente& c = Cedente();
  const QString codigo = DefineCodigoCedente();
  // The field has seven positions in both layouts, so a six-digit code is filled up with a zero.
  // In the lot header the six-digit code is also written alone in positions 60-65, which hold
  // zeros in the seven-digit layouts.
  const QString codigo7 = PreencheDireita(codigo, 7, u'0');
  const QString tipo = tipoInscricaoCaixa(c, true);
  const TDateTime agora = Boleto().Agora();
  TRegistroCnab a = Registro(240, QStringLiteral("header de arquivo"));
  a.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 7, QStringLiteral("0000"))
      .L(8, 8, QStringLiteral("0"))
      .Brancos(9, 17)
      .L(18, 18, tipo)
      .N(19, 32, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do cedente"))
      .Zeros(33, 52)
      .N(53, 57, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .Digito(58, cnab::DigitoOuZero(c.AgenciaDigito), QStringLiteral("o dígito da agência"))
      .L(59, 65, codigo7)
      .Zeros(66, 71)
      .L(72, 72, QStringLiteral("0"))
      .A(73, 102, c.Nome)
      .A(103, 132, QStringLiteral("CAIXA ECONOMICA FEDERAL"))
      .Brancos(133, 142)
      .L(143, 143, QStringLiteral("1"))
      .Data(144, 151, agora, QStringLiteral("ddmmyyyy"))
      .Data(152, 157, agora, QStringLiteral("hhnnss"))
      .N(158, 163, NumeroRemessa, QStringLiteral("o número da remessa"))
      .N(164, 166, LayoutVersaoArquivo, QStringLiteral("a versão do arquivo"))
      .Zeros(167, 171)
      .Brancos(172, 191)
      .A(192, 211, Boleto().Homologacao ? QStringLiteral("REMESSA-TESTE") : QStringLiteral("REMESSA-PRODUCAO"))
      .Brancos(212, 240);
  TRegistroCnab l = Registro(240, QStringLiteral("header de lote"));
  l.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 7, QStringLiteral("0001"))
      .L(8, 8, QStringLiteral("1"))
      .L(9, 9, QStringLiteral("R"))
      .L(10, 11, QStringLiteral("01"))
      .L(12, 13, QStringLiteral("00"))
      .N(14, 16, LayoutVersaoLote, QStringLiteral("a versão do lote"))
      .Brancos(17, 17)
      .L(18, 18, tipo)
      .N(19, 33, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do cedente"))
      .L(34, 40, codigo7)
      .Zeros(41, 53)
      .N(54, 58, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .Digito(59, cnab::DigitoOuZero(c.AgenciaDigito), QStringLiteral("o dígito da agência"))
      .L(60, 65, LayoutSeteDigitos() ? QStringLiteral("000000") : codigo)
      .Zeros(66, 72)
      .L(73, 73, QStringLiteral("0"))
      .A(74, 103, c.Nome)
      .Brancos(104, 183)
      .N(184, 191, NumeroRemessa, QStringLiteral("o número da remessa"))
      .Data(192, 199, agora, QStringLiteral("ddmmyyyy"))
      .Zeros(200, 207)
      .Brancos(208, 240);
  return a.Texto() + QStringLiteral("\r\n") + l.Texto();
}

// Returns segments P, Q and R, and S when there is a message, joined by line breaks. The title
// itself stays unchanged; what is kept from it is its share in the counters for the trailer.
QString TKvCaixaEconomica::GerarRegistroTransacao240(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  const QString codigo7 = PreencheDireita(DefineCodigoCedente(), 7, u'0');
  const QString modalidade = DefineModalidade(Titulo);
  const QString nn = FormatarNossoNumero(Titulo);
  const QString movimento = TipoOcorrenciaToCodRemessa(Titulo.OcorrenciaOriginal.Tipo);
  // Counts in a local copy that goes back to QtdRegsLote only at the end. If a segment is refused
  // halfway, the lot's totals still describe the titles that were finished.
  int registro = QtdRegsLote;
  // Each call takes the next record number, so the segments must be started in the order in which
  // they are joined below, and each only once.
  auto inicio = [&](TRegistroCnab& r, const QString& Segmento) {
    cnab::InicioSegmento240(r, Numero, ++registro, Segmento, movimento);
  };
  QString emissao;
  switch (c.ResponEmissao) {
    case tbCliEmite:
      emissao = QStringLiteral("20");
      break;
    case tbBancoEmite:
      emissao = QStringLiteral("11");
      break;
    case tbBancoReemite:
      emissao = QStringLiteral("41");
      break;
    case tbBancoNaoReemite:
      emissao = QStringLiteral("50");
      break;
    default:
      RecusaValor(Titulo, QStringLiteral("a emissão do boleto"), cnab::NomeEmissao(c.ResponEmissao));
  }
  const TDateTime vencimento = Titulo.Vencimento();
  const bool juros = Titulo.ValorMoraJuros > 0;
  // The title's own code has priority, even without an interest value, and only its first
  // character is used. Without one, "1" goes with an interest value and "3" with none.
  const QString codigoMora = !Titulo.CodigoMoraJuros().isEmpty() ? Titulo.CodigoMoraJuros().left(1)
                             : juros                             ? QStringLiteral("1")
                                                                 : QStringLiteral("3");
  const bool desconto = Titulo.ValorDesconto > 0;
  // The kind is compared without regard to case, unlike in the CNAB 400 detail, and an unknown one
  // becomes "99" instead of "00".
  QString especie = cnab::CodigoEspecie240(Titulo.EspecieDoc, 25, Qt::CaseInsensitive);
  if (especie.isEmpty()) especie = QStringLiteral("99");
  // Two different tests of protest. The first needs a number of days and fills positions 221-223;
  // the other needs a date after the due date and decides position 224, where a write-off date
  // after the due date overrides it. A title can pass one and fail the other.
  const bool protesto = Titulo.DataProtesto() > 0 && Titulo.DiasDeProtesto > 0;
  const bool baixa = Titulo.DataBaixa > 0 && Titulo.DataBaixa > vencimento;
  const bool protestoDepois = Titulo.DataProtesto() > 0 && Titulo.DataProtesto() > vencimento;
  const bool multa = Titulo.PercentualMulta > 0;
  const TKvSacadoAvalista& av = s.SacadoAvalista;

  // The own number goes in without its first two digits, since positions 41-42 already carry the
  // modality. Dates and values of interest and discount are sent as zero unless the value is above
  // zero, so a leftover date on the title does not reach the file.
  TRegistroCnab p = Registro(240, QStringLiteral("segmento P"), &Titulo);
  inicio(p, QStringLiteral("P"));
  p.N(18, 22, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .Digito(23, cnab::DigitoOuZero(c.AgenciaDigito), QStringLiteral("o dígito da agência"))
      .L(24, 30, codigo7)
      .Zeros(31, 40)
      .L(41, 42, modalidade)
      .L(43, 57, nn.mid(2))
      .L(58, 58, QStringLiteral("1"))
      .L(59, 59, QStringLiteral("1"))
      .L(60, 60, QStringLiteral("2"))
      .L(61, 62, emissao)
      .A(63, 73, Titulo.NumeroDocumento)
      .Brancos(74, 77)
      .Data(78, 85, vencimento, QStringLiteral("ddmmyyyy"))
      .Valor(86, 100, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .Zeros(101, 105)
      .L(106, 106, QStringLiteral("0"))
      .A(107, 108, especie)
      .L(109, 109, AceiteToCodigoSimNao(Titulo))
      .Data(110, 117, Titulo.DataDocumento, QStringLiteral("ddmmyyyy"))
      .A(118, 118, codigoMora)
      .Data(119, 126, juros && Titulo.DataMoraJuros > 0 ? Titulo.DataMoraJuros : 0, QStringLiteral("ddmmyyyy"))
      .Valor(127, 141, juros ? Titulo.ValorMoraJuros : Currency(), QStringLiteral("os juros"))
      .L(142, 142,
         !desconto                                    ? QStringLiteral("0")
         : Titulo.TipoDesconto == tdPercentualAteData ? QStringLiteral("2")
                                                      : QStringLiteral("1"))
      .Data(143, 150, desconto && Titulo.DataDesconto > 0 ? Titulo.DataDesconto : 0, QStringLiteral("ddmmyyyy"))
      .Valor(151, 165, desconto ? Titulo.ValorDesconto : Currency(), QStringLiteral("o desconto"))
      .Valor(166, 180, Titulo.ValorIOF, QStringLiteral("o IOF"))
      .Valor(181, 195, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .A(196, 220, Titulo.SeuNumero.isEmpty() ? Titulo.NumeroDocumento : Titulo.SeuNumero)
      .L(221, 221, protesto ? QStringLiteral("1") : QStringLiteral("3"))
      .N(222, 223, protesto ? Titulo.DiasDeProtesto : 0, QStringLiteral("os dias de protesto"))
      .L(224, 224, protestoDepois && !baixa ? QStringLiteral("2") : QStringLiteral("1"))
      .N(225, 227, baixa ? DiasEntre(vencimento, Titulo.DataBaixa) : 0, QStringLiteral("os dias de baixa"))
      .L(228, 229, QStringLiteral("09"))
      .Zeros(230, 239)
      .Brancos(240, 240);

  // Position 154 depends on the guarantor's name alone: with an empty name it is "0", whatever
  // kind the guarantor has. Positions 210-212 stay blank only for file version 50 and hold "000"
  // for the others.
  TRegistroCnab q = Registro(240, QStringLiteral("segmento Q"), &Titulo);
  inicio(q, QStringLiteral("Q"));
  q.L(18, 18, s.Pessoa == pJuridica ? QStringLiteral("2") : QStringLiteral("1"))
      .N(19, 33, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(34, 73, s.NomeSacado)
      .A(74, 113, s.Logradouro + u' ' + s.Numero + u' ' + s.Complemento)
      .A(114, 128, s.Bairro)
      .N(129, 136, SoDigitos(s.CEP), QStringLiteral("o CEP do pagador"))
      .A(137, 151, s.Cidade)
      .A(152, 153, s.UF)
      .L(154, 154,
         av.NomeAvalista.isEmpty() ? QStringLiteral("0")
         : av.Pessoa == pJuridica  ? QStringLiteral("2")
                                   : QStringLiteral("1"))
      .N(155, 169, SoDigitos(av.CNPJCPF), QStringLiteral("o CNPJ/CPF do sacador/avalista"))
      .A(170, 209, av.NomeAvalista)
      .A(210, 212, LayoutVersaoArquivo == 50 ? QString() : QStringLiteral("000"))
      .Brancos(213, 240);

  // The fine is calculated over a base of 100, which yields the percentage with two decimals: 2.5%
  // is written as 250. A fine without a date starts on the day after the due date; without a fine,
  // the date and the amount are zero.
  TRegistroCnab r = Registro(240, QStringLiteral("segmento R"), &Titulo);
  inicio(r, QStringLiteral("R"));
  r.L(18, 18, QStringLiteral("0"))
      .Zeros(19, 41)
      .L(42, 42, QStringLiteral("0"))
      .Zeros(43, 65)
      .L(66, 66,
         !multa                  ? QStringLiteral("0")
         : Titulo.MultaValorFixo ? QStringLiteral("1")
                                 : QStringLiteral("2"))
      .Data(67, 74,
            !multa                 ? 0
            : Titulo.DataMulta > 0 ? Titulo.DataMulta
                                   : vencimento + 1,
            QStringLiteral("ddmmyyyy"))
      .N(75, 89, multa ? CentavosDoPercentual(Currency(100), Titulo.PercentualMulta) : 0, QStringLiteral("a multa"))
      .Brancos(90, 179)
      .A(180, 229, s.Email)
      .Brancos(230, 240);

  QString registros = p.Texto() + QStringLiteral("\r\n") + q.Texto() + QStringLiteral("\r\n") + r.Texto();
  const QStringList& msg = Titulo.Mensagem;
  if (!msg.isEmpty()) {
    TRegistroCnab sg = Registro(240, QStringLiteral("segmento S"), &Titulo);
    inicio(sg, QStringLiteral("S"));
    // One or two lines share a single field of 140 positions, two being joined by " / ". From
    // three lines on the segment changes to kind "3", which has separate fields.
    if (msg.size() < 3) {
      sg.L(18, 18, QStringLiteral("2"))
          .L(19, 20, QStringLiteral("00"))
          .A(21, 160, msg.size() == 1 ? msg.at(0) : msg.at(0) + QStringLiteral(" / ") + msg.at(1))
          .L(161, 162, QStringLiteral("00"))
          .Brancos(163, 240);
    } else {
      // Lines 3 to 7; the first two are not written.
      sg.L(18, 18, QStringLiteral("3"));
      // Five fields of 40 positions, from 19-58 to 179-218, which is why the blanks begin at 219.
      // Lines missing at the end of the list become empty fields through value().
      for (int i = 0; i < 5; ++i) sg.A(19 + 40 * i, 58 + 40 * i, msg.value(2 + i));
      sg.Brancos(219, 240);
    }
    registros += QStringLiteral("\r\n") + sg.Texto();
  }
  // Reached only after every segment has been built. The record count, the title count and the
  // total must move together, because the trailer writes all three.
  QtdRegsLote = registro;
  ++QtdTitulosLote;
  ValorTotalTitulos = ValorTotalTitulos + Titulo.ValorDocumento();
  return registros;
}

// Takes its figures from the counters and not from the list it receives. The lot adds its own
// header and trailer to the segments, the file two records more: a title with a message and one
// without make 4 + 3 = 7 segments, so the lot has 9 and the file 11. The counters are cleared
// afterwards.
QString TKvCaixaEconomica::GerarRegistroTrailler240(const QStringList&) {
  TRegistroCnab l = Registro(240, QStringLiteral("trailer de lote"));
  cnab::InicioTrailerLote240(l, Numero, QtdRegsLote + 2);
  l.N(24, 29, QtdTitulosLote, QStringLiteral("a quantidade de títulos"))
      .Valor(30, 46, ValorTotalTitulos, QStringLiteral("o valor total"))
      .Zeros(47, 92)
      .Brancos(93, 240);
  TRegistroCnab a = Registro(240, QStringLiteral("trailer de arquivo"));
  cnab::InicioTrailerArquivo240(a, Numero, QtdRegsLote + 4);
  a.Brancos(30, 240);
  QtdRegsLote = 0;
  QtdTitulosLote = 0;
  ValorTotalTitulos = Currency();
  return l.Texto() + QStringLiteral("\r\n") + a.Texto();
}

// ---- Returns ----

void TKvCaixaEconomica::LerRetorno400(const QStringList& Linhas) {
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  const int ano = AnoAtual();
  const int largura = TamanhoMaximoNossoNum;
  // The width of the own number is an attribute of the object and is set to the 15 positions of
  // this layout while reading. The earlier width is saved before the change and put back when the
  // method ends, by an exception too.
  RestauraAoSair restaura([this, largura] { TamanhoMaximoNossoNum = largura; });
  TamanhoMaximoNossoNum = 15;
  const TLinhaRetorno h(Linhas.at(0), arquivo, 1);
  // The default of -1 makes an unreadable bank field differ from 104, so it is refused like
  // another bank's file.
  if (h.Inteiro(77, 3, -1) != Numero) naoEDaCaixa(b, Nome);
  const QString nome = h.Aparado(47, 30);
  const QString agencia = h.Texto(27, 4);
  const QString codigo = h.Aparado(31, 7);
  b.NumeroArquivo = int(h.Inteiro(390, 5, 0));
  b.DataArquivo = h.Data(95, 6, ano);
  ValidarDadosRetorno(agencia, codigo, true, QString());
  if (b.LeCedenteRetorno) {
    c.Nome = nome;
    c.SetAgencia(agencia);
    c.CodigoCedente = codigo;
  }
  b.ListadeBoletos.Clear();
  // The first and last lines are the header and the trailer and are left out; a file of two lines
  // or fewer gives an empty list. The reader gets i + 1 because file lines are counted from 1.
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    // Only records that begin with 1 or 7 become titles; another kind is skipped without an error.
    if (!l.Linha().startsWith(u'1') && !l.Linha().startsWith(u'7')) continue;
    TKvTitulo* t = b.CriarTituloNaLista();
    t->SeuNumero = l.Texto(32, 25);
    t->NumeroDocumento = l.Texto(117, 10);
    const TKvTipoOcorrencia tipo = CodOcorrenciaToTipo(int(l.Inteiro(109, 2, 0)));
    t->OcorrenciaOriginal.Tipo = tipo;
    t->OcorrenciaOriginal.CodigoLido = cnab::CodigoLido(l, 109);
    t->DataOcorrencia = l.Data(111, 6, ano);
    t->SetVencimento(l.Data(147, 6, ano));
    t->SetValorDocumento(l.Valor(153, 13));
    t->ValorIOF = l.Valor(215, 13);
    t->ValorAbatimento = l.Valor(228, 13);
    t->ValorDesconto = l.Valor(241, 13);
    t->ValorRecebido = l.Valor(254, 13);
    t->ValorMoraJuros = l.Valor(267, 13);
    t->ValorOutrosCreditos = l.Valor(280, 13);
    t->SetCarteira(l.Texto(57, 2));
    t->SetNossoNumero(l.Texto(59, 15));
    t->ValorDespesaCobranca = l.Valor(176, 13);
    t->DataCredito = l.Data(294, 6, ano);
    // Positions 80-81 are read as a reason only for a refused entry. Zero, also the default for an
    // unreadable field, adds nothing. The code and its description are added together, so the two
    // lists keep matching indexes.
    if (tipo == toRetornoRegistroRecusado) {
      const qint64 motivo = l.Inteiro(80, 2, 0);
      if (motivo != 0) {
        t->MotivoRejeicaoComando.append(QString::number(motivo));
        t->DescricaoMotivoRejeicaoComando.append(CodMotivoRejeicaoToDescricao(tipo, int(motivo)));
      }
    }
  }
}

// Needs at least two lines, since the header of the lot is read from the second before the loop.
// As in the CNAB 400 reader, the checks come before the beneficiary's data and the list are
// changed.
void TKvCaixaEconomica::LerRetorno240(const QStringList& Linhas) {
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  const int ano = AnoAtual();
  const TLinhaRetorno h(Linhas.at(0), arquivo, 1);
  if (h.Texto(1, 3) != u"104") naoEDaCaixa(b, Nome);
  const QString nome = h.Aparado(73, 30);
  const QString agencia = h.Aparado(53, 5);
  // File version 047 carries a 6-digit account.
  const bool versao047 = h.Texto(164, 3) == u"047";
  // The check digit follows the account directly, so its position moves with the width: 65 in
  // version 047, 64 before. Both must change together, because account and digit are joined to
  // form the beneficiary's code.
  const QString conta = h.Aparado(59, versao047 ? 6 : 5);
  const QString digitoConta = h.Texto(versao047 ? 65 : 64, 1);
  b.NumeroArquivo = int(h.Inteiro(158, 6, 0));
  const TLinhaRetorno lote(Linhas.at(1), arquivo, 2);
  // The date is stored as ddmmyyyy in positions 192-199, and only the last two digits of the year,
  // at 198, are read. The credit date at 200 works the same way.
  b.DataArquivo = lote.DataDePartes(192, 194, 198, ano);
  b.DataCreditoLanc = lote.DataDePartes(200, 202, 206, ano);
  const TKvPessoaCedente tipoInscricao = h.Texto(18, 1) == u"1" ? pFisica : pJuridica;
  // The field ends at position 33 in both cases. A company's document is the last 14 of its 15
  // positions, a person's the 11 that begin at 23, so the filling zeros stay out.
  const QString documento =
      tipoInscricao == pJuridica ? lote.Aparado(19, 15).right(14) : lote.Aparado(23, 11).right(11);
  ValidarDadosRetorno(agencia, conta + digitoConta, true, documento);
  // The kind found in the file header is stored even when LeCedenteRetorno is off; the name,
  // document, branch and account below are taken over only when it is on.
  c.TipoInscricao = tipoInscricao;
  if (b.LeCedenteRetorno) {
    c.Nome = nome;
    // The kind first: the document is validated as the kind it is.
    c.TipoInscricao = lote.Texto(18, 1) == u"1" ? pFisica : pJuridica;
    c.SetCNPJCPF(documento);
    c.SetAgencia(agencia);
    c.AgenciaDigito = QStringLiteral("0");
    c.SetConta(conta);
    c.ContaDigito = digitoConta;
    c.CodigoCedente = conta + digitoConta;
  }

  b.ListadeBoletos.Clear();
  // Points to the title of the latest segment T. The U and W segments that follow complete that
  // title, so the order of the lines matters; lines before the first T, such as the lot header,
  // are passed over while it is null.
  TKvTitulo* t = nullptr;
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    const QString segmento = l.Texto(14, 1);
    if (segmento == u"T") t = b.CriarTituloNaLista();
    if (!t) continue;
    if (segmento == u"T") {
      const QString codigo = l.Texto(16, 2);
      const TKvTipoOcorrencia tipo = CodOcorrenciaToTipo(int(l.Inteiro(16, 2, 0)));
      t->OcorrenciaOriginal.Tipo = tipo;
      t->OcorrenciaOriginal.CodigoLido = cnab::CodigoLido(l, 16);
      t->SeuNumero = l.Aparado(106, 25);
      t->NumeroDocumento = l.Texto(59, 11);
      // The payer's kind, which settles nothing: "0" or no number names none.
      const QString pessoa = l.Texto(133, 1);
      qint64 n = 0;
      if (pessoa == u"1") t->Sacado.Pessoa = pFisica;
      else if (pessoa == u"2") t->Sacado.Pessoa = pJuridica;
      else if (pessoa == u"0" || !LeInteiro(pessoa, n)) t->Sacado.Pessoa = pOutras;
      t->Sacado.CNPJCPF = l.Texto(134, 15);
      t->Sacado.NomeSacado = l.Texto(149, 40);
      const TDateTime vencimento = l.DataDePartes(74, 76, 80, ano);
      // A due date that reads as zero is not assigned, so the title keeps the one it was created
      // with.
      if (vencimento != 0) t->SetVencimento(vencimento);
      t->SetValorDocumento(l.Valor(82, 15));
      t->ValorDespesaCobranca = l.Valor(199, 15);
      t->SetNossoNumero(l.Texto(42, 15));
      t->SetCarteira(l.Texto(40, 2));
      // Positions 214-215 change meaning with the movement code: for 06, 09 and 17 they tell how
      // the title was settled, for 02, 03, 26 and 30 they hold a reason. For other codes they are
      // not read.
      if (codigo == u"06" || codigo == u"09" || codigo == u"17") {
        t->CodigoLiquidacao = l.Texto(214, 2);
        t->CodigoLiquidacaoDescricao = CodigoLiquidacaoToDescricao(int(l.Inteiro(214, 2, 0)));
        const qint64 forma = l.Inteiro(216, 2, 0);
        t->Liquidacao.FormaPagamento = forma == 1   ? QStringLiteral("Dinheiro")
                                       : forma == 2 ? QStringLiteral("Cheque")
                                                    : QString();
      } else if (codigo == u"02" || codigo == u"03" || codigo == u"26" || codigo == u"30") {
        const qint64 motivo = l.Inteiro(214, 2, 0);
        if (motivo != 0) {
          t->MotivoRejeicaoComando.append(QString::number(motivo));
          t->DescricaoMotivoRejeicaoComando.append(CodMotivoRejeicaoToDescricao(tipo, int(motivo)));
        }
      }
      // Zeros in the bank field stand for this bank and become 104. The default of -1 keeps an
      // unreadable field apart from zeros, so it is not taken for 104.
      const qint64 banco = l.Inteiro(97, 3, -1);
      t->Liquidacao.Banco = banco == 0 ? 104 : int(banco);
      t->Liquidacao.Agencia = l.Texto(100, 5);
    } else if (segmento == u"U") {
      cnab::LeSegmentoU(l, *t, ano);
    } else if (segmento == u"W") {
      cnab::LeSegmentoW(*this, l, *t);
    }
  }
}

// The document of the first lot header, the file header's branch and code (six
// digits in version 047, five before).
QList<TKvBancoClass::CampoBeneficiario240> TKvCaixaEconomica::BeneficiarioRetorno240(const QString& HeaderArquivo) {
  // mid() counts from 0, so index 163 is position 164, the version field that LerRetorno240 also
  // reads. The widths of six and five must stay equal to those it uses for the account.
  return {CampoDoHeaderDeLote(QStringLiteral("o CNPJ/CPF"), 19, 15), CampoDoHeaderDeArquivo(QStringLiteral("a agência"), 53, 5),
          CampoDoHeaderDeArquivo(QStringLiteral("o código do beneficiário"), 59, HeaderArquivo.mid(163, 3) == u"047" ? 6 : 5)};
}

// Only LarguraConta is set, to zero; the rest keeps the defaults of the structure.
TKvBancoClass::ContaSegmentoT240 TKvCaixaEconomica::ContaDoSegmentoT240() {
  ContaSegmentoT240 p;
  p.LarguraConta = 0;
  return p;
}

}  // namespace kvboleto
