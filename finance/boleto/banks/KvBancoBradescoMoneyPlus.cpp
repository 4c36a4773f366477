/*
 * Turns a slip into remittance lines for this bank, in CNAB 400 or CNAB 240, and translates its
 * occurrence codes. The constructor's numbers configure the base, while TKvUniprime does the check
 * digit, the free field and most of the code translation. A CNAB 400 title is appended to the
 * caller's list and numbered from the list's size; a CNAB 240 title is returned as text and
 * numbered by a counter kept in the object. The CNAB 240 header must therefore be produced before
 * the titles of each file, since it resets that counter.
 */
#include "finance/boleto/banks/KvBancoBradescoMoneyPlus.h"

#include <cmath>

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvMotivosRejeicao.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "platform/KvSysUtils.h"
#include "finance/boleto/banks/KvCnabBancos.h"
#include "finance/boleto/banks/KvUniprime.h"

namespace kvboleto {

namespace {

// Read from type to code for CNAB 240 remittances: toRemessaBaixar gives movement 2. CNAB 400
// takes its codes from TKvUniprime, so a change here leaves that layout alone. A type without a
// row gets whatever cnab::CodigoMovimento returns for a miss.
const cnab::CodigoTipo kMovimentoMoneyPlus240[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaConcederDesconto},
    {8, toRemessaCancelarDesconto},
    {9, toRemessaProtestar},
    {10, toRemessaSustarProtestoBaixarTitulo},
    {11, toRemessaSustarProtestoManterCarteira},
    {13, toRemessaDispensarJuros},
    {15, toRemessaTipo51},
    {31, toRemessaTipo14},
    {45, toRemessaTipo66},
    {46, toRemessaTipo67},
};

}  // namespace

// The widths must agree with the fixed fields further down: the own number's 11 is the width of
// positions 71 to 81 in the CNAB 400 detail and of 46 to 56 in segment P, and the account's 7 is
// that of 30 to 36 in the detail.
TKvBancoBradescoMoneyPlus::TKvBancoBradescoMoneyPlus(TKvBanco* AOwner) : TKvBancoClass(AOwner) {
  Numero = 274;
  Digito = 7;
  Nome = QStringLiteral("MONEYPLUS");
  TamanhoMaximoNossoNum = 11;
  TamanhoAgencia = 4;
  TamanhoConta = 7;
  TamanhoCarteira = 2;
  LayoutVersaoArquivo = 84;
  LayoutVersaoLote = 42;
  DensidadeGravacao = QStringLiteral("06250");
  MultiplicadorInicial = 2;
  MultiplicadorFinal = 7;
  IdentificadorSistema = QStringLiteral("MX");
}

// True for whatever layout is asked, hence the unnamed argument.
bool TKvBancoBradescoMoneyPlus::EscreveRemessa(TKvLayoutRemessa) const { return true; }

QString TKvBancoBradescoMoneyPlus::CalcularDigitoVerificador(const TKvTitulo& Titulo) {
  // The wallet goes straight in front of the number: wallet 09 and number 00000000001 are
  // calculated as 0900000000001. The same number under another wallet can therefore carry another
  // digit.
  return TKvUniprime::DigitoFamilia(KvCalcDigito, Titulo.Carteira() + Titulo.NossoNumero());
}

QString TKvBancoBradescoMoneyPlus::MontarCampoLivre(const TKvTitulo& Titulo) {
  // The 25-position record is opened here and filled by the family's helper. The branch is reduced
  // to its digits first, while the account is handed over as it stands.
  return TKvUniprime::CampoLivreFamilia(Registro(25, QStringLiteral("campo livre"), &Titulo),
                                        SoDigitos(Cedente().Agencia()), Titulo, Cedente().Conta());
}

QString TKvBancoBradescoMoneyPlus::MontarCampoNossoNumero(const TKvTitulo& Titulo) {
  // Wallet 09 and number 00000000001 give "09/00000000001-" and then the digit.
  return Titulo.Carteira() + u'/' + Titulo.NossoNumero() + u'-' + CalcularDigitoVerificador(Titulo);
}

// PercentualMulta has two meanings, told apart by MultaValorFixo: a rate, or an amount in reais.
// Both branches return the same scale, so the CNAB 400 detail can write the result without asking
// which was given.
qint64 TKvBancoBradescoMoneyPlus::CalcularPercentualMulta(const TKvTitulo& Titulo) {
  // In hundredths, a half to the even neighbour whichever way the fine is given: a fine
  // in reais as its exact share of the amount (R$ 2,05 of R$ 200,00 is 1,025 %, written
  // 0102 as the rate 1,025 % is).
  if (!Titulo.MultaValorFixo) return CentavosDoPercentual(Currency(100), Titulo.PercentualMulta);
  // R$ 5,00 on R$ 200,00 is 2,5 % and gives 250. The rounding must stay the one used for a rate,
  // or the same fine could be written differently depending on how it was entered.
  return PercentualDoValor(Currency(Titulo.PercentualMulta), Titulo.ValorDocumento(), 100,
                           TArredondaPercentual::MeioPar);
}

// Appends one detail and, when the base supplies one, a message record right after it. The record
// is built as one chain of inclusive, 1-based positions that must cover 1 to 400 without a gap, so
// widening a field means moving its neighbours.
void TKvBancoBradescoMoneyPlus::GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  QString nosso, digito;
  DefineNossoNumeroEDigito(nosso, digito, Titulo);
  // Keeps only the digits, so "1234-5" becomes 12345; a text that can't be read as a number gives
  // 0.
  auto numero = [](const QString& Texto) {
    qint64 n = 0;
    return LeInteiro(SoDigitos(Texto), n) ? n : 0;
  };
  // A date before 2000 counts as no discount date and becomes 0.
  const TDateTime dataDesconto = Titulo.DataDesconto < EncodeDate(2000, 1, 1) ? 0 : Titulo.DataDesconto;
  // The join tests all lines at once, and also guards at(0): a non-empty join means the list has a
  // first element. With an empty first line and a filled second one, the field still gets the
  // empty first line.
  const QString mensagem = Titulo.Mensagem.join(QString()).isEmpty() ? QString() : Titulo.Mensagem.at(0);

  TRegistroCnab r = Registro(400, QStringLiteral("detalhe"), &Titulo);
  // The fine's four places hold hundredths of a percent, so 99,99 % is the largest that fits. The
  // last field is the size plus one because this record isn't in the list yet: with only the
  // header there, the detail is number 2.
  r.L(1, 1, QStringLiteral("1"))
      .Zeros(2, 20)
      .L(21, 21, QStringLiteral("0"))
      .N(22, 24, numero(Titulo.Carteira().trimmed()), QStringLiteral("a carteira"))
      .N(25, 29, numero(c.Agencia()), QStringLiteral("a agência"))
      .N(30, 36, numero(c.Conta()), QStringLiteral("a conta"))
      .Digito(37, cnab::DigitoOuZero(c.ContaDigito), QStringLiteral("o dígito da conta"))
      .A(38, 62, Titulo.SeuNumero)
      .L(63, 65, QStringLiteral("000"))
      .L(66, 66, Titulo.PercentualMulta > 0 ? QStringLiteral("2") : QStringLiteral("0"))
      .N(67, 70, CalcularPercentualMulta(Titulo), QStringLiteral("o percentual da multa"))
      .N(71, 81, nosso, QStringLiteral("o nosso número"))
      .Digito(82, digito, QStringLiteral("o dígito do nosso número"))
      .Valor(83, 92, Titulo.ValorDescontoAntDia, QStringLiteral("o desconto por dia"))
      .L(93, 93, c.ResponEmissao != tbCliEmite ? QStringLiteral("1") : QStringLiteral("2"))
      .Brancos(94, 105)
      .L(106, 106, QStringLiteral("2"))
      .Brancos(107, 108)
      .L(109, 110, TKvUniprime::CodigoRemessaUniprime(Titulo.OcorrenciaOriginal.Tipo))
      .A(111, 120, Titulo.NumeroDocumento)
      .Data(121, 126, Titulo.Vencimento(), QStringLiteral("ddmmyy"))
      .Valor(127, 139, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(140, 147, QStringLiteral("00000000"))
      .A(148, 149, cnab::EspecieNoCampo(r, 148, EspecieDocToCodigo(Titulo)))
      .L(150, 150, QStringLiteral("N"))
      .Data(151, 156, Titulo.DataDocumento, QStringLiteral("ddmmyy"))
      .N(157, 160, DefineInstrucoes400(Titulo), QStringLiteral("as instruções"))
      .Valor(161, 173, Titulo.ValorMoraJuros, QStringLiteral("os juros"))
      .Data(174, 179, dataDesconto, QStringLiteral("ddmmyy"))
      .Valor(180, 192, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .Valor(193, 205, Titulo.ValorIOF, QStringLiteral("o IOF"))
      .Valor(206, 218, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .L(219, 220, TipoSacadoToCodigo(Titulo))
      .N(221, 234, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(235, 274, s.NomeSacado)
      .A(275, 314, QStringList{s.Logradouro, s.Numero, s.Complemento}.join(u' '))
      .A(315, 326, s.TextoSacado)
      .N(327, 334, SoDigitos(s.CEP), QStringLiteral("o CEP do pagador"))
      .A(335, 394, mensagem)
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  Remessa.append(MaiusculasAZ(r.Texto()));
  // Called after the append, so the size passed already counts the detail. An empty result means
  // there is no message record to add.
  const QString m = GerarRegistroMensagem400(Titulo, int(Remessa.size()));
  if (!m.isEmpty()) Remessa.append(MaiusculasAZ(m));
}

QString TKvBancoBradescoMoneyPlus::GerarRegistroHeader240(int NumeroRemessa) {
  // Without the reset, a second file made with the same object would go on from the first one's
  // segment numbers.
  segmentos_ = 0;
  return TKvBancoClass::GerarRegistroHeader240(NumeroRemessa);
}

// Builds the three segments of one title and returns them as a single text, sharing one movement
// code. The numbers run on from title to title: the first takes 1, 2 and 3, the second 4, 5 and 6.
QString TKvBancoBradescoMoneyPlus::GerarRegistroTransacao240(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  const QString movimento = TipoOcorrenciaToCodRemessa(Titulo.OcorrenciaOriginal.Tipo);
  const int n = segmentos_;
  // Both a date and a number of days are needed; with either missing, segment P gets code "3" and
  // 0 days.
  const bool protesto = Titulo.DataProtesto() > 0 && Titulo.DiasDeProtesto > 0;
  // Only a date after the due date counts, which keeps the days at 225 to 227 from running
  // backwards. Otherwise the code is "2" with 0 days.
  const bool baixa = Titulo.DataBaixa > 0 && Titulo.DataBaixa > Titulo.Vencimento();

  TRegistroCnab p = Registro(240, QStringLiteral("segmento P"), &Titulo);
  cnab::InicioSegmento240(p, Numero, n + 1, QStringLiteral("P"), movimento);
  // Positions 1 to 17 come from InicioSegmento240, so the fields here start at 18. Interest and
  // discount below zero are written as zero, and an empty SeuNumero gives way to NumeroDocumento.
  p.N(18, 22, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .Digito(23, cnab::DigitoOuZero(c.AgenciaDigito), QStringLiteral("o dígito da agência"))
      .N(24, 35, c.Conta(), QStringLiteral("a conta"))
      .Digito(36, cnab::DigitoOuZero(c.ContaDigito), QStringLiteral("o dígito da conta"))
      .Brancos(37, 37)
      .N(38, 40, Titulo.Carteira().trimmed(), QStringLiteral("a carteira"))
      .L(41, 45, QStringLiteral("00000"))
      .N(46, 56, Titulo.NossoNumero(), QStringLiteral("o nosso número"))
      .Digito(57, CalcularDigitoVerificador(Titulo), QStringLiteral("o dígito do nosso número"))
      .L(58, 58, CaracTituloToCodigo(Titulo))
      .L(59, 60, QStringLiteral("11"))
      .L(61, 61, DefineResponEmissao())
      .L(62, 62, DefineResponEmissao())
      .A(63, 77, Titulo.NumeroDocumento)
      .Data(78, 85, Titulo.Vencimento(), QStringLiteral("ddmmyyyy"))
      .Valor(86, 100, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(101, 105, QStringLiteral("00000"))
      .L(106, 106, QStringLiteral("0"))
      .A(107, 108, EspecieDocToCodigo(Titulo))
      .L(109, 109, AceiteToCodigo(Titulo))
      .Data(110, 117, Titulo.DataDocumento, QStringLiteral("ddmmyyyy"))
      .Digito(118, DefineCodigoMoraJuros(Titulo), QStringLiteral("o código dos juros"))
      .N(119, 126, DefineDataMoraJuros(Titulo, QStringLiteral("ddmmyyyy")), QStringLiteral("a data dos juros"))
      .Valor(127, 141, Titulo.ValorMoraJuros > 0 ? Titulo.ValorMoraJuros : Currency(), QStringLiteral("os juros"))
      .Digito(142, DefineCodigoDesconto(Titulo), QStringLiteral("o código do desconto"))
      .N(143, 150, DefineDataDesconto(Titulo, QStringLiteral("ddmmyyyy")), QStringLiteral("a data do desconto"))
      .Valor(151, 165, Titulo.ValorDesconto > 0 ? Titulo.ValorDesconto : Currency(), QStringLiteral("o desconto"))
      .Valor(166, 180, Titulo.ValorIOF, QStringLiteral("o IOF"))
      .Valor(181, 195, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .A(196, 220, Titulo.SeuNumero.isEmpty() ? Titulo.NumeroDocumento : Titulo.SeuNumero)
      .L(221, 221, protesto ? TipoDiasProtestoToCodigo(Titulo) : QStringLiteral("3"))
      .N(222, 223, protesto ? Titulo.DiasDeProtesto : 0, QStringLiteral("os dias de protesto"))
      .L(224, 224, baixa ? QStringLiteral("1") : QStringLiteral("2"))
      .N(225, 227, baixa ? DiasEntre(Titulo.Vencimento(), Titulo.DataBaixa) : 0, QStringLiteral("os dias da baixa"))
      .L(228, 229, QStringLiteral("09"))
      .Zeros(230, 239)
      .Brancos(240, 240);

  // The postal code's eight digits: the first five and the last three apart.
  const QString cep = SoDigitos(s.CEP);
  TRegistroCnab q = Registro(240, QStringLiteral("segmento Q"), &Titulo);
  cnab::InicioSegmento240(q, Numero, n + 2, QStringLiteral("Q"), movimento);
  // Leading zeros don't count towards the limit: "0001310100" passes and is cut to "01310100",
  // then split into "01310" and "100". The check has to come before right(8), which would silently
  // drop significant digits.
  if (SemZerosEsquerda(cep).size() > 8)
    q.Recusa(129, 136, QStringLiteral("o CEP do pagador"), QStringLiteral("não cabe em 8 posições: %1").arg(cep));
  const QString cep8 = PreencheEsquerda(cep.right(8), 8);
  // Any kind other than pJuridica is written as "1".
  q.L(18, 18, s.Pessoa == pJuridica ? QStringLiteral("2") : QStringLiteral("1"))
      .N(19, 33, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(34, 73, s.NomeSacado)
      .A(74, 113, QStringList{s.Logradouro, s.Numero, s.Complemento}.join(u' '))
      .A(114, 128, s.Bairro)
      .L(129, 133, cep8.left(5))
      .L(134, 136, cep8.right(3))
      .A(137, 151, s.Cidade)
      .A(152, 153, s.UF)
      .L(154, 154, QStringLiteral("0"))
      .Zeros(155, 169)
      .Brancos(170, 209)
      .L(210, 212, QStringLiteral("000"))
      .Brancos(213, 240);

  TRegistroCnab r = Registro(240, QStringLiteral("segmento R"), &Titulo);
  cnab::InicioSegmento240(r, Numero, n + 3, QStringLiteral("R"), movimento);
  // The fine goes out in hundredths, 2 as 200, and anything not above zero as 0.
  r.L(18, 18, QStringLiteral("0"))
      .Zeros(19, 41)
      .L(42, 42, QStringLiteral("0"))
      .Zeros(43, 65)
      .Digito(66, DefineCodigoMulta(Titulo), QStringLiteral("o código da multa"))
      .N(67, 74, DefineDataMulta(Titulo, QStringLiteral("ddmmyyyy")), QStringLiteral("a data da multa"))
      .N(75, 89, Titulo.PercentualMulta > 0 ? CentavosDoPercentual(Currency(100), Titulo.PercentualMulta) : 0,
         QStringLiteral("a multa"))
      .Brancos(90, 199)
      .Zeros(200, 215)
      .Brancos(216, 216)
      .Zeros(217, 228)
      .Brancos(229, 230)
      .L(231, 231, QStringLiteral("3"))
      .Brancos(232, 240);
  // Must equal the number of segments built above; a further segment would need its own offset
  // from n and a larger step here.
  segmentos_ += 3;
  // Line breaks stand between the segments only, so the text ends without one.
  return p.Texto() + QStringLiteral("\r\n") + q.Texto() + QStringLiteral("\r\n") + r.Texto();
}

// ---- Codes ----

TKvTipoOcorrencia TKvBancoBradescoMoneyPlus::CodOcorrenciaToTipo(int Codigo) {
  // The same number can mean different things in the two layouts, so the slip's configured layout
  // must be set before a code is translated. The two methods below depend on it in the same way.
  return TKvUniprime::TipoDoCodigo(Boleto().LayoutRemessa == c240, Codigo);
}
QString TKvBancoBradescoMoneyPlus::TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) {
  return TKvUniprime::CodigoDoTipo(Boleto().LayoutRemessa == c240, Tipo);
}
QString TKvBancoBradescoMoneyPlus::TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) {
  return TKvUniprime::DescricaoDoTipo(Boleto().LayoutRemessa == c240, Tipo);
}
TKvTipoOcorrencia TKvBancoBradescoMoneyPlus::CodOcorrenciaToTipoRemessa(int Codigo) {
  // One table serves both layouts here, unlike the writing direction below.
  return TKvUniprime::TipoRemessaDoCodigo(Codigo);
}
QString TKvBancoBradescoMoneyPlus::TipoOcorrenciaToCodRemessa(TKvTipoOcorrencia Tipo) {
  return Boleto().LayoutRemessa == c240 ? cnab::CodigoMovimento(kMovimentoMoneyPlus240, Tipo)
                                        : TKvUniprime::CodigoRemessaUniprime(Tipo);
}
QString TKvBancoBradescoMoneyPlus::CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) {
  // The variant argument is what brings in this bank's own reason; without it the shared texts
  // alone would answer.
  return MotivoRejeicaoCompartilhado(Tipo, Codigo, TVarianteMotivos::MoneyPlus);
}

}  // namespace kvboleto
